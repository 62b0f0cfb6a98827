/*
 * Shows the stored inventories of one warehouse, headers above and rows below, and lets the user
 * compute a new one or delete the selected one. The warehouse combo drives the header query, and
 * the current header's date drives the detail query, so each reload runs from top to bottom. A new
 * inventory passes through two dialogs and then Calcola, which writes rows and header in its own
 * transaction; both grids read through the database's read transaction and show the result only
 * after the commit. The flag inCorso_ is shared by creation, deletion, warehouse change and
 * closing, so that none of them overlaps a running operation.
 */
#include "inventory/windows/InventariForm.h"

#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;
using finestra_elaborazione::errore;
using finestra_elaborazione::InCorso;

// A dialog without title-bar buttons: closed only by its own buttons (or
// Escape).
void senzaPulsantiTitolo(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Expects plain digits with an optional leading minus. Separators go in from the right, so
// "-1234567" becomes "1234567", then "1234.567", then "1.234.567" where the separator is a point,
// and gets its minus back at the end.
QString conSeparatori(const QString& intera)
{
    QString cifre = intera;
    const bool negativo = cifre.startsWith(QLatin1Char('-'));
    // The sign must not count as a digit: with it, "-123" would have four characters and get a
    // separator right after the minus.
    if (negativo) cifre.remove(0, 1);
    const QChar sep = plat::formatSettings().thousandSeparator;
    // Moving leftwards keeps the remaining positions valid, since an insertion shifts only what
    // lies to its right. Three digits or fewer never enter the loop.
    for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, sep);
    return negativo ? QStringLiteral("-") + cifre : cifre;
}

// The prices of the rows are shown with three decimals, every other
// number with two.
bool colonnaPrezzo(const QString& nome)
{
    // The comparison is exact and case-sensitive, so a price column added to the table must be
    // listed here to get its third decimal.
    return nome == QLatin1String("PREZZOMEDIOINIZIALE") || nome == QLatin1String("PREZZOMEDIO") ||
           nome == QLatin1String("ULTIMOPREZZOACQUISTO") || nome == QLatin1String("PREZZOMEDIOPONDERATO");
}

// The columns written per row after the fixed date, warehouse and opening.
const QString kInserimentoRiga = QStringLiteral(
    "INSERT INTO INVENTARI (DATAINVENTARIO, MAGAZZINO, IDAPERTURA, ID, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
    "GIACENZAINIZIALE, PREZZOMEDIOINIZIALE, DATAAPERTURA, PREZZOMEDIO, STATUSNEGATIVITA, ORDINICLI, ORDINIFOR, "
    "QACQUISTATA, QVENDUTA, QALTRICARICHI, QALTRISCARICHI, SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, "
    "QUANTITADIFETT, ULTIMOPREZZOACQUISTO, ULTIMADATAACQUISTO, ULTIMADATAVENDITA, QPRECARICATA, QPRESCARICATA, "
    "PREZZOMEDIOPONDERATO, QNOECOMMERCECLI, QNOECOMMERCEFOR) VALUES (:DATA, :MAG, :IDAP, :ID, :COD, :EST, :QP, :GI, "
    ":PMI, :DATAAP, :PM, :NEG, :OCLI, :OFOR, :QA, :QV, :QAC, :QAS, :SM, :QR, :UBI, :QD, :UPA, :UDA, :UDV, :QPC, "
    ":QPS, :PMP, :NECLI, :NEFOR)");

} // namespace

QString FormattaIntero(qint64 n) { return conSeparatori(QString::number(n)); }

// QString::number writes a point whatever the locale, so the text is split there and rebuilt with
// the configured separators. With two decimals 1234.5 becomes "1234.50", then "1.234" and "50"
// joined by the decimal separator.
QString FormattaNumero(double v, int decimali)
{
    const QString t = QString::number(v, 'f', decimali);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    // With zero decimals there is no point to split on, and the whole text is the integer part.
    if (punto < 0) return conSeparatori(t);
    return conSeparatori(t.left(punto)) + plat::formatSettings().decimalSeparator + t.mid(punto + 1);
}

// ---------------------------------------------------------------- dialogs

