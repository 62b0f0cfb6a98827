/*
 * Fills a test company archive with a chart of accounts, its master data and three unposted
 * invoices, so that posting tests start from known figures. The constructor creates the users,
 * then runs a named step that declares and applies the tables and calls costruisci, which writes
 * the rows as plain SQL through Impianto. Invoice and instalment keys are literals, so their
 * generators are set to the last key used. The figures depend on one another: rows add up to the
 * goods value, instalments to the document total, and account codes recur in causals, parties and
 * rows.
 */
#include "testing/accounting/ArchivioContabilita.h"

#include <stdexcept>

#include "accounting/data/SchemaContabilita.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"

namespace testing_support {

namespace {

// One row of PCONTI. The level in tipo goes with the length of codice: 1 for two characters, 2 for
// five, 3 for eleven. costruisci splits the code by its length and copies tipo unchecked, so the
// two have to agree here.
struct Conto {
    const char *codice, *descrizione;
    int tipo;
    const char* natura;
};

// Each parent stands before its children, and a child's code begins with its parent's.
// Descriptions carry an acute accent in place of an apostrophe: the insert sets them between
// single quotes as they are, and a plain apostrophe would end the literal. The accent is not
// ASCII, which is why descriptions are decoded as UTF-8.
const Conto kConti[] = {
    {"01", "ATTIVITA´", 1, "PA"},
    {"01001", "CREDITI VERSO CLIENTI", 2, "PA"},
    {"01001000001", "Rossi Spa", 3, "PA"},
    {"01002", "DISPONIBILITA´ LIQUIDE", 2, "PA"},
    {"01002000001", "Cassa", 3, "PA"},
    {"01002000002", "Banca c/c", 3, "PA"},
    {"01003", "EFFETTI", 2, "PA"},
    {"01003000001", "Effetti all´incasso", 3, "PA"},
    {"02", "PASSIVITA´", 1, "PP"},
    {"02001", "DEBITI VERSO FORNITORI", 2, "PP"},
    {"02001000001", "Fornitori Srl", 3, "PP"},
    {"02002", "ERARIO", 2, "PP"},
    {"02002000001", "Iva c/vendite", 3, "PP"},
    {"02002000002", "Iva c/acquisti", 3, "PP"},
    {"03", "COSTI", 1, "EC"},
    {"03001", "ACQUISTI", 2, "EC"},
    {"03001000001", "Merci c/acquisti", 3, "EC"},
    {"04", "RICAVI", 1, "ER"},
    {"04001", "VENDITE", 2, "ER"},
    {"04001000001", "Merci c/vendite", 3, "ER"},
    {"04001000002", "Rimborso spese trasporto", 3, "ER"},
    {"04001000003", "Rimborso spese incasso", 3, "ER"},
};

// A statement of the set-up that fails names itself.
struct Impianto {
    // Held by reference, so the wrapper must not outlive the archive; costruisci keeps it as a
    // local.
    ArchivioContabilita& a;
    void sql(const QString& s)
    {
        try {
            a.sql(s);
        } catch (const std::exception& e) {
            // The statement comes first and the original message on the line below. The original
            // exception type is lost here, so a caller can catch a failed set-up statement only as
            // a runtime_error or one of its bases.
            throw std::runtime_error(s.toStdString() + "\n" + e.what());
        }
    }
    // Goes straight to the archive, so a failure here does not get the statement text that sql()
    // adds. The user argument stays at its default of 0, which writes a setting for the whole
    // company.
    void impostazione(const QString& n, const QString& t) { a.impostazione(n, t); }
};

// Expects the tables and counters to exist and the tables to be empty: the keys are fixed, so a
// second run on the same archive would write the same ones again.
void costruisci(ArchivioContabilita& archivio)
{
    Impianto a{archivio};
    for (const Conto& c : kConti) {
        const QString k = QString::fromLatin1(c.codice);
        // The code is cut into 2, 3 and 6 characters. "01001000001" gives MASTRO '01', CONTO '001'
        // and SOTTOCONTO '000001'; "01001" leaves SOTTOCONTO NULL, and "01" leaves both NULL.
        // Placeholders %5 and %6 have no quotes in the statement because the value brings its own,
        // so that NULL is not stored as a word.
        a.sql(QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO, MASTRO, CONTO, SOTTOCONTO, NATURA) "
                             "VALUES ('%1', '%2', %3, '%4', %5, %6, '%7')")
                  .arg(k, QString::fromUtf8(c.descrizione), QString::number(c.tipo), k.left(2),
                       k.size() >= 5 ? QLatin1Char('\'') + k.mid(2, 3) + QLatin1Char('\'') : QStringLiteral("NULL"),
                       k.size() == 11 ? QLatin1Char('\'') + k.mid(5) + QLatin1Char('\'') : QStringLiteral("NULL"),
                       QString::fromLatin1(c.natura)));
    }
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')"));
    // The one code with a non-deductible share; the inserts for 22 and 4 leave that column out.
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, PERCINDETRAIBILITA) "
                         "VALUES (10, 10, 'Iva 10%', 40)"));
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (4, 4, 'Iva 4%')"));
    a.sql(QStringLiteral("INSERT INTO TIPOREG (CODICE, DESCRIZIONE) VALUES ('V', 'Vendite')"));
    a.sql(QStringLiteral("INSERT INTO TIPOREG (CODICE, DESCRIZIONE) VALUES ('A', 'Acquisti')"));
    a.sql(QStringLiteral("INSERT INTO REGIVA (CODICE, NUMERO, DESCRIZIONE, NUMEROULTIMOPROTOCOLLO) "
                         "VALUES ('V', 1, 'Registro vendite', 0)"));
    a.sql(QStringLiteral("INSERT INTO REGIVA (CODICE, NUMERO, DESCRIZIONE, NUMEROULTIMOPROTOCOLLO) "
                         "VALUES ('A', 1, 'Registro acquisti', 0)"));
    // Causals: code, description, register, person, its side, row 1.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, NUMEROPROTOCOLLO, "
                         "CLIENTE, FORNITORE, DACLIFOR, IVAAUTOMAZIONI, CONTO1, DA1, TIPOIMPORTO1, MOVIMENTACPARTITA) "
                         "VALUES (1, 'Fattura di vendita', 'V', 1, 1, 1, 0, 'D', '22', '02002000001', 'A', 5, 0)"));
    // Mirror of causal 1: the person moves to side A and the VAT row to side D, with the supplier
    // flag set instead of the customer one.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, NUMEROPROTOCOLLO, "
                         "CLIENTE, FORNITORE, DACLIFOR, IVAAUTOMAZIONI, CONTO1, DA1, TIPOIMPORTO1, MOVIMENTACPARTITA) "
                         "VALUES (2, 'Fattura di acquisto', 'A', 1, 1, 0, 1, 'A', '22', '02002000002', 'D', 5, 0)"));
    // Causals 3 to 5 name no VAT register and no VAT code, and their first row has amount kind 6
    // where the invoice causals have 5.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, DACLIFOR, CONTO1, DA1, "
                         "TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (3, 'Incasso immediato', 1, 0, 'A', '01002000001', 'D', 6, 0)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, DACLIFOR, CONTO1, DA1, "
                         "TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (4, 'Giro effetti', 1, 0, 'A', '01003000001', 'D', 6, 0)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, DACLIFOR, CONTO1, DA1, "
                         "TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (5, 'Pagamento immediato', 0, 1, 'D', '01002000001', 'A', 6, 0)"));
    a.sql(QStringLiteral("INSERT INTO TIPIPAG (CODICE, DESCRIZIONE, REGOLE) VALUES (1, 'Rimessa diretta', 'TipoPagamentoRiba=NO')"));
    a.sql(QStringLiteral("INSERT INTO TIPIPAG (CODICE, DESCRIZIONE, REGOLE) VALUES (2, 'Ricevuta bancaria', 'TipoPagamentoRiba=SI')"));
    a.sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                         "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, CAUSALEINCASSO) VALUES (1, 'Rimessa diretta', 1, 0, 1, 0, 0, 3)"));
    // No CAUSALEINCASSO here, unlike term 1, so the column is left out for the term paid by bank
    // receipt.
    a.sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                         "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE) VALUES (2, 'Ricevuta bancaria 30/60 gg d.f.f.m.', 2, 1, 2, 30, 1)"));
    a.sql(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CONTO, NSBANCA) VALUES (1, 'Banca del Tirreno', '01002000002', 1)"));
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME) VALUES ('FT1')"));
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME) VALUES ('FCAR1')"));
    a.sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, FATTURANOTACREDITO, CAUSALECONTABILE, "
                         "CAUSALEGIROCASSAEFFETTI, TIPOCONTABILIZZAINCASSO, SPESEBANCARIECONTO, SPESEBANCARIEDA, "
                         "SPESETRASPORTOCONTO, SPESETRASPORTODA) VALUES "
                         "('FTV', 'FT1', 'F', '1', '4', 0, '04001000003', 'A', '04001000002', 'A')"));
    // Differs from FTV in its name and in TIPOCONTABILIZZAINCASSO alone, so a test can compare
    // posting with and without the immediate collection on otherwise equal settings.
    a.sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, FATTURANOTACREDITO, CAUSALECONTABILE, "
                         "CAUSALEGIROCASSAEFFETTI, TIPOCONTABILIZZAINCASSO, SPESEBANCARIECONTO, SPESEBANCARIEDA, "
                         "SPESETRASPORTOCONTO, SPESETRASPORTODA) VALUES "
                         "('FTI', 'FT1', 'F', '1', '4', 2, '04001000003', 'A', '04001000002', 'A')"));
    a.sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, FATTURANOTACREDITO, CAUSALECONTABILE, "
                         "TIPOCONTABILIZZAINCASSO) VALUES ('FTA', 'FCAR1', 'F', '2', 0)"));
    a.sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (1, 'Euro', 1)"));
    a.sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (2, 'Dollaro USA', 1.08)"));
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CONTO, CODICEPAGAMENTO) VALUES ('1000', 'Rossi Spa', '01001000001', '1')"));
    // Account and payment term are left out, which gives tests a customer that has no ledger
    // account yet.
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1001', 'Bianchi Srl')"));
    a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CONTO, CODICEPAGAMENTO) VALUES ('2000', 'Fornitori Srl', '02001000001', '1')"));

    // The invoices with their rows and instalments.
    const QString testata = QStringLiteral(
        "INSERT INTO %1 (ID, LINEA, TIPODOCUMENTO, DATADOCUMENTO, NDOCUMENTO, %2, PAGAMENTO, TOTALEMERCE, SPESETRASPORTO, "
        "TOTALEIMPONIBILE, IMPONIBILE1, CODIVA1, IMPOSTA1, TOTALEIVA, TOTALEDOCUMENTO, TOTNETTODAPAGARE, REGISTRATO%3) "
        "VALUES (%4)");
    // The template takes the table, the person's column, any further columns and the values. The
    // values are matched by position, so they must follow the column list exactly.
    a.sql(testata.arg(QStringLiteral("FATTURE"), QStringLiteral("CODICECLIENTE"), QString(),
                      QStringLiteral("1, 'FT1', 'FTI', '2025-01-14', '0031', '1000', '1', 400, 20, 420, 420, 22, 92.40, "
                                     "92.40, 512.40, 512.40, '0'")));
    a.sql(testata.arg(QStringLiteral("FATTURE"), QStringLiteral("CODICECLIENTE"), QString(),
                      QStringLiteral("2, 'FT1', 'FTV', '2025-01-31', '0032', '1000', '2', 1000, 0, 1000, 1000, 22, 220, "
                                     "220, 1220, 1220, '0'")));
    // The third argument adds two columns after REGISTRATO, so their values close the list in the
    // same order: '2025-01-15' for DATAREGISTRAZIONE and 15 for NPROTOCOLLO. The sales invoices
    // pass an empty text there.
    a.sql(testata.arg(QStringLiteral("FATTURECAR"), QStringLiteral("CODICEFORNITORE"),
                      QStringLiteral(", DATAREGISTRAZIONE, NPROTOCOLLO"),
                      QStringLiteral("1, 'FCAR1', 'FTA', '2025-01-10', 'A/15', '2000', '1', 200, 0, 200, 200, 22, 44, 44, "
                                     "244, 244, '0', '2025-01-15', 15")));
    // The invoices above were inserted with literal IDs, which does not move the generators. With
    // the value at 2, the next GEN_ID by 1 returns 3; left at its start it would hand out IDs
    // already taken.
    a.sql(QStringLiteral("SET GENERATOR IDFATTURECOUNTER TO 2"));
    a.sql(QStringLiteral("SET GENERATOR IDFATTURECARCOUNTER TO 1"));
    // The amounts of an invoice's rows add up to its TOTALEMERCE, without transport: 250 + 150 + 0
    // = 400 for invoice 1. Its third row has no account and no amount, so code reading the rows
    // also meets a NULL in CONTO.
    for (const char* r : {"1, 1, '04001000001', 250", "1, 2, '04001000001', 150", "1, 3, NULL, 0",
                          "2, 1, '04001000001', 1000"})
        a.sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CONTO, IMPORTO) VALUES (") + QLatin1String(r) +
              QLatin1Char(')'));
    a.sql(QStringLiteral("INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CONTO, IMPORTO) VALUES (1, 1, '03001000001', 200)"));
    // The first fourteen columns come from %2; the seven zeros fill the rest, from
    // EMESSARICHIESTAPAGAMENTO to CODICEINTRAGGRUPP, so each instalment starts unpaid and
    // unposted.
    const QString rata = QStringLiteral(
        "INSERT INTO %1 (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, IDDOCUMENTO, "
        "CODICEPERSONA, TOTALERATE, DATASCADENZA, IMPORTORATA, IMPORTODOCUMENTO, CODICEPAGAMENTO, TIPOPAGAMENTO, "
        "CODICENSBANCA, EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, ID_CONTABILIZZATO, TIPODOC, RAGGRUPPATO, "
        "CODICEINTRAGGRUPP) VALUES (%2, 0, 0, 0, 0, 0, 0, 0)");
    // The instalments are written by hand, not worked out from the payment term, so a change to an
    // invoice total or term has to be repeated here. For invoice 2, 610 + 610 = 1220, the
    // IMPORTODOCUMENTO both rows carry.
    for (const char* r : {"1, '2025-01-14', '0031', 'FT1', 1, 1, '1000', 1, '2025-01-14', 512.40, 512.40, 1, 1, 0",
                          "2, '2025-01-31', '0032', 'FT1', 1, 2, '1000', 2, '2025-02-28', 610, 1220, 2, 2, 1",
                          "3, '2025-01-31', '0032', 'FT1', 2, 2, '1000', 2, '2025-03-31', 610, 1220, 2, 2, 1"})
        a.sql(rata.arg(QStringLiteral("SCADCLI"), QLatin1String(r)));
    a.sql(rata.arg(QStringLiteral("SCADFOR"),
                   QStringLiteral("1, '2025-01-10', 'A/15', 'FCAR1', 1, 1, '2000', 1, '2025-01-10', 244, 244, 1, 1, 0")));
    // Same rule as for the invoices: customers' instalments used keys 1 to 3, the supplier's used
    // 1.
    a.sql(QStringLiteral("SET GENERATOR CODICEINTERNOSCADCLICOUNTER TO 3"));
    a.sql(QStringLiteral("SET GENERATOR CODICEINTERNOSCADFORCOUNTER TO 1"));
    a.impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
}

} // namespace

