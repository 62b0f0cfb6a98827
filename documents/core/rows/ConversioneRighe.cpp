#include "documents/core/rows/ConversioneRighe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <limits>

#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

bool testuale(const plat::FieldDef& d) { return d.type == plat::FieldType::Text || d.type == plat::FieldType::FixedText; }

// Column `i` of the current row as text (empty for a null): a text column
// (`testo`) straight from the fetched row, another as its value's text.
QString testoAt(const plat::Statement& r, int i, bool testo)
{
    if (r.isNullAt(i)) return QString();
    if (testo) {
        const QByteArrayView b = r.textAt(i);
        return QString::fromUtf8(b.data(), b.size());
    }
    return r.valueAt(i).toString();
}

// Whether column `i` of the current row, a description, bounds a kit group
// (RigheContate: a text starting with "*" or "<"): a text column
// (`testo`) judged from its bytes, no text made.
bool confineKitAt(const plat::Statement& r, int i, bool testo)
{
    if (testo) {
        const QByteArrayView b = r.textAt(i);
        return !b.isEmpty() && (b.front() == '*' || b.front() == '<');
    }
    const QString t = testoAt(r, i, false);
    return !t.isEmpty() && (t.front() == QLatin1Char('*') || t.front() == QLatin1Char('<'));
}

// Whether column `i` of the current row holds no data, as ValoriSenzaDati
// judges a value: a text (`testo`) of blanks alone read from its bytes, any
// other (a note's blob) decoded and judged there.
bool vuotoAt(const plat::Statement& r, int i, bool testo)
{
    if (r.isNullAt(i)) return true;
    if (testo) {
        const QByteArrayView b = r.textAt(i);
        for (const char ch : b) {
            const auto u = static_cast<unsigned char>(ch);
            if (u == ' ' || (u >= '\t' && u <= '\r')) continue;
            if (u < 0x80) return false;
            return ValoriSenzaDati({QString::fromUtf8(b.data(), b.size())});
        }
        return true;
    }
    return ValoriSenzaDati({r.valueAt(i)});
}

// Whether two names are the same text: the same characters at the same
// place (a caller's literal, the same at every call) without reading them.
bool stessoNome(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The read and the update of one kind's conversion, composed at its first
// conversion and kept for the next (a kind converts its rows under the
// same names every time).
struct TestiConversione {
    QString tabella, legame, quantita;
    bool contati;
    QString lettura, aggiornamento;
};
const TestiConversione& Testi(const TConversioneRighe& c)
{
    // A deque: a kind's texts stay where they are as other kinds' come.
    thread_local std::deque<TestiConversione> composti;
    for (const TestiConversione& t : composti)
        if (t.contati == c.ValoriContati && stessoNome(t.tabella, c.Tabella) && stessoNome(t.legame, c.Legame) &&
            stessoNome(t.quantita, c.Quantita))
            return t;
    const QString colonne = QStringLiteral("NRIGA, PREZZOUNITARIO, ") + c.Quantita + QStringLiteral(", SCONTO, SCONTO2, SCONTO3");
    QString lettura;
    if (c.ValoriContati) {
        lettura = QStringLiteral("SELECT ") + colonne +
                  QStringLiteral(", CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, IMPORTO, CODIVA, NOTE FROM ") + c.Tabella +
                  QStringLiteral(" WHERE ") + c.Legame + QStringLiteral(" = :ID ORDER BY NRIGA");
    } else {
        // Only the priced rows, read in the order the engine finds them
        // (an index walk in row order made the read about 15% dearer)
        // and put in row order after.
        lettura = QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + c.Tabella + QStringLiteral(" WHERE ") +
                  c.Legame + QStringLiteral(" = :ID AND PREZZOUNITARIO IS NOT NULL");
    }
    composti.push_back({c.Tabella, c.Legame, c.Quantita, c.ValoriContati, lettura,
                        QStringLiteral("UPDATE ") + c.Tabella +
                            QStringLiteral(" SET PREZZOUNITARIO = :PREZZO, IMPORTO = :IMPORTO WHERE ") + c.Legame +
                            QStringLiteral(" = :ID AND NRIGA = :NRIGA")});
    return composti.back();
}

} // namespace

