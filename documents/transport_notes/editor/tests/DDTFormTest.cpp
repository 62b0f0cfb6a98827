// The transport-note editor on a temporary archive: opened from the
// article history's entry, the rows opened under the note lock by one user
// and read-only by another, the read-only reasons, the empty list and the
// empty note, every kind of writer of another user refused the rows of a
// held note, the price columns by profile, the close refused with pending
// rows, a failed save, the transactions a store and a refresh leave while
// the window waits, and the list page's external call and refresh.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QStringList>
#include <QTableView>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/NoteVerifica.h"
#include "documents/core/rows/VerificaPicking.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "documents/transport_notes/rows/FrameDDTTestoRapido.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class DDTFormTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        for (int u : {utente, secondoUtente, utenteRistretto}) {
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDTCar"), QStringLiteral("DCAR1"));
        }
    }
    // An outgoing note with ART1 x 1 at 5.
    qint64 notaUnaRiga()
    {
        const qint64 id = nota(false);
        riga(false, id, 1, "ART1", "Articolo uno", 1, 5);
        return id;
    }
    // The window shown on the note's rows.
    TDDTForm& righeAperte(qint64 id)
    {
        TDDTForm& f = finestra();
        f.show();
        EXPECT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        return f;
    }
    void TearDown() override
    {
        finestre.clear();
        RegistraEditorDocumento(QStringLiteral("DDT"), {});
        RegistraEditorDocumento(QStringLiteral("DCAR"), {});
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }

    TDDTForm& finestra(bool carico = false, int chi = 0)
    {
        finestre.push_back(std::make_unique<TDDTForm>(nullptr, carico, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    static QString motivo(TDDTForm& f) { return f.FrameDDTTestoEdit1->LabelSolaLettura->text(); }
    static bool colonnaVisibile(TDDTForm& f, const QString& nome)
    {
        auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
        const int c = m ? m->columnOfField(nome) : -1;
        return c >= 0 && !f.GridTesto->isColumnHidden(c);
    }

    plat::ScriptedMessages messaggi;
    std::vector<std::unique_ptr<TDDTForm>> finestre;
};

TEST_F(DDTFormTest, OpensFromTheHistoryOnTheNoteOfItsLine)
{
    struct Caso {
        bool carico;
        const char* tipo;
        const char* linea;
        const char* titolo;
        const char* schede;
    };
    const Caso casi[] = {{false, "DDT", "DDT1", "Gestione DDT - Utente: mario - Ditta: DITTA", "DDT|Testo|Ricerche|"},
                         {true, "DCAR", "DCAR1", "Gestione DDT carico - Utente: mario - Ditta: DITTA",
                          "DDTCAR|Testo|Ricerche|"}};
    RegistraEditorDDT();
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('DDT2', 'DDT', 'DDTV')");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        const qint64 id = nota(c.carico);
        TRichiestaDocumento r;
        r.SlotContesto = contesto(utente);
        r.Tipo = QString::fromLatin1(c.tipo);
        r.Linea = QString::fromLatin1(c.linea);
        r.ID = id;
        r.SalvaUltimaLinea = false;
        QString titolo, schede, corrente;
        {
            plat::ModalDriver d([&](plat::Form& f) {
                auto& w = static_cast<TDDTForm&>(f);
                titolo = w.caption();
                for (int i = 0; i < w.TabSet->count(); ++i) schede += w.TabSet->tabText(i) + QLatin1Char('|');
                corrente = w.IdListaCorrente();
                w.close();
            });
            EditorDocumento(r.Tipo)(r);
        }
        EXPECT_TRUE(r.Trovato);
        EXPECT_EQ(titolo, QString::fromUtf8(c.titolo));
        EXPECT_EQ(schede, QString::fromLatin1(c.schede));
        EXPECT_EQ(corrente, QString::number(id));
    }
    // A note that is not on the movement's line is not found (the history
    // then says so) and no window is shown.
    TRichiestaDocumento r;
    r.SlotContesto = contesto(utente);
    r.Tipo = QStringLiteral("DDT");
    r.Linea = QStringLiteral("DDT2");
    r.ID = nota(false);
    plat::ModalDriver d([&](plat::Form& f) { f.close(); });
    EditorDocumento(r.Tipo)(r);
    EXPECT_FALSE(r.Trovato);
    EXPECT_EQ(d.driven(), 0);
    // The history's own line choice never reaches the user's last line.
    EXPECT_EQ(inst.userScalar("SELECT VALORE FROM TABQORVINE WHERE PARAMETRO = 'UltimaLineaDDT' AND UTENTE = " +
                              QString::number(utente)),
              QStringLiteral("DDT1"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The holder's window opening one note after another records itself on
// each: a second user on the later note reads the holder's name too.
TEST_F(DDTFormTest, EachNoteWhoseRowsAWindowOpensNamesItsHolder)
{
    const qint64 prima = nota(false);
    riga(false, prima, 1, "ART1", "Articolo uno", 2, 10);
    const qint64 seconda = nota(false);
    riga(false, seconda, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& primo = finestra(false, utente);
    for (const qint64 id : {prima, seconda}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(primo.Posiziona(id));
        primo.VaiAlTesto();
        EXPECT_FALSE(primo.TestoSolaLettura());
        if (id == prima) EXPECT_TRUE(primo.ChiudiRighe());
    }
    TDDTForm& secondo = finestra(false, secondoUtente);
    ASSERT_TRUE(secondo.Posiziona(seconda));
    secondo.VaiAlTesto();
    EXPECT_EQ(motivo(secondo), QStringLiteral("TESTO OCCUPATO DALL'UTENTE mario"));
    secondo.ChiudiRighe();
    primo.ChiudiRighe();
}

TEST_F(DDTFormTest, TheSecondUserReadsTheRowsTheFirstHolds)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& primo = finestra(false, utente);
    TDDTForm& secondo = finestra(false, secondoUtente);
    ASSERT_TRUE(primo.Posiziona(id));
    ASSERT_TRUE(secondo.Posiziona(id));

    primo.VaiAlTesto();
    EXPECT_FALSE(primo.TestoSolaLettura());
    EXPECT_EQ(primo.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);

    secondo.VaiAlTesto();
    EXPECT_TRUE(secondo.TestoSolaLettura());
    EXPECT_EQ(motivo(secondo), QStringLiteral("TESTO OCCUPATO DALL'UTENTE mario"));
    EXPECT_TRUE(secondo.SegnalaIntegrazioniPronte->isVisible() || !secondo.isVisible());
    secondo.ChiudiRighe();
    secondo.FrameDDTEdit1_1->ButtonEdit->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente")));

    // The reader signals integrations: the holder hears of them once, when
    // it closes the rows.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    secondo.SegnalaIntegrazioniProntaClick();
    EXPECT_EQ(val(QStringLiteral("SELECT NUOVEINTEGRAZIONIPRONTE FROM ACCESSIDDT WHERE IDDDT = %1").arg(id)),
              QStringLiteral("1"));
    messaggi.clear();
    // Once the holder closes the rows the note is free.
    primo.ChiudiRighe();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Integrazioni pronte")));
    EXPECT_EQ(val(QStringLiteral("SELECT NUOVEINTEGRAZIONIPRONTE FROM ACCESSIDDT WHERE IDDDT = %1").arg(id)),
              QStringLiteral("0"));
    EXPECT_EQ(primo.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    secondo.VaiAlTesto();
    EXPECT_FALSE(secondo.TestoSolaLettura());
    EXPECT_EQ(motivo(secondo), QString());
}

TEST_F(DDTFormTest, WhileTheEditorHoldsTheNoteNoWriterOfAnotherUserChangesItsRows)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
    riga(false, id, 2, "ART2", "Articolo due", 1, 10);
    // Two heads in one group: the group repair rewrites both rows.
    sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 1, DESCRIZIONE = '' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1")
            .arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 1 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    auto righe = [&] {
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || QUANTITAINCIFRE || ':' || COALESCE(CAPOGRUPPO, '-') || ':' || "
                                  "COALESCE(NOTE, ''), '|') FROM (SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 "
                                  "ORDER BY NRIGA)")
                       .arg(id));
    };
    const QString prima = righe();
    TDDTForm& primo = finestra(false, utente);
    ASSERT_TRUE(primo.Posiziona(id));
    primo.VaiAlTesto();
    ASSERT_FALSE(primo.TestoSolaLettura());

    // The second user's writers, each as its window or run calls it.
    TDDTForm& secondo = finestra(false, secondoUtente);
    ASSERT_TRUE(secondo.Posiziona(id));
    secondo.VaiAlTesto();
    ASSERT_TRUE(secondo.TestoSolaLettura());
    plat::MemTable& suoi = secondo.FrameDDTTestoEdit1->TableTesto();
    suoi.first();
    suoi.edit();
    suoi.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(7);
    suoi.post();
    const QString tag = TestoInfoPicking(secondoUtente, 1, 1);
    // Each writer with what it leaves once it may write.
    const struct {
        const char* scrittore;
        std::function<void()> scrivi;
        std::function<bool(const QString&)> scritto;
    } scrittori[] = {
        {"the group repair", [&] { secondo.ModuloDocumenti()->VerificaGruppiDDT(QString::number(id)); },
         [](const QString& r) { return r.startsWith(QStringLiteral("1:2.0000:-:|2:1.0000:1:")); }},
        {"the checks' situation",
         [&] {
             ScriviTagRighe(*contesto(secondoUtente), QStringLiteral("RIGHEDDT"), QStringLiteral("CODICEDOCUMENTO"), id,
                            {{QStringLiteral("ART2"), QString(), tag}}, &NoteConInfoPicking,
                            QStringLiteral("Errore interno durante il salvataggio della situazione"));
         },
         [&](const QString& r) { return r.endsWith(tag); }},
        {"the rows store", [&] { secondo.FrameDDTTestoEdit1->Memorizza(QString::number(id)); },
         [](const QString& r) { return r.startsWith(QStringLiteral("1:7.0000:")); }},
    };
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.scrittore);
        messaggi.clear();
        s.scrivi();
        EXPECT_TRUE(messaggi.texts().join('|').contains(QStringLiteral("Errore interno"))) << messaggi.texts().join('|').toStdString();
        EXPECT_EQ(righe(), prima);
    }

    // Once the holder lets the note go, the same writers write.
    primo.ChiudiRighe();
    for (const auto& s : scrittori) {
        SCOPED_TRACE(s.scrittore);
        s.scrivi();
        EXPECT_TRUE(s.scritto(righe())) << righe().toStdString();
    }
}

