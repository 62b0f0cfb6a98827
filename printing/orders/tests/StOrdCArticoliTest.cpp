// The customer order's print reads each article's records once for the
// rows that share it: rows of one article, of all different articles, kits,
// articles the register lacks, codes with blanks and extensions, a row
// without a number, VAT codes that differ on one article, long and accented
// notes; the session's tables hold what every row's own look-ups give.
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/tests/StampaOrdCProva.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

class StOrdCArticoli : public testing_support::StampaOrdCProva {
protected:
    // Every column of the session's rows of `tabella` but the session code
    // (and the QR image's file, named by the time), in page and line
    // order, each row's values joined by "|", NULL as "-".
    QString tabella(const QString& s, const char* tabella, const char* ordine)
    {
        TTabXForm* ctx = modulo()->Contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT * FROM %1 WHERE CODICESESSIONE = %2 ORDER BY %3").arg(QLatin1String(tabella), s, QLatin1String(ordine)));
        st.execQuery();
        QStringList righe;
        for (; !st.eof(); st.next()) {
            QStringList v;
            for (int i = 0; i < st.fieldCount(); ++i) {
                const QString n = st.fieldDef(i).name.toUpper();
                if (n == QLatin1String("CODICESESSIONE") || n == QLatin1String("FILEQRCODE")) continue;
                const QVariant x = st.field(i).v;
                v << n + QLatin1Char('=') + (x.isNull() ? QStringLiteral("-") : x.toString());
            }
            righe << v.join(QLatin1Char('|'));
        }
        tr.rollback();
        return righe.join(QLatin1Char('\n'));
    }
    // The session's two tables, whole, as the library reads them.
    QString stampa(TStOrdCForm& d)
    {
        QString t;
        durante = [&](const QString& testo) {
            const QString s = tag(testo, "CodiceSessione");
            t = tabella(s, "ST_ORDC_T", "NPAGINA") + QStringLiteral("\n#\n") + tabella(s, "ST_ORDC_R", "NPAGINA, NRIGA");
        };
        d.ButtonAnteprima->click();
        durante = nullptr;
        return t;
    }
    void imposta(const QString& nome, const QString& testo, int u = 0)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE %2").arg(nome, u ? QStringLiteral("= %1").arg(u) : QStringLiteral("IS NULL")));
        impostazione(nome, testo, u);
    }
    // A row of the order: number (0: NULL), code and extension (SQL
    // texts), description, quantity, price, discount, VAT code (0: NULL),
    // note (SQL text).
    void riga(qint64 id, int n, const char* codice, const char* estensione, const QString& descrizione, double q, double p,
              double sconto, int iva, const QString& nota)
    {
        sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA, NOTE, UDM) VALUES (%1, %2, %3, %4, '%5', %6, "
                           "%7, %8, %9, %10, %11, 'PZ')")
                .arg(QString::number(id), n ? QString::number(n) : QStringLiteral("NULL"), QLatin1String(codice),
                     QLatin1String(estensione), descrizione, QString::number(q, 'f', 4), QString::number(p, 'f', 4),
                     sconto ? QString::number(sconto, 'f', 4) : QStringLiteral("NULL"),
                     QString::number(q * p * (100 - sconto) / 100, 'f', 4))
                .arg(iva ? QString::number(iva) : QStringLiteral("NULL"), nota));
    }
    // The articles' records the rows read: a customer's description, a
    // second record, pallets, the second unit's caption, a second
    // warehouse's stock, an article with an extension.
    void registri()
    {
        sql(QStringLiteral("INSERT INTO ANAMAGCLIENTI (CODICE, ESTENSIONE, CLIENTE, DESCRIZIONE1) VALUES ('ART4', NULL, '1000', "
                           "'Quattro per Rossi')"));
        sql(QStringLiteral("INSERT INTO ANAMAGCLIENTI (CODICE, ESTENSIONE, CLIENTE, DESCRIZIONE1) VALUES ('ART3', 'X', '1000', "
                           "'Tre X per Rossi')"));
        sql(QStringLiteral("INSERT INTO ANAMAGCLIENTI (CODICE, ESTENSIONE, CLIENTE, DESCRIZIONE1) VALUES ('ART3', NULL, '1500', "
                           "'Tre per Bianchi')"));
        sql(QStringLiteral("INSERT INTO ANAMAG2 (ID, CODICE, INFO7) SELECT ID, CODICE, 'Sette di ' || CODICE FROM ANAMAG WHERE CODICE IN ('ART3', 'ART4')"));
        sql(QStringLiteral("UPDATE ANAMAG SET NOTE = '<CtPerPallet=5><PzPerImballo=8>', INFO1 = 'Cartoni' WHERE CODICE = 'ART3'"));
        sql(QStringLiteral("UPDATE ANAMAG SET INFO1 = 'Scatole' WHERE CODICE = 'ART4'"));
        articolo(QStringLiteral("ART3"), QStringLiteral("X"), QStringLiteral("INFO1"), QStringLiteral("'Rotoli'"));
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, GIACENZAINIZIALE, "
                           "UBICAZIONE) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'ART3', 'X', 7, 7, 'B2')"));
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, GIACENZAINIZIALE, "
                           "UBICAZIONE) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 2, 0, 'ART4', '', 99, 99, 'Z1')"));
        sql(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'A1' WHERE CODICE = 'ART4' AND MAGAZZINO = 1"));
        sql(QStringLiteral("INSERT INTO CROSSCODCLI (CODICECLI, CODICEART, CODICEARTCLI) VALUES ('1000', 'ART4', 'R-44')"));
    }
    // An order of every kind of row the print meets.
    qint64 ordineMisto(const QString& cliente = QStringLiteral("1000"))
    {
        const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1), cliente);
        const QString lunga = QStringLiteral("'") + QString(1500, QChar(0x00E8)) + QStringLiteral(" <Q UDM2=2,25> fine'");
        riga(id, 1, "'ART3'", "NULL", QStringLiteral("Tre"), 2, 10.5, 10, 22, QStringLiteral("'Perché sì <Q UDM2=1,5>'"));
        riga(id, 2, "'ART4'", "NULL", QStringLiteral("Quattro"), 1, 7, 0, 4, lunga);
        riga(id, 3, "'ART3'", "''", QStringLiteral("Tre di nuovo"), 3, 10.5, 0, 4, QStringLiteral("NULL"));
        riga(id, 4, "'ART3'", "'X'", QStringLiteral("Tre X"), 1, 12, 0, 22, QStringLiteral("''"));
        riga(id, 5, "'MANCA'", "NULL", QStringLiteral("Non in anagrafica"), 4, 1.25, 0, 22, QStringLiteral("'<Q UDM2=3>'"));
        riga(id, 6, "NULL", "NULL", QStringLiteral("Solo una nota"), 0, 0, 0, 0, QStringLiteral("'Nota sola'"));
        riga(id, 7, "'KIT05'", "NULL", QStringLiteral("***KIT05          *0  ###1"), 1, 20, 0, 22, QStringLiteral("NULL"));
        riga(id, 8, "'ART4'", "NULL", QStringLiteral("Componente"), 2, 0, 0, 22, QStringLiteral("NULL"));
        riga(id, 9, "'ART3'", "NULL", QStringLiteral("Componente"), 1, 0, 0, 22, QStringLiteral("NULL"));
        riga(id, 10, "NULL", "NULL", QStringLiteral("***"), 0, 0, 0, 0, QStringLiteral("NULL"));
        riga(id, 11, "'ART3 '", "NULL", QStringLiteral("Con uno spazio"), 1, 10.5, 50, 22, QStringLiteral("NULL"));
        riga(id, 12, "''", "NULL", QStringLiteral("Codice vuoto"), 1, 1, 0, 22, QStringLiteral("NULL"));
        riga(id, 0, "'ART4'", "NULL", QStringLiteral("Senza numero"), 1, 7, 0, 4, QStringLiteral("NULL"));
        riga(id, 13, "'ART3'", "NULL", QStringLiteral("Ancora tre"), 5, 10.5, 0, 22, QStringLiteral("'àèìòù'"));
        return id;
    }
};

