#include "accounting/data/SchemaScadenze.h"

#include "platform/db/Statement.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool chiave = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), chiave, QString()};
}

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

void DichiaraSchemaScadenze(Schema& s)
{
    conChiave(s, QStringLiteral("PAGAMENT"),
              {col("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(60)"), col("NUMERORATE", "INTEGER"),
               col("SPESEBANCARIE", "DECIMAL(15,2)"), col("PERCSCONTOSULPAGAMENTO", "DECIMAL(15,2)"),
               col("TIPOPAGAMENTO", "SMALLINT"), col("PAGAMENTOALTERNATIVO", "VARCHAR(10)"),
               col("GENERASCADENZEIMPLICITO", "SMALLINT")},
              QStringLiteral("CODICE"));
    // Instalments: the document they belong to by date, number and line
    // ("NO LINEA" for instalments made without a line).
    for (const char* t : {"SCADCLI", "SCADFOR", "SCADCLIO", "SCADFORO"}) {
        const QString nome = QString::fromLatin1(t);
        conChiave(s, nome,
                  {col("ID", "INTEGER", true), col("DATADOCUMENTO", "DATE"), col("NUMERODOCUMENTO", "VARCHAR(12)"),
                   col("LINEADOCUMENTO", "VARCHAR(10)"), col("CODICEPERSONA", "VARCHAR(10)"),
                   col("DATASCADENZA", "DATE"), col("IMPORTO", "DECIMAL(15,2)")},
                  QStringLiteral("ID"));
        s.addIndex(nome, {nome + QStringLiteral("_DOCUMENTO"), {QStringLiteral("DATADOCUMENTO"), QStringLiteral("NUMERODOCUMENTO")}});
        s.generator(QStringLiteral("ID") + nome + QStringLiteral("COUNTER"));
    }
}

void CaricaPagamentiDemo(plat::Statement& st)
{
    struct Pagamento {
        const char* codice;
        const char* descrizione;
        int rate;
        double spese;
        double sconto;
    };
    const Pagamento pagamenti[] = {
        {"RD", "Rimessa diretta", 1, 0, 2},
        {"RB30", "Ricevuta bancaria 30 gg", 1, 3, 0},
        {"RB3060", "Ricevuta bancaria 30/60 gg", 2, 3, 0},
    };
    for (const Pagamento& p : pagamenti) {
        st.setSql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, NUMERORATE, SPESEBANCARIE, "
                                 "PERCSCONTOSULPAGAMENTO) VALUES (:CODICE, :DESCRIZIONE, :RATE, :SPESE, :SCONTO)"));
        st.setParam(QStringLiteral("CODICE"), QString::fromLatin1(p.codice));
        st.setParam(QStringLiteral("DESCRIZIONE"), QString::fromLatin1(p.descrizione));
        st.setParam(QStringLiteral("RATE"), p.rate);
        st.setParam(QStringLiteral("SPESE"), p.spese);
        st.setParam(QStringLiteral("SCONTO"), p.sconto);
        st.execQuery();
        st.close();
    }
}

} // namespace warf
