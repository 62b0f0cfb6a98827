/*
 * Drives the vehicle window through its own buttons and fields, then compares what it shows with
 * what the archive holds. StatoInterfaccia is the state the tests follow: 0 while browsing, 1 with
 * a new vehicle pending, 2 while editing. Modal windows are answered by a ModalDriver and messages
 * are collected by ScriptedMessages, so both are created before the click that needs them. Window
 * openers, the PDF chooser and the desktop opener are shared by the whole process, so a test that
 * replaces one puts it back or clears it. The final test repeats the main actions as a user who
 * may only read.
 */
#include "parties/veicoli/tests/VeicoliProva.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include "framework/ui/register/ApriFinestre.h"
#include "parties/veicoli/StoricoVeicoli.h"
#include "parties/veicoli/VeicoliMForm.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "testing/core/AttaccoProva.h"
#include "testing/fw/ProfiliProva.h"

using namespace warf;

namespace {

// The answer to the question of a new vehicle's code: the proposal is
// recorded, the typed code (when given) replaces it.
struct NuovoCodice {
    // The driver's lambda keeps a pointer to this object, so the object must stay where it was
    // built. It is mutable because each window consumes one code from its own copy of the list;
    // when the list runs out, the proposal is accepted as it is.
    explicit NuovoCodice(QStringList codici = {})
        : drv([this, codici](plat::Form& f) mutable {
              // A cast to a reference throws if a different window opens, so an unexpected dialog
              // is not taken for the code question.
              auto& q = dynamic_cast<TInputQueryForm&>(f);
              proposte << q.EditValore->text();
              if (!codici.isEmpty()) q.EditValore->setText(codici.takeFirst());
              q.ButtonOk->click();
          })
    {
    }
    // Declared before drv so that it is built first and destroyed last: the driver's lambda writes
    // into it.
    QStringList proposte;
    plat::ModalDriver drv;
};

class VeicoliForm : public prova_veicoli::Veicoli {
protected:
    void SetUp() override
    {
        prova_veicoli::Veicoli::SetUp();
        // Customer 1000 has an address and 1001 has none; the tests use the first for the address
        // labels and the second as another owner to choose.
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, CITTA) "
                                        "VALUES ('1000', 'Alimentari Esposito', 'Via Roma 1', 'Napoli')"));
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1001', 'Ferramenta Colombo')"));
        slot = inst.openContext(utente);
    }
    // Insert vehicles and settings before calling this: the tests find the first vehicle and the
    // labels already loaded when it returns, even without showing the window.
    std::unique_ptr<TVeicoliMForm> finestra() { return std::make_unique<TVeicoliMForm>(nullptr, slot); }
    QString scalare(const QString& sql) { return inst.companyScalar(sql); }

    TTabXForm** slot = nullptr;
};

} // namespace

TEST_F(VeicoliForm, CaptionPagesAndTheCurrentVehicleOnTheDetail)
{
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA, DATAIMMATRICOLAZIONE) "
                                    "VALUES ('0001', '1000', 'FIAT', '2015-03-15')"));
    inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'PersInfo2', 'Assicurazione')"));
    inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'InfoRevisioniRVeicoli', '1')"));
    auto f = finestra();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gestione veicoli - Ditta: ") + (*slot)->Ditta +
                                    QStringLiteral(" - Utente: ") + (*slot)->NomeUtente);
    EXPECT_EQ(f->NotebookVeicoli->count(), 3);
    EXPECT_EQ(f->FrameVeicoliMEdit1->LabelInfo[1]->text(), QStringLiteral("Assicurazione"));
    // With no inspection on record the first one falls due four years after registration, so 15
    // March 2015 gives 03/2019.
    EXPECT_EQ(f->FrameVeicoliMEdit1->EditScadRev->text(), QStringLiteral("03/2019"));
    EXPECT_FALSE(f->FrameVeicoliMEdit1->LabelControlloRevisione->isHidden());
    EXPECT_EQ(f->TestoQR(), QStringLiteral("AUT0001"));
    EXPECT_FALSE(f->FrameVeicoliMEdit1->ImageQRCode->pixmap().isNull());
    EXPECT_FALSE(f->FrameVeicoliMRicerche->PanelRevisione->isHidden());
    // The owner's address follows after its pause.
    f->show();
    // The address arrives later from the event loop, so the test sleeps and processes events in
    // turn. It stops as soon as the text appears and gives up after 10 rounds of 60 ms, which lets
    // the check below fail instead of hanging.
    for (int i = 0; i < 10 && f->FrameVeicoliMEdit1->LabelIndirizzo[0]->text().isEmpty(); ++i) {
        QThread::msleep(60);
        testing_support::ProcessaEventi();
    }
    EXPECT_EQ(f->FrameVeicoliMEdit1->LabelIndirizzo[0]->text(), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(f->FrameVeicoliMEdit1->LabelIndirizzo[1]->text(), QStringLiteral("Napoli"));
}

