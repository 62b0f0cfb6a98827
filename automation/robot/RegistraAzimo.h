#pragma once
// Fills the editors' two robot entries (documents/core/editor/Robot.h)
// with the builder and the run: called once when the module loads.
namespace warf {

void RegistraAzimo();

} // namespace warf
