// Editing sessions of the instalment query window, as a user drives them:
// opening (count question, empty selection, a second user's overlapping
// session), the session list and its count, the row form, the bulk marks
// live and historicised, closing with and without the merge (a group made
// in the session, a merge that fails), and historicising a header.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// These texts are compared whole with what the window showed, so a change of wording there has to
// be repeated here.
const QString kTrovateNessuna =
    QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente");
const QString kInEditazione =
    QStringLiteral("Attenzione: una o più scadenze tra quelle selezionate è già in editazione da parte di un altro utente");
const QString kDomandaAggiornamento = QStringLiteral(
    "Durante la sessione di editazione sono state fatte delle modifiche alle scadenze: procedere con l'aggiornamento?");

// Each test starts from the same five customer instalments and three headers, and drives real
// windows by clicking their buttons. Results are read back by SQL from the archive, so what a test
// sees is what was stored and not what a window still holds in memory.
class SessioniScadenze : public ::testing::Test {
protected:
    // The instalments that come with the archive are removed first, so that counts, keys and row
    // order in the tests depend on the rows below alone. 22 and 23 share customer and due date,
    // which makes them the pair that can be grouped; 20 has the same customer but another date.
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        a.sql(QStringLiteral("DELETE FROM SCADCLI"));
        // key, customer, due date, number, amount, group code, grouped, reissue
        const char* righe[] = {
            "20, '1000', '2025-03-31', '0020', 100, NULL, 0, 7",
            "21, '1001', '2025-01-31', '0021', 200, NULL, 0, NULL",
            "22, '1000', '2025-02-28', '0022', 300, NULL, 0, NULL",
            "23, '1000', '2025-02-28', '0023', 400, NULL, 0, NULL",
            // outside header 1 (due in 2026), inside header 2
            "30, '1001', '2026-01-31', '0030', 500, NULL, 0, NULL",
        };
        // A string gives the first eight columns, and the constant tail gives the rest: document
        // date, line, instalment number 1, then not paid, no payment request and TIPODOC 0. Tests
        // that expect 00 for request and payment rely on that tail.
        for (const char* r : righe)
            a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, CODICEPERSONA, DATASCADENZA, NUMERODOCUMENTO, "
                                 "IMPORTORATA, CODICEINTRAGGRUPP, RAGGRUPPATO, RIEMISSIONE, DATADOCUMENTO, LINEADOCUMENTO, "
                                 "NUMERORATA, PAGATO, EMESSARICHIESTAPAGAMENTO, TIPODOC) VALUES (") +
                  QLatin1String(r) + QStringLiteral(", '2025-01-10', 'NO LINEA', 1, 0, 0, 0)"));
        // By due date, header 1 takes 21, 22, 23 and 20. Header 2 has no end date and takes 22,
        // 23, 20 and 30, so the two overlap in three rows. Header 3 starts in 2030 and finds
        // nothing.
        testata(1, "Primo trimestre", "'2025-01-01', '2025-12-31'");
        testata(2, "Da febbraio", "'2025-02-01', NULL");
        testata(3, "Nessuna", "'2030-01-01', NULL");
    }
    // The windows work on the archive's contexts, so they are destroyed here while the archive and
    // the second user's module still exist.
    void TearDown() override { finestre.clear(); }

    // A live header by due date, all states, both kinds, ordered by due date.
    void testata(int id, const char* titolo, const char* date)
    {
        // `date` goes into the statement as a piece of SQL holding both limits, with its own
        // quotes, so that a limit can be a bare NULL. Title and dates are filled in by one arg
        // call, which does not look for place markers inside the text just inserted.
        a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, DATASCADENZAINIZIALE, DATASCADENZAFINALE, TIPOREPORT, "
                             "SELEZIONE, SELEZIONE1, ORDINAMENTO, NOTECREDITODETR) VALUES (%1, '%2', %3, 1, 4, 2, 0, 0)")
                  .arg(id)
                  .arg(QLatin1String(titolo), QLatin1String(date)));
    }

    // `tipo` 0 opens the window on customers and 1 on suppliers; `storico` opens it on the
    // historicised headers. Without `contesto` the window belongs to the first user. The returned
    // reference stays valid when more windows are opened, because the vector moves the pointers
    // and not the windows.
    TIntScadForm& finestra(int tipo = 0, bool storico = false, TTabXForm** contesto = nullptr)
    {
        finestre.push_back(std::make_unique<TIntScadForm>(nullptr, contesto ? contesto : slot, tipo, storico));
        return *finestre.back();
    }
    static TEditaScadEdit1Frame& vista(TIntScadForm& f) { return *f.findChild<TEditaScadEdit1Frame*>(); }
    static TEditaScadEdit2Frame& modulo(TIntScadForm& f) { return *f.findChild<TEditaScadEdit2Frame*>(); }

    // Opens a session on header `id`, answering Yes to the count.
    void apri(TIntScadForm& f, int id, plat::ScriptedMessages& m)
    {
        // The header is selected before the button is pressed, and the answer is queued before the
        // click because the question is asked and answered inside it. A caller that wants to see
        // only later messages has to clear them after this call.
        f.IntScad_RiapriSu(QString::number(id));
        m.answer(plat::mrYes);
        f.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
    }
    // The code is empty when no session is open, so a query built with it makes sense only between
    // opening and closing.
    QString sessione(TIntScadForm& f) { return f.CodiceSessioneEdit; }
    QString vive(const QString& colonne, const QString& dove = QStringLiteral("1 = 1"))
    {
        // Rows come in key order, so expected strings can be written by position. LIST leaves out
        // a row whose expression is NULL, which is why callers wrap columns that may be NULL in
        // COALESCE.
        return a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM SCADCLI WHERE %2 ORDER BY CODICEINTERNO)")
                         .arg(colonne, dove));
    }
    QString inSessione(TIntScadForm& f, const QString& colonne)
    {
        // Here the order is that of NRIGA, the session's own numbering, and not the key order used
        // for the live table.
        return a.val(QStringLiteral("SELECT LIST(%1, ' ') FROM (SELECT * FROM EDITASCA WHERE CODICESESSIONE = %2 ORDER BY "
                                    "NRIGA)")
                         .arg(colonne, sessione(f)));
    }
    // Whether another user could lock the live instalment now.
    bool liberaPerAltri(qint32 chiave)
    {
        // The second user's context and module are made at the first question and kept for the
        // rest of the test.
        if (!altro) {
            altroSlot = a.contesto(a.secondoUtente);
            altro = std::make_unique<TDataModuleScadPagF>(altroSlot);
        }
        // The only way to ask is to try the lock, so it is released at once; otherwise the probe
        // itself would block the session opened next.
        const bool libera = altro->CheckLockScadCli(QString::number(chiave), true);
        altro->CheckLockScadCli(QString::number(chiave), false);
        return libera;
    }

    // Members are destroyed from the last to the first: windows, then the second user's module,
    // then the archive they work on. A member that uses the archive has to be declared below it.
    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    TTabXForm** altroSlot = nullptr;
    std::unique_ptr<TDataModuleScadPagF> altro;
    std::vector<std::unique_ptr<TIntScadForm>> finestre;
};

