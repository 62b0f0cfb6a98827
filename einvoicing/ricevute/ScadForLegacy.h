#pragma once
// The instalments of an imported purchase invoice in the legacy
// accounting's SCADFOR.DB: appended under an exclusive hold of the table,
// written whole beside it and put in its place only once the purchase
// invoice is committed, so that the legacy accounting never holds the
// instalments of an invoice the archive does not have, and two imports at
// once neither lose a record nor repeat a CodiceInterno.
#include "accounting/instalments/Scadenza.h"
#include "platform/paradox/TabellaParadox.h"

#include <QDate>
#include <QString>
#include <memory>

namespace warf {

class TAccodamentoScadForLegacy {
public:
    enum class Esito {
        Pronto,        // the new table waits beside the old one for Conferma
        GiaPresenti,   // the document already has instalments: nothing to append
        Connessione,   // a table cannot be read: `messaggio` says which and why
    };

    TAccodamentoScadForLegacy() = default;
    // Removes a new table not put in place and releases the hold.
    ~TAccodamentoScadForLegacy();
    TAccodamentoScadForLegacy(const TAccodamentoScadForLegacy&) = delete;
    TAccodamentoScadForLegacy& operator=(const TAccodamentoScadForLegacy&) = delete;

    // Takes the hold of SCADFOR.DB in `cartellaLavoro` + "SCADFOR", looks up
    // the payment type of `pagamento` in INITAB/PAGAMENT/PAGAMENT.DB and,
    // when the document (date, number, supplier) has no record yet, writes
    // the new table with one record per instalment, CodiceInterno following
    // the table's highest. Raises ErroreDocumento when the new table cannot
    // be written (the old one is untouched).
    Esito Prepara(const QString& cartellaLavoro, const QDate& data, const QString& numero, const QString& fornitore,
                  const QString& pagamento, int tipoDoc, double importoDocumento, const ArrayOfScadenze& scadenze,
                  QString& messaggio);
    // Puts the new table in place and releases the hold; false with the
    // reason when the rename fails (the old table stays).
    bool Conferma(QString& errore);

private:
    std::unique_ptr<plat::BloccoTabellaParadox> blocco_;
    QString file_, fileNuovo_;
};

} // namespace warf
