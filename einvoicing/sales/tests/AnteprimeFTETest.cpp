// The files the previews find, and the check of the instalments against
// the amount to pay.
#include "ArchivioFTE.h"

#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/sales/AnteprimeFTE.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using fte_prova::ArchivioFTE;

// Turns an expected ErroreFTE into its text so a test can compare the message itself. A call that
// raises nothing gives an empty string, which equals none of the expected messages, and an
// exception of another type is not caught here and fails the test.
class AnteprimeFTE : public ArchivioFTE {
protected:
    QString errore(const std::function<void()>& f)
    {
        try {
            f();
            return QString();
        } catch (const ErroreFTE& e) {
            return e.text();
        }
    }
    void crea(const QString& percorso)
    {
        // QFile creates the file but not its folders, so the year and month folders must exist
        // before the open. A failed ASSERT leaves this helper only; the test that called it goes
        // on.
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(AnteprimeFTE, FileRicevutoSpostatoRitrovatoPerAnnoEMese)
{
    const QString ricevute = inst.companyFolder() + QStringLiteral("ricevute");
    impostazione(QStringLiteral("FTE_PercorsoRicevute"), ricevute);
    // Document 7 has two log rows, and the one acquired later carries the file name. The test
    // creates nothing at the logged path, so the same file name has to be looked for under
    // ricevute/2025/02. Document 8 has a single row without a name and document 9 has no row.
    sql(QStringLiteral("INSERT INTO LOGFEFORN (ID, DATADOCUMENTO, NOMEFILEXML, IDFATTURAVELMORA, DATAORAACQUISIZIONE) "
                       "VALUES (1, '2025-02-14', 'C:\\scaricati\\IT0001_ab12.xml', 7, '2025-02-15 10:00:00')"));
    sql(QStringLiteral("INSERT INTO LOGFEFORN (ID, DATADOCUMENTO, NOMEFILEXML, IDFATTURAVELMORA, DATAORAACQUISIZIONE) "
                       "VALUES (2, '2025-02-14', NULL, 7, '2025-02-14 10:00:00')"));
    sql(QStringLiteral("INSERT INTO LOGFEFORN (ID, DATADOCUMENTO, NOMEFILEXML, IDFATTURAVELMORA, DATAORAACQUISIZIONE) "
                       "VALUES (3, '2025-02-14', NULL, 8, '2025-02-14 10:00:00')"));
    const QString spostato = ricevute + QStringLiteral("/2025/02/IT0001_ab12.xml");
    // Asked before the file is created: the error names the path by year and month, not the logged
    // one.
    EXPECT_EQ(errore([&] { warf::FileDocumentoRicevutoFTE(dm(), QStringLiteral("7")); }),
              QStringLiteral("File \"") + spostato + QStringLiteral("\" non trovato"));
    crea(spostato);
    EXPECT_EQ(warf::FileDocumentoRicevutoFTE(dm(), QStringLiteral("7")), spostato);
    EXPECT_EQ(errore([&] { warf::FileDocumentoRicevutoFTE(dm(), QStringLiteral("8")); }),
              QStringLiteral("Il documento scaricato non ha il riferimento al file"));
    EXPECT_EQ(errore([&] { warf::FileDocumentoRicevutoFTE(dm(), QStringLiteral("9")); }),
              QStringLiteral("Documento non trovato nel log dei documenti scaricati"));
}

TEST_F(AnteprimeFTE, FileEmessoNellaCartellaDelMese)
{
    const QString base = inst.companyFolder() + QStringLiteral("emesse");
    QDir().mkpath(base);
    impostazione(QStringLiteral("FTE_Percorso"), base);
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    // The id is padded to five digits: invoice 12 gives 2025/03/IT01122334455_00012Zyn.xml, the
    // month being that of fattura's default date.
    const QString nome = base + QStringLiteral("/2025/03/IT01122334455_%1Zyn.xml").arg(id, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(errore([&] { warf::FileDocumentoEmessoFTE(dm(), QString::number(id)); }),
              QStringLiteral("File \"") + nome + QStringLiteral("\" non trovato"));
    // Cutting the seven characters of "Zyn.xml" turns 00012Zyn.xml into 00012.xml. The short name
    // is accepted while it stands alone; once the long one exists too, the long one wins.
    const QString breve = nome.left(nome.size() - 7) + QStringLiteral(".xml");
    crea(breve);
    EXPECT_EQ(warf::FileDocumentoEmessoFTE(dm(), QString::number(id)), breve);
    crea(nome);
    EXPECT_EQ(warf::FileDocumentoEmessoFTE(dm(), QString::number(id)), nome);
    EXPECT_EQ(errore([&] { warf::FileDocumentoEmessoFTE(dm(), QStringLiteral("999999")); }),
              QStringLiteral("Documento non trovato"));
}

TEST_F(AnteprimeFTE, TotaleScadenzeAlCentesimo)
{
    // Mode 0 accepts an invoice without instalments and compares the others, mode 2 compares even
    // then, mode 1 accepts any sum. A header discount counts in the amount due: 1220 - 20 = 1200 =
    // 600 + 600. One cent is enough to refuse: 366.67 + 366.67 + 366.65 = 1099.99.
    const struct {
        const char* caso;
        const char* modo;
        const char* testata;
        QList<double> rate;
        bool atteso;
    } casi[] = {
        {"senza rate", "0", "TOTNETTODAPAGARE = 1100", {}, true},
        {"senza rate, sempre confrontate", "2", "TOTNETTODAPAGARE = 1100", {}, false},
        {"tre rate arrotondate", "0", "TOTNETTODAPAGARE = 1100", {366.67, 366.67, 366.66}, true},
        {"un centesimo in meno", "2", "TOTNETTODAPAGARE = 1100", {366.67, 366.67, 366.65}, false},
        {"totale con sconto in testata", "0", "TOTALEDOCUMENTO = 1220, SCONTOMAGGIORAZIONE = -20", {600, 600}, true},
        // 1219,90 - 0,30 is not 1219,60 in binary floating point.
        {"sconto in testata al centesimo", "2", "TOTNETTODAPAGARE = 1219.90, SCONTOMAGGIORAZIONE = -0.30", {600, 619.60},
         true},
        {"nessun controllo", "1", "TOTNETTODAPAGARE = 5", {1}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'FTE_ValidaTotScad'"));
        impostazione(QStringLiteral("FTE_ValidaTotScad"), QLatin1String(c.modo));
        nuovoModulo();
        const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"), QLatin1String(c.testata));
        const QString numero = val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id));
        int giorno = 1;
        for (double r : c.rate) rata(id, numero, QDate(2025, 4, giorno++), r, QString());
        EXPECT_EQ(warf::ValidaTotScadenzeFTE(dm(), QString::number(id)), c.atteso);
    }
}

} // namespace
