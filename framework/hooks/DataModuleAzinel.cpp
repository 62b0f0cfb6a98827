/*
 * Reaches accounting functions that live in outside libraries. CHIAMATEESTERNE maps a hook number
 * to a library and a function; ChiamaHook loads it, calls it with a fixed-width byte buffer and
 * reads the answer from that buffer. The hook methods only fill in a ChiamataHook and interpret
 * the EsitoHook. Instalments and registration numbers go through chiamaVelmoPX to one fixed
 * library instead. On both paths a failed load, lookup or call is shown to the user and gives an
 * empty, zero or false result. The free functions at the end choose between a hook and the
 * in-house accounting or tables.
 */
#include "framework/hooks/DataModuleAzinel.h"

#include <QByteArray>
#include <algorithm>
#include <exception>
#include <functional>

#include "framework/context/TabXForm.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "framework/context/parametri/TabXDati.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

using FnRicerca = int (*)(int utente, char* buffer);
using FnDecodifica = int (*)(int utente, const char* codice, char* buffer);
using FnImpostaConto = int (*)(int utente, char* buffer, const char* parte, const char* tipo);
using FnVerificaDel = int (*)(int utente, char* buffer, const char* tipo);

const QString kVelmoPX = QStringLiteral("VelmoPX.dll");
// Ends the sentence that messaggioAccesso begins, so it reads as its object, article included.
const QString kScadenze = QStringLiteral("la decodifica scadenze");

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// A buffer of `larghezza` bytes (and a zero after it) holding `testo` cut to
// the width less one, never inside a character.
QByteArray preparaBuffer(const QString& testo, int larghezza)
{
    QByteArray b = testo.toUtf8();
    // The width counts UTF-8 bytes. The loop steps back while the first byte left out is a
    // continuation byte: with width 4 and "abà" (four bytes), n starts at 3, b[3] is the second
    // byte of "à", n falls to 2 and "ab" is copied.
    int n = std::min<int>(int(b.size()), std::max(larghezza - 1, 0));
    while (n > 0 && n < b.size() && (uchar(b[n]) & 0xC0) == 0x80) --n;
    // All zeros, with one byte beyond the width, so that even an answer filling the whole width is
    // followed by a zero.
    QByteArray buffer(larghezza + 1, '\0');
    std::copy(b.constData(), b.constData() + n, buffer.data());
    return buffer;
}

// The first `lunghezza` bytes of the buffer (none for 0 or less, at most the
// width), up to a zero the function left in them.
QString leggiBuffer(const QByteArray& buffer, int lunghezza, int larghezza)
{
    // The count comes from outside code and is not taken as it is: with width 11, -1 becomes 0 and
    // 500 becomes 11.
    const int n = std::clamp(lunghezza, 0, larghezza);
    QByteArray r = buffer.left(n);
    // The function may count bytes beyond its own closing zero, for instance the full width; the
    // text ends at the zero.
    const int zero = int(r.indexOf('\0'));
    if (zero >= 0) r.truncate(zero);
    // A character cut at the end of the width is dropped, not garbled.
    int fine = int(r.size());
    // Steps back over the trailing continuation bytes, so that inizio - 1 is the first byte of the
    // last character.
    int inizio = fine;
    while (inizio > 0 && (uchar(r[inizio - 1]) & 0xC0) == 0x80) --inizio;
    // A last byte with its high bit clear is a complete one-byte character and needs no check.
    if (inizio > 0 && (uchar(r[inizio - 1]) & 0x80)) {
        const uchar guida = uchar(r[inizio - 1]);
        // The first byte tells how long the character should be. If only two of the three bytes of
        // "€" (E2 82 AC) fit, attesi is 3 against 2 present, and both are dropped.
        const int attesi = (guida & 0xE0) == 0xC0 ? 2 : (guida & 0xF0) == 0xE0 ? 3 : (guida & 0xF8) == 0xF0 ? 4 : 1;
        if (fine - (inizio - 1) < attesi) r.truncate(inizio - 1);
    }
    return QString::fromUtf8(r);
}

