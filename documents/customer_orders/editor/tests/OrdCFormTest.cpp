// The customer-order window on a temporary archive: opened from the article
// history's entry, the read-only reasons of the rows (another user's lock,
// committed, evaded, a lock that fails for another cause), the customer's
// block, the empty list and the order deleted meanwhile, the close refused
// while a header is open, the keys between list, rows and search pages, the
// search page's buttons, the user's last line and the web receiver.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/customer_orders/editor/BarcodeVerOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/customer_orders/list/FrameOrdCRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class OrdCFormTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        for (int u : {utente, secondoUtente, utenteRistretto})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    }
    void TearDown() override
    {
        finestre.clear();
        RegistraEditorDocumento(QStringLiteral("ORDC"), {});
        RegistraOrdiniWeb({});
        ArchivioNote::TearDown();
    }

    TOrdCForm& finestra(int chi = 0)
    {
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    static QString motivo(TOrdCForm& f) { return f.FrameOrdCTestoEdit1->LabelSolaLettura->text(); }
    static bool colonnaVisibile(TOrdCForm& f, const QString& nome)
    {
        auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
        const int c = m ? m->columnOfField(nome) : -1;
        return c >= 0 && !f.GridTesto->isColumnHidden(c);
    }
    QString ultimaLinea(int chi)
    {
        return inst.userScalar("SELECT VALORE FROM TABQORVINE WHERE PARAMETRO = 'UltimaLineaORDC' AND UTENTE = " +
                               QString::number(chi));
    }
    static void tasto(TOrdCForm& f, int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(f.GridLista, &e);
    }
    // Every way a user or the code reaches the rows page from the list.
    struct Via {
        const char* nome;
        std::function<void(TOrdCForm&)> apri;
    };
    static std::vector<Via> vieAlleRighe()
    {
        return {
            {"F12", [](TOrdCForm& f) { tasto(f, Qt::Key_F12); }},
            {"tab", [](TOrdCForm& f) { f.TabSet->setCurrentIndex(1); }},
            {"F11 from the search page",
             [](TOrdCForm& f) {
                 f.MostraPagina(TEditorDocumento::PaginaRicerche);
                 tasto(f, Qt::Key_F11);
             }},
            {"code", [](TOrdCForm& f) { f.VaiAlTesto(); }},
        };
    }

    plat::ScriptedMessages messaggi;
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

TEST_F(OrdCFormTest, OpensFromTheHistoryOnTheOrderOfItsLine)
{
    RegistraEditorOrdC();
    // The user last worked on the other line: the history's choice of line
    // never becomes the user's last line.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
    ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    TRichiestaDocumento r;
    r.SlotContesto = contesto(utente);
    r.Tipo = QStringLiteral("ORDC");
    r.Linea = QStringLiteral("ORD");
    r.ID = id;
    r.SalvaUltimaLinea = false;
    QString titolo, schede, corrente;
    {
        plat::ModalDriver d([&](plat::Form& f) {
            auto& w = static_cast<TOrdCForm&>(f);
            titolo = w.caption();
            for (int i = 0; i < w.TabSet->count(); ++i) schede += w.TabSet->tabText(i) + QLatin1Char('|');
            corrente = w.IdListaCorrente();
            w.close();
        });
        EditorDocumento(r.Tipo)(r);
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_TRUE(r.Trovato);
    EXPECT_EQ(titolo, QStringLiteral("Gestione ordini clienti - Utente: mario - Ditta: DITTA"));
    EXPECT_EQ(schede, QStringLiteral("ORDC|Testo|Ricerche|"));
    EXPECT_EQ(corrente, QString::number(id));

    // An order that is not on the movement's line is not found and no
    // window is shown (the history then says so).
    r.Linea = QStringLiteral("ORD");
    r.ID = ordine(QStringLiteral("ORD2"));
    r.Trovato = true;
    plat::ModalDriver d([&](plat::Form& f) { f.close(); });
    EditorDocumento(r.Tipo)(r);
    EXPECT_FALSE(r.Trovato);
    EXPECT_EQ(d.driven(), 0);
    EXPECT_EQ(ultimaLinea(utente), QStringLiteral("ORD2"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(OrdCFormTest, ReadOnlyReasonsOfTheRows)
{
    enum Prima { Niente, AltroUtente, ListaVuota, Cancellato, Scadenze, Produzione, Segnalazione, Attenuata };
    struct Caso {
        const char* nome;
        Prima prima;
        int scaricato, fatturato;
        const char* cliente;
        bool pagina;       // the rows page opens
        bool solaLettura;
        const char* motivo;
        const char* messaggio;   // the one message shown, if any
    };
    const Caso casi[] = {
        {"second user", AltroUtente, 0, 0, "1000", true, true, "TESTO OCCUPATO DA UN ALTRO UTENTE", nullptr},
        {"committed", Niente, 1, 0, "1000", true, true, "SCARICO MAGAZZINO GIA' EFFETTUATO", nullptr},
        {"committed and evaded", Niente, 1, 1, "1000", true, true, "DOCUMENTO GIA' EVASO", nullptr},
        {"evaded only", Niente, 0, 1, "1000", true, false, "", nullptr},
        {"locked and committed", AltroUtente, 1, 0, "1000", true, true, "SCARICO MAGAZZINO GIA' EFFETTUATO", nullptr},
        {"blocked invoice holder", Niente, 0, 0, "1500", true, false, "", "Cliente bloccato"},
        {"instalments generated", Scadenze, 0, 0, "1000", true, true, "SCADENZE GIA' GENERATE", nullptr},
        {"rows sent to production", Produzione, 0, 0, "1000", true, true,
         "MANUTENTABILITÀ RIDOTTA: RIGHE ELAB. PER PRODUZ.", nullptr},
        {"customer warning", Segnalazione, 0, 0, "1000", true, false, "", "Pagamenti in ritardo"},
        {"customer warning toned down", Attenuata, 0, 0, "1000", true, false, "", nullptr},
        {"empty list", ListaVuota, 0, 0, "1000", false, false, "", "Premere Nuovo per inserire un nuovo record"},
        {"deleted meanwhile", Cancellato, 0, 0, "1000", false, false, "",
         "Il documento che si voleva consultare è stato cancellato da un altro utente"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1),
                                 QString::fromLatin1(c.cliente));
        rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 2, 10);
        sql(QStringLiteral("UPDATE ORDC SET SCARICATO = %1, FATTURATO = %2 WHERE ID = %3")
                .arg(c.scaricato)
                .arg(c.fatturato)
                .arg(id));
        if (c.prima == Scadenze) {
            impostazione("ModoContabScad", "1");
            impostazione("AbilitaScadOrdC", "1");
            sql("INSERT INTO SCADCLIO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, IMPORTORATA) "
                "VALUES (1, '2024-07-01', '0001', 'ORD', 20)");
        }
        if (c.prima == Produzione) {
            // A serial-order line whose row went to production.
            sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD'");
            sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = 'S1', ID_SESS_ORD_EXP = 7 WHERE CODICEDOCUMENTO = %1").arg(id));
        }
        if (c.prima == Segnalazione || c.prima == Attenuata)
            sql("UPDATE CLIENTI SET SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'Pagamenti in ritardo' WHERE CODICE = '1000'");
        if (c.prima == Attenuata) impostazione("AttenuaSegnalazCliOrdC", "1");
        TOrdCForm* altro = nullptr;
        if (c.prima == AltroUtente) {
            altro = &finestra(secondoUtente);
            ASSERT_TRUE(altro->Posiziona(id));
            altro->VaiAlTesto();
            ASSERT_EQ(altro->NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        }
        TOrdCForm& f = finestra();
        if (c.prima == ListaVuota) {
            f.FrameOrdCEdit1_1->SettaLinea(QStringLiteral("ORD2"));
            ASSERT_TRUE(f.ListaVuota());
        } else {
            ASSERT_TRUE(f.Posiziona(id));
        }
        if (c.prima == Cancellato) sql(QStringLiteral("DELETE FROM ORDC WHERE ID = %1").arg(id));
        messaggi.clear();
        f.VaiAlTesto();
        EXPECT_EQ(messaggi.texts(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
        EXPECT_EQ(f.NoteBook->currentIndex() == TEditorDocumento::PaginaTesto, c.pagina);
        EXPECT_EQ(f.TestoSolaLettura(), c.solaLettura);
        if (c.pagina) {
            EXPECT_EQ(motivo(f), QString::fromUtf8(c.motivo));
            EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 1);
            // Commands that write rows are off on rows opened for reading.
            for (QPushButton* b : {f.FrameOrdCTestoButton1->ButtonDuplica, f.FrameOrdCTestoButton1->ButtonAssociaBarcode})
                if (c.solaLettura) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(f.FrameOrdCTestoButton1->ButtonDuplica->isEnabled(), !c.solaLettura);
            f.ChiudiRighe();
        }
        if (altro) altro->ChiudiRighe();
        EXPECT_EQ(f.RigheSeriali, c.prima == Produzione);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('ModoContabScad', 'AbilitaScadOrdC', 'AttenuaSegnalazCliOrdC')"));
        sql(QStringLiteral("UPDATE CLIENTI SET SEGNALAZIONE = NULL, TESTOSEGNALAZIONE = NULL"));
        sql(QStringLiteral("DELETE FROM SCADCLIO"));
        sql(QStringLiteral("UPDATE LINEE SET TIPOORDINE = NULL"));
        sql(QStringLiteral("DELETE FROM RIGHEORDC"));
        sql(QStringLiteral("DELETE FROM ORDC"));
        finestre.clear();
    }
}

TEST_F(OrdCFormTest, ALockFailureThatIsNoConflictShowsTheEngineText)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    TOrdCForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    sql("CREATE EXCEPTION ORDINE_RIFIUTATO 'ordine rifiutato'");
    sql("CREATE TRIGGER ORDC_PROVA FOR BLOCCHIDOCUMENTI BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION ORDINE_RIFIUTATO; END");
    f.VaiAlTesto();
    ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
    const QString t = messaggi.texts().first();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Errore interno"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ordine rifiutato"))) << t.toStdString();
    // The rows open read-only, without the reason of another user's lock.
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(motivo(f), QString());
}

TEST_F(OrdCFormTest, ClosingWhileANewHeaderIsOpenIsRefused)
{
    ordine();
    TOrdCForm& f = finestra();
    f.show();
    f.SettaggioInterfaccia(TModoTestata::Nuovo);
    EXPECT_EQ(f.StatoInterfaccia(), 1);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
    // Back in consultation the window closes and keeps the user's line.
    f.SettaggioInterfaccia(TModoTestata::Consultazione);
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ultimaLinea(utente), QStringLiteral("ORD"));
}

