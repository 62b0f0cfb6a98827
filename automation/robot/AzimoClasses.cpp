/*
 * Reads from the AZIMO table the chain of follow-up documents configured for a document type,
 * checks it, and runs it one action after another. The builder turns table rows into a list of
 * infos and, if they pass its checks, into an elaboration object that owns one action for each
 * info. Each action works on two contexts of its own, one to read the origin and one to write the
 * destination, and passes the id of what it created to the next. Rows in AZIMOESECUZIONI, keyed by
 * chain, action and starting document, let a later run skip what is done and finish what was
 * interrupted. The chain key and the starting document must be set on the actions before those
 * rows are read, which both the check and the run do first.
 */
#include "automation/robot/AzimoClasses.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "automation/data/SchemaAzimo.h"
#include "automation/robot/AzimoShow.h"
#include "automation/robot/AzioniFashion.h"
#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

// ------------------------------------------------------------ code tables

namespace {

// The position in the array is the numeric code and the text is what the TIPOAZIONE column holds,
// so an entry moved or renamed breaks the match with configured rows. Slot 0 stands for a missing
// or unknown value, which VerificaRecord refuses.
const std::array<const char*, 6> kTipiAzione{"",
                                             "FASHION-ORDCVIRT-ORDF-CREASERORDF",
                                             "FASHION-ORDF-DDTCAR-RIPSER",
                                             "FASHION-DDT-ORDCVIRT-LIBSER",
                                             "FASHION-ORDCVIRT-ORDPROD-IMPSER",
                                             "FASHION-ORDCPROD-DDT"};
const std::array<const char*, 5> kSoggetti{"", "CLIORIG", "FORORIG", "CLIDESTSPECIFICATO", "FORDESTSPECIFICATO"};
const std::array<const char*, 4> kAttivazioni{"", "ATTIVADAAZIONEPREC", "ATTIVASUIMPMAGVIRT", "ATTIVASUSCARMAG"};

// A code past the end of the table gives a null string instead of reading outside it: with six
// entries, 5 is the last valid code and 6 gives no text.
template <size_t N> QString nome(const std::array<const char*, N>& tabella, quint8 codice)
{
    return codice < N ? QString::fromLatin1(tabella[codice]) : QString();
}

// The match is exact, with no trimming and no case folding, so a value with a trailing blank
// counts as unknown. The search starts from 1 because 0 is the answer for both empty and
// unrecognised text.
template <size_t N> quint8 codice(const std::array<const char*, N>& tabella, const QString& testo)
{
    if (testo.isEmpty()) return 0;
    for (size_t i = 1; i < N; ++i)
        if (testo == QLatin1String(tabella[i])) return quint8(i);
    return 0;
}

} // namespace

QString NomeTipoAzione(quint8 c) { return nome(kTipiAzione, c); }
quint8 CodiceTipoAzione(const QString& t) { return codice(kTipiAzione, t); }
QString NomeSoggettoDest(quint8 c) { return nome(kSoggetti, c); }
quint8 CodiceSoggettoDest(const QString& t) { return codice(kSoggetti, t); }
QString NomeTipoAttivazione(quint8 c) { return nome(kAttivazioni, c); }
quint8 CodiceTipoAttivazione(const QString& t) { return codice(kAttivazioni, t); }

// This is the CATENA part of the key of the run records: mode 1 and type "ORDV" give "1:ORDV". If
// the format changed, the records already stored would no longer be found and their actions would
// run again. Types equal in their first ten characters share a key.
QString CatenaAzimo(TModoAzimo modo, const QString& tipoDocumentoOrig)
{
    return QString::number(int(modo)) + QLatin1Char(':') + tipoDocumentoOrig.left(10);
}

// Each mode other than the customer order commitment falls to the stock unload activation, so a
// new mode needs its own case here if it is to start different chains.
quint8 TipoAttivazioneDaModo(TModoAzimo modo)
{
    return modo == TModoAzimo::ImpegnoOrdineCliente ? Azimo::SuImpMagVirt : Azimo::SuScarMag;
}

// ------------------------------------------------------------ the list

TAzimoInfo& TAzimoInfoList::Aggiungi()
{
    // Each info is allocated on its own, so the reference returned stays good when the vector
    // grows.
    voci_.push_back(std::make_unique<TAzimoInfo>());
    return *voci_.back();
}

TAzimoInfo* TAzimoInfoList::Info(int i) const
{
    return i >= 0 && i < Count() ? voci_[size_t(i)].get() : nullptr;
}

// ------------------------------------------------------------ the builder

TAzimoBuilder::TAzimoBuilder(QObject* owner, TTabXForm** contesto, TModoAzimo modo)
    : QObject(owner), Contesto(contesto), Modo(modo)
{
}

