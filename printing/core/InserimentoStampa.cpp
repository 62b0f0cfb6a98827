/*
 * Runs the inserts of a print table while keeping a second list of the values bound, so that a
 * failed insert can be saved with its statement before the exception goes on. The Imposta methods
 * bind through scrittura_ and record the result in valori_; Esegui takes that list away, so each
 * row's values are recorded afresh. ConfermaSessioneStampa closes the work with a commit or a
 * rollback, while ScriviRigheBianche writes through TScritturaStampa directly and leaves no such
 * record.
 */
#include "printing/core/InserimentoStampa.h"

#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// For a table T with columns A and B: INSERT INTO T (A, B) VALUES (:A, :B). The parameters bear
// the column names, which is how saved values are matched to their columns.
QString testoInserimento(const QString& tabella, const QStringList& colonne)
{
    QStringList parametri;
    for (const QString& c : colonne) parametri << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella, colonne.join(QStringLiteral(", ")),
                                                                  parametri.join(QStringLiteral(", ")));
}

} // namespace

TInserimentoStampa::TInserimentoStampa(TSessioneStampa& sessione, const TableDecl& tabella, const QStringList& colonne,
                                       bool apici, TIstruzioniPerTesto* preparate, TColonneNulle nulle)
    : scrittura_(sessione, tabella, colonne, apici, preparate, nulle), tabella_(tabella.name),
      omesse_(nulle == TColonneNulle::Omesse), testo_(testoInserimento(tabella.name, colonne))
{
}

TInserimentoStampa::TInserimentoStampa(TSessioneStampa& sessione, const TableDecl& tabella, bool apici,
                                       TIstruzioniPerTesto* preparate, TColonneNulle nulle)
    : TInserimentoStampa(sessione, tabella, ColonneTabella(tabella), apici, preparate, nulle)
{
}

QStringList ColonneTabella(const TableDecl& tabella)
{
    QStringList l;
    for (const ColumnDecl& c : tabella.columns) l << c.name;
    return l;
}

bool ConfermaSessioneStampa(TSessioneStampa& sessione, TDopoConferma dopo)
{
    try {
        sessione.Conferma(dopo);
        return true;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il popolamento della  tabella di appoggio per la stampa") +
               QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        // A rollback that fails too is swallowed: the user has already been told of the failed
        // commit, and the caller gets false either way.
        try { sessione.Annulla(); } catch (const std::exception&) {}
        return false;
    }
}

void TInserimentoStampa::Imposta(const QString& nome, const QVariant& valore)
{
    // Records what the binding returned, not the argument, so the statement file shows the value
    // as it was bound.
    valori_.emplace_back(nome, scrittura_.Imposta(nome, valore));
}

void TInserimentoStampa::ImpostaTalQuale(const QString& nome, const QVariant& valore)
{
    valori_.emplace_back(nome, scrittura_.ImpostaTalQuale(nome, valore));
}

void TInserimentoStampa::ImpostaComeLetto(const QString& nome, const QVariant& valore)
{
    valori_.emplace_back(nome, scrittura_.ImpostaSenzaApici(nome, valore));
}

void TInserimentoStampa::Esegui()
{
    ParametriSql valori;
    // Emptied before the insert runs, so that after a failure the next row does not inherit this
    // row's values.
    valori.swap(valori_);
    try {
        scrittura_.Esegui();
        // The next row's values where these were, without growing again.
        valori.clear();
        valori_.swap(valori);
    } catch (...) {
        // With NULL columns bound, the statement run is the full one kept in testo_, and every
        // recorded value belongs to it.
        if (!omesse_) {
            SalvaErroreSql(testo_, valori, QString(), FileErrore);
            throw;
        }
        // The statement of the columns the row set, with their values.
        const QStringList eseguite = scrittura_.ColonneEseguite();
        // With B NULL among A, B and C, the statement run names only A and C; B's value is dropped
        // here so that the saved text and its values agree.
        ParametriSql suoi;
        for (const auto& v : valori)
            if (eseguite.contains(v.first)) suoi.push_back(v);
        SalvaErroreSql(testoInserimento(tabella_, eseguite), suoi, QString(), FileErrore);
        throw;
    }
}

void ScriviRigheBianche(TSessioneStampa& sessione, const TableDecl& righe, TCursoreRighe& cursore, int quante,
                        TIstruzioniPerTesto* preparate)
{
    TScritturaStampa bianca(sessione, righe,
                            {QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA"),
                             QStringLiteral("DESCRIZIONE")},
                            true, preparate);
    // A count of zero or less writes nothing. An error part way leaves the earlier blank rows in
    // the session and the cursor moved on, for the caller to roll back.
    for (int k = 0; k < quante; ++k) {
        const auto [pagina, riga] = cursore.Prossima();
        bianca.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), sessione.Codice());
        bianca.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
        bianca.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
        bianca.ImpostaTalQuale(QStringLiteral("DESCRIZIONE"), QStringLiteral(" "));
        bianca.Esegui();
    }
}

} // namespace warf
