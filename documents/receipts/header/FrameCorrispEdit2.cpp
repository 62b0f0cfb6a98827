/*
 * Builds and runs the header form of a receipt, stored in CORRISP. A document enters through
 * SettaPerInserimento or SettaPerEditazione, which need Inizializza to have filled the departure
 * list. While the user types, timers only decode codes into descriptions; leaving a box or
 * choosing from a search window hooks the customer or vehicle, and a hooked customer's defaults
 * pass through Valori into the boxes. Valori also carries columns that have no box here, so it
 * must be reset or loaded with each document. Memorizza finishes a pending customer exit, runs the
 * checks, and only then lets scrivi collect the columns.
 */
#include "documents/receipts/header/FrameCorrispEdit2.h"

#include <QHBoxLayout>

#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/soggetti/QrCodeSoggetto.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Flags are kept as text: "1", even with spaces around it, is on, while an empty text, "0" or
// anything else is off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// A company QR text typed or scanned into the customer box.
bool testoQR(const QString& t) { return t.contains(QLatin1Char('{')) && t.length() > 10; }

// Refuses a field: the warning and the focus on the field.
bool rifiuta(QWidget* campo, const QString& messaggio)
{
    Avviso(messaggio);
    // A hidden or disabled field cannot take the focus, so it is left where it is; the refusal
    // stands either way.
    if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
    // The result is false in every case, so that a check can warn and refuse in one return
    // statement.
    return false;
}

