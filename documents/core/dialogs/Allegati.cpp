/*
 * Links files on disk to documents, and lets a user list, add, change, open and remove those
 * links. A file is one DOCESTERNI row (base folder, sub-folder, name) and a link is a
 * DOCESTERNICOLL row pointing at it, so several documents can share a file. SettaDocumento must
 * come first: it sets the kind and document id that the form's statements filter on, then opens
 * the list. The button handlers write on Transazione2, which the list also reads on, and must
 * commit before ApriElenco, because that rolls back and starts a new snapshot. Free functions
 * count or list a document's files without the window.
 */
#include "documents/core/dialogs/Allegati.h"

#include "parties/data/SchemaCliFor.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "documents/core/dialogs/AllegatiWizDoc.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Both are shown after a write has failed, when the statement has already been saved to the file
// they name.
const QString kSalvaDocEsterni = QStringLiteral("Errore nel salvataggio nella tabella DOCESTERNI. Consulta il file errore.sql");
const QString kSalvaColl = QStringLiteral("Errore nel salvataggio nella tabella DOCESTERNICOLL. Consulta il file errore.sql");

// A warning is for something the user can put right, such as a missing base folder; errore is for
// an operation that failed.
void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }

// A folder without the trailing "/" (the root stays "/").
QString senzaBarra(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    // "/a/doc//" comes back as "/a/doc", and an empty text stays empty. Callers add their own "/"
    // when they join.
    return p;
}

// Runs a write statement with its values on the transaction; on failure
// the statement goes to "Errore.sql" and false comes back.
bool scrivi(plat::Database* db, plat::Transaction* tr, const QString& sql, const ParametriSql& par)
{
    // Neither outcome ends the transaction. After false it still holds whatever the caller wrote
    // earlier, so the caller has to roll back if those writes make no sense alone.
    try {
        plat::Statement s(db, tr);
        ImpostaIstruzione(s, sql, par);
        s.execute();
        return true;
    } catch (const std::exception&) {
        SalvaErroreSql(sql, par);
        return false;
    }
}

// The next value of a generator.
qint64 generatore(plat::Database* db, plat::Transaction* tr, const QString& nome)
{
    // A generator name cannot be a statement parameter, so it goes into the text after
    // checkedIdentifier. RDB$DATABASE has exactly one row, which gives exactly one step of the
    // generator. Generators stand outside transactions: a number taken before a rollback is not
    // given back, so gaps are normal.
    plat::Statement s(db, tr);
    s.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) AS V FROM RDB$DATABASE").arg(checkedIdentifier(nome)));
    s.execute();
    return s.fieldByName(QStringLiteral("V")).asInt64();
}

} // namespace

// Adds the file row and returns its id, or -1 when the number or the insert fails. It neither
// commits nor rolls back, so the row lasts only if the caller commits tr. An empty parziale is
// stored as NULL, and searches for a file must treat the two as equal, as Memorizza does with
// COALESCE.
qint64 InserisciFileAllegato(plat::Database& db, plat::Transaction& tr, int idBase, const QString& parziale,
                             const QString& nome, const QDateTime& inserimento, int operatore)
{
    qint64 id = -1;
    try {
        id = generatore(&db, &tr, QStringLiteral("IDDOCESTERNICOUNTER"));
    } catch (const std::exception&) {
        // generatore throws instead of logging, so its statement is written out again here for the
        // error file. Keep the two texts alike.
        SalvaErroreSql(QStringLiteral("SELECT GEN_ID(IDDOCESTERNICOUNTER, 1) AS V FROM RDB$DATABASE"), {});
        return -1;
    }
    const bool ok = scrivi(&db, &tr,
                           QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, "
                                          "DATAORAINSERIMENTO, OPERATOREINSERIMENTO, TIPO) VALUES (:ID, :B, :P, :N, :T, :U, 1)"),
                           {{QStringLiteral("ID"), id}, {QStringLiteral("B"), idBase},
                            {QStringLiteral("P"), parziale.isEmpty() ? QVariant() : QVariant(parziale)},
                            {QStringLiteral("N"), nome}, {QStringLiteral("T"), inserimento},
                            {QStringLiteral("U"), operatore}});
    return ok ? id : -1;
}

