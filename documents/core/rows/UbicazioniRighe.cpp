/*
 * Decides at which warehouse location a document's articles are put or picked, and writes it in
 * the rows with a tag in their notes. ProponiUbicazioni does it for the whole document: it reads
 * stored rows, stock and movements, settles a result per article, and only then changes the
 * in-memory table. SplitRighePerPick works on plain maps of the rows, made by RigheDellaTabella
 * and put back by SostituisciRighe, and cuts them by the picks found in the notes. The last
 * functions let the user choose a location for the current row. Articles are matched throughout by
 * trimmed code and extension.
 */
#include "documents/core/rows/UbicazioniRighe.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagUbicazioni.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

using tagnote::TipoUbicazioneRiass;
using tagnote::TipoUbicazioneStock;

// These names serve both as table columns and as keys of the row maps, so they must stay in upper
// case: RigheDellaTabella raises its keys to upper case to match them.
const QString kArticolo = QStringLiteral("CODICEARTICOLO");
const QString kEstensione = QStringLiteral("ESTENSIONECODICE");
const QString kUbicazione = QStringLiteral("UBICAZIONE");
const QString kNote = QStringLiteral("NOTE");
const QString kNRiga = QStringLiteral("NRIGA");
const QString kNumerata = QStringLiteral("NUMERATA");

// Table and column names come from the editors' own constants; anything
// else never reaches a statement.
const QString& identificatore(const QString& nome)
{
    // Names of tables and columns cannot be bound as parameters, so they are joined into the SQL
    // text and checked here first. A lower-case or empty name raises plat::DbError before the
    // statement is set.
    static const QRegularExpression valido(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!valido.match(nome).hasMatch()) throw plat::DbError(QStringLiteral("Nome di tabella non valido: ") + nome);
    return nome;
}

// An article and its extension, the extension stored empty or NULL alike.
using Chiave = std::pair<QString, QString>;
// Trimming makes padded codes from the archive and from the grid meet: " A1 " and "A1" give one
// key. Upper and lower case stay distinct.
Chiave chiave(const QString& articolo, const QString& estensione) { return {articolo.trimmed(), estensione.trimmed()}; }

// Text that is not a number gives 0, so the queries then look for warehouse 0 instead of failing.
qint64 numeroMagazzino(const QString& m) { return m.trimmed().toLongLong(); }

// What the stored rows say of each article.
struct Articolo {
    double Quantita = 0;
    // One stored row with a location or a location tag is enough to set this for the whole
    // article, which ProponiUbicazioni then leaves out of the allocation.
    bool Ubicato = false;
};

// The stored rows in one read, their notes looked at by the archive: only
// whether each holds a location tag comes back, never the note itself.
std::map<Chiave, Articolo> articoliMemorizzati(plat::Statement& s, const TDocumentoProposta& doc,
                                               std::vector<Chiave>& ordine)
{
    // The CAST gives the bound tag a type inside POSITION. A NULL note makes the comparison
    // unknown, so IIF returns 0 and the row counts as untagged.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, ") + identificatore(doc.ColonnaQuantita) +
                          QStringLiteral(", UBICAZIONE, IIF(POSITION(CAST(:TAG AS VARCHAR(40)) IN NOTE) > 0, 1, 0) FROM ") +
                          identificatore(doc.TabellaRighe) + QStringLiteral(" WHERE ") +
                          identificatore(doc.ColonnaLegame) + QStringLiteral(" = :ID ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), doc.Id.toLongLong()}, {QStringLiteral("TAG"), tagnote::TagTipoUbicazione.apertura}});
    std::map<Chiave, Articolo> articoli;
    for (s.execQuery(); !s.eof(); s.next()) {
        const Chiave k = chiave(QString::fromUtf8(s.textAt(0)), QString::fromUtf8(s.textAt(1)));
        if (k.first.isEmpty()) continue;
        // The map is sorted by key, so `ordine` keeps apart the order in which articles first
        // appear by NRIGA. Rows of the same article add up: quantities 3 and 2 give one entry of
        // 5.
        auto [it, nuovo] = articoli.try_emplace(k);
        if (nuovo) ordine.push_back(k);
        it->second.Quantita += s.numberAt(2);
        if (s.integerAt(4) != 0 || !QString::fromUtf8(s.textAt(3)).trimmed().isEmpty()) it->second.Ubicato = true;
    }
    s.close();
    return articoli;
}

// The article's progressive row: stock and default location.
struct Progressivo {
    double Quantita = 0;
    QString Ubicazione;
};
// The article's progressive row on `s`, a statement kept for this text.
Progressivo progressivo(plat::Statement& s, const TDocumentoProposta& doc, const Chiave& k)
{
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT QUANTITAPRESENTE, UBICAZIONE FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                                     "IDAPERTURA = :APERTURA AND CODICE = :ART AND COALESCE(ESTENSIONE, '') = :EST"),
                      {{QStringLiteral("MAG"), numeroMagazzino(doc.Magazzino)},
                       {QStringLiteral("APERTURA"), doc.Apertura.trimmed().toLongLong()},
                       {QStringLiteral("ART"), k.first},
                       {QStringLiteral("EST"), k.second}});
    s.execQuery();
    // An article without a progressive row keeps these defaults, quantity 0 and no location, which
    // callers treat as having no default location.
    Progressivo p;
    if (!s.eof()) {
        p.Quantita = s.numberAt(0);
        p.Ubicazione = QString::fromUtf8(s.textAt(1)).trimmed();
    }
    s.close();
    return p;
}

