/*
 * Fills the session print tables for a customer order and sends them to the report library or to a
 * label printer. There are two prints: the launches, one page each with their components, and the
 * total requirement of the order by article, all on one page. Both take the same path: prepare the
 * tables, open a session, fill and confirm, print, clear the session's rows. The session code ties
 * the parts together, as it is written into each row, handed to the library in the request and
 * used to select the rows for labels. Once a session exists the cleanup runs even after a failed
 * fill or print.
 */
#include "production/lavorazioni/StampaLanci.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <array>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/Kwel.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/print/SessioneStampa.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/data/Decimal.h"
#include "platform/db/Statement.h"
#include "production/lavorazioni/CodiciLavorazione.h"

namespace warf {

namespace {

// Prefers the text of a database error to what(), which is read as UTF-8 for other exceptions.
QString testoDi(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// The column names in declaration order. The writers are built from the same declarations that
// create the tables, so a column added there reaches the insert as well and then needs a value in
// the fill function.
QStringList colonne(const TableDecl& t)
{
    QStringList r;
    for (const ColumnDecl& c : t.columns) r << c.name;
    return r;
}

// Null and blank both come out as an empty string, so callers cannot tell them apart; the trim
// also removes the padding of fixed-width columns. Use grezzo where null or the type must survive.
QString valore(const plat::Statement& s, const char* nome)
{
    const plat::Value f = s.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

// Keeps the database type, which dates, quantities and blobs need, and turns null into an invalid
// QVariant.
QVariant grezzo(const plat::Statement& s, const char* nome)
{
    const plat::Value f = s.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QVariant() : f.v;
}

const TMessaggiKwel kMessaggiLanci{TMessaggiKwel::TLibreria::NonTrovataKwel, TMessaggiKwel::TFunzione::NonTrovataFunzione,
                                   TMessaggiKwel::TErrore::Semplice};
const TMessaggiKwel kMessaggiFabbisogno{TMessaggiKwel::TLibreria::Nessuno, TMessaggiKwel::TFunzione::Nessuno,
                                        TMessaggiKwel::TErrore::Semplice};

// The tags of a launch label and the header columns they come from.
const char* const kTagEtichetta[] = {"DATADOCUMENTO", "NDOCUMENTO",           "RAGSOC1",     "RAGSOC2",
                                     "BARCODELAVORAZIONE", "CODICEARTICOLO", "DESCRIZIONEARTICOLO", "LAVORAZIONE",
                                     "DESCRIZIONELAVORAZIONE", "QUANTITATOT", "DATACONSEGNA"};

// Formats by the type of the value, not by the column. A date becomes 05/03/2024, and a decimal
// goes through the Italian locale with up to 15 significant digits, so 12.50 prints as "12,5"
// without the trailing zero. Null gives an empty text, which simply blanks the tag.
QString testoEtichetta(const plat::Value& f)
{
    if (f.isNull()) return QString();
    const QVariant v = f.v;
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (plat::isDecimal(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QLocale(QLocale::Italian).toString(f.asFloat(), 'g', 15);
    return f.asString().trimmed();
}

// Prints one label per header row of the session. Template, printer setting and printer type are
// checked before the first label, so each of these refusals shows its message with nothing
// printed.
bool stampaEtichette(TSessioneStampa& sessione, TTabXForm* ctx, const QString& stampante)
{
    const QString modello = PercorsoModelloEtichettaIn(ctx->GetV(QStringLiteral("BinDir")), QStringLiteral("StEticLancio.TXT"));
    if (!QFile::exists(modello)) {
        Avviso(QStringLiteral("File report\r\"") + modello + QStringLiteral("\"\rnon trovato"));
        return false;
    }
    // Must come before the passthrough check, so that a missing setting gets the message that
    // tells the user where to set it.
    if (stampante.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Manca l'impostazione della stampante termica. Andare in:\rImpostazioni - Stampa documenti, Pag. 2"));
        return false;
    }
    // The job names its queue: the user's default printer is never touched.
    if (!StampantePassthrough(stampante)) {
        Avviso(QStringLiteral("La stampante selezionata\r") + stampante + QStringLiteral("\rnon supporta i comandi Escape"));
        return false;
    }
    // A local object: the progress window goes away with the function, on whichever path it
    // returns.
    TInfoElabForm info;
    info.MostraSoloTesto(QStringLiteral("Stampa in corso"));
    TStampaTermica t;
    t.Stampante = stampante;
    t.CaricaModello(modello, true);
    plat::Statement s(&sessione.Database(), &sessione.Transazione());
    // The table is shared by all print sessions, hence the filter on the session code. NPAGINA
    // keeps the labels in the order in which the launches were filled.
    s.setSql(QStringLiteral("SELECT * FROM ST_LANCIOQ9_T WHERE CODICESESSIONE = :S ORDER BY NPAGINA"));
    s.setParam(QStringLiteral("S"), sessione.Codice());
    for (s.execQuery(); !s.eof(); s.next()) {
        // Substitution consumes the tags, so the template is restored for each label; without this
        // the second label would repeat the data of the first.
        t.Ripristina();
        for (const char* tag : kTagEtichetta)
            t.Sostituisci(QLatin1Char('<') + QString::fromLatin1(tag) + QLatin1Char('>'),
                          testoEtichetta(s.fieldByName(QString::fromLatin1(tag))));
        QString errore;
        if (!t.Stampa(errore)) {
            // The progress window is hidden first so that it does not stay up beside the error.
            // The loop ends here: labels sent before the failure stay printed and the remaining
            // ones are not tried.
            info.hide();
            Errore(errore);
            return false;
        }
    }
    return true;
}

// The session's rows go after every print, a failed one too.
bool pulisci(TSessioneStampa& sessione, const QString& testate, const QString& righe)
{
    QStringList errori;
    if (sessione.Pulisci(&errori)) return true;
    // The start of each error text tells which table failed: one beginning with ST_LANCIOQ9_R or
    // ST_FABBTOT_R shows the rows message, anything else the headers message. Two failures
    // therefore give two messages.
    for (const QString& e : errori)
        Errore(e.startsWith(QStringLiteral("ST_FABBTOT_R")) || e.startsWith(QStringLiteral("ST_LANCIOQ9_R")) ? righe : testate);
    return false;
}

} // namespace

// Headers come first and rows second, and the fill function relies on these positions. The
// session, page and row number columns do not appear in the lists although the fill function sets
// them; they belong to the common part of a session table. The column names are also the tags of
// the launch label, so renaming one breaks the label.
std::vector<TableDecl> TabelleStampaLanci()
{
    return {TabellaSessioneStampa(
                QStringLiteral("ST_LANCIOQ9_T"),
                QStringLiteral("CODICE INTEGER; CODICEARTICOLO VARCHAR(30); ESTENSIONECODICE VARCHAR(3); "
                               "DESCRIZIONEARTICOLO VARCHAR(50); LAVORAZIONE VARCHAR(10); DESCRIZIONELAVORAZIONE VARCHAR(20); "
                               "NOTE BLOB SUB_TYPE 0; UTENSILI BLOB SUB_TYPE 0; QUANTITATOT DECIMAL(15,2); "
                               "CENTRODICOSTO SMALLINT; DESCRIZIONECDC VARCHAR(30); DATACONSEGNA DATE; DATADOCUMENTO DATE; "
                               "NDOCUMENTO VARCHAR(8); CODICECLIENTE VARCHAR(10); RAGSOC1 VARCHAR(64); RAGSOC2 VARCHAR(64); "
                               "INDIRIZZO VARCHAR(64); CAP VARCHAR(5); CITTA VARCHAR(32); PROVINCIA VARCHAR(4); "
                               "NAZIONE VARCHAR(32); BARCODELAVORAZIONE VARCHAR(12); AGGIUNGIFOTO SMALLINT; "
                               "PERCORSOIMMAGINI VARCHAR(128); RIFERIMENTOORDINE VARCHAR(10); BARCODEORDINE VARCHAR(12); "
                               "BARCODEARTICOLO VARCHAR(12)"),
                false),
            TabellaSessioneStampa(QStringLiteral("ST_LANCIOQ9_R"),
                                  QStringLiteral("SEQUENZA INTEGER NOT NULL; CODICECOMPONENTE VARCHAR(30); "
                                                 "ESTENSIONECODICECOMP VARCHAR(3); DESCRIZIONEART VARCHAR(50); "
                                                 "QUANTITA DECIMAL(15,2); PERCSCARTO DECIMAL(15,4)"),
                                  true)};
}

// Same arrangement as the launch tables: element 0 is the header, element 1 the rows. QUANTITAFABB
// keeps five decimals, against two for the launch quantities.
std::vector<TableDecl> TabelleFabbisognoTotale()
{
    return {TabellaSessioneStampa(QStringLiteral("ST_FABBTOT_T"),
                                  QStringLiteral("DATADOCUMENTO DATE; NDOCUMENTO VARCHAR(8); CODICECLIENTE VARCHAR(10); "
                                                 "RAGSOC VARCHAR(64); INDIRIZZO VARCHAR(32); CAP VARCHAR(5); CITTA VARCHAR(32); "
                                                 "PROVINCIA VARCHAR(2); NAZIONE VARCHAR(32); DATACONSEGNA DATE"),
                                  false),
            TabellaSessioneStampa(QStringLiteral("ST_FABBTOT_R"),
                                  QStringLiteral("CODICEARTICOLO VARCHAR(30); ESTENSIONECODICE VARCHAR(3); "
                                                 "DESCRIZIONEARTICOLO VARCHAR(50); QUANTITAFABB DECIMAL(15,5)"),
                                  true)};
}

// Writes one header row and at least one component row for each launch found. It neither commits
// nor catches anything: the caller confirms the session or cancels it on an exception.
void RiempiStampaLanci(TSessioneStampa& sessione, TTabXForm* ctx, qint64 idOrdine, const TOpzioniStampaLanci& o)
{
    const std::vector<TableDecl> tabelle = TabelleStampaLanci();
    TScritturaStampa testata(sessione, tabelle[0], colonne(tabelle[0]));
    TScritturaStampa righe(sessione, tabelle[1], colonne(tabelle[1]));
    plat::Statement s(&sessione.Database(), &sessione.Transazione());
    // Everything beside LANCI is left joined, so a launch with a deleted article, processing or
    // cost centre still prints with blanks. Extensions are compared with null equal to empty. The
    // barcode join takes only codes starting with LAV, so rows of BARCODEUNICILAV with other codes
    // cannot add to the result.
    s.setSql(QStringLiteral(
        "SELECT L.CODICELAVORAZIONE, L.CODICEARTICOLO, L.ESTENSIONECODICE, A.DESCRIZIONE1, L.LAVORAZIONE, B.DESCRIZIONE LAVDESC, "
        "D.NOTE, D.UTENSILI, D.SEQUENZA, L.QUANTITA, L.CENTRODICOSTO, C.DESCRIZIONE CDCDESC, O.DATACONSEGNA, O.DATADOCUMENTO, "
        "O.NDOCUMENTO, O.CODICECLIENTE, O.RAGSOCDEST, O.INDIRIZZODEST, O.CAPDEST, O.CITTADEST, O.PROVINCIADEST, "
        "O.NAZIONEDEST, O.NOTE ORDNOTE, X.BARCODELAVORAZIONE, X.BARCODEORDINE, X.BARCODEARTICOLO "
        "FROM LANCI L LEFT JOIN ORDC O ON O.ID = L.ORDINE LEFT JOIN DISTLAV D ON D.ID = L.CODICELAVORAZIONE "
        "LEFT JOIN ANAMAG A ON A.CODICE = L.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = COALESCE(L.ESTENSIONECODICE, '') "
        "LEFT JOIN LAVORAZ B ON B.CODICE = L.LAVORAZIONE LEFT JOIN CDCOSTO C ON C.CODICE = L.CENTRODICOSTO "
        "LEFT JOIN BARCODEUNICILAV X ON X.IDLAVORAZIONE = L.ID AND X.ORDINE = L.ORDINE AND X.BARCODELAVORAZIONE STARTING WITH 'LAV' "
        "WHERE L.ID = :ID AND L.ORDINE = :ORD"));
    plat::Statement comp(&sessione.Database(), &sessione.Transazione());
    // The scrap column is a sum over the current step and the later ones of the same article that
    // use the same component. With the component in steps 10, 20 and 30 at 2, 3 and 5 percent, the
    // launch of step 20 gets 8 and that of step 30 gets 5. In DISTLAV a null extension and '0'
    // both count as empty.
    comp.setSql(QStringLiteral(
        "SELECT A.SEQUENZA, A.CODICECOMPONENTE, A.ESTENSIONECODICECOMP, B.DESCRIZIONE1, A.QUANTITA, "
        "(SELECT SUM(COALESCE(A2.PERCSCARTO, 0)) FROM DISTART A2 JOIN DISTLAV A1 ON A1.ID = A2.IDDISTLAV "
        " WHERE A1.CODICEARTICOLO = :ART AND COALESCE(NULLIF(A1.ESTENSIONECODICE, '0'), '') = :EST AND A1.SEQUENZA >= :SEQ "
        " AND A2.CODICECOMPONENTE = A.CODICECOMPONENTE AND "
        " COALESCE(A2.ESTENSIONECODICECOMP, '') = COALESCE(A.ESTENSIONECODICECOMP, '')) "
        "FROM DISTART A LEFT JOIN ANAMAG B ON B.CODICE = A.CODICECOMPONENTE AND "
        "COALESCE(A.ESTENSIONECODICECOMP, '0') = COALESCE(B.ESTENSIONE, '0') WHERE A.IDDISTLAV = :IDL ORDER BY A.SEQUENZA"));
    const QString immagini = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    int pagina = 0;
    // Both statements are prepared once outside the loop and run again with new parameters; pages
    // follow the order of the list given by the caller.
    for (qint64 id : o.Lanci) {
        s.clearParams();
        s.setParam(QStringLiteral("ID"), id);
        s.setParam(QStringLiteral("ORD"), idOrdine);
        s.execQuery();
        // A launch that no longer exists or belongs to another order is skipped before the page
        // counter moves, so pages stay consecutive: of launches 5, 8 and 9 with 8 missing, 9
        // becomes page 2.
        if (s.eof()) {
            s.close();
            continue;
        }
        ++pagina;
        // The name is split over two columns. value() gives an empty string for an index that is
        // not there, so a short name needs no check below.
        const QStringList ragsoc = lavorazioni::DueRighe(valore(s, "RAGSOCDEST"));
        testata.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), sessione.Codice());
        testata.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
        testata.Imposta(QStringLiteral("CODICE"), grezzo(s, "CODICELAVORAZIONE"));
        testata.Imposta(QStringLiteral("CODICEARTICOLO"), valore(s, "CODICEARTICOLO"));
        testata.Imposta(QStringLiteral("ESTENSIONECODICE"), valore(s, "ESTENSIONECODICE"));
        testata.Imposta(QStringLiteral("DESCRIZIONEARTICOLO"), valore(s, "DESCRIZIONE1"));
        testata.Imposta(QStringLiteral("LAVORAZIONE"), valore(s, "LAVORAZIONE"));
        testata.Imposta(QStringLiteral("DESCRIZIONELAVORAZIONE"), valore(s, "LAVDESC"));
        testata.ImpostaTalQuale(QStringLiteral("NOTE"), grezzo(s, "NOTE"));
        testata.ImpostaTalQuale(QStringLiteral("UTENSILI"), grezzo(s, "UTENSILI"));
        testata.Imposta(QStringLiteral("QUANTITATOT"), grezzo(s, "QUANTITA"));
        testata.Imposta(QStringLiteral("CENTRODICOSTO"), grezzo(s, "CENTRODICOSTO"));
        testata.Imposta(QStringLiteral("DESCRIZIONECDC"), valore(s, "CDCDESC"));
        testata.Imposta(QStringLiteral("DATACONSEGNA"), grezzo(s, "DATACONSEGNA"));
        testata.Imposta(QStringLiteral("DATADOCUMENTO"), grezzo(s, "DATADOCUMENTO"));
        testata.Imposta(QStringLiteral("NDOCUMENTO"), valore(s, "NDOCUMENTO"));
        testata.Imposta(QStringLiteral("CODICECLIENTE"), valore(s, "CODICECLIENTE"));
        testata.Imposta(QStringLiteral("RAGSOC1"), ragsoc.value(0));
        testata.Imposta(QStringLiteral("RAGSOC2"), ragsoc.value(1));
        testata.Imposta(QStringLiteral("INDIRIZZO"), valore(s, "INDIRIZZODEST"));
        testata.Imposta(QStringLiteral("CAP"), valore(s, "CAPDEST"));
        testata.Imposta(QStringLiteral("CITTA"), valore(s, "CITTADEST"));
        testata.Imposta(QStringLiteral("PROVINCIA"), valore(s, "PROVINCIADEST"));
        testata.Imposta(QStringLiteral("NAZIONE"), valore(s, "NAZIONEDEST"));
        testata.Imposta(QStringLiteral("BARCODELAVORAZIONE"), valore(s, "BARCODELAVORAZIONE"));
        testata.ImpostaTalQuale(QStringLiteral("AGGIUNGIFOTO"), o.AggiungiFoto ? 1 : 0);
        testata.Imposta(QStringLiteral("PERCORSOIMMAGINI"), immagini);
        // Cut to the 10 characters of the column, as the order's note can be longer.
        testata.Imposta(QStringLiteral("RIFERIMENTOORDINE"), valore(s, "ORDNOTE").left(10));
        testata.Imposta(QStringLiteral("BARCODEORDINE"), valore(s, "BARCODEORDINE"));
        testata.Imposta(QStringLiteral("BARCODEARTICOLO"), valore(s, "BARCODEARTICOLO"));
        // The keys for the component query are copied out while the launch row is still open,
        // because the cursor is closed before the next statements run.
        const QVariant idLav = grezzo(s, "CODICELAVORAZIONE");
        const QVariant sequenza = grezzo(s, "SEQUENZA");
        const QString articolo = valore(s, "CODICEARTICOLO"), estensione = valore(s, "ESTENSIONECODICE");
        s.close();
        testata.Esegui();

        comp.clearParams();
        comp.setParam(QStringLiteral("IDL"), idLav);
        comp.setParam(QStringLiteral("ART"), articolo);
        comp.setParam(QStringLiteral("EST"), estensione);
        comp.setParam(QStringLiteral("SEQ"), sequenza);
        // One component line, its members in the column order of the component query. The brace
        // initialisation below depends on that order, so the two must change together.
        struct Riga {
            QVariant sequenza, codice, estensione, descrizione, quantita, scarto;
        };
        std::vector<Riga> letti;
        for (comp.execQuery(); !comp.eof(); comp.next())
            letti.push_back({comp.field(0).v, comp.field(1).v, comp.field(2).v, comp.field(3).v, comp.field(4).v, comp.field(5).v});
        comp.close();
        // A launch without components still gets one row. Its sequence is 0 and not null because
        // SEQUENZA is declared NOT NULL; the other fields stay empty.
        if (letti.empty()) letti.push_back({0, {}, {}, {}, {}, {}});
        // Row numbers restart at 1 on each page, so a row is identified by session, page and
        // number together.
        int nriga = 0;
        for (const Riga& r : letti) {
            righe.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), sessione.Codice());
            righe.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
            righe.ImpostaTalQuale(QStringLiteral("NRIGA"), ++nriga);
            righe.ImpostaTalQuale(QStringLiteral("SEQUENZA"), r.sequenza);
            righe.Imposta(QStringLiteral("CODICECOMPONENTE"), r.codice);
            righe.Imposta(QStringLiteral("ESTENSIONECODICECOMP"), r.estensione);
            righe.Imposta(QStringLiteral("DESCRIZIONEART"), r.descrizione);
            righe.Imposta(QStringLiteral("QUANTITA"), r.quantita);
            righe.Imposta(QStringLiteral("PERCSCARTO"), r.scarto);
            righe.Esegui();
        }
    }
}

// Fills a single page: one header from the order and its customer, then one row per article group.
// As in the launch fill, confirming or cancelling is left to the caller.
void RiempiFabbisognoTotale(TSessioneStampa& sessione, qint64 idOrdine)
{
    const std::vector<TableDecl> tabelle = TabelleFabbisognoTotale();
    TScritturaStampa testata(sessione, tabelle[0], colonne(tabelle[0]));
    TScritturaStampa righe(sessione, tabelle[1], colonne(tabelle[1]));
    plat::Statement s(&sessione.Database(), &sessione.Transazione());
    s.setSql(QStringLiteral("SELECT O.DATADOCUMENTO, O.NDOCUMENTO, O.CODICECLIENTE, O.DATACONSEGNA, C.RAGSOC, C.INDIRIZZO, "
                            "C.NUMEROCIVICO, C.CAP, C.CITTA, C.PROVINCIA, C.NAZIONE FROM ORDC O LEFT JOIN CLIENTI C ON "
                            "C.CODICE = O.CODICECLIENTE WHERE O.ID = :ID"));
    s.setParam(QStringLiteral("ID"), idOrdine);
    s.execQuery();
    // Session and page are set outside the test below, so a header row is written even when the
    // order is not found; its other columns then receive nothing.
    testata.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), sessione.Codice());
    testata.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
    if (!s.eof()) {
        QString indirizzo = valore(s, "INDIRIZZO");
        // The house number is appended only when present: "Via Roma" with 12 gives "Via Roma, 12",
        // and without a number no comma is left hanging.
        if (!valore(s, "NUMEROCIVICO").isEmpty()) indirizzo += QStringLiteral(", ") + valore(s, "NUMEROCIVICO");
        testata.Imposta(QStringLiteral("DATADOCUMENTO"), grezzo(s, "DATADOCUMENTO"));
        testata.Imposta(QStringLiteral("NDOCUMENTO"), valore(s, "NDOCUMENTO"));
        testata.Imposta(QStringLiteral("CODICECLIENTE"), valore(s, "CODICECLIENTE"));
        testata.Imposta(QStringLiteral("DATACONSEGNA"), grezzo(s, "DATACONSEGNA"));
        testata.Imposta(QStringLiteral("RAGSOC"), valore(s, "RAGSOC"));
        testata.Imposta(QStringLiteral("INDIRIZZO"), indirizzo);
        testata.Imposta(QStringLiteral("CAP"), valore(s, "CAP"));
        testata.Imposta(QStringLiteral("CITTA"), valore(s, "CITTA"));
        testata.Imposta(QStringLiteral("PROVINCIA"), valore(s, "PROVINCIA"));
        testata.Imposta(QStringLiteral("NAZIONE"), valore(s, "NAZIONE"));
    }
    s.close();
    testata.Esegui();
    // The same statement object is reused, which is why it was closed above. Rows without an
    // article code are left out. The description is part of the group: quantities 5 and 3 of one
    // article with equal descriptions give one row of 8, with different descriptions two rows.
    s.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, SUM(QUANTITAINCIFRE) FROM RIGHEORDC "
                            "WHERE CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, '') <> '' "
                            "GROUP BY CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE ORDER BY CODICEARTICOLO, ESTENSIONECODICE, "
                            "DESCRIZIONE"));
    s.setParam(QStringLiteral("ID"), idOrdine);
    // The result is read into memory and the cursor closed before the first insert, as for the
    // components of a launch.
    std::vector<std::array<QVariant, 4>> letti;
    for (s.execQuery(); !s.eof(); s.next()) letti.push_back({s.field(0).v, s.field(1).v, s.field(2).v, s.field(3).v});
    s.close();
    int nriga = 0;
    for (const auto& r : letti) {
        righe.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), sessione.Codice());
        righe.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        righe.ImpostaTalQuale(QStringLiteral("NRIGA"), ++nriga);
        righe.Imposta(QStringLiteral("CODICEARTICOLO"), r[0]);
        righe.Imposta(QStringLiteral("ESTENSIONECODICE"), r[1]);
        righe.Imposta(QStringLiteral("DESCRIZIONEARTICOLO"), r[2]);
        righe.Imposta(QStringLiteral("QUANTITAFABB"), r[3]);
        righe.Esegui();
    }
}

