#pragma once
// The article list of the article register: its statement, composed anew
// each time the list opens from the columns the archive has and from the
// window's state; the column lists read from the catalogue; the colour of
// the CODICE cell; the cost-hiding mode of security profile 102.
//
// Every value that does not come from the catalogue (warehouse, opening,
// standing filter value, service person, fashion classification, the
// search criteria) is bound as a parameter; the standing filter's column
// is written into the text only when it is a column of ANAMAG, else the
// filter is left out.
#include "framework/ui/register/Registro.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {


// The four ANAMAG and two PROGMAG cost columns left out in mode 102.
const QStringList& CampiCostoAnaMag();
const QStringList& CampiCostoProgMag();

// The state of the window that drives the list.
struct TStatoListaMag {
    QStringList CampiAnaMag;        // column names of ANAMAG, catalogue order
    QStringList CampiProgMag;       // column names of PROGMAG, catalogue order
    bool Modalita102 = false;
    bool Pag2AnaMag = false;
    QString Magazzino = QStringLiteral("0");
    QString IDApertura = QStringLiteral("0");
    // Standing filter: rows whose column holds the value are hidden.
    bool FiltroAttivo = false;
    QString CampoFiltro;
    QString ValoreFiltro;
    bool NascondiNonAttivi = false;
    bool RicercaServizio = false;
    QString TipoPersonaServizio;    // "C" customer, else supplier
    QString CodicePersonaServizio;
    bool RicercaComponenteFashion = false;
    QString Classificazione7Fashion;
    // The criteria of the search page when its selection panel is shown.
    std::optional<TFrammentoSql> Criteri;
};

// "ANAMAG.A,ANAMAG.B,..." from the column names (names with "$" left out,
// in mode 102 the four cost columns too).
QString ListaCampiAnaMag(const QStringList& campi, bool modalita102);
// "PROGMAG.A,..." leaving out GIACENZAINIZIALE, PREZZOMEDIOINIZIALE,
// CODICE, ESTENSIONE, ID and, in mode 102, the two cost columns.
QString ListaCampiProgMag(const QStringList& campi, bool modalita102);

// The list statement for the state (a pure function of it). `Riepilogo`
// holds the search summary when the criteria are given.
TFrammentoSql ComponiSqlMag(const TStatoListaMag& stato);

// Whether the article `id` passes the search criteria: ANAMAG joined to its
// stock row of the warehouse and opening exactly as the list joins it, the
// criteria's conditions and the id; one row comes back when it does.
TFrammentoSql ComponiPresenzaInGriglia(const QString& magazzino, const QString& idApertura, const TFrammentoSql& criteri,
                                       qint64 id);

// The column names of a table in catalogue order (RDB$FIELD_POSITION),
// read on the started transaction.
QStringList CampiTabella(plat::Database& db, plat::Transaction& tr, const QString& tabella);

// The background of the CODICE cell of a row: C yellow, F and K aqua,
// S light orange (255,181,106), L light pink (255,213,234), any article
// with bill-of-materials rows lime; no colour for other types.
std::optional<QColor> ColoreCodiceMag(const QString& tipoArticolo, qint64 distinta);

class TDataModuleWarf;
class TFinestraModulo;

// The opening steps of an article register: the current warehouse checked
// (its warning shown), the module's icon, and the caption "Anagrafica
// magazzino - Utente: ... - Ditta: ... - Magazzino: " code " (" description ")".
void IntestazioneRegistroArticoli(TFinestraModulo& finestra, TDataModuleWarf* dm);

} // namespace warf
