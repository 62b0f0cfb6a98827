/*
 * Builds the page that shows one customer order and keeps its decoded labels and buttons in step
 * with the list. The constructor makes the widgets, binds them to record fields and connects their
 * changes; Inizializza then reads the lines and settings and selects a line last, because the
 * change slots depend on what was read. When the list moves, the changed fields clear their labels
 * at once and restart one-shot timers, whose slots look the codes up. The enabling methods share
 * the flag EditazioneDisabilitata, which keeps editing buttons off whatever is asked later.
 */
#include "documents/customer_orders/list/FrameOrdCEdit1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Only the exact text "1" counts as on; "0", an empty value or "1" with a blank beside it are off.
bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// The orders list's columns after the header's shared ones, in their order;
// each is read from the header table except those marked with the table
// they come from.
const char* const kColonne[] = {
    "DATACONSEGNA", "SETTIMANACONSEGNA", "OPERATORE", "INFO1", "INFO2", "PERSONARIFERIMENTO", "TIPORICHIESTA",
    "RIFIDWEB", "RIFNUMWEB", "RIFDATAWEB", "NOECOMMERCE", "#LINEE.DISABILITAPULSANTESCAD",
    "PROTOCOLLOESAGENZIAENTRATE", "DATAPROTESAGENZIAENTRATE", "SERDOC", "DATAORDINECLI", "NUMEROORDINECLI",
    "ID_DOC_AGGREGAZIONE", "INFO3", "ACCETTAZIONEAVVENUTA",
};

} // namespace

// ---------------------------------------------------------------- construction

