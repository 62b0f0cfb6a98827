// The order list's tools on a temporary archive: the total to pay and the
// phrase in the notes, the evasion mark against the order movements, the
// paste of a copied order, the planner with its appointment and mark, the
// acceptance date, the configured external calls, and the VAT code and
// exemption notes rewritten on an order's rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/PlannerOrdC.h"
#include "documents/customer_orders/editor/RiassegnaIvaOrdC.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// Declared inline because other test sources define the same global function, and several
// definitions in one program are allowed only for inline functions.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Tests open list windows through su(), drive the actions of the list frame, and compare the
// recorded messages and the stored columns. The windows stay in finestre until TearDown, so
// references to them remain usable for the whole test.
class StrumentiListaOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        // The modules copied by the tests go to the archive's own program folder, so the program
        // has to be pointed there before a command looks for a library.
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        // The order counts. The windows go first, while the archive they work on still exists. The
        // replacement search is global and may hold references to a finished test's local
        // variables, so it is emptied before another test can call it. The library and the program
        // folder are released next, and the archive is closed last.
        finestre.clear();
        RicercaAzinelSostituibile() = {};
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    TOrdCForm& su(qint64 id)
    {
        // The reference returned stays valid when a later call makes the vector grow, because the
        // vector moves the pointers and not the windows. EXPECT is used since ASSERT cannot stand
        // in a function that returns a value.
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(utente)));
        EXPECT_TRUE(finestre.back()->Posiziona(id));
        return *finestre.back();
    }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }
    QString campo(qint64 id, const char* colonna)
    {
        return val(QStringLiteral("SELECT %1 FROM ORDC WHERE ID = %2").arg(QString::fromLatin1(colonna)).arg(id));
    }
    QString codiciIva(qint64 id)
    {
        return val(QStringLiteral("SELECT LIST(NRIGA || '=' || COALESCE(CODIVA, '-'), ',') FROM "
                                  "(SELECT NRIGA, CODIVA FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    void moduloAzinel()
    {
        // The real module is taken from the folder named by WARF_BIN_DIR, so that variable must be
        // set. The file name is appended directly, which needs a programFolder() ending with a
        // separator. A failed ASSERT leaves this helper only; the calling test goes on.
        const QString origine = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/Azinel.so");
        ASSERT_TRUE(QFile::copy(origine, inst.programFolder() + QStringLiteral("Azinel.so"))) << origine.toStdString();
    }

    plat::ScriptedMessages messaggi;
    plat::SiblingLibrary libreria;
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

// ---------------------------------------------------------------- notes

TEST_F(StrumentiListaOrdCTest, TheTotalToPayGoesOnANewLineOfTheNotesOfTheOrderTheListStandsOn)
{
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 altro = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    rigaOrdine(id, 1, "ART3", "Riga", 1, 100, 22);
    sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Consegnare' WHERE ID = %1").arg(id));
    TOrdCForm& f = su(id);

    // The first action tells the total and the second writes it, so the single message expected
    // below belongs to the first. One unit at 100 with 22% VAT makes 122. The existing note stays
    // and the phrase follows after a carriage return.
    f.FrameOrdCEdit1_1->MostraTotaleDaPagareNelleNote->trigger();
    f.FrameOrdCEdit1_1->RiportaTotaleDaPagareNelleNote->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Totale da pagare: 122")});
    EXPECT_EQ(campo(id, "NOTE"), QStringLiteral("Consegnare\rTotale da pagare: 122"));
    EXPECT_EQ(campo(altro, "NOTE"), QString());
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // The phrase is kept with the typed quote as an acute accent; an empty
    // one is refused and changes nothing.
    QString risposta = QStringLiteral("L'importo:");
    // Stands in for the question to the user. It captures risposta by reference, so clearing that
    // variable later changes the answer of the next call; returning true means the question was
    // confirmed, even with an empty text.
    f.ChiediFraseNote = [&](QString& frase) {
        frase = risposta;
        return true;
    };
    f.FrameOrdCEdit1_1->ImpostaFraseNote->trigger();
    risposta.clear();
    messaggi.clear();
    f.FrameOrdCEdit1_1->ImpostaFraseNote->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Impostare una frase")});
    EXPECT_EQ(f.ModuloDocumenti()->ValoreTabX(QStringLiteral("FraseNoteOrdC"), false), QString::fromUtf8("L´importo:"));
    ASSERT_TRUE(f.Posiziona(altro));
    f.FrameOrdCEdit1_1->RiportaTotaleDaPagareNelleNote->trigger();
    // This order has no rows, hence the total 0. Its note was empty too, so the phrase stands at
    // the start, without the carriage return that separates it from earlier text.
    EXPECT_EQ(campo(altro, "NOTE"), QString::fromUtf8("L´importo: 0"));
}

TEST_F(StrumentiListaOrdCTest, TheEvasionMarkIsCheckedAgainstTheOpenMovements)
{
    // A case pairs the mark on the order with the state of its movements. When the two agree the
    // command reports a regular situation and asks nothing; when they disagree it asks, and the
    // mark changes only on Yes.
    struct Caso {
        const char* nome;
        int fatturato;
        bool aperto;
        int risposta;  // 0: no question expected
        const char* messaggio;
        const char* dopo;
    } casi[] = {
        {"evaded, all complete", 1, false, 0,
         "- Movimenti ordine completamente evasi\r\n- Check evaso dell'ordine settato\r\n\r\nSituazione regolare", "1"},
        {"evaded, one open, Yes", 1, true, plat::mrYes,
         "- Movimenti ordine non completamente evasi\r\n- Check evaso dell'ordine settato\r\n\r\nSituazione non "
         "regolare: togliere il check evaso dall'ordine?",
         "0"},
        {"open, not evaded", 0, true, 0,
         "- Movimenti ordine non completamente evasi\r\n- Check evaso dell'ordine non settato\r\n\r\nSituazione regolare",
         "0"},
        {"complete, not evaded, No", 0, false, plat::mrNo,
         "- Movimenti ordine completamente evasi\r\n- Check evaso dell'ordine non settato\r\n\r\nSituazione non "
         "regolare: settare il check evaso dell'ordine?",
         "0"},
    };
    // The counter keeps the cases apart in one archive: it gives the document number and the
    // movement IDs. The second case gets number 0002 and the movements 20 and 21.
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')));
        sql(QStringLiteral("UPDATE ORDC SET FATTURATO = %1 WHERE ID = %2").arg(c.fatturato).arg(id));
        // This movement is complete although 3 of 5 were delivered, because the 2 cancelled ones
        // count as settled: 3 + 2 = 5. The one added for the open cases has 1 of 4 delivered and
        // leaves 3 to go.
        sql(QStringLiteral("INSERT INTO MOVORD (ID, RIFIDDOC, QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA) "
                           "VALUES (%1, %2, 5, 3, 2)")
                .arg(n * 10)
                .arg(id));
        if (c.aperto)
            sql(QStringLiteral("INSERT INTO MOVORD (ID, RIFIDDOC, QUANTITAORDINATA, QUANTITAEVASA) VALUES (%1, %2, 4, 1)")
                    .arg(n * 10 + 1)
                    .arg(id));
        TOrdCForm& f = su(id);
        messaggi.clear();
        // An answer is queued only where a question is expected, so that none is left over for the
        // next case.
        if (c.risposta) messaggi.answer(c.risposta);
        f.FrameOrdCEdit1_1->VerificaStatoEvasione->trigger();
        QStringList attesi{QString::fromUtf8(c.messaggio)};
        if (c.risposta == plat::mrYes) attesi << QStringLiteral("Operazione effettuata");
        EXPECT_EQ(messaggi.texts(), attesi);
        EXPECT_EQ(campo(id, "FATTURATO"), QString::fromLatin1(c.dopo));
    }
}

// ---------------------------------------------------------------- paste

TEST_F(StrumentiListaOrdCTest, PasteOfTypeOneWithoutALineCallsNothing)
{
    // A library whose functions raise makes a call visible: the first paste shows the message
    // about the line alone, so the library was not reached.
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("Azinel.so")));  // its functions raise when called
    const qint64 id = ordine();
    impostazione(QStringLiteral("TipoDuplicazioneDoc"), QStringLiteral("1"));
    TOrdCForm& f = su(id);
    f.FrameOrdCEdit1_1->ComboLinea->setCurrentIndex(-1);
    f.FrameOrdCEdit1_1->IncollaOrdineClienteDaRitaglio->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario indicare la linea")});

    // Any other setting sends the request.
    sql("UPDATE TABX SET TESTO = 'uno' WHERE NOME = 'TipoDuplicazioneDoc'");
    // The line is missing here too, but the setting is no longer "1", so the request goes out. The
    // access error proves that the raising function was called this time.
    TOrdCForm& g = su(id);
    g.FrameOrdCEdit1_1->ComboLinea->setCurrentIndex(-1);
    messaggi.clear();
    g.FrameOrdCEdit1_1->IncollaOrdineClienteDaRitaglio->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore nell'accesso alla DLL Azinel")});
}

