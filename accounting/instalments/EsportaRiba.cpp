/*
 * Takes the selected instalment query through to a bank-receipt file and clears up the working
 * session afterwards. EsportaRiba copies the query's instalments into EDITASCA under a new session
 * number, reads the keys of the bills once, and hands that same list to the checks and to the file
 * window, so its order is the order in which the bills are reported and passed to the record
 * builder. The helper functions read the session through short look-up transactions. For a live
 * query the header and the instalments are locked before the window opens, and the marks it sets
 * reach the live instalments through the final merge.
 */
#include "accounting/instalments/EsportaRiba.h"

#include <QHash>
#include <memory>

#include "accounting/instalments/ExpRibaForm.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/SegnalazioniScadForm.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/util/Avviso.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

const ParametriSql& nessuno()
{
    static const ParametriSql p;
    return p;
}

QString testo(const plat::Statement& s, const char* nome) { return s.fieldByName(QLatin1String(nome)).asString(); }

// Runs the select on a look-up transaction and hands each row to `riga`.
template <class F>
void perOgniRiga(plat::Database& db, const QString& sql, const ParametriSql& parametri, F&& riga)
{
    // The transaction belongs to this one select, so rows written earlier by the session code must
    // already be committed to be seen here. The same statement moves on after each call, so `riga`
    // has to copy what it needs from the current row rather than keep the statement.
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s, sql, parametri);
    s.execQuery();
    for (; !s.eof(); s.next()) riga(s);
    s.close();
}

// Must be called inside a catch block: it takes the text from the exception being handled, and
// outside a handler there is none. `operazione` carries its own Italian article, as in
// "l'aggiornamento delle scadenze", because it follows "durante" directly.
QString errore(const QString& operazione)
{
    return QStringLiteral("Errore interno durante ") + operazione + QStringLiteral(":\r") +
           plat::exceptionText(std::current_exception());
}

} // namespace

ArrayOfInteger EffettiSessioneRiba(TTabXForm& ctx, qint64 sessione)
{
    ArrayOfInteger r;
    // A row belongs to no group when CODICEINTRAGGRUPP is null, zero or negative: null, 0 and -5
    // are kept, 12 is left out. CODICEINTERNO breaks ties between equal NRIGA values, which keeps
    // the order the same from one run to the next.
    perOgniRiga(ctx.IBDatabase1,
                QStringLiteral("SELECT CODICEINTERNO FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE AND "
                               "COALESCE(CODICEINTRAGGRUPP, 0) <= 0 ORDER BY NRIGA, CODICEINTERNO"),
                {{QStringLiteral("SESSIONE"), sessione}},
                [&r](const plat::Statement& s) { r.append(qint32(s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64())); });
    return r;
}

