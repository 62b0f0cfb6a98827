/*
 * Runs the entry form for a customer order's header, from filling the controls to collecting the
 * columns for ORDC. Inizializza reads the settings and departure places first; then
 * SettaPerInserimento or SettaPerEditazione fills the controls, and Memorizza checks them and
 * hands over to scrivi. Typing a code clears its labels and starts a timer that looks the code up,
 * while leaving the customer box hooks the customer through AgganciaCliente, which may change
 * destination, payment, bank, agent and exemption data. Values that have no control here travel in
 * Valori from load to store.
 */
#include "documents/customer_orders/header/FrameOrdCEdit2.h"

#include <QHBoxLayout>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/soggetti/DefaultCliente.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "documents/customer_orders/header/LisOrdApe.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// A flag from a setting or a column is on only when its trimmed text is exactly "1": " 1 " is on,
// while "0", "01" and an empty text are off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// The info search's situations of the documents project, per code.
constexpr int kSituazioniInfo[2][2] = {{167, 168}, {169, 170}};

} // namespace

// ---------------------------------------------------------------- construction

TFrameOrdCEdit2::TFrameOrdCEdit2(QWidget* parent) : TFrameTestataDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdCEdit2"));
    creaPulsantiFinestra();
    ButtonCodiceIntestatarioFattura = pulsante(QStringLiteral("&4.Int.Fatt.  "), "ButtonCodiceIntestatarioFattura");
    ButtonScadenze = pulsante(QStringLiteral("Scadenze"), "ButtonScadenze");
    ButtonDataNumero = pulsante(QStringLiteral("     &Data / Numero"), "ButtonDataNumero");
    ButtonCodiceCliente = pulsante(QStringLiteral("&1. Cliente "), "ButtonCodiceCliente");
    ButtonEditaCliente = pulsante(QStringLiteral("&2.Edita cl."), "ButtonEditaCliente");
    ButtonDestinazione = pulsante(QStringLiteral("&Destinazione"), "ButtonDestinazione");
    ButtonNote = pulsante(QStringLiteral("Note"), "ButtonNote");
    ButtonInfo1 = pulsante(QStringLiteral("Info 1"), "ButtonInfo1");
    ButtonInfo2 = pulsante(QStringLiteral("Info 2"), "ButtonInfo2");

    creaIdentita();
    EditCodiceCliente = casella("EditCodiceCliente", 10);
    EditCodiceIntestatarioFattura = casella("EditCodiceIntestatarioFattura", 10, true);
    EditPersonaRif = casella("EditPersonaRif", 60);
    EditTipoRichiesta = casella("EditTipoRichiesta", 30);
    MemoRagSocDest = memo("MemoRagSocDest", 44, 64);   // the column's length
    EditIndirizzoDest = casella("EditIndirizzoDest", 64);
    EditCapDest = casella("EditCapDest", 5);
    EditCittaDest = casella("EditCittaDest", 64);
    EditProvinciaDest = casella("EditProvinciaDest", 4);
    EditNazioneDest = casella("EditNazioneDest", 32);
    EditInfo1 = casella("EditInfo1", 10);
    EditInfo2 = casella("EditInfo2", 10);
    EditAccettazione = casella("EditAccettazione", 0, true);
    EditTotale = casella("EditTotale", 0, true);
    EditDataConsegna = casellaData("EditDataConsegna");
    MemoNote = memo("MemoNote", 60);
    ComboTipoDoc = scelta("ComboTipoDoc");
    ComboLuogoDiPartenza = scelta("ComboLuogoDiPartenza");
    LabelSegnalazione = etichetta("LabelSegnalazione");
    LabelSegnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelTotale = etichetta(nullptr, QStringLiteral("Tot. imp."));
    StaticInfo1Descr = etichetta("StaticInfo1Descr");
    StaticInfo2Descr = etichetta("StaticInfo2Descr");
    creaEtichetteTipo();
    cliente_ = creaEtichetteParte();
    StaticRagSocInt = etichetta("StaticRagSocInt");
    StaticIndirizzoInt = etichetta();
    StaticCapInt = etichetta();
    StaticCittaInt = etichetta();
    StaticProvInt = etichetta();
    // The two null entries are labels the invoice holder's row does not have, unlike the five
    // listed before them.
    intestatario_ = {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt, nullptr, nullptr, true};
    CheckNoEcommerce = spunta(nullptr, QStringLiteral("No e-commerce"));
    CheckStampato = spunta("CheckStampato", QStringLiteral("Stampato"));
    CheckGenerareNoteEsenzione = spunta("CheckGenerareNoteEsenzione", QStringLiteral("Note Esenz."));
    ButtonTipoDoc = pulsante(QStringLiteral("Tipo Doc."), "ButtonTipoDoc");
    ButtonTipoDoc->setFlat(true);

    // ---- layout: the header's identity, the customer and invoice holder,
    // the order's own fields, the destination, the flags; buttons at the right.
    TGrigliaTestata g = apriGriglia(ButtonDataNumero, LabelSegnalazione);
    // The holder's five labels sit in one panel so that EditCodiceIntestatarioFatturaChange can
    // show or hide them with a single call.
    PanelIntestatario = new QWidget(this);
    {
        auto* riga = new QHBoxLayout(PanelIntestatario);
        riga->setContentsMargins(0, 0, 0, 0);
        for (QLabel* l : {StaticRagSocInt, StaticIndirizzoInt, StaticCapInt, StaticCittaInt, StaticProvInt}) riga->addWidget(l);
        riga->addStretch(1);
    }
    g.Coppia(new QLabel(QStringLiteral("Int. fatt."), this), EditCodiceIntestatarioFattura, 0);
    // Shares the row of the holder's code, spanning columns 2 to 5, so the row counter moves on
    // only after it.
    g.Griglia->addWidget(PanelIntestatario, g.Riga, 2, 1, 4);
    ++g.Riga;
    g.Coppia(didascalia("Pers. Rif.", EditPersonaRif), EditPersonaRif, 0, 2);
    g.Coppia(didascalia("Tipo Rich.", EditTipoRichiesta), EditTipoRichiesta, 3);
    ++g.Riga;
    g.Coppia(didascalia("Partenza", ComboLuogoDiPartenza), ComboLuogoDiPartenza, 0, 2);
    g.Coppia(didascalia("Data Consegna", EditDataConsegna), EditDataConsegna, 3);
    ++g.Riga;
    g.Coppia(didascalia("Rag.Soc.", MemoRagSocDest), MemoRagSocDest, 0, 2);
    g.Griglia->addWidget(ButtonDestinazione, g.Riga, 3);
    ++g.Riga;
    g.Coppia(didascalia("Indirizzo", EditIndirizzoDest), EditIndirizzoDest, 0, 2);
    g.Coppia(didascalia("Cap", EditCapDest), EditCapDest, 3);
    ++g.Riga;
    g.Coppia(didascalia("Città", EditCittaDest), EditCittaDest, 0, 2);
    g.Coppia(didascalia("Prov", EditProvinciaDest), EditProvinciaDest, 3);
    ++g.Riga;
    g.Coppia(didascalia("Nazione", EditNazioneDest), EditNazioneDest, 0, 2);
    ++g.Riga;
    g.Coppia(ButtonNote, MemoNote, 0, 4);
    ++g.Riga;
    PanelInfo = new QWidget(this);
    {
        auto* riga = new QHBoxLayout(PanelInfo);
        riga->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonInfo1, EditInfo1, StaticInfo1Descr, ButtonInfo2, EditInfo2,
                                                          StaticInfo2Descr})
            riga->addWidget(w);
        riga->addStretch(1);
    }
    // Stays hidden until Inizializza has read the setting that decides whether the info fields are
    // used.
    PanelInfo->hide();
    g.Griglia->addWidget(PanelInfo, g.Riga, 0, 1, 6);
    ++g.Riga;
    chiudiGriglia(g,
                  {CheckNoEcommerce, CheckStampato, CheckGenerareNoteEsenzione,
                   new QLabel(QStringLiteral("Accettazione avvenuta"), this), EditAccettazione, LabelTotale, EditTotale},
                  {ButtonMemorizza, ButtonAnnulla, ButtonTesto, ButtonCodiceIntestatarioFattura, ButtonScadenze});

    // ---- events
    auto guard = [this](auto f) { return plat::guarded(f, this); };
    // The lookups wait for a 400 ms pause in the typing, so that a ten-character code does not
    // cost ten queries.
    collegaTimer(TimerCodiceCliente, 400, [this] { TimerCodiceClienteTimer(); });
    collegaTimer(TimerIntestFatt, 400, [this] { TimerIntestFattTimer(); });
    collegaTimer(TimerInfo1, 400, [this] { TimerInfoTimer(1); });
    collegaTimer(TimerInfo2, 400, [this] { TimerInfoTimer(2); });
    // textChanged also fires on setText, so loading an order or choosing a code from a search
    // fills the labels along the same path as typing.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { EditCodiceClienteChange(); });
    connect(EditCodiceIntestatarioFattura, &QLineEdit::textChanged, this, [this] { EditCodiceIntestatarioFatturaChange(); });
    connect(EditLinea, &QLineEdit::textChanged, this, guard([this] { EditLineaChange(); }));
    // The old description goes at once, so it never stands beside a different code. With the info
    // panel switched off the timer is not started and no query is made.
    connect(EditInfo1, &QLineEdit::textChanged, this, [this] {
        StaticInfo1Descr->clear();
        if (infoVisibili_) TimerInfo1.start();
    });
    connect(EditInfo2, &QLineEdit::textChanged, this, [this] {
        StaticInfo2Descr->clear();
        if (infoVisibili_) TimerInfo2.start();
    });
    // activated comes only from a choice made by the user. Code that selects a type itself must
    // call DecodificaTipoDocumento afterwards, as the two Setta methods do.
    connect(ComboTipoDoc, &QComboBox::activated, this, guard([this] { DecodificaTipoDocumento(); }));
    connect(ButtonCodiceCliente, &QPushButton::clicked, this, guard([this] { ButtonCodiceClienteClick(); }));
    connect(ButtonEditaCliente, &QPushButton::clicked, this, guard([this] { ButtonEditaClienteClick(); }));
    connect(ButtonDestinazione, &QPushButton::clicked, this, guard([this] { ButtonDestinazioneClick(); }));
    connect(ButtonNote, &QPushButton::clicked, this, guard([this] { ButtonNoteClick(); }));
    connect(ButtonDataNumero, &QPushButton::clicked, this, guard([this] { ButtonDataNumeroClick(); }));
    connect(ButtonInfo1, &QPushButton::clicked, this, guard([this] { ButtonInfoClick(1); }));
    connect(ButtonInfo2, &QPushButton::clicked, this, guard([this] { ButtonInfoClick(2); }));
    casellaCodice(EditCodiceCliente, [this] { EditCodiceClienteExit(); }, TInvio::Avanti);
}

