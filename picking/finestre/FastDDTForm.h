#pragma once
// The fast transport note of the hand-held terminals: the operator scans a
// committed customer order, the window finds the customer's unmoved note of
// the day on the order's destination line (or makes one), and every scan of
// an article then adds one unit of it to the note from the order's
// commitment. "Q.tà" and "Elimina" correct what was scanned. The window runs
// modally on a context of its own ("Archivio" only) and hands the note to
// the processing library's pre-movement when it closes.
#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "framework/entry/Apertura.h"
#include "picking/finestre/FastDDTRighe.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace warf {

class TDataModuleWarf;
class TDataModuleVelmoElab;

// The terminal message box: an error (red, "Chiudi"), a notice (navy,
// "Chiudi") or a question (navy, "Si" and "No").
class TTermDialogForm : public plat::Dialog {
    Q_OBJECT
public:
    enum Tipo { Errore = 0, Avviso = 1, Domanda = 3 };
    TTermDialogForm(QWidget* owner, TDataModuleWarf* dm, const QString& messaggio, int tipo);

    QLabel* LabelMessaggio;
    QPushButton *ButtonSi, *ButtonChiudi, *ButtonNo;
};

// The quantity box of "Q.tà": "-" and "+" around the quantity, "Ok" with a
// whole number of at least 0, "Chiudi".
class TFastDDTQtaForm : public plat::Dialog {
    Q_OBJECT
public:
    TFastDDTQtaForm(QWidget* owner, TDataModuleWarf* dm);

    void ImpostaQuantita(int n);
    // The typed quantity, 0 when it is not a whole number.
    int LeggiQuantita() const;

    QLineEdit* EditQuantita;
    QPushButton *ButtonMeno, *ButtonPiu, *ButtonOk, *ButtonChiudi;
    void ButtonMenoClick();
    void ButtonPiuClick();
    void ButtonOkClick();
};

namespace fastddt {

// What the order scan read of the order, its line and type, its
// destination line and that line's default type.
struct TOrdineScansionato {
    bool Trovato = false;
    QString Id, Cliente, Linea, TipoDocumento;
    bool Impegnato = false;        // SCARICATO neither 0 nor NULL
    bool LineaCodificata = false;  // the order's line is in LINEE
    QString CausaleOrdine;         // the order type's CAUMAG
    QString LineaDestinazione;     // the order line's LINEADESTINAZIONE
    bool DestinazioneCodificata = false;
    QString TipoDocDefault;        // the destination line's TIPODOCDEF
    QString CausalePremovimento;   // CAUPREMAG of that type
    QString MagazzinoOrdine, MagazzinoNota;  // empty: the current warehouse
};

// The notice that refuses the order, in the order the checks are made;
// empty when the order passes. `corrente` is the current warehouse.
QString RifiutoOrdine(const TOrdineScansionato& o, const QString& corrente);

// How "Ok" of the quantity box reads its text.
enum class EsitoQuantita { Valida, NonValida, Negativa };
EsitoQuantita ValutaQuantita(const QString& testo, int& quantita);

} // namespace fastddt

// The article page's grid: the scan history (view 0) or the order's
// articles, all (1), scanned (2) or not yet fully scanned (3).
class TGrigliaFastDDT : public QAbstractTableModel {
    Q_OBJECT
public:
    struct RigaCrono {
        int N;
        QString Articolo;
    };
    struct RigaArt {
        QString Articolo;
        qint64 QtaOrdine, QtaSparata;
    };
    explicit TGrigliaFastDDT(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    std::vector<RigaCrono> Crono;  // Articolo_TabCrono
    std::vector<RigaArt> Art;      // Articolo_TabArt

    int Vista() const { return vista_; }
    // Shows a view, its filter applied anew.
    void ImpostaVista(int vista);
    // After the tables changed.
    void Aggiorna();
    // After the values of the article list changed (a scan): when the
    // filter shows the same rows, their cells are told changed and true is
    // answered, the view's sections left as they are; else the view is
    // reset as by Aggiorna and false is answered.
    bool AggiornaValori();
    // The article of a shown row; the article-list row behind it (-1 in view 0).
    QString Articolo(int riga) const;
    int RigaArticoli(int riga) const;
    // The shown row of an article-list row, -1 when the filter hides it.
    int RigaMostrata(int rigaArticoli) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    std::vector<int> filtrate() const;
    int vista_ = 3;
    std::vector<int> mostrate_;
};

class TFastDDTForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TFastDDTForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TFastDDTForm() override;

