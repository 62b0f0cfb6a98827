/*
 * Edits the working steps of the register's current article (DISTLAV) on the left of a page and
 * the materials of the selected step (DISTART) on the right. Moving in the step list writes the
 * step's ID into a hidden line edit, whose change closes the materials and reloads them after a
 * pause. A new row is inserted first and edited afterwards, so storing it is an UPDATE and
 * cancelling it a DELETE. StatoDistLav and StatoDistArt (0 browsing, 1 new, 2 editing) decide
 * which controls answer. Inizializza must come before the first display, as it sets the database.
 */
#include "articles/bom/PaginaLavorazioni.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "articles/bom/SupportoDistinta.h"
#include "articles/bom/EsplosioneDistinta.h"
#include "articles/data/Articolo.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
QPushButton* pulsante(QWidget* p, const char* nome, const QString& t)
{
    auto* b = new QPushButton(t, p);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
// Read-only field tied to a column by name. It has no data source yet: the frame's Inizializza
// assigns that, and until then the field has no row to show.
plat::DBEdit* legata(QWidget* p, const char* campo)
{
    auto* e = new plat::DBEdit(p);
    e->setDataField(QString::fromLatin1(campo));
    e->setReadOnly(true);
    return e;
}
plat::DBMemo* memoLegato(QWidget* p, const char* campo)
{
    auto* m = new plat::DBMemo(p);
    m->setDataField(QString::fromLatin1(campo));
    m->setReadOnly(true);
    m->setMaximumHeight(50);
    return m;
}
// Turns blank text into SQL NULL, so that optional columns such as the extension hold NULL and
// match the IS NULL tests used elsewhere. Text of spaces becomes NULL; other text is passed on as
// it is, without trimming.
QVariant nulla(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }
// A step of the article: DISTLAV without extension is NULL.
QString condizionePasso(const QString& alias, const QString& estensione, ParametriSql& p)
{
    // A comparison with NULL by "=" is never true in SQL, so a missing extension needs its own IS
    // NULL form, which adds no parameter. Otherwise ESTL is appended to p, and the caller must
    // give that same p to the statement that contains the returned text.
    if (estensione.isEmpty()) return alias + QStringLiteral("ESTENSIONECODICE IS NULL");
    p.push_back({QStringLiteral("ESTL"), estensione});
    return alias + QStringLiteral("ESTENSIONECODICE=:ESTL");
}
// Builds a grid that selects whole rows and cannot be edited in place, because changes go through
// the edit frames. The model is a child of the view and dies with it, while the query stays the
// caller's and is merely pointed to.
QTableView* griglia(QWidget* p, const char* nome, plat::Query* q)
{
    auto* g = new QTableView(p);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    plat::bindTableView(g, new plat::DatasetModel(q, g));
    return g;
}
} // namespace

// ------------------------------------------------------------------ frames

TFrameMagDistLavEdit1::TFrameMagDistLavEdit1(QWidget* parent) : plat::Frame(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    // The column names must match those selected in apriPassi, since these fields read the step
    // query's current row.
    EditLavorazione = legata(this, "CODICELAVORAZIONE");
    MemoDescrizione = memoLegato(this, "DESCRIZIONE");
    MemoNote = memoLegato(this, "NOTE");
    MemoUtensili = memoLegato(this, "UTENSILI");
    CheckFine = new plat::DBCheckBox(QStringLiteral("Lavorazione Terminale"), this);
    CheckFine->setDataField(QStringLiteral("CHECKFINE"));
    // The box only displays the value, so it is disabled here; the one the user can tick is in
    // TFrameMagDistLavEdit2.
    CheckFine->setEnabled(false);
    g->addWidget(EtichettaPulsante(QStringLiteral("Lavorazione"), EditLavorazione, this), 0, 0);
    g->addWidget(EditLavorazione, 0, 1);
    g->addWidget(CheckFine, 0, 2);
    g->addWidget(MemoDescrizione, 1, 1, 1, 2);
    g->addWidget(EtichettaPulsante(QStringLiteral("Note"), MemoNote, this), 2, 0);
    g->addWidget(MemoNote, 2, 1, 1, 2);
    g->addWidget(EtichettaPulsante(QStringLiteral("Utensili"), MemoUtensili, this), 3, 0);
    g->addWidget(MemoUtensili, 3, 1, 1, 2);
}

// Binds the five controls to one source, so they follow the step selected in the grid without
// further code.
void TFrameMagDistLavEdit1::Inizializza(plat::DataSource* s)
{
    EditLavorazione->setDataSource(s);
    for (plat::DBMemo* m : {MemoDescrizione, MemoNote, MemoUtensili}) m->setDataSource(s);
    CheckFine->setDataSource(s);
}

