// The invoice commands of the list page: a new invoice, the edit's
// refusals, the deletion with its checks in their order, the stock
// movement, view and print with their preparation steps and the copies of
// the print, the rows, page 2, the instalments and the accompanying data.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QPushButton>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/tools/StrumentiFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/LibrerieFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The warning of a print whose grouped amounts differ from the flat ones.
QString TestoDiscrepanzeKelv()
{
    return QStringLiteral(
        "Attenzione a causa degli arrotondanamenti gli importi nella fattura sintezzata (articoli raggruppati senza "
        "esposizione taglia e seriale) differiscono leggermente dagli importi della fattura flat (una riga per ogni pezzo "
        "venduto)\rPoichè il gestionale opera in modo flat, i valori ufficiali sono quelli derivanti da tale "
        "operatività.\rData la presenza di discrepanze la fattura elettronica sarà generata senza sintesi.\rLa stampa "
        "avverrà con sintesi ma gli importi esposti saranno quelli derivanti dalle somme degli importi flat (e non ad "
        "esempio da un ricalcolo degli sconti sui valori raggruppati) e i totali esposti in stampa saranno comunque "
        "congrui con quella che poi sarà la fattura elettronica.");
}

// Both view and print hang this on PrimaDiMostrare. The warning needs the KELV2012 model and a
// true discrepancy flag together. A key missing from Valori reads as an invalid QVariant, so as
// empty text or false, and nothing is shown.
void avvisoDiscrepanze(TRichiestaApertura& r)
{
    if (r.Valori[QStringLiteral("ModelloPersonalizzazione")].toString() == QLatin1String("KELV2012") &&
        r.Valori[QStringLiteral("DiscrepanzeImporti")].toBool())
        Avviso(TestoDiscrepanzeKelv());
}

void nessunRecord()
{
    plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Confirmation, plat::mbOK);
}

} // namespace

QString TFattureForm::campoLista(const char* nome) { return CampoLista(QString::fromLatin1(nome)); }

// Fills a request and hands it to ApriFinestraEditor. A caller that passes risposta keeps what it
// set beforehand, such as PrimaDiMostrare, but its Valori are replaced by valori, and it can read
// the window's answers from the same object afterwards.
bool TFattureForm::apriFinestra(const QString& nome, const QString& modo, const QString& id,
                                std::map<QString, QVariant> valori, bool* scelto, TRichiestaApertura* risposta)
{
    TRichiestaApertura locale;
    TRichiestaApertura& r = risposta ? *risposta : locale;
    r.Modo = modo;
    r.Codice = id;
    r.Valori = std::move(valori);
    // Written after valori is moved in, so the form's own Acquisto wins over an entry of the same
    // name from the caller.
    r.Valori[QStringLiteral("Acquisto")] = Acquisto;
    // On failure scelto is left untouched, so a caller must initialise its flag to false before
    // the call.
    if (!ApriFinestraEditor(nome, r)) return false;
    if (scelto) *scelto = r.Scelto;
    return true;
}

// ---------------------------------------------------------------- new

