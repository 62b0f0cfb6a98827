// The customer or supplier of the invoice header page: its code box and
// look-ups, the hook of its proposals into the header, and the company QR
// code scanned into the box.
#include "documents/invoices/header/FrameFattureEdit2.h"

#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/soggetti/QrCodeSoggetto.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// A flag column counts as set only on the text 1: " 1 " is on, while "0", an empty text or a null
// column, which t turns into an empty text, is off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// A code box text that is no party code: a scanned QR code or a text too
// long for a code.
bool nonCodice(const QString& t) { return t.contains(QLatin1Char('{')) || t.size() > 10; }

// Reads a column of the current row as trimmed text, with null as an empty string, so the callers
// test isEmpty instead of handling null. The query must still be open and on a row.
QString t(plat::Query& q, const char* colonna)
{
    const plat::Field& f = q.fieldByName(QString::fromLatin1(colonna));
    return f.isNull() ? QString() : f.asString().trimmed();
}

// "Via Roma" and "12" give "Via Roma, 12"; without a house number the address stays as it is, with
// no trailing comma.
QString indirizzoConCivico(const QString& indirizzo, const QString& civico)
{
    return civico.isEmpty() ? indirizzo : indirizzo + QStringLiteral(", ") + civico;
}

} // namespace

// ---------------------------------------------------------------- the code box

void TFrameFattureEdit2::EditCodiceClienteChange()
{
    // Each change restarts the wait, so the look-up runs once typing pauses and not at every key.
    // For a scanned text the timer stays off, and the raw QR content is not searched as a code.
    TimerCodiceCliente.stop();
    svuotaSoggetto();
    if (!nonCodice(EditCodiceCliente->text())) TimerCodiceCliente.start();
}

// Display look-up only: it fills the labels of the party and proposes nothing to the header, which
// is the work of AgganciaCliente and AgganciaFornitore. It reads through QueryAux2, apart from the
// QueryAux1 of those hooks.
void TFrameFattureEdit2::TimerCodiceClienteTimer()
{
    // AgganciaCliente also calls this method directly; stopping the timer then cancels a pending
    // run that would repeat the same read.
    TimerCodiceCliente.stop();
    LabelSegnalazione->clear();
    // Paints the emptied label now, because the query below holds the event loop and the old
    // notice would stay on screen meanwhile.
    LabelSegnalazione->repaint();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    NuovaLettura(Transazione2, QueryAux2);
    // The supplier query has no block or notice columns, so they are read further down only when
    // Acquisto is false. The customer query joins CLIENTI to itself for the invoice holder; the
    // left join keeps a customer without a holder, whose B columns come back null and count as
    // off.
    if (Acquisto)
        ImpostaIstruzione(QueryAux2,
                          QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, CF, PI, PIESTERA "
                                         "FROM FORNITO WHERE CODICE = :C"),
                          {{QStringLiteral("C"), codice}});
    else
        ImpostaIstruzione(QueryAux2,
                          QStringLiteral("SELECT A.RAGSOC, A.INDIRIZZO, A.NUMEROCIVICO, A.CAP, A.CITTA, A.PROVINCIA, A.CF, "
                                         "A.PI, A.PIESTERA, A.BLOCCO, A.SEGNALAZIONE, A.TESTOSEGNALAZIONE, "
                                         "B.BLOCCO AS BLOCCOINT, B.SEGNALAZIONE AS SEGNALAZIONEINT, "
                                         "B.TESTOSEGNALAZIONE AS TESTOSEGNALAZIONEINT FROM CLIENTI A "
                                         "LEFT JOIN CLIENTI B ON B.CODICE = A.INTESTATARIOFATTURA WHERE A.CODICE = :C"),
                          {{QStringLiteral("C"), codice}});
    QueryAux2.open();
    if (!QueryAux2.eof()) {
        StaticRagSoc->setText(t(QueryAux2, "RAGSOC"));
        StaticIndirizzo->setText(indirizzoConCivico(t(QueryAux2, "INDIRIZZO"), t(QueryAux2, "NUMEROCIVICO")));
        StaticCap->setText(t(QueryAux2, "CAP"));
        StaticCitta->setText(t(QueryAux2, "CITTA"));
        StaticProv->setText(t(QueryAux2, "PROVINCIA"));
        StaticCF->setText(t(QueryAux2, "CF"));
        const QString pi = t(QueryAux2, "PI");
        // The foreign number stands in only when PI is empty, so a party with both shows PI.
        StaticPI->setText(pi.isEmpty() ? t(QueryAux2, "PIESTERA") : pi);
        if (!Acquisto) {
            // A block on the customer or on the invoice holder is enough, and it hides any notice,
            // since the label shows one message.
            const bool bloccato = acceso(t(QueryAux2, "BLOCCO")) || acceso(t(QueryAux2, "BLOCCOINT"));
            const bool propria = acceso(t(QueryAux2, "SEGNALAZIONE"));
            // The customer's own notice wins over the holder's. With SEGNALAZIONE 0 and
            // SEGNALAZIONEINT 1 the label shows the holder's text; with both at 1 it shows the
            // customer's.
            const bool segnalazione = propria || acceso(t(QueryAux2, "SEGNALAZIONEINT"));
            if (bloccato)
                LabelSegnalazione->setText(QStringLiteral("Cliente bloccato"));
            else if (segnalazione)
                LabelSegnalazione->setText(QStringLiteral("Segnalazione: ") +
                                           t(QueryAux2, propria ? "TESTOSEGNALAZIONE" : "TESTOSEGNALAZIONEINT"));
        }
    }
    QueryAux2.close();
}

