#pragma once
// The mass operations on the article register: each operation is an object
// that counts the rows it would change (Verifica) and changes them in one
// statement (Esegui), on a transaction of its own (concurrency, no wait), so
// that a row held by another user fails the run at once instead of waiting.
// Six operations act on the flagged articles (ANAMAG.OPMASSIVA = 1); the
// seventh marks every article with stock in a warehouse.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"

namespace warf {

class TElaborazione : public QObject {
public:
    TElaborazione(QObject* owner, plat::Database* database);
    ~TElaborazione() override;

    // The rows the operation would change; when 0, `messaggio` says why.
    virtual int Verifica(QString& messaggio) = 0;
    // Runs the update and commits; false with the engine's text in
    // `messaggio` (nothing committed) when it fails.
    virtual bool Esegui(QString& messaggio) = 0;

    plat::Transaction Transazione;

protected:
    plat::Database* Database;
    // The count of a select on the operation's transaction, started afresh.
    int conta(const QString& sql, const ParametriSql& p);
    // The update on the operation's transaction, started afresh, and its
    // commit; a failure rolls back and answers false with the engine's text.
    bool aggiorna(const QString& sql, const ParametriSql& p, QString& messaggio);
};

class TSettaInfo3 : public TElaborazione {
public:
    using TElaborazione::TElaborazione;
    int Verifica(QString& messaggio) override;
    bool Esegui(QString& messaggio) override;
    QString Valore;      // empty: NULL
    QString Etichetta;

protected:
    virtual void ImpostaParametri() = 0;
};

class TSettaInfo3_3 : public TSettaInfo3 {
public:
    TSettaInfo3_3(QObject* owner, plat::Database* db) : TSettaInfo3(owner, db) { ImpostaParametri(); }

protected:
    void ImpostaParametri() override;
};

class TSettaInfo3_Null : public TSettaInfo3 {
public:
    TSettaInfo3_Null(QObject* owner, plat::Database* db) : TSettaInfo3(owner, db) { ImpostaParametri(); }

protected:
    void ImpostaParametri() override;
};

class TSettaStatus : public TElaborazione {
public:
    using TElaborazione::TElaborazione;
    int Verifica(QString& messaggio) override;
    bool Esegui(QString& messaggio) override;
    int Status = 0;
    QString Etichetta;

protected:
    virtual void ImpostaParametri() = 0;
};

class TSettaAttivo : public TSettaStatus {
public:
    TSettaAttivo(QObject* owner, plat::Database* db) : TSettaStatus(owner, db) { ImpostaParametri(); }

protected:
    void ImpostaParametri() override;
};

class TSettaNonAttivo : public TSettaStatus {
public:
    TSettaNonAttivo(QObject* owner, plat::Database* db) : TSettaStatus(owner, db) { ImpostaParametri(); }

protected:
    void ImpostaParametri() override;
};

class TSettaAttivoNonRiordinabile : public TSettaStatus {
public:
    TSettaAttivoNonRiordinabile(QObject* owner, plat::Database* db) : TSettaStatus(owner, db) { ImpostaParametri(); }

protected:
    void ImpostaParametri() override;
};

class TSettaInfo3Magazzino : public TElaborazione {
public:
    using TElaborazione::TElaborazione;
    TSettaInfo3Magazzino(QObject* owner, plat::Database* db, const QString& magazzino);
    int Verifica(QString& messaggio) override;
    bool Esegui(QString& messaggio) override;
    QString Magazzino;
};

class TSettaInfo6 : public TElaborazione {
public:
    using TElaborazione::TElaborazione;
    int Verifica(QString& messaggio) override;
    bool Esegui(QString& messaggio) override;
    // The number as typed, with the decimal comma.
    QString Valore;
};

// The operations by their index in the window's list.
enum class OperazioneMassiva {
    Info3_3 = 0,
    NonAttivo = 1,
    Attivo = 2,
    AttivoNonRiordinabile = 3,
    Info3_Null = 4,
    Info6 = 5,
    Info3Magazzino = 6,
};
// The captions of the operations, in index order.
QStringList VociOperazioniMassive();

// The factory's input error: its text is shown as a warning.
class ErroreInputElaborazione : public std::runtime_error {
public:
    explicit ErroreInputElaborazione(const QString& t) : std::runtime_error(t.toStdString()), testo(t) {}
    QString testo;
};

// What the operations 5 and 6 take from the window.
struct TInputElaborazione {
    QString ValoreInfo6;
    QString Magazzino;
};

// The object of operation `indice`; null for an index outside the list.
// Raises ErroreInputElaborazione for a missing or invalid input.
std::unique_ptr<TElaborazione> CreaElaborazione(int indice, const TInputElaborazione& input, plat::Database* database);

} // namespace warf
