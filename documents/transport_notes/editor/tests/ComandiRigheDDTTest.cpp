// The row commands of the rows page that bring rows in or rearrange them:
// the split and the copy right after the row, the sort that is saved, the
// phrases, the pending orders called again while the library asks, the
// clearing with history and its cause dialog, the transport data from the
// rows, and the pre-movement after a header save.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/core/righe/Frasi.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "platform/data/MemTable.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// All the helpers come from the base class. apri() opens a note on its rows page, righe() is the
// table of rows in memory, colonna() joins one of its columns with bars, and chiamate() lists the
// calls the test library received. Rows in memory and rows in RIGHEDDT may differ until they are
// saved, so the tests say which of the two they look at: colonna() for the first, val() for the
// second.
class ComandiRigheDDTTest : public testing_support::FinestraNoteProva {};

TEST_F(ComandiRigheDDTTest, SplitLeavesTheRestAndAddsThePartRightAfterWithTheOrderReference)
{
    impostazione("GestioneUbicazioni", "1");
    const qint64 id = nota(false, QStringLiteral("0001"));
    // The last two values are quantity and unit price: this row is worth 10 x 2 = 20, the next one
    // 1 x 5 = 5.
    riga(false, id, 1, "ART1", "Primo", 10, 2);
    riga(false, id, 2, "ART2", "Secondo", 1, 5);
    // Only the first row refers to an order, so the columns below show which of the new rows
    // inherits the reference.
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 5 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TDDTForm& f = apri(id);

    // Wrong quantities change nothing; 4 of 10 splits.
    struct Caso {
        // A null avviso stands for the case that goes through without a message.
        const char* quantita;
        const char* avviso;
    };
    // 10 is the boundary: it equals the quantity of the row and would leave nothing behind, so it
    // is refused. The valid 4 comes last because it changes the rows the other cases start from.
    for (const Caso& c : {Caso{"quattro", "Quantità da splittare non valida: impostare un numero maggiore di zero"},
                          Caso{"0", "Quantità da splittare non valida: impostare un numero maggiore di zero"},
                          Caso{"10", "La quantità da splittare deve essere inferiore alla quantità della riga"},
                          Caso{"4", nullptr}}) {
        SCOPED_TRACE(c.quantita);
        messaggi.clear();
        // Every round starts again from the first row, the one the command works on.
        righe().first();
        // The cast to a reference throws if a different dialog opens, so the wrong window cannot
        // be taken for the right one.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TDDTDuplicaForm&>(w);
            // The second choice is the split. The plain copy further down touches no choice, since
            // it is the one preset.
            d.Scelta(1)->setChecked(true);
            d.EditQuantita->setText(QString::fromUtf8(c.quantita));
            d.ButtonOk->click();
        });
        f.FrameDDTTestoButton1->ButtonDuplica->click();
        EXPECT_EQ(messaggi.texts(), c.avviso ? QStringList{QString::fromUtf8(c.avviso)} : QStringList());
    }
    // The 10 pieces become 6 on the original row and 4 on a new one right below; ART2 moves from
    // number 2 to number 3.
    EXPECT_EQ(colonna("CODICEARTICOLO"), QStringLiteral("ART1|ART1|ART2"));
    EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2|3"));
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("6|4|1"));
    // The split part keeps the order reference 5. The bar at the end stands for ART2, which has
    // none.
    EXPECT_EQ(colonna("RIFMOVORD"), QStringLiteral("5|5|"));
    // The amounts follow the quantities at the price of 2: 6 x 2 = 12 and 4 x 2 = 8, together the
    // 20 of the row before the split.
    EXPECT_EQ(colonna("IMPORTO"), QStringLiteral("12|8|5"));
    EXPECT_TRUE(f.Stato.RigheModificate);

    // "Duplica" puts the copy right after the row, without quantity and
    // order reference, and carries the article also when its code is
    // locked against typing (as after the article was linked).
    messaggi.clear();
    // The copy is made from the row left with 6 pieces, so the new row lands between it and the
    // split part.
    righe().first();
    f.FrameDDTTestoEdit1->AbilitaEditazioneArticolo(false);
    {
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TDDTDuplicaForm&>(w).ButtonOk->click(); });
        f.FrameDDTTestoButton1->ButtonDuplica->click();
    }
    EXPECT_EQ(colonna("CODICEARTICOLO"), QStringLiteral("ART1|ART1|ART1|ART2"));
    EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2|3|4"));
    // The gap between the first two bars is the copy without quantity; the split part with its 4
    // is now third. The order reference below shows the same gap.
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("6||4|1"));
    EXPECT_EQ(colonna("RIFMOVORD"), QStringLiteral("5||5|"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ComandiRigheDDTTest, SortingByTheSecondCodeSavesThatOrder)
{
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    riga(false, id, 2, "ART2", "Secondo", 1, 10);
    riga(false, id, 3, "ART3", "Terzo", 1, 10);
    // These codes give an order that neither the article codes nor the row numbers would give: B1,
    // M5, Z9 means ART2, ART3, ART1.
    for (const auto& [n, codice] : {std::pair{1, "Z9"}, std::pair{2, "B1"}, std::pair{3, "M5"}})
        sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLOCLIFOR = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                .arg(QString::fromLatin1(codice))
                .arg(id)
                .arg(n));
    TDDTForm& f = apri(id);
    // A pending change is saved before the sort reads the rows.
    righe().last();
    righe().edit();
    righe().fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Terzo cambiato"));
    righe().post();
    // The row was changed directly in the memory table, so the flag that tells the editor about
    // unsaved rows is raised by hand.
    f.Stato.RigheModificate = true;

    QString titolo;
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TOrdinaRigheForm&>(w);
            titolo = d.caption();
            // The second choice sorts by CODICEARTICOLOCLIFOR.
            d.Scelta(1)->setChecked(true);
            d.ButtonOk->click();
        });
        f.FrameDDTTestoEdit1->ButtonOrdinaRighe->click();
    }
    EXPECT_EQ(titolo, QStringLiteral("Tipo ordinamento"));
    EXPECT_EQ(colonna("CODICEARTICOLO"), QStringLiteral("ART2|ART3|ART1"));
    // This reads the archive and not the memory: the new order must be stored, with the rows
    // numbered again from 1, and "Terzo cambiato" proves that the pending change was saved and not
    // lost in the sort.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEARTICOLO || ':' || NRIGA || ':' || DESCRIZIONE, '|') FROM (SELECT * FROM "
                                 "RIGHEDDT WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              QStringLiteral("ART2:1:Secondo|ART3:2:Terzo cambiato|ART1:3:Primo"));
    // The sort saves the rows itself, so nothing is left pending, and the page must still be open
    // for editing afterwards.
    EXPECT_FALSE(f.Stato.RigheModificate);
    EXPECT_FALSE(f.TestoSolaLettura());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // Cancel leaves the rows alone.
    {
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TOrdinaRigheForm&>(w).ButtonCancel->click(); });
        f.FrameDDTTestoEdit1->ButtonOrdinaRighe->click();
    }
    EXPECT_EQ(colonna("CODICEARTICOLO"), QStringLiteral("ART2|ART3|ART1"));
}

