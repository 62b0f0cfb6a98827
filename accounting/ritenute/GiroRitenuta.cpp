/*
 * Builds the accounting registration for the giro of a FATTRA row and writes its code back to that
 * row in GIRORITENUTA. PreparaGiro reads the row named by IdFattRa, checks the supplier and the
 * causals and fills Registrazione; ScriviGiro then saves what it finds there, so the two run in
 * that order for the same IdFattRa. The single command handles the current row of the register.
 * The massive one checks the whole filtered list before writing its first giro, and brackets the
 * writes with IniziaGiri and ConfermaGiri. Failures surface as exceptions whose text both commands
 * show to the user.
 */
#include "accounting/ritenute/GiroRitenuta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/ritenute/ConfGiroRitAccForm.h"
#include "accounting/ritenute/FattRaComune.h"
#include "accounting/ritenute/FattRaForm.h"
#include "accounting/ritenute/MemoDlgForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString q(const QString& x) { return QLatin1Char('"') + x + QLatin1Char('"'); }

// The message is picked by the dynamic type of the exception: two known classes supply their own
// text, and anything else falls back to what(), read as UTF-8.
QString testoDi(const std::exception& e)
{
    if (auto* c = dynamic_cast<const ErroreContabilita*>(&e)) return c->testo();
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

const QString kNonConsentita = QStringLiteral("Operazione non consentita\r\n");

// The columns of the giro of one row, as read by PreparaGiro.
const char* const kLetturaGiro =
    "SELECT F.DATAFATTURA, F.NUMEROFATTURA, F.IMPORTORITENUTA, F.FORNITORE, O.CODICE AS FORNITO_CODICE, O.CONTO, "
    "O.CONTROPARTITAABITUALE, R.CAUSALERITENUTA, C.CODICE AS CAURITA_CODICE, C.CAUSALEGIRORITENUTA, "
    "P1.CODICE AS PCONTI_CONTO, P2.CODICE AS PCONTI_CONTROPARTITA "
    "FROM FATTRA F LEFT JOIN FORNITO O ON O.CODICE = F.FORNITORE "
    "LEFT JOIN FORNRA R ON R.CODICE = O.CODICE "
    "LEFT JOIN CAURITA C ON C.CODICE = R.CAUSALERITENUTA "
    "LEFT JOIN PCONTI P1 ON P1.CODICE = O.CONTO "
    "LEFT JOIN PCONTI P2 ON P2.CODICE = O.CONTROPARTITAABITUALE "
    "WHERE F.ID = :ID";

// The link is set only on a row still waiting for its giro.
const char* const kCollegamentoGiro =
    "UPDATE FATTRA SET GIRORITENUTA = :GIRORITENUTA WHERE ID = :ID AND GIRORITENUTA IS NULL";

} // namespace

// Keeps the address of the module pointer and dereferences it at each use, so both the pointer and
// the module must still be there when a giro is prepared or written.
TGiroRitenutaComponent::TGiroRitenutaComponent(TDataModuleContabF** moduloContabile, QObject* owner)
    : QObject(owner), ModuloContabile(moduloContabile)
{
}

TGiroRitenutaComponent::~TGiroRitenutaComponent() = default;

// The date goes to two places. DataVersamento feeds the next PreparaGiro, while the copy in PNota
// corrects a registration already prepared, which lets the single command change the date after
// its confirmation dialog without preparing again.
void TGiroRitenutaComponent::ImpostaDataVersamento(const QDate& data)
{
    DataVersamento = data;
    Registrazione.PNota.DataRegistrazione = data;
}

