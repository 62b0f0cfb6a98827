// The invoice list page's commands on a temporary archive: a new invoice
// and its date, its cancel, the rows without a customer, the edit's
// refusals, the deletion's checks in their order and its rollback, the
// stock movement through the processing library, view and print with
// their steps and copies, the accompanying data and its transport charge.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QSpinBox>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "documents/invoices/editor/tests/ComandiFattureProva.h"

using namespace warf;

namespace {

class ComandiListaFattureTest : public testing_support::ComandiFattureProva {};

// The same flag, SCARICATO = 1, is worded in two ways: this text for a sales invoice, kCaricato
// for a purchase one.
const QString kScaricato = QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo!");
const QString kCaricato = QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo!");
// Told in addition to the text about the movement when both flags are set, not in place of it.
const QString kRegistrato = QStringLiteral("Il documento corrente è già stato registrato. Impossibile modificarlo!");
// Ends without the exclamation mark the others have; the texts are compared exactly, so it must
// stay that way.
const QString kXml = QStringLiteral("L'XML della fattura elettronica di questo documento è già stato esportato. "
                                    "Impossibile modificarlo");

// ---------------------------------------------------------------- new

TEST_F(ComandiListaFattureTest, NuovoWantsALineAndDatesTheHeaderAsTheSettingSays)
{
    TFattureForm& f = finestra();
    // Without a last used line the new invoice has nowhere to go. The count of 0 below shows that
    // the refusal comes before any header is written.
    f.ModuloDocumenti()->UltimaLineaFT.clear();
    f.FrameFattureEdit1_1->ButtonNuovo->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Selezionare una linea"});
    EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE"), "0");

    // Two sales headers, of which the second has the later date: that is the one the first case
    // must propose. There is no purchase header, so the second case falls back to today although
    // the setting is on.
    testataFattura(false, "0001", QDate(2024, 7, 1));
    testataFattura(false, "0002", QDate(2024, 9, 18));
    const QString oggi = QDate::currentDate().toString(Qt::ISODate);
    struct Caso {
        bool acquisto;
        const char* dataFattura;
        QString attesa;
    };
    // The newest date of the line; today on a line without invoices or
    // without the setting.
    const Caso casi[] = {{false, "1", "2024-09-18"}, {true, "1", oggi}, {false, "0", oggi}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.acquisto << c.dataFattura);
        // regola() deletes the rows of that name before it writes, so the value of the previous
        // round cannot linger.
        regola("DataFattura", c.dataFattura);
        TFattureForm& w = finestra(c.acquisto);
        const QString tabella = c.acquisto ? "FATTURECAR" : "FATTURE";
        // Nuovo writes the header at once, as the reading back by ID below shows, so "&Annulla"
        // has to delete a row. For the first case the count goes 2, 3 and back to 2.
        const QString prima = val("SELECT COUNT(*) FROM " + tabella);
        messaggi.clear();
        w.FrameFattureEdit1_1->ButtonNuovo->click();
        // An assertion rather than an expectation: without a new header, IDDocumento below would
        // not belong to this case.
        ASSERT_EQ(w.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(w.NoteBookEdit->currentIndex(), 1);
        const qint64 id = w.IDDocumento.toLongLong();
        // Date and line are joined in the query so that one comparison covers both, for instance
        // "2024-09-18|FT1".
        EXPECT_EQ(campo(c.acquisto, id, "CAST(DATADOCUMENTO AS VARCHAR(10)) || '|' || LINEA"),
                  c.attesa + (c.acquisto ? "|FCAR1" : "|FT1"));
        // "&Annulla" takes the new header away again.
        w.FrameFattureEdit2_1->ButtonAnnulla->click();
        EXPECT_EQ(w.Stato.ModoTestata, TModoTestata::Consultazione);
        EXPECT_EQ(val("SELECT COUNT(*) FROM " + tabella), prima);
    }
}

TEST_F(ComandiListaFattureTest, ASalesInvoiceWithoutCustomerShowsThePictureAPurchaseOneOpensItsRows)
{
    // Written for user 0, not for the test user, since perUtente is left out.
    regola("FTE_CodCliVuotoFT", "1");
    const qint64 vendita = testataFattura(false);
    const qint64 acquisto = testataFattura(true);
    // The party column differs by table: CODICECLIENTE in FATTURE, CODICEFORNITORE in FATTURECAR.
    // Both are emptied, so the two modes differ in nothing but their handling of the missing
    // party.
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = NULL WHERE ID = %1").arg(vendita));
    sql(QStringLiteral("UPDATE FATTURECAR SET CODICEFORNITORE = NULL WHERE ID = %1").arg(acquisto));
    QStringList mostrate;
    // Notes the class of each modal window and ends it with OK, so that the press can return to
    // the test.
    plat::ModalDriver d([&](plat::Form& w) {
        mostrate << QString::fromLatin1(w.metaObject()->className());
        w.setModalResult(plat::mrOk);
    });
    TFattureForm& v = su(vendita);
    v.FrameFattureEdit1_1->ButtonTesto->click();
    EXPECT_EQ(mostrate, QStringList{"warf::TSegnalazImmagineForm"});
    // Even when the picture is closed with OK the rows are not opened: the window stays on the
    // list.
    EXPECT_EQ(v.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    TFattureForm& a = su(acquisto, true);
    a.FrameFattureEdit1_1->ButtonTesto->click();
    EXPECT_EQ(a.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // Still the one picture of the sales invoice, so the purchase invoice opened its rows without
    // any modal window.
    EXPECT_EQ(mostrate.size(), 1);
}

// ---------------------------------------------------------------- edit

TEST_F(ComandiListaFattureTest, EditIsRefusedForMovedPostedOrExportedInvoices)
{
    // A null stato switches the electronic invoices off and leaves the status column alone. An
    // empty messaggi means that the edit must be granted; the field has the name of the fixture's
    // message recorder, so c.messaggi is what is expected and messaggi what was told.
    struct Caso {
        const char* nome;
        bool acquisto;
        const char* modifica;   // of the invoice %1
        bool consenti;          // "ConsentiManAvanzDDTFatt" of the user
        const char* stato;      // STATUSGENINVFTELETTRONICA, with the electronic invoices on
        QStringList messaggi;
    };
    // "moved and posted" expects two texts, so the checks collect their refusals and do not stop
    // at the first. The user's permission lifts the refusals for moved and posted invoices but not
    // the one for an exported XML, while a failed export, XML_ERRORE_GEN, does not count as
    // exported.
    const Caso casi[] = {
        {"moved", false, "SCARICATO = 1", false, nullptr, {kScaricato}},
        {"loaded", true, "SCARICATO = 1", false, nullptr, {kCaricato}},
        {"moved and posted", false, "SCARICATO = 1, REGISTRATO = '1'", false, nullptr, {kScaricato, kRegistrato}},
        {"allowed, exported", false, "SCARICATO = 1, REGISTRATO = '1'", true, "XML_GENERATO", {kXml}},
        {"allowed, export failed", false, "SCARICATO = 1", true, "XML_ERRORE_GEN", {}},
        {"free", false, "SCARICATO = 0", false, "FT_INVIATA", {kXml}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Both settings are written for the test user, the one the window below is opened for.
        regola("ConsentiManAvanzDDTFatt", c.consenti ? "1" : "0", true);
        regola("FTE_AbilitaFTElettroniche", c.stato ? "1" : "0", true);
        const qint64 id = testataFattura(c.acquisto);
        sql(QStringLiteral("UPDATE %1 SET %2 WHERE ID = %3")
                .arg(c.acquisto ? "FATTURECAR" : "FATTURE", QString::fromLatin1(c.modifica))
                .arg(id));
        // The table is fixed because the cases with a status are all sales invoices.
        if (c.stato)
            sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = '%1' WHERE ID = %2").arg(c.stato).arg(id));
        // Opened after the updates, so that the window reads the flags as this case wants them.
        TFattureForm& f = su(id, c.acquisto);
        messaggi.clear();
        f.FrameFattureEdit1_1->ButtonEdit->click();
        EXPECT_EQ(messaggi.texts(), c.messaggi);
        EXPECT_EQ(f.Stato.ModoTestata, c.messaggi.isEmpty() ? TModoTestata::Modifica : TModoTestata::Consultazione);
        // A granted edit is given up again, so that no window is left in edit when the next case
        // opens its own.
        if (f.Stato.ModoTestata != TModoTestata::Consultazione) f.FrameFattureEdit2_1->ButtonAnnulla->click();
    }
}

// ---------------------------------------------------------------- delete

TEST_F(ComandiListaFattureTest, DeletionRefusesAtTheFirstFailingStepAndRollsBackAsAWhole)
{
    regola("ModoContabScad", "1");
    const QString domanda = QStringLiteral("Eliminare il record selezionato?");
    // Instalments come before the rows, the rows before the attachments.
    const qint64 conScadenze = testataFattura(false, "0001", QDate(2024, 3, 2));
    // This invoice has a row as well as an instalment. As only the instalments are told of, they
    // must be checked first.
    rigaFattura(false, conScadenze, 1, "ART1", "Articolo uno", 1, 5);
    // The instalment repeats the date and number of the header above; changing one side alone
    // would break the match.
    sql("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA) VALUES (1, '2024-03-02', '0001', 'FT1', 1)");
    const qint64 conRighe = testataFattura(false, "0002");
    rigaFattura(false, conRighe, 1, "ART1", "Articolo uno", 1, 5);
    const qint64 conAllegato = testataFattura(false, "0003");
    // The attachment is tied to the invoice by the link type 'Fatture' together with the invoice's
    // ID.
    sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES (1, 'Fatture', %1)").arg(conAllegato));
    const qint64 libera = testataFattura(false, "0004");
    // A cross link does not prevent the deletion. It has to vanish with the header, and to be back
    // when the deletion fails halfway.
    sql(QStringLiteral("INSERT INTO CROSSFATTURE (IDFATTURA) VALUES (%1)").arg(libera));
    TFattureForm& f = finestra();
    struct Caso {
        qint64 id;
        QString testo;
    };
    // No answer is queued for these three: each refusal comes before the question, so its text is
    // the only message.
    for (const Caso& c : {Caso{conScadenze, "Cancellazione impossibile: eliminare prima le scadenze associate"},
                          Caso{conRighe, "Il documento selezionato contiene un testo"},
                          Caso{conAllegato, "Il documento seleziona contiene degli allegati"}}) {
        ASSERT_TRUE(f.Posiziona(c.id));
        messaggi.clear();
        f.FrameFattureEdit1_1->ButtonElimina->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.testo});
    }
    // Tries to delete the free invoice. The parameter is the answer to the confirmation and hides
    // the fixture's callback of the same name. The answer is queued after clear() and before the
    // press that asks for it.
    auto elimina = [&](int risposta) {
        EXPECT_TRUE(f.Posiziona(libera));
        messaggi.clear();
        messaggi.answer(risposta);
        f.FrameFattureEdit1_1->ButtonElimina->click();
    };
    elimina(plat::mrNo);
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    // A deletion log that cannot be written stops it.
    sql("CREATE EXCEPTION RIFIUTO 'rifiutato'");
    // Makes the archive refuse the insert into the log, which simulates the failure without
    // touching the program. The trigger must be dropped before the next attempt, or that one would
    // stop here too and never reach the header.
    sql("CREATE TRIGGER LOGCANCDOC_NO FOR LOGCANCDOC BEFORE INSERT AS BEGIN EXCEPTION RIFIUTO; END");
    elimina(plat::mrYes);
    EXPECT_EQ(messaggi.texts(),
              (QStringList{domanda, "Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire"}));
    sql("DROP TRIGGER LOGCANCDOC_NO");
    // A header that cannot go takes back the log and the cross links.
    sql("CREATE TRIGGER FATTURE_NO FOR FATTURE BEFORE DELETE AS BEGIN EXCEPTION RIFIUTO; END");
    elimina(plat::mrYes);
    // Asserted because the next line reads the second message. Of that text only the beginning is
    // compared.
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].startsWith("Errore interno: impossibile eliminare il record selezionato"));
    // The link and the log are changed before the header's deletion fails, so the counts 1 and 0
    // are what they were before the attempt.
    EXPECT_EQ(val("SELECT COUNT(*) FROM CROSSFATTURE"), "1");
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGCANCDOC"), "0");
    sql("DROP TRIGGER FATTURE_NO");
    elimina(plat::mrYes);
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE ID = %1").arg(libera)), "0");
    EXPECT_EQ(val("SELECT COUNT(*) FROM CROSSFATTURE"), "0");
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGCANCDOC"), "1");
    // Four headers were made and one was deleted: the three refused ones are untouched.
    EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE"), "3");
}

