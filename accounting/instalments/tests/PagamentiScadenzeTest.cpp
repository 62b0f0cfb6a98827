// The ledger commands of an editing session on paid instalments, as a user
// drives them: the posting window (preview, F3, one registration or one
// per instalment, its refusals, live and historicised marks), the paid
// mark of one instalment, the bank list and the hand-over of one due
// date's bills to the bank.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <memory>

#include "accounting/instalments/ContPagForm.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/InsDataGiroEffettiBancaForm.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/payments/CausalePagamento.h"
#include "accounting/payments/tests/CausaliPagamentoDati.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/InsDataForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Shared by two tests: each first writes live rows from a historicised session, then repeats the
// command. The session keeps its old picture of the rows, so the second attempt has to be refused
// with this text and without a window.
const QString kDifferenze = QStringLiteral(
    "Operazione non consentita: rilevate differenze nelle scadenze tra la situazione storicizzata e la situazione attuale");

// A live instalment of customer 1000: key, amount, due date, paid,
// issued, posted, group code, grouped, note, bank, payment type.
struct Rata {
    // The expected strings are sorted by this key, so rows read best when declared in ascending
    // key order.
    int chiave;
    double importo;
    const char* scadenza;
    // Paid has four states in these tests: 0 to be paid, 1 paid, 2 unpaid and returned, 3 returned
    // and then paid. A group head carries group code -1; a member carries the key of its head and
    // grouped = 1. A row that names just key, amount and date is thus paid, not posted and
    // ungrouped, which is what the posting window looks for by default.
    int pagato = 1, emessa = 0, contabilizzato = 0, gruppo = 0, raggruppato = 0;
    const char* note = "";
    // Bank 0 is written as NULL, not as zero. Type 2 is the bank receipt the hand-over tests need;
    // the default 1 keeps a session ordinary.
    int banca = 0, tipo = 1;
    const char* cliente = "1000";
};

// Each test loads its rows with rate(), opens a live or a historicised session, presses a button
// of the session frame and then compares three things: the messages shown, the ledger tables, and
// the copies of the instalments. The live rows sit in SCADCLI and the session's copy in EDITASCA
// under its session code, so a test can tell which of them a command wrote.
class PagamentiScadenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One slot of the first user serves the windows a test opens. The customer instalments
        // already in the archive are removed, so the rows a test declares are the complete set;
        // the supplier ones stay and are used by the supplier test.
        slot = a.contesto(a.utente);
        a.sql(QStringLiteral("DELETE FROM SCADCLI"));
        a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, DATASCADENZAINIZIALE, DATASCADENZAFINALE, TIPOREPORT, "
                             "SELEZIONE, SELEZIONE1, ORDINAMENTO, NOTECREDITODETR) VALUES (1, 'Tutte', '2025-01-01', "
                             "'2025-12-31', 1, 4, 2, 0, 0)"));
        // Collections: accounting causal 20 on the bank, no party of its
        // own; payment causal 1 names it, 2 names the customer causal 3.
        payments_test::Causale(a, 20, 0, {QStringLiteral("01002000002:D")});
        // Causal 1 is the plain one that posts. Causal 2 exists to be refused when a single
        // registration is asked for, and causal 3 posts through 20 as well but is used one
        // registration per instalment, where the expected registrations carry a description.
        payments_test::CausalePag(a, "CAUPAGC", 1, QStringLiteral("20"));
        payments_test::CausalePag(a, "CAUPAGC", 2, QStringLiteral("3"));
        payments_test::CausalePag(a, "CAUPAGC", 3, QStringLiteral("20"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                  QStringLiteral("NULL"), 0, 1);
    }
    // The windows work on the slot, so they go while the rest of the fixture is still whole.
    void TearDown() override { finestre.clear(); }

    void rate(std::initializer_list<Rata> righe)
    {
        // Each arg() call fills the lowest marker still present, so the order of the calls has to
        // follow the numbers and not the order of the columns: the customer is marker 11 although
        // it is the second value. Adding a column means giving it the next free number and its
        // arg() at the matching place. The document fields are the same for every row, which is
        // why the expected descriptions all speak of number 12 of 03/02/2025.
        for (const Rata& r : righe)
            a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, CODICEPERSONA, DATASCADENZA, NUMERODOCUMENTO, "
                                 "DATADOCUMENTO, LINEADOCUMENTO, NUMERORATA, IMPORTORATA, PAGATO, EMESSARICHIESTAPAGAMENTO, "
                                 "CONTABILIZZATO, CODICEINTRAGGRUPP, RAGGRUPPATO, NOTE, CODICENSBANCA, TIPOPAGAMENTO, "
                                 "CODICEPAGAMENTO, TIPODOC) VALUES (%1, '%11', '%2', '12', '2025-02-03', 'FT1', 1, %3, %4, "
                                 "%5, %6, %7, %8, %9, %10, %12, 2, 0)")
                      .arg(r.chiave)
                      .arg(QLatin1String(r.scadenza))
                      .arg(r.importo)
                      .arg(r.pagato)
                      .arg(r.emessa)
                      .arg(r.contabilizzato)
                      .arg(r.gruppo)
                      .arg(r.raggruppato)
                      .arg(*r.note ? QStringLiteral("'%1'").arg(QLatin1String(r.note)) : QStringLiteral("NULL"))
                      .arg(r.banca ? QString::number(r.banca) : QStringLiteral("NULL"))
                      .arg(QLatin1String(r.cliente))
                      .arg(r.tipo));
    }

    // The vector holds pointers, so a reference returned earlier stays valid when a later window
    // makes the vector grow. The third constructor argument is 0 for customers; the supplier test
    // passes 1 and therefore builds its window itself.
    TIntScadForm& finestra(bool storico = false)
    {
        finestre.push_back(std::make_unique<TIntScadForm>(nullptr, slot, 0, storico));
        return *finestre.back();
    }
    // The result of findChild is dereferenced unchecked, so the form must already own its edit
    // frame.
    static TEditaScadEdit1Frame& vista(TIntScadForm& f) { return *f.findChild<TEditaScadEdit1Frame*>(); }

    // A live session on the header (Yes to the count).
    TIntScadForm& sessioneViva()
    {
        TIntScadForm& f = finestra();
        plat::ScriptedMessages m;
        f.IntScad_RiapriSu(QStringLiteral("1"));
        // The answer is queued before the click, because the question is raised and answered
        // inside click().
        m.answer(plat::mrYes);
        f.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. On failure the messages seen are printed, which usually tells why the
        // session was refused.
        EXPECT_TRUE(f.SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
        return f;
    }
    // The header historicised, then a session of a history window on it.
    TIntScadForm& sessioneStorica()
    {
        {
            // The inner block ends the scripted messages and the modal driver of the first step
            // before the history window gets its own.
            TIntScadForm& f = finestra();
            plat::ScriptedMessages m;
            f.IntScad_RiapriSu(QStringLiteral("1"));
            // The driver has to exist before the button is clicked, since the title prompt runs
            // modally inside that click. The ASSERT leaves just the lambda, not the helper.
            plat::ModalDriver d([&](plat::Form& form) {
                auto* q = dynamic_cast<TInputQueryForm*>(&form);
                ASSERT_NE(q, nullptr);
                q->EditValore->setText(QStringLiteral("Distinta"));
                q->ButtonOk->click();
            });
            f.FrameIntScadEdit1_1->ButtonStoricizza->click();
        }
        // The key of the history header is looked up by the title typed above, so a test can make
        // one such session; a second one would find two headers of that title. Tests use idStorico
        // afterwards to lock the header and to read its rows.
        idStorico = a.val(QStringLiteral("SELECT ID FROM STOSCACLIT WHERE TITOLO = 'Distinta'"));
        TIntScadForm& s = finestra(true);
        plat::ScriptedMessages m;
        s.IntScad_RiapriSu(idStorico);
        // No answer is queued here, unlike in the live case.
        s.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
        EXPECT_TRUE(s.SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
        return s;
    }

    // Runs `comando` with `inFinestra` driving the posting window (and the
    // date prompts it opens).
    void conFinestra(const std::function<void()>& comando, const std::function<void(TContPagForm&)>& inFinestra,
                     const std::function<void(TInsDataForm&)>& inData = {})
    {
        // The driver is called for each modal window. After the posting window's callback it
        // always presses Close, so callbacks may return at any point and the modal loop still
        // ends. A date prompt is passed to inData, which must close it itself; without that
        // callback a prompt fails the test, as does any other window.
        plat::ModalDriver d([&](plat::Form& form) {
            if (auto* w = dynamic_cast<TContPagForm*>(&form)) {
                inFinestra(*w);
                w->ButtonChiudi->click();
            } else if (auto* q = dynamic_cast<TInsDataForm*>(&form)) {
                ASSERT_TRUE(inData);
                inData(*q);
            } else {
                FAIL() << "unexpected window " << form.caption().toStdString();
            }
        });
        // Has to run while the driver above is alive, that is before the end of this function.
        comando();
    }
    static void contabilizza(TContPagForm& w, const QString& causale)
    {
        // An empty causal is allowed on purpose: the refusal test uses it to reach the first
        // check.
        w.CampoCausale->EditCausalePag->setText(causale);
        w.ButtonContabilizza->click();
    }
    QString inSessione(TIntScadForm& f, const QString& colonne, const QString& dove = QStringLiteral("1 = 1"))
    {
        // The columns are an SQL expression evaluated per row and joined by a space in key order.
        // LIST leaves out NULLs, and joining a NULL with || gives NULL, so callers wrap nullable
        // columns in COALESCE; otherwise a row would vanish from the text and shift the others.
        // The three-argument arg() replaces in one pass, so markers inside the inserted text are
        // left alone.
        return a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM EDITASCA WHERE CODICESESSIONE = %2 AND %3 "
                                    "ORDER BY CODICEINTERNO)")
                         .arg(colonne, f.CodiceSessioneEdit, dove));
    }
    QString vive(const QString& colonne, const QString& dove = QStringLiteral("1 = 1"))
    {
        // The same reading on the live table, with no session filter.
        return a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM SCADCLI WHERE %2 ORDER BY CODICEINTERNO)")
                         .arg(colonne, dove));
    }
    // The movements of a registration: account side amount [description].
    QString movimenti(const QString& registrazione)
    {
        // A movement without description loses the separating space too, because the COALESCE
        // wraps the space together with the text. A supplier movement therefore reads "02001000001
        // A 244.00" with nothing after the amount.
        return a.val(QStringLiteral("SELECT LIST(CONTO || ' ' || DAREAVERE || ' ' || IMPORTOTOTALE || COALESCE(' ' || "
                                    "DESCRIZIONESUPPLEMENTARE, ''), '|') FROM (SELECT * FROM PNOTAMOV WHERE "
                                    "CODICEREGISTRAZIONE = %1 ORDER BY NRIGA)")
                         .arg(registrazione));
    }

    ArchivioContabilita a;
    // Borrowed from the archive and never freed here.
    TTabXForm** slot = nullptr;
    // Empty until sessioneStorica() has run.
    QString idStorico;
    // Declared last so that, even without TearDown, the windows would be destroyed before the
    // members above.
    std::vector<std::unique_ptr<TIntScadForm>> finestre;
};