    TDataModuleWarf* DM() const;

    // State.
    quint8 Pagina = 0;
    QString IdOrdine, IdDDT, LineaDDT, TipoDocDDT, MagazzinoDDT, CausaleOrdine, ArticoloProposto;
    bool PreMovimento = false;
    QString ClienteOrdine;

    // Controls.
    QStackedWidget* PageControl;
    QLabel* Ordine_StaticTitolo;
    QLineEdit* Ordine_EditBarcode;
    QPushButton* Ordine_ButtonChiudi;
    QLabel *Articolo_StaticArticoloProposto, *Articolo_LabelArticoloProposto, *Articolo_StaticLetturaCorrente,
        *Articolo_StaticGrid;
    QPushButton *Articolo_ButtonPropostoPrec, *Articolo_ButtonPropostoSucc;
    QLineEdit* Articolo_EditBarcode;
    QTableView* Articolo_Grid;
    TGrigliaFastDDT* Griglia;
    QPushButton *Articolo_ButtonCronologia, *Articolo_ButtonTutto, *Articolo_ButtonSparato, *Articolo_ButtonNonSparato,
        *Articolo_ButtonQta, *Articolo_ButtonElimina, *Articolo_ButtonChiudi;

    void ImpostaPagina(int pagina);
    void MostraErrore(const QString& testo);
    void MostraAvviso(const QString& testo);
    int ChiediConferma(const QString& testo);
    void CaricaArticoliOrdine();
    void PropostaArticolo(const QString& corrente, bool avanti);
    void ImpostaVistaGriglia(int vista);

    // Order page.
    void Ordine_EditBarcodeKeyPress(const QString& barcode);
    // The new note's header; its ID. Raises ErroreFastDDT ("Fallita
    // creazione DDT:" ...) when the insert or its commit fails.
    QString CreaDDTDaOrdine();

    // Row updates: false after the error was shown, nothing written.
    bool AggiungiQuantita(const QString& articolo, int quantita);
    bool TogliQuantita(const QString& articolo, int quantita);

    // Article page.
    void Articolo_EditBarcodeKeyPress(const QString& barcode);
    void Articolo_ButtonQtaClick();
    void Articolo_ButtonEliminaClick();
    void AggiornaDopoQuantita();

    // The grid's current shown row (-1 when none) and moving to one.
    int RigaCorrente() const;
    void VaiARiga(int riga);

protected:
    void onClose(plat::CloseAction& action) override;

private:
    QWidget* paginaOrdine();
    // The grid's column widths for its view, scaled with the window.
    void applicaLarghezze();
    // The widths applicaLarghezze computed last, set again (the same rows
    // shown: the rows' header, and with it the widths, are unchanged).
    void riapplicaLarghezze();
    std::vector<int> larghezze_;
    QWidget* paginaArticoli();
    fastddt::TOrdineScansionato leggiOrdine(const QString& barcode);
    void scegliNota();
    bool creaNota();
    void passaAgliArticoli();
    // The article of the grid's current row for "Q.tà" and "Elimina", with
    // its quantity in the note, after the refusals they share; empty when
    // refused.
    QString articoloSelezionato(double& nelDDT);
    // The article's sums over the order's movements: how many, requested
    // (ordered - cancelled), fulfilled; and its quantity in the note.
    struct Somme {
        bool Codificato = false;  // ANAMAG holds the code
        qint64 Movimenti = 0;
        double Richiesta = 0, Evasa = 0;
    };
    Somme sommeArticolo(const QString& articolo);
    double quantitaNelDDT(const QString& articolo);
    // After a scan: the article's line of the list read again and the
    // proposal made afresh from the list, as a reload of the whole list
    // followed by a fresh proposal would leave them.
    void aggiornaArticoloScansionato(const QString& articolo);
    TNotaFastDDT nota() const;
    // Every row of a read of the window, on a read-only look-up transaction
    // of its own (its start writes nothing to the archive), its statement
    // prepared once for the window's life.
    std::vector<QVariantList> leggi(const QString& sql, const ParametriSql& parametri);
    TIstruzioniPerTesto letture_;
    TRigheFastDDT& righe();
    void preMovimento();

    std::unique_ptr<TDataModuleVelmoElab> elab_;
    std::unique_ptr<TRigheFastDDT> righe_;
    bool maiuscole_ = false;
};

// The body of the export: the window on a context of its own, shown
// modally; answers 0 once it has closed and everything is freed.
int ApriFastDDTFormX(int utente);

} // namespace warf
