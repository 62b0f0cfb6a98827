/*
 * Prints a document's packing list in one of three forms: it fills a head table and a row table
 * under a print session code, passes their names to the report library, then clears the session.
 * The three form methods differ in their tables and in the fill callback they hand to esegui,
 * which runs the shared path around it: input checks, table preparation, customer reading, commit,
 * launch and cleanup. The report finds its data through the session code, so a fill must put that
 * code on each row it writes. A failure while filling is rolled back and skips the launch, but the
 * cleanup still runs.
 */
#include "documents/core/colli/StampaPackingList.h"

#include <QDir>
#include <cmath>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/print/Kwel.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/print/SessioneStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString kPreparazione = QStringLiteral("Errore interno durante la preparazione dei dati per la stampa");
const QString kAzzeramento = QStringLiteral("Errore interno durante l'azzeramento dei dati per la stampa:");

// The database error is tried first because it carries its own QString text; other exceptions have
// just what(), read here as UTF-8.
QString testoDi(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// The key's name derives from the table's: ST_PKLIST_DETT_T gets ST_PKLIST_DETT_T_PK. The columns
// are taken by value and moved in, so a braced list can be passed directly.
TableDecl tabella(const char* nome, const QStringList& chiave, std::vector<ColumnDecl> colonne)
{
    TableDecl t;
    t.name = QString::fromLatin1(nome);
    t.columns = std::move(colonne);
    t.primaryKey = chiave;
    t.primaryKeyName = t.name + QStringLiteral("_PK");
    return t;
}

// A head is unique per session and page, a row also by its number. The fills in this code write
// page 1 throughout, so within a session NRIGA alone keeps the rows apart and must not repeat.
const QStringList kChiaveT{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA")};
const QStringList kChiaveR{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA")};

// The writers take their column list from the same declaration that prepares the table, so a
// column added to the declaration reaches both. Names set on a writer must match these.
QStringList nomi(const TableDecl& t)
{
    QStringList n;
    for (const ColumnDecl& c : t.columns) n << c.name;
    return n;
}

// The live cartons of the document, as a condition on the alias C.
const QString kColliVivi =
    QStringLiteral("C.IDDOC = :IDDOC AND C.LINEADOC = :LINEADOC AND (C.ANNULLATO IS NULL OR C.ANNULLATO = 0)");

// The article of a content row A, its extension equal or both empty.
const QString kAnagrafica = QStringLiteral(
    " LEFT JOIN ANAMAG M ON M.CODICE = A.ARTICOLO AND COALESCE(M.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '')");

// The keys and the kind of the next line of a print session's rows.
void IniziaRigaStampa(TScritturaStampa& righe, int sessione, int& nriga, int tipo)
{
    // nriga is the caller's counter, taken by reference and advanced here: starting from 1, the
    // first line gets 1 and the counter is left at 2. The caller then sets the line's own columns
    // and runs Esegui.
    righe.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), sessione);
    righe.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
    righe.ImpostaTalQuale(QStringLiteral("NRIGA"), nriga++);
    righe.ImpostaTalQuale(QStringLiteral("TIPORIGA"), tipo);
}

} // namespace

// The head data read once by leggiCliente and passed to the fill callback. It stands outside the
// unnamed namespaces because it is a parameter type of that callback, which the member function
// esegui receives.
struct TClientePkList {
    QString Codice;
    QDate Data;
    QString RagSoc, Indirizzo, Cap, Citta, Nazione, NoteTecniche;
};

