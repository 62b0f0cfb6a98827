// The posting of an invoice to the ledger and the display of its
// registration: the module's own posting engine and journal, or the
// legacy accounting library ("ModoContabScad" other than "1"), whose
// journal this build cannot read (it counts as empty).
#include <QPushButton>

#include "accounting/contab/TipiContab.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/posting/ContFtConfForm.h"
#include "accounting/posting/ContabilizzazioneDoc.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/LibrerieFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Database errors carry their own text, so they are recognised first; the rest go to the
// accounting translator, which gets the exception whole.
QString testo(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return TestoErroreContabilita(e);
}

// Each entry goes on its own line under the title: two entries a and b give "title\r- a\r- b", and
// an empty list gives the title alone.
QString elenco(const QString& titolo, const QStringList& voci)
{
    QString t = titolo;
    for (const QString& v : voci) t += QStringLiteral("\r- ") + v;
    return t;
}

QString nonTrovata(const QString& codice)
{
    return QStringLiteral("Attenzione: la registrazione con codice interno ") + codice + QStringLiteral(" non è stata trovata");
}

} // namespace

// Asked by both ContabilizzaDocumento and MostraRegistrazione, so posting and display follow the
// same setting.
bool TFattureForm::contabilitaInterna() const
{
    return AccesoFattura(ModuloDocumenti()->ValoreTabX(QStringLiteral("ModoContabScad"), false));
}

// ---------------------------------------------------------------- "&Contab."

