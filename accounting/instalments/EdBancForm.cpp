/*
 * Runs a modal dialog that assigns one of the firm's banks to the instalments held in EDITASCA for
 * one session. Two queries on the context's main transaction feed the grids: the instalments and
 * the totals per bank. A function key released on the instalment grid passes through eventFilter
 * to GridAntScadenzeKeyUp, which settles on a bank code and hands it to AssegnaBanca. That method
 * updates the row, then reopens both queries through AggiornaAnteprima, so the totals follow each
 * assignment. Modificato decides whether OK has something to commit, and annullato_ makes sure the
 * rollback is tried at most once.
 */
#include "accounting/instalments/EdBancForm.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// A NULL amount shows as blank, which keeps it apart from a stored zero. The per-bank total needs
// this too, since SUM gives NULL when every amount in the group is NULL.
QString formatoImporto(const plat::Value& v)
{
    return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
}

// One grid column, addressed by field name. The text of titolo is not used as a heading, only
// tested against nullptr: an empty string means a visible column, whose heading comes from the
// field's displayLabel.
struct Colonna {
    const char* campo;
    const char* titolo;  // nullptr: hidden
    int larghezza;
};

// Field names are turned into positions at run time, and the field position is used directly as
// the grid column. A name the dataset does not have is skipped, so the column list may be wider
// than the query.
void impostaColonne(TZynGrid& g, plat::Dataset& d, std::initializer_list<Colonna> colonne)
{
    for (const Colonna& c : colonne) {
        const int i = d.fieldIndex(QLatin1String(c.campo));
        if (i < 0) continue;
        if (!c.titolo) {
            g.ImpostaColonnaVisibile(i, false);
            continue;
        }
        g.ImpostaLarghezzaColonna(i, c.larghezza);
    }
}

// Both grids share these settings. With the edit triggers off no cell editor opens, so the bank of
// a row changes only through AssegnaBanca. The rows are expected in query order, because
// AssegnaBanca uses a record number as a model row.
TZynGrid* griglia(QWidget* owner, const char* nome)
{
    auto* g = new TZynGrid(owner);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->OrderBy = false;
    g->AbilitaRicerca = false;
    g->AbilitaOrdinamento = false;
    return g;
}

} // namespace