TFrameOrdCEdit1::TFrameOrdCEdit1(QWidget* parent) : TFrameListaDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdCEdit1"));

    // The timers are members as well as children of the frame. That is sound because members are
    // destroyed before the QObject base deletes its children, and each timer takes itself off the
    // parent's list as it goes.
    for (QTimer* t : {&TimerScad, &TimerInfo1, &TimerInfo2}) {
        t->setInterval(400);
        t->setSingleShot(true);
        t->setParent(this);
    }
    // Only the two information timers get a slot here. TimerScad is set up in the loop above and
    // restarted by EditIDChange, but this class connects nothing to its timeout.
    collegaDecodifica(TimerInfo1, [this] { TimerInfo1Timer(); });
    collegaDecodifica(TimerInfo2, [this] { TimerInfo2Timer(); });

    QHBoxLayout* principale = creaPagina();
    QGridLayout* g = nuovaGriglia();
    principale->addLayout(g, 1);

    // Filters: line and type.
    int r = 0;
    ButtonTipoDoc = creaFiltri(g, r, "ButtonTipoDoc", QStringLiteral("&Tipo Doc."));
    LabelTipoDoc->hide();
    // The picture is stretched to exactly 120 by 40 without keeping its proportions.
    ImmagineLinea->setScaledContents(true);
    ImmagineLinea->setFixedSize(120, 40);
    g->addWidget(LabelTipoDoc, r, 4);
    g->addWidget(ImmagineLinea, r, 5, 1, 2);
    // r is the running grid row. The blocks laid out by hand end by advancing it, so a new row has
    // to do the same or the next block lands on top of it.
    ++r;

    // Date, number, type, ID.
    ButtonDataDocumento = nuovoPulsante("ButtonDataDocumento", QStringLiteral("     &Data / Numero"));
    creaDocumento(g, r, ButtonDataDocumento, new QLabel(QStringLiteral("Tipo Ordine"), this),
                  new QLabel(QStringLiteral("ID"), this));

    // Customer, decoded, with its block or notice.
    creaCliente(g, r, QStringLiteral("Cliente "), {"StaticRagSoc", "StaticIndirizzo", "StaticCap", "StaticCitta", "StaticProv"});

    // Reference person and kind of request.
    EditPersonaRif = nuovoCampo("EditPersonaRif", "PERSONARIFERIMENTO");
    EditTipoRichiesta = nuovoCampo("EditTipoRichiesta", "TIPORICHIESTA");
    g->addWidget(new QLabel(QStringLiteral("Pers. Rif."), this), r, 0);
    g->addWidget(EditPersonaRif, r, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tipo Rich."), this), r, 3);
    g->addWidget(EditTipoRichiesta, r, 4, 1, 2);
    ++r;

    // Destination.
    MemoRagSocDest = nuovoMemo("MemoRagSocDest", "RAGSOCDEST", 36);
    creaDestinazione(g, r, QStringLiteral("Destinazione:"), MemoRagSocDest);

    // Notes.
    creaNote(g, r);

    // Invoice holder, hidden while there is none.
    creaIntestatario(g, r, ButtonCodiceIntestatarioFattura, "ButtonCodiceIntestatarioFattura",
                     QStringLiteral("&4.Int.Fatt./Trasp."), EditCodiceIntestatarioFattura, "EditCodiceIntestatarioFattura",
                     {"StaticRagSocInt", "StaticIndirizzoInt", "StaticCapInt", "StaticCittaInt", "StaticProvInt"});
    // An empty code sends no textChanged, so the handler further down would not hide these labels
    // at the start.
    EtichetteIntestatario.Visibili(false);

    // Delivery, total, departure, warehouse, instalments.
    EditDataConsegna = nuovoCampo("EditDataConsegna", "DATACONSEGNA");
    ButtonTotale = nuovoPulsante("ButtonTotale", QStringLiteral("Tot. imp."));
    EditTotale = nuovoCampo("EditTotale", "TOTALEIMPONIBILE");
    g->addWidget(new QLabel(QStringLiteral("Data Consegna"), this), r, 0);
    g->addWidget(EditDataConsegna, r, 1);
    g->addWidget(ButtonTotale, r, 2);
    g->addWidget(EditTotale, r, 3);
    LabelImportoScad = nuovaEtichetta("LabelImportoScad");
    g->addWidget(LabelImportoScad, r, 4, 1, 2);
    ++r;
    EditLuogoDiPartenza = nuovoSeguito("EditLuogoDiPartenza", "LUOGODIPARTENZA");
    // This field does not belong to the order: it reaches the record through the LINEE join of
    // SQLSelectColonne, and the watch needs that column in the SELECT.
    EditDisabilitaPulsanteScad = nuovoSeguito("EditDisabilitaPulsanteScad", "DISABILITAPULSANTESCAD");
    StaticLuogoDiPartenza = nuovaEtichetta("StaticLuogoDiPartenza");
    LabelMag = nuovaEtichetta("LabelMag");
    LabelMag->setStyleSheet(QStringLiteral("color: teal; font-weight: bold;"));
    g->addWidget(new QLabel(QStringLiteral("Partenza"), this), r, 0);
    g->addWidget(StaticLuogoDiPartenza, r, 1, 1, 2);
    g->addWidget(LabelMag, r, 3, 1, 4);
    ++r;

    // Switches and the commitment state.
    CheckNoEcommerce = nuovaSpunta("CheckNoEcommerce", QStringLiteral("No e-commerce"), "NOECOMMERCE");
    CheckFatturato = nuovaSpunta("CheckFatturato", QStringLiteral("Evaso"), "FATTURATO");
    CheckStampato = nuovaSpunta("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckGenerareNoteEsenzione = nuovaSpunta("CheckGenerareNoteEsenzione", QStringLiteral("Note Esenz."), "GENERARENOTEESENZIONE");
    PanelCheckBox = creaImpegno(CheckScaricato, DBTextScaricato, PanelDBTextScaricato);
    g->addWidget(PanelCheckBox, r, 0, 1, 2);
    g->addWidget(CheckNoEcommerce, r, 2);
    g->addWidget(CheckFatturato, r, 3);
    g->addWidget(CheckStampato, r, 4);
    g->addWidget(CheckGenerareNoteEsenzione, r, 5);
    ++r;

    // Acceptance.
    ButtonAccettazione = nuovoPulsante("ButtonAccettazione", QStringLiteral("Accettazione avvenuta"));
    EditAccettazione = nuovoCampo("EditAccettazione", "ACCETTAZIONEAVVENUTA");
    g->addWidget(ButtonAccettazione, r, 0);
    g->addWidget(EditAccettazione, r, 1);
    ++r;

    // Information codes: made, shown and bound by Inizializza only when the
    // setting asks for them, on this row.
    grigliaInfo_ = g;
    // The row is reserved now because the ones below it are placed before creaInfo runs. Without
    // the setting it just stays empty.
    rigaInfo_ = r;
    ++r;

    // Attachments, QR code and photos.
    creaAllegati(g, r, 5);
    PanelQRCode = creaPannelloQR();
    ButtonVykPhoto = nuovoPulsante("ButtonVykPhoto", QStringLiteral("VykPhoto"));
    g->addWidget(PanelQRCode, r, 6);
    g->addWidget(ButtonVykPhoto, r, 7);
    ++r;

    // The buttons beside the record.
    ButtonTesto = nuovoPulsante("ButtonTesto", QStringLiteral("&3.Testo "));
    ButtonScadenze = nuovoPulsante("ButtonScadenze", QStringLiteral("Scadenze"));
    // Stays hidden until EditDisabilitaPulsanteScadChange finds both the setting and the line in
    // favour.
    ButtonScadenze->hide();
    ButtonConsultaCliente = nuovoPulsante("ButtonConsultaCliente", QStringLiteral("&2.Consulta cl."));
    {
        auto* l = new QHBoxLayout;
        l->addWidget(ButtonTesto);
        l->addWidget(ButtonScadenze);
        l->addWidget(ButtonConsultaCliente);
        l->addStretch(1);
        g->addLayout(l, r, 0, 1, 8);
    }
    ++r;
    g->setRowStretch(r, 1);

    // The command column.
    QBoxLayout* destra = nullptr;
    PanelPulsantiC = creaColonnaComandi(principale, "PanelPulsantiC", destra);
    // destra is captured by reference and is null until creaColonnaComandi sets it, so this helper
    // is usable only after that call. Buttons appear in the column in the order of the calls
    // below.
    auto comando = [&](const char* nome, const QString& testo) { return nuovoComando(destra, nome, testo, PanelPulsantiC); };
    creaComandiDocumento(destra, PanelPulsantiC,
                         {&ButtonNuovo, &ButtonEdit, &ButtonElimina, &ButtonRicerche, &ButtonImpegnaMagazzino,
                          &ButtonVisualizza, &ButtonStampa},
                         "ButtonImpegnaMagazzino", QStringLiteral("Imp. Ma&g."));
    ButtonRiceviWeb = comando("ButtonRiceviWeb", QStringLiteral("Ricevi &web"));
    ButtonRicaricaWeb = comando("ButtonRicaricaWeb", QStringLiteral("Ricarica we&b"));
    ButtonStampaEticArt = comando("ButtonStampaEticArt", QStringLiteral("Stampa Etic. &Art."));
    ButtonAggrega = comando("ButtonAggrega", QStringLiteral("Aggrega"));
    ButtonProduzione = comando("ButtonProduzione", QStringLiteral("Produzione"));
    ButtonTracciatura = comando("ButtonTracciatura", QStringLiteral("Tracciatura"));
    ButtonProFatt = comando("ButtonProFatt", QStringLiteral("Pro-Fatt."));
    ButtonChiudi = comando("ButtonChiudi", QStringLiteral("Ch&iudi"));
    ButtonChiamateEsterneOrdC1 = comando("ButtonChiamateEsterneOrdC1", QStringLiteral("Esterno1"));
    ButtonChiamateEsterneOrdC2 = comando("ButtonChiamateEsterneOrdC2", QStringLiteral("Esterno2"));
    ButtonLancio = comando("ButtonLancio", QStringLiteral("Lancio"));
    ButtonAggiorna = comando("ButtonAggiorna", QString());
    impostaAggiorna(ButtonAggiorna);
    destra->addStretch(1);
    // Shown by the line of the current order, by the settings or by the window.
    for (QPushButton* b : {ButtonAggrega, ButtonProduzione, ButtonTracciatura, ButtonProFatt})
        b->hide();

    // The frame's own buttons.
    connect(ButtonTipoDoc, &QPushButton::clicked, this, [this] { ButtonTipoDocClick(); });
    connect(ButtonConsultaCliente, &QPushButton::clicked, this, [this] { ButtonConsultaClienteClick(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });
    connect(ButtonVykPhoto, &QPushButton::clicked, this, [this] { ButtonVykPhotoClick(); });

    // The record's fields that drive decoders and buttons.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        // Clearing at once keeps the previous customer's name from standing beside the new code
        // during the 400 ms wait. Scrolling quickly through the list restarts the wait each time,
        // so only the order it stops on is looked up.
        EtichetteCliente.Svuota();
        riparti(TimerCodiceCliente);
    });
    connect(EditCodiceIntestatarioFattura, &QLineEdit::textChanged, this, [this](const QString& codice) {
        EtichetteIntestatario.Svuota();
        // The stop matters for an empty code: a lookup still pending from the previous order would
        // otherwise fire although this one has no holder. A filled code starts the full wait
        // again.
        TimerIntestFatt.stop();
        const bool visibile = !codice.isEmpty();
        EtichetteIntestatario.Visibili(visibile);
        if (visibile) TimerIntestFatt.start();
    });
    connect(EditLinea, &plat::FieldWatch::textChanged, this, [this] { EditLineaChange(); });
    connect(EditLuogoDiPartenza, &plat::FieldWatch::textChanged, this, [this] { EditLuogoDiPartenzaChange(); });
    connect(EditDisabilitaPulsanteScad, &plat::FieldWatch::textChanged, this, [this] { EditDisabilitaPulsanteScadChange(); });

    // The popup: its commands are the window's.
    PopupMenuOrdC1 = creaPopup("PopupMenuOrdC1");
    MostraTotaleDaPagareNelleNote = PopupMenuOrdC1->addAction(QStringLiteral("Mostra totale da pagare nelle note"));
    RiportaTotaleDaPagareNelleNote = PopupMenuOrdC1->addAction(QStringLiteral("Riporta totale da pagare nelle note"));
    ImpostaFraseNote = PopupMenuOrdC1->addAction(QStringLiteral("Imposta frase note"));
    PopupMenuOrdC1->addSeparator();
    VerificaStatoEvasione = PopupMenuOrdC1->addAction(QStringLiteral("Verifica stato evasione"));
    InserisciNelPlanner = PopupMenuOrdC1->addAction(QStringLiteral("Inserisci nel planner"));
    PopupMenuOrdC1->addSeparator();
    CopiaOrdineClienteInRitaglio = PopupMenuOrdC1->addAction(QStringLiteral("&Copia ordine cliente in ritaglio"));
    IncollaOrdineClienteDaRitaglio = PopupMenuOrdC1->addAction(QStringLiteral("&Incolla ordine cliente da ritaglio"));
    IncollaOrdineClienteDaFatturaInRitaglio =
        PopupMenuOrdC1->addAction(QStringLiteral("Incolla ordine cliente da fattura in ritaglio"));
}

