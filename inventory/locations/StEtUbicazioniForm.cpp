/*
 * Shows the signed-on user's queue of location labels, the CODASTETICUBICAZIONI rows of that user,
 * and lets it be filled, emptied and printed. Locations come in from a query window through
 * RiportaRisposta, which writes them on the context's shared transaction; the preview is then
 * reopened to show them. Printing never hands the queue itself to the label library: the rows are
 * copied into a work table, the library is given a request that selects from it, and the table is
 * dropped afterwards. The work table steps run in short transactions of their own, so they depend
 * on the queue writes having been committed first. The chosen printer and label format are read
 * when the window is built and stored when it closes.
 */
#include "inventory/locations/StEtUbicazioniForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "framework/context/parametri/TabXDati.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TabellaStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informazione(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }
// Any outcome but Yes, such as closing the question, counts as a refusal. The second argument
// picks the preselected button, Yes unless the caller says otherwise.
bool conferma(const QString& t, TPredefinito predefinito = TPredefinito::Si)
{
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(predefinito)) == plat::mrYes;
}

const QString kACapo = QStringLiteral("\r\n");
constexpr int kSituazioneForm = 181;
// This key and the next are read in the constructor and written in onClose; changing either text
// loses the choice users have already stored.
const QString kChiaveStampante = QStringLiteral("StampanteEtichetteUbicazioni");
const QString kChiaveTipo = QStringLiteral("TipoStUbicazioni");
const QString kCodaVuota = QStringLiteral("Nessuna ubicazione presente nella coda di stampa");

// Gives a folder parameter in a form a file name can be appended to: "C:/Warf" becomes "C:/Warf/",
// while a value already ending in a slash stays as it is. An empty parameter stays empty, so the
// resulting path is relative and not rooted at "/".
QString cartella(TTabXForm* ctx, const QString& parametro)
{
    QString c = ctx->GetV(parametro);
    if (!c.isEmpty() && !c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    return c;
}

// A column that is absent from the answer and a column that is NULL both give an invalid QVariant,
// so callers need not tell the two apart. This lets RiportaRisposta accept answers that were
// selected without the classifications.
QVariant valoreOpzionale(plat::Dataset& ds, const char* colonna)
{
    plat::Field* f = ds.findField(QString::fromLatin1(colonna));
    if (!f || f->isNull()) return QVariant();
    return f->asString();
}
} // namespace

// Returns a reference to a function held in a local static, so assigning to it replaces the
// printer source for every window of the process. The double call in the constructor,
// ElencoStampanti()(), fetches the function and then runs it.
TStEtUbicazioniForm::FunzioneStampanti& TStEtUbicazioniForm::ElencoStampanti()
{
    static FunzioneStampanti f = [] { return plat::print::printerEntries(); };
    return f;
}

// Replaceable in the same way as ElencoStampanti. The function gets the user number, the printer
// entry as listed in the combo and the request text, and reports failures through TEsitoKwel.
TStEtUbicazioniForm::FunzioneStampa& TStEtUbicazioniForm::StampaEtichette()
{
    static FunzioneStampa f = [](int utente, const QString& stampante, const QString& richiesta) {
        // The label printer is the default printer while the library prints.
        plat::print::DefaultPrinterSwitch cambio(stampante);
        // When the switch fails the library is not called, so nothing comes out on another
        // printer. The failure travels as ErroreChiamata and is shown by stampaTabella like the
        // other call errors. The switch object has to stay in scope until the call below has
        // returned.
        if (!cambio.ok()) {
            TEsitoKwel e;
            e.Tipo = TEsitoKwel::ErroreChiamata;
            e.Dettaglio = QStringLiteral("Impossibile rendere predefinita la stampante ") +
                          plat::print::printerOfEntry(stampante) + QStringLiteral(": ") + cambio.errorText();
            return e;
        }
        return ChiamaShowKwel11UniFormD(utente, 0, richiesta);
    };
    return f;
}

