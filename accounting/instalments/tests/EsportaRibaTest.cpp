// The bank-receipt export on an archive: the bills of a session and their
// debtors, the checks and warning lists before the file, the file window
// (destination, overwrite, marks), and the command of the instalment
// window from the header to the marks merged into the live instalments.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "accounting/instalments/EsportaRiba.h"
#include "accounting/instalments/ExpRibaForm.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/instalments/SegnalazioniScadForm.h"
#include "accounting/instalments/tests/SessioneScadenze.h"
#include "framework/util/Orologio.h"
#include "platform/ui/Messages.h"

using namespace warf;
using prova_scadenze::SessioneScadenze;

namespace {

// Builds the column list of one bill as the tests' riga() takes it, with defaults for whatever a
// test does not vary. The document number follows nriga: 3 gives 30 + 3, so "0033". abi and cab
// are QVariants, so a test can pass a short code such as "3069" where it needs a wrong one.
ParametriSql effetto(int nriga, const QString& persona, double importo, const QVariant& abi = QStringLiteral("03069"),
                     const QVariant& cab = QStringLiteral("09606"))
{
    // TIPODOC has to stay the last pair: the credit note case turns a bill into a credit note
    // through back().second, and a column added after it would be changed in its place. Further
    // columns are appended by the tests on their own copy.
    return {{QStringLiteral("NRIGA"), nriga},
            {QStringLiteral("DATADOCUMENTO"), QDate(2025, 3, 31)},
            {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("00%1").arg(30 + nriga)},
            {QStringLiteral("NUMERORATA"), 1},
            {QStringLiteral("CODICEPERSONA"), persona},
            {QStringLiteral("DATASCADENZA"), QDate(2025, 4, 30)},
            {QStringLiteral("IMPORTORATA"), importo},
            {QStringLiteral("CODICEBANCAABI"), abi},
            {QStringLiteral("CODICESPORTELLOCAB"), cab},
            {QStringLiteral("DESCRIZIONEBANCA"), QStringLiteral("Banca Intesa Milano")},
            {QStringLiteral("TIPODOC"), 0}};
}

} // namespace

// Common ground of the export tests: a session with our bank 1, two customers and the creditor's
// data all filled in, so that a test has to spoil just the one thing it looks at. Files go to a
// temporary folder that is removed together with the fixture.
class EsportazioneRiba : public SessioneScadenze {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because dm, sessione and the archive are used from the next
        // lines on.
        SessioneScadenze::SetUp();
        // The day is fixed because the proposed file name is built from it: 15/03/2025 gives
        // Wa250315.TXT. With the real date the name expected by the file window test would change
        // daily.
        ImpostaDataOdierna(QDate(2025, 3, 15));
        cella = dm.get();
        // Our bank needs both ABI and CAB, or the checks stop with a message before any list is
        // shown; the missing bank data test sets the CAB back to NULL to get there.
        a.sql(QStringLiteral("UPDATE BANCHE SET CODICEBANCAABI = '05034', CODICESPORTELLOCAB = '11101', CODICECIN = 'K', "
                             "NSNUMCONTOCORRENTE = '000012345678' WHERE CODICE = 1"));
        // Customer 1000 gets a VAT number and 1001 a tax code. The debtor test prints PI and CF
        // joined together, so the code shown tells which of the two customers was read.
        a.sql(QStringLiteral("UPDATE CLIENTI SET PI = '12345678901', INDIRIZZO = 'Via Verdi 10', CAP = '20121', "
                             "CITTA = 'Milano', PROVINCIA = 'MI' WHERE CODICE = '1000'"));
        a.sql(QStringLiteral("UPDATE CLIENTI SET CF = 'BNCMRA70A01L219X' WHERE CODICE = '1001'"));
        // The creditor's details are settings of the context, not columns of the archive, so they
        // are set by name on Ctx().
        const char* ditta[][2] = {{"FTE_RagSocCedente", "Warf Distribuzione Srl"}, {"FTE_IndirizzoCedente", "Via Roma 1"},
                                  {"FTE_CapCedente", "20100"}, {"FTE_CittaCedente", "Milano"},
                                  {"FTE_ProvinciaCedente", "MI"}, {"FTE_PICedente", "01234567890"}};
        for (const auto& [nome, valore] : ditta) Ctx().SettaValoreTabX(QLatin1String(nome), QString::fromUtf8(valore), false);
        // A fatal failure in SetUp keeps the test body from running, so no test tries to write
        // into a folder that could not be created.
        ASSERT_TRUE(cartella.isValid());
    }
    void TearDown() override
    {
        // The null date takes the place of the one fixed in SetUp, so 15/03/2025 does not stay set
        // for the tests that run afterwards.
        ImpostaDataOdierna(QDate());
        SessioneScadenze::TearDown();
    }
    // Only composes the path: neither the file nor a subfolder named in it is created, which is
    // how a test obtains a destination whose folder does not exist.
    QString percorso(const QString& nome) const { return cartella.path() + QLatin1Char('/') + nome; }
    // Keys of this session's rows marked as having their payment request issued, in key order and
    // comma separated: "1,2" when both are marked. With no marked row LIST yields NULL, which
    // arrives here as an empty string.
    std::string marcati()
    {
        return a.val(QStringLiteral("SELECT LIST(CODICEINTERNO, ',') FROM (SELECT CODICEINTERNO FROM EDITASCA WHERE "
                                    "CODICESESSIONE = %1 AND EMESSARICHIESTAPAGAMENTO = 1 ORDER BY CODICEINTERNO)")
                         .arg(sessione))
            .toStdString();
    }

    // Borrowed from dm, which keeps the ownership. It is a member because the windows and the
    // checks take the address of a pointer, and that address must stay valid as long as they are
    // in use.
    TDataModuleScadPagF* cella = nullptr;
    QTemporaryDir cartella;
};

