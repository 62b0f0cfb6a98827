#pragma once
// The quick rows page of a note: the quick-rows grid of the rows stored for
// the note (RIGHEDDT, or RIGHEDDTCAR for incoming notes) with "Import" (the
// barcode file import of the editor) and "Chiudi" (back to the list),
// whose clicks the editor handles.
#include <QString>

#include "documents/core/rows/GrigliaTestoRapido.h"

namespace warf {

// The layout situations of the quick rows grid, by kind.
inline constexpr int SituazioneGrigliaTestoRapidoDDTCar = 10;
inline constexpr int SituazioneGrigliaTestoRapidoDDT = 11;

class TFrameDDTTestoRapido : public TGrigliaTestoRapido {
    Q_OBJECT
public:
    explicit TFrameDDTTestoRapido(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    bool ModoCarico = false;

    QPushButton* ButtonImport = nullptr;
    QPushButton* ButtonChiudi = nullptr;

    // Binds the grid to the kind's rows table and the user's layout of it.
    void Inizializza();
    // Shows the rows of the note (none with an empty ID), standing on the
    // row numbered `nriga` when given. Raises plat::DbError.
    void CaricaTestoRapido(const QString& id) { CaricaRighe(id); }
    void CaricaTestoRapidoSuRiga(const QString& id, const QString& nriga) { CaricaRighe(id, nriga); }
    const QString& IdDDT() const { return IdDocumento(); }
};

} // namespace warf