// Any tipo other than 1 is taken as 0, so 7 opens the customer variant. The pointer behind modulo
// is kept, not owned, and is dereferenced already in the first lines, so the data module and its
// context must exist before the dialog is built.
TEdBancForm::TEdBancForm(QWidget* owner, TDataModuleScadPagF** modulo, qint32 sessione, quint8 tipo)
    : plat::Dialog(owner), Modulo(modulo), Sessione(sessione), Tipo(tipo == 1 ? 1 : 0)
{
    setObjectName(QStringLiteral("EdBancForm"));
    TTabXForm& ctx = contesto();
    setCaption(QStringLiteral("Edita banche - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx.Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/SCADPAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    resize(1100, 640);

    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* etichette = new QVBoxLayout;
    LabelRagSoc = new QLabel(this);
    LabelRagSoc->setObjectName(QStringLiteral("LabelRagSoc"));
    LabelPagamento = new QLabel(this);
    LabelPagamento->setObjectName(QStringLiteral("LabelPagamento"));
    LabelTipoPagamento = new QLabel(this);
    LabelTipoPagamento->setObjectName(QStringLiteral("LabelTipoPagamento"));
    for (QLabel* x : {LabelRagSoc, LabelPagamento, LabelTipoPagamento}) etichette->addWidget(x);
    alto->addLayout(etichette, 1);
    auto* rapide = new QGridLayout;
    // The index is shared by these captions, StaticBanca, LabelBanca, BancheRapide and
    // kTastiRapidi. Index 3 is F6 in all of them, so a change of order here has to be made in
    // kTastiRapidi too.
    const char* tasti[] = {"F1:", "F2:", "F3:", "F6:", "F7:"};
    for (int i = 0; i < 5; ++i) {
        StaticBanca[size_t(i)] = new QLabel(QLatin1String(tasti[i]), this);
        StaticBanca[size_t(i)]->setObjectName(QStringLiteral("StaticBanca%1").arg(i + 1));
        // The key caption stays hidden until leggiBancheRapide finds a bank for this slot.
        StaticBanca[size_t(i)]->hide();
        LabelBanca[size_t(i)] = new QLabel(this);
        LabelBanca[size_t(i)]->setObjectName(QStringLiteral("LabelBanca%1").arg(i + 1));
        rapide->addWidget(StaticBanca[size_t(i)], i, 0);
        rapide->addWidget(LabelBanca[size_t(i)], i, 1);
    }
    alto->addLayout(rapide, 1);
    StaticHelp = new QLabel(QStringLiteral("F4 su Vs.Ban.: Mostra dett. banca\nF4 su Ns.Ban.: Ricerca banche\n"
                                           "F5 su Ns.Ban.: Ins. manuale"),
                            this);
    StaticHelp->setObjectName(QStringLiteral("StaticHelp"));
    alto->addWidget(StaticHelp);
    ButtonHelp = new QPushButton(QStringLiteral("?"), this);
    alto->addWidget(ButtonHelp, 0, Qt::AlignTop);
    l->addLayout(alto);

    CheckScadenzeGiaEmesse = new QCheckBox(QStringLiteral("Nascondi scadenze già emesse"), this);
    CheckScadenzeGiaEmesse->setObjectName(QStringLiteral("CheckScadenzeGiaEmesse"));
    l->addWidget(CheckScadenzeGiaEmesse);
    GridAntScadenze = griglia(this, "GridAntScadenze");
    // The dialog has to see the function keys before the grid handles them; eventFilter takes them
    // from here.
    GridAntScadenze->installEventFilter(this);
    l->addWidget(GridAntScadenze, 3);
    GridAntBanche = griglia(this, "GridAntBanche");
    l->addWidget(GridAntBanche, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);

    // Qt does not support exceptions that leave a slot, so each click handler is wrapped before it
    // is connected.
    const auto g = [this](auto f) { return plat::guarded(f, this); };
    connect(ButtonOk, &QPushButton::clicked, this, g([this] { ButtonOkClick(); }));
    connect(ButtonCancel, &QPushButton::clicked, this, g([this] { ButtonCancelClick(); }));
    connect(ButtonHelp, &QPushButton::clicked, this, g([this] { ButtonHelpClick(); }));
    connect(CheckScadenzeGiaEmesse, &QCheckBox::clicked, this, g([this] { AggiornaAnteprima(); }));
    // The labels depend on the current row, which changes both when the cursor moves and when the
    // rows are replaced, hence two connections to the same method.
    connect(&QueryAntScadenze, &plat::Dataset::afterScroll, this, [this] { mostraRiga(); });
    connect(&QueryAntScadenze, &plat::Dataset::dataReset, this, [this] { mostraRiga(); });

    // The lists must read on the transaction that AssegnaBanca writes on. On another transaction
    // they would not show the assignments that are still uncommitted.
    for (plat::Query* q : {&QueryAntScadenze, &QueryAntBanche}) {
        q->setDatabase(&ctx.IBDatabase1);
        q->setTransaction(&ctx.IBTransaction1);
    }
    const QString persona = Tipo == 1 ? QStringLiteral("Cod. For.") : QStringLiteral("Cod. Cli.");
    // The heading is captured by value because this hook runs at every reopening, long after the
    // constructor's local variable is gone.
    QueryAntScadenze.afterOpen = [persona](plat::Dataset& d) {
        const std::pair<const char*, QString> titoli[] = {
            {"DATADOCUMENTO", QStringLiteral("Data Doc.")},   {"NUMERODOCUMENTO", QStringLiteral("Numero Doc.")},
            {"CODICEPERSONA", persona},                       {"RAGSOC", QStringLiteral("Ragione Sociale")},
            {"NUMERORATA", QStringLiteral("Rata")},           {"CODICEBANCAAPPOGGIO", QStringLiteral("Vs. Banca")},
            {"CODICENSBANCA", QStringLiteral("Ns. Banca")},   {"PAGAMENTO", QStringLiteral("Pagamento")},
            {"IMPORTORATA", QStringLiteral("Importo")},
        };
        for (const auto& [c, t] : titoli)
            if (plat::Field* f = d.findField(QLatin1String(c))) f->displayLabel = t;
        d.fieldByName(QStringLiteral("IMPORTORATA")).displayText = formatoImporto;
        // Hidden, yet needed in the result: CODICEINTERNO is the key for the update and for
        // finding the row again, TIPO_PAGAMENTO feeds a label, and DESCRIZIONEBANCA is the text
        // shown by F4.
        for (const char* c : {"CODICEINTERNO", "TIPO_PAGAMENTO", "DESCRIZIONEBANCA"}) d.fieldByName(QLatin1String(c)).visible = false;
    };
    QueryAntBanche.afterOpen = [](plat::Dataset& d) {
        d.fieldByName(QStringLiteral("CODICENSBANCA")).displayLabel = QStringLiteral("Ns. Banca");
        d.fieldByName(QStringLiteral("DESCRIZIONE")).displayLabel = QStringLiteral("Descrizione");
        d.fieldByName(QStringLiteral("TOT_IMPORTO")).displayLabel = QStringLiteral("Tot. Importo");
        d.fieldByName(QStringLiteral("TOT_IMPORTO")).displayText = formatoImporto;
    };
    GridAntScadenze->SetSorgenteDati(&QueryAntScadenze);
    GridAntBanche->SetSorgenteDati(&QueryAntBanche);

    // The first load comes after the hooks, the transaction and the grid sources are in place,
    // since opening the queries relies on all of them.
    AggiornaAnteprima();
    leggiBancheRapide();
}

TEdBancForm::~TEdBancForm()
{
    // The queries are members and are destroyed before the base class deletes the child widgets.
    // The grids would outlive their datasets for a moment, so they are detached first.
    GridAntScadenze->SetSorgenteDati(nullptr);
    GridAntBanche->SetSorgenteDati(nullptr);
    QueryAntScadenze.close();
    QueryAntBanche.close();
}

// Reads through both pointers at every call and tests neither, so the data module has to stay
// alive as long as the dialog.
TTabXForm& TEdBancForm::contesto() const { return *(*Modulo)->Contesto(); }

// Fills the slots in order of bank code, in a read transaction of its own. With three matching
// banks coded 4, 9 and 12, F1 gives 4, F2 gives 9 and F3 gives 12, while F6 and F7 keep 0 and
// their captions stay hidden. It runs once, at construction.
void TEdBancForm::leggiBancheRapide()
{
    BancheRapide.fill(0);
    plat::Database& db = contesto().IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT FIRST 5 CODICE, DESCRIZIONE FROM BANCHE WHERE NSBANCA = 1 AND EMISSIONERIBA = 1 "
                            "ORDER BY CODICE"));
    size_t i = 0;
    // The bound on i protects the arrays on its own, whatever row limit the SQL states.
    for (s.execQuery(); !s.eof() && i < BancheRapide.size(); s.next(), ++i) {
        BancheRapide[i] = qint32(s.field(0).asInt64());
        StaticBanca[i]->show();
        LabelBanca[i]->setText(s.field(1).asString());
    }
    s.close();
}

