/*
 * Carries out two steps of the document robot: type 1 turns a customer order into a supplier order
 * and gives its rows serials, type 2 turns a supplier order into a load note and has the library
 * load the stock. In both, Esegui creates the document and commits it together with a record of
 * the run, and Riprendi takes up a recorded run whose later part was not finished, without
 * creating the document again. Inner methods report failure by returning false with a message, to
 * which the callers prepend their own line. The origin is read and the destination written through
 * separate transactions.
 */
#include "automation/robot/AzimoAzioni12.h"

#include "automation/robot/AzioniFashion.h"
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "documents/core/seriali/BarcodeBexoni.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// The header columns of the origin document; false when it is not there
// (not committed, or gone).
bool leggiTestata(plat::Database& db, plat::Transaction& tr, const QString& tabella, qint64 id, QDate& data,
                  QString* soggetto)
{
    plat::Statement q(&db, &tr);
    // The table name is joined into the text, so it must be a fixed name as the callers here pass;
    // the id is bound. In ORDF the column CODICECLIENTE holds the supplier, which is why one
    // statement serves both kinds of order.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT DATADOCUMENTO, CODICECLIENTE FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    q.execQuery();
    if (q.eof()) return false;
    data = q.field(0).isNull() ? QDate() : q.field(0).asDate();
    if (soggetto) *soggetto = q.field(1).isNull() ? QString() : q.field(1).asString().trimmed();
    q.close();
    return true;
}

// Whether the note has a row of an article, the only rows a load moves.
bool conArticoli(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    // FIRST 1 stops at the first match, since one such row is enough. A NULL article and an empty
    // one both count as a description row.
    return !LeggiRighe(db, tr,
                       QStringLiteral("SELECT FIRST 1 1 FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID AND "
                                      "COALESCE(CODICEARTICOLO, '') <> ''"),
                       {{QStringLiteral("ID"), id}})
                .empty();
}

QString nonTrovato(const QString& cosa, qint64 id)
{
    // For example, "Ordine cliente" and 7 give "Ordine cliente ID 7 non trovato in origine".
    return cosa + QStringLiteral(" ID ") + QString::number(id) + QStringLiteral(" non trovato in origine");
}

} // namespace

// ------------------------------------------------------------ type 1

bool TAzimoAzione_01::Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    // False at the end covers two outcomes: no order was made, or the order was committed with
    // serials still missing. The record of the run tells them apart.
    bool riuscita = true;
    // The line numbered stays held until the order is committed or rolled back.
    TTenutaNumerazione tenuta(*DMDestinazione, TTenutaNumerazione::Fine::Sempre);
    try {
        RiavviaTransazioni();
        SettaFase(QStringLiteral("Creazione ordine fornitore"));
        if (!CreaOrdineFornitore(idDocumento, idCreato, messaggio)) {
            messaggio = QStringLiteral("Fallita creazione ord. for. da ord. virt.\r") + messaggio;
            riuscita = false;
        } else {
            SettaFase(QStringLiteral("Creazione seriali"));
            // A failure here does not undo the order: execution goes on to the record, marked as
            // not complete, and to the commit, so that Riprendi can finish the serials.
            if (!CreaSerialiOrdineFornitore(idCreato, messaggio)) {
                messaggio = QStringLiteral("Fallita creazione seriali ord. for. ID ") + QString::number(idCreato) +
                            QLatin1Char('\r') + messaggio;
                riuscita = false;
            }
            // The order is kept with the serials made so far and the record
            // of the run, in one commit.
            RegistraEsecuzione(idDocumento, idCreato, riuscita);
            ConfermaDestinazione();
        }
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Fallita creazione ord. for. da ord. virt.\r") + TestoEccezione(e);
        riuscita = false;
    }
    // Reached after success, failure and exception alike. When the creation failed nothing was
    // confirmed, so a header already inserted must not survive into the next action.
    RiavviaDestinazione();
    return riuscita;
}