TNInventario1Form::TNInventario1Form(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("TNInventario1Form"));
    setCaption(QStringLiteral("Nuovo inventario"));
    senzaPulsantiTitolo(this);
    auto* v = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    ButtonData = new QPushButton(QStringLiteral("Data"), this);
    ButtonData->setObjectName(QStringLiteral("ButtonData"));
    // In a Qt dialog an auto-default button can take the Enter key; this one only moves the focus,
    // so Enter is left to the confirmation buttons.
    ButtonData->setAutoDefault(false);
    EditData = new TEditData(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setText(plat::dateToStr(QDate::currentDate()));
    riga->addWidget(ButtonData);
    riga->addWidget(EditData, 1);
    v->addLayout(riga);
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    // Ok closes only on a valid date.
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(ButtonData, &QPushButton::clicked, this, [this] { EditData->setFocus(); });
    EditData->setFocus();
}

// Gives a null date when the text does not parse, so callers test isValid() instead of handling an
// error.
QDate TNInventario1Form::Data() const
{
    QDate d;
    return plat::strToDate(EditData->text().trimmed(), d) ? d : QDate();
}

void TNInventario1Form::ButtonOkClick()
{
    // On an invalid date nothing happens and the dialog stays open with the typed text, ready to
    // be corrected.
    if (Data().isValid()) accept();
}

// Asks for confirmation before the computation, showing which opening it starts from and how many
// movements it covers. It holds no logic: Imposta fills the labels and the modal result carries
// the answer.
TNInventario2Form::TNInventario2Form(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("TNInventario2Form"));
    setCaption(QStringLiteral("Nuovo inventario"));
    senzaPulsantiTitolo(this);
    auto* v = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Apertura di partenza"), this);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    v->addWidget(titolo);
    auto* g = new QGridLayout;
    LabelIDApertura = new QLabel(this);
    LabelIDApertura->setObjectName(QStringLiteral("LabelIDApertura"));
    LabelDataApertura = new QLabel(this);
    LabelDataApertura->setObjectName(QStringLiteral("LabelDataApertura"));
    LabelMovimenti = new QLabel(this);
    LabelMovimenti->setObjectName(QStringLiteral("LabelMovimenti"));
    g->addWidget(new QLabel(QStringLiteral("ID:"), this), 0, 0);
    g->addWidget(LabelIDApertura, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data:"), this), 1, 0);
    g->addWidget(LabelDataApertura, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Movimenti successivi trovati:"), this), 2, 0);
    g->addWidget(LabelMovimenti, 2, 1);
    v->addLayout(g);
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonElabora, ButtonAnnulla, QStringLiteral("Elabora"),
                                           QStringLiteral("Annulla")));
    // The button closes the dialog with mrOk by itself, which is the value ButtonNuovoClick
    // compares against to go on.
    setButtonModalResult(ButtonElabora, plat::mrOk);
}

// To be called before showModal. When the warehouse has no opening up to the chosen date, Calcola
// passes id 0 and an invalid date, and the date label stays blank.
void TNInventario2Form::Imposta(int idApertura, const QDate& dataApertura, qint64 movimenti)
{
    LabelIDApertura->setText(QString::number(idApertura));
    LabelDataApertura->setText(dataApertura.isValid() ? plat::dateToStr(dataApertura) : QString());
    LabelMovimenti->setText(FormattaIntero(movimenti));
}

// ---------------------------------------------------------------- window

