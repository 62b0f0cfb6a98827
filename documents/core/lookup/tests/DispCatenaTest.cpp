// The availability of a code-change chain: which levels are listed, what is
// proposed, when the dialog is worth showing, and its answers.
#include <QTableView>

#include "documents/core/lookup/DispCatena.h"
#include "documents/core/lookup/tests/ArchivioLookup.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::TDispCatenaForm;

namespace {

struct Proposta {
    QString codice;
    qint64 quantita;
    bool operator==(const Proposta& o) const { return codice == o.codice && quantita == o.quantita; }
    friend void PrintTo(const Proposta& p, std::ostream* os) { *os << p.codice.toStdString() << " x " << p.quantita; }
};

std::vector<Proposta> proposte(TDispCatenaForm& f)
{
    std::vector<Proposta> p;
    for (int r = 0; r < f.TabCatena.recordCount(); ++r)
        p.push_back({f.TabCatena.rowValue(r, 0).toString(), f.TabCatena.rowValue(r, 2).toLongLong()});
    return p;
}

QStringList codiciElencati(TDispCatenaForm& f)
{
    QStringList c;
    const int col = f.QueryCatena.fieldIndex(QStringLiteral("CODICE"));
    for (int r = 0; r < f.QueryCatena.recordCount(); ++r) c << f.QueryCatena.rowValue(r, col).toString();
    return c;
}

class Catena : public Lookup {
protected:
    // Chain 7: VECCHIO (level 1), MEDIO (2), NUOVO (3), none with an
    // extension, with the stock of warehouse 1, opening 5, of each level.
    // NUOVO also has a sized article and stock elsewhere, which never count.
    void catena(double s1, double s2, double s3)
    {
        int id = 0;
        const char* codici[] = {"VECCHIO", "MEDIO", "NUOVO"};
        const double stock[] = {s1, s2, s3};
        for (int i = 0; i < 3; ++i) {
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, CODICE2) VALUES (%1, '%2', 'C2-%2')").arg(i + 1).arg(QLatin1String(codici[i])));
            sql(QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, DITTA, CODICEARTICOLO, ESTENSIONE, LIVELLO) VALUES (7, 'DITTA', '%1', '0', %2)")
                    .arg(QLatin1String(codici[i]))
                    .arg(i + 1));
            sql(QStringLiteral("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (%1, '%2', NULL, 1, 5, %3)")
                    .arg(++id)
                    .arg(QLatin1String(codici[i]))
                    .arg(stock[i]));
        }
        sql("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE) VALUES (10, 'NUOVO', 'XL')");
        sql("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (20, 'NUOVO', 'XL', 1, 5, 50)");
        sql("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (21, 'MEDIO', NULL, 2, 5, 50)");
        sql("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (22, 'MEDIO', NULL, 1, 4, 50)");
    }
};

TEST_F(Catena, SalesRowsSpreadTheQuantityOverTheLevelsInStockOldestFirst)
{
    struct Caso {
        double s1, s2, s3;
        const char* quantita;
        bool chiede;
        QStringList elencati;
        std::vector<Proposta> proposte;
        bool attenzione;
    } casi[] = {
        // Levels without stock are not listed; the shortfall goes on the
        // last level drawn from.
        {4, 0, 3, "10", true, {"VECCHIO", "NUOVO"}, {{"VECCHIO", 4}, {"NUOVO", 6}}, true},
        // The typed article covers the quantity by itself.
        {5, 0, 0, "3", false, {"VECCHIO"}, {{"VECCHIO", 3}}, false},
        {2, 5, 0, "3", true, {"VECCHIO", "MEDIO"}, {{"VECCHIO", 2}, {"MEDIO", 1}}, false},
        // Nothing asked: nothing proposed, the dialog still shows the stock.
        {4, 0, 3, "0", true, {"VECCHIO", "NUOVO"}, {}, false},
        // A fraction of a piece is not proposed.
        {2.5, 0, 1, "3", true, {"VECCHIO", "NUOVO"}, {{"VECCHIO", 2}, {"NUOVO", 1}}, false},
        // A quantity that is not whole cannot be spread.
        {4, 0, 3, "2,5", false, {}, {}, false},
    };
    for (const Caso& c : casi) {
        sql("DELETE FROM ANAMAG");
        sql("DELETE FROM PROGMAG");
        sql("DELETE FROM CATENECAMBICOD");
        catena(c.s1, c.s2, c.s3);
        dm_ = nullptr;  // a module of its own sees the new stock
        TDispCatenaForm f(nullptr, cella(), QStringLiteral("VECCHIO"), QString(), QString::fromLatin1(c.quantita), 0);
        const QString nome = QStringLiteral("Q %1 stock %2/%3/%4").arg(QLatin1String(c.quantita)).arg(c.s1).arg(c.s2).arg(c.s3);
        EXPECT_EQ(f.ArticoloConCatena(), c.chiede) << nome.toStdString();
        if (c.elencati.isEmpty()) continue;
        EXPECT_EQ(codiciElencati(f), c.elencati) << nome.toStdString();
        EXPECT_EQ(proposte(f), c.proposte) << nome.toStdString();
        EXPECT_EQ(!f.LabelAttenzione->isHidden(), c.attenzione) << nome.toStdString();
    }
}

