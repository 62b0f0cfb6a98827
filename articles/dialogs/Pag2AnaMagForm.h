#pragma once
// The second article page "Pagina 2": classifications 7 to 16 and the
// information fields 7 to 16 of a TAnaMag2 record handed over by the
// caller. Read only ("Consultazione") or editing ("Inserimento", the
// record changed only by OK). The dialog never reads or writes ANAMAG2.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;
class TTabXForm;

// The 24 texts exchanged with the second page: 1 ID, 2 code, 3 extension,
// 4-13 classifications 7-16 (their DESCRIZIONE), 14-23 info 7-16, 24 the
// CODICE of the classification 7 row (when 7 and 8 are linked).
struct TAnaMag2 {
    QString ID, Codice, Estensione;
    std::array<QString, 10> Classificazione;   // [0] is classification 7
    std::array<QString, 10> Info;              // [0] is info 7
    QString CodiceClassificazione7;
    // Item 1..24 of the record.
    QString& Voce(int n);
};

class TPag2AnaMagForm : public plat::Dialog {
    Q_OBJECT
public:
    TPag2AnaMagForm(TDataModuleBase** slotModulo, TAnaMag2& record, bool modifica, QWidget* owner = nullptr);

    QStackedWidget* NoteBook;   // 0 "Consultazione", 1 "Inserimento"
    // Editing page (index 0 is classification / info 7).
    std::array<QPushButton*, 10> I_ButtonClassificazione{};
    std::array<QComboBox*, 10> ComboClassificazione{};
    std::array<QStringList, 10> ComboDescrCl, ComboCodCl;
    std::array<QPushButton*, 10> I_ButtonInfo{};
    std::array<QLineEdit*, 10> I_EditInfo{};
    QPushButton* I_ButtonOk;
    QPushButton* I_ButtonCancel;
    // Consultation page.
    std::array<QPushButton*, 10> C_ButtonClassificazione{};
    std::array<QLineEdit*, 10> EditClassificazione{};
    std::array<QLabel*, 10> StaticClassificazione{};
    std::array<QPushButton*, 10> C_ButtonInfo{};
    std::array<QLineEdit*, 10> C_EditInfo{};
    QPushButton* C_ButtonOk;

    // The rules of the linked classifications 7 and 8.
    void ComboClassificazione7Change();
    void ComboClassificazione8Change();
    void I_ButtonOkClick();

private:
    void apriModifica();
    void apriConsultazione();
    void riempi(int n, const QString& condizione, const QVariant& valore, bool conCodici);
    void seleziona(int n, const QString& valore);
    QString descrizione1(int n, const QString& valore, const QString& collegamento, bool perCollegamento);
    TTabXForm* ctx_;
    TAnaMag2& record_;
    bool collega7_ = false;
};

} // namespace warf
