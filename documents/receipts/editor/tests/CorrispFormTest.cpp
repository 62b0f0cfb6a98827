// The receipt window on a temporary archive: opened from the article
// history's entry, the user's last line, a new receipt and its cancel, a
// store that fails on a new receipt, the lock between two users, the
// checks of a deletion and its log, print and preview, the rows page
// writable or read-only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/list/FrameCorrispRicerche.h"
#include "documents/receipts/rows/FrameCorrispTestoButton.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

class CorrispFormTest : public testing_support::ArchivioCorrisp {
protected:
    QString ultimaLinea(int chi)
    {
        return inst.userScalar("SELECT VALORE FROM TABQORVINE WHERE PARAMETRO = 'UltimaLineaCorrisp' AND UTENTE = " +
                               QString::number(chi));
    }
    // One file attached to the receipt.
    void allega(qint64 id)
    {
        sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, NOMEFILE, TIPO) VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), "
                           "1, 'scontrino.pdf', 1)"));
        sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES "
                           "(GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), GEN_ID(IDDOCESTERNICOUNTER, 0), 1, 'Corr', %1)")
                .arg(id));
    }
    // The window of the user stood on the receipt.
    TCorrispForm& su(qint64 id, int chi = 0)
    {
        TCorrispForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
};

TEST_F(CorrispFormTest, OpensFromTheHistoryOnTheReceiptAndKeepsTheUsersLastLine)
{
    RegistraEditorCorrisp();
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO2"));
    TRichiestaDocumento r;
    r.SlotContesto = contesto(utente);
    r.Tipo = QStringLiteral("CORR");
    r.Linea = QStringLiteral("CO1");
    r.ID = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    r.SalvaUltimaLinea = false;
    QString titolo, schede, corrente;
    {
        plat::ModalDriver d([&](plat::Form& f) {
            auto& w = static_cast<TCorrispForm&>(f);
            titolo = w.caption();
            for (int i = 0; i < w.TabSet->count(); ++i) schede += w.TabSet->tabText(i) + QLatin1Char('|');
            corrente = w.IdListaCorrente();
            w.close();
        });
        EditorDocumento(r.Tipo)(r);
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_TRUE(r.Trovato);
    EXPECT_EQ(titolo, QStringLiteral("Gestione Corrispettivi - Utente: mario - Ditta: DITTA"));
    EXPECT_EQ(schede, QStringLiteral("CORR|Testo|Ricerche|"));
    EXPECT_EQ(corrente, QString::number(r.ID));
    EXPECT_EQ(ultimaLinea(utente), QStringLiteral("CO2"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // A last line that names no receipt line: the warning, and the first
    // entry of the line filter (every line).
    inst.setUserParameter(secondoUtente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("DDT1"));
    TCorrispForm& f = finestra(secondoUtente);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Linea Corrispettivi impostata non valida")});
    EXPECT_EQ(f.FrameCorrispEdit1_1->ComboLinea->currentIndex(), 0);
    EXPECT_EQ(f.QueryLista.recordCount(), 3);
}

TEST_F(CorrispFormTest, TheRowsPageOfAnUnloadedReceiptLeavesOnlyChiudi)
{
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, 1, 'ART1', 'Riga 1', 2, 10, 20, 22)")
            .arg(id));
    for (const bool scaricato : {false, true}) {
        SCOPED_TRACE(scaricato);
        sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = %1 WHERE ID = %2").arg(scaricato ? 1 : 0).arg(id));
        TCorrispForm& f = su(id);
        f.FrameCorrispEdit1_1->ButtonTesto->click();
        ASSERT_EQ(f.NoteBook->currentIndex(), int(TCorrispForm::PaginaTesto)) << messaggi.texts().join(" | ").toStdString();
        TFrameCorrispTestoEdit& r = *f.FrameCorrispTestoEdit1;
        EXPECT_EQ(r.Testo()->Righe().TableTesto.recordCount(), 1);
        EXPECT_EQ(r.LabelTotImp->text(), QStringLiteral("20"));
        TFrameCorrispTestoButton& b = *f.FrameCorrispTestoButton1;
        for (QPushButton* p : {b.ButtonNuovo, b.ButtonInserisci, b.ButtonMemorizza, b.ButtonElimina, b.ButtonAzzera})
            EXPECT_EQ(p->isEnabled(), !scaricato) << p->text().toStdString();
        EXPECT_TRUE(b.ButtonChiudi->isEnabled());
        EXPECT_EQ(r.EditQuantita->isEnabled(), !scaricato);
        EXPECT_EQ(r.ButtonApplicaSconto->isEnabled(), !scaricato);
        EXPECT_EQ(r.LabelSolaLettura->text(),
                  scaricato ? QStringLiteral("SCARICO MAGAZZINO GIA' EFFETTUATO") : QString());
        // F4 in the grid frees the stored row's code, on writable rows only.
        EXPECT_TRUE(r.EditCodiceArticolo->isReadOnly());
        f.show();
        f.activateWindow();
        f.GridTesto->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f.GridTesto, Qt::Key_F4);
        EXPECT_EQ(r.EditCodiceArticolo->isReadOnly(), scaricato);
        EXPECT_EQ(r.EditCodiceArticolo->text(), scaricato ? QStringLiteral("ART1") : QString());
        plat::MemTable& t = r.Testo()->Righe().TableTesto;
        if (t.isEditing()) t.cancel();
        f.Stato.RigheModificate = false;
        b.ButtonChiudi->click();
        f.close();
    }
}

