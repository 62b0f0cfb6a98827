// The writing side of the invoice header page: the checks of the page, the
// one UPDATE of the header, the totals when an amount that feeds them
// changed, and the date and number dialog.
#include "documents/invoices/header/FrameFattureEdit2.h"

#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/editor/TestataNuova.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/DMCliForF.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// Only a text that is exactly "1" once trimmed counts as on: " 1 " does, while "0", "01" and an
// empty setting do not.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// Flag columns are written as the texts "1" and "0", the form acceso reads, not as numbers or
// booleans.
QString unoZero(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Picks the text shown to the user after a failed write. ErroreScrittura carries its own message,
// so it is tried first; for other exceptions what() is read as UTF-8.
QString testoEccezione(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    return QString::fromUtf8(e.what());
}

// Refuses a field whose text is not what its column takes: the warning and
// the focus on the field.
bool rifiuta(QWidget* campo, const QString& messaggio)
{
    Avviso(messaggio);
    // A hidden or disabled field cannot take the focus, so in that case only the warning is shown.
    // The fixed false result lets a check end with "return rifiuta(...)".
    if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
    return false;
}

} // namespace

// Tells whether instalments stand in the way of a change. Purchases are looked up by supplier as
// well, and an empty supplier counts as having none, without a lookup. For sales the last argument
// is ignored, so callers may pass the customer code there.
bool TFrameFattureEdit2::scadenzePresenti(const QString& data, const QString& numero, const QString& linea,
                                          const QString& fornitore)
{
    if (!ModuloDocumenti) return false;
    if (Acquisto) return !fornitore.isEmpty() && ModuloDocumenti->VerificaEsistenzaScadFor(data, numero, linea, fornitore);
    // With ModificaFTConScad at "1" sales invoices count as having no instalments even when some
    // exist, which lifts both guardiaScadenze and the restriction in the date dialog. Purchases
    // have returned before this line and do not depend on the setting.
    if (acceso(impostazione(QStringLiteral("ModificaFTConScad"), true))) return false;
    return ModuloDocumenti->VerificaEsistenzaScadCli(data, numero, linea);
}

// ---------------------------------------------------------------- store

bool TFrameFattureEdit2::Memorizza(const QString& id, TModoTestata modo)
{
    // A code typed and not yet left is decoded and hooked before storing.
    if (QWidget* w = focusWidget(); w == EditCodiceCliente || w == EditNProtocollo || w == EditNRegistrazione)
        EditCodiceClienteExit();
    if (!controlli(id, modo)) return false;
    if (ModuloDocumenti) {
        // A reference, so the assignment below changes the module's own field. It is replaced only
        // when it already holds a type; an empty one stays empty.
        QString& corrente = Acquisto ? ModuloDocumenti->TipoDocFTCar : ModuloDocumenti->TipoDocFT;
        if (!corrente.isEmpty()) corrente = TipoSelezionato();
    }
    // Has to come before scrivi, which reads the transport charge from the field: a proposed
    // charge is then stored, and counted as a changed amount, in the same pass. It is skipped once
    // the electronic invoice has been generated.
    if (!Acquisto && !FTElettronicaGenerata) propostaSpeseTrasporto();
    return scrivi(id, modo);
}

