/*
 * Exercises the giro of withheld amounts at two levels: the component on its own, and the
 * register's single and massive commands through their buttons. The fixture sets up one working
 * chain from supplier to withholding causal, giro causal and accounts, and further suppliers that
 * break it at different links. The checks read PNOTA and the GIRORITENUTA link in FATTRA, often
 * together, since a registration and its link must come or stay away as a pair. Dialogs are
 * answered by drivers and message boxes by scripts, both set up before the click. Other users are
 * played by direct SQL or a second data module.
 */
#include <gtest/gtest.h>

#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/ritenute/ConfGiroRitAccForm.h"
#include "accounting/ritenute/FattRaForm.h"
#include "accounting/ritenute/GiroRitenuta.h"
#include "accounting/ritenute/MemoDlgForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Here the single giro shows it when another user holds the lock on the row.
const QString kInUso =
    QStringLiteral("Attenzione: il record selezionato è in uso da parte di un altro utente o è già stato eliminato");

class GiroRitenutaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tax office's account and the giro causal: supplier debited,
        // tax office credited with the withheld amount (kind 6).
        a.sql(QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO) VALUES ('02003000001', 'Erario c/ritenute', 3)"));
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, DACLIFOR, CONTO1, DA1, "
                             "TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (6, 'Giro ritenute', 0, 1, 'D', '02003000001', 'A', 6, 0)"));
        // Withholding causals: 90 with the giro causal, 91 without, 92 with
        // a giro causal that is not coded.
        a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, CAUSALEGIRORITENUTA) VALUES (90, 'Professionisti', 6)"));
        a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE) VALUES (91, 'Occasionali')"));
        a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, CAUSALEGIRORITENUTA) VALUES (92, 'Agenti', 77)"));
        // A null account adds no FORNITO row, as supplier 2000 is already in the archive, while
        // the text NULL adds a supplier without an account. Supplier 2001 gets no FORNRA row, 2002
        // names causal 95, which is not in CAURITA, and 2006 has an account that is not coded.
        fornitore("2000", nullptr, "90");  // 02001000001 from the fixture
        fornitore("2001", "'02001000001'", nullptr);
        fornitore("2002", "'02001000001'", "95");
        fornitore("2003", "'02001000001'", "91");
        fornitore("2004", "'02001000001'", "92");
        fornitore("2005", "NULL", "90");
        fornitore("2006", "'09999999999'", "90");
        // Rows 1 and 2 can be posted and fall due together, which the massive giro needs. Row 3
        // belongs to a supplier whose causal has no giro causal, and row 4 has no due date.
        riga(1, "2000", "A12", "'2025-03-16'");
        riga(2, "2000", "B7/24", "'2025-03-16'");
        riga(3, "2003", "C3", "'2025-04-16'");
        riga(4, "2000", "D4", "NULL");
        slot = a.contesto(a.utente);
        modulo = std::make_unique<TDataModuleContabF>(slot);
        // The register and the component are given the address of raw, not of modulo, so it has to
        // be set before either is built.
        raw = modulo.get();
    }

    void fornitore(const char* codice, const char* conto, const char* causale)
    {
        // The account arrives with its own quotes, so that NULL can be passed as an SQL null. Both
        // uses of %1 take the code, which gives names such as F2001.
        if (conto)
            a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CONTO) VALUES ('%1', 'F%1', %2)")
                      .arg(QLatin1String(codice), QLatin1String(conto)));
        if (causale)
            a.sql(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('%1', %2)")
                      .arg(QLatin1String(codice), QLatin1String(causale)));
    }
    // Each row withholds 120.50. The caller quotes the due date, as it does the account in
    // fornitore. %2 is the number and %3 the supplier, the reverse of the parameters' order.
    void riga(int id, const char* fornitore, const char* numero, const char* scadenza)
    {
        a.sql(QStringLiteral("INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, RATA, FORNITORE, IMPORTORITENUTA, "
                             "DATASCADENZAVERS) VALUES (%1, '2025-02-10', '%2', 1, '%3', 120.50, %4)")
                  .arg(id)
                  .arg(QLatin1String(numero), QLatin1String(fornitore), QLatin1String(scadenza)));
    }
    // A result of -1 stands for a row without a giro, since COALESCE replaces the null link.
    QString giro(int id) { return a.val(QStringLiteral("SELECT COALESCE(GIRORITENUTA, -1) FROM FATTRA WHERE ID = %1").arg(id)); }
    int registrazioni() { return a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")).toInt(); }
    std::unique_ptr<TFattRaForm> registro() { return std::make_unique<TFattRaForm>(nullptr, &raw); }
    // The register standing on the row.
    std::unique_ptr<TFattRaForm> registroSu(int id)
    {
        // The single giro works on the current row, so a wrong position is reported here and not
        // mistaken for a failure of the command.
        auto f = registro();
        f->RiapriSu(QString::number(id));
        EXPECT_EQ(f->IdRigaCorrente(), QString::number(id));
        return f;
    }
    // A single giro confirmed with the date typed (one per confirmation).
    void giroSingolo(TFattRaForm& f, QStringList date)
    {
        // The loop types one date per confirmation and goes on while the dialog refuses, that is
        // while modalResult is still mrNone. An accepted date ends it and leaves the rest unused.
        // The list is passed by value because takeFirst consumes it.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* c = qobject_cast<TConfGiroRitAccForm*>(&form);
            ASSERT_NE(c, nullptr) << form.windowTitle().toStdString();
            while (!date.isEmpty() && c->modalResult() == plat::mrNone) {
                c->EditDataVersamento->setText(date.takeFirst());
                c->ButtonOk->click();
            }
        });
        f.FrameFattRaEdit1->ButtonGiroRitenuta->click();
    }
    void massivo(TFattRaForm& f, const QString& filtro)
    {
        // The click follows at once, with no wait for a delayed reload, so the command has to
        // apply the filter as typed and not rely on the list last opened.
        f.FrameFattRaEdit1->EditFiltroDataScadVers->setText(filtro);
        f.FrameFattRaEdit1->ButtonGiroRitenutaMassivo->click();
    }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleContabF> modulo;
    TDataModuleContabF* raw = nullptr;
};