TEST_F(CorrispFormTest, TheHiddenPagesAreMadeWhenFirstShownOrReachedWiredOnceAsTheirPageLeftThem)
{
    TCorrispForm& f = finestra();
    EXPECT_FALSE(f.FrameCorrispEdit2_1.Costruito());
    EXPECT_FALSE(f.FrameCorrispRicerche1.Costruito());
    EXPECT_FALSE(f.FrameCorrispTestoEdit1.Costruito());
    EXPECT_FALSE(f.FrameCorrispTestoButton1.Costruito());
    EXPECT_EQ(f.PassiChiusura.front().Nome, QStringLiteral("Memorizzazione"));

    // Reached by code on the list page: the rows page is made whole, its
    // bar disabled as the list page leaves it, the closing steps the
    // receipt's own.
    QPushButton* nuova = f.FrameCorrispTestoButton1->ButtonNuovo;
    ASSERT_TRUE(f.FrameCorrispTestoEdit1.Costruito());
    EXPECT_EQ(f.FrameCorrispTestoEdit1.Costruito()->parentWidget(), f.PaginaNotebook(TCorrispForm::PaginaTesto));
    EXPECT_EQ(f.FrameCorrispTestoButton1.Costruito()->parentWidget(), f.PaginaNotebook(TCorrispForm::PaginaTesto));
    EXPECT_TRUE(f.GridTesto->model());
    EXPECT_FALSE(nuova->isEnabled());
    EXPECT_EQ(f.PassiChiusura.front().Nome, QStringLiteral("Fine modifica"));
    EXPECT_FALSE(f.FrameCorrispRicerche1.Costruito());

    // Shown on a window on screen: the search frame appears at once and
    // answers its buttons; shown again it is the same frame.
    f.show();
    f.FrameCorrispEdit1_1->ButtonRicerche->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), int(TCorrispForm::PaginaRicerche));
    TFrameCorrispRicerche* ricerche = f.FrameCorrispRicerche1.Costruito();
    ASSERT_TRUE(ricerche);
    EXPECT_TRUE(ricerche->isVisible());
    EXPECT_TRUE(ricerche->ButtonRitorna->isEnabled());
    ricerche->ButtonRitorna->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TCorrispForm::PaginaLista));
    EXPECT_FALSE(ricerche->ButtonRitorna->isEnabled());
    f.MostraPagina(TCorrispForm::PaginaRicerche);
    EXPECT_EQ(f.findChildren<TFrameCorrispRicerche*>().size(), 1);
    EXPECT_EQ(f.FrameCorrispRicerche1.Costruito(), ricerche);
    f.MostraPagina(TCorrispForm::PaginaLista);

    // The header page appears with a new receipt, and its cancel answers.
    EXPECT_FALSE(f.FrameCorrispEdit2_1.Costruito());
    const int prima = corrispettivi();
    f.FrameCorrispEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.StatoTestata(), 1) << messaggi.texts().join(" | ").toStdString();
    ASSERT_TRUE(f.FrameCorrispEdit2_1.Costruito());
    EXPECT_TRUE(f.FrameCorrispEdit2_1.Costruito()->isVisible());
    f.FrameCorrispEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f.StatoTestata(), 0);
    EXPECT_EQ(corrispettivi(), prima);
    f.close();

    // A page a script selects on a window on screen is made after it is
    // shown: its frame shows at once all the same.
    TCorrispForm& g = finestra();
    g.show();
    g.NoteBook->setCurrentIndex(TCorrispForm::PaginaRicerche);
    ASSERT_TRUE(g.FrameCorrispRicerche1.Costruito());
    EXPECT_TRUE(g.FrameCorrispRicerche1.Costruito()->isVisible());
    g.MostraPagina(TCorrispForm::PaginaLista);

    // A closing of the rows asked before the rows page was ever made runs
    // the receipt's steps, not the skeleton's.
    EXPECT_TRUE(g.ChiudiRighe());
    EXPECT_TRUE(g.FrameCorrispTestoEdit1.Costruito());
    EXPECT_EQ(g.PassiChiusura.front().Nome, QStringLiteral("Fine modifica"));
}

