#pragma once
// The universal search window: it reads a search request, builds one line
// of controls per search field, lists the rows of the requested table,
// narrows the list with the typed values and the request's filter, and hands
// back the values of the return columns of the current row joined by ";".
//
// Used modally (MostraRicercaZyn, also behind the search library's export
// and for second-level searches) or embedded in a panel of another window
// (CreaRicercheInPannello).
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "framework/search/SostegniRicerche.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class DBEdit;
}

namespace warf {

// Checks a request text: well-formed XML, nested at most
// ProfonditaMassimaRichiesta levels, whose four integer codes
// (CodiceProgetto, SituazioneZynGrid, CodiceProgettoForm, SituazioneForm)
// are whole numbers. False, with the reason in `errore`, otherwise.
bool VerificaRichiestaRicerca(const QString& richiesta, QDomDocument& documento, QString& errore);

// The message shown for a request that cannot be read.
QString MessaggioRichiestaNonValida(const QString& errore);

class TZynRicercheForm : public plat::Form {
    Q_OBJECT
public:
    // The window on the context's slot for the request; nothing is read or
    // laid out until InizializzazioneZyn.
    TZynRicercheForm(TTabXForm** slotContesto, const QString& richiesta, QWidget* parent = nullptr);
    ~TZynRicercheForm() override;

    // Design-time components.
    TGrigliaRicerche* GridMain;
    plat::Query QueryMain;
    plat::DataSource DataSource;
    plat::Query QueryAux1;
    plat::Query QueryAux2;
    plat::Query QueryDec;
    plat::Transaction Transazione2;
    // The list's own: read-only and read-committed, so that a list left
    // at its first page holds back nothing of the archive and shows what
    // others committed once it is read again.
    plat::Transaction TransazioneLista;
    QDomDocument XMLDocumentIn;
    QLabel* ImagePreview;
    QPushButton* ButtonAttivaSel;
    QPushButton* ButtonAnnSel;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;
    QPushButton* ButtonRefresh;

    // Run-time state.
    QString Richiesta;
    QDomElement Radice;
    QString NomeTabella;
    QString CodiceProgettoForm;
    QString SituazioneForm;
    TTabXForm** SlotContesto;
    TDataModuleBase** SlotDataModule = nullptr;
    // Set by MostraRicercaZyn: the window frees its data module and context.
    bool Proprietaria = false;
    TZynRicercheForm** SlotFinestra = nullptr;

    // The answer, empty until Ritorna is used.
    QString ValoriRitorno;
    // The current search as an SQL condition for an embedding window.
    QString CondizioneRicerca;

    TTabXForm* Contesto() const { return SlotContesto ? *SlotContesto : nullptr; }

    // Reads the request and lays the window out; false (with a message) when
    // the request cannot be read, and then nothing is listed.
    bool InizializzazioneZyn();
    // Creates STOASP1, STOPOS1 and SETGRID in the searched archive when
    // missing.
    void CheckZynTables();
    // Composes the list statement (run before QueryMain opens).
    void QueryMainBeforeOpen();
    // The columns that stand for the table's key (primary key in key order).
    QStringList GetCampiChiavePrimaria();
    void RitornaSQL();

    // Ritorna: the handler is chosen at run time.
    void setGestoreRitorna(std::function<void()> gestore) { gestoreRitorna_ = std::move(gestore); }
    void ButtonRitornaDLLClick();
    // Computes ValoriRitorno and CondizioneRicerca from the current row and
    // the typed values; false (with a message) when a return column cannot
    // be read.
    bool ButtonRitornaFrameClick();
    void ButtonAttivaSelClick();
    void ButtonAnnSelClick();
    void ButtonRefreshClick();
    void ButtonChiudiClick();

    // The search edit "FB"+N of a field (nullptr when the request has none).
    QLineEdit* EditRicerca(const QString& nome) const;
    // Where the layout put its running top (for the placement of the grid).
    int FineCampi() const { return fineCampi_; }
    // The second-level search of a field (button "BRIC"+N).
    void RicercaSecondoLivello(const QString& nome);

    // The searched archive and its transaction.
    plat::Database* DatabaseRicerca() const;
    plat::Transaction* TransazioneRicerca() const;

protected:
    void onClose(plat::CloseAction& action) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Escape closes, Enter on the list and a double click answer its row.
    bool keyPressed(QKeyEvent* e) override;

private:
    // The focus stands on the list.
    bool sullaLista() const;
    struct ColonnaTabella {
        QString nome;
        QString tipo;
    };
    struct CampoRicerca {
        QString nome;
        QDomElement elemento;
        QLineEdit* edit = nullptr;
        plat::DBEdit* valoreCorrente = nullptr;
        QLineEdit* decodificaRicerca = nullptr;
        QLineEdit* decodificaCorrente = nullptr;
    };

    void costruisciComponenti();
    void disponiCampi();
    std::vector<ColonnaTabella> colonneTabella();
    QString tipoColonna(const std::vector<ColonnaTabella>& colonne, const QString& nome) const;
    bool apriLista();
    void posiziona();
    void aggiornaAnteprima();
    QString decodifica(const QDomElement& campo, const QString& valore);
    void applicaAncoraggi();

    std::vector<CampoRicerca> campi_;
    std::function<void()> gestoreRitorna_;
    QLineEdit* focusIniziale_ = nullptr;
    int fineCampi_ = 5;
    bool listino_ = false;
    bool inizializzata_ = false;
    // Design geometry of the grid and the preview (after the layout).
    int grigliaTop_ = 160;
    int grigliaBasso_ = 42;
};

// Opens the search window modally on a call context of its own for the
// user and sets `risultato` to the answer (empty when nothing was chosen).
// A request that cannot be read shows a message and opens no window.
void MostraRicercaZyn(int utente, int idFinestra, const QString& richiesta, QString& risultato);

// Creates the window owned by the panel on the caller's context, reads the
// request and lays the window out, records its handle under idFinestra,
// hides ButtonChiudi and binds Ritorna to ButtonRitornaFrameClick. Nullptr
// (with a message) when the request cannot be read.
TZynRicercheForm* CreaRicercheInPannello(int utente, int idFinestra, TTabXForm** slotContesto,
                                         const QString& richiesta, QWidget* pannello);

// Makes the window a borderless child filling the panel and shows it.
void IncorporaRicercheInPannello(QWidget* finestra, QWidget* pannello);

} // namespace warf
