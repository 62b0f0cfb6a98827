/*
 * Keeps a register of reorder runs in INTRIO2, starts the consumption calculations on the selected
 * run and shows their result from RIORDMAG. One field panel class is used twice, read-only beside
 * the list and editable in the edit frame; the list row feeds the first through the dataset
 * signals, and Memorizza writes the second back. The calculations take their input from the stored
 * row, not from the edit panel, and run inside elabora, which blocks the window's commands
 * meanwhile. Two further dialogs hold the default parameters and the filtered analysis list.
 * Settings that outlive a window are read and written as TabX values through the context.
 */
#include "reorder/window/IntRio2Form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "reorder/consumi/Consumi.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Gives an empty string for a null, closed or empty dataset and for a field that does not exist,
// so callers need no checks of their own. Mostra relies on this to clear its panel when given
// nullptr.
QString testo(plat::Dataset* ds, const QString& nome)
{
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    return f ? f->asString() : QString();
}

// Like testo, but a NULL date is caught before the conversion and shown as empty. dateToStr writes
// the text that leggiData later reads back with strToDate, so the two formats must stay in step.
QString testoData(plat::Dataset* ds, const QString& nome)
{
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    if (!f || f->isNull()) return QString();
    return plat::dateToStr(f->value().toDate());
}

// A typed date: NULL when empty; false (the field named) when not a date.
bool leggiData(QLineEdit* e, const QString& etichetta, QVariant& valore)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        // The null variant still carries the QDate type, so an emptied field is saved as a date
        // that is NULL rather than as an untyped value. A text of blanks only ends up here too,
        // because it was trimmed first.
        valore = QVariant(QMetaType(QMetaType::QDate));
        return true;
    }
    QDate d;
    if (!plat::strToDate(t, d)) {
        // The message names the field by its label and the cursor goes back to it. The output
        // value is left as it was, so the caller must give up on false.
        Avviso(QStringLiteral("Attenzione: il campo %1 non contiene una data valida").arg(etichetta));
        e->setFocus();
        return false;
    }
    valore = d;
    return true;
}

// Gives an invalid QDate when the field is missing or NULL. Unlike testo it does not look at the
// dataset itself: the caller must pass an existing one that has a current row.
QDate dataCampo(plat::Dataset* ds, const QString& nome)
{
    plat::Field* f = ds->findField(nome);
    return f && !f->isNull() ? f->value().toDate() : QDate();
}

} // namespace

// ------------------------------------------------------------------ fields

TCampiIntRio2::TCampiIntRio2(bool modificabile, QWidget* parent) : QWidget(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    // Creates a line edit with its object name and read-only state. It starts as a child of the
    // panel; adding it to a group box layout later moves it under that box.
    auto campo = [&](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(!modificabile);
        return e;
    };
    EditID = campo("EditID");
    // The ID stays read-only in the editable panel as well: it is the key of the row, given by
    // ChiediNuovoCodice and never typed.
    EditID->setReadOnly(true);
    EditTitolo = campo("EditTitolo");
    EditTitolo->setMaxLength(64);
    LarghezzaPerCaratteri(EditTitolo, 40, 40);
    EditData = campo("EditData");
    EditFornitore = campo("EditFornitore");
    EditEstensioneCodice = campo("EditEstensioneCodice");
    ButtonFornitore = new QPushButton(QStringLiteral("Fornitore"), this);
    ButtonFornitore->setObjectName(QStringLiteral("ButtonFornitore"));
    ButtonFornitore->setFlat(true);
    ButtonFornitore->setEnabled(modificabile);
    EditFornitoreDesc = new QLabel(this);
    EditFornitoreDesc->setObjectName(QStringLiteral("EditFornitoreDesc"));
    EtichettaDecodifica(EditFornitoreDesc, 24);
    ComboBoxClassif3 = new QComboBox(this);
    ComboBoxClassif3->setObjectName(QStringLiteral("ComboBoxClassif3"));
    ComboBoxClassif3->setEnabled(modificabile);
    int r = 0;
    // Adds a labelled row at r and moves r on. The supplier row below is laid out by hand because
    // a button stands where the label would be, so it has to advance r itself.
    auto riga = [&](const QString& etichetta, QWidget* w, QWidget* oltre = nullptr) {
        g->addWidget(new QLabel(etichetta, this), r, 0);
        g->addWidget(w, r, 1);
        if (oltre) g->addWidget(oltre, r, 2);
        ++r;
    };
    riga(QStringLiteral("ID"), EditID);
    riga(QStringLiteral("Titolo elaborazione"), EditTitolo);
    riga(QStringLiteral("Data"), EditData);
    g->addWidget(ButtonFornitore, r, 0);
    g->addWidget(EditFornitore, r, 1);
    g->addWidget(EditFornitoreDesc, r++, 2);
    riga(QStringLiteral("Estensione codice"), EditEstensioneCodice);
    riga(QStringLiteral("Classificazione3"), ComboBoxClassif3);

    auto* gruppo1 = new QGroupBox(QStringLiteral("Trova articoli coinvolti nei movimenti recenti"), this);
    auto* g1 = new QGridLayout(gruppo1);
    EditCalcMovRecDataInizio = campo("EditCalcMovRecDataInizio");
    EditCalcMovRecDataFine = campo("EditCalcMovRecDataFine");
    g1->addWidget(new QLabel(QStringLiteral("Data inizio"), gruppo1), 0, 0);
    g1->addWidget(EditCalcMovRecDataInizio, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Data fine"), gruppo1), 1, 0);
    g1->addWidget(EditCalcMovRecDataFine, 1, 1);
    // The codes "0" and "1" go as they are into TIPOMOVIMENTIANALIZZATI.
    // ButtonCalcMovRecCalcolaClick compares with "1" to choose customer orders, so changing a code
    // here means changing it there and in SettaPerInserimento.
    RadioTipoMovimentiAnalizzati =
        new TGruppoScelte(QStringLiteral("Tipo movimenti analizzati"),
                          {QStringLiteral("Movimenti scarico vendita"), QStringLiteral("Movimenti ordini clienti")},
                          {QStringLiteral("0"), QStringLiteral("1")}, gruppo1);
    RadioTipoMovimentiAnalizzati->setObjectName(QStringLiteral("RadioTipoMovimentiAnalizzati"));
    RadioTipoMovimentiAnalizzati->SetSolaLettura(!modificabile);
    g1->addWidget(RadioTipoMovimentiAnalizzati, 0, 2, 2, 1);
    g->addWidget(gruppo1, r++, 0, 1, 3);

    auto* gruppo2 = new QGroupBox(QStringLiteral("Calcola trend su articoli mov. Recenti"), this);
    auto* g2 = new QGridLayout(gruppo2);
    EditDataAnalisiInizio = campo("EditDataAnalisiInizio");
    EditDataAnalisiFine = campo("EditDataAnalisiFine");
    g2->addWidget(new QLabel(QStringLiteral("Data analisi inizio"), gruppo2), 0, 0);
    g2->addWidget(EditDataAnalisiInizio, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("Data analisi fine"), gruppo2), 1, 0);
    g2->addWidget(EditDataAnalisiFine, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("(Concorrono al filtro anche gli eventuali Fornitore ed\n"
                                            "Estensione codice specificati sopra)"),
                             gruppo2),
                  0, 2, 2, 1);
    g->addWidget(gruppo2, r++, 0, 1, 3);
    g->setColumnStretch(2, 1);

    // Delays the supplier lookup. Each text change restarts the single-shot timer, so three keys
    // typed 100 ms apart cause one lookup, 200 ms after the last. A setText counts as a change
    // too, so showing another supplier also refreshes the description. The timeout is connected by
    // the window, which has the database.
    TimerFornitore = new QTimer(this);
    TimerFornitore->setInterval(200);
    TimerFornitore->setSingleShot(true);
    connect(EditFornitore, &QLineEdit::textChanged, TimerFornitore, qOverload<>(&QTimer::start));
}

