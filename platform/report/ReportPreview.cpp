/*
 * Shows a report document one page at a time and sends it to a printer or a PDF file. The page
 * buttons and the zoom box all end in showPage, which clamps the page number, draws the page and
 * sets the state of the buttons, so page_ and zoom_ are the whole state of the view. Printing and
 * saving work from the document, not from the image on screen, and take no account of the zoom.
 * The document is held by reference and must outlive the window.
 */
#include "platform/report/ReportPreview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/report/ReportDialogs.h"

namespace plat::report {

ReportPreviewForm::ReportPreviewForm(const ReportDocument& doc, QWidget* parent) : plat::Dialog(parent), doc_(doc)
{
    setCaption(QStringLiteral("Anteprima"));
    resize(900, 1000);
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ButtonPrima = new QPushButton(QStringLiteral("|<"), this);
    ButtonPrecedente = new QPushButton(QStringLiteral("<"), this);
    LabelPagina = new QLabel(this);
    ButtonSuccessiva = new QPushButton(QStringLiteral(">"), this);
    ButtonUltima = new QPushButton(QStringLiteral(">|"), this);
    ComboZoom = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200}) ComboZoom->addItem(QStringLiteral("%1%").arg(z), z);
    // Index 2 is 100%, which matches the initial 1.0 of zoom_. It is set before the signal is
    // connected, so it does not draw a page yet.
    ComboZoom->setCurrentIndex(2);
    ButtonStampa = new QPushButton(QStringLiteral("Stampa"), this);
    ButtonPDF = new QPushButton(QStringLiteral("Salva PDF"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    for (QWidget* w : {static_cast<QWidget*>(ButtonPrima), static_cast<QWidget*>(ButtonPrecedente),
                       static_cast<QWidget*>(LabelPagina), static_cast<QWidget*>(ButtonSuccessiva),
                       static_cast<QWidget*>(ButtonUltima), static_cast<QWidget*>(ComboZoom)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(ButtonStampa);
    bar->addWidget(ButtonPDF);
    bar->addWidget(ButtonChiudi);
    v->addLayout(bar);
    Area = new QScrollArea(this);
    Area->setBackgroundRole(QPalette::Dark);
    Area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Immagine = new QLabel;
    Immagine->setAlignment(Qt::AlignCenter);
    Area->setWidget(Immagine);
    v->addWidget(Area, 1);
    connect(ButtonPrima, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(ButtonPrecedente, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(ButtonSuccessiva, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(ButtonUltima, &QPushButton::clicked, this, [this] { showPage(doc_.pageCount() - 1); });
    connect(ComboZoom, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(ComboZoom->itemData(i).toInt() / 100.0); });
    connect(ButtonStampa, &QPushButton::clicked, this, &ReportPreviewForm::stampa);
    connect(ButtonPDF, &QPushButton::clicked, this, &ReportPreviewForm::salvaPdf);
    setButtonModalResult(ButtonChiudi, plat::mrOk);
    // Has to come last: showPage writes to the image, the page label and the four page buttons
    // built above.
    showPage(0);
}

void ReportPreviewForm::showPage(int page)
{
    // Callers may pass page_ - 1 or page_ + 1 unchecked: -1 becomes 0 and, with 3 pages, 3 becomes
    // 2. The inner max keeps the upper bound from falling below 0 when there are no pages.
    page_ = std::clamp(page, 0, std::max(0, doc_.pageCount() - 1));
    // The page is drawn again for each zoom, not stretched: 150% asks for 96 * 1.5 = 144.
    const QImage img = doc_.renderPage(page_, 96.0 * zoom_);
    Immagine->setPixmap(QPixmap::fromImage(img));
    // The scroll area leaves the size of its widget alone by default, so the label must take the
    // size of the image for the scroll bars to fit it.
    Immagine->resize(img.size());
    LabelPagina->setText(QStringLiteral("Pagina %1 di %2").arg(page_ + 1).arg(doc_.pageCount()));
    ButtonPrima->setEnabled(page_ > 0);
    ButtonPrecedente->setEnabled(page_ > 0);
    ButtonSuccessiva->setEnabled(page_ + 1 < doc_.pageCount());
    ButtonUltima->setEnabled(page_ + 1 < doc_.pageCount());
}

void ReportPreviewForm::setZoom(double factor)
{
    zoom_ = std::clamp(factor, 0.25, 4.0);
    showPage(page_);
}

void ReportPreviewForm::stampa()
{
    PrintOptionsForm f(this);
    if (!f.exec()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!f.printer().isEmpty()) printer.setPrinterName(f.printer());
    if (!printer.isValid() || QPrinterInfo::availablePrinterNames().isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessuna stampante disponibile"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    // Layout and copies must be set before begin() starts the print job on this printer.
    printer.setPageLayout(doc_.layout);
    printer.setCopyCount(f.copies());
    QPainter p;
    if (!p.begin(&printer)) return;
    doc_.paintAll(printer, p, f.fromPage(), f.toPage());
    p.end();
}

// Looks at the last suffix of the file name, so "listino" gets ".pdf" while "listino.txt" stays as
// it is.
QString NomeFilePdf(const QString& scelto)
{
    // The file dialog of the platform does not add the filter's extension.
    return QFileInfo(scelto).suffix().isEmpty() ? scelto + QStringLiteral(".pdf") : scelto;
}

void ReportPreviewForm::salvaPdf()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog gives an empty path; it must be caught before NomeFilePdf, which would
    // turn it into ".pdf".
    if (path.isEmpty()) return;
    path = NomeFilePdf(path);
    QString err;
    if (!doc_.writePdf(path, &err)) plat::messageDlg(err, plat::MsgType::Error, plat::mbOK);
}

} // namespace plat::report
