/*
 * Lets the user recalculate the preferred suppliers of the articles and shows the log table of
 * these runs. The constructor builds the controls and then calls Inizializzazione, which prepares
 * the archive, fills the classification lists and reads the saved settings; onClose writes those
 * settings back. A run collects the controls into ParametriRicalcolo and hands them to
 * TRicalcoloFornitoriPref, which reports through two callbacks to the memo and the progress
 * display. The grid reads QueryLog through modelloLog_, and the model is detached each time before
 * the query is closed. While inCorso_ is set, neither a second run nor Escape is accepted.
 */
#include "reorder/fornitori_pref/RicFornitoriPrefForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "pricelists/window/ComponentiFinestra.h"
#include "warehouse/data/AperturaWarf.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
// The names under which the causals and the check box are kept in TABX: Inizializzazione reads
// them and onClose writes them, so both must use the same constants.
const QString kCausali = QStringLiteral("RicFornitoPrefCauMag");
const QString kPrimoPref = QStringLiteral("RicFornitoPrefPrimoPref");
} // namespace

TRicFornitoriPrefForm::TRicFornitoriPrefForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TRicFornitoriPrefForm"));
    setKeyPreview(true);
    resize(760, 620);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("- Il primo fornitore preferenziale viene riportato nel campo Fornitore "
                                       "dell´anagrafica articolo\r\n- i successivi fornitori preferenziali vengono "
                                       "riportati in info1, info2, info3."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Num. fornitori pref."), this), 0, 0);
    ComboBoxNumFornitPref = new QComboBox(this);
    ComboBoxNumFornitPref->setObjectName(QStringLiteral("ComboBoxNumFornitPref"));
    ComboBoxNumFornitPref->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    g->addWidget(ComboBoxNumFornitPref, 0, 1);
    // The object names and titles count from 1, the arrays from 0; the same shift returns wherever
    // a method takes the classification number n.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QStringLiteral("Classificazione %1").arg(i + 1), this);
        l->setObjectName(QStringLiteral("ButtonClassificazione%1").arg(i + 1));
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("ComboClassificazione%1").arg(i + 1));
        c->setMinimumWidth(320);
        l->setBuddy(c);
        g->addWidget(l, i + 1, 0);
        g->addWidget(c, i + 1, 1, 1, 2);
        ButtonClassificazione[size_t(i)] = l;
        ComboClassificazione[size_t(i)] = c;
    }
    g->addWidget(new QLabel(QStringLiteral("Causali magazzino"), this), 4, 0);
    EditCausaliMagazzino = new QLineEdit(this);
    EditCausaliMagazzino->setObjectName(QStringLiteral("EditCausaliMagazzino"));
    EditCausaliMagazzino->setMaxLength(128);
    EditCausaliMagazzino->setMinimumWidth(260);
    g->addWidget(EditCausaliMagazzino, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("(separati virgola)"), this), 4, 2);
    CheckBoxPrimoUltimoAcq = new QCheckBox(QStringLiteral("Primo preferenziale = Ultimo forn acq."), this);
    CheckBoxPrimoUltimoAcq->setObjectName(QStringLiteral("CheckBoxPrimoUltimoAcq"));
    g->addWidget(CheckBoxPrimoUltimoAcq, 5, 1, 1, 2);
    g->setColumnStretch(2, 1);
    v->addLayout(g);

    auto* comandi = new QHBoxLayout;
    ButtonElabora = PulsanteFinestra(this, QStringLiteral("Elabora"), "ButtonElabora");
    comandi->addWidget(ButtonElabora);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    comandi->addWidget(ProgressBar, 1);
    v->addLayout(comandi);

    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    v->addWidget(MemoLog, 1);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    // The model starts without a dataset; apriLog attaches QueryLog once it has opened.
    modelloLog_ = new plat::DatasetModel(nullptr, this);
    DBGrid1->setModel(modelloLog_);
    v->addWidget(DBGrid1, 1);

    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    ButtonChiudi = PulsanteFinestra(this, QStringLiteral("Chiudi"), "ButtonChiudi");
    basso->addWidget(ButtonChiudi);
    v->addLayout(basso);

    // The signal activated is sent only for a choice made by the user, so riempiLista can clear a
    // list and set its index without starting these handlers.
    connect(ComboClassificazione[0], &QComboBox::activated, this,
            plat::guarded([this] { ComboClassificazione1Select(); }, this));
    connect(ComboClassificazione[1], &QComboBox::activated, this,
            plat::guarded([this] { ComboClassificazione2Select(); }, this));
    connect(ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { ButtonElaboraClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    ComandiScrittura({ButtonElabora});
    // Comes last because it fills and reads nearly every control created above.
    Inizializzazione();
}

// QueryLog is a member and is destroyed before the child objects, the model among them, which go
// with the base class. Without the detaching the model would for a moment point to a dataset that
// no longer exists.
TRicFornitoriPrefForm::~TRicFornitoriPrefForm()
{
    modelloLog_->setDataset(nullptr);
    QueryLog.close();
}

TDataModuleWarf* TRicFornitoriPrefForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// True for "True" in any case and for any whole number other than 0, blanks around it ignored. So
// the "-1" that onClose writes reads as ticked, while "0", an empty text or another word reads as
// not ticked.
bool TRicFornitoriPrefForm::LeggiSpunta(const QString& valore)
{
    const QString t = valore.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool numero = false;
    const qint64 n = t.toLongLong(&numero);
    return numero && n != 0;
}

void TRicFornitoriPrefForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    IntestazioneConMagazzino(this, dm, QStringLiteral("Ricalcolo fornitori preferenziali"),
                             [this](const QString& t) { ImpostaTitolo(t); });
    CodiceProgetto = dm->CodiceProgetto;

    // The supplier block, the log table and its generator, each on its own;
    // a failure (the object is there) is no news.
    if (ctx->IBDatabase1.connected()) {
        try {
            AggiungiCampoMancante(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("FORNITO"),
                                  QStringLiteral("BLOCCO"), QStringLiteral("SMALLINT"));
        } catch (const plat::DbError&) {
        }
        Schema s;
        DichiaraSchemaFornitoriPref(s);
        try {
            applySchema(ctx->IBDatabase1, s);
        } catch (const plat::DbError&) {
        }
    }

    // Collegata[0] says that list 2 depends on the choice in list 1, Collegata[1] that list 3
    // depends on list 2. Only the value "1" links them.
    for (int i = 0; i < 2; ++i)
        Collegata[size_t(i)] = dm->ValoreTabX(QStringLiteral("CollegaClass%1").arg(i + 1), false).trimmed() == QLatin1String("1");
    riempiLista(1);
    // A pointer to an empty text is not the same as no pointer: the first makes a linked list wait
    // with its blank row only, the second loads the whole table.
    static const QString vuoto;
    for (int n = 2; n <= 3; ++n) {
        if (Collegata[size_t(n - 2)])
            riempiLista(n, &vuoto);
        else
            riempiLista(n);
    }
    PersonalizzaClassInfo();
    EditCausaliMagazzino->setText(dm->ValoreTabX(kCausali, false));
    CheckBoxPrimoUltimoAcq->setChecked(LeggiSpunta(dm->ValoreTabX(kPrimoPref, false)));
    // The log is opened after the schema step above, which creates its table in an archive that
    // does not have it yet.
    apriLog();
}