TEST_F(GiroRitenutaTest, PreparaGiroNamesTheFirstMissingPiece)
{
    // Row 9 is pointed at one supplier after another, so that every case but the first differs
    // only in the supplier.
    a.sql(QStringLiteral("INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, RATA, FORNITORE) VALUES (9, '2025-02-10', "
                         "'X', 1, '9999')"));
    // The cases follow the order of the checks: row, supplier, causal set, causal coded, giro
    // causal set, giro causal coded, account set, account coded. Suppliers 2005 and 2006 have the
    // working causal 90, so only their account can stop them.
    struct Caso {
        const char* fornitore;
        QString messaggio;
    } casi[] = {
        {nullptr, QStringLiteral("Record ID 50 non trovato in archivio")},
        {"9999", QStringLiteral("Il fornitore \"9999\" non è codificato")},
        {"2001", QStringLiteral("Il fornitore \"2001\" non ha una causale ritenuta impostata")},
        {"2002", QStringLiteral("Il fornitore \"2002\" ha una causale ritenuta \"95\" che non è codificata")},
        {"2003", QStringLiteral("Il fornitore \"2003\" ha la causale ritenuta \"91\" che non ha una causale contabile per "
                                "il giro")},
        {"2004", QStringLiteral("Il fornitore \"2004\" ha la causale ritenuta \"92\" con la causale contabile per il giro "
                                "\"77\" che non è codificata")},
        {"2005", QStringLiteral("Il fornitore \"2005\" non ha un conto impostato")},
        {"2006", QStringLiteral("Il fornitore \"2006\" ha il conto \"09999999999\" che non è codificato")},
    };
    TGiroRitenutaComponent g(&raw);
    for (const Caso& c : casi) {
        if (c.fornitore)
            a.sql(QStringLiteral("UPDATE FATTRA SET FORNITORE = '%1' WHERE ID = 9").arg(QLatin1String(c.fornitore)));
        (*slot)->IBTransaction1.restart();  // as the register does before a giro
        // One component serves all the cases, so a refusal must leave nothing behind that changes
        // the outcome of the next call. ID 50 exists in no case.
        g.IdFattRa = c.fornitore ? 9 : 50;
        try {
            g.PreparaGiro();
            ADD_FAILURE() << "no failure for " << c.messaggio.toStdString();
        } catch (const ErroreContabilita& e) {
            EXPECT_EQ(e.testo(), c.messaggio);
        }
    }
    // PreparaGiro only reads and builds, so eight refusals leave the journal empty.
    EXPECT_EQ(registrazioni(), 0);
}

