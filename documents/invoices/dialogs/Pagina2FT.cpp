/*
 * Page two of an invoice, sale or purchase: withholding, ENASARCO, currency, notes and, for a
 * sale, a read-only electronic invoice panel. The constructor builds and wires the widgets and
 * ends in leggi(), which fills them from the header row and keeps the loaded values that OK later
 * compares with. The exit handlers work on the boxes alone, each amount being set before the total
 * to pay is derived from it. Conferma() checks the boxes, decides whether a currency conversion is
 * due and hands the column list to SalvaPagina2Fattura. That function works in the context's
 * shared transaction: a plain header update, or rows and charges converted and the header written
 * by the totals' update, with a rollback on failure.
 */
#include "documents/invoices/dialogs/Pagina2FT.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/core/rows/ConversioneRighe.h"
#include "documents/core/rows/RigheContateArchivio.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/tags/DescrittoriTag.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Returns false in every case, so a check can warn and fail in a single return. `campo` may be
// null when no one box is to blame.
bool avviso(const QString& testo, QWidget* campo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    if (campo) campo->setFocus();
    return false;
}

// The number a box shows; 0 when it shows none.
double numero(const QLineEdit* e)
{
    // The parsed value counts only when the parse succeeds, so a half-typed box computes as zero
    // in the exit handlers; Conferma refuses such text in the percentage and amount boxes through
    // numeroValido.
    double v = 0;
    return plat::strToFloat(e->text(), v) ? v : 0;
}

// A blank box passes, because numeroONull stores it as a null; only text that is present and does
// not parse is refused.
bool numeroValido(const QLineEdit* e)
{
    double v = 0;
    return e->text().trimmed().isEmpty() || plat::strToFloat(e->text(), v);
}

// Blank gives a null rather than zero, so the column can tell "not given" from 0. A Decimal is
// preferred because it carries the typed digits exactly; the double is the fallback for text that
// Decimal does not take. comeLoTiene handles both kinds.
QVariant numeroONull(const QLineEdit* e)
{
    if (e->text().trimmed().isEmpty()) return QVariant();
    auto d = plat::Decimal::fromText(e->text());
    if (d) return d->toVariant();
    double v = 0;
    plat::strToFloat(e->text(), v);
    return v;
}

QVariant testoONull(const QString& t) { return TestoONull(SostituisciApici(t, QString::fromUtf8("´"))); }

// A value bound to a column of kind `d` as the column keeps it, when that
// is certain without the engine: a null; a Decimal of no more decimals
// than a NUMERIC keeps; a double whose value scaled to a NUMERIC's
// decimals lies farther than a millionth from a half (so that any rounding
// of the engine's gives it half away from zero). Otherwise none.
std::optional<QVariant> comeLoTiene(const plat::FieldDef& d, const QVariant& v)
{
    if (v.isNull()) return QVariant();
    // The upper limit of 15 also keeps d.scale inside the 16 entries of `potenze` below. A column
    // that is not NUMERIC is left to the engine's cast.
    if (d.type != plat::FieldType::Numeric || d.scale < 0 || d.scale > 15) return std::nullopt;
    if (plat::isDecimal(v)) {
        const plat::Decimal x = v.value<plat::Decimal>();
        // More decimals than the column has would need a rounding, which is the engine's to do.
        if (x.scale > d.scale) return std::nullopt;
        qint64 unita = x.units;
        // Pads the units with zeros up to the column's scale: 125 units at scale 1 (12.5) become
        // 1250 at scale 2. The limit is tested before the multiplication, since a signed overflow
        // could not be detected afterwards.
        for (int k = x.scale; k < d.scale; ++k) {
            if (qAbs(unita) > std::numeric_limits<qint64>::max() / 10) return std::nullopt;
            unita *= 10;
        }
        return plat::numericVariant(unita, d.scale);
    }
    if (v.typeId() != QMetaType::Double) return std::nullopt;
    // The powers of ten a NUMERIC's decimals scale by, each exact.
    static constexpr double potenze[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // For a column of two decimals 12.346 becomes about 1234.6, clear of a half, and ends as 1235
    // units, that is 12.35. A value such as 2.675 lands at or next to 267.5 and is refused below,
    // because the product in binary does not tell on which side of the half it really lies.
    const double x = v.toDouble() * potenze[d.scale];
    // Near and above 1e15 a double has hardly any bits left for the fraction that the next test
    // looks at. Infinities and NaN are refused here too, before llround, whose result would be
    // unspecified for them.
    if (!std::isfinite(x) || std::fabs(x) > 1e15) return std::nullopt;
    const double a = std::fabs(x);
    if (std::fabs(a - std::floor(a) - 0.5) < 1e-6) return std::nullopt;
    // llround takes halves away from zero, but the test above has already turned away the values
    // close enough to a half for that to matter.
    return plat::numericVariant(std::llround(x), d.scale);
}

// The values bound to columns of `tabella` (plain names of the code's own)
// as those columns store them: the engine's own conversion, by a cast to
// each column's type, read in `tr`.
std::map<QString, QVariant> comeMemorizzati(plat::Database& db, plat::Transaction& tr, const QString& tabella,
                                            const ParametriSql& valori)
{
    std::map<QString, QVariant> esito;
    // Without values the SELECT below would have no columns and would not be valid SQL.
    if (valori.empty()) return esito;
    // Each value becomes one cast, such as CAST(:RITACC AS TYPE OF COLUMN FATTURE.RITACC). The
    // parameter carries the name of the column, so the same list serves for the text and for the
    // binding.
    QStringList cast;
    for (const auto& v : valori)
        cast << QStringLiteral("CAST(:") + v.first + QStringLiteral(" AS TYPE OF COLUMN ") + tabella + QLatin1Char('.') +
                    v.first + QLatin1Char(')');
    plat::Statement s(&db, &tr);
    // RDB$DATABASE is Firebird's system table of exactly one row, so the casts come back as a
    // single row without touching the invoice tables.
    ImpostaIstruzione(s, QStringLiteral("SELECT ") + cast.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"),
                      valori);
    s.execQuery();
    // The casts were listed in the order of `valori`, so the field's place is the value's place.
    // Keys are upper case because the caller looks them up that way.
    for (size_t i = 0; i < valori.size() && !s.eof(); ++i)
        esito[valori[i].first.toUpper()] = s.field(int(i)).isNull() ? QVariant() : s.field(int(i)).v;
    s.close();
    return esito;
}

QString formato(double v, const char* f) { return FormattaNumeroFormato(QString::fromLatin1(f), v); }

// The charges percentage of the tag as "0.00" with the decimal comma; a
// text that is not a number is written as typed.
QString percentualeOneri(const QString& testo)
{
    // A dot is taken as the decimal separator and turned into a comma before parsing: "2.5" is
    // read as "2,5" and comes out as "2,50".
    QString v = testo.trimmed();
    v.replace(QLatin1Char('.'), QLatin1Char(','));
    double percentuale = 0;
    return plat::strToFloat(v, percentuale) ? formato(percentuale, "0.00") : testo;
}

// The blank entry must stay first: Conferma stores a null for index 0, and leggi falls back to
// index 0 for a code it does not find. The text is what gets stored, not the index, so the other
// entries may change place; a code has to be listed here to be shown and stored again.
const char* const kCausaliRitenuta[] = {"",  "A", "B", "C", "D", "E", "G", "H", "I", "L",  "M",  "N",  "O",  "P",
                                        "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "L1", "M1", "O1", "V1"};

// A line of text asked of the user, titled and with its prompt.
class TChiediTesto : public plat::Dialog {
public:
    TChiediTesto(QWidget* padre, const QString& titolo, const QString& testo) : plat::Dialog(padre)
    {
        setObjectName(QStringLiteral("ChiediTesto"));
        setCaption(titolo);
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(QStringLiteral("Inserire un testo"), this));
        Edit = new QLineEdit(testo, this);
        l->addWidget(Edit);
        QPushButton *ok = nullptr, *annulla = nullptr;
        l->addLayout(plat::RigaConfermaAnnulla(this, ok, annulla));
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    }
    // Public because chiediTesto reads the text from it after the modal loop has ended, while the
    // dialog object still exists.
    QLineEdit* Edit;
};

} // namespace

// ---------------------------------------------------------------- rules

double ImportoDaPercentuale(double percentuale, double importo, double netto)
{
    // An amount already present wins over the percentage, and zero stands for "not given". With 20
    // % on a net of 1500 and no amount the result is 300.00; with an amount of 250 it stays 250,
    // whatever the percentage says.
    if (importo != 0) return importo;
    return Arrotonda(2, (long double)percentuale * netto / 100);
}

double PercentualeDaImporto(double percentuale, double importo, double netto, int decimali)
{
    // The mirror of ImportoDaPercentuale: a percentage already present is kept. The limit on the
    // net avoids dividing by zero and leaves out negative nets as well. 85 on a net of 1000 gives
    // 8.5. Since each rule keeps what is there, changing one box of a filled pair does not
    // recompute the other; it must be cleared first.
    if (percentuale != 0 || netto <= 0.001) return percentuale;
    return Arrotonda(decimali, (long double)importo * 100 / netto);
}