// A stored amount shown with two decimals.
QString importo(const QString& testo)
{
    // A value of 5 is shown with two decimals, while a text that does not convert comes back
    // unchanged instead of turning into a zero.
    double v = 0;
    return plat::strToFloat(testo, v) ? FormattaNumeroFormato(QStringLiteral("0.00"), v) : testo;
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameCorrispEdit2::TFrameCorrispEdit2(QWidget* parent) : TFrameTestataDocumento(parent)
{
    setObjectName(QStringLiteral("FrameCorrispEdit2"));
    // The widgets must exist before collega, which passes their pointers to connect.
    costruisci();
    collega();
}

TFrameCorrispEdit2::~TFrameCorrispEdit2()
{
    TimerVeicolo.stop();
    TimerPagamento.stop();
}

void TFrameCorrispEdit2::costruisci()
{
    creaPulsantiFinestra();
    ButtonCodiceIntestatarioFattura = pulsante(QStringLiteral("&5.Int.Doc."), "ButtonCodiceIntestatarioFattura");
    ButtonDataDocumento = pulsante(QStringLiteral("     &Data / Numero"), "ButtonDataDocumento");
    ButtonTipoDoc = pulsante(QStringLiteral("Tipo Doc."), "ButtonTipoDoc");
    ButtonTipoDoc->setFlat(true);
    ButtonCodiceCliente = pulsante(QStringLiteral("&1. Cliente"), "ButtonCodiceCliente");
    ButtonEditaCliente = pulsante(QStringLiteral("&2.Edita cl."), "ButtonEditaCliente");
    ButtonClientiConOrdini = pulsante(QStringLiteral("Cli con &Ord"), "ButtonClientiConOrdini");
    ButtonCodiceVeicolo = pulsante(QStringLiteral("Veicolo"), "ButtonCodiceVeicolo");
    ButtonEditaVeicolo = pulsante(QStringLiteral("Edita veicolo"), "ButtonEditaVeicolo");
    ButtonPagamento = pulsante(QStringLiteral("&Pagamento"), "ButtonPagamento");
    ButtonLuogoDiPartenza = pulsante(QStringLiteral("Luogo partenza"), "ButtonLuogoDiPartenza");
    ButtonRagSocDest = pulsante(QStringLiteral("Destinazione"), "ButtonRagSocDest");
    ButtonIndirizzoDest = pulsante(QStringLiteral("Indirizzo"), "ButtonIndirizzoDest");
    ButtonCapDest = pulsante(QStringLiteral("CAP"), "ButtonCapDest");
    ButtonCittaDest = pulsante(QStringLiteral("Città"), "ButtonCittaDest");
    ButtonProvinciaDest = pulsante(QStringLiteral("Prov."), "ButtonProvinciaDest");
    ButtonNazioneDest = pulsante(QStringLiteral("Nazione"), "ButtonNazioneDest");
    ButtonNote = pulsante(QStringLiteral("Note"), "ButtonNote");
    ButtonCodiceLotteria = pulsante(QStringLiteral("Cod. lotteria"), "ButtonCodiceLotteria");

    creaIdentita();
    ComboTipoDoc = scelta("ComboTipoDoc");
    creaEtichetteTipo();
    // Long enough for a company QR text.
    EditCodiceCliente = casella("EditCodiceCliente", 512);
    EditCodiceIntestatarioFattura = casella("EditCodiceIntestatarioFattura", 10, true);
    cliente_ = creaEtichetteParte();
    MemoRagSocDest = memo("MemoRagSocDest", 40, 64);   // the column's length
    EditIndirizzoDest = casella("EditIndirizzoDest", 64);
    EditCapDest = casella("EditCapDest", 5);
    EditCittaDest = casella("EditCittaDest", 64);
    EditProvinciaDest = casella("EditProvinciaDest", 4);
    EditNazioneDest = casella("EditNazioneDest", 32);
    ComboLuogoDiPartenza = scelta("ComboLuogoDiPartenza");
    MemoNote = memo("MemoNote", 60);
    EditPagamento = casella("EditPagamento", 10);
    StaticPagamento = etichetta("StaticPagamento");
    EditCodiceLotteria = casella("EditCodiceLotteria", 16);
    EditTotale = casella("EditTotale", 0, true);
    EditTotaleIvato = casella("EditTotaleIvato", 0, true);
    PanelStampato = creaPannelloStampato();

    // The vehicle row is built in every case, so the other methods can use its boxes and labels
    // without testing for null even when vehicles are not handled.
    PanelVeicoli = new QWidget(this);
    PanelVeicoli->setObjectName(QStringLiteral("PanelVeicoli"));
    EditCodiceVeicolo = casella("EditCodiceVeicolo", 10);
    EditKm = casella("EditKm", 10);
    {
        // Adding a widget to this layout makes the panel its parent, so showing or hiding the
        // panel acts on the whole row at once.
        auto* l = new QHBoxLayout(PanelVeicoli);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonCodiceVeicolo, EditCodiceVeicolo, ButtonEditaVeicolo,
                                                          new QLabel(QStringLiteral("Km"), PanelVeicoli), EditKm})
            l->addWidget(w);
        // Pointers to the members, so that the loop can assign them. The two arrays must keep the
        // same order: entry i of nomi names the label stored through entry i of statici.
        QLabel** statici[] = {&StaticMarca, &StaticModello, &StaticVersione, &StaticTarga, &StaticTelaio, &StaticTipoMotore,
                              &StaticInizioGaranzia};
        const char* nomi[] = {"StaticMarca", "StaticModello", "StaticVersione", "StaticTarga", "StaticTelaio",
                              "StaticTipoMotore", "StaticInizioGaranzia"};
        for (std::size_t i = 0; i < std::size(statici); ++i) {
            *statici[i] = etichetta(nomi[i]);
            l->addWidget(*statici[i]);
        }
        l->addStretch(1);
    }
    // Hidden until Inizializza decides by GestioneVeicoli.
    PanelVeicoli->hide();

    // ---- layout: identity and type, the customer, destination, departure
    // and payment, notes and totals; buttons at the right.
    TGrigliaTestata g = apriGriglia(ButtonDataDocumento);
    // The current row is moved by hand: each ++g.Riga closes a row, and leaving one out would put
    // the next widgets into cells already taken.
    g.Coppia(new QLabel(QStringLiteral("Int. Fatt."), this), EditCodiceIntestatarioFattura, 0);
    g.Griglia->addWidget(ButtonClientiConOrdini, g.Riga, 2);
    ++g.Riga;
    g.Coppia(ButtonRagSocDest, MemoRagSocDest, 0, 2);
    g.Coppia(ButtonIndirizzoDest, EditIndirizzoDest, 3, 2);
    ++g.Riga;
    g.Fila({ButtonCapDest, EditCapDest, ButtonCittaDest, EditCittaDest, ButtonProvinciaDest, EditProvinciaDest,
            ButtonNazioneDest, EditNazioneDest},
           0, 6);
    ++g.Riga;
    g.Coppia(ButtonLuogoDiPartenza, ComboLuogoDiPartenza, 0, 2);
    g.Coppia(ButtonCodiceLotteria, EditCodiceLotteria, 3);
    ++g.Riga;
    g.Coppia(ButtonPagamento, EditPagamento, 0);
    // The description starts at column 2 and spans three columns, to the right of the caption and
    // its code.
    g.Griglia->addWidget(StaticPagamento, g.Riga, 2, 1, 3);
    ++g.Riga;
    g.Griglia->addWidget(PanelVeicoli, g.Riga, 0, 1, 6);
    ++g.Riga;
    g.Coppia(ButtonNote, MemoNote, 0, 5);
    ++g.Riga;
    chiudiGriglia(g,
                  {PanelStampato, new QLabel(QStringLiteral("Tot. imp."), this), EditTotale,
                   new QLabel(QStringLiteral("Tot. ivato"), this), EditTotaleIvato},
                  {ButtonMemorizza, ButtonAnnulla, ButtonTesto, ButtonCodiceIntestatarioFattura});
}

