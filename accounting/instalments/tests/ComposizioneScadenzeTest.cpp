// The instalments a saved query header selects: every criterion against a
// small set of customer instalments, both ends of the ranges, the state and
// document filters, the three orders; the count with and without the
// absorbed instalments; the composition carried into a derived table and
// an INSERT with its bound values.
#include <gtest/gtest.h>

#include <QList>

#include "accounting/instalments/ComposizioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Turns saved filters into SQL through ComponiSQLInterrogazione and runs it on six known rows, so
// each expected list can be worked out by hand from the table in SetUp. The fixture opens a user's
// context and refills SCADCLI before each test; chiavi then runs a composition and returns the
// keys in the order the database gives them. The later tests pass the same composition to the
// count and to an insert, where its bound parameters must travel with its text. Changing one of
// the rows changes the expected lists and counts of several tests.
class ComposizioneScadenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        // Instalments already in the archive would turn up in the lists and counts, which are
        // compared whole.
        a.sql(QStringLiteral("DELETE FROM SCADCLI"));
        // key, customer, due, document date, number, bank, term, type, our bank, TIPODOC,
        // requested, paid, posted, group code, grouped
        const char* righe[] = {
            "10, '1000', '2025-01-31', '2025-01-10', '0003', 5, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL",
            "11, '1001', '2025-02-28', '2025-01-20', '0001', 6, 2, 2, 1, 0, 1, 0, 0, 0, 0",
            "12, '1000', '2025-03-31', '2025-02-15', '0002', 5, 2, 2, NULL, 1, 0, 1, 0, 0, 0",
            "13, '1001', '2025-04-30', '2025-03-01', '0004', NULL, 1, 1, 2, 0, 0, 0, 1, NULL, 0",
            // a group (head 14) that absorbed 15
            "14, '1000', '2025-05-15', '2025-04-01', '0005', NULL, NULL, NULL, NULL, 0, 0, 0, 0, -15, 0",
            "15, '1000', '2025-05-15', '2025-04-01', '0006', NULL, NULL, NULL, NULL, 0, 0, 0, 0, 14, 1",
        };
        // Each string is pasted in as the VALUES list, so its fifteen values must keep the order
        // of the columns named here.
        for (const char* r : righe)
            a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, CODICEPERSONA, DATASCADENZA, DATADOCUMENTO, "
                                 "NUMERODOCUMENTO, CODICEBANCAAPPOGGIO, CODICEPAGAMENTO, TIPOPAGAMENTO, CODICENSBANCA, "
                                 "TIPODOC, EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, CODICEINTRAGGRUPP, "
                                 "RAGGRUPPATO) VALUES (") +
                  QLatin1String(r) + QLatin1Char(')'));
    }

    TTabXForm& Ctx() { return **slot; }

    // The keys are not sorted here, so comparing the result also checks the ORDER BY. The query
    // runs in a read transaction of its own, and ImpostaIstruzione receives the text together with
    // the parameters it refers to.
    QList<int> chiavi(const TComposizione& c)
    {
        QList<int> r;
        TransazioneLettura tr(&Ctx().IBDatabase1);
        plat::Statement s(&Ctx().IBDatabase1, tr.get());
        ImpostaIstruzione(s, c.Sql(), c.Parametri);
        s.execQuery();
        for (; !s.eof(); s.next()) r << int(s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64());
        s.close();
        return r;
    }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
};

QDate d(const char* iso) { return QDate::fromString(QLatin1String(iso), Qt::ISODate); }

struct Caso {
    const char* nome;
    TFiltriInterrogazione filtri;
    QList<int> attese;  // in the composition's order
};

// Starts from default filters, so a case differs from "no criterion" just in what it sets. The
// parameter is a plain function pointer: the lambdas passed in can't capture anything.
TFiltriInterrogazione con(void (*imposta)(TFiltriInterrogazione&))
{
    TFiltriInterrogazione f;
    imposta(f);
    return f;
}

