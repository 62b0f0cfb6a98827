#pragma once
// The receipt rows in and out of the line file: the ";" file of article
// code, extension and quantity (no header, Windows code page, CR LF) read
// into new rows after the existing ones, each hooked to its article and
// priced; the rows with an article written to such a file or to a
// workbook; and the help on the layout. The layouts and the dialogs are
// the document core's (FileRighe.h, PromptRighe.h).
#include <QObject>
#include <QString>
#include <functional>

#include "documents/core/editor/Aiutante.h"

namespace warf {

class TFrameCorrispTestoEdit;

// The warning that stops an import at a quantity that is no number.
QString TestoQuantitaNonValidaFileRighe(int riga, const QString& testo);
// The warning of an export format the receipt rows have no file for.
QString TestoFormatoNonDisponibileCorrisp();

class TFileRigheCorrisp : public TAiutante {
    Q_OBJECT
public:
    // Connects "Im&port file", "E&xport file" and "?" of the rows frame.
    // Owned by `parent`.
    TFileRigheCorrisp(TFrameCorrispTestoEdit& righe, QObject* parent);

    void ButtonImportDaFileClick();
    void ButtonExportFileClick();
    void ButtonImportDaFileHelpClick();

    // The file dialogs, asked with their title and start folder; tests
    // answer them here (empty: cancelled).
    std::function<QString(const QString& titolo, const QString& cartella)> ScegliFileImport, ScegliFileExport;

private:
    TFrameCorrispTestoEdit& f_;
};

} // namespace warf
