// The serial opening of a new year on the second archive: the newest
// serials as many as the whole initial stock, their movements of the listed
// causals, the report lines, a second run that copies nothing again, a
// refused row that does not stop the run, and a missing table that does.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "inventory/openings/AperturaSerialiForm.h"
#include "picking/data/SchemaPicking.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "production/data/SchemaProduzione.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

// Runs the serial opening window on test archives and checks the committed rows, the report lines
// and the messages it shows. The fixture builds a second archive with old and new serial tables,
// seeds the old ones through a connection of its own, and only then connects the window's module
// to the same file. Its tests make a window, start the run and read the results back. Two tests
// stand outside the fixture: one checks the value helpers without a database, the other opens the
// window through the exported function declared here.
extern "C" int32_t ShowAperturaSerialiFormX(int32_t utente, int32_t idFinestra);

using testing_support::ArchivioStoricoMagazzino;
using warf::TAperturaSerialiForm;

namespace {

TEST(AperturaSerialiValues, CausalsStockAndCopiedValues)
{
    EXPECT_EQ(warf::CausaliDaTesto(QStringLiteral(" CA, ,CDI ,")), (QStringList{"CA", "CDI"}));
    EXPECT_TRUE(warf::CausaliDaTesto(QString()).isEmpty());
    // A stock is cut down to whole serials, so 2.7 gives 2 and 0.5 gives 0, and a negative stock
    // gives 0. The last pair shows the tolerance: 2.9999999 counts as 3, so a small floating point
    // error does not lose a serial.
    const std::pair<double, int> giacenze[] = {{3, 3}, {2.7, 2}, {0.5, 0}, {0, 0}, {-2, 0}, {2.9999999, 3}};
    for (const auto& [g, n] : giacenze) EXPECT_EQ(warf::SerialiDaGiacenza(g), n) << g;
    // Blank text, whether empty or only spaces, becomes NULL. Other values keep their type, and
    // the text 0005 keeps its leading zeros instead of turning into a number.
    EXPECT_TRUE(warf::ValoreCopiato(QStringLiteral("")).isNull());
    EXPECT_TRUE(warf::ValoreCopiato(QStringLiteral("   ")).isNull());
    EXPECT_TRUE(warf::ValoreCopiato(QVariant()).isNull());
    EXPECT_EQ(warf::ValoreCopiato(QDate(2024, 1, 2)).typeId(), QMetaType::QDate);
    EXPECT_EQ(warf::ValoreCopiato(7).typeId(), QMetaType::Int);
    EXPECT_EQ(warf::ValoreCopiato(QStringLiteral("0005")), QVariant(QStringLiteral("0005")));
}

// Reaches the second archive over two connections: lis seeds and reads for the test, IBDatabase2
// serves the window. A query made through lis therefore sees just what the run has committed.
class AperturaSeriali : public ::testing::Test {
protected:
    // The order matters: the file, its tables and the committed seed rows must exist before the
    // window's module connects at the end.
    void SetUp() override
    {
        plat::setLibraryFormats();
        lis.databaseName = a.inst.companyFolder() + QStringLiteral("listino.fdb");
        lis.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        lis.create();
        // The new tables as their owners declare them, the old ones with the
        // same columns in the same order.
        warf::Schema picking;
        warf::DichiaraSchemaPicking(picking);
        warf::Schema s;
        s.table(QStringLiteral("ANASERMAG")) = *picking.findTable(QStringLiteral("ANASERMAG"));
        warf::DichiaraMovimentiSeriali(s);
        // Copies by value, so renaming them leaves the new tables' declarations as they were. Key
        // and index names are unique across a Firebird database, so the old tables get key names
        // of their own and carry no indexes.
        warf::TableDecl ana = *s.findTable(QStringLiteral("ANASERMAG"));
        warf::TableDecl mov = *s.findTable(QStringLiteral("MOVSERMAG"));
        ana.name = QStringLiteral("ANASERMAGOLD");
        ana.primaryKeyName = QStringLiteral("PK_ANASERMAGOLD");
        ana.indexes.clear();
        mov.name = QStringLiteral("MOVSERMAGOLD");
        mov.primaryKeyName = QStringLiteral("PK_MOVSERMAGOLD");
        mov.indexes.clear();
        s.table(ana.name) = ana;
        s.table(mov.name) = mov;
        // The column order counts, since iniziale inserts here without naming the columns.
        s.addColumns(QStringLiteral("INISERMAG"),
                     {warf::Colonna("CODICEARTICOLO", "VARCHAR(30)"), warf::Colonna("GIACENZAINIZIALE", "DECIMAL(15,3)")});
        warf::applySchema(lis, s);

        // Stock 3 against five old serials still present: the newest three, 3 to 5, are expected
        // in the new archive.
        iniziale("ART1", 3);
        for (int i = 1; i <= 5; ++i) vecchio("ART1", i, 1);
        // Stock 2 with serials 10 and 11 present and 12 not: the highest numbers win, so 11 and 12
        // are taken, 12 although it is no longer present, and 10 is left behind.
        iniziale("ART2", 2);
        vecchio("ART2", 10, 1);
        vecchio("ART2", 11, 1);
        vecchio("ART2", 12, 0);
        // The fraction is cut, so two of these three serials are taken: 21 and 22.
        iniziale("ART3", 2.7);
        for (int i = 20; i <= 22; ++i) vecchio("ART3", i, 1);
        iniziale("ART4", 4);   // no old serials
        iniziale("ART5", 0);
        vecchio("ART5", 30, 1);
        // Movements of serial 5: listed, empty and missing causals are
        // copied, "XX" is not; serial 1 is not copied, nor its movement.
        movimento(1, 5, "CA");
        movimento(2, 5, "");
        movimento(3, 5, nullptr);
        movimento(4, 5, "XX");
        movimento(5, 1, "CA");
        movimento(6, 12, "CGC");

        slot = a.Modulo();
        plat::Database& db2 = (*slot)->Contesto()->IBDatabase2;
        db2.databaseName = lis.databaseName;
        db2.params = lis.params;
        db2.connect();
    }
    void TearDown() override { lis.disconnect(); }

