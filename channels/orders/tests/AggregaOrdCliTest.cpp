// The aggregation of customer orders: the choice of the reference order and
// of the first N orders as tables, and the window on a temporary archive with
// the processing library's recording stand-in: the merged order, the stop
// on a delivered order, the commitments cancelled and given back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "channels/orders/AggregaOrdCli.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "inventory/data/SchemaInventario.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// Lets GoogleTest print a QString as readable text in failures. It is found by argument-dependent
// lookup, so it has to stay in the global namespace, where QString is declared.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// ---------------------------------------------------------------- without an archive

TEST(AggregationRules, TheReferenceOrderIsTheLastDatedEarlierOrNumberedLowerAsText)
{
    // atteso is a position in ordini, not an order ID; -1 stands for an empty list.
    struct Caso {
        const char* nome;
        std::vector<TOrdineDaAggregare> ordini;
        int atteso;
    };
    // In the third case the choice moves twice: from 30 to 9, dated two days earlier, then to 200,
    // which is dated later but comes before 9 as text, giving index 2. The last two cases show
    // that a reference lacking its date or its number gives way to the next order.
    const std::vector<Caso> casi = {
        {"none", {}, -1},
        {"one", {{1, QDate(2024, 4, 10), "30"}}, 0},
        // 9 is dated earlier than 30; 200 is lower than 9 as text.
        {"date then text", {{1, QDate(2024, 4, 10), "30"}, {2, QDate(2024, 4, 8), "9"}, {3, QDate(2024, 4, 20), "200"}}, 2},
        {"later and higher kept", {{1, QDate(2024, 3, 2), "10"}, {2, QDate(2024, 3, 5), "20"}}, 0},
        {"reference without date", {{1, QDate(), "10"}, {2, QDate(2024, 3, 5), "20"}}, 1},
        {"reference without number", {{1, QDate(2024, 3, 2), ""}, {2, QDate(2024, 3, 5), "20"}}, 1},
    };
    for (const Caso& c : casi) EXPECT_EQ(IndiceOrdineRiferimento(c.ordini), c.atteso) << c.nome;
}

TEST(AggregationRules, TheFirstOrdersToSelectOrTheWarning)
{
    // The quotation marks belong to the field name as the warnings show it.
    const QString campo = QStringLiteral("\"Tot doc da aggreg.\"");
    struct Caso {
        int listati;
        const char* testo;
        int atteso;
        QString avviso;
    };
    // Each refusal is -1 with its warning, and each accepted number comes with an empty one.
    // Asking for 5 of 3 listed orders is no error: the result is cut to 3. With nothing listed the
    // number typed does not matter.
    const std::vector<Caso> casi = {
        {0, "2", -1, "Nessun ordine da selezionare"},
        {3, "", -1, "Impostare un valore " + campo},
        {3, "due", -1, "Impostare un valore numerico valido per " + campo},
        {3, "0", -1, "Impostare un valore per " + campo + " che sia maggiore di 0"},
        {3, "-2", -1, "Impostare un valore per " + campo + " che sia maggiore di 0"},
        {3, "5", 3, ""},
        {3, "2", 2, ""},
    };
    for (const Caso& c : casi) {
        // Declared inside the loop, so a warning left by one case cannot satisfy the next.
        QString avviso;
        EXPECT_EQ(OrdiniDaSelezionare(c.listati, QString::fromLatin1(c.testo), avviso), c.atteso) << c.testo;
        EXPECT_EQ(avviso, c.avviso) << c.testo;
    }
}

// ---------------------------------------------------------------- on the window

class AggregaOrdCliTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        Schema s;
        DichiaraSchemaPicking(s);
        DichiaraSchemaInventario(s);
        DichiaraSchemaAggregazioneOrdC(s);
        inst.applyCompanySchema(s);
        plat::setProgramFolder(inst.programFolder());
        // The recording library is copied into the temporary program folder under the name of the
        // real one. It is asked for as VelmoElab.dll, while the file copied is VelmoElab.so.
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        // Called before every test, since the assertions on chiamate() expect only the calls of
        // their own test.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        dm = std::make_unique<TDataModuleLert>(contesto(utente));

        // Three orders of the customer on ORD2, each with its notes and
        // destination, listed by date: 9, 30, 200.
        o30 = testata("30", QDate(2024, 4, 10));
        o9 = testata("9", QDate(2024, 4, 8));
        o200 = testata("200", QDate(2024, 4, 20));
        rigaOrdine(o30, 1, "ART3", "Tre", 2, 10);
        rigaOrdine(o30, 2, "ART4", "Quattro", 1, 5);
        // Row number 5 is chosen on purpose: in a merged order it has to become 3, which shows
        // that rows are numbered anew and not copied with their old number.
        rigaOrdine(o9, 5, "ART4", "Quattro", 3, 5);
        rigaOrdine(o200, 1, "ART3", "Tre", 1, 10);
    }
    void TearDown() override
    {
        // The module goes first, while the library and the archive still exist. The test on
        // isLoaded covers a SetUp stopped by one of its assertions before the load.
        dm.reset();
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    qint64 testata(const char* numero, const QDate& data)
    {
        // Note and destination contain the order's number, so a merged header or row shows which
        // order its text came from.
        const qint64 id = ordine(QStringLiteral("ORD2"), QString::fromLatin1(numero), data);
        sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Note %1', RAGSOCDEST = 'Dest %1' WHERE ID = %2")
                .arg(QString::fromLatin1(numero))
                .arg(id));
        return id;
    }
    // An order movement of the order under its type's causal ("ORC"); its ID.
    qint64 impegno(qint64 id)
    {
        // The ID is the highest one plus one, or 1 in an empty table. RIFIDDOC ties the movement
        // to the order, which the window then counts as committed.
        const qint64 m = val("SELECT COALESCE(MAX(ID), 0) + 1 FROM MOVORD").toLongLong();
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, RIFIDDOC) VALUES (%1, 1, 'ORC', %2)").arg(m).arg(id));
        return m;
    }
    std::unique_ptr<TAggregaOrdCliForm> finestra(qint64 id)
    {
        auto f = std::make_unique<TAggregaOrdCliForm>(nullptr, dm.get(), id, QStringLiteral("ORD2"), QStringLiteral("ORD2V"));
        return f;
    }
    // The selection made in this order of ids.
    void seleziona(TAggregaOrdCliForm& f, const std::vector<qint64>& ids)
    {
        // InvertiSelezione toggles a row by its position in the list. Starting from an empty
        // selection makes each toggle a choice, and the sequence of toggles becomes the selection
        // order.
        f.DeselezionaTutto();
        for (qint64 id : ids) f.InvertiSelezione(int(f.Listati().indexOf(QString::number(id))));
    }
    QStringList chiamate()
    {
        // The library keeps one line of text per recorded call, in the order of the calls.
        return QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The same line is expected when an order is cancelled and when it is committed, so only its
    // place in the list tells the two apart.
    QString chiamata(qint64 id) const { return QStringLiteral("AnteImpegnoArticoliOrdC|%1|%2|1").arg(utente).arg(id); }
    // Compared before and after an action to show that no order was added or removed.
    QString ordiniScritti() { return val("SELECT COUNT(*) FROM ORDC"); }

    // Questions a test leaves without a scripted answer let the aggregation go on; a refusal has
    // to be set with answerWhen.
    plat::ScriptedMessages messaggi;
    // Declared before dm, so that the module is destroyed first even when TearDown does not reset
    // it.
    plat::SiblingLibrary libreria;
    std::unique_ptr<TDataModuleLert> dm;
    qint64 o30 = 0, o9 = 0, o200 = 0;
};

TEST_F(AggregaOrdCliTest, MergesTheSelectionUnderTheReferenceHeaderWithRowsNumberedInSelectionOrder)
{
    auto f = finestra(o30);
    EXPECT_EQ(f->Listati(), (QStringList{QString::number(o9), QString::number(o30), QString::number(o200)}));
    EXPECT_EQ(f->Selezione().size(), 3) << "every listed order is selected after a refresh";
    // Differs from the listed order 9, 30, 200, so the row numbers below can only come from the
    // selection.
    seleziona(*f, {o30, o9, o200});
    f->ButtonAggregaClick();

    ASSERT_TRUE(messaggi.contains("Aggregazione effettuata")) << messaggi.texts().join(" / ").toStdString();
    EXPECT_TRUE(messaggi.contains("Effettuare l'aggregazione?"));
    const qint64 nuovo = f->UltimoOrdineAggregato();
    ASSERT_GT(nuovo, 0);
    const QString n = QString::number(nuovo);
    // Header texts come from order 200, the reference reached through 9 as in the table test
    // above. SERDOC is the line code followed by the new ID padded to five digits: ID 42 gives
    // ORD200042. The closing 000 is the three flags FATTURATO, STAMPATO and SCARICATO.
    EXPECT_EQ(val("SELECT RAGSOCDEST || '|' || NOTE || '|' || LINEA || '|' || TIPODOCUMENTO || '|' || SERDOC || '|' || "
                  "FATTURATO || STAMPATO || SCARICATO FROM ORDC WHERE ID = " + n),
              QStringLiteral("Dest 200|Note 200|ORD2|ORD2V|ORD2%1|000").arg(nuovo, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(val("SELECT DATADOCUMENTO FROM ORDC WHERE ID = " + n), QDate::currentDate().toString("dd/MM/yyyy"));
    // Rows 1 and 2 come from order 30, 3 from order 9 and 4 from order 200, each with the note of
    // its own order. ART3 and ART4 occur twice: equal articles are not added together.
    EXPECT_EQ(val("SELECT LIST(NRIGA || ':' || TRIM(CODICEARTICOLO) || ':' || NOTE, ' ') FROM "
                  "(SELECT NRIGA, CODICEARTICOLO, NOTE FROM RIGHEORDC WHERE CODICEDOCUMENTO = " + n + " ORDER BY NRIGA)"),
              "1:ART3:Note 30 2:ART4:Note 30 3:ART4:Note 9 4:ART3:Note 200");
    // The sum of quantity by price over the four rows: 2 x 10, 1 x 5, 3 x 5 and 1 x 10, that is
    // 50.
    EXPECT_EQ(numero("SELECT TOTALEIMPONIBILE FROM ORDC WHERE ID = " + n), 20 + 5 + 15 + 10);
    // The merged orders are not deleted; each one points to the new order.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ID_DOC_AGGREGAZIONE = %1 AND ID IN (%2, %3, %4)")
                      .arg(nuovo).arg(o30).arg(o9).arg(o200)),
              "3");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(o30)), "2")
        << "the merged orders keep their rows";
    EXPECT_EQ(f->Listati(), QStringList{n}) << "the merged orders leave the list";
    EXPECT_TRUE(chiamate().isEmpty()) << "no order was committed";
}

