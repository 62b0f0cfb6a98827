// A tagged document turned into a launch on the archive of the document
// tests: header, products, materials and processings with the tags'
// values, one group per row, and all of it undone when one insert fails.
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "production/lancio/RibaltaComanda.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class Ribalta : public testing_support::ConProduzione<testing_support::ArchivioNote> {
protected:
    // A row of the transport note with its notes.
    void rigaTaggata(qint64 id, int nriga, const QString& articolo, double quantita, const QString& note,
                     const QString& seriale = QString())
    {
        riga(false, id, nriga, articolo, QStringLiteral("Riga"), quantita, 1);
        sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = '%1', SERIALE = %2, UDM = 'PZ' WHERE CODICEDOCUMENTO = %3 AND "
                           "NRIGA = %4")
                .arg(note, seriale.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + seriale + QLatin1Char('\''))
                .arg(id)
                .arg(nriga));
    }
    // The conversion on a transaction of the user's context; the new code.
    QString ribalta(const QString& tipo, qint64 id, const QString& magazzino = QString())
    {
        plat::Database& db = (*contesto(utente))->IBDatabase1;
        plat::Transaction tr(&db);
        QString codice;
        EXPECT_TRUE(RibaltaComanda(db, tr, {tipo, magazzino, QString::number(id), utente,
                                            QDateTime(QDate(2024, 7, 1), QTime(10, 0))},
                                   codice));
        tr.forceEnd();
        return codice;
    }
    // The product rows "NRIGA article quantity group-or-'-' value".
    QString prodotti(const QString& codice)
    {
        return val(QStringLiteral("SELECT LIST(X, ' | ') FROM (SELECT NRIGA || ' ' || ARTICOLO || ' ' || "
                                  "CAST(QUANTITARICHIESTA AS NUMERIC(9,2)) || ' ' || COALESCE(IDLANCIOMATER, '-') || ' ' || "
                                  "CAST(VALORE_UNITARIO_DA_COMANDA AS NUMERIC(9,2)) || ' doc' || NRIGADOC X FROM RSTOPRODUZ "
                                  "WHERE CODICEPRODUZ = %1 ORDER BY NRIGA)")
                       .arg(codice));
    }
    plat::ScriptedMessages msg;
};