namespace {

// Reads the document's date and customer in the session's transaction. A document that is not
// found gives an empty structure, not an error; one whose customer is missing from CLIENTI keeps
// its date and customer code, with the other fields empty, thanks to the left join.
TClientePkList leggiCliente(plat::Database& db, plat::Transaction& tr, const TDocumentoPkList& doc, qint64 id)
{
    plat::Statement s(&db, &tr);
    // A table name cannot be a bound parameter, so it is joined into the text and goes through
    // checkedIdentifier; the id is bound. The field numbers used below follow the order of this
    // SELECT.
    s.setSql(QStringLiteral("SELECT T.DATADOCUMENTO, T.CODICECLIENTE, C.RAGSOC, C.INDIRIZZO, C.NUMEROCIVICO, C.CAP, "
                            "C.CITTA, C.NAZIONE, C.NOTETECNICHE FROM ") +
             checkedIdentifier(doc.TabellaTestata) +
             QStringLiteral(" T LEFT JOIN CLIENTI C ON C.CODICE = T.CODICECLIENTE WHERE T.ID = :ID"));
    s.setParam(QStringLiteral("ID"), id);
    s.execQuery();
    TClientePkList c;
    if (!s.eof()) {
        auto testo = [&s](int i) { return s.field(i).isNull() ? QString() : s.field(i).asString(); };
        c.Data = s.field(0).isNull() ? QDate() : s.field(0).asDate();
        // Trimmed because esegui tests the first character of the code to choose the layout, and a
        // leading blank would hide it.
        c.Codice = testo(1).trimmed();
        c.RagSoc = testo(2);
        c.Indirizzo = testo(3);
        // The street number is appended to the street: "Via Roma" and "12" become "Via Roma, 12".
        // A null number leaves the street as it is.
        if (!s.field(4).isNull()) c.Indirizzo += QStringLiteral(", ") + testo(4);
        c.Cap = testo(5);
        c.Citta = testo(6);
        c.Nazione = testo(7);
        c.NoteTecniche = testo(8);
    }
    s.close();
    return c;
}

} // namespace

// The head table comes first and the row table second in each of the three lists: esegui and the
// fills address them as tabelle[0] and tabelle[1]. In the rows, TIPORIGA is 1 for a carton's head,
// 2 for an article and 3 for the carton's total.
std::vector<TableDecl> TabellePackingListDettagliata()
{
    return {
        tabella("ST_PKLIST_DETT_T", kChiaveT,
                {Colonna("CODICESESSIONE", "INTEGER", true), Colonna("NPAGINA", "INTEGER", true),
                 Colonna("DATADOCUMENTO", "DATE"), Colonna("RAGSOC", "VARCHAR(64)"),
                 // 64 as the note's packing list creates it; a table made
                 // narrower is widened.
                 [] {
                     ColumnDecl c = Colonna("INDIRIZZO", "VARCHAR(64)");
                     c.widenExisting = true;
                     return c;
                 }(),
                 Colonna("CAP", "VARCHAR(5)"), Colonna("CITTA", "VARCHAR(32)"), Colonna("PROVINCIA", "VARCHAR(2)"),
                 Colonna("NAZIONE", "VARCHAR(32)"), Colonna("TOTALPCS", "INTEGER"), Colonna("TOTALPARCEL", "INTEGER"),
                 Colonna("GROSSWEIGHTKG", "DECIMAL(18,6)")}),
        tabella("ST_PKLIST_DETT_R", kChiaveR,
                {Colonna("CODICESESSIONE", "INTEGER", true), Colonna("NPAGINA", "INTEGER", true),
                 Colonna("NRIGA", "INTEGER", true), Colonna("CODICEARTICOLO", "VARCHAR(30)"),
                 Colonna("ESTENSIONE", "VARCHAR(3)"), Colonna("DESCRIZIONE", "VARCHAR(50)"), Colonna("QTA", "INTEGER"),
                 Colonna("COLLO", "VARCHAR(30)"), Colonna("DIMENSIONI", "VARCHAR(25)"), Colonna("PESO", "DECIMAL(18,6)"),
                 Colonna("TOTALEPEZZI", "INTEGER"), Colonna("TIPORIGA", "SMALLINT")}),
    };
}

// This form has no TIPORIGA: each row is one content of a carton and repeats the carton's code and
// its progressive within the document.
std::vector<TableDecl> TabellePackingListSintetica()
{
    return {
        tabella("ST_PKLIST_SINT_T", kChiaveT,
                {Colonna("CODICESESSIONE", "INTEGER", true), Colonna("NPAGINA", "INTEGER", true),
                 Colonna("RAGSOC", "VARCHAR(64)")}),
        tabella("ST_PKLIST_SINT_R", kChiaveR,
                {Colonna("CODICESESSIONE", "INTEGER", true), Colonna("NPAGINA", "INTEGER", true),
                 Colonna("NRIGA", "INTEGER", true), Colonna("CODICEARTICOLO", "VARCHAR(30)"),
                 Colonna("ESTENSIONECODICE", "VARCHAR(3)"), Colonna("DESCRIZIONE", "VARCHAR(50)"),
                 Colonna("QUANTITA", "INTEGER"), Colonna("COLLO", "VARCHAR(30)"), Colonna("PROGRESSIVO_COLLO", "INTEGER")}),
    };
}