TEST_F(OrdCFormTest, KeysMoveBetweenListRowsAndSearch)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    TOrdCForm& f = finestra();
    f.show();
    ASSERT_TRUE(f.Posiziona(id));
    // F12 on the list opens the rows, F11 on the rows goes back to the
    // list, F12 on the rows closes them and shows the search page, F11 on
    // the search page opens the rows.
    tasto(f, Qt::Key_F12);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(f.TabSet->currentIndex(), 1);
    tasto(f, Qt::Key_F11);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    tasto(f, Qt::Key_F12);
    tasto(f, Qt::Key_F12);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaRicerche);
    EXPECT_EQ(f.TabSet->currentIndex(), 2);
    // The rows were closed on the way: another user may lock the order.
    TOrdCForm& altra = finestra(secondoUtente);
    ASSERT_TRUE(altra.Posiziona(id));
    altra.VaiAlTesto();
    EXPECT_FALSE(altra.TestoSolaLettura());
    altra.ChiudiRighe();
    tasto(f, Qt::Key_F11);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // While a header is open the keys do nothing.
    f.ChiudiRighe();
    f.SettaggioInterfaccia(TModoTestata::Modifica);
    tasto(f, Qt::Key_F12);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    f.SettaggioInterfaccia(TModoTestata::Consultazione);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The list page's customer decoder whose time comes while the rows page
