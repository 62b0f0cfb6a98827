#pragma once
// Test support of the warehouse registers: an installation with the
// warehouse tables, a user and a call context with its warehouse data
// module; answers for the input boxes; screenshots.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <vector>

#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace prova {

inline void processaEventi() { testing_support::ProcessaEventi(); }

// Saves a picture of the widget into <build>/screenshots/.
inline void SalvaSchermata(QWidget* w, const QString& nome) { testing_support::SalvaSchermata(w, nome); }

// Answers the modal forms in order: each answer is called with the form.
class Risposte {
public:
    using Risposta = std::function<void(plat::Form&)>;
    Risposte() : driver_([this](plat::Form& f) {
        captions_ << f.caption();
        if (risposte_.empty()) {
            f.setModalResult(plat::mrCancel);
            return;
        }
        Risposta r = risposte_.front();
        risposte_.erase(risposte_.begin());
        r(f);
    }) {}
    // The input box answered with the text (OK).
    Risposte& testo(const QString& t)
    {
        risposte_.push_back([t](plat::Form& f) {
            auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditValore"));
            if (e) e->setText(t);
            f.setModalResult(plat::mrOk);
        });
        return *this;
    }
    Risposte& annulla()
    {
        risposte_.push_back([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
        return *this;
    }
    Risposte& con(Risposta r)
    {
        risposte_.push_back(std::move(r));
        return *this;
    }
    QStringList captions_;

private:
    std::vector<Risposta> risposte_;
    plat::ModalDriver driver_;
};

// An installation with the warehouse tables and a user "mario" of "DITTA".
class Installazione {
public:
    Installazione()
    {
        plat::Database db;
        db.databaseName = inst.companyArchive();
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.connect();
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::applySchema(db, s);
        db.disconnect();
        utente = inst.addUser(QStringLiteral("mario"));
    }
    ~Installazione()
    {
        moduli.clear();
        for (warf::TDataModuleBase** s : slotModuli) delete s;
        for (warf::TTabXForm** s : celle) {
            delete *s;
            delete s;
        }
    }

    // A call context connected to the company archive, and its data module
    // in a slot (a second call is a second user's attachment).
    warf::TDataModuleBase** modulo()
    {
        auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
        (*slot)->SetUserPerNum(utente);
        (*slot)->ConnettiDatabase0(inst.companyArchive());
        celle.push_back(slot);
        moduli.push_back(std::make_unique<warf::TDataModuleWarf>(slot));
        slotModuli.push_back(new warf::TDataModuleBase*(moduli.back().get()));
        return slotModuli.back();
    }
    warf::TDataModuleWarf* dm(warf::TDataModuleBase** slot) { return static_cast<warf::TDataModuleWarf*>(*slot); }

    QString sql(const QString& s) { return inst.companyScalar(s); }
    void exec(const QString& s) { inst.companyExec(s); }

    testing_support::TestInstallation inst;
    int utente = 0;
    std::vector<warf::TTabXForm**> celle;
    std::vector<std::unique_ptr<warf::TDataModuleWarf>> moduli;
    std::vector<warf::TDataModuleBase**> slotModuli;
};

} // namespace prova