// ---------------------------------------------------------------- stock

TEST_F(ComandiListaFattureTest, TheStockButtonAsksForTheGoodsDateAndCallsTheLibraryOfTheMode)
{
    prova();
    // Both settings are on, so the purchase invoice further down is spared the question because
    // its arrival date is filled in.
    regola("CriteriDataPartenza", "1");
    regola("CriteriDataArrivo", "1");
    const qint64 vendita = testataFattura(false);
    const qint64 acquisto = testataFattura(true);
    const QString domanda = QStringLiteral(
        "Attenzione: data partenza merce non valorizzata.\rSe si procede, verrà automaticamente valorizzata con la data di "
        "oggi (ed i movimenti di magazzino riporteranno tale data)\r\rProcedere?");
    TFattureForm& v = su(vendita);
    messaggi.answer(plat::mrNo);
    v.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    // Answering No ends the command before the library is called.
    EXPECT_TRUE(chiamate().isEmpty());
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    v.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    // The fields are function, user, invoice ID and a flag. The flag is 1 from this button and 0
    // when the view command moves the stock. The record was not emptied since prova(), so a single
    // entry also confirms that the first press called nothing.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliFattC|%1|%2|1").arg(u()).arg(vendita)});

    // A dated purchase invoice is not asked about; a raising call is told
    // with its text.
    sql(QStringLiteral("UPDATE FATTURECAR SET DATAARRIVOMERCE = '2024-07-02' WHERE ID = %1").arg(acquisto));
    TFattureForm& a = su(acquisto, true);
    messaggi.clear();
    guasto("AnteCaricaArticoliFattF", "disco pieno");
    a.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Errore nell'accesso alla DLL esterna per il carico di magazzino\r\rdisco pieno"});
    // last() because the sales call is still in the record. The failing call is recorded too.
    EXPECT_EQ(chiamate().last(), QStringLiteral("AnteCaricaArticoliFattF|%1|%2|1").arg(u()).arg(acquisto));
}