    void esegui(const QString& sql, const std::vector<std::pair<QString, QVariant>>& p = {})
    {
        plat::Transaction tr(&lis);
        tr.start();
        plat::Statement s(&lis, &tr);
        s.setSql(sql);
        for (const auto& [n, v] : p) s.setParam(n, v);
        s.execQuery();
        s.close();
        tr.commit();
    }
    // Gives the first column of the first row as text. A missing row and a null value both come
    // back as NULL, so a test cannot tell the two apart.
    QString scalare(const QString& sql)
    {
        plat::Transaction tr(&lis);
        tr.start();
        plat::Statement s(&lis, &tr);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() || s.field(0).isNull() ? QStringLiteral("NULL") : s.field(0).asString();
        s.close();
        tr.commit();
        return v;
    }
    void iniziale(const char* codice, double q)
    {
        esegui(QStringLiteral("INSERT INTO INISERMAG VALUES (:C, :Q)"), {{"C", QString::fromLatin1(codice)}, {"Q", q}});
    }
    // Serial 5 becomes barcode B0005, dated 6 March 2023. The remainder by 28 keeps the day
    // between 1 and 28 whatever the serial. The location is written as empty text, so that the
    // copy can be seen turning it into NULL.
    void vecchio(const char* codice, int seriale, int presente)
    {
        esegui(QStringLiteral("INSERT INTO ANASERMAGOLD (CODICEBARCODE, CODICEARTICOLO, CODICESERIALE, PRESENTE, "
                              "DATACREAZIONE, UBICAZIONE) VALUES (:B, :C, :S, :P, :D, :U)"),
               {{"B", QStringLiteral("B%1").arg(seriale, 4, 10, QLatin1Char('0'))},
                {"C", QString::fromLatin1(codice)},
                {"S", seriale},
                {"P", presente},
                {"D", QDate(2023, 3, seriale % 28 + 1)},
                {"U", QStringLiteral("")}});
    }
    // A null pointer stores a NULL causal, an empty string an empty one; both cases are seeded.
    void movimento(int id, int seriale, const char* causale)
    {
        esegui(QStringLiteral("INSERT INTO MOVSERMAGOLD (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, IMPORTO) "
                              "VALUES (:ID, :S, :C, :D, 2.5)"),
               {{"ID", id},
                {"S", seriale},
                {"C", causale ? QVariant(QString::fromLatin1(causale)) : QVariant()},
                {"D", QDate(2023, 5, 1)}});
    }
    std::unique_ptr<TAperturaSerialiForm> finestra() { return std::make_unique<TAperturaSerialiForm>(slot); }
    static QStringList report(const TAperturaSerialiForm& f) { return f.Memo1->toPlainText().split(QLatin1Char('\n')); }