TEST_F(DDTFormTest, ALockFailureThatIsNoConflictShowsTheEngineText)
{
    const qint64 id = nota(false);
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    sql("DROP TABLE RIGHEDDT");
    f.VaiAlTesto();
    ASSERT_FALSE(messaggi.shown().empty());
    const QString t = messaggi.texts().first();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Errore interno"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RIGHEDDT"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OCCUPATO")));
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(f.MotivoSolaLettura(), QString());
    // The rows page, first made now, cannot read its table either: told as
    // rows that cannot be read, nothing half made left, and tried again the
    // next time, with the list still shown.
    EXPECT_TRUE(messaggi.texts().last().startsWith(QStringLiteral("Errore interno durante la lettura del testo")))
        << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.FrameDDTTestoEdit1.Costruito());
    messaggi.clear();
    f.VaiAlTesto();
    EXPECT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.FrameDDTTestoEdit1.Costruito());
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));
    EXPECT_EQ(f.findChildren<TFrameDDTTestoEdit*>().size(), 0);
}

TEST_F(DDTFormTest, MovedAndInvoicedNotesOpenReadOnlyTheLaterReasonWinning)
{
    struct Caso {
        int scaricato, fatturato;
        bool eccezione;
        const char* motivo;
    };
    const Caso casi[] = {
        {1, 0, false, "SCARICO MAGAZZINO GIA' EFFETTUATO"},
        {1, 1, false, "DOCUMENTO GIA' FATTURATO"},
        {1, 1, true, "SCARICO MAGAZZINO GIA' EFFETTUATO"},
        {0, 0, false, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.motivo);
        sql("DELETE FROM TABX WHERE NOME = 'ConsentiManAvanzDDTFatt'");
        if (c.eccezione) impostazione("ConsentiManAvanzDDTFatt", "1", utente);
        const qint64 id = nota(false);
        riga(false, id, 1, "ART1", "Articolo uno", 1, 5);
        sql(QStringLiteral("UPDATE DDT SET SCARICATO = %1, FATTURATO = %2 WHERE ID = %3")
                .arg(c.scaricato)
                .arg(c.fatturato)
                .arg(id));
        TDDTForm& f = finestra();
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        EXPECT_EQ(f.TestoSolaLettura(), c.scaricato || c.fatturato);
        EXPECT_EQ(motivo(f), QString::fromLatin1(c.motivo));
        f.ChiudiRighe();
    }
}

