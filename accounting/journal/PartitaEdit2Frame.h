#pragma once
// The entry page of the journal ("Inserimento"): the registration being
// created or changed, with "&Memorizza" and "&Annulla", which the journal
// window handles. For now the page holds the calls the window makes; its
// fields and its save are still to come, so a save stores nothing beyond
// the header row the window inserted, and only checks that the row is
// still there.
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TTabXForm;

class TPartitaEdit2Frame : public plat::Frame {
    Q_OBJECT
public:
    explicit TPartitaEdit2Frame(QWidget* parent = nullptr);

    TTabXForm** TabX = nullptr;
    TDataModuleContabF** ModuloContabile = nullptr;

    QLabel* LabelRegistrazione;
    QPushButton* ButtonMemorizza;
    QPushButton* ButtonAnnulla;

    void Inizializza() {}
    void AbilitaControlli(bool on);
    // Prepares the page for the registration whose header row was just
    // inserted, or for the current registration of the list.
    void SettaPerInserimento(const QString& codiceInterno);
    void SettaPerEditazione();
    // Stores the page into the registration (mode 1 inserting, 2 editing);
    // raises ErroreContabilita when the registration is no longer there.
    bool Memorizza(const QString& codiceInterno, int modo);

    QString CodiceInterno;
};

} // namespace warf
