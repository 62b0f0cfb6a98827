// The header dialogs: date and number checks, the change of a transport
// note's line with its number checks and remembered choice, the
// alternative destinations.
#include <QApplication>
#include <QKeyEvent>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::TCambioDataNumDocForm;
using warf::TCambioLineaDDTForm;
using warf::TDestAltForm;

namespace {

// The dialogs are given the address of dm, not the module itself, so the pointer lives in the
// fixture and outlasts the forms the tests create as locals.
class Dialoghi : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        dm = &modulo();
    }
    warf::TDataModuleLert* dm = nullptr;
};

// One dialog serves all four cases, so each case writes both boxes and nothing is carried over
// from the case before.
TEST_F(Dialoghi, DateAndNumberAreRequiredAndChecked)
{
    TCambioDataNumDocForm f;
    EXPECT_EQ(f.caption(), QStringLiteral("Cambio data e numero documento"));
    struct Caso {
        const char* data;
        const char* numero;
        const char* messaggio;
    };
    // Each refused case has a single fault, so exactly one message is expected. 31/02/2024 has the
    // right shape but is no real day, while 29/02/2024 exists because 2024 is a leap year. A null
    // message marks the case that must be accepted.
    const Caso casi[] = {{"", "1", "Inserire una data"},
                         {"31/02/2024", "1", "Inserire una data valida"},
                         {"29/02/2024", "", "Inserire un numero"},
                         {"29/02/2024", "0012", nullptr}};
    for (const Caso& c : casi) {
        plat::ScriptedMessages msg;
        f.EditDataDoc->setText(QLatin1String(c.data));
        f.EditNumeroDoc->setText(QLatin1String(c.numero));
        // The driver has to exist before showModal(), which returns only once the dialog has
        // ended; the click on Ok happens from inside that call.
        plat::ModalDriver d([](plat::Form& x) { static_cast<TCambioDataNumDocForm&>(x).ButtonOk->click(); });
        const int r = f.showModal();
        if (c.messaggio) {
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.data;
            EXPECT_NE(r, plat::mrOk);
        } else {
            EXPECT_EQ(msg.texts(), QStringList());
            EXPECT_EQ(r, plat::mrOk);
        }
    }
    // Twelve characters at most; a typed quote becomes the acute accent.
    f.show();
    f.EditNumeroDoc->clear();
    f.EditNumeroDoc->setFocus();
    // Thirteen characters are typed: the quote, eleven digits and a final 3. The accent and the
    // eleven digits already make twelve, so the 3 is dropped.
    for (const char* t : {"'", "12345678901", "3"}) {
        for (const char* p = t; *p; ++p) {
            // The event carries key code 0 and only its text, one character at a time, so the
            // input passes through the field's key handling, which setText() would bypass.
            QKeyEvent pr(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*p)));
            QApplication::sendEvent(f.EditNumeroDoc, &pr);
        }
    }
    EXPECT_EQ(f.EditNumeroDoc->text(), QStringLiteral("´12345678901"));
    testing_support::saveScreenshot(&f, QStringLiteral("TCambioDataNumDocForm"));
    // The caller's own check keeps the dialog open.
    f.ConsentiChiusura = [] { return false; };
    // The window was shown without a modal loop for the typing, so it is hidden before showModal()
    // opens it again. The date is still 29/02/2024 and the number is not empty, which leaves
    // ConsentiChiusura as the reason for the refusal.
    f.hide();
    plat::ModalDriver d([](plat::Form& x) { static_cast<TCambioDataNumDocForm&>(x).ButtonOk->click(); });
    EXPECT_NE(f.showModal(), plat::mrOk);
}