// Replaces the labels with the company's own names for the classifications; a name that is empty
// or blank leaves the default title.
void TRicFornitoriPrefForm::PersonalizzaClassInfo()
{
    for (int n = 1; n <= 3; ++n) {
        const QString titolo = DM()->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false).trimmed();
        if (!titolo.isEmpty()) ButtonClassificazione[size_t(n - 1)]->setText(titolo);
    }
}

// Reloads list n, from 1 to 3. Without padre it takes the whole table; with a padre it takes only
// the rows whose CODICECOLLEGAMENTO is that code. The number goes into the table name and so must
// come from the code, while the parent code is bound as a parameter.
void TRicFornitoriPrefForm::riempiLista(int n, const QString* padre)
{
    const size_t i = size_t(n - 1);
    QComboBox* c = ComboClassificazione[i];
    c->clear();
    c->addItem(QString());
    // Row 0 is the blank choice in the combo box and in both parallel lists, so the index of the
    // combo box reads the right code and description directly. Whatever adds a row to one of the
    // three must add it to the other two.
    ComboCodCl[i] = ComboDescrCl[i] = QStringList{QString()};
    c->setCurrentIndex(0);
    if (padre && padre->isEmpty()) return;  // a linked list waits for its parent
    TTabXForm* ctx = Contesto();
    if (!ctx->IBDatabase1.connected()) return;
    ParametriSql p;
    QString sql = QStringLiteral("SELECT CODICE, DESCRIZIONE, DESCRIZIONE1 FROM CLASSIFICAZIONE%1").arg(n);
    if (padre) {
        sql += QStringLiteral(" WHERE CODICECOLLEGAMENTO = :PADRE");
        p.emplace_back(QStringLiteral("PADRE"), *padre);
    }
    sql += QStringLiteral(" ORDER BY DESCRIZIONE");
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s, sql, p);
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString descr = s.field(1).isNull() ? QString() : s.field(1).asString();
        c->addItem(RiempiDestra(descr, 10) + QStringLiteral(" - ") +
                   (s.field(2).isNull() ? QString() : s.field(2).asString()));
        // The code serves to filter a linked list, the description to filter the recalculation;
        // that is why both are kept beside the text shown.
        ComboCodCl[i] << s.field(0).asString();
        ComboDescrCl[i] << descr;
    }
    s.close();
}

