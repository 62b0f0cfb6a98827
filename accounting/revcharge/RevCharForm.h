#pragma once
// The reverse-charge completion of a purchase registration already in the
// journal: the transit customer of its supplier (created from the
// supplier's data and linked to it when missing) and the two integration
// registrations, a compensating sale on that customer, which brings the VAT
// into the sales register, and a compensating transfer that closes the
// customer against the revenue account and the supplier.
#include <QDate>
#include <QPushButton>
#include <QString>
#include <utility>

#include "accounting/contab/DMContabF.h"
#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

// The purchase registration and the settings the two registrations are
// built from.
struct TDatiRevChar {
    QDate DataRegistrazione;
    QString NDocumento;
    QDate DataDocumento;
    QString LineaDocumento;
    qint32 IdDocumento = 0;
    double Importo = 0;
    double Imponibile = 0;
    QString ContoCliente;    // the transit customer's account
    QString ContoFornitore;  // the supplier's account
    QString ContoRicavi;
    QString CodiceCliente;
};

// The text both registrations carry: the document number and date, cut to
// the 30 characters of the column.
QString DescrizioneRevChar(const QString& nDocumento, const QDate& dataDocumento);

// The compensating sale and transfer registrations (no numbers, no
// protocol); `contoIva` is the account of the sale causal's VAT row.
std::pair<TRegistrazione, TRegistrazione> ComponiRegistrazioniRevChar(const TDatiRevChar& dati,
                                                                     const TCausale& vendita,
                                                                     const QString& contoIva, const TCausale& giro);

class TRevCharForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the settings and the registration whose CODICEINTERNO is
    // `codiceInterno`; the module stays the caller's.
    TRevCharForm(QWidget* owner, TDataModuleContabF* modulo, const QString& codiceInterno);

    TDataModuleContabF* DMContabF;
    TTabXForm* TabX;
    QString CodiceInterno;

    // Company settings.
    QString CausaleAcqRevChar, CausaleVenCompRevChar, CausaleGiroRevChar, CampoRifCliRevChar, ContoRicaviRevChar;

    // The purchase registration and its supplier.
    QDate DataRegistrazione;
    QString DataDocumento;  // dd/MM/yyyy
    QString NDocumento, LineaDocumento, CodiceFornitore;
    qint32 IdDocumento = 0;
    double Importo = 0, Imponibile = 0;
    QString CodiceClienteTransitorio;

    QPushButton *ButtonGenCli, *ButtonGenMov, *ButtonChiudi;

    void ButtonGenCliClick();
    void ButtonGenMovClick();
    void ButtonChiudiClick();

private:
    // The supplier column named by the setting, as the archive spells it;
    // empty when FORNITO has no such column.
    QString colonnaRiferimento();
};

// Fills the entry Finestre::RevCharForm of the registry of openers.
void RegistraAperturaRevChar();

} // namespace warf
