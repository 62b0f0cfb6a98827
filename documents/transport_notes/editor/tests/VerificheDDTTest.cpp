// The verification pages of the note editor with recording check frames
// registered as the picking subsystem would (entering each page, the end of
// each check, the page switch, the preview), and the small commands of the
// rows popup and of the list page (freeing an article, the exceptions
// switch, the pre-bill notices, the packing-list prints).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QApplication>
#include <functional>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// A check frame that writes each call into the test's diary and answers
// as the test sets it.
class FrameProva : public TFrameVerificaDDT {
public:
    // The diary is held by reference, not copied, so the list must outlive the frame. The fixture
    // passes its own member, which lets one list collect the calls of several frames in the order
    // they happen.
    FrameProva(QWidget* padre, const QString& nome, QStringList& diario)
        : TFrameVerificaDDT(padre), nome_(nome), diario_(diario)
    {
        // The button pointers belong to the base class, and this constructor fills them so that
        // the tests have something to click. Being children of the frame, the buttons are deleted
        // with it.
        ButtonFine = new QPushButton(QStringLiteral("Fine"), this);
        ButtonVisualizza = new QPushButton(QStringLiteral("Visualizza"), this);
        ButtonVerificaImballo = new QPushButton(QStringLiteral("Verifica &imballo"), this);
    }
    // With these defaults no step objects: the exit is allowed, no over-quantity stops it and the
    // saves succeed. A test therefore changes only the answer it is about.
    bool Uscita = true, Cartoni = false, Esuberi = true, Salva = true;
    int Ubicazioni = 0;
    TNotaVerifica Nota;

    // The note is copied into a member, so a test can still inspect what the editor handed over
    // after the call has returned. The diary records only that the call happened.
    void CaricaAnteprimaVerifica(const TNotaVerifica& n) override
    {
        Nota = n;
        scrivi("Carica");
    }
    // A diary word of its own is what lets a test tell this way of loading from the ordinary one,
    // since both leave the same kind of data in Nota.
    void CaricaAnteprimaVerificaVorna(const TNotaVerifica& n) override
    {
        Nota = n;
        scrivi("CaricaVorna");
    }
    // The call is written down before the answer is given, so a refused step still shows up as the
    // last entry of the diary. The expected lists in the tests count on this.
    bool ControlloUscita() override { scrivi("ControlloUscita"); return Uscita; }
    // The two mode questions are const and leave no trace in the diary. The editor may ask them as
    // often as it likes without changing the expected step lists.
    bool ModoCartoni() const override { return Cartoni; }
    int ModoUbicazioni() const override { return Ubicazioni; }
    bool ControlloEsuberiVyk() override { scrivi("ControlloEsuberiVyk"); return Esuberi; }
    void AnnullaFiltro() override { scrivi("AnnullaFiltro"); }
    void RiportaUbicazioni() override { scrivi("RiportaUbicazioni"); }
    // Both saves share the answer in Salva and differ only in the diary word, which shows which of
    // the two the editor chose.
    bool SalvaDatiPackingListColli() override { scrivi("SalvaDatiPackingListColli"); return Salva; }
    bool SalvaDatiPackingListColliVyk() override { scrivi("SalvaDatiPackingListColliVyk"); return Salva; }
    void SalvaAspettoGriglia() override { scrivi("SalvaAspettoGriglia"); }
    void CaricaColliPkList(qint64 id) override { scrivi("CaricaColliPkList " + QString::number(id)); }
    void StampaPackingList(TModoPackingList modo, qint64 id) override
    {
        scrivi("StampaPackingList " + QString::number(int(modo)) + " " + QString::number(id));
    }

private:
    // The frame's name goes in front of the call, so that when two frames work in one test, as in
    // the passage from the barcode to the packing check, the diary also shows which one was
    // called.
    void scrivi(const QString& s) { diario_ << nome_ + QLatin1Char(' ') + s; }
    QString nome_;
    QStringList& diario_;
};

