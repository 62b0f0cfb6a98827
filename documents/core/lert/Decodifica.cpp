// Article decoding for document rows: an article by code and extension or
// by second code, the decoded article written into a row, a new article
// from decoded parts, and the dispatchers to the decoders of the company's
// personalisation model.
#include <QDate>
#include <QVariant>

#include "documents/core/lert/ArticoliDecodificati.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf {

namespace {

// A row's columns by name: a dataset's current row, or the row a statement
// has just fetched (its columns found once for all its rows).
struct TRigaDataset {
    // The reader only borrows the dataset, so it follows whichever row is current when a column is
    // asked for.
    plat::Dataset& q;
    const plat::Field& operator()(const char* campo) const { return q.fieldByName(QString::fromLatin1(campo)); }
};

// The index cache is keyed by the address of the column name, not by its text, so callers must
// pass string literals or other names whose storage outlives the reader. The same name at two
// addresses just takes two entries. A reader belongs to one statement text, because the stored
// positions are those of its column list.
struct TRigaIstruzione {
    const plat::Statement& st;
    mutable QHash<const void*, int> indici;
    plat::Value operator()(const char* campo) const
    {
        auto i = indici.constFind(campo);
        // The search by name happens on the first request for a column; later rows go straight to
        // the stored position.
        if (i == indici.constEnd()) i = indici.insert(campo, st.requiredFieldIndex(QString::fromLatin1(campo)));
        return st.field(*i);
    }
};

// A null column counts as 0, so prices, discounts and stock missing from the row never reach the
// article as undefined values.
template <class Riga>
double numeroRiga(const Riga& q, const char* campo)
{
    // The reader may return a reference to a field or a temporary value; binding to a const
    // reference works for both, as it keeps the temporary alive until the return.
    const auto& f = q(campo);
    return f.isNull() ? 0.0 : f.asFloat();
}

template <class Riga>
QString testoRiga(const Riga& q, const char* campo)
{
    return q(campo).asString();
}

QString testo(plat::Dataset& q, const char* campo) { return testoRiga(TRigaDataset{q}, campo); }

// Empty text is written as SQL NULL. This matters for the extension, where the queries here treat
// NULL and '' as different: an article coded without an extension gets NULL, which is what a
// search without extension compares with.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Codice and Estensione are left alone because they are the search key of the decoding by code.
// With anchePrimoBlocco false, Codice2 and the rest of the first block also keep what the caller's
// article held.
void azzeraUscite(TArticolo& a, bool anchePrimoBlocco)
{
    if (anchePrimoBlocco) {
        a.Codice2.clear();
        a.Note.clear();
        a.Bloccato = false;
        a.QuantitaPresente = 0;
        a.CollegatoLetto = a.GemellaVuota = false;
        a.CodiceCollegato.clear();
        a.EstensioneCollegato.clear();
        a.Udm2.clear();
        a.CoeffUdm2 = 0;
    }
    a.Descrizione1.clear();
    a.Descrizione2.clear();
    a.Udm.clear();
    a.CodIva = 0;
    a.PrezzoListinoFornitore = a.Sconto1 = a.Sconto2 = a.Sconto3 = 0;
    // Provvigione has no column in the decoders' queries, so after a decoding it is still this
    // zero; AgganciaArticolo reads it after PrezzoArticolo has worked on the article.
    a.PrezzoAcquistoNetto = a.PrezzoVendita = a.Provvigione = 0;
}

// The columns both decoders copy.
template <class Riga>
void copiaComuni(const Riga& q, TArticolo& a)
{
    // Each name read here must also be in kColonneArticolo, which every query feeding this
    // function selects.
    a.Codice2 = testoRiga(q, "CODICE2");
    a.Descrizione1 = testoRiga(q, "DESCRIZIONE1");
    a.Descrizione2 = testoRiga(q, "DESCRIZIONE2");
    a.Udm = testoRiga(q, "UDM");
    // A null VAT code becomes 0, the same value the reset leaves.
    a.CodIva = q("CODIVA").isNull() ? 0 : q("CODIVA").asInteger();
    a.PrezzoListinoFornitore = numeroRiga(q, "PREZZOLISTINOFORNITORE");
    a.Sconto1 = numeroRiga(q, "SCONTO1");
    a.Sconto2 = numeroRiga(q, "SCONTO2");
    a.Sconto3 = numeroRiga(q, "SCONTO3");
    a.PrezzoAcquistoNetto = numeroRiga(q, "PREZZOACQUISTONETTO");
    a.PrezzoVendita = numeroRiga(q, "PREZZOVENDITA");
}

// What the decoding by code and extension copies of its row (the common
// columns, the notes, the block and the stock, the link and the second
// unit); `gemella`: the row says a blank extension of the code is on file.
template <class Riga>
void copiaDecodificato(const Riga& q, TArticolo& a, bool gemella)
{
    copiaComuni(q, a);
    a.Note = testoRiga(q, "NOTE");
    // The block is just recorded here and the decoding still succeeds, whereas
    // DecodificaArticoloCod2 refuses a blocked article.
    a.Bloccato = testoRiga(q, "STATUS") == QLatin1String("1");
    a.QuantitaPresente = numeroRiga(q, "QUANTITAPRESENTE");
    a.CodiceCollegato = testoRiga(q, "CODICEARTCOLL");
    a.EstensioneCollegato = testoRiga(q, "ESTCODICEARTCOLL");
    a.Udm2 = testoRiga(q, "UDM2");
    a.CoeffUdm2 = numeroRiga(q, "COEFFUDM2");
    a.GemellaVuota = gemella;
    // Set once the link and second unit have been copied, so that true means those fields come
    // from the row, even when they are empty. After a failed search it stays false from the reset.
    a.CollegatoLetto = true;
}

// The columns carry the alias A, so a query using this list must name ANAMAG that way.
const char* const kColonneArticolo =
    "A.CODICE, A.ESTENSIONE, A.CODICE2, A.DESCRIZIONE1, A.DESCRIZIONE2, A.UDM, A.CODIVA, "
    "A.PREZZOLISTINOFORNITORE, A.SCONTO1, A.SCONTO2, A.SCONTO3, A.PREZZOACQUISTONETTO, A.PREZZOVENDITA, "
    "A.NOTE, A.STATUS";

// The link and the second unit read with the article by code and extension.
const char* const kColonneCollegato = ", A.CODICEARTCOLL, A.ESTCODICEARTCOLL, A.UDM2, A.COEFFUDM2";

// Whether a blank extension of the code is on file too (asked for an
// article decoded without extension).
const char* const kGemellaVuota = "(SELECT FIRST 1 1 FROM ANAMAG V WHERE V.CODICE = A.CODICE AND V.ESTENSIONE = '')";

// The article's stock in the current warehouse and opening (:MAG, :APE).
const char* const kGiacenza =
    "LEFT JOIN PROGMAG B ON B.CODICE = A.CODICE AND B.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE AND "
    "B.MAGAZZINO = :MAG AND B.IDAPERTURA = :APE";

// Only the exact value "1" turns the check on. It decides whether an article that is not found
// produces a message or a silent false.
bool controlloTesto(TDataModuleLert& dm)
{
    return dm.ValoreTabX(QStringLiteral("ControlloTestoDoc1"), false) == QLatin1String("1");
}

void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK); }

} // namespace

