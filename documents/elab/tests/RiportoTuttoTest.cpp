// A committed order turned into a note as the note editor does it, and the
// whole-order copies on their own: refusals, reference rows, numbering
// after the document's rows, article notes; the party of a document.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiportoTutto.h"

using namespace warf;

namespace
{

// Fixture for the whole-order copies. Expected rows are compared as text,
// number|article|description|order movement, so an empty last field means a row without a movement
// link, and a NULL column reads "<NULL>", distinct from an empty text.
class WholeOrderCopy : public testing_support::ArchivioRiportoTutto
{
protected:
    QString id(qint64 n) { return QString::number(n); }
    QString destinazione(qint64 nota)
    {
        QStringList l;
        for (const char* c : {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"})
            l << colonna("DDT", nota, c);
        return l.join('|');
    }
    // The editor's chain, ended as the editor ends it.
    bool catena(qint64 nota, qint64 ordine)
    {
        TDataModuleVelmoElab& m = elab();
        // The && stops at the first step that refuses. The destination goes first because the
        // costs it writes decide what the transport step may still add.
        const bool ok = m.SettaDestinazione(id(nota), id(ordine), "ORDC", true) &&
                        m.RiportaTuttoDDTC(id(nota), id(ordine), false, false) &&
                        m.PopolaTraspDDT(id(nota), id(ordine), "ORDC") && m.EvadiCompleto(id(ordine), "ORDC");
        // The outcome is settled once for the whole chain, so a refusal in a late step also takes
        // back what earlier steps left pending here. The retaining forms keep the transaction open
        // for further work.
        TTabXForm* ctx = *m.SlotContesto;
        if (ok)
            ctx->IBTransaction1.commitRetaining();
        else
            ctx->IBTransaction1.rollbackRetaining();
        return ok;
    }
};

TEST_F(WholeOrderCopy, EditorChainTurnsACommittedOrderIntoTheNewNote)
{
    const qint64 ordine = ordineImpegnato("consegna <PLANNER> entro le 10, città");
    sql(QString("UPDATE ORDC SET SPESETRASPORTO = 10, SPESEIMBALLO = 2, PESO = 7.5, VETTORE = 'V1' WHERE ID = %1")
            .arg(ordine));
    const QList<qint64> mov = movimentiOrdine(ordine);
    ASSERT_EQ(mov.size(), 2);
    // The local hides the method of the same name from its own initialiser onwards, hence this->.
    // The argument false gives a DDT note, true an incoming DDTCAR one.
    const qint64 nota = this->nota(false);
    nuovaVista();

    plat::ScriptedMessages msg;
    ASSERT_TRUE(catena(nota, ordine)) << msg.texts().join('\n').toStdString();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();

    EXPECT_EQ(destinazione(nota), "Rossi Spa - Magazzino|Via Roma 1|20100|Milano|MI|IT");
    EXPECT_EQ(colonna("DDT", nota, "SPESETRASPORTO"), "10.00");
    EXPECT_EQ(colonna("DDT", nota, "SPESEIMBALLO"), "2.00");
    // The tag is dropped but the blanks on both sides of it stay, which leaves two in a row.
    // Upper-casing reaches the plain letters only: the accented à remains small.
    EXPECT_EQ(colonna("DDT", nota, "NOTE"), "CONSEGNA  ENTRO LE 10, CITTà");
    // The note was empty, so numbering starts at 1 with the reference row, which has neither
    // article nor movement; each product row then carries the ID of the movement it came from.
    EXPECT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota),
              (QStringList{"1||Rif.to a Ordine Numero 0007 del 01/07/2024|",
                           QString("2|ART1|Articolo uno|%1").arg(mov[0]), QString("3|ART2|Articolo due|%1").arg(mov[1])}));
    // The last step of the chain fulfils the order: the two movements end with 2 and 1 fulfilled,
    // and the order is marked as invoiced.
    EXPECT_EQ(numero(QString("SELECT QUANTITAEVASA FROM MOVORD WHERE ID = %1").arg(mov[0])), 2);
    EXPECT_EQ(numero(QString("SELECT QUANTITAEVASA FROM MOVORD WHERE ID = %1").arg(mov[1])), 1);
    EXPECT_EQ(colonna("ORDC", ordine, "FATTURATO"), "1");
    // The costs written by the destination step count as transport data:
    // the order's weight and carrier stay out of the note.
    EXPECT_EQ(colonna("DDT", nota, "PESO"), "<NULL>");
    EXPECT_EQ(colonna("DDT", nota, "VETTORE"), "<NULL>");
}

TEST_F(WholeOrderCopy, OrderAddressedLikeTheNoteLeavesItsDestinationUnwritten)
{
    const qint64 ordine = ordineImpegnato(QString(), false);
    const qint64 nota = this->nota(false);
    nuovaVista();
    plat::ScriptedMessages msg;
    // The chain goes on only after a true result, so this also proves that the destination step
    // succeeds when it has nothing to write.
    ASSERT_TRUE(catena(nota, ordine));
    EXPECT_EQ(destinazione(nota), "<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>");
    EXPECT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota).size(), 3);
}

