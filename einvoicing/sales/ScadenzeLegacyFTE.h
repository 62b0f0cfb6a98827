#pragma once
// The instalments kept in the suite's legacy accounting (Paradox tables
// under the user's "Directory di lavoro"): finding the records of one
// document, and copying a sales invoice's legacy instalments into SCADCLI
// before its electronic invoice is composed.
#include "platform/paradox/TabellaParadox.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace warf {

class TDataModuleLert;

// The file of a legacy table: the working folder (a trailing separator
// or not, backslashes allowed) + the sub-folder + the file name, each part
// looked up without regard to case.
QString FileTabellaLegacy(const QString& cartellaLavoro, const QString& sottoCartella, const QString& nomeFile);

// A field of a legacy record by name, without regard to case; null when the
// record has no such field or it is empty.
QVariant CampoLegacy(const plat::RecordParadox& r, const QString& nome);

// The records of one document: those whose DataDocumento, NumeroDocumento
// and CodicePersona equal the three values (the range of the tables' primary
// index), in the index's order, that is by NumeroRata.
std::vector<plat::RecordParadox> RecordDelDocumentoLegacy(const std::vector<plat::RecordParadox>& righe,
                                                         const QDate& data, const QString& numero,
                                                         const QString& persona);

// Replaces the SCADCLI rows of the sales invoice `id` (FATTURE.ID as text)
// with its instalments of the legacy table SCADCLI.DB, in one transaction
// of its own: the invoice keeps its rows when the legacy table has none.
// Raises ErroreDocumento: "Impossibile connettersi alla tabella paradox
// delle scadenze: " + CR + the reason when the table cannot be read,
// "Errore interno durante il sincro scadenze paradox:" + CR + the text when
// a statement fails (nothing of the invoice's instalments changed then).
void RibaltaScadenzePXsuFB(TDataModuleLert& dm, const QString& id);

} // namespace warf
