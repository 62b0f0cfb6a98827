#pragma once
// The fields of the current row a row editor frame shows above its rows
// grid, and what every row editor does with them: the buttons and labels
// of the frame, the set-up of the phrase buttons and agent lists, the
// number formats of the row columns, the article steps' hooks on the
// fields, the Enter sequence of the fields, and the handlers on leaving
// and changing them (band price proposal and sale-unit warning on leaving
// the quantity, the changed price or discount, the VAT code display, the
// agent's commission and its display, leaving a grid column).
// Each editor fills a TCampiRiga with its controls and a TPoliticaCampiRiga
// with what differs between document kinds; the bodies live here once.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <initializer_list>
#include <memory>

class QComboBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plat {
class DBComboBox;
class DBEdit;
class DBMemo;
class Database;
class MemTable;
class Transaction;
}

namespace warf {

class TArticoloRiga;
class TDataModuleLert;
class TRigheDocumento;
class TRitardoDecodifica;
class TSequenzaInvio;
struct TArticolo;
struct TListeInvio;
struct TTotaliRighe;

// The property of a frame's button; 1: it stays enabled while the rows are read-only.
inline constexpr const char* kTagPulsanteRiga = "tag";
QPushButton* PulsanteRiga(QWidget* parent, const char* nome, const QString& testo, int tag = 0);
QLabel* EtichettaRiga(QWidget* parent, const char* nome, const QString& testo = QString());

// Article code and extension typed in upper case.
class TMaiuscolo : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override;
};

// A row field that takes at most `caratteri` typed characters while its
// column may hold a longer text: a longer text shown as stored stays as it
// is until it is typed over, and typing can only make it shorter. With
// `maiuscolo` typed letters become upper case.
class TLunghezzaDigitata : public QValidator {
public:
    TLunghezzaDigitata(plat::DBEdit* campo, int caratteri, bool maiuscolo = false);
    State validate(QString& input, int&) const override;

private:
    plat::DBEdit* campo_;
    // The field's text before the change being validated (the field holds
    // the new one meanwhile).
    QString prima_;
    int caratteri_;
    bool maiuscolo_;
};

// "#,##0" with `decimali` decimals ("#,##0.00" for 2).
QString FormatoDecimali(int decimali);
// The columns of the rows shown with the number format (empty when null).
void FormattaColonne(plat::MemTable& righe, std::initializer_list<const char*> colonne, const QString& formato);
// A row discount typed above 100 (SCONTO, SCONTO2, SCONTO3), which would
// turn the row's amount negative, is refused with kScontoOltreCento.
void LimitaSconti(plat::MemTable& righe);
extern const QString kScontoOltreCento;

// The first six phrases (FRASI by code) on the six phrase buttons, their
// codes into `codici`; the buttons without a phrase show "...". The agents
// by description with an empty first item, their codes alongside.
void CaricaFrasiEAgenti(plat::Database& db, plat::Transaction& tr, QPushButton* const (&frasi)[6], QStringList& codici,
                        plat::DBComboBox& agenti, QComboBox& codiciAgenti);

// The data fields enabled or not, and every button of the frame not tagged
// to stay enabled with them.
void AbilitaCampiRiga(QWidget& frame, const QList<QWidget*>& campi, bool abilita);

// The five totals under the rows: the value labels LabelTotImp,
// LabelTotIvato, LabelTotDoc, LabelQtaTot, LabelSerTot with their captions
// "Tot. Imp.:", "Tot. Ivato:", "Tot. Doc.:", "Quantità totale doc.:",
// "Totale seriali:", named "Static" + the value's name after "Label"
// (StaticTotImp) or the value's name + "Titolo" (LabelTotImpTitolo).
struct TTotaliRiga {
    QLabel* Titolo[5] = {};
    QLabel* Valore[5] = {};
    // The totals but the taxable one read "(Memorizza)": the rows changed
    // since they were stored.
    void SegnaDaMemorizzare() const;
    // The five values empty.
    void Svuota() const;
    // The totals of the stored rows: the VAT-inclusive and document totals
    // as `importo` writes them, the quantity rounded to `decimaliQuantita`,
    // the count of serials.
    void MostraMemorizzati(const TTotaliRighe& totali, const std::function<QString(double)>& importo,
                           int decimaliQuantita) const;
};
// A total as the rows pages show it: plain decimal text with the decimal
// comma and no thousands separator, never in exponent form however large.
QString TestoTotaleRighe(double valore);
enum class TNomiTitoli { Static, Titolo };
QLayout* CreaTotaliRiga(QWidget& frame, TNomiTitoli nomi, TTotaliRiga& totali);