// Taking down happens in this destructor because the timers and labels of this class still exist
// here; by the time the base destructor runs they are gone.
TFrameOrdCEdit1::~TFrameOrdCEdit1() { smonta(); }

// ---------------------------------------------------------------- helpers

TPoliticaLista TFrameOrdCEdit1::Politica() const
{
    // What sets orders apart from other documents is handed over as data. UltimaLinea is a pointer
    // to member, so it names the field and not a particular data module; Inizializza reads the
    // same field to choose the first line.
    TPoliticaLista p;
    p.TipoLinea = QStringLiteral("ORDC");
    p.TabellaTestata = QStringLiteral("ORDC");
    p.UltimaLinea = &TDataModuleLert::UltimaLineaORDC;
    p.TipoAllegati = QStringLiteral("OrdC");
    p.DescrizioneAllegati = QStringLiteral("Ord. C del ");
    p.FileQR = QStringLiteral("qr_ordcli.bmp");
    p.ChiaveQR = QStringLiteral("ViewQRCodeIniExp_OrdC");
    p.SenzaDocumento = QStringLiteral("Selezionare un ordine cliente");
    return p;
}

// ---------------------------------------------------------------- set-up

void TFrameOrdCEdit1::Inizializza()
{
    // The context must already be set: it is used below without a null test, whereas the decoders
    // simply return when there is none.
    TTabXForm* c = ctx();
    // Only the flag is reset. Buttons greyed by DisabilitaEditazione stay grey until
    // AbilitaControlli is next called.
    EditazioneDisabilitata = false;
    InizializzaLista();

    // The order lines the user may use; traced and pro-forma lines apart.
    LineeTracciatura.clear();
    LineeProFatt.clear();
    // The two switches are independent, so a line can land in both lists, in one or in neither:
    // TIPOORDINE "1" with CONV_ORDC_TO_FT "0" goes only among the traced ones. EditLineaChange
    // searches these lists, so they must be filled before a line is selected.
    CaricaLinee({QStringLiteral("TIPOORDINE"), QStringLiteral("CONV_ORDC_TO_FT")}, [this](const plat::Statement& q) {
        const QString nome = q.fieldByName(QStringLiteral("NOME")).asString();
        if (acceso(q.fieldByName(QStringLiteral("TIPOORDINE")).asString())) LineeTracciatura << nome;
        if (acceso(q.fieldByName(QStringLiteral("CONV_ORDC_TO_FT")).asString())) LineeProFatt << nome;
    });

    // Settings, read before the list opens (the buttons of the record follow
    // them): the window's reading of its opening, else one of the frame's own.
    const TImpostazioniApertura tabx(*this, Impostazioni());
    scadenzeAbilitate_ = acceso(tabx("AbilitaScadOrdC"));
    if (c->ValoreTabX(QStringLiteral("WEBMODOORDINI"), true) == QLatin1String("8")) {
        ButtonRicaricaWeb->hide();
        ButtonRiceviWeb->setText(QStringLiteral("Esporta web"));
    }
    // The fields have to exist before the list opens below, so that the first order already fills
    // and decodes them.
    if (acceso(tabx("InfoSuTestataOrdC"))) creaInfo();
    // Must come before the AllegatiAttivi test, which decides whether the QR code and photo
    // widgets are hidden.
    SenzaAllegati(acceso(tabx("DisabilitaAllegatiDoc")));
    if (!AllegatiAttivi())
        for (QWidget* w : std::initializer_list<QWidget*>{PanelQRCode, ButtonVykPhoto}) w->hide();
    ButtonProduzione->setVisible(acceso(tabx("AbilitaProduzSerDoc")));
    ButtonAggrega->setVisible(acceso(tabx("AggregaOrdCli")));

    // The data module's current order line, and the list on it.
    SettaLinea(ModuloDocumenti ? ModuloDocumenti->UltimaLineaORDC : QString());
    // Run by hand because the watch reports changes only: if the field's text is the same as
    // before the settings were read, no signal comes and the button would keep its old state.
    EditDisabilitaPulsanteScadChange();
}