// The detail follows after an empty line, with a colon before it if duePunti is set; without a
// detail neither is added.
QString messaggioAccesso(const QString& argomento, bool duePunti, const QString& dettaglio)
{
    QString t = QStringLiteral("Errore nell'accesso alla DLL esterna per ") + argomento;
    if (!dettaglio.isEmpty()) t += (duePunti ? QStringLiteral(":") : QString()) + QStringLiteral("\n\n") + dettaglio;
    return t;
}

// Frees the library; false when the system could not free it.
bool libera(plat::SiblingLibrary& lib) { return lib.unload(); }

// Runs the outside function; false with the access message shown when it
// raised an error. No exception leaves the outside library.
template <typename F> bool chiamaProtetto(F&& chiamata, const QString& argomento, bool duePunti)
{
    try {
        chiamata();
        return true;
    } catch (const std::exception& e) {
        errore(messaggioAccesso(argomento, duePunti, QString::fromUtf8(e.what())));
    } catch (...) {
        errore(messaggioAccesso(argomento, duePunti, QString()));
    }
    // Reached only after a caught exception. The buffer may then be half written, so the callers
    // leave it unread.
    return false;
}

} // namespace

// QueryAux1 works in the context's transaction, QueryAux2 on the same database in the module's own
// Transazione2, so ending one transaction does not end the other.
TDataModuleAzinel::TDataModuleAzinel(TTabXForm** slotContesto, QObject* owner) : TDataModuleBase(slotContesto, owner)
{
    TTabXForm* ctx = Contesto();
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
}

// Both queries use the context's database, so the context must outlive this module.
TDataModuleAzinel::~TDataModuleAzinel()
{
    QueryAux1.close();
    QueryAux2.close();
}

// ---------------------------------------------------------------- hook table

bool TDataModuleAzinel::FunzioneEsternaAbilitata(int numero)
{
    // Several methods share QueryAux1, so it is closed before its SQL changes, whatever an earlier
    // use left open.
    QueryAux1.close();
    QueryAux1.setSql(QStringLiteral("SELECT STATUS FROM CHIAMATEESTERNE WHERE ID = :ID"));
    QueryAux1.setParam(QStringLiteral("ID"), numero);
    QueryAux1.open();
    // A number without a row counts as disabled, like a status other than "1". Trimming removes
    // the blanks of a fixed-width column, which would make the comparison fail.
    const bool attiva = !QueryAux1.isEmpty() && QueryAux1.field(0)->asString().trimmed() == QLatin1String("1");
    QueryAux1.close();
    return attiva;
}

// Both names are written together or not at all: on false the caller's strings are unchanged.
// STATUS is not looked at here; UsaHookContabile checks it before a hook is chosen.
bool TDataModuleAzinel::GestisciFunzioneEsterna(int numero, QString& nomeDll, QString& nomeFunzione)
{
    QueryAux1.close();
    QueryAux1.setSql(QStringLiteral("SELECT NOMEDLL, NOMEFUNZIONE FROM CHIAMATEESTERNE WHERE ID = :ID"));
    QueryAux1.setParam(QStringLiteral("ID"), numero);
    QueryAux1.open();
    bool trovata = false;
    if (!QueryAux1.isEmpty()) {
        const QString dll = QueryAux1.field(0)->asString().trimmed();
        const QString funzione = QueryAux1.field(1)->asString().trimmed();
        if (!dll.isEmpty() && !funzione.isEmpty()) {
            nomeDll = dll;
            nomeFunzione = funzione;
            trovata = true;
        }
    }
    QueryAux1.close();
    return trovata;
}

