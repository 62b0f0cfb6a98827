/*
 * Lists the instalments of one customer or supplier that are still to be posted, and turns the
 * selected one into an accounting registration. The mode given at construction picks, through
 * `lato`, the tables, captions and saved settings, so both kinds of party run the same code. An
 * analysis fills `QueryAntep` inside `TransactionAntep`; the grid, the total and the proposed
 * posting date all come from that read. Posting takes the current row, has the causal checked,
 * composes the registration and writes it on the context's main transaction, with the instalment's
 * marks set just before the commit. Because the list may be older than the table, the update
 * itself checks again that the row is not posted yet.
 */
#include "accounting/payments/IncCliPagForForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& testo, QWidget* padre)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, padre);
}

void errore(const QString& testo, QWidget* padre)
{
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, padre);
}

// Serves both as the text shown and as the marker of this case: `contabilizza` recognises an
// already posted row by comparing the exception's text with this constant. Throw the constant
// itself, not a reworded copy.
const QString kGiaContabilizzata = QStringLiteral("La scadenza selezionata è già contabilizzata");
const QString kErroreScadenza = QStringLiteral("Errore interno durante l'aggiornamento della scadenza:\r");

// An instalment update of a posting that failed: the text is the one the
// user reads.
struct ErroreAggiornamentoScadenza {
    QString testo;
    // Decides whether a failed update is worth a second look with `ContabilizzataAltrove`.
    bool conflitto = false;  // the row was held by another transaction
};

// Whether the instalment is posted in what others committed.
bool ContabilizzataAltrove(plat::Database& db, const QString& tabella, qint32 codice)
{
    // A transaction of its own is needed here: the caller's posting transaction has just failed on
    // this row and may not see what another user committed since it began.
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT COALESCE(CONTABILIZZATO, 0) FROM ") + tabella +
             QStringLiteral(" WHERE CODICEINTERNO = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    // A missing row counts as not posted, and so does a null mark, which the COALESCE reads as 0.
    return !s.eof() && s.field(0).asInt64() != 0;
}

// What the two modes differ in.
struct Lato {
    // The initialisers in `lato` are positional, so a new member has to be added at the same place
    // in both of them. The first two members are table names joined into the SQL text, where
    // parameters cannot stand, so they must stay fixed literals.
    const char *scadenze, *anagrafica, *soggetto, *intestazione, *causale, *noteCredito, *manca, *nonCodificato;
};

const Lato& lato(TSoggettoPagamento m)
{
    static const Lato cliente{"SCADCLI",
                              "CLIENTI",
                              "Cliente",
                              "Gestione incasso clienti - Utente: ",
                              "CausalePagIncCli",
                              "NoteCreditoDetrCli",
                              "È necessario impostare un cliente",
                              "Cliente "};
    static const Lato fornitore{"SCADFOR",
                                "FORNITO",
                                "Fornitore",
                                "Gestione pagamento fornitori - Utente: ",
                                "CausalePagPagFor",
                                "NoteCreditoDetrFor",
                                "È necessario impostare un fornitore",
                                "Fornitore "};
    return m == TSoggettoPagamento::Cliente ? cliente : fornitore;
}

// The literals hold accented letters such as "È" and are decoded as UTF-8; a Latin-1 conversion
// would garble them on screen.
QString L(const char* t) { return QString::fromUtf8(t); }

} // namespace

