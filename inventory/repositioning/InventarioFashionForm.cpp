/*
 * Runs a scan-driven inventory window around one input field. Enter takes the text out of the
 * field, the scanner object analyses it, the user sees any warning, and just then is the result
 * recorded and displayed. The Stato structure holds the mode, the warehouse and the three warning
 * preferences; the window fills it from the stored settings and passes its address to the scanner.
 * The positioning mode adds a panel with the current location and its totals, the preference check
 * boxes and a small dialog to change warehouse. Handlers that take the focus away give it back to
 * the input field, so scanning can go on without the mouse.
 */
#include "inventory/repositioning/InventarioFashionForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Blank, non-numeric or overflowing text gives 0, which mostraMagazzino treats as no warehouse.
// For example \" 12 \" gives 12 and \"A1\" gives 0.
int intero(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// ------------------------------------------------------------ warehouse choice

TPosCartMagForm::TPosCartMagForm(QWidget* owner, TDataModuleWarf* dm, int corrente) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TPosCartMagForm"));
    setCaption(QStringLiteral("Selezione magazzino"));
    auto* v = new QVBoxLayout(this);
    ComboMagazzino = new QComboBox(this);
    ComboMagazzino->setObjectName(QStringLiteral("ComboMagazzino"));
    ComboMagazzino->setMinimumWidth(260);
    v->addWidget(ComboMagazzino);
    // Must precede the connect below, since this call is what sets ButtonOk and ButtonCancel.
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    // Stays -1 when the current warehouse is not in the table, so the dialog opens with nothing
    // selected and Ok asks for a choice.
    int scelto = -1;
    EseguiInTransazione(dm->Contesto()->IBDatabase1, [&](plat::Statement& s) {
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY CODICE"));
        s.execQuery();
        while (!s.eof()) {
            const int codice = int(s.field(0).asInt64());
            // Taken before addItem, the count equals the index the new row is about to get: with
            // two rows already present, the third gets index 2.
            if (codice == corrente) scelto = ComboMagazzino->count();
            // The code travels as the item's data, and Magazzino reads it from there. The padded
            // text is for display and is never parsed back.
            ComboMagazzino->addItem(RiempiDestraCon(QString::number(codice), 10, QLatin1Char(' ')) + QStringLiteral(" - ") +
                                        s.field(1).asString(),
                                    codice);
            s.next();
        }
    });
    // Needed even for -1, because Qt selects the first item by itself when rows are added to an
    // empty combo box.
    ComboMagazzino->setCurrentIndex(scelto);
}

