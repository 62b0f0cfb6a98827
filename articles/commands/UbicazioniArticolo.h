#pragma once
// The two windows around the storage locations of a warehouse.
//
// The location list ("Lista ubicazioni") shows where one article lies in a
// warehouse and how much each location holds. Three uses:
// - the article look-up (article register, inventory repositioning): the
//   plain list of the stock rows or, with location management, the managed
//   list by picking weight, with the stock outside every location as one
//   virtual row when "AbilitaNonUbicatoVirtuale" is "1";
// - the look-up from a document row (mode "INFORMATIVA");
// - picking a document row (mode "OPERATIVA"): a proposal per location for
//   the document's quantity, the quantity taken counted piece by piece or
//   typed, and the result as PICK tags ("<PICK=A1:4><PICK=B2:2,5>") that
//   the caller stores in the row's notes.
// The document modes always use the managed list, copied into the memory
// table TabUbicazioni that the grid shows.
//
// The location choice ("Modifica ubicazione") lets the user type or search
// the default location of an article in the current warehouse and checks
// that it exists; the caller stores it.
//
// Neither window writes to the archive.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TDataModuleLert;
class TModelloUbicazioni;

// The document a document-mode list works for, with what the documents
// data module resolves for it (the warehouse of the document's line, its
// opening, the document's quantity of the article).
struct TDocumentoUbicazioni {
    QString Modalita;             // "INFORMATIVA" or "OPERATIVA"
    QString IdDocumento;
    QString TabellaTestata;       // "DDT", "DDTCAR", "ORDC", "FATTURE", "FATTURECAR"
    QString TestoPick;            // picking: the PICK tags stored so far for the article
    QString Magazzino;
    QString Apertura;
    double QuantitaNecessaria = 0;   // picking only: what the proposals share out
};

// The PICK tag of a location and a quantity taken: "<PICK=" + trimmed code
// + ":" + quantity (decimal comma, no thousands separator, no trailing
// zeros) + ">".
QString TagPick(const QString& ubicazione, double quantita);
// The quantity a pick text holds for a location: the first "<PICK=" + code
// + ":" (exact, case-sensitive) up to the next ">" or the end of the text,
// read with decimal comma; 0 when the tag is missing, empty or not a number.
double QuantitaPick(const QString& testoPick, const QString& ubicazione);

class TListaUbicazioniForm : public plat::Dialog {
    Q_OBJECT
public:
    // The article look-up in the data module's current warehouse and
    // opening; the list is read here.
    TListaUbicazioniForm(QWidget* owner, TDataModuleWarf* modulo, const QString& codice, const QString& estensione);
    // The document modes, on the warehouse, opening and quantity already
    // resolved for the document.
    TListaUbicazioniForm(QWidget* owner, TDataModuleWarf* modulo, const QString& codice, const QString& estensione,
                         const TDocumentoUbicazioni& documento);

    // The document editors' constructors. They resolve the document on the
    // documents data module and live with it (documents/core/lookup), so
    // that this folder never reaches up to the documents.
    // CreateDocBase: any document mode, with the pick text stored so far.
    static std::unique_ptr<TListaUbicazioniForm> CreateDocBase(QWidget* owner, TDataModuleLert* modulo,
                                                               const QString& codice, const QString& estensione,
                                                               const QString& modalita, const QString& idDocumento,
                                                               const QString& testoPick, const QString& tabella);
    // The look-up from a document row ("INFORMATIVA").
    static std::unique_ptr<TListaUbicazioniForm> CreateDoc(QWidget* owner, TDataModuleLert* modulo,
                                                           const QString& codice, const QString& estensione,
                                                           const QString& modalita, const QString& idDocumento,
                                                           const QString& tabella);
    // Picking ("OPERATIVA"), positioned by `tipoUbicazione` (Posiziona).
    static std::unique_ptr<TListaUbicazioniForm> CreateDocPrelievo(QWidget* owner, TDataModuleLert* modulo,
                                                                   const QString& codice, const QString& estensione,
                                                                   const QString& modalita, const QString& idDocumento,
                                                                   const QString& testoPick, const QString& tabella,
                                                                   const QString& tipoUbicazione);

