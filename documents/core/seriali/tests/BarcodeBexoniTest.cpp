// The serial barcode generator on a real archive: the composition by type,
// the refusals (length, already registered by another user, a failed
// insert), the registration left to the caller's commit; and the export of
// the registered barcodes to the barcode file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "documents/core/seriali/BarcodeBexoni.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

namespace {

class BarcodeBexoni : public testing_support::ArchivioSerialiRighe {
protected:
    void SetUp() override
    {
        ArchivioSerialiRighe::SetUp();
        inst.companyStep(QStringLiteral("BarcodeBexoni"), [&] {
            // Type 0 composes 2 + 2 + 4 + 4 classification characters, the
            // producer, the 3-character extension and the 7-digit number.
            articolo(QStringLiteral("GIACCA"), QStringLiteral("BLU"),
                     QStringLiteral("CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4"),
                     QString::fromUtf8("'UO', 'P4', 'GIAC', 'LANA'"));
            articolo(QStringLiteral("CAMICIA00012"), QString(), QStringLiteral("CLASSIFICAZIONE3, CLASSIFICAZIONE4"),
                     QString::fromUtf8("'C;3', 'Già'"));
        });
    }
    QString prossimo() { return QString::number(val(QStringLiteral("SELECT GEN_ID(IDSERIALICOUNTER, 0) FROM RDB$DATABASE")).toLongLong() + 1).rightJustified(7, '0'); }
    int registrati(const QString& barcode)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEBARCODE = '%1'").arg(barcode)).toInt();
    }
};

QString rifiuto(TBarcodeBexoni& g, const QString& articolo, const QString& estensione)
{
    try {
        g.CreaSeriale(articolo, estensione);
    } catch (const ErroreSeriale23& e) {
        return e.text();
    }
    return QString();
}

} // namespace

TEST_F(BarcodeBexoni, TwoCallsGiveTwoBarcodesRegisteredOnlyWithTheCallersCommit)
{
    TDataModuleLert& m = modulo();
    TBarcodeBexoni g(nullptr, m);
    ASSERT_EQ(g.TipoComposizione(), 0);
    const QString n = prossimo();
    const QString a = g.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("BLU"), QStringLiteral("2"), QDate(2026, 3, 4));
    const QString b = g.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("BLU"));
    EXPECT_EQ(a, QStringLiteral("UOP4GIACLANA2BLU") + n);
    EXPECT_EQ(b.left(16), QStringLiteral("UOP4GIACLANA0BLU"));
    EXPECT_NE(a, b);
    // Not committed yet: another attachment sees nothing.
    EXPECT_EQ(registrati(a), 0);
    m.Contesto()->IBTransaction1.commit();
    EXPECT_EQ(registrati(a), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLO || '|' || ESTENSIONECODICE || '|' || PRESENTE || '|' || "
                                 "DATACREAZIONE FROM ANASERMAG WHERE CODICEBARCODE = '%1'").arg(a)),
              QStringLiteral("GIACCA|BLU|0|2026-03-04"));
    EXPECT_EQ(val(QStringLiteral("SELECT DATACREAZIONE FROM ANASERMAG WHERE CODICEBARCODE = '%1'").arg(b)),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(BarcodeBexoni, EachArticleAndExtensionComposesWithItsOwnClassifications)
{
    articolo(QStringLiteral("GIACCA"), QStringLiteral("ROS"),
             QStringLiteral("CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4"),
             QString::fromUtf8("'DO', 'A4', 'GIAC', 'SETA'"));
    TBarcodeBexoni g(nullptr, modulo());
    const QStringList prefissi{g.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("BLU")).left(16),
                               g.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("ROS")).left(16),
                               g.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("BLU")).left(16)};
    EXPECT_EQ(prefissi, (QStringList{QStringLiteral("UOP4GIACLANA0BLU"), QStringLiteral("DOA4GIACSETA0ROS"),
                                     QStringLiteral("UOP4GIACLANA0BLU")}));
    // An extension the register does not have composes no barcode, also after its article was met.
    EXPECT_FALSE(rifiuto(g, QStringLiteral("GIACCA"), QStringLiteral("VER")).isEmpty());
}