void TDataModuleLert::suonoErrore()
{
    try {
        const QString file = ValoreTabX(QStringLiteral("SUONOERROREDDTCAR"), false);
        if (!file.isEmpty()) StockAudioPlayer.play(file);
    } catch (const std::exception&) {
        // No sound when the setting cannot be read: the message still says it.
    }
}

// Both decoders share this one query, so each copies what it needs and closes it before returning;
// a row left open would not survive the next decoding.
plat::Query& TDataModuleLert::QueryDecodifica()
{
    // The archive's read-only transaction sees what is committed at each
    // statement: no snapshot to restart before every decoding.
    plat::Database& db = Contesto()->IBDatabase1;
    plat::Transaction& tr = db.readTransaction();
    // Database and transaction are assigned again only when the context now offers different ones,
    // so a change of context is picked up at the next decoding.
    if (queryDecodifica_.database() != &db) queryDecodifica_.setDatabase(&db);
    if (queryDecodifica_.transaction() != &tr) queryDecodifica_.setTransaction(&tr);
    return queryDecodifica_;
}

// False has two meanings, told apart by the message: with text, the article is missing or the read
// failed; with an empty message, the article is missing and ControlloTestoDoc1 is not "1". Callers
// must test the message before showing it.
bool TDataModuleLert::DecodificaArticolo(TArticolo& articolo, QString& messaggio)
{
    messaggio.clear();
    // Clearing comes before the search, so an article that is not found cannot keep the price or
    // description of the one decoded before it.
    azzeraUscite(articolo, true);
    try {
        ParametriSql par = {{QStringLiteral("CODICE"), articolo.Codice},
                            {QStringLiteral("MAG"), quantita::Codice(ModuloMagazzino->MagazzinoCorrente)},
                            {QStringLiteral("APE"), quantita::Codice(ModuloMagazzino->IDAperturaCorrente)}};
        const QString est = quantita::CondizioneEstensione(QStringLiteral("A.ESTENSIONE"), articolo.Estensione,
                                                           quantita::ModoEstensione::SoloNulla, par);
        // With the row, what the hook's linked-article step asks of it (the
        // link and the second unit), so that the step does not read the
        // article again; without an extension, whether a blank one is on
        // file too (that step matches it as well).
        const QString collegato =
            QLatin1String(kColonneCollegato) +
            (articolo.Estensione.isEmpty()
                 ? QStringLiteral(", ") + QLatin1String(kGemellaVuota) + QStringLiteral(" GEMELLAVUOTA")
                 : QString());
        plat::Query& q = QueryDecodifica();
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT ") + QLatin1String(kColonneArticolo) + collegato +
                              QStringLiteral(", B.QUANTITAPRESENTE FROM ANAMAG A ") + QLatin1String(kGiacenza) +
                              QStringLiteral(" WHERE A.CODICE = :CODICE AND ") + est,
                          par);
        q.open();
        // The stock is joined with a LEFT JOIN, so an empty result means the article itself is
        // missing; an article without a stock row is still found, with quantity 0.
        if (q.eof()) {
            q.close();
            if (controlloTesto(*this)) {
                suonoErrore();
                messaggio = QStringLiteral("Articolo inesistente");
            }
            return false;
        }
        // GEMELLAVUOTA is selected only when the extension is empty, hence the search that
        // tolerates a missing column. With extension "A" the column is absent and the flag is
        // false; with none, the subquery gives 1 if the code is also on file with extension '',
        // and null otherwise.
        const plat::Field* gemella = q.findField(QStringLiteral("GEMELLAVUOTA"));
        copiaDecodificato(TRigaDataset{q}, articolo, gemella && !gemella->isNull());
        q.close();
        return true;
    } catch (const std::exception& e) {
        // The member is closed directly because q belongs to the try block. An error during the
        // copy can leave the article partly filled, so its fields count only when the result is
        // true.
        queryDecodifica_.close();
        messaggio = QStringLiteral("Errore interno nella decodifica dell'articolo\n\n") + QString::fromStdString(e.what());
        return false;
    }
}