TStEtUbicazioniForm::TStEtUbicazioniForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TStEtUbicazioniForm"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Stampa etichette ubicazioni"));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;

    auto* l = new QVBoxLayout(this);
    auto* alto = new QGridLayout;
    ComboStampante = new QComboBox(this);
    ComboStampante->setObjectName(QStringLiteral("ComboStampante"));
    ComboStampante->setMinimumWidth(320);
    LabelStampante = EtichettaPulsante(QStringLiteral("Stampante"), ComboStampante, this);
    LabelStampante->setObjectName(QStringLiteral("LabelStampante"));
    alto->addWidget(LabelStampante, 0, 0);
    alto->addWidget(ComboStampante, 0, 1);
    RadioTipoStampa = new TGruppoScelte(QStringLiteral("Tipo stampa"),
                                        {QStringLiteral("Formato 1"), QStringLiteral("Formato 2")},
                                        {QStringLiteral("0"), QStringLiteral("1")}, this);
    RadioTipoStampa->setObjectName(QStringLiteral("RadioTipoStampa"));
    alto->addWidget(RadioTipoStampa, 1, 1, Qt::AlignLeft);
    auto* comandi = new QVBoxLayout;
    ButtonStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    ButtonStampa->setObjectName(QStringLiteral("ButtonStampa"));
    ButtonAzzeraCoda = new QPushButton(QStringLiteral("&Azzera coda"), this);
    ButtonAzzeraCoda->setObjectName(QStringLiteral("ButtonAzzeraCoda"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    comandi->addWidget(ButtonStampa);
    comandi->addWidget(ButtonAzzeraCoda);
    comandi->addWidget(ButtonChiudi);
    comandi->addStretch();
    alto->addLayout(comandi, 0, 2, 2, 1);
    alto->setColumnStretch(1, 1);
    l->addLayout(alto);

    auto* riga = new QHBoxLayout;
    LabelAnteprima = new QLabel(QStringLiteral("Ubicazioni in stampa"), this);
    riga->addWidget(LabelAnteprima);
    riga->addStretch();
    ButtonRiversa = new QToolButton(this);
    ButtonRiversa->setObjectName(QStringLiteral("ButtonRiversa"));
    ButtonRiversa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ButtonRiversa->setToolTip(QStringLiteral("Seleziona con query ubicazioni da mettere in stampa"));
    riga->addWidget(new QLabel(QStringLiteral("Seleziona con query ubicazioni da mettere in stampa"), this));
    riga->addWidget(ButtonRiversa);
    l->addLayout(riga);
    GridAnteprima = new TZynGrid(this);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(GridAnteprima, 1);

    connect(ButtonStampa, &QPushButton::clicked, this, [this] { ButtonStampaClick(); });
    connect(ButtonAzzeraCoda, &QPushButton::clicked, this, [this] { ButtonAzzeraCodaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(ButtonRiversa, &QToolButton::clicked, this, [this] { ButtonRiversaClick(); });
    // Filling and emptying the queue write; printing it only reads.
    ComandiScrittura({ButtonRiversa, ButtonAzzeraCoda});

    // The printers, the stored choice (none when it is no longer listed) and
    // the print type (Formato 1 unless a valid index is stored).
    QStringList stampanti = ElencoStampanti()();
    // Sorting comes before the search below, because the position found in the list is used
    // directly as the combo index. A stored printer that is not listed gives -1, which leaves the
    // combo without a selection, and ButtonStampaClick then asks for a printer.
    stampanti.sort(Qt::CaseInsensitive);
    ComboStampante->addItems(stampanti);
    ComboStampante->setCurrentIndex(int(stampanti.indexOf(DM()->ValoreTabX(kChiaveStampante, true))));
    bool numero = false;
    // Both the conversion and the range are checked: a stored "1" selects Formato 2, while a text
    // that is not a number, "-1" or "7" falls back to index 0, Formato 1.
    const int tipo = DM()->ValoreTabX(kChiaveTipo, true).toInt(&numero);
    RadioTipoStampa->SetItemIndex(numero && tipo >= 0 && tipo < RadioTipoStampa->Count() ? tipo : 0);

    QueryAnteprima.setDatabase(&ctx->IBDatabase1);
    QueryAnteprima.setTransaction(&ctx->IBTransaction1);
    // The order is the same one used when the rows are copied into the work table, so the preview
    // lists the locations in the sequence in which they are copied for printing.
    QueryAnteprima.setSql(QStringLiteral("SELECT MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2 "
                                         "FROM CODASTETICUBICAZIONI WHERE UTENTE = :UTENTE "
                                         "ORDER BY MAGAZZINO, CODICEUBICAZIONE"));
    GridAnteprima->SetSorgenteDati(&QueryAnteprima);
    RiapriAnteprima();
    resize(640, 480);
}

TStEtUbicazioniForm::~TStEtUbicazioniForm() = default;

// The cast is unchecked: the slot given to the constructor must hold a TDataModuleWarf. A null
// module stays null, which onClose tests for.
TDataModuleWarf* TStEtUbicazioniForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Brings the grid in line with the table after a write. The query is closed and opened again
// because the rows already fetched do not follow changes made by other statements. Without a
// connection, it stays closed and the queue then counts as empty.
void TStEtUbicazioniForm::RiapriAnteprima()
{
    TTabXForm* ctx = Contesto();
    try {
        QueryAnteprima.close();
        if (!ctx->IBDatabase1.connected()) return;
        // The transaction belongs to the context and may already be running for other work, so it
        // is started only if needed and is not ended here.
        ctx->IBTransaction1.startIfNeeded();
        QueryAnteprima.setParam(QStringLiteral("UTENTE"), ctx->NumUtente);
        QueryAnteprima.open();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della coda di stampa"),
                           QString::fromUtf8(e.what())));
    }
}

// A closed query counts as empty, so after a failed or skipped opening both printing and emptying
// stop with the empty queue message. The active test comes first so that isEmpty is asked of an
// open query only.
bool TStEtUbicazioniForm::AnteprimaVuota() { return !QueryAnteprima.active() || QueryAnteprima.isEmpty(); }

// Only index 1 selects the second layout; every other index, including -1 for no selection, gives
// the first. With BinDir "C:/Warf" and Formato 2 the result is
// "C:/Warf/Report/UbicazFormato2.LBL".
QString TStEtUbicazioniForm::Layout() const
{
    return cartella(Contesto(), QStringLiteral("BinDir")) +
           (RadioTipoStampa->ItemIndex() == 1 ? QStringLiteral("Report/UbicazFormato2.LBL")
                                              : QStringLiteral("Report/UbicazFormato1.LBL"));
}

// The SELECT takes every column and has no user filter, so the report sees exactly the columns and
// rows that ButtonStampaClick puts into the work table. Changing the table there changes what the
// layouts receive.
QString TStEtUbicazioniForm::RichiestaStampa(const QString& tabella, const QString& layout)
{
    return QStringLiteral("<ZynForm>") + QStringLiteral("<SQLStampa>SELECT * FROM ") + tabella +
           QStringLiteral("</SQLStampa>") + QStringLiteral("<NomeReport>") + layout + QStringLiteral("</NomeReport>") +
           QStringLiteral("<TitoloStampa>Stampa etichette ubicazioni") + QStringLiteral("</TitoloStampa>") +
           QStringLiteral("</ZynForm>");
}

// ------------------------------------------------------------------ filling the queue

void TStEtUbicazioniForm::ButtonRiversaClick()
{
    // The right to write is checked here and again in RiportaRisposta, since the callback is run
    // from the query window's own button, separately from this click.
    if (!ModificaConsentita()) return;
    try {
        // "&Ritorna" beside the answer's "S&trutt." brings its locations into the queue.
        TIBLQueryForm::ApriConRitorno(this, *Contesto(), QStringLiteral("UBICAZIONI"), QStringLiteral("ButtonRitornaCoda"),
                                      [this](TIBLQueryForm& f) { return RiportaRisposta(f.TabRispTmp); }, &query_);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella UBICAZIONI"),
                           QString::fromUtf8(e.what())));
        return;
    }
    RiapriAnteprima();
}

