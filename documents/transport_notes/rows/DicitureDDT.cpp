/*
 * Passes the frame's row writer and the customer to the shared gift-phrase command, and does
 * nothing when the frame has no command object.
 */
#include "documents/transport_notes/rows/DicitureDDT.h"

#include "documents/core/rows/FrasiOmaggi.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"

namespace warf {

void RiportaFrasiOmaggi(TFrameDDTTestoEdit& f, const QString& cliente)
{
    if (f.Comandi()) RiportaFrasiOmaggi(f.Comandi()->Scrittura(), cliente);
}

} // namespace warf
