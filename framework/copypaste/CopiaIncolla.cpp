/*
 * Builds the XML requests that copy a record with its related rows or paste it as a new one, and
 * hands them to the functions of a sibling library. One table describes, for each kind of record,
 * the master table, its generator, the related tables and the fields that must not be carried
 * over. Copy and paste go through a common call that loads the library, runs the function and
 * unloads it again. The copy travels on the clipboard, where an article's dates are adjusted once
 * the library has finished. Making an order from an invoice loads the library on its own and
 * reports each kind of failure separately.
 */
#include "framework/copypaste/CopiaIncolla.h"

#include <QLocale>
#include <stdexcept>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/search/InterfacciaAzinel.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// What the two halves mean depends on the list: master and related column in a link, column and
// value in a fixed field. They are bare pointers, so they must point to text that lasts, such as
// literals.
struct Coppia {
    const char* a;
    const char* b;
};

// A table marked soloPagina2 goes into the request only when the caller asks for the second page
// too.
struct TabellaCollegata {
    const char* nome;
    std::vector<Coppia> collegamenti;  // master column, related column
    std::vector<Coppia> fissi;         // column, value
    bool soloPagina2 = false;
};

// The generator is needed only when pasting; the copy request uses all the other members.
struct DefinizioneRecord {
    const char* tabella;
    const char* generatore;
    std::vector<Coppia> fissiPrima;  // master columns not carried over, set before the related tables
    std::vector<TabellaCollegata> dettagli;
    std::vector<Coppia> fissiDopo;   // the same, added after the related tables
};

// "0" puts a flag back to not done, while an empty value clears a reference to another document.
const std::vector<Coppia> kNonFatturato = {{"FATTURATO", "0"}, {"SCARICATO", "0"}, {"STAMPATO", "0"}};
const std::vector<Coppia> kRiferimentiMovimenti = {{"RIFMOVORD", ""}, {"RIFMOVMAG", ""}};
const std::vector<Coppia> kFatturaNonPagata = {{"PAGATO", "0"}, {"SCARICATO", "0"}, {"STAMPATO", "0"}, {"REGISTRATO", "0"}};
// The electronic-invoice state of an invoice starts again on its copy.
const std::vector<Coppia> kFatturaElettronica = {
    {"PROGRESSIVOFTELETTRONICA", ""},     {"OPFATTURAELETTRONICA", ""},       {"NOMEFILERICHDAPORTALEFTEL", ""},
    {"ZIPTRASMAPORTALEFTELETTRONICA", ""}, {"OPTRASMFTELETTRONICA", ""},       {"ARCHIVEIDASSEGNDAPORTALEFTEL", ""},
    {"STATUSGENINVFTELETTRONICA", ""},    {"LIVELLORIPETIZIONEEXPXML", ""},   {"FATTURAGENERATADAPROCEST", ""},
    {"LIVELLOINVIOESTERNO", ""},
    // A copy is not posted, and does not name the original's registration.
    {"IDPNOTA", ""},                      {"CODICEINTREGISTRDOC", ""},
};
// The rows of a copied invoice come from no transport note and were never
// rewritten by a split: undoing the notes of the copy leaves the
// original's notes alone.
const std::vector<Coppia> kRigheFattura = {{"RIFMOVORD", ""}, {"RIFMOVMAG", ""}, {"DADDT", "0"}, {"RIFDDT", ""}, {"NUMERATA", ""}};
// Differs from the list for RIGHE only in the column that refers to the transport note, RIFDDTCAR
// in place of RIFDDT.
const std::vector<Coppia> kRigheFatturaCar = {
    {"RIFMOVORD", ""}, {"RIFMOVMAG", ""}, {"DADDT", "0"}, {"RIFDDTCAR", ""}, {"NUMERATA", ""}};