// ---------------------------------------------------------------- posting window

TEST_F(PagamentiScadenze, ThePreviewTakesPaidHeadsAndOneRegistrationPostsThemAllAndMarksTheSession)
{
    // Six rows, one per reason to be taken or left: 10 is plain, 11 a head, 12 has a note that is
    // too long; 13 is left to its head, 14 is already posted and 15 is unpaid. The preview keeps
    // 100 + 50 + 25, which gives the 175.00 expected below.
    rate({{10, 100, "2025-03-31"},
          {11, 50, "2025-03-31", 1, 0, 0, -1},
          {12, 25, "2025-03-31", 1, 0, 0, 0, 0, "RESTO DI UNA NOTA MOLTO LUNGA CHE SUPERA"},
          {13, 70, "2025-03-31", 1, 0, 0, 11, 1},   // member of 11
          {14, 80, "2025-03-31", 1, 0, 1},          // posted
          {15, 90, "2025-03-31", 0}});              // to be paid
    TIntScadForm& f = sessioneViva();
    plat::ScriptedMessages m;
    conFinestra([&] { vista(f).ButtonContabilizzaPagato->click(); }, [&](TContPagForm& w) {
        EXPECT_TRUE(w.caption().startsWith(QStringLiteral("Contabilizza pagamenti - Utente: ")));
        ASSERT_EQ(w.TabAnteprima.size(), 3u);
        QStringList chiavi;
        for (const auto& r : w.TabAnteprima) chiavi << QString::number(r.CodiceInterno);
        EXPECT_EQ(chiavi.join(QLatin1Char(' ')), QStringLiteral("10 11 12"));
        EXPECT_EQ(w.TabAnteprima[0].Soggetto, QStringLiteral("Rossi Spa"));
        EXPECT_EQ(w.TabAnteprima[0].TipoPag, QStringLiteral("Rimessa di"));
        // The tick is proposed because the posting dates agree; the next test, with two due dates,
        // expects it off.
        EXPECT_TRUE(w.CheckUnicaRegistrazione->isChecked()) << "three rows of one day";
        EXPECT_TRUE(w.GridAnteprima->isColumnHidden(11));
        contabilizza(w, QStringLiteral("1"));
        EXPECT_TRUE(w.TabAnteprima.empty()) << "reloaded without the posted rows";
        // sendEvent delivers at once, so the window's visibility can be checked on the next line.
        // conFinestra() still clicks Close afterwards, on a window that is already hidden.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w.GridAnteprima, &esc);
        EXPECT_FALSE(w.isVisible()) << "Escape closes the window";
    });
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Contabilizzazione effettuata")}));
    const QString reg = a.val(QStringLiteral("SELECT LIST(CODICEINTERNO) FROM PNOTA"));
    // LIST separates with commas by default, so a comma would mean more than one registration. The
    // value is then used as a single key.
    ASSERT_FALSE(reg.contains(QLatin1Char(','))) << reg.toStdString();
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATAREGISTRAZIONE || ' ' || CAUSALE || ' ' || IMPORTO FROM PNOTA")),
              QStringLiteral("2025-03-31 20 175.00"));
    // One total on the bank side, then one customer movement per instalment. For row 12 the note
    // takes the place of the document date, and the description is cut at 30 characters: "FT N° 12
    // " is 9, followed by the first 21 of the note.
    EXPECT_EQ(movimenti(reg), QStringLiteral("01002000002 D 175.00|01001000001 A 100.00 FT N° 12 del 03/02/2025|"
                                             "01001000001 A 50.00 FT N° 12 del 03/02/2025|"
                                             "01001000001 A 25.00 FT N° 12 RESTO DI UNA NOTA MOL"));
    // The three posted rows share the registration's key. Member 13 stays unmarked although its
    // head 11 was posted, and 14 keeps its old mark without a key.
    EXPECT_EQ(inSessione(f, QStringLiteral("CODICEINTERNO || ':' || COALESCE(CONTABILIZZATO, 0) || ':' || "
                                           "COALESCE(ID_CONTABILIZZATO, 0)")),
              QStringLiteral("10:1:%1 11:1:%1 12:1:%1 13:0:0 14:1:0 15:0:0").arg(reg));
    EXPECT_EQ(vive(QStringLiteral("COALESCE(CONTABILIZZATO, 0)")), QStringLiteral("0 0 0 0 1 0")) << "live rows wait for the merge";
    EXPECT_TRUE(f.SessioneModificata);

    // Nothing left to post.
    m.clear();
    // No modal driver is in place here: the refusal has to come before a posting window is opened.
    vista(f).ButtonContabilizzaPagato->click();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral(
                             "Non è stata individuata nessuna scadenza contabilizzabile nella sessione di editazione corrente")}));
}

