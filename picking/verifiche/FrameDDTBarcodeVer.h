#pragma once
// "Barcode Ver" of an outgoing transport note: the warehouse confirms by
// scanning that what leaves matches the note's rows. The check table is
// built by one of the variants (by article, by location class, by serial,
// by carton at a packing station of the "VYK" model) from the note's rows with the document core's picking rows
// (VerificaPicking.h); scans count on it, the situation and the picks go
// back into the rows' notes (NoteVerifica.h), the serial shipped into the
// rows, the carton assignments into the packing list. Every write releases
// the editor's lock of the note first and takes it again afterwards; when
// another user took the note meanwhile the check goes on read-only.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "documents/core/rows/VerificaPicking.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace plat {
class DatasetModel;
}

namespace warf {

class TFrameDDTBarcodeVer : public TFrameVerificaDDT {
    Q_OBJECT
public:
    explicit TFrameDDTBarcodeVer(QWidget* parent = nullptr);
    ~TFrameDDTBarcodeVer() override;

    // The layout of the check table the last load gave it.
    enum class TLayout { Nessuno, Articolo, Classe, Seriale, Cartone };
    // How the check counts: 1 by article, 2 by location class (0 before a
    // load; the serial load leaves it as it was).
    enum TModo { ModoNessuno = 0, ModoArticolo = 1, ModoClasse = 2 };

    // ---- TFrameVerificaDDT
    void Inizializza() override;
    void AbilitaControlli(bool abilita) override;
    void CaricaAnteprimaVerifica(const TNotaVerifica& nota) override;
    bool ControlloUscita() override;
    bool ModoCartoni() const override { return ModoVyk; }
    bool ControlloEsuberiVyk() override;
    bool SalvaDatiPackingListColliVyk() override;
    int ModoUbicazioni() const override { return ModoVerifica; }
    void AnnullaFiltro() override;
    void RiportaUbicazioni() override;
    bool SalvaDatiPackingListColli() override;
    void SalvaAspettoGriglia() override;
    void CaricaColliPkList(qint64 id) override;
    void StampaPackingList(TModoPackingList modo, qint64 id) override;

    // Loads the note `id`: with `chiedi` a saved situation is taken up only
    // when the user agrees, without it whenever there is one.
    void CaricaAnteprimaVerifica(const QString& id, bool chiedi);
    // True when no article row of the note lacks a location-class tag.
    bool VerificaClassUbicazioniRighe(const QString& id);

    // ---- Scans
    // Enter in the scan box: the text read as a document barcode, a carton
    // type, a transit location or an article.
    void EditBarcodeInvio();
    void LetturaScansione(const QString& letto);
    // The scan is this note's document barcode (or that of an order whose
    // commitments this note fulfils); its line, number and date.
    bool VerificaSerDoc(const QString& letto, QString& linea, QString& numero, QString& data);
    // The article scan of the by-article and by-class checks.
    void LetturaBarcodeBase(const QString& codice);
    // "Imposta &q.tà" on the current row.
    void ButtonImpostaQtaClick();
    // "&Salva situazione", and the save itself (true when all was written).
    void ButtonSalvaSituazioneClick();
    bool SalvaSituazione();
    // The note's operator made the current user, once (lines "VERIFICHE").
    bool AssegnaOperatoreCorrente();
    // "BSCARUBI": the location list of the current row's article.
    void ButtonBSCARUBIClick();

    // ---- Cartons and serials
    // The scan is a carton type's barcode; its code.
    bool VerificaTipoCartone(const QString& letto, QString& tipo);
    // The scan is a location of the note's warehouse: the current transit
    // location.
    bool CheckUbicazione(const QString& letto);
    // The serial scan of the serial check.
    void LetturaBarcodeKELV2019(const QString& letto);
    // F4 (edit the carton assignment) and F5 (the chosen carton, one piece)
    // on the current serial row.
    void GridBarcodeVerKeyUp(int tasto);
    // The chosen carton's id and progressive; empty when none is chosen.
    QString IdColloScelto() const;
    QString ProgColloScelto() const;
    void ComboColloPkListSelect();
    // "St. Packing list": the serial check's packing list saved, then
    // printed.
    void ButtonStPkListClick();

    // ---- The carton check ("VYK"): one row per carton and article, the
    // articles in no carton yet with the note's quantity.
    // The note's cartons in the pickers, by their barcodes.
    void CaricaColliPkListVyk(qint64 id, const QString& linea);
    // The article scan into the chosen carton.
    void LetturaBarcodeVyk(const QString& codice);
    // "Imposta &q.tà": the pieces of the current row's article in its
    // carton; 0 takes the row out of the carton.
    void ModificaQuantitaVyk();
    // The pieces of an article in cartons, and the note's quantity of it
    // (the first article row of that code counts).
    struct TInfoEvasione {
        QString Articolo;
        qint64 Quantita = 0;
        qint64 QuantitaEvasa = 0;
    };
    std::vector<TInfoEvasione> TabInfoEvasione;
    qint64 GetQuantitaEvasaVyk(const QString& articolo) const;
    void IncQuantitaEvasaVyk(const QString& articolo, qint64 n);
    // False when the article has more than the note's quantity with
    // `quantita` pieces.
    bool VerificaEvadibilitaVyk(const QString& articolo, qint64 quantita) const;
    // "St. Cartoni": the packing list saved, then the carton labels.
    void ButtonStCartoniClick();
    // "Exp. Pk. List": the packing list saved and exported as a CSV file.
    void EsportaPackingListVyk();
    // The export file's name (with ".csv" when it has no extension);
    // false when none was chosen. ScegliFile, when set, stands for the
    // save dialog (tests).
    bool SalvaPackingListDialogVyk(QString& file);
    std::function<QString()> ScegliFile;

