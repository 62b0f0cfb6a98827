/*
 * Extracts inventory counts, or the stocked articles that have none, into a work table and opens
 * it in the query viewer. The window checks its fields and gathers them into a TFiltriInventari,
 * from which CreaEstrazione builds one of the two TElabEstrazione variants. The base class drives
 * the steps: occupy, drop, create, count, insert, show. A variant supplies just the table's
 * declaration and the matching SELECT, whose columns must agree in order. All steps share one
 * snapshot transaction, restarted whenever a step has to see the current state.
 */
#include "inventory/terminal/IntInventariForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/HandlerGuard.h"
#include "query/IBLQuery.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using finestra_elaborazione::avviso;
using finestra_elaborazione::errore;

namespace {

// Runs a statement in the caller's transaction and leaves the commit to the caller; errors go up
// as exceptions.
void esegui(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    s.close();
}

} // namespace

TElabEstrazione::TElabEstrazione(const TFiltriInventari& filtri, plat::Database& db, qint16 operatore, QObject* owner)
    : QObject(owner), Filtri(filtri), db_(db), operatore_(operatore)
{
    tr_.setDatabase(&db_);
    // A snapshot: the transaction sees the data as committed when it started, hence the restarts
    // between steps. With nowait a lock held by someone else raises an error at once instead of
    // blocking the window.
    tr_.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr_.start();
}

TElabEstrazione::~TElabEstrazione()
{
    // An exception leaving a destructor would end the program, so a failed rollback is caught and
    // the transaction is closed by force.
    try {
        if (tr_.inTransaction()) tr_.rollback();
    } catch (...) {
        tr_.forceEnd();
    }
}

TTabellaLavoro& TElabEstrazione::tabella()
{
    // Built at first use and not in the constructor: ImpostaNomeTabella belongs to the derived
    // class, which does not exist yet while the base is being built.
    if (!tabella_) tabella_ = std::make_unique<TTabellaLavoro>(db_, ImpostaNomeTabella(), operatore_);
    return *tabella_;
}

QString TElabEstrazione::NomeTabella() { return tabella().Nome(); }

// Throws away whatever is uncommitted and begins a new snapshot. Anything meant to last must
// therefore be committed before the next step calls this.
void TElabEstrazione::RiavviaTransazione()
{
    if (tr_.inTransaction()) tr_.rollback();
    tr_.start();
}

bool TElabEstrazione::EsisteTabellaEstrazione()
{
    // The fresh snapshot lets the check see a table created or dropped since the last start.
    RiavviaTransazione();
    return EsisteTabella(NomeTabella(), db_, &tr_);
}

bool TElabEstrazione::EliminaTabella(QString& messaggio)
{
    RiavviaTransazione();
    // A failure of the drop becomes a text and a false return, so Estrai can say which step went
    // wrong.
    try {
        tabella().Elimina();
        return true;
    } catch (const std::exception& e) {
        messaggio = QString::fromUtf8(e.what());
        return false;
    }
}

bool TElabEstrazione::CreaTabella(QString& messaggio)
{
    try {
        tabella().Crea();
        return true;
    } catch (const std::exception& e) {
        messaggio = QString::fromUtf8(e.what());
        return false;
    }
}

// Counts the rows of the very SELECT that is inserted later, wrapped as a derived table with the
// same parameters, so filter and count cannot drift apart.
bool TElabEstrazione::CiSonoDati(const QStringList& righe, const ParametriSql& parametri)
{
    RiavviaTransazione();
    plat::Statement s(&db_, &tr_);
    ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) FROM (") + righe.join(QLatin1Char('\n')) + QLatin1Char(')'),
                      parametri);
    s.execQuery();
    const bool ci = !s.eof() && s.field(0).asInt64() > 0;
    s.close();
    return ci;
}

