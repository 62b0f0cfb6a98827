// The location import of the stock movements window on a temporary archive
// and real files: loads located newest first and split, lines skipped,
// Windows-1252 lines, and a bad quantity or an unreadable file stopping the
// import with the lines before kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/windows/movimenti/ImportUbicazioni.h"
#include "warehouse/windows/movimenti/MovMagForm.h"
#include "warehouse/windows/tests/Supporto.h"

namespace {

class ImportUbicazioniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        in.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
        in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)"));
        in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SCA', 'Scarico', -1)"));
        in.exec(QStringLiteral("SET GENERATOR IDMOVMAGCOUNTER TO 100"));
    }

    void movimento(int id, const QString& causale, const QString& data, const QString& articolo, const QString& quantita,
                   const QString& ubicazione = QStringLiteral("NULL"), int magazzino = 1)
    {
        in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA, "
                               "PREZZO, RIFNUMDOC, UBICAZIONE) VALUES (%1, %2, '%3', '%4', 'OP%1', '%5', %6, 8, 'D%1', %7)")
                    .arg(id)
                    .arg(magazzino)
                    .arg(causale, data, articolo, quantita, ubicazione));
    }

    QString file(const QByteArray& contenuto)
    {
        const QString nome = dir.filePath(QStringLiteral("ubicazioni%1.csv").arg(++n));
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(contenuto);
        return nome;
    }

    // Every movement of the article: id, quantity and location, by id.
    QString righe(const QString& articolo)
    {
        return in.sql(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT ID || ':' || CAST(QUANTITA AS INTEGER) || ':' || "
                                     "COALESCE(UBICAZIONE, '-') AS R FROM MOVMAG WHERE CODICEARTICOLO = '%1' ORDER BY ID)")
                          .arg(articolo));
    }

    prova::Installazione in;
    plat::ScriptedMessages msgs;
    QTemporaryDir dir;
    int n = 0;
};

TEST_F(ImportUbicazioniTest, LoadsAreLocatedNewestFirstAndSplitWhenOnlyPartWentThere)
{
    movimento(1, QStringLiteral("CAR"), QStringLiteral("2026-03-01"), QStringLiteral("ART"), QStringLiteral("8"));
    movimento(2, QStringLiteral("CAR"), QStringLiteral("2026-03-05"), QStringLiteral("ART"), QStringLiteral("6"));
    // Not candidates: an unload, a located load, another warehouse's load.
    movimento(3, QStringLiteral("SCA"), QStringLiteral("2026-03-06"), QStringLiteral("ART"), QStringLiteral("3"));
    movimento(4, QStringLiteral("CAR"), QStringLiteral("2026-03-07"), QStringLiteral("ART"), QStringLiteral("5"), QStringLiteral("'Z9'"));
    movimento(5, QStringLiteral("CAR"), QStringLiteral("2026-03-07"), QStringLiteral("ART"), QStringLiteral("5"), QStringLiteral("NULL"), 2);
    movimento(6, QStringLiteral("CAR"), QStringLiteral("2026-03-01"), QStringLiteral("ART2"), QStringLiteral("10"));
    movimento(7, QStringLiteral("CAR"), QStringLiteral("2026-03-01"), QStringLiteral("ART3"), QStringLiteral("4"));

    // Through the window's button: the location of line 2 is Windows-1252
    // ("BÜ"), line 2 ends with "|", line 3 has no location and is skipped.
    warf::TDataModuleBase** slot = in.modulo();
    in.dm(slot)->MagazzinoCorrente = QStringLiteral("1");
    in.dm(slot)->IDAperturaCorrente = QStringLiteral("0");
    warf::TMovMagForm f(slot);
    f.ScegliFile = [&] { return file("1|A1|ART||10\r\n1|B\xDC|ART2||9|\n1||ART3||4\n"); };
    f.FrameMovMagEdit1_1->ButtonImportUbicaz->click();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Importazione effettuata"))) << msgs.texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(righe(QStringLiteral("ART")), QStringLiteral("1:4:A1 2:6:A1 3:3:- 4:5:Z9 5:5:- 101:4:-"));
    EXPECT_EQ(righe(QStringLiteral("ART2")), QStringLiteral("6:9:BÜ 102:1:-"));
    EXPECT_EQ(righe(QStringLiteral("ART3")), QStringLiteral("7:4:-"));
    // The copy keeps every other column of the load it was split from.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT MAGAZZINO || CAUSALE || DATA || NOMEOPERAZIONE || CAST(PREZZO AS INTEGER) || "
                                    "RIFNUMDOC FROM MOVMAG WHERE ID = 101")),
              QStringLiteral("1CAR2026-03-01OP18D1"));
    // The list of warehouse 1 shows the new rows.
    EXPECT_EQ(f.GridMovMag()->model()->rowCount(), 8);
}