// Each row prints its own article's records, VAT rate, stock, customer's
// description and customer's code whether its article comes again in the
// order (on rows of other VAT codes too), once, or not at all; a code with
// a trailing blank finds the records of the code without it, an empty
// extension those of none, a row without a number prints first and does
// not count for the pages; the headers carry the rows' totals.
TEST_F(StOrdCArticoli, EveryRowPrintsWhatItsOwnLookUpsFind)
{
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    registri();
    imposta(QStringLiteral("NumeroRigheOrdCPerPagina"), QStringLiteral("5"), utente);
    struct Caso {
        const char* nome;
        bool impostazioni;   // pallets, the second unit's caption and the customer's codes
        const char* cliente;
        int ordinamento;
        bool misto;          // the order of every kind of row, else one of all different articles
        const char* righe;
    } casi[] = {
        {"misto per riga", true, "1000", 0, true,
         "1.1 ART4/- Quattro per Rossi 4 A1 5 Sette di ART4 Scatole - R-44 -|"
         "1.2 ART3/- Tre 22 - 10 Sette di ART3 Cartoni 0.05 - 1.5|"
         "1.3 ART4/- Quattro per Rossi 4 A1 5 Sette di ART4 Scatole - R-44 2.25|"
         "1.4 ART3/- Tre di nuovo 4 - 10 Sette di ART3 Cartoni 0.08 - -|"
         "1.5 ART3/X Tre X per Rossi 22 B2 7 - Rotoli - - -|"
         "2.1 MANCA/- Non in anagrafica 22 - 0 -   - - 3|"
         "2.2 -/- Solo una nota - - 0 -   - - -|"
         "2.3 KIT05/- ***KIT05          *0  ###1 22 - 0 -   - - -|"
         "2.4 ART4/- Quattro per Rossi 22 A1 5 Sette di ART4 Scatole - R-44 -|"
         "2.5 ART3/- Componente 22 - 10 Sette di ART3 Cartoni 0.03 - -|"
         "3.1 -/- *** - - 0 -   - - -|"
         "3.2 ART3 /- Con uno spazio 22 - 10 Sette di ART3 Cartoni 0.03 - -|"
         "3.3 -/- Codice vuoto 22 - 0 -   - - -|"
         "3.4 ART3/- Ancora tre 22 - 10 Sette di ART3 Cartoni 0.13 - -|"
         "3.5 -/-   - - - - - - - -|"
         "4.1 -/-   - - - - - - - -"},
        {"misto per ubicazione", false, "1500", 2, true,
         "1.1 ART3/- Tre per Bianchi 22 - 10 Sette di ART3   - - 1.5|"
         "1.2 ART3/- Tre per Bianchi 4 - 10 Sette di ART3   - - -|"
         "1.3 MANCA/- Non in anagrafica 22 - 0 -   - - 3|"
         "1.4 -/- Solo una nota - - 0 -   - - -|"
         "1.5 KIT05/- ***KIT05          *0  ###1 22 - 0 -   - - -|"
         "2.1 ART3/- Tre per Bianchi 22 - 10 Sette di ART3   - - -|"
         "2.2 -/- *** - - 0 -   - - -|"
         "2.3 ART3 /- Tre per Bianchi 22 - 10 Sette di ART3   - - -|"
         "2.4 -/- Codice vuoto 22 - 0 -   - - -|"
         "2.5 ART3/- Tre per Bianchi 22 - 10 Sette di ART3   - - -|"
         "3.1 ART4/- Senza numero 4 A1 5 Sette di ART4   - - -|"
         "3.2 ART4/- Quattro 4 A1 5 Sette di ART4   - - 2.25|"
         "3.3 ART4/- Componente 22 A1 5 Sette di ART4   - - -|"
         "3.4 ART3/X Tre X 22 B2 7 -   - - -|"
         "3.5 -/-   - - - - - - - -|"
         "4.1 -/-   - - - - - - - -"},
        {"articoli tutti diversi per codice", true, "1000", 1, false,
         "1.1 ART3/- Tre 22 - 10 Sette di ART3 Cartoni 0.05 - 1.5|"
         "1.2 ART3/X Tre X per Rossi 22 B2 7 - Rotoli - - -|"
         "1.3 ART4/- Quattro per Rossi 4 A1 5 Sette di ART4 Scatole - R-44 -|"
         "1.4 MANCA/- Non in anagrafica 22 - 0 -   - - 3|"
         "1.5 -/-   - - - - - - - -"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char* n : {"AbilitaTagBrivon", "InfoUDM2", "CrossCodCliOrdC"}) {
            const QString nome = QString::fromLatin1(n);
            imposta(nome, !c.impostazioni ? QString() : nome == QLatin1String("InfoUDM2") ? QStringLiteral("INFO1") : QStringLiteral("1"));
        }
        const QString cliente = QString::fromLatin1(c.cliente);
        qint64 id = 0;
        if (c.misto) {
            id = ordineMisto(cliente);
        } else {
            id = ordine(QStringLiteral("ORD"), QStringLiteral("0002"), QDate(2024, 7, 2), cliente);
            riga(id, 1, "'ART4'", "NULL", QStringLiteral("Quattro"), 1, 7, 0, 4, QStringLiteral("NULL"));
            riga(id, 2, "'MANCA'", "NULL", QStringLiteral("Non in anagrafica"), 4, 1.25, 0, 22, QStringLiteral("'<Q UDM2=3>'"));
            riga(id, 3, "'ART3'", "NULL", QStringLiteral("Tre"), 2, 10.5, 10, 22, QStringLiteral("'Perché sì <Q UDM2=1,5>'"));
            riga(id, 4, "'ART3'", "'X'", QStringLiteral("Tre X"), 1, 12, 0, 22, QStringLiteral("''"));
        }
        rinfresca();
        TStOrdCForm& d = dialogoOrdC(id);
        d.RadioOrdinamento->setItemIndex(c.ordinamento);
        QString righe, testate;
        durante = [&](const QString& testo) {
            const QString s = tag(testo, "CodiceSessione");
            righe = val(QStringLiteral(
                            "SELECT LIST(X, '|') FROM (SELECT NPAGINA || '.' || NRIGA || ' ' || COALESCE(CODICEARTICOLO, '-') || '/' || "
                            "COALESCE(ESTENSIONECODICE, '-') || ' ' || DESCRIZIONE || ' ' || COALESCE(ALIQUOTA, '-') || ' ' || "
                            "COALESCE(UBICAZIONE, '-') || ' ' || COALESCE(QUANTITAUTILE, '-') || ' ' || COALESCE(INFO7, '-') || ' ' || "
                            "COALESCE(QUDM2DICITURA, '-') || ' ' || COALESCE(NUMEROPALLET, '-') || ' ' || "
                            "COALESCE(CODICEARTCLI_DACROSS, '-') || ' ' || COALESCE(QUDM2VALORE, '-') AS X FROM ST_ORDC_R "
                            "WHERE CODICESESSIONE = %1 ORDER BY NPAGINA, NRIGA)")
                            .arg(s));
            testate = val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT NPAGINA || ' ' || TOTALEQUDM2 || ' ' || TOTALEDAPAGARE AS X "
                                         "FROM ST_ORDC_T WHERE CODICESESSIONE = %1 ORDER BY NPAGINA)")
                              .arg(s));
        };
        d.ButtonAnteprima->click();
        durante = nullptr;
        // Trailing zeros of the decimals aside.
        righe.replace(QRegularExpression(QStringLiteral("(\\.\\d*?)0+(?=[ |]|$)")), QStringLiteral("\\1"));
        righe.replace(QRegularExpression(QStringLiteral("\\.(?=[ |]|$)")), QString());
        EXPECT_EQ(righe.split(QLatin1Char('|')), QString::fromUtf8(c.righe).split(QLatin1Char('|')));
        const QString totali = c.misto ? QStringLiteral("6.750000 187.190000") : QStringLiteral("4.500000 51.080000");
        EXPECT_EQ(testate, c.misto ? QStringLiteral("1 %1|2 %1|3 %1").arg(totali) : QStringLiteral("1 %1").arg(totali));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        ordini.clear();
    }
}

