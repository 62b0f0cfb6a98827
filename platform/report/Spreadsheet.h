#pragma once
// Writing a list of rows as a spreadsheet workbook (.xlsx): one sheet, the
// column titles in bold on the first row, numbers as numbers, dates as dates.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace plat::report {

bool writeSpreadsheet(const QString& path, const QString& sheetName, const QStringList& titles,
                      const std::vector<std::vector<QVariant>>& rows, QString* error = nullptr);
// The same with the number format of each column's numbers ("0.00"; empty
// or missing: the general format).
bool writeSpreadsheet(const QString& path, const QString& sheetName, const QStringList& titles,
                      const std::vector<std::vector<QVariant>>& rows, const QStringList& numberFormats,
                      QString* error = nullptr);

} // namespace plat::report
