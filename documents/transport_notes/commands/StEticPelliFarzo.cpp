/*
 * Prints one raw label for each row of a note that has a serial, and offers the window that starts
 * it. A data set runs the query and steps through the rows, its record reads the fields of the row
 * the statement is on, and the print object checks the settings, fills the template and sends the
 * labels. The window opens a data set of its own for the total shown at the start and a new one at
 * each print, so the two can differ if the note changes in between. Open the data set before
 * counting or printing; printing moves it forward to the end.
 */
#include "documents/transport_notes/commands/StEticPelliFarzo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kChiaveStampante = QStringLiteral("StampanteEtichetteArt");
const QString kNonConsentita = QStringLiteral("Operazione non consentita");
// The placeholders have to match the text of the users' templates. ButtonHelpClick spells the same
// three names out again, so a change here has to be made there too.
const QString kSegnapostoArticolo = QStringLiteral("<CODICEARTICOLO>");
const QString kSegnapostoDescrizione = QStringLiteral("<DESCRIZIONE>");
const QString kSegnapostoSeriale = QStringLiteral("<SERIALE>");

// An exception without text still gives the message box something to show.
QString testoEccezione(const std::exception_ptr& e)
{
    const QString t = plat::exceptionText(e);
    return t.isEmpty() ? QStringLiteral("errore sconosciuto") : t;
}

} // namespace

// ---------------------------------------------------------------- label rows

QString TStEticRecord::campo(int i) const
{
    // No statement, a statement past its last row and a database null all read as empty text, so a
    // row without description still gets its label. The index is the column's position in the
    // SELECT of Apri.
    if (!istruzione_ || istruzione_->eof()) return {};
    const plat::Value v = istruzione_->field(i);
    return v.isNull() ? QString() : v.asString();
}

TStEticDataSet::TStEticDataSet(plat::Database& db, plat::Transaction& tr, QObject* owner)
    : QObject(owner), db_(db), tr_(tr)
{
}

// Defined here because the header only forward declares plat::Statement, and the unique_ptr needs
// the complete type to delete it.
TStEticDataSet::~TStEticDataSet() = default;