// hides the list (an F12 longer than the timer, or the timer after it)
// reads nothing then: it decodes the customer of the order the list stands
// on as the list page shows again, whichever way it is reached.
TEST_F(OrdCFormTest, TheListsCustomerIsDecodedWhenTheListShowsAgain)
{
    const qint64 primo = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1), QStringLiteral("1000"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('1700', 'Gialli Sas', '22')"));
    const qint64 secondo = ordine(QStringLiteral("ORD"), QStringLiteral("0002"), QDate(2024, 7, 2), QStringLiteral("1700"));
    rigaOrdine(secondo, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    struct Via {
        const char* nome;
        std::function<void(TOrdCForm&)> ritorno;
    };
    const Via vie[] = {
        {"F11", [](TOrdCForm& f) { tasto(f, Qt::Key_F11); }},
        {"tab", [](TOrdCForm& f) { f.TabSet->setCurrentIndex(0); }},
        {"Chiudi", [](TOrdCForm& f) { f.FrameOrdCTestoEdit1->ButtonChiudi->click(); }},
        {"ChiudiRighe", [](TOrdCForm& f) { EXPECT_TRUE(f.ChiudiRighe()); }},
    };
    for (const Via& via : vie) {
        SCOPED_TRACE(via.nome);
        TOrdCForm& f = finestra();
        TFrameOrdCEdit1& l = *f.FrameOrdCEdit1_1;
        l.TimerCodiceCliente.setInterval(1);
        f.show();
        auto decodificato = [&] {
            for (int i = 0; i < 200 && l.TimerCodiceCliente.isActive(); ++i) QTest::qWait(2);
            QCoreApplication::processEvents();
            return l.EtichetteCliente.RagSoc->text();
        };
        ASSERT_TRUE(f.Posiziona(primo));
        EXPECT_EQ(decodificato(), QStringLiteral("Rossi Spa"));
        // Another order and, before its customer's turn, its rows.
        ASSERT_TRUE(f.Posiziona(secondo));
        tasto(f, Qt::Key_F12);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        l.TimerCodiceCliente.start();
        EXPECT_EQ(decodificato(), QString());
        EXPECT_TRUE(l.decodificaInAttesa(l.TimerCodiceCliente));
        via.ritorno(f);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        EXPECT_FALSE(l.decodificaInAttesa(l.TimerCodiceCliente));
        EXPECT_EQ(decodificato(), QStringLiteral("Gialli Sas"));
        // The frame hidden and shown again by code, nothing else changing:
        // the decoder that waited runs as it shows.
        l.EtichetteCliente.Svuota();
        l.hide();
        l.TimerCodiceCliente.start();
        EXPECT_EQ(decodificato(), QString());
        l.show();
        EXPECT_EQ(l.EtichetteCliente.RagSoc->text(), QStringLiteral("Gialli Sas"));
        f.close();
    }
    // A frame whose window is not shown decodes when the time comes.
    TOrdCForm& g = finestra();
    TFrameOrdCEdit1& l = *g.FrameOrdCEdit1_1;
    l.TimerCodiceCliente.setInterval(1);
    ASSERT_TRUE(g.Posiziona(secondo));
    l.TimerCodiceCliente.start();
    for (int i = 0; i < 200 && l.TimerCodiceCliente.isActive(); ++i) QTest::qWait(2);
    EXPECT_EQ(l.EtichetteCliente.RagSoc->text(), QStringLiteral("Gialli Sas"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(OrdCFormTest, SearchPageSelectsAndCancels)
{
    ordine(QStringLiteral("ORD"), QStringLiteral("0100"));
    const qint64 dodici = ordine(QStringLiteral("ORD"), QStringLiteral("0012"));
    TOrdCForm& f = finestra();
    f.FrameOrdCEdit1_1->ButtonRicerche->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaRicerche);
    f.FrameOrdCRicerche1->EditNumero->setText(QStringLiteral("12"));
    f.FrameOrdCRicerche1->ButtonAttivaSel->click();
    EXPECT_FALSE(f.PanelSelezione->isHidden());
    EXPECT_FALSE(f.EditSelezione->text().isEmpty());
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), 1);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(dodici));
    // Cancelled, every order is listed again and the list stays on the
    // order it stood on.
    f.FrameOrdCRicerche1->ButtonAnnullaSel->click();
    EXPECT_TRUE(f.PanelSelezione->isHidden());
    EXPECT_TRUE(f.FrameOrdCRicerche1->EditNumero->text().isEmpty());
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), 2);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(dodici));
    // "Ritorna" needs an order to go back to.
    f.FrameOrdCRicerche1->EditNumero->setText(QStringLiteral("999"));
    f.FrameOrdCRicerche1->ButtonAttivaSel->click();
    ASSERT_TRUE(f.ListaVuota());
    f.FrameOrdCRicerche1->ButtonRitorna->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record trovato")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaRicerche);
    f.FrameOrdCRicerche1->ButtonChiudi->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_TRUE(f.PanelSelezione->isHidden());
    EXPECT_FALSE(f.ListaVuota());
}