// The entries are found by position, so their order has to follow the values of TRecordCopia: a
// new kind of record needs its entry at the same place. The table is static, so the reference
// returned stays valid.
const DefinizioneRecord& definizione(TRecordCopia r)
{
    // Articles are linked by code and extension, not by ID: CODICE of ANAMAG is matched with
    // CODICEARTICOLO in DISTINT and DISTLAV. ANAMAG2 is linked by ID as well.
    static const std::vector<Coppia> articolo = {{"CODICE", "CODICEARTICOLO"}, {"ESTENSIONE", "ESTENSIONECODICE"}};
    static const DefinizioneRecord tutte[] = {
        {"ANAMAG", "IDANAMAGCOUNTER", {},
         {{"DISTINT", articolo, {}}, {"DISTLAV", articolo, {}},
          {"ANAMAG2", {{"ID", "ID"}, {"CODICE", "CODICE"}, {"ESTENSIONE", "ESTENSIONE"}}, {}, true}},
         {}},
        {"DDT", "IDDDTCOUNTER", kNonFatturato, {{"RIGHEDDT", {{"ID", "CODICEDOCUMENTO"}}, kRiferimentiMovimenti}}, {}},
        {"DDTCAR", "IDDDTCARCOUNTER", kNonFatturato, {{"RIGHEDDTCAR", {{"ID", "CODICEDOCUMENTO"}}, kRiferimentiMovimenti}}, {}},
        {"FATTURE", "IDFATTURECOUNTER", kFatturaNonPagata, {{"RIGHE", {{"ID", "CODICEFATTURA"}}, kRigheFattura}},
         kFatturaElettronica},
        {"FATTURECAR", "IDFATTURECARCOUNTER", kFatturaNonPagata,
         {{"RIGHEFATTURECAR", {{"ID", "CODICEFATTURA"}}, kRigheFatturaCar}}, kFatturaElettronica},
        {"ORDF", "IDORDFCOUNTER", kNonFatturato, {{"RIGHEORDF", {{"ID", "CODICEDOCUMENTO"}}, {}}}, {}},
        {"ORDC", "IDORDCCOUNTER", kNonFatturato, {{"RIGHEORDC", {{"ID", "CODICEDOCUMENTO"}}, {}}}, {}},
    };
    return tutte[int(r)];
}

QString L(const char* s) { return QString::fromLatin1(s); }

// Called twice for one request, before and after the related tables. Leaving early on an empty
// list means CampiFissiM is not even asked for when there is nothing to put in it.
void aggiungiFissiM(TXMLCopiaType& c, const std::vector<Coppia>& fissi)
{
    if (fissi.empty()) return;
    TXMLCampiFissiMType m = c.CampiFissiM();
    for (const Coppia& f : fissi) {
        TXMLCampoFissoMType campo = m.Add();
        campo.SetNome(L(f.a));
        campo.SetValore(L(f.b));
    }
}

// A null label leaves EtichettaI out of the request altogether, which is not the same as writing
// an empty one.
void aggiungi(TXMLIncollaType& r, const QString& campo, const QString* etichetta, const QString& riporto)
{
    TXMLCampoPersIType c = r.CampiPersI().Add();
    c.SetCampoI(campo);
    if (etichetta) c.SetEtichettaI(*etichetta);
    c.SetRiportoI(riporto);
}

// The null test is made on the original pointer, because after the conversion a missing label and
// an empty one would look alike. Labels are read as UTF-8, field names as Latin-1.
void aggiungi(TXMLIncollaType& r, const char* campo, const char* etichetta, const QString& riporto)
{
    const QString e = QString::fromUtf8(etichetta);
    aggiungi(r, L(campo), etichetta ? &e : nullptr, riporto);
}

const QString kErroreAzinel = QStringLiteral("Errore nell'accesso alla DLL Azinel");

// Calls one function of the library with the request: a missing library
// ends here silently; a missing function is not called, but `dopo` still
// runs. The call, the unloading and `dopo` stand under one guard.
TEsitoAzinel chiama(const char* funzione, int utente, const QString& richiesta, const std::function<void()>& dopo = {})
{
    plat::SiblingLibrary lib;
    if (!lib.load(QString::fromLatin1(NomeLibreriaAzinel))) return TEsitoAzinel::Saltato;
    try {
        auto f = lib.function<FunzioneCopiaIncollaFn>(funzione);
        // The function receives a bare pointer into this array, so it must stay alive until the
        // call returns.
        const QByteArray testo = richiesta.toUtf8();
        if (f) f(int32_t(utente), testo.constData());
        // The library is unloaded before `dopo` runs, and a failed unloading counts as an error,
        // so `dopo` is then skipped.
        if (!lib.unload()) throw std::runtime_error("unload");
        if (dopo) dopo();
        // Saltato also covers a library that was loaded but lacks the function.
        return f ? TEsitoAzinel::Eseguito : TEsitoAzinel::Saltato;
    } catch (...) {
        // The exception may have come while the library was still loaded, so it is released before
        // the message is shown.
        lib.unload();
        plat::messageDlg(kErroreAzinel, plat::MsgType::Error, plat::mbOK);
        return TEsitoAzinel::Errore;
    }
}