// Notes 1 and 2 stand on L0 and differ only in the kind of their type, C for T0 and F for T0F. L1
// is the usual target, with one type of each kind, one without a kind, and a number already taken.
class CambioLinea : public Dialoghi {
protected:
    void SetUp() override
    {
        Dialoghi::SetUp();
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('L0', 'DDT')");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('L1', 'DDT')");
        // L2 is the line whose flag makes SvuotaNote true once it is picked; L1 leaves the flag
        // unset and gives false.
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, DISABILITARIPNOTECAMBIOLINEA) VALUES ('L2', 'DDT', 3, '1')");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('LC', 'DCAR')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('TC', 'L1', 'C')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('TF', 'L1', 'F')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('TN', 'L1')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('T0', 'L0', 'C')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('T0F', 'L0', 'F')");
        // The note moved (customer kind) and a supplier-kind one.
        sql("INSERT INTO DDT (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO) VALUES (1, 'L0', 'T0', '2024-03-01', '0001')");
        sql("INSERT INTO DDT (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO) VALUES (2, 'L0', 'T0F', '2024-03-01', '0002')");
        // Already on L1: number 0012 on 05/03/2024.
        sql("INSERT INTO DDT (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO) VALUES (3, 'L1', 'TC', '2024-03-05', '0012')");
    }
    // The index is set from code, then ComboLineaSelect() is called to do what follows a choice:
    // fill the types, set SvuotaNote and propose a number. An unknown name gives index -1, that is
    // no selection.
    static void scegli(TCambioLineaDDTForm& f, const char* linea)
    {
        f.ComboLinea->setCurrentIndex(f.ComboLinea->findText(QLatin1String(linea)));
        f.ComboLineaSelect();
    }
    // Call this after scegli(), because picking a line proposes a number and would replace the one
    // written here. It returns the modal result, so the same form can be tried again with other
    // values.
    static int ok(TCambioLineaDDTForm& f, const char* data, const char* numero)
    {
        f.EditData->setText(QLatin1String(data));
        f.EditNumero->setText(QLatin1String(numero));
        plat::ModalDriver d([](plat::Form& x) { static_cast<TCambioLineaDDTForm&>(x).ButtonOk->click(); });
        return f.showModal();
    }
};

