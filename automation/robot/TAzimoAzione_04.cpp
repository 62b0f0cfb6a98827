/*
 * Turns a virtual customer order into a production order: serials in stock go onto the order's
 * pieces, a web session and its order are written, the production order is built from the pieces
 * marked with that session, and an optional callback then works on it. PassaInProduzione runs
 * these steps over the origin and destination transactions and decides when each is committed,
 * while the steps write and report through a bool and a message. TAzimoAzione_04 offers this to
 * the chain: its destination check stores the line, warehouse, agent name and semaphore that
 * Esegui passes on, so the check must come first.
 */
#include "automation/robot/TAzimoAzione_04.h"

#include <QDate>
#include <QDateTime>

#include "automation/robot/AzioniFashion.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/seriali/SessioniPortale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Semafori.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Put at the head of the virtual order's notes by CreaOrdineProduzione, in the same origin
// transaction as the session marks on its rows.
const QString kMarcaProduzione = QStringLiteral("<PASSATO IN PRODUZIONE>");

// The portal's user column of an order is a number: a user name that is not
// one leaves it empty (the name stays on the session).
QVariant comeNumero(const QString& t)
{
    // Spaces around the number are dropped: " 42 " gives 42, while "rossi", "4a" and an empty text
    // give a null QVariant, which is then written to the column.
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// Fills dest step by step and goes on after some failures, so a false result can still come with a
// line, a warehouse or an agent name. A later failure replaces the message of an earlier one. The
// semaphore may be left occupied on return, whatever the result: the caller owns it and must
// release it.
bool VerificaDestinazioneOrdProd(TDataModuleLert& origine, TDataModuleLert& destinazione, const TConfigOrdProd& config,
                                 TDestinazioneOrdProd& dest, std::unique_ptr<TSemaforiSituazioni>& semaforo,
                                 QString& messaggio)
{
    messaggio.clear();
    dest = TDestinazioneOrdProd{};
    TTabXForm& d = *destinazione.Contesto();
    TRigaAzimo r;
    const TEsitoTipoDoc tipoDest = LeggiTipoDocDestinazione(d, config.TipoDocumentoDest,
                                                            {QStringLiteral("MAGAZZINOCOLLEGATO")}, r, dest.LineaDest,
                                                            messaggio);
    // Fermo ends the check at once, before the semaphore is touched. Another result that is not Ok
    // lets the remaining checks run, but the function still returns false.
    if (tipoDest == TEsitoTipoDoc::Fermo) return false;
    bool esito = tipoDest == TEsitoTipoDoc::Ok;
    const QVariant mag = r.at(QStringLiteral("MAGAZZINOCOLLEGATO"));
    // A null warehouse on the document type falls back to the current warehouse of the
    // destination's module: null with current warehouse 3 gives 3. A 0 from either source counts
    // as no warehouse and stops here, since the search for serials needs one.
    dest.MagazzinoDest = mag.isNull() ? InteroOZero(destinazione.ModuloMagazzino->MagazzinoCorrente) : mag.toInt();
    if (dest.MagazzinoDest == 0) {
        messaggio = QStringLiteral("Non riconosciuto il magazzino di riferimento nel tipo documento destinazione \"") +
                    config.TipoDocumentoDest + QLatin1Char('"');
        return false;
    }
    const auto a = LeggiRigaAzimo(d.IBDatabase1, d.IBTransaction1,
                                  QStringLiteral("SELECT USERNAME FROM AGENTI WHERE CODICE = :A"),
                                  {{QStringLiteral("A"), QString::number(config.Agente)}});
    if (!a) {
        messaggio = QStringLiteral("Agente \"") + QString::number(config.Agente) + QStringLiteral("\" non trovato in ") +
                    QStringLiteral("destinazione");
        esito = false;
    } else {
        dest.UsernameAgente = ValoreColonna(*a, QStringLiteral("USERNAME")).toString().trimmed();
    }
    TTabXForm& o = *origine.Contesto();
    // The semaphore is used only when this setting of the origin is exactly 1 after trimming; with
    // another value the check goes on without a lock and PassaInProduzione finds nothing to
    // release.
    if (o.ValoreTabX(QStringLiteral("AbilitaSemaforiSituazioni"), false).trimmed() == QLatin1String("1")) {
        // An object kept from an earlier check is reused, so repeating the check does not replace
        // the semaphore the caller already holds.
        if (!semaforo) semaforo = std::make_unique<TSemaforiSituazioni>(nullptr, &o.IBDatabase1, qint16(o.GetNumUser()));
        QString m;
        // The tables must exist before the lock can be taken, and the short circuit keeps that
        // order. Both failures give the same message; the detail in m is not passed on. The lock
        // is tried even when the agent was not found.
        if (!semaforo->CreaTabelle(m) || !semaforo->Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA"))) {
            messaggio = QStringLiteral("Sono in corso operazioni critiche in altre sessioni");
            esito = false;
        }
    }
    return esito;
}

// Gives serials to the order's single pieces that have none, leaving those already filled as they
// are, so a repeated run only completes what is missing. It does not commit: the caller does so
// even after a shortage, to keep the serials already given.
bool ImpegnaSeriali(TTabXForm& origine, qint64 idOrdine, int magazzinoDest, QString& messaggio)
{
    messaggio.clear();
    // The units in stock of the warehouse, not held by a simulation, nor in
    // a live portal session of the warehouse, nor on a row of a simulation
    // order, of the articles and sizes the order still lacks, read by one
    // pass over the register, grouped by article and size, each group in
    // barcode order. Each group's units go to its pieces in row order, read
    // by a cursor opened once per group, until the pieces run out: what a
    // search per piece would give, without reading the register nor the
    // order's rows again for every piece.
    const TCondizioneSql sessione =
        SerialeInSessionePortale(QStringLiteral("A.CODICEBARCODE"), QStringLiteral(":MAG"), QDate::currentDate());
    // Example: rows 1, 2 and 3 want the same article and size and the stock has B1 and B2. Row 1
    // gets B1, row 2 gets B2 and row 3 stays empty. With five units, the fourth fetch finds no
    // row, FINITE becomes 1 and the fifth is passed over. ARTICOLO and TAGLIA must be set before
    // OPEN RIGHE, because the cursor reads them when it opens; APERTO keeps CLOSE from running on
    // a cursor that was never opened.
    const QString blocco =
        QStringLiteral(
            "EXECUTE BLOCK (ID BIGINT = :ID, MAG INTEGER = :MAG, OGGI_PORTALE TIMESTAMP = :OGGI_PORTALE, "
            "DOMANI_PORTALE TIMESTAMP = :DOMANI_PORTALE) AS\n"
            "DECLARE VARIABLE NRIGA INTEGER;\n"
            "DECLARE VARIABLE ARTICOLO VARCHAR(30);\n"
            "DECLARE VARIABLE TAGLIA VARCHAR(3);\n"
            "DECLARE VARIABLE ART VARCHAR(30);\n"
            "DECLARE VARIABLE TG VARCHAR(3);\n"
            "DECLARE VARIABLE SERIALE VARCHAR(40);\n"
            "DECLARE VARIABLE APERTO SMALLINT = 0;\n"
            "DECLARE VARIABLE FINITE SMALLINT = 0;\n"
            "DECLARE RIGHE CURSOR FOR (SELECT NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND\n"
            "  CODICEARTICOLO = :ARTICOLO AND ESTENSIONECODICE = :TAGLIA AND QUANTITAINCIFRE = 1 AND\n"
            "  COALESCE(SERIALE, '') = '' ORDER BY NRIGA);\n"
            "BEGIN\n"
            "  FOR SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEBARCODE FROM ANASERMAG A\n"
            "      JOIN LINEE L ON L.NOME = A.RIFLINEADOCINGRESSO\n"
            "      JOIN (SELECT DISTINCT CODICEARTICOLO, ESTENSIONECODICE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND\n"
            "        CODICEARTICOLO IS NOT NULL AND ESTENSIONECODICE IS NOT NULL AND QUANTITAINCIFRE = 1 AND\n"
            "        COALESCE(SERIALE, '') = '') D ON D.CODICEARTICOLO = A.CODICEARTICOLO AND\n"
            "        D.ESTENSIONECODICE = A.ESTENSIONECODICE\n"
            "      WHERE A.PRESENTE = 1 AND COALESCE(A.IMPEGNATOSIMULA, 0) = 0 AND L.MAGAZZINOCOLLEGATO = :MAG AND NOT ") +
        sessione.Testo +
        QStringLiteral(
            "\n      AND NOT EXISTS (SELECT 1 FROM RIGHEORDC R JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO LEFT JOIN LINEE LO\n"
            "        ON LO.NOME = O.LINEA WHERE R.SERIALE = A.CODICEBARCODE AND (O.LINEA = 'ORDVIRT' OR LO.TIPOORDINE = 1))\n"
            "      ORDER BY A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEBARCODE || '' INTO :ART, :TG, :SERIALE DO\n"
            "  BEGIN\n"
            "    IF (APERTO = 0 OR ART IS DISTINCT FROM ARTICOLO OR TG IS DISTINCT FROM TAGLIA) THEN\n"
            "    BEGIN\n"
            "      IF (APERTO = 1) THEN CLOSE RIGHE;\n"
            "      ARTICOLO = ART;\n"
            "      TAGLIA = TG;\n"
            "      OPEN RIGHE;\n"
            "      APERTO = 1;\n"
            "      FINITE = 0;\n"
            "    END\n"
            "    IF (FINITE = 0) THEN\n"
            "    BEGIN\n"
            "      FETCH RIGHE INTO :NRIGA;\n"
            "      IF (ROW_COUNT = 0) THEN FINITE = 1;\n"
            "      ELSE UPDATE RIGHEORDC SET SERIALE = :SERIALE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA;\n"
            "    END\n"
            "  END\n"
            "  IF (APERTO = 1) THEN CLOSE RIGHE;\n"
            "END");
    // The names must match the parameters in the block's header. ID and MAG are given here; the
    // two portal timestamps have to come with the session condition, whose text is part of the
    // block.
    ParametriSql p{{QStringLiteral("ID"), idOrdine}, {QStringLiteral("MAG"), magazzinoDest}};
    p.insert(p.end(), sessione.Parametri.begin(), sessione.Parametri.end());
    if (!PassoAzimo(QStringLiteral("Esecuzione non riuscita dello script"), messaggio, [&] {
            TAmbitoScrittura ambito(origine.IBDatabase1, origine.IBTransaction1, QString(), QString(),
                                    TAmbitoScrittura::Chiusura::Parte);
            ambito.Esegui(blocco, p);
            ambito.Conferma();
        }))
        return false;
    // COUNT without grouping returns exactly one row, even for an order with no rows, so front()
    // has something to read. The query runs on the same transaction as the block and therefore
    // sees the serials just written.
    const QVariantList senza =
        LeggiRighe(origine.IBDatabase1, origine.IBTransaction1,
                   QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND CODICEARTICOLO IS NOT "
                                  "NULL AND QUANTITAINCIFRE = 1 AND COALESCE(SERIALE, '') = ''"),
                   {{QStringLiteral("ID"), idOrdine}})
            .front();
    // One piece left without a serial is enough to fail. A piece with an article but no size
    // counts here too, although the block looks only for pieces that have both.
    if (senza.value(0).toLongLong() > 0) {
        messaggio = QStringLiteral("Disponibilità seriali non sufficiente a coprire la richiesta dell'ordine");
        return false;
    }
    return true;
}