TInventariForm::TInventariForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TInventariForm"));
    resize(900, 600);
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    ButtonMagazzino = new QPushButton(QStringLiteral("Magazzino"), this);
    ButtonMagazzino->setObjectName(QStringLiteral("ButtonMagazzino"));
    ButtonMagazzino->setFlat(true);
    ComboMagazzino = new QComboBox(this);
    ComboMagazzino->setObjectName(QStringLiteral("ComboMagazzino"));
    // The codes are padded to ten characters in Inizializzazione; only a fixed-width font makes
    // the descriptions line up.
    ComboMagazzino->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ComboMagazzino->setMinimumWidth(360);
    alto->addWidget(ButtonMagazzino);
    alto->addWidget(ComboMagazzino);
    alto->addStretch(1);
    v->addLayout(alto);
    LabelInventari = new QLabel(QStringLiteral("Inventari:"), this);
    v->addWidget(LabelInventari);
    GridInventari = new TZynGrid(this);
    GridInventari->setObjectName(QStringLiteral("GridInventari"));
    v->addWidget(GridInventari, 1);
    LabelDettagli = new QLabel(QStringLiteral("Dettagli:"), this);
    v->addWidget(LabelDettagli);
    GridInventariDett = new TZynGrid(this);
    GridInventariDett->setObjectName(QStringLiteral("GridInventariDett"));
    v->addWidget(GridInventariDett, 2);
    auto* fondo = new QHBoxLayout;
    auto pulsante = [this](const QString& t, const char* nome) {
        return finestra_elaborazione::Pulsante(this, t, nome, true);
    };
    ButtonNuovo = pulsante(QStringLiteral("&Nuovo"), "ButtonNuovo");
    ButtonElimina = pulsante(QStringLiteral("&Elimina"), "ButtonElimina");
    ButtonChiudi = pulsante(QStringLiteral("&Chiudi"), "ButtonChiudi");
    fondo->addWidget(ButtonNuovo);
    fondo->addWidget(ButtonElimina);
    fondo->addStretch(1);
    fondo->addWidget(ButtonChiudi);
    v->addLayout(fondo);

    connect(ButtonMagazzino, &QPushButton::clicked, this, [this] { ComboMagazzino->setFocus(); });
    connect(ButtonNuovo, &QPushButton::clicked, this, plat::guarded([this] { ButtonNuovoClick(); }, this));
    connect(ButtonElimina, &QPushButton::clicked, this, plat::guarded([this] { ButtonEliminaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    ComandiScrittura({ButtonNuovo, ButtonElimina});

    // Runs before the combo's signal is connected: filling the combo and choosing the current
    // warehouse change its index, and would otherwise open the queries before the grids are
    // attached to them.
    Inizializzazione();
    connect(ComboMagazzino, &QComboBox::currentIndexChanged, this,
            plat::guarded([this] { ComboMagazzinoChange(); }, this));
}

// The handlers capture the window and its grids, so they are removed before the queries are
// destroyed. Layouts are not saved here; that happens in onClose.
TInventariForm::~TInventariForm()
{
    QueryInventari.afterScrollHandler = nullptr;
    QueryInventari.beforeClose = nullptr;
    QueryInventariDett.beforeClose = nullptr;
    // The queries are members and go before the grids, which are child widgets deleted later by
    // the Qt base class. Detaching them now keeps a grid from holding a destroyed source.
    GridInventari->SetSorgenteDati(nullptr);
    GridInventariDett->SetSorgenteDati(nullptr);
}

// The cast is unchecked: the slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TInventariForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// CodiciMagazzino is filled in step with the combo, so the same index serves both. An empty result
// means that no warehouse is chosen, and the statements and their parameters branch on it.
QString TInventariForm::MagazzinoScelto() const
{
    const int i = ComboMagazzino->currentIndex();
    return i >= 0 && i < CodiciMagazzino.size() ? CodiciMagazzino[i] : QString();
}

// The controls Calcola blocks while it runs; a new control that could reload or change the data
// belongs in this list.
QList<QWidget*> TInventariForm::comandi() const
{
    return {ButtonNuovo, ButtonElimina, ButtonChiudi, ComboMagazzino, GridInventari, GridInventariDett};
}

// Ties one grid to one query, with handlers that set the statement and load the layout before
// opening, format the numbers after opening and save the layout before closing.
void TInventariForm::collegaGriglia(TZynGrid* g, plat::Query& q, const QString& tabella, int situazione)
{
    TTabXForm* ctx = Contesto();
    g->CodiceProgetto = DM()->CodiceProgetto;
    g->SetSituazione(situazione);
    g->Utente = ctx->NumUtente;
    g->NomeTabella = tabella;
    g->Ditta = ctx->Ditta;
    // The flag is shared by lambdas that outlive this call, hence the shared pointer. While the
    // grid is searching, opening and closing the query leave the statement and the layout alone.
    auto ricerca = std::make_shared<bool>(false);
    g->OnInizioRicerca = [ricerca](TZynGrid&) { *ricerca = true; };
    g->OnFineRicerca = [ricerca](TZynGrid&) { *ricerca = false; };
    q.setDatabase(&ctx->IBDatabase1);
    // Committed rows only: a computation commits on its own transaction.
    q.setTransaction(&ctx->IBDatabase1.readTransaction());
    q.beforeOpen = [this, g, &q, ricerca](plat::Dataset&) {
        if (*ricerca) return;
        // The text is rebuilt at each open because it depends on the chosen warehouse and on
        // whether a header exists. It must name the same parameters that ApriInventari and
        // ApriDettagli set.
        const QString sql = &q == &QueryInventari ? sqlInventari() : sqlDettagli();
        q.setSql(sql);
        g->SQLIniziale = sql.split(QLatin1Char('\n'));
        g->CaricaAspettoGriglia();
    };
    q.afterOpen = [this, &q](plat::Dataset&) { formatta(q); };
    q.beforeClose = [g, &q, ricerca](plat::Dataset&) {
        // ApriInventari and ApriDettagli close before they open, even the first time; the test on
        // active() avoids saving a layout for a query that was never opened.
        if (!*ricerca && q.active()) g->SalvaAspettoGriglia();
    };
    g->SetSorgenteDati(&q);
}

// Runs after every open and attaches the display text to the fields of the new result. Only the
// text changes, not the value.
void TInventariForm::formatta(plat::Query& q)
{
    for (int i = 0; i < q.fieldCount(); ++i) {
        plat::Field* c = q.field(i);
        const plat::FieldType t = c->dataType();
        // Integers, dates and texts keep their own display, so IDs get no separators or decimals.
        if (t != plat::FieldType::Numeric && t != plat::FieldType::Float) continue;
        const int decimali = colonnaPrezzo(c->fieldName()) ? 3 : 2;
        c->displayText = [decimali](const plat::Value& v) {
            // A null shows as blank, which keeps a missing price distinct from a zero one.
            return v.isNull() ? QString() : FormattaNumero(v.asFloat(), decimali);
        };
    }
}

// The grids order by the tables' keys (header ID; date, warehouse and row
// ordinal) or by the user's choice: the statements carry no order.
QString TInventariForm::sqlInventari() const
{
    // Without a warehouse the condition becomes IS NULL and the text has no :MAG, so ApriInventari
    // must skip the parameter under the same test.
    return QStringLiteral("SELECT ID, DATAINVENTARIO, VALORE, VALOREDAPREZZOMEDPOND FROM LISTAINVENTARI WHERE ") +
           (MagazzinoScelto().isEmpty() ? QStringLiteral("MAGAZZINO IS NULL") : QStringLiteral("MAGAZZINO = :MAG"));
}

// With no header to follow, the condition asks for a null date. Rows written from this window
// always carry one, so the grid opens empty but keeps its columns.
QString TInventariForm::sqlDettagli() const
{
    const bool conTestata = QueryInventari.active() && !QueryInventari.isEmpty();
    return QStringLiteral("SELECT * FROM INVENTARI WHERE ") +
           (conTestata ? QStringLiteral("DATAINVENTARIO = :DATA") : QStringLiteral("DATAINVENTARIO IS NULL")) +
           QStringLiteral(" AND ") +
           (MagazzinoScelto().isEmpty() ? QStringLiteral("MAGAZZINO IS NULL") : QStringLiteral("MAGAZZINO = :MAG"));
}

// The order matters: the combo is filled and positioned first, then the grids are attached, then
// scrolling is linked to the details, and only then are the queries opened.
void TInventariForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    ImpostaTitolo(QStringLiteral("Inventari"));
    {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY CODICE"));
        for (s.execQuery(); !s.eof(); s.next()) {
            // Trimmed because the current warehouse is searched for in trimmed form below; a
            // padded code would not match.
            const QString codice = s.field(0).asString().trimmed();
            CodiciMagazzino << codice;
            ComboMagazzino->addItem(codice.leftJustified(10, QLatin1Char(' ')) + QStringLiteral(" - ") +
                                    s.field(1).asString());
        }
        s.close();
    }
    // A current warehouse that is not in the list gives -1, which leaves the combo without a
    // choice and MagazzinoScelto empty.
    ComboMagazzino->setCurrentIndex(int(CodiciMagazzino.indexOf(dm->MagazzinoCorrente.trimmed())));
    collegaGriglia(GridInventari, QueryInventari, QStringLiteral("LISTAINVENTARI"), dm->SitGridInventari);
    collegaGriglia(GridInventariDett, QueryInventariDett, QStringLiteral("INVENTARI"), dm->SitGridInventariDettaglio);
    // Each move in the header grid reopens the details on the new date.
    QueryInventari.afterScrollHandler = [this](plat::Dataset&) { ApriDettagli(); };
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitInventariForm;
    ApriInventari();
}

void TInventariForm::ApriInventari()
{
    QueryInventari.close();
    QueryInventari.setSql(sqlInventari());
    if (!MagazzinoScelto().isEmpty()) QueryInventari.setParam(QStringLiteral("MAG"), MagazzinoScelto().toInt());
    QueryInventari.open();
    // Called directly, so the details are also refreshed when the warehouse has no inventories and
    // there is no row to move to.
    ApriDettagli();
}

void TInventariForm::ApriDettagli()
{
    QueryInventariDett.close();
    QueryInventariDett.setSql(sqlDettagli());
    if (!MagazzinoScelto().isEmpty()) QueryInventariDett.setParam(QStringLiteral("MAG"), MagazzinoScelto().toInt());
    // The same condition as in sqlDettagli: the two must change together, or :DATA would be set
    // without being in the text, or be in the text without a value.
    if (QueryInventari.active() && !QueryInventari.isEmpty())
        QueryInventariDett.setParam(QStringLiteral("DATA"), QueryInventari.fieldByName(QStringLiteral("DATAINVENTARIO")).asDate());
    QueryInventariDett.open();
}

void TInventariForm::ComboMagazzinoChange()
{
    if (inCorso_) return;
    ApriInventari();
}

// The window stays open for the whole of a creation or deletion, including the time their dialogs
// are shown.
bool TInventariForm::canClose() { return !inCorso_; }

void TInventariForm::onClose(plat::CloseAction& action)
{
    // The layouts are stored as the grids close.
    QueryInventariDett.close();
    // Removed before the header query closes, so that no scroll event can reopen the details just
    // closed.
    QueryInventari.afterScrollHandler = nullptr;
    QueryInventari.close();
    TFinestraModulo::onClose(action);
}

void TInventariForm::ButtonChiudiClick() { close(); }

// Collects the date, then hands over to Calcola with the second dialog as its confirmation step. A
// missing warehouse stops it before any dialog.
void TInventariForm::ButtonNuovoClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    // Holds the flag for the whole function, so every return below releases it.
    InCorso occupata(inCorso_);
    if (MagazzinoScelto().isEmpty()) {
        avviso(QString::fromUtf8("Attenzione: è necessario specificare un magazzino"), this);
        return;
    }
    TNInventario1Form d1(this);
    if (d1.showModal() != plat::mrOk) return;
    const QDate data = d1.Data();
    if (!data.isValid()) return;
    // The confirmation runs inside Calcola, with its transaction already open, so the opening and
    // the count shown come from the same snapshot the computation then uses.
    Calcola(MagazzinoScelto().toInt(), data, d1.EditData->text().trimmed(),
            [this](int id, const QDate& dataApertura, qint64 movimenti) {
                TNInventario2Form d2(this);
                d2.Imposta(id, dataApertura, movimenti);
                return d2.showModal() == plat::mrOk;
            });
}

