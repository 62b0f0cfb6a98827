// Kits carried from an order row: the customer's mode, the dialog when the
// customer names none, the kit types, the price spread and the band of an
// inner kit, and the tags that are not whole numbers.
#include <gtest/gtest.h>

#include "documents/core/distinte/RipDistForm.h"
#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiporto.h"

using namespace warf;

namespace
{

// Joins the rows one per line as a standard string, so a failed comparison prints readable text.
std::string t(const QStringList& l) { return l.join("\n").toStdString(); }

// Fixture with an empty note and an order movement for a single KIT1. Tests set the customer's
// mode and then read the resulting rows from riporta().
class KitTransfer : public testing_support::ArchivioRiporto
{
protected:
    qint64 nota_ = 0;
    qint64 mov_ = 0;
    void SetUp() override
    {
        ArchivioRiporto::SetUp();
        abilitaKit();
        nota_ = nota(false);
        mov_ = movimentoCliente(ordineCliente("1", QDate(2024, 7, 1)), "KIT1", 1);
    }
    void modoCliente(const QString& modo)
    {
        // Replaces the customer's whole note. The tag stands behind other text, so it has to be
        // found inside the note, and the mode is inserted as given, which lets a test pass one
        // that is no number.
        sql("UPDATE CLIENTI SET NOTETECNICHE = 'Consegna <TIPO ESPLOSIONE DISTINTA=" + modo +
            ">' WHERE CODICE = '1000'");
    }
    // Carries one KIT1 at 100 with its movement; the rows of the note.
    QStringList riporta(double quantita = 1, bool esito = true)
    {
        nuovaVista();
        // Checked here without stopping, so the rows are returned after a refused call too.
        EXPECT_EQ(elab().RiportaRigaDDTC(QString::number(nota_), sorgente(rigaT("KIT1", quantita, 100, mov_)), "T"),
                  esito);
        // Each row reads number, code, description, quantity, price, amount and VAT code, with a
        // last field that holds tags such as NOSTAMPAFT.
        return righe("RIGHEDDT", "CODICEDOCUMENTO", nota_, "QUANTITAINCIFRE");
    }
};

TEST_F(KitTransfer, CustomerModesExplodeWithoutAsking)
{
    modoCliente("4");
    plat::ScriptedMessages msg;
    // Mode 4 writes the components without a title row. Two kits give 2.00 of each component at
    // the price of 100 passed in, so 200.00 a row, and an empty row closes the block.
    EXPECT_EQ(t(riporta(2)),
              t(QStringList{"1|COMP1|Componente 1|2.00|100.00|200.00||", "2|COMP2|Componente 2|2.00|100.00|200.00||",
                            "3|COMP3|Componente 3|2.00|100.00|200.00||<NOSTAMPAFT>", "4|||||||"}));
    EXPECT_TRUE(msg.texts().isEmpty());
    // The empty row is a row with its key only; the movement is closed.
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4 AND UDM IS NULL "
                          "AND RIFMOVORD IS NULL AND QUANTITAINCIFRE IS NULL")
                      .arg(nota_)),
              "1");
    // The movement was ordered for 1 piece and is closed at 1, although 2 were carried.
    EXPECT_EQ(numero(QString("SELECT QUANTITAEVASA FROM MOVORD WHERE ID = %1").arg(mov_)), 1);

    sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
    modoCliente("9");
    // Mode 9 leaves only the closing empty row. The note was emptied first, so its number is 1
    // again.
    EXPECT_EQ(t(riporta()), t(QStringList{"1|||||||"}));
}

