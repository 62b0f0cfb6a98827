/*
 * Finds where an exported content is written and which program opens it, and passes CSV files to a
 * library that makes workbooks of them. NomeFileContenuto, ApriFile and ProgrammaConfigurato go
 * through LeggiInfoApertura, so a missing entry or a wrong path raises the same error from the
 * three of them. The conversion functions stand apart: they report through their result and an
 * error text.
 */
#include "accounting/contab/PercorsiProgrammi.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

TPercorsiProgrammi::TPercorsiProgrammi(int idUtente, plat::Database* database) : idUtente_(idUtente), db_(database) {}

void TPercorsiProgrammi::LeggiInfoApertura(int programma, const QString& contenuto, TPerProgr_InfoApertura& info,
                                           int idUtente)
{
    // Reset first, so a missing entry leaves the caller's structure empty; the checks after the
    // query raise with the paths already filled in.
    info = TPerProgr_InfoApertura();
    const QString nome = NomeProgramma(programma);
    const QString voce = QStringLiteral("per UTENTE: \"%1\" PROGRAMMMA: \"%2\" CONTENUTO: \"%3\"")
                             .arg(QString::number(idUtente), nome, contenuto);
    {
        TransazioneLettura tr(db_);
        plat::Statement s(db_, tr.get());
        // The user's own row before the general one.
        s.setSql(QStringLiteral(
            "SELECT FIRST 1 IDUTENTE, PERCORSOPROGRAMMA, PERCORSOCONTENUTO FROM PERCORSIPROGRAMMI "
            "WHERE PROGRAMMA = :PROGRAMMA AND NOMECONTENUTO = :CONTENUTO AND (IDUTENTE = :UTENTE OR IDUTENTE = -1) "
            "ORDER BY CASE WHEN IDUTENTE = -1 THEN 1 ELSE 0 END"));
        s.setParam(QStringLiteral("PROGRAMMA"), nome);
        s.setParam(QStringLiteral("CONTENUTO"), contenuto);
        s.setParam(QStringLiteral("UTENTE"), idUtente);
        // With rows for user 7 and for -1 the sort keys are 0 and 1, so FIRST 1 takes that of user
        // 7.
        s.execQuery();
        if (s.eof()) throw ErroreContabilita(QStringLiteral("Si prega di specificare i percorsi su PERCORSIPROGRAMMI ") + voce);
        info.PercorsoProgramma = s.field(1).asString();
        info.PercorsoContenuto = s.field(2).asString();
    }
    // An empty program path passes: it means that nothing opens the file, and ApriFile and
    // ProgrammaConfigurato test for it.
    if (!info.PercorsoProgramma.isEmpty() && !QFileInfo(info.PercorsoProgramma).isFile())
        throw ErroreContabilita(QStringLiteral("Informazioni errate su PERCORSIPROGRAMMI ") + voce +
                                QStringLiteral("\r(Programma \"%1\" non trovato)").arg(info.PercorsoProgramma));
    if (info.PercorsoContenuto.isEmpty())
        throw ErroreContabilita(QStringLiteral("Informazioni incomplete su PERCORSIPROGRAMMI ") + voce);
    // Only the folder must exist, as the file may still have to be written: for C:/Dati/elenco.xls
    // the folder C:/Dati is tested.
    const QString cartella = QFileInfo(info.PercorsoContenuto).absolutePath();
    if (!QDir(cartella).exists())
        throw ErroreContabilita(QStringLiteral("Informazioni errate su PERCORSIPROGRAMMI ") + voce +
                                QStringLiteral("\r(Percorso contenuto \"%1\" non trovato)").arg(cartella));
}

void TPercorsiProgrammi::NomeFileContenuto(int programma, const QString& contenuto, QString& nomeFile)
{
    nomeFile.clear();
    TPerProgr_InfoApertura info;
    LeggiInfoApertura(programma, contenuto, info, idUtente_);
    nomeFile = info.PercorsoContenuto;
}

void TPercorsiProgrammi::ApriFile(int programma, const QString& contenuto)
{
    TPerProgr_InfoApertura info;
    LeggiInfoApertura(programma, contenuto, info, idUtente_);
    if (info.PercorsoProgramma.isEmpty()) return;
    QProcess::startDetached(info.PercorsoProgramma, {info.PercorsoContenuto});
}

bool TPercorsiProgrammi::ProgrammaConfigurato(int programma, const QString& contenuto)
{
    TPerProgr_InfoApertura info;
    LeggiInfoApertura(programma, contenuto, info, idUtente_);
    return !info.PercorsoProgramma.isEmpty();
}

bool ConvertiCSVInXLS(const QString& fileCSV, const QString& fileXLS, const QString& colonneNumeriche, QString& errore)
{
    // The last two arguments change places between the two functions; both are strings, so the
    // compiler sees a swap only through constness.
    return ConvertiCSVInXLSSeparatore(fileCSV, fileXLS, QStringLiteral(";"), errore, colonneNumeriche);
}

bool ConvertiCSVInXLSSeparatore(const QString& fileCSV, const QString& fileXLS, const QString& separatore,
                                QString& errore, const QString& colonneNumeriche)
{
    errore.clear();
    const QString fallita = QStringLiteral("Impossibile effettuare la conversione del file CSV in Excel");
    // The library reads paths of up to 256 bytes, one separator character
    // and a column list of up to 254: longer texts are refused, never cut.
    const QByteArray csv = fileCSV.toUtf8(), xls = fileXLS.toUtf8(), sep = separatore.toUtf8(),
                     colonne = colonneNumeriche.toUtf8();
    plat::SiblingLibrary lib;
    if (!lib.load(QStringLiteral("Foglix.dll"))) {
        errore = QStringLiteral("File \"Foglix.dll\" mancante");
        return false;
    }
    using Fn = int (*)(const char*, const char*, const char*, const char*);
    const Fn f = lib.function<Fn>("CSVToXLSNum");
    if (!f) {
        errore = QStringLiteral("Funzione \"CSVToXLSNum\" non trovata nel file \"Foglix.dll\"");
        return false;
    }
    // Sizes count UTF-8 bytes, not characters: an accented letter takes two, so a separator
    // outside ASCII is refused. The test follows the loading, so a missing library is reported
    // before a text that is too long.
    if (csv.size() > 256 || xls.size() > 256 || sep.size() != 1 || colonne.size() > 254) {
        errore = fallita;
        return false;
    }
    int esito = 0;
    try {
        esito = f(csv.constData(), xls.constData(), sep.constData(), colonne.constData());
    } catch (...) {
        // A C++ exception from the library counts as a failed conversion, so the unload below
        // still runs and the caller gets the ordinary message.
        esito = 0;
    }
    lib.unload();
    if (esito != 1) {
        errore = fallita;
        return false;
    }
    return true;
}

} // namespace warf