// Stops the lookup timers before the child widgets are destroyed, so that no timeout runs a
// handler on a frame being taken down.
TFrameOrdCEdit2::~TFrameOrdCEdit2()
{
    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerInfo1, &TimerInfo2}) t->stop();
}

// ---------------------------------------------------------------- helpers

QDate TFrameOrdCEdit2::dataOrdine() const { return DataDigitata(EditDataDocumento->text()); }

// ---------------------------------------------------------------- operations of the window

void TFrameOrdCEdit2::Inizializza()
{
    // Must run before either Setta method: they and scrivi rely on the flags and on the list of
    // departure places set here.
    TTabXForm* c = ctx();
    CollegaAusiliari(c, Transazione2, QueryAux1, QueryAux2);
    ComboLuogoDiPartenza->clear();
    // This list runs parallel to the combo's entries, and both begin with a blank one. An index in
    // the combo is therefore an index here: entry 2 of the combo stores the code at position 2,
    // and 0 means no place.
    ComboCodLuogoDiPartenza = {QString()};
    QStringList partenze{QString()};
    LeggiPartenze(QueryAux1, ComboCodLuogoDiPartenza, partenze);
    ComboLuogoDiPartenza->addItems(partenze);
    // This one flag governs showing, loading and storing of INFO1 and INFO2; the three must stay
    // in step, or scrivi would store boxes that were never filled.
    infoVisibili_ = acceso(impostazione(QStringLiteral("InfoSuTestataOrdC")));
    PanelInfo->setVisible(infoVisibili_);
    ModoScadenze = acceso(impostazione(QStringLiteral("ModoContabScad")));
    // When off, the box is disabled and scrivi leaves STAMPATO out of the columns as well.
    stampatoModificabile_ = acceso(impostazione(QStringLiteral("ConsentiManAvanzDDTFatt"), true));
    CheckStampato->setEnabled(stampatoModificabile_);
}