// The same condition text goes into both queries, so the totals are computed over exactly the
// instalments that the list can show. Changing it for one query alone would make the two grids
// disagree.
void TEdBancForm::AggiornaAnteprima()
{
    const bool nascondi = CheckScadenzeGiaEmesse->isChecked();
    // The rows shown and totalled: grouping and ungrouped instalments.
    QString dove = QStringLiteral("E.CODICESESSIONE = :SESSIONE AND COALESCE(E.CODICEINTRAGGRUPP, 0) <= 0");
    // Without COALESCE a NULL flag would make the comparison unknown and the row would vanish.
    // With it, NULL counts as not issued and the row stays.
    if (nascondi) dove += QStringLiteral(" AND COALESCE(E.EMESSARICHIESTAPAGAMENTO, 0) <> 1");
    const QString persone = Tipo == 1 ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    const ParametriSql par{{QStringLiteral("SESSIONE"), Sessione}};
    // A commit or rollback elsewhere may have ended the transaction, and both queries need it
    // running before they open.
    contesto().IBTransaction1.startIfNeeded();

    QueryAntScadenze.close();
    ImpostaIstruzione(QueryAntScadenze,
                      QStringLiteral("SELECT E.DATADOCUMENTO, E.NUMERODOCUMENTO, E.CODICEPERSONA, P.RAGSOC, E.NUMERORATA, "
                                     "E.CODICEBANCAAPPOGGIO, E.CODICENSBANCA, G.DESCRIZIONE AS PAGAMENTO, E.IMPORTORATA, "
                                     "E.CODICEINTERNO, T.DESCRIZIONE AS TIPO_PAGAMENTO, E.DESCRIZIONEBANCA FROM EDITASCA E "
                                     "LEFT JOIN %1 P ON P.CODICE = E.CODICEPERSONA "
                                     "LEFT JOIN PAGAMENT G ON G.CODICE = E.CODICEPAGAMENTO "
                                     "LEFT JOIN TIPIPAG T ON T.CODICE = E.TIPOPAGAMENTO WHERE %2 ORDER BY E.NRIGA")
                          .arg(persone, dove),
                      par);
    QueryAntScadenze.open();
    impostaColonne(*GridAntScadenze, QueryAntScadenze,
                   {{"DATADOCUMENTO", "", 80},
                    {"NUMERODOCUMENTO", "", 80},
                    {"CODICEPERSONA", "", 80},
                    {"RAGSOC", "", 200},
                    {"NUMERORATA", "", 35},
                    {"CODICEBANCAAPPOGGIO", "", 65},
                    {"CODICENSBANCA", "", 65},
                    {"PAGAMENTO", "", 200},
                    {"IMPORTORATA", "", 120},
                    {"CODICEINTERNO", nullptr, 0},
                    {"TIPO_PAGAMENTO", nullptr, 0},
                    {"DESCRIZIONEBANCA", nullptr, 0}});

    QueryAntBanche.close();
    // Instalments with a NULL or zero bank are left out of the totals. Given 100 and 50 on bank 3
    // and 30 with no bank, the grid has one line, bank 3 with 150, although the list adds up to
    // 180.
    ImpostaIstruzione(QueryAntBanche,
                      QStringLiteral("SELECT E.CODICENSBANCA, B.DESCRIZIONE, SUM(E.IMPORTORATA) AS TOT_IMPORTO FROM EDITASCA E "
                                     "LEFT JOIN BANCHE B ON B.CODICE = E.CODICENSBANCA WHERE %1 "
                                     "AND COALESCE(E.CODICENSBANCA, 0) <> 0 GROUP BY E.CODICENSBANCA, B.DESCRIZIONE "
                                     "ORDER BY E.CODICENSBANCA, B.DESCRIZIONE")
                          .arg(dove),
                      par);
    QueryAntBanche.open();
    impostaColonne(*GridAntBanche, QueryAntBanche, {{"CODICENSBANCA", "", 65}, {"DESCRIZIONE", "", 300}, {"TOT_IMPORTO", "", 150}});
    mostraRiga();
}