// Answers false when no write was attempted: a run already in progress, no right to write, an
// unusable answer or a refused question. Once the write has been tried it answers true, even if it
// failed and was rolled back.
bool TStEtUbicazioniForm::RiportaRisposta(plat::Dataset& risposta)
{
    // While a run is going on, the progress window still processes events, so a second call could
    // arrive in the middle of the loop and move the same dataset's cursor.
    if (riportando_) return false;
    if (!ModificaConsentita()) return false;
    if (!risposta.active() || risposta.isEmpty()) {
        avviso(QStringLiteral("Nessuna ubicazione da riportare: l'interrogazione non ha prodotto risultati"));
        return false;
    }
    // Warehouse and code are required because together they name a location. The classifications
    // are optional and are read through valoreOpzionale.
    if (!risposta.findField(QStringLiteral("MAGAZZINO")) || !risposta.findField(QStringLiteral("CODICEUBICAZIONE"))) {
        avviso(QStringLiteral("Per riportare le ubicazioni individuate è necessario includere nella selezione dei "
                              "campi \"MAGAZZINO\" e \"CODICEUBICAZIONE\""));
        return false;
    }
    int n = 0;
    try {
        // All rows are fetched before counting so that the count covers the whole answer. The
        // number is shown in the question and is the divisor of the progress percentage; it cannot
        // be zero there, as an empty answer was turned away above.
        risposta.fetchAll();
        n = risposta.recordCount();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dell'interrogazione"),
                           QString::fromUtf8(e.what())));
        return false;
    }
    if (!conferma(QStringLiteral("Riportare le ") + QString::number(n) + QStringLiteral(" ubicazioni individuate ") +
                  QStringLiteral("dall'interrogazione?")))
        return false;

    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    // Without a MATCHING clause Firebird looks for an existing row by the table's primary key, so
    // a row whose key is already queued is updated instead of causing a duplicate key error.
    const QString sql = QStringLiteral(
        "UPDATE OR INSERT INTO CODASTETICUBICAZIONI (UTENTE, MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, "
        "CLASSIFICAZIONE2) VALUES (:UTENTE, :MAGAZZINO, :CODICEUBICAZIONE, :CLASSIFICAZIONE1, :CLASSIFICAZIONE2)");
    // Declared outside the try block so that the handler can still log the values of the row being
    // written when the error occurred.
    ParametriSql valori;
    // The progress window lets events through: the query window (and its
    // answer) stays untouched until the run ends.
    riportando_ = true;
    // The destructor clears the flag and enables the query window on every way out, exceptions
    // included. Without it, a run that ended early would leave riportando_ set and all later calls
    // refused.
    struct Fine {
        TStEtUbicazioniForm* f;
        ~Fine()
        {
            f->riportando_ = false;
            if (f->query_) f->query_->setEnabled(true);
        }
    } fine{this};
    if (query_) query_->setEnabled(false);
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Aggiunta ubicazioni alla coda di stampa . . ."));
    info.show();
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(sql);
        // Prepared once before the loop; each row then only sets new parameter values and
        // executes.
        st.prepare();
        int i = 0;
        // Cancelling is looked at between rows and is not an error: the loop ends and the commit
        // below keeps what was written. If the user cancels while record 40 of 100 is being
        // handled, that row is still stored and 40 rows stay in the queue.
        for (risposta.first(); !risposta.eof() && !info.Annullato; risposta.next()) {
            ++i;
            info.Label2->setText(QStringLiteral("Record ") + QString::number(i) + QStringLiteral(" di ") +
                                 QString::number(n));
            // The division is done in floating point and rounded to the nearest whole number: with
            // three rows the bar goes to 33, 67 and 100.
            info.Avanza(int(std::lround(i * 100.0 / n)));
            plat::Field& magazzino = risposta.fieldByName(QStringLiteral("MAGAZZINO"));
            // The list is rebuilt for each row with all five parameters, so no value of the
            // previous location can remain. A NULL warehouse is passed on as an invalid QVariant,
            // because asInteger would turn it into a number.
            valori = ParametriSql{{QStringLiteral("UTENTE"), QVariant(ctx->NumUtente)},
                      {QStringLiteral("MAGAZZINO"), magazzino.isNull() ? QVariant() : QVariant(magazzino.asInteger())},
                      {QStringLiteral("CODICEUBICAZIONE"), valoreOpzionale(risposta, "CODICEUBICAZIONE")},
                      {QStringLiteral("CLASSIFICAZIONE1"), valoreOpzionale(risposta, "CLASSIFICAZIONE1")},
                      {QStringLiteral("CLASSIFICAZIONE2"), valoreOpzionale(risposta, "CLASSIFICAZIONE2")}};
            for (const auto& v : valori) st.setParam(v.first, v.second);
            st.execute();
        }
        // One commit for the whole run makes it all or nothing when an error occurs. The retaining
        // form stores the rows but keeps the shared transaction active for the other work that
        // uses it.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // Nothing of this run is kept.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        // The failed work has already been rolled back at this point. The progress window is
        // closed next, before the error message, so that it does not stay on screen behind it.
        SalvaErroreSql(sql, valori);
        info.close();
        errore(QStringLiteral("Errore interno durante l'aggiunta alla coda di stampa:") + kACapo +
               QString::fromUtf8(e.what()));
        RiapriAnteprima();
        return true;
    }
    info.close();
    RiapriAnteprima();
    return true;
}

