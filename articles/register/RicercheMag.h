#pragma once
// The search page of the article register: seven criteria that narrow the
// list by containment (upper-cased, the quote rule applied, each value
// bound), the selection they make and its readable summary.
#include <QLineEdit>
#include <QPushButton>

#include "articles/register/ListaMag.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"

namespace warf {

// The typed criteria.
struct TCriteriRicercaMag {
    QString Codice, Estensione, CodiceArt2, Descrizione, Fornitore, Ubicazione, ID;
};

// The conditions (one line each, in the page's order, only for criteria
// given) with their bound values and the summary ("UPPER(CODICE) LIKE
// %AB'C%;" ...). An ID that is not a whole number adds nothing.
TFrammentoSql ComponiCriteriRicerca(const TCriteriRicercaMag& criteri);

class TFrameMagRicerche : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagRicerche(QWidget* parent = nullptr);
    void Inizializza(plat::DataSource* sorgente);
    void AbilitaControlli(bool on);
    void AnnullaCriteriDiRicerca();
    TCriteriRicercaMag Criteri() const;
    // The criteria as conditions with their summary.
    TFrammentoSql AggiungiSQLCriteriDiRicerca() const { return ComponiCriteriRicerca(Criteri()); }

    QLineEdit *EditCodice, *EditEstensione, *EditCodiceArt2, *EditDescrizione, *EditFornitore, *EditUbicazione, *EditID;
    QPushButton *ButtonCodice, *ButtonCodiceArt2, *ButtonDescrizione, *ButtonFornitore, *ButtonUbicazione, *ButtonID;
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi;
    // Where the list grid stands while the page is shown.
    QWidget* AreaGriglia;

signals:
    void attivaSelezione();
};

} // namespace warf
