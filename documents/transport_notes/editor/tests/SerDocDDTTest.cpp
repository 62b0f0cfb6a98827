// The document barcode box of the list page: a note's code shows that note
// alone, an order's code opens the note that fulfils it or turns a
// committed order into one new note; the refusals create nothing and the
// box is empty after every scan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "documents/elab/DMVelmoElab.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// Each test seeds tables with SQL, opens a note window, scans a code into the box and then checks
// both the window and the tables. The order modules are built only when a test first asks for a
// committed order, so tests without orders never create them.
class SerDocDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the UPDATE of TIPIDOC further down changes rows that must
        // already exist.
        FinestraNoteProva::SetUp();
        // Customer-order commitments carry the fixed causal "OC".
        sql("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDCLICONQORD, DECORDCLICONQEV) VALUES ('OC', 'Ordine cliente', 1, 1)");
        sql("UPDATE TIPIDOC SET CAUMAG = 'OC' WHERE LINEA IN ('ORD', 'ORD2')");
        // A second line of outgoing notes.
        sql("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('DDT2', 'DDT', 'DDTW', 4)");
        // DDTW has to belong to DDT2, because the line inserted just above names it as its default
        // document type.
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('DDTW', 'DDT2', 'DDT deposito', 'C', '1')");
    }
    void TearDown() override
    {
        // The processing module holds addresses inside the documents module, so it is released
        // first, and both go before the base fixture tears down.
        elab_.reset();
        documenti_.reset();
        FinestraNoteProva::TearDown();
    }
    // An order of line "ORD2" (warehouse 1) for "1000" with ART3 2 at 10
    // and ART4 1 at 5, committed through the processing module.
    qint64 ordineImpegnato()
    {
        const qint64 o = ordine(QStringLiteral("ORD2"), QStringLiteral("0011"));
        rigaOrdine(o, 1, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 2, 10);
        rigaOrdine(o, 2, QStringLiteral("ART4"), QStringLiteral("Articolo quattro"), 1, 5);
        // Built once per test and reused: the refusal test calls this method once for each of its
        // cases.
        if (!elab_) {
            TTabXForm** ctx = contesto(utente);
            documenti_ = std::make_unique<TDataModuleLert>(ctx);
            documenti = documenti_.get();
            // The current warehouse is set before the commitment runs, matching warehouse 1 of the
            // order's line.
            documenti->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
            elab_ = std::make_unique<TDataModuleVelmoElab>(ctx);
            // The module receives the address of the pointer, not the pointer itself, which is why
            // documenti is a member and not a local variable.
            elab_->ModuloDocumenti = &documenti;
            elab_->ModuloMagazzino = &documenti->ModuloMagazzino;
        }
        // A local recorder takes the messages of the commitment, whose texts are printed if it
        // fails. The check is not fatal, so the order's ID is returned even then.
        plat::ScriptedMessages muto;
        EXPECT_TRUE(elab_->ImpegnoArticoliOrdC(QString::number(o))) << muto.texts().join(" | ").toStdString();
        return o;
    }
    // The code is read back from the stored order, so the tests scan what the order really carries
    // and assume nothing about its format.
    QString serDoc(qint64 ordine) { return val(QStringLiteral("SELECT SERDOC FROM ORDC WHERE ID = %1").arg(ordine)); }
    // Enter in the box after the code, as a scanner sends it; the messages shown.
    QStringList scansiona(TDDTForm& f, const QString& codice)
    {
        // Cleared first, so the returned texts belong to this scan alone.
        messaggi.clear();
        QLineEdit* box = f.FrameDDTEdit1_1->EditRicercaSerDoc;
        box->setText(codice);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // sendEvent delivers the key synchronously: when it returns, the scan has been handled and
        // its effects can be checked at once.
        QApplication::sendEvent(box, &invio);
        EXPECT_TRUE(box->text().isEmpty()) << codice.toStdString();
        return messaggi.texts();
    }
    // The IDs the list holds, in its order.
    QStringList lista(TDDTForm& f)
    {
        QStringList ids;
        // A query that is not open counts as an empty list.
        if (!f.QueryLista.active()) return ids;
        // The walk leaves the query at its end, so a test that needs the current note must read
        // IdListaCorrente before calling this.
        for (f.QueryLista.first(); !f.QueryLista.eof(); f.QueryLista.next())
            ids << f.QueryLista.fieldByName(QStringLiteral("ID")).asString();
        return ids;
    }
    QString note() { return val("SELECT COUNT(*) FROM DDT"); }

    TDataModuleLert* documenti = nullptr;
    // Declared before elab_ so that implicit destruction, which runs in reverse order, also drops
    // the processing module first.
    std::unique_ptr<TDataModuleLert> documenti_;
    std::unique_ptr<TDataModuleVelmoElab> elab_;
};

