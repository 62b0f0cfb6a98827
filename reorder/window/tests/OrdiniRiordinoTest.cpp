// Supplier orders from the reorder proposals on a document archive: one
// order per supplier or one for the preselected supplier, the price
// sources in their order, the destination from the supplier, the refusals
// before anything is written, and an order never left half stored.
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "reorder/data/SchemaRiordino.h"
#include "reorder/window/OrdiniRiordino.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/RiversaListino.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace warf;

namespace {

class OrdiniRiordino : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("ArchivioNote.Riordino"), [&] {
            Schema s;
            DichiaraSchemaRiordino(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('ORIO', 'ORDF', 'ORIOV', 4)"));
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                               "VALUES ('ORIOV', 'ORIO', 'Ordine da riordino', 'F', '1')"));
            // F1 with a first destination (empty postcode, blank province) and a
            // payment; F2 with its main address only.
            sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA, CODICEPAGAMENTO, "
                               "DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1) VALUES ('F1', 'Verdi Srl', "
                               "'Via Roma 1', '20100', 'Milano', 'MI', 'RB30', 'Magazzino Verdi', 'Via Po 2', '', 'Torino', "
                               "' ', 'Italia')"));
            sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA) VALUES ('F2', "
                               "'Neri Spa', 'Corso Como 3', '10100', 'Torino', 'TO')"));
            sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('CAR', 'Carico', 'F')"));
            sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('VEN', 'Vendita', 'C')"));
            // P1: in F1's price list. P2: bought from F1 ten days ago; its
            // master discount must not follow the purchase price. P3: a list
            // price below a cent, so the net purchase price; F1 lists it net.
            articolo(QStringLiteral("P1"), QString(), QStringLiteral("PREZZOLISTINOFORNITORE"), QStringLiteral("1"));
            articolo(QStringLiteral("P2"), QString(), QStringLiteral("PREZZOLISTINOFORNITORE, SCONTO1"),
                     QStringLiteral("8, 50"));
            articolo(QStringLiteral("P3"), QString(), QStringLiteral("PREZZOLISTINOFORNITORE, PREZZOACQUISTONETTO"),
                     QStringLiteral("0.005, 3"));
            movimento(QStringLiteral("CAR"), QStringLiteral("F1"), QStringLiteral("P2"), -10, 4.5);
            movimento(QStringLiteral("CAR"), QStringLiteral("F1"), QStringLiteral("P2"), -60, 7);
            movimento(QStringLiteral("VEN"), QStringLiteral("F1"), QStringLiteral("P2"), -1, 99);
            // Ordered: P1 3, P2 -2 (F1), P3 1 (F2). Left out: blocked, no supplier, 0.
            proposta(QStringLiteral("P1"), QStringLiteral("F1"), 3);
            proposta(QStringLiteral("P2"), QStringLiteral("F1"), -2);
            proposta(QStringLiteral("P3"), QStringLiteral("F2"), 1);
            proposta(QStringLiteral("PB"), QStringLiteral("F1"), 5, QStringLiteral("1"));
            proposta(QStringLiteral("PN"), QString(), 5);
            proposta(QStringLiteral("P0"), QStringLiteral("F2"), 0);
        });
        impostazione(QStringLiteral("AggancioOrdFPriorita1"), QStringLiteral("x"));   // default: price list
        impostazione(QStringLiteral("AggancioOrdFValiditaData"), QStringLiteral("30"));

        lis.databaseName = inst.companyFolder() + QStringLiteral("listino_ordini.fdb");
        lis.params = testing_support::ParametriArchivioProva();
        lis.create();
        Schema sl;
        DichiaraSchemaListinoFornitori(sl);
        applySchema(lis, sl);
        // Matched on the supplier's article code of the proposal.
        listino(QStringLiteral("1, 'P1', 'F1', 'F-P1', 10, 0, 10"));
        listino(QStringLiteral("2, 'P3', 'F1', 'F-P3', 0, 6, 0"));
        listino(QStringLiteral("3, 'P2', 'F1', 'ALTRO', 20, 0, 0"));
        dm = std::make_unique<TDataModuleWarf>(contesto(utente));
        TTabXForm* ctx = dm->Contesto();
        ctx->IBDatabase2.databaseName = lis.databaseName;
        ctx->IBDatabase2.params = lis.params;
        ctx->IBDatabase2.connect();
    }
    void TearDown() override
    {
        dm->Contesto()->IBDatabase2.disconnect();
        dm.reset();
        ArchivioNote::TearDown();
    }
    void movimento(const QString& causale, const QString& fornitore, const QString& codice, int giorni, double prezzo)
    {
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, DATA, CAUSALE, CODICEFORNITORE, CODICEARTICOLO, QUANTITA, PREZZO, "
                           "MAGAZZINO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), '%1', '%2', '%3', '%4', 1, %5, 1)")
                .arg(QDate::currentDate().addDays(giorni).toString(QStringLiteral("yyyy-MM-dd")), causale, fornitore,
                     codice)
                .arg(prezzo));
    }
    void proposta(const QString& codice, const QString& fornitore, double quantita,
                  const QString& bloccato = QStringLiteral("0"))
    {
        sql(QStringLiteral("INSERT INTO RIORDIN (CODICE, DESCRIZIONE, CODICEARTICOLO2, CODICEFORNITORE, "
                           "PROPOSTARIORDINO, BLOCCATO) VALUES ('%1', 'Proposta %1', 'F-%1', %2, %3, '%4')")
                .arg(codice, fornitore.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + fornitore + QLatin1Char('\''))
                .arg(quantita)
                .arg(bloccato));
    }
    // A price-list row: ID, code, supplier, supplier's code, list price, net
    // price, discount 1 (or the columns named).
    void listino(const QString& valori,
                 const QString& colonne = QStringLiteral("ID, CODICE, CODICEFORN, CODICEART2, PRLISTINO, PRACQNETTO, SCONTO1"))
    {
        plat::Transaction t(&lis);
        t.start();
        plat::Statement st(&lis, &t);
        st.setSql(QStringLiteral("INSERT INTO LISTINO (") + colonne + QStringLiteral(") VALUES (") + valori + QLatin1Char(')'));
        st.execQuery();
        st.close();
        t.commit();
    }
    int crea(bool preselezionato, const QString& fornitore = QString(), std::function<bool(int)> dopo = {})
    {
        // A fresh snapshot: the fixture's statements are seen.
        TTabXForm* ctx = dm->Contesto();
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        TOrdiniRiordino o(*dm, nullptr);
        o.DopoRiga = std::move(dopo);
        return o.Crea({preselezionato, fornitore, QDate::currentDate()});
    }
    // A decimal column as its shortest text ("4.5", "-2", "0").
    static QString n(const QString& colonna)
    {
        return QStringLiteral("TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(%1 AS VARCHAR(40))))").arg(colonna);
    }
    // The orders of the run, one line each: supplier, destination, payment,
    // transport, total, then the rows as "n:code:supplier code:qty*price-disc=amount".
    QString ordini()
    {
        const QString riga = QStringLiteral("B.NRIGA || ':' || B.CODICEARTICOLO || ':' || COALESCE(B.CODICEARTICOLOCLIFOR, '') "
                                            "|| ':' || %1 || '*' || %2 || '-' || %3 || '=' || %4")
                                 .arg(n(QStringLiteral("B.QUANTITAINCIFRE")), n(QStringLiteral("B.PREZZOUNITARIO")),
                                      n(QStringLiteral("B.SCONTO")), n(QStringLiteral("B.IMPORTO")));
        return val(QStringLiteral(
                       "SELECT LIST(O, ' | ') FROM (SELECT A.CODICECLIENTE || ' ' || COALESCE(A.RAGSOCDEST, '-') || '/' || "
                       "COALESCE(A.INDIRIZZODEST, '-') || '/' || COALESCE(A.CAPDEST, '-') || '/' || COALESCE(A.CITTADEST, '-') || "
                       "'/' || COALESCE(A.PROVINCIADEST, '-') || '/' || COALESCE(A.NAZIONEDEST, '-') || ' ' || "
                       "COALESCE(A.CODICEPAGAMENTO, '-') || ' ' || A.TRASPORTOACURA || ' ' || %1 || ' [' || "
                       "(SELECT LIST(R, ' ') FROM (SELECT %2 AS R FROM RIGHEORDF B WHERE B.CODICEDOCUMENTO = A.ID "
                       "ORDER BY B.NRIGA)) || ']' AS O FROM ORDF A WHERE A.TIPODOCUMENTO = 'ORIOV' ORDER BY A.ID)")
                       .arg(n(QStringLiteral("A.TOTALEIMPONIBILE")), riga));
    }
    // No orders of the run, the two settings, and the proposals unblocked
    // but for PB.
    void riparti()
    {
        sql(QStringLiteral("DELETE FROM RIGHEORDF"));
        sql(QStringLiteral("DELETE FROM ORDF WHERE TIPODOCUMENTO = 'ORIOV'"));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('LineaRiordOrdF', 'TipoDocRiordOrdF')"));
        impostazione(QStringLiteral("LineaRiordOrdF"), QStringLiteral("ORIO"));
        impostazione(QStringLiteral("TipoDocRiordOrdF"), QStringLiteral("ORIOV"));
        sql(QStringLiteral("UPDATE RIORDIN SET BLOCCATO = '0' WHERE CODICE <> 'PB'"));
        messaggi.clear();
        messaggi.answer(plat::mrYes);
    }

    plat::Database lis;
    std::unique_ptr<TDataModuleWarf> dm;
    plat::ScriptedMessages messaggi;
};

