// The location list opened by the document editors: the warehouse of the
// document's line with its opening, and for picking the document's own
// quantity of the article shared out over the locations.
#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/lookup/tests/ArchivioLookup.h"
#include "framework/db/ErroreSql.h"
#include "inventory/data/SchemaInventario.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::TListaUbicazioniForm;

namespace {

// Warehouse 1 (current, opening 5): A1 (RIASS) with 4 and B2 (STK_PES)
// with 5 pieces of VITE; warehouse 2 (linked to line D2, newest opening 7):
// M1 with 10. Note 10 of line D2 holds 3 + 4 pieces of VITE, besides other
// articles and another size; note 11 (line D1, no linked warehouse) none.
class ListaDoc : public Lookup {
protected:
    void SetUp() override
    {
        Lookup::SetUp();
        warf::Schema s;
        warf::DichiaraSchemaInventario(s);
        inst.applyCompanySchema(s);
        plat::setLibraryFormats();
        sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CODICE3) VALUES (1, 'VITE', 'Vite', '800')");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C1', 'RIASS', 5)");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C2', 'STK_PES', 9)");
        for (const char* u : {"1,'A1','C1'", "1,'B2','C2'", "2,'M1','C1'"})
            sql(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (%1)").arg(QLatin1String(u)));
        for (const char* g : {"1,'A1',4", "1,'B2',5", "2,'M1',10"})
            sql(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, QUANTITAPRESENTE, CODICEARTICOLO, "
                               "ESTENSIONECODICE) VALUES (%1, 'VITE', '')").arg(QLatin1String(g)));
        sql("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 3, '2025-01-01')");
        sql("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 7, '2026-01-01')");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('D1', 'DDT')");
        sql("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('D2', 'DDT', 2)");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('F1', 'FT')");
        sql("INSERT INTO DDT (ID, LINEA) VALUES (10, 'D2')");
        sql("INSERT INTO DDT (ID, LINEA) VALUES (11, 'D1')");
        sql("INSERT INTO FATTURE (ID, LINEA) VALUES (20, 'F1')");
        for (const char* r : {"10,1,'VITE',NULL,3", "10,2,'VITE','',4", "10,3,'DADO',NULL,100", "10,4,'VITE','XL',50",
                              "11,1,'DADO',NULL,2"})
            sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE) "
                               "VALUES (%1)").arg(QLatin1String(r)));
        sql("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA) VALUES (20, 1, 'VITE', 6)");
    }
    QStringList righe(TListaUbicazioniForm& w)
    {
        QStringList r;
        plat::Dataset& t = w.TabUbicazioni;
        const int p = t.fieldIndex("QTA PICK PROPOSTA");
        for (int i = 0; i < t.recordCount(); ++i)
            r << t.rowValue(i, 0).toString() + (p >= 0 ? ":" + plat::floatToStr(t.rowValue(i, p).toDouble()) : QString());
        return r;
    }
    plat::ScriptedMessages msg;
};

TEST_F(ListaDoc, PickingTakesTheLineWarehouseAndTheDocumentQuantity)
{
    struct Caso {
        const char* tabella;
        const char* id;
        const char* magazzino;
        const char* apertura;
        QStringList atteso;
    };
    const Caso casi[] = {
        {"DDT", "10", "2", "7", {"M1:7"}},           // linked warehouse, its newest opening
        {"DDT", "11", "1", "5", {"B2:0", "A1:0"}},   // current warehouse, current opening, nothing of VITE
        {"FATTURE", "20", "1", "5", {"B2:5", "A1:1"}},
        {"ddt", "10", "2", "7", {"M1:7"}},
        {"ANAMAG", "1", "", "0", {}},                // not a document: no warehouse, nothing needed
        {"DDT", "10 OR 1=1", "", "0", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tabella) + " " + c.id);
        auto w = TListaUbicazioniForm::CreateDocPrelievo(nullptr, &dm(), "VITE", "", "OPERATIVA", c.id, "", c.tabella, "3");
        EXPECT_EQ(w->Magazzino, c.magazzino);
        EXPECT_EQ(w->Apertura, c.apertura);
        EXPECT_EQ(righe(*w), c.atteso) << righe(*w).join(",").toStdString();
    }
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST_F(ListaDoc, LookUpAndPickingFromTheEditorsConstructors)
{
    auto info = TListaUbicazioniForm::CreateDoc(nullptr, &dm(), "VITE", "", "INFORMATIVA", "10", "DDT");
    EXPECT_EQ(righe(*info), QStringList{"M1"});
    EXPECT_EQ(info->LabelQTAPresenteN->text(), "10");
    // The editors' own look-ups after the window returns.
    warf::ImpostaIstruzione(info->QueryAux1, "SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO=:ID", {{"ID", 10}});
    info->QueryAux1.open();
    EXPECT_EQ(info->QueryAux1.field(0)->asInteger(), 4);

    // Picking positioned on the first location without a quantity, with
    // the quantity stored before for B2.
    auto w = TListaUbicazioniForm::CreateDocPrelievo(nullptr, &dm(), "VITE", "", "OPERATIVA", "20", "<PICK=B2:5>",
                                                     "FATTURE", "2");
    EXPECT_EQ(w->TabUbicazioni.fieldByName("CODICEUBICAZIONE").asString(), "A1");
    w->ButtonAssegnaQPropostaClick();
    w->ButtonOKClick();
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(w->TestoPick, "<PICK=B2:5><PICK=A1:1>");
    EXPECT_EQ(w->TotalePrelevato, "6");
    testing_support::saveScreenshot(w.get(), "ListaUbicazioniForm_prelievo_fattura");
}

} // namespace