void DichiaraSchemaAllegati(Schema& s)
{
    // The column, key and index lists are assigned, not added to, so whatever an earlier
    // declaration put on DOCESTERNI or DOCESTERNICOLL is replaced. A further column for these
    // tables belongs in the lists here, or must be declared after this call.
    auto& de = s.table(QStringLiteral("DOCESTERNI"));
    de.columns = {{QStringLiteral("ID"), QStringLiteral("INTEGER"), true},
                  {QStringLiteral("PERCORSOBASE"), QStringLiteral("INTEGER")},
                  {QStringLiteral("PERCORSOPARZIALE"), QStringLiteral("VARCHAR(500)")},
                  {QStringLiteral("NOMEFILE"), QStringLiteral("VARCHAR(255)")},
                  {QStringLiteral("DATAORAINSERIMENTO"), QStringLiteral("TIMESTAMP")},
                  {QStringLiteral("OPERATOREINSERIMENTO"), QStringLiteral("INTEGER")},
                  {QStringLiteral("TIPO"), QStringLiteral("SMALLINT")},
                  {QStringLiteral("DATAORAULTIMOAGGIORNAMENTO"), QStringLiteral("TIMESTAMP")},
                  {QStringLiteral("OPERATOREAGGIORNAMENTO"), QStringLiteral("INTEGER")}};
    de.primaryKey = {QStringLiteral("ID")};
    de.indexes = {{QStringLiteral("DOCESTERNI_BASE"), {QStringLiteral("PERCORSOBASE")}}};

    auto& dc = s.table(QStringLiteral("DOCESTERNICOLL"));
    dc.columns = {{QStringLiteral("ID"), QStringLiteral("INTEGER"), true},
                  {QStringLiteral("IDDOCESTERNO"), QStringLiteral("INTEGER")},
                  {QStringLiteral("NRIGA"), QStringLiteral("INTEGER")},
                  {QStringLiteral("TIPOCOLLEGAMENTO"), QStringLiteral("VARCHAR(20)")},
                  {QStringLiteral("RIFCOLLEGAMENTO"), QStringLiteral("INTEGER")},
                  {QStringLiteral("CODICECLIENTE"), QStringLiteral("VARCHAR(20)")},
                  {QStringLiteral("CODICEFORNITORE"), QStringLiteral("VARCHAR(20)")},
                  {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(250)")},
                  {QStringLiteral("NOTE"), QStringLiteral("BLOB SUB_TYPE TEXT")}};
    dc.primaryKey = {QStringLiteral("ID")};
    // The first index serves the reads of one document's links: the list, the count and the
    // highest row number. The second serves the count of all links to one file, on which Elimina
    // decides whether the file row may go.
    dc.indexes = {{QStringLiteral("DOCESTERNICOLL_DOC"), {QStringLiteral("RIFCOLLEGAMENTO"), QStringLiteral("TIPOCOLLEGAMENTO")}},
                  {QStringLiteral("DOCESTERNICOLL_FILE"), {QStringLiteral("IDDOCESTERNO")}}};

    // The queries here also read PERCORSIBASE, PERCORSIBASESITUAZIONI and PERCORSIUTENTI, which
    // are not among the tables declared above.
    DichiaraPercorsiBase(s);

    // The first two number the file rows and the links. The third numbers no table: its values go
    // into the names of the files that Elimina moves to storico_eliminazioni.
    s.generator(QStringLiteral("IDDOCESTERNICOUNTER"));
    s.generator(QStringLiteral("IDDOCESTERNICOLLCOUNTER"));
    s.generator(QStringLiteral("IDELIMINAZIONIALLEGATI"));
}

// The enum value is the index into the list, so the list must keep the enum's order and a new kind
// needs its text at the same place. These texts are stored in TIPOCOLLEGAMENTO and compared with
// case, so changing one would leave the existing links of that kind unfound.
QString TestoTipoCollegamento(TTipoCollegamentoAllegato tipo)
{
    static const char* const testi[] = {"OrdC", "OrdF", "Corr", "DDT", "DDTCar", "Fatture", "FattureCar", "CONTATTI"};
    return QString::fromLatin1(testi[int(tipo)]);
}

// Counts on a transaction of its own, so it can be called without the window. It returns 0 for a
// document without links and -1 when the read fails; callers must keep the two apart.
int ContaAllegatiPerTipo(plat::Database& db, const QString& tipo, int idDocumento)
{
    try {
        plat::Transaction tr(&db);
        tr.start();
        // The inner block ends the statement's life before the transaction is ended. A rollback is
        // enough, since nothing was written.
        int n = -1;
        {
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) AS TOT FROM DOCESTERNICOLL WHERE TIPOCOLLEGAMENTO = :TIPO "
                                                "AND RIFCOLLEGAMENTO = :RIF"),
                              {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("RIF"), idDocumento}});
            s.execute();
            n = s.fieldByName(QStringLiteral("TOT")).asInteger();
        }
        tr.rollback();
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

int ContaAllegatiDocumento(plat::Database& db, TTipoCollegamentoAllegato tipo, int idDocumento)
{
    return ContaAllegatiPerTipo(db, TestoTipoCollegamento(tipo), idDocumento);
}

// ---------------------------------------------------------------- window