TEST_F(PagamentiScadenze, OneRegistrationPerInstalmentWithTheGroupDescriptionAndF3Dates)
{
    a.impostazione(QStringLiteral("StdContabScad"), QStringLiteral("1"));
    // Different due dates, so the single registration isn't proposed. Head 11 is posted with its
    // own 50; the 70 of member 13 must not turn up in the ledger.
    rate({{10, 100, "2025-03-31"}, {11, 50, "2025-04-30", 1, 0, 0, -1}, {13, 70, "2025-04-30", 1, 0, 0, 11, 1}});
    TIntScadForm& f = sessioneViva();
    plat::ScriptedMessages m;
    conFinestra(
        [&] { vista(f).ButtonContabilizzaPagato->click(); },
        [&](TContPagForm& w) {
            EXPECT_FALSE(w.CheckUnicaRegistrazione->isChecked()) << "two days";
            // Column 6 holds the posting date. The second row is made current so that the date
            // proposed by the prompt, 30/04/2025, can't be confused with that of the first row.
            w.GridAnteprima->setCurrentIndex(w.ModelloAnteprima->index(1, 6));
            w.GridAnteprimaKeyUp(Qt::Key_F3);
            // F3 changes the date of both rows, not just the current one, and keeps the cursor
            // where it was.
            EXPECT_EQ(w.TabAnteprima[0].DataContabilizzazione, QDate(2025, 5, 2));
            EXPECT_EQ(w.TabAnteprima[1].DataContabilizzazione, QDate(2025, 5, 2));
            EXPECT_EQ(w.GridAnteprima->currentIndex().row(), 1);
            contabilizza(w, QStringLiteral("3"));
        },
        [&](TInsDataForm& q) {
            EXPECT_EQ(q.caption(), QStringLiteral("Riass. data contab."));
            EXPECT_EQ(q.EditValoreData->text(), QStringLiteral("30/04/2025")) << "the current row's date";
            q.EditValoreData->setText(QStringLiteral("02/05/2025"));
            q.ButtonOk->click();
        });
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Data riassegnata"), QStringLiteral("Contabilizzazione effettuata")}));
    // The two rows now share 02/05/2025 and still give two registrations: the tick decides, not
    // the equal dates. The descriptions keep quoting the original due dates.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(DATAREGISTRAZIONE || ' ' || IMPORTO || ' ' || DESCRIZIONESUPPLEMENTARE, "
                                   "'|') FROM (SELECT * FROM PNOTA ORDER BY CODICEINTERNO)")),
              QStringLiteral("2025-05-02 100.00 EF.FT. n.12 sc.31/03/2025|2025-05-02 50.00 EF.FT. n.12 sc.30/04/2025"));
    // The amounts 100 and 50 differ, so the join on the amount also catches keys that were written
    // to the wrong row; a swap would count 0 instead of 2.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA E JOIN PNOTA P ON P.CODICEINTERNO = E.ID_CONTABILIZZATO "
                                   "WHERE E.CODICESESSIONE = %1 AND E.CONTABILIZZATO = 1 AND P.IMPORTO = E.IMPORTORATA")
                        .arg(f.CodiceSessioneEdit)),
              QStringLiteral("2")) << "each row names its own registration";
}

