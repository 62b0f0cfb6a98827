// The hook-up rules of an order header and the instalment total's colour,
// without an archive.
#include <gtest/gtest.h>

#include "documents/customer_orders/header/RegoleTestataOrdC.h"

using namespace warf;

namespace {

// The customer starts without a letter of intent: number, protocol and date stay at their
// defaults. Each test gets its own copy, so one that needs a letter fills it in without touching
// the others.
TDatiClienteOrdC cliente()
{
    TDatiClienteOrdC c;
    c.Destinazione = {"Rossi dest", "Via Roma 1", "10100", "Torino", "TO", "Italia"};
    c.VettoreAbituale = "V1";
    c.Porto = "F";
    c.CodicePagamento = "2";
    c.CodiceBanca = "1";
    c.DescrizioneBanca = "Banca uno";
    c.Abi = "01234";
    c.Cab = "5678";
    c.Agente = "7";
    return c;
}

TEST(HookUpRules, FilledFieldsStayUnlessOverwritingWhilePaymentBankAndAgentAlwaysFollowTheCustomer)
{
    for (bool sovrastante : {false, true}) {
        SCOPED_TRACE(sovrastante);
        TValoriTestataOrdC v;
        // The destination is judged slot by slot, not as a whole. Slots 0 and 3 are filled and
        // slot 1 is empty, so without overwriting the result mixes both sources: "Altro", then
        // "Via Roma 1", then "Milano".
        v.Destinazione = {"Altro", "", "", "Milano", "", ""};
        v.Vettore = "V9";
        v.TrasportoACura = "MITTENTE";
        v.Porto = "A";
        v.CausaleTrasporto = "RES";
        v.CodicePagamento = "CONT";
        v.Agente = "2";
        ApplicaCliente(v, cliente(), sovrastante, "VEN");
        EXPECT_EQ(v.Destinazione[0], sovrastante ? "Rossi dest" : "Altro");
        EXPECT_EQ(v.Destinazione[1], "Via Roma 1");   // empty: always taken
        EXPECT_EQ(v.Destinazione[3], sovrastante ? "Torino" : "Milano");
        EXPECT_EQ(v.Vettore, sovrastante ? "V1" : "V9");
        // Who carries goes with the carrier: MITTENTE survives only in the turn where V9 does.
        EXPECT_EQ(v.TrasportoACura, sovrastante ? "VETTORE" : "MITTENTE");
        EXPECT_EQ(v.Porto, sovrastante ? "F" : "A");
        EXPECT_EQ(v.CausaleTrasporto, sovrastante ? "VEN" : "RES");
        // CONT was filled in beforehand, yet the expected value does not depend on sovrastante.
        EXPECT_EQ(v.CodicePagamento, "2");
        EXPECT_EQ(v.Banca, "Banca uno");
        EXPECT_EQ(v.CodiceBancaAbi, "01234");
        EXPECT_EQ(v.Agente, "7");
        EXPECT_EQ(v.StatoContoTerzi, "0");
    }
    // An empty carrier takes the customer's and who carries with it.
    TValoriTestataOrdC vuoto;
    ApplicaCliente(vuoto, cliente(), false, "VEN");
    EXPECT_EQ(vuoto.Vettore, "V1");
    EXPECT_EQ(vuoto.TrasportoACura, "VETTORE");
    EXPECT_EQ(vuoto.CausaleTrasporto, "VEN");
}

TEST(HookUpRules, ALetterEndedBeforeTheOrderDateIsNotTaken)
{
    TDatiClienteOrdC c = cliente();
    c.NumeroLettera = "12";
    c.Protocollo = "PROT1";
    c.DataProtocollo = QDate(2024, 1, 10);
    // The letter itself is complete, so only the end date decides. A null end date means no end at
    // all; for an order of 1 July, an end on 1 July passes and one on 30 June does not.
    struct Caso {
        QDate fine, ordine;
        bool valida;
    } casi[] = {
        {QDate(), QDate(2024, 7, 1), true},
        {QDate(2024, 7, 1), QDate(2024, 7, 1), true},   // the last day still counts
        {QDate(2024, 6, 30), QDate(2024, 7, 1), false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.fine.toString().toStdString());
        c.DataFineEsenzione = k.fine;
        const TLetteraIntento l = LetteraValida(c, k.ordine);
        // A refused letter comes back wholly empty, not merely marked as expired.
        EXPECT_EQ(l.Vuota(), !k.valida);
        EXPECT_EQ(l.Protocollo, k.valida ? "PROT1" : "");
    }
}

TEST(HookUpRules, TheHoldersLetterReplacesAnIncompleteOneAndIsKeptForTheExemptionStep)
{
    TDatiClienteOrdC h = cliente();
    h.CodicePagamento = "RD60";
    h.NumeroLettera = "44";
    h.Protocollo = "PROTH";
    h.DataProtocollo = QDate(2024, 2, 1);
    TValoriTestataOrdC v;
    // The customer has to be applied first: it puts "2" in the payment, which is why the holder's
    // RD60 finds the field filled below.
    ApplicaCliente(v, cliente(), false, QString());
    TLetteraIntento lettera;   // the customer has none
    // The letter is read and written by the call: it goes in empty and comes out holding the
    // holder's 44 / PROTH.
    ApplicaIntestatario(v, lettera, h, false, QDate(2024, 7, 1));
    EXPECT_EQ(v.CodicePagamento, "2");   // filled by the customer: kept
    EXPECT_EQ(lettera.Numero, "44");
    EXPECT_EQ(lettera.Protocollo, "PROTH");
    EXPECT_EQ(lettera.Data, QDate(2024, 2, 1));
    EXPECT_EQ(v.Protocollo, "PROTH");
    // A customer's complete letter stays unless overwriting.
    TLetteraIntento propria{"9", "PROTC", QDate(2024, 3, 3)};
    ApplicaIntestatario(v, propria, h, false, QDate(2024, 7, 1));
    EXPECT_EQ(propria.Protocollo, "PROTC");
    // Only this overwriting call moves both values: the letter from PROTC to PROTH and the payment
    // from "2" to RD60.
    ApplicaIntestatario(v, propria, h, true, QDate(2024, 7, 1));
    EXPECT_EQ(propria.Protocollo, "PROTH");
    EXPECT_EQ(v.CodicePagamento, "RD60");
}

TEST(HookUpRules, ExemptionStepByLetterSwitchAndOverwrite)
{
    const TLetteraIntento con{"1", "P", QDate(2024, 1, 1)}, senza;
    // With a letter, the switch off asks the user; the switch on updates an empty protocol, and a
    // filled one only when overwriting. Without a letter, the switch on warns, while the switch
    // off does nothing unless overwriting, which clears.
    struct Caso {
        const TLetteraIntento* lettera;
        bool note, sovrastante;
        const char* protocollo;
        TPassoEsenzione atteso;
    } casi[] = {
        {&con, false, false, "", TPassoEsenzione::Domanda},
        {&con, true, false, "", TPassoEsenzione::AggiornaLettera},
        {&con, true, false, "X", TPassoEsenzione::Nessuno},
        {&con, true, true, "X", TPassoEsenzione::AggiornaLettera},
        {&senza, true, false, "X", TPassoEsenzione::AvvisoSenzaLettera},
        {&senza, false, false, "X", TPassoEsenzione::Nessuno},
        {&senza, false, true, "X", TPassoEsenzione::Svuota},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.atteso));
        EXPECT_EQ(PassoEsenzione(*c.lettera, c.note, c.sovrastante, c.protocollo), c.atteso);
    }
}

TEST(InstalmentLabel, OnlyAnExcessAboveOneCentIsFlagged)
{
    // In binary, 122.01 - 122.00 comes out slightly above 0.01, so the second row also holds the
    // comparison to a tolerance for rounding. Totals below one cent, such as 0.009, give an empty
    // text, and a shortfall like 100 against 122 is not flagged.
    struct Caso {
        double scadenze, daPagare;
        const char* testo;
        bool errore;
    } casi[] = {
        {122.00, 122.00, "Scad.: 122,00", false},
        {122.01, 122.00, "Scad.: 122,01", false},
        {122.02, 122.00, "Scad.: 122,02 ERRORE", true},
        {100.00, 122.00, "Scad.: 100,00", false},
        {1234.5, 1000, "Scad.: 1.234,50 ERRORE", true},
        {0.0, 122.00, "", false},
        {0.009, 122.00, "", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scadenze);
        const TEtichettaScadenze e = EtichettaScadenze(c.scadenze, c.daPagare);
        EXPECT_EQ(e.Testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(e.Errore, c.errore);
    }
}

} // namespace