// `moduloContabile` is dereferenced while the members are initialised, so it must already point to
// an existing module. The pointer to the pointer is kept as well, because the causal field and the
// registration writer take it in that form.
TIncCliPagForForm::TIncCliPagForForm(QWidget* owner, TDataModuleContabF** moduloContabile, TSoggettoPagamento modo)
    : plat::Dialog(owner), ModuloContabile(moduloContabile), TabX((*moduloContabile)->TabX), Modo(modo)
{
    const Lato& l = lato(Modo);
    TTabXForm& c = ctx();
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO"));
    setCaption(L(l.intestazione) + c.GetNomeUser() + QStringLiteral(" - Ditta: ") + c.Ditta);
    resize(900, 560);

    TransactionAntep.setDatabase(&c.IBDatabase1);
    // A Firebird snapshot that does not wait on locks. The list and its total therefore agree with
    // each other, but rows committed by others later appear only after this transaction is
    // restarted.
    TransactionAntep.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    QueryAntep.setDatabase(&c.IBDatabase1);
    QueryAntep.setTransaction(&TransactionAntep);
    // Hooked to the query rather than called by the analysis, so that labels, formats and widths
    // are set again each time the list opens.
    QueryAntep.afterOpen = [this](plat::Dataset&) { QueryAntepAfterOpen(); };
    SourceAntep.setDataSet(&QueryAntep);
    SourceAntep.setAutoEdit(false);

    auto* v = new QVBoxLayout(this);
    auto* alto = new QGridLayout;
    ButtonSoggetto = new QPushButton(L(l.soggetto), this);
    EditSoggetto = new QLineEdit(this);
    EditSoggetto->setMaxLength(10);
    StaticRagSoc = new QPlainTextEdit(this);
    StaticRagSoc->setReadOnly(true);
    StaticRagSoc->setFocusPolicy(Qt::NoFocus);
    StaticRagSoc->setMaximumHeight(48);
    CheckNoteCreditoDetr = new QCheckBox(QStringLiteral("Note credito detr."), this);
    ButtonAnalizzaScadenze = new QPushButton(Modo == TSoggettoPagamento::Cliente
                                                 ? QStringLiteral("&Analizza scadenze non ancora contabilizzate del cliente")
                                                 : QStringLiteral("&Analizza scadenze non ancora contabilizzate del fornitore"),
                                             this);
    alto->addWidget(ButtonSoggetto, 0, 0);
    alto->addWidget(EditSoggetto, 0, 1);
    alto->addWidget(StaticRagSoc, 0, 2, 2, 1);
    alto->addWidget(CheckNoteCreditoDetr, 1, 1);
    alto->addWidget(ButtonAnalizzaScadenze, 2, 0, 1, 3);
    alto->setColumnStretch(2, 1);
    v->addLayout(alto);

    auto* totale = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Pagate o da pagare, gli insoluti (pagati e non) sono esclusi"), this);
    LabelImportoTot = new QLabel(this);
    totale->addWidget(Label2, 1);
    totale->addWidget(new QLabel(QStringLiteral("Importo tot.:"), this));
    totale->addWidget(LabelImportoTot);
    v->addLayout(totale);

    GridAntep = new QTableView(this);
    GridAntep->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAntep->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAntep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAntep->setWordWrap(false);
    GridAntep->verticalHeader()->setDefaultSectionSize(GridAntep->fontMetrics().height() + 6);
    ModelloAntep = new plat::DatasetModel(&QueryAntep, this);
    plat::bindTableView(GridAntep, ModelloAntep);
    v->addWidget(GridAntep, 1);

    auto* basso = new QGridLayout;
    CampoCausale = new TCampoCausalePag(this, ModuloContabile, Modo, QStringLiteral("Causale contabilizzazione"));
    EditCausalePag = CampoCausale->EditCausalePag;
    StaticCausalePagTitolo = CampoCausale->StaticCausalePagTitolo;
    StaticCausalePagDescrizione = CampoCausale->StaticCausalePagDescrizione;
    basso->addWidget(CampoCausale->ButtonCausalePag, 0, 0);
    basso->addWidget(EditCausalePag, 0, 1);
    basso->addWidget(StaticCausalePagTitolo, 0, 2);
    basso->addWidget(StaticCausalePagDescrizione, 0, 3);
    ButtonDataScadenza = new QPushButton(QStringLiteral("Data scadenza/contabilizz."), this);
    EditDataContabilizzazione = new TEditData(this);
    // Never shown: bound to the due date of the current row, it turns a move in the grid into a
    // text change, which `EditDataScadenzaChange` copies to the visible posting date.
    EditDataScadenza = new TDBEditData(this);
    EditDataScadenza->setDataSource(&SourceAntep);
    EditDataScadenza->setDataField(QStringLiteral("DATASCADENZA"));
    EditDataScadenza->setReadOnly(true);
    EditDataScadenza->hide();
    basso->addWidget(ButtonDataScadenza, 1, 0);
    basso->addWidget(EditDataContabilizzazione, 1, 1);
    basso->setColumnStretch(3, 1);
    v->addLayout(basso);

    auto* comandi = new QHBoxLayout;
    ButtonContabilizza = new QPushButton(QStringLiteral("Contabili&zza"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    comandi->addStretch();
    comandi->addWidget(ButtonContabilizza);
    comandi->addWidget(ButtonChiudi);
    v->addLayout(comandi);

    TimerSoggetto.setInterval(200);
    // Turns a member handler into a slot that runs through `plat::runGuarded` with this window as
    // parent. Connect new handlers the same way, since Qt does not support exceptions that leave a
    // slot.
    const auto guardato = [this](void (TIncCliPagForForm::*f)()) {
        return [this, f] { plat::runGuarded([this, f] { (this->*f)(); }, this); };
    };
    connect(ButtonSoggetto, &QPushButton::clicked, this, guardato(&TIncCliPagForForm::ButtonSoggettoClick));
    connect(EditSoggetto, &QLineEdit::textChanged, this, guardato(&TIncCliPagForForm::EditSoggettoChange));
    connect(&TimerSoggetto, &QTimer::timeout, this, guardato(&TIncCliPagForForm::TimerSoggettoTimer));
    connect(CheckNoteCreditoDetr, &QCheckBox::clicked, this, guardato(&TIncCliPagForForm::CheckNoteCreditoDetrClick));
    connect(ButtonAnalizzaScadenze, &QPushButton::clicked, this,
            guardato(&TIncCliPagForForm::ButtonAnalizzaScadenzeClick));
    connect(EditDataScadenza, &QLineEdit::textChanged, this, guardato(&TIncCliPagForForm::EditDataScadenzaChange));
    connect(ButtonDataScadenza, &QPushButton::clicked, this, guardato(&TIncCliPagForForm::ButtonDataScadenzaClick));
    connect(ButtonContabilizza, &QPushButton::clicked, this, guardato(&TIncCliPagForForm::ButtonContabilizzaClick));
    connect(ButtonChiudi, &QPushButton::clicked, this, guardato(&TIncCliPagForForm::ButtonChiudiClick));

    plat::runGuarded(
        [&] {
            // The two settings read below are those `onClose` saved; the boolean passed with each
            // name has to be the same in both places.
            TransactionAntep.start();
            EditCausalePag->setText(c.ValoreTabX(L(l.causale), false));
            // `setChecked` does not emit `clicked`, so restoring the box does not start an
            // analysis while the party code is still empty.
            CheckNoteCreditoDetr->setChecked(c.ValoreTabX(L(l.noteCredito), true) == QLatin1String("1"));
        },
        this);
    LabelImportoTot->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), 0));
}

