/*
 * Builds four small modal dialogs (agent commission, second-unit quantity, free text, export
 * format) and two helpers that run the export dialog and a file chooser. The first three check the
 * input in their own Ok handler and set mrOk when it passes, so after mrOk the public controls
 * hold accepted input. The export dialog closes straight from its Ok button, and ScegliExportRighe
 * does the check afterwards and copies the choice into the caller's structure. That dialog also
 * works with the data module's context: it reads stored settings while being built, looks up the
 * name of the typed band after a short pause, and stores the band again on closing.
 */
#include "documents/core/righe/PromptRighe.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
// Local warning box with a single Ok button; C++ keeps it apart from the Avviso with a capital
// letter that ScegliExportRighe calls.
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// A number as the user types it: decimal comma (a point is taken as well,
// as the fields turn it into a comma), no grouping.
bool numeroDecimale(const QString& testo, double& valore)
{
    // Blanks around the number are accepted because the text is trimmed first. The result must be
    // tested before valore is used.
    return plat::strToFloat(testo.trimmed(), valore);
}

// With CustomizeWindowHint the window gets just the hints listed, here the title, so there is no
// close button. Call it before the dialog is shown, because setWindowFlags hides a window that is
// already visible.
void senzaPulsantiTitolo(QWidget* w) { w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); }
} // namespace

// ---------------------------------------------------------------- commission

TAvProvForm::TAvProvForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("AvProvForm"));
    senzaPulsantiTitolo(this);
    setCaption(QStringLiteral("Variazione prezzo articolo"));
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    // SetFixedSize ties the window to the size its layout asks for, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* etichetta = new QLabel(QStringLiteral("Specificare la provvigione agente:"), this);
    v->addWidget(etichetta);
    EditProvvigione = new QLineEdit(this);
    EditProvvigione->setObjectName(QStringLiteral("EditProvvigione"));
    PuntoInVirgola(EditProvvigione);
    etichetta->setBuddy(EditProvvigione);
    v->addWidget(EditProvvigione);
    ButtonOk = PulsanteDialogo(this, QStringLiteral("Ok"), "ButtonOk", true);
    v->addWidget(ButtonOk, 0, Qt::AlignHCenter);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    EditProvvigione->setFocus();
}

// Checks the form of the entry, not its range. The parsed number is dropped and the accepted value
// stays as text in EditProvvigione. On a refusal the modal result is not set, so the prompt stays
// open with the focus back in the field.
void TAvProvForm::ButtonOkClick()
{
    const QString t = EditProvvigione->text().trimmed();
    if (t.isEmpty()) {
        avviso(QStringLiteral("Specificare una provvigione"));
        EditProvvigione->setFocus();
        return;
    }
    double v = 0;
    if (!numeroDecimale(t, v)) {
        avviso(QStringLiteral("Specificare una provvigione valida"));
        EditProvvigione->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

// The prompt cannot be dismissed without a commission: until ButtonOkClick has set mrOk, a close
// is refused. The shutdown test is the one exception, without which an open prompt would also
// refuse to close while the application is ending.
bool TAvProvForm::canClose() { return modalResult() == plat::mrOk || plat::Form::shuttingDown(); }

// Escape is swallowed before the base dialog can treat it as a cancel; other keys go on as usual.
void TAvProvForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) return;
    plat::Dialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- second unit

TInsQUdm2Form::TInsQUdm2Form(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("InsQUdm2Form"));
    setCaption(QStringLiteral("Quantità 2° unità di misura"));
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* g = new QGridLayout;
    EditQta = new QLineEdit(this);
    EditQta->setObjectName(QStringLiteral("EditQta"));
    PuntoInVirgola(EditQta);
    EditUDM = new QLineEdit(this);
    EditUDM->setObjectName(QStringLiteral("EditUDM"));
    // The unit code is limited to two characters while typing, so ButtonOkClick has no length to
    // check.
    EditUDM->setMaxLength(2);
    EditUDM->setMaximumWidth(50);
    auto* lq = new QLabel(QStringLiteral("Quantità"), this);
    auto* lu = new QLabel(QStringLiteral("UDM"), this);
    lq->setBuddy(EditQta);
    lu->setBuddy(EditUDM);
    g->addWidget(lq, 0, 0);
    g->addWidget(lu, 0, 1);
    g->addWidget(EditQta, 1, 0);
    g->addWidget(EditUDM, 1, 1);
    v->addLayout(g);
    // The values "0", "1" and "2" match the positions of the labels, so labels and values must be
    // reordered together.
    RadioTipoOperativita = new TGruppoScelte(QStringLiteral("Tipo operatività"),
                                             {QStringLiteral("2° UDM per comanda e produzione"),
                                              QStringLiteral("2° UDM per stampa documento"),
                                              QStringLiteral("2° UDM per comanda e per stampa")},
                                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, this);
    RadioTipoOperativita->setObjectName(QStringLiteral("RadioTipoOperativita"));
    RadioTipoOperativita->SetItemIndex(0);
    v->addWidget(RadioTipoOperativita);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // Cancel carries its modal result directly and skips the checks of ButtonOkClick.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    EditQta->setFocus();
}