TEST_F(WholeOrderCopy, OrderWithAMovedMovementIsRefusedWithoutRows)
{
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    rigaOrdine(ordine, 1, "ART1", "Articolo uno", 5, 1);
    movimentoCliente(ordine, "ART1", 5, 0, 2);
    const qint64 nota = this->nota(false);
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(elab().RiportaTuttoDDTC(id(nota), id(ordine), false, false));
    // The number in the message is the order's ID, not its document number. The refusal comes
    // before the reference row too, so the note stays without rows.
    EXPECT_EQ(msg.texts(), QStringList{QString("Impossibile riportare i prodotti dell'ordine %1, alcuni sono già stati "
                                               "evasi o annullati")
                                           .arg(ordine)});
    EXPECT_TRUE(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota).isEmpty());
}

TEST_F(WholeOrderCopy, OrderWithoutCommittedMovementsGetsOnlyItsReferenceRows)
{
    for (const bool escludi : {false, true}) {
        SCOPED_TRACE(escludi);
        // Clears the setting so that neither round depends on what an earlier one stored.
        sql("DELETE FROM TABX WHERE NOME = 'EscludiRifOrdInDDTFT'");
        if (escludi) impostazione("EscludiRifOrdInDDTFT", "1");
        const qint64 ordine = ordineCliente("0008", QDate(2024, 7, 2));
        // The row has no movement behind it, so with the third argument false its product is not
        // copied. That is no refusal: the call returns true without a message.
        rigaOrdine(ordine, 1, "ART1", "Articolo uno", 1, 1);
        const qint64 nota = this->nota(false);
        riga(false, nota, 1, "ART2", "Già presente", 1, 1);
        nuovaVista();
        plat::ScriptedMessages msg;
        EXPECT_TRUE(elab().RiportaTuttoDDTC(id(nota), id(ordine), false, false));
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
        // The row already in the note keeps number 1 and the reference takes 2; with the setting
        // on, nothing is added.
        QStringList attese{"1|ART2|Già presente|"};
        if (!escludi) attese << "2||Rif.to a Ordine Numero 0008 del 02/07/2024|";
        EXPECT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota), attese);
    }
}

TEST_F(WholeOrderCopy, CopiedRowsFollowTheDocumentsOwnRows)
{
    // An invoice of three rows with both reference texts: 4 and 6.
    const qint64 ordine = ordineImpegnato("Grazie\n***Rif. vostro ordine 44");
    const qint64 fatt = fattura();
    // %2 stands twice in the statement and the single arg(i) fills both places.
    for (int i = 1; i <= 3; ++i)
        sql(QString("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, %2, 'Riga %2')").arg(fatt).arg(i));
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().RiportaTuttoFTC(id(fatt), id(ordine), false)) << msg.texts().join('\n').toStdString();
    const QStringList r = righeDoc("RIGHE", "CODICEFATTURA", fatt);
    // Three rows of its own, two references and two articles make 7. After row 3 the references
    // take 4 and 6, number 5 stays unused, and the articles start at 7.
    ASSERT_EQ(r.size(), 7) << r.join('\n').toStdString();
    EXPECT_EQ(r[3], "4||Rif.to a Ordine Numero 0007 del 01/07/2024|");
    EXPECT_TRUE(r[4].startsWith("6||Rif. vostro ordine 44")) << r[4].toStdString();
    EXPECT_TRUE(r[5].startsWith("7|ART1|")) << r[5].toStdString();

    // A supplier order into an incoming note of rows 1 to 4.
    const qint64 ordF = ordineFornitore();
    rigaOrdineFornitore(ordF, 1, "ART1", "F-ART1");
    const qint64 movF = movimentoOrdine(ordF, 1);
    const qint64 carico = nota(true);
    for (int i = 1; i <= 4; ++i) riga(true, carico, i, "ART2", "Presente", 1, 1);
    nuovaVista();
    ASSERT_TRUE(elab().RiportaTuttoDDTF(id(carico), id(ordF), false)) << msg.texts().join('\n').toStdString();
    const QStringList c = righeDoc("RIGHEDDTCAR", "CODICEDOCUMENTO", carico);
    ASSERT_EQ(c.size(), 6) << c.join('\n').toStdString();
    EXPECT_EQ(c[4], "5||Rif.to a Ordine Numero 1 del 01/07/2024|");
    // Fields 0 and 1 are number and article, field 3 is the movement; the description between them
    // is left unchecked.
    EXPECT_EQ(c[5].section('|', 0, 1), "6|ART1");
    EXPECT_EQ(c[5].section('|', 3), QString::number(movF));
}