double TotaleDaPagare(double totaleDocumento, double enasarco, double ritenuta)
{
    // For example 1220.00 less 85.00 of ENASARCO and 200.00 of withholding leaves 935.00. The
    // subtraction is done in long double and rounded once, at the end.
    return Arrotonda(2, (long double)totaleDocumento - enasarco - ritenuta);
}

double PercentualeRitenutaEffettiva(double ritenuta, double imponibile)
{
    // Reduces the rate to the share of the net it applies to: 20 % on a 50 % base is an effective
    // 10 %, which can then be applied to the whole net.
    return Arrotonda(2, (long double)ritenuta * imponibile / 100);
}

QString TestoAiutoScontoMaggiorazione()
{
    // fromUtf8 is needed for the accented letters of the text; the \r are its line breaks.
    return QString::fromUtf8("Questa casella valorizza l'omonima casella sulla fattura elettronica.\r\rLe scadenze, al momento "
                             "devono essere corrette manualmente.\rAnche la registrazione contabile deve essere corretta "
                             "manualmente.\rQuando è valorizzato questo campo il controllo\rtotale scadenze=totale "
                             "documento\rsu genera ft elettronica e contabilizza\rdiventa\rtotale scadenze=totaledocumento+sconto "
                             "maggiorazione\r\rNota: lo sconto deve avere un segno -\rLa maggiorazione non deve avere segni "
                             "davanti all'importo.\r\rNessun importo varia automaticamente.");
}

// ---------------------------------------------------------------- store

bool SalvaPagina2Fattura(TDataModuleLert* modulo, const QString& id, bool acquisto, const ParametriSql& colonne,
                         const std::optional<TConversioneValuta>& conversione)
{
    // Preconditions of the store: `colonne` must not be empty, as the plain update builds its SET
    // list from it, and a conversion must carry a rate other than zero, as converting back divides
    // by it. Conferma guarantees both.
    TTabXForm* ctx = modulo->Contesto();
    const QString testata = acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    const QString righe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    const qint64 chiave = id.toLongLong();
    // True when going from the base currency to the foreign one, false when coming back.
    const bool valuta = conversione && conversione->VersoValuta;
    const long double cambio = conversione ? conversione->Cambio : 1;
    // With a rate of 1.1, 10.00 becomes 11.00 into the currency, and 11.00 goes back to 10.00. The
    // rows get the same rate and direction further down; the two must agree, or rows and charges
    // would end in different currencies.
    auto converti = [&](long double v) { return valuta ? v * cambio : v / cambio; };
    // The message for a failure at the current stage. A trailing \r doubles as a flag for the
    // handler below: it means that the exception's own text is to be appended.
    QString fase = QStringLiteral("Errore interno durante il salvataggio dei dati");
    try {
        ctx->IBTransaction1.startIfNeeded();
        ParametriSql valori;
        // Room for what is appended later: the ID for a plain update, or the five converted
        // charges.
        valori.reserve(colonne.size() + 5);
        valori.assign(colonne.begin(), colonne.end());
        if (!conversione) {
            QStringList set;
            // The SET list is built from `colonne` before the ID joins `valori`, so the key
            // appears in the WHERE clause and not among the assignments.
            for (const auto& [nome, valore] : colonne) set << nome + QStringLiteral(" = :") + nome;
            valori.push_back({QStringLiteral("ID"), chiave});
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(st, QStringLiteral("UPDATE ") + testata + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                                      QStringLiteral(" WHERE ID = :ID"),
                              valori);
            st.execQuery();
            st.close();
        } else {
            // The header's amounts its totals count and the charges it
            // converts, read in the same transaction; the header is written
            // once, by the totals' update with the page's columns and the
            // converted charges.
            // The columns read: those the totals count, first, then on a
            // purchase invoice the two charges its totals do not count;
            // the place of each charge among them.
            struct Lettura {
                // In the order of the SELECT, so that a column's place here is also its field
                // index in the fetched row.
                QStringList colonne;
                // Places below this count belong to the totals; from it onward are charges read
                // just to be converted.
                qsizetype contate;
                QString sql;
                // Places in `colonne` of the five charges, in the order of nomiSpese.
                int spese[5];
            };
            // The parameter hides the outer `acquisto` on purpose of use: the lambda serves both
            // kinds and its results are kept in statics, so it must not depend on the invoice of
            // the current call.
            static const auto lettura = [](bool acquisto) {
                Lettura l;
                // Relies on ColonneTestataTotali separating its names with a comma and one blank;
                // another separator would leave names that indexOf does not match.
                l.colonne = TDataModuleLert::ColonneTestataTotali(acquisto).split(QStringLiteral(", "));
                l.contate = l.colonne.size();
                if (acquisto) l.colonne << QStringLiteral("ARTICOLO15A") << QStringLiteral("ARTICOLO15B");
                l.sql = QStringLiteral("SELECT ") + l.colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                        (acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE")) + QStringLiteral(" WHERE ID = :ID");
                int k = 0;
                // The order must be that of nomiSpese, since both are walked with the same index.
                // Each name has to be present in `colonne`, because the place found is later used
                // as an index without a test. For a purchase the line above adds the last two; for
                // a sale all five must come from the totals' own list.
                for (const char* spesa : {"SPESEBANCARIE", "SPESETRASPORTO", "SPESEIMBALLO", "ARTICOLO15A", "ARTICOLO15B"})
                    l.spese[k++] = int(l.colonne.indexOf(QLatin1String(spesa)));
                return l;
            };
            // Built on the first conversion and reused by later ones, as the columns depend on the
            // kind of invoice and not on the document.
            static const Lettura letturaVendita = lettura(false), letturaAcquisto = lettura(true);
            static const QString nomiSpese[5] = {QStringLiteral("SPESEBANCARIE"), QStringLiteral("SPESETRASPORTO"),
                                                 QStringLiteral("SPESEIMBALLO"), QStringLiteral("ARTICOLO15A"),
                                                 QStringLiteral("ARTICOLO15B")};
            const Lettura& l = acquisto ? letturaAcquisto : letturaVendita;
            // The header's values as the totals count them, by the place of
            // each column among those read.
            std::vector<QVariant> testataScritta(size_t(l.colonne.size()));
            // The values this store binds that the totals count, as the
            // header will keep them: known here, else by the engine's cast.
            ParametriSql incerti;
            // Runs parallel to `incerti`: entry k is the place in testataScritta that the k-th
            // uncertain value must fill.
            std::vector<int> postiIncerti;
            {
                // Read straight from the fetched row, each value made once;
                // the statement released before the rows are read.
                plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
                // The column list is fixed for the kind of invoice, so the document's key is the
                // one parameter, set by position.
                q.setSql(l.sql);
                q.decodeRows = false;
                q.setParamAt(0, chiave);
                q.execQuery();
                // If the header is not found, the values stay null and the charges stay at zero.
                const bool letta = !q.eof();
                if (letta)
                    for (qsizetype i = 0; i < l.colonne.size(); ++i)
                        if (!q.isNullAt(int(i))) testataScritta[size_t(i)] = q.valueAt(int(i));
                // The charges as stored, before a value of the store's takes
                // their place.
                long double speseLette[5] = {};
                // Must run before `contato` is first called: that lambda overwrites entries of
                // testataScritta, and a charge has to be converted from its stored amount.
                for (int k = 0; k < 5; ++k) {
                    const size_t i = size_t(l.spese[k]);
                    if (letta && !testataScritta[i].isNull())
                        speseLette[k] = plat::Value{testataScritta[i], q.fieldDef(int(i)).type}.asFloat();
                }
                // Puts one value that is about to be written in the place of the one read, so that
                // the totals count the new header although it is not in the table yet. A value
                // whose stored form is certain goes in at once; the others are queued for a single
                // cast query.
                const auto contato = [&](int i, const QString& nome, const QVariant& valore) {
                    // -1 marks a column of the page that the header query did not read. Places
                    // from `contate` on are the purchase charges that the totals do not count;
                    // they are still written, through `valori`.
                    if (i < 0 || i >= l.contate) return;
                    const std::optional<QVariant> tenuto = comeLoTiene(q.fieldDef(i), valore);
                    if (tenuto) {
                        testataScritta[size_t(i)] = *tenuto;
                        return;
                    }
                    incerti.push_back({nome, valore});
                    postiIncerti.push_back(i);
                };
                for (const auto& [nome, valore] : colonne) {
                    // indexOf compares case-sensitively, and the names being searched are in upper
                    // case.
                    const QString maiuscolo = nome.toUpper();
                    contato(int(l.colonne.indexOf(maiuscolo)), maiuscolo, valore);
                }
                // Each charge goes two ways: into `valori`, to be written with the page's columns,
                // and through `contato`, to be counted. A transport charge of 12.00 at a rate of
                // 1.1 is bound as about 13.2, and what the column keeps of it is settled by
                // comeLoTiene or by the engine's cast.
                for (int k = 0; k < 5; ++k) {
                    const double v = double(converti(speseLette[k]));
                    valori.push_back({nomiSpese[k], v});
                    contato(l.spese[k], nomiSpese[k], v);
                }
                q.close();
            }
            // The extra round trip to the engine is made just when some value could not be settled
            // here.
            if (!incerti.empty()) {
                const std::map<QString, QVariant> tenuti =
                    comeMemorizzati(ctx->IBDatabase1, ctx->IBTransaction1, testata, incerti);
                for (size_t k = 0; k < incerti.size(); ++k) {
                    // Looked up with find rather than operator[], so a name without a result keeps
                    // the value read from the header instead of being turned into a null.
                    const auto t = tenuti.find(incerti[k].first.toUpper());
                    if (t != tenuti.end()) testataScritta[size_t(postiIncerti[k])] = t->second;
                }
            }
            // From here on the failure message includes the exception's text, thanks to the
            // trailing \r.
            fase = QStringLiteral("Errore interno durante la conversione della valuta\r");
            // Every row, as the totals count them; the priced ones converted.
            TConversioneRighe c;
            // Rows are tied to the header by CODICEFATTURA in both row tables, so only the table
            // name changes between sale and purchase.
            c.Tabella = righe;
            c.Legame = QStringLiteral("CODICEFATTURA");
            c.Quantita = QStringLiteral("QUANTITA");
            // The same rate and direction that `converti` applied to the charges.
            c.Cambio = cambio;
            c.Moltiplica = valuta;
            c.Decimali = modulo->ModuloMagazzino->Decimali;
            c.ValoriContati = true;
            TDataModuleLert::TDatiTotaliFattura dati;
            // The conversion of the rows also returns their sums, which go straight to the totals.
            // It must come before the totals' call, as these sums are the ones of the converted
            // rows.
            dati.Somme = std::move(ConvertiRigheDocumento(ctx->IBDatabase1, ctx->IBTransaction1, c, chiave).Somme);
            // The totals ask for the columns in the order they were read:
            // the one after the last asked is looked at first. (One
            // reference kept: the function holds it without an allocation.)
            struct {
                const Lettura& l;
                const std::vector<QVariant>& valori;
                qsizetype prossima;
            } letta{l, testataScritta, 0};
            // The lambda keeps a reference to `letta`, which in turn refers to the local values,
            // so `dati` must not be used beyond this block.
            dati.Testata = [&letta](const QString& c) {
                const QStringList& colonne = letta.l.colonne;
                const qsizetype p = letta.prossima;
                // When the columns are asked for in reading order the comparison at `prossima`
                // succeeds at once; any other order falls back to a search and goes on from there.
                // Asking for columns 0, 1, 2 costs three comparisons and no search.
                const qsizetype i = p < colonne.size() && colonne[p] == c ? p : colonne.indexOf(c);
                // A column that was not read is reported as a null, and the expected place does
                // not move.
                if (i < 0) return QVariant();
                letta.prossima = i + 1;
                return letta.valori[size_t(i)];
            };
            // Hands over the page's columns and the converted charges, for the header to be
            // written by the totals' update. `valori` is moved from and must not be used after
            // this.
            dati.Colonne = std::move(valori);
            const bool totali =
                acquisto ? modulo->CalcolaImportiTotaliFatturaCarInTransazione(id, false, &ctx->IBTransaction1, &dati)
                         : modulo->CalcolaImportiTotaliFatturaInTransazione(id, false, &ctx->IBTransaction1, &dati);
            // A refusal is turned into an exception so that it takes the same way out as a
            // database error: the rows converted a moment ago are rolled back with the rest, and
            // no half-converted invoice is left.
            if (!totali) throw std::runtime_error("totali non ricalcolati");
        }
        // The retaining form commits but keeps the transaction's context open, so other users of
        // this shared transaction can go on with it.
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // The rollback can fail too, for instance when the connection is lost. That second error
        // is swallowed so that the message on the first one still reaches the user.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        // The \r at the end of `fase` tells the two stages apart; without it the generic message
        // is shown alone.
        const bool dettaglio = fase.endsWith(QLatin1Char('\r'));
        plat::messageDlg(dettaglio ? fase + QString::fromUtf8(e.what()) : fase, plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// ---------------------------------------------------------------- withholding percentage dialog

TPercRitAccForm::TPercRitAccForm(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("PercRitAccForm"));
    setCaption(QStringLiteral("PercRitAccForm"));
    auto* l = new QVBoxLayout(this);
    EditPercentualeRitenuta = new QLineEdit(this);
    // Starts at the whole base, so a user who fills in just the rate gets that rate back
    // unchanged.
    EditPercentualeImponibile = new QLineEdit(QStringLiteral("100"), this);
    for (QLineEdit* e : {EditPercentualeRitenuta, EditPercentualeImponibile}) PuntoInVirgola(e);
    l->addWidget(EtichettaPulsante(QStringLiteral("Percentuale ritenuta"), EditPercentualeRitenuta, this));
    l->addWidget(EditPercentualeRitenuta);
    l->addWidget(EtichettaPulsante(QStringLiteral("Percentuale imponibile soggetto a ritenuta"), EditPercentualeImponibile, this));
    l->addWidget(EditPercentualeImponibile);
    // Creates the two buttons and sets the pointers passed to it, so the connection on ButtonOk
    // has to come after it.
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    // Closes with an OK result only when both boxes hold a number, so the caller can use Risultato
    // without checking again.
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] {
                if (Verifica()) accept();
            }, this));
}

