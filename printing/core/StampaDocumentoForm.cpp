/*
 * Builds the options and buttons dialog of a document print and carries each action from the click
 * to the cleanup. An action picks the printer, has PopolaTabelle fill the session's print tables,
 * composes a request from the descriptor's sequence and sends it through the replaceable sender,
 * then deletes the session. The session code, the chosen printer and the number of copies are
 * state shared by these steps, so the tables are filled before the request is composed and the
 * session outlives the sending. The archive PDF and the PDF export follow shorter forms of the
 * same path, under the same running flag.
 */
#include "printing/core/StampaDocumentoForm.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

#include "documents/core/lert/DMLert.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/print/RawPrinter.h"
#include "platform/qr/QrCode.h"
#include "platform/siblings/SiblingLibrary.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// Returns a reference to one function-local object, so assigning to the result replaces the sender
// for every later request of the process. All the actions here reach it through invia.
TInvioStampa& InvioStampaSostituibile()
{
    static TInvioStampa invio = [](int utente, const QString& richiesta) {
        return ChiamaShowKwel11UniFormD(utente, 0, richiesta);
    };
    return invio;
}

namespace {

// Rows per page: a value of none or below (where a print allows it) puts
// every row on one page, and says so instead of showing a bare 0.
class SpinRighePerPagina : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // With the minimum of 1 set by the constructor this wording cannot appear; a print has to
    // lower the minimum to 0 or below to offer it.
    QString textFromValue(int v) const override
    {
        return v > 0 ? QSpinBox::textFromValue(v) : QStringLiteral("tutte in una pagina");
    }
    // The wording holds no number for QSpinBox to parse, so it is mapped back to 0 here. Comparing
    // with textFromValue(0) keeps both directions on the same text.
    int valueFromText(const QString& t) const override
    {
        return t == textFromValue(0) ? 0 : QSpinBox::valueFromText(t);
    }
    // While the minimum allows 0, any beginning of the wording can be typed: "tut" is
    // Intermediate, the whole phrase is Acceptable, and an emptied field is Intermediate too.
    // Everything else is left to the numeric check.
    QValidator::State validate(QString& t, int& pos) const override
    {
        if (minimum() <= 0 && textFromValue(0).startsWith(t)) return t == textFromValue(0) ? QValidator::Acceptable
                                                                                              : QValidator::Intermediate;
        return QSpinBox::validate(t, pos);
    }
};

QSpinBox* spin(int da, int a, int valore, QWidget* padre)
{
    auto* s = new QSpinBox(padre);
    // The range comes before the value: a new QSpinBox spans 0 to 99 and would clamp a larger
    // value set first.
    s->setRange(da, a);
    s->setValue(valore);
    return s;
}

// A file as it was before a request: whether it was there and when it was
// last written.
struct TStatoFile {
    bool esiste = false;
    QDateTime scritto;
};
// An empty path gives a state that does not exist, so callers may pass the path of an action that
// archives nothing.
TStatoFile statoFile(const QString& percorso)
{
    const QFileInfo f(percorso);
    return {f.isFile(), f.isFile() ? f.lastModified() : QDateTime()};
}
// The request wrote the file: it is there now and was not, or is newer.
bool scrittoDopo(const TStatoFile& prima, const QString& percorso)
{
    // Any different time counts as written, an earlier one too, because the times are compared for
    // inequality and not for order.
    const TStatoFile dopo = statoFile(percorso);
    return dopo.esiste && (!prima.esiste || dopo.scritto != prima.scritto);
}

// Clears the running flag at the end of an action, whatever happens.
struct Occupato {
    // Sets the flag without looking at its old value, so callers test it first and return; a
    // nested guard would clear it while the outer action is still running. The flag is held by
    // reference and must outlive the guard.
    explicit Occupato(bool& f) : flag(f) { flag = true; }
    ~Occupato() { flag = false; }
    bool& flag;
};

// Gives forward slashes and one at the end, so a file name can be appended directly: "C:\Pdf"
// becomes "C:/Pdf/". An empty folder stays empty, as a lone slash would mean the root.
QString conSeparatore(QString cartella)
{
    cartella.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return cartella;
}

} // namespace

