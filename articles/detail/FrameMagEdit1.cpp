/*
 * Builds and drives the read-only detail page of an article. The constructor lays out the fields,
 * Inizializza applies the company's switches and binds the fields to the data source, and from
 * then on a change of the hidden ID field refreshes the page. EditIDChange does the immediate part
 * and starts one-shot timers, whose handlers run further queries once the selection rests. Most
 * lookups here share the context's IBTransaction1, while customer and supplier names use
 * Transazione2, restarted for each reading. Inizializza must run before the read-only and 102
 * modes are applied, because it resets their flags, and it needs a module in SlotModulo.
 */
#include "articles/detail/FrameMagEdit1.h"

#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <utility>

#include "articles/data/Articolo.h"
#include "articles/data/InformazioniAcquisto.h"
#include "articles/data/ListeClassificazioni.h"
#include "articles/data/SchemaArticoli.h"
#include "articles/data/ScontiVendita.h"
#include "articles/data/ImmagineArticolo.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/dialogs/CronoPrezziForm.h"
#include "articles/dialogs/Pag2AnaMagForm.h"
#include "articles/tools/RiepQMagForm.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Orologio.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The colours of the system's palette the page uses.
constexpr int kLatoQR = 72;                 // side of the QR picture on the page
// PosizionaPanelQR works with these three values. With the last inventory hidden and nothing else
// in the way, the QR panel starts at row 21 and spans 24 - 21 + 1 = 4 rows, over columns 0 to 3.
constexpr int kRigaUltimoInventario = 21;   // the fields' row of the last inventory and last sale
constexpr int kRigaFinale = 24;             // the fields' last row, which takes the spare height
constexpr int kColonneQR = 4;               // the QR panel stands over the columns of the last inventory
const QColor clBackground(212, 208, 200);   // the desktop colour of the read-only fields
const QColor clInfoBk(255, 255, 225);
const QColor clAqua(0, 255, 255);
const QColor clLime(0, 255, 0);
const QColor clYellow(255, 255, 0);
const QColor clSemilavorato(255, 181, 106);
const QColor clServizio(255, 213, 234);

// Sets two palette roles because edits and memos paint their background with Base and labels with
// Window. Without the automatic fill a label would let its parent's background show through.
void colora(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Bold text, in `colore` in every state when one is given: set through the
// palette and the font rather than a style sheet, which would give the
// widget (and the widgets inside it) a style of their own to build at every
// opening of the page.
void marcato(QWidget* w, const QColor& colore = QColor())
{
    // The default colour is an invalid one, so a call without a colour leaves the palette as it is
    // and just makes the text bold.
    if (colore.isValid()) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, colore);
        w->setPalette(p);
    }
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The picture's panel: a two-pixel sunken border, grey at the top and left
// and a lighter grey at the bottom and right, each side a trapezoid meeting
// its neighbours on the diagonal of the corner.
class PannelloIncassato : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Each side is a polygon whose slanted ends run from the outer corner to the inner one. In a
    // panel 188 wide the right side lies between x = 186 and x = 188, and the inside is left
    // unpainted for the child widgets.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const qreal w = width(), h = height(), b = 2;
        // lighter() without an argument raises the brightness by half, so the grey of 128 becomes
        // 192.
        const QColor scuro(128, 128, 128), chiaro = scuro.lighter();
        const QPolygonF destra({QPointF(w, 0), QPointF(w - b, b), QPointF(w - b, h - b), QPointF(w, h)});
        const QPolygonF sotto({QPointF(0, h), QPointF(b, h - b), QPointF(w - b, h - b), QPointF(w, h)});
        const QPolygonF sinistra({QPointF(0, 0), QPointF(b, b), QPointF(b, h - b), QPointF(0, h)});
        const QPolygonF sopra({QPointF(0, 0), QPointF(b, b), QPointF(w - b, b), QPointF(w, 0)});
        // In this order the corners blend as the engine of style sheets
        // blends them.
        for (const auto& [lato, colore] : {std::pair{&destra, chiaro}, std::pair{&sotto, chiaro}, std::pair{&sinistra, scuro},
                                           std::pair{&sopra, scuro}}) {
            p.setBrush(colore);
            p.drawPolygon(*lato);
        }
    }
};

// The width of `campione` in the font of `w`, measured once for the
// program per font and resolution: the page's fields take their least
// widths from a few samples at every opening.
int larghezzaTesto(const QWidget& w, const QString& campione)
{
    static QHash<QString, int> misure;
    // The key joins font, resolution and sample with a control character, so that the parts cannot
    // run into each other. Leaving out the resolution would reuse a width measured on a screen of
    // another density.
    const QString chiave = w.font().key() + QLatin1Char('\x1f') + QString::number(w.logicalDpiX()) + QLatin1Char('\x1f') + campione;
    if (auto it = misure.constFind(chiave); it != misure.constEnd()) return *it;
    const int l = w.fontMetrics().horizontalAdvance(campione);
    // Keeps the cache bounded: past 1000 entries it starts again from empty. The new width is
    // already in a local variable, so clearing does not affect the result, and later calls simply
    // measure again.
    if (misure.size() > 1000) misure.clear();
    misure.insert(chiave, l);
    return l;
}

// Makes the sunken grey box for texts that the page decodes itself, such as a classification's
// description. It is a plain label, so whoever changes the code behind it must also clear it.
QLabel* statico(const char* nome, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(21);
    colora(l, clBackground);
    return l;
}

// The counterpart of the bound fields for figures the page computes: no data source refreshes it,
// so EditIDChange has to empty it at a change of article and a timer handler fills it later.
QLineEdit* calcolato(const char* nome, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    colora(e, clBackground);
    return e;
}

