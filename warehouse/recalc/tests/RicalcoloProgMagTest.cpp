#include <QDir>
#include <QFile>
#include <algorithm>
#include <iomanip>
#include <cmath>
#include <random>
#include <utility>

#include "testing/core/TempDir.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"
#include "warehouse/recalc/RicalcoloProgMag.h"
#include "warehouse/recalc/tests/ArchivioRicalcolo.h"

using namespace ricalcolo_test;
using warf::TRicalcoloProgMag;
using warf::TRicalcolatoreProgressivi;

namespace {

const QStringList kColonne{
    "QUANTITAPRESENTE", "QACQUISTATA",          "QVENDUTA",         "QALTRICARICHI",    "QALTRISCARICHI",
    "QPRECARICATA",     "QPRESCARICATA",        "QUANTITADIFETT",   "ORDINICLI",        "ORDINIFOR",
    "QNOECOMMERCECLI",  "QNOECOMMERCEFOR",      "ULTIMOPREZZOACQUISTO", "PREZZOMEDIO", "PREZZOMEDIOPONDERATO",
    "ULTIMADATAACQUISTO", "ULTIMADATAVENDITA", "STATUSNEGATIVITA",
};

// "COL=value;..." to a map; columns not named are 0 (dates NULL).
std::map<QString, QString> attesi(const QString& comuni, const QString& propri)
{
    std::map<QString, QString> r;
    for (const QString& c : kColonne) r[c] = c.startsWith(QLatin1String("ULTIMADATA")) ? QString() : QStringLiteral("0");
    for (const QString& testo : {comuni, propri})
        for (const QString& kv : testo.split(';', Qt::SkipEmptyParts)) r[kv.section('=', 0, 0)] = kv.section('=', 1);
    return r;
}

void confronta(const std::map<QString, plat::Value>& riga, const std::map<QString, QString>& atteso,
               const std::string& dove)
{
    ASSERT_FALSE(riga.empty()) << dove << ": no row";
    for (const auto& [colonna, valore] : atteso) {
        const plat::Value& v = riga.at(colonna);
        if (colonna.startsWith(QLatin1String("ULTIMADATA"))) {
            if (valore.isEmpty())
                EXPECT_TRUE(v.isNull()) << dove << " " << colonna.toStdString();
            else
                EXPECT_EQ(v.asDate(), QDate::fromString(valore, Qt::ISODate)) << dove << " " << colonna.toStdString();
        } else {
            EXPECT_FALSE(v.isNull()) << dove << " " << colonna.toStdString();
            EXPECT_NEAR(v.asFloat(), valore.toDouble(), 1e-9) << dove << " " << colonna.toStdString();
        }
    }
}

class Progressivi : public ArchivioRicalcolo {
protected:
    // The causals of every case, warehouse 1 opened on 1 January 2024.
    void causali()
    {
        causale("CAR", "MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1;AGGIORNAPREZZOMEDIO='1';AGGIORNAULTIMOPACQ='1';"
                       "AGGIORNADATAULTIMOACQ='1'");
        causale("VEN", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQVENDUTA=1;AGGIORNADATAULTIMAVEND='1'");
        causale("PRC", "MOVIMENTAQPRECARICATA=1");
        causale("PSC", "MOVIMENTAQPRESCARICATA=1");
        causale("DIF", "MOVIMENTAQDIFETTOSA=1");
        causale("APE", "MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1;AGGIORNAPREZZOMEDIO='1'");
        causale("CHI", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQALTRISCARICHI=1;AGGIORNAPREZZOMEDIO='1'");
        causale("NUL", "MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1;NESSUNAOPERAZIONE='1';AGGIORNAPREZZOMEDIO='1';"
                       "AGGIORNAULTIMOPACQ='1';AGGIORNADATAULTIMOACQ='1'");
        causaleOrdini("OF", 1, 0);
        causaleOrdini("OC", 0, 1);
        apertura(1, 1, "2024-01-01");
        tabx("CausaleApertura", "APE");
        tabx("CausaleChiusura", "CHI");
    }

    // The movements of article M1 for the averages: opening 10@1, load 10@3,
    // 20@10 on a causal not enabled for the average, a sale of 5 on the
    // causal `vendita`, load 5@4.
    void movimentiMedia(const char* vendita)
    {
        causale("RES", "MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1");
        movimento({"M1", "APE", "2024-01-01", "10", "1"});
        movimento({"M1", "CAR", "2024-02-01", "10", "3"});
        movimento({"M1", "RES", "2024-02-02", "20", "10"});
        movimento({"M1", vendita, "2024-02-03", "5", "99"});
        movimento({"M1", "CAR", "2024-02-04", "5", "4"});
    }

    // The engine's figures of an article in opening 1 up to 31/03/2024.
    warf::ricalcolo::TValoriProgMag valoriMotore(warf::TTabXForm* ctx, const QString& articolo)
    {
        auto m = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, ctx);
        m->ImpostaApertura(1, 1, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        m->CaricaArticolo(articolo, "");
        m->Calcola();
        return m->Valori();
    }
};

struct Caso {
    const char* nome;
    int apertura;                       // period: this opening, to 31/03/2024
    std::vector<Mov> movimenti;
    std::vector<Ord> ordini;
    const char* riga;                   // an existing progressive row ("" none)
    const char* comuni;                 // figures both paths store
    const char* motore = "";            // the engine's own, where they differ
    const char* testo = "";             // the text path's own
    const char* estensione = "";        // the extension recalculated
};

} // namespace

// One table of cases through both paths: each case is an article of its
// own; the text path runs first and commits, the engine then recomputes the
// same row on a transaction of its own and commits.
TEST_F(Progressivi, BothPathsOverTheTableOfCases)
{
    causali();
    const std::vector<Caso> casi = {
        {"loads", 1,
         {{"A1", "CAR", "2024-02-01", "10", "5", {}, "", 1}, {"A1", "CAR", "2024-02-10", "10", "7", {}, "", 2},
          {"A1", "CAR", "2024-04-01", "99", "1"}},   // after the end: only the last dates see it
         {}, "",
         "QUANTITAPRESENTE=20;QACQUISTATA=20;PREZZOMEDIO=6;PREZZOMEDIOPONDERATO=6;ULTIMOPREZZOACQUISTO=1;"
         "ULTIMADATAACQUISTO=2024-04-01"},
        {"unloads", 1,
         {{"A2", "CAR", "2024-02-01", "10", "4"}, {"A2", "VEN", "2024-02-05", "4", "9"}},
         {}, "",
         "QUANTITAPRESENTE=6;QACQUISTATA=10;QVENDUTA=4;PREZZOMEDIO=4;PREZZOMEDIOPONDERATO=4;ULTIMOPREZZOACQUISTO=4;"
         "ULTIMADATAACQUISTO=2024-02-01;ULTIMADATAVENDITA=2024-02-05"},
        {"pre-loads and pre-unloads", 1,
         {{"A3", "PRC", "2024-02-01", "5"}, {"A3", "PSC", "2024-02-02", "2"}}, {}, "",
         "QPRECARICATA=5;QPRESCARICATA=2"},
        {"open orders", 1, {},
         {{"A4", "OF", "2024-02-01", "10", "3", "1"},
          {"A4", "OC", "2024-02-01", "5", "", "", "1"},
          {"A4", "OC", "1989-06-01", "2"},            // before 1990
          {"A4", "OC", "2024-05-01", "50"},           // after the end
          {"A4", "ZZ", "2024-02-01", "50"}},          // causal missing
         "", "ORDINIFOR=6;QNOECOMMERCECLI=5", "ORDINICLI=7", "ORDINICLI=5"},
        {"fulfilled, over-fulfilled and cancelled orders", 1, {},
         {{"B7", "OF", "2024-02-01", "10", "10"},         // nothing open
          {"B7", "OF", "2024-02-01", "4", "6"},           // fulfilled beyond: -2
          {"B7", "OC", "2024-02-01", "5", "2", "3"},      // the rest cancelled
          {"B7", "OC", "2024-02-01", "8", "1", "", "1"}},
         "", "ORDINIFOR=-2;ORDINICLI=7;QNOECOMMERCECLI=7"},
        {"only fulfilled orders", 1, {}, {{"B8", "OF", "2024-02-01", "3", "3"}, {"B8", "OC", "2024-02-01", "2", "2"}},
         "", ""},
        {"defective goods and opening defective stock", 1, {{"A5", "DIF", "2024-02-01", "3"}}, {},
         "GIACENZAINIZIALEDIF=2", "QUANTITADIFETT=5"},
        {"opening defective stock without an opening", 0, {{"A6", "DIF", "2024-02-01", "3"}}, {},
         "GIACENZAINIZIALEDIF=2", "", "QUANTITADIFETT=5", "QUANTITADIFETT=3"},
        {"an opening movement", 1,
         {{"A7", "APE", "2024-01-01", "10", "3"}, {"A7", "CAR", "2024-02-01", "10", "5"}}, {}, "",
         "QUANTITAPRESENTE=20;QALTRICARICHI=10;QACQUISTATA=10;PREZZOMEDIO=4;PREZZOMEDIOPONDERATO=4;"
         "ULTIMOPREZZOACQUISTO=5;ULTIMADATAACQUISTO=2024-02-01"},
        {"two openings", 1,
         {{"A8", "APE", "2024-01-01", "4", "2"}, {"A8", "APE", "2024-01-01", "6", "4"},
          {"A8", "CAR", "2024-02-01", "10", "5"}}, {}, "",
         "QUANTITAPRESENTE=20;QALTRICARICHI=10;QACQUISTATA=10;PREZZOMEDIO=4.1;PREZZOMEDIOPONDERATO=4.1;"
         "ULTIMOPREZZOACQUISTO=5;ULTIMADATAACQUISTO=2024-02-01"},
        {"a closing causal", 1,
         {{"A9", "CAR", "2024-02-01", "10", "2"}, {"A9", "CHI", "2024-03-15", "10", "50"}}, {}, "",
         "QUANTITAPRESENTE=10;QACQUISTATA=10;PREZZOMEDIO=2;PREZZOMEDIOPONDERATO=2;ULTIMOPREZZOACQUISTO=2;"
         "ULTIMADATAACQUISTO=2024-02-01"},
        {"an ignored causal", 1, {{"B1", "NUL", "2024-02-01", "100", "9"}}, {}, "",
         "ULTIMOPREZZOACQUISTO=9;ULTIMADATAACQUISTO=2024-02-01"},
        {"a movement whose causal is missing", 1, {{"B2", "ZZZ", "2024-02-01", "7", "3"}}, {}, "", ""},
        {"negative stock", 1,
         {{"B3", "VEN", "2024-02-01", "5", "1"}, {"B3", "CAR", "2024-02-10", "10", "6"}}, {}, "",
         "QUANTITAPRESENTE=5;QACQUISTATA=10;QVENDUTA=5;PREZZOMEDIO=6;PREZZOMEDIOPONDERATO=6;STATUSNEGATIVITA=1;"
         "ULTIMOPREZZOACQUISTO=6;ULTIMADATAACQUISTO=2024-02-10;ULTIMADATAVENDITA=2024-02-01"},
        {"a load of 0.01", 1, {{"B4", "CAR", "2024-02-01", "0.01", "100"}}, {}, "",
         "QUANTITAPRESENTE=0.01;QACQUISTATA=0.01;ULTIMOPREZZOACQUISTO=100;ULTIMADATAACQUISTO=2024-02-01",
         "PREZZOMEDIO=100", "PREZZOMEDIO=0"},
        {"extension empty and null", 1,
         {{"B5", "CAR", "2024-02-01", "4", "1", std::nullopt}, {"B5", "CAR", "2024-02-01", "3", "1", QString("")},
          {"B5", "CAR", "2024-02-01", "50", "1", QString("X")}},
         {{"B5", "OF", "2024-02-01", "2"}, {"B5", "OF", "2024-02-01", "1", "", "", "", QString("")}}, "",
         "PREZZOMEDIO=1;PREZZOMEDIOPONDERATO=1;ULTIMOPREZZOACQUISTO=1;ULTIMADATAACQUISTO=2024-02-01",
         "QUANTITAPRESENTE=7;QACQUISTATA=7;ORDINIFOR=3", "QUANTITAPRESENTE=4;QACQUISTATA=4;ORDINIFOR=2"},
        {"an extension", 1,
         {{"B6", "CAR", "2024-02-01", "4", "1"}, {"B6", "CAR", "2024-02-01", "3", "2", QString("X")}}, {}, "",
         "QUANTITAPRESENTE=3;QACQUISTATA=3;PREZZOMEDIO=2;PREZZOMEDIOPONDERATO=2;ULTIMOPREZZOACQUISTO=2;"
         "ULTIMADATAACQUISTO=2024-02-01",
         "", "", "X"},
        {"nothing at all", 1, {}, {}, "", ""},
    };
    auto articolo = [](const Caso& c) {
        if (!c.movimenti.empty()) return c.movimenti.front().articolo;
        if (!c.ordini.empty()) return c.ordini.front().articolo;
        return QStringLiteral("C0");
    };
    for (const Caso& c : casi) {
        for (const Mov& m : c.movimenti) movimento(m);
        for (const Ord& o : c.ordini) ordine(o);
        if (*c.riga) progressivo(c.apertura, articolo(c), QString::fromLatin1(c.riga));
    }
    warf::TDataModuleWarf& dm = modulo();
    for (const Caso& c : casi) {
        const QString art = articolo(c);
        const QString est = QString::fromLatin1(c.estensione);
        const std::string nome = c.nome;
        QString messaggio = QStringLiteral("x");
        ASSERT_TRUE(dm.RicalcoloProgMag("1", QString::number(c.apertura), "", "31/03/2024", art, est, messaggio)) << nome;
        EXPECT_TRUE(messaggio.isEmpty());
        auto riga = [&] {
            return leggi(QStringLiteral("SELECT * FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 AND CODICE = '%2' "
                                        "AND COALESCE(ESTENSIONE, '') = '%3'")
                             .arg(c.apertura)
                             .arg(art, est));
        };
        confronta(riga(), attesi(c.comuni, c.testo), nome + " (text path)");
        const QString idTesto = riga().at("ID").asString();

        auto motore = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, dm.Contesto());
        motore->ImpostaApertura(1, c.apertura, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        motore->CaricaArticolo(art, est);
        EXPECT_EQ(QString::number(motore->ID()), idTesto) << nome;
        motore->CalcolaEMemorizza(true);
        confronta(riga(), attesi(c.comuni, c.motore), nome + " (engine)");
        EXPECT_EQ(riga().at("ID").asString(), idTesto) << nome << ": the same row";
    }

    // Both set paths over the same cases, one run per period: with every
    // written figure spoilt first, each row must come back to the engine's,
    // column by column.
    const Righe motore = righeProgMag();
    for (auto percorso : {TRicalcoloProgMag::Percorso::Insieme, TRicalcoloProgMag::Percorso::Elenco}) {
        esegui("UPDATE PROGMAG SET QUANTITAPRESENTE = -9, QACQUISTATA = -9, QVENDUTA = -9, QALTRICARICHI = -9, "
               "QALTRISCARICHI = -9, QPRECARICATA = -9, QPRESCARICATA = -9, QUANTITADIFETT = -9, ORDINICLI = -9, "
               "ORDINIFOR = -9, QNOECOMMERCECLI = -9, QNOECOMMERCEFOR = -9, ULTIMOPREZZOACQUISTO = -9, PREZZOMEDIO = -9, "
               "PREZZOMEDIOPONDERATO = -9, ULTIMADATAACQUISTO = '1999-01-01', ULTIMADATAVENDITA = '1999-01-01', "
               "STATUSNEGATIVITA = 7");
        for (int apertura : {0, 1}) {
            plat::Transaction tr(&dm.Contesto()->IBDatabase1);
            tr.start();
            TRicalcolatoreProgressivi r(nullptr, dm.Contesto(), &tr);
            r.ImpostaPercorso(percorso);
            r.ImpostaApertura(1, apertura, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
            for (const Caso& c : casi)
                if (c.apertura == apertura) r.AggiungiArticolo(articolo(c), QString::fromLatin1(c.estensione));
            r.EseguiRicalcolo(true);
            tr.commit();
        }
        EXPECT_EQ(differenza(motore, righeProgMag()), "");
    }
}

namespace {

// A generated archive of a few hundred articles: loads, unloads,
// pre-movements, defective goods, openings on the start date, a closing, an
// ignored causal, a missing causal and one not enabled for the average;
// movements before the opening and after the end; extensions missing, empty
// and set on the same article; stock going negative; order rows of every
// kind; progressive rows already there with opening defective stock and
// locations, and locations of an earlier opening to recover.
class ArchivioGenerato : public Progressivi {
protected:
    static constexpr int kArticoli = 300;

    void SetUp() override
    {
        Progressivi::SetUp();
        causali();
        causale("RES", "MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1");
        apertura(1, 0, "2023-01-01");
        tabx("RecuperoUbicazioni", "1");
        tabx("MetodoCalcoloPrezzoMedio", "0");
        tabx("CriteriCalcoloPrMedPonderato", "0");

        plat::Database& db = connessione();
        {
            plat::Transaction tr(&db);
            tr.start();
            plat::Statement m(&db, &tr);
            m.setSql("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, "
                     "PREZZO, RIFDATADOC, RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, :DATA, :COD, "
                     ":EST, :Q, :P, :RIF, :RIGA)");
            plat::Statement o(&db, &tr);
            o.setSql("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                     "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA, NOECOMMERCE) VALUES "
                     "(GEN_ID(IDMOVORDCOUNTER, 1), 1, :CAU, :DATA, :COD, :EST, :QO, :QE, :QA, :NE)");
            plat::Statement p(&db, &tr);
            p.setSql("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, GIACENZAINIZIALEDIF, "
                     "UBICAZIONE, QUANTITAPRESENTE) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, :IDAP, :COD, :EST, :GID, "
                     ":UBI, 99)");
            std::mt19937 caso(20240101);
            auto tra = [&](int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); };
            const QStringList causali{"CAR", "CAR", "CAR", "VEN", "VEN", "VEN", "PRC", "PSC", "DIF",
                                      "CHI", "NUL", "ZZZ", "RES"};
            const QStringList ordini{"OF", "OC", "ZZ"};
            for (int a = 0; a < kArticoli; ++a) {
                const QString codice = QStringLiteral("G%1").arg(a, 4, 10, QLatin1Char('0'));
                // Most articles without extension; some mix a missing, an
                // empty and a set extension.
                auto estensione = [&]() -> QVariant {
                    if (a % 5 != 0) return a % 11 == 1 ? QVariant(QString()) : QVariant();
                    const int e = tra(0, 2);
                    return e == 0 ? QVariant() : e == 1 ? QVariant(QStringLiteral("")) : QVariant(QStringLiteral("X"));
                };
                const int movimenti = a % 13 == 0 ? 0 : tra(1, 14);
                for (int i = 0; i < movimenti; ++i) {
                    const bool apre = i < 2 && a % 3 == 0;
                    const QDate data = apre ? QDate(2024, 1, 1) : QDate(2023, 11, 1).addDays(tra(0, 200));
                    const int millesimi = tra(0, 9) == 0 ? tra(0, 20) : tra(1, 40000);
                    m.setParam("MAG", a % 17 == 0 && i == 0 ? 2 : 1);
                    m.setParam("CAU", apre ? QStringLiteral("APE") : causali[tra(0, int(causali.size()) - 1)]);
                    m.setParam("DATA", data);
                    m.setParam("COD", codice);
                    m.setParam("EST", estensione());
                    m.setParam("Q", double(millesimi) / 1000.0);
                    m.setParam("P", tra(0, 8) == 0 ? QVariant() : QVariant(double(tra(0, 2000000)) / 10000.0));
                    m.setParam("RIF", data.addDays(-tra(0, 3)));
                    m.setParam("RIGA", tra(1, 4));
                    m.execute();
                }
                for (int i = tra(0, 3); i > 0; --i) {
                    o.setParam("CAU", ordini[tra(0, 2)]);
                    o.setParam("DATA", tra(0, 6) == 0 ? QDate(1985, 6, 1) : QDate(2024, 1, 1).addDays(tra(0, 150)));
                    o.setParam("COD", codice);
                    o.setParam("EST", estensione());
                    o.setParam("QO", double(tra(0, 50)));
                    o.setParam("QE", tra(0, 1) ? QVariant(double(tra(0, 20))) : QVariant());
                    o.setParam("QA", tra(0, 3) == 0 ? QVariant(double(tra(0, 5))) : QVariant());
                    o.setParam("NE", tra(0, 2) == 0 ? QVariant(QStringLiteral("1")) : QVariant(QStringLiteral("0")));
                    o.execute();
                }
                auto riga = [&](int idApertura, const QVariant& est, const QVariant& ubicazione) {
                    p.setParam("IDAP", idApertura);
                    p.setParam("COD", codice);
                    p.setParam("EST", est);
                    p.setParam("GID", double(tra(0, 5)));
                    p.setParam("UBI", ubicazione);
                    p.execute();
                };
                if (a % 4 == 0) riga(0, QVariant(), QStringLiteral("U%1").arg(a));
                if (a % 3 == 1) riga(1, a % 2 ? QVariant() : QVariant(QStringLiteral("")),
                                     a % 6 == 1 ? QVariant(QStringLiteral("S%1").arg(a)) : QVariant());
                articoli << codice;
            }
            tr.commit();
        }
    }

    // The rows the batch stores by the given path, read in its transaction,
    // which is then rolled back; the generator is set back, so that both
    // paths draw the same ids.
    Righe esegui(TRicalcoloProgMag::Percorso percorso, int idApertura, const QDateTime& fine)
    {
        const QString generatore = scalare("SELECT GEN_ID(IDPROGMAGCOUNTER, 0) FROM RDB$DATABASE");
        warf::TTabXForm* ctx = contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.ImpostaPercorso(percorso);
        r.ImpostaApertura(1, idApertura, fine);
        for (int a = 0; a < articoli.size(); ++a) {
            r.AggiungiArticolo(articoli[a], QString());
            if (a % 5 == 0) r.AggiungiArticolo(articoli[a], QStringLiteral("X"));
        }
        r.AggiungiArticolo(QStringLiteral("NESSUNO"), QString());
        r.EseguiRicalcolo(false);
        Righe righe = righeProgMag(&tr);
        tr.rollback();
        ArchivioRicalcolo::esegui(QStringLiteral("ALTER SEQUENCE IDPROGMAGCOUNTER RESTART WITH ") + generatore);
        return righe;
    }

    QStringList articoli;
};

} // namespace

// Both paths store the same rows, column by column, ids included, for each
// average method and criterion, with and without an opening.
TEST_F(ArchivioGenerato, SetPathStoresTheRowsOfArticleByArticle)
{
    using P = TRicalcoloProgMag::Percorso;
    for (const char* metodo : {"0", "1"}) {
        ArchivioRicalcolo::esegui(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME IN "
                                                 "('MetodoCalcoloPrezzoMedio', 'CriteriCalcoloPrMedPonderato')")
                                      .arg(metodo));
        for (int idApertura : {1, 0}) {
            SCOPED_TRACE(std::string("method ") + metodo + ", opening " + std::to_string(idApertura));
            const QDateTime fine(QDate(2024, 3, 31), QTime(0, 0));
            const Righe perArticolo = esegui(P::PerArticolo, idApertura, fine);
            const Righe insieme = esegui(P::Insieme, idApertura, fine);
            EXPECT_GT(perArticolo.size(), size_t(kArticoli));
            EXPECT_EQ(differenza(perArticolo, insieme), "");
            EXPECT_EQ(differenza(perArticolo, esegui(P::Elenco, idApertura, fine)), "");
        }
    }
}