TEST_F(ComposizioneScadenze, OgniCriterioSceglieLeScadenzeNellOrdineDellaTestata)
{
    // Rows with NULL flags matter here: 10 has no TIPODOC, yet it counts as an invoice and as not
    // requested, not paid and not posted. By company name, customer 1001 (11, 13) comes before
    // 1000, which an order by customer code would not give. By document number the order is 0001
    // to 0006, that is 11, 12, 10, 13, 14, 15.
    const Caso casi[] = {
        {"nessun criterio: tutte per scadenza", {}, {10, 11, 12, 13, 14, 15}},
        {"scadenza dal (incluso)", con([](auto& f) { f.DataScadenzaIniziale = d("2025-02-28"); }), {11, 12, 13, 14, 15}},
        {"scadenza al (incluso)", con([](auto& f) { f.DataScadenzaFinale = d("2025-02-28"); }), {10, 11}},
        {"scadenza dal al",
         con([](auto& f) {
             f.DataScadenzaIniziale = d("2025-02-28");
             f.DataScadenzaFinale = d("2025-03-31");
         }),
         {11, 12}},
        {"documento dal (incluso)", con([](auto& f) { f.DataDocumentoIniziale = d("2025-02-15"); }), {12, 13, 14, 15}},
        {"documento al (incluso)", con([](auto& f) { f.DataDocumentoFinale = d("2025-02-15"); }), {10, 11, 12}},
        {"cliente", con([](auto& f) { f.CodiceCliFor = QStringLiteral("1001"); }), {11, 13}},
        {"cliente con apice", con([](auto& f) { f.CodiceCliFor = QStringLiteral("10'01"); }), {}},
        {"banca d'appoggio", con([](auto& f) { f.CodiceBanca = 5; }), {10, 12}},
        {"pagamento", con([](auto& f) { f.CodicePagamento = 2; }), {11, 12}},
        {"tipo pagamento", con([](auto& f) { f.CodiceTipoPagamento = 1; }), {10, 13}},
        {"ns. banca", con([](auto& f) { f.CodiceNsBanca = 2; }), {13}},
        {"solo fatture (TIPODOC nullo compreso)", con([](auto& f) { f.Selezione1 = 0; }), {10, 11, 13, 14, 15}},
        {"solo note di credito", con([](auto& f) { f.Selezione1 = 1; }), {12}},
        {"fatture e note di credito", con([](auto& f) { f.Selezione1 = 2; }), {10, 11, 12, 13, 14, 15}},
        {"solo non emessa rich.pag.", con([](auto& f) { f.Selezione = 1; }), {10, 12, 13, 14, 15}},
        {"solo non pagato", con([](auto& f) { f.Selezione = 2; }), {10, 11, 13, 14, 15}},
        {"solo non contabilizzato", con([](auto& f) { f.Selezione = 3; }), {10, 11, 12, 14, 15}},
        {"tutto", con([](auto& f) { f.Selezione = 4; }), {10, 11, 12, 13, 14, 15}},
        {"per ragione sociale", con([](auto& f) { f.Ordinamento = 2; }), {11, 13, 10, 12, 14, 15}},
        {"per numero documento", con([](auto& f) { f.Ordinamento = 3; }), {11, 12, 10, 13, 14, 15}},
        {"criteri insieme",
         con([](auto& f) {
             // Customer 1000 has 10, 12, 14 and 15. Row 12 is both paid and a credit note, so it
             // drops out; 14 and 15 fall due exactly on the final date and stay.
             f.CodiceCliFor = QStringLiteral("1000");
             f.Selezione = 2;
             f.Selezione1 = 0;
             f.DataScadenzaFinale = d("2025-05-15");
         }),
         {10, 14, 15}},
    };
    for (const Caso& c : casi) {
        const TComposizione comp = ComponiSQLInterrogazione(0, false, c.filtri);
        // Values must be bound, not written into the text: the customer "10'01" would otherwise
        // bring its apostrophe into the SQL.
        EXPECT_FALSE(comp.Sql().contains(QLatin1Char('\''))) << c.nome;
        EXPECT_EQ(chiavi(comp), c.attese) << c.nome;
    }
}

TEST_F(ComposizioneScadenze, FornitoriLeggonoLeLoroScadenze)
{
    // The archive's one supplier instalment, of supplier 2000.
    EXPECT_EQ(chiavi(ComponiSQLInterrogazione(1, false, {})), QList<int>{1});
    TFiltriInterrogazione f;
    // Among the customers this code finds four rows; here it must find none, because the single
    // supplier row belongs to 2000.
    f.CodiceCliFor = QStringLiteral("1000");
    EXPECT_TRUE(chiavi(ComponiSQLInterrogazione(1, false, f)).isEmpty());
}

