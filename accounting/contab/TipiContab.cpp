/*
 * Converts the accounting enumerations to and from the numbers and texts kept in the tables, and
 * turns an exception into the text to show. The conversions come in pairs that undo one another on
 * the recognised values. An unrecognised value raises no error: it falls back to a neutral result
 * such as -1, tcTutti, tliNessuna or an empty text.
 */
#include "accounting/contab/TipiContab.h"

#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Avviso.h"
#include "platform/db/Database.h"

namespace warf {

qint16 TipoContoToInt(TTipoConto tipo)
{
    switch (tipo) {
    case tcMastro: return 1;
    case tcConto: return 2;
    case tcSottoconto: return 3;
    default: return -1;
    }
}

TTipoConto IntToTipoConto(qint16 valore)
{
    switch (valore) {
    case 1: return tcMastro;
    case 2: return tcConto;
    case 3: return tcSottoconto;
    default: return tcTutti;
    }
}

void TipoLiqIvaToStr(TTipoLiqIva tipo, QString& testo)
{
    testo = tipo == tliMensile ? QStringLiteral("M") : tipo == tliTrimestrale ? QStringLiteral("T") : QString();
}

TTipoLiqIva StrToTipoLiqIva(const QString& testo)
{
    if (testo == QLatin1String("M")) return tliMensile;
    if (testo == QLatin1String("T")) return tliTrimestrale;
    return tliNessuna;
}

namespace {
// Both conversions below read this table, so a new kind needs one row here. tisNessuna has no row
// and therefore becomes an empty text.
const std::pair<TTipoIntestazioneStampa, const char*> kIntestazioni[] = {
    {tisRegistriIva, "REGISTRI IVA"},           {tisBilanci, "BILANCI"},       {tisLibroGiornale, "LIBRO GIORNALE"},
    {tisLiquidazioneIva, "LIQUIDAZIONE IVA"}, {tisPartitari, "PARTITARI"}, {tisIvaAnnuale, "IVAANNUALE"},
};
} // namespace

void TipoIntestazioneStampaToStr(TTipoIntestazioneStampa tipo, QString& testo)
{
    // Cleared first, so that a kind without a row does not leave the caller's old text.
    testo.clear();
    for (const auto& [t, s] : kIntestazioni)
        if (t == tipo) testo = QLatin1String(s);
}

TTipoIntestazioneStampa StrToTipoIntestazioneStampa(const QString& testo)
{
    for (const auto& [t, s] : kIntestazioni)
        if (testo == QLatin1String(s)) return t;
    return tisNessuna;
}

QString NomeProgramma(int programma)
{
    switch (programma) {
    case prExcel: return QStringLiteral("EXCEL");
    case prWord: return QStringLiteral("WORD");
    case prNotepad: return QStringLiteral("NOTEPAD");
    case prNotepadPlus: return QStringLiteral("NOTEPADPLUS");
    default: return QString();
    }
}

QString TestoErroreContabilita(const std::exception& e)
{
    // The known types come before what() because they hand back their own QString; the fallback
    // reads the message as UTF-8.
    if (auto* c = dynamic_cast<const ErroreContabilita*>(&e)) return c->testo();
    if (auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    return QString::fromUtf8(e.what());
}

} // namespace warf