// The context is reached through dm already in here, so it must not be null. Controls hidden at
// the start keep their grid row, and showing one later does not renumber the others.
TStampaDocumentoForm::TStampaDocumentoForm(QWidget* owner, const TDescrittoreStampa& descrittore, TDataModuleLert* dm)
    : plat::Dialog(owner), descrittore_(descrittore), dm_(dm)
{
    setCaption(descrittore.Caption);
    setCentredOnScreen(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* principale = new QHBoxLayout(this);
    GroupOpzioni = new QGroupBox(QStringLiteral("Opzioni"), this);
    LayoutOpzioni = new QGridLayout(GroupOpzioni);
    principale->addWidget(GroupOpzioni, 1);
    LayoutPulsanti = new QVBoxLayout;
    principale->addLayout(LayoutPulsanti);

    // Creates a button, appends it to the column and connects it to a member function, so the
    // order of the calls below is the order on screen. Without setAutoDefault(false), Enter in an
    // option field could press one of the buttons.
    auto pulsante = [&](const QString& testo, void (TStampaDocumentoForm::*clic)()) {
        auto* b = new QPushButton(testo, this);
        b->setAutoDefault(false);
        LayoutPulsanti->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    ButtonAnteprima = pulsante(QStringLiteral("&Anteprima"), &TStampaDocumentoForm::ButtonAnteprimaClick);
    ButtonStampa = pulsante(QStringLiteral("&Stampa"), &TStampaDocumentoForm::ButtonStampaClick);
    ButtonStampaMultiOpz = pulsante(QStringLiteral("Stampa &Multiop."), &TStampaDocumentoForm::ButtonStampaMultiOpzClick);
    ButtonEdita = pulsante(QStringLiteral("&Edita Report"), &TStampaDocumentoForm::ButtonEditaClick);
    ButtonMailConPdf = pulsante(QStringLiteral("Mail Con &PDF"), &TStampaDocumentoForm::ButtonMailConPdfClick);
    ButtonMailConXls = pulsante(QStringLiteral("&Mail Con &XLS"), &TStampaDocumentoForm::ButtonMailConXlsClick);
    ButtonImpoMail = pulsante(QStringLiteral("Imposta&z. Mail"), &TStampaDocumentoForm::ButtonImpoMailClick);
    ButtonExportPDF = pulsante(QStringLiteral("Export PDF"), &TStampaDocumentoForm::ButtonExportPDFClick);
    LayoutPulsanti->addStretch(1);
    ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), &TStampaDocumentoForm::ButtonChiudiClick);

    int r = 0;
    LabelRighePerPag = new QLabel(QStringLiteral("Righe per pagina"), GroupOpzioni);
    EditRighePerPag = new SpinRighePerPagina(GroupOpzioni);
    EditRighePerPag->setRange(1, 99);
    EditRighePerPag->setValue(25);
    LayoutOpzioni->addWidget(LabelRighePerPag, r, 0);
    LayoutOpzioni->addWidget(EditRighePerPag, r++, 1);
    LabelNCopie = new QLabel(QStringLiteral("N° copie:"), GroupOpzioni);
    SpinNCopie = spin(1, 99, 1, GroupOpzioni);
    LayoutOpzioni->addWidget(LabelNCopie, r, 0);
    LayoutOpzioni->addWidget(SpinNCopie, r++, 1);
    LabelNCopie->hide();
    SpinNCopie->hide();
    CheckRaggruppaArticoli = new QCheckBox(QStringLiteral("Raggruppa articoli"), GroupOpzioni);
    CheckRaggruppaArticoli->setChecked(true);
    CheckRaggruppaArticoli->hide();
    LayoutOpzioni->addWidget(CheckRaggruppaArticoli, r++, 0, 1, 2);
    CheckStampaEtichetta = new QCheckBox(QStringLiteral("Stampa etichetta"), GroupOpzioni);
    LayoutOpzioni->addWidget(CheckStampaEtichetta, r++, 0, 1, 2);
    LabelNumEtichette = new QLabel(QStringLiteral("Etichette da stampare per colli n°"), GroupOpzioni);
    EditNumEtichette = spin(1, 999, 1, GroupOpzioni);
    LayoutOpzioni->addWidget(LabelNumEtichette, r, 0);
    LayoutOpzioni->addWidget(EditNumEtichette, r++, 1);
    LabelCopieEticPerCollo = new QLabel(QStringLiteral("Copie etichette per collo"), GroupOpzioni);
    EditCopieEticPerCollo = spin(1, 999, 1, GroupOpzioni);
    LayoutOpzioni->addWidget(LabelCopieEticPerCollo, r, 0);
    LayoutOpzioni->addWidget(EditCopieEticPerCollo, r++, 1);
    LabelPrezziInDDT = new QLabel(GroupOpzioni);
    LabelPrezziInDDT->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    LayoutOpzioni->addWidget(LabelPrezziInDDT, r++, 0, 1, 2);
    CheckMettiPrezzi = new QCheckBox(QStringLiteral("Metti prezzi"), GroupOpzioni);
    CheckNascondiSconti = new QCheckBox(QStringLiteral("Nascondi sconti"), GroupOpzioni);
    CheckNascondiIntestazione = new QCheckBox(QStringLiteral("Nascondi intestazione"), GroupOpzioni);
    for (QCheckBox* c : {CheckMettiPrezzi, CheckNascondiSconti, CheckNascondiIntestazione}) LayoutOpzioni->addWidget(c, r++, 0, 1, 2);
    RadioOrdinamento = new TRadioGroup(QStringLiteral(" Ordinamento "),
                                       {QStringLiteral("Normale"), QStringLiteral("Per codice"), QStringLiteral("Per ubicazione")},
                                       1, GroupOpzioni);
    RadioOrdinamento->setItemIndex(0);
    RadioOrdinamento->hide();
    LayoutOpzioni->addWidget(RadioOrdinamento, r++, 0, 1, 2);

    SolaLettura = DirittiUtente(Contesto()).SolaLettura();
    // The two click handlers test SolaLettura again and show a message, so a call that does not
    // come from the enabled button is stopped as well.
    for (QPushButton* b : {ButtonEdita, ButtonImpoMail}) b->setEnabled(!SolaLettura);

    connect(EditRighePerPag, &QSpinBox::valueChanged, this, [this](int v) { RighePerPagina = v > 0 ? v : 25; });
    plat::installHandlerGuard();
}

