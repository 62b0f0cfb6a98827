// What a note or invoice made from a customer order takes from it: the
// reference rows, the agent, the exemption VAT code; and the split of a
// text into rows.
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"

namespace {

// These tests fix what a document made from a customer order takes over. A case writes an order,
// and for the agent a note, with the fixture's helpers, calls one method of elab() and compares
// the returned text or the stored column. The archive and its settings are the shared state. When
// a test changes them between two calls it runs nuovaVista() before calling again, so that the
// next call works on the new data.
class OrderReferences : public testing_support::ArchivioElab {};

TEST_F(OrderReferences, ReferenceRowFromTheLineTemplate)
{
    const QString id = QString::number(ordineCliente("15", QDate(2021, 5, 3)));
    QString riga;
    // NUMERODOC and DATADOC in the line's text stand for the order's number and date, and the date
    // comes out day first: 3 May 2021 gives 03/05/2021.
    elab().ComponiRigaRifOrd(id, riga);
    EXPECT_EQ(riga, "Rif.to a Ordine Numero 15 del 03/05/2021");

    sql("UPDATE LINEE SET RIFINDOCDEST = 'NUMERODOC' WHERE NOME = 'OCE'");
    nuovaVista();
    elab().ComponiRigaRifOrd(id, riga);
    EXPECT_EQ(riga, "15");
    // A placeholder may occur more than once, and both occurrences of NUMERODOC become 15.
    sql("UPDATE LINEE SET RIFINDOCDEST = 'Vs. ordine NUMERODOC (NUMERODOC) del DATADOC' WHERE NOME = 'OCE'");
    nuovaVista();
    elab().ComponiRigaRifOrd(id, riga);
    EXPECT_EQ(riga, "Vs. ordine 15 (15) del 03/05/2021");

    // The line still holds the "Vs. ordine" text here, so the result shows that an order that is
    // not found gets the standard wording and not the line's own.
    elab().ComponiRigaRifOrd("999", riga);  // no such order: the placeholders go
    EXPECT_EQ(riga, "Rif.to a Ordine Numero  del ");

    // With this setting on, even an existing order gives no row; the text left in riga by the
    // previous call must be emptied, not kept.
    impostazione("EscludiRifOrdInDDTFT", "1");
    nuovaVista();
    elab().ComponiRigaRifOrd(id, riga);
    EXPECT_EQ(riga, "");
}

TEST_F(OrderReferences, CustomersOwnReferenceFromTheOrderNotes)
{
    struct Caso {
        QString note, rif;
    };
    // The asterisks mark the tag and are dropped; what follows them up to the line end is the
    // reference. "Rif." without the asterisks does not count.
    const Caso casi[] = {
        {"Consegna\r\n***Rif. Vs ord. 88\r\nGrazie", "Rif. Vs ord. 88"},
        {"Consegna\r\n***Rif. 12", "Rif. 12"},            // up to the end of the notes
        {"***Rif. A\r\n***Rif. B", "Rif. A"},             // the first tag
        {"Consegna\n***Rif. 7\nGrazie", "Rif. 7"},        // a note typed with bare line feeds
        {"Consegna\r\nRif. 5", ""},                       // no tag
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.note.toStdString());
        const QString id = QString::number(ordineCliente("1", QDate(2024, 7, 1), QString(), c.note));
        // The starting "x" makes the case without a tag fail if the method leaves its output
        // untouched instead of emptying it.
        QString rif = "x";
        nuovaVista();
        elab().RiportaRifVsOrdine(id, rif);
        EXPECT_EQ(rif, c.rif);
    }

    // These notes gave a reference in the loop above, so an empty result here can come only from
    // the line's switch.
    const QString id = QString::number(ordineCliente("2", QDate(2024, 7, 1), QString(), casi[0].note));
    sql("UPDATE LINEE SET ABILITARIFVSORDINE = '0' WHERE NOME = 'OCE'");
    nuovaVista();
    QString rif = "x";
    elab().RiportaRifVsOrdine(id, rif);
    EXPECT_EQ(rif, "");
    elab().RiportaRifVsOrdine("non un numero", rif);
    EXPECT_EQ(rif, "");
}

// Adds a way to see whether an operation commits: modificaInSospeso() leaves a change open on the
// main transaction, and scritto() later tells whether it went through.
class NoteAgent : public testing_support::ArchivioElab {
protected:
    // A pending change of the caller on the main transaction, which only a
    // commit of the operation makes visible to other attachments.
    void modificaInSospeso(qint64 nota)
    {
        // SlotContesto points to the cell that holds the context, hence the extra dereference.
        warf::TTabXForm* ctx = *elab().SlotContesto;
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        s.setSql(QStringLiteral("UPDATE DDT SET NDOCUMENTO = '99' WHERE ID = %1").arg(nota));
        s.execQuery();
    }
    // Reads through val(), which sees the pending number 99 once the main transaction is
    // committed.
    bool scritto(qint64 nota) { return val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(nota)) == "99"; }
};

