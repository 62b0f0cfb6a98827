#include "documents/core/rows/ConversioneRighe.h"

#include <algorithm>

#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

TRigheConvertite ConvertiRigheDocumento(plat::Database& db, plat::Transaction& tr, const TConversioneRighe& c,
                                        qint64 documento)
{
    tr.startIfNeeded();
    const auto converti = [&c](long double v) { return c.Moltiplica ? v * c.Cambio : v / c.Cambio; };
    struct Nuova {
        qint64 nriga;
        double prezzo, importo;
        size_t valori;
    };
    std::vector<Nuova> nuove;
    TRigheConvertite esito;
    // A price and an amount rounded to `Decimali` are stored as they are
    // when their columns keep as many decimals; otherwise each row's stored
    // values come back from its update.
    bool restituiti = false;
    {
        plat::Statement r(&db, &tr);
        const QString colonne = QStringLiteral("NRIGA, PREZZOUNITARIO, ") + c.Quantita + QStringLiteral(", SCONTO, SCONTO2, SCONTO3");
        if (c.ValoriContati) {
            r.setSql(QStringLiteral("SELECT ") + colonne +
                     QStringLiteral(", CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, IMPORTO, CODIVA, NOTE FROM ") + c.Tabella +
                     QStringLiteral(" WHERE ") + c.Legame + QStringLiteral(" = :ID ORDER BY NRIGA"));
        } else {
            // Only the priced rows, read straight from the fetched rows in
            // the order the engine finds them (an index walk in row order
            // made the read about 15% dearer) and put in row order below.
            r.decodeRows = false;
            r.setSql(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + c.Tabella + QStringLiteral(" WHERE ") +
                     c.Legame + QStringLiteral(" = :ID AND PREZZOUNITARIO IS NOT NULL"));
        }
        r.setParamAt(0, documento);
        for (r.execQuery(); !r.eof(); r.next()) {
            if (!c.ValoriContati) {
                const long double prezzo = converti(r.numberAt(1));
                const long double importo = c.Importo(prezzo, r.numberAt(2), r.numberAt(3), r.numberAt(4), r.numberAt(5));
                nuove.push_back({r.integerAt(0), Arrotonda(c.Decimali, prezzo), Arrotonda(c.Decimali, importo), 0});
                continue;
            }
            auto campo = [&r](int i) { return r.field(i).isNull() ? QVariant() : r.field(i).v; };
            TValoriRigaArchivio v;
            v.Prezzo = campo(1);
            v.Quantita = campo(2);
            v.CodiceArticolo = campo(6);
            v.Estensione = campo(7);
            v.Descrizione = campo(8);
            v.Importo = campo(9);
            v.CodIva = campo(10);
            v.Note = campo(11);
            if (!v.Prezzo.isNull()) {
                auto n = [&r](int i) -> long double { return r.field(i).isNull() ? 0 : r.field(i).asFloat(); };
                const long double prezzo = converti(n(1));
                const long double importo = c.Importo(prezzo, n(2), n(3), n(4), n(5));
                nuove.push_back({r.field(0).asInt64(), Arrotonda(c.Decimali, prezzo), Arrotonda(c.Decimali, importo),
                                 esito.Valori.size()});
            }
            esito.Valori.push_back(std::move(v));
        }
        if (c.ValoriContati) {
            const int decimali = c.Decimali;
            const auto esatta = [decimali](const plat::FieldDef& d) {
                return d.type == plat::FieldType::Double || d.type == plat::FieldType::Float ||
                       (d.type == plat::FieldType::Numeric && d.scale >= decimali);
            };
            restituiti = !(esatta(r.fieldDef(1)) && esatta(r.fieldDef(9)));
        }
        r.close();
    }
    if (!std::is_sorted(nuove.begin(), nuove.end(), [](const Nuova& a, const Nuova& b) { return a.nriga < b.nriga; }))
        std::sort(nuove.begin(), nuove.end(), [](const Nuova& a, const Nuova& b) { return a.nriga < b.nriga; });
    const QString sql = QStringLiteral("UPDATE ") + c.Tabella +
                        QStringLiteral(" SET PREZZOUNITARIO = :PREZZO, IMPORTO = :IMPORTO WHERE ") + c.Legame +
                        QStringLiteral(" = :ID AND NRIGA = :NRIGA") +
                        (restituiti ? QStringLiteral(" RETURNING PREZZOUNITARIO, IMPORTO") : QString());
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
        if (c.ValoriContati) {
            TValoriRigaArchivio& v = esito.Valori[n.valori];
            if (!restituiti) {
                v.Prezzo = n.prezzo;
                v.Importo = n.importo;
            } else if (!u.eof()) {
                v.Prezzo = u.field(0).isNull() ? QVariant() : u.field(0).v;
                v.Importo = u.field(1).isNull() ? QVariant() : u.field(1).v;
            }
        }
        u.close();
    }
    return esito;
}

} // namespace warf