// Follows the group codes: a positive CODICEINTRAGGRUPP names the head that absorbed the row, a
// negative one stands on the head itself. Row 11 points to 12 and is left out, row 12 carries -11
// and is kept, row 10 has no group and is kept.
TEST_F(EsportazioneRiba, BillsAreTheRowsNoGroupAbsorbedWithTheirDebtor)
{
    riga(10, effetto(3, QStringLiteral("1000"), 98.70));
    auto assorbita = effetto(1, QStringLiteral("1000"), 50);
    assorbita.push_back({QStringLiteral("CODICEINTRAGGRUPP"), 12});
    riga(11, assorbita);
    auto testa = effetto(2, QStringLiteral("1000"), 50);
    testa.push_back({QStringLiteral("CODICEINTRAGGRUPP"), -11});
    testa.push_back({QStringLiteral("CODICEPERSONAALTERNATIVO"), QStringLiteral("1001")});
    riga(12, testa);
    // Same customer and a valid bill, but in the next session: it must not appear in the list,
    // which shows that the selection is limited to the session asked for.
    riga(13, effetto(1, QStringLiteral("1000"), 7), sessione + 1);

    const ArrayOfInteger effetti = EffettiSessioneRiba(Ctx(), sessione);
    // The order is that of NRIGA and not of the key: row 12 has NRIGA 2 and row 10 has NRIGA 3.
    EXPECT_EQ(effetti, (ArrayOfInteger{12, 10}));
    const auto debitori = [&] {
        QStringList r;
        // Key 99 is in no row and yields no entry, without an error. Bill 10 comes before 12 here,
        // unlike in the session's own list.
        for (const TEffettoRiba& e : LeggiEffettiRiba(Ctx(), sessione, {10, 12, 99}))
            r << QStringLiteral("%1 %2 %3").arg(e.RagSoc, e.PI + e.CF).arg(e.Importo);
        // arg() formats a double in its shortest form, hence "98.7" and "50" in the expected texts
        // instead of two decimals.
        return r.join(QLatin1String(" | ")).toStdString();
    };
    EXPECT_EQ(debitori(), "Rossi Spa 12345678901 98.7 | Rossi Spa 12345678901 50");
    // The alternative person of row 12 was stored from the start, but counts only once this
    // setting is 1: the same call then gives customer 1001 for that bill, while bill 10, which has
    // no alternative, keeps its debtor.
    Ctx().SettaValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), QStringLiteral("1"), false);
    EXPECT_EQ(debitori(), "Rossi Spa 12345678901 98.7 | Bianchi Srl BNCMRA70A01L219X 50");
}

