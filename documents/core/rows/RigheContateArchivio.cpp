/*
 * Turns a document's rows into entries with VAT code, amount and whether the row counts, and sums
 * the counted ones by code. RigheContateInArchivio reads stored rows into TRigaDaContare and
 * passes them to RigheContateDaValori, where a caller that already holds the rows can enter
 * directly; TSommeIva then takes the entries one at a time. Row order must be kept on the way,
 * since kit groups are bounded by a head row and a closing row.
 */
#include "documents/core/rows/RigheContateArchivio.h"

#include <algorithm>
#include <utility>

#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"

namespace warf {

std::vector<TRigaContataArchivio> RigheContateInArchivio(plat::Database& db, plat::Transaction& tr,
                                                         const QString& tabellaRighe, const QString& colonnaLegame,
                                                         qint64 id)
{
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    // Every row in row order: the kit groups are read from all of them.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID ORDER BY NRIGA").arg(tabellaRighe, colonnaLegame),
                      {{QStringLiteral("ID"), id}});
    q.open();
    std::vector<TRigaDaContare> righe;
    for (; !q.eof(); q.next()) {
        // A column the table lacks and a NULL both come out as a null value, so the same code
        // reads tables with different columns.
        auto valore = [&q](const char* c) {
            const plat::Field* f = q.findField(QString::fromLatin1(c));
            return f && !f->isNull() ? f->value() : QVariant();
        };
        auto testo = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
        TRigaDaContare r;
        const QVariant codice = valore("CODICEARTICOLO"), descrizione = valore("DESCRIZIONE"), importo = valore("IMPORTO");
        r.CodiceArticolo = testo(codice);
        r.Estensione = testo(valore("ESTENSIONECODICE"));
        r.Descrizione = testo(descrizione);
        r.CodIva = CodiceIvaContato(valore("CODIVA"));
        r.Importo = importo.isNull() ? 0 : importo.toDouble();
        // The quantity column is chosen by presence: a QUANTITA that exists but is NULL does not
        // fall back to QUANTITAINCIFRE.
        r.SenzaDati = ValoriSenzaDati(
            {codice, descrizione, q.findField(QStringLiteral("QUANTITA")) ? valore("QUANTITA") : valore("QUANTITAINCIFRE"),
             valore("PREZZOUNITARIO"), importo, valore("NOTE")});
        righe.push_back(std::move(r));
    }
    q.close();
    return RigheContateDaValori(db, tr, std::move(righe));
}

long double TSommeIva::InSeiDecimali(double importo) { return Arrotonda(6, static_cast<long double>(importo)); }

// Binary search in the sums, which stay ascending by code. With codes 4, 10 and 22 held, 10
// answers place 1; 12 is inserted at place 2 and 22 moves to 3. The place is worked out before the
// insertion, which invalidates the iterator.
size_t TSommeIva::posto(qint64 codice)
{
    const auto i = std::lower_bound(somme_.begin(), somme_.end(), codice,
                                    [](const std::pair<qint64, long double>& s, qint64 c) { return s.first < c; });
    const size_t n = size_t(i - somme_.begin());
    if (i == somme_.end() || i->first != codice) somme_.insert(i, {codice, 0.0L});
    return n;
}

void TSommeIva::Aggiungi(const TRigaContataArchivio& r)
{
    if (!r.Contata || r.CodIva.isNull()) return;
    // A code is mostly kept as an integer: read without conversion.
    Aggiungi(r.CodIva.typeId() == QMetaType::LongLong ? *static_cast<const qint64*>(r.CodIva.constData())
                                                      : r.CodIva.toLongLong(),
             r.Importo);
}

QVariant CodiceIvaContato(const QVariant& codice)
{
    if (codice.isNull()) return QVariant();
    // An integer code (as the VAT codes are kept) is never blank.
    if (codice.typeId() == QMetaType::LongLong) return codice;
    // A text code with blanks around it is returned as it is; only the test trims.
    return codice.toString().trimmed().isEmpty() ? QVariant() : codice;
}

std::vector<TRigaContataArchivio> RigheContateDaValori(plat::Database& db, plat::Transaction& tr,
                                                       std::vector<TRigaDaContare> righe)
{
    std::vector<TRigaContataArchivio> contate;
    contate.reserve(righe.size());
    // Without a head or a closing (every one starts with "*" or "<") there
    // is no group: a row counts when it has data (RigheContate's rows
    // outside groups), and no article is asked about.
    const bool gruppi = std::any_of(righe.begin(), righe.end(), [](const TRigaDaContare& v) {
        return !v.Descrizione.isEmpty() && (v.Descrizione.front() == QLatin1Char('*') || v.Descrizione.front() == QLatin1Char('<'));
    });
    if (!gruppi) {
        for (TRigaDaContare& v : righe) {
            TRigaContataArchivio& r = contate.emplace_back();
            r.CodIva = std::move(v.CodIva);
            r.Importo = v.Importo;
            r.Contata = !v.SenzaDati;
        }
        return contate;
    }
    std::vector<TRigaConteggio> conteggi;
    conteggi.reserve(righe.size());
    for (TRigaDaContare& v : righe) {
        TRigaContataArchivio r;
        r.Importo = v.Importo;
        TRigaConteggio c;
        // Asked before the next line moves the code out of the row.
        c.SenzaCodiceIva = v.CodIva.isNull();
        r.CodIva = std::move(v.CodIva);
        c.Descrizione = std::move(v.Descrizione);
        c.Importo = v.Importo;
        c.SenzaDati = v.SenzaDati;
        conteggi.push_back(std::move(c));
        contate.push_back(std::move(r));
    }
    // The kit question reads code and extension from righe, which the loop above left in place
    // while moving description and VAT code out. The answers follow the index, so the three lists
    // must keep the same length and order.
    const std::vector<bool> si = RigheContate(conteggi, ArticoloKitInArchivio(db, tr, [&righe](size_t n) {
        return std::pair<QString, QString>(righe[n].CodiceArticolo, righe[n].Estensione);
    }));
    for (size_t n = 0; n < contate.size(); ++n) contate[n].Contata = si[n];
    return contate;
}

} // namespace warf
