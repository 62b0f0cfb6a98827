// The note editor's questions whose Yes deletes or rewrites the rows: Enter
// (no scripted answer) answers No and nothing changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <functional>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class DomandeDistruttiveDDTTest : public testing_support::FinestraNoteProva {};

TEST_F(DomandeDistruttiveDDTTest, EnterAnswersNoAndLeavesTheRowsAsTheyWere)
{
    elaborazione();
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) "
                       "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'ART1', 'ART1', 'PZ', 22, 10)"));
    struct Caso {
        const char* domanda;
        bool daOrdine;   // the rows come from an order
        std::function<void(TDDTForm&)> comando;
    };
    // The first two cases click the same button. What changes the question is the rows: once they
    // carry an order reference, the wording with "riferimento ordine" is expected.
    const std::vector<Caso> casi{
        {"Eliminare tutte le righe?", false, [](TDDTForm& f) { f.FrameDDTTestoButton1->ButtonAzzera->click(); }},
        {"Eliminare tutte le righe con riferimento ordine?", true,
         [](TDDTForm& f) { f.FrameDDTTestoButton1->ButtonAzzera->click(); }},
        {"Procedo alla riassegnazione di tutti i prezzi?", false, [](TDDTForm& f) { f.Ricalcolaprezzi1->trigger(); }},
        {"Confermare eliminazione?", false, [](TDDTForm& f) { f.FrameDDTTestoButton1->ButtonElimina->click(); }},
    };
    int numero = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.domanda);
        // Each case works on a note of its own, numbered "0001", "0002" and so on, so rows lost in
        // one case cannot disturb the next.
        const qint64 id = nota(false, QStringLiteral("%1").arg(++numero, 4, 10, QLatin1Char('0')));
        // The prices 3 and 4 differ from the article's 10, so a price reassignment that ran
        // despite the No would show.
        riga(false, id, 1, "ART1", "Primo", 1, 3);
        riga(false, id, 2, "ART1", "Secondo", 2, 4);
        // Written before the window opens, so the rows are loaded with the reference already set.
        if (c.daOrdine) sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 5 WHERE CODICEDOCUMENTO = %1").arg(id));
        const QString archivio = QStringLiteral(
                                     "SELECT LIST(NRIGA || ':' || QUANTITAINCIFRE || ':' || PREZZOUNITARIO, '|') "
                                     "FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1")
                                     .arg(id);
        // Taken before the window opens, as the reference for the stored rows; righePrima below
        // does the same for the rows in memory.
        const QString prima = val(archivio);
        TDDTForm& f = apri(id);
        // The plain questions: the padlock open.
        f.FrameDDTTestoButton1->ImpostaLucchetto(true);
        righe().first();
        const QString righePrima = colonna("PREZZOUNITARIO");
        // Drops whatever opening the note may have shown, so the count of one below concerns the
        // command alone.
        messaggi.clear();
        c.comando(f);
        // Fatal on purpose: the next checks index the first message.
        ASSERT_EQ(messaggi.shown().size(), 1u) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(messaggi.shown()[0].text, QString::fromUtf8(c.domanda));
        EXPECT_EQ(messaggi.shown()[0].defaultButton, plat::mbNo);
        EXPECT_EQ(righe().recordCount(), 2);
        EXPECT_EQ(colonna("PREZZOUNITARIO"), righePrima);
        // A refused command must not leave the note marked as having unsaved rows either.
        EXPECT_FALSE(f.Stato.RigheModificate);
        EXPECT_EQ(val(archivio), prima);
        EXPECT_TRUE(chiamate().isEmpty()) << chiamate().join(" | ").toStdString();
    }
}

} // namespace
