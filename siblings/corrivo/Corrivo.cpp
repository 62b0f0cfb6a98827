// The courier program, as the module calls it:
//   Corrivo -Crea|-CreaConferma ChiamataId=<id> DatabaseName=<archive>
// It finds the call row, its shipment header and rows through an attachment
// of its own, and writes one "ZPL" label a parcel with its sending time, the
// shipment number and, for "CreaConferma", the confirmation time. This build
// makes the labels itself, without reaching the courier's service.
//
// Steered by the environment (the user of the attachment and the tests):
//   CORRIVO_UTENTE     the archive's user (default SYSDBA; the password, if
//                      any, comes from the client's own ISC_PASSWORD)
//   CORRIVO_REGISTRO   file that receives the arguments, one a line
//   CORRIVO_ESITO      "rifiuta": the call row gets -1 and CORRIVO_MESSAGGIO;
//                      "uscita1": CORRIVO_MESSAGGIO on the standard output
//                      and exit code 1; "crash": the program aborts
// Exit code 0 when it ran (the outcome is in the call row), 1 on failure
// with the message on the standard output.
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

int fallisci(const QString& m)
{
    std::fputs(m.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
    if (const char* registro = std::getenv("CORRIVO_REGISTRO")) {
        QFile f(QString::fromLocal8Bit(registro));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(argomenti.join(QLatin1Char('\n')).toUtf8());
    }
    const QString esitoProva = qEnvironmentVariable("CORRIVO_ESITO");
    if (esitoProva == QLatin1String("crash")) std::abort();
    if (esitoProva == QLatin1String("uscita1")) return fallisci(qEnvironmentVariable("CORRIVO_MESSAGGIO"));
    QString operazione, archivio;
    int chiamata = 0;
    for (const QString& a : argomenti) {
        if (a == QLatin1String("-Crea") || a == QLatin1String("-CreaConferma")) operazione = a.mid(1);
        else if (a.startsWith(QLatin1String("ChiamataId="))) chiamata = a.mid(11).toInt();
        else if (a.startsWith(QLatin1String("DatabaseName="))) archivio = a.mid(13);
    }
    if (operazione.isEmpty() || chiamata <= 0 || archivio.isEmpty())
        return fallisci(QStringLiteral("Uso: Corrivo -Crea|-CreaConferma ChiamataId=<id> DatabaseName=<archivio>"));
    try {
        plat::Database db;
        db.databaseName = archivio;
        const QString utente = qEnvironmentVariable("CORRIVO_UTENTE", QStringLiteral("SYSDBA"));
        db.params = QStringList{QStringLiteral("user_name=") + utente};
        db.connect();
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        const auto esegui = [&](const QString& sql, const std::vector<std::pair<QString, QVariant>>& p) {
            st.setSql(sql);
            for (const auto& [n, v] : p) st.setParam(n, v);
            st.execQuery();
        };
        esegui(QStringLiteral("SELECT TESTATA FROM GLSITA_CHIAMATE WHERE ID = :ID"), {{QStringLiteral("ID"), chiamata}});
        if (st.eof()) return fallisci(QStringLiteral("Chiamata %1 non trovata").arg(chiamata));
        const int testata = st.fieldByName(QStringLiteral("TESTATA")).asInteger();
        st.close();
        if (esitoProva == QLatin1String("rifiuta")) {
            esegui(QStringLiteral("UPDATE GLSITA_CHIAMATE SET ESITO_CODICE = -1, ESITO_MESSAGGIO = :M WHERE ID = :ID"),
                   {{QStringLiteral("M"), qEnvironmentVariable("CORRIVO_MESSAGGIO")}, {QStringLiteral("ID"), chiamata}});
            tr.commit();
            return 0;
        }
        esegui(QStringLiteral("SELECT RAGIONESOCIALE, LOCALITA, COLLI FROM GLSITA_TESTATE WHERE ID = :ID"),
               {{QStringLiteral("ID"), testata}});
        if (st.eof()) return fallisci(QStringLiteral("Spedizione %1 non trovata").arg(testata));
        const QString nome = st.fieldByName(QStringLiteral("RAGIONESOCIALE")).asString();
        const QString localita = st.fieldByName(QStringLiteral("LOCALITA")).asString();
        const int colli = st.fieldByName(QStringLiteral("COLLI")).asInteger();
        st.close();
        const QDateTime ora = QDateTime::currentDateTime();
        for (int n = 1; n <= colli; ++n)
            esegui(QStringLiteral("UPDATE GLSITA_RIGHE SET ETICHETTA = :E, INVIO_DATAORA = :D, CONTATOREPROGRESSIVO = :N "
                                  "WHERE TESTATA = :T AND NCOLLO = :N"),
                   {{QStringLiteral("E"), QStringLiteral("^XA^FO40,40^FD%1 %2^FS^FO40,90^FDCollo %3/%4^FS^XZ")
                                              .arg(nome, localita)
                                              .arg(n)
                                              .arg(colli)},
                    {QStringLiteral("D"), ora},
                    {QStringLiteral("N"), n},
                    {QStringLiteral("T"), testata}});
        esegui(QStringLiteral("UPDATE GLSITA_TESTATE SET NUMEROSPEDIZIONE = COALESCE(NUMEROSPEDIZIONE, 600000 + ID)%1 "
                              "WHERE ID = :ID")
                   .arg(operazione == QLatin1String("CreaConferma") ? QStringLiteral(", CONFERMA_DATAORA = :D") : QString()),
               operazione == QLatin1String("CreaConferma")
                   ? std::vector<std::pair<QString, QVariant>>{{QStringLiteral("D"), ora}, {QStringLiteral("ID"), testata}}
                   : std::vector<std::pair<QString, QVariant>>{{QStringLiteral("ID"), testata}});
        esegui(QStringLiteral("UPDATE GLSITA_CHIAMATE SET ESITO_CODICE = 0 WHERE ID = :ID"), {{QStringLiteral("ID"), chiamata}});
        tr.commit();
        db.disconnect();
        return 0;
    } catch (const std::exception& e) {
        return fallisci(QString::fromUtf8(e.what()));
    }
}
