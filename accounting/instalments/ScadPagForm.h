#pragma once
// The instalments of one document (a sales invoice or credit note, a
// purchase invoice, a customer or a supplier order) in a modal window: the
// document as the caller describes it, its stored instalments, their
// generation from the payment term, row editing, and the save that rewrites
// the document's instalments in one transaction of its own. The window
// closes with OK only after a successful save.
#include <QDate>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <map>

#include "accounting/instalments/Scadenza.h"
#include "framework/context/DirittiUtente.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleScadPagF;
class TTabXForm;

// The document kinds and the table that keeps their instalments.
enum TTipoScadPag : quint8 {
    tspFatturaCliente = 0,    // SCADCLI
    tspFatturaFornitore = 1,  // SCADFOR
    tspOrdineCliente = 2,     // SCADCLIO
    tspOrdineFornitore = 3,   // SCADFORO
};

// The document whose instalments the window shows, as the caller fills it.
struct TScadPagInfo {
    quint8 Tipo = tspFatturaCliente;
    QDate DataDocumento;
    QString NDocumento;
    QString Linea;                   // empty: none
    qint32 ID = 0;                   // 0: none
    QString TipoDocumento;           // "NC" credit note, other text invoice, empty: no choice shown
    QString CodicePersona;
    QString TipoPersona;             // "F" supplier, otherwise customer ("C")
    qint32 CodicePagamento = 0;      // PAGAMENT.CODICE, 0 none
    qint32 TipoPagamento = 0;        // TIPIPAG.CODICE, 0 none
    qint32 CodiceBanca = 0;          // the payer's bank, 0 none
    QString DescrizioneBanca, ABI, CAB, NContoCorrente;
    double TotaleIVA = 0;
    double TotaleDocumento = 0;      // the amount to be paid
    QDate DecorrenzaPagamento;       // invalid or 30/12/1899: from the payment term
    qint32 NostraBanca = 0;          // our bank proposed for the instalments, 0 none

    // The record from the values of a registry request (the keys the order
    // editors send: "Tipo", "DataDocumento", "NDocumento", "Linea", "ID",
    // "TipoDocumento", "CodicePersona", "TipoPersona", "CodicePagamento",
    // "TipoPagamento", "CodiceBanca", "DescrizioneBanca", "ABI", "CAB",
    // "NContoCorrente", "TotaleIVA", "TotaleDocumento",
    // "DecorrenzaPagamento", "NostraBanca"). Codes that are no whole number
    // read as 0.
    static TScadPagInfo DaValori(const std::map<QString, QVariant>& valori);
};

class TScadPagForm : public plat::Dialog {
    Q_OBJECT
public:
    // Builds the window on a data module of its own (created on the
    // context, freed with the window) and loads the document's instalments.
    TScadPagForm(QWidget* owner, TTabXForm** tabX, const TScadPagInfo& info);
    ~TScadPagForm() override;

    TScadPagInfo Info;
    TDataModuleScadPagF* ModuloScadenze() const { return modulo_; }
    QDate Decorrenza;                  // the start date in use
    bool CodPersAlternativo = false;   // company parameter AbilitaCodPersAlternativo
    QString CIN, CodiceIBAN;           // of the person's register

    // The rows: NRata, DataScadenza, Importo, CodiceNsBanca, Note,
    // EmessaRichPagamento, Pagato, Contabilizzato, ID_Contabilizzato,
    // Contabilizzato_Ins, ID_Contabilizzato_Ins, Contabilizzato_PagIns,
    // ID_Contabilizzato_PagIns, ID_Giro_Effetto_A_Banca.
    plat::MemTable TabScadenze;
    QTableView* GridScadenze = nullptr;

