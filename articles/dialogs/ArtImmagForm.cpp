#include "articles/dialogs/ArtImmagForm.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/data/ImmagineArticolo.h"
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

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

QString fuoriCartella(const QString& cartella)
{
    return QStringLiteral("Attenzione: si prega di selezionare un'immagine in una sotto-directory del percorso immagini \"") +
           cartella + QStringLiteral("\"");
}

} // namespace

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
    NomeImmagine = libero ? nomeImmagine : TDataModuleWarf::EscapeNomeFile(nomeImmagine);

    PanelImmagine = new QWidget(this);
    PanelImmagine->setObjectName(QStringLiteral("PanelImmagine"));
    PanelImmagine->setFixedSize(484, 364);
    ImmagineArticolo = new QLabel(PanelImmagine);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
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
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {ButtonSelezImmagine, ButtonAssImmagine, ButtonAnteprimaWatermark}) pulsanti->addWidget(b);
    pulsanti->addStretch();
    for (QPushButton* b : {ButtonWizDoc, ButtonVykPhoto, ButtonChiudi}) pulsanti->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PanelImmagine, 0, Qt::AlignHCenter);
    l->addWidget(LabelFile);
    l->addWidget(CheckSovrascriviTagImmagine);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);   // the window cannot be resized

    ScegliFile = [this](const QString& cartella) {
        return QFileDialog::getOpenFileName(this, QString(), cartella, QStringLiteral("JPEG Image File (*.jpg)"));
    };
    connect(ButtonSelezImmagine, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonSelezImmagineClick(); }); });
    connect(ButtonAssImmagine, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAssImmagineClick(); }); });
    // The scanned pictures, the watermark and the photo chooser are not part
    // of this build.
    for (QPushButton* b : {ButtonWizDoc, ButtonAnteprimaWatermark, ButtonVykPhoto})
        connect(b, &QPushButton::clicked, this, [] {
            plat::messageDlg(QStringLiteral("Funzione non disponibile"), plat::MsgType::Information, plat::mbOK);
        });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { reject(); });

    // The overwrite switch is the user's own; the photo button the company's.
    bool ok = false;
    const int sovrascrivi = ctx->ValoreTabX(kSovrascrivi, true).trimmed().toInt(&ok);
    CheckSovrascriviTagImmagine->setChecked(ok && sovrascrivi == 1);
    CheckSovrascriviTagImmagine->setVisible(libero);
    ButtonVykPhoto->setVisible(ctx->ValoreTabX(QStringLiteral("AbilitaVykScanPhoto"), false) == QStringLiteral("1"));

    const QString file = cartellaImmagini() + NomeImmagine + (libero ? QString() : QStringLiteral(".jpg"));
    LabelFile->setText(file);
    CaricaImmagine(file);
}

bool TArtImmagForm::nomeLibero() const { return static_cast<TDataModuleWarf*>(*slot_)->ImmaginiCollegateA == 9; }

QString TArtImmagForm::cartellaImmagini() const
{
    return static_cast<TDataModuleWarf*>(*slot_)->Contesto()->GetV(QStringLiteral("PercorsoImmagini"));
}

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
    QString r = immagine::NomeRelativoImmagine(immagine::PercorsoLocale(cartella), scelto);
    if (r.isEmpty()) r = immagine::NomeRelativoImmagine(cartella, scelto);
    return r;
}

} // namespace

void TArtImmagForm::ButtonSelezImmagineClick()
{
    const QString cartella = cartellaImmagini();
    const bool libero = nomeLibero();
    const QString scelto = ScegliFile ? ScegliFile(libero ? immagine::PercorsoLocale(cartella) : QString()) : QString();
    if (scelto.isEmpty()) return;
    if (libero && relativo(cartella, scelto).isEmpty()) {
        avviso(fuoriCartella(cartella));
        return;
    }
    LabelFile->setText(scelto);
    CaricaImmagine(scelto);
}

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
    }
    plat::messageDlg(QStringLiteral("Immagine associata"), plat::MsgType::Information, plat::mbOK);
}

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
    const auto esito = immagine::ScriviTagImmagine(note, nome, CheckSovrascriviTagImmagine->isChecked(), nuove);
    if (esito != immagine::EsitoTagImmagine::Aggiunto && esito != immagine::EsitoTagImmagine::Sostituito) {
        avviso(immagine::MessaggioTagImmagine(esito));
        return false;
    }
    const QString sql = QStringLiteral("UPDATE ANAMAG SET NOTE=:NOTE WHERE ID=:ID");
    const ParametriSql par = {{QStringLiteral("NOTE"), nuove}, {QStringLiteral("ID"), id}};
    try {
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, par);
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
        try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
        avviso(QStringLiteral("Associazione fallita\n") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TArtImmagForm::onClose(plat::CloseAction&)
{
    plat::runGuarded([&] {
        static_cast<TDataModuleWarf*>(*slot_)->Contesto()->SettaValoreTabX(
            kSovrascrivi, CheckSovrascriviTagImmagine->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
    });
}

} // namespace warf
