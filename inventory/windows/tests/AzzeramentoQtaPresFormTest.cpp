// The present-quantity zeroing on a counting archive: the movements of a
// run, the price switch, and every refusal leaving the stock as it was but
// the settings saved.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "framework/context/TabXForm.h"
#include "inventory/windows/AzzeramentoQtaPresForm.h"
#include "inventory/windows/ImpoInventarioForm.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioConteggi;
using warf::TAzzeramentoQtaPresForm;

namespace {

double numero(const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// Gives each test an archive with three positive stocks, two negative and one at zero, so a run
// should propose five adjustments and leave Z6 alone. Message boxes are scripted: a test queues
// the answer first and reads the texts shown afterwards.
class Azzeramento : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.Impostazioni();
        // The apostrophe is deliberate: the first test expects it on the movements as an acute
        // accent, AZZ´2025.
        a.tabx(QStringLiteral("NomeRettificheInventario"), QStringLiteral("AZZ'2025"));
        const struct {
            const char* codice;
            double quantita;
        } giacenze[] = {{"Z1", 5}, {"Z2", 3}, {"Z3", 1}, {"Z4", -2}, {"Z5", -4}, {"Z6", 0}};
        for (const auto& g : giacenze) {
            a.Articolo(QString::fromLatin1(g.codice));
            a.Giacenza(QString::fromLatin1(g.codice), g.quantita);
        }
        a.Ricalcola();
    }
    // Created by each test and not in SetUp, because the window takes up the stored settings when
    // it is built: a test that changes one has to do it before this call.
    std::unique_ptr<TAzzeramentoQtaPresForm> finestra() { return std::make_unique<TAzzeramentoQtaPresForm>(a.Modulo()); }
    // The adjustments are recognised by their two causals, RN for a decrease and RP for an
    // increase. The order by article lets a test compare row i with the i-th expected one.
    ArchivioConteggi::Righe rettifiche()
    {
        return a.Leggi(QStringLiteral("SELECT CODICEARTICOLO, CAUSALE, QUANTITA, CODICECLIENTE, CODICEFORNITORE, "
                                      "NOMEOPERAZIONE, DATA, PREZZO, MAGAZZINO FROM MOVMAG WHERE CAUSALE IN ('RN', 'RP') "
                                      "ORDER BY CODICEARTICOLO"));
    }

    ArchivioConteggi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Azzeramento, EveryNonZeroRowGetsItsAdjustmentAndTheStockGoesToZero)
{
    auto f = finestra();
    int avanzamenti = 0;
    f->OnAvanza = [&](warf::TInfoElabForm&) { ++avanzamenti; };
    messaggi.answer(plat::mrYes);
    f->ButtonElaboraClick();
    // At least two and not exactly two: the question has to be the first message and the
    // completion the last, which must not be the same one.
    ASSERT_GE(messaggi.texts().size(), 2);
    EXPECT_EQ(messaggi.texts()[0],
              QStringLiteral("Individuate 3 giacenze positive e 2 giacenze negative: \nprocedere con le rettifiche?"));
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_GT(avanzamenti, 0);

    const auto r = rettifiche();
    ASSERT_EQ(r.size(), 5u);
    // Quantities are expected without sign, as the causal gives the direction: Z4 at -2 becomes RP
    // 2. A decrease carries the customer and no supplier, an increase the supplier and no
    // customer; "NULL" is how an empty column reads back.
    const char* attesi[][5] = {{"Z1", "RN", "5", "C1", "NULL"}, {"Z2", "RN", "3", "C1", "NULL"}, {"Z3", "RN", "1", "C1", "NULL"},
                               {"Z4", "RP", "2", "NULL", "F1"}, {"Z5", "RP", "4", "NULL", "F1"}};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(attesi[i][0]);
        EXPECT_EQ(r[i].at("CODICEARTICOLO"), QString::fromLatin1(attesi[i][0]));
        EXPECT_EQ(r[i].at("CAUSALE"), QString::fromLatin1(attesi[i][1]));
        EXPECT_NEAR(numero(r[i].at("QUANTITA")), numero(QString::fromLatin1(attesi[i][2])), 1e-9);
        EXPECT_EQ(r[i].at("CODICECLIENTE"), QString::fromLatin1(attesi[i][3]));
        EXPECT_EQ(r[i].at("CODICEFORNITORE"), QString::fromLatin1(attesi[i][4]));
        EXPECT_EQ(r[i].at("NOMEOPERAZIONE"), QStringLiteral("AZZ´2025"));
        EXPECT_EQ(r[i].at("DATA"), plat::dateToStr(QDate::currentDate()));
        // No price, as this test leaves the price switch alone; the next test turns it on.
        EXPECT_EQ(r[i].at("PREZZO"), QStringLiteral("NULL"));
        EXPECT_EQ(r[i].at("MAGAZZINO"), QStringLiteral("1"));
    }
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND QUANTITAPRESENTE <> 0")),
              QStringLiteral("0"));
    // The stored rows are the engine's own figures.
    const auto prima = a.RigheProgMag();
    a.RicalcoloCompleto(1);
    EXPECT_EQ(ArchivioConteggi::Differenza(prima, a.RigheProgMag()), "");

    // A second run finds nothing to do.
    messaggi.clear();
    // No answer is queued, as no question is expected: with all stocks at 0 the run stops at its
    // notice.
    f->ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna rettifica da eseguire: tutte le giacenze sono a 0")});
}