// Writes every row back (TRigheDocumento::Memorizza) and shows what went
// wrong: the warning of a value its column cannot take, or "Errore interno
// durante il salvataggio del testo" with the cause; false then, the rows
// left as typed.
bool MemorizzaRigheConMessaggi(TRigheDocumento& righe, const QString& id, QWidget* genitore);

// The article of the current row may take another code after its code
// field changed: with the field empty, on a row being inserted, on a row in
// edit whose stored code is empty or whose code was freed for a new one;
// never while browsing (the stored article of a row stays).
bool ArticoloModificabileDopoCambio(const QString& testoCodice, bool inInserimento, bool inModifica,
                                    const QString& codiceMemorizzato, bool codiceLiberato);

// The controls of the current row; a control a frame does not have stays null.
struct TCampiRiga {
    plat::DBEdit *Codice = nullptr, *Estensione = nullptr, *Codice2 = nullptr, *Descrizione = nullptr, *UDM = nullptr,
                 *Quantita = nullptr, *Prezzo = nullptr, *Sconto1 = nullptr, *Sconto2 = nullptr, *Sconto3 = nullptr,
                 *Importo = nullptr, *CodIva = nullptr, *DataConsegna = nullptr, *PercProvvigione = nullptr;
    plat::DBComboBox* Agente = nullptr;
    // The hidden field of the row's agent code: when given, its change (the
    // agent written) gives the commission, else the agent list's.
    QLineEdit* CodiceAgente = nullptr;
    plat::DBMemo* Note = nullptr;
    // The document date as shown, by which articles are priced.
    QLineEdit* DataDocumento = nullptr;
    QPushButton* ButtonCodice = nullptr;
    // The second code's caption; null when the frame has none.
    QPushButton* ButtonCodice2 = nullptr;
    // Read-only displays: labels or read-only line edits.
    QWidget *StaticAliquota = nullptr, *StaticDescrCodIVA = nullptr, *StaticProvvigione = nullptr;
    // Marked "(Memorizza)" when the row's VAT code changed.
    QLabel *LabelTotIvato = nullptr, *LabelTotDoc = nullptr;
    // The second code takes part in the Enter sequence (after the extension).
    bool Codice2InSequenza = false;
};

// The controls of a frame that names them as the invoice and order frames
// do (EditCodiceArticolo, EditEstCod, EditCodiceArticoloCliFor,
// EditDescrizione, EditUDM, EditQuantita, EditPrezzo, EditSconto1..3,
// EditImporto, EditCodIVA, EditDataConsegna, EditPercProvvigione,
// ComboAgente, EditAgente, MemoNote, EditDataDoc, ButtonCodiceArticolo,
// ButtonCodiceArticoloCliFor, StaticAliquota, StaticDescrCodIVA,
// StaticProvvigione); a control the frame lacks stays null. The second
// code, when `codice2`, takes part in the Enter sequence.
TCampiRiga CampiRigaPerNome(QWidget& frame, bool codice2);

// The article code box `codice` takes 30 characters with the work cycles'
// long codes ("TipoLavorazioni" on, "TipoArtDistLav" "A"), else 20; with
// "ArticoloMaiuscoloTestoDoc" on it and `estensione` turn what is typed to
// capitals. Settings through `tabX` (name, per user).
void ImpostaCodiceArticolo(QLineEdit& codice, QLineEdit& estensione,
                           const std::function<QString(const QString&, bool)>& tabX);

