#pragma once
// The second page of an invoice: withholding tax and ENASARCO with the
// total to pay, the currency and its conversion, the two free values, the
// letter of intent, the reference invoice and the notes with their tags;
// and the dialog that computes an effective withholding percentage.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "framework/db/ErroreSql.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// ---- the rules of a percentage and its amount

// The amount of a percentage on the net goods, while the amount is 0.
// Returns the amount to show (the one given when it is not 0).
double ImportoDaPercentuale(double percentuale, double importo, double netto);
// The percentage of an amount on the net goods, while the percentage is 0
// and the net goods exceed 0.001; rounded to `decimali`.
double PercentualeDaImporto(double percentuale, double importo, double netto, int decimali);
// Document total less ENASARCO and withholding, rounded to 2 decimals.
double TotaleDaPagare(double totaleDocumento, double enasarco, double ritenuta);
// Withholding percentage on a taxable share, rounded to 2 decimals.
double PercentualeRitenutaEffettiva(double ritenuta, double imponibile);

// The text that explains the discount or surcharge on the total to pay.
QString TestoAiutoScontoMaggiorazione();

// ---- the store of the page and the currency conversion

// A conversion of prices and charges by the rate: multiplied into the
// currency (`versoValuta`), divided back into the base currency.
struct TConversioneValuta {
    double Cambio = 0;
    bool VersoValuta = true;
};
// Writes the header columns `colonne` (names and bound values) of the
// invoice and, with `conversione`, its five charges and the prices and
// amounts of its rows (rounded to the warehouse decimals) and its totals,
// all on the context's main transaction, committed once. Any failure rolls
// all of it back and gives false with the message shown: the invoice stays
// as it was.
bool SalvaPagina2Fattura(TDataModuleLert* modulo, const QString& id, bool acquisto, const ParametriSql& colonne,
                         const std::optional<TConversioneValuta>& conversione);

// ---- "% Rit. Acc." helper dialog

class TPercRitAccForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TPercRitAccForm(QWidget* parent = nullptr);
    // OK's checks, in order; false after the warning (focus on the field).
    bool Verifica();
    double Risultato() const;

    QLineEdit *EditPercentualeRitenuta, *EditPercentualeImponibile;
    QPushButton *ButtonOk, *ButtonCancel;
};

// ---- the dialog

class TPagina2FTForm : public plat::Dialog {
    Q_OBJECT
public:
    TPagina2FTForm(QWidget* owner, TDataModuleLert* modulo, const QString& id, bool acquisto);

    TDataModuleLert* ModuloDoc;
    TTabXForm* Contesto;
    QString ID;
    bool Acquisto;
    QString TabellaTestata, TabellaRighe;
    bool ContabilitaInterna = false, RighePresenti = false, ScadenzePresenti = false, MostraInValutaCaricato = false;
    double TotaleDocumento = 0, TotDaPagareCaricato = 0, Oneri = 0, TotaleMerce = 0;
    QString TipoFattura;   // FATTURANOTACREDITO of the type
    QString CodiceCliente, NDocumento;
    QDate DataDocumento;

    // Field handlers.
    void EditPercRitAccExit();
    void EditRitAccExit();
    void EditPercENASARCOExit();
    void EditENASARCOExit();
    void ComboDivisaExit();
    void ButtonPercRitAccClick();
    void ButtonCausaleXMLClick();
    void ButtonElementiRettificatiClick();
    void ButtonTD16Click();
    void ButtonPercOneriClick();
    void ButtonFatturaRifClick();
    void EditIDFatturaRifChange();
    // "&Frasi Note": the phrase picked is appended to the notes.
    void ButtonFrasiNoteClick();
    // Appends the phrase `codice` to the notes, a line for each of its
    // lines, its customer, date and number tags filled from the invoice.
    void AggiungiFraseNote(const QString& codice);
    // "Rif. Lettera es." and "Data prot. es.": the summary of the
    // customer's letters of intent at the invoice date (sales invoices).
    void ButtonRiepilogoEsClick(QLineEdit* campo);
    void ButtonAiutoScontoClick();
    // The hidden ENASARCO VAT code: its search, and its description shown
    // 200 ms after the last change.
    void ButtonCodIvaEnasarcoClick();
    void EditCodIvaEnasarcoChange();
    void TimerIvaEnasarcoTimer();
    // OK: checks, then the store; false after the message.
    bool Conferma();

    QLineEdit *EditNettoMerce, *EditPercRitAcc, *EditRitAcc, *EditPercENASARCO, *EditENASARCO, *EditTotDoc,
        *EditTotDaPagare, *EditRifLettEs, *EditDataProtEs, *EditCambio, *EditScontoMaggiorazione, *EditInfo1, *EditInfo2,
        *EditCodIvaEnasarco, *EditDescrIvaEnasarco, *EditIDFatturaRif, *EditFatturaRif;
    QComboBox *ComboCauPagRitAcc, *ComboDivisa;
    QStringList ComboCodiceDivise, ComboCambioDivise;
    QCheckBox* CheckMostraInValuta;
    QPlainTextEdit* MemoNote;
    QPushButton *ButtonPercRitAcc, *ButtonFatturaRif, *ButtonCancellaFatturaRif, *ButtonCausaleXML,
        *ButtonElementiRettificati, *ButtonTD16, *ButtonPercOneri, *ButtonOk, *ButtonCancel;
    QPushButton *ButtonFrasiNote, *ButtonAiutoSconto, *ButtonRifLettEs, *ButtonDataProtEs, *ButtonCodIvaEnasarco,
        *ButtonRitAccAvanzate;
    QTimer TimerIvaEnasarco;

    // The electronic invoice, read only (sales invoices).
    QGroupBox* GrupFTElettronica;
    QLineEdit *EditProgrInterno, *EditOpGenerazFileCodice, *EditOpGenerazFileNome, *EditProgrPortale, *EditZipTrasmesso,
        *EditOpTrasmissioneCodice, *EditOpTrasmissioneNome, *EditLivelloRipetizioniExpXML, *EditLivelloInvioEsterno;
    QCheckBox* CheckFatturaGenerataDaProcEst;
    QLabel* LabelInfoFTElettronica;

private:
    void leggi();
    QGroupBox* creaPannelloFTElettronica();
    // The name of the user `codice` shows (empty when it names none).
    QString nomeOperatore(const QString& codice);
    // The text of a tag the user gives; nothing on cancel.
    std::optional<QString> chiediTesto(const QString& titolo, const QString& attuale);
    int decimali() const;
};

// Puts TPagina2FTForm in the registry of openers as Finestre::Pagina2FT:
// the invoice Codice, Valori["Acquisto"] and Valori["SolaLettura"].
void RegistraPagina2Fatture();

} // namespace warf
