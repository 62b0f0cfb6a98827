/*
 * Builds and runs the list page of transport notes, for outgoing notes or, with ModoCarico set,
 * for incoming ones. The constructor lays out the controls, and Inizializza then reads the mode,
 * the line catalogue and the settings before it selects a line and so opens the list. From there
 * EditIDChange brings the page into step with the current note, and timers turn the codes in its
 * fields into names. Panels that are seldom needed are built late, so code that touches their
 * controls first asks whether they exist. The popup commands work on the current note and reopen
 * the list after a change.
 */
#include "documents/transport_notes/list/FrameDDTEdit1.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// Only the exact text "1" turns a setting on; an empty value, "0" or any other text leaves it off.
bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// Columns of the notes list, in their order; each is read from the header
// table except the two names of the joined party tables.
const char* const kColonneComuni[] = {
    "ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "CODICECLIENTE", "#CLIENTI.RAGSOC", "CODICEFORNITORE",
    "#FORNITO.RAGSOC AS RAGSOC1", "RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST",
    "CAUSALETRASPORTO", "DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE", "PORTO", "PESO",
    "COLLI", "ASPETTOBENI", "SPESETRASPORTO", "SPESEIMBALLO", "NOTE", "LUOGODIPARTENZA", "FATTURATO",
    "STAMPATO", "SCARICATO", "TIPODOCUMENTO", "CODICEINTESTATARIOFATT", "STATOCONTOTERZI",
    "GENERARENOTEESENZIONE", "CODICEPAGAMENTO", "DECORRENZAPAGAMENTO", "CODICEBANCA", "BANCA",
    "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE", "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVALUTA",
    "TOTALEIMPONIBILE", "OPERATORE", "INFO1", "INFO2", "DATACARICO", "COSTIDELCORRIERE", "TIPODOCFATTURA",
    "DATAFATTURA", "NUMEROFATTURA", "IDFATTURA", "ID_DOC_CREATO", "LINEA_DOC_CREATO", "ID_DOC_CREANTE",
    "LINEA_DOC_CREANTE",
};
// Selected for outgoing notes only, since SQLSelectColonne adds them when ModoCarico is off.
const char* const kColonneUscita[] = {"STATUS_SPEDIZ",  "INFO3",         "CONTRASSEGNO",
                                      "IMPORTOCONTRASSEGNO", "TRASPORTO_MAIL", "TRASPORTO_TELEFONO"};

} // namespace

// ---------------------------------------------------------------- construction

