#pragma once
// The consultation frame of a document editor's list page, as every kind
// has it: the document the list stands on shown read-only, the line and
// document-type filters that narrow the list, the decoders' own snapshot,
// the departure places, the attachments grid, the QR code of the document
// and the popup. A kind's frame adds its own fields and buttons, lays the
// page out and tells its facts through Politica().
//
// The window sets the context, the documents data module, the attachments
// window and the list before Inizializza. The decoders run on one-shot
// timers; each timer's slot can be called directly.
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/differiti/FrameDifferito.h"
#include "documents/core/lista/PaginaLista.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/FieldWatch.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lazy.h"

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QShowEvent;

namespace warf {

class TAllegatiForm;
class TDataModuleLert;
class TTabXForm;

// What a kind's list page tells the shared frame.
struct TPoliticaLista {
    // LINEE.TIPO of the kind's lines and the list's header table.
    QString TipoLinea;
    QString TabellaTestata;
    // The data module's current line of the kind, and its current type
    // (the chosen type of the list).
    QString TDataModuleLert::*UltimaLinea = nullptr;
    QString TDataModuleLert::*TipoDocumento = nullptr;
    // The attachments' link kind and the start of their description
    // (followed by the date, " n. " and the number).
    QString TipoAllegati;
    QString DescrizioneAllegati;
    // The header's columns of the customer and of the supplier the
    // attachments window is told (an empty name: none).
    QString ClienteAllegati = QStringLiteral("CODICECLIENTE");
    QString FornitoreAllegati = QStringLiteral("CODICEFORNITORE");
    // The QR window's export file and settings key, and the warning when
    // no document is current.
    QString FileQR, ChiaveQR;
    QString SenzaDocumento;
};

class TFrameListaDocumento : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameListaDocumento(QWidget* parent = nullptr);
    ~TFrameListaDocumento() override;

    // Set by the window before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    // The attachments window, created at its first use and freed by the
    // window (a test may give one of its own).
    plat::Lazy<TAllegatiForm> FormAllegati;
    // The documents list, owned by the window: null once it is gone.
    QPointer<plat::Query> QueryLista;
    plat::DataSource* SourceLista;           // the frame's source on QueryLista

    // Appends the list's SELECT, one line each, and the values of its
    // filters.
    virtual void SQLSelectColonne(QStringList& sql, ParametriSql& parametri) = 0;
    // What SQLSelectColonne reads that may change while the window is open:
    // the line and the type chosen, the lines offered (whether all lines are
    // among them) and the user. The kind's own facts it reads are set
    // before Inizializza and stay; a statement composed under the same key
    // is the same statement.
    QString ChiaveSelect() const;

    // The types of the selected line after an empty item, each with its
    // customer or supplier kind in ComboTipiDocCliFor; none for the empty
    // line item (all lines). The same read gives the line's picture file
    // (LINEE.IMMAGINE), returned.
    QString CaricaTipiDocumento();
    void DecodificaTipoDocumento();
    // Selections of the combos: the data module remembers them and the list
    // opens again.
    void ComboLineaSelect();
    void ComboTipoDocSelect();
    void ButtonLineaClick();
    // The types' chooser of the selected line: the chosen type selected
    // (and the list opened again on it); given up, the list the chooser
    // closed comes back on the document it stood on.
    void ButtonTipoDocClick();

    // The current document changed (the list moved or closed).
    virtual void EditIDChange() = 0;
    // Decoders (timer slots).
    virtual void TimerCodiceClienteTimer() = 0;
    virtual void TimerIntestFattTimer() = 0;
    // Points the attachments window at the current document (or at none)
    // and shows its files.
    void TimerAllegatiTimer();
    // The current document changed: the attachments window, if made, lets
    // the files of the one before go, and the timer points it at the new
    // one. Nothing is made for it here; with the attachments off the timer
    // does not run.
    void AllegatiDocumentoCambiato();
    // The company's "DisabilitaAllegatiDoc" as the kind read it: on, the
    // attachments' button and grid are hidden, the grid is never made and
    // the timer leaves the attachments window alone; off, the grid is made.
    void SenzaAllegati(bool senza);
    bool AllegatiAttivi() const { return !senzaAllegati_; }
    // The attachments window pointed at the current document (made if it
    // was not), now when the timer has not done it yet: what a print mails
    // with the document is the current document's, attachments on or off.
    TAllegatiForm* AllegatiDocumentoCorrente();
    void GridAllegatiDblClick();
    // The QR window of the current document, after the SerDoc checks.
    void ImageQRCodeClick();