// Editing side of a step. Its fields are plain widgets without a data source, so nothing typed
// here reaches the database before Memorizza, and cancelling needs no undo in the fields.
TFrameMagDistLavEdit2::TFrameMagDistLavEdit2(QWidget* parent) : plat::Frame(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    EditLavorazione = new QLineEdit(this);
    EditLavorazione->setObjectName(QStringLiteral("EditLavorazione"));
    // Same limit as the left(10) that ButtonNuovoDistLavClick applies to a chosen code before
    // inserting it.
    EditLavorazione->setMaxLength(10);
    MemoDescrizione = new QPlainTextEdit(this);
    // Filled from LAVORAZ by the timer below and not stored with the step, hence read-only.
    MemoDescrizione->setReadOnly(true);
    MemoNote = new QPlainTextEdit(this);
    MemoUtensili = new QPlainTextEdit(this);
    for (QPlainTextEdit* m : {MemoDescrizione, MemoNote, MemoUtensili}) m->setMaximumHeight(50);
    CheckFine = new QCheckBox(QStringLiteral("Lavorazione Terminale"), this);
    ButtonLavorazione = pulsante(this, "ButtonLavorazione", QStringLiteral("&Lavorazione"));
    ButtonNote = EtichettaPulsante(QStringLiteral("Note"), MemoNote, this);
    ButtonUtensili = EtichettaPulsante(QStringLiteral("Utensili"), MemoUtensili, this);
    g->addWidget(ButtonLavorazione, 0, 0);
    g->addWidget(EditLavorazione, 0, 1);
    g->addWidget(CheckFine, 0, 2);
    g->addWidget(MemoDescrizione, 1, 1, 1, 2);
    g->addWidget(ButtonNote, 2, 0);
    g->addWidget(MemoNote, 2, 1, 1, 2);
    g->addWidget(ButtonUtensili, 3, 0);
    g->addWidget(MemoUtensili, 3, 1, 1, 2);
    // Each change of the code restarts the 400 ms wait, so the lookup runs once typing pauses:
    // three keys pressed 100 ms apart cause a single query, 400 ms after the third.
    TimerLavorazione.setSingleShot(true);
    TimerLavorazione.setInterval(400);
    // The old description goes away at once, so it is not seen beside a different code while the
    // wait runs. Setting the text from code starts the lookup too, but setting the same text again
    // emits no signal and leaves the description standing.
    connect(EditLavorazione, &QLineEdit::textChanged, this, [this] {
        MemoDescrizione->clear();
        TimerLavorazione.start();
    });
    connect(&TimerLavorazione, &QTimer::timeout, this, [this] {
        // DM is set by the page's Inizializza; a timer that fires before that, or on an emptied
        // field, does nothing.
        if (EditLavorazione->text().isEmpty() || !DM) return;
        // The description is a convenience: if the read fails it just stays blank, and Memorizza
        // checks the code again on its own. The read has its own transaction, apart from the
        // IBTransaction1 that the lists and writes use.
        try {
            TTabXForm* ctx = DM->Contesto();
            TransazioneLettura tl(&ctx->IBDatabase1);
            plat::Statement st(&ctx->IBDatabase1, tl.get());
            ImpostaIstruzione(st, QStringLiteral("SELECT DESCRIZIONE FROM LAVORAZ WHERE CODICE=:C"), {{QStringLiteral("C"), EditLavorazione->text()}});
            st.execQuery();
            // An unknown code finds no row and leaves the description empty, with no message while
            // the user is still typing.
            if (!st.eof()) MemoDescrizione->setPlainText(st.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
        } catch (const std::exception&) {
        }
    });
    connect(ButtonLavorazione, &QPushButton::clicked, this, [this] { ButtonLavorazioneClick(); });
}

// Prepares the fields for a step that ButtonNuovoDistLavClick has already inserted. The code is
// read back from the row with this ID, since the grid has not been reopened and does not contain
// it; notes, tools and the box start empty because the insert left them so.
void TFrameMagDistLavEdit2::SettaPerInserimento(const QString& id)
{
    MemoNote->clear();
    MemoUtensili->clear();
    CheckFine->setChecked(false);
    try {
        TTabXForm* ctx = DM->Contesto();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICELAVORAZIONE FROM DISTLAV WHERE ID=:ID"), {{QStringLiteral("ID"), id.toLongLong()}});
        st.execQuery();
        // Changing the text also starts the description lookup through the timer.
        EditLavorazione->setText(st.eof() ? QString() : st.fieldByName(QStringLiteral("CODICELAVORAZIONE")).asString());
    } catch (const std::exception&) {
    }
}

// Copies the grid's current row into the fields. The query must be open with a row selected, which
// ButtonEditDistLavClick checks before it switches to state 2.
void TFrameMagDistLavEdit2::SettaPerEditazione()
{
    plat::Dataset* d = SourceDistLav->dataSet();
    EditLavorazione->setText(d->fieldByName(QStringLiteral("CODICELAVORAZIONE")).asString());
    MemoNote->setPlainText(d->fieldByName(QStringLiteral("NOTE")).asString());
    MemoUtensili->setPlainText(d->fieldByName(QStringLiteral("UTENSILI")).asString());
    // CHECKFINE is a text column: "1" means ticked, and whatever else it holds shows as not
    // ticked.
    CheckFine->setChecked(d->fieldByName(QStringLiteral("CHECKFINE")).asString() == QStringLiteral("1"));
}

void TFrameMagDistLavEdit2::ButtonLavorazioneClick()
{
    EditLavorazione->setFocus();
    // The search is described as XML: the table to list, the columns to search by and, under
    // CampiRitorno, the column that comes back. Here the answer is the bare CODICE of the chosen
    // row.
    QString r = QStringLiteral("<ZynForm><NomeTabella>LAVORAZ</NomeTabella><CodiceProgettoForm>200</CodiceProgettoForm><SituazioneForm>90</SituazioneForm>"
                               "<CodiceProgetto>200</CodiceProgetto><SituazioneZynGrid>91</SituazioneZynGrid><CampiRic><CampoRic><Nome>CODICE</Nome>"
                               "<Etichetta>Codice</Etichetta></CampoRic><CampoRic><Nome>DESCRIZIONE</Nome><Etichetta>Descrizione</Etichetta></CampoRic>"
                               "</CampiRic><CampiRitorno><CampoRitorno>CODICE</CampoRitorno></CampiRitorno></ZynForm>");
    QString risposta;
    RicercaArticoliSostituibile()(DM->Contesto()->NumUtente, r, risposta);
    // An empty answer keeps the code that was there. A new one goes through textChanged, so its
    // description appears after the timer.
    if (!risposta.isEmpty()) EditLavorazione->setText(risposta);
}

// Checks the code, then writes the fields to the row with this ID. It returns false after showing
// its message, and the page then stays in editing with the entries intact. The row exists in both
// states, so the statement is an UPDATE even for a new step.
bool TFrameMagDistLavEdit2::Memorizza(const QString& id, int stato)
{
    const QString codice = SostituisciApici(EditLavorazione->text().trimmed(), QStringLiteral("\u00B4"));
    if (codice.isEmpty()) {
        distinta::Informa(QStringLiteral("Specificare una lavorazione"));
        return false;
    }
    TTabXForm* ctx = DM->Contesto();
    try {
        // The code has to exist in LAVORAZ, because the user may have typed it instead of choosing
        // it from the search. The check comes before the write, so a mistyped code leaves the row
        // as it was.
        if (!distinta::Trova(ctx, QStringLiteral("SELECT CODICE FROM LAVORAZ WHERE CODICE=:C"), {{QStringLiteral("C"), codice}})) {
            distinta::Avviso(QStringLiteral("Attenzione: la lavorazione specificata non è presente"));
            return false;
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return false;
    }
    // The key is kept apart because two statements need it: the UPDATE takes the key plus the four
    // values, the DELETE takes the key alone.
    const ParametriSql chiave = {{QStringLiteral("ID"), id.toLongLong()}};
    ParametriSql p = chiave;
    p.insert(p.end(), {{QStringLiteral("C"), codice},
                       {QStringLiteral("N"), articolo::Testo(MemoNote->toPlainText())},
                       {QStringLiteral("U"), articolo::Testo(MemoUtensili->toPlainText())},
                       {QStringLiteral("F"), CheckFine->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
    // The DELETE and its message go along for state 1, when the row is one this page inserted
    // provisionally. In state 2 the row existed before the editing began, and the flag is false.
    return distinta::MemorizzaRiga(ctx, QStringLiteral("UPDATE DISTLAV SET CODICELAVORAZIONE=:C,NOTE=:N,UTENSILI=:U,CHECKFINE=:F WHERE ID=:ID"), p,
                                   false, stato == 1, QStringLiteral("DELETE FROM DISTLAV WHERE ID=:ID"), chiave,
                                   QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + id);
}

// Display side of a material. The fields are bound by column name to the query opened in
// apriMateriali.
TFrameMagDistArtEdit1::TFrameMagDistArtEdit1(QWidget* parent) : plat::Frame(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    EditCodiceComponente = legata(this, "CODICECOMPONENTE");
    EditEstensioneCodiceComp = legata(this, "ESTENSIONECODICECOMP");
    EditQuantita = legata(this, "QUANTITA");
    // This column does not belong to DISTART: it comes from the join with ANAMAG, so it is empty
    // for a component that the join does not find.
    StaticDescrizione1 = legata(this, "DESCRIZIONE1");
    EditPercScarto = legata(this, "PERCSCARTO");
    g->addWidget(EtichettaPulsante(QStringLiteral("Componente"), EditCodiceComponente, this), 0, 0);
    g->addWidget(EditCodiceComponente, 0, 1);
    g->addWidget(EditEstensioneCodiceComp, 0, 2);
    g->addWidget(StaticDescrizione1, 1, 1, 1, 2);
    g->addWidget(EtichettaPulsante(QStringLiteral("Quantità"), EditQuantita, this), 2, 0);
    g->addWidget(EditQuantita, 2, 1);
    g->addWidget(EtichettaPulsante(QStringLiteral("% Scarto"), EditPercScarto, this), 3, 0);
    g->addWidget(EditPercScarto, 3, 1);
}

void TFrameMagDistArtEdit1::Inizializza(plat::DataSource* s)
{
    for (plat::DBEdit* e : {EditCodiceComponente, EditEstensioneCodiceComp, EditQuantita, StaticDescrizione1, EditPercScarto})
        e->setDataSource(s);
}

// Editing side of a material, built like the step's: free fields, a delayed description lookup and
// a Memorizza that writes. The component button is connected by the page and not here, because the
// search needs the current article, which this frame does not know.
TFrameMagDistArtEdit2::TFrameMagDistArtEdit2(QWidget* parent) : plat::Frame(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    EditCodiceComponente = new QLineEdit(this);
    EditCodiceComponente->setObjectName(QStringLiteral("EditCodiceComponente"));
    EditCodiceComponente->setMaxLength(30);
    EditEstensioneCodiceComp = new QLineEdit(this);
    EditEstensioneCodiceComp->setMaxLength(3);
    EditQuantita = new QLineEdit(this);
    EditQuantita->setMaxLength(20);
    EditPercScarto = new QLineEdit(this);
    EditPercScarto->setMaxLength(20);
    StaticDescrizione1 = new QLabel(this);
    ButtonComponente = pulsante(this, "ButtonComponente", QStringLiteral("C&omponente"));
    ButtonQuantita = EtichettaPulsante(QStringLiteral("Quantità"), EditQuantita, this);
    ButtonPercScarto = EtichettaPulsante(QStringLiteral("% Scarto"), EditPercScarto, this);
    g->addWidget(ButtonComponente, 0, 0);
    g->addWidget(EditCodiceComponente, 0, 1);
    g->addWidget(EditEstensioneCodiceComp, 0, 2);
    g->addWidget(StaticDescrizione1, 1, 1, 1, 2);
    g->addWidget(ButtonQuantita, 2, 0);
    g->addWidget(EditQuantita, 2, 1);
    g->addWidget(ButtonPercScarto, 3, 0);
    g->addWidget(EditPercScarto, 3, 1);
    TimerComponente.setSingleShot(true);
    TimerComponente.setInterval(400);
    // Only the code starts the lookup; a change of extension leaves the description as it is.
    connect(EditCodiceComponente, &QLineEdit::textChanged, this, [this] {
        StaticDescrizione1->clear();
        TimerComponente.start();
    });
    connect(&TimerComponente, &QTimer::timeout, this, [this] {
        if (EditCodiceComponente->text().isEmpty() || !DM) return;
        try {
            TTabXForm* ctx = DM->Contesto();
            TransazioneLettura tl(&ctx->IBDatabase1);
            plat::Statement st(&ctx->IBDatabase1, tl.get());
            // The search goes by code alone and takes one row, so for a code with several
            // extensions the description shown while typing is that of one of them. The list
            // itself joins on code and extension.
            ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE=:C"),
                              {{QStringLiteral("C"), EditCodiceComponente->text()}});
            st.execQuery();
            if (!st.eof()) StaticDescrizione1->setText(st.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
        } catch (const std::exception&) {
        }
    });
}

// Loads the material that the page has just inserted, found by its two-part key: the step's ID and
// the sequence within the step.
void TFrameMagDistArtEdit2::SettaPerInserimento(const QString& id, const QString& sequenza)
{
    // Empties the line edits of the frame by type, so that a scrap percentage left from an earlier
    // editing does not end up in the new row. A line edit added to this frame later will be
    // cleared here as well.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    try {
        TTabXForm* ctx = DM->Contesto();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITA,PERCSCARTO FROM DISTART "
                                             "WHERE IDDISTLAV=:ID AND SEQUENZA=:S"),
                          {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("S"), sequenza.toInt()}});
        st.execQuery();
        if (st.eof()) return;
        EditCodiceComponente->setText(st.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString());
        EditEstensioneCodiceComp->setText(st.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString());
        const plat::Value q = st.fieldByName(QStringLiteral("QUANTITA"));
        // NULL is shown as an empty field and not as 0, so that a missing value can be told from a
        // stored zero. The scrap below follows the same rule.
        EditQuantita->setText(q.isNull() ? QString() : plat::floatToStr(q.asFloat()));
        const plat::Value s = st.fieldByName(QStringLiteral("PERCSCARTO"));
        EditPercScarto->setText(s.isNull() ? QString() : plat::floatToStr(s.asFloat()));
    } catch (const std::exception&) {
    }
}

// Same fields as SettaPerInserimento, but taken from the grid's current row, so the material query
// must be open and not empty.
void TFrameMagDistArtEdit2::SettaPerEditazione()
{
    plat::Dataset* d = SourceDistArt->dataSet();
    EditCodiceComponente->setText(d->fieldByName(QStringLiteral("CODICECOMPONENTE")).asString());
    EditEstensioneCodiceComp->setText(d->fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString());
    plat::Field& q = d->fieldByName(QStringLiteral("QUANTITA"));
    EditQuantita->setText(q.isNull() ? QString() : plat::floatToStr(q.asFloat()));
    plat::Field& s = d->fieldByName(QStringLiteral("PERCSCARTO"));
    EditPercScarto->setText(s.isNull() ? QString() : plat::floatToStr(s.asFloat()));
}

// Checks component, quantity and scrap in that order and stops at the first that fails, with a
// message and false. Only when the three pass is the row with this ID and sequence updated.
bool TFrameMagDistArtEdit2::Memorizza(const QString& id, const QString& sequenza, int stato)
{
    const QString comp = SostituisciApici(EditCodiceComponente->text().trimmed(), QStringLiteral("\u00B4"));
    const QString est = SostituisciApici(EditEstensioneCodiceComp->text().trimmed(), QStringLiteral("\u00B4"));
    TTabXForm* ctx = DM->Contesto();
    if (!distinta::ControllaComponente(ctx, comp, est)) return false;
    bool ok = false;
    const QVariant q = articolo::Decimale(EditQuantita->text(), ok);
    // A quantity is required: blank text, a plain 0 and text that is not a number are refused, and
    // so is a size of 1e11 or more. 99999999999 passes and 100000000000 does not. The limit is on
    // the absolute value, so the sign is not examined.
    if (EditQuantita->text().trimmed().isEmpty() || EditQuantita->text().trimmed() == QStringLiteral("0") || !ok ||
        std::abs(q.toDouble()) >= 1e11) {
        distinta::Avviso(QStringLiteral("Specificare una quantità valida"));
        return false;
    }
    const QVariant sc = articolo::Decimale(EditPercScarto->text(), ok);
    // Unlike the quantity the scrap may be missing: a null result with ok set is accepted and
    // stored as NULL. A given value has the same limit of 1e11.
    if (!ok || (!sc.isNull() && std::abs(sc.toDouble()) >= 1e11)) {
        distinta::Avviso(QStringLiteral("Specificare una % scarto valida"));
        return false;
    }
    // A sequence is counted from the start for each step, so it identifies a material only
    // together with the step's ID.
    const ParametriSql chiave = {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("S"), sequenza.toInt()}};
    ParametriSql p = chiave;
    p.insert(p.end(), {{QStringLiteral("C"), comp}, {QStringLiteral("E"), nulla(est)}, {QStringLiteral("Q"), q}, {QStringLiteral("P"), sc}});
    return distinta::MemorizzaRiga(ctx, QStringLiteral("UPDATE DISTART SET CODICECOMPONENTE=:C,ESTENSIONECODICECOMP=:E,QUANTITA=:Q,PERCSCARTO=:P "
                                                       "WHERE IDDISTLAV=:ID AND SEQUENZA=:S"),
                                   p, false, stato == 1, QStringLiteral("DELETE FROM DISTART WHERE IDDISTLAV=:ID AND SEQUENZA=:S"), chiave,
                                   QStringLiteral("Errore interno: cancellare manualmente il record con SEQUENZA ") + sequenza);
}