TEST_F(BarcodeBexoni, RefusalsByType)
{
    // Type 0 with an article missing from the register composes an empty
    // text, without reading the counter.
    {
        TBarcodeBexoni g(nullptr, modulo());
        const QString prima = prossimo();
        EXPECT_EQ(rifiuto(g, QStringLiteral("ASSENTE"), QString()),
                  QStringLiteral("Il seriale \"\" composto a partire dall'articolo ASSENTE () non rispetta i 23 caratteri"));
        EXPECT_EQ(prossimo(), prima);
    }
    // Type 2 ("Standard3"): code, producer, extension, number.
    impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard3"));
    TDataModuleLert& m = modulo();
    TBarcodeBexoni g(nullptr, m);
    ASSERT_EQ(g.TipoComposizione(), 2);
    const QString corto = QStringLiteral("CORTO0XL") + prossimo();
    EXPECT_EQ(rifiuto(g, QStringLiteral("CORTO"), QStringLiteral("XL")),
              QStringLiteral("Il seriale \"") + corto +
                  QStringLiteral("\" composto a partire dall'articolo CORTO (XL) non rispetta i 23 caratteri"));
    EXPECT_EQ(registrati(corto), 0);
    // Another user registers and commits the next barcode after the run
    // began: the check sees it.
    m.Contesto()->IBTransaction1.startIfNeeded();
    const QString preso = QStringLiteral("CAMICIA000120ABC") + prossimo();
    sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', 'ALTRO')").arg(preso));
    EXPECT_EQ(rifiuto(g, QStringLiteral("CAMICIA00012"), QStringLiteral("ABC")),
              QStringLiteral("Il seriale \"") + preso +
                  QStringLiteral("\" composto a partire dall'articolo CAMICIA00012 (ABC) risulta essere già presente"));
    // The counter moved on: the next call is accepted.
    EXPECT_EQ(g.CreaSeriale(QStringLiteral("CAMICIA00012"), QStringLiteral("ABC")).size(), 23);
    // Type 1 composes without any check and registers nothing.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Standard2' WHERE NOME = 'CompSeriali'"));
    TDataModuleLert& mu = modulo();
    TBarcodeBexoni uno(nullptr, mu);
    ASSERT_EQ(uno.TipoComposizione(), 1);
    const QString libero = uno.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("BLU"));
    EXPECT_FALSE(libero.isEmpty());
    mu.Contesto()->IBTransaction1.commit();
    EXPECT_EQ(registrati(libero), 0);
    // Type 5 leaves the caller's text and registers nothing.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Standard6' WHERE NOME = 'CompSeriali'"));
    TBarcodeBexoni cinque(nullptr, modulo());
    QString b = QStringLiteral("INVARIATO");
    cinque.CreaSeriale(QStringLiteral("GIACCA"), QStringLiteral("BLU"), QString(), QDate(), b);
    EXPECT_EQ(b, QStringLiteral("INVARIATO"));
}

TEST_F(BarcodeBexoni, ExportWritesTheRegisteredBarcodesAsTxt)
{
    sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE) VALUES "
                       "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'B1', 'GIACCA', 'BLU')"));
    sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), 'B2', 'CAMICIA00012')"));
    // A serial of an article the register lacks: the article's fields empty.
    sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE) VALUES "
                       "(GEN_ID(CODICEANASERMAGCOUNTER, 1), 'B4', 'SPARITO', 'X')"));
    QTemporaryDir dir;
    TExportFileBarcode e(nullptr, modulo());
    e.ScegliFile = [&] { return dir.path() + QStringLiteral("/lista.csv"); };
    ASSERT_TRUE(e.Esporta({QStringLiteral("B1"), QStringLiteral("B3"), QStringLiteral("B2"), QStringLiteral("B4")}));
    EXPECT_EQ(e.FileScritto, dir.path() + QStringLiteral("/lista.txt"));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/lista.csv")));
    QFile f(e.FileScritto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("GIAC  LANA     BL;Descr GIACCA;B1\r\n"
                                      "C;3  Gi\xE0     ;Descr CAMICIA00012;B2\r\n"
                                      "       X;;B4\r\n"));
    f.close();
    // An empty list empties the file; a cancelled choice writes nothing.
    ASSERT_TRUE(e.Esporta({}));
    EXPECT_EQ(QFileInfo(e.FileScritto).size(), 0);
    e.ScegliFile = [] { return QString(); };
    EXPECT_FALSE(e.Esporta({QStringLiteral("B1")}));
}