// One stock row of an article at a location, with the location's class and
// the class weight (Nota: the location is one of the warehouse's).
struct Giacenza {
    QString Codice, Classe;
    double Presente = 0;
    qint64 Peso = 0;
    bool Nota = false;
};
// The stock rows of the article in warehouse doc.Magazzino in the order of
// their location codes, on `s`, a statement kept for this text. The
// warehouse "+ 0": the rows come by the article's index and a sort of its
// own few rows, never by a walk of the warehouse's whole stock in the
// order of the location codes.
std::vector<Giacenza> giacenze(plat::Statement& s, const TDocumentoProposta& doc, const Chiave& k)
{
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT G.CODICEUBICAZIONE, G.QUANTITAPRESENTE, U.CLASSIFICAZIONE1, "
                                     "COALESCE(C.PESOPICKING, 0), U.CODICEUBICAZIONE FROM UBICAZIONIGIACENZE G "
                                     "LEFT JOIN UBICAZIONI U ON U.MAGAZZINO = G.MAGAZZINO AND "
                                     "U.CODICEUBICAZIONE = G.CODICEUBICAZIONE "
                                     "LEFT JOIN UBICAZIONICLASS1 C ON C.CODICE = U.CLASSIFICAZIONE1 "
                                     "WHERE G.MAGAZZINO + 0 = :MAG AND G.CODICEARTICOLO = :ART AND "
                                     "COALESCE(G.ESTENSIONECODICE, '') = :EST ORDER BY G.CODICEUBICAZIONE"),
                      {{QStringLiteral("MAG"), numeroMagazzino(doc.Magazzino)},
                       {QStringLiteral("ART"), k.first},
                       {QStringLiteral("EST"), k.second}});
    std::vector<Giacenza> righe;
    for (s.execQuery(); !s.eof(); s.next()) {
        Giacenza g;
        g.Codice = QString::fromUtf8(s.textAt(0)).trimmed();
        g.Presente = s.numberAt(1);
        g.Classe = QString::fromUtf8(s.textAt(2)).trimmed();
        g.Peso = s.integerAt(3);
        // Column 4 comes from the joined UBICAZIONI row, so it is null just when the stock sits at
        // a code the warehouse does not list. The left joins keep such stock in the result, with
        // an empty class and weight 0.
        g.Nota = !s.isNullAt(4);
        righe.push_back(std::move(g));
    }
    s.close();
    return righe;
}

// The weight of the class of the virtual location, read once when needed.
class PesoNonUbicato {
public:
    // Keeps a reference to the statement, which must outlive this object.
    PesoNonUbicato(plat::Statement& s, const QString& classe) : s_(s), classe_(classe) {}
    qint64 operator()()
    {
        // The flag is needed because 0 is a valid weight and cannot mean "not read yet". The query
        // runs at the first call alone, and not at all when no article has a virtual location.
        if (!letto_) {
            ImpostaIstruzione(s_, QStringLiteral("SELECT COALESCE(PESOPICKING, 0) FROM UBICAZIONICLASS1 WHERE CODICE = :CLASSE"),
                              {{QStringLiteral("CLASSE"), classe_}});
            s_.execQuery();
            peso_ = s_.eof() ? 0 : s_.integerAt(0);
            s_.close();
            letto_ = true;
        }
        return peso_;
    }

private:
    plat::Statement& s_;
    QString classe_;
    qint64 peso_ = 0;
    bool letto_ = false;
};