// Fills the panel from the current row of the dataset, or empties it when there is none. Both
// panels use it, so a new column has to be added here as well as in Memorizza.
void TCampiIntRio2::Mostra(plat::Dataset* ds)
{
    EditID->setText(testo(ds, QStringLiteral("ID")));
    EditTitolo->setText(testo(ds, QStringLiteral("TITOLOELABORAZIONE")));
    EditData->setText(testoData(ds, QStringLiteral("DATA")));
    EditFornitore->setText(testo(ds, QStringLiteral("FORNITORE")));
    EditEstensioneCodice->setText(testo(ds, QStringLiteral("ESTENSIONECODICE")));
    const QString c3 = testo(ds, QStringLiteral("CLASSIF3"));
    // findText gives -1 for a value that is not in the list; the selection then falls on item 0,
    // the blank entry VociClassif3 puts first.
    const int i = ComboBoxClassif3->findText(c3);
    ComboBoxClassif3->setCurrentIndex(i >= 0 ? i : 0);
    EditCalcMovRecDataInizio->setText(testoData(ds, QStringLiteral("DATAMOVRECINIZIO")));
    EditCalcMovRecDataFine->setText(testoData(ds, QStringLiteral("DATAMOVRECFINE")));
    RadioTipoMovimentiAnalizzati->SetCodice(testo(ds, QStringLiteral("TIPOMOVIMENTIANALIZZATI")));
    EditDataAnalisiInizio->setText(testoData(ds, QStringLiteral("DATAANALISIINIZIO")));
    EditDataAnalisiFine->setText(testoData(ds, QStringLiteral("DATAANALISIFINE")));
}

// ------------------------------------------------------------------ window

QStringList TIntRio2Form::VociClassif3(const QList<QPair<QString, QString>>& descrizioni)
{
    // The blank entry must stay first, since Mostra falls back on index 0. MOVREC is offered even
    // when the table lacks it, but not twice: A and B give blank, A, B, MOVREC, while A and MOVREC
    // give blank, A, MOVREC. Only the first text of each pair is used.
    QStringList voci{QString()};
    bool movrec = false;
    for (const auto& d : descrizioni) {
        voci << d.first;
        if (d.first == QLatin1String("MOVREC")) movrec = true;
    }
    if (!movrec) voci << QStringLiteral("MOVREC");
    return voci;
}