void TFrameOrdCEdit1::creaInfo()
{
    // The six widgets are made together, so the first one stands for them all. A second
    // Inizializza leaves them as they are instead of making duplicates and connecting twice.
    if (ButtonInfo1) return;
    ButtonInfo1 = nuovoPulsante("ButtonInfo1", QStringLiteral("Info 1"));
    EditInfo1 = nuovoCampo("EditInfo1", "INFO1");
    StaticInfo1Descr = nuovaEtichetta("StaticInfo1Descr");
    ButtonInfo2 = nuovoPulsante("ButtonInfo2", QStringLiteral("Info 2"));
    EditInfo2 = nuovoCampo("EditInfo2", "INFO2");
    StaticInfo2Descr = nuovaEtichetta("StaticInfo2Descr");
    const int r = rigaInfo_;
    grigliaInfo_->addWidget(ButtonInfo1, r, 0);
    grigliaInfo_->addWidget(EditInfo1, r, 1);
    grigliaInfo_->addWidget(StaticInfo1Descr, r, 2, 1, 2);
    grigliaInfo_->addWidget(ButtonInfo2, r, 4);
    grigliaInfo_->addWidget(EditInfo2, r, 5);
    grigliaInfo_->addWidget(StaticInfo2Descr, r, 6, 1, 2);
    // In the Tab order where their row stands: after the acceptance.
    QWidget* prima = EditAccettazione;
    // Widgets created this late sit at the end of the focus chain. Each is hooked behind the one
    // before, giving acceptance, Info 1 button and field, then Info 2 button and field.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonInfo1, EditInfo1, ButtonInfo2, EditInfo2}) {
        QWidget::setTabOrder(prima, w);
        prima = w;
    }
    // Connected here and not in the constructor, since the fields are null until this point. The
    // timers' own slots are connected from the start, which is why decodificaInfo tests for null.
    connect(EditInfo1, &QLineEdit::textChanged, this, [this] {
        StaticInfo1Descr->clear();
        riparti(TimerInfo1);
    });
    connect(EditInfo2, &QLineEdit::textChanged, this, [this] {
        StaticInfo2Descr->clear();
        riparti(TimerInfo2);
    });
}

