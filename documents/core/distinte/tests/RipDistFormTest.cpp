// The kit explosion dialog: the bill with its suppliers, the customer's
// default mode, the settings that restrict the modes, the input check and
// the selection, driven as a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>

#include "documents/core/distinte/RipDistForm.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// The exact warning that modes 1, 3, 4, 5 and 6 show before they close the dialog.
const QString kAvviso = QStringLiteral("Attenzione su Velmora FB la stampa e lo scarico magazzino di questa situazione "
                                       "non sono ancora correttamente reimplementati.");
// Twenty characters long, to show that a component code comes through the dialog uncut.
const QString kCodiceLungo = QStringLiteral("COMPONENTELUNGO12345");

// Fixture for the dialog without a real display: two kits in three bills, plus helpers that open
// the dialog and turn its records into lists that can be compared.
class RipDist : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        // KIT1: two components of the supplier "2000" and one (a 20-character
        // code missing from the articles) without supplier; its "S" bill is
        // another one. KIT2: a component whose supplier is not on file.
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('2100', 'Ricambi Spa')"));
        // The outer brackets only make the tuples readable: mid(1) and chopped(1) remove them, so
        // "('COMP1', NULL, 'Vite', '2000')" becomes the four values that follow the generated ID.
        for (const char* a : {"('COMP1', NULL, 'Vite', '2000')", "('COMP2', 'A', 'Dado', '2000')",
                              "('COMP4', NULL, 'Molla', '2100')", "('COMPX', NULL, 'Rondella', '9999')"})
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, FORNITORE) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), %1)")
                    .arg(QString::fromLatin1(a).mid(1).chopped(1)));
        riga("KIT1", "0", 1, "COMP1", nullptr, "2", "Vite M6", 1.5, 1);
        riga("KIT1", "0", 2, "COMP2", "A", "1,5", "Dado M6", 0.2, 0);
        // The temporary byte array lives until the call ends, which is as long as riga needs the
        // pointer.
        riga("KIT1", "0", 3, kCodiceLungo.toLatin1().constData(), nullptr, "1", "Componente lungo", 3, 0);
        riga("KIT1", "S", 1, "COMP4", nullptr, "1", "Molla", 1, 0);
        riga("KIT2", "0", 1, "COMPX", nullptr, "1", "Rondella", 1, 0);
        riga("KIT2", "0", 2, "COMP4", nullptr, "1", "Molla", 1, 0);
    }
    // Inserts one bill row. `qta` is written with a decimal comma and turned into a point for SQL,
    // "1,5" to 1.5. A null `estComp` is stored as NULL, not as an empty text.
    void riga(const char* kit, const char* est, int n, const char* comp, const char* estComp, const char* qta,
              const char* descrizione, double prezzo, int noStampa)
    {
        // The eight-text arg() fills %1 to %8 in one pass, and the last arg() fills the %9 that
        // remains. %5 has no quotes of its own because it may be the word NULL; otherwise the
        // quotes come with the value.
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                           "ESTENSIONECODICECOMP, QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) "
                           "VALUES ('%1', '%2', %3, '%4', %5, %6, '%7', %8, %9)")
                .arg(QString::fromLatin1(kit), QString::fromLatin1(est), QString::number(n), QString::fromLatin1(comp),
                     estComp ? QStringLiteral("'%1'").arg(QString::fromLatin1(estComp)) : QStringLiteral("NULL"),
                     QString::fromLatin1(qta).replace(QLatin1Char(','), QLatin1Char('.')), QString::fromLatin1(descrizione),
                     QString::number(prezzo))
                .arg(noStampa));
    }
    // Adds a customer; the code fills both places of %1, so "C3" is also named "Cliente C3".
    void cliente(const QString& codice, const QString& note)
    {
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, NOTETECNICHE) VALUES ('%1', 'Cliente %1', '%2')")
                .arg(codice, note));
    }
    // The dialog as a line editor prepares it, on its own context or on `ctx`.
    std::unique_ptr<TRipDistForm> dialogo(const QString& cliente = QString(), const char* kit = "KIT1",
                                          const char* est = "0", TTabXForm* ctx = nullptr)
    {
        // Without a `ctx` the dialog gets one from contesto(); the tests that compare successive
        // dialogs pass the same one each time.
        auto f = std::make_unique<TRipDistForm>(nullptr, ctx ? ctx : *contesto(utente), QString::fromLatin1(kit),
                                                QString::fromLatin1(est), cliente);
        f->EditCodiceArticolo->setText(QString::fromLatin1(kit));
        f->EditEstensioneCodice->setText(QString::fromLatin1(est));
        // A quantity of 4 and empty discounts pass the input check, so a test that is not about
        // the check can press a mode button at once.
        f->EditQuantita->setText(QStringLiteral("4"));
        for (QLineEdit* e : {f->EditSconto1, f->EditSconto2, f->EditSconto3}) e->clear();
        return f;
    }
    // Sends Return to the widget and comes back when it has been handled. Whether a mode runs
    // depends on the default button the dialog has set.
    static void invio(QWidget* w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The records as "code/extension/quantity/description/supplier/Sel/NoStampaFt".
    static QStringList righe(TRipDistForm& f)
    {
        QStringList r;
        plat::MemTable& m = f.MemTabDist;
        // Reads by row index, so the dialog's current record does not move while a test looks at
        // the data.
        for (int i = 0; i < m.recordCount(); ++i) {
            QStringList c;
            // Prezzo is not in the list, so a changed price does not show in these lines. A null
            // field becomes an empty piece: COMP1 without extension starts "COMP1//2".
            for (const char* n : {"CodiceComponente", "EstensioneCodiceComp", "QuantitaComponente", "DescrizioneComponente",
                                  "CodiceFornitore", "RagSocFornitore", "Sel", "NoStampaFt"})
                c << m.rowValue(i, m.fieldIndex(QString::fromLatin1(n))).toString();
            r << c.join(QLatin1Char('/'));
        }
        return r;
    }
    // The first control that Tab reaches from the window.
    static QWidget* primoNelTab(QWidget& f)
    {
        // The focus chain is a ring that also holds labels and hidden controls, so the walk ends
        // on coming back to the window and skips what Tab would skip. isVisibleTo works even
        // before the window is shown.
        for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&f) && w->isEnabled()) return w;
        return nullptr;
    }
    // Codes of the records with Sel "1", in bill order; the tests compare them as ordered lists.
    static QStringList selezionati(TRipDistForm& f)
    {
        QStringList r;
        plat::MemTable& m = f.MemTabDist;
        for (int i = 0; i < m.recordCount(); ++i)
            if (m.rowValue(i, m.fieldIndex(QStringLiteral("Sel"))).toString() == QLatin1String("1"))
                r << m.rowValue(i, m.fieldIndex(QStringLiteral("CodiceComponente"))).toString();
        return r;
    }
};

