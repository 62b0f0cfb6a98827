// VelmoWeb.so: stand-in for the suite's web library ("VelmoWeb.dll" to its
// callers). AcquisisciOrderE(user, line) and RiacquisisciOrderE(user,
// acquisition, line) record the call, show it, and answer the order ID
// written in "VelmoWeb.risposta" beside the library: its first line read as
// a whole number, 0 when the file is missing or holds no number. A first
// line "errore" makes the call raise, as a failing acquisition would.
//
// ImportCorrispettiviWebE(user, buffer) imports the web receipts scripted in
// "VelmoWeb.corrispettivi" beside the library: a first line
// "archivio=<company archive>", then one receipt a line,
// "line;type;number;yyyy-mm-dd;web number;row description;quantity;price",
// each a CORRISP row (its ID from IDCORRISPCOUNTER, RIFNUMWEB and RIFDATAWEB
// set, not printed) with one RCORRISP row. The script is then renamed
// "VelmoWeb.corrispettivi.importato", so that a second call imports nothing.
// It writes "first ID;last ID" into the caller's buffer of 32 characters
// and answers the characters written (0: nothing imported). A line
// "errore" makes it raise before writing anything. Each call is appended
// to "VelmoWeb.log" ("ImportCorrispettiviWebE", tab, the user).
#include <dlfcn.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "siblings/standin/ChiamataSimulata.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

QString testo(const char* s) { return QString::fromUtf8(s ? s : ""); }

// The folder of the library of `indirizzo`, with a trailing "/".
QString cartella(const void* indirizzo)
{
    Dl_info info{};
    if (!dladdr(indirizzo, &info) || !info.dli_fname) return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/');
}

struct CorrispWeb {
    QString linea, tipo, numero, descrizione;
    QDate data;
    qint64 numeroWeb = 0;
    double quantita = 1, prezzo = 0;
};

// The receipts of the script and its archive; false without a script.
bool leggiScript(const QString& percorso, QString& archivio, std::vector<CorrispWeb>& corrisp)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString riga = in.readLine().trimmed();
        if (riga.isEmpty()) continue;
        if (riga.compare(QStringLiteral("errore"), Qt::CaseInsensitive) == 0)
            throw std::runtime_error("importazione non riuscita");
        if (riga.startsWith(QStringLiteral("archivio="))) {
            archivio = riga.mid(9);
            continue;
        }
        const QStringList c = riga.split(QLatin1Char(';'));
        if (c.size() < 8) throw std::runtime_error("riga dello script non valida");
        CorrispWeb w;
        w.linea = c[0];
        w.tipo = c[1];
        w.numero = c[2];
        w.data = QDate::fromString(c[3], QStringLiteral("yyyy-MM-dd"));
        w.numeroWeb = c[4].toLongLong();
        w.descrizione = c[5];
        w.quantita = c[6].toDouble();
        w.prezzo = c[7].toDouble();
        corrisp.push_back(w);
    }
    return true;
}

