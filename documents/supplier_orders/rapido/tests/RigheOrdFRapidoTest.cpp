// The row pipeline of the quick rows of a supplier order, driven directly
// on a temporary company archive and price list: the article lookups and
// their messages, the article created from the price list inside the
// caller's transaction, the price by the priorities, the composition with
// the additional description, and the insert after the order's last row.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rapido/RigheOrdFRapido.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/RiversaListino.h"

using namespace warf;

// QString lives in the global namespace, so this overload must too: gtest finds it by
// argument-dependent lookup and prints a failed comparison as readable quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Order 0001 of today on OFA for supplier FS1 (price type 1, no usual VAT
// code); article G (supplier list price 22, discounts 3 and 2, net 15, VAT
// 22, code 2 "G2"); the purchase causal CAF; an empty supplier price list.
class RigheOrdFRapidoTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because every statement below runs on the archive it
        // prepares.
        ArchivioNote::SetUp();
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, TIPOPREZZO) VALUES ('FS1', 'Fornitore uno', '1')"));
        articolo(QStringLiteral("G"), QString(),
                 QStringLiteral("PREZZOLISTINOFORNITORE, SCONTO1, SCONTO2, PREZZOACQUISTONETTO, CODICE2"),
                 QStringLiteral("22, 3, 2, 15, 'G2'"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('CAF', 'Carico', 'F')"));
        // The path must be set before the first modulo(), which connects the context's second
        // database to it.
        listino = inst.companyFolder() + QStringLiteral("listino.fdb");
        testing_support::CreaListinoProva(listino);
        id = QString::number(ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0001"), QDate::currentDate(),
                                             QStringLiteral("FS1")));
    }
    void TearDown() override
    {
        // The data module works on a context it does not own, so it goes before the base class
        // takes the archive down.
        dm.reset();
        ArchivioNote::TearDown();
    }
    // The documents data module on a fresh context of the test user,
    // connected to the price list (settings are read by the objects made
    // after it).
    TDataModuleLert& modulo()
    {
        // The old module is destroyed before its context is asked for again. Lookups and price
        // objects built on it must not be used after this call.
        dm.reset();
        slot = contesto(utente);
        TTabXForm& ctx = **slot;
        if (!ctx.IBDatabase2.connected()) {
            ctx.IBDatabase2.databaseName = listino;
            ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
            ctx.IBDatabase2.connect();
        }
        // Ends a transaction left open on the context, so that the next reads start a new one and
        // see what the test has written since.
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();
        dm = std::make_unique<TDataModuleLert>(slot);
        return *dm;
    }
    // The caller's transaction: the row objects write in it and leave it open, so each test
    // commits or rolls back itself.
    plat::Transaction& principale() { return (*slot)->IBTransaction1; }
    void execListino(const QString& s) { testing_support::EseguiSuArchivioProva(listino, s); }
    // An empty codice2 is stored as NULL, not as an empty text. The supplier is fixed to FS1. The
    // two codes go into one arg() call, which fills %2 and %3 together, so the numeric places that
    // follow stay aligned. Codes are spliced in unescaped and must hold no quote.
    void rigaListino(int idRiga, const char* codice, double lordo, double netto, double sconto1, const char* codice2 = "")
    {
        execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, DESCRIZIONE, PRLISTINO, "
                                   "PRACQNETTO, SCONTO1) VALUES (%1, '%2', 'FS1', %3, 'Da listino', %4, %5, %6)")
                        .arg(idRiga)
                        .arg(QString::fromLatin1(codice),
                             *codice2 ? QStringLiteral("'%1'").arg(QString::fromLatin1(codice2)) : QStringLiteral("NULL"))
                        .arg(lordo)
                        .arg(netto)
                        .arg(sconto1));
    }
    // Records a purchase of G from FS1 dated giorniFa days back from the server's current date: 3
    // gives the day three days ago. The date is relative because the validity limit is counted in
    // days.
    void acquisto(double prezzo, int giorniFa)
    {
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, CODICEARTICOLO, MAGAZZINO, DATA, CAUSALE, CODICEFORNITORE, PREZZO) "
                           "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 'G', 1, DATEADD(-%1 DAY TO CURRENT_DATE), 'CAF', 'FS1', %2)")
                .arg(giorniFa)
                .arg(prezzo));
    }
    // A company setting, replacing any earlier value.
    void imposta(const QString& nome, const QString& testo)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, testo);
    }
    // The list must have at least three entries, since p[0] to p[2] are read unchecked; an empty
    // text is a value of its own. Call modulo() afterwards, or the new priorities are not picked
    // up.
    void priorita(const QStringList& p)
    {
        for (int i = 0; i < 3; ++i) imposta(QStringLiteral("AggancioOrdFPriorita%1").arg(i + 1), p[i]);
    }
    // The article G hooked by its code.
    TDatiArticoloOrdF articoloG()
    {
        // Needs a module from modulo(). The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value; the data is returned as a copy, so it outlives the local
        // lookup.
        TOrdF_AgganciaArticolo a(*dm);
        EXPECT_TRUE(a.AgganciaPerCodice(QStringLiteral("G"), QString()));
        return a.DatiArticolo;
    }
    QString righe()
    {
        // In SQL a NULL operand makes the whole concatenation NULL, and LIST skips NULLs, so
        // without the COALESCEs an incomplete row would vanish from the result. A row 5 of G
        // without quantity and amount reads "5:G:n:n".
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO, '-') || ':' || "
                                  "COALESCE(QUANTITAINCIFRE, 'n') || ':' || COALESCE(IMPORTO, 'n') AS R FROM RIGHEORDF "
                                  "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }

    QString listino, id;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    // Answers are queued before the call that asks, and the texts shown pile up until clear().
    plat::ScriptedMessages messaggi;
};

