// The warehouse closing window on the warehouse-history archive: its
// checks, the closing and re-opening, the undo, and every way a run can
// stop leaving the archive as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/windows/ChiusureForm.h"
#include "inventory/windows/ControlliChiusura.h"
#include "platform/db/Database.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/windows/movimenti/InsMovForm.h"
#include "warehouse/windows/movimenti/MovMagForm.h"

using testing_support::AltroUtente;
using testing_support::ArchivioStoricoMagazzino;
using testing_support::MovimentoStorico;
using warf::TChiusureForm;

extern "C" int32_t ShowChiusureFormX(int32_t utente, int32_t idFinestra);

namespace {

class Chiusure : public ::testing::Test {
protected:
    void SetUp() override { plat::setLibraryFormats(); }

    std::unique_ptr<TChiusureForm> finestra()
    {
        auto f = std::make_unique<TChiusureForm>(a.Modulo());
        return f;
    }
    static warf::TDataModuleWarf* dm(TChiusureForm& f) { return f.DM(); }

    static void chiudi(TChiusureForm& f, const QString& d1, const QString& d2)
    {
        f.EditDataChiusura->setText(d1);
        f.EditDataApertura->setText(d2);
        f.ButtonCreaChiusuraRiaperturaClick();
    }
    static QStringList log(TChiusureForm& f) { return f.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')); }

    // The invariant: every progressive row equals the engine's full
    // recalculation over its opening's period.
    void righeComeRicalcoloCompleto(const char* dove)
    {
        const auto prima = a.RigheProgMag();
        a.RicalcoloCompleto();
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.RigheProgMag()), "") << dove;
    }
    QString valore(const QString& sql, const std::vector<std::pair<QString, QVariant>>& p = {})
    {
        return a.scalare(sql, p);
    }

    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Chiusure, EachCheckWarnsAndWritesNothing)
{
    // Cases on a warehouse without openings, then with a last opening of
    // 01/01/2023; the accepted ones reach the question (answered No).
    struct Caso {
        const char *chiusura, *apertura;
        QString atteso;
        const char* cambia = "";   // "magazzino0", "senzaChiusura", "senzaApertura"
    };
    const QString domanda = QStringLiteral("(Nessun articolo con chiusura negativa rilevata)");
    const QString negativi = QStringLiteral("Continuare lo stesso?");
    const std::vector<Caso> senzaAperture{
        {"31/12/2022", "01/01/2023", QStringLiteral("Nessun magazzino di riferimento impostato"), "magazzino0"},
        {"31/12/2022", "01/01/2023", QStringLiteral("Attenzione: manca l'impostazione di una causale di chiusura"),
         "senzaChiusura"},
        {"31/12/2022", "01/01/2023", QStringLiteral("Attenzione: manca l'impostazione di causale di apertura"),
         "senzaApertura"},
        {"", "01/01/2023", QStringLiteral("Attenzione: specificare una data di chiusura")},
        {"31/13/2022", "01/01/2023", QStringLiteral("Attenzione: specificare una data chiusura valida")},
        {"31/12/2022", "", QStringLiteral("Attenzione: specificare una data di apertura")},
        {"31/12/2022", "abc", QStringLiteral("Attenzione: specificare una data apertura valida")},
        {"02/01/2023", "01/01/2023",
         QString::fromUtf8("Attenzione: non è possibile effettuare un'apertura antecedente alla data di chiusura impostata")},
        {"01/01/2023", "01/01/2023",
         QStringLiteral("Attenzione: la data di apertura deve essere successiva alla data di chiusura")},
        {"31/12/2022", "01/01/2023", negativi},
    };
    const std::vector<Caso> conApertura{
        {"31/12/2022", "02/01/2023",
         QString::fromUtf8("Attenzione: non è possibile effettuare una chiusura antecedente alla data dell'ultima "
                           "apertura effettuata")},
        {"30/12/2022", "31/12/2022",
         QString::fromUtf8("Attenzione: non è possibile effettuare un'apertura antecedente alla data dell'ultima "
                           "apertura effettuata")},
        // An opening on the day of the last one is no earlier than it: what
        // refuses it is its closing, which can only be earlier.
        {"31/12/2022", "01/01/2023",
         QString::fromUtf8("Attenzione: non è possibile effettuare una chiusura antecedente alla data dell'ultima "
                           "apertura effettuata")},
        {"01/01/2023", "02/01/2023", domanda},
    };
    auto prova = [&](const std::vector<Caso>& casi) {
        const auto prima = a.Istantanea();
        for (const Caso& c : casi) {
            auto f = finestra();
            const QString cambia = QString::fromLatin1(c.cambia);
            if (cambia == QLatin1String("magazzino0")) dm(*f)->MagazzinoCorrente = QStringLiteral("0");
            if (cambia == QLatin1String("senzaChiusura")) f->CausaleChiusura.clear();
            if (cambia == QLatin1String("senzaApertura")) f->CausaleApertura.clear();
            messaggi.clear();
            messaggi.answer(plat::mrNo);
            chiudi(*f, QString::fromLatin1(c.chiusura), QString::fromLatin1(c.apertura));
            ASSERT_FALSE(messaggi.shown().empty()) << c.chiusura << " " << c.apertura;
            EXPECT_TRUE(messaggi.shown().front().text.endsWith(c.atteso))
                << c.chiusura << " " << c.apertura << ": " << messaggi.shown().front().text.toStdString();
            EXPECT_EQ(messaggi.shown().size(), 1u) << c.chiusura << " " << c.apertura;
            EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.chiusura;
        }
    };
    prova(senzaAperture);
    // Opening 1 of 01/01/2023 holds A1 alone, with no negative stock since.
    a.apertura(1, 1, QDate(2023, 1, 1));
    prova(conApertura);
}

