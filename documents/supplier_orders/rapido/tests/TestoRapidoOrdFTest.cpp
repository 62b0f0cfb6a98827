// The quick-rows page of the supplier-order window on a temporary archive:
// the three renumberings with the recorded numbering and their refusals,
// a failing block that changes nothing, the reset, the empty order, the
// close dropping the lock, an order taken by another user meanwhile, and
// the split of the rows into pieces.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <optional>
#include <vector>

#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rapido/EtichetteTestoRapidoOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TestoRapidoOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    // The window on the quick-rows page of the order.
    TOrdFForm& rapido(qint64 id, int chi = 0)
    {
        TOrdFForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(true);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), f.PaginaRapida());
        return f;
    }
    // Rows 1-4: (W, 42, carton B2), (W, 40, B1), (V, none), (W, 40, B2).
    qint64 ordineTaglie()
    {
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0040"), QDate(2026, 3, 2));
        const char* righe[][3] = {{"W", "42", "B2"}, {"W", "40", "B1"}, {"V", nullptr, nullptr}, {"W", "40", "B2"}};
        for (int n = 1; n <= 4; ++n) {
            const auto& r = righe[n - 1];
            rigaOrdineFornitore(id, n, QString::fromLatin1(r[0]), QStringLiteral("Riga %1").arg(n), 1, 10);
            if (r[1])
                sql(QStringLiteral("UPDATE RIGHEORDF SET ESTENSIONECODICE = '%1', SERIALECARTONE = '%2' "
                                   "WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                        .arg(QString::fromLatin1(r[1]), QString::fromLatin1(r[2]))
                        .arg(id)
                        .arg(n));
        }
        return id;
    }
    // "NRIGA:article extension carton/NRIGAORIG" of the stored rows by number.
    QString righeArchivio(qint64 id)
    {
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || CODICEARTICOLO || "
                                  "COALESCE(ESTENSIONECODICE, '') || COALESCE(SERIALECARTONE, '') || '/' || "
                                  "COALESCE(NRIGAORIG, '-') AS R FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
};

TEST_F(TestoRapidoOrdFTest, RenumberingsRecordTheFirstNumberingAndGiveItBack)
{
    const qint64 id = ordineTaglie();
    TOrdFForm& f = rapido(id);
    TFrameOrdFTestoRapido& p = *f.FrameOrdFTestoRapido1;
    EXPECT_EQ(p.RigheMostrate(), 4);
    const QString conferma = QStringLiteral("Modificare l'ordinamento della progressione righe?");

    messaggi.answer(plat::mrYes);
    p.ButtonOrdCodTaglia->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{conferma, QStringLiteral("Operazione completata")}));
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:V/3,2:W40B1/2,3:W40B2/4,4:W42B2/1"));
    // Carton before extension; the numbers recorded first stay. (The rows
    // are changed with the window closed: it holds them locked.)
    finestre.clear();
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALECARTONE = 'B1' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    TOrdFForm& g = rapido(id);
    TFrameOrdFTestoRapido& q = *g.FrameOrdFTestoRapido1;
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    q.ButtonOrdCodBoxTaglia->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{conferma, QStringLiteral("Operazione completata")}));
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:V/3,2:W40B1/2,3:W42B1/1,4:W40B2/4"));
    // No leaves the rows alone.
    messaggi.answer(plat::mrNo);
    q.ButtonOrdCodTaglia->click();
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:V/3,2:W40B1/2,3:W42B1/1,4:W40B2/4"));

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    q.ButtonOrdOriginale->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Ripristinare la progressione originale delle righe?"),
                                             QStringLiteral("Operazione completata")}));
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:W42B1/1,2:W40B1/2,3:V/3,4:W40B2/4"));
    EXPECT_EQ(q.RigheMostrate(), 4);
    // Every command took the lock again: another user cannot edit the order.
    EXPECT_FALSE(g.TestoSolaLettura());
    EXPECT_TRUE(q.ButtonAzzera->isEnabled());
    TOrdFForm& altro = finestra(secondoUtente);
    ASSERT_TRUE(altro.Posiziona(id));
    altro.FrameOrdFEdit1_1ButtonEditClick();
    EXPECT_EQ(altro.StatoTestata(), 0);
}

