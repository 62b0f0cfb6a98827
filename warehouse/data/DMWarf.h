#pragma once
// The warehouse data module: the non-visual companion of the warehouse,
// article, price-list, inventory and reorder windows. It keeps the current
// warehouse and its opening, the company settings read once at creation,
// the layout project and the situation numbers of every warehouse window,
// its own queries and a second transaction (snapshot, no wait), and the
// check and repair of the opening structure of the archive.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/entry/Apertura.h"
#include "warehouse/data/MemoLetture.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf {

class TDataModuleAzinel;
class TPresaMagazzino;

class TDataModuleWarf : public TDataModuleBase {
    Q_OBJECT
public:
    // Creates the module on the context held by the slot; raises
    // plat::DbError when the company archive is not connected.
    explicit TDataModuleWarf(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleWarf() override;

    // Components, bound at creation. Transazione2 (inherited) is started at
    // creation with "isc_tpb_concurrency" and "isc_tpb_nowait".
    plat::Query QueryAux1;      // company archive, the context's main transaction
    plat::Statement StoProc1;   // company archive, Transazione2
    plat::Query QueryAux2;      // company archive, Transazione2
    plat::Query QueryListino;   // price-list archive, its main transaction

    // Layout project of every warehouse window.
    int CodiceProgetto = 200;

    // Situation numbers: keys of the stored window positions and grid
    // layouts; fixed.
    int SitMovOrdForm = 0, SitGridMovOrd = 0;
    int SitMagForm = 1;
    int SitGridMag = 2, SitGridListino = 2;
    int SitMovMagForm = 3, SitGridMovMag = 4;
    int SitMagazziniForm = 5;
    int SitCauMag1Form = 6, SitGridCauMag1 = 7;
    int SitStEtAnamForm = 8;
    int SitListinoForm = 9;
    int SitStEtAnam2Form = 11;
    int SitClassListForm = 12, SitGridClassList = 13;
    int SitPersMagForm = 15;
    int SitRicProgMagForm = 16;
    int SitCauOrdForm = 17, SitGridCauOrd = 18;
    int SitChiusureForm = 19;
    int SitInventarioForm = 20, SitGridInventario = 21;
    int SitImpoInventarioForm = 22, SitAperturaSerialiForm = 22;
    int SitExpInvSiglaForm = 23;
    int SitRicListiniVenditaForm = 24, SitRicListiniVenditaGrid = 25;
    int SitRicFasceForm = 26, SitRicFasceGrid = 27;
    int SitGeneraCod3EANForm = 28;
    int SitRicFornitoriForm = 31, SitRicFornitoriGrid = 32;
    int SitRegoLisForm = 33;
    int SitRegoMagForm = 34;
    int SitChiusureStoricoForm = 36, SitGridChiusureStorico = 37;
    int SitRicCollegamentoClassForm = 38, SitRicCollegamentoClassGrid = 39;
    int SitRicDiviseForm = 40, SitRicDiviseGrid = 41;
    int SitProgDaApeForm = 44;
    int SitUbicazioniGiacenzeForm = 47, SitGridUbicazioniGiacenze = 48;
    int SitImportazioniZurForm = 49;
    int SitInventariForm = 50, SitGridInventari = 51, SitGridInventariDettaglio = 71;
    int SitRicArticoliForm = 52, SitRicArticoliGrid = 53;
    // The article window's history grid: this number plus the history
    // query's kind.
    int SitGridStoricoBase = 54;
    int SitElabCateneForm = 72;
    int SitGridInventarioKelv1 = 73, SitGridInventarioKelv2 = 74, SitInventarioKelvForm = 75;
    int SitGridIntRio = 76, SitIntRioForm = 77, SitGridIntRioRiordino = 78;
    int SitRicDistLavForm = 90, SitRicDistLavGrid = 91;
    int SitRicDistArtForm = 92, SitRicDistArtGrid = 93;
    int SitStampaCatMagForm = 102;
    int SitRettNegForm = 107;
    int SitElabKitForm = 108, SitGridElabKit = 109;
    int SitRicCodIvaForm = 110, SitRicCodIvaGrid = 111;
    int SitListiniNettiInEvidenzaForm = 141;
    int SitBloccoArticoliForm = 142, SitGridBloccoArticoli = 143;
    int SitManRapidaLisForm = 144, SitGridManRapidaLis = 145;
    int SitAnnullaOrdineBexoniForm = 146, SitGridAnnullaOrdineBexoni = 147;
    int SitDuplicaArtForm = 148;
    int SitTrovaArtNoImgForm = 149;
    int SitNomenclForm = 150;
    int SitGridIntRioEArticoli = 151;
    int SitRicOrdFForm = 152, SitRicOrdFGrid = 152;
    int SitMagCalzForm = 157, SitGridMagCalz = 158;
    int SitAnnullaOrdineBexoniStoreForm = 159, SitGridAnnullaOrdineBexoniStore = 160;
    int SitCambioFinestraBexoniForm = 161;
    int SitRicCausaliRettificaForm = 164, SitRicCausaliRettificaGrid = 165;
    int SitGridDistinta = 166;
    int SitStEtUbicazioniForm = 181;
    int SitIntRio2Form = 182, SitGridIntRio2 = 183;
    int SitIntRio2AnalizzaForm = 184, SitGridIntRio2Analizza = 185;
    int SitPosizioniForm = 186, SitGridPosizioni = 187;
    int SitRicClassPosizioniForm = 188, SitRicClassPosizioniGrid = 189;
    int SitRicTipoCartoneForm = 192, SitRicTipoCartoneGrid = 193;
    int SitGridWizArtEquivalente = 194, SitWizArtEquivalenteForm = 195, SitGridWizArtEquivalente2 = 200;
    int SitGridOperazioniMassive = 196, SitOperazioniMassiveForm = 197;
    // One window of the same project keeps numbers of its own.
    int SitGestioneFinestreZurForm = 125, SitGridGestioneFinestreZur = 120;

    // Current warehouse ("0" when the user has none) and its opening ("0"
    // when it has none).
    QString MagazzinoCorrente;
    QString FormatoVisualizzazione;   // ",0.00" with 2 decimals
    QString FormatoEditazione;        // "0.##" with 2 decimals
    QString ModelloPersonalizzazioni; // "BASE" when not set
    QString IDAperturaCorrente;
    QString DataIniArrotondTestoDoc;
    bool SommaPrecarichi = false;
    bool SottraiPrescarichi = false;
    bool SommaOrdF = false;
    bool SottraiOrdC = false;
    bool SottraiDifettosi = false;
    int Decimali = 2;
    int DecimaliImportiTot = 2;
    // What article image files are named after: 0 the code, 1 CODICE2,
    // 2 CODICE3, 3-8 CLASSIFICAZIONE1-6, 9 the free image name.
    int ImmaginiCollegateA = 0;
    // 1: the sales quantity is shown in place of the unit of sale.
    int TipoQtaVendita = 0;

    // The external-hooks data module of the window that works on this data
    // module (the article register creates it at opening, frees it and
    // empties the cell at closing); null otherwise. Not owned.
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // Current warehouse and opening.
    void SettaMagazzinoCorrente(const QString& codice);
    // Whether the current warehouse exists (on a fresh snapshot); with
    // `descrizione` its description is read by the same statement (empty
    // when it does not exist).
    bool VerificaMagazzinoCorrente(QString& messaggio, QString* descrizione = nullptr);
    bool CheckUltimaApertura();
    void DescrizioneMagazzinoCorrente(QString& descrizione);
    // The newest opening of a warehouse (by DATAAPERTURA) on the main
    // transaction; "0" when it has none or the code is not a whole number.
    // Raises plat::DbError when the read fails.
    QString UltimaAperturaMagazzino(const QString& magazzino);
    // The same on the caller's transaction of the company archive (a batch
    // job's own: the job starts no other transaction for it), its statement
    // prepared once.
    QString UltimaAperturaMagazzino(const QString& magazzino, plat::Transaction& tr);
    // The hold of a movement writer on a warehouse (TPresaMagazzino), with
    // IDAperturaCorrente read again under it when the warehouse is the
    // current one: a window opened before a closing writes after it into
    // the opening the closing made. Raises TPresaRifiutata while a closing
    // holds the warehouse, plat::DbError when the archive fails.
    std::unique_ptr<TPresaMagazzino> PresaMovimenti(int magazzino);
    // The same, never raising: null with the message in `messaggio`.
    std::unique_ptr<TPresaMagazzino> ProvaPresaMovimenti(int magazzino, QString& messaggio);
    // Checks, and with the user's consent rebuilds, the opening structure of
    // the archive; false when the windows that need it must not open.
    bool DiagnosticaApertureMag();

    // Company settings (TABX) on QueryAux1.
    void ValoreTabX(const QString& nome, bool perUtente, QString& testo);
    QString ValoreTabX(const QString& nome, bool perUtente);
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);

