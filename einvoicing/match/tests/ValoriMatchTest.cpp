// Corrections of a document row from the matching window (the processing
// value in its notes, its unit price), their log, and the deviation sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <optional>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "ArchivioMatch.h"
#include "einvoicing/match/ComandiMatch.h"
#include "einvoicing/match/DialoghiMatch.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "testing/core/FoglioCsv.h"
#include "testing/core/TempDir.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;
using match_prova::ArchivioMatch;

// The new value replaces all that follows the processing code up to the closing '>', so "1,2;X"
// goes as a whole and "resto" stays. A tag without a value gains one. An unclosed tag, or notes
// with no tag, come back unchanged.
TEST(ValoriMatch, LavorazioneRiscrittaSoloNelPrimoTag)
{
    struct Caso {
        const char *note, *valore, *attese;
    } casi[] = {
        {"<LAV:CUCITURA;1,2;X> resto", "3,75", "<LAV:CUCITURA;3,75> resto"},
        {"a <LAV:ORLO;1> b <LAV:ORLO;1> c", "2,5", "a <LAV:ORLO;2,5> b <LAV:ORLO;1> c"},
        {"<LAV:TAGLIO> x", "4", "<LAV:TAGLIO;4> x"},
        {"<LAV:APERTO;1", "4", "<LAV:APERTO;1"},
        {"nessun tag", "4", "nessun tag"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RiscriviLavorazione(QString::fromUtf8(c.note), QString::fromUtf8(c.valore)), QString::fromUtf8(c.attese))
            << c.note;
    // Proposed per-unit values: halves to even on three decimals.
    EXPECT_EQ(ValorePropostoMatch(2400, 200), QStringLiteral("1,2"));
    // The arguments are scaled integers whose quotient is ten times the value: 2400 / 200 = 12
    // gives 1,2. This fits an amount in thousandths and a quantity in hundredths, here 2,4 over 2
    // pieces. Trailing zeros are dropped.
    EXPECT_EQ(ValorePropostoMatch(1, 200), QStringLiteral("0"));       // 0,0005 -> 0,000
    EXPECT_EQ(ValorePropostoMatch(3, 200), QStringLiteral("0,002"));   // 0,0015 -> 0,002
    // A zero quantity skips the division. A zero amount then still proposes 0, while any other
    // amount has no per-unit value and proposes an empty text.
    EXPECT_EQ(ValorePropostoMatch(0, 0), QStringLiteral("0"));
    EXPECT_EQ(ValorePropostoMatch(5000, 0), QString());
}

// One object goes through all the steps, so each expectation rests on the prices left by the one
// before; the 75 and 54 found here are the values that must survive the zero divisors further
// down.
TEST(ValoriMatch, PrezzoUnitarioSenzaDivisioniPerZero)
{
    TValoriMultival v;
    v.Sconto1 = 20;
    v.Sconto2 = 10;
    v.Quantita = 4;
    // The discounts apply one after the other, not as a sum of 30: 216 / 4 = 54 discounted, then
    // 54 / (0,80 x 0,90) = 75 before discounts.
    v.DaImporto(216);
    EXPECT_DOUBLE_EQ(v.PrezzoScontato, 54);
    EXPECT_DOUBLE_EQ(v.PrezzoUnitario, 75);
    // Without a quantity the prices stand; the amount is taken.
    v.Quantita = 0;
    v.DaImporto(100);
    EXPECT_DOUBLE_EQ(v.PrezzoUnitario, 75);
    EXPECT_DOUBLE_EQ(v.PrezzoScontato, 54);
    // A discount of 100: the unit price stands from either side.
    v.Quantita = 2;
    v.Sconto3 = 100;
    // With a discount of 100 the factor is 0 and no unit price can be worked back from 10, so 75
    // is kept. The amount needs no such division: 10 x 2 = 20.
    v.DaPrezzoScontato(10);
    EXPECT_DOUBLE_EQ(v.PrezzoUnitario, 75);
    EXPECT_DOUBLE_EQ(v.Importo, 20);
    v.DaImporto(30);
    EXPECT_DOUBLE_EQ(v.PrezzoUnitario, 75);
    EXPECT_DOUBLE_EQ(v.PrezzoScontato, 15);
    // From the unit price the factor multiplies instead of dividing, so nothing has to be kept: 80
    // x 0 gives a discounted price and an amount of 0.
    v.DaPrezzoUnitario(80);
    EXPECT_DOUBLE_EQ(v.PrezzoScontato, 0);
    EXPECT_DOUBLE_EQ(v.Importo, 0);

    EXPECT_EQ(FormattaValore(75, 2), QStringLiteral("75,00"));
    EXPECT_EQ(FormattaValore(75, 3), QStringLiteral("75,000"));
    // The second argument is the number of decimals. The half goes up here, 1234,5 to 1235, where
    // the halves-to-even rule of ValorePropostoMatch would give 1234; the two roundings must not
    // be swapped. Thousands get no separator.
    EXPECT_EQ(FormattaValore(1234.5, 0), QStringLiteral("1235"));
}

TEST(ValoriMatch, DialogoDelValore)
{
    // Takes the dialog's messages so that the test can read them back as texts.
    plat::ScriptedMessages messaggi;
    // The arguments are the three discounts, the quantity, the amount and the decimals of the unit
    // price. Both prices are worked out from the amount at opening: 216 / 4 = 54, and 54 / 0,72 =
    // 75.
    TMultivalDocForm d(nullptr, 20, 10, 0, 4, 216, 2);
    EXPECT_EQ(d.caption(), QStringLiteral("Assegna valore"));
    EXPECT_EQ(d.EditPrezzoScontato->text(), QStringLiteral("54"));
    EXPECT_EQ(d.EditPrezzoUnitario->text(), QStringLiteral("75,00"));
    EXPECT_EQ(d.EditImporto->text(), QStringLiteral("216,00"));
    EXPECT_EQ(d.EditSc1->text(), QStringLiteral("20,00"));
    EXPECT_EQ(d.EditQuantita->text(), QStringLiteral("4"));
    EXPECT_TRUE(d.EditSc1->isReadOnly());
    // The last argument changes the decimals shown for the unit price: 3 gives 75,000 where 2 gave
    // 75,00.
    EXPECT_EQ(TMultivalDocForm(nullptr, 20, 10, 0, 4, 216, 3).EditPrezzoUnitario->text(), QStringLiteral("75,000"));

    // A unit price that is not a number keeps the dialog open.
    d.EditPrezzoUnitario->setText(QStringLiteral("7a"));
    d.ButtonAggiorna->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Prezzo unitario non valido")});
    // The refused click must not set mrOk, since a caller would take that as a confirmed price;
    // the same dialog is then used again below.
    EXPECT_NE(d.modalResult(), plat::mrOk);
    // From the discounted price, then closed on a valid price.
    messaggi.clear();
    d.EditPrezzoScontato->setText(QStringLiteral("36"));
    // The argument is the field the others are worked out from: 36 / 0,72 = 50 and 36 x 4 = 144.
    // This also overwrites the "7a" left in the unit price, which is why the next click is
    // accepted.
    EXPECT_TRUE(d.Ricalcola(d.EditPrezzoScontato));
    EXPECT_EQ(d.EditPrezzoUnitario->text(), QStringLiteral("50,00"));
    EXPECT_EQ(d.EditImporto->text(), QStringLiteral("144,00"));
    d.ButtonAggiorna->click();
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(d.modalResult(), plat::mrOk);
}

// Fixture for the corrections made through the window. The tests act on the window, then read the
// notes, the amounts and the log back from the archive, so that they check what was stored and not
// just what the grid shows.
class ValoriMatchFinestra : public ArchivioMatch {
protected:
    // An invoice of one row and an incoming note of July: row 1 of ART1
    // (discounts 20 and 10, quantity 4, amount 216), row 2 with two
    // processing tags and the serial S1 (quantity 2, value 1,2 a unit).
    void SetUp() override
    {
        // The base fixture comes first: the helpers called after it write to the archive.
        ArchivioMatch::SetUp();
        f = fattura();
        rigaFattura(true, f, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 999);
        n = nota(true, QStringLiteral("5"), QDate(2024, 7, 5));
        riga(true, n, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 4, 75);
        // The amount agrees with the price and the discounts: 4 x 75 = 300, less 20 per cent is
        // 240, less 10 per cent is 216. The dialog can therefore work back to 75 exactly.
        sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SCONTO = 20, SCONTO2 = 10, IMPORTO = 216 WHERE CODICEDOCUMENTO = %1 "
                           "AND NRIGA = 1").arg(n));
        riga(true, n, 2, QStringLiteral("ART2"), QStringLiteral("Due"), 2, 1);
        sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'S1', NOTE = '<LAV:CUCITURA;1,2;X> resto <LAV:ORLO;5>' "
                           "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(n));
        // Row 3 has no discounts, and SetUp gives it neither a serial nor a processing tag; the
        // tests change it by SQL where they need another refusal. Its 50 also counts in the note's
        // total.
        riga(true, n, 3, QStringLiteral("ART3"), QStringLiteral("Tre"), 1, 50);
        profilo(1, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"));
        // The same lines as profile 1, but the amount of a row comes from the processing value in
        // its notes: 3,75 for each of 2 pieces shows as 7,5.
        profilo(2, QStringLiteral("FCAR1"), QStringLiteral("DCAR1"), QStringLiteral("ImportoDaLavSuNote"));
    }
    QString note(int nriga)
    {
        return val(QStringLiteral("SELECT NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(n).arg(nriga));
    }
    // The whole log as one text, in ID order. The date becomes "oggi" or "ieri" so that the
    // expected text holds on any day, and the time becomes its length. Null recalculation fields
    // are turned into '-' because in Firebird a null makes the whole concatenation null, and LIST
    // would then drop the row unseen.
    QString log()
    {
        return val(QStringLiteral("SELECT LIST(M, ' ') FROM (SELECT IDFATTURA || '|' || LINEADOCCOLL || '|' || IDDOCCOLL "
                                  "|| '|' || RIGADOCCOLL || '|' || TIPOVALDOCCOLL || '|' || CAST(VALOREINIZIALE AS "
                                  "NUMERIC(9,2)) || '|' || CAST(VALOREFINALE AS NUMERIC(9,2)) || '|' || OPERATORE || '|' "
                                  "|| IIF(DATA = CURRENT_DATE, 'oggi', 'ieri') || '|' || IIF(DATARICALCOLO IS NULL, "
                                  "'-', 'r') || '|' || IIF(ORARICALCOLO IS NULL, '-', CHAR_LENGTH(ORARICALCOLO)) AS M "
                                  "FROM LOG_MATCH ORDER BY ID)"));
    }
    qint64 f = 0, n = 0;
};

TEST_F(ValoriMatchFinestra, ValoreDellaLavorazione)
{
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("2"));
    // The commands work on the current row of the grid, so a failed selection must stop the test
    // before another row is changed.
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 2));
    // With the recalculations off, the change stops at the notes and the log, whose last two
    // fields stay '-'. No launch or causal is needed for this part.
    w.CheckDisabilitaRicalcoli->setChecked(true);
    {
        // One answer for each prompt: the empty one and "abc" are refused with a message and asked
        // again, the third is taken. A decimal point is accepted on input, but the notes are
        // written with a comma.
        testing_support::RisposteInput r({QString(), QStringLiteral("abc"), QStringLiteral("3.75")});
        // F4 on the amount of the row.
        w.GridColl->setCurrentIndex(
            w.ModelloColl->index(w.TabDatiColl.recNo(), w.ModelloColl->columnOfField(QStringLiteral("Importo"))));
        w.GridColl->setFocus();
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(w.GridColl, &f4);
        // Each prompt is recorded as title, text and proposed value. The 1,2 proposed is the value
        // held by the first tag of the row.
        EXPECT_EQ(r.viste.value(0), QStringLiteral("Assegnazione valore|Inserire il valore da abbinare alla lavorazione "
                                                   "nelle note della riga corrente|1,2"));
        EXPECT_EQ(r.titoli.size(), 3);
    }
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Specificare un valore"), QStringLiteral("Specificare un valore valido")}));
    EXPECT_EQ(note(2), QStringLiteral("<LAV:CUCITURA;3,75> resto <LAV:ORLO;5>"));
    EXPECT_EQ(log(), QStringLiteral("%1|DCAR1|%2|2|ImportoDaLavSuNote|1.20|3.75|%3|oggi|-|-").arg(f).arg(n).arg(utente))
        << log().toStdString();
    // The refreshed grid shows the new value.
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 2));
    // The tag's value times the quantity: 3,75 x 2.
    EXPECT_DOUBLE_EQ(w.TabDatiColl.fieldByName(QStringLiteral("Importo")).asFloat(), 7.5);

    // With the recalculations a failure of the serial's leaves the notes
    // stored and no log row.
    w.CheckDisabilitaRicalcoli->setChecked(false);
    messaggi.clear();
    {
        testing_support::RisposteInput r({QStringLiteral("2")});
        w.ModificaValoreLavorazione();
    }
    // This fixture sets up no production causals, so the recalculation of serial S1 stops at the
    // first one it misses. The reason follows the heading after a carriage return.
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Ricalcolo seriale fallito:\rCausale scarico produzione non configurata")});
    EXPECT_EQ(note(2), QStringLiteral("<LAV:CUCITURA;2> resto <LAV:ORLO;5>"));
    // The one row is that of the earlier change from 1,2 to 3,75; the failed change to 2 added
    // none, although the notes already hold it.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOG_MATCH")), QStringLiteral("1"));

    // Cancel changes nothing; rows without serial or without a tag.
    messaggi.clear();
    {
        // With no answers scripted the prompt counts as cancelled, which ends the command without
        // a message, unlike the empty text above.
        testing_support::RisposteInput r({});
        w.ModificaValoreLavorazione();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty());
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 1));
    w.ModificaValoreLavorazione();
    // Row 3 is given a serial so that it passes the serial check and reaches the one on the tag;
    // without it, it would get the same message as row 1.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'S3' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(n));
    // The serial was written by SQL, outside the window, so the grids are read again before the
    // row is selected.
    rinfresca();
    w.AggiornaGriglie();
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 3));
    w.ModificaValoreLavorazione();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("La riga corrente non ha un seriale di riferimento"),
                                             QStringLiteral("La riga corrente non ha una lavorazione modificabile")}));
}