// An order whose first rows bring articles of their own has the rest read
// with the look-ups joined, past the rows already printed: every row
// prints once with each match of its own article (two progressives of a
// NULL and an empty extension, before and after the first rows), the
// pages counted on the numbered rows (ten, of thirteen printed, four a
// page: three headers); one whose first rows repeat an
// article prints the same way.
TEST_F(StOrdCArticoli, TheRowsPastTheFirstPrintEachOnceWithTheirOwnMatches)
{
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    imposta(QStringLiteral("NumeroRigheOrdCPerPagina"), QStringLiteral("4"), utente);
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 12) DO BEGIN "
                       "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'D' || :I, "
                       "'Articolo ' || :I, 'PZ', 22); INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, "
                       "QUANTITAPRESENTE, GIACENZAINIZIALE, UBICAZIONE) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'D' || :I, '', "
                       ":I, :I, 'U' || :I); I = I + 1; END END"));
    sql(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'A1' WHERE CODICE = 'ART4' AND MAGAZZINO = 1"));
    sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, GIACENZAINIZIALE, "
                       "UBICAZIONE) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'ART4', NULL, 3, 3, 'A0')"));
    struct Caso {
        const char* nome;
        const char* articoli;   // of the rows 1, 2, ...; "-" a row without a number
        int stampate, pagine;
    } casi[] = {
        {"diversi", "D1 ART4 D2 D3 D4 D5 D6 D7 D8 ART4 -D9", 13, 3},
        {"ripetuti", "D1 D1 D1 D1 ART4 D1 D1 D1 D1 ART4 -D2", 13, 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = ordine(QStringLiteral("ORD"), QString::fromLatin1(c.nome).left(4), QDate(2024, 7, 4), QStringLiteral("1000"));
        const QStringList articoli = QString::fromLatin1(c.articoli).split(QLatin1Char(' '));
        for (int n = 0; n < articoli.size(); ++n) {
            const bool senzaNumero = articoli[n].startsWith(QLatin1Char('-'));
            const QByteArray codice = "'" + articoli[n].mid(senzaNumero ? 1 : 0).toLatin1() + "'";
            riga(id, senzaNumero ? 0 : n + 1, codice.constData(), "NULL", QStringLiteral("Riga %1").arg(n + 1), 1, 2, 0, 22,
                 QStringLiteral("NULL"));
        }
        rinfresca();
        TStOrdCForm& d = dialogoOrdC(id);
        int proprie = -1, stampate = -1, pagine = -1, righe = -1, art4 = -1;
        durante = [&](const QString& testo) {
            const QString s = tag(testo, "CodiceSessione");
            const QString di = QStringLiteral(" FROM ST_ORDC_R R WHERE R.CODICESESSIONE = %1 AND R.CODICEARTICOLO IS NOT NULL").arg(s);
            stampate = val(QStringLiteral("SELECT COUNT(*)") + di).toInt();
            // Each printed row with the location and stock of a progressive
            // of its own article.
            proprie = val(QStringLiteral("SELECT COUNT(*)") + di +
                          QStringLiteral(" AND EXISTS (SELECT 1 FROM PROGMAG P WHERE P.CODICE = R.CODICEARTICOLO AND P.MAGAZZINO = 1 "
                                         "AND P.UBICAZIONE = R.UBICAZIONE AND P.QUANTITAPRESENTE = R.QUANTITAUTILE)"))
                          .toInt();
            righe = val(QStringLiteral("SELECT COUNT(DISTINCT R.DESCRIZIONE)") + di).toInt();
            art4 = val(QStringLiteral("SELECT COUNT(DISTINCT R.DESCRIZIONE || R.UBICAZIONE)") + di + QStringLiteral(" AND R.CODICEARTICOLO = 'ART4'")).toInt();
            pagine = val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_T WHERE CODICESESSIONE = %1").arg(s)).toInt();
        };
        d.ButtonAnteprima->click();
        durante = nullptr;
        EXPECT_EQ(stampate, c.stampate);
        EXPECT_EQ(proprie, c.stampate);
        EXPECT_EQ(righe, articoli.size());
        // Both progressives of ART4 on each of its two rows.
        EXPECT_EQ(art4, 4);
        EXPECT_EQ(pagine, c.pagine);
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        ordini.clear();
    }
}

} // namespace
