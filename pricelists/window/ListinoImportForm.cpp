/*
 * Builds the modal window that loads a supplier's price-list file into the archive, and runs the
 * import from it. The button handler checks the fields, then hands over to esegui, which passes
 * them to a TImportatoreListino, shows its progress and log lines, and commits the result. Parsing
 * and writing the rows belong to the importer; the window only decides what to import, and whether
 * to commit. Both work on the second database and transaction of the caller's context. The flag
 * inCorso_ marks a run in progress and holds back closing and a second start.
 */
#include "pricelists/window/ListinoImportForm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>

#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/ImportazioneCSV.h"
#include "pricelists/window/ComponentiFinestra.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }
void informa(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }

// Used both when the window is built and when a run starts, since each tests the connection for
// itself.
const QString kArchivioNonConnesso = QStringLiteral(
    "Archivio del listino non connesso: controllare il parametro \"Directory listino\" dell'utente");

} // namespace

TListinoImportForm::TListinoImportForm(TDataModuleBase** slotDataModule, QWidget* owner)
    : TFinestraModulo(slotDataModule, owner)
{
    setObjectName(QStringLiteral("TListinoImportForm"));
    setCaption(QStringLiteral("Import listino"));
    // Escape closes the window from any of its controls.
    setKeyPreview(true);
    setCentredOnScreen(true);
    resize(720, 560);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ButtonDirImp = PulsanteFinestra(this, QStringLiteral("File import"), "ButtonDirImp");
    EditDirImp = new QLineEdit(this);
    EditDirImp->setObjectName(QStringLiteral("EditDirImp"));
    ButtonCodForn = PulsanteFinestra(this, QStringLiteral("Cod. fornitore"), "ButtonCodForn");
    EditCodForn = new QLineEdit(this);
    EditCodForn->setObjectName(QStringLiteral("EditCodForn"));
    // Qt applies this limit to text set by code too, so a code coming back from a supplier search
    // is cut at ten characters.
    EditCodForn->setMaxLength(10);
    ButtonDataInizioVal = PulsanteFinestra(this, QString::fromUtf8("Data inizio validità"), "ButtonDataInizioVal");
    EditDataInizioVal = new TEditData(this);
    EditDataInizioVal->setObjectName(QStringLiteral("EditDataInizioVal"));
    EditDataInizioVal->setMaxLength(10);
    // Today's date is preset, written by the same platform date functions that later read it back,
    // so the date check passes even if the user leaves the field alone.
    EditDataInizioVal->setText(plat::dateToStr(QDate::currentDate()));
    g->addWidget(ButtonDirImp, 0, 0);
    g->addWidget(EditDirImp, 0, 1, 1, 3);
    g->addWidget(ButtonCodForn, 1, 0);
    g->addWidget(EditCodForn, 1, 1);
    g->addWidget(ButtonDataInizioVal, 2, 0);
    g->addWidget(EditDataInizioVal, 2, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* opzioni = new QHBoxLayout;
    // The order of the labels goes with the ids tested in Modalita(): id 1 is "Aggiungi", the
    // second label. The match group below is tied to ModMatch() in the same way, with ids 1 and 2
    // for the second and third labels.
    RadioGroupModalita = GruppoRadio(this, QStringLiteral("Modalità import"),
                                     {QStringLiteral("Integra aggiornando esistente"), QStringLiteral("Aggiungi")},
                                     GruppoModalita, "RadioGroupModalita");
    RadioGroupModMatch = GruppoRadio(this, QString::fromUtf8("Modalità match"),
                                     {QStringLiteral("Codice1 + estensione"), QStringLiteral("Codice2"),
                                      QStringLiteral("Codice3")},
                                     GruppoModMatch, "RadioGroupModMatch");
    opzioni->addWidget(RadioGroupModalita);
    opzioni->addWidget(RadioGroupModMatch);
    v->addLayout(opzioni);

    auto* comandi = new QHBoxLayout;
    ButtonImp = PulsanteFinestra(this, QStringLiteral("Importa"), "ButtonImp");
    ButtonEsempioCSV = PulsanteFinestra(this, QStringLiteral("Esempio di CSV"), "ButtonEsempioCSV");
    ButtonChiudi = PulsanteFinestra(this, QStringLiteral("Chiudi"), "ButtonChiudi");
    comandi->addWidget(ButtonImp);
    comandi->addWidget(ButtonEsempioCSV);
    comandi->addStretch(1);
    comandi->addWidget(ButtonChiudi);
    v->addLayout(comandi);

    v->addWidget(new QLabel(QStringLiteral("Log"), this));
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(MemoLog, 1);
    ProgressExp = new QProgressBar(this);
    ProgressExp->setObjectName(QStringLiteral("ProgressExp"));
    ProgressExp->setRange(0, 100);
    ProgressExp->setValue(0);
    v->addWidget(ProgressExp);

    connect(ButtonDirImp, &QPushButton::clicked, this, [this] { ButtonDirImpClick(); });
    connect(ButtonCodForn, &QPushButton::clicked, this, [this] { ButtonCodFornClick(); });
    connect(ButtonDataInizioVal, &QPushButton::clicked, this, [this] { ButtonDataInizioValClick(); });
    connect(ButtonImp, &QPushButton::clicked, this, [this] { ButtonImpClick(); });
    connect(ButtonEsempioCSV, &QPushButton::clicked, this, [this] { ButtonEsempioCSVClick(); });
    // Ignored during a run, because esegui still uses this window's log, bar and fields.
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] {
        if (!inCorso_) close();
    });
    // Return walks from the file to the supplier, the date and then the import button; it only
    // moves the focus and starts nothing.
    connect(EditDirImp, &QLineEdit::returnPressed, this, [this] { EditCodForn->setFocus(); });
    connect(EditCodForn, &QLineEdit::returnPressed, this, [this] { EditDataInizioVal->setFocus(); });
    connect(EditDataInizioVal, &QLineEdit::returnPressed, this, [this] { ButtonImp->setFocus(); });
    ComandiScrittura({ButtonImp});

    // The generator must not give an ID that a row already has.
    TTabXForm* ctx = Contesto();
    // A missing context or connection is thrown, so that it ends in the same handler as a failed
    // realignment. The failure is reported but the window still opens; esegui tests the connection
    // again before importing.
    try {
        if (!ctx || !ctx->IBDatabase2.connected()) throw plat::DbError(kArchivioNonConnesso);
        AllineaContatoreListino(ctx->IBDatabase2, ctx->IBTransaction2);
    } catch (const std::exception&) {
        errore(QStringLiteral("Errore interno: impossibile allineare il contatore CONTATOREIDLISTINO"), this);
    }
}

