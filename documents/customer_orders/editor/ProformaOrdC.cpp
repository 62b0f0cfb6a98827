// The pro-forma invoice made from a customer order: the list button's
// checks, the conversion (header, customer, costs, rows, stamp duty,
// totals, the mark in the order's notes) and its closing warning.
#include "documents/customer_orders/editor/ProformaOrdC.h"

#include <QDate>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace warf {

namespace {

QString testo(const std::exception& e)
{
    // Database errors are tested first because they carry their own text; for the others what() is
    // read as UTF-8.
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

} // namespace

QString NoteConRiversamento(const QVariant& note, const QString& idFattura)
{
    // The list button looks for TestoRiversamento() in the notes to refuse a second conversion, so
    // the mark has to contain that text unchanged. For invoice 512 it is that text, a space and
    // "512", on a line of its own after existing notes.
    const QString marca = TestoRiversamento() + QLatin1Char(' ') + idFattura;
    if (note.isNull()) return marca;
    return note.toString() + QStringLiteral("\r\n") + marca;
}

// ---------------------------------------------------------------- the list button

void TOrdCForm::FrameOrdCEdit1_1ButtonProFattClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Informazione(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    const QString id = IdListaCorrente();
    QString linea, note, scaricato, fatturato;
    try {
        linea = campoOrdine(id, "LINEA");
        note = campoOrdine(id, "NOTE");
        // The two states are compared in different ways: SCARICATO as a number, where an empty or
        // non-numeric text counts as 0 and passes, FATTURATO as the exact text "1".
        scaricato = campoOrdine(id, "SCARICATO").trimmed();
        fatturato = campoOrdine(id, "FATTURATO").trimmed();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (scaricato.toInt() >= 1) {
        Avviso(QStringLiteral("Il documento corrente è già stato impegnato"));
        return;
    }
    if (fatturato == QLatin1String("1")) {
        Avviso(QStringLiteral("Il documento corrente è già stato evaso"));
        return;
    }
    // The conversion takes its order from IdOrdC and not from a parameter, so the member has to
    // hold the selected row's ID before going on.
    IdOrdC = id;
    if (!LockOrdC()) {
        Avviso(QStringLiteral("Attenzione: il documento corrente è utilizzato in un'altra sessione"));
        return;
    }
    // The lock only proves that nobody is editing the order.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // The search ignores the invoice number after the mark: one earlier conversion, to whatever
    // invoice, is enough to stop here, and an order whose notes lost the mark passes.
    if (note.contains(TestoRiversamento())) {
        Avviso(QStringLiteral("Il documento corrente riporta nelle note dei riferimenti di conversione già effettuata"));
        return;
    }

    QString lineaFt, tipoFt;
    bool lineaCodificata = false, tipoCodificato = false;
    try {
        plat::Statement st(&Contesto()->IBDatabase1, &Contesto()->IBTransaction1);
        Contesto()->IBTransaction1.startIfNeeded();
        // The left joins keep the order line's row even when its target line or type does not
        // exist. A name with flag 0 therefore means "configured but unknown", while an empty name
        // means "not configured"; inner joins would merge the two cases.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT L.LINEA_FT_CONV, CASE WHEN L2.NOME IS NULL THEN 0 ELSE 1 END AS LINEA_CODIFICATA,\n"
                                         "L.TIPODOC_FT_CONV, CASE WHEN T.TIPODOCUMENTO IS NULL THEN 0 ELSE 1 END AS "
                                         "TIPODOC_CODIFICATO\nFROM LINEE L\nLEFT JOIN LINEE L2 ON L2.NOME = L.LINEA_FT_CONV\n"
                                         "LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = L.TIPODOC_FT_CONV\nWHERE L.NOME = :LINEA"),
                          {{QStringLiteral("LINEA"), linea}});
        st.execQuery();
        if (!st.eof()) {
            lineaFt = st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
            lineaCodificata = st.field(1).asInt64() == 1;
            tipoFt = st.field(2).isNull() ? QString() : st.field(2).asString().trimmed();
            tipoCodificato = st.field(3).asInt64() == 1;
        }
        st.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    // Emptiness is tested before the flag, since an unset name finds no match either and would get
    // the wrong warning. An order line with no row in LINEE leaves the initial empty values and
    // ends here too.
    if (lineaFt.isEmpty()) {
        Avviso(QStringLiteral("Non è stata configurata la linea pro-fatt. di destinazione per la conversione (in Gestione Linee)"));
        return;
    }
    if (!lineaCodificata) {
        Avviso(QStringLiteral("La linea pro-fatt. di destinazione configurata per la conversione (in Gestione Linee) non è "
                              "codificata"));
        return;
    }
    if (tipoFt.isEmpty()) {
        Avviso(QStringLiteral("Non è stato configurato il tipo doc. pro-fatt. di destinazione per la conversione (in Gestione "
                              "Linee)"));
        return;
    }
    if (!tipoCodificato) {
        Avviso(QStringLiteral("Il tipo doc. pro-fatt. di destinazione configurato per la conversione (in Gestione Linee) non "
                              "è codificato"));
        return;
    }
    if (!Conferma(QStringLiteral("Creo fattura Pro-Forma a partire dal documento corrente?"))) return;
    ConvertiOrdineInProFatt(lineaFt, tipoFt);
    // The list is read again whatever the conversion returned.
    AggiornaLista(IdOrdC);
}

// ---------------------------------------------------------------- the conversion

bool TOrdCForm::ConvertiOrdineInProFatt(const QString& lineaProFatt, const QString& tipoDocProFatt)
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    plat::Transaction& tr = ctx->IBTransaction1;
    // fatturaPresente is true while an invoice has been created but its conversion is not yet
    // complete. Together with risultato it decides at the end whether the operator is told to look
    // after that invoice.
    bool risultato = true, fatturaPresente = false;
    QString idFattura;

