/*
 * Ships a committed production order whole: a transport note is written on the destination, then
 * the order is marked fulfilled on the origin. SpedisciOrdineProduzione drives the run, restarting
 * both transactions, calling CreaDDT and then AggiornaEvasione, and committing the destination
 * before the origin. CreaDDT and AggiornaEvasione leave the commit to their caller; the line and
 * warehouse that the first reads from the order reach the second through TOrdineDaSpedire, so
 * their order is fixed. A failing step returns false with its text in messaggio. The action object
 * reads the company switches during its destination check and hands them to the run in Esegui, so
 * the check comes first.
 */
#include "automation/robot/TAzimoAzione_05.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "automation/robot/AzioniFashion.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

namespace {

// Turns each straight apostrophe into an acute accent: "L'ORLO" becomes "L´ORLO". A null gives a
// null string, which the caller avoids by testing for null first, so that the column is bound as
// null.
QString conAccento(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().replace(QLatin1Char('\''), QStringLiteral("´"));
}

} // namespace

TOpzioniDDTDaOrdProd LeggiOpzioniDDTDaOrdProd(TTabXForm& destinazione)
{
    // The value is trimmed before it is compared, so " 1 " switches an option on, while an empty
    // text or any value other than 1 leaves it off.
    auto acceso = [&](const char* nome) {
        return destinazione.ValoreTabX(QString::fromLatin1(nome), false).trimmed() == QLatin1String("1");
    };
    TOpzioniDDTDaOrdProd o;
    o.EscludiRifOrd = acceso("EscludiRifOrdInDDTFT");
    o.Info1DaOrdine = acceso("Info1OrdCSuDDT");
    o.AgenteDaOrdine = acceso("AgganciaAgeOrdRiversamentoDDT");
    return o;
}

QString RifOrdine(TDataModuleLert& origine, qint64 idOrdine)
{
    // The reference row of every document made from an order, composed by
    // the processing module (which also leaves it out when the company
    // excludes order references).
    TDataModuleVelmoElab elab(origine.SlotContesto);
    QString riga;
    // The text comes back through riga. When the module writes nothing there, riga stays empty and
    // CreaDDT adds no reference row.
    elab.ComponiRigaRifOrd(QString::number(idOrdine), riga);
    return riga;
}

QVariant AgenteOrdine(TTabXForm& origine, qint64 idOrdine, const QString& codiceCliente)
{
    // One query fetches both candidates. The left join keeps the order's row when its agent is not
    // in AGENTI, leaving DAORDINE null: with agent 7 on the order but absent from AGENTI, and
    // agent 3 on the customer and present, the result is 3. A blank customer code is bound as
    // null, which equals no CODICE, so DACLIENTE is then null too.
    const auto r = LeggiRigaAzimo(origine.IBDatabase1, origine.IBTransaction1,
                                  QStringLiteral("SELECT AO.CODICE AS DAORDINE, (SELECT AC.CODICE FROM CLIENTI C JOIN "
                                                 "AGENTI AC ON AC.CODICE = C.AGENTE WHERE C.CODICE = :CLI) AS DACLIENTE "
                                                 "FROM ORDC O LEFT JOIN AGENTI AO ON AO.CODICE = O.AGENTE WHERE O.ID = :ID"),
                                  {{QStringLiteral("ID"), idOrdine},
                                   {QStringLiteral("CLI"), codiceCliente.trimmed().isEmpty() ? QVariant() : QVariant(codiceCliente)}});
    // An order that does not exist gives null even when the customer has a valid agent, because
    // both values hang on the row of ORDC.
    if (!r) return QVariant();
    const QVariant ordine = ValoreONull(r->at(QStringLiteral("DAORDINE")));
    return ordine.isNull() ? ValoreONull(r->at(QStringLiteral("DACLIENTE"))) : ordine;
}

