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
//
// ImportOrdiniWebE(user, buffer) and ImportOrdiniWebESingolo(user, buffer,
// order ID, web number, web date) receive the web orders scripted in
// "VelmoWeb.ordini" beside the library the same way: "archivio=<company
// archive>", then one order a line, "line;type;number;yyyy-mm-dd;web
// number;customer;article;quantity;price", each an ORDC row (its ID from
// IDORDCCOUNTER, RIFNUMWEB and RIFDATAWEB set, not printed) with one
// RIGHEORDC row; the script is then renamed as above. They write at most 20
// characters into the caller's buffer of 20: "first ID;last ID", or for the
// single order "new ID;web number". Each call is appended to the log with
// its arguments, tab-separated; a program that loaded this library may set
// VelmoWebDurante, run after the log line of every order call (another
// station ticking meanwhile).
#include <dlfcn.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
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

// The data lines of a script beside the library, each split at ";" into
// at least `campi` fields, and its archive; false without a script. A line
// "errore" raises `guasto`, as the library's failure would.
bool leggiRighe(const QString& percorso, int campi, const char* guasto, QString& archivio, std::vector<QStringList>& righe)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString riga = in.readLine().trimmed();
        if (riga.isEmpty()) continue;
        if (riga.compare(QStringLiteral("errore"), Qt::CaseInsensitive) == 0) throw std::runtime_error(guasto);
        if (riga.startsWith(QStringLiteral("archivio="))) {
            archivio = riga.mid(9);
            continue;
        }
        const QStringList c = riga.split(QLatin1Char(';'));
        if (c.size() < campi) throw std::runtime_error("riga dello script non valida");
        righe.push_back(c);
    }
    return true;
}

// `scrivi` for each line in one transaction on the archive, given the ID
// that `generatore` gives it; the first and last ID.
void inTransazione(const QString& archivio, const std::vector<QStringList>& righe, const char* generatore,
                   const std::function<void(plat::Database&, plat::Transaction&, const QStringList&, qint64)>& scrivi,
                   qint64& primo, qint64& ultimo)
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
        for (const QStringList& c : righe) {
            plat::Statement id(&db, &tr);
            id.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(generatore)));
            id.execQuery();
            const qint64 n = id.field(0).asInt64();
            id.close();
            scrivi(db, tr, c, n);
            if (primo == 0) primo = n;
            ultimo = n;
        }
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

QDate data(const QString& t) { return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); }

// A receipt line: line;type;number;date;web number;description;quantity;price.
void scriviCorrispettivo(plat::Database& db, plat::Transaction& tr, const QStringList& c, qint64 n)
{
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, TIPODOCUMENTO, NDOCUMENTO, DATADOCUMENTO, RIFNUMWEB, "
                             "RIFDATAWEB, FATTURATO, STAMPATO, SCARICATO) VALUES (:ID, :LINEA, :TIPO, :NUMERO, "
                             ":DATA, :WEB, :ORA, 0, '0', 0)"));
    st.setParam(QStringLiteral("ID"), n);
    st.setParam(QStringLiteral("LINEA"), c[0]);
    st.setParam(QStringLiteral("TIPO"), c[1]);
    st.setParam(QStringLiteral("NUMERO"), c[2]);
    st.setParam(QStringLiteral("DATA"), data(c[3]));
    st.setParam(QStringLiteral("WEB"), c[4].toLongLong());
    st.setParam(QStringLiteral("ORA"), QDateTime::currentDateTime());
    st.execute();
    plat::Statement r(&db, &tr);
    r.setSql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, QUANTITAINCIFRE, "
                            "PREZZOUNITARIO, IMPORTO) VALUES (:ID, 1, :D, :Q, :P, :I)"));
    r.setParam(QStringLiteral("ID"), n);
    r.setParam(QStringLiteral("D"), c[5]);
    r.setParam(QStringLiteral("Q"), c[6].toDouble());
    r.setParam(QStringLiteral("P"), c[7].toDouble());
    r.setParam(QStringLiteral("I"), c[6].toDouble() * c[7].toDouble());
    r.execute();
}