TEST_F(StrumentiListaOrdCTest, ACopiedOrderPastedWithASettingThatIsNoNumberKeepsNumberDateLineAndType)
{
    moduloAzinel();
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0007"), QDate(2024, 3, 5), QStringLiteral("1000"),
                             QStringLiteral("ORDP"));
    rigaOrdine(id, 1, "ART3", "Prima", 2, 10);
    rigaOrdine(id, 2, QString(), "Solo testo", 0, 0, 0);
    // Both marks are set on the source so that the "00" expected on the copy shows them being
    // reset and not merely copied.
    sql(QStringLiteral("UPDATE ORDC SET FATTURATO = 1, STAMPATO = 1 WHERE ID = %1").arg(id));
    impostazione(QStringLiteral("TipoDuplicazioneDoc"), QStringLiteral("x"));
    TOrdCForm& f = su(id);
    f.FrameOrdCEdit1_1->CopiaOrdineClienteInRitaglio->trigger();
    EXPECT_TRUE(plat::clipboardText().contains(QStringLiteral("RIGHEORDC")));
    QStringList proposti;
    {
        // The paste opens a modal dialog and trigger() returns only after it has closed, so the
        // dialog has to be read and confirmed from this callback. The texts are collected before
        // Ok, as they are what the dialog proposes. The block ends the driver's life right after
        // the paste.
        plat::ModalDriver drv([&](plat::Form& w) {
            for (const char* c : {"EditNDOCUMENTO", "EditDATADOCUMENTO", "EditLINEA", "EditTIPODOCUMENTO"})
                if (auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(c))) proposti << e->text();
            if (auto* ok = w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))) ok->click();
        });
        f.FrameOrdCEdit1_1->IncollaOrdineClienteDaRitaglio->trigger();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_EQ(proposti, (QStringList{"0007", "05/03/2024", "ORD", "ORDP"}));
    const QString nuovo = val(QStringLiteral("SELECT MAX(ID) FROM ORDC"));
    // The highest ID is taken for the new order. If nothing had been pasted it would be the source
    // itself, and the checks below would compare the source with its own values.
    ASSERT_NE(nuovo, QString::number(id));
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO || '|' || DATADOCUMENTO || '|' || LINEA || '|' || TIPODOCUMENTO || "
                                 "'|' || FATTURATO || STAMPATO FROM ORDC WHERE ID = %1")
                      .arg(nuovo)),
              QStringLiteral("0007|2024-03-05|ORD|ORDP|00"));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE, ',') FROM (SELECT DESCRIZIONE FROM RIGHEORDC WHERE "
                                 "CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(nuovo)),
              QStringLiteral("Prima,Solo testo"));
    // The list shows the pasted order.
    EXPECT_TRUE(f.Posiziona(nuovo.toLongLong()));
}