TEST_F(Chiusure, FirstClosingClosesOpeningZeroAndOpensOne)
{
    // Reorder settings and location of A1 in opening 0 travel to opening 1.
    a.esegui(QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 4, QUANTITADIRIPRISTINO = 9, UBICAZIONE = 'U1' WHERE "
                            "CODICE = 'A1' AND MAGAZZINO = 1"));
    const auto deposito = a.RigheProgMag(QStringLiteral("MAGAZZINO = 2"));
    auto f = finestra();
    EXPECT_EQ(f->LabelUltimaDataApertura->text(), QStringLiteral("NESSUNA"));
    EXPECT_FALSE(f->ButtonEliminaChiusuraRiapertura->isEnabled());
    EXPECT_EQ(f->StaticCausaleChiusura->text(), QStringLiteral("CH - Chiusura"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Chiusure magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)"));

    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Attenzione: sono stati rilevati degli articoli")));
    EXPECT_EQ(messaggi.texts()[1], QStringLiteral("Elaborazione completata"));

    const QStringList righe = log(*f);
    const QString oggi = plat::dateToStr(QDate::currentDate());
    EXPECT_TRUE(righe.contains(QString::fromUtf8("Articolo: \"A3\", q.tà: -3"))) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("Ricalcolo progressivi fino al 31/12/2022 (fase 3 di 7)")));
    EXPECT_TRUE(righe.contains(QStringLiteral("Ricalcolo progressivi dal 01/01/2023 al ") + oggi + QStringLiteral(" (fase 7 di 7)")));
    EXPECT_TRUE(righe.front().startsWith(QStringLiteral("Attenzione: con il ricalcolo dei progressivi fino al 31/12/2022")));
    EXPECT_TRUE(righe.back().startsWith(QStringLiteral("Ora fine elaborazione: ")));

    const auto aperture = a.Leggi(QStringLiteral("SELECT * FROM APERTUREMAG"));
    ASSERT_EQ(aperture.size(), 1u);
    EXPECT_EQ(aperture[0].at("MAGAZZINO"), "1");
    EXPECT_EQ(aperture[0].at("IDAPERTURA"), "1");
    EXPECT_EQ(aperture[0].at("DATAAPERTURA"), "01/01/2023");
    EXPECT_EQ(aperture[0].at("DATACHIUSURACOLLEGATA"), "31/12/2022");
    EXPECT_EQ(dm(*f)->IDAperturaCorrente, QStringLiteral("1"));
    EXPECT_EQ(f->LabelUltimaDataApertura->text(), QStringLiteral("01/01/2023"));
    EXPECT_TRUE(f->ButtonEliminaChiusuraRiapertura->isEnabled());

    // Closing and opening movements: signed stock at the average price;
    // A4 (zero stock) and A5 (orders only) get none.
    const auto movimenti = a.Leggi(QStringLiteral(
        "SELECT M.CAUSALE, M.DATA, M.NOMEOPERAZIONE, M.CODICEARTICOLO, COALESCE(M.ESTENSIONECODICEART, '') AS EST, "
        "M.QUANTITA, M.PREZZO, P.PREZZOMEDIO FROM MOVMAG M JOIN PROGMAG P ON P.MAGAZZINO = 1 AND P.IDAPERTURA = 0 AND "
        "P.CODICE = M.CODICEARTICOLO AND COALESCE(P.ESTENSIONE, '') = COALESCE(M.ESTENSIONECODICEART, '') "
        "WHERE M.CAUSALE IN ('CH', 'GI') ORDER BY M.CAUSALE, M.CODICEARTICOLO, 5"));
    struct Atteso {
        const char *causale, *articolo, *est, *quantita;
    };
    const Atteso attesi[] = {{"CH", "A1", "", "12"}, {"CH", "A2", "M", "7"}, {"CH", "A2", "S", "6"}, {"CH", "A3", "", "-3"},
                             {"GI", "A1", "", "12"}, {"GI", "A2", "M", "7"}, {"GI", "A2", "S", "6"}, {"GI", "A3", "", "-3"}};
    ASSERT_EQ(movimenti.size(), std::size(attesi));
    for (size_t i = 0; i < movimenti.size(); ++i) {
        const auto& m = movimenti[i];
        EXPECT_EQ(m.at("CAUSALE"), attesi[i].causale);
        EXPECT_EQ(m.at("CODICEARTICOLO"), attesi[i].articolo);
        EXPECT_EQ(m.at("EST"), attesi[i].est);
        EXPECT_EQ(m.at("QUANTITA").toDouble(), QString::fromLatin1(attesi[i].quantita).toDouble()) << i;
        EXPECT_EQ(m.at("PREZZO").toDouble(), m.at("PREZZOMEDIO").toDouble()) << i;
        const bool chiusura = m.at("CAUSALE") == QLatin1String("CH");
        EXPECT_EQ(m.at("DATA"), chiusura ? "31/12/2022" : "01/01/2023");
        EXPECT_EQ(m.at("NOMEOPERAZIONE"), chiusura ? "CHIUSURA 31/12/2022" : "APERTURA 01/01/2023");
    }

    // The closed period holds 2022 alone; the new one starts from the
    // carried stock and has the open customer order of A5.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A1'").toDouble(), 12);
    const auto nuova = a.RigheProgMag(QStringLiteral("MAGAZZINO = 1 AND IDAPERTURA = 1 AND CODICE = 'A1'"));
    ASSERT_EQ(nuova.size(), 1u);
    EXPECT_EQ(nuova[0].at("GIACENZAINIZIALE").toDouble(), 12);
    EXPECT_EQ(nuova[0].at("QUANTITAPRESENTE").toDouble(), 13);
    EXPECT_EQ(nuova[0].at("SCORTAMINIMA").toDouble(), 4);
    EXPECT_EQ(nuova[0].at("QUANTITADIRIPRISTINO").toDouble(), 9);
    EXPECT_EQ(nuova[0].at("UBICAZIONE"), "U1");
    EXPECT_EQ(nuova[0].at("GIACENZAINIZIALEDIF").toDouble(),
              valore("SELECT QUANTITADIFETT FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A1'").toDouble());
    EXPECT_TRUE(a.RigheProgMag(QStringLiteral("IDAPERTURA = 1 AND CODICE = 'A4'")).empty());
    for (int apertura : {0, 1})
        EXPECT_EQ(valore("SELECT ORDINICLI FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = :I AND CODICE = 'A5'",
                         {{"I", apertura}}).toDouble(), 3) << apertura;
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(deposito, a.RigheProgMag(QStringLiteral("MAGAZZINO = 2"))), "");
    righeComeRicalcoloCompleto("after the closing");
}

