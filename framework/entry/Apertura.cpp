#include "framework/entry/Apertura.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "framework/db/Connessione.h"
#include "platform/db/IdleEnd.h"
#include "platform/format/Format.h"
#include "platform/handles/HandleTable.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtTranslations.h"

namespace warf {

// ---------------------------------------------------------------- data module

TDataModuleBase::TDataModuleBase(TTabXForm** slotContesto, QObject* owner) : QObject(owner), SlotContesto(slotContesto)
{
    TTabXForm* ctx = Contesto();
    if (!ctx || !ctx->IBDatabase1.connected())
        throw plat::DbError(QStringLiteral("Archivio della ditta non connesso"));
    Transazione2.setDatabase(&ctx->IBDatabase1);
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Started by its first statement and ended once the work that used it
    // is done, so that a module open all day holds back no row version that
    // others deleted meanwhile.
    plat::setEndWhenIdle(Transazione2);
}

TDataModuleBase::~TDataModuleBase() { Transazione2.forceEnd(); }

// ---------------------------------------------------------------- window

TFinestraModulo::TFinestraModulo(TDataModuleBase** slotDataModule, QWidget* parent)
    : plat::Form(parent), SlotDataModule(slotDataModule)
{
}

TFinestraModulo::~TFinestraModulo()
{
    if (ApertaDaHost) liberaProprieta();
    if (SlotFinestra) {
        *SlotFinestra = nullptr;
        delete SlotFinestra;
        SlotFinestra = nullptr;
    }
}

void TFinestraModulo::ImpostaTitolo(const QString& titolo)
{
    TTabXForm* ctx = Contesto();
    setCaption(titolo + QStringLiteral(" - Utente: ") + (ctx ? ctx->NomeUtente : QString()) +
               QStringLiteral(" - Ditta: ") + (ctx ? ctx->Ditta : QString()));
}

// Keeps the commands that write disabled for a read-only user: a window's
// own state logic may enable its buttons again (after a run, on a page
// change); they are disabled back at once.
class TBloccoComandi : public QObject {
public:
    explicit TBloccoComandi(QObject* owner) : QObject(owner) {}

    void aggiungi(QWidget* w)
    {
        if (!w) return;
        w->setEnabled(false);
        w->installEventFilter(this);
    }
    void aggiungi(QAction* a)
    {
        if (!a) return;
        a->setEnabled(false);
        QPointer<QAction> p(a);
        QObject::connect(a, &QAction::changed, this, [p] {
            if (p && p->isEnabled()) p->setEnabled(false);
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isEnabled()) w->setEnabled(false);
        }
        return false;
    }
};

const TDirittiUtente& TFinestraModulo::Diritti()
{
    if (!dirittiLetti_) {
        diritti_ = DirittiUtente(Contesto());
        dirittiLetti_ = true;
    }
    return diritti_;
}

void TFinestraModulo::ComandiScrittura(std::initializer_list<QWidget*> comandi)
{
    for (QWidget* w : comandi) {
        if (!w) continue;
        comandiScrittura_.push_back(w);
        if (comandiBloccati_) bloccaComando(w);
    }
}

void TFinestraModulo::ComandiScrittura(std::initializer_list<QAction*> comandi)
{
    for (QAction* a : comandi) {
        if (!a) continue;
        comandiScrittura_.push_back(a);
        if (comandiBloccati_) bloccaComando(a);
    }
}

void TFinestraModulo::bloccaComando(QObject* comando)
{
    if (!blocco_) blocco_ = new TBloccoComandi(this);
    if (auto* a = qobject_cast<QAction*>(comando))
        blocco_->aggiungi(a);
    else if (auto* w = qobject_cast<QWidget*>(comando))
        blocco_->aggiungi(w);
}

bool TFinestraModulo::ModificaConsentita() { return VerificaModifica(Diritti()); }

bool TFinestraModulo::ApplicaDiritti(const TDirittiUtente& d)
{
    if (!d.SolaLettura()) return false;
    DisabilitaEditazione();
    return true;
}

void TFinestraModulo::ApplicaDirittiUtente()
{
    if (dirittiApplicati_) return;
    dirittiApplicati_ = true;
    if (!ApplicaDiritti(Diritti())) return;
    comandiBloccati_ = true;
    for (const QPointer<QObject>& c : comandiScrittura_)
        if (c) bloccaComando(c);
}

void TFinestraModulo::beforeFirstShow()
{
    ApplicaDirittiUtente();
    if (CodiceSituazione == 0 && !SituazioneZeroValida) return;
    if (TTabXForm* ctx = Contesto())
        CaricaPosizioneForm(this, ctx->NumUtente, CodiceSituazione, CodiceProgetto, ctx->IBDatabase1);
}

void TFinestraModulo::onClose(plat::CloseAction& action)
{
    if (TTabXForm* ctx = Contesto())
        if (CodiceSituazione != 0 || SituazioneZeroValida) SalvaPosizioneForm(this, ctx->NumUtente, CodiceSituazione, CodiceProgetto, ctx->IBDatabase1);
    if (ApertaDaHost) action = plat::CloseAction::Free;
}

void TFinestraModulo::liberaProprieta()
{
    // Frees the data module and its slot, then the context and its slot.
    if (!SlotDataModule) return;
    TDataModuleBase* dm = *SlotDataModule;
    TTabXForm** slotCtx = dm ? dm->SlotContesto : nullptr;
    delete dm;
    delete SlotDataModule;
    SlotDataModule = nullptr;
    if (slotCtx) {
        delete *slotCtx;
        delete slotCtx;
    }
}

// ---------------------------------------------------------------- sequence

namespace {

struct Slots {
    TTabXForm** contesto = nullptr;
    TDataModuleBase** dataModule = nullptr;
    TFinestraModulo** finestra = nullptr;

