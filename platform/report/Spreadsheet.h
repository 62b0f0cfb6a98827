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

} // namespace plat::report