TEST_F(AggregaOrdCliTest, ADeliveredRowStopsBeforeAnyWrite)
{
    const qint64 m = impegno(o9);
    // The local variable hides the fixture's method of the same name even in its own initializer,
    // hence this->.
    const qint64 nota = this->nota(false);
    riga(false, nota, 1, "ART4", "Quattro", 1, 5);
    // Ties the delivery note's row to the order movement of order 9, which is what makes that
    // order count as delivered.
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = %1 WHERE CODICEDOCUMENTO = %2").arg(m).arg(nota));
    // Order 30 is committed and selected before order 9, so a check made order by order would
    // already have cancelled it; the empty call list at the end rules that out.
    impegno(o30);
    const QString prima = ordiniScritti();
    auto f = finestra(o30);
    seleziona(*f, {o30, o9, o200});
    f->ButtonAggregaClick();

    // Compares the whole list of messages: the stop comes before any question is asked.
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("L'ordine n° 9 del 08/04/2024 risulta essere evaso (parzialmente o totalmente)")});
    EXPECT_EQ(ordiniScritti(), prima);
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE ID_DOC_AGGREGAZIONE IS NOT NULL"), "0");
    EXPECT_TRUE(chiamate().isEmpty());
}

TEST_F(AggregaOrdCliTest, CommittedOrdersAreCancelledFirstAndTheNewOrderCommittedOnRequest)
{
    impegno(o30);
    impegno(o200);
    auto f = finestra(o30);
    // Order 9 has no commitment, so the calls expected below skip it: 200, then 30, then the new
    // order.
    seleziona(*f, {o200, o9, o30});
    f->ButtonAggregaClick();

    EXPECT_TRUE(messaggi.contains("Trovati 2 ordini impegnati su 3 ordini da aggregare.\r\rPer effetture l'aggregazione "
                                  "verranno prima disimpegnati gli ordini impegnati: procedere?"));
    // The question about committed orders takes the place of the plain confirmation; the user is
    // not asked both.
    EXPECT_FALSE(messaggi.contains("Effettuare l'aggregazione?"));
    EXPECT_TRUE(messaggi.contains("Impegnare l'ordine raggruppato?"));
    ASSERT_TRUE(messaggi.contains("Aggregazione effettuata"));
    EXPECT_EQ(chiamate(), (QStringList{chiamata(o200), chiamata(o30), chiamata(f->UltimoOrdineAggregato())}));
}

TEST_F(AggregaOrdCliTest, NoToTheCommittedQuestionWritesNothing)
{
    impegno(o30);
    const QString prima = ordiniScritti();
    // The answer is tied to a fragment of the question's text, so the other messages are not
    // affected.
    messaggi.answerWhen("ordini impegnati", plat::mrNo);
    auto f = finestra(o30);
    // No selection is made here: a window just opened has every listed order selected, the
    // committed order 30 among them.
    f->ButtonAggregaClick();
    EXPECT_EQ(ordiniScritti(), prima);
    EXPECT_TRUE(chiamate().isEmpty());
    EXPECT_FALSE(messaggi.contains("Aggregazione effettuata"));
}

