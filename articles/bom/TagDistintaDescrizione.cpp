/*
 * Builds the fixed-column text of kit heads and closings, and reads heads back. The composers pad
 * or cut the code and extension to set widths, so the parser can slice by offset without searching
 * for separators. The LIKE mask spells out the same columns, so widths, offsets and mask must
 * change together. The functions keep no state.
 */
#include "articles/bom/TagDistintaDescrizione.h"

#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf::distinta {

namespace {

// The parser's offsets follow from these widths: 3 + 15 puts the asterisk at 18, the extension
// starts at 19, the marker at 19 + 3 = 22 and the quantity at 22 + 3 = 25.
constexpr int kLarghezzaCodice = 15;
constexpr int kLarghezzaEstensione = 3;

QString aperturaDi(TipoTestataKit tipo)
{
    return tipo == TipoTestataKit::NoScaricoEsplosione ? QStringLiteral("<**") : QStringLiteral("***");
}

QString marcatoreDi(TipoTestataKit tipo)
{
    switch (tipo) {
    case TipoTestataKit::SoloImpianto: return QStringLiteral("---");
    case TipoTestataKit::SenzaPrezzi: return QStringLiteral("***");
    case TipoTestataKit::SoloImpiantoPrezzo: return QStringLiteral("###");
    case TipoTestataKit::NoScaricoEsplosione: return QStringLiteral("**>");
    case TipoTestataKit::Sconosciuto: break;
    }
    return QString();
}

// Accepts ASCII digits only; empty text is refused, so a head without a quantity keeps 0.
bool soloCifre(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

bool TipoTestataDiModo(int modo, TipoTestataKit& tipo)
{
    switch (modo) {
    case 1: tipo = TipoTestataKit::SoloImpianto; return true;
    case 2: tipo = TipoTestataKit::SenzaPrezzi; return true;
    case 5: tipo = TipoTestataKit::SoloImpiantoPrezzo; return true;
    case 7:
    case 8: tipo = TipoTestataKit::NoScaricoEsplosione; return true;
    default: return false;
    }
}

// Kind SenzaPrezzi, code "AB", extension "0" and quantity "2" give "***", AB with 13 blanks, "*",
// 0 with 2 blanks, "***", "2".
QString ComponiTestataKit(TipoTestataKit tipo, const QString& codice, const QString& estensione, const QString& quantita)
{
    return aperturaDi(tipo) + RiempiDestra(codice, kLarghezzaCodice) + QLatin1Char('*') +
           RiempiDestra(estensione, kLarghezzaEstensione) + marcatoreDi(tipo) + quantita;
}

QString ComponiTestataKit(TipoTestataKit tipo, const QString& codice, const QString& estensione, double quantita)
{
    return ComponiTestataKit(tipo, codice, estensione, plat::floatToStr(quantita));
}

QString ChiusuraKit(TipoTestataKit tipo)
{
    return tipo == TipoTestataKit::NoScaricoEsplosione ? QStringLiteral("<*>") : QStringLiteral("***");
}

bool EChiusuraKit(const QString& descrizione)
{
    return descrizione == QLatin1String("***") || descrizione == QLatin1String("<*>");
}

TTestataKit LeggiTestataKit(const QString& descrizione)
{
    TTestataKit t;
    // A closing is exactly 3 characters long, so this length test keeps "***" from passing as a
    // head.
    if (descrizione.size() <= 3) return t;
    const QStringView apertura = QStringView(descrizione).left(3);
    if (apertura == QLatin1String("<**")) {
        t.Tipo = TipoTestataKit::NoScaricoEsplosione;
    } else if (apertura == QLatin1String("***")) {
        // Text that ends before offset 22 yields an empty marker, hence Sconosciuto, yet still
        // counts as a head.
        const QStringView marcatore = QStringView(descrizione).mid(22, 3);
        t.Tipo = marcatore == QLatin1String("---")   ? TipoTestataKit::SoloImpianto
                 : marcatore == QLatin1String("***") ? TipoTestataKit::SenzaPrezzi
                 : marcatore == QLatin1String("###") ? TipoTestataKit::SoloImpiantoPrezzo
                                                     : TipoTestataKit::Sconosciuto;
    } else {
        return t;
    }
    t.Testata = true;
    t.Codice = descrizione.mid(3, kLarghezzaCodice).trimmed();
    t.Estensione = descrizione.mid(19, kLarghezzaEstensione).trimmed();
    t.TestoQuantita = descrizione.mid(25);
    if (soloCifre(t.TestoQuantita)) t.Quantita = t.TestoQuantita.toDouble();
    return t;
}

// The 15 and 3 underscores stand for the padded code and extension; the percent sign takes the
// quantity, even an empty one.
QString MascheraTestataSenzaPrezzi() { return QStringLiteral("***_______________*___***%"); }

} // namespace warf::distinta