TEST_F(VeicoliForm, SearchPanelUsesTheLatestDateWhateverTheCompanyRule)
{
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, DATAIMMATRICOLAZIONE, ULTIMAREVINT, "
                                    "ULTIMAREVEST) VALUES ('0001', '2015-06-01', '2024-05-05', '2024-01-10')"));
    inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TipoEstrazioneRevisione', '2')"));
    auto f = finestra();
    // The two panels start from different dates and add two years. Under rule 2 the edit page
    // takes ULTIMAREVEST, January 2024, and shows 01/2026; the search panel takes the later of the
    // two inspections, May 2024, and shows 05/2026.
    EXPECT_EQ(f->FrameVeicoliMEdit1->EditScadRev->text(), QStringLiteral("01/2026"));
    EXPECT_EQ(f->FrameVeicoliMRicerche->EditScadRev->text(), QStringLiteral("05/2026"));
}

TEST_F(VeicoliForm, NewVehicleIsStoredAndAVehicleWithoutDatesShowsTheError)
{
    // The highest code in the archive is 0099, so the proposal must be 0100, with its leading zero
    // kept.
    veicolo(QStringLiteral("0099"));
    auto f = finestra();
    plat::ScriptedMessages msg;
    {
        // The inner block removes the driver as soon as the code question is answered, so it
        // cannot act on a later window.
        NuovoCodice nuovo;
        f->FrameVeicoliMEdit1->ButtonNuovo->click();
        EXPECT_EQ(nuovo.proposte, QStringList{QStringLiteral("0100")});
    }
    ASSERT_EQ(f->StatoInterfaccia, 1);
    EXPECT_FALSE(f->GridVeicoli()->isEnabled());
    EXPECT_EQ(f->FrameVeicoliMEdit2->EditCodiceVeicolo->text(), QStringLiteral("0100"));
    // The row exists as soon as the code is accepted, before anything is stored; that is why a
    // failed first store has to delete it.
    EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM VEICOLI WHERE CODICEVEICOLO = '0100'")), QStringLiteral("1"));
    TFrameVeicoliMEdit2* e = f->FrameVeicoliMEdit2;
    e->EditCodiceCliente->setText(QStringLiteral("1001"));
    // In Qt setText does not emit editingFinished, so the signal is sent by hand to trigger the
    // search for the owner's name.
    emit e->EditCodiceCliente->editingFinished();
    EXPECT_EQ(e->EditRagSoc->text(), QStringLiteral("Ferramenta Colombo"));
    e->EditMarca->setText(QStringLiteral("Renault"));
    e->EditModello->setText(QStringLiteral("Kangoo l'uno"));
    e->EditDurataGaranzia->setText(QStringLiteral("24"));
    e->CheckGarantita->setChecked(true);
    e->ButtonMemorizza->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->StatoInterfaccia, 0);
    // Three conversions show up in this text: the apostrophe of "l'uno" is stored as an acute
    // accent, an unticked box as 0 and an empty date as null.
    EXPECT_EQ(scalare(QStringLiteral("SELECT CODICECLIENTE || '/' || RAGSOC || '/' || MARCA || '/' || MODELLO || '/' || "
                                     "DURATAGARANZIA || '/' || GARANTITA || '/' || VETTURANUOVA || '/' || "
                                     "COALESCE(DATAIMMATRICOLAZIONE, 'null') FROM VEICOLI WHERE CODICEVEICOLO = '0100'")),
              QStringLiteral("1001/Ferramenta Colombo/Renault/Kangoo l´uno/24/1/0/null"));
    EXPECT_EQ(f->QueryVeicoli.fieldByName(QStringLiteral("CODICEVEICOLO")).asString(), QStringLiteral("0100"));
    // With no date at all there is nothing to count from, so the field shows an error text and the
    // inspection label stays hidden.
    EXPECT_EQ(f->FrameVeicoliMEdit1->EditScadRev->text(), QStringLiteral("ERRORE: DATI INSUFF."));
    EXPECT_TRUE(f->FrameVeicoliMEdit1->LabelControlloRevisione->isHidden());
}

