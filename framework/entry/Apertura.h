#pragma once
// The opening sequence every export runs: library formats, call context,
// user, call parameters, connections, data module, window, registry write,
// host-opened flag, the export's own step, show. Failures never reach the
// host: every export answers 0.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Form.h"

class QAction;

namespace warf {

// The base of the module's data modules. It keeps the context's slot and a
// transaction of its own on the company archive (snapshot, no wait), ended
// when idle (platform/db/IdleEnd.h): when the company archive is not
// connected the creation fails with plat::DbError: no window opens on it.
class TDataModuleBase : public QObject {
    Q_OBJECT
public:
    explicit TDataModuleBase(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleBase() override;

    TTabXForm** SlotContesto;
    TTabXForm* Contesto() const { return *SlotContesto; }

    plat::Transaction Transazione2;
};

// The base of the windows that exports open. With the host-opened flag set,
// closing frees the data module and its slot, the context and its slot;
// the window's own slot is freed with the window.
class TFinestraModulo : public plat::Form {
    Q_OBJECT
public:
    explicit TFinestraModulo(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TFinestraModulo() override;

    TDataModuleBase** SlotDataModule;
    TDataModuleBase* DataModule() const { return SlotDataModule ? *SlotDataModule : nullptr; }
    TTabXForm* Contesto() const { return DataModule() ? DataModule()->Contesto() : nullptr; }

    // The window's own slot, given by the export.
    TFinestraModulo** SlotFinestra = nullptr;
    // Set by the export that opened the window.
    bool ApertaDaHost = false;

    // Project and situation codes under which the position is kept
    // (STOPOS1); a situation of 0 keeps none, unless the window keeps its
    // position under situation 0 itself (SituazioneZeroValida).
    int CodiceProgetto = 0;
    int CodiceSituazione = 0;
    bool SituazioneZeroValida = false;

    // The title followed by " - Utente: " name " - Ditta: " company.
    void ImpostaTitolo(const QString& titolo);

    // Makes the window read-only (profiles above 100); windows that edit
    // override it.
    virtual void DisabilitaEditazione() {}

    // The rights of the window's user (DirittiUtente), read at the first
    // ask and kept for the window's life.
    const TDirittiUtente& Diritti();
    // The commands that write: while the user reads only they stay
    // disabled, whatever the window's own state logic enables later.
    void ComandiScrittura(std::initializer_list<QWidget*> comandi);
    void ComandiScrittura(std::initializer_list<QAction*> comandi);
    // The first step of a command that writes: false, after the refusal,
    // when the user reads only.
    bool ModificaConsentita();
    // The user reads only.
    bool SolaLetturaProfilo() { return Diritti().SolaLettura(); }
    // Applies the rights now rather than at the first show (once: the show
    // does not apply them again). For windows tested unshown and for
    // callers that read the window's state before showing it.
    void ApplicaDirittiUtente();

protected:
    // Applied once, before the window is first shown, whoever opened it:
    // a read-only profile runs DisabilitaEditazione. True when the window
    // went read-only: the commands that write are then disabled for good.
    // Windows whose own rule differs override it.
    virtual bool ApplicaDiritti(const TDirittiUtente& d);

public:

protected:
    void onClose(plat::CloseAction& action) override;
    // The stored position is applied before the window first appears, so
    // that the window manager places the frame there.
    void beforeFirstShow() override;

private:
    void liberaProprieta();
    void bloccaComando(QObject* comando);

    bool dirittiLetti_ = false;
    bool dirittiApplicati_ = false;
    bool comandiBloccati_ = false;
    TDirittiUtente diritti_;
    class TBloccoComandi* blocco_ = nullptr;
    std::vector<QPointer<QObject>> comandiScrittura_;
};

// How one export opens its window.
struct AperturaFinestra {
    // Call parameters registered after "Archivio", in order: (call
    // parameter name, user parameter read).
    std::vector<std::pair<QString, QString>> parametri;
    // Also connects the price-list archive ("ArchivioListino").
    bool connettiListino = false;
    // Shown modally; the export returns when the window closes.
    bool modale = false;
    // Writes the window handle into the host's registry.
    bool scriviRegistro = true;
    // Sets the host-opened flag (the window frees everything itself).
    bool apertaDaHost = true;
    // After the modal window closes the export itself frees the window, the
    // data module and the context.
    bool liberaDopoModale = false;
    // Loads the icon "Grafica/VELMOMAG.ICO" of the program folder.
    bool iconaModulo = false;

    // Creates the data module on the context slot (required).
    std::function<TDataModuleBase*(TTabXForm** slotContesto)> creaDataModule;
    // After the data module: false stops the export without a window.
    std::function<bool(TDataModuleBase*)> diagnostica;
    // Creates the window on the data module slot (required).
    std::function<TFinestraModulo*(TDataModuleBase** slotDataModule)> creaFinestra;
    // The export's own step, before the window is shown.
    std::function<void(TFinestraModulo*)> passoProprio;
    // For modal exports: runs after the window closed, before anything is
    // freed (the export takes its result here).
    std::function<void(TFinestraModulo*)> dopoChiusura;
};

// The upkeep an export runs on the company archive it has just connected,
// once per archive in the process: what the subsystems add to archives made
// by older versions (keys and indexes). Registered under a name, so that a
// second registration replaces the first. An upkeep that fails is tried
// again at the next opening: the windows work without what it adds.
using ManutenzioneArchivio = std::function<void(plat::Database&)>;
void RegistraManutenzioneArchivio(const QString& nome, ManutenzioneArchivio manutenzione);
// Runs the registered upkeep on `db` unless it already ran there; never
// throws and shows nothing.
void EseguiManutenzioneArchivio(plat::Database& db);

// Runs the opening sequence for user `utente` and window-log id
// `idFinestra`. Always answers 0; never lets an exception escape.
int EseguiApertura(int utente, int idFinestra, const AperturaFinestra& apertura);

// The call parameter pairs of the exports.
namespace ParametriChiamata {
const std::pair<QString, QString> ArchivioListino{QStringLiteral("ArchivioListino"), QStringLiteral("Directory listino")};
const std::pair<QString, QString> TempDirFile{QStringLiteral("TempDir"), QStringLiteral("Directory file temporanei")};
const std::pair<QString, QString> TempDirTabelle{QStringLiteral("TempDir"), QStringLiteral("Directory tabelle temporanee")};
const std::pair<QString, QString> BinDir{QStringLiteral("BinDir"), QStringLiteral("Directory bin")};
const std::pair<QString, QString> PercorsoImmagini{QStringLiteral("PercorsoImmagini"), QStringLiteral("PercorsoImmagini")};
const std::pair<QString, QString> PercorsoImmagini2{QStringLiteral("PercorsoImmagini2"), QStringLiteral("PercorsoImmagini2")};
const std::pair<QString, QString> DirectoryLavoro{QStringLiteral("DirectoryLavoro"), QStringLiteral("Directory di lavoro")};
} // namespace ParametriChiamata

} // namespace warf
