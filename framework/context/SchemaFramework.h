#pragma once
// The tables the framework owns or relies on, declared as data.
#include "framework/db/Schema.h"

namespace warf {

// Company archive: window positions (STOPOS1), grid layouts (STOASP1) and
// grid settings (SETGRID).
void DichiaraSchemaFramework(Schema& schema);

// User database: the host's users, their parameters and its window registry
// (UTENTI, TABQORVINE, VELMOLOGFUNZ: created by the host, not by the
// module), and the form scripts (TABSCRIPT, which the module creates itself
// when missing).
void DichiaraSchemaUtenti(Schema& schema);

} // namespace warf