// TIPORIGA here runs from 1 to 5: carton head, article, carton end, a line after the head with no
// data of its own, and the grand total. ARTICOLO's 9 characters are exactly what the query in
// StampaSeriali composes: four, a blank and four.
std::vector<TableDecl> TabellePackingListSeriali()
{
    return {
        tabella("ST_DDT_PKLIST_T", kChiaveT,
                {Colonna("CODICESESSIONE", "INTEGER", true), Colonna("NPAGINA", "INTEGER", true),
                 Colonna("RAGSOC", "VARCHAR(64)"), Colonna("INFO3", "VARCHAR(50)")}),
        tabella("ST_DDT_PKLIST_R", kChiaveR,
                {Colonna("CODICESESSIONE", "INTEGER", true), Colonna("NPAGINA", "INTEGER", true),
                 Colonna("NRIGA", "INTEGER", true), Colonna("TIPORIGA", "SMALLINT"), Colonna("PROGRESSIVOCOLLO", "VARCHAR(30)"),
                 Colonna("COLLO", "VARCHAR(30)"), Colonna("ARTICOLO", "VARCHAR(9)"), Colonna("COLORE", "VARCHAR(4)"),
                 Colonna("TAGLIA", "VARCHAR(3)"), Colonna("QUANTITA", "INTEGER"), Colonna("TOTPAIA", "INTEGER")}),
    };
}

TStampaPackingList::TStampaPackingList(TTabXForm* ctx) : ctx_(ctx)
{
    // The launch is a replaceable callable that answers whether the print succeeded. The closure
    // holds this object's address, so it must not be called after the object is gone, and a copy
    // of it would still use the original's context.
    Lancia = [this](const QString& r) {
        TMessaggiKwel m{TMessaggiKwel::TLibreria::NonTrovatoIlFile, TMessaggiKwel::TFunzione::NonTrovataFunzioneNelFile,
                        TMessaggiKwel::TErrore::Semplice};
        return LanciaShowKwel11UniFormD(ctx_->GetNumUser(), r, m);
    };
}

// With binDir "C:/App" and inglese false the result is "C:/App/Report/STPACKINGLIST.LST". The
// file's existence is not checked here.
QString TStampaPackingList::PercorsoLayout(const QString& binDir, bool inglese)
{
    const QString file = inglese ? QStringLiteral("STPACKINGLISTINGLESE.LST") : QStringLiteral("STPACKINGLIST.LST");
    return QDir(binDir).filePath(QStringLiteral("Report") + QLatin1Char('/') + file);
}

// Builds the text of the print request. The data is named by its two tables and the session code
// rather than by a query, so SQLStampa stays empty.
QString TStampaPackingList::richiesta(const QString& layout, const QString& testate, const QString& righe, int sessione,
                                      int azione) const
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("SQLStampa"), QString());
    r.Imposta(QStringLiteral("NomeReport"), layout);
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa packing list"));
    r.Imposta(QStringLiteral("IndirizzoMail"), QString());
    r.Imposta(QStringLiteral("OggettoMail"), QString());
    r.Imposta(QStringLiteral("CorpoMail"), QString());
    r.Imposta(QStringLiteral("CampoVariazioniSaltoPagina"), QString());
    r.Imposta(QStringLiteral("UsaApplicativoMailDiDefault"), QString());
    r.Imposta(QStringLiteral("PercorsoTemporaneo"), ctx_->GetV(QStringLiteral("TempDir")));
    r.Imposta(QStringLiteral("EditaReport"), QString());
    r.Imposta(QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("1"));
    r.Imposta(QStringLiteral("NascondiForm"), QString());
    r.Imposta(QStringLiteral("TabellaTestate"), testate);
    r.Imposta(QStringLiteral("TabellaRighe"), righe);
    r.ImpostaIntero(QStringLiteral("CodiceSessione"), sessione);
    // The action arrives as a plain int, since callers may pass a mode number directly; a value
    // outside the three known modes becomes Nessuna instead of an error.
    switch (azione) {
    case int(TModoStampaPkList::Anteprima): r.ImpostaAzione(TRichiestaStampa::TAzione::AnteprimaDiretta); break;
    case int(TModoStampaPkList::EditaReport): r.ImpostaAzione(TRichiestaStampa::TAzione::EditaReportDiretto); break;
    case int(TModoStampaPkList::MultiOpzione): r.ImpostaAzione(TRichiestaStampa::TAzione::StampaMultiOpzDiretta); break;
    default: r.ImpostaAzione(TRichiestaStampa::TAzione::Nessuna); break;
    }
    return r.Testo();
}