void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The picture drawn over the article's picture while it has price
// exceptions, drawn once for the process.
const QImage& immagineEccezioni()
{
    // The background stays transparent so that the article's picture remains visible around the
    // warning triangle. TimerIDTimer stretches this 64 x 64 image over the whole picture.
    static const QImage img = [] {
        QImage img(64, 64, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 200, 0));
        p.setPen(QPen(QColor(180, 0, 0), 3));
        const QPointF t[3] = {{32, 4}, {60, 58}, {4, 58}};
        p.drawPolygon(t, 3);
        p.setPen(QPen(QColor(120, 0, 0), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, 22), QPointF(32, 40));
        p.drawPoint(QPointF(32, 50));
        // The painter has to let go of the image before it is returned; an image must not be
        // copied or moved away while a painter is still active on it.
        p.end();
        return img;
    }();
    return img;
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameMagEdit1::TFrameMagEdit1(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    // The base class has to have made AreaCampi and LayoutCampi by now, since the whole page is
    // built inside them.
    setObjectName(QStringLiteral("FrameMagEdit1"));
    PanelCampi = AreaCampi;
    auto* g = LayoutCampi;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    QWidget* P = AreaCampi;

    // Makes a bound field without binding it: source and column are set in Inizializza, so until
    // then these fields are empty. Without a parent argument the field goes into the page's area.
    auto ed = [&](const char* nome, QWidget* padre = nullptr) {
        auto* e = new plat::DBEdit(padre ? padre : P);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        colora(e, clBackground);
        return e;
    };
    auto bt = [&](const QString& t, QWidget* padre = nullptr) { return EtichettaPulsante(t, nullptr, padre ? padre : P); };
    auto pulsante = [&](const char* nome, const QString& t) {
        auto* b = new QPushButton(t, P);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };

    // Hidden bound fields whose changes drive the page.
    EditID = ed("EditID");
    EditID->hide();
    EditTipoArticolo = ed("EditTipoArticolo");
    EditTipoArticolo->hide();
    EditStatus = ed("EditStatus");
    EditStatus->hide();
    EditNegativita = ed("EditNegativita");
    EditNegativita->hide();

    // The page is one grid of caption/field pairs (columns 0-9, five pairs
    // on the widest rows); every field is at least as wide as its longest
    // content in the page's font, so that dates, prices with thousands
    // separators and codes show whole. The rows pack tight: the page shares
    // the window with the article list, which takes the rest of the height.
    // Each sample is measured once for its font (larghezzaTesto).
    auto largo = [&](QWidget* w, const QString& campione) { w->setMinimumWidth(larghezzaTesto(*w, campione) + 8); };
    // `largo` adds 8 pixels to the measured sample: if "99.999,99" measures 60 pixels, the field
    // gets a least width of 68. The samples use 9 and M because these are wide characters, so that
    // real contents of the same length fit.
    const QString kNumero = QStringLiteral("99.999,99");   // prices and quantities
    const QString kPerc = QStringLiteral("999,99");
    const QString kData = QStringLiteral("00/00/0000");
    const QString kEstensione = QStringLiteral("MMM");

    // Row 0: codes.
    ButtonCodArt1 = bt(QStringLiteral("&Cod. Art. 1"));
    ButtonCodArt1->setObjectName(QStringLiteral("ButtonCodArt1"));
    EditCodice1 = ed("EditCodice1");
    EditEstensione1 = ed("EditEstensione1");
    EditCodice2 = ed("EditCodice2");
    EditCodice3 = ed("EditCodice3");
    // The codes show whole: each field as wide as its column holds.
    for (const auto& [w, colonna] : {std::pair{EditCodice1, "CODICE"}, std::pair{EditCodice2, "CODICE2"},
                                     std::pair{EditCodice3, "CODICE3"}})
        LarghezzaPerCaratteri(w, LunghezzaDichiarata(DichiaraSchemaArticoli, QStringLiteral("ANAMAG"),
                                                     QString::fromLatin1(colonna)));
    g->addWidget(ButtonCodArt1, 0, 0);
    g->addWidget(EditCodice1, 0, 1, 1, 2);
    g->addWidget(EditEstensione1, 0, 3);
    g->addWidget(bt(QStringLiteral("Cod. Art. 2")), 0, 4);
    g->addWidget(EditCodice2, 0, 5, 1, 2);
    g->addWidget(bt(QStringLiteral("Cod. Art. 3")), 0, 7);
    g->addWidget(EditCodice3, 0, 8, 1, 2);
    // Row 1: descriptions.
    EditDescrizione1 = ed("EditDescrizione1");
    EditDescrizione2 = ed("EditDescrizione2");
    g->addWidget(bt(QStringLiteral("Descrizione")), 1, 0);
    g->addWidget(EditDescrizione1, 1, 1, 1, 4);
    g->addWidget(EditDescrizione2, 1, 5, 1, 5);
    // Row 2: type and person.
    StaticTipoArticolo = statico("StaticTipoArticolo", P);
    LabelDistinta = new QLabel(QStringLiteral("Distinta"), P);
    LabelDistinta->setObjectName(QStringLiteral("LabelDistinta"));
    marcato(LabelDistinta, QColor(0, 128, 0));
    LabelDistinta->hide();
    ButtonPersona = bt(QStringLiteral("Fornitore"));
    ButtonPersona->setObjectName(QStringLiteral("ButtonPersona"));
    EditPersona = ed("EditPersona");
    StaticRagSoc = new QPlainTextEdit(P);
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    StaticRagSoc->setReadOnly(true);
    // The box is a multi-line editor cut down to the height of one field. With the scroll bars
    // left on, a long name would make them appear and cover the single visible line.
    StaticRagSoc->setFixedHeight(EditPersona->sizeHint().height());
    StaticRagSoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StaticRagSoc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StaticRagSoc->document()->setDocumentMargin(1);
    colora(StaticRagSoc, clBackground);
    g->addWidget(bt(QStringLiteral("Tipo Articolo")), 2, 0);
    g->addWidget(StaticTipoArticolo, 2, 1, 1, 2);
    g->addWidget(LabelDistinta, 2, 3);
    g->addWidget(ButtonPersona, 2, 4);
    g->addWidget(EditPersona, 2, 5);
    g->addWidget(StaticRagSoc, 2, 6, 1, 4);

    // Rows 3-8: classifications 1-6 at the left; at their right the
    // picture and the information fields (classifications 7-12 take that
    // place when the second page is enabled, see the set-up).
    PanelSetClass2 = new QWidget(P);
    PanelSetClass2->setObjectName(QStringLiteral("PanelSetClass2"));
    auto* gc2 = new QGridLayout(PanelSetClass2);
    gc2->setContentsMargins(0, 0, 0, 0);
    gc2->setHorizontalSpacing(3);
    gc2->setVerticalSpacing(1);
    // Classifications 1-6 in a grid of their own: their captions, which the
    // company names, do not widen the caption column of the other rows.
    auto* gc1 = new QGridLayout;
    gc1->setHorizontalSpacing(3);
    gc1->setVerticalSpacing(1);
    gc1->setColumnStretch(2, 1);
    g->addLayout(gc1, 3, 0, 6, 5);
    // Classifications 7-12 are made with the second page (CreaClassificazioni2).
    for (int n = 1; n <= 6; ++n) {
        EditClassificazione[size_t(n)] = ed(QStringLiteral("EditClassificazione%1").arg(n).toLatin1().constData());
        largo(EditClassificazione[size_t(n)], QStringLiteral("MMMMM"));
        EditClassificazione[size_t(n)]->setMaximumWidth(90);
        StaticClassificazione[size_t(n)] = statico(QStringLiteral("StaticClassificazione%1").arg(n).toLatin1().constData(), P);
        ButtonClassificazione[size_t(n)] = bt(QStringLiteral("Classificazione %1").arg(n));
        ButtonClassificazione[size_t(n)]->setObjectName(QStringLiteral("ButtonClassificazione%1").arg(n));
        gc1->addWidget(ButtonClassificazione[size_t(n)], n - 1, 0);
        gc1->addWidget(EditClassificazione[size_t(n)], n - 1, 1);
        gc1->addWidget(StaticClassificazione[size_t(n)], n - 1, 2);
    }
    gc2->setColumnStretch(2, 1);
    // AreaImmagineInfo is given the same cells further down, so the two must not show together.
    // Inizializza moves that area to the right column when the second page is enabled, and just in
    // that case does EditIDChange show this panel.
    g->addWidget(PanelSetClass2, 3, 5, 6, 5);
    PanelSetClass2->hide();

    // Rows 9-10: prices.
    ButtonPrezzoListinoFornitore = bt(QStringLiteral("Pr. List. Forn"));
    ButtonPrezzoListinoFornitore->setObjectName(QStringLiteral("ButtonPrezzoListinoFornitore"));
    EditPrezzoListinoFornitore = ed("EditPrezzoListinoFornitore");
    g->addWidget(ButtonPrezzoListinoFornitore, 9, 0);
    g->addWidget(EditPrezzoListinoFornitore, 9, 1);
    // Each pair advances two columns: for i = 1 the caption stands in column 4 and the field in
    // column 5. In the caption text the first per cent sign is literal, because arg() replaces the
    // numbered marker %1, which gives "%Sc.2".
    for (int i = 0; i < 3; ++i) {
        EditSconto[size_t(i)] = ed(QStringLiteral("EditSconto%1").arg(i + 1).toLatin1().constData());
        largo(EditSconto[size_t(i)], kPerc);
        g->addWidget(bt(QStringLiteral("%Sc.%1").arg(i + 1)), 9, 2 + 2 * i);
        g->addWidget(EditSconto[size_t(i)], 9, 3 + 2 * i);
    }
    ButtonPrezzoAcquistoNetto = bt(QStringLiteral("Pr. Acq. Netto"));
    EditPrezzoAcquistoNetto = ed("EditPrezzoAcquistoNetto");
    EditPercOneri = ed("EditPercOneri");
    EditNettoPiuOneri = ed("EditNettoPiuOneri");
    EditPercRicaricoVendita = ed("EditPercRicaricoVendita");
    largo(EditPercOneri, kPerc);
    largo(EditPercRicaricoVendita, kPerc);
    g->addWidget(ButtonPrezzoAcquistoNetto, 10, 0);
    g->addWidget(EditPrezzoAcquistoNetto, 10, 1);
    g->addWidget(bt(QStringLiteral("%Oneri")), 10, 2);
    g->addWidget(EditPercOneri, 10, 3);
    g->addWidget(bt(QStringLiteral("Netto + Oneri")), 10, 4);
    g->addWidget(EditNettoPiuOneri, 10, 5);
    g->addWidget(bt(QStringLiteral("%R.Ven.")), 10, 6);
    g->addWidget(EditPercRicaricoVendita, 10, 7);
    ButtonPrezzoVendita = bt(QStringLiteral("&Prezzo Ven."));
    ButtonPrezzoVendita->setObjectName(QStringLiteral("ButtonPrezzoVendita"));
    EditPrezzoVendita = ed("EditPrezzoVendita");
    colora(EditPrezzoVendita, clInfoBk);
    g->addWidget(ButtonPrezzoVendita, 10, 8);
    g->addWidget(EditPrezzoVendita, 10, 9);
    // Row 11: the base band's discounts, right below the price row, when the
    // company asks for them (a hidden row takes no height); made when shown.
    PanelScontiBase = new TPannelloDifferito<>(P, QStringLiteral("PanelScontiBase"), [this](QWidget& p) {
        // The height is taken from a finished field when the builder runs. The height pass near
        // the end of the constructor cannot cover these controls, as it reaches just the widgets
        // that exist by then.
        const int altezza = EditCodice1->sizeHint().height();
        auto* rigaScV = new QHBoxLayout(&p);
        rigaScV->setContentsMargins(0, 0, 0, 0);
        rigaScV->setSpacing(3);
        rigaScV->addStretch();
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = EtichettaPulsante(QStringLiteral("ScV%1").arg(i + 1), nullptr, &p);
            QLineEdit* e = calcolato(QStringLiteral("EditScontoV%1").arg(i + 1).toLatin1().constData(), &p);
            e->setMinimumWidth(larghezzaTesto(*e, QStringLiteral("999,99")) + 8);
            for (QWidget* w : {static_cast<QWidget*>(b), static_cast<QWidget*>(e)}) w->setFixedHeight(altezza);
            rigaScV->addWidget(b);
            rigaScV->addWidget(e);
            ButtonScontoV[size_t(i)] = b;
            EditScontoV[size_t(i)] = e;
        }
    });
    PanelScontiBase->Contiene(ButtonScontoV[0], ButtonScontoV[1], ButtonScontoV[2], EditScontoV[0], EditScontoV[1],
                              EditScontoV[2]);
    PanelScontiBase->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    PanelScontiBase->hide();
    g->addWidget(PanelScontiBase, 11, 4, 1, 6);

    // Row 12: weight and units.
    ButtonPeso = bt(QStringLiteral("Peso"));
    EditPeso = ed("EditPeso");
    EditUDM = ed("EditUDM");
    EditUDM2 = ed("EditUDM2");
    EditCoeffUDM2 = ed("EditCoeffUDM2");
    ButtonUnitaDiVendita = bt(QStringLiteral("Unità vend."));
    ButtonUnitaDiVendita->setObjectName(QStringLiteral("ButtonUnitaDiVendita"));
    EditUnitaDiVendita = ed("EditUnitaDiVendita");
    g->addWidget(ButtonPeso, 12, 0);
    g->addWidget(EditPeso, 12, 1);
    g->addWidget(bt(QStringLiteral("UDM")), 12, 2);
    g->addWidget(EditUDM, 12, 3);
    g->addWidget(bt(QStringLiteral("UDM 2")), 12, 4);
    g->addWidget(EditUDM2, 12, 5);
    g->addWidget(bt(QStringLiteral("Coeff.UDM2")), 12, 6);
    g->addWidget(EditCoeffUDM2, 12, 7);
    g->addWidget(ButtonUnitaDiVendita, 12, 8);
    g->addWidget(EditUnitaDiVendita, 12, 9);

    // Row 13: VAT and the dates.
    EditCodIva = ed("EditCodIva");
    StaticAliquota = statico("StaticAliquota", P);
    StaticDescrizioneIva = statico("StaticDescrizioneIva", P);
    largo(EditCodIva, QStringLiteral("999"));
    largo(StaticAliquota, QStringLiteral("99,99"));
    EditDataCreazione = ed("EditDataCreazione");
    EditDataUltimaModifica = ed("EditDataUltimaModifica");
    largo(EditDataCreazione, kData);
    largo(EditDataUltimaModifica, kData);
    auto* rigaIva = new QHBoxLayout;
    rigaIva->setSpacing(3);
    rigaIva->addWidget(EditCodIva);
    rigaIva->addWidget(StaticAliquota);
    rigaIva->addWidget(StaticDescrizioneIva, 1);
    rigaIva->addWidget(bt(QStringLiteral("Data creazione")));
    rigaIva->addWidget(EditDataCreazione);
    rigaIva->addWidget(bt(QStringLiteral("Ultima modifica")));
    rigaIva->addWidget(EditDataUltimaModifica);
    g->addWidget(bt(QStringLiteral("Iva")), 13, 0);
    g->addLayout(rigaIva, 13, 1, 1, 9);

    // Row 14: linked articles.
    EditCodicePrecedente = ed("EditCodicePrecedente");
    EditEstCodicePrecedente = ed("EditEstCodicePrecedente");
    EditCodiceSostituente = ed("EditCodiceSostituente");
    EditEstCodiceSostituente = ed("EditEstCodiceSostituente");
    EditCodiceArtColl = ed("EditCodiceArtColl");
    EditEstCodiceArtColl = ed("EditEstCodiceArtColl");
    // The three linked codes get a modest least width and share the spare width of their row
    // through equal stretch factors, unlike the article's own codes, which are sized by their
    // column's length.
    for (plat::DBEdit* e : {EditCodicePrecedente, EditCodiceSostituente, EditCodiceArtColl})
        largo(e, QStringLiteral("MMMMMMM"));
    ButtonVaiPrecedente = pulsante("ButtonVaiPrecedente", QStringLiteral("->"));
    ButtonVaiSostituente = pulsante("ButtonVaiSostituente", QStringLiteral("->"));
    for (QPushButton* b : {ButtonVaiPrecedente, ButtonVaiSostituente}) {
        b->setMaximumWidth(28);
        b->setMaximumHeight(EditCodicePrecedente->sizeHint().height());
    }
    auto* rigaColl = new QHBoxLayout;
    rigaColl->setSpacing(3);
    rigaColl->addWidget(bt(QStringLiteral("Precedente")));
    rigaColl->addWidget(EditCodicePrecedente, 2);
    rigaColl->addWidget(EditEstCodicePrecedente);
    rigaColl->addWidget(ButtonVaiPrecedente);
    rigaColl->addWidget(bt(QStringLiteral("Sostituente")));
    rigaColl->addWidget(EditCodiceSostituente, 2);
    rigaColl->addWidget(EditEstCodiceSostituente);
    rigaColl->addWidget(ButtonVaiSostituente);
    rigaColl->addWidget(bt(QStringLiteral("Art. Collegato")));
    rigaColl->addWidget(EditCodiceArtColl, 2);
    rigaColl->addWidget(EditEstCodiceArtColl);
    g->addLayout(rigaColl, 14, 0, 1, 10);
    // The greatest width is set equal to the least one, so an extension field stays at three wide
    // letters plus the margin and leaves the spare room to the code beside it.
    for (QWidget* w : {EditEstensione1, EditEstCodicePrecedente, EditEstCodiceSostituente, EditEstCodiceArtColl}) {
        largo(w, kEstensione);
        w->setMaximumWidth(w->minimumWidth());
    }

    // Row 15 is the row of the information fields in the compact layouts
    // (set-up). Row 16: the status, its four items side by side.
    RadioStatus = new TGruppoScelte(QStringLiteral("Status"), articolo::VociStatus(),
                                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, P);
    RadioStatus->setObjectName(QStringLiteral("RadioStatus"));
    RadioStatus->SetSolaLettura(true);
    {
        // The items in one row, the caption beside them: the box is no
        // taller than a field.
        delete RadioStatus->layout();
        // A widget takes a new layout only after its old one is gone, hence the deletion just
        // above. Deleting a layout does not delete the widgets it managed: the choice buttons stay
        // children of the box and are placed again in this row.
        auto* hv = new QHBoxLayout(RadioStatus);
        hv->setContentsMargins(4, 0, 4, 0);
        hv->setSpacing(10);
        for (int i = 0; i < RadioStatus->Count(); ++i) hv->addWidget(RadioStatus->Voce(i));
        RadioStatus->setTitle(QString());
        RadioStatus->setFlat(true);
        RadioStatus->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    ButtonHelpStatus = pulsante("ButtonHelpStatus", QStringLiteral("?"));
    ButtonHelpStatus->setMaximumWidth(24);
    ButtonHelpStatus->setMaximumHeight(EditCodice1->sizeHint().height());
    auto* rigaStatus = new QHBoxLayout;
    rigaStatus->setSpacing(3);
    rigaStatus->addWidget(RadioStatus);
    rigaStatus->addWidget(ButtonHelpStatus);
    rigaStatus->addStretch();
    RadioStatus->setFixedHeight(EditCodice1->sizeHint().height());
    g->addWidget(bt(QStringLiteral("Status")), 16, 0);
    g->addLayout(rigaStatus, 16, 1, 1, 9);

    // Rows 17-20: stock of the current warehouse.
    ButtonQuantitaPresente = bt(QStringLiteral("Presente"));
    ButtonQuantitaPresente->setObjectName(QStringLiteral("ButtonQuantitaPresente"));
    EditQuantitaPresente = ed("EditQuantitaPresente");
    colora(EditQuantitaPresente, clInfoBk);
    // Beside the warehouse's present and useful quantities, the totals over
    // every warehouse when the company asks for them: made when shown.
    auto totale = [this](TFrameDifferito<QLineEdit>& campo, const char* nome) {
        // The builder runs after this lambda has returned. It may therefore hold `campo` by
        // reference, because that is a member of the page, and `nome` as a pointer, because the
        // callers pass string literals. A reference to a local variable would dangle.
        auto* pannello = new TPannelloDifferito<>(AreaCampi, QLatin1String("Panel") + QLatin1String(nome),
                                                  [this, &campo, nome](QWidget& p) {
                                                      QLineEdit* e = calcolato(nome, &p);
                                                      colora(e, clAqua);
                                                      e->setFixedHeight(EditCodice1->sizeHint().height());
                                                      campo = TPannelloDifferito<>::Occupa(p, e);
                                                  });
        pannello->Contiene(campo);
        pannello->hide();
        return pannello;
    };
    PanelQtaPresenteTuttiMag = totale(EditQtaPresenteTuttiMag, "EditQtaPresenteTuttiMag");
    auto* presenti = new QHBoxLayout;
    presenti->setSpacing(1);
    presenti->addWidget(EditQuantitaPresente);
    presenti->addWidget(PanelQtaPresenteTuttiMag);
    EditQUtile = calcolato("EditQUtile", P);
    colora(EditQUtile, clInfoBk);
    PanelQtaUtileTuttiMag = totale(EditQtaUtileTuttiMag, "EditQtaUtileTuttiMag");
    auto* utili = new QHBoxLayout;
    utili->setSpacing(1);
    utili->addWidget(EditQUtile);
    utili->addWidget(PanelQtaUtileTuttiMag);
    EditOrdiniCli = ed("EditOrdiniCli");
    EditOrdiniFor = ed("EditOrdiniFor");
    EditQAcquistata = ed("EditQAcquistata");
    EditQVenduta = ed("EditQVenduta");
    EditQAltriCarichi = ed("EditQAltriCarichi");
    EditQAltriScarichi = ed("EditQAltriScarichi");
    EditQDifettosa = ed("EditQDifettosa");
    EditQPreCar = ed("EditQPreCar");
    EditQPreScar = ed("EditQPreScar");
    EditPrezzoMedio = ed("EditPrezzoMedio");
    EditPrezzoMedioPonderato = ed("EditPrezzoMedioPonderato");
    colora(EditPrezzoMedioPonderato, clInfoBk);
    EditScortaMinima = ed("EditScortaMinima");
    EditQuantitaDiRipristino = ed("EditQuantitaDiRipristino");
    EditUbicazione = ed("EditUbicazione");
    EditGiacenzaIniziale = calcolato("EditGiacenzaIniziale", P);
    EditGiancenzaInizialeDif = ed("EditGiancenzaInizialeDif");
    // Together with the next line this fixes the field at two digits, since it stands in one cell
    // with the initial stock and would otherwise take half of that width.
    largo(EditGiancenzaInizialeDif, QStringLiteral("99"));
    EditGiancenzaInizialeDif->setMaximumWidth(EditGiancenzaInizialeDif->minimumWidth());
    EditPrezzoMedioIniziale = calcolato("EditPrezzoMedioIniziale", P);
    StaticNegativita = statico("StaticNegativita", P);
    marcato(StaticNegativita, Qt::red);
    ButtonUbicazione = bt(QStringLiteral("Ubicazione"));
    ButtonUbicazione->setObjectName(QStringLiteral("ButtonUbicazione"));
    g->addWidget(ButtonQuantitaPresente, 17, 0);
    g->addLayout(presenti, 17, 1);
    g->addWidget(bt(QStringLiteral("Ordini Cli.")), 17, 2);
    g->addWidget(EditOrdiniCli, 17, 3);
    g->addWidget(bt(QStringLiteral("Ordini For.")), 17, 4);
    g->addWidget(EditOrdiniFor, 17, 5);
    g->addWidget(bt(QStringLiteral("Acquistata")), 17, 6);
    g->addWidget(EditQAcquistata, 17, 7);
    g->addWidget(bt(QStringLiteral("Venduta")), 17, 8);
    g->addWidget(EditQVenduta, 17, 9);
    g->addWidget(bt(QStringLiteral("Utile")), 18, 0);
    g->addLayout(utili, 18, 1);
    g->addWidget(bt(QStringLiteral("Altri Car.")), 18, 2);
    g->addWidget(EditQAltriCarichi, 18, 3);
    g->addWidget(bt(QStringLiteral("Altri Scar.")), 18, 4);
    g->addWidget(EditQAltriScarichi, 18, 5);
    g->addWidget(bt(QStringLiteral("Difettosa")), 18, 6);
    g->addWidget(EditQDifettosa, 18, 7);
    g->addWidget(bt(QStringLiteral("PreCarichi")), 18, 8);
    g->addWidget(EditQPreCar, 18, 9);
    auto* giacIniz = new QHBoxLayout;
    giacIniz->setSpacing(1);
    giacIniz->addWidget(EditGiacenzaIniziale);
    giacIniz->addWidget(EditGiancenzaInizialeDif);
    g->addWidget(bt(QStringLiteral("Giac. Iniz.")), 19, 0);
    g->addLayout(giacIniz, 19, 1);
    g->addWidget(bt(QStringLiteral("Pr. M. Iniz.")), 19, 2);
    g->addWidget(EditPrezzoMedioIniziale, 19, 3);
    g->addWidget(bt(QStringLiteral("Pr. Medio")), 19, 4);
    g->addWidget(EditPrezzoMedio, 19, 5);
    g->addWidget(bt(QStringLiteral("P. Medio Pond.")), 19, 6);
    g->addWidget(EditPrezzoMedioPonderato, 19, 7);
    g->addWidget(bt(QStringLiteral("PreScarichi")), 19, 8);
    g->addWidget(EditQPreScar, 19, 9);
    g->addWidget(bt(QStringLiteral("Scorta Min.")), 20, 0);
    g->addWidget(EditScortaMinima, 20, 1);
    g->addWidget(bt(QStringLiteral("Q.tà riprist.")), 20, 2);
    g->addWidget(EditQuantitaDiRipristino, 20, 3);
    g->addWidget(ButtonUbicazione, 20, 4);
    g->addWidget(EditUbicazione, 20, 5);
    g->addWidget(StaticNegativita, 20, 6);
    // The value fields of the numeric columns (prices, quantities): wide
    // enough for a figure with thousands separators.
    for (QWidget* w : {static_cast<QWidget*>(EditPrezzoListinoFornitore), static_cast<QWidget*>(EditPrezzoAcquistoNetto),
                       static_cast<QWidget*>(EditNettoPiuOneri), static_cast<QWidget*>(EditPrezzoVendita),
                       static_cast<QWidget*>(EditOrdiniCli), static_cast<QWidget*>(EditOrdiniFor),
                       static_cast<QWidget*>(EditQAcquistata), static_cast<QWidget*>(EditQVenduta),
                       static_cast<QWidget*>(EditQAltriCarichi), static_cast<QWidget*>(EditQAltriScarichi),
                       static_cast<QWidget*>(EditQDifettosa), static_cast<QWidget*>(EditQPreCar),
                       static_cast<QWidget*>(EditQPreScar), static_cast<QWidget*>(EditPrezzoMedio),
                       static_cast<QWidget*>(EditPrezzoMedioPonderato), static_cast<QWidget*>(EditPrezzoMedioIniziale),
                       static_cast<QWidget*>(EditScortaMinima), static_cast<QWidget*>(EditQuantitaDiRipristino),
                       static_cast<QWidget*>(EditQuantitaPresente), static_cast<QWidget*>(EditQUtile),
                       static_cast<QWidget*>(EditPeso), static_cast<QWidget*>(EditCoeffUDM2),
                       static_cast<QWidget*>(EditUnitaDiVendita)})
        largo(w, kNumero);
    largo(EditGiacenzaIniziale, QStringLiteral("9.999"));
    largo(EditUbicazione, QStringLiteral("MMMMMM"));

    // Row 21: last inventory and last sale (shown and filled by their
    // commands), each control in its cell, made when the cell is shown.
    auto cella = [&](auto& controllo, const char* nome, int colonna, int colonne, auto crea) {
        // `crea` is copied into the stored builder because the caller passes a temporary lambda,
        // whereas `controllo` is a member of the page and can be held by reference. The cell is
        // hidden at once, so the grid gives no height to row 21 until a command shows something in
        // it.
        auto* pannello = new TPannelloDifferito<>(P, QString::fromLatin1(nome),
                                                  [this, &controllo, crea](QWidget& p) {
                                                      auto* c = crea(&p);
                                                      c->setFixedHeight(EditCodice1->sizeHint().height());
                                                      controllo = TPannelloDifferito<>::Occupa(p, c);
                                                  });
        pannello->Contiene(controllo);
        pannello->hide();
        g->addWidget(pannello, kRigaUltimoInventario, colonna, 1, colonne);
        return pannello;
    };
    PanelButtonUltimoInventario = cella(ButtonUltimoInventario, "PanelButtonUltimoInventario", 0, 1, [](QWidget* p) {
        return EtichettaPulsante(QStringLiteral("Ultimo inventario"), nullptr, p);
    });
    PanelUltimoInventario = cella(StaticUltimoInventario, "PanelUltimoInventario", 1, 3,
                                  [](QWidget* p) { return statico("StaticUltimoInventario", p); });
    PanelButtonUltimaVendita = cella(ButtonUltimaVendita, "PanelButtonUltimaVendita", 4, 1, [](QWidget* p) {
        return EtichettaPulsante(QStringLiteral("Ultima vendita"), nullptr, p);
    });
    PanelUltimaVendita = cella(EditUltimaVendita, "PanelUltimaVendita", 5, 2,
                               [](QWidget* p) { return calcolato("EditUltimaVendita", p); });

    // Rows 22-23: the additional-information panels (one place, one shown),
    // made when first shown or reached.
    PanelInfoAgg = new TPannelloDifferito<>(P, QStringLiteral("PanelInfoAgg"), [this](QWidget& p) { creaPanelInfoAgg(p); });
    PanelInfoAgg->Contiene(LabelUltimiOneri, LabelUltimoPrAcqPiuOneri, LabelPrezzoCalcolato, LabelValuta, ButtonUltimaPerc,
                           EditUltimaPerc);
    PanelInfoAgg->hide();
    g->addWidget(PanelInfoAgg, 22, 0, 1, 10);
    PanelInfoAgg2 = new TPannelloDifferito<>(P, QStringLiteral("PanelInfoAgg2"), [this](QWidget& p) { creaPanelInfoAgg2(p); });
    PanelInfoAgg2->Contiene(EditPrVendIvato, EditScontoVendita);
    PanelInfoAgg2->hide();
    g->addWidget(PanelInfoAgg2, 23, 0, 1, 10);

    // Beside classifications 1-6: the picture and the information fields.
    PanelInfo = new QWidget(P);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    auto* gi = new QGridLayout(PanelInfo);
    gi->setContentsMargins(0, 0, 0, 0);
    gi->setHorizontalSpacing(3);
    gi->setVerticalSpacing(1);
    // As with the classifications, index n is the field's number and the row is n - 1. Inizializza
    // may later lay the same widgets out side by side, which is why they live in a panel with its
    // own grid.
    for (int n = 1; n <= 6; ++n) {
        EditInfo[size_t(n)] = ed(QStringLiteral("EditInfo%1").arg(n).toLatin1().constData(), PanelInfo);
        largo(EditInfo[size_t(n)], QStringLiteral("MMMMMMM"));
        ButtonInfo[size_t(n)] = bt(QStringLiteral("Info %1").arg(n), PanelInfo);
        ButtonInfo[size_t(n)]->setObjectName(QStringLiteral("ButtonInfo%1").arg(n));
        gi->addWidget(ButtonInfo[size_t(n)], n - 1, 0);
        gi->addWidget(EditInfo[size_t(n)], n - 1, 1);
    }
    gi->setColumnStretch(1, 1);

    PanelImmagine = new PannelloIncassato(P);
    PanelImmagine->setObjectName(QStringLiteral("PanelImmagine"));
    PanelImmagine->setFixedSize(188, 144);
    ImmagineArticolo = new QLabel(PanelImmagine);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
    // The label starts two pixels in on each side: 188 x 144 less the painted border leaves 184 x
    // 140. A label as large as the panel would cover the border, which is painted by the panel
    // underneath.
    ImmagineArticolo->setGeometry(2, 2, 184, 140);
    ImmagineArticolo->installEventFilter(this);
    ButtonEccezioni = new QPushButton(QStringLiteral("Eccezioni"), PanelImmagine);
    ButtonEccezioni->setObjectName(QStringLiteral("ButtonEccezioni"));
    ButtonEccezioni->setGeometry(44, 110, 100, 28);
    ButtonEccezioni->hide();
    ImageEccezioni = immagineEccezioni();
    AreaImmagineInfo = new QWidget(P);
    AreaImmagineInfo->setObjectName(QStringLiteral("AreaImmagineInfo"));
    auto* hii = new QHBoxLayout(AreaImmagineInfo);
    hii->setContentsMargins(0, 0, 0, 0);
    hii->setSpacing(6);
    PanelImmagine->setParent(AreaImmagineInfo);
    PanelInfo->setParent(AreaImmagineInfo);
    hii->addWidget(PanelImmagine, 0, Qt::AlignTop);
    hii->addWidget(PanelInfo, 1, Qt::AlignTop);
    g->addWidget(AreaImmagineInfo, 3, 5, 6, 5);

    // The QR code of the article under the last inventory, or in its place
    // when that is hidden (PosizionaPanelQR). The picture keeps its full
    // size for the clipboard and is drawn scaled into a small square.
    PanelQR = new QWidget(P);
    PanelQR->setObjectName(QStringLiteral("PanelQR"));
    auto* hq = new QHBoxLayout(PanelQR);
    hq->setContentsMargins(0, 0, 0, 0);
    hq->setSpacing(4);
    ImageQRCode = new QLabel(PanelQR);
    ImageQRCode->setObjectName(QStringLiteral("ImageQRCode"));
    ImageQRCode->setFixedSize(kLatoQR, kLatoQR);
    ImageQRCode->setScaledContents(true);
    ButtonCopyQR = new QPushButton(QStringLiteral("Copy to clipboard"), PanelQR);
    hq->addWidget(ImageQRCode);
    hq->addWidget(ButtonCopyQR, 0, Qt::AlignBottom);
    hq->addStretch();
    // The filter is what lets eventFilter move the QR panel when a command shows or hides this
    // one; without it the two would claim the same rows.
    PanelUltimoInventario->installEventFilter(this);
    g->setRowStretch(kRigaFinale, 1);
    // First placement of the panel. It must come after the inventory and additional-information
    // panels are in the grid, because the method looks at the grid's items to find the first free
    // row.
    PosizionaPanelQR();
    // Extra width goes to the fields, evenly.
    for (int c = 1; c <= 9; c += 2) g->setColumnStretch(c, 1);
    // One height for every row of fields: the field's own.
    const int altezza = EditCodice1->sizeHint().height();
    // The search goes down through nested panels, so labels count only when their direct parent is
    // the page: the picture and the QR label sit deeper and would otherwise be squeezed to one
    // line. Among the buttons just the flat ones take the common height; the others keep their
    // own.
    for (QWidget* w : P->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || (qobject_cast<QLabel*>(w) && w->parentWidget() == P) ||
            (qobject_cast<QPushButton*>(w) && static_cast<QPushButton*>(w)->isFlat()))
            w->setFixedHeight(altezza);
    }

    // The column at the right: the register's buttons and the article's
    // tool buttons two by two, then the notes and the customer's prices.
    layout()->setContentsMargins(4, 4, 4, 4);
    // Relies on the base page's layout: its second item has to be the column of buttons. If that
    // item is another kind of layout the cast gives null, and the blocks that rearrange the column
    // are skipped.
    auto* colonna = qobject_cast<QBoxLayout*>(layout()->itemAt(1)->layout());
    ButtonRicerche = new QPushButton(QStringLiteral("&Ricerche"), this);
    ButtonRicerche->setObjectName(QStringLiteral("ButtonRicerche"));
    ButtonRitorna = new QPushButton(QStringLiteral("Ritorna &Z"), this);
    ButtonRitorna->setObjectName(QStringLiteral("ButtonRitorna"));
    ButtonRitorna->hide();
    // The register's buttons two by two ("Ritorna &Z", shown in the look-up
    // modes, in a row of its own), then the tool buttons.
    auto* comandi = new QGridLayout;
    comandi->setSpacing(2);
    if (colonna) {
        colonna->setSpacing(3);
        // The buttons leave the column before they enter the new grid, since a widget should be
        // managed by one layout at a time. ButtonAggiorna may be missing, hence the test on the
        // pointer here and again where it is added.
        for (QWidget* w : {static_cast<QWidget*>(ButtonNuovo), static_cast<QWidget*>(ButtonEdit),
                           static_cast<QWidget*>(ButtonElimina), static_cast<QWidget*>(ButtonChiudi),
                           static_cast<QWidget*>(ButtonAggiorna)})
            if (w) colonna->removeWidget(w);
        // The column's closing stretch: the memos below take the height.
        if (QLayoutItem* ultimo = colonna->count() ? colonna->itemAt(colonna->count() - 1) : nullptr;
            ultimo && ultimo->spacerItem())
            delete colonna->takeAt(colonna->count() - 1);
    }
    comandi->addWidget(ButtonNuovo, 0, 0);
    comandi->addWidget(ButtonEdit, 0, 1);
    comandi->addWidget(ButtonElimina, 1, 0);
    comandi->addWidget(ButtonRicerche, 1, 1);
    comandi->addWidget(ButtonChiudi, 2, 0);
    if (ButtonAggiorna) comandi->addWidget(ButtonAggiorna, 2, 1, Qt::AlignLeft);
    comandi->addWidget(ButtonRitorna, 3, 0, 1, 2);
    auto* strumenti = new QGridLayout;
    strumenti->setSpacing(2);
    auto tool = [&](const char* nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        // The number of buttons already in the grid gives the next cell, so it has to be read
        // before the new one is added: with 5 present the next goes to row 2, column 1. The order
        // of the calls below is therefore the order on screen.
        const int k = strumenti->count();
        strumenti->addWidget(b, k / 2, k % 2);
        return b;
    };
    ButtonTrovaPrezzo1 = tool("ButtonTrovaPrezzo1", QStringLiteral("Trova Prezzo 1"));
    ButtonTrovaPrezzo2 = tool("ButtonTrovaPrezzo2", QStringLiteral("Trova Prezzo 2"));
    ButtonStampaEtic = tool("ButtonStampaEtic", QStringLiteral("&Stampa Etic."));
    ButtonStorico = tool("ButtonStorico", QStringLiteral("S&torico"));
    ButtonFornitori = tool("ButtonFornitori", QStringLiteral("&Fornitori"));
    ButtonListino = tool("ButtonListino", QStringLiteral("&Listino"));
    ButtonDistinta = tool("ButtonDistinta", QStringLiteral("&Distinta"));
    ButtonStampaDistinta = tool("ButtonStampaDistinta", QStringLiteral("Stampa distinta"));
    ButtonLavorazioni = tool("ButtonLavorazioni", QStringLiteral("&Lavorazioni"));
    ButtonGuadagno = tool("ButtonGuadagno", QStringLiteral("&Guadagno"));
    ButtonDescrizione = tool("ButtonDescrizione", QStringLiteral("Descrizione"));
    ButtonPagina2 = tool("ButtonPagina2", QStringLiteral("Pagina 2"));
    ButtonStoricoProFo = tool("ButtonStoricoProFo", QStringLiteral("Storico Pro. Fo."));
    ButtonElaboraArt = tool("ButtonElaboraArt", QStringLiteral("Elabora Art."));
    ButtonVykPhoto = tool("ButtonVykPhoto", QStringLiteral("VykPhoto"));
    ButtonPagina2->hide();
    ButtonStoricoProFo->hide();
    ButtonElaboraArt->hide();
    ButtonVykPhoto->hide();

    // Notes and the customer's prices below the buttons.
    auto* rigaNote = new QHBoxLayout;
    rigaNote->setSpacing(2);
    ButtonNote = pulsante("ButtonNote", QStringLiteral("Note"));
    ButtonNomenclature = pulsante("ButtonNomenclature", QStringLiteral("Nomenclature"));
    ButtonNomenclature->hide();
    ButtonTag = pulsante("ButtonTag", QStringLiteral("Tag"));
    // The helper made these three as children of the field area, but they belong to the right
    // column, whose widgets are children of the page itself.
    for (QPushButton* b : {ButtonNote, ButtonNomenclature, ButtonTag}) b->setParent(this);
    rigaNote->addWidget(ButtonNote, 1);
    rigaNote->addWidget(ButtonNomenclature);
    rigaNote->addWidget(ButtonTag);
    MemoNote = new plat::DBMemo(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setReadOnly(true);
    colora(MemoNote, clBackground);
    ButtonCliente = new QPushButton(QStringLiteral("Cliente"), this);
    ButtonCliente->setObjectName(QStringLiteral("ButtonCliente"));
    ButtonEvidenzaPrezzi = new QPushButton(QStringLiteral("Evidenza Prezzi"), this);
    ButtonEvidenzaPrezzi->setObjectName(QStringLiteral("ButtonEvidenzaPrezzi"));
    StaticCodCli = statico("StaticCodCli", this);
    StaticDecCli = statico("StaticDecCli", this);
    MemoLisFas = new QPlainTextEdit(this);
    MemoLisFas->setObjectName(QStringLiteral("MemoLisFas"));
    MemoLisFas->setReadOnly(true);
    colora(MemoLisFas, clBackground);
    for (QWidget* w : {static_cast<QWidget*>(MemoNote), static_cast<QWidget*>(MemoLisFas)}) {
        // Room for three lines is guaranteed, for example 3 x 15 + 8 = 53 pixels. The Ignored
        // policy makes the layout disregard the memo's own preferred size, so that the two memos
        // share the remaining height through their stretch factors.
        w->setMinimumHeight(3 * fontMetrics().lineSpacing() + 8);
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    auto* rigaCli = new QHBoxLayout;
    rigaCli->setSpacing(2);
    rigaCli->addWidget(ButtonCliente);
    rigaCli->addWidget(ButtonEvidenzaPrezzi);
    auto* rigaCodCli = new QHBoxLayout;
    rigaCodCli->setSpacing(2);
    rigaCodCli->addWidget(StaticCodCli);
    rigaCodCli->addWidget(StaticDecCli, 1);
    if (colonna) {
        // The counter inserts from the top, one place after another, ahead of whatever the base
        // page left in the column. Inizializza counts on this order when it inserts the picture
        // area at index 2, between the tool buttons and the notes.
        int k = 0;
        colonna->insertLayout(k++, comandi);
        colonna->insertLayout(k++, strumenti);
        colonna->insertLayout(k++, rigaNote);
        colonna->insertWidget(k++, MemoNote, 1);
        colonna->insertLayout(k++, rigaCli);
        colonna->insertLayout(k++, rigaCodCli);
        colonna->insertWidget(k++, MemoLisFas, 1);
    }

    // The context menu.
    PopupMenuMagEdit1 = new QMenu(this);
    PopupMenuMagEdit1->setObjectName(QStringLiteral("PopupMenuMagEdit1"));
    CopiaArticolo1 = PopupMenuMagEdit1->addAction(QStringLiteral("&Copia articolo in ritaglio"));
    IncollaArticolo1 = PopupMenuMagEdit1->addAction(QStringLiteral("&Incolla articolo da ritaglio"));
    connect(CopiaArticolo1, &QAction::triggered, this, [this] { plat::runGuarded([&] { Copiaarticoloinritaglio1Click(); }); });
    connect(IncollaArticolo1, &QAction::triggered, this, [this] {
        // A window that sets IncollaFinestra takes over the paste; otherwise the page's own paste
        // runs. The choice is made at the click, so the function may be set after the page is
        // built.
        plat::runGuarded([&] {
            if (IncollaFinestra) IncollaFinestra();
            else Incollaarticoloinritaglio1Click();
        });
    });
    for (const char* voce : {"Immagini", "Quantità disponibile in magazzino alternativo", "Listini netti in evidenza",
                             "Mostra ubicazioni articolo", "Rendi non attivo", "Wizard creazione prodotto finito con distinta",
                             "Cerca seriali", "Stampa scheda articolo", "Edita report stampa scheda articolo",
                             "Gestione equivalenze", "Duplica"})
        PopupMenuMagEdit1->addAction(QString::fromUtf8(voce));
    Vaia1 = PopupMenuMagEdit1->addMenu(QStringLiteral("Vai a"));
    for (int i = 0; i < 10; ++i) {
        Vaia1_[size_t(i)] = Vaia1->addAction(QString());
        // Width 2 with zero filling gives the names "Vaia1_01" to "Vaia1_10". The entries start
        // without text and hidden, so the submenu is empty until someone fills them.
        Vaia1_[size_t(i)]->setObjectName(QStringLiteral("Vaia1_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        Vaia1_[size_t(i)]->setVisible(false);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuMagEdit1->popup(mapToGlobal(p)); });

    // Timers: one-shot; restarting one is switching it off and on.
    TimerID.setInterval(400);
    TimerPersona.setInterval(400);
    TimerCodIVA.setInterval(400);
    TimerQtaTuttiMag.setInterval(1000);
    // This one second is just the starting value: Inizializza replaces it with the user's delay
    // when that is a whole number.
    TimerSegnalazEquivalenze.setInterval(1000);
    for (QTimer* t : {&TimerID, &TimerPersona, &TimerCodIVA, &TimerQtaTuttiMag, &TimerSegnalazEquivalenze})
        t->setSingleShot(true);
    for (int n = 2; n <= 8; ++n) {
        TimerClassificazione[size_t(n)].setSingleShot(true);
        // Level 8 waits 200 ms instead of the 400 of the others. The timers for levels 2 to 6 and
        // 8 are the ones EditClassificazioneChange starts; level 7 has no parent to look up.
        TimerClassificazione[size_t(n)].setInterval(n == 8 ? 200 : 400);
        connect(&TimerClassificazione[size_t(n)], &QTimer::timeout, this,
                [this, n] { plat::runGuarded([&] { TimerClassificazioneTimer(n); }); });
    }
    connect(&TimerID, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerIDTimer(); }); });
    connect(&TimerPersona, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerPersonaTimer(); }); });
    connect(&TimerCodIVA, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerCodIVATimer(); }); });
    connect(&TimerQtaTuttiMag, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerQtaTuttiMagTimer(); }); });
    connect(&TimerSegnalazEquivalenze, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerSegnalazEquivalenzeTimer(); }); });

    // Changes of the bound fields.
    connect(EditID, &QLineEdit::textChanged, this, [this] { plat::runGuarded([&] { EditIDChange(); }); });
    // The connections are made before Inizializza binds the fields, so the first row shown already
    // triggers the decoders. textChanged is used because these fields are read-only and change by
    // program, not by typing.
    connect(EditPersona, &QLineEdit::textChanged, this, [this] { EditPersonaChange(); });
    connect(EditCodIva, &QLineEdit::textChanged, this, [this] { EditCodIvaChange(); });
    connect(EditNegativita, &QLineEdit::textChanged, this, [this] { EditNegativitaChange(); });
    connect(EditStatus, &QLineEdit::textChanged, this, [this](const QString& t) { RadioStatus->SetCodice(t); });
    // Levels 7 to 12 are connected in CreaClassificazioni2, where their fields are made, as they
    // do not exist yet here.
    for (int n = 1; n <= 6; ++n)
        connect(EditClassificazione[size_t(n)], &QLineEdit::textChanged, this,
                [this, n] { plat::runGuarded([&] { EditClassificazioneChange(n); }); });

    // The frame's own buttons.
    auto handler = [this](QPushButton* b, void (TFrameMagEdit1::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { plat::runGuarded([&] { (this->*m)(); }); });
    };
    handler(ButtonTrovaPrezzo1, &TFrameMagEdit1::ButtonTrovaPrezzo1Click);
    handler(ButtonTrovaPrezzo2, &TFrameMagEdit1::ButtonTrovaPrezzo2Click);
    handler(ButtonPrezzoVendita, &TFrameMagEdit1::ButtonPrezzoVenditaClick);
    handler(ButtonPrezzoListinoFornitore, &TFrameMagEdit1::ButtonPrezzoListinoFornitoreClick);
    handler(ButtonHelpStatus, &TFrameMagEdit1::ButtonHelpStatusClick);
    handler(ButtonEccezioni, &TFrameMagEdit1::ButtonEccezioniClick);
    handler(ButtonPagina2, &TFrameMagEdit1::ButtonPagina2Click);
    handler(ButtonQuantitaPresente, &TFrameMagEdit1::ButtonQuantitaPresenteClick);
}

