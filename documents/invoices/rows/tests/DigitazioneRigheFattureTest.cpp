// Typing the rows of an invoice on a real archive with the rows editor
// shown: the article hook's price rules on sales and purchase rows, the
// row amount and the two discount commands, leaving the quantity (band
// proposal, sales unit, free goods), chains and linked articles, the Enter
// sequence and the field events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <functional>

#include "documents/core/lookup/DispCatena.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "testing/documents/RisposteInput.h"
#include "framework/db/Schema.h"
#include "warehouse/data/Prezzi.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Expected texts hold accented letters, as in "non è" or "quantità". Decoding the literals as
// UTF-8 keeps each of them one character, where fromLatin1 would turn it into two and the
// comparison would fail.
QString q(const char* s) { return QString::fromUtf8(s); }

using Risposte = testing_support::RisposteInput;

// The helpers share two things: the id of the invoice in use and the current row of the frame's
// dataset. A test writes settings, articles and rows with SQL first, then opens the frame, then
// types and checks. The helpers that type or read work on whatever row is current, so moving the
// dataset changes what they touch.
class DigitazioneFatture : public testing_support::RigheFattureProva {
protected:
    // The rows of a new invoice of the mode, shown and active for typing.
    TFrameFattureTestoEdit& apriNuova(bool acquisto = false)
    {
        // The id is kept in the fixture so that a test can go on to update the header or insert
        // rows for this same invoice and reopen it with apriAttiva.
        id = testataFattura(acquisto);
        return apriAttiva(acquisto);
    }
    // Opens the invoice already in id, so rows written to RIGHE beforehand are there to work on.
    // The caller has to pass the same kind, sale or purchase, that the header was created with.
    // Opening again also starts a scenario afresh.
    TFrameFattureTestoEdit& apriAttiva(bool acquisto = false)
    {
        apri(id, acquisto);
        // Qt gives keyboard focus to widgets of the active window only, and the activation arrives
        // through the event loop. Without the processEvents call a following setFocus or key press
        // could come too early.
        frame->activateWindow();
        QApplication::processEvents();
        return *frame;
    }
    // A company setting replacing the one before (of the user with `utenteRiga`).
    void regola(const QString& nome, const QString& testo, int utenteRiga = 0)
    {
        // The delete goes by name alone, so it removes the setting for whichever user held it.
        // Tests that loop over cases can then call this repeatedly and never leave two values of
        // one setting side by side.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, testo, utenteRiga);
    }
    // The band procedures and their tables.
    void procedurePrezzi()
    {
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        inst.applyCompanySchema(s);
    }
    // Customer 1000 on band 3 (list 70).
    void fasce()
    {
        // The procedures come first because they bring the band tables with them, and the insert
        // into FASCESCDT below needs its table. No price is set here: a test adds prices and
        // discounts to list 70 with prezzoLista and scontiLista.
        procedurePrezzi();
        impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
        sql(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '3' WHERE CODICE = '1000'"));
        sql(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 70, 1)"));
    }
    // The net price of an article in a list, and the list's discount condition.
    void prezzoLista(int lista, const QString& codice, const QString& estensione, double prezzo)
    {
        // An article without extension is stored under '0', not under an empty text. The price
        // goes in through arg(double), which writes a decimal point whatever the locale, so 4.75
        // stays valid SQL while the screen shows 4,75.
        sql(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (%1, '%2', '%3', %4)")
                .arg(lista)
                .arg(codice, estensione.isEmpty() ? QStringLiteral("0") : estensione)
                .arg(prezzo));
    }
    // The condition belongs to the list as a whole, with no article code in it. The call only adds
    // a row, so a test that wants another condition for the same list empties LISTSCDTSCO first.
    void scontiLista(int lista, double s1, double s2, double s3, double provvigione = 0)
    {
        sql(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, PROVVIGIONE) VALUES "
                           "(%1, %2, %3, %4, %5)")
                .arg(lista)
                .arg(s1)
                .arg(s2)
                .arg(s3)
                .arg(provvigione));
    }
    // A new row whose fields the user typed: code, extension, then the
    // further columns; the hook not run yet.
    void nuova(const QString& codice, const QString& estensione = QString(),
               std::initializer_list<std::pair<const char*, QString>> valori = {})
    {
        // The row must exist before any column is set, since imposta writes to the current row.
        // The values then go in as the user would type them, in the order listed and with a
        // decimal comma where there is one, as in "4,75". Being typed before the hook, they show
        // what aggancia replaces and what it leaves.
        frame->NuovaRiga();
        imposta("CODICEARTICOLO", codice);
        if (!estensione.isEmpty()) imposta("ESTENSIONECODICE", estensione);
        for (const auto& [c, v] : valori) imposta(c, v);
    }
    void imposta(const char* colonna, const QString& v)
    {
        // A row already being typed is simply continued. Only a row at rest, such as one just
        // posted or moved to, is put into edit first.
        if (!t().isEditing()) t().edit();
        t().fieldByName(QString::fromLatin1(colonna)).setAsString(v);
    }
    // The hook gets the texts of the two editors, not the column values, so this also relies on
    // the editors following what imposta wrote into the dataset.
    bool aggancia() { return frame->AgganciaArticolo(frame->EditCodiceArticolo->text(), frame->EditEstCod->text()); }
    // A null column reads as an empty text, and Qt treats a null and an empty QString as equal. A
    // check against QString() therefore accepts both a null column and an empty one.
    QString corrente(const char* colonna)
    {
        const plat::Field& f = t().fieldByName(QString::fromLatin1(colonna));
        return f.isNull() ? QString() : f.asString();
    }
    // Code/quantity of every row.
    QStringList codici()
    {
        // Gives the order of the rows and their quantities in one list. A descriptive row stored
        // with quantity 0 reads "/0", and an article whose quantity was never filled reads "P/".
        // The extension is not part of the text.
        QStringList r;
        for (int i = 0; i < t().recordCount(); ++i) r << campo(i, "CODICEARTICOLO") + QLatin1Char('/') + campo(i, "QUANTITA");
        return r;
    }
    // Leaves the quantity field with the text given.
    void esciQuantita(const QString& quantita)
    {
        // The column is written first and the exit handler called directly, with no focus change
        // involved. What a test sees afterwards comes from the handler alone, and the keyboard
        // route is tested separately further down.
        imposta("QUANTITA", quantita);
        frame->EditQuantitaExit();
    }
    qint64 id = 0;
};

} // namespace

// ---------------------------------------------------------------- the hook

