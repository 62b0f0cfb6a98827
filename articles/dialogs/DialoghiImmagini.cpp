/*
 * Three modal choosers and the folder listing behind the first: a scanned picture with preview and
 * PNG conversion, a folder from a tree, and a watermark file. Each constructor builds and fills
 * its window, and the caller reads the choice from the dialog object after showModal has answered
 * mrOk. The two file choosers set mrOk only with a row selected and give a bare file name, to be
 * joined to the folder by the caller. The folder chooser leaves its result in Percorso.
 */
#include "articles/dialogs/DialoghiImmagini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "articles/data/Pixaro.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/FinestraDialogo.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Read in the constructor and written in the destructor with the same key and the same flag, so
// that the choice made in one window is found by the next.
const QString kRimuovi = QStringLiteral("WizDocImmagini_RimuoviOriginale");

// A folder argument may carry one of these two texts instead of a path. The match is exact, so
// wording changed where the texts are produced must be changed here too, or they would be taken
// for folder names.
bool marcatore(const QString& cartella)
{
    return cartella == QStringLiteral("MANCA IMPOSTAZIONE") || cartella == QStringLiteral("ERRORE IMPOSTAZIONE");
}

// Cancel gets its modal result here, while Ok is left without one: each dialog connects it to its
// own handler, which checks or stores the choice before closing. Both buttons come back through
// the reference parameters.
QHBoxLayout* okAnnulla(plat::Dialog* d, QPushButton*& ok, QPushButton*& annulla)
{
    auto* b = new QHBoxLayout;
    b->addStretch();
    ok = new QPushButton(QStringLiteral("Ok"), d);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    annulla = new QPushButton(QStringLiteral("Cancel"), d);
    annulla->setObjectName(QStringLiteral("ButtonCancel"));
    b->addWidget(ok);
    b->addWidget(annulla);
    d->setButtonModalResult(annulla, plat::mrCancel);
    return b;
}

QString titolo(const QString& testo, TDataModuleWarf* dm)
{
    TTabXForm* ctx = dm->Contesto();
    return testo + QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta;
}

} // namespace

QStringList ImmaginiCartella(const QString& cartella)
{
    // An empty path has to be stopped here because QDir takes it as the current directory and
    // would list the files of whatever folder the program runs in.
    if (marcatore(cartella) || cartella.isEmpty()) return {};
    QStringList r;
    for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
        // Only the part after the last dot counts, in any case: "foto.v2.Jpg" is listed,
        // "foto.jpeg" is not.
        const QString est = QFileInfo(n).suffix().toUpper();
        if (est == QStringLiteral("PNG") || est == QStringLiteral("JPG")) r << n;
    }
    return r;
}

// ---------------------------------------------------------------- WizDoc immagini

TImmaginiWizDocForm::TImmaginiWizDocForm(QWidget* owner, TDataModuleWarf* dm, const QString& cartella)
    : plat::Dialog(owner), Cartella(cartella), dm_(dm)
{
    setObjectName(QStringLiteral("ImmaginiWizDocForm"));
    setCaption(titolo(QStringLiteral("WizDoc immagini"), dm));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    alto->addWidget(new QLabel(QStringLiteral("Percorso origine (ftp) utente corrente:"), this));
    LabelPercorso = new QLabel(cartella, this);
    LabelPercorso->setObjectName(QStringLiteral("LabelPercorso"));
    // The red text makes a missing or unusable setting visible; the file list stays empty in that
    // case, since ImmaginiCartella answers nothing for the markers.
    if (marcatore(cartella)) LabelPercorso->setStyleSheet(QStringLiteral("color: red;"));
    alto->addWidget(LabelPercorso, 1);
    ButtonAiuto = new QPushButton(QStringLiteral("?"), this);
    ButtonAiuto->setObjectName(QStringLiteral("ButtonAiuto"));
    ButtonAiuto->setFixedWidth(24);
    alto->addWidget(ButtonAiuto);
    l->addLayout(alto);
    auto* centro = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(new QLabel(QStringLiteral("File disponibili:"), this));
    ListBoxFile = new QListWidget(this);
    ListBoxFile->setObjectName(QStringLiteral("ListBoxFile"));
    // The list normally has the focus and handles keys itself, so the filter is what lets the
    // dialog see F3 and the key releases first.
    ListBoxFile->installEventFilter(this);
    sinistra->addWidget(ListBoxFile, 1);
    sinistra->addWidget(new QLabel(QStringLiteral("(F3 per convertire .png in .jpg)"), this));
    centro->addLayout(sinistra);
    ImmagineAnteprima = new TImmagine(this);
    ImmagineAnteprima->setObjectName(QStringLiteral("ImmagineAnteprima"));
    ImmagineAnteprima->setMinimumSize(320, 240);
    // A PNG shows no preview, but its place stays.
    QSizePolicy posto = ImmagineAnteprima->sizePolicy();
    posto.setRetainSizeWhenHidden(true);
    ImmagineAnteprima->setSizePolicy(posto);
    centro->addWidget(ImmagineAnteprima, 1);
    l->addLayout(centro, 1);
    CheckRimuoviOriginale = new QCheckBox(QStringLiteral("Rimuovi originale dopo associa"), this);
    CheckRimuoviOriginale->setObjectName(QStringLiteral("CheckRimuoviOriginale"));
    // Any stored value other than "1", a missing one included, leaves the box unchecked.
    CheckRimuoviOriginale->setChecked(dm->ValoreTabX(kRimuovi, true) == QStringLiteral("1"));
    l->addWidget(CheckRimuoviOriginale);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));

    ListBoxFile->addItems(ImmaginiCartella(cartella));
    // Selecting the first row lets Ok work at once. No click signal comes from this, which is why
    // the constructor ends with its own call to Anteprima.
    if (ListBoxFile->count() > 0) ListBoxFile->setCurrentRow(0);
    connect(ListBoxFile, &QListWidget::itemClicked, this, [this] { plat::runGuarded([&] { Anteprima(); }); });
    connect(ListBoxFile, &QListWidget::itemDoubleClicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
    connect(ButtonAiuto, &QPushButton::clicked, this, [] {
        plat::messageDlg(
            QStringLiteral("Il percorso origine per le immagini wizdoc è personalizzato per utente.\n"
                           "I percorsi di tutti gli utenti devono comunque stare sotto una directory principale impostata "
                           "sulla schermata PERCORSI.\n"
                           "La directory principale per le immagini origine è la stessa usata per foto, scanner ed ftp. "
                           "Vedi l´apposito check per identificarla.\n"
                           "Nella schermata PERCORSI UTENTI, tutti gli utenti che useranno WIZDOC devono avere assegnato un "
                           "percorso con una sottocartella della directory per SCANNER -  FOTO - FTP\n"
                           "Nota: non è ammesso specificare una sottocartella nulla, bisogna sempre che sia una ulteriore "
                           "nidificazione. E´ invece ammesso che due utenti puntino la stessa sottocartella."),
            plat::MsgType::Information, plat::mbOK);
    });
    resize(720, 420);
    Anteprima();
}