TEST_F(OrdCFormTest, AnInvalidLastLineWarnsAndTakesTheFirstLine)
{
    ordine(QStringLiteral("ORD2"));
    // The user's last line is excluded for the user: the first line left.
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('ORD', '%1')").arg(utente));
    TOrdCForm& f = finestra();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Linea ordini clienti impostata non valida")});
    EXPECT_EQ(f.FrameOrdCEdit1_1->ComboLinea->currentIndex(), 0);
    EXPECT_EQ(f.ModuloDocumenti()->UltimaLineaORDC, QStringLiteral("ORD2"));
    EXPECT_FALSE(f.ListaVuota());
    // A valid last line says nothing.
    messaggi.clear();
    finestra(secondoUtente);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(OrdCFormTest, EditingRestrictionsOfTheOpener)
{
    // The opener's stricter mode: a profile ending in 9 loses the prices
    // only, any other also the editing; a profile above 100 reads only
    // whatever the opener asked (209 here).
    const int nove = inst.addUser(QStringLiteral("nove"), QString(), 209);
    inst.setUserParameter(nove, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    for (int chi : {utente, nove}) {
        SCOPED_TRACE(chi);
        TOrdCForm& f = finestra(chi);
        f.DisabilitaEditazione2();
        EXPECT_TRUE(f.EditazioneDisabilitata);
        EXPECT_FALSE(f.TestoLibero->isEnabled());
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        EXPECT_TRUE(f.TestoSolaLettura());
        EXPECT_EQ(motivo(f), TEditorDocumento::MotivoSolaConsultazione);
        for (const char* c : {"PREZZOUNITARIO", "SCONTO", "IMPORTO"})
            EXPECT_FALSE(colonnaVisibile(f, QString::fromLatin1(c))) << c;
        EXPECT_TRUE(colonnaVisibile(f, QStringLiteral("DESCRIZIONE")));
        // The rows and header pages, made after the restriction, follow it.
        EXPECT_TRUE(f.FrameOrdCTestoEdit1->EditPrezzo->isHidden());
        EXPECT_EQ(f.FrameOrdCEdit2_1->EditTotale->isHidden(), chi == nove);
        f.ChiudiRighe();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The opening reads its settings and its list frame's at once: each still
// shapes the window as its own reading did, and after the opening the frame
// reads its own again (a setting changed since is followed).
TEST_F(OrdCFormTest, TheOpeningsSettingsShapeTheWindowAndItsListAndAreReadAgainAfterIt)
{
    ordine();
    {
        TOrdCForm& f = finestra();
        TFrameOrdCEdit1& l = *f.FrameOrdCEdit1_1;
        EXPECT_FALSE(f.ScadenzeInterne);
        EXPECT_FALSE(f.CorrelazioniOrdFor);
        EXPECT_FALSE(f.VeicoliAbilitati);
        EXPECT_FALSE(f.AggiungiOmaggio->isEnabled());
        for (QPushButton* b : {l.ButtonAggrega, l.ButtonProduzione, l.ButtonScadenze})
            EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_EQ(l.ButtonInfo1, nullptr);
        for (QPushButton* b : {l.ButtonChiamateEsterneOrdC1, l.ButtonChiamateEsterneOrdC2})
            EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_TRUE(f.DllEsterna1.isEmpty());
        EXPECT_TRUE(f.Contesto()->GetV(QStringLiteral("NCopieOrdC")).isEmpty());
        EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
        finestre.clear();
    }
    // A gift article without its VAT code leaves the gift row off.
    impostazione(QStringLiteral("CodiceArticoloOmaggio"), QStringLiteral("ART1"));
    EXPECT_FALSE(finestra().AggiungiOmaggio->isEnabled());
    finestre.clear();

    for (const char* n : {"ModoContabScad", "AbilitaCorrelazioniOrdFor", "AbilitaVeicoli", "AbilitaUnitaLav", "AggregaOrdCli",
                          "AbilitaProduzSerDoc", "InfoSuTestataOrdC", "AbilitaScadOrdC", "AbilitaTagSpecialiDistinte"})
        impostazione(QString::fromLatin1(n), QStringLiteral("1"));
    impostazione(QStringLiteral("CodiceIVAOmaggio"), QStringLiteral("22"));
    impostazione(QStringLiteral("DisabilitaDistinteOrdini"), QStringLiteral("2"));
    impostazione(QStringLiteral("NCopieOrdC"), QStringLiteral("4"));
    // The first external call switched on with its library, function and
    // label; the second described but switched off.
    impostazione(QStringLiteral("ChiamateEsterneAbilitaOrdC1"), QStringLiteral("1"));
    impostazione(QStringLiteral("ChiamateEsterneDLLOrdC1"), QStringLiteral("Esterna.dll"));
    impostazione(QStringLiteral("ChiamateEsterneFunzioneOrdC1"), QStringLiteral("Avvia"));
    impostazione(QStringLiteral("ChiamateEsterneEtichettaOrdC1"), QStringLiteral("Esporta"));
    impostazione(QStringLiteral("ChiamateEsterneAbilitaOrdC2"), QStringLiteral("0"));
    impostazione(QStringLiteral("ChiamateEsterneDLLOrdC2"), QStringLiteral("Altra.dll"));
    impostazione(QStringLiteral("ChiamateEsterneEtichettaOrdC2"), QStringLiteral("Altro"));
    TOrdCForm& f = finestra();
    TFrameOrdCEdit1& l = *f.FrameOrdCEdit1_1;
    EXPECT_FALSE(l.ButtonChiamateEsterneOrdC1->isHidden());
    EXPECT_EQ(l.ButtonChiamateEsterneOrdC1->text(), QStringLiteral("Esporta"));
    EXPECT_EQ(f.DllEsterna1, QStringLiteral("Esterna.dll"));
    EXPECT_EQ(f.FunzioneEsterna1, QStringLiteral("Avvia"));
    EXPECT_TRUE(l.ButtonChiamateEsterneOrdC2->isHidden());
    EXPECT_TRUE(f.DllEsterna2.isEmpty());
    EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieOrdC")), QStringLiteral("4"));
    EXPECT_TRUE(f.ScadenzeInterne);
    EXPECT_TRUE(f.CorrelazioniOrdFor);
    EXPECT_TRUE(f.VeicoliAbilitati);
    EXPECT_TRUE(f.AggiungiOmaggio->isEnabled());
    for (QPushButton* b : {l.ButtonLancio, l.ButtonAggrega, l.ButtonProduzione, l.ButtonScadenze, l.ButtonInfo1, l.ButtonInfo2})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_TRUE(l.ButtonImpegnaMagazzino->isEnabled());
    EXPECT_EQ(l.ImpostazioniApertura(), nullptr);

    // With the order kits off (a number above 0) the commitment follows the
    // page; at 0 it is left alone: the frame reads the setting again.
    l.AbilitaControlli(false);
    EXPECT_FALSE(l.ButtonImpegnaMagazzino->isEnabled());
    ASSERT_TRUE(f.ModuloDocumenti()->SettaValoreTabX(QStringLiteral("DisabilitaDistinteOrdini"), QStringLiteral("0"), false));
    l.AbilitaControlli(true);
    EXPECT_FALSE(l.ButtonImpegnaMagazzino->isEnabled());
}

TEST_F(OrdCFormTest, TheRowsPageIsMadeWhenFirstNeededAndItsPopUpAltQBarcodeCheckAndVehiclesAnswerAsBefore)
{
    impostazione(QStringLiteral("AbilitaVeicoli"), QStringLiteral("1"));
    const qint64 id = ordine();
    TOrdCForm& f = finestra();
    // The window opens on its list without the rows page or the barcode
    // check's page; the closing steps are the skeleton's until then.
    EXPECT_FALSE(f.FrameOrdCTestoEdit1.Costruito());
    EXPECT_FALSE(f.FrameOrdCTestoButton1.Costruito());
    EXPECT_FALSE(f.PanelVeicoli.Costruito());
    EXPECT_FALSE(f.Strumenti.Costruito());
    EXPECT_FALSE(f.FrameOrdCBarcodeVer1.Costruito());
    EXPECT_FALSE(f.GridTesto.ifBuilt());
    EXPECT_EQ(f.PassiChiusura.front().Nome, QStringLiteral("Memorizzazione"));

    // The rows pop-up in its order, before the rows were ever opened.
    QStringList voci;
    for (const QAction* a : f.PopupTesto->actions()) voci << a->text();
    EXPECT_EQ(voci, (QStringList{QStringLiteral("Testo libero"),
                                 QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"),
                                 QStringLiteral("Produzione"),
                                 QStringLiteral("Disabilita temporaneamente eccezioni"),
                                 QStringLiteral("Mostra eccezioni"),
                                 QStringLiteral("Libera codice articolo"),
                                 QStringLiteral("Griglia prodotti"),
                                 QStringLiteral("Suggerisci prodotti"),
                                 QString::fromUtf8("Verifica regolarità prezzi"),
                                 QString::fromUtf8("Dividi articoli in righe con quantità 1"),
                                 QString::fromUtf8("Verifica producibilità articoli con distinta"),
                                 QStringLiteral("Nuovo codice con numerata successiva"),
                                 QStringLiteral("Mostra ubicazioni articolo riga corrente"),
                                 QStringLiteral("Rimozione dati box"),
                                 QStringLiteral("Riassegna Codice IVA nel testo")}));

    // Alt+Q is the window's: nothing on the list page, the next size on the
    // rows page (on the empty order's new row, that it has no article).
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    QTest::keyClick(f.GridLista, Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.FrameOrdCTestoEdit1.Costruito());
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    ASSERT_TRUE(f.FrameOrdCTestoEdit1.Costruito());
    EXPECT_TRUE(f.FrameOrdCTestoEdit1.Costruito()->isVisible());
    EXPECT_TRUE(f.FrameOrdCTestoButton1->ButtonNuovo->isEnabled());
    EXPECT_EQ(f.PassiChiusura.front().Nome, QStringLiteral("Fine modifica"));
    EXPECT_EQ(f.findChildren<TFrameOrdCTestoEdit*>().size(), 1);
    EXPECT_FALSE(f.FrameOrdCBarcodeVer1.Costruito());
    // The rows grid, made with the page, between the rows frame and the
    // bar, is the page's first stop on the Tab key, and the pop-up's place
    // on a right click.
    QTableView* griglia = f.GridTesto.ifBuilt();
    ASSERT_TRUE(griglia);
    EXPECT_TRUE(griglia->isVisible());
    EXPECT_EQ(griglia->model(), static_cast<QAbstractItemModel*>(f.FrameOrdCTestoEdit1->ModelloGriglia()));
    EXPECT_LT(griglia->y(), f.FrameOrdCTestoButton1->y());
    EXPECT_GT(griglia->y(), f.FrameOrdCTestoEdit1->y());
    QWidget* primo = nullptr;
    for (QWidget* w = f.nextInFocusChain(); w && w != &f && !primo; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            f.PaginaNotebook(TEditorDocumento::PaginaTesto)->isAncestorOf(w))
            primo = w;
    EXPECT_EQ(primo, griglia) << (primo ? primo->objectName().toStdString() : std::string());
    EXPECT_EQ(griglia->contextMenuPolicy(), Qt::CustomContextMenu);
    QApplication::processEvents();
    QTest::keyClick(f.GridTesto, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("SPIACENTE MA SEI SU UNA RIGA SENZA ARTICOLO")});

    // The vehicles panel under the rows frame, shown with the setting.
    EXPECT_TRUE(f.PanelVeicoli->isVisible());
    EXPECT_TRUE(f.EditVeicolo->isVisible());
    EXPECT_TRUE(f.ButtonLavorazioni->isVisible());
    const int riga = f.LayoutTestoSopra->indexOf(f.FrameOrdCTestoEdit1);
    EXPECT_GE(riga, 0);
    EXPECT_GT(f.LayoutTestoSopra->indexOf(f.PanelVeicoli), riga);

    // "BARCODE VER." closes the rows and shows the check on its own page,
    // without the tabs; "Fine" goes back to the rows.
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonBarcodeVer->click();
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.FrameOrdCBarcodeVer1->isVisible());
    EXPECT_EQ(f.FrameOrdCBarcodeVer1->parentWidget(), f.PaginaNotebook(TEditorDocumento::PaginaBarcodeVer));
    EXPECT_FALSE(f.TabSet->isVisible());
    f.FrameOrdCBarcodeVer1->ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.ChiudiRighe());
    f.close();

    // Without the setting the panel stays hidden on the rows page. A
    // control reached by code on the list page makes the rows page whole,
    // its bar as the list page leaves it.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'AbilitaVeicoli'"));
    TOrdCForm& g = finestra();
    g.show();
    EXPECT_TRUE(g.EditVeicolo->text().isEmpty());
    ASSERT_TRUE(g.FrameOrdCTestoButton1.Costruito());
    EXPECT_EQ(g.FrameOrdCTestoEdit1.Costruito()->parentWidget(), g.PaginaNotebook(TEditorDocumento::PaginaTesto));
    EXPECT_TRUE(g.GridTesto->model());
    EXPECT_FALSE(g.FrameOrdCTestoButton1->ButtonNuovo->isEnabled());
    EXPECT_EQ(g.PassiChiusura.front().Nome, QStringLiteral("Fine modifica"));
    // A printed order's rows open with the bar's padlock closed.
    EXPECT_FALSE(g.FrameOrdCTestoButton1->EliminaConStorico());
    sql(QStringLiteral("UPDATE ORDC SET STAMPATO = '1' WHERE ID = %1").arg(id));
    g.AggiornaLista();
    ASSERT_TRUE(g.Posiziona(id));
    g.VaiAlTesto();
    EXPECT_TRUE(g.FrameOrdCTestoButton1->EliminaConStorico());
    EXPECT_FALSE(g.PanelVeicoli->isVisible());
    EXPECT_TRUE(g.FrameOrdCTestoEdit1->isVisible());
    EXPECT_TRUE(g.FrameOrdCTestoButton1->ButtonNuovo->isEnabled());
    EXPECT_TRUE(g.ChiudiRighe());
    EXPECT_EQ(g.findChildren<TFrameOrdCTestoEdit*>().size(), 1);
}

TEST_F(OrdCFormTest, TheWebReceiverStartsOnlyWhenTheChannelsGiveOne)
{
    TOrdCForm& senza = finestra();
    ASSERT_TRUE(senza.OrdiniWeb);
    EXPECT_FALSE(senza.OrdiniWeb->InizioRicezioneWeb());
    EXPECT_FALSE(senza.OrdiniWeb->RicezioneAttiva);

    struct Ricevitore : TOrdiniWebForm {
        bool InizioRicezioneWeb() override { return RicezioneAttiva = true; }
        void FineRicezioneWeb() override { RicezioneAttiva = false; }
        bool RicezioneWebSingolo(const QString&, const QString&, const QDate&) override { return true; }
    };
    TDataModuleLert* modulo = nullptr;
    RegistraOrdiniWeb([&](QWidget*, TDataModuleLert* m) {
        modulo = m;
        return std::make_unique<Ricevitore>();
    });
    TOrdCForm& con = finestra();
    EXPECT_EQ(modulo, con.ModuloDocumenti());
    EXPECT_TRUE(con.OrdiniWeb->InizioRicezioneWeb());
}

} // namespace