bool TPercRitAccForm::Verifica()
{
    // Receives the parsed numbers, which are not used: the tests here are about presence and form,
    // each with its own message, and set no limits on the values.
    double v = 0;
    if (EditPercentualeRitenuta->text().trimmed().isEmpty())
        return avviso(QStringLiteral("Inserire una percentuale ritenuta"), EditPercentualeRitenuta);
    if (!plat::strToFloat(EditPercentualeRitenuta->text(), v))
        return avviso(QStringLiteral("Inserire una percentuale ritenuta valida"), EditPercentualeRitenuta);
    if (EditPercentualeImponibile->text().trimmed().isEmpty())
        return avviso(QStringLiteral("Inserire una percentuale imponibile soggetto a ritenuta"), EditPercentualeImponibile);
    if (!plat::strToFloat(EditPercentualeImponibile->text(), v))
        return avviso(QStringLiteral("Inserire una percentuale imponibile soggetto a ritenuta valida"), EditPercentualeImponibile);
    return true;
}

// Meant to be read after Verifica has accepted the boxes; before that, a box that is blank or does
// not parse counts as zero. A rate of 20 and a base of 50 give 10.
double TPercRitAccForm::Risultato() const { return PercentualeRitenutaEffettiva(numero(EditPercentualeRitenuta), numero(EditPercentualeImponibile)); }

// ---------------------------------------------------------------- page 2

