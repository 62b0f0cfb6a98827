// The delivery of a supplier order in the contacts planner: the guard of
// the list command, the appointment's hour after the day's latest one, its
// title and description, the log entry, the <PLANNER> mark in the notes,
// and the refusals that write nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/editor/PlannerOrdF.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

// GoogleTest looks for PrintTo in the namespace of the argument's type, and QString lives in the
// global one, so this overload has to stay outside the anonymous namespace. The quotes make an
// empty text visible in a failure. Being inline, it can have the same definition in another test
// source of the program.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test stores an order, opens the window with finestra() and runs planner() with a lambda
// that plays the user in the dialog. The outcome is then read back from CONTATT, CONTATT_LOG and
// the order's NOTE, not from the window.
class PlannerOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    void SetUp() override
    {
        FinestraOrdFProva::SetUp();
        // Code L1 and colour 255 come back in the written appointment, while the combo box is
        // searched by the description, Arrivi.
        sql("INSERT INTO LINCON (CODICE, DESCRIZIONE, COLORE) VALUES ('L1', 'Arrivi', 255)");
        // DESCRIZIONE1 is the text the dialog shows in StaticClassificazioneContatto once Scarico
        // is chosen.
        sql("INSERT INTO CLASCON (DESCRIZIONE, DESCRIZIONE1) VALUES ('Scarico', 'Con muletto')");
        sql("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (3, 'Magazzino')");
        // A supplier whose name needs cutting: 40 characters.
        sql("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('2400', 'Trasporti Lombardi-Bianchi e Figli S.p.A')");
    }
    // Stores an order and then fills, with an update, the columns the command reads. With COLLI 4
    // and ASPETTOBENI SCATOLE the dialog proposes the description "Q: 4 - SCATOLE".
    qint64 daConsegnare(const QString& numero, const QString& fornitore = QStringLiteral("2000"),
                        const QDate& consegna = QDate(2025, 6, 10))
    {
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), numero, QDate(2025, 6, 1), fornitore);
        sql(QStringLiteral("UPDATE ORDF SET DATACONSEGNA = '%1', COLLI = 4, ASPETTOBENI = 'SCATOLE' WHERE ID = %2")
                .arg(consegna.toString(Qt::ISODate))
                .arg(id));
        return id;
    }
    // The command on the order, the dialog driven by `guida`; how many dialogs opened.
    int planner(TOrdFForm& f, qint64 id, const std::function<void(TInsOrdFPlannerForm&)>& guida)
    {
        EXPECT_TRUE(f.Posiziona(id));
        // The driver must exist before the trigger, because the modal dialog opens and closes
        // inside that call. The cast to a reference throws if a form of another type opens.
        plat::ModalDriver drv([&](plat::Form& w) { guida(dynamic_cast<TInsOrdFPlannerForm&>(w)); });
        f.FrameOrdFEdit1_1->InserisciNelPlanner->trigger();
        // Zero means that the command refused before opening the dialog.
        return drv.driven();
    }
    static void scegli(TInsOrdFPlannerForm& d)
    {
        // The entries are found by description; findText gives -1 for a missing one, which would
        // leave the box without a choice.
        d.ComboLineaContatto->setCurrentIndex(d.ComboLineaContatto->findText("Arrivi"));
        d.ComboClassificazioneContatto->setCurrentIndex(d.ComboClassificazioneContatto->findText("Scarico"));
        d.ComboDestinatarioContatto->setCurrentIndex(d.ComboDestinatarioContatto->findText("Magazzino"));
    }
    QString note(qint64 id) { return val(QStringLiteral("SELECT NOTE FROM ORDF WHERE ID = %1").arg(id)); }
    QString orari()
    {
        // The time cast to text has the form 11:15:00.0000, 13 characters, of which the first five
        // are hours and minutes.
        auto ora = [](const char* c) {
            return QStringLiteral("SUBSTRING(CAST(CAST(%1 AS TIME) AS VARCHAR(13)) FROM 1 FOR 5)").arg(QString::fromLatin1(c));
        };
        // Only supplier appointments (CLIFOR 'F') are listed, so the one inserted by hand with 'C'
        // stays out. The order is by full timestamp, which puts 11:15 of one day before 08:00 of
        // the next.
        return val(QStringLiteral("SELECT LIST(%1 || '-' || %2, ',') FROM (SELECT * FROM CONTATT WHERE CLIFOR = 'F' "
                                  "ORDER BY INIZIOCONTATTO)")
                       .arg(ora("INIZIOCONTATTO"), ora("FINECONTATTO")));
    }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }
};

