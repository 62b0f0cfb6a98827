#pragma once
// One insert of a print table that keeps the values it was given, so that
// a failed insert leaves its statement and values in the statement file
// ("Errore.sql") before the error goes on. The binding is the engine's
// (TScritturaStampa: texts cut to their column, quotes made "´").
#include <QString>
#include <QStringList>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "framework/print/PagineStampa.h"
#include "framework/print/SessioneStampa.h"

namespace warf {

class TInserimentoStampa {
public:
    // With `preparate` the insert is kept there, prepared once for every
    // later print; `nulle` says whether a row's NULL columns are bound or
    // left out (TScritturaStampa).
    TInserimentoStampa(TSessioneStampa& sessione, const TableDecl& tabella, const QStringList& colonne, bool apici = true,
                       TIstruzioniPerTesto* preparate = nullptr, TColonneNulle nulle = TColonneNulle::Legate);
    // Every column of the table, in its order.
    TInserimentoStampa(TSessioneStampa& sessione, const TableDecl& tabella, bool apici = true,
                       TIstruzioniPerTesto* preparate = nullptr, TColonneNulle nulle = TColonneNulle::Legate);
    void Imposta(const QString& colonna, const QVariant& valore);
    void ImpostaTalQuale(const QString& colonna, const QVariant& valore);
    // As Imposta, the quotes kept as they were read.
    void ImpostaComeLetto(const QString& colonna, const QVariant& valore);
    // Runs the insert; a failure saves the statement it ran, with its
    // values, and raises again.
    void Esegui();
    QString Testo() const { return testo_; }
    // The statement file a failure is saved in (empty: "Errore.sql").
    QString FileErrore;

private:
    TScritturaStampa scrittura_;
    QString tabella_;
    bool omesse_;
    QString testo_;
    ParametriSql valori_;
};

// The columns of a table, in order.
QStringList ColonneTabella(const TableDecl& tabella);

// The session's rows committed for the report library (`dopo` as
// TSessioneStampa::Conferma); a failure is told ("Errore interno durante il
// popolamento ..." and the engine's text) and the session rolled back: false.
bool ConfermaSessioneStampa(TSessioneStampa& sessione, TDopoConferma dopo = TDopoConferma::Continua);

// The blank rows that fill the last page: `quante` rows from the cursor on,
// each with its place and a blank description only; raises the engine's
// error. With `preparate` the insert is kept there.
void ScriviRigheBianche(TSessioneStampa& sessione, const TableDecl& righe, TCursoreRighe& cursore, int quante,
                        TIstruzioniPerTesto* preparate = nullptr);

} // namespace warf
