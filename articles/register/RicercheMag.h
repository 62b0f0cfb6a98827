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

class TDataModuleWarf;

// The warning of a saved article that the active criteria would hide.
QString TestoAnnullamentoFiltroCorrente();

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
    // Binds the frame to the window's warehouse data module (its context's
    // company archive, current warehouse and opening, external hooks) and
    // its current-row edits to the list.
    void Inizializza(TDataModuleWarf* modulo, plat::DataSource* sorgente);
    void AbilitaControlli(bool on);
    void AnnullaCriteriDiRicerca();
    TCriteriRicercaMag Criteri() const;
    // The criteria as conditions with their summary.
    TFrammentoSql AggiungiSQLCriteriDiRicerca() const { return ComponiCriteriRicerca(Criteri()); }
    // Whether the article passes the active criteria; when it does not, the
    // criteria are emptied with their warning (the saved article would
    // otherwise fall outside the selection). A failed check leaves them.
    bool PresenzaInGriglia(qint64 idArticolo);
    // The supplier criterion from the external supplier search, or from the
    // supplier look-up window.
    void ButtonFornitoreClick();
    // Entering the frame: the focus goes to the description or the code
    // criterion as the company chose ("FuocoRicMag").
    void FrameEnter();

    QLineEdit *EditCodice, *EditEstensione, *EditCodiceArt2, *EditDescrizione, *EditFornitore, *EditUbicazione, *EditID;
    QPushButton *ButtonCodice, *ButtonCodiceArt2, *ButtonDescrizione, *ButtonFornitore, *ButtonUbicazione, *ButtonID;
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi;
    // The current list row beside each criterion (read-only).
    plat::DBEdit *DBEditCodice, *DBEditEstensione, *DBEditCodiceArt2, *DBEditDescrizione1, *DBEditDescrizione2,
        *DBEditFornitore, *DBEditUbicazione, *DBEditID;
    // Where the list grid stands while the page is shown.
    QWidget* AreaGriglia;

private:
    TDataModuleWarf* modulo_ = nullptr;
};

} // namespace warf