// Writes the session, its web order and one scanned line per row of the virtual order on the
// destination, then marks the rows with the session on the origin. The two databases have separate
// transactions and neither is committed here. idSessione is the key that CreaOrdineProduzione
// needs to find both the web order and the marked rows.
bool CreaSessioneWeb(TTabXForm& origine, TTabXForm& destinazione, qint64 idOrdine, const TConfigOrdProd& config,
                     const TDestinazioneOrdProd& dest, qint64& idSessione, QString& messaggio)
{
    messaggio.clear();
    TAmbitoScrittura ambito(destinazione.IBDatabase1, destinazione.IBTransaction1, QString(), QString(),
                            TAmbitoScrittura::Chiusura::Parte);
    const QVariant utente = ValoreONull(dest.UsernameAgente);
    if (!PassoAzimo(QStringLiteral("Creazione nuova sessione non riuscita"), messaggio, [&] {
            // The id is drawn first because the session, the web order, the scanned lines and the
            // marks on the origin all refer to it. Firebird generators stand outside transactions,
            // so a failed run leaves a gap in the ids.
            idSessione =
                ValoreGenID(QStringLiteral("P_STOSESSIONGEN"), destinazione.IBDatabase1, 1, &destinazione.IBTransaction1);
            ambito.Esegui(QStringLiteral("INSERT INTO P_STOSESSION (ID, DATAORA, IDUTENTE) VALUES (:ID, CURRENT_TIMESTAMP, :U)"),
                          {{QStringLiteral("ID"), idSessione}, {QStringLiteral("U"), utente}});
        }))
        return false;
    if (!PassoAzimo(QStringLiteral("Errore durante inserimento testata"), messaggio, [&] {
            const auto virt = LeggiRigaAzimo(origine.IBDatabase1, origine.IBTransaction1,
                                             QStringLiteral("SELECT CODICECLIENTE, CODICEPAGAMENTO FROM ORDC WHERE ID = :ID"),
                                             {{QStringLiteral("ID"), idOrdine}});
            QStringList nomi;
            ParametriSql v;
            AggiungiColonna(QStringLiteral("IDSESSIONE"), idSessione, nomi, v);
            // Here the agent's user name is stored only if it is a number, unlike the session's
            // own IDUTENTE above, which takes the name as text.
            AggiungiColonna(QStringLiteral("IDUTENTE"), comeNumero(dest.UsernameAgente), nomi, v);
            // The web order carries today's date at midnight, not the current time;
            // CreaOrdineProduzione later copies this value to RIFDATAWEB.
            AggiungiColonna(QStringLiteral("DATAORAORDINE"), QDateTime(QDate::currentDate(), QTime(0, 0)), nomi, v);
            // This text also ends up as the note of the production order, which takes NOTE from
            // the web order and not from the virtual one. For order 123 it reads "SIMULA RAPIDO
            // RIF. ORD. ID 123".
            AggiungiColonna(QStringLiteral("NOTEORDINE"), QStringLiteral("SIMULA RAPIDO RIF. ORD. ID ") + QString::number(idOrdine),
                            nomi, v);
            const qint64 numero =
                ValoreGenID(QStringLiteral("P_ORDINIGEN"), destinazione.IBDatabase1, 1, &destinazione.IBTransaction1);
            AggiungiColonna(QStringLiteral("NUMEROORDINE"), QString::number(numero), nomi, v);
            AggiungiColonna(QStringLiteral("STATUS"), QStringLiteral("CONFERMA AGE"), nomi, v);
            AggiungiColonna(QStringLiteral("IDAGENTE"), config.Agente, nomi, v);
            AggiungiColonna(QStringLiteral("MAGAZZINO"), dest.MagazzinoDest, nomi, v);
            AggiungiColonna(QStringLiteral("NATURA"), QStringLiteral("SIMULA RAPIDO"), nomi, v);
            AggiungiColonna(QStringLiteral("ID_RIF_ORIG"), QString::number(idOrdine), nomi, v);
            // With 1 the customer and payment come from the virtual order, with 3 the customer is
            // the configured code and no payment is written. For other values, or with 1 when the
            // virtual order is not found, these columns are left out of the insert.
            if (config.SoggettoDest == 1 && virt) {
                const QVariant cliente = ValoreColonna(*virt, QStringLiteral("CODICECLIENTE"));
                AggiungiColonna(QStringLiteral("CODDEST"), cliente, nomi, v);
                AggiungiColonna(QStringLiteral("CODCLIENTE_SAP"), cliente, nomi, v);
                AggiungiColonna(QStringLiteral("CODICEPAGAMENTO"), ValoreColonna(*virt, QStringLiteral("CODICEPAGAMENTO")), nomi, v);
            } else if (config.SoggettoDest == 3) {
                AggiungiColonna(QStringLiteral("CODDEST"), ValoreONull(config.CodCliDest), nomi, v);
                AggiungiColonna(QStringLiteral("CODCLIENTE_SAP"), ValoreONull(config.CodCliDest), nomi, v);
            }
            ambito.Esegui(TestoInserimento(QStringLiteral("P_ORDINI"), nomi), v);
        }))
        return false;
    if (!PassoAzimo(QStringLiteral("Errore durante inserimento righe"), messaggio, [&] {
            // One statement object serves the whole loop, since the text stays the same and only
            // the serial and price change from row to row.
            plat::Statement riga(&destinazione.IBDatabase1, &destinazione.IBTransaction1);
            for (const QVariantList& r :
                 LeggiRighe(origine.IBDatabase1, origine.IBTransaction1,
                            QStringLiteral("SELECT COALESCE(SERIALE, ''), PREZZOUNITARIO FROM RIGHEORDC WHERE CODICEDOCUMENTO = "
                                           ":ID ORDER BY NRIGA"),
                            {{QStringLiteral("ID"), idOrdine}}))
                ambito.Esegui(riga,
                              QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, "
                                             "QUANTITA, STATUS, PREZZOUNITARIO) VALUES (GEN_ID(P_STOINSCAR, 1), :S, "
                                             "CURRENT_TIMESTAMP, :B, 1, 1, :P)"),
                              {{QStringLiteral("S"), idSessione}, {QStringLiteral("B"), r[0]}, {QStringLiteral("P"), r[1]}});
        }))
        return false;
    // The marks go on the origin, so they need a write scope of their own. They tie the rows to
    // this session: a row marked by an earlier attempt gets the new number, and
    // CreaOrdineProduzione then takes just the rows bearing it.
    try {
        TAmbitoScrittura marca(origine.IBDatabase1, origine.IBTransaction1, QString(), QString(),
                               TAmbitoScrittura::Chiusura::Parte);
        marca.Esegui(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = :S WHERE CODICEDOCUMENTO = :ID AND "
                                    "COALESCE(SERIALE, '') <> ''"),
                     {{QStringLiteral("S"), idSessione}, {QStringLiteral("ID"), idOrdine}});
        marca.Conferma();
    } catch (const std::exception&) {
        messaggio = QStringLiteral("Errore durante l'assegnazione di ID_SESS_ORD_EXP");
        return false;
    }
    // Reached only when the destination's writes and the origin's marks have both gone through;
    // the earlier returns leave this scope unconfirmed.
    ambito.Conferma();
    return true;
}

