#include "accounting/data/SchemaScadenze.h"

#include <algorithm>
#include <utility>

#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool chiave = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), chiave, QString()};
}

void conChiave(Schema& s, const QString& nome, const std::vector<ColumnDecl>& c, const QStringList& chiave)
{
    s.addColumns(nome, c);
    TableDecl& t = s.table(nome);
    if (t.primaryKey.isEmpty()) {
        t.primaryKey = chiave;
        // Names are at most 31 characters.
        const QString lungo = nome + QStringLiteral("_CHIAVEPRIMARIA");
        t.primaryKeyName = lungo.size() <= 31 ? lungo : nome + QStringLiteral("_CHIAVE");
    }
}

struct TabellaScadenze {
    const char* nome;
    bool alternativo;  // CODICEPERSONAALTERNATIVO
    bool giro;         // ID_GIRO_EFFETTO_A_BANCA
    bool riemissione;  // RIEMISSIONE
};

constexpr TabellaScadenze kTabelle[] = {
    {"SCADCLI", true, true, true},
    {"SCADFOR", false, false, true},
    {"SCADCLIO", true, false, false},
    {"SCADFORO", false, false, false},
};

QString generatore(const char* tabella)
{
    return QStringLiteral("CODICEINTERNO") + QString::fromLatin1(tabella) + QStringLiteral("COUNTER");
}

// The columns of an instalment after its key, in their order; the number
// of the document as `numero`.
void colonneRata(const TabellaScadenze& t, const char* numero, std::vector<ColumnDecl>& c)
{
    for (const ColumnDecl& x : {col("DATADOCUMENTO", "DATE"),
                                col("NUMERODOCUMENTO", numero),
                                col("LINEADOCUMENTO", "VARCHAR(10)"),
                                col("NUMERORATA", "INTEGER"),
                                col("IDDOCUMENTO", "INTEGER"),
                                col("CODICEPERSONA", "VARCHAR(10)")})
        c.push_back(x);
    if (t.alternativo) c.push_back(col("CODICEPERSONAALTERNATIVO", "VARCHAR(15)"));
    for (const ColumnDecl& x : {col("TOTALERATE", "INTEGER"),
                                col("DATASCADENZA", "DATE"),
                                col("IMPORTORATA", "DECIMAL(15,2)"),
                                col("IMPORTODOCUMENTO", "DECIMAL(15,2)"),
                                col("CODICEPAGAMENTO", "INTEGER"),
                                col("TIPOPAGAMENTO", "INTEGER"),
                                col("CODICEBANCAAPPOGGIO", "INTEGER"),
                                col("DESCRIZIONEBANCA", "VARCHAR(55)"),
                                col("CODICEBANCAABI", "VARCHAR(8)"),
                                col("CODICESPORTELLOCAB", "VARCHAR(6)"),
                                col("NCONTOCORRENTE", "VARCHAR(20)"),
                                col("CIN", "VARCHAR(1)"),
                                col("CODICEIBAN", "VARCHAR(34)"),
                                col("CODICENSBANCA", "INTEGER"),
                                col("NOTE", "VARCHAR(255)"),
                                col("EMESSARICHIESTAPAGAMENTO", "SMALLINT"),
                                col("PAGATO", "SMALLINT"),
                                col("CONTABILIZZATO", "SMALLINT"),
                                col("ID_CONTABILIZZATO", "INTEGER"),
                                col("CONTABILIZZATO_INS", "SMALLINT"),
                                col("ID_CONTABILIZZATO_INS", "INTEGER"),
                                col("CONTABILIZZATO_PAGINS", "SMALLINT"),
                                col("ID_CONTABILIZZATO_PAGINS", "INTEGER")})
        c.push_back(x);
    if (t.giro) c.push_back(col("ID_GIRO_EFFETTO_A_BANCA", "INTEGER"));
    // A customer instalment may name its own payment method ("MP05" ...),
    // in place of its payment term's.
    if (t.giro) c.push_back(col("MODALITAPAGAMENTO", "VARCHAR(100)"));
    c.push_back(col("TIPODOC", "SMALLINT"));
    c.push_back(col("RAGGRUPPATO", "SMALLINT"));
    c.push_back(col("CODICEINTRAGGRUPP", "INTEGER"));
    if (t.riemissione) c.push_back(col("RIEMISSIONE", "SMALLINT"));
}

} // namespace

