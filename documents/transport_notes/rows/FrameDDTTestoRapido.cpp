// The quick rows page of a note.
#include "documents/transport_notes/rows/FrameDDTTestoRapido.h"

#include <QPushButton>

namespace warf {

// Creates the quick-rows page with its two buttons and no rows; binding to a rows table waits for
// Inizializza, because ModoCarico still has its default while the constructor runs and decides
// both table and layout there.
TFrameDDTTestoRapido::TFrameDDTTestoRapido(QWidget* parent) : TGrigliaTestoRapido(parent)
{
    setObjectName(QStringLiteral("FrameDDTTestoRapido1"));
    ButtonImport = AggiungiPulsante(QStringLiteral("Import"), QStringLiteral("ButtonImport"), true);
    ButtonChiudi = AggiungiPulsante(QStringLiteral("Chiudi"), QStringLiteral("ButtonChiudi"), false);
}

void TFrameDDTTestoRapido::Inizializza()
{
    InizializzaGriglia(ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"),
                       ModoCarico ? SituazioneGrigliaTestoRapidoDDTCar : SituazioneGrigliaTestoRapidoDDT);
}

} // namespace warf