TAllegatiForm::TAllegatiForm(QWidget* owner, TTabXForm** contesto) : plat::Form(owner), slot_(contesto)
{
    setObjectName(QStringLiteral("AllegatiForm"));
    resize(760, 420);
    // The context can be null. The form is then built without a database, and ApriElenco and the
    // writing handlers return early.
    TTabXForm* c = ctx();
    setCaption(QStringLiteral("Gestione Allegati - Utente: ") + (c ? c->NomeUtente : QString()) +
               QStringLiteral(" - Ditta: ") + (c ? c->Ditta : QString()));
    if (c) {
        Transazione2.setDatabase(&c->IBDatabase1);
        TableAllegati.setDatabase(&c->IBDatabase1);
        QueryAux1.setDatabase(&c->IBDatabase1);
    }
    // Under concurrency the transaction sees the data as it stood at its start, so other users'
    // changes appear only after ApriElenco has started a new one. With nowait, a row locked by
    // someone else fails at once instead of freezing the window.
    Transazione2.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    TableAllegati.setTransaction(&Transazione2);
    QueryAux1.setTransaction(&Transazione2);

    auto* v = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ModelloAllegati = new plat::DatasetModel(&TableAllegati, this);
    plat::bindTableView(DBGrid1, ModelloAllegati);
    // The file's name fills the list's width: a long name is not cut short.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1, 1);

    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Tot. Doc. che puntano questo allegato:"), this));
    LabelTotDoc = new QLabel(this);
    LabelTotDoc->setObjectName(QStringLiteral("LabelTotDoc"));
    riga->addWidget(LabelTotDoc, 1);
    v->addLayout(riga);

    auto* campi = new QHBoxLayout;
    campi->addWidget(new QLabel(QStringLiteral("N. riga"), this));
    EditNRiga = new QLineEdit(this);
    EditNRiga->setObjectName(QStringLiteral("EditNRiga"));
    // The user never types this number: it comes from ProssimaRiga or from the selected row.
    // Together with kind and document it is what Memorizza matches the link on, so editing it
    // would write to another link.
    EditNRiga->setReadOnly(true);
    EditNRiga->setFixedWidth(60);
    campi->addWidget(EditNRiga);
    ButtonFile = new QPushButton(QStringLiteral("File"), this);
    ButtonFile->setObjectName(QStringLiteral("ButtonFile"));
    campi->addWidget(ButtonFile);
    EditFile = new QLineEdit(this);
    EditFile->setObjectName(QStringLiteral("EditFile"));
    campi->addWidget(EditFile, 1);
    ButtonApri = new QPushButton(QStringLiteral("Apri file"), this);
    ButtonApri->setObjectName(QStringLiteral("ButtonApri"));
    campi->addWidget(ButtonApri);
    v->addLayout(campi);
    auto* note = new QPushButton(QStringLiteral("Note"), this);
    note->setFlat(true);
    v->addWidget(note, 0, Qt::AlignLeft);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setFixedHeight(70);
    v->addWidget(MemoNote);

    // Page 0 holds the browsing buttons and page 1 the editing ones. The handlers switch by
    // number, so the order of the two addWidget calls below matters.
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* consultazione = new QWidget;
    consultazione->setObjectName(QStringLiteral("Consultazione"));
    auto* hc = new QHBoxLayout(consultazione);
    // The button starts as a child of the form, and adding it to the layout moves it to the page
    // that owns the layout, so it shows and hides with that page.
    auto pulsante = [this](QHBoxLayout* h, const QString& testo, const char* nome) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        h->addWidget(b);
        return b;
    };
    ButtonNuovo = pulsante(hc, QStringLiteral("Nuovo"), "ButtonNuovo");
    ButtonEdita = pulsante(hc, QStringLiteral("Edita"), "ButtonEdita");
    ButtonElimina = pulsante(hc, QStringLiteral("Elimina"), "ButtonElimina");
    ButtonWizDoc = pulsante(hc, QStringLiteral("WizDoc"), "ButtonWizDoc");
    ButtonAggiorna = pulsante(hc, QStringLiteral("Aggiorna"), "ButtonAggiorna");
    hc->addStretch(1);
    ButtonChiudi = pulsante(hc, QStringLiteral("Chiudi"), "ButtonChiudi");
    PageControl->addWidget(consultazione);
    auto* inserimento = new QWidget;
    inserimento->setObjectName(QStringLiteral("Inserimento"));
    auto* hi = new QHBoxLayout(inserimento);
    ButtonMemorizza = pulsante(hi, QStringLiteral("Memorizza"), "ButtonMemorizza");
    ButtonAnnulla = pulsante(hi, QStringLiteral("Annulla"), "ButtonAnnulla");
    hi->addStretch(1);
    PageControl->addWidget(inserimento);
    v->addWidget(PageControl);
    PageControl->setCurrentIndex(0);
    EditFile->setReadOnly(true);
    MemoNote->setReadOnly(true);

    // Kept in a member so that the file dialog can be replaced. It returns the chosen path, or an
    // empty text when the user cancels.
    ScegliFile = [this](const QString& cartella, const QString& nome) {
        return QFileDialog::getOpenFileName(this, QString(), plat::joinPath(cartella, nome),
                                            QStringLiteral("Tutti i file (*)"));
    };

    // Counting a file's links takes a query, so it waits until the selection has rested for 200
    // ms. RigaCambiata restarts the timer on each move: passing quickly over ten rows runs one
    // count, for the last.
    TimerNRiga.setSingleShot(true);
    TimerNRiga.setInterval(200);
    connect(&TimerNRiga, &QTimer::timeout, this, [this] { MostraTotDocCollegati(); });
    TableAllegati.afterScrollHandler = [this](plat::Dataset&) { RigaCambiata(); };
    TableAllegati.afterOpen = [this](plat::Dataset&) { RigaCambiata(); };

    connect(ButtonNuovo, &QPushButton::clicked, this, [this] { ButtonNuovoClick(); });
    connect(ButtonEdita, &QPushButton::clicked, this, [this] { ButtonEditaClick(); });
    connect(ButtonElimina, &QPushButton::clicked, this, [this] { ButtonEliminaClick(); });
    connect(ButtonWizDoc, &QPushButton::clicked, this, [this] { ButtonWizDocClick(); });
    connect(ButtonAggiorna, &QPushButton::clicked, this, [this] { ButtonAggiornaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(ButtonMemorizza, &QPushButton::clicked, this, [this] { ButtonMemorizzaClick(); });
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { ButtonAnnullaClick(); });
    connect(ButtonFile, &QPushButton::clicked, this, [this] { ButtonFileClick(); });
    connect(note, &QPushButton::clicked, this, [this] { ButtonFileClick(); });
    connect(ButtonApri, &QPushButton::clicked, this, [this] { ButtonApriClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { ButtonApriClick(); });
}

// The handlers go first, so that closing the list cannot call RigaCambiata, which would restart
// the timer and write to the widgets. The datasets are then closed before the transaction they
// read on is ended.
TAllegatiForm::~TAllegatiForm()
{
    TableAllegati.afterScrollHandler = nullptr;
    TableAllegati.afterOpen = nullptr;
    TableAllegati.close();
    QueryAux1.close();
    if (Transazione2.inTransaction()) Transazione2.forceEnd();
}

// Builds each full path in the query. With base "/a/doc/", sub-folder "2024" and name "x.pdf", the
// trim gives "/a/doc" and the result is "/a/doc/2024/x.pdf". A NULL sub-folder would make the
// whole text NULL, hence the COALESCE around it with its slash. The left joins keep a link that
// has no file yet: it is listed with a NULL path, so the user can still select and delete it.
QString SqlElencoAllegati()
{
    return QStringLiteral(
        "SELECT C.NRIGA, C.DESCRIZIONE, "
        "TRIM(TRAILING '/' FROM B.PERCORSO) || '/' || COALESCE(D.PERCORSOPARZIALE || '/', '') || D.NOMEFILE AS FILE, "
        "TRIM(TRAILING '/' FROM B.PERCORSO) || '/' || COALESCE(D.PERCORSOPARZIALE || '/', '') || D.NOMEFILE AS FILEUTENTE, "
        "C.NOTE, C.IDDOCESTERNO FROM DOCESTERNICOLL C "
        "LEFT JOIN DOCESTERNI D ON D.ID = C.IDDOCESTERNO "
        "LEFT JOIN PERCORSIBASE B ON B.ID = D.PERCORSOBASE "
        "LEFT JOIN PERCORSIUTENTI U ON U.IDPERCORSO = D.PERCORSOBASE AND U.IDUTENTE = :UTENTE "
        "WHERE C.RIFCOLLEGAMENTO = :RIF AND C.TIPOCOLLEGAMENTO = :TIPO ORDER BY C.NRIGA");
}

// Returns the paths in row-number order, or an empty list without a connection. A failing read is
// not caught here and reaches the caller.
QStringList FileAllegatiDocumento(TTabXForm* ctx, int idDocumento, const QString& tipo)
{
    QStringList r;
    if (!ctx || !ctx->IBDatabase1.connected()) return r;
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    ImpostaIstruzione(s, SqlElencoAllegati(),
                      {{QStringLiteral("RIF"), idDocumento}, {QStringLiteral("TIPO"), tipo}, {QStringLiteral("UTENTE"), ctx->NumUtente}});
    s.execQuery();
    for (; !s.eof(); s.next()) {
        const QString u = s.fieldByName(QStringLiteral("FILEUTENTE")).asString().trimmed();
        // FILE is the fallback when FILEUTENTE is empty. A link without a file has neither and is
        // skipped, so the result can be shorter than the count from ContaAllegatiPerTipo.
        const QString f = u.isEmpty() ? s.fieldByName(QStringLiteral("FILE")).asString().trimmed() : u;
        if (!f.isEmpty()) r << f;
    }
    s.close();
    tr.commit();
    return r;
}

ParametriSql TAllegatiForm::ParametriElenco() const
{
    return {{QStringLiteral("RIF"), RifCollegamento},
            {QStringLiteral("TIPO"), TipoCollegamento},
            {QStringLiteral("UTENTE"), ctx() ? ctx()->NumUtente : 0}};
}

// Copies the document's present customer, supplier and description onto all its links, so that
// they follow a document changed since they were made. It commits on its own transaction before
// SettaDocumento opens the list, whose new snapshot therefore shows the result. A failure is
// reported and the list still opens.
void TAllegatiForm::AggiornaRiferimenti()
{
    TTabXForm* c = ctx();
    if (!c || !c->IBDatabase1.connected()) return;
    try {
        plat::Transaction tr(&c->IBDatabase1);
        tr.start();
        plat::Statement s(&c->IBDatabase1, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("UPDATE DOCESTERNICOLL SET TIPOCOLLEGAMENTO = :TIPO, CODICECLIENTE = :CLI, "
                                         "CODICEFORNITORE = :FORN, DESCRIZIONE = :DESCR WHERE RIFCOLLEGAMENTO = :RIF "
                                         "AND TIPOCOLLEGAMENTO = :TIPO"),
                          {{QStringLiteral("TIPO"), TipoCollegamento}, {QStringLiteral("CLI"), TestoONull(CodiceCliente)},
                           {QStringLiteral("FORN"), TestoONull(CodiceFornitore)},
                           {QStringLiteral("DESCR"), TestoONull(Descrizione)}, {QStringLiteral("RIF"), RifCollegamento}});
        s.execute();
        tr.commit();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore nell'aggiornamento riferimento allegato\r\n") + QString::fromUtf8(e.what()), this);
    }
}

void TAllegatiForm::SettaDocumento(int idDocumento, const QString& tipo, const QString& codiceCliente,
                                   const QString& codiceFornitore, const QString& descrizione)
{
    RifCollegamento = idDocumento;
    TipoCollegamento = tipo;
    CodiceCliente = codiceCliente;
    CodiceFornitore = codiceFornitore;
    Descrizione = descrizione;
    // An id of -1 or an empty kind means that there is no document to update. The list is opened
    // in either case, so rows of the previous document do not stay on screen.
    if (idDocumento != -1 && !tipo.isEmpty()) AggiornaRiferimenti();
    ApriElenco();
}

// Reads the list again and, when given a row number of 0 or more, goes to that row. Callers must
// have committed by now: the rollback below drops pending writes, and only a new transaction sees
// what others have committed meanwhile.
void TAllegatiForm::ApriElenco(int posizionaNRiga)
{
    TTabXForm* c = ctx();
    TableAllegati.close();
    if (!c || !c->IBDatabase1.connected()) return;
    if (Transazione2.inTransaction()) Transazione2.rollback();
    Transazione2.start();
    ImpostaIstruzione(TableAllegati, SqlElencoAllegati(), ParametriElenco());
    TableAllegati.open();
    // All rows are fetched, so the search by row number covers the whole list.
    TableAllegati.fetchAll();
    if (posizionaNRiga >= 0) TableAllegati.locate(QStringLiteral("NRIGA"), posizionaNRiga);
    const int col = ModelloAllegati->columnOfField(QStringLiteral("FILEUTENTE"));
    if (col >= 0) DBGrid1->setColumnWidth(col, 200);
    RigaCambiata();
}

// Shows the selected row in the fields below the list. It overwrites what the user has typed
// there, so the list is disabled during editing, and a handler that reopens the list must save and
// restore the text itself.
void TAllegatiForm::RigaCambiata()
{
    // The old count is cleared at once, so that it is not read as the new row's during the timer's
    // delay.
    LabelTotDoc->clear();
    TimerNRiga.start();
    if (!TableAllegati.active() || TableAllegati.isEmpty()) {
        EditNRiga->clear();
        EditFile->clear();
        MemoNote->clear();
        return;
    }
    EditNRiga->setText(TableAllegati.fieldByName(QStringLiteral("NRIGA")).asString());
    EditFile->setText(FileCorrente());
    MemoNote->setPlainText(TableAllegati.fieldByName(QStringLiteral("NOTE")).asString());
}

QString TAllegatiForm::FileCorrente()
{
    if (!TableAllegati.active() || TableAllegati.isEmpty()) return QString();
    const QString u = TableAllegati.fieldByName(QStringLiteral("FILEUTENTE")).asString();
    return u.isEmpty() ? TableAllegati.fieldByName(QStringLiteral("FILE")).asString() : u;
}

// Counts the links to the selected file from all documents, on a read transaction apart from
// Transazione2. It returns -1 when there is no document, no selected row, no file on the link, or
// the read fails. Elimina relies on this: only an exact 1 lets the file row be removed.
int TAllegatiForm::ContaCollegamentiFile()
{
    TTabXForm* c = ctx();
    if (!c || TipoCollegamento.isEmpty() || RifCollegamento == -1 || !TableAllegati.active() || TableAllegati.isEmpty())
        return -1;
    const plat::Field& f = TableAllegati.fieldByName(QStringLiteral("IDDOCESTERNO"));
    if (f.isNull()) return -1;
    try {
        TransazioneLettura tr(&c->IBDatabase1);
        plat::Statement s(&c->IBDatabase1, tr.get());
        ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) AS TOT FROM DOCESTERNICOLL WHERE IDDOCESTERNO = :ID"),
                          {{QStringLiteral("ID"), f.asInteger()}});
        s.execute();
        return s.fieldByName(QStringLiteral("TOT")).asInteger();
    } catch (const std::exception&) {
        return -1;
    }
}