TEST_F(VeicoliForm, StoreChecksWriteNothingAndAFailingFirstStoreDeletesTheBareRow)
{
    inst.companyExec(QStringLiteral("CREATE EXCEPTION NO_STORE 'archivio in sola lettura'"));
    // The trigger fires on updates alone: the insert of the bare row goes through and the store
    // that follows is the one that fails. It looks at the make, so each test step can choose
    // whether to be rejected.
    inst.companyExec(QStringLiteral("CREATE TRIGGER VEICOLI_NO_STORE FOR VEICOLI BEFORE UPDATE AS BEGIN "
                                    "IF (NEW.MARCA = 'Rifiutata') THEN EXCEPTION NO_STORE; END"));
    auto f = finestra();
    {
        NuovoCodice nuovo;
        f->FrameVeicoliMEdit1->ButtonNuovo->click();
        EXPECT_EQ(nuovo.proposte, QStringList{QStringLiteral("0001")});
    }
    ASSERT_EQ(f->StatoInterfaccia, 1);
    TFrameVeicoliMEdit2* e = f->FrameVeicoliMEdit2;
    plat::ScriptedMessages msg;
    // The first store has no customer, the second has one but a date that does not exist, 31
    // February; each stops at its own check with one message.
    e->ButtonMemorizza->click();
    e->EditCodiceCliente->setText(QStringLiteral("1000"));
    e->EditDataImmatricolazione->setText(QStringLiteral("31/02/2020"));
    e->ButtonMemorizza->click();
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("È necessario impostare un codice cliente"),
                                        QStringLiteral("Impostare una data immatricolazione valida")}));
    EXPECT_EQ(f->StatoInterfaccia, 1);
    // The customer typed for the second attempt is not in the row, so a failed check leaves the
    // archive as it was.
    EXPECT_EQ(scalare(QStringLiteral("SELECT COALESCE(CODICECLIENTE, 'null') FROM VEICOLI WHERE CODICEVEICOLO = '0001'")),
              QStringLiteral("null"));

    // Closing while the new vehicle is pending is refused.
    msg.clear();
    EXPECT_FALSE(f->close());
    EXPECT_EQ(msg.texts(),
              QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});

    msg.clear();
    e->EditDataImmatricolazione->setText(QStringLiteral("15/03/2019"));
    // Everything is now valid except for this make, so the store passes the window's own checks
    // and is stopped by the trigger.
    e->EditMarca->setText(QStringLiteral("Rifiutata"));
    e->ButtonMemorizza->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("archivio in sola lettura"))) << msg.texts()[0].toStdString();
    // No row is left, not even the bare one written when the code was accepted.
    EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM VEICOLI")), QStringLiteral("0"));
    f->FrameVeicoliMEdit2->ButtonAnnulla->click();
    EXPECT_EQ(f->StatoInterfaccia, 0);
    EXPECT_TRUE(f->close());
}