// Covers what the constructor alone produces: caption, records, columns, hidden controls and
// supplier list. The dialogs are not shown.
TEST_F(RipDist, LoadsTheBillOfTheExtensionWithSuppliersAndCaption)
{
    auto f = dialogo();
    EXPECT_EQ(f->caption(), QStringLiteral("Informazione Ripartizione Distinta In Fattura - Ditta: ") +
                                (*contesto(utente))->Ditta);
    // Each record starts selected, even the last one, whose code is not among the articles and
    // which therefore has neither supplier code nor supplier name.
    EXPECT_EQ(righe(*f), (QStringList{QStringLiteral("COMP1//2/Vite M6/2000/Fornitori Srl/1/1"),
                                      QStringLiteral("COMP2/A/1.5/Dado M6/2000/Fornitori Srl/1/0"),
                                      kCodiceLungo + QStringLiteral("//1/Componente lungo///1/0")}));
    // The grid shows the six visible columns with their titles.
    QStringList titoli;
    // The records hold more fields than these, so the whole list of titles is compared: a seventh
    // column would fail here too.
    for (int c = 0; c < f->GridDistint->model()->columnCount(); ++c)
        titoli << f->GridDistint->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Codice Comp."), QStringLiteral("Est."), QStringLiteral("Quantità"),
                                   QStringLiteral("Descrizione"), QStringLiteral("Prezzo"), QStringLiteral("Fornitore")}));
    // isVisible would be false for any control of a window not yet shown; isVisibleTo tells
    // whether it would appear with it.
    EXPECT_FALSE(f->EditProvvigione->isVisibleTo(f.get()));
    EXPECT_FALSE(f->ButtonProvvigione->isEnabled());
    EXPECT_FALSE(f->ButtonRiportoDefault->isVisibleTo(f.get()));
    EXPECT_EQ(primoNelTab(*f), f->EditCodiceArticolo);
    // An empty extension counts as "0"; another extension has its own bill.
    EXPECT_EQ(dialogo(QString(), "KIT1", "")->MemTabDist.recordCount(), 3);
    // The "S" bill has COMP4 alone, so no row of the "0" bill has slipped in.
    EXPECT_EQ(selezionati(*dialogo(QString(), "KIT1", "S")), QStringList{QStringLiteral("COMP4")});
    // A supplier that is not on file leaves its record without a name and
    // the supplier list without it.
    auto k2 = dialogo(QString(), "KIT2");
    // Supplier 9999 keeps its code in the record although no name is found for it.
    EXPECT_EQ(righe(*k2), (QStringList{QStringLiteral("COMPX//1/Rondella/9999//1/0"),
                                       QStringLiteral("COMP4//1/Molla/2100/Ricambi Spa/1/0")}));
    // Two items: the empty one and 2100. The unknown 9999 gets none.
    EXPECT_EQ(k2->ComboCodiceFornitori->count(), 2);
    EXPECT_EQ(k2->ComboFornitori->itemText(1), QStringLiteral("Ricambi Spa"));
}

