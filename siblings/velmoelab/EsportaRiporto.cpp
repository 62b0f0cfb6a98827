// The library's order-row functions: the rows of a note that fulfil order
// movements taken back, with their effect on the orders, and the rows of
// an invoice emptied by kind of reference (stock movement, order movement,
// transport note). Each answers 1 for True and 0 for False.
#include <cstdint>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "siblings/velmoelab/ContestoVelmo.h"

namespace {

void tipoNonPrevisto(const QString& tipo)
{
    plat::messageDlg(QStringLiteral("Errore interno: tipo documento \"") + tipo + QStringLiteral("\" non previsto"),
                     plat::MsgType::Error, plat::mbOK);
}

// The invoice header named by the caller: "FATTURE" or "FATTURECAR" only.
bool tabellaFattura(const QString& tabella)
{
    if (tabella == QLatin1String("FATTURE") || tabella == QLatin1String("FATTURECAR")) return true;
    tipoNonPrevisto(tabella);
    return false;
}

// The invoice's rows that came from transport notes without a stock
// movement of their own (DADDT 1) deleted, and, once no row of a note is
// left, the notes billed on it open for invoicing again; all of it or
// nothing. The remaining rows are numbered 1, 2, 3... afterwards.
bool eliminaRigheDaDDT(warf::TDataModuleVelmoElab& m, const QString& tabella, qint64 id)
{
    const bool vendita = tabella == QLatin1String("FATTURE");
    const QString righe = vendita ? QStringLiteral("RIGHE") : QStringLiteral("RIGHEFATTURECAR");
    const QString note = vendita ? QStringLiteral("DDT") : QStringLiteral("DDTCAR");
    const QString idTesto = QString::number(id);
    try {
        warf::TAmbitoElab ambito(m, warf::StileTransazione::Principale, warf::FileIstruzioni::DMVelmoElab);
        ambito.Esegui(QStringLiteral("DELETE FROM ") + righe +
                          QStringLiteral(" WHERE CODICEFATTURA = :ID AND RIFMOVMAG IS NULL AND DADDT = '1'"),
                      {{QStringLiteral("ID"), id}});
        ambito.Esegui(QStringLiteral("UPDATE ") + note +
                          QStringLiteral(" SET FATTURATO = 0 WHERE IDFATTURA = :ID AND NOT EXISTS (SELECT 1 FROM ") + righe +
                          QStringLiteral(" R WHERE R.CODICEFATTURA = :ID AND R.DADDT = '1')"),
                      {{QStringLiteral("ID"), id}});
        ambito.Conferma();
    } catch (const warf::ErroreScrittura&) {
        plat::messageDlg(warf::MessaggioErroreIstruzione(*m.Contesto(), QStringLiteral("l'eliminazione delle righe DDT ID "),
                                                         idTesto),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    return m.SistemaNumerazioneRighe(idTesto, righe);
}

} // namespace

// The note's rows that fulfil order movements and its order-reference
// rows deleted, the quantities given back, the orders reopened, the
// remaining rows renumbered ("DDT" outgoing, "DDTCAR" incoming).
VELMO_ESPORTA int32_t AzzeraRigDdtRifOrd(int32_t utente, int32_t idDDT, const char* tipo)
{
    const QString kind = QString::fromUtf8(tipo ? tipo : "");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'azzeramento delle righe con riferimento ordine"),
                                       0, [&](warf::TDataModuleVelmoElab& m) {
                                           if (kind != QLatin1String("DDT") && kind != QLatin1String("DDTCAR")) {
                                               tipoNonPrevisto(kind);
                                               return 0;
                                           }
                                           return m.EliminaRigheDDT(QString::number(idDDT), kind, false) ? 1 : 0;
                                       });
}

// The invoice's rows that carry stock movements deleted with their
// movements, the notes (or the invoice) they moved open again.
VELMO_ESPORTA int32_t AzzeraRigFattRifMag(int32_t utente, int32_t idFattura, const char* tabella)
{
    const QString t = QString::fromUtf8(tabella ? tabella : "");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'azzeramento delle righe con riferimento magazzino"),
                                       0, [&](warf::TDataModuleVelmoElab& m) {
                                           if (!tabellaFattura(t)) return 0;
                                           return m.EliminaRigheFattura(QString::number(idFattura), t, true) ? 1 : 0;
                                       });
}

// The invoice's rows that fulfil order movements and its order-reference
// rows deleted, the quantities given back, the orders reopened.
VELMO_ESPORTA int32_t AzzeraRigFattRifOrd(int32_t utente, int32_t idFattura, const char* tabella)
{
    const QString t = QString::fromUtf8(tabella ? tabella : "");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'azzeramento delle righe con riferimento ordine"),
                                       0, [&](warf::TDataModuleVelmoElab& m) {
                                           if (!tabellaFattura(t)) return 0;
                                           return m.EliminaRigheOrdFT(QString::number(idFattura), t, false) ? 1 : 0;
                                       });
}

// The invoice's rows from transport notes without stock movements deleted,
// their notes open for invoicing again.
VELMO_ESPORTA int32_t AzzeraRigFattDDT(int32_t utente, int32_t idFattura, const char* tabella)
{
    const QString t = QString::fromUtf8(tabella ? tabella : "");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'azzeramento delle righe da DDT"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           if (!tabellaFattura(t)) return 0;
                                           return eliminaRigheDaDDT(m, t, idFattura) ? 1 : 0;
                                       });
}