// ------------------------------------------------------------------ emptying the queue

void TStEtUbicazioniForm::ButtonAzzeraCodaClick()
{
    if (!ModificaConsentita()) return;
    if (AnteprimaVuota()) {
        avviso(kCodaVuota);
        return;
    }
    // No is preselected here, unlike in the other questions of this window, so pressing Enter out
    // of habit does not empty the queue.
    if (!conferma(QStringLiteral("Azzerare la coda di stampa?"), TPredefinito::No)) return;
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // The queue table is shared by all users; the condition on UTENTE keeps the others' rows.
        st.setSql(QStringLiteral("DELETE FROM CODASTETICUBICAZIONI WHERE UTENTE = :UTENTE"));
        st.setParam(QStringLiteral("UTENTE"), ctx->NumUtente);
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno durante l'azzeramento della coda di stampa:") + kACapo +
               QString::fromUtf8(e.what()));
        return;
    }
    // Reopened before the message, so the grid already shows the emptied queue while the user
    // reads the confirmation.
    RiapriAnteprima();
    informazione(QStringLiteral("Azzeramento effettuato"));
}

// ------------------------------------------------------------------ printing

bool TStEtUbicazioniForm::eseguiInTransazionePropria(const QString& sql, const QString& messaggio,
                                                     const QString& tabella, const ParametriSql& valori)
{
    TTabXForm* ctx = Contesto();
    // Each statement gets a transaction of its own with a full commit. Firebird makes a created
    // table usable only after its creation is committed, so the CREATE could not share a
    // transaction with the INSERT that follows it.
    plat::Transaction tr;
    tr.setDatabase(&ctx->IBDatabase1);
    try {
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, valori);
        st.execute();
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        // A failure of the rollback itself is ignored, so that the error logged and shown is the
        // one that stopped the statement.
        try { tr.rollback(); } catch (const std::exception&) {}
        SalvaErroreSql(sql, valori);
        // The table name is appended in quotes straight after messaggio, which is why the texts
        // passed in end with a space.
        errore(messaggio + QStringLiteral("\"") + tabella + QStringLiteral("\":") + kACapo + QString::fromUtf8(e.what()));
        return false;
    }
}

