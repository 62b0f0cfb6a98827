// What was carried into a document taken back: the rows fulfilling order
// movements with the order-reference rows (quantities given back, orders
// reopened), the invoice rows carrying stock movements, and the
// renumbering of the rows that remain.
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <memory>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/SupportoQuantita.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf
{

namespace
{

QString S(const char* s) { return QString::fromUtf8(s); }

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// DbError and ErroreScrittura carry their message as a QString behind their own accessors, so they
// are tried first. Any other exception gives only what(), read here as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    if (const auto* w = dynamic_cast<const ErroreScrittura*>(&e)) return w->testo();
    return QString::fromUtf8(e.what());
}

// A step that failed: its message is shown by the operation.
struct TPassoFallito {
    // The complete text for the user. The type does not derive from std::exception, so a handler
    // for std::exception does not catch it: code that calls esegui needs a handler of its own for
    // it.
    QString messaggio;
};

// Runs one statement on the operation's transaction; a failure becomes the
// step's message followed by the engine's text.
void esegui(plat::Statement& st, const QString& prima, const QString& dopo = QString())
{
    // The message is joined as prima, dopo, engine text. Callers put an ID at the end of prima and
    // the punctuation or line break in dopo, as in "... movimento ID 12" followed by "\r:".
    try {
        st.execute();
    } catch (const std::exception& e) {
        throw TPassoFallito{prima + dopo + testoErrore(e)};
    }
}

// The row tables the renumbering accepts, with their document key.
const char* chiaveRighe(const QString& tabella)
{
    // The two invoice tables are keyed by CODICEFATTURA, the tables in the loop by
    // CODICEDOCUMENTO. The caller joins the table name into its SQL text, so a name outside these
    // lists must give nullptr and never reach a statement.
    if (tabella == QLatin1String("RIGHE") || tabella == QLatin1String("RIGHEFATTURECAR")) return "CODICEFATTURA";
    for (const char* t : {"RIGHEDDT", "RIGHEDDTCAR", "RIGHEORDC", "RIGHEORDF", "RCORRISP"})
        if (tabella == QLatin1String(t)) return "CODICEDOCUMENTO";
    return nullptr;
}

// The hold of the warehouses whose movements are written; nullptr, with
// the user told why, while a closing holds one of them.
std::unique_ptr<TPresaMagazzino> presaMagazzini(plat::Database& db, const QList<int>& magazzini)
{
    // A refusal and a database error both end as a message and nullptr, so the caller only has to
    // test the pointer and leave. Other exceptions pass through to the caller.
    try {
        return std::make_unique<TPresaMagazzino>(db, magazzini);
    } catch (const TPresaRifiutata& e) {
        errore(e.testo());
    } catch (const plat::DbError& e) {
        errore(S("Errore interno durante l'annullamento evasione:\r") + e.text());
    }
    return nullptr;
}

} // namespace

// Delivery notes: with "DDT" as tipoDocumento the customer tables are used, with any other value
// the supplier ones.
bool TDataModuleVelmoElab::EliminaRigheDDT(const QString& idDocumento, const QString& tipoDocumento,
                                           bool soloAnnullaImpegni)
{
    return eliminaRigheOrdini(false, idDocumento, tipoDocumento, soloAnnullaImpegni);
}

// Invoices: "FATTURE" selects the customer tables, any other value the supplier ones.
bool TDataModuleVelmoElab::EliminaRigheOrdFT(const QString& idFattura, const QString& tipoDocumento,
                                             bool soloAnnullaImpegni)
{
    return eliminaRigheOrdini(true, idFattura, tipoDocumento, soloAnnullaImpegni);
}