// ---------------------------------------------------------------- opening

TEST_F(SessioniScadenze, OpeningAsksWithTheCountAndCopiesTheRowsInTheHeadersOrder)
{
    // 1234 instalments due in the header's range: the question groups the thousands.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1230) DO BEGIN "
                         "INSERT INTO SCADCLI (CODICEINTERNO, CODICEPERSONA, DATASCADENZA, NUMERODOCUMENTO, IMPORTORATA) "
                         "VALUES (1000 + :I, '1000', DATEADD(MOD(:I, 300) DAY TO DATE '2025-01-01'), 'X', 1); I = I + 1; "
                         "END END"));
    // An earlier session of this user left the grid sorted by amount.
    TIntScadForm& f = finestra();
    // Two stored sort entries are planted for the session grid, one on the amount and one on NRIGA
    // without a sort. The window has to exist first, since the situation code they are stored
    // under is read from it.
    a.sql(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, ORDINAMENTO) "
                         "VALUES (520, %1, %2, 'IMPORTORATA', -10)")
              .arg(f.SituazioneSessione)
              .arg(a.utente));
    a.sql(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, ORDINAMENTO) "
                         "VALUES (520, %1, %2, 'NRIGA', NULL)")
              .arg(f.SituazioneSessione)
              .arg(a.utente));

    plat::ScriptedMessages m;
    // The first attempt is answered No, to check that the question alone has no effect. The
    // second, further down, is answered Yes on the same window.
    f.IntScad_RiapriSu(QStringLiteral("1"));
    m.answer(plat::mrNo);
    f.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
    // The 1230 added rows fall due within 300 days of 1 January 2025 and so lie in header 1's
    // range, together with 20, 21, 22 and 23: 1234. Row 30 is due in 2026 and is not counted.
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Trovate 1.234 scadenze: procedere all'editazione?")});
    EXPECT_FALSE(f.SessioneAperta());
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA")), QStringLiteral("0"));
    EXPECT_TRUE(liberaPerAltri(20)) << "No leaves nothing locked";

    m.clear();
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f.ModoGiroEffetti);
    EXPECT_EQ(vista(f).LabelTotScad->text(), QStringLiteral("Tot. Scad.: 1.234"));
    // Rows numbered 1..n in the header's order (due date), whatever the grid
    // was sorted by before.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA E JOIN EDITASCA N ON N.CODICESESSIONE = E.CODICESESSIONE "
                                   "AND N.NRIGA = E.NRIGA + 1 WHERE E.CODICESESSIONE = %1 AND N.DATASCADENZA < E.DATASCADENZA")
                      .arg(sessione(f))),
              QStringLiteral("0"));
    // A lowest number of 1, a highest of 1234 and 1234 distinct values together leave no gap in
    // the numbering. No filter on the session is needed, because the refused attempt left the
    // table empty.
    EXPECT_EQ(a.val(QStringLiteral("SELECT MIN(NRIGA) || '-' || MAX(NRIGA) || '-' || COUNT(DISTINCT NRIGA) FROM EDITASCA")),
              QStringLiteral("1-1234-1234"));
    // Opening has rewritten the planted entries: the sort on the amount is gone and NRIGA carries
    // one. Without this the list would show the new session in the order of the old sort.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(NOMECAMPO || '=' || COALESCE(ORDINAMENTO, 'null'), ' ') FROM (SELECT * FROM "
                                   "STOASP1 WHERE CODICESITUAZIONE = %1 ORDER BY NOMECAMPO)")
                        .arg(f.SituazioneSessione)),
              QStringLiteral("IMPORTORATA=null NRIGA=10"));
    f.EditaScad_Query.first();
    EXPECT_EQ(f.EditaScad_Query.fieldByName(QStringLiteral("NRIGA")).asInteger(), 1);
    // 20 belongs to header 1 and 30 does not, so the pair shows that the lock covers the selection
    // and not the whole table.
    EXPECT_FALSE(liberaPerAltri(20)) << "the session holds its instalments";
    EXPECT_TRUE(liberaPerAltri(30)) << "and only those";
}

TEST_F(SessioniScadenze, AnEmptySelectionOrAnotherUsersSessionOpensNothingAndLeavesNoLock)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    f.IntScad_RiapriSu(QStringLiteral("3"));
    f.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
    // With no rows found there is no count question, so no answer is queued and the notice is the
    // one message.
    EXPECT_EQ(m.texts(), QStringList{kTrovateNessuna});
    EXPECT_FALSE(f.SessioneAperta());
    // A header is locked apart from its instalments, so it is probed with its own call, again as
    // the second user. The lock taken by the probe is given back on the next line, or the window
    // could not use the header afterwards.
    TDataModuleScadPagF dm(a.contesto(a.secondoUtente));
    EXPECT_TRUE(dm.CheckLockIntScaC(QStringLiteral("3"), true)) << "the header is free again";
    dm.CheckLockIntScaC(QStringLiteral("3"), false);

    // Another user holds header 2 (22, 23, 20, 30); header 1 overlaps it.
    TIntScadForm& secondo = finestra(0, false, a.contesto(a.secondoUtente));
    apri(secondo, 2, m);
    ASSERT_TRUE(secondo.SessioneAperta());
    m.clear();
    apri(f, 1, m);
    ASSERT_FALSE(m.texts().isEmpty());
    // Just the last message is compared, so the check holds whether or not the count question was
    // shown before the refusal.
    EXPECT_EQ(m.texts().last(), kInEditazione);
    EXPECT_FALSE(f.SessioneAperta());
    EXPECT_TRUE(f.CodiceSessioneEdit.isEmpty());
    // The second user's session is still open and rightly has rows; any row under another code
    // would be a remainder of the refused one.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA WHERE CODICESESSIONE <> %1").arg(sessione(secondo))),
              QStringLiteral("0"))
        << "the refused session leaves no rows";
    EXPECT_TRUE(dm.CheckLockIntScaC(QStringLiteral("1"), true)) << "nor the header locked";
    dm.CheckLockIntScaC(QStringLiteral("1"), false);
    // 21 is due in January, before header 2 starts, so the other session does not hold it. It is
    // the one row of header 1 that a refused opening could have locked and forgotten.
    EXPECT_TRUE(liberaPerAltri(21)) << "nor the instalments the other session does not hold";
}

