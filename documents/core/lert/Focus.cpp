// The Enter-key field sequence of the row editors: the company's SEQINVIO
// rows of a document kind loaded into the editor's lists, and the focus
// moved along them.
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/LetturaSenzaAvvio.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/FocusSequence.h"

namespace warf {

void TDataModuleLert::CaricaListeFocus(const QString& tipoLinea, QStringList& origini, QStringList& destinazioni,
                                       QStringList& decodifica, QStringList& nuovoRecord, QStringList* eccezioni)
{
    // Read whole before anything is appended, so that a failed read leaves
    // the editor's lists as they were.
    QStringList o, d, dec, nuovi, ecc;
    TTabXForm* ctx = Contesto();
    // On the context's main transaction while it is active, else on the
    // attachment's read transaction (a rows' opening starts none), by a
    // statement kept prepared for every later opening of rows.
    const QString sql = QStringLiteral("SELECT CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, NUOVORECORD, "
                                       "ABILITAECC FROM SEQINVIO WHERE TIPOLINEA = :TIPOLINEA ORDER BY CAMPOORIGINE");
    plat::Statement& q =
        IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, LetturaSenzaAvvio(ctx->IBTransaction1), sql);
    ImpostaIstruzione(q, sql, {{QStringLiteral("TIPOLINEA"), tipoLinea}});
    try {
        for (q.execQuery(); !q.eof(); q.next()) {
            const QString origine = q.field(0).asString();
            o << origine;
            d << q.field(1).asString();
            if (q.field(2).asString() == QLatin1String("1")) dec << origine;
            if (q.field(3).asString() == QLatin1String("1")) nuovi << origine;
            if (q.field(4).asString() == QLatin1String("1")) ecc << origine;
        }
        q.close();
    } catch (...) {
        q.close();
        throw;
    }
    origini << o;
    destinazioni << d;
    decodifica << dec;
    nuovoRecord << nuovi;
    if (eccezioni) *eccezioni << ecc;
}

bool TDataModuleLert::ImpostaFocus(QWidget& frame, const QString& controllo, bool primoCampo,
                                   const QStringList& origini, const QStringList& destinazioni)
{
    if (primoCampo) {
        if (plat::DBEdit* primo = plat::FirstSequenceField(frame)) primo->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const plat::DBEdit* origine = plat::EditNamed(frame, controllo);
    if (!origine) return false;
    const qsizetype i = origini.indexOf(origine->dataField());
    if (i < 0 || i >= destinazioni.size()) return false;
    plat::DBEdit* destinazione = plat::SequenceDestination(frame, destinazioni.at(i));
    if (!destinazione) return false;
    destinazione->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace warf
