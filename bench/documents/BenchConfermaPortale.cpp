// The portal order window confirming 50 waiting sessions of 40 serials
// each at once ("Sel. tutto", "Conferma ordine"): the serial check of
// every session, then each session into a customer order with its header,
// rows and status, on a register of 100,000 serials. Beside it the floor:
// the same 2,000 order rows written by one prepared INSERT in one
// transaction, kept for information: the result writes more; and beside
// the whole result written (`_scritture`, for information too: the 50
// numbered headers, their 2,000 rows and the 50 sessions' marks, by
// prepared statements in one transaction, reading nothing). The goal, 3,
// stands beside the least work of the result (`_letture`): the reads the
// check and the orders' values need, by one statement each over all the
// sessions, then the same writes.
//
// Usage: bench_conferma_portale [sessions] [serials a session] [register] [runs]
// (default 50, 40, 100000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "automation/data/SchemaSimulazioni.h"
#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "channels/data/SchemaPortale.h"
#include "channels/portal/OrdiniPortale.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/elab/SchemaElab.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

// Fills a scratch archive with a register and waiting sessions, then times the window's
// confirmation beside three hand-written ways of storing the result. The closures share that
// archive through captured references, so each one must hand back the state the next expects:
// sessions at 'CONFERMA AGE' and no orders made from them. conferma cleans up before it runs,
// while the hand-written ways delete what they wrote after reading their clock. completa judges
// the confirmed result by counting in the archive. A last pass calls the window's check and
// confirmation one session at a time, and the window must be gone before the archive is torn down.
int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, because Qt picks its platform plugin there.
    // A value already set in the environment is kept, so the window can still be run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_conferma_portale");
    plat::setLibraryFormats();
    // atoi gives 0 for text that is not a number, and std::max lifts 0 and negative values to 1,
    // so a mistyped argument makes a tiny run and not an empty one.
    const int sessioni = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int perSessione = argc > 2 ? std::max(1, atoi(argv[2])) : 40;
    // The register can't be smaller than the units in the sessions, since their barcodes are
    // numbered 1 to sessioni * perSessione and each must find its register row. Arguments 50 40
    // 1000 therefore give a register of 2000.
    const int registro = argc > 3 ? std::max(sessioni * perSessione, atoi(argv[3])) : 100000;
    const int volte = argc > 4 ? std::max(1, atoi(argv[4])) : 5;
    // The number of order rows a full confirmation must leave, 50 * 40 = 2000 by default. completa
    // and the checks in letture compare with it.
    const int righe = sessioni * perSessione;
    Archivio a;
    a.SetUp();
    {
        // The declarations are gathered in one Schema and applied in one call, before the
        // statements that fill these tables.
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaPortale(s);
        warf::DichiaraSchemaSimulazioni(s);
        warf::DichiaraSchemaElab(s);
        a.inst.applyCompanySchema(s);
    }
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), a.inst.companyFolder());
    // Ties the series 'ORD' to document type 'ORDV' and warehouse 1. The hand-written headers and
    // the serial checks below use the same series name.
    a.sql(QStringLiteral("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO) VALUES ('ORD', 'ORDV', 1)"));
    // The register: units of ART3 loaded by incoming note 5 of CAR1.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, PRESENTE, RIFLINEADOCINGRESSO, "
                         "RIFIDDOCINGRESSO, RIFNRIGADOCINGRESSO) VALUES (:I, 'S' || LPAD(:I, 7, '0'), 'ART3', 1, 'CAR1', 5, "
                         "1); I = I + 1; END END")
              .arg(registro));
    // The sessions, each with its outside order data and its units.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (S <= %1) DO BEGIN "
                         "INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, IDAGENTE, CODDEST, NOTEORDINE, NUMEROORDINE, "
                         "ORDINE_SAP, CODCLIENTE_SAP, DOCUMENTO_SAP, DATADOCUMENTO_SAP) VALUES (:S, 'CONFERMA AGE', 1, 4, "
                         "'1000', 'Sessione ' || :S, :S, 7000 + :S, '1000', 'W-' || :S, '2026-12-30'); I = 1; "
                         "WHILE (I <= %2) DO BEGIN INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, "
                         "STATUS, QUANTITA, PREZZOUNITARIO) VALUES ((:S - 1) * %2 + :I, :S, 'S' || LPAD((:S - 1) * %2 + :I, "
                         "7, '0'), 1, 1, 12.5); I = I + 1; END S = S + 1; END END")
              .arg(sessioni)
              .arg(perSessione));
    // A fixed header for the rows of the first measure to hang from. Its RIFIDWEB stays null, so
    // neither the clean-up nor the count in completa, which both go by that column, touches it or
    // its rows.
    a.sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (999999, 'ORD', "
                         "'2026-12-01', '9999', '1000')"));
    b.Dettaglio("%d sessions of %d serials, %d serials in the register", sessioni, perSessione, registro);

    // The hand-written statements run on the database object of the same context the window is
    // opened on, so both sides use one connection.
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    // Between runs the orders of the run before are deleted and the window
    // opened again. Its data modules read on snapshots kept while it is
    // open: under the old window the deleted order rows could not be
    // collected, and each serial's look-up in the series' orders would walk
    // one dead row more at every run (the bench's own garbage, which an
    // archive where the serials were never on deleted rows does not hold).
    std::unique_ptr<warf::TOrdiniPortaleForm> finestra;
    // Brings the archive back to waiting sessions with no orders, and leaves a fresh window in
    // finestra. It runs outside the timed part.
    auto pulisci = [&] {
        finestra.reset();
        // The rows are deleted before the headers because they are found through them: with the
        // headers gone first, the subquery would return nothing and the rows would stay behind.
        a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO IN (SELECT ID FROM ORDC WHERE RIFIDWEB IS NOT NULL)"));
        a.sql(QStringLiteral("DELETE FROM ORDC WHERE RIFIDWEB IS NOT NULL"));
        a.sql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'CONFERMA AGE', RIFIDORDCONFERMA = NULL"));
        // This transaction belongs to the context and not to the window, so destroying the window
        // doesn't end it. Left open, it could still hold back the collection of the rows just
        // deleted.
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();
        // The counts are thrown away; the point is the full scan. Firebird removes dead record
        // versions when a reader passes over them, so scanning here pays that cost before the
        // clock starts and not inside the confirmation.
        a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC"));
        a.val(QStringLiteral("SELECT COUNT(*) FROM ORDC"));
        finestra = std::make_unique<warf::TOrdiniPortaleForm>(nullptr, slot);
    };
    pulisci();
    // Times the confirmation click alone: cleaning, opening the window, loading the list and
    // selecting are all done before the timer starts. It doesn't look at the outcome, which is
    // left to completa.
    auto conferma = [&] {
        pulisci();
        // Taken only after pulisci, which replaces the window; a reference bound earlier would
        // point at a destroyed object.
        warf::TOrdiniPortaleForm& f = *finestra;
        // The list is loaded before everything in it is selected, since the selection works on the
        // sessions already shown.
        f.ButtonAggiornaClick();
        f.ButtonSelezionaClick();
        QElapsedTimer t;
        t.start();
        f.ButtonConfermaClick();
        return millisecondi(t);
    };
    // Returns an empty string when the result is whole and otherwise a message with the counts
    // found. Rows and session marks are both counted because either could be right without the
    // other: all 2000 rows may be there while a session is still waiting.
    auto completa = [&]() -> QString {
        const QString n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC R JOIN ORDC O ON O.ID = "
                                               "R.CODICEDOCUMENTO WHERE O.RIFIDWEB IS NOT NULL"));
        const QString s = a.val(QStringLiteral("SELECT COUNT(*) FROM P_ORDINI WHERE STATUS = 'AUTORIZZATO'"));
        if (n != QString::number(righe) || s != QString::number(sessioni))
            return QStringLiteral("%1 order rows of %2, %3 sessions confirmed of %4").arg(n).arg(righe).arg(s).arg(sessioni);
        return QString();
    };
    {
        // The rows alone leave out the headers and the sessions' marks the
        // result must write: kept for information.
        b.Informazione("bench_conferma_portale", "the same order rows by one prepared INSERT in one transaction", volte,
                 [&] {
                     // The serial here is 'S' with the bare number, so 'S1' differs from the
                     // register's 'S0000001', and at the default sizes these rows don't match a
                     // session's unit. The last argument deletes them by document id, because
                     // pulisci, which looks for a RIFIDWEB, would leave them.
                     return InserimentoPreparato(db,
                                                 QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                                                                "DESCRIZIONE, UDM, QUANTITAINCIFRE, SERIALE, PREZZOUNITARIO, "
                                                                "IMPORTO) VALUES (999999, :N, 'ART3', 'Articolo tre', 'PZ', 1, "
                                                                "'S' || :N, 12.5, 12.5)"),
                                                 righe, [&] { a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = 999999")); });
                 },
                 conferma, completa);
        // The whole result written by the least statements: each session's
        // header with its number, its rows, its mark, in one transaction. It
        // reads nothing the values come from: kept for information.
        auto soloScritture = [&] {
            QElapsedTimer t;
            t.start();
            {
                // The inner block ends the statements and then the transaction before the clock is
                // read, so the time includes the commit and the closing of all of them. The
                // statements are declared after the transaction they use and so are destroyed
                // before it.
                plat::Transaction tr(&db);
                tr.start();
                plat::Statement testata(&db, &tr), riga(&db, &tr), marca(&db, &tr);
                // This header carries no RIFIDWEB, so the deletes in pulisci would not find it.
                // The clean-up after the timing goes by id range for that reason.
                testata.setSql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, "
                                              "CODICECLIENTE, AGENTE, INFO1, NUMEROORDINECLI, DATAORDINECLI, RIFNUMWEB, "
                                              "NOTE, STAMPATO, SCARICATO) VALUES (:ID, 'ORD', CURRENT_DATE, :NUM, "
                                              "'ORDV', '1000', '4', :INFO1, :DOC, '2026-12-30', :S, :NOTE, '0', 0)"));
                riga.setSql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                           "UDM, QUANTITAINCIFRE, SERIALE, PREZZOUNITARIO, IMPORTO) VALUES (:ID, :N, "
                                           "'ART3', 'Articolo tre', 'PZ', 1, :SER, 12.5, 12.5)"));
                marca.setSql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'AUTORIZZATO', RIFIDORDCONFERMA = :ID "
                                            "WHERE IDSESSIONE = :S"));
                // Each SQL text is set once above, and the loop changes only parameters, with a
                // close after each execution so that the statement can be run again.
                for (int s = 1; s <= sessioni; ++s) {
                    // Ids are fixed and not drawn from the generator: 50 sessions take 900001 to
                    // 900050. They must stay below 999999, the header of the first measure, which
                    // sets the upper limit on the number of sessions.
                    const int id = 900000 + s;
                    testata.setParam(QStringLiteral("ID"), id);
                    testata.setParam(QStringLiteral("NUM"), QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0')));
                    testata.setParam(QStringLiteral("INFO1"), 7000 + s);
                    testata.setParam(QStringLiteral("DOC"), QStringLiteral("W-%1").arg(s));
                    testata.setParam(QStringLiteral("S"), s);
                    testata.setParam(QStringLiteral("NOTE"), QStringLiteral("Sessione %1").arg(s));
                    testata.execQuery();
                    testata.close();
                    for (int n = 1; n <= perSessione; ++n) {
                        riga.setParam(QStringLiteral("ID"), id);
                        riga.setParam(QStringLiteral("N"), n);
                        // Serials are numbered through all the sessions: with 40 a session, unit 3
                        // of session 2 is (2 - 1) * 40 + 3, that is 'F43'. The 'F' keeps them
                        // apart from the register's barcodes, which start with 'S'.
                        riga.setParam(QStringLiteral("SER"), QStringLiteral("F%1").arg((s - 1) * perSessione + n));
                        riga.execQuery();
                        riga.close();
                    }
                    marca.setParam(QStringLiteral("ID"), id);
                    marca.setParam(QStringLiteral("S"), s);
                    marca.execQuery();
                    marca.close();
                }
                tr.commit();
            }
            // Read before the deletes below, so that cleaning up is not charged to the writes.
            const double ms = millisecondi(t);
            // Both bounds are exclusive, which takes in the ids written above and spares document
            // 999999. Rows and headers are each found by id here, so neither delete depends on the
            // other.
            a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO > 900000 AND CODICEDOCUMENTO < 999999"));
            a.sql(QStringLiteral("DELETE FROM ORDC WHERE ID > 900000 AND ID < 999999"));
            a.sql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'CONFERMA AGE', RIFIDORDCONFERMA = NULL"));
            return ms;
        };
        b.Informazione("bench_conferma_portale_scritture",
                       "the same headers, order rows and session marks by prepared statements in one transaction", volte,
                       soloScritture, conferma, completa);
        // The least work of the result: what the confirmation must read, each
        // by one statement over all the selected sessions (their outside data
        // and notes; their serials with the register's state the check
        // reads and the article data of the rows; the serials already in
        // orders of the series; the series' highest number of the year; the
        // orders' ids drawn at once), then the same headers, rows and
        // session marks, with the values read, by prepared statements in one
        // transaction.
        const QString numeroAnno = warf::EspressioneNumeroAnno();
        // The sessions waiting again, as the work's run finds them.
        auto riprendi = [&] {
            // The same resets as pulisci, rows before headers for the same reason, but the window
            // stays open and the context's transaction is left alone.
            a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO IN (SELECT ID FROM ORDC WHERE RIFIDWEB IS NOT NULL)"));
            a.sql(QStringLiteral("DELETE FROM ORDC WHERE RIFIDWEB IS NOT NULL"));
            a.sql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'CONFERMA AGE', RIFIDORDCONFERMA = NULL"));
            a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC"));
            a.val(QStringLiteral("SELECT COUNT(*) FROM ORDC"));
        };
        // Does the confirmation's work with set-wide reads first and row by row writes after, all
        // in one transaction. Resetting and checking stay outside the timed part, and a failed
        // check is reported while the time is still returned.
        auto letture = [&] {
            // The reads take only sessions at 'CONFERMA AGE', so after a confirmation that moved
            // them all to 'AUTORIZZATO' they would find nothing without this reset.
            riprendi();
            QElapsedTimer t;
            t.start();
            // Declared outside the timed block so that the checks can use them once the clock has
            // been read.
            int letteSessioni = 0, letteUnita = 0, inOrdini = 0;
            {
                plat::Transaction tr(&db);
                tr.start();
                plat::Statement st(&db, &tr);
                // The values are kept as QVariant and handed to the insert as they were read, so a
                // null column such as a payment code never filled in stays null in the order and
                // does not become an empty text or a zero.
                struct Sessione {
                    int id = 0;
                    QVariant cliente, ordine, documento, data, agente, dataOra, numero, note, pagamento, info3;
                };
                std::vector<Sessione> selezione;
                // The order by session id is needed by the writing loop, which walks this list and
                // the list of units side by side.
                st.setSql(QStringLiteral("SELECT IDSESSIONE, CODCLIENTE_SAP, ORDINE_SAP, DOCUMENTO_SAP, DATADOCUMENTO_SAP, "
                                         "IDAGENTE, DATAORAORDINE, NUMEROORDINE, NOTEORDINE, CODICEPAGAMENTO, INFO3 "
                                         "FROM P_ORDINI WHERE STATUS = 'CONFERMA AGE' ORDER BY IDSESSIONE"));
                for (st.execQuery(); !st.eof(); st.next()) {
                    Sessione x;
                    x.id = st.field(0).asInteger();
                    int i = 1;
                    // The pointers must stand in the order of the selected columns, since each
                    // takes the next field number: cliente is field 1 and info3 is field 10. A
                    // column added to the SELECT needs its place here too.
                    for (QVariant* v : {&x.cliente, &x.ordine, &x.documento, &x.data, &x.agente, &x.dataOra, &x.numero,
                                        &x.note, &x.pagamento, &x.info3})
                        *v = st.field(i++).v;
                    selezione.push_back(std::move(x));
                }
                st.close();
                letteSessioni = int(selezione.size());
                struct Unita {
                    int sessione = 0;
                    QVariant codice, estensione, descrizione, udm, barcode, cartone, serialeCartone, assegnato, quantita,
                        prezzo;
                    // True when the register already names a reserving order or an outgoing
                    // document for the serial, in which case it doesn't count as free.
                    bool impegnata = false;
                };
                std::vector<Unita> unita;
                // The outer joins keep a unit whose serial or article is unknown: it comes back
                // with a null article code and lowers the count of free units, where an inner join
                // would drop it silently. COALESCE lets a null extension match an empty one, which
                // a plain comparison would not. The order by session must agree with that of the
                // sessions read above.
                st.setSql(QStringLiteral(
                    "SELECT S.IDSESSIONE, A.CODICE, A.ESTENSIONE, A.DESCRIZIONE1, A.UDM, S.CODICEBARCODE, S.CODICECARTONE, "
                    "S.SERIALECARTONE, S.SERIALECARTONEASSEGNATO, S.QUANTITA, S.PREZZOUNITARIO, M.RIFIDORDIMPEGNO, "
                    "M.RIFIDDOCUSCITA FROM P_ORDINI P JOIN P_STOINSCAR S ON S.IDSESSIONE = P.IDSESSIONE "
                    "LEFT JOIN ANASERMAG M ON M.CODICEBARCODE = S.CODICEBARCODE LEFT JOIN ANAMAG A ON "
                    "A.CODICE = M.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = COALESCE(M.ESTENSIONECODICE, '') "
                    "WHERE P.STATUS = 'CONFERMA AGE' AND S.STATUS = 1 ORDER BY S.IDSESSIONE, S.IDINSERIMENTO"));
                for (st.execQuery(); !st.eof(); st.next()) {
                    Unita u;
                    u.sessione = st.field(0).asInteger();
                    int i = 1;
                    // Fields 1 to 10 in column order, as for the sessions; 11 and 12 are read
                    // apart below, because only their being null or not matters.
                    for (QVariant* v : {&u.codice, &u.estensione, &u.descrizione, &u.udm, &u.barcode, &u.cartone,
                                        &u.serialeCartone, &u.assegnato, &u.quantita, &u.prezzo})
                        *v = st.field(i++).v;
                    u.impegnata = !st.field(11).isNull() || !st.field(12).isNull();
                    unita.push_back(std::move(u));
                }
                st.close();
                // Counts the units with a known article and no commitment. With the data loaded
                // above this must come to righe, which is verified after the timing.
                letteUnita = int(std::count_if(unita.begin(), unita.end(), [](const Unita& u) { return !u.codice.isNull() && !u.impegnata; }));
                // The join on the header's series limits the search to orders of 'ORD': a serial
                // standing in an order of another series is not reported. One line comes back for
                // each order row found, so a serial in two orders counts twice.
                st.setSql(QStringLiteral("SELECT S.CODICEBARCODE, R.CODICEDOCUMENTO, R.NRIGA FROM P_ORDINI P JOIN P_STOINSCAR S "
                                         "ON S.IDSESSIONE = P.IDSESSIONE JOIN RIGHEORDC R ON R.SERIALE = S.CODICEBARCODE "
                                         "JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO AND O.LINEA = 'ORD' "
                                         "WHERE P.STATUS = 'CONFERMA AGE' AND S.STATUS = 1"));
                // Every line is fetched although only the number is kept, so that the full cost of
                // the read is in the time. The expected count is 0.
                for (st.execQuery(); !st.eof(); st.next()) ++inOrdini;
                st.close();
                st.setSql(QStringLiteral("SELECT FIRST 1 NDOCUMENTO FROM ORDC WHERE %1 STARTING WITH :PREFISSO ORDER BY %1 DESC")
                              .arg(numeroAnno));
                // The prefix is built on the current year because the headers below are dated
                // CURRENT_DATE. Filter and descending sort use the same expression, so the first
                // record holds the highest number of that series and year.
                st.setParam(QStringLiteral("PREFISSO"), warf::PrefissoNumeroAnno(QStringLiteral("ORD"), QDate::currentDate().year()));
                st.execQuery();
                // With no order yet in the year the query is at its end and numbering starts from
                // 0, which makes the first header 0001. Blanks around the stored number are
                // trimmed, and text that is not a number also counts as 0.
                int ultimo = st.eof() ? 0 : st.field(0).asString().trimmed().toInt();
                st.close();
                // GEN_ID moves the generator on by the whole batch in one call and returns its new
                // value; RDB$DATABASE has a single record, so this happens once. Generators stand
                // outside transactions, so a rollback would not give the ids back.
                st.setSql(QStringLiteral("SELECT GEN_ID(IDORDCCOUNTER, %1) FROM RDB$DATABASE").arg(sessioni));
                st.execQuery();
                // Steps back to the last id before the batch, as the loop increments before use.
                // If the generator stood at 100, 50 sessions make it return 150, id starts at 100
                // and the headers take 101 to 150.
                int id = int(st.field(0).asInt64()) - sessioni;
                st.close();

                plat::Statement testata(&db, &tr), riga(&db, &tr), marca(&db, &tr);
                // Unlike the header in soloScritture this one fills RIFIDWEB, by which the count
                // after the timing and the deletes in riprendi recognise these orders.
                testata.setSql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, "
                                              "CODICECLIENTE, AGENTE, INFO1, NUMEROORDINECLI, DATAORDINECLI, RIFDATAWEB, "
                                              "RIFIDWEB, RIFNUMWEB, NOTE, CODICEPAGAMENTO, INFO3, STAMPATO, SCARICATO) VALUES "
                                              "(:ID, 'ORD', CURRENT_DATE, :NUM, 'ORDV', :CLI, :AGENTE, :INFO1, :DOC, :DATA, "
                                              ":DATAORA, :WEB, :NUMWEB, :NOTE, :PAG, :INFO3, '0', 0)"));
                riga.setSql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                                           "DESCRIZIONE, UDM, QUANTITAINCIFRE, SERIALE, PREZZOUNITARIO, IMPORTO, CODICECARTONE, "
                                           "SERIALECARTONE, SERIALECARTONEASSEGNATO) VALUES (:ID, :N, :COD, :EST, :DESCR, :UDM, "
                                           ":Q, :SER, :PREZZO, :IMPORTO, :CART, :SERCART, :CARTASS)"));
                // The condition on STATUS makes the update match nothing if the session is no
                // longer waiting, so a session already confirmed keeps its link to the first
                // order.
                marca.setSql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'AUTORIZZATO', RIFIDORDCONFERMA = :ID "
                                            "WHERE IDSESSIONE = :S AND STATUS = 'CONFERMA AGE'"));
                // The position in unita is kept across sessions and never goes back, so the units
                // are walked once in total. Both lists are sorted by session and filtered on the
                // same session status: session 1 takes units 0 to 39, session 2 goes on from 40.
                size_t u = 0;
                for (const Sessione& x : selezione) {
                    ++id;
                    testata.setParam(QStringLiteral("ID"), id);
                    // The width of 4 is a minimum: 8 becomes 0008, while 10000 keeps its five
                    // digits.
                    testata.setParam(QStringLiteral("NUM"), QStringLiteral("%1").arg(++ultimo, 4, 10, QLatin1Char('0')));
                    testata.setParam(QStringLiteral("CLI"), x.cliente);
                    testata.setParam(QStringLiteral("AGENTE"), x.agente);
                    testata.setParam(QStringLiteral("INFO1"), x.ordine);
                    testata.setParam(QStringLiteral("DOC"), x.documento);
                    testata.setParam(QStringLiteral("DATA"), x.data);
                    testata.setParam(QStringLiteral("DATAORA"), x.dataOra);
                    testata.setParam(QStringLiteral("WEB"), QString::number(x.id));
                    testata.setParam(QStringLiteral("NUMWEB"), x.numero);
                    testata.setParam(QStringLiteral("NOTE"), x.note);
                    testata.setParam(QStringLiteral("PAG"), x.pagamento);
                    testata.setParam(QStringLiteral("INFO3"), x.info3);
                    testata.execQuery();
                    testata.close();
                    int n = 0;
                    // Stops at the first unit of another session and leaves u there for the next
                    // header. A session with no units writes a header without rows and does not
                    // move u.
                    for (; u < unita.size() && unita[u].sessione == x.id; ++u) {
                        const Unita& r = unita[u];
                        riga.setParam(QStringLiteral("ID"), id);
                        // Row numbers start again from 1 under each header, unlike u, which runs
                        // on.
                        riga.setParam(QStringLiteral("N"), ++n);
                        riga.setParam(QStringLiteral("COD"), r.codice);
                        riga.setParam(QStringLiteral("EST"), r.estensione);
                        riga.setParam(QStringLiteral("DESCR"), r.descrizione);
                        riga.setParam(QStringLiteral("UDM"), r.udm);
                        riga.setParam(QStringLiteral("Q"), r.quantita);
                        riga.setParam(QStringLiteral("SER"), r.barcode);
                        riga.setParam(QStringLiteral("PREZZO"), r.prezzo);
                        // Quantity times unit price, 1 * 12.5 = 12.5 with the data loaded here. A
                        // null in either reads as 0 and gives an amount of 0.
                        riga.setParam(QStringLiteral("IMPORTO"), r.quantita.toDouble() * r.prezzo.toDouble());
                        riga.setParam(QStringLiteral("CART"), r.cartone);
                        riga.setParam(QStringLiteral("SERCART"), r.serialeCartone);
                        riga.setParam(QStringLiteral("CARTASS"), r.assegnato);
                        riga.execQuery();
                        riga.close();
                    }
                    // id still holds the header just written, so the session is linked to its own
                    // order.
                    marca.setParam(QStringLiteral("ID"), id);
                    marca.setParam(QStringLiteral("S"), x.id);
                    marca.execQuery();
                    marca.close();
                }
                tr.commit();
            }
            const double ms = millisecondi(t);
            // Guards the comparison: if the reads missed sessions or units, or met serials already
            // in orders, the floor did a different amount of work from the confirmation and its
            // time would mean nothing.
            if (letteSessioni != sessioni || letteUnita != righe || inOrdini != 0)
                b.Fallito("bench_conferma_portale_letture", QStringLiteral("the floor read %1 sessions, %2 free units, %3 in orders")
                                                                .arg(letteSessioni)
                                                                .arg(letteUnita)
                                                                .arg(inOrdini));
            // Has to be counted before riprendi, which deletes these very rows.
            const QString scritte = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC R JOIN ORDC O ON O.ID = "
                                                         "R.CODICEDOCUMENTO WHERE O.RIFIDWEB IS NOT NULL"));
            if (scritte != QString::number(righe))
                b.Fallito("bench_conferma_portale_letture", QStringLiteral("the floor wrote %1 rows of %2").arg(scritte).arg(righe));
            riprendi();
            return ms;
        };
        b.Figura("bench_conferma_portale_letture", 3,
                 "the sessions, their serials with their register state and articles, the serials in the series' orders, "
                 "the series' last number and the ids read by one statement each, then the same headers, order rows and "
                 "session marks by prepared statements in one transaction",
                 volte, letture, conferma, completa);
        // The phases of one more run, on the error stream: the checks of
        // every session, then the confirmations, each called alone (each
        // check on a read of its own, each order committed alone).
        pulisci();
        warf::TOrdiniPortaleForm& f = *finestra;
        // No selection is made here, because both methods called below are given the session's id
        // directly.
        f.ButtonAggiornaClick();
        // All the checks run before the first confirmation, so each finds its session still
        // waiting and its serials in no order of this pass.
        const double controlli = banco::Cronometra([&] {
            for (int i = 1; i <= sessioni; ++i) f.VerificaRegolarita(QString::number(i), QStringLiteral("ORD"), false);
        });
        const double conferme = banco::Cronometra([&] {
            for (int i = 1; i <= sessioni; ++i)
                f.ConfermaOrdineFunc(QString::number(i), QStringLiteral("1"), QStringLiteral("1000"), QString::number(7000 + i),
                                     QStringLiteral("W-%1").arg(i), QStringLiteral("30/12/2026"), QString(), QString(), QString());
        });
        b.Dettaglio("one session at a time: checks %.1f ms, confirmations %.1f ms", controlli, conferme);
    }
    // The window works on the context and database that belong to the archive, so it is destroyed
    // before TearDown; left to the end of main it would outlive them.
    finestra.reset();
    a.TearDown();
    return 0;
}
