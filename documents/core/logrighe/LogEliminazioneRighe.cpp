/*
 * Copies document rows into a log table before they are deleted, counts what was logged and shows
 * it in a dialog. TabellaLogRighe picks the log for a kind of document, and the writer, the
 * counter and the dialog all work from that entry. The writer prepares one INSERT from the columns
 * that the rows and the log share, then runs it for the current row or for a filtered pass over
 * them all. Its transaction stays open between calls through retaining commits and ends with the
 * object. The dialog reads on a transaction of its own and saves the grid's layout before its rows
 * go away.
 */
#include "documents/core/logrighe/LogEliminazioneRighe.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/data/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

namespace {

// Neither pointer is checked, so modulo must be set and its slot must already hold a context.
TTabXForm* contesto(TDataModuleLert* modulo) { return *modulo->SlotContesto; }

} // namespace

// The position in the array is the kind, so the entries must keep their order: 2 gives
// LOGELIMINAZRIGDDT. A kind outside 0 to 3 gives null, which callers must test. The array is
// static, so the pointer stays valid.
const TTabellaLogRighe* TabellaLogRighe(int tipoVisore)
{
    static const TTabellaLogRighe tabelle[] = {
        {QStringLiteral("LOGELIMINAZRIGORDCLI"), QStringLiteral("IDLOGELIMINAZRIGORDCLICOUNTER"), 0, 234},
        {QStringLiteral("LOGELIMINAZRIGORDFOR"), QStringLiteral("IDLOGELIMINAZRIGORDFORCOUNTER"), 1, 235},
        {QStringLiteral("LOGELIMINAZRIGDDT"), QStringLiteral("IDLOGELIMINAZRIGDDTCOUNTER"), 2, 240},
        {QStringLiteral("LOGELIMINAZRIGDDTCAR"), QStringLiteral("IDLOGELIMINAZRIGDDTCARCOUNTER"), 3, 241},
    };
    return tipoVisore >= 0 && tipoVisore < 4 ? &tabelle[tipoVisore] : nullptr;
}

// The dataset must already have its fields, as the column list is worked out here once and not
// again. On success the transaction is left running for the first write.
TLogEliminazRig::TLogEliminazRig(TDataModuleLert* modulo, plat::Dataset& righe, const TTabellaLogRighe& tabella)
    : righe_(righe), tr_(&contesto(modulo)->IBDatabase1), st_(&contesto(modulo)->IBDatabase1, &tr_)
{
    TTabXForm* ctx = contesto(modulo);
    // Table and generator names cannot be bound as parameters and are joined into the SQL text,
    // hence the check.
    const QString log = checkedIdentifier(tabella.Tabella);
    const QString generatore = checkedIdentifier(tabella.Generatore);
    tr_.start();
    {
        plat::Statement q(&ctx->IBDatabase1, &tr_);
        q.setSql(QStringLiteral("SELECT\n  COUNT(*) AS TOT\nFROM\n  RDB$RELATION_FIELDS\nWHERE\n  RDB$RELATION_NAME = :TABELLA\n  AND\n"
                                "  RDB$FIELD_NAME = :NOMECAMPO"));
        for (int i = 0; i < righe.fieldCount(); ++i) {
            // The system tables hold ordinary names in upper case, so the field name is raised to
            // match.
            const QString nome = righe.field(i)->fieldName().toUpper();
            q.setParam(QStringLiteral("TABELLA"), log);
            q.setParam(QStringLiteral("NOMECAMPO"), nome);
            q.execQuery();
            const bool presente = !q.eof() && int(q.fieldByName(QStringLiteral("TOT")).asInt64()) > 0;
            q.close();
            // The fixed columns are the log's own.
            if (presente && !QStringList{"IDELIMINAZIONE", "IDDOCUMENTO", "DATAANN", "OPANN", "CAUANN"}.contains(nome))
                colonne_ << nome;
        }
    }
    // Without shared columns the statement would carry no row: the engine
    // refuses the empty column list and nothing is deleted.
    QStringList nomi, parametri;
    for (const QString& c : colonne_) {
        nomi << checkedIdentifier(c);
        parametri << QStringLiteral(":") + checkedIdentifier(c);
    }
    // With shared columns CODICE and QTA and user 7, the values read GEN_ID(generator,1),
    // :IDDOCUMENTO, CURRENT_DATE, 7, :CAUANN, :CODICE, :QTA. The user is fixed in the text when
    // the object is built; document and reason change with each row.
    st_.setSql(QStringLiteral("INSERT INTO ") + log + QStringLiteral("(IDELIMINAZIONE,IDDOCUMENTO,DATAANN,OPANN,CAUANN,") +
               nomi.join(QLatin1Char(',')) + QStringLiteral(")\nVALUES(GEN_ID(") + generatore +
               QStringLiteral(",1),:IDDOCUMENTO,CURRENT_DATE,") + QString::number(ctx->GetNumUser()) +
               QStringLiteral(",:CAUANN,") + parametri.join(QLatin1Char(',')) + QStringLiteral(")"));
    try {
        st_.prepare();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the transaction
        // is ended here.
        tr_.rollback();
        throw;
    }
}