// ---------------------------------------------------------------- the row form

TEST_F(SessioniScadenze, TheRowFormChecksAndWritesTheSessionRow)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta());
    TEditaScadEdit2Frame& r = modulo(f);
    // Puts the list on the row with this key and opens the form as a user would. ModoScadenza is 2
    // while the form is open for editing and 0 once it is closed again.
    const auto edita = [&](qint32 chiave) {
        f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), chiave);
        vista(f).ButtonEdit->click();
        EXPECT_EQ(f.ModoScadenza, 2);
    };

    // The cases run in order on row 20 and build on each other: the amount 1234.56 stored by the
    // second is still expected by the third. A case added in between has to keep that in mind, or
    // correct the expected values after it.
    struct Caso {
        const char* nome;
        std::function<void()> imposta;
        QString messaggio;  // empty: stored
        QString atteso;     // of the row after the store
    };
    // Joining a NULL makes the whole string NULL, so the two columns that may be empty are
    // replaced by '' and by the word null.
    const QString colonne = QStringLiteral("IMPORTORATA || '|' || COALESCE(DESCRIZIONEBANCA, '') || '|' || "
                                           "COALESCE(CODICEINTRAGGRUPP, 'null') || '|' || RAGGRUPPATO");
    const QString lunga = QString(60, QLatin1Char('b'));
    // The comma is the decimal sign here. 1234,56 is stored as 1234.56, while 1.234,56 is refused
    // because of the thousands point and not read as some other number.
    const std::vector<Caso> casi = {
        {"thousands point", [&] { r.EditImportoRata->setText(QStringLiteral("1.234,56")); },
         QStringLiteral("Attenzione: impostare un numero decimale valido per Importo rata"), {}},
        {"decimal comma", [&] { r.EditImportoRata->setText(QStringLiteral("1234,56")); }, {},
         QStringLiteral("1234.56||null|0")},
        {"bank description cut to 55", [&] { r.MemoDescrizioneBanca->setPlainText(lunga); }, {},
         QStringLiteral("1234.56|") + lunga.left(55) + QStringLiteral("|null|0")},
        {"a grouped row cannot be paid", [&] {
             r.CheckRaggruppato->setChecked(true);
             r.RadioPagato->SetItemIndex(1);
         },
         QStringLiteral("Attenzione: non è ammesso settare pagata una scadenza che fa parte di un raggruppamento"), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        edita(20);
        c.imposta();
        m.clear();
        r.ButtonMemorizza->click();
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(m.texts(), QStringList{c.messaggio});
            EXPECT_EQ(f.ModoScadenza, 2) << "the form stays open";
            // A refused store leaves the form open with the wrong value in it. Cancelling drops
            // that value and returns to the list, so the next case starts from the stored row.
            r.ButtonAnnulla->click();
        } else {
            EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(f.ModoScadenza, 0);
            EXPECT_TRUE(f.SessioneModificata);
            EXPECT_EQ(a.val(QStringLiteral("SELECT %1 FROM EDITASCA WHERE CODICESESSIONE = %2 AND CODICEINTERNO = 20")
                                .arg(colonne, sessione(f))),
                      c.atteso);
            EXPECT_EQ(f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 20)
                << "the list stands on the row saved";
        }
    }
    EXPECT_EQ(vive(QStringLiteral("IMPORTORATA"), QStringLiteral("CODICEINTERNO = 20")), QStringLiteral("100.00"))
        << "nothing reaches the live table before the merge";

    // A grouped row unticked: the question, No keeps the group code.
    a.sql(QStringLiteral("UPDATE EDITASCA SET RAGGRUPPATO = 1, CODICEINTRAGGRUPP = 77 WHERE CODICEINTERNO = 21"));
    // The row was changed by SQL behind the window's back. The page is set again before the row is
    // located, so that the form shows the tick and the group code just written.
    f.SettaPagina(1);
    edita(21);
    EXPECT_TRUE(r.CheckRaggruppato->isChecked());
    r.CheckRaggruppato->setChecked(false);
    m.clear();
    m.answer(plat::mrNo);
    r.ButtonMemorizza->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral(
                             "Il flag raggruppato risulta deselezionato.\nPosso eliminare il valore in codice raggruppamento?")});
    // Answering No still stores the form. The flag goes to 0 as unticked, and only the code 77 is
    // spared.
    EXPECT_EQ(a.val(QStringLiteral("SELECT RAGGRUPPATO || '|' || CODICEINTRAGGRUPP FROM EDITASCA WHERE CODICEINTERNO = 21")),
              QStringLiteral("0|77"));
}