TEST_F(DigitazioneFatture, TheHookPricesRowsByTheInvoicesRules)
{
    // The register's discounts are never used on sales rows.
    articolo(QStringLiteral("L"), QString(), QStringLiteral("PREZZOLISTINOFORNITORE, SCONTO1"), QStringLiteral("4.2, 5"));
    // N has both a net purchase price, 3.5, and a supplier list price, 4.2, so the price found on
    // the row tells which of the two the hook chose.
    articolo(QStringLiteral("N"), QString(), QStringLiteral("PREZZOACQUISTONETTO, PREZZOLISTINOFORNITORE, CODICE2"),
             QStringLiteral("3.5, 4.2, 'N-F'"));
    // Each case names the price source that must win. A band price of "6.5" gives 6,5. A band
    // price of "0" still writes a price record, but one without a usable price, and the row then
    // takes the list price 4,2 and not the net price 3,5. With a null band the supplier bands are
    // switched off and the purchase takes 3,5.
    struct Caso {
        const char* nome;
        bool acquisto;
        const char* codice;
        const char* fasciaFornitore;   // the supplier's band price, null: no supplier bands
        const char* prezzo;
        const char* sconto;
    } casi[] = {
        {"sale without sale price: supplier list price", false, "L", nullptr, "4,2", "0"},
        {"purchase: net purchase price, discount untouched", true, "N", nullptr, "3,5", "7"},
        {"supplier band price", true, "N", "6.5", "6,5", "7"},
        {"supplier band without price: list price", true, "N", "0", "4,2", "7"},
    };
    // Has to run before the loop, because the first thing each round does is empty the band
    // tables.
    procedurePrezzi();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied in each round. Otherwise the 6.5 of the third case would still
        // stand in list 71 beside the 0 of the fourth, and band 5 would be tied to the list twice.
        sql(QStringLiteral("DELETE FROM LISTSCDTNET"));
        sql(QStringLiteral("DELETE FROM FASCESCDT"));
        regola(QStringLiteral("DocAbilitaFasceFornito"), c.fasciaFornitore ? QStringLiteral("1") : QStringLiteral("0"));
        if (c.fasciaFornitore) {
            sql(QStringLiteral("UPDATE FORNITO SET TIPOPREZZO = '5' WHERE CODICE = '2000'"));
            sql(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (5, 71, 1)"));
            prezzoLista(71, QString::fromLatin1(c.codice), QString(), QString::fromLatin1(c.fasciaFornitore).toDouble());
        }
        // The invoice is opened after the settings and band records of the case are written, so
        // the frame works under this case's rules and not those of the round before.
        apriNuova(c.acquisto);
        // The discount 7 is typed before the hook to see who wins. On the sale it becomes 0, which
        // is neither the typed 7 nor the 5 of article L, and on purchases it stays 7.
        nuova(QString::fromLatin1(c.codice), QString(), {{"SCONTO", QStringLiteral("7")}});
        ASSERT_TRUE(aggancia());
        EXPECT_EQ(corrente("PREZZOUNITARIO"), q(c.prezzo));
        EXPECT_EQ(corrente("SCONTO"), q(c.sconto));
        EXPECT_EQ(corrente("DESCRIZIONE"), QStringLiteral("Descr ") + QString::fromLatin1(c.codice));
        // Only purchase rows are checked for the supplier's code. It comes from CODICE2 of the
        // article, 'N-F' here.
        if (c.acquisto) EXPECT_EQ(corrente("CODICEARTICOLOCLIFOR"), QStringLiteral("N-F"));
    }
}

// Runs three stock levels against both kinds of invoice. On a sale 0 is refused while 0,01 and 2
// are accepted; on a purchase all three are refused, so stock makes no difference there.
TEST_F(DigitazioneFatture, ABlockedArticleIsSoldFromStockAndNeverBought)
{
    articolo(QStringLiteral("B"), QString(), QStringLiteral("STATUS"), QStringLiteral("'1'"));
    // Stock is kept to two decimals: 0,01 is the least that sells.
    for (const double giacenza : {0.0, 0.01, 2.0}) {
        // The stock record is replaced, not added to, so the quantity present is exactly the one
        // of this round.
        sql(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE = 'B'"));
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) "
                           "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'B', %1)")
                .arg(giacenza));
        for (const bool acquisto : {false, true}) {
            SCOPED_TRACE((QString::number(giacenza) + (acquisto ? " acquisto" : " vendita")).toStdString());
            apriNuova(acquisto);
            nuova(QStringLiteral("B"));
            messaggi.clear();
            // The one rule behind both checks below: a blocked article is taken when the row is a
            // sale and there is stock. Where it is taken no message may appear, and where it is
            // refused exactly one must.
            const bool preso = !acquisto && giacenza > 0;
            EXPECT_EQ(aggancia(), preso);
            EXPECT_EQ(messaggi.texts(), preso ? QStringList{} : QStringList{QStringLiteral("Articolo bloccato")});
            // A refusal does not wipe what was typed, so the user can see and correct the code.
            EXPECT_EQ(corrente("CODICEARTICOLO"), QStringLiteral("B")) << "the code stays";
        }
    }
}

// Three fall-back rules in one test: the exemption code of the invoice, the automatic quantity 1
// and the commission of the agent. The first part runs without price bands, and the second
// switches them on, since the commission under test comes from the list's condition.
TEST_F(DigitazioneFatture, ExemptionQuantityOneAndTheCommissionFallBack)
{
    // An exempt invoice puts its exemption code on every hooked row.
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("8"));
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    articolo(QStringLiteral("V"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("9"));
    id = testataFattura(false);
    // The protocol on the header is what makes this invoice exempt. It is written before the frame
    // opens, so the opened invoice already carries it when the first row is hooked.
    sql(QStringLiteral("UPDATE FATTURE SET PROTOCOLLOESAGENZIAENTRATE = 'P-1' WHERE ID = %1").arg(id));
    apriAttiva();
    // Two rounds, because the exemption has to reach later rows too and not just the first one
    // hooked after opening.
    for (int i = 0; i < 2; ++i) {
        nuova(QStringLiteral("V"), QString(), {{"QUANTITA", QStringLiteral("5")}});
        ASSERT_TRUE(aggancia());
        EXPECT_EQ(corrente("CODIVA"), QStringLiteral("8"));
        EXPECT_EQ(corrente("QUANTITA"), QStringLiteral("1")) << "an unlocked row takes 1 over the typed 5";
        EXPECT_EQ(corrente("PREZZOUNITARIO"), QStringLiteral("9"));
        // Posting stores the row, so the next round starts from a finished one and not from a row
        // still being typed.
        t().post();
    }

    // A band commission of exactly 0,01 falls back to the agent's.
    fasce();
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE, PROVVIGIONE) VALUES ('A01', 'Rossi', 7)"));
    sql(QStringLiteral("UPDATE CLIENTI SET AGENTE = 'A01' WHERE CODICE = '1000'"));
    // The two values sit on either side of the rule. With 0.01 the row gets the 7 of agent A01,
    // while 0.02 is taken as a real commission and shows as 0,02.
    for (const auto& [provvigione, attesa] : {std::pair{0.01, "7"}, std::pair{0.02, "0,02"}}) {
        SCOPED_TRACE(provvigione);
        // List 70 must hold a single condition, or the commission of the round before would
        // compete with this one.
        sql(QStringLiteral("DELETE FROM LISTSCDTSCO"));
        scontiLista(70, 0, 0, 0, provvigione);
        apriNuova();
        nuova(QStringLiteral("V"));
        ASSERT_TRUE(aggancia());
        EXPECT_EQ(corrente("PERCPROVVIGIONE"), q(attesa));
        EXPECT_EQ(corrente("AGENTE"), QStringLiteral("A01")) << "the rows page is active";
    }
}

