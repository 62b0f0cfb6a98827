// The VAT code of an order's rows rewritten in one go: one code chosen by
// the user on every row of the open order, or the exemption notes of the
// list's current order added or removed together with the matching code on
// the rows that carry one.
#include "documents/customer_orders/editor/RiassegnaIvaOrdC.h"

#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// Two commands change the VAT code of an order's rows directly in the archive. The first puts a
// chosen code on the rows of the open order; it stores pending edits first and reloads the page
// afterwards. The second works from the list: it reads the order header and its customer, then
// takes the direction from the notes flag, removing the notes when they are there and adding them
// when not. Both write through the context's main transaction and roll back on an error. The
// references are filtered by date here first, so expired ones read as missing.
TRiferimentiEsenzione RiferimentiValidi(TRiferimentiEsenzione r, const QDate& dataOrdine)
{
    // Both dates must be known for the references to expire; a null end or a null order date
    // leaves them as they are. With an end of 30 June, an order of 30 June keeps them and one of 1
    // July loses them. The end date itself stays in the result.
    if (r.FineValidita.isValid() && dataOrdine.isValid() && r.FineValidita < dataOrdine) {
        r.Numero.clear();
        r.Protocollo.clear();
        r.DataProtocollo = QDate();
    }
    return r;
}

namespace {

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QString testoCampo(plat::Query& q, const char* nome)
{
    // Null, empty and blank columns all come back as an empty string, so callers need only
    // isEmpty().
    plat::Field& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

QDate dataCampo(plat::Query& q, const char* nome)
{
    // A null column becomes an invalid QDate, which RiferimentiValidi takes as a missing limit.
    plat::Field& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QDate() : f.asDate();
}

void annullaRetaining(plat::Transaction& tr)
{
    // Called from catch blocks: an exception from the rollback itself is swallowed here, so that
    // the caller can still show the error that started it.
    try {
        if (tr.inTransaction()) tr.rollbackRetaining();
    } catch (...) {
    }
}

} // namespace

// ---------------------------------------------------------------- one code on every row

void TOrdCForm::RiassegnaCodiceIVAneltesto1Click()
{
    plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
    // A first row still being typed leaves the table empty but in Insert state; it counts as a row
    // and lets the command go on.
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Inserire prima una riga"));
        return;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    // The search starts from the current row's code, or from an empty text when the field is
    // missing or null.
    plat::Field* campo = t.findField(QStringLiteral("CODIVA"));
    const QString partenza = campo && !campo->isNull() ? campo->asString().trimmed() : QString();

    // The company's own VAT-code search when its hook is on, else the
    // VAT-code list positioned on the current row's code.
    QString codice;
    if (!ScadenzeInterne && azinel_ && azinel_->FunzioneEsternaAbilitata(azinel_->NumRicercaCodiciIva)) {
        codice = azinel_->RicercaCodIvaEst(partenza).trimmed();
    } else {
        TZynRicerca r;
        PreparaRicerca(r, QStringLiteral("CODIVA"), 202, 43, 44,
                       {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                        {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
                        {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
                        {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
                       QStringLiteral("CODICE"), QStringLiteral("CODICE"), partenza);
        QString risposta;
        // A search that cannot run chooses nothing.
        if (!EseguiRicerca(r, Contesto()->GetNumUser(), risposta)) return;
        codice = risposta.trimmed();
    }
    // An empty answer, from either search, ends the command before anything is stored or
    // rewritten.
    if (codice.isEmpty()) return;

    // The rows are rewritten from the archive and reloaded: changes not yet
    // stored go first, so that none is lost.
    chiudiRigaInCorso();
    // The flags are cleared only after Memorizza succeeds. When it fails, the page still counts as
    // modified, the order is locked again and the codes are not touched.
    if (TestoModificato) {
        try {
            Transazione2.restart();
        } catch (const std::exception&) {
        }
        if (!FrameOrdCTestoEdit1->Memorizza(IdOrdC)) {
            Riblocca();
            return;
        }
        TestoModificato = false;
        CorrelazioniRimosse = false;
    }
    // The restart lets go of the order's lock before the main transaction updates the rows. From
    // here on each way out must take it back: Riblocca after an error, VaiAlTesto after success.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    // There is no condition on the present code, so rows without one receive it too, unlike the
    // update made with the exemption notes. Statement and parameters are kept in constants because
    // the error path hands the same pair to SalvaErroreSql.
    const QString sql = QStringLiteral("UPDATE RIGHEORDC SET CODIVA = :CODIVA WHERE CODICEDOCUMENTO = :ID");
    const ParametriSql parametri = {{QStringLiteral("CODIVA"), codice}, {QStringLiteral("ID"), IdOrdC.toLongLong()}};
    try {
        tr.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, sql, parametri);
        q.execSQL();
        tr.commitRetaining();
    } catch (...) {
        // The text is taken while the exception is still the current one, before the rollback
        // runs.
        const QString testo = plat::exceptionText(std::current_exception());
        annullaRetaining(tr);
        SalvaErroreSql(sql, parametri);
        Errore(TestoErrore(QStringLiteral("Errore interno durante la riassegnazione del Codice IVA"), testo));
        Riblocca();
        return;
    }
    // Reopened under the order's lock, from the stored rows.
    VaiAlTesto();
    Informazione(QStringLiteral("Riassegnazione effettuata"));
}

// ---------------------------------------------------------------- exemption notes

void TOrdCForm::Riassegnanoteesenzione1Click()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un ordine"));
        return;
    }
    IdOrdC = IdListaCorrente();
    // The queries and the final refresh use this local copy, so they stay on the same order even
    // if IdOrdC changes while a question is on screen.
    const QString id = IdOrdC;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();

    // The header as it is now, not as the list read it.
    QString cliente;
    QDate dataOrdine;
    bool conNote = false;
    TRiferimentiEsenzione rif;
    QString abituale;
    double aliquotaAbituale = 0;
    {
        // The read transaction lives only in this block; it is over before the user is asked
        // anything.
        TransazioneLettura lettura(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, lettura.get());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT CODICECLIENTE, DATADOCUMENTO, GENERARENOTEESENZIONE FROM ORDC WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // The order may have been deleted since the list was read; the list is then refreshed so
        // that the row goes away.
        if (q.eof()) {
            q.close();
            Avviso(TestoRecordCancellato());
            AggiornaLista();
            return;
        }
        cliente = testoCampo(q, "CODICECLIENTE");
        dataOrdine = dataCampo(q, "DATADOCUMENTO");
        // Only "1" means that the notes are there; null, "0" or another value leads to the adding
        // branch.
        conNote = testoCampo(q, "GENERARENOTEESENZIONE") == QLatin1String("1");
        q.close();
        if (cliente.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: l'ordine corrente non ha un cliente assegnato"));
            return;
        }
        // The left join keeps the customer even when the usual code is empty or absent from
        // CODIVA. COALESCE then gives rate 0, so an unknown usual code is refused further down
        // just like one with a real rate of 0.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.NUMPROTINTLETTESIVA, A.PROTOCOLLOESAGENZIAENTRATE, A.DATAFINEESENZIONE, "
                                         "A.CODIVAABITUALE, COALESCE(B.ALIQUOTA, 0) AS ALIQUOTA, "
                                         "A.DATAPROTESAGENZIAENTRATE FROM CLIENTI A LEFT JOIN CODIVA B ON "
                                         "CAST(B.CODICE AS VARCHAR(10)) = A.CODIVAABITUALE WHERE A.CODICE = :C"),
                          {{QStringLiteral("C"), cliente}});
        q.open();
        if (q.eof()) {
            q.close();
            Avviso(QStringLiteral("Il cliente ") + virgolette(cliente) + QString::fromUtf8(" non è stato ") +
                   QStringLiteral("trovato in anagrafica"));
            return;
        }
        rif.Numero = testoCampo(q, "NUMPROTINTLETTESIVA");
        rif.Protocollo = testoCampo(q, "PROTOCOLLOESAGENZIAENTRATE");
        rif.FineValidita = dataCampo(q, "DATAFINEESENZIONE");
        rif.DataProtocollo = dataCampo(q, "DATAPROTESAGENZIAENTRATE");
        abituale = testoCampo(q, "CODIVAABITUALE");
        aliquotaAbituale = q.fieldByName(QStringLiteral("ALIQUOTA")).asFloat();
        q.close();
    }
    // Must come before HaRiferimenti, which looks only at the number and protocol and knows
    // nothing of dates.
    rif = RiferimentiValidi(rif, dataOrdine);