    // ---- own database objects
    plat::Transaction Transazione2;   // concurrency, no wait: the decoders, a snapshot each
    plat::Query QueryAux1;            // main transaction
    plat::Query QueryAux2;            // Transazione2

    // ---- hidden lists
    // Departure places, code and description: read when a description is
    // first asked for (descrizionePartenza).
    QStringList ComboCodPartenza, ComboPartenza;
    QStringList ComboTipiDocCliFor;                // kind of each item of ComboTipoDoc

    // ---- timers (one-shot): 400 ms for the decoders, a second for the attachments
    QTimer TimerCodiceCliente, TimerIntestFatt, TimerAllegati;
    // The timer `t` runs `decodifica` when its time comes, unless the frame
    // then stands hidden in a shown window (the rows page or the header
    // page opened meanwhile): what it fills is on this frame, so it runs
    // when the frame is shown again, once however many times the timer
    // came. Off screen (the window never shown) it runs when it comes. The
    // decoder's own slot, called directly, always runs at once.
    void collegaDecodifica(QTimer& t, std::function<void()> decodifica);
    // A decoder waits for the frame's next show.
    bool decodificaInAttesa(const QTimer& t) const;

    // ---- filters, built by the kind's frame with the helpers below
    QComboBox *ComboLinea = nullptr, *ComboTipoDoc = nullptr;
    QPushButton* ButtonLinea = nullptr;
    QLabel *LabelTipoDoc = nullptr, *ImmagineLinea = nullptr;

    // ---- the current document: date, number, type, ID and its line (not
    // shown: followed without a control)
    plat::DBEdit *EditDataDocumento = nullptr, *EditNDocumento = nullptr, *EditTipoDocumento = nullptr,
                 *EditID = nullptr;
    plat::FieldWatch* EditLinea = nullptr;
    QPushButton* ButtonCodiceCliente = nullptr;
    plat::DBEdit* EditCodiceCliente = nullptr;
    // The customer's (or supplier's) labels, its notice among them, and
    // those of the invoice holder.
    TEtichetteSoggetto EtichetteCliente, EtichetteIntestatario;
    QLabel*& LabelSegnalazione{EtichetteCliente.Segnalazione};
    plat::DBEdit *EditIndirizzoDest = nullptr, *EditCapDest = nullptr, *EditCittaDest = nullptr,
                 *EditProvinciaDest = nullptr, *EditNazioneDest = nullptr;
    QPushButton* ButtonNote = nullptr;
    plat::DBMemo* MemoNote = nullptr;
    QPushButton* ButtonAllegati = nullptr;
    // The current document's files: made once the attachments are known to
    // be on (SenzaAllegati), at the latest when the frame is first shown or
    // code first reaches it; never shown with the attachments off.
    plat::Lazy<QTableView> GridAllegati;
    plat::DatasetModel* ModelloAllegati = nullptr;
    QLabel* ImageQRCode = nullptr;

    // The company settings of an opening read in one statement (general
    // values, as ValoreTabX without the user, and the user's own values of
    // the same names, as ValoreTabX for the user) and lent to the frame
    // while the reader lives: a window reads its own with its frame's (the
    // names the frame gives), the frame's set-up and the steps it runs
    // meanwhile take them from it, and each reader gives back what the
    // frame held before. A reader made while the frame holds some reads
    // nothing and answers from them. A name the reading does not hold is
    // read alone. Each opening reads them anew: a setting changed since the
    // last opening (by this user or another) shapes the next one.
    class TImpostazioniApertura {
    public:
        TImpostazioniApertura(TFrameListaDocumento& frame, const QStringList& nomi);
        ~TImpostazioniApertura();
        TImpostazioniApertura(const TImpostazioniApertura&) = delete;
        TImpostazioniApertura& operator=(const TImpostazioniApertura&) = delete;
        QString operator()(const char* nome, bool perUtente = false) const
        {
            return frame_.impostazioneApertura(nome, perUtente);
        }

