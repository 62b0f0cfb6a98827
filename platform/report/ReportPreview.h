#pragma once
// The preview window of a print job: one page at a time, with page
// buttons, zoom, print and save as PDF.
#include "platform/report/ReportEngine.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace plat::report {

// The file a PDF is saved to: the chosen name, with ".pdf" added when the
// name has no extension.
QString NomeFilePdf(const QString& scelto);

class ReportPreviewForm : public plat::Dialog {
    Q_OBJECT
public:
    ReportPreviewForm(const ReportDocument& doc, QWidget* parent = nullptr);

    int currentPage() const { return page_; }   // 0-based
    void showPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double factor);

    QPushButton* ButtonPrima;
    QPushButton* ButtonPrecedente;
    QPushButton* ButtonSuccessiva;
    QPushButton* ButtonUltima;
    QLabel* LabelPagina;
    QComboBox* ComboZoom;
    QPushButton* ButtonStampa;
    QPushButton* ButtonPDF;
    QPushButton* ButtonChiudi;
    QScrollArea* Area;
    QLabel* Immagine;

private:
    void stampa();
    void salvaPdf();
    const ReportDocument& doc_;
    int page_ = 0;
    double zoom_ = 1.0;
};

} // namespace plat::report