// The locations holding the article, with their class weight, in the
// proposal's order: its stock rows (`stock`, in the order of their codes)
// and, when the stock outside every location counts, the virtual location
// of its progressive row `p`.
struct Riga {
    TCandidatoUbicazione c;
    qint64 Peso = 0;
};
std::vector<TCandidatoUbicazione> candidati(const TImpostazioniUbicazioni& imp, const std::vector<Giacenza>& stock,
                                            const Progressivo* p, PesoNonUbicato& pesoNonUbicato, double quantita)
{
    std::vector<Riga> righe;
    righe.reserve(stock.size() + 1);
    std::set<QString> visti;
    double liberaNonPesante = 0, ubicata = 0;
    for (const Giacenza& g : stock) {
        // The sum is taken before the filter below, so negative stock lowers it too: with a
        // progressive quantity of 10 and rows of 6 and -2, the located stock is 4 and 6 is left
        // outside the locations.
        ubicata += g.Presente;
        // One stock row per location: a code stored twice counts once.
        if (g.Presente <= 0 || !visti.insert(g.Codice).second) continue;
        Riga r;
        r.c.Ubicazione = g.Codice;
        r.c.Libera = g.Presente;
        // A location the warehouse does not list gets an empty type. AllocaUbicazioni counts
        // whatever is not TipoUbicazioneStock on the TipoUbicazioneRiass side, so such stock can
        // still be taken.
        r.c.Tipo = !g.Nota ? QString() : g.Classe == imp.ClassUbicazioniPesanti ? TipoUbicazioneStock : TipoUbicazioneRiass;
        r.Peso = g.Peso;
        // Only listed locations outside the heavy class enter this sum, which later decides the
        // direction of the sort.
        if (g.Nota && g.Classe != imp.ClassUbicazioniPesanti) liberaNonPesante += g.Presente;
        righe.push_back(r);
    }
    if (imp.NonUbicatoVirtuale) {
        const Progressivo nessuno;
        const Progressivo& pr = p ? *p : nessuno;
        // With 10 in the progressive row and 7 at locations, 3 are outside. The result can be 0 or
        // negative; the candidate is then still listed, but AllocaUbicazioni skips it for having
        // nothing free.
        const double nonUbicata = pr.Quantita - ubicata;
        liberaNonPesante += nonUbicata;
        if (!pr.Ubicazione.isEmpty()) {
            Riga r;
            r.c.Ubicazione = pr.Ubicazione;
            r.c.Libera = nonUbicata;
            r.c.Virtuale = true;
            r.c.Tipo = imp.ClassNonUbicato == imp.ClassUbicazioniPesanti ? TipoUbicazioneStock : TipoUbicazioneRiass;
            r.Peso = pesoNonUbicato();
            righe.push_back(r);
        }
    }
    // More than the picking faces hold: the lighter locations first;
    // otherwise the heavier; the smaller stock first within a weight.
    const bool leggereInPrima = quantita > liberaNonPesante;
    // The sort must be stable: at equal weight and equal free stock, locations keep the order of
    // their codes, and the virtual one, appended last, stays after them.
    std::stable_sort(righe.begin(), righe.end(), [leggereInPrima](const Riga& a, const Riga& b) {
        if (a.Peso != b.Peso) return leggereInPrima ? a.Peso < b.Peso : a.Peso > b.Peso;
        return a.c.Libera < b.c.Libera;
    });
    std::vector<TCandidatoUbicazione> c;
    c.reserve(righe.size());
    for (Riga& r : righe) c.push_back(std::move(r.c));
    return c;
}

// The location of the article's last loading movement in the warehouse,
// else its default location (`progressivo` reads its progressive row) when
// the warehouse has it; empty when neither. `s` and `ubicazioni` are kept
// for their texts.
QString ubicazioneCarico(plat::Statement& s, plat::Statement& ubicazioni, const TDocumentoProposta& doc,
                         const Chiave& k, const std::function<const Progressivo&(const Chiave&)>& progressivo)
{
    // The newest movement whose cause raises the present quantity wins, by date and then by id for
    // movements of the same day.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 M.UBICAZIONE FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                                     "WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :ART AND "
                                     "COALESCE(M.ESTENSIONECODICEART, '') = :EST AND C.MOVIMENTAQPRESENTE > 0 "
                                     "ORDER BY M.DATA DESC, M.ID DESC"),
                      {{QStringLiteral("MAG"), numeroMagazzino(doc.Magazzino)},
                       {QStringLiteral("ART"), k.first},
                       {QStringLiteral("EST"), k.second}});
    s.execQuery();
    const QString ultima = s.eof() ? QString() : QString::fromUtf8(s.textAt(0)).trimmed();
    s.close();
    // Only the newest movement is looked at. When its location is blank the search goes straight
    // to the default location, not to an older movement.
    if (!ultima.isEmpty()) return ultima;
    const QString predefinita = progressivo(k).Ubicazione;
    if (predefinita.isEmpty()) return QString();
    // The default location must be listed for this warehouse to be proposed, while the location of
    // a movement is returned without this check.
    ImpostaIstruzione(ubicazioni,
                      QStringLiteral("SELECT COUNT(*) FROM UBICAZIONI WHERE MAGAZZINO = :MAG AND CODICEUBICAZIONE = :UBI"),
                      {{QStringLiteral("MAG"), numeroMagazzino(doc.Magazzino)}, {QStringLiteral("UBI"), predefinita}});
    ubicazioni.execQuery();
    const bool esiste = !ubicazioni.eof() && ubicazioni.integerAt(0) > 0;
    ubicazioni.close();
    return esiste ? predefinita : QString();
}

QString campo(plat::Dataset& t, const QString& nome)
{
    // A column the table does not have reads as empty text, so callers can treat it like a blank
    // field.
    plat::Field* f = t.findField(nome);
    return f ? f->asString() : QString();
}

void scrivi(plat::Dataset& t, const QString& ubicazione, const QString& note)
{
    // Works on the current row, so callers move to the right one first. Location and note are
    // posted together, in one edit.
    t.edit();
    t.fieldByName(kUbicazione).setValue(ubicazione);
    t.fieldByName(kNote).setValue(note);
    t.post();
}

} // namespace