// Decodes all the components of one bill with a single query, into a map keyed by component code
// and extension. The caller must pass '0' as the extension of an article that has none: the bill's
// null extensions are turned into '0' before the comparison, so an empty string would not match
// them. A component without an article in ANAMAG gets no entry, and that is not a failure.
bool DecodificaComponentiDistinta(TDataModuleLert& dm, plat::Statement& st, const QString& codice,
                                  const QString& estensione, TArticoliDecodificati& articoli)
{
    articoli.Articoli.clear();
    try {
        plat::Database& db = dm.Contesto()->IBDatabase1;
        if (st.database() != &db) st.setDatabase(&db);
        st.setTransaction(&db.readTransaction());
        // The component's extension as its row carries it (a missing one and
        // exactly "0" taken as none), then its article matched as the
        // decoding matches that extension: none only an article without one.
        const QString componenti =
            QStringLiteral("SELECT D.CODICECOMPONENTE COMPONENTE, IIF(D.ESTENSIONECODICECOMP IS NULL OR "
                           "(D.ESTENSIONECODICECOMP = '0' AND CHAR_LENGTH(D.ESTENSIONECODICECOMP) = 1), '', "
                           "D.ESTENSIONECODICECOMP) ESTCOMPONENTE FROM DISTINT D WHERE D.CODICEARTICOLO = :CODICE AND "
                           "COALESCE(D.ESTENSIONECODICE, '0') = :ESTENSIONE AND D.CODICECOMPONENTE IS NOT NULL");
        // NULLIF and IS NOT DISTINCT FROM work together: a component row with extension '0'
        // becomes '' in K, then NULL in the join, and so meets the article whose extension is
        // NULL; a plain equals sign would lose it. A row with extension 'A' passes through
        // unchanged. The length test beside '0' is needed because the server ignores trailing
        // blanks when comparing, so '0' followed by a space would otherwise be taken as none too.
        ImpostaIstruzione(
            st,
            QStringLiteral("SELECT K.COMPONENTE, K.ESTCOMPONENTE, ") + QLatin1String(kColonneArticolo) +
                QLatin1String(kColonneCollegato) + QStringLiteral(", IIF(A.ESTENSIONE IS NULL, ") +
                QLatin1String(kGemellaVuota) + QStringLiteral(", NULL) GEMELLAVUOTA, B.QUANTITAPRESENTE FROM (") +
                componenti +
                QStringLiteral(") K JOIN ANAMAG A ON A.CODICE = K.COMPONENTE AND A.ESTENSIONE IS NOT DISTINCT FROM "
                               "NULLIF(K.ESTCOMPONENTE, '') ") +
                QLatin1String(kGiacenza),
            {{QStringLiteral("CODICE"), codice},
             {QStringLiteral("ESTENSIONE"), estensione},
             {QStringLiteral("MAG"), quantita::Codice(dm.ModuloMagazzino->MagazzinoCorrente)},
             {QStringLiteral("APE"), quantita::Codice(dm.ModuloMagazzino->IDAperturaCorrente)}});
        // Created after the statement has received its text and kept for the whole loop, so that
        // each column is looked up once and not once per row.
        const TRigaIstruzione riga{st, {}};
        for (st.execQuery(); !st.eof(); st.next()) {
            // The key uses the component's normalised extension: rows of the bill holding NULL and
            // '0' for the same code both give (code, "") and share one entry.
            auto chiave = std::make_pair(testoRiga(riga, "COMPONENTE"), testoRiga(riga, "ESTCOMPONENTE"));
            // The first row of an article, as the decoding takes it.
            if (articoli.Articoli.contains(chiave)) continue;
            TArticolo a;
            a.Codice = chiave.first;
            a.Estensione = chiave.second;
            // Here GEMELLAVUOTA is always among the columns, and the query makes it null for
            // articles that have an extension, so a null test is enough.
            copiaDecodificato(riga, a, !riga("GEMELLAVUOTA").isNull());
            articoli.Articoli.insert(std::move(chiave), std::move(a));
        }
        st.close();
        return true;
    } catch (const std::exception&) {
        // The rows decode their articles one by one, with the decoding's
        // own message.
        st.close();
        // Rows read before the error are dropped as well; a half-filled map would make components
        // not yet read look like components without an article.
        articoli.Articoli.clear();
        return false;
    }
}