TEST_F(CorrispFormTest, TheAttachmentsWindowIsMadeAtItsFirstUseOnceForTheEditorAndItsList)
{
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    const qint64 altro = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"));
    allega(id);
    auto finestreAllegati = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TAllegatiForm*>(w) != nullptr;
        return n;
    };
    const int prima = finestreAllegati();
    QPointer<TAllegatiForm> fatta;
    {
        TCorrispForm& f = su(altro);
        TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
        // Opening and moving along the list make nothing.
        EXPECT_TRUE(f.Posiziona(id));
        EXPECT_FALSE(f.FormAllegati.built());
        EXPECT_FALSE(l.FormAllegati.built());
        EXPECT_EQ(finestreAllegati(), prima);

        // The list's timer makes it, on the current receipt, with its file
        // in the list's grid; the editor answers with the same window.
        l.TimerAllegatiTimer();
        ASSERT_TRUE(l.FormAllegati.built());
        fatta = l.FormAllegati.ifBuilt();
        EXPECT_EQ(f.FormAllegati.ifBuilt(), fatta.data());
        EXPECT_FALSE(fatta->isVisible());
        EXPECT_EQ(fatta->RifCollegamento, int(id));
        ASSERT_TRUE(l.GridAllegati->model());
        EXPECT_EQ(l.GridAllegati->model()->rowCount(), 1);

        // "Allegati" shows that window on the current receipt; no second
        // one is ever made.
        int mostrate = 0;
        {
            plat::ModalDriver chiudi([&](plat::Form& x) {
                mostrate += &x == fatta.data();
                EXPECT_EQ(fatta->RifCollegamento, int(id));
                x.close();
            });
            l.ButtonAllegati->click();
        }
        EXPECT_EQ(mostrate, 1);
        EXPECT_EQ(finestreAllegati(), prima + 1);
        f.close();
    }
    // Freed with the editor.
    finestre.clear();
    EXPECT_TRUE(fatta.isNull());
    EXPECT_EQ(finestreAllegati(), prima);

    // Asked by the editor first (the print reaches it so): the list finds
    // the same window, and a move lets its files go.
    TCorrispForm& g = su(id);
    TAllegatiForm* a = g.FormAllegati;
    ASSERT_TRUE(a);
    EXPECT_EQ(g.FrameCorrispEdit1_1->FormAllegati.ifBuilt(), a);
    g.FrameCorrispEdit1_1->TimerAllegatiTimer();
    EXPECT_TRUE(a->TableAllegati.active());
    EXPECT_TRUE(g.Posiziona(altro));
    EXPECT_FALSE(a->TableAllegati.active());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// "DisabilitaAllegatiDoc" "1": the list page shows neither the attachments'