// Follows the mode from the customer's notes to the marked button, then to what Enter does with
// it.
TEST_F(RipDist, CustomerNotesNameTheDefaultMode)
{
    cliente(QStringLiteral("C3"), QStringLiteral("x <tipo esplosione distinta=3> y"));
    cliente(QStringLiteral("CX"), QStringLiteral("<TIPO ESPLOSIONE DISTINTA=X>"));
    cliente(QStringLiteral("CA"), QStringLiteral("<TIPO ESPLOSIONE DISTINTA=3"));
    // 9 is a whole number, so the notes are read as mode 9, though no button has that number.
    cliente(QStringLiteral("C9"), QStringLiteral("<TIPO ESPLOSIONE DISTINTA=9>"));
    const struct {
        const char* cliente;
        int modo;
    } casi[] = {{"C3", 3}, {"CX", 0}, {"CA", 0}, {"C9", 9}, {"NESSUNO", 0}, {"", 0}, {"1000", 0}};
    // Besides the tags above, the table has a customer not on file and an empty code; both give
    // mode 0.
    for (const auto& c : casi) {
        auto f = dialogo(QString::fromLatin1(c.cliente));
        SCOPED_TRACE(c.cliente);
        EXPECT_EQ(f->ModoDefault, c.modo);
        // The default button appears for a number above 0, so it also shows for the 9.
        EXPECT_EQ(f->ButtonRiportoDefault->isVisibleTo(f.get()), c.modo > 0);
        EXPECT_EQ(f->ButtonRiportoDefault->isEnabled(), c.modo > 0);
        // The "&" makes the digit the button's shortcut: mode 3 reads "Riporto default: &3".
        if (c.modo > 0) EXPECT_EQ(f->ButtonRiportoDefault->text(), QStringLiteral("Riporto default: &%1").arg(c.modo));
        for (int n = 1; n <= 8; ++n) {
            // Exactly the default mode's button is bold and underlined; with 0 or 9 none of the
            // eight is.
            EXPECT_EQ(f->PulsanteModo(n)->font().bold(), n == c.modo) << n;
            EXPECT_EQ(f->PulsanteModo(n)->font().underline(), n == c.modo) << n;
        }
    }

    // Enter presses the default button: mode 3 with its check and warning.
    auto f = dialogo(QStringLiteral("C3"));
    plat::ScriptedMessages msg;
    // The script has to be set before showModal, which does not return until the dialog has
    // finished.
    plat::ModalDriver d([&](plat::Form&) { invio(f->EditQuantita); });
    EXPECT_EQ(f->showModal(), plat::mrOk);
    EXPECT_EQ(msg.texts(), QStringList{kAvviso});
    EXPECT_EQ(f->Scelta, QStringLiteral("CON PREZZI"));

    // A default outside 1-8 leaves the dialog open.
    auto nove = dialogo(QStringLiteral("C9"));
    // Drops the warning of the dialog before, otherwise the empty list expected below could not be
    // told from it.
    msg.clear();
    // Tries both ways to the default, the Enter key and the button itself; neither may set a
    // result.
    plat::ModalDriver d9([&](plat::Form&) {
        invio(nove->EditQuantita);
        nove->ButtonRiportoDefault->click();
        EXPECT_TRUE(nove->isVisible());
        EXPECT_EQ(nove->modalResult(), plat::mrNone);
    });
    // mrNone here means that the script ended with the dialog still open, so no button had given
    // it a result.
    EXPECT_EQ(nove->showModal(), plat::mrNone);
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(nove->Scelta, QString());

    // Without a default, Enter in an edit does not close the dialog.
    auto senza = dialogo();
    plat::ModalDriver d0([&](plat::Form&) { invio(senza->EditQuantita); });
    EXPECT_EQ(senza->showModal(), plat::mrNone);
    EXPECT_EQ(senza->Scelta, QString());
}

