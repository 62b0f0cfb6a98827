#pragma once
// The component wizard of a transport note ("Proposta wizard articoli"):
// the components of one article, of the open quantities of chosen orders,
// or of the worked quantities of closed work steps of the note's supplier,
// proposed as note rows.
#include <QList>
#include <QTimer>
#include <vector>

#include "framework/ui/dialogs/FinestraDialogo.h"
#include "picking/lavorazioni/ProposteLavorazioni.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace warf {

class TTabXForm;

class TWizArtDDTForm : public TFinestraDialogo {
    Q_OBJECT
public:
    enum class TModo { Nessuna = 0, Articolo = 1, Ordini = 2, Lavorazioni = 3 };

    TWizArtDDTForm(QWidget* owner, TTabXForm* ctx, const QString& fornitore);

    QPushButton *ButtonCodiceArt, *ButtonNOrd, *ButtonChiusuraListe, *ButtonConferma, *ButtonAnnulla;
    QLineEdit *EditCodiceArt, *EditNOrd;
    QLabel* StaticDescrArt;
    QTableWidget* GridAnteprima;
    QTimer TimerCodiceArt;

    void ResetInterrogazione();
    void InterrogaArticolo(const QString& codice);
    void InterrogaOrdini(const QString& numeri);
    void InterrogaLavorazioni(const QList<qint64>& passi);

    void ButtonCodiceArtClick();
    void ButtonChiusuraListeClick();
    void ButtonConfermaClick();

    TModo Modo() const { return modo_; }
    const std::vector<TRigaProposta>& Proposta() const { return proposta_; }
    const QList<qint64>& Lavorazioni() const { return passi_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra(TModo modo, std::vector<TRigaProposta> righe);
    void abilita();
    TTabXForm* ctx_;
    QString fornitore_;
    TModo modo_ = TModo::Nessuna;
    std::vector<TRigaProposta> proposta_;
    QList<qint64> passi_;
    bool dopoChiusura_ = false;
};

// Fills the registry entry of the note editor's wizard.
void RegistraWizArtDDT();

} // namespace warf