TImpostazioniUbicazioni LeggiImpostazioniUbicazioni(const std::function<QString(const QString&)>& tabx)
{
    // The two options are on for the exact text "1" and off for anything else. The classes are
    // trimmed because they are compared with trimmed classes of the stock rows; TagNonUbicato is
    // not, so spaces in it stay in front of the location shown.
    TImpostazioniUbicazioni i;
    i.NonUbicatoVirtuale = tabx(QStringLiteral("AbilitaNonUbicatoVirtuale")) == QLatin1String("1");
    i.NegativiUbicazioni = tabx(QStringLiteral("AbilitaNegativiUbicazioni")) == QLatin1String("1");
    i.ClassNonUbicato = tabx(QStringLiteral("ClassNonUbicato")).trimmed();
    i.ClassUbicazioniPesanti = tabx(QStringLiteral("ClassUbicazioniPesanti")).trimmed();
    i.TagNonUbicato = tabx(QStringLiteral("TagNonUbicato"));
    return i;
}

// Takes the quantity greedily from the candidates in the order given and lowers their Libera as it
// goes, so the caller's list is changed. For 10 against 4 free of TipoUbicazioneRiass and then 20
// of TipoUbicazioneStock, it takes 4 and 6, and the mixed tag carries both quantities. When the
// candidates run out, the shortfall is not reported as an error.
TAllocazioneUbicazione AllocaUbicazioni(double quantita, std::vector<TCandidatoUbicazione>& candidati,
                                        const QString& tagNonUbicato)
{
    TAllocazioneUbicazione a;
    double resto = quantita;
    QString tipoPrecedente;
    bool primo = true;
    for (TCandidatoUbicazione& c : candidati) {
        if (resto <= 0) break;
        if (c.Libera <= 0) continue;
        const QString mostrata = c.Virtuale ? tagNonUbicato + c.Ubicazione : c.Ubicazione;
        if (a.PrimaUbicazione.isEmpty()) a.PrimaUbicazione = mostrata;
        // Within a run of one type the first location is kept: two TipoUbicazioneRiass locations A
        // and B in a row leave A in UR. `primo` is needed because an empty type equals the initial
        // tipoPrecedente, and a first candidate of that kind would otherwise set nothing.
        if (primo || c.Tipo != tipoPrecedente) (c.Tipo == TipoUbicazioneStock ? a.US : a.UR) = mostrata;
        primo = false;
        const double presa = std::min(c.Libera, resto);
        (c.Tipo == TipoUbicazioneStock ? a.QuantitaStock : a.QuantitaRiass) += presa;
        c.Libera -= presa;
        resto -= presa;
        tipoPrecedente = c.Tipo;
    }
    // The mixed tag gets the quantity less the stock part, so what no location covered falls on
    // the other side: for 10 with 3 and 2 taken, it states 8 and 2. A quantity of 0 meets the
    // first test, but PrimaUbicazione stays empty and ProponiUbicazioni then ignores the tag.
    if (quantita == a.QuantitaStock)
        a.Tag = tagnote::TestoTipoUbicazione(TipoUbicazioneStock);
    else if (a.QuantitaRiass > 0 && a.QuantitaStock > 0)
        a.Tag = tagnote::TestoTipoUbicazioneMista(quantita - a.QuantitaStock, a.QuantitaStock, a.UR, a.US);
    else
        a.Tag = tagnote::TestoTipoUbicazione(TipoUbicazioneRiass);
    return a;
}

