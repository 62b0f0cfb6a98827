#pragma once
// The company's hooks: numbered points (table CHIAMATEESTERNE) where a
// company replaces a look-up or a check of the module with a function of a
// library of its own, and the instalments of a document asked from the
// suite's legacy accounting library "VelmoPX.dll".
//
// Every call loads the library from the program folder (the name as the
// table gives it, "X.dll" being the file "X.so"), looks up the function,
// calls it with the user's number and a character buffer of the module, and
// frees the library again. Texts cross as zero-terminated UTF-8 strings; a
// buffer holds at most its width in bytes, the text put in it on entry at
// most the width less one, and the answer is at most the width, whatever
// length the function returns. Every failure of the library is shown in an
// error dialog and turns into an empty answer (0 or false).
#include <QString>
#include <functional>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleAzinel : public TDataModuleBase {
    Q_OBJECT
public:
    explicit TDataModuleAzinel(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleAzinel() override;

    // On the company archive: QueryAux1 in the context's main transaction,
    // QueryAux2 in this data module's own Transazione2.
    plat::Query QueryAux1;
    plat::Query QueryAux2;

    // Window positions of the data module's windows.
    int CodiceProgetto = 203;
    int CodiceSituazione = 1;

    // Hook numbers.
    int NumRicercaFornitori = 1;
    int NumDecodificaFornitori = 2;
    int NumRicercaCodiciIva = 3;
    int NumDecodificaCodiciIva = 4;
    int NumRicercaPagamenti = 5;
    int NumDecodificaPagamenti = 6;
    int NumRicercaConti = 7;
    int NumDecodificaConti = 8;
    int NumImpostaConti = 9;
    int NumNormalizzaConti = 10;
    int NumVerificaDelConti = 27;
    int NumRicercaCausali = 28;
    int NumDecodificaCausali = 29;

    // Whether hook `numero` is switched on (STATUS "1"). Database errors
    // reach the caller.
    bool FunzioneEsternaAbilitata(int numero);
    // The library and function of hook `numero`, whatever its STATUS; false
    // unless both are given. Database errors reach the caller.
    bool GestisciFunzioneEsterna(int numero, QString& nomeDll, QString& nomeFunzione);

    // Suppliers (hooks 1, 2).
    QString RicercaFornitoEst(const QString& testo);
    QString DecodificaRagSocFornitoEst(const QString& codice);
    // VAT codes (hooks 3, 4).
    QString RicercaCodIvaEst(const QString& testo);
    QString DecodificaAliquotaCodIvaEst(const QString& codice);
    QString DecodificaDescrizioneRidottaCodIvaEst(const QString& codice);
    // Payment terms (hooks 5, 6).
    QString RicercaPagamentEst(const QString& testo);
    QString DecodificaDescrizionePagamentEst(const QString& codice);
    QString DecodificaPercScontoSulPagamentoPagamentEst(const QString& codice);
    // Accounts (hooks 7 to 10, 27).
    QString RicercaPContiEst(const QString& testo);
    QString DecodificaDescrizionePContiEst(const QString& codice);
    bool VerificaEsistenzaCodicePContiEst(const QString& codice);
    QString ImpostaPContiCliEst(const QString& conto, const QString& codiceCliente);
    QString ImpostaPContiForEst(const QString& conto, const QString& codiceFornitore);
    QString NormalizzaPContiEst(const QString& codice);
    bool VerificaDelPContiCliEst(const QString& codiceCliente);
    bool VerificaDelPContiForEst(const QString& codiceFornitore);
    // Accounting causals (hooks 28, 29).
    QString RicercaCausaliEst(const QString& testo);
    QString DecodificaDescrizioneCausaliEst(const QString& codice);

    // Instalments of a document from "VelmoPX.dll".
    int RiceviNumeroRateEst(const QString& idDocumento, const QString& linea);
    QString RiceviDataScadenzaEst(const QString& idDocumento, const QString& linea, int numeroRata);
    QString RiceviImportoScadenzaEst(const QString& idDocumento, const QString& linea, int numeroRata);
    QString RiceviImportoScadenzeTotEst(const QString& idDocumento, const QString& linea);
    // The last registration number of the day `data` ("dd/mm/yyyy") in the
    // legacy accounting ("CercaUtltimaOperE", a 12-character buffer): false
    // without a message when it has none, false after the message on any
    // failure of the library.
    bool CercaUltimaOperEst(const QString& data, QString& numero);

    // Company settings (TABX) through QueryAux1, with the context's rules.
    QString ValoreTabX(const QString& nome, bool perUtente);
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);

    // How a hook is called (public for the tests' tables of cases).
    enum class Forma { Ricerca, Decodifica, ImpostaConto, VerificaDel };
    struct ChiamataHook {
        int numero = 0;
        Forma forma = Forma::Ricerca;
        int larghezza = 0;
        QString ingresso;       // the buffer's text on entry
        QString codice;         // the code of the decode form, the party code of the account set-up
        const char* tipo = "";  // "C" or "F"
        QString argomento;      // the topic of the error messages
        bool duePunti = false;  // the topic takes a colon before the error's text
        QString argomentoLibera;  // the topic when freeing fails (empty: the same)
    };
    struct EsitoHook {
        bool riuscita = false;
        int valore = 0;         // what the function returned
        QString risposta;
    };
    EsitoHook ChiamaHook(const ChiamataHook& chiamata);
};

// Whether an accounting company hook answers instead of the module's own
// look-up: a hooks data module is there, "ModoContabScad" is not "1" and the
// hook is on.
bool UsaHookContabile(TTabXForm* ctx, TDataModuleAzinel* az, int numero);

struct TRichiestaApertura;

// The supplier field of a page: with UsaHookContabile for hook 1 the hook's
// answer to `testo` (empty too) becomes the text; otherwise the supplier
// register of the openers' registry in search mode (the request's context,
// data module and parent), whose chosen CODICE becomes the text. True when
// the text was replaced. Database errors reach the caller.
bool CercaFornitore(TRichiestaApertura& richiesta, TDataModuleAzinel* az, QString& testo);
// The supplier's name: hook 2 under the same rule, otherwise RAGSOC of
// FORNITO (LeggiRagioneSociale); empty when there is none.
QString RagSocFornitore(TTabXForm* ctx, TDataModuleAzinel* az, plat::Transaction& tr, const QString& codice);
// RAGSOC of the row of `tabella` (FORNITO, CLIENTI) with that CODICE, on
// the company archive in `tr` restarted (so that it sees what others
// committed); empty when there is none.
QString LeggiRagioneSociale(TTabXForm* ctx, plat::Transaction& tr, const QString& tabella, const QString& codice);

class TModuloContabile;

// An accounting look-up started from a field's text `testo`: through the
// company hook `numero` when UsaHookContabile (its answer, empty too,
// becomes the text), otherwise through the in-house accounting module
// opened for the call (a chosen code becomes the text; "Contabilità interna
// non disponibile" when no accounting is registered).
void RicercaContabile(TTabXForm** slotContesto, TDataModuleAzinel* az, int numero, QString& testo,
                      const std::function<QString(TDataModuleAzinel&, const QString&)>& hook,
                      const std::function<void(TModuloContabile&, const QString&, QString&)>& interna);

} // namespace warf