    private:
        TFrameListaDocumento& frame_;
        const std::map<QString, QString>*prima_, *primaUtente_;
        std::map<QString, QString> lette_, letteUtente_;
    };
    // The settings lent now (the general values); null outside an opening.
    const std::map<QString, QString>* ImpostazioniApertura() const { return impostazioniApertura_; }
    // A company setting as the opening lent it (`perUtente`: the user's own
    // value), else read now.
    QString ImpostazioneApertura(const QString& nome, bool perUtente = false) const;

protected:
    // The kind's facts; read at each use, so that they may follow settings
    // made before Inizializza.
    virtual TPoliticaLista Politica() const = 0;
    // After a type was chosen, before the list opens again.
    virtual void TipoDocumentoScelto() {}

    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
    // The general values of the company settings named, read at once; a
    // setting without a row reads empty.
    std::map<QString, QString> impostazioni(std::initializer_list<const char*> nomi) const;
    // A company setting's general value (`perUtente`: the user's own): the
    // opening's while one is lent (TImpostazioniApertura), else read now.
    QString impostazioneApertura(const char* nome, bool perUtente = false) const;
    // The current document's column as text; empty without a current
    // document or such a column.
    QString campo(const QString& nome) const;
    bool documentoCorrente() const;
    void RiapriLista();
    void nuovaLettura();
    static void riparti(QTimer& t);
    // The description of a departure place; empty for a code not listed.
    // The places are read at the first description asked for.
    QString descrizionePartenza(const QString& codice);

    // One-time set-up of the list: the source on it and its moves and the
    // auxiliary queries (the departure places are read when first needed).
    void InizializzaLista();
    // The lines of the kind the user may choose into ComboLinea (see
    // LineeUtente).
    void CaricaLinee(const QStringList& colonne = {}, const std::function<void(const plat::Statement&)>& perRiga = {});
    // Selects the item equal to the text (none when it is not offered) and
    // runs the selection.
    void SelezionaLinea(const QString& linea);

    // The list's columns: each name on the header table, except those
    // starting with '#', taken as they are.
    void AggiungiColonne(QStringList& colonne, std::span<const char* const> nomi) const;
    void AggiungiColonne(QStringList& colonne, std::initializer_list<const char*> nomi) const
    {
        AggiungiColonne(colonne, std::span<const char* const>(nomi.begin(), nomi.size()));
    }
    // The header's columns every list of orders and receipts starts with,
    // from ID to TOTALEIMPONIBILE, the party's name read from
    // `tabellaSoggetto` (its RAGSOC) in the sixth place.
    void AggiungiColonneTestata(QStringList& colonne, const QString& tabellaSoggetto) const;
    static void ComponiSelect(QStringList& sql, const QStringList& colonne);
    // The line and type filters of the list. With no line chosen by a user
    // barred from some lines, the list still keeps to the lines the user
    // may see.
    void FiltriLineaTipo(QStringList& sql, ParametriSql& parametri) const;

    // The consultation of the current document's party: warnings without a
    // document or a code, the register opened read-only, a warning when it
    // does not know the code.
    void ConsultaSoggetto(const QString& codice, const QString& finestra, const QString& senzaCodice,
                          const QString& inesistente);
    // The consultation of the customer, or of the supplier (`fornitore`,
    // `senzaFornitore` the warning without a code), of the code given.
    void ConsultaCliFor(const QString& codice, bool fornitore,
                        const QString& senzaFornitore = QStringLiteral(
                            "Nessun fornitore specificato. Per inserire un fornitore premere Edit"));
    void ConsultaVeicolo(const QString& codice);

    // ---- decoders
    // The first column of the first row `sql` reads with `parametri` on
    // the decoders' query (QueryAux2, on the snapshot taken last); none
    // when it reads no row.
    std::optional<QString> primoValore(const QString& sql, const ParametriSql& parametri);
    // Make, model, version, plate, chassis, engine kind and warranty start
    // of the vehicle, read in a short transaction of its own; empty for a
    // code not found.
    QStringList leggiVeicolo(const QString& codice);
    // The description of the payment term `codice`: the hooks module's
    // (its function 6) unless the company keeps the instalments itself
    // ("ModoContabScad" "1"), else PAGAMENT's; none for a code not found.
    std::optional<QString> descrizionePagamento(const QString& codice);
    // The current document moved the stock: SCARICATO a whole number of 1
    // or more.
    bool documentoScaricato() const;
    // The warehouse of the current document's line, as the data module
    // labels it for the header table, into `etichetta`.
    void mostraMagazzinoLinea(QLabel* etichetta, const QString& tabellaTestata);