// The last purchase price, which the set path picks from the movements it
// scans: of the movements on the last purchase date, the highest row number
// (a missing one below any), then the highest id; from movements of the
// period, after its end and undated; of a causal giving only the price or
// only the date, of a return, with a price missing. Both paths store the
// same rows, and the prices are the ones the rule gives.
TEST_F(ArchivioGenerato, SetPathPicksTheLastPurchasePriceOfArticleByArticle)
{
    causale("PRZ", "MOVIMENTAQPRESENTE=1;AGGIORNAULTIMOPACQ='1'");
    causale("DTA", "MOVIMENTAQPRESENTE=1;AGGIORNADATAULTIMOACQ='1'");
    causale("RSF", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQACQUISTATA=-1;AGGIORNAULTIMOPACQ='1';AGGIORNADATAULTIMOACQ='1'");
    const struct {
        const char* articolo;
        std::vector<Mov> movimenti;
        double prezzo;
    } casi[] = {
        {"L1", {{"L1", "CAR", "2024-02-01", "1", "5", {}, "", 3}, {"L1", "CAR", "2024-02-01", "1", "7", {}, "", 2}}, 5},
        {"L2", {{"L2", "CAR", "2024-02-01", "1", "5", {}, "", 2}, {"L2", "CAR", "2024-02-01", "1", "7", {}, "", 2}}, 7},
        // Row number 9 is cleared below.
        {"L3", {{"L3", "CAR", "2024-02-01", "1", "4", {}, "", 1}, {"L3", "CAR", "2024-02-01", "1", "9", {}, "", 9}}, 4},
        {"L4", {{"L4", "CAR", "2024-02-01", "1", "6", {}, "", 1}, {"L4", "CAR", "2024-02-01", "1", "", {}, "", 2}}, 0},
        {"L5", {{"L5", "CAR", "2024-02-01", "1", "3"}, {"L5", "DTA", "2024-03-10", "1", "8"}}, 0},
        {"L6", {{"L6", "DTA", "2024-03-10", "1", "3"}, {"L6", "PRZ", "2024-03-10", "1", "8"},
                {"L6", "PRZ", "2024-03-20", "1", "2"}}, 8},
        {"L7", {{"L7", "CAR", "2024-02-01", "1", "3"}, {"L7", "CAR", "2024-05-01", "1", "11"}}, 11},
        {"L8", {{"L8", "CAR", "2024-02-01", "1", "3"}, {"L8", "CAR", "", "1", "12", {}, "2024-06-01"},
                {"L8", "CAR", "2023-06-01", "1", "13", {}, "2024-06-01", 0}}, 12},
        {"L9", {{"L9", "CAR", "2024-02-01", "1", "10", {}, "", 1}, {"L9", "RSF", "2024-02-01", "1", "2", {}, "", 5}}, 2},
        // The price on its own date, before the period's start.
        {"L10", {{"L10", "CAR", "2023-12-01", "1", "14", {}, "", 1}, {"L10", "VEN", "2024-02-01", "1", "1"}}, 14},
        // The price read before the date that makes its own the last.
        {"L11", {{"L11", "PRZ", "2024-03-10", "1", "8"}, {"L11", "DTA", "2024-03-10", "1", "3"}}, 8},
    };
    for (const auto& c : casi) {
        for (const Mov& m : c.movimenti) movimento(m);
        articoli << QString::fromLatin1(c.articolo);
    }
    ArchivioRicalcolo::esegui("UPDATE MOVMAG SET RIFNRIGADOC = NULL WHERE CODICEARTICOLO = 'L3' AND RIFNRIGADOC = 9");

    using P = TRicalcoloProgMag::Percorso;
    const QDateTime fine(QDate(2024, 3, 31), QTime(0, 0));
    const Righe perArticolo = esegui(P::PerArticolo, 1, fine);
    const Righe insieme = esegui(P::Insieme, 1, fine);
    EXPECT_EQ(differenza(perArticolo, insieme), "");
    EXPECT_EQ(differenza(perArticolo, esegui(P::Elenco, 1, fine)), "");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.articolo);
        const auto riga = std::find_if(insieme.begin(), insieme.end(), [&](const auto& r) {
            return r.at(QStringLiteral("CODICE")) == QLatin1String(c.articolo);
        });
        ASSERT_NE(riga, insieme.end());
        EXPECT_NEAR(riga->at(QStringLiteral("ULTIMOPREZZOACQUISTO")).toDouble(), c.prezzo, 1e-9);
    }
}