namespace {

// Common part of both requests. The print options are hidden in either case; the preview is the
// only action set here, otherwise the request keeps its initial one. Layout and title go through
// fromLatin1, so plain ASCII literals are the simplest choice.
QString richiesta(TTabXForm* ctx, const char* layout, const char* titolo, const QString& testate, const QString& righe,
                  int sessione, bool anteprima)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("NomeReport"), ctx->GetV(QStringLiteral("BinDir")) + QStringLiteral("Report\\") +
                                                QString::fromLatin1(layout));
    r.Imposta(QStringLiteral("TitoloStampa"), QString::fromLatin1(titolo));
    r.Imposta(QStringLiteral("PercorsoTemporaneo"), ctx->GetV(QStringLiteral("TempDir")));
    r.Imposta(QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("1"));
    r.Imposta(QStringLiteral("TabellaTestate"), testate);
    r.Imposta(QStringLiteral("TabellaRighe"), righe);
    // The tables hold rows of several sessions, so the report needs this code to pick those of the
    // current run.
    r.ImpostaIntero(QStringLiteral("CodiceSessione"), sessione);
    if (anteprima) r.ImpostaAzione(TRichiestaStampa::TAzione::AnteprimaDiretta);
    return r.Testo();
}

} // namespace

// The table names must match those declared in TabelleStampaLanci, since nothing but the text
// links them. No preview is requested.
QString RichiestaStampaLanci(TTabXForm* ctx, int sessione)
{
    return richiesta(ctx, "STLANCIO.LST", "Stampa lanci", QStringLiteral("ST_LANCIOQ9_T"), QStringLiteral("ST_LANCIOQ9_R"),
                     sessione, false);
}

