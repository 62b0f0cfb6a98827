#pragma once
// The vehicle work rows of a customer order: the work items priced for a
// vehicle (documents/core/rows/LavorazioniRighe.h) become order rows whose
// note records the machine, the vehicle and the work item
// ("MACC:4+5-7;VEIC:12;LAVO:TAGL01"). No widget.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "documents/core/rows/LavorazioniRighe.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The note of a work row: "MACC:" and the machine, "+" and the second one
// when above 0, "-" and the alternative one when above 0, then
// ";VEIC:" + vehicle and ";LAVO:" + work item. A null machine is 0.
QString NotaLavorazione(const QVariant& macchina, const QVariant& macchina2, const QVariant& macchinaAlt,
                        const QString& veicolo, const QString& lavorazione);

// The habitual VAT code of the customer of the order (empty when none).
// Raises plat::DbError.
QString CodIvaAbitualeOrdine(plat::Database& db, plat::Transaction& tr, const QString& idOrdine);

// The stored priced rows of the order (quantity and price above 0) whose
// note holds no "MACC:". Raises plat::DbError.
int RigheLavorazioneSenzaMacchina(plat::Database& db, plat::Transaction& tr, const QString& idOrdine);

} // namespace warf