TImmaginiWizDocForm::~TImmaginiWizDocForm()
{
    // The removal choice is kept for the user however the dialog closes.
    plat::runGuarded([&] {
        // The check box is a child widget, deleted by the base class after this body, so it can
        // still be read here. The module has to outlive the dialog, as dm_ is used one last time.
        dm_->SettaValoreTabX(kRimuovi, CheckRimuoviOriginale->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
    });
}

// Gives the name without its folder, or an empty string when no row is current; the other methods
// use that empty string as their test for no selection.
QString TImmaginiWizDocForm::FileSelezionato() const
{
    const QListWidgetItem* i = ListBoxFile->currentItem();
    return i ? i->text() : QString();
}

void TImmaginiWizDocForm::Anteprima()
{
    // Hidden first and shown again only after a successful load, so each early return leaves the
    // area blank instead of showing the picture of the previous row.
    ImmagineAnteprima->hide();
    const QString nome = FileSelezionato();
    if (nome.isEmpty() || QFileInfo(nome).suffix().toUpper() == QStringLiteral("PNG")) return;
    const QString percorso = QDir(Cartella).filePath(nome);
    // The list is read once in the constructor, so a file named in it may have been moved or
    // deleted since.
    if (!QFileInfo(percorso).isFile()) return;
    QPixmap p;
    if (!p.load(percorso)) return;
    ImmagineAnteprima->setPixmap(p);
    ImmagineAnteprima->show();
}

void TImmaginiWizDocForm::ConvertiPng()
{
    const QString nome = FileSelezionato();
    if (nome.isEmpty() || QFileInfo(nome).suffix().toUpper() != QStringLiteral("PNG")) return;
    if (plat::messageDlg(QStringLiteral("Procedo a conversione da PNG a JPG?\nAttenzione la procedura perde l'originale"),
                         plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
        return;
    const QString png = QDir(Cartella).filePath(nome);
    // completeBaseName drops just the last suffix, so "foto.v2.png" becomes "foto.v2.jpg" in the
    // same folder.
    const QString jpg = QFileInfo(png).path() + QLatin1Char('/') + QFileInfo(png).completeBaseName() + QStringLiteral(".jpg");
    TInfoElabForm info(this);
    info.MostraSoloTesto(QStringLiteral("Elaborazione grafica in corso"));
    try {
        TPngToJpgTool t;
        t.Immagine = png;
        t.Destinazione = jpg;
        t.Esegui();
    } catch (const EPixaro& e) {
        // The progress window is closed before the message appears. Leaving here keeps both the
        // PNG and its row in the list, so the conversion can be tried again.
        info.close();
        plat::messageDlg(e.Messaggio, plat::MsgType::Error, plat::mbOK);
        return;
    }
    // The row takes the new name without the list being read again; Anteprima and FileSelezionato
    // then work on the JPG.
    ListBoxFile->currentItem()->setText(QFileInfo(jpg).fileName());
    info.close();
    // The original goes only after Esegui has returned without throwing: removing it earlier would
    // lose the picture on a failed conversion.
    QFile::remove(png);
    Anteprima();
}

// Serves both the Ok button and a double click on a row. With no selection, as in an empty folder,
// the warning leaves the dialog open.
void TImmaginiWizDocForm::ButtonOkClick()
{
    if (FileSelezionato().isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessuna immagine selezionata"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    setModalResult(plat::mrOk);
}

// Covers F3 pressed while the focus is outside the list; inside it the event filter gets there
// first.
bool TImmaginiWizDocForm::keyPressed(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        plat::runGuarded([&] { ConvertiPng(); });
        return true;
    }
    return false;
}

bool TImmaginiWizDocForm::eventFilter(QObject* o, QEvent* e)
{
    // Returning true stops the event here, so the same key press cannot reach keyPressed and start
    // a second conversion.
    if (o == ListBoxFile && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        plat::runGuarded([&] { ConvertiPng(); });
        return true;
    }
    // After any other key the preview follows the list.
    if (o == ListBoxFile && e->type() == QEvent::KeyRelease)
        plat::runGuarded([&] { Anteprima(); });
    // Key releases are passed on after the preview is refreshed, so the list still receives them.
    // The release is used because the list has moved its current row by then, on the press.
    return plat::Dialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- Selezione percorso

TSelDirForm::TSelDirForm(QWidget* owner, const QString& inizio) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("SelDirForm"));
    setCaption(QStringLiteral("Selezione percorso"));
    // A missing, empty or non-folder start falls back to the program folder, so the tree always
    // has a starting path; a relative one is made absolute for the model.
    const QString partenza = !inizio.isEmpty() && QFileInfo(inizio).isDir() ? QDir(inizio).absolutePath()
                                                                           : QDir(plat::programFolder()).absolutePath();
    auto* l = new QVBoxLayout(this);
    ComboDrive = new QComboBox(this);
    ComboDrive->setObjectName(QStringLiteral("ComboDrive"));
    for (const QFileInfo& d : QDir::drives()) ComboDrive->addItem(d.absoluteFilePath());
    l->addWidget(ComboDrive);
    modello_ = new QFileSystemModel(this);
    modello_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // QFileSystemModel reads nothing until a root path is set. The root of the file system is
    // used, not the start folder, so that the user can climb out of the start folder.
    modello_->setRootPath(QDir::rootPath());
    AlberoCartelle = new QTreeView(this);
    AlberoCartelle->setObjectName(QStringLiteral("AlberoCartelle"));
    AlberoCartelle->setModel(modello_);
    // Column 0 is the name; size, type and date are hidden to leave a plain folder tree.
    for (int c = 1; c < modello_->columnCount(); ++c) AlberoCartelle->hideColumn(c);
    AlberoCartelle->setHeaderHidden(true);
    const QModelIndex i = modello_->index(partenza);
    AlberoCartelle->setCurrentIndex(i);
    AlberoCartelle->scrollTo(i);
    AlberoCartelle->expand(i);
    l->addWidget(AlberoCartelle, 1);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));
    // Percorso holds the start folder from the beginning, also after Cancel, so the modal result
    // and not an empty path tells whether the user chose.
    Percorso = partenza;
    connect(ComboDrive, &QComboBox::activated, this, [this](int) {
        // A drive choice just moves the tree's current row. Percorso is written when Ok is
        // pressed, from whatever row is current then.
        AlberoCartelle->setCurrentIndex(modello_->index(ComboDrive->currentText()));
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        Percorso = CartellaCorrente();
        setModalResult(plat::mrOk);
    });
    resize(420, 480);
}