// The return value says whether the question could be answered, and esiste holds the answer. On a
// failure esiste is left as it was, so callers test the return value first.
bool TStEtUbicazioniForm::tabellaEsiste(const QString& tabella, bool& esiste)
{
    TTabXForm* ctx = Contesto();
    plat::Transaction tr;
    tr.setDatabase(&ctx->IBDatabase1);
    try {
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // Firebird stores unquoted table names in capitals and this comparison is case sensitive,
        // so the name must be passed in capitals to be found.
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"));
        st.setParam(QStringLiteral("NOME"), tabella);
        st.execQuery();
        esiste = !st.eof() && st.field(0).asInt64() > 0;
        st.close();
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        try { tr.rollback(); } catch (const std::exception&) {}
        errore(QStringLiteral("Errore interno durante l'eliminazione della tabella di appoggio per la stampa \"") +
               tabella + QStringLiteral("\":") + kACapo + QString::fromUtf8(e.what()));
        return false;
    }
}

// Prints a copy of the queue and leaves the queue as it is: the same labels can be printed again
// until the user empties it. The copy is made from the committed rows after the question is
// answered, not from the rows loaded in the grid.
void TStEtUbicazioniForm::ButtonStampaClick()
{
    if (AnteprimaVuota()) {
        avviso(kCodaVuota);
        return;
    }
    if (ComboStampante->currentIndex() < 0 || ComboStampante->currentText().isEmpty()) {
        avviso(QStringLiteral("Per effettuare la stampa è necessario indicare la stampante"));
        ComboStampante->setFocus();
        return;
    }
    if (!conferma(QStringLiteral("Avviare la stampa etichette delle ubicazioni presenti nella coda?"))) return;

    TTabXForm* ctx = Contesto();
    QString tabella;
    {
        // The block ends this transaction before the work table is touched. If no name can be
        // obtained the method returns at once, as there is nothing to drop yet.
        plat::Transaction tr;
        tr.setDatabase(&ctx->IBDatabase1);
        try {
            tr.start();
            tabella = NomeTabellaStampaUtente(ctx->IBDatabase1, tr, ctx->NumUtente);
            tr.commit();
        } catch (const std::exception& e) {
            try { tr.rollback(); } catch (const std::exception&) {}
            errore(TestoErrore(QStringLiteral("Errore interno: generatore KWELCOUNTER non disponibile"),
                               QString::fromUtf8(e.what())));
            return;
        }
    }
    // Set before the first step, so the name remains available after this call even when creating
    // or printing fails.
    UltimaTabella = tabella;
    const QString eliminazione = QStringLiteral("Errore interno durante l'eliminazione della tabella di appoggio per la stampa ");
    const QString drop = QStringLiteral("DROP TABLE ") + tabella;

    // One guarded sequence: the first failure ends it.
    [&] {
        // The steps sit in a lambda so that a return leaves only the sequence: the removal of the
        // work table after it still runs.
        bool esiste = false;
        if (!tabellaEsiste(tabella, esiste)) return;
        // A table of the same name left behind by an earlier print would make the CREATE fail, so
        // it is dropped first.
        if (esiste && !eseguiInTransazionePropria(drop, eliminazione, tabella)) return;
        if (!eseguiInTransazionePropria(
                QStringLiteral("CREATE TABLE ") + tabella +
                    QStringLiteral(" (MAGAZZINO INTEGER, CODICEUBICAZIONE VARCHAR(10), CLASSIFICAZIONE1 VARCHAR(10), "
                                   "CLASSIFICAZIONE2 VARCHAR(10))"),
                QStringLiteral("Errore interno durante la creazione della tabella di appoggio per la stampa "), tabella))
            return;
        // The user filter is applied here because the print request selects the whole work table.
        // A failed copy stops before the library is called, so no partial set of labels is
        // printed.
        if (!eseguiInTransazionePropria(
                QStringLiteral("INSERT INTO ") + tabella +
                    QStringLiteral(" (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2) "
                                   "SELECT MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1, CLASSIFICAZIONE2 "
                                   "FROM CODASTETICUBICAZIONI WHERE UTENTE = :UTENTE "
                                   "ORDER BY MAGAZZINO, CODICEUBICAZIONE"),
                QStringLiteral("Errore interno durante il popolamento della tabella di appoggio per la stampa "), tabella,
                {{QStringLiteral("UTENTE"), ctx->NumUtente}}))
            return;
        stampaTabella(tabella);
    }();

    // Whatever happened, the work table goes.
    bool esiste = false;
    // The existence check avoids a second error message when the sequence failed before creating
    // the table. Since the drop follows directly, the function behind StampaEtichette must not
    // return before the library has finished reading the table.
    if (tabellaEsiste(tabella, esiste) && esiste) eseguiInTransazionePropria(drop, eliminazione, tabella);
}