TEST_F(EsportazioneRiba, WarningsLetTheUserGoOnBlockingFindingsOnlyClose)
{
    // Copies of what the warning window showed, taken while it was open, so that the expectations
    // after the call do not depend on the form still existing.
    struct Visto {
        QString caption, titolo, messaggio;
        bool ok, cancel, chiudi;
        QStringList righe;
    };
    // Runs the checks once, answers each warning window with risposta and adds its content to
    // visti. The return value is the verdict of the checks: true when the export may go on. A
    // plain message box in place of a list is a failure here.
    const auto controlla = [&](int risposta, std::vector<Visto>& visti) {
        plat::ScriptedMessages msg;
        plat::ModalDriver d([&](plat::Form& form) {
            // ASSERT macros return from the function they are in and so need one that returns
            // void. This inner callback does; the outer lambda returns a bool and has to use
            // EXPECT.
            auto* f = dynamic_cast<TSegnalazioniScadForm*>(&form);
            ASSERT_NE(f, nullptr) << form.caption().toStdString();
            Visto v{f->caption(), f->LabelTitolo->text(), f->Messaggio, f->ButtonOk->isVisible(),
                    f->ButtonCancel->isVisible(), f->ButtonChiudi->isVisible(), {}};
            // Of each listed row only two columns are kept, joined by a bar: the customer code and
            // the text of the finding, as in "1000|Codice ABI "3069" incompleto".
            for (int i = 0; i < f->ListaSegnalazioni->topLevelItemCount(); ++i)
                v.righe << f->ListaSegnalazioni->topLevelItem(i)->text(2) + QLatin1Char('|') +
                               f->ListaSegnalazioni->topLevelItem(i)->text(4);
            visti.push_back(v);
            f->setModalResult(risposta);
        });
        const bool avanti = ControlliEsportazioneRiba(&cella, 1, sessione, EffettiSessioneRiba(Ctx(), sessione), nullptr);
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('\n')).toStdString();
        return avanti;
    };
    const QString avviso = QStringLiteral(
        "È stato rilevato almeno un AVVISO di errore. Sono presenti degli errori che possono essere corretti "
        "aggiungendo uno zero a sinistra del codice ABI.\rPremere OK per effettuare la correzione in maniera "
        "automatica\rPremere Cancel per effettuare la correzione a mano");

    // Four digits instead of five: a finding that a zero on the left would cure, so it counts as a
    // warning and the window offers both OK and Cancel. Cancel stops the export, OK lets it go on.
    riga(1, effetto(1, QStringLiteral("1000"), 98.70, QStringLiteral("3069")));
    std::vector<Visto> visti;
    EXPECT_FALSE(controlla(plat::mrCancel, visti));
    ASSERT_EQ(visti.size(), 1u);
    EXPECT_EQ(visti[0].caption.toStdString(), "Errori ABI - CAB - Utente: " + Ctx().GetNomeUser().toStdString() +
                                                  " - Ditta: " + Ctx().Ditta.toStdString());
    EXPECT_EQ(visti[0].titolo, QStringLiteral("Situazione Errori presenti in ABI e CAB delle Riba selezionate"));
    EXPECT_EQ(visti[0].messaggio, avviso);
    EXPECT_TRUE(visti[0].ok && visti[0].cancel && !visti[0].chiudi);
    EXPECT_EQ(visti[0].righe, QStringList{QStringLiteral("1000|Codice ABI \"3069\" incompleto")});
    visti.clear();
    EXPECT_TRUE(controlla(plat::mrOk, visti));

    // A credit note among the bills: blocking, whatever the answer.
    auto nota = effetto(2, QStringLiteral("1000"), 20);
    // back() is TIPODOC, the last pair that effetto() builds; 1 makes the row a credit note.
    nota.back().second = 1;
    riga(2, nota);
    visti.clear();
    // The scripted answer is OK, and the result is still false: with a blocking finding the
    // verdict does not depend on how the window is closed.
    EXPECT_FALSE(controlla(plat::mrOk, visti));
    ASSERT_EQ(visti.size(), 1u);
    EXPECT_TRUE(!visti[0].ok && !visti[0].cancel && visti[0].chiudi);
    EXPECT_EQ(visti[0].messaggio, QStringLiteral("È stato rilevato almeno un errore BLOCCANTE, pertanto non è "
                                                 "possibile continuare con l'esportazione. Correggere gli errori "
                                                 "riscontrati e rieseguire l'operazione"));
    // Row 1 is still in the session, so the list may hold more than the credit note; looking at
    // the last line keeps the check independent of that.
    EXPECT_EQ(visti[0].righe.last(), QStringLiteral("1000|Scadenza di nota di credito: non presentabile come Ri.Ba."));

    // Only differences from the customer's bank: listed, and the export goes on.
    scrivi(QStringLiteral("DELETE FROM EDITASCA WHERE CODICESESSIONE = :S"), {{QStringLiteral("S"), sessione}});
    // The customer's bank now has the same ABI as the bill but CAB 01600 against 09606. Both codes
    // are well formed, so the ABI and CAB list has nothing to show and the single window is the
    // one on differences.
    a.sql(QStringLiteral("UPDATE CLIENTI SET CODICEBANCAABI = '03069', CODICESPORTELLOCAB = '01600' WHERE CODICE = '1000'"));
    riga(3, effetto(1, QStringLiteral("1000"), 98.70));
    visti.clear();
    // Cancel is scripted on purpose: this list only informs, so the answer does not stop the
    // export.
    EXPECT_TRUE(controlla(plat::mrCancel, visti));
    ASSERT_EQ(visti.size(), 1u);
    EXPECT_TRUE(visti[0].caption.startsWith(QStringLiteral("Errori banche - Utente: ")));
    EXPECT_EQ(visti[0].titolo, QStringLiteral("Elenco discrepanze dati banche anagrafica cliente/scadenze"));
    EXPECT_TRUE(visti[0].chiudi && !visti[0].ok);
}