TFrameDDTEdit1::TFrameDDTEdit1(QWidget* parent) : TFrameListaDocumento(parent)
{
    setObjectName(QStringLiteral("FrameDDTEdit1"));

    // One shot of 400 ms, started again at each change, makes a single query out of a burst of
    // typing: three keys pressed 100 ms apart give one reading, 400 ms after the last. The timers
    // for the customer and the invoice holder are not set up here.
    for (QTimer* t : {&TimerOperatore, &TimerVeicolo, &TimerEmittDest}) {
        t->setSingleShot(true);
        t->setInterval(400);
        t->setParent(this);
    }
    collegaDecodifica(TimerOperatore, [this] { TimerOperatoreTimer(); });
    collegaDecodifica(TimerVeicolo, [this] { TimerVeicoloTimer(); });
    collegaDecodifica(TimerEmittDest, [this] { TimerEmittDestTimer(); });

    QHBoxLayout* principale = creaPagina();
    auto* sinistra = new QVBoxLayout;
    QGridLayout* g = nuovaGriglia();
    sinistra->addLayout(g);
    principale->addLayout(sinistra, 1);

    // Filters: line and type.
    int r = 0;
    ButtonTipoDocumento = creaFiltri(g, r, "ButtonTipoDocumento", QStringLiteral("Tipo"));
    g->addWidget(LabelTipoDoc, r, 4, 1, 2);
    g->addWidget(ImmagineLinea, r, 6);
    ++r;

    // Document barcode and quick rows.
    EditRicercaSerDoc = new QLineEdit(this);
    EditRicercaSerDoc->setObjectName(QStringLiteral("EditRicercaSerDoc"));
    CheckTestoRapido = new QCheckBox(QStringLiteral("Testo rapido"), this);
    CheckTestoRapido->setObjectName(QStringLiteral("CheckTestoRapido"));
    ButtonSerDoc = nuovoPulsante("ButtonSerDoc", QStringLiteral("Ser. Doc."));
    EditSerDoc = nuovoCampo("EditSerDoc", "SERDOC");
    creaQRCode();
    g->addWidget(ButtonSerDoc, r, 0);
    g->addWidget(EditSerDoc, r, 1);
    g->addWidget(ImageQRCode, r, 2);
    g->addWidget(EditRicercaSerDoc, r, 3);
    g->addWidget(CheckTestoRapido, r, 4);
    ++r;

    // Date, number, type, ID.
    ButtonDataNumero = nuovoPulsante("ButtonDataNumero", QStringLiteral("     &Data / Numero"));
    ButtonTipoDoc = nuovoPulsante("ButtonTipoDoc", QStringLiteral("Tipo Doc."));
    creaDocumento(g, r, ButtonDataNumero, ButtonTipoDoc);
    // The type's button comes after the number on the Tab key, as it stands.
    QWidget::setTabOrder(EditNDocumento, ButtonTipoDoc);

    // Customer or supplier, decoded; the addresses with the house number.
    creaCliente(g, r, QStringLiteral("Cliente"),
                {"LabelRagSoc", "LabelIndirizzo", "LabelCap", "LabelCitta", "LabelProvincia", "LabelPaese"});

    // Invoice holder.
    creaIntestatario(g, r, ButtonIntestFatt, "ButtonIntestFatt", QStringLiteral("&5.Int.Fatt.  "), EditCodiceIntestFatt,
                     "EditCodiceIntestFatt",
                     {"LabelRagSocIntestFatt", "LabelIndirizzoIntestFatt", "LabelCapIntestFatt", "LabelCittaIntestFatt",
                      "LabelProvinciaIntestFatt"});
    EtichetteCliente.ConCivico = EtichetteIntestatario.ConCivico = true;

    // Destination.
    EditRagSocDest = nuovoCampo("EditRagSocDest", "RAGSOCDEST");
    creaDestinazione(g, r, QStringLiteral("Destinazione"), EditRagSocDest);

    // Notes, taxable total, departure place, warehouse, switches.
    creaNote(g, r);
    ButtonTotImp = nuovoPulsante("ButtonTotImp", QStringLiteral("Tot. imp."));
    EditTotaleImponibile = nuovoCampo("EditTotaleImponibile", "TOTALEIMPONIBILE");
    EditLuogoDiPartenza = nuovoSeguito("EditLuogoDiPartenza", "LUOGODIPARTENZA");
    LabelPartenza = nuovaEtichetta("LabelPartenza");
    LabelMag = nuovaEtichetta("LabelMag");
    g->addWidget(ButtonTotImp, r, 0);
    g->addWidget(EditTotaleImponibile, r, 1);
    g->addWidget(LabelPartenza, r, 2, 1, 2);
    g->addWidget(LabelMag, r, 4, 1, 3);
    ++r;
    // A display only: it takes neither mouse nor focus, yet is not greyed as a disabled box would
    // be. EditIDChange sets it from SCARICATO.
    CheckScaricato = new QCheckBox(QStringLiteral("Scar. Mag."), this);
    CheckScaricato->setObjectName(QStringLiteral("CheckScaricato"));
    CheckScaricato->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckScaricato->setFocusPolicy(Qt::NoFocus);
    PanelEditScaricato = nuovoCampoDifferito(EditScaricato, "EditScaricato", "SCARICATO");
    CheckFatturato = nuovaSpunta("CheckFatturato", QStringLiteral("Fatturato"), "FATTURATO");
    CheckStampato = nuovaSpunta("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckNoteEsenz = nuovaSpunta("CheckNoteEsenz", QStringLiteral("Note Esenz."), "GENERARENOTEESENZIONE");
    g->addWidget(CheckScaricato, r, 0);
    g->addWidget(PanelEditScaricato, r, 1);
    g->addWidget(CheckFatturato, r, 2);
    g->addWidget(CheckStampato, r, 3);
    g->addWidget(CheckNoteEsenz, r, 4);
    LabelPrebolle = nuovaEtichetta("LabelPrebolle");
    LabelPrebolle->setText(QStringLiteral("Pre-bolle da lavorare"));
    // Hidden until Inizializza has read the setting that governs it.
    LabelPrebolle->hide();
    g->addWidget(LabelPrebolle, r, 5, 1, 2);
    ++r;

    // Operator.
    PanelOperatore = new TPannelloDifferito<>(this, QStringLiteral("PanelOperatore"), [this](QWidget& p) {
        auto* l = new QHBoxLayout(&p);
        l->setContentsMargins(0, 0, 0, 0);
        ButtonOperatore = nuovoPulsante("ButtonOperatore", QStringLiteral("Operatore"), &p);
        EditOperatore = nuovoCampo("EditOperatore", "", &p);
        LabelOperatore = nuovaEtichetta("LabelOperatore", &p);
        l->addWidget(ButtonOperatore);
        l->addWidget(EditOperatore);
        l->addWidget(LabelOperatore, 1);
        if (!SolaLettura) ButtonOperatore->setEnabled(abilitati_);
        // The old name goes at once, so it never stands beside a new code while the timer runs.
        // The timer starts only where the operator may be changed; elsewhere the panel is hidden
        // and a query would be wasted.
        connect(EditOperatore.get(), &QLineEdit::textChanged, this, [this] {
            LabelOperatore->clear();
            TimerOperatore.stop();
            if (consentiCambioOp_) TimerOperatore.start();
        });
        // Bound last, after the handler is connected, so a text that the binding puts into the
        // field is decoded too.
        EditOperatore->setDataField(QStringLiteral("OPERATORE"));
    });
    // Ties the handles to their panel, so that other methods can ask through Costruito() whether a
    // control exists yet.
    PanelOperatore->Contiene(ButtonOperatore, EditOperatore, LabelOperatore);
    PanelOperatore->hide();
    g->addWidget(PanelOperatore, r, 0, 1, 4);

    // Vehicle.
    PanelVeicolo = new TPannelloDifferito<>(this, QStringLiteral("PanelVeicolo"), [this](QWidget& p) {
        auto* l = new QHBoxLayout(&p);
        l->setContentsMargins(0, 0, 0, 0);
        ButtonConsultaVeicolo = nuovoPulsante("ButtonConsultaVeicolo", QStringLiteral("Consulta veicolo"), &p);
        EditCodiceVeicolo = nuovoCampo("EditCodiceVeicolo", "", &p);
        EditKM = nuovoCampo("EditKM", "", &p);
        LabelVeicolo = nuovaEtichetta("LabelVeicolo", &p);
        l->addWidget(ButtonConsultaVeicolo);
        l->addWidget(EditCodiceVeicolo);
        l->addWidget(EditKM);
        l->addWidget(LabelVeicolo, 1);
        // Both conditions are repeated in AbilitaControlli, which reaches this button only once it
        // is built.
        ButtonConsultaVeicolo->setEnabled(GestioneVeicoli && abilitati_);
        connect(ButtonConsultaVeicolo.get(), &QPushButton::clicked, this, [this] { ButtonConsultaVeicoloClick(); });
        connect(EditCodiceVeicolo.get(), &QLineEdit::textChanged, this, [this] {
            LabelVeicolo->clear();
            riparti(TimerVeicolo);
        });
    });
    PanelVeicolo->Contiene(ButtonConsultaVeicolo, EditCodiceVeicolo, EditKM, LabelVeicolo);
    PanelVeicolo->hide();
    g->addWidget(PanelVeicolo, r, 4, 1, 4);
    ++r;

    // Sender or recipient, shown for the lines that have one.
    PanelEmittDest = new TPannelloDifferito<>(this, QStringLiteral("PanelEmittDest"), [this](QWidget& p) {
        auto* l = new QHBoxLayout(&p);
        l->setContentsMargins(0, 0, 0, 0);
        ShapeEmittDest = nuovaEtichetta("ShapeEmittDest", &p);
        ShapeEmittDest->setFrameShape(QFrame::Box);
        ShapeEmittDest->setStyleSheet(QStringLiteral("border: 1px solid yellow;"));
        ShapeEmittDest->setFixedWidth(4);
        ButtonEmittDest = nuovoPulsante("ButtonEmittDest", QStringLiteral("Emittente"), &p);
        EditEmittDest = nuovoCampo("EditEmittDest", "", &p);
        MemoEmittDest = new QPlainTextEdit(&p);
        MemoEmittDest->setObjectName(QStringLiteral("MemoEmittDest"));
        MemoEmittDest->setReadOnly(true);
        MemoEmittDest->setMaximumHeight(40);
        coloraSolaLettura(MemoEmittDest);
        l->addWidget(ShapeEmittDest);
        l->addWidget(ButtonEmittDest);
        l->addWidget(EditEmittDest);
        l->addWidget(MemoEmittDest, 1);
        ButtonEmittDest->setText(ModoCarico ? QStringLiteral("Destinatario") : QStringLiteral("Emittente"));
        connect(EditEmittDest.get(), &QLineEdit::textChanged, this, [this] {
            MemoEmittDest->clear();
            riparti(TimerEmittDest);
        });
        // As with the operator, the column comes after the handler. It has to be the one of the
        // two that SQLSelectColonne selects for the same mode.
        EditEmittDest->setDataField(ModoCarico ? QStringLiteral("CODICEDESTINATARIO") : QStringLiteral("CODICEEMITTENTE"));
    });
    PanelEmittDest->Contiene(ButtonEmittDest, EditEmittDest, MemoEmittDest, ShapeEmittDest);
    g->addWidget(PanelEmittDest, r, 0, 1, 8);
    ++r;

    // Attachments.
    creaAllegati(g, r, 7);
    ++r;
    g->setRowStretch(r, 1);

    // The button column.
    auto* destra = new QVBoxLayout;
    destra->setSpacing(1);
    principale->addLayout(destra);
    // Captures by reference, which holds because it is used only inside this constructor. The
    // order of the calls is the order of the buttons in the column.
    auto comando = [&](const char* nome, const QString& testo) { return nuovoComando(destra, nome, testo); };
    ButtonNuovo = comando("ButtonNuovo", QStringLiteral("Nuovo"));
    ButtonEdit = comando("ButtonEdit", QStringLiteral("Edit"));
    ButtonElimina = comando("ButtonElimina", QStringLiteral("Elimina"));
    ButtonRicerche = comando("ButtonRicerche", QStringLiteral("Ricerche"));
    ButtonTesto = comando("ButtonTesto", QStringLiteral("&3.Testo      "));
    ButtonScaricaMagazzino = comando("ButtonScaricaMagazzino", QStringLiteral("Scar. Ma&g."));
    ButtonVisualizza = comando("ButtonVisualizza", QStringLiteral("&Visualizza"));
    ButtonStampa = comando("ButtonStampa", QStringLiteral("&Stampa"));
    ButtonStampa2 = comando("ButtonStampa2", QStringLiteral("Stampa 2"));
    ButtonStampaEticArt = comando("ButtonStampaEticArt", QStringLiteral("Stampa Etic. &Art."));
    ButtonClientiConOrdini = comando("ButtonClientiConOrdini", QStringLiteral("Cli con &Ord"));
    ButtonCliConBackOrd = comando("ButtonCliConBackOrd", QStringLiteral("Cli con Bac&kOrd"));
    ButtonTrasporto = comando("ButtonTrasporto", QStringLiteral("&4.Trasporto"));
    ButtonConsultaCli = comando("ButtonConsultaCli", QStringLiteral("&2.Consulta cl."));
    ButtonProduzione = comando("ButtonProduzione", QStringLiteral("Produzione"));
    ButtonChiamateEsterneDDT1 = comando("ButtonChiamateEsterneDDT1", QString());
    ButtonChiamateEsterneDDT1->hide();
    chiudiColonnaComandi(destra, nullptr, ButtonChiudi, ButtonAggiorna, QStringLiteral("Chiudi"));

    // The frame's own buttons.
    connect(ButtonConsultaCli, &QPushButton::clicked, this, [this] { ButtonConsultaCliClick(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });

    // Decoders: every change of a code starts its timer again.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        EtichetteCliente.Svuota();
        riparti(TimerCodiceCliente);
    });
    connect(EditCodiceIntestFatt, &QLineEdit::textChanged, this, [this] {
        EtichetteIntestatario.Svuota();
        riparti(TimerIntestFatt);
    });
    // The only code decoded directly at each change, without a timer.
    connect(EditLuogoDiPartenza, &plat::FieldWatch::textChanged, this, [this] { EditLuogoDiPartenzaChange(); });

    // The popup.
    PopupMenu = creaPopup("PopupMenu");
    MostraTotaleDaPagare = PopupMenu->addAction(QStringLiteral("Mostra totale da pagare"));
    ImpostaFraseNote = PopupMenu->addAction(QStringLiteral("Imposta frase note"));
    RiportaTotaleNote = PopupMenu->addAction(QStringLiteral("Riporta totale da pagare nelle note"));
    PopupMenu->addSeparator();
    StampaPackingList = PopupMenu->addAction(QStringLiteral("Stampa packing list"));
    StampaMultiOpzPackingList = PopupMenu->addAction(QStringLiteral("Stampa multi opz. packing list"));
    PopupMenu->addSeparator();
    CopiaDDT = PopupMenu->addAction(QStringLiteral("&Copia DDT in ritaglio"));
    IncollaDDT = PopupMenu->addAction(QStringLiteral("&Incolla DDT da ritaglio"));
    connect(MostraTotaleDaPagare, &QAction::triggered, this, [this] { MostraTotaleDaPagareClick(); });
    connect(ImpostaFraseNote, &QAction::triggered, this, [this] { ImpostaFraseNoteClick(); });
    connect(RiportaTotaleNote, &QAction::triggered, this, [this] { RiportaTotaleNoteClick(); });
    connect(CopiaDDT, &QAction::triggered, this, [this] { CopiaDDTClick(); });
    connect(IncollaDDT, &QAction::triggered, this, [this] { IncollaDDTClick(); });
}