TEST_F(GiroRitenutaTest, RegistrationMovesTheWithheldAmountAndLinksTheRow)
{
    TGiroRitenutaComponent g(&raw);
    g.IdFattRa = 1;
    // Two days before the due date of row 1, so the registration's date is seen to come from here
    // and not from the row.
    g.ImpostaDataVersamento(QDate(2025, 3, 14));
    g.PreparaGiro();
    // A reference into the component, so these checks look at the very data that ScriviGiro writes
    // further down.
    const TPNota& p = g.Registrazione.PNota;
    EXPECT_EQ(p.DataRegistrazione, QDate(2025, 3, 14));
    EXPECT_EQ(p.Causale, QStringLiteral("6"));
    EXPECT_EQ(p.DataDocumento, QDate(2025, 2, 10));
    EXPECT_EQ(p.NDocumento, QStringLiteral("A12"));
    EXPECT_DOUBLE_EQ(p.Importo, 120.5);
    EXPECT_EQ(p.CodiceFornitore, QStringLiteral("2000"));
    // The supplier's account is debited and the tax office's credited, each with the whole 120.50.
    // The first movement comes from the supplier, the second from CONTO1 of causal 6.
    ASSERT_EQ(g.Registrazione.Movimenti.size(), 2u);
    EXPECT_EQ(g.Registrazione.Movimenti[0].Conto + g.Registrazione.Movimenti[0].DareAvere,
              QStringLiteral("02001000001D"));
    EXPECT_EQ(g.Registrazione.Movimenti[1].Conto + g.Registrazione.Movimenti[1].DareAvere,
              QStringLiteral("02003000001A"));
    for (const TPNotaMov& m : g.Registrazione.Movimenti) EXPECT_DOUBLE_EQ(m.ImportoTotale, 120.5);
    g.ScriviGiro();
    // PNOTA holds this one registration, so its key can be read without a condition and compared
    // with the link.
    EXPECT_EQ(giro(1), a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA")));
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATAREGISTRAZIONE FROM PNOTA")), QStringLiteral("14/03/2025"));
    // Two movements of 120.50 make 241.
    EXPECT_DOUBLE_EQ(a.numero(QStringLiteral("SELECT SUM(IMPORTOTOTALE) FROM PNOTAMOV")), 241.0);

    // A causal without customer or supplier: only its own rows (a new
    // component: one reads each causal once).
    a.sql(QStringLiteral("UPDATE CAUSALI SET FORNITORE = 0 WHERE CODICE = '6'"));
    TGiroRitenutaComponent h(&raw);
    h.IdFattRa = 2;
    h.ImpostaDataVersamento(QDate(2025, 3, 14));
    h.PreparaGiro();
    // With FORNITORE at 0 the supplier's debit drops out and the tax office's movement is left
    // alone; the registration then carries no supplier code either.
    ASSERT_EQ(h.Registrazione.Movimenti.size(), 1u);
    EXPECT_EQ(h.Registrazione.Movimenti[0].Conto, QStringLiteral("02003000001"));
    EXPECT_TRUE(h.Registrazione.PNota.CodiceFornitore.isEmpty());
}

TEST_F(GiroRitenutaTest, RowAlreadyPostedMeanwhileIsRefusedWithNoRegistration)
{
    TGiroRitenutaComponent g(&raw);
    g.IdFattRa = 1;
    g.ImpostaDataVersamento(QDate(2025, 3, 16));
    g.PreparaGiro();
    // The row changes after PreparaGiro has read it and before ScriviGiro writes it, the gap in
    // which another user can post first.
    a.sql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = 5 WHERE ID = 1"));  // another user's giro
    try {
        g.ScriviGiro();
        ADD_FAILURE() << "posted twice";
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().startsWith(
            QStringLiteral("Errore interno durante il salvataggio delle modifiche nella ritenuta d'acconto:\r\n")))
            << e.testo().toStdString();
    }
    // The registration must not survive the refused link, and the other user's 5 must not be
    // overwritten.
    EXPECT_EQ(registrazioni(), 0);
    EXPECT_EQ(giro(1), QStringLiteral("5"));
}