void TFattureForm::FrameFattureEdit1_1ButtonNuovoClick()
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    // The new invoice is among the list's rows once stored: a search that
    // narrows them goes (the list is read again after the store anyway).
    if (GridLista->RicercaApplicata()) GridLista->AnnullaRicerca();
    const QString linea = LineaCorrente();
    // The line is required from here on: it selects the rows of the date query and goes into the
    // insertion.
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    // The reminder of the lines the user wants told of (the sales line
    // counts in either mode).
    if (AccesoFattura(dm->ValoreTabX(QStringLiteral("SegnalaFtNuovo"), true))) {
        // The parameter is a list separated by semicolons, and blanks around the names are
        // dropped: "A; B" gives "A" and "B".
        QStringList linee = dm->ValoreTabX(QStringLiteral("LineeSegnalaFtNuovo"), true).split(QLatin1Char(';'));
        for (QString& l : linee) l = l.trimmed();
        // The empty test matters because splitting an empty parameter yields one empty string,
        // which would match an empty UltimaLineaFT and raise the reminder for no line.
        if (!dm->UltimaLineaFT.isEmpty() && linee.contains(dm->UltimaLineaFT)) {
            TSegnalazSvegliaForm s(this);
            s.LabelAvviso->setText(QStringLiteral("SEGNALAZIONE FATTURE"));
            s.showModal();
        }
    }
    QDate data = QDate::currentDate();
    if (AccesoFattura(dm->ValoreTabX(QStringLiteral("DataFattura"), false))) {
        // The newest date of the line, today on a line without invoices.
        try {
            TransazioneLettura tr(&Contesto()->IBDatabase1);
            plat::Query q(&Contesto()->IBDatabase1, tr.get());
            ImpostaIstruzione(q, QStringLiteral("SELECT MAX(DATADOCUMENTO) FROM ") + TabellaTestata +
                                     QStringLiteral("\nWHERE LINEA=:LINEA"),
                              {{QStringLiteral("LINEA"), linea}});
            q.open();
            // MAX over no rows still returns one row, holding null. The null test is therefore
            // what keeps today's date for a line without invoices; eof alone would not catch it.
            if (!q.eof() && !q.field(0)->isNull()) data = q.field(0)->asDate();
        } catch (const std::exception& e) {
            // A failed read ends the command before anything is inserted, instead of falling back
            // on today's date.
            Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
            return;
        }
    }
    const QString tipo = FrameFattureEdit1_1->ComboTipoDoc->currentText();
    // Passed empty to the insertion, which hands back the new invoice's ID through it; that ID
    // becomes IDDocumento below.
    QString id;
    bool creato = false;
    try {
        creato = Acquisto ? dm->InserisciFatturaCar(id, linea, data, tipo) : dm->InserisciFattura(id, linea, data, tipo);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), TestoEccezioneFattura(e)));
        return;
    }
    // A false result without an exception ends the command with no message from here, and
    // IDDocumento keeps its previous value.
    if (!creato) return;
    // The header page reads the new invoice by its ID; the list shows it
    // once it is stored.
    IDDocumento = id;
    SettaggioInterfaccia(TModoTestata::Nuovo);
}

// ---------------------------------------------------------------- edit

bool TFattureForm::ControlliModifica()
{
    // With no current row there are no fields to test, so the edit is not refused here.
    if (ListaVuota()) return true;
    TDataModuleLert* dm = ModuloDocumenti();
    bool ammessa = true;
    // When this parameter is on, both the stock and the registration tests are skipped; the
    // electronic invoice test below still applies.
    if (!AccesoFattura(dm->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true))) {
        const QString scaricato = campoLista("SCARICATO");
        // Anything other than empty or "0" counts as moved, so "1" and "2" both refuse the edit.
        if (!scaricato.isEmpty() && scaricato != QLatin1String("0")) {
            Avviso(Acquisto ? QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo!")
                            : QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo!"));
            ammessa = false;
        }
        // Not an else branch: a document both moved and registered gets the two warnings one after
        // the other.
        if (campoLista("REGISTRATO") == QLatin1String("1")) {
            Avviso(QStringLiteral("Il documento corrente è già stato registrato. Impossibile modificarlo!"));
            ammessa = false;
        }
    }
    // An exported electronic invoice stays as it was sent, whoever asks.
    if (ammessa && !Acquisto && AccesoFattura(dm->ValoreTabX(QStringLiteral("FTE_AbilitaFTElettroniche"), true)) &&
        !AccesoFattura(dm->ValoreTabX(QStringLiteral("FTE_AbilitaSovrascrittura"), true))) {
        // An empty status means no XML yet, and XML_ERRORE_GEN a failed generation: both leave the
        // invoice editable. Any other status refuses it. The test runs only while ammessa is still
        // true, so this warning does not pile on the earlier ones.
        const QString stato = campoLista("STATUSGENINVFTELETTRONICA");
        if (!stato.isEmpty() && stato != QLatin1String("XML_ERRORE_GEN")) {
            Avviso(QStringLiteral("L'XML della fattura elettronica di questo documento è già stato esportato. Impossibile "
                                  "modificarlo"));
            ammessa = false;
        }
    }
    return ammessa;
}