TEST_F(StrumentiListaOrdCTest, ACopiedInvoicePastedAsAnOrderTakesItsCustomerAndRowsOnTheChosenLine)
{
    moduloAzinel();
    const QString fattura = val("SELECT GEN_ID(IDFATTURECOUNTER, 1) FROM RDB$DATABASE");
    sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, PAGATO) "
                       "VALUES (%1, 'FT1', '2024-05-02', '0042', 'FTV', '1500', 1)")
            .arg(fattura));
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, "
                       "PREZZOUNITARIO, CODIVA) VALUES (%1, 1, 'ART3', 'Fatturata', 2, 10, 22)")
            .arg(fattura));
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0007"));
    TOrdCForm& f = su(id);
    // The invoice is put on the clipboard by the copy function directly, since the window under
    // test is the order list and has no invoice to copy from.
    ASSERT_EQ(EseguiCopia(utente, TRecordCopia::Fattura, fattura), TEsitoAzinel::Eseguito);
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            if (auto* ok = w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))) ok->click();
        });
        f.FrameOrdCEdit1_1->IncollaOrdineClienteDaFatturaInRitaglio->trigger();
        EXPECT_EQ(drv.driven(), 1);
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    const QString nuovo = val(QStringLiteral("SELECT MAX(ID) FROM ORDC"));
    ASSERT_NE(nuovo, QString::number(id));
    // From the invoice comes the customer 1500. The rest belongs to the new order: the line ORD,
    // the number 0001 instead of 0042, the type ORDV and today's date, seen as a difference of 0
    // days from CURRENT_DATE.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || CODICECLIENTE || '|' || NDOCUMENTO || '|' || TIPODOCUMENTO || '|' "
                                 "|| FATTURATO || '|' || (DATADOCUMENTO - CURRENT_DATE) FROM ORDC WHERE ID = %1")
                      .arg(nuovo)),
              QStringLiteral("ORD|1500|0001|ORDV|0|0"));
    // The invoice's QUANTITA arrives in QUANTITAINCIFRE; the cast to INTEGER keeps its decimals
    // out of the comparison.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE || ':' || CODIVA || ':' || CAST(QUANTITAINCIFRE AS INTEGER)) FROM "
                                 "RIGHEORDC WHERE CODICEDOCUMENTO = %1")
                      .arg(nuovo)),
              QStringLiteral("Fatturata:22:2"));
    EXPECT_TRUE(f.Posiziona(nuovo.toLongLong()));
}

// ---------------------------------------------------------------- planner

