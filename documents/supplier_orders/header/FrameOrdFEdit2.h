#pragma once
// The header page of the supplier-order editor, as far as the list page's
// commands need it: the order being inserted or edited shown by ID, number
// and date, its document type chosen among the types of its line, and the
// store, cancel and rows buttons the window handles. The supplier, payment
// and delivery fields of the page come with the header's own work.
//
// The window sets the context before use.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "documents/core/editor/EditorDocumento.h"
#include "platform/ui/Form.h"

namespace warf {

class TFrameOrdFEdit2 : public plat::Frame, public TTestataEditor {
    Q_OBJECT
public:
    explicit TFrameOrdFEdit2(QWidget* parent = nullptr);

    TTabXForm** SlotContesto = nullptr;
    // The ID of the order the window works on (the one an edit opens).
    const QString* IdCorrente = nullptr;

    void SettaPerInserimento(const QString& id) override;
    void SettaPerEditazione() override;
    void AbilitaControlli(bool abilita) override;
    void SettaFocusIniziale() override;
    // Writes the chosen type (none: NULL) into the order, committed; false
    // after the message when it could not.
    bool Memorizza(const QString& id, TModoTestata modo) override;
    // The type chosen, empty for none.
    QString TipoSelezionato() const;

    QLabel *LabelID, *LabelNumero, *LabelData;
    QComboBox* ComboTipoDoc;
    QPushButton *ButtonMemorizza, *ButtonAnnulla, *ButtonTesto;
    QCheckBox* CheckTestoRapido;

private:
    // Reads the order `id` and offers the types of its line.
    void carica(const QString& id);
    QString id_;
};

} // namespace warf
