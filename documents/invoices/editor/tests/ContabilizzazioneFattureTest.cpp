// The posting of an invoice from its list page and the display of its
// registration, on the accounting archive: the refusals before the
// engine, the engine's errors and warnings, the modes, the journal limited
// to the registration, and the legacy accounting through its library.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "accounting/journal/FramePartitaRicerche.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/posting/ContFtConfForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "documents/invoices/editor/tests/ContabilitaFattureProva.h"

using namespace warf;

namespace {

// The fixture adds a driver that answers the modal windows of a posting and a short reading of the
// invoice's posted state. Tests keep the driver in a local variable while the posting runs, and
// the journal windows it meets are noted in `giornale`, which stays empty when none was shown.
class ContabilizzazioneFattureTest : public testing_support::ContabilitaFattureProva {
protected:
    // Answers the posting confirmation with the mode `modo` and records the
    // other windows shown (the journal: whether it offers the document).
    std::unique_ptr<plat::ModalDriver> conferma(int modo = 0)
    {
        // The mode is captured by value because the callback runs after this method has returned.
        return std::make_unique<plat::ModalDriver>([this, modo](plat::Form& w) {
            if (auto* c = dynamic_cast<TContFtConfForm*>(&w)) {
                // The mode is the position of the radio button in the group: 0 posts the document
                // and its bills, 2 the bills only. Reordering the buttons in the form changes what
                // these tests choose.
                c->RadioTipoContabilizzazione->findChildren<QRadioButton*>().at(modo)->click();
                c->ButtonSi->click();
            } else if (auto* p = dynamic_cast<TPartitaForm*>(&w)) {
                // One entry per journal shown, such as "15|nodoc" for registration 15 without the
                // button that leads to the document.
                giornale << p->PaginaRicerche().EditCodiceInterno->text() + QStringLiteral("|") +
                                (p->FramePartitaEdit1_1->ButtonVisualizzaDoc->isVisible() ? "doc" : "nodoc");
            }
        });
    }
    QString registrato(qint64 id = kFatturaRiba)
    {
        // Gives the mark and the registration in one string: "1|77" when posted as 77, "0|-" when
        // not posted. Without COALESCE a NULL registration would make the whole concatenation
        // NULL.
        return val(QStringLiteral("SELECT REGISTRATO || '|' || COALESCE(IDPNOTA, '-') FROM FATTURE WHERE ID = %1").arg(id));
    }
    QStringList giornale;
};

TEST_F(ContabilizzazioneFattureTest, TheChecksBeforeTheEngineRefuseOrResetThePostedMark)
{
    TFattureForm& f = su(kFatturaRiba);
    // The document type changes after the window has opened, so the refusal must come from the
    // value read at the click.
    sql("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'TD08' WHERE TIPODOCUMENTO = 'FTV'");
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: non è al momento implementata la contabilizzazione per le note di "
                                            "credito semplificate TD08"});
    // An ordinary type again, so that the next refusal can only come from the posted mark.
    sql("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'F' WHERE TIPODOCUMENTO = 'FTV'");

    sql("UPDATE FATTURE SET REGISTRATO = '1', IDPNOTA = 77 WHERE ID = 2");
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"La fattura è settata come già contabilizzata"});

    // With the setting, once nobody else is in it, after the question.
    regola("ConsentiManAvanzDDTFatt", "1", true);
    TFattureForm& altro = su(kFatturaRiba, false, secondoUtente);
    // LockFatture locks the invoice named in IDDocumento, so the second user's window is given it
    // by hand before it takes the lock.
    altro.IDDocumento = QString::number(kFatturaRiba);
    ASSERT_TRUE(altro.LockFatture());
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: il documento corrente è in uso da parte di un'altro utente"});
    // Ending the lock's transaction frees the invoice, and the first user now gets as far as the
    // question.
    altro.Transazione2.restart();
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    // Answering no leaves both the mark and the registration number as they were.
    EXPECT_EQ(registrato(), "1|77");
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Fattura già contabilizzata. Cambiare lo status in fattura non contabilizzata?",
                                             "Operazione completata"}));
    // Answering yes clears the two together: a mark of 0 never keeps the old 77.
    EXPECT_EQ(registrato(), "0|-");
    EXPECT_EQ(val("SELECT COUNT(*) FROM PNOTA"), "0") << "nothing posted";
}

TEST_F(ContabilizzazioneFattureTest, ErrorsNeverPostWarningsAskAndThePostingNamesItsRegistration)
{
    // An invoice without a customer is an error, which stops the posting without offering to go
    // on, unlike the warning further down.
    sql("UPDATE FATTURE SET CODICECLIENTE = NULL WHERE ID = 2");
    TFattureForm& f = su(kFatturaRiba);
    auto d = conferma();
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Impossibile contabilizzare il documento corrente per i seguenti motivi:\r- Documento non intestato"});
    EXPECT_EQ(val("SELECT COUNT(*) FROM PNOTA"), "0");

    // An unbalanced registration only warns.
    sql("UPDATE FATTURE SET CODICECLIENTE = '1000' WHERE ID = 2");
    // Only the row changes, not the totals stored on the invoice, so the two sides of the
    // registration no longer agree.
    sql("UPDATE RIGHE SET IMPORTO = 990 WHERE CODICEFATTURA = 2");
    const QString avviso = "Avvisi:\r- La registrazione composta presenta una squadratura\r\rProcedere lo stesso con la "
                           "contabilizzazione?";
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{avviso});
    EXPECT_EQ(val("SELECT COUNT(*) FROM PNOTA"), "0");
    EXPECT_EQ(registrato(), "0|-");

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    QString codice;
    // Called directly rather than through the button, because the code of the new registration
    // comes back in the argument.
    ASSERT_TRUE(f.ContabilizzaDocumento(codice));
    EXPECT_EQ(messaggi.texts(), (QStringList{avviso, "Contabilizzazione effettuata"}));
    EXPECT_FALSE(codice.isEmpty());
    EXPECT_EQ(registrato(), "1|" + codice);
    EXPECT_EQ(val("SELECT COUNT(*) FROM PNOTA"), "2") << "the document and its bills";
    EXPECT_EQ(f.CampoLista("REGISTRATO"), "1") << "the list shows it";
}