TPagina2FTForm::TPagina2FTForm(QWidget* owner, TDataModuleLert* modulo, const QString& id, bool acquisto)
    : plat::Dialog(owner), ModuloDoc(modulo), Contesto(modulo->Contesto()), ID(id.trimmed()), Acquisto(acquisto),
      TabellaTestata(acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE")),
      TabellaRighe(acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"))
{
    // The two table names chosen in the initialiser list are joined into SQL text by other
    // methods. They come from constants of the code and must stay so, as a table name cannot be
    // bound as a parameter.
    setObjectName(QStringLiteral("Pagina2FTForm"));
    setCaption(QStringLiteral("Pagina 2"));
    // The icon is optional: without the file the window keeps its default one.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));
    // A length of 0 means no limit, so setMaxLength is skipped; passing it 0 would allow no text
    // in the box.
    auto linea = [this](const char* nome, bool soloLettura = false, int lunghezza = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(soloLettura);
        if (lunghezza) e->setMaxLength(lunghezza);
        return e;
    };
    EditNettoMerce = linea("EditNettoMerce", true);
    EditPercRitAcc = linea("EditPercRitAcc");
    EditRitAcc = linea("EditRitAcc");
    EditPercENASARCO = linea("EditPercENASARCO");
    EditENASARCO = linea("EditENASARCO");
    EditTotDoc = linea("EditTotDoc", true);
    EditTotDaPagare = linea("EditTotDaPagare", true);
    EditRifLettEs = linea("EditRifLettEs", false, 50);
    EditDataProtEs = linea("EditDataProtEs", false, 10);
    EditCambio = linea("EditCambio");
    EditScontoMaggiorazione = linea("EditScontoMaggiorazione");
    EditInfo1 = linea("EditInfo1");
    EditInfo2 = linea("EditInfo2");
    // The ENASARCO VAT code is kept in hidden widgets but is still loaded by leggi and written by
    // Conferma. Removing the box would make OK clear the stored code.
    EditCodIvaEnasarco = linea("EditCodIvaEnasarco");
    EditCodIvaEnasarco->hide();
    EditDescrIvaEnasarco = linea("EditDescrIvaEnasarco", true);
    EditDescrIvaEnasarco->hide();
    // Holds the ID of the referenced invoice, out of sight. EditFatturaRif shows its readable form
    // and is refreshed whenever this text changes, so code that changes the reference should set
    // this box and not the visible one.
    EditIDFatturaRif = linea("EditIDFatturaRif");
    EditIDFatturaRif->hide();
    EditFatturaRif = linea("EditFatturaRif", true);
    for (QLineEdit* e : {EditPercRitAcc, EditRitAcc, EditPercENASARCO, EditENASARCO, EditCambio, EditScontoMaggiorazione})
        PuntoInVirgola(e);
    ComboCauPagRitAcc = new QComboBox(this);
    ComboCauPagRitAcc->setObjectName(QStringLiteral("ComboCauPagRitAcc"));
    // Filled in the order of the array, which puts the blank entry at index 0.
    for (const char* c : kCausaliRitenuta) ComboCauPagRitAcc->addItem(QString::fromLatin1(c));
    ComboDivisa = new QComboBox(this);
    ComboDivisa->setObjectName(QStringLiteral("ComboDivisa"));
    CheckMostraInValuta = new QCheckBox(QStringLiteral("Mostra in valuta"), this);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    ButtonPercRitAcc = new QPushButton(QStringLiteral("% Rit. Acc."), this);
    ButtonFatturaRif = new QPushButton(QStringLiteral("Fattura di &riferimento"), this);
    ButtonCancellaFatturaRif = new QPushButton(QStringLiteral("X"), this);
    ButtonCausaleXML = new QPushButton(QStringLiteral("Inserisci causale xml"), this);
    ButtonElementiRettificati = new QPushButton(QStringLiteral("Ins. ElementiRettificati 2.1.2.3"), this);
    ButtonTD16 = new QPushButton(QStringLiteral("TD16 emitt. come ced."), this);
    ButtonPercOneri = new QPushButton(QStringLiteral("Inserisci &perc. Oneri"), this);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonFrasiNote = new QPushButton(QStringLiteral("&Frasi Note"), this);
    ButtonAiutoSconto = new QPushButton(QStringLiteral("?"), this);
    ButtonRifLettEs = new QPushButton(QStringLiteral("Rif. Lettera es."), this);
    ButtonDataProtEs = new QPushButton(QStringLiteral("Data prot. es."), this);
    ButtonCodIvaEnasarco = new QPushButton(QStringLiteral("Cod. IVA ENASARCO"), this);
    ButtonCodIvaEnasarco->hide();
    ButtonRitAccAvanzate = new QPushButton(QStringLiteral("Rit. &Acc. Avanzate"), this);
    // These buttons stay out of the tab order, and clicking one leaves the keyboard focus in the
    // box the user is in.
    for (QPushButton* b : {ButtonRifLettEs, ButtonDataProtEs, ButtonCodIvaEnasarco, ButtonAiutoSconto})
        b->setFocusPolicy(Qt::NoFocus);

    auto* radice = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    // Places a caption and its field in the current row `r`, read at each call. Logical column n
    // takes the grid columns 2n and 2n+1, so column 2 fills 4 and 5 and leaves 6 free for the
    // extra buttons.
    auto coppia = [&](QWidget* etichetta, QWidget* campo, int colonna) {
        g->addWidget(etichetta, r, colonna * 2);
        g->addWidget(campo, r, colonna * 2 + 1);
    };
    auto et = [this](const QString& t, QWidget* w) { return EtichettaPulsante(t, w, this); };
    coppia(et(QStringLiteral("Netto"), EditNettoMerce), EditNettoMerce, 0);
    coppia(ButtonPercRitAcc, EditPercRitAcc, 1);
    coppia(et(QStringLiteral("Rit. Acc."), EditRitAcc), EditRitAcc, 2);
    ++r;
    coppia(et(QStringLiteral("Cau.Pag. Rit.Acc."), EditRitAcc), ComboCauPagRitAcc, 0);
    coppia(et(QStringLiteral("% ENASARCO"), EditPercENASARCO), EditPercENASARCO, 1);
    coppia(et(QStringLiteral("ENASARCO"), EditENASARCO), EditENASARCO, 2);
    g->addWidget(ButtonRitAccAvanzate, r, 6);
    ++r;
    coppia(et(QStringLiteral("Tot. doc."), EditTotDoc), EditTotDoc, 0);
    coppia(et(QStringLiteral("Tot da pagare"), EditTotDaPagare), EditTotDaPagare, 1);
    // Kept in a variable, unlike the other captions, because it is hidden together with its box on
    // a purchase invoice.
    QPushButton* captionSconto = et(QStringLiteral("sc./maggioraz. su tot. da pag."), EditScontoMaggiorazione);
    coppia(captionSconto, EditScontoMaggiorazione, 2);
    g->addWidget(ButtonAiutoSconto, r, 6);
    ++r;
    coppia(et(QStringLiteral("Divisa"), ComboDivisa), ComboDivisa, 0);
    coppia(et(QStringLiteral("Cambio"), EditCambio), EditCambio, 1);
    g->addWidget(CheckMostraInValuta, r, 4, 1, 2);
    ++r;
    coppia(et(QStringLiteral("Info 1"), EditInfo1), EditInfo1, 0);
    coppia(et(QStringLiteral("Info 2"), EditInfo2), EditInfo2, 1);
    coppia(ButtonCodIvaEnasarco, EditCodIvaEnasarco, 2);
    g->addWidget(EditDescrIvaEnasarco, r, 6);
    ++r;
    coppia(ButtonRifLettEs, EditRifLettEs, 0);
    coppia(ButtonDataProtEs, EditDataProtEs, 1);
    ++r;
    g->addWidget(ButtonFatturaRif, r, 0);
    g->addWidget(EditFatturaRif, r, 1, 1, 3);
    g->addWidget(ButtonCancellaFatturaRif, r, 4);
    ++r;
    radice->addLayout(g);
    auto* note = new QHBoxLayout;
    note->addWidget(MemoNote, 1);
    auto* tag = new QVBoxLayout;
    for (QPushButton* b : {ButtonFrasiNote, ButtonCausaleXML, ButtonElementiRettificati, ButtonTD16, ButtonPercOneri})
        tag->addWidget(b);
    tag->addStretch(1);
    note->addLayout(tag);
    radice->addWidget(new QLabel(QStringLiteral("Note"), this));
    radice->addLayout(note);
    // Built for a purchase invoice as well and then hidden, so the panel's pointers are valid for
    // both kinds.
    GrupFTElettronica = creaPannelloFTElettronica();
    radice->addWidget(GrupFTElettronica);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(ButtonOk);
    pulsanti->addWidget(ButtonCancel);
    radice->addLayout(pulsanti);
    setButtonModalResult(ButtonCancel, plat::mrCancel);

    // The discount or surcharge and the electronic invoice panel belong to sales; leggi and
    // Conferma apply the same condition when they read and write them.
    for (QWidget* w : std::initializer_list<QWidget*>{captionSconto, EditScontoMaggiorazione, ButtonAiutoSconto, GrupFTElettronica})
        w->setVisible(!Acquisto);
    // The charges percentage is the opposite case, offered on purchases alone.
    ButtonPercOneri->setVisible(Acquisto);
    // Hidden until the document type is known; leggi shows the ones that the type calls for.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonFatturaRif, ButtonCancellaFatturaRif, EditFatturaRif,
                                                      ButtonElementiRettificati})
        w->hide();

    auto guard = [this](auto f) { return plat::guarded(f, this); };
    // editingFinished comes on Enter as well as when the focus leaves, so an exit handler can run
    // more than once on the same text and has to give the same result each time.
    auto uscita = [this, guard](QLineEdit* e, auto f) { connect(e, &QLineEdit::editingFinished, this, guard(f)); };
    uscita(EditPercRitAcc, [this] { EditPercRitAccExit(); });
    uscita(EditRitAcc, [this] { EditRitAccExit(); });
    uscita(EditPercENASARCO, [this] { EditPercENASARCOExit(); });
    uscita(EditENASARCO, [this] { EditENASARCOExit(); });
    // `activated` is sent for a choice of the user and not for setCurrentIndex. That matters in
    // leggi: selecting the stored currency there must not replace the invoice's own rate with the
    // one in DIVISE.
    connect(ComboDivisa, &QComboBox::activated, this, guard([this] { ComboDivisaExit(); }));
    connect(ButtonPercRitAcc, &QPushButton::clicked, this, guard([this] { ButtonPercRitAccClick(); }));
    connect(ButtonCausaleXML, &QPushButton::clicked, this, guard([this] { ButtonCausaleXMLClick(); }));
    connect(ButtonElementiRettificati, &QPushButton::clicked, this, guard([this] { ButtonElementiRettificatiClick(); }));
    connect(ButtonTD16, &QPushButton::clicked, this, guard([this] { ButtonTD16Click(); }));
    connect(ButtonPercOneri, &QPushButton::clicked, this, guard([this] { ButtonPercOneriClick(); }));
    connect(ButtonFatturaRif, &QPushButton::clicked, this, guard([this] { ButtonFatturaRifClick(); }));
    // Clearing the hidden ID is enough, since its textChanged also blanks the visible description.
    connect(ButtonCancellaFatturaRif, &QPushButton::clicked, EditIDFatturaRif, &QLineEdit::clear);
    connect(EditIDFatturaRif, &QLineEdit::textChanged, this, guard([this] { EditIDFatturaRifChange(); }));
    connect(ButtonFrasiNote, &QPushButton::clicked, this, guard([this] { ButtonFrasiNoteClick(); }));
    connect(ButtonAiutoSconto, &QPushButton::clicked, this, guard([this] { ButtonAiutoScontoClick(); }));
    connect(ButtonRifLettEs, &QPushButton::clicked, this, guard([this] { ButtonRiepilogoEsClick(EditRifLettEs); }));
    connect(ButtonDataProtEs, &QPushButton::clicked, this, guard([this] { ButtonRiepilogoEsClick(EditDataProtEs); }));
    connect(ButtonCodIvaEnasarco, &QPushButton::clicked, this, guard([this] { ButtonCodIvaEnasarcoClick(); }));
    // Single shot, so each start leads to at most one lookup; 200 ms is the pause in typing that
    // is waited for.
    TimerIvaEnasarco.setSingleShot(true);
    TimerIvaEnasarco.setInterval(200);
    connect(&TimerIvaEnasarco, &QTimer::timeout, this, guard([this] { TimerIvaEnasarcoTimer(); }));
    connect(EditCodIvaEnasarco, &QLineEdit::textChanged, this, [this] { EditCodIvaEnasarcoChange(); });
    // If Conferma returns false the dialog stays open with what was typed, so the user can correct
    // it or try again.
    connect(ButtonOk, &QPushButton::clicked, this, guard([this] {
                if (Conferma()) setModalResult(plat::mrOk);
            }));
    // Must come last: it needs all the widgets, and it counts on the connections above so that
    // setting the hidden boxes also fills their descriptions.
    leggi();
}

