/*
 * Turns one document into a production launch inside a single database transaction. The document
 * type picks the row and header tables. The header goes in first, through INSERT ... SELECT, under
 * a freshly drawn launch code, and the document rows are then read, their tags parsed, and
 * products, materials and processings inserted under that code. The commit comes after the last
 * insert, so a failure at any earlier point rolls back the header too. Header failures are thrown
 * to the caller, while failures in the detail are shown to the user and leave the launch code
 * empty.
 */
#include "production/lancio/RibaltaComanda.h"

#include <stdexcept>

#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "documents/core/tags/TagComanda.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

using tagriga::RigaComanda;
using tagriga::TagComanda;

namespace {

// Both NULL and a column of blanks come back as empty text, which testoONull can turn into NULL
// again. Notes are not read through here, so their text reaches the tag functions untrimmed.
QString testoCampo(const plat::Statement& s, int i) { return s.field(i).isNull() ? QString() : s.field(i).asString().trimmed(); }

// Tests for emptiness without trimming, so text made of spaces would be written as it stands; the
// values read with testoCampo are trimmed beforehand.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The supplier and customer columns of a launch made from a header of the
// type: a supplier order keeps its supplier as CODICECLIENTE; customer
// orders and receipts have no supplier.
std::pair<QString, QString> Parti(const QString& tipo)
{
    // The D. prefix is the alias of the header table, so the statement that takes these
    // expressions must name that table D.
    if (tipo == QLatin1String("ORDF")) return {QStringLiteral("D.CODICECLIENTE"), QStringLiteral("NULL")};
    if (tipo == QLatin1String("ORDC") || tipo == QLatin1String("CORR"))
        return {QStringLiteral("NULL"), QStringLiteral("D.CODICECLIENTE")};
    // Types not listed above take both parties from the header, each from its own column.
    return {QStringLiteral("D.CODICEFORNITORE"), QStringLiteral("D.CODICECLIENTE")};
}

// The title: only transport notes and supplier orders have one, from the
// supplier's short description and the serial prefixes of the rows.
QString Titolo(plat::Database& db, plat::Transaction& tr, const TTabellaRigaCreazione& t, const QString& tipo, qint64 id)
{
    // The empty result is written as a NULL title by the header insert.
    if (tipo != QLatin1String("DDT") && tipo != QLatin1String("ORDF")) return {};
    plat::Statement s(&db, &tr);
    // Rows without an article are left out, as in the reading of the rows for the detail, and
    // NRIGA fixes the order in which they are handed to TitoloLancio.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT NOTE, SERIALE FROM ") + QLatin1String(t.Tabella) + QStringLiteral(" WHERE ") +
                          QLatin1String(t.ColonnaDocumento) + QStringLiteral(" = :ID AND CODICEARTICOLO IS NOT NULL ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), id}});
    QList<tagriga::RigaTitolo> righe;
    // One row with a material tag is enough to set it for the whole document; the value has no
    // effect on a supplier order, whose supplier column is chosen first.
    bool conMaterie = false;
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString note = s.field(0).isNull() ? QString() : s.field(0).asString();
        righe.append({note, testoCampo(s, 1)});
        if (note.contains(QLatin1String("<ART:"))) conMaterie = true;
    }
    // The same statement is used again below for the supplier's description, so its cursor is
    // closed first.
    s.close();
    // A note whose rows name materials was issued by the party that sends
    // the goods to be worked.
    const QString fornitore = tipo == QLatin1String("ORDF") ? QStringLiteral("CODICECLIENTE")
                              : conMaterie                  ? QStringLiteral("CODICEEMITTENTE")
                                                            : QStringLiteral("CODICEFORNITORE");
    // The inner join gives no row when the header's supplier code is empty or unknown; the title
    // is then built with an empty description instead of failing.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT F.DESCRIZIONESINTETICA FROM ") + QLatin1String(t.TabellaTestata) +
                          QStringLiteral(" D JOIN FORNITO F ON F.CODICE = D.") + fornitore + QStringLiteral(" WHERE D.ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    const QString descrizione = s.eof() ? QString() : testoCampo(s, 0);
    s.close();
    return tagriga::TitoloLancio(descrizione, righe);
}

// The three detail inserts, with their SQL set once and run again for each line with new
// parameters. They work on the caller's transaction, so its rollback undoes whatever they wrote.
struct Inserimenti {
    plat::Statement prodotto, materia, lavorazione;
    Inserimenti(plat::Database& db, plat::Transaction& tr) : prodotto(&db, &tr), materia(&db, &tr), lavorazione(&db, &tr)
    {
        // Written with VALUES, so the product code is stored without being looked up in ANAMAG,
        // unlike the materials and processings below.
        prodotto.setSql(QStringLiteral(
            "INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, IDLANCIOMATER, NRIGADOC, UDM, "
            "VALORE_UNITARIO_DA_COMANDA) VALUES (:CODICEPRODUZ, :NRIGA, :ARTICOLO, :QUANTITA, :IDLANCIO, :NRIGADOC, :UDM, "
            ":VALORE)"));
        // A code that is no article inserts nothing; one shared by several
        // extensions a row for each.
        materia.setSql(QStringLiteral(
            "INSERT INTO STOPRODUZMATER (ID, IDLANCIO, DATAORA, OPERATORE, CODICEMATER, QUANTITA, UDM, CODICEPRODUZ, "
            "LOTTO, SERIALE, PRODUZ_MULTI, VALORE) SELECT GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), :IDLANCIO, :DATAORA, "
            ":OPERATORE, A.CODICE, :QUANTITA, :UDM, :CODICEPRODUZ, :LOTTO, :SERIALE, :MULTI, :VALORE FROM ANAMAG A "
            "WHERE A.CODICE = :CODICE"));
        // Selects from the articles as the materials do, with the same effect for unknown or
        // repeated codes, but the unit of measure comes from the article and not from the tag or
        // the document row. GEN_ID is evaluated for each selected row, so two extensions of one
        // code get two IDs.
        lavorazione.setSql(QStringLiteral(
            "INSERT INTO STOPRODUZLAV (ID, IDLANCIO, DATAORA, OPERATORE, CODICELAV, QUANTITA, UDM, CODICEPRODUZ, VALORE) "
            "SELECT GEN_ID(IDSTOPRODUZLAVCOUNTER, 1), :IDLANCIO, :DATAORA, :OPERATORE, A.CODICE, :QUANTITA, A.UDM, "
            ":CODICEPRODUZ, :VALORE FROM ANAMAG A WHERE A.CODICE = :CODICE"));
    }
};

// A detail insert that failed: the text shown, and the whole launch undone.
struct ErroreDettaglio : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one detail insert and turns any failure into ErroreDettaglio, with the step's own heading
// on the first line and the engine's message on the second. The text travels as UTF-8 inside the
// exception and has to be decoded as UTF-8 where it is caught.
void Esegui(plat::Statement& s, const char* messaggio)
{
    try {
        s.execQuery();
        s.close();
    } catch (const std::exception& e) {
        s.close();
        throw ErroreDettaglio(QString(QString::fromUtf8(messaggio) + QLatin1Char('\n') + QString::fromUtf8(e.what()))
                                  .toStdString());
    }
}

} // namespace

bool RibaltaComanda(plat::Database& db, plat::Transaction& tr, const TDocumentoComanda& doc, QString& codiceProduz)
{
    // Normalised once for every comparison that follows: " ordf " is handled as "ORDF".
    const QString tipo = doc.TipoLinea.trimmed().toUpper();
    const TTabellaRigaCreazione* t = TabellaRigaCreazione(tipo);
    bool idValido = false;
    const qint64 id = doc.IDDoc.trimmed().toLongLong(&idValido);
    // Work already pending on this transaction shares the fate of the launch: it is committed with
    // it or rolled back with it.
    tr.startIfNeeded();

    // The header, from the document's own row.
    try {
        // Checked inside the try so that an unknown type gets the same heading as the other header
        // failures, and before the pointer is first dereferenced. Past this block it is known not
        // to be null, because the catch below throws.
        if (!t) throw plat::DbError(QStringLiteral("Tipo linea \"%1\" non riconosciuto").arg(doc.TipoLinea));
        if (!idValido) throw plat::DbError(QStringLiteral("ID documento \"%1\" non valido").arg(doc.IDDoc));
        const QString titolo = Titolo(db, tr, *t, tipo, id);
        plat::Statement s(&db, &tr);
        // A generator is outside transaction control: a launch that is rolled back does not give
        // its code back, and the numbering keeps a gap.
        s.setSql(QStringLiteral("SELECT GEN_ID(CODICESTOPRODUZCOUNTER, 1) FROM RDB$DATABASE"));
        s.execQuery();
        // The caller's variable is filled before the header exists, which is why every failure
        // path has to clear it.
        codiceProduz = QString::number(s.field(0).asInt64());
        s.close();
        // These are SQL expressions and not values, so they are joined into the statement instead
        // of being bound. For "ORDF" the select list ends up with D.CODICECLIENTE, NULL.
        const auto [fornitore, cliente] = Parti(tipo);
        ImpostaIstruzione(s,
                          QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, LINEADOC, IDDOC, DATADOC, NUMERODOC, "
                                         "CODICE_FOR, CODICE_CLI, OPERATORE, TIPO, MAGAZZINO) SELECT :CODICE, D.DATADOCUMENTO, "
                                         ":TITOLO, D.LINEA, D.ID, D.DATADOCUMENTO, D.NDOCUMENTO, ") +
                              fornitore + QStringLiteral(", ") + cliente +
                              QStringLiteral(", :OPERATORE, NULL, :MAGAZZINO FROM ") + QLatin1String(t->TabellaTestata) +
                              QStringLiteral(" D WHERE D.ID = :ID"),
                          {{QStringLiteral("CODICE"), codiceProduz.toLongLong()},
                           {QStringLiteral("TITOLO"), testoONull(titolo)},
                           {QStringLiteral("OPERATORE"), doc.Operatore},
                           {QStringLiteral("MAGAZZINO"), doc.Magazzino.trimmed().isEmpty()
                                                             ? QVariant()
                                                             : QVariant(doc.Magazzino.trimmed().toLongLong())},
                           {QStringLiteral("ID"), id}});
        s.execQuery();
        const qint64 scritte = s.rowsAffected();
        s.close();
        // An INSERT ... SELECT that finds no header succeeds with 0 rows; without this check the
        // details would be written for a launch that has no header.
        if (scritte != 1) throw plat::DbError(QStringLiteral("Documento %1 non trovato").arg(id));
    } catch (const std::exception& e) {
        tr.rollbackRetaining();
        codiceProduz.clear();
        throw plat::DbError(QStringLiteral("Errore interno durante la creazione della produzione:\n") +
                            QString::fromUtf8(e.what()));
    }

