#pragma once
// The third codes (ANAMAG.CODICE3, the article's EAN) of a note's articles
// that lack one: TAggEANForm gives a scanned EAN code to one of the note's
// articles without it (every size of the code), TRegoCod3ZURForm gives
// every article and size of an incoming note without it the code the
// documents data module derives.
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleLert;

// The articles of the document's rows (in `tabellaRighe`, a plain table
// name) whose code has a register row without third code, or none at all:
// one entry per row and register match, by code. Raises plat::DbError for
// a table name that is not a plain identifier.
QString TestoArticoliSenzaCodice3(const QString& tabellaRighe);
// The distinct register code and size of the incoming note's rows with a
// size whose register row has no third code; a row whose article is not in
// the register gives one empty line.
QString TestoRigheRegoCod3();

class TAggEANForm : public plat::Dialog {
    Q_OBJECT
public:
    TAggEANForm(QWidget* owner, TDataModuleLert& modulo, const QString& idDocumento, const QString& codiceEAN,
                const QString& tabellaRighe);
    ~TAggEANForm() override;

    plat::Transaction TransactionLocale;
    QLabel* Label1;
    QPushButton *ButtonCodiceDaAbbinare, *ButtonCodiceEAN;
    QComboBox* ComboCodiceDaAbbinare;
    QLineEdit* EditCodiceEAN;
    QPushButton *ButtonOk, *ButtonCancel;

    // After OK: the article that took the code.
    QString CodiceScelto() const;

    // Refuses an empty choice; otherwise stores the code on every size of
    // the chosen article and closes with OK. A failed store is told and
    // closes with Cancel: the caller must not take the code as stored.
    void ButtonOkClick();

private:
    TDataModuleLert& modulo_;
};

class TRegoCod3ZURForm : public plat::Dialog {
    Q_OBJECT
public:
    // Kind 3 (an incoming transport note) is the only one there is.
    TRegoCod3ZURForm(QWidget* owner, TDataModuleLert& modulo, int tipo, const QString& idDocumento);
    ~TRegoCod3ZURForm() override;

    plat::Query QueryRego;
    QLabel *Label1, *LabelTotArticoli;
    QTableView* GridRego;
    QPushButton *ButtonOk, *ButtonCancel;

    int NumeroLinee() const { return linee_; }

    // Gives every line its derived code in the context's main transaction,
    // all or none: a failure is told, undone and the window stays open; on
    // success the window closes with OK.
    void ButtonOkClick();

private:
    TDataModuleLert& modulo_;
    plat::DatasetModel* modello_ = nullptr;
    int linee_ = 0;
};

// Fills the registry's entry of the third-code regularisation.
void RegistraRegoCod3ZUR();

} // namespace warf
