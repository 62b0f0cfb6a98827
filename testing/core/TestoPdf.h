#pragma once
// The text of a PDF as pdftotext reads it (with -layout unless told).
#include <QString>

namespace testing_support {

QString TestoPdf(const QString& pdf, bool layout = true);

} // namespace testing_support
