// The serial proposal of a transport-note row: which loads are proposed on
// the note's date, the balances shown, the preselection, the user's
// changes by F3 and double click, the acceptance rules, and the selection
// list on its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "framework/ui/grid/ZynGrid.h"
#include "picking/seriali/ProponiSerialeForm.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

TEST(PropSerSelezione, KeepsEntriesInOrderAndSumsOneSerialsQuantities)
{
    TPropSerSelezione s;
    s.Aggiungi(10, QStringLiteral("S1"), 2);
    s.Aggiungi(11, QStringLiteral("S1"), 1);
    s.Aggiungi(12, QStringLiteral("S2"), 3);
    TPropSerSerialiSel r;
    r.push_back({QStringLiteral("vecchio"), 9});
    s.SerialiSelezionati(r);
    EXPECT_EQ(r, (TPropSerSerialiSel{{QStringLiteral("S1"), 3}, {QStringLiteral("S2"), 3}}));
    EXPECT_DOUBLE_EQ(s.QuantitaTotale(), 6);

    // Inverti removes a present key and appends a missing one; Rimuovi of
    // an unknown key changes nothing.
    s.Inverti(11, QStringLiteral("S1"), 1);
    EXPECT_FALSE(s.Contiene(11));
    EXPECT_EQ(s.NumeroSelezionati(), 2);
    EXPECT_FALSE(s.Rimuovi(99));
    s.Inverti(13, QStringLiteral("S3"), 0.25);
    EXPECT_EQ(s.GetSeriale(2), QStringLiteral("S3"));
    EXPECT_DOUBLE_EQ(s.GetQuantita(2), 0.25);
    s.SerialiSelezionati(r);
    EXPECT_EQ(r, (TPropSerSerialiSel{{QStringLiteral("S1"), 2}, {QStringLiteral("S2"), 3}, {QStringLiteral("S3"), 0.25}}));
    EXPECT_TRUE(s.Rimuovi(10));
    EXPECT_EQ(s.GetSeriale(0), QStringLiteral("S2"));
}