TIncCliPagForForm::~TIncCliPagForForm()
{
    // The grid and the date edit go with the widget, after the list.
    EditDataScadenza->setDataSource(nullptr);
    // The model is a child of the window and is destroyed by the base class, after the query
    // member has gone. It has to let go of the query here, before the query is closed.
    ModelloAntep->setDataset(nullptr);
    // The hook captures `this` and touches the grid and the model, so it is removed before the
    // teardown goes on.
    QueryAntep.afterOpen = nullptr;
    QueryAntep.close();
    // Comes last because the query reads inside this transaction and must be closed first.
    TransactionAntep.forceEnd();
}

// ---------------------------------------------------------------- look-ups

void TIncCliPagForForm::ButtonSoggettoClick()
{
    QString scelta;
    if (Modo == TSoggettoPagamento::Cliente)
        modulo().RicercaCliente(EditSoggetto->text(), scelta);
    else
        modulo().RicercaFornitore(EditSoggetto->text(), scelta);
    // An empty choice leaves the typed code as it was.
    if (scelta.isEmpty()) return;
    // Setting the text fires `EditSoggettoChange`, so the name of the chosen party arrives through
    // the same timer as for a typed code.
    EditSoggetto->setText(scelta);
    EditSoggetto->setFocus();
}

void TIncCliPagForForm::EditSoggettoChange()
{
    // The name is cleared at once, so the old party's name never stands beside a new code while
    // the look-up is pending. Restarting the timer then puts the query off until typing pauses:
    // changes at 0, 100 and 150 ms give one look-up, at about 350 ms.
    StaticRagSoc->clear();
    TimerSoggetto.stop();
    TimerSoggetto.start();
}

