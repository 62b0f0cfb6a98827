#pragma once
// What the component wizard of a transport note proposes, and the closed
// work steps of a supplier it proposes them from, without windows: the
// components of one article, of the open quantities of chosen orders, or
// of the worked quantities of chosen closed steps; the list of a
// supplier's closed steps, their exclusion, and the check before bringing
// back a suspended quantity already brought back.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

struct TRigaProposta {
    QString Componente, Descrizione;
    QVariant Quantita;   // null in the article proposal
};

std::vector<TRigaProposta> PropostaArticolo(plat::Database& db, plat::Transaction& tr, const QString& codice);
// The numbers are typed items (see lavorazioni::ElementiElenco).
std::vector<TRigaProposta> PropostaOrdini(plat::Database& db, plat::Transaction& tr, const QStringList& numeri);
std::vector<TRigaProposta> PropostaLavorazioni(plat::Database& db, plat::Transaction& tr, const QList<qint64>& passi);

// A closed (or suspended) terminal step of the supplier's operators.
struct TLavorazioneChiusa {
    QVariant Data;
    QString Lavorazione, NDocumento, Articolo, Estensione, Descrizione, Stato;
    double QuantitaLavorata = 0, QSospesaRientrata = 0;
    QVariant RifDDT;
    qint64 Id = 0;
    bool Bollettato() const { return !RifDDT.isNull(); }
};
// Steps without a closing time come last; an empty supplier lists nothing.
std::vector<TLavorazioneChiusa> LavorazioniChiuse(plat::Database& db, plat::Transaction& tr, const QString& fornitore,
                                                  bool ancheSospese);

// The selected steps whose suspended quantity was already brought back
// whole: the lines of the question before "Riporta" (empty: no question).
QString GiaRiversate(const std::vector<TLavorazioneChiusa>& lista, const QList<qint64>& scelte);

// Excludes the steps from the list for good, all or none, on a no-wait
// transaction of its own: a step held by another user fails at once.
// Raises std::runtime_error with "Errore interno durante l'esclusione della
// lavorazione <id>:\r" + the engine's text.
void EscludiLavorazioni(plat::Database& db, const QList<qint64>& passi);

} // namespace warf