// Takes one hook from the table lookup to the unloading of its library. A hook without names in
// the table returns the default result silently, while a library or function that cannot be found
// is reported first.
TDataModuleAzinel::EsitoHook TDataModuleAzinel::ChiamaHook(const ChiamataHook& c)
{
    EsitoHook esito;
    // An empty code has nothing to decode, so neither the table nor the library is touched.
    if (c.forma == Forma::Decodifica && c.codice.isEmpty()) return esito;
    QString nomeDll, nomeFunzione;
    if (!GestisciFunzioneEsterna(c.numero, nomeDll, nomeFunzione)) return esito;

    plat::SiblingLibrary lib;
    if (!lib.load(nomeDll)) {
        errore(QStringLiteral("Non trovato il file ") + nomeDll);
        return esito;
    }
    void* indirizzo = lib.resolve(nomeFunzione);
    if (!indirizzo) {
        errore(QStringLiteral("Non trovata funzione ") + nomeFunzione + QStringLiteral(" nel file ") + nomeDll);
        return esito;
    }

    // The buffer carries input as well as the answer: the typed text, an account or the name of
    // the wanted field, depending on forma. It and codice stay in named variables because the
    // outside function gets raw pointers into them.
    QByteArray buffer = preparaBuffer(c.ingresso, c.larghezza);
    const QByteArray codice = c.codice.toUtf8();
    const int utente = Contesto()->GetNumUser();
    int valore = 0;
    const bool chiamata = chiamaProtetto(
        [&] {
            // forma decides the signature to which the bare address is cast. The compiler cannot
            // check it against the library, so each hook number must be paired with the form its
            // function really has.
            switch (c.forma) {
            case Forma::Ricerca:
                valore = reinterpret_cast<FnRicerca>(indirizzo)(utente, buffer.data());
                break;
            case Forma::Decodifica:
                valore = reinterpret_cast<FnDecodifica>(indirizzo)(utente, codice.constData(), buffer.data());
                break;
            case Forma::ImpostaConto:
                // Here codice is the customer or supplier code passed beside the buffer, while the
                // account travels in the buffer.
                valore = reinterpret_cast<FnImpostaConto>(indirizzo)(utente, buffer.data(), codice.constData(), c.tipo);
                break;
            case Forma::VerificaDel:
                valore = reinterpret_cast<FnVerificaDel>(indirizzo)(utente, buffer.data(), c.tipo);
                break;
            }
        },
        c.argomento, c.duePunti);
    if (chiamata) {
        esito.riuscita = true;
        esito.valore = valore;
        // valore has two uses: for text answers it is the number of bytes to read, for the checks
        // it is the verdict itself. The answer is read in both cases, and the checks ignore it.
        esito.risposta = leggiBuffer(buffer, valore, c.larghezza);
    }
    // Also reached when the call raised an error, because chiamaProtetto returns instead of
    // throwing. A failed unload turns only riuscita to false: an answer already read stays in
    // risposta, so the text methods still return it, while the boolean checks answer false.
    if (!libera(lib)) {
        errore(QStringLiteral("Errore interno nella DLL esterna per ") +
               (c.argomentoLibera.isEmpty() ? c.argomento : c.argomentoLibera));
        esito.riuscita = false;
    }
    return esito;
}

// ---------------------------------------------------------------- hook operations

namespace {
using Forma = TDataModuleAzinel::Forma;
using Chiamata = TDataModuleAzinel::ChiamataHook;

// Text and answer share the buffer, so the width bounds both: with 11, up to 10 bytes go in and up
// to 11 are read back.
Chiamata ricerca(int numero, int larghezza, const QString& testo, const char* argomento)
{
    Chiamata c;
    c.numero = numero;
    c.forma = Forma::Ricerca;
    c.larghezza = larghezza;
    c.ingresso = testo;
    c.argomento = QString::fromUtf8(argomento);
    return c;
}

// The code travels as an argument of its own and the buffer starts with parola, the name of the
// wanted field, which the answer replaces. One hook number can thus serve several fields. parola
// must be shorter than larghezza, or preparaBuffer cuts it.
Chiamata decodifica(int numero, int larghezza, const QString& codice, const char* parola, const char* argomento,
                    bool duePunti)
{
    Chiamata c;
    c.numero = numero;
    c.forma = Forma::Decodifica;
    c.larghezza = larghezza;
    c.codice = codice;
    c.ingresso = QString::fromUtf8(parola);
    c.argomento = QString::fromUtf8(argomento);
    c.duePunti = duePunti;
    return c;
}
} // namespace