TRigheConvertite ConvertiRigheDocumento(plat::Database& db, plat::Transaction& tr, const TConversioneRighe& c,
                                        qint64 documento)
{
    tr.startIfNeeded();
    // The kind's amount comes rounded to `Decimali`: rounding it again
    // gives it back while its scaled value stays below 2^50 (the double
    // then lies within an eighth of a unit of its scaled decimal text);
    // above, it is rounded again.
    long double scala = 1;
    for (int k = 0; k < c.Decimali; ++k) scala *= 10;
    const long double arrotondato = 1125899906842624.0L / scala;
    // The same bound for an amount as the rows' rule gives it, a double:
    // the least double not below it, so that a double lies below the one
    // exactly when it lies below the other.
    double arrotondatoDouble = double(arrotondato);
    if ((long double)arrotondatoDouble < arrotondato)
        arrotondatoDouble = std::nextafter(arrotondatoDouble, std::numeric_limits<double>::infinity());
    // A priced row's key and new values: what its update binds, no more
    // (the conversion of a large order writes and reads them once each).
    struct Nuova {
        qint64 nriga;
        double prezzo, importo;
    };
    std::vector<Nuova> nuove;
    TRigheConvertite esito;
    // The priced rows' vector made at once as large as the last
    // conversion's (a document is mostly converted there and back), within
    // a bound: no row is copied into a larger vector while the rows are
    // read.
    static std::atomic<size_t> righeUltime{0};
    nuove.reserve(std::min<size_t>(righeUltime.load(std::memory_order_relaxed), 1u << 16));
    // With the count, the rows are counted as they are read, as
    // RigheContateInArchivio counts them where no row bounds a kit group:
    // every row by its data alone, a converted one by the amount computed,
    // which its column keeps when it keeps as many decimals as `Decimali`.
    // Where a column keeps fewer, or a row bounds a group (a head or a
    // closing), the rows are counted from the archive once written.
    bool dallArchivio = false;
    const TestiConversione& testi = Testi(c);
    // Whether the rows came in row order (the counted ones always do): the
    // priced rows alone are put in order after the read when they did not.
    // Told against the last row's number kept at hand, no branch per row
    // (the vector's last row looked at past a test of its emptiness sent
    // every row to a line of code of its own, out of the loop's).
    bool inOrdine = true;
    qint64 ultimaRiga = std::numeric_limits<qint64>::min();
    {
        plat::Statement r(&db, &tr);
        r.setSql(testi.lettura);
        // Every value read straight from the fetched rows: none is kept
        // but what the conversion and the count need.
        r.decodeRows = false;
        r.setParamAt(0, documento);
        r.execQuery();
        // The kinds of the columns the count reads, told once.
        bool testo[12] = {};
        bool codiceIntero = false;
        if (c.ValoriContati) {
            for (int i : {6, 7, 8, 11}) testo[i] = testuale(r.fieldDef(i));
            const plat::FieldType t = r.fieldDef(10).type;
            codiceIntero = t == plat::FieldType::SmallInt || t == plat::FieldType::Integer || t == plat::FieldType::BigInt;
            const int decimali = c.Decimali;
            const auto esatta = [decimali](const plat::FieldDef& d) {
                return d.type == plat::FieldType::Double || d.type == plat::FieldType::Float ||
                       (d.type == plat::FieldType::Numeric && d.scale >= decimali);
            };
            dallArchivio = !(esatta(r.fieldDef(1)) && esatta(r.fieldDef(9)));
        }
        // A priced row converted: its key and new values kept for its
        // update.
        const long double cambio = c.Cambio;
        const bool moltiplica = c.Moltiplica;
        const int decimaliRighe = c.Decimali;
        // The row's values read in column order, each kept as read (a
        // double) until the rule takes it. Inline in each loop below.
        const auto convertita = [&](const plat::Statement& r) __attribute__((always_inline)) {
            const long double v = r.numberAt(1);
            const long double prezzo = moltiplica ? v * cambio : v / cambio;
            const double quantita = r.numberAt(2), sconto1 = r.numberAt(3), sconto2 = r.numberAt(4),
                         sconto3 = r.numberAt(5);
            const double importo = ImportoRigaDocumento(decimaliRighe, prezzo, quantita, sconto1, sconto2, sconto3);
            const qint64 nriga = r.integerAt(0);
            inOrdine &= nriga >= ultimaRiga;
            ultimaRiga = nriga;
            nuove.push_back({nriga, Arrotonda(decimaliRighe, prezzo),
                             std::fabs(importo) < arrotondatoDouble ? importo : Arrotonda(decimaliRighe, importo)});
        };
        // Without the count the statement reads only the priced rows, each
        // converted in a loop of its own: a loop that also carries the
        // count's tests spreads over more lines of code, and on a large
        // order those lines push the engine's code out of the instruction
        // cache (the same instructions then take longer).
        const bool valoriContati = c.ValoriContati;
        if (!valoriContati)
            for (; !r.eof(); r.next()) convertita(r);
        bool contando = valoriContati && !dallArchivio;
        for (; valoriContati && !r.eof(); r.next()) {
            const bool prezzato = !r.isNullAt(1);
            if (prezzato) convertita(r);
            if (!contando) continue;
            // A row that bounds a kit group: the rows are counted from the
            // archive, the rest only converted.
            if (confineKitAt(r, 8, testo[8])) {
                dallArchivio = true;
                contando = false;
                continue;
            }
            // A priced row has data; another is read further, its note
            // last (ValoriSenzaDati).
            if (!prezzato && vuotoAt(r, 6, testo[6]) && vuotoAt(r, 8, testo[8]) && r.isNullAt(2) && r.isNullAt(9) &&
                vuotoAt(r, 11, testo[11]))
                continue;
            // The VAT code as the count keeps it (CodiceIvaContato, an
            // integer one straight from the row).
            qint64 codice = 0;
            if (codiceIntero) {
                if (r.isNullAt(10)) continue;
                codice = r.integerAt(10);
            } else {
                const QVariant v = CodiceIvaContato(r.valueAt(10));
                if (v.isNull()) continue;
                codice = v.toLongLong();
            }
            if (prezzato) esito.Somme.Aggiungi(codice, nuove.back().importo, decimaliRighe);
            else esito.Somme.Aggiungi(codice, r.numberAt(9));
        }
        r.close();
    }
    righeUltime.store(nuove.size(), std::memory_order_relaxed);
    // The counted rows come read in row order: only the priced rows alone
    // may need putting in order.
    if (!inOrdine) std::sort(nuove.begin(), nuove.end(), [](const Nuova& a, const Nuova& b) { return a.nriga < b.nriga; });
    const QString& sql = testi.aggiornamento;
    plat::Statement u(&db, &tr);
    u.setSql(sql);
    u.prepare();
    u.setParamAt(2, documento);
    for (const Nuova& n : nuove) {
        u.setParamAt(0, n.prezzo);
        u.setParamAt(1, n.importo);
        u.setParamAt(3, n.nriga);
        try {
            u.execQuery();
        } catch (const plat::DbError& e) {
            if (!c.Ambito) throw;
            c.Ambito->Registra(sql, {{QStringLiteral("PREZZO"), n.prezzo},
                                     {QStringLiteral("IMPORTO"), n.importo},
                                     {QStringLiteral("ID"), documento},
                                     {QStringLiteral("NRIGA"), n.nriga}});
            throw ErroreScrittura(e, sql);
        }
        esito.SommaImporti += n.importo;
    }
    u.close();
    if (dallArchivio) {
        esito.Somme = TSommeIva();
        for (const TRigaContataArchivio& r : RigheContateInArchivio(db, tr, c.Tabella, c.Legame, documento))
            esito.Somme.Aggiungi(r);
    }
    return esito;
}

} // namespace warf
