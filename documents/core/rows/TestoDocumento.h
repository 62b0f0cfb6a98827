#pragma once
// The rows of one loaded document as a rows editor moves them between the
// archive and the row core's in-memory table, whatever the kind: the header
// shown above the rows, the amount decimals by the document's date, the
// running taxable total while rows are typed (a kit counts once), the
// totals of the stored rows, the rows withheld when an exempt document has
// no exemption code, and the store of every row with its messages. A kind
// reads its own header facts and tells its rules; no widget: messages go
// through plat::messageDlg.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "documents/core/rows/RigheDocumento.h"

class QWidget;

namespace warf {

class TDataModuleWarf;

// The decimals of the warehouse module a document's amounts are rounded with.
struct TDecimaliTesto {
    int Decimali = 2;
    int DecimaliImportiTot = 2;
    QDate InizioArrotondamento;   // invalid: none
};

// The warehouse module's decimals and the date the rounding starts from
// ("DataIniArrotondTestoDoc"); 2, 2 and none without a module.
TDecimaliTesto DecimaliDaMagazzino(const TDataModuleWarf* magazzino);

// The header of the document shown above its rows.
struct TTestataTesto {
    QDate DataDocumento;
    QString NDocumento;
    QString CodiceCliFor;
    QString RagSoc;
    // "Valuta corrente: " and the currency, for a document shown in its
    // currency; empty otherwise.
    QString Valuta;
};

// Whether a party's technical notes ask for the second description on
// documents ("<DESCRIZIONE2 NEI DOC=SI>", any case).
bool ChiedeDescrizione2(const QString& noteTecniche);

// The warning of an exempt document whose exemption code is missing from
// the settings.
void AvvisaEsenzioneSenzaCodice(QWidget* genitore);

// The running taxable total after the current row's amount was computed
// again with `decimali`: summed from the rows as they stand, so that a kit
// counts once while typed, and rounded.
double ImponibileDopoImporto(TRigheDocumento& righe, int decimali);
// The running taxable total of the rows without the current one (about to
// be deleted), rounded to `decimali`.
double ImponibileSenzaRigaCorrente(TRigheDocumento& righe, int decimali);

// What tells the kinds' rows apart beyond the row core's settings.
struct TRegoleTesto {
    // A document without a date rounds its amounts by today's date;
    // otherwise with the later decimals.
    bool SenzaDataOggi = false;
    // The document total shown is the total with VAT (no charges and no
    // header total); otherwise the row core's.
    bool TotaleDocumentoIvato = false;
    // The total with VAT of the stored rows of document `id` when the kind
    // computes it its own way; none (or an empty step): the row core's.
    std::function<std::optional<double>(const QString& id)> TotaleIvato;
};

class TTestoDocumento {
public:
    virtual ~TTestoDocumento();
    TTestoDocumento(const TTestoDocumento&) = delete;
    TTestoDocumento& operator=(const TTestoDocumento&) = delete;

    TRigheDocumento& Righe() { return *righe_; }
    const TRigheDocumento& Righe() const { return *righe_; }
    TDecimaliTesto Decimali;
    // Where messages are shown from (may be null).
    QWidget* Genitore = nullptr;

    // The state of the loaded document.
    TTestataTesto Testata;
    bool Descrizione2NeiDoc = false;
    // The stored rows were not loaded (an exempt document without the
    // exemption code in the settings): the rows are read-only and nothing
    // can be stored, so that the empty table never replaces them.
    bool RigheTrattenute = false;
    // The running taxable total, rounded by the document's date.
    double TotaleImponibile = 0;
    // The totals of the stored rows after the last load or save.
    TTotaliRighe Totali;

    // Prepares the in-memory table from the archive's columns. Raises plat::DbError.
    void Prepara() { righe_->Prepara(); }
    // The amount decimals by the document's date.
    int DecimaliImporti() const;
    // The current row's amount and the running total, summed again from the
    // in-memory rows by the totals' rule (a kit counts once); true when the
    // shown total changed (the stored totals are then out of date).
    // While rows are added many at a time (TRigheDocumento::IniziaAggiunta)
    // only the row's amount is computed: false, the total follows at the end.
    bool CalcolaImportoRiga();
    // The addition of many rows begins, or ends (the outermost one): the
    // running total summed once; true when it changed, or when a row's
    // amount changed meanwhile.
    void IniziaAggiunta();
    bool FineAggiunta();
    // The running total when every row is cleared (`tutte`: 0) or before the
    // current row is deleted (the rows without it).
    void ConteggiaEliminazione(bool tutte);
    // Writes the rows over the stored ones with the kind's store steps,
    // whole or not at all; false after the warning or error shown (the
    // in-memory rows stay as typed). Refused while the rows are withheld.
    // After it the totals and the running total are the stored ones.
    bool Memorizza(const QString& id);
    // The totals of the stored rows of the document, without charges.
    void RicalcolaTotaleIvato(const QString& id);

protected:
    TTestoDocumento(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, TImpostazioniRighe impostazioni,
                    TRegoleTesto regole);

    // A load starts: the header, the totals and the rows emptied, the grid
    // told by the load that ends it (caricaRighe) or by trattieniRighe; a
    // kind that stops short of both tells it by Righe().FineSvuotamento().
    void iniziaCaricamento();
    // The rows are withheld after the exemption warning; false.
    bool trattieniRighe();
    // A load ends: the stored rows read (in `ordine`, see
    // TRigheDocumento::Carica), the running total and the totals from them,
    // the first row current. Always true.
    bool caricaRighe(const QString& id, const QStringList& ordine = {});
    // The rows were read, before the first becomes current.
    virtual void righeLette(const TCaricamentoRighe&) {}

    plat::Database& db_;
    plat::Transaction& tr_;

private:
    TTotaliRighe totaliMostrati(const QString& id, TTotaliRighe t) const;

    TRegoleTesto regole_;
    std::unique_ptr<TRigheDocumento> righe_;
    // A row's amount changed while an addition deferred the total.
    bool importiInAggiunta_ = false;
};

} // namespace warf