// The checks that write nothing: the type, date and number, the stamp, the
// vehicle, the values each column takes, the instalments.
bool TFrameFattureEdit2::controlli(const QString& id, TModoTestata modo)
{
    if (TipoSelezionato().isEmpty()) return rifiuta(ComboTipoDoc, QStringLiteral("Attenzione: è necessario specificare un tipo documento"));
    // Purchases skip this check. For sales it may ask the user a question, and a No ends the store
    // here with nothing written.
    if (!Acquisto &&
        !VerificaRegolaritaDataNumeroDoc(EditDataDocumento->text(), EditNDocumento->text(), id, EditLinea->text()))
        return false;
    // The stamp entry follows from the two article 15 amounts and the present choice. findText
    // gives -1 for a text the list lacks, and max turns that into entry 0. The combo keeps the new
    // entry even if a later check refuses the store.
    ComboBollo->setCurrentIndex(std::max(
        0, ComboBollo->findText(BolloDaImporti(ComboBollo->currentText(), EditArticolo15A->text(), EditArticolo15B->text()),
                                Qt::MatchExactly)));
    if (GestioneVeicoli) {
        // The vehicle is checked together with the customer code on the page, so changing either
        // can raise the error. An empty text means the pair is accepted.
        const QString errore = ErroreVeicoloTestata(ModuloDocumenti, EditCodiceVeicolo->text(), EditCodiceCliente->text());
        if (!errore.isEmpty()) return rifiuta(EditCodiceVeicolo, errore);
        qint64 km = 0;
        // An empty Km is allowed and stored as null. Other unreadable text must be refused here,
        // because valoriScritti would turn it into null without a word.
        if (!EditKm->text().trimmed().isEmpty() && !LeggiIntero(EditKm->text(), km))
            return rifiuta(EditKm, QStringLiteral("Inserire un valore numerico valido per i Km"));
    }
    // What the columns take: a whole protocol and registration number, the
    // amounts as numbers, the dates as dates.
    if (Acquisto) {
        // n only receives the parsed number and is not used; what matters is whether parsing
        // succeeds. valoriScritti parses both fields again when it builds the columns.
        qint64 n = 0;
        if (!EditNProtocollo->text().trimmed().isEmpty() && !LeggiIntero(EditNProtocollo->text(), n))
            return rifiuta(EditNProtocollo, QStringLiteral("Inserire un valore numerico valido per N. Protocollo"));
        if (!EditNRegistrazione->text().trimmed().isEmpty() && !LeggiIntero(EditNRegistrazione->text(), n))
            return rifiuta(EditNRegistrazione, QStringLiteral("Inserire un valore numerico valido per N. Registrazione"));
    }
    // Each field is paired with the label named in its warning: "abc" in EditSpeseImballo gives
    // "Inserire un valore numerico valido per Spese Imballo". A new amount column needs its entry
    // here, and the first unreadable field ends the check.
    const std::pair<QLineEdit*, const char*> importi[] = {
        {EditPercSconto, "% Sconto"},          {EditSpeseBancarie, "Spese Bancarie"},
        {EditSpeseTrasporto, "Spese Trasp."},  {EditSpeseImballo, "Spese Imballo"},
        {EditArticolo15A, "Articolo 15 (+)"},  {EditArticolo15B, "Articolo 15 (-)"},
        {EditArrotondamento, "Arr."},
    };
    for (const auto& [e, nome] : importi) {
        double v = 0;
        if (!e->text().trimmed().isEmpty() && !LeggiImporto(e->text(), v))
            return rifiuta(e, QStringLiteral("Inserire un valore numerico valido per ") + QString::fromUtf8(nome));
    }
    const std::pair<QLineEdit*, const char*> date[] = {{EditDecorrenzaPagamento, "Decorr. Pag."},
                                                       {EditDataRegistrazione, "Data Reg."}};
    // DataONull gives null for an empty text as well as for an unreadable one, so blanks are let
    // through first. Without this check a mistyped date would be stored as an empty one.
    for (const auto& [e, nome] : date)
        if (!e->text().trimmed().isEmpty() && DataONull(e->text()).isNull())
            return rifiuta(e, QStringLiteral("Inserire una data valida per ") + QString::fromUtf8(nome));
    // Comes last, when the fields compared have passed their format checks. It applies only to an
    // existing header whose instalments live in the module's own ledger.
    if (modo == TModoTestata::Modifica && ContabilitaInterna && !guardiaScadenze()) return false;
    return true;
}

