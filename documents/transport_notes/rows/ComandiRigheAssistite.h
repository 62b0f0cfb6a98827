#pragma once
// The commands of the transport-note row editor that write rows for the
// user: gift rows (from the price band on leaving the quantity, and by
// hand), the code-change chain of an outgoing row, the start-up cost rows
// on closing, the article, VAT-code, price-list and register look-ups, the
// alternative suppliers and history of the article, the discount tools, the
// second unit of measure, the phrase buttons, free text and the invoice
// reference, the linked article and the row's location, the production tags
// of the notes and the guard of the shipped serials, the second code and
// the row photo. The shared row operations are the row core's
// (StrumentiRiga.h); this class binds them to the note's frame, its fields
// and its state. Every click is guarded: no exception leaves a handler.
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

#include "documents/core/rows/StrumentiRiga.h"

class QMenu;
class QAction;
class QPushButton;

namespace warf {

class TFrameDDTTestoEdit;
struct TArticolo;

// Whether a shipped serial field may be typed into: an empty field always;
// otherwise on a row being inserted, or on a stored row being edited whose
// stored value is empty; never while browsing.
bool SerialeUscitoModificabile(const QString& testo, bool inInserimento, bool inModifica,
                               const QString& valoreMemorizzato);

class TComandiRigheAssistite : public QObject {
    Q_OBJECT
public:
    // Connects the frame's command buttons (built by the frame).
    explicit TComandiRigheAssistite(TFrameDDTTestoEdit& frame);
    ~TComandiRigheAssistite() override;

    // Hooks the article steps of the frame (chains, linked articles, their
    // notes and quantity), the check on leaving a row and the shipped-serial
    // guard; once, after the frame's rows exist.
    void Installa();
    // The rows popup commands of the editor window: "Testo libero",
    // "Inserisci riferimento fattura", "Aggiungi omaggio abbinato ad
    // articolo corrente", shown and enabled as the note allows; before the
    // item `prima` of the menu, at its end without it.
    void AggiungiAlMenu(QMenu& menu, QAction* prima = nullptr);
    // The location of the current row (the window's "Ubicazione" button).
    void ButtonUbicazioniClick();
    // The buttons this class answers: the window leaves them alone.
    static bool ComandoAssistito(const QObject* pulsante);

    // ---- Row writers.
    void AgganciaOmaggio(const TArticolo& listino);
    void AggiungiOmaggio();
    bool AgganciaCatena(const TArticolo& articolo);
    void VerificaAggiuntaAvviamento();
    void RiportaFrase(const QString& codice, bool inCoda);
    void RiportaTesto(const QString& testo, bool sotto, bool aCapo);
    bool AgganciaArticoloColl(const QString& codice, const QString& estensione, double quantita);
    // The quantity of the linked article of an article with a second unit,
    // decimals kept: asked only when its linked article exists (0 when it
    // has none), -1 when the user cancels.
    double QuantitaCollegata(const TArticolo& articolo);
    // On an incoming note of a supplier, with price-exception signalling on
    // and not switched off for the note: the supplier's exceptions of the
    // current row's article, shown when there are any; the user may switch
    // them off for the note.
    void CercaEccArtCorrente();
    // The warehouse of the note's serials: its line's linked warehouse, else
    // the current one.
    QString MagazzinoDellaNota();
    // The carton article of the "KELV2012" model (CartoniKelv.h).
    void AgganciaArtCartone(const QString& codiceCartone, double prezzo);

    // ---- Click handlers.
    void ButtonCodiceArticoloClick();
    void ButtonCodIVAClick();
    void ButtonListinoClick();
    void ButtonAnaMagClick();
    void ButtonFornAltClick();
    void ButtonStoricoArtClick();
    void ButtonApplicaScontoClick();
    void ButtonImportoClick();
    void ButtonUDM2Click();
    void PersButtonClick(int n);
    void TestoLiberoClick();
    void RiferimentoFatturaClick();
    void ButtonCodiceArticolo2Click();   // "...ART"
    void ButtonCodiceArticolo3Click();   // "...FIN"
    void ButtonCodiceArticolo4Click();   // "...LAV"
    void ButtonSerialeNoteClick();       // "...SER"
    void CercaSerialeClick();            // "Cerca seriale" of the notes memo
    void ButtonCodice2ArticoloClick();
    void ButtonVykPhotoClick();
    // Tab or Enter in the second-code field.
    void Codice2Invio();
    // Before the rows move: the row left gets its amount and, when priced
    // without one, a VAT code.
    void PrimaDiLasciareRiga();

    // The ways of writing rows bound to this frame.
    TScritturaRighe Scrittura();

private:
    bool senzaRighe(const QString& messaggio);
    bool articoloBloccato();
    QString tabX(const QString& nome, bool perUtente = false) const;
    QString campo(const char* colonna) const;
    // The article chosen in the register's search (a mode of the register);
    // false when none was chosen. Preset: the row's code and extension are
    // searched at once.
    bool scegliArticolo(const QString& modo, std::map<QString, QVariant>& valori, const QString& persona = QString(),
                        const QString& tipoPersona = QString(), bool preimpostata = false);
    void collegaArticoloScelto(const QString& codice, const QString& estensione);
    void aggiungiTagNote(const QString& tag);
    void tagArticolo(bool finito);
    void seriale(bool conValore);
    void guardiaSerialiUsciti();

    TFrameDDTTestoEdit& f_;
    bool scrivendo_ = false;
    QString serialeMemorizzato_, serialeCartoneMemorizzato_;
    QAction *testoLibero_ = nullptr, *riferimento_ = nullptr, *omaggio_ = nullptr;
};

} // namespace warf