    // Declared first, hence destroyed last: the file behind lis lies in this archive's folder.
    ArchivioStoricoMagazzino a{false};
    plat::Database lis;
    warf::TDataModuleBase** slot = nullptr;
    plat::ScriptedMessages messaggi;
};

TEST_F(AperturaSeriali, CopiesTheNewestSerialsWithTheirListedMovements)
{
    auto f = finestra();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Apertura Seriali - Utente: mario - Ditta: DITTA"));
    EXPECT_EQ(f->EditCausali->text(), QStringLiteral("CA,CDI,CGK,CRC,CGC"));
    f->Button1Click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // The figure for serials not unloaded is the count of old serials present, not the surplus: 5
    // for ART1 with stock 3, and 3 for ART3 with stock 2. ART2 has as many present as its stock,
    // so it gets just the line on serial 12. ART4 and ART5 leave no line.
    EXPECT_EQ(report(*f), (QStringList{
                              QStringLiteral("Avvio Procedura"),
                              QStringLiteral("Per il codice articolo ART1 sono stati avanzati 5 seriali non scaricati"),
                              QString::fromUtf8("Per il codice articolo ART2 sono stati presi 1 seriali già scaricati"),
                              QStringLiteral("Per il codice articolo ART3 sono stati avanzati 3 seriali non scaricati"),
                              QStringLiteral("Procedura Terminata"),
                          }));
    EXPECT_EQ(scalare(QStringLiteral("SELECT LIST(CODICESERIALE) FROM (SELECT CODICESERIALE FROM ANASERMAG ORDER BY "
                                     "CODICESERIALE)")),
              "3,4,5,11,12,21,22");
    // Every column by position: the barcode and date copied, the empty
    // location as NULL.
    EXPECT_EQ(scalare(QStringLiteral("SELECT CODICEBARCODE || '/' || DATACREAZIONE || '/' || COALESCE(UBICAZIONE, "
                                     "'NULL') FROM ANASERMAG WHERE CODICESERIALE = 5")),
              "B0005/2023-03-06/NULL");
    // Movements 2 and 3, with an empty and a missing causal, arrive as APE. Movement 4 is left out
    // for its causal, and 5 because serial 1 was not taken. The cast fixes the amount at two
    // decimals.
    EXPECT_EQ(scalare(QStringLiteral("SELECT LIST(R) FROM (SELECT CODICEMOVIMENTO || ':' || CODICESERIALE || ':' || "
                                     "CAUSALE || ':' || CAST(IMPORTO AS NUMERIC(15,2)) AS R FROM MOVSERMAG ORDER BY "
                                     "CODICEMOVIMENTO)")),
              "1:5:CA:2.50,2:5:APE:2.50,3:5:APE:2.50,6:12:CGC:2.50");

    // A second run copies nothing again and says so.
    f->Button1Click();
    // The counts before this ending are the serials found in the new archive: 3, 2 and 2, which
    // add up to the 7 rows checked below.
    const QString gia = QString::fromUtf8(" seriali nel nuovo archivio: non copiati di nuovo");
    EXPECT_EQ(report(*f), (QStringList{QStringLiteral("Avvio Procedura"),
                                       QString::fromUtf8("Per il codice articolo ART1 sono già presenti 3") + gia,
                                       QString::fromUtf8("Per il codice articolo ART2 sono già presenti 2") + gia,
                                       QString::fromUtf8("Per il codice articolo ART3 sono già presenti 2") + gia,
                                       QStringLiteral("Procedura Terminata")}));
    EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "7");
    EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "4");
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(AperturaSeriali, ARefusedRowIsReportedAndTheRunGoesOn)
{
    // The barcode of old serial 4 is taken by another serial of the new register.
    esegui(QStringLiteral("INSERT INTO ANASERMAG (CODICEBARCODE, CODICEARTICOLO, CODICESERIALE) VALUES ('B0004', 'Z', 99)"));
    auto f = finestra();
    // With XX alone in the list the choice of movements turns round: 4 is now taken, while 1 and 6
    // are not.
    f->EditCausali->setText(QStringLiteral("XX"));
    f->Button1Click();
    const QStringList r = report(*f);
    ASSERT_GE(r.size(), 3);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("Errore SQL nel prodotto: INSERT INTO ANASERMAG ("))) << r[1].toStdString();
    EXPECT_TRUE(r[1].contains(QStringLiteral("B0004")));
    EXPECT_EQ(r.last(), QStringLiteral("Procedura Terminata"));
    // Serial 4 is missing and no older one takes its place: 2 stays out. The filter leaves out row
    // 99, which the test inserted.
    EXPECT_EQ(scalare(QStringLiteral("SELECT LIST(CODICESERIALE) FROM (SELECT CODICESERIALE FROM ANASERMAG WHERE "
                                     "CODICESERIALE < 99 ORDER BY CODICESERIALE)")),
              "3,5,11,12,21,22");
    // Only "XX" and the movements without causal are taken now.
    EXPECT_EQ(scalare(QStringLiteral("SELECT LIST(CODICEMOVIMENTO) FROM (SELECT CODICEMOVIMENTO FROM MOVSERMAG ORDER BY 1)")),
              "2,3,4");
}

