#pragma once
// The partner's stock synchronisation through the outside stock-export
// program: its arguments, its start and exit code, and what its exit code
// and its outcome file tell the user.
#include <QString>
#include <QStringList>

#include "channels/web/LettoriOrdini.h"

namespace warf {

// "-TOTALE" (FTP: "-TOTALEFTP"), then "/f" when forced with orders pending.
QStringList ArgomentiSincroTotale(bool ftp, bool forza);

// Runs the program hidden and waits for it, the window still repainting;
// its exit code (the known codes whole, though the system keeps only
// their low byte). A program that cannot start raises ErroreTrasferimento
// "Errore generico durante l'esecuzione di "<program>"".
int AvviaEseguibile(const QString& programma, const QStringList& argomenti);

// Exit codes the program is known by.
enum : int { SincroEseguito = 1000, SincroOrdiniDaRicevere = 1002, SincroErroriDati = 1005 };

struct ResocontoSincro {
    QStringList righe;   // for the memo
    QString avviso;      // for the notice window; empty: none
    bool rifiutato = false;   // the program refused to start the work
};
ResocontoSincro ResocontoUscitaSincro(int codice);
// The outcome file's lines and verdict; a missing file is an error only
// after an accepted start.
ResocontoSincro ResocontoEsitoSincro(const EsitoSincro& esito, const QString& percorso, bool avvioRifiutato);

} // namespace warf