// Works in two stages, first the reads and decisions per article, then the writing of the rows.
// Returns how many rows with an article end without a location. For a load (`doc.Carico`) the
// articles come from the in-memory rows; otherwise they come from the stored rows, so an article
// typed but not yet saved gets no allocation.
int ProponiUbicazioni(plat::Database& db, plat::Transaction& tr, const TDocumentoProposta& doc, plat::MemTable& righe)
{
    tr.startIfNeeded();
    // One statement for each text, each prepared once for all the articles.
    auto istruzione = [&db, &tr] {
        auto s = std::make_unique<plat::Statement>(&db, &tr);
        s->decodeRows = false;
        return s;
    };
    const auto sRighe = istruzione(), sGiacenze = istruzione(), sProgressivo = istruzione(), sPeso = istruzione();
    std::vector<Chiave> ordine;
    const std::map<Chiave, Articolo> articoli = articoliMemorizzati(*sRighe, doc, ordine);
    const TImpostazioniUbicazioni& imp = doc.Impostazioni;
    // The progressive rows read so far (the virtual location, the default one).
    std::map<Chiave, Progressivo> progressivi;
    // Reads a progressive row at most once per article. References into a std::map survive later
    // insertions, so the one returned here, and the pointer handed to candidati, stay valid while
    // other articles are added.
    const std::function<const Progressivo&(const Chiave&)> progressivoDi = [&](const Chiave& k) -> const Progressivo& {
        auto it = progressivi.find(k);
        if (it == progressivi.end()) it = progressivi.emplace(k, progressivo(*sProgressivo, doc, k)).first;
        return it->second;
    };

    // What each row gets, decided before any row changes.
    std::map<Chiave, QString> ubicazioneCarico_;
    std::map<Chiave, TAllocazioneUbicazione> allocazioni;
    if (doc.Carico) {
        const auto sMovimenti = istruzione(), sUbicazioni = istruzione();
        for (int r = 0; r < righe.recordCount(); ++r) {
            righe.moveTo(r);
            const Chiave k = chiave(campo(righe, kArticolo), campo(righe, kEstensione));
            // An empty result is stored as well, so an article with no location found is not
            // searched again for its other rows.
            if (!k.first.isEmpty() && !ubicazioneCarico_.count(k))
                ubicazioneCarico_[k] = ubicazioneCarico(*sMovimenti, *sUbicazioni, doc, k, progressivoDi);
        }
    } else {
        PesoNonUbicato pesoNonUbicato(*sPeso, imp.ClassNonUbicato);
        // The allocation is made once per article on its total quantity, and its rows all receive
        // the same first location and tag. Stock taken for one article does not concern the
        // others, since candidates are built anew for each.
        for (const Chiave& k : ordine) {
            const Articolo& a = articoli.at(k);
            if (a.Ubicato) continue;
            const std::vector<Giacenza> stock = giacenze(*sGiacenze, doc, k);
            std::vector<TCandidatoUbicazione> c =
                candidati(imp, stock, imp.NonUbicatoVirtuale ? &progressivoDi(k) : nullptr, pesoNonUbicato, a.Quantita);
            allocazioni[k] = AllocaUbicazioni(a.Quantita, c, imp.TagNonUbicato);
        }
    }

    int senza = 0;
    righe.disableControls();
    // The destructor turns the controls on again on every way out, an exception included. It also
    // runs after the final move to the first row, so the controls see the finished table.
    struct Riabilita {
        plat::MemTable& t;
        ~Riabilita() { t.enableControls(); }
    } riabilita{righe};
    // The rows are read in place, a row being edited posted first (as a
    // move would); only a row that changes is moved to.
    if (righe.recordCount() > 0 && righe.isEditing()) righe.post();
    const int cArticolo = righe.fieldIndex(kArticolo), cEstensione = righe.fieldIndex(kEstensione),
              cUbicazione = righe.fieldIndex(kUbicazione), cNote = righe.fieldIndex(kNote);
    auto testo = [&righe](int r, int c) {
        // A column that is absent has a negative index and reads as empty, like campo does for the
        // current row.
        return c < 0 ? QString() : plat::Value{righe.rowValue(r, c), righe.fieldDef(c).type}.asString();
    };
    for (int r = 0; r < righe.recordCount(); ++r) {
        const Chiave k = chiave(testo(r, cArticolo), testo(r, cEstensione));
        if (k.first.isEmpty()) continue;
        const QString prima = testo(r, cUbicazione), notePrima = testo(r, cNote);
        QString ubicazione = prima, note = notePrima;
        if (doc.Carico) {
            const QString& u = ubicazioneCarico_[k];
            // For a load the location found replaces one already in the row; when none was found
            // the row keeps what it had.
            if (!u.isEmpty()) ubicazione = u;
        } else if (auto a = allocazioni.find(k); a != allocazioni.end() && !a->second.PrimaUbicazione.isEmpty()) {
            ubicazione = a->second.PrimaUbicazione;
            // The tag is appended after a space and the note typed so far is kept. Articles
            // already tagged in the stored rows have no allocation and do not come here.
            note += QLatin1Char(' ') + a->second.Tag;
        }
        if (ubicazione.trimmed().isEmpty()) {
            auto a = articoli.find(k);
            const bool ubicato = a != articoli.end() && a->second.Ubicato;
            // Last resort, for loads too: with NegativiUbicazioni on, the default location is
            // proposed behind TagNonUbicato whatever its stock. It is refused when another stored
            // row of the article already has a location; the blank row is then counted in `senza`.
            if (!ubicato && imp.NegativiUbicazioni && !progressivoDi(k).Ubicazione.isEmpty()) {
                ubicazione = imp.TagNonUbicato + progressivoDi(k).Ubicazione;
                note += QLatin1Char(' ') + tagnote::TestoTipoUbicazione(TipoUbicazioneRiass);
            } else {
                ++senza;
            }
        }
        // Rows whose location and note are unchanged are neither moved to nor posted.
        if (ubicazione != prima || note != notePrima) {
            righe.moveTo(r);
            scrivi(righe, ubicazione, note);
        }
    }
    if (righe.recordCount() > 0) righe.first();
    return senza;
}

// ---------------------------------------------------------------- split by picks

namespace {

QString testoNumero(const QVariant& v) { return plat::floatToStr(v.toDouble()); }

// The tolerance absorbs the noise of binary fractions: 2.9999999999 counts as whole and 2.5 does
// not. Values that pass are later rounded with llround, not cut, so the first becomes 3.
bool intero(double v) { return std::fabs(v - std::round(v)) < 1e-9; }

// A whole pick quantity above 0, read with the decimal comma.
bool quantitaPick(const QString& testo, qint64& q)
{
    // "4,0" gives 4, while "2,5", "0" and text that is no number are refused. "1.000,5" is refused
    // too, because it turns into "1.000.5". On refusal `q` is left as it was.
    bool ok = false;
    const double v = QString(testo).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !intero(v) || v <= 0) return false;
    q = qint64(std::llround(v));
    return true;
}

QString testo(const QVariantMap& r, const QString& c) { return r.value(c).toString(); }

// A pick quantity that is a number but not a whole one above 0.
bool numeroNonIntero(const QString& testo)
{
    bool ok = false;
    const double v = QString(testo).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && v > 0 && !intero(v);
}

} // namespace