TEST_F(PagamentiScadenze, PostingRefusalsComeInOrderAndWriteNothing)
{
    // Equal dates, so that the window opens with the single registration ticked; the second and
    // third refusals depend on it.
    rate({{10, 100, "2025-03-31"}, {11, 50, "2025-03-31"}});
    TIntScadForm& f = sessioneViva();
    plat::ScriptedMessages m;
    const QString inappropriata = QStringLiteral(
        "Attenzione, causale inappropriata: richiede valori adatti al caso di contabilizzazione singola.\rUtilizzare "
        "un'altra causale oppure valutare se togliere la spunta \"Genera unica reg. nella stessa data\"");
    conFinestra([&] { vista(f).ButtonContabilizzaPagato->click(); }, [&](TContPagForm& w) {
        ASSERT_TRUE(w.CheckUnicaRegistrazione->isChecked());
        contabilizza(w, QString());
        // Editing the grid's model is enough for the posting to see a different date. The line
        // after next puts it back, otherwise the date check would hide the refusals that follow.
        w.ModelloAnteprima->item(1, 6)->setText(QStringLiteral("01/04/2025"));
        contabilizza(w, QStringLiteral("1"));
        w.ModelloAnteprima->item(1, 6)->setText(QStringLiteral("31/03/2025"));
        contabilizza(w, QStringLiteral("2"));  // a customer causal
        contabilizza(w, QStringLiteral("99"));
        // The preview rows are altered directly, to bring about states the archive data doesn't
        // have. Each change is left in place and the next one must win over it: an empty account
        // is reported as missing although its coded flag is still false, and the uncoded customer
        // of the first row is reported before the missing account of the second.
        w.TabAnteprima[1].Conto = QStringLiteral("09999999999");
        w.TabAnteprima[1].ContoCodificato = false;
        contabilizza(w, QStringLiteral("1"));
        w.TabAnteprima[1].Conto.clear();
        contabilizza(w, QStringLiteral("1"));
        w.TabAnteprima[0].SoggettoCodificato = false;
        contabilizza(w, QStringLiteral("1"));
        EXPECT_FALSE(w.EseguitaContabilizzazione());
    });
    // One message per attempt, seven in all: a refusal ends the attempt at its first finding. The
    // last message names the customer by code, while the account messages use the name.
    EXPECT_EQ(m.texts(),
              (QStringList{QStringLiteral("Impostare una causale pagamento"),
                           QStringLiteral("Attenzione: non tutte le scadenze hanno la stessa data di contabilizzazione"),
                           inappropriata, QStringLiteral("Attenzione: la causale pagamento \"99\" non è codificata"),
                           QStringLiteral("Attenzione: il soggetto \"Rossi Spa\" ha il conto \"09999999999\" che non è "
                                          "codificato"),
                           QStringLiteral("Attenzione: il soggetto \"Rossi Spa\" non ha il conto"),
                           QStringLiteral("Attenzione: il cliente \"1000\" non è codificato")}));
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("0"));
    EXPECT_FALSE(f.SessioneModificata);
}

TEST_F(PagamentiScadenze, AFailingMarkLeavesNoRegistration)
{
    // Two dates give one registration per instalment, which is what makes a half-done run
    // possible.
    rate({{10, 100, "2025-03-31"}, {11, 50, "2025-04-30"}});
    TIntScadForm& f = sessioneViva();
    a.sql(QStringLiteral("CREATE EXCEPTION NO_MARCA 'rifiutata'"));
    // The trigger fires on updates, and just when row 11 is being marked as posted. Row 10 passes,
    // so the failure comes at the second instalment.
    a.sql(QStringLiteral("CREATE TRIGGER EDITASCA_NO FOR EDITASCA BEFORE UPDATE AS BEGIN IF (NEW.CODICEINTERNO = 11 AND "
                         "NEW.CONTABILIZZATO = 1) THEN EXCEPTION NO_MARCA; END"));
    plat::ScriptedMessages m;
    conFinestra([&] { vista(f).ButtonContabilizzaPagato->click(); }, [&](TContPagForm& w) {
        contabilizza(w, QStringLiteral("1"));
        // The window doesn't report a posting as done even though one registration was written,
        // and it keeps showing both rows.
        EXPECT_FALSE(w.EseguitaContabilizzazione());
        EXPECT_EQ(w.TabAnteprima.size(), 2u) << "not reloaded";
    });
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(
        QStringLiteral("Errore interno durante l'aggiornamento della sessione di editazione scadenze:\r")));
    // Each instalment stands alone: 100.00 and its mark remain, while the registration of 50 is
    // gone together with its failed mark. The bank hand-over behaves differently and takes back
    // everything.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(IMPORTO) FROM PNOTA")), QStringLiteral("100.00")) << "the first stays";
    EXPECT_EQ(inSessione(f, QStringLiteral("COALESCE(CONTABILIZZATO, 0)")), QStringLiteral("1 0"));
}

TEST_F(PagamentiScadenze, IssuedRowsInEmissionModeAndHistoricisedSessionsMarkTheLiveRows)
{
    // With this setting at 1 the posting goes by the issued flag instead of the paid one. The two
    // rows have the flags crossed, so the preview shows which one is read.
    a.impostazione(QStringLiteral("TipoControlloContabScad"), QStringLiteral("1"));
    rate({{10, 100, "2025-03-31", 1, 0}, {11, 50, "2025-03-31", 0, 1}});
    TIntScadForm& s = sessioneStorica();
    plat::ScriptedMessages m;
    conFinestra([&] { vista(s).ButtonContabilizzaPagato->click(); }, [&](TContPagForm& w) {
        ASSERT_EQ(w.TabAnteprima.size(), 1u) << "paid without request is left out";
        EXPECT_EQ(w.TabAnteprima[0].CodiceInterno, 11);
        contabilizza(w, QStringLiteral("1"));
    });
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Contabilizzazione effettuata")}));
    const QString reg = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    // From a historicised session the mark goes straight to the live row. The session's copy keeps
    // 0 and isn't counted as modified, since it has nothing to merge.
    EXPECT_EQ(vive(QStringLiteral("COALESCE(CONTABILIZZATO, 0) || ':' || COALESCE(ID_CONTABILIZZATO, 0)")),
              QStringLiteral("0:0 1:%1").arg(reg));
    EXPECT_EQ(inSessione(s, QStringLiteral("COALESCE(CONTABILIZZATO, 0)")), QStringLiteral("0 0"));
    EXPECT_FALSE(s.SessioneModificata);
    m.clear();
    vista(s).ButtonContabilizzaPagato->click();
    EXPECT_EQ(m.texts(), QStringList{kDifferenze}) << "the history no longer matches";
}

