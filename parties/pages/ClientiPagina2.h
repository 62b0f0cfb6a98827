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
    QStringList Classe1Descrizione1, Classe2Descrizione1;
    QString DidascaliaB2B = QStringLiteral("Agente B2B");
};

class TFrameClientiPagina2Edit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiPagina2Edit2(QWidget* parent = nullptr);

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
};

class TFrameClientiPagina2Edit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiPagina2Edit1(QWidget* parent = nullptr);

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

} // namespace warf
