#pragma once
// The profile table of the windows that write. Each window is opened
// through its export, as the host opens it, by users of profiles 0, 102,
// 150 and 250: a read-only profile finds every command that writes
// disabled, a full one finds those the window enables at opening; a write
// command reached anyway by a read-only user (a direct call, as a key or a
// menu reaches it) says "Utente non abilitato alla modifica" and leaves the
// archive as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/context/DirittiUtente.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/fw/TestInstallation.h"

namespace testing_support {

struct FinestraProfili {
    const char* funzione;                  // the exported name
    int32_t (*esporta)(int32_t, int32_t);  // the export itself
    const char* finestra;                  // object name of the window it opens
    // Object names of the commands that write (buttons, check boxes, menu
    // actions), found anywhere inside the window.
    QStringList comandi;
    // The commands a full user finds enabled at opening; all of them when
    // not given (a command may wait for a choice of the user).
    std::optional<QStringList> abilitatiInModifica;
    // Runs a write command on the window as a key or a menu reaches it,
    // whatever its button shows.
    std::function<void(QWidget*)> scrittura;
    // The window's own rule, when it is not "100 or less writes".
    std::function<bool(int profilo)> modifica;
};

// Profiles the table runs, a full one, the cost-hiding one, a read-only
// and a stricter one.
inline const std::vector<int>& ProfiliTabella()
{
    static const std::vector<int> p{0, 102, 150, 250};
    return p;
}

namespace profili_detail {

inline QWidget* finestraAperta(const char* nome)
{
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String(nome) && t->isVisible()) w = t;
    return w;
}

// The enabled state of a command, -1 when the window has none by that name.
inline int abilitato(QWidget* w, const QString& nome)
{
    if (auto* a = w->findChild<QAction*>(nome)) return a->isEnabled() ? 1 : 0;
    if (auto* c = w->findChild<QWidget*>(nome)) return c->isEnabled() ? 1 : 0;
    return -1;
}

inline void chiudi(QWidget* w)
{
    w->close();
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

} // namespace profili_detail

// `utente(profilo)` gives the code of a user of that profile who works on
// the installation's archive (created once per profile by the caller's
// fixture); `istantanea()` reads what the write commands would change.
inline void VerificaProfili(TestInstallation& inst, const std::function<int(int profilo)>& utente,
                            const std::function<std::string()>& istantanea, const std::vector<FinestraProfili>& casi)
{
    CartellaProgrammi cartella(inst.programFolder());
    for (const FinestraProfili& c : casi) {
        for (int profilo : ProfiliTabella()) {
            SCOPED_TRACE(std::string(c.funzione) + " profile " + std::to_string(profilo));
            const bool modifica = c.modifica ? c.modifica(profilo) : profilo <= 100;
            const int u = utente(profilo);
            plat::ScriptedMessages messaggi;
            EXPECT_EQ(c.esporta(u, inst.addWindowLog(u, QString::fromLatin1(c.funzione))), 0);
            QWidget* w = profili_detail::finestraAperta(c.finestra);
            ASSERT_NE(w, nullptr) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
            const QStringList attesi = c.abilitatiInModifica.value_or(c.comandi);
            for (const QString& nome : c.comandi) {
                const int stato = profili_detail::abilitato(w, nome);
                ASSERT_NE(stato, -1) << "no command " << nome.toStdString();
                EXPECT_EQ(stato == 1, modifica && attesi.contains(nome)) << nome.toStdString();
            }
            if (!modifica && c.scrittura) {
                const std::string prima = istantanea ? istantanea() : std::string();
                messaggi.clear();
                {
                    // A missing refusal that opens a window of its own
                    // fails here rather than waiting for a user.
                    plat::ModalDriver annulla([](plat::Form& f) {
                        ADD_FAILURE() << "a window opened: " << f.caption().toStdString();
                        f.setModalResult(plat::mrCancel);
                    });
                    c.scrittura(w);
                }
                EXPECT_TRUE(messaggi.contains(warf::kUtenteNonAbilitato))
                    << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
                if (istantanea) EXPECT_EQ(istantanea(), prima);
            }
            profili_detail::chiudi(w);
        }
    }
}

// Yes to the next `n` questions: a write command that got past its
// refusal would then really write, and the archive check sees it.
inline void RispondiSi(int n = 1)
{
    if (plat::ScriptedMessages* m = plat::ScriptedMessages::current())
        for (int i = 0; i < n; ++i) m->answer(plat::mrYes);
}

// The window of a row's `scrittura`, as its class.
template <class F>
F& Come(QWidget* w)
{
    auto* f = qobject_cast<F*>(w);
    EXPECT_NE(f, nullptr);
    return *static_cast<F*>(w);
}

// The users of the table's profiles on the installation's archive, made
// by `crea(nome, profilo)` at the first ask. Copies share the users made
// (VerificaProfili takes it by value, as a function).
class UtentiProfili {
public:
    UtentiProfili(TestInstallation& inst, std::function<int(TestInstallation&, const QString&, int)> crea = {})
        : inst_(&inst), crea_(std::move(crea)), codici_(std::make_shared<std::map<int, int>>())
    {
    }
    int operator()(int profilo)
    {
        auto it = codici_->find(profilo);
        if (it != codici_->end()) return it->second;
        const QString nome = QStringLiteral("profilo%1").arg(profilo);
        const int codice = crea_ ? crea_(*inst_, nome, profilo) : inst_->addUser(nome, QString(), profilo);
        (*codici_)[profilo] = codice;
        return codice;
    }

private:
    TestInstallation* inst_;
    std::function<int(TestInstallation&, const QString&, int)> crea_;
    std::shared_ptr<std::map<int, int>> codici_;
};

} // namespace testing_support