TEST_F(PagamentiScadenze, TheEmissionCaptionAndModeComeFromTheBillsToBankCheck)
{
    // The mode comes from the data here, not from the setting: with the criterion set on the bank
    // and both rows being bank receipts (type 2) of that bank, the session opens in bills mode and
    // goes by the issued flag.
    a.sql(QStringLiteral("UPDATE BANCHE SET CRITERI_CONTAB_SCAD_RIBA = 1 WHERE CODICE = 1"));
    rate({{10, 100, "2025-03-31", 0, 1, 0, 0, 0, "", 1, 2}, {11, 50, "2025-03-31", 1, 0, 0, 0, 0, "", 1, 2}});
    TIntScadForm& f = sessioneViva();
    EXPECT_TRUE(f.ModoGiroEffetti);
    EXPECT_EQ(vista(f).ButtonContabilizzaPagato->text(), QStringLiteral("&Contab.tutto emesso"));
    plat::ScriptedMessages m;
    conFinestra([&] { vista(f).ButtonContabilizzaPagato->click(); }, [&](TContPagForm& w) {
        EXPECT_TRUE(w.caption().startsWith(QStringLiteral("Contabilizza emissione pagamenti - Utente: ")));
        ASSERT_EQ(w.TabAnteprima.size(), 1u);
        EXPECT_EQ(w.TabAnteprima[0].CodiceInterno, 10) << "issued, not paid";
    });
    // One bill of a payment type that is no bank receipt: an ordinary session.
    vista(f).ButtonChiudi->click();
    ASSERT_FALSE(f.SessioneAperta());
    a.sql(QStringLiteral("UPDATE SCADCLI SET TIPOPAGAMENTO = 1 WHERE CODICEINTERNO = 11"));
    TIntScadForm& g = sessioneViva();
    EXPECT_FALSE(g.ModoGiroEffetti);
    EXPECT_EQ(vista(g).ButtonContabilizzaPagato->text(), QStringLiteral("&Contab.tutto il pag."));
}

TEST_F(PagamentiScadenze, ASupplierSessionPostsFromItsOwnTables)
{
    // Works on the supplier instalment that comes with the archive, one row of 244.00; it just has
    // to be made paid to enter the preview.
    a.sql(QStringLiteral("UPDATE SCADFOR SET PAGATO = 1"));
    a.sql(QStringLiteral("INSERT INTO INTSCAF (ID, TITOLO, DATASCADENZAINIZIALE, DATASCADENZAFINALE, TIPOREPORT, SELEZIONE, "
                         "SELEZIONE1, ORDINAMENTO, NOTECREDITODETR) VALUES (1, 'Fornitori', '2025-01-01', '2025-12-31', 1, "
                         "4, 2, 0, 0)"));
    payments_test::CausalePag(a, "CAUPAGF", 1, QStringLiteral("20"));
    // The third argument 1 selects the supplier side. The rest repeats the steps of
    // sessioneViva(), which is tied to the customer side.
    finestre.push_back(std::make_unique<TIntScadForm>(nullptr, slot, 1, false));
    TIntScadForm& f = *finestre.back();
    plat::ScriptedMessages m;
    f.IntScad_RiapriSu(QStringLiteral("1"));
    m.answer(plat::mrYes);
    f.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
    ASSERT_TRUE(f.SessioneAperta());
    EXPECT_FALSE(f.ModoGiroEffetti);
    // isVisibleTo() asks whether the button would show if the frame did, so the check holds even
    // when the window itself isn't on screen.
    EXPECT_FALSE(vista(f).ButtonGiroEffettiBanca->isVisibleTo(&vista(f)));
    m.clear();
    conFinestra([&] { vista(f).ButtonContabilizzaPagato->click(); }, [&](TContPagForm& w) {
        EXPECT_FALSE(w.ModoEmissione());
        EXPECT_EQ(w.TabellaScadenze(), QStringLiteral("SCADFOR"));
        ASSERT_EQ(w.TabAnteprima.size(), 1u);
        EXPECT_EQ(w.TabAnteprima[0].Soggetto, QStringLiteral("Fornitori Srl"));
        EXPECT_EQ(w.TabAnteprima[0].Conto, QStringLiteral("02001000001"));
        contabilizza(w, QStringLiteral("1"));
    });
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Contabilizzazione effettuata")});
    const QString reg = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    EXPECT_EQ(movimenti(reg), QStringLiteral("01002000002 D 244.00|02001000001 A 244.00"));
    // No LIST here: the query relies on the session holding exactly one row.
    EXPECT_EQ(a.val(QStringLiteral("SELECT CONTABILIZZATO || ':' || ID_CONTABILIZZATO FROM EDITASCA WHERE CODICESESSIONE = %1")
                        .arg(f.CodiceSessioneEdit)),
              QStringLiteral("1:%1").arg(reg));
}

// ---------------------------------------------------------------- paid mark

TEST_F(PagamentiScadenze, MarkingPaidRefusesByStateAndAHeadMarksItsMembers)
{
    // Rows 10 to 13 each stand for one refusal: paid, returned, returned and paid, posted. 14 is a
    // head with members 15 and 16; 17 is an ordinary unpaid row that must stay out of the group's
    // marking.
    rate({{10, 100, "2025-03-31", 1}, {11, 100, "2025-03-31", 2}, {12, 100, "2025-03-31", 3},
          {13, 100, "2025-03-31", 0, 0, 1}, {14, 100, "2025-03-31", 0, 0, 0, -1}, {15, 60, "2025-03-31", 0, 0, 0, 14, 1},
          {16, 40, "2025-03-31", 0, 0, 0, 14, 1}, {17, 40, "2025-03-31", 0}});
    TIntScadForm& f = sessioneViva();
    plat::ScriptedMessages m;
    const std::pair<int, QString> rifiuti[] = {
        {10, QStringLiteral("La scadenza selezionata risulta già pagata")},
        {11, QStringLiteral("La scadenza selezionata risulta insoluta")},
        {12, QStringLiteral("Per la scadenza selezionata risulta già pagato l'insoluto")},
        {13, QStringLiteral("La scadenza selezionata è già contabilizzata")},
    };
    for (const auto& [chiave, testo] : rifiuti) {
        m.clear();
        // The button acts on the current row of the session's query, so the row has to be located
        // before each click.
        ASSERT_TRUE(f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), chiave));
        vista(f).ButtonSegnaScadPagata->click();
        EXPECT_EQ(m.texts(), QStringList{testo}) << chiave;
    }
    // A member moves to its head, which marks itself and its members.
    m.clear();
    ASSERT_TRUE(f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 15));
    // Two answers for two questions: the first Yes moves from member 15 to head 14, the second
    // marks the group. With one answer the second question would be left without a scripted reply.
    m.answer(plat::mrYes);
    m.answer(plat::mrYes);
    vista(f).ButtonSegnaScadPagata->click();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Scadenza raggruppata: impossibile assegnare pagato alla singola "
                                                     "scadenza. Mi posiziono sulla scadenza capogruppo?"),
                                      QStringLiteral("Scadenza capogruppo: assegnare lo stato di pagato alla scadenza "
                                                     "corrente ed anche alle singole scadenze raggruppate?")}));
    // Head and members are marked in one go, 17 isn't touched, and the cursor stays on the head.
    EXPECT_EQ(inSessione(f, QStringLiteral("CODICEINTERNO || ':' || PAGATO"), QStringLiteral("CODICEINTERNO >= 14")),
              QStringLiteral("14:1 15:1 16:1 17:0"));
    EXPECT_EQ(f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 14);
    EXPECT_TRUE(f.SessioneModificata);
    // An ordinary row, answered No then Yes.
    m.clear();
    ASSERT_TRUE(f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 17));
    // No leaves the row as it was. The Yes that follows needs no new locate, because the cursor is
    // still on 17.
    m.answer(plat::mrNo);
    vista(f).ButtonSegnaScadPagata->click();
    EXPECT_EQ(inSessione(f, QStringLiteral("PAGATO"), QStringLiteral("CODICEINTERNO = 17")), QStringLiteral("0"));
    m.answer(plat::mrYes);
    vista(f).ButtonSegnaScadPagata->click();
    EXPECT_EQ(m.texts().last(), QStringLiteral("Settare pagata la scadenza selezionata?"));
    EXPECT_EQ(inSessione(f, QStringLiteral("PAGATO"), QStringLiteral("CODICEINTERNO = 17")), QStringLiteral("1"));
    // The paid mark, too, stays in the session's copy; the live row has not changed.
    EXPECT_EQ(vive(QStringLiteral("PAGATO"), QStringLiteral("CODICEINTERNO = 17")), QStringLiteral("0"));
}

