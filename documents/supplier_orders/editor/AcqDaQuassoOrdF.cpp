/*
 * Brings reorder proposals from a second database into the current supplier order. The dialog's
 * constructor finds the supplier, connects and loads two in-memory tables; OK copies the chosen
 * articles to ArticoliQuasso and marks their proposals in TransactionQuasso without committing.
 * AcquisisciDaQuassoOrdF then adds and stores the order's rows and ends that transaction through
 * ConfermaPresa or AnnullaPresa. The two databases share no transaction, so the order of these
 * steps matters: rows are stored first and marks committed after, and a failed commit leaves the
 * proposals open.
 */
#include "documents/supplier_orders/editor/AcqDaQuassoOrdF.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The selected articles drawn on the background colour, in black.
class ModelloArticoliQuasso : public TModelloGriglia {
public:
    ModelloArticoliQuasso(plat::MemTable* t, const QSet<QString>& selezione, QObject* padre)
        : TModelloGriglia(t,
                          {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("Articolo"), 160, true},
                           {QStringLiteral("QTA"), QStringLiteral("Quantità"), 90, true}},
                          padre),
          selezione_(selezione)
    {
    }
    // Colours are worked out at each paint from the selection set, so nothing is stored per row.
    // The row is checked against the record count before the table is read, and rows that are not
    // selected fall through to the base model.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && dataset() && i.row() < dataset()->recordCount()) {
            const int c = dataset()->fieldIndex(QStringLiteral("CODICEARTICOLO"));
            if (selezione_.contains(dataset()->rowValue(i.row(), c).toString()))
                return role == Qt::BackgroundRole ? QVariant(QColor(0x99, 0xCC, 0xFF)) : QVariant(QColor(Qt::black));
        }
        return TModelloGriglia::data(i, role);
    }
    // The model is not told when the set changes, so whoever changes it must call this to have the
    // colours repainted. With no rows there is no valid last index, hence the check.
    void Ridisegna()
    {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    // A reference to the form's Selezione, not a copy: the model sees each change at once, and the
    // set must stay alive as long as the model is asked for data.
    const QSet<QString>& selezione_;
};

