// Exvarno.so: the suite's spreadsheet export library ("Exvarno.dll" to its
// callers). It attaches to a database by name, runs an SQL text and writes
// the answer as a workbook: .xlsx directly, .xls through LibreOffice from an
// .xlsx written beside it. It does not merge into a preset workbook: the
// preset argument is accepted and left unused.
//
// Results: 1 written; negative a failure (-1 bad arguments, -2 the
// database cannot be attached, -3 the SQL text fails, -4 more rows than the
// format holds, -5 the workbook cannot be written, -6 the conversion fails).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/process/LibreOffice.h"
#include "platform/report/Spreadsheet.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

using plat::FieldType;

QVariant valoreCella(plat::Field& f)
{
    if (f.isNull()) return QVariant();
    switch (f.dataType()) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc:
        return QVariant(f.asInt64());
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric:
        return QVariant(f.asFloat());
    case FieldType::Date: return QVariant(f.asDate());
    case FieldType::Timestamp: return QVariant(f.asDateTime());
    case FieldType::Time: return QVariant(f.value().toTime().toString(QStringLiteral("hh:mm:ss")));
    default: return QVariant(f.asString());
    }
}

QString testo(const char* s) { return QString::fromUtf8(s ? s : ""); }

// Reads the answer of `sql` on the database `percorso` into rows; 1 or a
// negative result.
int leggiRisposta(const QString& sql, const QString& percorso, qint64 massimoRighe, QStringList& titoli,
                  std::vector<std::vector<QVariant>>& righe)
{
    plat::Database db;
    db.databaseName = percorso;
    // The archive's administrator, as the module's own connections log in
    // (a server reads ISC_PASSWORD itself); the embedded engine needs only
    // the name, and without one would log in as the operating-system user,
    // who owns nothing in the archive.
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    try {
        db.connect();
    } catch (const std::exception&) {
        return -2;
    }
    try {
        plat::Transaction tr(&db);
        tr.start();
        plat::Query q(&db, &tr);
        q.paramCheck = false;
        q.setSql(sql);
        q.open();
        for (int c = 0; c < q.fieldCount(); ++c) titoli << q.field(c)->fieldName();
        while (!q.eof()) {
            // The header takes the first sheet row: no row is dropped silently.
            if (qint64(righe.size()) >= massimoRighe - 1) {
                q.close();
                tr.rollback();
                return -4;
            }
            std::vector<QVariant> r;
            r.reserve(size_t(q.fieldCount()));
            for (int c = 0; c < q.fieldCount(); ++c) r.push_back(valoreCella(*q.field(c)));
            righe.push_back(std::move(r));
            q.next();
        }
        q.close();
        tr.commit();
    } catch (const std::exception&) {
        return -3;
    }
    return 1;
}

int esporta(const char* sql, const char* percorsoDb, const char* cartella, const char* nomeFile, bool xlsx)
{
    try {
        const QString nome = testo(nomeFile).trimmed();
        if (testo(sql).trimmed().isEmpty() || testo(percorsoDb).trimmed().isEmpty() || nome.isEmpty()) return -1;
        const QDir dir(testo(cartella).isEmpty() ? QDir::currentPath() : testo(cartella));
        const QString destinazione = dir.filePath(nome);
        QStringList titoli;
        std::vector<std::vector<QVariant>> righe;
        const int letto = leggiRisposta(testo(sql), testo(percorsoDb), xlsx ? 1048576 : 65536, titoli, righe);
        if (letto < 0) return letto;
        const QString foglio = QFileInfo(nome).completeBaseName();
        if (xlsx) return plat::report::writeSpreadsheet(destinazione, foglio, titoli, righe) ? 1 : -5;

        // .xls: the .xlsx in a private folder, converted there, then moved.
        QTemporaryDir lavoro;
        if (!lavoro.isValid()) return -5;
        const QString base = QFileInfo(nome).completeBaseName();
        const QString intermedio = lavoro.filePath(base + QStringLiteral(".xlsx"));
        if (!plat::report::writeSpreadsheet(intermedio, foglio, titoli, righe)) return -5;
        const QString convertito = lavoro.filePath(base + QStringLiteral(".xls"));
        if (!plat::runLibreOffice(plat::libreOfficeProgram(),
                                  plat::libreOfficeArguments(QStringLiteral("xls:MS Excel 97"), QString(), lavoro.path(),
                                                             intermedio),
                                  convertito, nullptr))
            return -6;
        QFile::remove(destinazione);
        if (!QFile::rename(convertito, destinazione) && !QFile::copy(convertito, destinazione)) return -5;
        return 1;
    } catch (...) {
        return -1;
    }
}

} // namespace

ESPORTA int ExportXlsAnsi(const char* sql, const char* percorsoDb, const char* cartella, const char* nomeFile,
                          const char* /*preimpostato*/)
{
    return esporta(sql, percorsoDb, cartella, nomeFile, false);
}

ESPORTA int ExportXlsXAnsi(const char* sql, const char* percorsoDb, const char* cartella, const char* nomeFile,
                           const char* /*preimpostato*/)
{
    return esporta(sql, percorsoDb, cartella, nomeFile, true);
}