// ---------------------------------------------------------------- bank list

TEST_F(PagamentiScadenze, ABankListPaysItsRowsEverywhereThenCopiesThePostedMarks)
{
    // One unpaid row, one paid, and a member that is grouped under 11. The grouped flag alone
    // keeps 12 out, as 11 doesn't carry the head code here.
    rate({{10, 100, "2025-03-31", 0}, {11, 50, "2025-03-31", 1}, {12, 70, "2025-03-31", 0, 0, 0, 11, 1}});
    TIntScadForm& s = sessioneStorica();
    plat::ScriptedMessages m;
    // Another user holds the history header: refused.
    {
        TTabXForm** altro = a.contesto(a.secondoUtente);
        TDataModuleScadPagF dm(altro);
        // True takes the lock and returns whether it was obtained, false gives it back. The
        // refusal comes before the question about unpaid rows, so no answer is queued.
        ASSERT_TRUE(dm.CheckLockStoScaC(idStorico, true));
        vista(s).ButtonContabilizzaDistinta->click();
        EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un "
                                                         "altro utente o è stata eliminata")}));
        // Must be released here, otherwise the real run below would be refused in the same way.
        dm.CheckLockStoScaC(idStorico, false);
    }
    m.clear();
    m.answer(plat::mrYes);
    // Set inside the window's callback and checked after it, so the test also fails if the posting
    // window never opened.
    bool bloccate = false;
    conFinestra([&] { vista(s).ButtonContabilizzaDistinta->click(); }, [&](TContPagForm& w) {
        EXPECT_EQ(w.TabAnteprima.size(), 2u);
        // The live rows stay held by the list while it posts.
        TTabXForm** altro = a.contesto(a.secondoUtente);
        TDataModuleScadPagF dm(altro);
        // The second user tries to lock live row 10 while the window is open and must not get it.
        // The release right after covers the case where the attempt did succeed, so that the
        // posting isn't blocked by the test itself.
        bloccate = !dm.CheckLockScadCli(QStringLiteral("10"), true);
        dm.CheckLockScadCli(QStringLiteral("10"), false);
        // The rows are already paid in the live table when the window opens, before any causal is
        // chosen.
        EXPECT_EQ(vive(QStringLiteral("PAGATO")), QStringLiteral("1 1 0")) << "the member is not a bill of the list";
        contabilizza(w, QStringLiteral("1"));
    });
    EXPECT_TRUE(bloccate);
    ASSERT_GE(m.texts().size(), 2);
    EXPECT_EQ(m.texts()[0], QStringLiteral("Nella distinta sono state trovate 1 o più scadenze non pagate.\rProcedo a settare "
                                           "pagate tali scadenze?\r(Operazione necessaria per procedere alla contabilizzazione)"));
    EXPECT_EQ(m.texts()[1], QStringLiteral("Contabilizzazione effettuata"));
    const QString reg = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    // Both markers %1 are filled by the one arg(). Paid, posted and registration key are expected
    // alike in the live rows, the history rows and the session's copy. A plain posting from a
    // historicised session leaves the copy alone; the bank list brings it up to date.
    const QString attese = QStringLiteral("1:1:%1 1:1:%1 0:0:0").arg(reg);
    const QString colonne = QStringLiteral("COALESCE(PAGATO, 0) || ':' || COALESCE(CONTABILIZZATO, 0) || ':' || "
                                           "COALESCE(ID_CONTABILIZZATO, 0)");
    EXPECT_EQ(vive(colonne), attese);
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM STOSCACLIR WHERE CODICETESTATA = %2 ORDER BY "
                                   "CODICEINTERNO)")
                        .arg(colonne, idStorico)),
              attese);
    EXPECT_EQ(inSessione(s, colonne), attese);
    TDataModuleScadPagF dm(a.contesto(a.secondoUtente));
    EXPECT_TRUE(dm.CheckLockStoScaC(idStorico, true)) << "both locks released";
    EXPECT_TRUE(dm.CheckLockScadCli(QStringLiteral("10"), true));
    // Given back at once, because the click below needs the same locks.
    dm.CheckLockScadCli(QStringLiteral("10"), false);
    dm.CheckLockStoScaC(idStorico, false);

    // Everything posted: nothing asked, nothing to post.
    m.clear();
    // With the three copies in step, the repeat isn't refused for differences but finds nothing to
    // post.
    vista(s).ButtonContabilizzaDistinta->click();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral(
                             "Non è stata individuata nessuna scadenza contabilizzabile nella distinta corrente")}));
}

TEST_F(PagamentiScadenze, ABankListAnsweredNoChangesNothing)
{
    rate({{10, 100, "2025-03-31", 0}});
    TIntScadForm& s = sessioneStorica();
    plat::ScriptedMessages m;
    // After No there must be neither a second message nor a posting window; no driver is set up to
    // handle one.
    m.answer(plat::mrNo);
    vista(s).ButtonContabilizzaDistinta->click();
    EXPECT_EQ(m.texts().size(), 1);
    EXPECT_EQ(vive(QStringLiteral("COALESCE(PAGATO, 0)")), QStringLiteral("0"));
    EXPECT_EQ(inSessione(s, QStringLiteral("COALESCE(PAGATO, 0)")), QStringLiteral("0"));
}

