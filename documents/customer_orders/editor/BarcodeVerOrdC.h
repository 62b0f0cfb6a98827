#pragma once
// The barcode check of a customer order before it ships: every article of
// the stored order with its ordered quantity, one scan per piece counted on
// the article's line, each line coloured by how far it is scanned, and a
// question when the operator leaves before everything was counted. The
// check reads the stored rows and writes nothing; it lives in the frame
// only and a new load discards it.
#include <QColor>
#include <QString>

#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace plat {
class Database;
class DatasetModel;
class Transaction;
}

namespace warf {

class TFrameOrdCBarcodeVer : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameOrdCBarcodeVer(QWidget* parent = nullptr);
    ~TFrameOrdCBarcodeVer() override;

    // Binds the frame's query to the company archive and the main
    // transaction; once, before the first load.
    void Inizializza(plat::Database& db, plat::Transaction& tr);

    // Loads the articles of the stored order `idOrdine` (rows without an
    // article code are left out) and resets the counts. A fractional
    // ordered quantity is rounded to the nearest whole piece. Raises
    // plat::DbError (the table is then left empty).
    void CaricaAnteprimaVerifica(const QString& idOrdine);

    // One scan: the first line of the code (else of the third code) that
    // is not complete yet counts it; the user is told when no line has the
    // code or when every line of it is complete.
    void LetturaBarcode(const QString& barcode);

    // The colour of a line by its state: nothing scanned, partly, complete,
    // more than ordered.
    static QColor ColoreStato(int quantita, int quantitaEvasa, const QColor& finestra);
    // The colour of the table's current line.
    QColor DecidiColore();

    // Enables or disables "Fine".
    void AbilitaControlli(bool abilita);
    // True when the page may be left: everything counted, or the user
    // chose to leave anyway.
    bool ControlloUscita();

    // Enter in the barcode box.
    void EditBarcodeInvio();

    QString IdOrdine() const { return idOrdine_; }
    int TotaleArticoli() const { return totale_; }
    int ArticoliSparati() const { return sparati_; }

    // Codice, Estensione, Codice3, Quantita, QuantitaEvasa.
    plat::MemTable TabBarcodeVer;

    QLabel *LabelElenco, *StaticTotArticoli, *LabelTotArticoli, *StaticTotArticoliSparati, *LabelTotArticoliSparati;
    QTableView* GridBarcodeVer;
    QPushButton* ButtonBarcode;
    QLineEdit* EditBarcode;
    QPushButton* ButtonFine;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraConteggi();
    void preparaTabella();

    plat::Query query_;
    plat::DatasetModel* modello_ = nullptr;
    QString idOrdine_;
    int totale_ = 0;
    int sparati_ = 0;
};

} // namespace warf