// Worked in chunks, both paths hand back the same figures without writing
// (an article listed twice each time), store the same rows as a batch, and
// stop when the caller says so.
TEST_F(ArchivioGenerato, ChunkedRunHandsBackOrStoresTheFiguresOfEitherPath)
{
    using P = TRicalcoloProgMag::Percorso;
    const QDateTime fine(QDate(2024, 3, 31), QTime(0, 0));
    QStringList codici = articoli, estensioni;
    codici << articoli[1];
    for (int i = 0; i < codici.size(); ++i) estensioni << QString();
    const Righe prima = righeProgMag();
    auto consegnati = [&](P percorso, bool memorizza, int fermaAlla, bool& completato, Righe* scritte) {
        const QString generatore = scalare("SELECT GEN_ID(IDPROGMAGCOUNTER, 0) FROM RDB$DATABASE");
        warf::TTabXForm* ctx = contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaApertura(1, 1, fine);
        QStringList figure;
        int chiamate = 0;
        TRicalcoloProgMag::Lotto lotto;
        lotto.memorizza = memorizza;
        lotto.passo = 7;
        lotto.avanza = [&](qsizetype fatti, qsizetype totale) {
            EXPECT_LE(fatti, totale);
            return ++chiamate != fermaAlla;
        };
        lotto.consegna = [&](qsizetype i) {
            const auto& v = motore.Valori();
            EXPECT_EQ(motore.Codice(), codici[i]);
            figure << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(motore.Codice())
                          .arg(v.QUANTITAPRESENTE)
                          .arg(v.PREZZOMEDIO, 0, 'g', 12)
                          .arg(v.PREZZOMEDIOPONDERATO, 0, 'g', 12)
                          .arg(v.STATUSNEGATIVITA);
            return true;
        };
        completato = motore.CalcolaArticoli(codici, estensioni, lotto, percorso);
        EXPECT_GT(chiamate, 2);
        if (scritte) *scritte = righeProgMag(&tr);
        if (!memorizza) EXPECT_EQ(differenza(prima, righeProgMag(&tr)), "");
        tr.rollback();
        ArchivioRicalcolo::esegui(QStringLiteral("ALTER SEQUENCE IDPROGMAGCOUNTER RESTART WITH ") + generatore);
        return figure;
    };
    bool fatto = false;
    const QStringList perArticolo = consegnati(P::PerArticolo, false, -1, fatto, nullptr);
    EXPECT_TRUE(fatto);
    EXPECT_EQ(perArticolo.size(), codici.size());
    for (P percorso : {P::Insieme, P::Elenco}) {
        EXPECT_EQ(consegnati(percorso, false, -1, fatto, nullptr), perArticolo);
        EXPECT_TRUE(fatto);
    }
    Righe a, b, c;
    consegnati(P::PerArticolo, true, -1, fatto, &a);
    consegnati(P::Insieme, true, -1, fatto, &b);
    consegnati(P::Elenco, true, -1, fatto, &c);
    EXPECT_EQ(differenza(a, b), "");
    EXPECT_EQ(differenza(a, c), "");
    for (P percorso : {P::PerArticolo, P::Insieme, P::Elenco}) {
        const QStringList parziali = consegnati(percorso, false, 3, fatto, nullptr);
        EXPECT_FALSE(fatto);
        EXPECT_LT(parziali.size(), codici.size());
    }
}