TEST(TitoloPlannerOrdC, TheCustomerNameIsJoinedAndCutSoThatTheTitleFits)
{
    // "Consegna " and " RIF " take 14 of the 50 characters. A number of four digits leaves 32 for
    // the name, which is cut after "S.n.", at 31, and not inside the next piece; six digits leave
    // 30 and the cut falls after "S.", at 29. The hyphenated name ends after a hyphen in the same
    // way. Line breaks become one space, also when "\r\n" is a pair.
    struct Caso {
        const char *nome, *numero, *titolo;
    } casi[] = {
        {"Rossi Spa", "0001", "Consegna Rossi Spa RIF 0001"},
        {"Rossi\r\nSpa\ndi\rMario", "0001", "Consegna Rossi Spa di Mario RIF 0001"},
        {"Ferramenta Colombo e Figli S.n.c. di Giuseppe", "0001", "Consegna Ferramenta Colombo e Figli S.n. RIF 0001"},
        {"Alimentari-Esposito-Napoli-Centro-Storico", "0001", "Consegna Alimentari-Esposito-Napoli- RIF 0001"},
        {"Ferramenta Colombo e Figli S.n.c. di Giuseppe", "123456", "Consegna Ferramenta Colombo e Figli S. RIF 123456"},
    };
    for (const Caso& c : casi) {
        const QString t = TitoloPlannerOrdC(QString::fromLatin1(c.nome), QString::fromLatin1(c.numero));
        EXPECT_EQ(t, QString::fromLatin1(c.titolo)) << c.nome;
        EXPECT_LE(t.size(), 50) << c.nome;
    }
}

// Adds the lists the planner dialog offers. The values are spread so that the stored appointment
// shows where it took them from, such as the colour 255 of the line L1.
class PlannerOrdCTest : public StrumentiListaOrdCTest {
protected:
    void SetUp() override
    {
        StrumentiListaOrdCTest::SetUp();
        sql("INSERT INTO LINCON (CODICE, DESCRIZIONE, COLORE) VALUES ('L1', 'Consegne', 255)");
        sql("INSERT INTO LINCON (CODICE, DESCRIZIONE, COLORE) VALUES ('L2', 'Appuntamenti', 65280)");
        sql("INSERT INTO CLASCON (DESCRIZIONE, DESCRIZIONE1) VALUES ('Trasporto', 'Con mezzo proprio')");
        sql("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (3, 'Magazzino')");
        sql("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (4, 'Autista')");
    }
    qint64 daConsegnare(const QString& numero, const QDate& consegna = QDate(2024, 7, 10))
    {
        const qint64 id = ordine(QStringLiteral("ORD"), numero);
        // The three columns feed the dialog: the delivery date becomes the appointment date, and
        // COLLI with ASPETTOBENI becomes the description "Q: 3 - Scatole".
        sql(QStringLiteral("UPDATE ORDC SET DATACONSEGNA = '%1', COLLI = 3, ASPETTOBENI = 'Scatole' WHERE ID = %2")
                .arg(consegna.toString(Qt::ISODate))
                .arg(id));
        return id;
    }
    // The planner command on the order, the dialog driven by `guida`.
    int planner(TOrdCForm& f, qint64 id, const std::function<void(TInsOrdCPlannerForm&)>& guida)
    {
        EXPECT_TRUE(f.Posiziona(id));
        // The cast is to a reference, so a dialog of another type raises std::bad_cast instead of
        // handing guida a null pointer. The number of dialogs driven is the result: 0 means that
        // the command refused before opening one.
        plat::ModalDriver drv([&](plat::Form& w) { guida(dynamic_cast<TInsOrdCPlannerForm&>(w)); });
        f.FrameOrdCEdit1_1->InserisciNelPlanner->trigger();
        return drv.driven();
    }
    QString appuntamenti()
    {
        // Builds the SQL that turns a stored time into hours and minutes: the cast gives a text
        // such as "08:00:00.0000" and the first five characters are kept. An appointment then
        // reads as contact time, slash, start, dash, end.
        auto ora = [](const char* c) {
            return QStringLiteral("SUBSTRING(CAST(CAST(%1 AS TIME) AS VARCHAR(13)) FROM 1 FOR 5)").arg(QString::fromLatin1(c));
        };
        return val(QStringLiteral("SELECT LIST(%1 || '/' || %2 || '-' || %3, ',') FROM (SELECT * FROM CONTATT ORDER BY "
                                  "INIZIOCONTATTO)")
                       .arg(ora("ORACONTATTO"), ora("INIZIOCONTATTO"), ora("FINECONTATTO")));
    }
};