// The users are created outside the step, so both user fields are set for each object whatever the
// step does.
ArchivioContabilita::ArchivioContabilita()
{
    utente = inst.addUser(QStringLiteral("mario"));
    secondoUtente = inst.addUser(QStringLiteral("luigi"));
    // The lambda changes the archive and sets no field of this object. Keep it so: a field set
    // here would depend on the step really running for this object.
    inst.companyStep(QStringLiteral("ArchivioContabilita"), [this] {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaContabilita(s);
        // The currencies the journal's entry page lists.
        s.addColumns(QStringLiteral("DIVISE"), {{QStringLiteral("CODICE"), QStringLiteral("SMALLINT"), true},
                                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(30)")},
                                                {QStringLiteral("CAMBIO"), QStringLiteral("DECIMAL(15,6)")}});
        // The declarations only gather in s; the tables come into being here, so the rows must
        // follow.
        inst.applyCompanySchema(s);
        costruisci(*this);
    });
}

// Reads a scalar written the Italian way: "1.234,50" becomes "1234,50", then "1234.50", then
// 1234.5. The dots have to go before the comma is turned into one, or "512,40" would end as 51240.
// Text that is no number, the empty one included, gives 0.
double ArchivioContabilita::numero(const QString& s)
{
    return val(s).replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Adds a row and never updates one: setting the same name twice leaves two inserts behind. A user
// of 0 stores NULL in UTENTE, the mark of a company-wide setting.
void ArchivioContabilita::impostazione(const QString& nome, const QString& testo, int u)
{
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2', %3)")
            .arg(nome, testo, u ? QString::number(u) : QStringLiteral("NULL")));
}

} // namespace testing_support