TEST_F(VeicoliForm, EditHeldByAnotherAttachmentIsRefusedAndCancelReleasesTheLock)
{
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA) VALUES ('0001', '1000', 'FIAT')"));
    plat::Database altro;
    testing_support::ApriArchivioProva(altro, inst.companyArchive());
    {
        plat::Transaction tr(&altro);
        // With nowait a conflict on the row is reported at once; the default would make the
        // statement wait for the other transaction to end.
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement st(&altro, &tr);
        // Setting the make to itself changes no data, but the row stays held by this transaction
        // until its rollback.
        st.setSql(QStringLiteral("UPDATE VEICOLI SET MARCA = MARCA WHERE CODICEVEICOLO = '0001'"));
        st.execute();
        auto f = finestra();
        plat::ScriptedMessages msg;
        f->FrameVeicoliMEdit1->ButtonEdit->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il veicolo selezionato è in uso da parte di un "
                                                          "altro utente o è già stato eliminato")});
        EXPECT_EQ(f->StatoInterfaccia, 0);
        tr.rollback();
    }
    auto f = finestra();
    f->FrameVeicoliMEdit1->ButtonEdit->click();
    ASSERT_EQ(f->StatoInterfaccia, 2);
    EXPECT_EQ(f->FrameVeicoliMEdit2->EditMarca->text(), QStringLiteral("FIAT"));
    // The edit page remembers the owner the vehicle had when editing began.
    EXPECT_EQ(f->FrameVeicoliMEdit2->CodiceClienteIniziale, QStringLiteral("1000"));
    f->FrameVeicoliMEdit2->ButtonAnnulla->click();
    EXPECT_EQ(f->StatoInterfaccia, 0);
    // Released: the other attachment can change the row at once.
    plat::Transaction tr(&altro);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement st(&altro, &tr);
    st.setSql(QStringLiteral("UPDATE VEICOLI SET MARCA = MARCA WHERE CODICEVEICOLO = '0001'"));
    // No conflict here means that cancelling ended the window's hold on the row, although the
    // window itself is still open.
    EXPECT_NO_THROW(st.execute());
    // The transaction ends before the disconnect, so nothing is active on the attachment when it
    // closes.
    tr.rollback();
    altro.disconnect();
}

TEST_F(VeicoliForm, SearchFindsALowerCaseMakeAndTheLookUpsAnswerTheirCodes)
{
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA) VALUES ('0001', '1000', 'FIAT')"));
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA) VALUES ('0002', '1001', 'Iveco')"));
    {
        auto f = finestra();
        f->SettaPerRicerca();
        EXPECT_EQ(f->NotebookVeicoli->currentIndex(), 1);
        // The window has one grid, which moves into the area of the page being shown; code that
        // looks for it under a fixed parent would miss it.
        EXPECT_EQ(f->GridVeicoli()->parentWidget(), f->FrameVeicoliMRicerche->AreaGriglia);
        // CONTAINING ignores case in Firebird, so "fia" finds FIAT and leaves Iveco out.
        f->FrameVeicoliMRicerche->EditMarca->setText(QStringLiteral("fia"));
        f->FrameVeicoliMRicerche->ButtonAttivaSel->click();
        EXPECT_FALSE(f->PanelSelezione->isHidden());
        EXPECT_EQ(f->EditSelezione->text(), QStringLiteral("MARCA CONTAINING fia;"));
        ASSERT_EQ(f->QueryVeicoli.recordCount(), 1);
        EXPECT_EQ(f->QueryVeicoli.fieldByName(QStringLiteral("CODICEVEICOLO")).asString(), QStringLiteral("0001"));
        f->FrameVeicoliMRicerche->ButtonRitorna->click();
        EXPECT_EQ(f->modalResult(), plat::mrOk);
        // Cancelling the selection brings back both vehicles and returns to the first one.
        f->ButtonAnnullaSelez->click();
        EXPECT_TRUE(f->PanelSelezione->isHidden());
        EXPECT_EQ(f->QueryVeicoli.recordCount(), 2);
        EXPECT_EQ(f->QueryVeicoli.fieldByName(QStringLiteral("CODICEVEICOLO")).asString(), QStringLiteral("0001"));
    }
    RegistraAperturaVeicoli();
    struct Caso {
        const char *modo, *codice, *persona;
        bool esito, scelto;
        const char* risultato;
    } casi[] = {
        {"SettaFiltroPerCliente", "", "1001", true, true, "0002"},
        {"SettaFiltroPerCliente", "", "9999", false, false, ""},
        {"SettaPerConsultazione", "0002", "", true, true, "0002"},
        {"SettaPerConsultazione", "0404", "", false, false, ""},
        {"SettaPerEditazione", "0404", "", false, false, ""},
    };
    // A look-up that finds nothing answers without showing the window: the driver does not run,
    // mostrata stays false and the code handed back is empty. For customer 1001 the answer is
    // 0002, the vehicle that belongs to him.
    for (const Caso& c : casi) {
        bool mostrata = false;
        bool consultazione = false;
        plat::ModalDriver drv([&](plat::Form& w) {
            mostrata = true;
            auto& v = dynamic_cast<TVeicoliMForm&>(w);
            // Consultation mode shows in the buttons: both New and Edit must be disabled.
            consultazione = !v.FrameVeicoliMEdit1->ButtonNuovo->isEnabled() && !v.FrameVeicoliMEdit1->ButtonEdit->isEnabled();
            v.FrameVeicoliMEdit1->ButtonRitorna->click();
        });
        TRichiestaApertura r;
        r.SlotContesto = slot;
        r.Modo = QLatin1String(c.modo);
        r.Codice = QLatin1String(c.codice);
        r.Persona = QLatin1String(c.persona);
        // The return value says that an opener answered the request; whether a vehicle was found
        // is in r.Esito, which is false in three of the five cases.
        ASSERT_TRUE(ApriFinestra(Finestre::RicercaVeicolo, r)) << c.modo;
        EXPECT_EQ(r.Esito, c.esito) << c.modo << " " << c.codice << c.persona;
        EXPECT_EQ(mostrata, c.esito) << c.modo;
        EXPECT_EQ(r.Scelto, c.scelto) << c.modo;
        EXPECT_EQ(r.Valori[QStringLiteral("CODICEVEICOLO")].toString(), QLatin1String(c.risultato)) << c.modo;
        if (QLatin1String(c.modo) == QLatin1String("SettaPerConsultazione") && c.esito) EXPECT_TRUE(consultazione);
    }
    // Clears the registered opener so that later tests do not find it.
    RegistraApertura(Finestre::RicercaVeicolo, {});
}

