// A kit typed on a transport-note row, on a real archive with the row editor
// shown and the explosion dialog answered as the user answers it: the rows of
// each mode, the silent refusals, the customer's band and its special
// discounts, the sub-kit priced by its band and a bill stored without
// extension.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <ostream>

#include "documents/core/distinte/RipDistForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/transport_notes/rows/DistintaDDT.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/DistintaProva.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;


namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

using Risposta = testing_support::RispostaDistinta;

// Fixture with one kit ready: KIT05 at 20, type K, with C1 to C3 at 10 each, one piece per kit.
// The kit's 20 and the components' 30 differ, so the rows tell which of the two was used. A test
// adds its own articles and settings, opens a note with apri and then types codes with digita.
class DistintaDDT : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        warf::Schema s;
        DichiaraProcedurePrezziDimostrative(s);
        // The price procedures are declared in a schema of their own and applied on top of the
        // archive that the base setup has made.
        inst.applyCompanySchema(s);
        impostazione(q("AbilitaTagSpecialiDistinte"), q("1"));
        articolo("KIT05", "Kit cinque", "NR", 4, 20, "K");
        for (int i = 1; i <= 3; ++i) {
            articolo(QString(q("C%1")).arg(i).toUtf8().constData(), "Componente", "PZ", 4, 10);
            // Only C3 is flagged not to be printed, which shows up as the NOSTAMPAFT tag in the
            // notes of its row.
            distinta("KIT05", "0", i, QString(q("C%1")).arg(i), 1, 10, i == 3);
        }
    }
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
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
    TFrameDDTTestoEdit& apri(qint64 id)
    {
        // A new context and module at each call, so the settings a test writes before apri are the
        // ones in force.
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = q("1");
        dm->ModuloMagazzino->IDAperturaCorrente = q("0");
        frame = std::make_unique<TFrameDDTTestoEdit>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->Stato = &stato;
        frame->Inizializza();
        frame->CaricaTesto(QString::number(id));
        frame->AbilitaControlli(true);
        // Keys go to the focused widget, so the editor has to be shown and active, and the events
        // processed, before digita can type into it.
        frame->resize(1200, 400);
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        return *frame;
    }
    // Types the code (and the extension) on a new row and leaves the
    // extension with Enter, the dialog answered by `r`.
    void digita(const QString& codice, Risposta& r, const QString& estensione = QString())
    {
        // An explosion leaves an empty row for the next entry.
        if (t().state() != plat::Dataset::Insert) {
            // The flag is raised for the append alone and is down again before any key is typed,
            // so the typing runs in the normal state.
            stato.CaricamentoRighe = true;
            frame->NuovaRiga();
            stato.CaricamentoRighe = false;
        }
        frame->activateWindow();
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
        // The dialog is modal and runs inside the key press that opens it, so its driver must be
        // in place before the first key. It fills r by reference: how often the dialog came up and
        // what it showed can be read once digita returns.
        plat::ModalDriver drv([&r](plat::Form& f) { testing_support::RispondiDistinta(f, r); });
        // A failed ASSERT here leaves digita only; the calling test goes on with its own checks.
        ASSERT_TRUE(tastiera_righe::Scrivi(codice));
        ASSERT_TRUE(tastiera_righe::Tasto(Qt::Key_Return));
        if (!estensione.isEmpty()) ASSERT_TRUE(tastiera_righe::Scrivi(estensione));
        ASSERT_TRUE(tastiera_righe::Tasto(Qt::Key_Return));
        QApplication::processEvents();
    }
    plat::MemTable& t() { return frame->TableTesto(); }
    // A null gives an empty string, so null and empty text look alike. Other values are formatted
    // by the field's type, which is why prices are compared as 6,67 with a comma.
    QString campo(int r, const char* c)
    {
        const int i = t().fieldIndex(QString::fromLatin1(c));
        const QVariant v = t().rowValue(r, i);
        return v.isNull() ? QString() : plat::Value{v, t().fieldDef(i).type}.asString();
    }
    // A null reads as 0, so a check for 0 also accepts an empty field.
    double numeroCampo(int r, const char* c) { return t().rowValue(r, t().fieldIndex(QString::fromLatin1(c))).toDouble(); }
    // The rows' columns, one line per row (readable in a failure).
    std::string righe(const char* colonne = "DESCRIZIONE") { return elenco(righeLista(colonne)); }
    // Expected and found rows go through the same join, so a failed comparison prints both as
    // whole blocks of text.
    static std::string elenco(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }
    QStringList righeLista(const char* colonne = "DESCRIZIONE")
    {
        QStringList out;
        for (int i = 0; i < t().recordCount(); ++i) {
            QStringList v;
            // Names are split at the comma and not trimmed, so there must be no blanks around it.
            // With three columns a row reads like C1|7|3.
            for (const QString& c : QString::fromLatin1(colonne).split(QLatin1Char(',')))
                v << campo(i, c.toLatin1().constData());
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameDDTTestoEdit> frame;
    TStatoEditor stato;
    // Every message is answered (Yes, OK) and recorded.
    plat::ScriptedMessages msg;
};

} // namespace