TEST(PropSerGiacenze, BalanceOnTheDateLowestLaterAndCurrent)
{
    const QDate data(2024, 7, 1);
    const struct {
        const char* caso;
        std::vector<std::pair<QDate, double>> movimenti;
        double allaData, minSucc, corrente;
        bool disponibile;
    } casi[] = {
        {"none", {}, 0, 0, 0, false},
        {"loaded before, still there", {{QDate(2024, 6, 1), 2}}, 2, 2, 2, true},
        {"loaded on the date", {{data, 1}}, 1, 1, 1, true},
        {"unloaded whole later", {{QDate(2024, 6, 1), 1}, {QDate(2024, 8, 1), -1}}, 1, 0, 0, false},
        {"unloaded then loaded again later", {{QDate(2024, 6, 1), 2}, {QDate(2024, 8, 1), -2}, {QDate(2024, 9, 1), 2}},
         2, 0, 2, false},
        {"partly unloaded later", {{QDate(2024, 6, 1), 3}, {QDate(2024, 8, 1), -1}}, 3, 2, 2, true},
        {"loaded only after", {{QDate(2024, 7, 2), 1}}, 0, 0, 1, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const TGiacenzeSeriale g = CalcolaGiacenzeSeriale(c.movimenti, data);
        EXPECT_DOUBLE_EQ(g.AllaData, c.allaData);
        EXPECT_DOUBLE_EQ(g.MinSucc, c.minSucc);
        EXPECT_DOUBLE_EQ(g.Corrente, c.corrente);
        EXPECT_EQ(g.Disponibile(), c.disponibile);
    }
}

namespace {

class ProponiSeriale : public testing_support::ArchivioSerialiRighe {
protected:
    std::unique_ptr<TProponiSerialeForm> apri(qint64 nota, double quantita)
    {
        return std::make_unique<TProponiSerialeForm>(nullptr, modulo(), QStringLiteral("ART1"), nota, quantita);
    }
    static QStringList listati(TProponiSerialeForm& f)
    {
        QStringList out;
        auto& t = f.TabStorico1;
        for (int i = 0; i < t.recordCount(); ++i)
            out << t.rowValue(i, t.fieldIndex(QStringLiteral("NUMEROSERIALE"))).toString() + QLatin1Char('@') +
                       t.rowValue(i, t.fieldIndex(QStringLiteral("DATA"))).toDate().toString(QStringLiteral("MM-dd"));
        return out;
    }
    static TPropSerSerialiSel scelti(TProponiSerialeForm& f)
    {
        TPropSerSerialiSel r;
        f.Selezione->SerialiSelezionati(r);
        return r;
    }
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(ProponiSeriale, ProposesOnlyLoadsWithStockOnTheDateAndEveryDayAfter)
{
    const qint64 nota = this->nota(false);   // 01/07/2024, warehouse of the user: 1
    movimento(QStringLiteral("VENDUTO"), 1, QStringLiteral("CAR"), 1, QDate(2024, 6, 1));
    movimento(QStringLiteral("VENDUTO"), 1, QStringLiteral("SCA"), 1, QDate(2024, 8, 1));
    movimento(QStringLiteral("DOPO"), 1, QStringLiteral("CAR"), 1, QDate(2024, 7, 2));
    movimento(QStringLiteral("ILGIORNO"), 1, QStringLiteral("CAR"), 2, QDate(2024, 7, 1));
    movimento(QStringLiteral("VECCHIO"), 1, QStringLiteral("CAR"), 5, QDate(2019, 12, 31));
    movimento(QStringLiteral("DUE"), 1, QStringLiteral("CAR"), 1, QDate(2024, 5, 1));
    movimento(QStringLiteral("DUE"), 1, QStringLiteral("CAR"), 1, QDate(2024, 6, 1));
    movimento(QStringLiteral("PARTE"), 1, QStringLiteral("CAR"), 3, QDate(2024, 6, 15));
    movimento(QStringLiteral("PARTE"), 1, QStringLiteral("SCA"), 1, QDate(2024, 8, 1));
    movimento(QStringLiteral("ALTROMAG"), 2, QStringLiteral("CAR"), 1, QDate(2024, 6, 1));
    // A note of the article without serials, before the note; the note
    // itself is not listed.
    const qint64 prima = this->nota(false, QStringLiteral("0"), QDate(2024, 3, 1));
    riga(false, prima, 1, QStringLiteral("ART1"), QStringLiteral("Senza seriale"), 4, 1);
    riga(false, nota, 1, QStringLiteral("ART1"), QStringLiteral("Questa"), 1, 1);

    auto f = apri(nota, 100);
    EXPECT_EQ(f->EditMagazzino->text(), "1");
    EXPECT_EQ(f->EditDataDoc->text(), "01/07/2024");
    EXPECT_EQ(f->EditQuantita->text(), "100");
    EXPECT_EQ(listati(*f), QStringList({"DUE@05-01", "DUE@06-01", "PARTE@06-15", "ILGIORNO@07-01"}));
    auto& t = f->TabStorico1;
    ASSERT_TRUE(t.locate(QStringLiteral("NUMEROSERIALE"), QStringLiteral("PARTE")));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("GIACENZA_ALLA_DATA")).asFloat(), 3);
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("GIACENZA_MIN_SUCC")).asFloat(), 2);
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("GIACENZA_CORRENTE")).asFloat(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("N_MOV")).asInteger(), 1);
    EXPECT_FALSE(f->GridStorico1->ColonnaVisibile(t.fieldIndex(QStringLiteral("ID"))));
    f->QueryStorico3.fetchAll();
    ASSERT_EQ(f->QueryStorico3.recordCount(), 1);
    EXPECT_EQ(f->QueryStorico3.fieldByName(QStringLiteral("ID")).asInt64(), prima);

    // Everything preselected, still short of 100: refused.
    EXPECT_EQ(f->Selezione->NumeroSelezionati(), 4);
    f->ButtonApplica->click();
    EXPECT_EQ(msg.texts(), QStringList({"La selezione effettuata non soddisfa la quantità richiesta"}));
    EXPECT_NE(f->modalResult(), plat::mrOk);
}