// Appends to the list without clearing it, and a non-empty list changes which rows are taken, so
// callers pass a new one. Nothing is validated here: unknown texts become code 0 and null numbers
// become 0, for VerificaRecord to refuse.
void TAzimoBuilder::CaricaAzioni(const QString& tipoDocumentoOrig, TAzimoInfoList& lista)
{
    const QString attivazione = NomeTipoAttivazione(TipoAttivazioneDaModo(Modo));
    TTabXForm* ctx = *Contesto;
    plat::Transaction tr(&ctx->IBDatabase1);
    // A read-only, read-committed transaction that does not wait on locks, so that looking for a
    // chain does not hold up, or get held up by, users who are writing.
    tr.params = QStringList{QStringLiteral("isc_tpb_read"), QStringLiteral("isc_tpb_read_committed"),
                            QStringLiteral("isc_tpb_rec_version"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    // An archive without the robot's table has no chains.
    if (!EsisteTabella(QStringLiteral("AZIMO"), ctx->IBDatabase1, &tr)) {
        tr.commit();
        return;
    }
    plat::Statement q(&ctx->IBDatabase1, &tr);
    // The cast gives the parameter a length of its own, so a type longer than the column matches
    // nothing instead of raising a truncation error. A null DISABILITA counts as enabled. The
    // order by NR matters, as the loop below and the run both take the rows in sequence.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT * FROM AZIMO WHERE TIPODOCUMENTOORIG = CAST(:TIPO AS VARCHAR(1000)) AND NR IS NOT NULL AND "
                                     "COALESCE(DISABILITA,0)=0 ORDER BY NR"),
                      {{QStringLiteral("TIPO"), tipoDocumentoOrig}});
    q.execQuery();
    auto testo = [&](const char* c, int larghezza) {
        const plat::Value v = q.fieldByName(QString::fromLatin1(c));
        return v.isNull() ? QString() : v.asString().left(larghezza);
    };
    auto intero = [&](const char* c) {
        const plat::Value v = q.fieldByName(QString::fromLatin1(c));
        return v.isNull() ? qint64(0) : v.asInt64();
    };
    const qint32 utente = ctx->GetNumUser();
    for (; !q.eof(); q.next()) {
        const QString tipoAttivazione = testo("TIPOATTIVAZIONE", 1000);
        // A row enters either because its activation is the one of this mode or because it follows
        // an action already taken. With NR 1 on ATTIVASUSCARMAG and NR 2 on ATTIVADAAZIONEPREC,
        // the unload mode loads both; the commitment mode skips the first, finds the list still
        // empty at the second, and loads neither.
        const bool avvia = tipoAttivazione == attivazione;
        const bool segue = tipoAttivazione == NomeTipoAttivazione(Azimo::DaAzionePrec) && lista.Count() > 0;
        if (!avvia && !segue) continue;
        TAzimoInfo& i = lista.Aggiungi();
        i.Id = qint32(intero("ID"));
        i.Nr = qint32(intero("NR"));
        i.TipoDocumentoDest = testo("TIPODOCUMENTODEST", 10);
        i.Descrizione = testo("DESCRIZIONE", 64);
        i.TipoAzione = CodiceTipoAzione(testo("TIPOAZIONE", 1000));
        // Origin and destination get the same user, so the two contexts of an action differ in
        // connection and transaction, not in user.
        i.UtenteOrigine = utente;
        i.UtenteDestinazione = utente;
        i.SoggettoDest = CodiceSoggettoDest(testo("SOGGETTODEST", 1000));
        i.CodCliDest = testo("CODCLIDEST", 10);
        i.CodForDest = testo("CODFORDEST", 10);
        i.TipoAttivazione = CodiceTipoAttivazione(tipoAttivazione);
        i.TipoDocComplementare = testo("TIPODOCCOMPLEMENTARE", 10);
        i.Agente = qint16(intero("AGENTE"));
    }
    q.close();
    tr.commit();
}

// True also for a chain that is badly configured, since no check is made here; CreaElab is what
// tells the two apart.
bool TAzimoBuilder::EsistonoAzioni(const QString& tipoDocumentoOrig)
{
    TAzimoInfoList lista;
    CaricaAzioni(tipoDocumentoOrig, lista);
    return lista.Count() > 0;
}

// Gives one Italian phrase for each action, in chain order, without creating actions or checking
// the rows. A destination type that is not found, or whose line has a kind not listed below, is
// still named, as a generic document.
QStringList TAzimoBuilder::DocumentiPrevisti(const QString& tipoDocumentoOrig)
{
    TAzimoInfoList lista;
    CaricaAzioni(tipoDocumentoOrig, lista);
    QStringList documenti;
    if (lista.Count() == 0) return documenti;
    TTabXForm* ctx = *Contesto;
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_read"), QStringLiteral("isc_tpb_read_committed"),
                            QStringLiteral("isc_tpb_rec_version"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement q(&ctx->IBDatabase1, &tr);
    for (int k = 0; k < lista.Count(); ++k) {
        const TAzimoInfo& i = *lista.Info(k);
        // The kind of document from the line of the destination type.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT L.TIPO FROM TIPIDOC T JOIN LINEE L ON L.NOME = T.LINEA WHERE "
                                         "T.TIPODOCUMENTO = :TIPO"),
                          {{QStringLiteral("TIPO"), i.TipoDocumentoDest}});
        q.execQuery();
        const QString tipoLinea = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
        q.close();
        static const std::pair<const char*, const char*> generi[] = {
            {"ORDF", "un ordine fornitore"}, {"DCAR", "un DDT di carico (entrata merce)"}, {"ORDC", "un ordine cliente"},
            {"DDT", "un DDT"},               {"FT", "una fattura"},                        {"FCAR", "una fattura di acquisto"},
            {"CORR", "un corrispettivo"}};
        QString genere = QStringLiteral("un documento");
        // The kind must match in full, so "FCAR" is not taken for "FT" or "DCAR". A line of kind
        // DCAR with destination type CAR1 and description "Carico" ends as "un DDT di carico
        // (entrata merce) di tipo CAR1 (Carico)".
        for (const auto& [codice, testo] : generi)
            if (tipoLinea == QLatin1String(codice)) genere = QString::fromUtf8(testo);
        QString riga = genere + QStringLiteral(" di tipo ") + i.TipoDocumentoDest;
        if (!i.Descrizione.trimmed().isEmpty()) riga += QStringLiteral(" (") + i.Descrizione.trimmed() + QLatin1Char(')');
        documenti << riga;
    }
    tr.commit();
    return documenti;
}