void TIncCliPagForForm::TimerSoggettoTimer()
{
    // The timer repeats by default; without this stop the look-up would run again every 200 ms.
    TimerSoggetto.stop();
    const QString codice = EditSoggetto->text();
    if (codice.isEmpty()) return;
    TransazioneLettura tr(&ctx().IBDatabase1);
    plat::Statement s(&ctx().IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT RAGSOC FROM ") + L(lato(Modo).anagrafica) + QStringLiteral(" WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    // A code that is not found gives no message here and the name simply stays blank; the warning
    // is left to the analysis.
    if (!s.eof()) StaticRagSoc->setPlainText(s.fieldByName(QStringLiteral("RAGSOC")).asString());
}

void TIncCliPagForForm::ButtonCausalePagClick() { CampoCausale->ButtonCausalePagClick(); }
void TIncCliPagForForm::EditCausalePagChange() { CampoCausale->EditCausalePagChange(); }
void TIncCliPagForForm::TimerCausalePagTimer() { CampoCausale->TimerCausalePagTimer(); }

// Replaces whatever date the user had typed, so a different posting date has to be entered after
// the row is chosen.
void TIncCliPagForForm::EditDataScadenzaChange() { EditDataContabilizzazione->setText(EditDataScadenza->text()); }

void TIncCliPagForForm::ButtonDataScadenzaClick() { EditDataContabilizzazione->setFocus(); }

void TIncCliPagForForm::ButtonChiudiClick() { setModalResult(plat::mrCancel); }

// ---------------------------------------------------------------- analysis

void TIncCliPagForForm::CheckNoteCreditoDetrClick() { ButtonAnalizzaScadenzeClick(); }

QString TIncCliPagForForm::sqlElenco() const
{
    const Lato& l = lato(Modo);
    // With the box ticked, credit notes (TIPODOC 1) count as negative, in the rows and in the
    // total alike. An invoice of 100 and a credit note of 30 add up to 70; with the box clear they
    // add up to 130.
    const QString importo = CheckNoteCreditoDetr->isChecked()
                                ? QStringLiteral("CASE WHEN S.TIPODOC = 1 THEN -S.IMPORTORATA ELSE S.IMPORTORATA END")
                                : QStringLiteral("S.IMPORTORATA");
    // Returned without ORDER BY because the analysis uses it twice, as the sorted list and as the
    // subquery of the total; a filter changed here thus applies to both. Null marks count as 0.
    // PAGATO 0 becomes 'NO' and 1 becomes 'SI', the text `contabilizza` tests, while rows from 2
    // up are left out.
    return QStringLiteral("SELECT S.DATADOCUMENTO, S.NUMERODOCUMENTO, S.LINEADOCUMENTO, "
                          "CAST(CASE WHEN S.TIPODOC = 1 THEN 'NC' ELSE 'FT' END AS VARCHAR(2)) AS TIPODOC, ") +
           importo +
           QStringLiteral(" AS IMPORTORATA, S.DATASCADENZA, T.DESCRIZIONE AS TIPOPAGAMENTO, S.CODICEPAGAMENTO, "
                          "S.NUMERORATA, CAST(CASE WHEN COALESCE(S.PAGATO, 0) = 0 THEN 'NO' ELSE 'SI' END AS "
                          "VARCHAR(2)) AS PAGATO, S.CODICEPERSONA AS SOGGETTO, P.RAGSOC, S.IDDOCUMENTO, S.NOTE, "
                          "S.CODICEINTERNO FROM ") +
           L(l.scadenze) + QStringLiteral(" S LEFT JOIN ") + L(l.anagrafica) +
           QStringLiteral(" P ON P.CODICE = S.CODICEPERSONA LEFT JOIN TIPIPAG T ON T.CODICE = S.TIPOPAGAMENTO "
                          "WHERE S.CODICEPERSONA = :CODICE AND COALESCE(S.CONTABILIZZATO, 0) = 0 AND "
                          "COALESCE(S.PAGATO, 0) < 2 AND COALESCE(S.RAGGRUPPATO, 0) = 0");
}

void TIncCliPagForForm::ButtonAnalizzaScadenzeClick()
{
    const Lato& l = lato(Modo);
    const QString codice = EditSoggetto->text();
    if (codice.isEmpty()) {
        avviso(L(l.manca), this);
        return;
    }
    try {
        TTabXForm& c = ctx();
        {
            // What others committed: a party created since the context's
            // main transaction began is found.
            TransazioneLettura tr(&c.IBDatabase1);
            plat::Statement s(&c.IBDatabase1, tr.get());
            s.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + L(l.anagrafica) + QStringLiteral(" WHERE CODICE = :CODICE"));
            s.setParam(QStringLiteral("CODICE"), codice);
            s.execQuery();
            if (s.field(0).asInt64() == 0) {
                avviso(L(l.nonCodificato) + QStringLiteral("\"") + codice + QStringLiteral("\" non codificato"), this);
                return;
            }
        }
        // The order matters: the query is closed before its transaction ends, and a new
        // transaction is started because the old snapshot would return the same rows as before,
        // including any posted by others in the meantime.
        QueryAntep.close();
        if (TransactionAntep.inTransaction()) TransactionAntep.commit();
        TransactionAntep.start();
        const QString sql = sqlElenco();
        QueryAntep.setSql(sql + QStringLiteral(" ORDER BY S.DATADOCUMENTO, S.NUMERODOCUMENTO, S.LINEADOCUMENTO, "
                                               "S.NUMERORATA"));
        QueryAntep.setParam(QStringLiteral("CODICE"), codice);
        QueryAntep.open();
        // Runs in the list's own transaction, so the total covers exactly the rows on display even
        // if another user commits between the two reads.
        plat::Statement s(&c.IBDatabase1, &TransactionAntep);
        s.setSql(QStringLiteral("SELECT SUM(IMPORTORATA) FROM (") + sql + QStringLiteral(")"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        importoTotale_ = s.eof() ? 0 : s.field(0).asFloat();
        s.close();
        LabelImportoTot->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), importoTotale_));
    } catch (...) {
        errore(QStringLiteral("Errore interno durante l'analisi delle scadenze:\r") +
                   plat::exceptionText(std::current_exception()),
               this);
    }
}