// Called here and not left to the base destructor, because this class's members and overrides
// still exist at this point and no longer do there.
TFrameDDTEdit1::~TFrameDDTEdit1() { smonta(); }

// ---------------------------------------------------------------- helpers

TPoliticaLista TFrameDDTEdit1::Politica() const
{
    TPoliticaLista p;
    p.TipoLinea = ModoCarico ? QStringLiteral("DCAR") : QStringLiteral("DDT");
    p.TabellaTestata = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    // A pointer to a data member, not a value: the line is read from the module only when
    // Inizializza applies the pointer.
    p.UltimaLinea = ModoCarico ? &TDataModuleLert::UltimaLineaDDTCar : &TDataModuleLert::UltimaLineaDDT;
    p.TipoAllegati = ModoCarico ? QStringLiteral("DDTCar") : QStringLiteral("DDT");
    p.DescrizioneAllegati = ModoCarico ? QStringLiteral("DDT Car. del ") : QStringLiteral("DDT del ");
    p.FileQR = QStringLiteral("qr_ddt.bmp");
    p.ChiaveQR = QStringLiteral("ViewQRCodeIniExp_DDT");
    p.SenzaDocumento = QStringLiteral("Selezionare un documento");
    return p;
}

// The total is narrowed from long double to double before it becomes text. The message and the
// phrase for the notes both pass through here, so they show the same figure.
QString TFrameDDTEdit1::TestoTotale(long double totale) { return plat::floatToStr(double(totale)); }