// With the production causals configured, the new value reaches the launch
// made for the row: its processing, the product's value, serial and load
// movement, and the article's progressives; the log row has the
// recalculation's date and time.
TEST_F(ValoriMatchFinestra, ValoreDellaLavorazioneRicalcolaIlLancio)
{
    {
        // The launch tables as the production archive has them, only the
        // columns the recalculation reads.
        warf::Schema s;
        // The picking schema is declared first, and the columns below are added to it; it is
        // applied before any of the inserts that need them.
        warf::DichiaraSchemaPicking(s);
        s.addColumns(QStringLiteral("STOPRODUZ"),
                     {Colonna("CODICE", "INTEGER"), Colonna("IDDOC", "INTEGER"), Colonna("LINEADOC", "VARCHAR(10)")});
        s.addColumns(QStringLiteral("RSTOPRODUZ"),
                     {Colonna("CODICEPRODUZ", "INTEGER"), Colonna("IDLANCIOMATER", "INTEGER"),
                      Colonna("NRIGADOC", "INTEGER"), Colonna("ARTICOLO", "VARCHAR(30)"), Colonna("SERIALE", "VARCHAR(30)"),
                      Colonna("QUANTITARICHIESTA", "DECIMAL(15,4)"), Colonna("VALORE_UNITARIO_DA_COMANDA", "DECIMAL(15,4)")});
        // The two tables differ just in the name of their code column. The std::string makes the
        // comparison one of text; two char pointers would be compared by address.
        for (const char* t : {"STOPRODUZLAV", "STOPRODUZMATER"})
            s.addColumns(QString::fromLatin1(t),
                         {Colonna("IDLANCIO", "INTEGER"), Colonna("CODICEPRODUZ", "INTEGER"),
                          Colonna(t == std::string("STOPRODUZLAV") ? "CODICELAV" : "CODICEMATER", "VARCHAR(30)"),
                          Colonna("SERIALE", "VARCHAR(30)"), Colonna("QUANTITA", "DECIMAL(15,4)"),
                          Colonna("VALORE", "DECIMAL(15,4)")});
        inst.applyCompanySchema(s);
    }
    // These two settings name the causals whose absence made the recalculation fail in the
    // previous test.
    impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));
    impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRICARICHI, AGGIORNAPREZZOMEDIO) "
                       "VALUES ('CPR', 1, 1, '1')"));
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('SPR', -1, 1)"));
    // Launch 1 made the two pieces of row 2 (serial S1) with its two
    // processings: (1,2 x 2 + 5 x 2) / 2 = 6,2 a piece.
    sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, IDDOC, LINEADOC) VALUES (1, %1, 'DCAR1')").arg(n));
    // This row ties the launch together: CODICEPRODUZ 1 is the launch, NRIGADOC 2 the note's row,
    // S1 the serial, and IDLANCIOMATER 5 the IDLANCIO under which the processings below are
    // stored.
    sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, IDLANCIOMATER, NRIGADOC, ARTICOLO, SERIALE, "
                       "QUANTITARICHIESTA, VALORE_UNITARIO_DA_COMANDA) VALUES (1, 5, 2, 'ART2', 'S1', 2, 6.2)"));
    sql(QStringLiteral("INSERT INTO STOPRODUZLAV (IDLANCIO, CODICEPRODUZ, CODICELAV, QUANTITA, VALORE) VALUES "
                       "(5, 1, 'CUCITURA', 2, 1.2)"));
    sql(QStringLiteral("INSERT INTO STOPRODUZLAV (IDLANCIO, CODICEPRODUZ, CODICELAV, QUANTITA, VALORE) VALUES "
                       "(5, 1, 'ORLO', 2, 5)"));
    sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, VALORE_INIZIALE, VALORE_TMP) VALUES ('S1', 'ART2', "
                       "6.2, 6.2)"));
    // GEN_ID advances the counter and returns the new number, so the movement has a known id for
    // the later checks and movements numbered from the same counter cannot collide with it.
    const QString mov = val(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE"));
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, "
                       "NUMEROSERIALE, INFO1) VALUES (%1, 1, 'CPR', '2024-07-05', 'ART2', 2, 6.2, '2024-07-05', 'S1', "
                       "'RIFL1')")
            .arg(mov));

    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("2"));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 2));
    // The recalculations are on when the window opens; the test relies on this and does not touch
    // the box.
    ASSERT_FALSE(w.CheckDisabilitaRicalcoli->isChecked());
    {
        testing_support::RisposteInput r({QStringLiteral("3,75")});
        w.ModificaValoreLavorazione();
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(note(2), QStringLiteral("<LAV:CUCITURA;3,75> resto <LAV:ORLO;5>"));
    // (3,75 x 2 + 5 x 2) / 2
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICELAV || '=' || CAST(VALORE AS NUMERIC(9,2)), ' ') FROM (SELECT * FROM "
                                 "STOPRODUZLAV ORDER BY CODICELAV)")),
              QStringLiteral("CUCITURA=3.75 ORLO=5.00"));
    // The launch is worth 7,5 + 10 = 17,5 over two pieces, so 8,75 each. Launch row, serial and
    // load movement are read side by side, so a value that stopped halfway shows by its position.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(R.VALORE_UNITARIO_DA_COMANDA AS NUMERIC(9,2)) || '|' || CAST(S.VALORE_INIZIALE "
                                 "AS NUMERIC(9,2)) || '|' || CAST(M.PREZZO AS NUMERIC(9,2)) FROM RSTOPRODUZ R JOIN SERIALI S "
                                 "ON S.SERIALE = R.SERIALE JOIN MOVMAG M ON M.ID = %1")
                      .arg(mov)),
              QStringLiteral("8.75|8.75|8.75"));
    // The load of 2 pieces is all the stock counted for ART2, so the average price equals the
    // movement's new price.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS NUMERIC(9,2)) || '|' || CAST(PREZZOMEDIO AS NUMERIC(9,2)) "
                                 "FROM PROGMAG WHERE CODICE = 'ART2' AND MAGAZZINO = 1")),
              QStringLiteral("2.00|8.75"));
    EXPECT_EQ(log(), QStringLiteral("%1|DCAR1|%2|2|ImportoDaLavSuNote|1.20|3.75|%3|oggi|r|5").arg(f).arg(n).arg(utente))
        << log().toStdString();
}

