// The list page's "Cambio linea fattura": the refusals before the dialog,
// the dialog in its invoice mode (the lines of the kind, the checks of
// "Ok"), and the change carried into header, cartons and movements in one
// transaction, with a failure forced by a trigger.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "testing/documents/FinestraFattureProva.h"
#include "warehouse/data/PresaMagazzino.h"

using namespace warf;

namespace {

// Decodes as UTF-8 because the expected messages hold accented letters and a degree sign ("è già",
// "n°"); read as Latin-1, they would not match the texts shown.
QString q(const char* s) { return QString::fromUtf8(s); }

} // namespace

// googletest finds PrintTo by argument-dependent lookup, so the overload must stand in QString's
// own namespace. The macros open that namespace when Qt is built inside one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
// Failures show the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Each test starts from one sales invoice on FT1, with one line, one carton and one movement, plus
// lines of both kinds it could move to. The helpers run the popup command and read back the three
// places the change writes: header, cartons and movements.
class CambioLineaFattureTest : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        FinestraFattureProva::SetUp();
        // FT2 numbers with 5 digits and is hidden from the user on the list.
        sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FT2', 'FT', 'FTW', 5)");
        // No document type is added here for FT3, yet the dialog is expected to offer it: the list
        // of lines does not depend on their types.
        sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FT3', 'FT', 'FTW', 4)");
        // A line of the purchase kind: it must stay out of the dialog for a sales invoice and be
        // the one choice for a purchase invoice.
        sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FCAR2', 'FCAR', 'FTB', 4)");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('FTW', 'FT2', 'Fattura seconda linea', 'C', '1')");
        // FTF shares line FT2 with FTW and differs in COLLEGATOACLIOFOR, so the dialog's count of
        // one type shows that this column filters the types.
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('FTF', 'FT2', 'Tipo di fornitori', 'F', '1')");
        sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('FT2', '%1')").arg(utente));
        id = testataFattura(false, q("0007"), QDate(2024, 7, 1));
        // The line is left without NUMERATA = 1; the refusal for unsplit lines relies on that.
        rigaFattura(false, id, 1, q("ART1"), q("Articolo"), 2, 10);
        // A carton and a movement of the invoice, and one of each of another.
        sql(QStringLiteral("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, DATADOC, NUMERODOC) VALUES "
                           "(1, 'C1', 'FT1', %1, '07/01/2024', '0007')")
                .arg(id));
        // Same line and date as the invoice's carton, but another IDDOC and number: an update that
        // matched on line and date would wrongly change this row too.
        sql("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, DATADOC, NUMERODOC) VALUES "
            "(2, 'C2', 'FT1', 999, '07/01/2024', '0008')");
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CODICEARTICOLO, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
                           "VALUES (1, 1, 'ART1', %1, 'FT1', '07/01/2024', '0007')")
                .arg(id));
        sql("INSERT INTO MOVMAG (ID, MAGAZZINO, CODICEARTICOLO, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
            "VALUES (2, 1, 'ART1', 999, 'FT1', '07/01/2024', '0008')");
    }
    // The header as one text, for example "FT1|FTV|2024-07-01|0007". In SQL a NULL in one of the
    // four columns makes the whole concatenation NULL, so a lost value also fails the comparison.
    QString testataDi(qint64 x, const char* tabella = "FATTURE")
    {
        return val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || DATADOCUMENTO || '|' || NDOCUMENTO "
                                  "FROM %1 WHERE ID = %2")
                       .arg(QLatin1String(tabella))
                       .arg(x));
    }
    // Cartons first, then a space, then movements, each row as line/date/number. The inner selects
    // are ordered by ID so that LIST joins the rows in a fixed order; without that the comparisons
    // could vary between runs.
    QString riferimenti()
    {
        return val("SELECT (SELECT LIST(LINEADOC || '/' || DATADOC || '/' || NUMERODOC, ',') FROM "
                   "(SELECT * FROM PKLISTCOLLI ORDER BY ID)) || ' ' || "
                   "(SELECT LIST(RIFLINEADOC || '/' || RIFDATADOC || '/' || RIFNUMDOC, ',') FROM "
                   "(SELECT * FROM MOVMAG ORDER BY ID)) FROM RDB$DATABASE");
    }
    // The command on invoice `x`; `guida` drives the line change dialog
    // (nullptr: the dialog must not open). The dialogs driven.
    int comando(TFattureForm& f, qint64 x, const std::function<void(TCambioLineaDDTForm&)>& guida)
    {
        // The command works on the invoice the list stands on, so the list must be moved before
        // the trigger.
        EXPECT_TRUE(f.Posiziona(x));
        // The driver must exist before the trigger, because the dialog is modal and the trigger
        // returns after it closes. An ASSERT inside the lambda leaves the lambda, not the test; it
        // keeps `guida` from being called on a null dialog or when empty.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* c = qobject_cast<TCambioLineaDDTForm*>(&w);
            ASSERT_NE(c, nullptr) << "an unexpected window";
            ASSERT_TRUE(guida) << "the dialog opened";
            guida(*c);
        });
        f.FrameFattureEdit1_1->Cambiolineafattura1->trigger();
        return d.driven();
    }
    // The order matters: selecting the line fills the types and proposes a number, so the type can
    // be found only afterwards and the number must be written last. ComboLineaSelect is called by
    // hand because setCurrentIndex does not count as a user's choice. The date is day first: 3
    // July 2024.
    static void scegli(TCambioLineaDDTForm& c, const char* linea, const char* tipo, const char* numero)
    {
        c.ComboLinea->setCurrentIndex(c.ComboLinea->findText(q(linea)));
        c.ComboLineaSelect();
        c.ComboTipoDoc->setCurrentIndex(c.ComboTipoDoc->findText(q(tipo)));
        c.EditData->setText(q("03/07/2024"));
        c.EditNumero->setText(q(numero));
    }
    qint64 id = 0;
};