// For 3 links the text is "3 (Documento corrente + altri 2)". An unknown count, -1, leaves the
// label empty instead of showing a wrong number.
QString TAllegatiForm::TestoTotDocCollegati(int n)
{
    if (n < 0) return QString();
    if (n == 0) return QStringLiteral("0");
    if (n == 1) return QStringLiteral("1 (Solo documento corrente)");
    return QStringLiteral("%1 (Documento corrente + altri %2)").arg(n).arg(n - 1);
}

void TAllegatiForm::MostraTotDocCollegati() { LabelTotDoc->setText(TestoTotDocCollegati(ContaCollegamentiFile())); }

// Takes the highest number plus one: rows 1, 2 and 5 give 6, so gaps left by deletions are not
// filled. MAX returns a row even when there are no links, with NULL in it, which becomes 1.
int TAllegatiForm::ProssimaRiga()
{
    plat::Statement s(TableAllegati.database(), &Transazione2);
    ImpostaIstruzione(s, QStringLiteral("SELECT MAX(NRIGA) AS RIGA FROM DOCESTERNICOLL WHERE TIPOCOLLEGAMENTO = :TIPO "
                                        "AND RIFCOLLEGAMENTO = :RIF"),
                      {{QStringLiteral("TIPO"), TipoCollegamento}, {QStringLiteral("RIF"), RifCollegamento}});
    s.execute();
    const plat::Value v = s.fieldByName(QStringLiteral("RIGA"));
    return v.isNull() ? 1 : v.asInteger() + 1;
}