TEST_F(TestoRapidoOrdFTest, TheRecordedOrderIsRefusedUnlessItIsAWholeProgression)
{
    const qint64 id = ordineTaglie();
    const QString prima = righeArchivio(id);
    struct Caso {
        const char* valori;   // NRIGAORIG of rows 1-4
        QString avviso;
    };
    const Caso casi[] = {
        {"1,2,3,NULL", QStringLiteral("N° Riga orig. non valorizzato su tutti i record")},
        {"1,2,2,3", QStringLiteral("N° Riga orig. è presente nei record con valori duplicati")},
        {"2,3,4,5", QStringLiteral("La progressione di N° riga orig. non parte da 1")},
        {"1,2,3,5", QStringLiteral("Mancano dei valori nella progressione di N° riga orig.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valori);
        finestre.clear();
        const QStringList v = QString::fromLatin1(c.valori).split(QLatin1Char(','));
        for (int n = 1; n <= 4; ++n)
            sql(QStringLiteral("UPDATE RIGHEORDF SET NRIGAORIG = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                    .arg(v[n - 1])
                    .arg(id)
                    .arg(n));
        TOrdFForm& f = rapido(id);
        messaggi.clear();
        f.FrameOrdFTestoRapido1->ButtonOrdOriginale->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.avviso});
    }
    EXPECT_EQ(righeArchivio(id).section(QLatin1Char('/'), 0, 0), prima.section(QLatin1Char('/'), 0, 0));
}

TEST_F(TestoRapidoOrdFTest, AFailingBlockChangesNothing)
{
    const qint64 id = ordineTaglie();
    sql(QStringLiteral("CREATE EXCEPTION RIORDINO_PROVA 'riga tre rifiutata'"));
    sql(QStringLiteral("CREATE TRIGGER RIGHEORDF_PROVA FOR RIGHEORDF BEFORE UPDATE AS BEGIN "
                       "IF (NEW.NRIGA = 3 AND OLD.NRIGA <> 3 AND NEW.CODICEDOCUMENTO > 0) THEN EXCEPTION RIORDINO_PROVA; END"));
    TOrdFForm& f = rapido(id);
    const QString prima = righeArchivio(id);
    messaggi.answer(plat::mrYes);
    f.FrameOrdFTestoRapido1->ButtonOrdCodTaglia->click();
    ASSERT_EQ(messaggi.texts().size(), 2) << testi();
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Riordino fallito:\r"))) << testi();
    EXPECT_TRUE(messaggi.texts()[1].contains(QStringLiteral("riga tre rifiutata"))) << testi();
    EXPECT_EQ(righeArchivio(id), prima);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO < 0")), QStringLiteral("0"));
    EXPECT_FALSE(f.TestoSolaLettura());
}

TEST_F(TestoRapidoOrdFTest, ResetEmptiesTheOrderAndAnEmptyOrderRefusesEveryCommand)
{
    const qint64 id = ordineTaglie();
    sql(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = 40 WHERE ID = %1").arg(id));
    TOrdFForm& f = rapido(id);
    TFrameOrdFTestoRapido& p = *f.FrameOrdFTestoRapido1;
    messaggi.answer(plat::mrNo);
    p.ButtonAzzera->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("4"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    p.ButtonAzzera->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Eliminare tutte le righe?")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM ORDF WHERE ID = %1").arg(id)), 0);
    EXPECT_EQ(p.RigheMostrate(), 0);

    for (QPushButton* b : {p.ButtonAzzera, p.ButtonStampaEtic, p.ButtonOrdCodBoxTaglia, p.ButtonOrdCodTaglia,
                           p.ButtonOrdOriginale}) {
        SCOPED_TRACE(b->objectName().toStdString());
        messaggi.clear();
        ASSERT_TRUE(b->isEnabled());
        b->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna riga presente")});
    }

    // "Chiudi" drops the lock and stands the list on the order.
    TOrdFForm& altro = finestra(secondoUtente);
    ASSERT_TRUE(altro.Posiziona(id));
    altro.FrameOrdFEdit1_1ButtonEditClick();
    EXPECT_EQ(altro.StatoTestata(), 0);
    messaggi.clear();
    p.ButtonChiudi->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();
    EXPECT_EQ(f.NoteBook->currentIndex(), int(TEditorDocumento::PaginaLista));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_FALSE(p.ButtonAzzera->isEnabled());
    altro.FrameOrdFEdit1_1ButtonEditClick();
    EXPECT_EQ(altro.StatoTestata(), 2) << testi();
    altro.FrameOrdFEdit2_1ButtonAnnullaClick();
}

