#pragma once
// The archive of the accounting tests: an installation whose company archive
// holds the settings, party and accounting tables (with the invoice columns
// the posting reads) and a small ledger ready to post to. Built once per run
// as a template and copied for each test. "ModoContabScad" is "1".
//
// Chart of accounts (PCONTI, groups, accounts and sub-accounts):
//   01 Attività: 01001000001 "Rossi Spa" (customer 1000), 01002000001 "Cassa",
//     01002000002 "Banca c/c", 01003000001 "Effetti all'incasso";
//   02 Passività: 02001000001 "Fornitori Srl" (supplier 2000),
//     02002000001 "Iva c/vendite", 02002000002 "Iva c/acquisti";
//   03 Costi: 03001000001 "Merci c/acquisti";
//   04 Ricavi: 04001000001 "Merci c/vendite", 04001000002 "Rimborso spese
//     trasporto", 04001000003 "Rimborso spese incasso".
// VAT codes (CODIVA) 22, 10 (40 % not deductible), 4; VAT registers
// (TIPOREG, REGIVA) "V" 1 sales and "A" 1 purchases.
// Causals (CAUSALI): 1 "Fattura di vendita" (register V 1, customer, D; its
// VAT row kind 5 on 02002000001 A), 2 "Fattura di acquisto" (A 1, supplier,
// A; VAT on 02002000002 D), 3 "Incasso immediato" (customer A, 01002000001 D),
// 4 "Giro effetti" (customer A, 01003000001 D), 5 "Pagamento immediato"
// (supplier D, 01002000001 A).
// Payment types (TIPIPAG) 1 "Rimessa diretta", 2 "Ricevuta bancaria"
// (REGOLE "TipoPagamentoRiba=SI"); payment terms (PAGAMENT) 1 "Rimessa
// diretta" (one instalment on the document date, collection causal 3) and
// 2 "Ricevuta bancaria 30/60 gg d.f.f.m." (two instalments, type 2); our
// bank (BANCHE) 1 "Banca del Tirreno" on 01002000002.
// Lines FT1 (sales invoices) and FCAR1 (purchase invoices); document types
// (TIPIDOC) "FTV" on FT1 (kind "F", causal 1, effects causal 4, bank
// charges on 04001000003 A and transport on 04001000002 A), "FTI" the same
// with the immediate collection (TIPOCONTABILIZZAINCASSO 2), "FTA" on FCAR1
// (kind "F", causal 2, no effects).
// Currencies (DIVISE) 1 "Euro" (rate 1) and 2 "Dollaro USA" (1,08).
// Parties: customers 1000 "Rossi Spa" (account 01001000001, term 1) and
// 1001 "Bianchi Srl" (no account); supplier 2000 "Fornitori Srl"
// (02001000001).
// Invoices, none posted:
//   FATTURE 1 (kFatturaIncasso): FT1 "FTI" "0031" of 14/01/2025 to 1000,
//     term 1, goods 400,00 on two rows of 04001000001 (250 + 150),
//     transport 20,00, VAT 22 % on 420,00 = 92,40, total 512,40; its one
//     instalment (SCADCLI 1) of 512,40 due 14/01/2025, type 1.
//   FATTURE 2 (kFatturaRiba): FT1 "FTV" "0032" of 31/01/2025 to 1000, term 2,
//     goods 1.000,00 on 04001000001, VAT 220,00, total 1.220,00; two bank
//     receipts (SCADCLI 2 and 3) of 610,00 due 28/02/2025 and 31/03/2025,
//     our bank 1.
//   FATTURECAR 1 (kFatturaAcquisto): FCAR1 "FTA" "A/15" of 10/01/2025 from
//     2000, registered 15/01/2025 with protocol 15, term 1, goods 200,00 on
//     03001000001, VAT 44,00, total 244,00; one instalment (SCADFOR 1) of
//     244,00 due 10/01/2025.
#include <QDate>
#include <QString>

#include "testing/fw/TestInstallation.h"

namespace warf {
class TTabXForm;
}

namespace testing_support {

class ArchivioContabilita {
public:
    static constexpr int kFatturaIncasso = 1;
    static constexpr int kFatturaRiba = 2;
    static constexpr int kFatturaAcquisto = 1;

    ArchivioContabilita();

    // Statements on the company archive, committed; a scalar as text
    // (numbers with the decimal comma) or as a number.
    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }
    double numero(const QString& s);
    // A company setting; with `utente` the row of that user.
    void impostazione(const QString& nome, const QString& testo, int utente = 0);
    // A call context of the user (a separate attachment of the archive).
    warf::TTabXForm** contesto(int u) { return inst.openContext(u); }

    TestInstallation inst;
    int utente = 0;         // "mario"
    int secondoUtente = 0;  // "luigi"
};

} // namespace testing_support