class VerificheDDTTest : public testing_support::FinestraNoteProva {
protected:
    // The base class tears down first, and only then are the registrations overwritten with empty
    // handlers. The handlers capture this fixture or locals of a test body, so one left behind
    // would refer to objects that are gone, and the test that expects no picking frames would
    // depend on the order of the tests.
    void TearDown() override
    {
        FinestraNoteProva::TearDown();
        for (const QString& n : {Finestre::VerificaBarcodeDDT, Finestre::VerificaImballoDDT, Finestre::VerificaBarcodeDDTCar,
                                 Finestre::StampaDDT, Finestre::SegnalazPrebol})
            RegistraApertura(n, {});
    }
    // The three check frames, as the picking subsystem registers them.
    void registraFrame()
    {
        for (const auto& [entrata, nome] : {std::pair{Finestre::VerificaBarcodeDDT, "Barcode"},
                                            std::pair{Finestre::VerificaImballoDDT, "Imballo"},
                                            std::pair{Finestre::VerificaBarcodeDDTCar, "Car"}}) {
            // The name becomes a QString that the handler captures by value, because the handler
            // runs when a window asks for its frame, long after this loop has ended.
            const QString n = QString::fromLatin1(nome);
            // The handler answers by filling Finestra in the request. The frame gets the requested
            // parent, and that is what later allows it to be found again among the children of its
            // page.
            RegistraApertura(entrata, [this, n](TRichiestaApertura& r) { r.Finestra = new FrameProva(r.Padre, n, diario); });
        }
    }
    // These casts need a window made after registraFrame: without a registered frame the pointer
    // is null, as the first test shows. A frame of another type makes the reference cast throw,
    // which fails the test at once.
    static FrameProva& barcode(TDDTForm& f) { return dynamic_cast<FrameProva&>(*f.FrameDDTBarcodeVer1); }
    static FrameProva& imballo(TDDTForm& f) { return dynamic_cast<FrameProva&>(*f.FrameDDTImballoVer1); }
    static int pagina(TDDTForm& f) { return f.NoteBook->currentIndex(); }
    // A left click on a widget, press and release.
    static void clic(QWidget* w)
    {
        // A label has no click() of its own, so the two events are built by hand. On release the
        // set of held buttons is already empty, as Qt reports it for a real mouse. sendEvent
        // delivers directly, so the handler has finished when this function returns.
        const QPointF p(2, 2);
        QMouseEvent premi(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent rilascia(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                             Qt::NoModifier);
        QApplication::sendEvent(w, &premi);
        QApplication::sendEvent(w, &rilascia);
    }
    // Whether another user's editor finds the note locked.
    bool bloccataPerAltri(qint64 id, bool carico = false)
    {
        // The probe works from the second user's own connection and transaction. Asked with
        // nowait, the database reports a held lock at once as a conflict; a waiting transaction
        // would hang the test until the editor let go.
        TTabXForm* c = *contesto(secondoUtente);
        plat::Transaction tr(&c->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        const TRisultatoBlocco r = BloccaDocumento(tr, DescrittoreDDT(carico), QString::number(id));
        // Another failure would make the function return false, just like a free note, so it is
        // reported here as a test failure instead of passing for "not locked".
        EXPECT_NE(r.Esito, TEsitoBlocco::Errore) << r.Errore.toStdString();
        // When the note was free, the probe has just locked it itself. Ending the transaction
        // gives that lock back, otherwise the editor under test would meet it at its next step.
        tr.forceEnd();
        return r.Esito == TEsitoBlocco::Conflitto;
    }
    // The heads of the note's rows in row order ("-" for none), and its number.
    QString capi(qint64 id)
    {
        // LIST skips NULL values, so without the COALESCE a row with no head would vanish from the
        // result and the positions would shift. Two rows with heads NULL and 1 give "-|1".
        return val(QStringLiteral("SELECT LIST(C, '|') FROM (SELECT COALESCE(CAPOGRUPPO, '-') AS C FROM RIGHEDDT WHERE "
                                  "CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    QString numero(qint64 id) { return val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(id)); }
    // The note's rows opened and its barcode check entered.
    TDDTForm& inVerifica(qint64 id, bool carico = false)
    {
        // The diary is emptied between opening the note and the click, so it holds only what
        // entering the check caused. The window is returned even when the check was refused, so
        // the caller has to look at the page itself.
        TDDTForm& f = apri(id, carico);
        diario.clear();
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        return f;
    }

    QStringList diario;
};

TEST_F(VerificheDDTTest, WithoutThePickingFramesTheCheckIsNotAvailableAndTheRowsStayOpen)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& f = apri(id);
    EXPECT_EQ(f.FrameDDTBarcodeVer1, nullptr);
    f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});
    EXPECT_EQ(pagina(f), TEditorDocumento::PaginaTesto);
    EXPECT_FALSE(f.TestoSolaLettura());
    EXPECT_TRUE(bloccataPerAltri(id)) << "the rows keep their lock";
}

TEST_F(VerificheDDTTest, WithLocationsManagedEveryArticleRowNeedsItsProposedLocation)
{
    impostazione("GestioneUbicazioni", "1");
    registraFrame();
    const QString rifiuto = QStringLiteral("Si deve eseguire il PROPONI UBICAZIONI prima di poter fare la VERIFICA BARCODE");
    struct Caso {
        const char* nome;
        const char* ubicazione;   // of the article row; nullptr: NULL
        const char* note;
        bool entra;
    };
    // The first three cases each lack a part of what the check asks for: a location on the row and
    // the tag in its notes. Only the last has both and enters.
    for (const Caso& c : {Caso{"no location", nullptr, nullptr, false},
                          Caso{"location without the proposal's tag", "R1", "Imballo a parte", false},
                          Caso{"tag without location", "", " <TIPOUBICAZIONE=STOCK>", false},
                          Caso{"proposed location", "R1", " <TIPOUBICAZIONE=STOCK>", true}}) {
        SCOPED_TRACE(c.nome);
        const qint64 id = nota(false, QStringLiteral("0042"));
        riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
        // This row has no article and gets no location from the UPDATE below, which touches row 1
        // only. The last case enters all the same, showing that rows without an article are not
        // held to the rule.
        riga(false, id, 2, "", "Solo descrizione", 0, 0);
        sql(QStringLiteral("UPDATE RIGHEDDT SET UBICAZIONE = %1, NOTE = %2 WHERE CODICEDOCUMENTO = %3 AND NRIGA = 1")
                .arg(c.ubicazione ? "'" + QString::fromLatin1(c.ubicazione) + "'" : QStringLiteral("NULL"),
                     c.note ? "'" + QString::fromLatin1(c.note) + "'" : QStringLiteral("NULL"), QString::number(id)));
        messaggi.clear();
        TDDTForm& f = inVerifica(id);
        if (!c.entra) {
            EXPECT_EQ(messaggi.texts(), QStringList{rifiuto});
            EXPECT_EQ(pagina(f), TEditorDocumento::PaginaTesto);
            // An empty diary shows that the refusal comes before the frame is asked to load
            // anything, not merely before the page is switched.
            EXPECT_TRUE(diario.isEmpty()) << diario.join(" | ").toStdString();
            continue;
        }
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(pagina(f), TEditorDocumento::PaginaBarcodeVer);
        EXPECT_EQ(diario, QStringList{QStringLiteral("Barcode Carica")});
        const TNotaVerifica& n = barcode(f).Nota;
        EXPECT_EQ(n.Id, id);
        EXPECT_TRUE(n.ChiediRicarica);
        EXPECT_EQ(n.Linea, QStringLiteral("DDT1"));
        EXPECT_EQ(n.Numero, QStringLiteral("0042"));
        EXPECT_TRUE(bloccataPerAltri(id)) << "the note stays locked during the check";
    }
}

TEST_F(VerificheDDTTest, EachKindAndModelEntersItsOwnPageAndItsFineReopensTheRowsLocked)
{
    registraFrame();
    struct Caso {
        const char* nome;
        bool carico;
        const char* modello;
        int pagina;
        const char* caricata;
        void (TDDTForm::*fine)();
    };
    // The table pairs each kind of note with its page, the loading call expected there and the
    // editor method that ends that check. The VORNA case is an outgoing note too: the model
    // setting alone moves it from the barcode page to the packing page.
    for (const Caso& c : {Caso{"outgoing", false, "", TEditorDocumento::PaginaBarcodeVer, "Barcode Carica",
                               &TDDTForm::FrameDDTBarcodeVer1ButtonFineClick},
                          Caso{"VORNA", false, "VORNA", TEditorDocumento::PaginaImballoVer, "Imballo CaricaVorna",
                               &TDDTForm::FrameDDTImballoVer1ButtonFineClick},
                          Caso{"incoming", true, "", TEditorDocumento::PaginaCaricoBarcodeVer, "Car Carica",
                               &TDDTForm::FrameDDTCarBarcodeVer1ButtonFineClick}}) {
        SCOPED_TRACE(c.nome);
        // The setting written for the VORNA case would otherwise still be in the table when the
        // incoming note is tried, so each round starts by removing it.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ModelloPersonalizzazioni'"));
        if (*c.modello) impostazione("ModelloPersonalizzazioni", c.modello);
        const qint64 id = nota(c.carico, QStringLiteral("0007"), QDate(2024, 7, 3));
        riga(c.carico, id, 1, "ART1", "Articolo uno", 2, 10);
        TDDTForm& f = inVerifica(id, c.carico);
        EXPECT_EQ(pagina(f), c.pagina);
        EXPECT_EQ(diario, QStringList{QString::fromLatin1(c.caricata)});
        EXPECT_TRUE(bloccataPerAltri(id, c.carico));
        if (c.pagina == TEditorDocumento::PaginaImballoVer) {
            EXPECT_EQ(imballo(f).Nota.Numero, QStringLiteral("0007"));
            EXPECT_EQ(imballo(f).Nota.Data, QDate(2024, 7, 3));
        }
        // The window may not close while the frame refuses to be left;
        // neither does Fine leave the page.
        auto& frame = dynamic_cast<FrameProva&>(*f.NoteBook->widget(c.pagina)->findChild<TFrameVerificaDDT*>());
        // One refusal is tried against three ways out: the question the window asks before
        // closing, the closing itself and the Fine button. The page must be unchanged after them,
        // because the rest of the round goes on from it.
        frame.Uscita = false;
        EXPECT_FALSE(f.UscitaVerificaConsentita());
        EXPECT_FALSE(f.close());
        frame.ButtonFine->click();
        EXPECT_EQ(pagina(f), c.pagina);
        // Once the frame gives way, the exit is run through the method pointer of the case instead
        // of the button, so the handler named in the table is the one being checked.
        frame.Uscita = true;
        (f.*c.fine)();
        EXPECT_EQ(pagina(f), TEditorDocumento::PaginaTesto);
        EXPECT_FALSE(f.TestoSolaLettura());
        EXPECT_TRUE(bloccataPerAltri(id, c.carico)) << "locked again with the rows";
    }
}

TEST_F(VerificheDDTTest, TheCheckKeepsTheRowsLockAndOnlyAClosingStepThatWritesLetsItGo)
{
    registraFrame();
    // The width of five digits and the note 00099 below fix the number the unnumbered case must
    // receive: the next one, written with five digits, is 00100. Both notes fall in the current
    // year, the seed two days earlier.
    sql("UPDATE LINEE SET NCIFRENUMDOC = 5 WHERE NOME = 'DDT1'");
    const int anno = QDate::currentDate().year();
    nota(false, QStringLiteral("00099"), QDate(anno, 1, 10));
    // The query runs inside the editor's own transaction, so it returns the number of the
    // transaction that holds the rows' lock. The same number before and after the click means that
    // it never ended and the lock was held without a gap; a different one means it was closed and
    // the lock taken anew.
    auto numeroTransazione = [](TDDTForm& f) {
        plat::Statement st(f.Transazione2.database(), &f.Transazione2);
        st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        st.execQuery();
        return st.field(0).asInt64();
    };
    struct Caso {
        const char* nome;
        const char* numero;
        // Runs after the rows are inserted and before the window opens, so the editor finds the
        // prepared data already in place and does not yet hold a lock on the note.
        std::function<void(qint64)> prepara;
        // What the closing step wrote, read back; none when it writes nothing.
        std::function<QString(qint64)> scritto;
        // Compared only when scritto is set; the case that writes nothing leaves it unread.
        const char* atteso;
        bool stessoBlocco;
    };
    const Caso casi[] = {
        {"nothing to write", "0007", [](qint64) {}, nullptr, "", true},
        {"two heads in a group: the repair", "0008",
         [this](qint64 id) {
             // Both rows are made heads of group 1, and the first also loses its description. The
             // closing step is expected to clear the head on row 1 and keep it on row 2, which
             // reads back as "-|1".
             sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 1, DESCRIZIONE = '' WHERE "
                                "CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
             sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 1 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2")
                     .arg(id));
         },
         [this](qint64 id) { return capi(id); }, "-|1", false},
        {"unnumbered: the numbering", "", [](qint64) {}, [this](qint64 id) { return numero(id); }, "00100", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = nota(false, QString::fromLatin1(c.numero), QDate(anno, 1, 12));
        riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
        riga(false, id, 2, "ART2", "Articolo due", 1, 10);
        c.prepara(id);
        TDDTForm& f = apri(id);
        // Taken once the rows are open, so it is the number of the transaction already holding the
        // lock, ready to compare with the one found after the click.
        const qint64 prima = numeroTransazione(f);
        messaggi.clear();
        diario.clear();
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        EXPECT_EQ(pagina(f), TEditorDocumento::PaginaBarcodeVer);
        EXPECT_EQ(diario, QStringList{QStringLiteral("Barcode Carica")});
        EXPECT_EQ(messaggi.find(QStringLiteral("Errore")), -1) << messaggi.texts().join(" | ").toStdString();
        if (c.scritto) EXPECT_EQ(c.scritto(id), QString::fromLatin1(c.atteso));
        // Holds for all the cases: whether the transaction went on or was replaced, the note has
        // to be locked by the time the check page is showing.
        EXPECT_TRUE(bloccataPerAltri(id));
        EXPECT_EQ(numeroTransazione(f) == prima, c.stessoBlocco);
    }

    // An empty unnumbered note is deleted by the closing: no check, and
    // nothing left held.
    const qint64 vuota = nota(false, QString(), QDate(anno, 1, 12));
    TDDTForm& f = apri(vuota);
    messaggi.clear();
    // The closing step asks before deleting the empty note. Answering yes leads to the deletion,
    // after which there is no note left to check and the barcode page must not appear.
    messaggi.answerWhen(QStringLiteral("Eliminare il record selezionato?"), plat::mrYes);
    diario.clear();
    f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE ID = %1").arg(vuota)), "0");
    EXPECT_NE(pagina(f), TEditorDocumento::PaginaBarcodeVer);
    EXPECT_TRUE(diario.isEmpty());
    EXPECT_EQ(messaggi.find(QStringLiteral("Errore")), -1) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(VerificheDDTTest, FineOfTheBarcodeCheckRunsTheFramesStepsInOrderAndStopsAtARefusal)
{
    registraFrame();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;   // before the window is made
        std::function<void(FrameProva&)> imposta;
        QStringList passi;
        bool esce;
    };
    // Read together, the cases give the order of the exit. The over-quantity check comes first and
    // only in carton mode, then the filter is dropped and the frame is asked whether it may be
    // left. Picked locations are carried back before the cartons are saved, and the grid layout is
    // stored last, only after a successful carton save.
    const std::vector<Caso> casi{
        {"over-quantity in carton mode", [] {}, [](FrameProva& b) { b.Cartoni = true; b.Esuberi = false; },
         {"ControlloEsuberiVyk"}, false},
        {"exit refused", [] {}, [](FrameProva& b) { b.Uscita = false; }, {"AnnullaFiltro", "ControlloUscita"}, false},
        {"carton mode with picked locations", [] {},
         [](FrameProva& b) { b.Cartoni = true; b.Ubicazioni = 2; },
         {"ControlloEsuberiVyk", "AnnullaFiltro", "ControlloUscita", "RiportaUbicazioni", "SalvaDatiPackingListColliVyk",
          "SalvaAspettoGriglia"},
         true},
        {"carton save fails", [] {}, [](FrameProva& b) { b.Cartoni = true; b.Salva = false; },
         {"ControlloEsuberiVyk", "AnnullaFiltro", "ControlloUscita", "SalvaDatiPackingListColliVyk"}, false},
        {"KELV2012 packing list",
         [this] {
             // These settings are not withdrawn inside the loop, so the case stands last in the
             // list: one placed after it would run with the packing list switched on.
             impostazione("ModelloPersonalizzazioni", "KELV2012");
             impostazione("AbilitaPackingList", "1");
         },
         [](FrameProva&) {}, {"AnnullaFiltro", "ControlloUscita", "SalvaDatiPackingListColli"}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const qint64 id = nota(false);
        riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
        TDDTForm& f = inVerifica(id);
        ASSERT_EQ(pagina(f), TEditorDocumento::PaginaBarcodeVer);
        // The answers can be set only now, because the frame comes into being with the window.
        // Clearing the diary next removes the entry of the loading, leaving just the steps of
        // Fine.
        c.imposta(barcode(f));
        diario.clear();
        barcode(f).ButtonFine->click();
        QStringList attesi;
        for (const QString& p : c.passi) attesi << QStringLiteral("Barcode ") + p;
        EXPECT_EQ(diario, attesi);
        EXPECT_EQ(pagina(f), c.esce ? TEditorDocumento::PaginaTesto : TEditorDocumento::PaginaBarcodeVer);
    }
}

TEST_F(VerificheDDTTest, ThePackingCheckFromTheBarcodeCheckDropsTheLockAndTakesTheCheckTable)
{
    registraFrame();
    const qint64 id = nota(false, QStringLiteral("0009"));
    riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& f = inVerifica(id);
    // Any picked locations must reach the rows before the packing check starts, hence the
    // RiportaUbicazioni entry ahead of the loading. ControlloUscita is absent from the expected
    // list: passing to the packing check does not ask the barcode frame for permission to leave.
    barcode(f).Ubicazioni = 2;
    diario.clear();
    barcode(f).ButtonVerificaImballo->click();
    EXPECT_EQ(diario, (QStringList{"Barcode AnnullaFiltro", "Barcode RiportaUbicazioni", "Imballo Carica"}));
    EXPECT_EQ(pagina(f), TEditorDocumento::PaginaImballoVer);
    // The packing frame is handed a pointer to the barcode frame it was reached from, not a copy
    // of its data, so the barcode frame has to stay alive while the packing check is open.
    EXPECT_EQ(imballo(f).Nota.VerificaBarcode, f.FrameDDTBarcodeVer1);
    EXPECT_EQ(imballo(f).Nota.Numero, QStringLiteral("0009"));
    EXPECT_FALSE(bloccataPerAltri(id)) << "the packing check writes on its own";

    imballo(f).ButtonFine->click();
    EXPECT_EQ(pagina(f), TEditorDocumento::PaginaTesto);
    EXPECT_TRUE(bloccataPerAltri(id));
}

TEST_F(VerificheDDTTest, PreviewFromTheBarcodeCheckReloadsTheCartonsOnlyWhenThePreviewWasShown)
{
    registraFrame();
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& f = inVerifica(id);
    diario.clear();
    messaggi.clear();
    // No preview is registered yet, so the click ends in the "not available" message. The empty
    // diary shows that the cartons are not reloaded in that case.
    barcode(f).ButtonVisualizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});
    EXPECT_TRUE(diario.isEmpty()) << diario.join(" | ").toStdString();

    QStringList richieste;
    // The handler only notes the request and sets nothing in it, which is enough for the preview
    // to count as shown and for the cartons to be reloaded afterwards.
    RegistraApertura(Finestre::StampaDDT, [&](TRichiestaApertura& r) { richieste << r.Modo + QLatin1Char(' ') + r.Codice; });
    barcode(f).ButtonVisualizza->click();
    EXPECT_EQ(richieste, QStringList{QStringLiteral("Visualizza ") + QString::number(id)});
    EXPECT_EQ(diario, QStringList{QStringLiteral("Barcode CaricaColliPkList ") + QString::number(id)});
    EXPECT_EQ(pagina(f), TEditorDocumento::PaginaBarcodeVer);
}

TEST_F(VerificheDDTTest, PackingListPrintNeedsACartonOfTheNoteThatHoldsArticles)
{
    registraFrame();
    // The table may already be there, so the system catalogue is asked first; creating it a second
    // time would be a database error. Firebird stores unquoted names in capitals, hence the
    // spelling in the comparison.
    if (val("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PKLISTARTICOLI'") == QLatin1String("0"))
        sql("CREATE TABLE PKLISTARTICOLI (IDCOLLO INTEGER, ARTICOLO VARCHAR(30), QUANTITA DECIMAL(15,3))");
    const qint64 id = nota(false);
    TDDTForm& f = su(id);
    const QString nessuna = QStringLiteral("Nessuna informazione packing list da stampare");
    struct Caso {
        const char* nome;
        const char* sql;   // with %1 the note's ID
        const char* atteso;
    };
    // The cases build on one another and must keep their order. Carton 1 is added empty in the
    // second and filled only in the fourth. In between, carton 2 is full and carries the note's ID
    // but belongs to line ORD, so a match on the ID alone would wrongly print. Two articles in one
    // carton still give one print per command.
    for (const Caso& c :
         {Caso{"no cartons", "DELETE FROM PKLISTCOLLI", nullptr},
          Caso{"an empty carton", "INSERT INTO PKLISTCOLLI (ID, LINEADOC, IDDOC) VALUES (1, 'DDT1', %1)", nullptr},
          Caso{"a full carton of an order with the same ID",
               "INSERT INTO PKLISTCOLLI (ID, LINEADOC, IDDOC) VALUES (2, 'ORD', %1); "
               "INSERT INTO PKLISTARTICOLI (IDCOLLO, ARTICOLO, QUANTITA) VALUES (2, 'ART1', 1)",
               nullptr},
          Caso{"a carton with two articles", "INSERT INTO PKLISTARTICOLI (IDCOLLO, ARTICOLO, QUANTITA) VALUES (1, 'ART1', 1); "
                                             "INSERT INTO PKLISTARTICOLI (IDCOLLO, ARTICOLO, QUANTITA) VALUES (1, 'ART2', 1)",
               "ok"}}) {
        SCOPED_TRACE(c.nome);
        // Each statement is run on its own, so the text is cut at "; " after the ID is put in.
        // Using replace instead of arg also suits the first case, which has no placeholder.
        for (const QString& s : QString::fromLatin1(c.sql).replace(QStringLiteral("%1"), QString::number(id)).split(QStringLiteral("; "))) sql(s);
        messaggi.clear();
        diario.clear();
        f.FrameDDTEdit1_1->StampaPackingList->trigger();
        f.FrameDDTEdit1_1->StampaMultiOpzPackingList->trigger();
        if (!c.atteso) {
            EXPECT_EQ(messaggi.texts(), (QStringList{nessuna, nessuna}));
            EXPECT_TRUE(diario.isEmpty());
        } else {
            EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
            // The modes 0 and 2 tell the two commands apart. The printing goes through the barcode
            // frame although no check was entered here, so the frame is already there on the list
            // page.
            EXPECT_EQ(diario, (QStringList{"Barcode StampaPackingList 0 " + QString::number(id),
                                           "Barcode StampaPackingList 2 " + QString::number(id)}));
        }
    }

    // An empty list has no note to print.
    f.FrameDDTEdit1_1->ComboLinea->setCurrentIndex(f.FrameDDTEdit1_1->ComboLinea->findText(QStringLiteral("DCAR1")));
    sql(QStringLiteral("DELETE FROM RIGHEDDT"));
    sql(QStringLiteral("DELETE FROM DDT"));
    f.AggiornaLista();
    // Asserted rather than expected: if a note were still listed, the command below would be
    // answering a different situation.
    ASSERT_TRUE(f.ListaVuota());
    messaggi.clear();
    f.FrameDDTEdit1_1Stampapackinglist1Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un documento")});
}

TEST_F(VerificheDDTTest, APreBillChoiceChangesTheSelectedLineToTheNoticesLineAndOnlyPositionsOtherwise)
{
    sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('DDT2', 'DDT', 'DDTV', 4)");
    impostazione("LineaSegnalazPrebol", "DDT2");
    impostazione("AbilitaSegnalazPrebol", "1");
    const qint64 prima = nota(false);
    const qint64 scelta = nota(false);
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT2' WHERE ID = %1").arg(scelta));
    const qint64 ultima = nota(false);
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT2' WHERE ID = %1").arg(ultima));
    // The handler captures this variable by reference, so assigning it later changes the next
    // answer without registering the handler again.
    qint64 risposta = scelta;
    RegistraApertura(Finestre::SegnalazPrebol, [&](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori[QStringLiteral("ID")] = risposta;
    });
    TDDTForm& f = finestra();
    QComboBox* linea = f.FrameDDTEdit1_1->ComboLinea;
    // isVisibleTo asks whether the label would show if the window did, so the check does not
    // depend on the window really being on screen.
    ASSERT_TRUE(f.FrameDDTEdit1_1->LabelPrebolle->isVisibleTo(&f));

    // No line selected: every line is listed, the list only moves.
    linea->setCurrentIndex(linea->findText(QString()));
    // Setting the index from code does not emit the combo's activated signal, which belongs to a
    // choice by the user, so the handler for the choice is called by hand.
    f.FrameDDTEdit1_1->ComboLineaSelect();
    // The list starts on a note other than the answer, so that landing on the chosen one proves a
    // move.
    ASSERT_TRUE(f.Posiziona(prima));
    clic(f.FrameDDTEdit1_1->LabelPrebolle);
    EXPECT_EQ(linea->currentText(), QString());
    EXPECT_EQ(f.IdListaCorrente(), QString::number(scelta));
    EXPECT_EQ(f.IdDDTCorrente, QString::number(scelta));

    // Another line selected: the notices' line takes its place.
    linea->setCurrentIndex(linea->findText(QStringLiteral("DDT1")));
    f.FrameDDTEdit1_1->ComboLineaSelect();
    // This note is on line DDT2 while the list shows DDT1, so it can be reached only by changing
    // the line first. It also differs from the previous answer, so an old position cannot pass for
    // the new one.
    risposta = ultima;
    f.FrameDDTEdit1_1ButtonPrebolleClick();
    EXPECT_EQ(linea->currentText(), QStringLiteral("DDT2"));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(ultima));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // Left without a choice: nothing moves.
    RegistraApertura(Finestre::SegnalazPrebol, [](TRichiestaApertura&) {});
    // The list is put on a note other than the last answer, so a move repeated from the earlier
    // choice would be noticed.
    ASSERT_TRUE(f.Posiziona(scelta));
    f.FrameDDTEdit1_1ButtonPrebolleClick();
    EXPECT_EQ(f.IdListaCorrente(), QString::number(scelta));
}

