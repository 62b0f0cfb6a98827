// The VAT-code page of the import wizard on a 1,000-line received invoice:
// "Avanti" of the first page (the already-imported check, the habitual
// code, the recognition of every line among the supplier's codes and its
// log) and the recognition alone, beside the floor measured in the same
// run: one select of the VAT codes of all the invoice's rates, read to the
// end; each run opens a new wizard on the file, untimed. The page's line
// against that select is kept for information: the page also counts the
// invoices already imported, reads the habitual code and writes its log of
// two thousand lines into the page's text box, which no select bounds. Its
// goal is held against that least work (`_pagina`): the same three reads,
// each one statement, and the same log written by one append into a bare
// text box made beforehand and hidden, as the page's is.
//
// Usage: bench_riconoscimento_fte [lines] [runs] (default 1000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/einvoicing/ArchivioRicevuteBench.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/ricevute/ImportFtXMLForm.h"
#include "einvoicing/ricevute/RiconoscimentoFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

namespace {

struct Aliquota {
    const char* aliquota;
    const char* natura;
};
// The rates of the lines in turn: three taxed, two exempt of two natures.
const Aliquota kAliquote[] = {{"22.00", ""}, {"10.00", ""}, {"4.00", ""}, {"0.00", "N2.2"}, {"0.00", "N1"}};

QString fileFattura(int righe)
{
    QString linee, riepilogo;
    double totale = 0;
    for (int i = 1; i <= righe; ++i) {
        const Aliquota& a = kAliquote[i % 5];
        const double prezzo = 5 + i % 17;
        totale += 2 * prezzo * (1 + QString::fromLatin1(a.aliquota).toDouble() / 100);
        const QString natura = *a.natura ? QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(a.natura)) : QString();
        linee += QStringLiteral("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><CodiceArticolo><CodiceTipo>FOR</CodiceTipo>"
                                "<CodiceValore>ART%1</CodiceValore></CodiceArticolo><Descrizione>Articolo %1</Descrizione>"
                                "<Quantita>2.00</Quantita><PrezzoUnitario>%2</PrezzoUnitario><PrezzoTotale>%3</PrezzoTotale>"
                                "<AliquotaIVA>%4</AliquotaIVA>%5</DettaglioLinee>\n")
                     .arg(i)
                     .arg(QString::number(prezzo, 'f', 2), QString::number(2 * prezzo, 'f', 2), QLatin1String(a.aliquota),
                          natura);
    }
    for (const Aliquota& a : kAliquote)
        riepilogo += QStringLiteral("<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA>%2<ImponibileImporto>0.00</ImponibileImporto>"
                                    "<Imposta>0.00</Imposta></DatiRiepilogo>\n")
                         .arg(QLatin1String(a.aliquota),
                              *a.natura ? QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(a.natura)) : QString());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
                          "versione=\"FPR12\"><FatturaElettronicaHeader>\n"
                          "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>09876540015"
                          "</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Fornitori Srl</Denominazione></Anagrafica>"
                          "<RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>Via Roma 1</Indirizzo>"
                          "<CAP>13900</CAP><Comune>Biella</Comune><Provincia>BI</Provincia><Nazione>IT</Nazione></Sede>"
                          "</CedentePrestatore>\n"
                          "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890"
                          "</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Ditta Prova</Denominazione></Anagrafica>"
                          "</DatiAnagrafici><Sede><Indirizzo>VIA GARIBALDI</Indirizzo><NumeroCivico>10</NumeroCivico>"
                          "<CAP>57123</CAP><Comune>LIVORNO</Comune><Provincia>LI</Provincia><Nazione>IT</Nazione></Sede>"
                          "</CessionarioCommittente></FatturaElettronicaHeader>\n"
                          "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
                          "<Divisa>EUR</Divisa><Data>2025-03-10</Data><Numero>B-1000</Numero><ImportoTotaleDocumento>%1"
                          "</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>\n<DatiBeniServizi>\n") .arg(
                          QString::number(totale, 'f', 2)) +
           linee + riepilogo + QStringLiteral("</DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>\n");
}

// The floor: the VAT codes of the invoice's rates, one bound select read to
// the end; answers the rows read.
int codiciDelleAliquote(plat::Database& db)
{
    warf::TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    warf::ImpostaIstruzione(s,
                            QStringLiteral("SELECT CODICE, ALIQUOTA, CLASSSP2017, DESCRIZIONERIDOTTA FROM CODIVA WHERE "
                                           "ALIQUOTA IN (:A0, :A1, :A2, :A3)"),
                            {{QStringLiteral("A0"), 22.0}, {QStringLiteral("A1"), 10.0}, {QStringLiteral("A2"), 4.0},
                             {QStringLiteral("A3"), 0.0}});
    int n = 0;
    for (s.execQuery(); !s.eof(); s.next()) {
        (void)s.field(0).asInt64();
        (void)s.field(2).asString();
        ++n;
    }
    return n;
}