QString TDataModuleAzinel::RicercaFornitoEst(const QString& testo)
{
    return ChiamaHook(ricerca(NumRicercaFornitori, 11, testo, "le ricerche fornitori")).risposta;
}

QString TDataModuleAzinel::DecodificaRagSocFornitoEst(const QString& codice)
{
    // The widest answer of the hooks, 65 bytes; a longer name is cut at the last whole character.
    return ChiamaHook(decodifica(NumDecodificaFornitori, 65, codice, "RagSoc", "la decodifica ragione sociale fornitori",
                                 false))
        .risposta;
}

QString TDataModuleAzinel::RicercaCodIvaEst(const QString& testo)
{
    return ChiamaHook(ricerca(NumRicercaCodiciIva, 11, testo, "le ricerche codici IVA")).risposta;
}

QString TDataModuleAzinel::DecodificaAliquotaCodIvaEst(const QString& codice)
{
    // Same hook number as DecodificaDescrizioneRidottaCodIvaEst; the field name in the buffer
    // tells the two requests apart.
    return ChiamaHook(decodifica(NumDecodificaCodiciIva, 11, codice, "Aliquota", "la decodifica aliquota codici IVA", false))
        .risposta;
}

QString TDataModuleAzinel::DecodificaDescrizioneRidottaCodIvaEst(const QString& codice)
{
    // The width also has to hold the field name: "DescrizioneRidotta" has 18 letters, exactly 19
    // less one, so a smaller width would send a cut name.
    return ChiamaHook(decodifica(NumDecodificaCodiciIva, 19, codice, "DescrizioneRidotta",
                                 "la decodifica descrizione ridotta codici IVA", true))
        .risposta;
}

QString TDataModuleAzinel::RicercaPagamentEst(const QString& testo)
{
    return ChiamaHook(ricerca(NumRicercaPagamenti, 11, testo, "le ricerche pagamenti")).risposta;
}

QString TDataModuleAzinel::DecodificaDescrizionePagamentEst(const QString& codice)
{
    return ChiamaHook(decodifica(NumDecodificaPagamenti, 31, codice, "Descrizione", "la decodifica descrizione pagamenti",
                                 true))
        .risposta;
}

QString TDataModuleAzinel::DecodificaPercScontoSulPagamentoPagamentEst(const QString& codice)
{
    // Again the field name sets the lower limit: "PercScontoSulPagamento" has 22 letters and fills
    // a width of 23 with its closing zero.
    return ChiamaHook(decodifica(NumDecodificaPagamenti, 23, codice, "PercScontoSulPagamento",
                                 "la decodifica percentuale sconto sul pagamento", true))
        .risposta;
}

QString TDataModuleAzinel::RicercaPContiEst(const QString& testo)
{
    // Accounts travel in 12 bytes, one more than in the other searches; impostaConto and
    // NormalizzaPContiEst use the same width, and the three should change together.
    return ChiamaHook(ricerca(NumRicercaConti, 12, testo, "le ricerche conti")).risposta;
}

QString TDataModuleAzinel::DecodificaDescrizionePContiEst(const QString& codice)
{
    return ChiamaHook(decodifica(NumDecodificaConti, 31, codice, "Descrizione", "la decodifica descrizione conti", true))
        .risposta;
}

