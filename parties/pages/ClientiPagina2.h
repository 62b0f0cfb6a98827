#pragma once
// The second page of the customer window: letter of intent and plafond,
// usual VAT code, two goods destinations, carrier, VAT kind, agents, price
// type, carriage terms, classifications, free information and technical
// notes. A detail frame shows the current row read only; the insert/edit
// frame checks its inputs and gives its ordered column assignments.
#include <QString>
#include <QTimer>

#include "parties/pages/ClientiPagina1Edit2.h"
#include "parties/pages/SostegniPagine.h"
#include "platform/ui/DBControls.h"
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
class TTabXForm;

// The lists of the page, read once (both frames).
struct TListePagina2 {
    TListaScelta Vettori, TipiIva, Agenti, AgentiB2B, TipiPrezzo, Porti, Classe1, Classe2;
    TListaScelta Valute;   // suppliers: the currencies of DIVISE
    QStringList Classe1Descrizione1, Classe2Descrizione1;
    QString DidascaliaB2B = QStringLiteral("Agente B2B");
};

// The priority VAT codes of a supplier: read from the text by splitting at
// commas and at blanks outside double quotes, written back joined by
// commas with an item holding a blank, a comma or a quote in double quotes.
QStringList LeggiCodiciPrioritari(const QString& testo);
QString ScriviCodiciPrioritari(const QStringList& voci);
// The list with the code added at its end; unchanged when it holds it.
QString AggiungiCodicePrioritario(const QString& lista, const QString& codice);

// The technical-notes tag help of the customers or of the suppliers.
void MostraAiutoTag(bool fornitori, const QString& cartellaProgramma);

class TFrameClientiPagina2Edit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiPagina2Edit2(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);

    // Customers or suppliers (TFrameFornitoPagina2Edit2): the supplier page
    // has no letter of intent, carrier, VAT kind, agents or carriage terms,
    // and has the priority VAT codes, the block and the currency (INFO7,
    // left to the information page when "ForDisabilitaAssValutaDoc" is "1").
    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }
    QLineEdit* EditCodIvaPrioritari = nullptr;
    QCheckBox* CheckBlocco = nullptr;
    QComboBox* ComboValuta = nullptr;
    QPushButton *ButtonCodIvaPrioritari = nullptr, *ButtonHelpValuta = nullptr;
    bool ValutaDisabilitata = false;
    void ButtonCodIvaPrioritariClick();

    TTabXForm** TabX = nullptr;
    TDataModuleCliForF* DataModule = nullptr;
    plat::DataSource* SourceClienti = nullptr;
    std::function<bool()> PaginaVisibile = [] { return true; };

    QLineEdit *EditNumProtLettEsIva, *EditDataLettEsIva, *EditNumProtIntLettEsIva, *EditDataRegLettEsIva,
        *EditDataFineRegLettEsIva, *EditPlafond, *EditDataProtEsAgenziaEntrate, *EditProtocolloEsAgenziaEntrate,
        *EditCodIvaAbituale, *EditInfo1, *EditInfo2;
    QLabel* StaticCodIva;
    QCheckBox* CheckAllegatoIVA;
    QPlainTextEdit *MemoDRagSoc1, *MemoDRagSoc2, *MemoNoteTecniche;
    QLineEdit *EditDIndirizzo1, *EditDCap1, *EditDCitta1, *EditDProvincia1, *EditDNazione1, *EditDCodicePaese1;
    QLineEdit *EditDIndirizzo2, *EditDCap2, *EditDCitta2, *EditDProvincia2, *EditDNazione2, *EditDCodicePaese2;
    QComboBox *ComboTipoPaese1, *ComboTipoPaese2, *ComboVettoreAbituale, *ComboTipoIva, *ComboAgente, *ComboAgenteB2B,
        *ComboTipoPrezzo, *ComboPorto, *ComboClassificazione1, *ComboClassificazione2;
    QPushButton *ButtonCodIvaAbituale, *ButtonClassificazione1, *ButtonClassificazione2, *ButtonHelp, *ButtonAgenteB2B;
    // "D&uplica": the window copies the invoice holder into destination 1.
    QPushButton* ButtonDuplica;
    QTimer TimerCodIva;
    TListePagina2 Liste;
    // The destination kinds ("C", "E"), each with the stored kind it lacks.
    TListaScelta TipiPaese1, TipiPaese2;

    void Inizializza();
    // The input of a page-2 column (texts, names and destination kinds);
    // null for a column the page has no input for.
    QWidget* InputColonna(const QString& colonna) const;
    void SettaPerInserimento();
    void SettaPerEditazione();
    void AbilitaControlli(bool on);
    bool Memorizza(TAssegnazioni& assegnazioni);
    void ButtonCodIvaAbitualeClick();
    void ButtonClassificazioneClick(int n);
    void ButtonHelpClick();

private:
    TTabXForm* ctx() const { return *TabX; }
    std::vector<std::pair<QLineEdit*, const char*>> campiTesto() const;
    // The choice lists of the page with their combos and columns.
    struct TListaColonna {
        TListaScelta* Lista;
        QComboBox* Combo;
        const char* Colonna;
    };
    std::vector<TListaColonna> listeColonne();
    bool memorizzaFornitore(TAssegnazioni& a);
    // The eight columns of destination 1 or 2.
    void assegnaDestinazione(TAssegnazioni& a, int numero) const;
    // The VAT-code search, positioned on `posizione` when `posiziona`.
    bool cercaCodiceIva(bool posiziona, const QString& posizione, QString& risposta);
};

class TFrameClientiPagina2Edit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiPagina2Edit1(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }
    // Suppliers only: the currency's description and its "?".
    QLabel* StaticValuta = nullptr;
    QPushButton* ButtonHelpValuta = nullptr;

    TTabXForm** TabX = nullptr;
    TDataModuleCliForF* DataModule = nullptr;
    plat::DataSource SourceClienti;

    plat::DBEdit *EditCodIvaAbituale, *EditClassificazione1, *EditClassificazione2;
    QLabel *StaticCodIva, *StaticVettore, *StaticTipoIva, *StaticAgente, *StaticAgenteB2B, *StaticTipoPrezzo,
        *StaticPorto, *StaticClassificazione1, *StaticClassificazione2;
    QPushButton* ButtonHelp;
    QTimer TimerCodIva;
    TListePagina2 Liste;

    void Inizializza();
    void AbilitaControlli(bool) {}

private:
    void rigaCambiata();
    TTabXForm* ctx() const { return *TabX; }
};

class TFrameFornitoPagina2Edit2 : public TFrameClientiPagina2Edit2 {
    Q_OBJECT
public:
    explicit TFrameFornitoPagina2Edit2(QWidget* parent = nullptr)
        : TFrameClientiPagina2Edit2(parent, TTipoAnagrafica::Fornitori)
    {
    }
};

class TFrameFornitoPagina2Edit1 : public TFrameClientiPagina2Edit1 {
    Q_OBJECT
public:
    explicit TFrameFornitoPagina2Edit1(QWidget* parent = nullptr)
        : TFrameClientiPagina2Edit1(parent, TTipoAnagrafica::Fornitori)
    {
    }
};

} // namespace warf