// Under instalments the party, the bank, the payment, its start and the
// amounts stay as stored.
bool TFrameFattureEdit2::guardiaScadenze()
{
    // The lookup uses the stored party, date, number and line, not the page's texts, so the
    // instalments are still found after the user has typed another customer or supplier.
    const QString persona = campo(Acquisto ? "CODICEFORNITORE" : "CODICECLIENTE");
    if (!scadenzePresenti(campo("DATADOCUMENTO"), campo("NDOCUMENTO"), campo("LINEA"), persona)) return true;
    // Both structures are filled by position: party, five bank fields, payment, start, discount,
    // total. An item moved in one must move in the other, or unlike values are compared.
    const TConfrontoScadenze memorizzato{
        persona,
        {campo("CODICEBANCA"), campo("BANCA"), campo("CODICEBANCAABI"), campo("CODICESPORTELLOCAB"), campo("NCONTOCORRENTE")},
        campo("PAGAMENTO"),
        campo("DECORRENZAPAGAMENTO"),
        campo("PERCSCONTO"),
        campo("TOTALEDOCUMENTO")};
    // The total stands in for the single charges: leaving a changed charge marks it "(Memorizza)",
    // so its text no longer matches the stored amount.
    const TConfrontoScadenze pagina{EditCodiceCliente->text(),
                                    {EditCodiceBanca->text(), EditBanca->text(), EditCodiceBancaABI->text(),
                                     EditCodiceSportelloCAB->text(), EditNContoCorrente->text()},
                                    EditPagamento->text(),
                                    EditDecorrenzaPagamento->text(),
                                    EditPercSconto->text(),
                                    EditTotaleDocumento->text()};
    const QString motivo = DifferenzaConScadenze(memorizzato, pagina, Acquisto);
    if (motivo.isEmpty()) return true;
    Avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\r") + motivo);
    return false;
}

// Hands the present charge to CheckSpeseTrasporto with the customer and the kept carrier values,
// and shows the resulting charge when the call returns true. An empty or unreadable field counts
// as 0; on false the field keeps its text.
void TFrameFattureEdit2::propostaSpeseTrasporto()
{
    if (!ModuloDocumenti) return;
    double letto = 0;
    long double spese = LeggiImporto(EditSpeseTrasporto->text(), letto) ? letto : 0;
    if (ModuloDocumenti->CheckSpeseTrasporto(EditCodiceCliente->text(), Valori.Vettore, Valori.Porto, Valori.TrasportoACura,
                                             spese))
        EditSpeseTrasporto->setText(plat::floatToStr(double(spese)));
}