TIntRio2Form::TIntRio2Form(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraRegistro(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TIntRio2Form"));
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    // Table, key column and numeric key describe the register to the base class; Memorizza passes
    // the same table and key names on to MemorizzaRiga. They are set before InizializzaRegistro
    // runs.
    Tabella = QStringLiteral("INTRIO2");
    CampoChiave = QStringLiteral("ID");
    ChiaveNumerica = true;
    TestoInUso = QStringLiteral(
        "Attenzione: il record selezionato è già soggetto a  modificheda parte di un altro utente. Provare ad aggiornare "
        "la griglia. Se dopo l'aggiornamento questo messaggio riappare, allora si consiglia di provare in un secondo "
        "momento ad eseguire le operazioni di modifica.");
    TestoCodiceInUso = QStringLiteral("Errore interno: impossibile inserire un nuovo record");
    TestoCancellato =
        QStringLiteral("Questo record è già stato cancellato da un altro utente in un'altra sessione di lavoro");
    TestoConfermaEliminazione = QStringLiteral("Conferma la cacellazione del record?");
    Colonne.SettaEtichetta(QStringLiteral("ID"), QStringLiteral("ID"));
    Colonne.SettaEtichetta(QStringLiteral("TITOLOELABORAZIONE"), QStringLiteral("Titolo elaborazione"));
    Colonne.SettaEtichetta(QStringLiteral("FORNITORE"), QStringLiteral("Fornitore"));
    Colonne.SettaEtichetta(QStringLiteral("ESTENSIONECODICE"), QStringLiteral("Estensione codice"));
    Colonne.SettaEtichetta(QStringLiteral("CLASSIF3"), QStringLiteral("Classificazione3"));
    setWindowTitle(QStringLiteral("Riordino - Ditta:") + QStringLiteral(" ") + ctx->Ditta + QStringLiteral(" - Utente: ") +
                   ctx->NomeUtente);
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitIntRio2Form;
    SituazioneGriglia = dm->SitGridIntRio2;

    // Older archives get the two columns added since, each by itself; a
    // column already there is no error.
    if (ctx->IBDatabase1.connected()) {
        // An exception here is dropped on purpose, so an archive that cannot be altered does not
        // keep the window from opening.
        Schema s;
        DichiaraColonneAggiunteConsumi(s);
        try {
            applySchema(ctx->IBDatabase1, s);
        } catch (const std::exception&) {
        }
    }

    auto* f1 = new TFrameRegistroEdit1(this, true);
    auto* f2 = new TFrameRegistroEdit2(this);
    Frame1 = f1;
    Frame2 = f2;
    // Campi1 is the read-only view of the selected row, Campi2 the editable copy. What is typed in
    // Campi2 does not reach Campi1 until the row has been saved and the list shows it.
    Campi1 = new TCampiIntRio2(false, f1->AreaCampi);
    f1->LayoutCampi->addWidget(Campi1, 0, 0);
    Campi2 = new TCampiIntRio2(true, f2->AreaCampi);
    f2->LayoutCampi->addWidget(Campi2, 0, 0);
    const QList<QPushButton*> comandi =
        f1->AggiungiPulsanti({QStringLiteral("Calcola movimenti recenti"), QStringLiteral("Calcola trend"),
                              QStringLiteral("Parametri default"), QStringLiteral("Analizza"), QStringLiteral("Query")},
                             180);
    // The buttons come back in the order of the captions given above, and are picked by position.
    // A caption inserted or moved there shifts these indexes.
    ButtonCalcMovRecCalcola = comandi[0];
    ButtonCalcola = comandi[1];
    ButtonParamDefault = comandi[2];
    ButtonAnalizza = comandi[3];
    ButtonQuery = comandi[4];
    ButtonCalcMovRecCalcola->setObjectName(QStringLiteral("ButtonCalcMovRecCalcola"));
    ButtonCalcola->setObjectName(QStringLiteral("ButtonCalcola"));
    ButtonParamDefault->setObjectName(QStringLiteral("ButtonParamDefault"));
    ButtonAnalizza->setObjectName(QStringLiteral("ButtonAnalizza"));
    ButtonQuery->setObjectName(QStringLiteral("ButtonQuery"));
    CheckBoxResetTabella = new QCheckBox(QStringLiteral("Reset tabella riordino durante calcola trend"), f1->AreaCampi);
    CheckBoxResetTabella->setObjectName(QStringLiteral("CheckBoxResetTabella"));
    f1->LayoutCampi->addWidget(CheckBoxResetTabella, 1, 0);
    ProgressBar1 = new QProgressBar(f1->AreaCampi);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    f1->LayoutCampi->addWidget(ProgressBar1, 2, 0);
    f2->ButtonMemorizza->setToolTip(QStringLiteral("Memorizza solo se sono\nstate fatte delle modifiche"));
    f1->ButtonEdit->setToolTip(QStringLiteral("Edita le informazioni \npresenti nelle \ncaselle bianche"));
    f2->ButtonAnnulla->setToolTip(QStringLiteral("Annulla le modifiche\nsolo se sono state\nappena fatte"));
    f1->ButtonChiudi->setToolTip(QStringLiteral("Chiudi finestra"));

    // The classification-3 values.
    QList<QPair<QString, QString>> descrizioni;
    // If the read fails, the list stays empty and the combo boxes still get the blank entry and
    // MOVREC, so the window remains usable.
    try {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        s.setSql(QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM CLASSIFICAZIONE3 GROUP BY DESCRIZIONE, "
                                "DESCRIZIONE1 ORDER BY DESCRIZIONE"));
        s.execQuery();
        for (; !s.eof(); s.next()) descrizioni << qMakePair(s.field(0).asString(), s.field(1).asString());
    } catch (const std::exception&) {
    }
    const QStringList voci = VociClassif3(descrizioni);
    // Both panels get the same entries, so a value shown in one can be selected in the other. Each
    // timer looks up the supplier of its own panel, which is why c is captured by value.
    for (TCampiIntRio2* c : {Campi1, Campi2}) {
        c->ComboBoxClassif3->addItems(voci);
        connect(c->TimerFornitore, &QTimer::timeout, this,
                [this, c] { c->EditFornitoreDesc->setText(ragSoc(c->EditFornitore->text())); });
    }
    // Only a stored "1" ticks the box; any other value, an empty one included, leaves it clear.
    // onClose writes the state back under the same name.
    CheckBoxResetTabella->setChecked(ctx->ValoreTabX(QStringLiteral("IntRio2ResetTabella"), true) ==
                                     QLatin1String("1"));

    connect(Campi2->ButtonFornitore, &QPushButton::clicked, this, [this] {
        plat::runGuarded(
            [this] {
                TRichiestaApertura r;
                r.SlotContesto = DataModule()->SlotContesto;
                r.SlotModulo = SlotDataModule;
                r.Padre = this;
                QString codice;
                // Putting the chosen code in the field also starts the panel's timer, so the
                // description follows without a call here. When the choice is cancelled the old
                // code stays, and the focus returns to the field in both cases.
                if (ScegliCodice(Finestre::RicercaFornitore, r, codice)) Campi2->EditFornitore->setText(codice);
                Campi2->EditFornitore->setFocus();
            },
            this);
    });
    // Turns a member function into a slot that runs it inside runGuarded, with this window as the
    // owner. Exceptions must not travel through Qt's signal delivery, so new button handlers
    // should be connected this way too.
    auto guardia = [this](auto f) { return [this, f] { plat::runGuarded([this, f] { (this->*f)(); }, this); }; };
    connect(ButtonCalcMovRecCalcola, &QPushButton::clicked, this, guardia(&TIntRio2Form::ButtonCalcMovRecCalcolaClick));
    connect(ButtonCalcola, &QPushButton::clicked, this, guardia(&TIntRio2Form::ButtonCalcolaClick));
    connect(ButtonParamDefault, &QPushButton::clicked, this, guardia(&TIntRio2Form::ButtonParamDefaultClick));
    connect(ButtonAnalizza, &QPushButton::clicked, this, guardia(&TIntRio2Form::ButtonAnalizzaClick));
    connect(ButtonQuery, &QPushButton::clicked, this, guardia(&TIntRio2Form::ButtonQueryClick));
    // Declares to the base class the commands that change data. Analizza and Query are not in the
    // list, as they open views on the results.
    ComandiScrittura({ButtonCalcMovRecCalcola, ButtonCalcola, ButtonParamDefault});

    // Two signals are needed: afterScroll follows a move to another row, dataReset a reload of the
    // whole list. They are connected before InizializzaRegistro, so the signals it may raise
    // already find Campi1 in place.
    connect(&QueryLista, &plat::Dataset::afterScroll, this, [this] { Campi1->Mostra(&QueryLista); });
    connect(&QueryLista, &plat::Dataset::dataReset, this, [this] { Campi1->Mostra(&QueryLista); });
    InizializzaRegistro();
    // Fills the panel once by hand, so that it is right at opening whether or not a signal has
    // come.
    Campi1->Mostra(&QueryLista);
    resize(1000, 720);
}