// A failure in the middle of a set run rolls the batch back: the rows are
// as they were, the caller's movement is undone, the failure is raised.
TEST_F(ArchivioGenerato, FailureInTheMiddleOfASetRunRollsBack)
{
    ArchivioRicalcolo::esegui("CREATE EXCEPTION PROGMAG_BLOCCATO 'bloccato'");
    ArchivioRicalcolo::esegui("CREATE TRIGGER PROGMAG_NO FOR PROGMAG BEFORE INSERT OR UPDATE AS BEGIN IF (NEW.CODICE = "
                              "'G0150') THEN EXCEPTION PROGMAG_BLOCCATO; END");
    const Righe prima = righeProgMag();
    warf::TTabXForm* ctx = contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    {
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(movimentoSql({"G0001", "CAR", "2024-02-01", "5", "2"}));
        s.execute();
    }
    TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
    r.ImpostaPercorso(TRicalcoloProgMag::Percorso::Insieme);
    r.ImpostaApertura(1, 1, QDateTime());
    for (const QString& a : articoli) r.AggiungiArticolo(a, QString());
    EXPECT_THROW(r.EseguiRicalcolo(true), plat::DbError);
    EXPECT_EQ(differenza(prima, righeProgMag()), "");
    EXPECT_EQ(differenza(prima, righeProgMag(&tr)), "");
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM MOVMAG WHERE CODICEARTICOLO = 'G0001' AND DATA = '2024-02-01' AND "
                      "QUANTITA = 5 AND PREZZO = 2"),
              "0");
}