bool TDataModuleAzinel::VerificaEsistenzaCodicePContiEst(const QString& codice)
{
    // Asks for the account's own "Codice" and looks only at the count: a positive one means that
    // the account was found. The text of the answer is not compared with codice.
    const EsitoHook e =
        ChiamaHook(decodifica(NumDecodificaConti, 11, codice, "Codice", "la verifica esistenza conti", true));
    return e.riuscita && e.valore > 0;
}

namespace {
// The account goes in and comes back through the buffer, while parte is passed beside it and tipo
// says whose code it is. A failed call and a failed unload name different operations, hence the
// separate argomentoLibera.
Chiamata impostaConto(int numero, const QString& conto, const QString& parte, const char* tipo)
{
    Chiamata c;
    c.numero = numero;
    c.forma = Forma::ImpostaConto;
    c.larghezza = 12;
    c.ingresso = conto;
    c.codice = parte;
    c.tipo = tipo;
    c.argomento = QStringLiteral("l' assegnazione dei conti");
    c.argomentoLibera = QStringLiteral("la normalizzazione dei conti");
    return c;
}

// The function answers through its return value, not through the text. The code to check is passed
// in the buffer, since this form has no separate code argument.
Chiamata verificaDel(int numero, const QString& parte, const char* tipo, const char* argomento)
{
    Chiamata c;
    c.numero = numero;
    c.forma = Forma::VerificaDel;
    c.larghezza = 11;
    c.ingresso = parte;
    c.tipo = tipo;
    c.argomento = QString::fromUtf8(argomento);
    return c;
}
} // namespace

// Customers and suppliers share one hook number; "C" here and "F" in ImpostaPContiForEst tell the
// function which code it gets.
QString TDataModuleAzinel::ImpostaPContiCliEst(const QString& conto, const QString& codiceCliente)
{
    return ChiamaHook(impostaConto(NumImpostaConti, conto, codiceCliente, "C")).risposta;
}

QString TDataModuleAzinel::ImpostaPContiForEst(const QString& conto, const QString& codiceFornitore)
{
    return ChiamaHook(impostaConto(NumImpostaConti, conto, codiceFornitore, "F")).risposta;
}

// Built with ricerca because the function has the same signature: the code goes in through the
// buffer and its normalised form comes back there. No picker is implied.
QString TDataModuleAzinel::NormalizzaPContiEst(const QString& codice)
{
    return ChiamaHook(ricerca(NumNormalizzaConti, 12, codice, "la normalizzazione dei conti")).risposta;
}

bool TDataModuleAzinel::VerificaDelPContiCliEst(const QString& codiceCliente)
{
    // Any value other than 0 gives true, a negative one included, unlike
    // VerificaEsistenzaCodicePContiEst, which needs a positive count. A call that failed gives
    // false.
    const EsitoHook e = ChiamaHook(verificaDel(NumVerificaDelConti, codiceCliente, "C", "la verifica del conto cliente"));
    return e.riuscita && e.valore != 0;
}

bool TDataModuleAzinel::VerificaDelPContiForEst(const QString& codiceFornitore)
{
    const EsitoHook e =
        ChiamaHook(verificaDel(NumVerificaDelConti, codiceFornitore, "F", "la verifica del conto fornitore"));
    return e.riuscita && e.valore != 0;
}

QString TDataModuleAzinel::RicercaCausaliEst(const QString& testo)
{
    return ChiamaHook(ricerca(NumRicercaCausali, 11, testo, "le ricerche causali")).risposta;
}

QString TDataModuleAzinel::DecodificaDescrizioneCausaliEst(const QString& codice)
{
    return ChiamaHook(decodifica(NumDecodificaCausali, 31, codice, "Descrizione", "la decodifica descrizione causali",
                                 true))
        .risposta;
}

// ---------------------------------------------------------------- instalments