    // Shows "Ritorna Ubicazione" (the row has no location yet).
    void MostraRitorna();
    // Picking: the current row by the picking checks' choice "0" (the first
    // "RIASS" row with nothing taken), "1" (the same for "STK_PES"), "2"
    // (the first row with nothing taken); any other value: the first row.
    void Posiziona(const QString& tipoUbicazione);

    // "Conta pezzi:" on Enter: one more piece taken at the current row,
    // up to its proposal, when the text is the article's code or CODICE3.
    void EditContaPezziInvio();
    // "Ass. Q. Proposta": the proposal, as a whole number, becomes the
    // quantity taken of a row that has none.
    void ButtonAssegnaQPropostaClick();
    // "&OK" (picking): TestoPick and TotalePrelevato from the rows, then OK;
    // differing totals are told first.
    void ButtonOKClick();
    // "&Ritorna" / "Ritorna Ubicazione": OK on the current row; an empty
    // list is refused.
    void ButtonRitornaClick();
    // The typed quantity taken of a row (the grid's editor ends here): a
    // number from 0 to the row's stock, else refused with a warning and the
    // old value kept. True when stored.
    bool ImpostaQuantitaPrelevata(int riga, const QString& testo);

    // The list the grid shows: TabUbicazioni in the document modes, else
    // QueryUbicazioni; its current row is the chosen location.
    plat::Dataset& SourceUbicazioni();

    QLabel* LabelArticolo;
    QLabel* LabelQTAPresente;
    QLabel* LabelQTAPresenteN;
    QLabel* LabelContaPezzi;
    QLineEdit* EditContaPezzi;
    QTableView* GridUbicazioni;
    QPushButton* ButtonOK;
    QPushButton* ButtonAssegnaQProposta;
    QPushButton* ButtonRitorna;   // hidden unless the caller shows it
    QPushButton* ButtonChiudi;
    plat::Query QueryUbicazioni;
    plat::MemTable TabUbicazioni;
    // A spare query on the company archive and the main transaction, for the
    // document editors' own look-ups after the window returns.
    plat::Query QueryAux1;

    QString Modalita;             // empty: article look-up
    QString Codice, Estensione, Codice3;
    QString Magazzino, Apertura;
    QString IdDocumento, TabellaTestata;
    bool Gestite = false;         // the managed list
    bool VirtualeAbilitato = false;
    QString ClassNonUbicato, ClassUbicazioniPesanti;
    double QuantitaNecessaria = 0;
    // Picking results.
    QString TestoPick;
    QString TotalePrelevato;

private:
    void costruisci(TDataModuleWarf* dm, const QString& codice, const QString& estensione);
    void apriListaGestita(TDataModuleWarf* dm, double necessaria);
    void copiaInTabella(const QString& testoPick);
    bool operativa() const;
    double valore(int riga, const char* campo) const;
    void imposta(int riga, const char* campo, const QVariant& v);
    TModelloUbicazioni* modello_ = nullptr;
};

// "Modifica ubicazione": the default location of an article in the current
// warehouse; the caller puts the current one into EditUbicazione and stores
// the edit's text on OK.
class TUbicazioneMagForm : public plat::Dialog {
    Q_OBJECT
public:
    TUbicazioneMagForm(QWidget* owner, TDataModuleWarf* modulo);
    // "&Ubicazione": with location management, the universal search of the
    // current warehouse's locations; a chosen one replaces the edit's text.
    void ButtonUbicazioneClick();
    // "Ok": with location management a typed location must exist in the
    // current warehouse (the window stays open otherwise).
    void ButtonOkClick();
    QPushButton* ButtonUbicazione;
    QLineEdit* EditUbicazione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    // The caller's location is selected, so that typing replaces it.
    void beforeFirstShow() override { EditUbicazione->selectAll(); }

private:
    TDataModuleWarf* dm_;
};

} // namespace warf
