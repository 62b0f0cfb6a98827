// The picking check of an outgoing note by article: what the load makes of
// the rows, the scans, the manual quantity, the saved situation, the exit
// check, the note's operator, and a second user taking the note between
// two writes.
#include <QButtonGroup>
#include <QFile>
#include <QTableView>

#include "documents/core/editor/BloccoDocumento.h"
#include "framework/context/TabXForm.h"
#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;
using testing_support::q;

namespace {

// Adds nothing to the fixture it derives from; it only gives these tests a suite name of their
// own. Opening the note, entering the check, typing scans and reading a column back all come from
// the base.
class VerificaBarcodeDDTTest : public testing_support::VerificaBarcodeDDTProva {};

// Covers two choices of the load: the mode, taken from the tags in the rows' notes, and the
// grouping, which sums rows that agree in code, extension and location.
TEST_F(VerificaBarcodeDDTTest, TheRowsBecomeOneCheckRowPerArticleExtensionAndLocationInEveryStandardModel)
{
    impostazione("GestioneUbicazioni", "1");
    impostazione("AbilitaNonUbicatoVirtuale", "1");
    articolo(q("SCARPA"), q("40"), q("CODICE3"), q("'800040'"));
    articolo(q("SCARPA"), q("41"), q("CODICE3"), q("'800041'"));
    articolo(q("BORSA"), QString());
    const qint64 id = nota(false);
    rigaNota(id, 1, q("SCARPA"), 2, q("40"), q("<TIPOUBICAZIONE=RIASS>"), q("A1"));
    rigaNota(id, 2, q("SCARPA"), 1, q("41"), q("<TIPOUBICAZIONE=RIASS>"), q("A1"));
    rigaNota(id, 3, q("BORSA"), 3, QString(), q("<TIPOUBICAZIONE=RIASS>"), q("B1"));
    rigaNota(id, 4, q("BORSA"), 1, QString(), q("<TIPOUBICAZIONE=RIASS>"), q("B2"));
    rigaNota(id, 5, q("SCARPA"), 4, q("40"), q("<TIPOUBICAZIONE=RIASS>"), q("A1"));
    // A row without an article code makes no check row. It carries no location tag either, and
    // still does not keep the other five from giving the class mode.
    sql(q("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 6, 'Solo testo')").arg(id));
    // Every article row tagged: by location class.
    EXPECT_EQ(verifica(id).ModoVerifica, TFrameDDTBarcodeVer::ModoClasse);
    // The open editor holds the note, so it is closed before the row is changed by a statement
    // from outside.
    finestra_.reset();
    // One untagged row keeps the check by article, whatever standard model.
    sql(q("UPDATE RIGHEDDT SET NOTE = 'fragile' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 5").arg(id));
    // The model setting is written before the window is opened, so each round loads under its own
    // model. The load is called directly, without the page's button.
    for (const char* modello : {"", "BASE", "VORNA"}) {
        impostazione("ModelloPersonalizzazioni", modello);
        apri(id);
        // A cast to a reference throws when the page holds another frame, so a wrong frame ends
        // the test here instead of leaving a null pointer to the lines below.
        auto& v = dynamic_cast<TFrameDDTBarcodeVer&>(*finestra_->FrameDDTBarcodeVer1);
        v.CaricaAnteprimaVerifica(QString::number(id), true);
        EXPECT_EQ(v.ModoVerifica, TFrameDDTBarcodeVer::ModoArticolo) << modello;
        EXPECT_EQ(v.Layout, TFrameDDTBarcodeVer::TLayout::Articolo);
        EXPECT_EQ(colonna(v, "Codice"), q("BORSA|BORSA|SCARPA|SCARPA")) << modello;
        EXPECT_EQ(colonna(v, "Estensione"), q("||40|41"));
        EXPECT_EQ(colonna(v, "Ubicazione"), q("B1|B2|A1|A1"));
        // The 6 is rows 1 and 5 together, 2 + 4 of SCARPA 40 at A1. BORSA stays split as 3 and 1
        // because its locations differ. The total below is 3 + 1 + 6 + 1 = 11.
        EXPECT_EQ(colonna(v, "Quantita"), q("3|1|6|1"));
        EXPECT_EQ(colonna(v, "Codice3"), q("||800040|800041"));
        EXPECT_EQ(v.TotaleArticoli, 11);
        EXPECT_EQ(v.LabelTotArticoli->text(), q("11"));
        EXPECT_FALSE(v.ButtonImpostaQta->isHidden());
        EXPECT_TRUE(v.ButtonBSCARUBI->isHidden());
        EXPECT_TRUE(v.GridBarcodeVer->isColumnHidden(1)) << "the extension column shows in the carton check only";
    }
}

TEST_F(VerificaBarcodeDDTTest, ARowIsYellowWhilePartGreenWhenCompleteAndRedBeyond)
{
    const qint64 id = nota(false);
    rigaNota(id, 1, q("A"), 3);
    rigaNota(id, 2, q("B"), 1);
    rigaNota(id, 3, q("C"), 1);
    // A saved count beyond the row's quantity comes back as it was.
    sql(q("UPDATE RIGHEDDT SET NOTE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = 3").arg(info(3, 1)).arg(id));
    // The answer has to be ready before the check is entered: C's tag makes the load ask whether
    // to take up the saved situation. Without Yes, C would start at 0 and never be red.
    messaggi.answer(plat::mrYes);
    TFrameDDTBarcodeVer& v = verifica(id);
    spara(v, q("A"));
    spara(v, q("B"));
    // The colour is read from the grid's own model through the background role, so what is
    // compared is what the view paints. The rows come to 1 of 3, 1 of 1 and 3 of 1.
    auto colore = [&](int r) { return v.GridBarcodeVer->model()->index(r, 0).data(Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(colore(0), QColor(255, 255, 0));
    EXPECT_EQ(colore(1), QColor(0, 255, 0));
    EXPECT_EQ(colore(2), QColor(255, 0, 0));
}

// The codes overlap on purpose, so that a scan could match in more than one way and the count
// shows which look-up came first.
TEST_F(VerificaBarcodeDDTTest, AScanFindsItsRowByCodeBeforeThirdCodeAndTheDocumentBarcodeBeforeBoth)
{
    articolo(q("X1"), QString(), q("CODICE3"), q("'Y1'"));
    articolo(q("Y1"), QString());
    articolo(q("S"), q("40"), q("CODICE3"), q("'S40'"));
    articolo(q("S"), q("41"), q("CODICE3"), q("'S41'"));
    const qint64 altra = nota(false, q("2"));
    const qint64 id = nota(false);
    rigaNota(id, 1, q("X1"), 1);
    rigaNota(id, 2, q("Y1"), 2);
    rigaNota(id, 3, q("S"), 1, q("40"));
    rigaNota(id, 4, q("S"), 1, q("41"));
    // Pads the id to five digits as the LPAD below does: id 12 gives DDT100012 in both. The two
    // agree only while an id has at most five digits.
    const QString serdoc = q("DDT1%1").arg(id, 5, 10, QLatin1Char('0'));
    const QString serdocAltra = q("DDT1%1").arg(altra, 5, 10, QLatin1Char('0'));
    sql(q("UPDATE DDT SET SERDOC = 'DDT1' || LPAD(CAST(ID AS VARCHAR(10)), 5, '0')"));
    // An article whose code is the note's document barcode, and one whose
    // code is the other note's.
    rigaNota(id, 5, serdoc, 1);
    rigaNota(id, 6, serdocAltra, 1);
    TFrameDDTBarcodeVer& v = verifica(id);
    // The later checks read counts by position, so the test stops here if the order differs.
    // Positions 0 and 1 are the two document barcodes, 2 and 3 are S 40 and S 41, 4 is X1 and 5 is
    // Y1.
    ASSERT_EQ(colonna(v, "Codice"), q("%1|%2|S|S|X1|Y1").arg(serdocAltra, serdoc));

    // Y1 is a code and X1's third code: the code wins.
    spara(v, q("Y1"));
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("0|0|0|0|0|1"));
    // By code the first extension; complete, it says so; the other's third
    // code reaches its row.
    spara(v, q("S"), 2);
    // The second S finds the same row, 40, already at 1 of 1. It is refused and does not pass on
    // to extension 41, which still has a piece to check.
    EXPECT_EQ(messaggi.texts(), QStringList{q("L'articolo prelevato è già stato completamente evaso")});
    spara(v, q("S41"));
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("0|0|1|1|0|1"));
    // Each counted scan gives its row the next sequence number: Y1 took 1, S 40 took 2 and S 41
    // took 3. The refused scan used none up, and rows not yet counted stay empty.
    EXPECT_EQ(colonna(v, "Ordine"), q("||2|3||1"));
    // The other note's barcode is an article; this note's is the document
    // (a carton, here without cartons' labels: nothing counted).
    messaggi.clear();
    spara(v, serdocAltra);
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("1|0|1|1|0|1"));
    // Stands in for the print window and reports it as confirmed, so the document barcode can run
    // through without a real window. The fixture's TearDown clears the registration.
    RegistraApertura(Finestre::StampaDDT, [](TRichiestaApertura& r) { r.Scelto = true; });
    spara(v, serdoc);
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("1|0|1|1|0|1"));
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTCOLLI WHERE IDDOC = %1").arg(id)), q("1"));
    spara(v, q("NESSUNO"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo non trovato nel testo di questo documento")});
    EXPECT_TRUE(v.EditBarcode->text().isEmpty());

    // Everything checked: an article is refused before any look-up, the
    // document barcode offers to close.
    spara(v, q("X1"));
    spara(v, q("Y1"));
    // The row whose code is the document barcode is only counted by hand.
    v.ImpostaRigaCorrente(1);
    {
        // The prepared answer serves the input box opened by the button; the block keeps it from
        // reaching the steps after it.
        testing_support::RisposteInput r({q("1")});
        v.ButtonImpostaQtaClick();
    }
    // The two refusals below depend on a full count, here 7 of 7: one each for X1, the two S rows
    // and the two barcode articles, and two for Y1.
    ASSERT_EQ(v.TotaleSparati, v.TotaleArticoli);
    messaggi.clear();
    spara(v, q("X1"));
    messaggi.answer(plat::mrNo);
    spara(v, serdoc);
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Sono già stati evasi tutti gli articoli del documento"),
                                             q("Sono stati evasi tutti gli articoli del documento.\r\nChiudo e scarico?")}));
}

