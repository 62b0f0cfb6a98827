#pragma once
// What the two windows of the KELV article model share: the log of the
// last run, the file choice, the progress window of a pass, and the
// classification lists on the main transaction.
#include <QPlainTextEdit>
#include <QVariant>
#include <functional>
#include <memory>

#include "custom/frame/StrumentiCliente.h"
#include "custom/kelv/ListeKelv.h"
#include "framework/ui/register/Registro.h"

class QPushButton;

namespace warf {

// A button of the window, named.
QPushButton* Bottone(QWidget* finestra, const char* nome, const QString& testo);

class TDataModuleLert;
class TInfoElabForm;

class TFinestraKelv : public TFinestraStrumento {
    Q_OBJECT
public:
    TFinestraKelv(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);
    ~TFinestraKelv() override;

    QPlainTextEdit* MemoImport;   // made by the constructor, placed by the window

    // In place of the open dialog (tests): the chosen file, empty to cancel.
    std::function<QString()> ScegliFile;
    // In place of the save dialog of the sample files.
    std::function<QString()> ScegliFileEsempio;

    // Appends a line, its line breaks normalised.
    void Log(const QString& riga);
    TDataModuleLert& ModuloDocumenti() const;

protected:
    // A run over a file, for a user who may write: the log cleared, the
    // file chosen (a cancel ends it), then, with the window busy, "Analisi
    // file in corso" and the count of its lines, header included, handed
    // with the file to `lavoro`.
    void Esecuzione(const std::function<void(const QString& file, int righe)>& lavoro);
    QString Scegli();
    // The sample file holding the header line, at the place the user picks.
    void CreaCampione(const QString& intestazione);
    // The lines of the file, header included; -1 (after the message) when
    // it cannot be read.
    int ContaRighe(const QString& file);
    // The progress window of a pass, shown with its bar at 0.
    std::unique_ptr<TInfoElabForm> Avanzamento(const QString& etichetta);
    // The bar at k lines of n, moved when the percentage changes.
    void Avanza(TInfoElabForm& info, int k, int n);
    // One pass over the file's lines (the first dropped when `saltaPrima`),
    // blank ones skipped, each handed to `perRiga` with its line number in
    // the file; the bar moves over the n lines. A line that cannot be read
    // or a failed look-up (a plat::DbError out of `perRiga`) ends the pass:
    // what the main transaction holds is rolled back, the log and a message
    // say where, followed by `conseguenza`; the answer is then false.
    bool Passata(const QString& file, bool saltaPrima, int n, TInfoElabForm& info,
                 const std::function<void(const QString& riga, int numero)>& perRiga, const QString& conseguenza);
    // The statement file of a failed statement ("errore.sql" unless named).
    void RegistraErrore(const ErroreInserimentoKelv& e, const QString& nome = QStringLiteral("errore.sql"));
    TListeKelv& Liste();

private:
    std::unique_ptr<TListeKelv> liste_;
    int ultima_ = -1;
};

} // namespace warf