TEST_F(DDTFormTest, EmptyListAndEmptyNote)
{
    TDDTForm& vuota = finestra(true);
    vuota.VaiAlTesto();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Premere Nuovo per inserire un nuovo record")});
    EXPECT_EQ(vuota.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);

    const qint64 id = nota(false);
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    plat::MemTable& righe = f.FrameDDTTestoEdit1->TableTesto();
    ASSERT_EQ(righe.recordCount() + (righe.state() == plat::Dataset::Insert ? 1 : 0), 1);
    EXPECT_EQ(righe.fieldByName(QStringLiteral("NRIGA")).asInteger(), 1);
}

TEST_F(DDTFormTest, TabsAndKeysOpenAndCloseTheRows)
{
    // Without notes the tabs do not move.
    TDDTForm& vuota = finestra(true);
    vuota.TabSet->setCurrentIndex(1);
    EXPECT_EQ(vuota.TabSet->currentIndex(), 0);
    EXPECT_EQ(vuota.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);

    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 1, 5);
    TDDTForm& f = finestra();
    f.show();
    ASSERT_TRUE(f.Posiziona(id));
    auto tasto = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(f.GridLista, &e);
    };
    // The rows tab opens the rows; the list tab closes them, storing what
    // changed.
    f.TabSet->setCurrentIndex(1);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    f.FrameDDTTestoButton1->ButtonNuovo->click();
    plat::MemTable& t = f.FrameDDTTestoEdit1->TableTesto();
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Aggiunta"));
    f.TabSet->setCurrentIndex(0);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("2"));
    // F12 on the list opens the rows, F11 on the rows goes back to the list,
    // F12 on the rows closes them and shows the search page.
    tasto(Qt::Key_F12);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(f.TabSet->currentIndex(), 1);
    tasto(Qt::Key_F11);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_EQ(f.TabSet->currentIndex(), 0);
    tasto(Qt::Key_F12);
    tasto(Qt::Key_F12);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaRicerche);
    EXPECT_EQ(f.TabSet->currentIndex(), 2);
    // The rows were closed on the way: another window may lock the note.
    TDDTForm& altra = finestra(false, secondoUtente);
    ASSERT_TRUE(altra.Posiziona(id));
    altra.VaiAlTesto();
    EXPECT_FALSE(altra.TestoSolaLettura());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(DDTFormTest, TheRowsPageIsMadeWhenFirstShownOrReachedWithItsCommandsAndPopupAsBefore)
{
    const qint64 id = notaUnaRiga();
    TDDTForm& f = finestra();
    EXPECT_FALSE(f.FrameDDTTestoEdit1.Costruito());
    EXPECT_FALSE(f.FrameDDTTestoButton1.Costruito());
    EXPECT_FALSE(f.ButtonEscFT.Costruito());
    EXPECT_FALSE(f.FrameDDTEdit2_1.Costruito());
    EXPECT_FALSE(f.FrameDDTTestoRapido1.Costruito());
    EXPECT_FALSE(f.PaginaCostruita(TEditorDocumento::PaginaTesto));

    // Reached by code on the list page: the page is made in place, its bar
    // off as the list page leaves it.
    QPushButton* nuova = f.FrameDDTTestoButton1->ButtonNuovo;
    ASSERT_TRUE(f.FrameDDTTestoEdit1.Costruito());
    EXPECT_EQ(f.FrameDDTTestoEdit1.Costruito()->parentWidget(), f.PaginaNotebook(TEditorDocumento::PaginaTesto));
    EXPECT_EQ(f.FrameDDTTestoButton1.Costruito()->parentWidget(), f.PaginaNotebook(TEditorDocumento::PaginaTesto));
    ASSERT_TRUE(f.ButtonEscFT.Costruito());
    EXPECT_EQ(f.ButtonEscFT.Costruito()->parentWidget(), f.FrameDDTTestoEdit1.Costruito());
    EXPECT_TRUE(f.GridTesto->model());
    EXPECT_FALSE(nuova->isEnabled());
    EXPECT_FALSE(f.FrameDDTEdit2_1.Costruito());

    // A popup asked for before the page was ever made makes it first: the
    // row editor's items stand where they always stood, after the
    // locations' and before the price tools' separator.
    TDDTForm& g = finestra();
    emit g.PopupTesto->aboutToShow();
    ASSERT_TRUE(g.FrameDDTTestoEdit1.Costruito());
    QStringList voci;
    for (QAction* a : g.PopupTesto->actions()) voci << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const int libero = voci.indexOf(QStringLiteral("Testo libero"));
    ASSERT_GT(libero, 0) << voci.join(" | ").toStdString();
    EXPECT_EQ(voci.mid(libero - 1, 6),
              (QStringList{QStringLiteral("Duplica/splitta tutto doc dopo barcode ver."), QStringLiteral("Testo libero"),
                           QStringLiteral("Inserisci riferimento fattura"),
                           QStringLiteral("Aggiungi omaggio abbinato ad articolo corrente"), QStringLiteral("-"),
                           QStringLiteral("Ricalcola prezzi")}))
        << voci.join(" | ").toStdString();

    // Opened on a window on screen: the rows load, each bar command answers
    // once (the import's help is its own, not "not available" as well), and
    // the bar's Chiudi goes back to the list.
    TDDTForm& h = righeAperte(id);
    ASSERT_EQ(h.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTesto));
    EXPECT_EQ(h.FrameDDTTestoEdit1->TableTesto().recordCount(), 1);
    EXPECT_TRUE(h.FrameDDTTestoEdit1.Costruito()->isVisible());
    EXPECT_TRUE(h.FrameDDTTestoButton1->ButtonChiudi->isEnabled());
    messaggi.clear();
    h.FrameDDTTestoEdit1->ButtonImportHelp->click();
    EXPECT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
    messaggi.clear();
    h.FrameDDTTestoButton1->ButtonChiudi->click();
    EXPECT_EQ(h.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));
    EXPECT_EQ(h.findChildren<TFrameDDTTestoEdit*>().size(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // The quick rows open on their own page, made as it is shown, and leave
    // the rows page unmade.
    TDDTForm& q = finestra();
    q.show();
    ASSERT_TRUE(q.Posiziona(id));
    q.VaiAlTesto(true);
    ASSERT_EQ(q.NoteBook->currentIndex(), int(TEditorDocumento::PaginaTestoRapido));
    ASSERT_TRUE(q.FrameDDTTestoRapido1.Costruito());
    EXPECT_TRUE(q.FrameDDTTestoRapido1.Costruito()->isVisible());
    EXPECT_FALSE(q.FrameDDTTestoEdit1.Costruito());
    EXPECT_FALSE(q.FrameDDTTestoButton1.Costruito());

    // Above profile 200 the prices are hidden in frames made after the
    // opening, and a window closed with its pages never made closes.
    TDDTForm& r = finestra(false, utenteRistretto);
    EXPECT_FALSE(r.FrameDDTTestoEdit1.Costruito());
    EXPECT_FALSE(r.FrameDDTEdit2_1.Costruito());
    EXPECT_TRUE(r.FrameDDTTestoEdit1->EditPrezzo->isHidden());
    EXPECT_TRUE(r.FrameDDTEdit2_1->EditTotale->isHidden());
    TDDTForm& c = finestra();
    c.close();
    EXPECT_FALSE(c.FrameDDTTestoEdit1.Costruito());
}

// At the size the editor opens with, every button of the rows page shows its
// whole caption, also after the window's own checks a moment after it shows
// (the test screen is smaller than the editor).
TEST_F(DDTFormTest, TheRowsPageShowsEveryButtonWholeAtItsOpeningSize)
{
    TDDTForm& f = righeAperte(notaUnaRiga());
    ASSERT_TRUE(testing_support::AttendiControlliSchermo(&f));
    QStringList tagliati;
    for (QPushButton* b : f.FrameDDTTestoEdit1->findChildren<QPushButton*>())
        if (b->isVisible() && b->width() < b->sizeHint().width())
            tagliati << b->text() + QLatin1Char(' ') + QString::number(b->width()) + QLatin1Char('<') +
                            QString::number(b->sizeHint().width());
    EXPECT_TRUE(tagliati.isEmpty()) << tagliati.join(QStringLiteral(", ")).toStdString() << " at " << f.width() << "x"
                                    << f.height();
    testing_support::saveScreenshot(&f, QStringLiteral("righe-ddt-apertura"));
}

TEST_F(DDTFormTest, PricesAreHiddenAboveProfile200)
{
    const int capo = inst.addUser(QStringLiteral("capo"), QString(), 200);
    inst.setUserParameter(capo, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 1, 5);
    for (const auto& [chi, visibili] : {std::pair{capo, true}, std::pair{utenteRistretto, false}}) {
        TDDTForm& f = finestra(false, chi);
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        for (const char* c : {"PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO"})
            EXPECT_EQ(colonnaVisibile(f, QString::fromLatin1(c)), visibili) << c << " profile " << chi;
        EXPECT_TRUE(colonnaVisibile(f, QStringLiteral("DESCRIZIONE")));
        f.ChiudiRighe();
    }
}

// The rows grid as the rows open, by the key, by code or by the tab, and
// again: the second article code's column as the company's setting says,
// the layout the user stored (a width, a column hidden, and the width
// another program stored since the last opening), the rows read.
TEST_F(DDTFormTest, TheRowsGridShowsTheSecondCodeAndTheStoredLayoutAtEveryOpening)
{
    const qint64 id = notaUnaRiga();
    auto colonna = [](TDDTForm& f, const char* nome) {
        auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
        return m ? m->columnOfField(QString::fromLatin1(nome)) : -1;
    };
    auto tasto = [](TDDTForm& f, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(f.GridLista, &e);
    };
    for (const bool secondo : {false, true}) {
        SCOPED_TRACE(secondo ? "second code" : "no second code");
        (*contesto(utente))->SettaValoreTabX(QStringLiteral("CodArt2TestoDDT"), secondo ? QStringLiteral("1") : QStringLiteral("0"),
                                             false);
        {
            TDDTForm& f = righeAperte(id);
            ASSERT_GE(colonna(f, "DESCRIZIONE"), 0);
            f.GridTesto->setColumnWidth(colonna(f, "DESCRIZIONE"), 321);
            f.GridTesto->setColumnHidden(colonna(f, "UDM"), true);
            TTabXForm* ctx = *contesto(utente);
            SalvaColonneGriglia(ctx->IBDatabase1, ctx->NumUtente, f.ModuloDocumenti()->CodiceProgetto,
                                f.FrameDDTTestoEdit1->SituazioneGriglia(), f.GridTesto);
            f.ChiudiRighe();
            f.close();
        }
        TDDTForm& f = finestra();
        f.show();
        ASSERT_TRUE(f.Posiziona(id));
        // Between two openings another program (or this user elsewhere)
        // stores another width: the next opening of the rows shows it.
        const QString situazione = QString::number(f.FrameDDTTestoEdit1->SituazioneGriglia());
        int larghezza = 321;
        // By the key, by code, by the tab, and by the key again.
        for (const int via : {0, 1, 2, 0}) {
            SCOPED_TRACE(via);
            if (larghezza != 321) {
                sql(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = %1 WHERE CODICESITUAZIONE = %2 AND NOMECAMPO = 'DESCRIZIONE'")
                        .arg(larghezza)
                        .arg(situazione));
            }
            if (via == 0) tasto(f, Qt::Key_F12);
            else if (via == 1) f.VaiAlTesto();
            else f.TabSet->setCurrentIndex(1);
            ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
            auto* m = qobject_cast<plat::DatasetModel*>(f.GridTesto->model());
            ASSERT_TRUE(m);
            EXPECT_EQ(m->rowCount(), 1);
            EXPECT_EQ(m->data(m->index(0, colonna(f, "DESCRIZIONE"))).toString(), QStringLiteral("Articolo uno"));
            EXPECT_EQ(colonnaVisibile(f, QStringLiteral("CODICEARTICOLOCLIFOR")), secondo);
            EXPECT_EQ(f.GridTesto->columnWidth(colonna(f, "DESCRIZIONE")), larghezza);
            larghezza = larghezza == 321 ? 300 : larghezza + 10;
            EXPECT_TRUE(f.GridTesto->isColumnHidden(colonna(f, "UDM")));
            ASSERT_TRUE(f.ChiudiRighe());
        }
        f.close();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(DDTFormTest, PendingRowsRefuseTheClose)
{
    const qint64 id = notaUnaRiga();
    TDDTForm& f = righeAperte(id);
    f.FrameDDTTestoButton1->ButtonNuovo->click();
    EXPECT_TRUE(f.Stato.RigheModificate);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(messaggi.contains(
        QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
    // Saved, the rows are stored and the window closes.
    plat::MemTable& t = f.FrameDDTTestoEdit1->TableTesto();
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Seconda riga"));
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    EXPECT_FALSE(f.Stato.RigheModificate);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("2"));
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(DDTFormTest, TheEmptyRowLeftForTheNextEntryIsNotStored)
{
    const qint64 id = notaUnaRiga();
    TDDTForm& f = righeAperte(id);
    plat::MemTable& t = f.FrameDDTTestoEdit1->TableTesto();
    // A price changed, then a new row opened and left untouched: the save keeps the one row.
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(6);
    t.post();
    f.Stato.RigheModificate = true;
    f.FrameDDTTestoButton1->ButtonNuovo->click();
    ASSERT_EQ(t.state(), plat::Dataset::Insert);
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    EXPECT_FALSE(f.Stato.RigheModificate);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || '/' || CAST(MAX(PREZZOUNITARIO) AS INTEGER) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)),
              QStringLiteral("1/6"));
    // A new row with only a note typed is a row to keep.
    f.FrameDDTTestoButton1->ButtonNuovo->click();
    t.fieldByName(QStringLiteral("NOTE")).setValue(QStringLiteral("solo nota"));
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("2"));
}

TEST_F(DDTFormTest, AFailedSaveKeepsTheRowsAndSaysSoOnce)
{
    // A row added to a short note, and row 499 of a note of 500 rows: the
    // save is one transaction, so every old row is found again.
    struct Caso {
        int stored;
        int refused;
    };
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'");
    for (const Caso& c : {Caso{3, 4}, Caso{500, 499}}) {
        SCOPED_TRACE(c.stored);
        const qint64 id = nota(false);
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'ART1', 'Riga ' || :I, 1, 10, 10, 22); "
                           "I = I + 1; END END")
                .arg(c.stored)
                .arg(id));
        sql(QStringLiteral("CREATE TRIGGER RIGHEDDT_PROVA FOR RIGHEDDT BEFORE INSERT AS BEGIN IF (NEW.NRIGA = %1) "
                           "THEN EXCEPTION RIGA_RIFIUTATA; END")
                .arg(c.refused));
        TDDTForm& f = finestra();
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        plat::MemTable& t = f.FrameDDTTestoEdit1->TableTesto();
        t.last();
        f.FrameDDTTestoButton1->ButtonNuovo->click();
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("L'ultima"));
        t.post();
        messaggi.clear();
        QFile::remove(fileErrore(QStringLiteral("errore.sql")));
        f.FrameDDTTestoButton1->ButtonMemorizza->click();
        // One message, with the engine's reason after the text.
        ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
        EXPECT_TRUE(
            messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante il salvataggio del testo\r\n\r\n")));
        EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("riga rifiutata")));
        EXPECT_TRUE(f.Stato.RigheModificate);
        EXPECT_EQ(t.recordCount(), c.stored + 1);
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND DESCRIZIONE = "
                                     "'Riga ' || NRIGA").arg(id)),
                  QString::number(c.stored));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)),
                  QString::number(c.stored));
        EXPECT_TRUE(QFile::exists(fileErrore(QStringLiteral("errore.sql"))));
        // Without the refusal the same rows are stored, the quote as "´".
        sql("DROP TRIGGER RIGHEDDT_PROVA");
        messaggi.clear();
        f.FrameDDTTestoButton1->ButtonMemorizza->click();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")
                          .arg(id)
                          .arg(c.stored + 1)),
                  QStringLiteral("L´ultima"));
        f.ChiudiRighe();
    }
}

