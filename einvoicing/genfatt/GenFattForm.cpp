/*
 * Runs the dialog that carries delivery notes into the rows of one existing invoice, for sales or
 * purchases according to the variant chosen in the constructor. Opening it reads the invoice
 * header, gathers the uninvoiced notes of its customer or supplier, stores an invoice document
 * type on them, groups them and flattens the groups into one list held in memory tables. Row
 * numbers of TabAntepGen double as indexes into noteGruppi_, so both must grow together. The user
 * marks rows in or out; the run then checks the selection against the header, updates the header
 * where allowed and starts the transfer, which for sales hands the notes one by one to a library
 * function.
 */
#include "einvoicing/genfatt/GenFattForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Both the loading and the saving of the window position pass this number, so the two calls must
// go on sharing it.
const int kSituazioneForm = 35;
// Serves both as the base colour of the read-only fields and as the background of grid rows whose
// Escl is not 1.
const QColor kClBackground(212, 208, 200);
// Marks a note that failed its checks. It is written to Status, a text field of six characters
// that this word fills exactly, and compared literally by the selection loop and by the transfer.
const QString kErrore = QStringLiteral("ERRORE");

// A value as the checks compare it: empty for NULL, dates "dd/MM/yyyy",
// numbers without trailing zeros, texts trimmed.
QString testoValore(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    default: break;
    }
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString) return QString::number(d, 'g', 15);
    return v.toString().trimmed();
}

// Gives a field the text form in which notes and invoice header are compared. NULL and blank text
// both become empty, so a missing bank equals a blank one, and numbers go through 15 significant
// digits, so 1.50 and 1.5 both read "1.5". Dates lose their time of day, which lets a timestamp
// column match a plain date.
QString testoCampo(const plat::Field& f)
{
    if (f.isNull()) return {};
    if (f.isDate()) return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (f.isNumeric()) return QString::number(f.asFloat(), 'g', 15);
    return f.asString().trimmed();
}

// Turns a database value into a statement parameter or a memory table value. Unlike testoCampo it
// keeps dates and numbers typed, so they are not stored through a text form.
QVariant valoreODNull(const plat::Value& f)
{
    using T = plat::FieldType;
    if (f.isNull()) return QVariant();
    switch (f.type) {
    // A timestamp is cut to its date here, in line with the group fields that receive it, which
    // are declared as Date.
    case T::Date: case T::Timestamp: return QVariant(f.asDate());
    case T::SmallInt: case T::Integer: case T::BigInt: case T::Float: case T::Double: case T::Numeric: case T::AutoInc:
        return QVariant(f.asFloat());
    default: break;
    }
    const QString s = f.asString().trimmed();
    // Text of blanks alone becomes NULL, so a code of "   " in a note is written to the invoice
    // header as NULL and not as an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}
QVariant valoreODNull(const plat::Field& f) { return valoreODNull(f.typed()); }

// The group columns of a candidate, in the order of TabAntepGen2 after
// RagSoc; the first is the note's invoice document type.
const char* const kColonneGruppo[] = {"TIPODOCFATTURA", "PERSONA", "RAGSOC", "GENNOTEES", "PROTOCOLLOESAGENZIAENTRATE",
                                      "DATAPROTESAGENZIAENTRATE", "CODICEPAGAMENTO", "DECORRENZAPAGAMENTO",
                                      "CODICEBANCA", "BANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE",
                                      "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVAL"};
// The same values in the memory tables.
const char* const kCampiGruppo[] = {"TipoDoc", "Persona", "RagSoc", "LettEs", "ProtEsAgenziaEntrate",
                                    "DataProtEsAgenziaEntrate", "CodicePagamento", "DecorrenzaPagamento",
                                    "CodiceBanca", "Banca", "CodiceABI", "CodiceCAB", "NContoCorrente",
                                    "CodiceAgente", "Divisa", "Cambio", "MostraInValuta"};

// Takes the current record of a memory table as the texts that CampoDisomogeneo and
// DifferenzeTestata compare. Persona and RagSoc are left out because filtroNote already limits the
// candidates to the one customer or supplier of the invoice. The caller must have moved the table
// to the wanted row first.
TDatiGruppo datiGruppo(plat::Dataset& t)
{
    auto c = [&](const char* n) { return testoCampo(t.fieldByName(QString::fromLatin1(n))); };
    TDatiGruppo d;
    d.TipoDoc = c("TipoDoc");
    d.LettEs = c("LettEs");
    d.ProtEsAgenziaEntrate = c("ProtEsAgenziaEntrate");
    d.DataProtEsAgenziaEntrate = c("DataProtEsAgenziaEntrate");
    d.CodicePagamento = c("CodicePagamento");
    d.DecorrenzaPagamento = c("DecorrenzaPagamento");
    d.CodiceBanca = c("CodiceBanca");
    d.Banca = c("Banca");
    d.CodiceABI = c("CodiceABI");
    d.CodiceCAB = c("CodiceCAB");
    d.NContoCorrente = c("NContoCorrente");
    d.CodiceAgente = c("CodiceAgente");
    d.Divisa = c("Divisa");
    d.Cambio = c("Cambio");
    d.MostraInValuta = c("MostraInValuta");
    return d;
}

// F3 released on the grid.
class FiltroTasti : public QObject {
public:
    // The callback is moved into the filter and lives as long as it does; the parent given here
    // deletes the filter, so the installer keeps no pointer to it.
    FiltroTasti(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            f_();
            // Returning true ends the event here, so the grid does not see the release of F3 as
            // well.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

// The progress window of the list building and of the transfer: no
// cancel, freed by its owner.
std::unique_ptr<TInfoElabForm> avanzamento(QWidget* owner, const QString& testo)
{
    // The window is returned in a unique_ptr so that an early return of the caller closes it too,
    // as when fase1 fails. The form passed as owner is also what lets fase1 look the window up
    // with findChild.
    auto w = std::make_unique<TInfoElabForm>(owner);
    w->ButtonAnnulla->setVisible(false);
    w->Label1->setText(testo);
    w->BarraProgresso->setValue(0);
    w->show();
    // The work that follows runs in this same thread and blocks the event loop, so events are
    // processed once here to get the window painted before it starts.
    TInfoElabForm::ElaboraEventi();
    return w;
}

// Share of the work done as a whole percentage: 1 of 4 gives 25. A total of zero gives 0 instead
// of a division by zero. The factor 100.0L comes first, so the quotient is not an integer
// division.
int percentuale(int fatti, int totale) { return totale > 0 ? int(Arrotonda(0, 100.0L * fatti / totale)) : 0; }

} // namespace

// Colour of a row by its Escl value: 1, a note left out, is white, and the notes to be transferred
// have the grey background.
QColor ColoreCellaAntepGen(int escl) { return escl == 1 ? QColor(Qt::white) : kClBackground; }

// Colours come from the record and not from the view, so a change of Escl shows as soon as the
// grid is repainted. Other roles go to the base model.
QVariant TModelloAntepGen::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole) {
        plat::Dataset* ds = dataset();
        // A negative index stands for no dataset or no Escl column; TabAntepGen, which the grid
        // shows when there is nothing to transfer, has no such column. Its rows are then coloured
        // as if Escl were 0.
        const int col = ds ? ds->fieldIndex(QStringLiteral("Escl")) : -1;
        const QVariant escl = col >= 0 ? ds->rowValue(index.row(), col) : QVariant();
        return ColoreCellaAntepGen(escl.isNull() ? 0 : escl.toInt());
    }
    if (role == Qt::ForegroundRole) return QColor(Qt::black);
    return plat::DatasetModel::data(index, role);
}

Qt::ItemFlags TModelloAntepGen::flags(const QModelIndex& index) const
{
    // Clearing the flag stops the cells from being edited in place; Escl changes through
    // GridAntepGenDblClick and segnaTutti, which also repaint the grid.
    return plat::DatasetModel::flags(index) & ~Qt::ItemIsEditable;
}

// ---------------------------------------------------------------- opening

TGenFattForm::TGenFattForm(QWidget* owner, TDataModuleLert* modulo, bool acquisto, const QString& idFattura)
    : plat::Form(owner), Modulo(modulo), Acquisto(acquisto), IDFattura(idFattura.trimmed()),
      Variante(VarianteGenFatt(acquisto)), Transazione2(&modulo->Contesto()->IBDatabase1)
{
    setObjectName(QStringLiteral("GenFattForm"));
    resize(965, 583);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    // These four steps depend on their order. The controls must exist before they are filled, the
    // memory tables before apertura appends to them, and Inizializzazione must have started the
    // transaction and filled the line combo before apertura looks up the invoice's line in it.
    // Since apertura builds the list, its messages and questions can appear while the constructor
    // is still running.
    creaControlli();
    creaTabelle();
    Inizializzazione();
    apertura();
}

TGenFattForm::~TGenFattForm() = default;

TTabXForm* TGenFattForm::contesto() const { return Modulo->Contesto(); }