// The dialog's reads stay prepared from one explosion to the next: each
// dialog shows the bill, the suppliers and the customer's mode as they are
// when it opens, and the same data gives the same screen.
TEST_F(RipDist, EachExplosionReadsTheBillAndTheCustomerAsTheyAreThen)
{
    cliente(QStringLiteral("C3"), QStringLiteral("<TIPO ESPLOSIONE DISTINTA=3>"));
    // Shows the dialog and lets the pending events run before the grab, so layout and painting are
    // finished in the picture.
    auto schermo = [](TRipDistForm& f) {
        f.show();
        testing_support::ProcessaEventi();
        return f.grab().toImage();
    };
    // One context for every dialog, as an editor's explosions share theirs.
    TTabXForm* ctx = *contesto(utente);
    auto primo = dialogo(QStringLiteral("C3"), "KIT1", "0", ctx);
    // Picture and records are kept as copies, so they can still be compared after this dialog is
    // destroyed.
    const QImage prima = schermo(*primo);
    testing_support::saveScreenshot(primo.get(), QStringLiteral("RipDistForm_KIT1"));
    const QStringList righePrima = righe(*primo);
    primo.reset();

    // Ends the transaction the dialogs read through, if one is open. The next dialog then reads in
    // a new one and can see the rows written in between.
    auto nuovaTransazione = [ctx] {
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    };
    nuovaTransazione();
    riga("KIT1", "0", 4, "COMP4", nullptr, "3", "Molla", 2, 0);
    // One change for each thing the dialog reads: a new bill row, a renamed supplier and another
    // default mode.
    sql(QStringLiteral("UPDATE FORNITO SET RAGSOC = 'Altri Fornitori' WHERE CODICE = '2000'"));
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '<TIPO ESPLOSIONE DISTINTA=5>' WHERE CODICE = 'C3'"));
    auto secondo = dialogo(QStringLiteral("C3"), "KIT1", "0", ctx);
    // The new name shows on both components of supplier 2000, and the added row comes last by its
    // NRIGA.
    EXPECT_EQ(righe(*secondo), (QStringList{QStringLiteral("COMP1//2/Vite M6/2000/Altri Fornitori/1/1"),
                                            QStringLiteral("COMP2/A/1.5/Dado M6/2000/Altri Fornitori/1/0"),
                                            kCodiceLungo + QStringLiteral("//1/Componente lungo///1/0"),
                                            QStringLiteral("COMP4//3/Molla/2100/Ricambi Spa/1/0")}));
    EXPECT_EQ(secondo->ModoDefault, 5);
    // The empty item, 2000 and 2100, which has come in with COMP4.
    EXPECT_EQ(secondo->ComboFornitori->count(), 3);
    // Loading leaves the first record current, not the last one read.
    EXPECT_EQ(secondo->MemTabDist.recNo(), 0);
    // Another kit and another customer between two of the same.
    cliente(QStringLiteral("C0"), QString());
    // Opened while `secondo` still exists, with another kit and customer, so the same reads run
    // with other values. An empty note must give mode 0, not the 5 read just before.
    auto altro = dialogo(QStringLiteral("C0"), "KIT2", "0", ctx);
    EXPECT_EQ(altro->MemTabDist.recordCount(), 2);
    EXPECT_EQ(altro->ModoDefault, 0);
    altro.reset();
    secondo.reset();

    // Undoes the three changes one by one, so the data is again what the first dialog read.
    nuovaTransazione();
    sql(QStringLiteral("DELETE FROM DISTINT WHERE CODICEARTICOLO = 'KIT1' AND NRIGA = 4"));
    sql(QStringLiteral("UPDATE FORNITO SET RAGSOC = 'Fornitori Srl' WHERE CODICE = '2000'"));
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '<TIPO ESPLOSIONE DISTINTA=3>' WHERE CODICE = 'C3'"));
    auto terzo = dialogo(QStringLiteral("C3"), "KIT1", "0", ctx);
    EXPECT_EQ(righe(*terzo), righePrima);
    EXPECT_EQ(terzo->ModoDefault, 3);
    // Compares the two pictures pixel by pixel, which also covers what the records do not show,
    // such as the marked button and the column widths.
    EXPECT_TRUE(schermo(*terzo) == prima);
}

