#pragma once
// The consumption reorder window: the saved analyses (INTRIO2) on the
// register pattern, the recent-movement marking and the trend calculation
// of the current analysis (reorder/consumi), the user's default parameters
// and the analysis of the result rows (RIORDMAG) with its three exclusion
// filters.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;

// The fields of one analysis: read only on the list page, editable on the
// edit page.
class TCampiIntRio2 : public QWidget {
    Q_OBJECT
public:
    TCampiIntRio2(bool modificabile, QWidget* parent = nullptr);
    QLineEdit *EditID, *EditTitolo, *EditData, *EditFornitore, *EditEstensioneCodice;
    QPushButton* ButtonFornitore;
    QLabel* EditFornitoreDesc;
    QComboBox* ComboBoxClassif3;
    QLineEdit *EditCalcMovRecDataInizio, *EditCalcMovRecDataFine;
    TGruppoScelte* RadioTipoMovimentiAnalizzati;
    QLineEdit *EditDataAnalisiInizio, *EditDataAnalisiFine;
    QTimer* TimerFornitore;
    void Mostra(plat::Dataset* ds);
};

class TIntRio2Form : public TFinestraRegistro {
    Q_OBJECT
public:
    explicit TIntRio2Form(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TIntRio2Form() override;
    TDataModuleWarf* DM() const;

    TCampiIntRio2* Campi1;   // list page
    TCampiIntRio2* Campi2;   // edit page
    QCheckBox* CheckBoxResetTabella;
    QPushButton *ButtonCalcMovRecCalcola, *ButtonCalcola, *ButtonParamDefault, *ButtonAnalizza, *ButtonQuery;
    QProgressBar* ProgressBar1;

    // The classification-3 values offered (the descriptions, then
    // "MOVREC" unless a description is that already).
    static QStringList VociClassif3(const QList<QPair<QString, QString>>& descrizioni);

    void ButtonCalcMovRecCalcolaClick();
    void ButtonCalcolaClick();
    void ButtonParamDefaultClick();
    void ButtonAnalizzaClick();
    void ButtonQueryClick();
    // True while a marking or a trend calculation runs.
    bool InElaborazione() const { return elaborazione_; }

protected:
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    void SettaggioInterfaccia(int modo) override;
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    bool elaborazione_ = false;
    // Runs `f` with the commands held; the bar ends full only when `f`
    // answers that the run was done.
    void elabora(const std::function<bool()>& f);
    QString ragSoc(const QString& codice);
};

// The user's default parameters of the analysis.
class TIntRio2ParamForm : public plat::Dialog {
    Q_OBJECT
public:
    TIntRio2ParamForm(TDataModuleWarf& dm, QWidget* parent = nullptr);
    QLineEdit *EditMesiConsegna, *EditMesiRipetizioneOrdine, *EditMesiAutonomiaMinima, *EditMesiAutonomiaDopoRiordino,
        *EditCausaliInc, *EditCausaliDec, *EditMesiMonitorare, *EditCauMovRec;
    QPushButton *ButtonOk, *ButtonCancel;
    // Stores every field; a months field that is not a whole number is
    // refused with a warning naming it, and nothing is stored.
    void ButtonOkClick();

private:
    TDataModuleWarf& dm_;
    struct Campo {
        QString Parametro, Etichetta;
        QLineEdit* Edit;
        bool Mesi;   // a whole number of months, or empty
    };
    std::vector<Campo> campi_;
};

// The result rows of one analysis.
class TIntRio2AnalizzaForm : public TFinestraModulo {
    Q_OBJECT
public:
    TIntRio2AnalizzaForm(TDataModuleBase** slotDataModule, qint64 idAnalisi, QWidget* parent = nullptr);
    ~TIntRio2AnalizzaForm() override;
    QCheckBox *CheckBoxEscludiNumeroClienti, *CheckBoxEscludiQRiordOrdiniFor, *CheckBoxEscludiQUtile;
    QLineEdit *EditEscludiNumeroClienti, *EditEscludiQDaRiordOrdiniFor, *EditEscludiQUtile;
    TZynGrid* GridAnalizza;
    plat::Query QueryAnalizza;
    QPushButton *ButtonAggiorna, *ButtonAnaMag, *ButtonChiudi;
    // Reopens the list with the filters; a filter number that is not a
    // number is refused, naming the filter, and the list stays as it was.
    bool Aggiorna();
    void ButtonAnaMagClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    qint64 id_;
    bool ricerca_ = false;
    TFrammentoSql sql_;
    bool componi(TFrammentoSql& sql);
};

} // namespace warf