// The loads grouped by causal, day, serial and document (their quantities
// summed, their movements counted, the last one's id kept), and each
// serial's balances from its movements in the warehouse under any article,
// summed per day and rounded to cents as DECIMAL(15,2) rounds, half away
// from zero.
TEST_F(ProponiSeriale, LoadsAreGroupedAndBalancesSummedPerDayInCents)
{
    const qint64 nota = this->nota(false);   // 01/07/2024, warehouse 1
    auto mov = [&](const char* seriale, const char* articolo, const char* causale, const char* quantita, const char* data,
                   const char* numDoc) {
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE, "
                           "RIFNUMDOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, '%1', '%2', '%3', %4, '%5', %6)")
                .arg(QLatin1String(causale), QLatin1String(data), QLatin1String(articolo), QLatin1String(quantita),
                     QLatin1String(seriale),
                     numDoc ? QStringLiteral("'%1'").arg(QLatin1String(numDoc)) : QStringLiteral("NULL")));
    };
    mov("A", "ART1", "CAR", "1.004", "2024-05-01", "D1");   // one load of two movements
    mov("A", "ART1", "CAR", "0.001", "2024-05-01", "D1");
    mov("A", "ART1", "CAR", "2.5", "2024-05-01", "D2");     // the same serial on another document
    mov("A", "ALTRO", "SCA", "0.125", "2024-08-01", nullptr);  // unloaded under another article
    mov("B", "ART1", "CAR", "1.005", "2024-06-01", nullptr);
    mov("B", "ART1", "SCA", "0.010", "2024-06-02", nullptr);
    mov("B ", "ART1", "SCA", "0.5", "2024-08-01", nullptr);   // the same serial to the engine
    mov("C", "ALTRO", "CAR", "4", "2024-06-01", nullptr);    // a load of another article
    mov("C", "ART1", "SCA", "1", "2024-06-03", nullptr);
    // D's later movements stored out of their days' order: its balances
    // follow the days, 2 then 3 then 2.
    mov("D", "ART1", "CAR", "2", "2024-06-20", nullptr);
    mov("D", "ART1", "SCA", "1", "2024-08-05", nullptr);
    mov("D", "ART1", "CAR", "1", "2024-08-01", nullptr);

    auto f = apri(nota, 100);
    auto& t = f->TabStorico1;
    auto valore = [&](int riga, const char* colonna) {
        const int c = t.fieldIndex(QLatin1String(colonna));
        return plat::Value{t.rowValue(riga, c), t.fieldDef(c).type};
    };
    const struct {
        const char *seriale, *numDoc;
        int movimenti;
        double quantita, allaData, minSucc, corrente;
    } attesi[] = {
        // A's day of loads 3,505 is 3,51; its unload -0,125 is -0,13.
        {"A", "D1", 2, 1.005, 3.51, 3.38, 3.38},
        {"A", "D2", 1, 2.5, 3.51, 3.38, 3.38},
        // B: 1,005 is 1,01, then -0,01, then -0,5 under "B ".
        {"B", "", 1, 1.005, 1.0, 0.5, 0.5},
        {"D", "", 1, 2, 2, 2, 2},
    };
    ASSERT_EQ(t.recordCount(), int(std::size(attesi)));
    qint64 idPrima = 0;
    for (int r = 0; r < t.recordCount(); ++r) {
        const auto& a = attesi[r];
        SCOPED_TRACE(r);
        EXPECT_EQ(valore(r, "NUMEROSERIALE").asString(), QLatin1String(a.seriale));
        EXPECT_EQ(valore(r, "RIFNUMDOC").asString(), QLatin1String(a.numDoc));
        EXPECT_EQ(valore(r, "CAUSALE").asString(), QStringLiteral("CAR"));
        EXPECT_EQ(valore(r, "N_MOV").asInteger(), a.movimenti);
        EXPECT_NEAR(valore(r, "QUANTITA").asFloat(), a.quantita, 0.0051);
        EXPECT_DOUBLE_EQ(valore(r, "GIACENZA_ALLA_DATA").asFloat(), a.allaData);
        EXPECT_DOUBLE_EQ(valore(r, "GIACENZA_MIN_SUCC").asFloat(), a.minSucc);
        EXPECT_DOUBLE_EQ(valore(r, "GIACENZA_CORRENTE").asFloat(), a.corrente);
        // The last movement's id, in the order of the day and then of it.
        const qint64 id = valore(r, "ID").asInt64();
        EXPECT_GT(id, idPrima);
        idPrima = id;
    }
    EXPECT_EQ(valore(0, "ID").asInt64(),
              val(QStringLiteral("SELECT MAX(ID) FROM MOVMAG WHERE NUMEROSERIALE = 'A' AND RIFNUMDOC = 'D1'")).toLongLong());
}

