/*
 * Lets the user edit the values of the tags in a text, one row per tag. ModificaTagNote sets
 * Contesto and calls Inizializza, which builds the rows from TagValorizzati; ButtonOkClick then
 * puts the edited values back into TestoOriginale by position and leaves the outcome in
 * TestoRisultato. Contesto must be set before Inizializza, because the captions and the image row
 * depend on it. A null context or a failing read of the packing setting counts as the setting
 * being off.
 */
#include "articles/dialogs/FormZynTag.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "articles/data/TagNoteArticolo.h"
#include "framework/context/TabXForm.h"

namespace warf {

TFormZynTag::TFormZynTag(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("FormZynTag"));
    setCaption(QStringLiteral("Tag note"));
    auto* l = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    area_ = new QScrollArea(this);
    area_->setWidgetResizable(true);
    righe_ = new QWidget(area_);
    righe_->setObjectName(QStringLiteral("Righe"));
    area_->setWidget(righe_);
    area_->setMinimumWidth(480);
    corpo->addWidget(area_, 1);
    ImagePreview = new QLabel(this);
    ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
    ImagePreview->setFixedSize(160, 160);
    ImagePreview->setAlignment(Qt::AlignCenter);
    ImagePreview->setScaledContents(false);
    ImagePreview->hide();
    corpo->addWidget(ImagePreview, 0, Qt::AlignTop);
    l->addLayout(corpo, 1);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonAnnulla, QStringLiteral("OK"), QStringLiteral("Annulla")));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    resize(520, 200);
}

// Gives an empty folder when there is no context or the read fails; MostraAnteprima then looks the
// value up as a path of its own.
QString TFormZynTag::cartellaImmagini() const
{
    if (!Contesto) return QString();
    try {
        return Contesto->GetV(QStringLiteral("PercorsoImmagini"));
    } catch (const std::exception&) {
        return QString();
    }
}

void TFormZynTag::Inizializza(const QString& testo)
{
    TestoOriginale = testo;
    ImagePreview->clear();
    ImagePreview->hide();
    bool imballo = false;
    if (Contesto) {
        try {
            imballo = Contesto->ValoreTabX(QStringLiteral("AbilitaTagBrivon"), false) == QStringLiteral("1");
        } catch (const std::exception&) {
        }
    }
    // Rows are placed by hand, 30 pixels apart: six tags start at 5, 35, up to 155 and leave alto
    // at 185. That minimum height makes the scroll area scroll, and a dialog 200 high grows to
    // 265, never past 700.
    int alto = 5;
    for (const tagarticolo::TagValorizzato& t : tagarticolo::TagValorizzati(testo)) {
        auto* pulsante = new QPushButton(tagarticolo::DidascaliaTag(t.Nome, imballo), righe_);
        pulsante->setObjectName(QStringLiteral("B") + t.Nome);
        pulsante->setGeometry(5, alto, 160, 25);
        auto* valore = new QLineEdit(t.Valore, righe_);
        valore->setObjectName(QStringLiteral("IB") + t.Nome);
        valore->setGeometry(175, alto + 3, 280, 21);
        connect(pulsante, &QPushButton::clicked, valore, [valore] { valore->setFocus(); });
        // Only the first matching tag gets here, since EditImmagine is then no longer null. The
        // focus connection was made with the edit as its context object, so disconnecting by that
        // receiver removes it before the file chooser takes over the click.
        if (!EditImmagine && Contesto && t.Nome.toLower().contains(QStringLiteral("immagine"))) {
            EditImmagine = valore;
            disconnect(pulsante, &QPushButton::clicked, valore, nullptr);
            connect(pulsante, &QPushButton::clicked, this, [this] { ButtonImmagineClick(); });
            MostraAnteprima(t.Valore);
        }
        Pulsanti.push_back(pulsante);
        Valori.push_back(valore);
        alto += 30;
    }
    righe_->setMinimumHeight(alto);
    if (height() < alto + 40) resize(width(), qMin(alto + 40 + 40, 700));
}

void TFormZynTag::MostraAnteprima(const QString& valore)
{
    // The accent is replaced only in the name used for the lookup; the edit keeps the value as
    // written. Folder and name are simply concatenated, so the folder must end with its separator.
    QString nome = valore;
    nome.replace(QStringLiteral("´"), QStringLiteral("'"));
    const QString file = cartellaImmagini() + nome;
    if (valore.isEmpty() || !QFile::exists(file)) {
        ImagePreview->clear();
        return;
    }
    ImagePreview->setPixmap(QPixmap(file).scaled(ImagePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImagePreview->show();
}

void TFormZynTag::ButtonImmagineClick()
{
    if (!EditImmagine) return;
    const QString cartella = cartellaImmagini();
    const QString scelto = QFileDialog::getOpenFileName(this, QString(), cartella);
    if (scelto.isEmpty()) return;
    QString valore = scelto;
    // Only the part below the image folder is stored: with folder "C:/Img/", "C:/Img/a.jpg"
    // becomes "a.jpg". A file picked elsewhere keeps its full path.
    if (!cartella.isEmpty()) valore.remove(cartella, Qt::CaseInsensitive);
    EditImmagine->setText(valore);
    MostraAnteprima(valore);
}

void TFormZynTag::ButtonOkClick()
{
    QStringList valori;
    for (QLineEdit* e : Valori) {
        // A value cannot hold ">": it would end its tag.
        QString v = e->text();
        v.remove(QLatin1Char('>'));
        valori << v;
    }
    // Valori was filled in the order of the tags in TestoOriginale, so the n-th value belongs to
    // the n-th tag; rows must not be reordered or skipped.
    TestoRisultato = tagarticolo::SostituisciValori(TestoOriginale, valori);
    setModalResult(plat::mrOk);
}

bool ModificaTagNote(QWidget* owner, TTabXForm* contesto, QString& note)
{
    bool imballo = false;
    if (contesto) {
        try {
            imballo = contesto->ValoreTabX(QStringLiteral("AbilitaTagBrivon"), false) == QStringLiteral("1");
        } catch (const std::exception&) {
        }
    }
    TFormZynTag editor(owner);
    editor.Contesto = contesto;
    editor.Inizializza(imballo ? tagarticolo::NormalizzaTag(note) : note);
    editor.setCaption(QStringLiteral("Tag note"));
    if (editor.showModal() != plat::mrOk) return false;
    note = imballo ? tagarticolo::RimuoviTagNotiVuoti(editor.TestoRisultato) : editor.TestoRisultato.trimmed();
    return true;
}

} // namespace warf