// What differs between the editors of the document kinds. An empty step does nothing.
struct TPoliticaCampiRiga {
    // A company setting by name (per user when asked).
    std::function<QString(const QString& nome, bool perUtente)> TabX;
    // "C" for a customer's document, "F" for a supplier's.
    std::function<QString()> TipoCliFor;
    std::function<QString()> CodiceCliente;
    // The decimals prices and quantities are compared and shown with.
    std::function<int()> Decimali;
    // The Enter sequence is idle (a load in progress, rows read-only).
    std::function<bool()> Sospesa;
    // A load is in progress: the change handlers are idle.
    std::function<bool()> Caricamento;
    // The rows are read-only: leaving a grid column does nothing.
    std::function<bool()> SolaLettura;
    // Links the article of the code and extension fields to the current row.
    std::function<bool()> AgganciaArticolo;
    std::function<void()> CalcolaImporto, FocusCodice, NuovaRiga;
    // The code field was left.
    std::function<void()> UscitaCodice;
    // Asks the commission of the current row (a changed price or discount
    // with "ForzaProvvigione" on, customers only).
    std::function<void()> ForzaProvvigione;
    // The row's agent gives its commission (rows page shown, customer document).
    std::function<bool()> AgentiInRighe;
    // The band proposal on leaving the quantity granted free goods
    // (threshold above 0): the gift row after the current one.
    std::function<void(const TArticolo&)> Omaggio;
    // The article chain of the row after a changed quantity.
    std::function<void(const TArticolo&)> Catena;
};

class TGestoreCampiRiga : public QObject {
    Q_OBJECT
public:
    TGestoreCampiRiga(QWidget& frame, TRigheDocumento& righe, TDataModuleLert& modulo, const TCampiRiga& campi,
                      TListeInvio liste, TPoliticaCampiRiga politica);
    ~TGestoreCampiRiga() override;

    TSequenzaInvio& Sequenza() { return *sequenza_; }
    const TCampiRiga& Campi() const { return campi_; }
    TRitardoDecodifica* TimerCodIVA() const { return timerCodIva_; }

    // The article steps on these fields: the document date, the code lock,
    // the code text, the amount, the focus moves and the code fields shown
    // editable or not.
    void CollegaArticolo(TArticoloRiga& articolo);

    // ---- Field handlers (guarded by the caller's event path).
    // Leaving the extension links the article unless the sequence's link list names it.
    void UscitaEstensione();
    // Leaving the quantity: the band proposal (customers, unless the link
    // list names the quantity), the sale-unit warning, the free goods, the
    // article chain when the quantity changed, the row amount.
    void UscitaQuantita();
    // Leaving the price or a discount with the text it had on entry.
    void UscitaPrezzoSconto(const QString& colonna, const QString& ingresso);
    void UscitaCodIva(const QString& ingresso);
    // The VAT code field changed (typed, another row, a load): its labels
    // emptied and decoded again once the changes end.
    void CambioCodIva();
    // Rate and short description of the row's VAT code beside its field;
    // an unknown code leaves them as they were.
    void DecodificaCodIva();
    // The agent's commission into a row whose commission is empty or "0".
    void CambioAgente();
    // The commission amount beside the commission field.
    void CambioProvvigione();
    // The window's rows grid left a column.
    void UscitaColonnaGriglia(const QString& colonna);

    // The code field changed: locks or frees the article of the current row
    // (ArticoloModificabileDopoCambio), unless the user's
    // "DisFreezeCodTestoDoc" is on (read once). The stored code is the one the current
    // row had when it became current.
    void CambioCodiceArticolo(TArticoloRiga& articolo, bool codiceLiberato);
    // Keeps the stored code of the current row from now on (once, before
    // the first CambioCodiceArticolo).
    void SeguiCodiceMemorizzato();
    const QString& CodiceMemorizzato() const { return codiceMemorizzato_; }

    // The band price of the article of the code and extension fields for
    // the row's quantity and agent; a row without a price (below 0,0000001)
    // takes it with its three discounts when the band gives one. The row
    // amount is recomputed. Answers the band's price, also when not written
    // (0 when none).
    double OttieniPrezzoRiga();

private:
    QString valore(const char* colonna) const;
    QString valore(const QString& colonna) const;
    // The quantity column of the kind's rows.
    const QString& colonnaQuantita() const;
    QLineEdit* campoDi(const QString& colonna) const;

    QWidget& frame_;
    TRigheDocumento& righe_;
    TDataModuleLert& modulo_;
    TCampiRiga campi_;
    QStringList& decodifica_;
    TPoliticaCampiRiga pol_;
    std::unique_ptr<TSequenzaInvio> sequenza_;
    TRitardoDecodifica* timerCodIva_ = nullptr;
    QString codiceMemorizzato_;
    void ricordaCodiceMemorizzato();
    // The user's "DisFreezeCodTestoDoc", read at the first code change.
    int senzaBlocco_ = -1;
};

} // namespace warf
