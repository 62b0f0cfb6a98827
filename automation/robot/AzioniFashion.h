#pragma once
// What the robot's fashion actions (the virtual order from a shipped note,
// the production order from a virtual order, the note that ships a
// production order) share: rows read by column name, the copy of a
// document's columns with empty texts stored as NULL, and the message of a
// failed statement.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TAmbitoScrittura;
class TTabXForm;

// A row read by column name (upper case, as the statement names them).
using TRigaAzimo = std::map<QString, QVariant>;

// The rows of `sql`, bound values only, read on the transaction.
std::vector<TRigaAzimo> LeggiRigheAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                        const ParametriSql& parametri = {});
// The first row of `sql`; none when it gives none.
std::optional<TRigaAzimo> LeggiRigaAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                         const ParametriSql& parametri = {});

// The destination document type as the actions' checks read it: its row
// of TIPIDOC with its line's NOME and the line's `colonneLinea` (LINEE
// left-joined on the line), `linea` its LINEA. Fermo: the type is missing,
// or has no line (the message says which; the check ends). NonCodificata:
// the line is not in LINEE (the message says so; the check goes on).
enum class TEsitoTipoDoc { Fermo, NonCodificata, Ok };
TEsitoTipoDoc LeggiTipoDocDestinazione(TTabXForm& destinazione, const QString& tipo, const QStringList& colonneLinea,
                                       TRigaAzimo& riga, QString& linea, QString& messaggio);

// Runs one step's statements; a failure gives the step's line, "\r" and
// the database's text in `messaggio`, and false.
bool PassoAzimo(const QString& passaggio, QString& messaggio, const std::function<void()>& passo);

// A value as a document column stores it: an empty or blank text is NULL,
// anything else stays as read.
QVariant ValoreONull(const QVariant& v);
// The value of `colonna` in the row, as ValoreONull gives it.
QVariant ValoreColonna(const TRigaAzimo& riga, const QString& colonna);
// Each of `colonne` bound under its own name with the row's value.
void CopiaColonne(const TRigaAzimo& riga, const QStringList& colonne, QStringList& nomi, ParametriSql& valori);
// A column's value with a name of the caller's.
void AggiungiColonna(const QString& nome, const QVariant& valore, QStringList& nomi, ParametriSql& valori);

// The party columns a document made from another copies from it when its
// customer is the origin's ("CLIORIG"); GENERARENOTEESENZIONE is added
// apart (1 when the origin's is 1, else 0).
const QStringList& ColonneClienteOrigine();
// The party columns of the origin row, as ColonneClienteOrigine names them,
// with GENERARENOTEESENZIONE.
void CopiaClienteOrigine(const TRigaAzimo& origine, QStringList& nomi, ParametriSql& valori);

// One row of `tabella` per row read, numbered on from `nRiga`: the
// document's `idCreato` as CODICEDOCUMENTO, NRIGA, each of `colonne` as
// read and what `altre` adds; written through the scope on its transaction
// with one prepared statement.
void InserisciRighe(TAmbitoScrittura& ambito, plat::Database& db, plat::Transaction& tr, const QString& tabella,
                    qint64 idCreato, const std::vector<TRigaAzimo>& righe, const QStringList& colonne, int& nRiga,
                    const std::function<void(const TRigaAzimo&, QStringList&, ParametriSql&)>& altre = {});
// TOTALEIMPONIBILE of the header `id` of `testata`: the sum of IMPORTO of
// its rows in `righe`.
void AggiornaTotaleImponibile(TAmbitoScrittura& ambito, const QString& testata, const QString& righe, qint64 id);
// The rows of a document taken back after a later commit failed, and the
// extra statements given (each with its values); false with the database's
// text when even that fails.
bool AnnullaDocumento(plat::Database& db, plat::Transaction& tr, const QString& testata, const QString& righe, qint64 id,
                      const std::vector<std::pair<QString, ParametriSql>>& altre, QString& errore);

// The transaction ended, what was pending rolled back: the next statement
// starts it again on a fresh snapshot, which sees everything committed so
// far (a restart that no statement follows costs the engine nothing).
// FineTransazione raises when the rollback fails; RiavviaTransazione never.
void FineTransazione(plat::Transaction& tr);
void RiavviaTransazione(plat::Transaction& tr) noexcept;

// A statement failure caught inside a step: the step's line ("Passaggio
// ..." or the step's own words), then the database's text.
QString MessaggioPassaggio(const QString& passaggio, const std::exception& e);

// The text of an error raised by the database layer or by the write scope.
QString TestoErroreAzimo(const std::exception& e);

// An integer read from a text, 0 when the text is not a whole number.
int InteroOZero(const QString& testo);

} // namespace warf
