/*
 * Lets the user edit the transport data stored in one document header, and sums the weight of the
 * document's rows. The constructor checks the two table names, builds the fields, connects the
 * handlers and then calls leggi, which fills the boxes from the header row and keeps its line,
 * document type and payment code for later use. The default, weight and parcel methods propose
 * values in the boxes only. ChiusuraFinestra validates the boxes, writes them back with one
 * UPDATE, commits, and then makes sure a shipment record exists when a carrier is chosen. All
 * queries share the context's main transaction, reached through the module slot.
 */
#include "documents/core/trasporto/DatiTras.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/VerDistCartone.h"
#include "documents/core/trasporto/RegoleTrasporto.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// An empty code selects the first entry instead of clearing the selection; any other code is
// looked up in the list, so the list must be loaded before this is called.
void TComboCodici::SettaValore(const QString& codice)
{
    combo_->setCurrentIndex(codice.isEmpty() ? 0 : posizione(codice));
}

namespace {

// These lists are the whitelist for names that are concatenated into SQL, where a bound parameter
// cannot stand for a table. A new document kind needs its entry here and also in the comparisons
// on testata_ and righe_ further down.
const QStringList kTestate = {"DDT", "DDTCAR", "CORRISP", "FATTURE", "FATTURECAR"};
const QStringList kRighe = {"RIGHEDDT", "RIGHEDDTCAR", "RCORRISP", "RIGHE", "RIGHEFATTURECAR"};

// ChiusuraFinestra returns this result directly as its own outcome, so a warning also decides
// whether the save goes on.
bool avviso(const QString& testo, QWidget* campo) { return AvvisoTrasporto(testo, campo); }

QString ora(const QTime& t) { return TestoOraTrasporto(t); }

QVariant numeroONull(const QString& testo) { return NumeroTrasportoONull(testo); }

bool numeroValido(const QString& testo) { return NumeroTrasportoValido(testo); }

} // namespace

