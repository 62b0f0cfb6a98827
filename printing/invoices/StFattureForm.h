#pragma once
// The print dialog of one invoice, sales (FATTURE/RIGHE) or purchase
// (FATTURECAR/RIGHEFATTURECAR): the set-up that reads its print settings
// (layout, rows per page, copies, printers, model, options), its print
// tables, the filler of its print session with the row sources of every
// model and the header rows with payment and instalments, the outside
// synthesis of a filled session, the printed mark, what it keeps of the
// user's choices when it closes, the regeneration guard of the electronic
// invoice and the dummy electronic invoice. The actions, the archive and
// the mail are the dialog family's (printing/core).
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "printing/core/StampaDocumentoForm.h"

namespace plat {
class Statement;
}

class QCheckBox;
class QLabel;

namespace warf {

class TEtichetteIndirizzi;

class TStFattureForm : public TStampaDocumentoForm {
    Q_OBJECT
public:
    // The invoice `id` of the kind (purchase when `acquisto`) on the
    // caller's documents data module; the print tables made at once.
    TStFattureForm(QWidget* owner, bool acquisto, const QString& id, TDataModuleLert* dm);

    // ---- state of the invoice kind
    bool Acquisto = false;
    // The header's ACC is "1".
    bool Accompagnatoria = false;
    QString ModoStEticInd = QStringLiteral("W");
    // The print actions skip the electronic invoice (a direct print).
    bool SenzaFTElettronica = false;
    // Answers for the opener: the electronic invoice was made; with the
    // model KELV2012, the synthesised amounts differ from the rows'.
    bool FTElettronicaElaborata = false;
    bool DiscrepanzeImporti = false;
    // The system had no default printer at set-up.
    bool SenzaStampantePredefinita = false;

    // ---- controls of the invoice kind
    QPushButton* ButtonAnteprimaFE;
    QLabel* LabelInfoFTElettronica;
    QCheckBox* CheckGeneraFTElettronica;
    QCheckBox* CheckRigeneraFTElettronica;
    QCheckBox* CheckGeneraFTElettronicaFittizia;
    QLabel* LabelNotaStEtic;
    // The series splits descriptions at "\" into the delivery time.
    bool ConsegnaOraria = false;
    // The document type prints the rows' photos (sales invoices).
    bool AbilitaFoto = false;
    // Prices and amounts printed with the fixed 10 percent.
    bool ImportiIvati = false;
    // Counters of the last fill: page, line on the page, the next line's
    // ID, the lines counted, whether every quantity printed was whole, the
    // pairs total and the causal text of the notes.
    int PaginaCorrente = 1, RigaCorrente = 1, IdRiga = 1, RigheContate = 0;
    bool QuantitaIntera = true;
    double TotalePaia = 0;
    QString CausaleXML;
    // Kits printed in the 2019 customer layout (read when the dialog opens).
    bool StdFtBrivon2019 = false;
    // The kit writer's totals: lines written, their pages and the blank
    // lines that fill the last one.
    int TotRighe = 0, TotPagine = 1, RigheRiempimento = 0;

    // The set-up, in the constructor.
    void Inizializzazione();

    // The two print tables made or brought up to date; true when both are
    // there with every column.
    bool CreaTabelle();
    bool VerificaEsistenzaTabella(const QString& nome);

    bool PopolaTabelle() override;
    // The invoice marked printed in a transaction of its own; false after
    // its message.