TEST_F(ComposizioneScadenze, LoStoricoDaLeRigheCongelateDellaSuaTestataInOrdine)
{
    // Line numbers run against the keys and the due dates, so the expected 12, 10 can come only
    // from ordering by NRIGA. The row of header 6 must stay out.
    a.sql(QStringLiteral("INSERT INTO STOSCACLIR (CODICETESTATA, NRIGA, CODICEINTERNO) VALUES (5, 2, 10)"));
    a.sql(QStringLiteral("INSERT INTO STOSCACLIR (CODICETESTATA, NRIGA, CODICEINTERNO) VALUES (5, 1, 12)"));
    a.sql(QStringLiteral("INSERT INTO STOSCACLIR (CODICETESTATA, NRIGA, CODICEINTERNO) VALUES (6, 1, 11)"));
    TFiltriInterrogazione f;
    f.ID = 5;
    // The header's criteria do not apply to frozen rows.
    f.CodiceCliFor = QStringLiteral("1001");
    // Rows 10 and 12 belong to customer 1000, so applying the 1001 criterion would leave the list
    // empty.
    EXPECT_EQ(chiavi(ComponiSQLInterrogazione(0, true, f)), (QList<int>{12, 10}));
}

TEST_F(ComposizioneScadenze, IlConteggioEscludeLeAssorbiteSoloConLInterruttore)
{
    plat::Database& db = Ctx().IBDatabase1;
    plat::Transaction& tr = Ctx().IBTransaction1;
    const TComposizione tutte = ComponiSQLInterrogazione(0, false, {});
    EXPECT_EQ(EditaSca_ConteggioInterrogazione(db, tr, tutte, false), 6);
    // Only 15 has RAGGRUPPATO = 1. The group head 14 still counts, and so does 10, whose flag is
    // NULL.
    EXPECT_EQ(EditaSca_ConteggioInterrogazione(db, tr, tutte, true), 5);
    // The header's bound values go into the derived table with it.
    TFiltriInterrogazione f;
    // Instalments 13, 14 and 15 are due from this date on: three in all, two once the absorbed 15
    // is left out.
    f.DataScadenzaIniziale = d("2025-04-30");
    EXPECT_EQ(EditaSca_ConteggioInterrogazione(db, tr, ComponiSQLInterrogazione(0, false, f), false), 3);
    EXPECT_EQ(EditaSca_ConteggioInterrogazione(db, tr, ComponiSQLInterrogazione(0, false, f), true), 2);
    f.DataScadenzaIniziale = d("2026-01-01");
    EXPECT_EQ(EditaSca_ConteggioInterrogazione(db, tr, ComponiSQLInterrogazione(0, false, f), false), 0);
}

TEST_F(ComposizioneScadenze, LaComposizioneFaDaOrigineDiUnInserimento)
{
    TFiltriInterrogazione f;
    f.CodiceCliFor = QStringLiteral("1000");
    f.DataScadenzaFinale = d("2025-03-31");
    // The arguments are the target table, its columns and the values selected for them, in
    // matching order. X names the composition inside the new statement, and 777 marks the rows so
    // that the check can find them.
    const TComposizione ins = ComponiSQLInterrogazione(0, false, f).ComeOrigineInserimento(
        QStringLiteral("EDITASCA"), QStringLiteral("CODICESESSIONE, CODICEINTERNO, DATASCADENZA"),
        QStringLiteral("777, X.CODICEINTERNO, X.DATASCADENZA"));
    {
        plat::Transaction& tr = Ctx().IBTransaction1;
        tr.startIfNeeded();
        plat::Statement s(&Ctx().IBDatabase1, &tr);
        ImpostaIstruzione(s, ins.Sql(), ins.Parametri);
        s.execQuery();
        s.close();
        // Commits the rows, so that a read in another transaction can see them, and keeps the
        // transaction usable.
        tr.commitRetaining();
    }
    // Row 12 is due on the final date itself and is included; 14 and 15, due in May, are not.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(CODICEINTERNO, ',') FROM (SELECT CODICEINTERNO FROM EDITASCA "
                                   "WHERE CODICESESSIONE = 777 ORDER BY CODICEINTERNO)")),
              QStringLiteral("10,12"));
}

} // namespace
