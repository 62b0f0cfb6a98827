/*
 * Runs real script files against a small page and checks the widgets afterwards. Each run goes
 * through applica, which writes the text to a temporary folder, applies it and turns a raised
 * error into an Esito. Scripts change the page for good, so every case builds a new Pagina and its
 * expected values start from the geometry set there. The page is never shown, so visibility is
 * read with isHidden.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "framework/ui/script/FormaXFScript.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "testing/core/TempDir.h"

using warf::TFormaXFScript;

namespace {

// A page with a panel, an edit, a label, a button and a data source, placed
// by hand (no layout), as the scripts find them.
struct Pagina {
    // Must stay the first member: the initialisers below use it as parent. It also owns those
    // objects, which is why they are plain pointers that nobody deletes.
    QWidget w;
    QWidget* panel1 = new QWidget(&w);
    QLineEdit* edit = new QLineEdit(&w);
    QLabel* label = new QLabel(QStringLiteral("Etichetta"), &w);
    QPushButton* bottone = new QPushButton(QStringLiteral("Bottone"), &w);
    plat::DataSource* sorgente = new plat::DataSource(&w);
    Pagina()
    {
        w.resize(600, 400);
        panel1->setObjectName(QStringLiteral("Panel1"));
        panel1->setGeometry(300, 0, 300, 400);
        edit->setObjectName(QStringLiteral("EditUno"));
        edit->setGeometry(10, 10, 100, 20);
        label->setObjectName(QStringLiteral("LabelUno"));
        label->setGeometry(10, 40, 100, 20);
        bottone->setObjectName(QStringLiteral("ButtonUno"));
        bottone->setGeometry(10, 70, 100, 20);
        sorgente->setObjectName(QStringLiteral("SourceClienti"));
    }
};

// How a run ended; testo is filled only when errore is set.
struct Esito {
    bool errore = false;
    QString testo;
};

Esito applica(Pagina& p, const QString& script)
{
    testing_support::TempFolder dir;
    const QString nome = dir.file(QStringLiteral("Script.txt"));
    // A null script means no file at all, which differs from an empty one: that would be written
    // and read as a file without sections.
    if (!script.isNull()) {
        // The block closes the file, so its text is on disk before Applica opens it.
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(script.toUtf8());
    }
    TFormaXFScript s(&p.w, nome);
    Esito e;
    // Only std::runtime_error, the type the script promises, becomes a result; another exception
    // would escape and fail the test.
    try {
        s.Applica();
    } catch (const std::runtime_error& ex) {
        e.errore = true;
        e.testo = QString::fromUtf8(ex.what());
    }
    return e;
}

} // namespace

TEST(FormaXFScript, NoFileLeavesThePageAsDesigned)
{
    Pagina p;
    EXPECT_FALSE(applica(p, QString()).errore);
    EXPECT_EQ(p.edit->geometry(), QRect(10, 10, 100, 20));
    // The panel, the edit, the label and the button; the data source is not a widget and does not
    // count.
    EXPECT_EQ(p.w.findChildren<QWidget*>().size(), 4);
}

TEST(FormaXFScript, SectionHeadersAndTheD0Permission)
{
    // EditUno starts at (10, 10, 100, 20), so W+20 gives 120, W-20 gives 80 and W20 gives 20. In
    // the case with two headers the line under [Altro] is passed over: the left edge stays at 10
    // and only T5 takes effect.
    struct Caso {
        const char* nome;
        const char* script;
        QRect attesa;
        bool visibile;
    } casi[] = {
        {"lower-case header", "[oggettistandard]\nEditUno(D0;L50;T60;)\n", QRect(50, 60, 100, 20), true},
        {"leading blank", " [OggettiStandard]\nEditUno(D0;L50;T60;)\n", QRect(10, 10, 100, 20), true},
        {"no D0", "[OggettiStandard]\nEditUno(L50;T60;)\n", QRect(10, 10, 100, 20), true},
        {"widen", "[OggettiStandard]\nEditUno(D0;W+20;)\n", QRect(10, 10, 120, 20), true},
        {"narrow", "[OggettiStandard]\nEditUno(D0;W-20;)\n", QRect(10, 10, 80, 20), true},
        {"set", "[OggettiStandard]\nEditUno(D0;W20;)\n", QRect(10, 10, 20, 20), true},
        {"hidden not moved", "[OggettiStandard]\nEditUno(V0;D0;L50;)\n", QRect(10, 10, 100, 20), false},
        {"shown and moved", "[OggettiStandard]\nEditUno(V0;V1;D0;L50;)\n", QRect(50, 10, 100, 20), true},
        {"comment and two headers", "[OggettiStandard]\n// nulla\n\n[Altro]\nEditUno(D0;L1;)\n[OGGETTISTANDARD]\nEditUno(D0;T5;)\n",
         QRect(10, 5, 100, 20), true},
        {"unknown control", "[OggettiStandard]\nNessuno(D0;L50;)\n", QRect(10, 10, 100, 20), true},
    };
    for (const Caso& c : casi) {
        Pagina p;
        EXPECT_FALSE(applica(p, QString::fromLatin1(c.script)).errore) << c.nome;
        EXPECT_EQ(p.edit->geometry(), c.attesa) << c.nome;
        EXPECT_EQ(!p.edit->isHidden(), c.visibile) << c.nome;
    }
}

TEST(FormaXFScript, NewControlsAndProperties)
{
    Pagina p;
    // The new controls cover a numbered panel, no panel and P0, and TMEMO is a class that is not
    // created. The properties then reach a new label through a lower-case name and include one,
    // CAPTION on an edit, that the type does not take.
    const Esito e = applica(p, QStringLiteral("[OggettiNew]\n"
                                              "LabelNuova(TLABEL;P1;L5;T6;W70;H15;)\n"
                                              "EditSenzaPannello(TEDIT;L5;)\n"
                                              "DBEditNuovo(TDBEDIT;P0;L200;T300;)\n"
                                              "Strano(TMEMO;P1;)\n"
                                              "[ProprietaOggettiStandard]\n"
                                              "labelnuova(CAPTION;Nuova etichetta)\n"
                                              "LabelUno(VISIBLE;True)\n"
                                              "ButtonUno(VISIBLE;TRUE)\n"
                                              "EditUno(TEXT;testo scritto)\n"
                                              "EditUno(CAPTION;ignorata)\n"
                                              "DBEditNuovo(DATASOURCE;SourceClienti)\n"
                                              "DBEditNuovo(DATAFIELD;RAGSOC)\n"
                                              "EditUno(READONLY;TRUE)\n"));
    ASSERT_FALSE(e.errore) << e.testo.toStdString();
    auto* nuova = p.w.findChild<QLabel*>(QStringLiteral("LabelNuova"));
    ASSERT_TRUE(nuova);
    EXPECT_EQ(nuova->parentWidget(), p.panel1);
    // L5, T6, W70 and H15 carry no sign, so they are the rectangle itself, measured inside Panel1.
    EXPECT_EQ(nuova->geometry(), QRect(5, 6, 70, 15));
    EXPECT_EQ(nuova->text(), QStringLiteral("Nuova etichetta"));
    auto* senza = p.w.findChild<QLineEdit*>(QStringLiteral("EditSenzaPannello"));
    ASSERT_TRUE(senza);
    // Without P the control exists but is not shown.
    EXPECT_TRUE(senza->isHidden());
    EXPECT_FALSE(p.w.findChild<QWidget*>(QStringLiteral("Strano")));
    auto* db = p.w.findChild<plat::DBEdit*>(QStringLiteral("DBEditNuovo"));
    ASSERT_TRUE(db);
    // P0 stands for the page itself, not for a panel called "Panel0".
    EXPECT_EQ(db->parentWidget(), &p.w);
    EXPECT_EQ(db->dataSource(), p.sorgente);
    EXPECT_EQ(db->dataField(), QStringLiteral("RAGSOC"));
    EXPECT_TRUE(p.label->isHidden());     // only "TRUE" is true
    EXPECT_FALSE(p.bottone->isHidden());
    EXPECT_EQ(p.edit->text(), QStringLiteral("testo scritto"));
    EXPECT_TRUE(p.edit->isReadOnly());
}

TEST(FormaXFScript, AMalformedLineStopsTheScriptThere)
{
    // One bad number ("X1" after the L), one name with a blank and one name the page already has.
    for (const char* riga : {"EditUno(D0;LX1;)", "Edit Due(TEDIT;P1;)", "EditUno(TEDIT;P1;)"}) {
        Pagina p;
        const QString sezione = QString::fromLatin1(riga).contains(QLatin1String("TEDIT")) ? QStringLiteral("OggettiNew")
                                                                                        : QStringLiteral("OggettiStandard");
        // "Prima" is there in all three cases, because creation goes through its section line by
        // line before the others are read. With the bad number "Dopo" exists as well, since
        // creation had already finished, so the test does not look at it.
        const Esito e = applica(p, QStringLiteral("[OggettiNew]\nPrima(TLABEL;P1;L1;)\n[%1]\n%2\n[OggettiNew]\nDopo(TLABEL;P1;)\n"
                                                  "[ProprietaOggettiStandard]\nLabelUno(CAPTION;cambiata)\n")
                                       .arg(sezione, QString::fromLatin1(riga)));
        EXPECT_TRUE(e.errore) << riga;
        EXPECT_FALSE(e.testo.isEmpty()) << riga;
        EXPECT_TRUE(p.w.findChild<QLabel*>(QStringLiteral("Prima"))) << riga;
        // Properties are the last step, so an error in either earlier one leaves the caption as it
        // was.
        EXPECT_EQ(p.label->text(), QStringLiteral("Etichetta")) << riga;
    }
}