// The new opening's rows, each written once with its opening values and
// its figures, are those its copy from the closed rows and the
// recalculation of the period store, every column and id alike: a new
// opening that already holds a row is given them that second way.
TEST_F(Chiusure, TheNewOpeningsRowsAreTheCopiedRowsRecalculated)
{
    // Reorder figures, a location and opening defective stock travel with
    // the stock of A1.
    const QString riordino = QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 4, QUANTITADIRIPRISTINO = 9, UBICAZIONE = 'U1', "
                                            "GIACENZAINIZIALEDIF = 2 WHERE CODICE = 'A1' AND MAGAZZINO = 1");
    a.esegui(riordino);
    ArchivioStoricoMagazzino copiate;
    copiate.esegui(riordino);
    // A row of A5 (orders only, no stock to copy) in the opening to come,
    // under an id the generator does not draw.
    copiate.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES (99999, 1, 1, 'A5')"));
    for (ArchivioStoricoMagazzino* archivio : {&a, &copiate}) {
        TChiusureForm f(archivio->Modulo());
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        chiudi(f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
        ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    }
    const QString righe = QStringLiteral("NOT (IDAPERTURA = 1 AND CODICE = 'A5')");
    const auto scritte = a.RigheProgMag(righe);
    ASSERT_GE(a.RigheProgMag(QStringLiteral("IDAPERTURA = 1 AND GIACENZAINIZIALE <> 0")).size(), 4u);
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(scritte, copiate.RigheProgMag(righe)), "");
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT QUANTITADIFETT - GIACENZAINIZIALEDIF FROM PROGMAG WHERE IDAPERTURA = 1 AND "
                                       "CODICE = 'A1'")).toDouble(), 0);
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT GIACENZAINIZIALEDIF FROM PROGMAG WHERE IDAPERTURA = 1 AND CODICE = 'A1'")).toDouble(), 2);
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT PREZZOMEDIOINIZIALE FROM PROGMAG WHERE IDAPERTURA = 1 AND CODICE = 'A1'")),
              a.scalare(QStringLiteral("SELECT PREZZOMEDIO FROM PROGMAG WHERE IDAPERTURA = 0 AND MAGAZZINO = 1 AND CODICE = 'A1'")));
    righeComeRicalcoloCompleto("after the closing");
}

// The closing and opening movements count in the new opening's rows as
// the archive holds them: with causals that date the last sale or count
// the opening as a purchase, and a stock and a price the rows round (A6),
// each row of the new opening is what a full recalculation reads.
TEST_F(Chiusure, TheNewOpeningsRowsCountTheMovementsTheClosingWrote)
{
    const struct {
        const char* nome;
        const char* causali;
    } casi[] = {
        {"causals as they are", ""},
        {"the closing causal dates the last sale", "UPDATE CAUMAG1 SET AGGIORNADATAULTIMAVEND = '1' WHERE CODICE = 'CH'"},
        {"the opening causal dates the last sale and counts as a purchase",
         "UPDATE CAUMAG1 SET AGGIORNADATAULTIMAVEND = '1', MOVIMENTAQACQUISTATA = 1 WHERE CODICE = 'GI'"},
    };
    const QString nuove = QStringLiteral("MAGAZZINO = 1 AND IDAPERTURA = 1");
    for (const auto& caso : casi) {
        ArchivioStoricoMagazzino archivio;
        archivio.movimento({"A6", "CA", QDate(2022, 3, 1), 1.005, 2.3456});
        archivio.movimento({"A6", "CA", QDate(2022, 4, 1), 2.001, 1.0 / 3});
        if (*caso.causali) archivio.esegui(QString::fromLatin1(caso.causali));
        archivio.RicalcoloCompleto();
        {
            TChiusureForm f(archivio.Modulo());
            messaggi.clear();
            messaggi.answer(plat::mrYes);
            chiudi(f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
            ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata")) << caso.nome;
        }
        const auto scritte = archivio.RigheProgMag(nuove);
        // A1, A2 "M" and "S", A3 and A6 with stock, A5 with its order.
        ASSERT_EQ(scritte.size(), 6u) << caso.nome;
        // Each row opens with the stock and price of its closed row, as its
        // opening movement carries them.
        EXPECT_EQ(archivio.scalare(QStringLiteral(
                      "SELECT COUNT(*) FROM PROGMAG P JOIN PROGMAG C ON C.MAGAZZINO = 1 AND C.IDAPERTURA = 0 AND C.CODICE "
                      "= P.CODICE AND C.ESTENSIONE IS NOT DISTINCT FROM P.ESTENSIONE JOIN MOVMAG M ON M.CAUSALE = 'GI' "
                      "AND M.CODICEARTICOLO = P.CODICE AND M.ESTENSIONECODICEART IS NOT DISTINCT FROM P.ESTENSIONE WHERE "
                      "P.MAGAZZINO = 1 AND P.IDAPERTURA = 1 AND P.GIACENZAINIZIALE = C.QUANTITAPRESENTE AND M.QUANTITA "
                      "= C.QUANTITAPRESENTE AND P.PREZZOMEDIOINIZIALE = C.PREZZOMEDIO AND M.PREZZO = C.PREZZOMEDIO")),
                  QStringLiteral("5"))
            << caso.nome;
        archivio.RicalcoloCompleto();
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(scritte, archivio.RigheProgMag(nuove)), "") << caso.nome;
    }
}

// The closed period's rows that no article's recalculation writes (one
// without a code, a second one of A1) are zeroed as every other row is
// overwritten: each ends with zero figures and no dates, and the closing
// moves A1 by its own row alone.
TEST_F(Chiusure, RowsNoArticleWritesAreZeroedByTheClosing)
{
    // A1's second row has an empty extension where its first has none: the
    // same article.
    for (const char* chiave : {"NULL, NULL", "'A1', ''"})
        a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                                "QACQUISTATA, PREZZOMEDIO, ORDINICLI, STATUSNEGATIVITA, ULTIMADATAACQUISTO, "
                                "ULTIMADATAVENDITA) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1) + 1000, 1, 0, %1, 7, 3, 2.5, 4, 1, "
                                "DATE '2022-02-01', DATE '2022-03-01')")
                     .arg(QLatin1String(chiave)));
    const QString altre = QStringLiteral(
        "MAGAZZINO = 1 AND IDAPERTURA = 0 AND (CODICE IS NULL OR (CODICE = 'A1' AND ID > (SELECT MIN(ID) FROM PROGMAG "
        "WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A1')))");
    ASSERT_EQ(a.RigheProgMag(altre).size(), 2u);
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    for (const auto& r : a.RigheProgMag(altre)) {
        for (const char* c : {"QUANTITAPRESENTE", "QACQUISTATA", "PREZZOMEDIO", "ORDINICLI", "STATUSNEGATIVITA"})
            EXPECT_EQ(r.at(c).toDouble(), 0) << c << " of " << r.at("CODICE").toStdString();
        EXPECT_EQ(r.at("ULTIMADATAACQUISTO"), "NULL");
        EXPECT_EQ(r.at("ULTIMADATAVENDITA"), "NULL");
    }
    EXPECT_EQ(valore("SELECT LIST(QUANTITA) FROM MOVMAG WHERE CAUSALE = 'CH' AND CODICEARTICOLO = 'A1'").toDouble(), 12);
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A1' "
                     "ORDER BY ID ROWS 1").toDouble(), 12);
}

