#pragma once
// The print dialog of one transport note, outgoing (DDT/RIGHEDDT) or
// incoming (DDTCAR/RIGHEDDTCAR): the set-up that reads the print settings
// of the note (layout, rows per page, copies, printers, model, print
// tables), the filler of its print session, the wording of each copy and
// what it keeps of the user's choices when it closes. The actions are the
// dialog family's (printing/core).
#include <QString>
#include <QVariantMap>

#include "printing/core/StampaDocumentoForm.h"

namespace warf {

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
    QString AbilitaGenPDF, IDPercorsoPDF, PercorsoParPDF, OffsetPDF;
    int OrganizzazionePDF = 0, RegolaNomePDF = 0;
    // Counters of the last fill: page, line, blank lines still to add,
    // and whether every quantity printed was whole.
    int PaginaCorrente = 1, RigaCorrente = 1, RigheBiancheDaAggiungere = 0;
    bool QuantitaIntera = true;

    void Inizializzazione();
    void SettaModalitaStampa2();
    bool VerificaEsistenzaTabella(const QString& nome);

    bool PopolaTabelle() override;
    bool PopolaTabelleStd();
    bool PopolaTabelleKelv2012();
    bool SettaDicituraCopia(int copia) override;
    bool SettaCheckStampato() override;

    // What the close handler stores.
    void FormClose();

    // The position of a weight for copy wording: 4 copies give 1, 3 give
    // 2, 2 give 3, 1 gives 4, any other number 1.
    static int PosizionePeso(int copie);
    // Whether the weight (cut or padded on the left to 4, blanks as "0")
    // names copy n at position p.
    static bool PesoIndicaCopia(const QString& peso, int posizione, int copia);

protected:
    void onClose(plat::CloseAction& action) override;
    bool Orizzontale() const override;
    bool SenzaDicitura() const override { return Orizzontale(); }
    QString FaxSoggetto() override;

private:
    QString tabX(const char* nome, bool perUtente = false);
    QString suffisso() const { return Carico ? QStringLiteral("DCAR") : QStringLiteral("DDT"); }
    QString chiaveRighePerPagina() const;
    QVariantMap testata_;
};

// Registers the note's print window as the opener of Finestre::StampaDDT.
void RegistraStampaDDT();

} // namespace warf