namespace {

// The messages of a VelmoPX call: the instalments' own by default; the
// registration number puts its lead-in before them and its own failure text.
struct TestiVelmoPX {
    QString premessa;                 // before the missing-file and missing-function texts
    std::function<QString(const QString&)> accesso;  // the failure inside the call, from its text
    bool segnalaLibera = true;        // a library that cannot be freed is reported
};

// Loads VelmoPX, finds `funzione`, runs `chiamata` with its address; false
// (with the message shown) on any failure.
template <typename Fn, typename F> bool chiamaVelmoPX(const char* funzione, F&& chiamata, const TestiVelmoPX& testi = {})
{
    plat::SiblingLibrary lib;
    // Lowers the first letter so that the text continues the lead-in: "Non trovato il file
    // VelmoPX.dll" becomes "Impossibile calcolare il n° registrazione: non trovato il file
    // VelmoPX.dll". Without a lead-in the text is unchanged.
    const auto iniziale = [&](const QString& t) {
        return testi.premessa.isEmpty() ? t : testi.premessa + t.left(1).toLower() + t.mid(1);
    };
    if (!lib.load(kVelmoPX)) {
        errore(iniziale(QStringLiteral("Non trovato il file VelmoPX.dll")));
        return false;
    }
    // The caller gives name and signature separately, and nothing checks that they belong
    // together.
    auto fn = lib.function<Fn>(funzione);
    if (!fn) {
        errore(iniziale(QStringLiteral("Non trovata funzione ") + QLatin1String(funzione) +
                        QStringLiteral(" nel file VelmoPX.dll")));
        return false;
    }
    bool ok = false;
    // A caller with its own accesso text words the failure itself; the others get the instalments'
    // message from chiamaProtetto. Either way the exception ends here, so the library is still
    // freed below.
    if (testi.accesso) {
        try {
            chiamata(fn);
            ok = true;
        } catch (const std::exception& e) {
            errore(testi.accesso(QString::fromUtf8(e.what())));
        } catch (...) {
            errore(testi.accesso(QString()));
        }
    } else {
        ok = chiamaProtetto([&] { chiamata(fn); }, kScadenze, true);
    }
    // libera stands first in the condition because it does the unloading: with the operands
    // swapped, a call with segnalaLibera false would leave the library loaded. When a failed
    // unload is not reported, ok keeps the outcome of the call.
    if (!libera(lib) && testi.segnalaLibera) {
        errore(QStringLiteral("Errore interno nella DLL esterna per la decodifica scadenze"));
        ok = false;
    }
    return ok;
}

using FnUltimaOper = int (*)(int utente, const char* data, char* buffer);

using FnNumeroRate = int (*)(int utente, const char* idDocumento, const char* linea);
using FnRata = int (*)(int utente, const char* idDocumento, const char* linea, int numeroRata, char* buffer);
using FnTotale = int (*)(int utente, const char* idDocumento, const char* linea, char* buffer);

} // namespace

int TDataModuleAzinel::RiceviNumeroRateEst(const QString& idDocumento, const QString& linea)
{
    // Named variables keep the UTF-8 bytes alive while the lambda hands pointers to them to the
    // library.
    const QByteArray id = idDocumento.toUtf8(), li = linea.toUtf8();
    const int utente = Contesto()->GetNumUser();
    int numero = 0;
    // The caller gets 0 both for a document without instalments and for a failed call; only the
    // message shown tells them apart.
    if (!chiamaVelmoPX<FnNumeroRate>("RiceviNumeroRateE",
                                     [&](FnNumeroRate fn) { numero = fn(utente, id.constData(), li.constData()); }))
        return 0;
    return numero;
}