TListinoImportForm::~TListinoImportForm() = default;

// The cast is unchecked: the slot given to the constructor must hold a warehouse data module.
TDataModuleWarf* TListinoImportForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

ModoImportListino TListinoImportForm::Modalita() const
{
    // Any id other than 1 means Integra, including the -1 that QButtonGroup returns when no button
    // is checked.
    return GruppoModalita->checkedId() == 1 ? ModoImportListino::Aggiungi : ModoImportListino::Integra;
}

MatchImportListino TListinoImportForm::ModMatch() const
{
    // Ids 1 and 2 select the second and third code; 0, and -1 for no checked button, fall back to
    // first code plus extension.
    const int i = GruppoModMatch->checkedId();
    return i == 1 ? MatchImportListino::Codice2 : i == 2 ? MatchImportListino::Codice3
                                                         : MatchImportListino::Codice1Estensione;
}

bool TListinoImportForm::keyPressed(QKeyEvent* e)
{
    // True tells the caller that the key was used up. During a run Escape is not handled here, and
    // the method returns false as for other keys.
    if (e->key() == Qt::Key_Escape && !inCorso_) {
        close();
        return true;
    }
    return false;
}

void TListinoImportForm::ButtonDirImpClick()
{
    // A function set in ScegliFileImport replaces the dialog altogether. The dialog starts from
    // the path already in the field.
    const QString scelto =
        ScegliFileImport ? ScegliFileImport()
                         : QFileDialog::getOpenFileName(this, QStringLiteral("Selezionare file import"), EditDirImp->text(),
                                                        QStringLiteral("File csv (*.csv)"));
    // An empty answer means cancelled, so the earlier choice stays.
    if (!scelto.isEmpty()) EditDirImp->setText(scelto);
}