// The closing writes, of the closed period, the rows whose figures at the
// closing date differ from those they hold, and no other: each row ends as
// a full recalculation has it.
TEST_F(Chiusure, TheClosingWritesTheClosedRowsWhoseFiguresChangeAndNoOther)
{
    a.RicalcoloCompleto();
    a.esegui(QStringLiteral("CREATE TABLE PROGMAG_SCRITTE (ID INTEGER)"));
    a.esegui(QStringLiteral("CREATE TRIGGER PROGMAG_SCRITTE_T FOR PROGMAG AFTER UPDATE AS BEGIN IF (NEW.IDAPERTURA = 0) "
                            "THEN INSERT INTO PROGMAG_SCRITTE (ID) VALUES (NEW.ID); END"));
    const QString chiuse = QStringLiteral("MAGAZZINO = 1 AND IDAPERTURA = 0");
    const auto prima = a.RigheProgMag(chiuse);
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    const auto dopo = a.RigheProgMag(chiuse);
    ASSERT_EQ(dopo.size(), prima.size());
    QStringList cambiate, uguali;
    for (size_t i = 0; i < dopo.size(); ++i) (dopo[i] == prima[i] ? uguali : cambiate) << dopo[i].at("ID");
    std::sort(cambiate.begin(), cambiate.end());
    ASSERT_FALSE(cambiate.isEmpty());
    ASSERT_FALSE(uguali.isEmpty());
    QStringList scritte;
    for (const auto& r : a.Leggi(QStringLiteral("SELECT DISTINCT ID FROM PROGMAG_SCRITTE"))) scritte << r.at("ID");
    std::sort(scritte.begin(), scritte.end());
    EXPECT_EQ(scritte.join(QLatin1Char(',')).toStdString(), cambiate.join(QLatin1Char(',')).toStdString());
    a.esegui(QStringLiteral("DROP TRIGGER PROGMAG_SCRITTE_T"));
    righeComeRicalcoloCompleto("after a closing writing what changes");
}

TEST_F(Chiusure, ClosingUndoAndClosingAgainKeepEveryRowAsAFullRecalculation)
{
    // A movement after today counts in no period; the second closing leaves
    // a gap from 01/12/2022 to 31/01/2023 that counts in neither.
    a.movimento({"A1", "CA", QDate::currentDate().addDays(30), 100, 1});
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
    ASSERT_EQ(dm(*f)->IDAperturaCorrente, QStringLiteral("1"));
    righeComeRicalcoloCompleto("after the closing");

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonEliminaChiusuraRiaperturaClick();
    EXPECT_TRUE(messaggi.texts().front().startsWith(QString::fromUtf8("Questa elaborazione annullerà l'ultima chiusura e riapertura")));
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(dm(*f)->IDAperturaCorrente, QStringLiteral("0"));
    EXPECT_EQ(f->LabelUltimaDataApertura->text(), QStringLiteral("NESSUNA"));
    EXPECT_FALSE(f->ButtonEliminaChiusuraRiapertura->isEnabled());
    EXPECT_EQ(valore("SELECT COUNT(*) FROM MOVMAG WHERE CAUSALE IN ('CH', 'GI')"), "0");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE IDAPERTURA = 1"), "0");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM APERTUREMAG"), "0");
    // Opening 0 counts everything to today again.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A1'").toDouble(), 13);
    righeComeRicalcoloCompleto("after the undo");

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("30/11/2022"), QStringLiteral("01/02/2023"));
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    // A1: 12 at the end of November; in the new period the load of March and
    // the sale of May, not the future load.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE IDAPERTURA = 1 AND CODICE = 'A1'").toDouble(), 13);
    // A2 "S" sold on 10/01/2023, inside the gap: opening 1 keeps 6.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE IDAPERTURA = 1 AND CODICE = 'A2' AND ESTENSIONE = 'S'").toDouble(), 6);
    righeComeRicalcoloCompleto("after the second closing");
}

TEST_F(Chiusure, AStoppedRunLeavesTheArchiveAsItWas)
{
    struct Caso {
        const char* nome;
        std::function<void(TChiusureForm&)> prepara;
        bool undo;
        QString finale;   // last log line (or the one before the database text)
    };
    std::unique_ptr<plat::Database> secondo;
    std::unique_ptr<plat::Transaction> blocco;
    auto annullaInFase = [](int fase) {
        return [fase](TChiusureForm& f) {
            f.OnAvanza = [fase, &f](warf::TElaborazioneFasi& e) {
                // While the run processes events the window stays, its
                // commands disabled.
                EXPECT_FALSE(f.close());
                EXPECT_FALSE(f.ButtonCreaChiusuraRiapertura->isEnabled());
                EXPECT_FALSE(f.ButtonChiudi->isEnabled());
                if (e.FaseCorrente() == fase) e.Info().Annullato = true;
            };
        };
    };
    const std::vector<Caso> casi{
        {"cancel in phase 3", annullaInFase(3), false, QStringLiteral("Elaborazione annullata")},
        {"cancel in phase 7", annullaInFase(7), false, QStringLiteral("Elaborazione annullata")},
        {"failing statement",
         [&](TChiusureForm&) {
             a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
             a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_MOVMAG FOR MOVMAG BEFORE INSERT AS BEGIN IF "
                                     "(NEW.CAUSALE = 'GI') THEN EXCEPTION PROVA_GUASTO; END"));
         },
         false, QStringLiteral("Operazione fallita:")},
        {"row held by a second attachment",
         [&](TChiusureForm&) {
             secondo = std::make_unique<plat::Database>();
             secondo->databaseName = a.inst.companyArchive();
             secondo->params = QStringList{QStringLiteral("user_name=SYSDBA")};
             secondo->connect();
             blocco = std::make_unique<plat::Transaction>(secondo.get());
             blocco->start();
             plat::Statement s(secondo.get(), blocco.get());
             s.setSql(QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE MAGAZZINO = 1 AND CODICE = 'A2'"));
             s.execQuery();
         },
         false, QStringLiteral("Fallito azzeramento progressivi nell'apertura corrente:")},
        {"cancel of the undo", annullaInFase(4), true, QStringLiteral("Elaborazione annullata")},
    };
    // The undo works on an opening made by a first closing.
    for (const Caso& c : casi) {
        auto f = finestra();
        if (c.undo) {
            messaggi.answer(plat::mrYes);
            chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
            ASSERT_EQ(dm(*f)->IDAperturaCorrente, QStringLiteral("1"));
        }
        const auto prima = a.Istantanea();
        const QString corrente = dm(*f)->IDAperturaCorrente;
        c.prepara(*f);
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        if (c.undo)
            f->ButtonEliminaChiusuraRiaperturaClick();
        else
            chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
        if (blocco) {
            blocco->rollback();
            blocco.reset();
            secondo->disconnect();
        }
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.nome;
        EXPECT_EQ(dm(*f)->IDAperturaCorrente, corrente) << c.nome;
        const QStringList righe = log(*f);
        // The log ends with the cancel line, or with the failure line and
        // the database's text after it.
        const bool annullato = c.finale == QLatin1String("Elaborazione annullata");
        const qsizetype riga = righe.lastIndexOf(c.finale);
        ASSERT_GE(riga, 0) << c.nome << "\n" << righe.join('\n').toStdString();
        if (annullato) {
            EXPECT_EQ(riga, righe.size() - 1) << c.nome;
        } else {
            EXPECT_LT(riga, righe.size() - 1) << c.nome;
            EXPECT_FALSE(righe.mid(riga + 1).join(QString()).trimmed().isEmpty()) << c.nome;
            EXPECT_FALSE(righe.mid(riga + 1).join(QString()).contains(QStringLiteral("(fase "))) << c.nome;
            EXPECT_GE(messaggi.find(QStringLiteral("Elaborazione interrotta")), 0) << c.nome;
        }
        EXPECT_FALSE(messaggi.contains(QStringLiteral("Elaborazione completata"))) << c.nome;
        EXPECT_TRUE(f->ButtonCreaChiusuraRiapertura->isEnabled()) << c.nome;
        if (c.undo) {
            // Back to no opening for the next case.
            f->OnAvanza = nullptr;
            messaggi.answer(plat::mrYes);
            f->ButtonEliminaChiusuraRiaperturaClick();
        }
        if (QString::fromLatin1(c.nome) == QLatin1String("failing statement"))
            a.esegui(QStringLiteral("DROP TRIGGER PROVA_GUASTO_MOVMAG"));
    }
}

