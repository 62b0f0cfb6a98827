#pragma once
// The usual products of a party: the articles whose usual supplier (or
// usual customer) is the order's party, with their packing figures and
// picture; the user types a quantity beside each and the order editor adds
// one row per article with a quantity above 0. Both order editors open it
// through the registry of openers (FinestreDocumenti::ProdAbituali).
#include <QString>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;

namespace warf {

class TDataModuleLert;
class TModelloGriglia;

// The notes tag "<Immagine=" of an article: the picture's free name, "´"
// read as an apostrophe; empty without the tag.
QString LeggiTagImmagine(const QString& note);

class TProdAbitualiForm : public plat::Dialog {
    Q_OBJECT
public:
    // `tipo` "C" lists the customer's usual products, anything else the
    // supplier's; read in the context's main transaction of `dm`. Raises
    // plat::DbError.
    TProdAbitualiForm(QWidget* owner, const QString& tipo, const QString& codice, TDataModuleLert& dm);
    ~TProdAbitualiForm() override;

    // One row per article: CODICE, EST, DESCRIZIONE, QUANTITA (typed, 0 at
    // loading), PZPERIMBALLO, PZPERPALLET, and hidden ID, DESCRIZIONE2,
    // CODICE2, CODICE3, CLASSIFICAZIONE1-6, NOTE.
    plat::MemTable TabAnteprima;
    QTableView* GridAnteprima = nullptr;
    TModelloGriglia* ModelloAnteprima = nullptr;
    QLineEdit *EditEstensioneDefault = nullptr, *EditCodice = nullptr, *EditEst = nullptr, *EditDescrizione = nullptr,
              *EditDescrizione2 = nullptr;
    QLabel* ImmagineArticolo = nullptr;
    QWidget* PanelGriglia = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;
    QTimer *TimerEstensioneDefault = nullptr, *TimerID = nullptr;
    // The image folder (call parameter "PercorsoImmagini").
    QString CartellaImmagini;
    // How many times the list was read (the filter's delay is seen by it).
    int Caricamenti = 0;

    // Reads the party's articles again, under the extension filter.
    void GridUpdate();
    // An empty list or no quantity above 0 is warned about and keeps the
    // dialog open; otherwise it closes with OK.
    void ButtonOkClick();
    // The picture file of the current row, empty when there is none.
    bool GetImmagineArticolo(QString& file) const;
    void LoadImmagineArticolo(const QString& file);
    // The rows with a quantity above 0 as the callers take them.
    struct TRigaAbituale {
        QString Codice, Estensione;
        double Quantita = 0;
    };
    std::vector<TRigaAbituale> RigheScelte() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    void rigaCorrente();
    TDataModuleLert& dm_;
    QString tipo_, codice_;
    QString idMostrato_;
};

// Registers the opener of FinestreDocumenti::ProdAbituali (Persona the
// party, TipoPersona its kind, on the request's documents data module).
void RegistraProdAbituali();

} // namespace warf