// The check on our own bank ends with a message and a false result; the bill itself is in order,
// so no other finding can be the cause.
TEST_F(EsportazioneRiba, MissingBankDataIsToldAndNoListShown)
{
    riga(1, effetto(1, QStringLiteral("1000"), 98.70));
    a.sql(QStringLiteral("UPDATE BANCHE SET CODICESPORTELLOCAB = NULL WHERE CODICE = 1"));
    plat::ScriptedMessages msg;
    // Any window that opens is reported as a failure together with its caption.
    plat::ModalDriver d([&](plat::Form& form) { ADD_FAILURE() << form.caption().toStdString(); });
    EXPECT_FALSE(ControlliEsportazioneRiba(&cella, 1, sessione, {1}, nullptr));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: ABI e/o CAB ns. banca (\"1\") mancanti")});
}

// Follows one file window through its life: the proposed path, the preview, a destination in a
// missing folder, No and then Yes to overwriting, the marks, and the folder remembered on closing.
// The steps build on each other, so their order matters.
TEST_F(EsportazioneRiba, FileWindowProposesWritesAsksAndMarks)
{
    riga(1, effetto(1, QStringLiteral("1000"), 98.70));
    riga(2, effetto(2, QStringLiteral("1001"), 1500));
    TBanca banca;
    ASSERT_TRUE(dm->DecodificaBanca(1, banca));
    plat::ScriptedMessages msg;

    // No stored folder: the archive's.
    {
        TExpRibaForm f(nullptr, &cella);
        EXPECT_EQ(f.caption(), QStringLiteral("Export Ri.Ba. - Utente: ") + Ctx().GetNomeUser() +
                                   QStringLiteral(" - Ditta: ") + Ctx().Ditta);
        EXPECT_EQ(f.EditFile->text(), a.inst.companyFolder() + QStringLiteral("Wa250315.TXT"));
        EXPECT_EQ(f.ButtonFile->text(), QStringLiteral("File &Destinazione"));
        EXPECT_EQ(f.ButtonEsporta->text(), QStringLiteral("&Esporta"));
    }
    // A stored folder that no longer exists is not proposed: the window falls back on the
    // archive's folder, as when nothing is stored.
    Ctx().SettaValoreTabX(QStringLiteral("PercorsoExportRIBA"), cartella.path() + QStringLiteral("/manca"), false);
    EXPECT_EQ(TExpRibaForm(nullptr, &cella).EditFile->text(), a.inst.companyFolder() + QStringLiteral("Wa250315.TXT"));
    Ctx().SettaValoreTabX(QStringLiteral("PercorsoExportRIBA"), cartella.path(), false);

    TExpRibaForm f(nullptr, &cella);
    EXPECT_EQ(f.EditFile->text(), percorso(QStringLiteral("Wa250315.TXT")));
    f.CaricaScadenze(sessione, banca, {1, 2});
    // Two bills give 16 records. The preview shows exactly these, one per line, and the same list
    // is later compared with the bytes written.
    ASSERT_EQ(f.Record.size(), 16);
    EXPECT_EQ(f.MemoAnteprima->toPlainText().split(QLatin1Char('\n')), f.Record);

    // Takes the place of the system's file dialog. It receives the path now in the edit field and
    // returns the chosen one, here in a subfolder that was never created.
    f.ScegliFile = [&](const QString& attuale) {
        EXPECT_EQ(attuale, percorso(QStringLiteral("Wa250315.TXT")));
        return percorso(QStringLiteral("manca/riba.txt"));
    };
    f.ButtonFile->click();
    // The export must refuse the missing folder instead of creating it, and the window remains
    // usable for the next attempts.
    f.ButtonEsporta->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Il percorso impostato non esiste")});

    // An existing file: No leaves it, Yes rewrites it.
    const QString file = percorso(QStringLiteral("riba.txt"));
    {
        // The inner scope closes the file, which flushes its content and leaves it free before the
        // window tries to write to it.
        QFile vecchio(file);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
    }
    f.EditFile->setText(file);
    f.CheckSegnaEmessa->setChecked(true);
    f.show();
    msg.clear();
    msg.answer(plat::mrNo);
    f.ButtonEsporta->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il file di destinazione è già esistente.\r"
                                                      "Sovrascrivere il file?")});
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // No must leave the old bytes as they were. The marks are checked as well, because the mark
    // box is ticked and a refused overwrite must not mark bills that were never exported.
    EXPECT_EQ(letto.readAll(), QByteArray("vecchio"));
    // Closed so that the same object can be opened again after the file has been rewritten.
    letto.close();
    EXPECT_EQ(marcati(), "");

    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonEsporta->click();
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Esportazione file terminata"));
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray scritto = letto.readAll();
    EXPECT_EQ(scritto, TestoFileRiba(f.Record));
    // Each record is 121 characters plus a line feed, so 16 records make 16 * 122 = 1952 bytes;
    // the last record is terminated too.
    EXPECT_EQ(scritto.size(), 16 * 122);
    EXPECT_EQ(marcati(), "1,2");
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    // The folder chosen is the one proposed next time.
    f.close();
    // Read after the window is closed. The stored folder ends with a slash, although the setting
    // made above had none.
    EXPECT_EQ(Ctx().ValoreTabX(QStringLiteral("PercorsoExportRIBA"), false), cartella.path() + QLatin1Char('/'));
}

