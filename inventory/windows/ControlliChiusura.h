#pragma once
// The checks of a warehouse closing that need no archive, and the log line
// of an article closed with negative stock.
#include <QDate>
#include <QString>

namespace warf {

// The checks before the closing is run, in their order: warehouse, the two
// causals, the closing and the opening dates (typed dd/mm/yyyy) and their
// order. Answers the warning of the first that fails, or an empty text with
// the two dates set.
QString ControllaDatiChiusura(const QString& magazzino, const QString& causaleChiusura, const QString& causaleApertura,
                              const QString& testoChiusura, const QString& testoApertura, QDate& chiusura,
                              QDate& apertura);

// The checks against the date of the warehouse's last opening (`ultima`
// null: none); an empty text when they pass.
QString ControllaUltimaApertura(const QDate& ultima, const QDate& chiusura, const QDate& apertura);

// "Articolo: "<code>", Est.: "<ext>", q.tà: <quantity>", the extension part
// left out when the article has none.
QString RigaArticoloNegativo(const QString& codice, const QString& estensione, double quantita);

} // namespace warf