// Cuts the rows so that each piece has one pick location. A first pass checks the whole document,
// a second builds the pieces, and a last step puts them in order and renumbers them. The input
// rows are never changed. A refusal at any point returns a message in Avviso and no rows, so a
// caller never receives half a split.
TEsitoSplit SplitRighePerPick(const std::vector<QVariantMap>& righe, const TFunzioneImportoRiga& importo, int decimali,
                              const TOpzioniSplit& opzioni)
{
    const QString& colonnaQuantita = opzioni.ColonnaQuantita;
    auto nonIntere = [](const QString& nr) {
        return QStringLiteral("Attenzione: la riga ") + nr + QStringLiteral(" ha quantità non intere");
    };
    TEsitoSplit e;
    auto rifiuta = [&](const QString& m) {
        e.Avviso = m;
        e.Righe.clear();
        return e;
    };
    // The last step marks the rows it returns with NUMERATA 1, so a single marked row shows that
    // the split was already done.
    for (const QVariantMap& r : righe)
        if (r.value(kNumerata).toInt() == 1)
            return rifiuta(QStringLiteral("Attenzione: è già stato eseguito Duplica/splitta tutto doc dopo barcode ver. "));

    // Check pass: every row with an article has its picks, the first row of
    // each article holds them, and they cover the document's total.
    struct Pick {
        QString Ubicazione;
        qint64 Quantita = 0;
    };
    std::map<Chiave, std::vector<Pick>> pick;
    double totaleDocumento = 0;
    qint64 totalePrelevato = 0;
    for (const QVariantMap& r : righe) {
        const Chiave k = chiave(testo(r, kArticolo), testo(r, kEstensione));
        const double q = r.value(colonnaQuantita).toDouble();
        // Added before the test on the article, so a quantity on a description row counts too: 5
        // on an article and 1 on a description give 6, which picks for 5 do not match.
        totaleDocumento += q;
        if (k.first.isEmpty()) continue;
        const QString nr = testoNumero(r.value(kNRiga));
        if (!tagnote::HaPick(testo(r, kNote)))
            return rifiuta(QStringLiteral("Attenzione: la riga ") + nr +
                           QStringLiteral(" non presenta le note tecniche di picking"));
        if ((!intero(q) || q < 0) && opzioni.AvvisoBreveNonIntere) return rifiuta(nonIntere(nr));
        if (!intero(q) || q < 0)
            return rifiuta(QStringLiteral("Attenzione: la riga ") + nr + QStringLiteral(" ha una quantità (") +
                           plat::floatToStr(q) + QStringLiteral(") che non si può suddividere per ubicazione"));
        // Picks are taken from the article's first row alone, although the other rows must hold
        // some as well. Rows of 3 and 2 that both carry the picks for 5 must count 5, not 10.
        if (pick.count(k)) continue;
        std::vector<Pick>& p = pick[k];
        for (const tagnote::TPick& t : tagnote::PickDelleNote(testo(r, kNote))) {
            Pick x{t.Ubicazione.trimmed(), 0};
            // With AvvisoBreveNonIntere a pick of "2,5" gets the short message; text that is no
            // number, or a zero, falls through to the longer one below, which names the location.
            if (!quantitaPick(t.Quantita, x.Quantita) && opzioni.AvvisoBreveNonIntere && numeroNonIntero(t.Quantita))
                return rifiuta(nonIntere(nr));
            if (!quantitaPick(t.Quantita, x.Quantita))
                return rifiuta(QStringLiteral("Attenzione: la riga ") + nr + QStringLiteral(" ha una quantità di picking non valida (") +
                               t.Quantita.trimmed() + QStringLiteral(") per l'ubicazione ") + x.Ubicazione);
            totalePrelevato += x.Quantita;
            p.push_back(x);
        }
    }
    // Compares the document as a whole, so a surplus on one article can hide a shortage on
    // another. With A needing 5 and picked 4, and B needing 4 and picked 5, both totals are 9; the
    // build pass then refuses A.
    if (!intero(totaleDocumento) || qint64(std::llround(totaleDocumento)) != totalePrelevato)
        return rifiuta(QStringLiteral("Attenzione: la quantità totale nel documento non copre la quantità totale prelevata"));

    // Build pass: each article's rows walk its picks in row order.
    struct Pezzo {
        // NRiga is the number of the row a piece comes from and Prog its place within that row,
        // from 1. Together they restore the document's order after the pieces are built article by
        // article.
        qint64 NRiga, Prog;
        QVariantMap Valori;
    };
    std::vector<Pezzo> pezzi;
    std::set<Chiave> fatti;
    for (const QVariantMap& r : righe) {
        const Chiave k = chiave(testo(r, kArticolo), testo(r, kEstensione));
        const qint64 nriga = r.value(kNRiga).toLongLong();
        if (k.first.isEmpty()) {
            // A row without an article passes through whole, with its location blanked.
            QVariantMap v = r;
            v[kUbicazione] = QString();
            pezzi.push_back({nriga, 1, v});
            continue;
        }
        // The first row of an article handles all its rows at once, since they draw on the same
        // picks. With rows of 5 and 2 and picks of 4 at X and 3 at Y, the first row becomes 4 at X
        // and 1 at Y, and the second 2 at Y.
        if (!fatti.insert(k).second) continue;
        std::vector<Pick> p = pick[k];
        const QString note = testo(r, kNote);
        size_t corrente = 0;
        for (const QVariantMap& g : righe) {
            if (chiave(testo(g, kArticolo), testo(g, kEstensione)) != k) continue;
            const qint64 nr = g.value(kNRiga).toLongLong();
            qint64 resto = std::llround(g.value(colonnaQuantita).toDouble()), prog = 1;
            const QString memorizzata = testo(g, kUbicazione).trimmed();
            auto pezzo = [&](qint64 quantita, const QString& ubicazione) {
                // A piece starts as a copy of its source row, then takes the notes of the
                // article's first row. The amount is computed again for the piece's own quantity
                // and rounded, so the rounded pieces may not add up exactly to the former amount.
                QVariantMap v = g;
                v[kNote] = note;
                v[kUbicazione] = ubicazione;
                v[colonnaQuantita] = double(quantita);
                v[QStringLiteral("IMPORTO")] =
                    Arrotonda(decimali, importo(g.value(QStringLiteral("PREZZOUNITARIO")).toDouble(), quantita,
                                                g.value(QStringLiteral("SCONTO")).toDouble(),
                                                g.value(QStringLiteral("SCONTO2")).toDouble(),
                                                g.value(QStringLiteral("SCONTO3")).toDouble()));
                if (ubicazione != memorizzata) e.Cambiato = true;
                pezzi.push_back({nr, prog++, v});
            };
            if (resto == 0) {
                // A row of no quantity stays, at the pick in course.
                pezzo(0, corrente < p.size() ? p[corrente].Ubicazione : memorizzata);
                continue;
            }
            while (resto > 0) {
                if (corrente >= p.size())
                    return rifiuta(QStringLiteral("Attenzione: i prelievi dell'articolo ") + k.first +
                                   QStringLiteral(" non coprono la quantità della riga ") + testoNumero(g.value(kNRiga)));
                // Both sides are above 0 here, because quantitaPick admits no pick of 0 and an
                // exhausted pick is left at once, so each turn takes at least 1 and the loop ends.
                const qint64 t = std::min(resto, p[corrente].Quantita);
                pezzo(t, p[corrente].Ubicazione);
                resto -= t;
                p[corrente].Quantita -= t;
                if (p[corrente].Quantita == 0) ++corrente;
            }
            // `prog` starts at 1 and grows with each piece, so above 2 means that the row was cut
            // in two or more.
            if (prog > 2) e.Cambiato = true;
        }
    }
    // Pieces (1,1), (1,2) and (3,1) are numbered 1, 2 and 3 below. Being stable, the sort leaves
    // source rows that share an NRIGA in the order they were built.
    std::stable_sort(pezzi.begin(), pezzi.end(), [](const Pezzo& a, const Pezzo& b) {
        return a.NRiga != b.NRiga ? a.NRiga < b.NRiga : a.Prog < b.Prog;
    });
    int n = 0;
    for (Pezzo& p : pezzi) {
        p.Valori[kNRiga] = ++n;
        p.Valori[kNumerata] = 1;
        e.Righe.push_back(std::move(p.Valori));
    }
    return e;
}