// Refuses a date that already has an inventory, finds the starting opening, asks for confirmation,
// clears leftover rows, then writes one row per article and a header with the totals. Returns true
// only after the final commit; an empty conferma skips the question.
bool TInventariForm::Calcola(int magazzino, const QDate& data, const QString& dataDigitata,
                             const std::function<bool(int, const QDate&, qint64)>& conferma)
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    // In Firebird this is a snapshot that does not wait on locks: movements recorded during the
    // computation stay out of it, and a conflicting write fails at once instead of hanging the
    // window.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Every stop rolls back; only the preliminary cleanup is committed.
    struct Annulla {
        plat::Transaction& tr;
        ~Annulla()
        {
            if (!tr.inTransaction()) return;
            // An exception must not leave a destructor, since it may run while another is being
            // handled; forceEnd is the fallback when the rollback itself fails.
            try {
                tr.rollback();
            } catch (...) {
                tr.forceEnd();
            }
        }
    };
    tr.start();
    // Declared after the transaction and so destroyed before it, while there is still something to
    // roll back. After the commit it finds no active transaction and does nothing.
    Annulla annulla{tr};
    // Returns the first column of the first row, or a null value when there is no row. The
    // duplicate check relies on this to read null as "not found".
    auto uno = [&](const QString& sql, const ParametriSql& p) {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        plat::Value v = s.eof() ? plat::Value() : s.field(0);
        s.close();
        return v;
    };
    const ParametriSql chiave{{QStringLiteral("DATA"), data}, {QStringLiteral("MAG"), magazzino}};
    int idApertura = 0;
    QDate dataApertura;
    qint64 movimenti = 0;
    try {
        if (!uno(QStringLiteral("SELECT FIRST 1 ID FROM LISTAINVENTARI WHERE DATAINVENTARIO = :DATA AND MAGAZZINO = :MAG"),
                 chiave)
                 .isNull()) {
            // The date is quoted as the user typed it; dataDigitata serves only this message.
            avviso(QString::fromUtf8("Attenzione: è già presente un inventario in data ") + dataDigitata, this);
            return false;
        }
        {
            // Takes the latest opening not after the inventory date. With openings on 1 January
            // and 1 July, an inventory at 30 June starts from January and one at 1 July from July.
            // If none is found, the id stays 0 and the date invalid.
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = "
                                             ":MAG AND DATAAPERTURA <= :DATA ORDER BY DATAAPERTURA DESC"),
                              chiave);
            s.execQuery();
            if (!s.eof()) {
                idApertura = s.field(0).asInteger();
                if (!s.field(1).isNull()) dataApertura = s.field(1).asDate();
            }
            s.close();
        }
        ParametriSql p = chiave;
        // Both ends are included: movements dated on the opening day and on the inventory day
        // count. Without an opening there is no lower limit.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = :MAG AND DATA <= :DATA");
        if (dataApertura.isValid()) {
            sql += QStringLiteral(" AND DATA >= :INIZIO");
            p.push_back({QStringLiteral("INIZIO"), dataApertura});
        }
        movimenti = uno(sql, p).asInt64();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno") + QLatin1Char('\n') + ricalcolo::TestoErrore(e), this);
        return false;
    }
    // Refusing leaves the database untouched, since nothing has been written yet.
    if (conferma && !conferma(idApertura, dataApertura, movimenti)) return false;

    TElaborazioneFasi f(this, nullptr, 1);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    f.Mostra(QStringLiteral("Calcolo dell'inventario"));
    try {
        // No header exists for this key, as checked above, so rows found here are leftovers. Left
        // in place, they would be added into the header totals, which sum all the rows of the date
        // and warehouse.
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s, QStringLiteral("DELETE FROM INVENTARI WHERE DATAINVENTARIO = :DATA AND MAGAZZINO = :MAG"),
                          chiave);
        s.execute();
        // Makes the deletion permanent but keeps the transaction and its snapshot, so the
        // computation goes on from the state the user confirmed.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // The progress display is hidden before the message, here and in the later failure, so
        // that it does not stay up behind the error.
        f.Nascondi();
        errore(QStringLiteral("Fallita pulizia preliminare tabella INVENTARI:") + QLatin1Char('\n') +
                   ricalcolo::TestoErrore(e),
               this);
        return false;
    }

    qint64 nuovoId = 0;
    try {
        // The articles with their row of the opening, if any.
        struct Copiati {
            // Values copied unchanged from the opening instead of being recomputed. The vector
            // runs parallel to codici and estensioni: one index identifies the same article in all
            // three.
            QVariant giacenza, prezzo, ripristino, ubicazione, scorta;
        };
        QStringList codici, estensioni;
        std::vector<Copiati> copiati;
        {
            // The left join keeps articles that have no row in the opening. A null and an empty
            // extension are treated as the same, otherwise such articles would lose their opening
            // values.
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(
                s,
                QStringLiteral("SELECT A.CODICE, COALESCE(A.ESTENSIONE, ''), P.GIACENZAINIZIALE, P.PREZZOMEDIOINIZIALE, "
                               "P.QUANTITADIRIPRISTINO, P.UBICAZIONE, P.SCORTAMINIMA FROM ANAMAG A LEFT JOIN PROGMAG P "
                               "ON P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP AND P.CODICE = A.CODICE AND "
                               "(P.ESTENSIONE = A.ESTENSIONE OR (P.ESTENSIONE IS NULL AND A.ESTENSIONE IS NULL) OR "
                               "(COALESCE(P.ESTENSIONE, '') = '' AND COALESCE(A.ESTENSIONE, '') = '')) "
                               "ORDER BY A.CODICE, A.ESTENSIONE"),
                {{QStringLiteral("MAG"), magazzino}, {QStringLiteral("IDAP"), idApertura}});
            // A null is kept as an empty QVariant, so an article without opening values is not
            // stored as one with zeros.
            auto valore = [&s](int i) { return s.field(i).isNull() ? QVariant() : s.field(i).v; };
            for (s.execQuery(); !s.eof(); s.next()) {
                codici << s.field(0).asString();
                estensioni << s.field(1).asString();
                QVariant ubicazione = valore(5);
                // A blank location is stored as null, like a missing one.
                if (ubicazione.toString().trimmed().isEmpty()) ubicazione = QVariant();
                copiati.push_back({valore(2), valore(3), valore(4), ubicazione, valore(6)});
            }
            s.close();
        }
        const qsizetype totale = codici.size();
        plat::Statement inserimento(&db, &tr);
        // Prepared once and executed for every article. The parameters common to all rows are set
        // here; consegna must set all the others each time, or a row would inherit the previous
        // article's value.
        inserimento.setSql(kInserimentoRiga);
        inserimento.prepare();
        inserimento.setParam(QStringLiteral("DATA"), data);
        inserimento.setParam(QStringLiteral("MAG"), magazzino);
        inserimento.setParam(QStringLiteral("IDAP"), idApertura);
        inserimento.setParam(QStringLiteral("DATAAP"), dataApertura.isValid() ? QVariant(dataApertura) : QVariant());

        // The engine works on the same transaction, so it reads the same snapshot and the rows it
        // leads to are rolled back with the rest.
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaRecuperoUbicazioni(false);
        motore.ImpostaPeriodo(magazzino, idApertura,
                              dataApertura.isValid() ? QDateTime(dataApertura, QTime(0, 0)) : QDateTime(),
                              QDateTime(data, QTime(0, 0)));
        TRicalcoloProgMag::Lotto lotto;
        lotto.memorizza = false;
        // Up to 2000 articles the step is 1; above that it is a two-hundredth of the total, so
        // 2001 gives 10 and 50000 gives 250.
        lotto.passo = totale <= 2000 ? 1 : totale / 200;
        lotto.avanza = [&](qsizetype fatti, qsizetype tot) {
            // When fatti equals tot there is no article at that index; the test keeps the lists
            // from being read past their end.
            const QString riga =
                fatti < tot ? QStringLiteral("Articolo ") + codici[fatti] + QLatin1Char(' ') + estensioni[fatti] : QString();
            return f.Avanza(fatti, tot, riga);
        };
        auto data_ = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
        // Writes the row of article i by joining two sources: the engine's current values and the
        // ones copied from the opening. The engine's values are read inside the call, while they
        // belong to this article.
        lotto.consegna = [&](qsizetype i) {
            const ricalcolo::TValoriProgMag& v = motore.Valori();
            const Copiati& c = copiati[size_t(i)];
            // The row number restarts from 1 in each inventory and follows the order by code and
            // extension; it is not the header's ID.
            inserimento.setParam(QStringLiteral("ID"), qint64(i + 1));
            inserimento.setParam(QStringLiteral("COD"), codici[i]);
            // The query turned null extensions into empty text; here empty becomes null again.
            inserimento.setParam(QStringLiteral("EST"), estensioni[i].isEmpty() ? QVariant() : QVariant(estensioni[i]));
            inserimento.setParam(QStringLiteral("QP"), v.QUANTITAPRESENTE);
            inserimento.setParam(QStringLiteral("GI"), c.giacenza);
            inserimento.setParam(QStringLiteral("PMI"), c.prezzo);
            inserimento.setParam(QStringLiteral("PM"), v.PREZZOMEDIO);
            inserimento.setParam(QStringLiteral("NEG"), v.STATUSNEGATIVITA ? 1 : 0);
            inserimento.setParam(QStringLiteral("OCLI"), v.ORDINICLI);
            inserimento.setParam(QStringLiteral("OFOR"), v.ORDINIFOR);
            inserimento.setParam(QStringLiteral("QA"), v.QACQUISTATA);
            inserimento.setParam(QStringLiteral("QV"), v.QVENDUTA);
            inserimento.setParam(QStringLiteral("QAC"), v.QALTRICARICHI);
            inserimento.setParam(QStringLiteral("QAS"), v.QALTRISCARICHI);
            inserimento.setParam(QStringLiteral("SM"), c.scorta);
            inserimento.setParam(QStringLiteral("QR"), c.ripristino);
            inserimento.setParam(QStringLiteral("UBI"), c.ubicazione);
            inserimento.setParam(QStringLiteral("QD"), v.QUANTITADIFETT);
            inserimento.setParam(QStringLiteral("UPA"), v.ULTIMOPREZZOACQUISTO);
            inserimento.setParam(QStringLiteral("UDA"), data_(v.ULTIMADATAACQUISTO));
            inserimento.setParam(QStringLiteral("UDV"), data_(v.ULTIMADATAVENDITA));
            inserimento.setParam(QStringLiteral("QPC"), v.QPRECARICATA);
            inserimento.setParam(QStringLiteral("QPS"), v.QPRESCARICATA);
            inserimento.setParam(QStringLiteral("PMP"), v.PREZZOMEDIOPONDERATO);
            inserimento.setParam(QStringLiteral("NECLI"), v.QNOECOMMERCECLI);
            inserimento.setParam(QStringLiteral("NEFOR"), v.QNOECOMMERCEFOR);
            inserimento.execute();
            return true;
        };
        // A false result ends without a header and without a message from here; the rows inserted
        // so far are rolled back on the way out.
        if (!motore.CalcolaArticoli(codici, estensioni, lotto)) return false;

        // Firebird generators work outside transactions, so a failure after this point uses up the
        // number and leaves a gap in the IDs.
        nuovoId = uno(QStringLiteral("SELECT GEN_ID(IDLISTAINVENTARICOUNTER, 1) FROM RDB$DATABASE"), {}).asInt64();
        // The database computes the totals from the rows just inserted: 10 pieces at 2.5 and 4 at
        // 3 give 37. SUM skips a row whose price is null. With no rows the grouped select returns
        // nothing, and no header is written.
        plat::Statement testata(&db, &tr);
        ImpostaIstruzione(testata,
                          QStringLiteral("INSERT INTO LISTAINVENTARI (ID, DATAINVENTARIO, MAGAZZINO, VALORE, "
                                         "VALOREDAPREZZOMEDPOND) SELECT :ID, DATAINVENTARIO, MAGAZZINO, "
                                         "SUM(QUANTITAPRESENTE * PREZZOMEDIO), SUM(QUANTITAPRESENTE * PREZZOMEDIOPONDERATO) "
                                         "FROM INVENTARI WHERE DATAINVENTARIO = :DATA AND MAGAZZINO = :MAG GROUP BY "
                                         "DATAINVENTARIO, MAGAZZINO"),
                          {{QStringLiteral("ID"), nuovoId}, {QStringLiteral("DATA"), data}, {QStringLiteral("MAG"), magazzino}});
        testata.execute();
        // Rows and header become visible to others together, so no reader sees an inventory
        // without its totals.
        tr.commit();
    } catch (const std::exception& e) {
        f.Nascondi();
        errore(QStringLiteral("Calcolo inventario fallito:") + QLatin1Char('\n') + ricalcolo::TestoErrore(e), this);
        return false;
    }
    f.Nascondi();
    // The controls are released before the reload, so the grids are usable again when the new
    // inventory is selected.
    f.SbloccaComandi();
    ApriInventari();
    // The reload puts the cursor where it likes; this moves it to the new header and aligns the
    // details with it.
    if (QueryInventari.locate(QStringLiteral("ID"), nuovoId)) ApriDettagli();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

