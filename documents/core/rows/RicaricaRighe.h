#pragma once
// The ordered reload of a document's rows: the order of the kind chosen by
// the user and the header facts a reload takes anew. The editor reloads
// with TRigheDocumento::Carica(id, OrdineRicarica(tipo)), which numbers
// the rows from 1 in that order.
#include <QString>
#include <QStringList>

namespace warf {

// Kind 1: by the counterparty's article code; any other: by article code
// and extension.
QStringList OrdineRicarica(int tipo);

// The VAT code proposed for new rows of a customer: the habitual code, or
// the exemption code when the customer has a declaration of intent (or the
// document a revenue-agency protocol) and the habitual code is empty or of
// a rate that rounds above 0. `aliquota` empty: the code has no rate.
QString CodIvaPerRigheNuove(const QString& abituale, const QString& aliquota, bool dichiarazioneIntento,
                            const QString& esenzione);

// The line kind of the Enter sequence: supplier-linked documents use the
// incoming one with its exception list.
struct TSequenzaDocumento {
    QString TipoLinea;
    bool Eccezioni = false;
};
TSequenzaDocumento SequenzaPerDocumento(const QString& tipoCliFor, const QString& tipoCliente,
                                        const QString& tipoFornitore);

} // namespace warf