    // These starting values are what a removal writes to the header: null protocol, flag "0", null
    // date. The removal branch sets only the code.
    QString protocollo, codice;
    QDate dataProtocollo;
    bool note = false;
    if (conNote) {
        const QString premessa = QStringLiteral("Attenzione: il documento ha le note di esenzione assegnate.\r");
        if (abituale.isEmpty()) {
            Avviso(premessa +
                   QString::fromUtf8("Per la rimozione è necessario che il cliente intestatario abbia un codice IVA "
                                     "abituale impostato.\rIl cliente ") +
                   virgolette(cliente) + QStringLiteral(" non ha un codice IVA abituale impostato"));
            return;
        }
        if (aliquotaAbituale == 0) {
            Avviso(premessa +
                   QString::fromUtf8("Per la rimozione è necessario che il cliente intestatario abbia un codice IVA "
                                     "abituale con aliquota maggiore di 0.\rIl cliente ") +
                   virgolette(cliente) + QStringLiteral(" ha il codice ") + QStringLiteral("IVA abituale ") +
                   virgolette(abituale) + QStringLiteral(" con aliquota 0"));
            return;
        }
        // Anything but an explicit Yes leaves the order as it is.
        if (plat::messageDlg(QStringLiteral("Il documento ha le note di esenzione.\rProcedere alla rimozione?\r(Verrà "
                                            "contestualmente riassegnato anche il codice IVA ") +
                                 virgolette(abituale) + QStringLiteral(" nel testo)"),
                             plat::MsgType::Confirmation, plat::mbYes | plat::mbNo, plat::mbNo) != plat::mrYes)
            return;
        codice = abituale;
    } else {
        const QString premessa = QStringLiteral("Attenzione: il documento non ha le note di esenzione assegnate.\r");
        // A number alone is enough: with Numero "12" and no protocol the notes are generated, and
        // the header gets flag "1" with a null protocol.
        if (!HaRiferimenti(rif)) {
            Avviso(premessa +
                   QString::fromUtf8("Per assegnarle è necessario che il cliente intestatario abbia i riferimenti di "
                                     "esenzione.\rIl cliente ") +
                   virgolette(cliente) + QStringLiteral(" non ha i ") +
                   QStringLiteral("riferimenti di esenzione (o ne sono scaduti i termini)"));
            return;
        }
        // The code for exempt rows comes from the settings, not from the customer; without it the
        // rows could not follow the header, so nothing is changed.
        const QString esenzione = dm->ValoreTabX(QStringLiteral("CodiceIVAEsenzione"), false).trimmed();
        if (esenzione.isEmpty()) {
            Avviso(premessa +
                   QString::fromUtf8("Per assegnarle è necessario che sia impostato il codice IVA di default per "
                                     "l'esenzione.\rIl codice IVA di default per l'esenzione non è impostato"));
            return;
        }
        QString riepilogo;
        dm->ComponiRiepilogoDatiEs(cliente, dataOrdine, riepilogo);
        if (plat::messageDlg(QStringLiteral("Il documento non ha le note di esenzione.\rIl cliente ha i riferimenti di "
                                            "esenzione.\r\r") +
                                 riepilogo + QStringLiteral("\r") + QStringLiteral("Generare le note di esenzione nell'ordine?") +
                                 QStringLiteral("\r") + QString::fromUtf8("(Verrà contestualmente riassegnato anche il codice IVA ") +
                                 virgolette(esenzione) + QStringLiteral(" nel testo)"),
                             plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) != plat::mrYes)
            return;
        // Protocol and date are copied into the order's header, so the order keeps them whatever
        // later happens to the customer's record.
        protocollo = rif.Protocollo;
        dataProtocollo = rif.DataProtocollo;
        note = true;
        codice = esenzione;
    }