// Checks one row by itself; what depends on its neighbours is left to VerificaSequenza. The first
// failing check gives the message, except for the activation check, which lets the later ones run.
bool TAzimoBuilder::VerificaRecord(const TAzimoInfo& i, QString& messaggio)
{
    messaggio.clear();
    auto rifiuta = [&](const QString& m) {
        messaggio = m;
        return false;
    };
    if (i.Nr == 0) return rifiuta(QStringLiteral("Campo NR non valorizzato"));
    if (i.TipoDocumentoDest.isEmpty()) return rifiuta(QStringLiteral("Campo TIPODOCUMENTODEST non valorizzato"));
    if (i.TipoAzione == 0) return rifiuta(QStringLiteral("Campo TIPOAZIONE non valorizzato o non riconosciuto"));
    if (i.SoggettoDest == 0) return rifiuta(QStringLiteral("Campo SOGGETTODEST non valorizzato o non riconosciuto"));
    if (i.SoggettoDest == Azimo::CliDestSpecificato && i.CodCliDest.isEmpty())
        return rifiuta(QStringLiteral("SOGGETTODEST è impostato su cli. dest. specificato, ma non è configurato il "
                                      "codice cliente di riferimento"));
    if (i.SoggettoDest == Azimo::ForDestSpecificato && i.CodForDest.isEmpty())
        return rifiuta(QStringLiteral("SOGGETTODEST è impostato su for. dest. specificato, ma non è configurato il "
                                      "codice fornitore di riferimento"));
    if (i.TipoAttivazione == 0) return rifiuta(QStringLiteral("Campo TIPOATTIVAZIONE non valorizzato o non riconosciuto"));
    // The activation error is held back instead of returned. A row with Nr 1, activation from the
    // previous action and action type OrdCVirtDaDDT without a complementary type is refused with
    // the message on TIPODOCCOMPLEMENTARE; with that field filled in, the activation message
    // stands and ok is false.
    bool ok = true;
    if (i.TipoAttivazione == Azimo::DaAzionePrec && i.Nr == 1) {
        // Told unless a later check has more to say.
        messaggio = QStringLiteral("Campo TIPOATTIVAZIONE non può essere da \"azione prec.\" se Nr = 1");
        ok = false;
    }
    if (i.TipoAzione == Azimo::OrdCVirtDaDDT && i.TipoDocComplementare.isEmpty())
        return rifiuta(QStringLiteral("Campo TIPODOCCOMPLEMENTARE obbligatorio per tipo azione \"") +
                       NomeTipoAzione(Azimo::OrdCVirtDaDDT) + QLatin1Char('"'));
    if (i.TipoAzione == Azimo::OrdProdDaOrdCVirt && i.Agente == 0)
        return rifiuta(QStringLiteral("Campo AGENTE obbligatorio per tipo azione \"") +
                       NomeTipoAzione(Azimo::OrdProdDaOrdCVirt) + QLatin1Char('"'));
    return ok;
}

// A valid chain has distinct numbers, a first action started by an event and the others started by
// the action before them. Gaps in the numbering are accepted: 1, 3, 7 passes, while 1, 2, 2 is
// refused for number 2.
bool TAzimoBuilder::VerificaSequenza(const TAzimoInfoList& lista, QString& messaggio)
{
    messaggio.clear();
    for (int i = 0; i < lista.Count(); ++i) {
        int volte = 0;
        for (int j = 0; j < lista.Count(); ++j)
            if (lista.Info(j)->Nr == lista.Info(i)->Nr) ++volte;
        if (volte > 1) {
            messaggio = QStringLiteral("Rilevata duplicazione Nr° (") + QString::number(lista.Info(i)->Nr) +
                        QStringLiteral(") nella sequenza delle azioni");
            return false;
        }
    }
    // CaricaAzioni drops follow-on rows while its list is empty, so a list filled from empty by it
    // cannot fail here; the check holds for lists built in other ways.
    if (lista.Count() > 0 && lista.Info(0)->TipoAttivazione == Azimo::DaAzionePrec) {
        messaggio = QStringLiteral("La prima azione non può essere configurata con il tipo attivazione da \"azione prec.\"");
        return false;
    }
    // This also refuses two rows with the same starting activation for one document type: both are
    // loaded, and the second is not a follow-on.
    for (int i = 1; i < lista.Count(); ++i)
        if (lista.Info(i)->TipoAttivazione != Azimo::DaAzionePrec) {
            messaggio = QStringLiteral("Le azioni successive alla prima non possono essere configurate con un tipo "
                                       "attivazione diverso da \"azione prec.\"");
            return false;
        }
    return true;
}

// Returns 0 when there is no chain, -1 when the configuration is refused, with the reason in
// messaggio, and 1 when elab is ready. In the first two cases elab keeps what it held. Building
// the elaboration can also throw, when an action type has no class to run it, so the caller must
// be ready for an exception besides the return code.
int TAzimoBuilder::CreaElab(const QString& tipoDocumentoOrig, std::unique_ptr<TAzimoElab>& elab, QString& messaggio)
{
    messaggio.clear();
    TAzimoInfoList lista;
    CaricaAzioni(tipoDocumentoOrig, lista);
    if (lista.Count() == 0) return 0;
    for (int i = 0; i < lista.Count(); ++i) {
        QString m;
        if (!VerificaRecord(*lista.Info(i), m)) {
            messaggio = QStringLiteral("Errore record Azimo ID ") + QString::number(lista.Info(i)->Id) +
                        QLatin1Char('\r') + m;
            return -1;
        }
    }
    QString m;
    if (!VerificaSequenza(lista, m)) {
        messaggio = QStringLiteral("Errore composizione sequenza record Azimo\r") + m;
        return -1;
    }
    elab = std::make_unique<TAzimoElab>(Contesto, lista);
    // The constructor does not receive the key, so it is set here, before Verifica or Esegui
    // copies it into the actions. With an empty key the run records would not be told apart by
    // mode and document type.
    elab->Catena = CatenaAzimo(Modo, tipoDocumentoOrig);
    return 1;
}