QString TDataModuleAzinel::RiceviDataScadenzaEst(const QString& idDocumento, const QString& linea, int numeroRata)
{
    const QByteArray id = idDocumento.toUtf8(), li = linea.toUtf8();
    const int utente = Contesto()->GetNumUser();
    // The buffer starts with a date of 10 characters, which fits the width of 11 with its zero. It
    // is only a starting content: if the function returns 0, the result is empty and not this
    // date.
    QByteArray buffer = preparaBuffer(QStringLiteral("01/01/1900"), 11);
    int n = 0;
    if (!chiamaVelmoPX<FnRata>("RiceviDataScadenzaE", [&](FnRata fn) {
            n = fn(utente, id.constData(), li.constData(), numeroRata, buffer.data());
        }))
        return QString();
    return leggiBuffer(buffer, n, 11);
}

QString TDataModuleAzinel::RiceviImportoScadenzaEst(const QString& idDocumento, const QString& linea, int numeroRata)
{
    const QByteArray id = idDocumento.toUtf8(), li = linea.toUtf8();
    const int utente = Contesto()->GetNumUser();
    // As with the date, a count of 0 gives an empty text and not the "0" placed here, so callers
    // must accept an empty amount.
    QByteArray buffer = preparaBuffer(QStringLiteral("0"), 14);
    int n = 0;
    if (!chiamaVelmoPX<FnRata>("RiceviImportoScadenzaE", [&](FnRata fn) {
            n = fn(utente, id.constData(), li.constData(), numeroRata, buffer.data());
        }))
        return QString();
    return leggiBuffer(buffer, n, 14);
}

QString TDataModuleAzinel::RiceviImportoScadenzeTotEst(const QString& idDocumento, const QString& linea)
{
    const QByteArray id = idDocumento.toUtf8(), li = linea.toUtf8();
    const int utente = Contesto()->GetNumUser();
    QByteArray buffer = preparaBuffer(QStringLiteral("0"), 14);
    int n = 0;
    // The total covers all instalments, so this signature has no numeroRata and needs its own
    // type.
    if (!chiamaVelmoPX<FnTotale>("RiceviImportoTotScadenzeE",
                                 [&](FnTotale fn) { n = fn(utente, id.constData(), li.constData(), buffer.data()); }))
        return QString();
    return leggiBuffer(buffer, n, 14);
}

bool TDataModuleAzinel::CercaUltimaOperEst(const QString& data, QString& numero)
{
    // Cleared before anything can fail, so that a false result never leaves an old number with the
    // caller.
    numero.clear();
    const QByteArray d = data.toUtf8();
    const int utente = Contesto()->GetNumUser();
    // Twelve bytes for the answer and one for the closing zero. The day is passed as a separate
    // argument, so the buffer takes nothing in and starts empty.
    QByteArray buffer(13, '\0');
    int n = 0;
    TestiVelmoPX testi;
    testi.premessa = QStringLiteral("Impossibile calcolare il n° registrazione: ");
    testi.accesso = [](const QString& dettaglio) {
        return QStringLiteral("Impossibile calcolare il n° registrazione: errore nell'accesso alla DLL esterna per la "
                              "ricerca dell'ultima registrazione\r") +
               dettaglio;
    };
    // A library that cannot be freed does not spoil the number already received: no message is
    // shown and the call still counts as successful.
    testi.segnalaLibera = false;
    if (!chiamaVelmoPX<FnUltimaOper>("CercaUtltimaOperE", [&](FnUltimaOper fn) { n = fn(utente, d.constData(), buffer.data()); },
                                     testi))
        return false;
    // The buffer holds 12 characters: a longer count reads those.
    numero = leggiBuffer(buffer, n, 12);
    // A positive count is not enough: if the first byte is a zero, the text is empty and the
    // search counts as without result.
    return n > 0 && !numero.isEmpty();
}

// ---------------------------------------------------------------- company settings

QString TDataModuleAzinel::ValoreTabX(const QString& nome, bool perUtente)
{
    // The read runs on the query's own database and transaction, so a cursor left open on it is
    // closed first.
    QueryAux1.close();
    return LeggiTabX(*QueryAux1.database(), *QueryAux1.transaction(), Contesto()->GetNumUser(), QStringLiteral("TESTO"),
                     nome, perUtente);
}