// The button needs the setting on and the order's own disabling flag off. Its hidden state is more
// than looks: scadenzePresenti and Memorizza skip their check on due dates when it is hidden.
void TFrameOrdCEdit2::mostraScadenze()
{
    ButtonScadenze->setVisible(acceso(impostazione(QStringLiteral("AbilitaScadOrdC"))) &&
                               !acceso(campo("DISABILITAPULSANTESCAD")));
}

// Prepares an empty header. The order of calls matters: controls are emptied first, and the type
// list must be loaded before a type is proposed and then decoded.
void TFrameOrdCEdit2::SettaPerInserimento(const QString& id)
{
    svuotaControlli();
    mostraIdentitaNuova(QStringLiteral("ORDC"), id);
    CaricaTipiDocumento();
    propostaTipoLinea();
    DecodificaTipoDocumento();
    // Drops what an order shown earlier left behind. Without this, its payment, bank, agent or
    // carrier in Valori would be stored with the new order.
    CodiceClienteAgganciato.clear();
    Valori = {};
    causaleMemorizzata_.clear();
    tipoMemorizzato_.clear();
    clienteMemorizzato_.clear();
    mostraScadenze();
}

// Fills the controls from the current record, then notes the values that Memorizza later compares.
// The type list is loaded before the stored type is selected in it, and the decoding follows
// because a selection made by code does not trigger it.
void TFrameOrdCEdit2::SettaPerEditazione()
{
    mostraIdentita();
    CaricaTipiDocumento();
    selezionaTipo(campo("TIPODOCUMENTO"));
    DecodificaTipoDocumento();
    // The stored customer counts as hooked: leaving its unchanged box
    // never replaces the order's payment, bank and agent.
    EditCodiceCliente->setText(campo("CODICECLIENTE"));
    // Taken back from the box and not from the column, so that any change the box makes to the
    // text, such as a cut to its maximum length, cannot make an untouched code look different.
    CodiceClienteAgganciato = EditCodiceCliente->text();
    EditCodiceIntestatarioFattura->setText(campo("CODICEINTESTATARIOFATT"));
    EditPersonaRif->setText(campo("PERSONARIFERIMENTO"));
    EditDataConsegna->setText(campo("DATACONSEGNA"));
    EditTipoRichiesta->setText(campo("TIPORICHIESTA"));
    // An unknown code gives -1 and an empty one finds the blank entry at 0; both select the blank
    // entry.
    const int p = ComboCodLuogoDiPartenza.indexOf(campo("LUOGODIPARTENZA"));
    ComboLuogoDiPartenza->setCurrentIndex(p > 0 ? p : 0);
    MemoRagSocDest->setPlainText(campo("RAGSOCDEST"));
    EditIndirizzoDest->setText(campo("INDIRIZZODEST"));
    EditCapDest->setText(campo("CAPDEST"));
    EditCittaDest->setText(campo("CITTADEST"));
    EditProvinciaDest->setText(campo("PROVINCIADEST"));
    EditNazioneDest->setText(campo("NAZIONEDEST"));
    // Starts from empty values so that a member not listed below, such as the destination, keeps
    // nothing from an earlier order. AgganciaCliente fills the destination from the boxes when it
    // needs it.
    Valori = {};
    // Pairs each value that has no control here with its column. They are carried unchanged to
    // scrivi unless a customer is hooked or a change of type brings another CausaleTrasporto. A
    // column added here must be added to scrivi too, or it is read and not stored.
    const std::pair<QString*, const char*> tenuti[] = {
        {&Valori.Vettore, "VETTORE"},
        {&Valori.TrasportoACura, "TRASPORTOACURA"},
        {&Valori.Porto, "PORTO"},
        {&Valori.StatoContoTerzi, "STATOCONTOTERZI"},
        {&Valori.CodicePagamento, "CODICEPAGAMENTO"},
        {&Valori.CodiceBanca, "CODICEBANCA"},
        {&Valori.Banca, "BANCA"},
        {&Valori.CodiceBancaAbi, "CODICEBANCAABI"},
        {&Valori.CodiceSportelloCab, "CODICESPORTELLOCAB"},
        {&Valori.Agente, "AGENTE"},
        {&Valori.CausaleTrasporto, "CAUSALETRASPORTO"},
        {&Valori.Protocollo, "PROTOCOLLOESAGENZIAENTRATE"},
    };
    for (const auto& [v, colonna] : tenuti) *v = campo(colonna);
    Valori.DataProtocollo = DataDigitata(campo("DATAPROTESAGENZIAENTRATE"));
    MemoNote->setPlainText(campo("NOTE"));
    CheckNoEcommerce->setChecked(acceso(campo("NOECOMMERCE")));
    CheckGenerareNoteEsenzione->setChecked(acceso(campo("GENERARENOTEESENZIONE")));
    mostraScadenze();
    // Setting the codes starts their timers, which fill in the descriptions shortly afterwards.
    if (infoVisibili_) {
        EditInfo1->setText(campo("INFO1"));
        EditInfo2->setText(campo("INFO2"));
    }
    CheckStampato->setChecked(acceso(campo("STAMPATO")));
    EditAccettazione->setText(campo("ACCETTAZIONEAVVENUTA"));
    // With its two decimals, as the list shows it.
    const QString totale = campo("TOTALEIMPONIBILE");
    // Text that cannot be read as a number is shown as it stands, not as 0.00.
    double valoreTotale = 0;
    EditTotale->setText(plat::strToFloat(totale, valoreTotale) ? FormattaNumeroFormato(QStringLiteral("0.00"), valoreTotale)
                                                              : totale);
    // The state as loaded. Memorizza compares it with the controls to tell whether the type or the
    // customer was changed.
    causaleMemorizzata_ = Valori.CausaleTrasporto;
    tipoMemorizzato_ = campo("TIPODOCUMENTO");
    clienteMemorizzato_ = EditCodiceCliente->text();
}

void TFrameOrdCEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataNumero, ButtonCodiceCliente, ButtonTesto,
                           ButtonEditaCliente, ButtonCodiceIntestatarioFattura})
        b->setEnabled(abilita);
    ComboTipoDoc->setEnabled(abilita);
}

// Hides the total together with its caption. The box goes on being filled when an order is loaded,
// so its text is present though not shown.
void TFrameOrdCEdit2::DisabilitaPrezzi()
{
    LabelTotale->hide();
    EditTotale->hide();
}

void TFrameOrdCEdit2::CaricaTipiDocumento() { caricaTipiLinea(ComboTipoDocCauTrasDef); }

void TFrameOrdCEdit2::DecodificaTipoDocumento() { decodificaTipo(); }

void TFrameOrdCEdit2::EditLineaChange() { mostraImmagineLinea(); }

// ---------------------------------------------------------------- customer

void TFrameOrdCEdit2::EditCodiceClienteChange()
{
    // Name and warning of the previous code vanish at the first keystroke, and restarting the
    // timer puts the lookup off until typing pauses.
    cliente_.Svuota();
    LabelSegnalazione->clear();
    TimerCodiceCliente.stop();
    TimerCodiceCliente.start();
}

// Only shows the customer's data and warnings; it changes nothing in the order. An empty or
// unknown code leaves the labels cleared by EditCodiceClienteChange.
void TFrameOrdCEdit2::TimerCodiceClienteTimer()
{
    TimerCodiceCliente.stop();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    // This lookup has its own query and transaction, apart from the QueryAux1 used by
    // leggiCliente.
    NuovaLettura(Transazione2, QueryAux2);
    const TClienteLista c = LeggiClienteLista(QueryAux2, codice);
    if (!c.Trovato) return;
    cliente_.Mostra(c);
    // The block outranks the note: a customer with both shows just "Cliente bloccato".
    if (c.Bloccato) LabelSegnalazione->setText(QStringLiteral("Cliente bloccato"));
    else if (c.ConSegnalazione) LabelSegnalazione->setText(QStringLiteral("Segnalazione: ") + c.TestoSegnalazione);
}

// Hooks the customer first, with its warnings and questions, and then looks for open orders. The
// search and edit buttons hand over AgganciaCliente alone, so the open orders are tied to this
// exit.
void TFrameOrdCEdit2::EditCodiceClienteExit()
{
    uscitaParte([this] {
        AgganciaCliente();
        OrdiniInSospeso();
    });
}

void TFrameOrdCEdit2::ButtonCodiceClienteClick()
{
    scegliParte(EditCodiceCliente, Finestre::RicercaCliente, [this] { AgganciaCliente(); });
}

void TFrameOrdCEdit2::ButtonEditaClienteClick()
{
    // The last callback restarts the lookup by hand. Editing a customer's data leaves the code as
    // it was, so textChanged would not fire and the labels would keep the old name and address.
    editaParte(EditCodiceCliente, Finestre::RicercaCliente, QStringLiteral("Attenzione: codice cliente inesistente"),
               [this] { AgganciaCliente(); }, [this] { EditCodiceClienteChange(); });
}