TEST_F(DDTFormTest, AStoreAndARefreshLeaveNoSnapshotWhileTheWindowWaitsAndTheListShowsWhatIsCommitted)
{
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'");
    sql("CREATE TRIGGER RIGHEDDT_PROVA FOR RIGHEDDT BEFORE INSERT AS BEGIN IF (NEW.DESCRIZIONE = 'Rifiutata') THEN "
        "EXCEPTION RIGA_RIFIUTATA; END");
    const qint64 id = notaUnaRiga();
    TDDTForm& f = righeAperte(id);
    plat::Database& db = f.Contesto()->IBDatabase1;
    plat::MemTable& t = f.FrameDDTTestoEdit1->TableTesto();
    // Once control is back in the event loop, nothing but read-only
    // read-committed transactions (the list's, the lock's) on the window's
    // attachment: no snapshot, nothing that writes.
    const auto inAttesa = [&](const char* dopo) {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::TransazioniAttive(db, testing_support::TransazioniContate::NonSoloLettura), 0)
            << "after " << dopo;
    };
    // Another note, which another user changes while the window holds this one.
    const qint64 altra = nota(false, QStringLiteral("2"));
    // The carrier the list shows on the other note, read without moving
    // the list.
    const auto vettore = [&] {
        plat::Query& l = f.QueryLista;
        l.fetchAll();
        const int cId = l.fieldIndex(QStringLiteral("ID")), cVettore = l.fieldIndex(QStringLiteral("VETTORE"));
        for (int r = 0; r < l.recordCount(); ++r)
            if (l.rowValue(r, cId).toLongLong() == altra) return l.rowValue(r, cVettore).toString();
        return QStringLiteral("-");
    };
    const auto righeScritte = [&] {
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || DESCRIZIONE, ' ') FROM (SELECT NRIGA, DESCRIZIONE FROM "
                                  "RIGHEDDT WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    };
    inAttesa("the rows' opening");
    // Another user's commit before the store is in the list the store
    // reads again, on the note stored, and the note is held again.
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'Vettore B' WHERE ID = %1").arg(altra));
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Prima riga"));
    t.post();
    f.Stato.RigheModificate = true;
    const auto prossima = [this] { return val(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong(); };
    const qint64 prima = prossima();
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    // The transactions the store's command starts, as the engine numbers
    // them: the store's own and its retained commit, two the engine takes
    // for itself, the lock's three (its transaction, read-only, the lock
    // row's write, the check) and one read after the store. The lock is let
    // go without a snapshot started in its place, the list's refresh does
    // not start the window's write transaction again, and the list reads on
    // its own read-only read-committed transaction, kept active.
    EXPECT_EQ(prossima() - prima - 1, 8);
    // The store's own transaction lasts to the end of the command, so that
    // the lock taken again after the store collects none of the row
    // versions the store deleted; it ends once the window waits.
    EXPECT_TRUE(f.Contesto()->IBTransaction1.inTransaction());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.Stato.RigheModificate);
    EXPECT_EQ(righeScritte(), QStringLiteral("1:Prima riga"));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(vettore(), QStringLiteral("Vettore B"));
    EXPECT_TRUE(f.BloccoTenuto());
    inAttesa("the store");
    // A refresh of the list reads what another user committed since, and
    // leaves nothing open either.
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'Vettore C' WHERE ID = %1").arg(altra));
    EXPECT_EQ(vettore(), QStringLiteral("Vettore B"));
    EXPECT_TRUE(f.AggiornaLista());
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_EQ(vettore(), QStringLiteral("Vettore C"));
    inAttesa("the refresh");
    // The next store is one transaction: a row refused leaves every row as
    // it was, and the rows are stored once the refused one is typed again.
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Riga cambiata"));
    t.post();
    t.last();
    f.FrameDDTTestoButton1->ButtonNuovo->click();
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Rifiutata"));
    t.post();
    f.Stato.RigheModificate = true;
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("riga rifiutata")));
    EXPECT_TRUE(f.Stato.RigheModificate);
    EXPECT_EQ(righeScritte(), QStringLiteral("1:Prima riga"));
    EXPECT_TRUE(f.BloccoTenuto());
    inAttesa("a refused store");
    messaggi.clear();
    t.last();
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Seconda riga"));
    t.post();
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(righeScritte(), QStringLiteral("1:Riga cambiata 2:Seconda riga"));
    EXPECT_TRUE(f.BloccoTenuto());
    inAttesa("the next store");
}