void TGenFattForm::creaControlli()
{
    auto* radice = new QVBoxLayout(this);
    auto* alto = new QGridLayout;
    radice->addLayout(alto);
    // Puts a button and its field in neighbouring columns of the grid. The button is returned
    // through the reference, while the field must already exist, which is why the combo is created
    // before its call.
    auto coppia = [&](int riga, int colonna, QPushButton*& b, const QString& testo, QWidget* campo) {
        b = new QPushButton(testo, this);
        alto->addWidget(b, riga, colonna);
        alto->addWidget(campo, riga, colonna + 1);
    };
    auto campo = [&](QLineEdit*& e) {
        e = new QLineEdit(this);
        return e;
    };
    coppia(0, 0, ButtonDataIniziale, QStringLiteral("Data iniziale"), campo(EditDataIniziale));
    coppia(1, 0, ButtonDataFinale, QStringLiteral("Data finale"), campo(EditDataFinale));
    coppia(0, 2, ButtonPersonaIniziale, QStringLiteral("Cliente &iniziale"), campo(EditPersonaIniziale));
    coppia(1, 2, ButtonPersonaFinale, QStringLiteral("Cliente &finale"), campo(EditPersonaFinale));
    ComboLineaFatt = new QComboBox(this);
    coppia(2, 0, ButtonLineaFatt, QStringLiteral("Linea fatt."), ComboLineaFatt);
    coppia(2, 2, ButtonDataFatt, QStringLiteral("Data fatt."), campo(EditDataFatt));
    coppia(3, 2, ButtonNumeroFatt, QStringLiteral("Numero fatt."), campo(EditNumeroFatt));
    CheckOrdinaRagSoc = new QCheckBox(QStringLiteral("Ordina per Rag. Soc."), this);
    alto->addWidget(CheckOrdinaRagSoc, 3, 0);

    auto* gruppo = new QGroupBox(QStringLiteral("Opz. ribaltamento"), this);
    auto* lg = new QVBoxLayout(gruppo);
    const char* const opzioni[] = {"Tutto (eccetto frasi da escludere)", "Solo righe con articoli",
                                   "Righe con articoli e con Desc.Agg.", "Righe con quantità e Desc.Agg."};
    // The position of a button in this array is the option number that Opzione returns and that
    // the transfer receives. Reordering the texts would change what is sent to the library.
    for (int i = 0; i < 4; ++i) {
        RadioOpzRibaltamento[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), gruppo);
        lg->addWidget(RadioOpzRibaltamento[i]);
    }
    // Radio buttons sharing a parent exclude each other, so checking the first here leaves exactly
    // one checked from the start.
    RadioOpzRibaltamento[0]->setChecked(true);
    alto->addWidget(gruppo, 0, 4, 4, 1);

    auto* pulsanti = new QHBoxLayout;
    radice->addLayout(pulsanti);
    auto pulsante = [&](QPushButton*& b, const QString& testo) {
        b = new QPushButton(testo, this);
        pulsanti->addWidget(b);
    };
    pulsante(ButtonGeneraListaPersone, QStringLiteral("Genera &lista clienti"));
    pulsante(ButtonDettagli, QStringLiteral("&Dettagli del cliente"));
    pulsante(ButtonSelezionaTutto, QStringLiteral("&Seleziona tutto"));
    pulsante(ButtonDeselezionaTutto, QStringLiteral("Deseleziona &tutto"));
    pulsante(ButtonGeneraFatture, QStringLiteral("&Genera righe fattura"));
    pulsante(ButtonChiudi, QStringLiteral("&Chiudi"));

    LabelLista = new QLabel(QStringLiteral("Lista bolle:"), this);
    radice->addWidget(LabelLista);
    GridAntepGen = new QTableView(this);
    GridAntepGen->setObjectName(QStringLiteral("GridAntepGen"));
    GridAntepGen->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAntepGen->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model starts without a dataset. Until apertura assigns one, data colours from a null
    // dataset and GridAntepGenDblClick does nothing.
    Modello = new TModelloAntepGen(nullptr, this);
    GridAntepGen->setModel(Modello);
    radice->addWidget(GridAntepGen, 3);

    auto* basso = new QHBoxLayout;
    radice->addLayout(basso);
    PanelInfoDDT = new QFrame(this);
    auto* lp = new QHBoxLayout(PanelInfoDDT);
    // This label must stay the first one created in the panel: for purchases Inizializzazione
    // finds it as the first QLabel child and changes its text. Placing LabelTotDDT before it would
    // overwrite the count instead.
    lp->addWidget(new QLabel(QStringLiteral("Bolle elaborate:"), PanelInfoDDT));
    LabelTotDDT = new QLabel(QStringLiteral("0"), PanelInfoDDT);
    lp->addWidget(LabelTotDDT);
    basso->addWidget(PanelInfoDDT);
    Label1 = new QLabel(QStringLiteral("Info:"), this);
    basso->addWidget(Label1);
    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setReadOnly(true);
    radice->addWidget(MemoInfo, 1);

    // The buttons beside the read-only fields only move the focus there.
    for (auto [b, e] : {std::pair{ButtonDataIniziale, EditDataIniziale}, std::pair{ButtonDataFinale, EditDataFinale},
                        std::pair{ButtonDataFatt, EditDataFatt}, std::pair{ButtonNumeroFatt, EditNumeroFatt}})
        connect(b, &QPushButton::clicked, e, [e = e] { e->setFocus(); });
    connect(ButtonGeneraListaPersone, &QPushButton::clicked, this, [this] { ButtonGeneraListaPersoneClick(); });
    connect(ButtonDettagli, &QPushButton::clicked, this, [this] { ButtonDettagliClick(); });
    connect(ButtonSelezionaTutto, &QPushButton::clicked, this, [this] { ButtonSelezionaTuttoClick(); });
    connect(ButtonDeselezionaTutto, &QPushButton::clicked, this, [this] { ButtonDeselezionaTuttoClick(); });
    // Exceptions are caught in the slot because Qt does not support letting them pass through its
    // event loop. The run itself handles a failed header update; whatever else is thrown as
    // std::exception ends up in this message.
    connect(ButtonGeneraFatture, &QPushButton::clicked, this, [this] {
        try {
            ButtonGeneraFattureClick();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno durante la generazione delle righe fattura\r") + QString::fromUtf8(e.what()));
        }
    });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(GridAntepGen, &QTableView::doubleClicked, this, [this] { GridAntepGenDblClick(); });
    // F3 does the same as a double click, so rows can be marked from the keyboard.
    GridAntepGen->installEventFilter(new FiltroTasti(this, [this] { GridAntepGenDblClick(); }));
}

// Declares the three tables held in memory: TabAntepGen has a row per group of notes, TabDettagli
// the notes of one group, TabAntepGen2 the notes of the groups together, which is what the user
// sees and the run reads. The field names must match those in kCampiGruppo and in the copying
// loops of apertura, as they are looked up by name at run time.
void TGenFattForm::creaTabelle()
{
    using plat::FieldType;
    // Adds the columns common to a group and to a note. With conSpese the two charges are totals
    // over the group, without it they belong to the single note; the names differ so that a total
    // is not copied onto a note by mistake.
    auto campiGruppo = [](plat::MemTable& t, bool conSpese) {
        t.addField(QStringLiteral("LettEs"), FieldType::Text, 1);
        t.addField(QStringLiteral("ProtEsAgenziaEntrate"), FieldType::Text, 50);
        t.addField(QStringLiteral("DataProtEsAgenziaEntrate"), FieldType::Date);
        t.addField(QStringLiteral("CodicePagamento"), FieldType::Text, 10);
        t.addField(QStringLiteral("DecorrenzaPagamento"), FieldType::Date);
        t.addField(QStringLiteral("CodiceBanca"), FieldType::Text, 10);
        t.addField(QStringLiteral("Banca"), FieldType::Text, 55);
        t.addField(QStringLiteral("CodiceABI"), FieldType::Text, 8);
        t.addField(QStringLiteral("CodiceCAB"), FieldType::Text, 6);
        t.addField(QStringLiteral("NContoCorrente"), FieldType::Text, 30);
        t.addField(QStringLiteral("CodiceAgente"), FieldType::Text, 10);
        if (conSpese) {
            t.addField(QStringLiteral("TotSpeseTrasporto"), FieldType::Double);
            t.addField(QStringLiteral("TotSpeseImballo"), FieldType::Double);
        } else {
            t.addField(QStringLiteral("SpeseTrasporto"), FieldType::Double);
            t.addField(QStringLiteral("SpeseImballo"), FieldType::Double);
        }
        t.addField(QStringLiteral("Divisa"), FieldType::Text, 10);
        t.addField(QStringLiteral("Cambio"), FieldType::Double);
        t.addField(QStringLiteral("MostraInValuta"), FieldType::Text, 1);
        t.addField(QStringLiteral("SpeseBolli"), FieldType::SmallInt);
    };
    TabAntepGen.addField(QStringLiteral("TipoDoc"), FieldType::Text, 10);
    TabAntepGen.addField(QStringLiteral("Persona"), FieldType::Text, 10);
    TabAntepGen.addField(QStringLiteral("RagSoc"), FieldType::Text, 64);
    TabAntepGen.addField(QStringLiteral("Tot"), FieldType::Integer);
    campiGruppo(TabAntepGen, true);
    TabAntepGen.open();
    TabAntepGen.fieldByName(QStringLiteral("Persona")).displayLabel = Variante.Persona;

    TabDettagli.addField(QStringLiteral("ID"), FieldType::Integer);
    TabDettagli.addField(QStringLiteral("Persona"), FieldType::Text, 10);
    TabDettagli.addField(QStringLiteral("RagSoc"), FieldType::Text, 64);
    TabDettagli.addField(QStringLiteral("DataDocumento"), FieldType::Date);
    TabDettagli.addField(QStringLiteral("NDocumento"), FieldType::Text, 20);
    TabDettagli.addField(QStringLiteral("Linea"), FieldType::Text, 10);
    TabDettagli.addField(QStringLiteral("SpeseImballo"), FieldType::Double);
    TabDettagli.addField(QStringLiteral("SpeseTrasporto"), FieldType::Double);
    // ButtonDettagliClick fills this with 0; the value the user works on is the one in
    // TabAntepGen2, set by apertura from the dates.
    TabDettagli.addField(QStringLiteral("Escl"), FieldType::SmallInt);
    TabDettagli.open();
    TabDettagli.fieldByName(QStringLiteral("Persona")).displayLabel = Variante.Persona;

    TabAntepGen2.addField(QStringLiteral("ID"), FieldType::Integer);
    TabAntepGen2.addField(QStringLiteral("Linea"), FieldType::Text, 10);
    TabAntepGen2.addField(QStringLiteral("TipoDoc"), FieldType::Text, 10);
    TabAntepGen2.addField(QStringLiteral("DataDocumento"), FieldType::Date);
    TabAntepGen2.addField(QStringLiteral("NDocumento"), FieldType::Text, 20);
    TabAntepGen2.addField(QStringLiteral("Persona"), FieldType::Text, 10);
    TabAntepGen2.addField(QStringLiteral("RagSoc"), FieldType::Text, 64);
    TabAntepGen2.addField(QStringLiteral("Escl"), FieldType::SmallInt);
    // Stays NULL for a note that passed its checks; kErrore is the one value written to it.
    TabAntepGen2.addField(QStringLiteral("Status"), FieldType::Text, 6);
    campiGruppo(TabAntepGen2, false);
    TabAntepGen2.open();
}

