#pragma once
// What the rows frames of the document editors build and show alike: the
// controls every one of them has (read-only boxes, the read-only reason,
// the moves between rows, the agent and notes of the current row, the
// phrase buttons, the fields in columns under their captions), and the
// frame over the rows of one loaded document (TTestoDocumento) that shows
// its header, keeps the five totals under the rows up to date while rows
// are typed, and runs the row commands and the read-only state the
// editor skeleton asks for. A kind's frame lays out its own fields and
// buttons with these builders and adds its own steps.
#include <QFrame>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/rows/CampiRiga.h"
#include "platform/data/MemTable.h"

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace plat {
class DBComboBox;
class DBEdit;
class DBMemo;
class DataSource;
}

namespace warf {

class TModelloRighe;
class TTestoDocumento;

// ---- Builders of the controls of a rows frame.

// A read-only box that never takes the focus.
QLineEdit* CasellaLettura(QWidget* parent, const char* nome);
// The reason the rows are read-only (LabelSolaLettura): red and bold,
// hidden until there is one.
QLabel* EtichettaSolaLettura(QWidget* parent);

// The moves between rows, "|<", "<", ">" and ">|", appended to `riga`;
// they stay enabled on read-only rows.
struct TSpostamentiRiga {
    QPushButton *Primo = nullptr, *Precedente = nullptr, *Successivo = nullptr, *Ultimo = nullptr;
};
TSpostamentiRiga CreaSpostamentiRiga(QWidget* parent, QBoxLayout* riga);

// The agent of the current row (ComboAgente on AGENTE) and, hidden, the
// agents' codes beside it (ComboCodiceAgente).
plat::DBComboBox* CreaAgenteRiga(QWidget* parent, plat::DataSource* righe, QComboBox*& codici);
// The notes of the current row (MemoNote on NOTE), 80 pixels high at most.
plat::DBMemo* CreaNoteRiga(QWidget* parent, plat::DataSource* righe);
// The six phrase buttons PersButton1..6 reading "...", each placed by
// `metti` with its index.
void CreaPulsantiFrasi(QWidget* parent, QPushButton* (&frasi)[6], const std::function<void(QPushButton*, int)>& metti);

// The fields of the current row in the columns of a grid, each under its
// caption: a column as wide as the wider of the characters its field shows
// and its caption's text, neither growing past it.
class TColonneRiga {
public:
    // `carattere`: the width of one character of the fields.
    TColonneRiga(QGridLayout* griglia, int carattere) : griglia_(griglia), carattere_(carattere) {}
    // The caption above the field in the next column; `larghezzaTitolo`
    // is the width of the caption's text.
    void Aggiungi(QWidget* titolo, QWidget* campo, int caratteri, int larghezzaTitolo);
    // The next free column.
    int Colonna() const { return colonna_; }

private:
    QGridLayout* griglia_;
    int carattere_;
    int colonna_ = 0;
};

// The row number and the article fields of the current row with their
// caption buttons, as the order kinds lay them out.
struct TCampiArticoloRiga {
    plat::DBEdit *EditNRiga = nullptr, *EditCodiceArticolo = nullptr, *EditEstCod = nullptr,
                 *EditCodiceArticoloCliFor = nullptr, *EditDescrizione = nullptr, *EditUDM = nullptr,
                 *EditQuantita = nullptr, *EditPrezzo = nullptr, *EditSconto1 = nullptr, *EditSconto2 = nullptr,
                 *EditSconto3 = nullptr, *EditImporto = nullptr, *EditCodIVA = nullptr, *EditDataConsegna = nullptr;
    QPushButton *ButtonCodiceArticolo = nullptr, *ButtonEstCod = nullptr, *ButtonCodiceArticoloCliFor = nullptr,
                *ButtonDescrizione = nullptr, *ButtonUDM = nullptr, *ButtonQuantita = nullptr, *ButtonPrezzo = nullptr,
                *ButtonSconto1 = nullptr, *ButtonSconto2 = nullptr, *ButtonSconto3 = nullptr, *ButtonImporto = nullptr,
                *ButtonCodIVA = nullptr, *ButtonDataConsegna = nullptr;
};

// The information panel of the current row's article: its stock figures,
// the open orders and the customer's last sale.
struct TInfoArticoloRiga {
    QWidget* PanelInfo = nullptr;
    QLabel *ValInfoOrdinato = nullptr, *ValInfoOrdinatoCorrente = nullptr, *ValInfoOrdinatoFor = nullptr,
           *ValInfoDisponibili = nullptr, *ValInfoDifettosi = nullptr, *ValInfoUtile = nullptr,
           *ValInfoUltimoPrezzo = nullptr, *ValInfoUltimaData = nullptr;