// The setting must be exactly "D" after trimming to choose the detailed form. Any other value, a
// lowercase "d" included, gives the summary, and so does a setting that cannot be read, because
// the exception leaves tipo empty.
bool TStampaPackingList::Stampa(const TDocumentoPkList& doc)
{
    QString tipo;
    try {
        tipo = ctx_->ValoreTabX(QStringLiteral("TipoStPkList"), false).trimmed();
    } catch (const std::exception&) {
    }
    return tipo == QLatin1String("D") ? StampaDettagliata(doc) : StampaSintetica(doc);
}

// Runs one print from start to end and answers true when filling, launch and cleanup all
// succeeded. riempi must write through the session it is given and leave commit and rollback to
// this method; it may throw, and its exception is reported here.
bool TStampaPackingList::esegui(const TDocumentoPkList& doc, const std::vector<TableDecl>& tabelle,
                                const TRiempimento& riempi, int azione, bool inglesePerCliente)
{
    // The packing lists of the packing page: the layout edited or previewed.
    if (azione < 0) azione = int(doc.EditaReport ? TModoStampaPkList::EditaReport : TModoStampaPkList::Anteprima);
    bool ok = false;
    const qint64 id = doc.IdDoc.trimmed().toLongLong(&ok);
    // Refused before any table is touched: an id that is empty or not a whole number, such as
    // "12a", and a line code longer than 10 characters.
    if (!ok || doc.LineaDoc.size() > 10) {
        Errore(kPreparazione);
        return false;
    }
    if (PreparaTabelleStampa(ctx_->IBDatabase1, tabelle, true, {kPreparazione, kPreparazione}) !=
        TEsitoTabelleStampa::Pronte)
        return false;
    // Declared outside the try because the session is needed until the final cleanup. If its
    // construction fails there is nothing to clean, so the method returns at once.
    std::unique_ptr<TSessioneStampa> sessione;
    try {
        sessione = std::make_unique<TSessioneStampa>(ctx_, TEliminazioneSessione::OgniTabella);
    } catch (const std::exception& e) {
        Errore(kPreparazione + QStringLiteral(":") + QLatin1Char('\r') + testoDi(e));
        return false;
    }
    const int codice = sessione->Codice();
    // Recorded before the fill, so it names the session of a failed print too.
    UltimaSessione = codice;
    bool riuscito = true;
    QString layout;
    try {
        const TClientePkList c = leggiCliente(sessione->Database(), sessione->Transazione(), doc, id);
        // The layout is chosen here because it depends on the customer just read. With
        // inglesePerCliente set, a code such as "2015" takes the English layout and "1015" the
        // other one.
        layout = PercorsoLayout(ctx_->GetV(QStringLiteral("BinDir")), inglesePerCliente && c.Codice.startsWith(QLatin1Char('2')));
        riempi(*sessione, id, c);
        // The commit comes before the launch, which receives just table names and a session code:
        // the rows must already be stored when the report looks for them.
        sessione->Conferma();
    } catch (const std::exception& e) {
        try {
            // A rollback that fails in its turn is swallowed, so the message shown is the first
            // error, the one that explains the failure.
            sessione->Annulla();
        } catch (const std::exception&) {
        }
        Errore(kPreparazione + QStringLiteral(":") + QLatin1Char('\r') + testoDi(e));
        riuscito = false;
    }
    if (riuscito) {
        try {
            // A launch that answers false makes the print fail with no message added here; an
            // exception is reported as a failure to reach the library.
            riuscito = Lancia(richiesta(layout, tabelle[0].name, tabelle[1].name, codice, azione));
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore nell'accesso alla DLL Kwel"));
            riuscito = false;
        }
    }
    // The session's rows go whatever happened.
    QStringList testi;
    // A failed cleanup turns even a successful print into false. The texts collected in testi are
    // shown one per line under the message.
    if (!sessione->Pulisci(nullptr, &testi)) {
        Errore(kAzzeramento + QLatin1Char('\r') + testi.join(QLatin1Char('\r')));
        riuscito = false;
    }
    return riuscito;
}