// Builds the contents of row 22 when the deferred panel asks for them. The locals keep plain
// pointers for the layout, while the page's members are set along the way for TimerIDTimer, which
// fills the labels, and EditIDChange, which empties them.
void TFrameMagEdit1::creaPanelInfoAgg(QWidget& p)
{
    // As the constructor builds the page's rows: row 22 across the page.
    const int altezza = EditCodice1->sizeHint().height();
    QWidget* pannello = &p;
    auto* hia = new QHBoxLayout(pannello);
    hia->setContentsMargins(0, 0, 0, 0);
    auto etichetta = [&](TFrameDifferito<QLabel>& l, const char* nome) {
        auto* e = new QLabel(pannello);
        e->setObjectName(QString::fromLatin1(nome));
        l = e;
        return e;
    };
    QLabel* oneri = etichetta(LabelUltimiOneri, "LabelUltimiOneri");
    QLabel* piuOneri = etichetta(LabelUltimoPrAcqPiuOneri, "LabelUltimoPrAcqPiuOneri");
    QLabel* valuta = etichetta(LabelValuta, "LabelValuta");
    QPushButton* bottone = EtichettaPulsante(QStringLiteral("Ult. Perc."), nullptr, pannello);
    bottone->setFixedHeight(altezza);
    ButtonUltimaPerc = bottone;
    auto* perc = new QLineEdit(pannello);
    perc->setObjectName(QStringLiteral("EditUltimaPerc"));
    perc->setMinimumWidth(larghezzaCampione(QStringLiteral("999,99")));
    perc->setMaximumWidth(perc->minimumWidth() + 10);
    perc->setFixedHeight(altezza);
    // DisabilitaEditazione can lock this field only if it is already built. A panel built
    // afterwards therefore has to take the state from the flag itself, or a read-only user could
    // change the percentage.
    perc->setReadOnly(EditazioneDisabilitata);
    EditUltimaPerc = perc;
    // From here to the end of the function this local hides the helper of the same name, so a
    // computed field made below this point would need the helper under a qualified name.
    QLabel* calcolato = etichetta(LabelPrezzoCalcolato, "LabelPrezzoCalcolato");
    marcato(calcolato);
    hia->addWidget(new QLabel(QStringLiteral("Ult. Oneri:"), pannello));
    hia->addWidget(oneri);
    hia->addWidget(new QLabel(QStringLiteral("Ult. p. A.+On.:"), pannello));
    hia->addWidget(piuOneri);
    hia->addWidget(valuta);
    hia->addWidget(bottone);
    hia->addWidget(perc);
    hia->addWidget(calcolato);
    hia->addStretch();
    // textEdited fires for what the user types and not for setText, so filling the field by
    // program does not store the percentage again or refresh the page.
    connect(perc, &QLineEdit::textEdited, this, [this] { plat::runGuarded([&] { EditUltimaPercChange(); }); });
    connect(bottone, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonUltimaPercClick(); }); });
}

