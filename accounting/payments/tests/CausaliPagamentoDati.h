#pragma once
// Payment causals over the accounting test archive: accounting causals 20
// and up with the predefined accounts of each case, and the payment causals
// of customers (CAUPAGC) and suppliers (CAUPAGF) that name them.
#include <QString>
#include <QStringList>

#include "testing/accounting/ArchivioContabilita.h"

namespace payments_test {

// An accounting causal: code, customer (1) / supplier (2) / neither (0),
// and its seven rows as "account:side" ("" for an empty row).
inline void Causale(testing_support::ArchivioContabilita& a, int codice, int persona, const QStringList& righe)
{
    QString colonne, valori;
    for (int i = 0; i < righe.size(); ++i) {
        const QStringList p = righe[i].split(QLatin1Char(':'));
        if (p.value(0).isEmpty() && p.value(1).isEmpty()) continue;
        colonne += QStringLiteral(", CONTO%1, DA%1").arg(i + 1);
        valori += QStringLiteral(", %1, %2").arg(p.value(0).isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + p[0] + QLatin1Char('\''),
                                                 p.value(1).isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + p[1] + QLatin1Char('\''));
    }
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE%1) VALUES (%2, 'Causale %2', %3, %4%5)")
              .arg(colonne, QString::number(codice), QString::number(persona == 1 ? 1 : 0),
                   QString::number(persona == 2 ? 1 : 0), valori));
}

// A payment causal of CAUPAGC or CAUPAGF; texts are put in as SQL
// literals (NULL for none).
inline void CausalePag(testing_support::ArchivioContabilita& a, const char* tabella, int id, const QString& causale,
                       const QString& latoSpese = QStringLiteral("NULL"), const QString& contoSpese = QStringLiteral("NULL"),
                       const QString& importoSpese = QStringLiteral("NULL"), int ripDataNum = 0, int ripDesc = 0)
{
    a.sql(QStringLiteral("INSERT INTO %1 (ID, TITOLO, DESCRIZIONE, CAUSALECONTABILE, SPESEAGGIUNTIVEDA, "
                         "CONTOSPESEAGGIUNTIVE, IMPORTOSPESEAGGIUNTIVE, RIPDATANUM, RIPDATANUMDESC) VALUES (%2, 'Titolo "
                         "%2', 'Descrizione %2', %3, %4, %5, %6, %7, %8)")
              .arg(QLatin1String(tabella), QString::number(id), causale, latoSpese, contoSpese, importoSpese,
                   QString::number(ripDataNum), QString::number(ripDesc)));
}

} // namespace payments_test
