#pragma once
// The completion of the classifications of a scanned barcode under the
// clothing customer profile: group, season, model and variant that the
// classification lists do not know yet are shown in red, the user types
// their descriptions and "Completato" creates them, so that the row editor
// can decode the barcode again.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TFormDecClassKELV : public plat::Dialog {
    Q_OBJECT
public:
    // Creates its own documents data module on the context; raises
    // plat::DbError when the company archive is not connected.
    TFormDecClassKELV(QWidget* owner, TTabXForm** slotContesto);
    ~TFormDecClassKELV() override;

    // Decodes the barcode (group 1-2, season 3-4, model 5-8, variant 9-12,
    // size 14-16) and fills the fields. When every part is known the dialog
    // is complete: it closes, and showing it afterwards shows nothing.
    void SettaCaselle(const QString& barcode);
    bool Completo() const { return completo_; }

    // Creates the missing entries; false when something is missing or a
    // write failed (after the message; the dialog stays open).
    bool ButtonCompletatoClick();

    QLabel* LabelTitolo;
    QLabel *LabelGruppo, *LabelStagione, *LabelModello, *LabelVariante, *LabelTaglia;
    QLineEdit *EditGruppo, *EditStagione, *EditModello, *EditVariante, *EditTaglia;
    QLineEdit *EditGruppoDesc, *EditStagioneDesc, *EditModelloDesc, *EditVarianteDesc;
    QLineEdit *EditGruppoCollegamento, *EditStagioneCollegamento, *EditModelloCollegamento, *EditVarianteCollegamento;
    QPushButton* ButtonCompletato;

    TDataModuleLert* Modulo() const { return modulo_.get(); }

protected:
    void setVisible(bool visible) override;

private:
    struct Parte {
        int livello;
        QLabel* etichetta;
        QLineEdit *codice, *descrizione, *collegamento;
    };
    Parte parte(int livello) const;
    // Fills a part from its list (the parent's CODICE for models and
    // variants); a part not found is shown as missing with its barcode
    // characters.
    void riempi(int livello, const QString& decodificato, const QString& caratteri, const QString& padre);
    void mancante(const Parte& p, bool manca);

    TTabXForm** slotContesto_;
    std::unique_ptr<TDataModuleLert> modulo_;
    bool completo_ = false;
};

} // namespace warf
