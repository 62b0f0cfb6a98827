// A note brought in line with the order it is made from: destination and
// its refusal, payment warning, costs and their question, notes, exemption
// data; the check without writing; transport data; the order completed;
// table names only from the accepted ones.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiportoTutto.h"

using namespace warf;

namespace
{

// These tests bring a note or an invoice in line with an order and check both the columns written
// and the exact messages shown. SetUp() gives every test an outgoing note and a customer order
// with one row of goods; the tests then shape both by SQL. After such changes nuovaVista() must
// run before the next operation, which setta() does by itself. ScriptedMessages collects the
// messages and supplies the answers, and it keeps old messages until clear(). The transport and
// completion methods leave their changes open, so those tests commit IBTransaction1 before reading
// the result.
class NoteFromOrder : public testing_support::ArchivioRiportoTutto
{
protected:
    qint64 nota_ = 0, ordine_ = 0;
    void SetUp() override
    {
        // The base class goes first, because the helpers called next write into the archive it
        // prepares.
        ArchivioRiportoTutto::SetUp();
        nota_ = nota(false);
        ordine_ = ordineCliente("0011", QDate(2024, 7, 1));
        rigaOrdine(ordine_, 1, "ART1", "Articolo uno", 2, 10);
    }
    QString n() { return QString::number(nota_); }
    QString o() { return QString::number(ordine_); }
    // Runs the operation on the fixture's own note and customer order; nuovaVista() comes first so
    // that a test can change rows by SQL and call this straight away.
    bool setta(bool integraSpese = true)
    {
        nuovaVista();
        return elab().SettaDestinazione(n(), o(), "ORDC", integraSpese);
    }
};

TEST_F(NoteFromOrder, NoteHoldingGoodsKeepsItsOtherDestination)
{
    // A row with an article and a quantity makes the note hold goods, and its destination can then
    // no longer be replaced.
    riga(false, nota_, 1, "ART2", "Merce", 1, 1);
    // Matches the order's destination except for city and province, so exactly these two appear in
    // the list of differences.
    sql(QString("UPDATE DDT SET RAGSOCDEST = 'Rossi Spa - Magazzino', INDIRIZZODEST = 'Via Roma 1', CAPDEST = '20100', "
                "CITTADEST = 'Torino', PROVINCIADEST = 'TO', NAZIONEDEST = 'IT', NOTE = 'mia' WHERE ID = %1")
            .arg(nota_));
    // Notes and costs on the order show whether a refused call still carries anything over.
    sql(QString("UPDATE ORDC SET NOTE = 'altro', SPESETRASPORTO = 3 WHERE ID = %1").arg(ordine_));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(setta());
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    EXPECT_EQ(msg.texts()[0], "Impossibile procedere, i dati di destinazione del DDT corrente sono diversi rispetto a "
                              "quelli dell'ordine da riportare. Creare un nuovo DDT!\r\n"
                              "Differenze rilevate:\n"
                              "Città:\r\tOrd. = \"Milano\"\r\tDDT = \"Torino\"\r\r"
                              "Provincia:\r\tOrd. = \"MI\"\r\tDDT = \"TO\"\r\r");
    // The refusal comes before any writing: destination, notes and costs are all as they were.
    EXPECT_EQ(colonna("DDT", nota_, "CITTADEST"), "Torino");
    EXPECT_EQ(colonna("DDT", nota_, "NOTE"), "mia");
    EXPECT_EQ(colonna("DDT", nota_, "SPESETRASPORTO"), "<NULL>");

    // A text row alone is no goods: the order's destination is written.
    sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
    sql(QString("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Solo testo')").arg(nota_));
    msg.clear();
    EXPECT_TRUE(setta()) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(colonna("DDT", nota_, "CITTADEST"), "Milano");
    // The order's notes are added after the note's own text, with a carriage return between. The
    // order's part is upper-cased, while "mia" keeps its case.
    EXPECT_EQ(colonna("DDT", nota_, "NOTE"), "mia\rALTRO");
}

TEST_F(NoteFromOrder, PaymentDifferencesOfANoteWithGoodsAreOnlyWarned)
{
    riga(false, nota_, 1, "ART2", "Merce", 1, 1);
    // A second row of goods must not produce a second warning.
    riga(false, nota_, 2, "ART2", "Merce", 1, 1);
    // The destination equals the order's, so the refusal does not apply and payment data are left
    // as the one difference.
    sql(QString("UPDATE DDT SET RAGSOCDEST = 'Rossi Spa - Magazzino', INDIRIZZODEST = 'Via Roma 1', CAPDEST = '20100', "
                "CITTADEST = 'Milano', PROVINCIADEST = 'MI', NAZIONEDEST = 'IT', CODICEPAGAMENTO = '2', "
                "CODICEBANCAABI = '03069', BANCA = NULL WHERE ID = %1")
            .arg(nota_));
    // The message lists only fields filled on both sides with different values: the bank is empty
    // on the note and the account is empty on the order, so neither is named.
    sql(QString("UPDATE ORDC SET CODICEPAGAMENTO = '1', CODICEBANCAABI = '05034', BANCA = 'Banca d''Italia', "
                "NCONTOCORRENTE = '' WHERE ID = %1")
            .arg(ordine_));
    plat::ScriptedMessages msg;
    EXPECT_TRUE(setta());
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(msg.texts()[0], "Attenzione: sono state rilevate delle differenze tra i dati dell'ordine ed i dati del "
                              "DDT.\r\nPagamento:\r\tOrd. = \"1\"\r\tDDT = \"2\"\r\r"
                              "ABI:\r\tOrd. = \"05034\"\r\tDDT = \"03069\"\r\r");
    // The note's own payment stays; an empty bank takes the order's.
    EXPECT_EQ(colonna("DDT", nota_, "CODICEPAGAMENTO"), "2");
    // The apostrophe of the order's bank name is stored as an acute accent.
    EXPECT_EQ(colonna("DDT", nota_, "BANCA"), "Banca d´Italia");
}

TEST_F(NoteFromOrder, OrderCostsAreWrittenOrAddedAfterTheQuestion)
{
    // Costs are given as SQL text, so NULL and 0 can be told apart. One cost already on the note
    // is enough for the question, and the answer covers both: with 5 and 0 on the note, Yes gives
    // 5 + 10 = 15 and 0 + 2 = 2, while No leaves 5 and 0. Amounts of 0.001 come to nothing at two
    // decimals, and the note keeps NULL instead of getting 0.00.
    const struct {
        const char *ordTrasp, *ordImb, *notaTrasp, *notaImb;
        int risposta; // 0: no question expected
        const char *attTrasp, *attImb;
    } casi[] = {
        {"10", "2", "NULL", "NULL", 0, "10.00", "2.00"},
        {"10", "2", "0", "0", 0, "10.00", "2.00"},
        {"10", "2", "5", "0", plat::mrYes, "15.00", "2.00"},
        {"10", "2", "5", "0", plat::mrNo, "5.00", "0.00"},
        {"0.001", "0.001", "NULL", "NULL", 0, "<NULL>", "<NULL>"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(QString("%1/%2 on %3/%4 answer %5").arg(c.ordTrasp, c.ordImb, c.notaTrasp, c.notaImb).arg(c.risposta).toStdString());
        sql(QString("UPDATE ORDC SET SPESETRASPORTO = %1, SPESEIMBALLO = %2 WHERE ID = %3")
                .arg(c.ordTrasp, c.ordImb)
                .arg(ordine_));
        // The same note serves all cases, so its costs are set again each time and nothing is left
        // from the case before.
        sql(QString("UPDATE DDT SET SPESETRASPORTO = %1, SPESEIMBALLO = %2 WHERE ID = %3")
                .arg(c.notaTrasp, c.notaImb)
                .arg(nota_));
        plat::ScriptedMessages msg;
        // The answer has to be queued before the call, which asks while it runs.
        if (c.risposta) msg.answer(c.risposta);
        EXPECT_TRUE(setta());
        if (c.risposta) {
            ASSERT_EQ(msg.shown().size(), 1u);
            EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Confirmation);
            EXPECT_EQ(msg.texts()[0], "Integro le spese trasporto e le spese imballo già presenti con quelle "
                                      "dell'ordine corrente?");
        } else {
            EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
        }
        EXPECT_EQ(colonna("DDT", nota_, "SPESETRASPORTO"), c.attTrasp);
        EXPECT_EQ(colonna("DDT", nota_, "SPESEIMBALLO"), c.attImb);
    }
}

TEST_F(NoteFromOrder, OrderNotesArriveUpperCasedUnlessTheLineRefusesThem)
{
    sql(QString("UPDATE ORDC SET NOTE = 'consegna <PLANNER> entro le 10, città' WHERE ID = %1").arg(ordine_));
    plat::ScriptedMessages msg;
    ASSERT_TRUE(setta());
    // The <PLANNER> mark is cut out and the blanks on both sides of it stay, hence two in a row.
    // The accented letter is not upper-cased.
    EXPECT_EQ(colonna("DDT", nota_, "NOTE"), "CONSEGNA  ENTRO LE 10, CITTà");

    // Emptied first, as the text from the call above would otherwise still be there.
    sql(QString("UPDATE DDT SET NOTE = NULL WHERE ID = %1").arg(nota_));
    // The switch is read from the note's line, DDT1, not from the order's; the call still succeeds
    // and just leaves the notes out.
    sql("UPDATE LINEE SET DISABILITARIPNOTEDAORDADDT = '1' WHERE NOME = 'DDT1'");
    ASSERT_TRUE(setta());
    EXPECT_EQ(colonna("DDT", nota_, "NOTE"), "<NULL>");
}

TEST_F(NoteFromOrder, OtherExemptionDataNeedTheSettingAndAYes)
{
    // The code that the order's rows receive once the question is answered with Yes.
    impostazione("CodiceIVAEsenzione", "8");
    sql(QString("UPDATE DDT SET GENERARENOTEESENZIONE = '1' WHERE ID = %1").arg(nota_));
    sql(QString("UPDATE ORDC SET GENERARENOTEESENZIONE = '0' WHERE ID = %1").arg(ordine_));
    // Neither of these rows has a VAT code, but one has a positive quantity and the other a
    // negative one.
    rigaOrdine(ordine_, 2, "ART2", "Senza IVA", 1, 5, 0);
    rigaOrdine(ordine_, 3, "ART2", "Reso", -1, 5, 0);
    const QString lista = "Differenze rilevate:\nGenera note esenzione:\r\tOrd. = \"No\"\r\tDDT = \"Si\"";
    // Shows a missing code as <NULL>, so that a row left alone can be told from one that was given
    // a code.
    auto codIva = [&](int nriga) {
        return val(QString("SELECT COALESCE(CODIVA, '<NULL>') FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")
                       .arg(ordine_)
                       .arg(nriga));
    };
    {
        plat::ScriptedMessages msg;
        // Without the EsDocPiuRecente setting different exemption data are refused outright, even
        // though this note has no goods yet.
        EXPECT_FALSE(setta());
        EXPECT_EQ(msg.texts(), QStringList{"Impossibile procedere, i dati di esenzione del DDT corrente sono diversi "
                                           "rispetto a quelli dell'ordine da riportare. Creare un nuovo DDT!\r\n" +
                                           lista});
        EXPECT_EQ(colonna("DDT", nota_, "CITTADEST"), "<NULL>");
    }
    // From here on the same difference leads to a question instead of a refusal.
    impostazione("EsDocPiuRecente", "1");
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrNo);
        EXPECT_FALSE(setta());
        // Answering No stops before the order's rows are touched, so row 2 still has no code.
        EXPECT_EQ(codIva(2), "<NULL>");
    }
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    EXPECT_TRUE(setta()) << msg.texts().join('\n').toStdString();
    ASSERT_FALSE(msg.shown().empty());
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(msg.texts()[0], "Attenzione: i dati di esenzione del DDT corrente sono diversi rispetto a quelli "
                              "dell'ordine da riportare.\r\n" +
                                  lista + "\r\r\nProcedere lo stesso?");
    // Row 1 keeps its 22, row 2 had no code and gets 8, and row 3 stays without one because its
    // quantity is negative.
    EXPECT_EQ(codIva(1), "22");
    EXPECT_EQ(codIva(2), "8");
    EXPECT_EQ(codIva(3), "<NULL>");
    EXPECT_EQ(colonna("DDT", nota_, "GENERARENOTEESENZIONE"), "1") << "the note's own exemption stays";
    EXPECT_EQ(colonna("DDT", nota_, "CITTADEST"), "Milano");
}