TEST_F(CambioLineaFattureTest, MovedPostedAndUnsplitInvoicesAreRefusedBeforeTheDialog)
{
    struct Caso {
        const char* modifica;   // SCARICATO and REGISTRATO
        bool ubicazioni;
        const char* messaggio;  // empty: the dialog opens
    };
    // Each row isolates one check. The last has SCARICATO 0 and a NULL REGISTRATO, so it passes
    // the first two checks and reaches the one on locations.
    const Caso casi[] = {
        {"SCARICATO = 1, REGISTRATO = '0'", false, "Il documento corrente è già stato scaricato. Impossibile modificarlo"},
        {"SCARICATO = 0, REGISTRATO = '1'", false, "Il documento corrente è già stato registrato. Impossibile modificarlo"},
        {"SCARICATO = NULL, REGISTRATO = '0'", false, ""},  // NULL counts as not moved
        {"SCARICATO = 0, REGISTRATO = NULL", true, "Si deve eseguire il duplica/splitta delle righe prima di poter eseguire il cambio linea "
                                "documento"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modifica);
        sql(QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = %2")
                .arg(q(c.modifica))
                .arg(id));
        // Removed in each round so that the setting holds just for the row that asks for it. That
        // is the last row, so locations are still managed in the split-invoice check after the
        // loop.
        sql("DELETE FROM TABX WHERE NOME = 'GestioneUbicazioni'");
        if (c.ubicazioni) impostazione(q("GestioneUbicazioni"), q("1"));
        // The context's snapshot sees the changed rows and setting.
        (*contesto(utente))->IBTransaction1.restart();
        TFattureForm& f = finestra();
        messaggi.clear();
        const bool apre = !*c.messaggio;
        // For a refusal the function is empty, which makes `comando` fail if the dialog opens at
        // all; otherwise the dialog is cancelled, so the header check below holds in both cases.
        const int n = comando(f, id, apre ? [](TCambioLineaDDTForm& d) { d.ButtonCancel->click(); }
                                          : std::function<void(TCambioLineaDDTForm&)>());
        EXPECT_EQ(n, apre ? 1 : 0);
        EXPECT_EQ(messaggi.texts(), apre ? QStringList() : QStringList{q(c.messaggio)});
        EXPECT_EQ(testataDi(id), q("FT1|FTV|2024-07-01|0007"));
    }
    // A split invoice passes with locations managed.
    sql(QStringLiteral("UPDATE RIGHE SET NUMERATA = 1 WHERE CODICEFATTURA = %1").arg(id));
    (*contesto(utente))->IBTransaction1.restart();
    TFattureForm& f = finestra();
    // The loop's last case left its refusal among the messages.
    messaggi.clear();
    EXPECT_EQ(comando(f, id, [](TCambioLineaDDTForm& d) { d.ButtonCancel->click(); }), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(CambioLineaFattureTest, TheDialogOffersTheOtherLinesOfTheKindAndChecksItsValues)
{
    TFattureForm& f = finestra();
    comando(f, id, [this](TCambioLineaDDTForm& c) {
        EXPECT_EQ(c.caption(), q("Cambio linea fattura"));
        QStringList linee;
        for (int i = 0; i < c.ComboLinea->count(); ++i) linee << c.ComboLinea->itemText(i);
        // Never its own line nor a purchase line; the hidden FT2 is offered.
        EXPECT_EQ(linee, (QStringList{q("FT2"), q("FT3")}));
        // Nothing is preselected, which is why the first "Ok" below asks for a line.
        EXPECT_EQ(c.ComboLinea->currentIndex(), -1);

        // From here each "Ok" meets the next missing value, and the four messages are compared
        // together further down.
        messaggi.clear();
        c.ButtonOkClick();
        c.ComboLinea->setCurrentIndex(c.ComboLinea->findText(q("FT2")));
        c.ComboLineaSelect();
        // Only the customers' types of the line; the number proposed.
        EXPECT_EQ(c.ComboTipoDoc->count(), 1);
        EXPECT_EQ(c.ComboTipoDoc->itemText(0), q("FTW"));
        EXPECT_FALSE(c.EditNumero->text().isEmpty());
        // The single type offered is not chosen automatically, so this "Ok" asks for it.
        c.ButtonOkClick();
        c.ComboTipoDoc->setCurrentIndex(0);
        c.EditNumero->clear();
        {
            // The date/number dialog opens by itself.
            plat::ModalDriver d([](plat::Form& w) {
                auto* n = qobject_cast<TCambioDataNumDocForm*>(&w);
                ASSERT_NE(n, nullptr);
                // Three characters against the five digits of FT2: the value is accepted here and
                // raises the question about digits at the next "Ok".
                n->EditNumeroDoc->setText(q("B12"));
                n->ButtonOk->click();
            });
            c.ButtonOkClick();
            EXPECT_EQ(d.driven(), 1);
        }
        EXPECT_EQ(c.EditNumero->text(), q("B12"));
        // The answer is set before the click because the question is asked during it. Answering No
        // leaves the dialog open with its values, and the test goes on using it.
        messaggi.answer(plat::mrNo);
        c.ButtonOkClick();
        EXPECT_EQ(messaggi.texts(),
                  (QStringList{q("Specificare una linea"), q("Specificare un tipo documento"),
                               q("Specificare data e numero documento"),
                               q("Attenzione: la linea corrente prevede 5 cifre per il numero documento.\r"
                                 "Continuare lo stesso?")}));
        // A sales number already given on the line in the year is refused.
        sql("INSERT INTO FATTURE (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO) VALUES "
            "(900, 'FT2', 'FTW', '2024-02-01', '00012')");
        messaggi.clear();
        c.EditData->setText(q("03/07/2024"));
        // Five characters, as FT2 expects, so the question about digits does not come up and the
        // duplicate is the one message. The other invoice is dated 1 February and the new date is
        // 3 July: same year, different day.
        c.EditNumero->setText(q("00012"));
        c.ButtonOkClick();
        EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: esiste già un documento n° 00012 per la linea FT2 in data "
                                                  "01/02/2024")});
        c.ButtonCancel->click();
    });
    EXPECT_EQ(testataDi(id), q("FT1|FTV|2024-07-01|0007"));
}