// Takes the base folder with the lowest id among those assigned to this kind. On false, id and
// percorso are left as they were. The path comes back without its trailing slash, so the caller
// adds one.
bool TAllegatiForm::BaseDelTipo(int& id, QString& percorso)
{
    plat::Statement s(TableAllegati.database(), &Transazione2);
    ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 B.ID, B.PERCORSO FROM PERCORSIBASE B JOIN PERCORSIBASESITUAZIONI S "
                                        "ON S.IDPERCORSO = B.ID WHERE S.NOMESITUAZIONE = :TIPO ORDER BY B.ID"),
                      {{QStringLiteral("TIPO"), TipoCollegamento}});
    s.execute();
    if (s.eof()) return false;
    id = s.fieldByName(QStringLiteral("ID")).asInteger();
    percorso = senzaBarra(s.fieldByName(QStringLiteral("PERCORSO")).asString());
    return true;
}

// Stores an empty link at once, which reserves the row number before the user has chosen a file.
// Memorizza later fills that same row, and ButtonAnnullaClick deletes it. If the window closes in
// between, the row stays without a file, a case that Elimina handles.
void TAllegatiForm::ButtonNuovoClick()
{
    if (!scritturaConsentita()) return;
    if (!ctx() || RifCollegamento == -1 || TipoCollegamento.isEmpty() || !plat::usable(Transazione2)) return;
    DBGrid1->setEnabled(false);
    Modalita = QStringLiteral("INSERIMENTO");
    const int nriga = ProssimaRiga();
    EditNRiga->setText(QString::number(nriga));
    const QString sql = QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                                       "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), :NRIGA, :TIPO, :RIF)");
    if (!scrivi(TableAllegati.database(), &Transazione2, sql,
                {{QStringLiteral("NRIGA"), nriga}, {QStringLiteral("TIPO"), TipoCollegamento},
                 {QStringLiteral("RIF"), RifCollegamento}})) {
        Transazione2.rollbackRetaining();
        DBGrid1->setEnabled(true);
        errore(kSalvaColl, this);
        return;
    }
    // The commit must precede ApriElenco, whose rollback would otherwise remove the reserved row.
    Transazione2.commitRetaining();
    ApriElenco(nriga);
    EditFile->clear();
    MemoNote->clear();
    EditNRiga->setText(QString::number(nriga));
    EditFile->setReadOnly(false);
    MemoNote->setReadOnly(false);
    DBGrid1->setEnabled(false);
    PageControl->setCurrentIndex(1);
}

// Writes nothing to the database: it only unlocks the fields and locks the list. Cancelling in
// this mode therefore has nothing to undo there.
void TAllegatiForm::ButtonEditaClick()
{
    if (!scritturaConsentita()) return;
    if (!TableAllegati.active() || TableAllegati.isEmpty()) return;
    Modalita = QStringLiteral("EDITAZIONE");
    DBGrid1->setEnabled(false);
    EditFile->setText(FileCorrente());
    MemoNote->setPlainText(TableAllegati.fieldByName(QStringLiteral("NOTE")).asString());
    EditFile->setReadOnly(false);
    MemoNote->setReadOnly(false);
    PageControl->setCurrentIndex(1);
}

void TAllegatiForm::ButtonFileClick()
{
    QString cartella, nome;
    const QString attuale = EditFile->text();
    // With "/a/doc/x.pdf" in the field, the dialog starts in "/a/doc" with "x.pdf" proposed. With
    // an empty field it starts in the base folder of the kind; if there is none, the user is
    // warned and the dialog still opens.
    if (!attuale.isEmpty()) {
        const QFileInfo fi(attuale);
        cartella = fi.path();
        nome = fi.fileName();
    } else {
        int id = 0;
        if (BaseDelTipo(id, cartella))
            cartella += QLatin1Char('/');
        else
            avviso(QStringLiteral("Attenzione, non esiste un percorso base per salvare i file della situazione ") +
                       TipoCollegamento, this);
    }
    const QString scelto = ScegliFile ? ScegliFile(cartella, nome) : QString();
    if (!scelto.isEmpty()) EditFile->setText(scelto);
}