TEST_F(CambioLinea, ListsOtherLinesAndTheTypesOfTheNotesKind)
{
    TCambioLineaDDTForm f(nullptr, false, QStringLiteral("1"), &dm);
    EXPECT_EQ(f.caption(), QStringLiteral("Cambio linea DDT"));
    QStringList linee;
    for (int i = 0; i < f.ComboLinea->count(); ++i) linee << f.ComboLinea->itemText(i);
    EXPECT_EQ(linee, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")})) << "never the current line, never DCAR";
    // No choice has been remembered yet in this database, so no line is preselected.
    EXPECT_EQ(f.ComboLinea->currentIndex(), -1);
    scegli(f, "L1");
    QStringList tipi;
    for (int i = 0; i < f.ComboTipoDoc->count(); ++i) tipi << f.ComboTipoDoc->itemText(i);
    // Note 1 has type T0, of kind C. The list therefore holds TC, of the same kind, and TN, which
    // has no kind, but not TF.
    EXPECT_EQ(tipi, (QStringList{QStringLiteral("TC"), QStringLiteral("TN")}));
    EXPECT_FALSE(f.SvuotaNote);
    scegli(f, "L2");
    EXPECT_TRUE(f.SvuotaNote);
    testing_support::saveScreenshot(&f, QStringLiteral("TCambioLineaDDTForm"));

    // The picker of the type window, for the chosen line.
    f.show();
    scegli(f, "L1");
    {
        plat::ScriptedMessages msg;
        plat::ModalDriver d([](plat::Form& x) {
            auto& w = static_cast<warf::TTipiDocForm&>(x);
            // The picker filters by line only, so it shows TC, TF and TN, one more than the combo
            // box offers for this note.
            EXPECT_EQ(w.QueryLista.recordCount(), 3);
            w.PosizionaSuChiave(QStringLiteral("TN"));
            w.ButtonOk->click();
        });
        f.ButtonTipoDocClick();
    }
    EXPECT_EQ(f.TipoDocumento(), QStringLiteral("TN"));
}

// Picking a line proposes its next number without keeping the line held:
// after Cancel another user numbers that line at once.
TEST_F(CambioLinea, PickingALineAndCancellingLeavesTheLineFree)
{
    {
        // The inner block destroys the dialog before the checks below, so they see what is left
        // after it is gone.
        TCambioLineaDDTForm f(nullptr, false, QStringLiteral("1"), &dm);
        // The date goes in before the line is picked, since the number is proposed at that moment.
        // L1 already has 0012 in 2024, so the proposal is 0013.
        f.EditData->setText(QStringLiteral("05/03/2024"));
        scegli(f, "L1");
        EXPECT_EQ(f.EditNumero->text(), QStringLiteral("0013"));
        plat::ModalDriver d([](plat::Form& x) { static_cast<TCambioLineaDDTForm&>(x).ButtonCancel->click(); });
        EXPECT_NE(f.showModal(), plat::mrOk);
    }
    EXPECT_FALSE(dm->NumerazioneTenuta());
    // A second data module plays the other user. It gets 0013 as well, which shows that the
    // cancelled dialog used up no number.
    warf::TDataModuleLert& altro = modulo();
    EXPECT_EQ(altro.NumeroDocumentoDDT(QStringLiteral("L1"), QDate(2024, 3, 5)), QStringLiteral("0013"));
    altro.LiberaNumerazione();
}

TEST_F(CambioLinea, NumbersAreCheckedAgainstTheLine)
{
    TCambioLineaDDTForm f(nullptr, false, QStringLiteral("1"), &dm);
    scegli(f, "L1");
    // Index 0 is TC, the first of the two types listed for a customer note on L1; it is the type
    // expected in the remembered choice below.
    f.ComboTipoDoc->setCurrentIndex(0);
    {
        plat::ScriptedMessages msg;
        // "12" has two digits where L1 expects four. This is a question rather than a refusal, so
        // the No is queued beforehand and must stop the Ok.
        msg.answer(plat::mrNo);
        EXPECT_NE(ok(f, "06/03/2024", "12"), plat::mrOk);
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: la linea corrente prevede 4 cifre per il numero "
                                                          "documento.\rContinuare lo stesso?")});
    }
    {
        plat::ScriptedMessages msg;
        // Same number and same date as note 3: the message names neither the line nor another
        // date.
        EXPECT_NE(ok(f, "05/03/2024", "0012"), plat::mrOk);
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: esiste già un documento n° 0012 in data 05/03/2024")});
    }
    {
        plat::ScriptedMessages msg;
        // The same number on another day of 2024 is also refused for a customer note, and the
        // message then gives the line and the date of the note that holds it.
        EXPECT_NE(ok(f, "20/11/2024", "0012"), plat::mrOk);
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: esiste già un documento n° 0012 per la linea L1 in "
                                                          "data 05/03/2024")});
    }
    {
        plat::ScriptedMessages msg;
        EXPECT_EQ(ok(f, "20/11/2024", "0013/A"), plat::mrOk);
        EXPECT_EQ(msg.texts(), QStringList()) << "0013/A counts four digits";
    }
    // The accepted Ok has stored line and type through the data module, which is where the next
    // dialog finds them.
    EXPECT_EQ(dm->ValoreTabX(QStringLiteral("LineaCambioLineaDDT"), true), QStringLiteral("L1"));
    EXPECT_EQ(dm->ValoreTabX(QStringLiteral("TipoDocCambioLineaDDT"), true), QStringLiteral("TC"));

    // The next dialog starts from the remembered choice.
    TCambioLineaDDTForm g(nullptr, false, QStringLiteral("1"), &dm);
    EXPECT_EQ(g.Linea(), QStringLiteral("L1"));
    EXPECT_EQ(g.TipoDocumento(), QStringLiteral("TC"));

    // A supplier-kind note: only the same date is refused.
    TCambioLineaDDTForm h(nullptr, false, QStringLiteral("2"), &dm);
    EXPECT_EQ(h.CliFor, QStringLiteral("F"));
    scegli(h, "L1");
    h.ComboTipoDoc->setCurrentIndex(h.ComboTipoDoc->findText(QStringLiteral("TF")));
    plat::ScriptedMessages msg;
    // These are the date and number refused above for note 1. Note 2 is of kind F and note 3 has
    // another date, so they pass without a message.
    EXPECT_EQ(ok(h, "20/11/2024", "0012"), plat::mrOk);
    EXPECT_EQ(msg.texts(), QStringList());
}