// Cuts the lambdas before the window is taken apart: a signal sent by QueryLista during
// destruction would otherwise call Mostra on a panel that may be gone.
TIntRio2Form::~TIntRio2Form() { disconnect(&QueryLista, nullptr, this, nullptr); }

// The cast is not checked at run time, so the window must be opened on a slot that holds a
// TDataModuleWarf.
TDataModuleWarf* TIntRio2Form::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Looks up the supplier name for the description label. An empty code is answered without a query
// and an unknown one gives an empty string; apostrophes are taken out of the name found. The panel
// timers call this without runGuarded, so the catch below is what keeps a database error from
// leaving a Qt slot.
QString TIntRio2Form::ragSoc(const QString& codice)
{
    if (codice.isEmpty()) return QString();
    try {
        plat::Statement s(&Contesto()->IBDatabase1, &Contesto()->IBTransaction1);
        ImpostaIstruzione(s, QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"), {{"CODICE", codice}});
        s.execQuery();
        return s.eof() ? QString() : s.field(0).asString().remove(QLatin1Char('\''));
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del fornitore"), QString::fromUtf8(e.what())));
        return QString();
    }
}

// Runs the base rules first and then sets three buttons itself, so its choice is the one that
// lasts. They are enabled only with Modo at 0 and no calculation running. A read-only profile
// keeps Query but loses both calculations. The buttons must exist before the first call.
void TIntRio2Form::SettaggioInterfaccia(int modo)
{
    TFinestraRegistro::SettaggioInterfaccia(modo);
    const bool navigazione = modo == 0 && !elaborazione_;
    for (QWidget* w : {static_cast<QWidget*>(ButtonCalcMovRecCalcola), static_cast<QWidget*>(ButtonCalcola),
                       static_cast<QWidget*>(ButtonQuery)})
        w->setEnabled(navigazione && (w == ButtonQuery || !SolaLetturaProfilo()));
}

bool TIntRio2Form::ChiediNuovoCodice(QString& codice)
{
    Griglia->AnnullaRicerca();
    // The new ID comes from the database generator, not from the highest row, so two users get
    // different numbers. A generator does not go back, so an insertion given up leaves a gap. A
    // negative result means failure, and codice is then left untouched.
    const qint64 n = IncrementaGeneratore(Contesto()->IBDatabase1, QStringLiteral("IDINTRIO2COUNTER"), 1);
    if (n < 0) {
        Errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"));
        return false;
    }
    codice = QString::number(n);
    return true;
}

void TIntRio2Form::SettaPerInserimento(const QString& codice)
{
    // The panel is cleared first, because Mostra empties the ID as well; the new code and the
    // default movement type must be set after it.
    Campi2->Mostra(nullptr);
    Campi2->EditID->setText(codice);
    Campi2->RadioTipoMovimentiAnalizzati->SetCodice(QStringLiteral("0"));
    Campi2->EditTitolo->setFocus();
}

void TIntRio2Form::SettaPerEditazione()
{
    // Copies the current list row into the editable panel, overwriting whatever an earlier edit
    // left there.
    Campi2->Mostra(&QueryLista);
    Campi2->EditTitolo->setFocus();
}

bool TIntRio2Form::Memorizza(const QString& codice, int modo)
{
    TCampiIntRio2* c = Campi2;
    QVariant d, mri, mrf, dai, daf;
    // The five dates are read before anything is written, so a bad one leaves the row as it was.
    // The chain stops at the first failure, so the user gets one warning and the focus stays on
    // that field.
    if (!leggiData(c->EditData, QStringLiteral("Data"), d) ||
        !leggiData(c->EditCalcMovRecDataInizio, QStringLiteral("Data inizio"), mri) ||
        !leggiData(c->EditCalcMovRecDataFine, QStringLiteral("Data fine"), mrf) ||
        !leggiData(c->EditDataAnalisiInizio, QStringLiteral("Data analisi inizio"), dai) ||
        !leggiData(c->EditDataAnalisiFine, QStringLiteral("Data analisi fine"), daf))
        return false;
    // Each name serves both as column and as parameter, so adding a pair here is enough to have it
    // saved. Values are bound, never put in the SQL text; TestoONull takes the texts, and the
    // dates are already QVariants that may be NULL.
    const ParametriSql valori{
        {QStringLiteral("TITOLOELABORAZIONE"), TestoONull(c->EditTitolo->text())},
        {QStringLiteral("DATA"), d},
        {QStringLiteral("FORNITORE"), TestoONull(c->EditFornitore->text().trimmed())},
        {QStringLiteral("ESTENSIONECODICE"), TestoONull(c->EditEstensioneCodice->text().trimmed())},
        {QStringLiteral("CLASSIF3"), TestoONull(c->ComboBoxClassif3->currentText())},
        {QStringLiteral("DATAMOVRECINIZIO"), mri},
        {QStringLiteral("DATAMOVRECFINE"), mrf},
        {QStringLiteral("TIPOMOVIMENTIANALIZZATI"), TestoONull(c->RadioTipoMovimentiAnalizzati->Codice())},
        {QStringLiteral("DATAANALISIINIZIO"), dai},
        {QStringLiteral("DATAANALISIFINE"), daf},
    };
    // Builds the assignments from the list above: TITOLOELABORAZIONE and DATA give
    // "TITOLOELABORAZIONE = :TITOLOELABORAZIONE, DATA = :DATA". The key is bound apart as :CODICE,
    // so no column of that name can join the list.
    QStringList assegnazioni;
    for (const auto& [col, _] : valori) assegnazioni << col + QStringLiteral(" = :") + col;
    const QString sql = QStringLiteral("UPDATE INTRIO2 SET ") + assegnazioni.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ID = :CODICE");
    return MemorizzaRiga(Contesto()->IBDatabase1, Contesto()->IBTransaction1, Tabella, sql, valori, ValoreChiave(codice),
                         modo, &Colonne, &Transazione2, CampoChiave);
}

bool TIntRio2Form::canClose()
{
    // A calculation in progress refuses the closing outright: elabora still uses the window and
    // its widgets until it returns.
    if (elaborazione_) return false;
    if (Modo != 0) {
        const int r = plat::messageDlg(QStringLiteral("Salvare le modifiche prima di chiudere la finestra?"),
                                       plat::MsgType::Confirmation, plat::mbYesNo);
        if (r == plat::mrYes) {
            // MemorizzaClick returns no result here, so Modo tells the outcome. If it is still not
            // 0 the save did not go through, for example because a date was refused, and the
            // window stays open with the typed data.
            MemorizzaClick();
            if (Modo != 0) return false;
        } else {
            AnnullaClick();
        }
    }
    return TFinestraRegistro::canClose();
}

void TIntRio2Form::onClose(plat::CloseAction& action)
{
    // Remembers the reset box for the next opening, where the constructor compares it with "1".
    // The context may be missing by now, so it is tested first.
    if (TTabXForm* ctx = Contesto())
        ctx->SettaValoreTabX(QStringLiteral("IntRio2ResetTabella"),
                             CheckBoxResetTabella->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
    TFinestraRegistro::onClose(action);
}

// ---- the calculations and the dialogs

void TIntRio2Form::elabora(const std::function<bool()>& f)
{
    // The window's commands wait while the run works: nothing starts twice.
    elaborazione_ = true;
    Frame1->setEnabled(false);
    Griglia->setEnabled(false);
    ProgressBar1->setValue(0);
    // The destructor restores the window on every way out, an exception from f included. In that
    // case fatta is still false, so the bar goes back to 0 and the exception travels on to the
    // runGuarded of the button.
    struct Fine {
        TIntRio2Form* w;
        bool fatta = false;
        ~Fine()
        {
            w->elaborazione_ = false;
            w->Frame1->setEnabled(true);
            w->Griglia->setEnabled(true);
            w->ProgressBar1->setValue(fatta ? 100 : 0);
            // Has to come after elaborazione_ is cleared: SettaggioInterfaccia reads that flag and
            // would otherwise leave the calculation buttons disabled.
            w->SettaggioInterfaccia(w->Modo);
        }
    } fine{this};
    // The result of f decides the bar: true fills it to 100, false returns it to 0.
    fine.fatta = f();
}

// Marks the articles moved in the period stored in the selected row. The two dates are passed as
// text, empty when NULL, unlike the QDate values that ButtonCalcolaClick passes.
void TIntRio2Form::ButtonCalcMovRecCalcolaClick()
{
    if (!ModificaConsentita() || elaborazione_) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    plat::Dataset* ds = &QueryLista;
    const QString inizio = testoData(ds, QStringLiteral("DATAMOVRECINIZIO"));
    const QString fine = testoData(ds, QStringLiteral("DATAMOVRECFINE"));
    const bool ordini = testo(ds, QStringLiteral("TIPOMOVIMENTIANALIZZATI")) == QLatin1String("1");
    elabora([&] { return TCalcoloConsumi(*DM()).MarcaMovimentiRecenti(inizio, fine, ordini); });
}

void TIntRio2Form::ButtonCalcolaClick()
{
    // elaborazione_ is tested although the frame is disabled during a run, so a call that comes
    // some other way cannot start a second run inside the first.
    if (!ModificaConsentita() || elaborazione_) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    plat::Dataset* ds = &QueryLista;
    // The request is gathered whole before elabora starts, so the run does not depend on the
    // list's current row. A date not set in the row arrives as an invalid QDate, and an empty
    // supplier, extension or classification as an empty string.
    TAnalisiConsumi a;
    a.Id = testo(ds, QStringLiteral("ID")).toLongLong();
    a.Inizio = dataCampo(ds, QStringLiteral("DATAANALISIINIZIO"));
    a.Fine = dataCampo(ds, QStringLiteral("DATAANALISIFINE"));
    a.Classif3 = testo(ds, QStringLiteral("CLASSIF3"));
    a.Fornitore = testo(ds, QStringLiteral("FORNITORE"));
    a.Estensione = testo(ds, QStringLiteral("ESTENSIONECODICE"));
    a.Reset = CheckBoxResetTabella->isChecked();
    // CalcolaTrend returns a number: a negative one counts as failure, while 0 is still a finished
    // run and fills the bar.
    elabora([&] { return TCalcoloConsumi(*DM()).CalcolaTrend(a) >= 0; });
}

void TIntRio2Form::ButtonParamDefaultClick()
{
    // No row is needed here, unlike the calculations: the parameters are TabX values and do not
    // belong to a single run.
    if (!ModificaConsentita()) return;
    TIntRio2ParamForm f(*DM(), this);
    f.exec();
}

void TIntRio2Form::ButtonAnalizzaClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    // The form gets the ID of the row current at this moment and keeps it. It lives on the stack,
    // which works because showModal returns only when it is closed.
    TIntRio2AnalizzaForm f(SlotDataModule, testo(&QueryLista, QStringLiteral("ID")).toLongLong(), this);
    f.showModal();
}

void TIntRio2Form::ButtonQueryClick()
{
    const TApriQueryTool& apri = ApriQueryTool();
    // The query tool is a callable that may not be set; calling an empty one would fail, so the
    // user is told instead.
    if (!apri) {
        Informazione(TestoQueryToolNonDisponibile());
        return;
    }
    TTabXForm* ctx = Contesto();
    plat::Table t(&ctx->IBDatabase1, &ctx->IBTransaction1);
    t.setTableName(QStringLiteral("RIORDMAG"));
    t.open();
    TRichiestaQueryUtente r;
    // The request points to a Table local to this method, so the tool must have finished with it
    // by the time apri returns.
    r.Tabella = &t;
    r.Database = &ctx->IBDatabase1;
    r.DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    r.DirectoryLavoro = ctx->GetV(QStringLiteral("Archivio"));
    r.Ditta = ctx->Ditta;
    r.EseguiSubito = false;
    apri(r);
}

// ------------------------------------------------------------------ parameters

TIntRio2ParamForm::TIntRio2ParamForm(TDataModuleWarf& dm, QWidget* parent) : plat::Dialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TIntRio2ParamForm"));
    setWindowTitle(QStringLiteral("Parametri"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    TTabXForm* ctx = dm_.Contesto();
    // Creates a field, loads its TabX value and records it in campi_, the list ButtonOkClick
    // checks and saves. A parameter added through this lambda therefore needs no further code.
    auto campo = [&](const char* nome, const QString& etichetta, const char* parametro) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // The row is read once and used for both widgets: adding the label already raises
        // rowCount, so a second reading would put the edit one row lower.
        const int r = g->rowCount();
        g->addWidget(EtichettaPulsante(etichetta, e, this), r, 0);
        g->addWidget(e, r, 1);
        e->setText(ctx->ValoreTabX(QString::fromLatin1(parametro), true));
        // The Mesi flag comes from the caption: "Mesi consegna" is checked as a whole number,
        // "Causali Inc" is free text. Rewording a caption can therefore switch the check on or
        // off.
        campi_.push_back({QString::fromLatin1(parametro), etichetta, e, etichetta.startsWith(QLatin1String("Mesi"))});
        return e;
    };
    EditMesiConsegna = campo("EditMesiConsegna", QStringLiteral("Mesi consegna"), "IntRio2MesiConsegna");
    EditMesiRipetizioneOrdine =
        campo("EditMesiRipetizioneOrdine", QStringLiteral("Mesi ripetizione ordine"), "IntRio2MesiRipOrdine");
    EditMesiAutonomiaMinima =
        campo("EditMesiAutonomiaMinima", QStringLiteral("Mesi autonomia minima"), "IntRio2MesiAutonomiaMin");
    EditMesiAutonomiaDopoRiordino = campo("EditMesiAutonomiaDopoRiordino", QStringLiteral("Mesi autonomia dopo riordino"),
                                          "IntRio2MesiAutonomiaDopoRio");
    EditCausaliInc = campo("EditCausaliInc", QStringLiteral("Causali Inc"), "IntRio2CausaliInc");
    EditCausaliDec = campo("EditCausaliDec", QStringLiteral("Causali Dec"), "IntRio2CausaliDec");
    EditMesiMonitorare = campo("EditMesiMonitorare", QStringLiteral("Mesi da monitorare"), "IntRio2MesiMonitorare");
    EditCauMovRec =
        campo("EditCauMovRec", QStringLiteral("Causale per trovare movimentati recenti"), "IntRio2CauMovRec");
    l->addLayout(RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("OK"), QStringLiteral("Annulla")));
    // Drops the connections from OK to this dialog that the helper may have made. Otherwise OK
    // could close the dialog before ButtonOkClick has checked the values.
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonOkClick(); }, this); });
}