TEST_F(GiroRitenutaTest, SingleGiroAsksTheDateThenOpensTheJournalOnIt)
{
    auto f = registroSu(4);  // no due date: the dialog starts empty
    {
        plat::ScriptedMessages m;
        // The empty text and 31 February are each refused with a message of their own and leave
        // the dialog open; the third date is accepted, which makes three messages in all.
        giroSingolo(*f, {QString(), QStringLiteral("31/02/2025"), QStringLiteral("16/03/2025")});
        EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("È necessario indicare la data"),
                                          QStringLiteral("È necessario indicare una data valida"),
                                          QStringLiteral("Giro effettuato")}));
    }
    const QString codice = a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA"));
    EXPECT_EQ(giro(4), codice);
    // The register has reloaded, stands on row 4 again and shows the new link. The second click
    // below relies on both.
    EXPECT_EQ(f->IdRigaCorrente(), QStringLiteral("4"));
    EXPECT_EQ(f->QueryFattRa.fieldByName(QStringLiteral("GIRORITENUTA")).asString(), codice);

    plat::ScriptedMessages m;
    QString mostrata;
    // On a row already linked the same button opens the journal on that registration instead of
    // posting. The key is copied inside the driver, because the journal window runs within
    // click().
    plat::ModalDriver d([&](plat::Form& form) {
        auto* p = qobject_cast<TPartitaForm*>(&form);
        ASSERT_NE(p, nullptr) << form.windowTitle().toStdString();
        ASSERT_EQ(p->QueryPNota.recordCount(), 1);
        mostrata = p->QueryPNota.fieldByName(QStringLiteral("CODICEINTERNO")).asString();
    });
    f->FrameFattRaEdit1->ButtonGiroRitenuta->click();
    EXPECT_EQ(mostrata, codice);
    EXPECT_EQ(registrazioni(), 1);
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(GiroRitenutaTest, SingleGiroRefusals)
{
    {
        // Cancel on the confirmation posts nothing.
        auto f = registroSu(1);
        // The driver sets the result itself without typing a date, so the checks behind the
        // dialog's OK play no part.
        plat::ScriptedMessages m;
        plat::ModalDriver d([](plat::Form& form) { form.setModalResult(plat::mrCancel); });
        f->FrameFattRaEdit1->ButtonGiroRitenuta->click();
        EXPECT_EQ(d.captions(), QStringList{QStringLiteral("Conferma")});
        EXPECT_TRUE(m.texts().isEmpty());
    }
    {
        auto f = registroSu(3);
        plat::ScriptedMessages m;
        // The configuration is checked before the date is asked for, so a dialog that opens at all
        // fails the test.
        plat::ModalDriver d([](plat::Form&) { ADD_FAILURE() << "no dialog expected"; });
        f->FrameFattRaEdit1->ButtonGiroRitenuta->click();
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Operazione non consentita\r\nIl fornitore \"2003\" ha la causale "
                                                        "ritenuta \"91\" che non ha una causale contabile per il giro")});
    }
    {
        // A row another user is editing.
        TDataModuleContabF altro(a.contesto(a.secondoUtente));
        // Row 1 is correctly set up and has no giro, so the lock alone can cause this refusal.
        ASSERT_TRUE(altro.CheckLockFattRa(QStringLiteral("1"), true));
        auto f = registroSu(1);
        plat::ScriptedMessages m;
        f->FrameFattRaEdit1->ButtonGiroRitenuta->click();
        EXPECT_EQ(m.texts(), QStringList{kInUso});
    }
    EXPECT_EQ(registrazioni(), 0);
}

