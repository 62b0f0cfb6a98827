#pragma once
// The ledger half of the journal window's page: the ledger of one account
// (rows of the current PARTITARI session), its date filters, totals and
// balance, and the commands that move between the ledger and the
// registrations. The journal window hosts it on its page "Partitari"; the
// page drives the window's own single-registration view, its switch of the
// right half and its registration list.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "accounting/journal/PartitaForm.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace plat {
class DBEdit;
}

namespace warf {

class TDataModuleContabF;
class TEditData;
class TMostraPartitario;
struct TPartitario;

class TFramePartitari : public TPaginaPartitario {
    Q_OBJECT
public:
    explicit TFramePartitari(QWidget* parent = nullptr);
    ~TFramePartitari() override;

    // Binds the page to the window's context and module: the grid's
    // settings (situation 20, table "PARTITARI"; the grid takes its rows,
    // and reads its settings, when a ledger is first shown), the ledger
    // query's own transaction, the start date filter.
    void Inizializza(TPartitaForm& finestra, const QString& dataInizioDefault) override;

    // Computes and shows the ledger of the account with the page's filters;
    // true when it has movements (and the window now shows it).
    bool CaricaPartitario(const QString& conto) override;
    // "F8 Partitario corr.": the ledger of the account of the detail
    // frame's current movement.
    void PartitarioCorrente() override;
    // "F10 Partitario gen.": the general ledger dialog, then the ledger of
    // the chosen account with the dialog's dates.
    void PartitarioGenerale() override;
    void Chiusura() override { Rilascia(); }
    // The page's part of the window's switch: MostraSessione reopens the
    // ledger rows and fills the labels, totals and balance; ChiudiSessione
    // closes the rows and ends their transaction.
    void MostraSessione() override;
    void ChiudiSessione() override;
    plat::DataSource* SorgentePartitario() override { return &SourcePartitario; }
    // Whether the ledger rows are shown (the window's ModoPagina1 = 1).
    bool Mostrato() const { return mostrato_; }
    // Frees the display object and the ledger transaction (window close).
    void Rilascia();

    TMostraPartitario* Partitario() const { return partitario_.get(); }
    const QString& ContoMostrato() const { return conto_; }

    // Controls (captions as shown).
    QLabel* LabelTitolo;                          // "Partitario:"
    QLabel* Pagina1_Partitari_LabelConto;
    QPushButton* Pagina1_Partitari_ButtonRicalcola;
    QPushButton* Pagina1_Partitari_ButtonTornaAReg;
    TZynGrid* GridPartitario;
    TEditData* Pagina1_Partitari_EditDataInizio;
    TEditData* Pagina1_Partitari_EditDataFine;
    QCheckBox* Pagina1_Partitari_CheckTotInizioAnno;
    QLabel* Pagina1_Partitari_LabelTotMov;
    QLineEdit* Pagina1_Partitari_EditTotDare;
    QLineEdit* Pagina1_Partitari_EditTotAvere;
    QLineEdit* Pagina1_Partitari_EditSaldoDare;
    QLineEdit* Pagina1_Partitari_EditSaldoAvere;
    QPushButton* Pagina1_Partitari_ButtonStampa;
    plat::DBEdit* Pagina1_Partitari_EditCodiceInternoReg;   // hidden
    QTimer* Pagina1_Partitari_Timer;                        // 400 ms

    plat::Query QueryPartitario;
    plat::DataSource SourcePartitario;
    plat::Transaction TransactionPartitario;

    // The print dialog of a computed ledger (a copy) with the dates of its
    // computation, run by "Stampa" after its recompute question; nothing
    // is printed while it is empty.
    std::function<void(const TPartitario& partitario, const QDate& inizio, const QDate& fine)> ApriStampa;

    void ButtonRicalcolaClick();
    void ButtonTornaARegClick();
    void ButtonStampaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void codiceInternoCambiato();
    void timerScaduto();
    bool dataFiltro(TEditData* edit, QDate& data) const;
    // Binds the grid to the ledger rows, once.
    void collegaGriglia();

    TPartitaForm* finestra_ = nullptr;
    std::unique_ptr<TMostraPartitario> partitario_;
    QString conto_;
    bool mostrato_ = false;
    bool ricercaGriglia_ = false;
    bool grigliaCollegata_ = false;
};

// The ledger's print dialog (TStPartForm) on the module of the cell, with
// the ledger's dates: what the journal window gives its page's ApriStampa.
std::function<void(const TPartitario& partitario, const QDate& inizio, const QDate& fine)>
DialogoStampaPartitario(QWidget* owner, TDataModuleContabF** modulo);

} // namespace warf