TEST_F(DigitazioneFatture, ArticleNotesBecomeDescriptiveRowsRightAfterTheArticlesRow)
{
    impostazione(QStringLiteral("AbilitaRiportoNoteArtFT"), QStringLiteral("1"));
    const QString parola = QStringLiteral("abcdefghi ");   // 10 characters
    // Eleven words of nine letters with a blank between them make 109 characters. At no more than
    // 50 characters a row that takes three rows: whole words fit five to a row, 49 characters, so
    // they split 5, 5 and 1.
    articolo(QStringLiteral("NT"), QString(), QStringLiteral("NOTE"), QLatin1Char('\'') + parola.repeated(11).trimmed() + QLatin1Char('\''));
    id = testataFattura(false);
    rigaFattura(false, id, 1, QString(), QStringLiteral("Dopo"), 0, 0);
    apriAttiva();
    // InserimentoRiga puts the new row before the current one, while NuovaRiga adds it at the end.
    // Standing on the first row places the article ahead of "Dopo", so the test can tell whether
    // the note rows land right after the article or at the end.
    t().first();
    frame->InserimentoRiga();
    imposta("CODICEARTICOLO", QStringLiteral("NT"));
    ASSERT_TRUE(aggancia());
    // One article row, three note rows and the row that was there before.
    ASSERT_EQ(t().recordCount(), 5);
    EXPECT_EQ(t().recNo(), 0) << "back on the article's row";
    EXPECT_EQ(campo(0, "CODICEARTICOLO"), QStringLiteral("NT"));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_LE(campo(r, "DESCRIZIONE").size(), 50);
        EXPECT_FALSE(campo(r, "DESCRIZIONE").isEmpty());
        EXPECT_EQ(campo(r, "NOTE"), QStringLiteral("<DESC. AGG.>"));
    }
    // The old row has moved from the first place to the last, which shows that the notes were
    // inserted and not appended.
    EXPECT_EQ(campo(4, "DESCRIZIONE"), QStringLiteral("Dopo"));
}

TEST_F(DigitazioneFatture, AFreedCodeAndALockedRowKeepTheirValues)
{
    articolo(QStringLiteral("V"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("9"));
    // Switched on so that keeping the quantity means something. On an ordinary row the hook would
    // write 1, but here 3 and later 2 must survive.
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    id = testataFattura(false);
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, PREZZOUNITARIO, SCONTO, "
                       "IMPORTO, CODIVA) VALUES (%1, 1, 'ART1', 3, 12, 10, 32.4, 4)")
            .arg(id));
    apriAttiva();
    // A freed code: the new article's description, the row's values.
    frame->LiberaCodiceArticolo();
    // The flag is already up before the new code is typed, and the hook that follows leaves the
    // row's values in place.
    EXPECT_TRUE(frame->MantieniValoriRiga);
    imposta("CODICEARTICOLO", QStringLiteral("V"));
    ASSERT_TRUE(aggancia());
    EXPECT_EQ(corrente("DESCRIZIONE"), QStringLiteral("Descr V"));
    // V would bring price 9 and the automatic quantity 1. The row holds on to its price 12,
    // discount 10, VAT code 4 and quantity 3, and of the new article only the code and the
    // description come in.
    EXPECT_EQ((QStringList{corrente("PREZZOUNITARIO"), corrente("SCONTO"), corrente("CODIVA"), corrente("QUANTITA")}),
              (QStringList{QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("3")}));
    t().post();

    // A locked row keeps its non-zero values and takes the empty ones.
    nuova(QStringLiteral("V"), QString(), {{"PREZZOUNITARIO", QStringLiteral("5")}, {"QUANTITA", QStringLiteral("2")}});
    // Making the extension editor read-only is enough for the hook to treat the row as locked. It
    // is set after nuova, once the new row is there, and before the hook runs.
    frame->EditEstCod->setReadOnly(true);
    ASSERT_TRUE(aggancia());
    EXPECT_EQ(corrente("PREZZOUNITARIO"), QStringLiteral("5"));
    EXPECT_EQ(corrente("QUANTITA"), QStringLiteral("2"));
    EXPECT_EQ(corrente("CODIVA"), QStringLiteral("22")) << "the article's code into the empty one";
}

// ---------------------------------------------------------------- amount and discount commands

TEST_F(DigitazioneFatture, TheRowAmountAndTheDiscountCommands)
{
    id = testataFattura(false);
    // A row with one discount in use: 100 less 30 % is 70. Its second place is still 0, so a
    // further discount has somewhere to go.
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, PREZZOUNITARIO, SCONTO, SCONTO2, "
                       "SCONTO3, IMPORTO) VALUES (%1, 1, 'ART1', 1, 100, 30, 0, 0, 70)")
            .arg(id));
    // A row with all three discounts in use: 100 × 0,5 × 0,8 × 0,9 = 36. There is no free place
    // left, which is the harder case for the command.
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, PREZZOUNITARIO, SCONTO, SCONTO2, "
                       "SCONTO3, IMPORTO) VALUES (%1, 2, 'ART1', 1, 100, 50, 20, 10, 36)")
            .arg(id));
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE, SCONTO) VALUES (%1, 3, 'Testo', 0)").arg(id));
    apriAttiva();
    {
        // Risposte answers the input box for as long as it lives, so each command gets a block and
        // an answer of its own. In titoli it records the title and the prompt that were shown,
        // joined by a bar.
        Risposte r({q("15")});
        frame->ButtonApplicaSconto->click();
        EXPECT_EQ(r.titoli, QStringList{q("Applica sconto|Inserire % di sconto")});
    }
    // The 15 goes into the first free discount of the row, here the second, and the amount becomes
    // 70 × 0,85 = 59,5.
    EXPECT_EQ((QStringList{campo(0, "SCONTO"), campo(0, "SCONTO2"), campo(0, "SCONTO3")}),
              (QStringList{QStringLiteral("30"), QStringLiteral("15"), QStringLiteral("0")}));
    // With no free place the 15 is merged into the third discount: 0,9 × 0,85 = 0,765, which is a
    // discount of 23,5 %. The amount of this row goes from 36 to 30,6.
    EXPECT_EQ(campo(1, "SCONTO3"), q("23,5"));
    EXPECT_EQ(campo(0, "IMPORTO"), q("59,5"));
    EXPECT_EQ(campo(2, "SCONTO"), QStringLiteral("0")) << "a row without article is left alone";
    messaggi.clear();
    {
        // A word in place of a number must change no row. The total checked further down confirms
        // it, since it still counts 59,5 and 30,6.
        Risposte r({q("dieci")});
        frame->ButtonApplicaSconto->click();
    }
    EXPECT_EQ(messaggi.texts(), QStringList{q("Lo sconto inserito non è un valore numerico valido")});

    // Price 12, quantity 5, discounts 20 and 10.
    nuova(QString(), QString(),
          {{"PREZZOUNITARIO", QStringLiteral("12")}, {"QUANTITA", QStringLiteral("5")}, {"SCONTO", QStringLiteral("20")},
           {"SCONTO2", QStringLiteral("10")}});
    // 12 × 5 = 60, less 20 % is 48, less 10 % is 43,2. The discounts apply one after the other;
    // added up to 30 % they would give 42.
    frame->CalcolaImportoRiga();
    EXPECT_EQ(corrente("IMPORTO"), q("43,2"));
    // The total of the rows counts the one still being typed, with its fresh amount, although it
    // has not been posted.
    EXPECT_EQ(frame->LabelTotImp->text(), q("133,3")) << "59,5 + 30,6 + 43,2";
    EXPECT_EQ(frame->LabelTotDoc->text(), QStringLiteral("(Memorizza)"));

    // "Importo": the first discount that gives the typed amount.
    imposta("PREZZOUNITARIO", QStringLiteral("6"));
    // The second discount is cleared so that the first alone has to explain the amount. 6 × 5 =
    // 30, and 21 is 30 less 30 %, so the 20 typed earlier must give way to 30.
    imposta("SCONTO2", QStringLiteral("0"));
    {
        Risposte r({q("21")});
        frame->ButtonImporto->click();
        EXPECT_EQ(r.titoli, QStringList{q("Importo con calcolo sconto|Inserire importo scontato")});
    }
    EXPECT_EQ(corrente("SCONTO"), QStringLiteral("30"));
    EXPECT_EQ(corrente("IMPORTO"), QStringLiteral("21"));
    messaggi.clear();
    {
        Risposte r({q("abc")});
        frame->ButtonImporto->click();
    }
    EXPECT_EQ(messaggi.texts(), QStringList{q("Inserire un importo valido")});
    // The refused text leaves the discount worked out by the command before.
    EXPECT_EQ(corrente("SCONTO"), QStringLiteral("30"));
}

