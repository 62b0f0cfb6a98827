#pragma once
// The withholding-tax register: one FATTRA row per supplier invoice (or
// instalment of it). The window lists the register, shows the current row,
// adds a row (the identifying data asked by TFattRaInsForm, the row inserted
// at once and completed on the edit page), edits it under the accounting
// module's row lock, deletes it and searches it.
//
// Opening on a record (the journal's withholding command):
//     TFattRaForm f(owner, &moduloContabile);
//     if (f.SelezionaFattRa(QString::number(id))) f.showModal();
// The window takes the call context from the module and owns neither.
//
// A failed first store of a new row keeps the row and the values typed, so
// that the user can correct and store again, or cancel (which deletes it).
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <map>

#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TTabXForm;
class TEditData;

enum class TStatoFattRa : quint8 { Consultazione = 0, Inserimento = 1, Editazione = 2 };

// Read-only view of the current row with the browse commands.
class TFattRaEdit1Frame : public plat::Frame {
    Q_OBJECT
public:
    explicit TFattRaEdit1Frame(QWidget* parent = nullptr);
    TDataModuleContabF** ModuloContabile = nullptr;
    // One read-only field per column, by column name.
    std::map<QString, QLineEdit*> Campi;
    QPlainTextEdit* MemoRagSoc;
    QPushButton* ButtonNuovo;
    QPushButton* ButtonElimina;
    QPushButton* ButtonEdit;
    QPushButton* ButtonGiroRitenuta;
    QPushButton* ButtonRicerche;
    QPushButton* ButtonChiudi;
    QLineEdit* EditFiltroDataScadVers;
    QPushButton* ButtonFiltroDataScadVers;
    QPushButton* ButtonGiroRitenutaMassivo;
    void AbilitaControlli(bool on);
    void Inizializza() {}
    // Shows the row of the dataset (nothing for none).
    void MostraRiga(plat::Dataset* ds);

private:
    QTimer timerFornitore_;
};

// The edit form of a row.
class TFattRaEdit2Frame : public plat::Frame {
    Q_OBJECT
public:
    explicit TFattRaEdit2Frame(QWidget* parent = nullptr);
    TDataModuleContabF** ModuloContabile = nullptr;
    plat::Dataset* Registro = nullptr;
    std::map<QString, QLineEdit*> Campi;  // every field, by column name
    QLineEdit *EditCompensi, *EditIva, *EditRimborsi, *EditSommaNonSogg, *EditPercDaAssRiten, *EditPercRitAcconto,
        *EditPercEnasarco, *EditDataPagamento, *EditScadEnasarco, *EditID;
    QPlainTextEdit* MemoRagSoc;
    QPushButton* ButtonMemorizza;
    QPushButton* ButtonAnnulla;
    TStatoFattRa Stato = TStatoFattRa::Consultazione;

