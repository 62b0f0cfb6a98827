#pragma once
// Article prices brought in line with the supplier price list: for each
// article of ANAMAG (optionally of one supplier) the price-list row of its
// own supplier found by a code match gives new prices by one of three
// operations, written to the articles that share the match; the changed
// sale and public prices go into the company's price histories when it
// keeps them.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <utility>
#include <vector>

#include "framework/entry/Apertura.h"
#include "pricelists/window/ComponentiFinestra.h"

namespace warf {

class TDataModuleWarf;
class TDataModuleAzinel;

enum class IncrocioCodice { Codice1 = 0, Codice2 = 1, Qualsiasi = 2, Entrambi = 3 };
enum class OperazioneAggAnaMag { CopiaPrezzi = 0, RicalcolaDaListino = 1, RicalcolaDaNetto = 2 };

// The prices of an article as read (a NULL reads as 0).
struct TPrezziArticolo {
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0, PercOneri = 0, PercRicarico = 0;
    double PrezzoListino = 0, PrezzoNetto = 0, NettoPiuOneri = 0, PrezzoVendita = 0;
};
// The prices of a price-list row (a NULL reads as 0).
struct TPrezziRigaListino {
    double PrListino = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0, PrAcqNetto = 0, PercOneri = 0, NetPiuOner = 0,
           PercRicVen = 0, PrezzoVen = 0;
};

// The ANAMAG columns the operation sets and their rounded values
// (`decimali` the price decimals). Operation 2 leaves out a percentage that
// would divide by zero: SCONTO1 with a stored list price of 0, the mark-up
// with a net plus charges of 0.
std::vector<std::pair<QString, double>> ValoriAggAnaMag(OperazioneAggAnaMag op, const TPrezziArticolo& a,
                                                        const TPrezziRigaListino& l, int decimali);

class TFormAggAnaMagDaLis : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TFormAggAnaMagDaLis(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TFormAggAnaMagDaLis() override;

    TDataModuleWarf* DM() const;

    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* RadioGroupCodice;
    QButtonGroup* GruppoCodice;
    QGroupBox* GroupFiltri;
    QPushButton* ButtonFornitore;
    QLineEdit* StaticIDFornitore;
    QLineEdit* StaticFornitore;
    QGroupBox* RadioGroupOperazione;
    QButtonGroup* GruppoOperazione;
    QPushButton* SpeedButtonEsegui;
    QPushButton* ButtonClose;

    IncrocioCodice Incrocio() const { return IncrocioCodice(GruppoCodice->checkedId()); }
    OperazioneAggAnaMag Operazione() const { return OperazioneAggAnaMag(GruppoOperazione->checkedId()); }

    void Inizializzazione();
    void ButtonFornitoreClick();
    void Operazione1();

    // Articles updated and articles with a failed update in the last run;
    // whether a failed history update ended it.
    int Aggiornati = 0, Falliti = 0;
    bool InterrottaDaStorico = false;

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    TAzinelDellaFinestra azinel_;
    QString idStoricoVendita_, idStoricoPubblico_;
    bool storicoPubblico_ = false;
    bool inCorso_ = false;
};

// The body of ShowAggAnaMagDaLisFormX.
int ApriAggAnaMagDaLisFormX(int utente, int idFinestra);

} // namespace warf