TEST_F(ComandiListaFattureTest, RowsStillToSplitStopTheMovementWhereLocationsAreManaged)
{
    prova();
    regola("GestioneUbicazioni", "1");
    const qint64 id = testataFattura(false);
    // The row is inserted without NUMERATA, which makes it one that still has to be split.
    rigaFattura(false, id, 1, "ART1", "Articolo uno", 1, 5);
    TFattureForm& f = su(id);
    f.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Si deve eseguire il duplica/splitta delle righe prima di poter scaricare il documento"});
    // The row changes behind the open window and the next press accepts it without any reload by
    // the test, so the check looks at the archive at the time of the press.
    sql(QStringLiteral("UPDATE RIGHE SET NUMERATA = 1 WHERE CODICEFATTURA = %1").arg(id));
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // One entry for two presses: the refused one did not reach the library.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliFattC|%1|%2|1").arg(u()).arg(id)});
}

TEST_F(ComandiListaFattureTest, TheRealLibraryUnloadsASalesInvoiceAndCancelsItOnTheSecondPress)
{
    // Links the built library into the program folder. The fixture does not load it itself, so
    // chiamate() is of no use here and the results are read from the archive.
    vera();
    // The next three statements prepare the sale for stock: reason VEN with a factor of -1, type
    // FTV pointing to that reason, and line FT1 tied to warehouse 1.
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('VEN', 'Vendita', -1)");
    sql("UPDATE TIPIDOC SET CAUMAG = 'VEN' WHERE TIPODOCUMENTO = 'FTV'");
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'FT1'");
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, "ART3", "Articolo tre", 2, 10);
    TFattureForm& f = su(id);
    f.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    // One invoice row gives one movement, found through the invoice ID in RIFIDDOC.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(id)), "1")
        << messaggi.texts().join(" | ").toStdString();
    // COALESCE makes a null count as not moved; any value other than 0 is accepted as moved.
    EXPECT_NE(campo(false, id, "COALESCE(SCARICATO, 0)"), "0");
    // The box is checked without a new positioning, so the command itself has to refresh the list
    // page.
    EXPECT_TRUE(f.FrameFattureEdit1_1->CheckScaricato->isChecked());
    // The same button works as a switch: on a moved invoice it removes the movements and resets
    // the flag.
    f.FrameFattureEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(id)), "0");
    EXPECT_EQ(campo(false, id, "COALESCE(SCARICATO, 0)"), "0");
}