    // ---- builders of the page's controls, in the order the kind adds them
    // The page's layout: the record's grid, the command column beside it.
    QHBoxLayout* creaPagina();
    static QGridLayout* nuovaGriglia();
    // The background of the read-only fields.
    static void coloraSolaLettura(QWidget* w);
    plat::DBEdit* nuovoCampo(const char* nome, const char* campo, QWidget* padre = nullptr);
    // A read-only field the page shows only for some documents (the moved
    // or committed mark beside its check box): a panel named "Panel" +
    // `nome`, hidden, stands in its place, and the field (nuovoCampo, then
    // `completa`) is made in it the first time the panel is shown or code
    // reaches `valore`. The caller shows and hides the panel it returns.
    QWidget* nuovoCampoDifferito(TFrameDifferito<plat::DBEdit>& valore, const char* nome, const char* campo,
                                 QWidget* padre = nullptr, std::function<void(plat::DBEdit&)> completa = {});
    // A field of the list the page never shows, followed for what its
    // changes set off (a hidden edit's work, without the edit).
    plat::FieldWatch* nuovoSeguito(const char* nome, const char* campo);
    plat::DBMemo* nuovoMemo(const char* nome, const char* campo, int altezza);
    plat::DBCheckBox* nuovaSpunta(const char* nome, const QString& testo, const char* campo, QWidget* padre = nullptr);
    QLabel* nuovaEtichetta(const char* nome, QWidget* padre = nullptr);
    QPushButton* nuovoPulsante(const char* nome, const QString& testo, QWidget* padre = nullptr);
    // The command column in a panel named `nome` appended to `principale`;
    // its layout into `colonna`.
    QWidget* creaColonnaComandi(QBoxLayout* principale, const char* nome, QBoxLayout*& colonna);
    // A button of the command column, added to its layout.
    QPushButton* nuovoComando(QBoxLayout* colonna, const char* nome, const QString& testo, QWidget* padre = nullptr);
    // The first commands of the column, in their order: "&Nuovo", "Edit &X",
    // "&Elimina", "&Ricerche", the warehouse's one (`nomeMagazzino`,
    // `testoMagazzino`), "&Visualizza" and "&Stampa".
    struct TComandiDocumento {
        QPushButton **Nuovo, **Edit, **Elimina, **Ricerche, **Magazzino, **Visualizza, **Stampa;
    };
    void creaComandiDocumento(QBoxLayout* colonna, QWidget* padre, const TComandiDocumento& c, const char* nomeMagazzino,
                              const QString& testoMagazzino);
    // The last buttons of the command column, the close (`testoChiudi`) and
    // the refresh, and the room below them.
    void chiudiColonnaComandi(QBoxLayout* colonna, QWidget* padre, QPushButton*& chiudi, QPushButton*& aggiorna,
                              const QString& testoChiudi = QStringLiteral("Ch&iudi"));
    // The refresh button: an icon and a tooltip.
    void impostaAggiorna(QPushButton* b);
    // ButtonLinea, ComboLinea, the type button and ComboTipoDoc, LabelTipoDoc
    // and ImmagineLinea; the kind lays them out.
    QPushButton* creaFiltri(const char* nomeTipo, const QString& testoTipo);
    // The same, the line's and the type's buttons and combos placed on row r
    // of the page's grid from its first column.
    QPushButton* creaFiltri(QGridLayout* g, int r, const char* nomeTipo, const QString& testoTipo);
    // The page as most kinds begin it: its layout (`principale`), the
    // record's grid (answered; `r` its next free row), the filters on the
    // first row with the type's name beside them and the line's image of
    // 120 x 40 after it, the current document's date, number ("Tipo Doc.")
    // and ID after `data` (made here, reading "Data / Numero"), and the party
    // under its button reading `soggetto`, with its labels.
    QGridLayout* creaTestaPagina(QHBoxLayout*& principale, int& r, QPushButton*& tipo, const char* nomeTipo,
                                 const QString& testoTipo, QPushButton*& data, const QString& soggetto);
    // The current document's fields on row r (r moves past it): `pulsante`,
    // date and number, the type after `titoloTipo`, the ID after `titoloID`
    // when given; EditLinea followed.
    void creaDocumento(QGridLayout* g, int& r, QWidget* pulsante, QWidget* titoloTipo, QWidget* titoloID = nullptr);
    // A party's labels, named in order: name, address, postcode, town,
    // province and country, as many as named.
    TEtichetteSoggetto nuoveEtichette(std::initializer_list<const char*> nomi);
    // The rows of the page's grid from row r on (r moves past them), each
    // named after `nomi` (name, address, postcode, town, province and, when
    // given, country): the customer's button, code, name and notice, and
    // its address below them;
    void creaCliente(QGridLayout* g, int& r, const QString& testo, std::initializer_list<const char*> nomi);
    // the invoice holder's button, code, name and address on one row;
    void creaIntestatario(QGridLayout* g, int& r, QPushButton*& pulsante, const char* nomePulsante, const QString& testo,
                          plat::DBEdit*& codice, const char* nomeCodice, std::initializer_list<const char*> nomi);
    // the destination after its caption and its name (`ragSoc`, built by
    // the kind), the place on the row below;
    void creaDestinazione(QGridLayout* g, int& r, const QString& didascalia, QWidget* ragSoc);
    // the notes' button and text.
    void creaNote(QGridLayout* g, int& r);
    // ButtonAllegati on row r of the page's grid, GridAllegati beside it
    // over `colonne` columns (made later, it comes right after the button
    // on the Tab key, as if made with it); a double click on the grid opens
    // the file.
    void creaAllegati(QGridLayout* g, int r, int colonne);
    // The vehicle's row in `pannello` (its layout `l`): its button, code,
    // "Km" and the km, then the vehicle's labels (make, model, version,
    // plate, chassis, engine kind, warranty start), made here with the
    // names StaticMarca ... StaticInizioGaranzia. A change of the code
    // clears the labels and starts `decodifica` again; the button consults
    // the vehicle of the code.
    void creaRigaVeicolo(QWidget* pannello, QBoxLayout* l, QPushButton* consulta, plat::DBEdit* codice, QWidget* km,
                         TFrameDifferito<QLabel>* const (&etichette)[7], QTimer& decodifica);
    // ImageQRCode, which opens the QR window on a click.
    void creaQRCode(QWidget* padre = nullptr);
    // ImageQRCode alone in a panel named PanelQRCode.
    QWidget* creaPannelloQR();
    // The commitment state of an order, in a panel: "Impegn. Mag." (which
    // the user never ticks) and, beside it, the SCARICATO it holds.
    // The value is a field made when first shown (nuovoCampoDifferito, its
    // panel into `pannelloValore`), `completa` finishing it.
    QWidget* creaImpegno(QCheckBox*& spunta, TFrameDifferito<plat::DBEdit>& valore, QWidget*& pannelloValore,
                         std::function<void(plat::DBEdit&)> completa = {});
    // Both follow the current document: ticked and shown while it is
    // committed.
    void mostraImpegno(QCheckBox* spunta, QWidget* pannelloValore) const;
    // The display formats of the header's costs and taxable total (",0.00")
    // and exchange rate (",0.0000") on the open list.
    void formattaImportiTestata();
    // The notes shown, in the notes dialog, read-only.
    void mostraNote();
    // The popup of the page, shown on a right click.
    QMenu* creaPopup(const char* nome);