    // The figures read "0", the last sale's price and date "N/A".
    void AzzeraInfo();
};

// A figure of the information panel: the value's name, its caption and
// where the value label goes.
struct TVoceInfo {
    const char* nome;
    const char* titolo;
    QLabel** valore;
};

// ---- The rows frame over a loaded document's rows.

class TFrameTestoDocumento;

// Many rows added one after the other (a file import): while it lives the
// running total is not summed over every row after each one and the
// company settings the article hook reads are read once; at its end the
// total is summed once and shown, the other totals reading "(Memorizza)"
// when it or a row's amount changed. Scopes may nest: the outermost one
// ends the addition.
class TAggiuntaRighe {
public:
    explicit TAggiuntaRighe(TFrameTestoDocumento& frame);
    ~TAggiuntaRighe();
    TAggiuntaRighe(const TAggiuntaRighe&) = delete;
    TAggiuntaRighe& operator=(const TAggiuntaRighe&) = delete;

private:
    TFrameTestoDocumento& f_;
    TTestoDocumento* testo_;
};

class TFrameTestoDocumento : public QFrame, public TRigheEditor {
    Q_OBJECT
public:
    // The frame named `nome`, its source and an empty stand-in for the rows
    // until the kind gives its own (preparaTesto).
    TFrameTestoDocumento(const char* nome, QWidget* parent);
    ~TFrameTestoDocumento() override;

    plat::DataSource* SourceTesto = nullptr;
    TModelloRighe* ModelloGriglia() const { return modello_; }
    // The rows may not be changed: the editor's state, or rows withheld.
    bool SolaLettura = false;

    // The controls every rows frame has; the kind places them.
    QLineEdit *EditDataDoc = nullptr, *EditNDoc = nullptr;
    QLabel* LabelSolaLettura = nullptr;
    QPushButton *ButtonPrimo = nullptr, *ButtonPrecedente = nullptr, *ButtonSuccessivo = nullptr,
                *ButtonUltimo = nullptr;
    // The close of the rows page: it follows the page, never the read-only state.
    QPushButton* ButtonChiudi = nullptr;
    QLabel *StaticTotImp = nullptr, *StaticTotIvato = nullptr, *StaticTotDoc = nullptr, *StaticQtaTot = nullptr,
           *StaticSerTot = nullptr;
    QLabel *LabelTotImp = nullptr, *LabelTotIvato = nullptr, *LabelTotDoc = nullptr, *LabelQtaTot = nullptr,
           *LabelSerTot = nullptr;
    QPushButton* ButtonNote = nullptr;
    plat::DBMemo* MemoNote = nullptr;

    // The totals of the stored rows into the labels.
    void RicalcolaTotaleIvato(const QString& id);
    // The current row's amount and the running total shown; the other
    // totals read "(Memorizza)" when it changed.
    void CalcolaImportoRiga();
    // The running total when every row is cleared (`tutte`) or before the
    // current row is deleted; the other totals read "(Memorizza)".
    void ConteggiaEliminazione(bool tutte);
    // Number formats of the price, discount, amount and commission columns.
    void FormattaVisualizzazioneCampi();
    // Enables the data fields and the buttons not tagged to stay enabled;
    // the close of the rows page keeps its state.
    void ControlliSolaLettura(bool abilita);

    // ---- TRigheEditor
    plat::MemTable& Righe() override;
    bool Memorizza(const QString& id) override;
    // No row is added, inserted or deleted while the rows are withheld.
    void NuovaRiga() override;
    void InserimentoRiga() override;
    void EliminaRigaCorrente() override;
    void ImpostaSolaLettura(bool solaLettura, const QString& motivo) override;

protected:
    // The kind's rows, made by the kind and living as long as it keeps
    // them: messages shown from this frame, the running total following a
    // deletion, the in-memory table prepared, the fields and a new grid
    // model on it, the number formats. Raises plat::DbError.
    void preparaTesto(TTestoDocumento& testo);
    TTestoDocumento* testoDocumento() const { return testo_; }