// A pass over two periods of the warehouse, one read of its movements:
// each period lists the articles the closing lists (its rows, the articles
// moved in it, those ordered at any date) in the database's order, and
// stores the rows CalcolaArticoli stores for that list, ids included; the
// movements and rows written after the read join the period they are given
// to; the negative stock at two decimals per movement is the aggregate
// statement's. Writing only what changes leaves every other row untouched
// and the rows as a full recalculation.
TEST_F(ArchivioGenerato, APassComputesEachPeriodAsTheListOfItsArticles)
{
    using P = TRicalcoloProgMag::Percorso;
    struct Periodo {
        int idApertura;
        QDate inizio, fine;
    };
    const Periodo periodi[] = {{0, QDate(2023, 1, 1), QDate(2023, 12, 31)}, {1, QDate(2024, 1, 1), QDate(2024, 3, 31)}};
    auto periodo = [](const Periodo& p) {
        warf::ricalcolo::Periodo r;
        r.magazzino = 1;
        r.idApertura = p.idApertura;
        r.inizio = QDateTime(p.inizio, QTime(0, 0));
        r.fine = QDateTime(p.fine, QTime(0, 0));
        return r;
    };
    auto elenco = [&](plat::Transaction& tr, const Periodo& p, QStringList& codici, QStringList& estensioni) {
        plat::Statement s(tr.database(), &tr);
        s.setSql("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = :IDAP "
                 "UNION SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM MOVMAG WHERE MAGAZZINO = 1 AND "
                 "DATA >= :INIZIO AND DATA <= :FINE UNION SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM "
                 "MOVORD WHERE MAGAZZINO = 1 ORDER BY 1, 2");
        s.setParam("IDAP", p.idApertura);
        s.setParam("INIZIO", p.inizio);
        s.setParam("FINE", p.fine);
        codici.clear();
        estensioni.clear();
        for (s.execQuery(); !s.eof(); s.next()) {
            if (s.field(0).isNull()) continue;
            codici << s.field(0).asString();
            estensioni << s.field(1).asString();
        }
        s.close();
    };
    // Written after the read: a movement of the second period for an article
    // of it and one for an article nowhere else, and a row of the second
    // period for an article it did not hold.
    auto scriviDopo = [&](plat::Transaction& tr) {
        for (const QString& sql : {movimentoSql({"G0002", "CAR", "2024-02-10", "3.333", "7.25"}),
                                   movimentoSql({"NUOVO", "CAR", "2024-02-11", "2", "4"}),
                                   QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, "
                                                  "GIACENZAINIZIALEDIF) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, "
                                                  "'G0014', 2)")}) {
            plat::Statement s(tr.database(), &tr);
            s.setSql(sql);
            s.execute();
        }
    };
    auto ultimoMovimento = [&](plat::Transaction& tr) {
        plat::Statement s(tr.database(), &tr);
        s.setSql("SELECT GEN_ID(IDMOVMAGCOUNTER, 0) FROM RDB$DATABASE");
        s.execQuery();
        const qint64 id = s.field(0).asInt64();
        s.close();
        return id;
    };
    const QString generatore = scalare("SELECT GEN_ID(IDPROGMAGCOUNTER, 0) FROM RDB$DATABASE");
    const QString generatoreMovimenti = scalare("SELECT GEN_ID(IDMOVMAGCOUNTER, 0) FROM RDB$DATABASE");
    auto riparti = [&] {
        ArchivioRicalcolo::esegui(QStringLiteral("ALTER SEQUENCE IDPROGMAGCOUNTER RESTART WITH ") + generatore);
        ArchivioRicalcolo::esegui(QStringLiteral("ALTER SEQUENCE IDMOVMAGCOUNTER RESTART WITH ") + generatoreMovimenti);
    };
    warf::TTabXForm* ctx = contesto();

    // The lists article by article, each period after the writes.
    Righe attese;
    QStringList listaAttesa[2];
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        QStringList estensioni[2];
        elenco(tr, periodi[0], listaAttesa[0], estensioni[0]);
        motore.ImpostaPeriodo(1, 0, periodo(periodi[0]).inizio, periodo(periodi[0]).fine);
        motore.CalcolaEMemorizzaArticoli(listaAttesa[0], estensioni[0], P::PerArticolo);
        scriviDopo(tr);
        elenco(tr, periodi[1], listaAttesa[1], estensioni[1]);
        motore.ImpostaPeriodo(1, 1, periodo(periodi[1]).inizio, periodo(periodi[1]).fine);
        motore.CalcolaEMemorizzaArticoli(listaAttesa[1], estensioni[1], P::PerArticolo);
        attese = righeProgMag(&tr);
        tr.rollback();
        riparti();
    }
    ASSERT_TRUE(listaAttesa[1].contains(QStringLiteral("NUOVO")));

    // The pass, the second period after the writes.
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        TRicalcoloProgMag::Passaggio passaggio(motore);
        const int primo = passaggio.AggiungiPeriodo(periodo(periodi[0]), {});
        const int secondo = passaggio.AggiungiPeriodo(periodo(periodi[1]), {});
        ASSERT_TRUE(passaggio.Leggi());

        // The negative stock of the first period, as the aggregate has it.
        QStringList negativi, daAggregato;
        for (const auto& n : passaggio.Negativi(primo))
            negativi << QStringLiteral("%1/%2/%3").arg(n.codice, n.estensione).arg(n.quantita, 0, 'f', 2);
        {
            plat::Statement s(tr.database(), &tr);
            s.setSql("SELECT A.CODICEARTICOLO, COALESCE(A.ESTENSIONECODICEART, ''), SUM(CAST(A.QUANTITA * "
                     "B.MOVIMENTAQPRESENTE AS DECIMAL(15,2))) FROM MOVMAG A JOIN CAUMAG1 B ON A.CAUSALE = B.CODICE WHERE "
                     "A.MAGAZZINO = 1 AND A.DATA <= '2023-12-31' AND A.DATA >= '2023-01-01' AND A.CAUSALE <> 'CHI' AND "
                     "COALESCE(B.NESSUNAOPERAZIONE, '') IN ('', '0') GROUP BY 1, 2 HAVING SUM(CAST(A.QUANTITA * "
                     "B.MOVIMENTAQPRESENTE AS DECIMAL(15,2))) < 0 ORDER BY 1, 2");
            for (s.execQuery(); !s.eof(); s.next())
                daAggregato << QStringLiteral("%1/%2/%3")
                                   .arg(s.field(0).asString(), s.field(1).asString())
                                   .arg(s.field(2).asFloat(), 0, 'f', 2);
            s.close();
        }
        EXPECT_FALSE(daAggregato.isEmpty());
        EXPECT_EQ(negativi.join(QLatin1Char(' ')).toStdString(), daAggregato.join(QLatin1Char(' ')).toStdString());

        QStringList codici, estensioni;
        passaggio.Elenco(primo, codici, estensioni);
        EXPECT_EQ(codici.join(QLatin1Char(',')).toStdString(), listaAttesa[0].join(QLatin1Char(',')).toStdString());
        TRicalcoloProgMag::Lotto lotto;
        ASSERT_TRUE(passaggio.Calcola(primo, lotto));
        const qint64 dopo = ultimoMovimento(tr);
        scriviDopo(tr);
        passaggio.Aggiorna(secondo, dopo);
        passaggio.Elenco(secondo, codici, estensioni);
        EXPECT_EQ(codici.join(QLatin1Char(',')).toStdString(), listaAttesa[1].join(QLatin1Char(',')).toStdString());
        ASSERT_TRUE(passaggio.Calcola(secondo, lotto));
        EXPECT_EQ(differenza(attese, righeProgMag(&tr)), "");
        tr.commit();
    }

    // Writing only what changes: a movement of one article rewrites its row
    // alone.
    ArchivioRicalcolo::esegui("CREATE TABLE PROGMAG_SCRITTE (CODICE VARCHAR(30))");
    ArchivioRicalcolo::esegui("CREATE TRIGGER PROGMAG_FERMO FOR PROGMAG AFTER INSERT OR UPDATE AS BEGIN INSERT INTO "
                              "PROGMAG_SCRITTE (CODICE) VALUES (NEW.CODICE); END");
    movimento({"G0004", "VEN", "2024-03-01", "1.5", "9"});
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        TRicalcoloProgMag::Passaggio passaggio(motore);
        const int p = passaggio.AggiungiPeriodo(periodo(periodi[1]), {}, true);
        ASSERT_TRUE(passaggio.Leggi());
        TRicalcoloProgMag::Lotto lotto;
        ASSERT_TRUE(passaggio.Calcola(p, lotto));
        tr.commit();
    }
    EXPECT_EQ(scalare("SELECT LIST(CODICE) FROM PROGMAG_SCRITTE").toStdString(), "G0004");
    ArchivioRicalcolo::esegui("DROP TRIGGER PROGMAG_FERMO");
    const Righe scritte = righeProgMag();
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        QStringList codici, estensioni;
        elenco(tr, periodi[1], codici, estensioni);
        motore.ImpostaPeriodo(1, 1, periodo(periodi[1]).inizio, periodo(periodi[1]).fine);
        motore.CalcolaEMemorizzaArticoli(codici, estensioni, P::PerArticolo);
        EXPECT_EQ(differenza(righeProgMag(&tr), scritte), "");
        tr.rollback();
    }
}