// button nor their grid, makes no grid, and a change of receipt neither
// makes nor reads the attachments window. On, the grid shows with the page
// and, a second after a change, lists the receipt's files.
TEST_F(CorrispFormTest, WithTheAttachmentsOffTheListMakesNeitherTheirGridNorTheirWindow)
{
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    const qint64 altro = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"));
    allega(id);
    for (const bool spenti : {false, true}) {
        SCOPED_TRACE(spenti);
        if (spenti) impostazione(QStringLiteral("DisabilitaAllegatiDoc"), QStringLiteral("1"));
        TCorrispForm& f = su(altro);
        TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(l.ButtonAllegati->isVisible(), !spenti);
        EXPECT_EQ(l.GridAllegati.built(), !spenti);
        EXPECT_EQ(l.findChild<QTableView*>(QStringLiteral("GridAllegati")) != nullptr, !spenti);
        if (!spenti) {
            EXPECT_TRUE(l.GridAllegati->isVisible());
            // Made with the page, it follows the button on the Tab key.
            EXPECT_EQ(l.ButtonAllegati->nextInFocusChain(), l.GridAllegati.get());
        }

        // A change of receipt, and the second after it.
        ASSERT_TRUE(f.Posiziona(id));
        EXPECT_EQ(l.TimerAllegati.isActive(), !spenti);
        ASSERT_TRUE(testing_support::AttendiTimerFermi({&l.TimerAllegati}));
        EXPECT_EQ(f.FormAllegati.built(), !spenti);
        EXPECT_EQ(l.GridAllegati.built(), !spenti);
        if (!spenti) {
            ASSERT_TRUE(l.GridAllegati->model());
            EXPECT_EQ(l.GridAllegati->model()->rowCount(), 1);
        }
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        f.close();
        finestre.clear();
    }
}

// A list stored by the user with a column the list no longer has (a
// layout stored on an archive whose receipts then lost a column, or copied
// from a user whose list had it): each column opens under its own heading.
TEST_F(CorrispFormTest, TheListOpensUnderItsOwnHeadingsOnALayoutStoredWithAnotherColumn)
{
    int progetto = 0, situazione = 0;
    {
        TCorrispForm& f = finestra();
        progetto = f.GridLista->CodiceProgetto;
        situazione = f.GridLista->Situazione();
        f.show();
        f.close();
        finestre.clear();
    }
    const QString chiave = QStringLiteral("CODICEPROGETTO = %1 AND CODICESITUAZIONE = %2 AND CODICEUTENTE = %3")
                               .arg(progetto)
                               .arg(situazione)
                               .arg(utente);
    ASSERT_GT(val(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE ") + chiave).toInt(), 3);
    // The stored rows titled as the user titled them, a column the list
    // does not have in the second place.
    sql(QStringLiteral("UPDATE STOASP1 SET NOMECOLONNA = SUBSTRING('T.' || NOMECAMPO FROM 1 FOR 25), "
                       "POSIZIONE = IIF(POSIZIONE > 0, POSIZIONE + 1, 0) WHERE ") +
        chiave);
    sql(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, POSIZIONE, "
                       "NOMECOLONNA, VISIBILE) VALUES (%1, %2, %3, 'COLONNATOLTA', 50, 1, 'Tolta', 1)")
            .arg(progetto)
            .arg(situazione)
            .arg(utente));
    TCorrispForm& f = finestra();
    QHeaderView* h = f.GridLista->horizontalHeader();
    QAbstractItemModel* m = f.GridLista->model();
    ASSERT_GT(m->columnCount(), 3);
    for (int p = 0; p < m->columnCount(); ++p) {
        const int c = h->logicalIndex(p);
        const QString campo = f.GridLista->CampoColonna(c)->fieldName();
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString().toStdString(),
                  (QStringLiteral("T.") + campo.toUpper().left(23)).toStdString())
            << "position " << p;
    }
}