void TStEticDataSet::Apri(qint64 idNota)
{
    // One statement serves repeated calls: it is made at the first Apri and closed before it takes
    // the query of another note.
    if (!istruzione_) istruzione_ = std::make_unique<plat::Statement>(&db_, &tr_);
    istruzione_->close();
    tr_.startIfNeeded();
    // The column order is a contract with TStEticRecord, which reads article, description and
    // serial as 0, 1 and 2. NRIGA gives the order in which the labels leave the printer.
    ImpostaIstruzione(*istruzione_,
                      QStringLiteral("SELECT CODICEARTICOLO, DESCRIZIONE, SERIALE FROM RIGHEDDTCAR "
                                     "WHERE CODICEDOCUMENTO = :ID AND SERIALE IS NOT NULL ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), idNota}});
    istruzione_->execQuery();
    // The record only borrows the pointer and the data set keeps ownership. It reads through to
    // the statement's current row, so Successivo has nothing to refresh.
    Record.Collega(istruzione_.get());
}

// ButtonStampaClick counts between Apri and the print, so counting has to leave the statement on
// its first row.
qint64 TStEticDataSet::Conta() { return istruzione_ ? ContaRecordIBSQL(*istruzione_) : 0; }

bool TStEticDataSet::Fine() const { return !istruzione_ || istruzione_->eof(); }

void TStEticDataSet::Successivo()
{
    if (istruzione_ && !istruzione_->eof()) istruzione_->next();
}

// ---------------------------------------------------------------- checks and print

QString TStEticPrint::PercorsoModello() const
{
    // "report" under the bin folder, folder and file found without regard
    // to case.
    return PercorsoModelloEtichettaIn(DirectoryBin, NomeModello());
}

// The first failed check decides the message, and each check on the folder or file relies on the
// one before it. The old text is cleared at the start because the result is simply whether it is
// still empty.
bool TStEticPrint::Verifica(QString& errore) const
{
    errore.clear();
    if (Stampante.trimmed().isEmpty())
        errore = QStringLiteral("Stampante non impostata");
    else if (DirectoryBin.trimmed().isEmpty())
        errore = QStringLiteral("Directory bin non impostata");
    else if (!QFileInfo(DirectoryBin).isDir())
        errore = QStringLiteral("Directory bin \"") + DirectoryBin + QStringLiteral("\" non trovata");
    else if (!QFileInfo(PercorsoModello()).isFile())
        errore = QStringLiteral("Report \"") + PercorsoModello() + QStringLiteral("\" non trovato");
    return errore.isEmpty();
}

// Expects a data set already opened by Apri. With no rows left it sends nothing and returns true,
// so the caller has to refuse an empty note itself.
bool TStEticPrint::Stampa(TStEticDataSet& dati, QString& errore, int* stampate) const
{
    errore.clear();
    if (stampate) *stampate = 0;
    TStampaTermica stampa;
    stampa.CopiaSuClipboard = CopiaSuClipboard;
    // The label printer is named in every job: the user's default printer
    // stays what it is.
    stampa.Stampante = plat::print::printerOfEntry(Stampante);
    const QString percorso = PercorsoModello();
    // Tested again although Verifica looked for the file: the user may have kept the confirmation
    // question open for a while in between.
    if (!stampa.CaricaModello(percorso)) {
        errore = QStringLiteral("Report \"") + percorso + QStringLiteral("\" non trovato");
        return false;
    }
    // The number counts labels and is not NRIGA: rows 1, 2 and 4 print as labels 1, 2 and 3.
    for (int n = 1; !dati.Fine(); ++n) {
        if (PrimaDiEtichetta) PrimaDiEtichetta(n);
        // The template is loaded once, so it has to be restored for each row; otherwise the
        // placeholders replaced for the previous row would no longer be there to fill.
        stampa.Ripristina();
        stampa.Sostituisci(kSegnapostoArticolo, dati.Record.CodiceArticolo());
        stampa.Sostituisci(kSegnapostoDescrizione, dati.Record.Descrizione());
        stampa.Sostituisci(kSegnapostoSeriale, dati.Record.Seriale());
        QString motivo;
        // Labels already sent are not taken back: a refusal at label 3 reports 2 sent. The data
        // set stays on the refused row, but a new print from the window opens the rows again and
        // starts from the first.
        if (!stampa.Stampa(motivo)) {
            // The spooler's own text, with what was sent and what to do.
            errore = QStringLiteral("Etichetta %1 non stampata (%2 già inviate alla stampante)").arg(n).arg(n - 1);
            if (!motivo.isEmpty()) errore += QStringLiteral(": ") + motivo;
            errore += QStringLiteral("\rControllare la stampante e ripetere la stampa");
            return false;
        }
        // Updated only after a label has been accepted, so the count is also right when a later
        // one fails.
        if (stampate) *stampate = n;
        dati.Successivo();
    }
    return true;
}

// ---------------------------------------------------------------- window

TStEticPelliFarzoForm::TStEticPelliFarzoForm(QWidget* owner, qint64 idNota, TDataModuleLert* modulo)
    : plat::Dialog(owner), idNota_(idNota), modulo_(modulo)
{
    setObjectName(QStringLiteral("StEticPelliFarzoForm"));
    setCaption(QStringLiteral("Stampa etichette pelli"));
    ImpostaIconaDocumenti(*this);
    resize(560, 220);

    auto* esterno = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    esterno->addWidget(Panel1);
    auto* l = new QVBoxLayout(Panel1);

    auto* riga = new QHBoxLayout;
    auto* etichettaStampante = new QLabel(QStringLiteral("Stampante"), Panel1);
    ComboStampante = new QComboBox(Panel1);
    ComboStampante->setObjectName(QStringLiteral("ComboStampante"));
    ComboStampante->setMinimumWidth(360);
    etichettaStampante->setBuddy(ComboStampante);
    riga->addWidget(etichettaStampante);
    riga->addWidget(ComboStampante, 1);
    l->addLayout(riga);

    auto* totale = new QHBoxLayout;
    totale->addWidget(new QLabel(QStringLiteral("Totale etichette documento:"), Panel1));
    LabelTotEtic = new QLabel(Panel1);
    LabelTotEtic->setObjectName(QStringLiteral("LabelTotEtic"));
    totale->addWidget(LabelTotEtic);
    totale->addStretch(1);
    l->addLayout(totale);

    CheckClipboard = new QCheckBox(
        QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante (opzione per gli addetti alle "
                       "personalizzazioni)"),
        Panel1);
    CheckClipboard->setObjectName(QStringLiteral("CheckClipboard"));
    l->addWidget(CheckClipboard);
    l->addStretch(1);

    auto* pulsanti = new QHBoxLayout;
    ButtonHelp = PulsanteDialogo(this, QStringLiteral("?"), "ButtonHelp", false);
    ButtonStampa = PulsanteDialogo(this, QStringLiteral("&Stampa"), "ButtonStampa", true);
    ButtonChiudi = PulsanteDialogo(this, QStringLiteral("&Chiudi"), "ButtonChiudi", false);
    pulsanti->addWidget(ButtonHelp);
    pulsanti->addStretch(1);
    pulsanti->addWidget(ButtonStampa);
    pulsanti->addWidget(ButtonChiudi);
    // Adding this layout puts the buttons under Panel1 as well, so disabling the panel during a
    // print also blocks them.
    l->addLayout(pulsanti);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { ButtonStampaClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });

    caricaStampanti();
    // A failed read returns -1 after showing its own error, and the total then reads 0.
    const qint64 n = NumeroEtichette();
    LabelTotEtic->setText(FormattaNumeroFormato(QStringLiteral("###,##0"), double(n < 0 ? 0 : n)));
    ComboStampante->setFocus();
}

void TStEticPelliFarzoForm::caricaStampanti()
{
    // The blank entry at index 0 stands for no choice; Verifica refuses it at print time.
    ComboStampante->addItem(QString());
    QString errore;
    const QStringList voci = plat::print::printerEntries(&errore);
    ComboStampante->addItems(voci);
    // A failed listing does not stop the window from opening; the reason is only in the tooltip.
    if (!errore.isEmpty())
        ComboStampante->setToolTip(QStringLiteral("Elenco stampanti non disponibile: ") + errore);
    QString scelta;
    try {
        if (modulo_) scelta = modulo_->ValoreTabX(kChiaveStampante, true);
    } catch (const std::exception&) {
        scelta.clear();
    }
    // A stored printer that is no longer listed gives -1 from findText, raised here to 0, the
    // blank entry.
    ComboStampante->setCurrentIndex(scelta.isEmpty() ? 0 : std::max(0, ComboStampante->findText(scelta, Qt::MatchExactly)));
}

qint64 TStEticPelliFarzoForm::NumeroEtichette()
{
    if (!modulo_) return 0;
    try {
        TTabXForm* ctx = modulo_->Contesto();
        TransazioneLettura tr(&ctx->IBDatabase1);
        // Declared after the transaction, so the data set and its statement are destroyed before
        // it.
        TStEticDataSet dati(ctx->IBDatabase1, *tr.get());
        dati.Apri(idNota_);
        return dati.Conta();
    } catch (...) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura delle righe del documento"),
                           testoEccezione(std::current_exception())));
        return -1;
    }
}