TEST_F(PagamentiScadenze, InIssueModeABankListIssuesItsRowsAndLeavesThemUnpaid)
{
    a.impostazione(QStringLiteral("TipoControlloContabScad"), QStringLiteral("1"));
    // Row 10 is neither issued nor paid, 11 is issued. In this mode the question is about issuing,
    // so one row triggers it and both end up in the preview.
    rate({{10, 100, "2025-03-31", 0, 0}, {11, 50, "2025-03-31", 0, 1}});
    TIntScadForm& s = sessioneStorica();
    plat::ScriptedMessages m;
    m.answer(plat::mrYes);
    conFinestra([&] { vista(s).ButtonContabilizzaDistinta->click(); }, [&](TContPagForm& w) {
        EXPECT_EQ(w.TabAnteprima.size(), 2u);
        contabilizza(w, QStringLiteral("1"));
    });
    ASSERT_GE(m.texts().size(), 2);
    EXPECT_EQ(m.texts()[0], QStringLiteral("Nella distinta sono state trovate 1 o più scadenze non emesse.\rProcedo a settare "
                                           "emesse tali scadenze?\r(Operazione necessaria per procedere alla contabilizzazione)"));
    const QString reg = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    // Paid stays 0 in front while issued and posted become 1: the rows go into the ledger without
    // being settled, which is the state the bank hand-over starts from.
    const QString attese = QStringLiteral("0:1:1:%1 0:1:1:%1").arg(reg);
    const QString colonne = QStringLiteral("COALESCE(PAGATO, 0) || ':' || COALESCE(EMESSARICHIESTAPAGAMENTO, 0) || ':' || "
                                           "COALESCE(CONTABILIZZATO, 0) || ':' || COALESCE(ID_CONTABILIZZATO, 0)");
    EXPECT_EQ(vive(colonne), attese);
    EXPECT_EQ(inSessione(s, colonne), attese);
}

// ---------------------------------------------------------------- bills to the bank

class GiroEffetti : public PagamentiScadenze {
protected:
    void SetUp() override
    {
        // First the base set-up, which fills slot and the common causals; the statements below add
        // to it.
        PagamentiScadenze::SetUp();
        // The hand-over causal: the bank takes the total (kind 6), the
        // portfolio gives it (kind 3), a row of kind 1 gets nothing.
        payments_test::Causale(a, 21, 0,
                               {QStringLiteral("01002000002:D"), QStringLiteral("01003000001:A"), QStringLiteral("04001000003:A")});
        // The kinds are set by a separate update, which needs causal 21 to exist already.
        a.sql(QStringLiteral("UPDATE CAUSALI SET TIPOIMPORTO1 = 6, TIPOIMPORTO2 = 3, TIPOIMPORTO3 = 1 WHERE CODICE = 21"));
        a.sql(QStringLiteral("UPDATE BANCHE SET CRITERI_CONTAB_SCAD_RIBA = 1, CAUSALE_GIRO_EFFETTI_A_BANCA = 21 WHERE "
                             "CODICE = 1"));
        // The second bank is set up exactly like the first, so that a session with two banks is
        // refused for having two and not because one of them lacks the criterion or the causal.
        a.sql(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CRITERI_CONTAB_SCAD_RIBA, "
                             "CAUSALE_GIRO_EFFETTI_A_BANCA) VALUES (2, 'Seconda', 1, 21)"));
    }
    // Four issued and posted bills of 1.234,00 due 31/03/2025 on bank 1,
    // and a member that takes no part.
    void portafoglio()
    {
        // 1000 + 200 + 30 + 4 = 1234. Row 12 is a head and counts with its own 30; the 9 of its
        // member 14 is left out of both the number and the total.
        rate({{10, 1000, "2025-03-31", 0, 1, 1, 0, 0, "", 1, 2}, {11, 200, "2025-03-31", 0, 1, 1, 0, 0, "", 1, 2},
              {12, 30, "2025-03-31", 0, 1, 1, -1, 0, "", 1, 2}, {13, 4, "2025-03-31", 0, 1, 1, 0, 0, "", 1, 2},
              {14, 9, "2025-03-31", 0, 1, 1, 12, 1, "", 1, 2}});
    }
    // One text lists the possible reasons together, so the message alone can't tell which check
    // refused. The cases below keep them apart by changing one thing at a time.
    const QString kRifiuto = QStringLiteral(
        "Operazione non consentita\r\n\r\nLe scadenze presenti nella schermata \"edita scadenze\" devono risultare tutte "
        "abbinate alla stessa banca\r\n\r\n- La banca unica presente non prevede giro in cassa effetti\r\n- Selezionate "
        "scadenze con date diverse, giro possibile solo con tutte scadenze nella stessa data.\r\n- Selezionate scadenze che "
        "non sono contabilizzate con giro in cassa effetti\r\n- Selezionate scadenze che risultano già segnate pagate.");
    // The hand-over with the date dialog driven by `inData`.
    void giro(TIntScadForm& f, const std::function<void(TInsDataGiroEffettiBancaForm&)>& inData)
    {
        // Unlike conFinestra(), nothing is clicked after the callback: inData has to close the
        // dialog with Ok or Cancel itself, and after a rejected date it must try again.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* q = dynamic_cast<TInsDataGiroEffettiBancaForm*>(&form);
            ASSERT_NE(q, nullptr);
            inData(*q);
        });
        vista(f).ButtonGiroEffettiBanca->click();
    }
};

TEST_F(GiroEffetti, SessionsThatAreNoSinglePortfolioAreRefusedWithTheCombinedMessage)
{
    // Each statement spoils a valid portfolio in one respect. The row changes all hit bill 11,
    // which leaves the other bills in order and shows that one wrong row is enough.
    const std::pair<const char*, const char*> casi[] = {
        {"two due dates", "UPDATE SCADCLI SET DATASCADENZA = '2025-04-30' WHERE CODICEINTERNO = 11"},
        {"two banks", "UPDATE SCADCLI SET CODICENSBANCA = 2 WHERE CODICEINTERNO = 11"},
        {"one not posted", "UPDATE SCADCLI SET CONTABILIZZATO = 0 WHERE CODICEINTERNO = 11"},
        {"one paid", "UPDATE SCADCLI SET PAGATO = 1 WHERE CODICEINTERNO = 11"},
        {"not a bank receipt", "UPDATE SCADCLI SET TIPOPAGAMENTO = 1 WHERE CODICEINTERNO = 11"},
        {"bank without the criterion", "UPDATE BANCHE SET CRITERI_CONTAB_SCAD_RIBA = 0"},
        {"bank without causal", "UPDATE BANCHE SET CAUSALE_GIRO_EFFETTI_A_BANCA = NULL"},
        {"causal not coded", "UPDATE BANCHE SET CAUSALE_GIRO_EFFETTI_A_BANCA = 77"},
        {"empty session", "DELETE FROM SCADCLI"},
    };
    for (const auto& [caso, sql] : casi) {
        // Rows and banks are rebuilt for each case, since the previous one may have altered
        // either. The spoiling statement has to come after portafoglio(), because it updates row
        // 11.
        a.sql(QStringLiteral("DELETE FROM SCADCLI"));
        a.sql(QStringLiteral("UPDATE BANCHE SET CRITERI_CONTAB_SCAD_RIBA = 1, CAUSALE_GIRO_EFFETTI_A_BANCA = 21"));
        portafoglio();
        a.sql(QLatin1String(sql));
        // sessioneViva() would record a failure when no session opens, which is the expected
        // outcome of the case without rows; the steps are therefore written out and the result is
        // examined below.
        TIntScadForm& f = finestra();
        plat::ScriptedMessages m;
        f.IntScad_RiapriSu(QStringLiteral("1"));
        m.answer(plat::mrYes);
        f.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
        if (f.SessioneAperta()) {
            m.clear();
            vista(f).ButtonGiroEffettiBanca->click();
            EXPECT_EQ(m.texts(), QStringList{kRifiuto}) << caso;
            m.answer(plat::mrNo);
            // Closes the session before the next case opens another one on the same header.
            vista(f).ButtonChiudi->click();
        } else {
            // A session that doesn't open is accepted for the empty case alone; any other case
            // landing here fails, instead of passing without having tested the refusal.
            EXPECT_STREQ(caso, "empty session");
        }
        EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("0")) << caso;
    }
}

