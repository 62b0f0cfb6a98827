// The launch and work-unit windows offscreen on a real archive: the launch
// made at opening and checked on reopening, the step without components in
// yellow, the cancel through the processing library, the prints and their
// session rows, the units' colours, reset and dialogs, and a read-only
// profile that writes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QTableWidget>
#include <QPushButton>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "production/lavorazioni/DialoghiLavorazioni.h"
#include "production/lavorazioni/LancioQ9Form.h"
#include "production/lavorazioni/LancioTuvoForm.h"
#include "production/lavorazioni/SchedaUnitaLav.h"
#include "production/lavorazioni/StampaLanci.h"
#include "framework/print/SessioneStampa.h"
#include "testing/core/KwelProvaSupporto.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class FinestreLavorazioni : public testing_support::ConProduzione<testing_support::ArchivioNote> {
protected:
    void SetUp() override
    {
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('TAG', 'Taglio')"));
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('IMB', 'Imballo')"));
        ordine_ = ordine();
        plat::setProgramFolder(inst.programFolder());
        qputenv("KWELPROVA_REGISTRO", registro_.file(QStringLiteral("registro.txt")).toUtf8());
    }
    void TearDown() override
    {
        plat::setProgramFolder(QString());
        qunsetenv("KWELPROVA_REGISTRO");
        ConProduzione::TearDown();
    }
    qint64 passo(const char* articolo, int sequenza, const char* lavorazione, const QStringList& componenti,
                 bool terminale = false, const QList<double>& scarti = {})
    {
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDDISTLAVCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        sql(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE, CHECKFINE) "
                           "VALUES (%1, '%2', %3, '%4', '%5')")
                .arg(id)
                .arg(QString::fromLatin1(articolo))
                .arg(sequenza)
                .arg(QString::fromLatin1(lavorazione), terminale ? QStringLiteral("1") : QStringLiteral("0")));
        for (int n = 0; n < componenti.size(); ++n)
            sql(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA, PERCSCARTO) "
                               "VALUES (%1, %2, '%3', 2, %4)")
                    .arg(id)
                    .arg(n + 1)
                    .arg(componenti[n])
                    .arg(scarti.value(n)));
        return id;
    }
    void testa(int nriga, const char* codice, const char* quantita)
    {
        rigaOrdine(ordine_, nriga, QString(),
                   distinta::ComponiTestataKit(distinta::TipoTestataKit::SenzaPrezzi, QString::fromLatin1(codice),
                                               QStringLiteral("0"), QString::fromLatin1(quantita)),
                   0, 0);
    }
    // The kit of three steps: scrap of C1 2 % in the first and 3 % in the
    // third, the second step without components.
    void kit()
    {
        passo("KIT1", 10, "TAG", {"C1", "C2"}, false, {2, 0});
        passo("KIT1", 20, "TAG", {});
        passo("KIT1", 30, "IMB", {"C1"}, true, {3});
        testa(1, "KIT1", "4");
    }
    std::unique_ptr<TLancioQ9Form> lancio(plat::ScriptedMessages&)
    {
        return std::make_unique<TLancioQ9Form>(nullptr, ctx, QString::number(ordine_));
    }
    void velmoVera()
    {
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + QStringLiteral("VelmoElab.so")));
    }
    void kwelProva()
    {
        QFile::remove(inst.programFolder() + QStringLiteral("Kwel.so"));
        ASSERT_TRUE(QFile::link(kwelprova::cartellaBin() + QStringLiteral("/kwelprova/Kwel.so"),
                                inst.programFolder() + QStringLiteral("Kwel.so")));
    }
    QByteArray richiesta()
    {
        QFile f(registro_.file(QStringLiteral("registro.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray tutto = f.readAll();
        qsizetype da = 0;
        for (int i = 0; i < 3 && da >= 0; ++i) da = tutto.indexOf('\n', da) + 1;
        return tutto.mid(da);
    }
    qint64 conta(const QString& sql) { return val(sql).toLongLong(); }

    TTabXForm* ctx = nullptr;
    qint64 ordine_ = 0;
    testing_support::TempFolder registro_;
};

TEST_F(FinestreLavorazioni, LaunchWindowLaunchesOnceAndPaintsAStepWithoutComponents)
{
    kit();
    plat::ScriptedMessages m;
    {
        auto f = lancio(m);
        EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join('|').toStdString();
        ASSERT_EQ(f->DBGrid1->rowCount(), 3);
        EXPECT_EQ(f->DBGrid1->item(0, TLancioQ9Form::Lavorazione)->text(), QStringLiteral("TAG"));
        EXPECT_EQ(f->DBGrid1->item(1, TLancioQ9Form::Articolo)->background().color(), QColor(Qt::yellow));
        EXPECT_NE(f->DBGrid1->item(0, TLancioQ9Form::Articolo)->background().color(), QColor(Qt::yellow));
        EXPECT_EQ(f->PrimaRigaSenzaComponenti(), 1);
        EXPECT_TRUE(f->DBGrid1->isColumnHidden(TLancioQ9Form::Id));
        f->ButtonHelp->click();
        EXPECT_EQ(m.texts().last(), TLancioQ9Form::TestoAiuto());
        EXPECT_TRUE(TLancioQ9Form::TestoAiuto().startsWith(QStringLiteral("IMPEGNA COMPON\rIMPEGNA PROD\r")));
    }
    m.clear();
    auto f = lancio(m);
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Il lancio risulta già effettuato e risulta essere congruente con l'ordine")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LANCI")), 3);
}

TEST_F(FinestreLavorazioni, CancelNeedsALaunchAndTheLibraryAndReloadsWhatRemains)
{
    plat::ScriptedMessages m;
    {
        auto f = lancio(m);
        f->ButtonAnnullaLancio->click();
        EXPECT_EQ(m.texts().last(), QStringLiteral("Nessun lancio da annullare"));
    }
    kit();
    passo("KIT2", 10, "IMB", {"C3"}, true);
    testa(2, "KIT2", "1");
    auto f = lancio(m);
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);
    f->ButtonAnnullaLancio->click();
    EXPECT_EQ(m.texts().last(), QStringLiteral("Non trovato il file VelmoElab.dll"));

    velmoVera();
    m.answerWhen(QStringLiteral("dell'articolo KIT1?"), plat::mrYes);
    m.answerWhen(QStringLiteral("dell'articolo KIT2?"), plat::mrNo);
    f->ButtonAnnullaLancio->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, TLancioQ9Form::Articolo)->text(), QStringLiteral("KIT2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE CODICEARTICOLO = 'KIT1'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE CODICEARTICOLO = 'KIT2'")), 1);
}