// The marks are written all together or not at all, and after the file: a failure there leaves the
// export valid and is reported in a message of its own before the closing one.
TEST_F(EsportazioneRiba, FailedMarkLeavesTheFileAndNoMark)
{
    riga(1, effetto(1, QStringLiteral("1000"), 98.70));
    riga(2, effetto(2, QStringLiteral("1001"), 1500));
    TBanca banca;
    ASSERT_TRUE(dm->DecodificaBanca(1, banca));
    // Another user holds the second row.
    TTabXForm& altro = **a.contesto(a.secondoUtente);
    // The update stays uncommitted until the rollback further down, so row 2 is held throughout
    // the export and the window's own update of it cannot succeed.
    plat::Transaction blocco(&altro.IBDatabase1);
    blocco.start();
    plat::Statement s(&altro.IBDatabase1, &blocco);
    ImpostaIstruzione(s, QStringLiteral("UPDATE EDITASCA SET NOTE = 'x' WHERE CODICESESSIONE = :S AND CODICEINTERNO = 2"),
                      {{QStringLiteral("S"), sessione}});
    s.execQuery();

    plat::ScriptedMessages msg;
    TExpRibaForm f(nullptr, &cella);
    f.CaricaScadenze(sessione, banca, {1, 2});
    f.EditFile->setText(percorso(QStringLiteral("riba.txt")));
    f.CheckSegnaEmessa->setChecked(true);
    f.show();
    f.ButtonEsporta->click();
    ASSERT_EQ(msg.texts().size(), 2);
    // Only the beginning is compared, since the text of the database error follows it.
    EXPECT_TRUE(msg.texts()[0].startsWith(
        QStringLiteral("Errore interno durante il settaggio di \"emessa richiesta pagamento\":\r")));
    EXPECT_EQ(msg.texts()[1], QStringLiteral("Esportazione file terminata"));
    EXPECT_TRUE(QFile::exists(percorso(QStringLiteral("riba.txt"))));
    s.close();
    blocco.rollback();
    // Row 1 was held by nobody, yet it has no mark either: the failure on row 2 took it back.
    EXPECT_EQ(marcati(), "");
}

