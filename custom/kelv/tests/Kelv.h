/*
 * Gives each test a company archive, opens a tool on it and reads back what the tool did. SetUp
 * builds the schema; the test then adds rows, writes the import file and opens a window whose file
 * chooser answers that file. Results are read in two ways, through the installation with sql and
 * inside the window's transaction with nellaFinestra, and comparing them tells undone work from
 * work not yet committed. Windows, data modules and the slots joining them live until TearDown.
 */
#pragma once
// Test support of the KELV tools: an archive with the lists, the article
// registry, the size sets and the settings of the KELV model; the tools'
// windows on a documents data module of their own; files written by hand;
// the statement files landing in the test's own state folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <memory>

#include "articles/data/SchemaArticoli.h"
#include "custom/frame/StrumentiCliente.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

// GoogleTest finds PrintTo through the namespace of its argument. These macros put it in Qt's
// namespace when Qt is built with one, so failed comparisons print the text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace prova {

class Kelv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables have to exist before impostazione can insert into TABX, so the setting comes
        // last in the step.
        inst.companyStep(QStringLiteral("Kelv1"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaParametri(s);
            warf::DichiaraSchemaMagazzino(s);
            warf::DichiaraSchemaCliFor(s);
            warf::DichiaraSchemaDocumenti(s);
            warf::DichiaraSchemaArticoli(s);
            warf::DichiaraSchemaCodiciRandom(s);
            inst.applyCompanySchema(s);
            impostazione("ModelloPersonalizzazioni", "KELV2012");
        });
        utente = inst.addUser(QStringLiteral("mario"));
    }
    // Windows go first, then the data modules they work on, then the slots. The members' own
    // destruction would run in reverse order of declaration, with moduli_ before finestre_, and
    // would not delete the raw pointers in slot_.
    void TearDown() override
    {
        finestre_.clear();
        moduli_.clear();
        for (auto* s : slot_) delete s;
    }

    // The text is placed between quotes as it is, so an apostrophe in it has to be doubled by the
    // caller. The same holds for the row helpers below.
    void impostazione(const char* nome, const QString& testo)
    {
        exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                 .arg(QString::fromLatin1(nome), testo));
    }

    // The tool's window on a documents data module of its own.
    template <class F>
    F& finestra(const char* classe, int conUtente = 0)
    {
        moduli_.push_back(std::make_unique<warf::TDataModuleLert>(inst.openContext(conUtente ? conUtente : utente)));
        // Allocated on its own so that its address stays valid while the vectors grow with further
        // windows.
        slot_.push_back(new warf::TDataModuleBase*(moduli_.back().get()));
        const warf::TStrumentoCliente& s = warf::StrumentoCliente(QString::fromLatin1(classe));
        finestre_.emplace_back(s.crea(slot_.back(), s));
        // Unchecked: F must be the class that the tool registered under `classe` creates.
        auto* f = static_cast<F*>(finestre_.back().get());
        // The path is fixed, and the choice is made only when the tool asks, so scrivi may be
        // called before or after the window is opened.
        f->ScegliFile = [this] { return file; };
        return *f;
    }
    // The file, its lines as given.
    void scrivi(const QByteArray& contenuto)
    {
        QFile f(file);
        // A failed ASSERT leaves only this function and the test goes on. Truncating makes a
        // second call replace the earlier file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
    }
    // A list row.
    void classif(int lista, int codice, const QString& d, const QString& d1 = QString(), const QString& coll = QString())
    {
        // A null QString is written as NULL, an empty one as ''. The three texts go through a
        // single arg call, so a "%1" inside one of them is not replaced in turn.
        exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) "
                            "VALUES (%2, '%3', %4, %5)")
                 .arg(lista)
                 .arg(codice)
                 .arg(d, d1.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + d1 + QLatin1Char('\''),
                      coll.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + coll + QLatin1Char('\'')));
    }
    // A size set of the sizes given.
    void taglie(const QString& codice, const QStringList& t)
    {
        // NRIGA counts from 1 in the order given, the order in which TListeKelv::Taglie returns
        // the sizes.
        for (int i = 0; i < t.size(); ++i)
            exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE2) VALUES "
                                "(GEN_ID(IDTAGLIEOPERATIVECOUNTER, 1), '%1', %2, '%3')")
                     .arg(codice)
                     .arg(i + 1)
                     .arg(t[i]));
    }
    // CODICE3 is left NULL, which lets a test tell these articles from those a tool created. Note
    // the order: the class 2 value comes before the class 1 value.
    void articolo(const QString& codice, const QString& estensione, const QString& c2 = QStringLiteral("1"),
                  const QString& c1 = QStringLiteral("1"))
    {
        exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2) VALUES "
                            "(GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', %3, %4)")
                 .arg(codice, estensione, c1.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + c1 + QLatin1Char('\''),
                      c2.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + c2 + QLatin1Char('\'')));
    }
    // The rows of a list as "CODICE DESCRIZIONE DESCRIZIONE1 LINK" in CODICE order.
    QString lista(int n)
    {
        // COALESCE is needed because a single NULL would make the whole entry NULL and LIST would
        // skip the row. Example: "1 KE Kelv -" for a group without a link.
        return sql(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT CODICE || ' ' || COALESCE(DESCRIZIONE, '-') || ' ' || "
                                  "COALESCE(DESCRIZIONE1, '-') || ' ' || COALESCE(CODICECOLLEGAMENTO, '-') AS R FROM "
                                  "CLASSIFICAZIONE%1 ORDER BY CODICE)")
                       .arg(n));
    }
    QString statoErrore(const QString& nome = QStringLiteral("errore.sql"))
    {
        // A missing file gives an empty text, so the test's own check fails and shows it.
        QFile f(stato.file(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The result is a list of lines, so contains on it compares a whole line; join it first to
    // look for part of one. The window must have a MemoImport.
    QStringList log(QWidget& f) { return f.findChild<QPlainTextEdit*>(QStringLiteral("MemoImport"))->toPlainText().split('\n'); }
    QString sql(const QString& s) { return inst.companyScalar(s); }
    // What the window's own main transaction reads: its writes not yet
    // committed included.
    QString nellaFinestra(warf::TFinestraModulo& f, const QString& s)
    {
        plat::Statement st(&f.Contesto()->IBDatabase1, &f.Contesto()->IBTransaction1);
        // The tool may have ended its transaction with a commit or a rollback, so one is started
        // when none is active.
        f.Contesto()->IBTransaction1.startIfNeeded();
        st.setSql(s);
        st.execQuery();
        const QString v = st.eof() ? QString() : st.field(0).asString();
        st.close();
        return v;
    }
    void exec(const QString& s) { inst.companyExec(s); }

    testing_support::TestInstallation inst;
    testing_support::TempFolder dir;
    testing_support::TempStateHome stato;
    // Initialised from dir, which therefore has to be declared before it.
    QString file = dir.file(QStringLiteral("import.csv"));
    int utente = 0;
    plat::ScriptedMessages msg;

private:
    std::vector<std::unique_ptr<warf::TFinestraModulo>> finestre_;
    std::vector<std::unique_ptr<warf::TDataModuleLert>> moduli_;
    std::vector<warf::TDataModuleBase**> slot_;
};

} // namespace prova