TEST_F(ValoriMatchFinestra, ModificheRifiutateConStatusOSuRigaAbbinata)
{
    const QString conStatus = QStringLiteral("La fattura corrente ha uno status assegnato: per poter effettuare delle "
                                             "modifiche bisogna prima annullare lo status corrente");
    const QString abbinata = QStringLiteral("La riga corrente ha già delle informazioni di match");
    // Row 3 is matched before the window is opened and processed, so that the window reads it as
    // already matched.
    abbina(QStringLiteral("RIGHEDDTCAR"), n, 3, f, 1);
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    struct Caso {
        bool status;
        int nriga;
        QString messaggio;
    } casi[] = {{true, 1, conStatus}, {false, 3, abbinata}};
    for (const Caso& c : casi)
        for (bool lavorazione : {false, true}) {
            // The status is set on the window itself and not in the archive: 2 stands for an
            // assigned status, 0 for none.
            w.StatusFattura = c.status ? 2 : 0;
            ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, c.nriga));
            messaggi.clear();
            // SetUp gives neither row a serial, yet the message is the one on the status or the
            // match: those checks come before the one on the serial. Both commands must refuse
            // with the same text.
            if (lavorazione) w.ModificaValoreLavorazione();
            else w.ModificaImportoRiga();
            EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio}) << c.nriga << lavorazione;
        }
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOG_MATCH")), QStringLiteral("0"));
}