void TFrameFattureEdit2::EditCodiceClienteExit()
{
    // The message boxes and windows opened by the hook take the focus and can bring this exit
    // again; while inUscita_ is set, that second call ends here.
    if (inUscita_) return;
    TRientro r(inUscita_);
    const QString testo = EditCodiceCliente->text();
    // A code already hooked is not hooked again, so merely passing through the box does not touch
    // header values changed by hand since then.
    if (testo.isEmpty() || testo == CodiceClienteAgganciato) return;
    // Only a text with a brace and more than 10 characters is converted as a QR code. A short text
    // with a brace, or a long one without, goes on unchanged and is refused by nonCodice in the
    // hook.
    if (testo.contains(QLatin1Char('{')) && testo.size() > 10) EditCodiceCliente->setText(AcquisisciQRCode(testo));
    // The conversion can give an empty text, as it does without ModuloDocumenti; there is then no
    // party to hook.
    if (EditCodiceCliente->text().isEmpty()) return;
    if (Acquisto)
        AgganciaFornitore();
    else
        AgganciaCliente();
}

void TFrameFattureEdit2::EditCodiceClienteKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    // Enter hooks as leaving the box does. The focus moves on only if a code remains, so after a
    // scan that gave nothing the user is still in the box.
    EditCodiceClienteExit();
    if (!EditCodiceCliente->text().isEmpty()) focusNextChild();
}

void TFrameFattureEdit2::ButtonCodiceClienteClick()
{
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    QString codice;
    // A search closed without a choice leaves the code, the focus and the header as they were.
    if (!ScegliCodice(Acquisto ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r, codice)) return;
    TRientro rientro(inUscita_);   // the box gets the focus and the code: one hook only
    EditCodiceCliente->setFocus();
    EditCodiceCliente->setText(codice);
    if (Acquisto)
        AgganciaFornitore();
    else
        AgganciaCliente();
}