// The command of the instalment window on a saved header of the archive's
// bank receipts (SCADCLI 2 and 3, customer 1000, our bank 1).
class ComandoEsportaRiba : public EsportazioneRiba {
protected:
    void SetUp() override
    {
        EsportazioneRiba::SetUp();
        // Valid bank codes on both live instalments, so that the checks raise nothing unless a
        // test spoils them. They are set on SCADCLI because the command fills its session from
        // there.
        scrivi(QStringLiteral("UPDATE SCADCLI SET CODICEBANCAABI = '03069', CODICESPORTELLOCAB = '09606', "
                              "DESCRIZIONEBANCA = 'Banca Intesa Milano' WHERE CODICEINTERNO IN (2, 3)"));
        testata(QStringLiteral("INTSCAC"), 1);
    }
    // Inserts header 1 into the table given: INTSCAC for customers, INTSCAF for suppliers,
    // STOSCACLIT for the historicised ones. A null QVariant as banca is stored as NULL, which is
    // the case without a bank.
    void testata(const QString& tabella, const QVariant& banca, const QVariant& cliente = QStringLiteral("1000"))
    {
        scrivi(QStringLiteral("INSERT INTO %1 (ID, TITOLO, CODICECLIFOR, CODICETIPOPAGAMENTO, CODICENSBANCA, SELEZIONE, "
                              "SELEZIONE1, ORDINAMENTO) VALUES (1, 'Ri.Ba. di febbraio', :CLIENTE, 2, :BANCA, 4, 2, 0)")
                   .arg(tabella),
               {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("BANCA"), banca}});
    }
    // The window's "Espor&ta" with these answers; the captions of the
    // windows it opened; the file window, when it opens, writes `file` with
    // the mark ticked.
    QStringList esporta(TIntScadForm& f, const QString& file, std::initializer_list<int> risposte, int sceltaAvvisi = plat::mrOk)
    {
        // The answers are queued before the click, because the command runs to its end inside
        // click() and asks its questions there.
        for (int r : risposte) msg.answer(r);
        plat::ModalDriver d([&](plat::Form& form) {
            if (auto* s = dynamic_cast<TSegnalazioniScadForm*>(&form)) s->setModalResult(sceltaAvvisi);
            if (auto* e = dynamic_cast<TExpRibaForm*>(&form)) {
                // Runs before the file is written, at the moment when the command must still hold
                // its locks.
                if (durante) durante();
                segnaVisibile = !e->CheckSegnaEmessa->isHidden();
                e->EditFile->setText(file);
                // Ticked even where the box is hidden, so the historicised test proves that a
                // hidden mark has no effect.
                e->CheckSegnaEmessa->setChecked(true);
                e->ButtonEsporta->click();
            }
        });
        f.FrameIntScadEdit1_1->ButtonEsporta->click();
        return d.captions();
    }
    // Key and mark of each live instalment, for instance "1:0,2:1,3:1" when 2 and 3 are marked.
    std::string live() { return a.val(QStringLiteral("SELECT LIST(CODICEINTERNO || ':' || EMESSARICHIESTAPAGAMENTO, ',') FROM SCADCLI")).toStdString(); }
    // Counts the rows of every session, not of one: zero means that the command's own session was
    // removed too.
    int righeSessioni() { return a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA")).toInt(); }

    plat::ScriptedMessages msg;
    bool segnaVisibile = false;
    std::function<void()> durante;  // run while the file window is open
};

