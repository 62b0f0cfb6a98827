#pragma once
// The window of the bank-receipt file: our bank, the records of the file
// as they will be written, the destination file and "Esporta", which saves
// the file and (when asked) marks the bills of the session as payment
// request issued. It returns OK only once the file has been written; when
// it closes, however, the destination's folder is kept as the folder
// proposed next time.
//
//     TExpRibaForm f(owner, &modulo);
//     f.CaricaScadenze(sessione, banca, effetti);
//     if (f.showModal() == plat::mrOk && f.CheckSegnaEmessa->isChecked()) ...
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "accounting/instalments/DMScadPag.h"
#include "platform/ui/Form.h"

namespace warf {

class TExpRibaForm : public plat::Dialog {
    Q_OBJECT
public:
    TExpRibaForm(QWidget* owner, TDataModuleScadPagF** modulo);

    QLineEdit *EditBanca, *EditABI, *EditCAB, *EditCC;  // "Banca assuntrice", read-only
    QPlainTextEdit* MemoAnteprima;                        // the records, read-only
    QLineEdit* EditFile;                                  // the destination
    QPushButton* ButtonFile;                              // "File &Destinazione"
    QCheckBox* CheckSegnaEmessa;                          // "Segna emessa richiesta pagamento"
    QPushButton* ButtonEsporta;
    QPushButton* ButtonChiudi;

    // The records shown and written.
    QStringList Record;
    // The file chosen in the file dialog from the current destination; an
    // empty text leaves it (tests answer here instead of the dialog).
    std::function<QString(const QString& attuale)> ScegliFile;

    // Our bank shown and the records of the bills of the session, in the
    // order given.
    void CaricaScadenze(qint64 sessione, const TBanca& banca, const ArrayOfInteger& effetti);
    void ButtonFileClick();
    // Writes the file; with the mark ticked marks the bills in the session;
    // closes with OK once the file is written.
    void ButtonEsportaClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    // The bills of the session marked, in a transaction of their own: all
    // or none; false (told) when one fails.
    bool segnaEmessa();
    TDataModuleScadPagF** modulo_;
    qint64 sessione_ = 0;
    ArrayOfInteger effetti_;
};

} // namespace warf