TLogEliminazRig::~TLogEliminazRig()
{
    try {
        // Rows already kept by a retaining commit are not undone; this drops only pending work and
        // ends the transaction.
        if (tr_.inTransaction()) tr_.rollback();
    } catch (...) {
    }
}

// Any RIFMOVORD that is not null counts, whatever its value. Otherwise the description must
// contain the phrase with the same letter case. Fields the dataset lacks are passed over.
bool TLogEliminazRig::ConRiferimentoOrdine(plat::Dataset& righe)
{
    plat::Field* rif = righe.findField(QStringLiteral("RIFMOVORD"));
    if (rif && !rif->isNull()) return true;
    plat::Field* descrizione = righe.findField(QStringLiteral("DESCRIZIONE"));
    return descrizione && descrizione->asString().contains(QStringLiteral("Rif.to a Ordine"));
}

// Writes the dataset's current row without committing; the two callers decide when to commit or
// roll back.
void TLogEliminazRig::ScriviRigaLog(const QString& idDocumento, const QString& causale)
{
    tr_.startIfNeeded();
    st_.setParam(QStringLiteral("IDDOCUMENTO"), idDocumento.toLongLong());
    st_.setParam(QStringLiteral("CAUANN"), causale);
    for (const QString& c : colonne_) {
        plat::Field& f = righe_.fieldByName(c);
        // An empty QVariant stores NULL, so a missing value stays distinct from zero or an empty
        // text.
        st_.setParam(c, f.isNull() ? QVariant() : f.value());
    }
    st_.execute();
}

// For a single row, the one the dataset stands on. The caller gets the exception after the
// rollback and can then leave the row undeleted.
void TLogEliminazRig::StoricizzaRiga(const QString& idDocumento, const QString& causale)
{
    try {
        ScriviRigaLog(idDocumento, causale);
        // Retaining keeps the transaction active after the commit, ready for the next row.
        tr_.commitRetaining();
    } catch (...) {
        if (tr_.inTransaction()) tr_.rollbackRetaining();
        throw;
    }
}

// All chosen rows are logged in one transaction: a failure on the third also undoes the first two.
// The flags select by order reference, so true and false log only rows without one, and two trues
// log every row.
void TLogEliminazRig::StoricizzaRighe(const QString& idDocumento, const QString& causale, bool senzaRiferimento,
                                      bool conRiferimento)
{
    const int posizione = righe_.recNo();
    // The pass moves the dataset's cursor, so attached views are held still until the former row
    // is back.
    righe_.disableControls();
    struct Ripristino {
        plat::Dataset& d;
        int posizione;
        ~Ripristino()
        {
            try {
                // The row is restored before the controls are enabled, so views do not jump. A
                // failed move is swallowed and the controls come back all the same.
                if (posizione >= 0) d.moveTo(posizione);
            } catch (...) {
            }
            d.enableControls();
        }
    } ripristino{righe_, posizione};
    try {
        for (righe_.first(); !righe_.eof(); righe_.next()) {
            const bool rif = ConRiferimentoOrdine(righe_);
            if (rif ? conRiferimento : senzaRiferimento) ScriviRigaLog(idDocumento, causale);
        }
        // When no row was chosen nothing may have started the transaction, and the commit needs
        // one.
        tr_.startIfNeeded();
        tr_.commitRetaining();
    } catch (...) {
        if (tr_.inTransaction()) tr_.rollbackRetaining();
        throw;
    }
}