// Follows mode 1 from the key press to the archive: the dialog asked once, the rows written, an
// entry row left open, the save and the reload.
TEST_F(DistintaDDT, PlantOnlyHeadTheTickedComponentsLinkedAndTheClosing)
{
    const qint64 id = nota(false);
    apri(id);
    // Mode, quantity, discounts, then components: C2 is named here and is the one that gets no
    // row.
    Risposta r{1, q("3"), {}, {q("C2")}};
    digita(q("KIT05"), r);
    ASSERT_EQ(r.volte, 1) << "leaving the code and then the new row's extension asks once";
    EXPECT_EQ(r.quantitaVista, q("1")) << "no quantity typed counts as 1";
    // One piece per kit times 3 gives quantity 3 for C1 and C3. The components also show VAT code
    // 22 although their articles are stored with 4. The pending entry row is not in this list, so
    // four rows are found while the table is inserting.
    EXPECT_EQ(righe("DESCRIZIONE,CODICEARTICOLO,QUANTITAINCIFRE,PREZZOUNITARIO,CODIVA,NOTE"),
              elenco({q("***KIT05          *0  ---3||||22|"), q("Componente|C1|3|10|22|"),
                      q("Componente|C3|3|10|22|<NOSTAMPAFT>"), q("***|||||")}))
        << "the head takes the note's VAT code, not the kit's";
    EXPECT_EQ(numeroCampo(0, "IMPORTO"), 0) << "the typed kit's amount leaves with its price";
    // 3 x 10 for C1 plus 3 x 10 for C3 makes 60; the kit's own 20 has no part in it.
    EXPECT_DOUBLE_EQ(frame->TotaleImponibile, 60) << "the components' amounts alone";
    EXPECT_EQ(t().state(), plat::Dataset::Insert) << "left on a new row for the next entry";
    EXPECT_EQ(t().fieldByName(q("DESCRIZIONE")).asString(), QString());
    EXPECT_FALSE(msg.texts().join(QLatin1Char('|')).contains(q("Articolo")))
        << msg.texts().join(QLatin1Char('|')).toStdString();
    t().cancel();   // the editor drops the untouched entry row
    ASSERT_TRUE(frame->Memorizza(QString::number(id)));
    EXPECT_EQ(val(QString(q("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1")).arg(id)), q("4"))
        << "saved without the empty entry row";
    apri(id);
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("***KIT05          *0  ---3")) << "reopened as written";
}