// Builds the two computed fields of the second panel. They are not bound to the data: TimerIDTimer
// works them out from the price list, the sale price and the VAT rate, but just while this panel
// is built and not hidden.
void TFrameMagEdit1::creaPanelInfoAgg2(QWidget& p)
{
    // Row 23 (row 22, the first panel's, when the set-up shows it).
    const int altezza = EditCodice1->sizeHint().height();
    QWidget* pannello = &p;
    auto* hia2 = new QHBoxLayout(pannello);
    hia2->setContentsMargins(0, 0, 0, 0);
    QLineEdit* ivato = calcolato("EditPrVendIvato", pannello);
    QLineEdit* sconto = calcolato("EditScontoVendita", pannello);
    ivato->setMinimumWidth(larghezzaCampione(QStringLiteral("99.999,99")));
    sconto->setMinimumWidth(larghezzaCampione(QStringLiteral("999,99")));
    for (QLineEdit* e : {ivato, sconto}) e->setFixedHeight(altezza);
    EditPrVendIvato = ivato;
    EditScontoVendita = sconto;
    hia2->addWidget(new QLabel(QStringLiteral("Pr. Vend. Ivato"), pannello));
    hia2->addWidget(ivato);
    hia2->addWidget(new QLabel(QStringLiteral("Sconto Vendita"), pannello));
    hia2->addWidget(sconto);
    hia2->addStretch();
}

// Measures in the font of the field area and adds the same 8 pixels as the constructor's `largo`,
// so that controls built later line up with those built at the start.
int TFrameMagEdit1::larghezzaCampione(const QString& campione) const { return larghezzaTesto(*PanelCampi, campione) + 8; }

TFrameMagEdit1::~TFrameMagEdit1()
{
    for (QTimer* t : {&TimerID, &TimerPersona, &TimerCodIVA, &TimerQtaTuttiMag, &TimerSegnalazEquivalenze}) t->stop();
}

// Null when there is no slot or the slot is empty. The page keeps the address of the slot and not
// of the module, so it follows a module that is replaced or taken away. The cast is unchecked: the
// slot must hold a TDataModuleWarf.
TDataModuleWarf* TFrameMagEdit1::DM() const
{
    return SlotModulo && *SlotModulo ? static_cast<TDataModuleWarf*>(*SlotModulo) : nullptr;
}

// Null without a module. EditIDChange and the clipboard commands allow for that, while most query
// methods use the result directly and so need the module in place.
TTabXForm* TFrameMagEdit1::Contesto() const { return DM() ? DM()->Contesto() : nullptr; }

// Copies by the article's ID, not by the shown texts. Without a context the user number falls back
// to 0, and the last argument tells the copy whether the second page is enabled.
void TFrameMagEdit1::Copiaarticoloinritaglio1Click()
{
    TTabXForm* ctx = Contesto();
    EseguiCopia(ctx ? ctx->GetNumUser() : 0, TRecordCopia::Articolo, campo(QStringLiteral("ID")), Pagina2Abilitata);
}

// The page's own paste, used when the window has not set IncollaFinestra. As for the copy, a
// missing context gives user number 0.
void TFrameMagEdit1::Incollaarticoloinritaglio1Click()
{
    TTabXForm* ctx = Contesto();
    EseguiIncolla(ctx ? ctx->GetNumUser() : 0, RichiestaIncollaArticolo());
}

// Reads a column of the current row straight from the data. No source, a closed or empty dataset
// and an unknown column give an empty text, so callers can treat "empty" as "no value" without
// checks of their own.
QString TFrameMagEdit1::campo(const QString& nome) const
{
    plat::Dataset* ds = SourceMag ? SourceMag->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    return f ? f->asString() : QString();
}

// Restarting puts the run off to one full interval after the latest change. With 400 ms, changes
// at 0, 150 and 300 ms lead to a single run at about 700 ms, so that scrolling quickly through the
// list does not query for each article passed.
void TFrameMagEdit1::ripartiTimer(QTimer& t)
{
    t.stop();
    t.start();
}

// Decides whose name the person field shows. With the company's switch on, types F, K and S belong
// to a customer; for other types, and with the switch off, it is the supplier.
bool TFrameMagEdit1::tipoCliente() const
{
    const QString t = tipoCorrente();
    return cliProdFinito_ && (t == QLatin1String("F") || t == QLatin1String("K") || t == QLatin1String("S"));
}