void TGenFattForm::Inizializzazione()
{
    TTabXForm* ctx = contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    setCaption(Variante.Titolo + QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    if (Acquisto) {
        ButtonPersonaIniziale->setText(QStringLiteral("Fornitore &iniziale"));
        ButtonPersonaFinale->setText(QStringLiteral("Fornitore &finale"));
        ButtonGeneraListaPersone->setText(QStringLiteral("Genera &lista fornitori"));
        ButtonDettagli->setText(QStringLiteral("&Dettagli del fornitore"));
        // Reaches the caption through the panel because it has no member of its own, relying on
        // its being the first label created there.
        PanelInfoDDT->findChildren<QLabel*>().first()->setText(QStringLiteral("Bolle car. elab.:"));
    }
    // The invoice number is shown for purchases alone, where its being filled or empty also
    // decides which transfer method runs.
    ButtonNumeroFatt->setVisible(Acquisto);
    EditNumeroFatt->setVisible(Acquisto);
    LineeDestinazione.clear();
    // A snapshot transaction that does not wait: its reads see the database as it was when the
    // transaction began, and a conflict with another user's write is reported at once instead of
    // hanging the form. The parameters must be set before the transaction starts below.
    Transazione2.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    Transazione2.restart();

    // The blank first entry lets the combo show no line; LineaFattura then returns empty and the
    // list is not built.
    ComboLineaFatt->addItem(QString());
    plat::Query q(&ctx->IBDatabase1, &Transazione2);
    ImpostaIstruzione(q, QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = :TIPO ORDER BY NOME"),
                      {{QStringLiteral("TIPO"), QString::fromLatin1(Variante.TipoLineaFatt)}});
    for (q.open(); !q.eof(); q.next()) ComboLineaFatt->addItem(q.field(0)->asString().trimmed());
    q.close();
    // Done after the controls exist. The line below then centres the form when the loading has not
    // moved it.
    CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, Modulo->CodiceProgetto, ctx->IBDatabase1);
    // Never placed by the user: centred on the screen, whole.
    if (!testAttribute(Qt::WA_Moved)) setCentredOnScreen(true);
}

// Reads the invoice, fixes the fields to its values and builds the list of notes. Control passes
// through ComboLineaFattSelect for the note lines, ButtonGeneraListaPersoneClick for the groups
// and ButtonDettagliClick for the notes of each group; the result is gathered in TabAntepGen2 and
// sorted. Without groups the form stays open with its working buttons disabled.
void TGenFattForm::apertura()
{
    TTabXForm* ctx = contesto();
    bool ok = false;
    // If the ID is not a number the parameter is NULL. A comparison with NULL is not true in SQL,
    // so no header is found, the line stays empty and the list is refused with a message.
    const qint64 id = IDFattura.toLongLong(&ok);
    plat::Query q(&ctx->IBDatabase1, &Transazione2);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, LINEA, ") + QString::fromLatin1(Variante.ColonnaPersona) +
                          QStringLiteral(" AS PERSONA FROM ") + QString::fromLatin1(Variante.Testata) +
                          QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), ok ? QVariant(id) : QVariant()}});
    q.open();
    if (!q.eof()) {
        // A NULL date stays an invalid QDate; it is passed on as such to DataDDTEsclusa, and the
        // date field is left empty, which stops the run later.
        dataFattura_ = q.field(0)->isNull() ? QDate() : q.field(0)->asDate();
        EditDataFatt->setText(dataFattura_.isValid() ? plat::dateToStr(dataFattura_) : QString());
        EditNumeroFatt->setText(q.field(1)->asString().trimmed());
        const QString linea = q.field(2)->asString().trimmed();
        const QString persona = q.field(3)->asString().trimmed();
        // The list is for the one customer or supplier of the invoice, so both ends of the range
        // show the same code. PersonaFattura reads it back from the first field.
        EditPersonaIniziale->setText(persona);
        EditPersonaFinale->setText(persona);
        ComboLineaFatt->setCurrentIndex(linea.isEmpty() ? -1 : ComboLineaFatt->findText(linea));
    } else {
        ComboLineaFatt->setCurrentIndex(-1);
    }
    q.close();
    // Tab passes over these fields, but a click still reaches them so that their text can be
    // selected.
    for (QLineEdit* e : {EditDataFatt, EditNumeroFatt, EditPersonaIniziale, EditPersonaFinale, EditDataIniziale, EditDataFinale}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, kClBackground);
        e->setPalette(p);
    }
    ComboLineaFatt->setEnabled(false);
    // No signal of the combo is connected, so setting its index does not load the note lines. This
    // call does, and must come before the list is built because filtroNote needs them.
    ComboLineaFattSelect();

    CheckOrdinaRagSoc->setVisible(false);
    // The first part is false when a line is missing, the user declines or the writing fails; the
    // second when everything worked but no note qualifies. Both cases end in the same disabled
    // state.
    const bool gruppi = ButtonGeneraListaPersoneClick() && !TabAntepGen.isEmpty();
    ButtonGeneraFatture->setText(QStringLiteral("&Genera righe fattura"));
    if (!gruppi) {
        ButtonGeneraListaPersone->setEnabled(false);
        ButtonDettagli->setEnabled(false);
        ButtonGeneraFatture->setEnabled(false);
        LabelLista->setText(Acquisto ? QStringLiteral("Lista fornitori:") : QStringLiteral("Lista clienti:"));
        Modello->setDataset(&TabAntepGen);
        return;
    }

    // Read once for the whole loop and passed to DataDDTEsclusa with the two dates.
    const bool limite = Modulo->ValoreTabX(QStringLiteral("LimiteDataDdtFT"), false).trimmed() == QLatin1String("1");
    QDate prima, ultima;
    for (TabAntepGen.first(); !TabAntepGen.eof(); TabAntepGen.next()) {
        // Refills TabDettagli from the group TabAntepGen stands on, so the outer loop must move
        // that table's cursor and not read it by row number.
        ButtonDettagliClick();
        for (TabDettagli.first(); !TabDettagli.eof(); TabDettagli.next()) {
            TabAntepGen2.append();
            auto copia = [&](plat::Dataset& da, const char* campo) {
                TabAntepGen2.fieldByName(QString::fromLatin1(campo)).setValue(da.fieldByName(QString::fromLatin1(campo)).value());
            };
            // Columns of the note come from TabDettagli, those shared by the group from
            // TabAntepGen. Copying by name keeps this independent of the order of the columns in
            // the three tables.
            for (const char* c : {"ID", "Linea", "DataDocumento", "NDocumento", "SpeseTrasporto", "SpeseImballo"}) copia(TabDettagli, c);
            for (const char* c : kCampiGruppo) copia(TabAntepGen, c);
            copia(TabAntepGen, "SpeseBolli");
            const QDate data = TabDettagli.fieldByName(QStringLiteral("DataDocumento")).asDate();
            // A note excluded by its date stays in the list with Escl 1, and the user can bring it
            // back with a double click; the run then asks for confirmation.
            TabAntepGen2.fieldByName(QStringLiteral("Escl")).setValue(DataDDTEsclusa(data, dataFattura_, limite) ? 1 : 0);
            // Must come after the copy and before post: the check reads ID, date and number from
            // the record being appended, and Status is set on that same record.
            if (!VerificaRegolaritaDett()) TabAntepGen2.fieldByName(QStringLiteral("Status")).setValue(kErrore);
            TabAntepGen2.post();
            // The range shown above the list covers excluded and faulty notes as well. With notes
            // of 3, 10 and 7 May it becomes 3 to 10 May; notes without a date do not count.
            if (data.isValid()) {
                if (!prima.isValid() || data < prima) prima = data;
                if (!ultima.isValid() || data > ultima) ultima = data;
            }
        }
    }

    // By date, then number as text without regard to case.
    const int nc = TabAntepGen2.fieldCount();
    const int cData = TabAntepGen2.fieldIndex(QStringLiteral("DataDocumento"));
    const int cNum = TabAntepGen2.fieldIndex(QStringLiteral("NDocumento"));
    // The records are copied out, sorted and appended again. TabAntepGen2 is not tied to
    // noteGruppi_ by row number, so it may be reordered, whereas TabAntepGen may not.
    std::vector<std::vector<QVariant>> righe(size_t(TabAntepGen2.recordCount()));
    for (int r = 0; r < TabAntepGen2.recordCount(); ++r)
        for (int c = 0; c < nc; ++c) righe[size_t(r)].push_back(TabAntepGen2.rowValue(r, c));
    // Numbers compare as text, so on the same day "10" comes before "9". Notes without a date come
    // first, since an invalid QDate is less than a valid one, and equal keys keep their group
    // order.
    std::stable_sort(righe.begin(), righe.end(), [&](const auto& a, const auto& b) {
        const QDate da = a[size_t(cData)].toDate(), db = b[size_t(cData)].toDate();
        if (da != db) return da < db;
        return a[size_t(cNum)].toString().compare(b[size_t(cNum)].toString(), Qt::CaseInsensitive) < 0;
    });
    // The table can be emptied now because righe holds copies of the values.
    TabAntepGen2.emptyTable();
    for (const auto& r : righe) {
        TabAntepGen2.append();
        for (int c = 0; c < nc; ++c) TabAntepGen2.field(c)->setValue(r[size_t(c)]);
        TabAntepGen2.post();
    }
    TabAntepGen2.first();
    // The grid gets the table once it is complete and sorted. From here GridAntepGenDblClick
    // accepts clicks, as it checks that this is the table shown.
    Modello->setDataset(&TabAntepGen2);
    ButtonDettagli->setEnabled(false);
    // The list is built once per opening. Building it again would refill the groups and not
    // TabAntepGen2, which the run reads.
    ButtonGeneraListaPersone->setEnabled(false);
    EditDataIniziale->setText(prima.isValid() ? plat::dateToStr(prima) : QString());
    EditDataFinale->setText(ultima.isValid() ? plat::dateToStr(ultima) : QString());
    LabelLista->setText(QStringLiteral("Lista bolle:"));
}

