// Kits in a printed transport note: the kit line with its components and
// taxable lines, the "###" and "---" kits, a kit that cannot print as one
// line, six VAT codes with the header page they add, the last page filled
// to full, and the customer's own codes.
#include <QCheckBox>
#include <gtest/gtest.h>

#include "printing/notes/tests/StampaDDTProva.h"

using namespace warf;

namespace {

// "***" + code filled to 15 + "*" + extension filled to 3 + mark + quantity.
QString testa(const QString& codice, const QString& estensione, const QString& marca, const QString& quantita)
{
    // With TAVOLO, A01, "***" and 3 the extension starts at index 19, the mark at 22 and the
    // quantity at 25. leftJustified pads but does not cut here, so a code over 15 characters or an
    // extension over 3 would shift everything after it.
    return QStringLiteral("***") + codice.leftJustified(15) + QLatin1Char('*') + estensione.leftJustified(3) + marca + quantita;
}

// Each test writes a note into the database, prints it through stampa() and reads the result back
// from ST_DDT_R and ST_DDT_T. Those tables can hold several prints at once, so a query on them has
// to filter by the CodiceSessione of the dialog that stampa() returned.
class DistinteDDT : public testing_support::StampaDDTProva {
protected:
    void SetUp() override
    {
        StampaDDTProva::SetUp();
        // The kit line takes its description and unit from this article, not from the head text of
        // the marker row.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), 'TAVOLO', 'A01', 'Tavolo quadrato', 'NR', 10)"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')"));
        impostazione(QStringLiteral("StampaDistinteDDT"), QStringLiteral("1"));
    }
    // The kit TAVOLO A01 of 3 with the mark: legs 12 at 2 and a top 3 at 5
    // (VAT 10), closed by "<*>"; the rows after it from line 5.
    qint64 notaKit(const QString& marca = QStringLiteral("***"), const QString& quantita = QStringLiteral("3"))
    {
        const qint64 id = nota(false);
        // The marker row's own figures (2 at 50, VAT 22) differ on purpose from the head's
        // quantity 3 and from the components' total, 12 x 2 + 3 x 5 = 39. An expected value
        // therefore shows which source a printed figure came from.
        riga(false, id, 1, QStringLiteral("TAVOLO"), testa(QStringLiteral("TAVOLO"), QStringLiteral("A01"), marca, quantita), 2, 50, 22);
        riga(false, id, 2, QStringLiteral("GAMBA"), QStringLiteral("Gamba"), 12, 2, 10);
        riga(false, id, 3, QStringLiteral("PIANO"), QStringLiteral("Piano"), 3, 5, 10);
        riga(false, id, 4, QString(), QStringLiteral("<*>"), 0, 0);
        return id;
    }
    TStDDTForm& stampa(qint64 id, bool prezzi = true)
    {
        modulo()->AbilitaTagSpecialiDistinte = true;
        rinfresca();
        TStDDTForm& d = dialogo(id);
        d.CheckMettiPrezzi->setChecked(prezzi);
        d.CheckNascondiSconti->setChecked(false);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed print is
        // recorded here with its messages and the test goes on.
        EXPECT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        return d;
    }
    // The printed lines (blank lines left out) as
    // "DESCRIZIONE:QUANTITAINCIFRE:PREZZOUNITARIO:IMPORTO:CODIVA".
    QStringList linee(const TStDDTForm& d, const QString& colonne = QStringLiteral(
                                               "DESCRIZIONE || ':' || COALESCE(QUANTITAINCIFRE, '') || ':' || "
                                               "COALESCE(PREZZOUNITARIO, '') || ':' || COALESCE(IMPORTO, '') || ':' || "
                                               "COALESCE(CODIVA, '')"))
    {
        QStringList l;
        // The condition also drops rows whose description is null, so DESCRIZIONE needs no
        // COALESCE in the column lists. Any other nullable column does, because one null operand
        // makes the whole || result null.
        const QString dove = QStringLiteral("CODICESESSIONE = %1 AND DESCRIZIONE <> ' '").arg(d.CodiceSessione);
        const int n = val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_R WHERE ") + dove).toInt();
        // val() yields one value, so the lines are fetched one at a time with ROWS k TO k, in page
        // and row order. The column expression must not contain a place marker such as %1, or the
        // last arg() would put k there.
        for (int k = 1; k <= n; ++k)
            l << val(QStringLiteral("SELECT %1 FROM ST_DDT_R WHERE %2 ORDER BY NPAGINA, NRIGA ROWS %3 TO %3").arg(colonne, dove).arg(k));
        return l;
    }
};

TEST_F(DistinteDDT, LaRigaDelKitISuoiComponentiEGliImponibili)
{
    TStDDTForm& d = stampa(notaKit());
    // The kit's price is the components' total divided by the head's quantity, 39 / 3 = 13.
    // Components show their quantity per kit in the description, 12 / 3 = 4 and 3 / 3 = 1, with
    // zero figures, so the amount is not counted twice. The closing row prints nothing.
    EXPECT_EQ(linee(d), (QStringList{QStringLiteral("Tavolo quadrato:3.00:13.000000:39.000:0"), QStringLiteral("4 Gamba:0.00:0.000000:0.000:10"),
                                     QStringLiteral("1 Piano:0.00:0.000000:0.000:10"), QStringLiteral("Tot.Imp. Iva 10%      39,00::::")}));
    EXPECT_EQ(linee(d, QStringLiteral("COALESCE(CODICEARTICOLO, '') || ':' || COALESCE(ESTENSIONECODICE, '') || ':' || UDM"))
                  .mid(0, 1),
              (QStringList{QStringLiteral("TAVOLO:A01:NR")}));
    EXPECT_TRUE(messaggi.texts().isEmpty());
    // Without prices the taxable line is not printed.
    TStDDTForm& d2 = stampa(notaKit(), false);
    // What remains is the kit line and its two components.
    EXPECT_EQ(linee(d2).size(), 3);
}

// The row explosion writes "0" in the head for a kit without extension:
// the kit is the article with none, printed without one.
TEST_F(DistinteDDT, KitSenzaEstensione)
{
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                       "(GEN_ID(IDANAMAGCOUNTER, 1), 'SEDIA', 'Sedia da esterno', 'PZ', 10)"));
    const qint64 id = notaKit();
    // Only the marker row is rewritten; the components of notaKit() stay. The head says "0" while
    // the column is null, so the lookup has to treat the two as the same article.
    sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLO = 'SEDIA', ESTENSIONECODICE = NULL, DESCRIZIONE = '%1' "
                       "WHERE CODICEDOCUMENTO = %2 AND NRIGA = 1")
            .arg(testa(QStringLiteral("SEDIA"), QStringLiteral("0"), QStringLiteral("***"), QStringLiteral("3")))
            .arg(id));
    TStDDTForm& d = stampa(id);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linee(d, QStringLiteral("DESCRIZIONE || ':' || COALESCE(CODICEARTICOLO, '') || ':' || "
                                      "COALESCE(ESTENSIONECODICE, '') || ':' || UDM"))
                  .mid(0, 1),
              (QStringList{QStringLiteral("Sedia da esterno:SEDIA::PZ")}));
}