// What the window's attachments hold that no window may keep while it waits
// for its user, named: every transaction of the context and of the data
// module still active, and how many transactions the engine counts active
// on the company attachment but the read-only read-committed ones (the
// attachment's read transaction, the look-ups'). Empty when none.
QString transazioniVietate(TChiusureForm& f)
{
    warf::TTabXForm* ctx = f.Contesto();
    QStringList aperte;
    const std::pair<const char*, plat::Transaction*> nominate[] = {
        {"IBTransaction1", &ctx->IBTransaction1},   {"IBTransaction2", &ctx->IBTransaction2},
        {"IBTransaction3", &ctx->IBTransaction3},   {"IBTransaction4", &ctx->IBTransaction4},
        {"IBTransaction5", &ctx->IBTransaction5},   {"TransazioneUser", &ctx->TransazioneUser},
        {"Transazione2", &f.DM()->Transazione2}};
    for (const auto& [nome, t] : nominate)
        if (t->inTransaction()) aperte << QString::fromLatin1(nome);
    const int motore =
        testing_support::TransazioniAttive(ctx->IBDatabase1, testing_support::TransazioniContate::NonSoloLettura);
    if (motore > 0) aperte << QStringLiteral("%1 on the company attachment").arg(motore);
    return aperte.join(QStringLiteral(", "));
}

// Once a command's events have run, and while a message that ends a
// command stands, the window's attachments hold no snapshot and no write
// (nor the warehouse's hold): after the opening, a refused closing, a
// closing answered No, a closing, a closing refused by the last opening,
// the undo and a closing whose statement fails. While a question stands the
// warehouse's hold waits with it, and nothing else: no snapshot.
TEST_F(Chiusure, NoSnapshotOrWriteStaysOpenWhileTheWindowWaits)
{
    auto f = finestra();
    QStringList durante;
    messaggi.whenShown = [&](const plat::ShownMessage& m) {
        QString aperte;
        if (m.type == plat::MsgType::Confirmation) {
            const int istantanee = testing_support::TransazioniAttive(f->Contesto()->IBDatabase1,
                                                                      testing_support::TransazioniContate::Istantanee);
            const int tutte = testing_support::TransazioniAttive(f->Contesto()->IBDatabase1,
                                                                 testing_support::TransazioniContate::NonSoloLettura);
            if (istantanee > 0 || tutte != 1)
                aperte = QStringLiteral("%1 snapshots, %2 writable transactions (the hold alone expected)")
                             .arg(istantanee)
                             .arg(tutte);
        } else {
            aperte = transazioniVietate(*f);
        }
        if (!aperte.isEmpty()) durante << m.text + QStringLiteral(": ") + aperte;
    };
    struct Caso {
        const char* nome;
        const char *chiusura, *apertura;   // null: the undo; "-": no command
        int risposta;
        QString ultimo;   // the end of the last message
        bool guasto = false;
    };
    const std::vector<Caso> casi{
        {"the window opened", "-", "-", plat::mrNone, QString()},
        {"a closing without its date", "", "01/01/2023", plat::mrNone, QStringLiteral("specificare una data di chiusura")},
        {"a closing answered No", "31/12/2022", "01/01/2023", plat::mrNo, QStringLiteral("Continuare lo stesso?")},
        {"a closing", "31/12/2022", "01/01/2023", plat::mrYes, QStringLiteral("Elaborazione completata")},
        {"a closing before the last opening", "31/12/2022", "02/01/2023", plat::mrNone,
         QString::fromUtf8("antecedente alla data dell'ultima apertura effettuata")},
        {"its undo", nullptr, nullptr, plat::mrYes, QStringLiteral("Elaborazione completata")},
        {"a closing whose statement fails", "31/12/2022", "01/01/2023", plat::mrYes,
         QStringLiteral("Verificare i dati del magazzino e riprovare; se l'errore si ripete, rivolgersi all'assistenza."),
         true},
    };
    for (const Caso& c : casi) {
        messaggi.clear();
        durante.clear();
        if (c.guasto) {
            a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
            a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_MOVMAG FOR MOVMAG BEFORE INSERT AS BEGIN IF "
                                    "(NEW.CAUSALE = 'GI') THEN EXCEPTION PROVA_GUASTO; END"));
        }
        if (c.risposta != plat::mrNone) messaggi.answer(c.risposta);
        if (!c.chiusura) {
            f->ButtonEliminaChiusuraRiapertura->click();
        } else if (QLatin1String(c.chiusura) != QLatin1String("-")) {
            f->EditDataChiusura->setText(QString::fromLatin1(c.chiusura));
            f->EditDataApertura->setText(QString::fromLatin1(c.apertura));
            f->ButtonCreaChiusuraRiapertura->click();
        }
        if (!c.ultimo.isEmpty()) {
            ASSERT_FALSE(messaggi.texts().isEmpty()) << c.nome;
            EXPECT_TRUE(messaggi.texts().back().endsWith(c.ultimo)) << c.nome << ": " << messaggi.texts().back().toStdString();
        }
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << c.nome;
        testing_support::AttendiChe([&] { return transazioniVietate(*f).isEmpty(); }, 3000);
        EXPECT_EQ(transazioniVietate(*f).toStdString(), "") << c.nome << ", back waiting";
        if (c.guasto) a.esegui(QStringLiteral("DROP TRIGGER PROVA_GUASTO_MOVMAG"));
    }
    messaggi.whenShown = nullptr;
}