int TPagina2FTForm::decimali() const { return ModuloDoc->ModuloMagazzino->Decimali; }

void TPagina2FTForm::leggi()
{
    // Whether the setting has the value "1"; without it, instalments are not looked up at all
    // further down.
    ContabilitaInterna = Contesto->ValoreTabX(QStringLiteral("ModoContabScad"), false) == QLatin1String("1");
    Contesto->IBTransaction1.startIfNeeded();
    {
        plat::Query q(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
        q.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, CAMBIO FROM DIVISE ORDER BY DESCRIZIONE"));
        q.open();
        // The combo and the two lists start with a blank entry and then grow together, one entry
        // per currency. One index therefore serves all three, and index 0 means no currency.
        ComboDivisa->addItem(QString());
        ComboCodiceDivise = {QString()};
        ComboCambioDivise = {QString()};
        for (; !q.eof(); q.next()) {
            ComboCodiceDivise << q.field(0)->asString();
            ComboDivisa->addItem(q.field(1)->asString());
            // A currency without a rate gets an empty text, so choosing it clears the rate box
            // instead of showing a zero.
            ComboCambioDivise << (q.field(2)->isNull() ? QString() : plat::floatToStr(q.field(2)->asFloat()));
        }
    }
    plat::Query h(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
    // The LEFT JOIN keeps the header even when its line and document type have no match in
    // TIPIDOC; TIPOFT is then null and reads as an empty type.
    ImpostaIstruzione(h,
                      QStringLiteral("SELECT H.*, T.FATTURANOTACREDITO AS TIPOFT FROM ") + TabellaTestata +
                          QStringLiteral(" H LEFT JOIN TIPIDOC T ON T.LINEA = H.LINEA AND T.TIPODOCUMENTO = H.TIPODOCUMENTO "
                                         "WHERE H.ID = :ID"),
                      {{QStringLiteral("ID"), ID.toLongLong()}});
    h.open();
    // Without a header the boxes stay blank and nothing below is read.
    if (h.eof()) return;
    // A column that is missing and one that is null both give a null pointer, which `t` turns into
    // an empty text and `n` into 0. This lets one reader serve the two header tables. The pointers
    // belong to `h`, so they are all used before it is closed.
    auto campo = [&h](const char* c) -> const plat::Field* {
        const plat::Field* f = h.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f : nullptr;
    };
    auto t = [&](const char* c) { const plat::Field* f = campo(c); return f ? f->asString() : QString(); };
    auto n = [&](const char* c) { const plat::Field* f = campo(c); return f ? f->asFloat() : 0.0; };
    // A null shows as an empty box rather than as zero, and numeroONull turns an untouched empty
    // box back into a null. The value is rounded to the decimals of its format before being
    // written out: a rate of 1.234567 is shown with five, as 1.23457.
    auto mostra = [&](QLineEdit* e, const char* c, const char* f, int d) {
        const plat::Field* x = campo(c);
        e->setText(x ? formato(Arrotonda(d, x->asFloat()), f) : QString());
    };
    mostra(EditNettoMerce, "NETTOMERCE", "0.00", 2);
    mostra(EditPercRitAcc, "PERCRITACC", "0.00", 2);
    mostra(EditRitAcc, "RITACC", "0.00", 2);
    mostra(EditPercENASARCO, "PERCENASARCO", "0.000", 3);
    mostra(EditENASARCO, "ENASARCO", "0.00", 2);
    mostra(EditTotDoc, "TOTALEDOCUMENTO", "0.00", 2);
    mostra(EditTotDaPagare, "TOTNETTODAPAGARE", "0.00", 2);
    mostra(EditCambio, "CAMBIO", "0.00000", 5);
    // findText gives -1 for a code that is not listed, and max turns that into the blank entry.
    ComboCauPagRitAcc->setCurrentIndex(std::max(0, ComboCauPagRitAcc->findText(t("CAUSALEPAG_RITACC"))));
    EditRifLettEs->setText(t("PROTOCOLLOESAGENZIAENTRATE"));
    const plat::Field* dp = campo("DATAPROTESAGENZIAENTRATE");
    EditDataProtEs->setText(dp && dp->asDate().isValid() ? plat::dateToStr(dp->asDate()) : QString());
    // A null or unknown currency selects the blank entry in the same way.
    ComboDivisa->setCurrentIndex(std::max(0, int(ComboCodiceDivise.indexOf(t("DIVISA")))));
    // Conferma compares the check with this value to learn whether a conversion was asked for, and
    // goes back to it when the user declines.
    MostraInValutaCaricato = t("MOSTRAINVALUTA") == QLatin1String("1");
    CheckMostraInValuta->setChecked(MostraInValutaCaricato);
    EditInfo1->setText(t("INFO1"));
    EditInfo2->setText(t("INFO2"));
    // This also starts the lookup timer, so the description arrives shortly after the dialog is
    // loaded.
    EditCodIvaEnasarco->setText(t("CODICEIVAENASARCO"));
    MemoNote->setPlainText(t("NOTE"));
    if (!Acquisto) EditScontoMaggiorazione->setText(t("SCONTOMAGGIORAZIONE"));
    // The exit handlers subtract from this value, not from the text of the box.
    TotaleDocumento = Arrotonda(2, n("TOTALEDOCUMENTO"));
    // Rounded as Conferma rounds the box's value, so that the two can be compared with != and an
    // untouched amount is not taken for a change.
    TotDaPagareCaricato = Arrotonda(2, n("TOTNETTODAPAGARE"));
    // The charges for the percentage dialog: transport, packing and bank charges, a null counting
    // as zero. 10.00, 5.00 and 1.50 give 16.50.
    Oneri = n("SPESETRASPORTO") + n("SPESEIMBALLO") + n("SPESEBANCARIE");
    TotaleMerce = n("TOTALEMERCE");
    TipoFattura = t("TIPOFT").trimmed();
    // Copied now, because the search for instalments that needs them runs after the header query
    // is closed.
    const QString data = t("DATADOCUMENTO"), numero = t("NDOCUMENTO"), linea = t("LINEA");
    const plat::Field* dd = campo("DATADOCUMENTO");
    // Falls back to the column's own text when it does not hold a valid date.
    const QString dataTesto = dd && dd->asDate().isValid() ? plat::dateToStr(dd->asDate()) : data;
    // Read here but put in its box further down, where the change triggers a query on the header
    // table.
    const QString idRif = t("IDFATTURARIF");
    CodiceCliente = Acquisto ? QString() : t("CODICECLIENTE");
    NDocumento = numero;
    DataDocumento = dd ? dd->asDate() : QDate();
    if (!Acquisto) {
        EditProgrInterno->setText(t("PROGRESSIVOFTELETTRONICA"));
        EditOpGenerazFileCodice->setText(t("OPFATTURAELETTRONICA"));
        EditProgrPortale->setText(t("NOMEFILERICHDAPORTALEFTEL"));
        EditZipTrasmesso->setText(t("ZIPTRASMAPORTALEFTELETTRONICA"));
        EditOpTrasmissioneCodice->setText(t("OPTRASMFTELETTRONICA"));
        EditLivelloRipetizioniExpXML->setText(t("LIVELLORIPETIZIONEEXPXML"));
        CheckFatturaGenerataDaProcEst->setChecked(t("FATTURAGENERATADAPROCEST").trimmed() == QLatin1String("1"));
        EditLivelloInvioEsterno->setText(t("LIVELLOINVIOESTERNO"));
        // The stored status is decoded into a text and the colour to show it in.
        const TStatoFTElettronica stato = DecodificaStatoFTElettronica(t("STATUSGENINVFTELETTRONICA"));
        LabelInfoFTElettronica->setText(stato.Testo);
        QPalette colori = LabelInfoFTElettronica->palette();
        // Changes the text colour alone, on a copy of the label's palette, so the other colours
        // stay as they were.
        colori.setColor(QPalette::WindowText, stato.Colore);
        LabelInfoFTElettronica->setPalette(colori);
    }
    h.close();
    if (!Acquisto) {
        // The names are looked up once the header query is closed. A blank code gives a blank
        // name.
        EditOpGenerazFileNome->setText(nomeOperatore(EditOpGenerazFileCodice->text()));
        EditOpTrasmissioneNome->setText(nomeOperatore(EditOpTrasmissioneCodice->text()));
    }
    // TD07, TD08 and TD09 are the simplified documents of the Italian electronic invoice format.
    // Together with type "N" they are the ones that can refer to another invoice here.
    const bool semplificata = TipoFattura == QLatin1String("TD07") || TipoFattura == QLatin1String("TD08") ||
                              TipoFattura == QLatin1String("TD09");
    if (semplificata || TipoFattura == QLatin1String("N")) {
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonFatturaRif, ButtonCancellaFatturaRif, EditFatturaRif}) w->show();
        // Setting the ID fills the visible description through textChanged. For the other types
        // the box stays empty, and OK then stores a null reference.
        EditIDFatturaRif->setText(idRif);
    }
    if (semplificata) {
        ButtonFatturaRif->setText(QStringLiteral("Fattura rettificata"));
        ButtonElementiRettificati->show();
    }
    {
        // One row is enough to know whether there are any. Conferma converts amounts only when
        // there are, and otherwise just changes the flag.
        plat::Query q(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 1 FROM ") + TabellaRighe + QStringLiteral(" WHERE CODICEFATTURA = :ID"),
                          {{QStringLiteral("ID"), ID.toLongLong()}});
        q.open();
        RighePresenti = !q.eof();
    }
    // True when the amounts are locked by instalments: a sale, with the accounting setting on,
    // changes not allowed by ModificaFTConScad, and instalments found. The lookup is placed last
    // so that it runs only if the other conditions hold.
    ScadenzePresenti = ContabilitaInterna && !Acquisto &&
                       Contesto->ValoreTabX(QStringLiteral("ModificaFTConScad"), true) != QLatin1String("1") &&
                       ModuloDoc->VerificaEsistenzaScadCli(dataTesto, numero, linea);
}

