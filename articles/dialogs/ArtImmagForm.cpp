/*
 * Builds the modal dialog that shows an article's picture, assigns a new one and stamps a
 * watermark on it, and offers a function that opens the same dialog on an existing picture. The
 * path in LabelFile is the shared state: selecting or importing a picture writes it, and
 * associating, previewing and stamping read it as their source, so it has to be set before
 * GestisciWatermark runs. Two ways of naming run through the code: in free-name mode a tag in the
 * article's NOTE names a file under the image folder, otherwise the name comes from an article
 * field and the picture is copied there as a .jpg. Watermark settings are loaded in the
 * constructor and written back when the dialog closes.
 */
#include "articles/dialogs/ArtImmagForm.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/data/ImmagineArticolo.h"
#include "articles/data/Pixaro.h"
#include "articles/dialogs/DialoghiImmagini.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kSovrascrivi = QStringLiteral("SovrascriviTagImmagine");
// These two texts stand in for a path when none can be given. They are shown to the user as they
// are and also compared with ==, so code that receives a path from CaricaPercorso has to test for
// both before using it.
const QString kManca = QStringLiteral("MANCA IMPOSTAZIONE");
const QString kErrore = QStringLiteral("ERRORE IMPOSTAZIONE");

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

QString conBarra(const QString& cartella)
{
    // An empty folder stays empty, since adding a slash would turn an unset path into the root.
    // "foto" becomes "foto/", while "foto/" and "foto\" come back unchanged, so the function can
    // be applied twice without harm.
    return cartella.isEmpty() || cartella.endsWith(QLatin1Char('/')) || cartella.endsWith(QLatin1Char('\\'))
               ? cartella
               : cartella + QLatin1Char('/');
}

// The empty text is ruled out first, so an unset path counts as no folder whatever the conversion
// would make of it.
bool eCartella(const QString& c) { return !c.isEmpty() && QFileInfo(immagine::PercorsoLocale(c)).isDir(); }

// A text that is a whole number, else 0 (which passes no height).
int intero(const QString& t, bool* ok = nullptr)
{
    // The flag tells a typed 0 from a text that is no number: " 600 " gives 600 with ok true, "0"
    // gives 0 with ok true, "60px" and the empty text give 0 with ok false. Callers that pass no
    // flag treat these last cases alike.
    bool b = false;
    const int n = t.trimmed().toInt(&b);
    if (ok) *ok = b;
    return b ? n : 0;
}

// Shared by selecting and associating, which both refuse a file outside the image folder in
// free-name mode.
QString fuoriCartella(const QString& cartella)
{
    return QStringLiteral("Attenzione: si prega di selezionare un'immagine in una sotto-directory del percorso immagini \"") +
           cartella + QStringLiteral("\"");
}

} // namespace