QString TGenFattForm::LineaFattura() const { return ComboLineaFatt->currentText().trimmed(); }
QString TGenFattForm::PersonaFattura() const { return EditPersonaIniziale->text().trimmed(); }

// Loads the note lines whose destination is the invoice's line. LineeDestinazione is emptied
// first, so after a change or an empty line no names of an earlier one remain. An empty result is
// reported here and again refused by ButtonGeneraListaPersoneClick.
void TGenFattForm::ComboLineaFattSelect()
{
    LineeDestinazione.clear();
    const QString linea = LineaFattura();
    if (linea.isEmpty()) return;
    plat::Query q(&contesto()->IBDatabase1, &Transazione2);
    ImpostaIstruzione(q, QStringLiteral("SELECT NOME FROM LINEE WHERE LINEADESTINAZIONE = :LINEA AND TIPO = :TIPO"),
                      {{QStringLiteral("LINEA"), linea}, {QStringLiteral("TIPO"), QString::fromLatin1(Variante.TipoLineaNote)}});
    for (q.open(); !q.eof(); q.next()) LineeDestinazione << q.field(0)->asString().trimmed();
    q.close();
    if (LineeDestinazione.isEmpty())
        Avviso(QStringLiteral("Attenzione: non è stata impostata nessuna linea DDT") + Variante.SuffissoFatture +
               QStringLiteral(" con destinazione ") + linea);
}

// ---------------------------------------------------------------- list building

