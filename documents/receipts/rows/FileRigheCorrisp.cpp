/*
 * Moves receipt rows between the table and files. The import reads the whole file first, then adds
 * its rows one at a time through AgganciaNuovaRigaCorrisp, leaving the latest open until the next
 * one or the final post closes it. The export asks for format and path, then writes the table as
 * csv or as a workbook. Both close the row in progress before they start and tell the user about
 * file errors raised as ErroreIO.
 */
#include "documents/receipts/rows/FileRigheCorrisp.h"

#include <QDir>
#include <QPushButton>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/receipts/rows/CassaCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"
#include "platform/data/MemTable.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Files longer than this show the progress window.
constexpr size_t kRigheConAvanzamento = 200;

} // namespace

QString TestoQuantitaNonValidaFileRighe(int riga, const QString& testo)
{
    return QString::fromUtf8("Attenzione: quantità non valida alla riga ") + QString::number(riga) + QStringLiteral(": ") +
           testo;
}

QString TestoFormatoNonDisponibileCorrisp()
{
    return QString::fromUtf8("Attenzione: il formato scelto non è disponibile per i corrispettivi, nessun file scritto. "
                             "Scegliere \"Formato csv\" o \"Formato Excel\" e ripetere l'export.");
}

TFileRigheCorrisp::TFileRigheCorrisp(TFrameCorrispTestoEdit& righe, QObject* parent) : TAiutante(*parent), f_(righe)
{
    setObjectName(QStringLiteral("FileRigheCorrisp"));
    QWidget* w = &f_;
    connect(f_.ButtonImportDaFile, &QPushButton::clicked, this, plat::guarded([this] { ButtonImportDaFileClick(); }, w));
    connect(f_.ButtonExportFile, &QPushButton::clicked, this, plat::guarded([this] { ButtonExportFileClick(); }, w));
    connect(f_.ButtonImportDaFileHelp, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonImportDaFileHelpClick(); }, w));
}

void TFileRigheCorrisp::ButtonImportDaFileHelpClick() { Informazione(TestoAiutoFileRighe(false)); }

// ---------------------------------------------------------------- import

void TFileRigheCorrisp::ButtonImportDaFileClick()
{
    // Both are needed below: the module for the file dialog, the text for the rows.
    if (!f_.Testo() || !f_.ModuloDocumenti) return;
    if (f_.SolaLettura) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    plat::MemTable& t = f_.Righe();
    // A row still being typed is settled before the dialog opens, so that it does not mix with the
    // imported ones.
    ChiudiRigaInCorso(t);
    const QString percorso =
        ChiediFileRighe(&f_, f_.ModuloDocumenti, QStringLiteral("Import corrispettivi da file"), false, ScegliFileImport);
    if (percorso.isEmpty()) return;
    std::vector<TRigaFileRighe> righe;
    try {
        // The file is read completely before the first row is added. A read error therefore finds
        // the receipt unchanged, as the message says.
        righe = LeggiFileRighe(percorso, false);
    } catch (const ErroreIO& e) {
        Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) + QStringLiteral(": ") +
               e.text() + QStringLiteral(". Nessuna riga importata."));
        return;
    }
    std::unique_ptr<TInfoElabForm> avanzamento;
    // Exactly 200 rows still run without the window; from 201 it is created. The empty pointer
    // tells the loop that there is nothing to update.
    if (righe.size() > kRigheConAvanzamento) {
        avanzamento = std::make_unique<TInfoElabForm>(&f_);
        avanzamento->Label1->setText(QStringLiteral("Import righe da file"));
        avanzamento->Label2->setText(QDir::toNativeSeparators(percorso));
        avanzamento->show();
    }
    QString avviso;
    {
        // Lives until the end of this block, so the last post still falls within it and the
        // warning after the block does not.
        const TAggiuntaRighe aggiunta(f_);
        for (size_t i = 0; i < righe.size(); ++i) {
            const TRigaFileRighe& r = righe[i];
            // A quantity that is no number stops the import there; the rows
            // already imported stay.
            double quantita = 0;
            if (!NumeroFileRighe(r.Quantita, quantita)) {
                // Names the row by the number kept with it, not by its index in the vector.
                avviso = TestoQuantitaNonValidaFileRighe(r.NumeroRiga, r.Quantita);
                break;
            }
            // Each row is posted by the next one's new row, the last below.
            AgganciaNuovaRigaCorrisp(f_, r.Codice.trimmed(), r.Estensione.trimmed(), quantita, false,
                                     TDopoAggancio::LasciaInInserimento);
            // The result of the hook is not looked at: a refused article drops its own row and the
            // import goes on with the next.
            if (avanzamento) {
                // The window is painted again only when the share changes.
                const int fatto = int((i + 1) * 100 / righe.size());
                if (fatto != avanzamento->BarraProgresso->value()) avanzamento->Avanza(fatto);
                // Cancelling stops after the row just added; what was imported stays, and the post
                // below still closes it.
                if (avanzamento->Annullato) break;
            }
        }
        // Closes the last row left in insertion, also after a break. If that row was refused, it
        // was cancelled and nothing is open.
        if (t.isEditing()) t.post();
    }
    // Told once the rows imported are shown with their total.
    if (!avviso.isEmpty()) Avviso(avviso);
}

// ---------------------------------------------------------------- export

void TFileRigheCorrisp::ButtonExportFileClick()
{
    if (!f_.Testo() || !f_.ModuloDocumenti) return;
    plat::MemTable& t = f_.Righe();
    ChiudiRigaInCorso(t);
    // Counted after ChiudiRigaInCorso, so that the row in progress has already been settled.
    if (t.recordCount() == 0) {
        Avviso(QStringLiteral("Nessuna riga da esportare"));
        return;
    }
    TSceltaExportRighe scelta;
    // The dialog takes the address of a module pointer, hence the local copy.
    TDataModuleLert* dm = f_.ModuloDocumenti;
    if (!ScegliExportRighe(&f_, &dm, {}, scelta)) return;
    const TTipoExportRighe tipo = TTipoExportRighe(scelta.Tipo);
    // The other formats of the dialog belong to other documents: nothing
    // is asked or written, and no success is told.
    if (tipo != TTipoExportRighe::Csv && tipo != TTipoExportRighe::Excel) {
        Avviso(TestoFormatoNonDisponibileCorrisp());
        return;
    }
    const QString scelto = ChiediFileRighe(&f_, f_.ModuloDocumenti, QStringLiteral("Export corrispettivo su file"), true,
                                           ScegliFileExport);
    if (scelto.isEmpty()) return;
    // The path written is worked out from the chosen name and the format, so it can differ from
    // what the user picked.
    const QString percorso = NomeFileExportRighe(scelto, tipo);
    try {
        switch (tipo) {
        case TTipoExportRighe::Csv:
            ScriviCsvRighe(percorso, RecordCsvRighe(t, false), true);
            break;
        case TTipoExportRighe::Excel:
            ScriviFoglioRighe(percorso, FoglioBaseRighe(t, false, false, TitoliGrigliaRighe(t, f_.ModelloGriglia())));
            break;
        // The test above lets only the two formats through; returning here keeps any other from
        // reaching the success message.
        default:
            return;
        }
    } catch (const ErroreIO& e) {
        Errore(e.text() + QStringLiteral(". Controllare il nome e la cartella del file e riprovare."));
        return;
    }
    // After a successful export the table goes back to its first row.
    if (!t.isEmpty()) t.first();
    Informazione(QStringLiteral("Export su file effettuato"));
}

} // namespace warf