TEST_F(VerificheDDTTest, SuspendedExceptionsComeBackWhenTheMarkIsCleared)
{
    impostazione(QStringLiteral("AbilitaSegnEcc"), QStringLiteral("1"));
    sql(QStringLiteral("INSERT INTO ECCEZIONIF (ID, CODICE, CODICEARTICOLO, CODICEFORNITORE, DATAINIZIOVALIDITA, "
                       "DATAFINEVALIDITA, ATTIVA, DESCRIZIONE) VALUES (1, 'E1', 'ART1', '2000', '2024-01-01', "
                       "'2024-12-31', '1', 'Netto fornitore')"));
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& f = apri(id, true);
    int mostrate = 0;
    // The driver deals with the modal window while the call that opened it is still waiting;
    // without the close that call would not return. Counting the windows tells a suspended search
    // (0) from an active one (1).
    plat::ModalDriver drv([&](plat::Form& w) {
        EXPECT_NE(dynamic_cast<TIntEccezDocForm*>(&w), nullptr) << w.windowTitle().toStdString();
        ++mostrate;
        w.close();
    });
    righe().first();
    QAction* voce = f.Disabilitatemporaneamenteeccezioni1;
    ASSERT_TRUE(voce->isCheckable());
    // trigger() lets Qt flip the mark before the handler runs, while the direct call further down
    // flips nothing beforehand. The mark must be right after both, so the handler has to set it
    // from the suspension itself and not trust the state it finds.
    voce->trigger();
    EXPECT_TRUE(voce->isChecked());
    f.FrameDDTTestoEdit1->Comandi()->CercaEccArtCorrente();
    EXPECT_EQ(mostrate, 0);

    f.Disabilitatemporaneamenteeccezioni1Click();
    EXPECT_FALSE(voce->isChecked());
    f.FrameDDTTestoEdit1->Comandi()->CercaEccArtCorrente();
    EXPECT_EQ(mostrate, 1) << "the exceptions window again";

    // Switched off from the exceptions window itself: the mark follows as
    // the popup opens, and one click brings the window back.
    f.FrameDDTTestoEdit1->EccezioniDisabilitate = true;
    // Emitting the signal by hand runs what the popup does on opening without showing a menu that
    // would wait for the user. Until then the mark is still clear although the flag is already
    // set.
    emit f.PopupTesto->aboutToShow();
    EXPECT_TRUE(voce->isChecked());
    voce->trigger();
    EXPECT_FALSE(f.FrameDDTTestoEdit1->EccezioniDisabilitate);
}

