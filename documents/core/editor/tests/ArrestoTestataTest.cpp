// Every document editor on the skeleton (transport notes, invoices,
// customer orders, supplier orders, receipts) told to quit while its header
// page is open, on a temporary archive: a document made with "Nuovo" and
// never stored goes as its "Annulla" takes it away, a header stored stays,
// an edited header keeps its stored values; nothing is asked or told, and
// the document is free for another user. Told to quit on the rows page of a
// new document stored by the header's "Testo" and left without rows, each
// kind leaves the archive as the closing of its rows leaves it: the empty
// document deleted where the closing deletes it, kept where it keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FrameTestataDocumento.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/header/FrameOrdCEdit2.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "platform/ui/Form.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One editor kind: its header table, the party typed into its header, the
// user's last line, the window and the buttons the user presses.
struct Genere {
    const char* Nome;
    QString Tabella;
    QString Parte;
    QString Parametro, Linea;
    // The rows table and its column holding the header ID.
    QString Righe, Colonna;
    // The user's new documents get their number when their rows close
    // (outgoing notes with "NumDocDDT"): the closing deletes one left empty.
    bool NumeroAllaChiusura = false;
    std::function<TEditorDocumento*(TTabXForm**)> Crea;
    // The list page's "Nuovo" and edit buttons, and the header page.
    std::function<QPushButton*(TEditorDocumento&)> Nuovo, Modifica;
    std::function<TFrameTestataDocumento*(TEditorDocumento&)> Testata;
};

template <class F, class L, class T>
Genere genere(const char* nome, const char* tabella, const char* parte, const char* parametro, const char* linea,
              const char* righe, const char* colonna, std::function<F*(TTabXForm**)> crea, L* F::*lista, T F::*testata)
{
    return {nome,
            QString::fromLatin1(tabella),
            QString::fromLatin1(parte),
            QString::fromLatin1(parametro),
            QString::fromLatin1(linea),
            QString::fromLatin1(righe),
            QString::fromLatin1(colonna),
            false,
            [crea](TTabXForm** c) -> TEditorDocumento* { return crea(c); },
            [lista](TEditorDocumento& f) { return (static_cast<F&>(f).*lista)->ButtonNuovo; },
            [lista](TEditorDocumento& f) { return (static_cast<F&>(f).*lista)->ButtonEdit; },
            [testata](TEditorDocumento& f) -> TFrameTestataDocumento* { return (static_cast<F&>(f).*testata).get(); }};
}

Genere note()
{
    return genere<TDDTForm>("transport notes", "DDT", "1000", "UltimaLineaDDT", "DDT1", "RIGHEDDT", "CODICEDOCUMENTO",
                            std::function<TDDTForm*(TTabXForm**)>([](TTabXForm** c) { return new TDDTForm(nullptr, false, c); }),
                            &TDDTForm::FrameDDTEdit1_1, &TDDTForm::FrameDDTEdit2_1);
}

// Outgoing notes of a "NumDocDDT" user.
Genere noteNumerateAllaChiusura()
{
    Genere g = note();
    g.Nome = "transport notes numbered at their closing";
    g.NumeroAllaChiusura = true;
    return g;
}