// ---------------------------------------------------------------- fields

void TPagina2FTForm::EditPercRitAccExit()
{
    // The amount is written first because the total reads it back from its box. With a net of
    // 1000, a document total of 1220 and no ENASARCO, typing 20 % sets 200,00 here and then
    // 1020,00 to pay.
    EditRitAcc->setText(formato(ImportoDaPercentuale(numero(EditPercRitAcc), numero(EditRitAcc), numero(EditNettoMerce)), "0.00"));
    EditTotDaPagare->setText(formato(TotaleDaPagare(TotaleDocumento, numero(EditENASARCO), numero(EditRitAcc)), "0.00"));
}

void TPagina2FTForm::EditRitAccExit()
{
    // The reverse way: 200 on a net of 1000 fills in 20,00 if no percentage was there. The total
    // is refreshed in any case, as the amount may have changed while the percentage was kept.
    EditPercRitAcc->setText(
        formato(PercentualeDaImporto(numero(EditPercRitAcc), numero(EditRitAcc), numero(EditNettoMerce), 2), "0.00"));
    EditTotDaPagare->setText(formato(TotaleDaPagare(TotaleDocumento, numero(EditENASARCO), numero(EditRitAcc)), "0.00"));
}

void TPagina2FTForm::EditPercENASARCOExit()
{
    // Same order as for the withholding: the amount first, then the total that reads it.
    EditENASARCO->setText(
        formato(ImportoDaPercentuale(numero(EditPercENASARCO), numero(EditENASARCO), numero(EditNettoMerce)), "0.00"));
    EditTotDaPagare->setText(formato(TotaleDaPagare(TotaleDocumento, numero(EditENASARCO), numero(EditRitAcc)), "0.00"));
}

void TPagina2FTForm::EditENASARCOExit()
{
    // Three decimals, as many as leggi shows for this percentage, against two for the withholding.
    EditPercENASARCO->setText(
        formato(PercentualeDaImporto(numero(EditPercENASARCO), numero(EditENASARCO), numero(EditNettoMerce), 3), "0.000"));
    EditTotDaPagare->setText(formato(TotaleDaPagare(TotaleDocumento, numero(EditENASARCO), numero(EditRitAcc)), "0.00"));
}

void TPagina2FTForm::ComboDivisaExit()
{
    // Proposes the rate of the chosen currency in place of the one in the box. The blank entry
    // clears it; the test on the index covers a combo without a selection, where it is -1.
    const int i = ComboDivisa->currentIndex();
    if (i >= 0 && i < ComboCambioDivise.size()) EditCambio->setText(ComboCambioDivise[i]);
}

void TPagina2FTForm::ButtonPercRitAccClick()
{
    TPercRitAccForm f(this);
    f.EditPercentualeRitenuta->setText(EditPercRitAcc->text());
    if (f.showModal() != plat::mrOk) return;
    // The effective rate replaces the percentage, so the share of the base is not kept anywhere:
    // 20 on 50 leaves just 10 in the box.
    EditPercRitAcc->setText(plat::floatToStr(f.Risultato()));
    // Called directly because setText does not send editingFinished. An amount already in the box
    // is kept, as in any exit from the percentage.
    EditPercRitAccExit();
}

std::optional<QString> TPagina2FTForm::chiediTesto(const QString& titolo, const QString& attuale)
{
    // An empty optional means that the dialog was cancelled; an empty text means that the user
    // confirmed a blank. Callers must tell the two apart, since the second is written to the tag.
    TChiediTesto f(this, titolo, attuale);
    if (f.showModal() != plat::mrOk) return std::nullopt;
    return f.Edit->text();
}

void TPagina2FTForm::ButtonCausaleXMLClick()
{
    // Works on a copy of the notes, so cancelling leaves the memo as it was. The tag lives inside
    // the note text and reaches the database with it when OK is pressed.
    QString note = MemoNote->toPlainText();
    const auto testo = chiediTesto(QStringLiteral("Nodo Causale XML"), tagnote::LeggiTag(note, tagnote::TagCausaleXML).value_or(QString()));
    if (!testo) return;
    tagnote::ScriviTag(note, tagnote::TagCausaleXML, *testo);
    MemoNote->setPlainText(note);
}

void TPagina2FTForm::ButtonElementiRettificatiClick()
{
    // The same steps as for the XML reason, on another tag; the button is shown for simplified
    // documents only.
    QString note = MemoNote->toPlainText();
    const auto testo = chiediTesto(QStringLiteral("Nodo ElementiRettificati XML"),
                                   tagnote::LeggiTag(note, tagnote::TagElementiRettificati).value_or(QString()));
    if (!testo) return;
    tagnote::ScriviTag(note, tagnote::TagElementiRettificati, *testo);
    MemoNote->setPlainText(note);
}

void TPagina2FTForm::ButtonTD16Click()
{
    // This tag carries no value, so there is nothing to ask: it is written at once into the memo
    // and stored with the notes on OK.
    QString note = MemoNote->toPlainText();
    tagnote::ScriviTag(note, tagnote::TagEmittenteComeCedente);
    MemoNote->setPlainText(note);
}

void TPagina2FTForm::ButtonPercOneriClick()
{
    QString note = MemoNote->toPlainText();
    double percentuale = 0;
    if (auto t = tagnote::LeggiTag(note, tagnote::TagPercOneriTestata)) {
        QString v = t->trimmed();
        v.replace(QLatin1Char('.'), QLatin1Char(','));
        // Set back explicitly, so that a tag that does not parse counts as no percentage and leads
        // to the recalculation below.
        if (!plat::strToFloat(v, percentuale)) percentuale = 0;
    }
    TPercOneriForm f(this);
    f.EditValoreMerce->setText(formato(TotaleMerce, "0.00"));
    f.EditValoreOneri->setText(formato(Oneri, "0.00"));
    // A positive percentage already in the notes is proposed again; otherwise the dialog's own
    // recalculation is run, after the two amounts have been put in their boxes.
    if (percentuale > 0) f.EditPercOneri->setText(formato(percentuale, "0.00"));
    else f.ButtonRicalcolaClick();
    if (f.showModal() != plat::mrOk) return;
    // Written in the "0.00" form, so that "2.5" and "2,5" leave the same tag.
    tagnote::ScriviTag(note, tagnote::TagPercOneriTestata, percentualeOneri(f.EditPercOneri->text()));
    MemoNote->setPlainText(note);
}

