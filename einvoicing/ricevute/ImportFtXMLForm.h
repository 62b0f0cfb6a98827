#pragma once
// The import wizard of one received electronic invoice: the invoice read
// from its file and checked against the company, its document type, its
// supplier found (or created), the company's VAT codes of its lines, its
// articles, its instalments against the supplier's payment, a summary, and
// on "Conferma" the purchase invoice. Pages move only forward; nothing of
// the invoice is written before "Conferma".
#include "accounting/instalments/Scadenza.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "platform/ui/Form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace warf {

class TDataModuleLert;

class TImportFtXMLForm : public plat::Dialog {
    Q_OBJECT
public:
    TImportFtXMLForm(QWidget* owner, TDataModuleLert* dm, const QString& nomeFile);
    ~TImportFtXMLForm() override;

    // Blanks, points and commas removed, upper case.
    static QString PulisciCodice(const QString& testo);

    QTabWidget* PageControl1;

    // Page 1: the seller as read (feeds a new supplier), the buyer, the type.
    QLineEdit *MemoRagSoc, *EditPi, *EditCf, *EditIndirizzo, *EditCap, *EditCitta, *EditProvincia, *EditCodicePaese;
    QLabel *LabelCessionarioRagsoc, *LabelCessionarioCitta, *LabelCessionarioIndirizzo, *LabelCessionarioNCiv,
        *LabelCessionarioCAP, *LabelCessionarioProvincia;
    QLineEdit *EditTipoDocXML, *EditPercRitenutaAcc, *EditImportoRitenutaAcc, *EditCausaleRitenutaAcc;
    QComboBox* ComboBoxTipoDocVelmora;
    QTableWidget* DBGridFornitori;   // CODICE, RAGSOC, PI, CF, PIESTERA
    QLabel *LabelFornitoreBloccato, *LabelSenzaCodIva;
    // The selected supplier.
    QLineEdit *DBEditRagSoc, *DBEditContropartita, *DBEditCodIva, *DBEditPagamento;
    QLabel *StaticContropartitaFor, *StaticCodIvaFor, *StaticPagamentoFor;
    QPushButton *ButtonAssegnaContropartita, *ButtonAssegnaCodIva, *ButtonAssegnaPagamento, *ButtonEditaFornitore,
        *ButtonAnteprimaFE, *ButtonAvanti1;
    QGroupBox* GroupNuovoFornitore;
    QLineEdit *EditControPartitaAbituale, *EditCodIvaAbituale, *EditPagamentoAbituale;
    QLabel *StaticControPartita, *StaticCodIva, *StaticPagamento;
    QPushButton *ButtonControPartita, *ButtonCodIva, *ButtonPagamento, *ButtonCreaFornitore;
    QGroupBox* PanelDatiCassaPrev;
    QLabel *LabelCassaTipo, *LabelCassaAliquota, *LabelCassaImporto, *LabelCassaImponibile, *LabelCassaAliquotaIva,
        *LabelCassaNatura;

    // Page 2.
    QPlainTextEdit* MemoCodiciIVA;
    QLineEdit* EditCodIvaAlternativo;
    QPushButton *ButtonCodIvaAlternativo, *ButtonRipetiRiconoscimento;
    QGroupBox* GroupCodIvaCassa;
    QLineEdit* EditCodIvaCassaPrev;
    QPushButton *ButtonCodIvaCassa, *ButtonRiconosciCassa, *ButtonAvanti2, *ButtonChiudi2;

    // Page 3.
    QTableWidget* StringGridArticoli;
    QPushButton *ButtonAvanti3, *ButtonChiudi3;

    // Page 4.
    QLineEdit *EditModalitaPagamento, *EditCodicePagamentoFor, *EditDescrizionePagamentoFor, *EditModalitaPagamentoFor,
        *EditPagamentoEsitoConfrontoScadenze;
    QPlainTextEdit *MemoScadenze, *MemoScadenzeVelmora;
    QLabel* ImageAttenzione;
    QGroupBox* PanelPagamentoDiscrepanze;
    QLabel* LabelDiscrepanze;
    QButtonGroup* RadioGroupPagamentoDiscrepanze;   // ids 0, 1, 2
    QPushButton *ButtonAvanti4, *ButtonChiudi4;

    // Page 5.
    QPlainTextEdit* MemoListaArticoli;
    QPushButton *ButtonConferma, *ButtonChiudi5;

    TFTE_Documento Documento;
    int IDImportato = -1;
    bool Letto() const { return letto_; }

    // The steps, public for the tests' sake as the buttons call them.
    void CaricaFornitore();
    void ButtonAvanti1Click();
    void AvviaRiconoscimento();
    void ButtonRipetiRiconoscimentoClick();
    void ButtonRiconosciCassaClick();
    void ButtonCodIvaAlternativoClick();
    void ButtonCodIvaCassaClick();
    void ButtonAvanti2Click();
    void CaricaRiconoscimentoArticoli();
    void ButtonAvanti3Click();
    void CaricaRiconoscimentoRiepilogo();
    void RadioGroupPagamentoDiscrepanzeClick();
    void ButtonAvanti4Click();
    void CaricaConfermaRiepilogo();
    void ButtonConfermaClick();
    void ButtonAssegnaCodIvaClick();
    void ButtonAssegnaPagamentoClick();
    void ButtonAssegnaContropartitaClick();
    void ButtonEditaFornitoreClick();
    void ButtonAnteprimaFEClick();
    void ButtonCreaFornitoreClick();

    // The selected supplier's code, empty without one.
    QString FornitoreSelezionato() const;
    const ArrayOfScadenze& ScadenzeFattura() const { return scadenzeFattura_; }
    const ArrayOfScadenze& ScadenzeFornitore() const { return scadenzeFornitore_; }

protected:
    bool canClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDataModuleLert* dm_;
    QString nomeFile_;
    bool letto_ = false, chiuso_ = false, paginaPermessa_ = false;
    QString fornitore_;
    // The purchase invoices of this supplier, date and number when the user
    // was told "Documento già acquisito" (or not).
    qint64 acquisitiVisti_ = 0;
    int codIvaAbituale_ = -1;
    QString prioritari_;
    QString contropartitaFor_, codIvaFor_, pagamentoFor_;
    ArrayOfScadenze scadenzeFattura_, scadenzeFornitore_;
    QString modalitaFornitore_;
    QTimer timerContropartita_, timerCodIva_, timerPagamento_, timerFor_;

    void mostraPagina(int pagina);
    void log(const QStringList& righe);
    void controlliIdentita();
    // A file over the schema's lengths named field by field: refused when
    // its number is too long to be stored, else imported only when the user
    // says Yes (default No). True when the wizard goes on.
    bool LunghezzeAccettate();
    void proponiTipoDocumento();
    void mostraFornitoreSelezionato();
    void aggiornaDescrizioniFornitore();
    QString decodificaConto(const QString& codice);
    QString descrizionePagamento(const QString& codice);
    QString descrizioneCodIva(const QString& codice, bool* trovato = nullptr);
    QString ricercaCodIva(const QString& inizio);
    QString ricercaPagamento(const QString& inizio);
    QString ricercaConto(const QString& inizio);
    bool aggiornaFornitore(const QString& colonna, const QVariant& valore);
    QString propostaCodiceIVA();
    void salvaChiusura();
};

// Registers the wizard as the invoice editor's "TImportFtXMLForm":
// Valori["NomeFile"] the file; Scelto with Valori["IDFattura"] the new
// purchase invoice when it closed after "Conferma".
void RegistraImportFtXML();

} // namespace warf