TEST_F(ValoriMatchFinestra, PrezzoUnitarioDellaRigaDiCarico)
{
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 1));
    QStringList visti;
    int aperti = 0;
    // The driver handles each dialog as it opens, so it must exist before the command that shows
    // one. The first opening is cancelled, the second confirms a price of 80. The ASSERT leaves
    // just the lambda, not the test.
    plat::ModalDriver drv([&](plat::Form& form) {
        auto* d = dynamic_cast<TMultivalDocForm*>(&form);
        ASSERT_NE(d, nullptr);
        ++aperti;
        visti << d->EditPrezzoScontato->text() + '|' + d->EditPrezzoUnitario->text();
        if (aperti == 1) {
            d->ButtonAnnulla->click();
            return;
        }
        d->EditPrezzoUnitario->setText(QStringLiteral("80"));
        d->ButtonAggiorna->click();
    });
    w.ModificaImportoRiga();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOG_MATCH")), QStringLiteral("0"));
    w.ModificaImportoRiga();
    // The second opening shows the same prices as the first, so the cancelled one left the row as
    // it was.
    EXPECT_EQ(visti, (QStringList{QStringLiteral("54|75,00"), QStringLiteral("54|75,00")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    // The amount from the stored row, the note's total from its rows.
    EXPECT_EQ(val(QStringLiteral("SELECT PREZZOUNITARIO || '|' || IMPORTO FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 "
                                 "AND NRIGA = 1").arg(n)),
              QStringLiteral("80.0000|230.4000"));
    // The new row amount is 80 x 0,72 x 4 = 230,4; with 2 x 1 from row 2 and 50 from row 3 the
    // note comes to 282,4.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDTCAR WHERE ID = %1").arg(n)), 282.4);
    EXPECT_EQ(log(), QStringLiteral("%1|DCAR1|%2|1|ImportoDaRigaDoc|54.00|80.00|%3|oggi|r|5").arg(f).arg(n).arg(utente))
        << log().toStdString();

    // A row without an article.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET CODICEARTICOLO = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(n));
    rinfresca();
    w.AggiornaGriglie();
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 3));
    w.ModificaImportoRiga();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La riga corrente non ha un articolo di riferimento")});
    // The count stays at the two earlier openings: a row without an article is refused before the
    // dialog is shown.
    EXPECT_EQ(aperti, 2);
}

