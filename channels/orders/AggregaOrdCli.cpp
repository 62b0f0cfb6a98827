/*
 * Lets the user merge several open orders of one customer into a single new order. The window
 * lists the candidates of the starting order's line and customer, either straight from ORDC or,
 * with the advanced options on, from rows stored under a session number in ANTEP_AGGR_ORDC. The
 * grid's hidden ID column feeds selezione_, which is the real selection and fixes the order in
 * which documents are merged. Pressing the create button checks the selected orders, cancels their
 * commitments through a sibling library, then writes header, rows, marks and total in one
 * transaction. The library's changes lie outside that transaction, so a later failure has to
 * commit the orders again by further calls.
 */
#include "channels/orders/AggregaOrdCli.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Connessione.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/InsDataForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

using FnImpegno = int32_t (*)(int32_t, int32_t, int32_t);

// The calls that cancel a commitment and those that make one pass this same function the same kind
// of arguments. The code therefore depends on the state the order is in when the call is made, and
// an order must not be passed once too often.
const char* const kFunzioneImpegno = "AnteImpegnoArticoliOrdC";
const QString kCampoTot = QStringLiteral("\"Tot doc da aggreg.\"");
// The window's situation for its stored position.
constexpr int kSituazione = 2301;

// Groups thousands the Italian way whatever the station's locale: 12345 becomes "12.345".
QString conMigliaia(qint64 n) { return QLocale(QLocale::Italian).toString(n); }

// Tries the types that carry their own text before falling back to what(), which is read as UTF-8.
// The casts are on pointers, so a type that does not match gives null and moves on to the next
// test instead of throwing.
QString testoErrore(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// A failed step of the aggregation, with the text the user is shown.
struct Fallimento {
    // Heading and cause together, parted by a carriage return. Fallimento does not derive from
    // std::exception, so the handlers for that type, guardia's included, let it through: whoever
    // calls AzzeraSessioneAnteprima or PopolaSessioneAnteprima must catch it by its own type.
    QString testo;
};

// The header columns the aggregated order takes unchanged from the
// reference order.
const QStringList& colonneTestataCopiate()
{
    // Joined twice in aggrega, as the INSERT's column list and as the SELECT's, so the two always
    // agree in order. A column that aggrega sets itself, such as LINEA, NDOCUMENTO or
    // TIPODOCUMENTO, must stay out of this list, or the INSERT would name it twice and be refused.
    static const QStringList c = {
        "RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "CAUSALETRASPORTO",
        "DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE", "PORTO", "ASPETTOBENI", "SPESETRASPORTO",
        "SPESEIMBALLO", "NOTE", "LUOGODIPARTENZA", "CODICEINTESTATARIOFATT", "STATOCONTOTERZI", "GENERARENOTEESENZIONE",
        "CODICEPAGAMENTO", "DECORRENZAPAGAMENTO", "CODICEBANCA", "BANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB",
        "NCONTOCORRENTE", "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVALUTA", "DATACONSEGNA", "SETTIMANACONSEGNA", "INFO1",
        "INFO2", "PERSONARIFERIMENTO", "TIPORICHIESTA", "NOECOMMERCE", "PROTOCOLLOESAGENZIAENTRATE", "RIFNUMWEB",
        "RIFDATAWEB", "RIFIDWEB", "DATAPROTESAGENZIAENTRATE"};
    return c;
}

// The row columns copied into the aggregated order.
const QStringList& colonneRigaCopiate()
{
    // CODICEDOCUMENTO, NRIGA and NOTE are missing on purpose: the copying statement supplies them,
    // with NOTE taken from the order's header and not from its row. A name added here must exist
    // in RIGHEORDC, since it is both read from and written to that table.
    static const QStringList c = {"CODICEARTICOLO", "ESTENSIONECODICE", "DESCRIZIONE", "UDM", "QUANTITAINCIFRE",
                                  "PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO", "CODIVA",
                                  "PERCPROVVIGIONE", "AGENTE", "SERIALE", "UBICAZIONE", "CODICECARTONE",
                                  "SERIALECARTONE"};
    return c;
}


} // namespace

// Declares the work table of the advanced preview. Several windows can fill it at once, their rows
// told apart by CODICESESSIONE alone, and the same order may appear under more than one session.
void DichiaraSchemaAggregazioneOrdC(Schema& s)
{
    // The widths of NOTE (64) and CLASS1UBICAZ (10) go with the cuts made in
    // PopolaSessioneAnteprima; narrowing one here without the other would make the insert fail on
    // longer text.
    s.addColumns(QStringLiteral("ANTEP_AGGR_ORDC"),
                 {Colonna("CODICESESSIONE", "INTEGER"), Colonna("DATADOCUMENTO", "DATE"), Colonna("NDOCUMENTO", "VARCHAR(8)"),
                  Colonna("CODICECLIENTE", "VARCHAR(10)"), Colonna("ID", "INTEGER"), Colonna("NOTE", "VARCHAR(64)"),
                  Colonna("CLASS1UBICAZ", "VARCHAR(10)")});
    // The preview's read and its delete both filter on the session number.
    s.addIndex(QStringLiteral("ANTEP_AGGR_ORDC"), {QStringLiteral("ANTEP_AGGR_ORDC_SESSIONE"), {QStringLiteral("CODICESESSIONE")}});
    // Source of the session numbers; a window draws one the first time it fills the preview.
    s.generator(QStringLiteral("ANTEP_AGGR_ORDC_COUNTER"));
}

// Picks the order whose header the aggregated one copies, in one pass; -1 for an empty list. The
// current choice gives way when it lacks a date or number, or when the next order has an earlier
// date or a lower number, either being enough. With number "5" of 10 January followed by "3" of 12
// January the result is 1, because "3" sorts before "5".
int IndiceOrdineRiferimento(const std::vector<TOrdineDaAggregare>& ordini)
{
    int rif = -1;
    for (int i = 0; i < int(ordini.size()); ++i) {
        if (rif < 0) {
            rif = i;
            continue;
        }
        const TOrdineDaAggregare& r = ordini[size_t(rif)];
        const TOrdineDaAggregare& o = ordini[size_t(i)];
        // Numbers compare as text, character by character: "12" comes before "9". An order without
        // a valid date cannot win by date, only by number or because the current choice is
        // incomplete.
        if (!r.Data.isValid() || r.Numero.isEmpty() || (o.Data.isValid() && o.Data < r.Data) ||
            QString::compare(o.Numero, r.Numero) < 0)
            rif = i;
    }
    return rif;
}