// Each case answers with quantity 2 and a first discount of 5. Mode 3 writes a text head and the
// components, 4 the components alone, 6 the kit as a single article row, and 0 cancels and posts
// nothing.
TEST_F(DistintaDDT, TheOtherModesAndCancel)
{
    impostazione(q("DescrStdArticoliComposti"), q("Composto"));
    // KIT06 has no type K and is exploded all the same. Its bill is stored under extension XL, so
    // the extension typed on the row has to reach the lookup.
    articolo("KIT06", "Kit sei", "NR", 22, 50);
    sql(q("UPDATE ANAMAG SET ESTENSIONE = 'XL' WHERE CODICE = 'KIT06'"));
    distinta("KIT06", "XL", 1, q("C1"), 2, 10);
    struct Caso {
        int modo;
        const char* codice;
        const char* estensione;
        QStringList righe;
    };
    const Caso casi[] = {
        {3, "KIT06", "XL", {q("Composto KIT06-XL|"), q("Componente|C1")}},
        {4, "KIT05", "", {q("Componente|C1"), q("Componente|C2"), q("Componente|C3")}},
        {6, "KIT05", "", {q("Kit cinque|KIT05")}},
        {0, "KIT05", "", {}},
    };
    for (const Caso& c : casi) {
        apri(nota(false, QString::number(c.modo + 10)));
        Risposta r{c.modo, q("2"), {q("5")}};
        digita(q(c.codice), r, q(c.estensione));
        EXPECT_EQ(righe("DESCRIZIONE,CODICEARTICOLO"), elenco(c.righe)) << c.modo;
        if (c.modo == 6) {
            // The row is the typed article with the dialog's quantity put in; its price stays the
            // article's own 20.
            EXPECT_EQ(campo(0, "QUANTITAINCIFRE"), q("2"));
            EXPECT_EQ(numeroCampo(0, "SCONTO"), 5) << "the dialog's discount stays";
            EXPECT_EQ(numeroCampo(0, "PREZZOUNITARIO"), 20);
        }
        // Two C1 per kit times two kits.
        if (c.modo == 3) EXPECT_EQ(campo(1, "QUANTITAINCIFRE"), q("4"));
        if (c.modo == 0) {
            // Nothing was posted, so the typed values are read from the table's current row and
            // not by row index.
            EXPECT_EQ(t().fieldByName(q("CODICEARTICOLO")).asString(), q("KIT05")) << "the typed row as it was";
            EXPECT_EQ(t().fieldByName(q("DESCRIZIONE")).asString(), q("Kit cinque"));
        }
    }
}

// A 4 typed in the third place replaces all three discounts, so C1's own 7 and 3 become 0. With
// nothing typed they stay.
TEST_F(DistintaDDT, DialogDiscountsReplaceAllThreeOnlyWhenOneIsTyped)
{
    sql(q("UPDATE ANAMAG SET SCONTO1 = 7, SCONTO2 = 3 WHERE CODICE = 'C1'"));
    apri(nota(false));
    Risposta nessuno{2, q("1")};
    digita(q("KIT05"), nessuno);
    EXPECT_EQ(righeLista("CODICEARTICOLO,SCONTO,SCONTO2").value(1), q("C1|7|3")) << "the article's own discounts";
    Risposta uno{2, q("1"), {q("0"), q("0"), q("4")}};
    digita(q("KIT05"), uno);
    // The first explosion left five rows, the head, three components and the closing, so the
    // second one starts at row 5 and its C1 is row 6.
    EXPECT_EQ(righeLista("CODICEARTICOLO,SCONTO,SCONTO2,SCONTO3").value(6), q("C1|0|0|4"));
}

// The settings name C2 as the component that stands for nothing. It is skipped while C1 and C3
// still get their rows; the two empty codes belong to the head and the closing row.
TEST_F(DistintaDDT, PlaceholderComponentMakesNoRow)
{
    impostazione(q("CodCompNulloInDistinta"), q("C2"));
    impostazione(q("EstCompNulloInDistinta"), QString());
    apri(nota(false));
    Risposta r{2, q("1")};
    digita(q("KIT05"), r);
    EXPECT_EQ(righe("CODICEARTICOLO"), elenco({QString(), q("C1"), q("C3"), QString()}));
}

