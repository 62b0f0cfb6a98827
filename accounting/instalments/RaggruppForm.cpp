/*
 * Shows instalments of an editing session in a preview, lets the user mark rows and has the data
 * module merge the marked ones into one grouped instalment. The base dialog holds the in-memory
 * table, the grid over it and the list of selected codes, while a derived dialog loads the rows
 * and supplies the OK step. Rows go from EDITASCA through one query into the table, and the
 * selection goes from there to RaggruppaScadenze. Loading must come before showing, because it
 * also stores the session, type and main instalment that OK uses. The last function hangs the
 * dialogs on the session window.
 */
#include "accounting/instalments/RaggruppForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "accounting/contab/TipiContab.h"
#include "accounting/instalments/EdBancForm.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/ProponiNsBancForm.h"
#include "accounting/instalments/RaggTuttoForm.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// An amount with no value shows as blank, so that it is not mistaken for a zero.
QString formatoImporto(const plat::Value& v)
{
    return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
}

// The session rows of the keys, by document date and number, as preview
// rows; `segnoNote`: credit notes as "N" with the amount negated.
std::vector<plat::Dataset::Row> righeAnteprima(plat::Database& db, qint32 sessione, const ArrayOfInteger& chiavi)
{
    std::vector<plat::Dataset::Row> righe;
    // "IN ()" is not valid SQL, so an empty key list returns no rows without running a query.
    if (chiavi.isEmpty()) return righe;
    ParametriSql par{{QStringLiteral("SESSIONE"), sessione}};
    QStringList segni;
    for (int i = 0; i < chiavi.size(); ++i) {
        // Each key is bound as a parameter of its own: two keys give ":K0, :K1", with K0 and K1
        // added to the parameters in the same order.
        segni << QStringLiteral(":K%1").arg(i);
        par.emplace_back(QStringLiteral("K%1").arg(i), chiavi[i]);
    }
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, TIPODOC, DATASCADENZA, "
                                     "IMPORTORATA, IMPORTODOCUMENTO, NUMERORATA, TOTALERATE, CODICEINTERNO FROM EDITASCA "
                                     "WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO IN (%1) "
                                     "ORDER BY DATADOCUMENTO, NUMERODOCUMENTO")
                          .arg(segni.join(QStringLiteral(", "))),
                      par);
    // The fields are read by position, so the SELECT list and the indexes in this loop have to
    // change together.
    for (s.execQuery(); !s.eof(); s.next()) {
        const bool nota = s.field(3).asInt64() == 1;
        const double importo = s.field(5).asFloat();
        // The values follow the field order defined in the dialog's constructor, code last. The
        // sign goes on the instalment amount alone: a credit note of 30.00 becomes "N" with
        // -30.00, while its document amount stays as stored.
        righe.push_back({s.field(0).v, s.field(1).v, s.field(2).v, nota ? QStringLiteral("N") : QStringLiteral("F"),
                         s.field(4).v, nota ? -importo : importo, s.field(6).v, s.field(7).v, s.field(8).v,
                         s.field(9).v});
    }
    s.close();
    return righe;
}

} // namespace

// ---------------------------------------------------------------- the shared preview