TEST_F(WholeOrderCopy, ArticleNotesBecomeDescriptiveRows)
{
    impostazione("AbilitaTagRiportoNoteArt", "1");
    impostazione("EscludiRifOrdInDDTFT", "1");
    // The tags match whatever their case, and only the text between them is copied. ART2 has notes
    // without tags and so gets no extra row.
    sql("UPDATE ANAMAG SET NOTE = 'testo <descragg>Parola</DESCRAGG> altro' WHERE CODICE = 'ART1'");
    sql("UPDATE ANAMAG SET NOTE = 'note senza etichette' WHERE CODICE = 'ART2'");
    const qint64 ordine = ordineImpegnato();
    const qint64 nota = this->nota(false);
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().RiportaTuttoDDTC(id(nota), id(ordine), false, true)) << msg.texts().join('\n').toStdString();
    const QStringList r = righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota);
    // With the order reference switched off, the rows are ART1, its note text and ART2. The note
    // row takes a number of its own, pushing ART2 to 3, and has no article or movement.
    ASSERT_EQ(r.size(), 3) << r.join('\n').toStdString();
    EXPECT_EQ(r[1], "2||Parola|");
    EXPECT_EQ(val(QString("SELECT CAST(NOTE AS VARCHAR(40)) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2")
                      .arg(nota)),
              "<DESC. AGG.>");
    EXPECT_TRUE(r[2].startsWith("3|ART2|"));

    // Every row of the order: no note rows.
    const qint64 ordine2 = ordineCliente("0009", QDate(2024, 7, 3));
    // Without a movement this row is copied only because the third argument is true. ART1 still
    // has its tagged notes, so a single row proves that they are ignored in this mode.
    rigaOrdine(ordine2, 1, "ART1", "Articolo uno", 1, 1);
    const qint64 nota2 = this->nota(false);
    nuovaVista();
    ASSERT_TRUE(elab().RiportaTuttoDDTC(id(nota2), id(ordine2), true, true)) << msg.texts().join('\n').toStdString();
    const QStringList r2 = righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota2);
    ASSERT_EQ(r2.size(), 1);
    EXPECT_TRUE(r2[0].startsWith("1|ART1|"));
}

// ---------------------------------------------------------------- party of a document

TEST_F(WholeOrderCopy, PartyAndItsAddressBecomeTheDestination)
{
    // The civic number is put into the SQL as it stands, so the text case brings its own quotes
    // and NULL comes bare. "Via Roma" with 12 becomes "Via Roma, 12", and NULL adds no comma. The
    // apostrophe of the name is stored as an acute accent.
    const struct {
        const char* civico;
        const char* ragsoc;
        const char* attesa;
    } casi[] = {
        {"'12'", "Rossi Spa", "1000|Rossi Spa|Via Roma, 12|10100|Torino|TO|IT"},
        {"NULL", "L'Angolo Srl", "1000|L´Angolo Srl|Via Roma|10100|Torino|TO|IT"},
    };
    const qint64 nota = this->nota(false);
    // Old values are planted so that the test shows them replaced, not just blanks filled in.
    sql(QString("UPDATE DDT SET RAGSOCDEST = 'Vecchia', CAPDEST = '99999' WHERE ID = %1").arg(nota));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ragsoc);
        sql(QString("UPDATE CLIENTI SET RAGSOC = '%1', INDIRIZZO = 'Via Roma', NUMEROCIVICO = %2, CAP = '10100', "
                    "CITTA = 'Torino', PROVINCIA = 'TO', NAZIONE = 'IT' WHERE CODICE = '1000'")
                .arg(QString(c.ragsoc).replace("'", "''"), c.civico));
        nuovaVista();
        plat::ScriptedMessages msg;
        ASSERT_TRUE(elab().ImpostaCliConDDTC(id(nota), "1000"));
        QStringList l{colonna("DDT", nota, "CODICECLIENTE")};
        for (const char* k : {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"})
            l << colonna("DDT", nota, k);
        EXPECT_EQ(l.join('|'), c.attesa);
    }
    // A customer without a country gets an empty text, not NULL.
    sql("UPDATE CLIENTI SET NAZIONE = NULL WHERE CODICE = '1000'");
    nuovaVista();
    ASSERT_TRUE(elab().ImpostaCliConDDTC(id(nota), "1000"));
    EXPECT_EQ(colonna("DDT", nota, "NAZIONEDEST"), "");
}

TEST_F(WholeOrderCopy, EmptyOrUnknownPartyCodeWritesNothing)
{
    const qint64 nota = this->nota(false);
    nuovaVista();
    plat::ScriptedMessages msg;
    // An empty code is refused silently, while an unknown one is reported with the register that
    // was searched. In both cases the note keeps its party.
    EXPECT_FALSE(elab().ImpostaCliConDDTC(id(nota), ""));
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_FALSE(elab().ImpostaCliConDDTC(id(nota), "9999"));
    EXPECT_EQ(msg.texts(), QStringList{"Codice \"9999\" non trovato nell'anagrafica clienti"});
    EXPECT_EQ(colonna("DDT", nota, "CODICECLIENTE"), "1000");
    // The texts pile up across calls, so they are cleared before the supplier's message is
    // compared alone.
    msg.clear();
    const qint64 carico = this->nota(true);
    nuovaVista();
    EXPECT_FALSE(elab().ImpostaFornConDDTF(id(carico), "1000X"));
    EXPECT_EQ(msg.texts(), QStringList{"Codice \"1000X\" non trovato nell'anagrafica fornitori"});
    EXPECT_EQ(colonna("DDTCAR", carico, "CODICEFORNITORE"), "2000");
}

} // namespace
