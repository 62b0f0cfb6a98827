#pragma once
// Test support of the customer tools: an installation with the tables the
// tools read and write, a user "mario" of "DITTA", the tools' windows made
// on a data module of their own, and the import files written by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <memory>
#include <type_traits>

#include "channels/data/SchemaPortale.h"
#include "custom/data/SchemaStrumenti.h"
#include "custom/frame/FinestraImport.h"
#include "framework/context/SchemaFramework.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace prova {

class Strumenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.companyStep(QStringLiteral("StrumentiCliente1") + nomeAltreTabelle(), [&] {
            warf::Schema s;
            warf::DichiaraSchemaParametri(s);
            warf::DichiaraSchemaMagazzino(s);
            warf::DichiaraSchemaCliFor(s);
            warf::DichiaraSchemaPortale(s);
            warf::DichiaraSchemaStrumenti(s);
            dichiaraAltreTabelle(s);
            inst.applyCompanySchema(s);
            inst.companyExec(QStringLiteral("DELETE FROM ZONE"));
            inst.companyExec(QStringLiteral("DELETE FROM AGENTI"));
        });
        utente = inst.addUser(QStringLiteral("mario"));
    }
    // The tables a group of tests adds to the tools' own, and the name that
    // tells its archive template apart.
    virtual void dichiaraAltreTabelle(warf::Schema&) {}
    virtual QString nomeAltreTabelle() const { return QString(); }

    void TearDown() override
    {
        finestre_.clear();
        moduli_.clear();
        for (auto* s : slot_) delete s;
    }

    // The tool's window on a data module of its own.
    template <class F = warf::TFinestraImport>
    F& finestra(const char* classe)
    {
        TTabXFormSlot ctx = inst.openContext(utente);
        moduli_.push_back(std::make_unique<warf::TDataModuleWarf>(ctx));
        slot_.push_back(new warf::TDataModuleBase*(moduli_.back().get()));
        const warf::TStrumentoCliente& s = warf::StrumentoCliente(QString::fromLatin1(classe));
        finestre_.emplace_back(s.crea(slot_.back(), s));
        auto* f = static_cast<F*>(finestre_.back().get());
        if constexpr (std::is_base_of_v<warf::TFinestraImport, F>) {
            f->ScegliFileImport = [this] { return fileImport; };
            f->ScegliFileEsempio = [this] { return fileEsempio; };
        }
        return *f;
    }
    // Writes the file (its lines as given, byte for byte) and imports it.
    void importa(warf::TFinestraImport& f, const QByteArray& contenuto)
    {
        QFile file(fileImport);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contenuto);
        file.close();
        f.ButtonImportClick();
    }
    QStringList riepilogo(warf::TFinestraImport& f) { return f.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')); }
    QString sql(const QString& s) { return inst.companyScalar(s); }
    void exec(const QString& s) { inst.companyExec(s); }

    using TTabXFormSlot = warf::TTabXForm**;
    testing_support::TestInstallation inst;
    testing_support::TempFolder dir;
    QString fileImport = dir.file(QStringLiteral("import.csv"));
    QString fileEsempio = dir.file(QStringLiteral("esempio.csv"));
    int utente = 0;
    plat::ScriptedMessages msg;

private:
    std::vector<std::unique_ptr<warf::TFinestraModulo>> finestre_;
    std::vector<std::unique_ptr<warf::TDataModuleWarf>> moduli_;
    std::vector<warf::TDataModuleBase**> slot_;
};

} // namespace prova