// Lets the user choose a component and puts it into the fields without writing to the database.
// False means that nothing usable was chosen, and ButtonNuovoDistArtClick then inserts no row.
// While a material is being edited the page ignores the result, as the fields simply keep their
// text.
bool TFrameMagDistArtEdit2::AgganciaComponente(const QString& codice, const QString& estensione)
{
    EditCodiceComponente->setFocus();
    TTabXForm* ctx = DM->Contesto();
    // The setting decides where components come from: with "A" the whole article table is
    // searched, with other values only the rows of the article's own bill. The two searches answer
    // differently, code and extension in the first case and a row number in the second, so the
    // choice is tested again after the call.
    const bool tutti = ctx->ValoreTabX(QStringLiteral("TipoArtDistLav"), false) == QStringLiteral("A");
    QString r;
    if (tutti) {
        r = QStringLiteral("<ZynForm><NomeTabella>ANAMAG</NomeTabella><CodiceProgettoForm>200</CodiceProgettoForm><SituazioneForm>52</SituazioneForm>"
                           "<CodiceProgetto>200</CodiceProgetto><SituazioneZynGrid>53</SituazioneZynGrid><CampiRic>"
                           "<CampoRic><Nome>CODICE</Nome><Etichetta>Codice</Etichetta></CampoRic>"
                           "<CampoRic><Nome>ESTENSIONE</Nome><Etichetta>Estensione</Etichetta></CampoRic>"
                           "<CampoRic><Nome>DESCRIZIONE1</Nome><Etichetta>Descrizione 1</Etichetta></CampoRic></CampiRic>"
                           "<CampiRitorno><CampoRitorno>CODICE</CampoRitorno><CampoRitorno>ESTENSIONE</CampoRitorno></CampiRitorno></ZynForm>");
    } else {
        // Only the rows of the article's own extension are offered: the
        // filter's statement names the article, and through the listed
        // table (DISTINT, unaliased in the search) its extension.
        auto lett = [](QString t) {
            // The values become part of the filter's text, where literals stand between acute
            // accents, so both that character and the apostrophe are doubled inside them: L'A
            // turns into L''A.
            t.replace(QStringLiteral("\u00B4"), QStringLiteral("\u00B4\u00B4"));
            t.replace(QLatin1Char('\''), QStringLiteral("''"));
            return t;
        };
        // NRIGA is returned instead of the component, because one number is enough to read code,
        // extension and quantity from the bill row afterwards.
        r = QStringLiteral("<ZynForm><NomeTabella>DISTINT</NomeTabella><CodiceProgettoForm>200</CodiceProgettoForm><SituazioneForm>92</SituazioneForm>"
                           "<CodiceProgetto>200</CodiceProgetto><SituazioneZynGrid>93</SituazioneZynGrid><CampiRic>"
                           "<CampoRic><Nome>CODICECOMPONENTE</Nome><Etichetta>Codice</Etichetta></CampoRic>"
                           "<CampoRic><Nome>ESTENSIONECODICECOMP</Nome><Etichetta>Est.</Etichetta></CampoRic>"
                           "<CampoRic><Nome>DESCRIZIONECOMPONENTE</Nome><Etichetta>Descrizione</Etichetta></CampoRic></CampiRic>"
                           "<Filtro><Query>SELECT D.CODICEARTICOLO FROM DISTINT D WHERE (D.CODICEARTICOLO=\u00B4") + lett(codice) +
            QStringLiteral("\u00B4) AND (DISTINT.ESTENSIONECODICE=\u00B4") + lett(distinta::EstensioneDistint(estensione)) +
            QStringLiteral("\u00B4)"
                           "</Query><CampoFiltro>CODICEARTICOLO</CampoFiltro></Filtro>"
                           "<CampiRitorno><CampoRitorno>NRIGA</CampoRitorno></CampiRitorno></ZynForm>");
    }
    QString risposta;
    RicercaArticoliSostituibile()(ctx->NumUtente, r, risposta);
    if (risposta.isEmpty()) return false;
    if (tutti) {
        // The answer holds CODICE and ESTENSIONE in the order asked for under CampiRitorno, and is
        // split into the two here.
        QString c, e;
        DividiRisposta(risposta, c, e);
        EditCodiceComponente->setText(c);
        EditEstensioneCodiceComp->setText(e);
        // The article table gives no quantity, so the component starts with 1, which the user can
        // change in the fields afterwards.
        EditQuantita->setText(QStringLiteral("1"));
        return true;
    }
    bool ok = false;
    // An answer that is not a whole number cannot be a bill row and counts as no choice.
    const int n = risposta.trimmed().toInt(&ok);
    if (!ok) return false;
    try {
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        // A bill row without quantity is proposed with 1. The extension is compared by "=" after
        // EstensioneDistint, whereas steps in DISTLAV are tested with IS NULL; the two tables must
        // not be queried with the same condition.
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICECOMPONENTE,ESTENSIONECODICECOMP,COALESCE(QUANTITACOMPONENTE,1) AS QUANTITACOMPONENTE "
                                             "FROM DISTINT WHERE CODICEARTICOLO=:A AND ESTENSIONECODICE=:E AND NRIGA=:N"),
                          {{QStringLiteral("A"), codice}, {QStringLiteral("E"), distinta::EstensioneDistint(estensione)}, {QStringLiteral("N"), n}});
        st.execQuery();
        // The row may have gone between the search and this read; the fields are then left
        // untouched.
        if (st.eof()) return false;
        EditCodiceComponente->setText(st.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString());
        EditEstensioneCodiceComp->setText(st.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString());
        EditQuantita->setText(plat::floatToStr(st.fieldByName(QStringLiteral("QUANTITACOMPONENTE")).asFloat()));
        return true;
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return false;
    }
}

// Builds a column of buttons in two groups: lista_ starts work on the list, salva_ ends an
// editing. pulsanti_ keeps both in order of creation, first the whole of lista and then salva, and
// the derived frames pick their buttons from it by position.
TFrameMagLavorazPulsanti::TFrameMagLavorazPulsanti(const QStringList& lista, const QStringList& salva, const QString& titolo,
                                                   QWidget* parent)
    : plat::Frame(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    Label2 = new QLabel(titolo, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    l->addWidget(Label2);
    for (const QString& t : lista) {
        auto* b = new QPushButton(t, this);
        l->addWidget(b);
        pulsanti_ << b;
        lista_ << b;
    }
    for (const QString& t : salva) {
        auto* b = new QPushButton(t, this);
        l->addWidget(b);
        pulsanti_ << b;
        salva_ << b;
    }
    l->addStretch();
}

// Switches both groups the same way, for the panel of the side that is not being edited. With
// SolaLettura set the list group is skipped, so it stays as DisabilitaEditazione left it.
void TFrameMagLavorazPulsanti::AbilitaControlli(bool on)
{
    if (!SolaLettura)
        for (QPushButton* b : lista_) b->setEnabled(on);
    for (QPushButton* b : salva_) b->setEnabled(on);
}

// Switches the groups against each other, for the panel's own side. While browsing (false) the
// list buttons work and store and cancel do not; while editing (true) it is the other way round.
void TFrameMagLavorazPulsanti::AbilitaControlli2(bool editazione)
{
    if (!SolaLettura)
        for (QPushButton* b : lista_) b->setEnabled(!editazione);
    for (QPushButton* b : salva_) b->setEnabled(editazione);
}

// The flag matters more than the loop: without it the next AbilitaControlli2(false) would turn the
// list buttons on again. Store and cancel are not touched, as they follow the editing state.
void TFrameMagLavorazPulsanti::DisabilitaEditazione()
{
    SolaLettura = true;
    for (QPushButton* b : lista_) b->setEnabled(false);
}

// The digits in the captions are keyboard shortcuts and do not give the position: "&7. Azzera
// tutto" belongs to the first group and is created fifth, before "&5. Memorizza".
TFrameMagLavorazPulsanti1::TFrameMagLavorazPulsanti1(QWidget* parent)
    : TFrameMagLavorazPulsanti({QStringLiteral("&1. Nuovo"), QStringLiteral("&2. Edit"), QStringLiteral("&3. Elimina"),
                                QStringLiteral("&4. Rinumera"), QStringLiteral("&7. Azzera tutto")},
                               {QStringLiteral("&5. Memorizza"), QStringLiteral("&6. Annulla")}, QStringLiteral("Lavorazioni"), parent)
{
    // The indexes follow the two caption lists above, five buttons and then two. A caption
    // inserted in the middle shifts those after it, and these lines have to be changed with it.
    ButtonNuovoDistLav = pulsanti_[0];
    ButtonEditDistLav = pulsanti_[1];
    ButtonEliminaDistLav = pulsanti_[2];
    // Despite its name this is the button captioned Rinumera, and the page connects it to the
    // renumbering.
    ButtonComponentiDistLav = pulsanti_[3];
    ButtonAzzeraTutto = pulsanti_[4];
    ButtonMemorizzaDistLav = pulsanti_[5];
    ButtonAnnullaDistLav = pulsanti_[6];
}

TFrameMagLavorazPulsanti2::TFrameMagLavorazPulsanti2(QWidget* parent)
    : TFrameMagLavorazPulsanti({QStringLiteral("&Nuovo"), QStringLiteral("&Edit"), QStringLiteral("&Elimina"),
                                QStringLiteral("R&inumera"), QStringLiteral("&Rip. tutti i mat."), QStringLiteral("A&zzera tutto"),
                                QStringLiteral("&Vai all'articolo")},
                               {QStringLiteral("&Memorizza"), QStringLiteral("&Annulla")}, QStringLiteral("Componenti"), parent)
{
    // Here the first group has seven captions, so store and cancel are at 7 and 8. Position 3 is
    // again the renumbering button.
    ButtonNuovoDistArt = pulsanti_[0];
    ButtonEditDistArt = pulsanti_[1];
    ButtonEliminaDistArt = pulsanti_[2];
    ButtonComponentiDistArt = pulsanti_[3];
    ButtonRiportaTuttoDistArt = pulsanti_[4];
    ButtonAzzeraTutto = pulsanti_[5];
    ButtonVaiAllArticolo = pulsanti_[6];
    ButtonMemorizzaDistArt = pulsanti_[7];
    ButtonAnnullaDistArt = pulsanti_[8];
}

// Lifts the read-only flag and sets the title by where components come from. PaginaMostrata calls
// it at each display, so a read-only state for the materials has to be set again after that.
void TFrameMagLavorazPulsanti2::Inizializza(bool articoliCollegati)
{
    SolaLettura = false;
    Label2->setText(articoliCollegati ? QStringLiteral("Articoli collegati") : QStringLiteral("Componenti"));
}

} // namespace warf

