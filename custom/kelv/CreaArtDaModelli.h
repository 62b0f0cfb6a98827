#pragma once
// Articles from a models file: each line names a group, a season, a model
// and a size class already coded in the lists; every variant of the model
// and every size of the class's size set is one article. A check pass
// examines every line and counts the articles; only when it passes and an
// article is missing does the write pass run, on a transaction of its own
// that is committed or rolled back whole.
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "custom/kelv/LettoriKelv.h"
#include "custom/kelv/ListeKelv.h"
#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
class Statement;
}

namespace warf {

class TDataModuleWarf;

class TCreaArtDaModelli_ElaboraFile {
public:
    // Reads the link flags, the composition type and the defaults.
    TCreaArtDaModelli_ElaboraFile(TDataModuleWarf& magazzino, plat::Database& db, plat::Transaction& tr);
    ~TCreaArtDaModelli_ElaboraFile();

    plat::Database& Archivio;
    plat::Transaction& Transazione;
    // The log's lines and the progress bar (percent).
    std::function<void(const QString&)> Log;
    std::function<void(int)> Avanzamento;

    bool Collega[4] = {};          // list n + 2 linked to list n + 1
    int TipoComposizione = 0;
    QString UdmDefault, CodIvaDefault;

    int ArticoliIndividuati = 0, ArticoliEsistenti = 0, ArticoliCreati = 0, RigheErrate = 0;
    bool Scrittura = false;

    bool Verifica(const QStringList& righe);
    bool Esegui(const QStringList& righe);
    bool ElaboraRiga(const QString& riga, int numero);

private:
    bool righe(const QStringList& righe);
    bool errore(int numero, const QString& messaggio);
    // The first row of the level's statement, false when none.
    bool cerca(int lista, const QString& valore, bool collegata, int padre, TClassifModello& r);

    int totale_ = 0, posizione_ = 0, ultima_ = -1;
    TListeKelv liste_;
};

} // namespace warf
