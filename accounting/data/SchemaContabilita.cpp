/*
 * Declares the accounting tables, keys, indexes and generators in a schema object, and fills a new
 * database with a small set of demo data. The declarations add to what the schema already holds: a
 * table may get its columns in several steps, and conChiave leaves a primary key alone once one is
 * set. DichiaraSchemaContabilita is the full entry point and also calls the declarations of the
 * instalments and of the postings, while DichiaraCodiciIva gives the basic VAT code table alone.
 * The demo loader needs these tables to exist and writes its rows inside one EseguiInTransazione
 * call.
 */
#include "accounting/data/SchemaContabilita.h"
#include "accounting/data/SchemaContabilizzazione.h"
#include "accounting/data/SchemaScadenze.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "framework/db/TransazioneBreve.h"

namespace warf {

namespace {

// Shortens the column lists below. The flag marks a column as part of the key, but does not set
// the table's primary key: conChiave, ChiavePrimaria or an explicit assignment does that.
ColumnDecl col(const char* nome, const char* tipo, bool chiave = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), chiave, QString()};
}

// Adds the columns, then gives the table a key of one column unless it has one already, so a
// second declaration cannot replace the key. The constraint is named after the table, for example
// CODIVA_CHIAVEPRIMARIA. Tables with a key of several columns cannot use it.
void conChiave(Schema& s, const QString& nome, const std::vector<ColumnDecl>& c, const QString& chiave)
{
    s.addColumns(nome, c);
    TableDecl& t = s.table(nome);
    if (t.primaryKey.isEmpty()) {
        t.primaryKey = {chiave};
        t.primaryKeyName = nome + QStringLiteral("_CHIAVEPRIMARIA");
    }
}

} // namespace

// Can be called alone by a schema that needs VAT codes without the rest of the accounting.
void DichiaraCodiciIva(Schema& s)
{
    // The VAT code is a number, as the articles and the document rows hold it.
    conChiave(s, QStringLiteral("CODIVA"),
              {col("CODICE", "INTEGER", true), col("ALIQUOTA", "DECIMAL(15,2)"), col("DESCRIZIONERIDOTTA", "VARCHAR(40)"),
               col("DESCRIZIONEESTESA", "VARCHAR(255)")},
              QStringLiteral("CODICE"));
}