void TFrameCorrispEdit2::collega()
{
    auto guard = [this](auto f) { return plat::guarded(f, this); };
    // Each change of a code restarts its timer, so the lookup runs when the typing pauses and not
    // at every key.
    collegaTimer(TimerCodiceCliente, 400, [this] { TimerCodiceClienteTimer(); });
    collegaTimer(TimerVeicolo, 400, [this] { TimerVeicoloTimer(); });
    collegaTimer(TimerPagamento, 200, [this] { TimerPagamentoTimer(); });
    // textChanged also fires when the code itself calls setText with a different text, so loading
    // a document or choosing from a window decodes the codes without an explicit call.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { EditCodiceClienteChange(); });
    connect(EditCodiceVeicolo, &QLineEdit::textChanged, this, [this] { EditCodiceVeicoloChange(); });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        // The old description goes at once, so it never stands beside a code it does not belong to
        // while the timer runs.
        StaticPagamento->clear();
        TimerPagamento.start();
    });
    connect(EditLinea, &QLineEdit::textChanged, this, guard([this] { mostraImmagineLinea(); }));
    // activated fires only for a choice made by the user, not for setCurrentIndex; the methods
    // that select a type themselves must therefore call DecodificaTipoDocumento.
    connect(ComboTipoDoc, &QComboBox::activated, this, guard([this] { DecodificaTipoDocumento(); }));
    connect(ButtonCodiceCliente, &QPushButton::clicked, this, guard([this] { ButtonCodiceClienteClick(); }));
    connect(ButtonEditaCliente, &QPushButton::clicked, this, guard([this] { ButtonEditaClienteClick(); }));
    connect(ButtonCodiceVeicolo, &QPushButton::clicked, this, guard([this] { ButtonCodiceVeicoloClick(); }));
    connect(ButtonEditaVeicolo, &QPushButton::clicked, this, guard([this] { ButtonEditaVeicoloClick(); }));
    connect(ButtonPagamento, &QPushButton::clicked, this, guard([this] { ButtonPagamentoClick(); }));
    connect(ButtonDataDocumento, &QPushButton::clicked, this, guard([this] { ButtonDataDocumentoClick(); }));
    connect(ButtonClientiConOrdini, &QPushButton::clicked, this, [] {});
    connect(ButtonTipoDoc, &QPushButton::clicked, this, [] {});
    // The captions move the focus to their field.
    const std::pair<QPushButton*, QWidget*> fuochi[] = {
        {ButtonLuogoDiPartenza, ComboLuogoDiPartenza}, {ButtonRagSocDest, MemoRagSocDest},
        {ButtonIndirizzoDest, EditIndirizzoDest},     {ButtonCapDest, EditCapDest},
        {ButtonCittaDest, EditCittaDest},             {ButtonProvinciaDest, EditProvinciaDest},
        {ButtonNazioneDest, EditNazioneDest},         {ButtonNote, MemoNote},
        {ButtonCodiceLotteria, EditCodiceLotteria},
    };
    // The field is copied into the lambda, since the array is gone when a button is clicked. It is
    // also the context object, so the connection ends with the field.
    for (const auto& [b, w] : fuochi) connect(b, &QPushButton::clicked, w, [w = w] { w->setFocus(); });
    casellaCodice(EditCodiceCliente, [this] { EditCodiceClienteExit(); }, TInvio::AvantiSePiena);
    casellaCodice(EditCodiceVeicolo, [this] { EditCodiceVeicoloExit(); }, TInvio::Resta);
}

// ---------------------------------------------------------------- operations of the window

void TFrameCorrispEdit2::Inizializza()
{
    // The auxiliary queries are tied to the context first, because LeggiPartenze below already
    // reads through QueryAux1.
    CollegaAusiliari(ctx(), Transazione2, QueryAux1, QueryAux2);
    PanelVeicoli->setVisible(GestioneVeicoli);
    VeicoloAgganciato.clear();
    ComboLuogoDiPartenza->clear();
    // Codes and descriptions both start with an empty entry, so index 0 means no place of
    // departure. The two lists must stay parallel: the code is later taken by the index of the
    // combo.
    ComboCodLuogoDiPartenza = {QString()};
    QStringList descrizioni{QString()};
    LeggiPartenze(QueryAux1, ComboCodLuogoDiPartenza, descrizioni);
    ComboLuogoDiPartenza->addItems(descrizioni);
    // With the setting off the panel is disabled, and scrivi takes that as the sign to leave the
    // STAMPATO column out.
    PanelStampato->setEnabled(acceso(impostazione(QStringLiteral("ConsentiManAvanzDDTFatt"), true)));
}

