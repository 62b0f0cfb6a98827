#pragma once
// The writer of the contact log: a copy of a CONTATT row into CONTATT_LOG
// with the kind of action, the time and the operator, written within the
// caller's transaction (the caller commits).
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

#include "framework/util/Avviso.h"

namespace plat {
class Database;
class Transaction;
class Statement;
}

namespace warf {

class TContattLogComponent : public QObject {
public:
    explicit TContattLogComponent(QObject* owner = nullptr);
    ~TContattLogComponent() override;

    plat::Database* Database = nullptr;
    plat::Transaction* Transazione = nullptr;
    bool UsaOraCorrente = true;
    QDateTime DataOra;
    int Operatore = 0;

    // Actions: 1 "INSERIMENTO", 2 "MODIFICA", 3 "ELIMINA"; 0 an empty text.
    static QString TestoAzione(int Azione);

    // Writes one log row for the contact; a code without a CONTATT row
    // writes nothing. Raises EAvviso "Errore durante l'aggiornamento del
    // log", CR LF and the failure's text when the statement fails; raises
    // EAvviso too when the tables cannot be read (the log cannot be built).
    void ScriviLog(const QString& CodiceContatto, int Azione);

    // The statement text, built at the first write from the columns the
    // two tables share and kept for the life of the component.
    QString TestoComando() const { return testo_; }
    // How many times the statement was built (1 after any number of writes).
    int VolteComandoPreparato() const { return preparazioni_; }

private:
    plat::Statement& ComandoLog();

    std::unique_ptr<plat::Statement> comando_;
    QString testo_;
    int preparazioni_ = 0;
};

} // namespace warf
