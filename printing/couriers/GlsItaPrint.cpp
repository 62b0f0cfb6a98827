/*
 * Prints courier labels for a transport note or an invoice by composing the shipment, comparing it
 * with the one already stored, storing it where needed and running an external program that talks
 * to the courier. That program is a separate process, so the two sides meet in the database: a
 * committed call row goes out by its id, and the outcome and labels are read back afterwards. A
 * preparation must succeed before labels are created, and label creation repeats the comparison
 * once it holds the document's mark. Failures travel as ErroreGls or its subclasses, and the
 * subclass decides whether the next print has to ask the user first.
 */
#include "printing/couriers/GlsItaPrint.h"

#include <QFileInfo>
#include <functional>

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "printing/labels/EtichetteIndirizzi.h"

namespace warf {

namespace {

// Both "/opt/app" and "/opt/app/" give "/opt/app/", so a file name can be appended directly.
QString conBarra(const QString& c) { return c.endsWith(QLatin1Char('/')) ? c : c + QLatin1Char('/'); }

// Rolls back, on leaving, a transaction still open.
struct FineTransazione {
    plat::Transaction& t;
    // After a commit or a rollback nothing is open and this does nothing, so it acts on the paths
    // that leave by an exception.
    ~FineTransazione()
    {
        if (t.inTransaction()) t.forceEnd();
    }
};

// Must be called inside a catch block, since it reads the exception being handled.
QString testoEccezione() { return plat::exceptionText(std::current_exception()); }

} // namespace

// ---------------------------------------------------------------- program

QString TExeFacade::Programma() const
{
    return conBarra(CartellaProgramma.isEmpty() ? plat::programFolder() : CartellaProgramma) + QStringLiteral("Corrivo");
}

// For operation Crea, call 42 and database srv:gest the result is "/opt/app/Corrivo" -Crea
// ChiamataId=42 "DatabaseName=srv:gest", with the quotes included. The four values go in by a
// single arg call, so a percent sign inside a path or database name is not taken for a
// placeholder.
QString TExeFacade::RigaComando(const QString& operazione) const
{
    return QStringLiteral("\"%1\" -%2 %3 \"%4\"")
        .arg(Programma(), operazione, QStringLiteral("%1=%2").arg(QStringLiteral("ChiamataId")).arg(ChiamataId),
             QStringLiteral("DatabaseName=") + DatabaseName);
}

// The checks before the run raise a plain ErroreGls because the courier cannot have been reached
// yet. The arguments go as a list, one element each, so they carry no quotes, unlike the text of
// RigaComando.
QString TExeFacade::Esegui(const QString& operazione) const
{
    const QString programma = Programma();
    if (!QFileInfo(programma).isFile()) throw ErroreGls(QStringLiteral("%1 non trovato").arg(programma));
    if (ChiamataId == 0) throw ErroreGls(QStringLiteral("Parametro %1 non valorizzato").arg(QStringLiteral("ChiamataId")));
    if (DatabaseName.isEmpty()) throw ErroreGls(QStringLiteral("Parametro %1 non valorizzato").arg(QStringLiteral("DatabaseName")));
    plat::ProcessOptions opzioni;
    opzioni.timeoutMs = -1;
    const plat::ProcessResult r = plat::runProgram(
        programma,
        {QLatin1Char('-') + operazione, QStringLiteral("ChiamataId=%1").arg(ChiamataId), QStringLiteral("DatabaseName=") + DatabaseName},
        opzioni);
    // Tested before the finished flag: a program that never started created nothing, so this is an
    // ordinary error and not an unknown outcome.
    if (!r.started) throw ErroreGls(QStringLiteral("Errore indefinito durante l'esecuzione di %1").arg(programma));
    // A program that crashed has no outcome of its own to trust, and may
    // have reached the courier before it did.
    if (!r.finished)
        throw ErroreGlsSenzaEsito(QStringLiteral("Il programma %1 si è interrotto in modo anomalo").arg(programma));
    if (r.exitCode == 1) throw ErroreGls(QString::fromUtf8(r.output));
    return QString::fromUtf8(r.output).trimmed();
}

// ---------------------------------------------------------------- engine

TGlsItaPrint::~TGlsItaPrint()
{
    // Composers and access objects hold statements prepared on the database and its transactions,
    // so they are released before the transaction is ended below.
    composerDDT_.reset();
    composerFt_.reset();
    testateLettura_.reset();
    righeLettura_.reset();
    chiamateLettura_.reset();
    testate_.reset();
    righe_.reset();
    chiamate_.reset();
    if (transazione_ && transazione_->inTransaction()) transazione_->forceEnd();
}

// Created at first use because Database is assigned after construction. With nowait, a row locked
// by another transaction makes the write fail at once instead of hanging the print.
plat::Transaction& TGlsItaPrint::transazione()
{
    if (!transazione_) {
        transazione_ = std::make_unique<plat::Transaction>(Database);
        transazione_->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    return *transazione_;
}

namespace {

// Makes the access object at its first use and keeps it, bound to the database and transaction of
// that moment, so Database must not change afterwards. The engine's own transaction is passed as a
// function so that a reading access does not create it.
template <class T>
T& accesso(std::unique_ptr<T>& scrittura, std::unique_ptr<T>& lettura, bool perLettura, plat::Database* db,
           const std::function<plat::Transaction&()>& propria)
{
    std::unique_ptr<T>& a = perLettura ? lettura : scrittura;
    if (!a) a = std::make_unique<T>(db, perLettura ? &db->readTransaction() : &propria());
    return *a;
}

} // namespace

TGlsItaTestateAccess& TGlsItaPrint::testate(bool lettura)
{
    return accesso(testate_, testateLettura_, lettura, Database, [this]() -> plat::Transaction& { return transazione(); });
}

TGlsItaRigheAccess& TGlsItaPrint::righe(bool lettura)
{
    return accesso(righe_, righeLettura_, lettura, Database, [this]() -> plat::Transaction& { return transazione(); });
}

TGlsItaChiamateAccess& TGlsItaPrint::chiamate(bool lettura)
{
    return accesso(chiamate_, chiamateLettura_, lettura, Database, [this]() -> plat::Transaction& { return transazione(); });
}

// The composer outlives the call with its prepared statements, so its fields are set again for
// each document. Spedizione points to a local: the result is kept by the copy Prepara makes.
void TGlsItaPrint::prepara(TSpedizioneComposer& composer, int id)
{
    TGlsItaSpedizione corrente;
    composer.Database = Database;
    composer.Transaction = &Database->readTransaction();
    composer.Spedizione = &corrente;
    composer.Operatore = NumeroUtente;
    composer.Componi(id);
    Prepara(corrente);
}

void TGlsItaPrint::PreparaDaDDT(int id)
{
    if (!composerDDT_) composerDDT_ = std::make_unique<TSpedizioneComposerDDT>();
    prepara(*composerDDT_, id);
}

void TGlsItaPrint::PreparaDaFattura(int id)
{
    if (!composerFt_) composerFt_ = std::make_unique<TSpedizioneComposerFt>();
    prepara(*composerFt_, id);
}

// Emptied first, so that what the shipment held before is not mistaken for what the database has
// now.
void TGlsItaPrint::caricaSpedizione(int id, TGlsItaSpedizione& s)
{
    s.Azzera();
    testate(true).Leggi(id, s.Testata);
    righe(true).Leggi(id, s.Righe);
}

// Decides what is left to do. Without a stored header, the current shipment is stored and sent.
// With a complete one, the stored shipment and its labels are used, provided nothing differs. With
// an incomplete one, the current data replace it under the same ID.
void TGlsItaPrint::Prepara(const TGlsItaSpedizione& corrente)
{
    // CreaEtichette passes corrente_ itself. Replacing it then would destroy the shipment being
    // copied.
    if (&corrente != corrente_.get()) {
        corrente_ = std::make_unique<TGlsItaSpedizione>();
        corrente.CopiaIn(*corrente_);
    }
    DaMemorizzare = true;
    DaChiamare = true;
    spedizione_ = std::make_unique<TGlsItaSpedizione>();
    // The stored valid header found and read at once, then its rows.
    TGlsItaSpedizione salvata;
    if (!testate(true).LeggiPerDocumento(corrente.Testata.DOCUMENTO_ID, corrente.Testata.DOCUMENTO_LINEA(), salvata.Testata)) {
        corrente.CopiaIn(*spedizione_);
        return;
    }
    const int id = salvata.Testata.ID;
    righe(true).Leggi(id, salvata.Righe);
    if (salvata.Completa()) {
        DaMemorizzare = false;
        salvata.CopiaIn(*spedizione_);
        // A complete but unconfirmed shipment still needs a call when TipoConferma is 0, as that
        // operation also confirms. With 1 confirmation is not requested, so completeness is
        // enough.
        if (salvata.Confermata() || (Parametri && Parametri->TipoConferma == 1)) DaChiamare = false;
        const QStringList differenze = Confronta(salvata, corrente);
        if (!differenze.isEmpty())
            throw ErroreGls(QStringLiteral("Trovate differenze tra i dati correnti ed i dati comunicati a GLS al momento della "
                                           "creazione etichette\r\n") +
                            differenze.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return;
    }
    // Keeping the stored ID makes Memorizza rewrite that header instead of adding a second valid
    // one for the same document line.
    corrente.CopiaIn(*spedizione_);
    spedizione_->Testata.ID = id;
    spedizione_->Righe.ImpostaTestata(id);
}

// The header goes first because a new one gets its ID from the write, and the rows need that ID.
// The guard is declared outside both try blocks, so the transaction is still open when a handler
// commits.
void TGlsItaPrint::Memorizza()
{
    plat::Transaction& t = transazione();
    t.start();
    FineTransazione fine{t};
    try {
        testate().Scrivi(spedizione_->Testata);
        spedizione_->Righe.ImpostaTestata(spedizione_->Testata.ID);
    } catch (...) {
        const QString m = testoEccezione();
        t.commit();
        throw ErroreGls(QStringLiteral("Errore durante la scrittura di GLSITA_TESTATE\r\n") + m);
    }
    try {
        // Old rows are deleted first: if a shipment stored with 3 parcels now has 2, the third
        // must not remain.
        righe().Elimina(spedizione_->Testata.ID);
        righe().Scrivi(spedizione_->Righe);
    } catch (...) {
        const QString m = testoEccezione();
        t.commit();  // the header stays: the next preparation finds it incomplete and rewrites it
        throw ErroreGls(QStringLiteral("Errore durante la scrittura di GLSITA_RIGHE\r\n") + m);
    }
    t.commit();
}

// Records the call, runs the program, then reads back what it wrote. A plain ErroreGls means the
// call failed with a known outcome; ErroreGlsSenzaEsito means the shipment may exist at the
// courier.
void TGlsItaPrint::ChiamaCorrivo(const QString& operazione)
{
    TGlsItaChiamateData c;
    c.TESTATA = spedizione_->Testata.ID;
    c.DATAORA = QDateTime::currentDateTime();
    c.OPERATORE = NumeroUtente;
    plat::Transaction& t = transazione();
    {
        t.start();
        FineTransazione fine{t};
        try {
            chiamate().Scrivi(c);
            // Committed before the program starts, because another process cannot see an
            // uncommitted row.
            t.commit();
        } catch (...) {
            const QString m = testoEccezione();
            t.rollback();
            throw ErroreGls(QStringLiteral("Errore durante la creazione record in GLSITA_CHIAMATE\r\n") + m);
        }
    }
    TExeFacade exe;
    exe.ChiamataId = c.ID;
    exe.DatabaseName = Database->databaseName;
    exe.CartellaProgramma = CartellaProgramma;
    // The run's failure, written in the call row and raised; `senzaEsito`
    // when the courier may have taken the shipment all the same.
    const auto fallita = [&](const QString& m, bool senzaEsito) {
        QString esitoNonScritto;
        try {
            t.start();
            FineTransazione fine{t};
            c.ESITO_CODICE = -1;
            c.ESITO_MESSAGGIO = m;
            chiamate().Scrivi(c);
            t.commit();
        } catch (...) {
            esitoNonScritto = testoEccezione();
        }
        // A lost outcome row is said beside the run's own message.
        const QString testo =
            esitoNonScritto.isEmpty()
                ? m
                : m + QStringLiteral("\r\nEsito della chiamata non registrato in GLSITA_CHIAMATE\r\n") + esitoNonScritto;
        if (senzaEsito) throw ErroreGlsSenzaEsito(testo);
        throw ErroreGls(testo);
    };
    QString uscita;
    try {
        uscita = exe.Esegui(operazione);
    } catch (const ErroreGlsSenzaEsito& e) {
        fallita(e.testo(), true);
    } catch (...) {
        // The text is taken here, before fallita enters a try block of its own where another
        // exception could become the current one.
        fallita(testoEccezione(), false);
    }
    TGlsItaChiamateData esito;
    // Read through the reading transaction, which sees the program's commits. An explicit refusal
    // is raised before completeness is tested, so it is not reported as a missing outcome.
    chiamate(true).Leggi(c.ID, esito);
    if (esito.Fallita()) throw ErroreGls(esito.ESITO_MESSAGGIO);
    caricaSpedizione(spedizione_->Testata.ID, *spedizione_);
    // A run that neither refused nor created the shipment: the answer never
    // came, or was not written.
    if (!spedizione_->Completa())
        fallita(QStringLiteral("Nessun esito dal corriere GLS: la spedizione potrebbe essere stata creata ugualmente. "
                               "Verificarla con GLS prima di stampare di nuovo le etichette.") +
                    (uscita.isEmpty() ? QString() : QStringLiteral("\r\n") + uscita),
                true);
}

QString TGlsItaPrint::DomandaDopoChiamataSenzaEsito()
{
    return QStringLiteral("Una chiamata precedente al corriere GLS per questo documento si è interrotta senza esito: la "
                          "spedizione potrebbe essere già stata creata. Verificarla con GLS prima di crearla di nuovo.\r\n"
                          "Confermi di voler creare la spedizione?");
}

// The order matters: take the mark, reconcile, ask if needed, store, call, collect labels, stamp
// the print, release the mark.
bool TGlsItaPrint::CreaEtichette(QStringList& etichette)
{
    if (!corrente_) throw ErroreGls(QStringLiteral("Spedizione non preparata"));
    // The mark of the document's shipment, keyed as its valid header is.
    const TGlsItaTestateData& documento = corrente_->Testata;
    // Declared outside the try block so that the mark lives until the function ends.
    TMarcaInCorso marca(*Database, QStringLiteral("GLS_") + documento.DOCUMENTO_LINEA().trimmed(), documento.DOCUMENTO_ID,
                        NumeroUtente);
    TMarcaInCorso::TEsito presa = TMarcaInCorso::TEsito::Occupata;
    try {
        presa = marca.Prendi(QStringLiteral("Etichette GLS documento %1").arg(documento.DOCUMENTO_ID));
    } catch (...) {
        throw ErroreGls(QStringLiteral("Errore durante la lettura di MARCHEINCORSO\r\n") + testoEccezione());
    }
    if (presa == TMarcaInCorso::TEsito::Occupata) throw RifiutoGls(TMarcaInCorso::TestoOccupata());
    // What another user stored, or had the courier create, since the
    // preparation.
    Prepara(*corrente_);
    // Stays empty when no call is due, without settings, or with a TipoConferma other than 0 or 1.
    // Then no question is asked and the labels are those already in the rows.
    QString operazione;
    if (DaChiamare && Parametri) {
        if (Parametri->TipoConferma == 0) operazione = QStringLiteral("CreaConferma");
        else if (Parametri->TipoConferma == 1) operazione = QStringLiteral("Crea");
    }
    // A holder that died, or a call that gave no outcome, may have created
    // the shipment: only the courier knows. Not going on keeps the question
    // for the next print.
    if (!operazione.isEmpty() && presa == TMarcaInCorso::TEsito::Ripresa &&
        plat::messageDlg(DomandaDopoChiamataSenzaEsito(), plat::MsgType::Warning, plat::mbYesNo, plat::mbNo) != plat::mrYes) {
        marca.Abbandona();
        return false;
    }
    if (DaMemorizzare) Memorizza();
    if (!operazione.isEmpty()) {
        try {
            ChiamaCorrivo(operazione);
        } catch (const ErroreGlsSenzaEsito&) {
            // Abandoned rather than released, so that the next print finds the interrupted call
            // and asks before calling again.
            marca.Abbandona();
            throw;
        }
    }
    // Read after the call, which has reloaded spedizione_ with the labels the program wrote. The
    // caller's list is not emptied first.
    for (int i = 0; i < spedizione_->Righe.Count(); ++i) etichette << spedizione_->Righe.Items(i).ETICHETTA;
    // A reprint keeps the date and operator of the first print.
    if (!spedizione_->Testata.Stampata()) {
        spedizione_->Testata.STAMPA_DATAORA = QDateTime::currentDateTime();
        spedizione_->Testata.STAMPA_OPERATORE = NumeroUtente;
        plat::Transaction& t = transazione();
        t.start();
        FineTransazione fine{t};
        testate().Scrivi(spedizione_->Testata);
        t.commit();
    }
    marca.Rilascia();
    return true;
}

// ---------------------------------------------------------------- registry

void RegistraGlsItaPrint()
{
    // Serves three uses by Modo: "Parametri" returns printer settings, "Verifica" stops after the
    // preparation, and other values create the labels. Exceptions are turned into texts in Valori
    // and do not reach the caller.
    RegistraApertura(Finestre::GlsItaPrint, [](TRichiestaApertura& r) {
        TTabXForm* ctx = r.SlotContesto ? *r.SlotContesto : nullptr;
        if (!ctx) {
            r.Esito = false;
            r.Valori[QStringLiteral("Messaggio")] = QStringLiteral("Contesto non disponibile");
            return;
        }
        std::unique_ptr<TGlsItaParametri> p;
        try {
            p = CaricaParametriGls(ctx);
            p->Verifica();
        } catch (...) {
            r.Esito = false;
            r.Valori[r.Modo == QLatin1String("Parametri") ? QStringLiteral("Messaggio") : QStringLiteral("Rifiuto")] = testoEccezione();
            return;
        }
        if (r.Modo == QLatin1String("Parametri")) {
            r.Esito = true;
            r.Valori[QStringLiteral("ModoStampa")] = p->ModoStampa;
            r.Valori[QStringLiteral("Stampante")] = p->Stampante;
            return;
        }
        // The engine borrows the settings by pointer; p is declared before it and so outlives it.
        TGlsItaPrint g;
        g.Database = &ctx->IBDatabase1;
        g.Parametri = p.get();
        g.NumeroUtente = ctx->GetNumUser();
        bool ok = false;
        // " 125 " gives 125, while "12A" fails to convert and is reported below as a document not
        // found.
        const int id = r.Codice.trimmed().toInt(&ok);
        try {
            if (!ok) throw ErroreGls(QStringLiteral("Documento ID %1 non trovato").arg(r.Codice));
            // Anything but "FT", a missing Kind included, is treated as a transport note.
            if (r.Valori[QStringLiteral("Kind")].toString() == QLatin1String("FT")) g.PreparaDaFattura(id);
            else g.PreparaDaDDT(id);
        } catch (...) {
            r.Valori[QStringLiteral("Rifiuto")] = testoEccezione();
            return;
        }
        // The check alone: nothing stored, nothing called.
        if (r.Modo == QLatin1String("Verifica")) return;
        try {
            QStringList etichette;
            // When the user answers No the list stays empty and is returned without a message.
            g.CreaEtichette(etichette);
            r.Valori[QStringLiteral("Etichette")] = etichette;
        } catch (const RifiutoGls& e) {
            r.Valori[QStringLiteral("Rifiuto")] = e.testo();
        } catch (...) {
            r.Valori[QStringLiteral("Errore")] = testoEccezione();
        }
    });
}

} // namespace warf