TEST_F(GiroRitenutaTest, StoredCodeWithoutRegistrationIsReplacedOrReset)
{
    // No registration exists yet, so 999 is a link that leads nowhere.
    a.sql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = 999 WHERE ID = 1"));
    auto f = registroSu(1);
    {
        plat::ScriptedMessages m;
        // The x is refused with a message and the question comes back, so two titles are recorded;
        // 42 is then stored as the link.
        testing_support::RisposteInput r({QStringLiteral("x"), QStringLiteral("42")});
        f->FrameFattRaEdit1->ButtonGiroRitenuta->click();
        EXPECT_EQ(r.titoli.size(), 2);
        EXPECT_EQ(r.titoli.value(0),
                  QStringLiteral("Inserimento valore|Il codice registrazione memorizzato non esiste. Se la registrazione "
                                 "ha un altro codice ed è noto inserirlo ora. Altrimenti il valore verrà resettato"));
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Inserire un valore numerico")});
        EXPECT_EQ(giro(1), QStringLiteral("42"));
    }
    {
        plat::ScriptedMessages m;
        // No registration has the key 42 either, so the next click asks the same question.
        // Cancelling it empties the link, which giro reads as -1.
        testing_support::RisposteInput r({});  // Cancel
        f->FrameFattRaEdit1->ButtonGiroRitenuta->click();
        EXPECT_EQ(giro(1), QStringLiteral("-1"));
    }
    // Reset, the row can be posted again.
    plat::ScriptedMessages m;
    // With the link empty the button posts again instead of looking for a registration.
    giroSingolo(*f, {QStringLiteral("16/03/2025")});
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Giro effettuato")});
    EXPECT_EQ(giro(1), a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA")));
}

TEST_F(GiroRitenutaTest, MassiveGiroPreconditions)
{
    // The last two filters are valid dates on which no row falls due. 17/03 is one day after rows
    // 1 and 2, so a neighbouring date must not match.
    struct Caso {
        const char* filtro;
        const char* avviso;
    } casi[] = {
        {"", "Impostare una data scad. vers. di filtro"},
        {"31/02/2025", "Data scad. vers. di filtro impostata non valida"},
        {"16/05/2025", "Il filtro impostato non individua nessun record"},
        {"17/03/2025", "Il filtro impostato non individua nessun record"},
    };
    auto f = registro();
    // One driver serves all the cases: each refusal is a plain message, so any dialog that opens
    // is a failure.
    plat::ModalDriver d([](plat::Form& form) { ADD_FAILURE() << form.windowTitle().toStdString(); });
    for (const Caso& c : casi) {
        plat::ScriptedMessages m;
        massivo(*f, QString::fromLatin1(c.filtro));
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Operazione non consentita\r\n") + QString::fromUtf8(c.avviso)})
            << c.filtro;
    }
    // Every listed row already posted.
    a.sql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = 1 WHERE ID = 3"));
    // Row 3 is the only one due on 16/04. With its link set the list is not empty but has nothing
    // to post, hence a message other than the one for no record. Its missing giro causal is not
    // reported, because rows already linked are left out of the run.
    plat::ScriptedMessages m;
    massivo(*f, QStringLiteral("16/04/2025"));
    EXPECT_EQ(m.texts(),
              QStringList{QStringLiteral("Operazione non consentita\r\nNessuna ritenuta da contabilizzare")});
    EXPECT_EQ(registrazioni(), 0);
}

// Rows 1 and 2 could be posted, but row 3, moved to their due date, has no giro causal. One
// blocked row holds back the whole run, and only that row is listed.
TEST_F(GiroRitenutaTest, MassiveGiroListsBlockingRowsAndPostsNothing)
{
    a.sql(QStringLiteral("UPDATE FATTRA SET DATASCADENZAVERS = '2025-03-16', NUMEROFATTURA = 'C/3' WHERE ID = 3"));
    auto f = registro();
    plat::ScriptedMessages m;
    QString titolo, testo;
    plat::ModalDriver d([&](plat::Form& form) {
        auto* memo = qobject_cast<TMemoDlgForm*>(&form);
        ASSERT_NE(memo, nullptr) << form.windowTitle().toStdString();
        // Title and text are copied while the dialog is up, to be compared after the click has
        // returned.
        titolo = memo->LabelTitolo->text();
        testo = memo->MemoTesto->toPlainText();
    });
    massivo(*f, QStringLiteral("16/03/2025"));
    EXPECT_EQ(titolo, QStringLiteral("Rilevate segnalazioni bloccanti - Operazione non consentita"));
    EXPECT_EQ(testo, QStringLiteral("- Rit. acc. n° C/3 del 10/02/2025: Il fornitore \"2003\" ha la causale ritenuta "
                                    "\"91\" che non ha una causale contabile per il giro\n"));
    // The findings take the place of the question: nothing is asked when the run cannot start.
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(registrazioni(), 0);
    // The grid must be usable again after a run that ends early.
    EXPECT_TRUE(f->GridFattRa->isEnabled());
}

TEST_F(GiroRitenutaTest, MassiveGiroPostsTheWaitingRowsOfTheDate)
{
    a.sql(QStringLiteral("UPDATE FATTRA SET DATASCADENZAVERS = '2025-03-16' WHERE ID = 4"));
    a.sql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = 7 WHERE ID = 4"));  // already posted: skipped
    // Rows 1, 2 and 4 match the date, but row 4 is already linked, which leaves the 2 that the
    // question names.
    auto f = registro();
    {
        plat::ScriptedMessages m;
        // A No posts nothing, and the same register can start the run again afterwards.
        m.answer(plat::mrNo);
        massivo(*f, QStringLiteral("16/03/2025"));
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Effettuare il giro per le 2 ritenute individuate?")});
        EXPECT_EQ(registrazioni(), 0);
    }
    plat::ScriptedMessages m;
    m.answer(plat::mrYes);
    massivo(*f, QStringLiteral("16/03/2025"));
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Effettuare il giro per le 2 ritenute individuate?"),
                                      QStringLiteral("Elaborazione completata")}));
    EXPECT_EQ(registrazioni(), 2);
    // The join counts a row only if its link names an existing registration dated on the filter
    // date, so link and date are checked together.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA F JOIN PNOTA P ON P.CODICEINTERNO = F.GIRORITENUTA "
                                   "WHERE P.DATAREGISTRAZIONE = '2025-03-16' AND F.ID IN (1, 2)")),
              QStringLiteral("2"));
    EXPECT_EQ(giro(4), QStringLiteral("7"));
}

