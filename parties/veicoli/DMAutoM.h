#pragma once
// The vehicle register's data module: created and freed by the vehicle
// window on the caller's context. It keeps the lock transaction of the
// vehicles, the layout codes of the window and its grids, the inspection
// due-date rules and the proposal of a new vehicle code.
#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "framework/entry/Apertura.h"

class QWidget;

namespace warf {

// What the inspection due date is computed from, and the result (a null
// date when there is none).
struct TInfoRevisioneCalc {
    QDate DataImmatricolazione;
    QString Note;
    QDate UltimaRevInt;
    QDate UltimaRevEst;
    QDate ScadRevMan;
    QDate Scadenza;
};

// The search page's criteria, as typed.
struct TCriteriVeicoli {
    QString Codice, Marca, Modello, Targa, Contratto, Cliente, RagSoc;
};

// The list statement of the vehicles with the criteria as parameters, and
// the summary of the selection ("MARCA CONTAINING fiat;...").
struct TSelezioneVeicoli {
    QString Sql;
    std::vector<std::pair<QString, QVariant>> Parametri;
    QString Riepilogo;
};

// The texts of the edit page that the store checks before writing.
struct TCampiDataVeicolo {
    QString CodiceCliente;
    QString DataImmatricolazione, UltimaRevInt, UltimaRevEst, ScadRevMan, DataInizioGaranzia, DurataGaranzia,
        DataAcquisto;
};

class TDataModuleAutoM : public TDataModuleBase {
    Q_OBJECT
public:
    // Raises plat::DbError when the company archive is not connected.
    explicit TDataModuleAutoM(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleAutoM() override;

    // "isc_tpb_concurrency" + "isc_tpb_nowait", used only for the locks.
    plat::Transaction& TransactionLockVeicoli;

    static constexpr int CodiceProgetto = 521;
    static constexpr int SitFormVeicoli = 1;
    static constexpr int SitGrigliaVeicoli = 2;
    static constexpr int SitGrigliaRicevuteT = 16;
    static constexpr int SitGrigliaRicevuteR = 17;
    static constexpr int SitGrigliaFattureT = 18;
    static constexpr int SitGrigliaFattureR = 19;

    // With Blocca: ends the previous lock and holds the vehicle's row until
    // the next call; false when another attachment holds it or it is gone.
    // Without: ends the lock; true.
    bool CheckLockVeicoli(const QString& CodiceVeicolo, bool Blocca);

    // Rule 1: the latest of registration + 4 years, each inspection + 2
    // years and the manual due date.
    static QDate DataScadenzaRevisione(const TInfoRevisioneCalc& Info);
    // Applies the rule (0, 1 or 2; any other value counts as 0) and fills
    // Info.Scadenza.
    static void CalcolaInfoRevisione(TInfoRevisioneCalc& Info, int Regola);
    // "mm/yyyy", or "ERRORE: DATI INSUFF." for no date.
    static QString TestoScadenza(const QDate& Scadenza);
    // Whether "Controllo Revisione" shows: the due month is reached.
    static bool ControlloRevisione(const QDate& Scadenza, const QDate& Oggi);
    // The company's rule (TipoEstrazioneRevisione).
    int TipoEstrazioneRevisione();

    // The proposal of a new code from the greatest stored one.
    QString ProponiCodiceVeicolo();
    static QString CodiceSuccessivo(const QString& Massimo);
    // Whether a vehicle has the code, seen in a freshly started transaction.
    bool CodiceVeicoloUsato(const QString& Codice);
    // Asks "Nuovo veicolo" / "Inserire un codice" with the proposal until a
    // free code is typed; false when cancelled.
    bool ChiediCodiceNuovoVeicolo(QString& Codice, QWidget* parent = nullptr);

    // The list of the vehicles; with Attiva, narrowed by the filled criteria
    // (texts with "'" as "´", bound as parameters; CONTAINING is the
    // engine's case-insensitive substring test).
    // The checks of a store, in their order: the owner code, then each
    // non-empty date (dd/MM/yyyy) and the warranty length (a whole number).
    // False with the warning of the first that fails.
    static bool VerificaCampiVeicolo(const TCampiDataVeicolo& Campi, QString& Messaggio);

    static TSelezioneVeicoli SelezioneVeicoli(const TCriteriVeicoli& Criteri, bool Attiva);

    // The file of a stored registration-document PDF inside the folder of
    // the PDFs (PercorsoPDFLbretti): its canonical path must lie inside the
    // folder and end in ".pdf". False with the message (the warning to
    // show) otherwise.
    static bool PercorsoPdfLibretto(const QString& Cartella, const QString& Valore, QString& Percorso,
                                    QString& Messaggio);

    // ---- prints
    // The choice dialog (TStCliVeicEticForm), modal: 1 the card (its layout
    // edited when "Edita report" is ticked), 2 the key tag, 3 the card as a
    // preview then the key tag, 0 nothing.
    void SceltaStampaVeicolo(const QString& CodiceVeicolo, QWidget* parent = nullptr);
    // The vehicle's card: its row and its owner's under "VEICOLI." and
    // "CLIENTI." field names, through the report library. False when it was
    // not handed over (the message shown).
    bool StampaSchedaVeicoli(const QString& CodiceVeicolo, bool EditaReport);
    // The key tag from the template Report/EticVeic.TXT of "BinDir": into a
    // file of PercorsoFileEticVeic (StampaSuFileEticVeic "1") or as one raw
    // job to the printer StampanteEticVeic; the user's default printer is
    // never changed. False when nothing was printed (the message shown).
    bool StampaPortaChiavi(const QString& CodiceVeicolo);
    // The file the last key tag was written to.
    QString UltimoFileEtichetta;
    // The template with the five tags replaced (make, model and plate cut to
    // 15, the owner's name in two lines of at most 15), lines ended by CR LF.
    static QString TestoEtichettaVeicolo(const QString& Modello, const QString& Marca, const QString& ModelloVeicolo,
                                         const QString& RagSoc, const QString& Targa);
};

} // namespace warf