QStringList TFrameOrdCEdit1::Impostazioni()
{
    // The first five are read by Inizializza, the last two by AbilitaControlli. A setting newly
    // read through either belongs in this list too. WEBMODOORDINI is not in it because it is asked
    // of the context directly.
    return {QStringLiteral("AbilitaScadOrdC"),     QStringLiteral("InfoSuTestataOrdC"),
            QStringLiteral("DisabilitaAllegatiDoc"), QStringLiteral("AbilitaProduzSerDoc"),
            QStringLiteral("AggregaOrdCli"),       QStringLiteral("AbilitaTagSpecialiDistinte"),
            QStringLiteral("DisabilitaDistinteOrdini")};
}

void TFrameOrdCEdit1::AbilitaControlli(bool abilita)
{
    // The editing buttons are skipped as a group once editing is disabled; those in the last loop,
    // for consulting and printing, follow abilita regardless.
    if (!EditazioneDisabilitata) {
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonRiceviWeb, ButtonRicaricaWeb,
                               ButtonCodiceIntestatarioFattura, ButtonConsultaCliente})
            b->setEnabled(abilita);
        // With the special kit tags the commitment is left alone unless the
        // kits of the orders are switched off.
        bool impegno = true;
        if (ModuloDocumenti && acceso(impostazioneApertura("AbilitaTagSpecialiDistinte"))) {
            bool numero = false;
            // Only a number above zero frees the commitment button: "1" does, while "0", an empty
            // value or plain text do not. When it is not freed, the button keeps its present
            // state, whether abilita is true or false.
            const int v = impostazioneApertura("DisabilitaDistinteOrdini").trimmed().toInt(&numero);
            impegno = numero && v > 0;
        }
        if (impegno) ButtonImpegnaMagazzino->setEnabled(abilita);
    }
    for (QPushButton* b : {ButtonStampa, ButtonVisualizza, ButtonRicerche, ButtonChiudi, ButtonTesto, ButtonDataDocumento,
                           ButtonTipoDoc, ButtonProduzione, ButtonAggrega, ButtonTracciatura})
        b->setEnabled(abilita);
}

