#pragma once
// "Nomenclatura componenti": the alternative wording of each component of
// an article's bill, kept in the article's notes as blocks
// "<DescAltComp>" + component + ";" + wording + "</DescAltComp>".
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TMagForm;
class TFrameMagEdit2;

// The blocks of a note: (component, wording) in order, up to the first pair
// that is not a well-formed block; a block without code or wording is left
// out.
std::vector<std::pair<QString, QString>> LeggiDescAltComp(const QString& note);
// The note without its blocks (each with the character after it), trailing
// blanks and control characters trimmed, then the blocks of `diciture`
// (component, wording; empty wordings left out), each after a carriage
// return when the note before it is not empty.
QString ScriviDescAltComp(const QString& note, const std::vector<std::pair<QString, QString>>& diciture);

class TNomenclForm : public plat::Dialog {
    Q_OBJECT
public:
    TNomenclForm(QWidget* owner, TDataModuleWarf* dm, const QString& idArticolo);
    ~TNomenclForm() override;
    void ButtonOkClick();
    struct Riga {
        int NRiga = 0;
        QString Componente, Descrizione, Dicitura, EstensioneComponente;
    };
    // TabMemDistint: the bill's rows with their wordings, as the grid
    // shows them (Dicitura typed in the grid's last column).
    std::vector<Riga> TabMemDistint() const;
    QLabel *Label1, *LabelProdotto;
    QTableWidget* GridDistint;
    QPushButton *ButtonOk, *ButtonCancel;

private:
    TDataModuleWarf* dm_;
    QString id_, note_;
};

// The "Nomenclature" buttons of the register's detail and edit frames.
void FrameMagEdit1_1ButtonNomenclatureClick(TMagForm* f);
void FrameMagEdit2_1ButtonNomenclatureClick(TMagForm* f);
// Connects the detail frame's button.
void CollegaNomenclature(TMagForm* f);
// Adds the edit frame's button (shown with "AbilitaTagBrivon" "1") and
// connects it, when the edit frame is built.
void AggiungiNomenclatureModifica(TMagForm* f, TFrameMagEdit2& e);

} // namespace warf
