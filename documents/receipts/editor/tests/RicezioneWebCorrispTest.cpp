// The web reception of the receipt window on a temporary archive, through
// the web library's stand-in: the interval setting, the refusals of the
// destination, a start that imports at once and shows the destination,
// the timer's import, the stop, and the library missing or without its
// function.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/CorrispWebForm.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/ui/grid/ZynGrid.h"

using namespace warf;

namespace {

class RicezioneWebCorrispTest : public testing_support::ArchivioCorrisp {
protected:
    void TearDown() override
    {
        for (const char* f : {"VelmoWeb.so", "VelmoWeb.corrispettivi", "VelmoWeb.corrispettivi.importato", "VelmoWeb.log"})
            QFile::remove(inst.programFolder() + QString::fromLatin1(f));
        ArchivioCorrisp::TearDown();
    }
    // The user's setting, in place of any before.
    void imposta(const QString& nome, const QString& testo)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, testo, utente);
    }
    void destinazione(const QString& linea, const QString& tipo)
    {
        imposta(QStringLiteral("WEBLINEACORRISP"), linea);
        imposta(QStringLiteral("WEBTIPOCORRISP"), tipo);
    }
    // The stand-in in the program folder, with the receipts it will import.
    void libreria(const QStringList& corrisp)
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoWeb.so");
        if (!QFile::exists(dest)) ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOWEB_SO), dest));
        script(corrisp);
    }
    void script(const QStringList& righe)
    {
        QFile f(inst.programFolder() + QStringLiteral("VelmoWeb.corrispettivi"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("archivio=") + inst.companyArchive() + QLatin1Char('\n') + righe.join(QLatin1Char('\n')))
                    .toUtf8());
    }
    int ricevuti() { return val(QStringLiteral("SELECT COUNT(*) FROM CORRISP WHERE RIFNUMWEB IS NOT NULL")).toInt(); }
};

TEST_F(RicezioneWebCorrispTest, TheIntervalIsReadAsMinutesAtLeastAnHour)
{
    struct Caso { QString testo; int minuti; };
    const Caso casi[] = {{"", 300}, {"45", 60}, {"120", 120}, {"x", 300}, {"60", 60}};
    for (const Caso& c : casi) {
        // Read when the window opens.
        imposta(QStringLiteral("WEBINTERVALLOCORRISP"), c.testo);
        const TCorrispWebForm& w = *finestra().CorrispWeb;
        EXPECT_EQ(w.IntervalloMinuti, c.minuti) << c.testo.toStdString();
        EXPECT_EQ(w.TimerWebIntervallo.interval(), c.minuti * 60000) << c.testo.toStdString();
        EXPECT_FALSE(w.TimerWebIntervallo.isActive());
    }
    // The settings are the user's own: a company-wide value, or another
    // user's, is not the user's interval or destination.
    sql(QStringLiteral("DELETE FROM TABX WHERE NOME LIKE 'WEB%CORRISP'"));
    impostazione(QStringLiteral("WEBINTERVALLOCORRISP"), QStringLiteral("120"));
    impostazione(QStringLiteral("WEBLINEACORRISP"), QStringLiteral("CO1"), secondoUtente);
    const TCorrispWebForm& w = *finestra().CorrispWeb;
    EXPECT_EQ(w.IntervalloMinuti, 300);
    EXPECT_TRUE(w.LineaDestinazione.isEmpty());
}

TEST_F(RicezioneWebCorrispTest, AnUnusableDestinationIsRefusedWithItsText)
{
    libreria({QStringLiteral("CO1;COV;W1;2025-06-01;501;Web;1;5")});
    struct Caso { QString linea, tipo, testo; };
    const Caso casi[] = {
        {"", "COV",
         "Attenzione: non è stata impostata una linea di destinazione per i corrispettivi ricevuti. Andare in "
         "Impostazioni - Internet"},
        {"ZZ9", "COV",
         "Attenzione: non è stata impostata una linea di destinazione per i corrispettivi ricevuti valida (ZZ9). "
         "Verificare in Impostazioni - Internet"},
        {"CO1", "",
         "Attenzione: non è stata impostato un tipo documento di destinazione per i corrispettivi ricevuti. Andare in "
         "Impostazioni - Internet"},
        // A type of the other line: the text names the configured line.
        {"CO1", "CO2V",
         "Attenzione: non è stato impostato un tipo documento di destinazione per i corrispettivi ricevuti valido "
         "(CO1). Verificare in Impostazioni - Internet"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        destinazione(c.linea, c.tipo);
        TCorrispForm& f = finestra();
        messaggi.clear();
        f.FrameCorrispEdit1_1->ButtonRiceviWeb->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.testo});
        EXPECT_FALSE(f.CorrispWeb->RicezioneAttiva);
        EXPECT_FALSE(f.CorrispWeb->TimerWebIntervallo.isActive());
        EXPECT_EQ(f.FrameCorrispEdit1_1->ButtonRiceviWeb->text(), "Ricevi &web");
        EXPECT_TRUE(f.GridLista->isEnabled());
    }
    EXPECT_EQ(ricevuti(), 0) << "nothing imported";
}