TEST_F(NoteAgent, TakenFromTheOrderOrItsCustomerWithAWarning)
{
    // Agent 6 must exist, because the message about a replaced agent quotes the old one by name.
    sql("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('6', 'Neri')");
    const QString attenzione =
        "Attenzione: In base alle impostazioni avrei dovuto assegnare al DDT l'agente impostato su testata ordine o sul "
        "cliente collegato. In entrambe i casi ho trovato un valore nullo o non valido. Non verrà pertanto effettuata "
        "nessuna valorizzazione integrativa";
    struct Caso {
        const char* agenteNota;
        const char* agenteOrdine;
        const char* agenteCliente;
        QString messaggio;   // empty: none
        const char* risultato;
        // Whether the call commits the main transaction, and with it the caller's pending change.
        bool scrive;
    };
    // The order's agent comes first, then the customer's; 9 and 77 count as not valid. With 6 on
    // the note, 9 on the order and none on the customer, nothing usable is found, so the note
    // keeps 6 and nothing is committed. The same holds when the agent found is already on the
    // note, but then there is no message.
    const Caso casi[] = {
        {"", "9", "4",
         "Sto assegnando al DDT l'agente \"Bianchi\" preso dall'anagrafica cliente (agente testata ordine con valore "
         "nullo o non valido). Sul DDT ho trovato un agente con valore nullo o non valido",
         "4", true},
        {"0", "5", "4",
         "Sto assegnando al DDT l'agente \"Verdi\" preso dalla testata ordine. Sul DDT ho trovato un agente con valore "
         "nullo o non valido",
         "5", true},
        {"6", "5", "4",
         "Sto assegnando al DDT l'agente \"Verdi\" preso dalla testata ordine diverso dall'agente \"Neri\" "
         "precedentemente assegnato",
         "5", true},
        {"6", "", "4",
         "In base alle impostazioni avrei dovuto assegnare al DDT l'agente impostato su testata ordine. Ho trovato un "
         "valore nullo o non valido. Quindi assegno agente \"Bianchi\" preso dall'anagrafica cliente",
         "4", true},
        {"4", "", "4", "", "4", false},   // the note already has it
        {"5", "5", "4", "", "5", false},
        {"", "", "77", attenzione, "", false},
        {"6", "9", "", attenzione, "6", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(c.agenteNota, c.agenteOrdine, c.agenteCliente).toStdString());
        // A customer without an agent gets NULL, not an empty string.
        sql(QStringLiteral("UPDATE CLIENTI SET AGENTE = %1 WHERE CODICE = '1000'")
                .arg(*c.agenteCliente ? QStringLiteral("'%1'").arg(c.agenteCliente) : QStringLiteral("NULL")));
        const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1), c.agenteOrdine);
        // The new variable hides the fixture's method of the same name even in its own
        // initialiser, so the call needs this->.
        const qint64 nota = this->nota(false);
        if (*c.agenteNota) sql(QStringLiteral("UPDATE DDT SET AGENTE = '%1' WHERE ID = %2").arg(c.agenteNota).arg(nota));
        nuovaVista();
        modificaInSospeso(nota);

        plat::ScriptedMessages messaggi;
        // The answer is true even when no agent could be assigned; false is kept for a failed
        // update.
        EXPECT_TRUE(elab().SettaAgeDdtDaOrdC(QString::number(ordine), QString::number(nota)));
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.shown().empty());
        } else {
            ASSERT_EQ(messaggi.shown().size(), 1u);
            EXPECT_EQ(messaggi.shown()[0].text, c.messaggio);
            EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Warning);
        }
        // Has to be read before the commit that follows, which would make the pending change
        // visible in every case.
        EXPECT_EQ(scritto(nota), c.scrive);
        (*elab().SlotContesto)->IBTransaction1.commitRetaining();
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(AGENTE, '') FROM DDT WHERE ID = %1").arg(nota)), c.risultato);
    }
}