QString TGenFattForm::filtroNote(ParametriSql& p) const
{
    // The party invoiced is the note's invoice holder if it has one, otherwise its own customer or
    // supplier. A note of C1 with holder H9 is listed on an invoice to H9 and not on one to C1.
    const QString persona = QStringLiteral("COALESCE(A.CODICEINTESTATARIOFATT, A.") + QString::fromLatin1(Variante.ColonnaPersona) +
                            QLatin1Char(')');
    QStringList linee;
    for (int i = 0; i < LineeDestinazione.size(); ++i) {
        // One parameter per line: two lines give "A.LINEA = :LINEA0 OR A.LINEA = :LINEA1", which
        // the return below puts in brackets so that the OR does not weaken the other conditions.
        linee << QStringLiteral("A.LINEA = :LINEA%1").arg(i);
        p.push_back({QStringLiteral("LINEA%1").arg(i), LineeDestinazione[i]});
    }
    p.push_back({QStringLiteral("PERSONA"), PersonaFattura()});
    p.push_back({QStringLiteral("COLLEGATO"), QString::fromLatin1(Variante.Collegato)});
    // Table and column names come from the variant and are joined into the text, while the values
    // travel as parameters. A note whose type is not in TIPIDOC has a NULL DAFATTURARE and is
    // dropped by the WHERE in spite of the left join.
    return QStringLiteral(" FROM ") + QString::fromLatin1(Variante.Note) + QStringLiteral(" A LEFT JOIN ") +
           QString::fromLatin1(Variante.TabellaPersona) + QStringLiteral(" B ON (") + persona +
           QStringLiteral(" = B.CODICE) LEFT JOIN TIPIDOC C ON (A.TIPODOCUMENTO = C.TIPODOCUMENTO) "
                          "LEFT JOIN LINEE E ON (A.LINEA = E.NOME) ") +
           QStringLiteral("%JOIN% WHERE ((A.FATTURATO = '0') OR (A.FATTURATO IS NULL)) AND (C.DAFATTURARE = '1') "
                          "AND ((C.COLLEGATOACLIOFOR = :COLLEGATO) OR (C.COLLEGATOACLIOFOR IS NULL)) AND (") +
           persona + QStringLiteral(" = :PERSONA) AND (") + linee.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Builds the groups in two phases: fase1 reads the notes and stores their type, fase2 groups them.
// True means that both ran, even if no note was found, so the caller must also look at
// TabAntepGen; false means that it stopped at a missing line, a refusal or a failed write.
bool TGenFattForm::ButtonGeneraListaPersoneClick()
{
    const QString linea = LineaFattura();
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Specificare una linea fatture"));
        return false;
    }
    if (LineeDestinazione.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: non è stata impostata nessuna linea DDT con destinazione ") + linea);
        return false;
    }
    QString predefinito;
    {
        // The inner block ends the query before fase1 restarts the transaction it reads in.
        plat::Query q(&contesto()->IBDatabase1, &Transazione2);
        ImpostaIstruzione(q, QStringLiteral("SELECT TIPODOCDEFELAB, TIPODOCDEFELAB2 FROM LINEE WHERE NOME = :NOME"),
                          {{QStringLiteral("NOME"), linea}});
        q.open();
        if (!q.eof()) predefinito = q.field(0)->asString().trimmed();
        q.close();
    }
    // This default is the type of the notes when GENTIPODOCFATT has no rules, and is also handed
    // to TipoDocFattura when it has. Going on without one means that a note left without a type
    // gets NULL.
    if (predefinito.isEmpty() &&
        plat::messageDlg(QStringLiteral("Attenzione: la linea fatture selezionata non presenta un tipo documento di default (1). "
                                        "Continuare?"),
                         plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
        return false;

    MemoInfo->clear();
    // Table and vector are emptied together because fase2 pairs them by position. Should fase1
    // fail after this, the list is simply empty.
    TabAntepGen.emptyTable();
    noteGruppi_.clear();
    righeNote_.clear();
    auto prog = avanzamento(this, QStringLiteral("Calcolo dell'anteprima (fase 1 di 2)"));
    if (!fase1(predefinito)) return false;
    prog->Label1->setText(QStringLiteral("Calcolo dell'anteprima (fase 2 di 2)"));
    prog->Avanza(0);
    fase2();
    TabAntepGen.first();
    int tot = 0;
    // Counts notes and not groups: groups of 3 and 2 notes show 5.
    for (const auto& g : noteGruppi_) tot += int(g.size());
    PanelInfoDDT->setVisible(true);
    LabelTotDDT->setText(QString::number(tot));
    // The progress window is closed before segnalazioni, which may open a modal window and would
    // otherwise leave it on screen meanwhile.
    prog.reset();
    segnalazioni();
    return true;
}

// Reads the candidates with their rows in one pass, finds each note's prevailing VAT code, derives
// its invoice type and writes that type to the notes in the database. It leaves lette_ sorted by
// ID for fase2 and righeNote_ for the checks. A failed write is reported and returns false.
bool TGenFattForm::fase1(const QString& predefinito)
{
    TTabXForm* ctx = contesto();
    // Starts a fresh snapshot, so notes invoiced by others since the last read no longer appear.
    Transazione2.restart();
    lette_.clear();
    plat::Query q(&ctx->IBDatabase1, &Transazione2);
    std::vector<TRegolaTipoDoc> regole;
    ImpostaIstruzione(q, QStringLiteral("SELECT TIPODOCDDT, CODICEIVAPREMINENTE, TIPOPAGAMENTO, TIPODOCFATT FROM GENTIPODOCFATT"), {});
    for (q.open(); !q.eof(); q.next()) {
        TRegolaTipoDoc r;
        r.TipoDDT = q.field(0)->asString().trimmed();
        // A NULL code leaves the rule's VAT code unset, which is not the same as a code of 0.
        if (!q.field(1)->isNull()) r.CodiceIva = q.field(1)->asInteger();
        r.TipoPagamento = q.field(2)->asString().trimmed();
        r.TipoFattura = q.field(3)->asString().trimmed();
        regole.push_back(r);
    }
    q.close();

    // The candidates and their rows, once, in the engine's order of the
    // join (nothing for it to sort): the notes are put in the order of their
    // IDs and each note's rows in the order of their numbers here.
    ParametriSql p;
    // The join with the rows repeats a note once per row: a note with three rows comes three
    // times, one without rows comes once with NULLs in the row columns. The loop below separates
    // the two levels again.
    const QString filtro = filtroNote(p).replace(
        QStringLiteral("%JOIN%"), QStringLiteral("LEFT JOIN PAGAMENT F ON (A.CODICEPAGAMENTO = F.CODICE) "
                                                 "LEFT JOIN PORTO P ON (A.PORTO = P.CODICE) LEFT JOIN ") +
                                      QString::fromLatin1(Variante.RigheNote) +
                                      QStringLiteral(" R ON (R.CODICEDOCUMENTO = A.ID) LEFT JOIN CODIVA I ON (R.CODIVA = I.CODICE)"));
    plat::Statement st(&ctx->IBDatabase1, &Transazione2);
    // Values are read by position, so the order of the columns matters. From PERSONA on they must
    // follow kColonneGruppo after its first entry, and SPESEINCASSO, selected for sales alone,
    // must stay last because it is read as the final column.
    st.setSql(QStringLiteral("SELECT A.ID, A.TIPODOCUMENTO, F.TIPOPAGAMENTO, A.LINEA, A.DATADOCUMENTO, A.NDOCUMENTO, "
                             "A.SPESETRASPORTO, A.SPESEIMBALLO, P.OBBLIGOSPESETRASP, R.CODICEDOCUMENTO, R.NRIGA, I.CODICE, "
                             "R.PREZZOUNITARIO, R.QUANTITAINCIFRE, R.DESCRIZIONE, R.NOTE, R.CODIVA, R.IMPORTO, "
                             "COALESCE(A.CODICEINTESTATARIOFATT, A.") +
              QString::fromLatin1(Variante.ColonnaPersona) +
              QStringLiteral(") AS PERSONA, B.RAGSOC, COALESCE(A.GENERARENOTEESENZIONE, '0') AS GENNOTEES, "
                             "A.PROTOCOLLOESAGENZIAENTRATE, A.DATAPROTESAGENZIAENTRATE, A.CODICEPAGAMENTO, "
                             "A.DECORRENZAPAGAMENTO, A.CODICEBANCA, A.BANCA, A.CODICEBANCAABI, A.CODICESPORTELLOCAB, "
                             "A.NCONTOCORRENTE, A.AGENTE, A.DIVISA, A.CAMBIO, COALESCE(A.MOSTRAINVALUTA, '0') AS MOSTRAINVAL") +
              (Acquisto ? QString() : QStringLiteral(", B.SPESEINCASSO")) + filtro);
    st.setParams(p);
    const int primoGruppo = 18;  // PERSONA: the group's values after TIPODOCFATTURA from here
    struct Riga {
        TRigaVerifica Verifica;
        std::optional<int> CodiceIva;
        double Importo = 0;
        bool ConImporto = false;
    };
    // Holds the index of a note in lette_ by its ID while reading. The sort after the loop makes
    // these indexes wrong, so from there on the lookups go by ID.
    std::map<qint64, size_t> posizione;
    std::map<qint64, std::vector<Riga>> righe;
    // Amounts summed in their column's own decimals, as the engine sums them.
    double unita = 0;
    for (st.execQuery(); !st.eof(); st.next()) {
        const qint64 id = st.field(0).asInt64();
        // The size is taken before the note is added, so it is the index the new note will have.
        // For a further row of a known note try_emplace changes nothing and returns the existing
        // entry.
        auto [dove, nuova] = posizione.try_emplace(id, lette_.size());
        if (nuova) {
            NotaLetta l;
            NotaGruppo& n = l.Nota;
            n.ID = id;
            l.TipoDocumento = st.field(1).asString().trimmed();
            l.TipoPagamento = st.field(2).asString().trimmed();
            n.Linea = st.field(3).asString().trimmed();
            n.Data = st.field(4).isNull() ? QDate() : st.field(4).asDate();
            n.NDocumento = st.field(5).asString().trimmed();
            n.SpeseTrasporto = st.field(6).isNull() ? 0 : st.field(6).asFloat();
            n.SpeseImballo = st.field(7).isNull() ? 0 : st.field(7).asFloat();
            n.ObbligoSpese = st.field(8).asString().trimmed() == QLatin1String("1");
            for (int c = primoGruppo; c < st.fieldCount(); ++c) {
                const plat::Value f = st.field(c);
                // The marker keeps NULL apart from empty text, so a note with a NULL bank and one
                // with a blank bank fall into different groups.
                l.Chiave << (f.isNull() ? QStringLiteral("\x01") : f.asString());
            }
            // Entry i of kColonneGruppo is column primoGruppo + i - 1: PERSONA, entry 1, is column
            // 18 and MOSTRAINVAL, entry 16, is column 33. Entry 0 is skipped because the type is
            // not known yet.
            for (size_t i = 1; i < std::size(kColonneGruppo); ++i)
                l.Gruppo.push_back(valoreODNull(st.field(primoGruppo + int(i) - 1)));
            if (!Acquisto) {
                const plat::Value s = st.field(st.fieldCount() - 1);
                // SPESEINCASSO of 2 or 4 sets the flag that ends up in SpeseBolli; NULL and other
                // values give 0, and for purchases the column is not read.
                l.Bolli = !s.isNull() && (s.asInteger() == 2 || s.asInteger() == 4) ? 1 : 0;
            }
            lette_.push_back(std::move(l));
        }
        if (st.field(9).isNull()) continue;  // a note without rows
        lette_[dove->second].ConRighe = true;
        Riga r;
        r.Verifica.NRiga = st.field(10).asInteger();
        // Tests the code found in CODIVA, while CodiceIva below takes the one written in the row.
        // A row with a code missing from that table is thus reported as invalid but still counts
        // in the sums.
        r.Verifica.CodiceIvaValido = !st.field(11).isNull();
        // A NULL price leaves Prezzo as it was initialised, which keeps a missing price distinct
        // from one read as 0.
        if (!st.field(12).isNull()) r.Verifica.Prezzo = st.field(12).asFloat();
        r.Verifica.ConQuantita = !st.field(13).isNull();
        r.Verifica.Descrizione = st.field(14).asString();
        r.Verifica.Note = st.field(15).asString();
        if (!st.field(16).isNull()) r.CodiceIva = st.field(16).asInteger();
        r.ConImporto = !st.field(17).isNull();
        if (r.ConImporto) r.Importo = st.field(17).asFloat();
        righe[id].push_back(std::move(r));
    }
    // Turns the decimals of IMPORTO into a factor: 2 decimals give 100. Amounts of 10.10 and 20.20
    // are then added as 1010 and 2020 and give exactly 3030, without the binary rounding errors
    // that could break a tie between two codes. With no decimals unita stays 0 and plain values
    // are added.
    if (st.fieldDef(17).scale > 0) unita = std::pow(10.0, st.fieldDef(17).scale);
    st.close();
    // From here the notes are in ID order, which also fixes the order in which fase2 creates the
    // groups.
    std::sort(lette_.begin(), lette_.end(), [](const NotaLetta& a, const NotaLetta& b) { return a.Nota.ID < b.Nota.ID; });
    for (NotaLetta& l : lette_) {
        auto it = righe.find(l.Nota.ID);
        // A note without rows gets no entry in righeNote_; VerificaRegolaritaDett later checks it
        // against an empty list.
        if (it == righe.end()) continue;
        std::vector<Riga>& rr = it->second;
        std::stable_sort(rr.begin(), rr.end(), [](const Riga& a, const Riga& b) { return a.Verifica.NRiga < b.Verifica.NRiga; });
        std::vector<TRigaVerifica>& verifica = righeNote_[l.Nota.ID];
        for (const Riga& r : rr) verifica.push_back(r.Verifica);
        // Without rules the type is the default for every note, so the sums would serve no
        // purpose. The rows for the checks have been stored by now.
        if (regole.empty()) continue;
        // The prevailing VAT code: the largest sum of the amounts, a code
        // without amounts as the smallest; between equal sums the first
        // code, NULL before the others.
        std::map<std::optional<int>, std::pair<double, bool>> somme;
        for (const Riga& r : rr) {
            auto& [somma, conImporto] = somme[r.CodiceIva];
            // A NULL amount adds nothing, but its code still gets an entry in the map and can
            // prevail if no other code has amounts.
            if (r.ConImporto) somma += unita > 0 ? std::round(r.Importo * unita) : r.Importo;
            conImporto = conImporto || r.ConImporto;
        }
        bool trovata = false;
        double migliore = 0;
        for (const auto& [codice, s] : somme) {
            // A code with no amounts ranks below even a negative sum: against a code totalling
            // -50.00 it loses, yet alone in the note it is still chosen.
            const double somma = !s.second ? -1e300 : unita > 0 ? s.first / unita : s.first;
            // The strict comparison keeps the earlier entry when sums are equal. With 30.30 for
            // both code 10 and code 22, the map yields 10 first and 10 stays. An unset code sorts
            // before the numbers.
            if (!trovata || somma > migliore) {
                l.CodiceIva = codice;
                migliore = somma;
                trovata = true;
            }
        }
    }

    // The notes by the type they take. The most frequent type is written
    // with one statement over the candidates' filter, the others by their
    // IDs in blocks of a fixed size (the last block padded with its own last
    // ID, so the text and its preparation serve every block).
    std::map<QString, std::vector<qint64>> perTipo;
    for (NotaLetta& n : lette_) {
        // The VAT code is passed only for a note with rows; otherwise the rule choice gets no
        // code.
        n.Tipo = regole.empty() ? predefinito
                                : TipoDocFattura(regole, n.TipoDocumento, n.ConRighe ? n.CodiceIva : std::nullopt,
                                                 n.TipoPagamento, predefinito);
        perTipo[n.Tipo].push_back(n.Nota.ID);
    }
    // An empty type is written as NULL, so the column does not receive an empty string.
    auto valoreTipo = [](const QString& tipo) { return tipo.isEmpty() ? QVariant() : QVariant(tipo); };
    // Finds the window opened by ButtonGeneraListaPersoneClick among the form's children. It may
    // be absent, hence the tests before its use.
    auto* prog = findChild<TInfoElabForm*>();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, Transazione2);
        const QString aggiorna = QStringLiteral("UPDATE ") + QString::fromLatin1(Variante.Note) +
                                 QStringLiteral(" SET TIPODOCFATTURA = :TIPO WHERE ID IN (");
        auto prevale = perTipo.end();
        // Between types with equally many notes the first in the map stays, because a later one
        // must have strictly more. With no candidates prevale stays at the end and nothing is
        // written.
        for (auto it = perTipo.begin(); it != perTipo.end(); ++it)
            if (prevale == perTipo.end() || it->second.size() > prevale->second.size()) prevale = it;
        size_t fatti = 0;
        if (prevale != perTipo.end()) {
            ParametriSql pf;
            const QString filtroTutte = filtroNote(pf).replace(QStringLiteral("%JOIN%"), QString());
            pf.push_back({QStringLiteral("TIPO"), valoreTipo(prevale->first)});
            // Gives the most frequent type to all the candidates, including those of other types,
            // which the loop below corrects by ID. The order is therefore essential: run last,
            // this statement would overwrite the corrections.
            ambito.Esegui(QStringLiteral("MERGE INTO ") + QString::fromLatin1(Variante.Note) + QStringLiteral(" N USING (SELECT A.ID") +
                              filtroTutte +
                              QStringLiteral(") S ON (N.ID = S.ID) WHEN MATCHED THEN UPDATE SET TIPODOCFATTURA = :TIPO"),
                          pf);
            fatti += prevale->second.size();
            if (prog) prog->Avanza(percentuale(int(fatti), int(lette_.size())));
        }
        constexpr size_t kBlocco = 100;
        // The names :I0 to :I99 serve twice, in the text with their colon and as parameter names
        // without it.
        QStringList segni;
        for (size_t i = 0; i < kBlocco; ++i) segni << QStringLiteral(":I%1").arg(i);
        const QString perId = aggiorna + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
        for (auto it = perTipo.begin(); it != perTipo.end(); ++it) {
            if (it == prevale) continue;
            const std::vector<qint64>& ids = it->second;
            // With 250 IDs the blocks start at 0, 100 and 200. In the last one the index stops at
            // 249, so 50 places hold real IDs and the other 50 repeat the last, which changes
            // nothing in an IN list.
            for (size_t da = 0; da < ids.size(); da += kBlocco) {
                ParametriSql pi{{QStringLiteral("TIPO"), valoreTipo(it->first)}};
                for (size_t i = 0; i < kBlocco; ++i)
                    pi.push_back({segni[int(i)].mid(1), ids[std::min(da + i, ids.size() - 1)]});
                ambito.Esegui(perId, pi);
                // Counts the real IDs without the padding, so the sum over the types reaches the
                // number of notes and the bar reaches 100.
                fatti += std::min(kBlocco, ids.size() - da);
                if (prog) prog->Avanza(percentuale(int(fatti), int(lette_.size())));
            }
        }
        // The types become final together, after the last block; an ErroreScrittura before this
        // point skips the confirmation.
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Errore interno durante il calcolo dell'anteprima\r") + e.testo());
        return false;
    }
    return true;
}