// Finds the article by Codice2 and returns its code and extension. Stock, notes, link and second
// unit are not copied, and CollegatoLetto is not set, so code that needs them must go through
// DecodificaArticolo.
bool TDataModuleLert::DecodificaArticoloCod2(TArticolo& articolo, QString& messaggio)
{
    messaggio.clear();
    articolo.Codice.clear();
    articolo.Estensione.clear();
    // The first block is spared because it holds Codice2, the key of the search below; clearing it
    // would look for an empty code.
    azzeraUscite(articolo, false);
    try {
        plat::Query& q = QueryDecodifica();
        // FIRST 1 keeps a single row when several articles carry the same second code.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 ") + QLatin1String(kColonneArticolo) +
                              QStringLiteral(" FROM ANAMAG A WHERE A.CODICE2 = :CODICE2"),
                          {{QStringLiteral("CODICE2"), articolo.Codice2}});
        q.open();
        if (q.eof()) {
            q.close();
            if (controlloTesto(*this)) messaggio = QStringLiteral("Articolo inesistente");
            return false;
        }
        // Tested before anything is copied, so a blocked article leaves code and extension empty.
        // This message does not depend on ControlloTestoDoc1, unlike the one for a missing
        // article.
        if (testo(q, "STATUS") == QLatin1String("1")) {
            q.close();
            messaggio = QStringLiteral("Articolo bloccato");
            return false;
        }
        articolo.Codice = testo(q, "CODICE");
        articolo.Estensione = testo(q, "ESTENSIONE");
        copiaComuni(TRigaDataset{q}, articolo);
        q.close();
        return true;
    } catch (const std::exception& e) {
        queryDecodifica_.close();
        messaggio = QStringLiteral("Errore interno nella decodifica dell'articolo\n\n") + QString::fromStdString(e.what());
        return false;
    }
}