// The dialog can be accepted from here just with a row selected, so after a successful exec
// Magazzino returns a code from the list.
void TPosCartMagForm::ButtonOkClick()
{
    if (ComboMagazzino->currentIndex() < 0) {
        plat::messageDlg(QStringLiteral("Selezionare un magazzino"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    accept();
}

// Without a selection the data is an invalid QVariant, which converts to 0.
int TPosCartMagForm::Magazzino() const { return ComboMagazzino->currentData().toInt(); }

// ------------------------------------------------------------ window

TInventarioFashionForm::TInventarioFashionForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TInventarioFashionForm"));
    // Wide enough for the longest prompt: the window keeps its size while
    // the prompts change.
    setMinimumWidth(480);
    auto* v = new QVBoxLayout(this);
    // Builds a named label whose text can be selected with the mouse, for instance to copy a
    // barcode.
    auto etichetta = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    LabelTitolo = etichetta("LabelTitolo");
    QFont grande = LabelTitolo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    LabelTitolo->setFont(grande);
    v->addWidget(LabelTitolo);
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    EditBarcode->setFont(grande);
    v->addWidget(EditBarcode);

    auto* g = new QGridLayout;
    LabelMagazzino = etichetta("LabelMagazzino");
    LabelInventario = etichetta("LabelInventario");
    LabelBarcode = etichetta("LabelBarcode");
    LabelModello = etichetta("LabelModello");
    LabelVariante = etichetta("LabelVariante");
    LabelTaglia = etichetta("LabelTaglia");
    LabelDescrizione = etichetta("LabelDescrizione");
    LabelDescrizione->setWordWrap(true);
    int r = 0;
    const std::pair<const char*, QLabel*> righe[] = {{"Magazzino corr.:", LabelMagazzino},
                                                     {"Inventario corr.:", LabelInventario},
                                                     {"Barcode scans.:", LabelBarcode}};
    // The captions fill rows 0 to 2, and each value spans the three columns that model, variant
    // and size share further down.
    for (const auto& [testo, l] : righe) {
        g->addWidget(new QLabel(QString::fromUtf8(testo), this), r, 0);
        g->addWidget(l, r++, 1, 1, 3);
    }
    // Model, variant and size sit side by side on row 3; r advances just with the last of them, so
    // the description lands on row 4.
    g->addWidget(LabelModello, r, 1);
    g->addWidget(LabelVariante, r, 2);
    g->addWidget(LabelTaglia, r++, 3);
    g->addWidget(LabelDescrizione, r++, 1, 1, 3);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    // Grouping these rows in one widget lets Inizializzazione show or hide them, captions
    // included, with one call.
    PanelPosizione = new QWidget(this);
    PanelPosizione->setObjectName(QStringLiteral("PanelPosizione"));
    auto* gp = new QGridLayout(PanelPosizione);
    gp->setContentsMargins(0, 0, 0, 0);
    // These labels are created as children of the window, but adding them to the panel's layout
    // makes them children of the panel, so they are hidden with it.
    LabelPosizione = etichetta("LabelPosizione");
    LabelTotColliPosiz = etichetta("LabelTotColliPosiz");
    LabelTotInvPosiz = etichetta("LabelTotInvPosiz");
    for (QLabel* l : {LabelPosizione, LabelTotColliPosiz, LabelTotInvPosiz}) l->setFont(grande);
    gp->addWidget(new QLabel(QStringLiteral("Posizione corr.:"), PanelPosizione), 0, 0);
    gp->addWidget(LabelPosizione, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Tot colli posiz:"), PanelPosizione), 1, 0);
    gp->addWidget(LabelTotColliPosiz, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Tot inv. posiz:"), PanelPosizione), 2, 0);
    gp->addWidget(LabelTotInvPosiz, 2, 1);
    gp->setColumnStretch(1, 1);
    v->addWidget(PanelPosizione);
    CheckNoAvvisoCambioPos = new QCheckBox(QStringLiteral("Non segnalare cambi posizione rispetto a situazioni precedenti"), this);
    CheckNoAvvisoCambioPos->setObjectName(QStringLiteral("CheckNoAvvisoCambioPos"));
    CheckNoAvvisoAssenzaPos = new QCheckBox(QStringLiteral("Non segnalare assenza di riposizionamento"), this);
    CheckNoAvvisoAssenzaPos->setObjectName(QStringLiteral("CheckNoAvvisoAssenzaPos"));
    CheckSegnalaColliNonPresenti = new QCheckBox(QStringLiteral("Segnala colli non presenti"), this);
    CheckSegnalaColliNonPresenti->setObjectName(QStringLiteral("CheckSegnalaColliNonPresenti"));
    for (QCheckBox* c : {CheckNoAvvisoCambioPos, CheckNoAvvisoAssenzaPos, CheckSegnalaColliNonPresenti}) {
        // Clicking a check box must not take the keyboard focus, or the next scan would not reach
        // EditBarcode.
        c->setFocusPolicy(Qt::NoFocus);
        v->addWidget(c);
    }
    v->addStretch(1);
    auto* barra = new QHBoxLayout;
    ButtonAiuto = new QPushButton(QStringLiteral("?"), this);
    ButtonAiuto->setObjectName(QStringLiteral("ButtonAiuto"));
    ButtonCambiaMag = new QPushButton(QStringLiteral("Cambia mag."), this);
    ButtonCambiaMag->setObjectName(QStringLiteral("ButtonCambiaMag"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    barra->addWidget(ButtonAiuto);
    barra->addWidget(ButtonCambiaMag);
    barra->addStretch(1);
    barra->addWidget(ButtonChiudi);
    v->addLayout(barra);
    // The buttons leave the focus in the scan field.
    for (QPushButton* b : {ButtonAiuto, ButtonCambiaMag, ButtonChiudi}) b->setFocusPolicy(Qt::TabFocus);

    auto gg = [this](auto f) { return plat::guarded(std::move(f), this); };
    // The text is copied and the field emptied before the scan is processed, so the next code
    // starts from an empty field whatever the outcome, including an early return or an error.
    // Enter on an empty field does nothing more.
    connect(EditBarcode, &QLineEdit::returnPressed, this, gg([this] {
                const QString testo = EditBarcode->text();
                EditBarcode->clear();
                EditBarcode->setFocus();
                if (!testo.isEmpty()) Scansione(testo);
            }));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(ButtonAiuto, &QPushButton::clicked, this, gg([this] { ButtonAiutoClick(); }));
    connect(ButtonCambiaMag, &QPushButton::clicked, this, gg([this] { ButtonCambiaMagClick(); }));
    // The clicked signal fires on user action and not on setChecked, so loading the preferences in
    // Inizializzazione does not write them back.
    connect(CheckNoAvvisoCambioPos, &QCheckBox::clicked, this,
            gg([this] { salvaCheck(CheckNoAvvisoCambioPos, "PosizColli_NoAvvisoCambioPos", Stato.NoAvvisoCambioPos); }));
    connect(CheckNoAvvisoAssenzaPos, &QCheckBox::clicked, this,
            gg([this] { salvaCheck(CheckNoAvvisoAssenzaPos, "PosizColli_NoAvvisoAssenzaPos", Stato.NoAvvisoAssenzaPos); }));
    connect(CheckSegnalaColliNonPresenti, &QCheckBox::clicked, this, gg([this] {
                salvaCheck(CheckSegnalaColliNonPresenti, "PosizColli_SegnalaColliNonPresenti", Stato.SegnalaColliNonPresenti);
            }));
    Inizializzazione();
}

TInventarioFashionForm::~TInventarioFashionForm() = default;

TDataModuleWarf* TInventarioFashionForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Fills Stato first, then the widgets that depend on it, and creates the scanner last. The mode
// decides where the warehouse comes from, which prompt is shown and whether the positioning
// controls are visible.
void TInventarioFashionForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    setIconFile(Contesto()->GetV(QStringLiteral("BinDir")) + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Inventario Fashion"));
    Stato.Operatore = Contesto()->NumUtente;
    Stato.NomeInventario = dm->ValoreTabX(QStringLiteral("NomeInventario"), false);
    LabelInventario->setText(Stato.NomeInventario);
    bool ok = false;
    const int modo = dm->ValoreTabX(QStringLiteral("ModalitaInventario"), false).trimmed().toInt(&ok);
    // The range is tested before the conversion to the enumeration. An empty, non-numeric or
    // out-of-range setting, such as \"3\" or \"-1\", falls back to Fashion.
    Stato.Modalita = !ok || modo < 0 || modo > 2 ? ModalitaInventario::Fashion : ModalitaInventario(modo);
    const bool posizionamento = Stato.Modalita == ModalitaInventario::FashionConPosizionamento;
    switch (Stato.Modalita) {
    case ModalitaInventario::Fashion:
        // This mode follows the data module's current warehouse, whereas the positioning mode
        // keeps its own in MagCorrUbicColli, the setting written by ButtonCambiaMagClick.
        Stato.Magazzino = intero(dm->MagazzinoCorrente);
        LabelTitolo->setText(QStringLiteral("Scansionare un barcode"));
        break;
    case ModalitaInventario::FashionConPosizionamento:
        Stato.Magazzino = intero(dm->ValoreTabX(QStringLiteral("MagCorrUbicColli"), true));
        LabelTitolo->setText(QStringLiteral("Scansionare una posizione"));
        break;
    case ModalitaInventario::Standard:
        // This window has no warehouse in the standard mode: every scan is
        // refused.
        Stato.Magazzino = 0;
        LabelTitolo->setText(QStringLiteral("Scansionare un barcode"));
        break;
    }
    // Just the exact text \"1\" turns a preference on; an empty value or anything else counts as
    // off. salvaCheck writes \"1\" or \"0\" under the same keys and with the same last argument.
    Stato.NoAvvisoCambioPos = dm->ValoreTabX(QStringLiteral("PosizColli_NoAvvisoCambioPos"), true) == QLatin1String("1");
    Stato.NoAvvisoAssenzaPos = dm->ValoreTabX(QStringLiteral("PosizColli_NoAvvisoAssenzaPos"), true) == QLatin1String("1");
    Stato.SegnalaColliNonPresenti =
        dm->ValoreTabX(QStringLiteral("PosizColli_SegnalaColliNonPresenti"), true) == QLatin1String("1");
    CheckNoAvvisoCambioPos->setChecked(Stato.NoAvvisoCambioPos);
    CheckNoAvvisoAssenzaPos->setChecked(Stato.NoAvvisoAssenzaPos);
    CheckSegnalaColliNonPresenti->setChecked(Stato.SegnalaColliNonPresenti);
    // The warehouse button is among these, so the warehouse can be changed from this window in the
    // positioning mode alone.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelPosizione, CheckNoAvvisoCambioPos, CheckNoAvvisoAssenzaPos,
                                                      CheckSegnalaColliNonPresenti, ButtonAiuto, ButtonCambiaMag})
        w->setVisible(posizionamento);
    mostraMagazzino();
    // The scanner receives the address of Stato, not a copy, so the structure must outlive it and
    // must be filled in by this point.
    Scansionatore = new TScansionatore(this, dm, &Stato);
    EditBarcode->setFocus();
}

// Warehouse 0 skips the query, and a code not found in the table gives the same result: an empty
// label.
void TInventarioFashionForm::mostraMagazzino()
{
    QString descrizione;
    if (Stato.Magazzino != 0) {
        plat::Database& db = Contesto()->IBDatabase1;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI WHERE CODICE = :C"));
        s.setParam(QStringLiteral("C"), Stato.Magazzino);
        s.execQuery();
        if (!s.eof()) descrizione = s.field(0).asString();
        s.close();
        tr.commit();
    }
    LabelMagazzino->setText(descrizione);
}

void TInventarioFashionForm::salvaCheck(QCheckBox* c, const char* chiave, bool& valore)
{
    // valore refers to a field of Stato, so the live state changes first and the stored preference
    // follows.
    valore = c->isChecked();
    DM()->SettaValoreTabX(QString::fromLatin1(chiave), valore ? QStringLiteral("1") : QStringLiteral("0"), true);
    EditBarcode->setFocus();
}

void TInventarioFashionForm::Scansione(const QString& testo)
{
    // Every accepted scan is recorded in the count log: a read-only user's
    // scan is refused before it is read. The check boxes and the warehouse
    // choice are the user's own preferences and stay.
    if (!ModificaConsentita()) return;
    // Repeated at each scan because the warehouse in Stato can change between scans. An empty
    // string means the configuration allows scanning; otherwise it is the message to show.
    const QString configurazione = ControlloConfigurazione(Stato);
    if (!configurazione.isEmpty()) {
        plat::messageDlg(configurazione, plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    std::unique_ptr<TDato> dato;
    // Caught here, although the handler is already guarded, so that the message can quote the
    // scanned text and ask for it to be repeated. Nothing has been recorded at this stage.
    try {
        dato = Scansionatore->Analizza(testo);
    } catch (const std::exception& e) {
        // The scan is given up; the next one starts on a fresh snapshot.
        plat::messageDlg(QStringLiteral("Errore interno durante il riconoscimento del barcode ") + QLatin1Char('"') + testo +
                             QStringLiteral("\":\n") + plat::exceptionText(std::current_exception()) +
                             QStringLiteral("\n\nRipetere la scansione; se l'errore persiste avvisare l'assistenza."),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    // A copy of the outcome of Analizza, kept apart because the scanner's own Messaggio is read
    // again after Registra.
    const TMessaggio m = Scansionatore->Messaggio;
    // A blocking message ends the scan before Registra is reached and leaves the labels showing
    // the previous one.
    if (m.tipo == TMessaggio::Bloccante) {
        plat::messageDlg(QStringLiteral("SEGNALAZIONE BLOCCANTE\n\n") + m.Testo, plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    // The question is asked for non-blocking messages only. Any answer other than Yes drops the
    // scan unrecorded.
    if (m.tipo == TMessaggio::NonBloccante &&
        plat::messageDlg(QStringLiteral("SEGNALAZIONE NON BLOCCANTE\n\n") + m.Testo + QStringLiteral("\n\nCONTINUARE?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, 0, this) != plat::mrYes)
        return;
    // Without a message and without an object there is nothing to record or show, so the scan ends
    // silently.
    if (!dato) return;
    // The scanner gets a plain pointer while ownership stays with dato, which frees the object
    // when this method returns. visualizza therefore reads the scanner's own fields and not this
    // object.
    Scansionatore->Registra(dato.get());
    visualizza();
    // Messaggio is tested a second time for an error raised while recording. The labels have been
    // refreshed by then, so the message appears over the current display.
    if (Scansionatore->Messaggio.tipo == TMessaggio::Bloccante)
        plat::messageDlg(Scansionatore->Messaggio.Testo, plat::MsgType::Error, plat::mbOK, 0, this);
}

// Copies the scanner's latest result to the labels according to its Tipo. LabelPosizione is
// written for a location alone, so it keeps showing the current location while serials and cartons
// are scanned.
void TInventarioFashionForm::visualizza()
{
    TScansionatore& s = *Scansionatore;
    switch (s.Tipo) {
    case TScansionatore::DatoSeriale:
        LabelBarcode->setText(s.Seriale.Barcode);
        LabelModello->setText(s.Seriale.Modello);
        LabelVariante->setText(s.Seriale.Variante);
        LabelTaglia->setText(s.Seriale.Taglia);
        LabelDescrizione->setText(s.Seriale.Descrizione);
        break;
    case TScansionatore::DatoPosizione:
        LabelTitolo->setText(QStringLiteral("Scansionare un barcode o una nuova posizione"));
        LabelPosizione->setText(s.Posizione.Codice);
        // A new location empties the details of the last serial or carton, so they are not taken
        // as belonging to it.
        for (QLabel* l : {LabelBarcode, LabelModello, LabelVariante, LabelTaglia, LabelDescrizione}) l->clear();
        break;
    case TScansionatore::DatoCartone:
        LabelBarcode->setText(s.Cartone.Codice);
        // A carton has no single model, variant or size, so these are emptied and the description
        // gives the number of serials inside, such as \"12 colli contenuti\".
        LabelModello->clear();
        LabelVariante->clear();
        LabelTaglia->clear();
        LabelDescrizione->setText(QString::number(s.Cartone.NumeroSeriali()) + QStringLiteral(" colli contenuti"));
        break;
    default: break;
    }
    // The totals are refreshed after each type of scan, since a serial or a carton can change them
    // as well as a new location.
    if (Stato.Modalita == ModalitaInventario::FashionConPosizionamento) {
        LabelTotColliPosiz->setText(QString::number(s.TotColliPosizione));
        LabelTotInvPosiz->setText(QString::number(s.TotInventariatiPosizione));
    }
}

void TInventarioFashionForm::ButtonCambiaMagClick()
{
    TPosCartMagForm f(this, DM(), Stato.Magazzino);
    // Cancelling leaves the state, the label and the stored setting untouched. On acceptance the
    // code is read while the dialog still exists, then shown and stored for the next opening.
    if (f.exec()) {
        Stato.Magazzino = f.Magazzino();
        mostraMagazzino();
        DM()->SettaValoreTabX(QStringLiteral("MagCorrUbicColli"), QString::number(Stato.Magazzino), true);
    }
    EditBarcode->setFocus();
}

// The text explains the three check boxes by their captions, so a changed caption or behaviour has
// to be reflected here. fromUtf8 is needed for the accented letters.
QString TInventarioFashionForm::TestoAiuto()
{
    return QString::fromUtf8(
        "La procedura chiede di assegnare una ubicazione destinazione e poi di sparare dei seriali destinati a tale "
        "ubicazione.\n"
        "Se devo cominciare ad ubicare i seriali in una ubicazione diversa è sufficiente sparare la nuova ubicazione e "
        "poi i successivi seriali sparati saranno posizionati in tale nuova ubicazione\n"
        "C'è una funzione che controlla se i seriali vengono ubicati nella loro ubicazione principale. Qualora seriali "
        "dello stesso product code risultino sparsi su più ubicazioni è possibile disabilitare il controllo selezionando "
        "il check NON SEGNALARE CAMBI POSIZIONE RISPETTO A SITUAZIONI PRECEDENTI.\n"
        "\n"
        "Con NON SEGNALARE ASSENZA DI RIPOSIZIONAMENTO, nei casi di assenza di riposizionamento (articolo sparato che si "
        "trova già nella ubicazione assegnata dall'operazione corrente) non comparirà alcun messaggio di assenza "
        "riposizionamento. La procedura eseguirà solo l'inventario\n"
        "\n"
        "Se il flag SEGNALA COLLI NON PRESENTI è attivo, quando durante l'inventario viene sparato un collo già uscito o "
        "mai entrato avverrà una segnalazione bloccante.\n"
        "Ci sono delle situazioni in cui SEGNALA COLLI NON PRESENTI deve essere deselezionato, ad esempio quando durante "
        "l´inventario si va a sparare l´IMBALLATO.\n"
        "L'imballato rappresenta merce già uscita dal magazzino ma non ancora spedita.\n"
        "Se ci sono delle situazioni in cui bisogna fare inventari in cui si conteggia anche l'imballato bisogna "
        "disabilitare SEGNALA COLLI NON PRESENTI durante le sparate dell'imballato.\n"
        "ATTENZIONE: c'è un meccanismo di conteggio merce per ubicazione la cui congruità può essere attestata solo se "
        "si lavora con COLLI PRESENTI.\n"
        "Quando si sconfina a lavorare con l'imballato i conteggi relativi alle ubicazioni potrebbero perdere di "
        "significato.");
}

void TInventarioFashionForm::ButtonAiutoClick()
{
    plat::messageDlg(TestoAiuto(), plat::MsgType::Information, plat::mbOK, 0, this);
    // The message box takes the focus while it is open; giving it back lets the next scan land in
    // the field.
    EditBarcode->setFocus();
}

} // namespace warf