// The double click is consumed here, while the show and hide events go on to the base class.
// ShowToParent and HideToParent come with the panel's own show() and hide() even while the page is
// not on screen; the plain Show event would arrive only once it is visible, too late for a
// placement made at set-up.
bool TFrameMagEdit1::eventFilter(QObject* o, QEvent* e)
{
    if (o == ImmagineArticolo && e->type() == QEvent::MouseButtonDblClick) {
        plat::runGuarded([&] { ImmagineArticoloDblClick(); });
        return true;
    }
    // The last inventory shown or hidden (its switch at set-up): the QR
    // panel follows.
    if (o == PanelUltimoInventario && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        PosizionaPanelQR();
    return TFrameRegistroEdit1::eventFilter(o, e);
}

// Makes the fields of classifications 7 to 12. The test on slot 7 lets it be called more than
// once, as both Inizializza and PersonalizzaClassInfo do; without it a second call would put a
// second set into the same cells.
void TFrameMagEdit1::CreaClassificazioni2()
{
    if (EditClassificazione[7]) return;
    // As classifications 1-6 are made by the constructor, in the panel that
    // stands beside them; each field as tall as the page's, and in the Tab
    // order right after classification 6.
    auto* gc2 = static_cast<QGridLayout*>(PanelSetClass2->layout());
    const int altezza = EditCodice1->sizeHint().height();
    const int larghezza = EditClassificazione[1]->minimumWidth();
    QWidget* prima = EditClassificazione[6];
    for (int n = 7; n <= 12; ++n) {
        auto* e = new plat::DBEdit(PanelSetClass2);
        e->setObjectName(QStringLiteral("EditClassificazione%1").arg(n));
        e->setReadOnly(true);
        colora(e, clBackground);
        e->setMinimumWidth(larghezza);
        e->setMaximumWidth(90);
        // Set here because the constructor's height pass is long over when these fields are made.
        e->setFixedHeight(altezza);
        EditClassificazione[size_t(n)] = e;
        StaticClassificazione[size_t(n)] = statico(QStringLiteral("StaticClassificazione%1").arg(n).toLatin1().constData(), PanelSetClass2);
        QPushButton* b = EtichettaPulsante(QStringLiteral("Classificaz. %1").arg(n), nullptr, PanelSetClass2);
        b->setObjectName(QStringLiteral("ButtonClassificazione%1").arg(n));
        b->setFixedHeight(altezza);
        ButtonClassificazione[size_t(n)] = b;
        gc2->addWidget(b, n - 7, 0);
        gc2->addWidget(e, n - 7, 1);
        gc2->addWidget(StaticClassificazione[size_t(n)], n - 7, 2);
        // Chains the Tab order from classification 6 through to 12. Without it the fields would
        // come last, since Qt's default order follows the creation of the widgets.
        QWidget::setTabOrder(prima, e);
        prima = e;
        // Connected but not yet bound: Inizializza sets source and column for these six after it
        // has learned that the second page is enabled.
        connect(e, &QLineEdit::textChanged, this, [this, n] { plat::runGuarded([&] { EditClassificazioneChange(n); }); });
    }
}

} // namespace warf

namespace warf {

// ---------------------------------------------------------------- set-up

QStringList TFrameMagEdit1::NomiTabX()
{
    // The names to be read in one go. A switch that Inizializza looks up must be listed here,
    // because a name missing from the result reads as empty and therefore as switched off. The two
    // user settings stand at the end.
    QStringList nomi;
    for (int k = 1; k <= 7; ++k) nomi << QStringLiteral("CollegaClass%1").arg(k);
    nomi << QStringLiteral("AbilitaCliProdFinito") << QStringLiteral("ModoContabScad") << QStringLiteral("AbilitaScoBasePrVendita")
         << QStringLiteral("AbilitaInfoAggAnaMag") << QStringLiteral("AbilitaTagBrivon") << QStringLiteral("AbilitaPag2AnaMag")
         << QStringLiteral("AbilitaStoProFo") << QStringLiteral("QPresenteTuttiMag") << QStringLiteral("UltimoInvAnaMag_Abilita")
         << QStringLiteral("UltimaVendita_AbilitaAnaMag") << QStringLiteral("IDFasciaScoBase")
         << QStringLiteral("SegnalazioneEquivalenze") << QStringLiteral("ArchivioDittaAlternativa");
    for (int n = 1; n <= 12; ++n) nomi << QStringLiteral("Classificazione%1").arg(n);
    for (int n = 1; n <= 6; ++n) nomi << QStringLiteral("Info%1").arg(n);
    nomi << QStringLiteral("AspettoAnagrafica") << QStringLiteral("RitardoSegnalazioneEquivalenze");
    return nomi;
}

// `letti` and `dellUtente` carry values the window has already read. With no `letti` both sets are
// read here; with `letti` but no `dellUtente` the user's settings are asked for one at a time. The
// context and the module are used without a check, so SlotModulo must be filled before the call.
void TFrameMagEdit1::Inizializza(plat::DataSource* sorgente, const std::map<QString, QString>* letti,
                                 const std::map<QString, QString>* dellUtente)
{
    SourceMag = sorgente;
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    // The company switches of the set-up, read in one statement unless the
    // window read them with its own: a listed name without a row is empty.
    std::map<QString, QString> propriUtente;
    const std::map<QString, QString> generali = letti ? *letti : ctx->ValoriTabX(NomiTabX(), &propriUtente);
    if (!letti) dellUtente = &propriUtente;
    auto tabx = [&](const char* k) {
        const auto v = generali.find(QString::fromLatin1(k));
        return v != generali.end() ? v->second : QString();
    };
    auto tabxUtente = [&](const QString& k) {
        if (!dellUtente) return ctx->ValoreTabX(k, true);
        const auto v = dellUtente->find(k);
        return v != dellUtente->end() ? v->second : QString();
    };

    // A switch is on only when its value is exactly "1"; an empty or missing value and any other
    // text mean off.
    auto acceso = [&](const char* k) { return tabx(k) == QLatin1String("1"); };

    // 1-3. Flags and the alternative archive.
    EditazioneDisabilitata = false;
    const QString alternativa = tabx("ArchivioDittaAlternativa");
    ctx->Inserisci(QStringLiteral("TBX"), QStringLiteral("ArchivioDittaAlternativa"), QString(), alternativa, QString(),
                   QString(), QString(), QString(), QString::number(ctx->GetNumUser()));
    if (!ctx->GetV(QStringLiteral("ArchivioDittaAlternativa")).isEmpty()) {
        // An error while closing the earlier connection is dropped on purpose, so that
        // ConnettiDatabase3 is still reached and the alternative archive can be opened.
        try {
            if (ctx->IBDatabase3.connected()) ctx->IBDatabase3.disconnect();
        } catch (const std::exception&) {
        }
        ctx->ConnettiDatabase3(QStringLiteral("ArchivioDittaAlternativa"));
    }
    Modalita102 = false;

    // 4. Own transaction and queries.
    if (Transazione2.inTransaction()) Transazione2.commit();
    // The line above ends a transaction that may be left from an earlier set-up, since the
    // database should not be changed under a running one.
    Transazione2.setDatabase(&ctx->IBDatabase1);
    // A concurrency transaction sees the data as they were when it started, which is why
    // leggiRagSoc restarts it before each reading. With nowait a lock conflict is reported at once
    // instead of blocking the page.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    // Started by the decoders that use it (each restarts it to read fresh
    // names), not by the opening.
    for (plat::Query* q : {&QueryAux1, &QuerySconti}) {
        // These queries join the context's shared transaction, while QueryAux2 below gets the
        // page's own. Restarting the shared one to see fresh names would disturb its other users.
        q->setDatabase(&ctx->IBDatabase1);
        q->setTransaction(&ctx->IBTransaction1);
    }
    StoProcTrovaPrezzo1.setDatabase(&ctx->IBDatabase1);
    StoProcTrovaPrezzo1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
    // Entry k tells whether level k + 1 depends on level k: with entry 2 on, a value of
    // classification 3 is decoded together with its classification 2.
    for (int k = 1; k <= 7; ++k) collega_[size_t(k)] = acceso(QStringLiteral("CollegaClass%1").arg(k).toLatin1().constData());
    cliProdFinito_ = acceso("AbilitaCliProdFinito");
    modoContabScad_ = acceso("ModoContabScad");
    // What every change of article consults, read here once.
    fasciaScoBase_ = tabx("IDFasciaScoBase");
    // The query needs both the switch and a band. The panel further down is shown by the switch
    // alone, so without a band its fields simply stay unfilled.
    scontiBase_ = acceso("AbilitaScoBasePrVendita") && !fasciaScoBase_.isEmpty();
    segnalazioneEquivalenze_ = acceso("SegnalazioneEquivalenze");
    // -1 means "not asked yet": DecodificaFornitore asks at the first supplier and keeps 0 or 1,
    // and a new set-up makes it ask again.
    hookFornitore_ = -1;

    // 5. Captions (the description lists are read at the first decoding).
    if (acceso("AbilitaPag2AnaMag")) CreaClassificazioni2();
    // Pagina2Abilitata is set further down and still holds its earlier value here, so
    // PersonalizzaClassInfo also looks at the switch in the map it is given.
    PersonalizzaClassInfo(&generali);
    // 6-7. The base band's discounts beside the sale price.
    ButtonElaboraArt->hide();
    if (acceso("AbilitaScoBasePrVendita")) {
        PanelScontiBase->show();
        ButtonElaboraArt->show();
    }
    // 8. The compact layouts of the user.
    const QString aspetto = tabxUtente(QStringLiteral("AspettoAnagrafica"));
    if (aspetto == QLatin1String("1") || aspetto == QLatin1String("2")) {
        // The six information fields side by side, in their row below the
        // linked articles.
        auto* gi = static_cast<QGridLayout*>(PanelInfo->layout());
        // Turns the column of pairs into one row: field 3 has its caption in column 4 and its edit
        // in column 5. The widgets are taken out of the layout first and then put back in their
        // new cells.
        for (int n = 1; n <= 6; ++n) {
            gi->removeWidget(ButtonInfo[size_t(n)]);
            gi->removeWidget(EditInfo[size_t(n)]);
            gi->addWidget(ButtonInfo[size_t(n)], 0, 2 * (n - 1));
            gi->addWidget(EditInfo[size_t(n)], 0, 2 * (n - 1) + 1);
            gi->setColumnStretch(2 * (n - 1) + 1, 1);
        }
        gi->setColumnStretch(1, 1);
        AreaImmagineInfo->layout()->removeWidget(PanelInfo);
        PanelInfo->setParent(PanelCampi);
        LayoutCampi->addWidget(PanelInfo, 15, 0, 1, 10);
        // Changing a widget's parent hides it in Qt, so it has to be shown again after the move.
        PanelInfo->show();
        for (QWidget* w : {static_cast<QWidget*>(ButtonCliente), static_cast<QWidget*>(StaticCodCli),
                           static_cast<QWidget*>(StaticDecCli), static_cast<QWidget*>(MemoLisFas),
                           static_cast<QWidget*>(ButtonEvidenzaPrezzi)})
            w->hide();
        // "2" keeps the picture beside the classifications; "1" has none.
        if (aspetto == QLatin1String("1")) PanelImmagine->hide();
    }
    // 9. The additional-information panel.
    bool ok = false;
    // Chooses between the two panels: 1 shows the purchase labels, 2 the VAT-inclusive price and
    // the discount. Any other number, or a text that is not one, shows neither.
    int infoAgg = tabx("AbilitaInfoAggAnaMag").trimmed().toInt(&ok);
    if (!ok) infoAgg = 0;
    if (infoAgg == 1) PanelInfoAgg->show();
    else if (infoAgg == 2) {
        // In the first panel's row, below the last inventory and last sale.
        LayoutCampi->removeWidget(PanelInfoAgg2);
        // Moving the second panel up into row 22 is possible because the first one stays hidden in
        // this branch. PosizionaPanelQR then finds the row taken and puts the QR code below it.
        LayoutCampi->addWidget(PanelInfoAgg2, 22, 0, 1, 10);
        PanelInfoAgg2->show();
    }
    // 10-12.
    if (acceso("AbilitaTagBrivon")) ButtonNomenclature->show();
    Pagina2Abilitata = acceso("AbilitaPag2AnaMag");
    ButtonPagina2->setVisible(Pagina2Abilitata);
    if (Pagina2Abilitata) {
        // Classifications 7-12 (shown for services) take the place beside
        // classifications 1-6; the picture and the information fields go to
        // the right column, above the notes.
        LayoutCampi->removeWidget(AreaImmagineInfo);
        AreaImmagineInfo->setParent(this);
        auto* hii = static_cast<QBoxLayout*>(AreaImmagineInfo->layout());
        hii->setDirection(QBoxLayout::TopToBottom);
        // Index 2 follows the constructor's order in the column: record buttons, tool buttons,
        // then this area, then the notes. The direction is changed because the column is too
        // narrow for picture and fields side by side. In the compact layouts the information
        // fields have already left the area, so just the picture, if shown, comes here.
        if (auto* colonna = qobject_cast<QBoxLayout*>(layout()->itemAt(1)->layout()))
            colonna->insertWidget(2, AreaImmagineInfo);
        AreaImmagineInfo->show();
    }
    ButtonStoricoProFo->setVisible(acceso("AbilitaStoProFo"));
    // 13. The delay of the equivalent-article notice.
    const int ritardo = tabxUtente(QStringLiteral("RitardoSegnalazioneEquivalenze")).trimmed().toInt(&ok);
    // A text that is not a whole number, including an empty one, gives one second.
    TimerSegnalazEquivalenze.setInterval(ok ? ritardo : 1000);
    // 14. Totals over every warehouse.
    QtaTuttiMagAbilitata = acceso("QPresenteTuttiMag");
    PanelQtaPresenteTuttiMag->setVisible(QtaTuttiMagAbilitata);
    PanelQtaUtileTuttiMag->setVisible(QtaTuttiMagAbilitata);
    // 15. Classifications 7-12 bound with the second page.
    if (Pagina2Abilitata)
        for (int n = 7; n <= 12; ++n) {
            // Done after the switch is known, because without the second page these six fields may
            // not exist and their slots would be null.
            EditClassificazione[size_t(n)]->setDataSource(SourceMag);
            EditClassificazione[size_t(n)]->setDataField(QStringLiteral("CLASSIFICAZIONE%1").arg(n));
        }
    // 16. The sale-quantity mode.
    const bool qtaVendita = dm->TipoQtaVendita == 1;
    ButtonUnitaDiVendita->setText(qtaVendita ? QStringLiteral("Q.tà vend.") : QStringLiteral("Unità vend."));
    // 17-19: the last inventory and last sale are shown by their commands;
    // here only their switches are read.
    UltimoInventarioAbilitato = acceso("UltimoInvAnaMag_Abilita");
    UltimaVenditaAbilitata = acceso("UltimaVendita_AbilitaAnaMag");
    // 18. The QR panel below what the page shows at the bottom (it follows
    // the last inventory when its command shows it).
    PosizionaPanelQR();

    // The bindings (the article's ID last: its change drives the page once
    // every other field shows the new row).
    const std::vector<std::pair<plat::DBEdit*, QString>> legami = {
        {EditCodice1, QStringLiteral("CODICE")},
        {EditEstensione1, QStringLiteral("ESTENSIONE")},
        {EditCodice2, QStringLiteral("CODICE2")},
        {EditCodice3, QStringLiteral("CODICE3")},
        {EditDescrizione1, QStringLiteral("DESCRIZIONE1")},
        {EditDescrizione2, QStringLiteral("DESCRIZIONE2")},
        {EditTipoArticolo, QStringLiteral("TIPOARTICOLO")},
        {EditPersona, QStringLiteral("FORNITORE")},
        {EditPrezzoListinoFornitore, QStringLiteral("PREZZOLISTINOFORNITORE")},
        {EditSconto[0], QStringLiteral("SCONTO1")},
        {EditSconto[1], QStringLiteral("SCONTO2")},
        {EditSconto[2], QStringLiteral("SCONTO3")},
        {EditPrezzoAcquistoNetto, QStringLiteral("PREZZOACQUISTONETTO")},
        {EditPercOneri, QStringLiteral("PERCONERI")},
        {EditNettoPiuOneri, QStringLiteral("NETTOPIUONERI")},
        {EditPercRicaricoVendita, QStringLiteral("PERCRICARICOVENDITA")},
        {EditPrezzoVendita, QStringLiteral("PREZZOVENDITA")},
        {EditPeso, QStringLiteral("PESO")},
        {EditUDM, QStringLiteral("UDM")},
        {EditUDM2, QStringLiteral("UDM2")},
        {EditCoeffUDM2, QStringLiteral("COEFFUDM2")},
        {EditUnitaDiVendita, qtaVendita ? QStringLiteral("QUANTITADIVENDITA") : QStringLiteral("UNITADIVENDITA")},
        {EditCodIva, QStringLiteral("CODIVA")},
        {EditCodicePrecedente, QStringLiteral("CODICEPRECEDENTE")},
        {EditEstCodicePrecedente, QStringLiteral("ESTCODICEPRECEDENTE")},
        {EditCodiceSostituente, QStringLiteral("CODICESOSTITUENTE")},
        {EditEstCodiceSostituente, QStringLiteral("ESTCODICESOSTITUENTE")},
        {EditCodiceArtColl, QStringLiteral("CODICEARTCOLL")},
        {EditEstCodiceArtColl, QStringLiteral("ESTCODICEARTCOLL")},
        {EditDataCreazione, QStringLiteral("DATACREAZIONE")},
        {EditDataUltimaModifica, QStringLiteral("DATAULTIMAMODIFICA")},
        {EditStatus, QStringLiteral("STATUS")},
        {EditQuantitaPresente, QStringLiteral("QUANTITAPRESENTE")},
        {EditOrdiniCli, QStringLiteral("ORDINICLI")},
        {EditOrdiniFor, QStringLiteral("ORDINIFOR")},
        {EditQAcquistata, QStringLiteral("QACQUISTATA")},
        {EditQVenduta, QStringLiteral("QVENDUTA")},
        {EditQAltriCarichi, QStringLiteral("QALTRICARICHI")},
        {EditQAltriScarichi, QStringLiteral("QALTRISCARICHI")},
        {EditQDifettosa, QStringLiteral("QUANTITADIFETT")},
        {EditQPreCar, QStringLiteral("QPRECARICATA")},
        {EditQPreScar, QStringLiteral("QPRESCARICATA")},
        {EditPrezzoMedio, QStringLiteral("PREZZOMEDIO")},
        {EditPrezzoMedioPonderato, QStringLiteral("PREZZOMEDIOPONDERATO")},
        {EditScortaMinima, QStringLiteral("SCORTAMINIMA")},
        {EditQuantitaDiRipristino, QStringLiteral("QUANTITADIRIPRISTINO")},
        {EditUbicazione, QStringLiteral("UBICAZIONE")},
        {EditGiancenzaInizialeDif, QStringLiteral("GIACENZAINIZIALEDIF")},
        {EditNegativita, QStringLiteral("STATUSNEGATIVITA")},
    };
    // Binding a field may change its text and so start its decoder, which is why transactions,
    // switches and captions are prepared before this loop. EditPersona begins on FORNITORE;
    // EditIDChange moves it to CLIENTE for the types that belong to a customer.
    for (const auto& [e, nome] : legami) {
        e->setDataSource(SourceMag);
        e->setDataField(nome);
    }
    for (int n = 1; n <= 6; ++n) {
        EditClassificazione[size_t(n)]->setDataSource(SourceMag);
        EditClassificazione[size_t(n)]->setDataField(QStringLiteral("CLASSIFICAZIONE%1").arg(n));
        EditInfo[size_t(n)]->setDataSource(SourceMag);
        EditInfo[size_t(n)]->setDataField(QStringLiteral("INFO%1").arg(n));
    }
    MemoNote->setDataSource(SourceMag);
    MemoNote->setDataField(QStringLiteral("NOTE"));
    EditID->setDataSource(SourceMag);
    EditID->setDataField(QStringLiteral("ID"));
}

// Switches the buttons as a group, for instance around a running operation. The base class goes
// first so that the rules here have the last word, and a read-only page keeps its record commands
// disabled even when everything else is enabled again.
void TFrameMagEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    if (!EditazioneDisabilitata) ButtonListino->setEnabled(on);
    const bool modifica = on && FlussoRecord && !EditazioneDisabilitata;
    ButtonNuovo->setEnabled(modifica);
    // Editing is allowed with either of the two flow flags, while new and delete need
    // FlussoRecord. With FlussoModifica alone the user can change an article but neither add nor
    // remove one.
    ButtonEdit->setEnabled(on && (FlussoRecord || FlussoModifica) && !EditazioneDisabilitata);
    ButtonElimina->setEnabled(modifica);
    for (QPushButton* b : {ButtonCodArt1, ButtonRicerche, ButtonStampaEtic, ButtonStorico, ButtonFornitori, ButtonGuadagno,
                           ButtonRitorna, ButtonChiudi})
        b->setEnabled(on);
    // A component keeps them as the change of article left them (disabled).
    if (tipoCorrente() != QLatin1String("C")) {
        ButtonDistinta->setEnabled(on);
        ButtonLavorazioni->setEnabled(on);
    }
}

