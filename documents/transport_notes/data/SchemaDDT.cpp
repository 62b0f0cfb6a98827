#include "documents/transport_notes/data/SchemaDDT.h"

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/dialogs/Allegati.h"
#include "parties/veicoli/SchemaVeicoli.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo) { return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo)}; }

const char* const kImporto = "DECIMAL(15,2)";

} // namespace

void DichiaraSchemaDDT(Schema& s)
{
    // The list page shows the attachments of the note it stands on.
    DichiaraSchemaAllegati(s);
    // Both header kinds: the columns of the notes list.
    for (const char* t : {"DDT", "DDTCAR"}) {
        s.addColumns(QString::fromLatin1(t), ColonneDestinazioneTrasporto({60, 40, 4}, "TIME"));
        s.addColumns(QString::fromLatin1(t), {
                                                 col("STATOCONTOTERZI", "VARCHAR(1)"),
                                                 col("GENERARENOTEESENZIONE", "VARCHAR(1)"),
                                                 col("AGENTE", "VARCHAR(10)"),
                                                 col("DIVISA", "VARCHAR(10)"),
                                                 col("CAMBIO", "DECIMAL(15,6)"),
                                                 col("MOSTRAINVALUTA", "VARCHAR(1)"),
                                                 col("TOTALEIMPONIBILE", kImporto),
                                                 col("INFO1", "DECIMAL(15,4)"),
                                                 col("INFO2", "DECIMAL(15,4)"),
                                                 col("DATACARICO", "DATE"),
                                                 col("COSTIDELCORRIERE", kImporto),
                                                 col("TIPODOCFATTURA", "VARCHAR(10)"),
                                                 col("DATAFATTURA", "DATE"),
                                                 col("NUMEROFATTURA", "VARCHAR(12)"),
                                                 col("IDFATTURA", "INTEGER"),
                                                 col("ID_DOC_CREATO", "INTEGER"),
                                                 col("LINEA_DOC_CREATO", "VARCHAR(10)"),
                                                 col("ID_DOC_CREANTE", "INTEGER"),
                                                 col("LINEA_DOC_CREANTE", "VARCHAR(10)"),
                                                 col("CODICEVEICOLO", "VARCHAR(10)"),
                                                 col("KM", "INTEGER"),
                                                 col("PROTOCOLLOESAGENZIAENTRATE", "VARCHAR(30)"),
                                                 col("DATAPROTESAGENZIAENTRATE", "DATE"),
                                                 col("SERDOC", "VARCHAR(30)"),
                                             });
    }
    s.addColumns(QStringLiteral("DDT"), {
                                            col("CODICEEMITTENTE", "VARCHAR(10)"),
                                            col("DATAPARTENZAMERCE", "DATE"),
                                            col("STATUS_SPEDIZ", "VARCHAR(10)"),
                                            col("INFO3", "VARCHAR(50)"),
                                            col("CONTRASSEGNO", "SMALLINT"),
                                            col("IMPORTOCONTRASSEGNO", kImporto),
                                            col("TRASPORTO_MAIL", "VARCHAR(35)"),
                                            col("TRASPORTO_TELEFONO", "VARCHAR(16)"),
                                        });
    s.addColumns(QStringLiteral("DDTCAR"), {col("CODICEDESTINATARIO", "VARCHAR(10)"), col("DATAARRIVOMERCE", "DATE")});

    // What the list and header frames read of the lines (which lines show a
    // sender or recipient, the default sender) and the departure places.
    s.addColumns(QStringLiteral("LINEE"), {col("ESPONIEMITTENTE", "SMALLINT"), col("ESPONIDESTINATARIO", "SMALLINT"),
                                           col("EMITTENTEDEFAULT", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("PARTENZ"), {col("CODICE", "VARCHAR(10)"), col("DESCRIZIONE", "VARCHAR(60)")});

    // The integration notices of a pre-bill (a note of the line, date and
    // number it is known by), removed with the note.
    s.addColumns(QStringLiteral("SEGNALAZPREBOL"), {
                                                       col("ID", "INTEGER"),
                                                       col("LINEAPREBOLLA", "VARCHAR(10)"),
                                                       col("DATAPREBOLLA", "DATE"),
                                                       col("NUMEROPREBOLLA", "VARCHAR(12)"),
                                                       col("SEGNALAZIONE", "BLOB SUB_TYPE TEXT"),
                                                   });

    // What the header page writes and checks: the destination at the
    // lengths its fields take, the line's soft duplicate check, the
    // operators and the owners of the vehicles.
    for (const char* t : {"DDT", "DDTCAR"}) {
        std::vector<ColumnDecl> dest;
        for (const auto& [nome, tipo] : {std::pair{"RAGSOCDEST", "VARCHAR(64)"}, std::pair{"INDIRIZZODEST", "VARCHAR(64)"},
                                         std::pair{"CITTADEST", "VARCHAR(64)"}, std::pair{"NAZIONEDEST", "VARCHAR(32)"}}) {
            ColumnDecl c = col(nome, tipo);
            c.widenExisting = true;
            dest.push_back(c);
        }
        s.addColumns(QString::fromLatin1(t), dest);
    }
    s.addColumns(QStringLiteral("LINEE"), {col("NOVALIDAZDUPLICAZNUM", "SMALLINT")});
    // 1: an incoming note of the line is loaded without the check of
    // serials already loaded by another note.
    s.addColumns(QStringLiteral("LINEE"), {col("ESCLUDIAGGANASERMAG", "SMALLINT")});
    // The linked note of a movement takes the source's number on such a
    // line; the pre-note notices are pending until their processing closes.
    s.addColumns(QStringLiteral("LINEE"), {col("NUMDOCMANUALE", "SMALLINT")});
    // The customer-specific behaviour of a line (its label print, ...).
    s.addColumns(QStringLiteral("LINEE"), {col("MODELLOPERSONALIZZAZIONI", "VARCHAR(30)")});
    // The state of a notice and when it was made.
    s.addColumns(QStringLiteral("SEGNALAZPREBOL"), {col("STATUS", "VARCHAR(20)"), col("DATAORA", "TIMESTAMP")});
    // The keys of the deleted-rows logs of the notes, and the row columns
    // they keep.
    s.generator(QStringLiteral("IDLOGELIMINAZRIGDDTCOUNTER"));
    s.generator(QStringLiteral("IDLOGELIMINAZRIGDDTCARCOUNTER"));
    for (const char* t : {"LOGELIMINAZRIGDDT", "LOGELIMINAZRIGDDTCAR"})
        s.addColumns(QString::fromLatin1(t), {col("NRIGA", "INTEGER"), col("CODICEARTICOLO", "VARCHAR(30)"),
                                              col("DESCRIZIONE", "VARCHAR(255)"), col("QUANTITAINCIFRE", "DECIMAL(15,4)"),
                                              col("PREZZOUNITARIO", "DECIMAL(15,4)"), col("IMPORTO", "DECIMAL(15,4)"),
                                              col("RIFMOVORD", "INTEGER")});
    s.addColumns(QStringLiteral("OPERATOR"), {Colonna("CODICE", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(40)")});
    ChiavePrimaria(s, QStringLiteral("OPERATOR"), {QStringLiteral("CODICE")});
    // The vehicles the notes name, decoded on the list and header pages.
    DichiaraSchemaVeicoli(s);

    // The lot of a finished article loaded by an incoming note made from
    // the lot of a component loaded by another one (the article's extension
    // column is spelled so); empty extensions and lots are stored as NULL.
    s.generator(QStringLiteral("IDCOLLEGAMENTILOTTICOUNTER"));
    s.addColumns(QStringLiteral("COLLEGAMENTILOTTI"),
                 {Colonna("ID", "INTEGER", true), col("CODICEARTICOLO", "VARCHAR(30)"), col("ESTESIONEARTICOLO", "VARCHAR(3)"),
                  col("LOTTOARTICOLO", "VARCHAR(30)"), col("IDDDTCARICOARTICOLO", "INTEGER"),
                  col("CODICECOMPONENTE", "VARCHAR(30)"), col("ESTENSIONECOMPONENTE", "VARCHAR(3)"),
                  col("LOTTOCOMPONENTE", "VARCHAR(30)"), col("IDDDTCARICOCOMPONENTE", "INTEGER")});
    ChiavePrimaria(s, QStringLiteral("COLLEGAMENTILOTTI"), {QStringLiteral("ID")}, QStringLiteral("COLLEGAMENTILOTTI_PK"));

    // Rows of both kinds: what the row editor loads and writes back.
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR"})
        s.addColumns(QString::fromLatin1(t), {
                                                 col("CODICEARTICOLO", "VARCHAR(30)"),
                                                 col("ESTENSIONECODICE", "VARCHAR(3)"),
                                                 col("CODICEARTICOLOCLIFOR", "VARCHAR(20)"),
                                                 col("DESCRIZIONE", "VARCHAR(255)"),
                                                 col("UDM", "VARCHAR(4)"),
                                                 col("QUANTITAINCIFRE", "DECIMAL(15,4)"),
                                                 col("PREZZOUNITARIO", "DECIMAL(15,4)"),
                                                 col("SCONTO", "DECIMAL(15,4)"),
                                                 col("SCONTO2", "DECIMAL(15,4)"),
                                                 col("SCONTO3", "DECIMAL(15,4)"),
                                                 col("IMPORTO", "DECIMAL(15,4)"),
                                                 col("CODIVA", "INTEGER"),
                                                 col("PERCPROVVIGIONE", "DECIMAL(15,4)"),
                                                 col("AGENTE", "VARCHAR(10)"),
                                                 col("NOTE", "BLOB SUB_TYPE TEXT"),
                                                 col("RIFMOVORD", "INTEGER"),
                                                 col("SERIALE", "VARCHAR(30)"),
                                                 col("UBICAZIONE", "VARCHAR(20)"),
                                                 col("DATASCADENZA", "DATE"),
                                                 col("NCOLLI", "INTEGER"),
                                                 col("NUMERATA", "SMALLINT"),
                                                 col("CODICECARTONE", "VARCHAR(30)"),
                                                 col("SERIALECARTONE", "VARCHAR(30)"),
                                             });
    s.addColumns(QStringLiteral("RIGHEDDT"), {
                                                 col("GRUPPO", "INTEGER"),
                                                 col("CAPOGRUPPO", "SMALLINT"),
                                                 col("SERIALECARTONEASSEGNATO", "VARCHAR(30)"),
                                                 col("SERIALECARTONEUSCITO", "VARCHAR(30)"),
                                                 col("SERIALEUSCITO", "VARCHAR(30)"),
                                             });
}

} // namespace warf