// The engine's own words, which no message of the window may carry.
bool testoDelMotore(const QString& m)
{
    for (const char* p : {"lock conflict", "deadlock", "violation", "duplicate", "exception", "At trigger", "PROVA_"})
        if (m.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

// A closing or its undo stopped midway by a second user's row (held, being
// inserted, or stored while the question waited) or by a rule of the
// archive: the archive stays as it was, and while the error stands no
// transaction of the window is open and the warehouse is free for a
// writer; the error gives the cause in words, with what to do, and none of
// the engine's (which the log keeps); once the cause is gone the same click
// completes.
TEST_F(Chiusure, AFailedWriteIsUndoneWholeToldInWordsAndDoneOnceItsCauseIsGone)
{
    // A row of the new opening: with an extension, as a key with a null
    // meets no other.
    const QString nuova = QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE) VALUES "
                                         "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, 'A2', 'S')");
    const QString inUso = QStringLiteral("in uso da un altro utente");
    struct Caso {
        const char* nome;
        bool undo;
        QString tiene;         // written by the other user, left uncommitted
        QString allaDomanda;   // committed by the other user while the question waits
        QString prepara;       // committed before the click
        QString toglie;        // what removes the cause then
        QString fase;          // the phase that fails, as the log titles it
        QString causa;         // a part of the error's cause
    };
    const std::vector<Caso> casi{
        {"another user holds a row of the closed opening", false,
         QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A2'"), {},
         {}, {}, QStringLiteral("Azzeramento progressivi apertura corrente (fase 2 di 7)"), inUso},
        {"a rule of the archive refuses a row of the closed period", false, {}, {},
         QStringLiteral("CREATE TRIGGER PROVA_REGOLA FOR PROGMAG BEFORE UPDATE AS BEGIN IF (NEW.IDAPERTURA = 0 AND "
                        "NEW.CODICE = 'A1') THEN EXCEPTION PROVA_GUASTO; END"),
         QStringLiteral("DROP TRIGGER PROVA_REGOLA"), QStringLiteral("Ricalcolo progressivi fino al 31/12/2022 (fase 3 di 7)"),
         QStringLiteral("non accetta i dati")},
        // After the new opening, the closed period and the movements.
        {"another user is inserting a row of the new opening", false, nuova, {}, {}, {},
         QStringLiteral("Inizializzazione apertura nuova (fase 6 di 7)"),
         QStringLiteral("un altro utente lo sta registrando")},
        {"another user stored a row of the new opening while the question waited", false, {}, nuova, {},
         QStringLiteral("DELETE FROM PROGMAG WHERE IDAPERTURA = 1"),
         QStringLiteral("Inizializzazione apertura nuova (fase 6 di 7)"), QString::fromUtf8("è già presente nell'archivio")},
        {"a rule of the archive refuses the opening movements", false, {}, {},
         QStringLiteral("CREATE TRIGGER PROVA_REGOLA FOR MOVMAG BEFORE INSERT AS BEGIN IF (NEW.CAUSALE = 'GI') THEN "
                        "EXCEPTION PROVA_GUASTO; END"),
         QStringLiteral("DROP TRIGGER PROVA_REGOLA"), QStringLiteral("Apertura magazzino (fase 5 di 7)"),
         QStringLiteral("non accetta i dati")},
        // The undo, after its progressives (and its movements) are deleted.
        {"another user holds an opening movement", true,
         QStringLiteral("UPDATE MOVMAG SET NOMEOPERAZIONE = 'IN USO' WHERE CAUSALE = 'GI' AND CODICEARTICOLO = 'A1'"), {}, {},
         {}, QStringLiteral("Eliminazione mov. chiusura e apertura (fase 2 di 4)"), inUso},
        {"another user holds the opening in the history", true,
         QStringLiteral("UPDATE APERTUREMAG SET NOTE = 'in uso' WHERE MAGAZZINO = 1 AND IDAPERTURA = 1"), {}, {}, {},
         QStringLiteral("Eliminazione apertura dallo storico (fase 3 di 4)"), inUso},
    };
    for (const Caso& c : casi) {
        ArchivioStoricoMagazzino archivio;
        archivio.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
        TChiusureForm f(archivio.Modulo());
        auto comando = [&] {
            testing_support::AttendiChe([&] { return transazioniVietate(f).isEmpty(); }, 3000);
            messaggi.clear();
            messaggi.answer(plat::mrYes);
            if (c.undo) {
                f.ButtonEliminaChiusuraRiapertura->click();
            } else {
                f.EditDataChiusura->setText(QStringLiteral("31/12/2022"));
                f.EditDataApertura->setText(QStringLiteral("01/01/2023"));
                f.ButtonCreaChiusuraRiapertura->click();
            }
        };
        if (c.undo) {
            messaggi.answer(plat::mrYes);
            chiudi(f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
            ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata")) << c.nome;
        }
        AltroUtente altro(archivio);
        if (!c.tiene.isEmpty()) altro.Tiene(c.tiene);
        if (!c.prepara.isEmpty()) archivio.esegui(c.prepara);
        auto prima = archivio.Istantanea();
        const QString corrente = dm(f)->IDAperturaCorrente;
        QStringList durante;
        messaggi.whenShown = [&](const plat::ShownMessage& m) {
            if (m.type == plat::MsgType::Confirmation && !c.allaDomanda.isEmpty()) {
                // The other user's row stays; what the window wrote, not.
                archivio.esegui(c.allaDomanda);
                prima = archivio.Istantanea();
                return;
            }
            if (m.type != plat::MsgType::Error) return;
            if (const QString aperte = transazioniVietate(f); !aperte.isEmpty()) durante << aperte;
            try {
                warf::TPresaMagazzino scrittore(altro.Connessione(), 1);
            } catch (const std::exception& e) {
                durante << QStringLiteral("the warehouse held: ") + QString::fromUtf8(e.what());
            }
        };
        comando();
        ASSERT_EQ(messaggi.texts().size(), 2) << c.nome << ": " << messaggi.texts().join(" | ").toStdString();
        const plat::ShownMessage& m = messaggi.shown()[1];
        EXPECT_EQ(m.type, plat::MsgType::Error) << c.nome;
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Elaborazione interrotta\r\n\r\n"))) << c.nome;
        EXPECT_TRUE(m.text.contains(c.causa)) << c.nome << ": " << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8("nessuna modifica è stata salvata"))) << c.nome;
        EXPECT_FALSE(testoDelMotore(m.text)) << c.nome << ": " << m.text.toStdString();
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << c.nome;
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, archivio.Istantanea()), "") << c.nome;
        EXPECT_EQ(dm(f)->IDAperturaCorrente, corrente) << c.nome;
        const QStringList righe = log(f);
        ASSERT_TRUE(righe.contains(c.fase)) << c.nome << "\n" << righe.join('\n').toStdString();
        // The failing phase is the last one the run reached.
        EXPECT_FALSE(righe.mid(righe.indexOf(c.fase) + 1).join(QString()).contains(QStringLiteral("(fase "))) << c.nome;
        EXPECT_TRUE(f.ButtonCreaChiusuraRiapertura->isEnabled()) << c.nome;

        messaggi.whenShown = nullptr;
        altro.Rilascia();
        if (!c.toglie.isEmpty()) archivio.esegui(c.toglie);
        comando();
        EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata")) << c.nome;
        EXPECT_EQ(dm(f)->IDAperturaCorrente, QLatin1String(c.undo ? "0" : "1")) << c.nome;
    }
}