TEST_F(KitTransfer, RowsThatAreNotExplodedAreCopiedPlain)
{
    modoCliente("4");
    // The first case has the wrong article type, the second the right type with the explosion off.
    // Going by these cases, the value "0" of DisabilitaDistinteOrdini goes with not exploding and
    // "1" with exploding, contrary to what the name suggests.
    const struct {
        const char *caso, *casiEsplDistArt, *disabilitaDistinteOrdini, *tipoKit;
    } casi[] = {
        {"kit types only, KIT1 of another type", "1", "1", "A"},
        {"explosion off", "0", "0", "K"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
        // Clears the previous case's settings so that each case runs with its own pair only.
        sql("DELETE FROM TABX WHERE NOME IN ('CasiEsplDistArt', 'DisabilitaDistinteOrdini')");
        impostazione("CasiEsplDistArt", c.casiEsplDistArt);
        impostazione("DisabilitaDistinteOrdini", c.disabilitaDistinteOrdini);
        sql(QString("UPDATE ANAMAG SET TIPOARTICOLO = '%1' WHERE CODICE = 'KIT1'").arg(c.tipoKit));
        EXPECT_EQ(t(riporta()), t(QStringList{"1|KIT1|Articolo|1.00|100.00|100.00|22|"}));
    }
    // A kit type with the switch on explodes.
    sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
    sql("UPDATE ANAMAG SET TIPOARTICOLO = 'K' WHERE CODICE = 'KIT1'");
    sql("DELETE FROM TABX WHERE NOME = 'DisabilitaDistinteOrdini'");
    impostazione("DisabilitaDistinteOrdini", "1");
    impostazione("CasiEsplDistArt", "1");
    // Three components and the closing empty row of mode 4.
    EXPECT_EQ(riporta().size(), 4);
}

TEST_F(KitTransfer, WithoutACustomerModeTheDialogChooses)
{
    // Set inside the callback and checked after the transfer. Without it the test could pass its
    // dialog checks simply because no dialog opened.
    bool visto = false;
    plat::ModalDriver d([&](plat::Form& form) {
        auto* f = dynamic_cast<TRipDistForm*>(&form);
        ASSERT_NE(f, nullptr);
        visto = true;
        // Naming the list type converts each pointer to QWidget*; a bare braced list of different
        // pointer types could not be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{f->ButtonSelTutto, f->ButtonDeselTutto, f->ButtonSelForn,
                                                          f->ButtonChiudi, f->ButtonFornitori, f->ComboFornitori})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        for (QLineEdit* e : {f->EditSconto1, f->EditSconto2, f->EditSconto3, f->EditQuantita})
            EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(f->EditCodiceArticolo->text(), "KIT1");
        EXPECT_EQ(f->EditQuantita->text(), "2");
        // The click makes the choice and ends the dialog. The block then gets a title row with the
        // padded kit code and the quantity 2, the components, a row of asterisks and the empty
        // row.
        f->ButtonEsplodiSenzaPrezzi->click();
    });
    EXPECT_EQ(t(riporta(2)),
              t(QStringList{"1||***KIT1           *   ***2|||||", "2|COMP1|Componente 1|2.00|100.00|200.00||",
                            "3|COMP2|Componente 2|2.00|100.00|200.00||",
                            "4|COMP3|Componente 3|2.00|100.00|200.00||<NOSTAMPAFT>", "5||***|||||", "6|||||||"}));
    EXPECT_TRUE(visto);

    // Closed without a choice: mode 1.
    sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
    plat::ModalDriver chiuso([](plat::Form& f) { f.close(); });
    // Mode 1 is recognised by the dashes before the quantity in the title. value(0) gives an empty
    // text if no row was written, so the comparison fails instead of reading out of range.
    EXPECT_EQ(riporta().value(0).toStdString(), "1||***KIT1           *   ---1|||||");
}