void TStEtUbicazioniForm::stampaTabella(const QString& tabella)
{
    // Exceptions are turned into an ErroreChiamata outcome, so all failures are reported by the
    // switch below and the caller always goes on to drop the work table.
    TEsitoKwel esito;
    try {
        esito = StampaEtichette()(Contesto()->NumUtente, ComboStampante->currentText(),
                                  RichiestaStampa(tabella, Layout()));
    } catch (const std::exception& e) {
        esito.Tipo = TEsitoKwel::ErroreChiamata;
        esito.Dettaglio = QString::fromUtf8(e.what());
    }
    switch (esito.Tipo) {
    // Success is silent. The switch has no default branch, so a new value of Tipo needs its own
    // case or its failure would go unreported.
    case TEsitoKwel::Eseguito: return;
    case TEsitoKwel::LibreriaMancante: errore(QStringLiteral("Non trovato \"Kwel.dll\"")); return;
    case TEsitoKwel::FunzioneMancante:
        errore(QStringLiteral("Non trovata funzione \"ShowKwel11UniFormD\" in \"Kwel.dll\""));
        return;
    case TEsitoKwel::ErroreChiamata:
        errore(QStringLiteral("Errore nell'accesso alla DLL Kwel") + kACapo + esito.Dettaglio);
        return;
    }
}

void TStEtUbicazioniForm::keyPressEvent(QKeyEvent* e)
{
    // Only the bare key closes the window; Escape with Shift, Ctrl or Alt goes to the base class
    // like the other keys.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TFinestraModulo::keyPressEvent(e);
}

void TStEtUbicazioniForm::onClose(plat::CloseAction& action)
{
    if (TDataModuleWarf* dm = DM()) {
        // Without a selected printer an empty text is stored, so a remembered printer that was no
        // longer listed is forgotten here unless the user picked another.
        dm->SettaValoreTabX(kChiaveStampante, ComboStampante->currentIndex() < 0 ? QString() : ComboStampante->currentText(),
                            true);
        // An unselected group has index -1, which is stored as 0, so the constructor finds a valid
        // format next time.
        dm->SettaValoreTabX(kChiaveTipo, QString::number(std::max(0, RadioTipoStampa->ItemIndex())), true);
    }
    try {
        // An error while closing the query is swallowed so that the base class still gets to
        // finish closing the window.
        QueryAnteprima.close();
    } catch (const std::exception&) {
    }
    TFinestraModulo::onClose(action);
}

} // namespace warf