// Decodes the article and writes its description, unit, price, VAT code and amount into the
// current row, leaving the row in edit mode for the caller to post. tipoDoc chooses the prices:
// "F" takes the purchase price, any other value the sale price with its discounts.
bool TDataModuleLert::AgganciaArticolo(const QString& codice, const QString& estensione, const QString& tipoDoc,
                                       const QString& cliente, const QString& data, bool carico, plat::Dataset& righe,
                                       plat::DBEdit* editBloccoRiga, const QString& codIva, const QString& agente)
{
    // An empty code or a locked row is not an error: the answer is true and the row is left
    // untouched.
    if (codice.isEmpty() || (editBloccoRiga && editBloccoRiga->readOnlySetting())) return true;
    TArticolo a;
    a.Codice = codice;
    a.Estensione = estensione;
    QString messaggio;
    if (!DecodificaArticolo(a, messaggio)) {
        // With the check on missing articles turned off, the code the user typed stays in the row;
        // only a failure with a message clears it.
        if (messaggio.isEmpty()) return false;
        suonoErrore();
        avviso(messaggio);
        // The fields can be changed only in edit mode. Code and extension are emptied together, so
        // that the row does not keep half a key.
        if (!righe.isEditing()) righe.edit();
        righe.fieldByName(QStringLiteral("CODICEARTICOLO")).clear();
        righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).clear();
        return false;
    }
    const bool fornitore = tipoDoc == QLatin1String("F");
    // PrezzoArticolo must run before the row is written, since the price, discounts and commission
    // below are read from the article afterwards. It receives the quantity the row holds at this
    // point, before Qta1Auto acts, and the row's own agent, with the document's agent as a
    // substitute when that is empty.
    if (!fornitore) {
        const QString agenteRiga = righe.fieldByName(QStringLiteral("AGENTE")).asString();
        ModuloMagazzino->PrezzoArticolo(cliente, data, righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).asString(),
                                        agenteRiga.isEmpty() ? agente : agenteRiga, a);
    }
    if (!righe.isEditing()) righe.edit();
    righe.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(a.Descrizione1);
    righe.fieldByName(QStringLiteral("UDM")).setValue(a.Udm);
    // The setting replaces whatever quantity the row had with 1.
    if (ValoreTabX(QStringLiteral("Qta1Auto"), false) == QLatin1String("1"))
        righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
    // On a supplier document the price is already net, so the three discount fields of the row are
    // not written.
    if (fornitore) {
        righe.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(a.PrezzoAcquistoNetto);
    } else {
        righe.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(a.PrezzoVendita);
        righe.fieldByName(QStringLiteral("SCONTO")).setValue(a.Sconto1);
        righe.fieldByName(QStringLiteral("SCONTO2")).setValue(a.Sconto2);
        righe.fieldByName(QStringLiteral("SCONTO3")).setValue(a.Sconto3);
    }
    // A VAT code passed by the caller wins over the article's: with "10" passed and 22 on the
    // article, the row gets 10.
    if (!codIva.isEmpty()) righe.fieldByName(QStringLiteral("CODIVA")).setAsString(codIva);
    else righe.fieldByName(QStringLiteral("CODIVA")).setValue(a.CodIva);
    if (tipoDoc == QLatin1String("C")) {
        // A commission of 0.01 or less counts as none and leaves the row's percentage as it was; 5
        // would be written.
        if (a.Provvigione > 0.01) righe.fieldByName(QStringLiteral("PERCPROVVIGIONE")).setValue(a.Provvigione);
        plat::Field& ag = righe.fieldByName(QStringLiteral("AGENTE"));
        // The document's agent fills in only an empty one, and only on datasets whose "tag"
        // property is 1, so an agent chosen on the row is kept.
        if (ag.asString().isEmpty() && righe.isEditing() && righe.property("tag").toInt() == 1) ag.setValue(agente);
    }
    // Comes last because quantity, price and discounts must already be in the row when its amount
    // is worked out.
    CalcolaImportoRiga(carico, righe);
    return true;
}