TEST_F(VerificheDDTTest, FreeingTheArticleIsRefusedWithoutRowsAndOnReadOnlyRows)
{
    struct Caso {
        const char* nome;
        bool conRiga, movimentata;
        const char* avviso;
    };
    for (const Caso& c : {Caso{"no rows", false, false, "Nessuna riga presente"},
                          Caso{"moved note", true, true, "Testo in sola lettura"},
                          Caso{"editable row", true, false, nullptr}}) {
        SCOPED_TRACE(c.nome);
        const qint64 id = nota(false);
        if (c.conRiga) riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
        // Set before the window opens, so the editor loads the note as already moved and shows its
        // rows as read-only.
        if (c.movimentata) sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id));
        TDDTForm& f = apri(id);
        messaggi.clear();
        f.Liberacodicearticolo1->trigger();
        EXPECT_EQ(messaggi.texts(), c.avviso ? QStringList{QString::fromLatin1(c.avviso)} : QStringList());
        // Without rows there is no record to read back, so the article is checked only in the
        // other two cases: kept as ART1 when refused, emptied when the row can be edited.
        if (c.conRiga) {
            righe().first();
            EXPECT_EQ(righe().fieldByName(QStringLiteral("CODICEARTICOLO")).asString(),
                      c.avviso ? QStringLiteral("ART1") : QString());
        }
    }
}

