// The journal's tools menu: the unpaid-bill query, the collection and
// payment postings, the reverse-charge checks, the intra-EU supplier
// invoice and the customs-note giro.
#include "accounting/journal/PartitaForm.h"

#include <QAction>
#include <functional>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"
#include "accounting/journal/FinestreStrumenti.h"
#include "accounting/journal/FtFornIntraForm.h"
#include "accounting/journal/InsolutForm.h"
#include "accounting/payments/IncCliPagForForm.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The column of FORNITO that the setting names, as the catalogue spells
// it; empty when the table has no such column.
QString ColonnaFornitori(TTabXForm& ctx, const QString& nome)
{
    // A blank setting gives the same empty result as a name the table lacks, so the caller needs a
    // single isEmpty test.
    if (nome.trimmed().isEmpty()) return {};
    QString colonna;
    // Firebird stores unquoted names in upper case and pads them with blanks in its catalogue, so
    // the setting is upper-cased and the stored name trimmed before they are compared: " rifcli "
    // is looked up as RIFCLI. The name returned is read back from the row, because
    // Reversecharge1Click writes it into the text of a query.
    LeggiRiga(ctx.IBDatabase1,
              QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                             "'FORNITO' AND TRIM(RDB$FIELD_NAME) = :NOME"),
              {{QStringLiteral("NOME"), nome.trimmed().toUpper()}},
              [&](const plat::Statement& s) { colonna = TestoCampo(s, "NOME"); });
    return colonna;
}

// An empty code counts as missing and costs no query. No row callback is passed: the result of
// LeggiRiga, true when a row was found, is all that is needed.
bool EsisteInPConti(TTabXForm& ctx, const QString& conto)
{
    return !conto.isEmpty() && LeggiRiga(ctx.IBDatabase1, QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :CODICE"),
                                         {{QStringLiteral("CODICE"), conto}});
}

} // namespace

// Gate at the head of each command here. In a mode other than consultation it answers false before
// the rights are looked at, so the command ends before anything is opened or written.
bool TPartitaForm::strumentoAmmesso()
{
    if (ModoInterfaccia != miConsultazione) return false;
    return VerificaModifica(diritti_);
}

// ---------------------------------------------------------------- unpaid bills