// A row with a value in every column the form writes: the view shows them
// (amounts formatted), and the form stored untouched writes them back.
TEST_F(SessioniScadenze, AnUntouchedRowIsShownAndStoredAsItWas)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta());
    // The payment type is taken from the archive's own table, so that it exists there. If that
    // table is empty the text NULL is returned, which fits unquoted into the UPDATE below.
    const QString tipoPagamento = a.val(QStringLiteral("SELECT COALESCE(MIN(CODICE), 'NULL') FROM TIPIPAG"));
    a.sql(QStringLiteral("UPDATE EDITASCA SET DATADOCUMENTO = '2025-01-12', NUMERODOCUMENTO = '12/A', LINEADOCUMENTO = "
                         "'FT1', IDDOCUMENTO = 9, NUMERORATA = 2, TOTALERATE = 3, DATASCADENZA = '2025-03-30', "
                         "IMPORTORATA = 1234.5, IMPORTODOCUMENTO = 3703.5, CODICEBANCAAPPOGGIO = 0, DESCRIZIONEBANCA = "
                         "'Banca del Golfo', CODICEBANCAABI = '03069', CODICESPORTELLOCAB = '01600', NCONTOCORRENTE = "
                         "'000000123456', CIN = 'X', CODICEIBAN = 'IT60X0542811101000000123456', CODICEPAGAMENTO = 0, "
                         "TIPOPAGAMENTO = %1, CODICENSBANCA = 0, NOTE = 'Nota della rata', EMESSARICHIESTAPAGAMENTO = 1, "
                         "PAGATO = 2, CONTABILIZZATO = 1, ID_CONTABILIZZATO = 5, CONTABILIZZATO_INS = 1, "
                         "ID_CONTABILIZZATO_INS = 6, CONTABILIZZATO_PAGINS = 1, ID_CONTABILIZZATO_PAGINS = 7, TIPODOC = 1, "
                         "RAGGRUPPATO = 1, CODICEINTRAGGRUPP = 8, ID_GIRO_EFFETTO_A_BANCA = 4 WHERE CODICEINTERNO = 20")
              .arg(tipoPagamento));
    // All the columns are joined into one string, so a single comparison covers the row. The
    // payment type alone has a COALESCE, because it alone may have been set to NULL.
    const QString riga = QStringLiteral(
        "SELECT DATADOCUMENTO || '|' || NUMERODOCUMENTO || '|' || LINEADOCUMENTO || '|' || IDDOCUMENTO || '|' || NUMERORATA "
        "|| '|' || TOTALERATE || '|' || DATASCADENZA || '|' || IMPORTORATA || '|' || IMPORTODOCUMENTO || '|' || "
        "CODICEBANCAAPPOGGIO || '|' || DESCRIZIONEBANCA || '|' || CODICEBANCAABI || '|' || CODICESPORTELLOCAB || '|' || "
        "NCONTOCORRENTE || '|' || CIN || '|' || CODICEIBAN || '|' || CODICEPAGAMENTO || '|' || COALESCE(TIPOPAGAMENTO, "
        "'null') || '|' || CODICENSBANCA || '|' || NOTE || '|' || EMESSARICHIESTAPAGAMENTO || '|' || PAGATO || '|' || "
        "CONTABILIZZATO || '|' || ID_CONTABILIZZATO || '|' || CONTABILIZZATO_INS || '|' || ID_CONTABILIZZATO_INS || '|' "
        "|| CONTABILIZZATO_PAGINS || '|' || ID_CONTABILIZZATO_PAGINS || '|' || TIPODOC || '|' || RAGGRUPPATO || '|' || "
        "CODICEINTRAGGRUPP || '|' || ID_GIRO_EFFETTO_A_BANCA FROM EDITASCA WHERE CODICESESSIONE = %1 AND "
        "CODICEINTERNO = 20")
                             .arg(sessione(f));
    const QString prima = a.val(riga);
    // A NULL in any other column would empty the whole string, and two empty strings would compare
    // equal at the end. This stops the test before that can happen.
    ASSERT_FALSE(prima.isEmpty());
    f.SettaPagina(1);
    f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 20);

    TEditaScadEdit1Frame& v = vista(f);
    // The view formats amounts, 1234.5 showing as 1.234,50, whereas codes with leading zeros such
    // as 03069 must appear exactly as stored.
    const std::pair<QLineEdit*, const char*> mostrati[] = {
        {v.EditNDocumento, "12/A"}, {v.EditImportoRata, "1.234,50"}, {v.EditImportoDoc, "3.703,50"},
        {v.EditABI, "03069"},       {v.EditIBAN, "IT60X0542811101000000123456"},
        {v.EditPagamento, "0"},     {v.EditIDContabPagIns, "7"},       {v.EditIDGiroEffettoBanca, "4"}};
    for (const auto& [campo, atteso] : mostrati) EXPECT_EQ(campo->text(), QLatin1String(atteso)) << atteso;
    EXPECT_EQ(v.RadioPagato->ItemIndex(), 2);
    EXPECT_TRUE(v.CheckContabInsoluto->isChecked());

    v.ButtonEdit->click();
    ASSERT_EQ(f.ModoScadenza, 2);
    m.clear();
    // The form refuses an amount with a thousands point, so it must not be filled with the view's
    // formatted text: this store would then fail without the user having touched anything. The row
    // is also grouped with PAGATO 2, which the check on paid grouped rows lets through.
    modulo(f).ButtonMemorizza->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.ModoScadenza, 0);
    EXPECT_EQ(a.val(riga), prima);
}

// ---------------------------------------------------------------- bulk marks

TEST_F(SessioniScadenze, BulkMarksOfALiveSessionSpareAbsorbedRowsOnlyFromPaid)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta());
    // The group is made through the module and not through the window's dialog: 22 is the row it
    // starts from and 23 the one added to it. The result is the key of the new group row.
    const qint32 gruppo = f.ModuloScadenze->RaggruppaScadenze(0, qint32(sessione(f).toInt()), 22, {23});
    ASSERT_GT(gruppo, 0);

    m.clear();
    // One answer is queued before each click, since each mark asks its own question.
    m.answer(plat::mrYes);
    vista(f).ButtonTuttoRichiesta->click();
    m.answer(plat::mrYes);
    vista(f).ButtonTuttoPagato->click();
    EXPECT_EQ(m.texts(),
              (QStringList{QStringLiteral("Settare Emessa richiesta pagamento per tutte le scadenze della sessione corrente?"),
                           QStringLiteral("Settaggio effettuato"),
                           QStringLiteral("Settare Pagato per tutte le scadenze della sessione corrente?"),
                           QStringLiteral("Settaggio effettuato")}));
    // After the key come two digits, request and then payment. 20:11 has both marks, while 22:10
    // has the request alone: an absorbed row is settled through its group, whose own row is
    // checked next.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(CODICEINTERNO || ':' || EMESSARICHIESTAPAGAMENTO || PAGATO, ' ') FROM "
                                   "(SELECT * FROM EDITASCA WHERE CODICESESSIONE = %1 AND CODICEINTERNO BETWEEN 20 AND 23 ORDER BY "
                                   "CODICEINTERNO)")
                        .arg(sessione(f))),
              QStringLiteral("20:11 21:11 22:10 23:10"))
        << "absorbed 22 and 23 requested, not paid";
    EXPECT_EQ(a.val(QStringLiteral("SELECT EMESSARICHIESTAPAGAMENTO || PAGATO FROM EDITASCA WHERE CODICEINTERNO = %1").arg(gruppo)),
              QStringLiteral("11"));
    EXPECT_TRUE(f.SessioneModificata);
    // Five entries of 00 show two things: no mark has reached the live table, and neither has the
    // group row, which would be a sixth.
    EXPECT_EQ(vive(QStringLiteral("EMESSARICHIESTAPAGAMENTO || PAGATO")), QStringLiteral("00 00 00 00 00"));
}