// The signals can call this while the query is being closed and reopened, so active() is tested
// before any field is read. With no row the three labels are blanked.
void TEdBancForm::mostraRiga()
{
    const bool riga = QueryAntScadenze.active() && !QueryAntScadenze.isEmpty();
    const auto testo = [&](const char* c) { return riga ? QueryAntScadenze.fieldByName(QLatin1String(c)).asString() : QString(); };
    LabelRagSoc->setText(testo("RAGSOC"));
    LabelPagamento->setText(testo("PAGAMENTO"));
    LabelTipoPagamento->setText(testo("TIPO_PAGAMENTO"));
}

void TEdBancForm::AssegnaBanca(const QString& codiceInterno, const QString& banca)
{
    // Position and column are noted before anything is written, because the refresh below reopens
    // the query and loses both.
    const int riga = QueryAntScadenze.recNo();
    const int colonna = GridAntScadenze->currentIndex().column();
    bool numero = false;
    const qint32 chiave = codiceInterno.trimmed().toInt(&numero);
    try {
        if (!numero) throw plat::DbError(QStringLiteral("scadenza non valida: ") + codiceInterno);
        // Left unset for an empty code, which is how the row loses its bank. Text that is not a
        // number raises an error before the statement is prepared.
        QVariant valore;
        if (!banca.trimmed().isEmpty()) {
            bool ok = false;
            valore = banca.trimmed().toInt(&ok);
            if (!ok) throw plat::DbError(QStringLiteral("banca non valida: ") + banca);
        }
        plat::Transaction& tr = contesto().IBTransaction1;
        tr.startIfNeeded();
        plat::Statement s(&contesto().IBDatabase1, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("UPDATE EDITASCA SET CODICENSBANCA = :BANCA WHERE CODICESESSIONE = :SESSIONE AND "
                                         "CODICEINTERNO = :CHIAVE"),
                          {{QStringLiteral("BANCA"), valore},
                           {QStringLiteral("SESSIONE"), Sessione},
                           {QStringLiteral("CHIAVE"), chiave}});
        s.execQuery();
        s.close();
        // Set once the update has run, so a failed assignment alone does not let OK commit.
        Modificato = true;
    } catch (const std::exception&) {
        // The cause is not shown, and the flow goes on to the refresh, so the grid displays what
        // the table really holds.
        Errore(QStringLiteral("Errore interno durante la modifica"));
    }
    AggiornaAnteprima();
    if (QueryAntScadenze.isEmpty()) return;
    // The row is looked up by key first. If it is no longer listed, the cursor goes to the old
    // position, cut to the last row: old position 7 in a list of 5 rows becomes 4. fetchAll comes
    // first so that the count covers all the rows.
    if (!QueryAntScadenze.locate(QStringLiteral("CODICEINTERNO"), chiave) && riga >= 0) {
        QueryAntScadenze.fetchAll();
        QueryAntScadenze.moveTo(std::min(riga, QueryAntScadenze.recordCount() - 1));
    }
    // Restoring the column matters because F4 acts according to the current column; the next key
    // press then works on the same cell. A value of -1 means there was no current cell.
    if (colonna >= 0)
        GridAntScadenze->setCurrentIndex(GridAntScadenze->model()->index(QueryAntScadenze.recNo(), colonna));
}