// The dialog keeps the address of the slot, not the module itself, and the methods read the module
// through it at each use. The slot must hold a TDataModuleWarf for as long as the dialog lives,
// because the casts are static and check nothing.
TArtImmagForm::TArtImmagForm(TDataModuleBase** slotModulo, const QString& nomeImmagine, QWidget* owner)
    : plat::Dialog(owner), slot_(slotModulo)
{
    setObjectName(QStringLiteral("ArtImmagForm"));
    setCaption(QStringLiteral("Anteprima immagini"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    TTabXForm* ctx = dm->Contesto();
    const bool libero = nomeLibero();
    // A free name is kept exactly as given because it can be a path below the image folder. A name
    // taken from a field goes through EscapeNomeFile before it becomes part of a file name.
    NomeImmagine = libero ? nomeImmagine : TDataModuleWarf::EscapeNomeFile(nomeImmagine);

    PanelImmagine = new QWidget(this);
    PanelImmagine->setObjectName(QStringLiteral("PanelImmagine"));
    PanelImmagine->setFixedSize(484, 364);
    ImmagineArticolo = new QLabel(PanelImmagine);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
    // The label sits 2 pixels inside the panel on each side, 2 + 480 + 2 = 484 wide and 2 + 360 +
    // 2 = 364 high, which leaves room for the panel's border. Change the two sizes together.
    ImmagineArticolo->setGeometry(2, 2, 480, 360);
    ImmagineArticolo->setFrameShape(QFrame::NoFrame);
    PanelImmagine->setStyleSheet(QStringLiteral("#PanelImmagine { border: 1px inset gray; }"));
    LabelFile = new QLabel(this);
    LabelFile->setObjectName(QStringLiteral("LabelFile"));
    CheckSovrascriviTagImmagine = new QCheckBox(QStringLiteral("Sovrascrivi nome libero+percorso quando esiste"), this);
    CheckSovrascriviTagImmagine->setObjectName(QStringLiteral("CheckSovrascriviTagImmagine"));
    ButtonSelezImmagine = new QPushButton(QStringLiteral("&Seleziona immagine"), this);
    ButtonAssImmagine = new QPushButton(QStringLiteral("&Associa immagine"), this);
    ButtonWizDoc = new QPushButton(QStringLiteral("&WizDoc"), this);
    ButtonAnteprimaWatermark = new QPushButton(QStringLiteral("Anteprima watermark"), this);
    ButtonVykPhoto = new QPushButton(QStringLiteral("Vyk&Photo"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    auto* impostazioni = new QGridLayout;
    // Adds one settings row, a button on the left and its field on the right. The button is passed
    // as a reference to the pointer, so the member itself receives the new object and can be
    // connected further down.
    auto riga = [&](int r, QPushButton*& b, const QString& testo, QWidget* campo) {
        b = new QPushButton(testo, this);
        impostazioni->addWidget(b, r, 0);
        impostazioni->addWidget(campo, r, 1);
    };
    EditPercorsoWatermark = new QLineEdit(this);
    EditPercorsoWatermark->setObjectName(QStringLiteral("EditPercorsoWatermark"));
    riga(0, ButtonPercorsoWatermark, QStringLiteral("Percorso watermark"), EditPercorsoWatermark);
    EditSelezioneWatermark = new QLineEdit(this);
    EditSelezioneWatermark->setObjectName(QStringLiteral("EditSelezioneWatermark"));
    riga(1, ButtonSelezioneWatermark, QStringLiteral("Selezione watermark"), EditSelezioneWatermark);
    EditPixelAltezza = new QLineEdit(this);
    EditPixelAltezza->setObjectName(QStringLiteral("EditPixelAltezza"));
    riga(2, ButtonPixelAltezza, QStringLiteral("Pixel altezza"), EditPixelAltezza);
    SpinQualita = new QSpinBox(this);
    SpinQualita->setObjectName(QStringLiteral("SpinQualita"));
    // The range must be set before the stored quality is loaded: setValue clamps to it, so a
    // stored 150 would become 100 and a stored 0 would become 1.
    SpinQualita->setRange(1, 100);
    riga(3, ButtonQualita, QStringLiteral("Qualità"), SpinQualita);
    CheckApplicaWatermark = new QCheckBox(QStringLiteral("Applica watermark all'assegnazione immagine"), this);
    CheckApplicaWatermark->setObjectName(QStringLiteral("CheckApplicaWatermark"));
    CheckStoricizzaOriginale = new QCheckBox(QStringLiteral("Storicizza originale"), this);
    CheckStoricizzaOriginale->setObjectName(QStringLiteral("CheckStoricizzaOriginale"));
    impostazioni->addWidget(CheckApplicaWatermark, 4, 0, 1, 2);
    impostazioni->addWidget(CheckStoricizzaOriginale, 5, 0, 1, 2);
    auto* storico = new QHBoxLayout;
    storico->addWidget(new QLabel(QStringLiteral("Percorso storicizzazione:"), this));
    LabelPercorsoStorico = new QLabel(this);
    LabelPercorsoStorico->setObjectName(QStringLiteral("LabelPercorsoStorico"));
    storico->addWidget(LabelPercorsoStorico, 1);
    ButtonAiutoStorico = new QPushButton(QStringLiteral("?"), this);
    ButtonAiutoStorico->setObjectName(QStringLiteral("ButtonAiutoStorico"));
    ButtonAiutoStorico->setFixedWidth(24);
    storico->addWidget(ButtonAiutoStorico);
    impostazioni->addLayout(storico, 6, 0, 1, 2);
    ButtonPixelAltezza->setObjectName(QStringLiteral("ButtonPixelAltezza"));
    ButtonQualita->setObjectName(QStringLiteral("ButtonQualita"));
    ButtonPercorsoWatermark->setObjectName(QStringLiteral("ButtonPercorsoWatermark"));
    ButtonSelezioneWatermark->setObjectName(QStringLiteral("ButtonSelezioneWatermark"));

    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {ButtonSelezImmagine, ButtonAssImmagine, ButtonAnteprimaWatermark}) pulsanti->addWidget(b);
    pulsanti->addStretch();
    for (QPushButton* b : {ButtonWizDoc, ButtonVykPhoto, ButtonChiudi}) pulsanti->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PanelImmagine, 0, Qt::AlignHCenter);
    l->addWidget(LabelFile);
    l->addWidget(CheckSovrascriviTagImmagine);
    l->addLayout(impostazioni);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);   // the window cannot be resized

    // The file picker is a replaceable function rather than a direct call, so the selection can
    // run without the system dialog. It returns the chosen path, or an empty text when the user
    // cancels.
    ScegliFile = [this](const QString& cartella) {
        return QFileDialog::getOpenFileName(this, QString(), cartella, QStringLiteral("JPEG Image File (*.jpg)"));
    };
    connect(ButtonSelezImmagine, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonSelezImmagineClick(); }); });
    connect(ButtonAssImmagine, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAssImmagineClick(); }); });
    // Connects a button to a handler without arguments. The member pointer is captured by value
    // because the inner lambda runs long after this one has returned; capturing it by reference
    // would leave it dangling.
    auto collega = [this](QPushButton* b, void (TArtImmagForm::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { plat::runGuarded([&] { (this->*m)(); }); });
    };
    collega(ButtonWizDoc, &TArtImmagForm::ButtonWizDocClick);
    collega(ButtonAnteprimaWatermark, &TArtImmagForm::ButtonAnteprimaWatermarkClick);
    collega(ButtonVykPhoto, &TArtImmagForm::ButtonVykPhotoClick);
    collega(ButtonPercorsoWatermark, &TArtImmagForm::ButtonPercorsoWatermarkClick);
    collega(ButtonSelezioneWatermark, &TArtImmagForm::ButtonSelezioneWatermarkClick);
    connect(ButtonPixelAltezza, &QPushButton::clicked, EditPixelAltezza, [this] { EditPixelAltezza->setFocus(); });
    connect(ButtonQualita, &QPushButton::clicked, SpinQualita, [this] { SpinQualita->setFocus(); });
    connect(ButtonAiutoStorico, &QPushButton::clicked, this, [] {
        plat::messageDlg(
            QStringLiteral("Il percorso per la storicizzazione originali è personalizzato per utente\n"
                           "I percorsi di tutti gli utenti devono comunque stare sotto una directory principale impostata "
                           "sulla schermata PERCORSI.\n"
                           "La directory principale per le storicizzazioni è identificata da un apposito check denominato STO "
                           "IMM DOC.\n"
                           "Nella schermata PERCORSI UTENTI, tutti gli utenti che useranno la STORICIZZAZIONE devono avere "
                           "assegnato un percorso con una sottocartella della directory STO IMM DOC\n"
                           "Nota: non è ammesso specificare una sottocartella nulla, bisogna sempre che sia una ulteriore "
                           "nidificazione. E´ invece ammesso che due utenti puntino la stessa sottocartella."),
            plat::MsgType::Information, plat::mbOK);
    });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { reject(); });

    // The settings are the user's own; the photo button the company's.
    bool ok = false;
    const int sovrascrivi = ctx->ValoreTabX(kSovrascrivi, true).trimmed().toInt(&ok);
    // A setting that is missing or is no number leaves ok false, so the box starts unticked; "1"
    // is the one value that ticks it.
    CheckSovrascriviTagImmagine->setChecked(ok && sovrascrivi == 1);
    // Overwriting concerns a tag already present in the NOTE, which exists only as a choice in
    // free-name mode.
    CheckSovrascriviTagImmagine->setVisible(libero);
    EditPercorsoWatermark->setText(ctx->ValoreTabX(QStringLiteral("WatermarkPercorso"), true));
    EditSelezioneWatermark->setText(ctx->ValoreTabX(QStringLiteral("WatermarkImmagine"), true));
    CheckApplicaWatermark->setChecked(ctx->ValoreTabX(QStringLiteral("WatermarkApplica"), true) == QStringLiteral("1"));
    CheckStoricizzaOriginale->setChecked(ctx->ValoreTabX(QStringLiteral("WatermarkStoricizzaOriginale"), true) ==
                                         QStringLiteral("1"));
    EditPixelAltezza->setText(ctx->ValoreTabX(QStringLiteral("WatermarkPixelAltezza"), true));
    const int qualita = intero(ctx->ValoreTabX(QStringLiteral("WatermarkQualita"), true), &ok);
    // Without a readable stored quality intero returns 0, which the spin box would clamp to 1, the
    // lowest quality. Testing ok gives 100 instead.
    SpinQualita->setValue(ok ? qualita : 100);

    PercorsoScanner = CaricaPercorsoScanner();
    PercorsoStorico = CaricaPercorsoStorico();
    LabelPercorsoStorico->setText(PercorsoStorico);
    // The label shows either a usable folder or one of the two marker texts; red makes the markers
    // stand out from a path.
    if (PercorsoStorico == kManca || PercorsoStorico == kErrore) LabelPercorsoStorico->setStyleSheet(QStringLiteral("color: red;"));
    // A read-only profile looks at the pictures but assigns none.
    if (ctx->ProfiloSicurezzaUtente() > 100)
        for (QPushButton* b : {ButtonAssImmagine, ButtonWizDoc}) b->setEnabled(false);
    const bool foto = ctx->ValoreTabX(QStringLiteral("AbilitaVykScanPhoto"), false) == QStringLiteral("1");
    ButtonVykPhoto->setVisible(foto);
    if (foto) {
        ButtonWizDoc->setFixedWidth(88);
        ButtonChiudi->setFixedWidth(88);
        ButtonVykPhoto->setFixedWidth(89);
    }

    // A free name already carries its extension, a field name does not. With the folder "D:/foto/"
    // and the field name "A1" the path is "D:/foto/A1.jpg". The file need not exist: this is the
    // place where the article's picture is expected.
    const QString file = cartellaImmagini() + NomeImmagine + (libero ? QString() : QStringLiteral(".jpg"));
    LabelFile->setText(file);
    CaricaImmagine(file);
}