// Reads from the origin and writes to the destination, each through its own transaction. The
// checks and the filling of ordine come before the first write. After a failure idCreato may
// already hold the number drawn for the header, so it means nothing unless the result is true;
// SpedisciOrdineProduzione sets it back to 0.
bool CreaDDT(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idOrdine,
             const TConfigDDTDaOrdProd& config, TOrdineDaSpedire& ordine, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    idCreato = 0;
    TTabXForm& o = *origine.Contesto();
    TTabXForm& d = *destinazione.Contesto();
    // The left join lets an order whose line is not in LINEE still be found, with MAGAZZINOLINEA
    // null, instead of being reported as missing.
    const auto testata = LeggiRigaAzimo(o.IBDatabase1, o.IBTransaction1,
                                        QStringLiteral("SELECT A.*, B.MAGAZZINOCOLLEGATO AS MAGAZZINOLINEA FROM ORDC A LEFT "
                                                       "JOIN LINEE B ON A.LINEA = B.NOME WHERE A.ID = :ID"),
                                        {{QStringLiteral("ID"), idOrdine}});
    if (!testata) {
        messaggio = QStringLiteral("Ordine origine ID ") + QString::number(idOrdine) + QStringLiteral(" non trovato");
        return false;
    }
    const TRigaAzimo& t = *testata;
    // A null counts as 0 in both state checks: a null SCARICATO refuses the order as not
    // committed, while a null FATTURATO lets it through as still open.
    if (ValoreColonna(t, QStringLiteral("SCARICATO")).toInt() == 0) {
        messaggio = QStringLiteral("Ordine origine non impegnato");
        return false;
    }
    if (ValoreColonna(t, QStringLiteral("FATTURATO")).toInt() != 0) {
        messaggio = QStringLiteral("Ordine già evaso");
        return false;
    }
    ordine.Linea = ValoreColonna(t, QStringLiteral("LINEA")).toString().trimmed();
    const QVariant magLinea = ValoreColonna(t, QStringLiteral("MAGAZZINOLINEA"));
    // The fallback is chosen on null, not on zero: a line linked to warehouse 0 keeps 0 and does
    // not take the current warehouse.
    ordine.Magazzino = magLinea.isNull() ? InteroOZero(origine.ModuloMagazzino->MagazzinoCorrente) : magLinea.toInt();
    // The note takes the order's date, not today's, both for its numbering and for DATADOCUMENTO.
    const QDate data = ValoreColonna(t, QStringLiteral("DATADOCUMENTO")).toDate();

    // The header, the rows and the total are written in this one scope. An early return leaves it
    // without Conferma, and the caller must then drop the destination's transaction.
    TAmbitoScrittura ambito(d.IBDatabase1, d.IBTransaction1, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
    if (!PassoAzimo(QStringLiteral("Passaggio creazione testata DDT"), messaggio, [&] {
            // Drawn before the insert because SERDOC in the header and the CODICEDOCUMENTO of the
            // rows are built on it.
            idCreato = ValoreGenID(QStringLiteral("IDDDTCOUNTER"), d.IBDatabase1, 1, &d.IBTransaction1);
            // The number depends on the destination line and the date. SpedisciOrdineProduzione
            // opens its TTenutaNumerazione before calling this function; another caller has to do
            // the same.
            const QString numero = destinazione.NumeroDocumentoDDT(config.LineaDest, data);
            QStringList nomi;
            ParametriSql v;
            AggiungiColonna(QStringLiteral("ID"), idCreato, nomi, v);
            AggiungiColonna(QStringLiteral("LINEA"), config.LineaDest, nomi, v);
            AggiungiColonna(QStringLiteral("DATADOCUMENTO"), data.isValid() ? QVariant(data) : QVariant(), nomi, v);
            AggiungiColonna(QStringLiteral("NDOCUMENTO"), ValoreONull(numero), nomi, v);
            CopiaColonne(t,
                         {QStringLiteral("CAUSALETRASPORTO"), QStringLiteral("TRASPORTOACURA"), QStringLiteral("VETTORE"),
                          QStringLiteral("PORTO"), QStringLiteral("COLLI"), QStringLiteral("ORAINIZIOTRASP"),
                          QStringLiteral("NOTE"), QStringLiteral("ASPETTOBENI"), QStringLiteral("PESO"),
                          QStringLiteral("SPESETRASPORTO"), QStringLiteral("SPESEIMBALLO"), QStringLiteral("DATAINIZIOTRASP")},
                         nomi, v);
            // Written as 0 and not copied from the order: its SCARICATO is non-zero by the check
            // above, and a copy would give the new note a state it has not reached.
            for (const char* c : {"FATTURATO", "STAMPATO", "SCARICATO"}) AggiungiColonna(QString::fromLatin1(c), 0, nomi, v);
            AggiungiColonna(QStringLiteral("TIPODOCUMENTO"), config.TipoDocumentoDest, nomi, v);
            AggiungiColonna(QStringLiteral("OPERATORE"), d.GetNumUser(), nomi, v);
            AggiungiColonna(QStringLiteral("SERDOC"), SerDocAtteso(config.LineaDest, idCreato), nomi, v);
            if (config.Opzioni.Info1DaOrdine) CopiaColonne(t, {QStringLiteral("INFO1")}, nomi, v);
            // With 1 the customer data come from the order, and the agent too when the switch is
            // on. With 3 the configured code is written and the header gets no AGENTE. Other
            // values leave the header without a customer.
            if (config.SoggettoDest == 1) {
                CopiaClienteOrigine(t, nomi, v);
                if (config.Opzioni.AgenteDaOrdine)
                    AggiungiColonna(QStringLiteral("AGENTE"),
                                    AgenteOrdine(o, idOrdine, ValoreColonna(t, QStringLiteral("CODICECLIENTE")).toString()),
                                    nomi, v);
            } else if (config.SoggettoDest == 3) {
                AggiungiColonna(QStringLiteral("CODICECLIENTE"), ValoreONull(config.CodCliDest), nomi, v);
            }
            ambito.Esegui(TestoInserimento(QStringLiteral("DDT"), nomi), v);
        }))
        return false;

    if (!PassoAzimo(QStringLiteral("Passaggio creazione righe DDT "), messaggio, [&] {
            // Counts the rows written so far. A reference row takes NRIGA 1 and InserisciRighe is
            // then handed 1; without one it is handed 0.
            int n = 0;
            if (!config.Opzioni.EscludiRifOrd) {
                const QString rif = RifOrdine(origine, idOrdine);
                if (!rif.isEmpty())
                    ambito.Esegui(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (:ID, :N, :D)"),
                                  {{QStringLiteral("ID"), idCreato}, {QStringLiteral("N"), ++n}, {QStringLiteral("D"), rif}});
            }
            // Columns carried over unchanged, so each name must be a column or alias of the query
            // below. QUANTITAINCIFRE, DESCRIZIONE and NOTE are left out because the function
            // passed at the end adds them after changing them; listing them here too would name
            // them twice in the insert.
            const QStringList copiate{QStringLiteral("RIFMOVORD"),      QStringLiteral("CODICEARTICOLO"),
                                      QStringLiteral("ESTENSIONECODICE"), QStringLiteral("UDM"),
                                      QStringLiteral("SERIALE"),        QStringLiteral("UBICAZIONE"),
                                      QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"),
                                      QStringLiteral("SCONTO2"),        QStringLiteral("SCONTO3"),
                                      QStringLiteral("IMPORTO"),        QStringLiteral("PERCPROVVIGIONE"),
                                      QStringLiteral("CODIVA"),         QStringLiteral("AGENTE")};
            // The rows start from the movements, not from the order's rows: an order row without a
            // movement does not reach the note. RIFMOVORD keeps the movement's ID on the note row.
            // The left join keeps a movement whose order row is not found, with nulls in the
            // columns taken from that row.
            InserisciRighe(
                ambito, d.IBDatabase1, d.IBTransaction1, QStringLiteral("RIGHEDDT"), idCreato,
                LeggiRigheAzimo(o.IBDatabase1, o.IBTransaction1,
                                QStringLiteral("SELECT A.ID AS RIFMOVORD, B.CODICEARTICOLO, B.ESTENSIONECODICE, B.DESCRIZIONE, "
                                               "B.UDM, B.QUANTITAINCIFRE, B.PREZZOUNITARIO, B.SCONTO, B.SCONTO2, B.SCONTO3, "
                                               "B.IMPORTO, B.CODIVA, B.PERCPROVVIGIONE, B.AGENTE, B.SERIALE, B.NOTE, B.UBICAZIONE "
                                               "FROM MOVORD A LEFT JOIN RIGHEORDC B ON A.RIFIDDOC = B.CODICEDOCUMENTO AND "
                                               "A.RIFNRIGADOC = B.NRIGA WHERE A.RIFIDDOC = :ID AND A.RIFLINEADOC = :LINEA "
                                               "ORDER BY A.RIFNRIGADOC"),
                                {{QStringLiteral("ID"), idOrdine}, {QStringLiteral("LINEA"), ordine.Linea}}),
                copiate, n, [](const TRigaAzimo& m, QStringList& nomi, ParametriSql& v) {
                    // The whole pieces only; texts with the system's accent for
                    // the apostrophe.
                    const QVariant q = m.at(QStringLiteral("QUANTITAINCIFRE"));
                    // Truncation goes towards zero: 2.7 becomes 2 and 0.5 becomes 0. A null
                    // quantity stays null and does not turn into 0.
                    AggiungiColonna(QStringLiteral("QUANTITAINCIFRE"),
                                    q.isNull() ? QVariant() : QVariant(qint64(std::trunc(q.toDouble()))), nomi, v);
                    for (const char* c : {"DESCRIZIONE", "NOTE"}) {
                        const QVariant x = m.at(QString::fromLatin1(c));
                        AggiungiColonna(QString::fromLatin1(c), x.isNull() ? QVariant() : QVariant(conAccento(x)), nomi, v);
                    }
                });
        }))
        return false;

    if (!PassoAzimo(QStringLiteral("Passaggio aggiornamento testata DDT"), messaggio, [&] {
            // Has to follow the rows, since the total of the header is worked out from RIGHEDDT.
            AggiornaTotaleImponibile(ambito, QStringLiteral("DDT"), QStringLiteral("RIGHEDDT"), idCreato);
        }))
        return false;
    // Closes the scope with its writes kept in the transaction; the note becomes permanent with
    // the commit in SpedisciOrdineProduzione.
    ambito.Conferma();
    return true;
}

// Needs ordine as CreaDDT filled it: an empty Linea would match other movements or none, and
// Magazzino says which warehouse is recomputed. The three steps go from the movements to the
// progressives to the header, and the first failure stops the rest.
bool AggiornaEvasione(TTabXForm& origine, qint64 idOrdine, const TOrdineDaSpedire& ordine, QString& messaggio)
{
    messaggio.clear();
    // The same two values select the movements here, the articles to recompute below and the rows
    // of the note in CreaDDT, so the three work on the same set. A change to one filter has to be
    // made in the others.
    const ParametriSql movimenti{{QStringLiteral("ID"), idOrdine}, {QStringLiteral("LINEA"), ordine.Linea}};
    TAmbitoScrittura ambito(origine.IBDatabase1, origine.IBTransaction1, QString(), QString(),
                            TAmbitoScrittura::Chiusura::Parte);
    if (!PassoAzimo(QStringLiteral("Errore durante l'aggiornamento dello stato di evasione mov.ord."), messaggio, [&] {
            // Sets the fulfilled quantity to the ordered one and does not add to it, so an earlier
            // partial value is replaced: 10 ordered with 4 fulfilled ends at 10, not 14.
            ambito.Esegui(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = QUANTITAORDINATA WHERE RIFIDDOC = :ID AND "
                                         "RIFLINEADOC = :LINEA"),
                          movimenti);
        }))
        return false;
    if (!PassoAzimo(QStringLiteral("Errore durante il ricalcolo progressivi magazzino (post-evasione)"), messaggio, [&] {
            // Works in the origin's transaction, so that it sees the quantities just updated,
            // which are not committed yet. Run before that update, it would count the order as
            // still open.
            TRicalcolatoreProgressivi ricalcolo(nullptr, &origine, &origine.IBTransaction1);
            ricalcolo.ImpostaAperturaAllaData(ordine.Magazzino, QDateTime(QDate::currentDate(), QTime(0, 0)));
            // An article on several movements is listed once. COALESCE makes a null extension
            // equal to an empty one, so GIACCA with null and GIACCA with '' give one entry, not
            // two.
            for (const QVariantList& a :
                 LeggiRighe(origine.IBDatabase1, origine.IBTransaction1,
                            QStringLiteral("SELECT DISTINCT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM MOVORD "
                                           "WHERE RIFIDDOC = :ID AND RIFLINEADOC = :LINEA ORDER BY 1, 2"),
                            movimenti))
                ricalcolo.AggiungiArticolo(a[0].toString(), a[1].toString());
            ricalcolo.EseguiRicalcolo(false);
        }))
        return false;
    if (!PassoAzimo(QStringLiteral("Errore durante l'aggiornamento dello stato di evasione testata ordine"), messaggio, [&] {
            // This is the flag that CreaDDT checks, so a second run on the same order stops with
            // "Ordine già evaso" before writing.
            ambito.Esegui(QStringLiteral("UPDATE ORDC SET FATTURATO = 1 WHERE ID = :ID"), {{QStringLiteral("ID"), idOrdine}});
        }))
        return false;
    ambito.Conferma();
    return true;
}