// Prints each carton as a head, its articles and a total. For carton A with 3 and 2 pieces and
// carton B with 4, rows 1 to 7 are head A, two articles, total 5, head B, one article, total 4;
// the document's head then gets 9 pieces and 2 parcels.
bool TStampaPackingList::StampaDettagliata(const TDocumentoPkList& doc)
{
    const std::vector<TableDecl> tabelle = TabellePackingListDettagliata();
    return esegui(doc, tabelle, [&](TSessioneStampa& sessione, qint64 id, const TClientePkList& c) {
        const int codice = sessione.Codice();
        plat::Database& db = sessione.Database();
        plat::Transaction& tr = sessione.Transazione();
        // The customer's technical notes can ask for the second description. Case is ignored, but
        // the tag's blanks must match exactly.
        const bool descrizione2 = c.NoteTecniche.toUpper().contains(QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"));

        TScritturaStampa testata(sessione, tabelle[0], nomi(tabelle[0]));
        testata.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), codice);
        testata.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        testata.ImpostaTalQuale(QStringLiteral("DATADOCUMENTO"), c.Data.isValid() ? QVariant(c.Data) : QVariant());
        testata.Imposta(QStringLiteral("RAGSOC"), c.RagSoc);
        testata.Imposta(QStringLiteral("INDIRIZZO"), c.Indirizzo);
        testata.Imposta(QStringLiteral("CAP"), c.Cap);
        testata.Imposta(QStringLiteral("CITTA"), c.Citta);
        testata.Imposta(QStringLiteral("NAZIONE"), c.Nazione);
        // The totals are known after the contents have been read, so the head is written with
        // zeros and completed by the UPDATE at the end.
        for (const char* n : {"TOTALPCS", "TOTALPARCEL", "GROSSWEIGHTKG"}) testata.ImpostaTalQuale(QString::fromLatin1(n), 0);
        testata.Esegui();

        plat::Statement s(&db, &tr);
        // The inner join leaves out live cartons without contents, so they are not counted as
        // parcels. Weight and dimensions are grouping keys: the same article with two different
        // weights in one carton gives two lines. The order by carton code first is what lets the
        // loop below detect a new carton by comparing with the previous row.
        s.setSql(QStringLiteral("SELECT C.CODICE, A.ARTICOLO, A.ESTENSIONE, ") +
                 (descrizione2 ? QStringLiteral("M.DESCRIZIONE2") : QStringLiteral("M.DESCRIZIONE1")) +
                 QStringLiteral(", A.PESO, A.DIMENSIONI, SUM(A.QUANTITA) FROM PKLISTCOLLI C "
                                "JOIN PKLISTARTICOLI A ON A.IDCOLLO = C.ID") +
                 kAnagrafica + QStringLiteral(" WHERE ") + kColliVivi +
                 QStringLiteral(" AND COALESCE(A.ARTICOLO, '') <> '' GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3"));
        s.setParam(QStringLiteral("IDDOC"), id);
        s.setParam(QStringLiteral("LINEADOC"), doc.LineaDoc);

        TScritturaStampa righe(sessione, tabelle[1], nomi(tabelle[1]));
        int nriga = 1;
        auto riga = [&](int tipo) { IniziaRigaStampa(righe, codice, nriga, tipo); };
        auto testo = [&s](int i) { return s.field(i).isNull() ? QString() : s.field(i).asString(); };
        // A missing weight stays null in the carton's head, while the gross weight below counts it
        // as 0.
        auto peso = [&s] { return s.field(4).isNull() ? QVariant() : QVariant(s.field(4).asFloat()); };
        auto testaCollo = [&](const QString& collo, const QString& dimensioni, const QVariant& p) {
            riga(1);
            righe.Imposta(QStringLiteral("COLLO"), collo);
            righe.Imposta(QStringLiteral("DIMENSIONI"), dimensioni);
            righe.ImpostaTalQuale(QStringLiteral("PESO"), p);
            righe.Esegui();
        };
        auto totaleCollo = [&](const QString& collo, qint64 pezzi) {
            riga(3);
            righe.Imposta(QStringLiteral("COLLO"), collo);
            righe.ImpostaTalQuale(QStringLiteral("TOTALEPEZZI"), pezzi);
            righe.Esegui();
        };
        s.execQuery();
        QString corrente;
        double lordo = 0;
        qint64 pezziTotali = 0, pezziCollo = 0;
        // Starts at 1 for the first carton, since the loop adds one just when the code changes.
        int colli = 1;
        // With no contents at all one empty head still stands for a parcel.
        if (!s.eof()) {
            corrente = testo(0);
            // The weight belongs to the carton but is stored on its content rows, so it is added
            // once per carton, from the carton's first row: three rows of a 10.5 kg carton add
            // 10.5, not 31.5.
            lordo = s.field(4).isNull() ? 0 : s.field(4).asFloat();
            testaCollo(corrente, testo(5), peso());
        } else {
            testaCollo(QString(), QString(), QVariant());
        }
        for (; !s.eof(); s.next()) {
            // The old carton's total must be written before corrente and pezziCollo are replaced,
            // as it uses both. The first row never enters here, because corrente was set from it
            // above.
            if (testo(0) != corrente) {
                totaleCollo(corrente, pezziCollo);
                corrente = testo(0);
                testaCollo(corrente, testo(5), peso());
                lordo += s.field(4).isNull() ? 0 : s.field(4).asFloat();
                ++colli;
                pezziCollo = 0;
            }
            // Quantities are read as floating point and rounded to the nearest whole piece, halves
            // away from zero; a null sum counts 0.
            const qint64 quantita = s.field(6).isNull() ? 0 : qint64(std::llround(s.field(6).asFloat()));
            riga(2);
            righe.Imposta(QStringLiteral("CODICEARTICOLO"), testo(1));
            righe.Imposta(QStringLiteral("ESTENSIONE"), testo(2));
            righe.Imposta(QStringLiteral("DESCRIZIONE"), testo(3));
            righe.ImpostaTalQuale(QStringLiteral("QTA"), quantita);
            righe.Esegui();
            pezziCollo += quantita;
            pezziTotali += quantita;
        }
        s.close();
        // No change of code follows the last carton, so its total is written here. The condition
        // keeps a total from following the empty head of a document without contents.
        if (pezziCollo > 0) totaleCollo(corrente, pezziCollo);

        // Runs in the session's transaction, where the head row is visible before the commit, so
        // head, rows and totals are committed or undone together.
        plat::Statement u(&db, &tr);
        u.setSql(QStringLiteral("UPDATE ST_PKLIST_DETT_T SET TOTALPCS = :PEZZI, TOTALPARCEL = :COLLI, "
                                "GROSSWEIGHTKG = :PESO WHERE CODICESESSIONE = :S AND NPAGINA = 1"));
        u.setParam(QStringLiteral("PEZZI"), pezziTotali);
        u.setParam(QStringLiteral("COLLI"), colli);
        u.setParam(QStringLiteral("PESO"), lordo);
        u.setParam(QStringLiteral("S"), codice);
        u.execute();
    });
}