// Built from what the fields show now, so a change takes effect at once, before the settings are
// saved on closing.
QString TArtImmagForm::fileWatermark() const
{
    return conBarra(EditPercorsoWatermark->text()) + EditSelezioneWatermark->text();
}

// Finds the folder of the current user for one purpose: a base folder shared by everyone plus the
// user's own subfolder. Returns kManca when no base is configured or the query fails, and kErrore
// when a base is configured but the user's part is missing or a folder is not on the disk. With
// base "D:/storico" and subfolder "\mario" the result is "D:/storico/mario", provided that folder
// exists.
QString TArtImmagForm::CaricaPercorso(const QString& campo)
{
    TTabXForm* ctx = static_cast<TDataModuleWarf*>(*slot_)->Contesto();
    bool riga = false, utente = false;
    QString base, sotto;
    try {
        // The user is tested in the join condition and not in the WHERE, so the base row comes
        // back even when the user has no row of their own. That is what lets the code below tell a
        // missing base from a missing user path. The column name cannot be a bound parameter, so
        // it is picked from two fixed names and the text of campo never enters the statement.
        riga = LeggiRiga(ctx->IBDatabase1,
                         QStringLiteral("SELECT FIRST 1 B.PERCORSO, U.IDUTENTE, U.PERCORSO FROM PERCORSIBASE B "
                                        "LEFT JOIN PERCORSIUTENTI U ON U.IDPERCORSO = B.ID AND U.IDUTENTE = :UTENTE "
                                        "WHERE B.%1 = 1 ORDER BY B.ID")
                             .arg(campo == QStringLiteral("SCANNER") ? QStringLiteral("SCANNER") : QStringLiteral("STORICOIMMDOC")),
                         {{QStringLiteral("UTENTE"), ctx->GetNumUser()}}, [&](const plat::Statement& s) {
                             base = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
                             // With the left join a null IDUTENTE means that no row of this user
                             // matched, which is different from a row whose path is empty.
                             utente = !s.field(1).isNull();
                             sotto = s.field(2).isNull() ? QString() : s.field(2).asString().trimmed();
                         });
    } catch (const std::exception&) {
        return kManca;
    }
    if (!riga || base.isEmpty()) return kManca;
    while (sotto.startsWith(QLatin1Char('/')) || sotto.startsWith(QLatin1Char('\\'))) sotto.remove(0, 1);
    // Leading separators have been removed by now, so a subfolder made of nothing but slashes is
    // empty here and is refused. The base folder itself is thus not accepted as a user's folder.
    if (!eCartella(base) || !utente || sotto.isEmpty()) return kErrore;
    const QString unito = conBarra(base) + sotto;
    return eCartella(unito) ? unito : kErrore;
}

