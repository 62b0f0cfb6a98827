// The library's commitment functions for the order editors: an order not
// yet committed is committed, a committed one is cancelled only while no
// note or stock movement has fulfilled it. Each answers 1 for True and 0
// for False.
#include <cstdint>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "siblings/velmoelab/ContestoVelmo.h"

namespace {

// Whether the order is committed: SCARICATO neither empty nor 0. It only
// chooses between commitment and cancellation: the operation itself reads
// the header again with a lock on its own transaction, so that two users
// pressing at once commit the order once (the second finds it done). Read
// committed on the attachment's read transaction, which the modules' own
// settings reads opened already: the choice starts no transaction.
bool impegnato(warf::TDataModuleVelmoElab& m, const QString& tabella, qint64 id)
{
    warf::TTabXForm& ctx = *m.Contesto();
    plat::Transaction& tr = ctx.IBDatabase1.readTransaction();
    const QString sql = QStringLiteral("SELECT SCARICATO FROM ") + tabella + QStringLiteral(" WHERE ID = :ID");
    // Held by the module for the call or the run, as its jobs' statements.
    std::unique_ptr<plat::Statement> propria;
    if (!m.Istruzioni()) propria = std::make_unique<plat::Statement>(&ctx.IBDatabase1, &tr);
    plat::Statement& st = propria ? *propria : warf::IstruzionePerTesto(*m.Istruzioni(), ctx.IBDatabase1, tr, sql);
    warf::ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), id}});
    st.execQuery();
    const QString s = st.eof() ? QString() : st.field(0).asString().trimmed();
    st.close();
    return !(s.isEmpty() || s == QLatin1String("0"));
}

using Operazione = bool (warf::TDataModuleVelmoElab::*)(const QString&);

// `annulla` nullptr: a committed order is left as it is (answer 1).
// `uso`: how the operations use the context's main transaction (the
// commitments and their cancellation write only on transactions of their
// own; the launch's commitment prices its kit heads through the price
// bands on it).
int32_t anteImpegno(int32_t utente, int32_t id, bool fornitore, Operazione impegna, Operazione annulla,
                    velmoelab::UsoPrincipale uso = velmoelab::UsoPrincipale::SoloLetture)
{
    const QString tabella = fornitore ? QStringLiteral("ORDF") : QStringLiteral("ORDC");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'impegno dell'ordine"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           const QString testo = QString::number(id);
                                           if (!impegnato(m, tabella, id)) return (m.*impegna)(testo) ? 1 : 0;
                                           if (!annulla) return 1;
                                           if (m.VerificaImpegnato(testo, fornitore ? QStringLiteral("F")
                                                                                    : QStringLiteral("C")) != 1)
                                               return 0;
                                           return (m.*annulla)(testo) ? 1 : 0;
                                       },
                                       uso);
}

// Whether the incoming note's rows carry serials the register follows: not
// when its line excludes the register or its type is an adjustment.
bool conSeriali(warf::TDataModuleVelmoElab& m, qint64 id)
{
    warf::TTabXForm& ctx = *m.Contesto();
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    st.setSql(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND COALESCE(SERIALE, '') <> ''"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    const bool righe = !st.eof() && st.field(0).asInt64() > 0;
    st.close();
    if (!righe) return false;
    st.setSql(QStringLiteral("SELECT L.ESCLUDIAGGANASERMAG, T.RETTIFICA FROM DDTCAR A LEFT JOIN LINEE L ON L.NOME = "
                             "A.LINEA LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = A.TIPODOCUMENTO WHERE A.ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    const auto uno = [&](int i) { return st.field(i).asString().trimmed() == QLatin1String("1"); };
    const bool escluso = !st.eof() && (uno(0) || uno(1));
    st.close();
    return !escluso;
}

} // namespace

namespace velmoelab {

// An incoming note not yet loaded is loaded, its serials after the
// register's check (whose refusal stops before anything moves) and checked
// against the register; a loaded one gives its serials back first and is
// cancelled only when the register lets them go.
int32_t AnteCaricoConSeriali(int32_t utente, int32_t idDDTCar)
{
    return ConContestoVelmo(utente, QStringLiteral("durante il carico di magazzino"), 0, [&](warf::TDataModuleVelmoElab& m) {
        const QString testo = QString::number(idDDTCar);
        const bool seriali = conSeriali(m, idDDTCar);
        if (!impegnato(m, QStringLiteral("DDTCAR"), idDDTCar)) {
            if (!m.CheckDataArrivoDDTCar(testo)) return 0;
            int modo = 1;
            if (seriali) {
                modo = m.VerificaCaricaAnaSerMag(testo, true);
                if (modo == 0) return 0;
            }
            if (!m.ScaricaArticoliDDTFV2(testo)) return 0;
            if (!seriali) return 1;
            const bool caricati = m.CaricaSerialeAnaSerMag(testo, true, modo);
            m.CheckCaricoAnaSerMagDDTCar(testo);
            return caricati ? 1 : 0;
        }
        if (seriali && !m.AnnullaCaricaSerialeAnaSerMag(testo, QStringLiteral("DDTCAR"))) return 0;
        return m.AnnullaScaricaArticoliDDTFV2(testo) ? 1 : 0;
    });
}

} // namespace velmoelab

VELMO_ESPORTA int32_t AnteImpegnoArticoliOrdC(int32_t utente, int32_t idOrdC, int32_t interattivo)
{
    (void)interattivo;
    return anteImpegno(utente, idOrdC, false, &warf::TDataModuleVelmoElab::ImpegnoArticoliOrdCV2,
                       &warf::TDataModuleVelmoElab::AnnullaImpegnoArticoliOrdCV2);
}

VELMO_ESPORTA int32_t AnteImpegnoArticoliOrdF(int32_t utente, int32_t idOrdF, int32_t interattivo)
{
    (void)interattivo;
    return anteImpegno(utente, idOrdF, true, &warf::TDataModuleVelmoElab::ImpegnoArticoliOrdFV2,
                       &warf::TDataModuleVelmoElab::AnnullaImpegnoArticoliOrdFV2);
}

VELMO_ESPORTA int32_t AnteImpegnoArticoliOrdCAuto(int32_t utente, int32_t idOrdC)
{
    return anteImpegno(utente, idOrdC, false, &warf::TDataModuleVelmoElab::ImpegnoArticoliOrdCV2, nullptr);
}

VELMO_ESPORTA int32_t AnteImpegnoArticoliOrdCLancio(int32_t utente, int32_t idOrdC, int32_t interattivo)
{
    (void)interattivo;
    return anteImpegno(utente, idOrdC, false, &warf::TDataModuleVelmoElab::ImpegnoArticoliOrdCLancioV2,
                       &warf::TDataModuleVelmoElab::AnnullaImpegnoArticoliOrdCV2, velmoelab::UsoPrincipale::Scritture);
}
