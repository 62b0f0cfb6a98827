#pragma once
// The header page of the supplier-order editor: the user completes the
// header of an order the window has just inserted, or changes the header of
// an existing one, and stores it with one UPDATE of ORDF. It hooks a typed
// supplier (its payment and the currency proposal), offers the supplier,
// payment and bank look-ups, checks a new date and number against the
// line's orders, and guards the references an order with instalments
// depends on.
//
// The window sets the references before Inizializza and handles the
// buttons "&Memorizza", "&Annulla", "&3.Testo" and "Scadenze" itself.
#include <QPlainTextEdit>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FrameTestataDocumento.h"
#include "documents/core/lista/PaginaLista.h"

namespace warf {

class TCambioDataNumDocForm;
class TEditData;

class TFrameOrdFEdit2 : public TFrameTestataDocumento, public TTestataEditor {
    Q_OBJECT
public:
    explicit TFrameOrdFEdit2(QWidget* parent = nullptr);
    ~TFrameOrdFEdit2() override;

    // Set by the window before Inizializza (with SlotContesto and
    // ModuloDocumenti); not owned.
    QPointer<plat::Query> QueryOrdF;   // the window's order list; its current row is the order edited

    // On when the module keeps the instalments itself (ModoContabScad).
    bool ModoContabScad = false;
    // The supplier the hook ran for last.
    QString& FornitoreAgganciato = CodiceClienteAgganciato;
    // The currency the store writes (MOSTRAINVALUTA, DIVISA, CAMBIO).
    TValuta Valuta;

    // ---- operations of the window
    void Inizializza();
    void SettaPerInserimento(const QString& id) override;
    void SettaPerEditazione() override;
    void AbilitaControlli(bool abilita) override;
    void SettaFocusIniziale() override { TFrameTestataDocumento::SettaFocusIniziale(); }
    // Checks and stores the header; false after the message, nothing
    // written. A failed write of a new order removes it (`modo` Nuovo).
    bool Memorizza(const QString& id, TModoTestata modo) override;
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento();
    void DecodificaPagamento();
    void DecodificaBanca();
    // The supplier in the code box: its payment where none is typed (or
    // always, "SOVRASTANTE"), the currency question.
    void AgganciaFornitore();

    // ---- events
    void EditCodiceFornitoreChange();
    void TimerCodiceFornitoreTimer();
    // Leaving the code box: a code other than the one hooked last is hooked.
    void EditCodiceFornitoreExit();
    void ButtonCodiceFornitoreClick();
    void ButtonEditaFornitoreClick();
    void ButtonPagamentoClick();
    void ButtonBancaClick();
    void ButtonNoteClick();
    void ButtonDataNumeroClick();
    // The dialog's check before it closes with OK: false keeps it open
    // after the message.
    bool VerificaDataNumero(TCambioDataNumDocForm& dialogo);

    // ---- hidden lists, index for index with their visible list
    QStringList ComboTipoDocCauTrasDef;
    QStringList ComboCodOperatore;

    // ---- controls
    QLineEdit*& EditCodiceFornitore = EditCodiceCliente;
    QPushButton *&ButtonCodiceFornitore = ButtonCodiceCliente, *&ButtonEditaFornitore = ButtonEditaCliente;
    QTimer& TimerCodiceFornitore = TimerCodiceCliente;
    QPushButton *ButtonDataNumero, *ButtonPagamento, *ButtonBanca, *ButtonNote, *ButtonScadenze;
    QLineEdit *EditTotale, *EditPagamento, *EditCodiceBanca, *EditBanca, *EditCodiceBancaABI, *EditCodiceSportelloCAB,
        *EditContoCorrente, *EditIBAN;
    TEditData *EditDataConsegna, *EditDecorrenzaPagamento;
    QComboBox* ComboOperatore;
    QLabel* StaticPagamento;
    QPlainTextEdit* MemoNote;
    QCheckBox *CheckNoEcommerce, *CheckTestoRapido;
    QWidget* PanelStampato;
    QTimer TimerPagamento;

protected:
    plat::Query* ListaDocumenti() const override { return QueryOrdF; }

private:
    void selezionaOperatore(const QString& codice);
    bool scadenzePresenti(const QString& data, const QString& numero, const QString& fornitore);
    bool scrivi(const QString& id, TModoTestata modo, bool conCausale);

    TEtichetteSoggetto fornitore_;
};

} // namespace warf