// Writes the keys that the constructor reads, with the same names and the same user flag; a key
// renamed in one place must be renamed in the other. Ticks are stored as "1" or "0", the form the
// constructor compares against.
void TArtImmagForm::SalvaImpostazioni()
{
    TTabXForm* ctx = static_cast<TDataModuleWarf*>(*slot_)->Contesto();
    auto uno = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    ctx->SettaValoreTabX(QStringLiteral("WatermarkPercorso"), EditPercorsoWatermark->text(), true);
    ctx->SettaValoreTabX(QStringLiteral("WatermarkImmagine"), EditSelezioneWatermark->text(), true);
    ctx->SettaValoreTabX(QStringLiteral("WatermarkApplica"), uno(CheckApplicaWatermark), true);
    ctx->SettaValoreTabX(QStringLiteral("WatermarkStoricizzaOriginale"), uno(CheckStoricizzaOriginale), true);
    ctx->SettaValoreTabX(QStringLiteral("WatermarkPixelAltezza"), EditPixelAltezza->text(), true);
    // The number is stored as the text of the spin box. A suffix or prefix added to the box would
    // end up in the setting, and intero would then reject it at the next opening.
    ctx->SettaValoreTabX(QStringLiteral("WatermarkQualita"), SpinQualita->text(), true);
    ctx->SettaValoreTabX(kSovrascrivi, uno(CheckSovrascriviTagImmagine), true);
}

// Stamps the watermark on the picture named by LabelFile and hands the tool the given destination.
// It reports its own errors and returns false, so callers just stop.
bool TArtImmagForm::GestisciWatermark(const QString& destinazione)
{
    TInfoElabForm info(this);
    info.MostraSoloTesto(QStringLiteral("Elaborazione grafica in corso"));
    const QString origine = immagine::PercorsoLocale(LabelFile->text());
    if (CheckStoricizzaOriginale->isChecked()) {
        // The folder is looked up again at each stamping instead of using the value loaded when
        // the dialog opened. If it yields a marker text, no copy is made and the stamping goes on.
        const QString storico = CaricaPercorsoStorico();
        if (storico != kManca && storico != kErrore) {
            // The original is copied before the tool runs, because source and destination can be
            // the same file and the unmarked picture would then be gone. A failed copy stops the
            // work before anything is stamped.
            const QString copia = conBarra(immagine::PercorsoLocale(storico)) + QFileInfo(origine).fileName();
            if (!plat::copyFile(origine, copia, true)) {
                info.close();
                errore(QStringLiteral("Impossibile storicizzare l'immagine"));
                return false;
            }
        }
    }
    try {
        TWatermarkTool t;
        t.Immagine = origine;
        t.Watermark = immagine::PercorsoLocale(fileWatermark());
        t.Destinazione = destinazione;
        t.Qualita = SpinQualita->value();
        // An empty or unreadable height becomes 0, meaning that no height is asked for.
        t.PixelAltezza = intero(EditPixelAltezza->text());
        t.Esegui();
    } catch (const EPixaro& e) {
        // The progress window is closed before the message appears, so that it does not stay open
        // beside it. Exceptions of other types are not handled here and pass on to the caller.
        info.close();
        errore(e.Messaggio);
        return false;
    }
    info.close();
    return true;
}