namespace warf {

// ------------------------------------------------------------------ page

TPaginaLavorazioni::TPaginaLavorazioni(TMagForm* mag, QWidget* parent, QPushButton* creaDaCatena)
    : QWidget(parent), Mag(mag), ButtonCreaLavCatene(creaDaCatena)
{
    setObjectName(QStringLiteral("PaginaLavorazioni"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* testa = new QHBoxLayout;
    StaticCodice1 = new QLabel(this);
    StaticEstensione1 = new QLabel(this);
    StaticDescrizione1 = new QLabel(this);
    StaticCodice1->setObjectName(QStringLiteral("StaticCodice1"));
    for (QLabel* s : {StaticCodice1, StaticEstensione1, StaticDescrizione1}) {
        s->setFrameShape(QFrame::Panel);
        s->setFrameShadow(QFrame::Sunken);
        s->setMinimumWidth(60);
    }
    ButtonProponiPrec = pulsante(this, "ButtonProponiPrec", QStringLiteral("&Proponi prec."));
    ButtonChiudiLavoraz = pulsante(this, "ButtonChiudiLavoraz", QStringLiteral("&Chiudi"));
    // The button is created by the caller; from here on this page is its parent and destroys it
    // with its other children.
    ButtonCreaLavCatene->setParent(this);
    testa->addWidget(StaticCodice1);
    testa->addWidget(StaticEstensione1);
    testa->addWidget(StaticDescrizione1, 1);
    testa->addWidget(ButtonCreaLavCatene);
    testa->addWidget(ButtonProponiPrec);
    testa->addWidget(ButtonChiudiLavoraz);
    l->addLayout(testa);

    auto* corpo = new QHBoxLayout;
    FrameMagLavorazPulsanti1_1 = new TFrameMagLavorazPulsanti1(this);
    FrameMagLavorazPulsanti2_1 = new TFrameMagLavorazPulsanti2(this);
    // The grids point to the page's own query members, which are bound to a database later, in
    // Inizializza. Until then nothing is open.
    GridDistLav = griglia(this, "GridDistLav", &QueryDistLav);
    GridDistArt = griglia(this, "GridDistArt", &QueryDistArt);
    NotebookDistLavEdit = new QStackedWidget(this);
    NotebookDistArtEdit = new QStackedWidget(this);
    // In both stacks page 0 is the bound display and page 1 the edit frame. The order of the
    // addWidget calls sets these numbers, which the two SettaggioInterfaccia methods rely on.
    FrameMagDistLavEdit1_1 = new TFrameMagDistLavEdit1(NotebookDistLavEdit);
    FrameMagDistLavEdit2_1 = new TFrameMagDistLavEdit2(NotebookDistLavEdit);
    FrameMagDistArtEdit1_1 = new TFrameMagDistArtEdit1(NotebookDistArtEdit);
    FrameMagDistArtEdit2_1 = new TFrameMagDistArtEdit2(NotebookDistArtEdit);
    NotebookDistLavEdit->addWidget(FrameMagDistLavEdit1_1);
    NotebookDistLavEdit->addWidget(FrameMagDistLavEdit2_1);
    NotebookDistArtEdit->addWidget(FrameMagDistArtEdit1_1);
    NotebookDistArtEdit->addWidget(FrameMagDistArtEdit2_1);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(GridDistLav, 1);
    sinistra->addWidget(NotebookDistLavEdit);
    auto* destra = new QVBoxLayout;
    destra->addWidget(GridDistArt, 1);
    destra->addWidget(NotebookDistArtEdit);
    corpo->addWidget(FrameMagLavorazPulsanti1_1);
    corpo->addLayout(sinistra, 1);
    corpo->addWidget(FrameMagLavorazPulsanti2_1);
    corpo->addLayout(destra, 1);
    l->addLayout(corpo, 1);
    // Not meant for the user: it holds the ID of the step whose materials are wanted. As a line
    // edit it reports a change only when the text differs, so moves that stay on the same step do
    // not reload the materials.
    EditIDDistLav = new QLineEdit(this);
    EditIDDistLav->hide();
    SourceDistLav.setDataSet(&QueryDistLav);
    SourceDistArt.setDataSet(&QueryDistArt);
    // Delay between the choice of a step and the loading of its materials. Running quickly down
    // ten steps restarts the wait each time and loads only the last one.
    TimerIDDistLav.setSingleShot(true);
    TimerIDDistLav.setInterval(400);
    connect(&TimerIDDistLav, &QTimer::timeout, this, [this] { TimerIDDistLavTimer(); });
    // Signals of the step source arrive here for moves in the grid too; the ID of the row reached
    // is passed on to the hidden edit, which starts the reload.
    connect(&SourceDistLav, &plat::DataSource::dataChanged, this, [this] {
        const QString id = IDStep();
        if (id != EditIDDistLav->text() || !QueryDistArt.active()) EditIDDistLav->setText(id);
    });
    connect(EditIDDistLav, &QLineEdit::textChanged, this, [this] { EditIDDistLavChange(); });

    TFrameMagLavorazPulsanti1* p1 = FrameMagLavorazPulsanti1_1;
    connect(p1->ButtonNuovoDistLav, &QPushButton::clicked, this, [this] { ButtonNuovoDistLavClick(); });
    connect(p1->ButtonEditDistLav, &QPushButton::clicked, this, [this] { ButtonEditDistLavClick(); });
    connect(p1->ButtonEliminaDistLav, &QPushButton::clicked, this, [this] { ButtonEliminaDistLavClick(); });
    // The button named for the components of the step is the renumbering one, see the caption list
    // of its frame.
    connect(p1->ButtonComponentiDistLav, &QPushButton::clicked, this, [this] { ButtonRinumeraDistLavClick(); });
    connect(p1->ButtonMemorizzaDistLav, &QPushButton::clicked, this, [this] { ButtonMemorizzaDistLavClick(); });
    connect(p1->ButtonAnnullaDistLav, &QPushButton::clicked, this, [this] { ButtonAnnullaDistLavClick(); });
    connect(p1->ButtonAzzeraTutto, &QPushButton::clicked, this, [this] { ButtonAzzeraTuttoDistLavClick(); });
    TFrameMagLavorazPulsanti2* p2 = FrameMagLavorazPulsanti2_1;
    connect(p2->ButtonNuovoDistArt, &QPushButton::clicked, this, [this] { ButtonNuovoDistArtClick(); });
    connect(p2->ButtonEditDistArt, &QPushButton::clicked, this, [this] { ButtonEditDistArtClick(); });
    connect(p2->ButtonEliminaDistArt, &QPushButton::clicked, this, [this] { ButtonEliminaDistArtClick(); });
    connect(p2->ButtonComponentiDistArt, &QPushButton::clicked, this, [this] { ButtonRinumeraDistArtClick(); });
    connect(p2->ButtonRiportaTuttoDistArt, &QPushButton::clicked, this, [this] { ButtonRiportaTuttoDistArtClick(); });
    connect(p2->ButtonMemorizzaDistArt, &QPushButton::clicked, this, [this] { ButtonMemorizzaDistArtClick(); });
    connect(p2->ButtonAnnullaDistArt, &QPushButton::clicked, this, [this] { ButtonAnnullaDistArtClick(); });
    connect(p2->ButtonAzzeraTutto, &QPushButton::clicked, this, [this] { ButtonAzzeraTuttoDistArtClick(); });
    connect(p2->ButtonVaiAllArticolo, &QPushButton::clicked, this, [this] { ButtonVaiAllArticoloClick(); });
    // The article is read at the moment of the click, so the search refers to the article current
    // in the register at that time.
    connect(FrameMagDistArtEdit2_1->ButtonComponente, &QPushButton::clicked, this,
            [this] { FrameMagDistArtEdit2_1->AgganciaComponente(Codice(), Estensione()); });
    connect(ButtonCreaLavCatene, &QPushButton::clicked, this, [this] { ButtonCreaLavCateneClick(); });
    connect(ButtonProponiPrec, &QPushButton::clicked, this, [this] { ButtonProponiPrecClick(); });
    connect(ButtonChiudiLavoraz, &QPushButton::clicked, this, [this] { ButtonChiudiLavorazClick(); });

    // Runs after every opening of the step query. The ID is selected because edits and deletes
    // need it, but it is hidden from the user; the grid's columns are refreshed last, once
    // visibility and titles are set.
    QueryDistLav.afterOpen = [this](plat::Dataset&) {
        if (plat::Field* f = QueryDistLav.findField(QStringLiteral("ID"))) f->visible = false;
        if (plat::Field* f = QueryDistLav.findField(QStringLiteral("SEQUENZA"))) f->displayLabel = QStringLiteral("SEQ.");
        if (plat::Field* f = QueryDistLav.findField(QStringLiteral("CODICELAVORAZIONE"))) f->displayLabel = QStringLiteral("LAV.");
        if (auto* m = qobject_cast<plat::DatasetModel*>(GridDistLav->model())) m->refreshColumns();
    };
    QueryDistArt.afterOpen = [this](plat::Dataset&) {
        const std::pair<const char*, const char*> titoli[] = {{"SEQUENZA", "SEQ."}, {"CODICECOMPONENTE", "CODICE"},
                                                              {"ESTENSIONECODICECOMP", "EST."}, {"DESCRIZIONE1", "DESCRIZIONE"},
                                                              {"QUANTITA", "QUANTITÀ"}, {"PERCSCARTO", "% SCARTO"}};
        // A column that is not in the result is skipped, so the table of titles may name more than
        // the query returns.
        for (const auto& [c, t] : titoli)
            if (plat::Field* f = QueryDistArt.findField(QString::fromLatin1(c))) f->displayLabel = QString::fromUtf8(t);
        if (auto* m = qobject_cast<plat::DatasetModel*>(GridDistArt->model())) m->refreshColumns();
        try {
            // Restores the user's column layout after the columns exist. The two numbers must be
            // the same as in beforeClose, or the saved layout would not be found. A failure is
            // ignored, because the list works without it.
            CaricaColonneGriglia(Mag->Contesto()->IBDatabase1, Mag->Contesto()->NumUtente, 200, 166, GridDistArt);
        } catch (const std::exception&) {
        }
    };
    // Saves the layout while the columns are still there. Since the materials are closed at each
    // change of step, widths set by the user survive the reload that follows.
    QueryDistArt.beforeClose = [this](plat::Dataset&) {
        try {
            SalvaColonneGriglia(Mag->Contesto()->IBDatabase1, Mag->Contesto()->NumUtente, 200, 166, GridDistArt);
        } catch (const std::exception&) {
        }
    };
}

TPaginaLavorazioni::~TPaginaLavorazioni()
{
    // The window may be gone already: nothing here reaches it any more.
    QueryDistArt.beforeClose = nullptr;
    ChiudiDati();
}

// Closes the materials before the steps they belong to. The hooks are dropped after closing, so a
// call before destruction still saves the column layout. It may run twice: the destructor calls it
// again, on closed queries and empty hooks.
void TPaginaLavorazioni::ChiudiDati()
{
    QueryDistArt.close();
    QueryDistLav.close();
    QueryDistArt.afterOpen = nullptr;
    QueryDistArt.beforeClose = nullptr;
    QueryDistLav.afterOpen = nullptr;
}

// Connects the page to the register's database and hands the frames what they lack. Both queries
// use IBTransaction1, the transaction in which the bulk operations below also write, so a reopened
// list shows those changes.
void TPaginaLavorazioni::Inizializza()
{
    TTabXForm* ctx = Mag->Contesto();
    for (plat::Query* q : {&QueryDistLav, &QueryDistArt}) {
        q->setDatabase(&ctx->IBDatabase1);
        q->setTransaction(&ctx->IBTransaction1);
    }
    FrameMagDistLavEdit1_1->Inizializza(&SourceDistLav);
    FrameMagDistArtEdit1_1->Inizializza(&SourceDistArt);
    FrameMagDistLavEdit2_1->DM = Mag->DM();
    FrameMagDistLavEdit2_1->SourceDistLav = &SourceDistLav;
    FrameMagDistArtEdit2_1->DM = Mag->DM();
    FrameMagDistArtEdit2_1->SourceDistArt = &SourceDistArt;
    // Has to come before AbilitaControlli2, which leaves the list buttons alone while the flag is
    // set. The materials' panel gets its flag cleared in PaginaMostrata.
    FrameMagLavorazPulsanti1_1->SolaLettura = false;
    NotebookDistLavEdit->setCurrentIndex(0);
    NotebookDistArtEdit->setCurrentIndex(0);
    FrameMagLavorazPulsanti1_1->AbilitaControlli2(false);
    FrameMagLavorazPulsanti2_1->AbilitaControlli2(false);
}

// Code of the register's current article, or an empty text when the register's list is closed or
// has no rows. Estensione follows the same rule, but there an empty text may also mean an article
// without extension.
QString TPaginaLavorazioni::Codice() const
{
    if (!Mag->QueryMag.active() || Mag->QueryMag.isEmpty()) return QString();
    return Mag->QueryMag.fieldByName(QStringLiteral("CODICE")).asString();
}

QString TPaginaLavorazioni::Estensione() const
{
    if (!Mag->QueryMag.active() || Mag->QueryMag.isEmpty()) return QString();
    return Mag->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString();
}

// ID of the selected step as text, empty when there is none; callers test for that before
// converting it to a number. The casts are there because the query's reading methods are not
// const.
QString TPaginaLavorazioni::IDStep() const
{
    if (!QueryDistLav.active() || const_cast<plat::Query&>(QueryDistLav).isEmpty()) return QString();
    return const_cast<plat::Query&>(QueryDistLav).fieldByName(QStringLiteral("ID")).asString();
}

// Refreshes the page for the register's current article. The buttons are put back to browsing
// before the lists are opened, and the setting that decides between bill components and linked
// articles is read anew each time.
void TPaginaLavorazioni::PaginaMostrata()
{
    FrameMagLavorazPulsanti2_1->Inizializza(Mag->Contesto()->ValoreTabX(QStringLiteral("TipoArtDistLav"), false) ==
                                            QStringLiteral("A"));
    StaticCodice1->setText(Codice());
    StaticEstensione1->setText(Estensione());
    StaticDescrizione1->setText(Mag->QueryMag.active() && !Mag->QueryMag.isEmpty()
                                    ? Mag->QueryMag.fieldByName(QStringLiteral("DESCRIZIONE1")).asString()
                                    : QString());
    FrameMagLavorazPulsanti1_1->AbilitaControlli2(false);
    FrameMagLavorazPulsanti2_1->AbilitaControlli2(false);
    apriPassi();
    // Without steps the hidden edit may have been empty already, and then its text does not change
    // and no signal comes. The direct call makes sure that the materials of the article shown
    // before are closed.
    if (QueryDistLav.isEmpty()) EditIDDistLavChange();
}

// Blocks changes on both sides but leaves the lists readable. It must be called after
// PaginaMostrata, which clears the flag of the materials' panel.
void TPaginaLavorazioni::DisabilitaEditazione()
{
    FrameMagLavorazPulsanti1_1->DisabilitaEditazione();
    FrameMagLavorazPulsanti2_1->DisabilitaEditazione();
    ButtonProponiPrec->setEnabled(false);
}

// Reopens the steps of the current article and selects one: by ID if given, otherwise by row
// number, otherwise the position the opening leaves. A failure is reported and not thrown, so
// callers go on with whatever state the query is in.
void TPaginaLavorazioni::apriPassi(const QVariant& id, int riga)
{
    const QString codice = Codice();
    try {
        QueryDistLav.close();
        ParametriSql p = {{QStringLiteral("ART"), codice}};
        // The left join keeps steps whose code is no longer in LAVORAZ; they are listed with an
        // empty description.
        ImpostaIstruzione(QueryDistLav,
                          QStringLiteral("SELECT A.ID,A.SEQUENZA,A.CODICELAVORAZIONE,B.DESCRIZIONE,A.NOTE,A.UTENSILI,A.CHECKFINE "
                                         "FROM DISTLAV A LEFT JOIN LAVORAZ B ON (A.CODICELAVORAZIONE=B.CODICE) "
                                         "WHERE (A.CODICEARTICOLO=:ART) AND (") + condizionePasso(QStringLiteral("A."), Estensione(), p) +
                              QStringLiteral(") ORDER BY A.SEQUENZA"),
                          p);
        QueryDistLav.open();
        // After a delete the old position may lie past the end, so it is limited to the last row:
        // row 4 asked for with 4 rows left gives min(4, 3) = 3. An empty list is not moved.
        if (id.isValid() && !id.isNull()) QueryDistLav.locate(QStringLiteral("ID"), id);
        else if (riga >= 0 && !QueryDistLav.isEmpty()) QueryDistLav.moveTo(std::min(riga, QueryDistLav.recordCount() - 1));
        // If the selected step differs from the one in the hidden edit, this starts the reload of
        // the materials.
        EditIDDistLav->setText(IDStep());
    } catch (const std::exception& e) {
        distinta::Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), distinta::TestoEccezione(e)));
    }
}