// The incoming-note row with its stock movement: the new price reaches the
// movement, and the article's progressives are those of a fresh
// recalculation of its movements.
TEST_F(ValoriMatchFinestra, PrezzoUnitarioDellaRigaConMovimento)
{
    // The causal adds to the stock and to the purchased quantity, and updates both the average and
    // the last purchase price; the new price can thus be seen in both figures.
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO, "
                       "AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ) VALUES ('CAR', 1, 1, '1', '1', '1')"));
    const QString mov = val(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE"));
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, "
                       "CODICEFORNITORE, RIFDATADOC) VALUES (%1, 1, 'CAR', '2024-07-05', 'ART1', 4, 75, '2000', '2024-07-05')")
            .arg(mov));
    // This reference ties the row to its stock movement. It is stored before the window opens, so
    // the row is loaded with it.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET RIFMOVMAG = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = 1").arg(mov).arg(n));
    // Reads the figures from the archive at each call, as one text, so that the state after the
    // command and the one after the separate recalculation can be compared directly.
    auto progressivi = [&] {
        return val(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS NUMERIC(9,2)) || '|' || CAST(PREZZOMEDIO AS NUMERIC(9,2)) "
                                  "|| '|' || CAST(ULTIMOPREZZOACQUISTO AS NUMERIC(9,2)) FROM PROGMAG WHERE CODICE = 'ART1' "
                                  "AND MAGAZZINO = 1 AND IDAPERTURA = 0"));
    };
    TMatchFattureForm& w = finestra(f);
    elabora(w, QStringLiteral("1"));
    ASSERT_TRUE(vaiColl(w, QStringLiteral("DCAR1"), n, 1));
    plat::ModalDriver drv([&](plat::Form& form) {
        auto* d = dynamic_cast<TMultivalDocForm*>(&form);
        ASSERT_NE(d, nullptr);
        d->EditPrezzoUnitario->setText(QStringLiteral("80"));
        d->ButtonAggiorna->click();
    });
    w.ModificaImportoRiga();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    // The movement takes the unit price before discounts, 80, and not the discounted 57,6.
    EXPECT_EQ(val(QStringLiteral("SELECT PREZZO FROM MOVMAG WHERE ID = %1").arg(mov)).toDouble(), 80.0);
    // The load of 4 counted at the new price.
    const QString dopo = progressivi();
    EXPECT_EQ(dopo, QStringLiteral("4.00|80.00|80.00"));
    // A recalculation of its own finds nothing to change.
    TDataModuleWarf* warf = dm().ModuloMagazzino;
    ASSERT_NE(warf, nullptr);
    QString messaggio;
    rinfresca();
    // The recalculation covers ART1 up to today and runs in the transaction passed to it; the
    // commit that follows closes it before the figures are read again.
    ASSERT_TRUE(warf->RicalcoloProgMagTr(QStringLiteral("1"), QStringLiteral("0"), QString(),
                                         plat::dateToStr(QDate::currentDate()), QStringLiteral("ART1"), QString(), messaggio,
                                         ctx()->IBTransaction1))
        << messaggio.toStdString();
    ctx()->IBTransaction1.commit();
    EXPECT_EQ(progressivi().toStdString(), dopo.toStdString());
    EXPECT_EQ(log().toStdString(),
              QStringLiteral("%1|DCAR1|%2|1|ImportoDaRigaDoc|54.00|80.00|%3|oggi|r|5").arg(f).arg(n).arg(utente).toStdString());
}

