#pragma once
// The article window's "Fornitori" page: the suppliers offering the current
// article in their valid price-list rows, each with its article code, net
// price and the price and date of the last purchase from that supplier. The
// rows live in the window's memory table, rebuilt at every entry of the
// page; the main supplier's rows are highlighted and current at start.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "articles/prices/AggiornaDaListino.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

class TDataModuleWarf;

class TFrameMagFornAlt : public QWidget {
    Q_OBJECT
public:
    explicit TFrameMagFornAlt(QWidget* parent = nullptr);
    ~TFrameMagFornAlt() override;

    // Set by the window before Inizializza: its data module, its memory
    // table (fields created here) and its article list.
    TDataModuleWarf* DM = nullptr;
    plat::MemTable* MemTabFornAlt = nullptr;
    plat::Dataset* Articoli = nullptr;

    void Inizializza();
    void AbilitaControlli(bool on);
    // Rebuilds the rows for the current article; a fresh snapshot each time,
    // so that purchases committed since the window opened are seen.
    void CaricaFornAlt();
    void DecodificaFornitore();
    // The current supplier row as the article update reads it; false when
    // the table has no row.
    bool RigaCorrente(TRigaAcquistoListino& riga) const;
    // The article's main supplier as read by the last loading.
    QString FornitorePrincipale;
    // The read-only profile: "&Agg. Anagrafica" stays off.
    bool EditazioneDisabilitata = false;

    QLineEdit *StaticCodice, *StaticEstensione, *StaticDescrizione;
    QLineEdit *EditFornitore, *EditCodiceArt2, *EditPrAcqNetto, *EditUltimoPrAcq, *EditDataUltimoAcq;
    QLabel* StaticRagSoc;
    QTableView* GridFornAlt;
    QPushButton *ButtonStorico, *ButtonRitorna, *ButtonAggAnagrafica, *ButtonChiudi;
    QTimer TimerFornitore;

    plat::Transaction Transazione2;
    plat::Query QueryAux1, QueryAux2, QueryMov;

private:
    void MostraRigaCorrente();
    class Modello;
    Modello* modello_ = nullptr;
    bool inizializzato_ = false;
};

} // namespace warf
