#pragma once
// The article window's "Sto ProFo" page: the invoice rows of one configured
// document line (TABX "LineaStoProFo") in which the current article, or the
// article it replaced, was sold, in detail or totalled per year, month,
// invoice and customer, over an optional period and for an optional
// customer, with the total quantity; "&Stampa" hands the listing to the
// query tool through a work table of its own.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

class TDataModuleWarf;
class TEditData;

class TFrameMagStoProFo : public QWidget {
    Q_OBJECT
public:
    explicit TFrameMagStoProFo(QWidget* parent = nullptr);
    ~TFrameMagStoProFo() override;

    // Set by the window before Inizializza.
    TDataModuleWarf* DM = nullptr;
    plat::Dataset* Articoli = nullptr;

    void Inizializza();
    void AbilitaControlli(bool on);
    void Clear();
    // Answers false when nothing was run (no article, a refused date, no line).
    bool Interroga();
    void ButtonClienteClick();
    void TimerCliente1Timer();
    void TimerCliente2Timer();
    void Stampa();
    // The article shown, read from the current row of the article list.
    void CaricaArticolo();
    // The statement of the list as last run, for the print and the tests.
    QString IstruzioneLista;

    QLineEdit *StaticCodice, *StaticEstensione, *StaticDescrizione, *StaticCodicePrecedente, *StaticEstPrecedente;
    TEditData *EditDataIniziale, *EditDataFinale;
    QLineEdit* EditCliente;
    QLabel* MemoRagSoc;
    QCheckBox* CheckRaggruppaMesi;
    QTableView* GridStorico;
    QLabel* LabelRagSoc;
    QLineEdit* EditQuantitaTot;
    QPushButton *ButtonQuery, *ButtonStampa, *ButtonChiudi, *ButtonCliente, *ButtonDataIniziale, *ButtonDataFinale;
    QTimer TimerCliente1, TimerCliente2;

    plat::Transaction TransazioneLocale;
    plat::Query QueryStorico, QueryAux;

private:
    void QueryStoricoAfterOpen();
    QString DecodificaCliente(const QString& codice);
    plat::DatasetModel modello_;
    QString codice_, estensione_;
    QVariant codicePrec_, estPrec_;
    bool inizializzato_ = false;
    bool eseguita_ = false;
};

} // namespace warf
