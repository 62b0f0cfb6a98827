#pragma once
// The location transfer between openings: the storage locations of one
// opening of a warehouse copied onto the progressives of another opening
// (of the same or another warehouse) that have none. Opened modally by the
// opening history on its warehouse data module.
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <functional>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

class TTravasoUbicForm : public TFinestraModulo {
    Q_OBJECT
public:
    // On the caller's warehouse data module (neither created nor freed here).
    explicit TTravasoUbicForm(TDataModuleBase** slotDataModule, QWidget* owner = nullptr);
    ~TTravasoUbicForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonMagazzinoOrigine;
    QComboBox* ComboMagazzinoOrigine;
    QPushButton* ButtonAperturaOrigine;
    QComboBox* ComboAperturaOrigine;
    QPushButton* ButtonMagazzinoDestinazione;
    QComboBox* ComboMagazzinoDestinazione;
    QPushButton* ButtonaAperturaDestinazione;
    QComboBox* ComboAperturaDestinazione;
    QPushButton* ButtonTravasa;
    QPushButton* ButtonChiudi;

    // The codes behind the visible lists, in the same order: the warehouse
    // codes (of both warehouse lists) and the opening ids of each side.
    QStringList ComboCodMagazzino, ComboIDApertureOrigine, ComboIDApertureDestinazione;

    void ButtonMagazzinoOrigineClick();
    void ButtonAperturaOrigineClick();
    void ButtonMagazzinoDestinazioneClick();
    void ButtonaAperturaDestinazioneClick();
    void ComboMagazzinoOrigineSelect();
    void ComboMagazzinoDestinazioneSelect();
    void ButtonTravasaClick();
    void ButtonChiudiClick();

    // Handed to the batch-run frame of the transfer (a seam for tests).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

protected:
    bool canClose() override;

private:
    bool inCorso_ = false;
    void caricaAperture(QComboBox* magazzino, QComboBox* aperture, QStringList& ids);
};

} // namespace warf