void DichiaraSchemaContabilita(Schema& s)
{
    // Comes first so that CODIVA has its key and basic columns before the accounting ones are
    // added to it.
    DichiaraCodiciIva(s);
    // The non-deductible share of the tax and the code a reverse-charge
    // posting pairs with this one.
    s.addColumns(QStringLiteral("CODIVA"),
                 {col("PERCINDETRAIBILITA", "DECIMAL(15,2)"), col("CODICECOLLEGATOREVERSE", "INTEGER")});
    // The nature of a code without tax and when its tax falls due, as the
    // electronic invoice writes them ("N3.5", "I" ...); and our banks'
    // IBAN, which a bank-transfer instalment names.
    s.addColumns(QStringLiteral("CODIVA"), {col("CLASSSP2017", "VARCHAR(10)"), col("ESIGIBILITAIVA", "VARCHAR(1)")});
    // Adds just the one column and sets no key on BANCHE here.
    s.addColumns(QStringLiteral("BANCHE"), {col("IBAN", "VARCHAR(34)")});
    // The withholding causals of the suppliers' withholding-tax data: the
    // share of the fees subject to withholding, its rate, whether ENASARCO
    // applies, its rate and yearly ceiling, and the accounting causal of
    // the giro of the withheld tax.
    conChiave(s, QStringLiteral("CAURITA"),
              {col("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(64)"), col("CODICETRIBUTO", "VARCHAR(10)"),
               col("PERCIMPDAASSARIT", "DECIMAL(15,2)"), col("PERCENTUALERITACC", "DECIMAL(15,2)"),
               col("ENASARCO", "SMALLINT"), col("PERCENASARCO", "DECIMAL(15,2)"), col("MAXIMPENASARCO", "DECIMAL(15,2)"),
               col("CAUSALEGIRORITENUTA", "INTEGER")},
              QStringLiteral("CODICE"));
    // The chart of accounts: one row per group (2 characters), account (5)
    // and sub-account (11), the level in TIPO (1, 2, 3), the three parts
    // searchable on their own.
    conChiave(s, QStringLiteral("PCONTI"),
              {col("CODICE", "VARCHAR(11)", true), col("DESCRIZIONE", "VARCHAR(30)"), col("TIPO", "SMALLINT"),
               col("MASTRO", "VARCHAR(2)"), col("CONTO", "VARCHAR(3)"), col("SOTTOCONTO", "VARCHAR(6)"),
               col("NATURA", "VARCHAR(2)"), col("DATAULTIMOAGGIORNAMENTO", "DATE"), col("PROGRDARE", "DECIMAL(15,2)"),
               col("PROGRAVERE", "DECIMAL(15,2)"), col("TOTALEAPDARE", "DECIMAL(15,2)"),
               col("TOTALEAPAVERE", "DECIMAL(15,2)"), col("SALDOAPERTURADARE", "DECIMAL(15,2)"),
               col("SALDOAPERTURAAVERE", "DECIMAL(15,2)")},
              QStringLiteral("CODICE"));
    // The level is searched on its own when accounts of one kind are listed, for instance the
    // sub-accounts with TIPO 3.
    s.addIndex(QStringLiteral("PCONTI"), {QStringLiteral("PCONTI_TIPO"), {QStringLiteral("TIPO")}});
    // Accounting causals, keyed by a whole number: the document types name
    // them for their postings.
    {
        // The list is built in three stages, because the seven proposed movements sit between the
        // head columns and the closing ones.
        std::vector<ColumnDecl> c = {
            col("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(30)"), col("TIPOMOVIMENTO", "SMALLINT"),
            col("TIPOREGISTROIVA", "VARCHAR(10)"), col("NREGISTROIVA", "SMALLINT"), col("NUMEROPROTOCOLLO", "SMALLINT"),
            col("DIVISA", "SMALLINT"), col("CODICEPAGAMENTO", "SMALLINT"), col("DATADOCUMENTO", "SMALLINT"),
            col("NUMERODOCUMENTO", "SMALLINT"), col("NUMEROFATTURA", "SMALLINT"), col("CLIENTE", "SMALLINT"),
            col("FORNITORE", "SMALLINT"), col("IVAAUTOMAZIONI", "VARCHAR(10)"), col("DACLIFOR", "VARCHAR(1)"),
            col("DESCRIZIONEAGGIUNTIVA", "SMALLINT"), col("CONTROLLOIMPORTI", "SMALLINT"), col("IMPONIBILE", "SMALLINT")};
        // Seven proposed movements: account, side and kind of amount.
        static const char* const conti[] = {"CONTO1", "CONTO2", "CONTO3", "CONTO4", "CONTO5", "CONTO6", "CONTO7"};
        // The three name arrays run in parallel: position i of each belongs to movement i + 1.
        // They must keep the same length as the loop below.
        static const char* const lati[] = {"DA1", "DA2", "DA3", "DA4", "DA5", "DA6", "DA7"};
        static const char* const tipi[] = {"TIPOIMPORTO1", "TIPOIMPORTO2", "TIPOIMPORTO3", "TIPOIMPORTO4",
                                           "TIPOIMPORTO5", "TIPOIMPORTO6", "TIPOIMPORTO7"};
        // Gives CONTO1, DA1, TIPOIMPORTO1, CONTO2 and so on, keeping the three columns of a
        // movement side by side.
        for (int i = 0; i < 7; ++i) {
            c.push_back(col(conti[i], "VARCHAR(11)"));
            c.push_back(col(lati[i], "VARCHAR(1)"));
            c.push_back(col(tipi[i], "SMALLINT"));
        }
        // These columns follow the seventh movement. The temporary list lives until the loop ends,
        // so holding its elements by reference is fine.
        for (const ColumnDecl& d :
             {col("MOVIMENTACPARTITA", "SMALLINT"), col("DESCRIZIONESINTETICA", "VARCHAR(30)"),
              col("CLIFORMOVPRINCIPALE", "SMALLINT"), col("PULSANTESCADENZARIO", "VARCHAR(30)"),
              col("AUTOCOMPDESCRSINT", "SMALLINT"), col("AUTOCOMPNUMDOC", "SMALLINT"),
              col("AUTOCOMPSEPNUMDATA", "VARCHAR(10)"), col("AUTOCOMPDATADOC", "SMALLINT")})
            c.push_back(d);
        conChiave(s, QStringLiteral("CAUSALI"), c, QStringLiteral("CODICE"));
    }
    // VAT register types ("C" purchases) and the registers of each type,
    // with the last protocol given.
    conChiave(s, QStringLiteral("TIPOREG"),
              {col("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(30)"), col("TIPOIVA", "VARCHAR(1)")},
              QStringLiteral("CODICE"));
    // The number repeats from one register type to another, so the key needs both columns and
    // conChiave does not fit. With it, "V" 1 and "C" 1 are two registers, each with its own last
    // protocol.
    s.addColumns(QStringLiteral("REGIVA"), {col("CODICE", "VARCHAR(10)", true), col("NUMERO", "SMALLINT", true),
                                            col("DESCRIZIONE", "VARCHAR(30)"), col("NUMEROULTIMOPROTOCOLLO", "INTEGER")});
    ChiavePrimaria(s, QStringLiteral("REGIVA"), {QStringLiteral("CODICE"), QStringLiteral("NUMERO")});
    // Collection (customers) and payment (suppliers) causals.
    for (const char* t : {"CAUPAGC", "CAUPAGF"})
        conChiave(s, QLatin1String(t),
                  {col("ID", "INTEGER", true), col("TITOLO", "VARCHAR(30)"), col("DESCRIZIONE", "VARCHAR(64)"),
                   col("CAUSALECONTABILE", "INTEGER"), col("SPESEAGGIUNTIVEDA", "VARCHAR(1)"),
                   col("CONTOSPESEAGGIUNTIVE", "VARCHAR(11)"), col("IMPORTOSPESEAGGIUNTIVE", "DECIMAL(15,2)"),
                   col("RIPDATANUM", "SMALLINT"), col("RIPDATANUMDESC", "SMALLINT")},
                  QStringLiteral("ID"));
    // VAT settlement months.
    conChiave(s, QStringLiteral("IVAMESI"), {col("ID", "INTEGER", true), col("ANNO", "INTEGER"), col("MESE", "SMALLINT")},
              QStringLiteral("ID"));
    // Supplies numbers for the ID of the settlement months, which carry no natural key of their
    // own.
    s.generator(QStringLiteral("IVAMESIID"));
    // Intra-EU purchase invoice types: the causals of their three postings.
    conChiave(s, QStringLiteral("INIFTINT"),
              {col("TIPO", "VARCHAR(20)", true), col("FT_NC", "VARCHAR(1)"), col("CAUSALEFTFORN", "INTEGER"),
               col("CAUSALEFTCLI", "INTEGER"), col("CAUSALEGIRO", "INTEGER")},
              QStringLiteral("TIPO"));
    // Print headers of the accounting prints, one row per kind.
    conChiave(s, QStringLiteral("INTSTMP"),
              {col("TIPOSTAMPA", "VARCHAR(30)", true), col("INTESTAZIONE1", "VARCHAR(255)"),
               col("INTESTAZIONE2", "VARCHAR(255)")},
              QStringLiteral("TIPOSTAMPA"));
    // Which file a named content is written to and which program opens it,
    // per user (IDUTENTE) or for all (-1).
    s.addColumns(QStringLiteral("PERCORSIPROGRAMMI"),
                 {col("IDUTENTE", "INTEGER", true), col("PROGRAMMA", "VARCHAR(20)", true),
                  col("NOMECONTENUTO", "VARCHAR(64)", true), col("PERCORSOPROGRAMMA", "VARCHAR(255)"),
                  col("PERCORSOCONTENUTO", "VARCHAR(255)")});
    // The user is part of the key, so a general row (-1) and a user's own row can stand side by
    // side for the same program and content. The same user cannot have two rows for one content.
    ChiavePrimaria(s, QStringLiteral("PERCORSIPROGRAMMI"),
                   {QStringLiteral("IDUTENTE"), QStringLiteral("PROGRAMMA"), QStringLiteral("NOMECONTENUTO")},
                   QStringLiteral("PERCORSIPROGRAMMI_CHIAVE"));
    // The withholding-tax record of a supplier invoice or instalment.
    conChiave(s, QStringLiteral("FATTRA"),
              {col("ID", "INTEGER", true), col("DATAFATTURA", "DATE"), col("NUMEROFATTURA", "VARCHAR(20)"),
               col("FORNITORE", "VARCHAR(10)"), col("RATA", "INTEGER"), col("COMPENSI", "DECIMAL(15,2)"),
               col("IVA", "DECIMAL(15,2)"), col("RIMBORSI", "DECIMAL(15,2)"), col("TOTALEFATTURA", "DECIMAL(15,2)"),
               col("ALTRESOMMENONSOGG", "DECIMAL(15,2)"), col("PERCDAASSARITENUTA", "DECIMAL(15,2)"),
               col("IMPONIBILEIRPEF", "DECIMAL(15,2)"), col("PERCRITENUTA", "DECIMAL(15,2)"),
               col("IMPORTORITENUTA", "DECIMAL(15,2)"), col("COMPENSONETTO", "DECIMAL(15,2)"),
               col("IMPORTODAPAGARE", "DECIMAL(15,2)"), col("DATAPAGAMENTO", "DATE"), col("DATASCADENZAVERS", "DATE"),
               col("PERCENSARCO", "DECIMAL(15,2)"), col("IMPORTOENASARCO", "DECIMAL(15,2)"),
               col("SCADENZAENASARCO", "DATE"), col("GIRORITENUTA", "INTEGER")},
              QStringLiteral("ID"));
    // ID is the key and says nothing about the supplier; this index serves searches for the
    // records of one supplier.
    s.addIndex(QStringLiteral("FATTRA"), {QStringLiteral("FATTRA_FORNITORE"), {QStringLiteral("FORNITORE")}});
    s.generator(QStringLiteral("IDFATTRACOUNTER"));
    // VAT kinds of the customers.
    conChiave(s, QStringLiteral("TIPIIVA"), {col("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(64)")},
              QStringLiteral("CODICE"));
    DichiaraSchemaScadenze(s);
    // Journal registrations: one header per registration, keyed by its
    // internal code, numbered within its day; its movements by line.
    conChiave(s, QStringLiteral("PNOTA"),
              {col("DATAREGISTRAZIONE", "DATE"), col("NREGISTRAZIONE", "INTEGER"), col("ESERCIZIO", "VARCHAR(1)"),
               col("CAUSALE", "VARCHAR(10)"), col("DESCRIZIONESUPPLEMENTARE", "VARCHAR(30)"),
               col("NDOCUMENTO", "VARCHAR(20)"), col("DATADOCUMENTO", "DATE"), col("LINEADOCUMENTO", "VARCHAR(10)"),
               col("IDDOCUMENTO", "INTEGER"), col("TIPOREGISTROIVA", "VARCHAR(10)"), col("NREGISTROIVA", "SMALLINT"),
               col("NPROTOCOLLO", "INTEGER"), col("CODICECLIENTE", "VARCHAR(10)"), col("CODICEFORNITORE", "VARCHAR(10)"),
               col("IMPORTO", "DECIMAL(15,2)"), col("IMPONIBILE", "DECIMAL(15,2)"), col("DIVISA", "SMALLINT"),
               col("CAMBIO", "DOUBLE PRECISION"), col("PAGAMENTO", "SMALLINT"), col("NRIGABOLLATO", "INTEGER"),
               col("CODICEINTERNO", "INTEGER", true), col("FLAGCLIFOR", "SMALLINT"), col("NUMEROPARTITA", "VARCHAR(20)"),
               col("ANNOCOMPLIQIVA", "VARCHAR(4)"), col("MESECOMPLIQIVA", "VARCHAR(2)"), col("NOTE", "BLOB SUB_TYPE TEXT")},
              QStringLiteral("CODICEINTERNO"));
    // Registrations are keyed by internal code, which need not follow the dates. This index serves
    // the searches by date range.
    s.addIndex(QStringLiteral("PNOTA"), {QStringLiteral("PNOTA_DATAREGISTRAZIONE"), {QStringLiteral("DATAREGISTRAZIONE")}});
    // No two registrations of a day share a number.
    s.addIndex(QStringLiteral("PNOTA"), {QStringLiteral("PNOTA_GIORNONUMERO"),
                                         {QStringLiteral("DATAREGISTRAZIONE"), QStringLiteral("NREGISTRAZIONE")},
                                         true});
    // Not declared unique, unlike the index before it: many registrations belong to the same VAT
    // register.
    s.addIndex(QStringLiteral("PNOTA"), {QStringLiteral("PNOTA_REGISTROIVA"),
                                         {QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("NREGISTROIVA")}});
    // The source of CODICEINTERNO. New registrations should draw from it, as the demo data does,
    // because a code chosen by hand can collide with one drawn later.
    s.generator(QStringLiteral("PNOTACODICEINTERNO"));
    s.generator(QStringLiteral("GENSUPPNPROTOCOLLOPNOTA"));
    // CODICEREGISTRAZIONE holds the CODICEINTERNO of the header in PNOTA, and NRIGA numbers the
    // lines within it. The amount has no sign: DAREAVERE tells debit ("D") from credit ("A").
    s.addColumns(QStringLiteral("PNOTAMOV"),
                 {col("CODICEREGISTRAZIONE", "INTEGER", true), col("NRIGA", "INTEGER", true), col("CONTO", "VARCHAR(11)"),
                  col("DAREAVERE", "VARCHAR(1)"), col("IMPONIBILE", "DECIMAL(15,2)"), col("CODICEIVA", "INTEGER"),
                  col("IMPOSTA", "DECIMAL(15,2)"), col("IMPORTOTOTALE", "DECIMAL(15,2)"),
                  col("DESCRIZIONESUPPLEMENTARE", "VARCHAR(60)")});
    // Balances are computed per account, so the movements of one account must be found without
    // going through all the registrations.
    s.addIndex(QStringLiteral("PNOTAMOV"), {QStringLiteral("PNOTAMOV_CONTO"), {QStringLiteral("CONTO")}});
    // The accounting year closings and the re-openings that followed them.
    s.addColumns(QStringLiteral("LOGCHIUAPECONT"), {col("DATACHIUSURA", "DATE"), col("DATAAPERTURA", "DATE")});
    // The same rule as in conChiave, written out because the key has two columns: it is set only
    // if the table has none, so a key declared earlier stays as it is.
    if (s.table(QStringLiteral("PNOTAMOV")).primaryKey.isEmpty()) {
        s.table(QStringLiteral("PNOTAMOV")).primaryKey = {QStringLiteral("CODICEREGISTRAZIONE"), QStringLiteral("NRIGA")};
        s.table(QStringLiteral("PNOTAMOV")).primaryKeyName = QStringLiteral("PNOTAMOV_CHIAVEPRIMARIA");
    }
    DichiaraSchemaContabilizzazione(s);
}