TEST_F(Catena, AcceptingAProposalAnswersOkAndAnEmptyOneStaysOpen)
{
    catena(4, 0, 3);
    {
        TDispCatenaForm f(nullptr, cella(), QStringLiteral("VECCHIO"), QString(), QStringLiteral("10"), 0);
        ASSERT_TRUE(f.ArticoloConCatena());
        // The grid: the level hidden, the typed article in yellow, the
        // levels drawn from in lime.
        plat::DatasetModel* m = f.ModelloCatena;
        EXPECT_EQ(m->columnOfField(QStringLiteral("LIVELLO")), -1);
        const int codice = m->columnOfField(QStringLiteral("CODICE"));
        const int qta = m->columnOfField(QStringLiteral("QTA_PRESENTE"));
        EXPECT_EQ(m->data(m->index(0, codice), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        EXPECT_FALSE(m->data(m->index(1, codice), Qt::BackgroundRole).isValid());
        EXPECT_EQ(m->data(m->index(0, qta), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        EXPECT_EQ(m->data(m->index(1, qta), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        EXPECT_EQ(f.caption(), QStringLiteral("Disponibilità catena"));
        testing_support::saveScreenshot(&f, QStringLiteral("TDispCatenaForm"));
        f.hide();
        plat::ModalDriver d([](plat::Form& x) { static_cast<TDispCatenaForm&>(x).ButtonAccetta->click(); });
        EXPECT_EQ(f.showModal(), plat::mrOk);
        plat::ModalDriver forza([](plat::Form& x) { static_cast<TDispCatenaForm&>(x).ButtonForza->click(); });
        EXPECT_EQ(f.showModal(), plat::mrCancel);
        plat::ModalDriver doppio([](plat::Form& x) { static_cast<TDispCatenaForm&>(x).GridCatenaDblClick(); });
        EXPECT_EQ(f.showModal(), plat::mrYes);
    }
    TDispCatenaForm f(nullptr, cella(), QStringLiteral("VECCHIO"), QString(), QStringLiteral("0"), 0);
    ASSERT_TRUE(f.ArticoloConCatena());
    plat::ScriptedMessages msg;
    plat::ModalDriver d([&](plat::Form& x) {
        auto& c = static_cast<TDispCatenaForm&>(x);
        c.ButtonAccetta->click();
        EXPECT_TRUE(c.isVisible());
        c.GridCatenaDblClick();
        EXPECT_TRUE(c.isVisible());
    });
    EXPECT_EQ(f.showModal(), plat::mrNone);
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Nessuna proposta del sistema"), QStringLiteral("Nessun articolo selezionato")}));
}

TEST_F(Catena, SupplierRowsAreOfferedTheNewestCode)
{
    catena(0, 0, 0);
    TDispCatenaForm nuovo(nullptr, cella(), QStringLiteral("NUOVO"), QString(), QStringLiteral("1"), 1);
    EXPECT_FALSE(nuovo.ArticoloConCatena());

    TDispCatenaForm f(nullptr, cella(), QStringLiteral("VECCHIO"), QString(), QStringLiteral("1"), 1);
    ASSERT_TRUE(f.ArticoloConCatena());
    // Every level, newest first, stock or not; one row per level.
    EXPECT_EQ(codiciElencati(f), (QStringList{QStringLiteral("NUOVO"), QStringLiteral("MEDIO"), QStringLiteral("VECCHIO")}));
    EXPECT_TRUE(f.TabCatena.isEmpty());
    f.QueryCatena.last();
    plat::ModalDriver d([](plat::Form& x) { static_cast<TDispCatenaForm&>(x).ButtonAccetta->click(); });
    EXPECT_EQ(f.showModal(), plat::mrYes);
    EXPECT_EQ(f.QueryCatena.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("NUOVO"));
    EXPECT_TRUE(f.QueryCatena.fieldByName(QStringLiteral("ESTENSIONE")).isNull());
}

TEST_F(Catena, AnArticleOutsideAnyChainOrOfAnotherExtensionAsksNothing)
{
    catena(4, 0, 3);
    for (int modo : {0, 1}) {
        TDispCatenaForm fuori(nullptr, cella(), QStringLiteral("ALTRO"), QString(), QStringLiteral("3"), modo);
        EXPECT_FALSE(fuori.ArticoloConCatena());
        // The sized article is not a member of the chain.
        TDispCatenaForm taglia(nullptr, cella(), QStringLiteral("NUOVO"), QStringLiteral("XL"), QStringLiteral("3"), modo);
        EXPECT_FALSE(taglia.ArticoloConCatena());
        // A code with a quote is a value like any other.
        TDispCatenaForm apice(nullptr, cella(), QStringLiteral("A'B"), QStringLiteral("'"), QStringLiteral("3"), modo);
        EXPECT_FALSE(apice.ArticoloConCatena());
    }
}

} // namespace
