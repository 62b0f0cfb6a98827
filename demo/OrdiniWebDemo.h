#pragma once
// What the web-order reception and the quick simulation of the demo work
// on: the web settings of the users admin and magazzino (received orders on
// ORDC1 type OCL, every minute, printed and committed; the agents' portal
// mode), the agents' series ORDVIRT (type OVIRT, warehouse 1) whose orders
// go to production on ORDC1, the agent 7 with the portal user name
// "agente7", six more free units of PORT001 (PRT0013 ... PRT0018) and the
// virtual order 1/ORDVIRT of the customer C0001 by agent 7: three rows of
// PORT001, the first of quantity 2.
#include <QDate>
#include <QString>
#include <QVariant>

namespace plat {
class Database;
}

namespace warfdemo {

class Scrittura;

// The free units `prefisso` + da ... a (four digits) of the article, in
// stock since the demo's first incoming note of DCAR1, created `data`.
void UnitaLibereDemo(Scrittura& w, const QString& prefisso, int da, int a, const QString& articolo,
                     const QVariant& estensione, const QDate& data);
// A virtual order of the series ORDVIRT for the customer C0001 by agent 7:
// its type, number, notes and taxable total, dated `data`; its ID.
qint64 OrdineVirtualeDemo(Scrittura& w, const QString& tipo, const QString& numero, const QString& note, double totale,
                          const QDate& data);

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails); once: a demo that has the series is left as it is.
// After CaricaPortaleDemo, whose article and units it uses.
void CaricaOrdiniWebDemo(plat::Database& ditta);

} // namespace warfdemo
