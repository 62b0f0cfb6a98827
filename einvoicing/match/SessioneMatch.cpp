/*
 * Stores the excluded and included document references of one session as rows of MATCH_AUX, and
 * turns failures into text for the user. PopolaSessione first clears through AzzeraSessione, then
 * parses both texts and inserts their references in a write scope of its own. One timestamp, fixed
 * at construction, ties the rows to the session. The two flags change only after a commit, so they
 * follow what was stored. The context is reached through a pointer to a pointer on every use, the
 * destructor's included, so it must outlive the object.
 */
#include "einvoicing/match/SessioneMatch.h"

#include <QPlainTextEdit>

#include "einvoicing/match/AbbinamentoMatch.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/db/Database.h"

namespace warf {

namespace {

const QString kPrefissoAzzera =
    QStringLiteral("Fallito l'azzeramento della sessione ausiliaria per l'elaborazione di match:\r");
const QString kPrefissoPopola =
    QStringLiteral("Fallito il popolamento della sessione ausiliaria per l'elaborazione di match:\r");
// Must agree with the VARCHAR(10) of MATCH_AUX.LINEA; a change to one needs the other.
constexpr int kLunghezzaLinea = 10;

} // namespace

// The types that carry their own QString are tried first; what() is the fallback and is read as
// UTF-8.
QString TestoErroreMatch(const std::exception& e)
{
    if (auto* m = dynamic_cast<const ErroreMatch*>(&e)) return m->text();
    if (auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

TIncEscDoc::TIncEscDoc(TTabXForm** contesto, const QDateTime& stamp)
    : contesto_(contesto), sessione_(stamp.isValid() ? stamp : QDateTime::currentDateTime())
{
}

TIncEscDoc::~TIncEscDoc()
{
    // An exception that left a destructor would end the program, so a failed cleanup is swallowed.
    try {
        AzzeraSessione();
    } catch (...) {
        // Rows left behind go with the next session's reset.
    }
}

void TIncEscDoc::AzzeraSessione()
{
    TTabXForm* ctx = *contesto_;
    try {
        TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
        // For a session stamped on the 20th, its own rows go together with those stamped before
        // the same time on the 5th. More recent rows of other windows stay, since those windows
        // may still be open.
        scope.Esegui(QStringLiteral("DELETE FROM MATCH_AUX WHERE SESSIONE = :SESSIONE OR SESSIONE < :LIMITE"),
                     {{QStringLiteral("SESSIONE"), sessione_}, {QStringLiteral("LIMITE"), sessione_.addDays(-15)}});
        scope.Conferma();
    } catch (const std::exception& e) {
        throw ErroreMatch(kPrefissoAzzera + TestoErroreMatch(e));
    }
    // Reached only after the commit: a failed deletion throws above and leaves the flags as they
    // were.
    esclusi_ = inclusi_ = false;
}

void TIncEscDoc::PopolaSessione(const QString& esclusi, const QString& inclusi)
{
    // Kept outside the try, so that a failed reset carries its own prefix and not the populating
    // one as well. It commits separately: if an insert fails later, the earlier rows are already
    // gone and both flags are false.
    AzzeraSessione();
    TTabXForm* ctx = *contesto_;
    bool conEsclusi = false, conInclusi = false;
    try {
        TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
        const QString sql = TestoInserimento(QStringLiteral("MATCH_AUX"), {QStringLiteral("SESSIONE"), QStringLiteral("TIPO"),
                                                                            QStringLiteral("LINEA"), QStringLiteral("ID")});
        auto inserisci = [&](const QString& testo, const QString& tipo, bool& presenti) {
            for (const TRiferimentoDoc& r : EstraiRiferimenti(testo)) {
                bool ok = false;
                const qint64 id = r.ID.trimmed().toLongLong(&ok);
                // The column is a 32-bit INTEGER: 2147483648 parses as a 64-bit number but is
                // refused here, before it reaches the insert.
                if (!ok || id < INT32_MIN || id > INT32_MAX)
                    throw ErroreMatch(QStringLiteral("L'ID del documento ") + TestoRiferimento(r.Linea, r.ID) +
                                      QStringLiteral(" non è un numero intero"));
                if (r.Linea.size() > kLunghezzaLinea)
                    throw ErroreMatch(QStringLiteral("La linea del documento ") + TestoRiferimento(r.Linea, r.ID) +
                                      QStringLiteral(" supera i %1 caratteri").arg(kLunghezzaLinea));
                scope.Esegui(sql, {{QStringLiteral("SESSIONE"), sessione_},
                                   {QStringLiteral("TIPO"), tipo},
                                   {QStringLiteral("LINEA"), r.Linea},
                                   {QStringLiteral("ID"), id}});
                presenti = true;
            }
        };
        // The local flags are filled first and copied to the members after the commit, so an
        // exception halfway cannot announce rows that were not stored.
        inserisci(esclusi, QStringLiteral("E"), conEsclusi);
        inserisci(inclusi, QStringLiteral("I"), conInclusi);
        scope.Conferma();
    } catch (const std::exception& e) {
        throw ErroreMatch(kPrefissoPopola + TestoErroreMatch(e));
    }
    esclusi_ = conEsclusi;
    inclusi_ = conInclusi;
}

bool TIncEscDoc::AggiungiDocumento(const QString& linea, const QString& id, QPlainTextEdit* memo)
{
    const QString rif = TestoRiferimento(linea, id);
    const QString testo = memo->toPlainText();
    if (testo.contains(rif)) return false;
    memo->setPlainText(testo + rif);
    return true;
}

} // namespace warf
