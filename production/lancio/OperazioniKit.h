#pragma once
// The kit bookkeeping on the serial register (ANASERMAG, MOVSERMAG): one
// component unit consumed for one unit of an unload, one kit unit
// registered for one unit of a load, a kit stitched with consumed
// component units, the stock of units checked, the other unloads of a
// kit's components served. Every operation writes on the transaction it
// was given and is one unit there (a savepoint): it either writes all it
// says or nothing, and it never commits. Whoever owns the transaction
// commits: the kit window after each operation, a production launch once
// at its end.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

class TTabXForm;

// The whole units a quantity stands for: the nearest whole number, a half
// to the even one (2.5 and 1.5 both 2, 0.4 none).
int UnitaQuantita(double quantita);

// A causal list setting ("A;B; C"): its first 23 fields, blanks removed,
// empty ones skipped.
QStringList ListaCausali(const QString& valore);

// The condition on `colonna` for a causal list, its values bound as
// :<prefisso>0, :<prefisso>1 ...; an empty list selects only rows without
// a causal.
QString CondizioneCausali(const QString& colonna, const QStringList& causali, const QString& prefisso,
                          std::vector<std::pair<QString, QVariant>>& parametri);

// "DataEsclSerAltriSca": false with a message naming the setting when it is
// set but not a date "dd/mm/yyyy"; `data` null when it is not set.
bool DataEsclusioneSeriali(TTabXForm* ctx, QDate& data, QString& messaggio);

class TOperazioniKit {
public:
    // `magazzino`: the warehouse whose movements the other unloads are read
    // from. `ctx` reads the company settings.
    TOperazioniKit(TTabXForm* ctx, plat::Database& db, plat::Transaction& tr, int magazzino);

    // Consumes the oldest unit in stock of the article created on or before
    // `data` for the stock movement `idMovimento`: its serial movement and
    // the unit marked not present (with the elaboration and launch codes
    // when given). `importo` the unit's cost; false with the reason.
    bool CreaScaricoComponente(QString& seriale, const QString& articolo, const QString& estensione, const QDate& data,
                               const QString& causale, const QString& nomeOperazione, const QString& persona,
                               qint64 idMovimento, const QString& codiceElab, const QString& codiceLancio,
                               QString& messaggio, double& importo);
    // Registers one kit unit of the article with its load serial movement;
    // `seriale` its new code.
    bool CreaKitAnaSerMagCarico(QString& seriale, const QString& articolo, const QString& estensione, const QDate& data,
                                const QString& causale, const QString& nomeOperazione, const QString& persona,
                                qint64 idMovimento, QString& messaggio, const QString& codiceElab,
                                const QString& codiceLancio);
    // Binds to the kit one consumed, free unit per whole unit of every row
    // of its bill (oldest first), all of them or none; the kit then costs
    // the sum of its components (`importo`), and its load movement takes
    // the sum of their consumption amounts when above 0.01.
    bool CuciKitConComponenti(const QString& articolo, const QString& estensione, const QString& serialeKit,
                              const QString& causaleCarico, const QString& causaleScarico, const QDate& data,
                              double& importo, QString& messaggio);
    // Whether `quantita` units of the article are in stock at the date.
    bool VerificaDisponibilitaSeriali(const QString& articolo, const QString& estensione, const QDate& data, int quantita,
                                      QString& messaggio);
    // The units the other unloads of the article up to the date, not yet
    // serialised, still need.
    int VerRichPerAltriConsumi(const QString& articolo, const QString& estensione, const QDate& data);
    // Serves the other unloads of every component of the kit up to the
    // date, after checking that the units in stock are enough for all.
    bool ElaborazioneAltriConsumi(const QString& articolo, const QString& estensione, const QDate& data,
                                  const QString& codiceElab, const QString& codiceLancio, QString& messaggio);

    struct RigaDistinta {
        QString Componente, Estensione;
        double Quantita = 0;
    };
    // The kit's bill: its extension's rows, or "0" without one, by NRIGA.
    std::vector<RigaDistinta> Distinta(const QString& articolo, const QString& estensione);

private:
    struct AltroScarico {
        qint64 Id = 0;
        QString Articolo, Estensione, Causale, NomeOperazione, Persona;
        QDate Data;
        int Unita = 0;
    };
    std::vector<AltroScarico> altriScarichi(const QString& articolo, const QString& estensione, const QDate& data,
                                            bool& ok, QString& messaggio);

    TTabXForm* ctx_;
    plat::Database& db_;
    plat::Transaction& tr_;
    int magazzino_;
    int savepoint_ = 0;
};

} // namespace warf