void TFrameFattureEdit2::ButtonEditaClienteClick()
{
    const QString codice = EditCodiceCliente->text();
    const QString tabella = Acquisto ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    // The check only warns: a code that is not registered still goes to the register below. An
    // empty box skips the check and opens the register for a search.
    if (!codice.isEmpty() && ctx()) {
        NuovaLettura(Transazione2, QueryAux2);
        ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT CODICE FROM ") + tabella + QStringLiteral(" WHERE CODICE = :C"),
                          {{QStringLiteral("C"), codice}});
        QueryAux2.open();
        const bool esiste = !QueryAux2.eof();
        QueryAux2.close();
        if (!esiste)
            Avviso(Acquisto ? QStringLiteral("Attenzione: codice fornitore inesistente")
                            : QStringLiteral("Attenzione: codice cliente inesistente"));
    }
    TRichiestaApertura r =
        richiesta(codice.isEmpty() ? QStringLiteral("SettaPerRicerca") : QStringLiteral("SettaPerEditazione"), codice);
    if (!ApriFinestra(Acquisto ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r) || !r.Scelto) return;
    TRientro rientro(inUscita_);
    EditCodiceCliente->setText(r.Valori[QStringLiteral("CODICE")].toString());
    // QLineEdit sends no textChanged when the same text is set again. Calling the handler directly
    // makes the labels reload even when the register gave back the same code with edited data.
    EditCodiceClienteChange();
    if (Acquisto)
        AgganciaFornitore();
    else
        AgganciaCliente();
}

// ---------------------------------------------------------------- reads

// The customer P with its payment term; false when it is not registered.
bool TFrameFattureEdit2::leggiCliente(const QString& codice, TDatiClienteFattura& c, bool pagamentoAlternativo)
{
    // The payment term is a left join, so a customer without one is still found. The cast compares
    // the term's code as text with CODICEPAGAMENTO.
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT A.AGENTE, A.CODICEBANCA, A.DESCRIZIONEBANCA, A.CODICEBANCAABI, A.NCONTOCORRENTE, "
                                     "A.CODICESPORTELLOCAB, A.VETTOREABITUALE, A.PORTO, A.SPESEINCASSO, A.NUMPROTLETTESIVA, "
                                     "A.PROTOCOLLOESAGENZIAENTRATE, A.DATAPROTESAGENZIAENTRATE, A.DRAGSOC1, A.DINDIRIZZO1, "
                                     "A.DCAP1, A.DCITTA1, A.DPROVINCIA1, A.DNAZIONE1, A.CODICEPAGAMENTO, "
                                     "P.PAGAMENTOALTERNATIVO, A.EMAIL, A.MAILORDINI, A.MAILFATTURAZIONE, A.TELEFONO1, "
                                     "A.TELEFONO2, A.RAGSOC, A.INDIRIZZO, A.NUMEROCIVICO, A.CAP, A.CITTA, A.PROVINCIA, "
                                     "A.NAZIONE FROM CLIENTI A LEFT JOIN PAGAMENT P ON CAST(P.CODICE AS VARCHAR(10)) = A.CODICEPAGAMENTO "
                                     "WHERE A.CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    const bool trovato = !QueryAux1.eof();
    if (trovato) {
        plat::Query& q = QueryAux1;
        c.Agente = t(q, "AGENTE");
        c.CodiceBanca = t(q, "CODICEBANCA");
        c.DescrizioneBanca = t(q, "DESCRIZIONEBANCA");
        c.Abi = t(q, "CODICEBANCAABI");
        c.Conto = t(q, "NCONTOCORRENTE");
        c.Cab = t(q, "CODICESPORTELLOCAB");
        c.Vettore = t(q, "VETTOREABITUALE");
        c.Porto = t(q, "PORTO");
        // An empty or non-numeric text gives 0, which starts no charge. In AgganciaCliente 2 and 4
        // propose the stamp duty, 3 and 4 the bank charges, so 4 brings both.
        c.SpeseIncasso = t(q, "SPESEINCASSO").toInt();
        c.NumeroLettera = t(q, "NUMPROTLETTESIVA");
        c.Protocollo = t(q, "PROTOCOLLOESAGENZIAENTRATE");
        const plat::Field& d = q.fieldByName(QStringLiteral("DATAPROTESAGENZIAENTRATE"));
        // A null date becomes an invalid QDate, the state that esenzione tests with isValid.
        c.DataProtocollo = d.isNull() ? QDate() : d.asDate();
        const char* destinazione[] = {"DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1"};
        // The order of these six columns must match that of Indirizzo below, because
        // AgganciaCliente can assign Indirizzo to the whole destination.
        for (size_t i = 0; i < 6; ++i) c.Destinazione[i] = t(q, destinazione[i]);
        // The alternative is the one registered on the customer's normal payment term; it is empty
        // if the term names none or is not found.
        c.Pagamento = t(q, pagamentoAlternativo ? "PAGAMENTOALTERNATIVO" : "CODICEPAGAMENTO");
        c.Email = t(q, "EMAIL");
        c.MailOrdini = t(q, "MAILORDINI");
        c.MailFatturazione = t(q, "MAILFATTURAZIONE");
        c.Telefono1 = t(q, "TELEFONO1");
        c.Telefono2 = t(q, "TELEFONO2");
        c.Indirizzo = {t(q, "RAGSOC"),  indirizzoConCivico(t(q, "INDIRIZZO"), t(q, "NUMEROCIVICO")),
                       t(q, "CAP"),     t(q, "CITTA"),
                       t(q, "PROVINCIA"), t(q, "NAZIONE")};
    }
    // QueryAux1 is shared by the reads of the hook, so each one closes it before the next begins.
    // A caller must not have a read of its own open on it.
    QueryAux1.close();
    return trovato;
}

