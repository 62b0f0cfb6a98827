#include "documents/invoices/data/SchemaFatture.h"

namespace warf {

namespace {

const char* const kImporto = "DECIMAL(15,2)";

struct C {
    const char* nome;
    const char* tipo;
};

void colonne(Schema& s, const char* tabella, std::initializer_list<C> l)
{
    std::vector<ColumnDecl> c;
    for (const C& x : l) c.push_back(Colonna(x.nome, x.tipo));
    s.addColumns(QString::fromLatin1(tabella), c);
}

} // namespace

// The columns the invoice list shows of both kinds of header; a column
// another subsystem declares keeps its declaration.
void DichiaraSchemaTestateFatture(Schema& s)
{
    for (const char* t : {"FATTURE", "FATTURECAR"}) {
        colonne(s, t,
                {{"OPERATORE", "INTEGER"},
                 {"SCARICATO", "INTEGER"},
                 {"PAGATO", "VARCHAR(1)"},
                 {"STAMPATO", "VARCHAR(1)"},
                 {"ACC", "VARCHAR(1)"},
                 {"INFO1", "VARCHAR(10)"},
                 {"INFO2", "VARCHAR(10)"},
                 {"NOTE", "BLOB SUB_TYPE TEXT"},
                 {"CODICEINTREGISTRDOC", "VARCHAR(20)"},
                 {"PERCRITACC", "DECIMAL(15,4)"},
                 {"PERCENASARCO", "DECIMAL(15,4)"},
                 {"ARTICOLO15B", kImporto},
                 {"DIVISA", "VARCHAR(10)"},
                 {"CAMBIO", "DECIMAL(15,6)"},
                 {"MOSTRAINVALUTA", "VARCHAR(1)"},
                 {"RAGSOCDEST", "VARCHAR(255)"},
                 {"INDIRIZZODEST", "VARCHAR(100)"},
                 {"CAPDEST", "VARCHAR(10)"},
                 {"CITTADEST", "VARCHAR(50)"},
                 {"PROVINCIADEST", "VARCHAR(5)"},
                 {"NAZIONEDEST", "VARCHAR(50)"},
                 {"DATAINIZIOTRASP", "DATE"},
                 {"ORAINIZIOTRASP", "VARCHAR(10)"},
                 {"TRASPORTOACURA", "VARCHAR(30)"},
                 {"VETTORE", "VARCHAR(10)"},
                 {"PORTO", "VARCHAR(10)"},
                 {"PESO", "VARCHAR(20)"},
                 {"COLLI", "VARCHAR(20)"},
                 {"ASPETTOBENI", "VARCHAR(50)"},
                 {"RECEPTION_TIME", "TIMESTAMP"},
                 {"EXPORTCOMM", "INTEGER"},
                 {"PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"},
                 {"DATAPROTESAGENZIAENTRATE", "DATE"},
                 {"CODICEIVAENASARCO", "INTEGER"}});
    }
    // Sales: the electronic invoice, the vehicle, the different seller,
    // the reverse-charge regime of a TD22 and the cash on delivery.
    colonne(s, "FATTURE",
            {{"PROGRESSIVOFTELETTRONICA", "INTEGER"},
             {"OPFATTURAELETTRONICA", "INTEGER"},
             {"NOMEFILERICHDAPORTALEFTEL", "VARCHAR(255)"},
             {"ZIPTRASMAPORTALEFTELETTRONICA", "VARCHAR(255)"},
             {"ARCHIVEIDASSEGNDAPORTALEFTEL", "VARCHAR(100)"},
             {"OPTRASMFTELETTRONICA", "INTEGER"},
             {"STATUSGENINVFTELETTRONICA", "VARCHAR(30)"},
             {"LIVELLORIPETIZIONEEXPXML", "INTEGER"},
             {"FATTURAGENERATADAPROCEST", "INTEGER"},
             {"LIVELLOINVIOESTERNO", "INTEGER"},
             {"CODICEVEICOLO", "VARCHAR(20)"},
             {"KM", "INTEGER"},
             {"CEDENTE_PREST_DIVERSO", "VARCHAR(10)"},
             {"TIPOREGIMPOSTAADEBITOTD22", "VARCHAR(30)"},
             {"CONTRASSEGNO", "VARCHAR(1)"},
             {"IMPORTOCONTRASSEGNO", kImporto},
             {"TRASPORTO_MAIL", "VARCHAR(100)"},
             {"TRASPORTO_TELEFONO", "VARCHAR(30)"},
             {"TRASPORTO_SERVIZI", "VARCHAR(20)"}});
    // Purchases: the professional's social-security fund.
    colonne(s, "FATTURECAR",
            {{"TIPOCASSAPREV", "VARCHAR(10)"},
             {"ALCASSAPREV", "DECIMAL(15,4)"},
             {"ALIQUOTAIVACASSAPREV", "DECIMAL(15,4)"},
             {"NATURAIVACASSAPREV", "VARCHAR(10)"},
             {"CODICEIVACASSAPREV", "INTEGER"},
             {"RITENUTACASSAPREV", "VARCHAR(2)"},
             {"RIFAMMINISTRAZIONECASSAPREV", "VARCHAR(20)"}});
    // The document number: twenty characters, what the date and number
    // dialog takes under the module's own ledger; archives that hold it
    // narrower are widened. The protocol of a purchase invoice stays a
    // whole number (the header page refuses any other text).
    for (const char* t : {"FATTURE", "FATTURECAR"}) {
        ColumnDecl numero = Colonna("NDOCUMENTO", "VARCHAR(20)");
        numero.widenExisting = true;
        s.addColumns(QString::fromLatin1(t), {numero});
    }
    // The links of a sales invoice to other documents, deleted with it.
    colonne(s, "CROSSFATTURE", {{"IDFATTURA", "INTEGER"}});
    s.addIndex(QStringLiteral("CROSSFATTURE"), {QStringLiteral("CROSSFATTURE_IDFATTURA"), {QStringLiteral("IDFATTURA")}});
    // Lines: whether their invoices show the subject of goods departure or
    // arrival (the list reads it with the header), and whether their credit
    // notes take the alternative payment of the customer's term.
    colonne(s, "LINEE", {{"ESPONISOGGETTOPARTENZAMERCE", "INTEGER"},
                         {"ESPONISOGGETTOARRIVOMERCE", "INTEGER"},
                         {"ABILITAPAGALTERNNOTECRED", "INTEGER"}});
}

} // namespace warf