bool TAzimoAzione_01::Riprendi(const TEsecuzioneAzimo& esecuzione, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    bool riuscita = true;
    try {
        RiavviaTransazioni();
        SettaFase(QStringLiteral("Creazione seriali"));
        // Works on the order already recorded and makes just its missing serials. If two of five
        // rows got theirs in the earlier run, three are left to do.
        if (!CreaSerialiOrdineFornitore(esecuzione.Creato, messaggio)) {
            messaggio = QStringLiteral("Fallita creazione seriali ord. for. ID ") + QString::number(esecuzione.Creato) +
                        QLatin1Char('\r') + messaggio;
            riuscita = false;
        } else {
            // The run is marked complete only when the serials succeeded; after a failure it stays
            // open for another attempt.
            CompletaEsecuzione();
        }
        // Confirmed after a failure too, so the serials made before the error are kept.
        ConfermaDestinazione();
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Fallita creazione seriali ord. for. ID ") + QString::number(esecuzione.Creato) +
                    QLatin1Char('\r') + TestoEccezione(e);
        riuscita = false;
    }
    RiavviaDestinazione();
    return riuscita;
}

bool TAzimoAzione_01::CreaOrdineFornitore(qint64 idOrdine, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    try {
        QDate data;
        // A missing order is thrown as an error so that the catch below adds the name of the
        // passage to it, as for any database error. The subject is not asked for, because the
        // customer does not become the supplier.
        if (!leggiTestata(DatabaseOrigine(), TransazioneOrigine(), QStringLiteral("ORDC"), idOrdine, data, nullptr))
            throw plat::DbError(nonTrovato(QStringLiteral("Ordine cliente"), idOrdine));
        // Any other kind of subject leaves the supplier empty on the new order.
        const QString fornitore =
            Info.SoggettoDest == Azimo::ForDestSpecificato ? Info.CodForDest : QString();
        // The number depends on the line and on the document date, so the origin header has to be
        // read first.
        const QString numero = DMDestinazione->NumeroDocumentoOrdF(LineaDest, data);
        InserisciTestata(QStringLiteral("ORDF"), data, numero, QStringLiteral("CODICECLIENTE"), fornitore, idCreato);
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Passaggio creazione testata ord. for.\r") + TestoEccezione(e);
        return false;
    }
    try {
        // Rows with a NULL article are left out. The target columns repeat the order of the
        // selected ones, and a column added to one list must be added to the other.
        CopiaRighe(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, QUANTITAINCIFRE FROM "
                                  "RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND CODICEARTICOLO IS NOT NULL ORDER BY NRIGA"),
                   idOrdine, QStringLiteral("RIGHEORDF"), idCreato,
                   {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"), QStringLiteral("DESCRIZIONE"),
                    QStringLiteral("UDM"), QStringLiteral("QUANTITAINCIFRE")});
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Passaggio creazione righe ord. for.\r") + TestoEccezione(e);
        return false;
    }
    return true;
}

