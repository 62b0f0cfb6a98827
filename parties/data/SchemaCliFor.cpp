/*
 * Describes the tables of customers, suppliers, agents, banks and their code lists to a Schema
 * object, fills a demo archive with rows for them, and renumbers the demo banks of older archives.
 * The two registers start from one common column list, to which each adds its own columns. The
 * demo loader needs the declared tables to exist already, and also uses TABX and its generator.
 * RinumeraBancheDemo acts only while BANCHE.CODICE is still a text column, so it has to run before
 * that column is converted to the INTEGER declared here.
 */
#include "parties/data/SchemaCliFor.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "framework/db/TransazioneBreve.h"

namespace warf {

namespace {

// A column name and its SQL type as bare literals, so that long column lists can be written as
// tables. It owns nothing: the pointers must stay valid until aggiungi has copied them into
// QStrings.
struct C {
    const char* nome;
    const char* tipo;
};

// Appends the listed columns to out in their order and keeps what is already there. The third
// field is false for each of them, so columns that belong to a primary key are pushed by hand with
// true instead. Names and types are read as Latin-1.
void aggiungi(std::vector<ColumnDecl>& out, std::initializer_list<C> l)
{
    for (const C& c : l) out.push_back(ColumnDecl{QString::fromLatin1(c.nome), QString::fromLatin1(c.tipo), false, QString()});
}

// Shared type of the amounts, with two decimals. It also serves PERCIMPONIBILE, a percentage, so
// changing it touches more than money columns.
const char* const kImporto = "DECIMAL(15,2)";

// The columns both registers share: identity, address, accounting and bank
// data, operators, the invoicing progressives.
std::vector<ColumnDecl> colonneComuni(bool clienti)
{
    // The names are the same for both registers; clienti only selects the type where they differ:
    // EMAIL, BLOCCO, INFO5, MAILFATTURAZIONE and MAILORDINI. The caller gets its own vector and
    // appends the columns of its register to it.
    std::vector<ColumnDecl> c;
    // Pushed by hand because aggiungi cannot set the third field to true, which the key column of
    // both registers carries.
    c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
    aggiungi(c, {
                    {"RAGSOC", "VARCHAR(64)"},
                    {"NATURAGIURIDICA", "VARCHAR(6)"},
                    {"PFCOGNOME", "VARCHAR(64)"},
                    {"PFNOME", "VARCHAR(64)"},
                    {"DESCRIZIONESINTETICA", "VARCHAR(20)"},
                    {"PIESTERA", "VARCHAR(30)"},
                    {"PI", "VARCHAR(11)"},
                    {"CF", "VARCHAR(16)"},
                    {"INDIRIZZO", "VARCHAR(64)"},
                    {"NUMEROCIVICO", "VARCHAR(4)"},
                    {"CAP", "VARCHAR(10)"},
                    {"CITTA", "VARCHAR(64)"},
                    {"PROVINCIA", "VARCHAR(2)"},
                    {"CODICEPAESE", "VARCHAR(4)"},
                    {"TIPOPAESE", "VARCHAR(1)"},
                    {"NAZIONE", "VARCHAR(32)"},
                    {"TELEFONO1", "VARCHAR(16)"},
                    {"TELEFONO2", "VARCHAR(16)"},
                    {"FAX", "VARCHAR(16)"},
                });
    // An address of 60 characters fits a customer but not a supplier, so a value cannot be copied
    // from one register to the other without looking at its length.
    aggiungi(c, {{"EMAIL", clienti ? "VARCHAR(200)" : "VARCHAR(50)"}});
    // BLOCCO is a text for customers and a number for suppliers: code that serves both registers
    // has to compare and bind it according to the table.
    aggiungi(c, {
                    {"CONTO", "VARCHAR(11)"},
                    {"CONTROPARTITAABITUALE", "VARCHAR(11)"},
                    {"CODICEPAGAMENTO", "VARCHAR(10)"},
                    {"CODICEBANCA", "VARCHAR(10)"},
                    {"DESCRIZIONEBANCA", "VARCHAR(55)"},
                    {"CODICEBANCAABI", "VARCHAR(8)"},
                    {"CODICESPORTELLOCAB", "VARCHAR(6)"},
                    {"CIN", "VARCHAR(1)"},
                    {"NCONTOCORRENTE", "VARCHAR(12)"},
                    {"SWIFT", "VARCHAR(15)"},
                    {"CODICEIBAN", "VARCHAR(27)"},
                    {"NSBANCA", "INTEGER"},
                    {"BLOCCO", clienti ? "VARCHAR(1)" : "SMALLINT"},
                    {"TIPOPERSONA_RITACC", "VARCHAR(4)"},
                    {"NOTE", "BLOB SUB_TYPE TEXT"},
                    {"PEC_PERFATTURAELETTRONICA", "VARCHAR(256)"},
                    {"SDI_PERFATTURAELETTRONICA", "VARCHAR(7)"},
                    {"UKCOMPANYREGNUM", "VARCHAR(8)"},
                    {"DATACREAZIONE", "DATE"},
                    {"OP1", "INTEGER"},
                    {"DATAULTIMOAGGIORNAMENTO", "DATE"},
                    {"OP2", "INTEGER"},
                    // page 2, shared
                    {"CODIVAABITUALE", "VARCHAR(10)"},
                    {"ALLEGATOIVA", "VARCHAR(1)"},
                    {"CLASSIFICAZIONE1", "VARCHAR(40)"},
                    {"CLASSIFICAZIONE2", "VARCHAR(40)"},
                    {"TIPOPREZZO", "VARCHAR(10)"},
                    {"INFO1", "VARCHAR(15)"},
                    {"INFO2", "VARCHAR(40)"},
                    {"NOTETECNICHE", "BLOB SUB_TYPE TEXT"},
                });
    // Two further addresses, told apart by a digit at the end of the name: eight columns per
    // round, DRAGSOC1 to DTIPOPAESE1 and then DRAGSOC2 to DTIPOPAESE2, sixteen in all. A third
    // address would only need a higher upper bound here.
    for (int d = 1; d <= 2; ++d) {
        const QString n = QString::number(d);
        // The digit has to be joined to the name at run time, which is why these columns do not go
        // through aggiungi, whose names are fixed literals. The range-for keeps the temporary list
        // alive until the loop ends.
        for (const auto& [nome, tipo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"DRAGSOC", "VARCHAR(64)"},
                 {"DINDIRIZZO", "VARCHAR(64)"},
                 {"DCAP", "VARCHAR(5)"},
                 {"DCITTA", "VARCHAR(64)"},
                 {"DPROVINCIA", "VARCHAR(2)"},
                 {"DNAZIONE", "VARCHAR(32)"},
                 {"DCODICEPAESE", "VARCHAR(4)"},
                 {"DTIPOPAESE", "VARCHAR(1)"},
             })
            c.push_back(ColumnDecl{QString::fromLatin1(nome) + n, QString::fromLatin1(tipo), false, QString()});
    }
    // Information page, shared.
    aggiungi(c, {
                    {"INFO3", "VARCHAR(1)"},
                    {"INFO4", "VARCHAR(1)"},
                    {"INFO5", clienti ? "VARCHAR(40)" : "VARCHAR(1)"},
                    {"INFO6", "VARCHAR(40)"},
                    {"INFO7", "VARCHAR(40)"},
                    {"INFO8", "VARCHAR(40)"},
                    {"INFO9", "VARCHAR(10)"},
                    {"INFO10", "VARCHAR(15)"},
                    {"INFO11", "VARCHAR(20)"},
                    {"MAILFATTURAZIONE", clienti ? "VARCHAR(255)" : "VARCHAR(50)"},
                    {"MAILORDINI", clienti ? "VARCHAR(255)" : "VARCHAR(50)"},
                });
    // Invoicing progressives and the balance.
    aggiungi(c, {
                    {"NUMEROFATTURE", "INTEGER"},
                    {"IMPONIBILE", kImporto},
                    {"IMPONIBILESOGGIVA", kImporto},
                    {"IVA", kImporto},
                    {"ESENTE", kImporto},
                    {"NONIMPONIBILE", kImporto},
                    {"NONIMPONIBILE8E2", kImporto},
                    {"ESCLUSO", kImporto},
                    {"IMPONIBILEANNOPREC", kImporto},
                    {"IMPSOGGIVAANNOPREC", kImporto},
                    {"IVAANNOPREC", kImporto},
                    {"ESENTEANNOPREC", kImporto},
                    {"NONIMPONIBANNOPREC", kImporto},
                    {"NONIMPONIB8E2ANNOPREC", kImporto},
                    {"ESCLUSOANNOPREC", kImporto},
                    {"SALDO", kImporto},
                });
    return c;
}

} // namespace