bool TElabEstrazione::InserisciDati(const QStringList& righe, const ParametriSql& parametri, QString& messaggio)
{
    // Outside the try: an error at the restart is not turned into a message here but goes up to
    // the caller.
    RiavviaTransazione();
    try {
        // The INSERT names no columns, so the values land by position; each ComponiSelect has to
        // keep the order of its ImpostaNomeTabella.
        esegui(db_, tr_, QStringLiteral("INSERT INTO ") + NomeTabella() + QLatin1Char('\n') + righe.join(QLatin1Char('\n')),
               parametri);
        // Makes the rows permanent while the transaction stays active.
        tr_.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        messaggio = QString::fromUtf8(e.what());
        // The undo can fail as well, for instance on a lost connection; the transaction is then
        // ended by force, and the message of the first error is kept.
        try {
            tr_.rollbackRetaining();
        } catch (...) {
            tr_.forceEnd();
        }
        return false;
    }
}

// Returns Fatta when the table is filled. Fallita and NessunDato both come with a message, which
// the window shows as an error for the former and as a notice for the latter; a table in use by
// someone else counts as NessunDato.
int TElabEstrazione::Estrai(QString& messaggio)
{
    // Another user browsing or filling the same table keeps it: nothing of
    // theirs is dropped.
    if (!tabella().Occupa(messaggio)) return NessunDato;
    const QString nome = NomeTabella();
    QString testo;
    if (EsisteTabellaEstrazione()) {
        // The statements of this transaction may hold the table: it ends
        // before the drop.
        if (tr_.inTransaction()) tr_.rollback();
        if (!EliminaTabella(testo)) {
            messaggio = QStringLiteral("Fallita eliminazione la tabella ") + nome + QStringLiteral(":\r") + testo;
            return Fallita;
        }
    }
    // Active on either path: the existence check started it, and EliminaTabella starts it again
    // after a drop. It is ended here so that it holds nothing while the table is created.
    if (tr_.inTransaction()) tr_.rollback();
    if (!CreaTabella(testo)) {
        messaggio = QStringLiteral("Fallita creazione tabella ") + nome + QStringLiteral(":\r") + testo;
        return Fallita;
    }
    QStringList righe;
    ParametriSql parametri;
    // Composed once and used for both the count and the insert.
    ComponiSelect(righe, parametri);
    try {
        // The table has already been recreated by now, so a filter that matches nothing leaves it
        // empty, with the former extraction gone.
        if (!CiSonoDati(righe, parametri)) {
            messaggio = QStringLiteral("Nessun dato da estrarre con il filtro impostato");
            return NessunDato;
        }
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Fallita estrazione dati:\r") + QString::fromUtf8(e.what());
        return Fallita;
    }
    if (!InserisciDati(righe, parametri, testo)) {
        messaggio = QStringLiteral("Fallita estrazione dati:\r") + testo;
        return Fallita;
    }
    return Fatta;
}

// Reads the work table in a new snapshot and hands it over open. The table object is local and
// closed on return, so it must not be used once LanciaQuery has ended.
void TElabEstrazione::Mostra(const QString& binDir, const QString& archivio, const QString& ditta)
{
    RiavviaTransazione();
    plat::Table t(&db_, &tr_);
    t.setTableName(NomeTabella());
    t.open();
    LanciaQuery(t, db_, binDir, archivio, ditta, false);
    t.close();
}