    // Small shared operations.
    void ComponiNomeOperazione(const QString& causale, const QString& numeroDoc, const QString& dataDoc,
                               QString& nome);
    int CoefficienteTerminalino();
    static void EscapeNomeFile(const QString& testo, QString& risultato);
    static QString EscapeNomeFile(const QString& testo);

    // How a switch setting reads: on for "True" in any letter case or any
    // number other than zero.
    static bool LeggiInterruttore(const QString& valore);
    // How "Decimali" and "DecimaliImportiTot" read: 2 unless a whole number
    // from 0 up.
    static int LeggiDecimali(const QString& valore);

    // ---- Stock quantities, average cost and stock by location
    // (bodies in warehouse/data/Quantita*.cpp and neighbours).
    // Quantities (Quantita.cpp), average cost (PrezzoMedio.cpp), stock by
    // location (Ubicazioni.cpp). Dates are "dd/MM/yyyy" texts; a date text
    // that is not a date (an empty end date of the quantity operations too)
    // raises plat::DatasetError. An empty extension means none; "0" as the
    // opening id means no opening.
    //
    // Usable quantity of the current warehouse and opening, and of any
    // warehouse and opening, as text (decimal comma, no grouping); "0"
    // without a progressive row. Own transaction per call.
    void DecodificaQUtile(const QString& codice, const QString& estensione, QString& testo);
    void DecodificaQUtileMag(const QString& codice, const QString& estensione, const QString& magazzino,
                             const QString& idApertura, QString& testo);
    // The usable quantity of a PROGMAG row as an SQL expression over its
    // columns (of the table alias given, none when empty), with the
    // switches of this module: what DecodificaQUtileMag reads for one row,
    // for a statement that reads many.
    QString EspressioneQUtileMag(const QString& alias = QString()) const;
    // Period figures from the movements, on QueryAux2 after restarting
    // Transazione2 (committed data only).
    double CalcolaQuantitaPresente(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                                   const QString& dataFine, const QString& codice, const QString& estensione);
    void CalcoloQtaDaMovMag(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                            const QString& dataFine, const QString& codice, const QString& estensione,
                            double& acquistata, double& venduta, double& altriCarichi, double& altriScarichi,
                            double& precaricata, double& prescaricata, double& difettosa);
    void CalcoloQtaDaMovOrd(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                            const QString& dataFine, const QString& codice, const QString& estensione,
                            double& ordiniFor, double& ordiniCli, double& noEcommerceFor, double& noEcommerceCli);
    double DecodificaGiacenzaIniziale(const QString& codice, const QString& estensione, const QString& magazzino,
                                      const QString& idApertura, const QString& dataApertura);
    void TrovaUltimaDataVendita(const QString& magazzino, const QString& codice, const QString& estensione,
                                QString& data);
    void TrovaUltimaDataAcquisto(const QString& magazzino, const QString& codice, const QString& estensione,
                                 QString& data);
    double TrovaUltimoPrezzoAcquisto(const QString& magazzino, const QString& codice, const QString& estensione,
                                     const QString& dataDocumento);
    // Charges of the last purchase in the current warehouse (own snapshot
    // transaction, no wait).
    void CalcolaInformazioniAggiuntive(const QString& codice, const QString& estensione, double& percOneri,
                                       double& prezzoConOneri, QString& nomeValuta);
    // Average cost by the company's method, period average, moving weighted
    // average, opening average price.
    double CalcolaPrezzoMedioProdotto(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                                      const QString& dataFine, const QString& codice, const QString& estensione,
                                      bool& negativo);
    double PrezzoMedioPerPeriodo(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                                 const QString& dataFine, const QString& codice, const QString& estensione,
                                 bool& negativo);
    double PrezzoMedioPerMovimento(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                                   const QString& dataFine, const QString& codice, const QString& estensione,
                                   bool& negativo, bool UsaCriteri);
    double DecodificaPrezzoMedioIniziale(const QString& codice, const QString& estensione, const QString& magazzino,
                                         const QString& idApertura, const QString& dataApertura);
    // UBICAZIONIGIACENZE: the row of one location on the caller's
    // transaction (no commit), on the main transaction (no commit), every
    // location of the article (commits or rolls back retaining); the
    // location of the article in the latest earlier opening.
    bool CalcoloUbicazioneGiacenzeV2(const QString& magazzino, const QString& ubicazione, const QString& codice,
                                     const QString& estensione, plat::Transaction& transazione);
    bool CalcoloUbicazioneGiacenze(const QString& magazzino, const QString& ubicazione, const QString& codice,
                                   const QString& estensione);
    bool CalcoloGiacenze(const QString& magazzino, const QString& codice, const QString& estensione);
    void RecuperaUbicazione(const QString& magazzino, const QString& idApertura, const QString& dataApertura,
                            const QString& codice, const QString& estensione, QString& ubicazione);

