#pragma once
// The analysis windows of a customer order: the articles lately sold to
// its customer, as suggestions for a new row; whether its open quantities
// can be delivered from the usable stock (per article and size, and per
// article), and which of its articles short in stock can be produced from
// the stock of their bill-of-materials components. The rules are free
// functions; the windows read the archive and show their results.
#include <QDialog>
#include <QString>
#include <map>
#include <utility>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace warf {

class TDataModuleLert;

// One article sold to the customer in the period.
struct TProdottoSuggerito {
    QString Prodotto, Est, Descrizione;
    qint64 NOrdinazioni = 0;   // distinct customer orders of the article in the period
    double QtaTot = 0, PrVen = 0, ValVen = 0, UltimoPrAcq = 0;
};
// The articles by orders, then quantity, then value, all descending (ties
// keep their order), the first `massimo` kept.
std::vector<TProdottoSuggerito> OrdinaProdottiSuggeriti(std::vector<TProdottoSuggerito> prodotti, int massimo);

class TProdSuggForm : public QDialog {
    Q_OBJECT
public:
    // Finds the customer's price band and runs the query.
    TProdSuggForm(QWidget* owner, TDataModuleLert* dm, const QString& cliente);

    QSpinBox* SpinMesi;
    QSpinBox* SpinMaxProdotti;
    QTableWidget* QueryProdotti;
    QPushButton* ButtonInterroga;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;

    const QString& Fascia() const { return fascia_; }
    const std::vector<TProdottoSuggerito>& Prodotti() const { return prodotti_; }
    // The product of the current row; null when the list is empty.
    const TProdottoSuggerito* Corrente() const;
    // Reruns the query; a failure is shown and leaves the list empty.
    void Interroga();
    void ButtonRitornaClick();

protected:
    void done(int r) override;

private:
    TDataModuleLert* dm_;
    QString cliente_, fascia_;
    std::vector<TProdottoSuggerito> prodotti_;
};

// 1 when the usable quantity is above 0 and covers the open one, 2 when it
// is above 0 but below it, 3 when it is 0 or less.
int StatoEvadibilita(double inevasa, double utile);

// One article and size of the order.
struct TGruppoEvadibilita {
    QString Articolo, Numerata;
    double Quantita = 0, QuantitaInevasa = 0, QuantitaUtile = 0;
};
struct TRigaEvadibilita {
    QString Articolo, Numerata;  // Numerata empty in the grouped summary
    double Quantita = 0, QuantitaInevasa = 0, QuantitaUtile = 0;
    int Status = 0;
};
struct TRiepiloghiEvadibilita {
    std::vector<TRigaEvadibilita> Dettagliato, Raggruppato;
};
// The two summaries of the groups (in article then size order), each
// keeping only its rows with an open quantity above 0.
TRiepiloghiEvadibilita RiepiloghiEvadibilita(const std::vector<TGruppoEvadibilita>& gruppi);

// One article of the producibility check.
struct TArticoloProducibile {
    QString Articolo, Estensione, Descrizione;
    qint64 QtaRichiesta = 0, QtaPresente = 0, QtaDaProdurre = 0;
    bool Producibile = false;
};
// One bill row: component code and extension, quantity per article.
struct TComponente {
    QString Codice, Estensione;
    double Quantita = 0;
};
using TChiaveArticolo = std::pair<QString, QString>;

// Drops the articles their stock covers and those without a bill; each
// other article, in list order, is producible while every component of
// its bill (in bill order) has stock for the requested quantity, which is
// then consumed; a component short of it is emptied and the article is
// not producible. True when every article left is producible.
bool VerificaProducibilita(std::vector<TArticoloProducibile>& articoli,
                           const std::map<TChiaveArticolo, std::vector<TComponente>>& distinte,
                           std::map<TChiaveArticolo, qint64>& disponibili);

class TEvadibilitaForm : public QDialog {
    Q_OBJECT
public:
    // Raises plat::DbError when the order cannot be read.
    TEvadibilitaForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine);

    QTableWidget* GridRiepilogo;
    QButtonGroup* RadioOpzione;
    const TRiepiloghiEvadibilita& Riepiloghi() const { return riepiloghi_; }
    void RadioOpzioneClick();

private:
    TRiepiloghiEvadibilita riepiloghi_;
};

class TVerificaProdForm : public QDialog {
    Q_OBJECT
public:
    explicit TVerificaProdForm(QWidget* owner, TDataModuleLert* dm);

    QLabel* LabelTitolo;
    QPushButton* ButtonChiudi;
    QTableWidget* GridAnteprima;

    bool AggiungiArticolo(const QString& codice, const QString& estensione, qint64 quantita);
    bool VerificaProducibilita();
    const std::vector<TArticoloProducibile>& Articoli() const { return articoli_; }

private:
    void mostra();

    TDataModuleLert* dm_;
    std::vector<TArticoloProducibile> articoli_;
    std::map<TChiaveArticolo, std::vector<TComponente>> distinte_;
    std::map<TChiaveArticolo, qint64> disponibili_;
};

void RegistraAnalisiOrdC();

} // namespace warf