QList<TEffettoRiba> LeggiEffettiRiba(TTabXForm& ctx, qint64 sessione, const ArrayOfInteger& effetti)
{
    // The debtor: the alternative payer only when the company uses them.
    const bool alternativo = ctx.ValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), false) == QLatin1String("1");
    // A blank alternative payer counts as none: three spaces are trimmed to an empty text, NULLIF
    // turns that into null, and COALESCE falls back to CODICEPERSONA. The expression becomes the
    // join key below, so name, fiscal codes and address all come from the same debtor.
    const QString debitore = alternativo
                                 ? QStringLiteral("COALESCE(NULLIF(TRIM(E.CODICEPERSONAALTERNATIVO), ''), E.CODICEPERSONA)")
                                 : QStringLiteral("E.CODICEPERSONA");
    // The select reads every row of the session, absorbed ones included, and the hash lets the
    // caller's key list decide which are returned and in what order. This takes one query instead
    // of one for each bill.
    QHash<qint32, TEffettoRiba> letti;
    letti.reserve(effetti.size());
    // The left join keeps a bill whose debtor is not in CLIENTI; its master data then come from
    // null columns instead of the bill vanishing from the file. The lambda reads by index, so
    // adding or moving a column in the select list means renumbering the reads below it.
    perOgniRiga(
        ctx.IBDatabase1,
        QStringLiteral("SELECT E.CODICEINTERNO, E.DATASCADENZA, E.IMPORTORATA, E.CODICEBANCAABI, E.CODICESPORTELLOCAB, "
                       "E.NCONTOCORRENTE, E.DESCRIZIONEBANCA, E.NUMERODOCUMENTO, E.DATADOCUMENTO, E.NOTE, C.RAGSOC, C.PI, "
                       "C.PIESTERA, C.CF, C.INDIRIZZO, C.CAP, C.CITTA, C.PROVINCIA FROM EDITASCA E "
                       "LEFT JOIN CLIENTI C ON C.CODICE = ") +
            debitore + QStringLiteral(" WHERE E.CODICESESSIONE = :SESSIONE"),
        {{QStringLiteral("SESSIONE"), sessione}}, [&letti](const plat::Statement& s) {
            // By position, in the order of the select list.
            const auto t = [&s](int i) { return s.field(i).asString(); };
            TEffettoRiba e;
            e.DataScadenza = s.field(1).asDate();
            e.Importo = s.field(2).asFloat();
            e.ABI = t(3).trimmed();
            e.CAB = t(4).trimmed();
            e.NContoCorrente = t(5);
            e.DescrizioneBanca = t(6);
            e.NumeroDocumento = t(7);
            e.DataDocumento = s.field(8).asDate();
            e.Note = t(9);
            e.RagSoc = t(10);
            e.PI = t(11);
            e.PIEstera = t(12);
            e.CF = t(13);
            e.Indirizzo = t(14);
            e.Cap = t(15);
            e.Citta = t(16);
            e.Provincia = t(17);
            letti.insert(qint32(s.field(0).asInt64()), e);
        });
    QList<TEffettoRiba> r;
    r.reserve(effetti.size());
    // With keys 7, 3, 9 and rows only for 3 and 7, the result is 7 then 3: the key order wins over
    // the row order, and 9 is dropped without an error. The result can therefore be shorter than
    // `effetti`.
    for (qint32 chiave : effetti) {
        const auto it = letti.constFind(chiave);
        if (it != letti.constEnd()) r.append(*it);
    }
    return r;
}

void CheckNoteCreditoRiba(TTabXForm& ctx, qint64 sessione, const ArrayOfInteger& effetti,
                          ArrayOfSegnalazioniScad& segnalazioni)
{
    // Collects all credit notes of the session first, then reports just those among `effetti`, in
    // that order. A credit note absorbed by a group is thus not reported, since its key is not in
    // the list.
    QHash<qint32, TSegnalazioniScad> note;
    perOgniRiga(ctx.IBDatabase1,
                QStringLiteral("SELECT CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, NUMERORATA, CODICEPERSONA FROM "
                               "EDITASCA WHERE CODICESESSIONE = :SESSIONE AND TIPODOC = 1"),
                {{QStringLiteral("SESSIONE"), sessione}}, [&note](const plat::Statement& s) {
                    TSegnalazioniScad x;
                    x.DataDocumento = s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
                    x.NumeroDocumento = testo(s, "NUMERODOCUMENTO");
                    x.NumeroRata = qint32(s.fieldByName(QStringLiteral("NUMERORATA")).asInt64());
                    x.CodicePersona = testo(s, "CODICEPERSONA");
                    x.Messaggio = QStringLiteral("Scadenza di nota di credito: non presentabile come Ri.Ba.");
                    x.Bloccante = true;
                    note.insert(qint32(s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64()), x);
                });
    for (qint32 chiave : effetti)
        if (note.contains(chiave)) segnalazioni.append(note.value(chiave));
}

