#pragma once
// The article register's exports and its entry in the registry of openers.
#include <QString>

namespace warf {

int ApriMagFormX(int utente, int idFinestra);
// The chosen article as "CODICE|ESTENSIONE" and two blanks, or two blanks.
QString ApriRicercaArticoloE(int utente, const QString& codice, const QString& estensione);
// The chosen article's ID (0 when not confirmed); code and extension then
// hold the chosen article's.
int ApriEditArticoloE(int utente, QString& codice, QString& estensione);

// Fills the registry's "RicercaArticolo" entry with the article register's
// look-up and consultation modes (called when the library is initialised).
void RegistraAperturaArticoli();

} // namespace warf
