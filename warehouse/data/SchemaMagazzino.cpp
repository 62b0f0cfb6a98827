#include "warehouse/data/SchemaMagazzino.h"

#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

// A column that existing archives hold narrower, brought to its type.
ColumnDecl largo(const char* nome, const char* tipo)
{
    ColumnDecl c = col(nome, tipo);
    c.widenExisting = true;
    return c;
}

const char* const kQta = "DECIMAL(15,2)";

// The columns of the progressive table that both structures share, after
// the identity columns: from ORDINICLI to QNOECOMMERCEFOR.
std::vector<ColumnDecl> colonneProgressiviCoda()
{
    return {
        col("ORDINICLI", kQta),          col("ORDINIFOR", kQta),
        col("QACQUISTATA", kQta),        col("QVENDUTA", kQta),
        col("QALTRICARICHI", kQta),      col("QALTRISCARICHI", kQta),
        col("SCORTAMINIMA", kQta),       col("QUANTITADIRIPRISTINO", kQta),
        col("UBICAZIONE", "VARCHAR(12)"), col("QUANTITADIFETT", kQta),
        col("ULTIMOPREZZOACQUISTO", "DECIMAL(15,3)"),
        col("ULTIMADATAACQUISTO", "DATE"), col("ULTIMADATAVENDITA", "DATE"),
        col("QPRECARICATA", kQta),       col("QPRESCARICATA", kQta),
        col("PREZZOMEDIOPONDERATO", kQta), col("GIACENZAINIZIALEDIF", kQta),
        col("QNOECOMMERCECLI", kQta),    col("QNOECOMMERCEFOR", kQta),
    };
}

void aggiungi(std::vector<ColumnDecl>& a, const std::vector<ColumnDecl>& b) { a.insert(a.end(), b.begin(), b.end()); }

// The columns of a stock movement; the work table of the location import
// has the same ones.
std::vector<ColumnDecl> colonneMovMag()
{
    return {
        col("ID", "INTEGER", true),
        col("MAGAZZINO", "INTEGER"),
        col("CAUSALE", "VARCHAR(3)"),
        col("DATA", "DATE"),
        col("NOMEOPERAZIONE", "VARCHAR(60)"),
        col("CODICECLIENTE", "VARCHAR(10)"),
        col("CODICEFORNITORE", "VARCHAR(10)"),
        col("CODICEARTICOLO", "VARCHAR(30)"),
        col("ESTENSIONECODICEART", "VARCHAR(3)"),
        col("QUANTITA", "DECIMAL(15,3)"),
        col("PREZZO", "DECIMAL(15,4)"),
        col("CODICEVALUTA", "INTEGER"),
        col("CAMBIOADOTTATO", "DECIMAL(15,6)"),
        col("MOVINVALUTA", "VARCHAR(1)"),
        col("PERCONERI", "DECIMAL(15,4)"),
        col("PREZZOACQUISTO", "DECIMAL(15,4)"),
        col("AGENTE", "VARCHAR(10)"),
        col("SCONTOAPPLICATO", "DECIMAL(15,4)"),
        largo("NUMEROSERIALE", "VARCHAR(30)"),
        col("SUBMAG", "VARCHAR(10)"),
        col("DIFETTOSO", "VARCHAR(1)"),
        col("UBICAZIONE", "VARCHAR(20)"),
        col("DATAREGISTRAZIONE", "DATE"),
        col("DATASCADENZA", "DATE"),
        col("RIFIDDOC", "INTEGER"),
        col("RIFLINEADOC", "VARCHAR(10)"),
        col("RIFDATADOC", "DATE"),
        col("RIFNUMDOC", "VARCHAR(12)"),
        col("RIFNRIGADOC", "INTEGER"),
        col("RIFMOVORD", "INTEGER"),
        col("CHIUSURA_SER", "SMALLINT"),
        col("INFO1", "VARCHAR(30)"),
        col("IDLANCIO", "INTEGER"),
        col("RIORDINOCODICEARTICOLO", "VARCHAR(20)"),
        col("RIORDINOESTENSIONECODICEART", "VARCHAR(20)"),
    };
}

} // namespace