TEST_F(AggregaOrdCliTest, AFailedRowCopyLeavesNoNewOrderAndCommitsTheCancelledOrdersAgain)
{
    impegno(o30);
    impegno(o9);
    // The engine refuses the copy of the second row of order 30.
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'");
    // Both conditions are needed to hit one copy only: order 9 has an ART4 row too, but its copy
    // carries Note 9. The original rows were inserted before the trigger existed.
    sql("CREATE TRIGGER RIFIUTA_RIGA FOR RIGHEORDC BEFORE INSERT AS BEGIN "
        "IF (NEW.CODICEARTICOLO = 'ART4' AND NEW.NOTE = 'Note 30') THEN EXCEPTION RIGA_RIFIUTATA; END");
    const QString prima = ordiniScritti();
    auto f = finestra(o30);
    seleziona(*f, {o30, o9});
    f->ButtonAggregaClick();

    // The message names row 2, so row 1 had already been copied when the engine refused; the
    // unchanged count of orders below shows that this partial work was undone.
    const int e = messaggi.find(QString::fromUtf8("Fallito riversamento riga n° 2 dell'ordine ID %1 nell'ordine aggregato:\r").arg(o30));
    ASSERT_GE(e, 0) << messaggi.texts().join(" / ").toStdString();
    EXPECT_TRUE(messaggi.texts()[e].contains("riga rifiutata"));
    EXPECT_TRUE(messaggi.texts()[e].endsWith(QString::fromUtf8("Gli ordini disimpegnati per l'aggregazione sono stati impegnati di nuovo.")));
    EXPECT_FALSE(messaggi.contains("Aggregazione effettuata"));
    EXPECT_EQ(ordiniScritti(), prima);
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE ID_DOC_AGGREGAZIONE IS NOT NULL"), "0");
    EXPECT_EQ(chiamate(), (QStringList{chiamata(o30), chiamata(o9), chiamata(o30), chiamata(o9)}))
        << "both cancelled, then both committed again";
}

TEST_F(AggregaOrdCliTest, AnOrderAggregatedMeanwhileByAnotherUserIsNotTakenTwice)
{
    // The list is read before the update below, which plays the other user: the window still shows
    // order 9 as free.
    auto f = finestra(o30);
    seleziona(*f, {o30, o9});
    sql(QStringLiteral("UPDATE ORDC SET ID_DOC_AGGREGAZIONE = 999 WHERE ID = %1").arg(o9));
    const QString prima = ordiniScritti();
    f->ButtonAggregaClick();
    EXPECT_TRUE(messaggi.contains(QString::fromUtf8("L'ordine n° 9 è già stato aggregato in un altro ordine: aggiornare "
                                                    "l'elenco e ripetere l'aggregazione")))
        << messaggi.texts().join(" / ").toStdString();
    EXPECT_EQ(ordiniScritti(), prima);
    // Order 30 was free and selected first, yet it stays unmarked: one order already taken refuses
    // the whole aggregation.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(ID_DOC_AGGREGAZIONE, 0) FROM ORDC WHERE ID = %1").arg(o30)), "0");
}

TEST_F(AggregaOrdCliTest, AReadOnlyUserListsTheOrdersAndAggregatesNothing)
{
    // The rights come from the context, so the restricted user needs a data module of his own; the
    // fixture's dm works for the other user.
    TDataModuleLert ospite(contesto(utenteRistretto));
    TAggregaOrdCliForm f(nullptr, &ospite, o30, QStringLiteral("ORD2"), QStringLiteral("ORD2V"));
    EXPECT_EQ(f.Listati().size(), 3);
    EXPECT_FALSE(f.ButtonAggrega->isEnabled());
    const QString prima = ordiniScritti();
    // Calls the handler directly, past the disabled button, to show that it checks the rights
    // itself.
    f.ButtonAggregaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{kUtenteNonAbilitato});
    EXPECT_EQ(ordiniScritti(), prima);
}

TEST_F(AggregaOrdCliTest, TheAdvancedListHoldsTheSessionOfEveryCandidateUntilTheWindowCloses)
{
    auto f = finestra(o30);
    // setChecked does not emit clicked, so the click handler has to be called by hand.
    f->CheckAggregazioneAvanzata->setChecked(true);
    f->CheckAggregazioneAvanzataClick();
    ASSERT_GT(f->CodiceSessioneAnteprima(), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANTEP_AGGR_ORDC WHERE CODICESESSIONE = %1").arg(f->CodiceSessioneAnteprima())),
              "3");
    // Rows without serials share the empty class, one class: the empty
    // item lists only orders without a single class.
    EXPECT_TRUE(f->Listati().isEmpty());
    // The number is valid, so the warning can only come from the empty list.
    f->EditTotDocDaAggregare->setText("2");
    f->ButtonAnteprimaSelezioneClick();
    EXPECT_TRUE(messaggi.contains("Nessun ordine da selezionare"));
    // Read before closing, so that the query after reject still names the session that was open.
    const qint64 sessione = f->CodiceSessioneAnteprima();
    f->reject();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANTEP_AGGR_ORDC WHERE CODICESESSIONE = %1").arg(sessione)), "0")
        << "closing deletes the session's rows";
}

} // namespace