void TFrameOrdCEdit1::DisabilitaEditazione()
{
    // The loop greys the buttons now and the flag keeps them so: without it a later
    // AbilitaControlli(true), such as the one in FineRicezioneWeb, would bring them back.
    EditazioneDisabilitata = true;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonImpegnaMagazzino, ButtonRiceviWeb,
                           ButtonRicaricaWeb, ButtonCodiceIntestatarioFattura, ButtonConsultaCliente})
        b->setEnabled(false);
    IncollaOrdineClienteDaRitaglio->setEnabled(false);
}

void TFrameOrdCEdit1::DisabilitaPrezzi()
{
    // Besides the total on the page, the two popup commands that deal with the total in the notes
    // are hidden, so the amount is not offered by that way either.
    ButtonTotale->hide();
    EditTotale->hide();
    MostraTotaleDaPagareNelleNote->setVisible(false);
    RiportaTotaleDaPagareNelleNote->setVisible(false);
}

void TFrameOrdCEdit1::InizioRicezioneWeb()
{
    ButtonRiceviWeb->setText(QStringLiteral("Fine ricevi &web"));
    AbilitaControlli(false);
    // Must follow AbilitaControlli(false), which greys this button too; in the opposite order the
    // user could not end the reception.
    ButtonRiceviWeb->setEnabled(true);
    // The filter combos are not among the controls AbilitaControlli handles, so they are locked
    // here and released in FineRicezioneWeb.
    ComboLinea->setEnabled(false);
    ComboTipoDoc->setEnabled(false);
}