// ---------------------------------------------------------------- view and print

TEST_F(ComandiListaFattureTest, PrintCopiesApplyToThatPrintOnlyAndAccompanyingInvoicesUseTheirOwn)
{
    regola("NCopieFT", "3");
    regola("NCopieFTAcc", "2");
    const qint64 id = testataFattura(false);
    TFattureForm& f = su(id);
    // proposte collects the number each copies dialog shows on opening. scelta is what the driver
    // enters there, and 0 stands for cancelling.
    QList<int> proposte;
    int scelta = 0;
    plat::ModalDriver d([&](plat::Form& w) {
        auto* c = dynamic_cast<TConfStForm*>(&w);
        ASSERT_NE(c, nullptr);
        // Read before setValue() overwrites it, otherwise the choice would be recorded instead of
        // the proposal.
        proposte << c->SpinNCopie->value();
        if (scelta) c->SpinNCopie->setValue(scelta);
        w.setModalResult(scelta ? plat::mrOk : plat::mrCancel);
    });
    QString copieAllaStampa;
    // Runs while the print request is open, the one moment when the chosen number can be seen in
    // the context. ParametroCopie holds the name of the setting to look up, which differs for
    // accompanying invoices.
    risposta = [&](const QString&, TRichiestaApertura& r) {
        copieAllaStampa = (*r.SlotContesto)->GetV(r.Valori[QStringLiteral("ParametroCopie")].toString());
    };
    scelta = 5;
    f.FrameFattureEdit1_1->ButtonStampa->click();
    EXPECT_EQ(aperture, QStringList{Finestre::StFatture + "|Stampa|" + QString::number(id)});
    // The company's setting is 3 and the user chose 5: both the setting as read during the print
    // and the value in the request say 5.
    EXPECT_EQ(copieAllaStampa, "5");
    EXPECT_EQ(valori[Finestre::StFatture][QStringLiteral("NCopie")].toString(), "5");
    // The next print proposes the company's number again; a cancel prints nothing.
    scelta = 0;
    f.FrameFattureEdit1_1->ButtonStampa->click();
    // Still the request of the first print.
    EXPECT_EQ(aperture.size(), 1);
    sql(QStringLiteral("UPDATE FATTURE SET ACC = '1' WHERE ID = %1").arg(id));
    // ACC was changed directly in the archive, so the list has to be reloaded before the window
    // can treat the invoice as an accompanying one.
    f.AggiornaLista();
    scelta = 4;
    f.FrameFattureEdit1_1->ButtonStampa->click();
    // First 3 from NCopieFT, then 3 again although 5 had been printed, then 2 from NCopieFTAcc.
    EXPECT_EQ(proposte, (QList<int>{3, 3, 2}));
    EXPECT_EQ(valori[Finestre::StFatture][QStringLiteral("ParametroCopie")].toString(), "NCopieFTAcc");
    EXPECT_EQ(copieAllaStampa, "4");
    // The 4 held for that print alone; afterwards the context gives the setting's own 2 again.
    EXPECT_EQ(f.Contesto()->GetV("NCopieFTAcc"), "2");
}