void TIntRio2ParamForm::ButtonOkClick()
{
    // All the fields are checked before the first one is stored, so a wrong number changes no
    // parameter. Months may be left empty; "3" passes, while "-1" and "1.5" are refused because
    // toUInt accepts only an unsigned whole number.
    for (const Campo& c : campi_) {
        const QString t = c.Edit->text().trimmed();
        bool ok = true;
        if (c.Mesi && !t.isEmpty()) t.toUInt(&ok);
        if (!ok) {
            Avviso(QStringLiteral("Attenzione: specificare per \"%1\" un numero intero di mesi").arg(c.Etichetta));
            c.Edit->setFocus();
            c.Edit->selectAll();
            return;
        }
    }
    TTabXForm* ctx = dm_.Contesto();
    // Stores in the order of the fields and stops at the first that fails. The dialog then stays
    // open, and the values stored before that one are not taken back.
    for (const Campo& c : campi_)
        if (!ctx->SettaValoreTabX(c.Parametro, c.Edit->text(), true)) return;
    accept();
}

// ------------------------------------------------------------------ analysis

TIntRio2AnalizzaForm::TIntRio2AnalizzaForm(TDataModuleBase** slotDataModule, qint64 idAnalisi, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent), id_(idAnalisi)
{
    setObjectName(QStringLiteral("TIntRio2AnalizzaForm"));
    setWindowTitle(QStringLiteral("Analizza"));
    TTabXForm* ctx = Contesto();
    auto* dm = static_cast<TDataModuleWarf*>(DataModule());
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitIntRio2AnalizzaForm;
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    // Builds one filter row and restores it from two TabX values, the tick and the limit. The last
    // two arguments are references to the members, so the caller's pointers are set here. The
    // default replaces an empty stored limit only: with nothing stored the customer filter shows
    // 2, while a stored 5 shows 5.
    auto filtro = [&](int r, const QString& titolo, const char* nomeC, const char* nomeE, const char* set,
                      const char* valore, const QString& predefinito, QCheckBox*& c, QLineEdit*& e) {
        c = new QCheckBox(titolo, this);
        c->setObjectName(QString::fromLatin1(nomeC));
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nomeE));
        g->addWidget(c, r, 0);
        g->addWidget(e, r, 1);
        c->setChecked(ctx->ValoreTabX(QString::fromLatin1(set), true) == QLatin1String("1"));
        const QString v = ctx->ValoreTabX(QString::fromLatin1(valore), true);
        e->setText(v.isEmpty() ? predefinito : v);
    };
    filtro(0, QStringLiteral("Escludi numero clienti <"), "CheckBoxEscludiNumeroClienti", "EditEscludiNumeroClienti",
           "IntRio2AnaEscludiNumClientiSet", "IntRio2AnaEscludiNumClienti", QStringLiteral("2"),
           CheckBoxEscludiNumeroClienti, EditEscludiNumeroClienti);
    filtro(1, QStringLiteral("Escludi Q DA RIORD - ORDINIFOR < "), "CheckBoxEscludiQRiordOrdiniFor",
           "EditEscludiQDaRiordOrdiniFor", "IntRio2AnaEscludiQRiordOrdiniSet", "IntRio2AnaEscludiQRiordOrdini",
           QStringLiteral("0"), CheckBoxEscludiQRiordOrdiniFor, EditEscludiQDaRiordOrdiniFor);
    filtro(2, QStringLiteral("Escludi Q UTILE >"), "CheckBoxEscludiQUtile", "EditEscludiQUtile",
           "IntRio2AnaEscludiQUtileSet", "IntRio2AnaEscludiQUtile", QStringLiteral("0"), CheckBoxEscludiQUtile,
           EditEscludiQUtile);
    auto* comandi = new QVBoxLayout;
    ButtonAggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
    ButtonAggiorna->setObjectName(QStringLiteral("ButtonAggiorna"));
    ButtonAnaMag = new QPushButton(QStringLiteral("Ana. Ma&g."), this);
    ButtonAnaMag->setObjectName(QStringLiteral("ButtonAnaMag"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    for (QPushButton* b : {ButtonAggiorna, ButtonAnaMag, ButtonChiudi}) comandi->addWidget(b);
    g->addLayout(comandi, 0, 2, 3, 1);
    g->setColumnStretch(3, 1);
    GridAnalizza = new TZynGrid(this);
    GridAnalizza->setObjectName(QStringLiteral("GridAnalizza"));
    l->addWidget(GridAnalizza, 1);

    QueryAnalizza.setDatabase(&ctx->IBDatabase1);
    QueryAnalizza.setTransaction(&ctx->IBTransaction1);
    GridAnalizza->CodiceProgetto = CodiceProgetto;
    GridAnalizza->SetSituazione(dm->SitGridIntRio2Analizza);
    GridAnalizza->Utente = ctx->NumUtente;
    GridAnalizza->NomeTabella = QStringLiteral("RIORDMAG");
    GridAnalizza->TabellaPiccola = true;
    GridAnalizza->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridAnalizza->Ditta = ctx->Ditta;
    GridAnalizza->SetSorgenteDati(&QueryAnalizza);
    // ricerca_ is true while the grid is searching. Both query hooks below then stand aside, so
    // the query can be closed and reopened for the search without its statement being replaced or
    // the layout saved.
    GridAnalizza->OnInizioRicerca = [this](TZynGrid&) { ricerca_ = true; };
    GridAnalizza->OnFineRicerca = [this](TZynGrid&) { ricerca_ = false; };
    QueryAnalizza.beforeOpen = [this](plat::Dataset&) {
        if (ricerca_) return;
        // Outside a search, every opening takes its statement from sql_. Whoever opens the query
        // must set sql_ first; SQL put directly in QueryAnalizza would be overwritten here.
        ImpostaIstruzione(QueryAnalizza, sql_.Testo, sql_.Parametri);
        // componi starts each condition on a new line, so the split gives one line for the base
        // query and one for each active filter: two filters make three lines.
        GridAnalizza->SQLIniziale = sql_.Testo.split(QLatin1Char('\n'));
        GridAnalizza->CaricaAspettoGriglia();
    };
    QueryAnalizza.beforeClose = [this](plat::Dataset&) {
        // Saves the grid layout before the rows go away, and the hook above loads it again at the
        // next opening. This is how column changes survive an Aggiorna.
        if (!ricerca_ && QueryAnalizza.active()) GridAnalizza->SalvaAspettoGriglia();
    };
    connect(ButtonAggiorna, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { Aggiorna(); }, this); });
    connect(ButtonAnaMag, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonAnaMagClick(); }, this); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // A number that is not one opens the list without the filter: the
    // warning has said so.
    if (!Aggiorna()) {
        // When componi refuses a limit, Aggiorna has not touched sql_, which is still empty at
        // this point, so the plain statement must be set before opening. It has to stay the same
        // as the base text in componi.
        sql_.Testo = QStringLiteral("SELECT * FROM RIORDMAG WHERE (IDINTRIO2 = :ID)");
        sql_.Parametri = {{QStringLiteral("ID"), id_}};
        QueryAnalizza.open();
    }
    resize(900, 600);
}

