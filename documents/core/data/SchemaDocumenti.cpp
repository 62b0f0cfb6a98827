#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

namespace {

struct C {
    const char* nome;
    const char* tipo;
};

std::vector<ColumnDecl> colonne(std::initializer_list<C> l)
{
    std::vector<ColumnDecl> out;
    for (const C& c : l) out.push_back(ColumnDecl{QString::fromLatin1(c.nome), QString::fromLatin1(c.tipo), false, QString()});
    return out;
}

ColumnDecl chiave(const char* nome, const char* tipo)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), true, QString()};
}

void tabella(Schema& s, const QString& nome, std::vector<ColumnDecl> c, const QStringList& pk)
{
    s.addColumns(nome, c);
    TableDecl& t = s.table(nome);
    if (!pk.isEmpty() && t.primaryKey.isEmpty()) {
        t.primaryKey = pk;
        t.primaryKeyName = nome + QStringLiteral("_CHIAVEPRIMARIA");
    }
}

struct Testata {
    const char* tabella;
    const char* generatore;
    bool fatturato, pagato, esenzione, serdoc, partenza, arrivo;
};

} // namespace

void DichiaraSchemaDocumenti(Schema& s)
{
    {
        std::vector<ColumnDecl> c{chiave("NOME", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({
                 {"TIPO", "VARCHAR(5)"},
                 {"NCIFRENUMDOC", "INTEGER"},
                 {"INCREMENTONUMDOCDATAPIUREC", "INTEGER"},
                 {"ESTENSIONENUMERAZIONE", "VARCHAR(12)"},
                 {"ABILITANUMERATORE", "VARCHAR(1)"},
                 {"NOMENUMERATORE", "VARCHAR(31)"},
                 {"TIPODOCDEF", "VARCHAR(10)"},
                 {"MAGAZZINOCOLLEGATO", "INTEGER"},
                 {"IMMAGINE", "VARCHAR(255)"},
                 {"TIPOORDINE", "INTEGER"},
                 {"CONV_ORDC_TO_FT", "INTEGER"},
                 {"ACQORDINIORDER", "INTEGER"},
                 {"MOVSUSTAMPA", "VARCHAR(1)"},
                 {"MOVSUVISUALIZZA", "VARCHAR(1)"},
                 {"MOVSUUSCITATESTO", "VARCHAR(1)"},
                 {"UDM2OBBLIGATORIA", "VARCHAR(1)"},
                 {"SEGNALAZIONENEGATIVI", "VARCHAR(1)"},
                 {"DISABILITAPULSANTESCAD", "INTEGER"},
                 {"DISABILITARIPNOTECAMBIOLINEA", "VARCHAR(1)"},
                 {"ABILITAPRODUZIONI", "INTEGER"},
                 {"LINEA_FT_CONV", "VARCHAR(10)"},
                 {"TIPODOC_FT_CONV", "VARCHAR(10)"},
                 {"TIPOPERSONAEMITTENTE", "VARCHAR(1)"},
                 {"TIPOPERSONADESTINATARIO", "VARCHAR(1)"},
                 {"REPORT1", "VARCHAR(255)"},
                 {"REPORT2", "VARCHAR(255)"},
                 {"REPORT3", "VARCHAR(255)"},
             }))
            c.push_back(x);
        tabella(s, QStringLiteral("LINEE"), c, {QStringLiteral("NOME")});
        tabella(s, QStringLiteral("LINEEUTENTIESCLUSI"), colonne({{"LINEA", "VARCHAR(10)"}, {"CODICEUTENTE", "VARCHAR(10)"}}), {});
    }

    {
        std::vector<ColumnDecl> c{chiave("TIPODOCUMENTO", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({
                 {"LINEA", "VARCHAR(10)"},
                 {"DESCRIZIONE", "VARCHAR(30)"},
                 {"FATTURANOTACREDITO", "VARCHAR(4)"},
                 {"CAUSALECONTABILE", "VARCHAR(10)"},
                 {"CAUTRASDEF", "VARCHAR(10)"},
                 {"CAUMAG", "VARCHAR(3)"},
                 {"CAUPREMAG", "VARCHAR(3)"},
                 {"COLLEGATOACLIOFOR", "VARCHAR(1)"},
                 {"FATTACCDIFF", "VARCHAR(1)"},
                 {"DAFATTURARE", "VARCHAR(1)"},
                 {"ATTIVO", "VARCHAR(1)"},
                 {"CONSENTIMODIFICAQRIGHEORD", "SMALLINT"},
                 {"NRREPORTDEF", "INTEGER"},
                 {"OGGETTOMAIL", "VARCHAR(255)"},
                 {"TESTOMAIL", "BLOB SUB_TYPE TEXT"},
                 {"TIPODOC_COLL", "VARCHAR(10)"},
                 {"CODICEPERS_COLL", "VARCHAR(10)"},
                 {"OPZDESTEMITT", "INTEGER"},
                 {"RETTIFICA", "VARCHAR(1)"},
                 {"INFO1", "DECIMAL(15,4)"},
                 {"ABILITAFOTO", "INTEGER"},
             }))
            c.push_back(x);
        tabella(s, QStringLiteral("TIPIDOC"), c, {QStringLiteral("TIPODOCUMENTO")});
        s.addIndex(QStringLiteral("TIPIDOC"), {QStringLiteral("TIPIDOC_LINEA"), {QStringLiteral("LINEA")}});
    }

    {
        std::vector<ColumnDecl> c{chiave("CODICE", "INTEGER")};
        for (const ColumnDecl& x : colonne({{"DESCRIZIONE", "VARCHAR(40)"}})) c.push_back(x);
        tabella(s, QStringLiteral("DIVISE"), c, {QStringLiteral("CODICE")});
    }

    // Freight terms: the code a customer, a document header or the reorder
    // settings carry, and its description.
    {
        std::vector<ColumnDecl> c{chiave("CODICE", "VARCHAR(10)")};
        for (const ColumnDecl& x : colonne({{"DESCRIZIONE", "VARCHAR(40)"}})) c.push_back(x);
        tabella(s, QStringLiteral("PORTO"), c, {QStringLiteral("CODICE")});
    }

    // Document headers: the columns written when a header is created, and
    // the party and dates the article history shows.
    const Testata testate[] = {
        {"DDT", "IDDDTCOUNTER", true, false, true, true, true, false},
        {"DDTCAR", "IDDDTCARCOUNTER", true, false, true, true, false, true},
        {"FATTURE", "IDFATTURECOUNTER", false, true, false, false, true, false},
        {"FATTURECAR", "IDFATTURECARCOUNTER", false, true, false, false, false, true},
        {"ORDF", "IDORDFCOUNTER", true, false, false, true, false, false},
        {"ORDC", "IDORDCCOUNTER", true, false, false, true, false, false},
        {"CORRISP", "IDCORRISPCOUNTER", true, false, true, false, true, false},
    };
    for (const Testata& t : testate) {
        std::vector<ColumnDecl> c{chiave("ID", "INTEGER")};
        for (const ColumnDecl& x : colonne({
                 {"LINEA", "VARCHAR(10)"},
                 {"DATADOCUMENTO", "DATE"},
                 {"NDOCUMENTO", "VARCHAR(12)"},
                 {"STAMPATO", "VARCHAR(1)"},
                 {"SCARICATO", "VARCHAR(1)"},
                 {"TIPODOCUMENTO", "VARCHAR(10)"},
                 {"OPERATORE", "INTEGER"},
                 {"CODICECLIENTE", "VARCHAR(10)"},
                 {"CODICEFORNITORE", "VARCHAR(10)"},
                 {"NOTE", "BLOB SUB_TYPE TEXT"},
             }))
            c.push_back(x);
        if (t.fatturato) c.push_back(ColumnDecl{QStringLiteral("FATTURATO"), QStringLiteral("VARCHAR(1)")});
        if (t.pagato)
            for (const char* n : {"PAGATO", "REGISTRATO", "ACC"})
                c.push_back(ColumnDecl{QString::fromLatin1(n), QStringLiteral("VARCHAR(1)")});
        if (t.esenzione) c.push_back(ColumnDecl{QStringLiteral("GENERARENOTEESENZIONE"), QStringLiteral("VARCHAR(1)")});
        if (t.serdoc) c.push_back(ColumnDecl{QStringLiteral("SERDOC"), QStringLiteral("VARCHAR(30)")});
        if (t.partenza) c.push_back(ColumnDecl{QStringLiteral("DATAPARTENZAMERCE"), QStringLiteral("DATE")});
        if (t.arrivo) c.push_back(ColumnDecl{QStringLiteral("DATAARRIVOMERCE"), QStringLiteral("DATE")});
        const QString nome = QString::fromLatin1(t.tabella);
        if (nome == QLatin1String("ORDC") || nome == QLatin1String("ORDF"))
            c.push_back(ColumnDecl{QStringLiteral("DATACONSEGNA"), QStringLiteral("DATE")});
        tabella(s, nome, c, {QStringLiteral("ID")});
        s.addIndex(nome, {nome + QStringLiteral("_LINEADATA"), {QStringLiteral("LINEA"), QStringLiteral("DATADOCUMENTO")}});
        s.generator(QString::fromLatin1(t.generatore));
    }
}

} // namespace warf
