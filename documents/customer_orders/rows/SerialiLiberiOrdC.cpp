/*
 * Finds free serial numbers for order rows that have none and books serials in a portal session.
 * AssegnaSerialiLiberi groups the rows by a key cut from the article code, has
 * TRicercaSerialeLibero look up candidates for many keys at once, and writes one serial per row
 * into the in-memory table, undoing its work if an exception interrupts it. The database side is
 * separate: SessioneOrdine yields the order's session number, which the caller passes with the
 * barcodes to PrenotaSerialiSessione.
 */
#include "documents/customer_orders/rows/SerialiLiberiOrdC.h"

#include <QSet>
#include <algorithm>
#include <map>

#include "documents/core/seriali/SessioniPortale.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString kSeriale = QStringLiteral("SERIALE");

// The free units of a set of keys, the first :QUANTI of each key in
// ascending order. A unit is free when it is in stock, came in on a line
// of the warehouse and no portal session of the warehouse holds it (STATUS
// 1 in a live portal session, SerialeInSessionePortale). The registry's rows meet
// the keys in a hash join first; the line, the article and the
// reservations are read for the candidates only (the outer joins keep that
// order, and the reservation test names the line's warehouse, so that it
// is not run on every row of the registry).
QString testoRicerca()
{
    // The number of keys is fixed, so the text is the same for every search and one statement can
    // serve them all. The casts give the parameters a type, which Firebird cannot work out for a
    // bare parameter in a select list.
    QStringList chiavi;
    for (int i = 0; i < TRicercaSerialeLibero::ChiaviPerIstruzione; ++i)
        chiavi << QStringLiteral("SELECT CAST(:C_%1 AS VARCHAR(10)) AS C1, CAST(:P1_%1 AS VARCHAR(4)) AS P1, "
                                 "CAST(:P2_%1 AS VARCHAR(4)) AS P2, CAST(:E_%1 AS VARCHAR(3)) AS E FROM RDB$DATABASE")
                      .arg(i);
    // UNION without ALL drops repeated keys; otherwise a key given twice would join each unit
    // twice and use up its places in the numbering. Characters 5-8, 9-12 and 14-16 of the barcode
    // are compared, character 13 is not. Despite the outer joins, a unit without line or article
    // falls out, because the WHERE tests their columns.
    return QStringLiteral(
               "SELECT CLASSE1, CODICEBARCODE FROM (\n"
               "SELECT A.CLASSIFICAZIONE1 AS CLASSE1, S.CODICEBARCODE, ROW_NUMBER() OVER (PARTITION BY "
               "K.C1, K.P1, K.P2, K.E ORDER BY S.CODICEBARCODE) AS N\n"
               "FROM ANASERMAG S\n"
               "JOIN (") +
           chiavi.join(QStringLiteral("\n UNION ")) +
           QStringLiteral(
               ") K ON SUBSTRING(S.CODICEBARCODE FROM 5 FOR 4) = K.P1 AND SUBSTRING(S.CODICEBARCODE FROM 9 FOR 4) = K.P2 "
               "AND SUBSTRING(S.CODICEBARCODE FROM 14 FOR 3) = K.E\n"
               "LEFT JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO\n"
               "LEFT JOIN ANAMAG A ON A.CODICE = S.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
               "COALESCE(S.ESTENSIONECODICE, '')\n"
               "WHERE S.PRESENTE = 1 AND L.MAGAZZINOCOLLEGATO = :MAG AND A.CLASSIFICAZIONE1 = K.C1\n"
               "AND NOT ") +
           SerialeInSessionePortale(QStringLiteral("S.CODICEBARCODE"), QStringLiteral("L.MAGAZZINOCOLLEGATO"), QDate()).Testo +
           QStringLiteral("\n) WHERE N <= :QUANTI ORDER BY CODICEBARCODE");
}

// Leading blanks stay, as they are part of the position. The key of a row and the key rebuilt from
// a barcode are both cut this way, since the map, unlike SQL, tells "AB" from "AB ".
QString senzaBlanchiFinali(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}