TEST_F(OrdiniRiordino, OneOrderPerSupplierOrOneForThePreselectedSupplier)
{
    const QString f1 = QStringLiteral("F1 Magazzino Verdi/Via Po 2/-/Torino/-/Italia RB30 MITTENTE ");
    const QString f2 = QStringLiteral("F2 Neri Spa/Corso Como 3/10100/Torino/TO/- - MITTENTE ");
    struct Caso {
        bool preselezionato;
        int creati;
        QString atteso;
    } casi[] = {
        // P1 from F1's list with its discount, P2 bought within 30 days (no
        // discount), P3 of F2 from the master's net price.
        {false, 2,
         f1 + QStringLiteral("18 [1:P1:F-P1:3*10-10=27 2:P2:F-P2:-2*4.5-0=-9] | ") + f2 +
             QStringLiteral("3 [1:P3:F-P3:1*3-0=3]")},
        // Everything to F1, priced as F1 sells: P3 from its list's net price.
        {true, 1, f1 + QStringLiteral("24 [1:P1:F-P1:3*10-10=27 2:P2:F-P2:-2*4.5-0=-9 3:P3:F-P3:1*6-0=6]")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.preselezionato);
        riparti();
        EXPECT_EQ(crea(c.preselezionato, QStringLiteral("F1")), c.creati) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(ordini(), c.atteso);
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Creare gli ordini?"), QStringLiteral("Creazione effettuata")}));
    }
    // The proposals stay as they were: pressing again orders them again.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("6"));
}