// The grid's own selection is just the current row. The articles chosen for the order are kept
// apart, in the form's Selezione, and shown by colour, which is how many can be chosen in a
// single-selection grid.
QTableView* griglia(QWidget* padre, const char* nome)
{
    auto* g = new QTableView(padre);
    g->setObjectName(QString::fromLatin1(nome));
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

// TransactionQuasso is built on the address of DatabaseQuasso, so the database must stay declared
// before it in the class: it is then constructed first and destroyed last.
TAcqDaQuassoForm::TAcqDaQuassoForm(QWidget* owner, const QString& idOrdine, TDataModuleLert& dm)
    : plat::Dialog(owner), TransactionQuasso(&DatabaseQuasso)
{
    setObjectName(QStringLiteral("AcqDaQuassoForm"));
    setCaption(QStringLiteral("Proposta riordino articoli da Quasso"));
    // The field order is part of the contract with carica, which appends rows by position: code
    // then quantity here, supplier then count below.
    TabArticoli.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 40);
    TabArticoli.addField(QStringLiteral("QTA"), plat::FieldType::Float, 0, 3);
    TabArticoli.open();
    TabFornitori.addField(QStringLiteral("CODICEFORNITORE"), plat::FieldType::Text, 40);
    TabFornitori.addField(QStringLiteral("TOT_ARTICOLI"), plat::FieldType::Integer);
    TabFornitori.open();

    auto* v = new QVBoxLayout(this);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(PageControl, 1);

    auto* articoli = new QWidget(PageControl);
    articoli->setObjectName(QStringLiteral("Articoli"));
    auto* va = new QVBoxLayout(articoli);
    va->addWidget(new QLabel(QStringLiteral("Elenco articoli (F3 o doppio click per selezionare/deselezionare):"), articoli));
    GridArticoli = griglia(articoli, "GridArticoli");
    modelloArticoli_ = new ModelloArticoliQuasso(&TabArticoli, Selezione, this);
    plat::bindTableView(GridArticoli, modelloArticoli_);
    // F3 is caught by the form's eventFilter while the grid has the focus.
    GridArticoli->installEventFilter(this);
    connect(GridArticoli, &QTableView::doubleClicked, this, plat::guarded([this] { CambiaSelezione(); }, this));
    va->addWidget(GridArticoli, 1);
    auto* ba = new QHBoxLayout;
    ButtonSelezTutto = PulsanteDialogo(articoli, QStringLiteral("Selez. Tutto"), "ButtonSelezTutto", false);
    ButtonDeselezTutto = PulsanteDialogo(articoli, QStringLiteral("Deselez. Tutto"), "ButtonDeselezTutto", false);
    ButtonFornConArt = PulsanteDialogo(articoli, QStringLiteral("Forn. con art."), "ButtonFornConArt", false);
    ButtonOk = PulsanteDialogo(articoli, QStringLiteral("Ok"), "ButtonOk", false);
    ButtonCancel = PulsanteDialogo(articoli, QStringLiteral("Cancel"), "ButtonCancel", false);
    for (QPushButton* b : {ButtonSelezTutto, ButtonDeselezTutto, ButtonFornConArt}) ba->addWidget(b);
    ba->addStretch(1);
    ba->addWidget(ButtonOk);
    ba->addWidget(ButtonCancel);
    va->addLayout(ba);
    PageControl->addWidget(articoli);

    auto* fornitori = new QWidget(PageControl);
    fornitori->setObjectName(QStringLiteral("Fornitori"));
    auto* vf = new QVBoxLayout(fornitori);
    vf->addWidget(new QLabel(QStringLiteral("Elenco fornitori con articoli:"), fornitori));
    GridFornitori = griglia(fornitori, "GridFornitori");
    plat::bindTableView(GridFornitori, new TModelloGriglia(&TabFornitori,
                                                           {{QStringLiteral("CODICEFORNITORE"), QStringLiteral("Fornitore"), 160, true},
                                                            {QStringLiteral("TOT_ARTICOLI"), QStringLiteral("Articoli"), 90, true}},
                                                           this));
    vf->addWidget(GridFornitori, 1);
    auto* bf = new QHBoxLayout;
    ButtonOkFornitori = PulsanteDialogo(fornitori, QStringLiteral("Ok"), "ButtonOkFornitori", false);
    bf->addStretch(1);
    bf->addWidget(ButtonOkFornitori);
    vf->addLayout(bf);
    PageControl->addWidget(fornitori);

    connect(ButtonSelezTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(); });
    connect(ButtonDeselezTutto, &QPushButton::clicked, this, [this] { DeselezionaTutto(); });
    connect(ButtonFornConArt, &QPushButton::clicked, this, [this] { MostraFornitori(); });
    connect(ButtonOkFornitori, &QPushButton::clicked, this, [this] { MostraArticoli(); });
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });

    CaricaIcona();
    resize(520, 460);

    // The order's supplier, from the company archive.
    TTabXForm* ctx = dm.SlotContesto ? *dm.SlotContesto : nullptr;
    // Without a context both the supplier and the path stay empty; ConnessionQuasso then answers
    // false and the dialog opens with empty lists.
    QString archivio;
    if (ctx) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICECLIENTE FROM ORDF WHERE ID = :ID"),
                          {{QStringLiteral("ID"), idOrdine.toLongLong()}});
        st.execQuery();
        if (!st.eof() && !st.field(0).isNull()) fornitore_ = st.field(0).asString().trimmed();
        st.close();
        archivio = dm.ValoreTabX(QStringLiteral("ArchivioAcqDaQuasso"), true).trimmed();
    }
    // The members must be set before the next calls: ConnessionQuasso reads archivio_, and carica
    // binds fornitore_ in its query.
    archivio_ = archivio;
    const bool connesso = ConnessionQuasso();
    // Set before carica, which turns the button off again when reading fails; the other way round,
    // a failed read would leave it enabled.
    ButtonOk->setEnabled(connesso);
    if (connesso) carica();
    MostraArticoli();
}