    // Clears the fields and shows the identifying data of the new row.
    void SettaPerInserimento(const QString& id);
    // Every field from the register's current row.
    void SettaPerEditazione();
    // Checks the fields and updates the row; false (the reason shown) when
    // not stored: nothing is deleted, the values stay as typed.
    bool Memorizza(const QString& id, TStatoFattRa stato);
    void EffettuaCalcoli();
    // A typed amount: thousand separators dropped, decimal comma; 0 for no number.
    static double EditToFloat(const QString& testo, bool* ok = nullptr);
    static QString EditFloatToStr(double v);
    void AbilitaControlli(bool on);
    void Inizializza() {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString valoreIngresso_;
    QTimer timerFornitore_;
};

// The search page: criteria and the current row beside them.
class TFattRaRicercheFrame : public plat::Frame {
    Q_OBJECT
public:
    explicit TFattRaRicercheFrame(QWidget* parent = nullptr);
    TDataModuleContabF** ModuloContabile = nullptr;
    QLineEdit *EditID, *EditDataFattura, *EditNumeroFattura, *EditFornitore, *EditScadenzaVers;
    QLabel* StaticFornitore;
    QLineEdit *EditID2, *EditNumeroFattura2, *EditFornitore2, *EditScadenzaVers2;
    QLabel* StaticFornitore2;
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi, *ButtonFornitore;
    // Appends the criteria (bound values) and their description.
    void AggiungiSQLCriteriDiRicerca(QString& sql, std::vector<std::pair<QString, QVariant>>& parametri,
                                     QString& descrizione) const;
    void AnnullaCriteriDiRicerca();
    void AbilitaControlli(bool on);
    void Inizializza() {}
    void MostraRiga(plat::Dataset* ds);

private:
    QTimer timerFornitore_, timerFornitore2_;
};

// The dialog of the identifying data of a new row.
class TFattRaInsForm : public plat::Dialog {
    Q_OBJECT
public:
    TFattRaInsForm(QWidget* owner, TDataModuleContabF** moduloContabile);
    TDataModuleContabF** ModuloContabile;
    TEditData* EditDataFatt;
    QLineEdit* EditNFatt;
    QLineEdit* EditRata;
    QLineEdit* EditCodiceFornitore;
    QPlainTextEdit* StaticRagSocFornitore;
    QPushButton* ButtonFornitore;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    double PercDaAssRitenuta = 0, PercRitenuta = 0, PercEnasarco = 0;
    QDate DataFattura() const;
    QString NumeroFattura() const;
    QString Fornitore() const;
    qint32 Rata() const;
    void OkClick();

private:
    QTimer timerFornitore_;
};

class TFattRaForm : public plat::Form {
    Q_OBJECT
public:
    TFattRaForm(QWidget* owner, TDataModuleContabF** moduloContabile);
    ~TFattRaForm() override;

    // Narrows the register to the row with that ID; true when it is listed.
    bool SelezionaFattRa(const QString& id);

    TDataModuleContabF** ModuloContabile;
    TTabXForm* Contesto() const;
    QString IdCorrente;
    TStatoFattRa Stato = TStatoFattRa::Consultazione;

    QStackedWidget* NotebookFattRa;
    QStackedWidget* NotebookEdit;
    TFattRaEdit1Frame* FrameFattRaEdit1;
    TFattRaEdit2Frame* FrameFattRaEdit2;
    TFattRaRicercheFrame* FattRaRicercheFrame1;
    TZynGrid* GridFattRa;
    QWidget* PanelSelezione;
    QLineEdit* EditSelezione;
    QPushButton* ButtonAnnullaSelez;
    // The list reads on a transaction of its own: refreshing it takes a new
    // snapshot without ending the context's main transaction, which the
    // windows sharing the context keep their lists on.
    plat::Transaction TransazioneLista;
    plat::Query QueryFattRa;
    plat::DataSource SourceFattRa;
    QTimer TimerFiltro;

    // The giro commands call these when set (the giro component fills them).
    std::function<void(TFattRaForm&)> GiroRitenuta, GiroRitenutaMassivo;

    void SettaggioInterfaccia(TStatoFattRa stato);
    void SettaPagina(int pagina);
    void Memorizzazione();
    void AggiornaVisualizzazione();
    void ApriRegistro();
    // The register reopened and standing on that ID (when listed).
    void RiapriSu(const QString& id);
    QString IdRigaCorrente();

    void NuovoClick();
    void EditClick();
    void EliminaClick();
    void AnnullaClick();
    void AttivaSelezClick();
    void AnnullaSelezClick();
    void RitornaClick();
    void ChiudiRicercheClick();

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    bool keyPressed(QKeyEvent* e) override;

private:
    void inizializzazione();
    void preparaIstruzione();
    // Whether the user may write; a read-only profile consults.
    bool modificaAmmessa();
    bool ricercaGriglia_ = false;
    bool solaLettura_ = false;
};

} // namespace warf