TEST_F(CambioLineaFattureTest, TheChangeMovesHeaderCartonsAndMovementsTogether)
{
    const QString prima = riferimenti();
    // A failure on the movements leaves all three as they were.
    sql("CREATE EXCEPTION MOVMAG_BLOCCATO 'movimenti bloccati'");
    // The trigger blocks updates of the movements alone. Header and cartons could still be
    // written, so finding them unchanged shows that the whole change was rolled back.
    sql("CREATE TRIGGER MOVMAG_NO FOR MOVMAG BEFORE UPDATE AS BEGIN EXCEPTION MOVMAG_BLOCCATO; END");
    TFattureForm& f = finestra();
    messaggi.clear();
    EXPECT_EQ(comando(f, id, [](TCambioLineaDDTForm& c) {
                  // "00101" has the five digits of FT2, so no question interrupts the change.
                  scegli(c, "FT2", "FTW", "00101");
                  c.ButtonOk->click();
              }),
              1);
    // An ASSERT, since the next lines read the first message and an empty list has none.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Errore interno durante il cambio")));
    EXPECT_TRUE(messaggi.texts()[0].contains(q("movimenti bloccati")));
    EXPECT_EQ(testataDi(id), q("FT1|FTV|2024-07-01|0007"));
    EXPECT_EQ(riferimenti(), prima);
    EXPECT_TRUE(QFile::exists(fileErrore()));

    // The same window then repeats the same change, which shows that the failed attempt left it
    // usable.
    sql("DROP TRIGGER MOVMAG_NO");
    messaggi.clear();
    comando(f, id, [](TCambioLineaDDTForm& c) {
        scegli(c, "FT2", "FTW", "00101");
        c.ButtonOk->click();
    });
    EXPECT_EQ(messaggi.texts(), QStringList{q("Cambio effettuato")});
    EXPECT_EQ(testataDi(id), q("FT2|FTW|2024-07-03|00101"));
    // The cartons keep their date and number; the other invoice's rows stay.
    EXPECT_EQ(riferimenti(), q("FT2/2024-07-01/0007,FT1/2024-07-01/0008 FT2/2024-07-03/00101,FT1/2024-07-01/0008"));
}