QString messaggio(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// For a DDT with id 15 the request names table DDT and key ID=15, sets FATTURATO, SCARICATO and
// STAMPATO to 0, then adds RIGHEDDT, linked from ID to CODICEDOCUMENTO, with RIFMOVORD and
// RIFMOVMAG emptied.
TXMLCopiaType RichiestaCopia(TRecordCopia record, const QString& id, bool pagina2, const QDateTime& adesso)
{
    const DefinizioneRecord& d = definizione(record);
    TXMLCopiaType c = NewCopia();
    c.SetData(adesso.date().toString(QStringLiteral("dd/MM/yyyy")));
    c.SetOra(adesso.time().toString(QStringLiteral("HH:mm:ss")));
    c.SetTabellaMaster(L(d.tabella));
    TXMLChiavePrimariaType chiave = c.ChiavePrimaria();
    // The key is emptied first so that ID is its only field.
    chiave.Clear();
    TXMLCampoChiaveType k = chiave.Add();
    k.SetNome(QStringLiteral("ID"));
    k.SetValore(id);
    aggiungiFissiM(c, d.fissiPrima);
    for (const TabellaCollegata& t : d.dettagli) {
        if (t.soloPagina2 && !pagina2) continue;
        TXMLTabellaDettagliType tab = c.TabelleDettagli().Add();
        tab.SetNome(L(t.nome));
        if (!t.collegamenti.empty()) {
            TXMLCampiCollegamentoType coll = tab.CampiCollegamento();
            for (const Coppia& l : t.collegamenti) {
                TXMLCampoCollegamentoType cc = coll.Add();
                cc.SetTabMaster(L(l.a));
                cc.SetTabDettagli(L(l.b));
            }
        }
        if (!t.fissi.empty()) {
            TXMLCampiFissiType fissi = tab.CampiFissi();
            for (const Coppia& f : t.fissi) {
                TXMLCampoFissoType cf = fissi.Add();
                cf.SetNome(L(f.a));
                cf.SetValore(L(f.b));
            }
        }
    }
    aggiungiFissiM(c, d.fissiDopo);
    return c;
}

QString TestoRichiesta(const TXMLNode& richiesta) { return richiesta.XML(); }

// Code and extension are both proposed unchanged, and both are listed as unique fields, so it is
// the pair that identifies the new article.
TXMLIncollaType RichiestaIncollaArticolo()
{
    TXMLIncollaType r = NewIncolla();
    r.SetTabellaMasterI(QStringLiteral("ANAMAG"));
    r.SetGeneratoreI(QStringLiteral("IDANAMAGCOUNTER"));
    aggiungi(r, "CODICE", "CODICE ARTICOLO", QStringLiteral("RiportaUguale"));
    aggiungi(r, "ESTENSIONE", "ESTENSIONE ARTICOLO", QStringLiteral("RiportaUguale"));
    TXMLCampiUnivociType u = r.CampiUnivoci();
    u.Add(QStringLiteral("CODICE"));
    u.Add(QStringLiteral("ESTENSIONE"));
    return r;
}

// Text that is not a number counts as 0: " 1 " gives 1, while an empty string or "abc" gives 0.
// Other numbers are returned as they are, but the paste request treats everything except 1 alike.
int TipoDuplicazioneDoc(const QString& impostazione)
{
    bool ok = false;
    const int n = impostazione.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Type 1 fixes date, number, line and document type in advance; other types propose the values of
// the copied document. A refusal is signalled by `avviso`: when it is not empty the request
// returned is an empty one and must not be sent.
TXMLIncollaType RichiestaIncollaDocumento(TRecordCopia record, int tipoDuplicazione, const QString& linea,
                                          const QString& tipoDocumento, const std::function<QString()>& numero,
                                          QString& avviso, const QDate& oggi)
{
    avviso.clear();
    if (tipoDuplicazione == 1) {
        // The line is checked first, so with both values missing the user reads only about the
        // line.
        if (linea.isEmpty()) avviso = QStringLiteral("È necessario indicare la linea");
        else if (tipoDocumento.isEmpty()) avviso = QStringLiteral("È necessario indicare il tipo documento");
        // Leaves before `numero` is called, so a refused paste asks for no document number.
        if (!avviso.isEmpty()) return TXMLIncollaType();
    }
    const DefinizioneRecord& d = definizione(record);
    TXMLIncollaType r = NewIncolla();
    r.SetTabellaMasterI(L(d.tabella));
    r.SetGeneratoreI(L(d.generatore));
    if (tipoDuplicazione == 1) {
        // The value is fixed here and not left to the library: for 5 March 2024 it is
        // "Costante=05/03/2024".
        aggiungi(r, "DATADOCUMENTO", "Data", QStringLiteral("Costante=") + oggi.toString(QStringLiteral("dd/MM/yyyy")));
        aggiungi(r, "NDOCUMENTO", "Numero", QStringLiteral("Costante=") + (numero ? numero() : QString()));
        // These two have no label and are marked invisible, unlike the date and number above.
        aggiungi(r, "LINEA", nullptr, QStringLiteral("CostantInvisibile=") + linea);
        aggiungi(r, "TIPODOCUMENTO", nullptr, QStringLiteral("CostantInvisibile=") + tipoDocumento);
    } else {
        const QString uguale = QStringLiteral("RiportaUguale");
        aggiungi(r, "NDOCUMENTO", "NUMERO DOCUMENTO", uguale);
        aggiungi(r, "DATADOCUMENTO", "DATA DOCUMENTO", uguale);
        // Only orders propose line and type as well, and the label of the line differs between the
        // two kinds of order.
        if (record == TRecordCopia::OrdF || record == TRecordCopia::OrdC) {
            aggiungi(r, "LINEA", record == TRecordCopia::OrdF ? "LINEA" : "LINEA DOCUMENTO", uguale);
            aggiungi(r, "TIPODOCUMENTO", "TIPO DOCUMENTO", uguale);
        }
    }
    return r;
}

// The target is ORDC whatever the invoice table. Today's date is left to the library through the
// DataDiOggi keyword, while the other values are fixed by the caller.
TXMLIncollaType RichiestaOrdineDaFattura(const QString& numero, const QString& linea, const QString& tipoScelto,
                                         const QString& tipoRigaCorrente)
{
    TXMLIncollaType r = NewIncolla();
    r.SetTabellaMasterI(QStringLiteral("ORDC"));
    r.SetGeneratoreI(QStringLiteral("IDORDCCOUNTER"));
    aggiungi(r, "DATADOCUMENTO", "Data", QStringLiteral("DataDiOggi"));
    aggiungi(r, "NDOCUMENTO", "Numero", QStringLiteral("Costante=") + numero);
    aggiungi(r, "LINEA", "Linea", QStringLiteral("Costante=") + linea);
    aggiungi(r, "TIPODOCUMENTO", "Tipo doc.",
             QStringLiteral("Costante=") + (tipoScelto.isEmpty() ? tipoRigaCorrente : tipoScelto));
    return r;
}

// Replaces the creation and last-change dates in the article copy on the clipboard with today's
// date. If the clipboard holds no copy it returns false and leaves the content alone.
bool DataCopiaArticoloOggi(const QDate& oggi)
{
    TXMLCopiaType copia = GetCopia(plat::clipboardText());
    if (copia.IsNull()) return false;
    // Looked up on the element itself first: a copy without CampiMaster has no dates to change,
    // yet it still counts as a success.
    if (!copia.Element().firstChildElement(QStringLiteral("CampiMaster")).isNull()) {
        TXMLCampiMasterType campi = copia.CampiMaster();
        const QString data = oggi.toString(QStringLiteral("dd/MM/yyyy"));
        // The loop variable is a handle on the node and not a separate copy of its content, so
        // setting the value changes `copia`, which is written back below.
        for (TXMLCampoMasterType c : campi.Elenco()) {
            if (c.Nome() == QLatin1String("DATACREAZIONE") || c.Nome() == QLatin1String("DATAULTIMAMODIFICA"))
                c.SetValore(data);
        }
    }
    plat::setClipboardText(copia.XML());
    return true;
}

// Only articles need a step after the call. The exception thrown when the clipboard holds no copy
// ends in the guard of `chiama`, so the user sees the general error and the result is Errore.
TEsitoAzinel EseguiCopia(int utente, TRecordCopia record, const QString& id, bool pagina2)
{
    const QString testo = TestoRichiesta(RichiestaCopia(record, id, pagina2));
    std::function<void()> dopo;
    if (record == TRecordCopia::Articolo)
        dopo = [] {
            if (!DataCopiaArticoloOggi()) throw std::runtime_error("no copy on the clipboard");
        };
    return chiama(NomeFunzioneCopia, utente, testo, dopo);
}

TEsitoAzinel EseguiIncolla(int utente, const TXMLIncollaType& richiesta)
{
    return chiama(NomeFunzioneIncolla, utente, TestoRichiesta(richiesta));
}

// Without a context the duplication type is 0 and the user number 0. When a warning is shown,
// neither the library nor `ricarica` is called; otherwise `ricarica` runs whatever the outcome of
// the paste.
void IncollaDocumento(TTabXForm* ctx, TRecordCopia record, const QString& linea, const QString& tipoDocumento,
                      const std::function<QString()>& numero, const std::function<void()>& ricarica)
{
    const int tipo = TipoDuplicazioneDoc(ctx ? ctx->ValoreTabX(QStringLiteral("TipoDuplicazioneDoc"), false) : QString());
    QString avviso;
    const TXMLIncollaType r = RichiestaIncollaDocumento(record, tipo, linea, tipoDocumento, numero, avviso);
    if (!avviso.isEmpty()) {
        plat::messageDlg(avviso, plat::MsgType::Warning, plat::mbOK);
        return;
    }
    EseguiIncolla(ctx ? ctx->GetNumUser() : 0, r);
    if (ricarica) ricarica();
}

// Unlike the common call, which passes over a missing library or function in silence, this one
// tells the user about each and stops. `ricarica` runs only after a paste that threw nothing.
void IncollaOrdineDaFattura(int utente, const QString& numero, const QString& linea, const QString& tipoScelto,
                            const QString& tipoRigaCorrente, const std::function<void()>& ricarica)
{
    plat::SiblingLibrary lib;
    const QString nome = QStringLiteral("\"%1\"").arg(QString::fromLatin1(NomeLibreriaAzinel));
    if (!lib.load(QString::fromLatin1(NomeLibreriaAzinel))) {
        plat::messageDlg(QStringLiteral("Non trovata ") + nome + QStringLiteral(": impossibile procedere con ") +
                             QStringLiteral("l'operazione"),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }
    auto f = lib.function<FunzioneCopiaIncollaFn>(NomeFunzioneIncollaFattura);
    if (!f) {
        plat::messageDlg(nome + QStringLiteral(" non aggiornata: impossibile procedere ") + QStringLiteral("con l'operazione"),
                         plat::MsgType::Warning, plat::mbOK);
        // The library is already loaded at this point, so this early exit has to release it.
        lib.unload();
        return;
    }
    // Kept in a variable because the function reads it through a bare pointer during the call.
    const QByteArray testo = TestoRichiesta(RichiestaOrdineDaFattura(numero, linea, tipoScelto, tipoRigaCorrente)).toUtf8();
    bool riuscito = true;
    try {
        f(int32_t(utente), testo.constData());
    } catch (const std::exception& e) {
        riuscito = false;
        plat::messageDlg(QStringLiteral("Errore interno durante l'operazione di incolla:\n") + messaggio(e),
                         plat::MsgType::Error, plat::mbOK);
    } catch (...) {
        riuscito = false;
        plat::messageDlg(QStringLiteral("Errore interno durante l'operazione di incolla:\n"), plat::MsgType::Error,
                         plat::mbOK);
    }
    // Runs while the library is still loaded and outside the guards above, so an exception from
    // `ricarica` goes to the caller and is not reported as a failed paste.
    if (riuscito && ricarica) ricarica();
    // Tried after a failed paste too. A failure here only adds a message with the library's error
    // text; the order already pasted and the reload stay as they are.
    if (!lib.unload())
        plat::messageDlg(QStringLiteral("Errore interno durante l'ottimizzazione della memoria dopo l'operazione di "
                                        "incolla:\n") +
                             lib.errorText(),
                         plat::MsgType::Error, plat::mbOK);
}

} // namespace warf
