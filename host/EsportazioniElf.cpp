/*
 * Lists the functions an ELF file exports by walking its section headers to the dynamic symbol
 * table and the string table that holds the names. LeggiEsportazioniElf maps the file, or reads it
 * into memory if it can't be mapped, checks the identification bytes and picks the 32 or 64 bit
 * form of leggiTabella. Headers and symbols are copied out through Vista, which refuses ranges
 * beyond the data. leggiTabella gives its errors without the file name, which the caller puts in
 * front.
 */
#include "host/EsportazioniElf.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <elf.h>

namespace warfhost {

namespace {

// A read-only view of the file with bounds-checked access.
struct Vista {
    // Not owned: the mapping or the byte array behind it must live as long as the view.
    const unsigned char* dati;
    quint64 dimensione;

    bool contiene(quint64 offset, quint64 lunghezza) const
    {
        // Written as a subtraction because offset + lunghezza could wrap round. With 100 bytes,
        // offset 90 and a length of 2^64 - 1 the sum would be 89 and pass, while here the length
        // is compared with 10 and refused.
        return offset <= dimensione && lunghezza <= dimensione - offset;
    }
    template <typename T> bool leggi(quint64 offset, T& out) const
    {
        if (!contiene(offset, sizeof(T))) return false;
        // Copied and not cast, because an offset taken from the file need not be aligned for T.
        std::memcpy(&out, dati + offset, sizeof(T));
        return true;
    }
};

// The 32 and 64 bit structures have the same field names but other sizes and layouts, so one body
// serves both.
template <typename Ehdr, typename Shdr, typename Sym>
bool leggiTabella(const Vista& v, const QString& prefisso, QStringList& nomi, QString& errore)
{
    Ehdr eh;
    if (!v.leggi(0, eh)) {
        errore = QStringLiteral("intestazione ELF incompleta");
        return false;
    }
    if (eh.e_shoff == 0 || eh.e_shnum == 0) {
        errore = QStringLiteral("il file non ha la tabella delle sezioni");
        return false;
    }
    // The entry size must match because sezione steps through the table by sizeof(Shdr).
    if (eh.e_shentsize != sizeof(Shdr) || !v.contiene(eh.e_shoff, quint64(eh.e_shnum) * sizeof(Shdr))) {
        errore = QStringLiteral("tabella delle sezioni non valida");
        return false;
    }
    auto sezione = [&](quint64 indice, Shdr& out) {
        return indice < eh.e_shnum && v.leggi(eh.e_shoff + indice * sizeof(Shdr), out);
    };

    bool trovata = false;
    const QByteArray pref = prefisso.toUtf8();
    for (quint64 i = 0; i < eh.e_shnum; ++i) {
        Shdr sh;
        if (!sezione(i, sh) || sh.sh_type != SHT_DYNSYM) continue;
        trovata = true;
        Shdr str;
        // sh_link of a dynamic symbol section is the index of the string table with its names.
        // Both ranges are checked here, before testi points into the data.
        if (!sezione(sh.sh_link, str) || str.sh_type != SHT_STRTAB || !v.contiene(str.sh_offset, str.sh_size) ||
            !v.contiene(sh.sh_offset, sh.sh_size) || (sh.sh_entsize != 0 && sh.sh_entsize != sizeof(Sym))) {
            errore = QStringLiteral("tabella dei simboli dinamici non valida");
            return false;
        }
        const char* testi = reinterpret_cast<const char*>(v.dati + str.sh_offset);
        const quint64 simboli = sh.sh_size / sizeof(Sym);
        for (quint64 s = 1; s < simboli; ++s) {  // symbol 0 is the null symbol
            Sym sym;
            if (!v.leggi(sh.sh_offset + s * sizeof(Sym), sym)) break;
            // These macros serve the 32 bit symbols too, since st_info and st_other are packed the
            // same way in both classes.
            const unsigned tipo = ELF64_ST_TYPE(sym.st_info);
            const unsigned legame = ELF64_ST_BIND(sym.st_info);
            const unsigned visibilita = ELF64_ST_VISIBILITY(sym.st_other);
            if (tipo != STT_FUNC && tipo != STT_GNU_IFUNC) continue;
            if (legame != STB_GLOBAL && legame != STB_WEAK) continue;
            if (visibilita != STV_DEFAULT && visibilita != STV_PROTECTED) continue;
            // An undefined symbol is one the library imports, not one it offers.
            if (sym.st_shndx == SHN_UNDEF) continue;
            if (sym.st_name >= str.sh_size) continue;
            const char* nome = testi + sym.st_name;
            // The search for the closing zero stops at the end of the table: with 100 bytes and a
            // name at 90, only 10 are looked at.
            const quint64 massimo = str.sh_size - sym.st_name;
            const void* fine = std::memchr(nome, 0, size_t(massimo));
            if (!fine) continue;  // a name not ended inside the table
            const size_t lunghezza = size_t(static_cast<const char*>(fine) - nome);
            // The length is compared first so that memcmp stays inside the name. An empty prefix
            // accepts all names.
            if (lunghezza < size_t(pref.size()) || std::memcmp(nome, pref.constData(), size_t(pref.size())) != 0)
                continue;
            nomi << QString::fromUtf8(nome, qsizetype(lunghezza));
        }
    }
    if (!trovata) {
        errore = QStringLiteral("il file non ha una tabella dei simboli dinamici");
        return false;
    }
    return true;
}

} // namespace

bool LeggiEsportazioniElf(const QString& file, const QString& prefisso, QStringList& nomi, QString& errore)
{
    nomi.clear();
    errore.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = QStringLiteral("impossibile leggere il file %1").arg(file);
        return false;
    }
    const qint64 dimensione = f.size();
    if (dimensione < EI_NIDENT) {
        errore = QStringLiteral("%1 non è un file ELF").arg(file);
        return false;
    }
    uchar* mappa = f.map(0, dimensione);
    // Declared out here because v may point into it until the end of the function.
    QByteArray copia;
    Vista v{mappa, quint64(dimensione)};
    if (!mappa) {
        copia = f.readAll();
        v = Vista{reinterpret_cast<const unsigned char*>(copia.constData()), quint64(copia.size())};
    }
    bool ok = false;
    // The size is tested again because readAll may have given fewer bytes than size() announced.
    // The fields are later copied as they lie in the file, which is why the byte order is checked
    // next.
    if (v.dimensione < EI_NIDENT || std::memcmp(v.dati, ELFMAG, SELFMAG) != 0) {
        errore = QStringLiteral("%1 non è un file ELF").arg(file);
    } else if (v.dati[EI_DATA] != ELFDATA2LSB) {
        errore = QStringLiteral("%1: ordine dei byte non supportato").arg(file);
    } else if (v.dati[EI_CLASS] == ELFCLASS64) {
        ok = leggiTabella<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(v, prefisso, nomi, errore);
    } else if (v.dati[EI_CLASS] == ELFCLASS32) {
        ok = leggiTabella<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(v, prefisso, nomi, errore);
    } else {
        errore = QStringLiteral("%1: classe ELF sconosciuta").arg(file);
    }
    // The names are already QString copies, so they outlive the mapping.
    if (mappa) f.unmap(mappa);
    if (!ok) {
        // Some messages already begin with the file name and must not get it twice. The list is
        // emptied because names may have been added before the error.
        if (!errore.startsWith(file)) errore = file + QStringLiteral(": ") + errore;
        nomi.clear();
        return false;
    }
    // unique removes only neighbours that are equal, so the sort must come first. A name can occur
    // more than once, for example under several symbol versions.
    std::sort(nomi.begin(), nomi.end());
    nomi.erase(std::unique(nomi.begin(), nomi.end()), nomi.end());
    return true;
}

} // namespace warfhost