TEST_F(RigheOrdFRapidoTest, LookupsReportBlockedAndMissingArticles)
{
    // STATUS 1 is what makes an article blocked. B has an extension and C has none but carries a
    // second code, so each wording of the message can be reached.
    articolo(QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("STATUS"), QStringLiteral("1"));
    articolo(QStringLiteral("C"), QString(), QStringLiteral("STATUS, CODICE2"), QStringLiteral("1, 'C2'"));
    struct Caso {
        const char* nome;
        bool controllo;   // "ControlloTestoDoc1"
        // Each generic lambda has its own type; std::function lets them share one array.
        std::function<bool(TOrdF_AgganciaArticolo&)> cerca;
        bool esito;
        QString messaggio, codice;
    };
    // The result alone does not say whether an article was found. A blocked one returns false yet
    // leaves its code in DatiArticolo, and an unknown second code with the switch off returns true
    // with an empty code and no message.
    const Caso casi[] = {
        {"found", false, [](auto& a) { return a.AgganciaPerCodice(QStringLiteral("G"), QString()); }, true, QString(),
         QStringLiteral("G")},
        {"blocked with extension", false, [](auto& a) { return a.AgganciaPerCodice(QStringLiteral("B"), QStringLiteral("X")); },
         false, QStringLiteral("Articolo cod. \"B\" est. \"X\" bloccato"), QStringLiteral("B")},
        {"blocked", false, [](auto& a) { return a.AgganciaPerCodice(QStringLiteral("C"), QString()); }, false,
         QStringLiteral("Articolo \"C\" bloccato"), QStringLiteral("C")},
        {"missing, switch off", false, [](auto& a) { return a.AgganciaPerCodice(QStringLiteral("Z"), QString()); }, false,
         QString(), QString()},
        {"missing, switch on", true, [](auto& a) { return a.AgganciaPerCodice(QStringLiteral("Z"), QStringLiteral("1")); },
         false, QStringLiteral("Articolo cod. \"Z\" est. \"1\" inesistente"), QString()},
        {"code 2", false, [](auto& a) { return a.AgganciaPerCodice2(QStringLiteral("G2")); }, true, QString(),
         QStringLiteral("G")},
        {"code 2 blocked", false, [](auto& a) { return a.AgganciaPerCodice2(QStringLiteral("C2")); }, false,
         QStringLiteral("Articolo cod.2 \"C2\" bloccato"), QStringLiteral("C")},
        {"code 2 missing, switch off", false, [](auto& a) { return a.AgganciaPerCodice2(QStringLiteral("Q")); }, true,
         QString(), QString()},
        {"code 2 missing, switch on", true, [](auto& a) { return a.AgganciaPerCodice2(QStringLiteral("Q")); }, false,
         QStringLiteral("Articolo cod.2 \"Q\" inesistente"), QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The switch is written before modulo(), because the lookup made on the new module must
        // find it already stored.
        imposta(QStringLiteral("ControlloTestoDoc1"), c.controllo ? QStringLiteral("1") : QStringLiteral("0"));
        modulo();
        TOrdF_AgganciaArticolo a(*dm);
        EXPECT_EQ(c.cerca(a), c.esito);
        EXPECT_EQ(a.Messaggio, c.messaggio);
        EXPECT_EQ(a.DatiArticolo.Codice, c.codice);
    }
    // The data of a found article.
    TOrdF_AgganciaArticolo a(*dm);
    // This lookup runs on the module of the last case, with the switch still on; that makes no
    // difference for an article that exists.
    ASSERT_TRUE(a.AgganciaPerCodice(QStringLiteral("G"), QString()));
    EXPECT_EQ(a.DatiArticolo.Descrizione1, QStringLiteral("Descr G"));
    EXPECT_EQ(a.DatiArticolo.Udm, QStringLiteral("PZ"));
    EXPECT_EQ(a.DatiArticolo.CodIva, 22);
    EXPECT_DOUBLE_EQ(a.DatiArticolo.PrezzoListinoFornitore, 22);
    EXPECT_DOUBLE_EQ(a.DatiArticolo.Sconto2, 2);
    EXPECT_DOUBLE_EQ(a.DatiArticolo.PrezzoAcquistoNetto, 15);
}

TEST_F(RigheOrdFRapidoTest, AnArticleOnlyInThePriceListIsCreatedInsideTheCallersTransaction)
{
    rigaListino(7, "NUOVO", 30, 0, 0, "F-NUOVO");
    modulo();
    TOrdF_AgganciaArticolo a(*dm);
    // A second code that the price list does not hold either ends in false without asking the user
    // anything.
    EXPECT_FALSE(a.AgganciaDaListino(QStringLiteral("F-ALTRO"), QStringLiteral("FS1")));
    EXPECT_TRUE(messaggi.texts().isEmpty());
    const QString domanda =
        QStringLiteral("Attenzione: articolo NUOVO  non presente inanagrafica. Caricarlo in magazzino?");
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(a.AgganciaDaListino(QStringLiteral("F-NUOVO"), QStringLiteral("FS1")));
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    // Without this the refused question would still be in the list, and the check after the second
    // call would see it twice.
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(a.AgganciaDaListino(QStringLiteral("F-NUOVO"), QStringLiteral("FS1"))) << a.Messaggio.toStdString();
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    EXPECT_EQ(a.DatiArticolo.Codice, QStringLiteral("NUOVO"));
    // Not committed: the caller's rollback takes the article away with its rows.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'NUOVO'")), QStringLiteral("0"));
    // The same lookup object is used after the rollback and no longer finds the article, so
    // nothing of the creation is left behind.
    principale().rollback();
    EXPECT_FALSE(a.AgganciaPerCodice(QStringLiteral("NUOVO"), QString()));
}

TEST_F(RigheOrdFRapidoTest, PricesFollowThePriorities)
{
    // Three sources with three different results: the price list gives 20 with discount 5, the
    // last purchase 17 without discount, the article register 22 with discount 3. The price
    // therefore tells which source answered.
    rigaListino(1, "G", 20, 0, 5, "G2");
    acquisto(17, 3);
    struct Caso {
        QStringList priorita;
        double prezzo, sconto1;
    };
    // "1" stands for the last purchase and "2" for the register, while an empty or unknown value
    // such as "x" means the price list. The first source with a price wins: with "2", "1" the
    // purchase at 17 is not used.
    const Caso casi[] = {
        {{"1", "2", ""}, 17, 0},
        {{"2", "1", ""}, 22, 3},
        {{"", "1", "2"}, 20, 5},
        {{"x", "", ""}, 20, 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.priorita.join(QLatin1Char('|')).toStdString());
        priorita(c.priorita);
        modulo();
        TOrdF_ImportiRiga p(id, *dm);
        EXPECT_EQ(p.Fornitore, QStringLiteral("FS1"));
        EXPECT_TRUE(p.CalcolaImporti(articoloG(), 1));
        EXPECT_DOUBLE_EQ(p.Prezzo, c.prezzo);
        EXPECT_DOUBLE_EQ(p.Sconto1, c.sconto1);
    }
    // The list alone, three times, without a usable price: 0 and false.
    priorita({"", "", ""});
    execListino(QStringLiteral("UPDATE LISTINO SET PRLISTINO = 0, PRACQNETTO = 0"));
    modulo();
    {
        TOrdF_ImportiRiga p(id, *dm);
        EXPECT_FALSE(p.CalcolaImporti(articoloG(), 1));
        EXPECT_DOUBLE_EQ(p.Prezzo, 0);
    }
    // A list row without list price gives its net price without discounts.
    execListino(QStringLiteral("UPDATE LISTINO SET PRACQNETTO = 6.5"));
    {
        TOrdF_ImportiRiga p(id, *dm);
        EXPECT_TRUE(p.CalcolaImporti(articoloG(), 1));
        EXPECT_DOUBLE_EQ(p.Prezzo, 6.5);
        // The list row still holds discount 5; it is dropped because the price taken is already
        // the net one.
        EXPECT_DOUBLE_EQ(p.Sconto1, 0);
    }
    // A purchase older than the validity days is left out.
    sql(QStringLiteral("DELETE FROM MOVMAG"));
    // The purchase is 20 days old, so a limit of 15 days excludes it and one of 30 admits it. With
    // "1" in all three places no other source can supply a price in its stead.
    acquisto(12, 20);
    priorita({"1", "1", "1"});
    for (const auto& [giorni, trovato] : {std::pair{"15", false}, std::pair{"30", true}}) {
        SCOPED_TRACE(giorni);
        imposta(QStringLiteral("AggancioOrdFValiditaData"), QString::fromLatin1(giorni));
        modulo();
        TOrdF_ImportiRiga p(id, *dm);
        EXPECT_EQ(p.CalcolaImporti(articoloG(), 1), trovato);
        EXPECT_DOUBLE_EQ(p.Prezzo, trovato ? 12 : 0);
    }
}

TEST_F(RigheOrdFRapidoTest, PriceListReadsTakeTheFirstRowAndSeeLaterCommits)
{
    // Stored out of order: the row with the lower ID gives the price.
    rigaListino(9, "G", 30, 0, 0, "G2");
    rigaListino(4, "G", 25, 0, 2, "G2");
    priorita({"", "", ""});
    modulo();
    TOrdF_ImportiRiga p(id, *dm);
    EXPECT_TRUE(p.CalcolaImporti(articoloG(), 1));
    EXPECT_DOUBLE_EQ(p.Prezzo, 25);
    EXPECT_DOUBLE_EQ(p.Sconto1, 2);
    // A change committed in the price list meanwhile is read by the same import.
    execListino(QStringLiteral("UPDATE LISTINO SET PRLISTINO = 27 WHERE ID = 4"));
    // The second call on the same object gives 27 instead of 25, so the price must not be kept
    // from one call to the next.
    EXPECT_TRUE(p.CalcolaImporti(articoloG(), 1));
    EXPECT_DOUBLE_EQ(p.Prezzo, 27);
    // The list named twice without a price, then the register: the register answers.
    execListino(QStringLiteral("UPDATE LISTINO SET PRLISTINO = 0, PRACQNETTO = 0"));
    priorita({"", "", "2"});
    modulo();
    TOrdF_ImportiRiga q(id, *dm);
    EXPECT_TRUE(q.CalcolaImporti(articoloG(), 1));
    EXPECT_DOUBLE_EQ(q.Prezzo, 22);
    EXPECT_DOUBLE_EQ(q.Sconto1, 3);
}

TEST_F(RigheOrdFRapidoTest, CompositionAndInsertAfterTheLastRow)
{
    for (int n = 1; n <= 4; ++n) rigaOrdineFornitore(id.toLongLong(), n, QStringLiteral("G"), QStringLiteral("Riga"), 1, 10);
    // Leaves rows 1, 3 and 4: three rows, but 4 as the last number. Numbering by row count would
    // collide with row 4.
    sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    // The opening and closing tags differ in case on purpose and still match. Only the text
    // between them is carried over; "Nota prima" and "dopo" stay out.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = 'Nota\nprima <descragg>l''unico testo aggiunto, abbastanza lungo da "
                       "stare su due righe di cinquanta</Descragg> dopo' WHERE CODICE = 'G'"));
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    modulo();
    TOrdF_ImportiRiga p(id, *dm);
    TOrdF_ComponiRighe c(id, *dm);
    TOrdF_InserisciRighe w(id, *dm);
    EXPECT_EQ(w.UltimaRiga, 4);
    TListRigheOrdFRapido lista;
    p.Prezzo = 10;
    c.Componi(articoloG(), p, 0, lista);
    // One article row and two text rows. It is an ASSERT because the lines below index into the
    // list.
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Riga(0).CodIva, 22);
    EXPECT_EQ(lista.Riga(0).Codice2, QStringLiteral("G2"));
    EXPECT_DOUBLE_EQ(lista.Riga(0).Quantita, 0);
    EXPECT_EQ(lista.Riga(1).Note, QStringLiteral("<DESC. AGG.>"));
    EXPECT_TRUE(lista.Riga(1).CodiceArticolo.isEmpty());
    // Lines break between words: the first one ends at "stare" with 49 characters, as adding " su"
    // would make 52.
    EXPECT_LE(lista.Riga(1).Descrizione.size(), 50);
    w.InserisciLista(lista);
    // The three new rows take 5, 6 and 7; the gap at 2 is not filled.
    EXPECT_EQ(w.UltimaRiga, 7);
    // The insert does not commit, and righe() sees the rows only after this.
    principale().commit();
    // Quantity 0 without "Qta1Auto": no quantity and no amount.
    EXPECT_EQ(righe(), QStringLiteral("1:G:1.0000:10.0000,3:G:1.0000:10.0000,4:G:1.0000:10.0000,5:G:n:n,6:-:n:n,7:-:n:n"));
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = 6").arg(id)),
              QString::fromUtf8("l´unico testo aggiunto, abbastanza lungo da stare"));
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = 7").arg(id)),
              QStringLiteral("<DESC. AGG.>"));

    // One tag alone adds nothing; the supplier's usual VAT code wins; "Qta1Auto" gives 1.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = 'solo <DESCRAGG> aperto' WHERE CODICE = 'G'"));
    sql(QStringLiteral("UPDATE FORNITO SET CODIVAABITUALE = '4' WHERE CODICE = 'FS1'"));
    imposta(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    modulo();
    TOrdF_ComponiRighe c2(id, *dm);
    TOrdF_ImportiRiga p2(id, *dm);
    // The list still passed in from the first composition comes out with a single row, so nothing
    // of the earlier content remains.
    c2.Componi(articoloG(), p2, 0, lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Riga(0).CodIva, 4);
    EXPECT_DOUBLE_EQ(lista.Riga(0).Quantita, 1);
}

