#pragma once
// The first page of the customer window while a customer is inserted or
// edited: plain inputs for the page-1 columns of CLIENTI, the look-ups of
// the related tables, the descriptions of typed codes behind delay timers,
// the checks on leaving an input and on storing, and the ordered column
// assignments the window joins into the one update of the row.
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "parties/pages/SostegniPagine.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleCliForF;
class TFormaXFScript;
class TTabXForm;

// The ordered assignments of a page: column and value (a null QVariant
// stores NULL).
using TAssegnazioni = std::vector<std::pair<QString, QVariant>>;

class TFrameClientiPagina1Edit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiPagina1Edit2(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    ~TFrameClientiPagina1Edit2() override;

    // Customers or suppliers (TFrameFornitoPagina1Edit2): the supplier page
    // leaves out discount, collection charges, block and warning, zone,
    // invoice holder, other party, electronic-invoice addresses and goods
    // destination, and adds the withholding switch, its data dialog and the
    // fiscal regime; its checks and assignments are the supplier's.
    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }

    // Set by the window before Inizializza.
    TTabXForm** TabX = nullptr;
    TDataModuleCliForF* DataModule = nullptr;
    plat::DataSource* SourceClienti = nullptr;
    // Whether the window's editing notebook shows this page (focus moves of
    // the store checks happen only then); the window may replace it.
    std::function<bool()> PaginaVisibile = [] { return true; };

    plat::Query QueryAux1, QueryAux2;

    // Inputs.
    QPlainTextEdit* MemoRagSoc;
    QLineEdit *EditNaturaGiuridica, *EditCognome, *EditNome, *EditDescrizioneSintetica, *EditPiEstera, *EditPi, *EditCf,
        *EditIndirizzo, *EditCivico, *EditCap, *EditCitta, *EditProvincia, *EditCodicePaese, *EditNazione,
        *EditTelefono, *EditTelefono2, *EditFax, *EditEmail, *EditConto, *EditControPartitaAbituale,
        *EditCodicePagamento, *EditPercSconto, *EditCodiceBanca, *EditDescrizioneBanca, *EditCodiceBancaABI,
        *EditCodiceSportelloCAB, *EditCIN, *EditNContoCorrente, *EditSwift, *EditCodIBAN, *EditCodiceNsBanca,
        *EditTestoSegnalazione, *EditIntestatarioFattura, *EditAltroSoggetto, *EditPEC, *EditSDI, *EditUKRegNum;
    QComboBox *ComboTipo, *ComboSpeseIncasso, *ComboTipoPersonaRitAcc, *ComboZona;
    QCheckBox *CheckBlocco, *CheckSegnalazione, *CheckSedeDiDestinazioneMerce;
    QPlainTextEdit* MemoNote;
    // Suppliers only (null on the customer page); MemoNoteF is MemoNote.
    QCheckBox* CheckEsisteRitenutaAcc = nullptr;
    QComboBox* ComboRegimeFiscale = nullptr;
    QPushButton* ButtonDatiRitenuteAcconto = nullptr;
    QPlainTextEdit* MemoNoteF = nullptr;
    // Hidden parallel lists.
    TListaScelta ComboCodiceSpeseIncasso, ComboDescrZone;
    // The country kinds ("C", "E") and the withholding-tax person kinds
    // ("RT01", "RT02"), each with the stored value it lacks.
    TListaScelta TipiPaese, TipiPersonaRitAcc;
    QStringList ComboUtenteCodice, ComboUtenteNome;
    // Display-only fields.
    QLineEdit *EditCodice, *EditDataCreazione, *EditDataUltimoAgg;
    QLabel *StaticNaturaGiuridica, *StaticConto, *StaticControPartita, *StaticPagamento, *StaticDescrizioneNsBanca,
        *StaticOpCreazione, *StaticOpUltimoAgg;
    QPlainTextEdit *MemoRagSocIntestatario, *MemoRagSocAltroSoggetto;
    // Look-up and command buttons.
    QPushButton *ButtonNaturaGiuridica, *ButtonDescSint, *ButtonConto, *ButtonControPartita, *ButtonPagamento,
        *ButtonBanca, *ButtonZona, *Button1, *Button2, *ButtonNsBanca, *ButtonIBAN, *ButtonSDI,
        *ButtonTestoSegnalazione, *ButtonIntestatario, *ButtonAltroSoggetto;
    QTimer TimerNaturaGiuridica, TimerConto, TimerControPartitaAbituale, TimerCodicePagamento, TimerNsBanca,
        TimerAltroSoggetto, TimerIntestatarioFattura;

    std::unique_ptr<TFormaXFScript> Script;
    bool AvvisoCfPartitaIva = false;   // the warn-once switch

    void Inizializza();
    void SettaPerInserimento(const QString& codice);
    void SettaPerEditazione();
    bool Memorizza(TAssegnazioni& assegnazioni);
    void AbilitaControlli(bool on);
    void DecodificaConto(const QString& codice, QString& descrizione);
    void DecodificaPagamento();
    void DecodificaBanca();
    bool CheckSDI();
    void BloccaPICF(bool on);
    bool VerificaBloccoPICF();

    // Handlers.
    void ButtonPagamentoClick();
    void ButtonBancaClick();
    void ButtonNsBancaClick();
    void ButtonZonaClick();
    void ButtonIntestatarioClick();
    void ButtonAltroSoggettoClick();
    void ButtonControPartitaClick();
    void ButtonDescSintClick();
    void ButtonIBANClick();
    void ButtonSDIClick();
    void Button1Click();
    void Button2Click();
    void CheckSegnalazioneClick();
    // "Dati per &ritenute d'acconto": the withholding-tax data of the
    // supplier being edited; OK ticks "Ritenuta d'acconto".
    void ButtonDatiRitenuteAccontoClick();
    // Leaving an input (only while inserting or editing).
    void EditPiExit();
    void EditCfExit();
    void EditCodIBANExit();
    void EditSDIExit();
    void EditContoExit(QLineEdit* edit);
    void EditCodiceBancaExit();

    bool InEditazione() const { return editazione_; }
    // The input of a page-1 column (plain texts, the company name and the
    // country kind); null for a column the page has no input for.
    QWidget* InputColonna(const QString& colonna) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TTabXForm* ctx() const { return *TabX; }
    QString tabella() const { return Fornitori() ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"); }
    void avviso(const QString& testo);
    void mettiFuoco(QWidget* w, bool solaPagina);
    QString nomeUtente(const QString& numero) const;
    void collegaTimer(QLineEdit* edit, QTimer& t, int ms, QWidget* descrizione, const std::function<void()>& mostra);
    void svuota();
    // The plain text inputs and their columns.
    std::vector<std::pair<QLineEdit*, const char*>> campiTesto() const;
    bool editazione_ = false;
};

// The supplier register's page-1 input frame.
class TFrameFornitoPagina1Edit2 : public TFrameClientiPagina1Edit2 {
    Q_OBJECT
public:
    explicit TFrameFornitoPagina1Edit2(QWidget* parent = nullptr)
        : TFrameClientiPagina1Edit2(parent, TTipoAnagrafica::Fornitori)
    {
    }
};

} // namespace warf