// Checks the typed path, finds or adds its file row, and writes the link. On false the user has
// already been told why. The transaction is left open for ButtonMemorizzaClick to end. The link is
// matched on kind, document and row number, so the row reserved by ButtonNuovoClick is updated,
// not doubled. ID is among the written columns, so saving gives the link a new one.
bool TAllegatiForm::Memorizza()
{
    TTabXForm* c = ctx();
    const QString percorso = EditFile->text().trimmed();
    bool ok = false;
    // An empty field counts as row 1 and leaves ok false, which is why the test below looks at the
    // text again before it refuses.
    const int nriga = EditNRiga->text().isEmpty() ? 1 : EditNRiga->text().toInt(&ok);
    if (!EditNRiga->text().isEmpty() && (!ok || nriga <= 0)) {
        avviso(QStringLiteral("Attenzione: il numero di riga deve essere un numero intero positivo"), this);
        return false;
    }
    // 1. The base folder that holds the path (a whole folder name: "/a/doc"
    // does not hold "/a/docs/x.pdf").
    int idBase = -1;
    QString base;
    {
        plat::Statement s(TableAllegati.database(), &Transazione2);
        // The first base in id order that holds the path is taken, even if a later one is deeper.
        // With "/a" as id 1 and "/a/doc" as id 2, "/a/doc/x.pdf" belongs to base 1 with sub-folder
        // "doc".
        ImpostaIstruzione(s, QStringLiteral("SELECT ID, PERCORSO FROM PERCORSIBASE ORDER BY ID"), {});
        s.execute();
        const QString su = percorso.toUpper();
        for (; !s.eof(); s.next()) {
            const QString b = senzaBarra(s.fieldByName(QStringLiteral("PERCORSO")).asString());
            if (b.isEmpty()) continue;
            // Letter case is ignored here. Something must follow the slash: for base "/a/doc", the
            // text "/a/doc/" has 7 characters, not more than 6 + 1, so a bare folder is refused.
            if (su.startsWith(b.toUpper() + QLatin1Char('/')) && percorso.size() > b.size() + 1) {
                idBase = s.fieldByName(QStringLiteral("ID")).asInteger();
                base = b;
                break;
            }
        }
    }
    if (idBase < 0) {
        avviso(QStringLiteral("Il percorso scelto non appartiene ai percorsi base, inseriscilo nei percorsi base oppure "
                              "verifica la correttezza del percorso. "),
               this);
        return false;
    }
    // 2. The base must serve the kind.
    {
        plat::Statement s(TableAllegati.database(), &Transazione2);
        ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) AS N FROM PERCORSIBASESITUAZIONI WHERE IDPERCORSO = :ID "
                                            "AND NOMESITUAZIONE = :TIPO"),
                          {{QStringLiteral("ID"), idBase}, {QStringLiteral("TIPO"), TipoCollegamento}});
        s.execute();
        if (s.fieldByName(QStringLiteral("N")).asInteger() == 0) {
            avviso(QStringLiteral("Il percorso scelto non appartiene alla situazione corrente ") + TipoCollegamento, this);
            return false;
        }
    }
    // 3. The sub-folder below the base, as typed.
    const QString resto = percorso.mid(base.size() + 1);
    // For base "/a/doc" and path "/a/doc/2024/03/x.pdf" the rest is "2024/03/x.pdf". Its last
    // slash is at 7, which gives sub-folder "2024/03" and name "x.pdf". A file directly in the
    // base has an empty sub-folder.
    const int barra = resto.lastIndexOf(QLatin1Char('/'));
    const QString parziale = barra < 0 ? QString() : resto.left(barra);
    const QString nome = barra < 0 ? resto : resto.mid(barra + 1);
    // 4. A file row for the same file is reused.
    int idFile = -1;
    {
        plat::Statement s(TableAllegati.database(), &Transazione2);
        // The COALESCE finds the files stored with a NULL sub-folder. Sorting on ID + 0 keeps the
        // database from walking the primary key for the order, so it can search through the
        // base-folder index instead.
        ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 ID FROM DOCESTERNI WHERE PERCORSOBASE = :B AND NOMEFILE = :N "
                                            "AND COALESCE(PERCORSOPARZIALE, '') = :P ORDER BY ID + 0"),
                          {{QStringLiteral("B"), idBase}, {QStringLiteral("N"), nome}, {QStringLiteral("P"), parziale}});
        s.execute();
        if (!s.eof()) idFile = s.fieldByName(QStringLiteral("ID")).asInteger();
    }
    // 5. Otherwise a new file row.
    if (idFile < 0) {
        // The insertion time is stored in whole seconds: 10:15:30.482 becomes 10:15:30.000.
        const QDateTime ora = QDateTime::currentDateTime();
        idFile = int(InserisciFileAllegato(*TableAllegati.database(), Transazione2, idBase, parziale, nome,
                                           ora.addMSecs(-ora.time().msec()), c->NumUtente));
        if (idFile < 0) {
            errore(kSalvaDocEsterni, this);
            return false;
        }
    }
    // 6. The link.
    if (!scrivi(TableAllegati.database(), &Transazione2,
                QStringLiteral("UPDATE OR INSERT INTO DOCESTERNICOLL(ID,IDDOCESTERNO,NRIGA,TIPOCOLLEGAMENTO,CODICECLIENTE,"
                               "CODICEFORNITORE,RIFCOLLEGAMENTO,DESCRIZIONE,NOTE) VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), "
                               ":IDF, :NRIGA, :TIPO, :CLI, :FORN, :RIF, :DESCR, :NOTE) "
                               "MATCHING (TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO, NRIGA)"),
                {{QStringLiteral("IDF"), idFile}, {QStringLiteral("NRIGA"), nriga},
                 {QStringLiteral("TIPO"), TipoCollegamento}, {QStringLiteral("CLI"), TestoONull(CodiceCliente)},
                 {QStringLiteral("FORN"), TestoONull(CodiceFornitore)}, {QStringLiteral("RIF"), RifCollegamento},
                 {QStringLiteral("DESCR"), TestoONull(Descrizione)},
                 {QStringLiteral("NOTE"), TestoONull(MemoNote->toPlainText())}})) {
        errore(kSalvaColl, this);
        return false;
    }
    return true;
}

// Ends the transaction according to the outcome of Memorizza, then reads the list again. An
// exception is shown and treated as a refusal.
void TAllegatiForm::ButtonMemorizzaClick()
{
    if (!plat::usable(Transazione2)) return;
    const int nriga = EditNRiga->text().toInt();
    bool ok = false;
    try {
        ok = Memorizza();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno\r\n\r\n") + QString::fromUtf8(e.what()), this);
    }
    if (ok) {
        Transazione2.commitRetaining();
        PageControl->setCurrentIndex(0);
        EditFile->setReadOnly(true);
        MemoNote->setReadOnly(true);
    } else {
        // If the file row was added but its link failed, this takes the file row back as well.
        Transazione2.rollbackRetaining();
    }
    // Reopening the list fills the fields from the stored row, so the typed path and notes are
    // saved here for the case of failure.
    const QString file = EditFile->text(), note = MemoNote->toPlainText();
    ApriElenco(nriga);
    DBGrid1->setEnabled(true);
    if (!ok) {
        // The page stays as the user left it.
        EditNRiga->setText(QString::number(nriga));
        EditFile->setText(file);
        MemoNote->setPlainText(note);
    }
}