// The cases of the conversion, each on a note of its own.
TEST_F(Ribalta, RowsBecomeProductsMaterialsAndProcessings)
{
    // Two untagged rows: two products, no group, no value.
    const qint64 n1 = nota(false, QStringLiteral("7"));
    rigaTaggata(n1, 1, QStringLiteral("P"), 3, QString());
    rigaTaggata(n1, 2, QStringLiteral("A"), 1, QStringLiteral("solo testo"));
    const QString l1 = ribalta(QStringLiteral("DDT"), n1, QStringLiteral("2"));
    EXPECT_EQ(prodotti(l1), QStringLiteral("1 P 3.00 - 0.00 doc1 | 2 A 1.00 - 0.00 doc2"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZMATER WHERE CODICEPRODUZ = %1").arg(l1)), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT LINEADOC || '|' || IDDOC || '|' || DATA || '|' || DATADOC || '|' || NUMERODOC || '|' "
                                 "|| COALESCE(CODICE_FOR, '-') || '|' || CODICE_CLI || '|' || OPERATORE || '|' || MAGAZZINO "
                                 "|| '|' || COALESCE(TITOLO, '-') || '|' || COALESCE(STATUS, '-') FROM STOPRODUZ WHERE CODICE = %1")
                      .arg(l1)),
              QStringLiteral("DDT1|%1|2024-07-01|2024-07-01|7|-|1000|%2|2|-|-").arg(n1).arg(utente));

    // P of 2 from A (10 a unit, no quantity given) and B (3, "Q UDM2" 4)
    // with the processing L (5): (10 x 2 + 3 x 4 + 5 x 2) / 2 = 21. A code
    // that is no article is left out.
    const qint64 n2 = nota(false, QStringLiteral("8"));
    rigaTaggata(n2, 1, QStringLiteral("P"), 2,
                QStringLiteral("<ART:A><SER:AAAAA1;10><ART:B><SER:BBBBB1;3><Q UDM2:4><UDM2:KG><ART:NESSUNO><LAV:L;5>"));
    const QString l2 = ribalta(QStringLiteral("DDT"), n2);
    const QString gruppo = val(QStringLiteral("SELECT IDLANCIOMATER FROM RSTOPRODUZ WHERE CODICEPRODUZ = %1").arg(l2));
    ASSERT_FALSE(gruppo.isEmpty());
    EXPECT_EQ(prodotti(l2), QStringLiteral("1 P 2.00 %1 21.00 doc1").arg(gruppo));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(X, ' | ') FROM (SELECT CODICEMATER || ' ' || CAST(QUANTITA AS NUMERIC(9,2)) || ' ' "
                                 "|| UDM || ' ' || COALESCE(LOTTO, '-') || ' ' || SERIALE || ' ' || PRODUZ_MULTI || ' ' || "
                                 "CAST(VALORE AS NUMERIC(9,2)) || ' ' || IDLANCIO || ' ' || OPERATORE || ' ' || DATAORA X "
                                 "FROM STOPRODUZMATER WHERE CODICEPRODUZ = %1 ORDER BY ID)")
                      .arg(l2)),
              QStringLiteral("A 2.00 PZ AAAAA AAAAA1 1 10.00 %1 %2 2024-07-01 10:00:00.0000 | "
                             "B 4.00 KG - BBBBB1 1 3.00 %1 %2 2024-07-01 10:00:00.0000")
                  .arg(gruppo)
                  .arg(utente));
    EXPECT_EQ(val(QStringLiteral("SELECT CODICELAV || ' ' || CAST(QUANTITA AS NUMERIC(9,2)) || ' ' || UDM || ' ' || "
                                 "CAST(VALORE AS NUMERIC(9,2)) || ' ' || IDLANCIO FROM STOPRODUZLAV WHERE CODICEPRODUZ = %1")
                      .arg(l2)),
              QStringLiteral("L 2.00 H 5.00 %1").arg(gruppo));

    // The material M (serial K7P2M0001) makes two products: one group, the
    // lot of the serial, no value computed.
    const qint64 n3 = nota(false, QStringLiteral("9"));
    rigaTaggata(n3, 4, QStringLiteral("M"), 2, QStringLiteral("<FIN:P1><FIN:P2;7,5><ART:A>"), QStringLiteral("K7P2M0001"));
    const QString l3 = ribalta(QStringLiteral("DDT"), n3);
    const QString g3 = val(QStringLiteral("SELECT MIN(IDLANCIOMATER) FROM RSTOPRODUZ WHERE CODICEPRODUZ = %1").arg(l3));
    EXPECT_EQ(prodotti(l3), QStringLiteral("1 P1 2.00 %1 0.00 doc4 | 2 P2 2.00 %1 7.50 doc4").arg(g3));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEMATER || ' ' || LOTTO || ' ' || SERIALE || ' ' || PRODUZ_MULTI) FROM "
                                 "STOPRODUZMATER WHERE CODICEPRODUZ = %1")
                      .arg(l3)),
              QStringLiteral("M K7P2M K7P2M0001 2"));
    EXPECT_NE(g3, gruppo);
    EXPECT_GT(l3.toLongLong(), l2.toLongLong());
    // The material that is no article had no serial either.
    EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8("Attenzione: non tutte le materie prime della riga n° 1della comanda "
                                                         "hanno un seriale indicato")});
}

