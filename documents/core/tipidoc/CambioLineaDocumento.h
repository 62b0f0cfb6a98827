#pragma once
// A document moved to another numbering line, as the line changes of the
// notes and of the invoices write it: the header, the document's cartons
// and its stock movements follow the new references in the caller's one
// write scope, under a hold of the movements' warehouses.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TAmbitoScrittura;
class TDataModuleLert;
class TPresaMagazzino;

// The references a document is known by.
struct TRiferimentoDocumento {
    QString Linea, Numero;
    QDate Data;
};

// The warehouses of the document's movements (by `vecchio`), held until
// the caller's commit; null, after telling the user, while a closing holds
// one. Raises plat::DbError when the archive fails.
std::unique_ptr<TPresaMagazzino> PresaMovimentiDocumento(plat::Database& db, qint64 id,
                                                         const TRiferimentoDocumento& vecchio);

// Through `ambito`: the header of `tabella` (ID = `id`) takes the new date,
// number, line and type (and empty notes with `svuotaNote`); the cartons of
// the document take the new line only (their date and number stay: their
// labels were printed with them); the movements take the new line, date
// and number. Every value is bound; a failure raises ErroreScrittura.
void SpostaDocumentoLinea(TAmbitoScrittura& ambito, const QString& tabella, qint64 id,
                          const TRiferimentoDocumento& vecchio, const TRiferimentoDocumento& nuovo, const QString& tipo,
                          bool svuotaNote = false);

// The whole move on `tr` (the company archive of `dm`): the movements'
// warehouses and the numbering held, `primaDiScrivere` run under the holds
// (may be empty), the writes of SpostaDocumentoLinea and `altre` (the
// caller's further statements, may be empty) in one scope, committed
// together. False when the hold was refused (told, `errore` empty) or
// something failed (`errore` has the engine's text; nothing was written).
bool CambiaLineaDocumento(TDataModuleLert& dm, plat::Transaction& tr, const QString& tabella, qint64 id,
                          const TRiferimentoDocumento& vecchio, const TRiferimentoDocumento& nuovo, const QString& tipo,
                          bool svuotaNote, const std::function<void()>& primaDiScrivere,
                          const std::function<void(TAmbitoScrittura&)>& altre, QString& errore);

} // namespace warf
