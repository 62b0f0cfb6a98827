#include "picking/data/SchemaPicking.h"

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

} // namespace

void DichiaraSchemaPicking(Schema& s)
{
    // Serial registry: one row per serial barcode, with where it came in
    // and where it went out.
    s.addColumns(QStringLiteral("ANASERMAG"), {
                                                  col("CODICEBARCODE", "VARCHAR(40)", true),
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
                                              });
    chiave(s, QStringLiteral("ANASERMAG"), {QStringLiteral("CODICEBARCODE")});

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
                                            });

    // Carton contents of the packing lists: one row per carton and article.
    s.addColumns(QStringLiteral("PKLISTARTICOLI"), {
                                                       col("IDCOLLO", "INTEGER"),
                                                       col("ARTICOLO", "VARCHAR(30)"),
                                                       col("ESTENSIONE", "VARCHAR(3)"),
                                                       col("QUANTITA", "DECIMAL(15,3)"),
                                                       col("DIMENSIONI", "VARCHAR(40)"),
                                                       col("PESO", "DECIMAL(15,3)"),
                                                   });
    s.addIndex(QStringLiteral("PKLISTARTICOLI"), {QStringLiteral("PKLISTARTICOLI_COLLO"), {QStringLiteral("IDCOLLO")}});

    // Carton types (found by the barcode inside a carton code) and how many
    // items of each size a carton of the type holds.
    s.addColumns(QStringLiteral("TIPICARTONI"), {
                                                    col("CODICE", "INTEGER", true),
                                                    col("DESCRIZIONE", "VARCHAR(40)"),
                                                    col("BARCODE", "VARCHAR(30)"),
                                                });
    chiave(s, QStringLiteral("TIPICARTONI"), {QStringLiteral("CODICE")});
    s.addIndex(QStringLiteral("TIPICARTONI"), {QStringLiteral("TIPICARTONI_BARCODE"), {QStringLiteral("BARCODE")}});
    s.addColumns(QStringLiteral("TIPICARTONEDIST"), {
                                                        col("CODICETIPOCARTONE", "INTEGER"),
                                                        col("DESCRIZIONETAGLIAOPERATIVA", "VARCHAR(10)"),
                                                        col("QUANTITA", "INTEGER"),
                                                    });
    s.addIndex(QStringLiteral("TIPICARTONEDIST"),
               {QStringLiteral("TIPICARTONEDIST_TIPO"), {QStringLiteral("CODICETIPOCARTONE")}});
}

} // namespace warf