TEST_F(PlannerOrdFTest, TheDeliveryFollowsTheDaysLatestAppointmentAndMarksTheOrder)
{
    // An appointment of the day that ends at 11:15.
    sql("INSERT INTO CONTATT (CODICE, DATACONTATTO, CLIFOR, INIZIOCONTATTO, FINECONTATTO) "
        "VALUES (GEN_ID(CODICECONTATTCOUNTER, 1), '2025-06-10', 'C', '2025-06-10 10:00', '2025-06-10 11:15')");
    const qint64 primo = daConsegnare(QStringLiteral("0101"), QStringLiteral("2400"));
    // A note already there shows that the mark is appended and doesn't replace the text.
    sql(QStringLiteral("UPDATE ORDF SET NOTE = 'Urgente' WHERE ID = %1").arg(primo));
    const qint64 vuoto = daConsegnare(QStringLiteral("0102"), QStringLiteral("2000"), QDate(2025, 6, 11));
    TOrdFForm& f = finestra();
    QStringList visti;
    ASSERT_EQ(planner(f, primo,
                      [&](TInsOrdFPlannerForm& d) {
                          // The texts are copied while the dialog is open and compared after it
                          // has closed.
                          visti << d.windowTitle() << d.EditDataContatto->text() << d.MemoDescrizione->toPlainText()
                                << d.EditTitoloContatto->text();
                          EXPECT_TRUE(d.EditDataContatto->isReadOnly());
                          scegli(d);
                          d.ButtonOk->click();
                      }),
              1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    // Of the 40-character name the title keeps the first 28, "Trasporti Lombardi-Bianchi e",
    // followed by the order's number.
    EXPECT_EQ(visti, (QStringList{"Inserimento ordine fornitore nel planner", "10/06/2025", "Q: 4 - SCATOLE",
                                  "Consegna Trasporti Lombardi-Bianchi e RIF 0101"}));
    EXPECT_EQ(note(primo), QStringLiteral("Urgente\r<PLANNER>"));
    // In SQL a concatenation with a NULL is NULL, so one unfilled column is enough to make the
    // whole comparison fail. The start, 11:15, is the end of the customer appointment already on
    // that day.
    EXPECT_EQ(val("SELECT LINEA || '|' || CLIFOR || '|' || CODICECLIFOR || '|' || DESTINATARIO || '|' || "
                  "CODICEDESTPERRAGG || '|' || CLASSIFICAZIONECONTATTO || '|' || COLORE || '|' || "
                  "SUBSTRING(CAST(ORACONTATTO AS VARCHAR(13)) FROM 1 FOR 5) FROM CONTATT "
                  "WHERE CLIFOR = 'F'"),
              QStringLiteral("L1|F|2400|Magazzino|3|Scarico|255|11:15"));
    // The list has a single element, so there is one log row and it carries the appointment's own
    // code.
    EXPECT_EQ(val("SELECT LIST(AZIONE_LOG || ':' || CODICE) FROM CONTATT_LOG"),
              QStringLiteral("INSERIMENTO:") + val("SELECT CODICE FROM CONTATT WHERE CLIFOR = 'F'"));

    // Another day without appointments starts at 8; the choices come back.
    ASSERT_EQ(planner(f, vuoto,
                      [&](TInsOrdFPlannerForm& d) {
                          // scegli() isn't called this time: the dialog must already hold the
                          // choices confirmed for the previous order.
                          EXPECT_EQ(d.ComboDestinatarioContatto->currentText(), QStringLiteral("Magazzino"));
                          EXPECT_EQ(d.StaticClassificazioneContatto->text(), QStringLiteral("Con muletto"));
                          d.ButtonOk->click();
                      }),
              1);
    // Each appointment lasts an hour: 11:15 to 12:15 after the existing one, 08:00 to 09:00 on the
    // free day.
    EXPECT_EQ(orari(), QStringLiteral("11:15-12:15,08:00-09:00"));
    // With empty notes the mark stands alone, without the leading carriage return.
    EXPECT_EQ(note(vuoto), QStringLiteral("<PLANNER>"));

    // Marked now: refused.
    messaggi.clear();
    EXPECT_EQ(planner(f, vuoto, [](TInsOrdFPlannerForm&) { ADD_FAILURE() << "the dialog opened"; }), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("L'ordine corrente è già stato riportato nel planner")});
}