    // Header and rows change together or not at all.
    plat::Transaction& tr = ctx->IBTransaction1;
    // Nothing is committed at the end of this block: the header change waits in the open
    // transaction for the rows. The two steps have separate try blocks only to give each its own
    // message.
    try {
        tr.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q,
                          QStringLiteral("UPDATE ORDC SET PROTOCOLLOESAGENZIAENTRATE = :P, GENERARENOTEESENZIONE = :G, "
                                         "DATAPROTESAGENZIAENTRATE = :D WHERE ID = :ID"),
                          {{QStringLiteral("P"), protocollo.isEmpty() ? QVariant() : QVariant(protocollo)},
                           {QStringLiteral("G"), note ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("D"), dataProtocollo.isValid() ? QVariant(dataProtocollo) : QVariant()},
                           {QStringLiteral("ID"), id.toLongLong()}});
        q.execSQL();
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        annullaRetaining(tr);
        Errore(QStringLiteral("Errore interno durante la riassegnazione delle note di esenzione:\r") + testo);
        return;
    }
    try {
        plat::Query q(&ctx->IBDatabase1, &tr);
        // Rows with a null code, such as purely descriptive ones, stay without one. With codes 22,
        // null and 10 and a new code 41, the rows end as 41, null and 41.
        ImpostaIstruzione(q,
                          QStringLiteral("UPDATE RIGHEORDC SET CODIVA = :C WHERE CODICEDOCUMENTO = :ID AND CODIVA IS NOT NULL"),
                          {{QStringLiteral("C"), codice}, {QStringLiteral("ID"), id.toLongLong()}});
        q.execSQL();
        // This single commit stores header and rows; a failure up to here makes the rollback below
        // undo the header update as well.
        tr.commitRetaining();
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        annullaRetaining(tr);
        Errore(QStringLiteral("Errore interno durante la riassegnazione del codice IVA:\r") + testo);
        return;
    }
    // Passing the id puts the refreshed list back on the same order.
    AggiornaLista(id);
    Informazione(QStringLiteral("Operazione completata"));
}

} // namespace warf