// Prints one row for each content, without sums or carton totals. The head carries just the
// customer's name.
bool TStampaPackingList::StampaSintetica(const TDocumentoPkList& doc)
{
    const std::vector<TableDecl> tabelle = TabellePackingListSintetica();
    return esegui(doc, tabelle, [&](TSessioneStampa& sessione, qint64 id, const TClientePkList& c) {
        const int codice = sessione.Codice();
        TScritturaStampa testata(sessione, tabelle[0], nomi(tabelle[0]));
        testata.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), codice);
        testata.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        testata.Imposta(QStringLiteral("RAGSOC"), c.RagSoc);
        testata.Esegui();

        plat::Statement s(&sessione.Database(), &sessione.Transazione());
        // Both joins are left joins: a live carton without contents still prints one row, with its
        // code and progressive but no article, and an article missing from ANAMAG prints without a
        // description.
        s.setSql(QStringLiteral("SELECT C.CODICE, A.ARTICOLO, A.ESTENSIONE, A.QUANTITA, M.DESCRIZIONE1, C.PROGINCOLLIDOC "
                                "FROM PKLISTCOLLI C LEFT JOIN PKLISTARTICOLI A ON A.IDCOLLO = C.ID") +
                 kAnagrafica + QStringLiteral(" WHERE ") + kColliVivi +
                 QStringLiteral(" ORDER BY C.CODICE, A.ARTICOLO, A.ESTENSIONE"));
        s.setParam(QStringLiteral("IDDOC"), id);
        s.setParam(QStringLiteral("LINEADOC"), doc.LineaDoc);
        TScritturaStampa righe(sessione, tabelle[1], nomi(tabelle[1]));
        int nriga = 1;
        auto testo = [&s](int i) { return s.field(i).isNull() ? QString() : s.field(i).asString(); };
        for (s.execQuery(); !s.eof(); s.next()) {
            righe.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), codice);
            righe.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
            righe.ImpostaTalQuale(QStringLiteral("NRIGA"), nriga++);
            righe.Imposta(QStringLiteral("CODICEARTICOLO"), testo(1));
            righe.Imposta(QStringLiteral("ESTENSIONECODICE"), testo(2));
            righe.Imposta(QStringLiteral("DESCRIZIONE"), testo(4));
            // Null is kept apart from zero, so a carton without contents gets no quantity rather
            // than 0.
            righe.ImpostaTalQuale(QStringLiteral("QUANTITA"),
                                  s.field(3).isNull() ? QVariant() : QVariant(qint64(std::llround(s.field(3).asFloat()))));
            righe.Imposta(QStringLiteral("COLLO"), testo(0));
            righe.ImpostaTalQuale(QStringLiteral("PROGRESSIVO_COLLO"),
                                  s.field(5).isNull() ? QVariant() : QVariant(s.field(5).asInt64()));
            righe.Esegui();
        }
        s.close();
    });
}

