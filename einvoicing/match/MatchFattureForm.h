#pragma once
// The matching window of a purchase invoice: the invoice rows above, the
// rows of the documents matched with it or candidate for it below, the
// filters of an elaboration and the session of included and excluded
// documents; each refresh proposes pairs without writing them.
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "einvoicing/match/AbbinamentoMatch.h"
#include "einvoicing/match/ComandiMatch.h"
#include "einvoicing/match/LettureMatch.h"
#include "einvoicing/match/SessioneMatch.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QKeyEvent;

namespace warf {

class TDataModuleLert;
class TEditData;
class TTabXForm;

// The grid model of the matching: read-only, each row's background from
// the window.
class TModelloRigheMatch : public plat::DatasetModel {
    Q_OBJECT
public:
    using plat::DatasetModel::DatasetModel;
    std::function<QColor(int riga)> ColoreRiga;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

// The background of a row: the window's colour (invalid), green, lime or red.
QColor ColoreRigaCorr(int matchRigDoc, qint64 idDocMatch);
QColor ColoreRigaColl(int matchRigDoc, qint64 idFattMatch, qint64 idFattura);

class TMatchFattureForm : public plat::Form {
    Q_OBJECT
public:
    // Builds the window on the purchase invoice and refreshes its grids.
    // Raises plat::DbError when the archive cannot be read.
    TMatchFattureForm(QWidget* owner, TDataModuleLert* modulo, const QString& idFattura);
    ~TMatchFattureForm() override;

    // State.
    QString IDFattura;
    QString LineaFattura, CodiceFornitore;
    int StatusFattura = 0;
    TFiltriMatch Filtri;
    std::unique_ptr<TIncEscDoc> Sessione;
    TDataModuleLert* ModuloDocumenti;

    plat::MemTable TabDatiCorr, TabDatiColl;

    // Filters.
    QGroupBox* GroupFiltri;
    QPushButton *ButtonProfilo, *DataInizio, *ButtonDataFine, *ButtonTolleranza, *ButtonProfili, *ButtonAnteprimaFE;
    QLineEdit *EditNProfilo, *EditTolleranza;
    TEditData *EditDataInizio, *EditDataFine;
    QCheckBox *CheckCorrFor, *CheckCorrEmittente, *CheckDisabilitaRicalcoli;
    QPlainTextEdit *MemoDocEsclusi, *MemoDocInclusi;
    QRadioButton *RadioInclusioneAggiunta, *RadioInclusioneEsclusiva;
    QLabel *Label5, *LabelValoreFatt, *LabelStatusFattura, *LabelValoreRigheMatch;
    QRadioButton *RadioTipoAssStatus[4];
    // Grids.
    QTableView *GridCorr, *GridColl;
    TModelloRigheMatch *ModelloCorr, *ModelloColl;
    QMenu *PopupCorr, *PopupColl;
    QAction *ReimpostaCorr, *ReimpostaColl, *AggiungiInclusi, *AggiungiEsclusi;
    // Commands.
    QPushButton *ButtonElaboraMatch, *ButtonSegnaStatus, *ButtonAnnullaStatus, *ButtonExcel, *ButtonChiudi;

    // Fills both grids from the archive and the stored filters and proposes
    // pairs. A database failure leaves the grids as they were and reaches
    // the caller.
    void AggiornaGriglie();
    void ButtonElaboraMatchClick();
    void AggiungiAIDDocInclusiClick() { aggiungiRiferimento(MemoDocInclusi); }
    void AggiungiAIDDocEsclusiClick() { aggiungiRiferimento(MemoDocEsclusi); }
    void ButtonAnteprimaFEClick();
    void ButtonProfiliClick();
    // "Segna Status Match" in the mode chosen, "Annulla Status Match" with
    // the option the dialog gives: each command's statements all or none.
    void ButtonSegnaStatusMatchClick();
    void ButtonAnnullaStatusMatchClick();
    // F4 on the amount of the current lower row: the value of its
    // processing in the notes, or its unit price; each logged in LOG_MATCH.
    bool ModificaValoreLavorazione();
    bool ModificaImportoRiga();
    // "Excel scostamenti": purchase price against sale price and average
    // cost of the invoice rows matched one to one with incoming notes.
    void ButtonExcelScostamentiClick();
    // The file the deviation sheet is saved to (empty: cancelled); a test
    // may set its own.
    std::function<QString(const QString& proposto)> ScegliFileScostamenti;
    // "Reimposta aspetto base" of a grid.
    void ReimpostaAspettoBase(QTableView* griglia);
    // Orders the lower grid by "Ordinamento" or "Match".
    void ImpostaIndiceColl(const QString& indice);
    QString IndiceColl() const { return indiceColl_; }

    // The rows as the last refresh left them (the lower ones in insertion
    // order), for the commands that work on them.
    const std::vector<TRigaCorr>& RigheCorr() const { return corr_; }
    const std::vector<TRigaColl>& RigheColl() const { return coll_; }
    qint64 TotaleRigheMatch() const { return totale_; }

    // How a received file is shown (the intermediary's viewer); a test may
    // set its own. It raises with its text on failure.
    std::function<void(const QString& idFattura)> MostraAnteprimaRicevuto;

protected:
    void onClose(plat::CloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void beforeFirstShow() override;

private:
    TTabXForm* contesto() const;
    void creaControlli();
    void creaTabelle();
    void impostaCampi();
    void riempiCorr();
    void riempiColl();
    void aggiungiRiferimento(QPlainTextEdit* memo);
    // The lower rows in the order shown, and one of them as a row value.
    std::vector<size_t> ordineColl() const;
    TRigaColl rigaColl(int riga) const;
    bool rigaCollCorrente(TRigaColl& r) const;
    bool rigaCorrCorrente(TRigaCorr& r) const;
    // Runs a command's steps; false after showing its error.
    bool eseguiComando(const std::vector<TPassoMatch>& passi);
    // The refusals shared by both value edits; false after showing one.
    bool modificaConsentita(const TRigaColl& r);
    // The first step of every command that writes: false, after the
    // refusal, when the user's profile reads only.
    bool scritturaConsentita();
    bool solaLettura_ = false;
    void segnaTutto();
    void segnaRigaFattura();
    void segnaDocumento();
    void segnaRigaColl();
    QString icona() const;
    // The situations of the grids and the window.
    static constexpr int kSituazioneForm = 211, kSituazioneCorr = 212, kSituazioneColl = 213;

    TDatiFatturaMatch fattura_;
    std::vector<TRigaCorr> corr_;
    std::vector<TRigaColl> coll_;
    qint64 totale_ = 0;
    int decimali_ = 2;
    QString indiceColl_ = QStringLiteral("Ordinamento");
    plat::TableViewLink *linkCorr_ = nullptr, *linkColl_ = nullptr;
};

} // namespace warf