// ---------------------------------------------------------------- leaving the quantity

TEST_F(DigitazioneFatture, LeavingTheQuantityProposesTheBandPriceAndWarnsOnTheSalesUnit)
{
    fasce();
    articolo(QStringLiteral("C2"), QStringLiteral("M"), QStringLiteral("UNITADIVENDITA"), QStringLiteral("5"));
    // The price stands under extension M, so the proposal comes only if the extension takes part
    // in the search.
    prezzoLista(70, QStringLiteral("C2"), QStringLiteral("M"), 4.75);
    scontiLista(70, 5, 2, 0);
    apriNuova();
    // The row starts at 6, away from the band's 4,75. A row already at the band price would raise
    // no question, as the second exit below shows.
    nuova(QStringLiteral("C2"), QStringLiteral("M"), {{"PREZZOUNITARIO", QStringLiteral("6")}});
    messaggi.clear();
    // The answer is prepared before the exit because the question is asked inside it, and the
    // handler goes on to write price and discounts depending on the reply.
    messaggi.answer(plat::mrYes);
    esciQuantita(QStringLiteral("20"));
    // The single text also shows that 20, a multiple of the sales unit 5, brings no warning along
    // with the proposal.
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: per l'articolo C2 M viene proposto il prezzo 4,75 (sc1.: 5; "
                                              "sc2: 2; sc3: 0) a fronte della quantità 20.\r\nSostituire il prezzo?")});
    EXPECT_EQ((QStringList{corrente("PREZZOUNITARIO"), corrente("SCONTO"), corrente("SCONTO2")}),
              (QStringList{q("4,75"), QStringLiteral("5"), QStringLiteral("2")}));
    // 95 × 0,95 = 90,25 and × 0,98 = 88,445, which is rounded up to 88,45.
    EXPECT_EQ(corrente("IMPORTO"), q("88,45")) << "95 less 5 % and 2 %";
    messaggi.clear();
    esciQuantita(QStringLiteral("20"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << "the band price is the row's";

    // The sales unit on both kinds.
    const QString avviso = q("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (5)");
    for (const bool acquisto : {false, true}) {
        apriNuova(acquisto);
        // The row is typed at the band price on purpose. No price question can then mix with the
        // sales unit's warning, and the texts below are that warning or nothing.
        nuova(QStringLiteral("C2"), QStringLiteral("M"), {{"PREZZOUNITARIO", QStringLiteral("4,75")}});
        // 12 leaves 2 over after two units of 5 and is warned about; 15 is three full units. 7,5
        // is no multiple of 5 either, yet a quantity with decimals raises no warning.
        for (const auto& [quantita, avvisa] : {std::pair{"12", true}, std::pair{"15", false}, std::pair{"7,5", false}}) {
            SCOPED_TRACE(std::string(quantita) + (acquisto ? " acquisto" : " vendita"));
            messaggi.clear();
            esciQuantita(q(quantita));
            EXPECT_EQ(messaggi.texts(), avvisa ? QStringList{avviso} : QStringList{});
        }
    }
}

// The band price the hook read for a row answers that row's quantity exit
// on the same quantity; another quantity, and every new row, asks the
// band again: a price changed meanwhile applies from the next row.
TEST_F(DigitazioneFatture, TheHooksBandPriceAnswersTheRowsExitOnTheSameQuantity)
{
    fasce();
    articolo(QStringLiteral("C2"), QString());
    prezzoLista(70, QStringLiteral("C2"), QString(), 4.75);
    // Changes the list in the archive behind an open row. A reading kept from the hook and a fresh
    // one then give different prices, 4,75 and 5,5, which makes it visible which of the two was
    // used.
    auto nuovoPrezzo = [&](double p) {
        sql(QStringLiteral("UPDATE LISTSCDTNET SET PREZZO = %1 WHERE IDLISTSC = 70 AND CODICEARTICOLO = 'C2'").arg(p));
    };
    apriNuova();
    // The hook runs with the quantity empty, and that counts as 1: leaving the field empty or with
    // 1 uses the price already read, 4,75, and says nothing. Quantity 2 asks the band again, finds
    // 5,5 and proposes it. The two blanks after C2 in the expected text come from the empty
    // extension between them.
    const struct {
        const char* caso;
        const char* quantita;
        double listino;   // the list's price once the row is hooked
        QStringList chiesto;
    } casi[] = {
        {"another quantity",
         "2",
         5.5,
         {q("Attenzione: per l'articolo C2  viene proposto il prezzo 5,5 (sc1.: 0; sc2: 0; sc3: 0) a fronte della "
            "quantità 2.\r\nSostituire il prezzo?")}},
        {"the quantity left empty", "", 5.5, {}},
        {"the same quantity", "1", 5.5, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The list goes back to 4,75 before each row is hooked and changes only afterwards, so all
        // the cases start from the same reading.
        nuovoPrezzo(4.75);
        nuova(QStringLiteral("C2"));
        ASSERT_TRUE(aggancia());
        EXPECT_EQ(corrente("PREZZOUNITARIO"), q("4,75"));
        nuovoPrezzo(c.listino);
        messaggi.clear();
        // The answer is No, so the row has to stay at 4,75 in each case, whether the question came
        // up or not.
        messaggi.answer(plat::mrNo);
        esciQuantita(q(c.quantita));
        EXPECT_EQ(messaggi.texts(), c.chiesto);
        EXPECT_EQ(corrente("PREZZOUNITARIO"), q("4,75"));
    }
    // A new row of the same article and quantity reads the new price.
    nuova(QStringLiteral("C2"));
    // The last round left the list at 5,5. The new row has the same article and the same empty
    // quantity, so finding 5,5 here shows that the reading of the row before is not carried over.
    ASSERT_TRUE(aggancia());
    EXPECT_EQ(corrente("PREZZOUNITARIO"), q("5,5"));
}

TEST_F(DigitazioneFatture, TheBandsFreeGoodsFollowTheArticlesRow)
{
    fasce();
    articolo(QStringLiteral("G"), QString());
    articolo(QStringLiteral("OMA"), QString());
    // The band price equals the 10 typed on the rows below, so the quantity exit has no price to
    // propose and only the gift is at work.
    prezzoLista(70, QStringLiteral("G"), QString(), 10);
    // Both arguments go into the statement as they are, so a code needs its own quotes, "'OMA'",
    // and NULL is passed without them. The table is emptied first so that one gift rule is in
    // force at a time.
    auto omaggio = [&](const char* codice, const char* multipli) {
        sql(QStringLiteral("DELETE FROM FASCESCOMA"));
        sql(QStringLiteral("INSERT INTO FASCESCOMA (IDFASCIA, CODICEARTICOLO, SOGLIA, CODICEOMAGGIO, QUANTITAOMAGGIO, "
                           "MULTIPLI) VALUES (3, 'G', 6, %1, 1, %2)")
                .arg(QString::fromLatin1(codice), QString::fromLatin1(multipli)));
    };
    // Threshold 6, one gift per threshold, at most 2 thresholds (-1: one).
    const struct {
        // Traced with threshold 6: 5 reaches none, 6 reaches one and gives 1, 13 holds two and
        // gives 2. 20 holds three but the limit of 2 caps the gift at 2, and with NULL the same 20
        // gives just 1.
        const char* multipli;
        const char* quantita;
        QStringList righe;
    } casi[] = {
        {"2", "5", {q("G/5")}},
        {"2", "6", {q("G/6"), q("OMA/1")}},
        {"2", "13", {q("G/13"), q("OMA/2")}},
        {"2", "20", {q("G/20"), q("OMA/2")}},
        {"NULL", "20", {q("G/20"), q("OMA/1")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.multipli) + " " + c.quantita);
        omaggio("'OMA'", c.multipli);
        apriNuova();
        nuova(QStringLiteral("G"), QString(), {{"PREZZOUNITARIO", QStringLiteral("10")}});
        esciQuantita(q(c.quantita));
        EXPECT_EQ(codici(), c.righe);
        // Inserting the gift must not move the user away: the current row is still the one whose
        // quantity was left.
        EXPECT_EQ(t().recNo(), 0);
        // The gift row carries a token price of 0,01 and not zero.
        if (c.righe.size() == 2) EXPECT_EQ(campo(1, "PREZZOUNITARIO"), q("0,01"));
    }

    // Lowered below the threshold: the gift row is named, not deleted.
    messaggi.clear();
    // Works on the invoice left open by the last case, with G/20 and its gift OMA/1. A quantity of
    // 4 is under the threshold of 6, so the gift has lost its ground.
    esciQuantita(QStringLiteral("4"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione: non ci sono più le condizioni per applicare l'omaggio OMA.\r"
                                              "Eliminare la riga 2")});
    // The new quantity is accepted and the gift stays until the user removes it. The message
    // counts rows from 1, so its "riga 2" is the row at index 1 here.
    EXPECT_EQ(codici(), (QStringList{q("G/4"), q("OMA/1")}));
    // An ordinary row after it: nothing to say.
    apriNuova();
    nuova(QStringLiteral("G"), QString(), {{"PREZZOUNITARIO", QStringLiteral("10")}});
    t().post();
    // ART1 is a plain article in the place where a gift would stand. The exit must not take it for
    // one and ask for its removal.
    nuova(QStringLiteral("ART1"));
    t().post();
    t().first();
    messaggi.clear();
    esciQuantita(QStringLiteral("4"));
    EXPECT_TRUE(messaggi.texts().isEmpty());

    // Without a gift code the gift is the article itself, and it is the
    // row the next exit updates.
    omaggio("NULL", "2");
    apriNuova();
    nuova(QStringLiteral("G"), QString(), {{"PREZZOUNITARIO", QStringLiteral("10")}});
    esciQuantita(QStringLiteral("13"));
    // 13 gives a gift of 2 and 20 is capped at 2 as well. Article and gift share the code G, so
    // the second exit has to recognise the row after it as its gift; otherwise a third row would
    // appear.
    esciQuantita(QStringLiteral("20"));
    EXPECT_EQ(codici(), (QStringList{q("G/20"), q("G/2")}));
}

TEST_F(DigitazioneFatture, AHandMadeGiftCancelsTheRowsPrice)
{
    impostazione(QStringLiteral("CodiceArticoloOmaggio"), QStringLiteral("OMG"));
    impostazione(QStringLiteral("CodiceIVAOmaggio"), QStringLiteral("4"));
    apriNuova();
    // With no row in the invoice there is nothing to make a gift of, and the command ends with the
    // message.
    frame->AggiungiOmaggio();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna riga nel testo")});

    // Quantity 5 at 8 less 10 % gives the 36 stored here. The article has an extension so that the
    // prompt and the description of the gift can be seen to include it.
    sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITA, "
                       "PREZZOUNITARIO, SCONTO, IMPORTO) VALUES (%1, 1, 'B2', 'XL', 5, 8, 10, 36)")
            .arg(id));
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Altra"), 1, 1);
    apriAttiva();
    // The command works on the current row. Standing on B2 makes that the article named in the
    // prompt, with ART1 as the row that must play no part.
    t().first();
    messaggi.clear();
    {
        Risposte r({q("x")});
        // A quantity that is no number ends the command with a message, and the count below shows
        // that no half-filled row was left behind.
        frame->AggiungiOmaggio();
        EXPECT_EQ(r.titoli, QStringList{q("Inserimento omaggio|Quantità omaggi per l'articolo B2 XL")});
    }
    EXPECT_EQ(messaggi.texts(), QStringList{q("Specificare una quantità numerica valida")});
    EXPECT_EQ(t().recordCount(), 2);
    {
        Risposte r({q("2")});
        frame->AggiungiOmaggio();
    }
    ASSERT_EQ(t().recordCount(), 3);
    EXPECT_EQ(t().recNo(), 2) << "the last row";
    // The gift has its own article and VAT code but takes over the price of the row with the sign
    // turned, and its discount. Two pieces at -8 less 10 % make -14,4, exactly what two of the
    // five cost on the original row.
    EXPECT_EQ((QStringList{corrente("CODICEARTICOLO"), corrente("QUANTITA"), corrente("PREZZOUNITARIO"),
                           corrente("SCONTO"), corrente("CODIVA"), corrente("DESCRIZIONE")}),
              (QStringList{QStringLiteral("OMG"), QStringLiteral("2"), QStringLiteral("-8"), QStringLiteral("10"),
                           QStringLiteral("4"), QStringLiteral("Omaggio su articolo B2 XL")}));
}