TEST_F(TestoRapidoOrdFTest, AnOrderTakenByAnotherUserMeanwhileTurnsThePageReadOnly)
{
    const qint64 id = ordineTaglie();
    TOrdFForm& f = rapido(id);
    TFrameOrdFTestoRapido& p = *f.FrameOrdFTestoRapido1;
    // The lock let go (as each command does) and the other user in.
    f.Transazione2.restart();
    TOrdFForm& altro = rapido(id, secondoUtente);
    ASSERT_FALSE(altro.TestoSolaLettura());
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    p.ButtonAzzera->click();
    ASSERT_EQ(messaggi.texts().size(), 3) << testi();
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Errore interno durante l'azzeramento:\r"))) << testi();
    EXPECT_EQ(messaggi.texts()[2], TestoDocumentoInUso());
    // Nothing changed, and nothing more can be.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("4"));
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(p.LabelSolaLettura->text(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    for (QPushButton* b : {p.ButtonImport, p.ButtonStampaEtic, p.ButtonAzzera, p.ButtonOrdCodBoxTaglia,
                           p.ButtonOrdCodTaglia, p.ButtonOrdOriginale})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(p.ButtonChiudi->isEnabled());
}

// The plan of a renumbering, applied to numbers held under a unique key:
// no write lands on a number a row holds, every row ends on its place, a
// row in its place is never written, and only one row of each ring of rows
// waiting for each other's places is written twice: first, to a number
// no row held, and to its place after every other row.
TEST(PianoRinumerazioneTest, EveryRowReachesItsPlaceWithoutEverSharingANumber)
{
    struct Caso {
        const char* nome;
        std::vector<std::optional<qint64>> numeri;   // in the new order
        int scritture;
    };
    const std::optional<qint64> nessuno;
    const Caso casi[] = {
        {"already in order", {1, 2, 3, 4}, 0},
        {"reversed: two rings of two", {4, 3, 2, 1}, 6},
        {"one ring of four", {2, 3, 4, 1}, 5},
        {"gaps and a chain into free places", {7, 1, 2, 3}, 4},
        {"no number and numbers above the rows", {nessuno, 9, 2, 1}, 4},
        {"a row in place inside a ring", {3, 2, 1}, 3},
        {"negative numbers left by hand", {-1, 1, 2}, 3},
        {"a ring beside a row on a negative number", {2, 1, -1}, 4},
        {"no rows", {}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto piano = PianoRinumerazione(c.numeri);
        std::vector<std::optional<qint64>> ora = c.numeri;
        std::vector<int> scritte(ora.size(), 0);
        bool aParteFinite = false, ultime = false;
        for (const auto& [i, numero] : piano) {
            for (size_t j = 0; j < ora.size(); ++j) ASSERT_NE(ora[j], numero) << "row " << i << " onto row " << j;
            for (const auto& v : c.numeri) EXPECT_TRUE(numero >= 1 || numero != v) << "row " << i;
            EXPECT_FALSE(numero < 1 && aParteFinite) << "row " << i << " steps aside after another row's place";
            aParteFinite = aParteFinite || numero >= 1;
            EXPECT_FALSE(ultime && scritte[size_t(i)] == 0) << "row " << i << " placed after a row back from aside";
            ultime = ultime || scritte[size_t(i)] == 1;
            ora[size_t(i)] = numero;
            ++scritte[size_t(i)];
        }
        for (size_t i = 0; i < ora.size(); ++i) {
            EXPECT_EQ(ora[i], qint64(i + 1)) << "row " << i;
            if (c.numeri[i] == qint64(i + 1)) EXPECT_EQ(scritte[i], 0) << "row " << i;
            EXPECT_LE(scritte[i], 2) << "row " << i;
        }
        EXPECT_EQ(int(piano.size()), c.scritture);
    }
    // Numbers held twice (an archive whose key is a plain index): every row
    // still ends on its place.
    const std::vector<std::optional<qint64>> doppi{2, 2, 1, 3};
    std::vector<std::optional<qint64>> ora = doppi;
    for (const auto& [i, numero] : PianoRinumerazione(doppi)) ora[size_t(i)] = numero;
    EXPECT_EQ(ora, (std::vector<std::optional<qint64>>{1, 2, 3, 4}));
}

TEST_F(TestoRapidoOrdFTest, ARenumberingFromScatteredNumbersGivesOneToNKeepingTheOldOnes)
{
    const qint64 id = ordineTaglie();
    // Rows numbered 9, 7, 5 and 1, the order's key unique as ever.
    for (const auto& [da, a] : {std::pair{1, 9}, std::pair{2, 7}, std::pair{3, 5}, std::pair{4, 1}})
        sql(QStringLiteral("UPDATE RIGHEORDF SET NRIGA = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3").arg(a).arg(id).arg(da));
    TOrdFForm& f = rapido(id);
    messaggi.answer(plat::mrYes);
    f.FrameOrdFTestoRapido1->ButtonOrdCodBoxTaglia->click();
    EXPECT_EQ(messaggi.texts().value(1), QStringLiteral("Operazione completata")) << testi();
    EXPECT_EQ(righeArchivio(id), QStringLiteral("1:V/5,2:W40B1/7,3:W40B2/1,4:W42B2/9"));
    EXPECT_EQ(f.FrameOrdFTestoRapido1->RigheMostrate(), 4);
}

// The split of the serials: each row of n pieces becomes n rows of one,
// the copies right after it with its columns; a row of one piece, or none,
// only moves. A quantity with decimals refuses the split and changes nothing.
TEST_F(TestoRapidoOrdFTest, TheSplitMakesARowOfOnePiecePerPieceWithItsCopiesRightAfterIt)
{
    const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0041"), QDate(2026, 3, 2));
    const std::pair<const char*, const char*> righe[] = {{"W", "3"}, {"V", "1"}, {"X", "NULL"}, {"Y", "2"}};
    for (int n = 1; n <= 4; ++n) {
        rigaOrdineFornitore(id, n, QString::fromLatin1(righe[n - 1].first), QStringLiteral("Riga %1").arg(n), 1, 10);
        sql(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = %1, SERIALECARTONE = 'B%2' WHERE CODICEDOCUMENTO = %3 "
                           "AND NRIGA = %2")
                .arg(QString::fromLatin1(righe[n - 1].second))
                .arg(n)
                .arg(id));
    }
    TTabXForm& ctx = **contesto(utente);
    auto dividi = [&] {
        // A fresh snapshot: the rows changed meanwhile are seen.
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        const bool fatto = EsplodiQuantita(ambito, ctx, id);
        if (fatto) ambito.Conferma();
        return fatto;
    };
    auto archivio = [&] {
        return val(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT NRIGA || ':' || CODICEARTICOLO || SERIALECARTONE || "
                                  "'x' || COALESCE(CAST(QUANTITAINCIFRE AS INTEGER), '-') || ':' || DESCRIZIONE AS R FROM "
                                  "RIGHEORDF WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    };
    ASSERT_TRUE(dividi()) << testi();
    EXPECT_EQ(archivio(), QStringLiteral("1:WB1x1:Riga 1,2:WB1x1:Riga 1,3:WB1x1:Riga 1,4:VB2x1:Riga 2,5:XB3x-:Riga 3,"
                                         "6:YB4x1:Riga 4,7:YB4x1:Riga 4"));

    sql(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = 2.5 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 6").arg(id));
    const QString prima = archivio();
    messaggi.clear();
    EXPECT_FALSE(dividi());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(
                                    "Attenzione: la riga n° 6 ha una quantità non intera: impossibile generare i seriali")});
    EXPECT_EQ(archivio(), prima);
}

} // namespace