// The engine keeps the figures for readers, resets them per article, and
// draws an id once per new article.
TEST_F(Progressivi, EngineReadersAndArticleChanges)
{
    causali();
    movimento({"E1", "CAR", "2024-02-01", "10", "2.5"});
    progressivo(1, "E2", "GIACENZAINIZIALEDIF=4;QUANTITAPRESENTE=99;UBICAZIONE='S1'");
    warf::TTabXForm* ctx = contesto();
    auto proprio = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, ctx);
    proprio->ImpostaApertura(1, 1, QDateTime());
    EXPECT_EQ(proprio->DataInizio(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(proprio->DataFine(), QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    proprio->CaricaArticolo("E2", "");
    EXPECT_DOUBLE_EQ(proprio->Valori().QUANTITAPRESENTE, 99);
    EXPECT_DOUBLE_EQ(proprio->GIACENZAINIZIALEDIF(), 4);
    proprio->Calcola();
    EXPECT_DOUBLE_EQ(proprio->Valori().QUANTITAPRESENTE, 0);
    EXPECT_DOUBLE_EQ(proprio->Valori().QUANTITADIFETT, 4);
    EXPECT_EQ(proprio->UBICAZIONE(), QStringLiteral("S1"));
    // An article without a row after one with a row: nothing survives.
    proprio->CaricaArticolo("E1", "");
    EXPECT_EQ(proprio->ID(), 0);
    EXPECT_DOUBLE_EQ(proprio->GIACENZAINIZIALEDIF(), 0);
    EXPECT_TRUE(proprio->UBICAZIONE().isEmpty());
    proprio->Calcola();
    EXPECT_DOUBLE_EQ(proprio->Valori().QUANTITAPRESENTE, 10);
    EXPECT_DOUBLE_EQ(proprio->Valori().QUANTITADIFETT, 0);
    proprio->CalcolaEMemorizza(false);
    const int id = proprio->ID();
    EXPECT_GT(id, 0);
    proprio->CalcolaEMemorizza(true);
    EXPECT_EQ(proprio->ID(), id);
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'E1'"), "1");
    EXPECT_EQ(scalare("SELECT ESTENSIONE FROM PROGMAG WHERE CODICE = 'E1'"), "");
    // Destroying an owned transaction rolls back what was not committed.
    movimento({"E3", "CAR", "2024-02-01", "1", "1"});
    {
        auto breve = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, ctx);
        breve->ImpostaApertura(1, 1, QDateTime());
        breve->CaricaArticolo("E3", "");
        breve->CalcolaEMemorizza(false);
    }
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'E3'"), "0");
}

// One article's open orders are read through the index of the open
// movements by article, under either policy and extension: a fulfilled
// movement, which adds nothing, is not read (an article with many fulfilled
// orders reads its few open ones); the table of cases shows the figures.
TEST_F(Progressivi, TheArticlesOpenOrdersAreReadThroughTheirIndex)
{
    causali();
    warf::TTabXForm* ctx = contesto();
    plat::Transaction t(&ctx->IBDatabase1);
    t.start();
    using namespace warf::ricalcolo;
    for (const Politica& p : {Politica::Motore(), Politica::Testo()}) {
        const Istruzioni istruzioni(p, Impostazioni::Leggi(*ctx, p));
        for (bool vuota : {true, false}) {
            plat::Statement s(&ctx->IBDatabase1, &t);
            s.setSql(istruzioni.Aggregato(vuota));
            const QString piano = s.plan();
            EXPECT_TRUE(piano.contains(QStringLiteral("O INDEX (MOVORD_APERTIARTICOLO)"))) << piano.toStdString();
            EXPECT_FALSE(piano.contains(QStringLiteral("MOVORD_ARTICOLO"))) << piano.toStdString();
        }
    }
    t.rollback();
}

// An engine kept over many short transactions (as a window keeps it)
// prepares its statements once and runs them on the transaction of each
// call: a later call sees that transaction's work and stores in it, after
// the first one has ended.
TEST_F(Progressivi, AKeptEngineWorksOnEachCallsTransaction)
{
    causali();
    movimento({"E5", "CAR", "2024-02-01", "3", "2"});
    warf::TTabXForm* ctx = contesto();
    plat::Transaction t1(&ctx->IBDatabase1), t2(&ctx->IBDatabase1);
    TRicalcoloProgMag motore(nullptr, ctx, &t1);
    for (plat::Transaction* t : {&t1, &t2}) {
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        t->start();
        const bool seconda = t == &t2;
        if (seconda) {
            plat::Statement s(&ctx->IBDatabase1, t);
            s.setSql(QStringLiteral("UPDATE MOVMAG SET QUANTITA = 8 WHERE CODICEARTICOLO = 'E5'"));
            s.execute();
        }
        motore.ImpostaTransazione(t);
        motore.ImpostaApertura(1, 1, QDateTime());
        motore.CaricaArticolo("E5", "");
        EXPECT_EQ(motore.ID() != 0, seconda);
        motore.CalcolaEMemorizza(false);
        EXPECT_DOUBLE_EQ(motore.Valori().QUANTITAPRESENTE, seconda ? 8 : 3);
        t->commit();
    }
    EXPECT_EQ(scalare("SELECT COUNT(*) || ':' || CAST(MAX(QUANTITAPRESENTE) AS INTEGER) FROM PROGMAG WHERE CODICE = 'E5'"),
              "1:8");
}

// A new row stored by another user after the article was loaded is
// updated, not doubled (a read-committed transaction sees it): one row per
// warehouse, opening, code and extension, keeping the other's location.
TEST_F(Progressivi, ARowStoredMeanwhileByAnotherUserIsUpdatedNotDoubled)
{
    causali();
    movimento({"E4", "CAR", "2024-02-01", "7", "2"});
    warf::TTabXForm* ctx = contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.start();
    {
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaApertura(1, 1, QDateTime());
        motore.CaricaArticolo("E4", "");
        ASSERT_EQ(motore.ID(), 0);
        progressivo(1, "E4", "QUANTITAPRESENTE=99;UBICAZIONE='S4'");
        motore.CalcolaEMemorizza(false);
    }
    tr.commit();
    EXPECT_EQ(scalare("SELECT COUNT(*) || ':' || CAST(MAX(QUANTITAPRESENTE) AS INTEGER) || ':' || MAX(UBICAZIONE) "
                      "FROM PROGMAG WHERE CODICE = 'E4'"),
              "1:7:S4");
}

// The set path reads the period's rows first and stores later: a row
// another user stores in between is updated on a read-committed
// transaction, and on a snapshot (which cannot see it) the store is
// refused by the key rather than doubling the row.
TEST_F(Progressivi, SetPathRowStoredMeanwhileByAnotherUser)
{
    causali();
    movimento({"E5", "CAR", "2024-02-01", "7", "2"});
    movimento({"E6", "CAR", "2024-02-01", "3", "2"});
    warf::TTabXForm* ctx = contesto();
    const struct {
        QStringList parametri;
        bool rifiutata;
    } casi[] = {
        {{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")}, false},
        {{QStringLiteral("concurrency"), QStringLiteral("nowait")}, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.parametri.join(' ').toStdString());
        esegui(QStringLiteral("DELETE FROM PROGMAG"));
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = caso.parametri;
        tr.start();
        bool rifiutata = false;
        {
            TRicalcoloProgMag motore(nullptr, ctx, &tr);
            motore.ImpostaApertura(1, 1, QDateTime());
            TRicalcoloProgMag::Lotto lotto;
            bool scritta = false;
            lotto.avanza = [&](qsizetype, qsizetype) {
                if (!std::exchange(scritta, true)) progressivo(1, "E6", "QUANTITAPRESENTE=99;UBICAZIONE='S6'");
                return true;
            };
            try {
                motore.CalcolaArticoli({"E5", "E6"}, {"", ""}, lotto, TRicalcoloProgMag::Percorso::Insieme);
            } catch (const plat::DbError&) {
                rifiutata = true;
            }
        }
        if (rifiutata)
            tr.rollback();
        else
            tr.commit();
        EXPECT_EQ(rifiutata, caso.rifiutata);
        EXPECT_EQ(scalare("SELECT COUNT(*) || ':' || CAST(MAX(QUANTITAPRESENTE) AS INTEGER) || ':' || MAX(UBICAZIONE) "
                          "FROM PROGMAG WHERE CODICE = 'E6'"),
                  caso.rifiutata ? "1:99:S6" : "1:3:S6");
    }
}

// Prices stay in double precision: a load price of seven significant
// digits and more averages without single-precision loss.
// A figure is compared with a stored row as the archive stores it: the
// units UnitaMemorizzate gives are the ones a column of two and of three
// decimals keeps for the same double, halves included (the thousandths of
// a stock to two decimals, averages to three).
TEST_F(Progressivi, StoredUnitsAreTheArchivesOwn)
{
    esegui("CREATE TABLE ARROTONDA (ID INTEGER, Q DECIMAL(15,2), P DECIMAL(15,3))");
    std::mt19937 caso(7);
    std::vector<double> valori{0.005, -0.005, 0.015, 1.005, 1.115, 2.675, 39.195, -39.195, 1e6 + 0.125, 0.0, 0.0005,
                               -0.0005, 12.3455, 99999999.995};
    for (int i = 0; i < 700; ++i) {
        const int k = std::uniform_int_distribution<int>(-2000000, 2000000)(caso);
        valori.push_back(double(k * 10 + 5) / 1000.0);        // a half of the second decimal
        valori.push_back(double(k * 10 + 5) / 10000.0);       // a half of the third
        valori.push_back(double(k) / double(std::uniform_int_distribution<int>(1, 997)(caso)));
    }
    plat::Database& db = connessione();
    plat::Transaction tr(&db);
    tr.start();
    {
        plat::Statement s(&db, &tr);
        s.setSql("INSERT INTO ARROTONDA (ID, Q, P) VALUES (:ID, :Q, :P)");
        for (size_t i = 0; i < valori.size(); ++i) {
            s.setParam("ID", int(i));
            s.setParam("Q", valori[i]);
            s.setParam("P", valori[i]);
            s.execute();
        }
    }
    plat::Statement s(&db, &tr);
    s.setSql("SELECT ID, CAST(Q * 100 AS BIGINT), CAST(P * 1000 AS BIGINT) FROM ARROTONDA ORDER BY ID");
    int diversi = 0;
    for (s.execQuery(); !s.eof(); s.next()) {
        const double x = valori[size_t(s.field(0).asInteger())];
        if (warf::ricalcolo::UnitaMemorizzate(x, 2) == s.field(1).asInt64() &&
            warf::ricalcolo::UnitaMemorizzate(x, 3) == s.field(2).asInt64())
            continue;
        ADD_FAILURE() << std::setprecision(17) << x << " stored as " << s.field(1).asInt64() << " / "
                      << s.field(2).asInt64();
        if (++diversi == 10) break;
    }
    s.close();
    tr.rollback();
}

TEST_F(Progressivi, PricesKeepDoublePrecision)
{
    causali();
    tabx("MetodoCalcoloPrezzoMedio", "1");
    movimento({"P1", "CAR", "2024-02-01", "1000", "12345.6789"});
    movimento({"P1", "CAR", "2024-02-02", "1000", "12345.6789"});
    auto m = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, contesto());
    m->ImpostaApertura(1, 1, QDateTime());
    m->CaricaArticolo("P1", "");
    m->Calcola();
    EXPECT_DOUBLE_EQ(m->Valori().PREZZOMEDIO, 12345.6789);
    EXPECT_DOUBLE_EQ(m->Valori().PREZZOMEDIOPONDERATO, 12345.6789);
}

// The moving weighted average: method by movement for PREZZOMEDIO (causals
// enabled for the average), every causal or only the enabled ones for the
// weighted column, the opening causal kept out of both.
TEST_F(Progressivi, AverageMethodAndCriterion)
{
    causali();
    tabx("MetodoCalcoloPrezzoMedio", "1");
    movimentiMedia("VEN");
    warf::TDataModuleWarf& dm = modulo();
    auto calcola = [this](warf::TTabXForm* ctx) { return valoriMotore(ctx, QStringLiteral("M1")); };
    // Enabled only: 10@1 (opening), +10@3 -> 2, +5@4 over 20 -> 2.4.
    // Every causal: -> 2, +20@10 -> 6, -5, +5@4 over 35 -> 5.75.
    auto v = calcola(dm.Contesto());
    EXPECT_DOUBLE_EQ(v.PREZZOMEDIO, 2.4);
    EXPECT_DOUBLE_EQ(v.PREZZOMEDIOPONDERATO, 5.75);
    QString msg;
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "M1", "", msg));
    EXPECT_DOUBLE_EQ(rigaProgMag("M1").at("PREZZOMEDIO").asFloat(), 2.4);
    EXPECT_DOUBLE_EQ(rigaProgMag("M1").at("PREZZOMEDIOPONDERATO").asFloat(), 5.75);
    tabx("CriteriCalcoloPrMedPonderato", "1");
    v = calcola(contesto());
    EXPECT_DOUBLE_EQ(v.PREZZOMEDIOPONDERATO, 2.4);
}

