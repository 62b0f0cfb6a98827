/*
 * Holds two windows on article pictures: one collects the choices of a search and passes them to
 * CercaArticoliSenzaImmagine, the other runs ConvertiEstensioniJpg over the codes of the archive
 * and writes a summary. Both take the picture folders from the user's settings rather than from
 * typed text. The conversion runs in the window's own thread and lets events through as it goes,
 * so its inCorso_ flag guards against a second start or a close in the middle.
 */
#include "inventory/regularisation/ImmaginiForm.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Riepilogo.h"
#include "framework/util/Testo.h"
#include "inventory/regularisation/ImmaginiArticoli.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;

// Radio buttons with the same parent exclude one another in Qt, so making the group box the parent
// is what keeps the two groups of the search window independent.
QRadioButton* voce(QGroupBox* g, QVBoxLayout* l, const QString& testo, const char* nome)
{
    auto* r = new QRadioButton(testo, g);
    r->setObjectName(QString::fromLatin1(nome));
    l->addWidget(r);
    return r;
}

QString numero(int n) { return FormattaNumeroFormato(QStringLiteral("###,###,##0"), double(n)); }

} // namespace

// ---------------------------------------------------------------- search window

TTrovaArticoliSenzaImmagineForm::TTrovaArticoliSenzaImmagineForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TTrovaArticoliSenzaImmagineForm"));
    setKeyPreview(true);
    auto* v = new QVBoxLayout(this);
    // The last two parameters are references to the form's own members, so one call both builds a
    // row and stores its button and field.
    auto cartella = [&](const QString& testo, const char* nomeB, const char* nomeE, QPushButton*& b, QLineEdit*& e) {
        auto* h = new QHBoxLayout;
        b = finestra_elaborazione::Pulsante(this, testo, nomeB);
        b->setFixedWidth(200);
        b->setFocusPolicy(Qt::NoFocus);
        e = finestra_elaborazione::CampoStatico(this, nomeE);
        e->setMinimumWidth(380);
        h->addWidget(b);
        h->addWidget(e, 1);
        v->addLayout(h);
    };
    cartella(QStringLiteral("Cartella immagini"), "ButtonCartellaImmagini", "EditCartellaImmagini", ButtonCartellaImmagini,
             EditCartellaImmagini);
    cartella(QStringLiteral("Cartella immagini provvisorie"), "ButtonCartellaImmaginiProvv", "EditCartellaImmaginiProvv",
             ButtonCartellaImmaginiProvv, EditCartellaImmaginiProvv);

    RadioGroupArticoli = new QGroupBox(QStringLiteral("Tipi articoli "), this);
    RadioGroupArticoli->setObjectName(QStringLiteral("RadioGroupArticoli"));
    auto* ga = new QVBoxLayout(RadioGroupArticoli);
    RadioTuttiArticoli = voce(RadioGroupArticoli, ga, QStringLiteral("Analizza tutti gli articoli"), "RadioTuttiArticoli");
    RadioConGiacenza = voce(RadioGroupArticoli, ga, QStringLiteral("Analizza solo articoli con giacenza"), "RadioConGiacenza");
    // A choice is set from the start in both groups; since clicking a radio button cannot clear
    // it, each group keeps exactly one.
    RadioTuttiArticoli->setChecked(true);
    v->addWidget(RadioGroupArticoli);

    RadioGroupImmagine = new QGroupBox(QStringLiteral("Immagine"), this);
    RadioGroupImmagine->setObjectName(QStringLiteral("RadioGroupImmagine"));
    auto* gi = new QVBoxLayout(RadioGroupImmagine);
    RadioNessunaImmagine =
        voce(RadioGroupImmagine, gi, QStringLiteral("Esponi articoli senza nessuna immagine"), "RadioNessunaImmagine");
    RadioSenzaPrincipale = voce(RadioGroupImmagine, gi, QStringLiteral("Esponi articoli senza immagini o solo con provvisoria"),
                                "RadioSenzaPrincipale");
    RadioSoloProvvisoria =
        voce(RadioGroupImmagine, gi, QStringLiteral("Esponi articoli solo con immagine provvisoria"), "RadioSoloProvvisoria");
    RadioNessunaImmagine->setChecked(true);
    v->addWidget(RadioGroupImmagine);

    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    ButtonInterroga = finestra_elaborazione::Pulsante(this, QStringLiteral("Interroga"), "ButtonInterroga", true);
    ButtonChiudi = finestra_elaborazione::Pulsante(this, QStringLiteral("Chiudi"), "ButtonChiudi", true);
    comandi->addWidget(ButtonInterroga);
    comandi->addWidget(ButtonChiudi);
    v->addLayout(comandi);

    connect(ButtonInterroga, &QPushButton::clicked, this, plat::guarded([this] { ButtonInterrogaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Has to come last: it writes into the two folder fields created above.
    Inizializzazione();
}

TTrovaArticoliSenzaImmagineForm::~TTrovaArticoliSenzaImmagineForm() = default;

bool TTrovaArticoliSenzaImmagineForm::keyPressed(QKeyEvent* e)
{
    // The keypad flag is ignored, but Escape with Shift, Ctrl or Alt is not taken and goes on as
    // an ordinary key.
    if (e->key() != Qt::Key_Escape || (e->modifiers() & ~Qt::KeypadModifier)) return false;
    close();
    return true;
}

// The cast is unchecked: the window must be opened on a TDataModuleWarf, as the exported opener
// does.
TDataModuleWarf* TTrovaArticoliSenzaImmagineForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TTrovaArticoliSenzaImmagineForm::Inizializzazione()
{
    ImpostaTitolo(QStringLiteral("Trova articoli senza immagine"));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = DM()->SitTrovaArtNoImgForm;
    // For display only. CercaArticoliSenzaImmagine reads both settings again when the search
    // starts, so text in these fields has no effect on it.
    EditCartellaImmagini->setText(Contesto()->GetV(QStringLiteral("PercorsoImmagini")));
    EditCartellaImmaginiProvv->setText(Contesto()->GetV(QStringLiteral("PercorsoImmagini2")));
}

void TTrovaArticoliSenzaImmagineForm::ButtonInterrogaClick()
{
    FiltroRicercaImmagini filtro;
    filtro.stato = QStringLiteral("0");
    filtro.soloConGiacenza = RadioConGiacenza->isChecked();
    // Warehouse and opening are always filled in, but Elenca looks at them only when
    // soloConGiacenza is set.
    filtro.magazzino = DM()->MagazzinoCorrente.toInt();
    filtro.idApertura = DM()->IDAperturaCorrente.toInt();
    // RadioNessunaImmagine is not tested, being what remains when neither of the others is
    // checked. A fourth button would need its own test here, or it would silently act as this one.
    const CondizioneImmagine condizione = RadioSoloProvvisoria->isChecked()   ? CondizioneImmagine::SoloProvvisoria
                                          : RadioSenzaPrincipale->isChecked() ? CondizioneImmagine::SenzaPrincipale
                                                                              : CondizioneImmagine::NessunaImmagine;
    // OnMostraQuery goes through as it is: when set, it receives the table name and no query
    // window opens.
    CercaArticoliSenzaImmagine(*Contesto(), this, OnMostraQuery, condizione, filtro);
}

// ---------------------------------------------------------------- extension conversion

TConvEstJpgForm::TConvEstJpgForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TConvEstJpgForm"));
    setKeyPreview(true);
    resize(640, 460);
    auto* v = new QVBoxLayout(this);
    auto* spiegazione = new QLabel(
        QStringLiteral("La procedura scorre tutti gli articoli di magazzino (uno per taglia)\n"
                       "Per ogni articolo fa una ricerca nella cartella immagini di CODICEARTICOLO.* e legge quello che "
                       "trova.\n"
                       "Se trova CODICEARTICOLO.JPG, rinomina il file in CODICEARTICOLO.jpg\n"
                       "Se trova qualcos'altro, es. CODICEARTICOLO.JPEG, lo segnala nel riepilogo"),
        this);
    spiegazione->setObjectName(QStringLiteral("LabelSpiegazione"));
    v->addWidget(spiegazione);
    auto* comandi = new QHBoxLayout;
    ButtonElabora = finestra_elaborazione::Pulsante(this, QStringLiteral("&Elabora"), "ButtonElabora", true);
    ButtonChiudi = finestra_elaborazione::Pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi", true);
    comandi->addWidget(ButtonElabora);
    comandi->addWidget(ButtonChiudi);
    comandi->addStretch(1);
    v->addLayout(comandi);
    MemoRiepilogo = AggiungiRiepilogo(v, this, true);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    // The bar works in percent, whatever the number of articles; the run's callback does the
    // conversion.
    BarraProgresso->setRange(0, 100);
    BarraProgresso->hide();
    v->addWidget(BarraProgresso);
    // The progress callback processes events during a run, so a click could get here while the
    // first one is still working; the flag drops it.
    connect(ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] {
                if (!inCorso_) ButtonElaboraClick();
            }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Declares the button as a write command. ButtonElaboraClick still asks ModificaConsentita,
    // which covers a call that does not come through an enabled button.
    ComandiScrittura({ButtonElabora});
    ImpostaTitolo(QStringLiteral("Converti estensione jgp"));
}

TConvEstJpgForm::~TConvEstJpgForm() = default;

TDataModuleWarf* TConvEstJpgForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// The running conversion calls back into this window's progress bar and then fills its summary, so
// the window must not go away before it ends.
bool TConvEstJpgForm::canClose() { return !inCorso_; }

bool TConvEstJpgForm::keyPressed(QKeyEvent* e)
{
    // During a run Escape is not handled here, in line with canClose.
    if (e->key() != Qt::Key_Escape || (e->modifiers() & ~Qt::KeypadModifier) || inCorso_) return false;
    close();
    return true;
}

void TConvEstJpgForm::ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    const QString cartella = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    if (cartella.isEmpty()) {
        avviso(QStringLiteral("Parametro \"PercorsoImmagini\" non impostato nell'utente (VelmoUsr.exe)"), this);
        return;
    }
    // Listing a folder that does not exist gives no entries and no error: without this check the
    // run would end normally with every article processed and no file found.
    if (!QFileInfo(cartella).isDir()) {
        avviso(QStringLiteral("Directory \"") + cartella + QStringLiteral("\" non trovata\r(Parametro \"PercorsoImmagini\" "
                                                                        "impostato nel VelmoUsr.exe)"),
               this);
        return;
    }
    QStringList codici;
    {
        // The transaction only reads the codes and is over before the question appears, so none
        // stays open while the user decides or while the files are renamed.
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT DISTINCT CODICE FROM ANAMAG ORDER BY CODICE"));
        for (s.execQuery(); !s.eof(); s.next())
            if (!s.field(0).isNull()) codici << s.field(0).asString();
        s.close();
        tr.rollback();
    }
    // Tested before the question, so the user is not asked to confirm a run with nothing to do.
    if (codici.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo da elaborare"), this);
        return;
    }
    // The run renames the image files: Enter answers No.
    if (!Conferma(QStringLiteral("Avviare l'elaborazione?"), TPredefinito::No)) return;
    // The guard lives to the end of the method, the closing message included. The flag it is given
    // is the one read by canClose, by Escape and by the click of ButtonElabora, and it is taken
    // only after the last early return.
    finestra_elaborazione::InCorso occupata(inCorso_);
    MemoRiepilogo->clear();
    BarraProgresso->setValue(0);
    BarraProgresso->show();
    ButtonElabora->setEnabled(false);
    ButtonChiudi->setEnabled(false);
    const EsitoConversioneJpg esito = ConvertiEstensioniJpg(cartella, codici, [this](int fatti, int totale) {
        // Integer percent of the codes already done: 50 of 200 shows 25, and the last call, 199 of
        // 200, shows 99. The 100 is set after the summary is written.
        BarraProgresso->setValue(totale > 0 ? fatti * 100 / totale : 0);
        // Without this the bar would not repaint until the end, since the conversion holds the
        // window's thread.
        TInfoElabForm::ElaboraEventi();
    });
    ButtonElabora->setEnabled(true);
    ButtonChiudi->setEnabled(true);
    // The lines of the files not converted come first and the totals after a blank line; nothing
    // is written to the summary while the run is going on.
    for (const QString& r : esito.righe) MemoRiepilogo->appendPlainText(r);
    MemoRiepilogo->appendPlainText(QString());
    MemoRiepilogo->appendPlainText(QStringLiteral("Totale articoli elaborati: ") + numero(esito.articoli));
    MemoRiepilogo->appendPlainText(QStringLiteral("Totale file trovati: ") + numero(esito.trovati));
    MemoRiepilogo->appendPlainText(QStringLiteral("Totale file convertiti: ") + numero(esito.convertiti));
    BarraProgresso->setValue(100);
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
}

} // namespace warf