// A long bill's row numbers look as a table's own numbering shows them:
// the dialog's picture, at the top and scrolled to the last rows, is the
// picture of the same dialog with Qt's own header in the grid.
TEST_F(RipDist, ALongBillsRowNumbersShowAsATablesOwn)
{
    // 9 rows need one digit, 100 and 250 need three, so the header is compared at different widths
    // and with rows that have to be scrolled to.
    for (int righe : {9, 100, 250}) {
        SCOPED_TRACE(righe);
        const QString kit = QStringLiteral("KL%1").arg(righe);
        // One statement writes the whole bill. Even rows take COMP1 and odd rows COMP4: with 9
        // rows that makes four of the first and five of the second. The row number is also the
        // quantity.
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                           "QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) VALUES ('%2', '0', :I, "
                           "IIF(MOD(:I, 2) = 0, 'COMP1', 'COMP4'), :I, 'Riga ' || :I, 1, 0); I = I + 1; END END")
                .arg(righe)
                .arg(kit));
        // Gives two pictures, the top of the grid and its end. Events run after the scroll too, so
        // the second picture shows the new position.
        auto schermi = [](TRipDistForm& f) {
            f.show();
            testing_support::ProcessaEventi();
            QList<QImage> s{f.grab().toImage()};
            f.GridDistint->scrollToBottom();
            testing_support::ProcessaEventi();
            s << f.grab().toImage();
            return s;
        };
        // Two dialogs on the same bill: one stays as it is, the other gets a plain header, which
        // leaves the header as the one difference between them.
        auto nostro = dialogo(QString(), kit.toLatin1().constData());
        auto riferimento = dialogo(QString(), kit.toLatin1().constData());
        // The header a table makes for itself.
        auto* suo = new QHeaderView(Qt::Vertical, riferimento->GridDistint);
        // A header made by hand has clickable and highlighted sections off, while QTableView turns
        // both on for its own; without these two lines the reference would not look like a table's
        // own.
        suo->setSectionsClickable(true);
        suo->setHighlightSections(true);
        riferimento->GridDistint->setVerticalHeader(suo);
        // The new header starts with its own row height, so it is set here from the grid's font: a
        // font 16 pixels high gives rows of 22. With other heights the pictures would differ in
        // every row.
        suo->setDefaultSectionSize(riferimento->GridDistint->fontMetrics().height() + 6);
        const QList<QImage> visti = schermi(*nostro), attesi = schermi(*riferimento);
        EXPECT_TRUE(visti[0] == attesi[0]);
        EXPECT_TRUE(visti[1] == attesi[1]);
        // Checked apart from the pictures, so a failure tells at once whether the width is the
        // cause.
        EXPECT_EQ(nostro->GridDistint->verticalHeader()->width(), riferimento->GridDistint->verticalHeader()->width());
    }
}