TEST_F(SessioniScadenze, GroupingChecksTheRowThenHandsTheCandidatesToTheDialog)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta());
    // TIPODOC 1 makes 21 a credit note, which cannot start a group. It is set in the session's
    // copy, as the window judges the session row and not the live one.
    a.sql(QStringLiteral("UPDATE EDITASCA SET TIPODOC = 1 WHERE CODICEINTERNO = 21"));
    f.SettaPagina(1);
    QList<qint32> proposte;
    // Replaces the grouping dialog with a function that keeps the proposed candidates, groups them
    // all, hands back the new key in `nuova` and returns true, as for a confirmed dialog.
    DialoghiSessione().Raggruppa = [&](TIntScadForm& w, qint64 s, qint32 chiave, const QList<qint32>& candidati,
                                       qint32& nuova) {
        proposte = candidati;
        nuova = w.ModuloScadenze->RaggruppaScadenze(0, qint32(s), chiave, candidati);
        return true;
    };
    // The hook is shared by the whole process. It is reset on every way out, a failed ASSERT
    // included, so that later tests do not call a function whose captured variables are gone.
    const auto finito = qScopeGuard([] { DialoghiSessione() = TDialoghiSessione(); });
    const struct {
        qint32 chiave;
        const char* messaggio;
    } rifiuti[] = {
        {21, "Non è possibile effettuare il raggruppamento a partire dalla scadenza di una nota credito"},
        {20, "Per la scadenza corrente non sono state individuate scadenze compatibili al raggruppamento"},
    };
    // 21 is refused for what it is and 20 for lack of partners: it is the one row due in March,
    // though 22 and 23 belong to the same customer.
    for (const auto& r : rifiuti) {
        f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), r.chiave);
        m.clear();
        vista(f).ButtonRaggruppa->click();
        EXPECT_EQ(m.texts(), QStringList{QString::fromUtf8(r.messaggio)}) << r.chiave;
    }
    EXPECT_FALSE(f.SessioneModificata);

    f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 22);
    m.clear();
    vista(f).ButtonRaggruppa->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    // The row being grouped is not among its own candidates, and neither is 20, whose due date
    // differs.
    EXPECT_EQ(proposte, QList<qint32>{23});
    EXPECT_TRUE(f.SessioneModificata);
    const qint32 gruppo = f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger();
    // A group row carries in CODICEINTRAGGRUPP the key of the row it was started from with the
    // sign changed, here -22. A row absorbed by a group carries the group's key, which is
    // positive, so the sign tells the two apart.
    EXPECT_EQ(f.EditaScad_Query.fieldByName(QStringLiteral("CODICEINTRAGGRUPP")).asInteger(), -22) << "on the new group";
    // Grouping adds a row and removes none: the four of header 1 plus the group make five.
    EXPECT_EQ(vista(f).LabelTotScad->text(), QStringLiteral("Tot. Scad.: 5"));

    // The absorbed row and the group itself are refused.
    for (const auto& [chiave, messaggio] : {std::pair<qint32, const char*>{23, "La scadenza corrente è già raggruppata"},
                                            {gruppo, "La scadenza corrente è già un raggruppamento"}}) {
        // 23 is refused because it is already inside a group, and the new row because it is one
        // itself, so groups cannot be nested or share a row.
        f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), chiave);
        m.clear();
        vista(f).ButtonRaggruppa->click();
        EXPECT_EQ(m.texts(), QStringList{QString::fromUtf8(messaggio)}) << chiave;
    }
}

// ---------------------------------------------------------------- closing

TEST_F(SessioniScadenze, ClosingUnchangedAsksNothingNoDropsYesMergesTheGroup)
{
    const QString tutto = QStringLiteral("CODICEINTERNO || ':' || IMPORTORATA || ':' || COALESCE(RAGGRUPPATO, 0) || ':' || "
                                         "COALESCE(CODICEINTRAGGRUPP, 0)");
    const QString prima = vive(tutto);
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    // Three sessions follow each other in one window: closed unchanged (0), changed and answered
    // No, changed and answered Yes. Yes has to come last, because it alters the live rows that the
    // first two rounds compare with `prima`.
    for (int risposta : {0, int(plat::mrNo), int(plat::mrYes)}) {
        SCOPED_TRACE(risposta);
        m.clear();
        apri(f, 1, m);
        ASSERT_TRUE(f.SessioneAperta());
        const QString codice = sessione(f);
        if (risposta == 0) {
            // No sort of the session grid stored yet: the list is in the session's order.
            QList<int> numeri;
            for (f.EditaScad_Query.first(); !f.EditaScad_Query.eof(); f.EditaScad_Query.next())
                numeri << f.EditaScad_Query.fieldByName(QStringLiteral("NRIGA")).asInteger();
            EXPECT_EQ(numeri, (QList<int>{1, 2, 3, 4}));
        }
        qint32 gruppo = 0;
        if (risposta != 0) {
            gruppo = f.ModuloScadenze->RaggruppaScadenze(0, qint32(codice.toInt()), 22, {23});
            // What a session never writes back, changed in the session.
            a.sql(QStringLiteral("UPDATE EDITASCA SET NUMERORATA = 9, CODICEPERSONA = 'ZZ', RIEMISSIONE = 3, "
                                 "IMPORTORATA = IMPORTORATA + 1 WHERE CODICESESSIONE = %1 AND CODICEINTERNO = 20")
                      .arg(codice));
            // The changes were made through the module and by SQL, not with the window's buttons,
            // so the window has not noticed them. Without the flag it would close without asking
            // and drop them.
            f.SessioneModificata = true;
            m.answer(risposta);
        }
        // This empties the messages of the opening. The answer queued just above has to survive
        // it, as the question comes with the click below.
        m.clear();
        vista(f).ButtonChiudi->click();
        EXPECT_FALSE(f.SessioneAperta());
        // However the session ends, its rows are removed and its locks released; otherwise the
        // next round could not open the same header.
        EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA")), QStringLiteral("0"));
        EXPECT_TRUE(liberaPerAltri(20));
        if (risposta == 0) {
            EXPECT_TRUE(m.texts().isEmpty());
            EXPECT_EQ(vive(tutto), prima);
        } else if (risposta == plat::mrNo) {
            EXPECT_EQ(m.texts(), QStringList{kDomandaAggiornamento});
            EXPECT_EQ(vive(tutto), prima) << "No drops every change, the group included";
        } else {
            // Of the four columns changed in the session only the amount arrives, 100 becoming
            // 101.00. Instalment number, customer and reissue keep the live values 1, 1000 and 7
            // instead of 9, ZZ and 3.
            EXPECT_EQ(vive(QStringLiteral("CODICEINTERNO || ':' || NUMERORATA || ':' || CODICEPERSONA || ':' || "
                                          "COALESCE(RIEMISSIONE, 0) || ':' || IMPORTORATA"),
                           QStringLiteral("CODICEINTERNO = 20")),
                      QStringLiteral("20:1:1000:7:101.00"));
            // Both grouped rows stay in the live table, marked as grouped and pointing to the key
            // of the group row.
            EXPECT_EQ(vive(QStringLiteral("CODICEINTERNO || ':' || RAGGRUPPATO || ':' || CODICEINTRAGGRUPP"),
                           QStringLiteral("CODICEINTERNO IN (22, 23)")),
                      QStringLiteral("22:1:%1 23:1:%1").arg(gruppo));
            // The group's amount is the sum of its two rows, 300 + 400 = 700.00.
            EXPECT_EQ(vive(QStringLiteral("IMPORTORATA || ':' || CODICEINTRAGGRUPP"),
                           QStringLiteral("CODICEINTERNO = %1").arg(gruppo)),
                      QStringLiteral("700.00:-22"))
                << "the group made in the session is inserted with its new key";
        }
    }
}