TEST_F(Azzeramento, ThePriceSwitchPutsTheAveragePriceOnTheMovements)
{
    // Stored before the window is built; the check box tested below shows that the setting reached
    // it.
    a.tabx(QStringLiteral("PrezzoMedioInMovInventario"), QStringLiteral("1"));
    auto f = finestra();
    EXPECT_TRUE(f->FrameImpoInventarioPar1->CheckPrezzoMedioInMovInventario->isChecked());
    messaggi.answer(plat::mrYes);
    f->ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    const auto r = rettifiche();
    ASSERT_EQ(r.size(), 5u);
    // Row 0 is Z1, whose average price in this archive is expected to be 4.
    EXPECT_NEAR(numero(r[0].at("PREZZO")), 4, 1e-9);
}

// Each case spoils one setting, presses the button and expects a single message, an untouched
// stock and the name typed in the frame saved all the same. The last case has valid settings and
// is stopped by the user's No.
TEST_F(Azzeramento, EachRefusalLeavesTheStockButKeepsTheSettingsSaved)
{
    struct Caso {
        const char* chiave;
        const char* valore;
        QString atteso;
        // Yes by default, even where no question should come: a check that let its case through
        // would then start the adjustments, and the comparison of the stock would show it.
        int risposta = plat::mrYes;
    };
    const Caso casi[] = {
        {"NomeRettificheInventario", "", QStringLiteral("È necessario indicare il nome delle rettifiche inventario")},
        {"CausaleRettificheDecremento", "", QStringLiteral("È necessario indicare una causale di rettifica decremento")},
        {"CausaleRettificheDecremento", "XX", QStringLiteral("Indicare una causale di rettifica decremento esistente")},
        {"CausaleRettificheIncremento", "", QStringLiteral("È necessario indicare una causale di rettifica incremento")},
        {"CausaleRettificheIncremento", "XX", QStringLiteral("Indicare una causale di rettifica incremento esistente")},
        {"ClienteRettificheDecremento", "XX", QStringLiteral("Indicare un cliente esistente per le rettifiche decremento")},
        {"FornitoreRettificheIncremento", "XX", QStringLiteral("Indicare un fornitore esistente per le rettifiche incremento")},
        {"NomeInventario", "INV", QStringLiteral("procedere con le rettifiche?"), plat::mrNo},
    };
    // One snapshot serves all the cases, so what a case left behind would show in the later ones
    // too. The saved setting is checked apart, by the query on TABX.
    const auto prima = a.Istantanea();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + "=" + c.valore);
        // Puts the standard settings back, so that the value spoiled by the previous case does not
        // decide this one.
        a.Impostazioni();
        a.tabx(QString::fromLatin1(c.chiave), QString::fromLatin1(c.valore));
        auto f = finestra();
        // Typed in the frame and stored nowhere yet: finding it in TABX after the click shows that
        // the settings are saved even though the run is refused.
        f->FrameImpoInventarioPar1->EditNomeInv->setText(QStringLiteral("NOME DAL RIQUADRO"));
        messaggi.clear();
        messaggi.answer(c.risposta);
        f->ButtonElaboraClick();
        ASSERT_EQ(messaggi.texts().size(), 1);
        // The end of the text is compared because the question begins with the counts of the
        // stocks found.
        EXPECT_TRUE(messaggi.texts()[0].endsWith(c.atteso)) << messaggi.texts()[0].toStdString();
        EXPECT_EQ(ArchivioConteggi::Differenza(prima, a.Istantanea()), "");
        EXPECT_EQ(a.scalare(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'NomeInventario' AND UTENTE IS NULL")),
                  QStringLiteral("NOME DAL RIQUADRO"));
    }

    // Two rows of one article in the warehouse and opening (an archive
    // whose rows could not be merged keeps a plain key).
    a.Impostazioni();
    // The key is replaced by a plain index on the same columns, otherwise the second row of Z2
    // could not be inserted.
    a.esegui(QStringLiteral("DROP INDEX PROGMAG_CHIAVE"));
    a.esegui(QStringLiteral("CREATE INDEX PROGMAG_CHIAVE ON PROGMAG (MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE)"));
    a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                            "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'Z2', 7)"));
    // A new reference is needed, as the added row already makes the archive differ from the first
    // snapshot.
    const auto doppia = a.Istantanea();
    auto f = finestra();
    messaggi.clear();
    // Nothing is answered here: the duplicate has to be refused before the question, with its
    // warning as the sole message.
    f->ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: in PROGMAG uno o più articoli hanno più di una "
                                                           "ricorrenza a parità di magazzino ed apertura.\nImpossibile procedere")});
    EXPECT_EQ(ArchivioConteggi::Differenza(doppia, a.Istantanea()), "");
}

TEST_F(Azzeramento, AFailedMovementWritesNothing)
{
    // The constraint refuses the movement of Z3 alone and would accept those of the other four
    // articles. An empty difference at the end therefore shows that the run is kept whole or not
    // at all.
    a.esegui(QStringLiteral("ALTER TABLE MOVMAG ADD CONSTRAINT MOVMAG_PROVA_AZZ CHECK (CODICEARTICOLO <> 'Z3')"));
    const auto prima = a.Istantanea();
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    f->ButtonElaboraClick();
    ASSERT_EQ(messaggi.texts().size(), 2);
    // Just the beginning is compared, since the cause of the failure follows on the next line.
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Errore durante l'inserimento del movimento di rettifica:\n")))
        << messaggi.texts()[1].toStdString();
    EXPECT_EQ(messaggi.shown()[1].type, plat::MsgType::Error);
    EXPECT_EQ(ArchivioConteggi::Differenza(prima, a.Istantanea()), "");
}

} // namespace