// Fixture for the deviation sheet: an invoice of four rows, C1 to C4, each of quantity 1 and
// priced 10 to 40. Each test adds the documents and the matches it needs, so that it decides which
// rows can enter the sheet.
class ScostamentiMatch : public ArchivioMatch {
protected:
    void SetUp() override
    {
        ArchivioMatch::SetUp();
        home.emplace();
        // The home folder is a temporary one, set before any window is opened, so that paths built
        // from it stay out of the user's own folder.
        qputenv("HOME", home->path().toUtf8());
        // The note's line is tied to warehouse 1, the one under which the sheet test stores the
        // average price of SC1.
        sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DCAR1'"));
        f = fattura();
        for (int r = 1; r <= 4; ++r)
            rigaFattura(true, f, r, QStringLiteral("C%1").arg(r), QStringLiteral("Riga"), 1, 10 * r);
    }
    // Sets the flag on the invoice row. The link on the document row is a separate step, made by
    // abbina, and the tests use both for a matched row.
    void saldata(int nriga)
    {
        sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = %1 AND NRIGA = %2").arg(f).arg(nriga));
    }
    std::optional<testing_support::TempFolder> home;
    qint64 f = 0;
};

TEST_F(ScostamentiMatch, RifiutiSenzaAbbinamentiConDDTDiCarico)
{
    // Counts the requests for a file name. It must stay at 0, since both refusals have to come
    // before the user is asked where to save.
    int scelte = 0;
    {
        TMatchFattureForm& w = finestra(f);
        w.ScegliFileScostamenti = [&](const QString&) {
            ++scelte;
            return QString();
        };
        w.ButtonExcel->click();
    }
    const qint64 o = ordine();
    rigaOrdine(o, 1, QStringLiteral("C1"), 1, 10);
    // An order row is a match, so the first refusal no longer applies; but it is not a load note,
    // which leads to the second message.
    abbina(QStringLiteral("RIGHEORDF"), o, 1, f, 1);
    saldata(1);
    TMatchFattureForm& w = finestra(f);
    w.ScegliFileScostamenti = [&](const QString&) {
        ++scelte;
        return QString();
    };
    w.ButtonExcel->click();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Nessuna riga fattura risulta abbinata ad un documento collegato: impossibile "
                                          "procedere con calcolo scostamenti"),
                           QStringLiteral("Nessuna riga fattura risulta abbinata ad un DDT di carico oppure sono presenti "
                                          "solo abbinamenti multipli: impossibile procedere con calcolo scostamenti")}));
    EXPECT_EQ(scelte, 0);
}