TEST_F(ProponiSeriale, PreselectsUntilCoveredAndTheUserTogglesByF3AndDoubleClick)
{
    const qint64 nota = this->nota(false);
    movimento(QStringLiteral("DUE"), 1, QStringLiteral("CAR"), 1, QDate(2024, 5, 1));
    movimento(QStringLiteral("DUE"), 1, QStringLiteral("CAR"), 1, QDate(2024, 6, 1));
    movimento(QStringLiteral("TERZO"), 1, QStringLiteral("CAR"), 3, QDate(2024, 6, 20));

    // Each load of "DUE" covers the serial's balance, 2: the first one is
    // enough for 2, both are taken for 3 and the third is left.
    {
        auto f = apri(nota, 2);
        EXPECT_EQ(scelti(*f), (TPropSerSerialiSel{{QStringLiteral("DUE"), 2}}));
    }
    auto f = apri(nota, 3);
    EXPECT_EQ(scelti(*f), (TPropSerSerialiSel{{QStringLiteral("DUE"), 4}}));
    f->show();

    // F3 on the third load adds it; a double click on the first row
    // removes that one: above the request, accepted.
    f->GridStorico1->setFocus();
    f->TabStorico1.locate(QStringLiteral("NUMEROSERIALE"), QStringLiteral("TERZO"));
    QKeyEvent f3(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(f->GridStorico1, &f3);
    EXPECT_EQ(scelti(*f), (TPropSerSerialiSel{{QStringLiteral("DUE"), 4}, {QStringLiteral("TERZO"), 3}}));
    const QRect r = f->GridStorico1->visualRect(f->GridStorico1->model()->index(0, 1));
    QMouseEvent doppio(QEvent::MouseButtonDblClick, r.center(), f->GridStorico1->viewport()->mapToGlobal(r.center()),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->GridStorico1->viewport(), &doppio);
    EXPECT_EQ(scelti(*f), (TPropSerSerialiSel{{QStringLiteral("DUE"), 2}, {QStringLiteral("TERZO"), 3}}));
    EXPECT_EQ(f->GridStorico1->OnColoreCella(f->GridStorico1->model()->index(0, 0)), ColoreDaValore(clFinestra));
    EXPECT_EQ(f->GridStorico1->OnColoreCella(f->GridStorico1->model()->index(1, 0)), ColoreDaValore(clSfondoSistema));
    f->ButtonApplica->click();
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(f->modalResult(), plat::mrOk);
}

TEST_F(ProponiSeriale, AnUnloadedNoteIsRefused)
{
    const qint64 nota = this->nota(false);
    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(nota));
    movimento(QStringLiteral("S1"), 1, QStringLiteral("CAR"), 1, QDate(2024, 5, 1));
    auto f = apri(nota, 1);
    EXPECT_EQ(f->Selezione->NumeroSelezionati(), 1);
    f->ButtonApplica->click();
    EXPECT_EQ(msg.texts(), QStringList({"Documento già scaricato"}));
    EXPECT_NE(f->modalResult(), plat::mrOk);
}