void TPartitaForm::Nuovaregistrazioneinsoluto1Click()
{
    if (!strumentoAmmesso()) return;
    QString cliente;
    QDate inizio;
    {
        // The dialogue lives in this block alone: it is gone before the journal is refreshed and
        // the header written, and just the customer and the start date outlive it.
        TInsolutForm dialogo(this, ModuloContabile);
        // The customer of the current registration is proposed. The query is tested first because
        // there is no row to read a field from when it is closed or empty.
        if (QueryPNota.active() && !QueryPNota.isEmpty())
            dialogo.EditCliente->setText(QueryPNota.fieldByName(QStringLiteral("CODICECLIENTE")).asString().trimmed());
        if (dialogo.showModal() != plat::mrOk) return;
        cliente = dialogo.EditCliente->text().trimmed();
        // A blank or unreadable date is no error: it becomes an invalid QDate, whatever the failed
        // conversion left behind, and is stored further down as NULL, a query without a start
        // date.
        if (!plat::strToDate(dialogo.EditDataScadInizio->text().trimmed(), inizio)) inizio = QDate();
    }
    AggiornaVisualizzazione();

    // The user's own header: made once, afterwards only its customer and
    // due dates change.
    TTabXForm& ctx = Contesto();
    // The header's key is the user's number with its sign changed, so user 7 works on row -7 at
    // each call and two users do not overwrite each other's query.
    const int id = -ctx.GetNumUser();
    const QVariant dataInizio = inizio.isValid() ? QVariant(inizio) : QVariant();
    try {
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM INTSCAC WHERE ID = :ID"));
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
        const bool esiste = !s.eof() && s.field(0).asInt64() > 0;
        s.close();
        if (esiste) {
            // The final due date is cleared as well, since one left in the header from earlier use
            // would still be part of the query. Title, payment type and ordering are not in the
            // list and keep the values stored in the row.
            ambito.Esegui(TestoAggiornamento(QStringLiteral("INTSCAC"),
                                             {QStringLiteral("DATASCADENZAINIZIALE"), QStringLiteral("DATASCADENZAFINALE"),
                                              QStringLiteral("CODICECLIFOR")},
                                             {QStringLiteral("ID")}),
                          {{QStringLiteral("DATASCADENZAINIZIALE"), dataInizio},
                           {QStringLiteral("DATASCADENZAFINALE"), QVariant()},
                           {QStringLiteral("CODICECLIFOR"), cliente},
                           {QStringLiteral("ID"), id}});
        } else {
            // Payment type for a new header: the first by description whose REGOLE text contains
            // the marker anywhere. When none has it, tipo is a null QVariant and the header is
            // still created, with no payment type.
            s.setSql(QStringLiteral("SELECT FIRST 1 CODICE FROM TIPIPAG WHERE REGOLE LIKE :REGOLA ORDER BY DESCRIZIONE"));
            s.setParam(QStringLiteral("REGOLA"), QStringLiteral("%TipoPagamentoRiba=SI%"));
            s.execQuery();
            const QVariant tipo = s.eof() || s.field(0).isNull() ? QVariant() : QVariant(s.field(0).asInt64());
            s.close();
            ambito.Esegui(TestoInserimento(QStringLiteral("INTSCAC"),
                                           {QStringLiteral("ID"), QStringLiteral("TITOLO"),
                                            QStringLiteral("DATASCADENZAINIZIALE"), QStringLiteral("CODICECLIFOR"),
                                            QStringLiteral("CODICETIPOPAGAMENTO"), QStringLiteral("TIPOREPORT"),
                                            QStringLiteral("SELEZIONE"), QStringLiteral("SELEZIONE1"),
                                            QStringLiteral("ORDINAMENTO"), QStringLiteral("NOTECREDITODETR")}),
                          {{QStringLiteral("ID"), id},
                           {QStringLiteral("TITOLO"), QStringLiteral("Insoluti (utente ") + ctx.GetNomeUser() + QLatin1Char(')')},
                           {QStringLiteral("DATASCADENZAINIZIALE"), dataInizio},
                           {QStringLiteral("CODICECLIFOR"), cliente},
                           {QStringLiteral("CODICETIPOPAGAMENTO"), tipo},
                           {QStringLiteral("TIPOREPORT"), 1},
                           {QStringLiteral("SELEZIONE"), 2},
                           {QStringLiteral("SELEZIONE1"), 0},
                           {QStringLiteral("ORDINAMENTO"), 0},
                           {QStringLiteral("NOTECREDITODETR"), 0}});
        }
        ambito.Conferma();
    } catch (const std::exception& e) {
        // The method ends here because the window below is opened on the header's id, and after a
        // failed first insert there would be no such row.
        Errore(QStringLiteral("Errore interno durante il settaggio dell'interrogazione scadenze\n") + TestoErroreContabilita(e));
        return;
    }

    TRichiestaApertura r;
    r.SlotContesto = TabX;
    r.Padre = this;
    r.Modo = QStringLiteral("InterrogaPerInsoluti");
    // The window receives the header by its id as text, for instance "-7", which is why the row is
    // committed before this request is built.
    r.Codice = QString::number(id);
    r.TipoPersona = QStringLiteral("0");
    r.Valori[QStringLiteral("Storico")] = false;
    ApriFinestra(Finestre::IntScadForm, r);
    AggiornaVisualizzazione();
}

// ---------------------------------------------------------------- collections and payments