// Appends the filter conditions on the counts, with `a` as alias of LOGINVENTARIO and `b` of
// PROGMAG. The first condition carries no AND, so the caller's text has to end with WHERE or AND.
// A condition and its parameter are added together: with only a name set the result is
// "A.NR_MAGAZZINO = :MAG" and "AND A.NOMEINVENTARIO = :NOME".
void TElabEstrazione::CondizioniLog(const QString& a, const QString& b, QStringList& righe, ParametriSql& p) const
{
    const TFiltriInventari& f = Filtri;
    righe << a + QStringLiteral(".NR_MAGAZZINO = :MAG");
    p.emplace_back(QStringLiteral("MAG"), f.Magazzino);
    // An invalid date leaves its end of the period open; when set, both bounds are inclusive.
    if (f.Partenza.isValid()) {
        righe << QStringLiteral("AND ") + a + QStringLiteral(".DATA >= :DATAPARTENZA");
        p.emplace_back(QStringLiteral("DATAPARTENZA"), f.Partenza);
    }
    if (f.Fine.isValid()) {
        righe << QStringLiteral("AND ") + a + QStringLiteral(".DATA <= :DATAFINE");
        p.emplace_back(QStringLiteral("DATAFINE"), f.Fine);
    }
    auto testo = [&](const QString& valore, const QString& colonna, const QString& nome) {
        // An empty field means no restriction, not a search for empty values.
        if (valore.isEmpty()) return;
        righe << QStringLiteral("AND ") + colonna + QStringLiteral(" = :") + nome;
        p.emplace_back(nome, ApiceAcuto(valore));
    };
    testo(f.Nome, a + QStringLiteral(".NOMEINVENTARIO"), QStringLiteral("NOME"));
    testo(f.Codice, a + QStringLiteral(".CODICEARTICOLO"), QStringLiteral("COD"));
    testo(f.Estensione, a + QStringLiteral(".ESTENSIONECODICE"), QStringLiteral("EST"));
    // The location comes from the outer-joined table: with this filter, counts that have no
    // progressive drop out, because their null location equals nothing.
    testo(f.Ubicazione, b + QStringLiteral(".UBICAZIONE"), QStringLiteral("UBIC"));
    // 0 is the code of the blank first entry, that is, any operator.
    if (f.Operatore != 0) {
        righe << QStringLiteral("AND ") + a + QStringLiteral(".OPERATORE = :OPERATORE");
        p.emplace_back(QStringLiteral("OPERATORE"), f.Operatore);
    }
}

TableDecl TElabEstrazione_A::ImpostaNomeTabella() const
{
    TableDecl t;
    t.name = QStringLiteral("TMP_ETRAZ_INV");
    // Eight columns in the order of the SELECT in ComponiSelect: the insert relies on position, so
    // the two lists change together.
    t.columns = {Colonna("CODICEARTICOLO", "VARCHAR(30)"), Colonna("ESTENSIONE", "VARCHAR(3)"),
                 Colonna("NOMEINVENTARIO", "VARCHAR(50)"), Colonna("DATA", "DATE"),
                 Colonna("ORA", "TIME"), Colonna("OPERATORE", "SMALLINT"),
                 Colonna("QUANTITARILEVATA", "DECIMAL(15,2)"), Colonna("UBICAZIONE", "VARCHAR(12)")};
    return t;
}

// The outer join keeps counts whose article has no progressive in this opening; their location is
// null. IS NOT DISTINCT FROM is needed because a plain "=" would not match two null extensions.
void TElabEstrazione_A::ComponiSelect(QStringList& righe, ParametriSql& p) const
{
    // The progressive of the warehouse's current opening only: one row per
    // count, whatever the openings before it.
    righe << QStringLiteral("SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, A.NOMEINVENTARIO, A.DATA, A.ORA, A.OPERATORE, "
                            "A.QUANTITARILEVATA, B.UBICAZIONE")
          << QStringLiteral("FROM LOGINVENTARIO A LEFT JOIN PROGMAG B ON B.CODICE = A.CODICEARTICOLO AND "
                            "B.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONECODICE AND B.MAGAZZINO = A.NR_MAGAZZINO AND "
                            "B.IDAPERTURA = :IDAP")
          << QStringLiteral("WHERE");
    p.emplace_back(QStringLiteral("IDAP"), Filtri.Apertura);
    CondizioniLog(QStringLiteral("A"), QStringLiteral("B"), righe, p);
}

TableDecl TElabEstrazione_B::ImpostaNomeTabella() const
{
    TableDecl t;
    t.name = QStringLiteral("TMP_ESTRAZ_NO_INV");
    // Same order as the SELECT of this class, from code and extension to the last purchase price.
    t.columns = {Colonna("CODICEARTICOLO", "VARCHAR(30)"), Colonna("ESTENSIONE", "VARCHAR(3)"),
                 Colonna("QUANTITAPRESENTE", "DECIMAL(15,2)"), Colonna("UBICAZIONE", "VARCHAR(12)"),
                 Colonna("PREZZOMEDIO", "DECIMAL(15,3)"), Colonna("ULTIMOPREZZOACQUISTO", "DECIMAL(15,3)")};
    return t;
}