TEST_F(CambioLinea, AMissingDateOrNumberOpensTheDateAndNumberDialog)
{
    TCambioLineaDDTForm f(nullptr, false, QStringLiteral("1"), &dm);
    // The dialog is shown without a modal loop so that Ok can be clicked directly and its boxes
    // and modal result read afterwards.
    f.show();
    scegli(f, "L1");
    f.ComboTipoDoc->setCurrentIndex(f.ComboTipoDoc->findText(QStringLiteral("TC")));
    struct Caso {
        const char* data;
        const char* numero;
        bool conferma;   // Ok or Cancel in the date and number dialog
        const char* dataDopo;
        const char* numeroDopo;
    } casi[] = {
        {"", "0020", true, "21/11/2024", "0021"},
        {"20/11/2024", "", true, "21/11/2024", "0021"},
        {"", "", false, "", ""},   // Cancel keeps the boxes as they were
    };
    for (const Caso& k : casi) {
        f.EditData->setText(QLatin1String(k.data));
        f.EditNumero->setText(QLatin1String(k.numero));
        // The result is reset so that the check at the end of the pass reads only what this click
        // did.
        f.setModalResult(plat::mrNone);
        plat::ScriptedMessages msg;
        QString dataVista, numeroVisto;
        bool aperto = false;
        // A failed ASSERT inside the callback leaves only the callback, so aperto is checked
        // outside to prove that the dialog really opened.
        plat::ModalDriver d([&](plat::Form& x) {
            auto* dn = dynamic_cast<TCambioDataNumDocForm*>(&x);
            ASSERT_NE(dn, nullptr);
            aperto = true;
            // The boxes are read before they are overwritten, which shows that the half already
            // filled in, such as 0020, is handed to the inner dialog.
            dataVista = dn->EditDataDoc->text();
            numeroVisto = dn->EditNumeroDoc->text();
            dn->EditDataDoc->setText(QStringLiteral("21/11/2024"));
            dn->EditNumeroDoc->setText(QStringLiteral("0021"));
            (k.conferma ? dn->ButtonOk : dn->ButtonCancel)->click();
        });
        f.ButtonOk->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare data e numero documento")}) << k.data << k.numero;
        EXPECT_TRUE(aperto);
        EXPECT_EQ(dataVista, QLatin1String(k.data));
        EXPECT_EQ(numeroVisto, QLatin1String(k.numero));
        EXPECT_EQ(f.EditData->text(), QLatin1String(k.dataDopo));
        EXPECT_EQ(f.EditNumero->text(), QLatin1String(k.numeroDopo));
        EXPECT_NE(f.modalResult(), plat::mrOk) << "the dialog stays open for a second Ok";
        EXPECT_EQ(dm->ValoreTabX(QStringLiteral("LineaCambioLineaDDT"), true), QString()) << "nothing stored yet";
    }
}

TEST_F(Dialoghi, AlternativeDestinations)
{
    // The second destination has only a name and a city, enough to tell it from the first.
    sql("INSERT INTO CLIENTI (CODICE, RAGSOC, DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1, DRAGSOC2, "
        "DCITTA2) VALUES ('C1', 'Rossi', 'Rossi Magazzino', 'Via Po 1', '10100', 'Torino', 'TO', 'Italia', 'Rossi Due', "
        "'Milano')");
    TDestAltForm f(nullptr, QStringLiteral("C1"), &dm);
    EXPECT_EQ(f.caption(), QStringLiteral("Destinazioni alternative"));
    plat::ModalDriver d([](plat::Form& x) { static_cast<TDestAltForm&>(x).ButtonOk->click(); });
    EXPECT_EQ(f.showModal(), plat::mrOk);
    // Ok is pressed without touching the radio buttons, so the first destination is the initial
    // choice. The six values come as name, address, postal code, city, province and country, which
    // makes index 3 the city.
    EXPECT_EQ(f.ValoriScelti(), (QStringList{QStringLiteral("Rossi Magazzino"), QStringLiteral("Via Po 1"),
                                             QStringLiteral("10100"), QStringLiteral("Torino"), QStringLiteral("TO"),
                                             QStringLiteral("Italia")}));
    f.RadioDest2->setChecked(true);
    EXPECT_EQ(f.ValoriScelti().value(3), QStringLiteral("Milano"));
    f.RadioNessuna->click();
    EXPECT_FALSE(f.RadioDest2->isChecked());
    // No destination still gives six entries, all empty, and so does an unknown customer code
    // below; the list keeps its length in both cases.
    EXPECT_EQ(f.ValoriScelti(), QStringList(6, QString()));
    testing_support::saveScreenshot(&f, QStringLiteral("TDestAltForm"));
    TDestAltForm vuoto(nullptr, QStringLiteral("NOPE"), &dm);
    EXPECT_EQ(vuoto.ValoriScelti(), QStringList(6, QString()));
}

} // namespace