TEST_F(ScostamentiMatch, FoglioDelleRigheAbbinateUnoAUno)
{
    articolo(QStringLiteral("SC1"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("5"));
    articolo(QStringLiteral("SC2"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("8"));
    // This article exists just with variant X, while the note's row names VAR without one, so the
    // row stays out of the sheet. With invoice row 4 unmatched, 2 rows of 4 remain.
    articolo(QStringLiteral("VAR"), QStringLiteral("X"), QStringLiteral("PREZZOVENDITA"), QStringLiteral("9"));
    // SC1 alone is given an average price; the column of SC2 stays empty in the sheet.
    sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, PREZZOMEDIO) VALUES "
                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'SC1', '', 2.5)"));
    const qint64 n = nota(true, QStringLiteral("5"), QDate(2024, 7, 5));
    // 10 / 3 = 3,333 -> 3,33; quantity 0; an article with a variant only.
    riga(true, n, 1, QStringLiteral("SC1"), QStringLiteral("Uno"), 3, 1);
    // The percentages start from the rounded 3,33 and not from 10 / 3: the margin is 1,67 / 5 =
    // 33,4 and the mark-up 1,67 / 3,33 = 50,1502. The unrounded price would give 33,3333 and 50.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET IMPORTO = 10 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(n));
    riga(true, n, 2, QStringLiteral("SC2"), QStringLiteral("Due"), 0, 1);
    riga(true, n, 3, QStringLiteral("VAR"), QStringLiteral("Var"), 1, 1);
    for (int r = 1; r <= 3; ++r) {
        abbina(QStringLiteral("RIGHEDDTCAR"), n, r, f, r);
        saldata(r);
    }
    TMatchFattureForm& w = finestra(f);
    QString proposto;
    // The name chosen ends in .xlsx on purpose: the sheet is written as .xls, so the file is
    // looked for under the changed extension.
    const QString scelto = home->path() + QStringLiteral("/scostamenti.xlsx");
    w.ScegliFileScostamenti = [&](const QString& p) {
        proposto = p;
        return scelto;
    };
    w.ButtonExcel->click();
    // The notice about the rows left out does not stop the export: the file is still saved and the
    // second message follows.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Attenzione: scostamento calcolato solo su 2 righe di 4, in quanto o mancano "
                                          "abbinamenti, o ci sono abbinamenti particolari (es. multipli), o gli "
                                          "abbinamenti non sono con DDT di carico"),
                           QStringLiteral("File salvato")}));
    EXPECT_TRUE(proposto.endsWith(QStringLiteral(".xls")));
    const QString file = home->path() + QStringLiteral("/scostamenti.xls");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(testing_support::FoglioInCsv(file),
              QStringLiteral("\"CODICEARTICOLO\",\"DESCRIZIONE1\",\"PREZZO_VENDITA\",\"PREZZO_ACQUISTO\",\"PREZZO_MEDIO\","
                             "\"PERC_MARGINE\",\"PERC_RICARICO\"\n"
                             "\"SC1\",\"Descr SC1\",5,3.33,2.5,33.4,50.1502\n"
                             "\"SC2\",\"Descr SC2\",8,,,,\n"));
}