// Takes articles with stock above zero for which no count meets the filters. The filters,
// warehouse aside, narrow the counts and not the articles: one counted on 10 January is listed
// when the period starts on 1 February, and filtering by an article code still lists all the other
// stocked articles.
void TElabEstrazione_B::ComponiSelect(QStringList& righe, ParametriSql& p) const
{
    // The stock of the current opening: the progressives of closed years
    // are history, not stock to count.
    righe << QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.QUANTITAPRESENTE, A.UBICAZIONE, A.PREZZOMEDIO, "
                            "A.ULTIMOPREZZOACQUISTO FROM PROGMAG A")
          << QStringLiteral("WHERE A.MAGAZZINO = :MAG AND A.IDAPERTURA = :IDAP AND A.QUANTITAPRESENTE > 0 AND NOT EXISTS "
                            "(SELECT 1 FROM LOGINVENTARIO A1 LEFT JOIN PROGMAG B1 ON B1.CODICE = A1.CODICEARTICOLO AND "
                            "B1.ESTENSIONE IS NOT DISTINCT FROM A1.ESTENSIONECODICE AND B1.MAGAZZINO = A1.NR_MAGAZZINO "
                            "AND B1.IDAPERTURA = :IDAP")
          << QStringLiteral("WHERE A1.CODICEARTICOLO = A.CODICE AND A1.ESTENSIONECODICE IS NOT DISTINCT FROM A.ESTENSIONE AND");
    // :IDAP stands twice in the text but is added once, under its name. The outer :MAG likewise
    // relies on the entry added by CondizioniLog.
    p.emplace_back(QStringLiteral("IDAP"), Filtri.Apertura);
    CondizioniLog(QStringLiteral("A1"), QStringLiteral("B1"), righe, p);
    // Closes the NOT EXISTS opened above, so it has to follow the last condition.
    righe << QStringLiteral(")");
}