void TListinoImportForm::ButtonCodFornClick()
{
    TTabXForm* ctx = Contesto();
    if (!ctx) return;
    // The supplier comes from one of two searches. The external one is used only when this setting
    // is not "1" and external function 1 is enabled; in all other cases control falls through to
    // the internal picker below.
    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QLatin1String("1")) {
        TDataModuleAzinel azinel(DM()->SlotContesto);
        if (azinel.FunzioneEsternaAbilitata(1)) {
            // The external answer replaces the field whatever it is, whereas the picker below
            // changes it only when ScegliCodice returns true.
            EditCodForn->setText(azinel.RicercaFornitoEst(EditCodForn->text()));
            return;
        }
    }
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    QString codice;
    if (ScegliCodice(Finestre::RicercaFornitore, r, codice)) EditCodForn->setText(codice);
}

void TListinoImportForm::ButtonDataInizioValClick() { EditDataInizioVal->setFocus(); }

void TListinoImportForm::ButtonImpClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    if (EditDirImp->text().isEmpty()) {
        avviso(QStringLiteral("Specificare un file da importare"), this);
        EditDirImp->setFocus();
        return;
    }
    if (EditCodForn->text().isEmpty()) {
        avviso(QStringLiteral("Specificare un codice fornitore"), this);
        EditCodForn->setFocus();
        return;
    }
    QDate d;
    // Here d serves only to prove that the text is a date; esegui reads the field again.
    if (!plat::strToDate(EditDataInizioVal->text(), d)) {
        avviso(QString::fromUtf8("Specificare una data inizio validità valida"), this);
        EditDataInizioVal->setFocus();
        return;
    }
    if (Modalita() == ModoImportListino::Aggiungi)
        ImportAggiungi();
    else
        ImportIntegra();
}

// These two public entry points skip the field checks of ButtonImpClick, so a direct caller must
// have filled in the file, the supplier and a valid date beforehand.
void TListinoImportForm::ImportIntegra() { esegui(ModoImportListino::Integra); }
void TListinoImportForm::ImportAggiungi() { esegui(ModoImportListino::Aggiungi); }

void TListinoImportForm::registra(const QString& riga) { MemoLog->appendPlainText(riga); }