void TFrameCorrispEdit2::CaricaTipiDocumento()
{
    // Fills the list of proposed transport reasons, which causaleDaScrivere and scrivi read by the
    // index of the type combo; changing the order of one without the other would pair a type with
    // the wrong reason.
    caricaTipiLinea(ComboTipoDocCauTrasDef);
    // The receipts' own current type.
    const QString corrente = ModuloDocumenti ? ModuloDocumenti->TipoDocDefaultCorrisp : QString();
    // The text must match in full and in case. An empty default or a type not found gives -1,
    // which the next line turns into the first entry; a type found at 3 selects 3.
    const int i = corrente.isEmpty() ? -1 : ComboTipoDoc->findText(corrente, Qt::MatchExactly);
    ComboTipoDoc->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameCorrispEdit2::SettaPerInserimento(const QString& id)
{
    svuotaControlli();
    mostraIdentitaNuova(QStringLiteral("CORRISP"), id);
    CaricaTipiDocumento();
    propostaTipoLinea();
    // Decoded last, when both the default type and the proposal for the line have had their say on
    // the selection.
    DecodificaTipoDocumento();
    // With no hooked code left over, the first customer or vehicle entered counts as new, even if
    // it is the one of the document shown before.
    ClienteAgganciato.clear();
    VeicoloAgganciato.clear();
    // Carrier, bank, agent and the like have no box here, so clearing the boxes does not clear
    // them; without this reset scrivi would store those of the previous document.
    Valori = {};
    svuotaVeicolo();
}

void TFrameCorrispEdit2::SettaPerEditazione()
{
    svuotaControlli();
    mostraIdentita();
    CaricaTipiDocumento();
    // The stored type replaces the default just selected, so the list must already be loaded.
    selezionaTipo(campo("TIPODOCUMENTO"));
    DecodificaTipoDocumento();
    // The stored customer counts as hooked: leaving its unchanged box never
    // takes its defaults again.
    EditCodiceCliente->setText(campo("CODICECLIENTE"));
    ClienteAgganciato = EditCodiceCliente->text();
    EditCodiceIntestatarioFattura->setText(campo("CODICEINTESTATARIOFATT"));
    const int partenza = ComboCodLuogoDiPartenza.indexOf(campo("LUOGODIPARTENZA"));
    // indexOf gives -1 for a code not in the list, and the combo then shows its empty entry, as it
    // does for an empty code.
    ComboLuogoDiPartenza->setCurrentIndex(partenza > 0 && !campo("LUOGODIPARTENZA").isEmpty() ? partenza : 0);
    // The totals are for display only: scrivi does not put them among its columns.
    EditTotale->setText(importo(campo("TOTALEIMPONIBILE")));
    EditTotaleIvato->setText(importo(campo("TOTALEIVATO")));
    Valori = {};
    // This order fixes the meaning of the Destinazione indexes, 0 for the name up to 5 for the
    // country; leggiValori, scriviValori and scrivi rely on the same order.
    const char* destinazione[] = {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"};
    for (size_t i = 0; i < 6; ++i) Valori.Destinazione[i] = campo(destinazione[i]);
    // Apart from the payment code, the values from here to the agent are not visible in the form.
    // scrivi writes them at every store, so one not loaded here would be lost the next time the
    // document is saved.
    Valori.Vettore = campo("VETTORE");
    Valori.TrasportoACura = campo("TRASPORTOACURA");
    Valori.Porto = campo("PORTO");
    Valori.StatoContoTerzi = campo("STATOCONTOTERZI");
    Valori.CodicePagamento = campo("CODICEPAGAMENTO");
    Valori.CodiceBanca = campo("CODICEBANCA");
    Valori.Banca = campo("BANCA");
    Valori.CodiceBancaAbi = campo("CODICEBANCAABI");
    Valori.CodiceSportelloCab = campo("CODICESPORTELLOCAB");
    Valori.Agente = campo("AGENTE");
    scriviValori();
    MemoNote->setPlainText(campo("NOTE"));
    VeicoloAgganciato.clear();
    svuotaVeicolo();
    if (GestioneVeicoli) {
        EditCodiceVeicolo->setText(campo("CODICEVEICOLO"));
        // Taken from the box and not from the column, because EditCodiceVeicoloExit compares it
        // with the text of the box; an unchanged vehicle is then not hooked again.
        VeicoloAgganciato = EditCodiceVeicolo->text();
        EditKm->setText(campo("KM"));
    }
    EditCodiceLotteria->setText(campo("CODICELOTTERIASCONTRINI"));
    CheckStampato->setChecked(acceso(campo("STAMPATO")));
}

void TFrameCorrispEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataDocumento, ButtonCodiceCliente, ButtonTesto,
                           ButtonCodiceIntestatarioFattura, ButtonEditaCliente, ButtonClientiConOrdini})
        b->setEnabled(abilita);
    // The vehicle buttons need both conditions, so enabling the form does not wake them where
    // vehicles are not handled.
    for (QPushButton* b : {ButtonCodiceVeicolo, ButtonEditaVeicolo}) b->setEnabled(abilita && GestioneVeicoli);
}

