/*
 * Runs one exported function of the report library per call and turns the outcome into the text a
 * caller wants to show. The three Chiama functions convert their arguments and pass a lambda to
 * the template chiama, which reports what happened as a TEsitoKwel and shows nothing.
 * TestoMessaggioKwel then picks a wording from that outcome and the caller's TMessaggiKwel, and
 * MostraEsitoKwel puts it in an error box. LanciaShowKwel11UniFormD chains the call and the
 * message. No library handle is kept between calls.
 */
#include "framework/print/Kwel.h"

#include <exception>

#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Loads the library, looks the function up, runs `chiamata` with it inside
// a catch-all and unloads the library in every case.
template <typename Fn, typename Chiamata>
TEsitoKwel chiama(const QString& nomeLibreria, const char* funzione, Chiamata&& chiamata)
{
    // Tipo starts as Eseguito, so the success path sets nothing; only the failure branches
    // overwrite it.
    TEsitoKwel esito;
    plat::SiblingLibrary libreria;
    if (!libreria.load(nomeLibreria)) {
        esito.Tipo = TEsitoKwel::LibreriaMancante;
        // The prefix names the step that failed. It reaches the user only through wordings that
        // append Dettaglio, such as KwelNonCaricata.
        esito.Dettaglio = QStringLiteral("dlopen: ") + libreria.errorText();
        return esito;
    }
    Fn fn = libreria.function<Fn>(funzione);
    if (!fn) {
        esito.Tipo = TEsitoKwel::FunzioneMancante;
        // The error text is read before unload, while it still belongs to the failed lookup.
        esito.Dettaglio = QStringLiteral("dlsym: ") + libreria.errorText();
        libreria.unload();
        return esito;
    }
    try {
        chiamata(fn);
    } catch (const std::exception& e) {
        esito.Tipo = TEsitoKwel::ErroreChiamata;
        // The text is copied into a QString here because e.what() belongs to the exception, which
        // is gone once the handler ends.
        esito.Dettaglio = QString::fromUtf8(e.what());
    } catch (...) {
        esito.Tipo = TEsitoKwel::ErroreChiamata;
        esito.Dettaglio.clear();
    }
    // Unloading waits until both handlers are left: an exception thrown by the library may have
    // its destructor and its what() in the library's own code, which must still be mapped when
    // they run.
    libreria.unload();
    return esito;
}

QString virgolette(const QString& testo)
{
    return QLatin1Char('"') + testo + QLatin1Char('"');
}

} // namespace

QString TestoMessaggioKwel(const TEsitoKwel& esito, const TMessaggiKwel& m, const char* funzione)
{
    // A null name counts as an empty one, so the wordings that quote the function show "" instead
    // of reading through a null pointer.
    const QString nomeFunzione = QString::fromLatin1(funzione ? funzione : "");
    switch (esito.Tipo) {
    case TEsitoKwel::Eseguito:
        return QString();
    case TEsitoKwel::LibreriaMancante:
        // The first three wordings carry the fixed name Kwel.dll, the last two use NomeLibreria as
        // the caller wrote it: with "Kwel", NonTrovatoNome gives: Non trovato "Kwel". The return
        // after each inner switch covers a value outside the enumeration, which stays silent.
        switch (m.Libreria) {
        case TMessaggiKwel::TLibreria::Nessuno: return QString();
        case TMessaggiKwel::TLibreria::KwelNonTrovata: return QStringLiteral("Kwel.dll non trovata");
        case TMessaggiKwel::TLibreria::NonTrovataKwel: return QStringLiteral("Non trovata Kwel.dll");
        case TMessaggiKwel::TLibreria::KwelNonCaricata:
            return QStringLiteral("Kwel.dll non caricata") + QLatin1Char('\n') + esito.Dettaglio;
        case TMessaggiKwel::TLibreria::NonTrovatoNome:
            return QStringLiteral("Non trovato ") + virgolette(m.NomeLibreria);
        case TMessaggiKwel::TLibreria::NonTrovatoIlFile:
            return QStringLiteral("Non trovato il file ") + m.NomeLibreria;
        }
        return QString();
    case TEsitoKwel::FunzioneMancante:
        switch (m.Funzione) {
        case TMessaggiKwel::TFunzione::Nessuno: return QString();
        case TMessaggiKwel::TFunzione::FunzioneNonTrovataIn:
            return QStringLiteral("Funzione ") + virgolette(nomeFunzione) + QStringLiteral(" non trovata in Kwel.dll")
                + QLatin1Char('\n') + esito.Dettaglio;
        case TMessaggiKwel::TFunzione::NonTrovataFunzione:
            return QStringLiteral("Non trovata funzione ") + virgolette(nomeFunzione);
        case TMessaggiKwel::TFunzione::NonTrovataFunzioneIn:
            return QStringLiteral("Non trovata funzione ") + virgolette(nomeFunzione) + QStringLiteral(" in ")
                + virgolette(m.NomeLibreria);
        case TMessaggiKwel::TFunzione::NonTrovataFunzioneNelFile:
            return QStringLiteral("Non trovata funzione ") + nomeFunzione + QStringLiteral(" nel file ") + m.NomeLibreria;
        }
        return QString();
    case TEsitoKwel::ErroreChiamata:
        switch (m.Errore) {
        case TMessaggiKwel::TErrore::Nessuno: return QString();
        case TMessaggiKwel::TErrore::Semplice: return QStringLiteral("Errore nell'accesso alla DLL Kwel");
        case TMessaggiKwel::TErrore::DelleStampe:
            return QStringLiteral("Errore nell'accesso alla DLL Kwel delle stampe");
        case TMessaggiKwel::TErrore::ConTesto:
            // Dettaglio is empty when something other than a std::exception was thrown; the
            // message then ends with the line break.
            return QStringLiteral("Errore nell'accesso alla DLL Kwel:") + QLatin1Char('\n') + esito.Dettaglio;
        }
        return QString();
    }
    return QString();
}

