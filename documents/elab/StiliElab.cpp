/*
 * Decides which file a failed statement is reported in and on which transaction an operation
 * writes. TAmbitoElab picks the transaction, resolves the file's path and builds a write scope on
 * both; Esegui and Conferma then pass straight through to that scope. Work not confirmed before
 * the object is destroyed is undone.
 */
#include "documents/elab/StiliElab.h"

#include <QDir>
#include <QFileInfo>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"

namespace warf {

QString NomeFileIstruzioni(FileIstruzioni file)
{
    switch (file) {
    case FileIstruzioni::DMVelmoElab: return QStringLiteral("DMVelmoElab.sql");
    case FileIstruzioni::ErroreInternoSql: return QStringLiteral("erroreinternosql.txt");
    case FileIstruzioni::ErroreAnaSerMag: return QStringLiteral("erroreAnaSerMag.sql");
    // This name and the next differ only in the first letter's case, so they are two files where
    // the file system tells case apart.
    case FileIstruzioni::ErroreSql: return QStringLiteral("Errore.sql");
    case FileIstruzioni::ErroreMinuscolo: return QStringLiteral("errore.sql");
    }
    return QStringLiteral("Errore.sql");
}

// Only DMVelmoElab goes to the configured bin directory, or to the current one when that is not
// set; the others go to the SQL error folder.
QString PercorsoFileIstruzioni(TTabXForm& contesto, FileIstruzioni file)
{
    const QString nome = NomeFileIstruzioni(file);
    if (file != FileIstruzioni::DMVelmoElab) return QDir(CartellaErroreSql()).filePath(nome);
    const QString bin = contesto.CaricaParametro(QStringLiteral("Directory bin"));
    if (bin.isEmpty()) return QDir::current().filePath(nome);
    // "/app/bin" and "/app/bin/" both give "/app/bin/DMVelmoElab.sql".
    return bin.endsWith(QLatin1Char('/')) ? bin + nome : bin + QLatin1Char('/') + nome;
}

QString MessaggioErroreIstruzione(TTabXForm& contesto, const QString& cosa, const QString& idDocumento,
                                  FileIstruzioni file)
{
    // `cosa` and the document's id are joined without a space, so `cosa` must end with its own.
    return QStringLiteral("Errore interno durante ") + cosa + idDocumento + QStringLiteral(". Controllare il file ") +
           PercorsoFileIstruzioni(contesto, file);
}

TAmbitoElab::TAmbitoElab(TDataModuleVelmoElab& modulo, StileTransazione stile, FileIstruzioni file)
{
    TTabXForm& ctx = *modulo.Contesto();
    switch (stile) {
    // The first two styles borrow a transaction that outlives this object; only Proprio creates
    // one, held in `propria_`.
    case StileTransazione::Principale: tr_ = &ctx.IBTransaction1; break;
    case StileTransazione::Modulo: tr_ = &modulo.Transazione2; break;
    case StileTransazione::Proprio:
        propria_ = std::make_unique<plat::Transaction>(&ctx.IBDatabase1);
        // A snapshot that does not wait: a row locked by another transaction fails the statement
        // at once.
        propria_->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        propria_->start();
        tr_ = propria_.get();
        break;
    }
    percorso_ = PercorsoFileIstruzioni(ctx, file);
    const QFileInfo info(percorso_);
    ambito_ = std::make_unique<TAmbitoScrittura>(ctx.IBDatabase1, *tr_, info.fileName(), info.absolutePath());
}

TAmbitoElab::~TAmbitoElab()
{
    // The write scope rolls back retaining what was not confirmed; a
    // transaction of the operation's own then ends with it.
    ambito_.reset();
    if (propria_) propria_->forceEnd();
}

qint64 TAmbitoElab::Esegui(const QString& sql, const ParametriSql& parametri)
{
    return ambito_->Esegui(sql, parametri);
}

void TAmbitoElab::Conferma() { ambito_->Conferma(); }

} // namespace warf