// Inserts one article, with its ID taken from the generator. With conferma false the insert stays
// pending in IBTransaction1, and the caller must commit it; this lets a long run be confirmed as a
// whole.
bool TDataModuleLert::CodificaInAnaMAg(const QString& codice, const QString& codice2, const QString& codice3,
                                       const QString& estensione, const QString& descrizione1,
                                       const QString& classificazione1, const QString& classificazione2,
                                       const QString& classificazione3, const QString& classificazione4,
                                       const QString& classificazione5, const QString& /*origine*/, bool conferma)
{
    TTabXForm* ctx = Contesto();
    const QString sql = QStringLiteral(
        "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE2, CODICE3, DESCRIZIONE1, CLASSIFICAZIONE1, "
        "CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, DATACREAZIONE, DATAULTIMAMODIFICA) "
        "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :CODICE, :ESTENSIONE, :CODICE2, :CODICE3, :DESCRIZIONE1, :C1, :C2, :C3, :C4, "
        ":C5, :OGGI, :OGGI)");
    // Declared outside the try block so that the error handler can save the values together with
    // the statement.
    ParametriSql par;
    try {
        par = {{QStringLiteral("CODICE"), testoONull(codice)},
               {QStringLiteral("ESTENSIONE"), testoONull(estensione)},
               {QStringLiteral("CODICE2"), testoONull(codice2)},
               {QStringLiteral("CODICE3"), testoONull(codice3)},
               {QStringLiteral("DESCRIZIONE1"), testoONull(descrizione1)},
               {QStringLiteral("C1"), testoONull(classificazione1)},
               {QStringLiteral("C2"), testoONull(classificazione2)},
               {QStringLiteral("C3"), testoONull(classificazione3)},
               {QStringLiteral("C4"), testoONull(classificazione4)},
               {QStringLiteral("C5"), testoONull(classificazione5)},
               {QStringLiteral("OGGI"), QDate::currentDate()}};
        ctx->IBTransaction1.startIfNeeded();
        // Runs of thousands of articles call this once each: kept prepared.
        plat::Statement& st = IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, ctx->IBTransaction1, sql);
        // The prepared statement is reused from one article to the next, so the previous article's
        // values are removed before the new ones are set.
        st.clearParams();
        st.setParams(par);
        st.execute();
        st.close();
        // The commit is inside the try block, so its failure is also rolled back, saved and
        // reported. The retaining form keeps the transaction open for the next article.
        if (conferma) ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // The start of the transaction may be what failed, hence the test. The rollback undoes
        // everything still uncommitted in IBTransaction1, including articles inserted earlier with
        // conferma false, so a caller running a batch must not go on as if those were still there.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        SalvaErroreSql(sql, par);
        avviso(QStringLiteral("Errore nella codifica dell'articolo nell'anagrafica di magazzino\n\n") +
               QString::fromStdString(e.what()));
        return false;
    }
}

