// The note prints of two personalisation models: the uppers summary of
// ZEPPOLINAKS and the size grid of KELV2012, read from the print session
// while the request is with the library.
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "printing/notes/TomaieDDT.h"
#include "printing/notes/tests/StampaDDTProva.h"

using namespace warf;

namespace {

// Adds a hook that copies the session's rows while a request is out, because they are deleted once
// the print ends. A test sets colonne before it clicks, then compares sessione and testata, which
// hold the last request that named a session.
class ModelliStampaDDT : public testing_support::StampaDDTProva {
protected:
    void SetUp() override
    {
        StampaDDTProva::SetUp();
        // What the session held when the request was sent.
        durante = [this](const QString& testo) {
            const QString s = tag(testo, "CodiceSessione");
            const QString righe = tag(testo, "TabellaRighe");
            // A request without a session number leaves sessione and testata as the previous
            // request set them.
            if (s.isEmpty()) return;
            QStringList l;
            const QString dove = QStringLiteral("FROM %1 WHERE CODICESESSIONE = %2").arg(righe, s);
            const int n = val(QStringLiteral("SELECT COUNT(*) ") + dove).toInt();
            // Fetches one row a pass, ROWS 1 TO 1, then ROWS 2 TO 2, since val gives back a single
            // value; the ORDER BY keeps positions the same between queries. The row number is
            // filled in last, so colonne must hold no percent placeholder of its own.
            for (int i = 1; i <= n; ++i)
                l << val(QStringLiteral("SELECT %1 %2 ORDER BY NPAGINA, NRIGA ROWS %3 TO %3").arg(colonne, dove).arg(i));
            sessione = l;
            testata = val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICESESSIONE = %2").arg(tag(testo, "TabellaTestate"), s));
        };
    }
    // Changes the outgoing line DDT1 alone, by SQL, so the tests call rinfresca() before they open
    // the next dialog. Incoming notes hang on DCAR1 and need their own update.
    void modello(const char* nome)
    {
        sql(QStringLiteral("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = '%1' WHERE NOME = 'DDT1'").arg(QLatin1String(nome)));
    }
    // The amount is stored apart from quantity and price: riga writes price 1, then the update
    // sets the size and an IMPORTO of four decimals. That lets 2 pieces carry 3.003.
    void rigaTaglia(qint64 id, int nriga, const QString& articolo, const QString& taglia, double quantita, double importo)
    {
        riga(false, id, nriga, articolo, QStringLiteral("Scarpa ") + articolo, quantita, 1);
        sql(QStringLiteral("UPDATE RIGHEDDT SET ESTENSIONECODICE = '%1', IMPORTO = %2 WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                .arg(taglia, QString::number(importo, 'f', 4), QString::number(id), QString::number(nriga)));
    }
    // One SQL expression that joins the wanted columns with bars. A null operand makes a whole ||
    // chain null, so nullable columns need a COALESCE.
    QString colonne;
    QStringList sessione;
    QString testata;
};

TEST_F(ModelliStampaDDT, UppersPrintEachArticleOfACustomerOrderOnceAndItsReferenceOnce)
{
    modello("ZEPPOLINAKS");
    // Our orders 0021 and 0022 both carry the customer's order 90 of 03/02/2025.
    const qint64 o1 = ordine(QStringLiteral("ORD"), QStringLiteral("0021"), QDate(2025, 2, 5));
    const qint64 o2 = ordine(QStringLiteral("ORD"), QStringLiteral("0022"), QDate(2025, 2, 6));
    sql(QStringLiteral("UPDATE ORDC SET NUMEROORDINECLI = '90', DATAORDINECLI = '2025-02-03' WHERE ID IN (%1, %2)").arg(o1).arg(o2));
    sql(QStringLiteral("INSERT INTO MOVORD (ID, CODICEARTICOLO, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
                       "VALUES (901, 'A07', %1, 'ORD', '2025-02-05', '0021')").arg(o1));
    sql(QStringLiteral("INSERT INTO MOVORD (ID, CODICEARTICOLO, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
                       "VALUES (902, 'A07', %1, 'ORD', '2025-02-06', '0022')").arg(o2));
    const qint64 id = nota(false, QStringLiteral("12"));
    // Rows 1 and 3 name two of our orders that lead to the same customer order 90, so one
    // reference line comes out for both, and the capitals of row 3 make no difference. Rows 2 and
    // 4 are the same article under that order and add up to 2 + 6 = 8.
    riga(false, id, 1, QString(), QStringLiteral("Rif.to a Ordine Numero 0021 del 05/02/2025"), 0, 0);
    riga(false, id, 2, QStringLiteral("A07"), QStringLiteral("Tomaia A07 nera"), 2, 0);
    riga(false, id, 3, QString(), QStringLiteral("RIF.TO A ORDINE NUMERO 0022 del 06/02/2025"), 0, 0);
    riga(false, id, 4, QStringLiteral("A07"), QStringLiteral("Tomaia A07 nera"), 6, 0);
    // 31 February is no date, so this reference cannot be resolved and has to come out word for
    // word.
    riga(false, id, 5, QString(), QStringLiteral("Rif.to a Ordine Numero 0021 del 31/02/2025"), 0, 0);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 901 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 902 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    rinfresca();
    colonne = QStringLiteral("NPAGINA || '|' || NRIGA || '|' || DESCRIZIONE || '|' || COALESCE(CAST(QUANTITAINCIFRE AS INTEGER), '') || "
                             "'|' || COALESCE(UDM, '')");
    TStDDTForm& d = dialogo(id);
    d.EditRighePerPag->setValue(10);
    d.ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    QStringList attese{QStringLiteral("1|1|In rif vs DDT n 90 del 03/02/25||"), QStringLiteral("1|2|Tomaie in pelle tagliate articolo A07|8|PA"),
                       QStringLiteral("1|3|Rif.to a Ordine Numero 0021 del 31/02/2025||")};
    // The last page padded to one line short of full.
    for (int n = 4; n <= 9; ++n) attese << QStringLiteral("1|%1| ||").arg(n);
    EXPECT_EQ(sessione, attese);
    EXPECT_EQ(testata, QStringLiteral("1"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // Incoming notes of the model print their rows as they are.
    sql(QStringLiteral("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = 'ZEPPOLINAKS' WHERE NOME = 'DCAR1'"));
    const qint64 car = nota(true, QStringLiteral("4"));
    riga(true, car, 1, QStringLiteral("A07"), QStringLiteral("Tomaia A07 nera"), 2, 0);
    rinfresca();
    dialogo(car, true).ButtonAnteprima->click();
    // Fields 2 and 3 are the description and the quantity. value(0) yields an empty string when
    // nothing was captured, so the check fails without an access out of range.
    EXPECT_EQ(sessione.value(0).section(QLatin1Char('|'), 2, 3), QStringLiteral("Tomaia A07 nera|2"));
}

TEST(RiepilogoTomaie, PairsOfACustomerOrderAddUpBeyondSixteenBits)
{
    TRiepilogoTomaie t;
    t.ImpostaRighe({{2, QStringLiteral("A07"), QStringLiteral("90")}, {4, QStringLiteral("A07"), QStringLiteral("90")},
                    {6, QStringLiteral("B01"), QString()}});
    const QString tomaia = QStringLiteral("Tomaie in pelle tagliate articolo A07");
    // 30000 + 20000 = 50000 is past 32767, the top of a signed sixteen-bit integer.
    t.AggiungiTomaia(tomaia, 2, 30000);
    t.AggiungiTomaia(tomaia, 4, 20000);
    t.AggiungiTomaia(QStringLiteral("Tomaie in pelle tagliate articolo B01"), 6, 3);
    EXPECT_EQ(t.PrelevaQuantitaTomaie(QStringLiteral("A07"), 2), 50000);
    // Row 4 belongs to the same article and order as row 2, whose call already returned the whole
    // sum, so it gets 0 and the quantity is printed once.
    EXPECT_EQ(t.PrelevaQuantitaTomaie(QStringLiteral("A07"), 4), 0);
    // Rows without a customer order share the empty one.
    EXPECT_EQ(t.PrelevaQuantitaTomaie(QStringLiteral("B01"), 6), 3);
    QString articolo;
    // The article is what follows the fixed wording, with the blanks around it removed. The
    // wording must match in case, as the small t further down shows.
    EXPECT_TRUE(EstraiArticoloTomaie(QStringLiteral("Tomaie in pelle tagliate articolo  X-12 "), articolo));
    EXPECT_EQ(articolo, QStringLiteral("X-12"));
    EXPECT_FALSE(EstraiArticoloTomaie(QStringLiteral("tomaie in pelle tagliate articolo X"), articolo));
}

TEST_F(ModelliStampaDDT, SizeGridOfKelv2012)
{
    modello("KELV2012");
    for (const char* t : {"365", "370", "375", "380"})
        articolo(QStringLiteral("K1"), QString::fromLatin1(t), QStringLiteral("DESCRIZIONE2, CODICEPRECEDENTE, CLASSIFICAZIONE1"),
                 QStringLiteral("'Pelle nera', 'VECCHIO1', 'UOMO'"));
    for (const char* t : {"340", "470"}) articolo(QStringLiteral("K2"), QString::fromLatin1(t));
    articolo(QStringLiteral("K4"), QStringLiteral("360"), QStringLiteral("CLASSIFICAZIONE5"), QStringLiteral("'TG1'"));
    articolo(QStringLiteral("K4"), QStringLiteral("365"), QStringLiteral("CLASSIFICAZIONE5"), QStringLiteral("'TG2'"));
    const qint64 id = nota(false, QStringLiteral("15"));
    rigaTaglia(id, 1, QStringLiteral("K1"), QStringLiteral("365"), 2, 3.003);
    // A text row between two sizes of K1 neither splits the article into two lines nor gets a line
    // of its own.
    riga(false, id, 2, QString(), QStringLiteral("Riga di testo"), 0, 0);
    rigaTaglia(id, 3, QStringLiteral("K1"), QStringLiteral("380"), 4, 3);
    rigaTaglia(id, 4, QStringLiteral("K2"), QStringLiteral("340"), 1, 10);
    rigaTaglia(id, 5, QStringLiteral("K2"), QStringLiteral("470"), 3, 30);
    rigaTaglia(id, 6, QStringLiteral("K4"), QStringLiteral("360"), 1, 5);
    rigaTaglia(id, 7, QStringLiteral("K4"), QStringLiteral("365"), 1, 5);
    rinfresca();
    QString c = QStringLiteral("NPAGINA || '|' || NRIGA || '|' || CODICEARTICOLO || '|' || DESCRIZIONE || '|' || COALESCE(DESCRIZIONE2, '') || '|' ");
    // Labels and quantities are read in pairs, with column numbers padded to two digits, as in
    // TAGLIA01. The first seven and column 24 show where a ladder begins, ends and is cut.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 24}) c += QStringLiteral("|| '|' || COALESCE(TAGLIA%1, '-') || '=' || COALESCE(T%1, '-') ").arg(n, 2, 10, QLatin1Char('0'));
    colonne = c + QStringLiteral("|| '|' || TOTALEPEZZI || '|' || PREZZOUNITARIO || '|' || COALESCE(TIPOCARTONE, '-')");
    dialogo(id).ButtonAnteprima->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(tag(richieste[0], "TabellaRighe"), QStringLiteral("ST_DDT_2_R"));
    ASSERT_EQ(sessione.size(), 3);
    // Halves of the ladder labelled "1/2"; the price 6,003 ÷ 6 rounded to the even 1,000.
    EXPECT_EQ(sessione[0], QStringLiteral("1|1|K1|Scarpa K1|Pelle nera||36=-|1/2=2|37=-|1/2=-|38=4|1/2=-|-=-|-=-|6|1.000|-"));
    // 340 to 470: the grid stops at 455, the total counts every piece.
    EXPECT_EQ(sessione[1].section(QLatin1Char('|'), 0, 3), QStringLiteral("1|2|K2|Scarpa K2"));
    // Column 24 stands for 340 + 23 x 5 = 455, hence its half label. Size 470 has no column, yet
    // its 3 pieces count: 1 + 3 = 4, and 40 / 4 = 10.000.
    EXPECT_TRUE(sessione[1].endsWith(QStringLiteral("|1/2=-|4|10.000|-"))) << sessione[1].toStdString();
    EXPECT_TRUE(sessione[1].contains(QStringLiteral("|34=1|"))) << sessione[1].toStdString();
    // Two operative sets: the ladder of 360 to 365.
    EXPECT_EQ(sessione[2].section(QLatin1Char('|'), 0, 9), QStringLiteral("1|3|K4|Scarpa K4|||36=1|1/2=1|-=-|-=-"));
    EXPECT_EQ(testata, QStringLiteral("1"));
    // The texts are compared whole and in order, so K1 must raise none. These two warnings come
    // with a finished print, unlike the one for K3 below.
    EXPECT_EQ(messaggi.texts(),
              QStringList({QStringLiteral("Attenzione: l'articolo K2 ha troppa differenza tra la taglia minima e massima quindi non "
                                          "comparirà interamente nel report!"),
                           QStringLiteral("Attenzione: l'articolo K4 ha una taglia operativa non omogenea per tutte le taglie: verrà "
                                          "dunque calcolato un elenco standard di taglie")}));

    // A size that is no number: the warning, no print, nothing left behind.
    messaggi.clear();
    articolo(QStringLiteral("K3"), QStringLiteral("A1"));
    const qint64 alfa = nota(false, QStringLiteral("16"));
    rigaTaglia(alfa, 1, QStringLiteral("K3"), QStringLiteral("A1"), 1, 1);
    rinfresca();
    dialogo(alfa).ButtonAnteprima->click();
    EXPECT_EQ(richieste.size(), 1);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: per l'articolo K3 non è possibile calcolare un elenco standard "
                                                           "di taglie (rilevati valori non numerici)")});
    // Counts the whole tables, not one session: the refused print left no rows, and the first
    // print of this test has removed its own.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_2_R")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_2_T")), QStringLiteral("0"));

    // A note without article rows: the header row alone, and the print.
    const qint64 testo = nota(false, QStringLiteral("17"));
    riga(false, testo, 1, QString(), QStringLiteral("Solo testo"), 0, 0);
    rinfresca();
    sessione.clear();
    dialogo(testo).ButtonAnteprima->click();
    EXPECT_EQ(richieste.size(), 2);
    EXPECT_TRUE(sessione.isEmpty());
    EXPECT_EQ(testata, QStringLiteral("1"));
}

} // namespace
