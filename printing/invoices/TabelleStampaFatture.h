#pragma once
// The print tables of invoices, sales and purchase alike: ST_FT_T (one row
// per printed page) and ST_FT_R (one row per printed line), and the
// per-user work table of the ZEPPOLINAKS synthesis. The dialog creates
// the pair when it opens and brings older row tables up to date.
#include <QStringList>

#include "framework/db/Schema.h"
#include "printing/core/InserimentoStampa.h"   // ColonneTabella

namespace warf {

class TTabXForm;

const TableDecl& TabellaStFTTestate();
const TableDecl& TabellaStFTRighe();
const TableDecl& TabellaStFTRigheZeppolinaKS();

// The three tables, and the columns of other subsystems' tables the
// invoice print reads that their own declarations lack.
void DichiaraSchemaStampaFatture(Schema& s);

// True when the archive has a table of exactly that name (the catalogue
// keeps the names as written: "st_ft_r" is not "ST_FT_R"), asked in a
// transaction of its own.
bool EsisteTabellaStampa(TTabXForm* ctx, const QString& nome);

// The outcome of the table check of the invoice dialog.
enum class TEsitoTabelleFatture { Pronte, TestateFallita, RigheFallita, AggiornamentoFallito };

// Creates ST_FT_T, then ST_FT_R, when missing, then gives ST_FT_R the
// columns older archives lack; each failure shows its message with the
// engine's text and stops. `modifiche` (optional) gets what was changed.
TEsitoTabelleFatture PreparaTabelleStampaFatture(TTabXForm* ctx, SchemaChanges* modifiche = nullptr);

// Creates the generator of the electronic invoices' progressives
// (PROGRESSIVOFTELETTRONICACOUNTER) when the archive lacks it; another
// user's creation in the meantime is no failure. Raises the engine's error.
void PreparaGeneratoreFTElettronica(TTabXForm* ctx);

// The statement of the customer's descriptions of a sales invoice's
// articles (parameters K, the customer's code, and ID, the invoice; `righe`
// the rows' table): code and extension (as '' when NULL) and description.
QString IstruzioneDescrizioniClienteFattura(const QString& righe);

} // namespace warf