// Writes nothing to the database. Registrazione is touched only after the last check has passed,
// so a row that is refused leaves the previous content in place; a caller must not go on to
// ScriviGiro after an exception from here.
void TGiroRitenutaComponent::PreparaGiro()
{
    TDataModuleContabF& modulo = **ModuloContabile;
    TTabXForm* ctx = modulo.Contesto();
    // The statement is created on the first call and then kept. A massive run comes through here
    // twice for a good row, and each time only the ID parameter changes.
    if (!lettura_) {
        lettura_ = std::make_unique<plat::Statement>(&ctx->IBDatabase1, &ctx->IBTransaction1);
        lettura_->setSql(QString::fromLatin1(kLetturaGiro));
    }
    plat::Statement& s = *lettura_;
    QDate dataFattura;
    QString numeroFattura, fornitore, fornitoCodice, conto, contropartita, causaleRitenuta, cauRitaCodice, causaleGiro,
        pcontiConto, pcontiContropartita;
    double importo = 0;
    bool trovata = false;
    ctx->IBTransaction1.startIfNeeded();
    try {
        s.clearParams();
        s.setParam(QStringLiteral("ID"), IdFattRa);
        s.execQuery();
        // The joins are LEFT joins, so the FATTRA row is returned even when its supplier, causal
        // or accounts do not exist. An empty joined code is what tells the checks below that the
        // lookup found nothing.
        if (!s.eof()) {
            trovata = true;
            auto t = [&s](const char* c) { return s.fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
            dataFattura = s.fieldByName(QStringLiteral("DATAFATTURA")).asDate();
            numeroFattura = t("NUMEROFATTURA");
            importo = s.fieldByName(QStringLiteral("IMPORTORITENUTA")).asFloat();
            fornitore = t("FORNITORE");
            fornitoCodice = t("FORNITO_CODICE");
            // The two accounts are kept as stored, blanks included, because they are copied
            // unchanged into the movements; the checks for a missing account trim a temporary copy
            // instead.
            conto = s.fieldByName(QStringLiteral("CONTO")).asString();
            contropartita = s.fieldByName(QStringLiteral("CONTROPARTITAABITUALE")).asString();
            causaleRitenuta = t("CAUSALERITENUTA");
            cauRitaCodice = t("CAURITA_CODICE");
            causaleGiro = t("CAUSALEGIRORITENUTA");
            pcontiConto = t("PCONTI_CONTO");
            pcontiContropartita = t("PCONTI_CONTROPARTITA");
        }
        // Closed on success as well as on failure, before any check can throw, because the same
        // statement is executed again for the next row.
        s.close();
    } catch (const std::exception& e) {
        s.close();
        throw ErroreContabilita(testoDi(e));
    }

    const QString ilFornitore = QStringLiteral("Il fornitore ") + q(fornitore);
    // The checks follow the chain of the joins, so the first broken link is the one reported. If
    // the supplier names a causal that CAURITA lacks, the giro causal is empty too, but the
    // message speaks of the uncoded causal, which is the real cause.
    if (!trovata) throw ErroreContabilita(QStringLiteral("Record ID %1 non trovato in archivio").arg(IdFattRa));
    if (fornitoCodice.isEmpty()) throw ErroreContabilita(ilFornitore + QStringLiteral(" non è codificato"));
    if (causaleRitenuta.isEmpty())
        throw ErroreContabilita(ilFornitore + QStringLiteral(" non ha una causale ritenuta impostata"));
    if (cauRitaCodice.isEmpty())
        throw ErroreContabilita(ilFornitore + QStringLiteral(" ha una causale ritenuta ") + q(causaleRitenuta) +
                                QStringLiteral(" che non è codificata"));
    if (causaleGiro.isEmpty())
        throw ErroreContabilita(ilFornitore + QStringLiteral(" ha la causale ritenuta ") + q(causaleRitenuta) +
                                QStringLiteral(" che non ha una causale contabile per il giro"));
    TCausale causale;
    // A causal is read once for the rows of one component.
    bool decodificata = false;
    // Only a successful decoding is stored. An unknown code is looked up again for the next row
    // that uses it, while a known one keeps the values first read for the life of the component.
    if (const auto nota = causali_.find(causaleGiro); nota != causali_.end()) {
        causale = nota->second;
        decodificata = true;
    } else if (modulo.DecodificaCausale(causaleGiro, causale)) {
        causali_.emplace(causaleGiro, causale);
        decodificata = true;
    }
    if (!decodificata)
        throw ErroreContabilita(ilFornitore + QStringLiteral(" ha la causale ritenuta ") + q(causaleRitenuta) +
                                QStringLiteral(" con la causale contabile per il giro ") + q(causaleGiro) +
                                QStringLiteral(" che non è codificata"));
    // The accounts are required only where the movements built below will use them: the supplier's
    // account when the causal works on suppliers, the counterpart only when MovimentaCPartita is
    // also 1. The two conditions must stay in step with the ones that add the movements.
    if (causale.CliFor == cfFornitore) {
        if (conto.trimmed().isEmpty()) throw ErroreContabilita(ilFornitore + QStringLiteral(" non ha un conto impostato"));
        if (pcontiConto.isEmpty())
            throw ErroreContabilita(ilFornitore + QStringLiteral(" ha il conto ") + q(conto) +
                                    QStringLiteral(" che non è codificato"));
        if (causale.MovimentaCPartita == 1) {
            if (contropartita.trimmed().isEmpty())
                throw ErroreContabilita(ilFornitore + QStringLiteral(" non ha una contropartia impostata"));
            if (pcontiContropartita.isEmpty())
                throw ErroreContabilita(ilFornitore + QStringLiteral(" ha la contropartita ") + q(contropartita) +
                                        QStringLiteral(" che non è codificata"));
        }
    }

    TPNota& p = Registrazione.PNota;
    TDataModuleContabF::ResetPNota(p);
    // Registrazione is reused from row to row; without this the movements of the previous giro
    // would be written again together with the new ones.
    Registrazione.Movimenti.clear();
    // Set after the reset, from the copy held in DataVersamento, so the date has to be given
    // before this method is called.
    p.DataRegistrazione = DataVersamento;
    p.Causale = causale.Codice;
    p.DataDocumento = dataFattura;
    p.NDocumento = numeroFattura;
    p.Importo = importo;
    p.TipoRegistroIva = causale.TipoRegistroIva;
    p.NRegistroIva = causale.NRegistroIva;
    TMovimenti& m = Registrazione.Movimenti;
    if (causale.CliFor == cfFornitore) {
        p.CodiceFornitore = fornitore;
        TDataModuleContabF::AggiungiMovimento(m);
        m.back().Conto = conto;
        m.back().DareAvere = causale.DaCliFor;
        m.back().ImportoTotale = importo;
        if (causale.MovimentaCPartita == 1) {
            TDataModuleContabF::AggiungiMovimento(m);
            m.back().Conto = contropartita;
            // The counterpart takes the opposite side for the same amount, so the pair balances.
            // With DaCliFor "D" and an amount of 100, the supplier line is D 100 and this one A
            // 100; any value other than "D" gives "D" here.
            m.back().DareAvere = causale.DaCliFor == QLatin1String("D") ? QStringLiteral("A") : QStringLiteral("D");
            m.back().ImportoTotale = importo;
        }
    }
    // Runs for every causal. When the causal does not work on suppliers no line has been added
    // yet, and the movements can come only from this call. The withheld amount is passed for all
    // three amounts.
    TDataModuleContabF::AggiungiMovimentiCausale(m, causale, importo, importo, importo);
}

// The writer and the statement that links the row are created together on first use and share one
// transaction, which is what allows the registration and its link to be committed or undone as
// one.
TScriviDBRegistrazione& TGiroRitenutaComponent::scrittore()
{
    if (!scrittore_) {
        TTabXForm* ctx = (*ModuloContabile)->Contesto();
        plat::Transaction& tr = ctx->IBTransaction1;
        scrittore_ = std::make_unique<TScriviDBRegistrazione>(ModuloContabile, tr);
        aggiornamento_ = std::make_unique<plat::Statement>(&ctx->IBDatabase1, &tr);
        aggiornamento_->setSql(QString::fromLatin1(kCollegamentoGiro));
    }
    return *scrittore_;
}

// Must precede the first ScriviGiro of a run whose giros are to be committed together; the single
// command does without it.
void TGiroRitenutaComponent::IniziaGiri()
{
    scrittore().IniziaLotto();
}

// If no writer was ever created, nothing was written and there is nothing to confirm.
void TGiroRitenutaComponent::ConfermaGiri()
{
    if (scrittore_) scrittore_->ConfermaLotto();
}

// Saves Registrazione as PreparaGiro left it. IdFattRa is read again while the link is written, so
// it must still name the row that was prepared. Any failure of the write leaves as
// ErroreContabilita, with a heading that tells a failed link from a failed registration.
void TGiroRitenutaComponent::ScriviGiro()
{
    // Called for its effect: both scrittore_ and aggiornamento_ must exist before they are used
    // below.
    scrittore();
    // The link runs inside the writer's commit: a failure of either leaves
    // neither. The keys the writer assigned are given back on failure, so
    // that a later attempt takes new ones.
    QString erroreCollegamento;
    // The callback holds a reference to a local of this call, so it is good only while the call
    // runs; each call installs a new one before writing.
    scrittore_->PrimaDellaConferma = [this, &erroreCollegamento](const TRegistrazione& r, plat::Transaction&) {
        plat::Statement& u = *aggiornamento_;
        try {
            u.clearParams();
            u.setParam(QStringLiteral("GIRORITENUTA"), r.PNota.CodiceInterno);
            u.setParam(QStringLiteral("ID"), IdFattRa);
            u.execQuery();
            const qint64 righe = u.rowsAffected();
            u.close();
            // The update matches no row if the record was deleted, or linked by someone else,
            // after PreparaGiro read it. Counting that as an error keeps a second registration
            // from being stored for the same withholding.
            if (righe != 1)
                erroreCollegamento = QStringLiteral("La ritenuta d'acconto ID %1 è stata eliminata o ha già una "
                                                    "registrazione di giro")
                                         .arg(IdFattRa);
        } catch (const std::exception& e) {
            u.close();
            erroreCollegamento = testoDi(e);
        }
        // Throwing is what stops the writer from committing. The text also stays in
        // erroreCollegamento, so the outer handler recognises a link failure whatever exception
        // the writer passes on.
        if (!erroreCollegamento.isEmpty()) throw ErroreContabilita(erroreCollegamento);
    };
    const qint32 numero = Registrazione.PNota.NRegistrazione, codice = Registrazione.PNota.CodiceInterno;
    try {
        scrittore_->ScriviRegistrazione(Registrazione);
    } catch (const std::exception& e) {
        Registrazione.PNota.NRegistrazione = numero;
        Registrazione.PNota.CodiceInterno = codice;
        if (!erroreCollegamento.isEmpty())
            throw ErroreContabilita(
                QStringLiteral("Errore interno durante il salvataggio delle modifiche nella ritenuta d'acconto:\r\n") +
                erroreCollegamento);
        throw ErroreContabilita(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r\n") +
                                testoDi(e));
    }
}

// ---------------------------------------------------------------- single giro

namespace {

// Asks the code of the registration that replaces a lost one: its number,
// or null when none is given.
QVariant chiediCodiceGiro(QWidget* owner)
{
    // Cancelling and answering with blanks both return null. " 125 " is trimmed and gives 125,
    // whereas "12a" brings a warning and a new question, which starts empty because valore belongs
    // to the single turn of the loop.
    for (;;) {
        QString valore;
        if (!InputQuery(QStringLiteral("Inserimento valore"),
                        QStringLiteral("Il codice registrazione memorizzato non esiste. Se la registrazione ha un altro "
                                       "codice ed è noto inserirlo ora. Altrimenti il valore verrà resettato"),
                        valore, owner))
            return {};
        valore = valore.trimmed();
        if (valore.isEmpty()) return {};
        bool ok = false;
        const qint32 codice = valore.toInt(&ok);
        if (ok) return codice;
        Avviso(QStringLiteral("Inserire un valore numerico"));
    }
}

// Unlike the link written with a new giro, this update has no condition on GIRORITENUTA, since its
// purpose is to replace a value already there. A null codice clears the reference.
void aggiornaRiferimentoGiro(TTabXForm* ctx, qint64 id, const QVariant& codice)
{
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement u(&ctx->IBDatabase1, &tr);
        u.setSql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = :GIRORITENUTA WHERE ID = :ID"));
        u.setParam(QStringLiteral("GIRORITENUTA"), codice);
        u.setParam(QStringLiteral("ID"), id);
        u.execQuery();
        u.close();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // The failure may have come before a transaction was open, hence the test. If the rollback
        // fails too, the transaction is ended by force, and the error reported is still the first
        // one.
        if (tr.inTransaction()) {
            try {
                tr.rollbackRetaining();
            } catch (...) {
                tr.forceEnd();
            }
        }
        throw ErroreContabilita(testoDi(e));
    }
}

} // namespace