// ------------------------------------------------------------ the action base

TAzimoAzione::TAzimoAzione(QObject* owner, TTabXForm** contesto, const TAzimoInfo& info)
    : QObject(owner), Contesto(contesto), Info(info)
{
    // Calls made while the base is being constructed cannot reach an override in a derived class;
    // the qualified names make that plain. A context that fails to open does not throw for that
    // reason here: ContestiAperti reports it later.
    TAzimoAzione::CreaContestoOrigine();
    TAzimoAzione::CreaContestoDestinazione();
}

TAzimoAzione::~TAzimoAzione()
{
    // The kept read goes before its attachment.
    letturaEsecuzione_.reset();
    chiudiContesto(ContestoOrigine, DMOrigine);
    chiudiContesto(ContestoDestinazione, DMDestinazione);
}

void TAzimoAzione::CreaContestoOrigine() { apriContesto(Info.UtenteOrigine, ContestoOrigine, DMOrigine); }

void TAzimoAzione::CreaContestoDestinazione()
{
    apriContesto(Info.UtenteDestinazione, ContestoDestinazione, DMDestinazione);
}

// When the archive cannot be connected, the context object exists but modulo is left unset. That
// is why ContestiAperti tests the two modules and not the two contexts.
void TAzimoAzione::apriContesto(qint32 utente, TTabXForm*& contesto, TDataModuleLert*& modulo)
{
    contesto = new TTabXForm(nullptr, 0);
    // The user is set before the parameters are read and entered under that user's number, and the
    // connection comes last because it uses the "Archivio" entry made in the loop.
    contesto->SetUserPerNum(utente);
    const QString u = QString::number(utente);
    for (const auto& [parametro, nome] : {std::pair{"Archivio", "Archivio"}, std::pair{"Directory bin", "BinDir"},
                                          std::pair{"Directory tabelle temporanee", "TempDir"}})
        contesto->Inserisci(QStringLiteral("QRV"), QString::fromLatin1(nome), QString(),
                            contesto->CaricaParametro(QString::fromLatin1(parametro)), QString(), QString(), QString(),
                            QString(), u);
    contesto->IBDatabase1.disconnect();
    if (!contesto->ConnettiDatabase1(QStringLiteral("Archivio")) || !contesto->IBDatabase1.connected()) return;
    // As contesto is a reference, the address passed is that of the action's own member, which
    // lives as long as the action. The address of a local copy would dangle once this method
    // returned.
    modulo = new TDataModuleLert(&contesto);
}

// Work not yet committed is rolled back, so an action must confirm before it is destroyed. The
// module goes before the context it was built on. Null pointers are accepted, and both are null
// afterwards.
void TAzimoAzione::chiudiContesto(TTabXForm*& contesto, TDataModuleLert*& modulo) noexcept
{
    try {
        if (contesto && contesto->IBTransaction1.inTransaction()) contesto->IBTransaction1.rollback();
    } catch (const std::exception&) {
        // A transaction that cannot be ended ends with its connection.
    }
    delete modulo;
    modulo = nullptr;
    delete contesto;
    contesto = nullptr;
}

bool TAzimoAzione::ContestiAperti(QString& messaggio) const
{
    if (DMOrigine && DMDestinazione) return true;
    messaggio = QStringLiteral("Errore apertura archivio");
    return false;
}

// Besides the answer, this fills LineaDest, which InserisciTestata writes in the LINEA column and
// in front of SERDOC. It must therefore have run on the same object before a header is inserted.
bool TAzimoAzione::VerificaTipoDocDestinazione(QString& messaggio)
{
    messaggio.clear();
    LineaDest.clear();
    if (!ContestiAperti(messaggio)) return false;
    TransazioneDestinazione().startIfNeeded();
    TRigaAzimo riga;
    QString linea;
    const TEsitoTipoDoc esito =
        LeggiTipoDocDestinazione(*ContestoDestinazione, Info.TipoDocumentoDest, {}, riga, linea, messaggio);
    LineaDest = linea;
    return esito == TEsitoTipoDoc::Ok;
}

// The base does not look at the document and checks the destination alone; an action that needs
// something from its origin overrides this.
bool TAzimoAzione::Verifica(qint64 idDocumento, QString& messaggio)
{
    messaggio.clear();
    SettaFase(QStringLiteral("Verifica"));
    return VerificaDaAzionePrec(messaggio);
}

// Used where the input cannot be examined: the previous action has not created it yet, or this
// action already ran and consumed it. Hence no document id is received.
bool TAzimoAzione::VerificaDaAzionePrec(QString& messaggio)
{
    messaggio.clear();
    SettaFase(QStringLiteral("Verifica"));
    return VerificaTipoDocDestinazione(messaggio);
}

// The form is told without arguments and has to read the phase from the action, so Fase is
// assigned first.
void TAzimoAzione::SettaFase(const QString& fase)
{
    Fase = fase;
    if (FormAvanzamento) FormAvanzamento->MostraFase();
}

plat::Transaction& TAzimoAzione::TransazioneOrigine() { return ContestoOrigine->IBTransaction1; }
plat::Transaction& TAzimoAzione::TransazioneDestinazione() { return ContestoDestinazione->IBTransaction1; }
plat::Database& TAzimoAzione::DatabaseOrigine() { return ContestoOrigine->IBDatabase1; }
plat::Database& TAzimoAzione::DatabaseDestinazione() { return ContestoDestinazione->IBDatabase1; }

void TAzimoAzione::RiavviaTransazioni()
{
    FineTransazione(TransazioneOrigine());
    FineTransazione(TransazioneDestinazione());
}

