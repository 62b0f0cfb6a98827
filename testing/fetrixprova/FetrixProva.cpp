// A stand-in of the company-data helper program for tests: instead of asking
// a web service it writes the party's row into the company archive itself,
// through its own embedded attachment.
//
// It takes the switches the module passes ("-UTENTE" 7 "-DITTA" ... each
// name and value a separate argument) and, steered by the environment:
//   FETRIXPROVA_REGISTRO  file that receives every argument, one a line
//   FETRIXPROVA_ARCHIVIO  the company archive to write into
//   FETRIXPROVA_PIVA      when set, the VAT number written instead of -PIVA
//   FETRIXPROVA_ESITO     "nulla": writes no row
// The row goes to CLIENTI for -TIPOSOGGETTO "C", to FORNITO for "F", with
// CODICE = -CODICESOGGETTO, PI and RAGSOC "Azienda da partita IVA". The exit
// code is 0, or 1 when the archive cannot be written (the module ignores it).
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "testing/core/ArchivioProgrammaProva.h"

int main(int argc, char** argv)
{
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
    if (const char* registro = std::getenv("FETRIXPROVA_REGISTRO")) {
        QFile f(QString::fromLocal8Bit(registro));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(argomenti.join(QLatin1Char('\n')).toUtf8());
    }
    QMap<QString, QString> valori;
    for (int i = 0; i + 1 < argomenti.size(); i += 2) valori.insert(argomenti[i], argomenti[i + 1]);
    if (qEnvironmentVariable("FETRIXPROVA_ESITO") == QLatin1String("nulla")) return 0;
    const QString archivio = qEnvironmentVariable("FETRIXPROVA_ARCHIVIO");
    if (archivio.isEmpty()) return 1;
    const QString pi = qEnvironmentVariableIsSet("FETRIXPROVA_PIVA") ? qEnvironmentVariable("FETRIXPROVA_PIVA")
                                                                     : valori.value(QStringLiteral("-PIVA"));
    const QString tabella =
        valori.value(QStringLiteral("-TIPOSOGGETTO")) == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    return testing_support::LavoraSuArchivio(archivio, "fetrix di prova", 1, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("INSERT INTO ") + tabella +
                  QStringLiteral(" (CODICE, PI, RAGSOC) VALUES (:CODICE, :PI, 'Azienda da partita IVA')"));
        st.setParam(QStringLiteral("CODICE"), valori.value(QStringLiteral("-CODICESOGGETTO")));
        st.setParam(QStringLiteral("PI"), pi);
        st.execQuery();
        return 0;
    });
}