// The rollback comes before the disconnection, while the transaction still has its connection.
// Errors are swallowed because an exception leaving a destructor would end the program.
TAcqDaQuassoForm::~TAcqDaQuassoForm()
{
    AnnullaPresa();
    try {
        if (DatabaseQuasso.connected()) DatabaseQuasso.disconnect();
    } catch (const std::exception&) {
    }
}

void TAcqDaQuassoForm::CaricaIcona() { ImpostaIconaDocumenti(*this); }

bool TAcqDaQuassoForm::ConnessionQuasso()
{
    if (archivio_.isEmpty()) return false;
    // The setting is split into folder and file name: "/srv/quasso/proposte.db" gives
    // "/srv/quasso/" and "proposte.db". The slash is added back because absolutePath leaves it out
    // and the dati.ini path is made by plain joining.
    const QFileInfo file(archivio_);
    const QString cartella = file.absolutePath() + QLatin1Char('/');
    // Another firm's archive is only ever attached: a missing file is no
    // archive to create.
    if (!file.isFile() && !QFile::exists(cartella + QStringLiteral("dati.ini"))) return false;
    return ApriDatabaseDaIni(DatabaseQuasso, cartella, file.fileName(), QString(), QString(), this);
}

// Both queries fill local vectors before the tables are touched. If the second one fails, the
// articles already read are still shown, but OK is disabled. The transaction started here is left
// open, and ButtonOkClick goes on with it.
void TAcqDaQuassoForm::carica()
{
    std::vector<plat::Dataset::Row> articoli, fornitori;
    try {
        TransactionQuasso.startIfNeeded();
        plat::Statement st(&DatabaseQuasso, &TransactionQuasso);
        // One line per article: open proposals of 5 and 7 pieces for the same code show as a
        // single quantity of 12. A null sum becomes 0.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT CODICEARTICOLO, SUM(QUANTITADAORDINARE) AS QTA FROM PROPOSTEQUASSO "
                                         "WHERE STATORIGA = 1 AND CODICEFORNITORE = :F GROUP BY CODICEARTICOLO "
                                         "ORDER BY CODICEARTICOLO"),
                          {{QStringLiteral("F"), fornitore_}});
        for (st.execQuery(); !st.eof(); st.next())
            articoli.push_back({st.field(0).isNull() ? QString() : st.field(0).asString().trimmed(),
                                st.field(1).isNull() ? 0.0 : st.field(1).asFloat()});
        st.close();
        // This list covers the suppliers of all open proposals, not just the order's. The count is
        // of proposal rows with an article code, not of distinct articles: three proposals for two
        // articles count 3.
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICEFORNITORE, COUNT(CODICEARTICOLO) AS TOT_ARTICOLI FROM "
                                             "PROPOSTEQUASSO WHERE STATORIGA = 1 GROUP BY CODICEFORNITORE "
                                             "ORDER BY CODICEFORNITORE"),
                          {});
        for (st.execQuery(); !st.eof(); st.next())
            fornitori.push_back({st.field(0).isNull() ? QString() : st.field(0).asString().trimmed(), st.field(1).asInt64()});
        st.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura delle proposte Quasso"), testo(e)));
        ButtonOk->setEnabled(false);
    }
    // The pairs hold pointers because the elements of an initializer list are const; the vectors
    // pointed to can still be moved from. The table is emptied first, so a reload replaces the
    // rows instead of adding to them.
    for (auto& [t, righe] : {std::pair{&TabArticoli, &articoli}, std::pair{&TabFornitori, &fornitori}}) {
        t->disableControls();
        t->emptyTable();
        t->appendRows(std::move(*righe));
        t->enableControls();
        if (!t->isEmpty()) t->first();
    }
}

