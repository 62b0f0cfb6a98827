/*
 * Prepares the received electronic invoices: brings the tables up to date, fills in what the
 * supplier and document type lack, then writes two XML files with their log rows and the import
 * settings. The schema comes first because the later queries read LOGFEFORN. The supplier and
 * document type updates run at each call, while files, log rows and settings follow only if the
 * log is empty. Database changes after the schema share one transaction; the files lie outside it,
 * so a failure can leave them on disk without rows.
 */
#include "demo/RicevuteDemo.h"

#include "demo/ScritturaDemo.h"
#include "einvoicing/ricevute/SchemaRicevute.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"

#include <QDir>
#include <QFile>

namespace warfdemo {

namespace {

// Reads the literal as UTF-8, so accented text must be stored that way in the source.
QString S(const char* t) { return QString::fromUtf8(t); }

// The data of one sample invoice, filled by position in the table below, so the order of the
// fields matters. The texts enter the XML as they stand: an & or a < would have to be given
// already escaped.
struct Fattura {
    const char* file;
    const char* piva;
    const char* denominazione;
    const char* indirizzo;
    const char* cap;
    const char* comune;
    const char* provincia;
    const char* numero;
    // Days before the date passed to the load, so the invoices keep their age whenever the demo is
    // built.
    int giorniFa;
    // Two lines: description, quantity, price; VAT 22 %.
    const char* riga1;
    double q1, p1;
    const char* riga2;
    double q2, p2;
    bool spostata;   // moved into yyyy/mm by the reception
};

// Two decimals with a point whatever the system's locale, as the XML needs. Quantities go through
// it too: 40 becomes 40.00.
QString importo(double v) { return QString::number(v, 'f', 2); }

QString xmlFattura(const Fattura& f, const QDate& data)
{
    const double t1 = f.q1 * f.p1, t2 = f.q2 * f.p2;
    // Multiplying by 22 gives the tax in cents, rounded to a whole cent before the division. The
    // first invoice has 740 + 480 = 1220.00 taxable, 268.40 tax and 1488.40 in all; the second 460
    // + 52.20 = 512.20, where 11268.4 cents round to 112.68, for 624.88.
    const double imponibile = t1 + t2, imposta = qRound64(imponibile * 22) / 100.0;
    // A template used for both lines. The first arg fills %1 with the line number and returns a
    // new string, then one call fills %2 to %5 together, so a description containing a percent
    // mark and a digit is not expanded again.
    const QString linea = S("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><Descrizione>%2</Descrizione>"
                            "<Quantita>%3</Quantita><UnitaMisura>NR</UnitaMisura><PrezzoUnitario>%4</PrezzoUnitario>"
                            "<PrezzoTotale>%5</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>\n");
    // The sender's VAT number fills %1 twice, as transmitter and as seller. The progressive is the
    // last ten characters of the document number: FV/2025/0457 gives /2025/0457.
    return S("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
             "versione=\"FPR12\">\n<FatturaElettronicaHeader>\n"
             "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdTrasmittente>"
             "<ProgressivoInvio>%2</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
             "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>\n"
             "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
             "</IdFiscaleIVA><Anagrafica><Denominazione>%3</Denominazione></Anagrafica>"
             "<RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>%4</Indirizzo><CAP>%5</CAP>"
             "<Comune>%6</Comune><Provincia>%7</Provincia><Nazione>IT</Nazione></Sede></CedentePrestatore>\n"
             "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese>"
             "<IdCodice>01234567890</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Imballaggi Demo S.r.l."
             "</Denominazione></Anagrafica></DatiAnagrafici><Sede><Indirizzo>Via del Porto</Indirizzo>"
             "<NumeroCivico>12</NumeroCivico><CAP>57123</CAP><Comune>Livorno</Comune><Provincia>LI</Provincia>"
             "<Nazione>IT</Nazione></Sede></CessionarioCommittente>\n</FatturaElettronicaHeader>\n")
               .arg(S(f.piva), S(f.numero).right(10), S(f.denominazione), S(f.indirizzo), S(f.cap), S(f.comune),
                    S(f.provincia)) +
           S("<FatturaElettronicaBody>\n<DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
             "<Divisa>EUR</Divisa><Data>%1</Data><Numero>%2</Numero>"
             "<ImportoTotaleDocumento>%3</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>\n"
             "<DatiBeniServizi>\n")
               .arg(data.toString(S("yyyy-MM-dd")), S(f.numero), importo(imponibile + imposta)) +
           linea.arg(1).arg(S(f.riga1), importo(f.q1), importo(f.p1), importo(t1)) +
           linea.arg(2).arg(S(f.riga2), importo(f.q2), importo(f.p2), importo(t2)) +
           S("<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>%1</ImponibileImporto>"
             "<Imposta>%2</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>\n</DatiBeniServizi>\n"
             "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento>"
             "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>%3</DataScadenzaPagamento>"
             "<ImportoPagamento>%4</ImportoPagamento></DettaglioPagamento></DatiPagamento>\n"
             "</FatturaElettronicaBody>\n</p:FatturaElettronica>\n")
               .arg(importo(imponibile), importo(imposta), data.addDays(30).toString(S("yyyy-MM-dd")),
                    importo(imponibile + imposta));
}

} // namespace

void CaricaRicevuteDemo(plat::Database& ditta, const QString& cartellaRicevute, const QDate& oggi)
{
    {
        // Applied before the transaction below starts, so that its statements find the tables and
        // columns in place.
        warf::Schema s;
        warf::DichiaraSchemaRicevute(s);
        warf::applySchema(ditta, s);
    }
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // What the wizard proposes from: the known supplier's usual VAT code and
    // payment (a bank transfer where there is one), the purchase type as an
    // invoice.
    w.esegui(S("UPDATE FORNITO SET CODIVAABITUALE = '22' WHERE CODICE = '2000' AND COALESCE(CODIVAABITUALE, '') = '' "
               "AND EXISTS (SELECT 1 FROM CODIVA WHERE CODICE = 22)"),
             {});
    // Takes the lowest code among the MP05 payments, or the lowest of all when there is none. A
    // payment already set on the supplier is kept.
    w.esegui(S("UPDATE FORNITO SET CODICEPAGAMENTO = COALESCE((SELECT FIRST 1 CODICE FROM PAGAMENT WHERE "
               "MODALITAPAGAMENTO = 'MP05' ORDER BY CODICE), (SELECT MIN(CODICE) FROM PAGAMENT)) WHERE CODICE = '2000' AND "
               "CODICEPAGAMENTO IS NULL"),
             {});
    w.esegui(S("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'F' WHERE TIPODOCUMENTO = 'FTA' AND "
               "COALESCE(FATTURANOTACREDITO, '') = ''"),
             {});
    // One logged invoice is enough to skip the rest. The commit keeps the updates made above.
    if (w.riga(S("SELECT FIRST 1 1 FROM LOGFEFORN"), {})) {
        tr.commit();
        return;
    }

    // cleanPath drops a final slash, so exactly one is added.
    const QString cartella = QDir::cleanPath(cartellaRicevute) + QLatin1Char('/');
    // The first from a known supplier (2000, by its VAT number), the second
    // from a sender not yet in the register, received last month.
    const Fattura fatture[] = {
        {"IT09876540015_00A01.xml", "09876540015", "Lanificio Valsesia S.p.A.", "Via Cernaia 4", "13900", "Biella",
         "BI", "FV/2025/0457", 3, "Filato lana merino 2/28", 40, 18.5, "Filato cashmere 2/48", 5, 96, false},
        {"IT07654320961_00B07.xml", "07654320961", "Cartotecnica Lombarda S.r.l.", "Via Emilia 210", "20133",
         "Milano", "MI", "145/E", 35, "Scatole cartone onda doppia 60x40x40", 500, 0.92, "Nastro adesivo avana 50mm",
         36, 1.45, true},
    };
    int id = 0;
    for (const Fattura& f : fatture) {
        const QDate data = oggi.addDays(-f.giorniFa);
        const QString originale = cartella + S(f.file);
        // With 10 June 2025 as the date passed, 35 days back is 6 May, and the second file goes
        // into 2025/05/. The first stays in the received folder itself.
        const QString posto = f.spostata ? cartella + data.toString(S("yyyy/MM/")) + S(f.file) : originale;
        QDir().mkpath(QFileInfo(posto).absolutePath());
        QFile file(posto);
        // The error leaves before the commit, so the rows written so far are not kept. A file left
        // from such a run is overwritten by the next.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw plat::DbError(S("Impossibile scrivere il file ") + posto);
        file.write(xmlFattura(f, data).toUtf8());
        file.close();
        // Reception is dated the day after the document. The log is empty here, so the ids start
        // from 1.
        w.inserisci("LOGFEFORN", {{S("ID"), ++id},
                                  {S("DATADOCUMENTO"), data},
                                  {S("NUMERODOCUMENTO"), S(f.numero)},
                                  {S("PIVAFORN"), S(f.piva)},
                                  {S("CFFORN"), S(f.piva)},
                                  {S("DENOMINAZIONEFORN"), S(f.denominazione)},
                                  {S("RECEPTION_TIME"), data.addDays(1).toString(S("yyyy-MM-dd")) + S(" 09:12:40")},
                                  // The file as received: the second one was moved since.
                                  {S("NOMEFILEXML"), originale}});
    }
    // The setting takes the system's own separators, backslashes on Windows, and has no final one,
    // unlike the path used for the files.
    const QString cartellaNativa = QDir::toNativeSeparators(QDir::cleanPath(cartellaRicevute));
    for (const auto& [nome, valore] :
         {std::pair{S("FTE_LineaImport"), S("FCAR1")}, std::pair{S("Mastro1For"), S("02001")},
          std::pair{S("Mastro2For"), S("02002")}, std::pair{S("FTE_PercorsoRicevute"), cartellaNativa},
          std::pair{S("FTE_TipoDocImport"), S("FTA")}, std::pair{S("FTE_NazioneCedente"), S("IT")}})
        if (!w.riga(S("SELECT 1 FROM TABX WHERE NOME = :N"), {{S("N"), nome}}))
            w.esegui(S("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :T)"),
                     {{S("N"), nome}, {S("T"), valore}});
    tr.commit();
}

} // namespace warfdemo