// The table names are upper-cased before anything else uses them, so "ddt" is accepted and the
// later comparisons can be plain equality. Each name is checked by itself; passing a header and a
// rows table that belong together is up to the caller.
TDatiTrasForm::TDatiTrasForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& idDocumento,
                             const QString& tabellaTestata, const QString& tabellaRighe)
    : plat::Dialog(owner), slot_(slotModulo), id_(idDocumento.trimmed()), testata_(tabellaTestata.toUpper()),
      righe_(tabellaRighe.toUpper())
{
    // The statements name these tables: only the fixed ones are accepted.
    if (!kTestate.contains(testata_) || !kRighe.contains(righe_))
        throw std::invalid_argument("tabelle del documento non previste");
    setObjectName(QStringLiteral("DatiTrasForm"));
    setCaption(QStringLiteral("Dati trasporto"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is added back, so
    // the window has no close button and is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QString icona = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Grafica/VELMODOC.ICO"));
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));

    // A length of 0 or less would leave the box without a limit of its own; each call below passes
    // a positive one.
    auto linea = [this](int lunghezza) {
        auto* e = new QLineEdit(this);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    ComboCausale = new QComboBox(this);
    ComboPorto = new QComboBox(this);
    ComboACura = new QComboBox(this);
    // The empty first entry stands for "not stated". leggi relies on it being at index 0 when the
    // stored text matches no entry.
    ComboACura->addItems({QString(), QStringLiteral("MITTENTE"), QStringLiteral("DESTINATARIO"), QStringLiteral("VETTORE")});
    ComboVettore = new QComboBox(this);
    ComboAspetto = new QComboBox(this);
    // The box must become editable before the next line, because a combo that is not editable has
    // no line edit and lineEdit() returns null.
    ComboAspetto->setEditable(true);
    ComboAspetto->lineEdit()->setMaxLength(40);
    Causale = new TComboCodici(this, ComboCausale);
    Porto = new TComboCodici(this, ComboPorto);
    Vettore = new TComboCodici(this, ComboVettore);
    EditDataInizio = linea(10);
    EditOra = linea(8);
    EditPeso = linea(18);
    EditColli = linea(9);
    EditSpeseTrasporto = linea(18);
    EditSpeseImballo = linea(18);
    EditDimensioni = linea(40);
    EditTracking = linea(60);
    EditDataMerce = linea(10);
    for (QLineEdit* e : {EditPeso, EditColli, EditSpeseTrasporto, EditSpeseImballo, EditDimensioni, EditTracking}) PuntoInVirgola(e);

    auto* radice = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    // Places one grid row of two to four widgets and moves r on. As r is captured by reference,
    // after the last call it holds the first free row, which is where the cash on delivery widgets
    // start.
    auto riga = [&](QWidget* etichetta, QWidget* w, QWidget* e2 = nullptr, QWidget* w2 = nullptr) {
        g->addWidget(etichetta, r, 0);
        g->addWidget(w, r, 1);
        if (e2) g->addWidget(e2, r, 2);
        if (w2) g->addWidget(w2, r, 3);
        ++r;
    };
    // Caption buttons: each focuses its field; three also fill an empty one.
    ButtonDataInizio = EtichettaPulsante(QStringLiteral("Data inizio trasp."), EditDataInizio, this);
    ButtonOra = EtichettaPulsante(QStringLiteral("Ora"), EditOra, this);
    ButtonPeso = EtichettaPulsante(QStringLiteral("Peso"), EditPeso, this);
    // The header table decides which goods date applies: departure for these three, arrival for
    // the two below. ChiusuraFinestra repeats the same split to choose the column, so the two
    // places must change together.
    const bool partenza = testata_ == QLatin1String("DDT") || testata_ == QLatin1String("FATTURE") ||
                          testata_ == QLatin1String("CORRISP");
    const bool arrivo = testata_ == QLatin1String("DDTCAR") || testata_ == QLatin1String("FATTURECAR");
    ButtonDataMerce = EtichettaPulsante(arrivo ? QStringLiteral("Data arr. merce") : QStringLiteral("Data part. merce"),
                                        EditDataMerce, this);
    riga(EtichettaPulsante(QStringLiteral("Causale"), ComboCausale, this), ComboCausale);
    riga(EtichettaPulsante(QStringLiteral("Porto"), ComboPorto, this), ComboPorto);
    riga(EtichettaPulsante(QStringLiteral("A cura del"), ComboACura, this), ComboACura);
    riga(EtichettaPulsante(QStringLiteral("Vettore"), ComboVettore, this), ComboVettore);
    riga(ButtonDataInizio, EditDataInizio, ButtonOra, EditOra);
    riga(ButtonPeso, EditPeso, EtichettaPulsante(QStringLiteral("Colli"), EditColli, this), EditColli);
    riga(EtichettaPulsante(QStringLiteral("Aspetto Beni"), ComboAspetto, this), ComboAspetto);
    riga(EtichettaPulsante(QStringLiteral("Spese trasp."), EditSpeseTrasporto, this), EditSpeseTrasporto,
         EtichettaPulsante(QStringLiteral("Spese imballo"), EditSpeseImballo, this), EditSpeseImballo);
    riga(EtichettaPulsante(QStringLiteral("Dimensioni"), EditDimensioni, this), EditDimensioni,
         EtichettaPulsante(QStringLiteral("Tracking"), EditTracking, this), EditTracking);
    riga(ButtonDataMerce, EditDataMerce);
    ButtonDataMerce->setVisible(partenza || arrivo);
    EditDataMerce->setVisible(partenza || arrivo);

    // Outgoing notes: cash on delivery and the courier's contact data.
    ButtonDettagliSpedizione = new QPushButton(QStringLiteral("Dettagli spedizione"), this);
    // These widgets are created for every header table and only hidden when it is not DDT, so the
    // member pointers are valid in all cases.
    const TContrassegnoTrasporto c = CreaContrassegnoTrasporto(this, g, r, ButtonDettagliSpedizione);
    CheckContrassegno = c.Check;
    PanelContrassegno = c.Panel;
    EditImportoContrassegno = c.Importo;
    LabelModalitaIncasso = c.ModalitaIncasso;
    EditMail = c.Mail;
    EditTelefono = c.Telefono;
    EditServizi = c.Servizi;
    const bool ddt = testata_ == QLatin1String("DDT");
    for (QWidget* w : c.Visibili) w->setVisible(ddt);
    radice->addLayout(g);

    // The helper receives the address of StampaRichiesta and the save as a callback, so the caller
    // can read after closing whether printing was asked for.
    const TPulsantiTrasporto p = CreaPulsantiTrasporto(this, radice, QStringLiteral("Default"), &StampaRichiesta,
                                                       [this] { return ChiusuraFinestra(); });
    ButtonDefault = p.Default;
    ButtonOk = p.Ok;
    ButtonOkStampa = p.OkStampa;
    ButtonCancel = p.Cancel;

    // Wraps a handler so that it runs through plat::runGuarded with this dialog as its second
    // argument; a new handler should be connected the same way.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    connect(ButtonDefault, &QPushButton::clicked, this, guard([this] { ButtonDefaultClick(); }));
    connect(ButtonDataInizio, &QPushButton::clicked, this, guard([this] { ButtonDataInizioClick(); }));
    connect(ButtonOra, &QPushButton::clicked, this, guard([this] { ButtonOraClick(); }));
    connect(ButtonPeso, &QPushButton::clicked, this, guard([this] { ButtonPesoClick(); }));
    connect(ButtonDettagliSpedizione, &QPushButton::clicked, this, guard([this] { ButtonDettagliSpedizioneClick(); }));
    // currentIndexChanged also fires when code changes the index, so this handler already runs
    // while leggi fills the boxes.
    connect(ComboACura, &QComboBox::currentIndexChanged, this, guard([this] { ComboACuraChange(); }));
    // activated is emitted only for a choice made by the user. Setting the carrier from code
    // therefore asks no question about delivery terms and costs.
    connect(ComboVettore, &QComboBox::activated, this, guard([this] { ComboVettoreChange(); }));
    ComboVettore->installEventFilter(this);
    leggi();
    // Taken after leggi, so that the user's first choice is compared with the stored carrier and
    // not with an unfilled box.
    vettoreRicordato_ = ComboVettore->currentText();
}

// Follows the slot at each call instead of keeping the module's pointer, so it reads from whatever
// module the slot holds at that moment.
QString TDatiTrasForm::impostazione(const char* nome)
{
    return (*slot_)->Contesto()->ValoreTabX(QString::fromLatin1(nome), false);
}

// Loads the code lists, then the header row, then the default causal of the document type. If the
// ID is not a number or no row is found, it stops after the lists: the boxes stay unfilled and
// linea_, tipoDocumento_ and codicePagamento_ stay empty.
void TDatiTrasForm::leggi()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    auto lista = [&](const QString& sql, TComboCodici* box) { CaricaCodiciTrasporto(ctx, sql, box); };
    // The lists come first because SettaValore can only select a code that is already in its list.
    lista(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM CAUTRAS ORDER BY DESCRIZIONE"), Causale);
    lista(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM PORTO ORDER BY DESCRIZIONE"), Porto);
    lista(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM VETTORI ORDER BY DESCRIZIONE"), Vettore);
    CaricaAspettoBeni(ctx, ComboAspetto);

    plat::Query h(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Selecting all columns lets one statement serve the five header tables, whose columns differ;
    // those that may be absent are asked for with findField.
    h.setSql(QStringLiteral("SELECT * FROM ") + testata_ + QStringLiteral(" WHERE ID = :ID"));
    bool ok = false;
    h.setParam(QStringLiteral("ID"), id_.toLongLong(&ok));
    if (!ok) return;
    h.open();
    if (h.eof()) return;
    auto testo = [&](const char* c) { return h.fieldByName(QString::fromLatin1(c)).asString(); };
    auto data = [&](const char* c) {
        const QDate d = h.fieldByName(QString::fromLatin1(c)).asDate();
        return d.isValid() ? plat::dateToStr(d) : QString();
    };
    linea_ = testo("LINEA");
    tipoDocumento_ = testo("TIPODOCUMENTO");
    Causale->SettaValore(testo("CAUSALETRASPORTO"));
    Porto->SettaValore(testo("PORTO"));
    // findText gives -1 for a text that is not in the list, and max turns it into 0, the empty
    // entry. If the index changes, ComboACuraChange runs at once as for a user's change and may
    // reset the carrier.
    ComboACura->setCurrentIndex(std::max(0, ComboACura->findText(testo("TRASPORTOACURA"))));
    // Must stay after "A cura del" is set. With a stored "MITTENTE" and a stored carrier, the line
    // above resets the carrier box and this one puts the stored carrier back; in the other order
    // it would be lost and the next save would clear it.
    Vettore->SettaValore(testo("VETTORE"));
    EditDataInizio->setText(data("DATAINIZIOTRASP"));
    const QVariant o = h.fieldByName(QStringLiteral("ORAINIZIOTRASP")).value();
    // The column's value may arrive as a time or as something else, such as text; only a real time
    // goes through the time format, the rest is shown as it is.
    EditOra->setText(o.typeId() == QMetaType::QTime ? ora(o.toTime()) : o.toString());
    EditPeso->setText(testo("PESO"));
    EditColli->setText(testo("COLLI"));
    ComboAspetto->setCurrentText(testo("ASPETTOBENI"));
    EditSpeseTrasporto->setText(testo("SPESETRASPORTO"));
    EditSpeseImballo->setText(testo("SPESEIMBALLO"));
    EditDimensioni->setText(testo("DIMENSIONI"));
    EditTracking->setText(testo("TRACKING"));
    // Both dates share one box, and the column is tested first because reading it depends on the
    // header table having it.
    if (h.findField(QStringLiteral("DATAPARTENZAMERCE"))) EditDataMerce->setText(data("DATAPARTENZAMERCE"));
    if (h.findField(QStringLiteral("DATAARRIVOMERCE"))) EditDataMerce->setText(data("DATAARRIVOMERCE"));
    if (testata_ == QLatin1String("DDT")) {
        CheckContrassegno->setChecked(testo("CONTRASSEGNO") == QLatin1String("1"));
        PanelContrassegno->setVisible(CheckContrassegno->isChecked());
        EditImportoContrassegno->setText(testo("IMPORTOCONTRASSEGNO"));
        EditMail->setText(testo("TRASPORTO_MAIL"));
        EditTelefono->setText(testo("TRASPORTO_TELEFONO"));
        EditServizi->setText(testo("TRASPORTO_SERVIZI"));
        // UpdateModalitaIncasso works from this member, so it has to be assigned before the call.
        codicePagamento_ = testo("CODICEPAGAMENTO");
        UpdateModalitaIncasso();
    }
    h.close();
    plat::Query t(&ctx->IBDatabase1, &ctx->IBTransaction1);
    t.setSql(QStringLiteral("SELECT CAUTRASDEF FROM TIPIDOC WHERE TIPODOCUMENTO = :T"));
    t.setParam(QStringLiteral("T"), tipoDocumento_);
    t.open();
    // Without a row for the type this stays empty, and ButtonDefaultClick falls back to the
    // general setting.
    if (!t.eof()) cauTrasTipo_ = t.field(0)->asString();
    // Needed even though the signal is connected: when the stored value leaves the index at 0 no
    // signal fires, and the carrier box would stay enabled. Passing true sets the enabled state
    // without touching the carrier just loaded.
    ComboACuraChange(true);
}

void TDatiTrasForm::UpdateModalitaIncasso()
{
    LabelModalitaIncasso->setText(ModalitaIncasso((*slot_)->Contesto(), codicePagamento_));
}

// ---------------------------------------------------------------- fields

void TDatiTrasForm::ButtonDataInizioClick()
{
    EditDataInizio->setFocus();
    if (EditDataInizio->text().trimmed().isEmpty()) EditDataInizio->setText(plat::dateToStr(QDate::currentDate()));
}

void TDatiTrasForm::ButtonOraClick()
{
    EditOra->setFocus();
    // A time already in the box is kept; the button then only moves the focus.
    if (EditOra->text().trimmed().isEmpty()) EditOra->setText(ora(QTime::currentTime()));
}

// PesoRigheDocumento returns the plain sum; the rounding happens here, with the warehouse module's
// Decimali. Both the weight button and the defaults take their value from this method.
double TDatiTrasForm::pesoArrotondato() { return Arrotonda((*slot_)->ModuloMagazzino->Decimali, CalcolaPeso()); }

// Computes only into an empty box, so a weight typed by hand is not overwritten. To get the rows'
// weight again, the box must be cleared first.
void TDatiTrasForm::ButtonPesoClick()
{
    if (EditPeso->text().trimmed().isEmpty()) EditPeso->setText(plat::floatToStr(pesoArrotondato()));
    else EditPeso->setFocus();
}

void TDatiTrasForm::ComboACuraChange(bool apertura)
{
    const bool vettore = ComboACura->currentText() == QLatin1String("VETTORE");
    ComboVettore->setEnabled(vettore);
    // This reset does not run ComboVettoreChange, so vettoreRicordato_ keeps the earlier name.
    // After carrier A, a switch to "MITTENTE" and back to "VETTORE", choosing B is still compared
    // with A and can ask about the reset.
    if (!vettore && !apertura) ComboVettore->setCurrentIndex(0);
}

// Offers to clear delivery terms and transport costs when one carrier replaces another, since
// those values usually belong to the old one.
void TDatiTrasForm::ComboVettoreChange()
{
    const QString scelto = ComboVettore->currentText();
    // With no remembered name there is no earlier carrier whose terms could be out of date, so a
    // first choice raises no question.
    const bool cambiato = !vettoreRicordato_.isEmpty() && scelto != vettoreRicordato_;
    // Updated before the early return and before the question, so the next change is compared with
    // this choice whatever the answer is.
    vettoreRicordato_ = scelto;
    if (!cambiato) return;
    // The absolute value makes a negative cost count as filled in, while a cost of 0 does not.
    // With no delivery terms and a cost of 0 there is nothing to clear and the question is
    // skipped.
    const bool speseTrasporto = std::fabs(TestoInNumero(EditSpeseTrasporto->text())) > 0;
    if (!Porto->Valore().isEmpty() || speseTrasporto) {
        if (plat::messageDlg(QStringLiteral("Il cambiamento vettore di solito implica la riassegnazione di porto e spese "
                                            "trasporto.\r\nProcedo al reset delle due caselle?"),
                             plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrYes) {
            // -1 removes the selection altogether, while index 0 would select the first entry.
            ComboPorto->setCurrentIndex(-1);
            EditSpeseTrasporto->clear();
        }
    }
}

// Proposes values after a confirmation. The causal and the two costs are set here only when empty;
// the remaining fields are handed to ApplicaDefaultTrasporto. Nothing reaches the database until
// the dialog is confirmed.
void TDatiTrasForm::ButtonDefaultClick()
{
    if (plat::messageDlg(QStringLiteral("Assegnare i dati di trasporto di default?"), plat::MsgType::Confirmation,
                         plat::mbYes | plat::mbNo) != plat::mrYes)
        return;
    // The default of the document type wins over the general setting. An existing causal is left
    // alone.
    if (Causale->Valore().isEmpty())
        Causale->SettaValore(!cauTrasTipo_.isEmpty() ? cauTrasTipo_ : impostazione("CausaleTrasportoDefault"));
    TCampiDefaultTrasporto campi;
    campi.Porto = Porto;
    campi.Vettore = Vettore;
    campi.ACura = ComboACura;
    campi.Aspetto = ComboAspetto;
    campi.DataInizio = EditDataInizio;
    campi.Ora = EditOra;
    campi.Peso = EditPeso;
    campi.Colli = EditColli;
    // Weight and parcels are passed as functions, so their queries run only if
    // ApplicaDefaultTrasporto asks for a value. This matters most for parcels, because
    // CalcolaColli can open a window listing carton mismatches.
    campi.PesoProposto = [this] {
        return impostazione("CalcPesoArtTrasp") == QLatin1String("1") ? plat::floatToStr(pesoArrotondato())
                                                                      : impostazione("PesoDefault");
    };
    campi.ColliProposti = [this] { return CalcolaColli(); };
    ApplicaDefaultTrasporto((*slot_)->Contesto(), campi);
    if (EditSpeseTrasporto->text().trimmed().isEmpty()) EditSpeseTrasporto->setText(impostazione("SpeseTrasportoDefault"));
    if (EditSpeseImballo->text().trimmed().isEmpty()) EditSpeseImballo->setText(impostazione("SpeseImballoDefault"));
}

// ---------------------------------------------------------------- weight and parcels

double TDatiTrasForm::CalcolaPeso() { return PesoRigheDocumento((*slot_)->Contesto(), righe_, id_); }

// Reads the rows joined to their articles in one query and adds up in code, because the quantity
// of a kit row must be parsed from its description. It accepts RIGHEORDF, which the dialog itself
// does not.
double PesoRigheDocumento(TTabXForm* ctx, const QString& tabellaRighe, const QString& idDocumento)
{
    // The statement names the table: only the fixed ones are accepted.
    const QString righe = tabellaRighe.toUpper();
    if (!kRighe.contains(righe) && righe != QLatin1String("RIGHEORDF"))
        throw std::invalid_argument("tabella delle righe non prevista");
    ctx->IBTransaction1.startIfNeeded();
    // The two invoice row tables name their header link and quantity columns differently from the
    // others. A new rows table must be put on the right side of this test, or the statement would
    // name columns it does not have.
    const bool fatture = righe == QLatin1String("RIGHE") || righe == QLatin1String("RIGHEFATTURECAR");
    const QString testata = fatture ? QStringLiteral("CODICEFATTURA") : QStringLiteral("CODICEDOCUMENTO");
    const QString quantita = fatture ? QStringLiteral("QUANTITA") : QStringLiteral("QUANTITAINCIFRE");
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // COALESCE makes a null extension equal to an empty one; a plain comparison with null would
    // drop those rows. The inner join also leaves out rows whose article is not in ANAMAG.
    q.setSql(QStringLiteral("SELECT A.PESO, R.%1, R.DESCRIZIONE FROM %2 R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO "
                            "AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                            "WHERE R.%3 = :ID AND R.CODICEARTICOLO IS NOT NULL AND R.CODICEARTICOLO <> ''")
                 .arg(quantita, righe, testata));
    // A text that is not a number converts to 0, so the query then looks for document 0 instead of
    // raising an error.
    q.setParam(QStringLiteral("ID"), idDocumento.trimmed().toLongLong());
    q.open();
    double totale = 0;
    for (; !q.eof(); q.next()) {
        const double peso = q.field(0)->asFloat();
        double qta = q.field(1)->asFloat();
        const QString descrizione = q.field(2)->asString();
        // Quantities are floating point, so a tiny remainder counts as zero. A row with a real
        // quantity never has its description parsed.
        if (std::fabs(qta) <= 1e-12) {
            // A kit component row carries its quantity in the description:
            // the integer in the 25 characters after the head's marker.
            const distinta::TTestataKit kit = distinta::LeggiTestataKit(descrizione);
            // Only a head of this type supplies a quantity from its text. Other rows with zero
            // quantity keep it and add nothing.
            if (kit.Testata && kit.Tipo == distinta::TipoTestataKit::NoScaricoEsplosione) {
                bool ok = false;
                // The number must fill the trimmed text by itself: "3" padded with spaces gives 3,
                // while "3,5" or "3 pz" fails to convert and counts as 0.
                qta = kit.TestoQuantita.left(25).trimmed().toInt(&ok);
                if (!ok) qta = 0;
            }
        }
        if (peso == 0 || qta == 0) continue;
        // For example, 4 pieces of 2.5 add 10, and a kit row with quantity 0, text "3" and weight
        // 1.2 adds 3.6, for a total of 13.6.
        totale += qta * peso;
    }
    return totale;
}

// Checks the contents of each carton in the document and reports all mismatches in one list
// instead of stopping at the first. Returns true when none is found, also when the rows carry no
// carton serial.
bool TDatiTrasForm::verificaCartoni()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    plat::Query cartoni(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Each serial appears once with its lowest row number, which is the row quoted in the message;
    // ordering by the second column lists the cartons in document order.
    cartoni.setSql(QStringLiteral("SELECT SERIALECARTONE, MIN(NRIGA) FROM %1 WHERE CODICEDOCUMENTO = :ID AND "
                                  "SERIALECARTONE IS NOT NULL AND SERIALECARTONE <> '' GROUP BY SERIALECARTONE ORDER BY 2")
                       .arg(righe_));
    cartoni.setParam(QStringLiteral("ID"), id_.toLongLong());
    cartoni.open();
    TVerDistCartone verifica(nullptr, *slot_);
    QStringList righe;
    for (; !cartoni.eof(); cartoni.next()) {
        const QString seriale = cartoni.field(0)->asString();
        const QString riga = cartoni.field(1)->asString();
        // One checker serves all cartons, so it is emptied before each one; otherwise the articles
        // of the previous carton would be counted in this one.
        verifica.Svuota();
        verifica.ImpostaSerialeCartone(seriale);
        plat::Query contenuto(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Rows with the same article and extension are summed: 2 and 3 pieces on two rows reach
        // the checker as one entry of 5.
        contenuto.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, SUM(QUANTITAINCIFRE) FROM %1 WHERE "
                                        "CODICEDOCUMENTO = :ID AND SERIALECARTONE = :S GROUP BY CODICEARTICOLO, "
                                        "ESTENSIONECODICE ORDER BY ESTENSIONECODICE")
                             .arg(righe_));
        contenuto.setParam(QStringLiteral("ID"), id_.toLongLong());
        contenuto.setParam(QStringLiteral("S"), seriale);
        contenuto.open();
        for (; !contenuto.eof(); contenuto.next())
            verifica.AggiungiArticolo(contenuto.field(0)->asString(), contenuto.field(1)->asString(),
                                      int(std::llround(contenuto.field(2)->asFloat())));
        if (!verifica.Verifica())
            righe << QStringLiteral("Mancanza congruità seriali cartoni n° riga ") + riga + QStringLiteral(" seriale cartone: \"") +
                         seriale + QLatin1Char('"');
    }
    // The window is modal, so the user has closed the list before the caller gets false.
    if (righe.isEmpty()) return true;
    TNoteForm note(this, righe.join(QStringLiteral("\r\n")), QStringLiteral("Segnalazione"),
                   QStringLiteral("Incongruità cartoni-distinta individuate:"), true);
    note.showModal();
    return false;
}

// Chooses the count by the setting CriterioColliTrasp and returns text ready for the box. An empty
// string means that no number is proposed.
QString TDatiTrasForm::CalcolaColli()
{
    bool ok = false;
    const int criterio = impostazione("CriterioColliTrasp").trimmed().toInt(&ok);
    // A missing, non-numeric or zero criterion means a fixed proposal taken from the settings,
    // whatever the rows table is.
    if (!ok || criterio == 0) return impostazione("ColliDefault");
    const bool note = righe_ == QLatin1String("RIGHEDDT") || righe_ == QLatin1String("RIGHEDDTCAR");
    // The counting criteria apply only to the two delivery note row tables; for the others nothing
    // is proposed.
    if (!note) return QString();
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    // Criterion 1 counts the packages of the packing list that hold at least one article. The
    // document is matched by ID and line together, so leggi must have filled linea_.
    if (criterio == 1) {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI C WHERE C.IDDOC = :ID AND C.LINEADOC = :L AND EXISTS "
                                "(SELECT 1 FROM PKLISTARTICOLI A WHERE A.IDCOLLO = C.ID)"));
        q.setParam(QStringLiteral("ID"), id_.toLongLong());
        q.setParam(QStringLiteral("L"), linea_);
        q.open();
        // COUNT without grouping returns one row even when nothing matches, so the field can be
        // read without testing for the end.
        return q.field(0)->asString();
    }
    if (criterio == 2) {
        // Criterion 2 counts cartons only if their contents agree; after a mismatch the box is
        // left without a proposal.
        if (!verificaCartoni()) return QString();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // NULLIF turns empty serials into null, which COUNT DISTINCT ignores, so each carton
        // counts once. The second column counts rows that have an article but no carton.
        q.setSql(QStringLiteral("SELECT COUNT(DISTINCT NULLIF(SERIALECARTONE, '')), SUM(CASE WHEN COALESCE(SERIALECARTONE, '') = '' "
                                "AND COALESCE(CODICEARTICOLO, '') <> '' THEN 1 ELSE 0 END) FROM %1 WHERE CODICEDOCUMENTO = :ID")
                     .arg(righe_));
        q.setParam(QStringLiteral("ID"), id_.toLongLong());
        q.open();
        const int cartoni = q.field(0)->asInteger();
        const int sciolte = q.field(1)->asInteger();
        // Loose rows count as one parcel for every 20 or part of 20, by rows and not by quantity.
        // With 3 cartons, 45 loose rows give 3 + 2 + 1 = 6 and 40 give 3 + 2 + 0 = 5.
        return QString::number(cartoni + sciolte / 20 + (sciolte % 20 != 0 ? 1 : 0));
    }
    return QString();
}

// ---------------------------------------------------------------- save

bool TDatiTrasForm::ChiusuraFinestra()
{
    TTempiTrasporto letti;
    // All checks come before the first statement, and the first one that fails ends the method
    // with nothing written.
    if (!ControllaTempiTrasporto(EditDataInizio, EditOra, EditPeso, EditColli, letti)) return false;
    const QDate dataInizio = letti.DataInizio;
    const QTime oraInizio = letti.Ora;
    QDate dataMerce;
    if (!numeroValido(EditSpeseTrasporto->text()))
        return avviso(QStringLiteral("Specificare un valore numerico valido per \"Spese trasp.\""), EditSpeseTrasporto);
    if (!numeroValido(EditSpeseImballo->text()))
        return avviso(QStringLiteral("Specificare un valore numerico valido per \"Spese imballo\""), EditSpeseImballo);
    // isVisibleTo looks at whether the box was hidden on purpose, not at whether the dialog is on
    // screen. An empty date passes, leaves dataMerce invalid and is stored as null.
    if (EditDataMerce->isVisibleTo(this) && !EditDataMerce->text().trimmed().isEmpty() &&
        !plat::strToDate(EditDataMerce->text(), dataMerce))
        return avviso(QStringLiteral("Specificare una data valida per \"%1\"").arg(ButtonDataMerce->text()), EditDataMerce);
    const bool ddt = testata_ == QLatin1String("DDT");
    // Tied to the DDT table as well as the check box, so the amount is demanded only where its
    // columns are written.
    const bool contrassegno = ddt && CheckContrassegno->isChecked();
    if (contrassegno) {
        // An empty amount is tested on its own first, to tell the user that it is required instead
        // of calling it an invalid number.
        if (EditImportoContrassegno->text().trimmed().isEmpty())
            return avviso(QStringLiteral("Per richiedere il contrassegno è necessario indicare l'importo"), EditImportoContrassegno);
        if (!numeroValido(EditImportoContrassegno->text()))
            return avviso(QStringLiteral("Specificare un valore numerico valido per \"Importo contrassegno\""), EditImportoContrassegno);
    }

    TTabXForm* ctx = (*slot_)->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        // Each placeholder listed here needs its setParam below; the columns added afterwards
        // depend on the header table.
        QStringList set = {"CAUSALETRASPORTO = :CAUSALE", "PORTO = :PORTO", "TRASPORTOACURA = :ACURA", "VETTORE = :VETTORE",
                           "DATAINIZIOTRASP = :DATAINIZIO", "ORAINIZIOTRASP = :ORA", "PESO = :PESO", "COLLI = :COLLI",
                           "ASPETTOBENI = :ASPETTO", "SPESETRASPORTO = :SPESET", "SPESEIMBALLO = :SPESEI",
                           "DIMENSIONI = :DIMENSIONI", "TRACKING = :TRACKING"};
        const bool partenza = testata_ == QLatin1String("DDT") || testata_ == QLatin1String("FATTURE") ||
                              testata_ == QLatin1String("CORRISP");
        // Both columns use the same placeholder, so the date is bound once below whichever column
        // was chosen.
        if (partenza) set << QStringLiteral("DATAPARTENZAMERCE = :DATAMERCE");
        else set << QStringLiteral("DATAARRIVOMERCE = :DATAMERCE");
        if (ddt)
            set << QStringLiteral("CONTRASSEGNO = :CONTRASSEGNO") << QStringLiteral("IMPORTOCONTRASSEGNO = :IMPORTOC")
                << QStringLiteral("TRASPORTO_MAIL = :MAIL") << QStringLiteral("TRASPORTO_TELEFONO = :TELEFONO")
                << QStringLiteral("TRASPORTO_SERVIZI = :SERVIZI");
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("UPDATE ") + testata_ + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ID = :ID"));
        st.setParam(QStringLiteral("CAUSALE"), TestoONull(Causale->Valore()));
        st.setParam(QStringLiteral("PORTO"), TestoONull(Porto->Valore()));
        st.setParam(QStringLiteral("ACURA"), TestoONull(ComboACura->currentText()));
        st.setParam(QStringLiteral("VETTORE"), TestoONull(Vettore->Valore()));
        // An invalid date or time means the box was left empty; an empty QVariant is bound for it
        // so that no invalid value is sent.
        st.setParam(QStringLiteral("DATAINIZIO"), dataInizio.isValid() ? QVariant(dataInizio) : QVariant());
        st.setParam(QStringLiteral("ORA"), oraInizio.isValid() ? QVariant(oraInizio) : QVariant());
        st.setParam(QStringLiteral("PESO"), numeroONull(EditPeso->text()));
        // The check above has already converted the parcels, so its result is bound instead of
        // parsing the box again.
        st.setParam(QStringLiteral("COLLI"), letti.Colli);
        st.setParam(QStringLiteral("ASPETTO"), TestoONull(ComboAspetto->currentText()));
        st.setParam(QStringLiteral("SPESET"), numeroONull(EditSpeseTrasporto->text()));
        st.setParam(QStringLiteral("SPESEI"), numeroONull(EditSpeseImballo->text()));
        st.setParam(QStringLiteral("DIMENSIONI"), TestoONull(EditDimensioni->text()));
        st.setParam(QStringLiteral("TRACKING"), TestoONull(EditTracking->text()));
        st.setParam(QStringLiteral("DATAMERCE"), dataMerce.isValid() ? QVariant(dataMerce) : QVariant());
        if (ddt) {
            st.setParam(QStringLiteral("CONTRASSEGNO"), contrassegno ? 1 : 0);
            // Without cash on delivery the amount is written as zero, so a figure left in the
            // hidden box is not stored. Mail, telephone and services are saved in both cases.
            st.setParam(QStringLiteral("IMPORTOC"), contrassegno ? numeroONull(EditImportoContrassegno->text())
                                                                 : plat::Decimal{0, 2}.toVariant());
            st.setParam(QStringLiteral("MAIL"), TestoONull(EditMail->text()));
            st.setParam(QStringLiteral("TELEFONO"), TestoONull(EditTelefono->text()));
            st.setParam(QStringLiteral("SERVIZI"), TestoONull(EditServizi->text()));
        }
        st.setParam(QStringLiteral("ID"), id_.toLongLong());
        st.execute();
        // Makes the changes permanent but keeps the transaction open, so the queries that follow
        // can go on using it.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        // A failing rollback is swallowed so that the user still gets the message and the method
        // still returns false.
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (...) {}
        plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei dati trasporto"), plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // By now the header is committed. If creating the shipment record fails, the method returns
    // false but the transport data stay saved, and confirming again writes them once more.
    if (!Vettore->Valore().isEmpty()) {
        try {
            CheckRecordDati_Spediz();
        } catch (const std::exception& e) {
            plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
            return false;
        }
    }
    return true;
}

// Looks for the record by line and document ID and inserts one only if none is found, so the save
// and the details button can both call it and the second call gets the ID made by the first.
QString TDatiTrasForm::CheckRecordDati_Spediz()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    const qint64 id = id_.toLongLong();
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // A document without a line is searched with null, and IS NOT DISTINCT FROM matches null
        // with null. With "=" such a record would not be found and each call would insert another.
        q.setSql(QStringLiteral("SELECT ID FROM DATI_SPEDIZ WHERE LINEA IS NOT DISTINCT FROM :L AND ID_DOC = :ID"));
        q.setParam(QStringLiteral("L"), linea_.isEmpty() ? QVariant() : QVariant(linea_));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        if (!q.eof()) return q.field(0)->asString();
    }
    try {
        // Series type, aspect and country of this document's own header:
        // the destination's country when the note names a destination,
        // else its party's.
        const bool ddt = testata_ == QLatin1String("DDT");
        const bool fornitore = testata_ == QLatin1String("DDTCAR") || testata_ == QLatin1String("FATTURECAR");
        plat::Query h(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The third column is null when the note names no destination, and a typed null for the
        // other headers, so the field positions read below are the same in every case. The left
        // joins keep the header row even when its line or party is missing.
        h.setSql(QStringLiteral("SELECT L.TIPO, H.ASPETTOBENI, %1, P.CODICEPAESE FROM %2 H LEFT JOIN LINEE L ON L.NOME = H.LINEA "
                                "LEFT JOIN %3 P ON P.CODICE = H.%4 WHERE H.ID = :ID")
                     .arg(ddt ? QStringLiteral("CASE WHEN COALESCE(H.RAGSOCDEST, '') <> '' THEN H.NAZIONEDEST END")
                              : QStringLiteral("CAST(NULL AS VARCHAR(4))"),
                          testata_, fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"),
                          fornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE")));
        h.setParam(QStringLiteral("ID"), id);
        h.open();
        QString tipo, aspetto, paese;
        if (!h.eof()) {
            tipo = h.field(0)->asString();
            aspetto = h.field(1)->asString();
            // A named destination whose country is null also falls back to the party's country.
            const bool destinazione = ddt && !h.field(2)->isNull();
            paese = (destinazione ? h.field(2)->asString() : h.field(3)->asString()).trimmed();
        }
        h.close();
        plat::Query g(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // A generator works outside the transaction, so two users cannot draw the same ID; an
        // insert that fails afterwards only leaves a gap in the numbering.
        g.setSql(QStringLiteral("SELECT GEN_ID(IDDATI_SPEDIZCOUNTER, 1) FROM RDB$DATABASE"));
        g.open();
        const qint64 nuovo = g.field(0)->asInt64();
        g.close();
        // Four characters of series type padded with zeros on the right, then the ID padded on the
        // left to eight: type "V" and ID 123 give "V000" and "00000123", that is "V00000000123".
        const QString riferimento = tipo.left(4).leftJustified(4, QLatin1Char('0')) +
                                    QString::number(id).rightJustified(8, QLatin1Char('0'));
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("INSERT INTO DATI_SPEDIZ (ID, LINEA, ID_DOC, SHIPMENTREFERENCE, CODICEPRODOTTODHL, DESCRIZIONE) "
                                 "VALUES (:ID, :L, :DOC, :SR, :PD, :DE)"));
        st.setParam(QStringLiteral("ID"), nuovo);
        st.setParam(QStringLiteral("L"), TestoONull(linea_));
        st.setParam(QStringLiteral("DOC"), id);
        st.setParam(QStringLiteral("SR"), riferimento.left(12));
        st.setParam(QStringLiteral("PD"), TestoONull(ProdottoDHLProposto(paese)));
        // Only the first 30 characters of the aspect are kept, while the box in the dialog accepts
        // 40.
        st.setParam(QStringLiteral("DE"), TestoONull(aspetto.left(30)));
        st.execute();
        ctx->IBTransaction1.commitRetaining();
        return QString::number(nuovo);
    } catch (const std::exception& e) {
        // Turns a failure while creating the record into one runtime_error whose text is ready to
        // show; both callers display what() unchanged.
        throw std::runtime_error((QStringLiteral("Errore interno durante l'aggiunta dei dettaglispedizione:\r") +
                                  QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

void TDatiTrasForm::ButtonDettagliSpedizioneClick()
{
    QString id;
    try {
        // The details dialog is opened by record ID, so the record must exist first. A new one is
        // built from the header as stored in the database, so values changed in the boxes but not
        // yet saved are not used.
        id = CheckRecordDati_Spediz();
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        return;
    }
    TDettSpedizForm f(this, id, slot_);
    f.showModal();
}

} // namespace warf