void MostraEsitoKwel(const TEsitoKwel& esito, const TMessaggiKwel& messaggi, const char* funzione)
{
    const QString testo = TestoMessaggioKwel(esito, messaggi, funzione);
    // An empty text is the agreed sign for silence, used both for Eseguito and for a failure the
    // caller chose not to report.
    if (!testo.isEmpty()) plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
}

TEsitoKwel ChiamaShowKwel11UniFormD(int numeroUtente, int idFinestraLog, const QString& richiesta,
                                    const QString& nomeLibreria)
{
    // This local array keeps the bytes alive for the whole call. It is not const because it is
    // overwritten afterwards, also when the call failed, since chiama returns normally in each of
    // those cases.
    QByteArray testo = richiesta.toUtf8();
    const TEsitoKwel esito = chiama<TShowKwel11UniFormD>(nomeLibreria, "ShowKwel11UniFormD", [&](TShowKwel11UniFormD fn) {
        fn(std::int32_t(numeroUtente), std::int32_t(idFinestraLog), testo.constData());
    });
    // The request may carry an account password: it does not outlive the call.
    testo.fill('\0');
    return esito;
}

TEsitoKwel ChiamaShowKwel11XMLFormD(const QString& percorsoFile, const QString& nomeLibreria)
{
    const QByteArray percorso = percorsoFile.toUtf8();
    return chiama<TShowKwel11XMLFormD>(nomeLibreria, "ShowKwel11XMLFormD",
                                       [&](TShowKwel11XMLFormD fn) { fn(percorso.constData()); });
}

TEsitoKwel ChiamaShowKwel11VTMemFormD(plat::Dataset& righe, plat::MemTable*& pagine, TTabXForm*& slotContesto,
                                      const QString& nomeLibreria)
{
    // The library receives the addresses of the caller's own two pointers, not of copies, so a
    // pointer it stores there is seen by the caller after the return. Both variables must
    // therefore outlive the call.
    return chiama<TShowKwel11VTMemFormD>(nomeLibreria, "ShowKwel11VTMemFormD",
                                         [&](TShowKwel11VTMemFormD fn) { fn(&righe, &pagine, &slotContesto); });
}

bool LanciaShowKwel11UniFormD(int numeroUtente, const QString& richiesta, const TMessaggiKwel& messaggi)
{
    const TEsitoKwel esito = ChiamaShowKwel11UniFormD(numeroUtente, 0, richiesta, messaggi.NomeLibreria);
    MostraEsitoKwel(esito, messaggi, "ShowKwel11UniFormD");
    // The result depends on the outcome alone: a failure with a silent wording still returns
    // false.
    return esito.Riuscito();
}

} // namespace warf