// Shows the selected picture with the watermark without changing the article's picture. The checks
// run from the picture to the folder, then the watermark's name, then its file, so the first
// message names the first thing the user has to set.
void TArtImmagForm::ButtonAnteprimaWatermarkClick()
{
    const QString file = LabelFile->text();
    if (file.isEmpty()) {
        avviso(QStringLiteral("Attenzione: selezionare prima un'immagine"));
        return;
    }
    if (!immagine::EsisteFile(file)) {
        avviso(QStringLiteral("Immagine \"") + file + QStringLiteral("\" non trovata"));
        return;
    }
    const QString cartella = EditPercorsoWatermark->text();
    if (cartella.isEmpty()) {
        avviso(QStringLiteral("Impostare il percorso watermark"));
        return;
    }
    if (!eCartella(cartella)) {
        avviso(QStringLiteral("Percorso watermark \"") + cartella + QStringLiteral("\" non trovato"));
        return;
    }
    const QString nome = EditSelezioneWatermark->text();
    if (nome.isEmpty()) {
        avviso(QStringLiteral("Impostare l'immagine watermark"));
        return;
    }
    if (!immagine::EsisteFile(fileWatermark())) {
        avviso(QStringLiteral("File watermark \"") + nome + QStringLiteral("\" non trovato in \"") + cartella +
               QStringLiteral("\""));
        return;
    }
    // The preview is a file with a fixed name in the watermark folder, and each new preview reuses
    // it. LabelFile is left alone, so the stamping still starts from the selected picture and
    // writes to this file.
    const QString anteprima = conBarra(immagine::PercorsoLocale(cartella)) + QStringLiteral("anteprimawatermark.jpg");
    if (!plat::copyFile(immagine::PercorsoLocale(file), anteprima, true)) {
        errore(QStringLiteral("Impossibile preparare l'anteprima (copia file origine fallita)"));
        return;
    }
    bool ok = false;
    // An empty height is allowed and means none. A text such as "60px" is refused here, since
    // GestisciWatermark would quietly treat it as 0.
    if (!EditPixelAltezza->text().trimmed().isEmpty()) {
        intero(EditPixelAltezza->text(), &ok);
        if (!ok) {
            errore(QStringLiteral("Pixel altezza non valida"));
            return;
        }
    }
    if (GestisciWatermark(anteprima)) CaricaImmagine(anteprima);
}

// Imports a picture from the scanner folder in this order: copy it to the article's place, delete
// the original if asked, write the tag in free-name mode, then stamp. Each failure shows a message
// and leaves the dialog open; full success closes it.
void TArtImmagForm::ButtonWizDocClick()
{
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    QString scelto;
    bool rimuovi = false;
    {
        TImmaginiWizDocForm w(this, dm, PercorsoScanner);
        if (w.showModal() != plat::mrOk) return;
        // The choice is copied out because the selection dialog is destroyed at the end of this
        // block, before the file work starts.
        scelto = w.FileSelezionato();
        rimuovi = w.CheckRimuoviOriginale->isChecked();
    }
    const bool libero = nomeLibero();
    // A name taken from a field is checked before it is joined to the folder, because it could
    // contain a path that leads elsewhere.
    if (!libero && !immagine::NomeFileImmagineSicuro(NomeImmagine)) {
        avviso(QStringLiteral("Attenzione: il nome d'immagine \"%1\" dell'articolo %2 uscirebbe dalla cartella delle "
                              "immagini: correggere il campo dell'articolo che dà il nome all'immagine")
                   .arg(NomeImmagine, codiceArticolo()));
        return;
    }
    const QString destinazione =
        conBarra(immagine::PercorsoLocale(cartellaImmagini())) + NomeImmagine + (libero ? QString() : QStringLiteral(".jpg"));
    const QString origine = conBarra(PercorsoScanner) + scelto;
    if (!plat::copyFile(origine, immagine::PercorsoLocale(destinazione), true)) {
        errore(QStringLiteral("Impossibile spostare l'immagine (copia in destinazione)"));
        return;
    }
    // The original is deleted after the copy has succeeded, so a failed copy leaves the scanned
    // picture where it was.
    if (rimuovi && !QFile::remove(origine)) {
        errore(QStringLiteral("Impossibile spostare l'immagine (eliminazione origine)"));
        return;
    }
    if (libero && !AssociaTagImmagine(NomeImmagine)) return;
    // GestisciWatermark takes its source from this label, so the label must point to the imported
    // file before the stamping.
    LabelFile->setText(destinazione);
    if (CheckApplicaWatermark->isChecked() && !GestisciWatermark(QString())) return;
    close();
}