// The namespace must be written out: without it the name would find this member first and the
// method would call itself without end.
QString TFrameDDTEdit1::SerDocAtteso(const QString& linea, qint64 id) { return warf::SerDocAtteso(linea, id); }

QString TFrameDDTEdit1::TipoCliForCorrente() const
{
    // The position in the combo is also the index into ComboTipiDocCliFor, so the two lists must
    // be filled in the same order. A type that is not found gives -1, and that, an index past the
    // end of the list or any letter but "F" all give "C". The test on i has to come before at(i).
    const int i = ComboTipoDoc->findText(campo(QStringLiteral("TIPODOCUMENTO")), Qt::MatchExactly);
    return i >= 0 && i < ComboTipiDocCliFor.size() && ComboTipiDocCliFor.at(i) == QLatin1String("F") ? QStringLiteral("F")
                                                                                                     : QStringLiteral("C");
}

// ---------------------------------------------------------------- set-up

void TFrameDDTEdit1::Inizializza()
{
    TTabXForm* c = ctx();
    // Set back here, so DisabilitaEditazione has to be called after this method to have an effect.
    SolaLettura = false;
    TabellaTestataDDT = Politica().TabellaTestata;
    TabellaRigheDDT = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    if (ModoCarico) {
        ButtonScaricaMagazzino->setText(QStringLiteral("Car. Mag."));
        CheckScaricato->setText(QStringLiteral("Car. Mag."));
        ButtonClientiConOrdini->setText(QStringLiteral("For. con &Ord."));
        ButtonCliConBackOrd->setText(QStringLiteral("For con Bac&kOrd"));
    }
    // Made already, the sender's panel follows the mode (made later, its
    // builder does).
    if (PanelEmittDest->Costruito()) {
        ButtonEmittDest->setText(ModoCarico ? QStringLiteral("Destinatario") : QStringLiteral("Emittente"));
        EditEmittDest->setDataField(ModoCarico ? QStringLiteral("CODICEDESTINATARIO") : QStringLiteral("CODICEEMITTENTE"));
    }

    InizializzaLista();

    // Setting the columns reaches into the vehicle panel, so it is done only where vehicles are
    // managed.
    if (GestioneVeicoli) {
        PanelVeicolo->show();
        EditCodiceVeicolo->setDataField(QStringLiteral("CODICEVEICOLO"));
        EditKM->setDataField(QStringLiteral("KM"));
    }

    // Lines of the kind the user may use; the empty entry (all lines) only
    // for a user barred from none of them.
    const QString tipoLinea = Politica().TipoLinea;
    CaricaLinee();

    // Lines that show a sender (outgoing) or a recipient (incoming).
    ComboLineeEsponiEmittDest.clear();
    // A catalogue read at each opening: kept prepared on the archive's
    // shared read-only transaction.
    plat::Statement& linee = c->IBDatabase1.readStatement(
        ModoCarico ? QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = :TIPO AND ESPONIDESTINATARIO = 1")
                   : QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = :TIPO AND ESPONIEMITTENTE = 1"));
    // Only the type is a parameter. The flag column is part of the text, so each mode has its own
    // prepared statement.
    linee.setParam(QStringLiteral("TIPO"), tipoLinea);
    for (linee.execQuery(); !linee.eof(); linee.next()) ComboLineeEsponiEmittDest << linee.field(0).asString();
    // Closes the cursor at once, as the statement is shared and will be run again at the next
    // opening.
    linee.close();

    // Settings, read before the list opens (the decoders and the panels
    // follow them): the window's reading of the opening, else one of the
    // frame's own.
    const TImpostazioniApertura tabx(*this, Impostazioni());
    // Has to be known before a note is shown, because the operator's field starts its timer only
    // when this is set.
    consentiCambioOp_ = acceso(tabx("ConsentiCambioOp"));
    PanelOperatore->setVisible(consentiCambioOp_);
    const QString report2 = tabx("ReportStampa2DDT");
    // A second report exists only if the setting names one. The flag is kept because
    // AbilitaControlli would otherwise enable the button again where there is nothing to print.
    stampa2_ = !report2.isEmpty();
    ButtonStampa2->setEnabled(stampa2_);
    if (stampa2_) {
        const QString titolo = tabx("TitoloStampa2DDT");
        // Without a title of its own the button keeps the caption given in the constructor.
        if (!titolo.isEmpty()) ButtonStampa2->setText(titolo);
    }
    LabelPrebolle->setVisible(acceso(tabx("AbilitaSegnalazPrebol")));
    SenzaAllegati(acceso(tabx("DisabilitaAllegatiDoc")));
    ButtonProduzione->setVisible(acceso(tabx("AbilitaProduzSerDoc")));
    // Kept in a member because hiding the panel once is not enough: EditIDChange decides its
    // visibility again for each note and consults this flag.
    notePiccole_ = acceso(tabx("NotePiccoleTestoDoc", true));
    if (notePiccole_) {
        LabelTipoDoc->hide();
        PanelEmittDest->hide();
    }
    // The module is tested before it is asked for its model, so without a module the two packing
    // list entries stay hidden.
    const bool packingList = !ModoCarico && ModuloDocumenti && ModuloDocumenti->ModelloPers().Kelv();
    StampaPackingList->setVisible(packingList);
    StampaMultiOpzPackingList->setVisible(packingList);

    // The data module's current line of the kind, and the list on it.
    SelezionaLinea(ModuloDocumenti ? ModuloDocumenti->*Politica().UltimaLinea : QString());
}

// The same seven names that Inizializza reads through tabx, so that they can be fetched together
// beforehand. A setting added there belongs in this list too.
QStringList TFrameDDTEdit1::Impostazioni()
{
    QStringList n;
    for (const char* c : {"ConsentiCambioOp", "ReportStampa2DDT", "TitoloStampa2DDT", "AbilitaSegnalazPrebol",
                          "DisabilitaAllegatiDoc", "AbilitaProduzSerDoc", "NotePiccoleTestoDoc"})
        n << QString::fromLatin1(c);
    return n;
}

// Turns the commands on and off together. The first group is left alone when the frame is read
// only, so a later call with true does not undo what DisabilitaEditazione did to it.
void TFrameDDTEdit1::AbilitaControlli(bool abilita)
{
    if (!SolaLettura) {
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonScaricaMagazzino, ButtonVisualizza,
                               ButtonStampaEticArt, ButtonClientiConOrdini, ButtonCliConBackOrd, ButtonTrasporto,
                               ButtonIntestFatt, ButtonConsultaCli})
            b->setEnabled(abilita);
        // Gives null while the panel is not built. Asking this way avoids building a panel merely
        // to set one button.
        if (QPushButton* b = ButtonOperatore.Costruito()) b->setEnabled(abilita);
        if (stampa2_) ButtonStampa2->setEnabled(abilita);
    }
    for (QPushButton* b : {ButtonStampa, ButtonRicerche, ButtonChiudi, ButtonTesto, ButtonDataNumero, ButtonTipoDoc,
                           ButtonProduzione})
        b->setEnabled(abilita);
    // Remembered for the panels built later, whose builders read it.
    abilitati_ = abilita;
    if (QPushButton* b = ButtonConsultaVeicolo.Costruito()) b->setEnabled(GestioneVeicoli && abilita);
}