// A credit note: the selected type's electronic-invoice kind is "N".
bool TFrameFattureEdit2::notaDiCredito()
{
    // Without a type or a line there is no row of TIPIDOC to look for, and the document counts as
    // no credit note. A missing row gives the same answer. It uses QueryAux1, so the caller must
    // have closed its own read first.
    const QString tipo = TipoSelezionato();
    if (tipo.isEmpty() || EditLinea->text().isEmpty()) return false;
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT FATTURANOTACREDITO FROM TIPIDOC WHERE TIPODOCUMENTO = :T AND LINEA = :L"),
                      {{QStringLiteral("T"), tipo}, {QStringLiteral("L"), EditLinea->text()}});
    QueryAux1.open();
    const bool nota = !QueryAux1.eof() && QueryAux1.field(0)->asString().trimmed() == QLatin1String("N");
    QueryAux1.close();
    return nota;
}

// ---------------------------------------------------------------- hook

void TFrameFattureEdit2::AgganciaCliente()
{
    // The hook first settles whose data apply, then fills the header: agent, bank, payment and
    // transport, then discount, charges and letter of intent. The order matters, as later steps
    // read the boxes filled by earlier ones.
    const QString codice = EditCodiceCliente->text();
    if (nonCodice(codice) || !ModuloDocumenti) return;
    TRientro rientro(inUscita_);
    // Noted before any message can appear, so a code found not to exist gives its warning once and
    // not at every exit from the box.
    CodiceClienteAgganciato = codice;
    // With this setting the proposals may replace values already present; sopra goes along to
    // every Proponi call and to the letter of intent.
    const bool sopra = impostazione(QStringLiteral("TipoAssCliForDoc")) == QLatin1String("SOVRASTANTE");

    // The invoice holder of the customer.
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT INTESTATARIOFATTURA FROM CLIENTI WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    const bool esiste = !QueryAux1.eof();
    QString intestatario = esiste ? t(QueryAux1, "INTESTATARIOFATTURA") : QString();
    QueryAux1.close();
    if (!esiste) {
        Avviso(QStringLiteral("Attenzione: impostato codice cliente inesistente"));
        return;
    }
    bool alternativo = false;
    const bool nota = notaDiCredito();
    // The alternative payment needs both a credit note and a line that enables it; an invoice
    // keeps the customer's normal payment.
    if (nota) {
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT ABILITAPAGALTERNNOTECRED FROM LINEE WHERE NOME = :L"),
                          {{QStringLiteral("L"), EditLinea->text()}});
        QueryAux1.open();
        alternativo = !QueryAux1.eof() && QueryAux1.field(0)->asInteger() == 1;
        QueryAux1.close();
    }
    // A customer without a holder is its own holder. If the user refuses the holder's data, the
    // typed customer takes its place in the same way.
    if (intestatario.isEmpty()) intestatario = codice;
    if (intestatario != codice && !Conferma(QStringLiteral("Verranno agganciati i dati dell'intestatario")))
        intestatario = codice;
    // From here p is the invoice holder and codice the customer typed in the box. If C1 has C2 as
    // holder and the user accepts, p is C2 and codice is C1; otherwise the two are equal.
    const QString& p = intestatario;
    const bool conMail = !Acquisto && acceso(impostazione(QStringLiteral("ValorizzaTraspMail")));
    const bool conTelefono = !Acquisto && acceso(impostazione(QStringLiteral("ValorizzaTraspTel")));

    TDatiClienteFattura c;
    // The read comes before the first change to the page, so a holder that is not registered
    // leaves the typed code and all header values in place.
    if (!leggiCliente(p, c, alternativo)) {
        Avviso(QStringLiteral("Intestatario fattura inesistente"));
        return;
    }
    if (p != codice) {
        EditCodiceCliente->setText(p);
        // The box now holds another code; the direct call shows the holder's name, address and
        // notices without waiting for the timer.
        TimerCodiceClienteTimer();
    }

    // The proposals, by the fill rule.
    const int agente = ComboCodAgente.indexOf(c.Agente);
    // Index 0 or below counts as no agent chosen and is filled in either mode. A code missing from
    // the list gives -1, which leaves the combo without a selection.
    if (ComboAgente->currentIndex() <= 0 || sopra) ComboAgente->setCurrentIndex(agente);
    auto proponi = [sopra](QLineEdit* e, const QString& v) {
        QString s = e->text();
        // The box is written only when Proponi accepts the value, so a refused proposal triggers
        // no change handler. For the payment that handler would clear the description and start
        // its look-up.
        if (Proponi(s, v, sopra)) e->setText(s);
    };
    proponi(EditCodiceBanca, c.CodiceBanca);
    proponi(EditBanca, c.DescrizioneBanca);
    proponi(EditCodiceBancaABI, c.Abi);
    proponi(EditCodiceSportelloCAB, c.Cab);
    proponi(EditNContoCorrente, c.Conto);
    proponi(EditPagamento, c.Pagamento);
    // The transport passes to the carrier only if the proposal was taken and a carrier is really
    // there.
    if (Proponi(Valori.Vettore, c.Vettore, sopra) && !Valori.Vettore.isEmpty())
        Valori.TrasportoACura = QStringLiteral("VETTORE");
    Proponi(Valori.Porto, c.Porto, sopra);
    for (size_t i = 0; i < 6; ++i) Proponi(Valori.Destinazione[i], c.Destinazione[i], sopra);

    // The discount of payment and customer, outside the fill rule.
    const double sconto =
        double(ModuloDocumenti->CalcolaScontoPagamentoCliente(EditPagamento->text(), EditCodiceCliente->text(), nota));
    bool conRighe = false;
    // Rows matter only when there is a discount to apply, and an invoice without an ID has none to
    // look for. One row is enough to answer.
    if (sconto > 0 && !EditID->text().isEmpty()) {
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT FIRST 1 CODICEFATTURA FROM ") + TabellaRighe +
                              QStringLiteral(" WHERE CODICEFATTURA = :ID"),
                          {{QStringLiteral("ID"), EditID->text().toLongLong()}});
        QueryAux1.open();
        conRighe = !QueryAux1.eof();
        QueryAux1.close();
    }
    // PassoSconto weighs the new discount, the text in the box and the presence of rows. The box
    // changes only for Sostituisci or a confirmed Domanda; the text warning leaves it to the user.
    switch (PassoSconto(sconto, EditPercSconto->text(), conRighe)) {
    case TPassoSconto::AvvisoTesto:
        Avviso(QStringLiteral("ATTENZIONE: CLIENTE CON SCONTO\rEssendo già presente un testo lo sconto va gestito "
                              "manualmente!"));
        break;
    case TPassoSconto::Sostituisci:
        EditPercSconto->setText(TestoSconto(sconto));
        break;
    case TPassoSconto::Domanda:
        if (Conferma(QStringLiteral("Riassegnare lo sconto?"))) EditPercSconto->setText(TestoSconto(sconto));
        break;
    case TPassoSconto::Nessuno:
        break;
    }

    // Stamp duty of the collection charges.
    if (c.SpeseIncasso == 2 || c.SpeseIncasso == 4) proponi(EditArticolo15A, impostazione(QStringLiteral("ValBolli")));

    // The letter comes from the invoice holder in c, while the wording is composed for the
    // customer typed, in codice.
    esenzione(c, codice, sopra);

    // Bank charges of the payment.
    if (!EditPagamento->text().isEmpty() && acceso(impostazione(QStringLiteral("AssSpeseBancarieAuto"))) &&
        (c.SpeseIncasso == 3 || c.SpeseIncasso == 4))
        proponi(EditSpeseBancarie,
                plat::floatToStr(Arrotonda(2, ModuloDocumenti->CalcolaSpeseBancarie(EditPagamento->text()))));

    // Transport contacts.
    if (conMail) {
        // The first address present is used: the general one, then the invoicing one, then the one
        // for orders.
        QString mail = c.Email;
        if (mail.isEmpty()) mail = c.MailFatturazione;
        if (mail.isEmpty()) mail = c.MailOrdini;
        Proponi(Valori.TrasportoMail, mail, sopra);
    }
    if (conTelefono) Proponi(Valori.TrasportoTelefono, c.Telefono1.isEmpty() ? c.Telefono2 : c.Telefono1, sopra);

    // The goods go to the customer, the invoice to its holder.
    if (p != codice) {
        TDatiClienteFattura proprio;
        // This replaces the destination proposed above, whatever the fill mode, with the address
        // of the customer typed: C1 receives the goods and C2 the invoice. The payment is not used
        // here, hence the false.
        if (leggiCliente(codice, proprio, false)) Valori.Destinazione = proprio.Indirizzo;
    }
    // The box can hold the holder's code by now; noting it keeps the next exit from hooking the
    // same party again.
    CodiceClienteAgganciato = EditCodiceCliente->text();

    if (!FTElettronicaGenerata) propostaSpeseTrasporto();
}