bool TDataModuleAzinel::SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente)
{
    // The setting is written in the context's transaction, the one QueryAux1 was given in the
    // constructor.
    QueryAux1.close();
    return ScriviTabX(*QueryAux1.database(), *QueryAux1.transaction(), Contesto()->GetNumUser(), QStringLiteral("TESTO"),
                      nome, testo, perUtente);
}

// A hook is used only if there is a module, ModoContabScad is not "1" and the hook's status is
// "1". The setting comes before the table, so its "1" rules out the hooks whatever their status.
bool UsaHookContabile(TTabXForm* ctx, TDataModuleAzinel* az, int numero)
{
    if (!az) return false;
    if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) == QLatin1String("1")) return false;
    return az->FunzioneEsternaAbilitata(numero);
}

// True on the hook path means that the hook was asked, not that a supplier was chosen; on the
// other path the result is that of ScegliCodice. A request without a context goes straight to
// ScegliCodice, since the setting cannot be read.
bool CercaFornitore(TRichiestaApertura& richiesta, TDataModuleAzinel* az, QString& testo)
{
    TTabXForm* ctx = richiesta.SlotContesto ? *richiesta.SlotContesto : nullptr;
    if (ctx && az && UsaHookContabile(ctx, az, az->NumRicercaFornitori)) {
        // testo is both the search text and the result: the answer replaces it even when empty.
        testo = az->RicercaFornitoEst(testo);
        return true;
    }
    return ScegliCodice(Finestre::RicercaFornitore, richiesta, testo);
}

// Once the hook is in use it is the only source: an empty answer is not looked up in FORNITO.
QString RagSocFornitore(TTabXForm* ctx, TDataModuleAzinel* az, plat::Transaction& tr, const QString& codice)
{
    if (az && UsaHookContabile(ctx, az, az->NumDecodificaFornitori)) return az->DecodificaRagSocFornitoEst(codice);
    return LeggiRagioneSociale(ctx, tr, QStringLiteral("FORNITO"), codice);
}

// A table name cannot be a bound parameter, so tabella becomes part of the SQL and must be a fixed
// name from the program, never typed text. The code is bound.
QString LeggiRagioneSociale(TTabXForm* ctx, plat::Transaction& tr, const QString& tabella, const QString& codice)
{
    // The transaction is restarted before the read, so pass one that has no unfinished work in it.
    tr.restart();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(QStringLiteral("SELECT RAGSOC FROM ") + tabella + QStringLiteral(" WHERE CODICE=:CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    // An unknown code gives a null text, not an error.
    return st.eof() ? QString() : st.field(0).asString();
}

// Offers one search over two sources, with hook for the outside library and interna for the
// in-house module; exactly one of them runs, or neither if no opener is registered. testo is the
// starting text and receives the choice.
void RicercaContabile(TTabXForm** slotContesto, TDataModuleAzinel* az, int numero, QString& testo,
                      const std::function<QString(TDataModuleAzinel&, const QString&)>& hook,
                      const std::function<void(TModuloContabile&, const QString&, QString&)>& interna)
{
    // A null az makes this false, so az is dereferenced below only when there is a module.
    if (UsaHookContabile(*slotContesto, az, numero)) {
        testo = hook(*az, testo);
        return;
    }
    // Asked for at each search and not kept, since the opener may be registered or removed between
    // two calls.
    const TApriModuloContabile& apri = ApriModuloContabile();
    if (!apri) {
        plat::messageDlg(TestoContabilitaNonDisponibile(), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    // The module lives for this one search and is freed on return, also if interna throws.
    std::unique_ptr<TModuloContabile> contab = apri(slotContesto);
    QString codice;
    interna(*contab, testo, codice);
    // A picker closed without a choice leaves codice empty, and the typed text then stays as it
    // was.
    if (!codice.isEmpty()) testo = codice;
}

} // namespace warf