TEST_F(CambioLineaFattureTest, AClosingOfTheMovementsWarehouseKeepsTheInvoiceOnItsLine)
{
    const QString prima = riferimenti();
    // The closing of warehouse 1, the one of the invoice's movement, is taken on the second user's
    // connection. The pointer holds it until the test ends, so the change runs while it is in
    // force.
    auto chiusura = std::make_unique<TPresaChiusura>((*contesto(secondoUtente))->IBDatabase1, 1);
    TFattureForm& f = finestra();
    messaggi.clear();
    comando(f, id, [](TCambioLineaDDTForm& c) {
        scegli(c, "FT2", "FTW", "00101");
        c.ButtonOk->click();
    });
    // The closing's text is the only message: neither the success message nor an internal error
    // appears.
    EXPECT_EQ(messaggi.texts(), QStringList{TestoChiusuraInCorso()});
    EXPECT_EQ(testataDi(id), q("FT1|FTV|2024-07-01|0007"));
    EXPECT_EQ(riferimenti(), prima);
}

TEST_F(CambioLineaFattureTest, APurchaseInvoiceMovesAmongPurchaseLines)
{
    const qint64 acq = testataFattura(true, q("0003"), QDate(2024, 7, 1));
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
        "VALUES ('FTB', 'FCAR2', 'Acquisti seconda linea', 'F', '1')");
    // The same number on the line in the year, another day: allowed.
    sql("INSERT INTO FATTURECAR (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO) VALUES "
        "(900, 'FCAR2', 'FTB', '2024-02-01', '0101')");
    // `true` opens the purchase window, matching the kind of the invoice created above.
    TFattureForm& f = finestra(true);
    messaggi.clear();
    comando(f, acq, [](TCambioLineaDDTForm& c) {
        QStringList linee;
        for (int i = 0; i < c.ComboLinea->count(); ++i) linee << c.ComboLinea->itemText(i);
        EXPECT_EQ(linee, QStringList{q("FCAR2")});
        // "0101" fits the four digits of FCAR2 and equals the number of the invoice dated 1
        // February. For sales the same year would be enough to refuse it; here the change to 3
        // July goes through.
        scegli(c, "FCAR2", "FTB", "0101");
        c.ButtonOk->click();
    });
    EXPECT_EQ(messaggi.texts(), QStringList{q("Cambio effettuato")});
    EXPECT_EQ(testataDi(acq, "FATTURECAR"), q("FCAR2|FTB|2024-07-03|0101"));
}

} // namespace
