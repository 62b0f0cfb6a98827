// Recognition of serial barcodes for the quick import of note rows, and the
// creation of the article a serial names when the register lacks it.
#include "documents/transport_notes/rows/RiconosciBarcodeDDT.h"

#include <QDate>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Positions 1-based, both ends included; what lies beyond the text is empty.
QString pos(const QString& testo, int da, int a) { return testo.mid(da - 1, a - da + 1); }

// The numbering is that of pos, so {5, 8} covers four characters; 0 lies outside it and can
// therefore mark an absent level.
struct Segmento {
    int da = 0, a = 0;   // 0: the mode has no such segment
};

// Where each classification level stands in the barcode, by mode.
const Segmento kSegmenti[6][4] = {
    {{1, 2}, {3, 4}, {5, 8}, {9, 12}},
    {{1, 3}, {4, 5}, {6, 8}, {9, 9}},
    {{1, 2}, {3, 4}, {5, 8}, {9, 12}},
    {{1, 2}, {3, 4}, {5, 7}, {8, 12}},
    {{1, 2}, {3, 4}, {5, 9}, {10, 16}},
    {{1, 2}, {3, 4}, {}, {}},
};

QString virgolettato(const QString& barcode) { return QLatin1Char('"') + barcode + QLatin1Char('"'); }

// Only the exact text "1" switches a setting on; an empty value or any other text counts as off.
bool attivo(TTabXForm* ctx, const QString& nome)
{
    return ctx->ValoreTabX(nome, false) == QLatin1String("1");
}

QString testo(plat::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asString(); }

} // namespace

// The statements of one recognition object, prepared on first use and kept
// for every barcode of the import.
struct TDDT_RiconosciBarcode::Istruzioni {
    // All the statements share the context's database and main transaction, so the insert stands
    // or falls with the caller's work. No SQL is set here: an empty sql() is how the other methods
    // tell that a statement still has to be written and prepared.
    explicit Istruzioni(TTabXForm* ctx)
        : conta(&ctx->IBDatabase1, &ctx->IBTransaction1), inserisci(&ctx->IBDatabase1, &ctx->IBTransaction1),
          codice2(&ctx->IBDatabase1, &ctx->IBTransaction1)
    {
        // The array starts out with null pointers, and DecodificaClassificazione dereferences its
        // element without a check.
        for (auto& q : classif) {
            q = std::make_unique<plat::Query>();
            q->setDatabase(&ctx->IBDatabase1);
            q->setTransaction(&ctx->IBTransaction1);
        }
    }
    // One query per level, at index livello - 1, because the level is part of the table name and a
    // table name cannot be a bound parameter.
    std::unique_ptr<plat::Query> classif[4];
    plat::Query conta, inserisci, codice2;
};

TDDT_RiconosciBarcode::TDDT_RiconosciBarcode(TDataModuleLert& modulo) : modulo_(modulo)
{
    const int modo = modulo.ModuloMagazzino->ValoreStdCompSeriali();
    // A setting outside 0 to 5 falls back to Standard; inside the range the number is the enum
    // value itself, so 5 gives Standard6.
    ModoComposizione = modo >= 0 && modo <= 5 ? TModoComposizioneSeriali(modo) : TModoComposizioneSeriali::Standard;
    TTabXForm* ctx = modulo.Contesto();
    CollegaClass1 = attivo(ctx, QStringLiteral("CollegaClass1"));
    CollegaClass2 = attivo(ctx, QStringLiteral("CollegaClass2"));
    CollegaClass3 = attivo(ctx, QStringLiteral("CollegaClass3"));
}

// Defaulted here and not in the header because the unique_ptr needs the complete Istruzioni to
// delete it.
TDDT_RiconosciBarcode::~TDDT_RiconosciBarcode() = default;

// Example: in Standard2, level 3 stands at {6, 8}, so "ABC12DEF9" gives "DEF". A barcode that ends
// inside the segment gives the part that is there, "DE" for "ABC12DE".
QString TDDT_RiconosciBarcode::TestoClassificazione(TModoComposizioneSeriali modo, int livello, const QString& barcode)
{
    const int m = int(modo);
    // The method is public and static, so both table indexes are checked here before they are
    // used.
    if (m < 0 || m > 5 || livello < 1 || livello > 4) return {};
    const Segmento& s = kSegmenti[m][livello - 1];
    if (s.da == 0) return {};
    return pos(barcode, s.da, s.a);
}

