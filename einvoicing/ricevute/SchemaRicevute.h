#pragma once
// What the import of received electronic invoices reads and writes in the
// company archive beyond what the documents, the parties and the accounting
// declare: the log of received files (written by the reception, outside
// the module), the purchase-invoice columns of the fund and the
// withholding, the supplier and account columns of a new supplier, the
// instalment counters. Inline, so that the demo builder declares it
// without linking the import.
#include "framework/db/Schema.h"

namespace warf {

inline void DichiaraSchemaRicevute(Schema& s)
{
    s.addColumns(QStringLiteral("LOGFEFORN"),
                 {Colonna("ID", "INTEGER", true), Colonna("DATADOCUMENTO", "DATE"), Colonna("NUMERODOCUMENTO", "VARCHAR(50)"),
                  Colonna("PIVAFORN", "VARCHAR(30)"), Colonna("CFFORN", "VARCHAR(30)"),
                  Colonna("DENOMINAZIONEFORN", "VARCHAR(255)"), Colonna("RECEPTION_TIME", "VARCHAR(30)"),
                  Colonna("NOMEFILEXML", "VARCHAR(255)"), Colonna("IDFATTURAVELMORA", "INTEGER")});
    {
        TableDecl& t = s.table(QStringLiteral("LOGFEFORN"));
        if (t.primaryKey.isEmpty()) {
            t.primaryKey = QStringList{QStringLiteral("ID")};
            t.primaryKeyName = QStringLiteral("LOGFEFORN_CHIAVEPRIMARIA");
        }
    }
    s.addColumns(QStringLiteral("FATTURECAR"),
                 {Colonna("LINEA", "VARCHAR(10)"), Colonna("DATADOCUMENTO", "DATE"), Colonna("TIPODOCUMENTO", "VARCHAR(10)"),
                  Colonna("CODICEFORNITORE", "VARCHAR(10)"), Colonna("TIPOCASSAPREV", "VARCHAR(10)"),
                  Colonna("ALCASSAPREV", "DECIMAL(15,4)"), Colonna("IMPORTOCONTRIBUTOCASSAPREV", "DECIMAL(15,2)"),
                  Colonna("IMPONIBILECASSAPREV", "DECIMAL(15,2)"), Colonna("ALIQUOTAIVACASSAPREV", "DECIMAL(15,4)"),
                  Colonna("NATURAIVACASSAPREV", "VARCHAR(10)"), Colonna("CODICEIVACASSAPREV", "INTEGER"),
                  Colonna("RITENUTACASSAPREV", "VARCHAR(2)"), Colonna("RIFAMMINISTRAZIONECASSAPREV", "VARCHAR(20)"),
                  Colonna("PERCRITACC", "DECIMAL(15,4)"), Colonna("RITACC", "DECIMAL(15,2)"),
                  Colonna("CAUSALEPAG_RITACC", "VARCHAR(5)"), Colonna("PAGAMENTO", "INTEGER"),
                  Colonna("DATAARRIVOMERCE", "DATE"), Colonna("NOTE", "BLOB SUB_TYPE TEXT")});
    s.addColumns(QStringLiteral("RIGHEFATTURECAR"),
                 {Colonna("CODICEFATTURA", "INTEGER"), Colonna("NRIGA", "INTEGER"), Colonna("CODICEARTICOLO", "VARCHAR(20)"),
                  Colonna("DESCRIZIONE", "VARCHAR(50)"), Colonna("UDM", "VARCHAR(4)"), Colonna("QUANTITA", "DECIMAL(15,4)"),
                  Colonna("PREZZOUNITARIO", "DECIMAL(15,4)"), Colonna("SCONTO", "DECIMAL(15,4)"),
                  Colonna("SCONTO2", "DECIMAL(15,4)"), Colonna("SCONTO3", "DECIMAL(15,4)"), Colonna("IMPORTO", "DECIMAL(15,2)"),
                  Colonna("CODIVA", "INTEGER"), Colonna("CONTO", "VARCHAR(11)")});
    // The number of an imported invoice is kept to 20 characters when the
    // instalments stay in the archive: its instalments carry it too.
    {
        ColumnDecl numero = Colonna("NUMERODOCUMENTO", "VARCHAR(20)");
        numero.widenExisting = true;
        s.addColumns(QStringLiteral("SCADFOR"), {numero});
    }
    s.addColumns(QStringLiteral("FORNITO"),
                 {Colonna("CONTO", "VARCHAR(11)"), Colonna("DATACREAZIONE", "DATE"), Colonna("CF", "VARCHAR(16)"),
                  Colonna("PI", "VARCHAR(20)"), Colonna("RAGSOC", "VARCHAR(64)"), Colonna("PROVINCIA", "VARCHAR(5)"),
                  Colonna("CAP", "VARCHAR(10)"), Colonna("CITTA", "VARCHAR(64)"), Colonna("INDIRIZZO", "VARCHAR(64)"),
                  Colonna("CODICEPAESE", "VARCHAR(4)"), Colonna("CONTROPARTITAABITUALE", "VARCHAR(11)"),
                  Colonna("CODIVAABITUALE", "INTEGER"), Colonna("CODICEPAGAMENTO", "INTEGER"), Colonna("OP1", "INTEGER"),
                  Colonna("TIPOPERSONA_RITACC", "VARCHAR(4)")});
    s.addColumns(QStringLiteral("PCONTI"),
                 {Colonna("CODICE", "VARCHAR(11)"), Colonna("MASTRO", "VARCHAR(2)"), Colonna("CONTO", "VARCHAR(3)"),
                  Colonna("SOTTOCONTO", "VARCHAR(6)"), Colonna("DESCRIZIONE", "VARCHAR(60)"), Colonna("NATURA", "VARCHAR(2)"),
                  Colonna("TIPO", "INTEGER"), Colonna("DATAULTIMOAGGIORNAMENTO", "DATE"), Colonna("PROGRDARE", "DECIMAL(15,2)"),
                  Colonna("PROGRAVERE", "DECIMAL(15,2)"), Colonna("TOTALEAPDARE", "DECIMAL(15,2)"),
                  Colonna("TOTALEAPAVERE", "DECIMAL(15,2)"), Colonna("SALDOAPERTURADARE", "DECIMAL(15,2)"),
                  Colonna("SALDOAPERTURAAVERE", "DECIMAL(15,2)")});
    s.addColumns(QStringLiteral("CODIVA"), {Colonna("CLASSSP2017", "VARCHAR(10)"), Colonna("DESCRIZIONERIDOTTA", "VARCHAR(30)")});
    s.generator(QStringLiteral("IDFATTURECARCOUNTER"));
    s.generator(QStringLiteral("CODICEINTERNOSCADCLICOUNTER"));
    s.generator(QStringLiteral("CODICEINTERNOSCADFORCOUNTER"));
}

} // namespace warf