TEST_F(RigheOrdFRapidoTest, AFailedInsertRaisesItsTextAndKeepsTheNumbering)
{
    sql(QStringLiteral("CREATE EXCEPTION RIGA_PROVA 'riga rifiutata'"));
    // Refuses only the description "NO", so the same object can fail once and then succeed.
    sql(QStringLiteral("CREATE TRIGGER RIGHEORDF_PROVA FOR RIGHEORDF BEFORE INSERT AS BEGIN "
                       "IF (NEW.DESCRIZIONE = 'NO') THEN EXCEPTION RIGA_PROVA; END"));
    modulo();
    TOrdF_InserisciRighe w(id, *dm);
    TRigaOrdFRapido r;
    r.Descrizione = QStringLiteral("NO");
    try {
        w.InserisciRiga(r);
        // Reached only if the insert did not throw; without it a missing error would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ErroreDocumento& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Inserimento riga fallito:\r"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("riga rifiutata"))) << e.text().toStdString();
    }
    // The number advances only once the insert has succeeded. The order is empty, so it stays 0
    // and the next row becomes 1, without a gap.
    EXPECT_EQ(w.UltimaRiga, 0);
    r.Descrizione = QStringLiteral("SI");
    w.InserisciRiga(r);
    EXPECT_EQ(w.UltimaRiga, 1);
}

} // namespace