TEST_F(ComandoEsportaRiba, LiveExportWritesTheFileAndMergesTheMarks)
{
    TDataModuleScadPagF altro(a.contesto(a.secondoUtente));
    // Meanwhile neither the header nor its instalments can be taken.
    durante = [&] {
        // The second user tries to take what the export is using. Header 1 and instalment 2 are
        // refused; instalment 1 is not part of the export, so it can be taken and is given back at
        // once.
        EXPECT_FALSE(altro.CheckLockIntScaC(QStringLiteral("1"), true));
        EXPECT_FALSE(altro.CheckLockScadCli(QStringLiteral("2"), true));
        EXPECT_TRUE(altro.CheckLockScadCli(QStringLiteral("1"), true));
        altro.CheckLockScadCli(QStringLiteral("1"), false);
    };
    // The third argument is the kind of window, 0 for customers and 1 for suppliers; the last one
    // opens it on the historicised headers.
    TIntScadForm f(nullptr, slot, 0, false);
    const QString file = percorso(QStringLiteral("riba.txt"));
    const QStringList finestre = esporta(f, file, {plat::mrYes});
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Confermare generazione flusso presentazione RIBA in formato SETIF?"),
                                        QStringLiteral("Esportazione file terminata")}));
    ASSERT_EQ(finestre.size(), 1);
    EXPECT_TRUE(finestre[0].startsWith(QStringLiteral("Export Ri.Ba. - Utente: ")));
    EXPECT_TRUE(segnaVisibile);
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QList<QByteArray> record = letto.readAll().split('\n');
    // 16 records, plus the empty piece that split() gives after the final line feed.
    ASSERT_EQ(record.size(), 17);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(record[i].size(), 121) << i;
    EXPECT_TRUE(record[15].startsWith(" EF")) << record[15].toStdString();
    // The closing record carries the totals: 0000002 for the two bills and 000000001220,00 for
    // their sum.
    EXPECT_EQ(record[15].mid(45, 22), QByteArray("0000002000000001220,00"));
    // The marks have passed from the session to SCADCLI for the two exported instalments;
    // instalment 1 was not exported and keeps 0.
    EXPECT_EQ(live(), "1:0,2:1,3:1");
    EXPECT_EQ(righeSessioni(), 0);
    // Both locks released.
    EXPECT_TRUE(altro.CheckLockIntScaC(QStringLiteral("1"), true));
    EXPECT_TRUE(altro.CheckLockScadCli(QStringLiteral("2"), true));
}

TEST_F(ComandoEsportaRiba, CancelOnTheWarningsOrABlockingFindingWritesAndMarksNothing)
{
    const QString file = percorso(QStringLiteral("riba.txt"));
    struct Caso {
        const char* nome;
        const char* modifica;
        int scelta;
    } casi[] = {
        {"ABI of four digits, Cancel", "UPDATE SCADCLI SET CODICEBANCAABI = '3069' WHERE CODICEINTERNO = 2", plat::mrCancel},
        {"credit note, Chiudi",
         "UPDATE SCADCLI SET CODICEBANCAABI = '03069', TIPODOC = CODICEINTERNO - 2 WHERE CODICEINTERNO IN (2, 3)",
         plat::mrOk},
    };
    for (const Caso& c : casi) {
        // The change goes to the live instalments, since each command fills a new session from
        // them. The cases add up: the second first restores ABI 03069, then TIPODOC =
        // CODICEINTERNO - 2 gives 0 for instalment 2 and 1 for 3, so only 3 becomes a credit note.
        scrivi(QString::fromUtf8(c.modifica));
        TIntScadForm f(nullptr, slot, 0, false);
        msg.clear();
        // One caption alone: the list of findings opened and the file window never did. OK in the
        // credit note case must end the same way as Cancel in the first.
        EXPECT_EQ(esporta(f, file, {plat::mrYes}, c.scelta),
                  QStringList{QStringLiteral("Errori ABI - CAB - Utente: ") + Ctx().GetNomeUser() +
                              QStringLiteral(" - Ditta: ") + Ctx().Ditta})
            << c.nome;
        EXPECT_FALSE(QFile::exists(file)) << c.nome;
        // Leaving at the warnings has to clean up as well: no live mark, and no session rows left
        // behind.
        EXPECT_EQ(live(), "1:0,2:0,3:0") << c.nome;
        EXPECT_EQ(righeSessioni(), 0) << c.nome;
    }
}

