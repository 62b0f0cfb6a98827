#pragma once
// "Blocca articoli": the active articles of one combination of the first
// four classifications are made non-active, and the classification-4 entry
// (the variant) is marked "<BLOCCO>" so that it is no longer offered.
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <array>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;
class TZynGrid;

class TBloccoArticoliForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TBloccoArticoliForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TBloccoArticoliForm() override;

    TDataModuleWarf* DM() const;

    // Index 0 to 3 for the classifications 1 to 4.
    std::array<QPushButton*, 4> ButtonClassificazione{};
    std::array<QComboBox*, 4> ComboClassificazione{};
    // Parallel to each list's items (the first, empty item included): the
    // entry's DESCRIZIONE and CODICE.
    std::array<QStringList, 4> ComboDescrCl, ComboCodCl;
    TZynGrid* GridAnteprima;
    QPushButton* ButtonBlocca;
    QPushButton* ButtonChiudi;
    plat::Query QueryAnteprima;

    // "CollegaClass1" to "CollegaClass3": list n + 1 linked to list n
    // (index n - 1).
    std::array<bool, 3> Collegata{};

    void Inizializzazione();
    // List n (1 to 4) refilled: from the parent entry `codicePadre` when
    // linked, from the whole table otherwise.
    void RiempiLista(int n, const QString& codicePadre = QString());
    void ComboClassificazioneSelect(int n);
    void ButtonClassificazioneClick(int n);
    void ButtonBloccaClick();
    void ButtonChiudiClick();
    void ApriAnteprima();

    // The chosen entry of list n (empty when none).
    QString Descrizione(int n) const;
    QString Codice(int n) const;

private:
    bool collegataAlPadre(int n) const { return n > 1 && Collegata[size_t(n - 2)]; }
};

} // namespace warf
