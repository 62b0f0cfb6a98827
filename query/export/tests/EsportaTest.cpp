// The export of a query answer: the text writer, the dialog's type rules,
// the copy into a new table, the column letters and the LibreOffice checks
// and conversion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "framework/util/TestoFTE.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "query/export/EsportaTesto.h"
#include "query/export/QIBEsp.h"
#include "query/export/SofficeConvertTo.h"
#include "query/tests/Archivio.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {

struct Risposta {
    prova_query::Archivio a;
    plat::Query q;
    explicit Risposta(const QString& sql) : q(&a.archivio.db(), &a.archivio.tr())
    {
        a.archivio.execAll({QStringLiteral("CREATE TABLE ART (CODICE VARCHAR(10) NOT NULL, QTA INTEGER, "
                                           "PREZZO DOUBLE PRECISION, NOTE BLOB SUB_TYPE TEXT)"),
                            QStringLiteral("INSERT INTO ART VALUES ('A1', 3, 1234.5, 'uno;due' || ASCII_CHAR(13) || "
                                           "ASCII_CHAR(10) || 'tre')"),
                            QStringLiteral("INSERT INTO ART VALUES ('B2', 0, 0, 'caffè')")});
        q.setSql(sql);
        q.open();
    }
    ~Risposta()
    {
        q.close();
        if (a.archivio.tr().inTransaction()) a.archivio.tr().commit();
    }
    std::vector<int> tutte() const
    {
        std::vector<int> c;
        for (int i = 0; i < const_cast<plat::Query&>(q).fieldCount(); ++i) c.push_back(i);
        return c;
    }
};

QByteArray leggi(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(EsportaTesto, EmptyAnswerGivesHeaderOrNothing)
{
    testing_support::TempFolder dir;
    Risposta r(QStringLiteral("SELECT CODICE, QTA FROM ART WHERE 1 = 0"));
    const QString p = dir.path() + QStringLiteral("/vuoto.csv");
    TOpzioniEsportaTesto o;
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, nullptr);
    EXPECT_EQ(leggi(p), QByteArray("CODICE;QTA\r\n"));
    o.SaltaIntestazioni = true;
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, nullptr);
    EXPECT_EQ(leggi(p), QByteArray());
}

TEST(EsportaTesto, QualifiedHeaderFixedLengthAndNumberDisplay)
{
    testing_support::TempFolder dir;
    Risposta r(QStringLiteral("SELECT CODICE, QTA, PREZZO FROM ART ORDER BY CODICE"));
    const QString p = dir.path() + QStringLiteral("/q.csv");
    TOpzioniEsportaTesto o;
    o.QualificaCampi = true;
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, [](int c) { return c == 2 ? 1 : 0; });
    const QList<QByteArray> righe = leggi(p).split('\n');
    EXPECT_EQ(righe[0], QByteArray("*A10_CODICE;I_QTA;N_PREZZO\r"));
    // PREZZO: width 15, two decimals right-aligned; 0 gives an empty cell.
    EXPECT_EQ(righe[1], QByteArray("A1;3;       1.234,50\r"));
    EXPECT_EQ(righe[2], QByteArray("B2;0;\r"));

    r.q.close();
    r.q.open();
    o = TOpzioniEsportaTesto();
    o.LunghezzaFissa = true;
    o.Separatore = QStringLiteral("|");
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, [](int c) { return c == 2 ? 1 : 0; });
    const QList<QByteArray> fisse = leggi(p).split('\n');
    EXPECT_EQ(fisse[0], QByteArray("CODICE    |QTA        |PREZZO         \r"));
    EXPECT_EQ(fisse[1], QByteArray("A1        |3          |       1.234,50\r"));
    EXPECT_EQ(fisse[2], QByteArray("B2        |0          |               \r"));
}

TEST(EsportaTesto, MemosWithTagAndWindows1252)
{
    testing_support::TempFolder dir;
    Risposta r(QStringLiteral("SELECT NOTE FROM ART ORDER BY CODICE"));
    const QString p = dir.path() + QStringLiteral("/m.csv");
    TOpzioniEsportaTesto o;
    o.MemoEstesi = true;
    o.TagRitornoCapo = QStringLiteral("<br>");
    ScriviEsportazioneTesto(r.q, r.tutte(), p, o, nullptr);
    EXPECT_EQ(leggi(p), QByteArray("NOTE\r\nuno,due<br>tre\r\ncaff\xE8\r\n"));
    EXPECT_EQ(CodificaWindows1252(QStringLiteral("è€ł")), QByteArray("\xE8\x80?"));
}