// Works on the table's current record, so an empty table has nothing to switch.
void TAcqDaQuassoForm::CambiaSelezione()
{
    if (TabArticoli.isEmpty()) return;
    const QString codice = TabArticoli.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
    // remove returns true when the code was in the set, so one call both tests and deselects; the
    // code is inserted only when it was absent.
    if (!Selezione.remove(codice)) Selezione.insert(codice);
    // The member has the base type because the derived model is local to this source. The cast
    // holds as long as the constructor creates a ModelloArticoliQuasso.
    static_cast<ModelloArticoliQuasso*>(modelloArticoli_)->Ridisegna();
}

// Rows are read by index, so the current record does not move. Codes already selected are
// unaffected, as a set keeps one copy of each.
void TAcqDaQuassoForm::SelezionaTutto()
{
    const int c = TabArticoli.fieldIndex(QStringLiteral("CODICEARTICOLO"));
    for (int i = 0; i < TabArticoli.recordCount(); ++i) Selezione.insert(TabArticoli.rowValue(i, c).toString());
    static_cast<ModelloArticoliQuasso*>(modelloArticoli_)->Ridisegna();
}

void TAcqDaQuassoForm::DeselezionaTutto()
{
    Selezione.clear();
    static_cast<ModelloArticoliQuasso*>(modelloArticoli_)->Ridisegna();
}

// Page numbers follow the order of the addWidget calls in the constructor: 0 the articles, 1 the
// suppliers.
void TAcqDaQuassoForm::MostraFornitori() { PageControl->setCurrentIndex(1); }

void TAcqDaQuassoForm::MostraArticoli() { PageControl->setCurrentIndex(0); }

void TAcqDaQuassoForm::ButtonOkClick()
{
    if (Selezione.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    // A refusal leaves the dialog open with the selection as it was and no proposal marked.
    if (!Conferma(QStringLiteral("Acquisire nell'ordine corrente gli articoli selezionati?"))) return;
    // Emptied first, so that the articles of an earlier run are not taken twice.
    ArticoliQuasso.clear();
    const int c = TabArticoli.fieldIndex(QStringLiteral("CODICEARTICOLO")), q = TabArticoli.fieldIndex(QStringLiteral("QTA"));
    TransactionQuasso.startIfNeeded();
    plat::Statement st(&DatabaseQuasso, &TransactionQuasso);
    // Walks the table and not the set, because a QSet has no defined order and the order's rows
    // must follow the list.
    for (int i = 0; i < TabArticoli.recordCount(); ++i) {
        const QString codice = TabArticoli.rowValue(i, c).toString();
        if (!Selezione.contains(codice)) continue;
        // The quantity is cut to a whole number, not rounded: 12.75 is taken as 12. The article is
        // recorded before its update runs, so its place in ArticoliQuasso does not depend on the
        // outcome of the mark.
        ArticoliQuasso.push_back({codice, int(TabArticoli.rowValue(i, q).toDouble())});
        try {
            // Marks every proposal of this supplier and article at once, matching the grouping of
            // the list: a line of 12 made from 5 and 7 closes both.
            ImpostaIstruzione(st, QStringLiteral("UPDATE PROPOSTEQUASSO SET STATORIGA = '0' WHERE CODICEFORNITORE = :F "
                                                 "AND CODICEARTICOLO = :A"),
                              {{QStringLiteral("F"), fornitore_}, {QStringLiteral("A"), codice}});
            st.execute();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno durante l'aggiornamento dello stato riga nelle proposte Quasso:\r") + testo(e));
        }
    }
    // The marks stay pending until the order's rows are stored.
    setModalResult(plat::mrOk);
}

// With no transaction open there is nothing to keep, and the answer is true. After a failed commit
// the marks are rolled back, so the transaction is not left pending.
bool TAcqDaQuassoForm::ConfermaPresa()
{
    if (!TransactionQuasso.inTransaction()) return true;
    try {
        TransactionQuasso.commit();
        return true;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiornamento dello stato riga nelle proposte Quasso"),
                           testo(e)));
        AnnullaPresa();
        return false;
    }
}