std::vector<Genere> generi()
{
    return {
        note(),
        genere<TFattureForm>("invoices", "FATTURE", "1000", "UltimaLineaFT", "FT1", "RIGHE", "CODICEFATTURA",
                             std::function<TFattureForm*(TTabXForm**)>(
                                 [](TTabXForm** c) { return new TFattureForm(nullptr, c, false); }),
                             &TFattureForm::FrameFattureEdit1_1, &TFattureForm::FrameFattureEdit2_1),
        genere<TOrdCForm>("customer orders", "ORDC", "1000", "UltimaLineaORDC", "ORD", "RIGHEORDC", "CODICEDOCUMENTO",
                          std::function<TOrdCForm*(TTabXForm**)>([](TTabXForm** c) { return new TOrdCForm(nullptr, c); }),
                          &TOrdCForm::FrameOrdCEdit1_1, &TOrdCForm::FrameOrdCEdit2_1),
        genere<TOrdFForm>("supplier orders", "ORDF", "2000", "UltimaLineaORDF", "OFB", "RIGHEORDF", "CODICEDOCUMENTO",
                          std::function<TOrdFForm*(TTabXForm**)>([](TTabXForm** c) { return new TOrdFForm(nullptr, c); }),
                          &TOrdFForm::FrameOrdFEdit1_1, &TOrdFForm::FrameOrdFEdit2_1),
        genere<TCorrispForm>("receipts", "CORRISP", "1000", "UltimaLineaCorrisp", "CO1", "RCORRISP", "CODICEDOCUMENTO",
                             std::function<TCorrispForm*(TTabXForm**)>(
                                 [](TTabXForm** c) { return new TCorrispForm(nullptr, c); }),
                             &TCorrispForm::FrameCorrispEdit1_1, &TCorrispForm::FrameCorrispEdit2_1),
    };
}

class ArrestoTestataTest : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        lineeFatture();
        ordiniFornitori();
        for (const Genere& g : generi())
            for (int u : {utente, secondoUtente})
                inst.setUserParameter(u, QStringLiteral("DITTA"), g.Parametro, g.Linea);
    }
    void TearDown() override
    {
        editori.clear();
        ArchivioCorrisp::TearDown();
    }
    TEditorDocumento& editore(const Genere& g, int chi = 0)
    {
        editori.emplace_back(g.Crea(contesto(chi ? chi : utente)));
        TEditorDocumento& f = *editori.back();
        f.show();
        QApplication::processEvents();
        return f;
    }
    // "Nuovo" on the list page: the new document's ID (empty when the
    // header page did not open on one).
    QString nuovo(const Genere& g, TEditorDocumento& f)
    {
        g.Nuovo(f)->click();
        QApplication::processEvents();
        if (f.Stato.ModoTestata != TModoTestata::Nuovo) return QString();
        return f.Stato.IdCorrente;
    }
    // The party typed into the header's code box, the box not left.
    static void digita(const Genere& g, TEditorDocumento& f, const QString& parte)
    {
        QLineEdit* e = g.Testata(f)->EditCodiceCliente;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, parte);
    }
    // The header as committed: "-" when it is gone, else its party.
    QString testata(const Genere& g, const QString& id)
    {
        if (val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(g.Tabella, id)) == QLatin1String("0"))
            return QStringLiteral("-");
        return val(QStringLiteral("SELECT COALESCE(CODICECLIENTE, '<NULL>') FROM %1 WHERE ID = %2").arg(g.Tabella, id));
    }
    QString numero(const Genere& g, const QString& id)
    {
        return val(QStringLiteral("SELECT COALESCE(NDOCUMENTO, '') FROM %1 WHERE ID = %2").arg(g.Tabella, id));
    }
    QString documenti(const Genere& g) { return val(QStringLiteral("SELECT COUNT(*) FROM %1").arg(g.Tabella)); }
    // The stored rows of `id`, "quantity" each, joined by "|".
    QString righe(const Genere& g, const QString& id)
    {
        return val(QStringLiteral("SELECT LIST(QUANTITAINCIFRE, '|') FROM %1 WHERE %2 = %3").arg(g.Righe, g.Colonna, id));
    }
    QString cancellazioni() { return val(QStringLiteral("SELECT COUNT(*) FROM LOGCANCDOC")); }
    // The user's new documents of the kind get their number when their rows
    // close, or at once.
    void numerazione(const Genere& g)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'NumDocDDT'"));
        if (g.NumeroAllaChiusura) impostazione(QStringLiteral("NumDocDDT"), QStringLiteral("1"), utente);
    }
    // "Nuovo", the party typed, and the header's "Testo": the header stored
    // and the rows page open on the new document; its ID.
    QString nuovoSulTesto(const Genere& g, TEditorDocumento& f)
    {
        const QString id = nuovo(g, f);
        if (id.isEmpty()) return id;
        digita(g, f, g.Parte);
        g.Testata(f)->ButtonTesto->click();
        QApplication::processEvents();
        if (f.Stato.ModoTestata != TModoTestata::Consultazione || f.NoteBook->currentIndex() != TEditorDocumento::PaginaTesto ||
            f.TestoSolaLettura())
            return QString();
        return id;
    }
    // The number the next new document takes, its header given up again.
    QString numeroSuccessivo(const Genere& g)
    {
        TEditorDocumento& f = editore(g);
        const QString id = nuovo(g, f);
        EXPECT_FALSE(id.isEmpty()) << testi();
        const QString n = numero(g, id);
        g.Testata(f)->ButtonAnnulla->click();
        return n;
    }
    // Another user edits the header of `id` and gives the edit up: the
    // document is free (its edit takes the lock).
    void liberoPerAltri(const Genere& g, const QString& id)
    {
        TEditorDocumento& altro = editore(g, secondoUtente);
        ASSERT_TRUE(altro.Posiziona(id.toLongLong()));
        messaggi.clear();
        g.Modifica(altro)->click();
        EXPECT_EQ(altro.Stato.ModoTestata, TModoTestata::Modifica) << testi();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        g.Testata(altro)->ButtonAnnulla->click();
        EXPECT_EQ(altro.Stato.ModoTestata, TModoTestata::Consultazione) << testi();
    }
    // The program's stop as the host runs it: the window closed without
    // asking (and kept: what the close left is what counts, not what
    // freeing the window ends); the windows refuse again as the test goes on.
    static bool arresto(TEditorDocumento& f)
    {
        plat::Form::beginShutdown();
        struct Fine {
            ~Fine() { plat::Form::endShutdown(); }
        } fine;
        return f.close();
    }
    std::string testi() const { return messaggi.texts().join(QStringLiteral(" | ")).toStdString(); }

    std::vector<std::unique_ptr<TEditorDocumento>> editori;
};