TEST_F(OrdCFormTest, AReadOnlyUserConsultsTheOrderTheHistoryOpens)
{
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    inst.setUserParameter(lettore, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 4, 5);
    auto istantanea = [&] {
        return val(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM ORDC) || '/' || "
            "(SELECT LIST(ID || ':' || COALESCE(SCARICATO, 0) || ':' || COALESCE(FATTURATO, 0), ',') FROM ORDC) || '/' || "
            "(SELECT LIST(CODICEDOCUMENTO || ':' || NRIGA || ':' || QUANTITAINCIFRE, ',') FROM RIGHEORDC) FROM RDB$DATABASE"));
    };
    RegistraEditorOrdC();
    for (const auto& [chi, solaLettura] : {std::pair{lettore, true}, std::pair{utente, false}}) {
        SCOPED_TRACE(chi);
        TRichiestaDocumento r;
        r.SlotContesto = contesto(chi);
        r.Tipo = QStringLiteral("ORDC");
        r.Linea = QStringLiteral("ORD");
        r.ID = id;
        r.SalvaUltimaLinea = false;
        const QString prima = istantanea();
        plat::ModalDriver d([&, solaLettura = solaLettura](plat::Form& form) {
            auto& w = static_cast<TOrdCForm&>(form);
            TFrameOrdCEdit1* l = w.FrameOrdCEdit1_1;
            for (QPushButton* b : {l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonImpegnaMagazzino, l->ButtonProFatt})
                EXPECT_EQ(b->isEnabled(), !solaLettura) << b->text().toStdString();
            if (!solaLettura) {
                w.VaiAlTesto();
                EXPECT_FALSE(w.TestoSolaLettura());
                w.ChiudiRighe();
                w.close();
                return;
            }
            // The list's state logic does not enable them again.
            l->ButtonImpegnaMagazzino->setEnabled(true);
            EXPECT_FALSE(l->ButtonImpegnaMagazzino->isEnabled());
            messaggi.clear();
            w.FrameOrdCEdit1_1ButtonNuovoClick();
            w.ModificaClick();
            EXPECT_FALSE(w.EliminaClick());
            w.FrameOrdCEdit1_1ButtonImpegnaMagazzinoClick();
            w.FrameOrdCEdit1_1ButtonProFattClick();
            EXPECT_EQ(messaggi.texts().count(kUtenteNonAbilitato), 5) << messaggi.texts().join(" | ").toStdString();
            messaggi.clear();
            w.VaiAlTesto();
            EXPECT_TRUE(w.TestoSolaLettura());
            EXPECT_EQ(motivo(w), TEditorDocumento::MotivoSolaConsultazione);
            EXPECT_EQ(w.GridTesto->editTriggers(), QAbstractItemView::NoEditTriggers);
            plat::MemTable& t = w.FrameOrdCTestoEdit1->Righe();
            t.first();
            t.edit();
            t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(7);
            t.post();
            w.Stato.RigheModificate = true;
            w.MemorizzaRigheClick();
            EXPECT_EQ(messaggi.texts().count(kUtenteNonAbilitato), 1) << messaggi.texts().join(" | ").toStdString();
            EXPECT_TRUE(w.ChiudiRighe());
            EXPECT_EQ(w.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
            w.close();
        });
        EditorDocumento(r.Tipo)(r);
        EXPECT_EQ(d.driven(), 1);
        EXPECT_TRUE(r.Trovato);
        EXPECT_EQ(istantanea(), prima);
    }
}

