#pragma once
// The runs of the kit elaborations (STOKIT): serials for the component
// units of the loads ("Serializza da carichi", one unit of work), kit
// serials, consumptions and stitching for the production loads and unloads
// ("Serializza da scarichi e produzioni", committed as it goes), the cancel
// of what an elaboration wrote (one unit), and the analysis of the prices
// of the production loads of kits against their kits' cost. Each run ends
// by updating its STOKIT record; it writes its log lines through `Log` and
// its progress through `Avanza`.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

class TTabXForm;

enum class TipoElabKit { Giacenze, Carichi, ScarichiProduzioni, AnalisiImporti, Sconosciuto };

// The kinds in the order of the choice "Tipo di elaborazione": caption and
// stored value.
struct VoceTipoElab {
    TipoElabKit Tipo;
    const char *Didascalia, *Valore;
};
extern const VoceTipoElab kTipiElabKit[4];
TipoElabKit TipoDaValore(const QString& valore);

class TElaborazioniKit {
public:
    // Runs on `tr` (the kit window's no-wait transaction) over the stock
    // movements of `magazzino`, for the elaboration `codice`.
    TElaborazioniKit(TTabXForm* ctx, plat::Database& db, plat::Transaction& tr, int magazzino, qint64 codice);

    std::function<void(const QString&)> Log = [](const QString&) {};
    std::function<void(const QString& testo, int percentuale)> Avanza = [](const QString&, int) {};

    // A run's outcome: false with the message to show (empty: nothing to
    // show).
    struct Esito {
        bool Ok = true;
        QString Messaggio;
    };

    // A component serial for every unit of every component load of the
    // causals of "CausaliSerializzazione" not yet serialised, with its load
    // serial movement: all or none, with the record's totals.
    Esito SerializzaDaCarichi();
    // Every kit load of production has its components' unloads on its date
    // (each one missing logged).
    bool VerificaPreliminareCarichi(const QString& causaleCarico, const QString& causaleScarico);
    // The production causals read, the preliminary check logged, and when
    // it passes the kit loads, the unloads and the stitching.
    Esito SerializzaDaScarichiProduzioni();
    // Kit serials for the kit loads, consumptions for the production and
    // other unloads, then every kit not yet stitched stitched; each
    // operation committed as it goes.
    Esito CreaCarichiScarichiSeriali(const QString& causaleCarico, const QString& causaleScarico);
    // The question before the cancel of the kind (empty: no question, no
    // cancel).
    QString DomandaAnnullamento(TipoElabKit tipo);
    // Undoes what the elaboration wrote, as one unit, and marks it
    // "ANNULLATA".
    Esito Annulla(TipoElabKit tipo);
    // The production loads of kits whose price differs from their kits'
    // cost by more than 0.01, logged and, with `correggi`, corrected with
    // the article's stock recalculated through `ricalcola`.
    std::function<bool(const QString& codice, const QString& estensione, QString& messaggio)> Ricalcola;
    Esito AnalizzaImportiMovimenti(bool correggi);

    // The header and a line of the analysis log.
    static QString IntestazioneAnalisi();
    static QString RigaAnalisi(const QDate& data, const QString& codice, const QString& estensione, double quantita,
                               double prezzo, double valoreKit);

private:
    struct Movimento {
        qint64 Id = 0;
        QString Causale, Articolo, Estensione, NomeOperazione, Persona;
        double Quantita = 0;
        QDate Data;
        QVariant Prezzo;
    };
    // The movements of the warehouse with one of the causals, of articles
    // of the type ("C", "K"), from the exclusion date on; `nonSerializzati`
    // leaves out those already serialised.
    bool movimenti(const QStringList& causali, const char* tipo, bool nonSerializzati, std::vector<Movimento>& out,
                   QString& messaggio);
    bool aggiornaRecord(const QString& sql, const std::vector<std::pair<QString, QVariant>>& p);

    TTabXForm* ctx_;
    plat::Database& db_;
    plat::Transaction& tr_;
    int magazzino_;
    qint64 codice_;
};

} // namespace warf