// Common body of the two methods above. With soloAnnullaImpegni it only hands the orders over for
// cancelling. Otherwise it holds the warehouses and then, on one transaction, gives quantities
// back, recomputes progressives, reopens orders, deletes the linked rows and renumbers the rest.
// Failures are reported here, so a caller that gets false need not show a message of its own for
// them.
bool TDataModuleVelmoElab::eliminaRigheOrdini(bool fattura, const QString& idDocumento, const QString& tipoDocumento,
                                              bool soloAnnullaImpegni)
{
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* mag = Magazzino();
    if (!mag) return false;
    // The two flags choose the whole set of tables. For example, fattura true with "FATTURE" gives
    // FATTURE, RIGHE and ORDC, while fattura false with "DDTCAR" gives DDTCAR, RIGHEDDTCAR and
    // ORDF. These names are joined into the SQL below, so they must come from these literals and
    // not from the argument.
    const bool cliente = tipoDocumento == QLatin1String(fattura ? "FATTURE" : "DDT");
    const QString testata = fattura ? (cliente ? S("FATTURE") : S("FATTURECAR")) : (cliente ? S("DDT") : S("DDTCAR"));
    const QString righe =
        fattura ? (cliente ? S("RIGHE") : S("RIGHEFATTURECAR")) : (cliente ? S("RIGHEDDT") : S("RIGHEDDTCAR"));
    const QString chiave = fattura ? S("CODICEFATTURA") : S("CODICEDOCUMENTO");
    // Invoice rows and delivery note rows hold their quantity under different column names.
    const QString colonnaQuantita = fattura ? S("QUANTITA") : S("QUANTITAINCIFRE");
    const QString ordini = cliente ? S("ORDC") : S("ORDF");
    const QVariant id = quantita::Codice(idDocumento);

    // The warehouse comes from the document header. Its opening is looked up only when that
    // warehouse is not the module's current one, whose opening the module already has.
    QString magazzino, apertura;
    try {
        MagazzinoLinea(QString(), testata, idDocumento, magazzino);
        if (magazzino != mag->MagazzinoCorrente)
            AperturaMagazzino(magazzino, apertura);
        else
            apertura = mag->IDAperturaCorrente;
    } catch (const std::exception& e) {
        errore(S("Errore interno durante l'annullamento evasione del documento ID ") + idDocumento + QLatin1Char('\r') +
               testoErrore(e));
        return false;
    }

    if (soloAnnullaImpegni) {
        // The orders the rows fulfil, each cancelled by its own kind.
        std::vector<std::pair<QString, bool>> daAnnullare;
        // The list is filled completely and the read transaction ends with this block, so no
        // cursor of this method is open while the orders are cancelled below.
        try {
            TransazioneLettura tr(&ctx->IBDatabase1);
            plat::Query q(&ctx->IBDatabase1, tr.get());
            // An order counts as a customer's when its movement has CAUSALE "OC", or when ORDC has
            // a record with the same ID and LINEA. In the other cases it goes to the supplier's
            // cancellation.
            ImpostaIstruzione(q,
                              S("SELECT DISTINCT M.RIFIDDOC, M.CAUSALE, "
                                "(SELECT COUNT(*) FROM ORDC O WHERE O.ID = M.RIFIDDOC AND O.LINEA = M.RIFLINEADOC) "
                                "AS CLIENTE FROM ") +
                                  righe + S(" R JOIN MOVORD M ON M.ID = R.RIFMOVORD WHERE R.") + chiave + S(" = :ID"),
                              {{S("ID"), id}});
            q.open();
            for (; !q.eof(); q.next())
                daAnnullare.push_back({q.field(0)->asString(), q.field(1)->asString().trimmed() == QLatin1String("OC") ||
                                                                   q.field(2)->asInteger() > 0});
            q.close();
        } catch (const std::exception& e) {
            errore(S("Errore interno durante l'annullamento impegni del documento ID ") + idDocumento +
                   QLatin1Char('\r') + testoErrore(e));
            return false;
        }
        for (const auto& [ordine, delCliente] : daAnnullare) {
            if (delCliente)
                AnnullaImpegnoArticoliOrdC(ordine);
            else
                AnnullaImpegnoArticoliOrdF(ordine);
        }
        return true;
    }

    // The document's warehouse and those of the order movements given back
    // are held from before the transaction to its end.
    QList<int> magazzini{magazzino.toInt()};
    // The warehouses are read on a short transaction of their own, because the hold has to be
    // taken before the writing transaction starts. A movement without a warehouse adds nothing to
    // the list. DISTINCT covers only the movements, so the document's own warehouse can appear
    // twice.
    try {
        TransazioneLettura lettura(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, lettura.get());
        ImpostaIstruzione(q,
                          S("SELECT DISTINCT M.MAGAZZINO FROM ") + righe +
                              S(" R JOIN MOVORD M ON M.ID = R.RIFMOVORD WHERE R.") + chiave + S(" = :ID"),
                          {{S("ID"), id}});
        for (q.open(); !q.eof(); q.next())
            if (!q.field(0)->isNull()) magazzini << q.field(0)->asInteger();
        q.close();
    } catch (const std::exception& e) {
        errore(S("Errore interno durante l'annullamento evasione del documento ID ") + idDocumento + QLatin1Char('\r') +
               testoErrore(e));
        return false;
    }
    // Declared before the transaction, the hold is destroyed after it, so the warehouses are not
    // released while tr is still open. Keep this order of declarations.
    const auto presa = presaMagazzini(ctx->IBDatabase1, magazzini);
    if (!presa) return false;

    // Every phase on one transaction, committed once at the end: a failure
    // leaves quantities, orders and rows as they were.
    plat::Transaction tr(&ctx->IBDatabase1);
    // Concurrency gives one stable snapshot for all the phases. It is taken after the hold, so it
    // includes what was committed before the hold was obtained. With nowait, a record locked by
    // another transaction raises an error at once instead of blocking the user.
    tr.params = QStringList{S("isc_tpb_concurrency"), S("isc_tpb_nowait")};
    try {
        tr.start();
        // Delivered quantities on the work records are touched only for delivery notes, and only
        // when the setting is exactly "1".
        const bool tempi = !fattura && ValoreTabX(S("AbilitaRilevazioneTempi"), false) == QLatin1String("1");

        // Set up once and run for each row. A movement fulfilled by several rows is lowered
        // several times: with QUANTITAEVASA 10 and rows of 4 and 3 it goes to 6 and then to 3.
        // COALESCE is needed because NULL minus a quantity would stay NULL.
        plat::Statement restituisci(&ctx->IBDatabase1, &tr);
        restituisci.setSql(S("UPDATE MOVORD SET QUANTITAEVASA = COALESCE(QUANTITAEVASA, 0) - :QUANTITA WHERE ID = :ID"));
        std::unique_ptr<plat::Statement> consegnato;
        if (tempi) {
            // The inner select finds the IDLAVORAZIONE values that match order, article and
            // extension. The update then lowers every record sharing one of those values, not just
            // the record that matched. A NULL extension is compared as an empty string.
            consegnato = std::make_unique<plat::Statement>(&ctx->IBDatabase1, &tr);
            consegnato->setSql(
                S("UPDATE BARCODEUNICILAV SET CONSEGNATO = COALESCE(CONSEGNATO, 0) - :QUANTITA WHERE IDLAVORAZIONE IN "
                  "(SELECT B.IDLAVORAZIONE FROM BARCODEUNICILAV B WHERE B.ORDINE = :ORDINE AND B.CODICEARTICOLO = "
                  ":CODICE AND COALESCE(B.ESTENSIONECODICEARTICOLO, '') = :ESTENSIONE AND B.IDLAVORAZIONE IS NOT "
                  "NULL)"));
        }

        // Both article pairs are kept because they serve different steps: codice and estensione
        // come from the document row and drive the recalculation, codiceMov and estensioneMov come
        // from the order movement and select the work records.
        struct TRiga {
            QString codice, estensione, idMov, ordine, codiceMov, estensioneMov;
            double quantita;
        };
        std::vector<TRiga> daRestituire;
        {
            // All the rows are loaded before anything is written: the later deletion removes the
            // links from rows to movements, and this list is then the only trace of them.
            plat::Query q(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(q,
                              S("SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.") + colonnaQuantita +
                                  S(", M.ID, M.RIFIDDOC, M.CODICEARTICOLO AS CODICEMOV, M.ESTENSIONECODICEART FROM ") +
                                  righe + S(" R JOIN MOVORD M ON M.ID = R.RIFMOVORD WHERE R.") + chiave +
                                  S(" = :ID ORDER BY R.NRIGA"),
                              {{S("ID"), id}});
            q.open();
            // A NULL becomes an empty string, which the loop below tests to skip a movement
            // without an order or a row without an article.
            auto t = [&](int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString().trimmed(); };
            for (; !q.eof(); q.next())
                daRestituire.push_back({t(0), t(1), t(3), t(4), t(5), t(6), q.field(2)->isNull() ? 0.0 : q.field(2)->asFloat()});
            q.close();
        }

        // The recalculation gets the same transaction, so it sees the quantities given back but
        // not yet committed. Its limit is the last second of today, which takes in the movements
        // of the whole current day.
        TRicalcoloProgMag ricalcolo(nullptr, ctx, &tr);
        ricalcolo.ImpostaApertura(magazzino.toInt(), apertura.toInt(),
                                  QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        QStringList coinvolti;
        QSet<QString> articoli;
        std::vector<std::pair<QString, QString>> daRicalcolare;
        for (const TRiga& r : daRestituire) {
            // An order fulfilled by several rows is listed once, so it is reopened by a single
            // update.
            if (!r.ordine.isEmpty() && !coinvolti.contains(r.ordine)) coinvolti << r.ordine;
            restituisci.setParam(S("QUANTITA"), r.quantita);
            restituisci.setParam(S("ID"), quantita::Codice(r.idMov));
            esegui(restituisci, S("Errore interno durante l'annullamento evasione del movimento ID ") + r.idMov,
                   S("\r:"));
            if (consegnato) {
                consegnato->setParam(S("QUANTITA"), r.quantita);
                consegnato->setParam(S("ORDINE"), quantita::Codice(r.ordine));
                consegnato->setParam(S("CODICE"), r.codiceMov);
                consegnato->setParam(S("ESTENSIONE"), r.estensioneMov);
                esegui(*consegnato,
                       S("Errore interno durante l'aggiornamento della quantità consegnata (nella lavorazione) "
                         "relativa al movimento ID ") +
                           r.idMov + S(":"),
                       S("\r"));
            }
            // The unit separator keeps code and extension apart in the key. Without it "AB" with
            // "C" and "A" with "BC" would both give "ABC", and the second article would not be
            // recomputed.
            if (!r.codice.isEmpty() && !articoli.contains(r.codice + QLatin1Char('\x1f') + r.estensione)) {
                articoli.insert(r.codice + QLatin1Char('\x1f') + r.estensione);
                daRicalcolare.push_back({r.codice, r.estensione});
            }
        }
        // This runs after the loop and not inside it, so an article found on several rows is
        // recomputed once, when all its quantities have been given back.
        try {
            for (const auto& [codice, estensione] : daRicalcolare) {
                ricalcolo.CaricaArticolo(codice, estensione);
                ricalcolo.CalcolaEMemorizza(false);
            }
        } catch (const std::exception& e) {
            throw TPassoFallito{S("Errore interno durante il ricalcolo progressivi:\r") + testoErrore(e)};
        }

        // Whatever its other rows say, an order that gets a quantity back is no longer fully
        // fulfilled, so its flag returns to 0.
        if (!coinvolti.isEmpty()) {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(S("UPDATE ") + ordini + S(" SET FATTURATO = 0 WHERE ID = :ID"));
            for (const QString& o : coinvolti) {
                st.setParam(S("ID"), quantita::Codice(o));
                esegui(st, S("Errore interno durante l'aggiornamento dello stato di evasione degli ordini coinvolti:\r"));
            }
        }

        {
            // Besides the rows linked to a movement, this removes the reference rows, recognised
            // only by how their description begins. STARTING WITH is case sensitive, so the
            // literal must match the text written when the orders were carried in.
            plat::Statement st(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(st,
                              S("DELETE FROM ") + righe + S(" WHERE ") + chiave +
                                  S(" = :ID AND (RIFMOVORD IS NOT NULL OR DESCRIZIONE STARTING WITH 'Rif.to a Ordine')"),
                              {{S("ID"), id}});
            esegui(st, S("Errore interno durante l'azzeramento delle righe collegate ai movimenti ordini:\r"));
        }

        {
            // The numbers are read in full before the first update, so the cursor does not run
            // over rows being renumbered. Going upwards, each row moves into a place already left
            // free: 2, 5, 6 become 1, 2, 3. This relies on row numbers being positive and distinct
            // within the document.
            QList<int> numeri;
            plat::Query q(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(q, S("SELECT NRIGA FROM ") + righe + S(" WHERE ") + chiave + S(" = :ID ORDER BY NRIGA"),
                              {{S("ID"), id}});
            q.open();
            for (; !q.eof(); q.next()) numeri << q.field(0)->asInteger();
            q.close();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(S("UPDATE ") + righe + S(" SET NRIGA = :NUOVA WHERE ") + chiave + S(" = :ID AND NRIGA = :VECCHIA"));
            int nuova = 0;
            for (int vecchia : numeri) {
                st.setParam(S("NUOVA"), ++nuova);
                st.setParam(S("ID"), id);
                st.setParam(S("VECCHIA"), vecchia);
                esegui(st, S("Errore interno durante la ricompattazione delle righe del documento:\r"));
            }
        }
        // The only commit of the method; an exception in any earlier phase skips it.
        tr.commit();
        return true;
    } catch (const TPassoFallito& f) {
        // The transaction is ended before the message is shown, so its record locks do not last
        // until the user answers.
        tr.forceEnd();
        errore(f.messaggio);
    } catch (const std::exception& e) {
        // Reached by failures outside esegui and the recalculation, such as reading the rows or
        // the commit itself, which is why the message is the general one.
        tr.forceEnd();
        errore(S("Errore interno durante l'azzeramento delle righe collegate ai movimenti ordini:\r") + testoErrore(e));
    }
    return false;
}

// Movements are listed through Transazione2, while updates, deletions and recalculation go through
// IBTransaction1 and are committed or undone together. Only after that commit are the remaining
// rows renumbered. With eliminaMovimenti false the stock movements stay and only the flags and the
// invoice rows change.
bool TDataModuleVelmoElab::EliminaRigheFattura(const QString& idFattura, const QString& tipoDocumento,
                                               bool eliminaMovimenti)
{
    TTabXForm* ctx = Contesto();
    const bool vendita = tipoDocumento == QLatin1String("FATTURE");
    const QString fattura = vendita ? S("FATTURE") : S("FATTURECAR"), righe = vendita ? S("RIGHE") : S("RIGHEFATTURECAR"),
                  note = vendita ? S("DDT") : S("DDTCAR");
    const QVariant id = quantita::Codice(idFattura);
    // One stock movement referenced by the invoice rows. daNota tells whether the row came from a
    // delivery note, and nota is then the note to reopen; nota is empty when no note of this
    // invoice has the movement's line.
    struct TMovimento {
        QString id, linea, nota, codice, estensione;
        int magazzino;
        bool daNota;
    };
    std::vector<TMovimento> movimenti;
    try {
        // A fresh view of the module's transaction (its own work is always
        // committed), so that rows written since its creation are found.
        QueryAux3.close();
        if (Transazione2.inTransaction()) Transazione2.commit();
        Transazione2.start();
        ctx->IBTransaction1.startIfNeeded();
        // DISTINCT gives one record for a movement that several rows share with the same DADDT.
        // The inner select takes one note tied to this invoice with the movement's line.
        ImpostaIstruzione(QueryAux3,
                          S("SELECT DISTINCT M.ID, M.RIFIDDOC, M.RIFLINEADOC, COALESCE(R.DADDT, 0) AS DADDT, "
                            "(SELECT FIRST 1 N.ID FROM ") +
                              note +
                              S(" N WHERE N.IDFATTURA = :ID AND N.LINEA = M.RIFLINEADOC) AS IDNOTA, M.MAGAZZINO, "
                                "M.CODICEARTICOLO, M.ESTENSIONECODICEART FROM ") +
                              righe + S(" R JOIN MOVMAG M ON M.ID = R.RIFMOVMAG WHERE R.CODICEFATTURA = :ID AND "
                                        "M.RIFIDDOC IS NOT NULL"),
                          {{S("ID"), id}});
        QueryAux3.open();
        auto t = [&](int i) { return QueryAux3.field(i)->isNull() ? QString() : QueryAux3.field(i)->asString().trimmed(); };
        for (; !QueryAux3.eof(); QueryAux3.next())
            movimenti.push_back({t(0), t(2), t(4), t(6), t(7), QueryAux3.field(5)->asInteger(),
                                 QueryAux3.field(3)->asInteger() == 1});
        QueryAux3.close();
    } catch (const std::exception& e) {
        QueryAux3.close();
        errore(S("Errore interno durante l'annullamento impegno dell'fattura ID ") + idFattura + QLatin1Char('\r') +
               testoErrore(e));
        return false;
    }

    // The warehouses of the movements deleted, held until the commit.
    std::unique_ptr<TPresaMagazzino> presa;
    // Without deletions no stock changes, so no hold is needed.
    if (eliminaMovimenti && !movimenti.empty()) {
        QList<int> magazzini;
        for (const TMovimento& m : movimenti) magazzini << m.magazzino;
        presa = presaMagazzini(ctx->IBDatabase1, magazzini);
        if (!presa) {
            // Only reads were done on Transazione2, so an error while closing them is ignored: the
            // user has been told of the refusal and the result is false anyway.
            try {
                if (Transazione2.inTransaction()) Transazione2.rollbackRetaining();
            } catch (const std::exception&) {
            }
            return false;
        }
    }
    bool fallito = false;
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A failure does not leave the method here: it sets fallito, and the block that ends
    // IBTransaction1 then rolls back everything done so far. The loop stops at the next movement.
    for (const TMovimento& m : movimenti) {
        if (fallito) break;
        try {
            // A row that came from a delivery note reopens that note, while a row that unloaded
            // stock directly clears the invoice's own SCARICATO flag.
            if (m.daNota)
                ImpostaIstruzione(st, S("UPDATE ") + note + S(" SET FATTURATO = 0 WHERE ID = :ID"),
                                  {{S("ID"), quantita::Codice(m.nota)}});
            else
                ImpostaIstruzione(st, S("UPDATE ") + fattura + S(" SET SCARICATO = 0 WHERE ID = :ID"), {{S("ID"), id}});
            st.execute();
        } catch (const std::exception&) {
            errore(S("Errore interno durante l'annullamento impegno dell'fattura ID ") + idFattura);
            fallito = true;
        }
        if (eliminaMovimenti) {
            try {
                ImpostaIstruzione(st, S("DELETE FROM MOVMAG WHERE ID = :ID AND RIFLINEADOC = :LINEA"),
                                  {{S("ID"), quantita::Codice(m.id)}, {S("LINEA"), m.linea}});
                st.execute();
            } catch (const std::exception&) {
                errore(S("Errore interno durante l'annullamento impegno dell'ordine ID ") + idFattura);
                fallito = true;
            }
        }
    }
    // The text is kept in a variable so that, on failure, the statement saved to the error file is
    // the one that was run.
    const QString elimina = S("DELETE FROM ") + righe + S(" WHERE CODICEFATTURA = :ID AND RIFMOVMAG IS NOT NULL");
    try {
        ImpostaIstruzione(st, elimina, {{S("ID"), id}});
        st.execute();
    } catch (const std::exception&) {
        // Saving the statement is a help for diagnosis only. If it fails too, the user must still
        // get the message below.
        try {
            const QFileInfo info(PercorsoFileIstruzioni(*ctx, FileIstruzioni::DMVelmoElab));
            SalvaErroreSql(elimina, {{S("ID"), id}}, info.absolutePath(), info.fileName());
        } catch (const std::exception&) {
        }
        errore(MessaggioErroreIstruzione(*ctx, S("l'eliminazione delle righe DDT ID "), idFattura));
        fallito = true;
    }
    // Deleted movements leave their articles' progressives behind: they
    // are recomputed before the commit, on each movement's warehouse.
    if (!fallito && eliminaMovimenti && !movimenti.empty()) {
        try {
            TDataModuleWarf* mag = Magazzino();
            if (!mag) throw plat::DbError(S("modulo magazzino non assegnato all'elaborazione"));
            QSet<QString> fatti;
            for (const TMovimento& m : movimenti) {
                // The warehouse is part of the key, since progressives are recomputed by
                // warehouse: the same article moved in warehouses 1 and 2 is recomputed twice, but
                // two movements of it in warehouse 1 only once.
                const QString chiaveArt = QString::number(m.magazzino) + QLatin1Char('\x1f') + m.codice +
                                          QLatin1Char('\x1f') + m.estensione;
                if (m.codice.isEmpty() || fatti.contains(chiaveArt)) continue;
                fatti.insert(chiaveArt);
                QString apertura;
                if (QString::number(m.magazzino) != mag->MagazzinoCorrente)
                    AperturaMagazzino(QString::number(m.magazzino), apertura);
                else
                    apertura = mag->IDAperturaCorrente;
                // It works on the transaction that deleted the movements, so it no longer counts
                // them although nothing is committed yet.
                TRicalcoloProgMag ricalcolo(nullptr, ctx, &ctx->IBTransaction1);
                ricalcolo.ImpostaApertura(m.magazzino, apertura.toInt(),
                                          QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
                ricalcolo.CaricaArticolo(m.codice, m.estensione);
                ricalcolo.CalcolaEMemorizza(false);
            }
        } catch (const std::exception& e) {
            errore(S("Errore interno durante il ricalcolo progressivi:\r") + testoErrore(e));
            fallito = true;
        }
    }
    // The retaining forms end the work but leave the shared transaction active for the code that
    // uses it afterwards.
    try {
        if (!fallito)
            ctx->IBTransaction1.commitRetaining();
        else
            ctx->IBTransaction1.rollbackRetaining();
    } catch (const std::exception& e) {
        errore(S("Errore interno durante l'eliminazione delle righe DDT ID ") + idFattura + QLatin1Char('\r') +
               testoErrore(e));
        fallito = true;
    }
    // The renumbering writes through Transazione2, so it must follow the commit above: before it,
    // the deleted rows would still exist for that transaction. The deletion is already permanent
    // here, so a false result from the renumbering does not bring the rows back.
    bool esito = !fallito && SistemaNumerazioneRighe(idFattura, righe);
    try {
        if (Transazione2.inTransaction()) {
            if (esito)
                Transazione2.commitRetaining();
            else
                Transazione2.rollbackRetaining();
        }
    } catch (const std::exception&) {
        esito = false;
    }
    return esito;
}

// Closes the gaps in NRIGA, keeping the order of the rows. The numbers are read through
// IBTransaction1 and written through Transazione2, so changes to the rows must be committed before
// the call. Any work pending on Transazione2 is committed by it.
bool TDataModuleVelmoElab::SistemaNumerazioneRighe(const QString& idDocumento, const QString& tabellaRighe)
{
    const char* chiave = chiaveRighe(tabellaRighe);
    if (!chiave) {
        plat::messageDlg(S("Errore interno: tabella righe \"") + tabellaRighe + S("\" non prevista"),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    TTabXForm* ctx = Contesto();
    const QVariant id = quantita::Codice(idDocumento);
    const QString fallito = S("Errore interno durante l'aggiornamento numerazione righe ") + tabellaRighe + S(" ID ") +
                            idDocumento;
    QList<int> numeri;
    try {
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux2,
                          S("SELECT NRIGA FROM ") + tabellaRighe + S(" WHERE ") + S(chiave) + S(" = :ID ORDER BY NRIGA"),
                          {{S("ID"), id}});
        QueryAux2.open();
        for (; !QueryAux2.eof(); QueryAux2.next()) numeri << QueryAux2.field(0)->asInteger();
        QueryAux2.close();
        // A fresh view, so that rows written since the module was created
        // are found.
        QueryAux3.close();
        if (Transazione2.inTransaction()) Transazione2.commit();
        Transazione2.start();
    } catch (const std::exception& e) {
        QueryAux2.close();
        errore(fallito + QLatin1Char('\r') + testoErrore(e));
        return false;
    }
    // Example: 1, 3, 4. Row 1 already has its number and is skipped, 3 becomes 2, then 4 becomes
    // 3. Ascending order matters, because each new number has just been left free by the row
    // before.
    int nuova = 0;
    for (int vecchia : numeri) {
        ++nuova;
        if (nuova == vecchia) continue;
        try {
            plat::Statement st(&ctx->IBDatabase1, &Transazione2);
            ImpostaIstruzione(st,
                              S("UPDATE ") + tabellaRighe + S(" SET NRIGA = :NUOVA WHERE ") + S(chiave) +
                                  S(" = :ID AND NRIGA = :VECCHIA"),
                              {{S("NUOVA"), nuova}, {S("ID"), id}, {S("VECCHIA"), vecchia}});
            st.execute();
            // No match means that the row was deleted or renumbered after the numbers were read.
            // Going on would number the others from a stale list, so it is treated as an error.
            if (st.rowsAffected() < 1) throw plat::DbError(S("nessuna riga aggiornata"));
            // Each row is committed by itself. If a later one fails, those already moved keep
            // their new numbers, and a new call carries on from there because it reads the numbers
            // again.
            Transazione2.commitRetaining();
        } catch (const std::exception& e) {
            try {
                Transazione2.rollbackRetaining();
            } catch (const std::exception&) {
            }
            errore(fallito + QLatin1Char('\r') + testoErrore(e));
            return false;
        }
    }
    return true;
}

} // namespace warf