void TFrameMagEdit1::DisabilitaEditazione()
{
    // The flag has to outlast this call: AbilitaControlli, the builder of the first information
    // panel and EditUltimaPercChange all consult it later. Inizializza clears it, so this method
    // must be called after the set-up.
    EditazioneDisabilitata = true;
    // "Tag" writes the notes at once: read-only like the record commands.
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonListino, ButtonTag}) b->setEnabled(false);
    // The paste writes a new article: a read-only profile has it disabled
    // as well as the copy.
    CopiaArticolo1->setEnabled(false);
    IncollaArticolo1->setEnabled(false);
    // The percentage is kept for every user: a read-only profile sees it,
    // it does not change it.
    if (QLineEdit* perc = EditUltimaPerc.ifBuilt()) perc->setReadOnly(true);
    // The purchase and cost figures are hidden but stay bound, so their texts still follow the
    // data. SettaModalita102 is the one that unbinds them.
    for (QWidget* w : {EditPrezzoAcquistoNetto, EditPercOneri, EditNettoPiuOneri, EditPercRicaricoVendita, EditPrezzoMedio,
                       EditPrezzoMedioPonderato})
        w->hide();
    EditPrezzoMedioIniziale->hide();
}

// The stricter profile also loses the sale price, the supplier's list price and the three
// discounts. The first information panel goes too, because its labels would give the purchase
// price away. It must follow Inizializza, which may show that panel.
void TFrameMagEdit1::DisabilitaEditazione2()
{
    DisabilitaEditazione();
    for (QWidget* w : {EditPrezzoVendita, EditPrezzoListinoFornitore, EditSconto[0], EditSconto[1], EditSconto[2]}) w->hide();
    PanelInfoAgg->hide();
}

// Takes the cost columns off the page altogether. The flag also keeps FormattaVisualizzazioneCampi
// from formatting them. As Inizializza clears the flag and binds these fields again, this call has
// to come after it.
void TFrameMagEdit1::SettaModalita102()
{
    Modalita102 = true;
    for (plat::DBEdit* e : {EditPrezzoAcquistoNetto, EditPercOneri, EditNettoPiuOneri, EditPercRicaricoVendita,
                            EditPrezzoMedio, EditPrezzoMedioPonderato}) {
        // The source is removed before the text is cleared; in the other order a refresh of the
        // data could write the figure back.
        e->setDataSource(nullptr);
        e->setDataField(QString());
        e->clear();
    }
}

// Installs the number formats on the dataset's fields, not on the widgets, so other views of the
// same dataset show them too. It does nothing while the dataset is closed, and has to run again if
// the dataset's fields are made anew.
void TFrameMagEdit1::FormattaVisualizzazioneCampi()
{
    plat::Dataset* ds = SourceMag ? SourceMag->dataSet() : nullptr;
    TDataModuleWarf* dm = DM();
    if (!ds || !ds->active() || !dm) return;
    const int dec = dm->Decimali;
    // The decimals come from the module: 3 gives ",0.000", that is thousands separators and three
    // decimals.
    const QString prezzi = QStringLiteral(",0.") + QString(dec, QLatin1Char('0'));
    // The format text is captured by value because the function stays with the field after this
    // method returns. A null column shows as empty rather than as zero, and a column the dataset
    // lacks is skipped.
    auto formato = [ds](const QString& nome, const QString& f) {
        if (plat::Field* c = ds->findField(nome))
            c->displayText = [f](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat()); };
    };
    QStringList colPrezzi{QStringLiteral("PREZZOLISTINOFORNITORE"), QStringLiteral("PREZZOVENDITA")};
    QStringList colPerc{QStringLiteral("SCONTO1"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3"), QStringLiteral("PESO")};
    // In mode 102 the cost columns are left out, in step with the fields that SettaModalita102
    // unbinds.
    if (!Modalita102) {
        colPrezzi << QStringLiteral("PREZZOACQUISTONETTO") << QStringLiteral("NETTOPIUONERI");
        colPerc << QStringLiteral("PERCONERI") << QStringLiteral("PERCRICARICOVENDITA");
    }
    for (const QString& c : colPrezzi) formato(c, prezzi);
    for (const QString& c : colPerc) formato(c, QStringLiteral(",0.00"));
    formato(QStringLiteral("GIACENZAINIZIALEDIF"), QStringLiteral("#0"));
}

// ---------------------------------------------------------------- decoders

void TFrameMagEdit1::PersonalizzaClassInfo(const std::map<QString, QString>* letti)
{
    // The captions and the second-page switch, read in one statement unless
    // given.
    std::map<QString, QString> v = letti ? *letti : Contesto()->ValoriTabX(NomiTabX());
    // Decides how many levels to handle. The switch in the map counts as well as the member,
    // because Inizializza calls this before it sets the member. The map is a copy of its own, so
    // looking up a missing name just adds an empty entry.
    const int ultima = Pagina2Abilitata || v[QStringLiteral("AbilitaPag2AnaMag")] == QLatin1String("1") ? 12 : 6;
    if (ultima == 12) CreaClassificazioni2();
    for (int n = 1; n <= ultima; ++n) {
        const QString t = v[QStringLiteral("Classificazione%1").arg(n)];
        // An empty caption keeps the current one, so the default "Classificazione 3" stays when
        // the company has given no name of its own.
        if (!t.isEmpty()) ButtonClassificazione[size_t(n)]->setText(t);
        if (n <= 6) {
            const QString i = v[QStringLiteral("Info%1").arg(n)];
            if (!i.isEmpty()) ButtonInfo[size_t(n)]->setText(i);
        }
    }
    // Levels decoded from memory: 1, 7, 9-12 always; 2-6 and 8 when their
    // parent link is off. Their lists are read, in one statement, when the
    // first value is decoded: an opening on an article without
    // classifications reads none.
    livelliDaMemoria_.clear();
    // Level 3, for example, is decoded from memory when the link from 2 to 3 is off; with the link
    // on its description depends on the parent and is asked of the database. Levels 7 to 12 enter
    // just with the second page, as `ultima` is 6 otherwise.
    for (int n = 1; n <= ultima; ++n)
        if (n == 1 || n == 7 || n >= 9 || (n <= 6 && !collega(n - 1)) || (n == 8 && !collega(7)))
            livelliDaMemoria_.push_back(n);
    // Empties the lists and marks them unread, because the set of levels kept in memory may have
    // changed. There are thirteen entries so that the level number can be the index.
    for (int n = 0; n < 13; ++n) {
        ComboDescrCl[size_t(n)].clear();
        ComboDescr1Cl[size_t(n)].clear();
    }
    listeLette_ = false;
}

// Fills two parallel lists for each level: position i of the first holds the short description
// stored on the article, position i of the second the long one to show. They must be filled and
// cleared together, since the decoder uses one index for both.
void TFrameMagEdit1::leggiListeClassificazioni()
{
    for (const auto& [n, voci] : LeggiListeClassificazioni(*Contesto(), livelliDaMemoria_, false)) {
        ComboDescrCl[size_t(n)].clear();
        ComboDescr1Cl[size_t(n)].clear();
        for (const TVoceClassificazione& voce : voci) {
            ComboDescrCl[size_t(n)] << voce.Descrizione;
            ComboDescr1Cl[size_t(n)] << voce.Descrizione1;
        }
    }
    // Set last, so that a reading that raises leaves the flag off and the next decoding tries
    // again.
    listeLette_ = true;
}

// Turns the stored value into the text to show, reading the lists at the first use. The comparison
// ignores case and takes the first match: with a pair "VITI" and "Viteria" in the list, the value
// "viti" gives "Viteria". An unknown value gives an empty text.
QString TFrameMagEdit1::DecodificaDaMemoria(int n, const QString& valore)
{
    // A read that fails leaves the description empty and is tried again at
    // the next decoding.
    if (!listeLette_) {
        try {
            leggiListeClassificazioni();
        } catch (const std::exception&) {
            return QString();
        }
    }
    const QStringList& d = ComboDescrCl[size_t(n)];
    for (int i = 0; i < d.size(); ++i)
        if (d.at(i).compare(valore, Qt::CaseInsensitive) == 0)
            return i < ComboDescr1Cl[size_t(n)].size() ? ComboDescr1Cl[size_t(n)].at(i) : QString();
    return QString();
}

// Decodes one level and, where links are on, the levels that depend on it. It reads the value from
// the dataset and not from the field, because during a change of row some fields may still show
// the previous article.
void TFrameMagEdit1::EditClassificazioneChange(int n)
{
    // Cleared before anything else, so that an empty or unknown value does not keep the
    // description of the article shown before.
    StaticClassificazione[size_t(n)]->clear();
    const QString valore = campo(QStringLiteral("CLASSIFICAZIONE%1").arg(n));
    if (valore.isEmpty()) return;
    // Level 2 is linked through entry 1, up to level 6 through entry 5, and level 8 through entry
    // 7. Levels 1, 7 and 9 to 12 have no parent.
    const bool linked = (n >= 2 && n <= 6 && collega(n - 1)) || (n == 8 && collega(7));
    if (!linked) {
        StaticClassificazione[size_t(n)]->setText(DecodificaDaMemoria(n, valore));
    } else {
        // A linked value has no meaning without its parent's, so the description stays empty and
        // no query is started.
        if (campo(QStringLiteral("CLASSIFICAZIONE%1").arg(n - 1)).isEmpty()) return;
        // The query is put off, not run here. The cascades below can reach the same level several
        // times in one change, and restarting its timer reduces these calls to a single query.
        ripartiTimer(TimerClassificazione[size_t(n)]);
    }
    // Cascades to the levels below.
    if (n == 1 && collega(1))
        for (int k = 2; k <= 6; ++k) EditClassificazioneChange(k);
    else if (n >= 2 && n <= 5 && linked && collega(n))
        for (int k = n + 1; k <= 6; ++k) EditClassificazioneChange(k);
    else if (n == 7 && collega(7))
        EditClassificazioneChange(8);
}

// Looks up a linked level once its timer has run out. The same short description may occur under
// several parents, so the statement also compares the parent's description, and for levels 3 and 4
// those of the ancestors that are linked as well.
void TFrameMagEdit1::TimerClassificazioneTimer(int n)
{
    TimerClassificazione[size_t(n)].stop();
    auto v = [this](int k) { return campo(QStringLiteral("CLASSIFICAZIONE%1").arg(k)); };
    QString sql;
    ParametriSql p{{QStringLiteral("A"), v(n)}, {QStringLiteral("B"), v(n - 1)}};
    // Each level is joined to the one above through CODICECOLLEGAMENTO. For n = 3 this reads
    // CLASSIFICAZIONE3 as A and CLASSIFICAZIONE2 as B. The table numbers go into the text because
    // a statement cannot take a table name as a parameter; the values are passed as parameters.
    const QString base = QStringLiteral("SELECT A.DESCRIZIONE1 FROM CLASSIFICAZIONE%1 A LEFT JOIN CLASSIFICAZIONE%2 B ON "
                                        "(A.CODICECOLLEGAMENTO=B.CODICE)")
                             .arg(n)
                             .arg(n - 1);
    const QString dove = QStringLiteral(" WHERE (A.DESCRIZIONE=:A) AND (B.DESCRIZIONE=:B)");
    if (n == 3) {
        sql = base + QStringLiteral(" LEFT JOIN CLASSIFICAZIONE1 C ON (B.CODICECOLLEGAMENTO=C.CODICE)") + dove;
        // The condition and its parameter are added together. A parameter without its marker in
        // the text, or the reverse, would not match the statement.
        if (collega(1)) {
            sql += QStringLiteral(" AND (C.DESCRIZIONE=:C)");
            p.push_back({QStringLiteral("C"), v(1)});
        }
    } else if (n == 4) {
        sql = base + QStringLiteral(" LEFT JOIN CLASSIFICAZIONE2 C ON (B.CODICECOLLEGAMENTO=C.CODICE) "
                                    "LEFT JOIN CLASSIFICAZIONE1 D ON (C.CODICECOLLEGAMENTO=D.CODICE)") +
              dove;
        // For level 4, C is classification 2 and D is classification 1. Each condition depends on
        // its own link, so an ancestor that is not linked does not narrow the search.
        if (collega(2)) {
            sql += QStringLiteral(" AND (C.DESCRIZIONE=:C)");
            p.push_back({QStringLiteral("C"), v(2)});
        }
        if (collega(1)) {
            sql += QStringLiteral(" AND (D.DESCRIZIONE=:D)");
            p.push_back({QStringLiteral("D"), v(1)});
        }
    } else {
        // Levels 2, 5, 6 and 8 are compared with their direct parent alone.
        sql = base + dove;
    }
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, sql, p);
    q.open();
    // With no matching row the label stays empty, as EditClassificazioneChange left it. Should
    // several rows match, the first one is shown.
    if (!q.eof()) StaticClassificazione[size_t(n)]->setText(q.field(0)->asString());
    q.close();
}