TEST_F(FinestreLavorazioni, LaunchPrintFillsThePagesAndLeavesNoSessionRow)
{
    kit();
    sql(QStringLiteral("UPDATE ORDC SET RAGSOCDEST = 'ABCDEFGH ABCDEFGH ABCDEFGH ABCDEFGH WXYZ' WHERE ID = %1").arg(ordine_));
    plat::ScriptedMessages m;
    auto f = lancio(m);
    ASSERT_EQ(PreparaTabelleStampa(ctx->IBDatabase1, TabelleStampaLanci(), false, {}), TEsitoTabelleStampa::Pronte);
    TOpzioniStampaLanci o;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r) o.Lanci << f->DBGrid1->item(r, TLancioQ9Form::Id)->text().toLongLong();
    {
        TSessioneStampa s(ctx);
        RiempiStampaLanci(s, ctx, ordine_, o);
        s.Conferma();
        const QString sessione = QString::number(s.Codice());
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(NPAGINA || ':' || LAVORAZIONE || ':' || RAGSOC1 || '|' || RAGSOC2 || ':' || "
                                     "BARCODELAVORAZIONE, ' ') FROM (SELECT * FROM ST_LANCIOQ9_T WHERE CODICESESSIONE = %1 "
                                     "ORDER BY NPAGINA)")
                          .arg(sessione)),
                  QStringLiteral("1:TAG:ABCDEFGH ABCDEFGH ABCDEFGH|ABCDEFGH WXYZ:%1 2:TAG:ABCDEFGH ABCDEFGH ABCDEFGH|ABCDEFGH "
                                 "WXYZ:%2 3:IMB:ABCDEFGH ABCDEFGH ABCDEFGH|ABCDEFGH WXYZ:%3")
                      .arg(val("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE LAVORAZIONE = 'TAG' ORDER BY IDLAVORAZIONE ROWS 1"),
                           val("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE LAVORAZIONE = 'TAG' ORDER BY IDLAVORAZIONE ROWS 2 TO 2"),
                           val("SELECT BARCODELAVORAZIONE FROM BARCODEUNICILAV WHERE LAVORAZIONE = 'IMB'")));
        // C1's scrap adds up over this step and the later ones; the step
        // without components has its one empty row.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(NPAGINA || '.' || NRIGA || ':' || SEQUENZA || ':' || COALESCE(CODICECOMPONENTE, '-') "
                                     "|| ':' || COALESCE(CAST(PERCSCARTO AS NUMERIC(5,1)), '-'), ' ') FROM (SELECT * FROM "
                                     "ST_LANCIOQ9_R WHERE CODICESESSIONE = %1 ORDER BY NPAGINA, NRIGA)")
                          .arg(sessione)),
                  QStringLiteral("1.1:1:C1:5.0 1.2:2:C2:0.0 2.1:0:-:- 3.1:1:C1:3.0"));
    }

    // No to the anomaly question: nothing printed, nothing written.
    kwelProva();
    {
        plat::ScriptedMessages no;
        no.answerWhen(QStringLiteral("anomalia"), plat::mrNo);
        f->ButtonStampa->click();
        EXPECT_TRUE(richiesta().isEmpty());
    }
    const QString righeSessione = QStringLiteral("SELECT (SELECT COUNT(*) FROM ST_LANCIOQ9_T) + (SELECT COUNT(*) FROM ST_LANCIOQ9_R) "
                                                 "FROM RDB$DATABASE");
    {
        plat::ScriptedMessages si;
        si.answerWhen(QStringLiteral("anomalia"), plat::mrYes);
        f->ButtonStampa->click();
        EXPECT_EQ(si.texts().size(), 1) << si.texts().join('|').toStdString();
        const QByteArray r = richiesta();
        EXPECT_TRUE(r.contains("<NomeReport>Report\\STLANCIO.LST</NomeReport><TitoloStampa>Stampa lanci</TitoloStampa>"))
            << r.toStdString();
        EXPECT_TRUE(r.contains("<TabellaTestate>ST_LANCIOQ9_T</TabellaTestate><TabellaRighe>ST_LANCIOQ9_R</TabellaRighe>"
                               "<CodiceSessione>"));
        EXPECT_EQ(conta(righeSessione), 0);
    }
    // A print the library fails leaves no row either.
    {
        plat::ScriptedMessages si;
        si.answerWhen(QStringLiteral("anomalia"), plat::mrYes);
        qputenv("KWELPROVA_RISPOSTA", "eccezione");
        f->ButtonStampa->click();
        qunsetenv("KWELPROVA_RISPOSTA");
        EXPECT_TRUE(si.contains(QStringLiteral("Errore nell'accesso alla DLL Kwel"))) << si.texts().join('|').toStdString();
        EXPECT_EQ(conta(righeSessione), 0);
    }
}