// The rows grid as every way to the rows shows it, the same after each
// opening of the rows: the company's special titles, the layout the user
// stored (a width, a column hidden), whatever the grid showed before.
TEST_F(OrdCFormTest, TheRowsGridShowsItsTitlesAndStoredLayoutWhicheverWayTheRowsOpen)
{
    (*contesto(utente))->SettaValoreTabX(QStringLiteral("DicitureSpecialiTestoOrdC"), QStringLiteral("1"), false);
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    auto colonna = [](TOrdCForm& f, const char* nome) {
        auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
        return m ? m->columnOfField(QString::fromLatin1(nome)) : -1;
    };
    {
        TOrdCForm& f = finestra();
        f.show();
        ASSERT_TRUE(f.Posiziona(id));
        tasto(f, Qt::Key_F12);
        ASSERT_GE(colonna(f, "DESCRIZIONE"), 0);
        f.GridTesto->setColumnWidth(colonna(f, "DESCRIZIONE"), 333);
        f.GridTesto->setColumnHidden(colonna(f, "CODICEARTICOLO"), true);
        TTabXForm* ctx = *contesto(utente);
        SalvaColonneGriglia(ctx->IBDatabase1, ctx->NumUtente, f.ModuloDocumenti()->CodiceProgetto,
                            f.FrameOrdCTestoEdit1->SituazioneGriglia(), f.GridTesto);
        f.ChiudiRighe();
        f.close();
    }
    for (const Via& via : vieAlleRighe()) {
        SCOPED_TRACE(via.nome);
        TOrdCForm& f = finestra();
        f.show();
        ASSERT_TRUE(f.Posiziona(id));
        // Twice: the second opening finds the grid as the first left it.
        for (int volta = 0; volta < 2; ++volta) {
            via.apri(f);
            ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
            auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
            ASSERT_TRUE(m);
            EXPECT_EQ(m->rowCount(), 1);
            EXPECT_EQ(f.GridTesto->columnWidth(colonna(f, "DESCRIZIONE")), 333);
            EXPECT_TRUE(f.GridTesto->isColumnHidden(colonna(f, "CODICEARTICOLO")));
            EXPECT_FALSE(f.GridTesto->isColumnHidden(colonna(f, "DESCRIZIONE")));
            EXPECT_EQ(m->headerData(colonna(f, "UBICAZIONE"), Qt::Horizontal).toString(), QStringLiteral("RIF_ORD_CLI"));
            EXPECT_EQ(m->headerData(colonna(f, "CODICECARTONE"), Qt::Horizontal).toString(),
                      QStringLiteral("QUANTITAxCARTONE"));
            EXPECT_EQ(m->data(m->index(0, colonna(f, "DESCRIZIONE"))).toString(), QStringLiteral("Articolo tre"));
            ASSERT_TRUE(f.ChiudiRighe());
        }
        f.close();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The customer's block and notice as another user changed them since the
// last opening of the rows in the same window: each opening reads them
// again.
TEST_F(OrdCFormTest, EachOpeningOfTheRowsSeesTheCustomerAsStoredNow)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    TOrdCForm& f = finestra();
    f.show();
    ASSERT_TRUE(f.Posiziona(id));
    const struct {
        const char* cambio;
        QStringList messaggi;
    } passi[] = {
        {nullptr, {}},
        {"UPDATE CLIENTI SET BLOCCO = '1' WHERE CODICE = '1000'", {QStringLiteral("Cliente bloccato")}},
        {"UPDATE CLIENTI SET BLOCCO = NULL, SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'Pagamenti in ritardo' "
         "WHERE CODICE = '1000'",
         {QStringLiteral("Pagamenti in ritardo")}},
        {"UPDATE CLIENTI SET SEGNALAZIONE = NULL WHERE CODICE = '1000'", {}},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.cambio ? p.cambio : "as made");
        if (p.cambio) sql(QString::fromLatin1(p.cambio));
        messaggi.clear();
        tasto(f, Qt::Key_F12);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_EQ(messaggi.texts(), p.messaggi);
        ASSERT_TRUE(f.ChiudiRighe());
    }
}