// Works on s alone and touches no database. The usual pattern is addColumns first, then s.table()
// to set the key on the same entry. No foreign keys are declared, so links between tables, such as
// a customer's ZONA or a bank code, hold only as far as the code that writes them keeps them.
void DichiaraSchemaCliFor(Schema& s)
{
    // The path tables come along with this call, so a caller of this function does not have to
    // declare them separately.
    DichiaraPercorsiBase(s);
    // A customer's own code of an article, printed on its notes.
    s.addColumns(QStringLiteral("CROSSCODCLI"), {ColumnDecl{QStringLiteral("CODICECLI"), QStringLiteral("VARCHAR(10)")},
                                                 ColumnDecl{QStringLiteral("CODICEART"), QStringLiteral("VARCHAR(30)")},
                                                 ColumnDecl{QStringLiteral("CODICEARTCLI"), QStringLiteral("VARCHAR(30)")}});
    {
        // true picks the customer variant of the shared columns; the customer-only ones are then
        // appended after them.
        std::vector<ColumnDecl> c = colonneComuni(true);
        aggiungi(c, {
                        {"SPESEINCASSO", "VARCHAR(10)"},
                        {"SEGNALAZIONE", "VARCHAR(1)"},
                        {"TESTOSEGNALAZIONE", "VARCHAR(32)"},
                        {"ZONA", "VARCHAR(40)"},
                        {"INTESTATARIOFATTURA", "VARCHAR(10)"},
                        {"ALTROSOGGETTO", "VARCHAR(10)"},
                        {"SEDEDIDESTINAZIONEMERCE", "SMALLINT"},
                        {"NUMPROTLETTESIVA", "VARCHAR(20)"},
                        {"DATALETTESIVA", "DATE"},
                        {"NUMPROTINTLETTESIVA", "VARCHAR(20)"},
                        {"DATAREGLETTESIVA", "DATE"},
                        {"DATAFINEESENZIONE", "DATE"},
                        {"PLAFOND", kImporto},
                        {"PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"},
                        {"DATAPROTESAGENZIAENTRATE", "DATE"},
                        {"VETTOREABITUALE", "VARCHAR(10)"},
                        {"TIPOIVA", "VARCHAR(10)"},
                        {"AGENTE", "VARCHAR(10)"},
                        {"AGENTEB2B", "VARCHAR(10)"},
                        {"PORTO", "VARCHAR(10)"},
                        {"INFO12", "VARCHAR(20)"},
                        {"INFO13", "VARCHAR(20)"},
                        {"REGISTRATOSUINTERNET", "VARCHAR(1)"},
                        {"PFDATANASCITA", "DATE"},
                        {"PFLUOGONASCITA", "VARCHAR(64)"},
                        {"MODELLO101", "VARCHAR(1)"},
                        {"CLIENTEDISABILITATO", "VARCHAR(1)"},
                        {"FIDOCONCESSO", kImporto},
                    });
        // The discount of the pages is a whole number, but a pasted record
        // carries decimals (2,5): two decimals, archives that kept it as an
        // integer are brought to them.
        ColumnDecl sconto{QStringLiteral("PERCSCONTO"), QStringLiteral("DECIMAL(15,2)")};
        // aggiungi builds plain declarations without this flag, so the column is made by hand. The
        // flag must be set before push_back, which copies the declaration.
        sconto.widenExisting = true;
        c.push_back(sconto);
        s.addColumns(QStringLiteral("CLIENTI"), c);
        // The reference matters: the key is written into the schema's own declaration. With a
        // copy, CLIENTI would stay without a primary key.
        TableDecl& t = s.table(QStringLiteral("CLIENTI"));
        // The key covers this register only, so a customer and a supplier may carry the same code.
        // A bare code therefore does not identify a party without its table.
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("CLIENTI_CHIAVEPRIMARIA");
        // Supports searching and sorting by business name; the code needs no index of its own,
        // since the primary key brings one.
        s.addIndex(QStringLiteral("CLIENTI"), {QStringLiteral("CLIENTI_RAGSOC"), {QStringLiteral("RAGSOC")}});
    }
    {
        // false picks the supplier variant: shorter mail columns, a numeric BLOCCO and a
        // one-character INFO5.
        std::vector<ColumnDecl> c = colonneComuni(false);
        // ESISTERITENUTAACC marks a supplier with withholding data, which is kept in FORNRA under
        // the same code. The demo supplier 4000 shows the pair: '1' here and one row there.
        aggiungi(c, {
                        {"ESISTERITENUTAACC", "VARCHAR(1)"},
                        {"REGIMEFISCALE", "VARCHAR(4)"},
                        {"CODICIIVAPRIORITARI", "VARCHAR(60)"},
                        {"MODELLO102", "VARCHAR(1)"},
                    });
        s.addColumns(QStringLiteral("FORNITO"), c);
        TableDecl& t = s.table(QStringLiteral("FORNITO"));
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("FORNITO_CHIAVEPRIMARIA");
        s.addIndex(QStringLiteral("FORNITO"), {QStringLiteral("FORNITO_RAGSOC"), {QStringLiteral("RAGSOC")}});
    }
    {
        // Agents do not start from the shared list. Their address columns are narrower than those
        // of the registers, for example 32 characters for INDIRIZZO instead of 64.
        std::vector<ColumnDecl> c;
        c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
        aggiungi(c, {
                        {"RAGSOC", "VARCHAR(64)"},
                        {"DESCRIZIONE", "VARCHAR(64)"},
                        {"CLASSIFICAZIONE1", "VARCHAR(40)"},
                        // Base commission, percent.
                        {"PROVVIGIONE", "DECIMAL(15,2)"},
                        // Address, zones and group of the agent file.
                        {"INDIRIZZO", "VARCHAR(32)"},
                        {"CAP", "VARCHAR(5)"},
                        {"CITTA", "VARCHAR(32)"},
                        {"PROVINCIA", "VARCHAR(20)"},
                        {"ZONA1", "VARCHAR(40)"},
                        {"ZONA2", "VARCHAR(40)"},
                        {"ZONA3", "VARCHAR(40)"},
                        {"RAGGRUPPAMENTO", "VARCHAR(40)"},
                        // The agent's portal access: CLASSIFICAZIONE1
                        // "SuperShowroom" sees every store. The password
                        // is stored protected (ProteggiValore under
                        // "AGENTI.PASSWORD"): wider than its 32 characters.
                        {"PASSWORD", "VARCHAR(200)"},
                        {"USERNAME", "VARCHAR(32)"},
                        {"EMAIL", "VARCHAR(128)"},
                        {"BLOCCO", "VARCHAR(10)"},
                        {"CLASSIFICAZIONE2", "VARCHAR(20)"},
                    });
        // aggiungi leaves the flag unset, so PASSWORD is looked up by name afterwards. If the
        // column is renamed in the list above, the name here must follow, or existing archives
        // keep their narrower column without any error.
        for (ColumnDecl& d : c)
            if (d.name == QLatin1String("PASSWORD")) d.widenExisting = true;
        s.addColumns(QStringLiteral("AGENTI"), c);
        // Only the key column is given, with no constraint name as CLIENTI, FORNITO, VETTORI and
        // FORNRA have.
        s.table(QStringLiteral("AGENTI")).primaryKey = {QStringLiteral("CODICE")};
    }
    {
        // Sales zones; a customer's ZONA holds the zone's DESCRIZIONE.
        std::vector<ColumnDecl> c;
        c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
        // DESCRIZIONE is as wide as CLIENTI.ZONA, 40 characters, and should stay so because its
        // text is what the customers hold. Changing the description of a zone does not reach the
        // customers that already carry the old text.
        aggiungi(c, {
                        {"DESCRIZIONE", "VARCHAR(40)"},
                        {"DESCRIZIONE1", "VARCHAR(64)"},
                        {"AGENTE", "VARCHAR(10)"},
                    });
        s.addColumns(QStringLiteral("ZONE"), c);
        s.table(QStringLiteral("ZONE")).primaryKey = {QStringLiteral("CODICE")};
    }
    {
        // The agent responsible for an article classification in a zone.
        std::vector<ColumnDecl> c;
        // Both key columns are pushed by hand with true, since the key is the pair and not either
        // column alone.
        c.push_back(ColumnDecl{QStringLiteral("CLASSIFICAZIONE"), QStringLiteral("INTEGER"), true, QString()});
        // ZONA is 10 characters wide here, like ZONE.CODICE, and not 40 as in CLIENTI, where it
        // holds the description.
        c.push_back(ColumnDecl{QStringLiteral("ZONA"), QStringLiteral("VARCHAR(10)"), true, QString()});
        aggiungi(c, {{"AGENTE", "VARCHAR(10)"}});
        s.addColumns(QStringLiteral("CLASSZONAAGE"), c);
        // One agent at most for each pair: classification 1 may have one agent in zone NO and
        // another in SU, but a second row for 1 and NO is refused.
        s.table(QStringLiteral("CLASSZONAAGE")).primaryKey = {QStringLiteral("CLASSIFICAZIONE"), QStringLiteral("ZONA")};
    }
    {
        // Carriers, with the transport costs they charge on a document.
        std::vector<ColumnDecl> c;
        c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
        aggiungi(c, {
                        {"DESCRIZIONE", "VARCHAR(64)"},
                        {"IMPORTOSPESE", kImporto},
                    });
        // Not the full list of columns: a second addColumns call on VETTORI after this block adds
        // the four further descriptions to the same table.
        s.addColumns(QStringLiteral("VETTORI"), c);
        TableDecl& t = s.table(QStringLiteral("VETTORI"));
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("VETTORI_CHIAVEPRIMARIA");
    }
    // The carrier's further description lines, printed on the notes.
    s.addColumns(QStringLiteral("VETTORI"), {ColumnDecl{QStringLiteral("DESCRIZIONE1"), QStringLiteral("VARCHAR(60)")},
                                             ColumnDecl{QStringLiteral("DESCRIZIONE2"), QStringLiteral("VARCHAR(60)")},
                                             ColumnDecl{QStringLiteral("DESCRIZIONE3"), QStringLiteral("VARCHAR(60)")},
                                             ColumnDecl{QStringLiteral("DESCRIZIONE4"), QStringLiteral("VARCHAR(60)")}});
    {
        // Banks: the parties' banks and the company's own (NSBANCA above 0).
        // The code is a whole number; an archive that still keeps it as a
        // text of digits has it converted once.
        std::vector<ColumnDecl> c;
        // The conversion to a whole number works only if the old texts are digits: '2' becomes 2,
        // but 'B01' has no numeric value. RinumeraBancheDemo replaces such demo codes beforehand.
        // The columns that point to a bank, CODICEBANCA of the parties and CODICENSBANCACOLL here,
        // remain VARCHAR(10) and hold the number as text.
        ColumnDecl codice{QStringLiteral("CODICE"), QStringLiteral("INTEGER"), true, QString()};
        codice.widenExisting = true;
        c.push_back(codice);
        aggiungi(c, {
                        {"DESCRIZIONE", "VARCHAR(55)"},
                        {"AGENZIA", "VARCHAR(40)"},
                        {"CODICEBANCAABI", "VARCHAR(8)"},
                        {"CODICESPORTELLOCAB", "VARCHAR(6)"},
                        {"CONTO", "VARCHAR(11)"},
                        {"CODICENSBANCACOLL", "VARCHAR(10)"},
                        {"NSBANCA", "INTEGER"},
                        {"DESCRIZIONEESTESA", "VARCHAR(128)"},
                    });
        s.addColumns(QStringLiteral("BANCHE"), c);
        s.table(QStringLiteral("BANCHE")).primaryKey = {QStringLiteral("CODICE")};
        // The order of the two columns counts: the index helps a search by ABI, or by ABI and CAB
        // together, but not one by CAB alone.
        s.addIndex(QStringLiteral("BANCHE"), {QStringLiteral("BANCHE_ABICAB"),
                                              {QStringLiteral("CODICEBANCAABI"), QStringLiteral("CODICESPORTELLOCAB")}});
    }
    {
        // The small code tables of the party pages: legal natures,
        // collection charges, price types (code and description), and the
        // customer classifications, which the customers name by DESCRIZIONE.
        for (const char* nome : {"NATGIU", "SPESEIN", "TIPIPR"}) {
            // Made anew for each table; a vector shared between the rounds would pile up a CODICE
            // and a DESCRIZIONE for each table already done.
            std::vector<ColumnDecl> c;
            c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
            aggiungi(c, {{"DESCRIZIONE", "VARCHAR(64)"}});
            s.addColumns(QString::fromLatin1(nome), c);
            s.table(QString::fromLatin1(nome)).primaryKey = {QStringLiteral("CODICE")};
        }
        // The supplier classifications too (CLASSF1, CLASSF2).
        for (const char* nome : {"CLASS1", "CLASS2", "CLASSF1", "CLASSF2"}) {
            std::vector<ColumnDecl> c;
            c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
            // DESCRIZIONE has the 40 characters of CLASSIFICAZIONE1 and CLASSIFICAZIONE2 in the
            // registers, which hold this text and not the code. The demo supplier 4000, for
            // instance, stores SERVIZI, the description of code SRV in CLASSF1.
            aggiungi(c, {{"DESCRIZIONE", "VARCHAR(40)"}, {"DESCRIZIONE1", "VARCHAR(64)"}});
            s.addColumns(QString::fromLatin1(nome), c);
            s.table(QString::fromLatin1(nome)).primaryKey = {QStringLiteral("CODICE")};
        }
    }
    {
        // The withholding-tax data of a supplier paid net of a withholding,
        // one row per supplier; CAUSALERITENUTA is a code of CAURITA.
        std::vector<ColumnDecl> c;
        // The supplier's own code from FORNITO is the key, so no separate number is needed and a
        // second row for the same supplier is refused.
        c.push_back(ColumnDecl{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)"), true, QString()});
        aggiungi(c, {
                        {"DATADINASCITA", "DATE"},
                        {"SESSO", "VARCHAR(1)"},
                        {"CITTADINASCITA", "VARCHAR(64)"},
                        {"PROVINCIADINASCITA", "VARCHAR(2)"},
                        {"INDIRIZZODOMFISC", "VARCHAR(64)"},
                        {"CAPDOMFISC", "VARCHAR(10)"},
                        {"CITTADOMFISC", "VARCHAR(64)"},
                        {"PROVINCIADOMFISC", "VARCHAR(2)"},
                        {"PERCIMPONIBILE", kImporto},
                        {"CAUSALERITENUTA", "INTEGER"},
                    });
        s.addColumns(QStringLiteral("FORNRA"), c);
        TableDecl& t = s.table(QStringLiteral("FORNRA"));
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("FORNRA_CHIAVEPRIMARIA");
    }
    {
        // The suppliers' houses: read only by this module.
        std::vector<ColumnDecl> c;
        c.push_back(ColumnDecl{QStringLiteral("CODICEFORNITORE"), QStringLiteral("VARCHAR(10)"), true, QString()});
        aggiungi(c, {{"CASA", "VARCHAR(3)"}});
        s.addColumns(QStringLiteral("CASEFORN"), c);
        // No primary key is declared, so a supplier may have several rows, one for each house. The
        // index makes reading them by supplier quick.
        s.addIndex(QStringLiteral("CASEFORN"), {QStringLiteral("CASEFORN_FORNITORE"), {QStringLiteral("CODICEFORNITORE")}});
    }
}

// Declares the base paths, the paths of single users and the situations linked to a path. The
// column lists are assigned, not appended: repeating the call does not double them, but columns
// added to these tables earlier are lost. Additions therefore have to come after this call.
void DichiaraPercorsiBase(Schema& s)
{
    auto& pb = s.table(QStringLiteral("PERCORSIBASE"));
    // Fields left out of a brace list keep their defaults, so only the key columns spell out the
    // third one.
    pb.columns = {{QStringLiteral("ID"), QStringLiteral("INTEGER"), true},
                  {QStringLiteral("PERCORSO"), QStringLiteral("VARCHAR(500)")},
                  {QStringLiteral("SCANNER"), QStringLiteral("SMALLINT")},
                  {QStringLiteral("STORICOIMMDOC"), QStringLiteral("SMALLINT")}};   // the article pictures' history folder
    pb.primaryKey = {QStringLiteral("ID")};
    // Each reference is finished with before the next s.table() call, so nothing here depends on
    // an earlier one staying valid while tables are added.
    auto& pu = s.table(QStringLiteral("PERCORSIUTENTI"));
    pu.columns = {{QStringLiteral("IDPERCORSO"), QStringLiteral("INTEGER"), true},
                  {QStringLiteral("IDUTENTE"), QStringLiteral("INTEGER"), true},
                  {QStringLiteral("PERCORSO"), QStringLiteral("VARCHAR(500)")}};
    // Keyed by path and user: the same path can have a different PERCORSO for each user, but only
    // one per user.
    pu.primaryKey = {QStringLiteral("IDPERCORSO"), QStringLiteral("IDUTENTE")};
    auto& ps = s.table(QStringLiteral("PERCORSIBASESITUAZIONI"));
    ps.columns = {{QStringLiteral("IDPERCORSO"), QStringLiteral("INTEGER"), true},
                  {QStringLiteral("NOMESITUAZIONE"), QStringLiteral("VARCHAR(50)"), true}};
    // The key spans both columns, so a row carries no further data: its presence alone links a
    // situation to a path, and one path can have several.
    ps.primaryKey = {QStringLiteral("IDPERCORSO"), QStringLiteral("NOMESITUAZIONE")};
}

// Runs as a single EseguiInTransazione body on one statement object, reused throughout. Meant for
// an archive without these rows: the codes are fixed, so on a second run the first insert already
// meets the V01 stored before and the primary key refuses it.
void CaricaDatiDemoCliFor(plat::Database& db)
{
    EseguiInTransazione(db, [&](plat::Statement& st) {
        // Parameters are bound by name without the colon, and the name need not be that of the
        // column: SPESE feeds IMPORTOSPESE.
        st.setSql(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE, IMPORTOSPESE) VALUES (:CODICE, :DESCRIZIONE, :SPESE)"));
        st.setParam(QStringLiteral("CODICE"), QStringLiteral("V01"));
        st.setParam(QStringLiteral("DESCRIZIONE"), QStringLiteral("Trasporti Rapidi S.r.l."));
        st.setParam(QStringLiteral("SPESE"), 15.0);
        st.execQuery();
        // Each execution is followed by close() before the statement gets new text or runs again;
        // added steps should keep this order.
        st.close();

        // Code ranges of the new-code dialog, four-character codes, and a
        // few parties inside the ranges so that the proposals continue them.
        const char* impostazioni[][2] = {
            {"CaratteriRiempimentoClienti", "4"},   {"CaratteriRiempimentoFornitori", "4"},
            {"NomeRangeClienti1", "Clienti Italia"}, {"InizioRangeClienti1", "1000"}, {"FineRangeClienti1", "4999"},
            {"NomeRangeClienti2", "Clienti esteri"}, {"InizioRangeClienti2", "5000"}, {"FineRangeClienti2", "5999"},
            {"NomeRangeFornitori1", "Fornitori merce"}, {"InizioRangeFornitori1", "2000"},
            {"FineRangeFornitori1", "2999"},
            {"NomeRangeFornitori2", "Fornitori servizi"}, {"InizioRangeFornitori2", "3000"},
            {"FineRangeFornitori2", "3999"},
        };
        // GEN_ID raises the generator by 1 and returns the new value, so each row gets a fresh
        // code without looking up the highest one in TABX. Generators stand outside transactions:
        // a rollback leaves a gap in the codes but never gives a number twice. The text is set
        // once, and the loop only binds new values.
        st.setSql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"));
        for (const auto& i : impostazioni) {
            st.setParam(QStringLiteral("NOME"), QString::fromUtf8(i[0]));
            // TESTO holds text, so the bounds of the ranges are stored as strings, "1000" and not
            // 1000.
            st.setParam(QStringLiteral("TESTO"), QString::fromUtf8(i[1]));
            st.execQuery();
            st.close();
        }
        // Customers 1000 and 1001 fall in the first customer range, 5000 opens the second;
        // suppliers 2000 and 3000 open theirs. Supplier 4000 lies beyond both supplier ranges and
        // carries the withholding example below. A null pi is stored as NULL.
        const struct {
            const char *tabella, *codice, *ragsoc, *citta, *pi, *paese;
        } soggetti[] = {
            {"CLIENTI", "1000", "Alimentari Esposito S.n.c.", "Napoli", "00743110157", "IT"},
            {"CLIENTI", "1001", "Ferramenta Colombo", "Monza", "12345670017", "IT"},
            {"CLIENTI", "5000", "Boutique Lumière SARL", "Nice", nullptr, "FR"},
            {"FORNITO", "2000", "Lanificio Valsesia S.p.A.", "Biella", "09876540015", "IT"},
            {"FORNITO", "3000", "Spedizioni Tirreno S.r.l.", "Livorno", nullptr, "IT"},
            {"FORNITO", "4000", "Studio Ing. Ferri", "Bergamo", "01234560793", "IT"},
        };
        // The code tables of the customer pages.
        const struct {
            // descrizione1 may be given only for tables that have a DESCRIZIONE1 column: ZONE and
            // the four classification tables. NATGIU, SPESEIN, TIPIPR and AGENTI lack it, so their
            // rows must keep nullptr or the insert fails.
            const char *tabella, *codice, *descrizione, *descrizione1;
        } codici[] = {
            {"NATGIU", "SRL", "Società a responsabilità limitata", nullptr},
            {"NATGIU", "SNC", "Società in nome collettivo", nullptr},
            {"NATGIU", "DI", "Ditta individuale", nullptr},
            {"SPESEIN", "RB", "Spese incasso RiBa", nullptr},
            {"SPESEIN", "RID", "Spese incasso RID", nullptr},
            {"TIPIPR", "D", "Prezzo al dettaglio", nullptr},
            {"TIPIPR", "I", "Prezzo all'ingrosso", nullptr},
            {"ZONE", "NO", "NORD", "Italia settentrionale"},
            {"ZONE", "CE", "CENTRO", "Italia centrale"},
            {"ZONE", "SU", "SUD", "Italia meridionale e isole"},
            {"CLASS1", "GDO", "GDO", "Grande distribuzione"},
            {"CLASS1", "DET", "DETTAGLIO", "Negozi al dettaglio"},
            {"CLASS2", "A", "FASCIA A", "Clienti principali"},
            {"CLASS2", "B", "FASCIA B", "Clienti occasionali"},
            {"CLASSF1", "MP", "MATERIE PRIME", "Fornitori di materie prime"},
            {"CLASSF1", "SRV", "SERVIZI", "Professionisti e servizi"},
            {"CLASSF2", "A", "STRATEGICO", "Fornitori strategici"},
            {"AGENTI", "A01", "Rossi Luca", nullptr},
            {"AGENTI", "A02", "Bianchi Sara", nullptr},
        };
        for (const auto& r : codici) {
            const bool due = r.descrizione1 != nullptr;
            // A table name cannot be a bound parameter, so it is joined into the text; it comes
            // from the literals above. The text is set again in each round because table and
            // column list change.
            st.setSql(QStringLiteral("INSERT INTO ") + QLatin1String(r.tabella) +
                      (due ? QStringLiteral(" (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (:CODICE, :DESCRIZIONE, :D1)")
                           : QStringLiteral(" (CODICE, DESCRIZIONE) VALUES (:CODICE, :DESCRIZIONE)")));
            st.setParam(QStringLiteral("CODICE"), QString::fromUtf8(r.codice));
            // fromUtf8 keeps accented letters whole: read as Latin-1, the last letter of "Società"
            // would turn into two characters.
            st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromUtf8(r.descrizione));
            // Bound only when the statement text contains :D1, so this test and the one that picks
            // the text must stay the same.
            if (due) st.setParam(QStringLiteral("D1"), QString::fromUtf8(r.descrizione1));
            st.execQuery();
            st.close();
        }
        // The banks: 1 is the company's own, 2 a customer's.
        const struct {
            // A whole number here, as BANCHE.CODICE is declared, while the codes of the other demo
            // tables are texts.
            int codice;
            const char *descrizione, *agenzia, *abi, *cab;
            bool nostra;
        } banche[] = {
            {1, "Banca Popolare del Tirreno", "Livorno centro", "05034", "13900", true},
            {2, "Cassa di Risparmio di Biella", nullptr, "06090", "22300", false},
        };
        for (const auto& b : banche) {
            st.setSql(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, "
                                     "NSBANCA) VALUES (:CODICE, :DESCRIZIONE, :AGENZIA, :ABI, :CAB, :NSBANCA)"));
            st.setParam(QStringLiteral("CODICE"), b.codice);
            st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromUtf8(b.descrizione));
            // A missing agency is stored as NULL and not as an empty text. Both branches are
            // QVariant because the conditional operator needs one common type.
            st.setParam(QStringLiteral("AGENZIA"), b.agenzia ? QVariant(QString::fromUtf8(b.agenzia)) : QVariant());
            // ABI and CAB stay texts to keep their leading zeros: as a number, 05034 would become
            // 5034.
            st.setParam(QStringLiteral("ABI"), QString::fromLatin1(b.abi));
            st.setParam(QStringLiteral("CAB"), QString::fromLatin1(b.cab));
            // NULL for a bank that is not the company's own. A test for NSBANCA above 0 skips it,
            // since a comparison with NULL is not true in SQL.
            st.setParam(QStringLiteral("NSBANCA"), b.nostra ? QVariant(1) : QVariant());
            st.execQuery();
            st.close();
        }
        for (const auto& s : soggetti) {
            // One column list serves both registers because each of these columns comes from
            // colonneComuni. A column that only one of them has would make the insert fail for the
            // other. The creation date is the server's current day, and OP1 is fixed at 1.
            st.setSql(QStringLiteral("INSERT INTO ") + QLatin1String(s.tabella) +
                      QStringLiteral(" (CODICE, RAGSOC, CITTA, PI, CODICEPAESE, DATACREAZIONE, OP1) "
                                     "VALUES (:CODICE, :RAGSOC, :CITTA, :PI, :PAESE, CURRENT_DATE, 1)"));
            st.setParam(QStringLiteral("CODICE"), QString::fromUtf8(s.codice));
            st.setParam(QStringLiteral("RAGSOC"), QString::fromUtf8(s.ragsoc));
            st.setParam(QStringLiteral("CITTA"), QString::fromUtf8(s.citta));
            st.setParam(QStringLiteral("PI"), s.pi ? QVariant(QString::fromUtf8(s.pi)) : QVariant());
            st.setParam(QStringLiteral("PAESE"), QString::fromUtf8(s.paese));
            st.execQuery();
            st.close();
        }
        // A professional paid net of a withholding, with the data for it.
        st.setSql(QStringLiteral("UPDATE FORNITO SET ESISTERITENUTAACC = '1', REGIMEFISCALE = 'RF19', "
                                 "TIPOPERSONA_RITACC = 'RT01', CLASSIFICAZIONE1 = 'SERVIZI', INDIRIZZO = 'Via Tasso 8', "
                                 "CAP = '24121', PROVINCIA = 'BG' WHERE CODICE = '4000'"));
        // Relies on the loop above having inserted supplier 4000: an UPDATE that finds no row
        // changes nothing and raises no error.
        st.execQuery();
        st.close();
        // CAUSALERITENUTA is not listed and so stays NULL. The birth date is written year first, a
        // form Firebird converts to DATE by itself.
        st.setSql(QStringLiteral("INSERT INTO FORNRA (CODICE, DATADINASCITA, SESSO, CITTADINASCITA, PROVINCIADINASCITA, "
                                 "INDIRIZZODOMFISC, CAPDOMFISC, CITTADOMFISC, PROVINCIADOMFISC, PERCIMPONIBILE) VALUES "
                                 "('4000', '1975-03-12', 'M', 'Bergamo', 'BG', 'Via Tasso 8', '24121', 'Bergamo', 'BG', 100)"));
        st.execQuery();
        st.close();
        // Two customers on their accounts of the chart of accounts.
        for (const char* codice : {"1000", "1001"}) {
            st.setSql(QStringLiteral("UPDATE CLIENTI SET CONTO = :CONTO WHERE CODICE = :CODICE"));
            // A fixed prefix of eight characters plus the last three of the code: 1000 gives
            // 01001001000 and 1001 gives 01001001001, which fills the 11 characters of CONTO
            // exactly. Codes with the same last three digits, such as 1001 and 5001, would share
            // an account.
            st.setParam(QStringLiteral("CONTO"), QStringLiteral("01001001") + QString::fromLatin1(codice).right(3));
            st.setParam(QStringLiteral("CODICE"), QString::fromLatin1(codice));
            st.execQuery();
            st.close();
        }
    });
}