TIntRio2AnalizzaForm::~TIntRio2AnalizzaForm()
{
    // The order matters: the grid lets go of the query first, then the hook is removed, because it
    // would use the grid while the window is being destroyed. Only then is the query closed.
    GridAnalizza->SetSorgenteDati(nullptr);
    QueryAnalizza.beforeClose = nullptr;
    QueryAnalizza.close();
}

// Builds the statement in the caller's object and returns false at the first limit that is not a
// number. The object may then hold part of the conditions, so it must not be used.
bool TIntRio2AnalizzaForm::componi(TFrammentoSql& sql)
{
    sql.Testo = QStringLiteral("SELECT * FROM RIORDMAG WHERE (IDINTRIO2 = :ID)");
    sql.Parametri = {{QStringLiteral("ID"), id_}};
    struct Filtro {
        QCheckBox* c;
        QLineEdit* e;
        const char* condizione;
        const char* nome;
    } filtri[] = {
        {CheckBoxEscludiNumeroClienti, EditEscludiNumeroClienti, "NUMEROCLIENTI >= :N1", "N1"},
        {CheckBoxEscludiQRiordOrdiniFor, EditEscludiQDaRiordOrdiniFor,
         "(QUANTITADARIORDINARE - COALESCE(ORDINIFOR, 0)) >= :N2", "N2"},
        {CheckBoxEscludiQUtile, EditEscludiQUtile, "QUANTITAUTILE <= :N3", "N3"},
    };
    for (const Filtro& f : filtri) {
        // An unticked filter is skipped before its text is read, so a wrong number there neither
        // warns nor stops the list.
        if (!f.c->isChecked()) continue;
        double n = 0;
        if (!plat::strToFloat(f.e->text(), n)) {
            Avviso(QStringLiteral("Attenzione: il valore del filtro \"%1\" non è un numero")
                       .arg(f.c->text().trimmed()));
            f.e->setFocus();
            return false;
        }
        // Condition and parameter are added together, so the statement never names a parameter
        // without a value. With the first filter ticked, the text gains "AND (NUMEROCLIENTI >=
        // :N1)" on a line of its own.
        sql.Testo += QStringLiteral("\nAND (") + QString::fromLatin1(f.condizione) + QLatin1Char(')');
        sql.Parametri.emplace_back(QString::fromLatin1(f.nome), n);
    }
    return true;
}