// An order line: line;type;number;date;web number;customer;article;quantity;price.
void scriviOrdine(plat::Database& db, plat::Transaction& tr, const QStringList& c, qint64 n)
{
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, TIPODOCUMENTO, NDOCUMENTO, DATADOCUMENTO, CODICECLIENTE, "
                             "RIFNUMWEB, RIFDATAWEB, FATTURATO, STAMPATO, SCARICATO) VALUES (:ID, :LINEA, :TIPO, "
                             ":NUMERO, :DATA, :CLIENTE, :WEB, :ORA, 0, '0', 0)"));
    st.setParam(QStringLiteral("ID"), n);
    st.setParam(QStringLiteral("LINEA"), c[0]);
    st.setParam(QStringLiteral("TIPO"), c[1]);
    st.setParam(QStringLiteral("NUMERO"), c[2]);
    st.setParam(QStringLiteral("DATA"), data(c[3]));
    st.setParam(QStringLiteral("CLIENTE"), c[5]);
    st.setParam(QStringLiteral("WEB"), c[4].toLongLong());
    st.setParam(QStringLiteral("ORA"), QDateTime::currentDateTime());
    st.execute();
    plat::Statement r(&db, &tr);
    r.setSql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, "
                            "PREZZOUNITARIO, IMPORTO) VALUES (:ID, 1, :ART, :Q, :P, :I)"));
    r.setParam(QStringLiteral("ID"), n);
    r.setParam(QStringLiteral("ART"), c[6]);
    r.setParam(QStringLiteral("Q"), c[7].toDouble());
    r.setParam(QStringLiteral("P"), c[8].toDouble());
    r.setParam(QStringLiteral("I"), c[7].toDouble() * c[8].toDouble());
    r.execute();
}

void (*durante)() = nullptr;

// One order call: logged, the script's orders inserted and the script
// renamed; the characters of the answer written into the buffer of 20.
int32_t riceviOrdini(const void* indirizzo, const QStringList& chiamata, char* buffer, bool singolo)
{
    const QString qui = cartella(indirizzo);
    {
        QFile log(qui + QStringLiteral("VelmoWeb.log"));
        if (log.open(QIODevice::Append | QIODevice::Text)) log.write((chiamata.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }
    if (durante) durante();
    const QString script = qui + QStringLiteral("VelmoWeb.ordini");
    QString archivio;
    std::vector<QStringList> ordini;
    if (!leggiRighe(script, 9, "ricezione ordini non riuscita", archivio, ordini) || ordini.empty()) return 0;
    qint64 primo = 0, ultimo = 0;
    inTransazione(archivio, ordini, "IDORDCCOUNTER", scriviOrdine, primo, ultimo);
    QFile::remove(script + QStringLiteral(".importato"));
    QFile::rename(script, script + QStringLiteral(".importato"));
    if (!buffer) return 0;
    const QByteArray testo = QByteArray::number(primo) + ';' +
                             (singolo ? ordini.front()[4].trimmed().toLatin1() : QByteArray::number(ultimo));
    const int n = qMin(int(testo.size()), 20);
    std::memcpy(buffer, testo.constData(), size_t(n));
    if (n < 20) buffer[n] = '\0';
    return n;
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
    std::vector<QStringList> corrisp;
    if (!leggiRighe(script, 8, "importazione non riuscita", archivio, corrisp) || corrisp.empty()) return 0;
    qint64 primo = 0, ultimo = 0;
    inTransazione(archivio, corrisp, "IDCORRISPCOUNTER", scriviCorrispettivo, primo, ultimo);
    QFile::remove(script + QStringLiteral(".importato"));
    QFile::rename(script, script + QStringLiteral(".importato"));
    if (!buffer) return 0;
    const QByteArray testo = QByteArray::number(primo) + ';' + QByteArray::number(ultimo);
    const int n = qMin(int(testo.size()), 31);
    std::memcpy(buffer, testo.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}

ESPORTA void VelmoWebDurante(void (*f)()) { durante = f; }

// A failing reception raises to the caller, as the real library's does.
ESPORTA int32_t ImportOrdiniWebE(int32_t utente, char* buffer)
{
    return riceviOrdini(reinterpret_cast<const void*>(&ImportOrdiniWebE),
                        {QStringLiteral("ImportOrdiniWebE"), QString::number(utente)}, buffer, false);
}

ESPORTA int32_t ImportOrdiniWebESingolo(int32_t utente, char* buffer, int32_t idOrdine, const char* numeroWeb,
                                        const char* dataWeb)
{
    return riceviOrdini(reinterpret_cast<const void*>(&ImportOrdiniWebESingolo),
                        {QStringLiteral("ImportOrdiniWebESingolo"), QString::number(utente), QString::number(idOrdine),
                         testo(numeroWeb), testo(dataWeb)},
                        buffer, true);
}
