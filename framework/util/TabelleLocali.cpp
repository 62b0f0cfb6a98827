/*
 * Stores each table as escaped, tab-separated text and guards it with an flock on the open file.
 * Apri takes the lock and keeps it in file_ until Chiudi; Scrivi and Svuota need that open handle,
 * while Leggi goes through a handle of its own. StatoTabellaLocale combines these steps to claim
 * an emptied table, moving on to the next numbered name while the current one cannot be taken.
 */
#include "framework/util/TabelleLocali.h"

#include "framework/util/ErroreIO.h"

#include <QFile>
#include <QFileInfo>
#include <sys/file.h>

namespace {

QString codifica(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (QChar c : v) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '\t': r += QLatin1String("\\t"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        default: r += c;
        }
    }
    return r;
}

QString decodifica(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        // A backslash takes the next character with it, so an escaped backslash followed by t
        // stays a backslash and a t. One at the very end is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar n = v.at(++i);
            if (n == QLatin1Char('t')) r += QLatin1Char('\t');
            else if (n == QLatin1Char('n')) r += QLatin1Char('\n');
            else if (n == QLatin1Char('r')) r += QLatin1Char('\r');
            else r += n;
        } else {
            r += c;
        }
    }
    return r;
}

QByteArray rigaTesto(const QStringList& valori)
{
    QStringList c;
    c.reserve(valori.size());
    for (const QString& v : valori) c.append(codifica(v));
    return (c.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8();
}

QStringList valoriRiga(const QByteArray& riga)
{
    QByteArray r = riga;
    while (r.endsWith('\n') || r.endsWith('\r')) r.chop(1);
    QStringList valori;
    // Splitting comes before decoding: a tab inside a value is still written as \t here and cannot
    // divide it. An empty line gives one empty value, not an empty list.
    for (const QString& v : QString::fromUtf8(r).split(QLatin1Char('\t'))) valori.append(decodifica(v));
    return valori;
}

} // namespace

TTabellaLocale::TTabellaLocale() = default;

TTabellaLocale::TTabellaLocale(const QString& cartella, const QString& nomeTabella)
    : Cartella(cartella), NomeTabella(nomeTabella)
{
}

TTabellaLocale::~TTabellaLocale() { Chiudi(); }

QString TTabellaLocale::Percorso() const
{
    QString nome = NomeTabella;
    if (QFileInfo(nome).suffix().isEmpty()) nome += QStringLiteral(".DB");
    if (Cartella.isEmpty()) return nome;
    return Cartella.endsWith(QLatin1Char('/')) ? Cartella + nome : Cartella + QLatin1Char('/') + nome;
}

bool TTabellaLocale::Esiste() const { return QFileInfo(Percorso()).isFile(); }

bool TTabellaLocale::Crea(const QStringList& campi)
{
    Chiudi();
    QFile f(Percorso());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray t = rigaTesto(campi);
    return f.write(t) == t.size();
}

bool TTabellaLocale::Apri()
{
    Chiudi();
    if (!Esiste()) return false;
    auto f = std::make_unique<QFile>(Percorso());
    if (!f->open(QIODevice::ReadWrite)) return false;
    // LOCK_NB makes a held table fail at once instead of waiting. On failure the local handle
    // closes itself and file_ stays null.
    if (::flock(f->handle(), (Esclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) return false;
    file_ = std::move(f);
    return true;
}

void TTabellaLocale::Chiudi()
{
    if (file_) {
        file_->close();
        file_.reset();
    }
}

bool TTabellaLocale::Leggi(QStringList& campi, QList<QStringList>& righe) const
{
    campi.clear();
    righe.clear();
    // This second handle asks for no lock, so it also reads while file_ holds one; closing it
    // leaves the flock of file_ in place.
    QFile f(Percorso());
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool prima = true;
    while (!f.atEnd()) {
        const QByteArray r = f.readLine();
        if (prima) {
            campi = valoriRiga(r);
            prima = false;
        } else {
            righe.append(valoriRiga(r));
        }
    }
    return true;
}

bool TTabellaLocale::Scrivi(const QStringList& campi, const QList<QStringList>& righe)
{
    if (!file_) return false;
    QByteArray t = rigaTesto(campi);
    for (const QStringList& r : righe) t += rigaTesto(r);
    // Truncating through the locked handle keeps the lock; the seek is needed because earlier
    // writes may have left the position further on.
    if (!file_->resize(0) || !file_->seek(0)) return false;
    // The flush lets a following Leggi, with its separate handle, see the rows.
    return file_->write(t) == t.size() && file_->flush();
}

bool TTabellaLocale::Svuota()
{
    if (!file_) return false;
    QStringList campi;
    QList<QStringList> righe;
    // The field names must be read before Scrivi truncates the file.
    if (!Leggi(campi, righe)) return false;
    return Scrivi(campi, {});
}

void TTabellaLocale::EliminaFile()
{
    Chiudi();
    const QString p = Percorso();
    if (QFileInfo::exists(p) && !QFile::remove(p))
        throw ErroreIO(QStringLiteral("Impossibile eliminare il file ") + p);
}

void StatoTabellaLocale(TTabellaLocale& tabella, QString& stato)
{
    if (!tabella.Esiste()) {
        stato = QStringLiteral("Non Esiste");
        return;
    }
    bool primo = true;
    for (;;) {
        tabella.Chiudi();
        tabella.Esclusiva = true;
        // On success the table is left open and locked for the caller.
        const bool libera = tabella.Apri() && tabella.Svuota();
        // Only the first attempt sets the state, so it stays "Esiste Occupata" even when a later
        // name is free.
        if (primo) stato = libera ? QStringLiteral("Esiste Libera") : QStringLiteral("Esiste Occupata");
        primo = false;
        if (libera) return;
        tabella.Chiudi();
        tabella.NomeTabella = ProssimoNomeTabellaLocale(tabella.NomeTabella);
        // Here the table is left closed and its file not yet created.
        if (!tabella.Esiste()) return;
    }
}

QString ProssimoNomeTabellaLocale(const QString& nome)
{
    QString n = nome.toUpper();
    if (n.endsWith(QLatin1String(".DB"))) n.chop(3);
    const QString ultime = n.right(2);
    const bool numero = ultime.length() == 2 && ultime.at(0).unicode() >= '0' && ultime.at(0).unicode() <= '9'
                        && ultime.at(1).unicode() >= '0' && ultime.at(1).unicode() <= '9';
    // Only the last two digits count: TMP100 ends in 00, which becomes 01 and gives TMP101.
    if (numero)
        n = n.left(n.length() - 2) + QStringLiteral("%1").arg(ultime.toInt() + 1, 2, 10, QLatin1Char('0'));
    else
        n = n.left(5) + QStringLiteral("01");
    return n + QStringLiteral(".DB");
}

void EliminaTabellaLocale(TTabellaLocale& tabella, const QString& nomeDaTenere)
{
    if (tabella.NomeTabella != nomeDaTenere && tabella.Esiste()) {
        tabella.Chiudi();
        tabella.EliminaFile();
    }
}