    // ---- Prices and their histories, article codes, articles from price
    // lists (bodies in warehouse/data/Prezzi*.cpp and neighbours).
    // (TArticolo is in warehouse/data/Prezzi.h, TCatenaTuvo in
    // warehouse/data/Codici.h.) Dates given as text are "dd/MM/yyyy",
    // prices given as text use the decimal comma; a list id is a whole
    // number, anything else names no list.
    //
    // Band price, discounts and commission of the article for the customer
    // on the date (Transazione2); true when the band procedure answered.
    // With `memo` the two settings it reads and the customer's band are
    // asked of it (keys "TABX " with the setting's name, "CLIENTI.TIPOPREZZO "
    // with the customer's code).
    bool PrezzoArticolo(const QString& cliente, const QString& data, const QString& quantita, const QString& agente,
                        struct TArticolo& articolo, const TMemoLetture& memo = {});
    // Dated price histories (LISTSCDTNET) on QueryAux1; the single-row
    // writes do not commit.
    double PrezzoDaListSc(const QString& codice, const QString& estensione, const QString& idListino, const QDate& data);
    void VerificaDataInizioValiditaListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                          const QDate& data, QString& inizio);
    void ProponiDataFineValiditaListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                       const QDate& data, QString& fine);
    bool SettaPrezzoInListSc(const QString& codice, const QString& estensione, const QString& idListino,
                             const QString& prezzo, const QString& inizio, const QString& fine);
    bool SettaDataFineValiditaListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                     const QDate& data, const QDate& fine);
    bool ModificaPrezzoInListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                const QString& prezzo, const QDate& inizio);
    // Re-pricing of the article from a new sale price or supplier list price.
    bool RiassegnaPrezzoVendita(const QString& codice, const QString& estensione, const QString& prezzo);
    bool RiassegnaPrezzoListinoForn(const QString& codice, const QString& estensione, const QString& prezzo);
    // History workflows: they commit retaining the main transaction.
    bool AggiornaStoricoPrezziVendita(const QString& codice, const QString& estensione, const QString& idListino,
                                      const QString& prezzo, bool chiedi);
    bool AggiornaStoricoPrezziVenditaForza(const QString& codice, const QString& estensione, const QString& idListino,
                                           const QString& prezzo);
    bool AssegnaStoricoPrezziVendita(const QString& codice, const QString& estensione, const QString& idListino,
                                     const QString& prezzo);
    bool AggiornaStoricoPrezziPubblico(const QString& codice, const QString& estensione, const QString& idListino,
                                       const QString& prezzo, bool sovrascrivi);
    bool SincStoricoVendita(const QString& codice, const QString& estensione, const QString& prezzoArticolo,
                            const QString& idListino, bool commit);
    bool SincStoricoPubbl(const QString& codice, const QString& estensione, const QString& prezzoArticolo,
                          const QString& idListino, bool commit);
    bool SincStoricoPubblico(const QString& codice, const QString& estensione, const QString& prezzoArticolo,
                             const QString& idListino, bool commit);

    // Codes (bodies in warehouse/data/Codici.cpp). CalcolaDigitEAN throws
    // std::invalid_argument unless the first twelve characters are digits.
    static QString CalcolaDigitEAN(const QString& dodiciCifre, QString& digit);
    static QString ApplicaDigitEAN(const QString& dodiciCifre, QString& codice);
    QString CreaCodiceRandom(int lunghezza, QString& codice);
    // True with a code that RANDOMCODE did not hold and now holds; false
    // with an empty code when none could be recorded (message shown).
    // Without `nella` the code is committed at once on Transazione2. With
    // it, the code is recorded in that transaction and issued with what it
    // commits (given back by its rollback): for runs that write many
    // articles together. The unique index keeps it from anyone else
    // meanwhile (their draw takes another); in a no-wait transaction a code
    // another user holds uncommitted is passed over at once.
    bool GeneraCodiceRandom(int lunghezza, QString& codice, plat::Transaction* nella = nullptr);
    // The CODICE3 of an article of that code, else a new random one; the
    // look-up reads `nella` when given (a run's articles not yet committed
    // count), else the context's main transaction.
    bool GeneraCodice3RandomDaCodice1(const QString& codice, QString& codice3, plat::Transaction* nella = nullptr);
    int ValoreStdCompSeriali();
    void ComponiCatenaTuvo(const QString& codice, struct TCatenaTuvo& catena);

    // Articles from supplier price-list rows (bodies in
    // warehouse/data/RiversaListino.cpp). With `conferma` false the new
    // article is left in the main transaction for the caller to commit or
    // undo with its own writes (a failed insert leaves nothing behind).
    bool RiversaArtListinoInAnaMag(qint64 idRiga, const QString& nuovoCodice, const QString& tipoArticolo,
                                   QString& estensione, qint64& nuovoId, QString& messaggio, bool conferma = true);
    bool RiversaArtMulListinoInAnaMag(qint64 idPrimo, qint64 idUltimo, const QString& tipoArticolo, qint64& ultimoId,
                                      QString& messaggio);

    // ---- Progressive recalculation (bodies in warehouse/recalc/)
    // One article's progressive row of a warehouse and opening, from
    // committed movements (Transazione2, restarted before each read),
    // written on the given transaction (IBTransaction1 for RicalcoloProgMag)
    // and committed retaining; false with the message on a failed write,
    // which is rolled back retaining. Dates "dd/MM/yyyy": an empty start
    // takes the opening's date (none for opening "0"); an end date that is
    // not a date raises plat::DatasetError. RicalcoloProgMagTr also
    // recalculates the article's serials when serial tracking is on.
    bool RicalcoloProgMag(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                          const QString& dataFine, const QString& codice, const QString& estensione,
                          QString& messaggio);
    bool RicalcoloProgMagTr(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                            const QString& dataFine, const QString& codice, const QString& estensione,
                            QString& messaggio, plat::Transaction& transazione);
    bool RicalcoloProgMagV3(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                            const QString& dataFine, const QString& codice, const QString& estensione,
                            QString& messaggio, plat::Transaction& transazione);
    // Serial figures: every serial of the article (each in a transaction of
    // its own; raises on the first failure), one serial (own transaction, no
    // wait: a locked row fails at once), one serial on the given transaction.
    bool RicalcolaSerialiArticolo(const QString& codice, const QString& estensione);
    bool RicalcolaSeriale(const QString& seriale);
    bool RicalcolaSerialeV2(const QString& seriale, plat::Transaction& transazione);

private:
    // The context's own company settings.
    QString valoreTabXContesto(const QString& nome);
    // The newest opening of the warehouse on the given transaction; "0"
    // when there is none.
    void rileggiApertura(int magazzino);
    QString ultimaApertura(const QString& magazzino, plat::Transaction& tr);

    // The company settings' reads and the band price's look-ups, each
    // prepared on first use: a typed row runs them all again.
    TIstruzioniPerTesto istruzioni_;
    std::unique_ptr<plat::Statement> stFasciaCliente_, stProcedura_, stParametriProcedura_;
    // The band procedures' declared parameters, by procedure; whether the
    // agent variants were found.
    struct ParametriProcedura {
        QStringList ingressi;
        QSet<QString> uscite;
    };
    std::map<QString, ParametriProcedura> parametriProcedure_;
    bool conAgente_ = false;
    // The band procedure failed in the read-only transaction: it writes.
    bool proceduraScrive_ = false;
};

} // namespace warf