// The stored rows sort as ABCD, then ART0000001, which is the order of the expected counts.
TEST_F(VerificaBarcodeDDTTest, VirtualSerialsReadTheArticleFromTheFifthCharacter)
{
    impostazione("AbilitaSerialiVirtuali", "1");
    impostazione("TipoBarcode", "BAG");
    const qint64 id = nota(false);
    rigaNota(id, 1, q("ART0000001"), 2);
    rigaNota(id, 2, q("ABCD"), 1);
    TFrameDDTBarcodeVer& v = verifica(id);
    // Skipping the first four characters leaves ART0000001XYZ, which reaches the row ART0000001 in
    // spite of the trailing XYZ.
    spara(v, q("9999ART0000001XYZ"));
    // Nothing is left of this scan from the fifth character on, so it is not found although a row
    // has exactly this code.
    spara(v, q("ABCD"));
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("0|1"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Articolo non trovato nel testo di questo documento")});
}

TEST_F(VerificaBarcodeDDTTest, TheManualQuantityReplacesTheRowsCountWithinItsQuantity)
{
    const qint64 id = nota(false);
    rigaNota(id, 1, q("A"), 3);
    TFrameDDTBarcodeVer& v = verifica(id);
    spara(v, q("A"));
    {
        // One answer for each click, with 1 of 3 already scanned: 4 is more than the row's
        // quantity, "due" is not a number, and 2 is accepted.
        testing_support::RisposteInput r({q("4"), q("due"), q("2")});
        for (int i = 0; i < 3; ++i) v.ButtonImpostaQtaClick();
        // The first box proposes the count reached so far, the 1 from the scan.
        EXPECT_EQ(r.viste.first(), q("Articolo A|Inserire quantità|1"));
    }
    EXPECT_EQ(messaggi.texts(), (QStringList{q("La quantità prelevata supera la quantità richiesta"),
                                             q("Specificare una quantità numerica valida")}));
    // The 2 replaces the scanned 1; added to it, the count would be 3.
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("2"));
    // The scan took sequence number 1 and the accepted entry took the next. The two refused
    // entries used none.
    EXPECT_EQ(colonna(v, "Ordine"), q("2"));
    EXPECT_EQ(v.TotaleSparati, 2);
}