// The text path reads the method and the criterion as switches: "01" is not
// "1" there, so the average goes by period over every causal; the engine
// reads them as integers.
TEST_F(Progressivi, TextPathReadsTheAverageSwitchesAsText)
{
    causali();
    causale("VMP", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQVENDUTA=1;AGGIORNAPREZZOMEDIO='1'");   // a sale in the average
    tabx("MetodoCalcoloPrezzoMedio", "01");
    tabx("CriteriCalcoloPrMedPonderato", "01");
    movimentiMedia("VMP");
    warf::TDataModuleWarf& dm = modulo();
    QString msg;
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "M1", "", msg)) << msg.toStdString();
    // By period: 10@1 opening, loads 10@3 and 5@4 -> 60 / 25.
    EXPECT_DOUBLE_EQ(rigaProgMag("M1").at("PREZZOMEDIO").asFloat(), 2.4);
    // Every causal: 10@1, +10@3 -> 2, +20@10 -> 6, -5, +5@4 -> 230 / 40.
    EXPECT_DOUBLE_EQ(rigaProgMag("M1").at("PREZZOMEDIOPONDERATO").asFloat(), 5.75);
    // The engine by movement over the enabled causals: 10@1, +10@3 -> 2, -5, +5@4 -> 50 / 20.
    const warf::ricalcolo::TValoriProgMag motore = valoriMotore(dm.Contesto(), QStringLiteral("M1"));
    EXPECT_DOUBLE_EQ(motore.PREZZOMEDIO, 2.5);
    EXPECT_DOUBLE_EQ(motore.PREZZOMEDIOPONDERATO, 2.5);
}

// One data module keeps the text path's statements from call to call: a
// later call sees what was committed since (a sale, an order, a closing
// movement), and a setting changed meanwhile (the closing causal, read once
// the context's transaction has ended) changes the statements it runs.
TEST_F(Progressivi, TextPathKeptStatementsSeeLaterWorkAndSettings)
{
    causali();
    movimento({"K1", "CAR", "2024-02-01", "10", "2"});
    warf::TDataModuleWarf& dm = modulo();
    const auto chiusura = [&](const char* causale) {
        esegui(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'CausaleChiusura'").arg(QLatin1String(causale)));
        dm.Contesto()->IBTransaction1.commit();
    };
    chiusura("");
    const auto ricalcola = [&](const char* passo) {
        QString msg;
        EXPECT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "K1", "", msg)) << passo << msg.toStdString();
        const auto r = rigaProgMag("K1");
        return QStringLiteral("%1/%2/%3")
            .arg(r.at("QUANTITAPRESENTE").asFloat())
            .arg(r.at("QVENDUTA").asFloat())
            .arg(r.at("ORDINICLI").asFloat());
    };
    EXPECT_EQ(ricalcola("first").toStdString(), "10/0/0");
    movimento({"K1", "VEN", "2024-02-10", "4", "3"});
    ordine({"K1", "OC", "2024-02-01", "5"});
    movimento({"K1", "CHI", "2024-03-15", "3", "2"});
    EXPECT_EQ(ricalcola("after a sale, an order and a closing").toStdString(), "3/4/5");
    chiusura("CHI");
    EXPECT_EQ(ricalcola("with a closing causal").toStdString(), "6/4/5");
    chiusura("");
    EXPECT_EQ(ricalcola("without it again").toStdString(), "3/4/5");
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'K1'"), "1");
}

// The collectors of one context given no engine share the one the context
// keeps: a later batch, on a transaction of its own and by either path,
// sees what was committed since, and a closing causal set meanwhile (read
// once the context's transaction has ended) is the one it leaves out.
TEST_F(Progressivi, BatchesOfOneContextShareItsEngineAndFollowTheSettings)
{
    causali();
    movimento({"K2", "CAR", "2024-02-01", "10", "2"});
    movimento({"K2", "CHI", "2024-03-15", "3", "2"});
    warf::TTabXForm* ctx = contesto();
    const auto chiusura = [&](const char* causale) {
        esegui(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'CausaleChiusura'").arg(QLatin1String(causale)));
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    };
    const auto batch = [&](TRicalcoloProgMag::Percorso percorso) {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.params = QStringList{QStringLiteral("concurrency"), QStringLiteral("nowait")};
        tr.start();
        warf::TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.ImpostaPercorso(percorso);
        r.ImpostaApertura(1, 1, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        r.AggiungiArticolo("K2", "");
        r.EseguiRicalcolo(false);
        tr.commit();
        return rigaProgMag("K2").at("QUANTITAPRESENTE").asFloat();
    };
    using P = TRicalcoloProgMag::Percorso;
    chiusura("");
    EXPECT_EQ(batch(P::Insieme), 7);
    chiusura("CHI");
    EXPECT_EQ(batch(P::Insieme), 10);
    movimento({"K2", "VEN", "2024-02-10", "4", "3"});
    EXPECT_EQ(batch(P::PerArticolo), 6);
    chiusura("");
    EXPECT_EQ(batch(P::Insieme), 3);
    EXPECT_EQ(scalare("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'K2'"), "1");
}

// A read that fails leaves no key row of a new article behind, and the
// caller's earlier uncommitted work stays in its transaction and is
// committed later.
TEST_F(Progressivi, TextPathFailedReadKeepsTheCallersWork)
{
    causali();
    movimento({"R1", "CAR", "2024-02-01", "5", "2"});
    warf::TDataModuleWarf& dm = modulo();
    plat::Transaction& tr = dm.Contesto()->IBTransaction1;
    tr.startIfNeeded();
    auto conta = [&](const QString& sql) {
        plat::Statement s(&dm.Contesto()->IBDatabase1, &tr);
        s.setSql(sql);
        s.execQuery();
        return s.field(0).asInt64();
    };
    {
        plat::Statement s(&dm.Contesto()->IBDatabase1, &tr);
        s.setSql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Altro')"));
        s.execute();
    }
    // The order totals cannot be read any more.
    esegui("DROP TABLE CAUORD");
    QString msg;
    EXPECT_THROW(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "R1", "", msg), std::exception);
    ASSERT_TRUE(tr.inTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'R1'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MAGAZZINI WHERE CODICE = 2")), 1);
    tr.commit();
    EXPECT_EQ(scalare("SELECT DESCRIZIONE FROM MAGAZZINI WHERE CODICE = 2"), "Altro");
}

// What each path sees: the engine reads the caller's uncommitted
// movements, the text path only committed ones.
TEST_F(Progressivi, EngineSeesItsTransactionTextPathSeesCommitted)
{
    causali();
    warf::TDataModuleWarf& dm = modulo();
    plat::Transaction& tr = dm.Contesto()->IBTransaction1;
    tr.startIfNeeded();
    {
        plat::Statement s(&dm.Contesto()->IBDatabase1, &tr);
        s.setSql(movimentoSql({"V1", "CAR", "2024-02-01", "5", "2"}));
        s.execute();
    }
    TRicalcoloProgMag motore(nullptr, dm.Contesto(), &tr);
    motore.ImpostaApertura(1, 1, QDateTime());
    motore.CaricaArticolo("V1", "");
    motore.Calcola();
    EXPECT_DOUBLE_EQ(motore.Valori().QUANTITAPRESENTE, 5);

    plat::Transaction altra(&dm.Contesto()->IBDatabase1);
    altra.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    altra.start();
    QString msg;
    ASSERT_TRUE(dm.RicalcoloProgMagTr("1", "1", "", "31/03/2024", "V1", "", msg, altra));
    EXPECT_DOUBLE_EQ(rigaProgMag("V1").at("QUANTITAPRESENTE").asFloat(), 0);
    altra.commit();
    tr.rollback();
}

// A failed write keeps the statement in "Errore.sql", answers the message
// and leaves the row as it was: a new article's row is not there, an
// existing one keeps its figures. The next article goes through on the same
// transaction.
TEST_F(Progressivi, TextPathFailedWriteRollsBack)
{
    causali();
    movimento({"F1", "CAR", "2024-02-01", "5", "2"});
    movimento({"F3", "CAR", "2024-02-01", "5", "2"});
    progressivo(1, "F3", "QUANTITAPRESENTE=1");
    esegui("CREATE EXCEPTION PROGMAG_BLOCCATO 'bloccato'");
    esegui("CREATE TRIGGER PROGMAG_NO FOR PROGMAG BEFORE INSERT OR UPDATE AS BEGIN IF (NEW.CODICE IN ('F1', 'F3')) "
           "THEN EXCEPTION PROGMAG_BLOCCATO; END");
    testing_support::TempStateHome stato;
    warf::TDataModuleWarf& dm = modulo();
    const struct {
        const char* articolo;
        const char* istruzione;
        const char* dopo;
    } casi[] = {{"F1", "INSERT INTO PROGMAG (", "0"}, {"F3", "UPDATE PROGMAG SET", "1"}};
    for (const auto& c : casi) {
        QString msg;
        EXPECT_FALSE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", c.articolo, "", msg)) << c.articolo;
        EXPECT_EQ(msg, QStringLiteral("Errore interno SQL. Ricalcolo fallito."));
        QFile f(stato.file("Errore.sql"));
        EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith(QLatin1String(c.istruzione))) << c.articolo;
        EXPECT_EQ(scalare(QStringLiteral("SELECT CAST(COALESCE(SUM(QUANTITAPRESENTE), 0) AS INTEGER) FROM PROGMAG WHERE CODICE = '%1'")
                              .arg(c.articolo)),
                  c.dopo);
    }
    movimento({"F2", "CAR", "2024-02-01", "5", "2"});
    QString msg;
    EXPECT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "F2", "", msg)) << msg.toStdString();
}