// Can be called more than once: when no transaction is open it returns at once. The destructor
// relies on this, as it calls it after a commit or an earlier rollback too. Rollback errors are
// dropped because there is no further step to take.
void TAcqDaQuassoForm::AnnullaPresa()
{
    if (!TransactionQuasso.inTransaction()) return;
    try {
        TransactionQuasso.rollback();
    } catch (const std::exception&) {
    }
}

bool TAcqDaQuassoForm::eventFilter(QObject* o, QEvent* e)
{
    // Only the release of F3 is handled and consumed, and only on the articles grid; other events
    // go on to the base class.
    if (o == GridArticoli && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        plat::runGuarded([this] { CambiaSelezione(); }, this);
        return true;
    }
    return plat::Dialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- the editor's command

void AcquisisciDaQuassoOrdF(TOrdFForm& editor)
{
    // The refusals that need just the list's fields come before the lock, so no lock is asked for
    // an order that cannot be changed anyway.
    if (editor.ListaVuota()) {
        Avviso(QStringLiteral("Nessun ordine selezionato"));
        return;
    }
    if (MarcaOrdineAccesa(editor.CampoLista(QStringLiteral("SCARICATO")))) {
        Avviso(QString::fromUtf8("Il documento corrente è già stato impegnato. Impossibile modificarlo"));
        return;
    }
    if (MarcaOrdineAccesa(editor.CampoLista(QStringLiteral("FATTURATO")))) {
        Avviso(QString::fromUtf8("Il documento corrente è già stato ricevuto. Impossibile modificarlo"));
        return;
    }
    editor.IDOrdine = editor.IdListaCorrente();
    if (!editor.LockOrdF()) {
        Avviso(QString::fromUtf8("Attenzione: il documento corrente è in uso da un'altro utente"));
        return;
    }
    // The dialog must live until the end of the function, since it owns the open transaction. On
    // an early return or an exception its destructor undoes the marks.
    TAcqDaQuassoForm d(&editor, editor.IDOrdine, *editor.ModuloDocumenti());
    d.setWindowIcon(editor.windowIcon());
    if (!d.exec()) {
        try {
            editor.Transazione2.restart();
        } catch (const std::exception&) {
        }
        return;
    }
    // The rows under the lock; read-only rows take nothing.
    editor.VaiAlTesto();
    // VaiAlTesto returns no result, so success is judged by the page actually reached. The marks
    // made by OK are undone when the rows page was not opened or cannot be edited.
    if (editor.NoteBook->currentIndex() != int(TEditorDocumento::PaginaTesto) || editor.TestoSolaLettura()) {
        d.AnnullaPresa();
        return;
    }
    TStrumentiRigheOrdF s(editor, *editor.FrameOrdFTestoEdit1);
    for (const TArticoloQuasso& a : d.ArticoliQuasso) s.AggiungiRiga(a.Codice, QString(), a.Quantita);
    // The store runs through the button's own handler, which gives no result here; the modified
    // flag read next tells whether the rows are still unsaved.
    editor.FrameOrdFTestoButton1ButtonMemorizzaClick();
    if (editor.TestoModificato) {
        // The store failed: the rows stay as typed and the proposals open.
        d.AnnullaPresa();
        Avviso(QStringLiteral("Righe non memorizzate: le proposte Quasso restano da acquisire"));
        return;
    }
    // Reached only after the rows are stored. If the commit fails, ConfermaPresa has already told
    // the user, so the closing message is left out; the stored rows stay in the order.
    if (d.ConfermaPresa()) Informazione(QStringLiteral("Acquisizione terminata"));
}

} // namespace warf
