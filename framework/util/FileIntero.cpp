#include "framework/util/FileIntero.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/util/ErroreIO.h"
#include "platform/files/PrivateTemp.h"

namespace {

QString testoErrno(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The hidden partial files of `nome` ("." + name + "." + tag + ".parziale").
QString prefissoParziale(const QString& nome) { return QLatin1Char('.') + nome + QLatin1Char('.'); }
const QString kSuffisso = QStringLiteral(".parziale");

// Partial files of the same name left by a process that died: nobody
// writes them any more (two writers of one name are kept apart by the
// job's mark).
void rimuoviParziali(const QDir& cartella, const QString& nome)
{
    const QStringList resti = cartella.entryList({prefissoParziale(nome) + QStringLiteral("*") + kSuffisso},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& r : resti) QFile::remove(cartella.filePath(r));
}

bool scriviTutto(int fd, const QByteArray& b)
{
    qint64 fatto = 0;
    while (fatto < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + fatto, size_t(b.size() - fatto));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fatto += n;
    }
    return true;
}

// Gives `da` the name `a` without ever replacing an existing `a`: the
// engine's no-replace rename where the file system has it, else a hard link
// (which fails on an existing name) and the partial name removed.
int rinominaSenzaSostituire(const QByteArray& da, const QByteArray& a)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(da.constData(), a.constData()) != 0) return errno;
    ::unlink(da.constData());
    return 0;
}

} // namespace

std::function<void(const QString&)>& PrimaDelNomeFinale()
{
    static std::function<void(const QString&)> seam;
    return seam;
}

std::function<void(const QString&)>& DopoNomeFinale()
{
    static std::function<void(const QString&)> seam;
    return seam;
}

bool ProvaScriviFileIntero(const QString& percorso, const QByteArray& contenuto, TSostituzione modo, QString* errore)
{
    auto fallisce = [&](const QString& testo) {
        if (errore) *errore = testo;
        return false;
    };
    const QFileInfo finale(percorso);
    const QString nonCreato = QStringLiteral("Impossibile creare il file %1: ").arg(percorso);
    const QString esiste = QStringLiteral("Il file %1 esiste già").arg(percorso);
    if (modo == TSostituzione::MaiSostituire && (finale.exists() || finale.isSymLink())) return fallisce(esiste);
    const QDir cartella = finale.absoluteDir();
    if (!cartella.exists()) return fallisce(nonCreato + QStringLiteral("la cartella non esiste"));
    rimuoviParziali(cartella, finale.fileName());
    const QString parziale =
        cartella.filePath(prefissoParziale(finale.fileName()) + plat::randomNameTag() + kSuffisso);
    const QByteArray nomeParziale = QFile::encodeName(parziale);
    const int fd = ::open(nomeParziale.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fallisce(nonCreato + testoErrno(errno));
    // The mode a plain new file would get under the process's umask.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    ::fchmod(fd, 0666 & ~maschera);
    if (!scriviTutto(fd, contenuto) || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(nomeParziale.constData());
        return fallisce(nonCreato + testoErrno(e));
    }
    ::close(fd);
    if (PrimaDelNomeFinale()) PrimaDelNomeFinale()(parziale);
    const QByteArray nomeFinale = QFile::encodeName(finale.absoluteFilePath());
    int e = 0;
    if (modo == TSostituzione::Sostituisci) e = ::rename(nomeParziale.constData(), nomeFinale.constData()) == 0 ? 0 : errno;
    else e = rinominaSenzaSostituire(nomeParziale, nomeFinale);
    if (e != 0) {
        ::unlink(nomeParziale.constData());
        return fallisce(e == EEXIST ? esiste : nonCreato + testoErrno(e));
    }
    // The new name itself made durable.
    const int dir = ::open(QFile::encodeName(cartella.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (DopoNomeFinale()) DopoNomeFinale()(finale.absoluteFilePath());
    return true;
}

void ScriviFileIntero(const QString& percorso, const QByteArray& contenuto, TSostituzione modo)
{
    QString errore;
    if (!ProvaScriviFileIntero(percorso, contenuto, modo, &errore)) throw ErroreIO(errore);
}