TEST_F(ComandiRigheDDTTest, APhraseBecomesRowsAfterTheCurrentOneWithItsTagsAndTheCustomer)
{
    // The name is read from the archive, not written here. It must not be empty, or the search for
    // it in the phrase below would succeed without any name being there.
    const QString ragioneSociale = val(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '1000'")).trimmed();
    ASSERT_FALSE(ragioneSociale.isEmpty());
    // About 120 characters with the customer's name in the middle.
    sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI, DESCAGG, ESCLFATT) VALUES (7, 'Consegna', "
                       "'Merce consegnata a <CLIENTI.RAGSOC> presso il magazzino indicato, controllata al ricevimento "
                       "e priva di danni <CLIENTI.NONCE>visibili', '1', '1')"));
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    riga(false, id, 2, "ART2", "Secondo", 1, 10);
    TDDTForm& f = apri(id);
    // The phrase goes in after the current row, so standing on the first one must put it between
    // Primo and Secondo.
    righe().first();
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& p = dynamic_cast<TFrasiForm&>(w);
            ASSERT_EQ(p.CodiceCorrente(), QStringLiteral("7"));
            // ButtonRitorna closes the search and takes the current phrase, which the line above
            // checks to be number 7.
            p.FrameFrasiRicerche->ButtonRitorna->click();
        });
        f.FrameDDTTestoButton1->ButtonFrasi->click();
    }
    plat::MemTable& t = righe();
    // Without the customer's name the text is already over 100 characters; at 50 a row it needs at
    // least three rows, which with the two of the note makes five.
    ASSERT_GE(t.recordCount(), 5);
    const int descrizione = t.fieldIndex(QStringLiteral("DESCRIZIONE"));
    const int note = t.fieldIndex(QStringLiteral("NOTE"));
    EXPECT_EQ(t.rowValue(0, descrizione).toString(), QStringLiteral("Primo"));
    EXPECT_EQ(t.rowValue(t.recordCount() - 1, descrizione).toString(), QStringLiteral("Secondo"));
    QString frase;
    // The loop skips the first and last rows, which belong to the note: everything between them
    // comes from the phrase.
    for (int r = 1; r < t.recordCount() - 1; ++r) {
        const QString linea = t.rowValue(r, descrizione).toString();
        EXPECT_LE(linea.size(), 50) << linea.toStdString();
        EXPECT_EQ(t.rowValue(r, note).toString(), QStringLiteral("<DESC. AGG.>\r<ESCL. FATT.>"));
        // The pieces are joined with a space, as the text is broken between words; the checks
        // below can then find strings that run across two rows.
        frase += linea + QLatin1Char(' ');
    }
    EXPECT_TRUE(frase.contains(QStringLiteral("consegnata a ") + ragioneSociale)) << frase.toStdString();
    // No angle bracket may be left in the descriptions: the placeholders are resolved, and the
    // tags of the phrase belong in NOTE.
    EXPECT_FALSE(frase.contains(QLatin1Char('<'))) << frase.toStdString();
    EXPECT_TRUE(frase.contains(QStringLiteral("danni visibili"))) << frase.toStdString();
    // The expected numbers are cut to the rows found, because the length of the name decides how
    // many there are. The list ends at 6, so a seventh row would fail.
    EXPECT_EQ(colonna("NRIGA"), QStringList({"1", "2", "3", "4", "5", "6"}).mid(0, t.recordCount()).join(QLatin1Char('|')));
    EXPECT_TRUE(f.Stato.RigheModificate);
}