// Tied by name to the tables of TabelleFabbisognoTotale; unlike the launches, this print opens as
// a preview.
QString RichiestaFabbisognoTotale(TTabXForm* ctx, int sessione)
{
    return richiesta(ctx, "STLANC2.LST", "Stampa fabbisogno totale", QStringLiteral("ST_FABBTOT_T"),
                     QStringLiteral("ST_FABBTOT_R"), sessione, true);
}

// True only when the filling, the print and the cleanup all succeeded. Failures of the database
// steps are shown here, so the caller needs no message of its own for them.
bool StampaLanci(TTabXForm* ctx, qint64 idOrdine, const TOpzioniStampaLanci& o)
{
    const TMessaggiTabelleStampa creazione{
        QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa"),
        QStringLiteral("Errore interno durante la creazione della tabella di appoggio righe per la stampa")};
    // Must precede the session, whose rows go into these tables. Leaving here needs no cleanup
    // because nothing has been written yet.
    if (PreparaTabelleStampa(ctx->IBDatabase1, TabelleStampaLanci(), false, creazione) != TEsitoTabelleStampa::Pronte)
        return false;
    // Declared outside the try block because printing and cleanup use the session after it; the
    // pointer lets the construction alone be guarded. If the constructor throws there is no
    // session to clear, hence the early return.
    std::unique_ptr<TSessioneStampa> sessione;
    try {
        sessione = std::make_unique<TSessioneStampa>(ctx);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("È avvenuto un errore durante il popolamento tabella di testata\r") + testoDi(e));
        return false;
    }
    bool riuscito = true;
    try {
        RiempiStampaLanci(*sessione, ctx, idOrdine, o);
        // Confirmed before printing, so that the report library finds the rows; a failure here is
        // handled like one of the filling.
        sessione->Conferma();
    } catch (const std::exception& e) {
        // The error text is saved before the cancellation is tried, so it is kept whatever happens
        // there.
        SalvaErroreSql(testoDi(e), {}, QString(), QStringLiteral("errore.sql"));
        // A failure while cancelling is swallowed on purpose: the user should see the error that
        // started it, which is shown just below.
        try {
            sessione->Annulla();
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("È avvenuto un errore durante il popolamento tabella di testata\r") + testoDi(e));
        riuscito = false;
    }
    if (riuscito) {
        // Both branches read the same filled tables: the thermal one prints only the headers as
        // labels, the other gives the library headers and component rows.
        if (o.Termica)
            riuscito = stampaEtichette(*sessione, ctx, o.Stampante);
        else
            riuscito = LanciaShowKwel11UniFormD(ctx->GetNumUser(), RichiestaStampaLanci(ctx, sessione->Codice()), kMessaggiLanci);
    }
    // Reached after a failed fill or print as well, since the tables are shared and the rows would
    // otherwise stay behind. A failed cleanup turns the result to false even if the print went
    // out.
    if (!pulisci(*sessione, QStringLiteral("Errore interno durante l'eliminazione della tabella testate di appoggio per la stampa"),
                 QStringLiteral("Errore interno durante l'eliminazione della tabella righe di appoggio per la stampa")))
        riuscito = false;
    return riuscito;
}

