// The single-article recalculation of the data module stores the figures
// its quantity operations compute: for each case the text path rebuilds the
// row, and every stored figure is compared with the operation of the data
// module that gives it (under the row's rounding: quantities to 2 decimals,
// prices to 3). The opening stock and price, which no column keeps, are
// compared with those the recalculation starts its averages from.
#include <cmath>

#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/tests/ArchivioRicalcolo.h"

using namespace ricalcolo_test;

namespace {

const QString kVuota = QStringLiteral("");
const QString kX = QStringLiteral("X");

// One recalculation: article, extension, opening, start and end; an
// optional "COL=value" list of figures the case is about (dates
// yyyy-mm-dd, "NULL" for none), checked on the stored row as well.
struct Caso {
    // Shown through SCOPED_TRACE when a check fails, so it is what tells one pass of the loop from
    // another.
    const char* nome;
    QString articolo;
    QString estensione;
    // "0" means no opening. With an empty start the period then has no lower limit, while with any
    // other value it begins on the date of that opening.
    QString apertura;
    // Start and end are written dd/MM/yyyy, the format aperturaDelRicalcolo parses, unlike the ISO
    // dates in `attesi`.
    QString inizio;
    QString fine;
    // These values are worked out by hand, so they also catch an error that the stored row and the
    // module's operations have in common, which comparing the two would not show.
    const char* attesi = "";
};

// SetUp fills the archive once and the single test runs its cases on it in turn, so a row stored
// by one case is there for the next: the first B1 case inserts the row of opening 2, and the case
// with its own start date updates it. The figures are rebuilt from the movements each time; from
// the old row the recalculation takes only its ID, its location and its opening defective stock.
class FigureProgressivo : public ArchivioRicalcolo {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base class prepares its archive
        // through this call alone, ahead of the inherited helpers used below.
        ArchivioRicalcolo::SetUp();
        // The sign of MOVIMENTAQPRESENTE gives the direction on the stock: 1 adds the quantity, -1
        // takes it away. A causal without that flag (PRC, PSC, DIF) moves its own column and
        // leaves QUANTITAPRESENTE alone.
        causale("CAR", "MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1;AGGIORNAPREZZOMEDIO='1';AGGIORNAULTIMOPACQ='1';"
                       "AGGIORNADATAULTIMOACQ='1'");
        causale("VEN", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQVENDUTA=1;AGGIORNADATAULTIMAVEND='1'");
        causale("ALC", "MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1");
        causale("ALS", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQALTRISCARICHI=1");
        causale("PRC", "MOVIMENTAQPRECARICATA=1");
        causale("PSC", "MOVIMENTAQPRESCARICATA=1");
        causale("DIF", "MOVIMENTAQDIFETTOSA=1");
        causale("APE", "MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1;AGGIORNAPREZZOMEDIO='1'");
        // A closing that also counts as a sale date.
        causale("CHI", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQALTRISCARICHI=1;AGGIORNADATAULTIMAVEND='1'");
        // Has the same flags as CAR plus NESSUNAOPERAZIONE, so a difference between the two in the
        // results comes from that flag. Its quantity is left out, yet it still gives the last
        // purchase date and price.
        causale("NUL", "MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1;NESSUNAOPERAZIONE='1';AGGIORNAPREZZOMEDIO='1';"
                       "AGGIORNAULTIMOPACQ='1';AGGIORNADATAULTIMOACQ='1'");
        // OF feeds the supplier orders and OC the customer orders. ZZ, used by one order below, is
        // not set up here, and its 50 pieces are expected in neither column.
        causaleOrdini("OF", 1, 0);
        causaleOrdini("OC", 0, 1);
        // With an empty start these dates open the period. Under opening 2 the B1 load of 3 from
        // December 2023 is therefore left out (stock 12), and without an opening it counts (stock
        // 15).
        apertura(1, 1, "2023-01-01");
        apertura(1, 2, "2024-01-01");
        tabx("CausaleApertura", "APE");
        // Naming CHI as the closing causal is what keeps it out of the quantities: B2 stays at 10
        // with QALTRISCARICHI 0, although CHI unloads 10 inside the period.
        tabx("CausaleChiusura", "CHI");
        // Without this setting RicalcoloProgMagV3 skips the recovery of a location, and the B8 row
        // would not get A1.
        tabx("RecuperoUbicazioni", "1");

        // Three different stored extensions: none (NULL), an empty text and X. The recalculation
        // must keep them apart, so B1 has movements of all three.
        const std::optional<QString> nulla, vuota = kVuota, x = kX;
        // B1 without extension in opening 2 gives 10 + 4 - 3 + 2 - 1 = 12. Its two loads of the
        // same day differ in the last field, and the expected last price is 6, that of the second.
        // B3 in opening 2 goes 8 + 2 + 8 - 22 = -4 and then +6 = 2, so the row ends positive with
        // STATUSNEGATIVITA still 1.
        const std::vector<Mov> movimenti = {
            // B1: movements without extension, with an empty-text one and with X.
            {"B1", "CAR", "2023-12-01", "3", "2"},
            {"B1", "CAR", "2024-02-01", "10", "5", nulla, "2024-01-28", 1},
            {"B1", "CAR", "2024-02-01", "4", "6", nulla, "2024-01-28", 2},
            {"B1", "VEN", "2024-02-10", "3"},
            {"B1", "ALC", "2024-02-11", "2"},
            {"B1", "ALS", "2024-02-12", "1"},
            {"B1", "PRC", "2024-02-13", "4"},
            {"B1", "PSC", "2024-02-14", "1"},
            {"B1", "DIF", "2024-02-15", "1"},
            {"B1", "CAR", "2024-03-01", "7", "9", vuota},
            {"B1", "VEN", "2024-03-05", "2", "0", vuota},
            {"B1", "CAR", "2024-03-02", "5", "8", x, "2024-02-20"},
            {"B1", "VEN", "2024-03-06", "1", "0", x},
            // B2: a closing and an ignored causal inside the period.
            {"B2", "CAR", "2024-02-01", "10", "4"},
            {"B2", "NUL", "2024-03-15", "5", "99"},
            {"B2", "CHI", "2024-03-31", "10"},
            {"B2", "VEN", "2024-04-05", "1"},   // after the end
            // B3: two openings, stock below zero and back.
            {"B3", "APE", "2023-01-01", "10", "5"},
            {"B3", "CAR", "2023-06-01", "5", "8"},
            {"B3", "APE", "2024-01-01", "8", "6"},
            {"B3", "APE", "2024-01-01", "2", "1"},
            {"B3", "CAR", "2024-02-01", "8", "4"},
            {"B3", "VEN", "2024-03-01", "22"},
            {"B3", "CAR", "2024-03-10", "6", "7"},
            // B5, B6: defective goods.
            {"B5", "DIF", "2024-02-01", "3"},
            {"B6", "DIF", "2024-02-01", "3"},
        };
        for (const Mov& m : movimenti) movimento(m);

        // B4: open orders.
        ordine({"B4", "OF", "2024-02-01", "10", "3", "1"});
        // Customer orders without extension come to 5 + 4 = 9. The 2015 order counts although it
        // precedes the opening; the 1985 one and the one after the end do not. Only the 5 enters
        // QNOECOMMERCECLI, being the one order here with the seventh field set.
        ordine({"B4", "OC", "2024-02-05", "5", "", "", "1"});
        ordine({"B4", "OC", "2015-03-01", "4"});
        ordine({"B4", "OC", "1985-06-01", "2"});
        ordine({"B4", "OC", "2024-05-01", "50"});
        ordine({"B4", "ZZ", "2024-02-01", "50"});
        ordine({"B4", "OF", "2024-02-01", "7", "", "", "", kVuota});
        // Under extension X the open part is 3 - 1 = 2, and the same 2 is expected in
        // QNOECOMMERCECLI.
        ordine({"B4", "OC", "2024-02-01", "3", "1", "", "1", kX});

        // Rows already there: opening defective stock, and locations of
        // earlier openings (B7's only on a row with an empty-text extension).
        progressivo(2, "B5", "GIACENZAINIZIALEDIF=2");
        // The row of opening 0 has the same 2 as that of opening 2, but only the latter is added:
        // 3 + 2 = 5 with the opening, 3 without.
        progressivo(0, "B5", "GIACENZAINIZIALEDIF=2");
        progressivo(2, "B6", "GIACENZAINIZIALEDIF=2", kVuota);
        progressivo(1, "B7", "UBICAZIONE='VU'", kVuota);
        // The row must exist with no location, because recovery is tried only for an existing row
        // whose location is empty. A newly inserted row never goes through it.
        progressivo(2, "B7");
        progressivo(1, "B8", "UBICAZIONE='A1'");
        progressivo(2, "B8");
    }

    std::map<QString, plat::Value> riga(const Caso& c)
    {
        // An empty extension is looked up as NULL and never as an empty text. For B6 this finds
        // the row the recalculation inserts, not the empty-text one set up beforehand.
        const QString estensione = c.estensione.isEmpty() ? QStringLiteral("IS NULL")
                                                          : QStringLiteral("= '%1'").arg(c.estensione);
        return leggi(QStringLiteral("SELECT * FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 AND CODICE = '%2' "
                                    "AND ESTENSIONE %3")
                         .arg(c.apertura, c.articolo, estensione));
    }

    // The opening stock and price the recalculation of the case starts from.
    std::pair<double, double> aperturaDelRicalcolo(warf::TDataModuleWarf& dm, const Caso& c)
    {
        using namespace warf::ricalcolo;
        plat::Database* db = &dm.Contesto()->IBDatabase1;
        // Uses the text policy, as RicalcoloProgMagV3 does, since the policy takes part in
        // composing the aggregate query read below.
        const Istruzioni istruzioni(Politica::Testo(), Impostazioni::Leggi(*dm.Contesto()));
        plat::Transaction tr(db);
        tr.start();
        Periodo periodo;
        periodo.magazzino = 1;
        periodo.idApertura = c.apertura.toInt();
        periodo.fine = QDateTime(QDate::fromString(c.fine, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        std::pair<double, double> r;
        {
            // Follows the same order as RicalcoloProgMagV3: a given start wins, then the date of
            // the opening, and with opening 0 `inizio` stays unset. If the two drifted apart, Q0
            // and P0 would belong to another period.
            if (!c.inizio.isEmpty()) {
                periodo.inizio = QDateTime(QDate::fromString(c.inizio, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
            } else if (periodo.idApertura != 0) {
                plat::Statement s(db, &tr);
                s.setSql(SqlDataApertura());
                periodo.inizio = DataApertura(s, periodo.magazzino, periodo.idApertura);
            }
            plat::Statement s(db, &tr);
            s.setSql(istruzioni.Aggregato(c.estensione.isEmpty()));
            istruzioni.Lega(s, periodo, c.articolo, c.estensione);
            s.execQuery();
            const plat::Value q0 = s.fieldByName(QStringLiteral("Q0")), p0 = s.fieldByName(QStringLiteral("P0"));
            // Q0 comes as whole thousandths, so 10000 means 10 pieces, while P0 is already a plain
            // price. A NULL, from an article with no opening figures, counts as zero.
            r = {q0.isNull() ? 0.0 : double(q0.asInt64()) / 1000.0, p0.isNull() ? 0.0 : p0.asFloat()};
            s.close();
        }
        // The inner block has ended, so the statements on this transaction are destroyed before it
        // is committed.
        tr.commit();
        return r;
    }
};

// A NULL date becomes an empty string, so an article that was never sold compares equal only if
// the module also leaves its date text empty.
QString dataRiga(const plat::Value& v) { return v.isNull() ? QString() : plat::dateToStr(v.asDate()); }

} // namespace

TEST_F(FigureProgressivo, StoredFiguresAreThoseOfTheQuantityOperations)
{
    const std::vector<Caso> casi = {
        {"no extension: empty-text and X movements are another article", "B1", kVuota, "2", "", "31/03/2024",
         "QUANTITAPRESENTE=12;ULTIMADATAACQUISTO=2024-01-28;ULTIMOPREZZOACQUISTO=6;ULTIMADATAVENDITA=2024-02-10"},
        {"extension X", "B1", kX, "2", "", "31/03/2024",
         "QUANTITAPRESENTE=4;ULTIMADATAACQUISTO=2024-02-20;ULTIMOPREZZOACQUISTO=8;ULTIMADATAVENDITA=2024-03-06"},
        {"no opening, no start: every movement up to the end", "B1", kVuota, "0", "", "31/03/2024",
         "QUANTITAPRESENTE=15"},
        {"a start date of its own", "B1", kVuota, "2", "11/02/2024", "31/03/2024", "QUANTITAPRESENTE=1;QVENDUTA=0"},
        {"closing and ignored causal", "B2", kVuota, "2", "", "31/03/2024",
         "QUANTITAPRESENTE=10;QALTRISCARICHI=0;QACQUISTATA=10;ULTIMADATAVENDITA=2024-04-05;"
         "ULTIMADATAACQUISTO=2024-03-15;ULTIMOPREZZOACQUISTO=99"},
        {"second opening", "B3", kVuota, "2", "", "31/03/2024", "QUANTITAPRESENTE=2;STATUSNEGATIVITA=1"},
        {"first opening", "B3", kVuota, "1", "", "31/12/2023", "QUANTITAPRESENTE=15"},
        {"both openings' movements without an opening", "B3", kVuota, "0", "", "31/03/2024",
         "QUANTITAPRESENTE=17;QALTRICARICHI=20"},
        {"open orders", "B4", kVuota, "2", "", "31/03/2024", "ORDINIFOR=6;ORDINICLI=9;QNOECOMMERCECLI=5"},
        {"open orders of an extension", "B4", kX, "2", "", "31/03/2024", "ORDINICLI=2;QNOECOMMERCECLI=2"},
        {"opening defective stock", "B5", kVuota, "2", "", "31/03/2024", "QUANTITADIFETT=5"},
        {"opening defective stock without an opening", "B5", kVuota, "0", "", "31/03/2024", "QUANTITADIFETT=3"},
        {"opening defective stock of an empty-text row", "B6", kVuota, "2", "", "31/03/2024", "QUANTITADIFETT=3"},
        {"location of an empty-text row", "B7", kVuota, "2", "", "31/03/2024", "UBICAZIONE=NULL"},
        {"location of an earlier opening", "B8", kVuota, "2", "", "31/03/2024", "UBICAZIONE=A1"},
    };

    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        warf::TDataModuleWarf& dm = modulo();
        // Filled beforehand so that the check for an empty message proves the recalculation
        // cleared it.
        QString messaggio = QStringLiteral("?");
        ASSERT_TRUE(dm.RicalcoloProgMag("1", c.apertura, c.inizio, c.fine, c.articolo, c.estensione, messaggio));
        EXPECT_EQ(messaggio, QString());
        const std::map<QString, plat::Value> r = riga(c);
        // Stops the whole test, later cases included, because r.at() below would throw on an empty
        // map.
        ASSERT_FALSE(r.empty());
        auto numero = [&](const char* colonna) {
            const plat::Value& v = r.at(QLatin1String(colonna));
            // NaN equals nothing, itself included, so a figure stored as NULL fails its comparison
            // instead of passing for zero.
            return v.isNull() ? std::nan("") : v.asFloat();
        };
        auto q = [](double x) { return ::Arrotonda(2, x); };
        auto p = [](double x) { return ::Arrotonda(3, x); };

        const QString& mag = QStringLiteral("1");
        EXPECT_DOUBLE_EQ(numero("QUANTITAPRESENTE"),
                         q(dm.CalcolaQuantitaPresente(mag, c.apertura, c.inizio, c.fine, c.articolo, c.estensione)));

        double acq, ven, altriCar, altriSca, prec, presc, dif;
        dm.CalcoloQtaDaMovMag(mag, c.apertura, c.inizio, c.fine, c.articolo, c.estensione, acq, ven, altriCar, altriSca,
                              prec, presc, dif);
        EXPECT_DOUBLE_EQ(numero("QACQUISTATA"), q(acq));
        EXPECT_DOUBLE_EQ(numero("QVENDUTA"), q(ven));
        EXPECT_DOUBLE_EQ(numero("QALTRICARICHI"), q(altriCar));
        EXPECT_DOUBLE_EQ(numero("QALTRISCARICHI"), q(altriSca));
        EXPECT_DOUBLE_EQ(numero("QPRECARICATA"), q(prec));
        EXPECT_DOUBLE_EQ(numero("QPRESCARICATA"), q(presc));
        EXPECT_DOUBLE_EQ(numero("QUANTITADIFETT"), q(dif));

        double ofor, ocli, nefor, necli;
        dm.CalcoloQtaDaMovOrd(mag, c.apertura, c.inizio, c.fine, c.articolo, c.estensione, ofor, ocli, nefor, necli);
        EXPECT_DOUBLE_EQ(numero("ORDINIFOR"), q(ofor));
        EXPECT_DOUBLE_EQ(numero("ORDINICLI"), q(ocli));
        EXPECT_DOUBLE_EQ(numero("QNOECOMMERCEFOR"), q(nefor));
        EXPECT_DOUBLE_EQ(numero("QNOECOMMERCECLI"), q(necli));

        QString vendita, acquisto;
        dm.TrovaUltimaDataVendita(mag, c.articolo, c.estensione, vendita);
        // Must come before the last price check, which takes the date found here as input.
        dm.TrovaUltimaDataAcquisto(mag, c.articolo, c.estensione, acquisto);
        EXPECT_EQ(dataRiga(r.at("ULTIMADATAVENDITA")).toStdString(), vendita.toStdString());
        EXPECT_EQ(dataRiga(r.at("ULTIMADATAACQUISTO")).toStdString(), acquisto.toStdString());
        EXPECT_DOUBLE_EQ(numero("ULTIMOPREZZOACQUISTO"),
                         p(dm.TrovaUltimoPrezzoAcquisto(mag, c.articolo, c.estensione, acquisto)));

        // The opening stock and price, and the averages that start from them.
        const auto [q0, p0] = aperturaDelRicalcolo(dm, c);
        EXPECT_DOUBLE_EQ(q0, dm.DecodificaGiacenzaIniziale(c.articolo, c.estensione, mag, c.apertura, c.inizio));
        EXPECT_DOUBLE_EQ(p0, dm.DecodificaPrezzoMedioIniziale(c.articolo, c.estensione, mag, c.apertura, c.inizio));
        // Both average calculations receive this flag, and STATUSNEGATIVITA is compared with what
        // it holds after the second.
        bool negativo = false;
        EXPECT_DOUBLE_EQ(numero("PREZZOMEDIO"), p(dm.CalcolaPrezzoMedioProdotto(mag, c.apertura, c.inizio, c.fine,
                                                                                c.articolo, c.estensione, negativo)));
        // The weighted average's column keeps 2 decimals.
        EXPECT_DOUBLE_EQ(numero("PREZZOMEDIOPONDERATO"),
                         q(p(dm.PrezzoMedioPerMovimento(mag, c.apertura, c.inizio, c.fine, c.articolo, c.estensione,
                                                      negativo, true))));
        EXPECT_EQ(numero("STATUSNEGATIVITA"), negativo ? 1.0 : 0.0);

        QString ubicazione;
        dm.RecuperaUbicazione(mag, c.apertura, c.inizio, c.articolo, c.estensione, ubicazione);
        const plat::Value& u = r.at("UBICAZIONE");
        // NULL and an empty text compare alike here; the "NULL" entry in the list of B7 is what
        // requires a real NULL.
        EXPECT_EQ((u.isNull() ? QString() : u.asString()).toStdString(), ubicazione.toStdString());

        // The figures the case is about, as stored.
        for (const QString& kv : QString::fromUtf8(c.attesi).split(';', Qt::SkipEmptyParts)) {
            const QString colonna = kv.section('=', 0, 0), atteso = kv.section('=', 1);
            SCOPED_TRACE(colonna.toStdString());
            const plat::Value& v = r.at(colonna);
            // Tested first, so that "NULL" also works for a date or a number column and is never
            // parsed as one. Columns named ULTIMADATA... are compared as dates, UBICAZIONE as text
            // and all others as numbers.
            if (atteso == QLatin1String("NULL"))
                EXPECT_TRUE(v.isNull());
            else if (colonna.startsWith(QLatin1String("ULTIMADATA")))
                EXPECT_EQ(dataRiga(v).toStdString(), plat::dateToStr(QDate::fromString(atteso, Qt::ISODate)).toStdString());
            else if (colonna == QLatin1String("UBICAZIONE"))
                EXPECT_EQ((v.isNull() ? QString() : v.asString()).toStdString(), atteso.toStdString());
            else
                EXPECT_DOUBLE_EQ(numero(colonna.toLatin1().constData()), atteso.toDouble());
        }
    }
}