QString TSelDirForm::CartellaCorrente() const
{
    const QModelIndex i = AlberoCartelle->currentIndex();
    // With no current row the last value of Percorso is given back, which is the start folder
    // until Ok has been pressed.
    return i.isValid() ? modello_->filePath(i) : Percorso;
}

// ---------------------------------------------------------------- Selezione watermark

TSelWatermarkForm::TSelWatermarkForm(QWidget* owner, TDataModuleWarf* dm, const QString& cartella) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("SelWatermarkForm"));
    setCaption(titolo(QStringLiteral("Selezione watermark"), dm));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* l = new QVBoxLayout(this);
    ListBoxFile = new QListWidget(this);
    ListBoxFile->setObjectName(QStringLiteral("ListBoxFile"));
    // There is no filter by extension as in ImmaginiCartella: hidden entries and subfolders are
    // listed too, in name order without regard to case.
    ListBoxFile->addItems(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
    if (ListBoxFile->count() > 0) ListBoxFile->setCurrentRow(0);
    l->addWidget(ListBoxFile, 1);
    l->addLayout(okAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ListBoxFile, &QListWidget::itemDoubleClicked, this, [this] { ButtonOkClick(); });
    resize(320, 360);
}

// Returns the bare entry name, empty when the list has no current row.
QString TSelWatermarkForm::FileSelezionato() const
{
    const QListWidgetItem* i = ListBoxFile->currentItem();
    return i ? i->text() : QString();
}

// Ok and double click share this check, so mrOk guarantees the caller a non-empty name.
void TSelWatermarkForm::ButtonOkClick()
{
    if (FileSelezionato().isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessuna file selezionato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