// ---------------------------------------------------------------- chains and linked articles

TEST_F(DigitazioneFatture, AnAcceptedChainFillsTheRowAndInsertsTheNextRightAfterIt)
{
    // ART1 has no stock; ART3 (10) and ART4 (5) follow it in the chain.
    for (const auto& [codice, livello] : {std::pair{"ART1", 1}, std::pair{"ART3", 2}, std::pair{"ART4", 3}})
        sql(QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, CODICEARTICOLO, ESTENSIONE, LIVELLO) VALUES (1, '%1', '0', %2)")
                .arg(QString::fromLatin1(codice))
                .arg(livello));
    // The stock records lose their extension while the chain lists the articles under '0'. The
    // quantities proposed below, 10 and 2, show that the two are still matched as the same
    // article.
    sql(QStringLiteral("UPDATE PROGMAG SET ESTENSIONE = NULL WHERE CODICE IN ('ART3', 'ART4')"));
    id = testataFattura(false);
    rigaFattura(false, id, 1, QString(), QStringLiteral("Prima"), 0, 0);
    rigaFattura(false, id, 2, QString(), QStringLiteral("Ultima"), 0, 0);
    // The counter shows how often a dialog opened, and scelta holds what to press in it. The
    // driver stays in place for the whole test while each scenario swaps the choice.
    int dialoghi = 0;
    std::function<void(TDispCatenaForm&)> scelta;
    // The callback gets the form that opened and presses its button, since a modal form would
    // otherwise hold the test up. The cast makes sure it is the chain's dialog; if it is not, the
    // ASSERT leaves the callback only, not the whole test.
    plat::ModalDriver drv([&](plat::Form& f) {
        auto* d = dynamic_cast<TDispCatenaForm*>(&f);
        ASSERT_NE(d, nullptr) << f.windowTitle().toStdString();
        ++dialoghi;
        scelta(*d);
    });
    // Reopening drops the rows a scenario added, so each one starts again from "Prima" and
    // "Ultima". Inserting while on index 1 puts the article between them, which shows whether the
    // further rows of the chain stay in the middle.
    auto articoloInMezzo = [&] {
        apriAttiva();
        t().moveTo(1);
        frame->InserimentoRiga();
        imposta("CODICEARTICOLO", QStringLiteral("ART1"));
        imposta("QUANTITA", QStringLiteral("12"));
    };

    scelta = [](TDispCatenaForm& d) { d.ButtonAccetta->click(); };
    articoloInMezzo();
    ASSERT_TRUE(aggancia());
    EXPECT_EQ(dialoghi, 1) << "the rows it writes open no dialog again";
    // Of the 12 asked, ART3 gives all its 10 and ART4 the remaining 2 of its 5. The typed row is
    // turned into the first of them and ART1 disappears.
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("/0"), q("ART3/10"), q("ART4/2"), QStringLiteral("/0")}));
    EXPECT_EQ(campo(2, "DESCRIZIONE"), QStringLiteral("Articolo quattro")) << "each row hooked";
    EXPECT_EQ(campo(3, "DESCRIZIONE"), QStringLiteral("Ultima"));

    // Forcing keeps the article as typed with its full 12, although it has no stock, and adds no
    // rows.
    scelta = [](TDispCatenaForm& d) { d.ButtonForza->click(); };
    articoloInMezzo();
    ASSERT_TRUE(aggancia());
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("/0"), q("ART1/12"), QStringLiteral("/0")})) << "the typed article stays";

    // Light chains: leaving the code unchanged opens nothing.
    impostazione(QStringLiteral("CateneLight"), QStringLiteral("1"));
    dialoghi = 0;
    articoloInMezzo();
    // Tells the sequence that the code was already ART1 when the field was entered. The code on
    // the row is the same, so the chain has no change to react to.
    frame->Sequenza()->RicordaValore(QStringLiteral("CODICEARTICOLO"), QStringLiteral("ART1"));
    EXPECT_FALSE(frame->AgganciaCatena());
    EXPECT_EQ(dialoghi, 0);
}