    // ---- State
    plat::MemTable TabBarcodeVer;
    TLayout Layout = TLayout::Nessuno;
    int ModoVerifica = ModoNessuno;
    bool ModoVyk = false;
    bool AssegnaOperatore = false;
    bool DieciPaiaConfermato = false;
    QString TabellaTestata, TabellaRighe, IdDocumento;
    QString LineaDocumento, NumeroDocumento;
    QDate DataDocumento;
    QString MagazzinoDocumento, UbicazioneTransCorrente;
    qint64 TotaleArticoli = 0, TotaleSparati = 0, ProssimoOrdine = 1;
    // The carton pickers' hidden lists, parallel to ComboColloPkList.
    QStringList ComboIDColli, ComboProgrColli;

    // The check rows of the by-article and by-class layouts, in table
    // order; the current one by index (-1: none).
    std::vector<TRigaPicking> RighePicking() const;
    int RigaCorrente() const;
    void ImpostaRigaCorrente(int riga);
    // Whether the row passes the location-class filter.
    bool Visibile(int riga) const;

    // ---- Controls
    QLineEdit *EditBarcode, *EditUbicazTransCorr;
    QPushButton *ButtonBarcode, *ButtonImpostaQta, *ButtonBSCARUBI, *ButtonSalvaSituazione, *ButtonStPkList, *ButtonNote,
        *ButtonColloPkList, *ButtonUbicazTransCorr, *ButtonUbicazTransCorrHelp;
    QLabel *LabelTotArticoli, *LabelTotArticoliSparati, *LabelInfoPackingList, *LabelTipoCartone, *LabelTipoCartoneTitolo;
    QButtonGroup *RadioOrdinamento, *RadioTipoUbicazione;
    QGroupBox *GroupOrdinamento, *GroupTipoUbicazione;
    QCheckBox *CheckBoxAbilitaMovimentazioneSerialiAltriMag, *CheckAbilitaUbicazTrans;
    QComboBox* ComboColloPkList;
    QPushButton* ButtonStCartoni;
    QLabel* LabelHelpVYK;
    QWidget* PanelTipoExportPkList;
    QLineEdit* EditTipoExportPkList;
    QPlainTextEdit* MemoNote;
    QTableView* GridBarcodeVer;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TTabXForm* contesto() const;
    QString tabX(const char* nome, bool perUtente = false) const;
    int utente() const;
    // The check table given a layout, emptied and opened.
    void preparaTabella(TLayout layout);
    void riempi(const std::vector<TRigaPicking>& righe);
    void scriviRiga(int riga, const TRigaPicking& r);
    TRigaPicking rigaPicking(int riga) const;
    QVariant valore(int riga, const char* campo) const;
    void impostaValore(int riga, const char* campo, const QVariant& v);
    void aggiornaEtichette();
    void applicaFiltro();
    void ordina();
    QColor colore(int riga) const;
    void mostraColonne();
    void larghezzeColonne();
    void mostraTrans();
    // The loaders of the variants.
    void caricaBase(bool chiedi);
    void caricaTipoUbicazioni();
    void caricaGruppi(bool perClasse, bool chiedi);
    void caricaKELV2012();
    void caricaVyk();
    // The controls of the carton check shown, or those of the others.
    void controlliVyk(bool vyk);
    void ordinaVyk();
    int rigaVyk(const QString& codice, const QString& cartone) const;
    // The note's quantity, extension and second code of an article (its
    // first group of rows); false when the note has none.
    bool articoloNota(const QString& codice, qint64& quantita, QString& estensione, QString& codice2);
    // The header on a fresh view of the archive; the rows' groups on the
    // view it took (read right after it).
    bool leggiTestata(QString& note, QString& operatore);
    std::vector<TGruppoPicking> leggiGruppi(bool& conInfo);
    // The lock of the note released before a write and taken again after
    // it; false (after telling the user, the page read-only) when another
    // user took it.
    void rilascia();
    bool riblocca();
    // False, after the message, when the check may not write.
    bool scrivibile();
    void restartVer();
    // The notices of a scan: an OK that a scanner's Enter cannot press,
    // and the serial check's error sound and password question.
    void avviso(const QString& testo);
    void erroreSeriale(const QString& testo);
    bool domandaSeriale(const QString& testo);
    void suonoErrore();
    // The new carton of a document-barcode scan, with its labels.
    void nuovoCollo();
    void decodificaTipoCartone();
    void fine();
    bool registroSeriali();
    // False, after its warning, when the table is empty or no row has
    // `campo` (a carton's assignment) filled.
    bool conPackingList(const char* campo, const QString& nessuna);

    plat::Transaction TransazioneVer;
    // The load's readings of the note's header and rows, kept prepared from
    // one load to the next.
    plat::Query letturaTestata_, letturaGruppi_;
    plat::DatasetModel* modello_ = nullptr;
};

// Fills the editor's page entry (Finestre::VerificaBarcodeDDT).
void RegistraVerificaBarcodeDDT();

} // namespace warf