// Holds the outcome in esito instead of returning early, so that each path, failed or not, reaches
// the restarts at the end. idCreato is non-zero only when the result is true.
bool SpedisciOrdineProduzione(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idOrdine,
                              const TConfigDDTDaOrdProd& config, qint64& idCreato, QString& messaggio,
                              const std::function<void(const QString&)>& fase)
{
    messaggio.clear();
    idCreato = 0;
    plat::Transaction& to = origine.Contesto()->IBTransaction1;
    plat::Transaction& td = destinazione.Contesto()->IBTransaction1;
    auto passo = [&](const char* nome) {
        // The callback is optional, and calling an empty std::function would throw.
        if (fase) fase(QString::fromUtf8(nome));
    };
    // Restarting first keeps earlier pending work on either transaction out of this unit, since
    // the commits below would store it along with the note.
    RiavviaTransazione(to);
    RiavviaTransazione(td);
    bool esito = true;
    {
        // The note's number stays held until the note is stored or dropped.
        TTenutaNumerazione tenuta(destinazione, TTenutaNumerazione::Fine::Sempre);
        // Carries the line and warehouse from CreaDDT to AggiornaEvasione. It lives in the inner
        // block with tenuta, which therefore ends after the commits and before the transactions
        // are restarted.
        TOrdineDaSpedire ordine;
        passo("Creazione DDT");
        if (!CreaDDT(origine, destinazione, idOrdine, config, ordine, idCreato, messaggio)) {
            // The general text goes in front of the detail, split by a carriage return: an order
            // already shipped gives "Fallita creazione DDT da ord. prod.", then "Ordine già
            // evaso".
            messaggio = QStringLiteral("Fallita creazione DDT da ord. prod.\r") + messaggio;
            esito = false;
        } else {
            passo("Aggiornamento evasione");
            if (!AggiornaEvasione(*origine.Contesto(), idOrdine, ordine, messaggio)) {
                messaggio = QStringLiteral("Fallito aggiornamento evasione\r") + messaggio;
                esito = false;
            }
        }
        if (esito) {
            // The note first: should the fulfilment's commit then fail, the
            // note is taken back, so that the order is neither open with a
            // note nor fulfilled without one.
            try {
                // From here a rollback can no longer remove the note. The retaining commit leaves
                // td active, and AnnullaDocumento below works through it. If this commit throws,
                // the origin is not committed and the order stays open.
                td.commitRetaining();
            } catch (const std::exception& e) {
                messaggio = MessaggioPassaggio(QStringLiteral("Fallita creazione DDT da ord. prod.\rPassaggio conferma DDT"), e);
                esito = false;
            }
            if (esito) {
                try {
                    // Ended, not retained: the origin is restarted next.
                    to.commit();
                } catch (const std::exception& e) {
                    messaggio = MessaggioPassaggio(
                        QStringLiteral("Fallito aggiornamento evasione\rPassaggio conferma evasione ordine"), e);
                    esito = false;
                    QString errore;
                    // The note is already committed, so it has to be deleted explicitly. The
                    // deletion reports into errore, which keeps the cause of the failed commit in
                    // messaggio. If it fails too, the note's ID is added to the text: the order is
                    // still open, and repeating the run would ship it on a second note.
                    if (!AnnullaDocumento(destinazione.Contesto()->IBDatabase1, td, QStringLiteral("DDT"),
                                          QStringLiteral("RIGHEDDT"), idCreato, {}, errore))
                        messaggio += QStringLiteral("\rIl DDT ID ") + QString::number(idCreato) +
                                     QStringLiteral(" non è stato annullato: eliminarlo prima di ripetere l'operazione\r") +
                                     errore;
                }
            }
        }
    }
    // Done on success and failure alike: the origin's transaction was ended by its commit and must
    // be started again for later use, and after a failed step this drops what was written but not
    // committed.
    RiavviaTransazione(to);
    RiavviaTransazione(td);
    // Cleared last, because AnnullaDocumento and its message still need the ID after a failed
    // commit.
    if (!esito) idCreato = 0;
    return esito;
}

// ------------------------------------------------------------ the action

bool TAzimoAzione_05::VerificaTipoDocDestinazione(QString& messaggio)
{
    // The base check goes first because ContestoDestinazione is dereferenced on the next line. If
    // this method is not run, Opzioni keeps its defaults: reference row written, INFO1 and the
    // header's agent not taken from the order.
    if (!TAzimoAzione::VerificaTipoDocDestinazione(messaggio)) return false;
    Opzioni = LeggiOpzioniDDTDaOrdProd(*ContestoDestinazione);
    return true;
}

bool TAzimoAzione_05::Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio)
{
    messaggio.clear();
    // Must pass before DMOrigine and DMDestinazione are dereferenced below.
    if (!ContestiAperti(messaggio)) return false;
    // Filled by position, so the values must follow the field order of TConfigDDTDaOrdProd. The
    // type and the line are both QString, and swapping them would compile without an error.
    const TConfigDDTDaOrdProd config{Info.TipoDocumentoDest, LineaDest, Info.SoggettoDest, Info.CodCliDest, Opzioni};
    return SpedisciOrdineProduzione(*DMOrigine, *DMDestinazione, idDocumento, config, idCreato, messaggio,
                                    [this](const QString& fase) { SettaFase(fase); });
}

} // namespace warf
