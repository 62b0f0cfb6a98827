#pragma once
// The article labels of one document's rows (a transport note either way, a
// customer or a supplier order): the rows with a label count the user may
// change, the document reference typed or corrected, and the hand-over to
// the article label window on a fresh queue of the user.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "framework/entry/Apertura.h"
#include "platform/data/MemTable.h"
#include "printing/labels/EticDocumento.h"

namespace warf {

class TDataModuleLert;
class TModelloGriglia;

class TStEticDocForm : public TFinestraModulo {
    Q_OBJECT
public:
    // The document `id` of the kind on the documents data module of the slot.
    TStEticDocForm(TDataModuleBase** slotModulo, DocEtic tipo, const QString& id, QWidget* owner = nullptr);
    ~TStEticDocForm() override;
    static std::unique_ptr<TStEticDocForm> Create(QWidget* owner, TDataModuleBase** slot, const QString& id, bool carico);
    static std::unique_ptr<TStEticDocForm> CreateOrdC(QWidget* owner, TDataModuleBase** slot, const QString& id);
    static std::unique_ptr<TStEticDocForm> CreateOrdF(QWidget* owner, TDataModuleBase** slot, const QString& id);

    TDataModuleLert* DM() const;
    const TipoDocEtic& Tipo() const { return TipoEticDoc(tipo_); }

    QGroupBox* GroupDocumento;
    QLineEdit* EditTipoDoc;
    QLineEdit* EditDataDoc;
    QLineEdit* EditNumeroDoc;
    QLabel* LabelDataConsegna;
    QLineEdit* EditDataConsegna;
    QLabel* LabelRipetizioni;  // the yellow warning of varying repeats
    QTableView* GridAntep;
    QPushButton* ButtonSelezTutto;
    QPushButton* ButtonDeselezTutto;
    QPushButton* ButtonStampa;
    QPushButton* ButtonChiudi;

    // One row per document row with an article.
    plat::MemTable TabAntep;
    // The customer order's special wordings are on.
    bool ConDiciture = false;
    QString CodFor;

    // "&Selez. tutto" / "&Deselez. tutto": every count to the document's
    // quantity / to 0, the current row kept.
    void SelezionaTutto(bool tutto);
    // "Stampa &etic.": checks, queues and opens the label window.
    void ButtonStampaClick();

private:
    void carica(const QString& id);
    DocEtic tipo_;
    TDataModuleBase* moduloMagazzino_ = nullptr;
    TModelloGriglia* modello_ = nullptr;
};

// The openers of the note print's, the customer order's and the supplier
// order's document labels.
void RegistraStEticDoc();

} // namespace warf