// Reads one customer into c and returns false, leaving c untouched, when the code has no row. It
// serves the invoice holder too, in which case the destination stays empty, since goods do not
// follow the holder's address. QueryAux1 is closed before returning because AgganciaCliente may
// call this twice in a row.
bool TFrameOrdCEdit2::leggiCliente(const QString& codice, bool intestatario, TDatiClienteOrdC& c)
{
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1, VETTOREABITUALE, "
                                     "PORTO, INTESTATARIOFATTURA, CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA, "
                                     "CODICEBANCAABI, CODICESPORTELLOCAB, AGENTE, NUMPROTLETTESIVA, DATAFINEESENZIONE, "
                                     "PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE FROM CLIENTI WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    const bool trovato = !QueryAux1.eof();
    if (trovato) {
        // Null columns become empty texts, and in the next helper invalid dates, so callers need a
        // single test for a missing value.
        auto t = [this](const char* n) {
            const plat::Field& f = QueryAux1.fieldByName(QString::fromLatin1(n));
            return f.isNull() ? QString() : f.asString().trimmed();
        };
        auto d = [this](const char* n) {
            const plat::Field& f = QueryAux1.fieldByName(QString::fromLatin1(n));
            return f.isNull() ? QDate() : f.asDate();
        };
        const char* destinazione[] = {"DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1"};
        if (!intestatario)
            for (size_t i = 0; i < 6; ++i) c.Destinazione[i] = t(destinazione[i]);
        c.VettoreAbituale = t("VETTOREABITUALE");
        c.Porto = t("PORTO");
        c.IntestatarioFattura = t("INTESTATARIOFATTURA");
        c.CodicePagamento = t("CODICEPAGAMENTO");
        c.CodiceBanca = t("CODICEBANCA");
        c.DescrizioneBanca = t("DESCRIZIONEBANCA");
        c.Abi = t("CODICEBANCAABI");
        c.Cab = t("CODICESPORTELLOCAB");
        c.Agente = t("AGENTE");
        c.NumeroLettera = t("NUMPROTLETTESIVA");
        // A letter number of 0 counts as no letter, the same as an empty column.
        if (c.NumeroLettera == QLatin1String("0")) c.NumeroLettera.clear();
        c.Protocollo = t("PROTOCOLLOESAGENZIAENTRATE");
        c.DataProtocollo = d("DATAPROTESAGENZIAENTRATE");
        c.DataFineEsenzione = d("DATAFINEESENZIONE");
    }
    QueryAux1.close();
    return trovato;
}

// Takes over the customer's data into the order: destination and commercial values first, then the
// invoice holder, and the exemption last because it depends on both. The values land in Valori and
// in the boxes; nothing is stored until Memorizza.
void TFrameOrdCEdit2::AgganciaCliente()
{
    const QString codice = EditCodiceCliente->text();
    // Set before the reading, so a code that does not exist counts as hooked as well.
    CodiceClienteAgganciato = codice;
    TDatiClienteOrdC c;
    if (!leggiCliente(codice, false, c)) {
        // Said as the notes and invoices say it: the code is kept, nothing is taken.
        if (!codice.isEmpty()) Avviso(kClienteImpostatoInesistente);
        return;
    }
    const bool sopra = AssociazioneSovrastante(impostazione(QStringLiteral("TipoAssCliForDoc")));
    // The first slot is null because the company name sits in a memo, which is read and written
    // apart; the loops therefore start from 1.
    QLineEdit* dest[] = {nullptr, EditIndirizzoDest, EditCapDest, EditCittaDest, EditProvinciaDest, EditNazioneDest};
    // The boxes are copied into Valori so that ApplicaCliente works on what the user sees, typed
    // changes included, and the result is copied back. Without the first copy, the write back
    // would put stale or empty texts over the boxes.
    Valori.Destinazione[0] = MemoRagSocDest->toPlainText();
    for (int i = 1; i < 6; ++i) Valori.Destinazione[size_t(i)] = dest[i]->text();
    ApplicaCliente(Valori, c, sopra, impostazione(QStringLiteral("CausaleTrasportoDefault")));
    MemoRagSocDest->setPlainText(Valori.Destinazione[0]);
    for (int i = 1; i < 6; ++i) dest[i]->setText(Valori.Destinazione[size_t(i)]);
    // Validity is judged on the order's date, not on today's.
    TLetteraIntento lettera = LetteraValida(c, dataOrdine());

    const TPropostaIntestatario proposta =
        ProponiIntestatario(EditCodiceIntestatarioFattura->text(), codice, c.IntestatarioFattura, sopra);
    // A proposal without a question is applied silently. If the question is refused, the box keeps
    // the holder it had.
    if (!proposta.Domanda || Conferma(QStringLiteral("Confermare sostituzione intestatario fattura?")))
        EditCodiceIntestatarioFattura->setText(proposta.Codice);
    // The holder is read from the box after the question, so the answer counts: with B in the box
    // and C proposed, a No leaves B and it is B's data that is applied. An unknown holder only
    // brings a warning, and the customer's values stay.
    if (!EditCodiceIntestatarioFattura->text().isEmpty()) {
        TDatiClienteOrdC i;
        if (!leggiCliente(EditCodiceIntestatarioFattura->text(), true, i))
            Avviso(QStringLiteral("Intestatario fattura inesistente"));
        else
            ApplicaIntestatario(Valori, lettera, i, sopra, dataOrdine());
    }
    esenzione(lettera, sopra);
}