TEST(EsportaDialogo, TypeChangesTheExtensionAndBack)
{
    QString nome = QStringLiteral("ARTICOLI.CSV"), sep = QStringLiteral(";");
    TQIBEspForm dlg(nullptr, nome, sep, QStringLiteral("DITTA"), nullptr, nullptr);
    EXPECT_EQ(dlg.caption(), QStringLiteral("Esporta - Ditta: DITTA"));
    dlg.ImpostaItemTipo(3);
    EXPECT_EQ(dlg.EditNomeFile->text(), QStringLiteral("ARTICOLI.xlsx"));
    EXPECT_FALSE(dlg.ButtonApriExcelUnione->isEnabled() == false);
    dlg.ImpostaItemTipo(1);
    EXPECT_EQ(dlg.EditNomeFile->text(), QStringLiteral("EXPORT"));
    EXPECT_EQ(dlg.ButtonNomeFile->text(), QStringLiteral("Nome Tabella"));
    dlg.ImpostaItemTipo(0);
    EXPECT_EQ(dlg.EditNomeFile->text(), QStringLiteral("ARTICOLI.CSV"));
    dlg.ButtonLunghezzaFissa->setChecked(true);
    EXPECT_EQ(dlg.EditSeparatore->text(), QStringLiteral("|"));
    dlg.ButtonLunghezzaFissa->setChecked(false);
    EXPECT_EQ(dlg.EditSeparatore->text(), QStringLiteral(";"));

    plat::ScriptedMessages m;
    dlg.ImpostaItemTipo(3);
    dlg.ApriFoglioUnioneClick();
    EXPECT_TRUE(m.contains(QStringLiteral("Excel preimpostato \"\" non trovato")));
    EXPECT_EQ(dlg.Esito, 0);
}

TEST(LibreOffice, ColumnLettersAndCheckOrder)
{
    for (auto [n, l] : std::vector<std::pair<int, const char*>>{{1, "A"}, {26, "Z"}, {27, "AA"}, {702, "ZZ"}, {703, "AAA"}}) {
        QString lettere;
        LettereColonna(n, lettere);
        EXPECT_EQ(lettere, QString::fromLatin1(l)) << n;
    }
    testing_support::TempFolder dir;
    TSofficeConvertTo c;
    auto messaggio = [&] {
        try {
            c.Verifica();
        } catch (const ErroreConversione& e) {
            return e.text();
        }
        return QString();
    };
    c.DirectoryBin.clear();
    EXPECT_EQ(messaggio(), QStringLiteral("Directory bin LibreOffice non specificata"));
    c.DirectoryBin = dir.path() + QStringLiteral("/manca/");
    EXPECT_EQ(messaggio(), QStringLiteral("Directory bin LibreOffice \"%1\" non trovata").arg(c.DirectoryBin));
    c.DirectoryBin = dir.path() + QStringLiteral("/");
    EXPECT_EQ(messaggio(), QStringLiteral("File Input non specificato"));
    c.FileInput = dir.path() + QStringLiteral("/in.csv");
    EXPECT_EQ(messaggio(), QStringLiteral("File Input \"%1\" non trovato").arg(c.FileInput));
    QFile f(c.FileInput);
    f.open(QIODevice::WriteOnly);
    f.close();
    EXPECT_EQ(messaggio(), QStringLiteral("File Output non specificato"));
    c.FileOutput = dir.path() + QStringLiteral("/out.xlsx");
    c.DelimitatoreTesto = 0;
    EXPECT_EQ(messaggio(), QStringLiteral("Text Delimiter non specificato"));
    c.DelimitatoreTesto = 34;
    EXPECT_EQ(messaggio(), QString());
    EXPECT_TRUE(c.Argomenti().contains(QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,0,0,true")));
}

TEST(LibreOffice, ConvertsToXlsxUnderTheRequestedName)
{
    QString bin;
    PercorsoLibreOffice(bin);
    if (bin.isEmpty()) GTEST_SKIP() << "LibreOffice non installato";
    testing_support::TempFolder dir;
    qputenv("HOME", dir.path().toUtf8());
    TSofficeConvertTo c;
    c.Formato = 1;
    c.FileInput = dir.path() + QStringLiteral("/20260101000000000.csv");
    c.FileOutput = dir.path() + QStringLiteral("/REPORT.xlsx");
    QFile in(c.FileInput);
    in.open(QIODevice::WriteOnly);
    in.write("TESTO;N\r\n\"a \"\"b\"\" ,c\";1,5\r\n");
    in.close();
    QFile vecchio(c.FileOutput);
    vecchio.open(QIODevice::WriteOnly);
    vecchio.write("vecchio");
    vecchio.close();
    c.Converti();
    const QByteArray out = leggi(c.FileOutput);
    EXPECT_TRUE(out.startsWith("PK"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/20260101000000000.xlsx")));
}
