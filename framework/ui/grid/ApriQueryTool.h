#pragma once
// The entry point through which a grid hands its table to the ad-hoc query
// tool. The query tool's library fills it when it is initialised; until then
// the grid tells the user that the tool is not there.
#include <QString>
#include <functional>

namespace plat {
class Database;
class Dataset;
}

namespace warf {

struct TRichiestaQueryUtente {
    plat::Dataset* Tabella = nullptr;   // open on the table to query
    plat::Database* Database = nullptr;
    QString DirectoryBin;
    QString DirectoryLavoro;
    QString Ditta;
    bool EseguiSubito = false;
    QString FileImpostazioni;
    bool ConUtente = false;             // LanciaQueryUtente (true) or LanciaQueryIni (false)
    int Utente = 0;
};

using TApriQueryTool = std::function<void(TRichiestaQueryUtente&)>;

// Sets (or, with an empty function, removes) the opener.
void RegistraApriQueryTool(TApriQueryTool apri);
// The opener; empty while no query tool is registered.
const TApriQueryTool& ApriQueryTool();

// Shown by F8 while no query tool is registered.
inline QString TestoQueryToolNonDisponibile() { return QStringLiteral("Strumento Query non disponibile"); }

} // namespace warf