TEST_F(PlannerOrdCTest, TheFirstAppointmentOfADayRunsFromEightAndTheNextStartsAtTheLatestEnd)
{
    const qint64 primo = daConsegnare(QStringLiteral("0001"));
    const qint64 secondo = daConsegnare(QStringLiteral("0002"));
    TOrdCForm& f = su(primo);
    QStringList visti;
    ASSERT_EQ(planner(f, primo,
                      [&](TInsOrdCPlannerForm& d) {
                          // The proposed values are read before anything is chosen, and the
                          // classification's long description after its choice, since the label
                          // follows the combo box.
                          visti << d.EditDataContatto->text() << d.MemoDescrizione->toPlainText()
                                << d.EditTitoloContatto->text();
                          d.ComboLineaContatto->setCurrentIndex(d.ComboLineaContatto->findText("Consegne"));
                          d.ComboClassificazioneContatto->setCurrentIndex(1);
                          visti << d.StaticClassificazioneContatto->text();
                          d.ComboDestinatarioContatto->setCurrentIndex(d.ComboDestinatarioContatto->findText("Magazzino"));
                          // The added quote checks the stored form: the title comes back with an
                          // acute accent in its place.
                          d.EditTitoloContatto->setText(d.EditTitoloContatto->text() + "'");
                          d.ButtonOk->click();
                      }),
              1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_EQ(visti, (QStringList{"10/07/2024", "Q: 3 - Scatole", "Consegna Rossi Spa RIF 0001", "Con mezzo proprio"}));
    EXPECT_EQ(campo(primo, "NOTE"), QStringLiteral("<PLANNER>"));
    // A null in one of the joined columns would empty the whole text, so the comparison also
    // proves that they are all filled. The value before the last is 3, the code of the chosen
    // operator, while DESTINATARIO holds the description.
    EXPECT_EQ(val("SELECT LINEA || '|' || DATACONTATTO || '|' || OPERATORE || '|' || DESTINATARIO || '|' || CLIFOR || '|' "
                  "|| CODICECLIFOR || '|' || CLASSIFICAZIONECONTATTO || '|' || TITOLO || '|' || NOTE || '|' || OP1 || '|' "
                  "|| RAGSOC || '|' || CODICEDESTPERRAGG || '|' || COLORE FROM CONTATT"),
              QString::fromUtf8("L1|2024-07-10|mario|Magazzino|C|1000|Trasporto|Consegna Rossi Spa RIF 0001´|Q: 3 - "
                                "Scatole|%1|Rossi Spa|3|255")
                  .arg(utente));
    EXPECT_EQ(val("SELECT LIST(AZIONE_LOG || ':' || CODICE) FROM CONTATT_LOG"),
              QStringLiteral("INSERIMENTO:") + val("SELECT CODICE FROM CONTATT"));

    // The choices come back; the second order of the day follows the first.
    ASSERT_EQ(planner(f, secondo,
                      [&](TInsOrdCPlannerForm& d) {
                          EXPECT_EQ(d.ComboLineaContatto->currentText(), QStringLiteral("Consegne"));
                          EXPECT_EQ(d.ComboClassificazioneContatto->currentText(), QStringLiteral("Trasporto"));
                          EXPECT_EQ(d.ComboDestinatarioContatto->currentText(), QStringLiteral("Magazzino"));
                          d.ButtonOk->click();
                      }),
              1);
    // An appointment lasts one hour. The first starts at 08:00 and ends at 09:00, which becomes
    // both the contact time and the start of the second.
    EXPECT_EQ(appuntamenti(), QStringLiteral("08:00/08:00-09:00,09:00/09:00-10:00"));
}

TEST_F(PlannerOrdCTest, RefusalsAndAnInvalidDateKeepEverythingAsItWas)
{
    const qint64 segnato = daConsegnare(QStringLiteral("0001"));
    // The mark stands after other text here, so the refusal must come from finding it within the
    // note and not from comparing the whole note.
    sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Urgente' || ASCII_CHAR(13) || '<PLANNER>' WHERE ID = %1").arg(segnato));
    const qint64 senzaData = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    const qint64 libero = daConsegnare(QStringLiteral("0003"));
    TOrdCForm& f = su(segnato);
    // Given to the driver where no dialog is expected; if one opened, the test would fail with a
    // readable reason besides the wrong count.
    auto nessuno = [](TInsOrdCPlannerForm&) { ADD_FAILURE() << "the dialog opened"; };
    EXPECT_EQ(planner(f, segnato, nessuno), 0);
    EXPECT_EQ(planner(f, senzaData, nessuno), 0);
    EXPECT_EQ(messaggi.texts(), (QStringList{QString::fromUtf8("L'ordine corrente è già stato riportato nel planner"),
                                             QStringLiteral("L'ordine corrente non ha la data di consegna")}));

    // A date that is no date is told and the dialog stays with its text;
    // Cancel then writes nothing.
    messaggi.clear();
    bool aperto = false;
    planner(f, libero, [&](TInsOrdCPlannerForm& d) {
        d.EditDataContatto->setText("31/02/2024");
        d.ButtonOk->click();
        // A modal result still at mrNone means that Ok did not close the dialog. The state is kept
        // in a variable outside the callback, so the check after it also fails if the callback
        // never ran.
        aperto = d.isVisible() && d.modalResult() == plat::mrNone;
        EXPECT_EQ(d.EditDataContatto->text(), QStringLiteral("31/02/2024"));
        // The refused Ok leaves the modal loop running, so the dialog must be closed here or the
        // command would not return.
        d.ButtonCancel->click();
    });
    EXPECT_TRUE(aperto);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Inserire una data valida")});
    EXPECT_EQ(val("SELECT COUNT(*) FROM CONTATT"), QStringLiteral("0"));
    EXPECT_EQ(campo(libero, "NOTE"), QString());
}

// ---------------------------------------------------------------- acceptance

TEST_F(StrumentiListaOrdCTest, TheAcceptanceIsWrittenAsItsTextAndAnEmptyBoxClearsIt)
{
    const qint64 id = ordine();
    TOrdCForm& f = su(id);
    // Clicks the button and lets guida drive the dialog that opens. The three uses follow one
    // another on the same order: a date is written, a wrong one leaves it alone, and an empty box
    // removes it.
    auto accetta = [&](const std::function<void(TOrdCAccettazForm&)>& guida) {
        plat::ModalDriver drv([&](plat::Form& w) { guida(dynamic_cast<TOrdCAccettazForm&>(w)); });
        f.FrameOrdCEdit1_1->ButtonAccettazione->click();
    };
    accetta([&](TOrdCAccettazForm& d) {
        EXPECT_EQ(d.EditDataAccettazione->text(), plat::dateToStr(QDate::currentDate()));
        d.EditDataAccettazione->setText("15/03/2024");
        d.ButtonOk->click();
    });
    // The column holds the date as text with dots, although it is typed with slashes; the box in
    // the list frame shows the same stored form.
    EXPECT_EQ(campo(id, "ACCETTAZIONEAVVENUTA"), QStringLiteral("15.03.2024"));
    EXPECT_EQ(f.FrameOrdCEdit1_1->EditAccettazione->text(), QStringLiteral("15.03.2024"));

    // Wrong text: told, the dialog stays; Cancel keeps the stored date.
    accetta([&](TOrdCAccettazForm& d) {
        d.EditDataAccettazione->setText("15/13/2024");
        d.ButtonOk->click();
        EXPECT_EQ(d.modalResult(), plat::mrNone);
        d.ButtonCancel->click();
    });
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Inserire una data valida")});
    EXPECT_EQ(campo(id, "ACCETTAZIONEAVVENUTA"), QStringLiteral("15.03.2024"));

    accetta([&](TOrdCAccettazForm& d) {
        d.EditDataAccettazione->clear();
        d.ButtonOk->click();
    });
    // COALESCE tells a real null from an empty text, which would otherwise both read as "".
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(ACCETTAZIONEAVVENUTA, 'NULL') FROM ORDC WHERE ID = %1").arg(id)),
              QStringLiteral("NULL"));
}