// Brings the exemption flag and the protocol in Valori into line with the letter found.
// PassoEsenzione picks the step; the summary in the messages is about the invoice holder or, with
// none given, the customer.
void TFrameOrdCEdit2::esenzione(const TLetteraIntento& lettera, bool sopra)
{
    const QString soggetto =
        EditCodiceIntestatarioFattura->text().isEmpty() ? EditCodiceCliente->text() : EditCodiceIntestatarioFattura->text();
    // Composed on demand, as just two of the steps show it. Without ModuloDocumenti it is empty
    // and the message appears without details.
    auto riepilogo = [&] {
        QString r;
        if (ModuloDocumenti) ModuloDocumenti->ComponiRiepilogoDatiEs(soggetto, dataOrdine(), r);
        return r;
    };
    switch (PassoEsenzione(lettera, CheckGenerareNoteEsenzione->isChecked(), sopra, Valori.Protocollo)) {
    case TPassoEsenzione::Domanda:
        // When overriding, the old protocol is dropped before asking, so a No leaves none.
        // Otherwise a No leaves the protocol the order already had.
        if (sopra) {
            Valori.Protocollo.clear();
            Valori.DataProtocollo = QDate();
        }
        if (Conferma(QStringLiteral("Attenzione: cliente con lettera di esenzione.\r\r") + riepilogo() +
                     QStringLiteral("\rGenerare le note di esenzione in fattura?"))) {
            CheckGenerareNoteEsenzione->setChecked(true);
            Valori.Protocollo = lettera.Protocollo;
            Valori.DataProtocollo = lettera.Data;
        }
        break;
    // The notes are already agreed, so only number and date of the letter are renewed, without a
    // question.
    case TPassoEsenzione::AggiornaLettera:
        Valori.Protocollo = lettera.Protocollo;
        Valori.DataProtocollo = lettera.Data;
        break;
    case TPassoEsenzione::AvvisoSenzaLettera:
        // Flag and protocol are cleared together, so the order does not ask for exemption notes
        // with no letter to quote.
        Avviso(QStringLiteral("Attenzione: cliente senza lettera di esenzione.\r\r") + riepilogo() +
               QStringLiteral("\rNon verranno generate le note di esenzione in fattura"));
        CheckGenerareNoteEsenzione->setChecked(false);
        Valori.Protocollo.clear();
        Valori.DataProtocollo = QDate();
        break;
    // Clears the protocol silently and leaves the flag as it is, unlike the previous step.
    case TPassoEsenzione::Svuota:
        Valori.Protocollo.clear();
        Valori.DataProtocollo = QDate();
        break;
    case TPassoEsenzione::Nessuno:
        break;
    }
}

// Offers the list of the customer's open order lines, provided the setting asks for it. It informs
// only: whatever the answer, the order being entered goes on unchanged.
void TFrameOrdCEdit2::OrdiniInSospeso()
{
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ModuloDocumenti) return;
    if (!acceso(ModuloDocumenti->ValoreTabX(QStringLiteral("SegnalaOrdiniAperti"), false))) return;
    // A query of its own, on the same database and transaction as QueryAux1. It must stay open
    // while the list is on screen, whereas QueryAux1 may be reopened by a lookup timer in the
    // meantime.
    auto q = std::make_unique<plat::Query>(QueryAux1.database(), QueryAux1.transaction());
    // A line is open while the quantity fulfilled is below the ordered less the cancelled, nulls
    // counting as 0. With 10 ordered and 2 cancelled, 7 fulfilled is still open (7 < 8) and 8 is
    // closed. The condition on the customer also drops the rows that the RIGHT JOIN yields for
    // types without orders.
    ImpostaIstruzione(*q,
                      QStringLiteral("SELECT M.RIFNUMDOC, M.RIFDATADOC, M.RIFIDDOC, M.RIFLINEADOC, "
                                     "(SELECT MIN(COALESCE(MO.BACKORD, 0)) FROM MOVORD MO WHERE MO.RIFIDDOC = M.RIFIDDOC "
                                     "AND MO.RIFLINEADOC = M.RIFLINEADOC) AS BACKORD\n"
                                     "FROM ORDC O LEFT JOIN MOVORD M ON\n"
                                     "(O.ID = M.RIFIDDOC) RIGHT JOIN TIPIDOC T ON T.LINEA = O.LINEA AND T.TIPODOCUMENTO = O.TIPODOCUMENTO\n"
                                     "AND M.CAUSALE = T.CAUMAG\n"
                                     "WHERE (COALESCE(M.QUANTITAEVASA, 0) <\n"
                                     "COALESCE(M.QUANTITAORDINATA, 0) -\n"
                                     "COALESCE(M.QUANTITAANNULLATA, 0))\n"
                                     "AND (O.CODICECLIENTE = :CLIENTE)\n"
                                     "GROUP BY M.RIFIDDOC, M.RIFDATADOC, M.RIFLINEADOC, M.RIFNUMDOC"),
                      {{QStringLiteral("CLIENTE"), codice}});
    q->open();
    if (!q->isEmpty() &&
        Conferma(QStringLiteral("Attenzione: Il cliente ha degli altri ordini aperti! Visualizzo la lista di tali ordini?"))) {
        TLisOrdApeForm lista(this);
        lista.ImpostaDataset(q.get());
        lista.showModal();
        // The window lets go of the dataset before the query is closed and destroyed.
        lista.ImpostaDataset(nullptr);
    }
    q->close();
}

void TFrameOrdCEdit2::EditCodiceIntestatarioFatturaChange()
{
    // The stop comes before the test on purpose: emptying the box within the pause cancels the
    // pending lookup and hides the row, so no timeout looks up a code already deleted.
    intestatario_.Svuota();
    TimerIntestFatt.stop();
    const bool c = !EditCodiceIntestatarioFattura->text().isEmpty();
    PanelIntestatario->setVisible(c);
    if (c) TimerIntestFatt.start();
}

void TFrameOrdCEdit2::TimerIntestFattTimer()
{
    decodificaParte(TimerIntestFatt, EditCodiceIntestatarioFattura, QStringLiteral("CLIENTI"), intestatario_);
}

// ---------------------------------------------------------------- other fields

void TFrameOrdCEdit2::ButtonDestinazioneClick()
{
    // The alternative addresses offered are those of the code now in the box, whether or not it
    // has been hooked yet.
    TDestAltForm f(this, EditCodiceCliente->text(), &ModuloDocumenti);
    if (f.showModal() != plat::mrOk) return;
    const QStringList v = f.ValoriScelti();
    // The six values are copied by position, so a shorter list is refused whole and the boxes stay
    // as they are.
    if (v.size() < 6) return;
    MemoRagSocDest->setPlainText(v[0]);
    EditIndirizzoDest->setText(v[1]);
    EditCapDest->setText(v[2]);
    EditCittaDest->setText(v[3]);
    EditProvinciaDest->setText(v[4]);
    EditNazioneDest->setText(v[5]);
}

