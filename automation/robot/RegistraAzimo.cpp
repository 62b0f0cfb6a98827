/*
 * Answers two requests from the editors: whether a document has robot actions, and the run of
 * those actions on it. Both handlers build a TAzimoBuilder from the request's mode and code and
 * write their answers back into the same request. The run goes through creation, check and
 * execution in that order, and a stage that does not succeed ends it.
 */
#include "automation/robot/RegistraAzimo.h"

#include <QCoreApplication>
#include <stdexcept>

#include "automation/robot/AzimoClasses.h"
#include "automation/robot/AzimoShow.h"
#include "documents/core/editor/Robot.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

namespace {

// Only "0" and "1" are accepted; any other text, an empty one included, raises before a builder is
// made.
TModoAzimo modo(const QString& testo)
{
    if (testo == QLatin1String("0")) return TModoAzimo::ImpegnoOrdineCliente;
    if (testo == QLatin1String("1")) return TModoAzimo::MovimentazioneDDT;
    throw std::runtime_error((QStringLiteral("Modo Azimo \"") + testo + QStringLiteral("\" non previsto")).toStdString());
}

void esistonoAzioni(TRichiestaApertura& r)
{
    TAzimoBuilder builder(nullptr, r.SlotContesto, modo(r.Modo));
    r.Esito = builder.EsistonoAzioni(r.Codice);
    // Documenti is set only when actions exist, so Esito has to be read first.
    if (r.Esito) r.Valori[QStringLiteral("Documenti")] = builder.DocumentiPrevisti(r.Codice);
}

// Builds the chain, shows the progress window over Padre, checks and runs;
// each answer is in Valori as soon as it is known, so that a failure that
// raises still tells how far the run got.
void esegui(TRichiestaApertura& r)
{
    r.Valori[QStringLiteral("Creazione")] = 0;
    r.Valori[QStringLiteral("Verificato")] = false;
    r.Valori[QStringLiteral("Eseguito")] = false;
    r.Valori[QStringLiteral("Messaggio")] = QString();
    const auto it = r.Valori.find(QStringLiteral("ID"));
    bool numero = false;
    // A missing ID leaves numero false, so it is refused below just like "abc", 0 or a negative
    // number.
    const qint64 id = it == r.Valori.end() ? 0 : it->second.toLongLong(&numero);
    if (!numero || id <= 0) throw std::runtime_error("ID del documento di origine non valido");

    TAzimoBuilder builder(nullptr, r.SlotContesto, modo(r.Modo));
    std::unique_ptr<TAzimoElab> elab;
    QString messaggio;
    const int creazione = builder.CreaElab(r.Codice, elab, messaggio);
    r.Valori[QStringLiteral("Creazione")] = creazione;
    r.Valori[QStringLiteral("Messaggio")] = messaggio;
    if (creazione != 1) return;

    // The window holds a raw pointer to elab; declared after it, the window is destroyed first.
    TAzimoShowForm finestra(r.Padre, elab.get());
    finestra.show();
    finestra.repaint();
    // Lets the window paint before the long work, while clicks and keys stay queued and cannot
    // start a second run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool verificato = elab->Verifica(id, messaggio);
    r.Valori[QStringLiteral("Verificato")] = verificato;
    r.Valori[QStringLiteral("Messaggio")] = messaggio;
    if (!verificato) return;
    const bool eseguito = elab->Esegui(id, messaggio);
    r.Valori[QStringLiteral("Eseguito")] = eseguito;
    r.Valori[QStringLiteral("Messaggio")] = messaggio;
    finestra.hide();
}

} // namespace

void RegistraAzimo()
{
    RegistraApertura(Finestre::AzimoEsistonoAzioni, esistonoAzioni);
    RegistraApertura(Finestre::AzimoEsegui, esegui);
}

} // namespace warf
