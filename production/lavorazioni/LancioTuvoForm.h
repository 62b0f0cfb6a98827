#pragma once
// The work-unit window of a customer order: opening it builds the order's
// units the first time, then lists them with their completion colour,
// resets them, prints their sheets and opens the completion and check-up
// dialogs.
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QPushButton;
class QTableWidget;

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TLancioTuvoForm : public TFinestraDialogo {
    Q_OBJECT
public:
    TLancioTuvoForm(QWidget* owner, TDataModuleLert& dm, const QString& idOrdine);

    QTableWidget* GridUnitaLav;
    QPushButton *ButtonAzzera, *ButtonStampa, *ButtonStampaTutte, *ButtonSintesiCompletamento,
        *ButtonDettaglioCompletamento, *ButtonChiudi, *ButtoCheckUpTot, *ButtonCheckUp;

    // The grid's columns; CODICEORDINE hidden.
    enum Colonna {
        CodiceUnitaLav, CodiceOrdine, OrdineCli, RigaOrdine, Articolo, Componente, Descrizione1, Descrizione2, Status,
        ComponenteCorrente, DataConsegna, QuantitaRichiesta, QuantitaCorrente, PresenteCatena
    };

    // Builds the units when the order has none; false when the build failed
    // (its message shown).
    bool PopolaUnitaLav();
    // Reloads the list by component, then ColoraUnitaLav.
    void ApriLista();
    void ColoraUnitaLav();
    void StampaSchedaUnitaLav(qint64 unita, bool interattiva);

    void ButtonAzzeraClick();
    void ButtonStampaClick();
    void ButtonStampaTutteClick();
    void ButtonSintesiCompletamentoClick();
    void ButtonDettaglioCompletamentoClick();
    void ButtonCheckUpClick();
    void ButtoCheckUpTotClick();

    // The units listed and their colour letters, at the same index.
    QList<qint64> Unita;
    QStringList Lettere;

private:
    qint64 unitaCorrente() const;
    TDataModuleLert& dm_;
    TTabXForm* ctx_;
    QString idOrdine_;
    bool scrittura_ = true;
};

} // namespace warf