// Three ways to get no dialog: kits switched off, a setting under which an article without type K
// is not exploded although it has a bill, and an article with no bill at all. In each case the
// typed code must stay on the row.
TEST_F(DistintaDDT, SilentWhenKitsAreOffOrTheArticleIsNoKit)
{
    articolo("KIT07", "Non kit", "NR", 22, 5);
    distinta("KIT07", "0", 1, q("C1"), 1, 10);
    struct Caso {
        const char* impostazione;
        const char* codice;
    };
    const Caso casi[] = {{"DisabilitaDistinteDDT", "KIT05"}, {"CasiEsplDistArt", "KIT07"}, {nullptr, "C1"}};
    int numero = 20;
    for (const Caso& c : casi) {
        if (c.impostazione) impostazione(q(c.impostazione), q("1"));
        apri(nota(false, QString::number(++numero)));
        msg.clear();
        // This would choose mode 1 if the dialog came up, so the count of 0 below shows that it
        // did not.
        Risposta r{1};
        digita(q(c.codice), r);
        EXPECT_EQ(r.volte, 0) << c.codice;
        EXPECT_EQ(campo(0, "CODICEARTICOLO"), q(c.codice));
        // Left in place, DisabilitaDistinteDDT would silence the following cases too, and their
        // count of 0 would prove nothing.
        if (c.impostazione) sql(QString(q("DELETE FROM TABX WHERE NOME = '%1'")).arg(q(c.impostazione)));
    }
}

TEST_F(DistintaDDT, NoUnloadModesSpreadTheKitPriceAndReadABillWithoutExtension)
{
    // A bill stored by an older layout with no extension at all.
    sql(q("ALTER TABLE DISTINT DROP CONSTRAINT DISTINT_CHIAVEPRIMARIA"));
    // A primary key column cannot be nullable, so the constraint is dropped first, then NOT NULL,
    // and only then can the extension be set to null.
    sql(q("ALTER TABLE DISTINT ALTER ESTENSIONECODICE DROP NOT NULL"));
    sql(q("UPDATE DISTINT SET ESTENSIONECODICE = NULL WHERE CODICEARTICOLO = 'KIT05'"));
    apri(nota(false));
    Risposta r8{8, q("1")};
    digita(q("KIT05"), r8);
    // The kit's price of 20 is spread over three equally priced components: 6.67 + 6.67 + 6.66 =
    // 20, the last one taking the rounding difference. The head has no price and an amount of 0,
    // so the kit's value is in the rows once.
    EXPECT_EQ(righe("DESCRIZIONE,CODICEARTICOLO,PREZZOUNITARIO,IMPORTO,UDM,NOTE"),
              elenco({q("<**KIT05          *   **>1|||0|NR|"), q("Descr C1|C1|6,67|6,67|PZ|"),
                           q("Descr C2|C2|6,67|6,67|PZ|"), q("Descr C3|C3|6,66|6,66|PZ|<NOSTAMPAFT>"), q("<*>|||||")}));
    Risposta r7{7, q("1")};
    digita(q("KIT05"), r7);
    // Mode 8 filled rows 0 to 4, so the head of mode 7 is row 5 and its first component row 6.
    // Here the head keeps the code and the component has none, the reverse of mode 8.
    EXPECT_EQ(campo(5, "DESCRIZIONE"), q("<**KIT05          *   **>1"));
    EXPECT_EQ(campo(5, "CODICEARTICOLO"), q("KIT05")) << "mode 7 keeps the kit's code on the head";
    EXPECT_EQ(campo(6, "CODICEARTICOLO"), QString());
    EXPECT_EQ(campo(6, "PREZZOUNITARIO"), q("6,67"));
}