TEST_F(SessioniScadenze, AFailedMergeKeepsTheSessionOpenAndItsRowsLocked)
{
    // The exception is created before the trigger that names it. The trigger refuses an update
    // only when the note is X, so the fault can be switched on from the session's rows.
    a.sql(QStringLiteral("CREATE EXCEPTION NO_MERGE 'rifiutato'"));
    a.sql(QStringLiteral("CREATE TRIGGER SCADCLI_NO FOR SCADCLI BEFORE UPDATE AS BEGIN IF (NEW.NOTE = 'X') THEN "
                         "EXCEPTION NO_MERGE; END"));
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta());
    const QString codice = sessione(f);
    // All four session rows get the note and an amount of 1, which differs from every live amount.
    // One value is then enough to tell a merged row from an untouched one.
    a.sql(QStringLiteral("UPDATE EDITASCA SET NOTE = 'X', IMPORTORATA = 1 WHERE CODICESESSIONE = %1").arg(codice));
    f.SessioneModificata = true;
    m.clear();
    m.answer(plat::mrYes);
    vista(f).ButtonChiudi->click();
    ASSERT_EQ(m.texts().size(), 2);
    EXPECT_EQ(m.texts()[0], kDomandaAggiornamento);
    // Only the start is compared, because what follows the \r is the detail of the error.
    EXPECT_TRUE(m.texts()[1].startsWith(QStringLiteral("Errore interno durante l'aggiornamento delle scadenze:\r")));
    EXPECT_TRUE(f.SessioneAperta());
    EXPECT_EQ(sessione(f), codice);
    EXPECT_TRUE(f.SessioneModificata);
    EXPECT_FALSE(liberaPerAltri(20)) << "the lock is taken again";
    // The live amount is still the original, so the failed merge left no part of its work behind.
    EXPECT_EQ(vive(QStringLiteral("IMPORTORATA"), QStringLiteral("CODICEINTERNO = 20")), QStringLiteral("100.00"));
    EXPECT_EQ(inSessione(f, QStringLiteral("IMPORTORATA")), QStringLiteral("1.00 1.00 1.00 1.00")) << "changes kept";

    // Once the fault is gone the same session merges.
    a.sql(QStringLiteral("DROP TRIGGER SCADCLI_NO"));
    m.clear();
    m.answer(plat::mrYes);
    // The rows still carry the note X and were not edited again. The second attempt succeeds on
    // the kept session alone, which is why a failure must not throw it away.
    vista(f).ButtonChiudi->click();
    EXPECT_FALSE(f.SessioneAperta());
    EXPECT_EQ(vive(QStringLiteral("IMPORTORATA"), QStringLiteral("CODICEINTERNO = 20")), QStringLiteral("1.00"));
}

TEST_F(SessioniScadenze, TheWindowRefusesToCloseDuringASessionAndClosesWithAnUnpaidBillSession)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    // Unpaid-bill mode is chosen before the session is opened. It decides what happens to the
    // window when the session ends.
    f.IntScad_InterrogaPerInsoluti(QStringLiteral("1"));
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta());
    m.clear();
    // The window has to be shown first: one that was never shown is not visible anyway, and the
    // two visibility checks below would prove nothing.
    f.show();
    f.close();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Non è possibile chiudere in questo modo la finestra durante una "
                                                    "sessione di editazione: terminare prima la sessione")});
    EXPECT_TRUE(f.isVisible());
    // Nothing was changed, so ending the session asks no question and no answer is queued.
    vista(f).ButtonChiudi->click();
    EXPECT_FALSE(f.SessioneAperta());
    EXPECT_FALSE(f.isVisible()) << "in unpaid-bill mode the session's end closes the window";
}

// ---------------------------------------------------------------- the list and the kinds