// ---------------------------------------------------------------- external calls

TEST_F(StrumentiListaOrdCTest, AnExternalFunctionAnsweringZeroRefreshesTheListAndOneLeavesIt)
{
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    TOrdCForm& f = su(id);
    f.IdOrdC = QString::number(id);
    // The setting names a .dll while the file copied above is a .so; the lookup has to map one
    // name to the other.
    f.DllEsterna1 = QStringLiteral("HookProva.dll");
    // The order is inserted after the window has read its list, so whether Posiziona finds it
    // shows if the list was read again.
    const qint64 nuovo = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));

    f.FunzioneEsterna1 = QStringLiteral("Risposta1");
    // The handler returns true when the function was found and called, whatever it answered; the
    // answer 1 shows only in the list, which still lacks the new order.
    EXPECT_TRUE(f.FrameOrdCEdit1_1ButtonChiamateEsterneOrdC1Click());
    EXPECT_FALSE(f.Posiziona(nuovo));
    f.FunzioneEsterna1 = QStringLiteral("Risposta0");
    EXPECT_TRUE(f.FrameOrdCEdit1_1ButtonChiamateEsterneOrdC1Click());
    EXPECT_TRUE(f.Posiziona(nuovo));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();

    // Missing pieces are told and nothing is called.
    f.FunzioneEsterna1 = QStringLiteral("Nessuna");
    EXPECT_FALSE(f.FrameOrdCEdit1_1ButtonChiamateEsterneOrdC1Click());
    f.DllEsterna2 = QStringLiteral("Assente.dll");
    f.FunzioneEsterna2 = QStringLiteral("RispostaOrdine");
    EXPECT_FALSE(f.FrameOrdCEdit1_1ButtonChiamateEsterneOrdC2Click());
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Non trovata funzione Nessuna nel file HookProva.dll"),
                                             QStringLiteral("Non trovato il file Assente.dll")}));

    // The second call hands over the current order, 0 on an empty list.
    ASSERT_TRUE(libreria.load(QStringLiteral("HookProva.dll")));
    // The test holds the library loaded before the command calls it, so the record of the last
    // call survives in an instance that both sides share. It reads as function name, user and
    // order ID.
    auto ultima = [&] { return QString::fromUtf8(libreria.function<const char* (*)()>("UltimaChiamata")()); };
    f.DllEsterna2 = QStringLiteral("HookProva.dll");
    ASSERT_TRUE(f.Posiziona(nuovo));
    EXPECT_TRUE(f.FrameOrdCEdit1_1ButtonChiamateEsterneOrdC2Click());
    EXPECT_EQ(ultima(), QStringLiteral("RispostaOrdine|%1|%2").arg(utente).arg(nuovo));
    // The rows are removed behind the window's back, so the list must be refreshed before it
    // counts as empty.
    sql("DELETE FROM ORDC");
    f.AggiornaLista();
    ASSERT_TRUE(f.ListaVuota());
    EXPECT_TRUE(f.FrameOrdCEdit1_1ButtonChiamateEsterneOrdC2Click());
    EXPECT_EQ(ultima(), QStringLiteral("RispostaOrdine|%1|0").arg(utente));
}