// The old name disappears at once and the new one comes after the delay, so the page does not show
// one article's code beside another's name in the meantime.
void TFrameMagEdit1::EditPersonaChange()
{
    StaticRagSoc->clear();
    ripartiTimer(TimerPersona);
}

// The role is decided when the timer runs out, not when it was started, so it fits the article
// that is current by then.
void TFrameMagEdit1::TimerPersonaTimer()
{
    TimerPersona.stop();
    if (tipoCliente()) DecodificaCliente();
    else DecodificaFornitore();
}

// The name comes from one of two places: the external function, when the module offers it and the
// company's accounting switch is off, or else the FORNITO table. An empty code leaves the name
// empty.
void TFrameMagEdit1::DecodificaFornitore()
{
    const QString codice = EditPersona->text();
    if (codice.isEmpty()) return;
    TDataModuleWarf* dm = DM();
    // Whether the supplier-name hook is on, asked once for the page's life
    // (the decoder runs at nearly every change of article).
    if (hookFornitore_ < 0 && !modoContabScad_ && dm->ModuloAzinel)
        hookFornitore_ = dm->ModuloAzinel->FunzioneEsternaAbilitata(2) ? 1 : 0;
    // hookFornitore_ is 1 only after the question above was answered with yes. A value of 0 is
    // kept too, so a hook that is off is not asked for again at the next article.
    if (!modoContabScad_ && dm->ModuloAzinel && hookFornitore_ == 1) {
        StaticRagSoc->setPlainText(dm->ModuloAzinel->DecodificaRagSocFornitoEst(codice));
        return;
    }
    leggiRagSoc(QStringLiteral("FORNITO"), codice);
}

void TFrameMagEdit1::DecodificaCliente()
{
    const QString codice = EditPersona->text();
    if (!codice.isEmpty()) leggiRagSoc(QStringLiteral("CLIENTI"), codice);
}

// Shared by the supplier and customer decoders. The table name is joined into the statement, so it
// must remain a constant of the code, as in both callers; the code typed into the data goes in as
// a parameter.
void TFrameMagEdit1::leggiRagSoc(const QString& tabella, const QString& codice)
{
    // A fresh snapshot, so that a name stored meanwhile is found; written
    // only when the code has a row.
    Transazione2.restart();
    // Closed before the new text is set, in case an earlier reading raised an error before
    // reaching its own close.
    QueryAux2.close();
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT RAGSOC FROM ") + tabella + QStringLiteral(" WHERE CODICE=:CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) StaticRagSoc->setPlainText(QueryAux2.field(0)->asString());
    QueryAux2.close();
}

// Both VAT texts are emptied at once, and the lookup follows 400 ms after the last change. A code
// that is not found therefore leaves them empty.
void TFrameMagEdit1::EditCodIvaChange()
{
    StaticDescrizioneIva->clear();
    StaticAliquota->clear();
    ripartiTimer(TimerCodIVA);
}

void TFrameMagEdit1::TimerCodIVATimer()
{
    TimerCodIVA.stop();
    DecodificaCodIva();
}

void TFrameMagEdit1::DecodificaCodIva()
{
    // The text is trimmed first, so a code with blanks around it still counts, while blanks alone
    // are treated as no code.
    const QString codice = EditCodIva->text().trimmed();
    if (codice.isEmpty()) return;
    // The VAT code is a whole number: any other text names no code.
    bool ok = false;
    const qint64 n = codice.toLongLong(&ok);
    if (!ok) return;
    // The shared transaction is started if necessary and not ended here, as other queries of the
    // context may be working in it. Just the query itself is closed.
    Contesto()->IBTransaction1.startIfNeeded();
    QueryAux1.close();
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT ALIQUOTA,DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE=:CODICE"),
                      {{QStringLiteral("CODICE"), n}});
    QueryAux1.open();
    if (!QueryAux1.eof()) {
        StaticAliquota->setText(QueryAux1.field(0)->asString());
        StaticDescrizioneIva->setText(QueryAux1.field(1)->asString());
    }
    QueryAux1.close();
}

void TFrameMagEdit1::EditNegativitaChange()
{
    StaticNegativita->clear();
    if (EditNegativita->text() == QLatin1String("1")) StaticNegativita->setText(QStringLiteral("NEGATIV"));
}

// EditIDChange writes zeros into the three fields before calling this. When the band does not
// price the article, or the reading fails, the early return leaves those zeros on the page.
void TFrameMagEdit1::CaricaScontiVendita()
{
    std::array<double, 3> sconti{};
    if (!LeggiScontiVendita(Contesto(), QuerySconti, fasciaScoBase_,
                            campo(QStringLiteral("CODICE")), campo(QStringLiteral("ESTENSIONE")), sconti))
        return;
    for (int i = 0; i < 3; ++i) EditScontoV[size_t(i)]->setText(FormattaImporto(sconti[size_t(i)]));
}

// Started by EditIDChange only when the company shows the totals. The sum over the warehouses
// waits one second, longer than the other lookups, and an article without a code leaves both
// totals empty.
void TFrameMagEdit1::TimerQtaTuttiMagTimer()
{
    TimerQtaTuttiMag.stop();
    const QString codice = campo(QStringLiteral("CODICE"));
    if (codice.isEmpty()) return;
    const TQuantitaTuttiMag t = LeggiQuantitaTuttiMagazzini(*DM(), codice, campo(QStringLiteral("ESTENSIONE")));
    EditQtaPresenteTuttiMag->setText(plat::floatToStr(t.Presente));
    EditQtaUtileTuttiMag->setText(plat::floatToStr(t.Utile));
}

// Opens the breakdown by warehouse as of today. It does nothing without an article or when the
// totals over the warehouses are switched off.
void TFrameMagEdit1::ButtonQuantitaPresenteClick()
{
    const QString codice = campo(QStringLiteral("CODICE"));
    if (codice.isEmpty() || !QtaTuttiMagAbilitata) return;
    std::unique_ptr<TRiepQMagForm> f(TRiepQMagForm::CreateAllaData(SlotModulo, codice, campo(QStringLiteral("ESTENSIONE")),
                                                                    DataOdierna(), this));
    f->showModal();
}

} // namespace warf

namespace warf {

// ---------------------------------------------------------------- change of article

void TFrameMagEdit1::EditIDChange(bool ancheUltimi)
{
    // The immediate part of a change of article. It shows what the current row already holds,
    // empties what belonged to the previous article, and leaves the slower figures to TimerIDTimer
    // and the other timers. Emptying comes before the timers start, so no old figure is left
    // beside the new code.
    TTabXForm* ctx = Contesto();
    if (!ctx) return;
    const QString tipo = tipoCorrente();
    // 1. Type label.
    LabelDistinta->hide();
    ButtonDistinta->setEnabled(true);
    ButtonLavorazioni->setEnabled(true);
    // The fallback for an empty or unknown type, on the neutral background. Types M and B change
    // the text and keep this colour.
    QString etichetta = QStringLiteral("Da definire");
    QColor colore = clBackground;
    if (tipo == QLatin1String("C")) {
        etichetta = QStringLiteral("Componente");
        colore = clYellow;
        // A component has no bill of materials or processing steps to open. AbilitaControlli
        // relies on this: for type C it leaves both buttons as they are set here.
        ButtonDistinta->setEnabled(false);
        ButtonLavorazioni->setEnabled(false);
    } else if (tipo == QLatin1String("F")) {
        etichetta = QStringLiteral("Prod. Finito");
        colore = clAqua;
        bool ok = false;
        // For a finished product the column DISTINTA holds a count. With 2 the box turns from aqua
        // to lime and the "Distinta" mark appears; with 0 or an empty value the box stays aqua.
        const int righe = campo(QStringLiteral("DISTINTA")).toInt(&ok);
        if (ok && righe > 0) {
            colore = clLime;
            LabelDistinta->show();
        }
    } else if (tipo == QLatin1String("K")) {
        etichetta = QStringLiteral("Kit");
        colore = clAqua;
    } else if (tipo == QLatin1String("M")) {
        etichetta = QStringLiteral("Multi");
    } else if (tipo == QLatin1String("S")) {
        etichetta = QStringLiteral("Semilavorato");
        colore = clSemilavorato;
    } else if (tipo == QLatin1String("L")) {
        etichetta = QStringLiteral("Servizio");
        colore = clServizio;
    } else if (tipo == QLatin1String("B")) {
        etichetta = QStringLiteral("Cartone");
    }
    StaticTipoArticolo->setText(etichetta);
    colora(StaticTipoArticolo, colore);
    // 2. Classifications 7-12 for services.
    if (Pagina2Abilitata) PanelSetClass2->setVisible(tipo == QLatin1String("L"));
    // 3. Supplier or customer.
    if (tipoCliente()) {
        EditPersona->setDataField(QStringLiteral("CLIENTE"));
        // Changing the column updates the text, but textChanged stays silent when the new code
        // equals the old one. Going from supplier 15 to customer 15 would then keep the supplier's
        // name, so the decoder is called by hand. The button's caption remembers the former role
        // and must be tested before it is rewritten.
        if (ButtonPersona->text() == QLatin1String("Fornitore")) EditPersonaChange();
        ButtonPersona->setText(QStringLiteral("Cliente"));
    } else {
        EditPersona->setDataField(QStringLiteral("FORNITORE"));
        if (ButtonPersona->text() == QLatin1String("Cliente")) EditPersonaChange();
        ButtonPersona->setText(QStringLiteral("Fornitore"));
    }
    // The classifications again: a linked level depends on its parent, so
    // a new article with the same value of its own but another parent is
    // decoded afresh (its text alone would not change).
    for (int n = 1; n <= (Pagina2Abilitata ? 12 : 6); ++n) EditClassificazioneChange(n);
    // 4. The purchase labels.
    // (Panels not built yet have nothing to empty.)
    if (PanelInfoAgg->Costruito())
        for (QLabel* l : {LabelUltimiOneri.get(), LabelUltimoPrAcqPiuOneri.get(), LabelPrezzoCalcolato.get(), LabelValuta.get()}) {
            l->clear();
            // Painted at once, so that the old purchase figures leave the screen before the
            // picture and the discounts below are read.
            l->repaint();
        }
    // 5-7. Picture, exceptions notice, stock figures.
    CaricaImmagine();
    // The button belongs to the previous article. The warning triangle needs no step of its own:
    // it was painted into the old pixmap, which CaricaImmagine has just replaced.
    ButtonEccezioni->hide();
    EditQUtile->clear();
    EditGiacenzaIniziale->clear();
    EditPrezzoMedioIniziale->clear();
    // 8. The base band's discounts.
    if (scontiBase_) {
        // The zeros stand for "no discount" and remain if the band gives no price for this
        // article.
        for (QLineEdit* e : EditScontoV) e->setText(FormattaImporto(0));
        CaricaScontiVendita();
    }
    // 9.
    if (PanelInfoAgg2->Costruito() && !PanelInfoAgg2->isHidden()) {
        // The second panel's figures are worked out just while it is built and visible, so there
        // is nothing to empty in the other cases.
        EditPrVendIvato->clear();
        EditScontoVendita->clear();
    }
    // 10-12. The delayed part, the equivalent notice, the totals.
    ripartiTimer(TimerID);
    // The notice waits for the user's delay and starts again at each change, so moving through the
    // list does not open it for articles merely passed.
    if (segnalazioneEquivalenze_) ripartiTimer(TimerSegnalazEquivalenze);
    if (QtaTuttiMagAbilitata) {
        // Stopped before the fields are emptied and started after, so that the totals belong to
        // the article that is current when the second has passed.
        TimerQtaTuttiMag.stop();
        EditQtaPresenteTuttiMag->clear();
        EditQtaUtileTuttiMag->clear();
        TimerQtaTuttiMag.start();
    }
    // 13. Shown again by the change of article that empties them.
    if (!ancheUltimi) return;
    // Skipped when the percentage was edited, because the article is still the same. The commands
    // that fill these two fields are not run by that edit and would not restore them.
    if (UltimoInventarioAbilitato) StaticUltimoInventario->clear();
    if (UltimaVenditaAbilitata) EditUltimaVendita->clear();
}

// The delayed part of a change of article: purchase and stock figures, price exceptions and the
// second information panel. It reads the current row anew instead of receiving it, so after
// several quick changes it works on the last one. Without a code the first two parts are skipped.
void TFrameMagEdit1::TimerIDTimer()
{
    TimerID.stop();
    ++EsecuzioniRitardate;
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    const QString codice = EditCodice1->text();
    const QString est = campo(QStringLiteral("ESTENSIONE"));
    if (!codice.isEmpty()) {
        const TInformazioniAcquisto info =
            LeggiInformazioniAcquisto(*dm, codice, est, SourceMag ? SourceMag->dataSet() : nullptr);
        // The purchase labels, in their panel once it is built (it is
        // built with its "Ult. Perc.", which nothing fills before).
        if (PanelInfoAgg->Costruito()) {
            // A percentage that is empty or not a number counts as 0, and the calculated price
            // then equals the purchase price with its charges.
            double perc = 0;
            if (!plat::strToFloat(EditUltimaPerc->text(), perc)) perc = 0;
            LabelUltimiOneri->setText(FormattaDueDecimali(info.PercOneri));
            LabelValuta->setText(info.Valuta);
            LabelUltimoPrAcqPiuOneri->setText(FormattaDueDecimali(info.PrezzoPiuOneri));
            // The last purchase price with charges, raised by the user's percentage: 20 on a price
            // of 50 gives (20 + 100) x 50 / 100 = 60.
            LabelPrezzoCalcolato->setText(FormattaDueDecimali((perc + 100) * info.PrezzoPiuOneri / 100));
        }
        EditQUtile->setText(info.QUtile);
        EditGiacenzaIniziale->setText(plat::floatToStr(info.GiacenzaIniziale));
        EditPrezzoMedioIniziale->setText(plat::floatToStr(info.PrezzoMedioIniziale));
        // The price exceptions, counted by the document core when it is there.
        if (ctx->ValoreTabX(QStringLiteral("AbilitaSegnEcc"), false) == QLatin1String("1")) {
            // The count comes from a window that registers itself under this name. If none is
            // registered the function is empty and the article is treated as having no exceptions.
            if (TApertura apri = Apertura(Finestre::EccezioniPrezzi)) {
                TRichiestaApertura r;
                r.SlotContesto = DM()->SlotContesto;
                r.SlotModulo = SlotModulo;
                r.Padre = this;
                r.Modo = QStringLiteral("ContaEccezioni");
                r.Codice = codice;
                r.Estensione = est;
                apri(r);
                // The opened function answers through the request itself, in its Valori. A missing
                // answer, or one that is not a number above zero, leaves the picture and the
                // button as they are.
                const auto it = r.Valori.find(QStringLiteral("Eccezioni"));
                if (it != r.Valori.end() && it->second.toInt() > 0) {
                    QPixmap p = ImmagineArticolo->pixmap();
                    if (!p.isNull()) {
                        QPainter pittore(&p);
                        // The image is stretched to the picture's size, so it covers it whatever
                        // the proportions. A copy of the label's pixmap is painted and then set
                        // back; without a pixmap just the button appears.
                        pittore.drawImage(QRect(QPoint(0, 0), p.size()), ImageEccezioni);
                        // The painter must finish before the pixmap is handed to the label, as a
                        // pixmap should not be shared while it is still being painted.
                        pittore.end();
                        ImmagineArticolo->setPixmap(p);
                    }
                    ImmagineArticolo->show();
                    ButtonEccezioni->show();
                }
            }
        }
    }
    if (PanelInfoAgg2->Costruito() && !PanelInfoAgg2->isHidden()) {
        double listino = 0, vendita = 0, aliquota = 0;
        plat::strToFloat(campo(QStringLiteral("PREZZOLISTINOFORNITORE")), listino);
        plat::strToFloat(campo(QStringLiteral("PREZZOVENDITA")), vendita);
        bool ok = false;
        const qint64 codIva = campo(QStringLiteral("CODIVA")).trimmed().toLongLong(&ok);
        // Only a code that is a whole number is looked up. Otherwise the rate stays 0, and the
        // VAT-inclusive price is not written.
        if (ok) {
            ctx->IBTransaction1.startIfNeeded();
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(q, QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE=:CODICE"),
                              {{QStringLiteral("CODICE"), codIva}});
            q.open();
            if (!q.eof() && !q.field(0)->isNull()) aliquota = q.field(0)->asFloat();
            q.close();
        }
        // A rate of 22 on a price of 100 gives 100 x (22 / 100 + 1) = 122. With a rate or price of
        // zero the field stays empty rather than repeating the net price.
        if (aliquota != 0 && vendita != 0)
            EditPrVendIvato->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), vendita * (aliquota / 100 + 1)));
        // The discount of the sale price against the list price: 150 against 200 gives 100 - 75 =
        // 25. The test on the list price also avoids a division by zero. A sale price above the
        // list gives a negative figure.
        if (listino != 0 && vendita != 0)
            EditScontoVendita->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), 100 - vendita / listino * 100));
    }
    // The last inventory, the last sale and the QR code are refreshed by
    // their own commands.
}

