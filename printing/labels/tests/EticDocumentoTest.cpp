// The document labels' data: the kinds as the window shows them, the first
// label count of each row, the document field checks, and which rows reach
// the queue.
#include <gtest/gtest.h>

#include "printing/labels/EticDocumento.h"
#include "printing/notes/tests/StampaDDTProva.h"

using namespace warf;

// EXPECT_STREQ compares the characters of the captions; EXPECT_EQ on two const char pointers would
// compare their addresses. The trailing blank of each caption is part of what is checked.
TEST(EticDocumento, KindsTellCaptionTypeBoxAndDeliveryDate)
{
    struct Caso {
        DocEtic tipo;
        const char *didascalia, *tipoDoc, *gruppo;
        bool consegna;
    };
    const Caso casi[] = {
        {DocEtic::DDT, "Stampa etichette DDT - Utente: ", "DDT", "Documento fornitore", false},
        {DocEtic::DDTCarico, "Stampa etichette DDT carico - Utente: ", "DDT CAR.", "Documento fornitore", false},
        {DocEtic::OrdC, "Stampa etichette ordine cliente - Utente: ", "ORD. CLI.", "Documento", true},
        {DocEtic::OrdF, "Stampa etichette ordine fornitore - Utente: ", "ORD. FOR.", "Documento fornitore", true},
    };
    for (const Caso& c : casi) {
        const TipoDocEtic& t = TipoEticDoc(c.tipo);
        EXPECT_STREQ(t.didascalia, c.didascalia);
        EXPECT_STREQ(t.tipoDoc, c.tipoDoc);
        EXPECT_STREQ(t.gruppo, c.gruppo);
        EXPECT_EQ(t.dataConsegna, c.consegna) << c.tipoDoc;
    }
}

// The fields are checked in the order type, document date, number, delivery date, and the first
// wrong one decides both the field and the message. The first case has all of them wrong and still
// reports the type.
TEST(EticDocumento, FieldChecksStopAtTheFirstWrongFieldInOrder)
{
    struct Caso {
        const char *tipo, *data, *numero, *consegna;
        CampoEtic campo;
        const char* messaggio;
    };
    // A single blank counts as a missing date, while 30/02/2025 is a date that does not exist and
    // takes the other message. 29/02/2024 passes because 2024 is a leap year. The delivery date
    // may be empty but is checked once given, and the type needs only some text, as "X" shows.
    const Caso casi[] = {
        {"", "", "", "32/01", CampoEtic::TipoDoc, "Attenzione: indicare il tipo documento del fornitore"},
        {"DDT", " ", "", "", CampoEtic::DataDoc, "Attenzione: indicare la data documento del fornitore"},
        {"DDT", "30/02/2025", "", "", CampoEtic::DataDoc, "Attenzione: inserire una data documento del fornitore valida"},
        {"DDT", "28/02/2025", "", "x", CampoEtic::NumeroDoc, "Attenzione: indicare il numero documento del fornitore"},
        {"DDT", "28/02/2025", "12", "32/01", CampoEtic::DataConsegna, "Attenzione: inserire una data consegna valida"},
        {"DDT", "28/02/2025", "12", "", CampoEtic::Nessuno, ""},
        {"X", "29/02/2024", "12", "01/03/2025", CampoEtic::Nessuno, ""},
    };
    for (const Caso& c : casi) {
        const ControlloEtic r = ControllaDocumentoEtic(QString::fromUtf8(c.tipo), QString::fromUtf8(c.data),
                                                       QString::fromUtf8(c.numero), QString::fromUtf8(c.consegna));
        EXPECT_EQ(r.campo, c.campo) << c.data << " " << c.consegna;
        EXPECT_EQ(r.messaggio, QString::fromUtf8(c.messaggio));
    }
}

// A count of 0.01 or a negative one keeps a row out of the queue, 0.03 lets it in. Repeats vary
// when rows sharing a codiceRiga differ in another value, here the seriale.
TEST(EticDocumento, RowsAboveAHundredthAreQueuedAndVaryingRepeatsAreSeen)
{
    EXPECT_FALSE(EtichettaDaAccodare(0.01));
    EXPECT_TRUE(EtichettaDaAccodare(0.03));
    EXPECT_FALSE(EtichettaDaAccodare(-2));
    std::vector<RigaEticDoc> righe(3);
    righe[0].codiceRiga = righe[1].codiceRiga = righe[2].codiceRiga = QStringLiteral("A");
    EXPECT_FALSE(RipetizioniVariate(righe));
    righe[2].seriale = QStringLiteral("L2");
    EXPECT_TRUE(RipetizioniVariate(righe));
    // Moved to code B, the row with the different seriale repeats nothing any more, and the two
    // rows left under A are alike.
    righe[2].codiceRiga = QStringLiteral("B");
    EXPECT_FALSE(RipetizioniVariate(righe));
}