// The flag is what makes the change last, since AbilitaControlli looks at it. Disabling the
// buttons alone would hold only until its next call.
void TFrameDDTEdit1::DisabilitaEditazione()
{
    SolaLettura = true;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonScaricaMagazzino, ButtonStampa,
                           ButtonStampaEticArt, ButtonClientiConOrdini, ButtonCliConBackOrd, ButtonTrasporto,
                           ButtonIntestFatt, ButtonConsultaCli})
        b->setEnabled(false);
    IncollaDDT->setEnabled(false);
}

// Works in one direction: false returns at once and does not bring back what an earlier call hid.
// Hiding CheckScaricato also matters to EditIDChange, which then keeps the field beside it hidden.
void TFrameDDTEdit1::SettaPerArchiLog(bool on)
{
    if (!on) return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonTesto, ButtonNuovo, ButtonElimina, ButtonStampaEticArt, ButtonScaricaMagazzino, ButtonLinea, ComboLinea,
             ButtonTipoDocumento, ComboTipoDoc, ButtonTotImp, EditTotaleImponibile, ButtonIntestFatt, EditCodiceIntestFatt,
             CheckFatturato, CheckScaricato, PanelEditScaricato, CheckNoteEsenz})
        w->hide();
}

// Removes the total from the page together with the two popup commands that would reveal it in a
// message or write it into the notes.
void TFrameDDTEdit1::DisabilitaPrezzi()
{
    ButtonTotImp->hide();
    EditTotaleImponibile->hide();
    MostraTotaleDaPagare->setVisible(false);
    RiportaTotaleNote->setVisible(false);
}