TEST_F(GiroEffetti, TheHandOverPostsTheTotalAndMarksTheBillsOfTheSession)
{
    portafoglio();
    TIntScadForm& f = sessioneViva();
    ASSERT_TRUE(f.ModoGiroEffetti);
    plat::ScriptedMessages m;
    giro(f, [&](TInsDataGiroEffettiBancaForm& d) {
        // The proposed date is the common due date, and the number and total are those of the four
        // bills without the member.
        EXPECT_EQ(d.LabelMessaggio->text(), QStringLiteral("Procedo a girare 4 effetti  per un valore di 1.234,00 a banca?"));
        EXPECT_EQ(d.EditDataRegistrazione->text(), QStringLiteral("31/03/2025"));
        // An empty date and 31 February give two different messages. Both leave the dialog open
        // with no result, so the third date can be entered in the same dialog.
        d.EditDataRegistrazione->clear();
        d.ButtonOk->click();
        d.EditDataRegistrazione->setText(QStringLiteral("31/02/2025"));
        d.ButtonOk->click();
        EXPECT_EQ(d.modalResult(), plat::mrNone);
        d.EditDataRegistrazione->setText(QStringLiteral("01/04/2025"));
        d.ButtonOk->click();
    });
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Specificare una data"), QStringLiteral("Specificare una data valida"),
                                      QStringLiteral("Giro effetti a banca effettuato")}));
    const QString reg = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    // The registration takes the date typed in the dialog, not the due date.
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATAREGISTRAZIONE || ' ' || CAUSALE || ' ' || IMPORTO FROM PNOTA")),
              QStringLiteral("2025-04-01 21 1234.00"));
    // The third movement is written as well, with 0.00: a row whose kind gets nothing isn't
    // skipped.
    EXPECT_EQ(movimenti(reg), QStringLiteral("01002000002 D 1234.00|01003000001 A 1234.00|04001000003 A 0.00"));
    // Member 14 stays unpaid although its head 12 is marked, unlike the manual paid mark, where
    // the members follow the head.
    EXPECT_EQ(inSessione(f, QStringLiteral("COALESCE(PAGATO, 0) || ':' || COALESCE(ID_GIRO_EFFETTO_A_BANCA, 0)")),
              QStringLiteral("1:%1 1:%1 1:%1 1:%1 0:0").arg(reg));
    EXPECT_TRUE(f.SessioneModificata);
}

TEST_F(GiroEffetti, AFailingMarkTakesTheRegistrationBack)
{
    portafoglio();
    TIntScadForm& f = sessioneViva();
    a.sql(QStringLiteral("CREATE EXCEPTION NO_GIRO 'rifiutato'"));
    // Refuses the mark of bill 13 alone, so the hand-over fails partway through a set whose other
    // bills would be accepted.
    a.sql(QStringLiteral("CREATE TRIGGER EDITASCA_NO_GIRO FOR EDITASCA BEFORE UPDATE AS BEGIN IF (NEW.CODICEINTERNO = 13 "
                         "AND NEW.ID_GIRO_EFFETTO_A_BANCA IS NOT NULL) THEN EXCEPTION NO_GIRO; END"));
    plat::ScriptedMessages m;
    giro(f, [&](TInsDataGiroEffettiBancaForm& d) { d.ButtonOk->click(); });
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(
        QStringLiteral("Operazione fallita:\rErrore durante l'aggiornamento delle scadenze in editazione\r")));
    // The registration and the marks stand or fall together: no registration is left and none of
    // the bills is paid, the ones without a trigger objection included.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("0"));
    EXPECT_EQ(inSessione(f, QStringLiteral("COALESCE(PAGATO, 0)")), QStringLiteral("0 0 0 0 0"));
    EXPECT_FALSE(f.SessioneModificata);
}

TEST_F(GiroEffetti, AHistoricisedHandOverChecksTheLiveRowsThenWritesThem)
{
    portafoglio();
    TIntScadForm& s = sessioneStorica();
    plat::ScriptedMessages m;
    // Cancel ends without a message and leaves the rows alone, or the second attempt would be
    // refused for differences.
    giro(s, [&](TInsDataGiroEffettiBancaForm& d) { d.ButtonCancel->click(); });
    EXPECT_TRUE(m.texts().isEmpty());
    giro(s, [&](TInsDataGiroEffettiBancaForm& d) { d.ButtonOk->click(); });
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Giro effetti a banca effettuato")});
    const QString reg = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    // The live rows receive the paid mark and the key, while the session's copy keeps its zeros.
    // That gap is what the third click runs into.
    EXPECT_EQ(vive(QStringLiteral("COALESCE(PAGATO, 0) || ':' || COALESCE(ID_GIRO_EFFETTO_A_BANCA, 0)")),
              QStringLiteral("1:%1 1:%1 1:%1 1:%1 0:0").arg(reg));
    EXPECT_EQ(inSessione(s, QStringLiteral("COALESCE(PAGATO, 0)")), QStringLiteral("0 0 0 0 0"));
    m.clear();
    vista(s).ButtonGiroEffettiBanca->click();
    EXPECT_EQ(m.texts(), QStringList{kDifferenze});
    // Still the one registration of the successful attempt; the refused repeat added none.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), QStringLiteral("1"));
}

} // namespace