// The quick keys are tried first, then F4, then F5. The key and the bank are copied to strings at
// the start, since AssegnaBanca reopens the query they come from.
void TEdBancForm::GridAntScadenzeKeyUp(int tasto)
{
    if (!QueryAntScadenze.active() || QueryAntScadenze.isEmpty()) return;
    const QString codice = QueryAntScadenze.fieldByName(QStringLiteral("CODICEINTERNO")).asString();
    const QString nsBanca = QueryAntScadenze.fieldByName(QStringLiteral("CODICENSBANCA")).asString();
    // The position of the key picks the bank: F6 is found at index 3 and uses BancheRapide[3]. A
    // slot holding 0 ends the handling with no change.
    for (size_t i = 0; i < kTastiRapidi.size(); ++i) {
        if (tasto != kTastiRapidi[i]) continue;
        if (BancheRapide[i] > 0) AssegnaBanca(codice, QString::number(BancheRapide[i]));
        return;
    }
    const int c = GridAntScadenze->currentIndex().column();
    // Grid columns and dataset fields share the same numbering, hidden ones included. With no
    // current cell the name is empty and F4 does nothing.
    const QString campo = c >= 0 && c < QueryAntScadenze.fieldCount() ? QueryAntScadenze.field(c)->fieldName() : QString();
    if (tasto == Qt::Key_F4) {
        if (campo == QLatin1String("CODICEBANCAAPPOGGIO")) {
            Informazione(QueryAntScadenze.fieldByName(QStringLiteral("DESCRIZIONEBANCA")).asString());
        } else if (campo == QLatin1String("CODICENSBANCA")) {
            // Stays empty when the search ends without a choice, and the row is then left alone.
            // Removing a bank is done through F5.
            QString scelta;
            (*Modulo)->RicercaBanca(nsBanca, scelta);
            if (!scelta.trimmed().isEmpty()) AssegnaBanca(codice, scelta.trimmed());
        }
        return;
    }
    if (tasto != Qt::Key_F5) return;
    // Starts from the present bank and lives outside the loop, so after a refusal the prompt
    // returns with the text just typed.
    QString valore = nsBanca;
    for (;;) {
        // Leaving the prompt changes nothing, whereas confirming an empty text clears the bank of
        // the row.
        if (!InputQuery(QStringLiteral("Modifica ns. banca"), QStringLiteral("Inserisci il codice"), valore, this)) return;
        const QString testo = valore.trimmed();
        if (testo.isEmpty()) {
            AssegnaBanca(codice, QString());
            return;
        }
        bool numero = false;
        const qint32 banca = testo.toInt(&numero);
        if (!numero) {
            Avviso(QStringLiteral("Inserire un codice valido"));
            continue;
        }
        TBanca b;
        if (!(*Modulo)->DecodificaBanca(banca, b)) {
            Avviso(QStringLiteral("Il codice inserito non corrisponde a nessuna banca"));
            continue;
        }
        AssegnaBanca(codice, QString::number(banca));
        return;
    }
}