// Returns the description as read from the table, not the padded text of the combo box. The blank
// row, or no row at all, gives an empty text.
QString TRicFornitoriPrefForm::Descrizione(int n) const
{
    const int k = ComboClassificazione[size_t(n - 1)]->currentIndex();
    return k > 0 ? ComboDescrCl[size_t(n - 1)].value(k) : QString();
}

void TRicFornitoriPrefForm::ComboClassificazione1Select()
{
    if (!Collegata[0]) return;
    const int k = ComboClassificazione[0]->currentIndex();
    // Going back to the blank row passes an empty parent, which leaves list 2 with its blank row
    // only.
    const QString padre = k > 0 ? ComboCodCl[0].value(k) : QString();
    riempiLista(2, &padre);
}

void TRicFornitoriPrefForm::ComboClassificazione2Select()
{
    // If the lists are not linked, list 3 was loaded whole at the start and does not depend on
    // this choice.
    if (!Collegata[1]) return;
    const int k = ComboClassificazione[1]->currentIndex();
    const QString padre = k > 0 ? ComboCodCl[1].value(k) : QString();
    riempiLista(3, &padre);
}

// Reads the log again from the start, newest row first. It commits the main transaction if one is
// open, so a caller with work pending there must expect it to be stored by this call.
void TRicFornitoriPrefForm::apriLog()
{
    TTabXForm* ctx = Contesto();
    // The model lets go of the query first, so the grid does not read from a closed dataset.
    modelloLog_->setDataset(nullptr);
    QueryLog.close();
    if (!ctx->IBDatabase1.connected()) return;
    QueryLog.setDatabase(&ctx->IBDatabase1);
    QueryLog.setTransaction(&ctx->IBTransaction1);
    // Each reopening shows what others committed meanwhile.
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    ctx->IBTransaction1.start();
    QueryLog.setSql(QStringLiteral("SELECT * FROM LOGRICFORNPREF ORDER BY ID DESC"));
    // A log that cannot be read does not stop the window: the statement and the error go to the
    // memo, and the grid stays empty because the model is attached only after a successful
    // opening.
    try {
        QueryLog.open();
    } catch (const plat::DbError& e) {
        MemoLog->appendPlainText(QStringLiteral("Errore: ") + QueryLog.sql());
        MemoLog->appendPlainText(e.text());
        return;
    }
    modelloLog_->setDataset(&QueryLog);
    DBGrid1->resizeColumnsToContents();
}

void TRicFornitoriPrefForm::ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    // Puts the flag back on every way out of elabora, an exception included; a flag left set would
    // block both the button and Escape for good.
    const QScopedValueRollback<bool> inCorso(inCorso_, true);
    elabora();
}