TEST_F(SessioniScadenze, RowColoursFollowGroupingPaymentAndRequest)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    // Header 2 is used because it also contains 30, which gives four rows for the four marked
    // states.
    apri(f, 2, m);
    ASSERT_TRUE(f.SessioneAperta());
    // The colour is asked of the grid's own callback, for the first cell of the row the query
    // stands on, so nothing has to be painted.
    const auto colore = [&](qint32 chiave) {
        f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), chiave);
        return f.EditaScad_Grid->OnColoreCella(f.EditaScad_Grid->Modello()->index(f.EditaScad_Query.recNo(), 0));
    };
    EXPECT_EQ(colore(22), ColoreDaValore(clFinestra));
    const QString s = sessione(f);
    // Several marks are set on one row on purpose, to fix which one decides. 22 is grouped and
    // paid and turns red; 23 has PAGATO 3 and a request and turns green; 20 has PAGATO 2 and a
    // request and turns yellow. Only 30, with the request alone, shows the request colour.
    a.sql(QStringLiteral("UPDATE EDITASCA SET RAGGRUPPATO = 1, PAGATO = 1 WHERE CODICEINTERNO = 22"));
    a.sql(QStringLiteral("UPDATE EDITASCA SET PAGATO = 3, EMESSARICHIESTAPAGAMENTO = 1 WHERE CODICEINTERNO = 23"));
    a.sql(QStringLiteral("UPDATE EDITASCA SET PAGATO = 2, EMESSARICHIESTAPAGAMENTO = 1 WHERE CODICEINTERNO = 20"));
    a.sql(QStringLiteral("UPDATE EDITASCA SET EMESSARICHIESTAPAGAMENTO = 1 WHERE CODICEINTERNO = 30"));
    f.SettaPagina(1);
    EXPECT_EQ(colore(22), ColoreDaValore(clRosso)) << "grouped before paid";
    EXPECT_EQ(colore(23), QColor(Qt::green)) << "paid before requested";
    EXPECT_EQ(colore(20), ColoreDaValore(clGiallo));
    EXPECT_EQ(colore(30), ColoreDaValore(clSfondoSistema));
}

TEST_F(SessioniScadenze, ASupplierSessionHasNoCustomerColumnsAndMergesIntoItsTable)
{
    // Supplier headers have a table of their own, so id 1 does not clash with customer header 1.
    // No dates are given, and the rows are those the archive already has in SCADFOR.
    a.sql(QStringLiteral("INSERT INTO INTSCAF (ID, TITOLO, TIPOREPORT, SELEZIONE, SELEZIONE1, ORDINAMENTO, NOTECREDITODETR) "
                         "VALUES (1, 'Fornitori', 1, 4, 2, 0, 0)"));
    TIntScadForm& f = finestra(1);
    plat::ScriptedMessages m;
    apri(f, 1, m);
    ASSERT_TRUE(f.SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
    TEditaScadEdit1Frame& v = vista(f);
    EXPECT_EQ(v.ButtonCodicePersona->text(), QStringLiteral("Cod. Fornitore"));
    // These controls concern customers alone. The window is never shown in this test, so isVisible
    // would be false for any control; isVisibleTo tells whether the control itself was hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{v.ButtonSegnaInsoluto, v.ButtonContabPagInsoluto,
                                                      v.ButtonGiroEffettiBanca, v.LabelIDGiroEffettoBanca,
                                                      modulo(f).EditIDGiroEffettoBanca})
        EXPECT_FALSE(w->isVisibleTo(w->parentWidget()));
    // The supplier rows are not made by this fixture, so a key is looked up instead of being
    // written here.
    const QString chiave = a.val(QStringLiteral("SELECT MIN(CODICEINTERNO) FROM SCADFOR"));
    f.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), chiave.toInt());
    v.ButtonEdit->click();
    modulo(f).EditImportoRata->setText(QStringLiteral("99,5"));
    m.clear();
    modulo(f).ButtonMemorizza->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    m.answer(plat::mrYes);
    v.ButtonChiudi->click();
    EXPECT_FALSE(f.SessioneAperta());
    // Joining the amount to an empty text makes the database do the conversion, which gives both
    // decimals: 99,5 typed in the form ends as 99.50.
    EXPECT_EQ(a.val(QStringLiteral("SELECT '' || IMPORTORATA FROM SCADFOR WHERE CODICEINTERNO = %1").arg(chiave)),
              QStringLiteral("99.50"));
}

// ---------------------------------------------------------------- history

class StoricoScadenze : public SessioniScadenze {
protected:
    // Historicises header 1 under the title typed (the proposal noted).
    void storicizza(TIntScadForm& f, const QString& titolo, plat::ScriptedMessages& m)
    {
        // The title is asked in a modal dialog opened inside the click, so the driver that fills
        // it in must exist before the button is pressed. The proposed title is noted before it is
        // overwritten.
        f.IntScad_RiapriSu(QStringLiteral("1"));
        plat::ModalDriver d([&](plat::Form& form) {
            auto* q = dynamic_cast<TInputQueryForm*>(&form);
            ASSERT_NE(q, nullptr);
            proposte << q->EditValore->text();
            q->EditValore->setText(titolo);
            q->ButtonOk->click();
        });
        f.FrameIntScadEdit1_1->ButtonStoricizza->click();
    }
    QStringList proposte;
};

TEST_F(StoricoScadenze, AHeaderIsCopiedWithItsRowsInOrderAndKeepsThemAfterTheLiveOnesChange)
{
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    storicizza(f, QStringLiteral("Marzo"), m);
    EXPECT_EQ(proposte, QStringList{QStringLiteral("Primo trimestre")});
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Storicizzazione effettuata")}) << m.texts().join(QLatin1Char('|')).toStdString();
    const QString id = a.val(QStringLiteral("SELECT ID FROM STOSCACLIT WHERE TITOLO = 'Marzo'"));
    ASSERT_FALSE(id.isEmpty());
    // The selection itself is copied along with the title, so the history still says by which
    // criteria its rows were chosen.
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATASCADENZAINIZIALE || '|' || SELEZIONE || '|' || ORDINAMENTO FROM STOSCACLIT "
                                   "WHERE ID = %1")
                        .arg(id)),
              QStringLiteral("2025-01-01|4|0"));
    const QString righe = QStringLiteral("SELECT LIST(NRIGA || ':' || CODICEINTERNO, ' ') FROM (SELECT * FROM STOSCACLIR "
                                         "WHERE CODICETESTATA = %1 ORDER BY NRIGA)")
                              .arg(id);
    const QString attese = a.val(righe);
    // The order is by due date: 21 in January, 22 and 23 in February, 20 in March. The two
    // February rows tie, so the check leaves open which of them is second and which third.
    EXPECT_TRUE(attese.startsWith(QStringLiteral("1:21 2:2")));
    EXPECT_TRUE(attese.endsWith(QStringLiteral(" 4:20")));

    // A used title is refused and asked again.
    m.clear();
    proposte.clear();
    {
        // Counts how often the title is asked. The first round types the title already used, the
        // second cancels; typing it again would only bring the question back.
        int giro = 0;
        f.IntScad_RiapriSu(QStringLiteral("1"));
        plat::ModalDriver d([&](plat::Form& form) {
            auto* q = dynamic_cast<TInputQueryForm*>(&form);
            ASSERT_NE(q, nullptr);
            if (++giro == 1) {
                q->EditValore->setText(QStringLiteral("Marzo"));
                q->ButtonOk->click();
            } else {
                q->ButtonCancel->click();
            }
        });
        f.FrameIntScadEdit1_1->ButtonStoricizza->click();
        EXPECT_EQ(giro, 2);
    }
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Attenzione: il titolo inserito è già stato usato")});

    // One live row is deleted and the others are marked paid. The same list as before, and a sum
    // of PAGATO still at 0, show that the history holds copies and does not read the live rows.
    a.sql(QStringLiteral("UPDATE SCADCLI SET PAGATO = 1"));
    a.sql(QStringLiteral("DELETE FROM SCADCLI WHERE CODICEINTERNO = 21"));
    EXPECT_EQ(a.val(righe), attese);
    EXPECT_EQ(a.val(QStringLiteral("SELECT SUM(PAGATO) FROM STOSCACLIR WHERE CODICETESTATA = %1").arg(id)), QStringLiteral("0"));
}