// The columns of the header in the order written, with their values.
TColonneTestata TFrameFattureEdit2::valoriScritti() const
{
    // Collects the values from the controls and from Valori without judging them, so it relies on
    // controlli having run. A column left out here is not touched by the UPDATE, whereas one given
    // a null is cleared.
    TColonneTestata v;
    auto metti = [&v](const char* colonna, const QVariant& valore) { v.Metti(colonna, valore); };
    metti("DATADOCUMENTO", DataONull(EditDataDocumento->text()));
    metti("NDOCUMENTO", EditNDocumento->text());
    metti("TIPODOCUMENTO", TestoTalQuale(TipoSelezionato()));
    metti(Acquisto ? "CODICEFORNITORE" : "CODICECLIENTE", TestoTalQuale(EditCodiceCliente->text()));
    const int agente = ComboAgente->currentIndex();
    // ComboCodAgente runs parallel to the combo: entry 2 writes ComboCodAgente[2]. Entry 0, no
    // selection (-1) and an index past the list all give an empty code.
    metti("CODICEAGENTE",
          TestoTalQuale(agente > 0 && agente < ComboCodAgente.size() ? ComboCodAgente[agente] : QString()));
    metti("CODICEBANCA", TestoTalQuale(EditCodiceBanca->text()));
    metti("BANCA", TestoONull(EditBanca->text()));
    metti("CODICEBANCAABI", TestoTalQuale(EditCodiceBancaABI->text()));
    metti("CODICESPORTELLOCAB", TestoTalQuale(EditCodiceSportelloCAB->text()));
    metti("NCONTOCORRENTE", TestoTalQuale(EditNContoCorrente->text()));
    metti("PAGAMENTO", TestoTalQuale(EditPagamento->text()));
    metti("ACC", unoZero(CheckAcc->isChecked()));
    metti("PAGATO", unoZero(CheckPagato->isChecked()));
    metti("DECORRENZAPAGAMENTO", DataONull(EditDecorrenzaPagamento->text()));
    metti("PERCSCONTO", NumeroONull(EditPercSconto->text()));
    metti("SPESEBANCARIE", NumeroONull(EditSpeseBancarie->text()));
    metti("SPESETRASPORTO", NumeroONull(EditSpeseTrasporto->text()));
    metti("SPESEIMBALLO", NumeroONull(EditSpeseImballo->text()));
    metti("BOLLO", TestoTalQuale(ComboBollo->currentText()));
    metti("ARTICOLO15A", NumeroONull(EditArticolo15A->text()));
    metti("ARTICOLO15B", NumeroONull(EditArticolo15B->text()));
    metti("ARROTONDAMENTO", NumeroONull(EditArrotondamento->text()));
    metti("VETTORE", TestoTalQuale(Valori.Vettore));
    metti("PORTO", TestoTalQuale(Valori.Porto));
    metti("TRASPORTOACURA", TestoTalQuale(Valori.TrasportoACura));
    // Column i takes Valori.Destinazione[i], so the order of ColonneDestinazione and that of the
    // kept values must stay the same.
    for (size_t i = 0; i < 6; ++i) metti(ColonneDestinazione()[i], TestoONull(Valori.Destinazione[i]));
    metti("PROTOCOLLOESAGENZIAENTRATE", TestoONull(Valori.Protocollo));
    metti("DATAPROTESAGENZIAENTRATE", DataONull(Valori.DataProtocollo));
    if (Acquisto) {
        qint64 n = 0;
        // After controlli, a failed parse can only mean an empty field, which is stored as null
        // rather than 0.
        metti("NPROTOCOLLO", LeggiIntero(EditNProtocollo->text(), n) ? QVariant(n) : QVariant());
        metti("DATAREGISTRAZIONE", DataONull(EditDataRegistrazione->text()));
        metti("NREGISTRAZIONE", LeggiIntero(EditNRegistrazione->text(), n) ? QVariant(n) : QVariant());
    }
    // When these flags may not be changed both columns are left out, so the stored values survive
    // whatever the check boxes show.
    if (registratoModificabile_) {
        metti("REGISTRATO", unoZero(CheckRegistrato->isChecked()));
        metti("STAMPATO", unoZero(CheckStampato->isChecked()));
    }
    metti("NOTE", TestoONull(Valori.Note));
    metti("MOSTRAINVALUTA", TestoTalQuale(Valori.MostraInValuta));
    metti("DIVISA", TestoTalQuale(Valori.Divisa));
    metti("CAMBIO", NumeroONull(Valori.Cambio, true));
    if (GestioneVeicoli) {
        qint64 km = 0;
        metti("CODICEVEICOLO", TestoONull(EditCodiceVeicolo->text()));
        metti("KM", LeggiIntero(EditKm->text(), km) ? QVariant(km) : QVariant());
    }
    // When no goods subject is shown for this line and type the column is set to null, which also
    // clears a code stored earlier.
    metti(Acquisto ? "CODICESOGGETTOARRIVOMERCE" : "CODICESOGGETTOPARTENZAMERCE",
          SoggettoMerceEsposto(tipoSoggettoMerce_) ? TestoTalQuale(EditSoggMerce->text()) : QVariant());
    if (!Acquisto) {
        metti("CEDENTE_PREST_DIVERSO", TestoTalQuale(EditCedentePrestDiverso->text()));
        // An empty choice is stored as the text "Da assegnare", so this column is not left blank
        // by a store from the page.
        const QString regime = ComboTipoRegImpostaADebito->currentText();
        metti("TIPOREGIMPOSTAADEBITOTD22", regime.isEmpty() ? QStringLiteral("Da assegnare") : regime);
        metti("TRASPORTO_MAIL", TestoONull(Valori.TrasportoMail));
        metti("TRASPORTO_TELEFONO", TestoONull(Valori.TrasportoTelefono));
    }
    return v;
}