TEST_F(VeicoliForm, OwnerComesFromTheCustomerLookUpAndPhotoFromTheChooser)
{
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO) VALUES ('0001')"));
    QString modo, codiceFoto;
    RegistraApertura(Finestre::RicercaCliente, [&](TRichiestaApertura& r) {
        modo = r.Modo;
        // Answers as the customer window would: an empty code is a free search, 1000 exists and
        // any other code is not found. That is what makes 7777 lead to the message further down.
        r.Esito = r.Codice.isEmpty() || r.Codice == QLatin1String("1000");
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("1000");
    });
    RegistraApertura(Finestre::SceltaFoto, [&](TRichiestaApertura& r) {
        codiceFoto = r.Codice;
        // The exception must reach the user as a message with the same text and must not escape
        // from the click.
        throw std::runtime_error("Cartella foto non trovata");
    });
    auto f = finestra();
    plat::ScriptedMessages msg;
    f->FrameVeicoliMEdit1->ButtonVykPhoto->click();
    EXPECT_EQ(codiceFoto, QStringLiteral("AUT0001"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Cartella foto non trovata")});
    msg.clear();
    f->FrameVeicoliMEdit1->ButtonEdit->click();
    ASSERT_EQ(f->StatoInterfaccia, 2);
    f->FrameVeicoliMEdit2->ButtonCliente->click();
    EXPECT_EQ(modo, QStringLiteral("SettaPerRicerca"));
    EXPECT_EQ(f->FrameVeicoliMEdit2->EditCodiceCliente->text(), QStringLiteral("1000"));
    EXPECT_EQ(f->FrameVeicoliMEdit2->EditRagSoc->text(), QStringLiteral("Alimentari Esposito"));
    f->FrameVeicoliMEdit2->EditCodiceCliente->setText(QStringLiteral("7777"));
    f->FrameVeicoliMEdit2->ButtonEditaCliente->click();
    EXPECT_EQ(modo, QStringLiteral("SettaPerEditazione"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: codice cliente inesistente")});
    f->FrameVeicoliMEdit2->ButtonAnnulla->click();
    // The openers refer to local variables of this test, so they have to go before it returns.
    RegistraApertura(Finestre::RicercaCliente, {});
    RegistraApertura(Finestre::SceltaFoto, {});
}

TEST_F(VeicoliForm, RegistrationPdfOpensOnlyAFileInsideTheFolder)
{
    testing_support::TempFolder cartella, fuori;
    QDir().mkpath(cartella.path() + QStringLiteral("/2024"));
    for (const QString& p : {cartella.path() + QStringLiteral("/2024/libretto.pdf"), fuori.path() + QStringLiteral("/x.pdf")}) {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
    }
    inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'PercorsoPDFLbretti', '%1')").arg(cartella.path()));
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO) VALUES ('0001')"));
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, PDFLIBRETTO) VALUES ('0002', '2024/libretto.pdf')"));
    // This path climbs out of the configured folder with "../" to reach the second temporary
    // folder.
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, PDFLIBRETTO) VALUES ('0003', '../%1/x.pdf')")
                         .arg(QFileInfo(fuori.path()).fileName()));
    QStringList aperti;
    // Records the path instead of starting a viewer; true tells the caller that the opening
    // succeeded.
    plat::setDesktopOpener([&](const QString& p) {
        aperti << p;
        return true;
    });
    auto f = finestra();
    plat::ScriptedMessages msg;
    for (const char* c : {"0001", "0002", "0003"}) {
        ASSERT_TRUE(f->PosizionaSuChiave(QLatin1String(c)));
        f->FrameVeicoliMEdit1->ButtonPdfLibretto->click();
    }
    // One file for three clicks: 0001 has no PDF and 0003 points outside the folder. The path is
    // compared in canonical form, which also resolves links in the name of the temporary folder.
    EXPECT_EQ(aperti, QStringList{QFileInfo(cartella.path() + QStringLiteral("/2024/libretto.pdf")).canonicalFilePath()});
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_EQ(msg.texts()[0], QStringLiteral("Nessun PDF Libretto assegnato"));
    EXPECT_TRUE(msg.texts()[1].startsWith(QStringLiteral("Attenzione: il percorso iniziale del PDF deve essere")));

    // Choosing on the edit page stores the path below the folder; a file
    // outside it is refused.
    msg.clear();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("0001")));
    f->FrameVeicoliMEdit1->ButtonEdit->click();
    ASSERT_EQ(f->StatoInterfaccia, 2);
    QString scelta = cartella.path() + QStringLiteral("/2024/libretto.pdf");
    const TVeicoliMForm::FunzioneSceltaPdf dialogo = TVeicoliMForm::SceltaFilePdf();
    // The lambda returns scelta by reference to the local, so changing the variable below changes
    // the answer of the next click.
    TVeicoliMForm::SceltaFilePdf() = [&](QWidget*, const QString&) { return scelta; };
    f->FrameVeicoliMEdit2->ButtonPdfLibretto->click();
    EXPECT_EQ(f->FrameVeicoliMEdit2->EditPdfLibretto->text(), QStringLiteral("2024/libretto.pdf"));
    scelta = fuori.path() + QStringLiteral("/x.pdf");
    f->FrameVeicoliMEdit2->ButtonPdfLibretto->click();
    // The refused file leaves the earlier choice in the field instead of emptying it.
    EXPECT_EQ(f->FrameVeicoliMEdit2->EditPdfLibretto->text(), QStringLiteral("2024/libretto.pdf"));
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Attenzione: il percorso iniziale del PDF deve essere")));
    f->FrameVeicoliMEdit2->ButtonCancellaPdf->click();
    EXPECT_TRUE(f->FrameVeicoliMEdit2->EditPdfLibretto->text().isEmpty());
    f->FrameVeicoliMEdit2->ButtonAnnulla->click();
    // Puts back the chooser saved above, as the lambda would otherwise outlive the variable it
    // reads.
    TVeicoliMForm::SceltaFilePdf() = dialogo;
    plat::setDesktopOpener(nullptr);
}