namespace {

// Tells whether the table has the column, and with soloTesto whether it also has a text type. It
// asks Firebird's system tables, where ordinary names are kept in capitals, so both names must be
// passed that way. Each call opens a transaction of its own.
bool colonnaDi(plat::Database& db, const char* tabella, const char* colonna, bool soloTesto)
{
    // Filled inside the lambda through the reference capture, which is how the answer gets out of
    // the transaction body.
    bool c = false;
    EseguiInTransazione(db, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                 "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T AND "
                                 "RF.RDB$FIELD_NAME = :C AND (:SOLOTESTO = 0 OR F.RDB$FIELD_TYPE IN (14, 37))"));
        st.setParam(QStringLiteral("T"), QString::fromLatin1(tabella));
        st.setParam(QStringLiteral("C"), QString::fromLatin1(colonna));
        // With 0 the first half of the OR is true and the type does not matter; with 1 only field
        // types 14 and 37 count.
        st.setParam(QStringLiteral("SOLOTESTO"), soloTesto ? 1 : 0);
        st.execQuery();
        // COUNT(*) gives one row even when nothing matches, so the field can be read directly. An
        // unknown table or column counts 0 and yields false.
        c = st.field(0).asInt64() > 0;
        st.close();
    });
    return c;
}

} // namespace