TIntInventariForm::TIntInventariForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TIntInventariForm"));
    setCentredOnScreen(true);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto pulsante = [this](QWidget* padre, const QString& t, const char* nome) {
        return finestra_elaborazione::Pulsante(padre, t, nome);
    };

    RadioEstrazione = new QGroupBox(QStringLiteral("Opzioni di estrazione"), this);
    RadioEstrazione->setObjectName(QStringLiteral("RadioEstrazione"));
    auto* vr = new QVBoxLayout(RadioEstrazione);
    GruppoEstrazione = new QButtonGroup(this);
    const QStringList voci{
        QStringLiteral("Estrai tutte le operazioni di inventario che soddisfano i criteri di filtro"),
        QStringLiteral("Estrai tutti gli articoli con giacenza, che non risultano nelle operazioni di inventario che "
                       "soddisfano i criteri di filtro")};
    // The index becomes the button's id in the group, which Estrazione reads back: 0 for the
    // counts, 1 for the articles not counted. Reordering the texts would swap the queries.
    for (int i = 0; i < voci.size(); ++i) {
        auto* r = new QRadioButton(voci[i], RadioEstrazione);
        r->setObjectName(QStringLiteral("RadioEstrazione%1").arg(i));
        GruppoEstrazione->addButton(r, i);
        vr->addWidget(r);
    }
    GruppoEstrazione->button(0)->setChecked(true);
    v->addWidget(RadioEstrazione);

    auto* periodo = new QGroupBox(QStringLiteral("Periodo operaz. inventario da considerare"), this);
    auto* gp = new QGridLayout(periodo);
    ButtonDataPartenza = pulsante(periodo, QStringLiteral("Partenza"), "ButtonDataPartenza");
    EditDataPartenza = new TEditData(periodo);
    EditDataPartenza->setObjectName(QStringLiteral("EditDataPartenza"));
    ButtonDataFine = pulsante(periodo, QStringLiteral("Fine"), "ButtonDataFine");
    EditDataFine = new TEditData(periodo);
    EditDataFine->setObjectName(QStringLiteral("EditDataFine"));
    gp->addWidget(ButtonDataPartenza, 0, 0);
    gp->addWidget(EditDataPartenza, 0, 1);
    gp->addWidget(ButtonDataFine, 0, 2);
    gp->addWidget(EditDataFine, 0, 3);
    v->addWidget(periodo);

    auto* inventario = new QGroupBox(QStringLiteral("Inventario"), this);
    auto* gi = new QGridLayout(inventario);
    ButtonNomeInventario = pulsante(inventario, QStringLiteral("Nome"), "ButtonNomeInventario");
    ComboNomeInventario = new QComboBox(inventario);
    ComboNomeInventario->setObjectName(QStringLiteral("ComboNomeInventario"));
    ComboNomeInventario->setEditable(true);
    // A name can be typed freely and is used as a filter, but does not join the list.
    ComboNomeInventario->setInsertPolicy(QComboBox::NoInsert);
    ComboNomeInventario->setMinimumWidth(260);
    ButtonOperatore = pulsante(inventario, QStringLiteral("Operatore"), "ButtonOperatore");
    ComboOperatore = new QComboBox(inventario);
    ComboOperatore->setObjectName(QStringLiteral("ComboOperatore"));
    ButtonMagazzino = pulsante(inventario, QStringLiteral("Magazzino"), "ButtonMagazzino");
    ComboMagazzino = new QComboBox(inventario);
    ComboMagazzino->setObjectName(QStringLiteral("ComboMagazzino"));
    gi->addWidget(ButtonNomeInventario, 0, 0);
    gi->addWidget(ComboNomeInventario, 0, 1);
    gi->addWidget(ButtonOperatore, 1, 0);
    gi->addWidget(ComboOperatore, 1, 1);
    gi->addWidget(ButtonMagazzino, 2, 0);
    gi->addWidget(ComboMagazzino, 2, 1);
    gi->setColumnStretch(1, 1);
    v->addWidget(inventario);

    auto* articolo = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* ga = new QGridLayout(articolo);
    ButtonCodiceArticolo = pulsante(articolo, QStringLiteral("Codice"), "ButtonCodiceArticolo");
    EditCodiceArticolo = new QLineEdit(articolo);
    EditCodiceArticolo->setObjectName(QStringLiteral("EditCodiceArticolo"));
    ButtonEstensioneCodice = pulsante(articolo, QStringLiteral("Estensione"), "ButtonEstensioneCodice");
    EditEstensioneCodice = new QLineEdit(articolo);
    EditEstensioneCodice->setObjectName(QStringLiteral("EditEstensioneCodice"));
    // As long as the ESTENSIONE column of the work tables, VARCHAR(3).
    EditEstensioneCodice->setMaxLength(3);
    ButtonUbicazione = pulsante(articolo, QStringLiteral("Ubicazione"), "ButtonUbicazione");
    EditUbicazione = new QLineEdit(articolo);
    EditUbicazione->setObjectName(QStringLiteral("EditUbicazione"));
    ga->addWidget(ButtonCodiceArticolo, 0, 0);
    ga->addWidget(EditCodiceArticolo, 0, 1);
    ga->addWidget(ButtonEstensioneCodice, 1, 0);
    ga->addWidget(EditEstensioneCodice, 1, 1);
    ga->addWidget(ButtonUbicazione, 2, 0);
    ga->addWidget(EditUbicazione, 2, 1);
    v->addWidget(articolo);

    auto* h = new QHBoxLayout;
    ButtonCalcola = pulsante(this, QStringLiteral("Calcola"), "ButtonCalcola");
    ButtonChiudi = pulsante(this, QStringLiteral("Chiudi"), "ButtonChiudi");
    h->addStretch(1);
    h->addWidget(ButtonCalcola);
    h->addWidget(ButtonChiudi);
    v->addLayout(h);

    auto focus = [this](QPushButton* b, QWidget* w) { connect(b, &QPushButton::clicked, w, [w] { w->setFocus(); }); };
    focus(ButtonDataPartenza, EditDataPartenza);
    focus(ButtonDataFine, EditDataFine);
    focus(ButtonNomeInventario, ComboNomeInventario);
    focus(ButtonOperatore, ComboOperatore);
    focus(ButtonMagazzino, ComboMagazzino);
    focus(ButtonEstensioneCodice, EditEstensioneCodice);
    focus(ButtonUbicazione, EditUbicazione);
    // Unlike its neighbours this button opens the article search instead of moving the focus.
    connect(ButtonCodiceArticolo, &QPushButton::clicked, this, plat::guarded([this] { ButtonCodiceArticoloClick(); }, this));
    connect(ButtonCalcola, &QPushButton::clicked, this, plat::guarded([this] { ButtonCalcolaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    // After all widgets exist, since it fills the combo boxes; the size is adjusted afterwards to
    // fit their contents.
    Inizializzazione();
    adjustSize();
}

TDataModuleWarf* TIntInventariForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TIntInventariForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Interrogazione inventari"));
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        // Read committed with record versions: the lists take the latest committed rows, and a row
        // being changed by someone else does not stop the window from opening.
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT DISTINCT NOMEINVENTARIO FROM LOGINVENTARIO WHERE NOMEINVENTARIO IS NOT NULL "
                                "ORDER BY NOMEINVENTARIO"));
        s.execQuery();
        while (!s.eof()) {
            ComboNomeInventario->addItem(s.field(0).asString());
            s.next();
        }
        s.close();
        ComboMagazzino->addItem(QString());
        // CodiciMagazzini runs parallel to the combo box, one code per entry, with 0 for the blank
        // one. Each item added needs its code at the same index; CodiciOperatori works the same
        // way.
        CodiciMagazzini << 0;
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY DESCRIZIONE"));
        s.execQuery();
        while (!s.eof()) {
            CodiciMagazzini << int(s.field(0).asInt64());
            ComboMagazzino->addItem(s.field(1).asString());
            s.next();
        }
        s.close();
        tr.commit();
    }
    // Qt selects the first item added to an empty combo box. Without this reset the first
    // inventory name would act as a filter nobody chose.
    ComboNomeInventario->setCurrentIndex(-1);
    ComboNomeInventario->setEditText(QString());
    ComboOperatore->addItem(QString());
    CodiciOperatori << 0;
    {
        // Users are kept in a database of their own, so the transaction above cannot read them.
        plat::Transaction tr(&ctx->IBDatabaseUser);
        tr.start();
        plat::Statement s(&ctx->IBDatabaseUser, &tr);
        s.setSql(QStringLiteral("SELECT CODICE, NOMEUTENTE FROM UTENTI ORDER BY NOMEUTENTE"));
        s.execQuery();
        while (!s.eof()) {
            CodiciOperatori << int(s.field(0).asInt64());
            ComboOperatore->addItem(s.field(1).asString());
            s.next();
        }
        s.close();
        tr.commit();
    }
    // Text that is empty or not a number becomes 0 and selects nothing, as does a code missing
    // from the list. Magazzino then returns 0 and the calculation asks for a warehouse.
    const int corrente = dm->MagazzinoCorrente.trimmed().toInt();
    const int i = corrente == 0 ? -1 : int(CodiciMagazzini.indexOf(corrente));
    ComboMagazzino->setCurrentIndex(i);
}