// A material without serial is told once for its row; the launch is made.
TEST_F(Ribalta, AMaterialWithoutSerialIsToldOnce)
{
    const qint64 n = nota(false);
    rigaTaggata(n, 3, QStringLiteral("P"), 1, QStringLiteral("<ART:A><ART:B><SER:BBBBB1;2>"));
    const QString l = ribalta(QStringLiteral("DDT"), n);
    EXPECT_EQ(msg.texts(),
              QStringList{QString::fromUtf8("Attenzione: non tutte le materie prime della riga n° 3della comanda hanno un "
                                            "seriale indicato")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZMATER WHERE CODICEPRODUZ = %1").arg(l)), QStringLiteral("2"));
}

// The title of a supplier order: the supplier's short description and the
// serial prefixes long enough.
TEST_F(Ribalta, ASupplierOrderGetsItsTitle)
{
    ordiniFornitori();
    sql(QStringLiteral("UPDATE FORNITO SET DESCRIZIONESINTETICA = ' ACME ' WHERE CODICE = '2100'"));
    const qint64 o = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0031"), QDate(2024, 6, 3), QStringLiteral("2100"));
    rigaOrdineFornitore(o, 1, QStringLiteral("P"), QStringLiteral("Uno"), 1, 1);
    rigaOrdineFornitore(o, 2, QStringLiteral("P"), QStringLiteral("Due"), 1, 1);
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = '<ART:A><SER:RTQMZ001;1>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(o));
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = '<ART:B><SER:XY;1>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(o));
    const QString l = ribalta(QStringLiteral("ORDF"), o);
    EXPECT_EQ(val(QStringLiteral("SELECT TITOLO || '|' || CODICE_FOR || '|' || COALESCE(CODICE_CLI, '-') || '|' || DATA FROM "
                                 "STOPRODUZ WHERE CODICE = %1")
                      .arg(l)),
              QStringLiteral("ACME-RTQMZ|2100|-|2024-06-03"));
}

// A third material the engine refuses: the message with the engine's text,
// and neither the header nor any row of the launch is left.
TEST_F(Ribalta, AFailingMaterialLeavesNothing)
{
    sql(QStringLiteral("CREATE EXCEPTION MATERIA_RIFIUTATA 'materia C3 rifiutata'"));
    sql(QStringLiteral("CREATE TRIGGER NO_C3 FOR STOPRODUZMATER BEFORE INSERT AS BEGIN IF (NEW.CODICEMATER = 'C3') THEN "
                       "EXCEPTION MATERIA_RIFIUTATA; END"));
    const qint64 n = nota(false);
    rigaTaggata(n, 1, QStringLiteral("P"), 1, QStringLiteral("<ART:C1><SER:11111;1><ART:C2><SER:22222;1>"));
    rigaTaggata(n, 2, QStringLiteral("P"), 1, QStringLiteral("<ART:C3><SER:33333;1><LAV:L;2>"));
    const QString l = ribalta(QStringLiteral("DDT"), n);
    EXPECT_TRUE(l.isEmpty());
    ASSERT_EQ(msg.texts().size(), 1u);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno durante il popolamento del dettaglio materie:\n")))
        << msg.texts()[0].toStdString();
    EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("materia C3 rifiutata"))) << msg.texts()[0].toStdString();
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    for (const char* t : {"STOPRODUZ", "RSTOPRODUZ", "STOPRODUZMATER", "STOPRODUZLAV"})
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), QStringLiteral("0")) << t;
}

// A header that cannot be made raises the error with the reason; nothing
// is written.
TEST_F(Ribalta, AHeaderThatCannotBeMadeRaisesTheError)
{
    plat::Database& db = (*contesto(utente))->IBDatabase1;
    for (const auto& [tipo, id] : {std::pair{"XYZ", QStringLiteral("1")}, std::pair{"DDT", QStringLiteral("999")},
                                   std::pair{"DDT", QStringLiteral("1; DELETE FROM ANAMAG")}}) {
        plat::Transaction tr(&db);
        QString codice = QStringLiteral("x");
        try {
            RibaltaComanda(db, tr, {QString::fromLatin1(tipo), QString(), id, utente}, codice);
            ADD_FAILURE() << tipo;
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Errore interno durante la creazione della produzione:\n")))
                << e.text().toStdString();
        }
        EXPECT_TRUE(codice.isEmpty());
        tr.forceEnd();
    }
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZ")), QStringLiteral("0"));
    EXPECT_NE(val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")), QStringLiteral("0"));
}

} // namespace