// Builds the order's header from the web order and the virtual order, and its rows from the
// virtual order's marked rows. It must run on the same origin transaction as CreaSessioneWeb,
// because the marks are not committed yet and another transaction would not see them.
bool CreaOrdineProduzione(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idSessione, qint64 idOrdine,
                          const TConfigOrdProd& config, const TDestinazioneOrdProd& dest, qint64& idCreato,
                          QString& messaggio)
{
    messaggio.clear();
    TTabXForm& o = *origine.Contesto();
    TTabXForm& d = *destinazione.Contesto();
    TAmbitoScrittura ambito(d.IBDatabase1, d.IBTransaction1, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
    TAmbitoScrittura ambitoOrigine(o.IBDatabase1, o.IBTransaction1, QString(), QString(),
                                   TAmbitoScrittura::Chiusura::Parte);
    const ParametriSql sessione{{QStringLiteral("S"), idSessione}};
    try {
        const auto web = LeggiRigaAzimo(d.IBDatabase1, d.IBTransaction1,
                                        QStringLiteral("SELECT NOTEORDINE, NUMEROORDINE, DATAORAORDINE FROM P_ORDINI WHERE "
                                                       "IDSESSIONE = :S"),
                                        sessione);
        const auto virt = LeggiRigaAzimo(o.IBDatabase1, o.IBTransaction1, QStringLiteral("SELECT * FROM ORDC WHERE ID = :ID"),
                                         {{QStringLiteral("ID"), idOrdine}});
        // Both records are needed below. The throw goes to the catch of this same block, so a
        // missing one is reported as a header error and nothing has been inserted yet.
        if (!web || !virt) throw plat::DbError(QStringLiteral("Sessione web o ordine virtuale non trovati"));
        idCreato = ValoreGenID(QStringLiteral("IDORDCCOUNTER"), d.IBDatabase1, 1, &d.IBTransaction1);
        // The date is read once, so that the document date and the date used for its number agree
        // even when the run passes midnight.
        const QDate oggi = QDate::currentDate();
        QStringList nomi;
        ParametriSql v;
        AggiungiColonna(QStringLiteral("ID"), idCreato, nomi, v);
        AggiungiColonna(QStringLiteral("LINEA"), dest.LineaDest, nomi, v);
        AggiungiColonna(QStringLiteral("DATADOCUMENTO"), oggi, nomi, v);
        AggiungiColonna(QStringLiteral("NDOCUMENTO"), ValoreONull(destinazione.NumeroDocumentoOrdC(dest.LineaDest, oggi)),
                        nomi, v);
        CopiaColonne(*virt,
                     {QStringLiteral("CAUSALETRASPORTO"), QStringLiteral("DATAINIZIOTRASP"), QStringLiteral("ORAINIZIOTRASP"),
                      QStringLiteral("TRASPORTOACURA"), QStringLiteral("VETTORE"), QStringLiteral("PORTO"),
                      QStringLiteral("PESO"), QStringLiteral("COLLI"), QStringLiteral("ASPETTOBENI"),
                      QStringLiteral("SPESETRASPORTO"), QStringLiteral("SPESEIMBALLO"), QStringLiteral("DATACONSEGNA"),
                      QStringLiteral("INFO1"), QStringLiteral("DATAORDINECLI"), QStringLiteral("NUMEROORDINECLI")},
                     nomi, v);
        AggiungiColonna(QStringLiteral("NOTE"), ValoreColonna(*web, QStringLiteral("NOTEORDINE")), nomi, v);
        for (const char* c : {"FATTURATO", "STAMPATO", "SCARICATO"}) AggiungiColonna(QString::fromLatin1(c), 0, nomi, v);
        AggiungiColonna(QStringLiteral("TIPODOCUMENTO"), config.TipoDocumentoDest, nomi, v);
        // Agent 0 stands for no agent and is stored as null.
        AggiungiColonna(QStringLiteral("AGENTE"), config.Agente == 0 ? QVariant() : QVariant(config.Agente), nomi, v);
        AggiungiColonna(QStringLiteral("OPERATORE"), d.GetNumUser(), nomi, v);
        AggiungiColonna(QStringLiteral("RIFNUMWEB"), ValoreColonna(*web, QStringLiteral("NUMEROORDINE")), nomi, v);
        AggiungiColonna(QStringLiteral("RIFDATAWEB"), ValoreColonna(*web, QStringLiteral("DATAORAORDINE")), nomi, v);
        AggiungiColonna(QStringLiteral("RIFIDWEB"), QString::number(idSessione), nomi, v);
        // SERDOC is worked out from the line and the new id, so idCreato must already be drawn at
        // this point.
        AggiungiColonna(QStringLiteral("SERDOC"), SerDocAtteso(dest.LineaDest, idCreato), nomi, v);
        // The same choice as in CreaSessioneWeb, so the web order and the production order get
        // their customer from the same source. Other values add no customer columns.
        if (config.SoggettoDest == 1)
            CopiaClienteOrigine(*virt, nomi, v);
        else if (config.SoggettoDest == 3)
            AggiungiColonna(QStringLiteral("CODICECLIENTE"), ValoreONull(config.CodCliDest), nomi, v);
        ambito.Esegui(TestoInserimento(QStringLiteral("ORDC"), nomi), v);
    } catch (const std::exception& e) {
        messaggio = MessaggioPassaggio(QStringLiteral("Errore durante inserimento testata"), e);
        return false;
    }
    if (!PassoAzimo(QStringLiteral("Errore durante inserimento righe"), messaggio, [&] {
            const QStringList colonne{QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"),
                                      QStringLiteral("DESCRIZIONE"),    QStringLiteral("SERIALE"),
                                      QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"),
                                      QStringLiteral("SCONTO2"),        QStringLiteral("SCONTO3"),
                                      QStringLiteral("IMPORTO"),        QStringLiteral("CODIVA"),
                                      QStringLiteral("UDM")};
            // The column list is used twice, to select from the origin and to insert into the
            // destination, so a name added to it must exist in RIGHEORDC on both databases.
            int n = 0;
            InserisciRighe(ambito, d.IBDatabase1, d.IBTransaction1, QStringLiteral("RIGHEORDC"), idCreato,
                           LeggiRigheAzimo(o.IBDatabase1, o.IBTransaction1,
                                           QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
                                               QStringLiteral(" FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                                              "COALESCE(SERIALE, '') <> '' AND ID_SESS_ORD_EXP = :S ORDER BY NRIGA"),
                                           {{QStringLiteral("ID"), idOrdine}, {QStringLiteral("S"), idSessione}}),
                           colonne, n, [](const TRigaAzimo&, QStringList& nomi, ParametriSql& v) {
                               // The quantity is not copied: each row carries one serial and is
                               // therefore one piece.
                               AggiungiColonna(QStringLiteral("QUANTITAINCIFRE"), 1, nomi, v);
                           });
        }))
        return false;
    // The total has to follow the rows, which it is taken from.
    if (!PassoAzimo(QStringLiteral("Errore durante aggiornamento totale ord."), messaggio, [&] {
            AggiornaTotaleImponibile(ambito, QStringLiteral("ORDC"), QStringLiteral("RIGHEORDC"), idCreato);
        }))
        return false;
    if (!PassoAzimo(QStringLiteral("Errore durante aggiornamento ord. virt."), messaggio, [&] {
            // An empty or null note becomes the mark alone; a note "urgent" becomes the mark, a
            // line break and then "urgent", so earlier text is kept.
            ambitoOrigine.Esegui(QStringLiteral("UPDATE ORDC SET NOTE = CASE WHEN COALESCE(NOTE, '') = '' THEN :M ELSE :M || "
                                                "ASCII_CHAR(13) || ASCII_CHAR(10) || NOTE END WHERE ID = :ID"),
                                 {{QStringLiteral("M"), kMarcaProduzione}, {QStringLiteral("ID"), idOrdine}});
        }))
        return false;
    if (!PassoAzimo(QStringLiteral("Errore durante aggiornamento ord. web"), messaggio, [&] {
            // Links the web order back to the production order and moves it on from the status
            // CreaSessioneWeb gave it.
            ambito.Esegui(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'AUTORIZZATO', RIFIDORDCONFERMA = :O WHERE IDSESSIONE = :S"),
                          {{QStringLiteral("O"), idCreato}, {QStringLiteral("S"), idSessione}});
        }))
        return false;
    // Both scopes are confirmed only once the last step has succeeded. The commits are left to
    // PassaInProduzione, which needs them in a fixed order.
    ambitoOrigine.Conferma();
    ambito.Conferma();
    return true;
}

// Runs the whole passage and owns its commits. The semaphore may be null; impegna and fase may be
// empty. On false, messaggio starts with the stage that failed and ends with the detail of the
// step, parted by a carriage return.
bool PassaInProduzione(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idOrdine,
                       const TConfigOrdProd& config, const TDestinazioneOrdProd& dest, TSemaforiSituazioni* semaforo,
                       qint64& idCreato, QString& messaggio,
                       const std::function<bool(qint64 idCreato, QString& messaggio)>& impegna,
                       const std::function<void(const QString&)>& fase)
{
    messaggio.clear();
    idCreato = 0;
    plat::Transaction& to = origine.Contesto()->IBTransaction1;
    plat::Transaction& td = destinazione.Contesto()->IBTransaction1;
    auto passo = [&](const char* nome) {
        if (fase) fase(QString::fromUtf8(nome));
    };
    // Called once the serials are committed and again at the end; the test makes the second call
    // do nothing when the lock is already gone.
    auto libera = [&] {
        if (semaforo && semaforo->Occupato()) semaforo->Libera();
    };
    const QString id = QString::number(idOrdine);
    // Both transactions start afresh, so that the search for serials and the new documents work on
    // current data and not on the snapshot of an earlier check.
    RiavviaTransazione(to);
    RiavviaTransazione(td);
    bool esito = true;
    // The steps run in a lambda called on the spot: a return inside it leaves only the steps, and
    // the release and the restarts after it still take place.
    [&] {
        passo("Simula rapido");
        if (!ImpegnaSeriali(*origine.Contesto(), idOrdine, dest.MagazzinoDest, messaggio)) {
            messaggio = QStringLiteral("Fallita simulazione ord. virt. ID ") + id + QLatin1Char('\r') + messaggio;
            esito = false;
            // The serials given to the first pieces stay on the order.
            try {
                // A failure of this commit is ignored so that the shortage, already in messaggio,
                // stays the reported cause.
                to.commitRetaining();
            } catch (...) {
            }
            return;
        }
        try {
            // This commit must come before the lock is released. Until then other sessions cannot
            // see these serials on the order and could give the same units to another one.
            // Retaining keeps the origin's transaction open for the steps that follow.
            to.commitRetaining();
        } catch (const std::exception& e) {
            messaggio = QStringLiteral("Fallita simulazione ord. virt. ID ") + id + QLatin1Char('\r') +
                        MessaggioPassaggio(QStringLiteral("Passaggio conferma seriali"), e);
            esito = false;
            return;
        }
        // From here on the serials are protected by being stored on the order, so other sessions
        // need not wait for the documents to be written.
        libera();

        passo("Impegno");
        // The order's number stays held until the order is stored or dropped.
        TTenutaNumerazione tenuta(destinazione, TTenutaNumerazione::Fine::Sempre);
        qint64 sessione = 0;
        if (!CreaSessioneWeb(*origine.Contesto(), *destinazione.Contesto(), idOrdine, config, dest, sessione, messaggio)) {
            messaggio = QStringLiteral("Fallita generazione ord. web da ord. virt. ID ") + id + QLatin1Char('\r') + messaggio;
            esito = false;
            return;
        }
        if (!CreaOrdineProduzione(origine, destinazione, sessione, idOrdine, config, dest, idCreato, messaggio)) {
            messaggio = QStringLiteral("Fallita generazione ord. prod. da ord. virt. ID ") + id +
                        QStringLiteral(" (ID sessione web ") + QString::number(sessione) + QStringLiteral(")\r") + messaggio;
            esito = false;
            return;
        }
        // The production order and the session first: should the virtual
        // order's marks then fail to commit, they are taken back, so that
        // the virtual order never goes to production twice nor is marked
        // without an order.
        try {
            // Retained, because the same transaction may be needed straight away to remove the
            // order if the origin's commit fails.
            td.commitRetaining();
        } catch (const std::exception& e) {
            messaggio = QStringLiteral("Fallita generazione ord. prod. da ord. virt. ID ") + id + QLatin1Char('\r') +
                        MessaggioPassaggio(QStringLiteral("Passaggio conferma ord. prod."), e);
            esito = false;
            return;
        }
        try {
            // Ended, not retained: the virtual order is not read again
            // before the origin's restart at the end.
            to.commit();
        } catch (const std::exception& e) {
            messaggio = QStringLiteral("Fallita generazione ord. prod. da ord. virt. ID ") + id + QLatin1Char('\r') +
                        MessaggioPassaggio(QStringLiteral("Passaggio conferma ord. virt."), e);
            esito = false;
            const ParametriSql s{{QStringLiteral("S"), sessione}};
            QString errore;
            // The production order is already committed, so a rollback cannot remove it and it is
            // deleted explicitly, together with the scanned lines, the web order and the session.
            // If that fails too, the message names the order's id, for the user to delete it by
            // hand.
            if (!AnnullaDocumento(destinazione.Contesto()->IBDatabase1, td, QStringLiteral("ORDC"), QStringLiteral("RIGHEORDC"),
                                  idCreato,
                                  {{QStringLiteral("DELETE FROM P_STOINSCAR WHERE IDSESSIONE = :S"), s},
                                   {QStringLiteral("DELETE FROM P_ORDINI WHERE IDSESSIONE = :S"), s},
                                   {QStringLiteral("DELETE FROM P_STOSESSION WHERE ID = :S"), s}},
                                  errore))
                messaggio += QStringLiteral("\rL'ordine di produzione ID ") + QString::number(idCreato) +
                             QStringLiteral(" non è stato annullato: eliminarlo prima di ripetere l'operazione\r") + errore;
            // The caller must not take the id for a usable order; if the removal failed, the id
            // survives only in the message.
            idCreato = 0;
            return;
        }
        // The order is committed with its number, so the hold can end before the callback, which
        // may take its time.
        tenuta.Libera();
        // Both documents are committed by now. If the callback fails, the result is false but the
        // production order stays and idCreato still holds its id, so repeating the whole passage
        // would be wrong.
        if (impegna && !impegna(idCreato, messaggio)) {
            messaggio = QStringLiteral("Fallito impegno ord. prod. ID ") + QString::number(idCreato) + QLatin1Char('\r') +
                        messaggio;
            esito = false;
        }
    }();
    libera();
    // Leaves both contexts on new transactions after success and failure alike, so later reads do
    // not depend on how far the steps got.
    RiavviaTransazione(to);
    RiavviaTransazione(td);
    return esito;
}

// ------------------------------------------------------------ the action

TAzimoAzione_04::~TAzimoAzione_04() { liberaSemaforo(); }

// Called by the destructor too, where an escaping exception would end the program; hence noexcept
// and the catch of everything.
void TAzimoAzione_04::liberaSemaforo() noexcept
{
    try {
        if (Semaforo && Semaforo->Occupato()) Semaforo->Libera();
    } catch (...) {
        // The lock ends with its transaction at the latest.
    }
}

TConfigOrdProd TAzimoAzione_04::config() const
{
    // The values are matched by position, so their order must follow the fields of TConfigOrdProd.
    return {Info.TipoDocumentoDest, Info.SoggettoDest, Info.CodCliDest, Info.Agente};
}

// Clears the stored results first, so that a failure does not leave those of an earlier check.
// What the check found is then copied even when it fails, and Semaforo may be occupied on return;
// it stays so until the run, a failed VerificaDaAzionePrec or the destructor releases it.
bool TAzimoAzione_04::VerificaTipoDocDestinazione(QString& messaggio)
{
    messaggio.clear();
    LineaDest.clear();
    MagazzinoDest = 0;
    UsernameAgente.clear();
    if (!ContestiAperti(messaggio)) return false;
    TransazioneOrigine().startIfNeeded();
    TransazioneDestinazione().startIfNeeded();
    TDestinazioneOrdProd d;
    const bool esito = VerificaDestinazioneOrdProd(*DMOrigine, *DMDestinazione, config(), d, Semaforo, messaggio);
    LineaDest = d.LineaDest;
    MagazzinoDest = d.MagazzinoDest;
    UsernameAgente = d.UsernameAgente;
    return esito;
}

// Adds to the inherited check that the processing library is present, asked only if the former
// passed. Esegui calls that library after the order is committed, so its absence is better found
// before anything is written.
bool TAzimoAzione_04::VerificaDaAzionePrec(QString& messaggio)
{
    const bool esito = TAzimoAzione::VerificaDaAzionePrec(messaggio) && LibreriaElabPresente(messaggio);
    // A check that failed keeps no one else from the serials.
    if (!esito) liberaSemaforo();
    return esito;
}

bool TAzimoAzione_04::Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    // Uses what VerificaTipoDocDestinazione stored and checks none of it again. The fields are
    // matched by position here as well.
    const TDestinazioneOrdProd d{LineaDest, MagazzinoDest, UsernameAgente};
    // The semaphore is lent, not handed over: PassaInProduzione releases the lock but the object
    // stays with the action. The two lambdas use this only while the call lasts. The first gives
    // the library the committed order's id, and its failure makes the run fail without undoing the
    // order.
    return PassaInProduzione(
        *DMOrigine, *DMDestinazione, idDocumento, config(), d, Semaforo.get(), idCreato, messaggio,
        [this](qint64 id, QString& m) { return ChiamaLibreriaElab("AnteImpegnoArticoliOrdC", id, 1, m); },
        [this](const QString& fase) { SettaFase(fase); });
}

} // namespace warf