// No button checked gives id -1 and falls back to 0, the extraction of the counts.
int TIntInventariForm::Estrazione() const { return GruppoEstrazione->checkedId() == 1 ? 1 : 0; }

int TIntInventariForm::Operatore() const
{
    const int i = ComboOperatore->currentIndex();
    // With no selection the index is -1; the answer is then 0, which CondizioniLog takes as no
    // filter.
    return i >= 0 && i < CodiciOperatori.size() ? CodiciOperatori[i] : 0;
}

int TIntInventariForm::Magazzino() const
{
    const int i = ComboMagazzino->currentIndex();
    return i >= 0 && i < CodiciMagazzini.size() ? CodiciMagazzini[i] : 0;
}

// Returns 0 for a date not given, -1 for an unusable one and 1 for a good one. `data` is set only
// in the last case and is otherwise left invalid, which the filters read as an open end.
int TIntInventariForm::StatoData(const QString& testo, QDate& data)
{
    data = QDate();
    const QDate d = TestoInData(testo.trimmed());
    if (d == DataZero()) return 0;
    if (!DataImpostata(d)) return -1;
    data = d;
    return 1;
}

// Reports the first problem found. The result is judged by the message, so the caller has to pass
// it in empty.
bool TIntInventariForm::VerificaParametri(QString& messaggio)
{
    QDate d;
    if (Magazzino() == 0) messaggio = QStringLiteral("È obbligatorio specificare un magazzino");
    else if (StatoData(EditDataPartenza->text(), d) < 0) messaggio = QStringLiteral("Data partenza non valida");
    else if (StatoData(EditDataFine->text(), d) < 0) messaggio = QStringLiteral("Data fine non valida");
    return messaggio.isEmpty();
}

