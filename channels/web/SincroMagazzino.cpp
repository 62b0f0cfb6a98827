/*
 * Runs the outside program and turns its exit code, then its outcome file as already read, into
 * memo lines and a notice. Both reports use ResocontoSincro, whose `rifiutato` can be passed on as
 * `avvioRifiutato` when the outcome is reported. Only a failure to run the program raises; bad
 * exit codes come back as text.
 */
#include "channels/web/SincroMagazzino.h"

#include "channels/web/ClienteTrasferimento.h"
#include "platform/process/Process.h"

namespace warf {

QStringList ArgomentiSincroTotale(bool ftp, bool forza)
{
    QStringList a{ftp ? QStringLiteral("-TOTALEFTP") : QStringLiteral("-TOTALE")};
    if (forza) a << QStringLiteral("/f");
    return a;
}

int AvviaEseguibile(const QString& programma, const QStringList& argomenti)
{
    // A program that started but did not finish raises the same error as one that never started.
    const plat::ProcessResult r = plat::runProgram(programma, argomenti);
    if (!r.started || !r.finished)
        throw ErroreTrasferimento(QStringLiteral("Errore generico durante l'esecuzione di \"%1\"").arg(programma));
    // A POSIX exit status keeps the low byte only: the program's known
    // codes come back as they were written.
    for (int codice : {int(SincroEseguito), int(SincroOrdiniDaRicevere), int(SincroErroriDati)})
        if (r.exitCode == (codice & 0xFF)) return codice;
    return r.exitCode;
}

ResocontoSincro ResocontoUscitaSincro(int codice)
{
    ResocontoSincro r;
    switch (codice) {
    case SincroEseguito:
        r.righe << QStringLiteral("Sincro terminato");
        break;
    case SincroOrdiniDaRicevere:
        r.righe << QStringLiteral("Sincro - Impossibile procedere: trovati ordini da scaricare");
        r.avviso = QStringLiteral("Impossibile effettuare sincro: trovati ordini da scaricare.");
        r.rifiutato = true;
        break;
    case SincroErroriDati:
        r.righe << QStringLiteral("Sincro - Errori dati Velmora");
        r.avviso = QStringLiteral("Errori dati Velmora");
        r.rifiutato = true;
        break;
    default:
        // Any other code, 0 included, lands here: a memo line, no notice, and not counted as a
        // refusal.
        r.righe << QStringLiteral("Sincro fallito");
        break;
    }
    return r;
}

ResocontoSincro ResocontoEsitoSincro(const EsitoSincro& esito, const QString& percorso, bool avvioRifiutato)
{
    ResocontoSincro r;
    r.rifiutato = avvioRifiutato;
    if (!esito.presente) {
        if (!avvioRifiutato) {
            r.righe << QStringLiteral("Errore impossibile trovare file ") + percorso;
            r.avviso = QStringLiteral("Errore: Impossibile recuperare esito ultimo sincro");
        }
        return r;
    }
    // The file's own lines come first; a good verdict is added after them, while anomalies go to
    // the notice only.
    r.righe = esito.righe;
    if (esito.anomalie)
        r.avviso = QStringLiteral("L'aggiornamento non si è concluso correttamente\nCi sono state anomalie.");
    else
        r.righe << QStringLiteral("L'aggiornamento si è concluso correttamente.");
    return r;
}

} // namespace warf
