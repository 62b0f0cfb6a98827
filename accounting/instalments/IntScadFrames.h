#pragma once
// The two frames of the header page of the instalment query window: the
// read-only view of the current header with the page's command buttons
// (their clicks are the window's), and the form of a header's title and
// criteria, which checks and stores them.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class Dataset;
class DataSource;
} // namespace plat

namespace warf {

class TDataModuleScadPagF;
class TEditData;
class TGruppoScelte;
class TTabXForm;

// What both frames share: the fields the window sets, the payment types
// and the decoded names of the codes.
class TIntScadFrameBase : public plat::Frame {
    Q_OBJECT
public:
    explicit TIntScadFrameBase(QWidget* parent = nullptr);

    TDataModuleScadPagF** ModuloScadenze = nullptr;
    TTabXForm** TabX = nullptr;
    quint8 TipoPersona = 0;  // 0 customers, 1 suppliers
    plat::DataSource* SourceIntScad = nullptr;

    // The payment types by description: codes and descriptions in the same order.
    QStringList CodiciTipoPagamento;

    QLineEdit *EditCodicePersona, *EditCodiceBanca, *EditCodicePagamento, *EditCodiceNsBanca;
    QLabel *StaticRagSoc, *StaticPi, *StaticCf, *StaticIndirizzo, *StaticCitta;
    QLabel *StaticBanca, *StaticPagamento, *StaticNsBanca;
    QPushButton* ButtonCodicePersona;
    QTimer TimerCodicePersona, TimerCodiceBanca, TimerCodicePagamento, TimerCodiceNsBanca;

    // The decoding the timers run (also callable at once).
    void DecodificaPersona();
    void DecodificaBanca(QLineEdit* edit, QLabel* statico);
    void DecodificaPagamento();

protected:
    // The payment types of TIPIPAG by description, in a read transaction of
    // its own: the codes into CodiciTipoPagamento, the descriptions answered
    // in the same order; a failure leaves both empty.
    QStringList caricaTipiPagamento();
    void collegaDecodifiche();
    TDataModuleScadPagF* modulo() const { return ModuloScadenze ? *ModuloScadenze : nullptr; }
};

// The read-only view of the current header and the header page's buttons.
class TIntScadEdit1Frame : public TIntScadFrameBase {
    Q_OBJECT
public:
    explicit TIntScadEdit1Frame(QWidget* parent = nullptr);
    bool Storico = false;

    QLineEdit *EditID, *EditTitolo, *EditDataStampa, *EditDataScadenzaIniziale, *EditDataScadenzaFinale,
        *EditDataDocumentoIniziale, *EditDataDocumentoFinale, *EditCodiceTipoPagamento;
    QLabel* StaticTipoPagamento;
    TGruppoScelte *RadioTipoReport, *RadioOrdinamento, *RadioSelezione, *RadioSelezione1;
    QCheckBox* CheckNoteCreditoDetr;
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonAggiorna, *ButtonEsporta, *ButtonEditaScadenze,
        *ButtonStampa, *ButtonStoricizza, *ButtonSegnalazioniMail, *ButtonChiudi;

    void Inizializza();
    void AbilitaControlli(bool abilita);
    // Shows the current row of the header list (empty controls for none).
    void MostraRiga(plat::Dataset* ds);
    void RadioTipoReportChange();
    void EditCodiceTipoPagamentoChange();

private:
    QStringList descrizioniTipoPagamento_;
};

// The form of a header's title and criteria.
class TIntScadEdit2Frame : public TIntScadFrameBase {
    Q_OBJECT
public:
    explicit TIntScadEdit2Frame(QWidget* parent = nullptr);
    QString TabellaTestate;  // the table the window lists

    QLineEdit *EditID, *EditTitolo;
    TEditData *EditDataStampa, *EditDataScadenzaIniziale, *EditDataScadenzaFinale, *EditDataDocumentoIniziale,
        *EditDataDocumentoFinale;
    QComboBox *ComboTipoPagamento, *ComboCodTipoPagamento;
    TGruppoScelte *RadioTipoReport, *RadioOrdinamento, *RadioSelezione, *RadioSelezione1;
    QCheckBox* CheckNoteCreditoDetr;
    QPushButton *ButtonCodiceBancaAppoggio, *ButtonCodicePagamento, *ButtonCodiceNsBanca;
    QPushButton *ButtonMemorizza, *ButtonAnnulla;

    void Inizializza();
    void AbilitaControlli(bool abilita);
    // Empties the form for the header that the window has just inserted
    // with that ID and its title (read from TabellaTestate).
    void SettaPerInserimento(const QString& id);
    // The current row of the header list into the form.
    void SettaPerEditazione();
    // Checks the form and updates the header row `id` of the kind's live
    // table, committing the context's main transaction. False when a check
    // refused a value (told, the focus on the control) or when the update
    // changed no row (told: the header is in use or gone). A database
    // failure rolls the main transaction back (retaining) and raises
    // EAvviso "Errore interno durante il salvataggio dei dati:\r<message>";
    // the header row and what was typed stay as they were.
    bool Memorizza(const QString& id, quint8 modo);
    void RadioTipoReportApplicaModifica();
    void ButtonCodicePersonaClick();
    void ButtonCodiceBancaAppoggioClick();
    void ButtonCodiceNsBancaClick();
    void ButtonCodicePagamentoClick();

    // The kind's live header table (INTSCAC / INTSCAF).
    QString TabellaLive() const;

private:
    void cerca(QLineEdit* edit, void (TDataModuleScadPagF::*ricerca)(const QString&, QString&));
    bool rifiuta(const QString& messaggio, QWidget* controllo);
};

// The texts the window and the frames share.
QString TestoInterrogazioneInUso();  // the header locked by another user, or gone

} // namespace warf