bool ControlliEsportazioneRiba(TDataModuleScadPagF** modulo, qint32 nsBanca, qint64 sessione,
                               const ArrayOfInteger& effetti, QWidget* owner)
{
    TDataModuleScadPagF& dm = **modulo;
    ArrayOfSegnalazioniScad segnalazioni;
    // An EAvviso is a condition to tell the user, so it ends the checks with a message and false.
    // Other exceptions pass through; during an export they reach the handler in EsportaRiba, which
    // reports them and still cleans up.
    try {
        dm.CheckRiBa(nsBanca, qint32(sessione), effetti, segnalazioni);
    } catch (const EAvviso& e) {
        Avviso(e.text());
        return false;
    }
    // Appends to the findings CheckRiBa has already collected, so both kinds appear in a single
    // list and count together when the buttons are chosen.
    CheckNoteCreditoRiba(*dm.Contesto(), sessione, effetti, segnalazioni);
    if (!segnalazioni.isEmpty()) {
        bool bloccante = false;
        // One blocking finding is enough to stop the export: three warnings and one credit note
        // give the "Chiudi" only window.
        for (const TSegnalazioniScad& s : segnalazioni) bloccante = bloccante || s.Bloccante;
        TSegnalazioniScadForm f(owner, modulo);
        f.SettaTitoloFinestra(QStringLiteral("Errori ABI - CAB"));
        f.SettaTitoloGriglia(QStringLiteral("Situazione Errori presenti in ABI e CAB delle Riba selezionate"));
        f.CaricaSegnalazioni(segnalazioni);
        if (bloccante) {
            f.MostraPulsanti(TPulsantiSegnalazioni::Chiudi);
            f.SettaMessaggio(TTipoMessaggioSegnalazioni::Bloccante,
                             QStringLiteral("È stato rilevato almeno un errore BLOCCANTE, pertanto non è possibile "
                                            "continuare con l'esportazione. Correggere gli errori riscontrati e "
                                            "rieseguire l'operazione"));
        } else {
            f.MostraPulsanti(TPulsantiSegnalazioni::OkCancel);
            f.SettaMessaggio(TTipoMessaggioSegnalazioni::Avviso,
                             QStringLiteral("È stato rilevato almeno un AVVISO di errore. Sono presenti degli errori "
                                            "che possono essere corretti aggiungendo uno zero a sinistra del codice "
                                            "ABI.\rPremere OK per effettuare la correzione in maniera automatica\r"
                                            "Premere Cancel per effettuare la correzione a mano"));
        }
        // The records write every ABI with its leading zeros.
        if (f.showModal() != plat::mrOk || bloccante) return false;
    }
    MostraErroriBanche(modulo, sessione, effetti, owner);
    return true;
}

// Purely informative: the result of the window is ignored and nothing is returned, so differences
// in the bank data never stop the caller.
void MostraErroriBanche(TDataModuleScadPagF** modulo, qint64 sessione, const ArrayOfInteger& effetti, QWidget* owner)
{
    ArrayOfSegnalazioniScad differenze;
    (*modulo)->CheckDiscrepanzeDatiBancari(qint32(sessione), effetti, differenze);
    if (differenze.isEmpty()) return;
    TSegnalazioniScadForm f(owner, modulo);
    f.SettaTitoloFinestra(QStringLiteral("Errori banche"));
    f.SettaTitoloGriglia(QStringLiteral("Elenco discrepanze dati banche anagrafica cliente/scadenze"));
    f.CaricaSegnalazioni(differenze);
    f.MostraPulsanti(TPulsantiSegnalazioni::Chiudi);
    f.showModal();
}