TEST_F(RicezioneWebCorrispTest, AStartImportsAtOnceShowsTheDestinationAndAStopPutsTheListBack)
{
    destinazione(QStringLiteral("CO2"), QStringLiteral("CO2V"));
    imposta(QStringLiteral("WEBINTERVALLOCORRISP"), QStringLiteral("90"));
    libreria({QStringLiteral("CO2;CO2V;W1;2025-06-01;501;Borsa;1;12.5"),
              QStringLiteral("CO2;CO2V;W2;2025-06-01;502;Cintura;2;20"),
              QStringLiteral("CO2;CO2V;W3;2025-06-02;503;Portafoglio;1;30")});
    TCorrispForm& f = finestra();
    TFrameCorrispEdit1& l = *f.FrameCorrispEdit1_1;
    ASSERT_EQ(l.ComboLinea->currentText(), "CO1");
    l.ButtonRiceviWeb->click();

    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.CorrispWeb->RicezioneAttiva);
    EXPECT_EQ(f.CorrispWeb->UltimiRicevuti, 3);
    EXPECT_EQ(ricevuti(), 3);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP R JOIN CORRISP C ON C.ID = R.CODICEDOCUMENTO "
                                 "WHERE C.RIFNUMWEB IS NOT NULL")),
              "3");
    EXPECT_TRUE(f.CorrispWeb->TimerWebIntervallo.isActive());
    EXPECT_EQ(f.CorrispWeb->TimerWebIntervallo.interval(), 90 * 60000);
    // The list on the destination, the three received and the line's own.
    EXPECT_EQ(l.ComboLinea->currentText(), "CO2");
    EXPECT_EQ(l.ComboTipoDoc->currentText(), "CO2V");
    EXPECT_EQ(f.QueryLista.recordCount(), 4);
    EXPECT_EQ(l.ButtonRiceviWeb->text(), "Fine ricevi &web");
    EXPECT_TRUE(l.ButtonRiceviWeb->isEnabled());
    for (QPushButton* b : {l.ButtonNuovo, l.ButtonEdit, l.ButtonElimina, l.ButtonStampa, l.ButtonVisualizza,
                           l.ButtonRicerche, l.ButtonTesto, l.ButtonChiudi})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(l.ButtonAggiorna->isEnabled()) << "the refresh shows what comes in";
    EXPECT_FALSE(l.ComboLinea->isEnabled());
    EXPECT_FALSE(l.ComboTipoDoc->isEnabled());
    EXPECT_FALSE(f.GridLista->isEnabled());
    EXPECT_FALSE(f.TabSet->isEnabled());

    // The timer's next tick: the script was consumed, nothing twice.
    f.CorrispWeb->TimerWebIntervalloTimer();
    EXPECT_EQ(f.CorrispWeb->UltimiRicevuti, 0);
    EXPECT_EQ(ricevuti(), 3);
    // A new receipt on the web, and the refresh shows it.
    script({QStringLiteral("CO2;CO2V;W4;2025-06-03;504;Guanti;1;15")});
    f.CorrispWeb->TimerWebIntervalloTimer();
    EXPECT_EQ(f.CorrispWeb->UltimiRicevuti, 1);
    l.ButtonAggiorna->click();
    EXPECT_EQ(f.QueryLista.recordCount(), 5);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    l.ButtonRiceviWeb->click();
    EXPECT_FALSE(f.CorrispWeb->RicezioneAttiva);
    EXPECT_FALSE(f.CorrispWeb->TimerWebIntervallo.isActive());
    EXPECT_EQ(l.ButtonRiceviWeb->text(), "Ricevi &web");
    for (QPushButton* b : {l.ButtonNuovo, l.ButtonEdit, l.ButtonStampa, l.ButtonRicerche, l.ButtonChiudi})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(l.ComboLinea->isEnabled());
    EXPECT_TRUE(l.ComboTipoDoc->isEnabled());
    EXPECT_TRUE(f.GridLista->isEnabled());
    EXPECT_TRUE(f.TabSet->isEnabled());
    EXPECT_EQ(l.ComboLinea->currentText(), "CO2") << "line and type as they were";
    EXPECT_EQ(l.ComboTipoDoc->currentText(), "CO2V");
    EXPECT_EQ(f.QueryLista.recordCount(), 5);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CORRISP WHERE RIFNUMWEB = 504")), "1");
}

TEST_F(RicezioneWebCorrispTest, ALibraryMissingFailingOrWithoutTheFunction)
{
    destinazione(QStringLiteral("CO1"), QStringLiteral("COV"));
    // Without the library: reception on, the error named.
    {
        TCorrispForm& f = finestra();
        f.FrameCorrispEdit1_1->ButtonRiceviWeb->click();
        EXPECT_EQ(messaggi.texts(), QStringList{"Non trovato file VelmoWeb.dll"});
        EXPECT_TRUE(f.CorrispWeb->RicezioneAttiva);
        f.FrameCorrispEdit1_1->ButtonRiceviWeb->click();
    }
    // A library without ImportCorrispettiviWebE: on, nothing imported, silent.
    // It comes before the stand-in that raises: a library that threw stays
    // loaded in the process, and a second load by its name would give it back.
    Dl_info info{};
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info) && info.dli_fname);
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(info.dli_fname), inst.programFolder() + QStringLiteral("VelmoWeb.so")));
    script({QStringLiteral("CO1;COV;W1;2025-06-01;501;Web;1;5")});
    messaggi.clear();
    {
        TCorrispForm& f = finestra();
        f.FrameCorrispEdit1_1->ButtonRiceviWeb->click();
        EXPECT_TRUE(f.CorrispWeb->RicezioneAttiva);
        EXPECT_EQ(f.CorrispWeb->UltimiRicevuti, 0);
        EXPECT_FALSE(f.CorrispWeb->ImportCorrispWeb());
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(ricevuti(), 0);
    }
    // A library that raises during the import.
    QFile::remove(inst.programFolder() + QStringLiteral("VelmoWeb.so"));
    libreria({QStringLiteral("errore")});
    {
        messaggi.clear();
        TCorrispForm& f = finestra();
        EXPECT_FALSE(f.CorrispWeb->ImportCorrispWeb());
        EXPECT_EQ(messaggi.texts(), QStringList{"Errore nell'accesso a VelmoWeb.dll"});
    }
}

} // namespace