TEST_F(KitTransfer, ModeSevenSpreadsTheKitPrice)
{
    modoCliente("7");
    // The kit's price of 100 is split over three components as 33.33, 33.33 and 33.34: the last
    // one takes the rounding remainder, so the sum stays 100. The title row keeps code and VAT
    // code but no amounts.
    EXPECT_EQ(t(riporta()),
              t(QStringList{"1|KIT1|<**KIT1           *   **>1||||22|", "2||Componente 1|1.00|33.33|33.33|4|",
                            "3||Componente 2|1.00|33.33|33.33|4|", "4||Componente 3|1.00|33.34|33.34|4|<NOSTAMPAFT>",
                            "5||<*>|||||", "6|||||||"}));
    // The link to the order movement is on the title row, which stands for the whole kit.
    EXPECT_EQ(val(QString("SELECT RIFMOVORD FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(nota_)),
              QString::number(mov_));

    sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
    sql("DELETE FROM DISTINT WHERE CODICECOMPONENTE = 'COMP3'");
    // Two components at 60 add up to 120, but the kit is sold at 100, so each is scaled to 100 *
    // 60 / 120 = 50.
    sql("UPDATE DISTINT SET PREZZO = 60 WHERE CODICEARTICOLO = 'KIT1'");
    const QStringList r = riporta();
    EXPECT_EQ(t(r.mid(1, 2)),
              t(QStringList{"2||Componente 1|1.00|50.00|50.00|4|", "3||Componente 2|1.00|50.00|50.00|4|"}));
}

TEST_F(KitTransfer, AnInnerKitIsPricedFromTheOuterKitsBand)
{
    impostazione("DocAbilitaFasce", "1");
    // This price procedure answers 7.5 only for COMP1 in band 3 and 0 otherwise, so a row at 7.50
    // proves which band was asked for.
    sql("ALTER PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10)) RETURNS (PREZZONETTO DECIMAL(15,4)) AS BEGIN "
        "PREZZONETTO = IIF(FASCIA = 3 AND ARTICOLO = 'COMP1', 7.5, 0); SUSPEND; END");
    // The band is written in the outer kit's note. KIT2 contains nothing but KIT1, so the
    // components are reached through the inner kit.
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, TIPOARTICOLO, NOTE) "
        "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'KIT2', 'Kit esterno', 'K', 'Listino <FasciaRiferimento=3>')");
    sql("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE, "
        "DESCRIZIONECOMPONENTE, PREZZO) VALUES ('KIT2', '0', 1, 'KIT1', 1, 'Kit uno', 30)");
    modoCliente("8");
    const qint64 mov = movimentoCliente(ordineCliente("2", QDate(2024, 7, 1)), "KIT2", 2);
    nuovaVista();
    ASSERT_TRUE(elab().RiportaRigaDDTC(QString::number(nota_), sorgente(rigaT("KIT2", 2, 50, mov)), "T"));
    // COMP1 takes 7.50 from band 3, times 2 pieces 15.00. For COMP2 and COMP3 the band gives 0,
    // and they keep a price of 10.00. The inner kit gets no row of its own.
    EXPECT_EQ(t(righe("RIGHEDDT", "CODICEDOCUMENTO", nota_, "QUANTITAINCIFRE")),
              t(QStringList{"1||<**KIT2           *   **>2||||22|", "2|COMP1|Componente 1|2.00|7.50|15.00|4|",
                            "3|COMP2|Componente 2|2.00|10.00|20.00|4|",
                            "4|COMP3|Componente 3|2.00|10.00|20.00|4|<NOSTAMPAFT>", "5||<*>|||||", "6|||||||"}));
}

TEST_F(KitTransfer, TagsThatAreNotWholeNumbersStopTheRow)
{
    modoCliente("x");
    plat::ScriptedMessages msg;
    riporta(1, false);
    // The message names the value, the tag and the customer, so the user can find the note to
    // correct.
    EXPECT_EQ(msg.texts(),
              QStringList{QString::fromUtf8("Il valore \"x\" del tag <TIPO ESPLOSIONE DISTINTA= nelle note "
                                            "del cliente 1000 non è un numero intero")});
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_)), "0");

    // The band of a kit made of one inner kit.
    modoCliente("7");
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, TIPOARTICOLO, NOTE) "
        "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'KIT2', 'Kit esterno', 'K', '<FasciaRiferimento=tre>')");
    sql("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE, "
        "DESCRIZIONECOMPONENTE, PREZZO) VALUES ('KIT2', '0', 1, 'KIT1', 1, 'Kit uno', 30)");
    // Drops the first message so that the next comparison sees only the second failure.
    msg.clear();
    nuovaVista();
    EXPECT_FALSE(elab().RiportaRigaDDTC(QString::number(nota_), sorgente(rigaT("KIT2", 1, 50, mov_)), "T"));
    EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8("Il valore \"tre\" del tag <FasciaRiferimento= nelle note "
                                                         "dell'articolo KIT2 non è un numero intero")});
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_)), "0");
    // The refused row must not close the movement either. COALESCE covers a movement whose
    // QUANTITAEVASA is still null.
    EXPECT_EQ(numero(QString("SELECT COALESCE(QUANTITAEVASA, 0) FROM MOVORD WHERE ID = %1").arg(mov_)), 0);
}

} // namespace