    // The kind's destructor calls it first: the controls go while the
    // timers their changes restart still exist, then the source they were
    // bound to.
    void smonta();

    bool eventFilter(QObject* o, QEvent* e) override;
    // The decoders left while the frame was hidden run as it shows again.
    void showEvent(QShowEvent* e) override;

private:
    const std::map<QString, QString>* impostazioniApertura_ = nullptr;
    const std::map<QString, QString>* impostazioniUtenteApertura_ = nullptr;
    // The decoders whose time came while the frame was hidden, in the order
    // their timers came.
    std::vector<std::pair<const QTimer*, std::function<void()>>> decodificheInAttesa_;
    // Each column's text as AggiungiColonne composed it from its name under
    // the header table `tabellaTesti_`: the list's statement, composed again
    // at every opening, takes the text of the same name under the same
    // table as it was.
    mutable QString tabellaTesti_;
    mutable std::map<std::string, QString, std::less<>> testiColonne_;
    bool smontato_ = false;
    bool senzaAllegati_ = false;
    bool partenzeLette_ = false;   // ComboCodPartenza and ComboPartenza read
    // The attachments window points at the current document (the timer
    // ran since the last change).
    bool allegatiPuntati_ = false;
    void puntaAllegati();
    // The list whose moves the frame follows, while it exists: its signals
    // are let go before the kind's part of the frame is gone.
    QPointer<plat::Query> listaSeguita_;
};

} // namespace warf