TEST_F(DDTFormTest, TheExternalCallRefreshesTheListWhenItAnswersZero)
{
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    plat::setProgramFolder(inst.programFolder());
    impostazione("ChiamateEsterneAbilitaDDT1", "1");
    impostazione("ChiamateEsterneDLLDDT1", "HookProva.dll");
    impostazione("ChiamateEsterneEtichettaDDT1", "Esporta");
    for (const auto& [funzione, aggiorna] : {std::pair{"Risposta0", true}, std::pair{"Risposta1", false}}) {
        SCOPED_TRACE(funzione);
        sql("DELETE FROM TABX WHERE NOME = 'ChiamateEsterneFunzioneDDT1'");
        impostazione("ChiamateEsterneFunzioneDDT1", funzione);
        const qint64 id = nota(false);
        TDDTForm& f = finestra();
        QPushButton* b = f.FrameDDTEdit1_1->ButtonChiamateEsterneDDT1;
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(b->text(), QStringLiteral("Esporta"));
        ASSERT_TRUE(f.Posiziona(id));
        f.IdDDTCorrente = QString::number(id);
        const int prima = f.QueryLista.recordCount();
        // A note another user adds shows only after a refresh.
        nota(false, QStringLiteral("99"));
        b->click();
        f.QueryLista.fetchAll();
        EXPECT_EQ(f.QueryLista.recordCount(), prima + (aggiorna ? 1 : 0));
        EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    }
    // A function the library lacks is named.
    sql("UPDATE TABX SET TESTO = 'Manca' WHERE NOME = 'ChiamateEsterneFunzioneDDT1'");
    TDDTForm& f = finestra();
    f.FrameDDTEdit1_1->ButtonChiamateEsterneDDT1->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovata funzione Manca nel file HookProva.dll")});
}

} // namespace