void TPagina2FTForm::ButtonFatturaRifClick()
{
    // Searches the same header table as the current document, so a sale refers to a sale and a
    // purchase to a purchase. When a reference exists its ID is passed along to the search.
    TZynRicerca r;
    PreparaRicerca(r, TabellaTestata, ModuloDoc->CodiceProgetto, 184, 185,
                   {{QStringLiteral("ID"), QStringLiteral("ID")},
                    {QStringLiteral("LINEA"), QStringLiteral("Linea")},
                    {QStringLiteral("DATADOCUMENTO"), QStringLiteral("Data")},
                    {QStringLiteral("NDOCUMENTO"), QStringLiteral("N. Doc.")}},
                   QStringLiteral("ID"), EditIDFatturaRif->text().isEmpty() ? QString() : QStringLiteral("ID"),
                   EditIDFatturaRif->text());
    QString risposta;
    // A search that is cancelled or gives no answer leaves the present reference alone. Otherwise
    // setting the ID refreshes the description.
    if (EseguiRicerca(r, Contesto->GetNumUser(), risposta) && !risposta.isEmpty()) EditIDFatturaRif->setText(risposta);
}

void TPagina2FTForm::EditIDFatturaRifChange()
{
    // Blanked first, so that a cleared ID, a text that is not a number or an invoice that does not
    // exist cannot leave the description of the previous one on show.
    EditFatturaRif->clear();
    bool ok = false;
    const qint64 id = EditIDFatturaRif->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    plat::Query q(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO FROM ") + TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    q.open();
    if (!q.eof())
        EditFatturaRif->setText(QStringLiteral("N° ") + q.field(1)->asString() + QStringLiteral(" del ") +
                                plat::dateToStr(q.field(0)->asDate()));
}

// ---------------------------------------------------------------- phrases, letter of intent, ENASARCO VAT code

void TPagina2FTForm::ButtonFrasiNoteClick()
{
    // ScegliFrase takes the address of a module pointer; a local copy is passed so that the member
    // cannot be changed through it.
    TDataModuleLert* cella = ModuloDoc;
    const QString codice = ScegliFrase(this, &cella);
    if (!codice.isEmpty()) AggiungiFraseNote(codice);
}

void TPagina2FTForm::AggiungiFraseNote(const QString& codice)
{
    const std::optional<int> chiave = CodiceIntero(codice);
    // A code that is not an integer, a phrase that is not found and a null phrase all end the same
    // way: nothing is added and no message is shown.
    if (!chiave) return;
    plat::Transaction& tr = Contesto->IBTransaction1;
    tr.startIfNeeded();
    QString frase;
    {
        // The inner block ends the query before the customer tags are resolved in the same
        // transaction.
        plat::Query q(&Contesto->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT MEMOFRASI FROM FRASI WHERE CODICE = :C"), {{QStringLiteral("C"), *chiave}});
        q.open();
        if (q.eof() || q.field(0)->isNull()) return;
        frase = q.field(0)->asString();
    }
    // Brings \r\n down to \r, the separator used for the split below. "A\r\nB\r\n" becomes
    // "A\rB\r" and splits into "A", "B" and an empty text.
    frase.remove(QLatin1Char('\n'));
    if (Acquisto) {
        // A purchase invoice has no customer: its tags are left empty.
        static const QRegularExpression cliente(QStringLiteral("<CLIENTI\\.[A-Za-z0-9_$]+>"));
        frase.remove(cliente);
    } else {
        // These objects are needed just for this call. `s` holds the address of `righe`, which was
        // built on `stato`, so all three must live in this block until the text has been returned.
        TStatoEditor stato;
        TRigheDocumento righe(Contesto->IBDatabase1, tr, stato, {TabellaTestata, TabellaRighe});
        TScritturaRighe s;
        s.Righe = &righe;
        s.Modulo = ModuloDoc;
        frase = TestoFraseConCliente(s, frase, TabellaTestata, ID);
    }
    // Uses the date and number that leggi read from the header; without a valid date the tag is
    // replaced by nothing.
    frase.replace(QStringLiteral("<DATADOCUMENTO>"), DataDocumento.isValid() ? plat::dateToStr(DataDocumento) : QString());
    frase.replace(QStringLiteral("<NDOCUMENTO>"), NDocumento);
    QStringList linee = frase.split(QLatin1Char('\r'));
    // Drops the empty piece left by a final line break, which would add a blank line to the notes.
    // Just one is dropped, so blank lines intended at the end of a phrase survive, and a phrase
    // that is a single empty text is left alone.
    if (linee.size() > 1 && linee.last().isEmpty()) linee.removeLast();
    // Each call starts a new paragraph after the existing notes, which are kept.
    for (const QString& l : linee) MemoNote->appendPlainText(l);
}

void TPagina2FTForm::ButtonRiepilogoEsClick(QLineEdit* campo)
{
    // A purchase has no customer to summarise, so the button acts as a plain caption and moves to
    // its box.
    if (Acquisto) {
        campo->setFocus();
        return;
    }
    QString riepilogo;
    ModuloDoc->ComponiRiepilogoDatiEs(CodiceCliente, DataDocumento, riepilogo);
    plat::messageDlg(riepilogo, plat::MsgType::Information, plat::mbOK);
}

void TPagina2FTForm::ButtonAiutoScontoClick()
{
    plat::messageDlg(TestoAiutoScontoMaggiorazione(), plat::MsgType::Information, plat::mbOK);
}

void TPagina2FTForm::ButtonCodIvaEnasarcoClick()
{
    QString codice;
    // The box changes only when a code was chosen, and that change sets off the delayed
    // description.
    if (RicercaCodIvaTestata(Contesto, ModuloDoc->CodiceProgetto, EditCodIvaEnasarco->text(), codice))
        EditCodIvaEnasarco->setText(codice);
}

void TPagina2FTForm::EditCodIvaEnasarcoChange()
{
    // The old description goes at once, so it is not shown next to a code it does not belong to.
    // Restarting the timer at each change means that typing three digits quickly leads to one
    // lookup, 200 ms after the last, instead of three.
    EditDescrIvaEnasarco->clear();
    TimerIvaEnasarco.stop();
    TimerIvaEnasarco.start();
}

void TPagina2FTForm::TimerIvaEnasarcoTimer()
{
    TimerIvaEnasarco.stop();
    EditDescrIvaEnasarco->setText(DescrizioneCodIvaTestata(Contesto, EditCodIvaEnasarco->text()));
}

QString TPagina2FTForm::nomeOperatore(const QString& codice)
{
    // A code that is blank or not an integer gives an empty name and no lookup.
    const std::optional<int> n = CodiceIntero(codice);
    return n ? Contesto->DecodificaNomeUser(*n) : QString();
}

QGroupBox* TPagina2FTForm::creaPannelloFTElettronica()
{
    auto* gruppo = new QGroupBox(QStringLiteral("Fattura elettronica"), this);
    gruppo->setObjectName(QStringLiteral("GrupFTElettronica"));
    auto* g = new QGridLayout(gruppo);
    // The boxes are children of the group, so hiding the group hides them all, and each is
    // read-only because the panel only informs.
    auto campo = [gruppo](const char* nome) {
        auto* e = new QLineEdit(gruppo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    EditProgrInterno = campo("EditProgrInterno");
    EditOpGenerazFileCodice = campo("EditOpGenerazFileCodice");
    EditOpGenerazFileNome = campo("EditOpGenerazFileNome");
    EditProgrPortale = campo("EditProgrPortale");
    EditZipTrasmesso = campo("EditZipTrasmesso");
    EditOpTrasmissioneCodice = campo("EditOpTrasmissioneCodice");
    EditOpTrasmissioneNome = campo("EditOpTrasmissioneNome");
    EditLivelloRipetizioniExpXML = campo("EditLivelloRipetizioniExpXML");
    EditLivelloInvioEsterno = campo("EditLivelloInvioEsterno");
    CheckFatturaGenerataDaProcEst = new QCheckBox(QStringLiteral("Gen. da est."), gruppo);
    // QCheckBox has no read-only mode. Ignoring the mouse and refusing the focus keeps the user
    // from changing it without greying it out.
    CheckFatturaGenerataDaProcEst->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckFatturaGenerataDaProcEst->setFocusPolicy(Qt::NoFocus);
    LabelInfoFTElettronica = new QLabel(gruppo);
    LabelInfoFTElettronica->setObjectName(QStringLiteral("LabelInfoFTElettronica"));
    auto et = [gruppo](const char* t) { return new QLabel(QString::fromLatin1(t), gruppo); };
    g->addWidget(et("Progr. interno"), 0, 0);
    g->addWidget(EditProgrInterno, 0, 1);
    g->addWidget(et("Op. generaz. file"), 0, 2);
    g->addWidget(EditOpGenerazFileCodice, 0, 3);
    g->addWidget(EditOpGenerazFileNome, 0, 4);
    g->addWidget(et("Progr. portale"), 1, 0);
    g->addWidget(EditProgrPortale, 1, 1);
    g->addWidget(et("Op. trasmissione"), 1, 2);
    g->addWidget(EditOpTrasmissioneCodice, 1, 3);
    g->addWidget(EditOpTrasmissioneNome, 1, 4);
    g->addWidget(et("Zip trasmesso"), 2, 0);
    g->addWidget(EditZipTrasmesso, 2, 1, 1, 4);
    g->addWidget(et("Liv. exp. XML"), 3, 0);
    g->addWidget(EditLivelloRipetizioniExpXML, 3, 1);
    g->addWidget(et("Liv. invio est."), 3, 2);
    g->addWidget(EditLivelloInvioEsterno, 3, 3);
    g->addWidget(CheckFatturaGenerataDaProcEst, 3, 4);
    g->addWidget(LabelInfoFTElettronica, 4, 0, 1, 5);
    return gruppo;
}

// ---------------------------------------------------------------- OK

bool TPagina2FTForm::Conferma()
{
    // The fields that must hold a number or be blank. The form is checked before anything is
    // compared or converted, because numero() would silently take a mistyped amount as zero.
    const std::pair<QLineEdit*, const char*> numerici[] = {
        {EditPercRitAcc, "% Rit. Acc."}, {EditRitAcc, "Rit. Acc."}, {EditPercENASARCO, "% ENASARCO"},
        {EditENASARCO, "ENASARCO"},      {EditCambio, "Cambio"}};
    for (const auto& [e, nome] : numerici)
        if (!numeroValido(e))
            return avviso(QStringLiteral("Specificare un valore numerico valido per \"%1\"").arg(QString::fromLatin1(nome)), e);
    // Amounts in a currency need a currency to be named; the blank entry does not count as one.
    if (CheckMostraInValuta->isChecked() && ComboDivisa->currentText().isEmpty())
        return avviso(QStringLiteral("Attenzione: non è possibile mostrare in valuta senza specificare la divisa"), ComboDivisa);
    for (const auto& [e, nome] : {std::pair<QLineEdit*, const char*>{EditInfo1, "Info1"}, {EditInfo2, "Info2"}})
        if (!numeroValido(e))
            return avviso(QStringLiteral("Specificare un valore numerico valido per \"%1\"").arg(QString::fromLatin1(nome)), e);
    // With instalments in place the total to pay may not move. Loaded as 1220.00, the text 1220,00
    // passes and 1020,00 is refused. No box gets the focus, since the total is a result of several
    // others.
    if (ScadenzePresenti && Arrotonda(2, numero(EditTotDaPagare)) != TotDaPagareCaricato)
        return avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter effettuare modifiche all'importo da "
                                     "pagare è necessario azzerare prima le scadenze "),
                      nullptr);
    // Stays invalid when the box is blank, and is then stored as a null.
    QDate dataProt;
    if (!EditDataProtEs->text().trimmed().isEmpty() && !plat::strToDate(EditDataProtEs->text(), dataProt))
        return avviso(QStringLiteral("Specificare una data valida per \"Data prot. es.\""), EditDataProtEs);

    // Stays empty unless the check has changed, the user agrees, there are rows and the rate is
    // not zero. SalvaPagina2Fattura takes an empty one as a plain header update.
    std::optional<TConversioneValuta> conversione;
    const bool valuta = CheckMostraInValuta->isChecked();
    // Only a change from the loaded state converts. Pressing OK on an invoice already shown in
    // currency must not multiply its amounts a second time.
    if (valuta != MostraInValutaCaricato) {
        // With instalments, the amounts to pay may not change under them.
        if (ScadenzePresenti && RighePresenti)
            return avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter effettuare modifiche all'importo "
                                         "da pagare è necessario azzerare prima le scadenze "),
                          nullptr);
        const QString domanda = valuta ? QStringLiteral("È stato richiesto di mostrare il documento in valuta, procedo?")
                                       : QStringLiteral("È stato richiesto di mostrare il documento in divisa base, procedo?");
        if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) != plat::mrYes) {
            // Declining does not cancel the OK: the check goes back to the loaded state and the
            // other fields are stored as usual.
            CheckMostraInValuta->setChecked(MostraInValutaCaricato);
        } else if (RighePresenti) {
            const double cambio = numero(EditCambio);
            // A zero rate would wipe the amounts one way and divide by zero the other way, so no
            // conversion is set up.
            if (cambio == 0) {
                avviso(valuta ? QStringLiteral("Per poter convertire in valuta inserire un cambio o eliminare tutte le righe e "
                                               "tutti i valori")
                              : QStringLiteral("Per poter convertire in euro inserire un cambio o eliminare tutte le righe e "
                                               "tutti i valori"),
                       EditCambio);
                // As when the user declines, the flag goes back to match amounts that were not
                // converted, and the store goes on.
                CheckMostraInValuta->setChecked(MostraInValutaCaricato);
            } else {
                // The second value is the direction: true towards the currency, false back to the
                // base one.
                conversione = TConversioneValuta{cambio, valuta};
            }
        }
    }
    // Read after the currency questions, as the MOSTRAINVALUTA column below is, because those
    // questions may have set the check back.
    const int divisa = ComboDivisa->currentIndex();
    // Blank or non-numeric text fails the conversion, and the flags then make the columns null
    // instead of 0.
    bool okIva = false, okRif = false;
    const int codIva = EditCodIvaEnasarco->text().trimmed().toInt(&okIva);
    const qint64 idRif = EditIDFatturaRif->text().trimmed().toLongLong(&okRif);
    // The names serve as column names and as parameter names in the SQL, so each must exist in
    // both FATTURE and FATTURECAR. A column valid for one of them has to be added under a
    // condition, as is done after the list.
    ParametriSql colonne = {
        {QStringLiteral("PERCENASARCO"), numeroONull(EditPercENASARCO)},
        {QStringLiteral("ENASARCO"), numeroONull(EditENASARCO)},
        {QStringLiteral("CODICEIVAENASARCO"), okIva ? QVariant(codIva) : QVariant()},
        {QStringLiteral("PERCRITACC"), numeroONull(EditPercRitAcc)},
        {QStringLiteral("RITACC"), numeroONull(EditRitAcc)},
        {QStringLiteral("CAUSALEPAG_RITACC"), ComboCauPagRitAcc->currentIndex() > 0 ? QVariant(ComboCauPagRitAcc->currentText()) : QVariant()},
        {QStringLiteral("TOTNETTODAPAGARE"), numeroONull(EditTotDaPagare)},
        {QStringLiteral("DIVISA"), divisa > 0 && divisa < ComboCodiceDivise.size() ? QVariant(ComboCodiceDivise[divisa]) : QVariant()},
        {QStringLiteral("CAMBIO"), numeroONull(EditCambio)},
        {QStringLiteral("MOSTRAINVALUTA"), CheckMostraInValuta->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("INFO1"), numeroONull(EditInfo1)},
        {QStringLiteral("INFO2"), numeroONull(EditInfo2)},
        {QStringLiteral("NOTE"), testoONull(MemoNote->toPlainText())},
        {QStringLiteral("PROTOCOLLOESAGENZIAENTRATE"), testoONull(EditRifLettEs->text())},
        {QStringLiteral("DATAPROTESAGENZIAENTRATE"), dataProt.isValid() ? QVariant(dataProt) : QVariant()},
        {QStringLiteral("IDFATTURARIF"), okRif ? QVariant(idRif) : QVariant()},
    };
    // Written for sales only, the same condition under which leggi loads it.
    if (!Acquisto) colonne.push_back({QStringLiteral("SCONTOMAGGIORAZIONE"), numeroONull(EditScontoMaggiorazione)});
    // A false here has already been reported to the user and rolled back; the dialog stays open.
    return SalvaPagina2Fattura(ModuloDoc, ID, Acquisto, colonne, conversione);
}

// ---------------------------------------------------------------- registry

void RegistraPagina2Fatture()
{
    RegistraApertura(Finestre::Pagina2FT, [](TRichiestaApertura& r) {
        // SlotModulo points to a pointer to the module. A missing slot, a null module and one of
        // another class all end as null and are refused just below, before the form uses it.
        auto* modulo = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!modulo) throw std::runtime_error("modulo documenti non disponibile");
        TPagina2FTForm f(r.Padre, modulo, r.Codice, r.Valori[QStringLiteral("Acquisto")].toBool());
        // Read-only mode disables the input widgets after the form has been built and loaded, the
        // nested panel included, since findChildren goes through all levels. Cancel is spared so
        // that the window can still be closed by a button.
        if (r.Valori[QStringLiteral("SolaLettura")].toBool())
            for (QWidget* w : f.findChildren<QWidget*>())
                if (w != f.ButtonCancel && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
                                            qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                                            qobject_cast<QPlainTextEdit*>(w)))
                    w->setEnabled(false);
        // True only after an OK whose store succeeded, so the caller can rely on it to refresh its
        // data.
        r.Scelto = f.showModal() == plat::mrOk;
    });
}

} // namespace warf