TEST_F(CorrispFormTest, NewReceiptIsNumberedOnItsLineAndCancelRemovesIt)
{
    TCorrispForm& f = finestra();
    // The all-lines entry: no line to number a new receipt on.
    f.FrameCorrispEdit1_1->ComboLinea->setCurrentIndex(0);
    f.FrameCorrispEdit1_1->ComboLineaSelect();
    const int prima = corrispettivi();
    f.FrameCorrispEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare una linea")});
    EXPECT_EQ(corrispettivi(), prima);

    f.FrameCorrispEdit1_1->SettaLinea(QStringLiteral("CO1"));
    messaggi.clear();
    f.FrameCorrispEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.StatoTestata(), 1) << messaggi.texts().join(" | ").toStdString();
    const qint64 id = f.IDCorrisp.toLongLong();
    // Today's year has no receipt of the line yet.
    EXPECT_EQ(colonna(id, "NDOCUMENTO"), QStringLiteral("0001"));
    EXPECT_EQ(colonna(id, "DATADOCUMENTO"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(colonna(id, "FATTURATO") + colonna(id, "STAMPATO") + colonna(id, "SCARICATO"), QStringLiteral("000"));
    // The line's default type is proposed on the header page.
    EXPECT_EQ(f.FrameCorrispEdit2_1->TipoSelezionato(), QStringLiteral("COV"));
    EXPECT_EQ(f.NoteBookEdit->currentIndex(), 1);

    // Closing with the header open is refused.
    messaggi.clear();
    f.show();
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});

    f.FrameCorrispEdit2_1->ButtonAnnulla->click();
    EXPECT_EQ(f.StatoTestata(), 0);
    EXPECT_EQ(corrispettivi(), prima);
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(CorrispFormTest, AStoreThatFailsOnANewReceiptRemovesIt)
{
    sql(QStringLiteral("CREATE EXCEPTION PROVA_CORRISP 'rifiutato'"));
    sql(QStringLiteral("CREATE TRIGGER PROVA_CORRISP FOR CORRISP BEFORE UPDATE AS BEGIN "
                       "IF (NEW.CODICELOTTERIASCONTRINI = 'RIFIUTA') THEN EXCEPTION PROVA_CORRISP; END"));
    TCorrispForm& f = finestra();
    const int prima = corrispettivi();
    f.FrameCorrispEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.StatoTestata(), 1);
    f.FrameCorrispEdit2_1->EditCodiceLotteria->setText(QStringLiteral("RIFIUTA"));
    f.FrameCorrispEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno: impossibile memorizzare le modifiche")});
    EXPECT_EQ(corrispettivi(), prima);
    EXPECT_EQ(f.StatoTestata(), 0);

    // An edited receipt stays, its header page open under the lock.
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    ASSERT_TRUE(f.Posiziona(id));
    f.FrameCorrispEdit1_1->ButtonEdit->click();
    f.FrameCorrispEdit2_1->EditCodiceLotteria->setText(QStringLiteral("RIFIUTA"));
    f.FrameCorrispEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(f.StatoTestata(), 2);
    EXPECT_EQ(corrispettivi(), prima);
}