bool TAzimoAzione_01::CreaSerialiOrdineFornitore(qint64 idOrdF, QString& messaggio)
{
    messaggio.clear();
    try {
        struct Riga {
            qint64 nriga;
            QString articolo, estensione;
        };
        // The rows are collected before any update, because the updates change SERIALE, the very
        // column the open query filters on.
        std::vector<Riga> righe;
        plat::Statement q(&DatabaseDestinazione(), &TransazioneDestinazione());
        // Rows that already have a serial are skipped, which makes the method repeatable on the
        // same order.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE FROM RIGHEORDF WHERE "
                                         "CODICEDOCUMENTO = :ID AND COALESCE(SERIALE, '') = '' ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), idOrdF}});
        for (q.execQuery(); !q.eof(); q.next())
            righe.push_back({q.field(0).asInt64(), q.field(1).asString(), q.field(2).asString()});
        q.close();
        plat::Statement aggiorna(&DatabaseDestinazione(), &TransazioneDestinazione());
        aggiorna.setSql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = :SERIALE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"));
        aggiorna.prepare();
        TBarcodeBexoni generatore(nullptr, *DMDestinazione);
        // Taken once, so all the serials of a run carry the same date even if it passes midnight.
        const QDate oggi = QDate::currentDate();
        for (const Riga& r : righe) {
            const QString seriale = generatore.CreaSeriale(r.articolo, r.estensione, QString(), oggi);
            // With no serial generated the column becomes NULL, which the selection above still
            // reads as missing.
            aggiorna.setParam(QStringLiteral("SERIALE"), seriale.isEmpty() ? QVariant() : QVariant(seriale));
            aggiorna.setParam(QStringLiteral("ID"), idOrdF);
            aggiorna.setParam(QStringLiteral("NRIGA"), r.nriga);
            aggiorna.execQuery();
        }
    } catch (const std::exception& e) {
        // The updates done before the error remain in the transaction; whether they are kept is up
        // to the caller, and both callers commit them.
        messaggio = QStringLiteral("Passaggio generazione seriali righe ord. for.\r") + TestoEccezione(e);
        return false;
    }
    return true;
}

// ------------------------------------------------------------ type 2

bool TAzimoAzione_02::VerificaDaAzionePrec(QString& messaggio)
{
    // The base check goes first and its message prevails; the library is looked for once that
    // check has passed.
    if (!TAzimoAzione::VerificaDaAzionePrec(messaggio)) return false;
    return LibreriaElabPresente(messaggio);
}

bool TAzimoAzione_02::Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    // Starts false, unlike in type 1, and turns true after the commit, so an exception in the
    // commit itself also prevents the load.
    bool riuscita = false;
    {
        // The inner block ends the hold on the numbering before the stock is loaded, so the line
        // is not kept busy during the library's work.
        TTenutaNumerazione tenuta(*DMDestinazione, TTenutaNumerazione::Fine::Sempre);
        try {
            RiavviaTransazioni();
            SettaFase(QStringLiteral("Creazione DDT carico"));
            if (!CreaDDTCarico(idDocumento, idCreato, messaggio)) {
                messaggio = QStringLiteral("Fallita creazione DDT car. da ord. for.\r") + messaggio;
            } else {
                // The note is stored, with the record of the run, before the
                // library loads it.
                RegistraEsecuzione(idDocumento, idCreato, false);
                // From here a failed load leaves a stored note with an incomplete record, which is
                // what Riprendi starts from.
                ConfermaDestinazione();
                riuscita = true;
            }
        } catch (const std::exception& e) {
            messaggio = QStringLiteral("Fallita creazione DDT car. da ord. for.\r") + TestoEccezione(e);
        }
    }
    if (riuscita) riuscita = caricaECompleta(idCreato, messaggio);
    RiavviaDestinazione();
    return riuscita;
}

// Shared by the first run and the resumed one. The order matters: the load comes first and the
// completion is recorded after it, so a record marked complete implies that the load succeeded or
// that there was nothing to load.
bool TAzimoAzione_02::caricaECompleta(qint64 idDDTCar, QString& messaggio)
{
    SettaFase(QStringLiteral("Carico magazzino"));
    // A note without articles (an order of descriptions only) has nothing
    // to load: the library, asked, would refuse it silently.
    bool daCaricare = true;
    try {
        daCaricare = conArticoli(DatabaseDestinazione(), TransazioneDestinazione(), idDDTCar);
    } catch (const std::exception&) {
        // The library is asked and tells what is wrong.
    }
    if (daCaricare && !CaricaMagazzino(idDDTCar, messaggio)) {
        messaggio = QStringLiteral("Fallito carico magazzino\r") + messaggio;
        return false;
    }
    // If this fails the stock is already loaded while the record is still open; Riprendi then
    // finds SCARICATO set and just completes the record.
    try {
        CompletaEsecuzione();
        ConfermaDestinazione();
    } catch (const std::exception& e) {
        messaggio = MessaggioPassaggio(QStringLiteral("Passaggio registrazione carico DDT car. ID ") + QString::number(idDDTCar), e);
        return false;
    }
    return true;
}