// Gives the demo banks B01 and B02 the codes 1 and 2, still as texts, and carries the change to
// the columns that name them. It can be repeated: once the letter codes are gone, no row matches
// and nothing else is touched.
void RinumeraBancheDemo(plat::Database& db)
{
    // Also ends here when the table is missing or CODICE is already a number, where a comparison
    // with 'B01' would make no sense.
    if (!colonnaDi(db, "BANCHE", "CODICE", true)) return;
    // The columns that name a bank by its code, where the archive has them.
    std::vector<std::pair<const char*, const char*>> riferimenti;
    // Columns that are not there are left out, because an UPDATE naming one would fail and stop
    // the renumbering. The check takes place before the transaction below, since colonnaDi opens
    // its own. std::pair turns the literals into const char*, so names of different lengths fit in
    // one list.
    for (const auto& r : {std::pair{"CLIENTI", "CODICEBANCA"}, std::pair{"FORNITO", "CODICEBANCA"},
                          std::pair{"BANCHE", "CODICENSBANCACOLL"}})
        if (colonnaDi(db, r.first, r.second, false)) riferimenti.push_back(r);
    // Banks and references change in the same body, so that a bank does not get its new code apart
    // from the parties that point to it.
    EseguiInTransazione(db, [&](plat::Statement& st) {
        for (const auto& [lettere, numero] : {std::pair{"B01", "1"}, std::pair{"B02", "2"}}) {
            // TRIM makes the comparison ignore blanks around a stored code, so '1' padded to ten
            // characters still counts as taken.
            st.setSql(QStringLiteral("SELECT COUNT(*) FROM BANCHE WHERE TRIM(CODICE) = :NUMERO"));
            st.setParam(QStringLiteral("NUMERO"), QString::fromLatin1(numero));
            st.execQuery();
            const bool occupato = st.field(0).asInt64() > 0;
            st.close();
            // If another bank already has the number, this one keeps its letters and its
            // references stay as they are. Renaming it would clash with the key and mix up the
            // parties of two banks.
            if (occupato) continue;
            st.setSql(QStringLiteral("UPDATE BANCHE SET CODICE = :NUMERO WHERE TRIM(CODICE) = :LETTERE"));
            st.setParam(QStringLiteral("NUMERO"), QString::fromLatin1(numero));
            st.setParam(QStringLiteral("LETTERE"), QString::fromLatin1(lettere));
            st.execQuery();
            // Read before close(), while the result of the UPDATE is still at hand.
            const bool rinumerata = st.rowsAffected() > 0;
            st.close();
            // Without a renamed bank the references are left alone; otherwise a party still
            // holding 'B01' would be moved to a number that is not its bank.
            if (!rinumerata) continue;
            for (const auto& [tabella, colonna] : riferimenti) {
                // For B01 and the customers this gives UPDATE CLIENTI SET CODICEBANCA = :NUMERO
                // WHERE TRIM(CODICEBANCA) = :LETTERE. Only the names are joined in, from the
                // literals above; the values are bound. A table without matching rows is no
                // problem.
                st.setSql(QStringLiteral("UPDATE ") + QLatin1String(tabella) + QStringLiteral(" SET ") + QLatin1String(colonna) +
                          QStringLiteral(" = :NUMERO WHERE TRIM(") + QLatin1String(colonna) + QStringLiteral(") = :LETTERE"));
                st.setParam(QStringLiteral("NUMERO"), QString::fromLatin1(numero));
                st.setParam(QStringLiteral("LETTERE"), QString::fromLatin1(lettere));
                st.execQuery();
                st.close();
            }
        }
    });
}

} // namespace warf