// One dialog goes through all the cases and modes, opened again each time, so each round has to
// set whatever the round before may have left.
TEST_F(RipDist, InputsAreCheckedBeforeAnyModeAndEachModeReturnsItsText)
{
    auto f = dialogo();
    // A null `messaggio` marks input that must be accepted. The accepted cases hold the limits: a
    // discount of exactly 100, a negative discount and a negative quantity. With "abc" and "5x"
    // together only the quantity is reported, as it is checked first.
    const struct {
        const char *quantita, *sconto1, *sconto2, *sconto3, *messaggio;
        int campo;  // 0 quantity, 1-3 discounts
    } casi[] = {
        {"", "", "", "", "Errore inserimento Quantità!", 0},
        {"abc", "", "", "", "Errore inserimento Quantità!", 0},
        {"0", "", "", "", "Errore inserimento Quantità!", 0},
        {"0,0", "", "", "", "Errore inserimento Quantità!", 0},
        {"abc", "5x", "", "", "Errore inserimento Quantità!", 0},
        {"1", "5x", "", "", "Errore inserimento Sconto1!", 1},
        {"1", "5", "a", "", "Errore inserimento Sconto2!", 2},
        {"1", "", "", "1,2,3", "Errore inserimento Sconto3!", 3},
        // Above 100, as the rows refuse it.
        {"1", "150", "", "", "Errore inserimento Sconto1! Lo sconto non può superare il 100%: indicare una percentuale fino a 100", 1},
        {"1", "", "", "100,5", "Errore inserimento Sconto3! Lo sconto non può superare il 100%: indicare una percentuale fino a 100", 3},
        {"1", "100", "-5", "", nullptr, 0},
        {"-2", "", "", "", nullptr, 0},
        {"2,5", "10", "5,5", "1", nullptr, 0},
    };
    // In the order of `campo`: 0 is the quantity, 1 to 3 the discounts.
    QLineEdit* campi[] = {f->EditQuantita, f->EditSconto1, f->EditSconto2, f->EditSconto3};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.quantita);
        f->EditQuantita->setText(QString::fromUtf8(c.quantita));
        f->EditSconto1->setText(QString::fromLatin1(c.sconto1));
        f->EditSconto2->setText(QString::fromLatin1(c.sconto2));
        f->EditSconto3->setText(QString::fromLatin1(c.sconto3));
        // An accepted case leaves "SENZA PREZZI" here; the next refused one could not be seen to
        // return nothing.
        f->Scelta.clear();
        plat::ScriptedMessages msg;
        plat::ModalDriver d([&](plat::Form&) {
            // Puts the focus on a button first, so that finding it on an edit afterwards proves
            // the check moved it there.
            f->ButtonSenzaEsplosione->setFocus();
            // Mode 2 has no warning of its own, so any message in the list comes from the input
            // check.
            f->ButtonEsplodiSenzaPrezzi->click();
            if (c.messaggio) EXPECT_EQ(f->focusWidget(), campi[c.campo]);
        });
        const int esito = f->showModal();
        if (c.messaggio) {
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
            EXPECT_EQ(esito, plat::mrNone);
            EXPECT_EQ(f->Scelta, QString());
        } else {
            EXPECT_TRUE(msg.texts().isEmpty());
            EXPECT_EQ(esito, plat::mrOk);
            EXPECT_EQ(f->Scelta, QStringLiteral("SENZA PREZZI"));
        }
    }

    // Each mode: its text, with the warning first for 1, 3, 4, 5 and 6.
    const struct {
        int modo;
        const char* testo;
        bool avviso;
    } modi[] = {{1, "SOLO IMPIANTO", true},
                {2, "SENZA PREZZI", false},
                {3, "CON PREZZI", true},
                {4, "SOLO DISTINTA", true},
                {5, "SOLO IMPIANTO PREZZO", true},
                {6, "SENZA ESPLOSIONE", true},
                {7, "SENZA PREZZI NO SCARICO ESPL", false},
                {8, "CON PREZZI NO SCARICO ESPL", false}};
    // The discounts still hold the last case's 10, 5,5 and 1, which pass the check as they are.
    f->EditQuantita->setText(QStringLiteral("4"));
    for (const auto& m : modi) {
        plat::ScriptedMessages msg;
        // Presses the real button, so the link between number, button and text is checked
        // together.
        plat::ModalDriver d([&](plat::Form&) { f->PulsanteModo(m.modo)->click(); });
        EXPECT_EQ(f->showModal(), plat::mrOk) << m.modo;
        EXPECT_EQ(f->Scelta, QString::fromLatin1(m.testo));
        EXPECT_EQ(msg.texts(), m.avviso ? QStringList{kAvviso} : QStringList()) << m.modo;
        // The free function must give the same text as the button, since the explosion reads the
        // mode back from it.
        EXPECT_EQ(TestoModoEsplosione(m.modo), QString::fromLatin1(m.testo));
    }

    // "&Annulla" returns CANCEL without any check; the close box and Escape
    // leave the result empty.
    f->EditQuantita->setText(QStringLiteral("abc"));
    {
        plat::ScriptedMessages msg;
        // The quantity is still "abc", so a check on this button would show a message and keep the
        // dialog open.
        plat::ModalDriver d([&](plat::Form&) { f->ButtonChiudi->click(); });
        EXPECT_EQ(f->showModal(), plat::mrCancel);
        EXPECT_EQ(f->Scelta, QStringLiteral("CANCEL"));
        EXPECT_TRUE(msg.texts().isEmpty());
    }
    // 0 stands for the close box, the other value is the key to send. A new dialog each time keeps
    // Scelta empty from the start.
    for (int tasto : {0, int(Qt::Key_Escape)}) {
        auto g = dialogo();
        plat::ModalDriver d([&](plat::Form& x) {
            if (tasto) {
                QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier);
                QApplication::sendEvent(g->EditQuantita, &e);
            } else {
                x.close();
            }
        });
        // All ways out give mrCancel; only the text tells them apart, "CANCEL" from the button and
        // empty from these two.
        EXPECT_EQ(g->showModal(), plat::mrCancel) << tasto;
        EXPECT_EQ(g->Scelta, QString()) << tasto;
    }
}