// A retaining commit makes the work durable but keeps the transaction open with its context, so
// the caller can go on with it and has to end it later. Without an active transaction nothing
// happens.
void TAzimoAzione::ConfermaDestinazione()
{
    if (TransazioneDestinazione().inTransaction()) TransazioneDestinazione().commitRetaining();
}

// Riprendi calls this after it has caught an error and built its message, so a second error must
// not escape from here and take the place of the first.
void TAzimoAzione::RiavviaDestinazione() noexcept
{
    try {
        if (ContestoDestinazione) FineTransazione(TransazioneDestinazione());
    } catch (const std::exception&) {
        // The next statement on the context tells what is wrong.
    }
}

// The columns RIGA and NOTE on table T give "INSERT INTO T (RIGA, NOTE) VALUES (:RIGA, :NOTE)".
// The parameter names equal the column names, which is what the callers bind by. Names enter the
// text as they are, so they must have passed checkedIdentifier.
QString TAzimoAzione::TestoInsert(const QString& tabella, const QStringList& colonne)
{
    QStringList segnaposto;
    for (const QString& c : colonne) segnaposto << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A Firebird generator works outside transaction control: a rollback does not give the number
// back, so ids can have gaps but two users do not get the same one.
qint64 TAzimoAzione::ProssimoId(const QString& generatore)
{
    TransazioneDestinazione().startIfNeeded();
    plat::Statement q(&DatabaseDestinazione(), &TransazioneDestinazione());
    q.setSql(QStringLiteral("SELECT GEN_ID(") + checkedIdentifier(generatore) + QStringLiteral(", 1) FROM RDB$DATABASE"));
    q.execQuery();
    const qint64 id = q.field(0).asInt64();
    q.close();
    return id;
}

// Inserts in the destination transaction and leaves the commit to the caller, so that header and
// rows can be confirmed together. A table without a header descriptor is refused before a number
// is taken. idCreato is set before the insert runs, so after an exception it may hold the id of a
// row that does not exist.
void TAzimoAzione::InserisciTestata(const QString& tabella, const QDate& data, const QString& numero,
                                    const QString& colonnaSoggetto, const QString& soggetto, qint64& idCreato)
{
    const TestataDocumento* t = TestataDi(tabella);
    if (!t) throw plat::DbError(QStringLiteral("Tabella di testata non prevista: ") + tabella);
    idCreato = ProssimoId(QString::fromLatin1(t->generatore));
    ParametriSql p;
    auto valore = [&](const QString& colonna, const QVariant& v) { p.push_back({checkedIdentifier(colonna), v}); };
    // Empty text is stored as null, not as an empty string; an invalid date is treated likewise
    // below.
    auto testo = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    valore(QStringLiteral("ID"), idCreato);
    valore(QStringLiteral("LINEA"), testo(LineaDest));
    valore(QStringLiteral("DATADOCUMENTO"), data.isValid() ? QVariant(data) : QVariant());
    valore(QStringLiteral("NDOCUMENTO"), testo(numero));
    if (!colonnaSoggetto.isEmpty()) valore(colonnaSoggetto, testo(soggetto));
    if (t->fatturato) valore(QStringLiteral("FATTURATO"), 0);
    valore(QStringLiteral("STAMPATO"), QStringLiteral("0"));
    valore(QStringLiteral("SCARICATO"), 0);
    valore(QStringLiteral("TIPODOCUMENTO"), testo(Info.TipoDocumentoDest));
    valore(QStringLiteral("OPERATORE"), ContestoDestinazione->GetNumUser());
    // The id is padded to at least five digits and not cut: line "A" with id 42 gives "A00042",
    // with id 123456 "A123456".
    if (t->serdoc) valore(QStringLiteral("SERDOC"), LineaDest + QStringLiteral("%1").arg(idCreato, 5, 10, QLatin1Char('0')));
    QStringList colonne;
    // The column list is taken from the parameters themselves, so the optional columns added above
    // cannot get out of step with the values.
    for (const auto& [c, v] : p) colonne << c;
    plat::Statement q(&DatabaseDestinazione(), &TransazioneDestinazione());
    ImpostaIstruzione(q, TestoInsert(checkedIdentifier(tabella), colonne), p);
    q.execQuery();
}

// The reading statement must filter on :ID and return each of the columns asked for. Rows are
// numbered again from 1 in the order they are read, so that statement's ordering decides NRIGA.
// Returns the number of rows copied, 0 when there are none, and commits nothing.
int TAzimoAzione::CopiaRighe(const QString& lettura, qint64 idOrigine, const QString& tabella, qint64 idCreato,
                             const QStringList& colonne)
{
    TransazioneOrigine().startIfNeeded();
    TransazioneDestinazione().startIfNeeded();
    plat::Statement origine(&DatabaseOrigine(), &TransazioneOrigine());
    ImpostaIstruzione(origine, lettura, {{QStringLiteral("ID"), idOrigine}});
    origine.execQuery();
    QStringList tutte{QStringLiteral("CODICEDOCUMENTO"), QStringLiteral("NRIGA")};
    for (const QString& c : colonne) tutte << checkedIdentifier(c);
    plat::Statement scrittura(&DatabaseDestinazione(), &TransazioneDestinazione());
    scrittura.setSql(TestoInsert(checkedIdentifier(tabella), tutte));
    scrittura.prepare();
    // Positions are looked up once, before the loop, so a column missing from the reading
    // statement stops the copy before a row is written.
    std::vector<int> indici;
    for (const QString& c : colonne) {
        indici.push_back(origine.fieldIndex(c));
        if (indici.back() < 0) throw plat::DbError(QStringLiteral("Colonna ") + c + QStringLiteral(" non letta"));
    }
    int nriga = 0;
    for (; !origine.eof(); origine.next()) {
        scrittura.setParam(QStringLiteral("CODICEDOCUMENTO"), idCreato);
        scrittura.setParam(QStringLiteral("NRIGA"), ++nriga);
        for (size_t i = 0; i < size_t(colonne.size()); ++i) {
            const QString& c = colonne[qsizetype(i)];
            const plat::Value v = origine.field(indici[i]);
            QVariant x;
            // Three rules for the values: the article code and its extension become an empty
            // string when null, the quantity loses its decimals toward zero, and the rest is
            // copied as read. A quantity of 2.75 is written as 2 and one of 0.4 as 0; a null
            // quantity stays null.
            if (c == QLatin1String("CODICEARTICOLO") || c == QLatin1String("ESTENSIONECODICE"))
                x = v.isNull() ? QString() : v.asString();
            else if (c == QLatin1String("QUANTITAINCIFRE"))
                x = v.isNull() ? QVariant() : QVariant(qint64(std::trunc(v.asFloat())));
            else
                x = v.isNull() ? QVariant() : v.v;
            scrittura.setParam(c, x);
        }
        scrittura.execQuery();
    }
    origine.close();
    return nriga;
}

// ------------------------------------------------------------ the records of the runs

namespace {

// ORIGINE is the document that started the chain, not the input of the single action, so all
// actions of one run share it. The names must match the placeholders in the select, insert and
// update that use this key.
ParametriSql chiaveEsecuzione(const TAzimoAzione& a)
{
    return {{QStringLiteral("CATENA"), a.Catena}, {QStringLiteral("AZIONE"), a.Info.Id}, {QStringLiteral("ORIGINE"), a.Origine}};
}

} // namespace

// Creates the run table at first use in an archive. The archive is noted as checked after the
// schema has been applied, so a failure on the way leaves the check to be repeated next time.
void TAzimoAzione::PreparaEsecuzioni()
{
    if (!Registrata() || !ContestoDestinazione || !DMDestinazione) return;
    const QString accertato = QStringLiteral("AZIMOESECUZIONI");
    if (AccertatoSuArchivio(DatabaseDestinazione(), accertato)) return;
    if (!EsisteTabella(QStringLiteral("AZIMOESECUZIONI"), DatabaseDestinazione())) {
        Schema s;
        DichiaraEsecuzioniAzimo(s);
        DichiaraTabellaMarche(s);
        applySchema(DatabaseDestinazione(), s);
    }
    AnnotaAccertatoSuArchivio(DatabaseDestinazione(), accertato);
}

// An action that keeps no record, or whose context did not open, is reported as not found; for the
// run this means it still has to be executed.
TEsecuzioneAzimo TAzimoAzione::LeggiEsecuzione()
{
    TEsecuzioneAzimo e;
    if (!Registrata() || !ContestoDestinazione || !DMDestinazione) return e;
    // What another user, or a run that was killed, committed so far: a
    // read-committed read, on the transaction the attachment keeps for
    // such reads (no transaction of its own for each look).
    plat::Database& db = DatabaseDestinazione();
    plat::Transaction& tr = db.readTransaction();
    // The prepared statement is kept between calls and rebuilt if the database hands out a
    // different read transaction, as the old one would be tied to a transaction no longer in use.
    if (!letturaEsecuzione_ || letturaEsecuzione_->transaction() != &tr) {
        letturaEsecuzione_ = std::make_unique<plat::Statement>(&db, &tr);
        letturaEsecuzione_->setSql(QStringLiteral("SELECT CREATO, COMPLETA FROM AZIMOESECUZIONI WHERE CATENA = :CATENA AND "
                                                  "AZIONE = :AZIONE AND ORIGINE = :ORIGINE"));
    }
    plat::Statement& q = *letturaEsecuzione_;
    try {
        for (const auto& [nome, valore] : chiaveEsecuzione(*this)) q.setParam(nome, valore);
        q.execQuery();
        if (!q.eof()) {
            e.Trovata = true;
            e.Creato = q.field(0).isNull() ? 0 : q.field(0).asInt64();
            e.Completa = !q.field(1).isNull() && q.field(1).asInteger() == 1;
        }
        // The cursor is closed on success and on error alike, because the same statement is
        // executed again at the next look.
        q.close();
    } catch (...) {
        q.close();
        throw;
    }
    return e;
}

// The base has no work of its own to finish and just marks the record complete. An action that can
// stop halfway, with its document stored but something still to do, must override this, or the
// remainder would be marked as done.
bool TAzimoAzione::Riprendi(const TEsecuzioneAzimo&, QString& messaggio)
{
    messaggio.clear();
    if (!ContestiAperti(messaggio)) return false;
    try {
        RiavviaTransazioni();
        CompletaEsecuzione();
        ConfermaDestinazione();
    } catch (const std::exception& e) {
        messaggio = MessaggioPassaggio(QStringLiteral("Passaggio registrazione esecuzione"), e);
        RiavviaDestinazione();
        return false;
    }
    RiavviaDestinazione();
    return true;
}

// Writes in the destination transaction without committing. Called before the created document is
// confirmed, it makes document and record durable together, so an interruption leaves both or
// neither.
void TAzimoAzione::RegistraEsecuzione(qint64 ingresso, qint64 creato, bool completa)
{
    TransazioneDestinazione().startIfNeeded();
    ParametriSql p = chiaveEsecuzione(*this);
    p.push_back({QStringLiteral("INGRESSO"), ingresso});
    p.push_back({QStringLiteral("CREATO"), creato});
    p.push_back({QStringLiteral("COMPLETA"), completa ? 1 : 0});
    p.push_back({QStringLiteral("UTENTE"), ContestoDestinazione->GetNumUser()});
    plat::Statement q(&DatabaseDestinazione(), &TransazioneDestinazione());
    ImpostaIstruzione(q,
                      QStringLiteral("INSERT INTO AZIMOESECUZIONI (CATENA, AZIONE, ORIGINE, INGRESSO, CREATO, COMPLETA, UTENTE, "
                                     "DATAORA) VALUES (:CATENA, :AZIONE, :ORIGINE, :INGRESSO, :CREATO, :COMPLETA, :UTENTE, "
                                     "CURRENT_TIMESTAMP)"),
                      p);
    q.execQuery();
}

// Commits nothing, so the caller must confirm the destination afterwards, as Riprendi does. A
// missing record is not an error: the update then touches no row.
void TAzimoAzione::CompletaEsecuzione()
{
    TransazioneDestinazione().startIfNeeded();
    plat::Statement q(&DatabaseDestinazione(), &TransazioneDestinazione());
    ImpostaIstruzione(q,
                      QStringLiteral("UPDATE AZIMOESECUZIONI SET COMPLETA = 1 WHERE CATENA = :CATENA AND AZIONE = :AZIONE AND "
                                     "ORIGINE = :ORIGINE"),
                      chiaveEsecuzione(*this));
    q.execQuery();
}

// The specific types are tried first because they carry a text of their own; anything else falls
// back to what(), read as UTF-8.
QString TAzimoAzione::TestoEccezione(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return TestoErroreDb(*d);
    if (auto* d = dynamic_cast<const ErroreDocumento*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

namespace {

const QString kLibreriaElab = QStringLiteral("VelmoElab.dll");

QString fileMancante() { return QStringLiteral("Non trovato il file \"") + kLibreriaElab + QLatin1Char('"'); }

} // namespace

// Loads the library and releases it at once, so a check can fail before documents are created. It
// does not look for a particular function; a missing one shows up at the call.
bool TAzimoAzione::LibreriaElabPresente(QString& messaggio)
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(kLibreriaElab)) {
        messaggio = fileMancante();
        return false;
    }
    libreria.unload();
    return true;
}

// The function receives the user, the document id and the flag as three ints, so the id has to fit
// in an int. The destination context must exist, as the user number comes from it.
bool TAzimoAzione::ChiamaLibreriaElab(const char* funzione, qint64 id, int flag, QString& messaggio)
{
    messaggio.clear();
    const int utente = ContestoDestinazione->GetNumUser();
    // Zero is the answer that means refused; other values, negative ones included, count as
    // completed.
    int risposta = 1;
    TTestiVelmoElab testi;
    testi.FileMancante = fileMancante();
    testi.FunzioneMancante = QStringLiteral("Non trovata funzione \"") + QString::fromLatin1(funzione) +
                             QStringLiteral("\" nel file \"") + kLibreriaElab + QLatin1Char('"');
    testi.Fallita = [](const QString& testo) { return testo; };
    // The text that would be shown to the user is put in messaggio, so a missing file or function
    // reaches the caller as an ordinary failed step.
    testi.Mostra = [&](const QString& testo) { messaggio = testo; };
    using Funzione = int (*)(int, int, int);
    const bool eseguita = ChiamaVelmoElab(funzione, testi, [&](void* f) {
        // The cast fixes the signature by hand: if the exported function took other arguments, the
        // compiler could not tell and the call would have undefined behaviour.
        risposta = reinterpret_cast<Funzione>(f)(utente, int(id), flag);
    });
    if (!eseguita) return false;
    // The library tells the user why it refused; the chain stops here.
    if (risposta == 0) {
        messaggio = QStringLiteral("La funzione \"") + QString::fromLatin1(funzione) +
                    QStringLiteral("\" della libreria \"") + kLibreriaElab + QStringLiteral("\" non è stata completata");
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the actions of a run

TAzimoAzioni::TAzimoAzioni(TAzimoElab* owner, TTabXForm** contesto) : QObject(owner), Contesto(contesto) {}

TAzimoAzioni::~TAzimoAzioni() { Svuota(); }

// The pointer is borrowed: Svuota, and so also CreaAzioni, destroys the action behind it. An index
// out of range gives null.
TAzimoAzione* TAzimoAzioni::Azione(int i) const { return i >= 0 && i < Count() ? azioni_[size_t(i)].get() : nullptr; }

void TAzimoAzioni::Svuota() { azioni_.clear(); }

// Replaces the previous actions, keeping the order of the list. Each new action opens its two
// contexts on construction, so a chain of three actions holds six.
void TAzimoAzioni::CreaAzioni(const TAzimoInfoList& lista)
{
    Svuota();
    for (int i = 0; i < lista.Count(); ++i) {
        std::unique_ptr<TAzimoAzione> a = CreaAzioneAzimo(Contesto, *lista.Info(i));
        // A type can have a valid code and still no class to run it. The exception stops the whole
        // chain here, before its first action is run.
        if (!a)
            throw std::runtime_error(
                (QStringLiteral("Tipo azione \"") + NomeTipoAzione(lista.Info(i)->TipoAzione) +
                 QStringLiteral("\" non disponibile in questa installazione (record Azimo ID ") +
                 QString::number(lista.Info(i)->Id) + QLatin1Char(')'))
                    .toStdString());
        azioni_.push_back(std::move(a));
    }
}

// Reaches the actions that exist at this moment; any created later would have no form until this
// is called again.
void TAzimoAzioni::SettaForm(TAzimoShowForm* form)
{
    for (auto& a : azioni_) a->FormAvanzamento = form;
}

// ------------------------------------------------------------ the run

TAzimoElab::TAzimoElab(TTabXForm** contesto, const TAzimoInfoList& lista) : Contesto(contesto), Azioni(this, contesto)
{
    Azioni.CreaAzioni(lista);
}

// The current action is a borrowed pointer, so it is cleared before the actions it points into are
// destroyed.
TAzimoElab::~TAzimoElab()
{
    AzioneCorrente = nullptr;
    Azioni.Svuota();
}

void TAzimoElab::SettaForm(TAzimoShowForm* form)
{
    FormAvanzamento = form;
    Azioni.SettaForm(form);
}

void TAzimoElab::mostraAzione()
{
    if (FormAvanzamento) FormAvanzamento->MostraAzione();
}

// Each action gets the id of the starting document, even those that will work on a document
// created along the way. This must come before any LeggiEsecuzione, which searches by these two
// fields.
void TAzimoElab::preparaEsecuzioni(qint64 idDocumento)
{
    for (int i = 0; i < Azioni.Count(); ++i) {
        TAzimoAzione* a = Azioni.Azione(i);
        a->Catena = Catena;
        a->Origine = idDocumento;
        a->PreparaEsecuzioni();
    }
}

// True when the first action keeps a record and each action that keeps one is marked complete;
// those without a record are ignored. If action 1 is complete and action 2 is not, the answer is
// false and the run resumes. The id in the message is the document created by the first action.
bool TAzimoElab::giaEseguita(qint64 idDocumento, QString& messaggio)
{
    TAzimoAzione* prima = Azioni.Azione(0);
    if (!prima || !prima->Registrata()) return false;
    qint64 creato = 0;
    for (int i = 0; i < Azioni.Count(); ++i) {
        TAzimoAzione* a = Azioni.Azione(i);
        if (!a->Registrata()) continue;
        const TEsecuzioneAzimo e = a->LeggiEsecuzione();
        if (!e.Trovata || !e.Completa) return false;
        if (i == 0) creato = e.Creato;
    }
    messaggio = QStringLiteral("Elaborazione Azimo già eseguita per il documento ID %1 (documento creato ID %2): nessuna "
                               "azione da eseguire")
                    .arg(idDocumento)
                    .arg(creato);
    return true;
}

// Stops at the first action that refuses and leaves AzioneCorrente on it. A chain already
// completed also returns false, with a message saying so, so false does not always mean an error.
bool TAzimoElab::Verifica(qint64 idDocumento, QString& messaggio)
{
    messaggio.clear();
    preparaEsecuzioni(idDocumento);
    if (giaEseguita(idDocumento, messaggio)) return false;
    for (int i = 0; i < Azioni.Count(); ++i) {
        AzioneCorrente = Azioni.Azione(i);
        mostraAzione();
        // An action already run on the document is not checked on it again
        // (what it used is gone): only its destination, for what is left.
        const bool ok = AzioneCorrente->TipoAttivazione() == Azimo::DaAzionePrec || AzioneCorrente->LeggiEsecuzione().Trovata
                            ? AzioneCorrente->VerificaDaAzionePrec(messaggio)
                            : AzioneCorrente->Verifica(idDocumento, messaggio);
        if (!ok) return false;
    }
    return true;
}

// Each action commits its own work, so a failure does not undo the earlier ones: their records let
// the next run pass over them and start again from the action that stopped.
bool TAzimoElab::Esegui(qint64 idDocumento, QString& messaggio)
{
    messaggio.clear();
    TTabXForm* ctx = Contesto ? *Contesto : nullptr;
    if (!ctx) {
        messaggio = QStringLiteral("Errore apertura archivio");
        return false;
    }
    // One user runs the chain of a document at a time; the records say
    // what an earlier run, or one that was killed, already did.
    TMarcaInCorso marca(ctx->IBDatabase1, QStringLiteral("AZIMO_") + Catena, idDocumento, ctx->GetNumUser());
    QStringList ripresi;
    try {
        if (marca.Prendi(QStringLiteral("Azimo ") + Catena) == TMarcaInCorso::TEsito::Occupata) {
            messaggio = TMarcaInCorso::TestoOccupata();
            return false;
        }
        preparaEsecuzioni(idDocumento);
        // Repeated although Verifica has asked the same, because another user may have completed
        // the chain between that check and the moment the mark was taken.
        if (giaEseguita(idDocumento, messaggio)) return false;
        qint64 creato = 0;
        for (int i = 0; i < Azioni.Count(); ++i) {
            AzioneCorrente = Azioni.Azione(i);
            mostraAzione();
            const TEsecuzioneAzimo fatta = AzioneCorrente->LeggiEsecuzione();
            if (fatta.Trovata) {
                if (!fatta.Completa) {
                    if (!AzioneCorrente->Riprendi(fatta, messaggio)) return false;
                    ripresi << QStringLiteral("Azione \"") + AzioneCorrente->Descrizione() +
                                   QStringLiteral("\" interrotta in un'esecuzione precedente: completata sul documento ID ") +
                                   QString::number(fatta.Creato);
                }
                // Also for a skipped action the created id is carried on, as the next one needs it
                // for input.
                creato = fatta.Creato;
                continue;
            }
            // For document 100, action 1 receives 100 and creates, say, 200; action 2 follows it
            // and receives 200. If the run dies between the two, the next one reads 200 from the
            // record of action 1 and gives action 2 the same input.
            const qint64 ingresso = AzioneCorrente->TipoAttivazione() == Azimo::DaAzionePrec ? creato : idDocumento;
            qint64 nuovo = 0;
            if (!AzioneCorrente->Esegui(ingresso, nuovo, messaggio)) return false;
            creato = nuovo;
        }
        marca.Rilascia();
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore durante la lettura delle esecuzioni Azimo\r") + TestoErroreAzimo(e);
        return false;
    }
    // On success the message is empty or has one line for each action that was resumed, so the
    // outcome must be read from the return value and not from the message.
    messaggio = ripresi.join(QLatin1Char('\r'));
    return true;
}

} // namespace warf