TEST_F(ComandiRigheDDTTest, PendingOrdersAreCalledAgainWhileTheBufferComesBackOne)
{
    elaborazione();
    // The line moves on closing, but not while orders are taken over.
    sql("UPDATE LINEE SET MOVSUUSCITATESTO = '1' WHERE NOME IN ('DDT1', 'DCAR1')");
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    riga(false, id, 2, "ART2", "Secondo", 1, 10);
    const qint64 carico = nota(true, QStringLiteral("0001"));
    riga(true, carico, 1, "ART1", "Primo", 1, 10);

    struct Caso {
        qint64 id;
        bool carico;
        const char* funzione;
    };
    // The same command calls a different function for each kind of note: the one ending in C for
    // DDT, the one ending in F for DDTCAR.
    for (const Caso& c : {Caso{id, false, "AnteOrdiniSospesoDDTC"}, Caso{carico, true, "AnteOrdiniSospesoDDTF"}}) {
        SCOPED_TRACE(c.funzione);
        // The library keeps its record of calls between one case and the next, so it is emptied
        // first. It is then told to ask for two repetitions, which with the first call makes
        // three.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        libreria.function<void (*)(int)>("VelmoElabProvaRipetizioni")(2);
        TDDTForm& f = apri(c.id, c.carico);
        righe().first();
        f.FrameDDTTestoEdit1->ButtonOrdini->click();
        // arg() applies only to the literal it follows, so the name of the function is joined on
        // afterwards and is not searched for placeholders.
        const QString attesa = QString::fromLatin1(c.funzione) + QStringLiteral("|%1|%2|1").arg(u()).arg(c.id);
        // The list must hold these three calls and no others: a movement started when the rows are
        // closed for the takeover would show up here as an extra entry.
        EXPECT_EQ(chiamate(), (QStringList{attesa, attesa, attesa}));
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        EXPECT_EQ(f.IdDDTCorrente, QString::number(c.id));
        // recNo() counts from zero, so this is the last row, although the command started from the
        // first.
        EXPECT_EQ(righe().recNo(), righe().recordCount() - 1);
        EXPECT_TRUE(f.Stato.RigheModificate);
        // The flag is up only while orders are taken over. Left up, it would go on holding back
        // the movement when the rows are closed.
        EXPECT_FALSE(f.AcquisizioneOrdiniInCorso);
        EXPECT_FALSE(f.TestoSolaLettura());
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    }
}