void TFrameDDTEdit1::FormattaVisualizzazioneCampi()
{
    // The format hangs on a field of the open query, so there is nothing to set before the list is
    // active.
    if (!QueryDDT || !QueryDDT->active()) return;
    if (plat::Field* f = QueryDDT->findField(QStringLiteral("TOTALEIMPONIBILE")))
        f->displayText = [](const plat::Value& v) {
            // A null total shows as an empty cell, while a stored zero is still formatted as a
            // number.
            return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
        };
}

// ---------------------------------------------------------------- list SELECT

void TFrameDDTEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    const QString& t = TabellaTestataDDT;
    QStringList colonne;
    AggiungiColonne(colonne, kColonneComuni);
    if (GestioneVeicoli) AggiungiColonne(colonne, {"CODICEVEICOLO", "KM"});
    AggiungiColonne(colonne, {"PROTOCOLLOESAGENZIAENTRATE", "DATAPROTESAGENZIAENTRATE",
                              ModoCarico ? "CODICEDESTINATARIO" : "CODICEEMITTENTE", "SERDOC",
                              ModoCarico ? "DATAARRIVOMERCE" : "DATAPARTENZAMERCE"});
    if (!ModoCarico) AggiungiColonne(colonne, kColonneUscita);

    ComponiSelect(sql, colonne);
    sql << QStringLiteral("FROM ") + t;
    // Both joins are outer ones because a note may carry only one of the two codes. With inner
    // joins, a note with a customer and no supplier would drop out of the list.
    sql << QStringLiteral("LEFT JOIN FORNITO ON (") + t + QStringLiteral(".CODICEFORNITORE = FORNITO.CODICE)");
    sql << QStringLiteral("LEFT JOIN CLIENTI ON (") + t + QStringLiteral(".CODICECLIENTE = CLIENTI.CODICE)");
    // Gives the statement a WHERE clause in any case, with or without a filter to follow from
    // FiltriLineaTipo.
    sql << QStringLiteral("WHERE (") + t + QStringLiteral(".ID IS NOT NULL)");
    FiltriLineaTipo(sql, parametri);
}

// ---------------------------------------------------------------- line and type

void TFrameDDTEdit1::SettaggioCliFor()
{
    const bool f = fornitore();
    ButtonCodiceCliente->setText(f ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
    ButtonConsultaCli->setText(f ? QStringLiteral("&2.Consulta for.") : QStringLiteral("&2.Consulta cl."));
    const QString colonna = f ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
    // Bound again only if the column really changes, for instance from CODICECLIENTE to
    // CODICEFORNITORE.
    if (EditCodiceCliente->dataField() != colonna) EditCodiceCliente->setDataField(colonna);
    // The kind decides the tables the names come from: decode again.
    EtichetteCliente.Svuota();
    riparti(TimerCodiceCliente);
    EtichetteIntestatario.Svuota();
    riparti(TimerIntestFatt);
}

// ---------------------------------------------------------------- current note

void TFrameDDTEdit1::EditIDChange()
{
    const bool nota = documentoCorrente();
    // Moved or not.
    bool scaricato = false;
    if (nota) {
        double v = 0;
        // The field arrives as text. A text of "1" or more means moved, while "0", an empty text
        // and anything that is not a number leave the switch off.
        scaricato = plat::strToFloat(campo(QStringLiteral("SCARICATO")), v) && v >= 1;
    }
    CheckScaricato->setChecked(scaricato);
    // isHidden() tells whether the switch itself was hidden, as SettaPerArchiLog does. isVisible()
    // would also be false while the whole frame is not on screen yet, and the field would then be
    // missing once it appeared.
    PanelEditScaricato->setVisible(scaricato && !CheckScaricato->isHidden());

    const QString linea = campo(QStringLiteral("LINEA"));
    mostraMagazzinoLinea(LabelMag, TabellaTestataDDT);

    AllegatiDocumentoCambiato();

    const bool emittDest = nota && ComboLineeEsponiEmittDest.contains(linea);
    // The controls are touched only if they exist or are about to be shown. For a line without a
    // sender, a panel never needed so far stays unbuilt.
    if (PanelEmittDest->Costruito() || (emittDest && !notePiccole_)) {
        ButtonEmittDest->setText(ModoCarico ? QStringLiteral("Destinatario") : QStringLiteral("Emittente"));
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonEmittDest, EditEmittDest, MemoEmittDest, ShapeEmittDest})
            w->setVisible(emittDest);
    }
    PanelEmittDest->setVisible(emittDest && !notePiccole_);

    const QString tipo = campo(QStringLiteral("TIPODOCUMENTO"));
    // Moving between notes of the same type leaves captions and bindings alone; the codes are then
    // decoded through the handlers of their own fields.
    if (tipo != tipoUltimo_) {
        tipoUltimo_ = tipo;
        SettaggioCliFor();
    }
}

// ---------------------------------------------------------------- decoders

