#pragma once
// Sibling libraries of the suite, loaded by the name the caller gives.
//
// A caller names a library as the suite always has ("Kwel.dll"); on Linux
// that is the file "Kwel.so" in the program folder, the folder of the host
// executable. Only that file is ever loaded: the name goes to dlopen as an
// absolute path, never through the library search path, and a name that
// tries to leave the program folder ("/" or ".." in it) is refused.
// The callers show their own messages; this class only says which step
// failed.
#include <QString>

namespace plat {

// The folder of the running executable with a trailing "/" (from
// /proc/self/exe), or the folder set with setProgramFolder().
QString programFolder();
// Makes programFolder() answer `folder` (a trailing "/" is added when
// missing); an empty text goes back to the executable's folder. For tests
// and for hosts that keep their siblings elsewhere.
void setProgramFolder(const QString& folder);

// "Kwel.dll" -> programFolder() + "Kwel.so": the stem as given, the
// extension ".dll" (any case) replaced by ".so", a name already ending in
// ".so" kept, ".so" added to any other name. An empty text for a refused
// name (empty, or with "/", "\\" or ".." in it).
QString libraryFileName(const QString& name);

class SiblingLibrary {
public:
    enum class Failure { None, BadName, MissingFile, LoadFailed, MissingFunction };

    SiblingLibrary() = default;
    explicit SiblingLibrary(const QString& name) { load(name); }
    ~SiblingLibrary();
    SiblingLibrary(const SiblingLibrary&) = delete;
    SiblingLibrary& operator=(const SiblingLibrary&) = delete;

    // Loads the sibling (unloading one loaded before); false when the name
    // is refused, the file is missing or cannot be loaded.
    bool load(const QString& name);
    bool isLoaded() const { return handle_ != nullptr; }
    // The address of an exported function, nullptr when missing (failure()
    // then says MissingFunction).
    void* resolve(const char* function);
    void* resolve(const QString& function);
    template <typename Fn> Fn function(const char* name)
    {
        return reinterpret_cast<Fn>(resolve(name));
    }
    // Unloads the library; false when the system refused to free it.
    bool unload();

    Failure failure() const { return failure_; }
    QString fileName() const { return fileName_; }
    QString errorText() const { return error_; }

private:
    void* handle_ = nullptr;
    QString fileName_;
    Failure failure_ = Failure::None;
    QString error_;
};

} // namespace plat