TEST_F(CorrispFormTest, ASecondUserWaitsForTheFirstToStore)
{
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    TCorrispForm& primo = su(id);
    TCorrispForm& secondo = su(id, secondoUtente);
    primo.FrameCorrispEdit1_1->ButtonEdit->click();
    ASSERT_EQ(primo.StatoTestata(), 2);
    secondo.FrameCorrispEdit1_1->ButtonEdit->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: il documento corrente è in uso da un'altro utente")});
    EXPECT_EQ(secondo.StatoTestata(), 0);

    primo.FrameCorrispEdit2_1->EditCodiceLotteria->setText(QStringLiteral("L'OTTO"));
    primo.FrameCorrispEdit2_1->ButtonMemorizza->click();
    ASSERT_EQ(primo.StatoTestata(), 0) << messaggi.texts().join(" | ").toStdString();
    // The lottery code is stored as typed.
    EXPECT_EQ(colonna(id, "CODICELOTTERIASCONTRINI"), QStringLiteral("L'OTTO"));
    messaggi.clear();
    secondo.FrameCorrispEdit1_1->ButtonEdit->click();
    EXPECT_EQ(secondo.StatoTestata(), 2);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(CorrispFormTest, DeletionRefusalsAndTheLogWrittenFirst)
{
    const qint64 conRighe = corrisp(QStringLiteral("CO1"), QStringLiteral("0030"), QDate(2025, 4, 1), QStringLiteral("1000"));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Riga')").arg(conRighe));
    const qint64 conAllegati = corrisp(QStringLiteral("CO1"), QStringLiteral("0031"), QDate(2025, 4, 1), QStringLiteral("1000"));
    sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, NOMEFILE, TIPO) VALUES (GEN_ID(IDDOCESTERNICOUNTER, 1), 1, "
                       "'scontrino.pdf', 1)"));
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES "
                       "(GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), GEN_ID(IDDOCESTERNICOUNTER, 0), 1, 'Corr', %1)")
            .arg(conAllegati));
    const qint64 cancellato = corrisp(QStringLiteral("CO1"), QStringLiteral("0032"), QDate(2025, 4, 1), QString());
    TCorrispForm& f = finestra();
    sql(QStringLiteral("DELETE FROM CORRISP WHERE ID = %1").arg(cancellato));
    const struct {
        qint64 id;
        const char* messaggio;
    } rifiuti[] = {
        {conRighe, "Il documento selezionato contiene un testo"},
        {conAllegati, "Il documento seleziona contiene degli allegati"},
        {cancellato, "Il record selezionato è già stato cancellato da un altro utente"},
    };
    for (const auto& c : rifiuti) {
        SCOPED_TRACE(c.messaggio);
        messaggi.clear();
        ASSERT_TRUE(f.Posiziona(c.id));
        f.FrameCorrispEdit1_1->ButtonElimina->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
    }
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CORRISP WHERE ID IN (%1, %2)").arg(conRighe).arg(conAllegati)),
              QStringLiteral("2"));

    // A log that cannot be written keeps the receipt; once it can, the
    // receipt goes after its log row.
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    sql(QStringLiteral("CREATE EXCEPTION PROVA_LOG 'rifiutato'"));
    sql(QStringLiteral("CREATE TRIGGER PROVA_LOG FOR LOGCANCDOC BEFORE INSERT AS BEGIN EXCEPTION PROVA_LOG; END"));
    ASSERT_TRUE(f.Posiziona(id));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameCorrispEdit1_1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Eliminare il record selezionato?"),
                                             QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire")}));
    EXPECT_EQ(colonna(id, "NDOCUMENTO"), QStringLiteral("0014"));
    sql(QStringLiteral("DROP TRIGGER PROVA_LOG"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameCorrispEdit1_1->ButtonElimina->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(colonna(id, "NDOCUMENTO"), QString());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOGCANCDOC WHERE TABELLA = 'CORRISP' AND IDRECORDELIMINATO = %1").arg(id)),
              QStringLiteral("1"));
}

