/*
 * Shows the dialog that picks a numbering criterion and yields a new customer or supplier code,
 * optionally letting the Fetrix helper create the party from its VAT number. The constructor loads
 * the three ranges and the user's default from the settings, and OK asks the data module for the
 * code, runs the VAT step if ticked, stores the criterion as the new default and closes. Checks
 * signal a refusal by throwing EAvviso, which the calling step turns into a warning box while the
 * dialog stays open. A second small dialog edits the service key that the VAT step reads from the
 * settings.
 */
#include "parties/dm/NuovoCliFor.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

// The path is joined without a separator, so `cartellaProgramma` must end with one. An empty
// folder leaves the form's icon as it is.
void ImpostaIconaCliFor(plat::Form& form, const QString& cartellaProgramma)
{
    if (!cartellaProgramma.isEmpty()) form.setIconFile(cartellaProgramma + QStringLiteral("Grafica/CONTACFX.ICO"));
}

// ---------------------------------------------------------------- new-code dialog

TNuovoCliForForm::TNuovoCliForForm(TDataModuleCliForF* dataModule, QChar tipo, QWidget* parent)
    : plat::Dialog(parent), DataModule(dataModule), Fornitore(tipo == QLatin1Char('F'))
{
    setCaption(QStringLiteral("Nuovo"));
    setCentredOnScreen(true);
    ImpostaIconaCliFor(*this, DataModule->Contesto()->CartellaProgramma);
    const QString genere = Fornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    // "Nessun range" takes position 0, so the position of a choice equals its criterion number and
    // ranges 1 to 3 sit at Range[0] to Range[2].
    QStringList voci{QStringLiteral("Nessun range")};
    QStringList codici{QStringLiteral("0")};
    for (int n = 1; n <= 3; ++n) {
        const QString num = QString::number(n);
        RangeCodici& r = Range[n - 1];
        // The names are composed, for example "NomeRangeClienti1". The bounds read below use the
        // same setting names as the module's code proposals, and both places must change together.
        r.Nome = DataModule->ValoreTabX(QStringLiteral("NomeRange") + genere + num);
        if (r.Nome.isEmpty()) r.Nome = QStringLiteral("Range ") + num;
        r.Inizio = DataModule->ValoreTabX(QStringLiteral("InizioRange") + genere + num);
        r.Fine = DataModule->ValoreTabX(QStringLiteral("FineRange") + genere + num);
        voci << r.Nome;
        codici << num;
    }
    RadioCriterio = new TGruppoScelte(QStringLiteral(" Criterio di autocomposizione codice "), voci, codici, this);
    // The result of LeggiIntero can be ignored: a missing or unreadable default leaves 0, meaning
    // no range. Numbers outside 0 to 3 are also brought back to 0.
    qint64 predefinito = 0;
    LeggiIntero(DataModule->ValoreTabX(Fornitore ? QStringLiteral("RangeDefaultFor") : QStringLiteral("RangeDefaultCli"),
                                       true),
                predefinito);
    RadioCriterio->SetItemIndex(predefinito >= 0 && predefinito <= 3 ? int(predefinito) : 0);

    CheckNuovoDaPI = new QCheckBox(QStringLiteral("Nuovo da Partita IVA"), this);
    // Hidden unless the caller offers the VAT step: nuovoConPI sets the visibility after
    // construction and before showing the dialog.
    CheckNuovoDaPI->setVisible(false);
    GroupNuovoDaPI = new QGroupBox(QStringLiteral(" Nuovo da Partita IVA"), this);
    EditPI = new QLineEdit(GroupNuovoDaPI);
    // Matches the length that VerificaFormatoPI demands.
    EditPI->setMaxLength(11);
    ButtonVerificaPI = new QPushButton(QStringLiteral("Verifica esistenza P.I."), GroupNuovoDaPI);
    CheckForzaNuovo = new QCheckBox(QStringLiteral("Forza nuovo ins. cli. anche se esiste già"), GroupNuovoDaPI);
    ButtonParametri = new QPushButton(QStringLiteral("Parametri"), GroupNuovoDaPI);
    ButtonHelp = new QPushButton(QStringLiteral("?"), GroupNuovoDaPI);
    auto* lp = new QVBoxLayout(GroupNuovoDaPI);
    auto* riga1 = new QHBoxLayout;
    riga1->addWidget(new QLabel(QStringLiteral("P.IVA:"), GroupNuovoDaPI));
    riga1->addWidget(EditPI);
    riga1->addWidget(ButtonVerificaPI);
    lp->addLayout(riga1);
    lp->addWidget(CheckForzaNuovo);
    auto* riga2 = new QHBoxLayout;
    riga2->addWidget(ButtonParametri);
    riga2->addStretch();
    riga2->addWidget(ButtonHelp);
    lp->addLayout(riga2);
    GroupNuovoDaPI->setVisible(false);

    ButtonOk = new QPushButton(QStringLiteral("&Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioCriterio);
    l->addWidget(CheckNuovoDaPI);
    l->addWidget(GroupNuovoDaPI);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ButtonOk);
    bottoni->addWidget(ButtonCancel);
    l->addLayout(bottoni);
    cancelButton_ = ButtonCancel;

    connect(ButtonOk, &QPushButton::clicked, this, &TNuovoCliForForm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TNuovoCliForForm::ButtonCancelClick);
    connect(CheckNuovoDaPI, &QCheckBox::toggled, this, &TNuovoCliForForm::CheckNuovoDaPIClick);
    connect(ButtonVerificaPI, &QPushButton::clicked, this, &TNuovoCliForForm::ButtonVerificaPIClick);
    connect(ButtonParametri, &QPushButton::clicked, this, &TNuovoCliForForm::ButtonParametriClick);
    connect(ButtonHelp, &QPushButton::clicked, this, &TNuovoCliForForm::ButtonHelpClick);
}

QString TNuovoCliForForm::tabella() const { return Fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"); }

// The steps depend on their order: the helper needs the proposed code, and the default is stored
// once nothing can refuse any more. Each early return leaves the dialog open, and another OK
// computes the code afresh, so a code taken meanwhile is not reused.
void TNuovoCliForForm::ButtonOkClick()
{
    // A negative index, meaning no choice is selected, counts as criterion 0.
    const int criterio = qMax(0, RadioCriterio->ItemIndex());
    // Stops an empty bound before numbering starts. An empty supplier start, for instance, would
    // be padded to "0000" with a width of 4 and pass for a real bound. Whether the bounds are
    // numbers is not tested here.
    if (criterio >= 1 && criterio <= 3) {
        const RangeCodici& r = Range[criterio - 1];
        if (r.Inizio.isEmpty() || r.Fine.isEmpty()) {
            plat::messageDlg(QStringLiteral("Attenzione\rIl Range %1 non è configurato correttamente").arg(criterio),
                             plat::MsgType::Warning, plat::mbOK, 0, this);
            return;
        }
    }
    if (Fornitore)
        DataModule->NuovoCodiceFornitoreTipo(criterio, NuovoCodice);
    else
        DataModule->NuovoCodiceClienteTipo(criterio, NuovoCodice);
    if (NuovoCodice.isEmpty()) {
        plat::messageDlg(QStringLiteral("Operazione fallita (impossibile determinare il nuovo codice)"),
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // isHidden tells whether the box itself was hidden, regardless of its parents' state. When the
    // VAT step fails, NuovoCodice keeps its value, but nuovoConPI copies it just after mrOk.
    if (!CheckNuovoDaPI->isHidden() && CheckNuovoDaPI->isChecked() && !EseguiNuovoDaPI(NuovoCodice)) return;
    // Stored per user under the name that the constructor reads, so the next dialog opens on this
    // criterion. The result is not tested: a default that cannot be saved does not hold back the
    // new code.
    DataModule->SettaValoreTabX(Fornitore ? QStringLiteral("RangeDefaultFor") : QStringLiteral("RangeDefaultCli"),
                                QString::number(criterio), true);
    setModalResult(plat::mrOk);
}

void TNuovoCliForForm::ButtonCancelClick() { setModalResult(plat::mrCancel); }

void TNuovoCliForForm::CheckNuovoDaPIClick()
{
    // The group appears or disappears with the tick, and the window is then resized to fit.
    GroupNuovoDaPI->setVisible(CheckNuovoDaPI->isChecked());
    adjustSize();
}

// ---------------------------------------------------------------- VAT step

void TNuovoCliForForm::VerificaFormatoPI(const QString& pi)
{
    if (pi.isEmpty()) throw EAvviso(QStringLiteral("Nessuna partita IVA specificata"));
    if (pi.length() != 11) throw EAvviso(QStringLiteral("La partita IVA deve essere di 11 cifre"));
    // The explicit bounds accept the ASCII digits alone, while QChar::isDigit would also let
    // through digits of other scripts.
    for (QChar c : pi)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw EAvviso(QStringLiteral("La partita IVA deve contenere solo cifre"));
}

// Looks in the table of the current kind, so a supplier with the same VAT number does not block a
// new customer. The transaction begins here and thus sees rows committed up to this moment.
void TNuovoCliForForm::VerificaPIGiaPresente(const QString& pi)
{
    plat::Database& db = DataModule->Contesto()->IBDatabase1;
    plat::Transaction tr(&db);
    tr.start();
    QString codice, ragsoc;
    bool trovato = false;
    try {
        // The statement lives inside the try block, so it is destroyed before the transaction ends
        // on either path.
        plat::Statement q(&db, &tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 CODICE, RAGSOC FROM ") + tabella() + QStringLiteral(" WHERE PI = :PI"));
        q.setParam(QStringLiteral("PI"), pi);
        q.execQuery();
        if (!q.eof()) {
            trovato = true;
            codice = q.field(0).asString();
            ragsoc = q.field(1).asString();
        }
        q.close();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.rollback();
    // Thrown after the rollback, so no transaction stays open while the warning waits for the
    // user.
    if (trovato)
        throw EAvviso(QStringLiteral("Esiste il %1 codice %2, Rag. Soc. \"%3\" già inserito con questa partita IVA")
                          .arg(Fornitore ? QStringLiteral("fornitore") : QStringLiteral("cliente"), codice, ragsoc));
}

// Confirms the helper's work in the archive itself: a row must hold both the code and the VAT
// number. It has to run after Esegui, in a new transaction, because one begun earlier might not
// see a row the helper has committed.
void TNuovoCliForForm::VerificaEsitoNuovoDaPI(const QString& codice, const QString& pi)
{
    plat::Database& db = DataModule->Contesto()->IBDatabase1;
    plat::Transaction tr(&db);
    tr.start();
    bool trovato = false;
    try {
        plat::Statement q(&db, &tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 CODICE FROM ") + tabella() + QStringLiteral(" WHERE CODICE = :CODICE AND PI = :PI"));
        q.setParam(QStringLiteral("CODICE"), codice);
        q.setParam(QStringLiteral("PI"), pi);
        q.execQuery();
        trovato = !q.eof();
        q.close();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.rollback();
    if (!trovato)
        throw EAvviso(QStringLiteral("Anomalia su NUOVO DA PARTITA IVA. Si prega di controllare se tutte le operazioni "
                                     "svolte sono corrette"));
}

// Returns true once the new row has been found in the archive. The work has three stages, each
// with its own message: the checks and preparation, the helper's run, and the look-up of its
// result. A refusal in the first stage means Esegui is never called.
bool TNuovoCliForForm::EseguiNuovoDaPI(const QString& codice)
{
    const QString pi = EditPI->text();
    TTabXForm* ctx = DataModule->Contesto();
    TFetrixFacade fetrix;
    try {
        VerificaFormatoPI(pi);
        // Ticking the box skips the duplicate test, so a second party with the same VAT number can
        // be created. The format is checked in either case.
        if (!CheckForzaNuovo->isChecked()) VerificaPIGiaPresente(pi);
        // Read on each attempt, so a key just entered through the "Parametri" button works without
        // reopening this dialog. The false asks for the setting that is not per user, as the key
        // dialog saves it.
        const QString chiave = DataModule->ValoreTabX(QStringLiteral("ChiaveOpenAPI"), false);
        if (chiave.isEmpty())
            throw EAvviso(QStringLiteral("Impossibile procedere con NUOVO DA PARTITA IVA, manca chiave OPEN API, "
                                         "contattare il supporto tecnico"));
        fetrix.CartellaProgramma = ctx->CartellaProgramma;
        fetrix.Utente = ctx->GetNumUser();
        fetrix.Ditta = ctx->Ditta;
        fetrix.TipoSoggetto = Fornitore ? QLatin1Char('F') : QLatin1Char('C');
        fetrix.PIva = pi;
        fetrix.CodiceSoggetto = codice;
        fetrix.ApiToken = chiave;
        fetrix.Verifica();
    } catch (const EAvviso& e) {
        plat::messageDlg(e.text(), plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    // Here a std::runtime_error is caught, not EAvviso, and shown as an error rather than a
    // warning.
    try {
        fetrix.Esegui();
    } catch (const std::runtime_error& e) {
        plat::messageDlg(QStringLiteral("Operazione fallita:\r") + QString::fromStdString(e.what()),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return false;
    }
    try {
        VerificaEsitoNuovoDaPI(codice, pi);
    } catch (const EAvviso& e) {
        plat::messageDlg(e.text(), plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    return true;
}

// Runs the same two checks as the VAT step without calling the helper. CheckForzaNuovo is not
// consulted, so an existing party is reported even when the box is ticked.
void TNuovoCliForForm::ButtonVerificaPIClick()
{
    try {
        VerificaFormatoPI(EditPI->text());
        VerificaPIGiaPresente(EditPI->text());
    } catch (const EAvviso& e) {
        plat::messageDlg(e.text(), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    plat::messageDlg(QStringLiteral("Partita IVA non presente in anagrafica"), plat::MsgType::Information, plat::mbOK,
                     0, this);
}

void TNuovoCliForForm::ButtonParametriClick()
{
    // The result is not needed: the dialog saves the key itself.
    TNuovoDaPIParamForm dlg(DataModule, this);
    dlg.showModal();
}

QString TNuovoCliForForm::TestoAiuto()
{
    return QStringLiteral("La funzione NUOVO DA PARTITA IVA funziona attraverso un servizio web che fornisce i dati di "
                          "un soggetto a partire dalla partita iva.\r\n"
                          "Il servizio è a pagamento e richiede una chiave di accesso personale, da chiedere al "
                          "supporto tecnico.\r\n"
                          "Il collegamento viene attuato dal ns. programma Fetrix.");
}

void TNuovoCliForForm::ButtonHelpClick()
{
    plat::messageDlg(TestoAiuto(), plat::MsgType::Information, plat::mbOK, 0, this);
}

// ---------------------------------------------------------------- service key

TNuovoDaPIParamForm::TNuovoDaPIParamForm(TDataModuleCliForF* dataModule, QWidget* parent)
    : plat::Dialog(parent), DataModule(dataModule)
{
    setCaption(QStringLiteral("Parametri Nuovo da Partita IVA"));
    // With CustomizeWindowHint and just the title hint, the window has no close button or system
    // menu. Changing the flags hides a visible window, so this belongs before it is shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ImpostaIconaCliFor(*this, DataModule->Contesto()->CartellaProgramma);
    EditChiaveOpenAPI = new QLineEdit(this);
    // Masks the key on screen, while text() still returns the real characters for saving.
    EditChiaveOpenAPI->setEchoMode(QLineEdit::Password);
    EditChiaveOpenAPI->setText(DataModule->ValoreTabX(QStringLiteral("ChiaveOpenAPI"), false));
    EditChiaveOpenAPI->setMinimumWidth(320);
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Chiave OpenAPI:"), this));
    l->addWidget(EditChiaveOpenAPI);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    cancelButton_ = ButtonCancel;
    connect(ButtonOk, &QPushButton::clicked, this, &TNuovoDaPIParamForm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TNuovoDaPIParamForm::ButtonCancelClick);
}

void TNuovoDaPIParamForm::ButtonOkClick()
{
    // The false matches the way the VAT step reads the key. After a failed save the dialog stays
    // open with the typed text, ready for another try. An empty key is accepted here, and the VAT
    // step then stops with its missing-key message.
    if (!DataModule->SettaValoreTabX(QStringLiteral("ChiaveOpenAPI"), EditChiaveOpenAPI->text(), false)) {
        plat::messageDlg(QStringLiteral("Salvataggio fallito:\rFallito salvataggio parametro \"ChiaveOpenAPI\""),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    setModalResult(plat::mrOk);
}

// The typed text is dropped and the stored key stays as it was.
void TNuovoDaPIParamForm::ButtonCancelClick() { setModalResult(plat::mrCancel); }

} // namespace warf
