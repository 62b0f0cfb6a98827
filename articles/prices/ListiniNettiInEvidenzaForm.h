#pragma once
// "Listini netti in evidenza": the net price lists highlighted for the
// article's classification pair, each with the article's price in force
// today; the prices typed (above 0) enter the sale price history of their
// lists on OK, for the article's extension or for every extension of its
// code.
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;
class TDataModuleWarf;
class TModelloGriglia;
class TTabXForm;

class TListiniNettiInEvidenzaForm : public plat::Dialog {
    Q_OBJECT
public:
    TListiniNettiInEvidenzaForm(QWidget* owner, TTabXForm** contesto, const QString& codice, const QString& estensione);
    ~TListiniNettiInEvidenzaForm() override;

    plat::MemTable NettiInEvidenzaTmp;
    QTableView* GridNettiInEvidenza;
    TModelloGriglia* ModelloNetti;
    QCheckBox* CheckTutteEstensioni;   // "Aggiorna prezzi per tutte le estensioni"
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnulla;

    TDataModuleWarf* DM() const;
    void ButtonOkClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void carica();
    std::unique_ptr<TDataModuleBase*> slot_;
    QString codice_, estensione_;
};

// Fills the registry's entry of the window (Codice and Estensione name the
// article).
void RegistraListiniNettiInEvidenza();

} // namespace warf