// Deletes rows and header in one transaction, then reloads and selects a nearby header.
void TInventariForm::ButtonEliminaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    if (!QueryInventari.active() || QueryInventari.isEmpty()) {
        avviso(QStringLiteral("Nessun record selezionato"), this);
        return;
    }
    // No is the default button, so pressing Enter without reading does not delete anything.
    if (plat::messageDlg(QStringLiteral("Eliminare l'inventario selezionato?"), plat::MsgType::Confirmation,
                         plat::mbYesNo, BottonePredefinito(TPredefinito::No), this) != plat::mrYes)
        return;
    TTabXForm* ctx = Contesto();
    // A transaction of the deletion's own, reading what is committed now:
    // the inventory may have been computed after the window's own snapshot
    // began, and a delete there would not see its rows.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    // Key, ID and position are read before the deletion, because the reload afterwards replaces
    // the current row.
    const QDate data = QueryInventari.fieldByName(QStringLiteral("DATAINVENTARIO")).asDate();
    const qint64 id = QueryInventari.fieldByName(QStringLiteral("ID")).asInt64();
    const int riga = QueryInventari.recNo();
    try {
        tr.start();
        plat::Statement righe(&ctx->IBDatabase1, &tr);
        // The detail rows carry no header ID; date and warehouse are what links them, so they are
        // deleted by that pair and the header by its own ID.
        ImpostaIstruzione(righe, QStringLiteral("DELETE FROM INVENTARI WHERE DATAINVENTARIO = :DATA AND MAGAZZINO = :MAG"),
                          {{QStringLiteral("DATA"), data}, {QStringLiteral("MAG"), MagazzinoScelto().toInt()}});
        righe.execute();
        plat::Statement testata(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(testata, QStringLiteral("DELETE FROM LISTAINVENTARI WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        testata.execute();
        tr.commit();
    } catch (const std::exception&) {
        // Neither the rows nor the header go alone.
        try {
            // There is no scope guard here as in Calcola, so the rollback is explicit, with
            // forceEnd if it fails.
            if (tr.inTransaction()) tr.rollback();
        } catch (...) {
            tr.forceEnd();
        }
        errore(QStringLiteral("Errore interno durante l'azzeramento dell'inventario al ") + plat::dateToStr(data), this);
        return;
    }
    ApriInventari();
    if (!QueryInventari.isEmpty()) {
        QueryInventari.first();
        // Moves forward from the first row by the old position and falls back to the last row at
        // the end. With a position of 2 and two rows left, the second step passes the end and the
        // second row is selected.
        for (int k = 0; k < riga && !QueryInventari.eof(); ++k) QueryInventari.next();
        if (QueryInventari.eof()) QueryInventari.last();
        // Aligns the details with the row finally chosen, after the intermediate moves.
        ApriDettagli();
    }
}

} // namespace warf
