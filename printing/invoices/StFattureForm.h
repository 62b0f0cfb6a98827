#pragma once
// The print dialog of one invoice, sales (FATTURE/RIGHE) or purchase
// (FATTURECAR/RIGHEFATTURECAR): its print tables, the filler of its print
// session with the row sources of every model, and the header rows with
// payment and instalments. The actions are the dialog family's
// (printing/core).
#include <QString>
#include <QStringList>

#include "printing/core/StampaDocumentoForm.h"

namespace plat {
class Statement;
}

namespace warf {

class TStFattureForm : public TStampaDocumentoForm {
    Q_OBJECT
public:
    // The invoice `id` of the kind (purchase when `acquisto`) on the
    // caller's documents data module; the print tables made at once.
    TStFattureForm(QWidget* owner, bool acquisto, const QString& id, TDataModuleLert* dm);

    // ---- state of the invoice kind
    bool Acquisto = false;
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

    // The two print tables made or brought up to date; true when both are
    // there with every column.
    bool CreaTabelle();
    bool VerificaEsistenzaTabella(const QString& nome);

    bool PopolaTabelle() override;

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

private:
    QString tabX(const char* nome, bool perUtente = false);
    // Writes the header row of every page; raises the insert's error.
    void scriviTestate(TSessioneStampa& s, int pagine);
};

} // namespace warf
