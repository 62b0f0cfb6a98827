#include "documents/core/RegistraDocumenti.h"

#include "documents/core/foto/SelVykPhoto.h"

namespace warf {

void RegistraModuloDocumenti() { RegistraSceltaFoto(); }

} // namespace warf
