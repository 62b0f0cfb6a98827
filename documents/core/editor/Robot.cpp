/*
 * Reaches the document robot through two entries of the registry of openers, so the editors need
 * no link to its library. A request carries mode, document type and document ID out, and the same
 * object brings the answer back in Esito and Valori. One opener is asked whether chains exist and
 * what they would create; the other runs them. Its answer is condensed into a TEsitoAzimo, which
 * GestisciAzimo turns into a message. An absent robot or a blank document type gives the same
 * result as a type without chains.
 */
#include "documents/core/editor/Robot.h"

#include <exception>
#include <optional>

#include "documents/core/dialogs/Messaggi.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"

namespace warf {

namespace {

// Builds the part common to both openers. The mode travels as its number in text, so
// MovimentazioneDDT becomes "1"; changing the enum's values would change what the robot receives.
TRichiestaApertura richiesta(TTabXForm** slotContesto, QWidget* padre, TModoAzimo modo, const QString& tipo)
{
    TRichiestaApertura r;
    r.SlotContesto = slotContesto;
    r.Padre = padre;
    r.Modo = QString::number(int(modo));
    r.Codice = tipo;
    return r;
}

// Looks up without inserting, and gives an empty string for a key the opener did not fill. The
// callers rely on this: a missing "Creazione" converts to 0 and a missing flag is not "true".
QString valore(const TRichiestaApertura& r, const char* nome)
{
    const auto it = r.Valori.find(QString::fromLatin1(nome));
    return it == r.Valori.end() ? QString() : it->second.toString();
}

} // namespace

namespace {

// Asks the robot whether the document type has actions; the answered
// request, or nothing when the robot is absent or failed (said to the user).
std::optional<TRichiestaApertura> chiediAzioni(TTabXForm** slotContesto, TModoAzimo modo, const QString& tipoDocumento)
{
    TApertura apri = Apertura(Finestre::AzimoEsistonoAzioni);
    if (!apri || tipoDocumento.trimmed().isEmpty()) return std::nullopt;
    TRichiestaApertura r = richiesta(slotContesto, nullptr, modo, tipoDocumento.trimmed());
    // Preset to false so that an opener that leaves it alone counts as having found no actions.
    r.Esito = false;
    try {
        apri(r);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
        return std::nullopt;
    }
    return r;
}

} // namespace

bool AzimoAttivo(TTabXForm** slotContesto, TModoAzimo modo, const QString& tipoDocumento)
{
    const auto r = chiediAzioni(slotContesto, modo, tipoDocumento);
    return r && r->Esito;
}

QStringList DocumentiAzimo(TTabXForm** slotContesto, TModoAzimo modo, const QString& tipoDocumento)
{
    const auto r = chiediAzioni(slotContesto, modo, tipoDocumento);
    // A list of documents is ignored unless the opener also confirmed that actions exist.
    if (!r || !r->Esito) return {};
    const auto it = r->Valori.find(QStringLiteral("Documenti"));
    return it != r->Valori.end() ? it->second.toStringList() : QStringList();
}

TEsitoAzimo EseguiAzimo(TTabXForm** slotContesto, QWidget* padre, TModoAzimo modo, const QString& tipoDocumento,
                        qint64 idDocumento)
{
    TEsitoAzimo esito;
    TApertura apri = Apertura(Finestre::AzimoEsegui);
    // The default result has Creazione 0, which GestisciAzimo passes over in silence.
    if (!apri || tipoDocumento.trimmed().isEmpty()) return esito;
    TRichiestaApertura r = richiesta(slotContesto, padre, modo, tipoDocumento.trimmed());
    r.Valori[QStringLiteral("ID")] = idDocumento;
    try {
        apri(r);
    } catch (const std::exception& e) {
        // A run that raised counts as a failure of the phase it reached.
        esito.Creazione = 1;
        // The opener fills `r` by reference, so what it stored before raising is still readable.
        // If "Verificato" was already true, the failure is told as one of the execution, otherwise
        // as one of the check; Eseguito stays false either way.
        esito.Verificato = valore(r, "Verificato") == QLatin1String("true");
        esito.Messaggio = QString::fromUtf8(e.what());
        return esito;
    }
    esito.Creazione = valore(r, "Creazione").toInt();
    // Compared as text, so a boolean QVariant and the string "true" are both accepted.
    esito.Verificato = valore(r, "Verificato") == QLatin1String("true");
    esito.Eseguito = valore(r, "Eseguito") == QLatin1String("true");
    esito.Messaggio = valore(r, "Messaggio");
    return esito;
}

void GestisciAzimo(TTabXForm** slotContesto, QWidget* padre, TModoAzimo modo, const QString& tipoDocumento,
                   qint64 idDocumento)
{
    const TEsitoAzimo e = EseguiAzimo(slotContesto, padre, modo, tipoDocumento, idDocumento);
    // The phases are tested in the order they run, so the first one that failed gives the wording.
    // With Creazione 1, Verificato true and Eseguito false, the user reads "non riuscite".
    if (e.Creazione < 0) {
        Avviso(QStringLiteral("Operazioni automatiche del documento non eseguibili:\r") + e.Messaggio);
    } else if (e.Creazione == 0) {
        return;
    } else if (!e.Verificato) {
        Avviso(QStringLiteral("Operazioni automatiche del documento non consentite:\r") + e.Messaggio);
    } else if (!e.Eseguito) {
        Avviso(QStringLiteral("Operazioni automatiche del documento non riuscite:\r") + e.Messaggio);
    } else {
        // What the run completed of an earlier one that was cut short.
        if (!e.Messaggio.isEmpty()) Informazione(e.Messaggio);
        MostraMsgDlgSirelo(QStringLiteral("Operazioni automatiche del tipo documento \"") + tipoDocumento.trimmed() +
                               QStringLiteral("\" completate: i documenti che prevedono sono stati creati.\r"
                                              "È ora possibile proseguire con altre operazioni"),
                           2,
                           padre);
    }
}

} // namespace warf