// Brings what the user typed into Valori and leaves the values without a box untouched. It must
// run before any rule that changes Valori and is followed by scriviValori, otherwise the writing
// back would replace typed text with older values.
void TFrameCorrispEdit2::leggiValori()
{
    Valori.Destinazione[0] = MemoRagSocDest->toPlainText();
    // Index 0 is the memo, which is not a QLineEdit; the null only keeps the indexes aligned and
    // the loop starts from 1 to skip it.
    QLineEdit* dest[] = {nullptr, EditIndirizzoDest, EditCapDest, EditCittaDest, EditProvinciaDest, EditNazioneDest};
    for (size_t i = 1; i < 6; ++i) Valori.Destinazione[i] = dest[i]->text();
    Valori.CodicePagamento = EditPagamento->text();
}

void TFrameCorrispEdit2::scriviValori()
{
    MemoRagSocDest->setPlainText(Valori.Destinazione[0]);
    QLineEdit* dest[] = {nullptr, EditIndirizzoDest, EditCapDest, EditCittaDest, EditProvinciaDest, EditNazioneDest};
    for (size_t i = 1; i < 6; ++i) dest[i]->setText(Valori.Destinazione[i]);
    // A code that differs from the one shown also starts the payment timer, which brings the new
    // description.
    EditPagamento->setText(Valori.CodicePagamento);
}

// ---------------------------------------------------------------- customer

void TFrameCorrispEdit2::EditCodiceClienteChange()
{
    // The details of the former customer disappear at the first key, before any lookup.
    cliente_.Svuota();
    TimerCodiceCliente.stop();
    // A company QR text is never looked up as a code.
    const QString t = EditCodiceCliente->text();
    // A text of 10 characters is looked up, one of 11 or one with a brace is not. An empty text
    // starts the timer too, and the handler returns without reading.
    if (!t.contains(QLatin1Char('{')) && t.length() < 11) TimerCodiceCliente.start();
}

void TFrameCorrispEdit2::TimerCodiceClienteTimer()
{
    // EditCodiceClienteExit also calls this directly; a timer still pending would otherwise repeat
    // the lookup, and the warning on a blocked customer with it.
    TimerCodiceCliente.stop();
    cliente_.Svuota();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    NuovaLettura(Transazione2, QueryAux2);
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, BLOCCO FROM CLIENTI "
                                     "WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    // An unknown code only leaves the details empty: the user may still be typing, and the warning
    // belongs to AgganciaCliente.
    if (QueryAux2.eof()) {
        QueryAux2.close();
        return;
    }
    TClienteLista c;
    // Reads column i of the SELECT, with null as an empty text. The numbers below follow the order
    // of the columns, so a column added in the middle shifts them.
    auto t = [this](int i) { return QueryAux2.field(i)->isNull() ? QString() : QueryAux2.field(i)->asString(); };
    c.RagSoc = t(0);
    c.Indirizzo = t(1);
    c.NumeroCivico = t(2).trimmed();
    c.Cap = t(3);
    c.Citta = t(4);
    c.Provincia = t(5);
    const bool bloccato = acceso(t(6));
    // Everything needed has been copied by now, so the query is closed before the warning can hold
    // up the method.
    QueryAux2.close();
    if (!bloccato) {
        cliente_.Mostra(c);
        return;
    }
    Avviso(QStringLiteral("Attenzione: cliente ") + c.RagSoc + QStringLiteral(" bloccato"));
    {
        TRientro rientro(inUscita_);   // emptying the box is no exit of it
        // The empty box is also the signal to EditCodiceClienteExit that the customer was refused
        // and must not be hooked.
        EditCodiceCliente->clear();
        EditCodiceCliente->setFocus();
    }
}

void TFrameCorrispEdit2::EditCodiceClienteExit()
{
    uscitaParte([this] {
        const QString testo = EditCodiceCliente->text();
        if (testoQR(testo)) {
            if (!ModuloDocumenti) return;
            // From here on the box holds the code obtained from the QR text, handled like a typed
            // one.
            EditCodiceCliente->setText(AcquisisciQRCode(this, *ModuloDocumenti, false, testo));
        }
        if (EditCodiceCliente->text().isEmpty()) return;
        // A typed code is decoded now rather than after the box is left: a
        // blocked customer is refused before any of its defaults are taken.
        TimerCodiceClienteTimer();
        // Empty at this point means that the decoding above has just refused a blocked customer.
        if (EditCodiceCliente->text().isEmpty()) return;
        AgganciaCliente();
    });
}