// Same sequence as the launch print, with its own tables, messages and request. There is no label
// branch, and a failed fill is shown without being saved to a file.
bool StampaFabbisognoTotale(TTabXForm* ctx, qint64 idOrdine)
{
    const TMessaggiTabelleStampa creazione{
        QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa"),
        QStringLiteral("Errore interno durante la creazione della tabella di appoggio righe per la stampa")};
    if (PreparaTabelleStampa(ctx->IBDatabase1, TabelleFabbisognoTotale(), false, creazione) != TEsitoTabelleStampa::Pronte)
        return false;
    // One text for both the opening of the session and the filling, as either failure means the
    // data did not reach the print tables.
    const QString riversamento =
        QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa:\r");
    std::unique_ptr<TSessioneStampa> sessione;
    try {
        sessione = std::make_unique<TSessioneStampa>(ctx);
    } catch (const std::exception& e) {
        Errore(riversamento + testoDi(e));
        return false;
    }
    bool riuscito = true;
    try {
        RiempiFabbisognoTotale(*sessione, idOrdine);
        sessione->Conferma();
    } catch (const std::exception& e) {
        // As in the launch print, a second error during the cancellation must not hide the first
        // one.
        try {
            sessione->Annulla();
        } catch (const std::exception&) {
        }
        Errore(riversamento + testoDi(e));
        riuscito = false;
    }
    // Skipped when the filling failed, so the library is not opened on an empty session; the
    // cleanup below still runs.
    if (riuscito)
        riuscito = LanciaShowKwel11UniFormD(ctx->GetNumUser(), RichiestaFabbisognoTotale(ctx, sessione->Codice()),
                                            kMessaggiFabbisogno);
    if (!pulisci(*sessione, QStringLiteral("Errore interno durante lo svuotamento della tabella testate di appoggio per la stampa"),
                 QStringLiteral("Errore interno durante lo svuotamento della tabella righe di appoggio per la stampa")))
        riuscito = false;
    return riuscito;
}

} // namespace warf