// Opens the photo window for the article and shows the photo chosen there. Nothing is saved: the
// path goes into LabelFile, and the user still has to associate it.
void TArtImmagForm::ButtonVykPhotoClick()
{
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    QString codice, estensione;
    bool ok = false;
    const qint64 id = IDArticolo.trimmed().toLongLong(&ok);
    // An IDArticolo that is not a number skips the query, as does a deleted row leave the values
    // unset; the window then opens with an empty code and extension.
    if (ok)
        LeggiRiga(dm->Contesto()->IBDatabase1, QStringLiteral("SELECT CODICE, ESTENSIONE FROM ANAMAG WHERE ID = :ID"),
                  {{QStringLiteral("ID"), id}}, [&](const plat::Statement& s) {
                      codice = s.field(0).asString();
                      estensione = s.field(1).isNull() ? QString() : s.field(1).asString();
                  });
    TRichiestaApertura r;
    r.SlotContesto = dm->SlotContesto;
    r.Padre = this;
    r.Codice = codice;
    r.Estensione = estensione;
    try {
        // Both a window that could not be opened and one closed without a choice end here, with
        // the current picture unchanged.
        if (!ApriFinestra(Finestre::SceltaFoto, r) || !r.Scelto) return;
    } catch (const std::exception& e) {
        errore(QString::fromUtf8(e.what()));
        return;
    }
    const QString percorso = r.Valori[QStringLiteral("PercorsoFoto")].toString();
    LabelFile->setText(percorso);
    CaricaImmagine(percorso);
}

void TArtImmagForm::ButtonPercorsoWatermarkClick()
{
    const QString attuale = EditPercorsoWatermark->text();
    // The browser starts in the current folder if it exists, otherwise in the program folder. The
    // result is stored with a trailing separator.
    TSelDirForm d(this, eCartella(attuale) ? immagine::PercorsoLocale(attuale) : plat::programFolder());
    if (d.showModal() == plat::mrOk) EditPercorsoWatermark->setText(conBarra(d.Percorso));
}

void TArtImmagForm::ButtonSelezioneWatermarkClick()
{
    const QString cartella = EditPercorsoWatermark->text();
    if (cartella.isEmpty()) {
        avviso(QStringLiteral("Selezionare prima il percorso watermark"));
        return;
    }
    if (!eCartella(cartella)) {
        avviso(QStringLiteral("Il percorso watermark impostato non è stato trovato"));
        return;
    }
    TSelWatermarkForm d(this, static_cast<TDataModuleWarf*>(*slot_), immagine::PercorsoLocale(cartella));
    // The field receives just the selected file; fileWatermark joins it to the folder. Changing
    // the folder later keeps the name, which is why the preview checks the joined path again.
    if (d.showModal() == plat::mrOk) EditSelezioneWatermark->setText(d.FileSelezionato());
}

// Mode 9 is the one where the picture's name comes from the tag in NOTE. In the other modes
// CampoDelModo tells which article field supplies it.
bool TArtImmagForm::nomeLibero() const { return static_cast<TDataModuleWarf*>(*slot_)->ImmaginiCollegateA == 9; }

QString TArtImmagForm::cartellaImmagini() const
{
    // Several callers append the file name directly to this value, so the setting has to end with
    // a separator. Where conBarra is applied to it, such a value stays as it is.
    return static_cast<TDataModuleWarf*>(*slot_)->Contesto()->GetV(QStringLiteral("PercorsoImmagini"));
}

// Draws the file and leaves LabelFile alone. Callers that change the selection set the label
// themselves; the watermark preview relies on this to show one file while another stays selected.
void TArtImmagForm::CaricaImmagine(const QString& percorso)
{
    immagine::DisegnaImmagine(ImmagineArticolo, percorso);
}

QString TArtImmagForm::codiceArticolo() const
{
    // The code and extension for the messages; the ID when the row is gone.
    TTabXForm* ctx = static_cast<TDataModuleWarf*>(*slot_)->Contesto();
    bool ok = false;
    const qint64 id = IDArticolo.trimmed().toLongLong(&ok);
    if (!ok) return IDArticolo;
    // The result is used inside warnings, so a failed query must not replace the warning with an
    // error of its own; the plain ID is returned instead. A found row gives for example "A1 XL"
    // for code "A1" and extension "XL", or just "A1" without an extension.
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT CODICE, ESTENSIONE FROM ANAMAG WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
        q.open();
        if (q.eof()) return IDArticolo;
        const QString codice = q.fieldByName(QStringLiteral("CODICE")).asString();
        const QString estensione = q.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        return estensione.isEmpty() ? codice : codice + QStringLiteral(" ") + estensione;
    } catch (const std::exception&) {
        return IDArticolo;
    }
}

