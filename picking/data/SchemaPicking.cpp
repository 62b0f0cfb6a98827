#include "picking/data/SchemaPicking.h"

#include "framework/db/LogManutenzione.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

ColumnDecl col(const char* nome, const char* tipo, bool notNull = false)
{
    return ColumnDecl{QString::fromLatin1(nome), QString::fromLatin1(tipo), notNull, QString()};
}

void chiave(Schema& s, const QString& tabella, const QStringList& colonne)
{
    TableDecl& t = s.table(tabella);
    if (!t.primaryKey.isEmpty()) return;
    t.primaryKey = colonne;
    t.primaryKeyName = tabella + QStringLiteral("_CHIAVEPRIMARIA");
}

// A registry keyed by its barcode (as archives made before kit units had
// it): every unit gets a code from the generator where it has none or
// repeats one (one transaction, with its maintenance-log line), then the
// barcode key goes and the barcode may be empty; the declarations then
// key the codes and keep the barcodes unique.
QStringList RichiaveRegistroSeriali(plat::Database& db)
{
    const QString chiave = [&] {
        TransazioneLettura l(&db);
        plat::Statement st(&db, l.get());
        st.setSql(QStringLiteral("SELECT TRIM(C.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
                                 "ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = 'ANASERMAG' AND "
                                 "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND S.RDB$FIELD_NAME = 'CODICEBARCODE'"));
        st.execQuery();
        const QString n = st.eof() ? QString() : st.field(0).asString();
        st.close();
        return n;
    }();
    if (chiave.isEmpty()) return {};
    Schema colonna;
    colonna.addColumns(QStringLiteral("ANASERMAG"), {col("CODICESERIALE", "INTEGER")});
    colonna.generator(QStringLiteral("CODICEANASERMAGCOUNTER"));
    applySchema(db, colonna);
    PreparaLogManutenzione(db);

    QStringList righe;
    EseguiInTransazione(db, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("SELECT COALESCE(MAX(CODICESERIALE), 0) - GEN_ID(CODICEANASERMAGCOUNTER, 0) FROM ANASERMAG"));
        st.execQuery();
        const qint64 manca = st.field(0).asInt64();
        st.close();
        if (manca > 0) {
            st.setSql(QStringLiteral("SELECT GEN_ID(CODICEANASERMAGCOUNTER, %1) FROM RDB$DATABASE").arg(manca));
            st.execQuery();
            st.close();
        }
        // The first of each code keeps it (by barcode, the old key).
        st.setSql(QStringLiteral("UPDATE ANASERMAG A SET CODICESERIALE = GEN_ID(CODICEANASERMAGCOUNTER, 1) WHERE "
                                 "A.CODICESERIALE IS NULL OR EXISTS (SELECT 1 FROM ANASERMAG B WHERE B.CODICESERIALE = "
                                 "A.CODICESERIALE AND B.CODICEBARCODE < A.CODICEBARCODE)"));
        st.execQuery();
        const qint64 numerate = st.rowsAffected();
        st.close();
        const QString riga = QStringLiteral("Registro seriali chiavato per codice seriale: %1 unità numerate dal generatore "
                                            "CODICEANASERMAGCOUNTER").arg(numerate);
        ScriviLogManutenzione(db, *st.transaction(), QStringLiteral("ANASERMAG"), riga);
        righe << riga;
    });
    for (const QString& ddl : {QStringLiteral("ALTER TABLE ANASERMAG DROP CONSTRAINT ") + checkedIdentifier(chiave),
                               QStringLiteral("ALTER TABLE ANASERMAG ALTER CODICEBARCODE DROP NOT NULL")})
        EseguiInTransazione(db, [&](plat::Statement& st) {
            st.setSql(ddl);
            st.execQuery();
            st.close();
        });
    return righe;
}

} // namespace