QString GeneratoreScadenze(const QString& tabella)
{
    return generatore(tabella.toLatin1().constData());
}

TableDecl DichiarazioneEditaSca()
{
    Schema s;
    DichiaraSchemaScadenze(s);
    return *s.findTable(QStringLiteral("EDITASCA"));
}

void DichiaraSchemaScadenze(Schema& s)
{
    // Payment terms, keyed by a whole number (an archive that keeps the
    // code as a text of digits has it converted once).
    ColumnDecl codice = col("CODICE", "INTEGER", true);
    codice.widenExisting = true;
    conChiave(s, QStringLiteral("PAGAMENT"),
              {codice,
               col("DESCRIZIONE", "VARCHAR(60)"),
               col("TIPOPAGAMENTO", "INTEGER"),
               col("DECORRENZA", "SMALLINT"),
               col("GIORNODECORRENZA", "SMALLINT"),
               col("RICHIEDENCONTOCORRENTE", "INTEGER"),
               col("VALOREMINIMORATA", "DECIMAL(15,2)"),
               col("NUMERORATE", "INTEGER"),
               col("MESEESCLUSO1", "INTEGER"),
               col("MESEESCLUSO2", "INTEGER"),
               col("MESEESCLUSO3", "INTEGER"),
               col("TIPOESCLUSIONE1", "INTEGER"),
               col("TIPOESCLUSIONE2", "INTEGER"),
               col("TIPOESCLUSIONE3", "INTEGER"),
               col("GIORNOPOSTICIPO1", "INTEGER"),
               col("GIORNOPOSTICIPO2", "INTEGER"),
               col("GIORNOPOSTICIPO3", "INTEGER"),
               col("DIFFGGRATA1DADECORR", "INTEGER"),
               col("INTERVALLOMESITRARATE", "INTEGER"),
               col("IVASUPRIMARATA", "INTEGER"),
               col("PRIMARATASOLOIVA", "INTEGER"),
               col("CONDIZIONIPAGAMENTO", "VARCHAR(100)"),
               col("MODALITAPAGAMENTO", "VARCHAR(100)"),
               col("PERCSCONTOSULPAGAMENTO", "DECIMAL(15,2)"),
               col("SPESEBANCARIE", "DECIMAL(15,2)"),
               col("CAUSALEINCASSO", "INTEGER"),
               col("SIGLAINCASSOCORRISPETTIVI", "VARCHAR(10)"),
               col("PAGAMENTOALTERNATIVO", "VARCHAR(10)"),
               col("GENERASCADENZEIMPLICITO", "SMALLINT")},
              {QStringLiteral("CODICE")});
    // Payment types; REGOLE holds "name=value" settings, among them
    // "TipoPagamentoRiba=SI" for bank receipts.
    conChiave(s, QStringLiteral("TIPIPAG"),
              {col("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(60)"), col("REGOLE", "VARCHAR(1000)")},
              {QStringLiteral("CODICE")});

    // Instalments: one row each, the document they belong to by date,
    // number and line ("NO LINEA" for instalments made without a line)
    // and, for suppliers, the supplier.
    for (const TabellaScadenze& t : kTabelle) {
        const QString nome = QString::fromLatin1(t.nome);
        std::vector<ColumnDecl> c = {col("CODICEINTERNO", "INTEGER", true)};
        colonneRata(t, "VARCHAR(12)", c);
        conChiave(s, nome, c, {QStringLiteral("CODICEINTERNO")});
        s.addIndex(nome, {nome + QStringLiteral("_DOCUMENTO"), {QStringLiteral("DATADOCUMENTO"), QStringLiteral("NUMERODOCUMENTO")}});
        s.addIndex(nome, {nome + QStringLiteral("_PERSONA"), {QStringLiteral("CODICEPERSONA")}});
        s.generator(generatore(t.nome));
    }

    // Saved instalment queries: the live headers of customers (INTSCAC) and
    // suppliers (INTSCAF) and their historicised copies, one row of
    // criteria each (a NULL criterion is not applied). Live headers take
    // their keys from IDINTSCACCOUNTER and IDINTSCAFCOUNTER; the unpaid-bill
    // header of a user is keyed by minus the user's number.
    for (const char* t : {"INTSCAC", "INTSCAF", "STOSCACLIT", "STOSCAFORT"})
        conChiave(s, QString::fromLatin1(t),
                  {col("ID", "INTEGER", true), col("TITOLO", "VARCHAR(100)"), col("DATASTAMPA", "DATE"),
                   col("DATASCADENZAINIZIALE", "DATE"), col("DATASCADENZAFINALE", "DATE"),
                   col("DATADOCUMENTOINIZIALE", "DATE"), col("DATADOCUMENTOFINALE", "DATE"),
                   col("CODICECLIFOR", "VARCHAR(10)"), col("CODICEBANCA", "INTEGER"), col("CODICEPAGAMENTO", "INTEGER"),
                   col("CODICETIPOPAGAMENTO", "INTEGER"), col("CODICENSBANCA", "INTEGER"),
                   col("TIPOREPORT", "SMALLINT"), col("ORDINAMENTO", "SMALLINT"), col("SELEZIONE", "SMALLINT"),
                   col("SELEZIONE1", "SMALLINT"), col("NOTECREDITODETR", "SMALLINT")},
                  {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDINTSCACCOUNTER"));
    s.generator(QStringLiteral("IDINTSCAFCOUNTER"));
    // Historicised headers of both kinds take their keys from one generator.
    s.generator(QStringLiteral("IDSTOSCACLITCOUNTER"));
    // The instalments of a historicised header as they were when it was
    // made, in the order of its query (NRIGA): customers in STOSCACLIR,
    // suppliers in STOSCAFORR, the columns of their live table.
    for (const auto& [nome, t] : {std::pair<const char*, TabellaScadenze>{"STOSCACLIR", kTabelle[0]},
                                  {"STOSCAFORR", kTabelle[1]}}) {
        std::vector<ColumnDecl> c = {col("CODICETESTATA", "INTEGER", true), col("CODICEINTERNO", "INTEGER", true),
                                     col("NRIGA", "INTEGER")};
        colonneRata(t, "VARCHAR(12)", c);
        conChiave(s, QString::fromLatin1(nome), c, {QStringLiteral("CODICETESTATA"), QStringLiteral("CODICEINTERNO")});
    }
    // The reminder phrases (profiles): the title shown, the contact's title
    // (DESCRIZIONE) and its text with the tags; their other columns belong
    // to their window.
    conChiave(s, QStringLiteral("FRASISEGNALAZSCAD"),
              {col("ID", "INTEGER", true), col("FRASE", "VARCHAR(255)"), col("TITOLO", "VARCHAR(100)"),
               col("DESCRIZIONE", "VARCHAR(100)"), col("TESTO", "BLOB SUB_TYPE TEXT")},
              {QStringLiteral("ID")});
    // What the reminders write of the contacts: one contact per instalment
    // (the same columns and types as the contacts' own declarations, the
    // operator being its name), the contact lines and operators they read,
    // and the contact lists of each run with their rows.
    {
        ColumnDecl operatore = col("OPERATORE", "VARCHAR(40)");
        operatore.widenExisting = true;
        conChiave(s, QStringLiteral("CONTATT"),
                  {col("CODICE", "VARCHAR(20)", true), col("LINEA", "VARCHAR(10)"), col("DATACONTATTO", "DATE"),
                   col("ORACONTATTO", "TIME"), operatore, col("DESTINATARIO", "VARCHAR(60)"), col("CLIFOR", "VARCHAR(1)"),
                   col("CODICECLIFOR", "VARCHAR(10)"), col("RAGSOC", "VARCHAR(64)"), col("TITOLO", "VARCHAR(50)"),
                   col("NOTE", "BLOB SUB_TYPE TEXT"), col("PRATICA", "VARCHAR(20)"), col("OP1", "INTEGER"),
                   col("OP2", "INTEGER"), col("CODICEDESTPERRAGG", "VARCHAR(10)"), col("COLORE", "INTEGER"),
                   col("INIZIOCONTATTO", "TIMESTAMP"), col("FINECONTATTO", "TIMESTAMP")},
                  {QStringLiteral("CODICE")});
        s.generator(QStringLiteral("CODICECONTATTCOUNTER"));
        s.generator(QStringLiteral("PRAUTOCOUNTER"));
        conChiave(s, QStringLiteral("LINCON"),
                  {col("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(60)"), col("COLORE", "INTEGER")},
                  {QStringLiteral("CODICE")});
        conChiave(s, QStringLiteral("OPERATOR"), {col("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(40)")},
                  {QStringLiteral("CODICE")});
        conChiave(s, QStringLiteral("CONTATT_LISTE"),
                  {col("ID", "INTEGER", true), col("DATAORA", "TIMESTAMP"), col("OPERATORE", "INTEGER"),
                   col("TITOLO", "VARCHAR(100)")},
                  {QStringLiteral("ID")});
        s.generator(QStringLiteral("IDCONTATT_LISTECOUNTER"));
        conChiave(s, QStringLiteral("CONTATT_LISTE_DETT"),
                  {col("ID", "INTEGER", true), col("IDLISTA", "INTEGER"), col("CODICECONTATTO", "VARCHAR(20)")},
                  {QStringLiteral("ID")});
        s.addIndex(QStringLiteral("CONTATT_LISTE_DETT"),
                   {QStringLiteral("CONTATT_LISTE_DETT_LISTA"), {QStringLiteral("IDLISTA")}});
        s.generator(QStringLiteral("IDCONTATT_LISTE_DETTCOUNTER"));
    }

    // Editing sessions: a working copy of customer or supplier instalments
    // under a session code, in the order of the query that selected them
    // (NRIGA), with every column of either table; grouping adds rows with
    // keys from the instalment tables' generators.
    {
        std::vector<ColumnDecl> c = {col("CODICESESSIONE", "INTEGER", true), col("CODICEINTERNO", "INTEGER", true),
                                     col("NRIGA", "INTEGER")};
        colonneRata(TabellaScadenze{"EDITASCA", true, true, true}, "VARCHAR(15)", c);
        conChiave(s, QStringLiteral("EDITASCA"), c, {QStringLiteral("CODICESESSIONE"), QStringLiteral("CODICEINTERNO")});
        s.generator(QStringLiteral("CODICESESSIONEEDITASCACOUNTER"));
    }
    // The bank data the instalment module reads of our banks.
    s.addColumns(QStringLiteral("BANCHE"), {col("CODICECIN", "VARCHAR(1)"), col("NSNUMCONTOCORRENTE", "VARCHAR(20)")});
    // Of our banks: the accounting causal of unpaid bills and the expenses
    // charged to the customer for each unpaid-bill posting.
    s.addColumns(QStringLiteral("BANCHE"),
                 {col("CAUSALECONTABILEINSOLUTO", "INTEGER"), col("SPESEINSOLUTO", "DECIMAL(15,2)")});
    // Of our banks: receipts posted at issue (1) and handed over later with
    // that accounting causal.
    s.addColumns(QStringLiteral("BANCHE"),
                 {col("CRITERI_CONTAB_SCAD_RIBA", "SMALLINT"), col("CAUSALE_GIRO_EFFETTI_A_BANCA", "INTEGER")});
    // Of our banks: the ones that issue bank receipts (1), offered first
    // when our bank is given by keyboard.
    s.addColumns(QStringLiteral("BANCHE"), {col("EMISSIONERIBA", "SMALLINT")});
}

namespace {

QString valore(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    FineTransazione fine(tr);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    const QString v = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
    st.close();
    tr.commit();
    return v;
}

void ddl(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    FineTransazione fine(tr);
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
    tr.commit();
}

} // namespace

namespace {

// The name of the table's primary key constraint, empty when it has none.
QString vincoloChiave(plat::Database& db, const QString& tabella)
{
    return valore(db, QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE "
                                     "RDB$RELATION_NAME = '") +
                          tabella + QStringLiteral("' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
}

// The engine renames or drops no column its key uses: the key goes first
// and the schema gives it again on the new column.
void togliChiave(plat::Database& db, const QString& tabella)
{
    const QString vincolo = vincoloChiave(db, tabella);
    if (!vincolo.isEmpty())
        ddl(db, QStringLiteral("ALTER TABLE ") + tabella + QStringLiteral(" DROP CONSTRAINT ") + checkedIdentifier(vincolo));
}

bool colonnaTesto(plat::Database& db, const QString& tabella, const QString& colonna)
{
    return valore(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                     "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '") +
                          tabella + QStringLiteral("' AND RF.RDB$FIELD_NAME = '") + colonna +
                          QStringLiteral("' AND F.RDB$FIELD_TYPE IN (14, 37)")) != QLatin1String("0");
}

void convertiScadenze(plat::Database& db, const TabellaScadenze& t)
{
    const QString tabella = QString::fromLatin1(t.nome);
    // Each step commits on its own and is told done by the catalogue, so
    // a run that stopped half way is taken up again.
    if (EsisteCampo(db, tabella, QStringLiteral("ID")) && !EsisteCampo(db, tabella, QStringLiteral("CODICEINTERNO"))) {
        togliChiave(db, tabella);
        ddl(db, QStringLiteral("ALTER TABLE ") + tabella + QStringLiteral(" ALTER COLUMN ID TO CODICEINTERNO"));
    }
    if (EsisteCampo(db, tabella, QStringLiteral("IMPORTO")) && !EsisteCampo(db, tabella, QStringLiteral("IMPORTORATA")))
        ddl(db, QStringLiteral("ALTER TABLE ") + tabella + QStringLiteral(" ALTER COLUMN IMPORTO TO IMPORTORATA"));
    const QString vecchio = QStringLiteral("ID") + tabella + QStringLiteral("COUNTER");
    if (!EsisteGeneratore(vecchio, db)) return;
    const QString nuovo = generatore(t.nome);
    if (!EsisteGeneratore(nuovo, db)) ddl(db, QStringLiteral("CREATE SEQUENCE ") + nuovo);
    // Past the highest key and past whatever the old generator gave.
    const qint64 massimo = valore(db, QStringLiteral("SELECT COALESCE(MAX(CODICEINTERNO), 0) FROM ") + tabella).toLongLong();
    const qint64 dato = valore(db, QStringLiteral("SELECT GEN_ID(") + vecchio + QStringLiteral(", 0) FROM RDB$DATABASE")).toLongLong();
    const qint64 attuale = valore(db, QStringLiteral("SELECT GEN_ID(") + nuovo + QStringLiteral(", 0) FROM RDB$DATABASE")).toLongLong();
    const qint64 valoreNuovo = std::max({massimo, dato, attuale});
    if (valoreNuovo != attuale)
        ddl(db, QStringLiteral("SET GENERATOR ") + nuovo + QStringLiteral(" TO ") + QString::number(valoreNuovo));
    ddl(db, QStringLiteral("DROP SEQUENCE ") + vecchio);
}

// The demo terms of earlier versions had letter codes: they take the
// numbers of the current demo terms, so that the schema can make the code a
// whole number. Only an archive whose other codes are all numbers is
// touched; otherwise the schema refuses the conversion with nothing changed.
void numeraPagamentiDemo(plat::Database& db)
{
    if (!colonnaTesto(db, QStringLiteral("PAGAMENT"), QStringLiteral("CODICE"))) return;
    if (valore(db, QStringLiteral("SELECT COUNT(*) FROM PAGAMENT WHERE TRIM(CODICE) NOT SIMILAR TO '[0-9]{1,9}' AND "
                                  "TRIM(CODICE) NOT IN ('RD', 'RB30', 'RB3060')")) != QLatin1String("0"))
        return;
    EseguiInTransazione(db, [](plat::Statement& st) {
        for (const auto& [lettere, numero] : {std::pair<const char*, const char*>{"RD", "1"}, {"RB30", "2"}, {"RB3060", "3"}}) {
            st.setSql(QStringLiteral("UPDATE PAGAMENT SET CODICE = :NUMERO WHERE TRIM(CODICE) = :LETTERE AND NOT "
                                     "EXISTS (SELECT 1 FROM PAGAMENT P WHERE TRIM(P.CODICE) = :NUMERO)"));
            st.setParam(QStringLiteral("NUMERO"), QString::fromLatin1(numero));
            st.setParam(QStringLiteral("LETTERE"), QString::fromLatin1(lettere));
            st.execQuery();
            st.close();
        }
    });
}

} // namespace

void ConvertiSegnapostoScadenze(plat::Database& db)
{
    for (const TabellaScadenze& t : kTabelle)
        if (EsisteTabella(QString::fromLatin1(t.nome), db)) convertiScadenze(db, t);
    if (EsisteTabella(QStringLiteral("PAGAMENT"), db)) numeraPagamentiDemo(db);
}

void CaricaPagamentiDemo(plat::Statement& st)
{
    // Payment types: direct remittance, bank receipt, bank transfer.
    const struct {
        int codice;
        const char *descrizione, *regole;
    } tipi[] = {
        {1, "Rimessa diretta", ""},
        {2, "Ricevuta bancaria", "TipoPagamentoRiba=SI"},
        {3, "Bonifico bancario", ""},
    };
    for (const auto& t : tipi) {
        st.setSql(QStringLiteral("INSERT INTO TIPIPAG (CODICE, DESCRIZIONE, REGOLE) VALUES (:CODICE, :DESCRIZIONE, :REGOLE)"));
        st.setParam(QStringLiteral("CODICE"), t.codice);
        st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromLatin1(t.descrizione));
        st.setParam(QStringLiteral("REGOLE"), QString::fromLatin1(t.regole));
        st.execQuery();
        st.close();
    }
    struct Pagamento {
        int codice;
        const char* descrizione;
        int tipo, rate, decorrenza, giorni, intervallo;
        double spese, sconto;
    };
    const Pagamento pagamenti[] = {
        {1, "Rimessa diretta", 1, 1, 0, 0, 0, 0, 2},
        {2, "Ricevuta bancaria 30 gg d.f.f.m.", 2, 1, 1, 30, 0, 3, 0},
        {3, "Ricevuta bancaria 30/60 gg d.f.f.m.", 2, 2, 1, 30, 1, 3, 0},
    };
    for (const Pagamento& p : pagamenti) {
        st.setSql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, NUMERORATE, DECORRENZA, "
                                 "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, IVASUPRIMARATA, SPESEBANCARIE, "
                                 "PERCSCONTOSULPAGAMENTO) VALUES (:CODICE, :DESCRIZIONE, :TIPO, :RATE, :DECORRENZA, "
                                 ":GIORNI, :INTERVALLO, 1, :SPESE, :SCONTO)"));
        st.setParam(QStringLiteral("CODICE"), p.codice);
        st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromLatin1(p.descrizione));
        st.setParam(QStringLiteral("TIPO"), p.tipo);
        st.setParam(QStringLiteral("RATE"), p.rate);
        st.setParam(QStringLiteral("DECORRENZA"), p.decorrenza);
        st.setParam(QStringLiteral("GIORNI"), p.giorni);
        st.setParam(QStringLiteral("INTERVALLO"), p.intervallo);
        st.setParam(QStringLiteral("SPESE"), p.spese);
        st.setParam(QStringLiteral("SCONTO"), p.sconto);
        st.execQuery();
        st.close();
    }
}

} // namespace warf