// ---------------------------------------------------------------- dispatchers

namespace {
// One text serves all the dispatchers below, whichever decoder was asked for.
void nonTrovata()
{
    avviso(QStringLiteral("Attenzione: personalizzazione DecodificaCodiceArticolo non trovata"));
}
} // namespace

// As in the other text dispatchers, the result starts as the code itself: without the Kelv model
// the caller gets the code back unchanged, after a warning, and has no return value to tell it so.
void TDataModuleLert::DecodificaCodiceArticolo(const QString& codice, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaCodiceArticoloKELV(codice, risultato);
    else nonTrovata();
}

void TDataModuleLert::DecodificaCodiceArticolo2(const QString& codice, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaCodiceArticolo2KELV(codice, risultato);
    else nonTrovata();
}

void TDataModuleLert::DecodificaDescrizione(const QString& codice, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaDescrizioneKELV(codice, risultato);
    else nonTrovata();
}

void TDataModuleLert::DecodificaClassificazione1(const QString& codice, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaClassificazione1KELV(codice, risultato);
    else nonTrovata();
}

// The second argument is not passed on: the decoder works from the code alone.
void TDataModuleLert::DecodificaClassificazione2(const QString& codice, const QString&, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaClassificazione2KELV(codice, risultato);
    else nonTrovata();
}

// The second classification goes to the decoder, so the caller must have obtained it first.
void TDataModuleLert::DecodificaClassificazione3(const QString& codice, const QString& classificazione2,
                                                 QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaClassificazione3KELV(codice, classificazione2, risultato);
    else nonTrovata();
}

// Needs both earlier results, which fixes the order for the caller: classification 2, then 3, then
// 4.
void TDataModuleLert::DecodificaClassificazione4(const QString& codice, const QString& classificazione3,
                                                 const QString& classificazione2, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaClassificazione4KELV(codice, classificazione3, classificazione2, risultato);
    else nonTrovata();
}

// Unlike classifications 3 and 4, this one does not depend on an earlier result; the second
// argument is ignored.
void TDataModuleLert::DecodificaClassificazione5(const QString& codice, const QString&, QString& risultato)
{
    risultato = codice;
    if (ModelloPers().Kelv()) DecodificaClassificazione5KELV(codice, risultato);
    else nonTrovata();
}

// Without the Kelv model the answer is false and the row, the last barcode and the two flags stay
// as the caller passed them. Otherwise the decoder receives them by reference and its result is
// returned as it is.
bool TDataModuleLert::BarcodeCodiceArtSeriale(const QString& barcode, const QString& tipoDoc, const QString& cliente,
                                              const QString& data, QString& ultimoBarcode, bool carico,
                                              plat::Dataset& righe, bool& inAggiunta, bool& rigaAggiunta,
                                              plat::DBEdit* editBloccoRiga)
{
    if (!ModelloPers().Kelv()) {
        nonTrovata();
        return false;
    }
    return BarcodeCodiceArtSerialeKELV(barcode, tipoDoc, cliente, data, ultimoBarcode, carico, righe, inAggiunta,
                                       rigaAggiunta, editBloccoRiga);
}

} // namespace warf
