#pragma once
// The print dialog of one transport note, outgoing (DDT/RIGHEDDT) or
// incoming (DDTCAR/RIGHEDDTCAR): the set-up that reads the print settings
// of the note (layout, rows per page, copies, printers, model, print
// tables), the filler of its print session, the wording of each copy and
// what it keeps of the user's choices when it closes. The actions are the
// dialog family's (printing/core).
#include <QString>
#include <QVariantMap>

#include "printing/core/ArchivioDocumenti.h"
#include "printing/core/MailDocumento.h"
#include "printing/core/StampaDocumentoForm.h"

namespace warf {

class TEtichetteIndirizzi;

class TStDDTForm : public TStampaDocumentoForm {
    Q_OBJECT
public:
    // The note `id` of the kind (incoming when `carico`) on the caller's
    // documents data module; set up at once. With `stampa2` the second
    // layout (CreateStampa2).
    TStDDTForm(QWidget* owner, bool carico, const QString& id, TDataModuleLert* dm, bool stampa2 = false);

    // ---- state of the note kind
    bool ConVettore = false;
    QString PrezziInDDT = QStringLiteral("MANUALE");
    bool ImportiIvati = false;
    bool AbilitaFoto = false;
    QString ModoStEticInd = QStringLiteral("W");
    // Counters of the last fill: page, line, blank lines still to add,
    // and whether every quantity printed was whole.
    int PaginaCorrente = 1, RigaCorrente = 1, RigheBiancheDaAggiungere = 0;
    bool QuantitaIntera = true;

    void Inizializzazione();
    void SettaModalitaStampa2();

    bool PopolaTabelle() override;
    bool PopolaTabelleStd();
    bool PopolaTabelleKelv2012();

    // What the close handler stores.
    void FormClose();

    // The parcel labels of the note (address, queue, courier, QR label).
    TEtichetteIndirizzi* Etichette = nullptr;
    void StampaEtichetta() override;

    // ---- PDF archive, mail and CSV copy
    // The attached file's name of an outgoing note.
    QString GetNomeFilePDFDDT();
    // The PDF of the note into its archive, without the dialog.
    bool GeneraPDFDDT_F2() { return GeneraSoloPDFArchivio(); }
    // The PDF of the note into a folder, named "DDT" + year + "_" + number.
    bool GeneraPDFDDT_F(const QString& cartella);
    // The CSV copy of an outgoing note beside its PDF archive, recorded
    // among its attachments; reports its own failures.
    void CheckGeneraCSV() override;
    // Writes the CSV of the note (created or replaced); raises on failure.
    void GeneraCSV(const QString& file);

protected:
    void onClose(plat::CloseAction& action) override;
    const TPoliticaArchivio* PoliticaArchivioPDF() const override;
    const TChiaviMail* ChiaviMail() const override;
    TImpostazioniArchivio ImpostazioniArchivio() const override;
    QString NomeFileAllegato() override;
    bool Orizzontale() const override;
    bool SenzaDicitura() const override { return Orizzontale(); }

private:
    // The uppers summary of the model ZEPPOLINAKS (outgoing notes).
    bool modoTomaie() const;
    QString tabX(const char* nome, bool perUtente = false);
    QString suffisso() const { return Carico ? QStringLiteral("DCAR") : QStringLiteral("DDT"); }
    QString chiaveRighePerPagina() const;
    QVariantMap testata_;
};

// Registers the note's print window as the opener of Finestre::StampaDDT.
void RegistraStampaDDT();

} // namespace warf