// A new article's row is written whole by one INSERT with its figures; an
// existing row is updated by one UPDATE, keeping its ID and the columns the
// recalculation does not write.
TEST_F(Progressivi, TextPathWritesANewRowWholeInOneStatement)
{
    causali();
    movimento({"N1", "CAR", "2024-02-01", "10", "4"});
    movimento({"N1", "VEN", "2024-02-05", "3", "9"});
    movimento({"N1", "CAR", "2024-02-07", "2", "1", QString("X")});
    movimento({"E1", "CAR", "2024-02-01", "10", "4"});
    movimento({"E1", "VEN", "2024-02-05", "3", "9"});
    progressivo(1, "E1", "SCORTAMINIMA=5;QUANTITAPRESENTE=-1");
    const QString idEsistente = scalare("SELECT ID FROM PROGMAG WHERE CODICE = 'E1'");
    warf::TDataModuleWarf& dm = modulo();
    auto scritture = [this] {
        const auto r = leggi(QStringLiteral(
            "SELECT R.MON$RECORD_INSERTS AS I, R.MON$RECORD_UPDATES AS U FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R "
            "ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE T.MON$STAT_GROUP = 0 AND T.MON$TABLE_NAME = 'PROGMAG'"));
        return r.empty() ? std::pair<qint64, qint64>{0, 0}
                         : std::pair<qint64, qint64>{r.at("I").asInt64(), r.at("U").asInt64()};
    };
    const char* const cifre = "QUANTITAPRESENTE=7;QACQUISTATA=10;QVENDUTA=3;PREZZOMEDIO=4;PREZZOMEDIOPONDERATO=4;"
                              "ULTIMOPREZZOACQUISTO=4;ULTIMADATAACQUISTO=2024-02-01;ULTIMADATAVENDITA=2024-02-05";
    QString msg;
    for (const char* est : {"", "X"}) {
        const auto prima = scritture();
        ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "N1", est, msg)) << msg.toStdString();
        const auto dopo = scritture();
        EXPECT_EQ(dopo.first - prima.first, 1) << est;
        EXPECT_EQ(dopo.second - prima.second, 0) << est;
    }
    const QString sql = QStringLiteral("SELECT * FROM PROGMAG WHERE CODICE = 'N1' AND COALESCE(ESTENSIONE, '') = '%1'");
    auto riga = leggi(sql.arg(""));
    confronta(riga, attesi(cifre, ""), "new row");
    EXPECT_EQ(riga.at("MAGAZZINO").asInteger(), 1);
    EXPECT_EQ(riga.at("IDAPERTURA").asInteger(), 1);
    for (const char* c : {"ESTENSIONE", "UBICAZIONE", "GIACENZAINIZIALEDIF", "SCORTAMINIMA", "DATAAPERTURA"})
        EXPECT_TRUE(riga.at(c).isNull()) << c;
    confronta(leggi(sql.arg("X")),
              attesi("QUANTITAPRESENTE=2;QACQUISTATA=2;PREZZOMEDIO=1;PREZZOMEDIOPONDERATO=1;ULTIMOPREZZOACQUISTO=1;"
                     "ULTIMADATAACQUISTO=2024-02-07", ""),
              "new row of the extension");
    EXPECT_EQ(leggi(sql.arg("X")).at("ESTENSIONE").asString(), QStringLiteral("X"));

    const auto prima = scritture();
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "E1", "", msg)) << msg.toStdString();
    const auto dopo = scritture();
    EXPECT_EQ(dopo.first - prima.first, 0);
    EXPECT_EQ(dopo.second - prima.second, 1);
    const auto esistente = rigaProgMag("E1");
    confronta(esistente, attesi(cifre, ""), "existing row");
    EXPECT_EQ(esistente.at("ID").asString(), idEsistente);
    EXPECT_DOUBLE_EQ(esistente.at("SCORTAMINIMA").asFloat(), 5);
}

// Period arguments: an empty end date raises the conversion error; an empty
// start with opening "0" counts every movement up to the end.
TEST_F(Progressivi, TextPathPeriodArguments)
{
    causali();
    movimento({"D1", "CAR", "2023-06-01", "5", "2"});
    movimento({"D1", "CAR", "2024-02-01", "1", "2"});
    warf::TDataModuleWarf& dm = modulo();
    QString msg;
    EXPECT_THROW(dm.RicalcoloProgMag("1", "1", "", "", "D1", "", msg), plat::DatasetError);
    EXPECT_THROW(dm.RicalcoloProgMag("1", "1", "", "31/02/2024", "D1", "", msg), plat::DatasetError);
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "0", "", "31/03/2024", "D1", "", msg));
    EXPECT_DOUBLE_EQ(rigaProgMag("D1", 0).at("QUANTITAPRESENTE").asFloat(), 6);
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "D1", "", msg));
    EXPECT_DOUBLE_EQ(rigaProgMag("D1", 1).at("QUANTITAPRESENTE").asFloat(), 1);
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "01/06/2023", "31/03/2024", "D1", "", msg));
    EXPECT_DOUBLE_EQ(rigaProgMag("D1", 1).at("QUANTITAPRESENTE").asFloat(), 6);
}

// The opening in force at a date is the newest strictly before it.
TEST_F(Progressivi, OpeningInForceAtADate)
{
    causali();
    apertura(1, 2, "2024-07-01");
    auto m = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, contesto());
    m->ImpostaAperturaAllaData(1, QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
    EXPECT_EQ(m->IDApertura(), 1);
    m->ImpostaAperturaAllaData(1, QDateTime(QDate(2024, 7, 1), QTime(10, 0)));
    EXPECT_EQ(m->IDApertura(), 2);
    m->ImpostaAperturaAllaData(1, QDateTime());
    EXPECT_EQ(m->IDApertura(), 2);
    EXPECT_EQ(m->DataFine(), QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    m->ImpostaAperturaAllaData(1, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    EXPECT_EQ(m->IDApertura(), 0);
    EXPECT_EQ(m->DataInizio(), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
}

// Location recovery from an earlier opening: the engine for a row without
// location and for a new row, bounded by its start; the text path only for
// an existing row, writing the location only when found.
TEST_F(Progressivi, LocationFromAnEarlierOpening)
{
    causali();
    tabx("RecuperoUbicazioni", "1");
    apertura(1, 0, "2023-01-01");
    progressivo(0, "U1", "UBICAZIONE='OLD1'");
    progressivo(0, "U2", "UBICAZIONE='OLD2'");
    progressivo(1, "U2");
    warf::TDataModuleWarf& dm = modulo();
    QString msg;
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "U1", "", msg));
    EXPECT_TRUE(rigaProgMag("U1").at("UBICAZIONE").isNull());   // new row: text path leaves it
    ASSERT_TRUE(dm.RicalcoloProgMag("1", "1", "", "31/03/2024", "U2", "", msg));
    EXPECT_EQ(rigaProgMag("U2").at("UBICAZIONE").asString(), QStringLiteral("OLD2"));
    auto m = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, dm.Contesto());
    m->ImpostaApertura(1, 1, QDateTime());
    m->CaricaArticolo("U1", "");
    m->CalcolaEMemorizza(true);
    EXPECT_EQ(rigaProgMag("U1").at("UBICAZIONE").asString(), QStringLiteral("OLD1"));
}