// Takes one of two paths. A row that already has a giro opens its registration, or repairs the
// reference if that registration is gone; a row without one is prepared, confirmed with its date,
// and written.
void GiroRitenutaSingola(TFattRaForm& f)
{
    plat::Query& qr = f.QueryFattRa;
    if (!qr.active() || qr.isEmpty()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    TDataModuleContabF& modulo = **f.ModuloContabile;
    const QString id = f.IdRigaCorrente();
    if (!modulo.CheckLockFattRa(id, true)) {
        Avviso(kTestoInUsoFattRa);
        return;
    }
    modulo.CheckLockFattRa(id, false);
    f.RiapriSu(id);
    // If the row has dropped out of the list after the reload, the current row is a different one,
    // and everything below would act on the wrong record.
    if (f.IdRigaCorrente() != id) {
        Avviso(kTestoInUsoFattRa);
        return;
    }
    const qint64 chiave = id.toLongLong();
    TTabXForm* ctx = modulo.Contesto();
    const plat::Field giro = qr.fieldByName(QStringLiteral("GIRORITENUTA"));
    if (!giro.isNull()) {
        const QString codice = giro.asString();
        QString righe;
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT COUNT(*) AS N FROM PNOTA WHERE CODICEINTERNO = :C"),
                  {{QStringLiteral("C"), giro.asInt64()}},
                  [&righe](const plat::Statement& s) { righe = TestoCampo(s, "N"); });
        // A count of 0 and a text that was never filled both convert to 0, and so lead to the
        // repair of the reference.
        if (righe.toInt() > 0) {
            TPartitaForm partita(&f, f.ModuloContabile);
            partita.ImpostaRicercaRegistrazioneSingola(codice);
            partita.showModal();
            return;
        }
        // With a null answer GIRORITENUTA is emptied, and the next use of the command treats the
        // row as one still waiting for its giro.
        const QVariant nuovo = chiediCodiceGiro(&f);
        try {
            aggiornaRiferimentoGiro(ctx, chiave, nuovo);
        } catch (const ErroreContabilita& e) {
            Errore(QStringLiteral("Errore interno durante l'aggiornamento del riferimento giro ritenuta:\r") + e.testo());
            return;
        }
        f.RiapriSu(id);
        return;
    }

    TGiroRitenutaComponent giroRit(f.ModuloContabile);
    giroRit.IdFattRa = qint32(chiave);
    giroRit.ImpostaDataVersamento(qr.fieldByName(QStringLiteral("DATASCADENZAVERS")).asDate());
    try {
        // Prepared before the date is asked, so that a row that cannot be turned is refused before
        // the user has anything to confirm.
        giroRit.PreparaGiro();
    } catch (const std::exception& e) {
        Avviso(kNonConsentita + testoDi(e));
        return;
    }
    TConfGiroRitAccForm conferma(&f, giroRit.DataVersamento);
    if (!conferma.exec()) return;
    giroRit.ImpostaDataVersamento(conferma.DataVersamento());
    try {
        giroRit.ScriviGiro();
    } catch (const std::exception& e) {
        Avviso(QStringLiteral("Operazione fallita\r\n") + testoDi(e));
        return;
    }
    f.RiapriSu(id);
    Informazione(QStringLiteral("Giro effettuato"));
}

