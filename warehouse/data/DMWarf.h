#pragma once
// The warehouse data module: the non-visual companion of the warehouse,
// article, price-list, inventory and reorder windows. It keeps the current
// warehouse and its opening, the company settings read once at creation,
// the layout project and the situation numbers of every warehouse window,
// its own queries and a second transaction (snapshot, no wait), and the
// check and repair of the opening structure of the archive.
#include <QString>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf {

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

    // Current warehouse and opening.
    void SettaMagazzinoCorrente(const QString& codice);
    bool VerificaMagazzinoCorrente(QString& messaggio);
    bool CheckUltimaApertura();
    void DescrizioneMagazzinoCorrente(QString& descrizione);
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

    // ---- Prices and their histories, article codes, articles from price
    // lists (bodies in warehouse/data/Prezzi*.cpp and neighbours).

private:
    // The context's own company settings.
    QString valoreTabXContesto(const QString& nome);
    // The newest opening of the current warehouse on the given transaction;
    // "0" when there is none.
    QString ultimaApertura(plat::Transaction& tr);
};

} // namespace warf
