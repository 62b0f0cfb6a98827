#pragma once
// The lock of a query ("Blocca/Sblocca Query"): a row of kind 7 named
// "QUERY BLOCCATA" at the end of the definition, simple (empty condition)
// or protected by a key of six characters, of which only a one-way
// transformation is stored.
#include <QString>

#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plat {
class MemTable;
}

namespace warf {

class TBloccaQForm : public plat::Dialog {
    Q_OBJECT
public:
    enum Stato { Nessuno, Semplice, ConChiave };

    // `bloccata` is the window's lock flag, set and cleared by OK.
    TBloccaQForm(QWidget* owner, bool& bloccata, const QString& ditta, plat::MemTable& definizione);

    // The stored form of a key: its SHA-256 digest (of the UTF-8 text) as 64
    // hexadecimal digits; it cannot be turned back into the key.
    static void CriptaChiave(const QString& chiave, QString& testo);
    // The key given transforms into the stored text of the current lock.
    bool ValidaChiave(const QString& chiave) const;

    QCheckBox *CheckBloccata = nullptr, *CheckChiave = nullptr;
    QWidget* PanelChiave = nullptr;
    QLineEdit* EditChiave = nullptr;
    QPushButton *ButtonAccetta = nullptr, *ButtonOk = nullptr, *ButtonCancel = nullptr;

    Stato StatoCorrente = Nessuno;
    bool ChiaveAccettata = false;

    void AccettaChiaveClick();
    void OkClick();

    // The six transitions.
    void MettiBloccoSemplice();
    bool MettiBloccoConChiave();
    void TogliBloccoSemplice();
    bool TogliBloccoConChiave();
    bool TraformaBloccoSemplice();
    bool TraformaBloccoConChiave();

private:
    // Given, six characters, not one character six times; the message of
    // the first check that fails, empty when none does.
    static QString erroreChiave(const QString& chiave);
    bool chiaveInCampoValida();
    void nonValida();
    // The definition's lock row (the first of kind 7 that ends no block),
    // made current; false when there is none.
    bool vaiARigaBlocco();
    void scriviCondizioneBlocco(const QString& testo);
    void rinumera();

    bool& bloccata_;
    plat::MemTable& def_;
    QString chiaveMemorizzata_;
};

} // namespace warf