void TFrameCorrispEdit2::AgganciaCliente()
{
    // The warnings and questions below can take the focus away from the customer box; the guard
    // keeps that from counting as another exit.
    TRientro rientro(inUscita_);
    const QString codice = EditCodiceCliente->text();
    // Noted before the lookup, so a code that turns out not to exist counts as hooked as well.
    ClienteAgganciato = codice;
    if (!ctx()) return;
    const bool sopra = AssociazioneSovrastante(impostazione(QStringLiteral("TipoAssCliForDoc")));
    NuovaLettura(Transazione2, QueryAux2);
    TDatiDefaultCliente c;
    if (!LeggiDefaultCliente(QueryAux2, codice, true, c)) {
        // Said as the notes and invoices say it: the code is kept, nothing is taken.
        if (!codice.isEmpty()) Avviso(kClienteImpostatoInesistente);
        return;
    }
    // The boxes are read first so that the rules work on what the user sees, then the result is
    // shown again.
    leggiValori();
    ApplicaDefaultCliente(Valori, c, sopra, TPagamentoCliente::SecondoRegola);
    scriviValori();

    const TPropostaIntestatario p =
        ProponiIntestatario(EditCodiceIntestatarioFattura->text(), codice, c.IntestatarioFattura, sopra);
    // When the proposal needs no question its code is set directly; when it does, a refusal leaves
    // the present invoice holder in place.
    if (!p.Domanda || Conferma(QStringLiteral("Confermare sostituzione intestatario fattura?")))
        EditCodiceIntestatarioFattura->setText(p.Codice);
    // Read from the box and not from the proposal: if it holds A, the proposal is B and the user
    // refuses, the defaults applied below are those of A.
    const QString intestatario = EditCodiceIntestatarioFattura->text();
    if (intestatario.isEmpty()) return;
    TDatiDefaultCliente i;
    if (!LeggiDefaultCliente(QueryAux2, intestatario, false, i)) {
        Avviso(QStringLiteral("Intestatario fattura inesistente"));
        return;
    }
    // The holder comes second, so its rules start from the values that the customer has already
    // left in the boxes.
    leggiValori();
    ApplicaDefaultIntestatario(Valori, i, sopra);
    scriviValori();
}

void TFrameCorrispEdit2::ButtonCodiceClienteClick()
{
    // The hooking is passed along as a callback, so a customer chosen from the window gets its
    // defaults by the same route as a typed one.
    scegliParte(EditCodiceCliente, Finestre::RicercaCliente, [this] { AgganciaCliente(); });
}

void TFrameCorrispEdit2::ButtonEditaClienteClick()
{
    editaParte(EditCodiceCliente, Finestre::RicercaCliente, QStringLiteral("Attenzione: codice cliente inesistente"),
               [this] { AgganciaCliente(); }, [this] { EditCodiceClienteChange(); });
}

// ---------------------------------------------------------------- vehicle

void TFrameCorrispEdit2::svuotaVeicolo()
{
    for (QLabel* l : {StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
                      StaticInizioGaranzia})
        l->clear();
}

void TFrameCorrispEdit2::EditCodiceVeicoloChange()
{
    // Cleared at once, so the details of the former vehicle do not stay beside a new code until
    // the timer fires.
    svuotaVeicolo();
    TimerVeicolo.stop();
    TimerVeicolo.start();
}

void TFrameCorrispEdit2::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    const TDatiVeicolo v = LeggiDatiVeicolo(ctx(), EditCodiceVeicolo->text());
    QLabel* const statici[] = {StaticMarca, StaticModello, StaticVersione, StaticTarga, StaticTelaio, StaticTipoMotore,
                               StaticInizioGaranzia};
    // The labels are filled by position: their order must be that of the values in TDatiVeicolo,
    // and there must be at least as many labels as values.
    for (size_t i = 0; i < v.size(); ++i) statici[i]->setText(v[i]);
}

void TFrameCorrispEdit2::EditCodiceVeicoloExit()
{
    // A window opened while the vehicle is being hooked can make the box lose the focus again;
    // this second exit is ignored.
    if (inUscitaVeicolo_) return;
    TRientro rientro(inUscitaVeicolo_);
    // Passing through the box without changing the code does nothing, so values corrected by hand
    // are not replaced.
    if (EditCodiceVeicolo->text() != VeicoloAgganciato) AgganciaVeicolo();
}

void TFrameCorrispEdit2::AgganciaVeicolo()
{
    TRientro rientro(inUscitaVeicolo_);
    bool conCliente = false;
    {
        // The inner block releases this guard before AgganciaCliente, which takes the same flag
        // for itself.
        TRientro fermo(inUscita_);   // the customer box is filled, not left
        conCliente = AgganciaVeicoloTestata(ModuloDocumenti, EditCodiceVeicolo, VeicoloAgganciato, EditCodiceCliente);
    }
    // When the vehicle brought its customer along, that customer's defaults are taken as if the
    // code had been typed.
    if (conCliente) AgganciaCliente();
}