TEST_F(ComandiListaFattureTest, ViewAndPrintRunTheirStepsInOrderAndTheLineMovesStockFirst)
{
    prova();
    // Switches the stock movement on for both view and print, on the sales line and on the
    // purchase line.
    sql("UPDATE LINEE SET MOVSUVISUALIZZA = '1', MOVSUSTAMPA = '1' WHERE NOME IN ('FT1', 'FCAR1')");
    const qint64 vendita = testataFattura(false);
    const qint64 acquisto = testataFattura(true);
    QStringList passi;
    // Wraps the steps of a window so that each notes its name and then does its real work. The old
    // function is copied into the closure before p.Esegui is replaced; a step without one counts
    // as passed. The lists belong to the window, so every window has to be wrapped separately.
    auto registra = [&](TFattureForm& f) {
        for (auto* lista : {&f.PassiPreparazioneStampa, &f.PassiDopoFTElettronica})
            for (TPassoStampaFattura& p : *lista)
                p.Esegui = [&passi, nome = p.Nome, prima = p.Esegui](TModoStampaFattura m) {
                    passi << nome;
                    return prima ? prima(m) : true;
                };
    };
    plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
    // The print dialog tells of the grouped amounts and produces the
    // electronic invoice.
    risposta = [&](const QString&, TRichiestaApertura& r) {
        r.Valori[QStringLiteral("ModelloPersonalizzazione")] = QStringLiteral("KELV2012");
        r.Valori[QStringLiteral("DiscrepanzeImporti")] = true;
        // The real dialog is not opened, so the hook left by the caller is run here by hand, after
        // the two values above are in place for it to read.
        if (r.PrimaDiMostrare) r.PrimaDiMostrare(r);
        passi << QStringLiteral("dialogo");
        r.Valori[QStringLiteral("FTElettronicaElaborata")] = true;
    };
    TFattureForm& v = su(vendita);
    registra(v);
    v.FrameFattureEdit1_1->ButtonVisualizza->click();
    // The stock step comes before the dialog. The automatic posting comes after it, once the
    // dialog has reported the electronic invoice as produced.
    EXPECT_EQ(passi, (QStringList{"VerificaSplitRighe", "CheckSpeseAmministrative", "CheckBollo", "CheckScadenzeAutomatiche",
                                  "ScaricaMag", "CheckFotoNoteRighe", "RibaltaDatiVeicoliAutoM", "dialogo",
                                  "ContabilizzazioneAutomatica"}));
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliFattC|%1|%2|0").arg(u()).arg(vendita)});
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Attenzione a causa degli arrotondanamenti gli importi nella fattura sintezzata"));
    // An invoice already moved is not moved again; a purchase runs its
    // own steps only.
    sql(QStringLiteral("UPDATE FATTURECAR SET SCARICATO = 1 WHERE ID = %1").arg(acquisto));
    TFattureForm& a = su(acquisto, true);
    registra(a);
    passi.clear();
    a.FrameFattureEdit1_1->ButtonStampa->click();
    // The stock step still runs for the moved purchase invoice but makes no call: the count of
    // calls further down stays at the 1 of the sales invoice. Viewing adds the CheckBollo step,
    // printing does not.
    EXPECT_EQ(passi, (QStringList{"ScaricaMag", "dialogo"}));
    passi.clear();
    a.FrameFattureEdit1_1->ButtonVisualizza->click();
    EXPECT_EQ(passi, (QStringList{"CheckBollo", "ScaricaMag", "dialogo"}));
    EXPECT_EQ(chiamate().size(), 1);
    // A step that stops ends the command before the dialog.
    passi.clear();
    // Index 1 is CheckSpeseAmministrative in the order seen above. The replacement also drops the
    // wrapper, so the stopping step leaves no name and only the step before it is noted.
    v.PassiPreparazioneStampa[1].Esegui = [&](TModoStampaFattura) { return false; };
    v.FrameFattureEdit1_1->ButtonStampa->click();
    EXPECT_EQ(passi, QStringList{"VerificaSplitRighe"});
}