void TIncCliPagForForm::QueryAntepAfterOpen()
{
    struct Colonna {
        const char* nome;
        const char* titolo;  // nullptr: hidden
        int larghezza;       // 0: the grid's own
    };
    // The names must match the column aliases in `sqlElenco`; a name the query lacks is skipped.
    // The three untitled columns stay in the query though hidden, because `contabilizza` reads
    // them from the current row.
    const Colonna colonne[] = {
        {"DATADOCUMENTO", "Data doc.", 70},      {"NUMERODOCUMENTO", "N° doc.", 0}, {"LINEADOCUMENTO", "Linea doc.", 0},
        {"TIPODOC", "Tipo doc.", 0},             {"IMPORTORATA", "Importo rata", 80},
        {"DATASCADENZA", "Data scad.", 70},      {"TIPOPAGAMENTO", "Tipo pagamento", 0},
        {"CODICEPAGAMENTO", "Cod. pag.", 60},    {"NUMERORATA", "N° Rata", 50},   {"PAGATO", "Pagato", 0},
        {"SOGGETTO", lato(Modo).soggetto, 0},    {"RAGSOC", "Ragione Sociale", 0}, {"IDDOCUMENTO", nullptr, 0},
        {"NOTE", nullptr, 0},                    {"CODICEINTERNO", nullptr, 0},
    };
    for (const Colonna& c : colonne) {
        plat::Field* f = QueryAntep.findField(QLatin1String(c.nome));
        if (!f) continue;
        f->readOnly = true;
        f->visible = c.titolo != nullptr;
        if (c.titolo) f->displayLabel = L(c.titolo);
    }
    QueryAntep.fieldByName(QStringLiteral("IMPORTORATA")).displayText = [](const plat::Value& v) {
        return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
    };
    // Comes after visibility and labels are set and before the widths, which need the column
    // positions the model now has.
    ModelloAntep->refreshColumns();
    // The widths given, but never narrower than a date, an amount or the title.
    const QFontMetrics fm = GridAntep->fontMetrics();
    // For example, if a date measures 66 pixels in the grid's font, a given width of 70 grows to
    // 78, while 80 stays 80 unless the title needs more.
    for (const Colonna& c : colonne)
        if (c.larghezza > 0)
            if (const int i = ModelloAntep->columnOfField(QLatin1String(c.nome)); i >= 0)
                GridAntep->setColumnWidth(i, std::max({c.larghezza, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 12,
                                                       fm.horizontalAdvance(L(c.titolo)) + 16}));
}