TEST_F(NoteAgent, AFailedUpdateAnswersFalse)
{
    sql("CREATE EXCEPTION E_PROVA 'agente rifiutato'");
    // The trigger refuses agent 4 alone, so that the assignment itself fails while other updates
    // of the note still pass.
    sql("CREATE TRIGGER T_PROVA FOR DDT BEFORE UPDATE AS BEGIN IF (NEW.AGENTE = '4') THEN EXCEPTION E_PROVA; END");
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    const qint64 nota = this->nota(false);
    elab();
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().SettaAgeDdtDaOrdC(QString::number(ordine), QString::number(nota)));
    ASSERT_EQ(messaggi.shown().size(), 2u);
    // The failure is the second message and carries the text of the database exception after its
    // heading.
    EXPECT_TRUE(messaggi.shown()[1].text.startsWith("Assegnazione agente fallita:\r"));
    EXPECT_TRUE(messaggi.shown()[1].text.contains("agente rifiutato"));
    EXPECT_EQ(messaggi.shown()[1].type, plat::MsgType::Error);
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(AGENTE, '') FROM DDT WHERE ID = %1").arg(nota)), "");
}

TEST_F(OrderReferences, ExemptionCodeForRowsWithQuantityAndNoCode)
{
    const qint64 ordine = ordineCliente("1", QDate(2024, 7, 1));
    // Row 1 alone has a positive quantity and no VAT code. Row 2 has quantity 0, row 3 already has
    // code 22 and row 4 has a negative quantity, so these three must stay as they are.
    rigaOrdine(ordine, 1, "ART1", "ART1", 2, 1, 0);
    rigaOrdine(ordine, 2, "ART2", "ART2", 0, 1, 0);
    rigaOrdine(ordine, 3, "ART2", "ART2", 3, 1, 22);
    rigaOrdine(ordine, 4, "ART1", "ART1", -1, 1, 0);
    // A second order with a row that would qualify shows that the change stays within the order
    // passed.
    const qint64 altro = ordineCliente("2", QDate(2024, 7, 1));
    rigaOrdine(altro, 1, "ART1", "ART1", 2, 1, 0);

    try {
        elab().EsDocPiuRecente_CheckCodIVA(QString::number(ordine));
        ADD_FAILURE() << "no exception without the setting";
    } catch (const warf::ErroreDocumento& e) {
        EXPECT_EQ(e.text(), "Codice IVA esenzione non configurato (nella pagina 1 delle inizializzazioni documenti)");
    }

    impostazione("CodiceIVAEsenzione", "8");
    nuovaVista();
    elab().EsDocPiuRecente_CheckCodIVA(QString::number(ordine));
    // LIST skips NULL, so without COALESCE a row with no code would vanish and the others would
    // shift; the inner ORDER BY gives the row order.
    const QString righe = QStringLiteral("SELECT LIST(COALESCE(CODIVA, 0), ',') FROM (SELECT CODIVA FROM RIGHEORDC "
                                         "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)");
    EXPECT_EQ(val(righe.arg(ordine)), "8,0,22,0");
    EXPECT_EQ(val(righe.arg(altro)), "0");
}

TEST_F(OrderReferences, TextSplitIntoRowsOfFiftyCharacters)
{
    QString lungo;
    // Twenty words of 6 characters and 19 blanks make 139. Cut to 120, the text keeps 17 whole
    // words and the first letter of the next, so it does not end in a blank.
    for (int i = 0; i < 20; ++i) lungo += (i ? " " : "") + QStringLiteral("parol%1").arg(i % 10);
    ASSERT_EQ(lungo.size(), 139);
    lungo.truncate(120);
    struct Caso {
        QString testo;
        QStringList righe;
    };
    const Caso casi[] = {
        {"uno\r\ndue\r\ntre", {"uno", "due", "tre"}},
        {"uno\r\ndue\r\n", {"uno", "due", ""}},
        {"uno\r\n\r\ntre", {"uno", "", "tre"}},
        {"uno\rdue", {"uno", "due"}},
        {"uno\ndue", {"unodue"}},  // a lone line feed is dropped
        {"", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        // The old entry must be gone afterwards: the method replaces the list and does not append
        // to it.
        QStringList righe{"vecchia"};
        elab().DividiTesto(c.testo, 50, righe);
        EXPECT_EQ(righe, c.righe);
    }

    QStringList righe;
    elab().DividiTesto(lungo, 50, righe);
    // Two rows of 50 and the blank between them cover 101 characters, so 120 need at least three
    // rows. Seven words take 48 characters and an eighth would make 55.
    ASSERT_GE(righe.size(), 3);
    for (const QString& r : righe) {
        EXPECT_LE(r.size(), 50);
        EXPECT_FALSE(r.startsWith(' ') || r.endsWith(' '));
    }
    EXPECT_EQ(righe.join(' '), lungo);  // cut at blanks only
}

} // namespace
