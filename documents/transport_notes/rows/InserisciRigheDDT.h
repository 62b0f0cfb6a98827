#pragma once
// The row writer of the quick rows of a note: every row goes straight into
// the note's rows table (RIGHEDDT, or RIGHEDDTCAR for incoming notes),
// numbered after the highest row found when the writer was created, its
// amount computed by the insert itself. The statements are prepared once
// for the writer's life (one import); they run on the context's main
// transaction, which the caller commits or rolls back.
#include <QString>
#include <memory>

namespace warf {

class TDataModuleLert;

// One quick row. An empty text and a zero number are written as NULL.
struct RigaRapidaDDT {
    QString CodiceArticolo;        // up to 30
    QString Estensione;            // up to 3
    QString CodiceArticoloCliFor;  // up to 30
    QString Descrizione;           // up to 50; "'" stored as "´"
    QString Udm;                   // up to 10
    double Quantita = 0;
    double PrezzoUnitario = 0;
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
    double Importo = 0;            // the caller's own figure; never written
    int CodIva = 0;
    int Agente = 0;
    double PercProvvigione = 0;
    QString Seriale;               // up to 40
    QString CodiceCartone;         // up to 30
    QString SerialeCartone;        // up to 30; written only with a carton code
};

// Every text emptied, every number zeroed.
void AzzeraRigaRapida(RigaRapidaDDT& riga);

class TDDT_InserisciRighe {
public:
    // Reads the note's highest row number at once. Raises plat::DbError.
    TDDT_InserisciRighe(bool modoCarico, const QString& idDDT, TDataModuleLert& modulo);
    ~TDDT_InserisciRighe();
    TDDT_InserisciRighe(const TDDT_InserisciRighe&) = delete;
    TDDT_InserisciRighe& operator=(const TDDT_InserisciRighe&) = delete;

    // The highest NRIGA of the note's rows in the database; 0 without rows.
    int UltimaRiga();
    // Inserts the row as NumeroUltimaRiga + 1 and then advances the number.
    // A failed insert raises EDDT_Errore "Inserimento riga fallito:\r" and
    // the engine's text, the number staying as it was.
    void InserisciRiga(const RigaRapidaDDT& riga);

    // The number of the last row written (or found at creation).
    int NumeroUltimaRiga = 0;
    const bool ModoCarico;
    const QString IdDDT;

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
};

} // namespace warf
