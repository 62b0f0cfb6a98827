#pragma once
// The history of the current warehouse's openings: the openings in a grid
// with the selected one's fields, read-only summaries and consistency
// checks of the selected opening (its progressives, its opening movements,
// the closing movements that led into it and the period before), the check
// with the previous period recalculated, the seven repairs of an opening
// and the location transfer. Opened modally by the closing window, on its
// warehouse data module. It keeps no transaction of its own while it waits
// for the user: each command reads (and writes) on a transaction of its
// own, ended before the messages that end it, and what it read stays shown.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"
#include "inventory/windows/StoricoAperture.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;
class TZynGrid;

class TChiusureStoricoForm : public TFinestraModulo {
    Q_OBJECT
public:
    // On the caller's warehouse data module (neither created nor freed here).
    explicit TChiusureStoricoForm(TDataModuleBase** slotDataModule, QWidget* owner = nullptr);
    ~TChiusureStoricoForm() override;

    TDataModuleWarf* DM() const;

    TZynGrid* GridChiusure;
    plat::Query QueryStoChiusure;
    plat::DataSource DataSourceChiusure;
    QPushButton *ButtonID, *ButtonDataApertura, *ButtonDataChiusuraColl, *ButtonNote;
    plat::DBEdit* EditIDApertura;
    TDBEditData* EditDataDataApertura;
    TDBEditData* EditDataChiusura;
    plat::DBEdit* EditNote;
    QPushButton* ButtonMostraInfoRiepilogo;
    QPushButton* ButtonVerificaCongrProgmagApe;
    QPushButton* ButtonVerificaCongrProgMagChiu;
    QPushButton* ButtonRiversaProgmagAPE;
    QCheckBox* CheckNegativi;
    QPushButton* ButtonRiversaAPEProgmag;
    QPushButton* ButtonEliminaProgmag;
    QPushButton* ButtonEliminaAPE;
    QPushButton* ButtonEliminaCHIU;
    QPushButton* ButtonAllineaProgmagChiuSucc;
    QPushButton* ButtonAllineaChiuProgmagPrec;
    QPushButton* ButtonTravasoUbicazioni;
    QPushButton* ButtonCheckChiuApe;
    QPushButton* ButtonCheckChiuApeConRicalcolo;
    QPushButton* ButtonChiudi;
    QPlainTextEdit* MemoLog;

    // The causals read at start (the summaries' own).
    QString CausaleChiusura, CausaleApertura;

    void Inizializzazione();
    void ButtonChiudiClick();
    void ButtonMostraInfoRiepilogoClick();
    void ButtonVerificaCongrProgmagApeClick();
    void ButtonVerificaCongrProgMagChiuClick();
    void ButtonCheckChiuApeClick();
    void ButtonCheckChiuApeConRicalcoloClick();
    void ButtonTravasoUbicazioniClick();
    // The repairs.
    void ButtonRiversaProgmagAPEClick();
    void ButtonRiversaAPEProgmagClick();
    void ButtonEliminaProgmagClick();
    void ButtonEliminaAPEClick();
    void ButtonEliminaCHIUClick();
    void ButtonAllineaProgmagChiuSuccClick();
    void ButtonAllineaChiuProgmagPrecClick();

    // The selected opening (magazzino 0 when the grid has no row).
    AperturaMagazzino Selezionata() const;

    // Handed to the batch-run frame of each long command: called between
    // its steps (a seam for tests).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

protected:
    // Refused while a command runs.
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    bool inCorso_ = false;
    QList<QWidget*> comandi() const;
    void apriGriglia();
    // A causal of the settings ("CausaleChiusura", "CausaleApertura") as
    // committed now, trimmed, read on the attachment's read-only read
    // transaction: a command's settings start no snapshot that would wait
    // with its messages. Empty when it cannot be read.
    QString causaleImpostata(const QString& nome);
    // A failed command's error over the window (its transaction and hold
    // ended by the caller): the engine's text to the log, `testo` and the
    // failure's cause in the message.
    void fallimento(const QString& testo, const std::exception& e);
    // The count `sql` gives on `tr` (0 for a null).
    qint64 conta(plat::Transaction& tr, const QString& sql, const ParametriSql& p);
    void congruenza(const QString& causale, const QDate& data);
    // The checks shared by the two closing-opening checks; false after the
    // warning of the first that fails.
    bool controlliCheck(AperturaMagazzino& a, QString& chiusura, QString& apertura);
    void eseguiCheck(const AperturaMagazzino& a, const QString& chiusura, const QString& apertura);
    // The recalculation of the period before `a` and of `a`'s initial
    // values, on one transaction under the warehouse's hold (a repair's),
    // both ended before its messages; false after its refusal or error.
    bool ricalcoloPrecedente(const AperturaMagazzino& a);
    // The previous opening of the checks (greatest date before the row's)
    // and of the alignments (greatest id below the row's); nullopt when none.
    std::optional<AperturaMagazzino> precedentePerData(plat::Transaction& tr, const AperturaMagazzino& a);
    std::optional<AperturaMagazzino> precedentePerId(plat::Transaction& tr, const AperturaMagazzino& a);

    // The common frame of the repairs.
    struct Riparazione;
    void eseguiRiparazione(const Riparazione& r);
    // The deletion of the opening (false) or closing (true) movements of
    // the selected opening.
    void eliminaMovimenti(bool chiusura);
    // The checks of the closing commands that work on the previous opening,
    // found into `precedente`; the warning of the first that fails.
    QString controlliPrecedente(plat::Transaction& tr, const AperturaMagazzino& a, const QString& causale,
                                AperturaMagazzino& precedente);
};

// Makes the history the closing window's opener of the openings' history.
void RegistraStoricoAperture();

} // namespace warf