// The quantity is the one required entry: empty text and text that is not a number get separate
// messages. The unit is not tested, so the dialog can close with Ok while EditUDM is empty.
void TInsQUdm2Form::ButtonOkClick()
{
    const QString t = EditQta->text().trimmed();
    if (t.isEmpty()) {
        avviso(QStringLiteral("È necessario specificare una quantità"));
        EditQta->setFocus();
        return;
    }
    double v = 0;
    if (!numeroDecimale(t, v)) {
        avviso(QStringLiteral("Attenzione: specificare un valore numerico valido per Quantità"));
        EditQta->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

// Parses the field again at each call instead of keeping the number checked by Ok. "2,5" gives
// 2.5, while text that is not a number gives 0, so a 0 read before Ok does not tell an invalid
// entry from a typed zero.
double TInsQUdm2Form::Quantita() const
{
    double v = 0;
    return numeroDecimale(EditQta->text(), v) ? v : 0;
}

// ---------------------------------------------------------------- free text

TTestoLiberoForm::TTestoLiberoForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TestoLiberoForm"));
    senzaPulsantiTitolo(this);
    setCaption(QStringLiteral("Testo libero"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    MemoTesto = new QPlainTextEdit(this);
    MemoTesto->setObjectName(QStringLiteral("MemoTesto"));
    MemoTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(MemoTesto, 1);
    auto* h = new QHBoxLayout;
    RadioRiportaTesto = new TGruppoScelte(QString(),
                                          {QStringLiteral("Riporta sopra riga corrente"),
                                           QStringLiteral("Riporta sotto riga corrente")},
                                          {QStringLiteral("0"), QStringLiteral("1")}, this);
    RadioRiportaTesto->setObjectName(QStringLiteral("RadioRiportaTesto"));
    RadioRiportaTesto->SetItemIndex(0);
    RadioTipoRiporto = new TGruppoScelte(QString(),
                                         {QStringLiteral("A capo su lunghezza campo"),
                                          QStringLiteral("A capo con parole intere")},
                                         {QStringLiteral("0"), QStringLiteral("1")}, this);
    RadioTipoRiporto->setObjectName(QStringLiteral("RadioTipoRiporto"));
    // Wrapping on whole words, the second entry, is preselected here, while the position group
    // starts on its first entry, above the current row.
    RadioTipoRiporto->SetItemIndex(1);
    h->addWidget(RadioRiportaTesto);
    h->addWidget(RadioTipoRiporto);
    h->addStretch(1);
    v->addLayout(h);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    // Enter in the memo starts a new line; only the button confirms.
    ButtonOk->setDefault(false);
    // Both flags must be off: a push button in a Qt dialog is auto-default from the start, and the
    // dialog may turn such a button into the default one by itself.
    ButtonOk->setAutoDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // This dialog has no fixed-size constraint, so this is just a starting size; the memo has the
    // stretch and takes the extra height.
    resize(560, 380);
    MemoTesto->setFocus();
}

// The trim serves the test alone: a text of blanks and line breaks counts as empty, but an
// accepted text stays in the memo with its own spacing.
void TTestoLiberoForm::ButtonOkClick()
{
    if (MemoTesto->toPlainText().trimmed().isEmpty()) {
        avviso(QStringLiteral("Nessun testo inserito"));
        MemoTesto->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- export format

TTipoExportDocForm::TTipoExportDocForm(QWidget* owner, TDataModuleLert** slotModulo, const QStringList& vociAggiunte)
    : plat::Dialog(owner), ctx_((*slotModulo)->Contesto()), dm_(*slotModulo)
{
    // slotModulo must already hold a data module when the dialog is built, because the initialiser
    // list reaches the context through it.
    setObjectName(QStringLiteral("TipoExportDocForm"));
    setCaption(QStringLiteral("Tipo export documento"));
    setCentredOnScreen(true);
    setKeyPreview(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    // The order of the entries is a contract: RadioTipoExportClick tests positions and
    // ScegliExportRighe returns the position as Tipo. The caller's entries follow the eight listed
    // here, so the first of them has index 8. An entry inserted in the middle shifts the later
    // positions.
    RadioTipoExport = new TGruppoScelte(QStringLiteral(" Tipo export "),
                                        QStringList{QStringLiteral("Formato csv"), QStringLiteral("Formato Excel"),
                                                    QStringLiteral("Formato Excel esteso"),
                                                    QStringLiteral("Formato csv logistica 1"),
                                                    QStringLiteral("Formato csv logistica 2"),
                                                    QStringLiteral("Formato Excel seriali"), QStringLiteral("Export xml Atom"),
                                                    QStringLiteral("Export DHL-Shipment")} +
                                            vociAggiunte,
                                        {}, this);
    RadioTipoExport->setObjectName(QStringLiteral("RadioTipoExport"));
    // The toggled signals are connected further down, so this selection does not run
    // RadioTipoExportClick. The hide() calls below set up by hand the state that belongs to index
    // 0.
    RadioTipoExport->SetItemIndex(0);
    v->addWidget(RadioTipoExport);
    RadioCodiceEsportazione = new TGruppoScelte(
        QStringLiteral(" Codice esportazione "),
        {QStringLiteral("Codice 2"), QStringLiteral("Codice"), QStringLiteral("Codice + Codice 2")}, {}, this);
    RadioCodiceEsportazione->setObjectName(QStringLiteral("RadioCodiceEsportazione"));
    RadioCodiceEsportazione->SetItemIndex(0);
    RadioCodiceEsportazione->hide();
    v->addWidget(RadioCodiceEsportazione);
    CheckPrezziSconti = new QCheckBox(QStringLiteral("Metti colonne prezzo+sconti"), this);
    CheckPrezziSconti->setObjectName(QStringLiteral("CheckPrezziSconti"));
    v->addWidget(CheckPrezziSconti);
    EditFasciaExpLog1 = new QLineEdit(this);
    EditFasciaExpLog1->setObjectName(QStringLiteral("EditFasciaExpLog1"));
    EditFasciaExpLog1->setMaximumWidth(80);
    EditDescrizioneFascia = new QLineEdit(this);
    EditDescrizioneFascia->setObjectName(QStringLiteral("EditDescrizioneFascia"));
    EditDescrizioneFascia->setReadOnly(true);
    EditDescrizioneFascia->setFocusPolicy(Qt::NoFocus);
    ButtonFasciaExpLog1 = EtichettaPulsante(QStringLiteral("Fascia pr. per exp. logistica 1"), nullptr, this);
    ButtonFasciaExpLog1->setObjectName(QStringLiteral("ButtonFasciaExpLog1"));
    v->addWidget(ButtonFasciaExpLog1);
    auto* hf = new QHBoxLayout;
    hf->addWidget(EditFasciaExpLog1);
    hf->addWidget(EditDescrizioneFascia, 1);
    v->addLayout(hf);
    // The casts give the list one common element type; pointers to different widget classes would
    // not compile in a braced loop list.
    for (QWidget* w : {static_cast<QWidget*>(ButtonFasciaExpLog1), static_cast<QWidget*>(EditFasciaExpLog1),
                       static_cast<QWidget*>(EditDescrizioneFascia)})
        w->hide();
    CheckInviaMail = new QCheckBox(QStringLiteral("Invia tramite mail il file"), this);
    CheckInviaMail->setObjectName(QStringLiteral("CheckInviaMail"));
    CheckInviaMail->hide();
    v->addWidget(CheckInviaMail);
    CheckOrdinamentoCodice2 = new QCheckBox(QStringLiteral("Ordinamento per Codice2"), this);
    CheckOrdinamentoCodice2->setObjectName(QStringLiteral("CheckOrdinamentoCodice2"));
    CheckOrdinamentoCodice2->hide();
    v->addWidget(CheckOrdinamentoCodice2);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    // Ok closes without a check of its own, which is why ScegliExportRighe tests the chosen index
    // after the dialog has closed.
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);

    // The band name is looked up once typing has rested for 400 ms, not at each key.
    TimerFascia.setSingleShot(true);
    TimerFascia.setInterval(400);
    connect(&TimerFascia, &QTimer::timeout, this, [this] { TimerFasciaTimer(); });
    // The old name is cleared at once so that it does not stand beside a different code. Starting
    // a running timer restarts it: typing 1 and then 2 within 400 ms leads to one lookup, for 12.
    connect(EditFasciaExpLog1, &QLineEdit::textChanged, this, [this] {
        EditDescrizioneFascia->clear();
        TimerFascia.start();
    });
    connect(ButtonFasciaExpLog1, &QPushButton::clicked, this,
            [this] { ButtonFasciaExpLog1Click(); });
    // A change of format toggles two buttons, one off and one on. Acting on the "on" signal alone
    // runs the handler once, for the new choice.
    for (int i = 0; i < RadioTipoExport->Count(); ++i)
        connect(RadioTipoExport->Voce(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioTipoExportClick();
        });

    // The settings are read after the signals are connected, so that putting the stored band into
    // its field also starts the lookup of its name.
    try {
        const auto valori = ctx_->ValoriTabX({QStringLiteral("FasciaExpLog1"), QStringLiteral("TipoBarcode")});
        auto valore = [&](const char* n) {
            const auto i = valori.find(QString::fromLatin1(n));
            // A setting that is not found counts as empty text, which makes Bag false and leaves
            // the band empty.
            return i == valori.end() ? QString() : i->second;
        };
        Bag = valore("TipoBarcode") == QStringLiteral("BAG");
        EditFasciaExpLog1->setText(valore("FasciaExpLog1"));
    } catch (const std::exception&) {
        // Settings that cannot be read leave the band empty and unused.
    }
}

// Shows the options that belong to the chosen format. It changes visibility alone: a hidden
// control keeps its value. For example, index 3 shows the band controls when Bag is set, and index
// 2 shows the export code group in either case.
void TTipoExportDocForm::RadioTipoExportClick()
{
    const int i = RadioTipoExport->ItemIndex();
    RadioCodiceEsportazione->setVisible(i == 2);
    for (QWidget* w : {static_cast<QWidget*>(ButtonFasciaExpLog1), static_cast<QWidget*>(EditFasciaExpLog1),
                       static_cast<QWidget*>(EditDescrizioneFascia)})
        w->setVisible(i == 3 && Bag);
    CheckInviaMail->setVisible(i == 4 && Bag);
    // Sorting by the second code is offered for the xml entry at index 6 and for the entries added
    // by the caller, which start at VociProprie.
    CheckOrdinamentoCodice2->setVisible(i == 6 || i >= VociProprie);
}

// Fills in the name of the typed band. The description was already cleared when the text changed,
// so each early return, and a band that is not found, leaves it empty.
void TTipoExportDocForm::TimerFasciaTimer()
{
    TimerFascia.stop();
    const QString fascia = EditFasciaExpLog1->text().trimmed();
    if (fascia.isEmpty()) return;
    // The band's key is a whole number: any other text names no band.
    bool ok = false;
    const qint64 id = fascia.toLongLong(&ok);
    if (!ok) return;
    try {
        // The transaction is declared before the statement that uses it, so the statement is
        // destroyed first, also when an exception leaves the block.
        TransazioneLettura tr(&ctx_->IBDatabase1);
        plat::Statement st(&ctx_->IBDatabase1, tr.get());
        st.setSql(QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = :ID"));
        st.setParam(QStringLiteral("ID"), id);
        st.execQuery();
        if (!st.eof()) EditDescrizioneFascia->setText(st.field(0).asString());
    } catch (const std::exception&) {
        // An archive without bands shows no description.
    }
}

void TTipoExportDocForm::ButtonFasciaExpLog1Click()
{
    EditFasciaExpLog1->setFocus();
    // Without a warehouse module the search still opens, using the fixed numbers given here.
    const int progetto = dm_->ModuloMagazzino ? dm_->ModuloMagazzino->CodiceProgetto : 200;
    const int sitForm = dm_->ModuloMagazzino ? dm_->ModuloMagazzino->SitRicFasceForm : 26;
    const int sitGriglia = dm_->ModuloMagazzino ? dm_->ModuloMagazzino->SitRicFasceGrid : 27;
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("FASCESC"), progetto, sitForm, sitGriglia,
                   {{QStringLiteral("ID"), QStringLiteral("ID")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}},
                   QStringLiteral("ID"), QStringLiteral("ID"), EditFasciaExpLog1->text());
    QString risposta;
    // A search that returns false, or one with an empty answer, leaves the band as it was.
    if (!EseguiRicerca(r, ctx_->GetNumUser(), risposta, TRegoleRicercaAzinel::Articoli())) return;
    // Setting the text fires textChanged, so the name of a picked band is looked up by the same
    // timer as a typed one.
    if (!risposta.isEmpty()) EditFasciaExpLog1->setText(risposta);
}

// Stores the band whatever the modal result is, so an edited band is kept even when the export is
// not confirmed.
void TTipoExportDocForm::onClose(plat::CloseAction& action)
{
    // Without the band in use the stored setting is left as it is.
    if (Bag) {
        try {
            ctx_->SettaValoreTabX(QStringLiteral("FasciaExpLog1"), EditFasciaExpLog1->text(), false);
        } catch (const std::exception&) {
            // The dialog closes in any case; the band stays as stored.
        }
    }
    // Stays outside the try block, so the base class completes the close even when storing the
    // band fails.
    plat::Dialog::onClose(action);
}

// scelta works in both directions: with preimposta it supplies the starting choice, and on true it
// receives the new one. When the result is false it is left untouched.
bool ScegliExportRighe(QWidget* owner, TDataModuleLert** slotModulo, const QStringList& vociAggiunte,
                       TSceltaExportRighe& scelta, bool preimposta)
{
    TTipoExportDocForm d(owner, slotModulo, vociAggiunte);
    if (preimposta) {
        // Three fields are preset. Bag is not among them, because the dialog takes it from the
        // settings.
        d.RadioTipoExport->SetItemIndex(scelta.Tipo);
        d.RadioCodiceEsportazione->SetItemIndex(scelta.CodiceEsportazione);
        d.CheckPrezziSconti->setChecked(scelta.PrezziSconti);
        // Called directly because toggled(true) is not emitted when the preset index is the one
        // already selected; this way the visible options match the preset in any case.
        d.RadioTipoExportClick();
    }
    if (d.showModal() != plat::mrOk) return false;
    // The dialog may close with no format chosen.
    if (d.RadioTipoExport->ItemIndex() < 0) {
        Avviso(QStringLiteral("Nessun formato di export scelto: scegliere un formato e ripetere l'export"));
        // The caller gets the same result as for a cancel, after the user has been told why.
        return false;
    }
    scelta.Tipo = d.RadioTipoExport->ItemIndex();
    scelta.PrezziSconti = d.CheckPrezziSconti->isChecked();
    scelta.CodiceEsportazione = d.RadioCodiceEsportazione->ItemIndex();
    // Passes on the setting found by the dialog, so the caller need not read it again.
    scelta.Bag = d.Bag;
    scelta.InviaMail = d.CheckInviaMail->isChecked();
    scelta.OrdinamentoCodice2 = d.CheckOrdinamentoCodice2->isChecked();
    return true;
}

QString ChiediFileRighe(QWidget* owner, TDataModuleLert* dm, const QString& titolo, bool salva,
                        const TSceltaFileRighe& scegli, const QString& nome)
{
    const QString c = dm->ValoreTabX(QStringLiteral("DirImpExp"), false).trimmed();
    // A configured folder that does not exist is dropped, and the chooser then gets no starting
    // folder from here.
    QString cartella = !c.isEmpty() && QDir(c).exists() ? c : QString();
    // The suggested name is joined to the folder: "C:/Export" and "righe.csv" give
    // "C:/Export/righe.csv". Without a folder the name is passed alone.
    if (!nome.isEmpty()) cartella = cartella.isEmpty() ? nome : QDir(cartella).filePath(nome);
    // A chooser supplied by the caller replaces the Qt dialogs entirely. It receives the title and
    // the starting path, but not salva.
    if (scegli) return scegli(titolo, cartella);
    // Both Qt dialogs return an empty string when the user cancels, so the caller must test for
    // it. The csv filter applies to opening; saving shows no filter.
    return salva ? QFileDialog::getSaveFileName(owner, titolo, cartella)
                 : QFileDialog::getOpenFileName(owner, titolo, cartella,
                                                QStringLiteral("File csv (*.csv *.txt);;Tutti i file (*)"));
}

} // namespace warf