void EsportaRiba(TIntScadForm& form)
{
    // The checks down to the bank look-up run before any lock or session exists, which is why they
    // can return directly with nothing to undo.
    if (form.TipoScadenze != 0) {
        Avviso(QStringLiteral("Funzione non disponibile per le scadenze fornitori"));
        return;
    }
    if (!form.TestataSelezionata()) {
        Avviso(QStringLiteral("Nessuna interrogazione selezionata"));
        return;
    }
    TDataModuleScadPagF& dm = *form.ModuloScadenze;
    const qint32 nsBanca = qint32(form.IntScad_Query.fieldByName(QStringLiteral("CODICENSBANCA")).asInt64());
    if (nsBanca == 0) {
        Avviso(QStringLiteral("Attenzione: non è possibile effettuare l'esportazione senza indicare il codice ns. banca"));
        return;
    }
    TBanca banca;
    if (!dm.DecodificaBanca(nsBanca, banca)) {
        Avviso(QStringLiteral("Attenzione: ns. banca non codificata"));
        return;
    }
    const bool vivo = !form.ModoStorico;
    const QString testata = form.IntScad_Query.fieldByName(QStringLiteral("ID")).asString();
    TSessioneScadenze sessioni(dm, form.TipoScadenze);
    // Declared outside the lambda, so the progress window lives until the command ends and not
    // just until `esporta` returns.
    std::unique_ptr<TComunicazioneForm> comunicazione;
    // These three variables tell the clean-up how far the lambda got: zero means no session was
    // created, and the flags say whether the instalment locks were requested and whether the marks
    // are to be merged.
    qint64 sessione = 0;
    bool sessioneBloccata = false, daSalvare = false;

    // Every stop from here on ends below: locks released, marks merged,
    // the session's rows deleted.
    const auto esporta = [&] {
        if (vivo && !form.BloccaTestata(testata, true)) {
            Avviso(QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è "
                                  "stata eliminata"));
            return;
        }
        const TComposizione composizione = form.ComposizioneCorrente();
        if (form.EditaSca_ConteggioInterrogazione(true) == 0) {
            Avviso(form.ModoStorico
                       ? QStringLiteral("Non sono stati trovati dettagli per questa storicizzazione")
                       : QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente"));
            return;
        }
        if (!Conferma(QStringLiteral("Confermare generazione flusso presentazione RIBA in formato SETIF?"))) return;
        comunicazione = std::make_unique<TComunicazioneForm>(&form, QStringLiteral("Caricamento scadenze"), false);
        comunicazione->show();
        // Assigned before the first write, so a failure in either of the next two steps still
        // leaves a number for the final deletion. Clearing the new session first makes sure the
        // copy does not mix with rows already stored under that number.
        sessione = sessioni.NuovaSessione();
        try {
            sessioni.Azzera(sessione);
        } catch (const std::exception&) {
            Errore(errore(QStringLiteral("l'azzeramento della sessione di editazione scadenze")));
            return;
        }
        try {
            sessioni.Inizializza(sessione, composizione.Sql(), composizione.Parametri, form.ModoStorico);
        } catch (const std::exception&) {
            Errore(errore(QStringLiteral("l'inizializzazione della sessione di editazione scadenze")));
            return;
        }
        if (vivo) {
            // Set before the request, not after it, so that the release below also runs when the
            // request is refused or throws.
            sessioneBloccata = true;
            if (!dm.CheckLockEditaScaCli(QString::number(sessione), true)) {
                Avviso(QStringLiteral("Attenzione: una o più scadenze tra quelle selezionate è già in editazione da "
                                      "parte di un altro utente"));
                return;
            }
        }
        // Read once after the copy. The checks, the records and the marks all work on this list,
        // so they cannot disagree about which bills are exported.
        const ArrayOfInteger effetti = EffettiSessioneRiba(*form.Contesto(), sessione);
        if (!ControlliEsportazioneRiba(&form.ModuloScadenze, nsBanca, sessione, effetti, &form)) return;
        TExpRibaForm file(&form, &form.ModuloScadenze);
        // Historicised instalments are not merged back, so the mark is not offered for them; the
        // window also tests this hidden state before it writes any mark.
        file.CheckSegnaEmessa->setVisible(vivo);
        file.CaricaScadenze(sessione, banca, effetti);
        // Ok is returned only after the file has been written, so closing the window, or a failed
        // write followed by "Chiudi", leaves the live instalments as they were.
        if (file.showModal() == plat::mrOk && vivo && file.CheckSegnaEmessa->isChecked()) daSalvare = true;
    };
    try {
        esporta();
    } catch (const std::exception&) {
        Errore(errore(QStringLiteral("l'esportazione delle Ri.Ba.")));
    }

    if (vivo) {
        form.BloccaTestata(testata, false);
        if (sessioneBloccata) dm.CheckLockEditaScaCli(QString::number(sessione), false);
    }
    if (sessione != 0) {
        // The merge has to come before the deletion, because it works from the session's rows. It
        // has its own handler so that a failed merge is reported and the rows are still deleted.
        if (daSalvare) {
            try {
                sessioni.Salva(sessione);
            } catch (const std::exception&) {
                Errore(errore(QStringLiteral("l'aggiornamento delle scadenze")));
            }
        }
        try {
            sessioni.Azzera(sessione);
        } catch (const std::exception&) {
            Errore(errore(QStringLiteral("l'azzeramento della sessione di editazione scadenze")));
        }
    }
}

void CollegaEsportaRiba(TIntScadForm& form)
{
    // The form comes in as a parameter instead of being captured, so the stored command holds no
    // reference of its own.
    form.Esporta = [](TIntScadForm& f) { plat::runGuarded([&f] { EsportaRiba(f); }, &f); };
}

} // namespace warf