    auto info = std::make_unique<TInfoElabForm>(this);
    info->BarraProgresso->hide();
    info->ButtonAnnulla->hide();
    info->Label2->setAlignment(Qt::AlignCenter);
    info->Label2->setText(QStringLiteral("Creazione Pro-Fatt."));
    info->show();
    TInfoElabForm::ElaboraEventi();

    // A request to the invoice editor for the new invoice, on this window's
    // data module.
    auto richiestaFattura = [&](const QString& modo) {
        // idFattura is captured by reference, so each request carries the value it has at the time
        // of the call. A request built before InserisciFattura has filled it would go out with an
        // empty Codice.
        TRichiestaApertura r;
        r.SlotContesto = dm->SlotContesto;
        r.SlotModulo = &cellaBase_;
        r.Padre = this;
        r.Modo = modo;
        r.Codice = idFattura;
        r.Valori[QStringLiteral("Linea")] = lineaProFatt;
        return r;
    };

    // Each step either goes on or ends the conversion with risultato false.
    auto passi = [&]() {
        if (!dm->InserisciFattura(idFattura, lineaProFatt, QDate::currentDate(), tipoDocProFatt)) {
            // Nothing was created yet: fatturaPresente stays false and the closing warning is not
            // shown.
            risultato = false;
            return;
        }
        fatturaPresente = true;
        const QString cliente = campoOrdine(IdOrdC, "CODICECLIENTE");
        // The invoice editor hooks the customer and stores the header as a
        // user would.
        TRichiestaApertura r = richiestaFattura(QStringLiteral("AgganciaCliente"));
        r.Persona = cliente;
        // Two failures are told apart by the opener, no window opened or the operation not done,
        // and both end the conversion.
        if (!ApriFinestra(FinestreOrdC::Fatture(), r) || !r.Esito) {
            risultato = false;
            return;
        }

        TDataModuleVelmoElab elab(dm->SlotContesto);
        // The elaboration module wants the address of a pointer to the data module, hence this
        // local variable.
        TDataModuleLert* documenti = dm;
        elab.ModuloDocumenti = &documenti;
        elab.ModuloMagazzino = &dm->ModuloMagazzino;
        if (!elab.SettaDestinazioneFT(idFattura, IdOrdC, QStringLiteral("FT"), true)) {
            risultato = false;
            return;
        }

        // One statement serves all the queries below on the main transaction, and is closed after
        // each before it gets the next text.
        plat::Statement st(&ctx->IBDatabase1, &tr);
        try {
            tr.startIfNeeded();
            // The database copies the rows by itself, keeping their numbers; QUANTITAINCIFRE of
            // the order becomes QUANTITA of the invoice. The CAST gives a type to a parameter that
            // stands in the select list, where no column supplies one. An order without rows
            // inserts nothing and is not an error.
            ImpostaIstruzione(st,
                              QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                                             "DESCRIZIONE, UDM, QUANTITA, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, "
                                             "CODIVA, NOTE, PERCPROVVIGIONE, AGENTE, SERIALE, UBICAZIONE)\n"
                                             "SELECT CAST(:IDFATTURA AS INTEGER), NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                                             "DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, "
                                             "IMPORTO, CODIVA, NOTE, PERCPROVVIGIONE, AGENTE, SERIALE, UBICAZIONE\n"
                                             "FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                              {{QStringLiteral("IDFATTURA"), idFattura.toLongLong()}, {QStringLiteral("ID"), IdOrdC.toLongLong()}});
            st.execQuery();
            st.close();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Fallito riversamento righe:\r") + testo(e));
            risultato = false;
            return;
        }

        try {
            const TParametriBollo p = LeggiParametriBollo(dm->ValoreTabX(QStringLiteral("MinimoPerBollo"), false),
                                                          dm->ValoreTabX(QStringLiteral("ValBolli"), false),
                                                          dm->ValoreTabX(QStringLiteral("CodiceIVAEsenzione"), false));
            if (BolloDaVerificare(p)) {
                ImpostaIstruzione(st, QStringLiteral("SELECT ARTICOLO15A, BOLLO FROM FATTURE WHERE ID = :ID"),
                                  {{QStringLiteral("ID"), idFattura.toLongLong()}});
                st.execQuery();
                double art15a = 0;
                QString bollo;
                if (!st.eof()) {
                    // Null amounts count as 0 and a null stamp text as empty, so a new header
                    // reads as having no stamp.
                    art15a = st.field(0).isNull() ? 0 : st.field(0).asFloat();
                    bollo = st.field(1).isNull() ? QString() : st.field(1).asString();
                }
                st.close();
                // The exempt rows as the totals count them: a kit once.
                const double somma = SommaEsenteContata(ctx->IBDatabase1, tr, QStringLiteral("RIGHE"),
                                                        QStringLiteral("CODICEFATTURA"), idFattura.toLongLong(),
                                                        p.CodiceIVAEsenzione);
                // The sum was read in the same transaction as the insert, so it includes the
                // copied rows although they are not committed yet.
                if (BolloDovuto(p, bollo, art15a, somma)) {
                    // The stamp's value replaces ARTICOLO15A and is not added to it. It is written
                    // before the totals are calculated, so that they start from the final header.
                    ImpostaIstruzione(st, QStringLiteral("UPDATE FATTURE SET ARTICOLO15A = :VALORE, BOLLO = :BOLLO WHERE ID = :ID"),
                                      {{QStringLiteral("VALORE"), p.ValBolli},
                                       {QStringLiteral("BOLLO"), TestoBolloApplicato()},
                                       {QStringLiteral("ID"), idFattura.toLongLong()}});
                    st.execQuery();
                    st.close();
                }
            }
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Fallita assegnazione bollo:\r") + testo(e));
            risultato = false;
            return;
        }

        // The totals stay in the transaction with the rows, the stamp and
        // the mark: they are committed together below, or undone together.
        if (!dm->CalcolaImportiTotaliFattura(idFattura, false)) {
            risultato = false;
            return;
        }

        // Cleared ahead of the last step and set again if that step fails. An error after the
        // commit, while the invoice is being shown, thus gives its own message without the warning
        // about missing data.
        fatturaPresente = false;
        try {
            ImpostaIstruzione(st, QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = :ID"), {{QStringLiteral("ID"), IdOrdC.toLongLong()}});
            st.execQuery();
            // The notes are read again here, inside the transaction, because the update rewrites
            // the whole field. Null is kept apart from text so that the mark does not begin with
            // an empty line.
            const QVariant note = st.eof() || st.field(0).isNull() ? QVariant() : QVariant(st.field(0).asString());
            st.close();
            ImpostaIstruzione(st, QStringLiteral("UPDATE ORDC SET NOTE = :NOTE WHERE ID = :ID"),
                              {{QStringLiteral("NOTE"), NoteConRiversamento(note, idFattura)},
                               {QStringLiteral("ID"), IdOrdC.toLongLong()}});
            st.execQuery();
            st.close();
            // Makes rows, stamp, totals and mark permanent in one go, so an order is never marked
            // without its rows. The transaction stays open for the window's further use.
            tr.commitRetaining();
        } catch (const std::exception& e) {
            fatturaPresente = true;
            Errore(QStringLiteral("Fallito aggiornamento ordine:\r") + testo(e));
            risultato = false;
            return;
        }

        // Only hidden at this point; the object itself is destroyed after the steps have ended, on
        // success and failure alike.
        info->hide();
        TRichiestaApertura mostra = richiestaFattura(QStringLiteral("Mostra"));
        // The outcome is not examined: the conversion is already committed and counts as done even
        // if the invoice does not open.
        ApriFinestra(FinestreOrdC::Fatture(), mostra);
    };

    try {
        passi();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        risultato = false;
    }
    // What a failed conversion left in the main transaction is undone.
    try {
        // Runs after a success too, where the commit has left none of the conversion's writes to
        // undo. An error in the rollback is swallowed so that the closing warning and the result
        // still reach the user.
        if (tr.inTransaction()) tr.rollbackRetaining();
    } catch (const std::exception&) {
    }
    info.reset();
    // A failed row copy gives the warning, since the invoice exists without its data; a failed
    // creation or a failed display does not.
    if (!risultato && fatturaPresente)
        Avviso(QStringLiteral("Attenzione: il documento Pro-Fatt. è presente e va gestito dall'operatore (eliminandolo o "
                              "integrando manualmente i dati mancanti)"));
    return risultato;
}

} // namespace warf