    // The filled session handed to the outside library of the settings
    // (DLLSintFatt, FunzioneSintFatt) with the user, the rows per page, the
    // session and the two print tables; its failures are shown, the print
    // goes on.
    void SintetizzaFTChiamataEsterna();
    // The invoice's PDF into its archive without the dialog, as a print:
    // nothing when the archive is off; then one copy from now on, and the
    // invoice marked printed, also when the filling failed.
    bool GeneraSoloPDFStorico() { return GeneraSoloPDFArchivio(); }
    // The attached file's name of a sales invoice.
    QString GetNomeFilePDFFT() { return NomeFilePDFMail(); }
    // What the close handler stores.
    void FormClose();
    // The parcel labels of the invoice (address, queue, courier).
    TEtichetteIndirizzi* Etichette = nullptr;
    void StampaEtichetta() override;
    // The handler of "Rigenera ft. elett.": a ticked box stays ticked only
    // after the user's password was confirmed.
    void CheckRigeneraFTElettronicaClick();
    // The invoice marked as sent without any file; refused (with its
    // warning) when it has electronic-invoice elements already.
    bool GestisciFTElettronicaFittizia();
    // ---- the electronic invoice
    // Shows or hides its options and writes the state label (at set-up
    // and after every electronic step).
    void IniOpzioniFTElettronica();
    // The whole electronic step of a sales invoice after a filled session:
    // the dummy generation when its box is ticked, else the checks in
    // order (the first that fails warns and ends the step, nothing
    // written), then the file. Nothing with SenzaFTElettronica. For a
    // preview (`anteprima`) a generation that would be sent is asked first.
    void GestisciFTElettronica(bool anteprima = false);
    // The model composed and checked, the file written and the state
    // recorded (XML_GENERATO, or XML_ERRORE_GEN after a refusal or a failed
    // write); false, with nothing recorded, when the user declines the
    // warnings. Raises what the composition raises.
    bool GeneraXMLFTElettronica(const QString& file);
    // The file of the month folder sent through the configured channel and
    // the outcome recorded: FT_INVIATA with what the channel gave back, or
    // FT_ERRORE_INVIO after the channel's refusal, whose message is shown.
    // Raises any other failure, nothing recorded.
    bool InviaXMLFTElettronica(const QString& cartella, const QString& nomeFile);
    // "Anteprima F.E.": after its checks, the stored electronic document
    // shown (the sent one of a sales invoice, the received one of a purchase
    // invoice); every failure a message.
    void ButtonAnteprimaFEClick();
    // An article of that code with that extension (empty: none) exists.
    bool ArticoloCodificato(const QString& codice, const QString& estensione);
    // KELV2012: a synthesised row whose amount differs from its price,
    // quantity and discounts.
    bool CheckDiscrepanzeImporti();
    // The model of the customer's notes for the line and document type,
    // when they name one.
    void CheckModelloPersonalizzazioniCliente(const QString& linea, const QString& tipoDocumento, const QString& cliente);

    // ---- row sources
    // The invoice's rows: plain, grouped by article, KELV2012 synthesis,
    // the ZEPPOLINAKS synthesis read back; the statement's parameters are
    // ID (the invoice) and, for the plain source, MAG and APE.
    QString ComponiSqlRighe(bool ubicazioniRiga, const QString& infoUdm2) const;
    QString ComponiSqlRaggruppaArticoli() const;
    void ComponiSqlSintesiKelv2012(QStringList& righe) const;
    void ComponiSqlSintesiZeppolinaKS(QStringList& righe) const;
    // The ZEPPOLINAKS rows of the invoice rebuilt for the current user;
    // false after its warning.
    bool PreparaRigheZeppolinaKS();
    // KELV2012: an article at more than one price on one transport note.
    bool PrezziDifferentiKelv2012();
    // The lines of the open row source `righe` through the kit writer, at
    // `perPagina` lines a page (below 1: one page); the counters and totals
    // above are left at the next free position. False when a line failed.
    bool AggiungiRigaDistinta(plat::Statement& righe, int perPagina);

protected:
    void onClose(plat::CloseAction& action) override;
    const TPoliticaArchivio* PoliticaArchivioPDF() const override;
    const TChiaviMail* ChiaviMail() const override;
    void DopoRiempimento(TAzioneStampa azione) override;

private:
    QString tabX(const char* nome, bool perUtente = false);
    QString chiaveRighePerPagina() const;
    // Sales rows of VAT code 0 without price or quantity lose the code.
    void PulisciCodiciIva();
    QVariantMap testata_;
    // The checks of the electronic step, in order: false after the
    // message of the first that fails.
    bool ControlliFTElettronica(const QVariantMap& t, bool invio);
    // Writes the header row of every page; raises the insert's error.
    void scriviTestate(TSessioneStampa& s, int pagine);
};

// Registers the invoice's print window as the opener of Finestre::StFatture.
void RegistraStampaFatture();

} // namespace warf
