#pragma once
// The report engine alone on a print session: its lines read in one
// statement and rendered to a PDF as the print library's plain list does,
// or with the layout the request names. The floor the print benchmarks set
// their dialog's run against.
#include <QElapsedTimer>
#include <QStringList>
#include <vector>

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
    plat::Transaction tr(&db);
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

} // namespace bench_stampa