// Runs at each keystroke of the user: the text is stored at once, and the refresh restarts
// TimerID, whose handler works out the calculated price with the new percentage after 400 ms.
void TFrameMagEdit1::EditUltimaPercChange()
{
    if (EditazioneDisabilitata) return;
    Contesto()->SettaValoreTabX(QStringLiteral("UltimaPerc"), EditUltimaPerc->text(), false);
    // The same article: its last inventory and last sale stay as shown.
    EditIDChange(false);
}

void TFrameMagEdit1::ButtonUltimaPercClick() { EditUltimaPerc->setFocus(); }

// ---------------------------------------------------------------- equivalents

void TFrameMagEdit1::TimerSegnalazEquivalenzeTimer()
{
    TimerSegnalazEquivalenze.stop();
    SegnalazioneEquivalenze();
}

void TFrameMagEdit1::SegnalazioneEquivalenze()
{
    // Stopped here as well, so that a direct call does not leave a pending timer to show the
    // notice a second time.
    TimerSegnalazEquivalenze.stop();
    // The notice is modal: while it is open a change of article must not
    // open a second one over it.
    if (segnalazioneAperta_ || !segnalazioneEquivalenze_) return;
    plat::Dataset* ds = SourceMag ? SourceMag->dataSet() : nullptr;
    // Checks the dataset itself because the article may have gone between the start of the timer
    // and now, for instance when the list was closed or emptied. A row without a code has no
    // equivalents to look for.
    if (!ds || !ds->active() || ds->isEmpty() || ds->fieldByName(QStringLiteral("CODICE")).isNull()) return;
    const TApertura apri = Apertura(Finestre::SegnalazioneEquivalenze);
    if (!apri) return;
    TRichiestaApertura r;
    r.SlotContesto = DM() ? DM()->SlotContesto : nullptr;
    r.SlotModulo = SlotModulo;
    r.Padre = this;
    r.Codice = ds->fieldByName(QStringLiteral("CODICE")).asString();
    r.Estensione = ds->fieldByName(QStringLiteral("ESTENSIONE")).asString();
    segnalazioneAperta_ = true;
    // The destructor clears the flag on leaving the method, even if the opened window raises an
    // error. A plain assignment after the call would be skipped then, and the notice would not
    // appear again for the life of the page.
    struct Chiudi {
        bool& b;
        ~Chiudi() { b = false; }
    } chiudi{segnalazioneAperta_};
    apri(r);
}

// ---------------------------------------------------------------- picture

void TFrameMagEdit1::CaricaImmagine()
{
    // Draws the article's picture into its label. The label is blanked first, so each of the early
    // returns further down leaves an empty area and not the previous article's picture.
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    // An area without size (the panel hidden by the layout) has nothing to
    // draw into.
    if (ImmagineArticolo->width() <= 0 || ImmagineArticolo->height() <= 0) return;
    // A new pixmap of the label's size also removes the warning triangle, which had been painted
    // into the old one.
    QPixmap vuota(ImmagineArticolo->size());
    vuota.fill(ImmagineArticolo->palette().color(QPalette::Base));
    ImmagineArticolo->setPixmap(vuota);
    const QString cartella = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    if (cartella.isEmpty()) return;
    // The mode tells which column names the picture file. Mode 9 hands over the notes, where the
    // name stands in a tag; for the others CampoDelModo gives the column.
    const int modo = dm->ImmaginiCollegateA;
    const QString percorso =
        immagine::FileImmagine(cartella, ctx->GetV(QStringLiteral("PercorsoImmagini2")), modo,
                               campo(modo == 9 ? QStringLiteral("NOTE") : immagine::CampoDelModo(modo)));
    // No file for this article: the blank pixmap stays.
    if (percorso.isEmpty()) return;
    immagine::DisegnaImmagine(ImmagineArticolo, percorso);
    ImmagineArticolo->show();
}

// Puts the QR panel into the first row below whatever is visible at the bottom left. If the
// inventory is hidden and an information panel stands in row 22, the search starts at 21, finds
// that panel and moves on to 23, where two rows are left.
void TFrameMagEdit1::PosizionaPanelQR()
{
    int riga = PanelUltimoInventario->isHidden() ? kRigaUltimoInventario : kRigaUltimoInventario + 1;
    // Taken out before the search, as the loop would otherwise meet the panel itself and push it
    // further down at each call.
    LayoutCampi->removeWidget(PanelQR);
    // The additional-information panels share these rows across the page.
    for (int i = 0; i < LayoutCampi->count(); ++i) {
        QWidget* w = LayoutCampi->itemAt(i)->widget();
        // Nested layouts have no widget and are passed over. isHidden() asks whether the widget
        // itself was hidden, so the result is right even while the whole page is not yet on
        // screen.
        if (!w || w->isHidden()) continue;
        int r = 0, c = 0, righe = 0, colonne = 0;
        LayoutCampi->getItemPosition(i, &r, &c, &righe, &colonne);
        // Only items that start in the first four columns count, so the last sale, in columns 4 to
        // 6, does not push the panel down. A panel across the page starts at column 0 and does.
        if (r >= kRigaUltimoInventario && c < kColonneQR && r + righe > riga) riga = r + righe;
    }
    // With the rows above all taken the panel still gets the final row, so the span worked out
    // below is at least 1.
    riga = qMin(riga, kRigaFinale);
    LayoutCampi->addWidget(PanelQR, riga, 0, kRigaFinale - riga + 1, kColonneQR, Qt::AlignLeft | Qt::AlignTop);
}

// Hands the preview two functions instead of values: one reads a column of the current article,
// the other tells whether the exceptions button is hidden, so both answer with the state at the
// time they are asked.
void TFrameMagEdit1::ImmagineArticoloDblClick()
{
    AnteprimaImmagineArticolo(SlotModulo, [this](const QString& c) { return campo(c); }, this,
                              [this] { return ButtonEccezioni->isHidden(); });
}

// ---------------------------------------------------------------- buttons

void TFrameMagEdit1::trovaPrezzo(bool minimo)
{
    // Asks for article, extension and band, and shows the price the procedure finds. Cancelling
    // one of the three questions ends the command without a message. The page's own article plays
    // no part: the user types the codes.
    QString codice, estensione, fascia;
    const QString titolo = QStringLiteral("Inserire un parametro");
    if (!InputQuery(titolo, QStringLiteral("Codice articolo"), codice, this)) return;
    if (!InputQuery(titolo, QStringLiteral("Estensione codice"), estensione, this)) return;
    if (!InputQuery(titolo, QStringLiteral("Fascia"), fascia, this)) return;
    bool ok = false;
    // Checked before the database is reached, since the procedure takes the band as a number. " 3
    // " is accepted as 3, while an empty text gets the warning.
    const qint64 idFascia = fascia.trimmed().toLongLong(&ok);
    if (!ok) {
        plat::messageDlg(QStringLiteral("Attenzione: la fascia deve essere un numero intero"), plat::MsgType::Warning,
                         plat::mbOK);
        return;
    }
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        StoProcTrovaPrezzo1.close();
        ImpostaIstruzione(StoProcTrovaPrezzo1,
                          QStringLiteral("EXECUTE PROCEDURE TROVAPREZZO1(:CODICEARTICOLO, :ESTENSIONECODICE, :IDFASCIA)"),
                          {{QStringLiteral("CODICEARTICOLO"), codice},
                           {QStringLiteral("ESTENSIONECODICE"), estensione},
                           {QStringLiteral("IDFASCIA"), idFascia}});
        plat::setReadOnly(StoProcTrovaPrezzo1);   // a price procedure only computes
        StoProcTrovaPrezzo1.execQuery();
        // One call of the procedure returns both prices, and the button decides which is shown.
        // The text has to be read before the procedure is closed.
        const QString prezzo =
            StoProcTrovaPrezzo1.fieldByName(minimo ? QStringLiteral("PREZZOMIN") : QStringLiteral("PREZZO")).asString();
        StoProcTrovaPrezzo1.close();
        plat::messageDlg((minimo ? QStringLiteral("Il prezzo più conveniente è: ") : QStringLiteral("Il primo prezzo trovato è: ")) +
                             prezzo,
                         plat::MsgType::Information, plat::mbOK);
    } catch (const std::exception& e) {
        // Closed on the error path too, so that the next search does not find it open.
        StoProcTrovaPrezzo1.close();
        errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

void TFrameMagEdit1::ButtonTrovaPrezzo1Click() { trovaPrezzo(false); }
void TFrameMagEdit1::ButtonTrovaPrezzo2Click() { trovaPrezzo(true); }

// Without a price list named in IDListStoPrVen the button does nothing.
void TFrameMagEdit1::ButtonPrezzoVenditaClick()
{
    if (Contesto()->ValoreTabX(QStringLiteral("IDListStoPrVen"), false).isEmpty()) return;
    // The smart pointer destroys the window when the method ends. With the parent alone, each
    // opening would leave a closed window alive until the page itself is destroyed.
    std::unique_ptr<TCronoPVenForm> f(
        new TCronoPVenForm(SlotModulo, campo(QStringLiteral("CODICE")), campo(QStringLiteral("ESTENSIONE")), this));
    f->showModal();
}

// Works like the sale-price history, but without a setting to check first, so it opens for the
// current article in each case.
void TFrameMagEdit1::ButtonPrezzoListinoFornitoreClick()
{
    std::unique_ptr<TCronoPPubblForm> f(
        new TCronoPPubblForm(SlotModulo, campo(QStringLiteral("CODICE")), campo(QStringLiteral("ESTENSIONE")), this));
    f->showModal();
}

void TFrameMagEdit1::ButtonHelpStatusClick()
{
    plat::messageDlg(articolo::TestoArticoloBloccato(), plat::MsgType::Information, plat::mbOK);
}

// Uses the same registered window as TimerIDTimer, with another mode: there "ContaEccezioni"
// counts for the notice, here "MostraEccezioni" shows the list. Code and extension are read at the
// click, so they are those of the current article.
void TFrameMagEdit1::ButtonEccezioniClick()
{
    TApertura apri = Apertura(Finestre::EccezioniPrezzi);
    if (!apri) return;
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotModulo;
    r.Padre = this;
    r.Modo = QStringLiteral("MostraEccezioni");
    r.Codice = campo(QStringLiteral("CODICE"));
    r.Estensione = campo(QStringLiteral("ESTENSIONE"));
    apri(r);
}

// Collects the second page's data into a record and opens it in a window of its own. The record is
// a copy of the texts, so the window does not depend on the dataset staying on this row.
void TFrameMagEdit1::ButtonPagina2Click()
{
    TAnaMag2 rec;
    rec.ID = campo(QStringLiteral("ID"));
    rec.Codice = campo(QStringLiteral("CODICE"));
    rec.Estensione = campo(QStringLiteral("ESTENSIONE"));
    // The ten slots stand for the columns numbered 7 to 16: slot 0 takes CLASSIFICAZIONE7 and
    // INFO7, slot 9 takes CLASSIFICAZIONE16 and INFO16. A column that the dataset lacks gives an
    // empty text through `campo`.
    for (int i = 0; i < 10; ++i) {
        rec.Classificazione[size_t(i)] = campo(QStringLiteral("CLASSIFICAZIONE%1").arg(i + 7));
        rec.Info[size_t(i)] = campo(QStringLiteral("INFO%1").arg(i + 7));
    }
    TTabXForm* ctx = Contesto();
    // When level 8 is linked to level 7, the record also carries the code of classification 7. The
    // article stores the description, so the code is looked up by it; without a match it keeps its
    // initial value.
    if (ctx->ValoreTabX(QStringLiteral("CollegaClass7"), false) == QLatin1String("1")) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT\n  CODICE\nFROM\n  CLASSIFICAZIONE7\nWHERE\n  DESCRIZIONE=:VALORE"),
                          {{QStringLiteral("VALORE"), rec.Classificazione[0]}});
        q.open();
        if (!q.eof()) rec.CodiceClassificazione7 = q.field(0)->asString();
        q.close();
    }
    std::unique_ptr<TPag2AnaMagForm> f(new TPag2AnaMagForm(SlotModulo, rec, false, this));
    f->showModal();
}

} // namespace warf