// ---------------------------------------------------------------- delete

bool TFattureForm::ControlliEliminazione(const QString& id)
{
    TDataModuleLert* dm = ModuloDocumenti();
    // The legacy accounting keeps its instalments outside this archive:
    // there are none to find here.
    if (!AccesoFattura(dm->ValoreTabX(QStringLiteral("ModoContabScad"), false))) return true;
    // The instalments are looked up by date, number and line, plus the supplier for purchases, not
    // by the invoice ID. These values are therefore read from the header first. If the header row
    // is not found they stay empty and the check runs with empty values.
    QString data, numero, linea, fornitore;
    try {
        ImpostaIstruzione(QueryAux2,
                          QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, LINEA") +
                              (Acquisto ? QStringLiteral(", CODICEFORNITORE") : QString()) + QStringLiteral(" FROM ") +
                              TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        QueryAux2.open();
        if (!QueryAux2.eof()) {
            const plat::Field& d = QueryAux2.fieldByName(QStringLiteral("DATADOCUMENTO"));
            // The date goes to the check as day/month/year text, and a null date as an empty
            // string.
            data = d.isNull() ? QString() : d.asDate().toString(QStringLiteral("dd/MM/yyyy"));
            numero = QueryAux2.fieldByName(QStringLiteral("NDOCUMENTO")).asString().trimmed();
            linea = QueryAux2.fieldByName(QStringLiteral("LINEA")).asString().trimmed();
            if (Acquisto) fornitore = QueryAux2.fieldByName(QStringLiteral("CODICEFORNITORE")).asString().trimmed();
        }
        // QueryAux2 belongs to the form, not to this method, so it is closed on the normal path
        // before the check and again in the catch.
        QueryAux2.close();
        const bool presenti = Acquisto ? dm->VerificaEsistenzaScadFor(data, numero, linea, fornitore)
                                       : dm->VerificaEsistenzaScadCli(data, numero, linea);
        if (presenti) {
            Avviso(QStringLiteral("Cancellazione impossibile: eliminare prima le scadenze associate"));
            return false;
        }
    } catch (const std::exception& e) {
        QueryAux2.close();
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        // When the check cannot be completed the deletion is refused, because instalments may
        // exist.
        return false;
    }
    return true;
}

// A single attachment is enough to refuse the deletion. The link type makes the count look at
// purchase or sales attachments according to Acquisto.
bool TFattureForm::PrimaDiEliminare(const QString& id)
{
    const int allegati =
        ContaAllegatiDocumento(Contesto()->IBDatabase1,
                               Acquisto ? TTipoCollegamentoAllegato::FattureCar : TTipoCollegamentoAllegato::Fatture, id.toInt());
    if (allegati > 0) {
        Avviso(QStringLiteral("Il documento seleziona contiene degli allegati"));
        return false;
    }
    return true;
}

// Writes the deletion log first and then removes the cross links. If the log fails, the method
// returns before any link is touched; a false result means the deletion must not go on.
bool TFattureForm::PreparaEliminazione(const QString& id)
{
    if (!ModuloDocumenti()->AggiornaLogCancDoc(id, TabellaTestata)) {
        Avviso(QStringLiteral("Errore durante l'aggiornamento del log eliminazioni:\rimpossibile proseguire"));
        return false;
    }
    if (Acquisto) return true;
    // The cross links go with the header, or come back with it.
    TTabXForm* ctx = Contesto();
    try {
        // The statement runs in the context's IBTransaction1, not in a short transaction of its
        // own, and nothing is committed here. That is what ties the links to the outcome of the
        // header's deletion.
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM CROSSFATTURE WHERE IDFATTURA=:ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        st.execute();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato\r") + TestoEccezioneFattura(e));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- stock

bool TFattureForm::righeDaSplittare(const QString& id)
{
    // True means the stock movement must wait, and the user has already been told why. Purchases,
    // and archives without locations, are not held back.
    if (Acquisto) return false;
    const QString ubicazioni = ModuloDocumenti()->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false).trimmed();
    if (ubicazioni.isEmpty() || ubicazioni == QLatin1String("0")) return false;
    bool presenti = false;
    try {
        TransazioneLettura tr(&Contesto()->IBDatabase1);
        plat::Query q(&Contesto()->IBDatabase1, tr.get());
        // Looks for one row that has an article code but a null or zero NUMERATA. A row with
        // article "A1" and a null NUMERATA blocks the movement; a row with no article code does
        // not. FIRST 1 is enough since only existence matters.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 1 FROM ") + TabellaRighe +
                              QStringLiteral("\nWHERE (CODICEFATTURA=:ID) AND COALESCE(NUMERATA,0)=0 AND "
                                             "COALESCE(CODICEARTICOLO,'')!=''"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        presenti = !q.eof();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        // A failed read counts as rows still to split, so the movement does not go ahead on an
        // unknown state.
        return true;
    }
    if (presenti) Errore(QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter scaricare il documento"));
    return presenti;
}

// Works on the list's current row and sets IDDocumento to it, so the list must stand on the right
// invoice before the call. The button passes flag 1, the print preparation 0.
bool TFattureForm::ScaricaMag(int flag)
{
    if (ListaVuota()) return false;
    IDDocumento = IdListaCorrente();
    // Asked after IDDocumento is set and before the movement; a refusal leaves the stock as it
    // was.
    if (!DataMerceConfermata()) return false;
    return MovimentaDocumento(Acquisto ? "AnteCaricaArticoliFattF" : "AnteScaricaArticoliFattC", flag);
}

void TFattureForm::FrameFattureEdit1_1ButtonScaricaMagazzinoClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    IDDocumento = IdListaCorrente();
    // Tested before the movement because the rows must be split first. The helper has already
    // shown its message, so the command just ends.
    if (righeDaSplittare(IDDocumento)) return;
    // The result is not used: the list is refreshed whether the movement was made or refused.
    ScaricaMag(1);
    FrameFattureEdit1_1ButtonAggiornaClick();
}

// ---------------------------------------------------------------- view and print

void TFattureForm::passiStampaStandard()
{
    using P = TPassoStampaFattura;
    // View and print each have their own setting for the automatic movement. The steps copy this
    // lambda by value because they run after this method has returned and its locals are gone.
    auto movimentoAuto = [this](TModoStampaFattura modo) {
        return modo == TModoStampaFattura::Visualizza ? MovSuVisualizza() : MovSuStampa();
    };
    // The photos, the fee, the stamp and the automatic instalments never
    // stop the command.
    PassiPreparazioneStampa = {
        {QStringLiteral("VerificaSplitRighe"), P::Vendite,
         [this, movimentoAuto](TModoStampaFattura modo) { return !(movimentoAuto(modo) && righeDaSplittare(IDDocumento)); }},
        {QStringLiteral("CheckSpeseAmministrative"), P::Vendite,
         [this](TModoStampaFattura) {
             CheckSpeseAmministrative();
             return true;
         }},
        {QStringLiteral("CheckBollo"), P::VisualizzaVendite | P::VisualizzaAcquisti | P::StampaVendite,
         [this](TModoStampaFattura) {
             // The stamp also runs when a purchase is viewed, but its mask leaves out the purchase
             // print.
             CheckBollo();
             return true;
         }},
        {QStringLiteral("CheckScadenzeAutomatiche"), P::Vendite,
         [this](TModoStampaFattura) {
             CheckScadenzeAutomatiche();
             return true;
         }},
        {QStringLiteral("ScaricaMag"), P::Sempre,
         [this, movimentoAuto](TModoStampaFattura modo) {
             // A document already marked as moved is skipped, so viewing it twice does not move
             // the stock twice. The result of ScaricaMag is dropped: a refused movement does not
             // stop the print. The split check stands first in the list, so unsplit rows end the
             // command before this step.
             if (movimentoAuto(modo) && !FrameFattureEdit1_1->CheckScaricato->isChecked()) ScaricaMag(0);
             return true;
         }},
        {QStringLiteral("CheckFotoNoteRighe"), P::VisualizzaVendite,
         [this](TModoStampaFattura) {
             Strumenti->CheckFotoNoteRighe(IDDocumento);
             return true;
         }},
        {QStringLiteral("RibaltaDatiVeicoliAutoM"), P::Vendite,
         [this](TModoStampaFattura) {
             RibaltaDatiVeicoliAutoM();
             return true;
         }},
    };
    // These steps wait until the print window reports that the electronic invoice was processed;
    // only the view command runs them, and only for sales.
    PassiDopoFTElettronica = {
        {QStringLiteral("ContabilizzazioneAutomatica"), P::VisualizzaVendite,
         [this](TModoStampaFattura) { return contabilizzazioneAutomatica(); }},
    };
}

// Runs the steps in list order and stops at the first that returns false. The effects of the steps
// already run are not undone here.
bool TFattureForm::eseguiPassi(std::vector<TPassoStampaFattura>& passi, TModoStampaFattura modo)
{
    const bool visualizza = modo == TModoStampaFattura::Visualizza;
    // Mode and Acquisto together select exactly one bit. Printing a sale gives StampaVendite, so
    // CheckFotoNoteRighe, whose mask is VisualizzaVendite, is skipped, while ScaricaMag, marked
    // Sempre, runs.
    const unsigned dove = visualizza ? (Acquisto ? TPassoStampaFattura::VisualizzaAcquisti : TPassoStampaFattura::VisualizzaVendite)
                                     : (Acquisto ? TPassoStampaFattura::StampaAcquisti : TPassoStampaFattura::StampaVendite);
    for (TPassoStampaFattura& p : passi) {
        // A step whose Esegui is not set is passed over like one meant for another command, and
        // does not stop the sequence.
        if (!(p.Dove & dove) || !p.Esegui) continue;
        if (!p.Esegui(modo)) return false;
    }
    return true;
}

bool TFattureForm::preparaStampa(TModoStampaFattura modo, const QString& id)
{
    // Must precede the steps, since several of them read IDDocumento instead of receiving the ID.
    IDDocumento = id;
    if (!eseguiPassi(PassiPreparazioneStampa, modo)) return false;
    // A step that reloaded the list stands it on the invoice again.
    if (IdListaCorrente() != id && !Posiziona(id.toLongLong())) {
        nessunRecord();
        return false;
    }
    // Set again because a step can change it: ScaricaMag, for one, takes it from the list's
    // current row.
    IDDocumento = id;
    return true;
}

void TFattureForm::FrameFattureEdit1_1ButtonVisualizzaClick()
{
    if (ListaVuota()) {
        nessunRecord();
        return;
    }
    // Kept in a local because the steps and the window may move the list; the final refresh
    // returns to this invoice.
    const QString id = IdListaCorrente();
    if (!preparaStampa(TModoStampaFattura::Visualizza, id)) return;
    TRichiestaApertura r;
    r.PrimaDiMostrare = avvisoDiscrepanze;
    // The flag is read from the request after the window has returned, which is why r is passed as
    // the answer. If the window does not open, the steps that follow the electronic invoice are
    // not run.
    if (apriFinestra(Finestre::StFatture, QStringLiteral("Interattivo"), id, {}, nullptr, &r) &&
        r.Valori[QStringLiteral("FTElettronicaElaborata")].toBool())
        eseguiPassi(PassiDopoFTElettronica, TModoStampaFattura::Visualizza);
    AggiornaLista(id);
}

void TFattureForm::FrameFattureEdit1_1ButtonStampaClick()
{
    if (ListaVuota()) {
        nessunRecord();
        return;
    }
    const QString id = IdListaCorrente();
    if (!preparaStampa(TModoStampaFattura::Stampa, id)) return;
    // Accompanying invoices, with ACC equal to "1", keep their own number of copies. The field is
    // read after the preparation, when the list is known to stand on this invoice.
    const QString parametro = campoLista("ACC") == QLatin1String("1") ? QStringLiteral("NCopieFTAcc") : QStringLiteral("NCopieFT");
    // Giving up here cancels only the print: the preparation steps have already run and keep their
    // effects.
    if (!ConfermaCopieStampa(parametro)) return;
    TRichiestaApertura r;
    r.PrimaDiMostrare = avvisoDiscrepanze;
    // The number of copies is read from the context after the confirmation and before
    // RipristinaCopieStampa puts the parameter back, so this order must be kept.
    apriFinestra(Finestre::StFatture, QStringLiteral("Stampa"), id,
                 {{QStringLiteral("ParametroCopie"), parametro}, {QStringLiteral("NCopie"), Contesto()->GetV(parametro)}},
                 nullptr, &r);
    // The copies chosen were for this print only.
    RipristinaCopieStampa(parametro);
    AggiornaLista(id);
}

// ---------------------------------------------------------------- rows, page 2, instalments, accompanying data

void TFattureForm::apriRighe(const QString& cliente)
{
    // A sales invoice without a customer is stopped here when the parameter is on: the user sees
    // the warning window and the rows are not opened.
    if (!Acquisto && cliente.isEmpty() &&
        AccesoFattura(ModuloDocumenti()->ValoreTabX(QStringLiteral("FTE_CodCliVuotoFT"), false))) {
        TSegnalazImmagineForm avviso(this, ModuloDocumenti()->SlotContesto, 0);
        avviso.showModal();
        return;
    }
    // The flag prevents a second entry while one is already in progress.
    if (!IngressoTestoInCorso) VaiAlTesto(false);
}

void TFattureForm::FrameFattureEdit1_1ButtonTestoClick()
{
    // With an empty list there is no customer field to test, so the customer check of apriRighe is
    // bypassed.
    if (ListaVuota()) {
        if (!IngressoTestoInCorso) VaiAlTesto(false);
        return;
    }
    apriRighe(campoLista("CODICECLIENTE"));
}

// Settles which invoice a dialog works on. From the header page IDDocumento is already the right
// one and is left alone; from the list it is set to the current row. The caller supplies both the
// message and the function that shows it, as a warning or as information.
bool TFattureForm::fatturaPerDialogo(bool daTestata, const QString& senzaFattura, void (*avviso)(const QString&))
{
    if (daTestata) return true;
    if (ListaVuota()) {
        avviso(senzaFattura);
        return false;
    }
    IDDocumento = IdListaCorrente();
    return true;
}

void TFattureForm::pagina2(bool daTestata)
{
    if (!fatturaPerDialogo(daTestata, QStringLiteral("Selezionare un record"), Avviso)) return;
    // The list is read again first so that the status tested below is the stored one and not what
    // the grid last loaded.
    if (!daTestata) AggiornaLista(IDDocumento);
    const QString id = IDDocumento;
    TDataModuleLert* dm = ModuloDocumenti();
    // An electronic invoice already produced is shown, not changed.
    const QString stato = campoLista("STATUSGENINVFTELETTRONICA");
    // Read-only needs a call from the list, a sale, overwriting switched off and a status that is
    // neither empty nor XML_ERRORE_GEN. From the header page the window opens editable whatever
    // the status.
    const bool solaLettura = !daTestata && !Acquisto && !AccesoFattura(dm->ValoreTabX(QStringLiteral("FTE_AbilitaSovrascrittura"), true)) &&
                             !stato.isEmpty() && stato != QLatin1String("XML_ERRORE_GEN");
    bool ok = false;
    apriFinestra(Finestre::Pagina2FT, QString(), id, {{QStringLiteral("SolaLettura"), solaLettura}}, &ok);
    if (ok) AggiornaLista(id);
    // Coming from the header page, editing is resumed through the edit button even if the window
    // was cancelled.
    if (daTestata) FrameFattureEdit1_1->ButtonEdit->click();
}

void TFattureForm::FrameFattureEdit1_1ButtonPagina2Click() { pagina2(false); }

void TFattureForm::scadenze(bool daTestata)
{
    if (!fatturaPerDialogo(daTestata, QStringLiteral("Nessun documento selezionato"), Informazione)) return;
    const QString id = IDDocumento;
    // MostraScadPag is a callback that may be unset; in that case nothing opens and the list is
    // not refreshed. It receives no argument, so IDDocumento must be in place before it runs.
    if (MostraScadPag && MostraScadPag()) AggiornaLista(id);
    if (daTestata) FrameFattureEdit1_1->ButtonEdit->click();
}

void TFattureForm::FrameFattureEdit1_1ButtonScadenzeClick() { scadenze(false); }

void TFattureForm::datiAccompagnatori(bool daTestata)
{
    if (!fatturaPerDialogo(daTestata, QStringLiteral("Selezionare un record"), Avviso)) return;
    const QString id = IDDocumento;
    TRichiestaApertura r;
    bool ok = false;
    // A window that did not open is treated like a cancelled one.
    if (!apriFinestra(Finestre::AccFT, QString(), id, {{QStringLiteral("OkStampaDisabilitato"), daTestata}}, &ok, &r)) ok = false;
    if (ok) {
        // The transport charge follows the new terms until the electronic
        // invoice is numbered (from the header page, its next store does).
        if (!Acquisto && !daTestata) riproponiSpeseTrasporto(id);
        AggiornaLista(id);
    }
    // From the header page the command goes back to editing and ends here, so it does not print,
    // in keeping with OkStampaDisabilitato passed as true above.
    if (daTestata) {
        FrameFattureEdit1_1->ButtonEdit->click();
        return;
    }
    // Printing goes through the button, so the preparation steps and the copies confirmation apply
    // here too. The list was refreshed on this invoice just above, and the print takes its current
    // row.
    if (ok && r.Valori[QStringLiteral("ConfermaConStampa")].toBool()) FrameFattureEdit1_1->ButtonStampa->click();
}

// Called for sales only, hence the fixed FATTURE table. The number is read from the archive and
// not from the list; a missing row or a failed read leaves the charge as it is.
void TFattureForm::riproponiSpeseTrasporto(const QString& id)
{
    QString progressivo;
    try {
        TransazioneLettura tr(&Contesto()->IBDatabase1);
        plat::Query q(&Contesto()->IBDatabase1, tr.get());
        ImpostaIstruzione(q, QStringLiteral("SELECT PROGRESSIVOFTELETTRONICA FROM FATTURE WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (q.eof()) return;
        const plat::Field* f = q.field(0);
        progressivo = f->isNull() ? QString() : f->asString().trimmed();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        return;
    }
    // Null, empty and "0" all mean not numbered yet, and the charge is proposed again. A number
    // such as "12" ends the method, leaving charge and totals unchanged.
    if (!progressivo.isEmpty() && progressivo != QLatin1String("0")) return;
    // The totals are recalculated only when the proposal returns true.
    if (RiproponiSpeseTrasporto(id)) ModuloDocumenti()->CalcolaImportiTotaliFattura(id, true);
}

void TFattureForm::FrameFattureEdit1_1ButtonDatiAccClick() { datiAccompagnatori(false); }

} // namespace warf
