#pragma once
// What the document core puts in framework's registry of openers when the
// module library loads: the windows and helpers of the document core that
// lower subsystems reach by name (the photo chooser, the notes dialog, the
// price exceptions of an article), and the upkeep of an older company
// archive when an export opens it. Called explicitly by
// the module's initialisation, since a static library's self-registration
// would be dropped by the linker.
namespace warf {

void RegistraModuloDocumenti();

} // namespace warf