void TFrameDDTEdit1::TimerCodiceClienteTimer()
{
    // Cancels a pending shot, so a direct call is not followed by a second reading of the same
    // code.
    TimerCodiceCliente.stop();
    EtichetteCliente.Svuota();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty()) return;
    // Comes after the check for an empty code, so that a field without a code costs no access to
    // the archive.
    nuovaLettura();
    if (fornitore()) {
        DecodificaSoggetto(QueryAux2, QStringLiteral("FORNITO"), codice, EtichetteCliente);
        return;
    }
    const TClienteLista c = LeggiClienteLista(QueryAux2, codice);
    // A code that is not found leaves the labels empty, as they were cleared above.
    if (c.Trovato) EtichetteCliente.Mostra(c);
}

void TFrameDDTEdit1::TimerIntestFattTimer()
{
    TimerIntestFatt.stop();
    EtichetteIntestatario.Svuota();
    const QString codice = EditCodiceIntestFatt->text();
    const bool visibile = !codice.isEmpty();
    // The labels are hidden altogether when the note has no separate invoice holder, rather than
    // left blank on the page.
    EtichetteIntestatario.Visibili(visibile);
    if (!visibile) return;
    nuovaLettura();
    // The holder is looked up in the table of the note's own kind: for a supplier's note the code
    // is a supplier's as well. This is why SettaggioCliFor restarts this timer too.
    DecodificaSoggetto(QueryAux2, fornitore() ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"), codice, EtichetteIntestatario);
}

void TFrameDDTEdit1::TimerOperatoreTimer()
{
    TimerOperatore.stop();
    LabelOperatore->clear();
    const QString codice = EditOperatore->text();
    if (codice.isEmpty()) return;
    nuovaLettura();
    // Without a matching row there is no value, and the label stays empty.
    if (const auto d = primoValore(QStringLiteral("SELECT DESCRIZIONE FROM OPERATOR WHERE CODICE = :CODICE"),
                                   {{QStringLiteral("CODICE"), codice}}))
        LabelOperatore->setText(*d);
}

void TFrameDDTEdit1::TimerVeicoloTimer()
{
    TimerVeicolo.stop();
    LabelVeicolo->clear();
    const QString codice = EditCodiceVeicolo->text();
    if (codice.isEmpty() || !ctx()) return;
    const QStringList veicolo = leggiVeicolo(codice);
    QStringList parti;
    // Empty parts are dropped before joining, so "A", "" and "B" give "A B" with a single space.
    for (const QString& s : veicolo)
        if (!s.isEmpty()) parti << s;
    if (!veicolo.isEmpty()) LabelVeicolo->setText(parti.join(QLatin1Char(' ')));
}

void TFrameDDTEdit1::TimerEmittDestTimer()
{
    TimerEmittDest.stop();
    MemoEmittDest->clear();
    const QString codice = EditEmittDest->text();
    if (codice.isEmpty()) return;
    nuovaLettura();
    // Two readings are needed, because the code alone does not tell its table. The line of the
    // note says what kind of person it names, and only then can the name be read.
    const QString tipoPersona =
        primoValore(ModoCarico ? QStringLiteral("SELECT TIPOPERSONADESTINATARIO FROM LINEE WHERE NOME = :NOME")
                               : QStringLiteral("SELECT TIPOPERSONAEMITTENTE FROM LINEE WHERE NOME = :NOME"),
                    {{QStringLiteral("NOME"), campo(QStringLiteral("LINEA"))}})
            .value_or(QString());
    // Only "F" leads to the suppliers. A line that is not found or has no kind set counts as a
    // customer's.
    const QString tabella = tipoPersona == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    // A table name cannot be a query parameter, so it is put into the text, being one of the two
    // literals above. The code stays a parameter.
    if (const auto r = primoValore(QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE").arg(tabella),
                                   {{QStringLiteral("CODICE"), codice}}))
        MemoEmittDest->setPlainText(*r);
}

void TFrameDDTEdit1::EditLuogoDiPartenzaChange() { LabelPartenza->setText(descrizionePartenza(EditLuogoDiPartenza->text())); }

// ---------------------------------------------------------------- buttons

void TFrameDDTEdit1::ButtonConsultaCliClick()
{
    // The notes ask for a customer's code for a supplier too.
    ConsultaCliFor(EditCodiceCliente->text(), fornitore(),
                   QStringLiteral("Nessun cliente specificato. Per inserire un cliente premere Edit"));
}

void TFrameDDTEdit1::ButtonConsultaVeicoloClick() { ConsultaVeicolo(EditCodiceVeicolo->text()); }

void TFrameDDTEdit1::ButtonNoteClick()
{
    // The text comes from the list's field, and the result of the window is not used here, so this
    // method writes nothing back to the note.
    TNoteForm f(this, campo(QStringLiteral("NOTE")), QStringLiteral("Note"), QStringLiteral("Note:"), true);
    f.showModal();
}

// ---------------------------------------------------------------- total to pay

long double TFrameDDTEdit1::CalcolaTotaleDaPagare()
{
    // Without a note or without the module the total is 0, so callers that must tell an empty list
    // from a zero total check for the note themselves.
    if (!documentoCorrente() || !ModuloDocumenti) return 0;
    const QString id = campo(QStringLiteral("ID"));
    return ModoCarico ? ModuloDocumenti->CalcolaTotaleDaPagareDDTCar(id) : ModuloDocumenti->CalcolaTotaleDaPagareDDT(id);
}

void TFrameDDTEdit1::MostraTotaleDaPagareClick()
{
    if (!documentoCorrente()) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    plat::messageDlg(QStringLiteral("Totale da pagare: ") + TestoTotale(CalcolaTotaleDaPagare()),
                     plat::MsgType::Information, plat::mbOK);
}

void TFrameDDTEdit1::ImpostaFraseNoteClick()
{
    TTabXForm* c = ctx();
    // The stored phrase is offered as the starting text, so it can be corrected instead of typed
    // again.
    QString frase = c ? c->ValoreTabX(QStringLiteral("FraseNoteBolle"), false) : QString();
    if (!InputQuery(QStringLiteral("Frase da riportare nelle note"), QStringLiteral("Impostare la frase"), frase, this))
        return;
    // A confirmed but empty text is refused, so this command cannot blank the stored phrase.
    // Cancelling returns earlier and without a message.
    if (frase.isEmpty()) {
        avviso(QStringLiteral("Impostare una frase"));
        return;
    }
    if (ModuloDocumenti)
        ModuloDocumenti->SettaValoreTabX(QStringLiteral("FraseNoteBolle"), frase, false);
    else if (c)
        c->SettaValoreTabX(QStringLiteral("FraseNoteBolle"), ApiceAcuto(frase), false);
}

void TFrameDDTEdit1::RiportaTotaleNoteClick()
{
    TTabXForm* c = ctx();
    if (!documentoCorrente() || !c) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    QString frase = c->ValoreTabX(QStringLiteral("FraseNoteBolle"), false);
    // A phrase never set falls back to this one. The next step adds a space only if none is there,
    // so both "Totale:" and "Totale: " end up with one space before the figure.
    if (frase.isEmpty()) frase = QStringLiteral("Totale da pagare:");
    if (!frase.endsWith(QLatin1Char(' '))) frase += QLatin1Char(' ');
    frase += TestoTotale(CalcolaTotaleDaPagare());
    const QString idTesto = campo(QStringLiteral("ID"));
    // Taken before the list is reopened, as the current row may be another one afterwards.
    const qint64 id = idTesto.toLongLong();

    // The notes as stored now: the phrase alone, or after one carriage
    // return.
    const QString sql = QStringLiteral("UPDATE %1 SET NOTE = :NOTE WHERE ID = :ID").arg(TabellaTestataDDT);
    // Declared outside the try block so that the handler can record them with the statement. They
    // are still empty if the failure came while the old notes were being read.
    ParametriSql parametri;
    try {
        c->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT NOTE FROM %1 WHERE ID = :ID").arg(TabellaTestataDDT),
                          {{QStringLiteral("ID"), id}});
        QueryAux1.open();
        const QString note = QueryAux1.eof() ? QString() : QueryAux1.field(0)->asString();
        // The same query object runs the update next, so the reading has to be closed first.
        QueryAux1.close();
        parametri = {{QStringLiteral("NOTE"), note.isEmpty() ? frase : note + QLatin1Char('\r') + frase},
                     {QStringLiteral("ID"), id}};
        ImpostaIstruzione(QueryAux1, sql, parametri);
        QueryAux1.execSQL();
        c->IBTransaction1.commitRetaining();
    } catch (...) {
        // The text is taken before anything else is tried, so the user is told of the first error
        // and not of one met while cleaning up.
        const QString testo = plat::exceptionText(std::current_exception());
        QueryAux1.close();
        try {
            // A rollback that fails is swallowed: the original error must still be recorded and
            // shown below.
            if (c->IBTransaction1.inTransaction()) c->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        SalvaErroreSql(sql, parametri);
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il salvataggio delle note"), testo),
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    RiapriLista();
    // Reopening loses the position in the list, so the note is found again by its ID.
    QueryDDT->locate(QStringLiteral("ID"), id);
}

// ---------------------------------------------------------------- copy and paste

void TFrameDDTEdit1::CopiaDDTClick()
{
    TTabXForm* c = ctx();
    // The kind goes along with the ID because outgoing and incoming notes are kept in different
    // tables, where an ID alone would not tell which note is meant. IncollaDDTClick chooses its
    // kind by the same rule.
    EseguiCopia(c ? c->GetNumUser() : 0, ModoCarico ? TRecordCopia::DDTCar : TRecordCopia::DDT, campo(QStringLiteral("ID")));
}

void TFrameDDTEdit1::IncollaDDTClick()
{
    TTabXForm* c = ctx();
    const QString linea = lineaSelezionata();
    // Optional because there may be no module to hold the numbering of. Declared before the two
    // functions below, since ricarica refers to it and must not outlive it.
    std::optional<TTenutaNumerazione> tenuta;
    if (ModuloDocumenti) tenuta.emplace(*ModuloDocumenti);
    // Asked for by the paste when it needs a number, not worked out here. It uses today's date and
    // the line selected when the command began, and gives an empty text without a module.
    auto numero = [this, linea]() -> QString {
        if (!ModuloDocumenti) return QString();
        const QDate oggi = QDate::currentDate();
        return ModoCarico ? ModuloDocumenti->NumeroDocumentoDDTCar(linea, oggi)
                          : ModuloDocumenti->NumeroDocumentoDDT(linea, oggi);
    };
    auto ricarica = [this, &tenuta] {
        // The number asked for the pasted note holds the line until now.
        if (tenuta) tenuta->Libera();
        if (!QueryDDT) return;
        plat::Transaction* tr = QueryDDT->transaction();
        // Ends the list's transaction and starts a new one before reading again. A transaction
        // that sees the archive as it was at its start would not show the pasted note, however
        // often the list was reopened.
        if (tr) {
            if (tr->inTransaction()) tr->commit();
            tr->start();
        }
        RiapriLista();
    };
    IncollaDocumento(c, ModoCarico ? TRecordCopia::DDTCar : TRecordCopia::DDT, linea, tipoSelezionato(), numero, ricarica);
}

} // namespace warf
