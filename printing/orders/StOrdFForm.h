#pragma once
// The print dialog of one supplier order (ORDF/RIGHEORDF; the supplier's
// code is ORDF.CODICECLIENTE): the customer order's dialog by difference,
// with the supplier's keys, its archive ("OrdF", a folder per supplier) and
// mail (the attachments of the editor's attachments window), and a second
// layout that prints the order on size-grid lines (one line per article,
// 24 size slots) with its options forced and no archive.
#include <QString>
#include <QVariant>

#include "printing/core/StampaDocumentoForm.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace warf {

class TAllegatiForm;

// The second unit of a supplier-order row, from the tag of its notes
// "<UDM2=unit;QUDM2=quantity;PREZZOUNIT_UDM2=price>" (decimal commas): the
// tag's unit when set; its quantity and price unless empty or "0"; with a
// price, the amount price x quantity less the three discounts, unrounded.
// Without a tag the row's own values.
struct TSecondaUnitaOrdF {
    QVariant Udm, Quantita, Prezzo, Importo;
    // A price whose quantity is no number: the row's quantity and amount
    // are kept (the caller names the row in a warning).
    bool QuantitaIllegibile = false;
};
TSecondaUnitaOrdF SecondaUnitaOrdF(const QString& note, const QVariant& udm, const QVariant& quantita, const QVariant& prezzo,
                                   const QVariant& importo, double sconto1, double sconto2, double sconto3);

enum class TLayoutOrdF { Standard, Secondo };

class TStOrdFForm : public TStampaDocumentoForm {
    Q_OBJECT
public:
    // The order `id` on the caller's documents data module, in the layout
    // given; set up at once.
    TStOrdFForm(QWidget* owner, const QString& id, TDataModuleLert* dm, TLayoutOrdF layout = TLayoutOrdF::Standard);
    ~TStOrdFForm() override;

    // ---- controls of the supplier-order kind
    QCheckBox* CheckMettiUbicazioni;
    QCheckBox* CheckNascondiCodice;
    QCheckBox* CheckNascondiCodice2;
    QCheckBox* CheckAggiungiAllegati;
    QPushButton* ButtonStampaQrCode;
    QPushButton* ButtonStampaQrCodeHelp;
    QSpinBox* SpinEditCopieQRCode;
    QCheckBox* CheckCopiaSuClipboard;

    // The editor's attachments window (not owned); null when the opener
    // gave none.
    TAllegatiForm* FormAllegati = nullptr;
    const TLayoutOrdF Layout;

    void Inizializzazione();
    // The second layout: its layout file beside the standard one, the
    // options forced and hidden, its own rows per page.
    void SettaModalitaStampa2();
    // The layout: ORDFU with "Metti ubicazioni", else OrdF or the line's
    // layout named by the type's NRREPORTDEF.
    void UpdateReport();
    // The print tables of the layout made (an older header brought up to
    // date); false after a failure's message.
    bool CreaTabelle();

    bool PopolaTabelle() override;
    bool PopolaTabelleStd();
    bool PopolaTabelleModo2();
    // The numbered size-grid print of the model KELV2012 (standard layout,
    // "StOrdfNumerata" "1"): ST_ORDF_3_T / ST_ORDF_3_R across the page.
    bool StampaNumerata();
    bool PopolaTabelleKelv2012();
    // What StampaNumerata said at set-up or at the last fill.
    bool Numerata = false;
    // The layout of the mail with PDF: the line's third layout when the
    // correlations and "StOrdFForzaReport3Mail" are on and it has one.
    QString GetReportMailConPDF();
    // The file name of the mail: "NomeFilePDFORDF", with the number and
    // date when "AggNumDataNomeFilePDFOrdF" is "1".
    QString GetNomeFilePDFOrdF() { return NomeFilePDFMail(); }
    // The path the order's PDF is archived at (nothing is recorded); empty
    // without an archive or its base folder.
    QString GetFilePDFStorico();

    // What the close handler stores.
    void FormClose();

protected:
    void onClose(plat::CloseAction& action) override;
    bool Orizzontale() const override { return Numerata; }
    bool SenzaDicitura() const override { return true; }
    const TPoliticaArchivio* PoliticaArchivioPDF() const override { return &PoliticaArchivioPDFOrdF(); }
    const TChiaviMail* ChiaviMail() const override { return &ChiaviMailOrdF(); }
    TImpostazioniArchivio ImpostazioniArchivio() const override;
    QString PercorsoPDFStorico(TAzioneStampa azione) override;
    QString ReportAzione(TAzioneStampa azione) override;
    // The attachments of the window's list, but the order's archived PDF.
    QStringList AllegatiMail() override;
    void DopoEliminazioneSessione(bool riuscita) override;

private:
    QString tabX(const char* nome, bool perUtente = false);
    QString chiaveRighePerPagina() const;
};

// Registers the supplier order's print window as the opener of
// FinestreOrdF::StOrdF (modes "Interattivo", "Stampa" and "Stampa2").
void RegistraStampaOrdF();

} // namespace warf