TAnteprimaRaggruppamento::TAnteprimaRaggruppamento(QWidget* owner, TDataModuleScadPagF** modulo, bool rataIntera,
                                                   const QString& selezionaTutto, const QString& deselezionaTutto)
    : plat::Dialog(owner), Modulo(modulo)
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/SCADPAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    resize(820, 480);

    // The order of these entries is the row layout of the preview; rows appended to the table have
    // to supply their values in this same order.
    const struct {
        const char* nome;
        plat::FieldType tipo;
        int dimensione, scala;
        const char* titolo;
    } campi[] = {
        {"DataDocumento", plat::FieldType::Date, 0, 0, "Data Doc."},
        {"NumeroDocumento", plat::FieldType::Text, 20, 0, "N. Doc."},
        {"LineaDocumento", plat::FieldType::Text, 8, 0, "Linea"},
        {"TipoDoc", plat::FieldType::Text, 1, 0, "Tipo"},
        {"DataScadenza", plat::FieldType::Date, 0, 0, "Data Scad."},
        {"ImportoRata", plat::FieldType::Numeric, 0, 2, "Importo Rata"},
        {"ImportoDocumento", plat::FieldType::Numeric, 0, 2, "Importo Doc."},
        {"NumeroRata", rataIntera ? plat::FieldType::Integer : plat::FieldType::SmallInt, 0, 0, "N° Rata"},
        {"TotaleRate", plat::FieldType::SmallInt, 0, 0, "Tot. Rate"},
        {"CodiceInterno", plat::FieldType::Integer, 0, 0, ""},
    };
    for (const auto& c : campi) TabAnteprima.addField(QLatin1String(c.nome), c.tipo, c.dimensione, c.scala);
    // The table keeps this hook after the constructor has returned, so the lambda takes a copy of
    // the field list; a reference would dangle.
    TabAnteprima.afterOpen = [campi](plat::Dataset& d) {
        for (const auto& c : campi) {
            plat::Field& f = d.fieldByName(QLatin1String(c.nome));
            f.displayLabel = QString::fromUtf8(c.titolo);
            if (f.dataType() == plat::FieldType::Numeric) f.displayText = formatoImporto;
        }
        // The code is hidden but has to be there: the selection, the row colour and the OK step
        // all identify a row by it.
        d.fieldByName(QStringLiteral("CodiceInterno")).visible = false;
    };

    auto* l = new QVBoxLayout(this);
    LabelAiuto = new QLabel(this);
    LabelAiuto->setObjectName(QStringLiteral("LabelAiuto"));
    LabelAiuto->setWordWrap(true);
    l->addWidget(LabelAiuto);
    GridAnteprima = new TZynGrid(this);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAnteprima->TabellaPiccola = true;
    GridAnteprima->AbilitaRicerca = false;
    GridAnteprima->AbilitaOrdinamento = false;
    // Key events of the grid reach eventFilter of this dialog first, which is where F3 is handled.
    GridAnteprima->installEventFilter(this);
    // Called for a cell, it reads the code of that row and looks it up in the selection. The
    // grid's row number is used directly as the table's row number, so both must stay in the same
    // order; sorting is switched off above.
    GridAnteprima->OnColoreCella = [this](const QModelIndex& i) {
        const int c = TabAnteprima.fieldIndex(QStringLiteral("CodiceInterno"));
        if (c >= 0 && Selezionata(qint32(TabAnteprima.rowValue(i.row(), c).toLongLong())))
            return ColoreDaValore(clSfondoSistema);
        return QColor();
    };
    l->addWidget(GridAnteprima, 1);
    LabelTasti = new QLabel(QStringLiteral("F3/Doppio click per selezionare/deselezionare"), this);
    l->addWidget(LabelTasti);

    auto* b = new QHBoxLayout;
    ButtonSeleziona = new QPushButton(selezionaTutto, this);
    ButtonDeseleziona = new QPushButton(deselezionaTutto, this);
    b->addWidget(ButtonSeleziona);
    b->addWidget(ButtonDeseleziona);
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    // Cancel closes the dialog through its modal result. OK has none, because ButtonOkClick must
    // decide first whether the dialog may close.
    setButtonModalResult(ButtonCancel, plat::mrCancel);

    // Each handler is wrapped by the same guard, with this dialog as its owner; a new button
    // should be connected through it too.
    const auto g = [this](auto f) { return plat::guarded(f, this); };
    connect(ButtonSeleziona, &QPushButton::clicked, this, g([this] { ButtonSelezionaClick(); }));
    connect(ButtonDeseleziona, &QPushButton::clicked, this, g([this] { ButtonDeselezionaClick(); }));
    // The call is virtual and resolved at the click, so the derived dialog's step runs although
    // the connection is made in the base constructor.
    connect(ButtonOk, &QPushButton::clicked, this, g([this] { ButtonOkClick(); }));
    connect(GridAnteprima, &QAbstractItemView::doubleClicked, this, g([this] { ScambiaSelezione(); }));

    // Opening comes last: the fields and the afterOpen hook have to be in place by then, and the
    // grid is already attached when the table opens.
    GridAnteprima->SetSorgenteDati(&TabAnteprima);
    TabAnteprima.open();
}

// The table is a member and is destroyed before the base class deletes the child widgets. Without
// detaching it first, the grid would outlive its data source and keep a dangling pointer.
TAnteprimaRaggruppamento::~TAnteprimaRaggruppamento()
{
    GridAnteprima->SetSorgenteDati(nullptr);
    TabAnteprima.close();
}