TEST_F(DigitazioneFatture, ALinkedArticleAsksOneWholeQuantityForBothRows)
{
    // CODICEARTCOLL names the article to be sold along with P. Hooking P then has to ask for a
    // quantity and add a row for ART4.
    articolo(QStringLiteral("P"), QString(), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'ART4'"));
    id = testataFattura(false);
    rigaFattura(false, id, 1, QString(), QStringLiteral("Dopo"), 0, 0);
    apriAttiva();
    t().first();
    frame->InserimentoRiga();
    imposta("CODICEARTICOLO", QStringLiteral("P"));
    {
        // 2,5 is a number but not a whole one, so it is refused with a message and the box comes
        // back; the 4 is then accepted. Both times the box proposes 1, so the refused text is not
        // offered again.
        Risposte r({q("2,5"), q("4")});
        ASSERT_TRUE(aggancia());
        EXPECT_EQ(r.viste, (QStringList{q("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità|1"),
                                        q("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità|1")}));
    }
    EXPECT_EQ(messaggi.texts(), QStringList{q("Si prega di inserire un valore numerico valido per la quantità")});
    // The one quantity goes to both rows, and the linked article stands right after its own, ahead
    // of "Dopo".
    EXPECT_EQ(codici(), (QStringList{q("P/4"), q("ART4/4"), QStringLiteral("/0")}));
    EXPECT_EQ(campo(1, "DESCRIZIONE"), QStringLiteral("Articolo quattro"));
    EXPECT_EQ(t().recNo(), 0) << "back on the article's row";

    // Cancelled: the row stays as it was, no row added.
    apriAttiva();
    t().first();
    frame->InserimentoRiga();
    imposta("CODICEARTICOLO", QStringLiteral("P"));
    {
        // With no answer given the input counts as cancelled. The hook still succeeds, because the
        // article itself is valid; only the quantity stays empty and ART4 is not added.
        Risposte r({});
        ASSERT_TRUE(aggancia());
    }
    t().post();
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("P/"), QStringLiteral("/0")}));
}

// ---------------------------------------------------------------- Enter sequence and field events

