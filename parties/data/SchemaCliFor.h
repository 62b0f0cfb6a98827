#pragma once
// Customers (CLIENTI), suppliers (FORNITO), banks (BANCHE), agents (AGENTI), zones
// (ZONE), legal natures (NATGIU), collection charges (SPESEIN), price types
// (TIPIPR), customer classifications (CLASS1, CLASS2), carriers
// (VETTORI) and the suppliers' houses (CASEFORN), declared as data.
#include "framework/db/Schema.h"

namespace plat {
class Database;
}

namespace warf {

void DichiaraSchemaCliFor(Schema& schema);

// The base folders of the company's files (PERCORSIBASE), the situations
// each serves (PERCORSIBASESITUAZIONI: "FileCli" the customer folders, the
// attachment kinds of the documents) and each user's own part below a base
// (PERCORSIUTENTI). Declared with the customers, read by the documents too.
void DichiaraPercorsiBase(Schema& schema);

// Demo data on an archive without carriers: one carrier.
void CaricaDatiDemoCliFor(plat::Database& db);

// Before the schema makes the bank code a whole number: on an archive whose
// BANCHE.CODICE is still a text, the banks of the earlier demo ("B01",
// "B02") take the numbers of the current demo banks (1, 2) where those are
// free, and so do the parties and banks naming them. Nothing on any other
// archive; other letter codes are left to the schema, which refuses them.
void RinumeraBancheDemo(plat::Database& db);

} // namespace warf