// Returns -1 when the count cannot be read, which callers must keep apart from 0, no deleted rows.
int ContaRigheEliminate(plat::Database& db, const TTabellaLogRighe& tabella, qint64 idDocumento, QObject* proprietario)
{
    try {
        // As committed now, on the archive's shared read-only transaction:
        // no transaction of its own.
        const QString sql = QStringLiteral("SELECT\n  COUNT(*) AS TOT\nFROM\n  ") + checkedIdentifier(tabella.Tabella) +
                            QStringLiteral("\nWHERE\n  IDDOCUMENTO = :ID");
        // Filled only when there is no owner to hold the statement. It is declared outside the
        // choice so that q still refers to a living object below.
        std::optional<plat::Statement> propria;
        plat::Statement& q = proprietario ? IstruzioneTenuta(*proprietario, db, db.readTransaction(), sql)
                                          : propria.emplace(&db, &db.readTransaction());
        q.setSql(sql);
        q.setParam(QStringLiteral("ID"), idDocumento);
        q.execQuery();
        const int n = q.eof() ? 0 : int(q.fieldByName(QStringLiteral("TOT")).asInt64());
        q.close();
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

TLogEliminazRigForm::TLogEliminazRigForm(QWidget* owner, TDataModuleLert* modulo, int tipoVisore,
                                         const QString& idDocumento)
    : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("LogEliminazRigForm"));
    setCaption(QStringLiteral("Log eliminazioni"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    GridLog = new TZynGrid(this);
    GridLog->setObjectName(QStringLiteral("GridLog"));
    GridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(GridLog);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    barra->addWidget(ButtonChiudi);
    layout->addLayout(barra);
    // Escape closes as "Chiudi" does.
    setButtonModalResult(ButtonChiudi, plat::mrCancel);

    TTabXForm* ctx = contesto(modulo);
    TransactionLog.setDatabase(&ctx->IBDatabase1);
    TransactionLog.start();
    QueryLog = std::make_unique<plat::Query>(&ctx->IBDatabase1, &TransactionLog);
    const TTabellaLogRighe* t = TabellaLogRighe(tipoVisore);
    // For an unknown kind the dialog still opens, with an empty grid and a query that was never
    // opened.
    if (!t) return;
    // The user's layout of the kind's log, under the documents' project.
    GridLog->CodiceProgetto = modulo->CodiceProgetto;
    GridLog->SetSituazione(t->Situazione);
    GridLog->Utente = ctx->NumUtente;
    GridLog->Ditta = ctx->Ditta;
    GridLog->TabellaPiccola = true;
    GridLog->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridLog->NomeTabella = t->Tabella;
    // The grid's own searches rewrite the statement: while one runs the
    // layout is neither saved by the close of the rows it replaces.
    GridLog->OnInizioRicerca = [this](TZynGrid&) { ricercaInCorso_ = true; };
    GridLog->OnFineRicerca = [this](TZynGrid&) { ricercaInCorso_ = false; };
    // Saves the layout while the rows are still there, whenever the query closes outside a search.
    QueryLog->beforeClose = [this](plat::Dataset& d) {
        if (!ricercaInCorso_ && d.active()) salvaAspetto();
    };
    const QStringList sql{QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"),
                          QStringLiteral("  ") + checkedIdentifier(t->Tabella), QStringLiteral("WHERE"),
                          QStringLiteral("  IDDOCUMENTO = :ID")};
    // The grid receives the same statement the query runs, as the starting point for its searches.
    GridLog->SQLIniziale = sql;
    QueryLog->setSql(sql.join(QLatin1Char('\n')));
    QueryLog->setParam(QStringLiteral("ID"), idDocumento.toLongLong());
    // The grid is fully set up and attached before the rows are read.
    GridLog->SetSorgenteDati(QueryLog.get());
    QueryLog->open();
}

void TLogEliminazRigForm::salvaAspetto()
{
    // A layout that cannot be stored leaves the rows shown as they are.
    try {
        GridLog->SalvaAspettoGriglia();
    } catch (const std::exception&) {
    }
}

void TLogEliminazRigForm::onClose(plat::CloseAction&)
{
    // The query is still open at this point. It may never have been opened for an unknown kind,
    // hence the test.
    if (QueryLog && QueryLog->active() && !ricercaInCorso_) salvaAspetto();
}

TLogEliminazRigForm::~TLogEliminazRigForm()
{
    // The handler goes first: otherwise the close below would save the layout again from a dialog
    // being destroyed.
    if (QueryLog) QueryLog->beforeClose = nullptr;
    // The grid lets go of the query before it is closed and freed, and the transaction ends only
    // after the query that reads on it is gone.
    if (GridLog) GridLog->SetSorgenteDati(nullptr);
    if (QueryLog) QueryLog->close();
    QueryLog.reset();
    try {
        if (TransactionLog.inTransaction()) TransactionLog.commit();
    } catch (...) {
    }
}

} // namespace warf