// ---------------------------------------------------------------- posting

void TIncCliPagForForm::ButtonContabilizzaClick()
{
    // The writer reports its own failures; what is left is a read that failed.
    try {
        contabilizza();
    } catch (...) {
        errore(QStringLiteral("Errore interno durante la contabilizzazione della scadenza:\r") +
                   plat::exceptionText(std::current_exception()),
               this);
    }
}

void TIncCliPagForForm::contabilizza()
{
    // The checks run before the confirmation question and before anything is written, so each
    // early return below leaves the data untouched.
    if (!QueryAntep.active() || QueryAntep.isEmpty()) {
        avviso(QStringLiteral("Nessuna scadenza da contabilizzare"), this);
        return;
    }
    if (EditCausalePag->text().isEmpty()) {
        avviso(QStringLiteral("Impostare una causale pagamento"), this);
        return;
    }
    const QString testoData = EditDataContabilizzazione->text().trimmed();
    if (testoData.isEmpty()) {
        avviso(QStringLiteral("Impostare una data registrazione"), this);
        return;
    }
    QDate data;
    if (!plat::strToDate(testoData, data) || !data.isValid()) {
        avviso(QStringLiteral("Impostare una data registrazione valida"), this);
        return;
    }
    // No message is needed on failure: the check has already shown its own warning.
    const std::optional<TCausalePagamento> causale = VerificaCausalePagamento(Modo, EditCausalePag->text(), modulo(), this);
    if (!causale) return;

    const auto campo = [this](const char* n) { return QueryAntep.fieldByName(QLatin1String(n)); };
    const QString soggetto = campo("SOGGETTO").asString().trimmed();
    TDatiPagamento dati;
    // Only a causal with one predefined account needs the party's ledger account, as the second
    // movement. With two, the party may lack an account and the posting still goes on.
    if (causale->ContoPredefinito2.isEmpty()) {
        dati.ContoSoggetto = ContoSoggettoPagamento(Modo, soggetto, modulo(), this);
        if (dati.ContoSoggetto.isEmpty()) return;
    }
    const qint32 scadenza = campo("CODICEINTERNO").asInteger();
    // The state as of the last analysis. It chooses the question asked and, further down, whether
    // the paid mark has to be written too.
    const bool pagata = campo("PAGATO").asString() == QLatin1String("SI");
    if (pagata) {
        if (plat::messageDlg(QStringLiteral("Confermare la contabilizzazione della scadenza selezionata?"),
                             plat::MsgType::Confirmation, plat::mbYesNo, 0, this) != plat::mrYes)
            return;
    } else if (plat::messageDlg(QStringLiteral("Attenzione: la scadenza non è ancora stata pagata.\rProcedo con il "
                                               "pagamento e successivamente con la contabilizzazione?"),
                                plat::MsgType::Warning, plat::mbYesNo, 0, this) != plat::mrYes) {
        return;
    }

    dati.DataRegistrazione = data;
    // `Importo` must be positive, while a credit note is listed as negative when the box is
    // ticked: a row of -30 is posted as 30.
    dati.Importo = std::fabs(campo("IMPORTORATA").asFloat());
    dati.DataDocumento = campo("DATADOCUMENTO").asDate();
    dati.NDocumento = campo("NUMERODOCUMENTO").asString().trimmed();
    dati.LineaDocumento = campo("LINEADOCUMENTO").asString().trimmed();
    dati.IdDocumento = campo("IDDOCUMENTO").asInteger();
    dati.CodiceSoggetto = soggetto;
    dati.SegnaSoggetto = true;
    const QString note = campo("NOTE").asString().trimmed();
    // With number 125, date 5 March 2024 and no notes this gives "FT N° 125 del 05/03/2024"; with
    // the note "acconto" it gives "FT N° 125 acconto".
    dati.Descrizione = QStringLiteral("FT N° ") + dati.NDocumento +
                       (note.isEmpty() ? QStringLiteral(" del ") + dati.DataDocumento.toString(QStringLiteral("dd/MM/yyyy"))
                                       : QStringLiteral(" ") + note);
    TRegistrazione r = ComponiRegistrazionePagamento(*causale, Modo, dati);

    // The paid mark, the registration and the posted mark are committed
    // together: a failure of any of them leaves the instalment as it was.
    TTabXForm& c = ctx();
    c.IBTransaction1.startIfNeeded();
    const QString tabella = L(lato(Modo).scadenze);
    TScriviDBRegistrazione scrittore(ModuloContabile, c.IBTransaction1);
    // Runs inside the writer, on its transaction, when the registration already has the key that
    // the posted mark must store. It captures locals by reference, so it is valid only during the
    // call to `ScriviRegistrazione` below.
    scrittore.PrimaDellaConferma = [&](const TRegistrazione& reg, plat::Transaction& tr) {
        try {
            plat::Statement s(&c.IBDatabase1, &tr);
            // A row listed as already paid keeps its PAGATO value untouched.
            if (!pagata) {
                s.setSql(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET PAGATO = 1 WHERE CODICEINTERNO = :CODICE"));
                s.setParam(QStringLiteral("CODICE"), scadenza);
                s.execQuery();
                s.close();
            }
            // The condition on CONTABILIZZATO makes this both the update and the check against a
            // double posting: if the row has been posted since the list was read, no row matches
            // and the count below is 0.
            s.setSql(QStringLiteral("UPDATE ") + tabella +
                     QStringLiteral(" SET CONTABILIZZATO = 1, ID_CONTABILIZZATO = :REGISTRAZIONE WHERE CODICEINTERNO = "
                                    ":CODICE AND COALESCE(CONTABILIZZATO, 0) = 0"));
            s.setParam(QStringLiteral("REGISTRAZIONE"), reg.PNota.CodiceInterno);
            s.setParam(QStringLiteral("CODICE"), scadenza);
            s.execQuery();
            const qint64 righe = s.rowsAffected();
            s.close();
            // Throwing stops the writer before its commit, so no registration is left behind for
            // an instalment that already had one. This type is not a `DbError`, so it passes the
            // handler below unchanged.
            if (righe != 1) throw ErroreAggiornamentoScadenza{kGiaContabilizzata};
        } catch (const plat::DbError& e) {
            // Converted so that the outer handlers can tell a failure on the instalment from one
            // on the registration, and carry along whether a lock was the cause.
            throw ErroreAggiornamentoScadenza{kErroreScadenza + e.text(), e.isLockConflict()};
        }
    };
    try {
        // After a lock conflict the table is read again. If the other user has committed the
        // posting, the user gets the plain warning; if that change is still uncommitted, or is of
        // another kind, the database error is shown.
        scrittore.ScriviRegistrazione(r);
    } catch (const ErroreAggiornamentoScadenza& e) {
        // Another user who posted it first holds or has changed the row.
        if (e.testo == kGiaContabilizzata || (e.conflitto && ContabilizzataAltrove(c.IBDatabase1, tabella, scadenza)))
            avviso(kGiaContabilizzata, this);
        else
            errore(e.testo, this);
        // The window stays open after a failure, with the list and the fields as they were.
        return;
    } catch (const ErroreContabilita& e) {
        errore(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r") + e.testo(), this);
        return;
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r") + e.text(), this);
        return;
    }
    // Set only once the write has succeeded, so the key is there when the dialog ends with `mrOk`.
    CodiceRegistrazione = QString::number(r.PNota.CodiceInterno);
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- closing

void TIncCliPagForForm::onClose(plat::CloseAction& action)
{
    // The result of the dialog is not looked at: the causal and the box are saved after a cancel
    // as well as after a posting, and the next window starts from them.
    plat::Dialog::onClose(action);
    const Lato& l = lato(Modo);
    plat::runGuarded(
        [&] {
            TTabXForm& c = ctx();
            c.SettaValoreTabX(L(l.causale), EditCausalePag->text(), false);
            c.SettaValoreTabX(L(l.noteCredito), CheckNoteCreditoDetr->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                              true);
        },
        this);
}

} // namespace warf