    // The document.
    QLineEdit *EditDataDocumento, *EditNDocumento, *EditLinea, *EditIDDocumento;
    QGroupBox* RadioTipoDoc;
    QRadioButton *RadioFattura, *RadioNotaCredito;
    QPushButton* ButtonPersona;
    QLineEdit *EditCodicePersona, *EditRagSoc, *EditCIN, *EditCodiceIBAN, *EditCodicePersonaAlternativo;
    QLabel* LabelCodicePersonaAlternativo;
    QLineEdit *EditCodicePagamento, *EditDescrizionePagamento, *EditTipoPagamento, *EditDescrizioneTipoPagamento;
    QLineEdit *EditCodiceBanca, *EditDescrizioneBanca, *EditABI, *EditCAB, *EditNContoCorrente;
    QLineEdit *EditTotaleIVA, *EditTotaleDocumento, *EditDecorrenza;

    // Our bank of the generation and of the current row.
    QPushButton *ButtonNsBanca1, *ButtonNsBanca2;
    QLineEdit *EditNsBanca1, *EditNsBancaDescr1, *EditNsBanca2, *EditNsBancaDescr2;
    QTimer TimerNsBanca1, TimerNsBanca2;

    // The current row.
    QPushButton *ButtonNRata, *ButtonDataScadenza, *ButtonImporto, *ButtonNote;
    QLineEdit *EditNRata, *EditDataScadenza, *EditImporto;
    QPlainTextEdit* MemoNote;
    QCheckBox *CheckEmessaRichPag, *CheckContabilizzato, *CheckContabIns, *CheckContPagIns;
    QGroupBox* RadioPagato;
    QButtonGroup* GruppoPagato;
    QLineEdit *EditIDContabilizzato, *EditIDContabIns, *EditIDContPagIns, *EditIDGiroEffettoBanca;
    QLabel* LabelIDGiroEffettoBanca;

    QPushButton *ButtonGeneraScadenze, *ButtonNuovo, *ButtonElimina, *ButtonAzzeraTutto, *ButtonMemorizza,
        *ButtonAnnulla, *ButtonOk, *ButtonCancel;

    // Computes the instalments from the payment term and loads them, after
    // the question (no question and nothing done when rows are there).
    void GeneraScadenze();
    // Appends one row per instalment.
    void CaricaScadenze(const ArrayOfScadenze& scadenze);
    // Editing rows (the row's bank box shown) or choosing the generation's
    // bank (its box shown, rows read-only).
    void AbilitaInserimento(bool abilita);
    bool InserimentoAbilitato() const { return inserimento_; }

    void ButtonGeneraScadenzeClick();
    void ButtonNuovoClick();
    void ButtonEliminaClick();
    void ButtonAzzeraTuttoClick();
    void ButtonMemorizzaClick();
    void ButtonAnnullaClick();
    void ButtonOkClick();
    void ButtonCancelClick();
    void ButtonNsBanca1Click();
    void ButtonNsBanca2Click();
    void EditNsBanca1Change();
    void EditNsBanca1Exit();
    void TimerNsBanca1Timer();
    void EditNsBanca2Change();
    void EditNsBanca2Exit();
    void TimerNsBanca2Timer();

    // The text a grid cell shows (row and column of the grid).
    QString TestoCella(int riga, int colonna) const;

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    void costruisci();
    void preparaTabella();
    void mostraDocumento();
    void TabScadenzeAfterOpen();
    // The current row into the row's controls, and back (checked; a wrong
    // value is told and stops the post).
    void caricaPannello();
    void scriviPannello();
    void pannelloModificato();
    void abilitaPannello();
    // Posts a pending row edit; false when it was refused.
    bool postaRiga();
    void rinumera(int da);
    // The bank search from the edit's text; the chosen code goes in.
    void cercaBanca(QLineEdit* edit, bool riga);
    // The bank of the edit decoded into the description; with `avvisa` a
    // code that does not decode is told.
    void decodificaBanca(QLineEdit* edit, QLineEdit* descrizione, bool avvisa);
    bool salva();
    template <class F>
    void gestore(F&& f);

    TDataModuleScadPagF* modulo_ = nullptr;
    plat::DatasetModel* modello_ = nullptr;
    bool inserimento_ = false;
    TDirittiUtente diritti_;  // the user's rights, read when the window opens
    bool caricando_ = false;
    // The pending row edit holds what the row's controls show.
    bool pannello_ = false;
};

} // namespace warf