// Never a null parameter: a null would match nothing.
QString testo(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// A negative column reads as empty, which is how a table without the extension column gets
// through.
QString campo(plat::MemTable& t, int riga, int colonna)
{
    if (colonna < 0) return {};
    const QVariant v = t.rowValue(riga, colonna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Leaves the table positioned on the written row, with the change posted. An invalid value clears
// the serial.
void scriviSeriale(plat::MemTable& t, int riga, const QVariant& valore)
{
    t.moveTo(riga);
    t.edit();
    t.fieldByName(kSeriale).setValue(valore);
    t.post();
}

void assegna(plat::MemTable& t, TRicercaSerialeLibero& ricerca, int cCodice, int cEst, int cSeriale,
             TEsitoAssegnazione& esito);

} // namespace

// Cuts by position: "AB12345CDEF6789" with extension "001" gives "AB", "CDEF", "6789" and "001",
// and matches a barcode with "CDEF" at 5, "6789" at 9 and "001" at 14. Characters 3 to 7 of the
// code are not used. A code that is too short gives empty parts, not an error.
TChiaveSerialeRiga ChiaveSerialeRiga(const QString& codiceArticolo, const QString& estensione)
{
    return {senzaBlanchiFinali(codiceArticolo.mid(0, 2)), senzaBlanchiFinali(codiceArticolo.mid(7, 4)),
            senzaBlanchiFinali(codiceArticolo.mid(11, 4)), estensione.trimmed()};
}

TRicercaSerialeLibero::TRicercaSerialeLibero(plat::Database& db, plat::Transaction& tr, qint64 magazzino,
                                             const QDate& oggi)
    : st_(std::make_unique<plat::Statement>(&db, &tr)), magazzino_(magazzino), oggi_(oggi)
{
    // Started here because Cerca runs its statement without starting a transaction itself;
    // database and transaction must outlive this object.
    tr.startIfNeeded();
}

TRicercaSerialeLibero::~TRicercaSerialeLibero() = default;

// A key without free units has no entry in the result, so a caller must allow for its absence.
std::map<TChiaveSerialeRiga, QStringList> TRicercaSerialeLibero::Cerca(const std::vector<TChiaveSerialeRiga>& chiavi,
                                                                       int perChiave)
{
    std::map<TChiaveSerialeRiga, QStringList> liberi;
    if (chiavi.empty() || perChiave <= 0) return liberi;
    static const QString sql = testoRicerca();
    // One statement per block of keys. If a block held four, six keys would take two statements,
    // the second one with keys 5, 6, 6 and 6.
    for (size_t da = 0; da < chiavi.size(); da += ChiaviPerIstruzione) {
        // The query text took the condition from this same function and ignored its parameters;
        // here the parameters are taken and the text ignored. Both calls must therefore go on
        // naming the parameters alike.
        ParametriSql p = SerialeInSessionePortale(QString(), QString(), oggi_).Parametri;
        p.emplace_back(QStringLiteral("MAG"), magazzino_);
        p.emplace_back(QStringLiteral("QUANTI"), perChiave);
        // A statement of fewer keys repeats its last one.
        for (int i = 0; i < ChiaviPerIstruzione; ++i) {
            const TChiaveSerialeRiga& k = chiavi[std::min(chiavi.size() - 1, da + size_t(i))];
            const QString n = QString::number(i);
            p.emplace_back(QStringLiteral("P1_") + n, testo(k.Parte1));
            p.emplace_back(QStringLiteral("P2_") + n, testo(k.Parte2));
            p.emplace_back(QStringLiteral("E_") + n, testo(k.Estensione));
            p.emplace_back(QStringLiteral("C_") + n, testo(k.Classificazione1));
        }
        ++istruzioni_;
        ImpostaIstruzione(*st_, sql, p);
        for (st_->execQuery(); !st_->eof(); st_->next()) {
            const QString b = st_->field(1).asString().trimmed();
            // Rebuilds the key from the row found, counting from 0 where the SQL counts from 1.
            // The cuts must stay the same as in the query and in ChiaveSerialeRiga, or the units
            // end up under a key nobody asks for.
            const TChiaveSerialeRiga k{senzaBlanchiFinali(st_->field(0).asString()), senzaBlanchiFinali(b.mid(4, 4)),
                                       senzaBlanchiFinali(b.mid(8, 4)), b.mid(13, 3).trimmed()};
            QStringList& l = liberi[k];
            // Two statements may both list a key they were both given.
            if (!l.contains(b)) l << b;
        }
        st_->close();
    }
    // Lists may have been joined from several statements, and the database's collation may order
    // differently from QString; the rows are served from the front.
    for (auto& [k, l] : liberi) l.sort();
    return liberi;
}

TEsitoAssegnazione AssegnaSerialiLiberi(plat::MemTable& t, TRicercaSerialeLibero& ricerca)
{
    TEsitoAssegnazione esito;
    const int cCodice = t.fieldIndex(QStringLiteral("CODICEARTICOLO"));
    const int cEst = t.fieldIndex(QStringLiteral("ESTENSIONECODICE"));
    const int cSeriale = t.fieldIndex(kSeriale);
    // Code and serial columns are required, and without them the result is empty; the extension
    // may be missing.
    if (cCodice < 0 || cSeriale < 0) return esito;
    try {
        // The outcome is passed by reference so that, on an exception, it already lists the rows
        // written and they can be cleared. The exception then goes on to the caller.
        assegna(t, ricerca, cCodice, cEst, cSeriale, esito);
    } catch (...) {
        TogliSerialiAssegnati(t, esito.Assegnati);
        throw;
    }
    return esito;
}

namespace {

void assegna(plat::MemTable& t, TRicercaSerialeLibero& ricerca, int cCodice, int cEst, int cSeriale,
             TEsitoAssegnazione& esito)
{
    // The serials the order's rows already carry are never given again.
    QSet<QString> usati;
    // The rows to serve, with their keys, and how many rows each key has.
    struct DaServire {
        int riga;
        QString codice, estensione;
        TChiaveSerialeRiga chiave;
    };
    std::vector<DaServire> daServire;
    std::map<TChiaveSerialeRiga, int> righePerChiave;
    for (int r = 0; r < t.recordCount(); ++r) {
        const QString seriale = campo(t, r, cSeriale);
        if (!seriale.isEmpty()) {
            // A row that has a serial is not touched, but its serial is taken out of the choice
            // for the others.
            usati.insert(seriale);
            continue;
        }
        const QString codice = campo(t, r, cCodice);
        // A row without an article, such as a plain note, is passed over without a line in the
        // report.
        if (codice.isEmpty()) continue;
        const QString est = campo(t, r, cEst);
        daServire.push_back({r, codice, est, ChiaveSerialeRiga(codice, est)});
        ++righePerChiave[daServire.back().chiave];
    }
    if (daServire.empty()) return;

    // Enough units per key for its rows, even if every serial the rows
    // carry is among them.
    int perChiave = 0;
    std::vector<TChiaveSerialeRiga> chiavi;
    for (const auto& [k, n] : righePerChiave) {
        chiavi.push_back(k);
        // One limit serves all keys, so it is the largest number of rows that share a key.
        perChiave = std::max(perChiave, n);
    }
    // With three rows on one key and two serials already in the table, five units are asked for:
    // even if both used ones are among them, three are left.
    std::map<TChiaveSerialeRiga, QStringList> liberi = ricerca.Cerca(chiavi, perChiave + int(usati.size()));

    // Uses the row numbers noted in the first pass, so rows must not be added, removed or sorted
    // in between. Rows are served in table order, the lowest serial first.
    for (const DaServire& d : daServire) {
        QStringList& l = liberi[d.chiave];
        while (!l.isEmpty() && usati.contains(l.front())) l.removeFirst();
        // A shortage is not an error: the row stays without serial, the report gets a line and the
        // next rows are still served.
        if (l.isEmpty()) {
            esito.Resoconto += QStringLiteral("Articolo: ") + d.codice + QStringLiteral(" Estensione: ") + d.estensione +
                               QStringLiteral(" nessun seriale libero da associare trovato \n\r");
            continue;
        }
        const QString trovato = l.takeFirst();
        usati.insert(trovato);
        scriviSeriale(t, d.riga, trovato);
        // Noted after the write has succeeded. If the write itself fails, the row is not in the
        // list, and the cancel in TogliSerialiAssegnati deals with its open edit.
        esito.Assegnati.push_back({d.riga, trovato});
    }
}

} // namespace

// Goes by row number without comparing the serial, so it must run before the rows move. A pending
// edit is cancelled first, and numbers outside the table are skipped.
void TogliSerialiAssegnati(plat::MemTable& t, const std::vector<TSerialeAssegnato>& assegnati)
{
    if (t.isEditing()) t.cancel();
    for (const TSerialeAssegnato& a : assegnati)
        if (a.Riga >= 0 && a.Riga < t.recordCount()) scriviSeriale(t, a.Riga, QVariant());
}

// Returns the session already noted on the order, or draws a new one and notes it, so repeated
// calls for an order give the same number once the update is in place.
qint64 SessioneOrdine(TAmbitoScrittura& ambito, plat::Database& db, plat::Transaction& tr, qint64 idOrdine)
{
    plat::Statement st(&db, &tr);
    tr.startIfNeeded();
    ImpostaIstruzione(st, QStringLiteral("SELECT RIFIDWEB FROM ORDC WHERE ID = :ID"), {{QStringLiteral("ID"), idOrdine}});
    st.execQuery();
    if (st.eof()) throw plat::DbError(QStringLiteral("Ordine %1 non trovato").arg(idOrdine));
    const QString web = st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
    st.close();
    if (!web.isEmpty()) {
        bool ok = false;
        const qint64 n = web.toLongLong(&ok);
        // A reference that is not a number is refused and not replaced, because a new session
        // would overwrite what the order refers to.
        if (!ok)
            throw plat::DbError(
                QStringLiteral("Il riferimento web dell'ordine (%1) non è un numero di sessione del portale").arg(web));
        return n;
    }
    // Firebird generators stand outside transactions: if the work is rolled back the number is
    // lost, which leaves a gap but no duplicate.
    ImpostaIstruzione(st, QStringLiteral("SELECT GEN_ID(P_STOSESSIONGEN, 1) FROM RDB$DATABASE"), {});
    st.execQuery();
    const qint64 sessione = st.field(0).asInt64();
    st.close();
    // Written through the caller's write scope and as text, the form in which the read above
    // expects it: 5120 is stored as "5120".
    ambito.Esegui(QStringLiteral("UPDATE ORDC SET RIFIDWEB = :S WHERE ID = :ID"),
                  {{QStringLiteral("S"), QString::number(sessione)}, {QStringLiteral("ID"), idOrdine}});
    return sessione;
}

QStringList PrenotaSerialiSessione(TAmbitoScrittura& ambito, qint64 sessione, const TOrdineSessione& ordine,
                                   const QStringList& barcode, const QDateTime& adesso)
{
    // The session's order, once: a later run for the same order finds it.
    const QString testoOrdine = QStringLiteral("ORDINE VELMORA");
    // The match is on the session alone, and there is no branch for a match, so an existing record
    // stays as it was. An error here is not caught, and no serial is then booked.
    ambito.Esegui(
        QStringLiteral("MERGE INTO P_ORDINI P USING RDB$DATABASE ON P.IDSESSIONE = :S\n"
                       "WHEN NOT MATCHED THEN INSERT (IDSESSIONE, IDUTENTE, CODDEST, DATAORAORDINE, EMAILUTENTE, "
                       "TESTOMAIL, NOTEORDINE, NUMEROORDINE, RIFIDORDCONFERMA, STATUS, ERRORE, SESSIONERIPR, IDAGENTE, "
                       "MAGAZZINO)\n"
                       "VALUES (:S, -1, :CLIENTE, :ADESSO, :TESTO, :TESTO, :TESTO, '0', :ID, 'AUTORIZZATO', NULL, NULL, "
                       "NULL, :MAG)"),
        {{QStringLiteral("S"), sessione},
         {QStringLiteral("CLIENTE"), ordine.CodiceCliente.isEmpty() ? QVariant() : QVariant(ordine.CodiceCliente)},
         {QStringLiteral("ADESSO"), adesso},
         {QStringLiteral("TESTO"), testoOrdine},
         {QStringLiteral("ID"), ordine.IdOrdine},
         {QStringLiteral("MAG"), ordine.Magazzino}});

    QStringList falliti;
    // STATUS 1 is the value by which the search for free units recognises a held serial, so a
    // booked unit is no longer offered while its session is live.
    const QString inserimento =
        QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, STATUS) "
                       "VALUES (GEN_ID(P_STOINSCAR, 1), :S, :ADESSO, :B, 1, 1)");
    for (const QString& b : barcode) {
        // One insert per barcode, so a refused one is noted and the rest still go in. An empty
        // result means that no insert was refused; errors other than ErroreScrittura leave the
        // function.
        try {
            ambito.Esegui(inserimento,
                          {{QStringLiteral("S"), sessione}, {QStringLiteral("ADESSO"), adesso}, {QStringLiteral("B"), b}});
        } catch (const ErroreScrittura&) {
            falliti << b;
        }
    }
    return falliti;
}

} // namespace warf