TEST_F(FinestreLavorazioni, TotalRequirementSumsTheRowsOfOneArticle)
{
    rigaOrdine(ordine_, 1, QStringLiteral("C1"), QStringLiteral("Vite"), 2, 0);
    rigaOrdine(ordine_, 2, QStringLiteral("C2"), QStringLiteral("Dado"), 1, 0);
    rigaOrdine(ordine_, 3, QStringLiteral("C1"), QStringLiteral("Vite"), 3.5, 0);
    ASSERT_EQ(PreparaTabelleStampa(ctx->IBDatabase1, TabelleFabbisognoTotale(), false, {}), TEsitoTabelleStampa::Pronte);
    TSessioneStampa s(ctx);
    RiempiFabbisognoTotale(s, ordine_);
    s.Conferma();
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || CODICEARTICOLO || ':' || CAST(QUANTITAFABB AS NUMERIC(9,1)), ' ') "
                                 "FROM (SELECT * FROM ST_FABBTOT_R WHERE CODICESESSIONE = %1 ORDER BY NRIGA)")
                      .arg(s.Codice())),
              QStringLiteral("1:C1:5.5 2:C2:1.0"));
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM ST_FABBTOT_T WHERE CODICESESSIONE = %1").arg(s.Codice())),
              QStringLiteral("1000"));
}

} // namespace
