// A stand-in of the photo viewer for tests: instead of showing photos it
// writes the choice a test asks for into the call row named by its
// arguments, through its own embedded attachment of the company archive.
//
// It takes the arguments the module passes ("Utente=7" "Ditta=DITTA"
// "VykViewerCall=12") and, steered by the environment:
//   VYKVIEWERPROVA_REGISTRO  file that receives every argument, one a line
//   VYKVIEWERPROVA_ARCHIVIO  the company archive to write into
//   VYKVIEWERPROVA_FOTO      the VYKITEMPHOTO id written into IDFOTOSCELTA
//                            of the call row; unset: nothing is written
//   VYKVIEWERPROVA_USCITA    the exit code (default 0)
// The exit code is 2 when the call row is missing (the module must commit
// it before starting the viewer) and 3 when the archive cannot be written.
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "testing/core/ArchivioProgrammaProva.h"

int main(int argc, char** argv)
{
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
    if (const char* registro = std::getenv("VYKVIEWERPROVA_REGISTRO")) {
        QFile f(QString::fromLocal8Bit(registro));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(argomenti.join(QLatin1Char('\n')).toUtf8());
    }
    const int uscita = qEnvironmentVariableIntValue("VYKVIEWERPROVA_USCITA");
    int chiamata = 0;
    for (const QString& a : argomenti)
        if (a.startsWith(QLatin1String("VykViewerCall="))) chiamata = a.mid(14).toInt();
    const QString archivio = qEnvironmentVariable("VYKVIEWERPROVA_ARCHIVIO");
    if (archivio.isEmpty()) return uscita;
    const int esito = testing_support::LavoraSuArchivio(archivio, "visore di prova", 3, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM VYKVIEWERCALL WHERE ID = :ID"));
        st.setParam(QStringLiteral("ID"), chiamata);
        st.execQuery();
        const bool trovata = st.field(0).asInteger() == 1;
        st.close();
        if (!trovata) return 2;
        if (qEnvironmentVariableIsSet("VYKVIEWERPROVA_FOTO")) {
            st.setSql(QStringLiteral("UPDATE VYKVIEWERCALL SET IDFOTOSCELTA = :FOTO WHERE ID = :ID"));
            st.setParam(QStringLiteral("FOTO"), qEnvironmentVariableIntValue("VYKVIEWERPROVA_FOTO"));
            st.setParam(QStringLiteral("ID"), chiamata);
            st.execQuery();
        }
        return 0;
    });
    return esito == 0 ? uscita : esito;
}
