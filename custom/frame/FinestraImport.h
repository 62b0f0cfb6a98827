#pragma once
// The frame of the tools' ";" imports: the common controls (sample file,
// "Salta prima riga", import, clearing of the target table, a summary that
// every run appends to and nothing clears), the counting pass, the
// progress window without cancel, and the column tables that say how a
// field becomes a stored value. While a run goes on no button works and
// the window does not close.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "custom/frame/StrumentiCliente.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/ImportazioneCSV.h"

class QVBoxLayout;

namespace plat {
class Statement;
}

namespace warf {

class TInfoElabForm;

// Which texts of a field mean "empty" before it is treated.
enum class SegnapostoVuoto { Nessuno, Vuoto, VuotoOZero };

// How one field of a line becomes the value of one column.
struct TColonnaImport {
    const char* colonna;        // the target column
    int campo;                  // the field, from 1
    int larghezza = 0;          // cut to its first characters; 0 keeps it whole
    bool apice = false;         // "'" becomes "´"
    bool vuotoNull = false;     // an empty value is stored as NULL, else as empty text
    SegnapostoVuoto segnaposto = SegnapostoVuoto::Nessuno;
    // Applied to the value after the placeholders, before quotes and cut.
    QString (*tratta)(const QString&) = nullptr;
    // A password: stored after the cut in the protected form of the
    // company's secrets (ProteggiValore under this name).
    const char* protetta = nullptr;
};

// The value of the column for the fields of a line (from 0): a field
// beyond the line's last is empty.
QVariant ValoreColonna(const TColonnaImport& c, const QStringList& campi);
// The named values of the columns, ready to bind under the columns' names.
ParametriSql ValoriColonne(const std::vector<TColonnaImport>& colonne, const QStringList& campi);
// The columns' names in order.
QStringList NomiColonne(const std::vector<TColonnaImport>& colonne);

// The sample file of an import: the user picks its name (`scegli` in
// place of the save dialog when set; empty cancels) and gets the lines
// (its header) and "Creazione file campione completata".
void ScriviCampioneImport(QWidget* finestra, const std::function<QString()>& scegli, const QStringList& righe);

class TFinestraImport : public TFinestraStrumento {
    Q_OBJECT
public:
    TFinestraImport(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, bool saltaPrimaRiga,
                    bool azzera, QWidget* parent = nullptr);
    ~TFinestraImport() override;

    QPushButton* ButtonCreaCampioneFile;
    QCheckBox* CheckSaltaPrimaRiga;
    QPushButton* ButtonImport;
    QPushButton* SpeedButtonAzzera = nullptr;   // not in every import
    QPlainTextEdit* MemoRiepilogo;
    QPushButton* ButtonChiudi;

    // Instead of the open and save dialogs (tests): the chosen file, empty
    // for a cancel.
    std::function<QString()> ScegliFileImport;
    std::function<QString()> ScegliFileEsempio;
    // Called with the progress window after each line (tests read it there).
    std::function<void(TInfoElabForm&)> OnAvanza;

    void ButtonImportClick();
    void ButtonCreaCampioneFileClick();
    void SpeedButtonAzzeraClick();
    void ButtonChiudiClick() { close(); }

    // Appends a line to the summary.
    void Riepilogo(const QString& riga);

protected:
    // The sample file's lines (its header).
    virtual QStringList RigheCampione() const = 0;
    // The table the clearing empties.
    virtual QString TabellaAzzera() const { return {}; }
    // The import pass, after the counting pass found n > 0 lines.
    virtual void Importa(const QString& file, int n, TInfoElabForm& info) = 0;
    // The frame of a pass over the file of n data lines: the header dropped
    // when the box is ticked, blank lines handed to the work.
    TImportazioneCSV Cornice(const QString& file, int n) const;
    // Line k of n: the bar, "Record k di n" and the pending events, shown
    // when the percentage moves and at least every 50 ms.
    void Avanza(TInfoElabForm& info, int k, int n);
    // Runs one write of line `riga` of the file into `tabella` on the main
    // transaction; a refusal is counted in `esclusi` and listed as the line
    // and what to correct in it, never the engine's text nor the values.
    bool Scrivi(const QString& sql, const ParametriSql& valori, int& esclusi, int riga, const QString& tabella);
    // Runs one statement on the main transaction, kept prepared for the
    // next run of the same text; the rows it touched. Throws plat::DbError.
    qint64 Esegui(const QString& sql, const ParametriSql& valori);
    // The first column of the statement's first row (null when none).
    QVariant Leggi(const QString& sql, const ParametriSql& valori);
    // A pass stopped by a read error: what it wrote is undone, the user
    // told where it stopped. True when the pass ran to its end.
    bool EsitoPassata(const TEsitoImportazioneCSV& esito);
    // The end of the run's last pass: the progress window closed; unless a
    // read error stopped the pass, the closing lines of the summary, the
    // commit and "Importazione completata".
    void Concludi(TInfoElabForm& info, const TEsitoImportazioneCSV& esito, const QStringList& righe);
    QVBoxLayout* Corpo;   // the window's layout, for the tools' own groups

private:
    plat::Statement& istruzione(const QString& sql, const ParametriSql& valori);

    QElapsedTimer ultimoAvanzamento_;
    int ultimaPercentuale_ = -1;
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni_;
};

} // namespace warf