// The host told to stop closes the window on a check page without the
// page's exit: nothing asked, no cartons stored, the note free for others.
TEST_F(VerificheDDTTest, AProgramToldToQuitLeavesTheCheckPageWithoutItsExit)
{
    registraFrame();
    const qint64 id = nota(false, QStringLiteral("0007"), QDate(2024, 7, 3));
    riga(false, id, 1, "ART1", "Articolo uno", 2, 10);
    TDDTForm& f = inVerifica(id);
    ASSERT_EQ(pagina(f), TEditorDocumento::PaginaBarcodeVer);
    // In this state the ordinary exit would run the over-quantity check and then be refused. The
    // empty diary after the closing therefore shows that the exit was skipped, not that it
    // happened to succeed.
    barcode(f).Cartoni = true;
    barcode(f).Uscita = false;
    diario.clear();
    plat::Form::beginShutdown();
    // The shutdown state is static, shared by all forms of the process. The guard resets it when
    // the test body ends, even through an early return, so later tests do not close their windows
    // under it.
    struct FineArresto {
        ~FineArresto() { plat::Form::endShutdown(); }
    } fine;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(diario.isEmpty()) << diario.join(QLatin1Char(' ')).toStdString();
    // Closing the window must also end the transaction that held the note, even though none of the
    // page's own steps were run.
    EXPECT_FALSE(bloccataPerAltri(id));
}

} // namespace
