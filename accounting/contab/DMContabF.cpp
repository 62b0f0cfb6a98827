#include "accounting/contab/DMContabF.h"

#include <QFileInfo>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

TDataModuleContabF::TDataModuleContabF(TTabXForm** slotContesto, QObject* owner) : QObject(owner), TabX(slotContesto)
{
    TTabXForm* ctx = Contesto();
    const QString utente = QString::number(ctx->GetNumUser());
    const std::pair<const char*, const char*> parametri[] = {
        {"Archivio", "Archivio"}, {"Directory bin", "BinDir"}, {"Directory tabelle temporanee", "TabTempDir"}};
    for (const auto& [parametro, nome] : parametri)
        ctx->Inserisci(QStringLiteral("QRV"), QLatin1String(nome), QString(), ctx->CaricaParametro(QLatin1String(parametro)),
                       QString(), QString(), QString(), QString(), utente);

    const QString archivio = ctx->GetV(QStringLiteral("Archivio"));
    const bool esiste = ctx->IBDatabase1.connected() || (!archivio.isEmpty() && QFileInfo::exists(archivio));
    if (!esiste || (!ctx->IBDatabase1.connected() && !ctx->ConnettiDatabase1(QStringLiteral("Archivio")))) {
        plat::messageDlg(QStringLiteral("Attenzione: l'archivio non è stato trovato.\nImpossibile procedere"),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }
    for (plat::Transaction* t : {&TransactionLockPNota, &TransactionLockTipoReg, &TransactionLockRegIva,
                                 &TransactionLockCausali, &TransactionLockPConti, &TransactionLockIniFtInt,
                                 &TransactionLockCauPagC, &TransactionLockCauPagF, &TransactionLockCauRita,
                                 &TransactionLockFattRa}) {
        t->forceEnd();
        t->setDatabase(&ctx->IBDatabase1);
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        t->start();
    }
    CodiceProgetto = 519;
    for (int i = 1; i <= 63; ++i) Situazione[size_t(i)] = i;
    connesso_ = true;
}

TDataModuleContabF::~TDataModuleContabF()
{
    for (plat::Transaction* t : {&TransactionLockPNota, &TransactionLockTipoReg, &TransactionLockRegIva,
                                 &TransactionLockCausali, &TransactionLockPConti, &TransactionLockIniFtInt,
                                 &TransactionLockCauPagC, &TransactionLockCauPagF, &TransactionLockCauRita,
                                 &TransactionLockFattRa})
        t->forceEnd();
}

void TDataModuleContabF::CalcolaNRegistrazione(QString& numero, const QDate& data)
{
    numero.clear();
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral(
        "SELECT COALESCE(MAX(NREGISTRAZIONE), 0) + 1 FROM PNOTA WHERE DATAREGISTRAZIONE = :DATAREGISTRAZIONE"));
    s.setParam(QStringLiteral("DATAREGISTRAZIONE"), data);
    s.execQuery();
    numero = s.eof() ? QStringLiteral("1") : QString::number(s.field(0).asInt64());
    s.close();
}

void RegistraModuloContabile()
{
    RegistraApriModuloContabile(
        [](TTabXForm** slot) -> std::unique_ptr<TModuloContabile> { return std::make_unique<TDataModuleContabF>(slot); });
}

} // namespace warf
