#pragma once
// The posting window of paid instalments: the instalments of an editing
// session ready for posting (heads and ungrouped rows, paid or issued, not
// posted yet), a payment causal and an accounting date per row (F3 gives
// one date to all), and the posting as one registration per instalment or
// one for all of them. Each registration and the marks that name it are
// committed together.
//
//     TContPagForm w(owner, modulo, sessione, 0 /* customers */);
//     w.ModoStorico = storico;
//     if (w.CaricaAnteprima()) w.showModal();
#include <QDate>
#include <QString>
#include <vector>

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace warf {

class TCampoCausalePag;
class TDataModuleContabF;
class TDataModuleScadPagF;

// One instalment of the preview.
struct TRigaAnteprimaPag {
    QDate DataDoc;
    QString NumeroDoc, LineaDoc, Soggetto;
    double ImportoRata = 0;
    QDate DataScad, DataContabilizzazione;
    QString TipoPag;
    qint32 CodicePagamento = 0, NumeroRata = 0;
    QString CodiceSoggetto, Conto, Note;
    bool ContoCodificato = false, SoggettoCodificato = false;
    qint32 CodiceInterno = 0;
};

class TContPagForm : public plat::Form {
    Q_OBJECT
public:
    // tipo 0 customers, 1 suppliers; the module is the caller's.
    TContPagForm(QWidget* owner, TDataModuleScadPagF* modulo, const QString& sessione, int tipo);
    ~TContPagForm() override;

    // Historicised window: states read and marks written on the live
    // instalments. Set before CaricaAnteprima.
    bool ModoStorico = false;
    int StdContabScad = 0;

    void ImpostaEmissionePagamenti(bool emissione);
    bool ModoEmissione() const { return emissione_; }
    bool UsaRichiestaPagamento();
    QString TabellaScadenze() const;
    // The preview loaded again; true when it holds a row.
    bool CaricaAnteprima();
    bool EseguitaContabilizzazione() const { return eseguita_; }

    std::vector<TRigaAnteprimaPag> TabAnteprima;

    QTableView* GridAnteprima;
    QStandardItemModel* ModelloAnteprima;
    TCampoCausalePag* CampoCausale;
    QLabel* LabelF3;
    QPushButton* ButtonContabilizza;
    QPushButton* ButtonChiudi;
    QCheckBox* CheckUnicaRegistrazione;

    void ButtonContabilizzaClick();
    void ButtonChiudiClick();
    // F3 released in the grid: one accounting date for every row.
    void GridAnteprimaKeyUp(int tasto);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Escape closes the window as "Chiudi" does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraAnteprima();
    void dataModificata(int riga);
    int tipo_;
    QString sessione_;
    TDataModuleScadPagF* modulo_;
    TDataModuleContabF* moduloContabile_ = nullptr;
    bool emissione_ = false;
    bool eseguita_ = false;
    bool riempimento_ = false;
};

} // namespace warf