// These are plain inserts with fixed codes, so the tables must not hold these keys yet. A second
// run on the same database would fail on the first VAT code, 22.
void CaricaDatiDemoContabilita(plat::Database& db)
{
    struct Iva {
        int codice;
        double aliquota;
        const char* ridotta;
        const char* estesa;
    };
    // For the first three entries the code equals the rate. That is a habit of this data and not a
    // rule: 81 and 15 both have rate 0, and their descriptions tell them apart.
    const Iva codici[] = {
        {22, 22, "IVA 22%", "Aliquota ordinaria 22%"},
        {10, 10, "IVA 10%", "Aliquota ridotta 10%"},
        {4, 4, "IVA 4%", "Aliquota minima 4%"},
        {81, 0, "N.I. art.8 c.1 lett.c", "Non imponibile art. 8, comma 1, lettera c, DPR 633/72 (lettera d'intento)"},
        {15, 0, "Escl. art.15", "Escluso art. 15 DPR 633/72"},
    };
    // One statement object serves all the inserts. It is closed after each execution, before the
    // next SQL text is set.
    EseguiInTransazione(db, [&](plat::Statement& st) {
        for (const Iva& i : codici) {
            st.setSql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA) "
                                     "VALUES (:CODICE, :ALIQUOTA, :RIDOTTA, :ESTESA)"));
            st.setParam(QStringLiteral("CODICE"), i.codice);
            st.setParam(QStringLiteral("ALIQUOTA"), i.aliquota);
            // The descriptions are decoded as UTF-8, which also allows accented letters in this
            // table.
            st.setParam(QStringLiteral("RIDOTTA"), QString::fromUtf8(i.ridotta));
            st.setParam(QStringLiteral("ESTESA"), QString::fromUtf8(i.estesa));
            st.execQuery();
            st.close();
        }
        // Listed from the top level down: 01, then 01001, then the sub-accounts 01001001000 and
        // 01001001001. The length of the code has to agree with the level: 2, 5 or 11 characters
        // for 1, 2 or 3.
        const struct {
            const char *codice, *descrizione;
            int tipo;
            const char* natura;
        } conti[] = {
            {"01", "ATTIVITA'", 1, "PA"},
            {"01001", "CREDITI VERSO CLIENTI", 2, "PA"},
            {"01001001000", "Alimentari Esposito S.n.c.", 3, "PA"},
            {"01001001001", "Ferramenta Colombo", 3, "PA"},
            {"04", "RICAVI", 1, "ER"},
            {"04001", "VENDITE", 2, "ER"},
            {"04001000001", "Merci c/vendite", 3, "ER"},
            {"04001000002", "Merci c/vendite estero", 3, "ER"},
        };
        for (const auto& c : conti) {
            const QString codice = QString::fromLatin1(c.codice);
            st.setSql(QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO, MASTRO, CONTO, SOTTOCONTO, NATURA) "
                                     "VALUES (:CODICE, :DESCRIZIONE, :TIPO, :MASTRO, :CONTO, :SOTTOCONTO, :NATURA)"));
            st.setParam(QStringLiteral("CODICE"), codice);
            // The apostrophe becomes an acute accent, so "ATTIVITA'" is stored as "ATTIVITA´", the
            // same form the print headers use.
            st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromUtf8(c.descrizione).replace(QLatin1Char('\''), QStringLiteral("´")));
            st.setParam(QStringLiteral("TIPO"), c.tipo);
            // The code is cut into its three parts: 01001001000 gives MASTRO 01, CONTO 001 and
            // SOTTOCONTO 001000.
            st.setParam(QStringLiteral("MASTRO"), codice.left(2));
            // A group such as 01 has no account part. It gets NULL and not an empty string, so
            // that a search for rows without an account can tell them apart.
            st.setParam(QStringLiteral("CONTO"), codice.size() >= 5 ? QVariant(codice.mid(2, 3)) : QVariant());
            // Filled for the full 11 characters alone; for 01001 it stays NULL while CONTO is 001.
            st.setParam(QStringLiteral("SOTTOCONTO"), codice.size() == 11 ? QVariant(codice.mid(5)) : QVariant());
            st.setParam(QStringLiteral("NATURA"), QString::fromLatin1(c.natura));
            st.execQuery();
            st.close();
        }
        // Two withholding causals for the suppliers' withholding-tax data.
        st.setSql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, CODICETRIBUTO) VALUES "
                                 "(1, 'Lavoro autonomo - A', '1040')"));
        st.execQuery();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, CODICETRIBUTO) VALUES "
                                 "(2, 'Provvigioni - R', '1038')"));
        st.execQuery();
        st.close();
        // Pairs of code and description for the VAT kinds. The apostrophe in the second one is
        // converted below in the same way as in the chart of accounts.
        const char* tipi[][2] = {{"N", "IVA normale"}, {"E", "Esente con lettera d'intento"}, {"S", "Split payment"}};
        for (const auto& t : tipi) {
            st.setSql(QStringLiteral("INSERT INTO TIPIIVA (CODICE, DESCRIZIONE) VALUES (:CODICE, :DESCRIZIONE)"));
            st.setParam(QStringLiteral("CODICE"), QString::fromLatin1(t[0]));
            st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromLatin1(t[1]).replace(QLatin1Char('\''), QStringLiteral("´")));
            st.execQuery();
            st.close();
        }
        // Works on the same statement and so inside the same transaction; the statement has just
        // been closed and is free for use.
        CaricaPagamentiDemo(st);
        // A registration of the current year on the first customer's account:
        // an invoice of 122,00 and a payment of 50,00 (balance 72,00).
        st.setSql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, "
                                 "DESCRIZIONESUPPLEMENTARE, CODICECLIENTE, IMPORTO) VALUES (GEN_ID(PNOTACODICEINTERNO, 1), "
                                 "CURRENT_DATE, 1, 'C', 'Fattura 0001 e incasso', '1000', 122) RETURNING CODICEINTERNO"));
        // The internal code is drawn from the generator during the insert and handed back by
        // RETURNING, so the movements can refer to it without a second query. The date is the day
        // of loading and the number is 1, so that day must not have a registration number 1 yet.
        st.execQuery();
        // Read before the statement is closed, since the returned row belongs to the open result.
        const int registrazione = st.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger();
        st.close();
        const struct {
            int riga;
            const char *conto, *dareAvere;
            double importo;
        } movimenti[] = {{1, "01001001000", "D", 122}, {2, "04001000001", "A", 122}, {3, "01001001000", "A", 50}};
        // The line number comes from the table above and must not repeat, since together with the
        // registration code it forms the key of PNOTAMOV.
        for (const auto& m : movimenti) {
            st.setSql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                                     "VALUES (:REG, :RIGA, :CONTO, :DA, :IMPORTO)"));
            st.setParam(QStringLiteral("REG"), registrazione);
            st.setParam(QStringLiteral("RIGA"), m.riga);
            st.setParam(QStringLiteral("CONTO"), QString::fromLatin1(m.conto));
            st.setParam(QStringLiteral("DA"), QString::fromLatin1(m.dareAvere));
            st.setParam(QStringLiteral("IMPORTO"), m.importo);
            st.execQuery();
            st.close();
        }
    });
}

} // namespace warf