TEST_F(DigitazioneFatture, EnterWalksTheFixedOrderAndTabStaysPut)
{
    apriNuova();
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setFocus();
    // Enter with no code typed must neither move on nor run the hook, which would complain about a
    // missing article.
    tastiera_righe::Tasto(Qt::Key_Return);
    EXPECT_EQ(tastiera_righe::Fuoco(), QStringLiteral("EditCodiceArticolo")) << "Enter in an empty code does nothing";
    EXPECT_TRUE(messaggi.texts().isEmpty());

    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("ART1")));
    QStringList giro;
    // The thirteen steps run from the extension to the commission. The second Enter, i equal to 1,
    // is the one that leaves the extension, and only then does the row hold both parts the hook
    // needs.
    for (int i = 0; i < 13; ++i) {
        tastiera_righe::Tasto(Qt::Key_Return);
        giro << tastiera_righe::Fuoco();
        if (i == 1) EXPECT_EQ(corrente("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "hooked on leaving the extension";
    }
    EXPECT_EQ(giro, (QStringList{QStringLiteral("EditEstCod"), QStringLiteral("EditDescrizione"),
                                 QStringLiteral("EditUDM"), QStringLiteral("EditQuantita"), QStringLiteral("EditPrezzo"),
                                 QStringLiteral("EditSconto1"), QStringLiteral("EditSconto2"),
                                 QStringLiteral("EditSconto3"), QStringLiteral("EditImporto"),
                                 QStringLiteral("EditCodIVA"), QStringLiteral("EditDataConsegna"),
                                 QStringLiteral("ComboAgente"), QStringLiteral("EditPercProvvigione")}));
    tastiera_righe::Tasto(Qt::Key_Return);
    EXPECT_EQ(tastiera_righe::Fuoco(), QStringLiteral("MemoNote"));

    // "3.5" typed in the price.
    frame->EditPrezzo->setFocus();
    frame->EditPrezzo->selectAll();
    // The decimal point of the numeric keypad is accepted and shown as a comma.
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("3.5")));
    EXPECT_EQ(frame->EditPrezzo->text(), q("3,5"));

    // Tab runs the steps of a field marked for the hook, the focus stays.
    sql(QStringLiteral("INSERT INTO SEQINVIO (TIPOLINEA, CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, "
                       "NUOVORECORD, ABILITAECC) VALUES ('FT', 'CODICEARTICOLO', 'QUANTITA', '1', '0', '0')"));
    // The step was written straight to the archive, so the settings are read again before the
    // frame opens; the new invoice then works with the company's sequence.
    rileggiImpostazioni();
    apriNuova();
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setFocus();
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("ART1")));
    // With the field marked for the hook, Tab decodes the article but stays in the code. Enter
    // afterwards follows the company's step and goes to the quantity, where the fixed order would
    // go to the extension.
    tastiera_righe::Tasto(Qt::Key_Tab);
    EXPECT_EQ(tastiera_righe::Fuoco(), QStringLiteral("EditCodiceArticolo"));
    EXPECT_EQ(corrente("DESCRIZIONE"), QStringLiteral("Articolo uno"));
    tastiera_righe::Tasto(Qt::Key_Return);
    EXPECT_EQ(tastiera_righe::Fuoco(), QStringLiteral("EditQuantita")) << "the company's target";
}

// Enter into a field holding a proposed value selects it: what the user
// types replaces it, and the row takes the typed value on leaving; also when
// the keys are typed at speed while the sales-unit warning of the quantity
// is open.
TEST_F(DigitazioneFatture, TypingOverAProposedValueReplacesIt)
{
    articolo(QStringLiteral("C2"), QStringLiteral("M"), QStringLiteral("UNITADIVENDITA"), QStringLiteral("5"));
    apriNuova();
    // 15 is a multiple of the sales unit and goes through quietly. 12 is not, so the warning opens
    // while the price is already being typed, and those keys must still reach the price.
    for (const auto& [quantita, riquadro] : {std::pair{"15", false}, std::pair{"12", true}}) {
        SCOPED_TRACE(quantita);
        nuova(QStringLiteral("C2"), QStringLiteral("M"), {{"PREZZOUNITARIO", q("23,2")}});
        // The row is stored with the price 23,2 before the typing starts, so that value is what
        // the price field proposes when it is entered.
        t().post();
        frame->EditQuantita->setFocus();
        frame->EditQuantita->selectAll();
        tastiera_righe::PrezzoSopraIlProposto(*frame->window(), *frame->EditPrezzo, QString::fromLatin1(quantita), riquadro,
                                              [this] { return corrente("PREZZOUNITARIO"); });
        EXPECT_EQ(tastiera_righe::Fuoco(), QStringLiteral("EditSconto1"));
        // Both amounts follow from the price 2,5 typed over 23,2: 15 × 2,5 = 37,5 and 12 × 2,5 =
        // 30. Had the old price stayed, 12 pieces would make 278,4.
        EXPECT_EQ(corrente("IMPORTO"), q(riquadro ? "30" : "37,5"));
    }

    // A price that is no number: refused, the row keeps 2,5, the focus stays.
    frame->EditPrezzo->setFocus();
    frame->EditPrezzo->selectAll();
    messaggi.clear();
    // This is the text that would arise if 2,50 were typed in front of 23,2 without replacing it.
    // Two commas make it no number.
    ASSERT_TRUE(tastiera_righe::Scrivi(q("2,5023,2")));
    tastiera_righe::Tasto(Qt::Key_Return);
    EXPECT_EQ(messaggi.texts(), QStringList{q("'2,5023,2' non è un valore numerico valido")});
    EXPECT_EQ(corrente("PREZZOUNITARIO"), q("2,5"));
    EXPECT_EQ(tastiera_righe::Fuoco(), QStringLiteral("EditPrezzo"));
    // The refused text is left selected, so the next typing replaces it whole. The step below
    // relies on this and types 2,5 with no selectAll.
    EXPECT_EQ(frame->EditPrezzo->selectedText(), q("2,5023,2"));

    // A discount above 100 would make the row's amount negative: refused
    // the same way, each of the three; 100 itself enters.
    ASSERT_TRUE(tastiera_righe::Scrivi(q("2,5")));
    tastiera_righe::Tasto(Qt::Key_Return);
    ASSERT_EQ(tastiera_righe::Fuoco(), QStringLiteral("EditSconto1"));
    for (QLineEdit* sconto : {frame->EditSconto1, frame->EditSconto2, frame->EditSconto3}) {
        SCOPED_TRACE(sconto->objectName().toStdString());
        sconto->setFocus();
        sconto->selectAll();
        messaggi.clear();
        ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("150")));
        tastiera_righe::Tasto(Qt::Key_Return);
        EXPECT_EQ(messaggi.texts(), QStringList{warf::kScontoOltreCento});
        EXPECT_EQ(tastiera_righe::Fuoco(), sconto->objectName());
        // 12 × 2,5 with no discount. The refused 150 has not touched the amount, not even for a
        // moment that the row would remember.
        EXPECT_EQ(corrente("IMPORTO"), q("30")) << "the amount as before";
        // Mended, the walk goes on.
        sconto->selectAll();
        // A 0 keeps the amount at 30, so the check in the next round starts from the same figure.
        ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("0")));
        tastiera_righe::Tasto(Qt::Key_Return);
    }
    frame->EditSconto1->setFocus();
    frame->EditSconto1->selectAll();
    messaggi.clear();
    // The limit itself is allowed: 100 % brings the row to zero, not below it.
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("100")));
    tastiera_righe::Tasto(Qt::Key_Return);
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(corrente("SCONTO"), q("100"));
}