// The materials are closed at once, so the right side does not show those of another step during
// the wait; the timer opens the new ones.
void TPaginaLavorazioni::EditIDDistLavChange()
{
    QueryDistArt.close();
    TimerIDDistLav.start();
}

void TPaginaLavorazioni::TimerIDDistLavTimer()
{
    TimerIDDistLav.stop();
    // Counts the loads that came through the timer; direct calls of apriMateriali are not
    // included.
    ++CaricamentiMateriali;
    apriMateriali();
}

// Reopens the materials of the selected step. The arguments work as in apriPassi, except that the
// key is the sequence, which is enough here because the list covers one step.
void TPaginaLavorazioni::apriMateriali(const QVariant& sequenza, int riga)
{
    const QString id = IDStep();
    try {
        QueryDistArt.close();
        ParametriSql p;
        // Without a step the query is still opened, on rows that have no step ID, so that the grid
        // has its columns and the buttons can ask an open query whether it is empty.
        QString dove = QStringLiteral("WHERE (A.IDDISTLAV IS NULL)");
        if (!id.isEmpty()) {
            dove = QStringLiteral("WHERE (A.IDDISTLAV=:ID)");
            p.push_back({QStringLiteral("ID"), id.toLongLong()});
        }
        // The join has to treat two missing extensions as equal, because NULL = NULL is not true
        // in SQL. Without the second branch a component without extension would show no
        // description.
        ImpostaIstruzione(QueryDistArt,
                          QStringLiteral("SELECT A.SEQUENZA,A.CODICECOMPONENTE,A.ESTENSIONECODICECOMP,B.DESCRIZIONE1,A.QUANTITA,A.PERCSCARTO "
                                         "FROM DISTART A LEFT JOIN ANAMAG B ON (A.CODICECOMPONENTE=B.CODICE) "
                                         "AND ((A.ESTENSIONECODICECOMP=B.ESTENSIONE) OR ((A.ESTENSIONECODICECOMP IS NULL) AND (B.ESTENSIONE IS NULL))) ") +
                              dove + QStringLiteral(" ORDER BY A.SEQUENZA"),
                          p);
        QueryDistArt.open();
        if (sequenza.isValid() && !sequenza.isNull()) QueryDistArt.locate(QStringLiteral("SEQUENZA"), sequenza);
        else if (riga >= 0 && !QueryDistArt.isEmpty()) QueryDistArt.moveTo(std::min(riga, QueryDistArt.recordCount() - 1));
    } catch (const std::exception& e) {
        distinta::Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), distinta::TestoEccezione(e)));
    }
}

// Moves the page between browsing (0), a new step (1) and an existing one (2). IDDistLavCorrente
// must be set before state 1, and the wanted row must be current before state 2, since the fields
// are filled from them first of all.
void TPaginaLavorazioni::SettaggioInterfacciaDistLav(int stato)
{
    StatoDistLav = stato;
    if (stato == 1) FrameMagDistLavEdit2_1->SettaPerInserimento(IDDistLavCorrente);
    else if (stato == 2) FrameMagDistLavEdit2_1->SettaPerEditazione();
    const bool libero = stato == 0;
    // Both grids and the register's tabs are locked during editing. Otherwise the user could move
    // to another step or article while the fields and IDDistLavCorrente still refer to the old
    // one.
    GridDistLav->setEnabled(libero);
    GridDistArt->setEnabled(libero);
    FrameMagLavorazPulsanti2_1->AbilitaControlli(libero);
    // AbilitaControlli(true) has just turned on the whole panel of the other side, store and
    // cancel included, so they are switched off again here. The order of the two calls matters.
    if (libero) FrameMagLavorazPulsanti2_1->AbilitaControlli2(false);
    Mag->TabSetMag->setEnabled(libero);
    NotebookDistLavEdit->setCurrentIndex(libero ? 0 : 1);
    FrameMagDistLavEdit2_1->AbilitaControlli(!libero);
    FrameMagLavorazPulsanti1_1->AbilitaControlli2(!libero);
    if (!libero) FrameMagDistLavEdit2_1->EditLavorazione->setFocus();
}