namespace {

// The chosen file's name under the image folder, the folder compared as the
// user set it and as it stands on the disk.
QString relativo(const QString& cartella, const QString& scelto)
{
    // The folder is tried first as converted by PercorsoLocale and then as it was set, because the
    // chosen path may be written either way. An empty result means that the file lies outside the
    // folder under both spellings.
    QString r = immagine::NomeRelativoImmagine(immagine::PercorsoLocale(cartella), scelto);
    if (r.isEmpty()) r = immagine::NomeRelativoImmagine(cartella, scelto);
    return r;
}

} // namespace

void TArtImmagForm::ButtonSelezImmagineClick()
{
    const QString cartella = cartellaImmagini();
    const bool libero = nomeLibero();
    // In free-name mode the picker opens in the image folder, because the file must already be
    // there. In the other modes any folder will do, since associating copies the picture. A
    // missing picker counts as a cancelled choice.
    const QString scelto = ScegliFile ? ScegliFile(libero ? immagine::PercorsoLocale(cartella) : QString()) : QString();
    if (scelto.isEmpty()) return;
    if (libero && relativo(cartella, scelto).isEmpty()) {
        avviso(fuoriCartella(cartella));
        return;
    }
    LabelFile->setText(scelto);
    CaricaImmagine(scelto);
}

// Makes the selected picture the article's picture. Free-name mode writes a tag and moves no file;
// the other modes copy the file under the article's name. Both leave the resulting path in
// bersaglio_ for the stamping that may follow.
void TArtImmagForm::ButtonAssImmagineClick()
{
    const QString file = LabelFile->text();
    if (file.isEmpty()) {
        avviso(QStringLiteral("Attenzione: selezionare prima un'immagine"));
        return;
    }
    const QString cartella = cartellaImmagini();
    if (nomeLibero()) {
        // The picture stays where it is; the tag names it, so it must be there.
        const QString nome = relativo(cartella, file);
        if (nome.isEmpty()) {
            avviso(fuoriCartella(cartella));
            return;
        }
        if (!immagine::EsisteFile(file)) {
            avviso(QStringLiteral("Attenzione: l'immagine \"%1\" non esiste: selezionare prima un'immagine").arg(file));
            return;
        }
        if (!AssociaTagImmagine(nome)) return;
        // In this mode the target is the selected file itself, so the watermark is stamped onto
        // the picture in place.
        bersaglio_ = immagine::PercorsoLocale(conBarra(cartella) + nome);
    } else {
        // The name comes from a field of the article: it must name one file
        // of the image folder, never a shared ".jpg" or a path outside it.
        if (NomeImmagine.trimmed().isEmpty()) {
            avviso(QStringLiteral("Attenzione: l'articolo %1 non ha un valore nel campo %2, che dà il nome alla sua immagine")
                       .arg(codiceArticolo(),
                            immagine::CampoDelModo(static_cast<TDataModuleWarf*>(*slot_)->ImmaginiCollegateA)));
            return;
        }
        if (!immagine::NomeFileImmagineSicuro(NomeImmagine)) {
            avviso(QStringLiteral("Attenzione: il nome d'immagine \"%1\" dell'articolo %2 uscirebbe dalla cartella delle "
                                  "immagini: correggere il campo dell'articolo che dà il nome all'immagine")
                       .arg(NomeImmagine, codiceArticolo()));
            return;
        }
        const QString destinazione = cartella + NomeImmagine + QStringLiteral(".jpg");
        const bool esiste = immagine::EsisteFile(destinazione);
        const int risposta =
            esiste ? plat::messageDlg(QStringLiteral("Sostituire l'immagine corrente con quella appena selezionata?"),
                                      plat::MsgType::Warning, plat::mbYesNo, plat::mbNo)
                   : plat::messageDlg(QStringLiteral("Assegnare l'immagine appena selezionata?"), plat::MsgType::Confirmation,
                                      plat::mbYesNo);
        // Everything except an explicit yes ends here, before a file has been touched.
        if (risposta != plat::mrYes) return;
        // An existing picture is replaced under its own spelling, so that
        // one article never ends up with two files differing in case.
        const QString bersaglio = esiste ? immagine::PercorsoLocale(destinazione)
                                         : plat::joinPath(immagine::PercorsoLocale(cartella),
                                                          NomeImmagine + QStringLiteral(".jpg"));
        if (!plat::copyFile(immagine::PercorsoLocale(file), bersaglio, true)) {
            plat::messageDlg(QStringLiteral("Errore interno: operazione interrotta"), plat::MsgType::Error, plat::mbOK);
            return;
        }
        bersaglio_ = bersaglio;
    }
    // The copy is made or the tag saved by this point. A failed stamping therefore does not undo
    // the association; it just ends the method before the closing message.
    if (CheckApplicaWatermark->isChecked()) {
        // The picture chosen is stamped into the article's picture; the
        // history keeps the chosen one unmarked.
        if (!GestisciWatermark(bersaglio_)) return;
        CaricaImmagine(bersaglio_);
    }
    plat::messageDlg(QStringLiteral("Immagine associata"), plat::MsgType::Information, plat::mbOK);
}