// Prints the cartons with their contents grouped by the article, colour and size drawn from the
// serials. A negative modo falls back in esegui to the document's choice between edit and preview.
bool TStampaPackingList::StampaSeriali(const TDocumentoPkList& doc, int modo)
{
    const std::vector<TableDecl> tabelle = TabellePackingListSeriali();
    // Stays false when the setting cannot be read: the class-2 entry is then looked up by its
    // description alone, without the link to class 1.
    bool collegaClass1 = false;
    try {
        collegaClass1 = ctx_->ValoreTabX(QStringLiteral("CollegaClass1"), false).trimmed() == QLatin1String("1");
    } catch (const std::exception&) {
    }
    // INFO3 is read when the document's head table is DDT, in either case of letters; for other
    // tables the field is left empty.
    const bool uscente = doc.TabellaTestata.compare(QLatin1String("DDT"), Qt::CaseInsensitive) == 0;
    const auto riempi = [&](TSessioneStampa& sessione, qint64 id, const TClientePkList& c) {
        const int codice = sessione.Codice();
        plat::Database& db = sessione.Database();
        plat::Transaction& tr = sessione.Transazione();
        // One statement serves the three queries in turn, and each is closed before the next text
        // is set.
        plat::Statement s(&db, &tr);
        QString info3;
        if (uscente) {
            s.setSql(QStringLiteral("SELECT INFO3 FROM DDT WHERE ID = :ID"));
            s.setParam(QStringLiteral("ID"), id);
            s.execQuery();
            if (!s.eof() && !s.field(0).isNull()) info3 = s.field(0).asString();
            s.close();
        }
        TScritturaStampa testata(sessione, tabelle[0], nomi(tabelle[0]));
        testata.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), codice);
        testata.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        testata.Imposta(QStringLiteral("RAGSOC"), c.RagSoc);
        testata.Imposta(QStringLiteral("INFO3"), info3);
        testata.Esegui();

        // Every carton of the note with contents, cancelled or not.
        s.setSql(QStringLiteral("SELECT COUNT(DISTINCT A.IDCOLLO) FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO "
                                "WHERE C.IDDOC = :ID"));
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
        const qint64 colli = s.eof() ? 0 : s.field(0).asInt64();
        s.close();
        // The article of a serial: the first four characters of its class-2
        // entry's description and a blank, then characters 5 to 8 of the
        // serial; its colour, characters 9 to 12. One entry is taken when
        // several carry the article's class 2 (a join would count each
        // serial once per entry).
        const QString classe2 = QStringLiteral(
            "(SELECT FIRST 1 SUBSTRING(K2.DESCRIZIONE1 FROM 1 FOR 4) || ' ' FROM CLASSIFICAZIONE2 K2 WHERE K2.DESCRIZIONE = "
            "M.CLASSIFICAZIONE2 AND COALESCE(K2.DESCRIZIONE1, '') <> ''") +
            (collegaClass1 ? QStringLiteral(" AND K2.CODICECOLLEGAMENTO = (SELECT FIRST 1 CAST(K1.CODICE AS VARCHAR(10)) FROM "
                                            "CLASSIFICAZIONE1 K1 WHERE K1.DESCRIZIONE = M.CLASSIFICAZIONE1 ORDER BY K1.CODICE)")
                           : QString()) +
            QStringLiteral(" ORDER BY K2.CODICE)");
        // Each content row counts as one piece, hence COUNT(*) as the quantity. A class
        // description "BOOTS" and a serial "00001234BLUE42" give article "BOOT 1234" and colour
        // "BLUE". Without a class entry the COALESCE leaves "1234"; without it, the null would
        // empty the whole concatenation.
        s.setSql(QStringLiteral("SELECT CODICE, ART, COL, ESTENSIONE, COUNT(*) FROM (SELECT C.CODICE, COALESCE(") + classe2 +
                 QStringLiteral(", '') || COALESCE(SUBSTRING(A.SERIALE FROM 5 FOR 4), '') AS ART, "
                                "COALESCE(SUBSTRING(A.SERIALE FROM 9 FOR 4), '') AS COL, A.ESTENSIONE "
                                "FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO AND "
                                "(C.ANNULLATO IS NULL OR C.ANNULLATO = 0) LEFT JOIN ANAMAG M ON M.CODICE = A.ARTICOLO AND "
                                "M.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE WHERE C.IDDOC = :ID) "
                                "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"));
        s.setParam(QStringLiteral("ID"), id);
        TScritturaStampa righe(sessione, tabelle[1], nomi(tabelle[1]));
        int nriga = 1;
        auto riga = [&](int tipo) { IniziaRigaStampa(righe, codice, nriga, tipo); };
        // Writes a line that has just its keys and its kind.
        auto sola = [&](int tipo) {
            riga(tipo);
            righe.Esegui();
        };
        auto testo = [&s](int i) { return s.field(i).isNull() ? QString() : s.field(i).asString(); };
        QString corrente;
        int k = 0;
        qint64 totale = 0;
        for (s.execQuery(); !s.eof(); s.next()) {
            // k == 0 marks the first row. Comparing codes is not enough there, because corrente
            // starts empty and a first carton with an empty code would get no head.
            if (k == 0 || testo(0) != corrente) {
                // Type 3 closes the previous carton, so it is skipped before the first one; the
                // last carton is closed after the loop.
                if (k > 0) sola(3);
                corrente = testo(0);
                riga(1);
                // k is advanced while the text is composed: the second carton out of 5 reads
                // "Collo N.2 di 5".
                righe.Imposta(QStringLiteral("PROGRESSIVOCOLLO"), QStringLiteral("Collo N.%1 di %2").arg(++k).arg(colli));
                righe.Imposta(QStringLiteral("COLLO"), corrente);
                righe.Esegui();
                sola(4);
            }
            const qint64 quantita = s.field(4).asInt64();
            riga(2);
            righe.Imposta(QStringLiteral("ARTICOLO"), testo(1));
            righe.Imposta(QStringLiteral("COLORE"), testo(2));
            righe.Imposta(QStringLiteral("TAGLIA"), testo(3));
            righe.ImpostaTalQuale(QStringLiteral("QUANTITA"), quantita);
            righe.Esegui();
            totale += quantita;
        }
        s.close();
        // Written even when the query gave no rows: the print then consists of this closing line
        // as number 1 and a total of 0 as number 2.
        sola(3);
        riga(5);
        righe.ImpostaTalQuale(QStringLiteral("TOTPAIA"), totale);
        righe.Esegui();
    };
    // The callback captures local variables by reference, which holds because esegui runs it
    // before returning. The final false keeps the layout independent of the customer's code.
    return esegui(doc, tabelle, riempi, modo, false);
}

} // namespace warf