TEST_F(DDTFormTest, AReadOnlyUserConsultsTheNoteTheHistoryOpens)
{
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    inst.setUserParameter(lettore, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
    const qint64 id = nota(false, QString());
    riga(false, id, 1, "ART1", "Articolo uno", 4, 5);
    RegistraEditorDDT();
    // What any attempt of a read-only user could change: the notes, their
    // numbers and movement marks, their rows.
    auto istantanea = [&] {
        return val(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM DDT) || '/' || "
            "(SELECT LIST(ID || ':' || COALESCE(NDOCUMENTO, '') || ':' || COALESCE(SCARICATO, 0), ',') FROM DDT) || '/' || "
            "(SELECT LIST(CODICEDOCUMENTO || ':' || NRIGA || ':' || CODICEARTICOLO || ':' || QUANTITAINCIFRE, ',') "
            "FROM RIGHEDDT) FROM RDB$DATABASE"));
    };
    struct Caso {
        int chi;
        bool solaLettura;
    };
    for (const Caso& c : {Caso{lettore, true}, Caso{utente, false}}) {
        SCOPED_TRACE(c.chi);
        TRichiestaDocumento r;
        r.SlotContesto = contesto(c.chi);
        r.Tipo = QStringLiteral("DDT");
        r.Linea = QStringLiteral("DDT1");
        r.ID = id;
        r.SalvaUltimaLinea = false;
        const QString prima = istantanea();
        plat::ModalDriver d([&](plat::Form& form) {
            auto& w = static_cast<TDDTForm&>(form);
            TFrameDDTEdit1* l = w.FrameDDTEdit1_1;
            for (QPushButton* b : {l->ButtonNuovo, l->ButtonEdit, l->ButtonElimina, l->ButtonScaricaMagazzino})
                EXPECT_EQ(b->isEnabled(), !c.solaLettura) << b->text().toStdString();
            if (!c.solaLettura) {
                w.VaiAlTesto();
                EXPECT_FALSE(w.TestoSolaLettura());
                EXPECT_EQ(motivo(w), QString());
                w.ChiudiRighe();
                w.close();
                return;
            }
            // Every command that writes, however reached, refuses and
            // writes nothing.
            messaggi.clear();
            w.FrameDDTEdit1_1ButtonNuovoClick();
            w.ModificaClick();
            EXPECT_FALSE(w.EliminaClick());
            w.FrameDDTEdit1_1ButtonScaricaMagazzinoClick();
            w.SegnalaIntegrazioniProntaClick();
            EXPECT_EQ(messaggi.texts().count(kUtenteNonAbilitato), 5) << messaggi.texts().join(" | ").toStdString();
            EXPECT_EQ(w.Stato.ModoTestata, TModoTestata::Consultazione);

            // The rows open read-only, without the note's lock, the reason
            // shown; a quantity changed anyway is not stored.
            messaggi.clear();
            w.VaiAlTesto();
            EXPECT_TRUE(w.TestoSolaLettura());
            EXPECT_EQ(motivo(w), TEditorDocumento::MotivoSolaConsultazione);
            EXPECT_TRUE(w.FrameDDTTestoEdit1->LabelSolaLettura->isVisibleTo(&w));
            EXPECT_EQ(w.GridTesto->editTriggers(), QAbstractItemView::NoEditTriggers);
            TDDTForm& altro = finestra(false, secondoUtente);
            ASSERT_TRUE(altro.Posiziona(id));
            altro.VaiAlTesto();
            EXPECT_FALSE(altro.TestoSolaLettura()) << "the reader holds the note's lock";
            // Its lock dropped without a closing (which would number the note).
            altro.Transazione2.restart();
            plat::MemTable& t = w.FrameDDTTestoEdit1->TableTesto();
            t.first();
            t.edit();
            t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(7);
            t.post();
            w.Stato.RigheModificate = true;
            w.MemorizzaRigheClick();
            w.NuovaRigaClick();
            w.EliminaRigaClick();
            EXPECT_EQ(messaggi.texts().count(kUtenteNonAbilitato), 3) << messaggi.texts().join(" | ").toStdString();
            // Leaving the rows neither stores, numbers nor moves the note.
            EXPECT_TRUE(w.ChiudiRighe());
            EXPECT_EQ(w.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
            w.close();
        });
        EditorDocumento(r.Tipo)(r);
        EXPECT_EQ(d.driven(), 1);
        EXPECT_TRUE(r.Trovato);
        if (c.solaLettura) EXPECT_EQ(istantanea(), prima);
    }
}