    // Frees, in this order, the window, the data module and the context, and
    // their slots.
    void liberaTutto()
    {
        if (finestra) {
            TFinestraModulo* w = *finestra;
            if (w) {
                w->ApertaDaHost = false;
                w->SlotFinestra = nullptr;
                delete w;
            }
            delete finestra;
            finestra = nullptr;
        }
        if (dataModule) {
            delete *dataModule;
            delete dataModule;
            dataModule = nullptr;
        }
        if (contesto) {
            delete *contesto;
            delete contesto;
            contesto = nullptr;
        }
    }
};

} // namespace

namespace {

struct RegistroManutenzione {
    std::vector<std::pair<QString, ManutenzioneArchivio>> voci;
    QSet<QString> archivi;  // the archives where every upkeep completed
};

RegistroManutenzione& registroManutenzione()
{
    static RegistroManutenzione r;
    return r;
}

} // namespace

void RegistraManutenzioneArchivio(const QString& nome, ManutenzioneArchivio manutenzione)
{
    auto& voci = registroManutenzione().voci;
    for (auto& v : voci)
        if (v.first == nome) {
            v.second = std::move(manutenzione);
            return;
        }
    voci.emplace_back(nome, std::move(manutenzione));
}

void EseguiManutenzioneArchivio(plat::Database& db)
{
    RegistroManutenzione& r = registroManutenzione();
    if (r.voci.empty() || !db.connected() || r.archivi.contains(db.databaseName)) return;
    bool completa = true;
    for (const auto& v : r.voci) {
        try {
            v.second(db);
        } catch (...) {
            completa = false;
        }
    }
    if (completa) r.archivi.insert(db.databaseName);
}

int EseguiApertura(int utente, int idFinestra, const AperturaFinestra& a)
{
    plat::setLibraryFormats();
    // Qt's own dialogs speak Italian also under a host that loaded no
    // translation of them (once: the host's own choice is kept).
    static const bool traduzioni = plat::loadItalianQtTranslations();
    (void)traduzioni;
    Slots s;
    try {
        const QString cartellaProgramma = plat::programFolder();
        s.contesto = new TTabXForm*(nullptr);
        *s.contesto = new TTabXForm(qApp, 0);
        TTabXForm* ctx = *s.contesto;
        ctx->SetUserPerNum(utente);

        const QString u = QString::number(utente);
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), ctx->CaricaParametro(QStringLiteral("Archivio")),
                       QString(), QString(), QString(), QString(), u);
        std::vector<std::pair<QString, QString>> parametri = a.parametri;
        if (a.connettiListino) {
            bool presente = false;
            for (const auto& p : parametri) presente = presente || p.first == ParametriChiamata::ArchivioListino.first;
            if (!presente) parametri.insert(parametri.begin(), ParametriChiamata::ArchivioListino);
        }
        for (const auto& p : parametri)
            ctx->Inserisci(QStringLiteral("QRV"), p.first, QString(), ctx->CaricaParametro(p.second), QString(), QString(),
                           QString(), QString(), u);

        ctx->IBDatabase1.disconnect();
        ctx->ConnettiDatabase1(QStringLiteral("Archivio"));
        EseguiManutenzioneArchivio(ctx->IBDatabase1);
        if (a.connettiListino) {
            ctx->IBDatabase2.disconnect();
            ctx->ConnettiDatabase2(QStringLiteral("ArchivioListino"));
        }

        s.dataModule = new TDataModuleBase*(nullptr);
        try {
            *s.dataModule = a.creaDataModule(s.contesto);
        } catch (const plat::DbError&) {
            // The company archive is not connected: its message was shown by
            // the connection; no window opens and nothing is kept.
            s.liberaTutto();
            return 0;
        }
        if (a.diagnostica && !a.diagnostica(*s.dataModule)) {
            s.liberaTutto();
            return 0;
        }

        s.finestra = new TFinestraModulo*(nullptr);
        *s.finestra = a.creaFinestra(s.dataModule);
        TFinestraModulo* w = *s.finestra;
        w->SlotFinestra = s.finestra;

        if (a.scriviRegistro) ctx->ScritturaHandleDiApertura(idFinestra, plat::HandleTable::instance().handleOf(w));
        if (a.iconaModulo) w->setIconFile(cartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
        if (a.apertaDaHost) w->ApertaDaHost = true;
        if (a.passoProprio) a.passoProprio(w);

        if (!a.modale) {
            // From here the window owns the data module and the context.
            w->setFreeOnClose(a.apertaDaHost);
            w->show();
            return 0;
        }
        if (a.apertaDaHost) {
            w->setFreeOnClose(true);
            QPointer<TFinestraModulo> finestra(w);
            w->showModal();
            // Closed: the window goes now with its data module and context,
            // before the call returns, and not at a later turn of a loop the
            // caller may never run again (a host that ends after a modal
            // window would otherwise free them while the application itself
            // is being taken down).
            if (finestra) delete finestra.data();
            return 0;
        }
        w->showModal();
        if (a.dopoChiusura) a.dopoChiusura(w);
        s.liberaTutto();
        return 0;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno nell'apertura della finestra\r\n\r\n") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
    } catch (...) {
        plat::messageDlg(QStringLiteral("Errore interno nell'apertura della finestra"), plat::MsgType::Error, plat::mbOK);
    }
    // Whatever the window did not take over is freed here.
    if (s.finestra && *s.finestra && (*s.finestra)->ApertaDaHost && (*s.finestra)->isVisible()) return 0;
    s.liberaTutto();
    return 0;
}

} // namespace warf