// Groups the notes of lette_ and fills TabAntepGen, noteGruppi_ and datiNote_. Must follow fase1,
// as the type is part of the key, and needs the table and noteGruppi_ empty at the start.
void TGenFattForm::fase2()
{
    // A group is every note with exactly the same values of its columns,
    // the type it was given first; the notes in the order read.
    std::map<QString, int> indice;
    for (const NotaLetta& l : lette_) {
        const NotaGruppo& n = l.Nota;
        // The control characters are used as separators so that neighbouring values do not run
        // together: "A","BC" and "AB","C" give different keys. An empty type gets the same marker
        // as NULL.
        const QString k = (l.Tipo.isEmpty() ? QStringLiteral("\x01") : l.Tipo) + QChar(0x1f) + l.Chiave.join(QChar(0x1f));
        auto it = indice.find(k);
        if (it == indice.end()) {
            // The new group's index is taken before the vector grows and equals the number of the
            // row appended next. ButtonDettagliClick relies on this pairing.
            it = indice.emplace(k, int(noteGruppi_.size())).first;
            noteGruppi_.emplace_back();
            TabAntepGen.append();
            TabAntepGen.fieldByName(QString::fromLatin1(kCampiGruppo[0])).setValue(l.Tipo.isEmpty() ? QVariant() : QVariant(l.Tipo));
            for (size_t i = 1; i < std::size(kColonneGruppo); ++i)
                TabAntepGen.fieldByName(QString::fromLatin1(kCampiGruppo[i])).setValue(l.Gruppo[i - 1]);
            TabAntepGen.fieldByName(QStringLiteral("SpeseBolli")).setValue(l.Bolli);
            // The totals start from zero and not from NULL, because the notes, the first included,
            // are added to them below.
            TabAntepGen.fieldByName(QStringLiteral("Tot")).setValue(0);
            TabAntepGen.fieldByName(QStringLiteral("TotSpeseTrasporto")).setValue(0.0);
            TabAntepGen.fieldByName(QStringLiteral("TotSpeseImballo")).setValue(0.0);
            TabAntepGen.post();
        }
        const int g = it->second;
        noteGruppi_[size_t(g)].push_back(n);
        // Kept by ID as well, so that VerificaRegolaritaDett finds a note's charges without
        // knowing its group.
        datiNote_[n.ID] = n;
        // Notes of different groups can alternate in ID order, so the current row need not be the
        // right one and the table is moved to the group's row each time.
        TabAntepGen.moveTo(g);
        TabAntepGen.edit();
        TabAntepGen.fieldByName(QStringLiteral("Tot")).setValue(int(noteGruppi_[size_t(g)].size()));
        // Charges are summed for sales; for purchases both totals stay 0, while the single notes
        // keep their own values.
        if (!Acquisto) {
            for (auto [campo, v] : {std::pair{"TotSpeseTrasporto", n.SpeseTrasporto}, std::pair{"TotSpeseImballo", n.SpeseImballo}}) {
                plat::Field& f = TabAntepGen.fieldByName(QString::fromLatin1(campo));
                f.setValue(f.asFloat() + v);
            }
        }
        TabAntepGen.post();
    }
    // The notes now live in the groups; the keys and types read for them are no longer needed.
    lette_.clear();
}

// Lists in the memo the warnings recorded for the customers of the groups and, if there was one,
// ends with a modal notice. Does nothing for purchases or when the setting that attenuates the
// warnings is 1.
void TGenFattForm::segnalazioni()
{
    if (Acquisto || Modulo->ValoreTabX(QStringLiteral("AttenuaSegnalazCliGenFatt"), false).trimmed() == QLatin1String("1")) return;
    TTabXForm* ctx = contesto();
    ctx->IBTransaction1.startIfNeeded();
    MemoInfo->appendPlainText(QString());
    QStringList viste;
    bool titolo = false;
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    for (int r = 0; r < TabAntepGen.recordCount(); ++r) {
        const QString persona = TabAntepGen.rowValue(r, TabAntepGen.fieldIndex(QStringLiteral("Persona"))).toString().trimmed();
        // A customer can head several groups, for instance with different payment codes, but is
        // looked up and listed once.
        if (viste.contains(persona)) continue;
        viste << persona;
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.SEGNALAZIONE, A.TESTOSEGNALAZIONE, B.SEGNALAZIONE, B.TESTOSEGNALAZIONE "
                                         "FROM CLIENTI A LEFT JOIN CLIENTI B ON (B.CODICE = A.INTESTATARIOFATTURA) "
                                         "WHERE A.CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), persona}});
        q.open();
        if (!q.eof()) {
            // The customer's own warning comes first; if it has none, that of its invoice holder
            // is used. Flag and text are taken from the same record, so a text does not appear
            // under the other's flag.
            const bool propria = q.field(0)->asString().trimmed() == QLatin1String("1");
            const QString segn = (propria ? q.field(0) : q.field(2))->asString().trimmed();
            const QString testo = (propria ? q.field(1) : q.field(3))->asString();
            if (segn == QLatin1String("1")) {
                // The heading is written with the first warning found, so a run without warnings
                // adds none, and the flag then also decides whether the notice is shown.
                if (!titolo) MemoInfo->appendPlainText(QStringLiteral("Elenco segnalazioni clienti"));
                titolo = true;
                MemoInfo->appendPlainText(QStringLiteral("Cliente ") + persona + QStringLiteral(": ") + testo);
            }
        }
        q.close();
    }
    if (titolo) {
        TSegnalazSvegliaForm s(this);
        s.LabelAvviso->setText(QStringLiteral("ELABORAZIONE TERMINATA - ATTENZIONE CI SONO CLIENTI CON SEGNALAZIONI"));
        s.showModal();
    }
}

// Refills TabDettagli with the notes of the group on the current row of TabAntepGen. Besides
// serving its button it is called by apertura for each group.
void TGenFattForm::ButtonDettagliClick()
{
    TabDettagli.emptyTable();
    // The row number is used as an index into noteGruppi_, so it is checked against the vector
    // first. When it does not fit, TabDettagli stays empty, having been cleared above.
    if (TabAntepGen.isEmpty() || TabAntepGen.recNo() < 0 || size_t(TabAntepGen.recNo()) >= noteGruppi_.size()) return;
    const QVariant persona = TabAntepGen.fieldByName(QStringLiteral("Persona")).value();
    const QVariant ragSoc = TabAntepGen.fieldByName(QStringLiteral("RagSoc")).value();
    for (const NotaGruppo& n : noteGruppi_[size_t(TabAntepGen.recNo())]) {
        TabDettagli.append();
        TabDettagli.fieldByName(QStringLiteral("ID")).setValue(n.ID);
        TabDettagli.fieldByName(QStringLiteral("Persona")).setValue(persona);
        TabDettagli.fieldByName(QStringLiteral("RagSoc")).setValue(ragSoc);
        // An invalid date goes in as NULL, so that later reads can tell a missing date from a real
        // one.
        TabDettagli.fieldByName(QStringLiteral("DataDocumento")).setValue(n.Data.isValid() ? QVariant(n.Data) : QVariant());
        TabDettagli.fieldByName(QStringLiteral("NDocumento")).setValue(n.NDocumento);
        TabDettagli.fieldByName(QStringLiteral("Linea")).setValue(n.Linea);
        TabDettagli.fieldByName(QStringLiteral("SpeseImballo")).setValue(n.SpeseImballo);
        TabDettagli.fieldByName(QStringLiteral("SpeseTrasporto")).setValue(n.SpeseTrasporto);
        TabDettagli.fieldByName(QStringLiteral("Escl")).setValue(0);
        TabDettagli.post();
    }
    TabDettagli.first();
}