void TFrameOrdCEdit2::ButtonNoteClick()
{
    TNoteForm f(this, MemoNote->toPlainText(), QStringLiteral("Note"), QStringLiteral("Note:"), false);
    // The notes are edited on a copy; closing the window in any way but OK leaves the memo alone.
    if (f.showModal() == plat::mrOk) MemoNote->setPlainText(f.MemoNote->toPlainText());
}

// Tells whether due dates exist for the order as identified by the boxes on screen. The cheap
// tests come first, so nothing is looked up when due dates are not in use or the button is hidden.
bool TFrameOrdCEdit2::scadenzePresenti()
{
    if (!ModoScadenze || ButtonScadenze->isHidden() || !ModuloDocumenti) return false;
    return ModuloDocumenti->VerificaEsistenzaScadOrdCli(EditDataDocumento->text(), EditNDocumento->text(), EditLinea->text());
}

void TFrameOrdCEdit2::ButtonDataNumeroClick()
{
    cambiaDataNumero(scadenzePresenti(), [this](TCambioDataNumDocForm& f) { return VerificaDataNumero(f); });
}

// Checks the date and number typed in the dialog, while id and line come from this frame. The date
// goes along twice, as a value and as the text typed.
bool TFrameOrdCEdit2::VerificaDataNumero(TCambioDataNumDocForm& f)
{
    const QString data = f.EditDataDoc->text();
    return numeroLibero(QStringLiteral("ORDC"), DataONull(DataDigitata(data)), data, f.EditNumeroDoc->text(),
                        EditID->text(), EditLinea->text(), true);
}

// One method serves both info fields; quale is 1 for the first and anything else means the second.
// Text such as "12a" or an empty box is not a number and makes no query, and a code without a row
// leaves the description empty, as the change handler left it.
void TFrameOrdCEdit2::TimerInfoTimer(int quale)
{
    QLineEdit* e = quale == 1 ? EditInfo1 : EditInfo2;
    QLabel* l = quale == 1 ? StaticInfo1Descr : StaticInfo2Descr;
    (quale == 1 ? TimerInfo1 : TimerInfo2).stop();
    bool numero = false;
    const int codice = e->text().trimmed().toInt(&numero);
    if (!numero || !ctx()) return;
    ImpostaIstruzione(QueryAux1,
                      quale == 1 ? QStringLiteral("SELECT DESCRIZIONE FROM INFO1ORDC WHERE CODICE = :C")
                                 : QStringLiteral("SELECT DESCRIZIONE FROM INFO2ORDC WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    if (!QueryAux1.eof()) l->setText(QueryAux1.field(0)->asString());
    QueryAux1.close();
}

void TFrameOrdCEdit2::ButtonInfoClick(int quale)
{
    QLineEdit* e = quale == 1 ? EditInfo1 : EditInfo2;
    TZynRicerca r;
    // quale must be 1 or 2 here, since it indexes the table directly: 2 takes the second row, 169
    // and 170.
    PreparaRicerca(r, quale == 1 ? QStringLiteral("INFO1ORDC") : QStringLiteral("INFO2ORDC"), 202,
                   kSituazioniInfo[quale - 1][0], kSituazioniInfo[quale - 1][1],
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), e->text());
    QString risposta;
    // A missing context counts as a search not done. The box changes only on a non-empty answer,
    // and setting it starts the timer that reads the description.
    const bool eseguita = ctx() && EseguiRicerca(r, ctx()->GetNumUser(), risposta);
    e->setFocus();
    if (eseguita && !risposta.isEmpty()) e->setText(risposta);
}

// ---------------------------------------------------------------- store

bool TFrameOrdCEdit2::Memorizza(const QString& id, TModoTestata modo)
{
    // A pending exit of the customer box hooks the customer first.
    if (EditCodiceCliente->hasFocus()) EditCodiceClienteExit();
    // Moving the focus on lets the control being edited finish its own exit handling before its
    // value is read below.
    if (QWidget* w = focusWidget(); w && isAncestorOf(w)) focusNextChild();

    // The checks run in sequence and show one error at a time, with the focus on the field at
    // fault. A failure returns false before scrivi is reached, so nothing is stored.
    bool ok = true;
    // An empty delivery date is accepted; a text that does not yield a date is not.
    if (!EditDataConsegna->text().trimmed().isEmpty() && !DataImpostata(TestoInData(EditDataConsegna->text()))) {
        Avviso(QStringLiteral("Specificare una data valida per \"Data Cons.\""));
        EditDataConsegna->setFocus();
        ok = false;
    } else if (TipoSelezionato().isEmpty()) {
        Avviso(QString::fromUtf8("Attenzione: è necessario specificare un tipo documento"));
        ComboTipoDoc->setFocus();
        ok = false;
    }
    // These checks compare with the values noted at load, which a new order does not have.
    if (ok && modo == TModoTestata::Modifica) {
        const int i = ComboTipoDoc->currentIndex();
        const QString causaleTipo = i >= 0 && i < ComboTipoDocCauTrasDef.size() ? ComboTipoDocCauTrasDef[i] : QString();
        // Asked only when the type was changed, both the new type and the order have a causale,
        // and the two differ. With V stored and a new type proposing R, Yes stores R and No keeps
        // V.
        if (!causaleTipo.isEmpty() && !causaleMemorizzata_.isEmpty() && causaleMemorizzata_ != causaleTipo &&
            tipoMemorizzato_ != TipoSelezionato() &&
            Conferma(QStringLiteral("Attenzione: il tipo documento selezionato propone una causale trasporto differente da "
                                    "quella attualmente associata al documento. Cambiare la causale?")))
            Valori.CausaleTrasporto = causaleTipo;
        // The customer cannot change while due dates exist for the order. They are looked up by
        // the stored date, number and line, not by the boxes, because the boxes may already show
        // new ones.
        if (EditCodiceCliente->text() != clienteMemorizzato_ && ModoScadenze && !ButtonScadenze->isHidden() &&
            ModuloDocumenti &&
            ModuloDocumenti->VerificaEsistenzaScadOrdCli(campo("DATADOCUMENTO"), campo("NDOCUMENTO"), campo("LINEA"))) {
            Avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter cambiare cliente è necessario azzerare "
                                  "prima le scadenze"));
            ok = false;
        }
    }
    if (!ok) return false;
    if (ModuloDocumenti && !ModuloDocumenti->TipoDocCorrente.isEmpty()) {
        // A type set in the module replaces the selected one if the list has it; -1 for not found
        // and the first entry, 0, are ignored. The selection is made by code, so
        // DecodificaTipoDocumento is not triggered.
        const int i = ComboTipoDoc->findText(ModuloDocumenti->TipoDocCorrente, Qt::MatchExactly);
        if (i > 0) ComboTipoDoc->setCurrentIndex(i);
    }
    return scrivi(id, modo);
}