// ---------------------------------------------------------------- VAT reassignment

TEST(RiferimentiEsenzione, ReferencesEndingTheDayBeforeTheOrderCountAsNone)
{
    const QDate ordine(2024, 7, 10);
    // The order is of 10 July 2024. An end on the 9th voids the references, one on the 10th still
    // counts, and a missing end sets no limit. Either the number or the protocol is enough to have
    // references.
    struct Caso {
        const char* nome;
        const char *numero, *protocollo;
        QDate fine;
        bool presenti;
    } casi[] = {
        {"ended the day before", "12", "P1", QDate(2024, 7, 9), false},
        {"ends on the order date", "12", "P1", QDate(2024, 7, 10), true},
        {"no end", "12", "", QDate(), true},
        {"protocol only", "", "P1", QDate(2024, 12, 31), true},
        {"nothing", "", "", QDate(), false},
    };
    for (const Caso& c : casi) {
        TRiferimentiEsenzione r{QString::fromLatin1(c.numero), QString::fromLatin1(c.protocollo), QDate(2024, 1, 2), c.fine};
        const TRiferimentiEsenzione v = RiferimentiValidi(r, ordine);
        EXPECT_EQ(HaRiferimenti(v), c.presenti) << c.nome;
        // Expired references lose their protocol date too. In the last case the end is missing, so
        // nothing is cleared: the date stays valid, but a date alone does not count as a
        // reference.
        EXPECT_EQ(v.DataProtocollo.isValid(), c.presenti || !c.fine.isValid()) << c.nome;
    }
}

class RiassegnaIvaTest : public StrumentiListaOrdCTest {
protected:
    // An order of the customer 1000 dated 10/07/2024: an article row with
    // the code 22 and a text row without code.
    qint64 ordineConTesto(const QString& numero)
    {
        const qint64 id = ordine(QStringLiteral("ORD"), numero, QDate(2024, 7, 10));
        rigaOrdine(id, 1, "ART3", "Articolo", 1, 10, 22);
        rigaOrdine(id, 2, QString(), "Solo testo", 0, 0, 0);
        return id;
    }
    void cliente(const char* fine)
    {
        // fine goes into the statement as it stands, so the caller passes the SQL quotes along
        // with the date.
        sql(QStringLiteral("UPDATE CLIENTI SET NUMPROTINTLETTESIVA = '12', PROTOCOLLOESAGENZIAENTRATE = 'P1', "
                           "DATAPROTESAGENZIAENTRATE = '2024-01-02', DATAFINEESENZIONE = %1 WHERE CODICE = '1000'")
                .arg(QString::fromLatin1(fine)));
    }
};

