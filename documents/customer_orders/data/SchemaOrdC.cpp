#include "documents/customer_orders/data/SchemaOrdC.h"

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/trasporto/IntestFattGen.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }


// A code table: numeric code and description.
void tabellaCodici(Schema& s, const char* nome)
{
    const QString t = QString::fromLatin1(nome);
    s.addColumns(t, {Colonna("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(60)")});
    ChiavePrimaria(s, t, {QStringLiteral("CODICE")});
}

} // namespace

void DichiaraSchemaOrdC(Schema& s)
{
    // The header: destination (at the lengths its boxes take), transport
    // data, payment and bank, currency, information codes, contact, web
    // references, letter of intent, customer's own order, aggregation and
    // acceptance.
    s.addColumns(QStringLiteral("ORDC"), ColonneDestinazioneTrasporto({}, "VARCHAR(5)"));
    s.addColumns(QStringLiteral("ORDC"), {
                                             col("CODICEINTESTATARIOFATT", "VARCHAR(10)"),
                                             col("STATOCONTOTERZI", "SMALLINT"),
                                             col("GENERARENOTEESENZIONE", "VARCHAR(1)"),
                                             col("CODICEPAGAMENTO", "VARCHAR(10)"),
                                             col("DECORRENZAPAGAMENTO", "DATE"),
                                             col("CODICEBANCA", "VARCHAR(10)"),
                                             col("BANCA", "VARCHAR(55)"),
                                             col("CODICEBANCAABI", "VARCHAR(8)"),
                                             col("CODICESPORTELLOCAB", "VARCHAR(6)"),
                                             col("NCONTOCORRENTE", "VARCHAR(12)"),
                                             col("DIVISA", "VARCHAR(10)"),
                                             col("CAMBIO", "DECIMAL(15,6)"),
                                             col("MOSTRAINVALUTA", "VARCHAR(1)"),
                                             col("SETTIMANACONSEGNA", "SMALLINT"),
                                             col("INFO2", "DECIMAL(15,4)"),
                                             col("PERSONARIFERIMENTO", "VARCHAR(60)"),
                                             col("TIPORICHIESTA", "VARCHAR(30)"),
                                             col("RIFIDWEB", "VARCHAR(40)"),
                                             col("RIFNUMWEB", "INTEGER"),
                                             col("RIFDATAWEB", "TIMESTAMP"),
                                             col("NOECOMMERCE", "VARCHAR(1)"),
                                             col("PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"),
                                             col("DATAPROTESAGENZIAENTRATE", "DATE"),
                                             col("DATAORDINECLI", "DATE"),
                                             col("ID_DOC_AGGREGAZIONE", "INTEGER"),
                                             col("INFO3", "VARCHAR(50)"),
                                             col("ACCETTAZIONEAVVENUTA", "VARCHAR(10)"),
                                         });
    s.addIndex(QStringLiteral("ORDC"), {QStringLiteral("ORDC_CLIENTE"), {QStringLiteral("CODICECLIENTE")}});

    // The rows as the row editor reads and writes them. The description
    // and the article's second code take the widths the editor works with
    // (phrase rows are cut at the description's width read from the
    // archive), over the generic widths of the document core.
    auto largo = [](const char* nome, const char* tipo) {
        ColumnDecl c = col(nome, tipo);
        c.widenExisting = true;
        return c;
    };
    s.addColumns(QStringLiteral("RIGHEORDC"), {
                                                  largo("CODICEARTICOLOCLIFOR", "VARCHAR(30)"),
                                                  largo("DESCRIZIONE", "VARCHAR(50)"),
                                                  col("ESTENSIONECODICE", "VARCHAR(3)"),
                                                  col("UDM", "VARCHAR(4)"),
                                                  col("PERCPROVVIGIONE", "DECIMAL(15,4)"),
                                                  col("AGENTE", "INTEGER"),
                                                  col("UBICAZIONE", "VARCHAR(20)"),
                                                  col("DATASCADENZA", "DATE"),
                                                  col("DATACONSEGNA", "DATE"),
                                                  col("CODICECARTONE", "VARCHAR(30)"),
                                                  col("SERIALECARTONE", "VARCHAR(40)"),
                                                  col("IDORDINEFORNITORE", "INTEGER"),
                                                  col("NRIGAORDINEFORNITORE", "INTEGER"),
                                                  col("SERIALECARTONEASSEGNATO", "VARCHAR(40)"),
                                                  col("ID_SESS_ORD_EXP", "INTEGER"),
                                              });

    s.addColumns(QStringLiteral("LOGELIMINAZRIGORDCLI"), ColonneLogRigheOrdine());

    // The information codes of an order header.
    tabellaCodici(s, "INFO1ORDC");
    tabellaCodici(s, "INFO2ORDC");
    // The groupings of the vehicle work items (RET_LAVORAZ.RAGGRUPPAMENTO).
    tabellaCodici(s, "RET_RAGGLAV");

    // One row per opening of the quick simulation window; DATAORACHIUSURA
    // NULL while it is open. APERTA is 1 on the open row and NULL once it
    // is closed: its unique index lets only one open row exist in the whole
    // archive, also between two users opening at the same moment.
    s.addColumns(QStringLiteral("LOGSIMULAIMPEGNORAPIDO"), {
                                                               Colonna("ID", "INTEGER", true),
                                                               col("OPERATORE", "INTEGER"),
                                                               col("IDORDINE", "INTEGER"),
                                                               col("DATAORAAPERTURA", "TIMESTAMP"),
                                                               col("DATAORACHIUSURA", "TIMESTAMP"),
                                                               col("APERTA", "SMALLINT"),
                                                           });
    ChiavePrimaria(s, QStringLiteral("LOGSIMULAIMPEGNORAPIDO"), {QStringLiteral("ID")}, QStringLiteral("LOGSIMULAIMPRAPIDO_PK"));
    s.addIndex(QStringLiteral("LOGSIMULAIMPEGNORAPIDO"),
               {QStringLiteral("LOGSIMULAIMPRAPIDO_APERTA"), {QStringLiteral("APERTA")}, true});
    s.generator(QStringLiteral("IDLOGSIMULAIMPEGNORAPIDOCOUNT"));

    // The invoicing and transport data of the invoice-holder dialog.
    DichiaraSchemaIntestFattGen(s);

    // The header's departure places, by code.
    s.addColumns(QStringLiteral("PARTENZ"), {col("CODICE", "VARCHAR(10)"), col("DESCRIZIONE", "VARCHAR(60)")});
    // The customer's own order reference of an order header.
    s.addColumns(QStringLiteral("ORDC"), {col("NUMEROORDINECLI", "VARCHAR(30)")});
    // The web orders an order came from: deleting the order cancels the
    // rows of its session that the web user -1 sent.
    s.addColumns(QStringLiteral("P_ORDINI"), {Colonna("IDSESSIONE", "INTEGER"), col("IDUTENTE", "INTEGER"),
                                              Colonna("STATUS", "VARCHAR(20)")});
    // The stock promotions written by the channels: the order they
    // committed and their state ("ANNULLATO" once cancelled).
    s.addColumns(QStringLiteral("LOGPROMOSTOCK"), {col("CODICEORDINE", "INTEGER"), col("STATUS", "VARCHAR(20)")});

    // The production launches the order commands look up by their source
    // document (the production subsystem declares the rest).
    s.addColumns(QStringLiteral("STOPRODUZ"), {Colonna("CODICE", "INTEGER", true), col("IDDOC", "INTEGER"),
                                               col("LINEADOC", "VARCHAR(10)")});
    ChiavePrimaria(s, QStringLiteral("STOPRODUZ"), {QStringLiteral("CODICE")});

    // The contacts planner an order's delivery goes into: its lines and
    // classifications, and the appointment's columns of the contacts and of
    // their log copies. The operator is the user's name there.
    s.addColumns(QStringLiteral("LINCON"), {Colonna("CODICE", "VARCHAR(10)", true), col("DESCRIZIONE", "VARCHAR(60)"),
                                            col("COLORE", "INTEGER")});
    ChiavePrimaria(s, QStringLiteral("LINCON"), {QStringLiteral("CODICE")});
    s.addColumns(QStringLiteral("CLASCON"), {col("DESCRIZIONE", "VARCHAR(60)"), col("DESCRIZIONE1", "VARCHAR(100)")});
    for (const char* t : {"CONTATT", "CONTATT_LOG"}) {
        ColumnDecl operatore = col("OPERATORE", "VARCHAR(40)");
        operatore.widenExisting = true;
        s.addColumns(QString::fromLatin1(t),
                     {operatore, col("LINEA", "VARCHAR(10)"), col("DESTINATARIO", "VARCHAR(60)"), col("CLIFOR", "VARCHAR(1)"),
                      col("CODICECLIFOR", "VARCHAR(10)"), col("CLASSIFICAZIONECONTATTO", "VARCHAR(60)"),
                      col("TITOLO", "VARCHAR(50)"), col("OP1", "INTEGER"), col("OP2", "INTEGER"),
                      col("RAGSOC", "VARCHAR(64)"), col("CODICEDESTPERRAGG", "VARCHAR(10)"), col("COLORE", "INTEGER"),
                      col("INIZIOCONTATTO", "TIMESTAMP"), col("FINECONTATTO", "TIMESTAMP")});
    }
    s.generator(QStringLiteral("CODICECONTATTCOUNTER"));

    // The acquisitions of the agents' order application, by the order that
    // acquired them.
    s.addColumns(QStringLiteral("PS_ORDINI"), {col("IDSESSIONE", "INTEGER"), col("RIF_ID_ACQ", "INTEGER"),
                                               col("RIF_LINEA_ACQ", "VARCHAR(10)")});
}

} // namespace warf