// Goes from all modes closed to mode 2 alone open, with the default once on a disabled mode and
// once on the enabled one.
TEST_F(RipDist, SettingsEnableTheModesOneByOne)
{
    cliente(QStringLiteral("C5"), QStringLiteral("<TIPO ESPLOSIONE DISTINTA=5>"));
    cliente(QStringLiteral("C2"), QStringLiteral("<TIPO ESPLOSIONE DISTINTA=2>"));
    // With this setting on, a mode button is enabled only by a setting of its own; none exists
    // yet, so all eight are off.
    impostazione(QStringLiteral("AbilitaPersPulsantiRipDist"), QStringLiteral("1"));
    {
        auto f = dialogo(QStringLiteral("C5"));
        for (int n = 1; n <= 8; ++n) EXPECT_FALSE(f->PulsanteModo(n)->isEnabled()) << n;
        // Leaving the dialog stays possible, and the default button stays enabled even though mode
        // 5 behind it is not.
        EXPECT_TRUE(f->ButtonChiudi->isEnabled());
        EXPECT_TRUE(f->ButtonRiportoDefault->isEnabled());
    }
    impostazione(QStringLiteral("AbilitaPulsanteRipDist2"), QStringLiteral("1"));
    // An explicit "0" has the same effect as the missing settings of the other modes.
    impostazione(QStringLiteral("AbilitaPulsanteRipDist5"), QStringLiteral("0"));
    // A new dialog, opened after the settings were written, to show them in its buttons.
    auto f = dialogo(QStringLiteral("C5"));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(f->PulsanteModo(n)->isEnabled(), n == 2) << n;
    // The default of a disabled mode does nothing; the enabled mode's does.
    plat::ScriptedMessages msg;
    // Enter still reaches the default button, but its mode 5 is disabled: no message, no text, and
    // the dialog stays open.
    plat::ModalDriver d([&](plat::Form&) { invio(f->EditQuantita); });
    EXPECT_EQ(f->showModal(), plat::mrNone);
    EXPECT_EQ(f->Scelta, QString());
    EXPECT_TRUE(msg.texts().isEmpty());
    auto due = dialogo(QStringLiteral("C2"));
    plat::ModalDriver d2([&](plat::Form&) { invio(due->EditQuantita); });
    EXPECT_EQ(due->showModal(), plat::mrOk);
    EXPECT_EQ(due->Scelta, QStringLiteral("SENZA PREZZI"));
}

// Follows the Sel field through each command, together with the row colour and the current record,
// which the buttons must leave alone.
TEST_F(RipDist, SelectionBySupplierAllNoneAndDoubleClick)
{
    auto f = dialogo();
    // The empty item and one supplier: COMP1 and COMP2 share 2000, which is listed once.
    EXPECT_EQ(f->ComboFornitori->count(), 2);
    EXPECT_EQ(f->ComboFornitori->itemText(0), QString());
    EXPECT_EQ(f->ComboFornitori->itemText(1), QStringLiteral("Fornitori Srl"));
    // The two lists run in parallel, so the same index gives the supplier's name in one and its
    // code in the other, which stays hidden.
    EXPECT_EQ(f->ComboCodiceFornitori->itemText(1), QStringLiteral("2000"));
    EXPECT_FALSE(f->ComboCodiceFornitori->isVisibleTo(f.get()));
    const QStringList tutti{QStringLiteral("COMP1"), QStringLiteral("COMP2"), kCodiceLungo};
    EXPECT_EQ(selezionati(*f), tutti);

    // Asks the model for the background of a row's first cell: the highlight colour when selected,
    // the normal base colour when not.
    auto colore = [&](int riga) {
        return f->GridDistint->model()->data(f->GridDistint->model()->index(riga, 0), Qt::BackgroundRole).value<QColor>();
    };
    const QColor evidenza = f->GridDistint->palette().color(QPalette::Highlight);
    const QColor finestra = f->GridDistint->palette().color(QPalette::Base);
    EXPECT_EQ(colore(0), evidenza);

    plat::ModalDriver d([&](plat::Form&) {
        // Moves off the first record, so a command that walks the records and does not come back
        // would be noticed.
        f->MemTabDist.moveTo(1);
        f->ButtonDeselTutto->click();
        EXPECT_TRUE(selezionati(*f).isEmpty());
        EXPECT_EQ(f->MemTabDist.recNo(), 1);  // the current record stays
        EXPECT_EQ(colore(0), finestra);
        // The empty item changes nothing; the supplier marks its two.
        f->ComboFornitori->setCurrentIndex(0);
        f->ButtonSelForn->click();
        EXPECT_TRUE(selezionati(*f).isEmpty());
        // Starting from nothing selected, supplier 2000 gives exactly its two components; the one
        // without supplier stays out.
        f->ComboFornitori->setCurrentIndex(1);
        f->ButtonSelForn->click();
        EXPECT_EQ(selezionati(*f), (QStringList{QStringLiteral("COMP1"), QStringLiteral("COMP2")}));
        EXPECT_EQ(f->MemTabDist.recNo(), 1);
        // A double click toggles the current record.
        const QModelIndex terza = f->GridDistint->model()->index(2, 1);
        // The signal alone does not move the current row, and the toggle acts on the current
        // record, so the row is made current first.
        f->GridDistint->setCurrentIndex(terza);
        emit f->GridDistint->doubleClicked(terza);
        EXPECT_EQ(selezionati(*f), tutti);
        EXPECT_EQ(colore(2), evidenza);
        emit f->GridDistint->doubleClicked(terza);
        EXPECT_EQ(selezionati(*f), (QStringList{QStringLiteral("COMP1"), QStringLiteral("COMP2")}));
        f->ButtonSelTutto->click();
        EXPECT_EQ(selezionati(*f), tutti);
        // Leaves the third component out again before closing, so the caller's reading below
        // differs from a full selection.
        emit f->GridDistint->doubleClicked(terza);
        f->ButtonEsplodiSenzaPrezzi->click();
    });
    EXPECT_EQ(f->showModal(), plat::mrOk);
    // What the caller reads back: the selected records, codes whole.
    EXPECT_EQ(selezionati(*f), (QStringList{QStringLiteral("COMP1"), QStringLiteral("COMP2")}));
    // The records stay usable after the dialog has closed: selecting all brings back the last code
    // with its full 20 characters.
    f->ButtonSelTutto->click();
    EXPECT_EQ(selezionati(*f).last(), kCodiceLungo);

    // On an empty bill the commands do nothing.
    auto vuoto = dialogo(QString(), "NOKIT");
    EXPECT_EQ(vuoto->MemTabDist.recordCount(), 0);
    // There is no current record to toggle; the call must return without touching anything.
    vuoto->InvertiSelezioneCorrente();
    vuoto->SelezionaTutto(true);
    // Only the empty item is left when the bill has no rows.
    EXPECT_EQ(vuoto->ComboFornitori->count(), 1);
}

