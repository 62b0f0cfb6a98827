#pragma once
// The first page of the customer window in browse mode: the page-1 columns
// of the current row, read only, with descriptions of the codes (behind
// delay timers, so that scrolling a long list asks the archive nothing until
// the user stops), the QR code of the customer, the photo chooser, and the
// copy of a customer to the clipboard and the paste of a new one from it.
#include <QString>
#include <QTimer>
#include <memory>

#include "parties/pages/SostegniPagine.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace warf {

class TDataModuleCliForF;
class TFormaXFScript;
class TTabXForm;

class TFrameClientiPagina1Edit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameClientiPagina1Edit1(QWidget* parent = nullptr, TTipoAnagrafica tipo = TTipoAnagrafica::Clienti);
    ~TFrameClientiPagina1Edit1() override;

    // Customers or suppliers (TFrameFornitoPagina1Edit1): the supplier page
    // shows the withholding switch, its data and the fiscal regime in place
    // of the customer-only columns, and its QR and photos go by "FOR".
    const TTipoAnagrafica Tipo;
    bool Fornitori() const { return Tipo == TTipoAnagrafica::Fornitori; }
    // Suppliers only (null on the customer page).
    plat::DBCheckBox* CheckEsisteRitenutaAcc = nullptr;
    QLabel* StaticRegimeFiscale = nullptr;
    QPushButton* ButtonDatiRitenuteAcconto = nullptr;

    TTabXForm** TabX = nullptr;
    TDataModuleCliForF* DataModule = nullptr;
    // The window points it at its list query (every column of CLIENTI).
    plat::DataSource SourceClienti;
    plat::Query QueryAux1, QueryAux2;

    // The code and its description boxes.
    plat::DBEdit *EditCodice, *EditNaturaGiuridica, *EditConto, *EditControPartita, *EditCodicePagamento,
        *EditNsBanca, *EditIntestatarioFattura, *EditAltroSoggetto, *EditTestoSegnalazione;
    QLabel *StaticNaturaGiuridica, *StaticConto, *StaticControPartita, *StaticPagamento, *StaticDescrizioneNsBanca,
        *MemoRagSocIntestatario, *MemoRagSocAltroSoggetto, *EditSpeseIncasso, *StaticZona, *StaticOpCreazione,
        *StaticOpUltimoAgg, *StaticTipoPersonaRitAcc, *LabelTestoSegnalazione;
    QWidget* PanelQR;
    QLabel* ImageQR;
    QPushButton* ButtonVykPhoto;
    QMenu* PopupMenuClientiPagina1;
    QAction* Copiaclienteinritaglio1;
    QAction* Incollaclientedaritaglio1;
    QTimer TimerNaturaGiuridica, TimerConto, TimerControPartita, TimerPagamento, TimerNsBanca, TimerIntestatario,
        TimerAltroSoggetto, TimerQR;

    // Lists read once by Inizializza.
    TListaScelta ListaSpeseIncasso;   // codes and descriptions of SPESEIN
    QStringList ListaZone, ListaZoneDescrizione1;
    QStringList ListaUtentiCodice, ListaUtentiNome;
    bool QRAbilitato = false;
    std::unique_ptr<TFormaXFScript> Script;

    void Inizializza();
    // The supplier page enables its withholding button.
    void AbilitaControlli(bool on);
    // The withholding-tax data of the current supplier; OK marks it as
    // having them and repositions the list.
    void ButtonDatiRitenuteAccontoClick();
    void DisabilitaEditazione();
    QString DecodificaConto(const QString& codice);
    void DecodificaPagamento();

    void Copiaclienteinritaglio1Click();
    void Incollaclientedaritaglio1Click();
    void ButtonVykPhotoClick();
    // The clipboard text of the current row (AppuntiCliFor).
    QString TestoAppunti();
    // Places the QR panel and the photo button for the frame's width.
    void DisponiQR();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    TTabXForm* ctx() const { return *TabX; }
    QString tabella() const { return Fornitori() ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"); }
    QString prefisso() const { return Fornitori() ? QStringLiteral("FOR") : QStringLiteral("CLI"); }
    void rigaCambiata();
    void mostraQR();
    QString campo(const char* nome) const;
    QString codiceQR_;
};

// The supplier register's page-1 detail frame.
class TFrameFornitoPagina1Edit1 : public TFrameClientiPagina1Edit1 {
    Q_OBJECT
public:
    explicit TFrameFornitoPagina1Edit1(QWidget* parent = nullptr)
        : TFrameClientiPagina1Edit1(parent, TTipoAnagrafica::Fornitori)
    {
    }
};

} // namespace warf