TEST_F(ContabilizzazioneFattureTest, SoloEffettiWritesNoDocumentRegistrationAndAnswersNoCode)
{
    TFattureForm& f = su(kFatturaRiba);
    auto d = conferma(2);
    // Starts with a value so that the empty string found afterwards proves the method cleared it.
    // An empty code with a true result means success without a document registration, so callers
    // must test both.
    QString codice = "x";
    ASSERT_TRUE(f.ContabilizzaDocumento(codice));
    EXPECT_TRUE(codice.isEmpty());
    EXPECT_EQ(registrato(), "0|-");
    EXPECT_EQ(val("SELECT COUNT(*) FROM PNOTA"), "1") << "the bills only";
    // Both due dates of the invoice are marked as posted although the invoice itself is not.
    EXPECT_EQ(val("SELECT COUNT(*) FROM SCADCLI WHERE CONTABILIZZATO = 1"), "2");
}

TEST_F(ContabilizzazioneFattureTest, TheJournalShowsTheRegistrationWithoutLeadingBackToTheDocument)
{
    TFattureForm& f = su(kFatturaRiba);
    EXPECT_FALSE(f.MostraRegistrazione("412"));
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: la registrazione con codice interno 412 non è stata trovata"});

    // The button stays off then; its command says why.
    messaggi.clear();
    EXPECT_FALSE(f.FrameFattureEdit1_1->ButtonPrimaNota->isEnabled());
    // A click on a disabled button does nothing, so the handler is called directly to reach its
    // message.
    f.FrameFattureEdit1_1ButtonPrimaNotaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Il documento selezionato non ha il collegamento con nessuna registrazione"});

    auto d = conferma(1);
    QString codice;
    ASSERT_TRUE(f.ContabilizzaDocumento(codice));
    // The list is read again so that its current row carries the new registration before the
    // journal button is used.
    f.AggiornaLista();
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonPrimaNota->click();
    // The journal was opened from the invoice, so it must not offer the way back to the same
    // document.
    EXPECT_EQ(giornale, QStringList{codice + "|nodoc"});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.IdListaCorrente(), QString::number(kFatturaRiba));
}

TEST_F(ContabilizzazioneFattureTest, TheLineThatAsksPostsAfterTheElectronicInvoiceAndShowsTheRegistration)
{
    sql("UPDATE LINEE SET CONTABAUTOINVIOFT_E = 1 WHERE NOME = 'FT1'");
    // Stands in for the print dialog and reports the electronic invoice as processed only for a
    // request in the mode "Interattivo". The view gets true and posts, while the print leaves the
    // invoice unposted.
    stampa = [](TRichiestaApertura& r) { r.Valori[QStringLiteral("FTElettronicaElaborata")] = r.Modo == "Interattivo"; };
    TFattureForm& f = su(kFatturaRiba);
    auto d = conferma();
    f.FrameFattureEdit1_1->ButtonStampa->click();
    EXPECT_EQ(registrato(), "0|-") << "a print does not post";
    f.FrameFattureEdit1_1->ButtonVisualizza->click();
    // The click returns no code, so the registration is read from the archive and then compared
    // with the one the journal showed.
    const QString codice = val("SELECT IDPNOTA FROM FATTURE WHERE ID = 2");
    EXPECT_EQ(registrato(), "1|" + codice);
    EXPECT_EQ(giornale, QStringList{codice + "|nodoc"});
    // Once posted the next view leaves it.
    f.FrameFattureEdit1_1->ButtonVisualizza->click();
    // Still one registration for the document and one for its bills; a second posting would have
    // made four.
    EXPECT_EQ(val("SELECT COUNT(*) FROM PNOTA"), "2");
}

TEST_F(ContabilizzazioneFattureTest, TheLegacyAccountingPostsThroughItsLibraryAndItsJournalIsEmpty)
{
    // The value 0 sends the posting to the external library instead of the internal engine, so no
    // confirmation driver is needed here.
    regola("ModoContabScad", "0");
    TFattureForm& f = su(kFatturaRiba);
    f.FrameFattureEdit1_1->ButtonContabilizza->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Non trovato il file VelmoPX.dll"});
    // The library arrives after a failed attempt in the same window, which must look for it again
    // at the next posting.
    prova("VelmoPX");
    messaggi.clear();
    QString codice = "x";
    EXPECT_TRUE(f.ContabilizzaDocumento(codice));
    EXPECT_TRUE(codice.isEmpty());
    // The recorded call carries the user and, last, the invoice's ID 2. The library gives no
    // registration code back, hence the empty string above.
    EXPECT_EQ(ultimaChiamata(), "ShowContabilizzaFatturaFormX|" + u() + "|0|2");
    EXPECT_FALSE(f.MostraRegistrazione("5"));
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: la registrazione con codice interno 5 non è stata trovata"});
}

} // namespace