TEST_F(RiassegnaIvaTest, ExemptionNotesAddedAndRemovedPutTheirCodeOnRowsWithACodeOnly)
{
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("4"));
    // The exemption ends on the very day of the order, the last day on which it still counts.
    cliente("'2024-07-10'");
    const qint64 id = ordineConTesto(QStringLiteral("0001"));
    TOrdCForm& f = su(id);
    messaggi.answer(plat::mrYes);
    f.Riassegnanoteesenzione1->trigger();
    ASSERT_EQ(messaggi.texts().size(), 2) << testi().toStdString();
    EXPECT_TRUE(messaggi.texts()[0].startsWith(
        QStringLiteral("Il documento non ha le note di esenzione.\rIl cliente ha i riferimenti di esenzione.\r\r")));
    EXPECT_TRUE(messaggi.texts()[0].endsWith(QString::fromUtf8(
        "Generare le note di esenzione nell'ordine?\r(Verrà contestualmente riassegnato anche il codice IVA \"4\" nel testo)")));
    EXPECT_EQ(messaggi.texts()[1], QStringLiteral("Operazione completata"));
    EXPECT_EQ(val(QStringLiteral("SELECT GENERARENOTEESENZIONE || '|' || PROTOCOLLOESAGENZIAENTRATE || '|' || "
                                 "DATAPROTESAGENZIAENTRATE FROM ORDC WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("1|P1|2024-01-02"));
    // The text row has no VAT code and keeps none: the exemption code 4 replaces the 22 of row 1
    // and is not written where there was nothing.
    EXPECT_EQ(codiciIva(id), QStringLiteral("1=4,2=-"));

    // Removal: a habitual code of rate 0 is refused, one of 22 is put back.
    sql("UPDATE CLIENTI SET CODIVAABITUALE = '0' WHERE CODICE = '1000'");
    // The same action now goes the other way, because the order has its notes. The habitual code
    // must exist with its rate, here 0, for the refusal to quote it; no answer is queued, as a
    // refusal asks nothing.
    sql("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (0, 0, 'Esente')");
    messaggi.clear();
    f.Riassegnanoteesenzione1->trigger();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8(
                  "Attenzione: il documento ha le note di esenzione assegnate.\rPer la rimozione è necessario che il "
                  "cliente intestatario abbia un codice IVA abituale con aliquota maggiore di 0.\rIl cliente \"1000\" ha "
                  "il codice IVA abituale \"0\" con aliquota 0")});
    sql("UPDATE CLIENTI SET CODIVAABITUALE = '22' WHERE CODICE = '1000'");
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.Riassegnanoteesenzione1->trigger();
    // value(1) gives an empty text when the second message is missing, so the check fails with the
    // recorded messages instead of reading past the end of the list.
    EXPECT_EQ(messaggi.texts().value(1), QStringLiteral("Operazione completata")) << testi().toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT GENERARENOTEESENZIONE || '|' || COALESCE(PROTOCOLLOESAGENZIAENTRATE, 'NULL') "
                                 "|| '|' || COALESCE(DATAPROTESAGENZIAENTRATE, 'NULL') FROM ORDC WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("0|NULL|NULL"));
    EXPECT_EQ(codiciIva(id), QStringLiteral("1=22,2=-"));
}

TEST_F(RiassegnaIvaTest, ReferencesEndedTheDayBeforeTheOrderCannotAddTheNotes)
{
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("4"));
    // The end is one day before the order's date of 10 July. It is the order's date that decides,
    // so the result does not depend on the day the test runs.
    cliente("'2024-07-09'");
    const qint64 id = ordineConTesto(QStringLiteral("0001"));
    TOrdCForm& f = su(id);
    f.Riassegnanoteesenzione1->trigger();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8(
                  "Attenzione: il documento non ha le note di esenzione assegnate.\rPer assegnarle è necessario che il "
                  "cliente intestatario abbia i riferimenti di esenzione.\rIl cliente \"1000\" non ha i riferimenti di "
                  "esenzione (o ne sono scaduti i termini)")});
    EXPECT_EQ(campo(id, "GENERARENOTEESENZIONE"), QString());
    EXPECT_EQ(codiciIva(id), QStringLiteral("1=22,2=-"));
}

TEST_F(RiassegnaIvaTest, TheChosenCodeGoesOnEveryRowAfterTheUnsavedRowsAreStored)
{
    const qint64 id = ordineConTesto(QStringLiteral("0001"));
    TOrdCForm& f = su(id);
    f.VaiAlTesto();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    QString risposta;
    QString richiesta;
    // Replaces the search dialog and keeps the request for inspection. It returns true in both
    // runs, so the first one is taken as cancelled because the chosen code is empty.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& out) {
        richiesta = r;
        out = risposta;
        return true;
    };
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    // Changes the first row directly in the memory table. This does not pass through the grid, so
    // the flag that marks unsaved rows is set by hand; without it the editor would have nothing to
    // store.
    auto modifica = [&](const QString& descrizione) {
        t.first();
        t.edit();
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(descrizione);
        t.post();
        f.TestoModificato = true;
    };

    // A cancelled search changes nothing, not even the rows being edited.
    modifica(QStringLiteral("Cambiata"));
    f.RiassegnaCodiceIVAneltesto1->trigger();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("CODIVA")));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("22")));
    // The stored codes are unchanged, and the checks that follow show that the typed description
    // is still pending in memory, neither saved nor thrown away.
    EXPECT_EQ(codiciIva(id), QStringLiteral("1=22,2=-"));
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Cambiata"));
    EXPECT_TRUE(f.TestoModificato);

    risposta = QStringLiteral("4");
    f.RiassegnaCodiceIVAneltesto1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Riassegnazione effettuata")});
    // Unlike the exemption notes, this command also gives the code to the text row, which had none
    // before.
    EXPECT_EQ(codiciIva(id), QStringLiteral("1=4,2=4"));
    // The edited description reaches the table together with the new code. The reassignment works
    // on stored rows, so the pending change has to be saved by the same command or it would be
    // lost.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)),
              QStringLiteral("Cambiata"));
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Cambiata"));
    // The rows in memory must show the new code too; a later save from stale rows would otherwise
    // write the old 22 back.
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODIVA")).asString(), QStringLiteral("4"));
    EXPECT_FALSE(f.TestoModificato);
    // After the command the rows are still open for writing, so the user can go on editing in the
    // same window.
    EXPECT_FALSE(f.TestoSolaLettura());
}

} // namespace