// Checks the input, runs the recalculation and closes it in one of three ways: error, cancellation
// or completion. The checks come before the progress display appears, so their early returns have
// nothing to take down.
void TRicFornitoriPrefForm::elabora()
{
    // A text of blanks and commas names no causal: it is no causal text.
    if (CausaliDaTesto(EditCausaliMagazzino->text()).isEmpty()) {
        Avviso(QStringLiteral("Specificare una causale magazzino"));
        EditCausaliMagazzino->setFocus();
        return;
    }
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    if (!ctx->IBDatabase1.connected()) {
        Errore(QStringLiteral("Archivio della ditta non connesso: controllare il parametro \"Archivio\" dell'utente"));
        return;
    }
    ParametriRicalcolo p;
    // The list offers 1 to 4, so row 0 means one supplier and row 3 means four.
    p.numeroFornitori = ComboBoxNumFornitPref->currentIndex() + 1;
    p.causali = EditCausaliMagazzino->text();
    p.primoUltimoAcquisto = CheckBoxPrimoUltimoAcq->isChecked();
    // The filters travel as descriptions, not as codes; a classification without a choice is
    // passed as an empty text.
    for (int n = 1; n <= 3; ++n) p.classificazioni[size_t(n - 1)] = Descrizione(n);
    p.magazzino = dm->MagazzinoCorrente;
    p.idApertura = dm->IDAperturaCorrente;
    p.data = QDate::currentDate();

    ProgressBar->setValue(0);
    TElaborazioneFasi f(this, nullptr, 1);
    f.BloccaComandi({ButtonElabora, ButtonChiudi, ComboBoxNumFornitPref, ComboClassificazione[0],
                     ComboClassificazione[1], ComboClassificazione[2], EditCausaliMagazzino, CheckBoxPrimoUltimoAcq});
    f.Mostra();
    f.Info().Label1->setText(QStringLiteral("Ricalcolo fornitori preferenziali in corso..."));
    f.MostraAvanzamento();

    // The second database is handed over only when it is connected; otherwise the calculation gets
    // a null pointer in its place.
    TRicalcoloFornitoriPref r(ctx->IBDatabase1, ctx->IBDatabase2.connected() ? &ctx->IBDatabase2 : nullptr);
    r.Registra = [this](const QString& riga) { MemoLog->appendPlainText(riga); };
    // Starts at a value that no percentage has, so the first report always reaches f.Avanza.
    int ultimo = -1;
    r.Avanzamento = [&](qint64 fatti, qint64 totale) {
        // A total of 0 counts as 100 percent and avoids the division; otherwise 50 of 200 gives
        // 25.
        const int perc = totale > 0 ? int(std::lround(double(fatti) * 100.0 / double(totale))) : 100;
        ProgressBar->setValue(perc);
        // The progress window is updated only when the percentage changes or at every 200th step;
        // in between, only the cancellation is checked. With 10000 steps, step 50 turns 0 into 1
        // percent and is shown, step 51 is not, and step 200 is shown although the value was
        // already 2.
        if (perc == ultimo && fatti % 200 != 0) return !f.Annullato();
        ultimo = perc;
        return f.Avanza(fatti, totale);
    };
    try {
        // If Esegui throws, nothing is assigned, and UltimoEsito still holds the result of the run
        // before.
        UltimoEsito = r.Esegui(p);
    } catch (const plat::DbError& e) {
        // The progress display goes and the controls come back before the error box appears, and
        // this path returns without reaching the same two calls below.
        f.Nascondi();
        f.SbloccaComandi();
        MemoLog->appendPlainText(QStringLiteral("Elaborazione interrotta: nessun articolo aggiornato"));
        MemoLog->appendPlainText(e.text());
        Errore(QStringLiteral("Errore interno durante la lettura degli archivi:\n\n") + e.text());
        return;
    }
    f.Nascondi();
    f.SbloccaComandi();
    // A cancelled run ends here: the grid is not read again and the completion message is not
    // shown.
    if (UltimoEsito.annullato) {
        MemoLog->appendPlainText(QStringLiteral("Elaborazione annullata: nessun articolo aggiornato"));
        return;
    }
    apriLog();
    Informazione(QStringLiteral("Operazione completata"));
}

void TRicFornitoriPrefForm::ButtonChiudiClick() { close(); }

// Escape closes the window except during a run, whose local objects are still in use by the
// callbacks. False leaves the key unhandled.
bool TRicFornitoriPrefForm::keyPressed(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape || inCorso_) return false;
    close();
    return true;
}

void TRicFornitoriPrefForm::onClose(plat::CloseAction& action)
{
    // Company settings: a user who only reads leaves them as they are.
    try {
        // The order of the tests matters: context and data module are checked before anything is
        // asked of them.
        if (Contesto() && DataModule() && !SolaLetturaProfilo() && Contesto()->IBDatabase1.connected()) {
            DM()->SettaValoreTabX(kCausali, EditCausaliMagazzino->text(), false);
            // Written as "-1" or "0", both of which LeggiSpunta understands when the window opens
            // again.
            DM()->SettaValoreTabX(kPrimoPref, CheckBoxPrimoUltimoAcq->isChecked() ? QStringLiteral("-1")
                                                                                   : QStringLiteral("0"),
                                  false);
        }
    } catch (...) {
        // Closing never fails for the settings.
    }
    // Done even if the settings could not be stored, and before the base class carries on with the
    // closing.
    modelloLog_->setDataset(nullptr);
    QueryLog.close();
    TFinestraModulo::onClose(action);
}

int ApriRicFornPrefFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TRicFornitoriPrefForm>());
}

} // namespace warf

// C linkage keeps the function name unmangled and default visibility keeps it exported even in a
// library built with hidden symbols, so a host can find it by its plain name.
#define ESPORTA extern "C" __attribute__((visibility("default")))

// The fixed 32-bit types keep the call the same for a host written in another language.
ESPORTA int32_t ShowRicFornPrefFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriRicFornPrefFormX(utente, idFinestra);
}
