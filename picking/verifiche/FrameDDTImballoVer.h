#pragma once
// "Imballo Ver" of an outgoing transport note: the document core's packing
// check on the note's tables (DDT, RIGHEDDT by CODICEDOCUMENTO) inside the
// editor's frame interface. Entered from the barcode check it takes that
// check's rows; with the "VORNA" model it is entered from the rows page
// and reads the note's rows itself.
#include "documents/core/colli/FrameImballoVer.h"
#include "documents/transport_notes/editor/VerificheDDT.h"

namespace warf {

class TFrameDDTImballoVer : public TFrameVerificaDDT {
    Q_OBJECT
public:
    explicit TFrameDDTImballoVer(QWidget* parent = nullptr);

    void Inizializza() override;
    void AbilitaControlli(bool abilita) override { Imballo->AbilitaControlli(abilita); }
    void CaricaAnteprimaVerifica(const TNotaVerifica& nota) override;
    void CaricaAnteprimaVerificaVorna(const TNotaVerifica& nota) override;
    // The packing list saved (with packing lists on); false keeps the page.
    bool ControlloUscita() override { return Imballo->ControlloUscita(); }
    bool SalvaDatiPackingListColli() override;
    void StampaPackingList(TModoPackingList, qint64) override { Imballo->StampaPackingList(); }

    TFrameImballoVer* Imballo;
};

// Registers the frame as the editor's page entry Finestre::VerificaImballoDDT.
void RegistraVerificaImballoDDT();

} // namespace warf