// The opening reads the window's settings and its list frame's at once:
// each still shapes the window as its own reading did (a user's own value
// only for that user), the frame holds none of them after the opening, and
// a setting changed from another connection shapes the next opening.
TEST_F(DDTFormTest, TheOpeningsSettingsShapeTheWindowAndItsListAndAreReadAgainAtTheNext)
{
    notaUnaRiga();
    {
        TDDTForm& f = finestra();
        TFrameDDTEdit1& l = *f.FrameDDTEdit1_1;
        EXPECT_TRUE(l.PanelOperatore->isHidden());
        EXPECT_FALSE(l.ButtonStampa2->isEnabled());
        EXPECT_TRUE(l.LabelPrebolle->isHidden());
        EXPECT_FALSE(l.ButtonAllegati->isHidden());
        EXPECT_TRUE(l.ButtonProduzione->isHidden());
        EXPECT_FALSE(l.LabelTipoDoc->isHidden());
        EXPECT_NE(f.NoteBook->maximumWidth(), 1003);
        EXPECT_FALSE(f.GestioneVeicoli);
        EXPECT_TRUE(l.PanelVeicolo->isHidden());
        EXPECT_EQ(f.GridLista->findChild<QMenu*>(QStringLiteral("PopupLista")), nullptr);
        EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieDDT")), QString());
        EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
        // With no stored sort the list is ordered on the key the schema
        // declares for its header table.
        EXPECT_TRUE(f.QueryLista.sql().simplified().endsWith(QStringLiteral("ORDER BY DDT.ID")))
            << f.QueryLista.sql().toStdString();
        finestre.clear();
    }
    // Written by the archive's own connection, as another user would.
    for (const char* n : {"ConsentiCambioOp", "AbilitaSegnalazPrebol", "DisabilitaAllegatiDoc", "AbilitaProduzSerDoc",
                          "AbilitaGestioneVeicoli", "AbilitaTagBrivon"})
        impostazione(QString::fromLatin1(n), QStringLiteral("1"));
    impostazione(QStringLiteral("ReportStampa2DDT"), QStringLiteral("DDT2"));
    impostazione(QStringLiteral("TitoloStampa2DDT"), QStringLiteral("Stampa packing"));
    impostazione(QStringLiteral("NCopieDDT"), QStringLiteral("3"));
    impostazione(QStringLiteral("NCopieDDTV"), QStringLiteral("2"));
    // The small notes are the user's own: a general row or another user's
    // leaves this user's window as it was.
    impostazione(QStringLiteral("NotePiccoleTestoDoc"), QStringLiteral("1"));
    impostazione(QStringLiteral("NotePiccoleTestoDoc"), QStringLiteral("1"), secondoUtente);
    {
        TDDTForm& f = finestra();
        TFrameDDTEdit1& l = *f.FrameDDTEdit1_1;
        EXPECT_FALSE(l.PanelOperatore->isHidden());
        EXPECT_TRUE(l.ButtonStampa2->isEnabled());
        EXPECT_EQ(l.ButtonStampa2->text(), QStringLiteral("Stampa packing"));
        EXPECT_FALSE(l.LabelPrebolle->isHidden());
        EXPECT_TRUE(l.ButtonAllegati->isHidden());
        EXPECT_FALSE(l.ButtonProduzione->isHidden());
        EXPECT_FALSE(l.LabelTipoDoc->isHidden());
        EXPECT_NE(f.NoteBook->maximumWidth(), 1003);
        EXPECT_TRUE(f.GestioneVeicoli);
        EXPECT_FALSE(l.PanelVeicolo->isHidden());
        EXPECT_NE(f.GridLista->findChild<QMenu*>(QStringLiteral("PopupLista")), nullptr);
        EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieDDT")), QStringLiteral("3"));
        EXPECT_EQ(f.Contesto()->GetV(QStringLiteral("NCopieDDTV")), QStringLiteral("2"));
        EXPECT_EQ(l.ImpostazioniApertura(), nullptr);
        finestre.clear();
    }
    impostazione(QStringLiteral("NotePiccoleTestoDoc"), QStringLiteral("1"), utente);
    TDDTForm& f = finestra();
    EXPECT_TRUE(f.FrameDDTEdit1_1->LabelTipoDoc->isHidden());
    EXPECT_EQ(f.NoteBook->maximumWidth(), 1003);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// The departure places are read when a note first shows one: the list page
// names the current note's place, and none for a code not listed.
TEST_F(DDTFormTest, TheListNamesTheCurrentNotesDeparturePlace)
{
    const qint64 id = notaUnaRiga();
    const qint64 altro = notaUnaRiga();
    const qint64 senza = notaUnaRiga();
    sql(QStringLiteral("INSERT INTO PARTENZ (CODICE, DESCRIZIONE) VALUES ('P1', 'Sede')"));
    sql(QStringLiteral("UPDATE DDT SET LUOGODIPARTENZA = 'P1' WHERE ID = %1").arg(id));
    sql(QStringLiteral("UPDATE DDT SET LUOGODIPARTENZA = 'PX' WHERE ID = %1").arg(altro));
    TDDTForm& f = finestra();
    TFrameDDTEdit1& l = *f.FrameDDTEdit1_1;
    for (const auto& [nota, testo] : {std::pair{id, "Sede"}, std::pair{altro, ""}, std::pair{id, "Sede"}, std::pair{senza, ""}}) {
        ASSERT_TRUE(f.Posiziona(nota));
        EXPECT_EQ(l.LabelPartenza->text(), QString::fromLatin1(testo)) << nota;
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}