// The image must stay on disk while a report may read it, so it goes with the dialog, or earlier
// when GeneraFileQRCode makes a new one.
TStampaDocumentoForm::~TStampaDocumentoForm() { EliminaFileQRCode(); }

void TStampaDocumentoForm::ButtonEditaClick()
{
    if (SolaLettura) {
        Avviso(kUtenteNonAbilitato);
        return;
    }
    Esegui(TAzioneStampa::Edita);
}

void TStampaDocumentoForm::ButtonImpoMailClick()
{
    if (SolaLettura) Avviso(kUtenteNonAbilitato);
}

TTabXForm* TStampaDocumentoForm::Contesto() const { return dm_->Contesto(); }

// BinDir is joined without adding a separator, so its value has to end with one: "C:/App/" and
// "DDT" give "C:/App/Report/DDT.LST".
QString TStampaDocumentoForm::FileReport(const QString& nome) const
{
    return Contesto()->GetV(QStringLiteral("BinDir")) + QStringLiteral("Report/") + nome + QStringLiteral(".LST");
}

// The document type's NRREPORTDEF chooses which of the line's three report columns is used: "2"
// takes REPORT2, while NULL or any value other than "2" and "3" takes REPORT1. The left joins keep
// the row when the line or the type is missing. A blank name, or no row at all, falls back to
// predefinito.
QString TStampaDocumentoForm::ReportDellaLinea(const QString& predefinito)
{
    const QVariantMap r = LeggiRiga(Contesto(),
                                    QStringLiteral("SELECT L.REPORT1, L.REPORT2, L.REPORT3, T.NRREPORTDEF FROM ") +
                                        checkedIdentifier(TabellaDocumento) +
                                        QStringLiteral(" A LEFT JOIN LINEE L ON L.NOME = A.LINEA "
                                                       "LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = A.TIPODOCUMENTO WHERE A.ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    QString n = r.value(QStringLiteral("NRREPORTDEF")).toString().trimmed();
    if (n != QLatin1String("2") && n != QLatin1String("3")) n = QStringLiteral("1");
    const QString nome = r.value(QStringLiteral("REPORT") + n).toString().trimmed();
    return FileReport(nome.isEmpty() ? predefinito : nome);
}

// Firebird stores unquoted names in upper case, so the name is raised before the comparison; a
// table created with a quoted lower-case name is not found. Views are listed in RDB$RELATIONS as
// well and count as present.
bool TStampaDocumentoForm::VerificaEsistenzaTabella(const QString& nome)
{
    return !LeggiRiga(Contesto(), QStringLiteral("SELECT 1 AS C FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
                      {{QStringLiteral("N"), nome.toUpper()}}).isEmpty();
}

void TStampaDocumentoForm::CaricaIcona()
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
}

// SalvaNRigheReport selects one of two stores for the number, and SalvaRighePerPagina makes the
// same test. Change both together, or the value is read from a place where it was not saved. A
// missing, zero or negative number gives 25.
int TStampaDocumentoForm::LeggiRighePerPagina(const QString& chiave)
{
    const bool qorvine = dm_->ValoreTabX(QStringLiteral("SalvaNRigheReport"), false).trimmed() == QLatin1String("qorvine");
    const int n = InteroStampa(qorvine ? Contesto()->CaricaParametro(chiave) : dm_->ValoreTabX(chiave, true), 0);
    return n > 0 ? n : 25;
}

// Saves the RighePerPagina member and not the field's text; zero or less is written as 25, the
// same fallback the reading uses.
void TStampaDocumentoForm::SalvaRighePerPagina(const QString& chiave)
{
    const QString righe = QString::number(RighePerPagina > 0 ? RighePerPagina : 25);
    if (dm_->ValoreTabX(QStringLiteral("SalvaNRigheReport"), false).trimmed() == QLatin1String("qorvine"))
        Contesto()->ScriviParametroQorvine(Contesto()->Ditta, chiave, righe);
    else dm_->SettaValoreTabX(chiave, righe, true);
}

void TStampaDocumentoForm::LeggiStampanti(const QString& chiaveDocumento)
{
    StampanteDefault = dm_->ValoreTabX(QStringLiteral("StampanteDefaultDoc"), true).trimmed();
    StampanteDocumento = dm_->ValoreTabX(chiaveDocumento, true).trimmed();
    // The system printer as it is at this moment. scegliStampante later treats a choice equal to
    // this entry as no change.
    DevicePredefinito = plat::print::defaultPrinterEntry();
    if (DevicePredefinito.isEmpty()) DevicePredefinito = QStringLiteral(",,,");
    const QString nonValida = QStringLiteral("Attenzione! È stata impostata una stampante non valida.") + QLatin1Char('\n') +
                              QStringLiteral("Verrà utilizzata la stampante predefinita di sistema");
    if (!StampanteDocumento.isEmpty()) {
        if (!dm_->VerificaEsistenzaStampante(StampanteDocumento)) {
            StampanteDocumento.clear();
            Avviso(nonValida);
        }
    } else if (!StampanteDefault.isEmpty() && !dm_->VerificaEsistenzaStampante(StampanteDefault)) {
        StampanteDefault.clear();
        Avviso(nonValida);
    }
}

// Passing DevicePredefinito is the way to undo an earlier choice. While a printer is set here,
// invia adds its queue to every request it sends.
void TStampaDocumentoForm::SettaStampantePredefinita(const QString& stampante)
{
    if (stampante.isEmpty() || stampante == DevicePredefinito) stampante_.Ripristina();
    else stampante_.Imposta(stampante);
}

// The old session is destroyed before the new one is created, and CodiceSessione is filled last,
// so a failure on the way leaves no code of an earlier session behind. The two table names must be
// set before the call. The reference returned is valid until the next call or until
// EliminaSessioneStampa.
TSessioneStampa& TStampaDocumentoForm::NuovaSessione(TEliminazioneSessione politica)
{
    sessione_.reset();
    CodiceSessione.clear();
    sessione_ = std::make_unique<TSessioneStampa>(Contesto(), politica);
    sessione_->UsaTabella(TabellaStampaTestate);
    sessione_->UsaTabella(TabellaStampaRighe);
    CodiceSessione = QString::number(sessione_->Codice());
    return *sessione_;
}

// The pointer is empty on return even when the deletion failed, so the same session is not deleted
// twice through it. No session counts as success; each error text gets its own message.
bool EliminaSessione(std::unique_ptr<TSessioneStampa>& sessione)
{
    if (!sessione) return true;
    QStringList testi;
    const bool ok = sessione->Pulisci(nullptr, &testi);
    if (!ok)
        for (const QString& t : testi)
            Errore(QStringLiteral("Errore interno durante l'azzeramento della tabella di appoggio testate per la stampa:") +
                   QLatin1Char('\n') + t);
    sessione.reset();
    return ok;
}

// DopoEliminazioneSessione receives the outcome, and is not called when there was no session to
// delete.
void TStampaDocumentoForm::EliminaSessioneStampa()
{
    if (!sessione_ || CodiceSessione.isEmpty()) return;
    DopoEliminazioneSessione(EliminaSessione(sessione_));
}

// False means the document was not marked, either for a read-only profile or after a failed
// update, which has already shown its message.
bool TStampaDocumentoForm::SettaCheckStampato()
{
    // A read-only profile prints and previews, but leaves the document as it
    // found it.
    if (SolaLettura) return false;
    // A short transaction of its own: the context's main transaction may
    // hold a snapshot older than another user's mark of the same document,
    // and would then refuse the update.
    try {
        EseguiInTransazione(Contesto()->IBDatabase1, [&](plat::Statement& st) {
            st.setSql(QStringLiteral("UPDATE ") + checkedIdentifier(TabellaDocumento) + QStringLiteral(" SET STAMPATO = '1' WHERE ID = :ID"));
            st.setParam(QStringLiteral("ID"), IdDocumento.toLongLong());
            st.execute();
        });
        return true;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il settaggio del check stampato del documento"));
        return false;
    }
}

// Copies the session's code, so call it while the session that filled the tables is still open.
// The mail data and the export file are left for the caller to add.
TDatiRichiesta TStampaDocumentoForm::DatiRichiesta(TAzioneStampa azione)
{
    TDatiRichiesta d;
    d.Report = ReportAzione(azione);
    d.Titolo = descrittore_.TitoloDi(azione, Carico);
    d.TempDir = Contesto()->GetV(QStringLiteral("TempDir"));
    d.TabellaTestate = TabellaStampaTestate;
    d.TabellaRighe = TabellaStampaRighe;
    d.Sessione = CodiceSessione;
    d.Orizzontale = Orizzontale();
    d.SessioneSoloPDF = !Orizzontale();
    // The archive path is set only when the action's sequence archives. Left empty, it also tells
    // esegui to skip EsitoArchivio.
    const auto seq = descrittore_.Sequenze.find(azione);
    if (seq != descrittore_.Sequenze.end() && ConArchivio(seq->second)) d.FilePDFStorico = PercorsoPDFStorico(azione);
    return d;
}

// Outside interactive mode the caller's NumeroCopie applies to each action whose rule allows
// copies. In interactive mode only Stampa with ModalitaStampa2 reads the field, and everything
// else prints once.
int TStampaDocumentoForm::copieAzione(TAzioneStampa azione) const
{
    if (!ModoInterattivo) return NumeroCopie;
    if (azione == TAzioneStampa::Stampa && ModalitaStampa2) return SpinNCopie->value() > 0 ? SpinNCopie->value() : 1;
    return 1;
}

// Answers for the marking after the print; Prima is handled at the start of esegui and falls to
// false here, so the document is not marked twice. With DisabilitaStSuVis at 0 only DopoSeVisibile
// of the two conditional rules marks, with 1 both do, with other values neither.
bool TStampaDocumentoForm::marca(const TRegolaAzione& r) const
{
    switch (r.Marca) {
    case TMarcaStampato::Dopo: return true;
    case TMarcaStampato::DopoSeVisibile: return DisabilitaStSuVis == 0 || DisabilitaStSuVis == 1;
    case TMarcaStampato::DopoSeVisibile1: return DisabilitaStSuVis == 1;
    default: return false;
    }
}

// The printer is added to a copy, so the same request can be sent once per copy unchanged.
// *eccezione is written only after the sender was called; a request refused earlier leaves it as
// it was, so callers initialise it.
bool TStampaDocumentoForm::invia(const TRichiestaStampa& richiesta, bool* eccezione)
{
    QString testo;
    try {
        // The job's queue goes with the job.
        TRichiestaStampa r = richiesta;
        if (stampante_.Attiva()) r.Imposta(QStringLiteral("Stampante"), stampante_.Coda());
        testo = r.Testo();
    } catch (const std::invalid_argument& e) {
        Errore(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        return false;
    }
    const TEsitoKwel esito = InvioStampaSostituibile()(Contesto()->GetNumUser(), testo);
    // The request is composed from data that include the mail password, so its characters are
    // overwritten before the string is released.
    testo.fill(QChar(0));
    if (eccezione) *eccezione = esito.Tipo == TEsitoKwel::ErroreChiamata;
    // A library or function that is missing is passed over in silence.
    MostraEsitoKwel(esito, TMessaggiKwel{}, "ShowKwel11UniFormD");
    return esito.Riuscito();
}

void TStampaDocumentoForm::Esegui(TAzioneStampa azione)
{
    // Messages shown during an action run their own event loop, which can deliver another click;
    // the flag drops it without a message.
    if (InElaborazione) return;
    // The mail checks its settings before it starts.
    if (azione == TAzioneStampa::MailPDF && !ControllaMail()) return;
    Occupato guardia(InElaborazione);
    esegui(azione);
}

// The steps after the filling block run even when the filling failed, so a changed printer is put
// back and the session is deleted in that case too. Callers go through Esegui, which holds the
// running flag.
void TStampaDocumentoForm::esegui(TAzioneStampa azione)
{
    const TRegolaAzione regola = descrittore_.RegolaDi(azione);
    if (regola.ControlloCSV) CheckGeneraCSV();
    if (regola.Marca == TMarcaStampato::Prima) SettaCheckStampato();
    const bool cambia = scegliStampante();
    bool pieno = false;
    try {
        pieno = PopolaTabelle();
    } catch (const std::exception& e) {
        Errore(plat::exceptionText(std::current_exception()));
        pieno = false;
    }
    if (pieno) {
        DopoRiempimento(azione);
        TDatiRichiesta dati = DatiRichiesta(azione);
        if (azione == TAzioneStampa::MailPDF || azione == TAzioneStampa::MailXLS) {
            DatiMail(azione, dati.Mail);
            dati.FileExport = dati.Mail.FileAllegato;
        }
        // Taken before anything is sent, because whether the archive was written is judged by
        // comparing the file before and after.
        const TStatoFile prima = statoFile(dati.FilePDFStorico);
        try {
            // The descriptor needs a sequence for each action it offers: at() throws
            // std::out_of_range without one, and the handler below takes only invalid_argument.
            const TRichiestaStampa r = ComponiRichiesta(descrittore_.Sequenze.at(azione), dati);
            const int copie = regola.Copie ? copieAzione(azione) : 1;
            // The request stays the same for all copies. What changes is the wording in the
            // session's header rows, so it is updated before each sending.
            for (int n = 1; n <= copie; ++n) {
                if (regola.Copie && (descrittore_.DicituraSempre || !SenzaDicitura())) SettaDicituraCopia(n);
                invia(r);
            }
        } catch (const std::invalid_argument& e) {
            Errore(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        }
        dati.Mail.Password.fill(QChar(0));
        if (!dati.FilePDFStorico.isEmpty()) EsitoArchivio(scrittoDopo(prima, dati.FilePDFStorico));
    }
    if (marca(regola)) SettaCheckStampato();
    if (cambia) SettaStampantePredefinita(DevicePredefinito);
    const bool etichette = regola.Etichette && CheckStampaEtichetta->isChecked();
    // The labels are printed at most once: here while the session's rows still exist, or after
    // their deletion when the descriptor asks for it.
    if (etichette && !descrittore_.EtichetteDopoEliminazione) StampaEtichetta();
    EliminaSessioneStampa();
    if (etichette && descrittore_.EtichetteDopoEliminazione) StampaEtichetta();
}

// Gives the digit of a weight that belongs to a number of copies, counted from the left: 4 copies
// read the first digit, 1 copy reads the fourth. Any other number is treated as 4.
int TStampaDocumentoForm::PosizionePeso(int copie)
{
    switch (copie) {
    case 4: return 1;
    case 3: return 2;
    case 2: return 3;
    case 1: return 4;
    default: return 1;
    }
}

// The weight is cut to four characters and filled with zeros on the left, so "12" becomes "0012";
// at position 3 it names copy 1, at position 4 copy 2. Positions outside 1 to 4 match nothing.
bool TStampaDocumentoForm::PesoIndicaCopia(const QString& peso, int posizione, int copia)
{
    QString p = peso.left(4).rightJustified(4, QLatin1Char(' '));
    p.replace(QLatin1Char(' '), QLatin1Char('0'));
    return posizione >= 1 && posizione <= 4 && p.at(posizione - 1) == QChar(u'0' + copia);
}

// Writes the wording of one copy into the session's header rows. With NumeroCopie 2 the third
// weight digit counts: for copy 1, a PesoRigaAgg3 of "0012" selects RigaAgg3. The first matching
// weight wins; without a match the row numbered like the copy is used. From copy 5 on, or when the
// text found is empty, it is "COPIA".
bool TStampaDocumentoForm::SettaDicituraCopia(int copia)
{
    QString dicitura;
    if (copia < 5) {
        dicitura = ModuloDocumenti()->ValoreTabX(QStringLiteral("RigaAgg%1").arg(copia), false);
        const int p = PosizionePeso(NumeroCopie);
        for (int k = 1; k <= 4; ++k) {
            if (PesoIndicaCopia(ModuloDocumenti()->ValoreTabX(QStringLiteral("PesoRigaAgg%1").arg(k), false), p, copia)) {
                dicitura = ModuloDocumenti()->ValoreTabX(QStringLiteral("RigaAgg%1").arg(k), false);
                break;
            }
        }
    }
    if (dicitura.isEmpty()) dicitura = QStringLiteral("COPIA");
    if (!Sessione()) return false;
    try {
        plat::Statement st(&Sessione()->Database(), &Sessione()->Transazione());
        st.setSql(QStringLiteral("UPDATE ") + checkedIdentifier(TabellaStampaTestate) +
                  QStringLiteral(" SET COPIADEL = :D WHERE CODICESESSIONE = :S"));
        ColumnDecl copiadel{QStringLiteral("COPIADEL"), QStringLiteral("VARCHAR(30)")};
        st.setParam(QStringLiteral("D"), ValoreStampa(dicitura, copiadel, true));
        st.setParam(QStringLiteral("S"), Sessione()->Codice());
        st.execute();
        // Other transactions see the new wording only after the commit, so it has to happen before
        // the copy is sent.
        Sessione()->Conferma();
        return true;
    } catch (const std::exception&) {
        // A rollback that fails as well is ignored, so that the message below is still shown and
        // the caller's loop goes on.
        try { Sessione()->Annulla(); } catch (const std::exception&) {}
        Avviso(QStringLiteral("Errore interno durante il settaggio della dicitura \"Copia\""));
        return false;
    }
}

// The document's printer comes before the general default, and that before the system's. True
// means a printer was set and the caller must restore DevicePredefinito afterwards.
bool TStampaDocumentoForm::scegliStampante()
{
    const QString scelta = !StampanteDocumento.isEmpty() ? StampanteDocumento
                           : !StampanteDefault.isEmpty() ? StampanteDefault
                                                         : DevicePredefinito;
    const bool cambia = scelta != DevicePredefinito;
    if (cambia) SettaStampantePredefinita(scelta);
    return cambia;
}

// Produces the archive PDF alone. When the descriptor treats this as a print, it also chooses the
// printer, sets the wording of copy 1 and marks the document. The result is false when an action
// is running, there is no archive path, the filling failed or the call raised an error; whether
// the file was written goes to EsitoArchivio instead.
bool TStampaDocumentoForm::GeneraSoloPDFArchivio()
{
    if (InElaborazione) return false;
    Occupato guardia(InElaborazione);
    const bool comeStampa = descrittore_.SoloPDFComeStampa;
    // As a print, a dialog without an archive is left as it was.
    if (!comeStampa) NumeroCopie = 1;
    const QString percorso = PercorsoPDFStorico(TAzioneStampa::SoloPDF);
    if (percorso.isEmpty()) return false;
    NumeroCopie = 1;
    const bool cambia = comeStampa && scegliStampante();
    const TStatoFile prima = statoFile(percorso);
    bool pieno = false;
    try {
        pieno = PopolaTabelle();
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
    bool eccezione = false;
    if (pieno) {
        // NumeroCopie is 1 by now, so the wording is looked up with the fourth digit of the
        // weights.
        if (comeStampa) SettaDicituraCopia(1);
        TDatiRichiesta dati = DatiRichiesta(TAzioneStampa::SoloPDF);
        dati.FileExport = percorso;
        try {
            invia(ComponiRichiesta(descrittore_.Sequenze.at(TAzioneStampa::SoloPDF), dati), &eccezione);
        } catch (const std::invalid_argument& e) {
            Errore(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
            eccezione = true;
        }
    }
    // Called after a failed filling too, with false, so the outcome is reported on every path that
    // got past the path check.
    EsitoArchivio(pieno && scrittoDopo(prima, percorso));
    if (comeStampa) {
        SettaCheckStampato();
        if (cambia) SettaStampantePredefinita(DevicePredefinito);
    }
    EliminaSessioneStampa();
    return pieno && !eccezione;
}

// The export proper is a separate method so that each of its early returns still reaches the
// deletion of the session.
void TStampaDocumentoForm::ButtonExportPDFClick()
{
    if (InElaborazione) return;
    Occupato guardia(InElaborazione);
    esportaPDF();
    EliminaSessioneStampa();
}

void TStampaDocumentoForm::esportaPDF()
{
    bool pieno = false;
    try {
        pieno = PopolaTabelle();
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
    if (!pieno) return;
    DopoRiempimento(TAzioneStampa::ExportPDF);
    TTabXForm* ctx = Contesto();
    const QString cartellaPDF = ctx->ValoreTabX(QStringLiteral("ExportPDFPercorsoPDF"), false).trimmed();
    const QString nomePDF = ctx->ValoreTabX(QStringLiteral("ExportPDFNomePDF"), false).trimmed();
    QString file;
    // With both folder and name configured the export asks nothing. If either is missing the user
    // chooses the file, starting from the configured folder, and cancelling ends the export
    // without a message.
    if (!cartellaPDF.isEmpty() && !nomePDF.isEmpty()) {
        file = conSeparatore(cartellaPDF) + nomePDF;
    } else {
        file = QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"), cartellaPDF, QStringLiteral("File PDF (*.pdf)"));
        if (file.isEmpty()) return;
    }
    const QString cartella = QFileInfo(file).path();
    // A missing folder is not created; the export stops before any request is sent.
    if (!QFileInfo(cartella).isDir()) {
        Avviso(QStringLiteral("Percorso \"") + cartella + QStringLiteral("\" non trovato"));
        return;
    }
    TDatiRichiesta dati = DatiRichiesta(TAzioneStampa::ExportPDF);
    // The request gets native separators, while file keeps its forward slashes for the Qt checks
    // further down.
    dati.FileExport = QDir::toNativeSeparators(file);
    bool eccezione = false;
    try {
        invia(ComponiRichiesta(descrittore_.Sequenze.at(TAzioneStampa::ExportPDF), dati), &eccezione);
    } catch (const std::invalid_argument& e) {
        Errore(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        return;
    }
    if (eccezione) return;
    // The fax text file beside the PDF.
    QString fax = ctx->ValoreTabX(QStringLiteral("ExportPDFPercorsoTXT"), false).trimmed();
    if (!fax.isEmpty()) fax = conSeparatore(fax) + ctx->ValoreTabX(QStringLiteral("ExportPDFNomeTXT"), false).trimmed();
    // The fax file is optional: an empty setting or a folder that does not exist skips it
    // silently, and so does an empty template. A file that cannot be written is reported but does
    // not stop the export's closing message.
    if (!fax.isEmpty() && QFileInfo(QFileInfo(fax).path()).isDir()) {
        QString testo = ctx->ValoreMTabX(QStringLiteral("TestoNumeroFaxEParam"), false);
        testo.replace(QStringLiteral("<NUMEROFAX>"), FaxSoggetto());
        if (!testo.isEmpty()) {
            QFile f(fax);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write((testo + QStringLiteral("\r\n")).toUtf8()) < 0)
                Errore(QStringLiteral("Impossibile creare il file \"") + fax + QStringLiteral("\"") + QLatin1Char('\n') +
                       f.errorString());
        }
    }
    if (QFileInfo(file).isFile()) Informazione(QStringLiteral("Export file completato"));
    else Avviso(QStringLiteral("Attenzione: il file PDF non è stato generato"));
}

// ---------------------------------------------------------------- QR image

void TStampaDocumentoForm::GeneraFileQRCode(plat::Transaction* letture)
{
    // A dialog keeps one image at a time. FileQRCode is therefore empty from here on and stays so
    // on every early return, which means there is no image.
    EliminaFileQRCode();
    // Prepared once while the documents module lives, as the fillers' reads.
    const QVariantMap o = LeggiRiga(Contesto(), QStringLiteral("SELECT SERDOC FROM ") + checkedIdentifier(TabellaDocumento) + QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}}, &ModuloDocumenti()->IstruzioniStampa, letture);
    const QString serdoc = o.value(QStringLiteral("SERDOC")).toString().trimmed();
    if (serdoc.isEmpty()) return;
    const QString temp = Contesto()->GetV(QStringLiteral("TempDir")).trimmed();
    // The report's own folder stands in when TempDir is blank or is not an existing folder.
    QString cartella = !temp.isEmpty() && QFileInfo(temp).isDir() ? temp : QFileInfo(PercorsoReport).path();
    cartella = QDir(cartella).absolutePath();
    // The time names the file; two prints in the same millisecond take the
    // next free one.
    QDateTime quando = QDateTime::currentDateTime();
    QString percorso;
    // Each try adds one millisecond to the name, so a taken name ending in 123 is followed by one
    // ending in 124.
    for (int i = 0; i < 1000; ++i, quando = quando.addMSecs(1)) {
        percorso = QDir(cartella).filePath(quando.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".jpg"));
        if (!QFileInfo::exists(percorso)) break;
    }
    QString errore;
    const QImage immagine = plat::qrImage(serdoc, 10, 4);
    if (immagine.isNull()) {
        errore = QStringLiteral("Testo non codificabile: ") + serdoc;
    } else {
        QImageWriter w(percorso, "jpg");
        w.setQuality(80);
        // JPEG has no transparency, so the image is converted to a format without an alpha channel
        // before writing.
        if (!w.write(immagine.convertToFormat(QImage::Format_RGB32))) errore = w.errorString();
    }
    if (!errore.isEmpty()) {
        // A failed write may leave part of a file behind. It is removed here because FileQRCode
        // does not hold its name yet and EliminaFileQRCode would not find it.
        QFile::remove(percorso);
        Avviso(QStringLiteral("Fallita gestione QR Code") + QLatin1Char('\n') + errore);
        return;
    }
    FileQRCode = percorso;
}

// Can be called repeatedly: the name is cleared whether or not there was a file to remove.
void TStampaDocumentoForm::EliminaFileQRCode()
{
    if (!FileQRCode.isEmpty() && QFileInfo::exists(FileQRCode)) QFile::remove(FileQRCode);
    FileQRCode.clear();
}

// ---------------------------------------------------------------- opener

void RegistraStampaDocumento(const QString& nome, TCreaStampaDocumento crea)
{
    // The factory is copied into the handler, which runs at each later opening, long after this
    // function has returned.
    RegistraApertura(nome, [crea](TRichiestaApertura& r) {
        // The slot points to the caller's module pointer; a missing slot, an empty one or a module
        // of another type all end in the exception below.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw std::runtime_error("modulo documenti mancante");
        // The form lives until the handler returns, so its destructor removes the QR image after
        // the silent print or once the modal window has closed.
        const std::unique_ptr<TStampaDocumentoForm> f = crea(r.Padre, r.Codice, dm, r);
        if (r.Modo == QLatin1String("Stampa")) {
            // The copies must be set before the click, since click() runs the whole print before
            // it returns. ModoInterattivo is not set on this branch, and copieAzione takes
            // NumeroCopie when it is false.
            if (r.Valori.count(QStringLiteral("NCopie"))) f->NumeroCopie = InteroStampa(r.Valori[QStringLiteral("NCopie")].toString(), 1);
            f->ButtonStampa->click();
        } else {
            f->ModoInterattivo = true;
            f->showModal();
        }
        // Set on both branches once they return, so after a modal opening it does not tell whether
        // anything was printed.
        r.Scelto = true;
    });
}

} // namespace warf