TEST_F(GiroRitenutaTest, MassiveGiroStopsAtTheFirstFailureKeepingEarlierRows)
{
    auto f = registro();
    f->FrameFattRaEdit1->EditFiltroDataScadVers->setText(QStringLiteral("16/03/2025"));
    f->ApriRegistro();
    ASSERT_EQ(f->QueryFattRa.recordCount(), 2);
    // The order is read from the list itself, because the failing row has to be the second: were
    // it the first, there would be no earlier giro to keep.
    f->QueryFattRa.first();
    const QString primo = f->IdRigaCorrente();
    f->QueryFattRa.next();
    const QString secondo = f->IdRigaCorrente();
    const QString numeroSecondo = f->QueryFattRa.fieldByName(QStringLiteral("NUMEROFATTURA")).asString();
    // The link of the second row fails: its registration must go with it.
    a.sql(QStringLiteral("CREATE EXCEPTION E_GIRO_TEST 'collegamento rifiutato'"));
    // The database refuses the update only during the run. The configuration of both rows is
    // complete, so nothing blocks the start and the question is still asked.
    a.sql(QStringLiteral("CREATE TRIGGER T_GIRO_TEST FOR FATTRA BEFORE UPDATE AS BEGIN IF (NEW.ID = %1) THEN "
                         "EXCEPTION E_GIRO_TEST; END")
              .arg(secondo));
    plat::ScriptedMessages m;
    m.answer(plat::mrYes);
    f->FrameFattRaEdit1->ButtonGiroRitenutaMassivo->click();
    // One text is the question, the other the interruption; the message of a completed run must be
    // absent. The ASSERT also guards the index used below.
    ASSERT_EQ(m.texts().size(), 2) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m.texts()[1].startsWith(QStringLiteral("Operazione interrotta\r\nRit. acc. n° ") + numeroSecondo +
                                        QStringLiteral(" del 10/02/2025: Errore interno durante il salvataggio "
                                                       "delle modifiche nella ritenuta d'acconto:\r\n")))
        << m.texts()[1].toStdString();
    // The single registration left is that of the first row, which keeps its link; the second row
    // has neither.
    EXPECT_EQ(registrazioni(), 1);
    EXPECT_EQ(giro(primo.toInt()), a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA")));
    EXPECT_EQ(giro(secondo.toInt()), QStringLiteral("-1"));
}

} // namespace
