/*
 * Turns the values chosen in the code dialogs into a proposed code and description by plain string
 * work. Leggi gathers the company settings into a TParametriCompCodice, and PropostaCompCodice
 * later obeys that copy without going back to the context. The other proposals need no settings
 * and depend on their arguments alone. Nothing is kept between calls, so they can be repeated
 * whenever a choice changes.
 */
#include "articles/codes/ProposteCodice.h"

#include <QStringList>

#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"

namespace warf {

// Empty text fails the conversion, so a blank setting gives the default, as do "abc", "-1" and
// "256". "0" is valid and kept.
int NumeroParametroComposizione(const QString& testo, int predefinito)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 255 ? n : predefinito;
}

TParametriCompCodice TParametriCompCodice::Leggi(TTabXForm& ctx)
{
    // A switch is on only when its text is exactly "1"; any other text counts as off.
    auto acceso = [&](const QString& nome) { return ctx.ValoreTabX(nome, false) == QStringLiteral("1"); };
    TParametriCompCodice p;
    p.Prefisso = ctx.ValoreTabX(QStringLiteral("CompCodPrefisso"), false);
    p.AbilitaPrefisso = acceso(QStringLiteral("CompCodAbilitaPrefisso"));
    p.AbilitaCodCli = acceso(QStringLiteral("CompCodAbilitaCodCli"));
    p.AbilitaID = acceso(QStringLiteral("CompCodAbilitaID"));
    p.NCarCli = NumeroParametroComposizione(ctx.ValoreTabX(QStringLiteral("CompCodNCarCli"), false), 3);
    p.NCarID = NumeroParametroComposizione(ctx.ValoreTabX(QStringLiteral("CompCodNCarID"), false), 5);
    // Setting names count from 1 and the array from 0: CompCodAbilitaClass1 lands at index 0.
    for (int k = 1; k <= 7; ++k) p.AbilitaClass[size_t(k - 1)] = acceso(QStringLiteral("CompCodAbilitaClass%1").arg(k));
    for (int k = 1; k <= 5; ++k) p.Collega[size_t(k - 1)] = acceso(QStringLiteral("CollegaClass%1").arg(k));
    return p;
}

namespace {

// Skipping empty parts keeps the description free of leading, trailing or doubled blanks.
void accoda(QString& descrizione, const QString& parte)
{
    if (parte.isEmpty()) return;
    descrizione = descrizione.isEmpty() ? parte : descrizione + QLatin1Char(' ') + parte;
}

} // namespace

TPropostaCodice PropostaCompCodice(const TParametriCompCodice& p, const QString& cliente,
                                   const TScelteClassificazioni& scelte, const QString& idNuovoArticolo)
{
    TPropostaCodice r;
    if (p.AbilitaPrefisso) r.Codice = p.Prefisso;
    // With NCarCli 3, "001234" adds "234", while a shorter code such as "12" enters whole, without
    // filling.
    if (p.AbilitaCodCli && !cliente.isEmpty() && p.NCarCli > 0) r.Codice += cliente.right(p.NCarCli);
    for (size_t k = 0; k < 7; ++k) {
        // A choice in a disabled list adds nothing to either the code or the description.
        if (!p.AbilitaClass[k] || !scelte[k]) continue;
        r.Codice += scelte[k]->Descrizione;
        accoda(r.Descrizione, scelte[k]->Descrizione2);
    }
    // An ID longer than the segment enters whole.
    if (p.AbilitaID) r.Codice += RiempiSinistraCon(idNuovoArticolo, p.NCarID, QLatin1Char('0'));
    return r;
}

TPropostaCodice PropostaCompCodiceSer(const std::array<std::optional<TVoceClassificazione>, 5>& scelte)
{
    TPropostaCodice r;
    for (const auto& s : scelte) {
        // Each list keeps its place, so the code always has fifteen characters: "7" gives "007",
        // "12345" gives "123".
        r.Codice += s ? RiempiSinistraCon(s->Descrizione2.left(3), 3, QLatin1Char('0')) : QStringLiteral("000");
        if (s) accoda(r.Descrizione, s->Descrizione1);
    }
    r.Descrizione = r.Descrizione.left(50);
    return r;
}

TPropostaCodice PropostaAssemblaCod(const QString& codice1, const QString& descrizione1, const QString& codice2,
                                    const QString& descrizione2)
{
    // The cut follows the joining, so the second part is what gets lost: a first code of 30
    // characters leaves no room for "_" or the second.
    return {(codice1 + QLatin1Char('_') + codice2).left(30), (descrizione1 + QLatin1Char('_') + descrizione2).left(50)};
}

std::optional<QString> CodiceCartone(const QString& articolo, const QString& tipoCartone, QString& avviso)
{
    const QString codice = articolo + tipoCartone;
    // 15 + 5 characters pass, 16 + 5 are refused. `avviso` is written only on refusal, so the
    // caller must test the result and not the text.
    if (codice.size() <= 20) return codice;
    avviso = QStringLiteral("La concatenazione di Articolo + Tipo cartone produce \"") + codice +
             QStringLiteral("\" che super i 20 car. consentiti");
    return std::nullopt;
}

} // namespace warf
