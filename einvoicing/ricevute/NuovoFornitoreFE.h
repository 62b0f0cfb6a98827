#pragma once
// A new supplier from the seller of a received invoice: the dialog that
// asks its code and ledger sub-account, and the creation of the supplier
// and of its sub-account that the import wizard's "Crea fornitore" runs.
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace warf {

class TDataModuleLert;

class TImportFtXMLInsForForm : public plat::Dialog {
    Q_OBJECT
public:
    // Proposes the next free supplier code (the new-code dialog of the
    // supplier register), the group-and-account codes of Mastro1For to
    // Mastro5For and, as the account's description, the first line of at
    // most 30 characters of the seller's name.
    TImportFtXMLInsForForm(QWidget* owner, TDataModuleLert* dm, const QString& ragioneSociale);

    QLineEdit* EditCodice;
    QComboBox* ComboMastroConto;
    QLineEdit* EditSottoConto;
    QLineEdit* EditDescrizione;
    QLineEdit* EditNatura;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The text left-padded with the character to the length (never cut).
    static QString LPad(const QString& testo, int lunghezza, QChar carattere);
    // The 11-character sub-account: the chosen group and account padded to
    // 5, the sub-account padded to 6; empty while either is empty.
    QString ContoComposto() const;

    void EditCodiceChange();
    // Each refusal is a warning that keeps the dialog open.
    void ButtonOkClick();

private:
    TDataModuleLert* dm_;
    QStringList codiciMastro_;   // beside the combo's items, an empty one first
};

// The seller's data as the wizard's fields hold them, and the wizard's
// new-supplier fields.
struct TDatiNuovoFornitore {
    QString RagioneSociale, CodiceFiscale, PartitaIVA, Provincia, CAP, Citta, Indirizzo, CodicePaese;
    QString ContropartitaAbituale, CodIvaAbituale, PagamentoAbituale;
};

// "Crea fornitore": the counter-account and the habitual VAT code are
// required (warnings); then the dialog; on OK the supplier (FORNITO) and,
// when a sub-account was composed, its account (PCONTI) are written and
// committed on the main transaction and "Fornitore inserito" is shown.
// A failed account insert keeps the supplier. True with the new code when
// the supplier was written.
bool CreaFornitoreDaFattura(TDataModuleLert& dm, const TDatiNuovoFornitore& dati, QWidget* parent, QString& codice);

} // namespace warf