// ---------------------------------------------------------------- massive giro

namespace {

// A listed row still waiting for its giro.
struct RigaDaGirare {
    qint32 Id;
    // Copied as text while the list is scanned, for use in the error messages only.
    QString Numero, Data;
};

// Frees the overlay and gives the register back its controls and a fresh
// list, however the command ends.
struct FineGiroMassivo {
    TFattRaForm& f;
    std::unique_ptr<TFrameDialog> attesa;
    // Becomes true only once the controls have really been disabled, so that an earlier exit does
    // not enable them without a matching disable.
    bool disabilitati = false;
    ~FineGiroMassivo()
    {
        attesa.reset();
        if (disabilitati) f.QueryFattRa.enableControls();
        f.AggiornaVisualizzazione();  // reports its own failures
    }
};

} // namespace

// Works in two passes. The first prepares each waiting row only to see whether it is accepted, and
// a single refusal blocks the whole run with nothing written; the second prepares each row again
// and writes it.
void GiroRitenutaMassiva(TFattRaForm& f)
{
    // A filter still being typed is applied first, and the list is read
    // afresh: the giro works on the rows the register lists for it now.
    f.TimerFiltro.stop();
    f.AggiornaVisualizzazione();
    const QString filtro = f.FrameFattRaEdit1->EditFiltroDataScadVers->text().trimmed();
    if (filtro.isEmpty()) {
        Avviso(kNonConsentita + QStringLiteral("Impostare una data scad. vers. di filtro"));
        return;
    }
    // The filter date is more than a selection here: it becomes the registration date of all the
    // giros of the run, so it must convert to a valid date.
    const QDate data = DataDaTesto(filtro);
    if (!data.isValid()) {
        Avviso(kNonConsentita + QStringLiteral("Data scad. vers. di filtro impostata non valida"));
        return;
    }
    plat::Query& qr = f.QueryFattRa;
    if (!qr.active() || qr.isEmpty()) {
        Avviso(kNonConsentita + QStringLiteral("Il filtro impostato non individua nessun record"));
        return;
    }

    // Declared before the component and the memo, so it is destroyed after them: every return from
    // here on ends with the controls restored and the list reloaded.
    FineGiroMassivo fine{f, {}, false};
    TGiroRitenutaComponent giroRit(f.ModuloContabile);
    giroRit.ImpostaDataVersamento(data);
    TMemoDlgForm memo(&f);
    QWidget* pagina = f.NotebookFattRa->currentWidget();
    fine.attesa.reset(CreaFrameDialog(pagina, QStringLiteral("Verifica dati"), false));
    // The check loop does not go back to the event loop, so the overlay gets its chance to be
    // painted here.
    QCoreApplication::processEvents();
    qr.disableControls();
    fine.disabilitati = true;

    std::vector<RigaDaGirare> daGirare;
    QStringList segnalazioni;
    qr.first();
    while (!qr.eof()) {
        // Rows that already have a giro are passed over without a message, so the filter may list
        // both kinds.
        if (qr.fieldByName(QStringLiteral("GIRORITENUTA")).isNull()) {
            RigaDaGirare r{qr.fieldByName(QStringLiteral("ID")).asInteger(),
                           qr.fieldByName(QStringLiteral("NUMEROFATTURA")).asString(),
                           qr.fieldByName(QStringLiteral("DATAFATTURA")).asString()};
            giroRit.IdFattRa = r.Id;
            try {
                // Only the outcome counts in this pass; the registration it builds is overwritten
                // by the next one.
                giroRit.PreparaGiro();
                daGirare.push_back(r);
            } catch (const std::exception& e) {
                // Both values go through one arg call, so a "%2" inside an invoice number is not
                // taken for a placeholder. The empty string appended after each message leaves a
                // blank line between entries.
                segnalazioni << QStringLiteral("- Rit. acc. n° %1 del %2: ").arg(r.Numero, r.Data) + testoDi(e)
                             << QString();
            }
        }
        qr.next();
    }
    // Removed before the memo or the question is shown, as the check is over by then.
    fine.attesa.reset();

    if (!segnalazioni.isEmpty()) {
        memo.LabelTitolo->setText(QStringLiteral("Rilevate segnalazioni bloccanti - Operazione non consentita"));
        memo.MemoTesto->setPlainText(segnalazioni.join(QLatin1Char('\n')));
        memo.showModal();
        return;
    }
    if (daGirare.empty()) {
        Avviso(kNonConsentita + QStringLiteral("Nessuna ritenuta da contabilizzare"));
        return;
    }
    if (!Conferma(QStringLiteral("Effettuare il giro per le %1 ritenute individuate?").arg(daGirare.size())))
        return;

    fine.attesa.reset(CreaFrameDialog(pagina, QStringLiteral("Elaborazione"), true));
    QProgressBar* barra = fine.attesa->BarraProgresso;
    barra->setRange(0, int(daGirare.size()));
    barra->setValue(0);
    // The giros of the run are committed together at its end; a giro that
    // fails is taken back alone and stops the run, the earlier ones are
    // committed.
    QString interruzione;
    try {
        giroRit.IniziaGiri();
    } catch (const std::exception& e) {
        fine.attesa.reset();
        Errore(QStringLiteral("Operazione interrotta\r\n") + testoDi(e));
        return;
    }
    QElapsedTimer aggiornamento;
    aggiornamento.start();
    int fatte = 0;
    for (const RigaDaGirare& r : daGirare) {
        ++fatte;
        // The bar is refreshed at most about every 50 ms, plus once at the last row so that it
        // reaches the end. With rows taking 10 ms each, that is roughly one refresh every five
        // rows. The count rises before the row is processed, so it shows rows started.
        if (aggiornamento.elapsed() >= 50 || fatte == int(daGirare.size())) {
            barra->setValue(fatte);
            QCoreApplication::processEvents();
            aggiornamento.restart();
        }
        giroRit.IdFattRa = r.Id;
        try {
            // Prepared again because Registrazione holds one row at a time and, after the check
            // pass, contains the last one accepted. A row that changed since then can still be
            // refused here.
            giroRit.PreparaGiro();
            giroRit.ScriviGiro();
        } catch (const std::exception& e) {
            interruzione = QStringLiteral("Rit. acc. n° ") + r.Numero + QStringLiteral(" del ") + r.Data +
                           QStringLiteral(": ") + testoDi(e);
            // Leaves the loop but not the function, so that ConfermaGiri below still commits what
            // was done. If the fourth of ten rows fails, three giros are stored and seven rows
            // keep waiting.
            break;
        }
    }
    try {
        giroRit.ConfermaGiri();
    } catch (const std::exception& e) {
        // A failure of the final commit takes the place of any message about a single row, because
        // in this case the earlier giros are lost as well.
        fine.attesa.reset();
        Errore(QStringLiteral("Operazione interrotta: nessun giro è stato memorizzato\r\n") + testoDi(e));
        return;
    }
    fine.attesa.reset();
    if (!interruzione.isEmpty()) {
        Errore(QStringLiteral("Operazione interrotta\r\n") + interruzione);
        return;
    }
    Informazione(QStringLiteral("Elaborazione completata"));
}

// Gives the register its two commands as callbacks. The lambdas capture nothing and work on the
// form passed at the time of the call, so they do not depend on the lifetime of the registro
// argument.
void CollegaGiroRitenuta(TFattRaForm& registro)
{
    registro.GiroRitenuta = [](TFattRaForm& f) { GiroRitenutaSingola(f); };
    registro.GiroRitenutaMassivo = [](TFattRaForm& f) { GiroRitenutaMassiva(f); };
}

} // namespace warf