TEST_F(StoricoScadenze, AFailedCopyLeavesNoHistory)
{
    a.sql(QStringLiteral("CREATE EXCEPTION NO_STORICO 'rifiutato'"));
    // The trigger fails at the third row, when the header and two rows have already been written.
    // A failure at the first row would not show whether those are taken back.
    a.sql(QStringLiteral("CREATE TRIGGER STOSCACLIR_NO FOR STOSCACLIR BEFORE INSERT AS BEGIN IF (NEW.NRIGA = 3) THEN "
                         "EXCEPTION NO_STORICO; END"));
    TIntScadForm& f = finestra();
    plat::ScriptedMessages m;
    storicizza(f, QStringLiteral("Rotto"), m);
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(QStringLiteral("Errore interno durante la storicizzazione:\r")));
    // The header must go as well as the rows, or an empty history would remain and keep its title
    // occupied.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM STOSCACLIT")), QStringLiteral("0"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM STOSCACLIR")), QStringLiteral("0"));
}

TEST_F(StoricoScadenze, AHistorySessionMarksTheLiveRowsOnceAndShowsTheirStates)
{
    {
        // The inner block ends the first message script before the second is created below. The
        // window itself stays in `finestre` until the end of the test.
        TIntScadForm& f = finestra();
        plat::ScriptedMessages m;
        storicizza(f, QStringLiteral("Marzo"), m);
    }
    const QString id = a.val(QStringLiteral("SELECT ID FROM STOSCACLIT WHERE TITOLO = 'Marzo'"));
    TIntScadForm& s = finestra(0, true);
    plat::ScriptedMessages m;
    s.IntScad_RiapriSu(id);
    s.FrameIntScadEdit1_1->ButtonEditaScadenze->click();
    ASSERT_TRUE(s.SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
    // Opening history needs neither a count question nor locks, as the session works on copies
    // that the live instalments cannot disturb.
    EXPECT_TRUE(m.texts().isEmpty()) << "no question in a history window";
    EXPECT_TRUE(liberaPerAltri(20)) << "a history session locks nothing";
    TEditaScadEdit1Frame& v = vista(s);
    // A history row cannot be edited. In exchange the panel with the current status is shown, so
    // the user can compare the stored state with the live one.
    EXPECT_FALSE(v.ButtonEdit->isEnabled());
    EXPECT_TRUE(v.PanelStatusCorrente->isVisibleTo(&v));

    // The live row paid behind the history's back.
    a.sql(QStringLiteral("UPDATE SCADCLI SET PAGATO = 1 WHERE CODICEINTERNO = 20"));
    s.EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 20);
    EXPECT_EQ(v.RadioPagato->ItemIndex(), 0) << "the session row keeps its state";
    // The live state is not read at once when the row changes but when this timer fires, so the
    // labels can be checked only after waiting for it.
    ASSERT_TRUE(testing_support::AttendiTimer(v.TimerCodice));
    EXPECT_EQ(v.LabelPagato->text(), QStringLiteral("SI"));
    EXPECT_EQ(v.LabelEmessaRichiestaPagamento->text(), QStringLiteral("NO"));
    // The live row is put back as the history has it. Left paid, it would be a difference of the
    // kind that makes the window refuse a bulk mark.
    a.sql(QStringLiteral("UPDATE SCADCLI SET PAGATO = 0 WHERE CODICEINTERNO = 20"));

    m.clear();
    // One Yes serves two clicks. The first click marks the live rows, so at the second they differ
    // from the history and the mark is refused before any question is asked.
    m.answer(plat::mrYes);
    v.ButtonTuttoRichiesta->click();
    v.ButtonTuttoRichiesta->click();
    m.answer(plat::mrYes);
    // The paid mark still goes through although the requests now differ from the history, while a
    // repeated request mark did not.
    v.ButtonTuttoPagato->click();
    EXPECT_EQ(m.texts(),
              (QStringList{QStringLiteral("Settare Emessa richiesta pagamento per tutte le scadenze della sessione corrente?"),
                           QStringLiteral("Settaggio effettuato"),
                           QStringLiteral("Operazione non consentita: rilevate differenze nelle scadenze tra la situazione "
                                          "storicizzata e la situazione attuale"),
                           QStringLiteral("Settare Pagato per tutte le scadenze della sessione corrente?"),
                           QStringLiteral("Settaggio effettuato")}));
    // The marks of a history session go straight to the live rows, without waiting for a merge at
    // closing. Row 30 is not part of header 1 and stays as it was.
    EXPECT_EQ(vive(QStringLiteral("EMESSARICHIESTAPAGAMENTO || PAGATO"), QStringLiteral("CODICEINTERNO < 30")),
              QStringLiteral("11 11 11 11")) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vive(QStringLiteral("EMESSARICHIESTAPAGAMENTO || PAGATO"), QStringLiteral("CODICEINTERNO = 30")),
              QStringLiteral("00"));
    // The session's own copies keep 00, since they show the state at the time of the history.
    EXPECT_EQ(inSessione(s, QStringLiteral("EMESSARICHIESTAPAGAMENTO || PAGATO")), QStringLiteral("00 00 00 00"));
    v.ButtonChiudi->click();
    EXPECT_FALSE(s.SessioneAperta());
}

} // namespace