// The module is reached through a pointer to the owner's pointer and read again at each call, so
// both levels must be set whenever this is used.
TTabXForm& TAnteprimaRaggruppamento::Contesto() const { return *(*Modulo)->Contesto(); }

void TAnteprimaRaggruppamento::SvuotaAnteprima()
{
    // Rows and selection are cleared together, since a code left selected from an earlier load
    // would count as chosen without being on screen.
    TabAnteprima.emptyTable();
    ScadenzeSelezionate.clear();
}

// Rows are added to those already there, so a reload has to call SvuotaAnteprima first. An empty
// list is accepted and leaves the table as it was.
void TAnteprimaRaggruppamento::RiempiAnteprima(std::vector<plat::Dataset::Row> righe)
{
    if (!righe.empty()) TabAnteprima.appendRows(std::move(righe));
    TabAnteprima.first();
    GridAnteprima->viewport()->update();
}

void TAnteprimaRaggruppamento::ButtonSelezionaClick()
{
    // Starting from an empty list keeps each row's code from being entered twice and puts the
    // selection in row order.
    ScadenzeSelezionate.clear();
    const int c = TabAnteprima.fieldIndex(QStringLiteral("CodiceInterno"));
    for (int r = 0; r < TabAnteprima.recordCount(); ++r)
        ScadenzeSelezionate << QString::number(TabAnteprima.rowValue(r, c).toLongLong());
    GridAnteprima->viewport()->update();
}

void TAnteprimaRaggruppamento::ButtonDeselezionaClick()
{
    ScadenzeSelezionate.clear();
    GridAnteprima->viewport()->update();
}

// Works on the table's current record. removeOne reports whether the code was there: if it was,
// the row is now deselected, otherwise the code is appended.
void TAnteprimaRaggruppamento::ScambiaSelezione()
{
    if (TabAnteprima.isEmpty()) return;
    const QString codice = QString::number(TabAnteprima.fieldByName(QStringLiteral("CodiceInterno")).asInt64());
    if (!ScadenzeSelezionate.removeOne(codice)) ScadenzeSelezionate << codice;
    GridAnteprima->viewport()->update();
}

bool TAnteprimaRaggruppamento::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridAnteprima && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Holding F3 down produces repeated release events marked as auto-repeat. Ignoring them
        // gives one toggle per key press instead of a flicker that ends at random.
        if (k->key() == Qt::Key_F3 && !k->isAutoRepeat()) plat::runGuarded([this] { ScambiaSelezione(); }, this);
        GridAnteprima->viewport()->update();
    }
    // The event is passed on in every case, so the grid still gets its normal key handling.
    return plat::Dialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- one group