TableDecl DichiarazioneProgMag()
{
    TableDecl t;
    t.name = QStringLiteral("PROGMAG");
    t.columns = {
        col("ID", "INTEGER", true),
        col("MAGAZZINO", "INTEGER"),
        col("IDAPERTURA", "INTEGER"),
        col("CODICE", "VARCHAR(30)"),
        col("ESTENSIONE", "VARCHAR(3)"),
        col("QUANTITAPRESENTE", kQta),
        col("GIACENZAINIZIALE", kQta),
        col("PREZZOMEDIOINIZIALE", "DECIMAL(15,3)"),
        col("DATAAPERTURA", "DATE"),
        col("PREZZOMEDIO", "DECIMAL(15,3)"),
        col("STATUSNEGATIVITA", "SMALLINT"),
    };
    aggiungi(t.columns, colonneProgressiviCoda());
    t.primaryKey = {QStringLiteral("ID")};
    t.primaryKeyName = QStringLiteral("PROGMAG_CHIAVEPRIMARIA");
    t.indexes = {
        {QStringLiteral("PROGMAG_CODEST"), {QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")}},
        {QStringLiteral("PROGMAG_UBICAZIONE"), {QStringLiteral("UBICAZIONE")}},
        // The article window asks at every opening whether an empty extension
        // is stored: without it that question reads the whole table.
        {QStringLiteral("PROGMAG_ESTENSIONE"), {QStringLiteral("ESTENSIONE")}},
        {QStringLiteral("PROGMAG_RICERCA"),
         {QStringLiteral("MAGAZZINO"), QStringLiteral("IDAPERTURA"), QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")}},
    };
    // One row per article, warehouse and opening: two users whose first
    // recalculations of an article meet cannot both insert its row. An
    // archive that already repeats a key gets its rows merged first; one
    // whose rows cannot be merged keeps a plain index, noted in the
    // maintenance log.
    IndexDecl chiave{QStringLiteral("PROGMAG_CHIAVE"),
                     {QStringLiteral("MAGAZZINO"), QStringLiteral("IDAPERTURA"), QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")},
                     true};
    chiave.mergeDuplicates = [](plat::Database& db) { return UnisciProgressiviDoppi(db); };
    chiave.plainWhenDuplicated = true;
    t.indexes.push_back(std::move(chiave));
    return t;
}

TableDecl DichiarazioneProgMagStorica(const QString& tabella, const QString& nomeChiave)
{
    TableDecl t;
    t.name = tabella;
    t.columns = {
        col("ID", "INTEGER", true),
        col("MAGAZZINO", "INTEGER"),
        col("CODICE", "VARCHAR(30)"),
        col("ESTENSIONE", "VARCHAR(3)"),
        col("QUANTITAPRESENTE", kQta),
        col("GIACENZAINIZIALE", kQta),
        col("PREZZOMEDIOINIZIALE", "DECIMAL(15,3)"),
        col("PREZZOMEDIO", "DECIMAL(15,3)"),
    };
    aggiungi(t.columns, colonneProgressiviCoda());
    t.primaryKey = {QStringLiteral("ID")};
    t.primaryKeyName = nomeChiave;
    return t;
}

TableDecl DichiarazioneApertureMag()
{
    TableDecl t;
    t.name = QStringLiteral("APERTUREMAG");
    t.columns = {
        col("MAGAZZINO", "INTEGER", true),
        col("IDAPERTURA", "INTEGER", true),
        col("DATAAPERTURA", "DATE"),
        col("DATACHIUSURACOLLEGATA", "DATE"),
        col("NOTE", "BLOB SUB_TYPE TEXT"),
    };
    t.primaryKey = {QStringLiteral("MAGAZZINO"), QStringLiteral("IDAPERTURA")};
    t.primaryKeyName = QStringLiteral("APERTUREMAG_CHIAVEPRIMARIA");
    return t;
}

void DichiaraSchemaMagazzino(Schema& s)
{
    auto dichiara = [&s](const TableDecl& d) {
        TableDecl& t = s.table(d.name);
        s.addColumns(d.name, d.columns);
        if (t.primaryKey.isEmpty()) {
            t.primaryKey = d.primaryKey;
            t.primaryKeyName = d.primaryKeyName;
        }
        for (const IndexDecl& i : d.indexes) s.addIndex(d.name, i);
    };

    dichiara(DichiarazioneApertureMag());
    dichiara(DichiarazioneProgMag());
    s.generator(QStringLiteral("IDPROGMAGCOUNTER"));

    // The currencies a movement names: the article window's purchase
    // information reads the name of the last purchase's currency.
    s.addColumns(QStringLiteral("DIVISE"), {col("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(40)")});
    ChiavePrimaria(s, QStringLiteral("DIVISE"), {QStringLiteral("CODICE")});

    // Stock movement causals.
    {
        TableDecl t;
        t.name = QStringLiteral("CAUMAG1");
        t.columns = {
            col("CODICE", "VARCHAR(3)", true),
            col("DESCRIZIONE", "VARCHAR(60)"),
            col("NOMEOPERAZIONE", "VARCHAR(60)"),
            col("MOVIMENTAQPRESENTE", "INTEGER"),
            col("MOVIMENTAQACQUISTATA", "INTEGER"),
            col("MOVIMENTAQVENDUTA", "INTEGER"),
            col("MOVIMENTAQALTRICARICHI", "INTEGER"),
            col("MOVIMENTAQALTRISCARICHI", "INTEGER"),
            col("MOVIMENTAQPRECARICATA", "INTEGER"),
            col("MOVIMENTAQPRESCARICATA", "INTEGER"),
            col("MOVIMENTAQDIFETTOSA", "INTEGER"),
            col("PROPONIPREZZOACQVEND", "VARCHAR(1)"),
            col("PERSONA", "VARCHAR(1)"),
            col("AGGIORNAPREZZOMEDIO", "VARCHAR(1)"),
            col("AGGIORNAULTIMOPACQ", "VARCHAR(1)"),
            col("AGGIORNADATAULTIMOACQ", "VARCHAR(1)"),
            col("AGGIORNADATAULTIMAVEND", "VARCHAR(1)"),
            col("NESSUNAOPERAZIONE", "VARCHAR(1)"),
            col("MODOCONSSTAT", "VARCHAR(1)"),
        };
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("CAUMAG1_CHIAVEPRIMARIA");
        dichiara(t);
    }

    // Stock movements and the work table of the location import.
    {
        TableDecl t;
        t.name = QStringLiteral("MOVMAG");
        t.columns = colonneMovMag();
        t.primaryKey = {QStringLiteral("ID")};
        t.primaryKeyName = QStringLiteral("MOVMAG_CHIAVEPRIMARIA");
        t.indexes = {
            {QStringLiteral("MOVMAG_ARTICOLO"), {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICEART")}},
            {QStringLiteral("MOVMAG_MAGDATA"), {QStringLiteral("MAGAZZINO"), QStringLiteral("DATA")}},
            {QStringLiteral("MOVMAG_SERIALE"), {QStringLiteral("NUMEROSERIALE")}},
            {QStringLiteral("MOVMAG_RIFDOC"), {QStringLiteral("RIFLINEADOC"), QStringLiteral("RIFIDDOC")}},
            // The last purchase price of an article: its movements of the
            // last purchase's document date. Every recalculation of an
            // article's progressive row (after each saved document, and
            // for every article of a warehouse in a batch) reads it; on the
            // article index alone it reads every movement of the article,
            // on this one only those of that date.
            {QStringLiteral("MOVMAG_ARTDATADOC"),
             {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("RIFDATADOC")}},
            // The last purchase of an article from a supplier (the rows of
            // supplier orders, the orders from reorder proposals): only that
            // supplier's movements of the article, not every sale of it.
            {QStringLiteral("MOVMAG_FORNARTICOLO"),
             {QStringLiteral("CODICEFORNITORE"), QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICEART")}},
        };
        dichiara(t);
        s.generator(QStringLiteral("IDMOVMAGCOUNTER"));

        TableDecl w;
        w.name = QStringLiteral("TMPMOVMAG");
        w.columns = colonneMovMag();
        dichiara(w);
    }

    // Order movement causals.
    {
        TableDecl t;
        t.name = QStringLiteral("CAUORD");
        t.columns = {
            col("CODICE", "VARCHAR(3)", true),
            col("DESCRIZIONE", "VARCHAR(60)"),
            col("INCORDCLICONQORD", "INTEGER"),
            col("INCORDFORCONQORD", "INTEGER"),
            col("DECORDCLICONQEV", "INTEGER"),
            col("DECORDFORCONQEV", "INTEGER"),
            col("PROPONIPREZZOACQVEND", "VARCHAR(1)"),
            col("PERSONA", "VARCHAR(1)"),
        };
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("CAUORD_CHIAVEPRIMARIA");
        dichiara(t);
    }

    // Order movements.
    {
        TableDecl t;
        t.name = QStringLiteral("MOVORD");
        t.columns = {
            col("ID", "INTEGER", true),
            col("MAGAZZINO", "INTEGER"),
            col("CAUSALE", "VARCHAR(3)"),
            col("DATA", "DATE"),
            col("NOMEOPERAZIONE", "VARCHAR(60)"),
            col("CODICECLIENTE", "VARCHAR(10)"),
            col("CODICEFORNITORE", "VARCHAR(10)"),
            col("CODICEARTICOLO", "VARCHAR(30)"),
            col("ESTENSIONECODICEART", "VARCHAR(3)"),
            col("QUANTITAORDINATA", "DECIMAL(15,3)"),
            col("QUANTITAEVASA", "DECIMAL(15,3)"),
            col("QUANTITAANNULLATA", "DECIMAL(15,3)"),
            col("PREZZO", "DECIMAL(15,4)"),
            col("CODICEVALUTA", "INTEGER"),
            col("CAMBIOADOTTATO", "DECIMAL(15,6)"),
            col("MOVINVALUTA", "VARCHAR(1)"),
            col("PERCONERI", "DECIMAL(15,4)"),
            col("PREZZOACQUISTO", "DECIMAL(15,4)"),
            col("AGENTE", "VARCHAR(10)"),
            col("SCONTOAPPLICATO", "DECIMAL(15,4)"),
            largo("NUMEROSERIALE", "VARCHAR(30)"),
            col("NOECOMMERCE", "VARCHAR(1)"),
            col("RIFLINEADOC", "VARCHAR(10)"),
            col("RIFDATADOC", "DATE"),
            col("RIFNUMDOC", "VARCHAR(12)"),
            col("RIFNRIGADOC", "INTEGER"),
            col("RIFIDDOC", "INTEGER"),
            col("DATAREGISTRAZIONE", "DATE"),
            col("DATACONSEGNA", "DATE"),
            col("UBICAZIONEMERCE", "VARCHAR(20)"),
            col("DATASCADENZAMERCE", "DATE"),
            col("CODICECARTONE", "VARCHAR(30)"),
            col("SERIALECARTONE", "VARCHAR(30)"),
            col("SERIALECARTONEASSEGNATO", "VARCHAR(30)"),
            col("BACKORD", "DECIMAL(15,3)"),
            col("RIORDINOCODICEARTICOLO", "VARCHAR(20)"),
            col("RIORDINOESTENSIONECODICEART", "VARCHAR(20)"),
        };
        t.primaryKey = {QStringLiteral("ID")};
        t.primaryKeyName = QStringLiteral("MOVORD_CHIAVEPRIMARIA");
        t.indexes = {
            {QStringLiteral("MOVORD_ARTICOLO"), {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICEART")}},
            {QStringLiteral("MOVORD_MAGDATA"), {QStringLiteral("MAGAZZINO"), QStringLiteral("DATA")}},
            {QStringLiteral("MOVORD_RIFDOC"), {QStringLiteral("RIFLINEADOC"), QStringLiteral("RIFIDDOC")}},
        };
        dichiara(t);
        s.generator(QStringLiteral("IDMOVORDCOUNTER"));
    }

    // Warehouses.
    {
        TableDecl t;
        t.name = QStringLiteral("MAGAZZINI");
        t.columns = {
            col("CODICE", "INTEGER", true),
            col("DESCRIZIONE", "VARCHAR(60)"),
            col("SUBMAGTIPO", "VARCHAR(3)"),
        };
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("MAGAZZINI_CHIAVEPRIMARIA");
        dichiara(t);
    }

    // The holds of a warehouse's movements (PresaMagazzino.h): never
    // committed, each row lives as long as the transaction that wrote it.
    {
        TableDecl t;
        t.name = QStringLiteral("PRESEMAG");
        t.columns = {
            col("MAGAZZINO", "INTEGER", true),
            col("PRESA", "BIGINT", true),
        };
        t.primaryKey = {QStringLiteral("MAGAZZINO"), QStringLiteral("PRESA")};
        t.primaryKeyName = QStringLiteral("PRESEMAG_PK");
        dichiara(t);
    }

    // Stock by location.
    {
        TableDecl t;
        t.name = QStringLiteral("UBICAZIONIGIACENZE");
        t.columns = {
            col("MAGAZZINO", "INTEGER", true),
            col("CODICEUBICAZIONE", "VARCHAR(20)", true),
            col("CODICEARTICOLO", "VARCHAR(30)", true),
            col("ESTENSIONECODICE", "VARCHAR(3)", true),
            col("QUANTITAPRESENTE", kQta),
            col("QUANTITAIMPEGNATA", kQta),
            col("DATAULTIMOCARICO", "DATE"),
            col("DATAULTIMOSCARICO", "DATE"),
        };
        t.primaryKey = {QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("CODICEARTICOLO"),
                        QStringLiteral("ESTENSIONECODICE")};
        t.primaryKeyName = QStringLiteral("UBICAZIONIGIACENZE_PK");
        t.indexes = {{QStringLiteral("UBICAZIONIGIACENZE_ART"),
                      {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")}}};
        dichiara(t);
    }

    // Sales price lists (the lists belong to the price-list tools; the
    // warehouse reads their id and name) and their dated prices.
    {
        TableDecl l;
        l.name = QStringLiteral("LISTSC");
        l.columns = {
            col("ID", "INTEGER", true),
            col("NOME", "VARCHAR(60)"),
            col("TIPO", "VARCHAR(10)"),
        };
        l.primaryKey = {QStringLiteral("ID")};
        dichiara(l);

        TableDecl t;
        t.name = QStringLiteral("LISTSCDTNET");
        t.columns = {
            col("IDLISTSC", "INTEGER", true),
            col("CODICEARTICOLO", "VARCHAR(30)", true),
            col("ESTCODICE", "VARCHAR(3)"),
            col("PREZZO", "DECIMAL(15,4)"),
            col("DATAINIZIOVALIDITA", "DATE"),
            col("DATAFINEVALIDITA", "DATE"),
            col("QUANTITASCAGLIONE", "DECIMAL(15,3)"),
        };
        t.indexes = {{QStringLiteral("LISTSCDTNET_ARTICOLO"),
                      {QStringLiteral("IDLISTSC"), QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTCODICE")}}};
        dichiara(t);
    }

    // Random codes already issued.
    {
        TableDecl t;
        t.name = QStringLiteral("RANDOMCODE");
        t.columns = {col("ID", "INTEGER", true), col("CODICE", "VARCHAR(30)")};
        t.primaryKey = {QStringLiteral("ID")};
        t.indexes = {{QStringLiteral("RANDOMCODE_CODICE"), {QStringLiteral("CODICE")}}};
        dichiara(t);
        s.generator(QStringLiteral("IDRANDOMCODE"));
    }

    // Serial numbers: the columns the serial recalculation reads and writes
    // (the table's other columns belong to the serial management).
    {
        TableDecl t;
        t.name = QStringLiteral("SERIALI");
        t.columns = {
            col("SERIALE", "VARCHAR(30)", true),
            col("CODICEARTICOLO", "VARCHAR(30)"),
            col("ESTENSIONE", "VARCHAR(3)"),
            col("QCAR_TMP", "DECIMAL(15,3)"),
            col("QSCAR_TMP", "DECIMAL(15,3)"),
            col("QCAR", "DECIMAL(15,3)"),
            col("QSCAR", "DECIMAL(15,3)"),
            col("CAR_CHIUSO", "SMALLINT"),
            col("SCAR_CHIUSO", "SMALLINT"),
            col("ULTIMA_ANOMALIA", "VARCHAR(60)"),
        };
        t.indexes = {{QStringLiteral("SERIALI_SERIALE"), {QStringLiteral("SERIALE")}}};
        dichiara(t);
    }

    // The sixteen classification lists.
    for (int n = 1; n <= 16; ++n) {
        TableDecl t;
        t.name = QStringLiteral("CLASSIFICAZIONE%1").arg(n);
        t.columns = {
            col("CODICE", "INTEGER", true),
            col("DESCRIZIONE", "VARCHAR(10)"),
            col("DESCRIZIONE1", "VARCHAR(40)"),
            col("DESCRIZIONE2", "VARCHAR(40)"),
            col("DESCRIZIONE3", "VARCHAR(40)"),
            col("CODICECOLLEGAMENTO", "VARCHAR(10)"),
        };
        t.primaryKey = {QStringLiteral("CODICE")};
        t.primaryKeyName = QStringLiteral("CLASSIFICAZIONE%1_PK").arg(n);
        // The article model's levels are found by their short code under
        // their parent: lists of thousands of models and variants.
        if (n <= 5)
            t.indexes = {{QStringLiteral("CLASSIFICAZIONE%1_DESCR").arg(n), {QStringLiteral("DESCRIZIONE")}},
                         {QStringLiteral("CLASSIFICAZIONE%1_COLL").arg(n), {QStringLiteral("CODICECOLLEGAMENTO")}}};
        dichiara(t);
    }
}

} // namespace warf