// Puts the picture's name into the tag inside the article's NOTE and saves it. A false result
// means that the user has already seen the reason, so callers return without a message.
bool TArtImmagForm::AssociaTagImmagine(const QString& nome)
{
    TTabXForm* ctx = static_cast<TDataModuleWarf*>(*slot_)->Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    const QString nonLette = QStringLiteral("Impossibile leggere le note dell'articolo ID %1").arg(IDArticolo);
    bool ok = false;
    const qint64 id = IDArticolo.trimmed().toLongLong(&ok);
    if (!ok) {
        avviso(nonLette);
        return false;
    }
    QString note;
    try {
        // The context's transaction is used for both the reading and the update, and it may
        // already be active, so it is started only if needed.
        tr.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT NOTE FROM ANAMAG WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
        q.open();
        if (q.eof()) {
            avviso(nonLette);
            return false;
        }
        note = q.fieldByName(QStringLiteral("NOTE")).asString();
    } catch (const std::exception&) {
        avviso(nonLette);
        return false;
    }
    QString nuove;
    // The new text goes to nuove and the note read above stays as it was. Two outcomes lead to a
    // save, tag added and tag replaced; with any other one the database is not touched and the
    // user gets the matching message.
    const auto esito = immagine::ScriviTagImmagine(note, nome, CheckSovrascriviTagImmagine->isChecked(), nuove);
    if (esito != immagine::EsitoTagImmagine::Aggiunto && esito != immagine::EsitoTagImmagine::Sostituito) {
        avviso(immagine::MessaggioTagImmagine(esito));
        return false;
    }
    // With CodiceTaglie set, all rows of that code receive the same NOTE, built from the text of
    // the row IDArticolo. Otherwise that one row is updated.
    const bool tutteLeTaglie = !CodiceTaglie.isEmpty();
    const QString sql = tutteLeTaglie ? QStringLiteral("UPDATE ANAMAG SET NOTE=:NOTE WHERE CODICE=:CODICE")
                                      : QStringLiteral("UPDATE ANAMAG SET NOTE=:NOTE WHERE ID=:ID");
    // The second parameter must match the WHERE chosen above, CODICE or ID, so both depend on the
    // same flag.
    const ParametriSql par = {{QStringLiteral("NOTE"), nuove},
                              tutteLeTaglie ? std::pair<QString, QVariant>{QStringLiteral("CODICE"), CodiceTaglie}
                                            : std::pair<QString, QVariant>{QStringLiteral("ID"), id}};
    try {
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, par);
        st.execute();
        // A retaining commit saves the change and keeps the transaction context open for the code
        // that shares it. Other work pending in the same transaction is committed along with it.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // Rolling back and recording the error each have their own try, so that a failure in one
        // neither skips the other nor hides the original message shown below.
        try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
        try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
        avviso(QStringLiteral("Associazione fallita\n") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TArtImmagForm::onClose(plat::CloseAction&)
{
    // Settings are saved on closing, whether or not a picture was assigned. The close action is
    // not changed, so the saving does not hold the window open.
    plat::runGuarded([&] { SalvaImpostazioni(); });
}

// Opens the dialog on the picture an article already has. The caller supplies the field values
// through campo, so no query for the article is made here. Without a tag or a field value the user
// gets a warning; a missing file ends the call silently.
void AnteprimaImmagineArticolo(TDataModuleBase** slotModulo, const std::function<QString(const QString&)>& campo,
                               QWidget* owner, const std::function<bool()>& consenti)
{
    auto* dm = static_cast<TDataModuleWarf*>(*slotModulo);
    TTabXForm* ctx = dm->Contesto();
    const int modo = dm->ImmaginiCollegateA;
    QString nome;
    if (modo == 9) {
        bool trovato = false;
        nome = immagine::NomeLibero(campo(QStringLiteral("NOTE")), &trovato);
        if (!trovato) {
            plat::messageDlg(QStringLiteral("Non è stato trovato il tag <Immagine> nelle NOTE"), plat::MsgType::Warning,
                             plat::mbOK);
            return;
        }
    } else {
        const QString c = immagine::CampoDelModo(modo);
        const QString valore = campo(c);
        if (valore.isEmpty()) {
            plat::messageDlg(QStringLiteral("Il campo ") + c + QStringLiteral(" non è valorizzato"), plat::MsgType::Warning,
                             plat::mbOK);
            return;
        }
        nome = TDataModuleWarf::EscapeNomeFile(valore + QStringLiteral(".jpg"));
    }
    // Only the first image folder: a picture of the second is not previewed.
    const QString percorso = ctx->GetV(QStringLiteral("PercorsoImmagini")) + nome;
    // The file is tested first, so consenti is asked just when there is a picture to show. An
    // empty consenti means that nothing has to be asked.
    if (!immagine::EsisteFile(percorso) || (consenti && !consenti())) return;
    TArtImmagForm f(slotModulo, nome, owner);
    f.ButtonSelezImmagine->hide();
    f.ButtonAssImmagine->hide();
    // In the field modes nome already ends in ".jpg" and the constructor adds the extension once
    // more, so the label and the picture are set again to the path checked above.
    f.LabelFile->setText(percorso);
    f.CaricaImmagine(percorso);
    f.showModal();
}

} // namespace warf