// Turns the typed total into how many rows to select: 1 to listati on success, -1 with the reason
// in avviso otherwise. With 10 orders listed, " 3 " gives 3, "25" gives 10, and "0" gives -1. The
// empty list is tested first, so it is reported whatever was typed.
int OrdiniDaSelezionare(int listati, const QString& testo, QString& avviso)
{
    avviso.clear();
    const QString t = testo.trimmed();
    // Text that is not a whole number, or that overflows an int, leaves ok false and n at 0;
    // testing ok before n < 1 is what gives such text its own message.
    bool ok = false;
    const int n = t.toInt(&ok);
    if (listati <= 0)
        avviso = QStringLiteral("Nessun ordine da selezionare");
    else if (t.isEmpty())
        avviso = QStringLiteral("Impostare un valore ") + kCampoTot;
    else if (!ok)
        avviso = QStringLiteral("Impostare un valore numerico valido per ") + kCampoTot;
    else if (n < 1)
        avviso = QStringLiteral("Impostare un valore per ") + kCampoTot + QStringLiteral(" che sia maggiore di 0");
    // The text doubles as the failure flag, which is why it is cleared on entry: a message left by
    // an earlier call would otherwise turn a good value into -1.
    if (!avviso.isEmpty()) return -1;
    return qMin(n, listati);
}

// ---------------------------------------------------------------- the window

TAggregaOrdCliForm::TAggregaOrdCliForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine)
    : QDialog(owner), dm_(dm), ctx_(dm->Contesto()), TransactionAnteprima(&dm->Contesto()->IBDatabase1)
{
    // The widgets must exist before Inizializzazione fills them, and the line combo must be filled
    // before the stored line can be looked up in it.
    costruisci();
    Inizializzazione(idOrdine);
    const int l = ComboLineaDest->findText(dm_->ValoreTabX(QStringLiteral("AggregaOrdCli_LineaDest"), true));
    // A stored line that is no longer offered gives -1, which leaves the combo without a choice;
    // ButtonAggregaClick then asks for one.
    ComboLineaDest->setCurrentIndex(l);
    // Setting the index from code does not emit activated, so the types of the line are loaded by
    // hand here, before the stored type is searched among them.
    ComboLineaDestSelect();
    ComboTipoDocDest->setCurrentIndex(ComboTipoDocDest->findText(dm_->ValoreTabX(QStringLiteral("AggregaOrdCli_TipoDocDest"), true)));
}

// Opens with the destination decided by the caller. The line and type are looked up in the same
// lists the user would see; one that is not there leaves its combo empty, and since the panel is
// locked the aggregation then stops at the warning in ButtonAggregaClick.
TAggregaOrdCliForm::TAggregaOrdCliForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine, const QString& linea,
                                       const QString& tipo)
    : QDialog(owner), dm_(dm), ctx_(dm->Contesto()), TransactionAnteprima(&dm->Contesto()->IBDatabase1), modo_(TModo::DestinazioneFissa)
{
    costruisci();
    Inizializzazione(idOrdine);
    ComboLineaDest->setCurrentIndex(ComboLineaDest->findText(linea));
    ComboLineaDestSelect();
    ComboTipoDocDest->setCurrentIndex(ComboTipoDocDest->findText(tipo));
    for (QComboBox* c : {ComboLineaDest, ComboTipoDocDest}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        c->setPalette(p);
    }
    // Disabled explicitly, so it stays locked when ButtonAggregaClick disables the whole window
    // and enables it again: Qt does not re-enable a child that was disabled on its own account.
    PanelDest->setEnabled(false);
}

TAggregaOrdCliForm::~TAggregaOrdCliForm()
{
    // Covers a window destroyed without passing through done(). The child widgets still exist
    // while this body runs, so their texts can be read.
    if (!chiuso_) salvaImpostazioni();
}