// Each way to the rows tells the rows' row-change listeners of the loaded
// rows once, at the first row, the row's fields already showing it (the
// article lock and the information panel are decided once per opening).
TEST_F(OrdCFormTest, EachOpeningOfTheRowsTellsTheRowChangeOnceAtTheFirstRow)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 1, 5);
    rigaOrdine(id, 2, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 7);
    for (const Via& via : vieAlleRighe()) {
        SCOPED_TRACE(via.nome);
        TOrdCForm& f = finestra();
        f.show();
        ASSERT_TRUE(f.Posiziona(id));
        for (int volta = 0; volta < 2; ++volta) {
            QStringList sentiti;
            QMetaObject::Connection c;
            if (volta == 1) {
                plat::MemTable& t = f.FrameOrdCTestoEdit1->Testo()->Righe().TableTesto;
                c = QObject::connect(&t, &plat::Dataset::afterScroll, [&] {
                    sentiti << QString::number(t.recNo()) + QLatin1Char(':') + f.FrameOrdCTestoEdit1->EditCodiceArticolo->text();
                });
            }
            via.apri(f);
            ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
            if (volta == 1) {
                QObject::disconnect(c);
                EXPECT_EQ(sentiti, QStringList{QStringLiteral("0:ART3")});
            }
            EXPECT_EQ(f.FrameOrdCTestoEdit1->EditCodiceArticolo->text(), QStringLiteral("ART3"));
            // Another row current when the rows close: the next opening still
            // stands on the first.
            f.FrameOrdCTestoEdit1->Testo()->Righe().TableTesto.last();
            ASSERT_TRUE(f.ChiudiRighe());
        }
        f.close();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}