// Runs the UPDATE and, if needed, the totals inside one write scope, confirmed only when both
// succeed. A header is therefore not left with new charges beside old totals.
bool TFrameFattureEdit2::scrivi(const QString& id, TModoTestata modo)
{
    TTabXForm* c = ctx();
    const TColonneTestata colonne = valoriScritti();
    // Filled in the member order of TImportiCaricati. The comparison is with the texts as loaded,
    // so "10" retyped as "10,00" counts as a change and recomputes the totals.
    const TImportiCaricati attuali{EditPercSconto->text(),  EditSpeseBancarie->text(), EditSpeseTrasporto->text(),
                                   EditSpeseImballo->text(), EditArticolo15A->text(),  EditArticolo15B->text(),
                                   EditArrotondamento->text()};
    bool ok = false;
    {
        TAmbitoScrittura ambito(c->IBDatabase1, c->IBTransaction1);
        try {
            // The result is the number of rows updated. Anything but 1 means the header is no
            // longer there; ok stays false and the scope is not confirmed.
            if (colonne.Aggiorna(ambito, TabellaTestata, id) != 1) {
                Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
            } else {
                // With unchanged amounts the recalculation is skipped. Otherwise it must follow
                // the UPDATE in the same scope, since it is given the id and not the new amounts.
                ok = attuali == ImportiCaricati ||
                     (Acquisto ? ModuloDocumenti->CalcolaImportiTotaliFatturaCar(id, false)
                               : ModuloDocumenti->CalcolaImportiTotaliFattura(id, false));
                if (ok) ambito.Conferma();
            }
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche\r") + testoEccezione(e));
        }
    }
    // Not confirmed: the scope rolled back (retaining). A new header goes.
    if (ok || modo != TModoTestata::Nuovo) return ok;
    // Reached once the inner block has closed, so the rollback comes before this delete. A refusal
    // by controlli does not get here: the new header stays and the user can correct the page and
    // store again.
    EliminaTestataNuova(*c, TabellaTestata, id, TAvvisoTestataNuova::Messaggio);
    return false;
}

// ---------------------------------------------------------------- date and number

bool TFrameFattureEdit2::VerificaRegolaritaDataNumeroDoc(const QString& data, const QString& numero, const QString& id,
                                                        const QString& linea)
{
    // A differing digit count is only a question: if the line expects 5 and CifreIniziali gives 4,
    // Yes goes on to the check for a free number and any other answer returns false.
    const int attese = cifreNumeroLinea(EditLinea->text());
    if (attese != CifreIniziali(numero) &&
        plat::messageDlg(QStringLiteral("Attenzione: la linea corrente prevede ") + QString::number(attese) +
                             QStringLiteral(" cifre per il numero documento.\rContinuare lo stesso?"),
                         plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
        return false;

    return numeroLibero(TabellaTestata, DataONull(data), data, numero, id, linea, !Acquisto);
}

void TFrameFattureEdit2::ButtonDataDocumentoClick()
{
    // Instalments are looked up with the date, number and party now on the page, and only with the
    // internal ledger. The lambda lets the dialog run this page's check before it closes.
    cambiaDataNumero(ContabilitaInterna && scadenzePresenti(EditDataDocumento->text(), EditNDocumento->text(),
                                                            EditLinea->text(), EditCodiceCliente->text()),
                     [this](TCambioDataNumDocForm& dialogo) { return CambioDataNumDocFormClose(dialogo); },
                     ContabilitaInterna ? 20 : 12);
}

// Checks the values typed in the dialog, not those still on the page. Purchases are accepted as
// typed; for sales the same check runs again in controlli when the header is stored.
bool TFrameFattureEdit2::CambioDataNumDocFormClose(TCambioDataNumDocForm& dialogo)
{
    if (Acquisto) return true;
    return VerificaRegolaritaDataNumeroDoc(dialogo.EditDataDoc->text(), dialogo.EditNumeroDoc->text(), EditID->text(),
                                           EditLinea->text());
}

} // namespace warf