TEST_F(Chiusure, UndoOfAnOpeningWithoutClosingRemovesItsOpeningMovementsOnly)
{
    // A forced opening of 01/01/2023 with its opening movement, another
    // movement of the opening causal that day in the warehouse and one in
    // warehouse 2, and a closing-causal movement that no closing owns.
    a.apertura(1, 1, QDate(2023, 1, 1));
    a.movimento({"A1", "GI", QDate(2023, 1, 1), 12, 6});
    a.movimento({"A9", "GI", QDate(2023, 1, 1), 1, 1});
    a.movimento({"B1", "GI", QDate(2023, 1, 1), 1, 1, QString(), 2});
    a.movimento({"A1", "CH", QDate(2022, 12, 31), 12, 6});
    a.RicalcoloCompleto();
    auto f = finestra();
    EXPECT_EQ(f->LabelUltimaDataApertura->text(), QStringLiteral("01/01/2023"));
    messaggi.answer(plat::mrYes);
    f->ButtonEliminaChiusuraRiaperturaClick();
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("anche se non è stata individuata una chiusura collegata")));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = 1 AND CAUSALE = 'GI'"), "0");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = 2 AND CAUSALE = 'GI'"), "1");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM MOVMAG WHERE CAUSALE = 'CH'"), "1");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE IDAPERTURA = 1"), "0");
    const QStringList righe = log(*f);
    EXPECT_TRUE(righe.contains(QStringLiteral("Ricalcolo progressivi fino al ") + plat::dateToStr(QDate::currentDate()) +
                               QStringLiteral(" (fase 4 di 4)")));
    righeComeRicalcoloCompleto("after the undo");

    // Escape on the question of a closing: nothing happens.
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    const auto prima = a.Istantanea();
    chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "");
    EXPECT_TRUE(f->ButtonCreaChiusuraRiapertura->isEnabled());
}

TEST_F(Chiusure, ALargeWarehouseClosesInStepsWithTheRowsOfAFullRecalculation)
{
    // Enough articles for the set path, in more than one step of the bar.
    const int articoli = 2100;
    ASSERT_GT(articoli, TChiusureForm::ArticoliPerPasso(articoli));
    a.esegui(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN WHILE (n < %1) DO BEGIN "
        "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, RIFNRIGADOC) "
        "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CA', DATE '2022-03-01', 'L' || LPAD(:n, 5, '0'), MOD(:n, 7) + 1, "
        "MOD(:n, 13) + 0.5, DATE '2022-03-01', 1); "
        "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, RIFDATADOC, RIFNRIGADOC) "
        "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SV', DATE '2023-03-01', 'L' || LPAD(:n, 5, '0'), MOD(:n, 3), 9, "
        "DATE '2023-03-01', 1); n = n + 1; END END").arg(articoli));
    a.RicalcoloCompleto();
    auto f = finestra();
    int passi = 0;
    f->OnAvanza = [&](warf::TElaborazioneFasi& e) {
        if (e.FaseCorrente() == 3) ++passi;
    };
    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_GT(passi, 2);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM MOVMAG WHERE CAUSALE = 'GI'").toInt(), articoli + 4);
    righeComeRicalcoloCompleto("after the closing by steps");
}

TEST_F(Chiusure, AClosingOrItsUndoIsRefusedWhileAnotherUserWritesMovementsOfTheWarehouse)
{
    a.apertura(1, 1, QDate(2023, 1, 1));
    auto f = finestra();
    plat::Database altro;
    altro.databaseName = a.inst.companyArchive();
    altro.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    altro.connect();
    const auto prima = a.Istantanea();
    {
        // A writer of warehouse 1 on another attachment.
        warf::TPresaMagazzino scrittore(altro, 1);
        for (const bool undo : {false, true}) {
            messaggi.clear();
            messaggi.answer(plat::mrYes);
            if (undo)
                f->ButtonEliminaChiusuraRiaperturaClick();
            else
                chiudi(*f, QStringLiteral("31/03/2023"), QStringLiteral("01/04/2023"));
            EXPECT_EQ(messaggi.texts(), QStringList{warf::TestoMovimentiInCorso()}) << undo;
            EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << undo;
            EXPECT_TRUE(f->ButtonCreaChiusuraRiapertura->isEnabled()) << undo;
        }
    }
    // A writer of warehouse 2 does not stop it; a writer of warehouse 1
    // that comes while it runs is refused.
    warf::TPresaMagazzino deposito(altro, 2);
    QString durante;
    f->OnAvanza = [&](warf::TElaborazioneFasi&) {
        if (!durante.isEmpty()) return;
        try {
            warf::TPresaMagazzino scrittore(altro, 1);
            durante = QStringLiteral("concessa");
        } catch (const warf::TPresaRifiutata& e) {
            durante = e.testo();
        }
    };
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    chiudi(*f, QStringLiteral("31/03/2023"), QStringLiteral("01/04/2023"));
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(durante, warf::TestoChiusuraInCorso());
    // Once over, the warehouse is free.
    EXPECT_NO_THROW(warf::TPresaMagazzino(altro, 1));
}