bool TIntRio2AnalizzaForm::Aggiorna()
{
    TFrammentoSql sql;
    // The statement is built in a local object, so a refused limit leaves sql_ and the list on
    // screen as they were.
    if (!componi(sql)) return false;
    // sql_ has to be replaced before the opening, since beforeOpen reads it. The close in between
    // lets beforeClose save the layout of the list shown so far.
    sql_ = sql;
    QueryAnalizza.close();
    try {
        QueryAnalizza.open();
    } catch (const std::exception& e) {
        // After a failed opening the error is shown and false returned; the previous list is
        // already closed by then.
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"),
                           QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

void TIntRio2AnalizzaForm::ButtonAnaMagClick()
{
    // The article to show comes from the current row, so with a closed or empty list the button
    // does nothing.
    if (!QueryAnalizza.active() || QueryAnalizza.isEmpty()) return;
    TRichiestaApertura r;
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("ConsultazioneSenzaEquivalenze");
    // Code and extension are passed together, both from the same row, to identify the article in
    // the search window.
    r.Codice = testo(&QueryAnalizza, QStringLiteral("CODICEARTICOLO"));
    r.Estensione = testo(&QueryAnalizza, QStringLiteral("ESTENSIONECODICE"));
    ApriFinestra(Finestre::RicercaArticolo, r);
}

void TIntRio2AnalizzaForm::onClose(plat::CloseAction& action)
{
    TTabXForm* ctx = Contesto();
    auto uno = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    // Saves the filters under the names the constructor reads. The limits are stored as typed,
    // without a check: a ticked filter left with a text that is not a number makes the next
    // opening warn and show the unfiltered list.
    ctx->SettaValoreTabX(QStringLiteral("IntRio2AnaEscludiNumClientiSet"), uno(CheckBoxEscludiNumeroClienti), true);
    ctx->SettaValoreTabX(QStringLiteral("IntRio2AnaEscludiNumClienti"), EditEscludiNumeroClienti->text(), true);
    ctx->SettaValoreTabX(QStringLiteral("IntRio2AnaEscludiQRiordOrdiniSet"), uno(CheckBoxEscludiQRiordOrdiniFor), true);
    ctx->SettaValoreTabX(QStringLiteral("IntRio2AnaEscludiQRiordOrdini"), EditEscludiQDaRiordOrdiniFor->text(), true);
    ctx->SettaValoreTabX(QStringLiteral("IntRio2AnaEscludiQUtileSet"), uno(CheckBoxEscludiQUtile), true);
    ctx->SettaValoreTabX(QStringLiteral("IntRio2AnaEscludiQUtile"), EditEscludiQUtile->text(), true);
    TFinestraModulo::onClose(action);
}

} // namespace warf