void TFrameOrdCEdit1::FineRicezioneWeb()
{
    ButtonRiceviWeb->setText(QStringLiteral("Ricevi &web"));
    // Goes through AbilitaControlli and not straight to the buttons, so editing that was disabled
    // stays disabled after the reception.
    AbilitaControlli(true);
    ComboLinea->setEnabled(true);
    ComboTipoDoc->setEnabled(true);
}

void TFrameOrdCEdit1::FormattaVisualizzazioneCampi() { formattaImportiTestata(); }

// ---------------------------------------------------------------- list SELECT

void TFrameOrdCEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    QStringList colonne;
    AggiungiColonneTestata(colonne, QStringLiteral("CLIENTI"));
    AggiungiColonne(colonne, kColonne);
    ComponiSelect(sql, colonne);
    // The left joins keep an order in the list even when its customer or line no longer exists;
    // the joined columns are then null. The condition on ID gives the statement a WHERE before the
    // filters are added.
    sql << QStringLiteral("FROM ORDC LEFT JOIN CLIENTI ON") << QStringLiteral("(ORDC.CODICECLIENTE=CLIENTI.CODICE)")
        << QStringLiteral("LEFT JOIN LINEE ON") << QStringLiteral("(ORDC.LINEA=LINEE.NOME)")
        << QStringLiteral("WHERE (ORDC.ID IS NOT NULL)");
    // Comes last so that the filter text lands after the WHERE; the values travel in parametri.
    FiltriLineaTipo(sql, parametri);
}

// ---------------------------------------------------------------- line and type

void TFrameOrdCEdit1::SettaLinea(const QString& linea) { SelezionaLinea(linea); }

void TFrameOrdCEdit1::SettaTipoDocumento(const QString& tipo)
{
    // A type that is not offered gives index -1, which leaves the combo with nothing selected. The
    // selection is then run explicitly, because setting the index from code does not emit the
    // signal for a user's choice.
    ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(tipo, Qt::MatchExactly));
    ComboTipoDocSelect();
}

// ---------------------------------------------------------------- current order

void TFrameOrdCEdit1::EditIDChange()
{
    mostraImpegno(CheckScaricato, PanelDBTextScaricato);
    mostraMagazzinoLinea(LabelMag, QStringLiteral("ORDC"));

    AllegatiDocumentoCambiato();
    // The instalment total of the previous order is wiped at once, and the timer then waits for
    // the list to settle on one order.
    LabelImportoScad->clear();
    riparti(TimerScad);
}

void TFrameOrdCEdit1::EditLineaChange()
{
    const QString linea = EditLinea->text();
    // An order without a line, or an empty list, hides both buttons. Otherwise the name must match
    // a loaded one exactly, capitals included.
    ButtonTracciatura->setVisible(!linea.isEmpty() && LineeTracciatura.contains(linea));
    ButtonProFatt->setVisible(!linea.isEmpty() && LineeProFatt.contains(linea));
}

void TFrameOrdCEdit1::EditLuogoDiPartenzaChange() { StaticLuogoDiPartenza->setText(descrizionePartenza(EditLuogoDiPartenza->text())); }

void TFrameOrdCEdit1::EditDisabilitaPulsanteScadChange()
{
    // Both conditions are needed. With the setting on, a field of "0" or an empty one shows the
    // button and "1" hides it; with the setting off it stays hidden whatever the line says.
    ButtonScadenze->setVisible(scadenzeAbilitate_ && EditDisabilitaPulsanteScad->text() != QLatin1String("1"));
}