TEST_F(ComandoEsportaRiba, EachRefusalInOrderStopsBeforeAnySession)
{
    const QString nessunaBanca =
        QStringLiteral("Attenzione: non è possibile effettuare l'esportazione senza indicare il codice ns. banca");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int tipo;
        QStringList attesi;
    };
    TDataModuleScadPagF altro(a.contesto(a.secondoUtente));
    // The cases depend on their order: each prepara undoes the obstacle of the one before and sets
    // the next. Bank 9 becomes 1 again before the lock, and the lock is released before the
    // customer is changed to 1001, who has nothing to export.
    const Caso casi[] = {
        {"suppliers", [&] { testata(QStringLiteral("INTSCAF"), 1, QStringLiteral("2000")); }, 1, {QStringLiteral("Funzione non disponibile per le scadenze fornitori")}},
        {"no header", [&] { scrivi(QStringLiteral("DELETE FROM INTSCAC")); }, 0,
         {QStringLiteral("Nessuna interrogazione selezionata")}},
        {"no bank", [&] { testata(QStringLiteral("INTSCAC"), QVariant()); }, 0, {nessunaBanca}},
        {"bank 0", [&] { scrivi(QStringLiteral("UPDATE INTSCAC SET CODICENSBANCA = 0")); }, 0, {nessunaBanca}},
        {"unknown bank", [&] { scrivi(QStringLiteral("UPDATE INTSCAC SET CODICENSBANCA = 9")); }, 0,
         {QStringLiteral("Attenzione: ns. banca non codificata")}},
        {"locked",
         [&] {
             scrivi(QStringLiteral("UPDATE INTSCAC SET CODICENSBANCA = 1"));
             ASSERT_TRUE(altro.CheckLockIntScaC(QStringLiteral("1"), true));
         },
         0,
         {QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è stata eliminata")}},
        {"nothing selected",
         [&] {
             altro.CheckLockIntScaC(QStringLiteral("1"), false);
             scrivi(QStringLiteral("UPDATE INTSCAC SET CODICECLIFOR = '1001'"));
         },
         0, {QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente")}},
        {"No to the question", [&] { scrivi(QStringLiteral("UPDATE INTSCAC SET CODICECLIFOR = '1000'")); }, 0,
         {QStringLiteral("Confermare generazione flusso presentazione RIBA in formato SETIF?")}},
    };
    for (const Caso& c : casi) {
        c.prepara();
        TIntScadForm f(nullptr, slot, c.tipo, false);
        msg.clear();
        // No is queued for each case, but the question it answers is reached only in the last one,
        // where all the obstacles are gone. An empty list of captions means that no window opened.
        EXPECT_TRUE(esporta(f, percorso(QStringLiteral("riba.txt")), {plat::mrNo}).isEmpty()) << c.nome;
        EXPECT_EQ(msg.texts().join(QLatin1Char('|')).toStdString(), c.attesi.join(QLatin1Char('|')).toStdString()) << c.nome;
        EXPECT_EQ(righeSessioni(), 0) << c.nome;
    }
    EXPECT_EQ(live(), "1:0,2:0,3:0");
}

TEST_F(ComandoEsportaRiba, HistoricisedWindowWritesTheFileButMarksNothing)
{
    // The frozen header and its rows are copied from the live ones. NRIGA comes from the key,
    // CODICEINTERNO - 1, so instalments 2 and 3 become rows 1 and 2.
    testata(QStringLiteral("STOSCACLIT"), 1);
    scrivi(QStringLiteral("INSERT INTO STOSCACLIR (CODICETESTATA, NRIGA, CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, "
                          "NUMERORATA, CODICEPERSONA, DATASCADENZA, IMPORTORATA, CODICEBANCAABI, CODICESPORTELLOCAB, "
                          "DESCRIZIONEBANCA, TIPODOC, EMESSARICHIESTAPAGAMENTO) SELECT 1, CODICEINTERNO - 1, CODICEINTERNO, "
                          "DATADOCUMENTO, NUMERODOCUMENTO, NUMERORATA, CODICEPERSONA, DATASCADENZA, IMPORTORATA, "
                          "CODICEBANCAABI, CODICESPORTELLOCAB, DESCRIZIONEBANCA, 0, 0 FROM SCADCLI WHERE CODICEINTERNO IN (2, 3)"));
    // The frozen amount differs from the live one: the file carries the frozen.
    scrivi(QStringLiteral("UPDATE STOSCACLIR SET IMPORTORATA = 111.11 WHERE CODICEINTERNO = 2"));
    TIntScadForm f(nullptr, slot, 0, true);
    const QString file = percorso(QStringLiteral("riba.txt"));
    EXPECT_EQ(esporta(f, file, {plat::mrYes}).size(), 1);
    {
        QFile letto(file);
        ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
        const QByteArray testo = letto.readAll();
        // Accepts the amount with a comma or as bare digits, so the check concerns which amount
        // was used and not how the record writes it.
        EXPECT_TRUE(testo.contains("111,11") || testo.contains("11111")) << testo.toStdString();
    }
    // The box is hidden for historicised instalments. The helper ticks it all the same, and the
    // live rows checked below still have no mark.
    EXPECT_FALSE(segnaVisibile);
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Esportazione file terminata"));
    EXPECT_EQ(QFileInfo(file).size(), 16 * 122);
    EXPECT_EQ(live(), "1:0,2:0,3:0");
    EXPECT_EQ(righeSessioni(), 0);
}