std::vector<QVariantMap> RigheDellaTabella(plat::Dataset& t)
{
    std::vector<QVariantMap> righe;
    const QStringList nomi = t.fieldNames();
    for (int r = 0; r < t.recordCount(); ++r) {
        QVariantMap m;
        // Values are read by row index, without moving the current row. The upper-case keys are
        // what SplitRighePerPick and SostituisciRighe look up.
        for (int c = 0; c < nomi.size(); ++c) m[nomi[c].toUpper()] = t.rowValue(r, c);
        righe.push_back(std::move(m));
    }
    return righe;
}

bool SplitDaProporre(const std::vector<QVariantMap>& righe)
{
    auto testo = [](const QVariantMap& r, const QString& c) { return r.value(c).toString(); };
    // An empty document, or one whose single row has no article, has nothing to split.
    if (righe.empty() || (righe.size() == 1 && testo(righe[0], kArticolo).trimmed().isEmpty())) return false;
    for (const QVariantMap& r : righe) {
        if (testo(r, kArticolo).trimmed().isEmpty()) continue;
        const QString note = testo(r, kNote);
        // One article row lacking the type tag, the picks or a location, or already numbered,
        // rules out the proposal for the whole document.
        if (!tagnote::HaTipoUbicazione(note) || !tagnote::HaPick(note) || testo(r, kUbicazione).trimmed().isEmpty() ||
            r.value(kNumerata).toInt() == 1)
            return false;
    }
    return true;
}