    // The header of the loaded document: its date and number.
    virtual void mostraTestata();
    // After a load (`caricate`: the stored rows were read): the header,
    // then the totals, or, for withheld rows, no totals and nothing that
    // can be typed. Answers `caricate`.
    bool mostraCaricamento(bool caricate);
    void mostraImponibile();
    void segnaDaMemorizzare();
    void mostraTotali();
    // The rows table is marked while the rows page is shown.
    void segnaPaginaRighe(bool attiva);

    // The moves between rows appended to `testata`.
    void creaSpostamenti(QBoxLayout* testata);
    // The strip over the rows, added to `pagina`: the document's date and
    // number, the party's name (`ragSoc`, named StaticRagSoc) taking the
    // room left, `primaDelMotivo`, the read-only reason, `dopoIlMotivo` and
    // the moves.
    void creaTestataRighe(QBoxLayout* pagina, QLabel*& ragSoc, std::initializer_list<QWidget*> primaDelMotivo = {},
                          std::initializer_list<QWidget*> dopoIlMotivo = {});
    // The five totals (named "Static..." and "Label..."), for the kind to place.
    QLayout* creaTotali();
    // The notes of the current row under their caption (ButtonNote,
    // MemoNote, one of the data fields), for the kind to place.
    QBoxLayout* creaNote();
    // A field of the current row on the rows' column `dato`, numbers typed
    // with a decimal comma and aligned right; one of the data fields.
    plat::DBEdit* campoRiga(const char* nome, const char* dato, bool numero);
    // A field of the current row (see campoRiga) in the next column of
    // `colonne` under its caption button `bottone`, which never takes the
    // focus; the column fits the caption without its mnemonic.
    plat::DBEdit* campoColonna(TColonneRiga& colonne, const char* nome, const char* bottone, const QString& titolo,
                               const char* dato, bool numero, int caratteri, QPushButton*& pulsante);
    // The read-only row number ("N.", not a data field), then the article
    // fields from the code to the VAT code, captioned `titoloIVA`, in the
    // next columns of `colonne`.
    void creaCampiArticolo(TCampiArticoloRiga& c, TColonneRiga& colonne, const QString& titoloIVA);
    // The information panel into `info.PanelInfo`: each of `voci`, in its
    // order, a caption and a value aligned right (as wide as a date at
    // least when `larghezzaData`). Answers the panel's grid, for the kind
    // to add to.
    QGridLayout* creaPannelloInfo(TInfoArticoloRiga& info, std::initializer_list<TVoceInfo> voci, bool larghezzaData);
    // The row fields of an order kind and what their handler's policy is
    // on both order kinds: the fields by name without the agent's code box
    // (out of the handler on order rows) and with the totals' labels; the
    // settings through `tabX`, the party `tipoCliFor` (a member of the kind, read when asked) and `codicePersona`,
    // the rows' decimals, idle and read-only while the frame is or the rows
    // are withheld, the article hook `aggancia`, the row's amount, the
    // code's focus and the new row of this frame. The kind adds its own.
    std::pair<TCampiRiga, TPoliticaCampiRiga> campiRigaOrdine(std::function<QString(const QString&, bool)> tabX,
                                                              const QString& tipoCliFor, std::function<QString()> codicePersona,
                                                              std::function<bool()> aggancia);
    // A click on each caption takes the focus to its field when it can have it.
    void fuocoDaDidascalie(std::initializer_list<std::pair<QPushButton*, QWidget*>> didascalie);
    // A changed factor of the amount recomputes it, and the running total,
    // as the user leaves its field.
    void ricalcolaDopo(std::initializer_list<plat::DBEdit*> fattori);
    // The grid shows the rows' read-only state, follows the current row,
    // and a click on a row makes it current.
    void legaGriglia(QTableView& griglia);
    // The kind's destructor calls it first: the frame's helpers go
    // (Aiutante.h), the data fields no longer call the frame, the source
    // and the model let go of the rows.
    void smonta();

    TModelloRighe* modello_ = nullptr;
    // The data fields, enabled together.
    QList<QWidget*> campi_;
    // The rows grid the frame was personalised for.
    QTableView* griglia_ = nullptr;

private:
    friend class TAggiuntaRighe;
    TTestoDocumento* testo_ = nullptr;
    TTotaliRiga totali_;
    plat::MemTable vuota_;
};

} // namespace warf