TRaggruppForm::TRaggruppForm(QWidget* owner, TDataModuleScadPagF** modulo)
    : TAnteprimaRaggruppamento(owner, modulo, false, QStringLiteral("Selez. tutto"), QStringLiteral("Deselez. tutto"))
{
    setObjectName(QStringLiteral("RaggruppForm"));
    TTabXForm& ctx = Contesto();
    setCaption(QStringLiteral("Raggruppa scadenze - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx.Ditta);
    LabelAiuto->setText(QStringLiteral(
        "È possibile raggrupare più scadenze di uno stesso cliente. Devono coincidere: Data scadenza - Banca cliente - "
        "Ns. banca. Nella scadenza somma, vengono adottati pagamento e tipo pag. della 1° scad. Le note credito vengono "
        "sommate in negativo. Se il risultato è positivo il tipo documento sarà una fattura. Se il risultato è negativo "
        "il tipo documento sarà una nota credito. Il risultato viene riportato in importo rata sempre con segno positivo. "
        "Le scadenze sommate devono essere non emesse, non pagate, non contabilizzate."));
}

// Remembers what ButtonOkClick will need, then rebuilds the preview. The list from
// TrovaScadenzeRaggruppabili leaves out the starting instalment, so it is added here unless the
// caller already did; the query, not the key order, decides the display order.
void TRaggruppForm::CaricaAnteprima(qint32 sessione, qint32 principale, const ArrayOfInteger& compatibili, quint8 tipo)
{
    tipo_ = tipo;
    sessione_ = sessione;
    principale_ = principale;
    SvuotaAnteprima();
    ArrayOfInteger chiavi = compatibili;
    if (!chiavi.contains(principale)) chiavi.append(principale);
    RiempiAnteprima(righeAnteprima(Contesto().IBDatabase1, sessione, chiavi));
}

// Checks the selection, then groups it. Each refusal or error returns without a modal result, so
// the dialog stays open with the selection intact and the user can correct it.
void TRaggruppForm::ButtonOkClick()
{
    if (ScadenzeSelezionate.isEmpty()) {
        Avviso(QStringLiteral("Nessuna scadenza selezionata"));
        return;
    }
    if (ScadenzeSelezionate.size() == 1) {
        Avviso(QStringLiteral("Per il raggruppamento è necessario selezionare più di una scadenza"));
        return;
    }
    // In cents, as the grouping sums them.
    const int cCodice = TabAnteprima.fieldIndex(QStringLiteral("CodiceInterno"));
    const int cImporto = TabAnteprima.fieldIndex(QStringLiteral("ImportoRata"));
    // Credit notes are already negative in the preview, so a plain sum is enough: 100.00 and
    // -30.00 give 10000 - 3000 = 7000 cents.
    qint64 somma = 0;
    for (int r = 0; r < TabAnteprima.recordCount(); ++r)
        if (Selezionata(qint32(TabAnteprima.rowValue(r, cCodice).toLongLong())))
            somma += std::llround(plat::Value{TabAnteprima.rowValue(r, cImporto), plat::FieldType::Numeric}.asFloat() * 100.0);
    // At least one cent must remain: an invoice of 50.00 with a credit note of 50.00 gives 0 and
    // is refused.
    if (somma < 1) {
        Avviso(QStringLiteral("Il raggruppamento deve produrre un importo maggiore di 0.\rL'importo attualmente risultante è ") +
               FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), double(somma) / 100.0));
        return;
    }
    // The selection may include the main instalment as well; RaggruppaScadenze puts that one first
    // and skips repeated keys.
    ArrayOfInteger altre;
    for (const QString& s : ScadenzeSelezionate) altre.append(s.toInt());
    try {
        CodiceRaggruppamento = (*Modulo)->RaggruppaScadenze(tipo_, sessione_, principale_, altre);
    } catch (const ErroreContabilita& e) {
        Errore(QStringLiteral("Impossibile effettuare il raggruppamento.\r") + e.testo());
        return;
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Impossibile effettuare il raggruppamento.\r") + QString::fromUtf8(e.what()));
        return;
    }
    // Set after the new code has been stored, so a caller that sees mrOk can read
    // CodiceRaggruppamento.
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- the window's hooks

void CollegaDialoghiSessione(TIntScadForm& form)
{
    // The hooks capture nothing and get the window as an argument, so one shared set can serve
    // whichever window calls it.
    TDialoghiSessione& d = DialoghiSessione();
    // When the dialog is not confirmed the result is false and `nuova` is left untouched.
    d.Raggruppa = [](TIntScadForm& f, qint64 sessione, qint32 chiave, const QList<qint32>& candidati, qint32& nuova) {
        TRaggruppForm dialogo(&f, &f.ModuloScadenze);
        dialogo.CaricaAnteprima(qint32(sessione), chiave, candidati, quint8(f.TipoScadenze));
        if (dialogo.showModal() != plat::mrOk) return false;
        nuova = dialogo.CodiceRaggruppamento;
        return true;
    };
    // Two answers are given: the return value tells whether there was anything to group,
    // `confermato` whether the user pressed OK. With nothing to group the dialog is not shown and
    // `confermato` is not written.
    d.RaggruppaTutto = [](TIntScadForm& f, qint64 sessione, bool& confermato) {
        TRaggTuttoForm dialogo(&f, &f.ModuloScadenze);
        if (!dialogo.CaricaAnteprima(qint32(sessione), quint8(f.TipoScadenze))) return false;
        confermato = dialogo.showModal() == plat::mrOk;
        return true;
    };
    d.EditaBanche = [](TIntScadForm& f, qint64 sessione) {
        TEdBancForm dialogo(&f, &f.ModuloScadenze, qint32(sessione), quint8(f.TipoScadenze));
        return dialogo.showModal() == plat::mrOk;
    };
    // Unlike the hooks above, this one is set on the window itself.
    form.ProponiNsBanca = [](TIntScadForm& f) { ProponiNsBanca(f); };
}

} // namespace warf
