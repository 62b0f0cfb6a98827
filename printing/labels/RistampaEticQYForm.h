#pragma once
// The reprint of a piece's label from its scanned serial barcode: the
// article code and size decoded from the barcode, the article's retailer
// EAN, the raw template "RistampaBarcode23.txt" filled and sent to the
// user's article label printer, and the reprint logged.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/entry/Apertura.h"

namespace warf {

class Schema;
class TDataModuleWarf;

// LOGRISTAMPEETICQY and its generator IDLOGRISTAMPEETICQYCOUNTER.
void DichiaraSchemaLogRistampeQY(Schema& s);

// The size as the label prints it: a 3-character size ending in "0" loses
// that "0" (420 prints 42); any other size as it is.
QString TagliaEtichettaQY(const QString& taglia);

class TRistampaEticQYForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TRistampaEticQYForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    TDataModuleWarf* DM() const;

    QLineEdit* EditBarcode;
    QLabel* LabelCodiceArticolo;
    QLabel* LabelTaglia;
    QLabel* LabelEanQY;
    QLabel* LabelEANPrivalia;
    QLabel* LabelStampante;
    QPushButton* ButtonHelp;
    QCheckBox* CheckCopiaSuClipboard;
    QPushButton* ButtonChiudi;

    // The user's article label printer; empty when none is set.
    QString Stampante;

    void Inizializzazione();
    // Enter in the barcode field: one reprint; the field is then emptied
    // and focused whatever happened.
    void Ristampa();
    void ButtonHelpClick();
    static QString TestoAiuto();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ristampa(const QString& barcode);
};

int ApriRistampaEticQYFormX(int utente, int idFinestra);

} // namespace warf