TEST_F(VeicoliForm, ScreenshotsOfTheThreePages)
{
    // Loaded before the window is built, so that all three pages have rows to show.
    CaricaDatiDemoVeicoli((*slot)->IBDatabase1);
    auto f = finestra();
    f->show();
    // The names follow the order of the pages in the notebook: the index of a name is the index of
    // its page.
    const char* nomi[] = {"VeicoliMForm_Pagina1", "VeicoliMForm_Ricerche", "VeicoliMForm_Storico"};
    for (int i = 0; i < 3; ++i) {
        f->NotebookVeicoli->setCurrentIndex(i);
        testing_support::ProcessaEventi();
        testing_support::saveScreenshot(f.get(), QLatin1String(nomi[i]));
    }
}

TEST_F(VeicoliForm, DeleteAsksForConfirmationAndRemovesOnlyTheCurrentVehicle)
{
    veicolo(QStringLiteral("0001"));
    veicolo(QStringLiteral("0002"));
    auto f = finestra();
    // Moves to the second vehicle, so that deleting the first row of the list instead of the
    // current one would be noticed.
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("0002")));
    // No comes before Yes on purpose: had the first answer deleted 0002 as well, the second click
    // would have removed 0001 and the list checked below would be empty.
    for (int risposta : {plat::mrNo, plat::mrYes}) {
        plat::ScriptedMessages msg;
        msg.answer(risposta);
        f->FrameVeicoliMEdit1->ButtonElimina->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Confermare l'eliminazione del veicolo?")});
    }
    EXPECT_EQ(scalare(QStringLiteral("SELECT LIST(CODICEVEICOLO) FROM VEICOLI")), QStringLiteral("0001"));
    EXPECT_EQ(f->QueryVeicoli.recordCount(), 1);
}