TEST_F(NoteFromOrder, IncomingNoteTakesTheSupplierOrdersData)
{
    // The incoming note lives in DDTCAR and its order in ORDF. setta() is of no use here, being
    // tied to the fixture's own note and to ORDC.
    const qint64 carico = nota(true);
    const qint64 ordF = ordineFornitore();
    sql(QString("UPDATE ORDF SET NOTE = 'ritiro al mattino', SPESETRASPORTO = 6, RAGSOCDEST = 'Nostro deposito' "
                "WHERE ID = %1")
            .arg(ordF));
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().SettaDestinazione(QString::number(carico), QString::number(ordF), "ORDF", true))
        << msg.texts().join('\n').toStdString();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(colonna("DDTCAR", carico, "RAGSOCDEST"), "Nostro deposito");
    EXPECT_EQ(colonna("DDTCAR", carico, "SPESETRASPORTO"), "6.00");
    // Notes of a supplier order are upper-cased in the same way as those of a customer order.
    EXPECT_EQ(colonna("DDTCAR", carico, "NOTE"), "RITIRO AL MATTINO");
}

TEST_F(NoteFromOrder, OrderWithoutDestinationBringsTheCustomersOwnAddress)
{
    // All six destination fields are emptied, which makes the customer's own address the source.
    sql(QString("UPDATE ORDC SET RAGSOCDEST = NULL, INDIRIZZODEST = NULL, CAPDEST = NULL, CITTADEST = NULL, "
                "PROVINCIADEST = NULL, NAZIONEDEST = NULL WHERE ID = %1")
            .arg(ordine_));
    sql("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma', NUMEROCIVICO = '12', CAP = '10100', CITTA = 'Torino', "
        "PROVINCIA = 'TO', NAZIONE = NULL WHERE CODICE = '1000'");
    // A note addressed to the street without its number: the write compares
    // with the number, the check without it.
    sql(QString("UPDATE DDT SET RAGSOCDEST = 'Rossi Spa', INDIRIZZODEST = 'Via Roma', CAPDEST = '10100', "
                "CITTADEST = 'Torino', PROVINCIADEST = 'TO' WHERE ID = %1")
            .arg(nota_));
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_TRUE(elab().VerificaDestinazione(n(), o(), "ORDC"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    // The note holds no goods, so the different street is overwritten and not refused.
    ASSERT_TRUE(setta());
    QStringList l;
    for (const char* c : {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST"})
        l << colonna("DDT", nota_, c);
    // Street and number are joined with a comma, and the country stays NULL because the customer
    // has none.
    EXPECT_EQ(l.join('|'), "Rossi Spa|Via Roma, 12|10100|Torino|TO|<NULL>");
}

TEST_F(NoteFromOrder, CheckIgnoresTheProvince)
{
    riga(false, nota_, 1, "ART2", "Merce", 1, 1);
    // The province is the one field that differs from the order's destination, and the check
    // accepts it.
    sql(QString("UPDATE DDT SET RAGSOCDEST = 'Rossi Spa - Magazzino', INDIRIZZODEST = 'Via Roma 1', CAPDEST = '20100', "
                "CITTADEST = 'Milano', PROVINCIADEST = 'CO', NAZIONEDEST = 'IT' WHERE ID = %1")
            .arg(nota_));
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_TRUE(elab().VerificaDestinazione(n(), o(), "ORDC"));
    EXPECT_TRUE(msg.texts().isEmpty());
    sql(QString("UPDATE DDT SET CAPDEST = '20121' WHERE ID = %1").arg(nota_));
    nuovaVista();
    EXPECT_FALSE(elab().VerificaDestinazione(n(), o(), "ORDC"));
    // The check reports in two messages, first the refusal and then the list, unlike the write,
    // which puts both into one.
    EXPECT_EQ(msg.texts(), (QStringList{"Impossibile procedere, i dati di destinazione del DDT corrente sono diversi "
                                        "rispetto a quelli del Ordine da riportare. Creare un nuovo DDT!",
                                        "Differenze rilevate:\nCap: ord= 20100 ddt= 20121\n"}));
    // A note that does not exist also answers false. The messages were not cleared, so the new one
    // is the last.
    EXPECT_FALSE(elab().VerificaDestinazione("987654", o(), "ORDC"));
    EXPECT_EQ(msg.texts().last(), "DDT non trovato");
}

TEST_F(NoteFromOrder, TransportDataOnlyIntoANoteWithoutAny)
{
    sql(QString("UPDATE ORDC SET DATAINIZIOTRASP = '2024-07-05', ORAINIZIOTRASP = '08:30', VETTORE = 'V1', "
                "PESO = 12.5, COLLI = 3, ASPETTOBENI = 'Scatole dell''anno', SPESETRASPORTO = 4 WHERE ID = %1")
            .arg(ordine_));
    // A weight of 0 already counts as transport data: nothing is copied, yet the call succeeds.
    sql(QString("UPDATE DDT SET PESO = 0 WHERE ID = %1").arg(nota_));
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().PopolaTraspDDT(n(), o(), "ORDC"));
    EXPECT_EQ(colonna("DDT", nota_, "VETTORE"), "<NULL>");

    // With NULL the note has no transport data left, and the copy goes ahead.
    sql(QString("UPDATE DDT SET PESO = NULL WHERE ID = %1").arg(nota_));
    nuovaVista();
    ASSERT_TRUE(elab().PopolaTraspDDT(n(), o(), "ORDC"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    // Left for the caller to commit.
    EXPECT_EQ(colonna("DDT", nota_, "VETTORE"), "<NULL>");
    (*elab().SlotContesto)->IBTransaction1.commitRetaining();
    // In the order of the columns read below. TRASPORTOACURA, PORTO and SPESEIMBALLO were not
    // filled on the order and stay NULL; the apostrophe again becomes an acute accent.
    const QStringList atteso{"2024-07-05", "08:30:00.0000", "<NULL>", "V1", "<NULL>", "12.500", "3",
                             "Scatole dell´anno", "4.00", "<NULL>"};
    QStringList letto;
    // The cast to text lets dates, times and numbers be compared as strings and gives NULL a
    // visible form.
    for (const char* c : {"DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE", "PORTO", "PESO", "COLLI",
                          "ASPETTOBENI", "SPESETRASPORTO", "SPESEIMBALLO"})
        letto << val(QString("SELECT COALESCE(CAST(%1 AS VARCHAR(40)), '<NULL>') FROM DDT WHERE ID = %2")
                         .arg(c)
                         .arg(nota_));
    EXPECT_EQ(letto, atteso);
}

TEST_F(NoteFromOrder, OrderIsCompleteOnlyWhenNoMovementIsOpen)
{
    // Of the 5 pieces, 3 and 1 are accounted for and 1 is still open, so the order is not
    // complete.
    const qint64 aperto = movimentoCliente(ordine_, "ART1", 5, 3, 1);
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(elab().EvadiCompleto(o(), "ORDC"));
    EXPECT_EQ(colonna("ORDC", ordine_, "FATTURATO"), "0");
    // With 2 cancelled, 3 + 2 = 5 and nothing remains open.
    sql(QString("UPDATE MOVORD SET QUANTITAANNULLATA = 2 WHERE ID = %1").arg(aperto));
    nuovaVista();
    EXPECT_TRUE(elab().EvadiCompleto(o(), "ORDC"));
    (*elab().SlotContesto)->IBTransaction1.commitRetaining();
    // The flag is readable after the commit above; the method itself leaves that commit to its
    // caller.
    EXPECT_EQ(colonna("ORDC", ordine_, "FATTURATO"), "1");
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST_F(NoteFromOrder, TableNamesOutsideTheAcceptedOnesRunNothing)
{
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(elab().SettaDestinazione(n(), o(), "CLIENTI", true));
    // The name has to match as a whole; beginning with an accepted one is not enough.
    EXPECT_FALSE(elab().PopolaTraspDDT(n(), o(), "ORDC; DELETE"));
    EXPECT_FALSE(elab().SettaDestinazioneFT(n(), o(), "DDT", true));
    EXPECT_FALSE(elab().VerificaDestinazione(n(), o(), "RIGHEDDT"));
    EXPECT_FALSE(elab().SistemaNumerazioneRighe(n(), "DDT"));
    // One message for each of the five refused calls.
    ASSERT_EQ(msg.texts().size(), 5);
    for (const QString& t : msg.texts()) EXPECT_TRUE(t.startsWith("Errore interno")) << t.toStdString();
    // This method answers true for a table it does not know, but it marks nothing on the order.
    EXPECT_TRUE(elab().EvadiCompleto(o(), "ALTRO"));
    EXPECT_EQ(colonna("ORDC", ordine_, "FATTURATO"), "0");
}

TEST_F(NoteFromOrder, InvoiceTakesTheCostsAndRefusesOtherProtocols)
{
    const qint64 fatt = fattura();
    sql(QString("UPDATE ORDC SET SPESETRASPORTO = 10, SPESEIMBALLO = 2 WHERE ID = %1").arg(ordine_));
    nuovaVista();
    plat::ScriptedMessages msg;
    // The table argument names the target here, FT for the invoice, whereas in SettaDestinazione
    // it names the order's table.
    ASSERT_TRUE(elab().SettaDestinazioneFT(QString::number(fatt), o(), "FT", true));
    EXPECT_EQ(colonna("FATTURE", fatt, "SPESETRASPORTO"), "10.00");
    EXPECT_EQ(colonna("FATTURE", fatt, "SPESEIMBALLO"), "2.00");

    sql(QString("UPDATE ORDC SET PROTOCOLLOESAGENZIAENTRATE = 'P1' WHERE ID = %1").arg(ordine_));
    // The costs go back to 0 so that a refused call that still wrote them would show.
    sql(QString("UPDATE FATTURE SET SPESETRASPORTO = 0, SPESEIMBALLO = 0 WHERE ID = %1").arg(fatt));
    nuovaVista();
    EXPECT_FALSE(elab().SettaDestinazioneFT(QString::number(fatt), o(), "FT", true));
    // A protocol on the order alone is already a difference; the invoice's empty value is listed
    // as "".
    EXPECT_EQ(msg.texts(), QStringList{"Impossibile procedere, i dati di esenzione della Fattura corrente sono diversi "
                                       "rispetto a quelli dell'ordine da riportare. Creare una nuova Fattura!\r\n"
                                       "Differenze rilevate:\nProtocollo agenzia entrate:\r\tOrd. = \"P1\"\r\tFT = \"\""});
    EXPECT_EQ(colonna("FATTURE", fatt, "SPESETRASPORTO"), "0.00");
}

TEST_F(NoteFromOrder, BackOrderFailureNamesTheGivenArticle)
{
    const qint64 mov = movimentoCliente(ordine_, "ART1", 5);
    // The quantity arrives as text with a decimal comma: "2,5" must be stored as 2.5.
    plat::MemTable& d = sorgente({{"ID", QString::number(mov)}, {"BACKORD", "2,5"}, {"CODICEARTICOLO", "ART1"},
                                  {"DESCRIZIONE", "Articolo uno"}});
    nuovaVista();
    plat::ScriptedMessages msg;
    elab().MettiBackOrd(d);
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(numero(QString("SELECT BACKORD FROM MOVORD WHERE ID = %1").arg(mov)), 2.5);

    plat::MemTable& e = sorgente({{"ID", QString::number(mov)}, {"BACKORD", "non numero"}, {"CODICEARTICOLO", "ART1"},
                                  {"DESCRIZIONE", "Articolo uno"}});
    // The method returns nothing, so the message is the one sign of failure; it names the article
    // from the code and description in the source row.
    elab().MettiBackOrd(e);
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno durante il settaggio di backord per il prodotto ART1 - "
                                          "Articolo uno. Controllare il file "))
        << msg.texts()[0].toStdString();
    // The value stored by the first call survives the failed one.
    EXPECT_EQ(numero(QString("SELECT BACKORD FROM MOVORD WHERE ID = %1").arg(mov)), 2.5);
}

} // namespace