// The run is one transaction: nothing of it is seen by others before its
// end, and its orders are numbered in turn after the line's last number,
// its own headers not yet committed included.
TEST_F(OrdiniRiordino, TheRunCommitsOnceAndNumbersItsOrdersInTurn)
{
    riparti();
    sql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO) VALUES "
                       "(GEN_ID(IDORDFCOUNTER, 1), 'ORIO', CURRENT_DATE, '0007', 'ORIOV')"));
    QString visti;
    EXPECT_EQ(crea(false, QString(),
                   [&](int fatte) {
                       if (fatte == 3)
                           visti = val(QStringLiteral("SELECT COUNT(*) FROM ORDF WHERE TIPODOCUMENTO = 'ORIOV'"));
                       return true;
                   }),
              2);
    EXPECT_EQ(visti, QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NDOCUMENTO || ':' || COALESCE(CODICECLIENTE, '-'), ' ') FROM "
                                 "(SELECT NDOCUMENTO, CODICECLIENTE FROM ORDF WHERE TIPODOCUMENTO = 'ORIOV' ORDER BY ID)")),
              QStringLiteral("0007:- 0008:F1 0009:F2"));
}

TEST_F(OrdiniRiordino, RefusalsComeBeforeAnythingIsWrittenAndAFailedOrderIsRemovedWhole)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool preselezionato;
        QString fornitore;
        std::function<bool(int)> dopo;
        QStringList messaggi;   // as shown, the error cut at its first line
        QString ordini;         // the suppliers of the orders stored
    } casi[] = {
        {"no line", [&] { sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'LineaRiordOrdF'")); }, false, {}, {},
         {QString::fromUtf8("Attenzione: è necessario impostare una linea ordini fornitori nella quale verranno creati "
                            "gli ordini")},
         {}},
        {"no type", [&] { sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'TipoDocRiordOrdF'")); }, false, {}, {},
         {QString::fromUtf8("Attenzione: è necessario impostare un tipo documento ordini fornitori nella quale "
                            "verranno creati gli ordini")},
         {}},
        {"preselected without a supplier", [] {}, true, QStringLiteral(" "), {},
         {QStringLiteral("Attenzione: nessun fornitore preselezionato. Calcolare un'interrogazione con un fornitore "
                         "prima di creare gli ordini per il fornitore preselezionato")},
         {}},
        {"nothing to order", [&] { sql(QStringLiteral("UPDATE RIORDIN SET BLOCCATO = '1'")); }, false, {}, {},
         {QStringLiteral("Creare gli ordini?"), QStringLiteral("Attenzione: nessun ordine da creare con i dati ottenuti")},
         {}},
        {"cancelled in the second order", [] {}, false, {}, [](int fatte) { return fatte < 3; },
         {QStringLiteral("Creare gli ordini?")}, QStringLiteral("F1")},
        {"a row failing in the second order",
         [&] {
             sql(QStringLiteral("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'"));
             sql(QStringLiteral("CREATE TRIGGER RIFIUTA_P3 FOR RIGHEORDF BEFORE INSERT AS BEGIN "
                                "IF (NEW.CODICEARTICOLO = 'P3') THEN EXCEPTION RIGA_RIFIUTATA; END"));
         },
         false, {}, {},
         {QStringLiteral("Creare gli ordini?"), QStringLiteral("Errore interno durante la creazione delle righe ordine")},
         QStringLiteral("F1")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        riparti();
        c.prepara();
        crea(c.preselezionato, c.fornitore, c.dopo);
        QStringList mostrati;
        for (const QString& t : messaggi.texts()) mostrati << t.section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(mostrati, c.messaggi);
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(COALESCE(CODICECLIENTE, '-')) FROM ORDF WHERE TIPODOCUMENTO = 'ORIOV'")), c.ordini);
        // The order stored is whole: its rows and its total.
        if (!c.ordini.isEmpty())
            EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || ' ' || %1 FROM ORDF A JOIN RIGHEORDF B "
                                         "ON B.CODICEDOCUMENTO = A.ID WHERE A.TIPODOCUMENTO = 'ORIOV'")
                              .arg(n(QStringLiteral("MAX(A.TOTALEIMPONIBILE)")))),
                      QStringLiteral("2 18"));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF B WHERE NOT EXISTS "
                                     "(SELECT 1 FROM ORDF A WHERE A.ID = B.CODICEDOCUMENTO)")),
                  QStringLiteral("0"));
    }
}