// Declared by hand at file scope with C linkage; name and parameters must match the definition,
// because the linker does not compare the parameters of a C function.
extern "C" int32_t ShowVeicoliMFormX(int32_t, int32_t);

// The vehicle register under the security profiles, opened as the host
// opens it: a user who reads only browses, changes nothing, and still picks
// a vehicle for a caller that asked to edit it.
TEST_F(VeicoliForm, AUserWhoReadsOnlyChangesNoVehicleAndPicksOne)
{
    veicolo(QStringLiteral("V1"));
    // Creates a user with the requested profile and gives him the test company's folder, without
    // which he would have no company to open.
    testing_support::UtentiProfili utenti(inst, [](testing_support::TestInstallation& i, const QString& nome, int profilo) {
        const int u = i.addUser(nome, QString(), profilo);
        i.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), i.companyFolder());
        return u;
    });
    // The look-up first: the table gives the program folder back empty.
    {
        TTabXForm** lettore = inst.openContext(utenti(150));
        RegistraAperturaVeicoli();
        plat::ScriptedMessages msg;
        // Starts at -1, so a window that never opened cannot pass for one opened in mode 0.
        int modo = -1;
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& f = static_cast<TVeicoliMForm&>(w);
            modo = f.Modo;
            f.FrameVeicoliMEdit1->ButtonRitorna->click();
        });
        TRichiestaApertura r;
        r.SlotContesto = lettore;
        r.Modo = QStringLiteral("SettaPerEditazione");
        r.Codice = QStringLiteral("V1");
        ASSERT_TRUE(ApriFinestra(Finestre::RicercaVeicolo, r));
        RegistraApertura(Finestre::RicercaVeicolo, {});
        // The caller asked to edit, but the window opens in mode 0 after one message; the vehicle
        // is still picked and its code handed back.
        EXPECT_EQ(modo, 0);
        EXPECT_EQ(msg.texts(), QStringList{kUtenteNonAbilitato});
        EXPECT_TRUE(r.Scelto);
        EXPECT_EQ(r.Valori[QStringLiteral("CODICEVEICOLO")].toString(), QStringLiteral("V1"));
    }
    // The check uses the same set of users through std::ref and not a copy. The joined vehicle
    // codes give it a text that changes if a vehicle is added or removed, and the last entry calls
    // EliminaClick directly, so a disabled button alone is not enough to pass.
    testing_support::VerificaProfili(
        inst, std::ref(utenti), [this] { return scalare(QStringLiteral("SELECT LIST(CODICEVEICOLO) FROM VEICOLI")).toStdString(); },
        {{"ShowVeicoliMFormX", ShowVeicoliMFormX, "VeicoliMForm",
          {QStringLiteral("ButtonNuovo"), QStringLiteral("ButtonEdit"), QStringLiteral("ButtonElimina")}, {},
          [](QWidget* w) { static_cast<TVeicoliMForm*>(w)->EliminaClick(); }}});
}