TEST(ScostamentiRiga, PrezziEPercentuali)
{
    // Joins the cells of one sheet row, with '-' for an empty one, so that a missing value stays
    // distinct from a 0. The average price is passed empty, hence the '-' in the fifth place
    // throughout.
    auto riga = [](double vendita, qint64 importo, qint64 quantita) {
        QStringList out;
        for (const QVariant& v : RigaScostamento(QStringLiteral("A"), QStringLiteral("D"), vendita, importo, quantita, QVariant()))
            out << (v.isNull() || !v.isValid() ? QStringLiteral("-") : v.toString());
        return out.join('|');
    };
    // 0,125 and 0,135 a unit: halves to the even cent.
    EXPECT_EQ(riga(1, 1250, 1000), QStringLiteral("A|D|1|0.12|-|88|733.3333"));
    // The amount over the quantity is again ten times the price: 1350 / 1000 gives 0,135, rounded
    // to 0,14. The margin is 0,86 / 1 = 86 and the mark-up 0,86 / 0,14 = 614,2857.
    EXPECT_EQ(riga(1, 1350, 1000), QStringLiteral("A|D|1|0.14|-|86|614.2857"));
    // A sale price of 0: no margin; a purchase price of 0: no mark-up.
    EXPECT_EQ(riga(0, 5000, 100), QStringLiteral("A|D|0|5|-|-|-100"));
    // A purchase price of 0 is a real price: the whole sale price is margin, 100 per cent, and
    // just the mark-up, which would divide by it, stays empty.
    EXPECT_EQ(riga(4, 0, 100), QStringLiteral("A|D|4|0|-|100|-"));
    // With a quantity of 0 there is no purchase price at all, so both percentages are empty too,
    // unlike the case above.
    EXPECT_EQ(riga(4, 5000, 0), QStringLiteral("A|D|4|-|-|-|-"));
}