// Rows 1 and 2 are the same article and form one check row of 4 pieces, yet each has its own note.
// Both therefore get the same tag, carrying the count of the whole check row.
TEST_F(VerificaBarcodeDDTTest, TheSavedSituationReplacesItsTagKeepsTheTextAroundAndComesBack)
{
    const qint64 id = nota(false);
    rigaNota(id, 1, q("A"), 3, QString(), info(1, 1, 99));
    rigaNota(id, 2, q("A"), 1, QString(), q("prima ") + info(1, 1, 99) + q(" dopo"));
    rigaNota(id, 3, q("B"), 2, QString(), q("solo testo"));
    rigaNota(id, 4, q("C"), 1, QString(), info(1, 7, 99));
    // Answering No on entry leaves the counts at 0 and the sequence at its start, whatever the old
    // tags say. That is why the save below finds nothing picked, and why the first scan of A takes
    // number 1 and not 8.
    messaggi.answer(plat::mrNo);
    TFrameDDTBarcodeVer& v = verifica(id);
    EXPECT_EQ(messaggi.texts(), QStringList{q("Caricare la situazione precedentemente salvata?")});
    messaggi.clear();
    v.ButtonSalvaSituazioneClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non è stato ancora prelevato nessun articolo")});
    spara(v, q("A"), 2);
    spara(v, q("B"));
    messaggi.clear();
    v.ButtonSalvaSituazioneClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"), q("Situazione salvata")}));
    auto note = [&] { return QStringList{notaRiga(id, 1), notaRiga(id, 2), notaRiga(id, 3), notaRiga(id, 4)}; };
    // A was scanned first and second, so its tag holds count 2 and sequence 2; B follows with 1
    // and 3. A tag already there is replaced where it stands, while a note without one gets it
    // after a carriage return.
    const QStringList attese{info(2, 2), q("prima ") + info(2, 2) + q(" dopo"), q("solo testo\r") + info(1, 3), info(1, 7, 99)};
    EXPECT_EQ(note(), attese) << "C, at 0, keeps its older tag";
    // Saving again must change nothing: a second tag or another carriage return would show up in
    // the comparison.
    v.ButtonSalvaSituazioneClick();
    EXPECT_EQ(note(), attese);

    // Reloaded: the counts and the sequence continue; asked, then without
    // asking; a sequence left empty stays empty and moves nothing.
    fuori(v, [&] {
        sql(q("UPDATE RIGHEDDT SET NOTE = '<InfoPicking>Operatore=1;Quantita=1;Numero seq=;</InfoPicking>' "
              "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    });
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    v.CaricaAnteprimaVerifica(QString::number(id), true);
    // A comes back as 2 and not 4, although both of its rows carry a tag with 2: the saved count
    // belongs to the check row and is not summed over the note rows.
    EXPECT_EQ(colonna(v, "QuantitaEvasa"), q("2|1|1"));
    EXPECT_EQ(colonna(v, "Ordine"), q("2|3|"));
    // One past the highest sequence read, which is B's 3. C's empty one does not count.
    EXPECT_EQ(v.ProssimoOrdine, 4);
    EXPECT_EQ(v.TotaleSparati, 4);
    messaggi.clear();
    // A second load starts from a clean table: the total stays 4 and does not grow to 8.
    v.CaricaAnteprimaVerifica(QString::number(id), false);
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(v.TotaleSparati, 4);

    // Leaving incomplete asks; No stays on the page.
    messaggi.answer(plat::mrNo);
    // At this point 4 of 7 pieces are checked: A 2 of 4, B 1 of 2 and C 1 of 1. The three scans
    // further down supply exactly the rest, so the next click leaves without a question.
    v.ButtonFine->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non è stata completata la verifica di tutti i barcode. Uscire lo stesso?")});
    EXPECT_EQ(finestra_->NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer);
    spara(v, q("A"), 2);
    spara(v, q("B"));
    messaggi.clear();
    v.ButtonFine->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(finestra_->NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

// The tags of one save are written all or none: a failure on one row also takes back those already
// written for other rows.
TEST_F(VerificaBarcodeDDTTest, AFailingSaveLeavesItsStatementAndNoTag)
{
    const qint64 id = nota(false);
    rigaNota(id, 1, q("A"), 3);
    rigaNota(id, 2, q("B"), 3, QString(), q("vecchia"));
    TFrameDDTBarcodeVer& v = verifica(id);
    spara(v, q("A"));
    spara(v, q("B"));
    // B's note does not fit the tag any more.
    fuori(v, [&] {
        sql(q("CREATE EXCEPTION TROPPO 'nota rifiutata'"));
        // The trigger fires only for B and only when its note really changes, so A's tag can be
        // written. IS DISTINCT FROM also compares correctly when one of the notes is NULL.
        sql(q("CREATE TRIGGER RIFIUTA FOR RIGHEDDT BEFORE UPDATE AS BEGIN IF (NEW.CODICEARTICOLO = 'B' AND "
              "NEW.NOTE IS DISTINCT FROM OLD.NOTE) THEN EXCEPTION TROPPO; END"));
    });
    // Removed first, so that finding the file afterwards proves that this save wrote it.
    QFile::remove(fileErrore());
    messaggi.clear();
    // Called directly and not through the button, so no question comes first and the single
    // message is the error.
    EXPECT_FALSE(v.SalvaSituazione());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Errore interno durante il salvataggio della situazione")));
    EXPECT_TRUE(QFile::exists(fileErrore()));
    EXPECT_EQ(notaRiga(id, 1), QString()) << "A's tag went back with B's failure";
    EXPECT_EQ(notaRiga(id, 2), q("vecchia"));
}

// The note starts with the second user as operator, so the change made by the first scan can be
// seen.
TEST_F(VerificaBarcodeDDTTest, ALineOfChecksMakesTheFirstCheckerTheOperatorOnce)
{
    sql(q("UPDATE LINEE SET OPERATOREDOCUMENTO = 'VERIFICHE' WHERE NOME = 'DDT1'"));
    const qint64 id = nota(false);
    sql(q("UPDATE DDT SET OPERATORE = %1 WHERE ID = %2").arg(secondoUtente).arg(id));
    rigaNota(id, 1, q("A"), 3);
    TFrameDDTBarcodeVer& v = verifica(id);
    EXPECT_TRUE(v.AssegnaOperatore);
    spara(v, q("A"));
    EXPECT_EQ(val(q("SELECT OPERATORE FROM DDT WHERE ID = %1").arg(id)), QString::number(utente));
    EXPECT_FALSE(v.AssegnaOperatore);
    // Puts the second user back from outside. If the next scan still assigned the operator, it
    // would overwrite this value.
    fuori(v, [&] { sql(q("UPDATE DDT SET OPERATORE = %1 WHERE ID = %2").arg(secondoUtente).arg(id)); });
    spara(v, q("A"));
    EXPECT_EQ(val(q("SELECT OPERATORE FROM DDT WHERE ID = %1").arg(id)), QString::number(secondoUtente));
}

// The save lets the note go to write and then takes it again through LockDDT. Replacing that
// function puts the other user exactly into the gap, with no need for threads or timing.
TEST_F(VerificaBarcodeDDTTest, ASecondUserTakingTheNoteBetweenWritesTurnsTheCheckReadOnly)
{
    const qint64 id = nota(false);
    rigaNota(id, 1, q("A"), 3);
    TFrameDDTBarcodeVer& v = verifica(id);
    // The second user's editor locks the note right after this check's
    // save, before the check takes it again.
    plat::Transaction altro(&(*contesto(secondoUtente))->IBDatabase1);
    // With nowait, a conflict over the lock comes back at once as an error; a waiting transaction
    // would hang the test, since both users run in the same thread.
    altro.params = QStringList{q("isc_tpb_concurrency"), q("isc_tpb_nowait")};
    auto blocca = v.LockDDT;
    // The other user locks first, then the original function runs and finds the note taken. The
    // transaction stays open after the call, and with it the lock.
    v.LockDDT = [&] {
        EXPECT_EQ(BloccaDocumento(altro, DescrittoreDDT(false), QString::number(id)).Esito, TEsitoBlocco::Bloccato);
        return blocca();
    };
    // This scan only counts in memory and does not go through LockDDT; the notice about the other
    // user appears only with the save below.
    spara(v, q("A"));
    messaggi.clear();
    v.ButtonSalvaSituazioneClick();
    // The tag is already written when the lock is lost, so the notice comes before the
    // confirmation and both are shown.
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"),
                                             q("Il documento è stato preso in carico da un altro utente: la verifica "
                                               "prosegue in sola lettura e non salva più nulla"),
                                             q("Situazione salvata")}));
    EXPECT_TRUE(v.SolaLettura);
    EXPECT_EQ(notaRiga(id, 1), info(1, 1)) << "what was written before the other user took it stays";
    // Scans still count; nothing more is written.
    v.LockDDT = blocca;
    // The count goes to 2 on the page, while the tag in the note stays at 1.
    spara(v, q("A"));
    messaggi.clear();
    v.ButtonSalvaSituazioneClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Testo in sola lettura")});
    EXPECT_EQ(notaRiga(id, 1), info(1, 1));
    // Ends the other user's transaction, and so its hold on the note, before the fixture is torn
    // down.
    altro.forceEnd();
}

} // namespace
