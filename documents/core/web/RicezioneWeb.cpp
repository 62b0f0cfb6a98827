/*
 * Reads the interval setting, checks the destination of the received documents against the
 * database, and starts or stops the timed reception when the window's button is pressed. The
 * receiver's flag and timer are changed together by AvviaTimer and FermaTimer, which a derived
 * receiver can call from its own start and end. AlternaRicezioneWeb reads the flag to choose
 * between the two, then runs the window's steps around that call.
 */
#include "documents/core/web/RicezioneWeb.h"

#include <QWidget>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

int IntervalloRicezioneWeb(const QString& impostazione)
{
    bool ok = false;
    const int minuti = impostazione.trimmed().toInt(&ok);
    // Empty text, "5x" and a number too large for an int all end here. Of the valid ones, "30" and
    // "-5" become 60, and " 90 " stays 90.
    if (!ok) return 300;
    return minuti < 60 ? 60 : minuti;
}

QString VerificaDestinazioneWeb(plat::Database& db, plat::Transaction& tr, const QString& linea, const QString& tipo,
                                const QString& documenti, bool tipoTraParentesi)
{
    // Starts the transaction when none is active and leaves it open; ending it is up to the
    // caller.
    auto esiste = [&](const QString& sql, const ParametriSql& parametri) {
        tr.startIfNeeded();
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, sql, parametri);
        st.execQuery();
        const bool c = !st.eof();
        st.close();
        return c;
    };
    // The checks go from line to type and return at the first failure, so the type is looked up
    // only under a line that exists. Trimming serves the empty test alone; the value is bound as
    // given.
    if (linea.trimmed().isEmpty())
        return QStringLiteral("Attenzione: non è stata impostata una linea di destinazione per ") + documenti +
               QStringLiteral(". Andare in Impostazioni - Internet");
    if (!esiste(QStringLiteral("SELECT NOME FROM LINEE WHERE NOME = :LINEA"), {{QStringLiteral("LINEA"), linea}}))
        return QStringLiteral("Attenzione: non è stata impostata una linea di destinazione per ") + documenti +
               QStringLiteral(" valida (") + linea + QStringLiteral("). Verificare in Impostazioni - Internet");
    if (tipo.trimmed().isEmpty())
        return QStringLiteral("Attenzione: non è stata impostato un tipo documento di destinazione per ") + documenti +
               QStringLiteral(". Andare in Impostazioni - Internet");
    if (!esiste(QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO AND LINEA = :LINEA"),
                {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("LINEA"), linea}}))
        // The receipts' parentheses name the configured line, as their
        // settings page shows it; the orders' name the type.
        return QStringLiteral("Attenzione: non è stato impostato un tipo documento di destinazione per ") + documenti +
               QStringLiteral(" valido (") + (tipoTraParentesi ? tipo : linea) +
               QStringLiteral("). Verificare in Impostazioni - Internet");
    return QString();
}

TRicezioneWebForm::TRicezioneWebForm()
{
    TimerWebIntervallo.setSingleShot(false);
    // QTimer counts in milliseconds: 300 minutes are 18,000,000.
    TimerWebIntervallo.setInterval(IntervalloMinuti * 60000);
}

void TRicezioneWebForm::ImpostaIntervallo(const QString& impostazione)
{
    IntervalloMinuti = IntervalloRicezioneWeb(impostazione);
    // On a running timer, setInterval also begins the wait again.
    TimerWebIntervallo.setInterval(IntervalloMinuti * 60000);
}

void TRicezioneWebForm::AvviaTimer()
{
    RicezioneAttiva = true;
    TimerWebIntervallo.stop();
    TimerWebIntervallo.start();
}

void TRicezioneWebForm::FermaTimer()
{
    RicezioneAttiva = false;
    TimerWebIntervallo.stop();
}

bool AlternaRicezioneWeb(TRicezioneWebForm& r, const TPassiRicezioneWeb& p)
{
    auto abilita = [&](bool si) {
        if (p.Griglia) p.Griglia->setEnabled(si);
        if (p.Schede) p.Schede->setEnabled(si);
    };
    if (r.RicezioneAttiva) {
        // The receiver is ended while the flag is still on. The flag is then cleared here too,
        // whatever the receiver did with it, and the list is refreshed once grid and tabs are
        // usable again.
        r.FineRicezioneWeb();
        r.RicezioneAttiva = false;
        if (p.FineLista) p.FineLista();
        abilita(true);
        if (p.Aggiorna) p.Aggiorna();
        return false;
    }
    // A refused start changes neither the flag nor the widgets, yet the list is still refreshed if
    // the window asks for it at the start.
    if (!r.InizioRicezioneWeb()) {
        if (p.AggiornaAllAvvio && p.Aggiorna) p.Aggiorna();
        return false;
    }
    r.RicezioneAttiva = true;
    // The destination is selected before the list enters its reception state and before grid and
    // tabs are disabled.
    if (p.SelezionaDestinazione) p.SelezionaDestinazione();
    if (p.InizioLista) p.InizioLista();
    abilita(false);
    if (p.AggiornaAllAvvio && p.Aggiorna) p.Aggiorna();
    return true;
}

} // namespace warf