bool TEdBancForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridAntScadenze && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int t = k->key();
        // The function keys are the dialog's, not the grid's searches.
        if (t >= Qt::Key_F1 && t <= Qt::Key_F7 && k->modifiers() == Qt::NoModifier) {
            // The action runs on release, and the press is merely consumed. A key held down makes
            // Qt send repeated releases marked as auto-repeat; skipping them gives one assignment
            // per stroke.
            if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat())
                plat::runGuarded([this, t] { GridAntScadenzeKeyUp(t); }, this);
            // Consumes press and release alike. With a modifier, as in Shift+F4, the event goes on
            // to the base class instead.
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

// With no successful assignment the dialog stays open after the notice, and Cancel is the way out.
void TEdBancForm::ButtonOkClick()
{
    if (!Modificato) {
        Avviso(QStringLiteral("Nessuna modifica da salvare"));
        return;
    }
    plat::Transaction& tr = contesto().IBTransaction1;
    // The retaining commit makes the changes permanent without giving up the transaction context
    // that the open queries use.
    if (tr.inTransaction()) tr.commitRetaining();
    annullato_ = true;  // nothing left to undo
    setModalResult(plat::mrOk);
}

// Cancel calls this and then onClose reaches it again, because the result is not mrOk. The flag
// makes the second call return at once. It is set before the rollback, so a rollback that fails is
// not tried again.
void TEdBancForm::annulla()
{
    if (annullato_) return;
    annullato_ = true;
    plat::Transaction& tr = contesto().IBTransaction1;
    if (tr.inTransaction()) tr.rollbackRetaining();
}

void TEdBancForm::ButtonCancelClick()
{
    annulla();
    setModalResult(plat::mrCancel);
}

void TEdBancForm::onClose(plat::CloseAction& action)
{
    // Closed in any other way: the assignments are given up as by Cancel.
    if (modalResult() != plat::mrOk) plat::runGuarded([this] { annulla(); }, this);
    plat::Dialog::onClose(action);
}

void TEdBancForm::ButtonHelpClick()
{
    // The keys and the two flags named in this text repeat kTastiRapidi and the WHERE clause of
    // leggiBancheRapide, so all three have to change together.
    Informazione(QStringLiteral("Funzionamento utilità F1, F2, F3, F6, F7 per inserimento rapido Ns. banca\n\nLa procedura "
                                "associa in automatico a F1, F2, F3, F6, F7 le prime cinque banche in ordine di ID che "
                                "risultano con i flag settati:\n- Ns banca\n- Emissione Riba"));
}

} // namespace warf