void TStEticPelliFarzoForm::ButtonHelpClick()
{
    Informazione(QStringLiteral("Nome report: ") + TStEticPrint::NomeModello() +
                 QStringLiteral("\rVariabili riconosciute:\r - <CODICEARTICOLO>\r - <DESCRIZIONE>\r - <SERIALE>\r"
                                "Le variabili vengono valorizzate con il contenuto del testo documento"));
}

void TStEticPelliFarzoForm::ButtonStampaClick()
{
    if (!modulo_) return;
    Panel1->setEnabled(false);
    // Declared outside the try so that the catch can close the wait window before showing its
    // error.
    std::unique_ptr<TFrameDialog> attesa;
    // The panel comes back however the print ends.
    struct Riabilita {
        QWidget* w;
        // Runs on every return below as well as after the catch, so none of those paths has to
        // enable the panel itself.
        ~Riabilita() { w->setEnabled(true); }
    } riabilita{Panel1};
    try {
        TTabXForm* ctx = modulo_->Contesto();
        // The rows as stored now, whatever snapshot the editor reads.
        TransazioneLettura tr(&ctx->IBDatabase1);
        TStEticDataSet dati(ctx->IBDatabase1, *tr.get());
        dati.Apri(idNota_);
        TStEticPrint stampa;
        stampa.DirectoryBin = ctx->CaricaParametro(QStringLiteral("Directory bin")).trimmed();
        // The whole entry is kept here; TStEticPrint::Stampa takes the printer's name out of it.
        stampa.Stampante = ComboStampante->currentText();
        stampa.CopiaSuClipboard = CheckClipboard->isChecked();
        stampa.PrimaDiEtichetta = PrimaDiEtichetta;
        QString errore;
        // An empty note is reported before any printer or folder problem. Verifica's result can be
        // ignored because the text it leaves in errore carries the outcome.
        if (dati.Conta() == 0)
            errore = QStringLiteral("Nessun record da stampare");
        else
            stampa.Verifica(errore);
        if (!errore.isEmpty()) {
            Avviso(kNonConsentita + QStringLiteral("\r") + errore);
            return;
        }
        if (plat::messageDlg(QStringLiteral("Avviare la stampa?"), plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) !=
            plat::mrYes)
            return;
        attesa.reset(CreaFrameDialog(Panel1, QStringLiteral("Stampa in corso"), false));
        const bool riuscita = stampa.Stampa(dati, errore);
        // The wait window goes away before either result message appears.
        attesa.reset();
        if (!riuscita) {
            Avviso(QStringLiteral("Operazione fallita\r") + errore);
            return;
        }
        Informazione(QStringLiteral("Operazione effettuata"));
    } catch (...) {
        attesa.reset();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la stampa delle etichette"),
                           testoEccezione(std::current_exception())));
    }
}

} // namespace warf