// Works on barcode_, which RiconosciBarcode sets, and not on an argument. A level without a match
// is no error here: the record comes back with CODICE 0 and the caller decides.
TDDT_ClassifRecord TDDT_RiconosciBarcode::DecodificaClassificazione(int livello, int codiceGenitore)
{
    TDDT_ClassifRecord r;
    const QString ricerca = TestoClassificazione(ModoComposizione, livello, barcode_);
    // Levels 3 and 4 of Standard6 end here, before a statement is created or a transaction
    // started.
    if (ricerca.isEmpty()) return r;
    TTabXForm* ctx = modulo_.Contesto();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(ctx);
    // Switch n links level n + 1 to its parent at level n; level 1 has no parent, so
    // codiceGenitore is ignored there.
    const bool legato = (livello == 2 && CollegaClass1) || (livello == 3 && CollegaClass2) ||
                        (livello == 4 && CollegaClass3);
    plat::Query& q = *istruzioni_->classif[livello - 1];
    // The text is fixed at the level's first look-up, with the mode's column and the link clause
    // in it. ModoComposizione and the CollegaClass switches must therefore keep their values from
    // then on, or the bound parameters no longer fit the prepared statement.
    if (q.sql().isEmpty()) {
        // Table and column from the level and mode only; the values are bound.
        QString sql = QStringLiteral("SELECT FIRST 1 CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2 FROM CLASSIFICAZIONE%1 "
                                     "WHERE %2 = :RICERCA")
                          .arg(livello)
                          .arg(ModoComposizione == TModoComposizioneSeriali::Standard2 ? QStringLiteral("DESCRIZIONE1")
                                                                                       : QStringLiteral("DESCRIZIONE"));
        // A NULL or blank link counts as '0': spaces trim to '', NULLIF makes that NULL and
        // COALESCE turns it into '0'. Such a row matches a parent CODICE of 0. The comparison is
        // between texts, hence the number bound as a string.
        if (legato)
            sql += QStringLiteral(" AND COALESCE(NULLIF(TRIM(CODICECOLLEGAMENTO), ''), '0') = :CODICECOLLEGAMENTO");
        // With several rows of the same text, the lowest CODICE wins; without the order FIRST 1
        // could pick a different one each time.
        sql += QStringLiteral(" ORDER BY CODICE");
        q.setSql(sql);
        q.prepare();
    }
    ctx->IBTransaction1.startIfNeeded();
    q.setParam(QStringLiteral("RICERCA"), ricerca);
    if (legato) q.setParam(QStringLiteral("CODICECOLLEGAMENTO"), QString::number(codiceGenitore));
    try {
        q.open();
        if (!q.eof()) {
            r.CODICE = q.fieldByName(QStringLiteral("CODICE")).asInteger();
            r.DESCRIZIONE = testo(q, "DESCRIZIONE");
            r.DESCRIZIONE1 = testo(q, "DESCRIZIONE1");
            r.DESCRIZIONE2 = testo(q, "DESCRIZIONE2");
        }
        q.close();
    } catch (...) {
        // The statement is kept for the next barcode, so its cursor is closed before the error
        // goes on.
        q.close();
        throw;
    }
    return r;
}