// To be called after VerificaParametri: the results of StatoData are ignored here, and a date it
// rejects would silently count as no limit.
TFiltriInventari TIntInventariForm::Filtri()
{
    TFiltriInventari f;
    f.Magazzino = Magazzino();
    StatoData(EditDataPartenza->text(), f.Partenza);
    StatoData(EditDataFine->text(), f.Fine);
    f.Nome = ComboNomeInventario->currentText();
    f.Codice = EditCodiceArticolo->text();
    f.Estensione = EditEstensioneCodice->text();
    f.Ubicazione = EditUbicazione->text();
    f.Operatore = Operatore();
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG ORDER BY "
                                     "DATAAPERTURA DESC"),
                      {{QStringLiteral("MAG"), f.Magazzino}});
    s.execQuery();
    // The newest opening of the warehouse, as the rows come by descending date: with openings in
    // 2023 and 2024 it is the one of 2024. 0 when there is none.
    f.Apertura = s.eof() ? 0 : int(s.field(0).asInt64());
    s.close();
    return f;
}

std::unique_ptr<TElabEstrazione> TIntInventariForm::CreaEstrazione()
{
    const TFiltriInventari f = Filtri();
    TTabXForm* ctx = Contesto();
    if (Estrazione() == 1) return std::make_unique<TElabEstrazione_B>(f, ctx->IBDatabase1, qint16(ctx->NumUtente));
    return std::make_unique<TElabEstrazione_A>(f, ctx->IBDatabase1, qint16(ctx->NumUtente));
}

void TIntInventariForm::ButtonCalcolaClick()
{
    QString messaggio;
    if (!VerificaParametri(messaggio)) {
        avviso(messaggio, this);
        return;
    }
    std::unique_ptr<TElabEstrazione> estrazione = CreaEstrazione();
    // Starts as a failure, so an exception out of Estrai ends in the error branch below with the
    // text set in the catch.
    int esito = TElabEstrazione::Fallita;
    {
        TInfoElabForm info(this);
        info.Label2->setText(QStringLiteral("Estrazione"));
        info.Label2->setAlignment(Qt::AlignCenter);
        info.BarraProgresso->hide();
        info.ButtonAnnulla->hide();
        info.show();
        info.repaint();
        // Estrai runs in this same thread and keeps the window from redrawing, so the notice is
        // painted and pending events are handled before it starts.
        TInfoElabForm::ElaboraEventi();
        try {
            // Several failures come back as a code and a message, but a transaction that cannot
            // restart still throws.
            esito = estrazione->Estrai(messaggio);
        } catch (const std::exception& e) {
            messaggio = QStringLiteral("Fallita estrazione dati:\r") + QString::fromUtf8(e.what());
        }
        info.hide();
    }
    if (esito == TElabEstrazione::Fallita) errore(messaggio, this);
    else if (esito == TElabEstrazione::NessunDato) avviso(messaggio, this);
    else {
        TTabXForm* ctx = Contesto();
        estrazione->Mostra(ctx->GetV(QStringLiteral("BinDir")), ctx->GetV(QStringLiteral("Archivio")), ctx->Ditta);
    }
}

void TIntInventariForm::ButtonCodiceArticoloClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    // A search closed without a choice leaves the fields as they were.
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return;
    EditCodiceArticolo->setText(r.Valori[QStringLiteral("CODICE")].toString());
    // Code and extension are replaced together, so the extension of an earlier article does not
    // stay beside the new code.
    EditEstensioneCodice->setText(r.Valori[QStringLiteral("ESTENSIONE")].toString());
}

} // namespace warf
