#pragma once
// The aggregation of customer orders: open orders of one customer and one
// series merged into one new order on a destination series and type. The
// merged orders keep their header and rows and are marked with the new
// order's id; their commitments are cancelled through the processing
// library before, and the new order can be committed after. Everything is
// written in one no-wait transaction: all of it or nothing.
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace warf {

class TDataModuleLert;
class TFrameDialog;
class TTabXForm;

// The session table of the advanced candidate list (ANTEP_AGGR_ORDC) and
// its generator of session codes.
void DichiaraSchemaAggregazioneOrdC(Schema& schema);

// An order as the choice of the reference order sees it.
struct TOrdineDaAggregare {
    qint64 Id = 0;
    QDate Data;      // invalid: none
    QString Numero;  // empty: none
};

// The index of the order whose header the aggregated order copies: the
// first, replaced by each later order dated before it or whose number is
// lower as text; a reference without date or number is always replaced.
// -1 for an empty list.
int IndiceOrdineRiferimento(const std::vector<TOrdineDaAggregare>& ordini);

// "Anteprima selezione": how many of `listati` orders to select for the
// text typed in "Tot doc da aggreg."; on a refusal the warning in `avviso`
// and -1.
int OrdiniDaSelezionare(int listati, const QString& testo, QString& avviso);

class TAggregaOrdCliForm : public QDialog {
    Q_OBJECT
public:
    enum class TModo { Libera, DestinazioneFissa };

    // `dm` is the caller's documents data module (not owned); `idOrdine`
    // the starting order, which fixes customer and origin series. Raises
    // plat::DbError when the starting order cannot be read.
    TAggregaOrdCliForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine);
    // The destination fixed to the series and type given.
    TAggregaOrdCliForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine, const QString& linea,
                       const QString& tipo);
    ~TAggregaOrdCliForm() override;

    QLineEdit* EditCliente;
    QPlainTextEdit* MemoRagSoc;
    QLineEdit* EditLineaOrigine;
    QLineEdit* EditDataIniziale;
    QPushButton* ButtonDataIniziale;
    QPushButton* ButtonAzzeraData;
    QFrame* PanelDest;
    QComboBox* ComboLineaDest;
    QComboBox* ComboTipoDocDest;
    QCheckBox* CheckAggregazioneAvanzata;
    QFrame* PanelAggregazioneAvanzata;
    QComboBox* ComboClass1Ubicaz;
    QLineEdit* EditTotDocDaAggregare;
    QPushButton* ButtonAnteprimaSelezione;
    QPushButton* ButtonAggrega;
    QPushButton* ButtonChiudi;
    QTableWidget* GridAnteprima;
    QPushButton* ButtonSelTutto;
    QPushButton* ButtonDeselTutto;
    QLabel* PanelTotOrdini;
    QLabel* PanelTotSelezionati;

    // The ids of the selected orders, in the order they were selected.
    const QStringList& Selezione() const { return selezione_; }
    // The ids listed, in list order.
    QStringList Listati() const;
    qint64 CodiceSessioneAnteprima() const { return sessione_; }

    void AggiornaAnteprima();
    // Adds the order of grid row `riga` to the selection or removes it.
    void InvertiSelezione(int riga);
    void SelezionaTutto();
    void DeselezionaTutto();
    void ButtonAnteprimaSelezioneClick();
    void ButtonAggregaClick();
    void ComboLineaDestSelect();
    void CheckAggregazioneAvanzataClick();

    // The id of the last aggregated order (0: none yet).
    qint64 UltimoOrdineAggregato() const { return ultimo_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void costruisci();
    void Inizializzazione(qint64 idOrdine);
    QString ComponiSQLOrdini() const;
    void AzzeraSessioneAnteprima();
    void PopolaSessioneAnteprima();
    void mostraSelezione();
    void salvaImpostazioni();
    // The whole run of "Crea ord. aggreg." after the first checks; false
    // when it stopped.
    bool aggrega(plat::Transaction& tr);
    void ricommitta(const std::vector<qint64>& ordini);

    TDataModuleLert* dm_;
    TTabXForm* ctx_;
    // The reads of the window, restarted on each refresh.
    plat::Transaction TransactionAnteprima;
    TModo modo_ = TModo::Libera;
    QString cliente_, lineaOrigine_, magazzino_;
    QStringList selezione_;
    qint64 sessione_ = 0;
    qint64 ultimo_ = 0;
    bool chiuso_ = false;
};

// Fills the customer-order window's entry of the aggregation.
void RegistraAggregaOrdCli();

} // namespace warf
