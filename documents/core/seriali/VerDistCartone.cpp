/*
 * Collects the pieces found in one carton and compares them with what the carton type prescribes.
 * The carton code sets the expected article and type, the Aggiungi methods build up the content in
 * memory, and Verifica reads the distribution and answers yes or no. Code and content may arrive
 * in either order, but both must be in place before Verifica. Svuota resets all of it for the next
 * carton.
 */
#include "documents/core/seriali/VerDistCartone.h"

#include <algorithm>
#include <utility>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/CodiceCartone.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// The data module is kept as a plain pointer and not deleted here, so it must outlive the calls
// that use it.
TVerDistCartone::TVerDistCartone(QObject* owner, TDataModuleLert* moduloDocumenti)
    : QObject(owner), dm_(moduloDocumenti)
{
}

TVerDistCartone::~TVerDistCartone()
{
    Svuota();
}

void TVerDistCartone::ImpostaCodiceCartone(const QString& codice)
{
    DividiCodiceCartone(dm_->ModuloMagazzino->ValoreStdCompSeriali(), codice, articolo_, tipoCartone_);
}

void TVerDistCartone::ImpostaSerialeCartone(const QString& seriale)
{
    ImpostaCodiceCartone(CodiceDaSerialeCartone(seriale));
}

void TVerDistCartone::AggiungiArticolo(const QString& articolo, const QString& taglia, int quantita)
{
    // Cut before the search, so lookup and stored text agree: sizes XXLA and XXLB both land on the
    // entry XXL.
    const QString a = articolo.left(30), t = taglia.left(3);
    for (Voce& v : voci_)
        if (v.articolo == a && v.taglia == t) {
            v.quantita += quantita;
            return;
        }
    voci_.push_back(Voce{a, t, quantita});
}

// The serial itself is not kept: passing it twice counts two pieces.
void TVerDistCartone::AggiungiSeriale(const QString& seriale)
{
    QString articolo, taglia;
    dm_->DecodificaCodiceArticoloKELV(seriale, articolo);
    dm_->DecodificaEstensioneCodiceArticoloKELV(seriale, taglia);
    AggiungiArticolo(articolo, taglia, 1);
}

void TVerDistCartone::Svuota()
{
    voci_.clear();
    articolo_.clear();
    tipoCartone_.clear();
}

bool TVerDistCartone::Verifica()
{
    for (const Voce& v : voci_)
        if (v.articolo != articolo_) return false;

    // The distribution, read once: the per-size checks below work on it.
    std::vector<std::pair<QString, qint64>> distribuzione;
    TTabXForm* ctx = dm_->Contesto();
    // Uses the running transaction or starts one; nothing here commits it.
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    s.setSql(QStringLiteral("SELECT B.DESCRIZIONETAGLIAOPERATIVA, B.QUANTITA FROM TIPICARTONI A "
                            "JOIN TIPICARTONEDIST B ON B.CODICETIPOCARTONE = A.CODICE "
                            "WHERE A.BARCODE = :BARCODE ORDER BY B.DESCRIZIONETAGLIAOPERATIVA"));
    s.setParam(QStringLiteral("BARCODE"), tipoCartone_);
    for (s.execQuery(); !s.eof(); s.next())
        distribuzione.emplace_back(s.field(0).asString(), s.field(1).isNull() ? 0 : s.field(1).asInt64());
    s.close();

    if (distribuzione.empty()) return voci_.empty();
    if (voci_.empty()) return false;
    // Size alone identifies an entry here: the articles were found equal above, and
    // AggiungiArticolo keeps one entry per article and size.
    auto primaVoce = [&](const QString& taglia) -> const Voce* {
        for (const Voce& v : voci_)
            if (v.taglia == taglia) return &v;
        return nullptr;
    };
    for (const auto& [taglia, quantita] : distribuzione) {
        const Voce* v = primaVoce(taglia);
        if (!v || v->quantita != quantita) return false;
    }
    // The reverse pass catches extra sizes: with S 2 and M 3 prescribed, S 2, M 3, L 1 passes the
    // first loop and fails here on L.
    for (const Voce& v : voci_) {
        const auto riga = std::find_if(distribuzione.begin(), distribuzione.end(),
                                       [&](const auto& d) { return d.first == v.taglia; });
        if (riga == distribuzione.end() || riga->second != v.quantita) return false;
    }
    return true;
}

} // namespace warf