bool TAzimoAzione_02::Riprendi(const TEsecuzioneAzimo& esecuzione, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    bool riuscita = false;
    try {
        RiavviaTransazioni();
        // Three cases follow: no row means the note is gone, NULL or 0 means it still has to be
        // loaded, and any other value means it is already loaded.
        const auto nota = LeggiRigaAzimo(DatabaseDestinazione(), TransazioneDestinazione(),
                                         QStringLiteral("SELECT COALESCE(SCARICATO, 0) AS SCARICATO FROM DDTCAR WHERE ID = :ID"),
                                         {{QStringLiteral("ID"), esecuzione.Creato}});
        // A deleted note is reported and not made again; the record stays incomplete and riuscita
        // stays false.
        if (!nota) {
            messaggio = QStringLiteral("DDT car. ID ") + QString::number(esecuzione.Creato) +
                        QStringLiteral(" registrato da un'esecuzione precedente e non più presente");
        } else if (nota->at(QStringLiteral("SCARICATO")).toString().trimmed() != QLatin1String("0")) {
            // Loaded before the run that loaded it could record it: loading
            // it again would take the load back.
            CompletaEsecuzione();
            ConfermaDestinazione();
            riuscita = true;
        } else {
            riuscita = caricaECompleta(esecuzione.Creato, messaggio);
        }
    } catch (const std::exception& e) {
        messaggio = MessaggioPassaggio(QStringLiteral("Passaggio ripresa carico DDT car. ID ") + QString::number(esecuzione.Creato), e);
        riuscita = false;
    }
    RiavviaDestinazione();
    return riuscita;
}

bool TAzimoAzione_02::CreaDDTCarico(qint64 idOrdF, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    try {
        QDate data;
        QString fornitoreOrdine;
        if (!leggiTestata(DatabaseOrigine(), TransazioneOrigine(), QStringLiteral("ORDF"), idOrdF, data, &fornitoreOrdine))
            throw plat::DbError(nonTrovato(QStringLiteral("Ordine fornitore"), idOrdF));
        // The supplier is the configured one, the one of the origin order, or empty. A configured
        // supplier with an empty code does not fall back to the order's.
        QString fornitore;
        if (Info.SoggettoDest == Azimo::ForDestSpecificato && !Info.CodForDest.isEmpty())
            fornitore = Info.CodForDest;
        else if (Info.SoggettoDest == Azimo::ForOrig)
            fornitore = fornitoreOrdine;
        const QString numero = DMDestinazione->NumeroDocumentoDDTCar(LineaDest, data);
        InserisciTestata(QStringLiteral("DDTCAR"), data, numero, QStringLiteral("CODICEFORNITORE"), fornitore, idCreato);
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Passaggio creazione testata DDT car.\r") + TestoEccezione(e);
        return false;
    }
    try {
        // Unlike type 1 this copies the rows without an article too, hence the check before
        // loading. SERIALE travels along, so the serials given to the supplier order reach the
        // note.
        CopiaRighe(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, QUANTITAINCIFRE, SERIALE "
                                  "FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                   idOrdF, QStringLiteral("RIGHEDDTCAR"), idCreato,
                   {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE"), QStringLiteral("DESCRIZIONE"),
                    QStringLiteral("UDM"), QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("SERIALE")});
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Passaggio creazione righe DDT car.\r") + TestoEccezione(e);
        return false;
    }
    return true;
}

bool TAzimoAzione_02::CaricaMagazzino(qint64 idDDTCar, QString& messaggio)
{
    // By the time caricaECompleta gets here the note is already committed, by this run or by an
    // earlier one.
    return ChiamaLibreriaElab("AnteCaricaArticoliDDTF", idDDTCar, 0, messaggio);
}

} // namespace warf
