// The electronic invoice of a sales invoice of many rows: composing it from
// the archive (every row referring to a transport note, with the order
// look-up through the note run for each row), the blocking checks, and the
// XML file, beside the floor of a plain fetch of the same rows joined to
// their VAT codes, in the same run.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_composizione_fte [rows] [runs] (default 1000, 7).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "accounting/data/SchemaScadenze.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/sales/ComposizioneFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    plat::setLibraryFormats();
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 1000, 7);
    Archivio a;
    a.SetUp();
    a.lineeFatture();
    {
        warf::Schema s;
        warf::DichiaraSchemaScadenze(s);
        a.inst.applyCompanySchema(s);
    }
    for (const auto& [nome, testo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"FTE_NazioneCedente", "IT"}, {"FTE_CFCedente", "01122334455"}, {"FTE_PICedente", "01122334455"},
             {"FTE_RagSocCedente", "Azienda Prova Srl"}, {"FTE_RegimeFiscaleCedente", "RF01"},
             {"FTE_IndirizzoCedente", "Via Garibaldi"}, {"FTE_CapCedente", "20100"}, {"FTE_CittaCedente", "Milano"},
             {"FTE_ProvinciaCedente", "MI"}, {"FTE_AbilitaExpRifOrd", "1"}})
        a.impostazione(QLatin1String(nome), QLatin1String(testo));
    a.sql(QStringLiteral("UPDATE CLIENTI SET PI = '01234567890', INDIRIZZO = 'Via Po', CAP = '10100', CITTA = 'Torino', "
                         "PROVINCIA = 'TO', CODICEPAESE = 'IT' WHERE CODICE = '1000'"));
    const qint64 nota = a.nota(false, QStringLiteral("55"), QDate(2025, 3, 1));
    const qint64 id = a.testataFattura(false, QStringLiteral("0001"), QDate(2025, 3, 5));
    a.sql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = 1, NOTE = 'Consegna al piano' WHERE ID = %1").arg(id));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, UDM, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA, RIFDDT) VALUES (%2, :I, 'ART1', 'Articolo ' || :I, 2, 'PZ', "
                         "10.5, 21, IIF(MOD(:I, 2) = 0, 22, 4), %3); I = I + 1; END END")
              .arg(righe)
              .arg(id)
              .arg(nota));

    warf::TDataModuleLert dm(a.contesto(a.utente));
    QTemporaryDir cartella;
    double composizione = 0, verifica = 0, scrittura = 0;
    int lineeComposte = 0;
    const double totale = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        auto d = warf::ComponiFatturaElettronica(dm, QString::number(id));
        composizione = millisecondi(t);
        QStringList errori;
        d->VerificaErrori(errori);
        verifica = millisecondi(t) - composizione;
        d->SalvaXMLOrdinaria(cartella.filePath(QStringLiteral("fattura.xml")));
        scrittura = millisecondi(t) - composizione - verifica;
        lineeComposte = d->NumeroRighe();
        return millisecondi(t);
    });
    plat::Database& db = dm.Contesto()->IBDatabase1;
    const double pavimento = misure_documenti::PavimentoLettura(
        db,
        QStringLiteral("SELECT R.*, I.ALIQUOTA, I.CLASSSP2017 FROM RIGHE R LEFT JOIN CODIVA I ON I.CODICE = R.CODIVA "
                       "WHERE R.CODICEFATTURA = :ID ORDER BY R.NRIGA"),
        id, volte);
    std::printf("Fattura elettronica di %d righe (%d linee), mediana di %d prove\n", righe, lineeComposte, volte);
    std::printf("  composizione, verifica e file: %8.2f ms (ultima prova: %.2f + %.2f + %.2f)\n", totale, composizione,
                verifica, scrittura);
    std::printf("  pavimento (righe con CODIVA):  %8.2f ms\n", pavimento);
    std::printf("  rapporto:                      %8.1f x\n", pavimento > 0 ? totale / pavimento : 0.0);
    a.TearDown();
    return 0;
}