// The closing's rules on a small warehouse with a last opening of
// 01/03/2024: the negative-stock check, by the engine and (when the
// engine's closing causal is another) by the movements' own sum, lists
// what is below zero on the closing day counting the opening day itself
// and the closing day, not an article at exactly zero nor the movements
// outside the period or of warehouse 2; the new opening takes the number
// after the warehouse's own last, whatever the other warehouse holds.
TEST(ChiusureRegole, NegativeStockAtItsBoundsAndTheNewOpeningsNumberPerWarehouse)
{
    plat::setLibraryFormats();
    ArchivioStoricoMagazzino a(false);
    a.apertura(1, 1, QDate(2024, 3, 1));
    a.apertura(2, 4, QDate(2021, 1, 1));
    const std::vector<MovimentoStorico> movimenti{
        {"Z", "CA", QDate(2024, 3, 5), 5, 2},  {"Z", "SV", QDate(2024, 3, 10), 5, 0},
        {"D", "SV", QDate(2024, 3, 1), 2, 0},  {"P", "SV", QDate(2024, 2, 29), 4, 0},
        {"C", "SV", QDate(2024, 3, 31), 1, 0}, {"F", "SV", QDate(2024, 4, 1), 3, 0},
        {"W", "SV", QDate(2024, 3, 15), 6, 0, QString(), 2},
    };
    for (const MovimentoStorico& m : movimenti) a.movimento(m);
    a.RicalcoloCompleto();
    const QStringList attesi{QString::fromUtf8("Articolo: \"C\", q.tà: -1"), QString::fromUtf8("Articolo: \"D\", q.tà: -2")};
    plat::ScriptedMessages messaggi;
    for (const char* causale : {"CH", "RN"}) {
        TChiusureForm f(a.Modulo());
        f.CausaleChiusura = QString::fromLatin1(causale);
        messaggi.clear();
        messaggi.answer(plat::mrNo);
        f.EditDataChiusura->setText(QStringLiteral("31/03/2024"));
        f.EditDataApertura->setText(QStringLiteral("01/04/2024"));
        f.ButtonCreaChiusuraRiaperturaClick();
        QStringList negativi;
        for (const QString& r : f.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')))
            if (r.startsWith(QStringLiteral("Articolo:"))) negativi << r;
        EXPECT_EQ(negativi, attesi) << causale << ": " << negativi.join(QLatin1Char('|')).toStdString();
    }
    TChiusureForm f(a.Modulo());
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.EditDataChiusura->setText(QStringLiteral("31/03/2024"));
    f.EditDataApertura->setText(QStringLiteral("01/04/2024"));
    f.ButtonCreaChiusuraRiaperturaClick();
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT LIST(V, ' ') FROM (SELECT MAGAZZINO || ':' || IDAPERTURA AS V FROM "
                                       "APERTUREMAG ORDER BY MAGAZZINO, IDAPERTURA)")),
              QStringLiteral("1:1 1:2 2:4"));
}

TEST(ChiusureEsportazione, ShowChiusureFormXOpensTheWindowAndWritesItsHandle)
{
    ArchivioStoricoMagazzino a(false);
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowChiusureFormX", ShowChiusureFormX, "TChiusureForm",
          QStringLiteral("Chiusure magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)")}});
}

} // namespace

namespace {

// A purchase stored through the movement window's own buttons: the header
// dialog answered, then the row's fields and "Memorizza".
void acquisto(warf::TMovMagForm& w, const QString& quantita, const QString& prezzo)
{
    {
        plat::ModalDriver risposta([](plat::Form& form) {
            auto& d = dynamic_cast<warf::TInsMovimentoForm&>(form);
            d.SelezionaCausale(QStringLiteral("CA"));
            d.EditData->setText(plat::dateToStr(QDate::currentDate()));
            d.EditNomeOperazione->setText(QStringLiteral("ACQUISTO"));
            d.EditCodicePersona->setText(QStringLiteral("F1"));
            d.ButtonOkClick();
        });
        w.NuovaOperazioneClick();
    }
    ASSERT_EQ(w.Modo, 1);
    warf::TFrameMovMagEdit2* e = w.FrameMovMagEdit2_1;
    e->EditCodiceArticolo->setText(QStringLiteral("A1"));
    e->EditQuantita->setText(quantita);
    e->EditPrezzo->setText(prezzo);
    e->EditCodicePersona->setText(QStringLiteral("F1"));
    w.MemorizzaClick();
    ASSERT_EQ(w.Modo, 0);
}

// Purchases of A1 at another price in the opening a closing made: through
// the movement window, and recalculated by a data module whose transaction
// is older than the closing (as one kept open by a list not yet read to its
// end): each time A1's row is what a full recalculation gives, its average
// price included (the carried 12 at 6 and the 5 at 8 of March, with 2 and
// then 1 more at 1: 6 and then 5,75).
TEST_F(Chiusure, PurchasesInTheNewOpeningGiveTheRowOfAFullRecalculation)
{
    warf::TMovMagForm w(a.Modulo());
    w.show();
    auto* vecchio = static_cast<warf::TDataModuleWarf*>(*a.Modulo());
    warf::TTabXForm* ctx = vecchio->Contesto();
    plat::TransactionHold lista(ctx->IBTransaction1);
    {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG"));
        s.execQuery();
    }
    {
        auto f = finestra();
        messaggi.answer(plat::mrYes);
        chiudi(*f, QStringLiteral("31/12/2022"), QStringLiteral("01/01/2023"));
        ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    }
    const QString riga = QStringLiteral("SELECT PREZZOMEDIO || '|' || QUANTITAPRESENTE FROM PROGMAG WHERE IDAPERTURA = 1 AND "
                                        "CODICE = 'A1'");
    ASSERT_EQ(valore(riga).toStdString(), "6.588|13.00");

    acquisto(w, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(valore(riga).toStdString(), "6.000|15.00");
    righeComeRicalcoloCompleto("after the window's purchase");

    // Another user's purchase, without a document date as the window writes it.
    a.esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                            "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CA', CURRENT_DATE, 'A1', 1, 1)"));
    QString m;
    ASSERT_TRUE(vecchio->RicalcoloProgMag(QStringLiteral("1"), QStringLiteral("1"), QString(),
                                          plat::dateToStr(QDate::currentDate()), QStringLiteral("A1"), QString(), m))
        << m.toStdString();
    EXPECT_EQ(valore(riga).toStdString(), "5.750|16.00");
    righeComeRicalcoloCompleto("after the data module's recalculation");
}

} // namespace