// A document made with "Nuovo" and never stored, its header typed into or
// not, goes at the stop as "Annulla" takes it away (its number given back
// or not as "Annulla" gives it); the header is not left behind in the
// archive, where the insert committed it (a rollback of the window's
// connection at its detach would not take it away).
TEST_F(ArrestoTestataTest, ANewDocumentNeverStoredGoesAsItsCancelTakesItAway)
{
    int finestreAperte = 0;
    plat::ModalDriver drv([&](plat::Form& w) {
        ++finestreAperte;
        w.close();
    });
    for (const Genere& g : generi()) {
        SCOPED_TRACE(g.Nome);
        const QString prima = documenti(g);
        // "Annulla" on a new header: what the stop must match.
        TEditorDocumento& a = editore(g);
        const QString annullato = nuovo(g, a);
        ASSERT_FALSE(annullato.isEmpty()) << testi();
        const QString numeroAnnullato = numero(g, annullato);
        g.Testata(a)->ButtonAnnulla->click();
        ASSERT_EQ(testata(g, annullato), QStringLiteral("-")) << testi();
        ASSERT_EQ(documenti(g), prima);
        for (const bool digitata : {false, true}) {
            SCOPED_TRACE(digitata ? "party typed" : "nothing typed");
            TEditorDocumento& f = editore(g);
            const QString id = nuovo(g, f);
            ASSERT_FALSE(id.isEmpty()) << testi();
            // The number the next new document takes after "Annulla".
            EXPECT_EQ(numero(g, id), numeroAnnullato);
            if (digitata) digita(g, f, g.Parte);
            messaggi.clear();
            EXPECT_TRUE(arresto(f));
            EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
            EXPECT_EQ(finestreAperte, 0);
            EXPECT_EQ(testata(g, id), QStringLiteral("-"));
            EXPECT_EQ(documenti(g), prima);
            // The next new document takes the number "Annulla" leaves.
            TEditorDocumento& dopo = editore(g);
            const QString successivo = nuovo(g, dopo);
            ASSERT_FALSE(successivo.isEmpty()) << testi();
            EXPECT_EQ(numero(g, successivo), numeroAnnullato);
            g.Testata(dopo)->ButtonAnnulla->click();
            EXPECT_EQ(documenti(g), prima);
        }
        editori.clear();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
}

// A new document the user stored stays at the stop as stored; its header
// edited again, a party typed and its box not left, keeps the stored
// values: the box's exit, which would hook the party (and, on an invoice,
// ask about the party's invoice holder), does not run. Either way nothing
// is asked and the document is free for another user.
TEST_F(ArrestoTestataTest, AStoredHeaderStaysAndAnEditedOneKeepsItsStoredValues)
{
    int finestreAperte = 0;
    plat::ModalDriver drv([&](plat::Form& w) {
        ++finestreAperte;
        w.close();
    });
    for (const Genere& g : generi()) {
        SCOPED_TRACE(g.Nome);
        const QString prima = documenti(g);
        TEditorDocumento& f = editore(g);
        const QString id = nuovo(g, f);
        ASSERT_FALSE(id.isEmpty()) << testi();
        digita(g, f, g.Parte);
        g.Testata(f)->ButtonMemorizza->click();
        QApplication::processEvents();
        ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << testi();
        ASSERT_EQ(testata(g, id), g.Parte) << testi();
        messaggi.clear();
        EXPECT_TRUE(arresto(f));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        EXPECT_EQ(testata(g, id), g.Parte);
        EXPECT_EQ(documenti(g).toInt(), prima.toInt() + 1);
        liberoPerAltri(g, id);

        // The stored header edited: another party typed, the stop comes.
        TEditorDocumento& e = editore(g);
        ASSERT_TRUE(e.Posiziona(id.toLongLong()));
        messaggi.clear();
        g.Modifica(e)->click();
        ASSERT_EQ(e.Stato.ModoTestata, TModoTestata::Modifica) << testi();
        digita(g, e, QStringLiteral("1500"));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        messaggi.clear();
        EXPECT_TRUE(arresto(e));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        EXPECT_EQ(testata(g, id), g.Parte);
        EXPECT_EQ(documenti(g).toInt(), prima.toInt() + 1);
        liberoPerAltri(g, id);
        editori.clear();
    }
    EXPECT_EQ(finestreAperte, 0);
}

// A new document stored by the header's "Testo" and left on the rows page
// without rows: the stop leaves the archive as the closing of the rows
// leaves it, without a word and without the closing's checks. A note
// numbered at its closing is deleted as the closing deletes it (after the
// question the stop does not ask: its deletion logged as the list's
// deletion logs it); the other kinds keep an empty document, and so does a
// note numbered at once. The next new document then takes the number it
// takes after the closing.
TEST_F(ArrestoTestataTest, AnEmptyNewDocumentOnTheRowsPageIsLeftAsItsClosingLeavesIt)
{
    int finestreAperte = 0;
    plat::ModalDriver drv([&](plat::Form& w) {
        ++finestreAperte;
        w.close();
    });
    std::vector<std::pair<Genere, bool>> casi;
    for (const Genere& g : generi()) casi.emplace_back(g, false);
    casi.emplace_back(noteNumerateAllaChiusura(), true);
    for (const auto& [g, eliminato] : casi) {
        SCOPED_TRACE(g.Nome);
        numerazione(g);
        const QString prima = documenti(g);
        // The closing of the rows: what the stop must match.
        TEditorDocumento& c = editore(g);
        const QString chiuso = nuovoSulTesto(g, c);
        ASSERT_FALSE(chiuso.isEmpty()) << testi();
        const QString logPrima = cancellazioni();
        messaggi.clear();
        messaggi.answerWhen(QStringLiteral("Eliminare il record selezionato?"), plat::mrYes);
        c.ChiudiRighe();
        ASSERT_EQ(testata(g, chiuso) == QStringLiteral("-"), eliminato) << testi();
        ASSERT_EQ(c.NoteBook->currentIndex(), TEditorDocumento::PaginaLista) << testi();
        const QString logChiusura = cancellazioni();
        ASSERT_EQ(logChiusura.toInt() - logPrima.toInt(), eliminato ? 1 : 0);
        const QString documentiChiusura = documenti(g);
        const QString dopoChiusura = numeroSuccessivo(g);
        editori.clear();
        messaggi.clear();
        if (!eliminato) sql(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(g.Tabella, chiuso));
        ASSERT_EQ(documenti(g), prima);

        TEditorDocumento& f = editore(g);
        const QString id = nuovoSulTesto(g, f);
        ASSERT_FALSE(id.isEmpty()) << testi();
        messaggi.clear();
        EXPECT_TRUE(arresto(f));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        EXPECT_EQ(finestreAperte, 0);
        EXPECT_EQ(testata(g, id) == QStringLiteral("-"), eliminato);
        EXPECT_EQ(documenti(g), documentiChiusura);
        EXPECT_EQ(cancellazioni().toInt() - logChiusura.toInt(), logChiusura.toInt() - logPrima.toInt());
        EXPECT_EQ(numeroSuccessivo(g), dopoChiusura);
        if (!eliminato) {
            EXPECT_EQ(testata(g, id), g.Parte);
            liberoPerAltri(g, id);
            sql(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(g.Tabella, id));
        }
        editori.clear();
    }
}

// A note numbered at its closing with a row typed on its rows page is no
// empty note: the stop keeps it. A row stored stays with it; a row typed and
// not stored is given up, as the stop gives up every row being typed (the
// closing would have stored it and kept the note).
TEST_F(ArrestoTestataTest, ANoteWithARowTypedStaysAtTheStop)
{
    const Genere g = noteNumerateAllaChiusura();
    numerazione(g);
    for (const bool memorizzata : {true, false}) {
        SCOPED_TRACE(memorizzata ? "row stored" : "row typed, not stored");
        TEditorDocumento& f = editore(g);
        const QString id = nuovoSulTesto(g, f);
        ASSERT_FALSE(id.isEmpty()) << testi();
        f.activateWindow();
        auto* m = qobject_cast<TModelloRighe*>(f.GridTesto->model());
        ASSERT_NE(m, nullptr);
        f.GridTesto->setFocus();
        f.GridTesto->setCurrentIndex(m->index(0, m->columnOfField(QStringLiteral("QUANTITAINCIFRE"))));
        QTest::keyClicks(f.GridTesto, QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The grid commits the cell from the event loop.
        QApplication::processEvents();
        ASSERT_TRUE(f.Stato.RigheModificate) << testi();
        if (memorizzata) {
            f.MemorizzaRigheClick();
            ASSERT_EQ(righe(g, id), QStringLiteral("2.0000")) << testi();
        }
        messaggi.clear();
        EXPECT_TRUE(arresto(f));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
        EXPECT_EQ(testata(g, id), g.Parte);
        EXPECT_EQ(numero(g, id), QString());
        EXPECT_EQ(righe(g, id), memorizzata ? QStringLiteral("2.0000") : QString());
        editori.clear();
    }
}

// An empty note numbered at its closing that the list's deletion refuses
// (it has an attachment: the closing would warn and keep it) stays at the
// stop, without the warning.
TEST_F(ArrestoTestataTest, AnEmptyNoteTheDeletionRefusesStaysWithoutAWord)
{
    const Genere g = noteNumerateAllaChiusura();
    numerazione(g);
    TEditorDocumento& f = editore(g);
    const QString id = nuovoSulTesto(g, f);
    ASSERT_FALSE(id.isEmpty()) << testi();
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                       "SELECT COALESCE(MAX(ID), 0) + 1, 'DDT', %1 FROM DOCESTERNICOLL")
            .arg(id));
    const QString logPrima = cancellazioni();
    messaggi.clear();
    EXPECT_TRUE(arresto(f));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    EXPECT_EQ(testata(g, id), g.Parte);
    EXPECT_EQ(cancellazioni(), logPrima);
}

} // namespace