void DichiaraSchemaPicking(Schema& s)
{
    // Serial registry: one row per serial-numbered unit, keyed by its
    // code; a unit labelled with a printed barcode carries it (unique), a
    // kit unit made by the kit operations has none.
    s.addColumns(QStringLiteral("ANASERMAG"), {
                                                  col("CODICEBARCODE", "VARCHAR(40)"),
                                                  col("CODICEARTICOLO", "VARCHAR(30)"),
                                                  col("ESTENSIONECODICE", "VARCHAR(3)"),
                                                  col("STATUS", "SMALLINT"),
                                                  col("PRESENTE", "SMALLINT"),
                                                  col("RIFIDORDWEB", "INTEGER"),
                                                  col("RIFNRIGAORDWEB", "INTEGER"),
                                                  col("RIFIDORDIMPEGNO", "INTEGER"),
                                                  col("RIFNRIGAORDIMPEGNO", "INTEGER"),
                                                  col("RIFLINEADOCINGRESSO", "VARCHAR(10)"),
                                                  col("RIFIDDOCINGRESSO", "INTEGER"),
                                                  col("RIFLINEADOCUSCITA", "VARCHAR(10)"),
                                                  col("RIFIDDOCUSCITA", "INTEGER"),
                                                  col("RIFNRIGADOCUSCITA", "INTEGER"),
                                                  // Held by a fulfilment simulation, and the order
                                                  // whose carton it was assigned to.
                                                  col("IMPEGNATOSIMULA", "SMALLINT"),
                                                  col("ID_ORD_ASSEGNAZIONEBOX", "INTEGER"),
                                                  // The unit's own code, its creation and the row,
                                                  // warehouse, location and carton it came in with.
                                                  col("CODICESERIALE", "INTEGER", true),
                                                  col("DATACREAZIONE", "DATE"),
                                                  col("RIFNRIGADOCINGRESSO", "INTEGER"),
                                                  col("MAGUBIC", "INTEGER"),
                                                  col("UBICAZIONE", "VARCHAR(20)"),
                                                  col("SERIALEBOXINGRESSO", "VARCHAR(30)"),
                                                  // Kits and components: the causal that made the
                                                  // unit, its kind ("K", "C"), the kit it went into,
                                                  // its cost, the elaborations and launches that
                                                  // made or consumed it, its RFID code.
                                                  col("TIPOCREAZIONE", "VARCHAR(3)"),
                                                  col("TIPOARTICOLO", "VARCHAR(1)"),
                                                  col("CODICEKIT", "INTEGER"),
                                                  col("PREZZOACQUISTO", "DECIMAL(15,4)"),
                                                  col("CODICEELABCREAZ", "INTEGER"),
                                                  col("CODICEELABSCAR", "INTEGER"),
                                                  col("RIFLCREAZIONE", "INTEGER"),
                                                  col("RIFLSCARICAMENTO", "INTEGER"),
                                                  col("CODICERFID", "VARCHAR(40)"),
                                              });
    chiave(s, QStringLiteral("ANASERMAG"), {QStringLiteral("CODICESERIALE")});
    s.addIndex(QStringLiteral("ANASERMAG"), {QStringLiteral("ANASERMAG_BARCODE"), {QStringLiteral("CODICEBARCODE")}, true});
    // An article's units by their simulation hold: the quick simulation
    // gives its units without a hold a 0 (by this index, reading none of
    // the units already marked) and reads the free ones.
    s.addIndex(QStringLiteral("ANASERMAG"), {QStringLiteral("ANASERMAG_ARTICOLO_SIMULA"),
                                             {QStringLiteral("CODICEARTICOLO"), QStringLiteral("IMPEGNATOSIMULA")}});
    s.generator(QStringLiteral("CODICEANASERMAGCOUNTER"));
    s.prepareExisting(QStringLiteral("ANASERMAG"), RichiaveRegistroSeriali);

    // Lots of the serials.
    s.addColumns(QStringLiteral("LOTTI"), {
                                              col("ID", "INTEGER", true),
                                              col("CODICELOTTO", "VARCHAR(30)"),
                                              col("DATASCADENZA", "DATE"),
                                          });
    chiave(s, QStringLiteral("LOTTI"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDLOTTICOUNTER"));

    // The columns of the serials the document core reads.
    s.addColumns(QStringLiteral("SERIALI"), {
                                                col("DATACREAZIONE", "DATE"),
                                                col("IDLOTTO", "INTEGER"),
                                                col("IDDOCCREAZIONE", "INTEGER"),
                                                col("LINEACREAZIONE", "VARCHAR(10)"),
                                                col("DATADOC", "DATE"),
                                                col("NUMERODOC", "VARCHAR(12)"),
                                                col("NRIGACREAZIONE", "INTEGER"),
                                                col("VALORE_INIZIALE", "DECIMAL(15,4)"),
                                                col("VALORE_TMP", "DECIMAL(15,4)"),
                                                // The rest of a serial as the search and tracing
                                                // windows show it; ID from IDSERIALICOUNTER inside
                                                // the insert.
                                                col("ID", "INTEGER"),
                                                col("CODICECLI", "VARCHAR(10)"),
                                                col("CODICEFORN", "VARCHAR(10)"),
                                                col("RAGSOC", "VARCHAR(64)"),
                                                col("DESCRIZIONEARTICOLO", "VARCHAR(80)"),
                                                col("NOTE", "VARCHAR(200)"),
                                                col("QUANTITA", "DECIMAL(15,3)"),
                                                col("VALORE_DEFINITIVO", "DECIMAL(15,4)"),
                                                col("V_CHIUSO", "SMALLINT"),
                                                col("MATERIALEINCONTOLAVORO", "SMALLINT"),
                                            });
    s.generator(QStringLiteral("IDSERIALICOUNTER"));
    s.addIndex(QStringLiteral("SERIALI"), {QStringLiteral("SERIALI_ID"), {QStringLiteral("ID")}});

    // A lot belongs to one article and is known by its code, supplier and
    // year.
    s.addColumns(QStringLiteral("LOTTI"), {
                                              col("CODICEARTICOLO", "VARCHAR(30)"),
                                              col("ESTENSIONE", "VARCHAR(3)"),
                                              col("CODICEFORNITORE", "VARCHAR(10)"),
                                              col("ANNOCREAZIONE", "INTEGER"),
                                          });
    s.addIndex(QStringLiteral("LOTTI"), {QStringLiteral("LOTTI_CODICELOTTO"), {QStringLiteral("CODICELOTTO")}});

    // The sales-invoice rows that sold a serial.
    s.addColumns(QStringLiteral("RIGHE"), {col("SERIALE", "VARCHAR(30)")});
    s.addIndex(QStringLiteral("RIGHE"), {QStringLiteral("RIGHE_SERIALE"), {QStringLiteral("SERIALE")}});

    // Carton contents of the packing lists: one row per carton and article.
    s.addColumns(QStringLiteral("PKLISTARTICOLI"), {
                                                       col("ID", "INTEGER"),
                                                       col("IDCOLLO", "INTEGER"),
                                                       col("ARTICOLO", "VARCHAR(30)"),
                                                       col("ESTENSIONE", "VARCHAR(3)"),
                                                       col("QUANTITA", "DECIMAL(15,3)"),
                                                       col("DIMENSIONI", "VARCHAR(40)"),
                                                       col("PESO", "DECIMAL(15,3)"),
                                                   });
    s.addIndex(QStringLiteral("PKLISTARTICOLI"), {QStringLiteral("PKLISTARTICOLI_COLLO"), {QStringLiteral("IDCOLLO")}});
    // The ID of a content row, drawn inside its insert.
    s.generator(QStringLiteral("IDPKLISTARTICOLICOUNTER"));
    // The serial check's content rows: the planned and the shipped serial,
    // and the transit location (with its warehouse) the piece went through.
    s.addColumns(QStringLiteral("PKLISTARTICOLI"), {
                                                       col("SERIALE", "VARCHAR(40)"),
                                                       col("SERIALEUSCITO", "VARCHAR(40)"),
                                                       col("MAGUBIC_TRANS", "INTEGER"),
                                                       col("UBICAZIONE_TRANS", "VARCHAR(20)"),
                                                   });

    // The history of the carton-data removals: one row per carton removed
    // (under its run), the document rows, the fulfilment-simulation rows
    // and the web-order insertions it cleared.
    s.addColumns(QStringLiteral("LOG_RIMOZ_BOX_T"), {
                                                        col("ID_RIMOZ", "INTEGER"),
                                                        col("ID_RIMOZ_BOX", "INTEGER", true),
                                                        col("DATAORA", "TIMESTAMP"),
                                                        col("OPERATORE", "INTEGER"),
                                                        col("LINEADOCRIMOZ", "VARCHAR(8)"),
                                                        col("IDDOCRIMOZ", "INTEGER"),
                                                        col("CODICECARTONE", "VARCHAR(30)"),
                                                        col("SERIALECARTONEORGINALE", "VARCHAR(30)"),
                                                    });
    chiave(s, QStringLiteral("LOG_RIMOZ_BOX_T"), {QStringLiteral("ID_RIMOZ_BOX")});
    s.addColumns(QStringLiteral("LOG_RIMOZ_BOX_DOC"), {
                                                          col("ID_RIMOZ_BOX", "INTEGER"),
                                                          col("ID_DOC", "INTEGER"),
                                                          col("LINEA_DOC", "VARCHAR(8)"),
                                                          col("NRIGA", "INTEGER"),
                                                          col("SERIALEARTICOLO", "VARCHAR(40)"),
                                                      });
    s.addColumns(QStringLiteral("LOG_RIMOZ_BOX_SIMULA"), {
                                                             col("IDRIMOZBOX", "INTEGER"),
                                                             col("IDSIMULAT", "INTEGER"),
                                                             col("IDSIMULAR", "INTEGER"),
                                                         });
    s.addColumns(QStringLiteral("LOG_RIMOZ_BOX_INSCAR"), {
                                                             col("IDRIMOZBOX", "INTEGER"),
                                                             col("IDSESSIONE", "INTEGER"),
                                                             col("IDINSERIMENTO", "INTEGER"),
                                                         });
    s.addIndex(QStringLiteral("LOG_RIMOZ_BOX_DOC"), {QStringLiteral("LOG_RIMOZ_BOX_DOC_BOX"), {QStringLiteral("ID_RIMOZ_BOX")}});
    s.generator(QStringLiteral("ID_RIMOZ_COUNTER"));
    s.generator(QStringLiteral("ID_RIMOZ_BOX_COUNTER"));

    // The log of the serial check of the notes: one row per outcome.
    s.addColumns(QStringLiteral("STOVERBARCODE"), {
                                                      col("ID", "INTEGER", true),
                                                      col("IDORDINE", "INTEGER"),
                                                      col("DATAEORA", "TIMESTAMP"),
                                                      col("ESITO", "VARCHAR(10)"),
                                                      col("NOTE", "VARCHAR(200)"),
                                                  });
    chiave(s, QStringLiteral("STOVERBARCODE"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDSTOVERBARCODECOUNTER"));
    // A line whose documents take as operator the first user who checks
    // their goods ("VERIFICHE").
    s.addColumns(QStringLiteral("LINEE"), {col("OPERATOREDOCUMENTO", "VARCHAR(20)")});

    // Carton types (found by the barcode inside a carton code) and how many
    // items of each size a carton of the type holds.
    s.addColumns(QStringLiteral("TIPICARTONI"), {
                                                    col("CODICE", "INTEGER", true),
                                                    col("DESCRIZIONE", "VARCHAR(40)"),
                                                    col("BARCODE", "VARCHAR(30)"),
                                                    col("MODELLO", "VARCHAR(40)"),
                                                    // The empty carton's weight in kg and its measures in cm,
                                                    // and the operative size it is meant for.
                                                    col("PESO", "DECIMAL(15,3)"),
                                                    col("LUNGHEZZA", "DECIMAL(15,2)"),
                                                    col("PROFONDITA", "DECIMAL(15,2)"),
                                                    col("ALTEZZA", "DECIMAL(15,2)"),
                                                    col("TAGLIAOPERATIVA", "VARCHAR(10)"),
                                                });
    chiave(s, QStringLiteral("TIPICARTONI"), {QStringLiteral("CODICE")});
    s.addIndex(QStringLiteral("TIPICARTONI"), {QStringLiteral("TIPICARTONI_BARCODE"), {QStringLiteral("BARCODE")}});

    // The special barcodes of a packing station: a carton's dimensions
    // ("ZynD...") or weight ("ZynP..."), the whole text in BARCODE.
    s.addColumns(QStringLiteral("BARCODESPECIALI"), {
                                                        col("BARCODE", "VARCHAR(60)", true),
                                                        col("DESCRIZIONE", "VARCHAR(40)"),
                                                    });
    chiave(s, QStringLiteral("BARCODESPECIALI"), {QStringLiteral("BARCODE")});
    s.addColumns(QStringLiteral("TIPICARTONEDIST"), {
                                                        col("CODICETIPOCARTONE", "INTEGER"),
                                                        col("DESCRIZIONETAGLIAOPERATIVA", "VARCHAR(10)"),
                                                        col("QUANTITA", "INTEGER"),
                                                    });
    s.addIndex(QStringLiteral("TIPICARTONEDIST"),
               {QStringLiteral("TIPICARTONEDIST_TIPO"), {QStringLiteral("CODICETIPOCARTONE")}});

    // Custom layouts of the serial labels, chosen by description.
    s.addColumns(QStringLiteral("REPORTETICPERS"), {col("ID", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(60)")});
    chiave(s, QStringLiteral("REPORTETICPERS"), {QStringLiteral("ID")});
    s.generator(QStringLiteral("IDREPORTETICPERSCOUNTER"));
}

} // namespace warf
