#pragma once
// The article label dialog: labels of one article on a label printer. The
// user picks the label model, the number of labels, the pack quantity, the
// printer and whether the date of printing is printed; the dialog picks the
// template (a text file of the folder "Report" of "BinDir") by model and by
// the length of the article code against a threshold, and has the label
// printer print it once per label.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;
class TRadioGroup;
class TStampanteEtichetteArticolo;

class TStEtAnamForm : public TFinestraModulo {
    Q_OBJECT
public:
    // On the caller's data module (not owned) and the article of that
    // ANAMAG.ID (text).
    TStEtAnamForm(QWidget* owner, TDataModuleBase** slotDataModule, const QString& idArticolo);
    ~TStEtAnamForm() override;

    QPushButton* ButtonArticolo;
    QLineEdit* EditCodice;
    QLineEdit* EditEstensione;
    QLineEdit* EditDescrizione;
    QPushButton* ButtonQtaConf;
    QLineEdit* EditQtaConf;
    QPushButton* ButtonNumEtichette;
    QLineEdit* EditNumEtichette;
    QPushButton* ButtonStampante;
    QComboBox* ComboStampante;
    TRadioGroup* RadioModello;
    QCheckBox* CheckRiportaData;
    QPushButton* ButtonSoglia;
    QLineEdit* EditSoglia;
    QPushButton* ButtonHelp;
    QPushButton* ButtonStampa;
    QPushButton* ButtonChiudi;
    QLabel* LabelNota;

    // The article being printed (ANAMAG.ID as text).
    QString IDArticolo;
    // Owned; null when no label printer is registered.
    TStampanteEtichetteArticolo* StampanteEtichette = nullptr;

    // The pack quantity the notes give with "*QCF: n", "1" without one.
    static QString QuantitaDaNote(const QString& note);
    // The template file of a model (0-4) for a code of that length.
    // With a document reference, the double and the large label take their
    // "D" templates.
    static QString NomeModello(int modello, int lunghezzaCodice, int soglia, bool conRifDoc = false);
    // The threshold field as a whole number, 13 when it is not one.
    int Soglia() const;
    // The chosen template's full path.
    QString PercorsoModello() const;

    void ButtonArticoloClick();
    void EditCodiceInvio();
    void ButtonHelpClick();
    void ButtonStampaClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TDataModuleWarf* DM() const;
    // Shows the article of the ID (code, extension, description, pack).
    void LeggiArticolo(const QString& id);
    void mostraArticolo(plat::Statement& s);
};

} // namespace warf