TEST_F(AperturaSeriali, ACausalLongerThanTheMovementsOnesIsToldAndNothingIsCopied)
{
    auto f = finestra();
    f->EditCausali->setText(QStringLiteral("CA, CDIX"));
    // Goes through the button's signal, so its connection to the handler is covered too; the other
    // fixture tests call the handler directly.
    f->Button1->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("La causale \"CDIX\" è più lunga delle causali dei movimenti (al "
                                                              "massimo 3 caratteri): correggere le causali movimenti")});
    // An empty memo shows that the causals are checked before the first report line is written.
    EXPECT_EQ(f->Memo1->toPlainText(), QString());
    EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), "0");
    EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG")), "0");

    // Three characters are a causal the movements can hold.
    messaggi.clear();
    f->EditCausali->setText(QStringLiteral("CA,CDI"));
    f->Button1->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(report(*f).last(), QStringLiteral("Procedura Terminata"));
}

TEST_F(AperturaSeriali, AMissingTableStopsTheRunWithItsMessage)
{
    // Unlike a refused row, which is reported and passed over, the missing stock table ends the
    // whole run.
    esegui(QStringLiteral("DROP TABLE INISERMAG"));
    auto f = finestra();
    f->Button1Click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante l'apertura dei seriali")));
    EXPECT_EQ(report(*f).last(), QStringLiteral("Procedura interrotta"));

    // Without the second archive nothing is tried.
    (*slot)->Contesto()->IBDatabase2.disconnect();
    messaggi.clear();
    f->Button1Click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("Directory listino")));
}

TEST(AperturaSerialiEsportazione, TheExportOpensTheWindowOnBothArchives)
{
    plat::setLibraryFormats();
    ArchivioStoricoMagazzino a(false);
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), a.inst.companyFolder());
    // The title must equal the one a directly built window shows, which ties the export to this
    // window.
    testing_support::VerificaFinestreEsportate(a.inst, a.utente,
                                               {{"ShowAperturaSerialiFormX", ShowAperturaSerialiFormX, "TAperturaSerialiForm",
                                                 QStringLiteral("Apertura Seriali - Utente: mario - Ditta: DITTA")}});
}

} // namespace