// Checks the note in the current record of TabAntepGen2, writes the messages to the memo and
// returns true if there were none. It needs ID, date and number already set in that record.
bool TGenFattForm::VerificaRegolaritaDett()
{
    const qint64 id = TabAntepGen2.fieldByName(QStringLiteral("ID")).asInt64();
    const plat::Field& d = TabAntepGen2.fieldByName(QStringLiteral("DataDocumento"));
    const QString data = d.isNull() ? QString() : plat::dateToStr(d.asDate());
    const QString numero = TabAntepGen2.fieldByName(QStringLiteral("NDocumento")).asString();
    // An empty list that outlives the call, so that a note without rows can be passed by reference
    // like the others.
    static const std::vector<TRigaVerifica> nessuna;
    auto r = righeNote_.find(id);
    // The index operator would add an empty entry for an unknown ID. Those met here come from the
    // groups, and fase2 stored an entry for each of them.
    const NotaGruppo& n = datiNote_[id];
    const QStringList messaggi = VerificaRegolarita(Variante, data, numero, r == righeNote_.end() ? nessuna : r->second,
                                                    n.ObbligoSpese, n.SpeseTrasporto);
    for (const QString& m : messaggi) MemoInfo->appendPlainText(m);
    return messaggi.isEmpty();
}

// ---------------------------------------------------------------- selection

void TGenFattForm::GridAntepGenDblClick()
{
    // The grid may show TabAntepGen instead, when there was nothing to transfer; its rows have no
    // Escl to switch.
    if (Modello->dataset() != &TabAntepGen2 || TabAntepGen2.isEmpty()) return;
    // Without a current cell in the grid the table's own current record is taken.
    const int riga = GridAntepGen->currentIndex().isValid() ? GridAntepGen->currentIndex().row() : TabAntepGen2.recNo();
    if (riga < 0) return;
    TabAntepGen2.moveTo(riga);
    TabAntepGen2.edit();
    plat::Field& e = TabAntepGen2.fieldByName(QStringLiteral("Escl"));
    // Switches between 0 and 1, with NULL counted as 0. A note in error can be switched too, but
    // the run and the transfer still skip it by its Status.
    e.setValue(!e.isNull() && e.asInteger() == 1 ? 0 : 1);
    TabAntepGen2.post();
    // The row's colour depends on Escl, so the visible part is redrawn to show the new state.
    GridAntepGen->viewport()->update();
}

// Writes the same Escl to the whole list: 0 puts the notes in, 1 leaves them out. Dates are not
// looked at again here; the run asks about those that do not fit.
void TGenFattForm::segnaTutti(int escl)
{
    if (TabAntepGen2.isEmpty()) return;
    const int corrente = TabAntepGen2.recNo();
    for (int r = 0; r < TabAntepGen2.recordCount(); ++r) {
        TabAntepGen2.moveTo(r);
        TabAntepGen2.edit();
        TabAntepGen2.fieldByName(QStringLiteral("Escl")).setValue(escl);
        TabAntepGen2.post();
    }
    // The loop moves the table's cursor, so it is put back on the record that was current before.
    TabAntepGen2.moveTo(corrente);
    GridAntepGen->viewport()->update();
}

// Returns the position of the checked radio button, 0 to 3, with 0 as the fallback if none is
// checked.
int TGenFattForm::Opzione() const
{
    for (int i = 0; i < 4; ++i)
        if (RadioOpzRibaltamento[i]->isChecked()) return i;
    return 0;
}

bool TGenFattForm::keyPressed(QKeyEvent*) { return false; }

void TGenFattForm::onClose(plat::CloseAction& action)
{
    Q_UNUSED(action);
    LineeDestinazione.clear();
    try {
        TTabXForm* ctx = contesto();
        // Uses the same user, form number and project code as the loading in Inizializzazione, so
        // that the position is found again.
        SalvaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, Modulo->CodiceProgetto, ctx->IBDatabase1);
    } catch (const std::exception&) {
        // A position that cannot be stored is not worth a message.
    }
}

// ---------------------------------------------------------------- the run