// Mirror of SettaggioInterfacciaDistLav for the materials, with the steps' panel as the other
// side. State 1 also needs SequenzaDistArt, the second half of the material's key.
void TPaginaLavorazioni::SettaggioInterfacciaDistArt(int stato)
{
    StatoDistArt = stato;
    if (stato == 1) FrameMagDistArtEdit2_1->SettaPerInserimento(IDDistLavCorrente, SequenzaDistArt);
    else if (stato == 2) FrameMagDistArtEdit2_1->SettaPerEditazione();
    const bool libero = stato == 0;
    GridDistLav->setEnabled(libero);
    GridDistArt->setEnabled(libero);
    FrameMagLavorazPulsanti1_1->AbilitaControlli(libero);
    if (libero) FrameMagLavorazPulsanti1_1->AbilitaControlli2(false);
    Mag->TabSetMag->setEnabled(libero);
    NotebookDistArtEdit->setCurrentIndex(libero ? 0 : 1);
    FrameMagDistArtEdit2_1->AbilitaControlli(!libero);
    FrameMagLavorazPulsanti2_1->AbilitaControlli2(!libero);
    // The component has normally been chosen by a search already, so the cursor goes to the
    // quantity, the value most likely to be typed next.
    if (!libero) FrameMagDistArtEdit2_1->EditQuantita->setFocus();
}

// ---------------------------------------------------------------- steps

void TPaginaLavorazioni::ButtonNuovoDistLavClick()
{
    const QString codice = Codice();
    // No current article, so there is nothing a step could be attached to.
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Mag->Contesto();
    const QString r = QStringLiteral(
        "<ZynForm><NomeTabella>LAVORAZ</NomeTabella><CodiceProgettoForm>200</CodiceProgettoForm><SituazioneForm>90</SituazioneForm>"
        "<CodiceProgetto>200</CodiceProgetto><SituazioneZynGrid>91</SituazioneZynGrid><CampiRic><CampoRic><Nome>CODICE</Nome>"
        "<Etichetta>Codice</Etichetta></CampoRic><CampoRic><Nome>DESCRIZIONE</Nome><Etichetta>Descrizione</Etichetta></CampoRic>"
        "</CampiRic><CampiRitorno><CampoRitorno>CODICE</CampoRitorno></CampiRitorno></ZynForm>");
    QString scelto;
    RicercaArticoliSostituibile()(ctx->NumUtente, r, scelto);
    // Leaving the search without a choice creates no row.
    if (scelto.isEmpty()) return;
    const QString fallito = QStringLiteral("Errore interno: impossibile inserire un nuovo record");
    int sequenza = 1;
    try {
        ParametriSql p = {{QStringLiteral("ART"), codice}};
        // Built on its own line because it also adds the extension to p, which the query for the
        // next number needs complete.
        const QString cond = condizionePasso(QString(), Estensione(), p);
        sequenza = distinta::ProssimoNumero(ctx, Mag->Transazione2,
                                            QStringLiteral("SELECT MAX(SEQUENZA) AS M FROM DISTLAV WHERE (CODICEARTICOLO=:ART) AND (") + cond +
                                                QStringLiteral(")"),
                                            p);
        // Taking the ID from the generator before the insert lets the page find the row again when
        // it is edited, stored or cancelled. An ID drawn for an insert that fails is not used
        // again, so gaps are normal.
        IDDistLavCorrente = ctx->ValoreGeneratore(QStringLiteral("IDDISTLAVCOUNTER"));
    } catch (const std::exception&) {
        distinta::Errore(fallito);
        return;
    }
    // The extension is written as NULL when empty, in line with condizionePasso; stored otherwise,
    // the step would not appear in the article's list. The end flag starts at '0'.
    if (!distinta::Scrivi(ctx, QStringLiteral("INSERT INTO DISTLAV (ID,CODICEARTICOLO,ESTENSIONECODICE,SEQUENZA,CODICELAVORAZIONE,CHECKFINE) "
                                              "VALUES (:ID,:ART,:EST,:SEQ,:LAV,'0')"),
                          {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("ART"), codice},
                           {QStringLiteral("EST"), nulla(Estensione())}, {QStringLiteral("SEQ"), sequenza},
                           {QStringLiteral("LAV"), scelto.left(10)}},
                          fallito))
        return;
    // The row is already in the database at this point, and ButtonAnnullaDistLavClick deletes it
    // if the user gives up.
    SettaggioInterfacciaDistLav(1);
}

void TPaginaLavorazioni::ButtonEditDistLavClick()
{
    if (!QueryDistLav.active() || QueryDistLav.isEmpty()) {
        distinta::Informa(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    IDDistLavCorrente = IDStep();
    TTabXForm* ctx = Mag->Contesto();
    // The UPDATE changes nothing, but it holds the row in Transazione2 for as long as that
    // transaction stays open, so a second user who tries the same gets the message. Storing and
    // cancelling release it by restarting the transaction.
    if (!distinta::Blocca(ctx, Mag->Transazione2, QStringLiteral("UPDATE DISTLAV SET ID=ID WHERE ID=:ID"),
                          {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}},
                          QStringLiteral("Attenzione: la lavorazione corrente è in uso da un'altro utente")))
        return;
    SettaggioInterfacciaDistLav(2);
}

void TPaginaLavorazioni::ButtonMemorizzaDistLavClick()
{
    // Outside of editing there is no row to store, and IDDistLavCorrente may refer to an earlier
    // one.
    if (StatoDistLav == 0) return;
    // Ends the hold that ButtonEditDistLavClick placed on the row. Without this the UPDATE that
    // follows would run into the page's own lock from the other transaction.
    try { Mag->Transazione2.restart(); } catch (const std::exception&) {}
    // On false the message has been shown and the edit page stays open with the user's entries.
    if (!FrameMagDistLavEdit2_1->Memorizza(IDDistLavCorrente, StatoDistLav)) return;
    // Reopens the list so that it contains the stored values, and selects the step by ID.
    apriPassi(IDDistLavCorrente.toLongLong());
    SettaggioInterfacciaDistLav(0);
}

void TPaginaLavorazioni::ButtonAnnullaDistLavClick()
{
    if (StatoDistLav == 0) return;
    try { Mag->Transazione2.restart(); } catch (const std::exception&) {}
    // Only a new step leaves something behind to remove. The list was not reopened after the
    // insert, so it does not contain the row and need not be refreshed.
    if (StatoDistLav == 1) {
        TTabXForm* ctx = Mag->Contesto();
        distinta::Scrivi(ctx, QStringLiteral("DELETE FROM DISTLAV WHERE ID=:ID"), {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}},
                              QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + IDDistLavCorrente);
    }
    SettaggioInterfacciaDistLav(0);
}