// The orders of the extended inquiry share the run and its price sources;
// only "RiordinoCodRiport" is not theirs.
TEST_F(OrdiniRiordino, TheExtendedOrdersTakeTheirOwnSettings)
{
    const QString f1 = QStringLiteral("F1 Magazzino Verdi/Via Po 2/-/Torino/-/Italia RB30 MITTENTE ");
    const QString f2 = QStringLiteral(" | F2 Neri Spa/Corso Como 3/10100/Torino/TO/- - MITTENTE ");
    struct Caso {
        const char* nome;
        bool estese;
        const char *codRiport, *priorita1, *validita;
        QString atteso;
    } casi[] = {
        // The second codes stay: P2 is not matched to F1's "ALTRO" list row.
        {"extended, supplier codes from the list asked", true, "1", "x", "30",
         f1 + QStringLiteral("18 [1:P1:F-P1:3*10-10=27 2:P2:F-P2:-2*4.5-0=-9]") + f2 + QStringLiteral("3 [1:P3:F-P3:1*3-0=3]")},
        {"standard, supplier codes from the list", false, "1", "x", "30",
         f1 + QStringLiteral("-13 [1:P1:F-P1:3*10-10=27 2:P2:ALTRO:-2*20-0=-40]") + f2 + QStringLiteral("3 [1:P3::1*3-0=3]")},
        // A source outside the three ends the search: price 0.
        {"extended, first source 7", true, "0", "7", "30",
         f1 + QStringLiteral("0 [1:P1:F-P1:3*0-0=0 2:P2:F-P2:-2*0-0=0]") + f2 + QStringLiteral("0 [1:P3:F-P3:1*0-0=0]")},
        // The purchase of ten days ago is older than 9 days: the master's price.
        {"extended, purchases of the last 9 days", true, "0", "x", "9",
         f1 + QStringLiteral("19 [1:P1:F-P1:3*10-10=27 2:P2:F-P2:-2*8-50=-8]") + f2 + QStringLiteral("3 [1:P3:F-P3:1*3-0=3]")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        riparti();
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('RiordinoCodRiport', 'AggancioOrdFPriorita1', "
                           "'AggancioOrdFValiditaData')"));
        impostazione(QStringLiteral("RiordinoCodRiport"), QString::fromLatin1(c.codRiport));
        impostazione(QStringLiteral("AggancioOrdFPriorita1"), QString::fromLatin1(c.priorita1));
        impostazione(QStringLiteral("AggancioOrdFValiditaData"), QString::fromLatin1(c.validita));
        TTabXForm* ctx = dm->Contesto();
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        TOrdiniRiordino o(*dm, nullptr);
        TOpzioniOrdiniRiordino opzioni = TOpzioniOrdiniRiordino::Estese();
        opzioni.CodiceDaListino = !c.estese;
        EXPECT_EQ(o.Crea(opzioni), 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(ordini(), c.atteso);
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Creare gli ordini?"), QStringLiteral("Creazione effettuata")}));
    }
}

// The price reads of an order answer, for each article, what one look-up
// of the article gives: the first price-list row by ID of the supplier,
// code, extension (none only matching none) and supplier's code, that row
// alone deciding; the newest purchase by date, then ID.
TEST_F(OrdiniRiordino, ThePriceReadsOfAnOrderAnswerAsEachLookUp)
{
    auto riga = [&](const char* valori) {
        listino(QString::fromLatin1(valori),
                QStringLiteral("ID, CODICE, ESTENSIONE, CODICEFORN, CODICEART2, PRLISTINO, PRACQNETTO, SCONTO1"));
    };
    // A: its first row has no price, the later one does not count.
    riga("11, 'A', NULL, 'F1', 'XA', 7, 0, 5");
    riga("10, 'A', NULL, 'F1', 'XA', 0, 0, 0");
    // B: the net price of the first row; another supplier's row ignored.
    riga("20, 'B', NULL, 'F2', NULL, 1, 0, 0");
    riga("6, 'B', NULL, 'F1', NULL, 9, 0, 0");
    riga("5, 'B', NULL, 'F1', NULL, 0, 4, 9");
    // C: by extension; an empty one is not none, but is empty for the code.
    riga("7, 'C', 'R', 'F1', 'XC-R', 3, 0, 2");
    riga("8, 'C', NULL, 'F1', 'XC', 2, 0, 0");
    riga("4, 'C', '', 'F1', 'XC-V', 1, 0, 0");
    // D: trailing blanks do not count.
    riga("12, 'D  ', NULL, 'F1 ', 'XD ', 6, 0, 0");
    auto acquisto = [&](const char* causale, const char* fornitore, const char* codice, const char* estensione,
                        int giorni, double prezzo) {
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, DATA, CAUSALE, CODICEFORNITORE, CODICEARTICOLO, ESTENSIONECODICEART, "
                           "QUANTITA, PREZZO, MAGAZZINO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), DATEADD(%1 DAY TO CURRENT_DATE), "
                           "'%2', '%3', '%4', %5, 1, %6, 1)")
                .arg(giorni)
                .arg(QString::fromLatin1(causale), QString::fromLatin1(fornitore), QString::fromLatin1(codice),
                     estensione ? QStringLiteral("'%1'").arg(QString::fromLatin1(estensione)) : QStringLiteral("NULL"))
                .arg(prezzo));
    };
    // A: of two purchases on one day the later; no price, a sale and
    // another supplier's purchase do not count.
    acquisto("CAR", "F1", "A", nullptr, -5, 4);
    acquisto("CAR", "F1", "A", nullptr, -5, 6);
    acquisto("CAR", "F1", "A", nullptr, -2, 0);
    acquisto("VEN", "F1", "A", nullptr, -1, 99);
    acquisto("CAR", "F2", "A", nullptr, -1, 50);
    // B: with and without its extension; C: older than the 30 days.
    acquisto("CAR", "F1", "B", "R", -3, 8);
    acquisto("CAR", "F1", "B", nullptr, -10, 3);
    acquisto("CAR", "F1", "C", nullptr, -40, 5);

    plat::Transaction tl(&lis);
    tl.start();
    plat::Statement sl(&lis, &tl);
    TTabXForm* ctx = dm->Contesto();
    plat::Transaction tm(&ctx->IBDatabase1);
    tm.start();
    plat::Statement sm(&ctx->IBDatabase1, &tm);
    TPrezziOrdineRiordino prezzi(&sl, sm, QDate::currentDate().addDays(-30));
    // Articles enough for two blocks of codes, the ones looked at in the second.
    QStringList codici;
    for (int i = 0; i < 120; ++i) codici << QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
    codici << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C") << QStringLiteral("D") << QStringLiteral("B");
    prezzi.LeggiListino(QStringLiteral("F1"), codici);
    prezzi.LeggiAcquisti(QStringLiteral("F1"), codici);

    struct Caso {
        const char *codice, *estensione, *codiceCliFor;
        QString listino;    // "price/discount 1", or "-" when not found
        QString acquisto;   // the purchase price, or "-"
    } casi[] = {
        {"A", "", "XA", "-", "6"},
        {"B", "", "", "4/99", "3"},
        {"B", "R", "", "-", "8"},
        {"B", "", "ZZ", "-", "3"},
        {"C", "R", "XC-R", "3/2", "-"},
        {"C", "", "XC", "2/0", "-"},
        {"C", "", "XC-V", "-", "-"},
        {"D", "", "XD", "6/0", "-"},
        {"E", "", "", "-", "-"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + "/" + c.estensione + "/" + c.codiceCliFor);
        double prezzo = -1, s1 = 99, s2 = 0, s3 = 0;
        const bool trovato = prezzi.DaListino(QString::fromLatin1(c.codice), QString::fromLatin1(c.estensione),
                                              QString::fromLatin1(c.codiceCliFor), prezzo, s1, s2, s3);
        EXPECT_EQ(trovato ? QStringLiteral("%1/%2").arg(prezzo).arg(s1) : QStringLiteral("-"), c.listino);
        double acquistato = -1;
        EXPECT_EQ(prezzi.DaMovMag(QString::fromLatin1(c.codice), QString::fromLatin1(c.estensione), acquistato)
                      ? QString::number(acquistato)
                      : QStringLiteral("-"),
                  c.acquisto);
    }
    // The supplier's code of the first row by ID, none and empty alike.
    EXPECT_EQ(prezzi.CodiceListino(QStringLiteral("C"), QString()), QStringLiteral("XC-V"));
    EXPECT_EQ(prezzi.CodiceListino(QStringLiteral("C"), QStringLiteral("R")), QStringLiteral("XC-R"));
    EXPECT_EQ(prezzi.CodiceListino(QStringLiteral("A"), QString()), QStringLiteral("XA"));
    EXPECT_EQ(prezzi.CodiceListino(QStringLiteral("E"), QString()), QString());
    // The next order forgets this one's.
    prezzi.LeggiListino(QStringLiteral("F2"), {QStringLiteral("A")});
    prezzi.LeggiAcquisti(QStringLiteral("F2"), {QStringLiteral("A")});
    double prezzo = 0, s = 0;
    EXPECT_FALSE(prezzi.DaListino(QStringLiteral("B"), QString(), QString(), prezzo, s, s, s));
    EXPECT_TRUE(prezzi.DaMovMag(QStringLiteral("A"), QString(), prezzo));
    EXPECT_EQ(prezzo, 50);
    tl.commit();
    tm.commit();
}

TEST(PrioritaOrdF, AnEmptyOrNonNumericSettingTakesItsDefault)
{
    EXPECT_EQ(PrioritaOrdF(QString(), 1), 1);
    EXPECT_EQ(PrioritaOrdF(QStringLiteral("abc"), 2), 2);
    EXPECT_EQ(PrioritaOrdF(QStringLiteral(" 2 "), 0), 2);
    EXPECT_EQ(PrioritaOrdF(QStringLiteral("7"), 0), 7);
}

} // namespace