// ---------------------------------------------------------------- decoders

void TFrameOrdCEdit1::TimerCodiceClienteTimer()
{
    // The slot can also be called directly, so a wait still running is cancelled to avoid a second
    // lookup of the same code.
    TimerCodiceCliente.stop();
    EtichetteCliente.Svuota();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    const TClienteLista c = LeggiClienteLista(QueryAux2, codice);
    // A code that finds no customer leaves the labels blank, as cleared above.
    if (c.Trovato) EtichetteCliente.Mostra(c);
}

void TFrameOrdCEdit1::TimerIntestFattTimer()
{
    TimerIntestFatt.stop();
    EtichetteIntestatario.Svuota();
    const QString codice = EditCodiceIntestatarioFattura->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    // The invoice holder is itself a customer, so its code is looked up in CLIENTI, through the
    // same QueryAux2 as the customer's decoder.
    DecodificaSoggetto(QueryAux2, QStringLiteral("CLIENTI"), codice, EtichetteIntestatario);
}

// Shared by both information timers. The table name is inserted into the SQL text because a table
// cannot be a bound parameter, so it must remain a fixed name from the callers; the code typed in
// the record is bound.
void TFrameOrdCEdit1::decodificaInfo(plat::DBEdit* edit, QLabel* descrizione, const QString& tabella)
{
    // Without the setting the codes are neither shown nor decoded.
    if (!edit || !descrizione) return;
    descrizione->clear();
    // isHidden looks at the field's own state and not, as isVisible would, at whether the page
    // around it is on screen.
    if (edit->isHidden() || !ctx()) return;
    // The codes are numbers: a value that is none finds no row.
    bool numero = false;
    // Blanks around the number are dropped, so " 12 " is looked up as 12, while "A1" or an empty
    // field ends with the label already cleared.
    const qint64 codice = edit->text().trimmed().toLongLong(&numero);
    if (!numero) return;
    nuovaLettura();
    // No matching row gives no value, and the label then stays blank.
    if (const auto d = primoValore(QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE CODICE = :CODICE").arg(tabella),
                                   {{QStringLiteral("CODICE"), codice}}))
        descrizione->setText(*d);
}

void TFrameOrdCEdit1::TimerInfo1Timer()
{
    TimerInfo1.stop();
    decodificaInfo(EditInfo1, StaticInfo1Descr, QStringLiteral("INFO1ORDC"));
}

void TFrameOrdCEdit1::TimerInfo2Timer()
{
    TimerInfo2.stop();
    decodificaInfo(EditInfo2, StaticInfo2Descr, QStringLiteral("INFO2ORDC"));
}

// ---------------------------------------------------------------- buttons

void TFrameOrdCEdit1::ButtonConsultaClienteClick()
{
    ConsultaCliFor(EditCodiceCliente->text(), false);
}

void TFrameOrdCEdit1::ButtonNoteClick() { mostraNote(); }

void TFrameOrdCEdit1::ButtonVykPhotoClick()
{
    const TPoliticaLista p = Politica();
    // The photo window is opened for the order's SERDOC, so the check comes first and a refusal
    // ends the click. SenzaDocumento supplies the wording for when no order is selected.
    if (!VerificaSerDoc(documentoCorrente(), campo(QStringLiteral("SERDOC")), campo(QStringLiteral("LINEA")),
                        campo(QStringLiteral("ID")).toLongLong(), p.SenzaDocumento))
        return;
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = this;
    r.Codice = campo(QStringLiteral("SERDOC"));
    // The chosen photo is not used here.
    try {
        // An exception must not leave a Qt slot and pass through the event loop. Whatever opening
        // the window throws is therefore caught here and shown as a message, and the page stays
        // usable.
        ApriFinestra(Finestre::SceltaFoto, r);
    } catch (...) {
        plat::messageDlg(plat::exceptionText(std::current_exception()), plat::MsgType::Error, plat::mbOK);
    }
}

} // namespace warf