// Creates the widgets and connects them, reading no table. The widgets made without a parent get
// one when their layout is attached to the window or to a panel, and Qt deletes them with it.
void TAggregaOrdCliForm::costruisci()
{
    setWindowTitle(QStringLiteral("Aggrega ordini clienti - Utente: ") + ctx_->GetNomeUser() + QStringLiteral(" - Ditta: ") +
                   ctx_->Ditta);
    auto* tutto = new QVBoxLayout(this);
    auto* alto = new QFormLayout;
    EditCliente = new QLineEdit;
    EditCliente->setReadOnly(true);
    MemoRagSoc = new QPlainTextEdit;
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setMaximumHeight(44);
    EditLineaOrigine = new QLineEdit;
    EditLineaOrigine->setReadOnly(true);
    EditDataIniziale = new QLineEdit;
    EditDataIniziale->setReadOnly(true);
    ButtonDataIniziale = new QPushButton(QStringLiteral("&Data iniziale"));
    ButtonAzzeraData = new QPushButton(QStringLiteral("X"));
    ButtonAzzeraData->setMaximumWidth(28);
    auto* data = new QHBoxLayout;
    data->addWidget(EditDataIniziale);
    data->addWidget(ButtonDataIniziale);
    data->addWidget(ButtonAzzeraData);
    alto->addRow(QStringLiteral("Cliente"), EditCliente);
    alto->addRow(QString(), MemoRagSoc);
    alto->addRow(QStringLiteral("Linea origine"), EditLineaOrigine);
    alto->addRow(QStringLiteral("Data iniziale"), data);
    tutto->addLayout(alto);

    PanelDest = new QFrame;
    auto* dest = new QFormLayout(PanelDest);
    dest->setContentsMargins(0, 0, 0, 0);
    ComboLineaDest = new QComboBox;
    ComboTipoDocDest = new QComboBox;
    dest->addRow(QStringLiteral("Linea dest."), ComboLineaDest);
    dest->addRow(QStringLiteral("Tipo doc. Dest."), ComboTipoDocDest);
    tutto->addWidget(PanelDest);

    CheckAggregazioneAvanzata = new QCheckBox(QStringLiteral("Abilita opzioni di aggregazione avanzata"));
    tutto->addWidget(CheckAggregazioneAvanzata);
    PanelAggregazioneAvanzata = new QFrame;
    auto* av = new QHBoxLayout(PanelAggregazioneAvanzata);
    av->setContentsMargins(0, 0, 0, 0);
    ComboClass1Ubicaz = new QComboBox;
    EditTotDocDaAggregare = new QLineEdit;
    EditTotDocDaAggregare->setMaximumWidth(60);
    ButtonAnteprimaSelezione = new QPushButton(QStringLiteral("Anteprima selezione"));
    av->addWidget(new QLabel(QStringLiteral("Class. 1 Ubicaz.")));
    av->addWidget(ComboClass1Ubicaz);
    av->addWidget(new QLabel(QStringLiteral("Tot doc da aggreg.:")));
    av->addWidget(EditTotDocDaAggregare);
    av->addWidget(ButtonAnteprimaSelezione);
    // Stays hidden until the check box above it is ticked; CheckAggregazioneAvanzataClick keeps
    // the two in step.
    PanelAggregazioneAvanzata->hide();
    tutto->addWidget(PanelAggregazioneAvanzata);

    auto* comandi = new QHBoxLayout;
    ButtonAggrega = new QPushButton(QStringLiteral("Crea ord. &aggreg."));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"));
    comandi->addWidget(ButtonAggrega);
    comandi->addStretch();
    comandi->addWidget(ButtonChiudi);
    tutto->addLayout(comandi);

    GridAnteprima = new QTableWidget;
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's own selection is switched off because the chosen rows are kept in selezione_ and
    // shown by background colour in mostraSelezione.
    GridAnteprima->setSelectionMode(QAbstractItemView::NoSelection);
    GridAnteprima->setToolTip(QStringLiteral("F3 o doppio click per selezionare/deselezionare"));
    GridAnteprima->verticalHeader()->hide();
    tutto->addWidget(GridAnteprima, 1);
    auto* sel = new QHBoxLayout;
    ButtonSelTutto = new QPushButton(QStringLiteral("Sel. Tutto"));
    ButtonDeselTutto = new QPushButton(QStringLiteral("Deselez. Tutto"));
    sel->addWidget(ButtonSelTutto);
    sel->addWidget(ButtonDeselTutto);
    sel->addStretch();
    tutto->addLayout(sel);
    auto* stato = new QHBoxLayout;
    PanelTotOrdini = new QLabel(QStringLiteral("Tot. Ordini:"));
    PanelTotSelezionati = new QLabel(QStringLiteral("Tot. Selezionati:"));
    PanelTotOrdini->setFixedWidth(130);
    PanelTotSelezionati->setFixedWidth(130);
    stato->addWidget(PanelTotOrdini);
    stato->addWidget(PanelTotSelezionati);
    stato->addStretch();
    tutto->addLayout(stato);
    resize(640, 560);

    // Every handler keeps its exceptions inside: a failed read is told.
    auto guardia = [this](auto f) {
        // The handler is captured by copy, since the connection lives on after costruisci has
        // returned. Errors must not leave a slot, as Qt does not support exceptions crossing its
        // event loop.
        return [this, f] {
            try {
                f();
            } catch (const std::exception& e) {
                Errore(TestoErrore(QStringLiteral("Errore interno"), testoErrore(e)));
            }
        };
    };
    connect(ButtonDataIniziale, &QPushButton::clicked, this, guardia([this] {
                TInsDataForm d(this, QStringLiteral("Data"), QStringLiteral("Inserire la data inziale:"), QDate::currentDate());
                if (d.showModal() != plat::mrOk) return;
                // The date is kept only as text in this field. The same dd/MM/yyyy pattern is used
                // wherever it is read back, so the pattern must change in all those places
                // together.
                EditDataIniziale->setText(d.Data().toString(QStringLiteral("dd/MM/yyyy")));
                AggiornaAnteprima();
            }));
    connect(ButtonAzzeraData, &QPushButton::clicked, this, [this] { EditDataIniziale->clear(); });
    // activated fires for the user's choices only, so the code that fills or resets the combos
    // causes no refresh by itself and calls what it needs directly.
    connect(ComboLineaDest, &QComboBox::activated, this, guardia([this] { ComboLineaDestSelect(); }));
    connect(CheckAggregazioneAvanzata, &QCheckBox::clicked, this, guardia([this] { CheckAggregazioneAvanzataClick(); }));
    connect(ComboClass1Ubicaz, &QComboBox::activated, this, guardia([this] { AggiornaAnteprima(); }));
    connect(ButtonAnteprimaSelezione, &QPushButton::clicked, this, [this] { ButtonAnteprimaSelezioneClick(); });
    connect(ButtonAggrega, &QPushButton::clicked, this, guardia([this] { ButtonAggregaClick(); }));
    // reject() ends in done(), where the settings are saved; closing with Esc takes the same way.
    connect(ButtonChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonSelTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(); });
    connect(ButtonDeselTutto, &QPushButton::clicked, this, [this] { DeselezionaTutto(); });
    connect(GridAnteprima, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { InvertiSelezione(r); });
}

// Reads the starting order to learn the line, customer and warehouse that decide which orders and
// destinations are offered, then fills the combos and the first list. It throws when the order
// does not exist; as it is called from the constructors, the window is then never completed and
// its destructor stores no settings.
void TAggregaOrdCliForm::Inizializzazione(qint64 idOrdine)
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));
    plat::Transaction& tr = TransactionAnteprima;
    if (tr.inTransaction()) tr.commit();
    tr.start();
    plat::Statement st(&ctx_->IBDatabase1, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT O.LINEA, O.CODICECLIENTE, C.RAGSOC, L.MAGAZZINOCOLLEGATO FROM ORDC O "
                                     "LEFT JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE LEFT JOIN LINEE L ON L.NOME = O.LINEA "
                                     "WHERE O.ID = :ID"),
                      {{QStringLiteral("ID"), idOrdine}});
    st.execQuery();
    if (st.eof()) throw plat::DbError(QStringLiteral("Ordine ID %1 non trovato").arg(idOrdine));
    lineaOrigine_ = st.field(0).asString();
    cliente_ = st.field(1).asString();
    const QString ragSoc = st.field(2).asString();
    // A line with no linked warehouse leaves this empty, and the current warehouse of the module,
    // when there is one, takes its place below.
    magazzino_ = st.field(3).isNull() ? QString() : st.field(3).asString().trimmed();
    st.close();
    if (magazzino_.isEmpty() && dm_->ModuloMagazzino) magazzino_ = dm_->ModuloMagazzino->MagazzinoCorrente;
    EditCliente->setText(cliente_);
    MemoRagSoc->setPlainText(ragSoc);
    EditLineaOrigine->setText(lineaOrigine_);

    // COALESCE gives a line without a linked warehouse the value searched for, so it always
    // matches. With warehouse 2, the lines linked to 2 and the unlinked ones are offered, those
    // linked to 3 are not.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'ORDC' AND "
                                     "COALESCE(CAST(MAGAZZINOCOLLEGATO AS VARCHAR(20)), :M) = :M ORDER BY NOME"),
                      {{QStringLiteral("M"), magazzino_}});
    ComboLineaDest->clear();
    for (st.execQuery(); !st.eof(); st.next()) ComboLineaDest->addItem(st.field(0).asString().trimmed());
    st.close();
    ComboClass1Ubicaz->clear();
    // The blank first entry stands for "no single class"; AggiornaAnteprima turns it into a test
    // for NULL, and index 0 is where the combo is reset.
    ComboClass1Ubicaz->addItem(QString());
    st.setSql(QStringLiteral("SELECT CODICE FROM UBICAZIONICLASS1 ORDER BY CODICE"));
    for (st.execQuery(); !st.eof(); st.next()) ComboClass1Ubicaz->addItem(st.field(0).asString().trimmed());
    st.close();

    // A stored text that does not parse gives an invalid date, and the list then has no lower
    // limit.
    const QDate data = QDate::fromString(dm_->ValoreTabX(QStringLiteral("AggregaOrdCli_DataIni"), true).trimmed(),
                                         QStringLiteral("dd/MM/yyyy"));
    if (data.isValid()) EditDataIniziale->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    // Needs lineaOrigine_, cliente_ and the date field already set. The advanced box is still
    // unticked here, so this first list comes straight from ORDC.
    AggiornaAnteprima();
    // A read-only profile browses the candidates and aggregates nothing.
    ButtonAggrega->setEnabled(!DirittiUtente(ctx_).SolaLettura());
    CaricaPosizioneForm(this, ctx_->GetNumUser(), kSituazione, dm_->CodiceProgetto, ctx_->IBDatabase1);
}