// A code refused on a new row leaves no rate of the row before beside the
// VAT code field.
TEST_F(DigitazioneFatture, ARefusedCodeShowsNoRateOfThePreviousRow)
{
    regola(QStringLiteral("ControlloTestoDoc1"), QStringLiteral("1"));
    apriNuova();
    // What the field shows once the delayed decoding of the VAT code is done.
    auto mostrato = [this](const char* nome) {
        // Pending events run first, so that a decoding about to start has started its timer. The
        // text is read only once the timer has stopped; read sooner, it could still belong to the
        // row before.
        testing_support::ProcessaEventi();
        EXPECT_TRUE(testing_support::AttendiChe([this] { return !frame->TimerCodIVA->Attivo(); }));
        QWidget* w = frame->findChild<QWidget*>(QString::fromLatin1(nome));
        // A label that does not exist gives a text of its own, so a renamed widget makes the
        // checks for an empty label fail and not pass by chance.
        return w ? w->property("text").toString() : QStringLiteral("<manca>");
    };
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setFocus();
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("ART1")));
    tastiera_righe::Tasto(Qt::Key_Return);
    tastiera_righe::Tasto(Qt::Key_Return);
    // These two conditions make the test meaningful: the first row must really have a VAT code and
    // show its rate, or an empty label at the end would prove nothing.
    ASSERT_FALSE(corrente("CODIVA").isEmpty());
    ASSERT_FALSE(mostrato("StaticAliquota").isEmpty());
    t().post();
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setFocus();
    messaggi.clear();
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("NOPE")));
    // The first Enter goes from the code to the extension and the second leaves the extension,
    // which is when the hook runs and refuses NOPE.
    tastiera_righe::Tasto(Qt::Key_Return);
    tastiera_righe::Tasto(Qt::Key_Return);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Articolo inesistente")});
    EXPECT_EQ(corrente("CODIVA"), QString());
    EXPECT_EQ(frame->EditCodIVA->text(), QString());
    // The column and the field being empty is not enough: the rate and the description beside them
    // are filled by the delayed decoding and have to be cleared as well.
    EXPECT_EQ(mostrato("StaticAliquota"), QString());
    EXPECT_EQ(mostrato("StaticDescrCodIVA"), QString());
}

TEST_F(DigitazioneFatture, AStoredRowsCodeIsFrozenUnlessTheSettingOrAProFormaLineLiftsIt)
{
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, LINEAFTPROFORMA) "
                       "VALUES ('PRO', 'FT', 'FTV', 4, 1)"));
    // Either exception is enough to lift the lock. The cases switch on neither, then the setting
    // alone, then the line alone, so each is seen to work without the other.
    const struct {
        const char* nome;
        bool proforma;
        bool senzaBlocco;
        bool bloccato;
    } casi[] = {
        {"stored row", false, false, true},
        {"DisFreezeCodTestoDoc", false, true, false},
        {"pro-forma line", true, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Written for the user of the test, and written as "0" too, so the value of the round
        // before does not carry over.
        regola(QStringLiteral("DisFreezeCodTestoDoc"), c.senzaBlocco ? QStringLiteral("1") : QStringLiteral("0"), utente);
        id = testataFattura(false);
        // The line is put on the header before the frame opens, where LineaProforma is checked
        // right after.
        if (c.proforma) sql(QStringLiteral("UPDATE FATTURE SET LINEA = 'PRO' WHERE ID = %1").arg(id));
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
        rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 1, 10);
        apriAttiva();
        EXPECT_EQ(frame->LineaProforma, c.proforma);
        // Moving to the second row shows that the lock is worked out for a stored row reached by
        // moving, and not just for the one current on opening.
        t().moveTo(1);
        EXPECT_EQ(frame->EditCodiceArticolo->isReadOnly(), c.bloccato);
        // A new row takes a code.
        frame->NuovaRiga();
        EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
        // The empty new row is dropped, so nothing is left half typed when the next case opens its
        // invoice.
        t().cancel();
    }
}

// A new row after a hooked one goes from the row to the new one without
// the code fields shown locked and freed again in between; a lock changed
// by a held step shows once the hold ends.
TEST_F(DigitazioneFatture, TheCodeFieldsLookFollowsTheLockOnceAHeldStepEnds)
{
    articolo(QStringLiteral("ART2"), QString());
    id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    apriAttiva();
    // Counts how often the code field changes its look, since the palette is what sets a locked
    // field apart. Returning false lets the event go on to the field, so watching does not alter
    // what happens.
    struct Cambi : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::PaletteChange) ++n;
            return false;
        }
    } cambi;
    frame->EditCodiceArticolo->installEventFilter(&cambi);

    nuova(QStringLiteral("ART2"));
    ASSERT_TRUE(aggancia());
    ASSERT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    // Changes made while the row was hooked do not count; from here on only the step to the new
    // row is measured.
    cambi.n = 0;
    frame->NuovaRiga();
    EXPECT_EQ(cambi.n, 0) << "never shown locked between the rows";
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    // NuovaRiga has stored the hooked row by itself, with the quantity still empty.
    EXPECT_EQ(codici(), (QStringList{q("ART1/1"), q("ART2/")}));

    // The stored row: locked. Freed by a held step, its fields show it
    // freed once the hold ends, the columns at once.
    t().cancel();
    t().moveTo(0);
    ASSERT_TRUE(frame->EditCodiceArticolo->isReadOnly());
    {
        // The hold lasts as long as this object, so the closing brace of the block is what ends it
        // and lets the fields catch up.
        plat::ControlsHeld tenuti(t());
        frame->AbilitaEditazioneArticolo(true);
        EXPECT_FALSE(t().fieldByName(QStringLiteral("CODICEARTICOLO")).readOnly) << "the column at once";
        EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly()) << "the field as the hold began";
    }
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    EXPECT_EQ(frame->EditCodiceArticolo->text(), q("ART1"));
    frame->EditCodiceArticolo->removeEventFilter(&cambi);
}

TEST_F(DigitazioneFatture, AnAgentChangeKeepsACommissionAlreadySet)
{
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE, PROVVIGIONE) VALUES ('A01', 'Rossi', 7)"));
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE, PROVVIGIONE) VALUES ('A02', 'Verdi', 4)"));
    // The agents are inserted before the invoice is opened, so the combo boxes find them when they
    // are filled.
    apriNuova();
    // The code is looked up in one combo and its position used in the other, which relies on both
    // listing the agents in the same order. Qt emits activated only for a choice made by the user,
    // so after setCurrentIndex it is emitted by hand to run the row's handler.
    auto scegli = [&](const char* agente) {
        const int i = frame->ComboCodiceAgente->findText(QString::fromLatin1(agente));
        ASSERT_GE(i, 0);
        frame->ComboAgente->setCurrentIndex(i);
        emit frame->ComboAgente->activated(i);
    };
    frame->NuovaRiga();
    scegli("A01");
    EXPECT_EQ(corrente("AGENTE"), QStringLiteral("A01"));
    EXPECT_EQ(corrente("PERCPROVVIGIONE"), QStringLiteral("7")) << "an empty commission takes the agent's";
    // The agents have different commissions, 7 and 4, so keeping the first can be told from taking
    // the second.
    scegli("A02");
    EXPECT_EQ(corrente("PERCPROVVIGIONE"), QStringLiteral("7")) << "a commission already set stays";

    // Purchase rows never take the agent's commission.
    apriNuova(true);
    frame->NuovaRiga();
    // The same choice that would bring 4 to an empty commission on a sale leaves it empty here.
    scegli("A02");
    EXPECT_EQ(corrente("PERCPROVVIGIONE"), QString());
}
