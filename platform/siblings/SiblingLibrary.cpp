#include "platform/siblings/SiblingLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>

#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace plat {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer poisons the redzones around an instrumented library's
// globals and, with this toolchain, leaves them poisoned when the library
// is unloaded: whatever is mapped there next (the leak report's symbolizer
// tables at exit, a file view) then reads as an overflow, and a report
// raised inside the symbolizer waits for itself forever. The library's
// segments are cleared once it is really gone.
using Segmenti = std::vector<std::pair<uintptr_t, size_t>>;

Segmenti segmentiCaricati(void* handle)
{
    struct Ricerca {
        const link_map* mappa;
        Segmenti segmenti;
    } r{nullptr, {}};
    link_map* m = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &m) != 0 || !m) return {};
    r.mappa = m;
    ::dl_iterate_phdr(
        [](dl_phdr_info* i, size_t, void* d) {
            auto* r = static_cast<Ricerca*>(d);
            if (i->dlpi_addr != r->mappa->l_addr) return 0;
            for (int k = 0; k < i->dlpi_phnum; ++k)
                if (i->dlpi_phdr[k].p_type == PT_LOAD)
                    r->segmenti.emplace_back(i->dlpi_addr + i->dlpi_phdr[k].p_vaddr, i->dlpi_phdr[k].p_memsz);
            return 1;
        },
        &r);
    return r.segmenti;
}
#endif

} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    static const QString exeFolder = [] {
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        return withSlash(QFileInfo(exe).absolutePath());
    }();
    return exeFolder;
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = folder.isEmpty() ? QString() : withSlash(folder);
}

QString libraryFileName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\'))
        || n.contains(QLatin1String("..")) || n.contains(QChar(0)))
        return QString();
    QString stem = n;
    if (stem.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        stem.chop(4);
    else if (stem.endsWith(QLatin1String(".so")))
        stem.chop(3);
    if (stem.isEmpty()) return QString();
    return programFolder() + stem + QStringLiteral(".so");
}

SiblingLibrary::~SiblingLibrary()
{
    unload();
}

bool SiblingLibrary::load(const QString& name)
{
    unload();
    failure_ = Failure::None;
    error_.clear();
    fileName_ = libraryFileName(name);
    if (fileName_.isEmpty()) {
        failure_ = Failure::BadName;
        error_ = QStringLiteral("Nome di libreria non valido: %1").arg(name);
        return false;
    }
    if (!QFileInfo(fileName_).isFile()) {
        failure_ = Failure::MissingFile;
        error_ = QStringLiteral("File non trovato: %1").arg(fileName_);
        return false;
    }
    // An absolute path: dlopen takes the file as it is and never searches.
    handle_ = ::dlopen(QFile::encodeName(fileName_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        failure_ = Failure::LoadFailed;
        const char* e = ::dlerror();
        error_ = e ? QString::fromLocal8Bit(e) : QStringLiteral("Caricamento non riuscito: %1").arg(fileName_);
        return false;
    }
    return true;
}

void* SiblingLibrary::resolve(const char* function)
{
    if (!handle_) {
        if (failure_ == Failure::None) failure_ = Failure::MissingFile;
        return nullptr;
    }
    ::dlerror();
    void* p = function && *function ? ::dlsym(handle_, function) : nullptr;
    if (!p) {
        failure_ = Failure::MissingFunction;
        error_ = QStringLiteral("Funzione non trovata: %1").arg(QString::fromLatin1(function ? function : ""));
        return nullptr;
    }
    return p;
}

void* SiblingLibrary::resolve(const QString& function)
{
    return resolve(function.toUtf8().constData());
}

bool SiblingLibrary::unload()
{
    if (!handle_) return true;
#if defined(__SANITIZE_ADDRESS__)
    const Segmenti segmenti = segmentiCaricati(handle_);
#endif
    const bool ok = ::dlclose(handle_) == 0;
    handle_ = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    // Still loaded through another handle: its globals are alive.
    void* ancora = ::dlopen(QFile::encodeName(fileName_).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (ancora)
        ::dlclose(ancora);
    else
        for (const auto& [inizio, lunghezza] : segmenti)
            __asan_unpoison_memory_region(reinterpret_cast<void*>(inizio), lunghezza);
#endif
    if (!ok) {
        const char* e = ::dlerror();
        error_ = e ? QString::fromLocal8Bit(e) : QString();
    }
    return ok;
}

} // namespace plat
