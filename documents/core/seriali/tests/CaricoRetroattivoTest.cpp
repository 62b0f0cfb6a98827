/*
 * Exercises the retroactive change of quantity and price on an incoming note row that is already
 * loaded. The fixture writes a row of note 30 and, unless told otherwise, the stock movement it
 * refers to; the tests then call ModificaCaricoRetroattiva and read the tables back. An accepted
 * change must reach the row, its note tag, the linked movement and the stock of that movement's
 * warehouse. A refused one must throw ErroreDocumento and leave the row's note and the movement's
 * quantity as they were.
 */
#include <QDate>
#include <cmath>

#include "documents/core/seriali/tests/ArchivioSeriali.h"
#include "warehouse/data/DMWarf.h"

namespace {

class CaricoRetroattivo : public ArchivioSeriali {
protected:
    // Row `nRiga` of incoming note 30: 3 pieces of ART1 at 10,50 less 10%,
    // loaded by a movement of warehouse 2 unless `senzaMovimento`.
    int riga(int nRiga, const QString& note, bool senzaMovimento = false, const QString& estensione = QString())
    {
        // 0 stands for no movement: RIFMOVMAG is then written as NULL, and the caller gets 0 back
        // instead of an ID.
        const int mov = senzaMovimento ? 0 : movimento(QStringLiteral("ART1"), QStringLiteral("CAR"), 3, 10.5, 2);
        sql(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                           "PREZZOUNITARIO, QUANTITAINCIFRE, SCONTO, SCONTO2, SCONTO3, IMPORTO, NOTE, RIFMOVMAG) VALUES "
                           "(30, %1, 'ART1', %2, 10.5, 3, 10, 5, 1, 26.94, %3, %4)")
                .arg(nRiga)
                .arg(testo(estensione), testo(note), mov ? QString::number(mov) : QStringLiteral("NULL")));
        return mov;
    }
    QString colonna(const char* c, int nRiga = 1)
    {
        return val(QStringLiteral("SELECT %1 FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = 30 AND NRIGA = %2")
                       .arg(QLatin1String(c))
                       .arg(nRiga));
    }
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
};

TEST_F(CaricoRetroattivo, RowAndMovementRewrittenTaggedAndTheMovementsWarehouseRecalculated)
{
    const int mov = riga(1, QStringLiteral("consegna parziale"));
    warf::TDataModuleLert& m = modulo();
    // The user works in warehouse 1; the movement is of warehouse 2.
    m.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    m.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("2");
    EXPECT_TRUE(m.ModificaCaricoRetroattiva(QStringLiteral("30"), 1, QStringLiteral("ART1"), QString(), 5, 10.333, 1));
    // The tag records the values before the change, price 10,5 with a decimal comma and quantity
    // 3, after the user and the day. A carriage return parts it from the note already there. The
    // last argument picks the wording: 1 gives CRITICO, 0 gives LIGHT in the next test.
    EXPECT_EQ(colonna("NOTE"), QStringLiteral("consegna parziale\r<CAMBIO_PREZZO_CRITICO %1;%2;10,5;3>").arg(utente).arg(oggi));
    // 5 x 10.333 = 51.665, stored as 51.67. The three discounts are zeroed, so none of them enters
    // the amount.
    EXPECT_EQ(numero(QStringLiteral("SELECT IMPORTO FROM RIGHEDDTCAR WHERE NRIGA = 1")), 51.67);
    EXPECT_EQ(numero(QStringLiteral("SELECT PREZZOUNITARIO FROM RIGHEDDTCAR WHERE NRIGA = 1")), 10.333);
    EXPECT_EQ(numero(QStringLiteral("SELECT QUANTITAINCIFRE FROM RIGHEDDTCAR WHERE NRIGA = 1")), 5);
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) EXPECT_EQ(colonna(c).toDouble(), 0) << c;
    EXPECT_EQ(numero(QStringLiteral("SELECT QUANTITA FROM MOVMAG WHERE ID = %1").arg(mov)), 5);
    EXPECT_EQ(numero(QStringLiteral("SELECT PREZZO FROM MOVMAG WHERE ID = %1").arg(mov)), 10.333);
    EXPECT_EQ(presente(QStringLiteral("ART1"), 2, 7), 5);
    EXPECT_EQ(conta(QStringLiteral("PROGMAG WHERE MAGAZZINO = 1")), 0);
}

TEST_F(CaricoRetroattivo, EmptyNoteNoMovementAndTheAmountWithoutDiscounts)
{
    riga(1, QString(), true);
    warf::TDataModuleLert& m = modulo();
    EXPECT_TRUE(m.ModificaCaricoRetroattiva(QStringLiteral("30"), 1, QStringLiteral("ART1"), QString(), 3, 10.333, 0));
    EXPECT_EQ(colonna("NOTE"), QStringLiteral("<CAMBIO_PREZZO_LIGHT %1;%2;10,5;3>").arg(utente).arg(oggi));
    // 3 x 10.333 = 30.999, rounded to 31; a surviving 10% discount would bring it under 28.
    EXPECT_EQ(numero(QStringLiteral("SELECT IMPORTO FROM RIGHEDDTCAR WHERE NRIGA = 1")), 31);
    EXPECT_EQ(conta(QStringLiteral("PROGMAG")), 0);
}

TEST_F(CaricoRetroattivo, WrongArticleOrMissingRowIsRefusedAndNothingChanges)
{
    const int mov = riga(2, QStringLiteral("x"), false, QStringLiteral("XL"));
    warf::TDataModuleLert& m = modulo();
    struct Caso {
        int nRiga;
        const char* codice;
        const char* estensione;
        const char* errore;
    };
    // The stored row is ART1 with extension XL, so the first case differs only in the extension,
    // the second only in the article and the third only in the row number.
    const Caso casi[] = {
        {2, "ART1", "", "La riga n° 2 del DDT di carico 30 fa riferimento all'articolo \"ART1 XL\" anziché \"ART1\""},
        {2, "ART2", "XL", "La riga n° 2 del DDT di carico 30 fa riferimento all'articolo \"ART1 XL\" anziché \"ART2 XL\""},
        {9, "ART1", "XL", "Riga n° 9 del DDT di carico 30 non trovata"},
    };
    for (const Caso& c : casi) {
        try {
            m.ModificaCaricoRetroattiva(QStringLiteral("30"), c.nRiga, QString::fromUtf8(c.codice),
                                        QString::fromUtf8(c.estensione), 5, 1, 1);
            ADD_FAILURE() << "no error for " << c.errore;
        } catch (const warf::ErroreDocumento& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.errore));
        }
    }
    EXPECT_EQ(colonna("NOTE", 2), "x");
    EXPECT_EQ(numero(QStringLiteral("SELECT QUANTITA FROM MOVMAG WHERE ID = %1").arg(mov)), 3);
    // Row, article and extension all match here, which leaves the quantity that is not a number as
    // the ground for the refusal.
    EXPECT_THROW(m.ModificaCaricoRetroattiva(QStringLiteral("30"), 2, QStringLiteral("ART1"), QStringLiteral("XL"),
                                             std::nan(""), 1, 1),
                 warf::ErroreDocumento);
}

} // namespace
