#pragma once
// VAT codes (CODIVA), payment terms (PAGAMENT), the chart of accounts
// (PCONTI), the causals (CAUSALI), the VAT kinds (TIPIIVA), the journal
// registrations (PNOTA, PNOTAMOV), the VAT registers (TIPOREG, REGIVA),
// the collection and payment causals (CAUPAGC, CAUPAGF), the VAT months
// (IVAMESI), the intra-EU invoice types (INIFTINT), the print headers
// (INTSTMP), the program paths (PERCORSIPROGRAMMI), the withholding tax
// (CAURITA, FATTRA) and the instalment tables of documents and orders,
// declared as data, with the demo VAT codes and payment terms.
#include "framework/db/Schema.h"

namespace plat {
class Database;
}

namespace warf {

void DichiaraSchemaContabilita(Schema& schema);
// The VAT codes alone (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA,
// DESCRIZIONEESTESA), for archives that read them without the rest.
void DichiaraCodiciIva(Schema& schema);

// Demo data on an archive without VAT codes: the usual rates and an
// exemption code, three payment terms.
void CaricaDatiDemoContabilita(plat::Database& db);

} // namespace warf