TEST_F(RipDist, TheTransferHidesTheSelectionAndFixesTheInputs)
{
    // The order transfer's form: the caller hides six controls, shows its
    // source values read-only, takes the double-click away and puts the
    // grid first in the tab order.
    auto f = dialogo();
    // The list type is written out because the controls are of different classes and would not
    // deduce to one common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{f->ButtonSelTutto, f->ButtonDeselTutto, f->ButtonSelForn,
                                                      f->ButtonChiudi, f->ButtonFornitori, f->ComboFornitori})
        w->setVisible(false);
    f->EditSconto1->setText(QStringLiteral("10"));
    f->EditQuantita->setText(QStringLiteral("3"));
    // Read-only stops the user's typing, not setText, and the input check still reads these
    // values.
    for (QLineEdit* e : {f->EditQuantita, f->EditSconto1, f->EditSconto2, f->EditSconto3}) e->setReadOnly(true);
    // With null receiver and slot this drops every connection of the grid's double-click,
    // including the dialog's own.
    QObject::disconnect(f->GridDistint, &QAbstractItemView::doubleClicked, nullptr, nullptr);
    f->PrimoNelTab(f->GridDistint);

    plat::ScriptedMessages msg;
    plat::ModalDriver d([&](plat::Form&) {
        const QModelIndex prima = f->GridDistint->model()->index(0, 0);
        // The signal still fires but nothing listens, so all three components stay selected.
        emit f->GridDistint->doubleClicked(prima);
        EXPECT_EQ(selezionati(*f).size(), 3);
        // Without PrimoNelTab the first stop is the article code.
        EXPECT_EQ(primoNelTab(*f), f->GridDistint);
        testing_support::saveScreenshot(f.get(), QStringLiteral("TRipDistForm_riporto"));
        f->ButtonEsplodiPrScNoEspl->click();
    });
    EXPECT_EQ(f->showModal(), plat::mrOk);
    // Mode 8 closes the dialog with the caller's values unchanged in the edits.
    EXPECT_EQ(f->Scelta, QStringLiteral("CON PREZZI NO SCARICO ESPL"));
    EXPECT_EQ(f->EditQuantita->text(), QStringLiteral("3"));
    EXPECT_EQ(f->EditSconto1->text(), QStringLiteral("10"));
}

// Tests the reading of the notes alone, without archive or dialog.
TEST(KitDefaultMode, TagInNotes)
{
    // A blank before the number is allowed, and 12 is returned as it stands: the range 1-8 is not
    // checked here. Without the opening "<" the words are plain text and give 0.
    const struct {
        const char* note;
        int modo;
    } casi[] = {{"x <tipo esplosione distinta=3> y", 3}, {"<TIPO ESPLOSIONE DISTINTA=8>", 8},
                {"<TIPO ESPLOSIONE DISTINTA=X>", 0},     {"<TIPO ESPLOSIONE DISTINTA=3", 0},
                {"<TIPO ESPLOSIONE DISTINTA=>", 0},      {"<TIPO ESPLOSIONE DISTINTA= 12>", 12},
                {"", 0},                                  {"TIPO ESPLOSIONE DISTINTA=3>", 0}};
    for (const auto& c : casi) EXPECT_EQ(ModoEsplosioneDaNote(QString::fromLatin1(c.note)), c.modo) << c.note;
}

} // namespace