void TPaginaLavorazioni::ButtonEliminaDistLavClick()
{
    if (!QueryDistLav.active() || QueryDistLav.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    IDDistLavCorrente = IDStep();
    TTabXForm* ctx = Mag->Contesto();
    const ParametriSql id = {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}};
    // Another user may have deleted the step since the list was opened; the check goes to the
    // database and not to the grid.
    if (!distinta::Esiste(ctx, Mag->Transazione2, QStringLiteral("SELECT ID FROM DISTLAV WHERE ID=:ID"), id)) return;
    try {
        plat::Statement st(&ctx->IBDatabase1, &Mag->Transazione2);
        // A step is deleted only once its materials are gone, so that no DISTART rows remain that
        // point to a missing ID. One row is enough to know, hence FIRST 1. The database is asked,
        // because the grid on the right may still be waiting for its timer.
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 SEQUENZA FROM DISTART WHERE IDDISTLAV=:ID"), id);
        st.execQuery();
        if (!st.eof()) {
            distinta::Avviso(QStringLiteral("Attenzione: eliminare prima la distinta componenti"));
            return;
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    if (!distinta::Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    // Noted before the delete: reopening at the same position selects the step that followed the
    // deleted one, or the last one.
    const int posizione = QueryDistLav.recNo();
    if (!distinta::Scrivi(ctx, QStringLiteral("DELETE FROM DISTLAV WHERE ID=:ID"), id,
                          QStringLiteral("Errore interno: impossibile eliminare il record selezionato")))
        return;
    apriPassi(QVariant(), posizione);
}

// Gives the rows of an open list the numbers 1, 2, 3 and so on in the order shown, for steps and
// materials alike. campo names the column that identifies a row and also tells the two cases
// apart: ID for steps, SEQUENZA for materials.
bool TPaginaLavorazioni::rinumera(plat::Query& q, const QString& sql, const QString& campo)
{
    if (!q.active() || q.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return false;
    }
    TTabXForm* ctx = Mag->Contesto();
    std::vector<QVariant> chiavi;
    // The keys are gathered before the first write, so the updates do not depend on the cursor,
    // which ends past the last row.
    for (q.first(); !q.eof(); q.next()) chiavi.push_back(q.fieldByName(campo).value());
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        int contatore = 1;
        // Materials are keyed by their sequence: first moved out of the way.
        if (campo == QStringLiteral("SEQUENZA")) {
            // Turning the numbers negative frees the positive ones. Materials 2, 5 and 9 become
            // -2, -5 and -9, and the loop then sets these to 1, 2 and 3.
            ImpostaIstruzione(st, QStringLiteral("UPDATE DISTART SET SEQUENZA=-SEQUENZA WHERE IDDISTLAV=:ID AND SEQUENZA>0"),
                              {{QStringLiteral("ID"), IDStep().toLongLong()}});
            st.execute();
        }
        for (const QVariant& k : chiavi) {
            ParametriSql p = {{QStringLiteral("N"), contatore++}, {QStringLiteral("K"), k}};
            if (campo == QStringLiteral("SEQUENZA")) {
                // The row now carries the negated number, so that is the key to look for; position
                // 1 of p is K. The statement for materials also names the step, because sequences
                // repeat from step to step. IDStep is stable here, as the loop ran over the
                // material query.
                p[1].second = -k.toInt();
                p.push_back({QStringLiteral("ID"), IDStep().toLongLong()});
            }
            ImpostaIstruzione(st, sql, p);
            st.execute();
        }
        // One commit for the whole run: either the rows all get their new numbers or, after the
        // rollback below, they keep the old ones, including the signs.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        // The cursor was left at the end by the loop above; on success the caller reopens the list
        // instead.
        q.first();
        distinta::Errore(QStringLiteral("Errore interno durante la rinumerazione"));
        return false;
    }
    return true;
}

void TPaginaLavorazioni::ButtonRinumeraDistLavClick()
{
    if (!rinumera(QueryDistLav, QStringLiteral("UPDATE DISTLAV SET SEQUENZA=:N WHERE ID=:K"), QStringLiteral("ID"))) return;
    // The query still holds the old numbers, so it is opened again before the message appears.
    apriPassi();
    plat::messageDlg(QStringLiteral("Rinumerazione effettuata"), plat::MsgType::Confirmation, plat::mbOK);
}

// Removes the steps of the current article with their materials, in two transactions. The
// materials must go first, because they are found through the steps' IDs, which would be lost with
// the steps.
void TPaginaLavorazioni::ButtonAzzeraTuttoDistLavClick()
{
    if (!QueryDistLav.active() || QueryDistLav.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    if (!distinta::Conferma(QStringLiteral("Azzerare tutto?"), TPredefinito::No)) return;
    const int posizione = QueryDistLav.recNo();
    TTabXForm* ctx = Mag->Contesto();
    ParametriSql p = {{QStringLiteral("ART"), Codice()}};
    const QString cond = condizionePasso(QString(), Estensione(), p);
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The subquery covers the steps of the article with its extension, so the materials of
        // other extensions of the same code are left alone.
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM DISTART WHERE IDDISTLAV IN (SELECT ID FROM DISTLAV WHERE CODICEARTICOLO=:ART AND (") +
                                  cond + QStringLiteral("))"),
                          p);
        st.execute();
        ctx->IBTransaction1.commitRetaining();
        // Empties the right side while the steps are still listed.
        apriMateriali();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno: impossibile azzerare tutto"));
        // The steps stay with the materials that could not be deleted.
        return;
    }
    try {
        // No new start is needed: commitRetaining commits but keeps the transaction active. The
        // materials are gone for good by now, even if this second delete fails.
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM DISTLAV WHERE CODICEARTICOLO=:ART AND (") + cond + QStringLiteral(")"), p);
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno: impossibile azzerare tutto"));
    }
    // Reached on success and on failure of the second delete, so the list shows what is really
    // left.
    apriPassi(QVariant(), posizione);
}

// ---------------------------------------------------------------- materials

QString TPaginaLavorazioni::prossimaSequenza(const QString& id)
{
    // Returned as text because SequenzaDistArt is text. An exception passes through, so the
    // callers keep this call inside their try block.
    return QString::number(distinta::ProssimoNumero(Mag->Contesto(), Mag->Transazione2,
                                                    QStringLiteral("SELECT MAX(SEQUENZA) AS M FROM DISTART WHERE IDDISTLAV=:ID"),
                                                    {{QStringLiteral("ID"), id.toLongLong()}}));
}

// Adds a material to the selected step. The edit frame's fields serve as carrier for the chosen
// component: they are emptied, filled by the search and read for the insert, before that frame is
// even shown.
void TPaginaLavorazioni::ButtonNuovoDistArtClick()
{
    if (!QueryDistLav.active() || QueryDistLav.isEmpty()) {
        distinta::Informa(QStringLiteral("Inserire prima una lavorazione"));
        return;
    }
    TFrameMagDistArtEdit2* ed = FrameMagDistArtEdit2_1;
    ed->EditCodiceComponente->clear();
    ed->EditEstensioneCodiceComp->clear();
    ed->EditQuantita->clear();
    if (!ed->AgganciaComponente(Codice(), Estensione())) return;
    IDDistLavCorrente = IDStep();
    TTabXForm* ctx = Mag->Contesto();
    const QString fallito = QStringLiteral("Errore interno: impossibile inserire un nuovo record");
    try {
        SequenzaDistArt = prossimaSequenza(IDDistLavCorrente);
    } catch (const std::exception&) {
        distinta::Errore(fallito);
        return;
    }
    bool ok = false;
    const QVariant q = articolo::Decimale(ed->EditQuantita->text(), ok);
    // The quantity taken from the search is used if it is a number, otherwise 1, so a new row does
    // not start without one. The scrap is left out and stays empty until it is edited.
    if (!distinta::Scrivi(ctx, QStringLiteral("INSERT INTO DISTART (IDDISTLAV,SEQUENZA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITA) "
                                              "VALUES (:ID,:S,:C,:E,:Q)"),
                          {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("S"), SequenzaDistArt.toInt()},
                           {QStringLiteral("C"), ed->EditCodiceComponente->text()}, {QStringLiteral("E"), nulla(ed->EditEstensioneCodiceComp->text())},
                           {QStringLiteral("Q"), ok && !q.isNull() ? q : QVariant(1)}},
                          fallito))
        return;
    // State 1 reads the new row back into the fields by step ID and sequence.
    SettaggioInterfacciaDistArt(1);
}

void TPaginaLavorazioni::ButtonEditDistArtClick()
{
    if (!QueryDistArt.active() || QueryDistArt.isEmpty()) {
        distinta::Informa(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    IDDistLavCorrente = IDStep();
    SequenzaDistArt = QueryDistArt.fieldByName(QStringLiteral("SEQUENZA")).asString();
    TTabXForm* ctx = Mag->Contesto();
    // Same hold as for steps, on the one row with this ID and sequence; both columns are set to
    // themselves, so nothing changes.
    if (!distinta::Blocca(ctx, Mag->Transazione2,
                          QStringLiteral("UPDATE DISTART SET IDDISTLAV=IDDISTLAV, SEQUENZA=SEQUENZA WHERE IDDISTLAV=:ID AND SEQUENZA=:S"),
                          {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("S"), SequenzaDistArt.toInt()}},
                          QStringLiteral("Attenzione: la riga distinta corrente è in uso da un'altro utente")))
        return;
    SettaggioInterfacciaDistArt(2);
}

void TPaginaLavorazioni::ButtonMemorizzaDistArtClick()
{
    if (StatoDistArt == 0) return;
    // Releases the hold before the write, as in ButtonMemorizzaDistLavClick.
    try { Mag->Transazione2.restart(); } catch (const std::exception&) {}
    if (!FrameMagDistArtEdit2_1->Memorizza(IDDistLavCorrente, SequenzaDistArt, StatoDistArt)) return;
    // The number goes in as the first argument, so it is looked up as a sequence and not taken as
    // a row position.
    apriMateriali(SequenzaDistArt.toInt());
    SettaggioInterfacciaDistArt(0);
}

void TPaginaLavorazioni::ButtonAnnullaDistArtClick()
{
    if (StatoDistArt == 0) return;
    try { Mag->Transazione2.restart(); } catch (const std::exception&) {}
    // Takes back the row that ButtonNuovoDistArtClick inserted. In state 2 the database has not
    // been touched since the hold, and there is nothing to undo.
    if (StatoDistArt == 1) {
        distinta::Scrivi(Mag->Contesto(), QStringLiteral("DELETE FROM DISTART WHERE IDDISTLAV=:ID AND SEQUENZA=:S"),
                         {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("S"), SequenzaDistArt.toInt()}},
                         QStringLiteral("Errore interno: cancellare manualmente il record con SEQUENZA ") + SequenzaDistArt);
    }
    apriMateriali();
    SettaggioInterfacciaDistArt(0);
}

void TPaginaLavorazioni::ButtonEliminaDistArtClick()
{
    if (!QueryDistArt.active() || QueryDistArt.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    IDDistLavCorrente = IDStep();
    SequenzaDistArt = QueryDistArt.fieldByName(QStringLiteral("SEQUENZA")).asString();
    TTabXForm* ctx = Mag->Contesto();
    const ParametriSql k = {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("S"), SequenzaDistArt.toInt()}};
    // Checks in the database that the material is still there before asking the user to confirm.
    if (!distinta::Esiste(ctx, Mag->Transazione2, QStringLiteral("SELECT SEQUENZA FROM DISTART WHERE IDDISTLAV=:ID AND SEQUENZA=:S"), k))
        return;
    if (!distinta::Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    const int posizione = QueryDistArt.recNo();
    if (!distinta::Scrivi(ctx, QStringLiteral("DELETE FROM DISTART WHERE IDDISTLAV=:ID AND SEQUENZA=:S"), k,
                          QStringLiteral("Errore interno: impossibile eliminare il record selezionato")))
        return;
    apriMateriali(QVariant(), posizione);
}

void TPaginaLavorazioni::ButtonRinumeraDistArtClick()
{
    // :ID is filled by rinumera itself when the key column is SEQUENZA; without it the numbers
    // would change in other steps too.
    if (!rinumera(QueryDistArt, QStringLiteral("UPDATE DISTART SET SEQUENZA=:N WHERE IDDISTLAV=:ID AND SEQUENZA=:K"),
                  QStringLiteral("SEQUENZA")))
        return;
    apriMateriali();
    plat::messageDlg(QStringLiteral("Rinumerazione effettuata"), plat::MsgType::Confirmation, plat::mbOK);
}

// Copies the article's bill into the selected step. The rows are added after the existing
// materials and replace none, so a second run adds the bill once more.
void TPaginaLavorazioni::ButtonRiportaTuttoDistArtClick()
{
    if (!QueryDistLav.active() || QueryDistLav.isEmpty()) {
        distinta::Informa(QStringLiteral("Inserire prima una lavorazione"));
        return;
    }
    IDDistLavCorrente = IDStep();
    TTabXForm* ctx = Mag->Contesto();
    try {
        // First free number of the step. A bill row gets this plus the count of bill rows with a
        // lower NRIGA: with 4 as first number, rows 10, 20 and 30 have 0, 1 and 2 before them and
        // become 4, 5 and 6. Gaps in NRIGA therefore do not carry over.
        int contatore = prossimaSequenza(IDDistLavCorrente).toInt();
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement ins(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // One statement copies the whole bill, numbered on from the step's
        // last material in row order.
        ImpostaIstruzione(ins,
                          QStringLiteral("INSERT INTO DISTART (IDDISTLAV,SEQUENZA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITA) "
                                         "SELECT :ID, :PRIMA + (SELECT COUNT(*) FROM DISTINT P WHERE P.CODICEARTICOLO=D.CODICEARTICOLO "
                                         "AND P.ESTENSIONECODICE=D.ESTENSIONECODICE AND P.NRIGA<D.NRIGA), "
                                         "D.CODICECOMPONENTE, D.ESTENSIONECODICECOMP, COALESCE(D.QUANTITACOMPONENTE,1) "
                                         "FROM DISTINT D WHERE D.CODICEARTICOLO=:ART AND D.ESTENSIONECODICE=:EST"),
                          {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("PRIMA"), contatore},
                           {QStringLiteral("ART"), Codice()}, {QStringLiteral("EST"), distinta::EstensioneDistint(Estensione())}});
        ins.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno durante il riporto della distinta materiali"));
        return;
    }
    // Reopened so that the copied rows appear; the grid does not see the insert by itself.
    apriMateriali();
    distinta::Informa(QStringLiteral("Riporto effettuato"));
}

void TPaginaLavorazioni::ButtonAzzeraTuttoDistArtClick()
{
    if (!QueryDistArt.active() || QueryDistArt.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    if (!distinta::Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    TTabXForm* ctx = Mag->Contesto();
    // Deletes by step ID alone, so it takes every material of the selected step, while the step
    // itself and the other steps keep theirs.
    distinta::Scrivi(ctx, QStringLiteral("DELETE FROM DISTART WHERE IDDISTLAV=:ID"), {{QStringLiteral("ID"), IDStep().toLongLong()}},
                          QStringLiteral("Errore interno: impossibile azzerare tutto"));
    apriMateriali();
}

void TPaginaLavorazioni::ButtonVaiAllArticoloClick()
{
    if (!QueryDistArt.active() || QueryDistArt.isEmpty()) {
        distinta::Avviso(QStringLiteral("Selezionare un articolo"));
        return;
    }
    // The component is read from the material list while that row is still current, before the
    // register changes page and article.
    Mag->IDCorrente = Mag->CercaIDArticolo(QueryDistArt.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString(),
                                           QueryDistArt.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString());
    Mag->NoteBookMag->setCurrentIndex(0);
    Mag->TabSetMag->setCurrentIndex(0);
    // An empty ID means the component was not found as an article; the register then shows its
    // first page with the article it had.
    if (!Mag->IDCorrente.isEmpty()) Mag->QueryMag.locate(QStringLiteral("ID"), Mag->IDCorrente.toLongLong());
}

void TPaginaLavorazioni::ButtonChiudiLavorazClick()
{
    Mag->NoteBookMag->setCurrentIndex(0);
    Mag->TabSetMag->setCurrentIndex(0);
}

// ---------------------------------------------------------------- predecessor chain

void TPaginaLavorazioni::ButtonCreaLavCateneClick()
{
    // Works on the code shown in the page's header, which PaginaMostrata has set.
    const QString codice = StaticCodice1->text();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Mag->Contesto();
    TCatenaTuvo catena;
    try {
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        // Counts by code alone, so a step under whichever extension of the code stops the
        // generation. Steps are thus generated only where there are none and are not mixed with
        // existing ones.
        ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) AS TOT FROM DISTLAV WHERE (CODICEARTICOLO=:ART)"), {{QStringLiteral("ART"), codice}});
        st.execQuery();
        if (st.fieldByName(QStringLiteral("TOT")).asInteger() >= 1) {
            distinta::Avviso(QStringLiteral("Sono già presenti delle lavorazioni"));
            return;
        }
        Mag->DM()->ComponiCatenaTuvo(codice, catena);
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    if (catena.empty()) {
        distinta::Avviso(QStringLiteral("L'articolo corrente non ha precedenti"));
        return;
    }
    // The last element of the chain is not a source and is left out of the loops. size() is
    // unsigned, so the test for an empty chain above is needed: 0 - 1 would give a huge number.
    const size_t sorgenti = catena.size() - 1;
    QStringList senzaPassi, senzaMateriali;
    for (size_t i = 0; i < sorgenti; ++i) {
        const TArticoloCatenaTuvo& a = catena[i];
        if (a.Lavorazioni.empty()) senzaPassi << a.Codice;
        for (const TDistLavCatenaTuvo& l : a.Lavorazioni)
            if (l.Componenti.isEmpty()) {
                // An article can have several steps without materials but should be named once in
                // the message.
                if (!senzaMateriali.contains(a.Codice)) senzaMateriali << a.Codice;
            }
    }
    bool procedi = false;
    // Gaps in the sources do not forbid the generation. They are listed, and the user decides;
    // with complete sources a simple confirmation is asked.
    if (!senzaPassi.isEmpty() || !senzaMateriali.isEmpty()) {
        QStringList m;
        if (!senzaPassi.isEmpty()) m << QStringLiteral("I seguenti articoli non presentano lavorazioni:") << senzaPassi;
        if (!senzaMateriali.isEmpty()) {
            if (!senzaPassi.isEmpty()) m << QString();
            m << QStringLiteral("Alcuni articoli hanno delle lavorazioni senza distinta:") << senzaMateriali;
        }
        m << QString() << QStringLiteral("Procedere lo stesso?");
        procedi = plat::messageDlg(m.join(QLatin1Char('\r')), plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes;
    } else {
        procedi = distinta::Conferma(QStringLiteral("Effettuare la generazione?"));
    }
    if (!procedi) return;
    try {
        // From here on everything runs in one transaction, so a failure at the tenth step also
        // takes back the nine before it. The four statements are set once and reused in the loops
        // with new parameters.
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement leggiPasso(&ctx->IBDatabase1, &ctx->IBTransaction1), leggiMat(&ctx->IBDatabase1, &ctx->IBTransaction1),
            insPasso(&ctx->IBDatabase1, &ctx->IBTransaction1), insMat(&ctx->IBDatabase1, &ctx->IBTransaction1);
        leggiPasso.setSql(QStringLiteral("SELECT CODICEARTICOLO,CODICELAVORAZIONE,NOTE,UTENSILI,CHECKFINE FROM DISTLAV WHERE ID=:ID"));
        leggiMat.setSql(QStringLiteral("SELECT CODICECOMPONENTE,QUANTITA,PERCSCARTO FROM DISTART WHERE (IDDISTLAV=:IDDISTLAV) "
                                       "AND (COALESCE(CODICECOMPONENTE,'')=:CODICECOMPONENTE) ORDER BY SEQUENZA"));
        insPasso.setSql(QStringLiteral("INSERT INTO DISTLAV(ID,CODICEARTICOLO,SEQUENZA,CODICELAVORAZIONE,NOTE,UTENSILI,CHECKFINE) "
                                       "VALUES(:ID,:ART,:SEQUENZA,:CODICELAVORAZIONE,:NOTE,:UTENSILI,:CHECKFINE)"));
        insMat.setSql(QStringLiteral("INSERT INTO DISTART(IDDISTLAV,SEQUENZA,CODICECOMPONENTE,QUANTITA,PERCSCARTO) "
                                     "VALUES(:IDDISTLAV,:SEQUENZA,:CODICECOMPONENTE,:QUANTITA,:PERCSCARTO)"));
        // Counts across the sources, not within each: a source with 2 steps followed by one with 3
        // gives the new steps 1 to 5, in chain order.
        int passi = 0;
        for (size_t i = 0; i < sorgenti; ++i) {
            for (const TDistLavCatenaTuvo& l : catena[i].Lavorazioni) {
                leggiPasso.setParam(QStringLiteral("ID"), l.IdDistLav);
                leggiPasso.execQuery();
                // The step may have been deleted after the chain was built. It is skipped before
                // the counter moves, so no number is missing.
                if (leggiPasso.eof()) continue;
                auto v = [&](const char* n) {
                    const plat::Value x = leggiPasso.fieldByName(QString::fromLatin1(n));
                    return x.isNull() || x.asString().isEmpty() ? QVariant() : x.v;
                };
                // The values are copied out before the statement is closed, since the fields
                // belong to its current row. Empty texts become NULL on the way.
                const QVariant lav = v("CODICELAVORAZIONE"), note = v("NOTE"), ut = v("UTENSILI"), fine = v("CHECKFINE");
                leggiPasso.close();
                // The copy needs an ID of its own, and its materials below are attached to this
                // one and not to the source's.
                const qint64 nuovo = ctx->ValoreGeneratore(QStringLiteral("IDDISTLAVCOUNTER")).toLongLong();
                insPasso.setParam(QStringLiteral("ID"), nuovo);
                insPasso.setParam(QStringLiteral("ART"), codice);
                insPasso.setParam(QStringLiteral("SEQUENZA"), ++passi);
                insPasso.setParam(QStringLiteral("CODICELAVORAZIONE"), lav);
                insPasso.setParam(QStringLiteral("NOTE"), note);
                insPasso.setParam(QStringLiteral("UTENSILI"), ut);
                insPasso.setParam(QStringLiteral("CHECKFINE"), fine);
                insPasso.execute();
                // Material numbers start again at 1 for each new step.
                int materiali = 0;
                for (const QString& comp : l.Componenti) {
                    leggiMat.setParam(QStringLiteral("IDDISTLAV"), l.IdDistLav);
                    leggiMat.setParam(QStringLiteral("CODICECOMPONENTE"), comp);
                    leggiMat.execQuery();
                    // If the material is no longer found both values stay null, and the component
                    // is still inserted, without quantity and scrap.
                    QVariant q, sc;
                    if (!leggiMat.eof()) {
                        q = leggiMat.fieldByName(QStringLiteral("QUANTITA")).v;
                        sc = leggiMat.fieldByName(QStringLiteral("PERCSCARTO")).v;
                    }
                    leggiMat.close();
                    insMat.setParam(QStringLiteral("IDDISTLAV"), nuovo);
                    insMat.setParam(QStringLiteral("SEQUENZA"), ++materiali);
                    insMat.setParam(QStringLiteral("CODICECOMPONENTE"), comp);
                    insMat.setParam(QStringLiteral("QUANTITA"), q);
                    insMat.setParam(QStringLiteral("PERCSCARTO"), sc);
                    insMat.execute();
                }
            }
        }
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        // Nothing of the chain remains after the rollback, so the user can start the generation
        // again.
        distinta::Errore(QStringLiteral("Errore interno durante la creazione della catena:\r\n") + distinta::TestoEccezione(e));
        return;
    }
    apriPassi();
    distinta::Informa(QStringLiteral("Lavorazioni create"));
}

// Adds the article's predecessor, as recorded in ANAMAG, to the materials of the selected step.
// The row is complete with quantity 1, so no editing follows.
void TPaginaLavorazioni::ButtonProponiPrecClick()
{
    if (!QueryDistLav.active() || QueryDistLav.isEmpty()) {
        distinta::Informa(QStringLiteral("Inserire prima una lavorazione"));
        return;
    }
    TTabXForm* ctx = Mag->Contesto();
    QString prec, estPrec;
    try {
        // A fresh transaction is begun so that the read sees what other users have committed in
        // the meantime.
        Mag->Transazione2.restart();
        plat::Statement st(&ctx->IBDatabase1, &Mag->Transazione2);
        ParametriSql p = {{QStringLiteral("C"), StaticCodice1->text()}};
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 CODICEPRECEDENTE,ESTCODICEPRECEDENTE FROM ANAMAG WHERE (CODICE=:C) AND ") +
                                  articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag, QStringLiteral("ESTENSIONE"),
                                                                 StaticEstensione1->text(), p),
                          p);
        st.execQuery();
        if (!st.eof()) {
            prec = st.fieldByName(QStringLiteral("CODICEPRECEDENTE")).asString();
            estPrec = st.fieldByName(QStringLiteral("ESTCODICEPRECEDENTE")).asString();
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    // An article without predecessor ends here, before a number is taken or a row written.
    if (prec.isEmpty()) {
        distinta::Avviso(QStringLiteral("L'articolo corrente non ha un codice precedente"));
        return;
    }
    IDDistLavCorrente = IDStep();
    try {
        // The new material goes to the end of the step. The call is inside the try block because
        // it reads the database and can throw.
        SequenzaDistArt = prossimaSequenza(IDDistLavCorrente);
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("INSERT INTO DISTART (IDDISTLAV,SEQUENZA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITA) "
                                             "VALUES (:ID,:S,:C,:E,1)"),
                          {{QStringLiteral("ID"), IDDistLavCorrente.toLongLong()}, {QStringLiteral("S"), SequenzaDistArt.toInt()},
                           {QStringLiteral("C"), prec}, {QStringLiteral("E"), nulla(estPrec)}});
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record.\r\n") + distinta::TestoEccezione(e));
        return;
    }
    // Selects the new row by its sequence; the page is then put in browsing state.
    apriMateriali(SequenzaDistArt.toInt());
    SettaggioInterfacciaDistArt(0);
}

} // namespace warf
