#include "documents/core/rows/ConversioneRighe.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "articles/bom/TagDistintaDescrizione.h"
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

// Column `i` of the current row as the kit groups read a description: its
// text where it may bound a group (RigheContate: only a text starting with
// "*" or "<" does), else empty, so that no text is made for a plain row.
QString descrizioneKitAt(const plat::Statement& r, int i, bool testo)
{
    if (testo) {
        const QByteArrayView b = r.textAt(i);
        if (b.isEmpty() || (b.front() != '*' && b.front() != '<')) return QString();
        return QString::fromUtf8(b.data(), b.size());
    }
    return testoAt(r, i, false);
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

} // namespace

TRigheConvertite ConvertiRigheDocumento(plat::Database& db, plat::Transaction& tr, const TConversioneRighe& c,
                                        qint64 documento)
{
    tr.startIfNeeded();
    const auto converti = [&c](long double v) { return c.Moltiplica ? v * c.Cambio : v / c.Cambio; };
    // The kind's amount comes rounded to `Decimali`: rounding it again
    // gives it back while its scaled value stays below 2^50 (the double
    // then lies within an eighth of a unit of its scaled decimal text);
    // above, it is rounded again.
    long double scala = 1;
    for (int k = 0; k < c.Decimali; ++k) scala *= 10;
    const long double arrotondato = 1125899906842624.0L / scala;
    // A priced row's key and new values: what its update binds, no more
    // (the conversion of a large order writes and reads them once each).
    struct Nuova {
        qint64 nriga;
        double prezzo, importo;
    };
    std::vector<Nuova> nuove;
    // With the count: every row as the count keeps it, in row order, its
    // VAT code told once (none: `conCodice` false) and its amount; a
    // converted row's the one computed (`calcolato`), unless its update is
    // to return the stored one. No value is made per row.
    struct Contata {
        qint64 codice;
        double importo;
        bool conCodice, contata, calcolato;
    };
    std::vector<Contata> contate;
    // With the stored values returned by the updates: the place of each
    // priced row among the rows counted.
    std::vector<size_t> posti;
    TRigheConvertite esito;
    // The rows' vectors made at once as large as the last conversion's
    // rows (a document is mostly converted there and back), within a bound:
    // no row is copied into a larger vector while the rows are read.
    static std::atomic<size_t> righeUltime{0};
    const size_t attese = std::min<size_t>(righeUltime.load(std::memory_order_relaxed), 1u << 16);
    nuove.reserve(attese);
    if (c.ValoriContati) contate.reserve(attese);
    // A price and an amount rounded to `Decimali` are stored as they are
    // when their columns keep as many decimals; otherwise each row's stored
    // values come back from its update.
    bool restituiti = false;
    // The rows whose description bounds a kit group (a head or a closing),
    // with it: without one every row counts by its data alone; with one the
    // rows are counted as RigheContateDaValori counts them, below.
    std::vector<std::pair<size_t, QString>> confini;
    {
        plat::Statement r(&db, &tr);
        const QString colonne = QStringLiteral("NRIGA, PREZZOUNITARIO, ") + c.Quantita + QStringLiteral(", SCONTO, SCONTO2, SCONTO3");
        if (c.ValoriContati) {
            r.setSql(QStringLiteral("SELECT ") + colonne +
                     QStringLiteral(", CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, IMPORTO, CODIVA, NOTE FROM ") + c.Tabella +
                     QStringLiteral(" WHERE ") + c.Legame + QStringLiteral(" = :ID ORDER BY NRIGA"));
        } else {
            // Only the priced rows, read in the order the engine finds them
            // (an index walk in row order made the read about 15% dearer)
            // and put in row order below.
            r.setSql(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + c.Tabella + QStringLiteral(" WHERE ") +
                     c.Legame + QStringLiteral(" = :ID AND PREZZOUNITARIO IS NOT NULL"));
        }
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
            restituiti = !(esatta(r.fieldDef(1)) && esatta(r.fieldDef(9)));
        }
        for (; !r.eof(); r.next()) {
            // Without the count the statement reads only the priced rows.
            const bool prezzato = !c.ValoriContati || !r.isNullAt(1);
            if (prezzato) {
                const long double prezzo = converti(r.numberAt(1));
                const long double importo =
                    ImportoRigaDocumento(c.Decimali, prezzo, r.numberAt(2), r.numberAt(3), r.numberAt(4), r.numberAt(5));
                nuove.push_back({r.integerAt(0), Arrotonda(c.Decimali, prezzo),
                                 fabsl(importo) < arrotondato ? double(importo) : Arrotonda(c.Decimali, importo)});
                if (restituiti) posti.push_back(contate.size());
            }
            if (!c.ValoriContati) continue;
            // The VAT code as the count keeps it (CodiceIvaContato, an
            // integer one straight from the row).
            Contata& v = contate.emplace_back();
            if (codiceIntero) {
                v.conCodice = !r.isNullAt(10);
                v.codice = v.conCodice ? r.integerAt(10) : 0;
            } else {
                const QVariant codice = CodiceIvaContato(r.valueAt(10));
                v.conCodice = !codice.isNull();
                v.codice = v.conCodice ? codice.toLongLong() : 0;
            }
            v.calcolato = prezzato && !restituiti;
            v.importo = v.calcolato ? nuove.back().importo : r.numberAt(9);
            // A priced row has data; another is read further, its note
            // last (ValoriSenzaDati).
            v.contata = prezzato || !(vuotoAt(r, 6, testo[6]) && vuotoAt(r, 8, testo[8]) && r.isNullAt(2) &&
                                      r.isNullAt(9) && vuotoAt(r, 11, testo[11]));
            QString descrizione = descrizioneKitAt(r, 8, testo[8]);
            if (!descrizione.isEmpty() && (descrizione.front() == QLatin1Char('*') || descrizione.front() == QLatin1Char('<')))
                confini.emplace_back(contate.size() - 1, std::move(descrizione));
        }
        r.close();
    }
    righeUltime.store(std::max(nuove.size(), contate.size()), std::memory_order_relaxed);
    // The counted rows come read in row order (and `posti` by their place):
    // only the priced rows alone may need putting in order.
    if (!c.ValoriContati &&
        !std::is_sorted(nuove.begin(), nuove.end(), [](const Nuova& a, const Nuova& b) { return a.nriga < b.nriga; }))
        std::sort(nuove.begin(), nuove.end(), [](const Nuova& a, const Nuova& b) { return a.nriga < b.nriga; });
    const QString sql = QStringLiteral("UPDATE ") + c.Tabella +
                        QStringLiteral(" SET PREZZOUNITARIO = :PREZZO, IMPORTO = :IMPORTO WHERE ") + c.Legame +
                        QStringLiteral(" = :ID AND NRIGA = :NRIGA") +
                        (restituiti ? QStringLiteral(" RETURNING PREZZOUNITARIO, IMPORTO") : QString());
    plat::Statement u(&db, &tr);
    u.setSql(sql);
    u.prepare();
    u.setParamAt(2, documento);
    for (size_t k = 0; k < nuove.size(); ++k) {
        const Nuova& n = nuove[k];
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
        if (restituiti && !u.eof()) contate[posti[k]].importo = u.field(1).asFloat();
    }
    u.close();
    if (!c.ValoriContati) return esito;
    if (confini.empty()) {
        // No kit group: every row counts by its data alone.
        for (const Contata& v : contate)
            if (v.contata && v.conCodice) esito.Somme.Aggiungi(v.codice, v.importo, v.calcolato ? c.Decimali : -1);
        return esito;
    }
    // A row bounds a kit group: the rows counted as RigheContateDaValori
    // counts them, the kit question asked of the archive in `tr`. That
    // question reads the rows' articles only before a "###" group's closing
    // ("***"): only then are they read, by one statement in row order.
    std::vector<TRigaDaContare> righe(contate.size());
    for (size_t n = 0; n < righe.size(); ++n) {
        TRigaDaContare& v = righe[n];
        if (contate[n].conCodice) v.CodIva = contate[n].codice;
        v.Importo = contate[n].importo;
        v.SenzaDati = !contate[n].contata;
    }
    const QString chiusura = distinta::ChiusuraKit(distinta::TipoTestataKit::SoloImpiantoPrezzo);
    for (auto& [n, descrizione] : confini) righe[n].Descrizione = std::move(descrizione);
    if (std::any_of(righe.begin(), righe.end(), [&chiusura](const TRigaDaContare& v) { return v.Descrizione == chiusura; })) {
        plat::Statement a(&db, &tr);
        a.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE FROM ") + c.Tabella + QStringLiteral(" WHERE ") +
                 c.Legame + QStringLiteral(" = :ID ORDER BY NRIGA"));
        a.setParamAt(0, documento);
        size_t n = 0;
        for (a.execQuery(); !a.eof() && n < righe.size(); a.next(), ++n) {
            for (int i : {0, 1}) {
                const plat::Value v = a.field(i);
                (i == 0 ? righe[n].CodiceArticolo : righe[n].Estensione) = v.isNull() ? QString() : v.asString();
            }
        }
        a.close();
    }
    for (const TRigaContataArchivio& r : RigheContateDaValori(db, tr, std::move(righe))) esito.Somme.Aggiungi(r);
    return esito;
}

} // namespace warf
