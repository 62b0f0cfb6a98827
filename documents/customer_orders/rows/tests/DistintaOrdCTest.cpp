// A kit entered on a customer-order row, on a real archive with the order's
// row editor shown and the explosion dialog answered as the user answers
// it: the rows of each mode priced for the order's customer, the silent
// refusals, the kit picked from the register, the sub-kit priced by band, a
// bill stored without extension and the exploded rows saved and reopened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/core/distinte/RipDistForm.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/customer_orders/rows/DistintaOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/DistintaProva.h"
#include "testing/documents/RigheOrdineProva.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

using Risposta = testing_support::RispostaDistinta;

class DistintaOrdine : public testing_support::RigheOrdineProva {
protected:
    void SetUp() override
    {
        RigheOrdineProva::SetUp();
        warf::Schema s;
        DichiaraProcedurePrezziDimostrative(s);
        inst.applyCompanySchema(s);
        impostazione(q("AbilitaTagSpecialiDistinte"), q("1"));
        // KIT05 at 10,00 for the customer, three components of 3,33 in the
        // bill; the components' own price is 4.
        articolo("KIT05", "Kit cinque", "NR", 4, 10, "K");
        for (int i = 1; i <= 3; ++i) {
            articolo(QString(q("C%1")).arg(i).toUtf8().constData(), "Componente", "PZ", 4, 4);
            distinta("KIT05", "0", i, QString(q("C%1")).arg(i), 1, 3.33);
        }
    }
    void TearDown() override
    {
        RegistraApertura(Finestre::RicercaArticolo, {});
        RigheOrdineProva::TearDown();
    }
    void articolo(const char* codice, const char* descrizione, const char* udm, int iva, double prezzo,
                  const char* tipo = "", const QString& note = QString())
    {
        sql(testing_support::SqlArticoloKit(codice, descrizione, udm, iva, prezzo, tipo, note));
    }
    void distinta(const char* kit, const char* est, int nriga, const QString& componente, double quantita,
                  double prezzo, bool noStampa = false)
    {
        sql(testing_support::SqlDistinta(kit, est, nriga, componente, quantita, prezzo, noStampa));
    }
    // The dialog answered by `r` while `azione` runs.
    void conDialogo(Risposta& r, const std::function<void()>& azione)
    {
        plat::ModalDriver drv([&r](plat::Form& f) { testing_support::RispondiDistinta(f, r); });
        azione();
        QApplication::processEvents();
    }
    // Types the code on a new row and leaves it with Enter.
    void digita(const QString& codice, Risposta& r)
    {
        if (t().state() != plat::Dataset::Insert) frame->NuovaRiga();
        frame->activateWindow();
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
        conDialogo(r, [&] {
            ASSERT_TRUE(tastiera_righe::Scrivi(codice));
            ASSERT_TRUE(tastiera_righe::Tasto(Qt::Key_Return));
        });
    }
    // The rows' columns, one line per row.
    QStringList righe(const char* colonne)
    {
        QStringList out;
        for (int i = 0; i < t().recordCount(); ++i) {
            QStringList v;
            for (const QString& c : QString::fromLatin1(colonne).split(QLatin1Char(',')))
                v << campo(i, c.toLatin1().constData());
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    static std::string elenco(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(DistintaOrdine, EachModeWritesTheOrderRowsForTheCustomer)
{
    const char* colonne = "DESCRIZIONE,CODICEARTICOLO,QUANTITAINCIFRE,PREZZOUNITARIO,CODIVA";
    struct Caso {
        int modo;
        QStringList togli;
        QStringList righe;
    };
    // The head takes the order's VAT code (the customer's 22), not the
    // kit's 4; the components linked by code take their register price and
    // the order's VAT code, those of the two unloading-free modes the kit
    // price spread over the bill and their register's VAT code.
    const Caso casi[] = {
        {1, {}, {q("***KIT05          *0  ---2||||22"), q("Componente|C1|2|4|22"), q("Componente|C2|2|4|22"),
                 q("Componente|C3|2|4|22"), q("***||||")}},
        {2, {q("C3")}, {q("***KIT05          *0  ***2||||22"), q("Componente|C1|2|4|22"), q("Componente|C2|2|4|22"),
                        q("***||||")}},
        {3, {}, {q("KIT05-0||||22"), q("Componente|C1|2|4|22"), q("Componente|C2|2|4|22"), q("Componente|C3|2|4|22")}},
        {4, {q("C2")}, {q("Componente|C1|2|4|22"), q("Componente|C3|2|4|22")}},
        {5, {}, {q("Kit cinque|KIT05|2|10|22"), q("Componente|C1|2|4|22"), q("Componente|C2|2|4|22"),
                 q("Componente|C3|2|4|22"), q("***||||")}},
        {6, {}, {q("Kit cinque|KIT05|2|10|22")}},
        {7, {}, {q("<**KIT05          *   **>2|KIT05|||22"), q("Descr C1||2|3,33|4"), q("Descr C2||2|3,33|4"),
                 q("Descr C3||2|3,34|4"), q("<*>||||")}},
        {8, {}, {q("<**KIT05          *   **>2||||22"), q("Descr C1|C1|2|3,33|4"), q("Descr C2|C2|2|3,33|4"),
                 q("Descr C3|C3|2|3,34|4"), q("<*>||||")}},
        {0, {}, {}},
    };
    int numero = 0;
    for (const Caso& c : casi) {
        apriOrdine(ordine(q("ORD"), QString::number(++numero)));
        msg.clear();
        Risposta r{c.modo, q("2"), {}, c.togli};
        digita(q("KIT05"), r);
        EXPECT_EQ(r.volte, 1) << c.modo;
        if (c.modo == 0) {
            EXPECT_EQ(t().fieldByName(q("CODICEARTICOLO")).asString(), q("KIT05")) << "the typed row as it was";
            EXPECT_EQ(t().fieldByName(q("DESCRIZIONE")).asString(), q("Kit cinque"));
            EXPECT_EQ(t().recordCount(), 0);
            continue;
        }
        EXPECT_EQ(elenco(righe(colonne)), elenco(c.righe)) << "mode " << c.modo;
        if (c.modo != 6) {
            EXPECT_EQ(t().state(), plat::Dataset::Insert) << "left on a new row for the next entry, mode " << c.modo;
            EXPECT_EQ(t().fieldByName(q("DESCRIZIONE")).asString(), QString());
        }
        EXPECT_FALSE(msg.texts().join(QLatin1Char('|')).contains(q("Articolo")))
            << "every component linked, mode " << c.modo;
    }
}

TEST_F(DistintaOrdine, SilentWhenKitsAreOffForOrdersOrTheArticleIsNoKit)
{
    articolo("KIT07", "Non kit", "NR", 22, 5);
    distinta("KIT07", "0", 1, q("C1"), 1, 10);
    struct Caso {
        const char* impostazione;
        const char* codice;
        int volte;
    };
    const Caso casi[] = {
        {"DisabilitaDistinteOrdini", "KIT05", 0},
        {"CasiEsplDistArt", "KIT07", 0},
        {nullptr, "C1", 0},  // no bill
        {"CasiEsplDistArt", "KIT05", 1},
        {"DisabilitaDistinteDDT", "KIT05", 1},  // the notes' switch leaves orders alone
    };
    int numero = 0;
    for (const Caso& c : casi) {
        if (c.impostazione) impostazione(q(c.impostazione), q("1"));
        apriOrdine(ordine(q("ORD"), QString::number(++numero)));
        msg.clear();
        Risposta r{0};
        digita(q(c.codice), r);
        EXPECT_EQ(r.volte, c.volte) << c.codice << " " << (c.impostazione ? c.impostazione : "");
        EXPECT_EQ(t().fieldByName(q("CODICEARTICOLO")).asString(), q(c.codice));
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
        if (c.impostazione) sql(QString(q("DELETE FROM TABX WHERE NOME = '%1'")).arg(q(c.impostazione)));
    }
}

TEST_F(DistintaOrdine, DialogDiscountsStartEmptyAndExplodedRowsAreSavedAsWritten)
{
    // The customer's band lists special discounts: an order does not
    // propose them.
    sql(q("UPDATE CLIENTI SET TIPOPREZZO = '2' WHERE CODICE = '1000'"));
    sql(q("INSERT INTO FASCESC (ID, NOME, LISTINOSCONTISPEC) VALUES (2, 'Speciali', '40')"));
    sql(q("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, VALORESEL1) VALUES (40, 10, 5, 2, 'KIT05')"));
    impostazione(q("DescrStdArticoliComposti"), q("Composto"));
    const qint64 id = ordine();
    apriOrdine(id);
    Risposta r{3, q("1"), {q("5")}};
    digita(q("KIT05"), r);
    EXPECT_EQ(r.scontiVisti, (QStringList{QString(), QString(), QString()}));
    const QStringList attese{q("Composto KIT05-0|||0"), q("Componente|C1|5|3,8"), q("Componente|C2|5|3,8"),
                             q("Componente|C3|5|3,8")};
    EXPECT_EQ(elenco(righe("DESCRIZIONE,CODICEARTICOLO,SCONTO,IMPORTO")), elenco(attese))
        << "the dialog's discount on every component, the amounts recomputed";
    t().cancel();   // the untouched entry row is dropped
    ASSERT_TRUE(frame->Memorizza(QString::number(id)));
    EXPECT_EQ(val(QString(q("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1")).arg(id)), q("4"));
    apriOrdine(id);
    EXPECT_EQ(elenco(righe("DESCRIZIONE,CODICEARTICOLO,SCONTO,IMPORTO")), elenco(attese)) << "reopened as written";
}

TEST_F(DistintaOrdine, KitPickedFromTheRegisterIsExplodedToo)
{
    apriOrdine(ordine());
    RegistraApertura(Finestre::RicercaArticolo, [](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori = {{q("CODICE"), q("KIT05")}, {q("ESTENSIONE"), QString()}, {q("TIPOARTICOLO"), q("K")}};
    });
    frame->NuovaRiga();
    Risposta r{2, q("1")};
    conDialogo(r, [&] { frame->ButtonCodiceArticolo->click(); });
    EXPECT_EQ(r.volte, 1);
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("***KIT05          *0  ***1"));
    EXPECT_EQ(t().recordCount(), 5);
}

TEST_F(DistintaOrdine, UnloadFreeModesReadABillWithoutExtensionAndACodelessRowLeavesTheBillPrices)
{
    // A bill stored by an older layout with no extension, and a row without
    // a component code among the components: no component is on the bill's
    // last counted row, so none takes the rest of the kit price.
    sql(q("ALTER TABLE DISTINT DROP CONSTRAINT DISTINT_CHIAVEPRIMARIA"));
    sql(q("ALTER TABLE DISTINT ALTER ESTENSIONECODICE DROP NOT NULL"));
    sql(q("UPDATE DISTINT SET ESTENSIONECODICE = NULL WHERE CODICEARTICOLO = 'KIT05'"));
    sql(q("UPDATE DISTINT SET NRIGA = 5 WHERE CODICEARTICOLO = 'KIT05' AND NRIGA = 3"));
    distinta("KIT05", "0", 4, QString(), 1, 0);
    sql(q("UPDATE DISTINT SET ESTENSIONECODICE = NULL WHERE CODICEARTICOLO = 'KIT05'"));
    apriOrdine(ordine());
    Risposta r{8, q("1")};
    digita(q("KIT05"), r);
    EXPECT_EQ(elenco(righe("DESCRIZIONE,CODICEARTICOLO,PREZZOUNITARIO,IMPORTO")),
              elenco({q("<**KIT05          *   **>1|||0"), q("Descr C1|C1|3,33|3,33"), q("Descr C2|C2|3,33|3,33"),
                      q("Descr C3|C3|3,33|3,33"), q("<*>|||")}));
    // Without it the last component takes the rest, the others keep their
    // bill prices (a spread by the bill values would give 2,22 and 7,78).
    sql(q("DELETE FROM DISTINT WHERE CODICEARTICOLO = 'KIT05' AND COALESCE(CODICECOMPONENTE, '') = ''"));
    sql(q("DELETE FROM DISTINT WHERE CODICEARTICOLO = 'KIT05' AND CODICECOMPONENTE = 'C3'"));
    sql(q("UPDATE DISTINT SET PREZZO = 2 WHERE CODICEARTICOLO = 'KIT05' AND CODICECOMPONENTE = 'C1'"));
    sql(q("UPDATE DISTINT SET PREZZO = 7 WHERE CODICEARTICOLO = 'KIT05' AND CODICECOMPONENTE = 'C2'"));
    apriOrdine(ordine(q("ORD"), q("0002")));
    Risposta r2{8, q("1")};
    digita(q("KIT05"), r2);
    EXPECT_EQ(elenco(righe("DESCRIZIONE,CODICEARTICOLO,PREZZOUNITARIO,IMPORTO")),
              elenco({q("<**KIT05          *   **>1|||0"), q("Descr C1|C1|2|2"), q("Descr C2|C2|8|8"), q("<*>|||")}));
}

TEST_F(DistintaOrdine, SubKitComponentsArePricedByTheBandOfTheKitNotes)
{
    // KIT08 holds only KIT05; band 3 prices C1 at 12,5, the others have no
    // band price and keep the bill's.
    articolo("KIT08", "Kit esterno", "NR", 22, 100, "K", q("<FasciaRiferimento=3>"));
    distinta("KIT08", "0", 1, q("KIT05"), 1, 30);
    impostazione(q("DocAbilitaFasce"), q("1"));
    sql(q("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Rivenditori')"));
    sql(q("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 10, 1)"));
    sql(q("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (10, 'C1', '0', 12.5)"));
    sql(q("UPDATE ANAMAG SET PREZZOVENDITA = 0 WHERE CODICE IN ('C2', 'C3')"));
    apriOrdine(ordine());
    Risposta r{7, q("2")};
    digita(q("KIT08"), r);
    EXPECT_EQ(elenco(righe("DESCRIZIONE,QUANTITAINCIFRE,PREZZOUNITARIO")),
              elenco({q("<**KIT08          *   **>2||"), q("Descr C1|2|12,5"), q("Descr C2|2|3,33"),
                      q("Descr C3|2|3,33"), q("<*>||")}));
}