TEST_F(PlannerOrdFTest, WithoutARecipientOrADeliveryDateNothingIsWritten)
{
    // This order skips daConsegnare(), so its delivery date is never filled in.
    const qint64 senzaData = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0103"), QDate(2025, 6, 1));
    const qint64 id = daConsegnare(QStringLiteral("0104"));
    TOrdFForm& f = finestra();
    EXPECT_EQ(planner(f, senzaData, [](TInsOrdFPlannerForm&) { ADD_FAILURE() << "the dialog opened"; }), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("L'ordine corrente non ha la data di consegna")});

    // No recipient chosen: told, the dialog stays; the line's empty entry is a choice.
    messaggi.clear();
    // Starts false so that the test also fails if the dialog never opens, since the count returned
    // by planner() isn't checked here.
    bool aperto = false;
    planner(f, id, [&](TInsOrdFPlannerForm& d) {
        // No recipient is preselected; -1 is "nothing chosen", unlike index 0 of the line box,
        // which is its empty entry.
        EXPECT_EQ(d.ComboDestinatarioContatto->currentIndex(), -1);
        d.ComboLineaContatto->setCurrentIndex(0);
        d.ButtonOk->click();
        // Read before Cancel, which sets a result of its own; mrNone means that Ok did not close
        // the dialog.
        aperto = d.modalResult() == plat::mrNone;
        d.ButtonCancel->click();
    });
    EXPECT_TRUE(aperto);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un destinatario")});
    EXPECT_EQ(val("SELECT COUNT(*) FROM CONTATT"), QStringLiteral("0"));
    EXPECT_EQ(note(id), QString());

    // With the recipient and the empty line it is written without a line.
    messaggi.clear();
    planner(f, id, [&](TInsOrdFPlannerForm& d) {
        d.ComboLineaContatto->setCurrentIndex(0);
        d.ComboDestinatarioContatto->setCurrentIndex(0);
        d.ButtonOk->click();
    });
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    // The COALESCE shows that the empty line is stored as NULL and not as an empty text.
    EXPECT_EQ(val("SELECT COALESCE(LINEA, '<NULL>') || '|' || DESTINATARIO FROM CONTATT"), QStringLiteral("<NULL>|Magazzino"));
}

TEST_F(PlannerOrdFTest, AFailedLogIsToldAndTheEntryStillCounts)
{
    sql("CREATE EXCEPTION E_LOG_PROVA 'log non scrivibile'");
    // From here on each insert into CONTATT_LOG fails, while CONTATT and ORDF can still be
    // written.
    sql("CREATE TRIGGER T_LOG_PROVA FOR CONTATT_LOG BEFORE INSERT AS BEGIN EXCEPTION E_LOG_PROVA; END");
    const qint64 id = daConsegnare(QStringLiteral("0105"));
    TOrdFForm& f = finestra();
    ASSERT_EQ(planner(f, id,
                      [&](TInsOrdFPlannerForm& d) {
                          scegli(d);
                          d.ButtonOk->click();
                      }),
              1);
    ASSERT_EQ(messaggi.texts().size(), 1) << testi().toStdString();
    EXPECT_NE(messaggi.find(QStringLiteral("Errore durante l'aggiornamento del log")), -1) << testi().toStdString();
    // The failed log undoes neither the appointment nor the mark in the notes; only the log row is
    // missing.
    EXPECT_EQ(val("SELECT COUNT(*) FROM CONTATT"), QStringLiteral("1"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM CONTATT_LOG"), QStringLiteral("0"));
    EXPECT_EQ(note(id), QStringLiteral("<PLANNER>"));
}

} // namespace