void TGenFattForm::ButtonGeneraFattureClick()
{
    const QString suffisso = Variante.SuffissoFatture;
    if (TabAntepGen2.isEmpty()) {
        Avviso(QStringLiteral("Nessuna bolla da riversare"));
        return;
    }
    if (EditDataFatt->text().trimmed().isEmpty()) {
        Avviso(QStringLiteral("Attenzione: specificare una data da assegnare alle fatture") + suffisso);
        return;
    }
    QDate dataFatt;
    // The date is read back from the field's text, and dataFatt is what the check of the note
    // dates uses.
    if (!plat::strToDate(EditDataFatt->text().trimmed(), dataFatt)) {
        Avviso(QStringLiteral("Attenzione: specificare una data fatt. valida"));
        return;
    }
    const bool limite = Modulo->ValoreTabX(QStringLiteral("LimiteDataDdtFT"), false).trimmed() == QLatin1String("1");

    // 3, 4. The selection: homogeneous, not empty, its dates confirmed.
    int riferimento = -1;
    // Holds the values of the first selected note, against which the other selected notes and
    // later the header are compared.
    TDatiGruppo rif;
    bool dateIncompatibili = false;
    for (int r = 0; r < TabAntepGen2.recordCount(); ++r) {
        TabAntepGen2.moveTo(r);
        // Notes in error and notes left out take no part in the comparison. If row 0 is in error
        // and row 1 excluded, row 2 becomes the reference.
        if (TabAntepGen2.fieldByName(QStringLiteral("Status")).asString() == kErrore) continue;
        if (TabAntepGen2.fieldByName(QStringLiteral("Escl")).asInteger() != 0) continue;
        const TDatiGruppo d = datiGruppo(TabAntepGen2);
        if (riferimento < 0) {
            riferimento = r;
            rif = d;
        }
        // One header can hold one agent, one bank, one payment and so on, so the selected notes
        // must agree; the first field that differs is named and the run ends.
        const QString campo = CampoDisomogeneo(rif, d);
        if (!campo.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: ci sono dei dati disomogenei nei DDT che sono stati selezionati per il "
                                  "riversamento in fattura. \r\n(controllare \"") +
                   campo + QStringLiteral("\")"));
            return;
        }
        // The dates are only noted here, so the question is asked once after the loop, however
        // many notes are concerned.
        if (DataDDTEsclusa(TabAntepGen2.fieldByName(QStringLiteral("DataDocumento")).asDate(), dataFatt, limite))
            dateIncompatibili = true;
    }
    if (riferimento < 0) {
        Avviso(QStringLiteral("Nessun record selezionato nell'anteprima"));
        return;
    }
    if (dateIncompatibili &&
        plat::messageDlg(QStringLiteral("Attenzione: tra i DDT selezionati ci sono uno o più documenti la cui data non è "
                                        "compatibile con quella della fattura. Continuare lo stesso?"),
                         plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
        return;

    // 5. The invoice against the reference note.
    TTabXForm* ctx = contesto();
    // The user may have spent a long time on the list and on the questions. A new snapshot makes
    // the header and rows read below the ones stored now.
    Transazione2.restart();
    bool ok = false;
    const qint64 id = IDFattura.toLongLong(&ok);
    const QVariant chiave = ok ? QVariant(id) : QVariant();
    plat::Query q(&ctx->IBDatabase1, &Transazione2);
    // One row is enough to know that the invoice already has priced rows. That decides whether
    // differences in the header end the run or are only announced.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 NRIGA FROM ") + QString::fromLatin1(Variante.RigheFattura) +
                          QStringLiteral(" WHERE CODICEFATTURA = :ID AND COALESCE(PREZZOUNITARIO, 0) > 0"),
                      {{QStringLiteral("ID"), chiave}});
    q.open();
    const bool conPrezzi = !q.eof();
    q.close();
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT TIPODOCUMENTO, CODICEAGENTE, CODICEBANCA, BANCA, CODICEBANCAABI, CODICESPORTELLOCAB, "
                                     "NCONTOCORRENTE, PAGAMENTO, DECORRENZAPAGAMENTO, DIVISA, CAMBIO, "
                                     "COALESCE(MOSTRAINVALUTA, '0') AS MOSTRAINVAL, PROTOCOLLOESAGENZIAENTRATE, "
                                     "DATAPROTESAGENZIAENTRATE FROM ") +
                          QString::fromLatin1(Variante.Testata) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), chiave}});
    q.open();
    TDatiGruppo testata;
    if (!q.eof()) {
        // The number is the position in the SELECT above, so the list of columns and these
        // assignments must change together. testoCampo gives the header the same text form as the
        // notes.
        auto c = [&](int i) { return testoCampo(*q.field(i)); };
        testata.TipoDoc = c(0);
        testata.CodiceAgente = c(1);
        testata.CodiceBanca = c(2);
        testata.Banca = c(3);
        testata.CodiceABI = c(4);
        testata.CodiceCAB = c(5);
        testata.NContoCorrente = c(6);
        testata.CodicePagamento = c(7);
        testata.DecorrenzaPagamento = c(8);
        testata.Divisa = c(9);
        testata.Cambio = c(10);
        testata.MostraInValuta = c(11);
        testata.ProtEsAgenziaEntrate = c(12);
        testata.DataProtEsAgenziaEntrate = c(13);
    }
    q.close();
    const QString incompatibili = QStringLiteral("Attenzione: i DDT da riversare non sono compatibili con la fattura.");
    // The document type must match even on an invoice without priced rows, because the header
    // update further down does not write it. A header that was not found has an empty type and
    // fails here unless the notes have none either.
    if (testata.TipoDoc != rif.TipoDoc) {
        Avviso(incompatibili + QStringLiteral("\r\nControllare \"TipoDoc\""));
        return;
    }
    const QStringList differenze = DifferenzeTestata(testata, rif);
    // With priced rows already present the header must not change under them, so a difference ends
    // the run. Without such rows the notes prevail and the user is told which fields will change.
    if (conPrezzi && !differenze.isEmpty()) {
        Avviso(incompatibili + QStringLiteral(" Controllare \"") + differenze.first() + QStringLiteral("\""));
        return;
    }
    // 6, 7.
    if (!differenze.isEmpty()) {
        QString testo = QStringLiteral("Attenzione: in base ai DDT, nella testata verranno cambiati:\r\n");
        for (const QString& d : differenze) testo += QStringLiteral("- ") + d + QStringLiteral("\r\n");
        Avviso(testo);
    }
    if (!Conferma(Acquisto ? QStringLiteral("Generare le righe della fattura di carico?")
                           : QStringLiteral("Generare le righe della fattura?")))
        return;

    // 8. The line's default type.
    Transazione2.restart();
    ImpostaIstruzione(q, QStringLiteral("SELECT TIPODOCDEFELAB, TIPODOCDEFELAB2 FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), LineaFattura()}});
    q.open();
    // Read here just to warn that it is missing; the types of the notes were already settled when
    // the list was built.
    const QString predefinito = q.eof() ? QString() : q.field(0)->asString().trimmed();
    q.close();
    if (predefinito.isEmpty() &&
        plat::messageDlg(QStringLiteral("Attenzione: la linea fatture") + suffisso +
                             QStringLiteral(" selezionata non presenta un tipo documento di default. Continuare?"),
                         plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
        return;

    // 9. The header takes the notes' values, committed before the library
    // works on the invoice.
    if (!differenze.isEmpty()) {
        try {
            // The selection loop left the cursor on the last row. The values must come from the
            // reference note, the one the header was compared with.
            TabAntepGen2.moveTo(riferimento);
            // Takes the typed values from the table and not the texts in rif, so dates and numbers
            // reach the statement as such and blank texts as NULL.
            auto v = [&](const char* campo) { return valoreODNull(TabAntepGen2.fieldByName(QString::fromLatin1(campo))); };
            // Zero stands for no charge, and the statement below then stores NULL in
            // SPESEBANCARIE. An amount is worked out for sales alone, with the automatic setting
            // at 1, a payment code present and a customer whose SPESEINCASSO is 3 or 4.
            double spese = 0;
            if (!Acquisto && Modulo->ValoreTabX(QStringLiteral("AssSpeseBancarieAuto"), false).trimmed() == QLatin1String("1") &&
                !rif.CodicePagamento.isEmpty()) {
                ImpostaIstruzione(q, QStringLiteral("SELECT SPESEINCASSO FROM CLIENTI WHERE CODICE = :CODICE"),
                                  {{QStringLiteral("CODICE"), PersonaFattura()}});
                q.open();
                const int incasso = q.eof() || q.field(0)->isNull() ? 0 : q.field(0)->asInteger();
                q.close();
                if (incasso == 3 || incasso == 4) spese = Arrotonda(2, Modulo->CalcolaSpeseBancarie(rif.CodicePagamento));
            }
            const QVariant prot = v("ProtEsAgenziaEntrate");
            TAmbitoScrittura ambito(ctx->IBDatabase1, Transazione2);
            ambito.Esegui(QStringLiteral("UPDATE ") + QString::fromLatin1(Variante.Testata) +
                              QStringLiteral(" SET CODICEAGENTE = :AGENTE, CODICEBANCA = :CODICEBANCA, BANCA = :BANCA, "
                                             "CODICEBANCAABI = :ABI, CODICESPORTELLOCAB = :CAB, NCONTOCORRENTE = :CONTO, "
                                             "DIVISA = :DIVISA, PAGAMENTO = :PAGAMENTO, DECORRENZAPAGAMENTO = :DECORRENZA, "
                                             "SPESEBANCARIE = :SPESE, CAMBIO = :CAMBIO, MOSTRAINVALUTA = :VALUTA, "
                                             "PROTOCOLLOESAGENZIAENTRATE = :PROT, DATAPROTESAGENZIAENTRATE = :DATAPROT "
                                             "WHERE ID = :ID"),
                          {{QStringLiteral("AGENTE"), v("CodiceAgente")},
                           {QStringLiteral("CODICEBANCA"), v("CodiceBanca")},
                           {QStringLiteral("BANCA"), v("Banca")},
                           {QStringLiteral("ABI"), v("CodiceABI")},
                           {QStringLiteral("CAB"), v("CodiceCAB")},
                           {QStringLiteral("CONTO"), v("NContoCorrente")},
                           {QStringLiteral("DIVISA"), v("Divisa")},
                           {QStringLiteral("PAGAMENTO"), v("CodicePagamento")},
                           {QStringLiteral("DECORRENZA"), v("DecorrenzaPagamento")},
                           {QStringLiteral("SPESE"), spese > 0.001 ? QVariant(spese) : QVariant()},
                           {QStringLiteral("CAMBIO"), v("Cambio")},
                           {QStringLiteral("VALUTA"), v("MostraInValuta")},
                           {QStringLiteral("PROT"), prot.isNull() ? prot : QVariant(ApiciInAccento(prot.toString()))},
                           {QStringLiteral("DATAPROT"), v("DataProtEsAgenziaEntrate")},
                           {QStringLiteral("ID"), chiave}});
            ambito.Conferma();
        } catch (const std::exception&) {
            // A std::exception in the update is reported and does not end the run: the transfer
            // below starts all the same.
            Avviso(QStringLiteral("Attenzione: non è stato possibile aggiornare la testata fatture con i dati provenienti dai DDT"));
        }
    }

    // 10, 11.
    const int opzione = Opzione();
    // Sales go through GeneraFatture; purchases take one of two methods depending on whether the
    // invoice has a number.
    const bool fatto = Acquisto ? (EditNumeroFatt->text().trimmed().isEmpty() ? GeneraFattureCar(opzione)
                                                                              : GeneraFattureCarNum(opzione))
                                : GeneraFatture(opzione);
    // The form closes with result 1 on full success. Otherwise it stays open, and after
    // GeneraFatture the list holds just the notes not yet transferred, so the run can be started
    // again.
    if (fatto) {
        Informazione(QStringLiteral("Elaborazione completata"));
        setModalResult(1);
        close();
    }
}

// Hands the included notes to the library function one after the other and removes from the list
// those it accepted. Returns true if the library could be called and no note failed; an empty or
// zero invoice ID returns false before any call.
bool TGenFattForm::GeneraFatture(int opzione)
{
    TTabXForm* ctx = contesto();
    auto prog = avanzamento(this, QStringLiteral("Generazione fatture") + Variante.SuffissoFatture);
    if (!Acquisto) {
        Transazione2.restart();
        plat::Query q(&ctx->IBDatabase1, &Transazione2);
        ImpostaIstruzione(q, QStringLiteral("SELECT NOTETECNICHE FROM CLIENTI WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), PersonaFattura()}});
        q.open();
        // For sales the customer's technical notes can replace the option chosen on the form. If
        // the customer is not found the chosen option stands.
        if (!q.eof()) opzione = OpzioneRibaltamento(q.field(0)->asString(), opzione);
        q.close();
    }
    bool ok = false;
    const int idFattura = IDFattura.toInt(&ok);
    if (!ok || idFattura == 0) return false;

    std::vector<qint64> trasferite;
    bool esito = true;
    // Created outside the loop so that the pointer passed to the function stays valid through the
    // calls.
    const QByteArray fattura = QByteArray::number(idFattura);
    const int utente = ctx->GetNumUser();
    // The callback receives the address of the function named by the variant. What it gathers in
    // trasferite and esito stays in this method, so it can be used after the call has ended.
    const bool chiamata = ChiamaVelmoElab(Variante.Funzione, Variante.Scopo, [&](void* f) {
        using FnGiro = int32_t (*)(int32_t, const char*, const char*, int32_t);
        // The cast must agree exactly with the function's real signature: user number, note ID and
        // invoice ID as text, option, and an integer result in which 0 means failure. The compiler
        // cannot check this.
        auto giro = reinterpret_cast<FnGiro>(f);
        const int totale = TabAntepGen2.recordCount();
        // The first failure ends the loop. If the second of five notes fails, the first counts as
        // transferred and the last three are not tried.
        for (int r = 0; r < totale && esito; ++r) {
            // Reading by row number leaves the cursor alone, so the current record does not wander
            // while the loop runs.
            const QVariant idNota = TabAntepGen2.rowValue(r, TabAntepGen2.fieldIndex(QStringLiteral("ID")));
            const bool errore = TabAntepGen2.rowValue(r, TabAntepGen2.fieldIndex(QStringLiteral("Status"))).toString() == kErrore;
            const bool escluso = TabAntepGen2.rowValue(r, TabAntepGen2.fieldIndex(QStringLiteral("Escl"))).toInt() != 0;
            if (!errore && !escluso) {
                // The byte array must be a named variable: a pointer taken from a temporary would
                // be invalid once its statement ended.
                const QByteArray nota = QByteArray::number(idNota.toLongLong());
                if (giro(utente, nota.constData(), fattura.constData(), opzione) != 0)
                    trasferite.push_back(idNota.toLongLong());
                else
                    esito = false;
            }
            // Skipped rows count as well, so the bar reaches 100 at the last row whatever was
            // selected.
            prog->Avanza(percentuale(r + 1, totale));
        }
    });
    prog.reset();
    // A note handed once is never offered again, whatever happened after.
    toglieTrasferite(trasferite);
    // Both parts are needed: esito stays true when the function could not be called at all, and
    // then chiamata tells of the failure.
    return chiamata && esito;
}

// Removes the given notes from TabAntepGen2 by their IDs. The groups in noteGruppi_ are not
// touched, as the run works on this table alone.
void TGenFattForm::toglieTrasferite(const std::vector<qint64>& trasferite)
{
    if (trasferite.empty()) return;
    // Goes backwards because a removal moves the later rows up by one. After removing row 2 of 4,
    // the old row 3 becomes row 2, but it has been checked already and the loop goes on with row
    // 1.
    for (int r = TabAntepGen2.recordCount() - 1; r >= 0; --r) {
        const qint64 id = TabAntepGen2.rowValue(r, TabAntepGen2.fieldIndex(QStringLiteral("ID"))).toLongLong();
        if (std::find(trasferite.begin(), trasferite.end(), id) == trasferite.end()) continue;
        TabAntepGen2.moveTo(r);
        TabAntepGen2.remove();
    }
    // Puts the cursor on a record that exists, since the one it stood on may have been removed.
    if (!TabAntepGen2.isEmpty()) TabAntepGen2.first();
}

} // namespace warf