TEST_F(DistinteDDT, SoloImpiantoConESenzaPrezzo)
{
    // "###": the marker row's own unit, quantity, price and amount; "---":
    // the marker row's VAT code; neither prints its components.
    struct Caso {
        const char* marca;
        QStringList attese;
    };
    // "###" keeps the row's 2 x 50 = 100, while "---" keeps the computed 13 and 39 and takes only
    // VAT 22 from the row. The taxable line comes from the components in both cases, hence 39,00
    // even beside an amount of 100.
    const Caso casi[] = {
        {"###", {QStringLiteral("Tavolo quadrato:2.00:50.000000:100.000:0"), QStringLiteral("Tot.Imp. Iva 10%      39,00::::")}},
        {"---", {QStringLiteral("Tavolo quadrato:3.00:13.000000:39.000:22"), QStringLiteral("Tot.Imp. Iva 10%      39,00::::")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.marca);
        const qint64 id = notaKit(QString::fromLatin1(c.marca));
        // The discount is on the marker row alone; the components still agree with each other, so
        // the kit remains printable as one line.
        sql(QStringLiteral("UPDATE RIGHEDDT SET SCONTO = 5 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
        TStDDTForm& d = stampa(id);
        EXPECT_EQ(linee(d), c.attese);
        // The -1 tells a null discount from a real 0. NRIGA restarts on each page, so this finds a
        // single row only while the note fits on one page.
        const QString sconto = val(QStringLiteral("SELECT COALESCE(SCONTO, -1) FROM ST_DDT_R WHERE NRIGA = 1 AND CODICESESSIONE = ") +
                                   d.CodiceSessione);
        // QByteArray compares the text; a plain == on the two char pointers would compare
        // addresses.
        EXPECT_EQ(sconto, QString::fromLatin1(QByteArray(c.marca) == "###" ? "5" : "0"));
    }
}

TEST_F(DistinteDDT, UnKitNonStampabileStampaLeSueRighe)
{
    struct Caso {
        const char* quale;
        QString codice, quantita;
        bool scontoDiverso;
    };
    const Caso casi[] = {
        {"sconto diverso", QStringLiteral("A01"), QStringLiteral("3"), true},
        {"articolo assente", QStringLiteral("Z99"), QStringLiteral("3"), false},
        {"quantita' in lettere", QStringLiteral("A01"), QStringLiteral("tre"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.quale);
        // Every case must produce exactly one message, so those of the case before are cleared
        // first.
        messaggi.clear();
        const qint64 id = notaKit(QStringLiteral("***"), c.quantita);
        // Extension and quantity are changed in the head text only. The message expected below
        // names Z99, which shows that the article is read from the head.
        sql(QStringLiteral("UPDATE RIGHEDDT SET DESCRIZIONE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = 1")
                .arg(testa(QStringLiteral("TAVOLO"), c.codice, QStringLiteral("***"), c.quantita))
                .arg(id));
        // Only the top is discounted, so the two components no longer share one discount.
        if (c.scontoDiverso) sql(QStringLiteral("UPDATE RIGHEDDT SET SCONTO = 10 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
        TStDDTForm& d = stampa(id);
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore in impostazione dell'Articolo: TAVOLO\\%1. Verificare "
                                                               "impostazione articolo e/o sconti!").arg(c.codice)});
        // In the fallback the marker row is left out, the components print with their own
        // quantity, price and amount, and the closing row appears as an ordinary line.
        EXPECT_EQ(linee(d), (QStringList{QStringLiteral("Gamba:12.00:2.000000:24.000:10"), QStringLiteral("Piano:3.00:5.000000:15.000:10"),
                                         QStringLiteral("<*>:0.00:0.000000:0.000:22")}));
    }
}

TEST_F(DistinteDDT, SeiCodiciIvaEUnaPaginaInPiu)
{
    impostazione(QStringLiteral("NumeroRigheDDTPerPagina"), QStringLiteral("12"), utente);
    // arg() replaces every %1 at once, so code 5 becomes (5, 5, 'Iva 5%').
    for (int c : {5, 6, 7, 8}) sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (%1, %1, 'Iva %1%')").arg(c));
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("TAVOLO"), testa(QStringLiteral("TAVOLO"), QStringLiteral("A01"), QStringLiteral("***"), QStringLiteral("1")), 1, 0);
    const int codici[] = {10, 22, 5, 6, 7, 8};
    // Component k costs k + 1 at quantity 1, so each VAT code has a different taxable amount, from
    // 1 for code 10 to 6 for code 8.
    for (int k = 0; k < 6; ++k) riga(false, id, 2 + k, QStringLiteral("ART1"), QStringLiteral("C%1").arg(k), 1, k + 1, codici[k]);
    riga(false, id, 8, QString(), QStringLiteral("***"), 0, 0);
    for (int k = 9; k <= 12; ++k) riga(false, id, k, QStringLiteral("ART1"), QStringLiteral("Dopo %1").arg(k), 1, 1);
    TStDDTForm& d = stampa(id);
    // 12 rows of the note, 1 + 6 + 5 + 4 lines: the header page 2 is added.
    const QStringList l = linee(d, QStringLiteral("DESCRIZIONE"));
    ASSERT_EQ(l.size(), 16);
    // Index 0 is the kit and 1 to 6 its components, so the taxable lines start at 7. They follow
    // the order in which the codes occur in the kit, not their numeric order, and stop after five:
    // "Dopo 9" comes where code 8 would have been.
    EXPECT_EQ(l.mid(7, 6), (QStringList{QStringLiteral("Tot.Imp. Iva 10%      1,00"), QStringLiteral("Tot.Imp. Iva 22%      2,00"),
                                        QStringLiteral("Tot.Imp. Iva 5%       3,00"), QStringLiteral("Tot.Imp. Iva 6%       4,00"),
                                        QStringLiteral("Tot.Imp. Iva 7%       5,00"), QStringLiteral("Dopo 9")}));
    // The sixth code is in the kit's amount only: 1 + ... + 6.
    EXPECT_EQ(val(QStringLiteral("SELECT IMPORTO FROM ST_DDT_R WHERE NPAGINA = 1 AND NRIGA = 1 AND CODICESESSIONE = ") + d.CodiceSessione),
              QStringLiteral("21"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_T WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("2"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(DISTINCT RAGSOC) FROM ST_DDT_T WHERE CODICESESSIONE = ") + d.CodiceSessione),
              QStringLiteral("1"));
}

TEST_F(DistinteDDT, LUltimaPaginaPiena)
{
    impostazione(QStringLiteral("NumeroRigheDDTPerPagina"), QStringLiteral("12"), utente);
    const qint64 id = nota(false);
    for (int k = 1; k <= 33; ++k) riga(false, id, k, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(k), 1, 1);
    TStDDTForm& d = stampa(id);
    const QString s = d.CodiceSessione;
    // 33 rows at 12 per page fill two pages with 24 and leave 9 for the third.
    EXPECT_EQ(val(QStringLiteral("SELECT NPAGINA || '/' || NRIGA FROM ST_DDT_R WHERE DESCRIZIONE = 'Riga 33' AND CODICESESSIONE = ") + s),
              QStringLiteral("3/9"));
    // The rest of the last page is stored as real rows with a blank description, which makes 33 +
    // 3 = 36 rows in all. The inner ORDER BY gives LIST its order.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA) FROM (SELECT NRIGA FROM ST_DDT_R WHERE NPAGINA = 3 AND DESCRIZIONE = ' ' "
                                 "AND CODICESESSIONE = %1 ORDER BY NRIGA)").arg(s)),
              QStringLiteral("10,11,12"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_R WHERE CODICESESSIONE = ") + s), QStringLiteral("36"));
}

TEST_F(DistinteDDT, CodiciDelClienteEConfezioneRegalo)
{
    // With APPLICASOLOCONSCONTI '1' the customer's code and description replace ours only on a
    // discounted row; with '0', as for SEMPRE, they do so on a row without discount too.
    sql(QStringLiteral("INSERT INTO TRANSCAD (CODICECLIENTE, CODICEARTICOLO, CODICEARTICOLOALT, DESCRIZIONEALT, APPLICASOLOCONSCONTI) "
                       "VALUES ('1000', 'SOLO', 'C-SOLO', 'Sua con sconto', '1')"));
    sql(QStringLiteral("INSERT INTO TRANSCAD (CODICECLIENTE, CODICEARTICOLO, CODICEARTICOLOALT, DESCRIZIONEALT, APPLICASOLOCONSCONTI) "
                       "VALUES ('1000', 'SEMPRE', 'C-SEMPRE', 'Sua sempre', '0')"));
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("SOLO"), QStringLiteral("Nostra senza sconto"), 1, 1);
    riga(false, id, 2, QStringLiteral("SOLO"), QStringLiteral("Nostra scontata"), 1, 1);
    riga(false, id, 3, QStringLiteral("SEMPRE"), QStringLiteral("Nostra"), 1, 1);
    // The wrapping names the wrapped article from character 22: replaced
    // only when the next row is discounted.
    riga(false, id, 4, QStringLiteral("ART1"), QStringLiteral("CONFEZIONE REGALO nr SOLO"), 1, 1);
    riga(false, id, 5, QStringLiteral("SOLO"), QStringLiteral("Incartata scontata"), 1, 1);
    riga(false, id, 6, QStringLiteral("ART1"), QStringLiteral("CONFEZIONE REGALO nr SOLO"), 1, 1);
    riga(false, id, 7, QStringLiteral("SOLO"), QStringLiteral("Incartata senza sconto"), 1, 1);
    // Rows 2 and 5 are the discounted SOLO rows. Row 5 follows the wrapping in row 4, while the
    // wrapping in row 6 is followed by the undiscounted row 7.
    sql(QStringLiteral("UPDATE RIGHEDDT SET SCONTO = 5 WHERE CODICEDOCUMENTO = %1 AND NRIGA IN (2, 5)").arg(id));
    TStDDTForm& d = stampa(id);
    // On a wrapping line only the article named inside the description changes; its own code stays
    // ART1.
    EXPECT_EQ(linee(d, QStringLiteral("CODICEARTICOLO || ':' || DESCRIZIONE")),
              (QStringList{QStringLiteral("SOLO:Nostra senza sconto"), QStringLiteral("C-SOLO:Sua con sconto"),
                           QStringLiteral("C-SEMPRE:Sua sempre"), QStringLiteral("ART1:CONFEZIONE REGALO nr C-SOLO"),
                           QStringLiteral("C-SOLO:Sua con sconto"), QStringLiteral("ART1:CONFEZIONE REGALO nr SOLO"),
                           QStringLiteral("SOLO:Incartata senza sconto")}));
}

} // namespace