TEST_F(ComandiRigheDDTTest, ClearingWithThePadlockClosedAsksTheCauseAndLogsEveryRowThatGoes)
{
    elaborazione();
    sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di inserimento')");
    // ABC is inserted after ERR, so finding it proposed proves that the causes are taken by code
    // and not by order of insertion.
    sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ABC', 'Annullata dal cliente')");
    // A default cause since removed: the first in code order instead.
    impostazione("DDT_CauDelRighe", "OLD", utente);
    // Three notes for the three situations of the dialog: rows with and without an order
    // reference, only rows with one, only rows without.
    const qint64 mista = nota(false, QStringLiteral("0001"));
    riga(false, mista, 1, "ART1", "Da ordine", 1, 10);
    riga(false, mista, 2, "ART2", "Libera", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 5 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(mista));
    const qint64 soloOrdini = nota(false, QStringLiteral("0002"));
    riga(false, soloOrdini, 1, "ART1", "Da ordine", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 6 WHERE CODICEDOCUMENTO = %1").arg(soloOrdini));
    const qint64 libera = nota(false, QStringLiteral("0003"));
    riga(false, libera, 1, "ART1", "Prima", 1, 10);
    riga(false, libera, 2, "ART2", "Seconda", 1, 10);

    // The dialog as it was when it opened. The con fields are about the rows with an order
    // reference, the senza fields about the others; each pair tells whether the choice is enabled
    // and whether it is checked.
    struct Stato {
        QString causale;
        bool conAbilitata, conScelta, senzaAbilitata, senzaScelta;
    };
    // Closes the padlock, clicks and lets risposta answer the dialog. The state is copied before
    // risposta runs, since the answer may change the choices, and it is returned once the click is
    // over.
    auto azzera = [&](TDDTForm& f, const std::function<void(TDelRigheDDTConStoForm&)>& risposta) {
        Stato s;
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TDelRigheDDTConStoForm&>(w);
            s = {d.OttieniCausale(), d.CheckRifMovOrd->isEnabled(), d.CheckRifMovOrd->isChecked(),
                 d.CheckRighe->isEnabled(), d.CheckRighe->isChecked()};
            risposta(d);
        });
        f.FrameDDTTestoButton1->ImpostaLucchetto(false);
        f.FrameDDTTestoButton1->ButtonAzzera->click();
        return s;
    };
    // Gives the logged rows of a note as article:cause, oldest first. LIST over no rows is NULL,
    // which COALESCE turns into an empty string.
    auto log = [&](qint64 id) {
        return val(QStringLiteral("SELECT COALESCE(LIST(CODICEARTICOLO || ':' || CAUANN, '|'), '') FROM (SELECT * FROM "
                                  "LOGELIMINAZRIGDDT WHERE IDDOCUMENTO = %1 ORDER BY IDELIMINAZIONE)")
                       .arg(id));
    };

    {
        // Both kinds: both choices open; the library clears the order rows,
        // the others are deleted, both logged with the cause.
        TDDTForm& f = apri(mista);
        const Stato s = azzera(f, [](TDelRigheDDTConStoForm& d) { d.ButtonSi->click(); });
        EXPECT_EQ(s.causale, QStringLiteral("ABC"));
        EXPECT_TRUE(s.conAbilitata && s.conScelta && s.senzaAbilitata && s.senzaScelta);
        // One call clears all the order rows of the note at once; the row without a reference does
        // not go through the library.
        EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AzzeraRigDdtRifOrd|%1|%2|DDT").arg(u()).arg(mista)});
        EXPECT_EQ(log(mista), QStringLiteral("ART1:ABC|ART2:ABC"));
        // Only rows without an order reference are counted: deleting them from the archive is the
        // editor's part, the others are left to the library.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND RIFMOVORD IS NULL").arg(mista)),
                  "0");
        EXPECT_EQ(f.FrameDDTTestoEdit1->LabelRigheEliminate->text(), QStringLiteral("2"));
        // The cause used becomes the user's new default and takes the place of OLD, which no
        // longer exists.
        EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'DDT_CauDelRighe' AND UTENTE = %1").arg(utente)),
                  QStringLiteral("ABC"));
        EXPECT_TRUE(f.Stato.RigheModificate);
        EXPECT_FALSE(f.TestoSolaLettura());
    }
    {
        // Only order rows: the other choice closed; no choice left refuses,
        // No deletes nothing.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        TDDTForm& f = apri(soloOrdini);
        const Stato s = azzera(f, [&](TDelRigheDDTConStoForm& d) {
            // The only choice open is unchecked. The refusal leaves the dialog up, so its message
            // is read in here and ButtonNo is then needed to close it.
            d.CheckRifMovOrd->setChecked(false);
            d.ButtonSi->click();
            EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna opzione di eliminazione impostata")});
            d.ButtonNo->click();
        });
        EXPECT_TRUE(s.conAbilitata && s.conScelta);
        EXPECT_FALSE(s.senzaAbilitata || s.senzaScelta);
        EXPECT_TRUE(chiamate().isEmpty());
        EXPECT_EQ(log(soloOrdini), QString());
        EXPECT_EQ(righe().recordCount(), 1);
        // The refusal was expected; it is removed so that the check at the end of the test sees
        // only messages that were not.
        messaggi.clear();
    }
    {
        // No order rows: every row goes in memory, every one logged.
        TDDTForm& f = apri(libera);
        const Stato s = azzera(f, [](TDelRigheDDTConStoForm& d) { d.ButtonSi->click(); });
        EXPECT_FALSE(s.conAbilitata || s.conScelta);
        EXPECT_TRUE(s.senzaAbilitata && s.senzaScelta);
        // With no order rows the deletion stays in memory: the table on the page is empty while
        // RIGHEDDT still holds both rows until a save. The log, on the other hand, is written at
        // once.
        EXPECT_EQ(righe().recordCount(), 0);
        EXPECT_EQ(log(libera), QStringLiteral("ART1:ABC|ART2:ABC"));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(libera)), "2");
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ComandiRigheDDTTest, TransportFromTheRowsNeedsRowsOrANumberAndClosesTheRowsFirst)
{
    // A note without a number and without rows: both are missing, which is the one combination
    // refused here.
    const qint64 provvisoria = nota(false, QString());
    TDDTForm& f = apri(provvisoria);
    f.FrameDDTTestoButton1->ButtonTrasporto->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Non è possibile accedere alla sezione trasporto dal testo di un documento provvisorio "
                                         "senza aver prima inserito delle righe")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);

    messaggi.clear();
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    TDDTForm& g = apri(id);
    // It starts as false so that the test also fails if no dialog opens and the driver is never
    // called.
    bool aperta = false;
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            // The cast to a pointer gives null for another form instead of throwing, and the form
            // is closed all the same, so the click can return.
            aperta = dynamic_cast<TDatiTrasForm*>(&w) != nullptr;
            // The rows were closed before the dialog.
            EXPECT_EQ(g.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
            w.setModalResult(plat::mrCancel);
        });
        g.FrameDDTTestoButton1->ButtonTrasporto->click();
    }
    EXPECT_TRUE(aperta);
    // The rows were closed to open the dialog, yet the list must still stand on the same note.
    EXPECT_EQ(g.IdListaCorrente(), QString::number(id));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(ComandiRigheDDTTest, AHeaderSaveRunsThePreMovementOfTheNote)
{
    elaborazione();
    // The cause is put on the document type before the window is built; it is what makes the save
    // of the header call the library.
    sql("UPDATE TIPIDOC SET CAUPREMAG = 'PRV' WHERE TIPODOCUMENTO = 'DDTV'");
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    // The window is built here and not with apri(), which would already be on the rows page, while
    // this test begins from the list.
    finestra_ = std::make_unique<TDDTForm>(nullptr, false, contesto(utente));
    TDDTForm& f = *finestra_;
    ASSERT_TRUE(f.Posiziona(id));
    f.FrameDDTEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica) << messaggi.texts().join(" | ").toStdString();
    f.FrameDDTEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << messaggi.texts().join(" | ").toStdString();
    // A single call, with the id of the note just saved: storing the header starts the
    // pre-movement once and nothing else.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("PreMovElabDoc|%1|DDT|%2").arg(u()).arg(id)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
}