TEST_F(ImportUbicazioniTest, ABadQuantityOrAnUnreadableFileStopsWithTheLinesBeforeKept)
{
    movimento(1, QStringLiteral("CAR"), QStringLiteral("2026-03-01"), QStringLiteral("ART"), QStringLiteral("10"));
    warf::TDataModuleBase** slot = in.modulo();
    warf::TTabXForm* ctx = in.dm(slot)->Contesto();
    EXPECT_FALSE(warf::ImportaUbicazioni(ctx, file("1|A1|ART||2\n1|B1|ART||3\n1|C1|ART||tre\n1|D1|ART||1\n")));
    EXPECT_TRUE(msgs.contains(QStringLiteral("Attenzione: la quantità \"tre\" della riga 3 non è un numero valido. "
                                             "Importazione interrotta: le righe precedenti sono state importate.")));
    EXPECT_FALSE(msgs.contains(QStringLiteral("Importazione effettuata")));
    EXPECT_EQ(righe(QStringLiteral("ART")), QStringLiteral("1:2:A1 101:3:B1 102:5:-"));

    msgs.clear();
    EXPECT_FALSE(warf::ImportaUbicazioni(ctx, dir.filePath(QStringLiteral("manca.csv"))));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("Attenzione: impossibile leggere il file"))) << msgs.texts()[0].toStdString();

    // A location longer than its column is named, not sent to the engine.
    msgs.clear();
    EXPECT_FALSE(warf::ImportaUbicazioni(ctx, file("1|" + QByteArray(30, 'L') + "|ART||1\n")));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("Ubicazione"))) << msgs.texts()[0].toStdString();
    EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("riga 1")));
    EXPECT_EQ(righe(QStringLiteral("ART")), QStringLiteral("1:2:A1 101:3:B1 102:5:-"));

    msgs.clear();
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, QUANTITA) VALUES (200, 1, 'CAR', 'ART4', 10)"));
    EXPECT_TRUE(warf::ImportaUbicazioni(ctx, file("1|A4|ART4||10\n1|A5|ART5||3\n")));
    EXPECT_EQ(righe(QStringLiteral("ART4")), QStringLiteral("200:10:A4"));
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE CODICEARTICOLO = 'ART5'")), QStringLiteral("0"));

    // A load another user holds: the split's update fails at once, the
    // line's copy is undone, the step's message is shown.
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, QUANTITA) VALUES (300, 1, 'CAR', 'ART6', 10)"));
    warf::TDataModuleBase** altro = in.modulo();
    warf::TTabXForm* ctx2 = in.dm(altro)->Contesto();
    plat::Transaction& blocco = (*altro)->Transazione2;
    blocco.restart();
    plat::Statement st(&ctx2->IBDatabase1, &blocco);
    st.setSql(QStringLiteral("UPDATE MOVMAG SET ID = ID WHERE ID = 300"));
    st.execute();
    msgs.clear();
    EXPECT_FALSE(warf::ImportaUbicazioni(ctx, file("1|A6|ART6||4\n")));
    EXPECT_TRUE(msgs.contains(QStringLiteral("Errore nell'aggiornamento ubicazioni in movmag. Verificare il file errore.sql")))
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    blocco.rollback();
    EXPECT_EQ(righe(QStringLiteral("ART6")), QStringLiteral("300:10:-"));
}

} // namespace