// Leaves editing without saving. Only an insertion has a row to remove, the one ButtonNuovoClick
// reserved. The IDDOCESTERNO IS NULL condition keeps the delete from touching a link that already
// has a file.
void TAllegatiForm::ButtonAnnullaClick()
{
    if (Modalita == QStringLiteral("INSERIMENTO") && plat::usable(Transazione2)) {
        bool ok = false;
        const int nriga = EditNRiga->text().toInt(&ok);
        if (ok && scrivi(TableAllegati.database(), &Transazione2,
                         QStringLiteral("DELETE FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = :RIF AND NRIGA = :NRIGA "
                                        "AND TIPOCOLLEGAMENTO = :TIPO AND IDDOCESTERNO IS NULL"),
                         {{QStringLiteral("RIF"), RifCollegamento}, {QStringLiteral("NRIGA"), nriga},
                          {QStringLiteral("TIPO"), TipoCollegamento}}))
            Transazione2.commitRetaining();
        else {
            Transazione2.rollbackRetaining();
            errore(QStringLiteral("Errore nella cancellazione dell'allegato. Verifica il file errore.sql"), this);
        }
        ApriElenco();
    }
    Modalita.clear();
    DBGrid1->setEnabled(true);
    EditFile->setReadOnly(true);
    MemoNote->setReadOnly(true);
    PageControl->setCurrentIndex(0);
    // Puts the stored values of the selected row back over the abandoned text.
    RigaCambiata();
}

// Deletes the link and, if it was the last one, its file row and on request the file on disk. The
// rows are deleted first but committed last, so that a failure with the file can still be undone.
// It returns false with messaggio set, or throws; in both cases ButtonEliminaClick rolls back.
bool TAllegatiForm::Elimina(QString& messaggio)
{
    const plat::Field& f = TableAllegati.fieldByName(QStringLiteral("IDDOCESTERNO"));
    const int nriga = TableAllegati.fieldByName(QStringLiteral("NRIGA")).asInteger();
    // The path comes from the current row, so it is read before anything is deleted.
    const QString file = FileCorrente();
    plat::Database* db = TableAllegati.database();
    if (f.isNull()) {
        // A link without a file (an insertion left half way): only the link goes.
        plat::Statement s(db, &Transazione2);
        ImpostaIstruzione(s, QStringLiteral("DELETE FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = :RIF AND TIPOCOLLEGAMENTO = :TIPO "
                                            "AND NRIGA = :NRIGA"),
                          {{QStringLiteral("RIF"), RifCollegamento}, {QStringLiteral("TIPO"), TipoCollegamento},
                           {QStringLiteral("NRIGA"), nriga}});
        s.execute();
        Transazione2.commitRetaining();
        return true;
    }
    const int idFile = f.asInteger();
    // Counted before the delete, while the link is still there, so 1 means this document alone.
    // With -1 or a higher number, the file row and the file on disk both stay.
    const int n = ContaCollegamentiFile();
    bool rimuoviFile = false;
    if (n == 1)
        rimuoviFile = plat::messageDlg(QStringLiteral("L'allegato è puntato solo dal documento corrente, elimino anche il file "
                                                      "fisico?\r(Verrà spostato in storico_eliminazioni)"),
                                       plat::MsgType::Confirmation, plat::mbYesNo, plat::mbNo, this) == plat::mrYes;
    try {
        plat::Statement s(db, &Transazione2);
        // The condition names the file, not the row number, so further links of this document to
        // the same file go too.
        ImpostaIstruzione(s, QStringLiteral("DELETE FROM DOCESTERNICOLL WHERE IDDOCESTERNO = :ID AND RIFCOLLEGAMENTO = :RIF "
                                            "AND TIPOCOLLEGAMENTO = :TIPO"),
                          {{QStringLiteral("ID"), idFile}, {QStringLiteral("RIF"), RifCollegamento},
                           {QStringLiteral("TIPO"), TipoCollegamento}});
        s.execute();
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Fallita cancellazione collegamento allegato al documento:\r") + QString::fromUtf8(e.what());
        return false;
    }
    // The file row goes whatever the user answered; the answer concerns the file on disk alone.
    if (n == 1) {
        try {
            plat::Statement s(db, &Transazione2);
            ImpostaIstruzione(s, QStringLiteral("DELETE FROM DOCESTERNI WHERE ID = :ID"), {{QStringLiteral("ID"), idFile}});
            s.execute();
        } catch (const std::exception& e) {
            messaggio = QStringLiteral("Fallita cancellazione allegato:\r") + QString::fromUtf8(e.what());
            return false;
        }
    }
    QString copia;
    // A file already gone from disk does not stop the deletion of the rows. copia then stays
    // empty, which tells the last step that there is nothing to put back.
    if (rimuoviFile && plat::fileExists(file)) {
        const QFileInfo fi(file);
        const QString storico = plat::joinPath(fi.path(), QStringLiteral("storico_eliminazioni"));
        if (!plat::makeFolder(storico)) {
            messaggio = QStringLiteral("Creazione cartella \"%1\"fallita, provare a crearla a mano assegnando appropriati "
                                       "diritti di accesso").arg(storico);
            return false;
        }
        // The number keeps the names apart when files of the same name are removed from one
        // folder: number 42 turns "x.pdf" into "DEL00000042_x.pdf".
        const qint64 numero = generatore(db, &Transazione2, QStringLiteral("IDELIMINAZIONIALLEGATI"));
        copia = plat::joinPath(storico, QStringLiteral("DEL") + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) +
                                            QLatin1Char('_') + fi.fileName());
        if (!plat::copyFile(file, copia, true)) {
            messaggio = QStringLiteral("Fallita eliminazione file fisico (copia nella directory di destinazione)");
            return false;
        }
        // Moves by copying first and deleting after, so that the file exists in at least one place
        // throughout. If the original cannot be deleted, the copy is removed and everything is as
        // before.
        if (!plat::deleteFile(file)) {
            plat::deleteFile(copia);
            messaggio = QStringLiteral("Fallita eliminazione file fisico (eliminazione dalla directory di origine)");
            return false;
        }
    }
    try {
        Transazione2.commitRetaining();
    } catch (...) {
        // The rows stay: the file goes back where it was.
        if (!copia.isEmpty()) plat::copyFile(copia, file, false);
        throw;
    }
    return true;
}

