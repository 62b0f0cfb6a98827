#pragma once
// The customer's exemption references as an order of a given date sees
// them: expired references count as none.
#include <QDate>
#include <QString>

namespace warf {

struct TRiferimentiEsenzione {
    QString Numero;      // number of the declaration of intent
    QString Protocollo;  // protocol of the declaration
    QDate DataProtocollo;
    QDate FineValidita;  // null: no end
};

// The references valid on `dataOrdine`: all emptied when the validity ended
// before that date (the end date itself still counts).
TRiferimentiEsenzione RiferimentiValidi(TRiferimentiEsenzione r, const QDate& dataOrdine);

// True when the (valid) references name a declaration: a number or a
// protocol.
inline bool HaRiferimenti(const TRiferimentiEsenzione& r) { return !r.Numero.isEmpty() || !r.Protocollo.isEmpty(); }

} // namespace warf