// The candidates of the plain list: the line's and customer's orders not yet taken into another
// one. The same conditions are written again in PopolaSessioneAnteprima; changing them in one
// place only would make the two modes list different orders.
QString TAggregaOrdCliForm::ComponiSQLOrdini() const
{
    // A null :DATA switches the date limit off. The CAST gives the parameter a type where it is
    // only compared with NULL, which the engine could not work out alone. Date and number set the
    // grid's order, and through it the order in which rows are merged.
    return QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, ID, CAST(SUBSTRING(NOTE FROM 1 FOR 64) AS "
                          "VARCHAR(64)) AS NOTE FROM ORDC WHERE LINEA = :LINEA AND CODICECLIENTE = :CLIENTE AND "
                          "ID_DOC_AGGREGAZIONE IS NULL AND (CAST(:DATA AS DATE) IS NULL OR DATADOCUMENTO >= :DATA) "
                          "ORDER BY DATADOCUMENTO, NDOCUMENTO");
}

// Deletes this window's preview rows in a transaction of its own, apart from the one the list is
// read in. A failure comes out as Fallimento, which the callers either show or ignore.
void TAggregaOrdCliForm::AzzeraSessioneAnteprima()
{
    // Zero means that no number has been drawn yet, so there can be nothing to delete.
    if (sessione_ == 0) return;
    plat::Transaction tr(&ctx_->IBDatabase1);
    // A snapshot that does not wait: a row locked by someone else gives an error at once instead
    // of blocking the window. The preview's fill and the aggregation use the same settings.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    try {
        TAmbitoScrittura ambito(ctx_->IBDatabase1, tr);
        ambito.Esegui(QStringLiteral("DELETE FROM ANTEP_AGGR_ORDC WHERE CODICESESSIONE = :S"), {{QStringLiteral("S"), sessione_}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        throw Fallimento{QStringLiteral("Fallito azzeramento sessione di anteprima:\r") + testoErrore(e)};
    }
}

// Writes the candidates, with their location class, under the window's session number. It only
// adds rows, so AzzeraSessioneAnteprima must run before it, or a second refresh would list the
// orders twice.
void TAggregaOrdCliForm::PopolaSessioneAnteprima()
{
    plat::Transaction tr(&ctx_->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    try {
        // Drawn once and kept for the window's life, so that later refreshes replace the same
        // session instead of leaving old ones behind.
        if (sessione_ == 0) sessione_ = ctx_->ValoreGeneratore(QStringLiteral("ANTEP_AGGR_ORDC_COUNTER")).toLongLong();
        TAmbitoScrittura ambito(ctx_->IBDatabase1, tr);
        // One statement: per candidate order the distinct classes of the
        // locations of its rows' serials (a missing class counts as the
        // empty one); the class is kept only when it is the only one.
        const QDate data = QDate::fromString(EditDataIniziale->text(), QStringLiteral("dd/MM/yyyy"));
        // Rows whose serials lie in classes A and A give the order class A; A and B give NULL, and
        // so does an order without rows, whose count is 0. MAX merely picks the one value there
        // is. The cuts to 64 and 10 characters make the texts fit the work table.
        ambito.Esegui(
            QStringLiteral(
                "INSERT INTO ANTEP_AGGR_ORDC (CODICESESSIONE, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, ID, NOTE, CLASS1UBICAZ) "
                "SELECT :S, O.DATADOCUMENTO, O.NDOCUMENTO, O.CODICECLIENTE, O.ID, CAST(SUBSTRING(O.NOTE FROM 1 FOR 64) AS "
                "VARCHAR(64)), "
                "(SELECT IIF(COUNT(DISTINCT COALESCE(U.CLASSIFICAZIONE1, '')) = 1, "
                "CAST(SUBSTRING(MAX(COALESCE(U.CLASSIFICAZIONE1, '')) FROM 1 FOR 10) AS VARCHAR(10)), NULL) "
                "FROM RIGHEORDC R LEFT JOIN ANASERMAG A ON A.CODICEBARCODE = R.SERIALE "
                "LEFT JOIN UBICAZIONI U ON U.MAGAZZINO = A.MAGUBIC AND U.CODICEUBICAZIONE = A.UBICAZIONE "
                "WHERE R.CODICEDOCUMENTO = O.ID) "
                "FROM ORDC O WHERE O.LINEA = :LINEA AND O.CODICECLIENTE = :CLIENTE AND O.ID_DOC_AGGREGAZIONE IS NULL "
                "AND (CAST(:DATA AS DATE) IS NULL OR O.DATADOCUMENTO >= :DATA)"),
            {{QStringLiteral("S"), sessione_},
             {QStringLiteral("LINEA"), lineaOrigine_},
             {QStringLiteral("CLIENTE"), cliente_},
             {QStringLiteral("DATA"), data.isValid() ? QVariant(data) : QVariant()}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        throw Fallimento{QStringLiteral("Fallito popolamento sessione di anteprima:\r") + testoErrore(e)};
    }
}

// Rebuilds the grid from the source the check box selects, then selects all of it, so choices made
// by hand do not survive a refresh. In advanced mode the session is emptied and filled again
// first, which brings in changes to the orders, the date limit and the locations.
void TAggregaOrdCliForm::AggiornaAnteprima()
{
    const bool avanzata = CheckAggregazioneAvanzata->isChecked();
    if (avanzata) {
        std::unique_ptr<TFrameDialog> attesa(CreaFrameDialog(this, QStringLiteral("Calcolo in corso"), false));
        try {
            AzzeraSessioneAnteprima();
            PopolaSessioneAnteprima();
        } catch (const Fallimento& f) {
            // The waiting frame is closed before the message, which would otherwise open while it
            // is still showing. Returning here leaves the previous grid and selection as they
            // were.
            attesa.reset();
            Errore(f.testo);
            return;
        }
    }
    plat::Transaction& tr = TransactionAnteprima;
    // Started afresh after the session has been written: a snapshot taken earlier would not show
    // the new rows, nor what other users changed in the meantime.
    if (tr.inTransaction()) tr.commit();
    tr.start();
    plat::Statement st(&ctx_->IBDatabase1, &tr);
    const QDate data = QDate::fromString(EditDataIniziale->text(), QStringLiteral("dd/MM/yyyy"));
    if (avanzata) {
        const QString classe = ComboClass1Ubicaz->currentText().trimmed();
        // NULL cannot be matched with "=", so the blank class needs its own condition, and :C is
        // passed only when the statement contains it.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, ID, NOTE FROM ANTEP_AGGR_ORDC "
                                         "WHERE CODICESESSIONE = :S AND ") +
                              (classe.isEmpty() ? QStringLiteral("CLASS1UBICAZ IS NULL") : QStringLiteral("CLASS1UBICAZ = :C")) +
                              QStringLiteral(" ORDER BY DATADOCUMENTO, NDOCUMENTO"),
                          classe.isEmpty() ? ParametriSql{{QStringLiteral("S"), sessione_}}
                                           : ParametriSql{{QStringLiteral("S"), sessione_}, {QStringLiteral("C"), classe}});
    } else {
        // Both statements return the same five columns in the same sequence, because the loop
        // below reads them by position.
        ImpostaIstruzione(st, ComponiSQLOrdini(),
                          {{QStringLiteral("LINEA"), lineaOrigine_},
                           {QStringLiteral("CLIENTE"), cliente_},
                           {QStringLiteral("DATA"), data.isValid() ? QVariant(data) : QVariant()}});
    }
    // clear() drops the headings along with the cells, hence the labels set again each time.
    GridAnteprima->clear();
    GridAnteprima->setRowCount(0);
    GridAnteprima->setColumnCount(5);
    GridAnteprima->setHorizontalHeaderLabels(
        {QStringLiteral("DATADOCUMENTO"), QStringLiteral("NDOCUMENTO"), QStringLiteral("CODICECLIENTE"), QStringLiteral("ID"),
         QStringLiteral("NOTE")});
    for (st.execQuery(); !st.eof(); st.next()) {
        const int r = GridAnteprima->rowCount();
        GridAnteprima->insertRow(r);
        GridAnteprima->setItem(r, 0, new QTableWidgetItem(st.field(0).isNull() ? QString()
                                                                               : st.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy"))));
        for (int c = 1; c < 5; ++c) GridAnteprima->setItem(r, c, new QTableWidgetItem(st.field(c).asString().trimmed()));
    }
    st.close();
    // Hidden but essential: Listati, mostraSelezione and InvertiSelezione find the order's ID in
    // this column.
    GridAnteprima->setColumnHidden(3, true);
    PanelTotOrdini->setText(QStringLiteral("Tot. Ordini: ") + conMigliaia(GridAnteprima->rowCount()));
    SelezionaTutto();
}

// The IDs in grid order, which is by date and then number. Both ways of selecting in bulk start
// from this list, so they merge the orders in that sequence.
QStringList TAggregaOrdCliForm::Listati() const
{
    QStringList ids;
    for (int r = 0; r < GridAnteprima->rowCount(); ++r) ids << GridAnteprima->item(r, 3)->text();
    return ids;
}

// Repaints the rows and the count from selezione_, so whatever changes the selection must call it
// afterwards. It relies on AggiornaAnteprima having put an item in each cell.
void TAggregaOrdCliForm::mostraSelezione()
{
    const QColor selezionato = palette().color(QPalette::Button);
    const QColor altro = palette().color(QPalette::Base);
    for (int r = 0; r < GridAnteprima->rowCount(); ++r) {
        const bool s = selezione_.contains(GridAnteprima->item(r, 3)->text());
        for (int c = 0; c < GridAnteprima->columnCount(); ++c) {
            QTableWidgetItem* i = GridAnteprima->item(r, c);
            i->setBackground(s ? selezionato : altro);
            i->setForeground(Qt::black);
        }
    }
    PanelTotSelezionati->setText(QStringLiteral("Tot. Selezionati: ") + conMigliaia(selezione_.size()));
}

void TAggregaOrdCliForm::InvertiSelezione(int riga)
{
    // The grid's current row is -1 when no cell has been entered, as F3 can find it.
    if (riga < 0 || riga >= GridAnteprima->rowCount()) return;
    const QString id = GridAnteprima->item(riga, 3)->text();
    // An order chosen again goes to the end: from 10, 11, 12, toggling 10 twice leaves 11, 12, 10.
    // Its rows are then copied last.
    if (!selezione_.removeOne(id)) selezione_ << id;
    mostraSelezione();
}

void TAggregaOrdCliForm::SelezionaTutto()
{
    selezione_ = Listati();
    mostraSelezione();
}

void TAggregaOrdCliForm::DeselezionaTutto()
{
    selezione_.clear();
    mostraSelezione();
}

void TAggregaOrdCliForm::ButtonAnteprimaSelezioneClick()
{
    // Emptied before the value is checked, so a rejected total leaves nothing selected instead of
    // the former choice.
    selezione_.clear();
    QString avviso;
    const int n = OrdiniDaSelezionare(GridAnteprima->rowCount(), EditTotDocDaAggregare->text(), avviso);
    // Takes the first n of the grid, the oldest by date; with n = 3 on ten rows, the first three.
    if (n >= 0) selezione_ = Listati().mid(0, n);
    mostraSelezione();
    if (!avviso.isEmpty()) Avviso(avviso);
}

// Reloads the document types belonging to the chosen line. Filling an emptied combo makes its
// first entry current, so after a change of line the first type is proposed.
void TAggregaOrdCliForm::ComboLineaDestSelect()
{
    ComboTipoDocDest->clear();
    const QString linea = ComboLineaDest->currentText();
    if (linea.isEmpty()) return;
    plat::Statement st(&ctx_->IBDatabase1, &TransactionAnteprima);
    // Joins the read transaction when one is open and starts it only if needed, unlike
    // AggiornaAnteprima, which always begins a new one.
    TransactionAnteprima.startIfNeeded();
    ImpostaIstruzione(st, QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE LINEA = :L ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("L"), linea}});
    for (st.execQuery(); !st.eof(); st.next()) ComboTipoDocDest->addItem(st.field(0).asString().trimmed());
    st.close();
}

void TAggregaOrdCliForm::CheckAggregazioneAvanzataClick()
{
    if (CheckAggregazioneAvanzata->isChecked()) {
        PanelAggregazioneAvanzata->show();
    } else {
        try {
            AzzeraSessioneAnteprima();
        } catch (const Fallimento&) {
            // A session left behind is harmless: its rows are never listed again.
        }
        // Back to the blank class, so that ticking the box again begins without a filter. The
        // change emits no activated signal, and the list is refreshed once, below.
        ComboClass1Ubicaz->setCurrentIndex(0);
        EditTotDocDaAggregare->clear();
        PanelAggregazioneAvanzata->hide();
    }
    // Needed both ways: ticking fills the session and lists from it, unticking returns to the
    // direct query.
    AggiornaAnteprima();
}

void TAggregaOrdCliForm::keyPressEvent(QKeyEvent* e)
{
    // F3 toggles the current row only while the grid has the focus; other keys go on to QDialog,
    // which handles Esc and Enter.
    if (e->key() == Qt::Key_F3 && GridAnteprima->hasFocus()) {
        InvertiSelezione(GridAnteprima->currentRow());
        return;
    }
    QDialog::keyPressEvent(e);
}

void TAggregaOrdCliForm::salvaImpostazioni()
{
    // Set before anything else, so that done() followed by the destructor stores the settings
    // once, even if a later step throws.
    chiuso_ = true;
    dm_->SettaValoreTabX(QStringLiteral("AggregaOrdCli_DataIni"), EditDataIniziale->text(), true);
    dm_->SettaValoreTabX(QStringLiteral("AggregaOrdCli_LineaDest"), ComboLineaDest->currentText(), true);
    dm_->SettaValoreTabX(QStringLiteral("AggregaOrdCli_TipoDocDest"), ComboTipoDocDest->currentText(), true);
    try {
        SalvaPosizioneForm(this, ctx_->GetNumUser(), kSituazione, dm_->CodiceProgetto, ctx_->IBDatabase1);
    } catch (const std::exception&) {
        // The position is a convenience: a failure to store it loses nothing.
    }
    // With the box unticked the handler of the box has already tried to delete the session. Errors
    // are dropped because the window is going away and its number is not drawn again.
    if (CheckAggregazioneAvanzata->isChecked()) {
        try {
            AzzeraSessioneAnteprima();
        } catch (const Fallimento&) {
        }
    }
}

void TAggregaOrdCliForm::done(int r)
{
    // Saved while the window is still on screen, before QDialog hides it.
    if (!chiuso_) salvaImpostazioni();
    QDialog::done(r);
}

// ---------------------------------------------------------------- the aggregation

void TAggregaOrdCliForm::ButtonAggregaClick()
{
    // Asked again at the click, although the button was already disabled at opening for a
    // read-only profile.
    if (!VerificaModifica(DirittiUtente(ctx_))) return;
    if (selezione_.isEmpty()) {
        Avviso(QStringLiteral("Nessun ordine selezionato"));
        return;
    }
    if (ComboLineaDest->currentText().isEmpty()) {
        Avviso(QStringLiteral("Specificare la linea destinazione"));
        return;
    }
    if (ComboTipoDocDest->currentText().isEmpty()) {
        Avviso(QStringLiteral("Specificare il tipo documento destinazione"));
        return;
    }
    // Asked before any transaction or cancellation begins, so a station without the library
    // function stops here with nothing changed.
    if (!VelmoElabOffre(kFunzioneImpegno)) return;
    plat::Transaction tr(&ctx_->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // The panel's parent is the window itself, so this blocks the whole window. It matters because
    // aggrega processes pending events, and a second click could otherwise start another
    // aggregation during the first.
    PanelDest->parentWidget()->setEnabled(false);
    const bool fatto = aggrega(tr);
    // aggrega returns from several points with the transaction still open, as when the user
    // declines; whatever was not confirmed is undone here.
    if (tr.inTransaction()) tr.rollback();
    PanelDest->parentWidget()->setEnabled(true);
    if (!fatto) return;
    // The merged orders now carry the ID of the new one, so they drop out of the list.
    AggiornaAnteprima();
    Informazione(QStringLiteral("Aggregazione effettuata"));
}

// Makes again the commitments that aggrega has cancelled. A rollback cannot do it, because the
// library changes them outside the aggregation's transaction. The list must hold only orders
// really passed to the cancelling call, since the call made here is the same.
void TAggregaOrdCliForm::ricommitta(const std::vector<qint64>& ordini)
{
    const int utente = ctx_->GetNumUser();
    for (qint64 id : ordini)
        ChiamaVelmoElab(kFunzioneImpegno, QStringLiteral("l'impegno"),
                        [&](void* p) { reinterpret_cast<FnImpegno>(p)(utente, int32_t(id), 1); });
}

// Runs the whole aggregation: checks the orders, asks for consent, cancels commitments, writes the
// new order and offers to commit it. True means that the new order has been confirmed in the
// archive; false means that the user declined or that a message has already been shown, so the
// caller adds none. tr is started here but owned by the caller, which rolls back what is left
// open.
bool TAggregaOrdCliForm::aggrega(plat::Transaction& tr)
{
    TInfoElabForm info(this);
    info.BarraProgresso->hide();
    info.ButtonAnnulla->hide();
    info.Label2->setAlignment(Qt::AlignCenter);
    info.Label2->setText(QStringLiteral("Verifica ordini"));
    info.show();
    QCoreApplication::processEvents();

    // The check: every selected order, in selection order.
    std::vector<TOrdineDaAggregare> ordini;
    // The orders with stock movements but nothing delivered: they can be merged once their
    // commitments are cancelled.
    std::vector<qint64> impegnati;
    try {
        tr.start();
        plat::Statement st(&ctx_->IBDatabase1, &tr);
        // For one order, counts the movements with its document type's cause, then those among
        // them that a RIGHEDDT or RIGHE row refers to. Three movements with one referred to give 3
        // and 1, and the order is refused. Without a matching document type the cause is NULL,
        // equals nothing, and both counts are 0.
        st.setSql(QStringLiteral(
            "SELECT O.DATADOCUMENTO, O.NDOCUMENTO, "
            "(SELECT COUNT(*) FROM MOVORD M WHERE M.RIFIDDOC = O.ID AND M.CAUSALE = T.CAUMAG), "
            "(SELECT COUNT(*) FROM MOVORD M WHERE M.RIFIDDOC = O.ID AND M.CAUSALE = T.CAUMAG AND "
            "(EXISTS (SELECT 1 FROM RIGHEDDT D WHERE D.RIFMOVORD = M.ID) OR EXISTS (SELECT 1 FROM RIGHE F WHERE F.RIFMOVORD = M.ID))) "
            "FROM ORDC O LEFT JOIN TIPIDOC T ON T.LINEA = O.LINEA AND T.TIPODOCUMENTO = O.TIPODOCUMENTO WHERE O.ID = :ID"));
        for (const QString& s : selezione_) {
            const qint64 id = s.toLongLong();
            st.setParam(QStringLiteral("ID"), id);
            st.execQuery();
            if (st.eof()) {
                st.close();
                // The order may have been deleted since the list was read.
                throw plat::DbError(QStringLiteral("Ordine ID %1 non trovato").arg(id));
            }
            TOrdineDaAggregare o{id, st.field(0).isNull() ? QDate() : st.field(0).asDate(), st.field(1).asString().trimmed()};
            const qint64 movimenti = st.field(2).asInt64();
            const qint64 evasi = st.field(3).asInt64();
            st.close();
            // One order already delivered, even in part, stops the whole run. Nothing has been
            // written or cancelled at this point, so there is nothing to put back.
            if (evasi > 0) {
                info.hide();
                const QString testo = QString::fromUtf8("L'ordine n° ") + o.Numero + QStringLiteral(" del ") +
                                      (o.Data.isValid() ? o.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                                      QStringLiteral(" risulta essere ") + QStringLiteral("evaso (parzialmente o totalmente)");
                // The modal form waits for a user to close it, so it is opened only when the
                // messages are not scripted.
                if (plat::ScriptedMessages::current()) {
                    Avviso(testo);
                } else {
                    TSegnalazSirelo2Form f(this, dm_->SlotContesto);
                    f.setWindowTitle(QStringLiteral("Segnalazione"));
                    f.setWindowIcon(windowIcon());
                    f.LabelAvviso->setText(testo);
                    f.showModal();
                }
                return false;
            }
            if (movimenti > 0) impegnati.push_back(id);
            ordini.push_back(o);
        }
    } catch (const std::exception& e) {
        info.hide();
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoErrore(e)));
        return false;
    }

    // The commitments cancelled go back when anything after them fails.
    std::vector<qint64> disimpegnati;
    // The common way out for failures once cancelling may have begun. It returns false so that
    // callers can return its result directly. The rollback comes first, so the library finds the
    // orders without this transaction's pending changes when it commits them again. disimpegnati
    // is captured by reference and read at the moment of failure.
    auto fallisce = [&](const QString& testo) {
        if (tr.inTransaction()) tr.rollback();
        info.hide();
        if (disimpegnati.empty()) {
            Errore(testo);
            return false;
        }
        ricommitta(disimpegnati);
        Errore(testo + QString::fromUtf8("\r\rGli ordini disimpegnati per l'aggregazione sono stati impegnati di nuovo."));
        return false;
    };

    const int utente = ctx_->GetNumUser();
    if (!impegnati.empty()) {
        // Hidden during the question, then shown again with the text of the next step.
        info.hide();
        if (plat::messageDlg(QStringLiteral("Trovati ") + conMigliaia(qint64(impegnati.size())) +
                                 QStringLiteral(" ordini impegnati su ") + conMigliaia(selezione_.size()) +
                                 QStringLiteral(" ordini da aggregare.\r\rPer effetture l'aggregazione ") +
                                 QStringLiteral("verranno prima disimpegnati gli ordini impegnati: procedere?"),
                             plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
            return false;
        info.Label2->setText(QStringLiteral("Disimpegno ordini"));
        info.show();
        for (qint64 id : impegnati) {
            // Set inside the callback, so it stays false when the library function was never
            // reached.
            bool fatta = false;
            ChiamaVelmoElab(kFunzioneImpegno, QStringLiteral("l'annullamento impegno"), [&](void* p) {
                reinterpret_cast<FnImpegno>(p)(utente, int32_t(id), 1);
                fatta = true;
            });
            if (!fatta) return fallisce(QStringLiteral("Aggregazione non effettuata."));
            // Added only after its call was made. If 7, 8 and 9 are committed and the call for 8
            // cannot be made, only 7 is committed again.
            disimpegnati.push_back(id);
        }
        // A fresh snapshot, which sees what the library changed.
        tr.rollback();
        tr.start();
    } else {
        info.hide();
        if (!Conferma(QStringLiteral("Effettuare l'aggregazione?"))) return false;
    }

    info.Label2->setText(QStringLiteral("Aggregazione ordini"));
    info.show();
    QCoreApplication::processEvents();
    const QString linea = ComboLineaDest->currentText();
    const QString tipo = ComboTipoDocDest->currentText();
    // The index cannot be -1: the caller refuses an empty selection, and the check above either
    // added each selected order or returned.
    const qint64 rif = ordini[size_t(IndiceOrdineRiferimento(ordini))].Id;
    qint64 nuovo = 0;
    // Declared outside the writing block, so it spans both the choice of the document number and
    // the confirmation of the order that uses it; Libera is called only after that block has
    // ended.
    TTenutaNumerazione tenuta(*dm_);
    {
        // Header, rows, marks on the source orders and total go through this one scope, so they
        // stand or fall together.
        TAmbitoScrittura ambito(ctx_->IBDatabase1, tr);
        try {
            // Generators are not rolled back: a run that fails after this leaves a gap in the IDs.
            nuovo = ctx_->ValoreGeneratore(QStringLiteral("IDORDCCOUNTER")).toLongLong();
            const QString numero = dm_->NumeroDocumentoOrdC(linea, QDate::currentDate());
            // These eleven names pair by position with the eleven values in valori; a column added
            // to one needs its value at the same place in the other.
            QStringList colonne = {"ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "CODICECLIENTE", "FATTURATO",
                                   "STAMPATO", "SCARICATO", "TIPODOCUMENTO", "OPERATORE", "SERDOC"};
            const QString valori = QStringLiteral(":ID, :LINEA, CURRENT_DATE, :NDOC, :CLIENTE, 0, 0, 0, :TIPO, :OPERATORE, :SERDOC");
            // The fixed values are selected beside the reference order's own columns, so one
            // statement creates the header. SERDOC is the line followed by the ID padded to five
            // digits: line "A" and ID 42 give "A00042", while a longer ID is kept whole.
            ambito.Esegui(QStringLiteral("INSERT INTO ORDC (") + (colonne + colonneTestataCopiate()).join(QStringLiteral(", ")) +
                              QStringLiteral(") SELECT ") + valori + QStringLiteral(", ") +
                              colonneTestataCopiate().join(QStringLiteral(", ")) + QStringLiteral(" FROM ORDC WHERE ID = :RIF"),
                          {{QStringLiteral("ID"), nuovo},
                           {QStringLiteral("LINEA"), linea},
                           {QStringLiteral("NDOC"), numero},
                           {QStringLiteral("CLIENTE"), cliente_},
                           {QStringLiteral("TIPO"), tipo},
                           {QStringLiteral("OPERATORE"), utente},
                           {QStringLiteral("SERDOC"), linea + QStringLiteral("%1").arg(nuovo, 5, 10, QLatin1Char('0'))},
                           {QStringLiteral("RIF"), rif}});
        } catch (const std::exception& e) {
            return fallisce(QStringLiteral("Fallita creazione ordine aggregato:\r") + testoErrore(e));
        }

        // The rows of each order, numbered on from the rows before.
        const QStringList& cr = colonneRigaCopiate();
        // ROW_NUMBER closes the gaps in the source numbering. Rows 1, 2, 4 of the first order
        // become 1, 2, 3; base is then 3, and the two rows of the next order become 4 and 5.
        // O.NOTE puts the note of the source order on each of its rows.
        const QString copia = QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, NOTE, ") + cr.join(QStringLiteral(", ")) +
                              QStringLiteral(") SELECT :NUOVO, :BASE + ROW_NUMBER() OVER (ORDER BY R.NRIGA), O.NOTE, R.") +
                              cr.join(QStringLiteral(", R.")) +
                              QStringLiteral(" FROM RIGHEORDC R JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO WHERE R.CODICEDOCUMENTO = :ID");
        plat::Statement riga(&ctx_->IBDatabase1, &tr);
        qint64 base = 0;
        for (const TOrdineDaAggregare& o : ordini) {
            try {
                // Esegui returns how many rows were copied, which moves the base on for the next
                // order; an order without rows leaves it where it was.
                base += ambito.Esegui(riga, copia, {{QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("BASE"), base}, {QStringLiteral("ID"), o.Id}});
            } catch (const std::exception& e) {
                // The failed statement left nothing: find the row that fails,
                // one at a time, to name it.
                QString nriga;
                // Only a search for the message: what it manages to insert is undone by the
                // rollback in fallisce.
                try {
                    plat::Statement una(&ctx_->IBDatabase1, &tr);
                    ImpostaIstruzione(una, QStringLiteral("SELECT NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                                      {{QStringLiteral("ID"), o.Id}});
                    QStringList righe;
                    for (una.execQuery(); !una.eof(); una.next()) righe << una.field(0).asString();
                    una.close();
                    // Restricted to a single row, ROW_NUMBER is always 1, so BASE is n - 1 to give
                    // the row the number it had in the full copy. With base 3, the second row has
                    // n = 5, BASE 4 and number 5, so a clash on the number would show up again.
                    qint64 n = base;
                    for (const QString& r : righe) {
                        ++n;
                        plat::Savepoint sp(tr, QStringLiteral("RIGA_AGGREGATA"));
                        try {
                            ImpostaIstruzione(una, copia + QStringLiteral(" AND R.NRIGA = :NR"),
                                              {{QStringLiteral("NUOVO"), nuovo},
                                               {QStringLiteral("BASE"), n - 1},
                                               {QStringLiteral("ID"), o.Id},
                                               {QStringLiteral("NR"), r.toLongLong()}});
                            una.execQuery();
                            una.close();
                        } catch (const plat::DbError&) {
                            // Stops at the first row that fails. If none fails alone, or the
                            // search itself breaks, the number stays empty and the message goes
                            // out without it.
                            nriga = r;
                            break;
                        }
                    }
                } catch (const std::exception&) {
                }
                // Reports the cause of the original failure, not that of the search.
                return fallisce(QString::fromUtf8("Fallito riversamento riga n° ") + nriga + QStringLiteral(" dell'ordine ID ") +
                                QString::number(o.Id) + QStringLiteral(" nell'ordine aggregato:\r") + testoErrore(e));
            }
            // Zero rows updated means that the order was already taken when this transaction's
            // snapshot began. One taken later, or being changed right now, raises a conflict error
            // instead and ends in the handler below. Either way the new order is abandoned as a
            // whole.
            try {
                // An order another user aggregated since the list was read
                // is not taken twice.
                if (ambito.Esegui(QStringLiteral("UPDATE ORDC SET ID_DOC_AGGREGAZIONE = :NUOVO WHERE ID = :ID AND "
                                                 "ID_DOC_AGGREGAZIONE IS NULL"),
                                  {{QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("ID"), o.Id}}) != 1)
                    return fallisce(QString::fromUtf8("L'ordine n° ") + o.Numero +
                                    QString::fromUtf8(" è già stato aggregato in un altro ordine: aggiornare l'elenco e "
                                                      "ripetere l'aggregazione"));
            } catch (const std::exception& e) {
                return fallisce(QStringLiteral("Fallito aggiornamento ordine riversato ID ") + QString::number(o.Id) +
                                QStringLiteral(":\r") + testoErrore(e));
            }
        }
        // The total is summed from the copied rows, not taken over from the reference order's
        // header. The confirmation sits in the same try, so that its failure too gives the
        // cancelled commitments back.
        try {
            ambito.Esegui(QStringLiteral("UPDATE ORDC SET TOTALEIMPONIBILE = (SELECT SUM(IMPORTO) FROM RIGHEORDC WHERE "
                                         "CODICEDOCUMENTO = :ID) WHERE ID = :ID"),
                          {{QStringLiteral("ID"), nuovo}});
            ambito.Conferma();
        } catch (const std::exception& e) {
            return fallisce(QStringLiteral("Fallito aggiornamento ordine aggregato:\r") + testoErrore(e));
        }
    }
    tenuta.Libera();
    // Set only once the order is confirmed, so a failed run keeps the former value.
    ultimo_ = nuovo;
    info.hide();
    // Offered only when some source order was committed, and after the new order is confirmed,
    // since the library works outside this transaction and could not see it before. Declining
    // leaves the new order valid but uncommitted.
    if (!impegnati.empty() && Conferma(QStringLiteral("Impegnare l'ordine raggruppato?"))) {
        ChiamaVelmoElab(kFunzioneImpegno, QStringLiteral("l'impegno"),
                        [&](void* p) { reinterpret_cast<FnImpegno>(p)(utente, int32_t(nuovo), 1); });
    }
    return true;
}

// ---------------------------------------------------------------- the entry

void RegistraAggregaOrdCli()
{
    // Registers how the window is opened, so callers need only the key and a request. The order's
    // ID travels in Codice; the line and the document type are read only for the fixed
    // destination.
    RegistraApertura(FinestreOrdC::AggregaOrdCli(), [](TRichiestaApertura& r) {
        // A missing slot, an empty one or a module of another kind all end as null, and the
        // request is refused before any window is built.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw plat::DbError(TestoFinestraNonDisponibile());
        std::unique_ptr<TAggregaOrdCliForm> f;
        if (r.Modo == QLatin1String("CreateDestinazioneFissa"))
            f = std::make_unique<TAggregaOrdCliForm>(r.Padre, dm, r.Codice.toLongLong(),
                                                     r.Valori[QStringLiteral("Linea")].toString(),
                                                     r.Valori[QStringLiteral("TipoDocumento")].toString());
        else
            f = std::make_unique<TAggregaOrdCliForm>(r.Padre, dm, r.Codice.toLongLong());
        // Blocks until the window closes. done() has stored the settings by then, so the
        // destructor that runs on leaving does not store them again.
        f->exec();
    });
}

} // namespace warf
