#pragma once
// The report engine alone on a print session: its lines read in one
// statement and rendered to a PDF as the print library's plain list does,
// or with the layout the request names. The floor the print benchmarks set
// their dialog's run against.
#include <QElapsedTimer>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/print/Kwel.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"

namespace bench_stampa {

namespace rp = plat::report;

// `tabella` is the session's rows table and `testate`, when given, its
// headers table, read first in the same transaction (names of our own,
// never input). With `modello` the rows are rendered with that layout file,
// read at each call as the library reads the request's; 0 when it cannot be
// read.
inline double RenderingSessione(plat::Database& db, const QString& tabella, const QString& sessione, const QString& pdf,
                                const QString& titolo, const QString& testate = QString(),
                                const QString& modello = QString())
{
    QElapsedTimer c;
    c.start();
    // A committed session read as it stands: read-only and read-committed,
    // the transaction the engine starts and ends without a commit record.
    plat::Transaction tr(&db);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    if (!testate.isEmpty()) {
        plat::Statement t(&db, &tr);
        t.setSql(QStringLiteral("SELECT * FROM ") + testate + QStringLiteral(" WHERE CODICESESSIONE = :S"));
        t.setParam(QStringLiteral("S"), sessione.toInt());
        for (t.execQuery(); !t.eof(); t.next()) {
        }
        t.close();
    }
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE CODICESESSIONE = :S ORDER BY NPAGINA, NRIGA"));
    s.setParam(QStringLiteral("S"), sessione.toInt());
    s.execQuery();
    QStringList nomi;
    std::vector<int> dim;
    std::vector<bool> num;
    for (int i = 0; i < s.fieldCount(); ++i) {
        nomi << s.fieldDef(i).name;
        dim.push_back(12);
        num.push_back(false);
    }
    rp::ReportJob job;
    rp::ReportLayout l = rp::ReportLayout::plainList(nomi, dim, num, false);
    if (!modello.isEmpty() && !l.load(modello)) return 0;
    job.begin(l, rp::ProjectList, rp::DestExport, titolo);
    job.setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.File"), pdf);
    while (!s.eof()) {
        for (int i = 0; i < s.fieldCount(); ++i) job.defineField(nomi[i], s.field(i).asString(), rp::TypeText);
        int r = job.printFields();
        while (r == rp::AnswerRepeat) {
            job.print();
            r = job.printFields();
        }
        s.next();
    }
    s.close();
    tr.commit();
    job.end();
    return double(c.nsecsElapsed()) / 1e6;
}

// The text of `tag` in a print request.
inline QString ValoreRichiesta(const QString& testo, const QString& tag)
{
    const QString apre = QLatin1Char('<') + tag + QLatin1Char('>'), chiude = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype i = testo.indexOf(apre);
    return i < 0 ? QString() : testo.mid(i + apre.size(), testo.indexOf(chiude) - i - apre.size());
}

// The archive the user database `utenti` (attached) names for user
// `utente`, read by one statement: what a library call given only the user
// number reads before it attaches the company archive.
inline QString ArchivioDellUtente(plat::Database& utenti, int utente)
{
    QString archivio;
    plat::Transaction tr(&utenti);
    tr.params = plat::readOnlyCommittedParams();
    tr.start();
    plat::Statement s(&utenti, &tr);
    s.setSql(QStringLiteral("SELECT P.VALORE FROM UTENTI U JOIN TABQORVINE P ON P.UTENTE = U.CODICE AND "
                            "P.INTESTAZIONE = U.DITTA AND P.PARAMETRO = 'Archivio' WHERE U.CODICE = :U"));
    s.setParam(QStringLiteral("U"), utente);
    s.execQuery();
    if (!s.eof()) archivio = s.field(0).asString();
    s.close();
    tr.commit();
    return archivio;
}

// The least a call of the print library needs, given only the user number
// and the request, loaded and freed for each call: the user database
// attached and the user's archive read from it by one statement, that
// archive attached, the session's headers (`testate`) and rows (`tabella`)
// read there and rendered with the layout `modello`, both detached; 0 when
// it found no archive or rendered nothing.
inline double AttacchiERendering(const plat::Database& utenti, const plat::Database& ditta, int utente,
                                 const QString& tabella, const QString& testate, const QString& sessione,
                                 const QString& pdf, const QString& titolo, const QString& modello)
{
    QElapsedTimer c;
    c.start();
    plat::Database u;
    u.databaseName = utenti.databaseName;
    u.params = utenti.params;
    u.connect();
    const QString archivio = ArchivioDellUtente(u, utente);
    plat::Database d;
    d.databaseName = ditta.databaseName;
    d.params = ditta.params;
    d.connect();
    const double rendering = RenderingSessione(d, tabella, sessione, pdf, titolo, testate, modello);
    d.disconnect();
    u.disconnect();
    if (archivio.isEmpty() || !(rendering > 0)) return 0;
    return double(c.nsecsElapsed()) / 1e6;
}

// The library's call of `testo` for `utente` (its milliseconds in `ms`)
// and its least work `pavimento`, in turn the one first and the other
// (`volta` counts the calls): the second of the two finds the session's
// pages, the layout and the fonts just read.
inline warf::TEsitoKwel ChiamataEPavimento(int& volta, int utente, const QString& testo, double& ms,
                                           const std::function<void()>& pavimento)
{
    const bool primaIlPavimento = volta++ % 2 == 1;
    if (primaIlPavimento) pavimento();
    QElapsedTimer c;
    c.start();
    const warf::TEsitoKwel e = warf::ChiamaShowKwel11UniFormD(utente, 0, testo);
    ms = double(c.nsecsElapsed()) / 1e6;
    if (!primaIlPavimento) pavimento();
    return e;
}

} // namespace bench_stampa
