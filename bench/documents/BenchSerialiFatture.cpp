// "Crea seriale" in mode 3 ("Tutte le righe senza lotto e scadenza") on a
// purchase invoice of 300 article rows: the run of the document core that
// the invoice and the incoming note share (a serial generated for each row,
// one prepared insert executed per serial, the serial written into its
// row, one commit), beside the floor of 300 executions of the same bound
// insert in one transaction, in the same run.
//
// Every figure is the median of several runs (the machine may be busy);
// each run starts from the rows without serials and an empty registry.
//
// Usage: bench_seriali_fatture [rows] [runs] (default 300, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/seriali/CreazioneSeriali.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

using namespace misure_documenti;

// The invoice's rows as the rows editor holds them, without serials: 2
// units at 3 each.
void caricaRighe(int righe, plat::MemTable& t)
{
    t.close();
    t.clearFields();
    const std::pair<const char*, plat::FieldType> colonne[] = {
        {"NRIGA", plat::FieldType::Integer},     {"CODICEARTICOLO", plat::FieldType::Text},
        {"ESTENSIONECODICE", plat::FieldType::Text}, {"DESCRIZIONE", plat::FieldType::Text},
        {"QUANTITA", plat::FieldType::Double},   {"IMPORTO", plat::FieldType::Double},
        {"SERIALE", plat::FieldType::Text}};
    for (const auto& [nome, tipo] : colonne) t.addField(QString::fromLatin1(nome), tipo, 50);
    t.open();
    for (int i = 1; i <= righe; ++i)
        t.appendRows({{i, QStringLiteral("ART1"), QVariant(), QStringLiteral("Articolo %1").arg(i), 2.0, 6.0, QVariant()}});
    t.moveTo(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_seriali_fatture");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
    const qint64 id = a.testataFattura(true, QStringLiteral("0300"));

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    plat::Database& db = ctx.IBDatabase1;
    warf::TDataModuleLert dm(slot);

    // The floor: the same insert, prepared once, bound and executed once
    // per row, in one transaction.
    const QString inserimento = QStringLiteral(
        "INSERT INTO SERIALI (ID, SERIALE, DATACREAZIONE, LINEACREAZIONE, IDDOCCREAZIONE, NRIGACREAZIONE, IDLOTTO, "
        "CODICEARTICOLO, ESTENSIONE, DATADOC, NUMERODOC, CODICECLI, CODICEFORN, RAGSOC, DESCRIZIONEARTICOLO, QUANTITA, "
        "VALORE_INIZIALE, VALORE_TMP) VALUES (GEN_ID(IDSERIALICOUNTER, 1), :C, NULL, 'FCAR1', %1, :N, NULL, "
        "'ART1', NULL, CURRENT_DATE, '0300', NULL, '2000', 'Fornitori Srl', 'Articolo', 2, 3, 3)")
                                    .arg(id);
    auto misuraPavimentoComando = [&] {
        return InserimentoPreparato(db, inserimento, righe, [&] { a.sql(QStringLiteral("DELETE FROM SERIALI")); });
    };

    warf::TDocumentoSeriali documento;
    documento.Id = id;
    documento.Linea = QStringLiteral("FCAR1");
    documento.Numero = QStringLiteral("0300");
    documento.Fornitore = QStringLiteral("2000");
    documento.RagSoc = QStringLiteral("Fornitori Srl");
    documento.Data = QDate(2024, 7, 1);
    warf::TSceltaSeriali scelta;
    scelta.Modo = warf::ModoGenerazioneSeriali::TutteLeRigheSenzaLotto;
    plat::MemTable t;
    QString messaggi;
    int creati = 0;
    auto misuraLavoroComando = [&] {
        a.sql(QStringLiteral("DELETE FROM SERIALI"));
        caricaRighe(righe, t);
        ctx.IBTransaction1.restart();
        plat::ScriptedMessages m;
        warf::TConteggioSeriali conta = warf::ContaRigheSeriali(t);
        warf::TRigheSeriali r = warf::RigheSeriali(t, QStringLiteral("QUANTITA"), conta);
        QElapsedTimer c;
        c.start();
        const warf::TEsitoSeriali esito = warf::GeneraSerialiRighe(ctx, dm, documento, scelta, r);
        const double ms = millisecondi(c);
        creati = int(esito.Creati.size());
        messaggi = m.texts().join(QStringLiteral(" | "));
        return ms;
    };
    // Every run: a serial for every row, registered under the invoice and
    // written into its row.
    auto verifica = [&]() -> QString {
        int nelleRighe = 0;
        for (t.first(); !t.eof(); t.next()) nelleRighe += !t.fieldByName(QStringLiteral("SERIALE")).asString().isEmpty();
        const int registrati =
            a.val(QStringLiteral("SELECT COUNT(DISTINCT SERIALE) FROM SERIALI WHERE IDDOCCREAZIONE = %1").arg(id)).toInt();
        if (creati == righe && registrati == righe && nelleRighe == righe) return QString();
        return QStringLiteral("%1 serials made, %2 registered, %3 rows given one, of %4 rows%5%6")
            .arg(creati)
            .arg(registrati)
            .arg(nelleRighe)
            .arg(righe)
            .arg(messaggi.isEmpty() ? QString() : QStringLiteral(": "), messaggi.left(200));
    };
    const banco::Banco::Esito figuraComando =
        b.Figura("bench_seriali_fatture", 3,
                 "the same serial rows by one prepared INSERT in one transaction",
                 volte, misuraPavimentoComando, misuraLavoroComando, verifica);
    const double comando = figuraComando.Lavoro, pavimento = figuraComando.Pavimento;
    const QString registrati = a.val(QStringLiteral("SELECT COUNT(*) FROM SERIALI WHERE IDDOCCREAZIONE = %1").arg(id));
    std::fprintf(stderr, "Righe: %d, seriali creati: %d, registrati: %s%s%s\n", righe, creati, qPrintable(registrati),
                messaggi.isEmpty() ? "" : ", messaggi: ", qPrintable(messaggi.left(80)));
    std::fprintf(stderr, "Pavimento: %d inserimenti vincolati in una transazione %.2f ms\n", righe, pavimento);
    std::fprintf(stderr, "Crea seriale, modo 3, su %d righe: %.2f ms (%.2f volte il pavimento; limite 3)\n", righe, comando,
                comando / pavimento);
    a.TearDown();
    return 0;
}