// The least the page needs beyond the select above: the invoices already
// imported counted and the habitual code read, each one bound statement
// read to its end.
void lettureDellaPagina(plat::Database& db, const QDate& data, const QString& numero)
{
    warf::TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    warf::ImpostaIstruzione(s,
                            QStringLiteral("SELECT COUNT(*) AS N FROM FATTURECAR WHERE LINEA = :L AND CODICEFORNITORE = :F "
                                           "AND DATADOCUMENTO = :D AND NDOCUMENTO = :N"),
                            {{QStringLiteral("L"), QStringLiteral("FCAR1")}, {QStringLiteral("F"), QStringLiteral("2000")},
                             {QStringLiteral("D"), data}, {QStringLiteral("N"), numero}});
    for (s.execQuery(); !s.eof(); s.next()) (void)s.field(0).asInt64();
    s.close();
    warf::ImpostaIstruzione(s, QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017 FROM CODIVA WHERE CODICE = :C"),
                            {{QStringLiteral("C"), 22}});
    for (s.execQuery(); !s.eof(); s.next()) {
        (void)s.field(0).asFloat();
        (void)s.field(1).asString();
        (void)s.field(2).asString();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_riconoscimento_fte");
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 7);

    Archivio a;
    misure_ricevute::PreparaArchivio(a);
    for (const auto& [n, v] : {std::pair{"FTE_PICedente", "01234567890"}, std::pair{"FTE_IndirizzoCedente", "Via Garibaldi"},
                               std::pair{"FTE_CivicoCedente", "10"}, std::pair{"FTE_CittaCedente", "Livorno"},
                               std::pair{"FTE_ProvinciaCedente", "LI"}, std::pair{"FTE_CapCedente", "57123"},
                               std::pair{"FTE_NazioneCedente", "IT"}, std::pair{"FTE_TipoDocImport", "FTA"}})
        a.impostazione(QLatin1String(n), QLatin1String(v));
    // A company's table of VAT codes: the supplier's five among a hundred.
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')"));
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) VALUES (15, 0, "
                         "'Escl. art.15', 'N1')"));
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) VALUES (16, 0, "
                         "'Non imp. art.8', 'N2.2')"));
    static const double altre[] = {22, 10, 4, 0, 5};
    for (int c = 100; c < 196; ++c)
        a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) VALUES (%1, %2, "
                             "'Codice %1', %3)")
                  .arg(c)
                  .arg(altre[c % 5])
                  .arg(c % 5 == 3 ? QStringLiteral("'N3.%1'").arg(c % 6 + 1) : QStringLiteral("NULL")));
    a.sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'F' WHERE TIPODOCUMENTO = 'FTA'"));
    a.sql(QStringLiteral("UPDATE FORNITO SET PI = '09876540015', CODICIIVAPRIORITARI = '10,4,15,16' WHERE CODICE = '2000'"));

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/fattura.xml");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) b.Fallito(QStringLiteral("cannot write the invoice file"));
        f.write(fileFattura(righe).toUtf8());
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    auto pavimento = [&] { return banco::Cronometra([&] { codiciDelleAliquote(db); }); };
    const char* descrizione = "the VAT codes of the invoice's rates read by one bound select";

    warf::TDataModuleLert dm(slot);
    QString errore, registro;
    QDate data;
    QString numero;
    auto pagina = [&] {
        errore.clear();
        warf::TImportFtXMLForm w(nullptr, &dm, file);
        if (!w.Letto() || w.Documento.NumeroRighe() != righe) errore = QStringLiteral("the invoice file was not read");
        QElapsedTimer t;
        t.start();
        w.ButtonAvanti1Click();
        const double ms = millisecondi(t);
        if (w.PageControl1->currentIndex() != 1 || !w.ButtonAvanti2->isEnabled())
            errore = QStringLiteral("the VAT-code page is not ready");
        else if (w.MemoCodiciIVA->blockCount() <= righe)
            errore = QStringLiteral("the log holds %1 lines for %2 invoice lines").arg(w.MemoCodiciIVA->blockCount()).arg(righe);
        registro = w.MemoCodiciIVA->toPlainText();
        data = w.Documento.Data;
        numero = w.Documento.Numero;
        return ms;
    };
    b.Informazione("bench_riconoscimento_fte", descrizione, volte, pavimento, pagina, [&] { return errore; });
    QPlainTextEdit registroNudo;
    registroNudo.setReadOnly(true);
    bool nudoScritto = false;   // the floor ran after the work's first run
    auto paginaMinima = [&] {
        nudoScritto = true;
        return banco::Cronometra([&] {
            codiciDelleAliquote(db);
            lettureDellaPagina(db, data, numero);
            registroNudo.clear();
            registroNudo.appendPlainText(registro);
        });
    };
    b.Figura("bench_riconoscimento_fte_pagina", 3,
             "the same select, the invoices already imported counted and the habitual code read by one statement each, "
             "and the page's log written by one append into a bare hidden text box",
             volte, paginaMinima, pagina, [&] {
                 if (!errore.isEmpty()) return errore;
                 if (nudoScritto && registroNudo.blockCount() != registro.count(QLatin1Char('\n')) + 1)
                     return QStringLiteral("the bare text box holds %1 lines").arg(registroNudo.blockCount());
                 return QString();
             });
    warf::TImportFtXMLForm w(nullptr, &dm, file);
    const TFTE_Documento letto = w.Documento;
    auto sola = [&] {
        TFTE_Documento d = letto;
        QStringList log;
        QElapsedTimer t;
        t.start();
        const bool ok =
            warf::RiconoscimentoCodiciIVA(db, d, 22, warf::CodiciIVAPrioritari(QStringLiteral("10,4,15,16")), false, log);
        const double ms = millisecondi(t);
        errore = ok ? QString() : QStringLiteral("the recognition failed");
        return ms;
    };
    b.Figura("bench_riconoscimento_fte_solo", 3, descrizione, volte, pavimento, sola, [&] { return errore; });
    a.TearDown();
    return 0;
}