void TPartitaForm::incassoPagamento(TSoggettoPagamento modo)
{
    if (!strumentoAmmesso()) return;
    const bool fornitore = modo == TSoggettoPagamento::Fornitore;
    if (!fornitore) AggiornaVisualizzazione();
    TIncCliPagForForm finestra(this, ModuloContabile, modo);
    if (QueryPNota.active() && !QueryPNota.isEmpty()) {
        const QString soggetto =
            QueryPNota.fieldByName(fornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"))
                .asString()
                .trimmed();
        // With a known party the window opens with its due dates already analysed. The text is set
        // before the button's handler is called, so that the handler finds the party in the field.
        // A registration without one leaves the field for the user to fill.
        if (!soggetto.isEmpty()) {
            finestra.EditSoggetto->setText(soggetto);
            finestra.ButtonAnalizzaScadenzeClick();
        }
    }
    if (finestra.showModal() != plat::mrOk) return;
    // The window leaves the code of the registration in CodiceRegistrazione, and the journal is
    // narrowed to that one. From the ledger page the form then goes to the registrations page,
    // where the result of the search belongs.
    ImpostaRicercaRegistrazioneSingola(finestra.CodiceRegistrazione);
    if (ModoPagina1 == mpPartitario) SettaModalitaPagina1(mpRegistrazioni);
}

void TPartitaForm::Pagamentofornitore1Click() { incassoPagamento(TSoggettoPagamento::Fornitore); }
void TPartitaForm::Incassocliente1Click() { incassoPagamento(TSoggettoPagamento::Cliente); }

// ---------------------------------------------------------------- intra-EU supplier invoice

void TPartitaForm::FatturefornitoreINTRA1Click()
{
    if (!strumentoAmmesso()) return;
    TFtFornIntraForm finestra(this, ModuloContabile, Modulo().ProponiDataRegistrazione(UltimaDataRegistrazione).date());
    if (finestra.showModal() == plat::mrOk) ImpostaRicercaRegistrazioneSingola(finestra.CodiceRegistrazione);
}

// ---------------------------------------------------------------- reverse charge

void TPartitaForm::Reversecharge1Click()
{
    if (!strumentoAmmesso()) return;
    // Must come before the fields of QueryPNota are read: the code below does not test whether the
    // query is open or has a row.
    if (!ControllaRegistrazione()) return;
    // The checks read; the reverse-charge window takes its own locks.
    Modulo().CheckLockPNota(QString(), false);
    TTabXForm& ctx = Contesto();
    TDataModuleContabF& m = Modulo();
    auto impostazione = [&ctx](const char* nome) { return ctx.ValoreTabX(QLatin1String(nome), false).trimmed(); };
    auto registrazione = [this](const char* nome) {
        const plat::Field& f = QueryPNota.fieldByName(QLatin1String(nome));
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    // Returns void, which lets a failed check show its message and leave the method in one
    // statement, return ferma(...).
    auto ferma = [](const QString& testo) { Avviso(QStringLiteral("Attenzione: ") + testo); };
    const QString rc = QStringLiteral(" Reverse Charge");

    const QString acquisto = impostazione("CausaleAcqRevChar");
    // One variable serves three decodings, each replacing the one before. What is needed from the
    // compensating sale must therefore be taken out of it before the giro is decoded.
    TCausale causale;
    if (acquisto.isEmpty()) return ferma(QStringLiteral("manca la configurazione della causale di acquisto") + rc);
    if (!m.DecodificaCausale(acquisto, causale))
        return ferma(QStringLiteral("la causale ") + virgolette(acquisto) + QStringLiteral(" (acquisto") + rc +
                     QStringLiteral(") non è codificata"));
    // Compared as trimmed text, not as numbers: "06" would not match "6". The setting has been
    // checked by now, so a mismatch is about the registration and not the configuration.
    if (registrazione("CAUSALE") != acquisto)
        return ferma(QStringLiteral("la registrazione corrente non ha la causale di acquisto") + rc);

    const QString vendita = impostazione("CausaleVenCompRevChar");
    if (vendita.isEmpty()) return ferma(QStringLiteral("manca la configurazione della causale di vendita compensativa") + rc);
    if (!m.DecodificaCausale(vendita, causale))
        return ferma(QStringLiteral("la causale ") + virgolette(vendita) + QStringLiteral(" (vendita compensativa") + rc +
                     QStringLiteral(") non è codificata"));
    QString contoIva;
    for (int i = 1; i <= 7 && contoIva.isEmpty(); ++i)
        if (!causale.Righe[size_t(i)].Conto.isEmpty() && causale.Righe[size_t(i)].TipoImporto == 5)
            contoIva = causale.Righe[size_t(i)].Conto;
    if (contoIva.isEmpty())
        return ferma(QStringLiteral("la causale ") + virgolette(vendita) + QStringLiteral(" (vendita compensativa") + rc +
                     QStringLiteral(") non ha nessun conto configurato di tipo \"IVA IMPONIBILE\""));
    QString conto = contoIva, descrizione;
    if (!m.DecodificaConto(conto, descrizione))
        return ferma(QStringLiteral("il conto ") + virgolette(contoIva) + QStringLiteral(" (ricavi") + rc +
                     QStringLiteral(") non è codificato"));

    const QString giro = impostazione("CausaleGiroRevChar");
    if (giro.isEmpty()) return ferma(QStringLiteral("manca la configurazione della causale di giro compensativo") + rc);
    if (!m.DecodificaCausale(giro, causale))
        return ferma(QStringLiteral("la causale ") + virgolette(giro) + QStringLiteral(" (giro compensativo") + rc +
                     QStringLiteral(") non è codificata"));

    // The reference customer's column: only a column of the suppliers.
    const QString colonna = ColonnaFornitori(ctx, impostazione("CampoRifCliRevChar"));
    // Reached both when the setting is blank and when it names something that is not a column of
    // FORNITO.
    if (colonna.isEmpty())
        return ferma(QStringLiteral("non è stato impostato il nome del campo nei fornitori che indica il cliente di "
                                    "riferimento per il giro compensativo") +
                     rc);

    const QString ricavi = impostazione("ContoRicaviRevChar");
    if (ricavi.isEmpty()) return ferma(QStringLiteral("manca la configurazione del conto ricavi") + rc);
    conto = ricavi;
    if (!m.DecodificaConto(conto, descrizione))
        return ferma(QStringLiteral("il conto ") + virgolette(ricavi) + QStringLiteral(" (ricavi") + rc +
                     QStringLiteral(") non è codificato"));

    const QString numero = registrazione("NDOCUMENTO");
    const QDate data = QueryPNota.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    // Number, date and supplier are all required: the first two make up the reference searched for
    // next, the third leads to the account and the reference customer.
    if (numero.isEmpty() || !data.isValid())
        return ferma(QStringLiteral("la registrazione corrente non ha i riferimenti ad un documento"));
    const QString fornitore = registrazione("CODICEFORNITORE");
    if (fornitore.isEmpty()) return ferma(QStringLiteral("la registrazione corrente non ha i riferimenti ad un fornitore"));

    // Already posted: the compensating sale or transfer of this invoice,
    // by the reference its postings carry.
    const QString riferimento =
        (QStringLiteral("Rif.Ft.Rev.Ch.") + numero + QLatin1Char('-') + plat::dateToStr(data)).left(30);
    // The match is on the whole text, so the code that writes these postings must build the
    // reference in the same way, cut included. The prefix takes 14 of the 30 characters, which
    // leaves 16 for number, hyphen and date. One posting is enough to stop, be it the sale or the
    // giro.
    if (LeggiRiga(ctx.IBDatabase1,
                  QStringLiteral("SELECT FIRST 1 CODICEINTERNO FROM PNOTA WHERE DESCRIZIONESUPPLEMENTARE = :RIF AND "
                                 "CAUSALE IN (:VENDITA, :GIRO)"),
                  {{QStringLiteral("RIF"), riferimento},
                   {QStringLiteral("VENDITA"), vendita},
                   {QStringLiteral("GIRO"), giro}}))
        return ferma(QStringLiteral("per la fattura n° ") + numero + QStringLiteral(" del ") + plat::dateToStr(data) +
                     QStringLiteral(" risulta già presente una registrazione") + rc);

    // The supplier and its reference customer.
    QString clienteRif, contoFornitore;
    // A column name cannot be a bound parameter, so it is written into the query between double
    // quotes; a quote inside the name is doubled to keep it part of the identifier. Quoted names
    // are case-sensitive in Firebird, hence the catalogue's spelling.
    QString colonnaSql = colonna;
    colonnaSql.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    if (!LeggiRiga(ctx.IBDatabase1,
                   QStringLiteral("SELECT \"") + colonnaSql +
                       QStringLiteral("\" AS RIFCLI, CONTO FROM FORNITO WHERE CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), fornitore}}, [&](const plat::Statement& s) {
                       clienteRif = TestoCampo(s, "RIFCLI");
                       contoFornitore = TestoCampo(s, "CONTO");
                   }))
        return ferma(QStringLiteral("la registrazione fa riferimento al fornitore ") + virgolette(fornitore) +
                     QStringLiteral(" che non è codificato"));
    if (contoFornitore.isEmpty())
        return ferma(QStringLiteral("la registrazione fa riferimento al fornitore ") + virgolette(fornitore) +
                     QStringLiteral(" che non ha un conto impostato"));
    if (!EsisteInPConti(ctx, contoFornitore))
        return ferma(QStringLiteral("la registrazione fa riferimento al fornitore ") + virgolette(fornitore) +
                     QStringLiteral(" che ha il conto ") + virgolette(contoFornitore) + QStringLiteral(" non codificato"));
    // The reference customer is optional: with an empty field the window opens without these
    // checks. One that is given must exist and have an account in the chart.
    if (!clienteRif.isEmpty()) {
        QString contoCliente;
        if (!LeggiRiga(ctx.IBDatabase1, QStringLiteral("SELECT CONTO FROM CLIENTI WHERE CODICE = :CODICE"),
                       {{QStringLiteral("CODICE"), clienteRif}},
                       [&](const plat::Statement& s) { contoCliente = TestoCampo(s, "CONTO"); }))
            return ferma(QStringLiteral("il cliente compensativo di riferimento ") + virgolette(clienteRif) +
                         QStringLiteral(" non è codificato"));
        // An empty account fails this test too, so a customer without one is refused with the same
        // message, showing "" as the account.
        if (!EsisteInPConti(ctx, contoCliente))
            return ferma(QStringLiteral("il cliente compensativo di riferimento ") + virgolette(clienteRif) +
                         QStringLiteral(" ha il conto ") + virgolette(contoCliente) + QStringLiteral(" che non è codificato"));
    }

    TRichiestaApertura r;
    r.SlotContesto = TabX;
    r.Padre = this;
    r.Codice = CodiceInterno;
    ApriFinestra(Finestre::RevCharForm, r);
}

// ---------------------------------------------------------------- customs-note giro

void TPartitaForm::Girobolladoganale1Click()
{
    if (!strumentoAmmesso()) return;
    if (!ControllaRegistrazione()) return;
    // An empty code with false lets go of the lock held by this module; the checks that follow
    // just read.
    Modulo().CheckLockPNota(QString(), false);
    TTabXForm& ctx = Contesto();
    const QString doganale = ctx.ValoreTabX(QStringLiteral("CausaleBolleDoga"), false).trimmed();
    const QString causaleGiro = ctx.ValoreTabX(QStringLiteral("CausaleGiroBolleDoga"), false).trimmed();
    if (doganale.isEmpty() || causaleGiro.isEmpty()) {
        Avviso(QStringLiteral("Mancano le impostazioni di parametrizzazione"));
        return;
    }
    auto campo = [this](const char* nome) -> const plat::Field& { return QueryPNota.fieldByName(QLatin1String(nome)); };
    if (campo("CAUSALE").asString().trimmed() != doganale) {
        Avviso(QStringLiteral("La registrazione corrente non è compatibile con la causale parametrizzata per le bolle "
                              "doganali"));
        return;
    }
    const QDate dataRegistrazione = campo("DATAREGISTRAZIONE").asDate();
    // A reference, read again when the giro's header is filled, so the query has to stay on this
    // row until then.
    const plat::Field& importo = campo("IMPORTO");
    const QString numero = campo("NDOCUMENTO").isNull() ? QString() : campo("NDOCUMENTO").asString().trimmed();
    const QDate dataDocumento = campo("DATADOCUMENTO").isNull() ? QDate() : campo("DATADOCUMENTO").asDate();

    // Already done: a giro of the same day and amount naming the document.
    {
        QString sql = QStringLiteral("SELECT FIRST 1 NREGISTRAZIONE FROM PNOTA WHERE DATAREGISTRAZIONE = :DATA AND "
                                     "CAUSALE = :CAUSALE");
        ParametriSql p = {{QStringLiteral("DATA"), dataRegistrazione}, {QStringLiteral("CAUSALE"), causaleGiro}};
        // In SQL, IMPORTO = NULL matches no row, so an empty amount needs its own condition and
        // adds no parameter.
        if (importo.isNull()) {
            sql += QStringLiteral(" AND IMPORTO IS NULL");
        } else {
            sql += QStringLiteral(" AND IMPORTO = :IMPORTO");
            p.emplace_back(QStringLiteral("IMPORTO"), importo.value());
        }
        // Without a number, the same day, causale and amount are enough to count as done. With
        // one, the description must also contain it, as "GCTO DDT.DOG. 12 01/03/25" contains 12.
        // The CAST gives the parameter a type and length of its own.
        if (!numero.isEmpty()) {
            sql += QStringLiteral(" AND POSITION(CAST(:NUMERO AS VARCHAR(20)) IN DESCRIZIONESUPPLEMENTARE) > 0");
            p.emplace_back(QStringLiteral("NUMERO"), numero);
        }
        QString esistente;
        if (LeggiRiga(ctx.IBDatabase1, sql, p, [&](const plat::Statement& s) { esistente = TestoCampo(s, "NREGISTRAZIONE"); })) {
            Avviso(QStringLiteral("Attenzione: è già presente il giro conto\n(NRegistrazione: ") + esistente +
                   QLatin1Char(')'));
            return;
        }
    }
    if (!Conferma(QStringLiteral("Confermare il giro bolla doganale?\n(Verranno girati solo i primi 2 movimenti della "
                                 "registrazione)")))
        return;

    // The first two account movements, turned round.
    TMovimenti movimenti;
    Modulo().OttieniMovimentiPNota(CodiceInterno, movimenti);
    TRegistrazione giro;
    // The header is reset before it is filled, so the fields not assigned below hold their reset
    // values.
    TDataModuleContabF::ResetPNota(giro.PNota);
    TPNota& t = giro.PNota;
    t.DataRegistrazione = dataRegistrazione;
    t.Esercizio = campo("ESERCIZIO").asString().trimmed();
    t.Importo = importo.isNull() ? 0 : importo.asFloat();
    t.NRigaBollato = campo("NRIGABOLLATO").isNull() ? 0 : campo("NRIGABOLLATO").asInteger();
    t.NumeroPartita = campo("NUMEROPARTITA").isNull() ? QString() : campo("NUMEROPARTITA").asString().trimmed();
    t.Causale = causaleGiro;
    // With number and date the text reads, for instance, "GCTO DDT.DOG. 12 01/03/25". The check
    // for an existing giro looks for the number in this column, so the wording and that search
    // must be changed together.
    t.DescrizioneSupplementare = numero.isEmpty() || !dataDocumento.isValid()
                                     ? QStringLiteral("GCTO DDT.DOG.")
                                     : QStringLiteral("GCTO DDT.DOG. ") + numero + QLatin1Char(' ') +
                                           dataDocumento.toString(QStringLiteral("dd/MM/yy"));
    for (const TPNotaMov& mov : movimenti) {
        // Movements with a VAT code are passed over and do not count towards the two. From account
        // movements A 122 and D 122 with a VAT one between them, the giro gets D 122 and A 122 on
        // the same accounts.
        if (!mov.CodiceIva.isEmpty()) continue;
        TDataModuleContabF::AggiungiMovimento(giro.Movimenti);
        TPNotaMov& g = giro.Movimenti.back();
        g.Conto = mov.Conto;
        g.DareAvere = mov.DareAvere == QLatin1String("A") ? QStringLiteral("D") : QStringLiteral("A");
        g.ImportoTotale = mov.ImportoTotale;
        if (giro.Movimenti.size() == 2) break;
    }
    try {
        TScriviDBRegistrazione scrittore(ModuloContabile, ctx.IBTransaction1);
        scrittore.ScriviRegistrazione(giro);
    } catch (const std::exception& e) {
        // CodiceInterno has not been touched yet, so after a failure the form is still on the
        // original registration.
        Errore(QStringLiteral("Errore interno durante il salvataggio della registrazione:\n") + TestoErroreContabilita(e));
        return;
    }
    // The new code is read from giro.PNota once the writer has finished, and becomes the form's
    // current registration, so the search that follows shows the giro.
    CodiceInterno = QString::number(giro.PNota.CodiceInterno);
    ImpostaRicercaRegistrazioneSingola(CodiceInterno);
    Informazione(QStringLiteral("Giro effettuato"));
}

} // namespace warf