// A line that unloads on print leaves alone a receipt already unloaded into
// a warehouse (1 or more): only one not unloaded is unloaded.
TEST_F(CorrispFormTest, TheAutomaticUnloadSkipsAReceiptAlreadyUnloaded)
{
    sql(QStringLiteral("UPDATE LINEE SET MOVSUSTAMPA = '1' WHERE NOME = 'CO1'"));
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    for (const auto& [scaricato, scarica] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}}) {
        SCOPED_TRACE(scaricato);
        sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = %1 WHERE ID = %2").arg(scaricato).arg(id));
        TCorrispForm& f = su(id);
        f.FrameCorrispEdit1_1ButtonAggiornaClick();
        ASSERT_TRUE(f.Posiziona(id));
        f.ValutaMovimentazioneAuto();
        EXPECT_EQ(f.MovimentazioneAuto.SuStampa, scarica);
    }
}

// The opening reads the list frame's settings with the window's at once:
// each still shapes the window, the frame holds none of them after the
// opening, and a setting changed from another connection shapes the next
// opening.
TEST_F(CorrispFormTest, TheOpeningsSettingsShapeTheWindowAndItsListAndAreReadAgainAtTheNext)
{
    {
        TCorrispForm& f = finestra();
        TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
        EXPECT_TRUE(l.ButtonProduzione->isHidden());
        EXPECT_TRUE(l.PanelOpenAPI->isHidden());
        EXPECT_FALSE(f.AggiungiOmaggio->isEnabled());
        EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
        finestre.clear();
    }
    impostazione(QStringLiteral("AbilitaProduzSerDoc"), QStringLiteral("1"));
    impostazione(QStringLiteral("TipoScontrini"), QStringLiteral("1"));
    impostazione(QStringLiteral("CodiceArticoloOmaggio"), QStringLiteral("ART1"));
    impostazione(QStringLiteral("CodiceIVAOmaggio"), QStringLiteral("22"));
    TCorrispForm& f = finestra();
    TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
    EXPECT_FALSE(l.ButtonProduzione->isHidden());
    EXPECT_FALSE(l.PanelOpenAPI->isHidden());
    EXPECT_TRUE(f.AggiungiOmaggio->isEnabled());
    EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(CorrispFormTest, PrintsWithTheCopiesConfirmedAndPutsThemBack)
{
    impostazione(QStringLiteral("NCopieCorr"), QStringLiteral("2"));
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    TCorrispForm& f = su(id);
    QStringList veicoli;
    f.PrimaDiRibaltareVeicolo = [&](const QString& r) { veicoli << r; };
    int proposte = 0;
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& c = static_cast<TConfStForm&>(w);
            proposte = c.SpinNCopie->value();
            c.SpinNCopie->setValue(3);
            c.ButtonSi->click();
        });
        f.FrameCorrispEdit1_1->ButtonStampa->click();
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_EQ(proposte, 2);
    EXPECT_EQ(stampe, QStringList{QStringLiteral("Stampa|%1|3").arg(id)});
    EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieCorr")), QStringLiteral("2"));

    f.FrameCorrispEdit1_1->ButtonVisualizza->click();
    EXPECT_EQ(stampe.last(), QStringLiteral("Interattivo|%1|").arg(id));
    EXPECT_EQ(veicoli, (QStringList{QString::number(id), QString::number(id)}));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // An empty list: the message, nothing printed.
    f.FrameCorrispEdit1_1->SettaTipoDocumento(QStringLiteral("COR"));
    ASSERT_TRUE(f.ListaVuota());
    stampe.clear();
    for (QPushButton* b : {f.FrameCorrispEdit1_1->ButtonStampa, f.FrameCorrispEdit1_1->ButtonVisualizza}) b->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Nessun record selezionato"), QStringLiteral("Nessun record selezionato")}));
    EXPECT_TRUE(stampe.isEmpty());
}

} // namespace