const QString kNessuno = QStringLiteral("Non è stato trovato nessun documento con questo barcode");

// Note a stays on line DDT1 and note b moves to DDT2, so a list restricted to the current line
// shows only a until a scan reaches b.
TEST_F(SerDocDDTTest, NoteCodeShowsThatNoteAloneAlsoFromAnotherLine)
{
    const qint64 a = nota(false, QStringLiteral("1"));
    const qint64 b = nota(false, QStringLiteral("2"));
    // The doubled quote is SQL escaping: the stored code is DDT2B'7, the text scanned below. A
    // lookup that pasted the code unescaped into its statement would break on it.
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT2', TIPODOCUMENTO = 'DDTW', SERDOC = 'DDT2B''7' WHERE ID = %1").arg(b));
    sql(QStringLiteral("UPDATE DDT SET SERDOC = 'DDT1A' WHERE ID = %1").arg(a));
    TDDTForm& f = finestra();
    ASSERT_EQ(f.FrameDDTEdit1_1->ComboLinea->currentText(), QStringLiteral("DDT1"));
    ASSERT_EQ(lista(f), QStringList{QString::number(a)});

    // The code of a note of another line, with a quote in it.
    EXPECT_TRUE(scansiona(f, QStringLiteral("DDT2B'7")).isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(lista(f), QStringList{QString::number(b)});
    // The filter keeps the ID of the note found, not the scanned code.
    EXPECT_EQ(f.FrameDDTRicerche1->FiltroIdSerDoc, QString::number(b));
    EXPECT_FALSE(f.PanelSelezione->isHidden());
    EXPECT_TRUE(f.EditSelezione->text().contains(QStringLiteral("Ricerca Ser. Doc."))) << f.EditSelezione->text().toStdString();
    // The line choice falls back to its first entry, since the note shown need not belong to the
    // line that was selected.
    EXPECT_EQ(f.FrameDDTEdit1_1->ComboLinea->currentIndex(), 0);

    // A second scan replaces the first filter; other keys and an empty box do nothing.
    EXPECT_TRUE(scansiona(f, QStringLiteral(" DDT1A ")).isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The code was scanned with a blank on each side, so the lookup has to ignore surrounding
    // blanks.
    EXPECT_EQ(lista(f), QStringList{QString::number(a)});
    f.FrameDDTEdit1_1->EditRicercaSerDoc->setText(QStringLiteral("DDT2B'7"));
    // The handler is called directly with Tab while the box holds b's code; the list must stay on
    // a.
    f.FrameDDTEdit1_1EditRicercaSerDocKeyDown(Qt::Key_Tab);
    EXPECT_EQ(lista(f), QStringList{QString::number(a)});
    EXPECT_TRUE(scansiona(f, QString()).isEmpty());

    // "Annulla Selez." of the search page drops the hidden filters with the rest.
    f.FrameDDTRicerche1->FiltroEmittente = QStringLiteral("1000");
    f.FrameDDTRicerche1->FiltroDestinatario = QStringLiteral("1000");
    f.MostraPagina(TEditorDocumento::PaginaRicerche);
    f.FrameDDTRicerche1->ButtonAnnullaSel->click();
    EXPECT_TRUE(f.FrameDDTRicerche1->FiltroIdSerDoc.isEmpty());
    EXPECT_TRUE(f.FrameDDTRicerche1->FiltroEmittente.isEmpty());
    EXPECT_TRUE(f.FrameDDTRicerche1->FiltroDestinatario.isEmpty());
    EXPECT_TRUE(f.PanelSelezione->isHidden());
    // Both notes are listed, although they belong to different lines: the scan had moved the line
    // choice off DDT1, and cancelling the selection does not bring it back.
    EXPECT_EQ(lista(f).size(), 2);

    // An unknown code.
    EXPECT_EQ(scansiona(f, QStringLiteral("NESSUNO")), QStringList{kNessuno});
    EXPECT_EQ(note(), QStringLiteral("2"));
}

// The order is committed and its code is valid, so on an outgoing window it could become a note;
// here the same code must count as unknown and leave the order untouched.
TEST_F(SerDocDDTTest, IncomingNotesNeverLookUpAnOrderCode)
{
    const qint64 o = ordineImpegnato();
    const qint64 c = nota(true, QStringLiteral("5"));
    sql(QStringLiteral("UPDATE DDTCAR SET SERDOC = 'CAR5' WHERE ID = %1").arg(c));
    TDDTForm& f = finestra(true);
    EXPECT_TRUE(scansiona(f, QStringLiteral("CAR5")).isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(lista(f), QStringList{QString::number(c)});

    EXPECT_EQ(scansiona(f, serDoc(o)), QStringList{kNessuno});
    EXPECT_EQ(val("SELECT COUNT(*) FROM DDTCAR"), QStringLiteral("1"));
    EXPECT_EQ(note(), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT FATTURATO FROM ORDC WHERE ID = %1").arg(o)), QStringLiteral("0"));
}

// Every case starts from a properly committed order and spoils one thing, so the message shows
// which check stopped the scan. Nothing may be created and the window must stay on the list page.
TEST_F(SerDocDDTTest, OrdersThatCannotBecomeANoteAreRefusedBeforeAnyNote)
{
    // Selects the movement of an order's first row, ART3 with quantity 2; %1 takes the order's ID.
    const QString riga1 = QStringLiteral("RIFIDDOC = %1 AND RIFNRIGADOC = 1");
    struct Caso {
        const char* nome;
        std::function<void(qint64 ordine)> prepara;   // before the window opens
        QString messaggio;
    };
    const std::vector<Caso> casi{
        {"not committed", [this](qint64 o) {
             // Only the flag on the order changes and its movements stay, so the refusal must come
             // from the flag.
             sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 0 WHERE ID = %1").arg(o));
         }, QStringLiteral("L'ordine scansionato non risulta essere impegnato: impossibile riversarlo su DDT")},
        {"article differs", [&](qint64 o) {
             sql(QStringLiteral("UPDATE MOVORD SET CODICEARTICOLO = 'ART1' WHERE ") + riga1.arg(o));
         }, QStringLiteral("L'ordine scansionato ha un problema di allineamento con il suo impegno: impossibile riversarlo su DDT")},
        {"extension differs", [&](qint64 o) {
             // The difference sits on row 2, so a check that stopped after the first row would
             // miss it.
             sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = 'XL' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(o));
         }, QStringLiteral("L'ordine scansionato ha un problema di allineamento con il suo impegno: impossibile riversarlo su DDT")},
        {"quantity differs", [&](qint64 o) {
             // The row now asks for 3 while its movement still commits 2.
             sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 3 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(o));
         }, QStringLiteral("L'ordine scansionato ha un problema di allineamento con il suo impegno: impossibile riversarlo su DDT")},
        {"delivered in part", [&](qint64 o) {
             sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 1 WHERE ") + riga1.arg(o));
         }, QStringLiteral("L'ordine scansionato ha dei prodotti già evasi o annullati: impossibile riversarlo su DDT")},
        {"cancelled in part", [&](qint64 o) {
             // The delivered quantity is NULL on purpose: in SQL, NULL + 1 gives NULL, so a plain
             // sum of the two quantities would hide the cancelled piece.
             sql(QStringLiteral("UPDATE MOVORD SET QUANTITAANNULLATA = 1, QUANTITAEVASA = NULL WHERE ") + riga1.arg(o));
         }, QStringLiteral("L'ordine scansionato ha dei prodotti già evasi o annullati: impossibile riversarlo su DDT")},
        {"no line", nullptr, QStringLiteral("Selezionare una linea")},
        {"no default type", [this](qint64) {
             sql("UPDATE LINEE SET TIPODOCDEF = NULL WHERE NOME = 'DDT1'");
         }, QStringLiteral("Attenzione: è necessario specificare un tipo documento oppure settarne uno di default per la "
                           "linea DDT1")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Restores the default type at each pass, so the case that removes it cannot affect
        // another one.
        sql("UPDATE LINEE SET TIPODOCDEF = 'DDTV' WHERE NOME = 'DDT1'");
        const qint64 o = ordineImpegnato();
        if (c.prepara) c.prepara(o);
        TDDTForm& f = finestra();
        // The case without a preparation is the one without a line: the line is held by the
        // window's module, so it can be cleared only once the window is open.
        if (!c.prepara) f.ModuloDocumenti()->UltimaLineaDDT.clear();
        EXPECT_EQ(scansiona(f, serDoc(o)), QStringList{c.messaggio});
        EXPECT_EQ(note(), QStringLiteral("0"));
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    }
}

// The order's line is tied to warehouse 2 while the note's side resolves to 1, so the scan is
// stopped by a warning window and not by an ordinary message.
TEST_F(SerDocDDTTest, OrderOfAnotherWarehouseIsToldInTheWarningWindow)
{
    const qint64 o = ordineImpegnato();
    // The note's line has none of its own: the current warehouse 1 stands for it.
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 2 WHERE NOME = 'ORD2'");
    TDDTForm& f = finestra();
    QString titolo, testo;
    plat::ModalDriver leggi([&](plat::Form& x) {
        // The cast to a reference throws if any other window opens, so an unexpected window cannot
        // pass for the warning.
        auto& s = dynamic_cast<TSegnalazSirelo2Form&>(x);
        titolo = s.windowTitle();
        testo = s.LabelAvviso->text();
        s.ButtonOk->click();
    });
    EXPECT_TRUE(scansiona(f, serDoc(o)).isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(titolo, QStringLiteral("Segnalazione"));
    EXPECT_EQ(testo, QStringLiteral("Il magazzino dell'ordine richiamato non è lo stesso di quello della linea corrente"));
    EXPECT_EQ(note(), QStringLiteral("0"));

    // The same warehouse named on both lines passes the check.
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 2 WHERE NOME = 'DDT1'");
    // The driver is still active and would fill this text again if the warning came back; empty
    // after the scan means that no warning was shown.
    testo.clear();
    scansiona(f, serDoc(o));
    EXPECT_TRUE(testo.isEmpty());
    EXPECT_EQ(note(), QStringLiteral("1"));
}

// The first scan creates the note and marks the order as fulfilled; the second must find that note
// and add nothing.
TEST_F(SerDocDDTTest, CommittedOrderBecomesOneNoteAndAScanAgainOpensThatNote)
{
    const qint64 o = ordineImpegnato();
    // An unrelated note, so that the second scan can prove it lists the order's note alone.
    const qint64 altra = nota(false, QStringLiteral("1"));
    TDDTForm& f = finestra();

    // The verification page is not there: its button says so.
    EXPECT_EQ(scansiona(f, serDoc(o)), QStringList{TestoFinestraNonDisponibile()});
    // Fatal, because the next query takes the one note other than altra and needs exactly one to
    // exist.
    ASSERT_EQ(note(), QStringLiteral("2"));
    const QString id = val(QStringLiteral("SELECT ID FROM DDT WHERE ID <> %1").arg(altra));
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("1000"));
    // Only rows linked to an order movement count, joined in row order, which shows that both
    // order rows arrived in sequence.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO, '|') FROM (SELECT CODICEARTICOLO FROM RIGHEDDT WHERE "
                                 "CODICEDOCUMENTO = %1 AND RIFMOVORD IS NOT NULL ORDER BY NRIGA)")
                  .arg(id)),
              QStringLiteral("ART3|ART4"));
    EXPECT_EQ(val(QStringLiteral("SELECT FATTURATO FROM ORDC WHERE ID = %1").arg(o)), QStringLiteral("1"));
    EXPECT_EQ(f.IdListaCorrente(), id);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    f.ChiudiRighe();

    // The same order from another window: that note, alone, with its rows open.
    TDDTForm& g = finestra();
    EXPECT_EQ(scansiona(g, serDoc(o)), QStringList{TestoFinestraNonDisponibile()});
    EXPECT_EQ(note(), QStringLiteral("2"));
    EXPECT_EQ(lista(g), QStringList{id});
    EXPECT_EQ(g.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

// Here the refusal comes after the note was created, unlike the checks made beforehand: the header
// with its customer stays, but no rows are written.
TEST_F(SerDocDDTTest, TransferRefusedByTheModuleKeepsTheEmptyNewNoteAndTheOrderOpen)
{
    const qint64 o = ordineImpegnato();
    // The order's exemption data differ from the new note's.
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("8"));
    sql(QStringLiteral("UPDATE ORDC SET GENERARENOTEESENZIONE = '1' WHERE ID = %1").arg(o));
    TDDTForm& f = finestra();
    const QStringList detti = scansiona(f, serDoc(o));
    // Fatal, since the first message is read right after.
    ASSERT_EQ(detti.size(), 1);
    EXPECT_TRUE(detti[0].startsWith(QStringLiteral("Impossibile procedere, i dati di esenzione"))) << detti[0].toStdString();
    ASSERT_EQ(note(), QStringLiteral("1"));
    const QString id = val("SELECT ID FROM DDT");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("1000"));
    EXPECT_EQ(val(QStringLiteral("SELECT FATTURATO FROM ORDC WHERE ID = %1").arg(o)), QStringLiteral("0"));
    // The sum covers both movements of the order: 0 means that neither was taken as delivered, so
    // the order can still be transferred.
    EXPECT_EQ(val(QStringLiteral("SELECT SUM(QUANTITAEVASA) FROM MOVORD WHERE RIFIDDOC = %1").arg(o)), QStringLiteral("0"));
    // The window stays on the list, positioned on the empty note, and does not open its rows as a
    // successful transfer does.
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_EQ(f.IdListaCorrente(), id);
}

} // namespace
