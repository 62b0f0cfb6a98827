#pragma once
// The print and the text export of a computed ledger. TStampaPartitario
// fills the direct print object for the layout "Report/StPartitario.LST" of
// the program folder (constants, one header with the account and its
// customer or supplier, one row per ledger row) and runs preview, print or
// layout editing on it; it also writes the ledger as a ";"-separated text
// file that the spreadsheet conversion reads.
#include <QDate>
#include <QObject>
#include <QString>
#include <memory>

namespace warf {

class TDataModuleContabF;
class TStZynStampa2;
struct TPartitario;
struct TPartitario_Riga;

// ---------------------------------------------------------------- pure steps

// The final balance of a ledger from its totals: the difference on the
// debit column when the credit total is higher, on the credit column when
// the debit total is; with `colonnaPropria` ("ColonnaRiportoSaldo" "1") the
// other way round. Both 0 for equal totals.
void SaldoFinalePartitario(double totaleDare, double totaleAvere, bool colonnaPropria, double& saldoDare,
                           double& saldoAvere);

// A text field of the export: as it is, or between double quotes with its
// quotes doubled when it holds the separator, a double quote or a line
// break, so that it stays one column.
QString CampoCSVPartitario(const QString& testo);
// An amount of the export: up to 15 significant digits, the decimal comma,
// no thousands separator (1234.5 gives "1234,5").
QString NumeroCSVPartitario(double valore);
// The thirteen columns of one ledger row joined by ";" (no line end).
QString RigaCSVPartitario(const TPartitario_Riga& riga);
// The export's header line (no line end).
QString IntestazioneCSVPartitario();

// ---------------------------------------------------------------- component

class TStampaPartitario : public QObject {
    Q_OBJECT
public:
    // Reads "BinDir" and "TabTempDir" of the module's call context.
    TStampaPartitario(QObject* owner, TDataModuleContabF** modulo);
    ~TStampaPartitario() override;

    int TipoReport = 0;    // 0, 1, 2: the layout's "TipoReport" 1, 2, 3
    int TipoNumero = 0;    // 0, 1, 2: the layout's "TipoNumero" 1, 2, 3
    bool SaldoProgressivo = false;
    QDate DataInizio, DataFine;   // null: not set

    QString BinDir, TabTempDir;

    // The layout file: the program folder's "Report" folder and the file
    // "StPartitario.LST", each found regardless of case; the expected path
    // when either is missing.
    QString FileReport() const;

    // The print object filled for the ledger (the caller runs and frees
    // it). A failing read of the account's data throws.
    std::unique_ptr<TStZynStampa2> PreparaStampa(const TPartitario& partitario);
    // Prepare, then preview, print or open the layout designer; the print
    // object's answer. A missing layout file throws ErroreStampaDiretta.
    bool Anteprima(const TPartitario& partitario);
    bool Stampa(const TPartitario& partitario);
    bool EditaReport(const TPartitario& partitario);

    // Creates or overwrites the file with the header line and one line per
    // ledger row, each ended by CR LF (UTF-8); false when the file cannot
    // be opened. A write failure after that throws ErroreIO.
    bool EsportaCSV(const TPartitario& partitario, const QString& nomeFile);

private:
    TDataModuleContabF& modulo() const { return **modulo_; }
    void intestazione(TStZynStampa2& stampa, const TPartitario& partitario);

    TDataModuleContabF** modulo_;
};

} // namespace warf