// Replaces all the rows of the table with the given ones, posted one at a time, so a failure
// midway leaves the table with the rows written until then.
void SostituisciRighe(plat::MemTable& t, const std::vector<QVariantMap>& nuove)
{
    t.disableControls();
    struct Riabilita {
        plat::MemTable& t;
        ~Riabilita() { t.enableControls(); }
    } riabilita{t};
    if (t.active()) t.emptyTable();
    const QStringList nomi = t.fieldNames();
    for (const QVariantMap& r : nuove) {
        t.append();
        for (const QString& n : nomi) {
            const auto v = r.constFind(n.toUpper());
            // A column without a key in the map keeps what append() gave it, and a key without a
            // column is ignored.
            if (v != r.constEnd()) t.fieldByName(n).setValue(*v);
        }
        t.post();
    }
    if (!t.isEmpty()) t.first();
}

// ---------------------------------------------------------------- location list of a row

namespace {

// The stock-by-location list of the current row's article, after the
// refusals of a missing row or article (null then).
std::unique_ptr<TListaUbicazioniForm> listaRiga(QWidget* owner, TDataModuleLert& modulo, plat::MemTable& righe,
                                                const QString& tabellaTestata, const QString& id)
{
    const QString codice = campo(righe, kArticolo).trimmed();
    // Tells an empty table from a current row that has no article, since the two get different
    // messages.
    if (righe.recordCount() == 0 && codice.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo selezionato"));
        return nullptr;
    }
    if (codice.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una riga con articolo"));
        return nullptr;
    }
    return TListaUbicazioniForm::CreateDoc(owner, &modulo, codice, campo(righe, kEstensione).trimmed(),
                                           QStringLiteral("INFORMATIVA"), id, tabellaTestata);
}

} // namespace

// Only shows the list: the dialog's result is ignored and the row stays as it is.
void MostraUbicazioniArticoloRiga(QWidget* owner, TDataModuleLert& modulo, plat::MemTable& righe,
                                  const QString& tabellaTestata, const QString& id)
{
    if (auto lista = listaRiga(owner, modulo, righe, tabellaTestata, id)) lista->showModal();
}

// Writes the location chosen in the list to the current row, after the row's article has been
// found once at most in the stored document and the stock has been found sufficient. A cancelled
// dialog, an empty list, a failed save or a refused check returns before the location is written;
// a row being edited has by then been posted all the same.
void MostraUbicazioniRigaCorrente(QWidget* owner, TDataModuleLert& modulo, plat::MemTable& righe,
                                  const QString& tabellaTestata, const QString& tabellaRighe, const QString& id,
                                  const std::function<bool()>& salva, const QString& colonnaLegame,
                                  const QString& colonnaQuantita)
{
    auto lista = listaRiga(owner, modulo, righe, tabellaTestata, id);
    if (!lista) return;
    if (righe.isEditing()) righe.post();
    const QString codice = campo(righe, kArticolo).trimmed(), estensione = campo(righe, kEstensione).trimmed();
    // Kept because the save below may move the current row; the row is found again by this
    // position before writing.
    const int riga = righe.recNo();
    if (campo(righe, kUbicazione).trimmed().isEmpty()) lista->MostraRitorna();
    if (lista->showModal() != plat::mrOk) return;
    plat::Dataset& scelta = lista->SourceUbicazioni();
    if (scelta.isEmpty()) return;
    const QString ubicazione = scelta.fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString().trimmed();
    const double presente = scelta.fieldByName(QStringLiteral("QUANTITAPRESENTE")).asFloat();
    const QString classe = scelta.fieldByName(QStringLiteral("CLASSIFICAZIONE")).asString();
    // The save comes before the count, which reads the stored rows and would miss those only in
    // memory. An empty `salva` skips the save and goes on.
    if (salva && !salva()) return;
    TTabXForm* ctx = modulo.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COUNT(*) FROM ") + identificatore(tabellaRighe) +
                          QStringLiteral(" WHERE ") + identificatore(colonnaLegame) +
                          QStringLiteral(" = :ID AND CODICEARTICOLO = :ART AND COALESCE(ESTENSIONECODICE, '') = :EST"),
                      {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("ART"), codice}, {QStringLiteral("EST"), estensione}});
    q.open();
    const qint64 volte = q.eof() ? 0 : q.field(0)->asInt64();
    q.close();
    // The current row itself accounts for one, so 1 passes and 2 is refused: the same article and
    // extension must not be in the document twice.
    if (volte > 1) {
        Errore(QStringLiteral("Attenzione: il prodotto ") + codice +
               QStringLiteral(" risulta già presente in questo documento, impossibile procedere"));
        return;
    }
    if (riga >= 0 && riga < righe.recordCount()) righe.moveTo(riga);
    // Both quantities are cut to whole numbers before they are compared: stock of 4.8 counts as 4
    // and is refused for a request of 5, while equal numbers pass.
    const qint64 richiesta = qint64(righe.fieldByName(colonnaQuantita).asFloat());
    if (qint64(presente) < richiesta) {
        Errore(QStringLiteral("Attenzione: la quantità dell'ubicazione scelta (") + QString::number(qint64(presente)) +
               QStringLiteral(") è minore dalla quantità richiesta (") + QString::number(richiesta) + QStringLiteral(")"));
        return;
    }
    // The note goes through SenzaTipoUbicazione before the new tag is added, so a second choice
    // does not pile up tags.
    scrivi(righe, ubicazione, tagnote::SenzaTipoUbicazione(campo(righe, kNote)) + tagnote::TestoTipoUbicazione(classe));
}

} // namespace warf
