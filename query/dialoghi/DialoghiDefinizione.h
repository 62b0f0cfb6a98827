#pragma once
// The dialogs of the definition and answer commands of the query window:
// the range of a field, the count over the current grouping, the sort key
// and totals of the answer, the formula, the year or month of a date, the
// joined table to remove and the advanced commands menu.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plat {
class Dataset;
class MemTable;
}

namespace warf {

extern const char* const kTestoRangeErrato;   // "Impostare correttamente i valori del range"

class TRangeForm : public plat::Dialog {
    Q_OBJECT
public:
    // `formaData`: the field holds dates; `numerico`: its values are numbers.
    TRangeForm(QWidget* owner, bool formaData, bool numerico);
    QLineEdit *EditDa = nullptr, *EditA = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;
    bool FormaData = false;
    QString Basso() const;
    QString Alto() const;
    void OkClick();
private:
    bool numerico_ = false;
};

// The count (or sum) over the current grouping.
class TQRaggruppamentiForm : public plat::Dialog {
    Q_OBJECT
public:
    TQRaggruppamentiForm(QWidget* owner, const QString& campo, const QString& nomeColonna);
    QLineEdit *EditCampo = nullptr, *EditNome = nullptr;
    QCheckBox* CheckDeseleziona = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;
};

class TOrdETotForm : public plat::Dialog {
    Q_OBJECT
public:
    // `codici`: the column codes of the answer, rewritten on "&Aggiorna".
    TOrdETotForm(QWidget* owner, plat::Dataset& risposta, std::array<int, 256>& codici, const QString& ditta);
    QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr, *ListBox3 = nullptr, *ListBox4 = nullptr;
    QRadioButton *RadioCrescente = nullptr, *RadioDecrescente = nullptr;
    QPushButton *ButtonAggiorna = nullptr, *ButtonChiudi = nullptr;
    int Risultato = 2;
    // Double clicks of the lists.
    void AggiungiAChiave();
    void TogliDaChiave();
    void PassaATotali();
    void TogliDaTotali();
    void AggiornaClick();
private:
    plat::Dataset& risposta_;
    std::array<int, 256>& codici_;
};

class TFormuleForm : public plat::Dialog {
    Q_OBJECT
public:
    TFormuleForm(QWidget* owner, plat::MemTable& definizione);
    QComboBox* EditNomiCampi = nullptr;
    QLineEdit *EditFormula = nullptr, *EditNomeCampoRisposta = nullptr;
    QPushButton *ButtonAggiungi = nullptr, *ButtonOk = nullptr, *ButtonCancel = nullptr;
    void OkClick();
};

class TRaggMesiForm : public plat::Dialog {
    Q_OBJECT
public:
    TRaggMesiForm(QWidget* owner, const QStringList& campiData);
    QListWidget* ListaCampi = nullptr;
    QRadioButton *RadioAnno = nullptr, *RadioMese = nullptr;
    QLineEdit* EditNome = nullptr;
    QPushButton *ButtonSelezione = nullptr, *ButtonOk = nullptr, *ButtonCancel = nullptr;
    QString Risultato;
    void OkClick();
};

class TEliminaForm : public plat::Dialog {
    Q_OBJECT
public:
    TEliminaForm(QWidget* owner, const QStringList& tabelle);
    QComboBox* ComboTabella = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;
    QString Scelta() const;
};

class TElabAvanForm : public plat::Dialog {
    Q_OBJECT
public:
    TElabAvanForm(QWidget* owner, int livello, bool successiva, bool affiancata, bool bloccata, const QString& ditta);
    QPushButton *ButtonCampiVisibili = nullptr, *ButtonBlocca = nullptr, *ButtonAffianca = nullptr,
                *ButtonTogliAffiancata = nullptr, *ButtonPrecedente = nullptr, *ButtonSuccessiva = nullptr,
                *ButtonEliminaSuccessiva = nullptr, *ButtonChiudi = nullptr;
    QString Comando;
private:
    // The first refusal that applies, or the command word and close.
    void scegli(const std::vector<std::pair<bool, const char*>>& rifiuti, const char* comando);
};

} // namespace warf