void TDDT_RiconosciBarcode::RiconosciBarcode(const QString& barcode)
{
    // Must come before the switch below, since the look-ups read barcode_.
    barcode_ = barcode;
    // Results of the previous barcode are wiped first, so after an exception the public fields are
    // empty and do not name the wrong article.
    for (auto& c : classif_) c = TDDT_ClassifRecord();
    CodiceRiconosciuto.clear();
    EstensioneRiconosciuta.clear();
    const QString b = barcode;
    const qsizetype l = b.size();
    const QString q = virgolettato(b);

    // Code and extension by the composition mode.
    QString codice, estensione;
    switch (ModoComposizione) {
    case TModoComposizioneSeriali::Standard:
        // Standard takes the head of the code from the register, not from the barcode. With
        // DESCRIZIONE1 "ABCDE" and "2024X", barcode "0102123456789042" gives code "ABC" + "2024" +
        // "1234" + "5678" and extension "042"; character 13 goes into neither.
        classif_[0] = DecodificaClassificazione(1, 0);
        classif_[1] = DecodificaClassificazione(2, classif_[0].CODICE);
        codice = classif_[0].DESCRIZIONE1.left(3) + classif_[1].DESCRIZIONE1.left(4) + pos(b, 5, 8) + pos(b, 9, 12);
        if (l > 15) estensione = pos(b, 14, 16);
        break;
    case TModoComposizioneSeriali::Standard2:
        // Code and extension are adjacent here, so 12 characters are enough: "ABC12DEF9042" splits
        // into "ABC12DEF9" and "042".
        if (l > 8) codice = pos(b, 1, 9);
        if (l > 11) estensione = pos(b, 10, 12);
        break;
    case TModoComposizioneSeriali::Standard3:
    case TModoComposizioneSeriali::Standard4:
        if (l > 11) codice = pos(b, 1, 12);
        if (l > 15) estensione = pos(b, 14, 16);
        break;
    case TModoComposizioneSeriali::Standard5:
        // The longest layout: the extension needs at least 19 characters.
        if (l > 15) codice = pos(b, 1, 16);
        if (l > 18) estensione = pos(b, 17, 19);
        break;
    case TModoComposizioneSeriali::Standard6: break;
    }
    // Both parts are required. A Standard2 barcode of 10 characters has a code but no extension
    // and is refused, and Standard6 fills neither, so it refuses every barcode.
    if (codice.isEmpty() || estensione.isEmpty())
        throw EDDT_Avviso(QStringLiteral("Barcode ") + q + QStringLiteral(" non riconosciuto"));

    TTabXForm* ctx = modulo_.Contesto();
    // Modes other than Standard have made no look-up yet, so the statements may not exist at this
    // point.
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(ctx);
    Istruzioni& ist = *istruzioni_;
    ctx->IBTransaction1.startIfNeeded();

    // An article already in the register is done.
    if (ist.conta.sql().isEmpty()) {
        // The extension is not empty here, so an article stored with a NULL extension, read as '',
        // does not count as present.
        ist.conta.setSql(QStringLiteral(
            "SELECT COUNT(*) FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"));
        ist.conta.prepare();
    }
    ist.conta.setParam(QStringLiteral("CODICE"), codice);
    ist.conta.setParam(QStringLiteral("ESTENSIONE"), estensione);
    ist.conta.open();
    const int presenti = ist.conta.eof() ? 0 : ist.conta.field(0)->asInteger();
    ist.conta.close();
    if (presenti > 0) {
        CodiceRiconosciuto = codice;
        EstensioneRiconosciuta = estensione;
        return;
    }

    // A new article from the barcode's classifications.
    auto richiesta = [&](int livello, int genitore) {
        // The record is stored before the check because the next level takes its parent CODICE
        // from classif_; the levels must be asked in ascending order.
        classif_[livello - 1] = DecodificaClassificazione(livello, genitore);
        if (classif_[livello - 1].CODICE == 0)
            throw EDDT_Errore(QStringLiteral("Non riconosciuta CLASSIFICAZIONE%1 per il seriale ").arg(livello) + q);
    };
    // Standard has already looked up levels 1 and 2 to compose the code.
    if (ModoComposizione != TModoComposizioneSeriali::Standard) {
        richiesta(1, 0);
        richiesta(2, classif_[0].CODICE);
    }
    richiesta(3, classif_[1].CODICE);
    richiesta(4, classif_[2].CODICE);

    // Second code: the season's long text followed by model and variant.
    if (ist.codice2.sql().isEmpty()) {
        ist.codice2.setSql(QStringLiteral(
            "SELECT FIRST 1 DESCRIZIONE1 FROM CLASSIFICAZIONE2 WHERE DESCRIZIONE = :DESCRIZIONE ORDER BY CODICE"));
        ist.codice2.prepare();
    }
    ist.codice2.setParam(QStringLiteral("DESCRIZIONE"), pos(b, 3, 4));
    ist.codice2.open();
    const QString stagione = ist.codice2.eof() ? QString() : ist.codice2.field(0)->asString();
    ist.codice2.close();
    if (stagione.isEmpty())
        throw EDDT_Errore(QStringLiteral("Impossibile auto-comporre il CODICE2 dal seriale ") + q);
    // Example: season text "2024 ESTATE" and barcode "0102123456789042" give "202412345678".
    const QString codice2 = stagione.left(4) + pos(b, 5, 12);

    QString codice3;
    modulo_.DecodificaCodiceArticolo3KELV(b, codice3);
    if (codice3.isEmpty()) throw EDDT_Errore(QStringLiteral("Impossibile auto-comporre il CODICE3 dal seriale ") + q);

    QString descrizione;
    // Standard2 describes the article with the DESCRIZIONE2 of the four levels; empty ones are
    // skipped so that no double spaces appear.
    if (ModoComposizione == TModoComposizioneSeriali::Standard2) {
        QStringList parti;
        for (const auto& c : classif_)
            if (!c.DESCRIZIONE2.isEmpty()) parti << c.DESCRIZIONE2;
        descrizione = parti.join(QLatin1Char(' ')).trimmed();
    } else {
        // The other modes use the DESCRIZIONE1 of levels 3 and 4. Trimming removes the joining
        // space when one is empty, and leaves nothing when both are, which the check below
        // refuses.
        descrizione = (classif_[2].DESCRIZIONE1 + QLatin1Char(' ') + classif_[3].DESCRIZIONE1).trimmed();
    }
    if (descrizione.isEmpty())
        throw EDDT_Errore(QStringLiteral("Impossibile auto-comporre la DESCRIZIONE dal seriale ") + q);

    const QString sql = QStringLiteral(
        "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE2, CODICE3, DESCRIZIONE1, CLASSIFICAZIONE1, "
        "CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4, DATACREAZIONE, DATAULTIMAMODIFICA) VALUES "
        "(GEN_ID(IDANAMAGCOUNTER, 1), :CODICE, :ESTENSIONE, :CODICE2, :CODICE3, :DESCRIZIONE1, :CLASSIFICAZIONE1, "
        ":CLASSIFICAZIONE2, :CLASSIFICAZIONE3, :CLASSIFICAZIONE4, :DATACREAZIONE, :DATAULTIMAMODIFICA)");
    const QDate oggi = QDate::currentDate();
    // One list serves both the binding and the error record, so what is saved is what was sent.
    const ParametriSql par = {
        {QStringLiteral("CODICE"), codice},
        {QStringLiteral("ESTENSIONE"), estensione},
        {QStringLiteral("CODICE2"), codice2},
        {QStringLiteral("CODICE3"), codice3},
        {QStringLiteral("DESCRIZIONE1"), descrizione},
        {QStringLiteral("CLASSIFICAZIONE1"), classif_[0].DESCRIZIONE},
        {QStringLiteral("CLASSIFICAZIONE2"), classif_[1].DESCRIZIONE},
        {QStringLiteral("CLASSIFICAZIONE3"), classif_[2].DESCRIZIONE},
        {QStringLiteral("CLASSIFICAZIONE4"), classif_[3].DESCRIZIONE},
        {QStringLiteral("DATACREAZIONE"), oggi},
        {QStringLiteral("DATAULTIMAMODIFICA"), oggi},
    };
    try {
        ctx->IBTransaction1.startIfNeeded();
        if (ist.inserisci.sql().isEmpty()) {
            ist.inserisci.setSql(sql);
            ist.inserisci.prepare();
        }
        for (const auto& [nome, valore] : par) ist.inserisci.setParam(nome, valore);
        ist.inserisci.execSQL();
    } catch (const std::exception& e) {
        // A failed statement leaves the caller's transaction as it was.
        SalvaErroreSql(sql, par);
        throw EDDT_Errore(QStringLiteral("Impossibile creare il nuovo articolo dal seriale ") + q +
                          QStringLiteral(":\r") + QString::fromUtf8(e.what()));
    }
    // Set only once the insert has succeeded; until here the fields stay empty.
    CodiceRiconosciuto = codice;
    EstensioneRiconosciuta = estensione;
}

} // namespace warf