TEST_F(DistintaDDT, SubKitPricedByTheBandOfTheKitNotes)
{
    // KIT08 holds only KIT05, priced by band 3 where C1 has a band price.
    articolo("KIT08", "Kit esterno", "NR", 22, 100, "K", q("<FasciaRiferimento=3>"));
    distinta("KIT08", "0", 1, q("KIT05"), 1, 30);
    impostazione(q("DocAbilitaFasce"), q("1"));
    // The price is found along a chain: band 3, its price list 10, and in that list the price 12.5
    // for C1 with extension 0.
    sql(q("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Rivenditori')"));
    sql(q("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 10, 1)"));
    sql(q("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (10, 'C1', '0', 12.5)"));
    // C2 and C3 are not in list 10, and with their sale price at 0 they have no band price left,
    // so the bill's 10 is used.
    sql(q("UPDATE ANAMAG SET PREZZOVENDITA = 0 WHERE CODICE IN ('C2', 'C3')"));
    apri(nota(false));
    Risposta r{7, q("2")};
    digita(q("KIT08"), r);
    // KIT05 gets no row of its own: its three components stand in its place under the head of
    // KIT08. Neither the 100 of KIT08 nor the 30 of KIT05 is spread over them.
    EXPECT_EQ(righe("DESCRIZIONE,QUANTITAINCIFRE,PREZZOUNITARIO"),
              elenco({q("<**KIT08          *   **>2||"), q("Descr C1|2|12,5"), q("Descr C2|2|10"),
                           q("Descr C3|2|10"), q("<*>||")}))
        << "a band price of 0 falls back to the bill's price";

    // The band tag now follows another tag and is not taken up, so C1 goes from 12.5 back to 10.
    sql(q("UPDATE ANAMAG SET NOTE = '<Altro=1><FasciaRiferimento=3>' WHERE CODICE = 'KIT08'"));
    apri(nota(false, q("2")));
    Risposta r2{7, q("1")};
    digita(q("KIT08"), r2);
    EXPECT_EQ(campo(1, "PREZZOUNITARIO"), q("10")) << "no band: the bill's price";
}

TEST_F(DistintaDDT, CustomerBandListsSpecialDiscountsForTheDialog)
{
    // The band is written on customer 1600 but expected for 1500, the note's customer, so it has
    // to be found through the customer who is invoiced.
    sql(q("UPDATE CLIENTI SET TIPOPREZZO = '2' WHERE CODICE = '1600'"));
    // Band 2 names the special list 40, and that list's row for KIT05 holds the discounts 10, 5
    // and 2.
    sql(q("INSERT INTO FASCESC (ID, NOME, LISTINOSCONTISPEC) VALUES (2, 'Speciali', '40')"));
    sql(q("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, VALORESEL1) VALUES (40, 10, 5, 2, 'KIT05')"));
    const qint64 id = nota(false);
    sql(QString(q("UPDATE DDT SET CODICECLIENTE = '1500' WHERE ID = %1")).arg(id));
    apri(id);
    auto& tr = (*slot)->IBTransaction1;
    auto& db = (*slot)->IBDatabase1;
    EXPECT_EQ(FasciaCliente(db, tr, q("1500")), q("2")) << "the invoice holder's band";
    EXPECT_EQ(FasciaCliente(db, tr, q("1000")), q("0"));
    // Filled with -1, which no list here holds, so a write would show: for band 0 the call returns
    // false and leaves the array as it was.
    double sconti[3] = {-1, -1, -1};
    EXPECT_FALSE(ScontiSpeciali(db, tr, q("0"), q("KIT05"), q("0"), 1, sconti));
    EXPECT_EQ(sconti[0], -1);

    // The dialog is cancelled, as only the discounts it showed are checked.
    Risposta r{0};
    digita(q("KIT05"), r);
    EXPECT_EQ(r.scontiVisti, (QStringList{q("10"), q("5"), q("2")}));
}