// Inserts the receipts in one transaction; the first and last ID.
void inserisci(const QString& archivio, const std::vector<CorrispWeb>& corrisp, qint64& primo, qint64& ultimo)
{
    plat::Database db;
    db.databaseName = archivio;
    // As the module's own connections log in; the embedded engine needs
    // only the name.
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
    plat::Transaction tr(&db);
    tr.start();
    try {
        for (const CorrispWeb& w : corrisp) {
            plat::Statement id(&db, &tr);
            id.setSql(QStringLiteral("SELECT GEN_ID(IDCORRISPCOUNTER, 1) FROM RDB$DATABASE"));
            id.execQuery();
            const qint64 n = id.field(0).asInt64();
            id.close();
            plat::Statement st(&db, &tr);
            st.setSql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, TIPODOCUMENTO, NDOCUMENTO, DATADOCUMENTO, RIFNUMWEB, "
                                     "RIFDATAWEB, FATTURATO, STAMPATO, SCARICATO) VALUES (:ID, :LINEA, :TIPO, :NUMERO, "
                                     ":DATA, :WEB, :ORA, 0, '0', 0)"));
            st.setParam(QStringLiteral("ID"), n);
            st.setParam(QStringLiteral("LINEA"), w.linea);
            st.setParam(QStringLiteral("TIPO"), w.tipo);
            st.setParam(QStringLiteral("NUMERO"), w.numero);
            st.setParam(QStringLiteral("DATA"), w.data);
            st.setParam(QStringLiteral("WEB"), w.numeroWeb);
            st.setParam(QStringLiteral("ORA"), QDateTime::currentDateTime());
            st.execute();
            plat::Statement r(&db, &tr);
            r.setSql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, QUANTITAINCIFRE, "
                                    "PREZZOUNITARIO, IMPORTO) VALUES (:ID, 1, :D, :Q, :P, :I)"));
            r.setParam(QStringLiteral("ID"), n);
            r.setParam(QStringLiteral("D"), w.descrizione);
            r.setParam(QStringLiteral("Q"), w.quantita);
            r.setParam(QStringLiteral("P"), w.prezzo);
            r.setParam(QStringLiteral("I"), w.quantita * w.prezzo);
            r.execute();
            if (primo == 0) primo = n;
            ultimo = n;
        }
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

// The scripted answer beside the library of `indirizzo`.
int32_t risposta(const void* indirizzo)
{
    Dl_info info{};
    if (!dladdr(indirizzo, &info) || !info.dli_fname) return 0;
    QFile f(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/VelmoWeb.risposta"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    const QString riga = QString::fromUtf8(f.readLine()).trimmed();
    if (riga.compare(QStringLiteral("errore"), Qt::CaseInsensitive) == 0)
        throw std::runtime_error("acquisizione non riuscita");
    bool ok = false;
    const int32_t n = riga.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The exception of a failing acquisition reaches the caller, as the real
// library's does; nothing else leaves it.
ESPORTA int32_t AcquisisciOrderE(int32_t utente, const char* linea)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&AcquisisciOrderE), QStringLiteral("VelmoWeb"),
                                   QStringLiteral("AcquisisciOrderE"), {QString::number(utente), testo(linea)});
    } catch (...) {
        return 0;
    }
    return risposta(reinterpret_cast<const void*>(&AcquisisciOrderE));
}

ESPORTA int32_t RiacquisisciOrderE(int32_t utente, int32_t acquisizione, const char* linea)
{
    try {
        siblings::ChiamataSimulata(reinterpret_cast<const void*>(&RiacquisisciOrderE), QStringLiteral("VelmoWeb"),
                                   QStringLiteral("RiacquisisciOrderE"),
                                   {QString::number(utente), QString::number(acquisizione), testo(linea)});
    } catch (...) {
        return 0;
    }
    return risposta(reinterpret_cast<const void*>(&RiacquisisciOrderE));
}

// A failing import raises to the caller, as the real library's does.
ESPORTA int32_t ImportCorrispettiviWebE(int32_t utente, char* buffer)
{
    const QString qui = cartella(reinterpret_cast<const void*>(&ImportCorrispettiviWebE));
    {
        QFile log(qui + QStringLiteral("VelmoWeb.log"));
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write(QStringLiteral("ImportCorrispettiviWebE\t%1\n").arg(utente).toUtf8());
    }
    const QString script = qui + QStringLiteral("VelmoWeb.corrispettivi");
    QString archivio;
    std::vector<CorrispWeb> corrisp;
    if (!leggiScript(script, archivio, corrisp) || corrisp.empty()) return 0;
    qint64 primo = 0, ultimo = 0;
    inserisci(archivio, corrisp, primo, ultimo);
    QFile::remove(script + QStringLiteral(".importato"));
    QFile::rename(script, script + QStringLiteral(".importato"));
    if (!buffer) return 0;
    const QByteArray testo = QByteArray::number(primo) + ';' + QByteArray::number(ultimo);
    const int n = qMin(int(testo.size()), 31);
    std::memcpy(buffer, testo.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}