void TFrameCorrispEdit2::ButtonCodiceVeicoloClick()
{
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    bool scelto = false;
    {
        // The box can lose the focus to the search window and then receives the chosen code;
        // neither may run the exit. The guard ends with the block, since AgganciaVeicolo sets its
        // own.
        TRientro rientro(inUscitaVeicolo_);
        scelto = RicercaVeicoloTestata(r, EditCodiceVeicolo);
    }
    if (scelto) AgganciaVeicolo();
}

void TFrameCorrispEdit2::ButtonEditaVeicoloClick()
{
    const QString codice = EditCodiceVeicolo->text();
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerEditazione"), codice);
    r.Valori[QStringLiteral("AbilitaRitorno")] = true;
    const bool aperta = ApriFinestra(Finestre::RicercaVeicolo, r);
    // With an empty box there was no vehicle to find, so only a code that was given can raise the
    // warning.
    if (!codice.isEmpty() && !r.Esito) Avviso(QStringLiteral("Attenzione: codice veicolo inesistente"));
    if (aperta && r.Scelto) {
        {
            TRientro rientro(inUscitaVeicolo_);
            EditCodiceVeicolo->setText(r.Valori[QStringLiteral("CODICEVEICOLO")].toString());
        }
        AgganciaVeicolo();
    }
    // The details are decoded again even if nothing was chosen: the vehicle may have been edited
    // under the same code, and an unchanged text gives no textChanged.
    EditCodiceVeicoloChange();
}

// ---------------------------------------------------------------- payment

void TFrameCorrispEdit2::TimerPagamentoTimer()
{
    TimerPagamento.stop();
    StaticPagamento->setText(descrizionePagamento(EditPagamento->text()));
}

void TFrameCorrispEdit2::ButtonPagamentoClick()
{
    EditPagamento->setFocus();
    // Always the universal search: the receipts ask no hook. Nothing chosen
    // leaves the code typed as it is.
    QString codice;
    if (RicercaPagamentoTestata(ModuloDocumenti, ctx(), false, EditPagamento->text(), codice, false))
        EditPagamento->setText(codice);
}

// ---------------------------------------------------------------- date and number

void TFrameCorrispEdit2::ButtonDataDocumentoClick()
{
    cambiaDataNumero(false, [this](TCambioDataNumDocForm& f) { return VerificaDataNumero(f); });
}

bool TFrameCorrispEdit2::VerificaDataNumero(TCambioDataNumDocForm& f)
{
    // The values come from the dialog and not from the form, because they are checked before the
    // document takes them. The date is passed twice, converted and as typed.
    const QString data = f.EditDataDoc->text();
    return numeroLibero(QStringLiteral("CORRISP"), DataONull(DataDigitata(data)), data, f.EditNumeroDoc->text(),
                        EditID->text(), EditLinea->text(), true);
}

// ---------------------------------------------------------------- store

bool TFrameCorrispEdit2::causaleDaScrivere(TModoTestata modo)
{
    // Decides whether the transport reason proposed by the type goes into the store, asking the
    // user only when a different one would be replaced because the type changed.
    const int i = ComboTipoDoc->currentIndex();
    // An index of -1, or one beyond the list, counts as a type with no proposal, and the stored
    // reason is left alone.
    const QString proposta = i >= 0 && i < ComboTipoDocCauTrasDef.size() ? ComboTipoDocCauTrasDef[i] : QString();
    if (proposta.isEmpty()) return false;
    if (modo == TModoTestata::Nuovo) return true;
    const QString attuale = campo("CAUSALETRASPORTO");
    // A document without a reason takes the proposal with no question, since nothing is replaced.
    if (attuale.isEmpty()) return true;
    // Suppose type A is stored with reason X. Saving it again as A keeps X in silence, even if A
    // now proposes Y; changing to a type B that proposes Y leads to the question.
    if (attuale == proposta || TipoSelezionato() == campo("TIPODOCUMENTO")) return false;
    return Conferma(QStringLiteral("Attenzione: il tipo documento selezionato propone una causale trasporto differente "
                                   "da quella attualmente associata al documento. Cambiare la causale?"));
}