TEST_F(ComandiRigheDDTTest, CancellingChangesAsksOnlyWhenThereAreAny)
{
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    TDDTForm& f = apri(id);
    // The flag is lowered explicitly, so the first click surely finds nothing to cancel and gives
    // a notice instead of the question.
    f.Stato.RigheModificate = false;
    f.FrameDDTTestoButton1->ButtonAnnulla->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna modifica da annullare")});

    righe().first();
    righe().edit();
    righe().fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Cambiata"));
    righe().post();
    f.Stato.RigheModificate = true;
    // No comes first because it must leave the change in place for the second round; Yes then
    // reads the rows again and brings back "Primo".
    for (const auto& [risposta, descrizione] :
         {std::pair{plat::mrNo, "Cambiata"}, std::pair{plat::mrYes, "Primo"}}) {
        messaggi.clear();
        messaggi.answer(risposta);
        f.FrameDDTTestoButton1->ButtonAnnulla->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Annullare le modifiche apportate?")});
        EXPECT_EQ(colonna("DESCRIZIONE"), QString::fromLatin1(descrizione));
    }
    // After the Yes nothing is pending any more, so a further click would be back to the notice of
    // the beginning.
    EXPECT_FALSE(f.Stato.RigheModificate);
}

TEST_F(ComandiRigheDDTTest, TheCountOfLoggedRowsFollowsTheNoteWhoseRowsAreOpen)
{
    sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di inserimento')");
    const qint64 a = nota(false, QStringLiteral("0001"));
    riga(false, a, 1, "ART1", "Primo", 1, 10);
    riga(false, a, 2, "ART2", "Secondo", 1, 10);
    const qint64 b = nota(false, QStringLiteral("0002"));
    riga(false, b, 1, "ART1", "Primo", 1, 10);
    TDDTForm& f = apri(a);
    // With the padlock closed even the deletion of a single row goes through the cause dialog and
    // into the log.
    f.FrameDDTTestoButton1->ImpostaLucchetto(false);
    {
        plat::ModalDriver drv([&](plat::Form& w) { dynamic_cast<TDelRigheConStoForm&>(w).ButtonSi->click(); });
        righe().first();
        f.FrameDDTTestoButton1->ButtonElimina->click();
    }
    ASSERT_FALSE(f.FrameDDTTestoEdit1->LabelRigheEliminate->isHidden());
    // The flag is lowered so that the rows close as if unchanged. The log entry does not depend on
    // saving them and is still there on the return to this note.
    f.Stato.RigheModificate = false;
    f.ChiudiRighe();
    ASSERT_TRUE(f.Posiziona(b));
    f.VaiAlTesto();
    // Note b has no logged rows. Without a new count on opening, the label would still show the
    // figure of note a.
    EXPECT_TRUE(f.FrameDDTTestoEdit1->LabelRigheEliminate->isHidden());
    EXPECT_TRUE(f.FrameDDTTestoEdit1->ButtonRigheEliminate->isHidden());
    f.ChiudiRighe();
    ASSERT_TRUE(f.Posiziona(a));
    f.VaiAlTesto();
    // Back on the first note the count is 1 again, so it is read for the note being opened and not
    // carried along by the window.
    EXPECT_EQ(f.FrameDDTTestoEdit1->LabelRigheEliminate->text(), QStringLiteral("1"));
}

} // namespace


// Escape on the list closes the window, as in the registers; on the rows
// page it does not.
TEST_F(ComandiRigheDDTTest, EscapeOnTheListClosesTheWindowButNotOnTheRows)
{
    const qint64 id = nota(false, QStringLiteral("0001"));
    riga(false, id, 1, "ART1", "Primo", 1, 2);
    // sendEvent() delivers the key at once and does not take ownership, so the event can live on
    // the stack. processEvents() then runs whatever the key left in the queue before the test
    // looks at the window.
    auto esc = [](QWidget* dove) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dove, &e);
        QCoreApplication::processEvents();
    };
    TDDTForm& righeAperte = apri(id);
    // The window has to be shown first: one never shown is not visible, and the check after the
    // key would say nothing about it.
    righeAperte.show();
    // The key goes to the grid, where the focus would be, and not to the window, so the path from
    // the grid to the form is tested as well.
    esc(righeAperte.GridTesto);
    EXPECT_TRUE(righeAperte.isVisible());
    EXPECT_EQ(righeAperte.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);

    TDDTForm& lista = su(id);
    lista.show();
    // Without this check a window standing on the rows page would make the test below fail for the
    // wrong reason.
    ASSERT_EQ(lista.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    esc(lista.GridLista);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}