// The fixture has a name of its own because GoogleTest does not allow TEST and TEST_F in one
// suite.
class EticDocumentoArchivio : public testing_support::StampaDDTProva {};

// One note holds the four cases: a row tied to an order movement, a row whose article is not
// found, a row without movement and a row of text alone.
TEST_F(EticDocumentoArchivio, NoteRowsStartAtWhatTheirOrderMovementDelivered)
{
    const qint64 id = nota(false, QStringLiteral("77"), QDate(2025, 3, 4));
    sql(QStringLiteral("UPDATE DDT SET CODICEFORNITORE = '2000' WHERE ID = %1").arg(id));
    sql(QStringLiteral("INSERT INTO MOVORD (ID, QUANTITAEVASA) VALUES (900, 4)"));
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Da ordine"), 6, 1);
    riga(false, id, 2, QStringLiteral("NONCE"), QStringLiteral("Senza articolo"), 3, 1);
    riga(false, id, 3, QStringLiteral("ART1"), QStringLiteral("Senza ordine"), 2, 1);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 900 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 4, 'Testo')").arg(id));
    warf::TTabXForm* c = *slot();
    const DocumentoEtic d = LeggiDocumentoEtic(&c->IBDatabase1, &c->IBTransaction1, DocEtic::DDT, QString::number(id), false);
    EXPECT_EQ(d.dataDoc, QStringLiteral("04/03/2025"));
    EXPECT_EQ(d.nDoc, QStringLiteral("77"));
    EXPECT_EQ(d.codFor, QStringLiteral("2000"));
    // The fourth row, with a description but no article and no quantity, is left out of the list.
    ASSERT_EQ(d.righe.size(), 3u);
    EXPECT_EQ(d.righe[0].qtaDoc, 6);
    // The note says 6 and movement 900 delivered 4, so the label count starts at 4 while qtaDoc
    // keeps the 6. Without a movement it starts at 0, as the third row shows.
    EXPECT_EQ(d.righe[0].qtaStampa, 4);
    EXPECT_GT(d.righe[0].id, 0);
    EXPECT_EQ(d.righe[1].id, 0);
    EXPECT_TRUE(d.righe[1].codice.isEmpty());
    EXPECT_EQ(d.righe[2].qtaStampa, 0);
    // The document's ID is passed as text; one that is not a plain number throws and does not come
    // back as an empty document.
    EXPECT_THROW(LeggiDocumentoEtic(&c->IBDatabase1, &c->IBTransaction1, DocEtic::DDT, QStringLiteral("1 OR 1=1"), false),
                 std::invalid_argument);
}

TEST_F(EticDocumentoArchivio, CustomerOrderRowsStartAtTheirQuantityWithTheirWordings)
{
    const qint64 id = ordine();
    sql(QStringLiteral("UPDATE ORDC SET DATACONSEGNA = '2025-05-06' WHERE ID = %1").arg(id));
    rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 5, 1, 22, QStringLiteral("L1"));
    sql(QStringLiteral("UPDATE RIGHEORDC SET UBICAZIONE = 'R-9', CODICECARTONE = '12' WHERE CODICEDOCUMENTO = %1").arg(id));
    warf::TTabXForm* c = *slot();
    const DocumentoEtic d = LeggiDocumentoEtic(&c->IBDatabase1, &c->IBTransaction1, DocEtic::OrdC, QString::number(id), true);
    EXPECT_EQ(d.dataConsegna, QStringLiteral("06/05/2025"));
    EXPECT_TRUE(d.codFor.isEmpty());
    ASSERT_EQ(d.righe.size(), 1u);
    EXPECT_EQ(d.righe[0].qtaStampa, 5);
    // The three wordings are joined so that one comparison covers them: R-9, then 12, then L1.
    EXPECT_EQ(d.righe[0].ubicazione + d.righe[0].codiceCartone + d.righe[0].seriale, QStringLiteral("R-912L1"));
}