// ---------------------------------------------------------------- accompanying data

TEST_F(ComandiListaFattureTest, AccompanyingDataReproposeTheTransportChargeUntilTheElectronicInvoiceIsNumbered)
{
    regola("AssCostiTraspAuto", "1");
    // The charge is proposed for this PORTO value, so the invoices below are given the same 'F'.
    regola("PortoCostiTraspAuto", "F");
    // The carrier's amount is the charge to be proposed; it is read back with a decimal comma, as
    // "12,5".
    sql("INSERT INTO VETTORI (CODICE, DESCRIZIONE, IMPORTOSPESE) VALUES ('V1', 'Corriere', 12.5)");
    struct Caso {
        const char* progressivo;
        const char* spese;
    };
    // A null and a 0 both mean that the electronic invoice has no number yet, so the 12,5 is
    // written. With number 7 the charge stays at 0.
    for (const Caso& c : {Caso{"NULL", "12,5"}, Caso{"0", "12,5"}, Caso{"7", "0"}}) {
        SCOPED_TRACE(c.progressivo);
        const qint64 id = testataFattura(false);
        sql(QStringLiteral("UPDATE FATTURE SET PORTO = 'F', VETTORE = 'V1', PROGRESSIVOFTELETTRONICA = %1 WHERE ID = %2")
                .arg(c.progressivo)
                .arg(id));
        TFattureForm& f = su(id);
        // Answers the accompanying data window as confirmed.
        risposta = [](const QString&, TRichiestaApertura& r) { r.Scelto = true; };
        messaggi.clear();
        f.FrameFattureEdit1_1->ButtonDatiAcc->click();
        EXPECT_EQ(campo(false, id, "COALESCE(SPESETRASPORTO, 0)"), c.spese);
        // From the list page "Ok Stampa" is available; the header page opens the same window with
        // it disabled.
        EXPECT_EQ(valori[Finestre::AccFT][QStringLiteral("OkStampaDisabilitato")].toBool(), false);
    }
    // "Ok Stampa" prints the invoice next.
    const qint64 id = testataFattura(false);
    TFattureForm& f = su(id);
    aperture.clear();
    // The print follows from the accompanying data alone, so the confirmation with print is given
    // to that window and not to the print dialog.
    risposta = [](const QString& nome, TRichiestaApertura& r) {
        r.Scelto = true;
        if (nome == Finestre::AccFT) r.Valori[QStringLiteral("ConfermaConStampa")] = true;
    };
    // The print that follows asks for the copies first, and this confirms them.
    plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
    f.FrameFattureEdit1_1->ButtonDatiAcc->click();
    // The accompanying data request has an empty mode, hence the two bars in a row.
    EXPECT_EQ(aperture, (QStringList{Finestre::AccFT + "||" + QString::number(id), Finestre::StFatture + "|Stampa|" + QString::number(id)}));
}

} // namespace