// Stops at the first check that fails, with the focus on its field where possible, and nothing is
// written. The customer's exit comes first because it can change the codes that the checks read.
bool TFrameCorrispEdit2::Memorizza(const QString& id, TModoTestata modo)
{
    // A customer typed and not yet left is hooked first, so that the checks
    // see the customer that is stored.
    if (EditCodiceCliente->hasFocus()) EditCodiceClienteExit();
    if (TipoSelezionato().isEmpty())
        return rifiuta(ComboTipoDoc, QStringLiteral("Attenzione: è necessario specificare un tipo documento"));
    if (GestioneVeicoli) {
        const QString errore = ErroreVeicoloTestata(ModuloDocumenti, EditCodiceVeicolo->text(), EditCodiceCliente->text());
        if (!errore.isEmpty()) return rifiuta(EditCodiceVeicolo, errore);
        // A blank is allowed. Text that is not an integer must be stopped here, since scrivi would
        // turn it into a null without a word; a zero passes, because the test is whether there is
        // a value.
        if (!EditKm->text().trimmed().isEmpty() && !CodiceIntero(EditKm->text()))
            return rifiuta(EditKm, QStringLiteral("Inserire un valore numerico valido per i Km"));
    }
    if (!EditPagamento->text().trimmed().isEmpty() && !CodiceIntero(EditPagamento->text()))
        return rifiuta(EditPagamento, QStringLiteral("Attenzione: il codice pagamento deve essere un numero intero"));
    // Asked after all the checks, so the user is not questioned about a document that would then
    // be refused.
    const bool conCausale = causaleDaScrivere(modo);
    // An existing default follows the type just used, and CaricaTipiDocumento will start from it;
    // a default that is empty stays empty.
    if (ModuloDocumenti && !ModuloDocumenti->TipoDocDefaultCorrisp.isEmpty())
        ModuloDocumenti->TipoDocDefaultCorrisp = TipoSelezionato();
    return scrivi(id, modo, conCausale);
}

bool TFrameCorrispEdit2::scrivi(const QString& id, TModoTestata modo, bool conCausale)
{
    // Brings the destination as it now stands in the boxes into Valori, from which it is written
    // below.
    leggiValori();
    const int i = ComboTipoDoc->currentIndex();
    const int p = ComboLuogoDiPartenza->currentIndex();
    // "12" becomes the number 12, while an empty text or one that is not an integer becomes a
    // null.
    auto intero = [](const QString& t) -> QVariant {
        const std::optional<int> n = CodiceIntero(t);
        return n ? QVariant(*n) : QVariant();
    };
    TColonneTestata colonne;
    auto metti = [&colonne](const char* colonna, const QVariant& valore) { colonne.Metti(colonna, valore); };
    metti("DATADOCUMENTO", DataONull(EditDataDocumento->text()));
    metti("NDOCUMENTO", TestoTalQuale(EditNDocumento->text()));
    metti("TIPODOCUMENTO", TestoTalQuale(TipoSelezionato()));
    metti("CODICECLIENTE", TestoONull(EditCodiceCliente->text()));
    // Without consent the column is left out altogether, so the store carries no new reason. When
    // it is written, the index is the one causaleDaScrivere has already found valid.
    if (conCausale) metti("CAUSALETRASPORTO", TestoTalQuale(ComboTipoDocCauTrasDef.value(i)));
    metti("CODICEINTESTATARIOFATT", TestoONull(EditCodiceIntestatarioFattura->text()));
    // Index 0 is the empty entry and -1 is no selection; both are stored as null.
    metti("LUOGODIPARTENZA", p > 0 ? TestoTalQuale(ComboCodLuogoDiPartenza.value(p)) : QVariant());
    const char* destinazione[] = {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"};
    for (size_t d = 0; d < 6; ++d) metti(destinazione[d], TestoONull(Valori.Destinazione[d]));
    metti("VETTORE", TestoONull(Valori.Vettore));
    metti("TRASPORTOACURA", TestoONull(Valori.TrasportoACura));
    metti("PORTO", TestoONull(Valori.Porto));
    metti("STATOCONTOTERZI", intero(Valori.StatoContoTerzi));
    metti("CODICEPAGAMENTO", intero(EditPagamento->text()));
    metti("CODICEBANCA", TestoONull(Valori.CodiceBanca));
    metti("BANCA", TestoONull(Valori.Banca));
    metti("CODICEBANCAABI", TestoONull(Valori.CodiceBancaAbi));
    metti("CODICESPORTELLOCAB", TestoONull(Valori.CodiceSportelloCab));
    metti("AGENTE", TestoONull(Valori.Agente));
    metti("NOTE", TestoONull(MemoNote->toPlainText()));
    // Where vehicles are not handled the two columns are left out, instead of being written empty
    // from boxes the user cannot see.
    if (GestioneVeicoli) {
        metti("CODICEVEICOLO", TestoONull(EditCodiceVeicolo->text()));
        metti("KM", intero(EditKm->text()));
    }
    // The lottery code is stored as typed.
    metti("CODICELOTTERIASCONTRINI", TestoTalQuale(EditCodiceLotteria->text()));
    // Written as "1" or "0", the form that acceso reads back. A disabled panel leaves the column
    // out, as the user had no means to change it.
    if (PanelStampato->isEnabled()) metti("STAMPATO", CheckStampato->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return memorizzaTestata(colonne, QStringLiteral("CORRISP"), id, modo);
}

} // namespace warf