// Gathers the columns from the controls and from Valori and passes them to memorizzaTestata, whose
// result is returned. It checks nothing itself, so it relies on Memorizza having done so.
bool TFrameOrdCEdit2::scrivi(const QString& id, TModoTestata modo)
{
    const int p = ComboLuogoDiPartenza->currentIndex();
    TColonneTestata colonne;
    auto aggiungi = [&colonne](const char* colonna, const QVariant& valore) { colonne.Metti(colonna, valore); };
    aggiungi("DATADOCUMENTO", DataONull(dataOrdine()));
    aggiungi("NDOCUMENTO", TestoONull(EditNDocumento->text()));
    aggiungi("TIPODOCUMENTO", TestoONull(TipoSelezionato()));
    aggiungi("CODICECLIENTE", TestoONull(EditCodiceCliente->text()));
    aggiungi("CODICEINTESTATARIOFATT", TestoONull(EditCodiceIntestatarioFattura->text()));
    aggiungi("PERSONARIFERIMENTO", TestoONull(EditPersonaRif->text()));
    aggiungi("DATACONSEGNA", DataONull(TestoInData(EditDataConsegna->text())));
    aggiungi("TIPORICHIESTA", TestoONull(EditTipoRichiesta->text()));
    // Position 0 and no selection both give an empty code; the upper bound guards the parallel
    // list.
    aggiungi("LUOGODIPARTENZA", TestoONull(p > 0 && p < ComboCodLuogoDiPartenza.size() ? ComboCodLuogoDiPartenza[p] : QString()));
    aggiungi("RAGSOCDEST", TestoONull(MemoRagSocDest->toPlainText()));
    aggiungi("INDIRIZZODEST", TestoONull(EditIndirizzoDest->text()));
    aggiungi("CAPDEST", TestoONull(EditCapDest->text()));
    aggiungi("CITTADEST", TestoONull(EditCittaDest->text()));
    aggiungi("PROVINCIADEST", TestoONull(EditProvinciaDest->text()));
    aggiungi("NAZIONEDEST", TestoONull(EditNazioneDest->text()));
    aggiungi("VETTORE", TestoONull(Valori.Vettore));
    aggiungi("TRASPORTOACURA", TestoONull(Valori.TrasportoACura));
    aggiungi("CAUSALETRASPORTO", TestoONull(Valori.CausaleTrasporto));
    aggiungi("PORTO", TestoONull(Valori.Porto));
    // Bound as a number: "2" becomes 2, while an empty text becomes null and not 0, so an unset
    // state stays distinct from state 0.
    aggiungi("STATOCONTOTERZI", Valori.StatoContoTerzi.isEmpty() ? QVariant() : QVariant(Valori.StatoContoTerzi.toInt()));
    aggiungi("CODICEPAGAMENTO", TestoONull(Valori.CodicePagamento));
    aggiungi("CODICEBANCA", TestoONull(Valori.CodiceBanca));
    aggiungi("BANCA", TestoONull(Valori.Banca));
    aggiungi("CODICEBANCAABI", TestoONull(Valori.CodiceBancaAbi));
    aggiungi("CODICESPORTELLOCAB", TestoONull(Valori.CodiceSportelloCab));
    aggiungi("AGENTE", TestoONull(Valori.Agente));
    aggiungi("NOTE", TestoONull(MemoNote->toPlainText()));
    aggiungi("NOECOMMERCE", CheckNoEcommerce->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    aggiungi("GENERARENOTEESENZIONE", CheckGenerareNoteEsenzione->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // With the panel off, the two codes were not loaded into the boxes. Passing them anyway would
    // replace the order's codes with nulls or with leftovers.
    if (infoVisibili_) {
        bool n1 = false, n2 = false;
        const int i1 = EditInfo1->text().trimmed().toInt(&n1), i2 = EditInfo2->text().trimmed().toInt(&n2);
        // A text that is not a whole number is stored as null.
        aggiungi("INFO1", n1 ? QVariant(i1) : QVariant());
        aggiungi("INFO2", n2 ? QVariant(i2) : QVariant());
    }
    aggiungi("PROTOCOLLOESAGENZIAENTRATE", TestoONull(Valori.Protocollo));
    aggiungi("DATAPROTESAGENZIAENTRATE", DataONull(Valori.DataProtocollo));
    // Left out when the user may not change it, so the box's state as of loading is not written
    // over the column.
    if (stampatoModificabile_) aggiungi("STAMPATO", CheckStampato->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return memorizzaTestata(colonne, QStringLiteral("ORDC"), id, modo);
}

} // namespace warf
