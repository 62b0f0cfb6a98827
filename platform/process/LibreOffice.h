#pragma once
// Conversions by LibreOffice's soffice, run without a window: the one place
// that starts it, for the query export and for the spreadsheet siblings.
#include <QString>
#include <QStringList>

namespace plat {

// The LibreOffice program of this system.
QString libreOfficeProgram();

// The arguments of one conversion: `filter` as soffice takes it after
// --convert-to ("xls:MS Excel 97"), `inFilter` the import filter with its
// options (empty: LibreOffice's choice), the workbook written into
// `outFolder` under the input's base name.
QStringList libreOfficeArguments(const QString& filter, const QString& inFilter, const QString& outFolder,
                                 const QString& input);

// Runs `program` with `arguments` under LC_ALL=`locale` (by default
// it_IT.UTF-8: numbers such as "1,5" are read with the Italian decimal
// comma) and answers whether
// `expected` was written; it is removed first. LibreOffice exits 0 and writes
// warnings also when it converted nothing, so the file is the sign of
// success; on failure `error` gets the error output, or "Conversione
// LibreOffice non riuscita" when there is none.
bool runLibreOffice(const QString& program, const QStringList& arguments, const QString& expected, QString* error,
                    const QString& locale = QStringLiteral("it_IT.UTF-8"));

} // namespace plat
