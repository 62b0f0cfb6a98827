/*
 * Prepares the year and month folder for an invoice's XML and hands the file to an external
 * sender. With sending switched on, the path function also creates two sibling folders, whose
 * names the intermediary's route builds again from the same month path, so both must keep the same
 * suffixes. The other two routes share one helper that runs a program and translates how it ended.
 * None of the routes returns false: a refused or failed sending leaves as an exception carrying
 * the text for the user.
 */
#include "einvoicing/sales/InvioFTE.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/bluenext/ClientBlueNext.h"
#include "einvoicing/model/ErroreFTE.h"
#include "framework/util/ErroreIO.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"

#include <QDir>
#include <QFileInfo>

namespace warf {

// With base "/srv/fte" and a date in March 2024 the result is "/srv/fte/2024/03", without a
// closing slash.
QString ComponiPercorsoFTE(TDataModuleLert& dm, const QString& cartellaBase, const QDate& data)
{
    QString percorso = cartellaBase;
    if (!percorso.endsWith(QLatin1Char('/'))) percorso += QLatin1Char('/');
    percorso += data.toString(QStringLiteral("yyyy"));
    // QDir::mkdir makes one level only, so the year must exist before the month. An existing
    // folder just makes it return false, which is ignored, so repeated calls for the same month do
    // no harm.
    QDir().mkdir(percorso);
    percorso += QLatin1Char('/') + data.toString(QStringLiteral("MM"));
    QDir().mkdir(percorso);
    if (dm.ValoreTabX(QStringLiteral("FTE_AbilitaInvioRicezione"), true) == QLatin1String("1") ||
        dm.ValoreTabX(QStringLiteral("FTE_AbilitaSoloInvio"), true) == QLatin1String("1")) {
        // The suffix joins the month's own name, giving "03.tmp" beside "03" and not a folder
        // inside it.
        QDir().mkdir(percorso + QStringLiteral(".tmp"));
        QDir().mkdir(percorso + QStringLiteral(".inv"));
    }
    return percorso;
}

bool InviaFTEBlueNext(TDataModuleLert& dm, const QString& cartellaMese, const QString& nomeFile, const QString&,
                      QString& nomePrenotato, QString& nomeZip, QString& idArchivio)
{
    // Closing slashes must go before the suffixes are added, otherwise ".../03/" would give
    // ".../03/.tmp/", a folder inside the month.
    QString cartella = cartellaMese;
    while (cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
    TFTE_InvioBlueNext invio;
    invio.NomeUtente = dm.ValoreTabX(QStringLiteral("FTE_NomeUtente"), true);
    invio.Password = dm.ValoreTabX(QStringLiteral("FTE_Password"), true);
    invio.Mail = dm.ValoreTabX(QStringLiteral("FTE_Mail"), true);
    invio.CartellaClient = plat::programFolder() + QStringLiteral("BlueNext/");
    invio.CartellaLavoro = cartella + QStringLiteral(".tmp/");
    invio.CartellaInviati = cartella + QStringLiteral(".inv/");
    invio.CodicePaese = dm.ValoreTabX(QStringLiteral("FTE_NazioneCedente"), false);
    invio.IdFiscale = dm.ValoreTabX(QStringLiteral("FTE_PICedente"), false);
    // An empty or non-numeric setting converts to 0, which leaves the three flags below false.
    // Value 5 sets both NuovoClient and Produzione.
    const int piattaforma = dm.ValoreTabX(QStringLiteral("FTE_Piattaforma"), false).trimmed().toInt();
    invio.ConservaCopia = piattaforma == 3;
    invio.NuovoClient = piattaforma == 4 || piattaforma == 5;
    invio.Produzione = piattaforma == 5;
    invio.AggiungiFile(cartella + QLatin1Char('/') + nomeFile);

    QString messaggio;
    bool riuscito = false;
    // An ErroreIO is turned into the message so that the names obtained so far still reach the
    // caller; other exceptions pass straight through and skip the assignments below.
    try {
        riuscito = invio.Invia(messaggio);
    } catch (const ErroreIO& e) {
        messaggio = e.text();
    }
    // These are filled before the failure check because the reference parameters keep their values
    // when the exception leaves. Index 0 is the single file added above.
    nomePrenotato = QFileInfo(invio.FileDaInviare(0).NomePrenotato).fileName();
    nomeZip = QFileInfo(invio.NomeZip()).fileName();
    idArchivio = invio.IdArchivio();
    if (!riuscito) throw ErroreFTE(messaggio);
    return true;
}

namespace {

// The sender program of the folder: its three failure codes, everything
// else that does not end normally the generic failure. Each failure names
// the program by its path and adds what the program said of it (the
// setting it lacks, the service's answer).
bool invia(TDataModuleLert& dm, const QString& cartella, const QString& programma, const QString& file)
{
    const QString eseguibile = plat::programFolder() + cartella + QLatin1Char('/') + programma;
    const plat::ProcessResult r = plat::runProgram(
        eseguibile, {dm.ValoreTabX(QStringLiteral("FTE_NomeUtente"), true),
                     dm.ValoreTabX(QStringLiteral("FTE_Password"), true), file});
    const QString detto = QString::fromUtf8(r.errorOutput).trimmed();
    const QString perche = detto.isEmpty() ? QString() : QStringLiteral(":\n") + detto;
    // The order of the checks matters: an exit code says something only about a program that has
    // started and ended normally.
    if (!r.started)
        throw ErroreFTE(QStringLiteral("Errore generico durante l'invio: il programma di invio ") + eseguibile +
                        QStringLiteral(" non si avvia") + (r.errorText.isEmpty() ? QString() : QStringLiteral(" (") + r.errorText + QLatin1Char(')')));
    if (!r.finished) throw ErroreFTE(QStringLiteral("Errore generico durante l'invio: il programma ") + eseguibile +
                                     QStringLiteral(" si è interrotto") + perche);
    switch (r.exitCode) {
    case 1: throw ErroreFTE(QStringLiteral("Errore nell'invocazione del programma di invio ") + eseguibile + perche);
    case 2: throw ErroreFTE(QStringLiteral("Errore nell'esecuzione del programma di invio ") + eseguibile + perche);
    case 3: throw ErroreFTE(QStringLiteral("Errore nella trasmissione del file XML") + perche);
    // Code 0 and codes from 4 up both count as sent.
    default: return true;
    }
}

} // namespace

// The path goes to the program exactly as given, with no folder put in front of it, unlike the
// intermediary's route, which joins folder and name itself.
bool InviaFTETANZO(TDataModuleLert& dm, const QString& file, const QString&)
{
    return invia(dm, QStringLiteral("TANZO"), QStringLiteral("Tanzo"), file);
}

bool InviaFTEVIMER(TDataModuleLert& dm, const QString& file, const QString&)
{
    return invia(dm, QStringLiteral("VIMER"), QStringLiteral("Vimer"), file);
}

} // namespace warf
