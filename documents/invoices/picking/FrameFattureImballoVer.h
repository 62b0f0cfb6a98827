#pragma once
// "Imballo Ver" of a sales invoice: the document core's packing check on
// the invoice's tables (FATTURE, RIGHE by CODICEFATTURA).
#include "documents/core/colli/FrameImballoVer.h"

namespace warf {

class TFrameFattureImballoVer : public TFrameImballoVer {
public:
    explicit TFrameFattureImballoVer(QWidget* parent = nullptr) : TFrameImballoVer(DescrittoreImballoFatture(), parent) {}
};

} // namespace warf