// The letter of intent of the party hooked into the protocol, its date and
// the notes of the header.
void TFrameFattureEdit2::esenzione(const TDatiClienteFattura& p, const QString& codiceCliente, bool sovrastante)
{
    // Protocol and date go together; the notes are not touched, which is why the warnings below
    // speak of a sentence left in them.
    auto svuota = [this] {
        Valori.Protocollo.clear();
        Valori.DataProtocollo = QDate();
    };
    switch (PassoLettera(p.ConLettera(), Valori.Note, sovrastante)) {
    case TPassoLettera::SvuotaConAvviso:
        // Tested before the protocol is cleared: the reminder makes sense only if there was a
        // letter and the notes hold more than two characters.
        if (!Valori.Protocollo.isEmpty() && Valori.Note.size() > 2)
            Avviso(QStringLiteral("Attenzione: verificare che nelle note non rimanga la frase relativa all'esenzione"));
        svuota();
        break;
    case TPassoLettera::Domanda: {
        QString riepilogo;
        QDate data;
        plat::strToDate(EditDataDocumento->text(), data);
        ModuloDocumenti->ComponiRiepilogoDatiEs(EditCodiceCliente->text(), data, riepilogo);
        if (Conferma(QStringLiteral("Attenzione: cliente con lettera di esenzione.\r\r") + riepilogo +
                     QStringLiteral("\rGenerare note di esenzione in fattura?"))) {
            // Only a yes writes the letter, and the composed wording then replaces the whole of
            // the notes. After a no the earlier protocol and date stay, unless the mode is to
            // overwrite.
            Valori.Protocollo = p.Protocollo;
            Valori.DataProtocollo = p.DataProtocollo;
            QString dicitura;
            ModuloDocumenti->ComponiDicituraLettEs(codiceCliente, Valori.Protocollo,
                                                   p.DataProtocollo.isValid() ? plat::dateToStr(p.DataProtocollo)
                                                                              : QString(),
                                                   dicitura);
            Valori.Note = dicitura;
        } else if (sovrastante) {
            svuota();
        }
        break;
    }
    case TPassoLettera::SostituisciProtocollo:
        // The new protocol replaces the old one but the notes stay, so the user is warned if an
        // earlier protocol or date was there.
        if (!Valori.Protocollo.isEmpty() || Valori.DataProtocollo.isValid())
            Avviso(QStringLiteral("Attenzione: modificare manualmente le note per sostituire l'eventuale frase relativa "
                                  "all'esenzione"));
        Valori.Protocollo = p.Protocollo;
        Valori.DataProtocollo = p.DataProtocollo;
        break;
    case TPassoLettera::Nessuno:
        break;
    }
}

