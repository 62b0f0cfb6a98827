#pragma once
// The availability of a code-change chain, asked by the row editors when an
// article is entered. Sales rows (mode 0) spread the quantity over the
// chain's levels that have stock in the current warehouse, oldest level
// first; supplier-order rows (mode 1) are offered the newest code of the
// chain. The dialog writes nothing: the row editor reads its answer.
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleLert;

class TDispCatenaForm : public plat::Dialog {
    Q_OBJECT
public:
    // Mode 0 spreads the quantity (a whole number as text), mode 1 proposes
    // the newest code. An empty extension is the article without one.
    TDispCatenaForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& codice, const QString& estensione,
                    const QString& quantita, int modo);

    // True when there is something to propose: fills the chain list and, in
    // mode 0, the proposal table. A failed read raises plat::DbError.
    bool ArticoloConCatena();

    // The levels of the chain: LIVELLO (hidden), CODICE, ESTENSIONE,
    // CODICE2, QTA_PRESENTE (stock of the current warehouse and opening).
    plat::Query QueryCatena;
    plat::Query QueryAux1;
    // Mode 0: one proposal per level drawn from (Codice, Estensione,
    // Quantita, QuantitaPresente), oldest level first.
    plat::MemTable TabCatena;

    QLabel* LabelDisponibilita;
    QTableView* GridCatena;
    QLabel* LabelAttenzione;
    QLabel* LabelDoppioClick;
    QPushButton* ButtonAccetta;
    QPushButton* ButtonForza;
    plat::DatasetModel* ModelloCatena = nullptr;

    void ButtonAccettaClick();
    void ButtonForzaClick();
    void GridCatenaDblClick();

    int Modo() const { return modo_; }
    QString IdCatena() const { return idCatena_; }

private:
    TDataModuleLert* modulo() const { return *slot_; }
    // Whether a chain row is the typed article ("0" or empty: no extension).
    bool articoloDigitato(const QString& codice, const QString& estensione) const;
    bool haProposta(const QString& codice, const QString& estensione);
    void aggiungiProposta(const QString& codice, const QString& estensione, qint64 quantita, qint64 presente);
    friend class GrigliaCatena;

    TDataModuleLert** slot_;
    QString codice_, estensione_, quantita_;
    int modo_;
    QString idCatena_;
};

} // namespace warf