void TAllegatiForm::ButtonEliminaClick()
{
    if (!scritturaConsentita()) return;
    if (!TableAllegati.active() || TableAllegati.isEmpty()) {
        avviso(QStringLiteral("Nessun record selezionato"), this);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Vuoi cancellare il record selezionato?"), plat::MsgType::Confirmation,
                         plat::mbYesNo, plat::mbNo, this) != plat::mrYes)
        return;
    QString messaggio;
    bool ok = false;
    try {
        ok = Elimina(messaggio);
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno\r\n\r\n") + QString::fromUtf8(e.what());
    }
    if (!ok) {
        // Undoes the deletes that had succeeded before the failing step, so the link and its file
        // row remain together.
        Transazione2.rollbackRetaining();
        errore(messaggio, this);
        return;
    }
    EditFile->clear();
    ApriElenco();
}

void TAllegatiForm::ButtonApriClick()
{
    // Uses the text in the field, not the stored path, so during editing a newly chosen file can
    // be looked at before it is saved.
    const QString file = EditFile->text();
    if (!file.isEmpty() && plat::fileExists(file))
        plat::openWithDesktop(file);
    else
        avviso(QStringLiteral("Attenzione: Il file non esiste"), this);
}

void TAllegatiForm::ButtonAggiornaClick()
{
    // The row number is read before ApriElenco closes the list, so the same row is selected again
    // afterwards. With no row it is -1, and no search is made.
    const int nriga = TableAllegati.active() && !TableAllegati.isEmpty()
                          ? TableAllegati.fieldByName(QStringLiteral("NRIGA")).asInteger()
                          : -1;
    ApriElenco(nriga);
}

// Opens the scanner wizard for this document. It needs a base folder marked SCANNER = 1, the
// current user's folder for that base, and a base folder for the document's kind. If one is
// missing, the user is told which and nothing is opened.
void TAllegatiForm::ButtonWizDocClick()
{
    if (!scritturaConsentita()) return;
    TTabXForm* c = ctx();
    if (!c || RifCollegamento == -1 || !plat::usable(Transazione2)) return;
    plat::Database* db = TableAllegati.database();
    int idScanner = -1;
    QString baseScanner, cartellaUtente;
    {
        plat::Statement s(db, &Transazione2);
        ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 ID, PERCORSO FROM PERCORSIBASE WHERE SCANNER = 1 ORDER BY ID"), {});
        s.execute();
        if (s.eof()) {
            avviso(QStringLiteral("Attenzione, non esiste il percorso base per lo scanner. Creare il percorso base dello "
                                  "scanner e in esso il percorso per l'utente corrente."),
                   this);
            return;
        }
        idScanner = s.fieldByName(QStringLiteral("ID")).asInteger();
        baseScanner = s.fieldByName(QStringLiteral("PERCORSO")).asString();
    }
    {
        plat::Statement s(db, &Transazione2);
        ImpostaIstruzione(s, QStringLiteral("SELECT PERCORSO FROM PERCORSIUTENTI WHERE IDPERCORSO = :ID AND IDUTENTE = :U"),
                          {{QStringLiteral("ID"), idScanner}, {QStringLiteral("U"), c->NumUtente}});
        s.execute();
        if (s.eof()) {
            avviso(QStringLiteral("Attenzione, non esiste il percorso per lo scanner dell'utente corrente. Creare nel "
                                  "percorso base dello scanner il percorso per l'utente corrente."),
                   this);
            return;
        }
        cartellaUtente = s.fieldByName(QStringLiteral("PERCORSO")).asString();
    }
    int idBase = -1;
    QString base;
    if (!BaseDelTipo(idBase, base)) {
        avviso(QStringLiteral("Attenzione, non esiste un percorso base per salvare i file della situazione ") +
                   TipoCollegamento,
               this);
        return;
    }
    // Joins the two parts and makes the result end in a slash: "/scan" with "mario", or with
    // "/mario", gives "/scan/mario/".
    QString sorgente = baseScanner;
    if (!sorgente.endsWith(QLatin1Char('/')) && !cartellaUtente.startsWith(QLatin1Char('/'))) sorgente += QLatin1Char('/');
    sorgente += cartellaUtente;
    if (!sorgente.endsWith(QLatin1Char('/'))) sorgente += QLatin1Char('/');
    {
        TAllegatiWizDocForm wiz(this, slot_, sorgente, idBase, base, QString(), TipoCollegamento,
                                QString::number(RifCollegamento), Descrizione, CodiceCliente, CodiceFornitore);
        wiz.showModal();
    }
    // The new snapshot is what makes links stored by the wizard on another transaction appear.
    ApriElenco();
}

void TAllegatiForm::onClose(plat::CloseAction& action)
{
    // The pair 21 and 7 must match the one in beforeFirstShow, or the saved position would not be
    // found again.
    if (TTabXForm* c = ctx(); c && c->IBDatabase1.connected()) SalvaPosizioneForm(this, c->NumUtente, 21, 7, c->IBDatabase1);
    plat::Form::onClose(action);
}

// The handlers that start a change ask this themselves, besides the disabled buttons. Memorizza
// needs no check of its own, since its page is reached only through ButtonNuovoClick or
// ButtonEditaClick.
bool TAllegatiForm::scritturaConsentita() { return VerificaModifica(DirittiUtente(ctx())); }

void TAllegatiForm::beforeFirstShow()
{
    // A read-only user sees the links and opens their files.
    const bool scrive = !DirittiUtente(ctx()).SolaLettura();
    for (QPushButton* b : {ButtonNuovo, ButtonEdita, ButtonElimina, ButtonWizDoc}) b->setEnabled(scrive);
    if (TTabXForm* c = ctx(); c && c->IBDatabase1.connected())
        CaricaPosizioneFinestra(this, c->NumUtente, 21, 7, c->IBDatabase1);
}

} // namespace warf