void TFrameFattureEdit2::AgganciaFornitore()
{
    // The supplier needs a single read: there is no invoice holder, discount or letter of intent
    // here, but there is a currency, which the customer hook does not propose.
    const QString codice = EditCodiceCliente->text();
    if (nonCodice(codice) || !ModuloDocumenti) return;
    TRientro rientro(inUscita_);
    const bool sopra = impostazione(QStringLiteral("TipoAssCliForDoc")) == QLatin1String("SOVRASTANTE");
    // INFO7 carries the code of the supplier's currency, compared as text with DIVISE; the left
    // join keeps a supplier without one.
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT A.CODICEBANCA, A.DESCRIZIONEBANCA, A.CODICEBANCAABI, A.NCONTOCORRENTE, "
                                     "A.CODICESPORTELLOCAB, A.CODICEPAGAMENTO, A.INFO7, D.DESCRIZIONE, D.CAMBIO "
                                     "FROM FORNITO A LEFT JOIN DIVISE D ON CAST(D.CODICE AS VARCHAR(20)) = A.INFO7 WHERE A.CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    if (QueryAux1.eof()) {
        // Closed before the warning, so the read does not stay open while the message waits for
        // the user.
        QueryAux1.close();
        Avviso(QStringLiteral("Attenzione: impostato codice fornitore inesistente"));
        return;
    }
    const std::pair<QLineEdit*, const char*> proposte[] = {
        {EditCodiceBanca, "CODICEBANCA"},          {EditBanca, "DESCRIZIONEBANCA"},
        {EditCodiceBancaABI, "CODICEBANCAABI"},    {EditCodiceSportelloCAB, "CODICESPORTELLOCAB"},
        {EditNContoCorrente, "NCONTOCORRENTE"},    {EditPagamento, "CODICEPAGAMENTO"},
    };
    for (const auto& [e, colonna] : proposte) {
        QString s = e->text();
        if (Proponi(s, t(QueryAux1, colonna), sopra)) e->setText(s);
    }
    const QString divisa = t(QueryAux1, "INFO7");
    const QString descrizione = t(QueryAux1, "DESCRIZIONE");
    const plat::Field& cambio = QueryAux1.fieldByName(QStringLiteral("CAMBIO"));
    // The text is taken out before the close below, since cambio is a reference into the open
    // query.
    const QString testoCambio = cambio.isNull() ? QString() : cambio.asString();
    QueryAux1.close();

    // The header pages' one currency proposal.
    TValuta valuta{Valori.MostraInValuta, Valori.Divisa, Valori.Cambio};
    // The helper works on a local TValuta, so its result reaches the header only through the three
    // assignments that follow.
    proponiValuta(valuta, sopra, divisa, descrizione, testoCambio);
    Valori.MostraInValuta = valuta.MostraInValuta;
    Valori.Divisa = valuta.Divisa;
    Valori.Cambio = valuta.Cambio;
}

// ---------------------------------------------------------------- QR code

QString TFrameFattureEdit2::AcquisisciQRCode(const QString& testo)
{
    // An empty result makes EditCodiceClienteExit empty the box and hook nothing.
    if (!ModuloDocumenti) return {};
    // The namespace is needed: inside the class the bare name finds this one-argument method and
    // hides the free function.
    return warf::AcquisisciQRCode(this, *ModuloDocumenti, Acquisto, testo, TUnicoSoggettoQr::Codice);
}

} // namespace warf