void TFattureForm::FrameFattureEdit1_1ButtonContabilizzaClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Informazione(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    TTabXForm* ctx = Contesto();
    IDDocumento = IdListaCorrente();
    // A local copy, because IDDocumento is a member that the calls below may move; the later steps
    // use this id.
    const QString id = IDDocumento;
    QString tipo, registrato;
    bool esiste = false;
    try {
        Transazione2.restart();
        // The flag is read from the table, not from the list, which may be older than another
        // user's posting or deletion. No row found means the invoice is gone.
        esiste = LeggiRiga(ctx->IBDatabase1,
                           QStringLiteral("SELECT TIPODOCUMENTO, REGISTRATO FROM ") + TabellaTestata +
                               QStringLiteral(" WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id.toLongLong()}}, [&](const plat::Statement& s) {
                               tipo = TestoCampo(s, "TIPODOCUMENTO");
                               registrato = TestoCampo(s, "REGISTRATO");
                           });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (!esiste) {
        Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
        return;
    }
    AggiornaLista(id);
    QString natura;
    try {
        // A type without a row in TIPIDOC leaves natura empty, which passes the TD08 check below.
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT FATTURANOTACREDITO FROM TIPIDOC WHERE TIPODOCUMENTO = :T"),
                  {{QStringLiteral("T"), tipo}}, [&](const plat::Statement& s) { natura = TestoCampo(s, "FATTURANOTACREDITO"); });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    if (natura == QLatin1String("TD08")) {
        Avviso(QStringLiteral("Attenzione: non è al momento implementata la contabilizzazione per le note di credito "
                              "semplificate TD08"));
        return;
    }
    // Empty and "0" both count as not posted; with another value the button offers to reset the
    // flag instead of posting again.
    if (!registrato.isEmpty() && registrato != QLatin1String("0")) {
        if (!AccesoFattura(ModuloDocumenti()->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true))) {
            Avviso(QStringLiteral("La fattura è settata come già contabilizzata"));
            return;
        }
        // LockFatture takes no id, so the member is set again to the invoice checked above, after
        // the list refresh.
        IDDocumento = id;
        const bool libera = LockFatture();
        // The lock only proves that nobody is editing the invoice.
        Transazione2.restart();
        // Tested only after the restart, so a refused lock leaves the transaction in the same
        // fresh state as a granted one.
        if (!libera) {
            Avviso(QStringLiteral("Attenzione: il documento corrente è in uso da parte di un'altro utente"));
            return;
        }
        if (!Conferma(QStringLiteral("Fattura già contabilizzata. Cambiare lo status in fattura non contabilizzata?"),
                      TPredefinito::No))
            return;
        try {
            TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
            // The flag and the link to the registration are cleared together, so no unposted
            // invoice keeps pointing at one. The statement changes the header row alone and does
            // not touch PNOTA.
            ambito.Esegui(QStringLiteral("UPDATE ") + TabellaTestata + QStringLiteral(" SET REGISTRATO = 0, IDPNOTA = NULL WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
            ambito.Conferma();
        } catch (const ErroreScrittura& e) {
            Errore(QStringLiteral("Errore interno durante l'aggiornamento della fattura:\r") + e.testo());
            return;
        }
        AggiornaLista(id);
        Informazione(QStringLiteral("Operazione completata"));
        return;
    }
    // The code is dropped here: posting from the button does not open the registration, unlike
    // contabilizzazioneAutomatica.
    QString codice;
    ContabilizzaDocumento(codice);
}

// Posts the list's current row, whatever IDDocumento held before, so a caller must position the
// list first. True means the posting went through; codice is filled only when the internal engine
// wrote a document registration. After a posting of the effects alone, or one by the library, the
// result can be true with codice still empty.
bool TFattureForm::ContabilizzaDocumento(QString& codice)
{
    codice.clear();
    if (ListaVuota()) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    IDDocumento = IdListaCorrente();
    const QString id = IDDocumento;
    if (!contabilitaInterna()) {
        const int utente = Contesto()->GetNumUser();
        // Kept in a named variable because the library receives a bare pointer into it, which must
        // stay valid for the whole call.
        const QByteArray testoId = id.toUtf8();
        const quint8 acquisto = Acquisto ? 1 : 0;
        using Fn = void (*)(int, quint8, const char*);
        // The cast to Fn is unchecked: its parameters (user number, one-byte purchase flag, C
        // string id) must match the library's function exactly.
        return ChiamaLibreriaFattura(
            QStringLiteral("VelmoPX.dll"), "ShowContabilizzaFatturaFormX",
            {QStringLiteral("Non trovato il file VelmoPX.dll"),
             QStringLiteral("Non trovata funzione ShowContabilizzaFatturaFormX nel file VelmoPX.dll"),
             QStringLiteral("Errore nell'accesso alla DLL esterna per per la contabilizzazione fattura\r\r"),
             QStringLiteral("Errore interno nella DLL esterna per la contabilizzazione fattura ")},
            [&](void* f) { reinterpret_cast<Fn>(f)(utente, acquisto, testoId.constData()); });
    }

    int modo = 0;
    bool escludiRate = false;
    {
        // The inner block destroys the dialog before the engine starts; the two choices are copied
        // out first.
        TContFtConfForm conferma(this, dm->SlotContesto, Acquisto);
        if (conferma.showModal() != plat::mrYes) return false;
        modo = conferma.TipoContabilizzazione();
        escludiRate = conferma.EscludiControlloTotaleRate();
    }
    bool riuscita = false;
    try {
        // The window keeps the engine's statements: the next posting from it
        // prepares them no more.
        TContabilizzazioneDoc motore(nullptr, dm->SlotContesto, this);
        // An unbalanced document registration is the user's to accept.
        motore.SquadraturaBloccante = false;
        // The sense is reversed: the dialog asks whether to exclude the check on the instalment
        // total, the engine whether to make it.
        motore.ControlloTotaleRate = !escludiRate;
        motore.ImpostaTipoDocumento(Acquisto ? TContabilizzazioneDoc::tfAcquisto : TContabilizzazioneDoc::tfVendita);
        motore.ImpostaTipoContabilizzazione(quint8(modo));
        QStringList errori, avvisi;
        TInfoAnteprima info;
        // Preparation comes before both writes, and its findings decide: one error ends the
        // posting, warnings leave the choice to the user. Up to that point neither write method
        // has been called.
        motore.PreparaRegistrazioni(id, errori, avvisi, info);
        if (!errori.isEmpty()) {
            Errore(elenco(QStringLiteral("Impossibile contabilizzare il documento corrente per i seguenti motivi:"), errori));
            return false;
        }
        if (!avvisi.isEmpty() &&
            plat::messageDlg(elenco(QStringLiteral("Avvisi:"), avvisi) +
                                 QStringLiteral("\r\rProcedere lo stesso con la contabilizzazione?"),
                             plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
            return false;
        // Held apart from codice until the chosen writes have succeeded. If the effects fail after
        // the document, codice stays empty although a number was already assigned here.
        QString scritto;
        // The combined mode passes this test and the one for the effects, document first; the two
        // single modes pass one each.
        if (modo == TContabilizzazioneDoc::tcDocumentiEdEffetti || modo == TContabilizzazioneDoc::tcSoloDocumenti) {
            // A refusal by return value is turned into an exception, so it shares the list refresh
            // and the message of the catch below.
            if (!motore.ScriviRegistrazioneDocumento(motore.RegistrazioneDocumento, id))
                throw std::runtime_error("Errore generico");
            scritto = QString::number(motore.RegistrazioneDocumento.PNota.CodiceInterno);
        }
        // No effect movements is not a failure: the step is skipped and the posting goes on.
        if ((modo == TContabilizzazioneDoc::tcDocumentiEdEffetti || modo == TContabilizzazioneDoc::tcSoloEffetti) &&
            !motore.RegistrazioneEffetti.Movimenti.empty()) {
            if (!motore.ScriviRegistrazioneEffetti(motore.RegistrazioneEffetti, motore.ScadenzeEffetti, info.TipoEffetti == 2))
                throw std::runtime_error("Errore generico");
        }
        codice = scritto;
        riuscita = true;
    } catch (const std::exception& e) {
        AggiornaLista(id);
        Errore(QStringLiteral("Impossibile contabilizzare il documento corrente:\r") + testo(e));
        return false;
    }
    AggiornaLista(id);
    if (riuscita) Informazione(QStringLiteral("Contabilizzazione effettuata"));
    return riuscita;
}

// Each path returns true, even after an error or a refused posting, so the result never stops the
// caller. Only sales invoices are considered.
bool TFattureForm::contabilizzazioneAutomatica()
{
    if (Acquisto || IDDocumento.isEmpty()) return true;
    QString registrato, automatica;
    try {
        // The LEFT JOIN keeps an invoice whose line is not in LINEE; its automatic flag then reads
        // empty and nothing is posted.
        LeggiRiga(Contesto()->IBDatabase1,
                  QStringLiteral("SELECT A.REGISTRATO, B.CONTABAUTOINVIOFT_E FROM FATTURE A LEFT JOIN LINEE B ON A.LINEA = B.NOME "
                                 "WHERE A.ID = :ID"),
                  {{QStringLiteral("ID"), IDDocumento.toLongLong()}}, [&](const plat::Statement& s) {
                      registrato = TestoCampo(s, "REGISTRATO");
                      automatica = TestoCampo(s, "CONTABAUTOINVIOFT_E");
                  });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return true;
    }
    // REGISTRATO "0" with the line's flag "1" goes on to post; "1" with "1" stops here as already
    // posted. An invoice not found leaves both texts empty and stops too.
    if (!(registrato.isEmpty() || registrato == QLatin1String("0")) || automatica != QLatin1String("1")) return true;
    const QString id = IDDocumento;
    // ContabilizzaDocumento works on the list's current row, so the list has to stand on this
    // invoice first.
    if (IdListaCorrente() != id) Posiziona(id.toLongLong());
    QString codice;
    // An empty code means there is no document registration to show, for example when only the
    // effects were posted.
    if (ContabilizzaDocumento(codice) && !codice.isEmpty()) {
        AggiornaLista(id);
        MostraRegistrazione(codice);
    }
    return true;
}

// ---------------------------------------------------------------- the registration

bool TFattureForm::MostraRegistrazione(const QString& codice)
{
    if (!contabilitaInterna()) {
        Avviso(nonTrovata(codice));
        return false;
    }
    TTabXForm* ctx = Contesto();
    bool ok = false;
    // Spaces around the code are accepted: " 125 " gives 125. A code such as "12A" fails to
    // convert, skips the query and ends in the same "not found" notice.
    const qint64 chiave = codice.trimmed().toLongLong(&ok);
    int righe = 0;
    if (ok) {
        try {
            LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT COUNT(*) AS N FROM PNOTA WHERE CODICEINTERNO = :C"),
                      {{QStringLiteral("C"), chiave}}, [&righe](const plat::Statement& s) { righe = TestoCampo(s, "N").toInt(); });
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
            return false;
        }
    }
    if (righe == 0) {
        Avviso(nonTrovata(codice));
        return false;
    }
    if (!ListaVuota()) IDDocumento = IdListaCorrente();
    const QString id = IDDocumento;
    {
        TPartitaForm partita(this, ModuloDocumenti()->SlotContesto);
        // The search gets the converted number, not the text received, so "0042" looks for 42, the
        // key just counted.
        partita.ImpostaRicercaRegistrazioneSingola(QString::number(chiave));
        // The journal opened from the invoice does not lead back to it.
        if (QPushButton* b = partita.FramePartitaEdit1_1->ButtonVisualizzaDoc) {
            b->hide();
            // Hiding does not stop a click sent from code, so the connections are removed as well.
            b->disconnect();
        }
        partita.showModal();
    }
    // The refresh is needed only if the list was closed in the meantime; an open list is left as
    // it is.
    if (!QueryLista.active()) AggiornaLista(id);
    return true;
}

} // namespace warf