void TListinoImportForm::esegui(ModoImportListino modo)
{
    // Repeated from ButtonImpClick because esegui can also be reached without the button.
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    MemoLog->clear();
    registra(QStringLiteral("Inizio esportazione file"));
    ProgressExp->setValue(0);
    if (!ctx || !ctx->IBDatabase2.connected()) {
        registra(kArchivioNonConnesso);
        errore(kArchivioNonConnesso, this);
        return;
    }
    QDate inizio;
    // The result is not tested, as ButtonImpClick has already parsed the same text.
    plat::strToDate(EditDataInizioVal->text(), inizio);
    // The assignment inCorso_ = true yields the member itself, so f is bound to it and the flag
    // goes on in one step. The destructor turns it off on every return below and on an exception;
    // it therefore stays on while the closing messages are shown.
    struct Guardia {
        bool& f;
        ~Guardia() { f = false; }
    } guardia{inCorso_ = true};
    TImportatoreListino imp(ctx->IBDatabase2, ctx->IBTransaction2);
    imp.Modo = modo;
    imp.Match = ModMatch();
    imp.Fornitore = EditCodForn->text();
    imp.DataInizio = inizio;
    imp.Log = [this](const QString& t) { registra(t); };
    imp.Avanzamento = [this](int p) {
        // Repeated values cost nothing: for 7, 7, 8 the bar is redrawn twice, not three times.
        if (ProgressExp->value() == p) return;
        ProgressExp->setValue(p);
        // repaint() draws at once, without waiting for control to return to the event loop.
        ProgressExp->repaint();
    };
    // The outcome is kept in the member so that it can still be read after the run.
    UltimoEsito = imp.Esegui(EditDirImp->text());
    const TEsitoImportListino& e = UltimoEsito;
    // An interrupted run leaves before the commit below, and the bar stays where it stopped.
    if (e.Interrotta) {
        const QString testo = QStringLiteral("Importazione interrotta alla riga %1: nessun articolo importato")
                                  .arg(e.RigaErrore);
        registra(testo);
        registra(e.Errore);
        errore(testo + QStringLiteral("\n\n") + e.Errore, this);
        return;
    }
    // Only Integra gives this warning, which does not stop the commit.
    if (modo == ModoImportListino::Integra && e.ChiaviVuote > 0)
        registra(QStringLiteral("Attenzione: conteggiati ") + QString::number(e.ChiaviVuote) +
                 QString::fromUtf8(" articoli con campo di riferimento (vedi modalità match impostata) vuoto, è stato "
                                   "quindi inserito un solo articolo fra questi"));
    // The counts are logged before the commit. If that fails, the interruption lines that follow
    // them in the log are the ones that hold.
    registra(QStringLiteral("Articoli importati: ") + QString::number(e.Importati));
    registra(QStringLiteral("Articoli falliti: ") + QString::number(e.Falliti));
    ProgressExp->setValue(ProgressExp->maximum());
    try {
        // The transaction belongs to the context shared with the price-list window, so this
        // commits whatever else is pending in it. The retaining form keeps the transaction open
        // for its other users.
        ctx->IBTransaction2.commitRetaining();
    } catch (const plat::DbError& x) {
        // A failure of the rollback is swallowed so that the commit's own error, held in x, is the
        // one reported.
        try {
            ctx->IBTransaction2.rollbackRetaining();
        } catch (const std::exception&) {
        }
        const QString testo = QStringLiteral("Importazione interrotta alla chiusura: nessun articolo importato");
        registra(testo);
        registra(x.text());
        errore(testo + QStringLiteral("\n\n") + x.text(), this);
        return;
    }
    informa(QStringLiteral("Importazione completata"), this);
}

void TListinoImportForm::ButtonEsempioCSVClick()
{
    QString nome = ScegliFileEsempio ? ScegliFileEsempio()
                                     : QFileDialog::getSaveFileName(this, QStringLiteral("Salva file di esempio CSV"),
                                                                    QString(), QStringLiteral("File csv (*.csv)"));
    if (nome.isEmpty()) return;
    if (!nome.contains(QLatin1Char('.'))) nome += QStringLiteral(".csv");
    // Only ErroreIO is turned into a message here; other exceptions pass on to the caller.
    try {
        TImportazioneCSV::ScriviFileEsempio(nome, RigheEsempioListino());
    } catch (const ErroreIO& e) {
        errore(QStringLiteral("Impossibile scrivere il file di esempio: ") + e.text() +
                   QStringLiteral("\nScegliere un'altra cartella o un altro nome."),
               this);
    }
}

void RegistraAperturaImportaListino()
{
    RegistraApertura(Finestre::ImportaListino, [](TRichiestaApertura& r) {
        // Without a data module the request is dropped silently and no window appears. Nothing is
        // written back into r in either case, so the caller learns no outcome from it.
        if (!r.SlotModulo || !*r.SlotModulo) return;
        std::unique_ptr<TListinoImportForm> f(new TListinoImportForm(r.SlotModulo, r.Padre));
        f->showModal();
    });
}

} // namespace warf