    try {
        // From here the header is written but not committed. The statements live inside this try,
        // so unwinding destroys them before a catch block rolls back.
        Inserimenti ins(db, tr);
        // Taken once before the loop, so a long run of inserts does not spread over several times.
        const QDateTime dataOra = doc.DataOra.isNull() ? QDateTime::currentDateTime() : doc.DataOra;
        const qint64 codice = codiceProduz.toLongLong();
        plat::Statement righe(&db, &tr), gruppo(&db, &tr);
        gruppo.setSql(QStringLiteral("SELECT GEN_ID(IDLANCIOPRODUZ, 1) FROM RDB$DATABASE"));
        // Selected positions are 0 row number, 1 article, 2 quantity, 3 note, 4 serial, 5 unit.
        // RigaComanda is filled in the order article, serial, unit, note, quantity, so a change to
        // this list must be carried over to the indices below.
        ImpostaIstruzione(righe,
                          QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ") + QLatin1String(t->ColonnaQuantita) +
                              QStringLiteral(", NOTE, SERIALE, UDM FROM ") + QLatin1String(t->Tabella) + QStringLiteral(" WHERE ") +
                              QLatin1String(t->ColonnaDocumento) +
                              QStringLiteral(" = :ID AND CODICEARTICOLO IS NOT NULL ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id}});
        // The rows are read whole before the first insert.
        struct Riga {
            int NRiga;
            RigaComanda Dati;
        };
        std::vector<Riga> lette;
        for (righe.execQuery(); !righe.eof(); righe.next())
            lette.push_back({int(righe.field(0).asInt64()),
                             RigaComanda{testoCampo(righe, 1), testoCampo(righe, 4), testoCampo(righe, 5),
                                         righe.field(3).isNull() ? QString() : righe.field(3).asString(),
                                         righe.field(2).isNull() ? 0.0 : righe.field(2).asFloat()}});
        righe.close();

        // Numbers the product rows across the whole launch and not within a document row: if the
        // first row makes two products they get 1 and 2, and the next row's product gets 3.
        // NRIGADOC keeps the link to the document row.
        int nriga = 1;
        for (const Riga& r : lette) {
            TagComanda tag = tagriga::TagDellaRiga(r.Dati);
            // A warning and nothing more: the launch goes on and the material is written with a
            // NULL serial.
            if (!tagriga::RigaDiMaterie(r.Dati.Note) && tagriga::MaterieSenzaSeriale(tag))
                Avviso(QStringLiteral("Attenzione: non tutte le materie prime della riga n° ") + QString::number(r.NRiga) +
                       QStringLiteral("della comanda hanno un seriale indicato"));
            // Taken from the tags as parsed, before ConValoreUnitario replaces them below.
            const QString lotto = tagriga::LottoDelGruppo(tag);
            QVariant idLancio;
            // The group number ties a row's products to its materials and processings. A row with
            // neither draws no number, and its products are written with a NULL IDLANCIO.
            if (!tag.Materie.isEmpty() || !tag.Lavorazioni.isEmpty()) {
                gruppo.execQuery();
                idLancio = gruppo.field(0).asInt64();
                gruppo.close();
                tag = tagriga::ConValoreUnitario(tag, r.Dati.Quantita);
            }
            const double q = r.Dati.Quantita;
            for (const tagriga::TTagFIN& p : tag.Prodotti) {
                ins.prodotto.clearParams();
                const QString udm = p.UDM.isEmpty() ? r.Dati.UDM : p.UDM;
                ins.prodotto.setParam(QStringLiteral("CODICEPRODUZ"), codice);
                ins.prodotto.setParam(QStringLiteral("NRIGA"), nriga++);
                ins.prodotto.setParam(QStringLiteral("ARTICOLO"), p.Codice);
                // A zero quantity in the tag means the document row's quantity. With a row of 10,
                // a tag quantity of 4 writes 4 and a tag quantity of 0 writes 10.
                ins.prodotto.setParam(QStringLiteral("QUANTITA"), p.Quantita != 0 ? p.Quantita : q);
                ins.prodotto.setParam(QStringLiteral("IDLANCIO"), idLancio);
                ins.prodotto.setParam(QStringLiteral("NRIGADOC"), r.NRiga);
                ins.prodotto.setParam(QStringLiteral("UDM"), testoONull(udm));
                ins.prodotto.setParam(QStringLiteral("VALORE"), p.ValoreUnitario);
                Esegui(ins.prodotto, "Errore interno durante il popolamento del dettaglio prodotti:");
            }
            for (int i = 0; i < tag.Materie.size(); ++i) {
                const tagriga::TTagART& m = tag.Materie[i];
                const QString udm = m.UDM.isEmpty() ? r.Dati.UDM : m.UDM;
                ins.materia.clearParams();
                ins.materia.setParam(QStringLiteral("IDLANCIO"), idLancio);
                ins.materia.setParam(QStringLiteral("DATAORA"), dataOra);
                ins.materia.setParam(QStringLiteral("OPERATORE"), doc.Operatore);
                ins.materia.setParam(QStringLiteral("QUANTITA"), m.Quantita != 0 ? m.Quantita : q);
                ins.materia.setParam(QStringLiteral("UDM"), testoONull(udm));
                ins.materia.setParam(QStringLiteral("CODICEPRODUZ"), codice);
                // The lot belongs to the group, so it goes on the first material and the others
                // get NULL.
                ins.materia.setParam(QStringLiteral("LOTTO"), i == 0 ? testoONull(lotto) : QVariant());
                ins.materia.setParam(QStringLiteral("SERIALE"), testoONull(m.Seriale));
                // The number of products that share this material, repeated on every material of
                // the group.
                ins.materia.setParam(QStringLiteral("MULTI"), int(tag.Prodotti.size()));
                ins.materia.setParam(QStringLiteral("VALORE"), m.Valore);
                ins.materia.setParam(QStringLiteral("CODICE"), m.Codice);
                Esegui(ins.materia, "Errore interno durante il popolamento del dettaglio materie:");
            }
            for (const tagriga::TTagLAV& l : tag.Lavorazioni) {
                ins.lavorazione.clearParams();
                ins.lavorazione.setParam(QStringLiteral("IDLANCIO"), idLancio);
                ins.lavorazione.setParam(QStringLiteral("DATAORA"), dataOra);
                ins.lavorazione.setParam(QStringLiteral("OPERATORE"), doc.Operatore);
                // Processings take the quantity of the document row; unlike products and
                // materials, no tag quantity is consulted.
                ins.lavorazione.setParam(QStringLiteral("QUANTITA"), q);
                ins.lavorazione.setParam(QStringLiteral("CODICEPRODUZ"), codice);
                ins.lavorazione.setParam(QStringLiteral("VALORE"), l.Valore);
                ins.lavorazione.setParam(QStringLiteral("CODICE"), l.Codice);
                Esegui(ins.lavorazione, "Errore interno durante il popolamento del dettaglio lavorazioni:");
            }
        }
        // The single commit of the launch. A document without article rows also gets here, and its
        // launch consists of the header alone.
        tr.commitRetaining();
    } catch (const ErroreDettaglio& e) {
        // This handler must stay before the general one, since ErroreDettaglio is itself a
        // std::exception and would otherwise be shown under a second heading.
        tr.rollbackRetaining();
        codiceProduz.clear();
        Errore(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        // A failure reading the rows undoes the launch the same way.
        tr.rollbackRetaining();
        codiceProduz.clear();
        Errore(QStringLiteral("Errore interno durante il popolamento del dettaglio prodotti:\n") + QString::fromUtf8(e.what()));
    }
    // Reached after a detail failure as well, so a caller learns whether a launch exists from
    // codiceProduz: empty means that it was rolled back.
    return true;
}

} // namespace warf
