// The history of the query window: its definition and answer layout saved
// under the window's codes on the working archive, found again on opening,
// compared before closing and going back to the definition.
#include <QLabel>

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "query/Storico.h"
#include "query/comandi/ComandiQuery.h"

namespace warf {

namespace {

// Moves the window's definition rows and answer layout between the in-memory tables TabIntTmp and
// TabAspRTmp and the two history tables, keyed by a pair of codes. Opening goes through
// CheckArchiviStorico, which probes the tables, clears the chain flags and loads the saved rows;
// the save, compare and delete methods take the codes as arguments. Reads and writes of history
// rows share the storico_ transaction, while the methods that create the tables use others. A
// failed save or deletion shows its message and returns false.
void erroreDb(QWidget* w, const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, w); }

// Columns 0 to 5 are taken by position, so the field order of the layout table must match the
// member order of TRigaAspetto.
std::vector<TRigaAspetto> righeAspetto(plat::MemTable& t)
{
    std::vector<TRigaAspetto> r;
    for (int i = 0; i < t.recordCount(); ++i)
        r.push_back({t.rowValue(i, 0).toInt(), t.rowValue(i, 1).toString(), t.rowValue(i, 2).toInt(),
                     t.rowValue(i, 3).toInt(), t.rowValue(i, 4).toInt(), t.rowValue(i, 5).toInt()});
    return r;
}

} // namespace

// Above level 0 the pair becomes 2000 and the number of the current query, for example (2000, 1)
// for a first successor; at level 0 it is the window's own pair.
int TIBLQueryForm::Codice1Corrente() const { return LivelloQuerySuccessiva > 0 ? 2000 : Codice1Storico; }
double TIBLQueryForm::Codice2Corrente() const { return LivelloQuerySuccessiva > 0 ? NumeroQueryCorrente : Codice2Storico; }

void TIBLQueryForm::apriStorico()
{
    storico_->startIfNeeded();
    // Both tables must exist: reading them ends the activation with the
    // database's message when one is missing.
    for (const QString& t : {TabStoInt, TabStoAsp}) {
        plat::Statement s(dbLavoro_, storico_.get());
        s.setSql(QStringLiteral("SELECT FIRST 1 * FROM ") + delimitedIdentifier(t));
        s.execQuery();
        s.close();
    }
}

bool TIBLQueryForm::CheckArchiviStorico()
{
    apriStorico();
    // Cleared before loading because the loader only ever raises HaQuerySuccessiva, and touches
    // HaQueryPrecedente only when saved rows exist.
    HaQueryPrecedente = false;
    HaQuerySuccessiva = false;
    RecuperaInterrogazionedaStorico(Codice1Corrente(), Codice2Corrente());
    motore_->InizializzaRaggruppa(Codice1Corrente(), Codice2Corrente());
    return true;
}

bool TIBLQueryForm::SalvaInterrogazioneSuStorico(int c1, double c2)
{
    // A row still being edited is posted first, so that what was typed is among the rows read for
    // saving.
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    QString errore;
    if (!SalvaRigheStorico(*dbLavoro_, *storico_, LeggiRighe(TabIntTmp), c1, c2, errore)) {
        erroreDb(this, errore);
        return false;
    }
    TabIntTmp.first();
    return true;
}

bool TIBLQueryForm::SalvaAspettoSuStorico(int c1, double c2)
{
    QString errore;
    if (!SalvaAspettoStorico(*dbLavoro_, *storico_, righeAspetto(TabAspRTmp), c1, c2, errore)) {
        erroreDb(this, errore);
        return false;
    }
    return true;
}

void TIBLQueryForm::RecuperaInterrogazionedaStorico(int c1, double c2)
{
    const std::vector<TRigaQuery> salvate = LeggiRigheStorico(*dbLavoro_, *storico_, c1, c2);
    if (!salvate.empty()) {
        // Raised while the table is rewritten and lowered right after. With no saved rows the
        // block is skipped and the definition on screen stays, only the key labels being
        // refreshed.
        AggiornamentoInterno = true;
        if (TabIntTmp.isEditing()) TabIntTmp.cancel();
        HaQueryPrecedente = salvate.front().Mostra == mqCatena && salvate.front().Nome == QStringLiteral("QUERY PRECEDENTE");
        bool bloccoVisto = false;
        for (const TRigaQuery& r : salvate) {
            // The first lock row closes the original query; a later row that is not a chain row
            // belongs to an added block. With lock row 3 followed by a UNION header in row 4, the
            // definition is side by side, while a trailing "QUERY SUCCESSIVA" row does not count.
            if (r.Mostra == mqBlocco && !bloccoVisto) {
                bloccoVisto = true;
                QueryBloccata = true;
            } else if (bloccoVisto && r.Mostra != mqCatena) {
                QueryAffiancata = true;
            }
            if (r.Mostra == mqCatena) {
                QueryInCatena = true;
                if (r.Nome == QStringLiteral("QUERY SUCCESSIVA")) HaQuerySuccessiva = true;
            }
        }
        ScriviRighe(TabIntTmp, salvate);
        AggiornamentoInterno = false;
    }
    MostraF11F12();
}

// Despite the name, true means that the definition on screen differs from the saved one.
bool TIBLQueryForm::ControllaInterrogazioneSalvata(int c1, double c2)
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    return RigheStoricoDiverse(LeggiRighe(TabIntTmp), LeggiRigheStorico(*dbLavoro_, *storico_, c1, c2));
}

bool TIBLQueryForm::ControllaAspettoSalvato(int c1, double c2)
{
    const std::vector<TRigaAspetto> salvate = LeggiAspettoStorico(*dbLavoro_, *storico_, c1, c2);
    // True means "different" here too, so a layout never saved counts as changed. The size test
    // below also keeps salvate[i] in range, as rows are compared by position.
    if (salvate.empty()) return true;
    const std::vector<TRigaAspetto> attuali = righeAspetto(TabAspRTmp);
    if (attuali.size() != salvate.size()) return true;
    for (size_t i = 0; i < attuali.size(); ++i) {
        const TRigaAspetto &a = attuali[i], &s = salvate[i];
        if (a.NCampo != s.NCampo || a.NomeCampo != s.NomeCampo || a.Dim != s.Dim || a.Vis != s.Vis || a.Pos != s.Pos ||
            a.Raggruppa != s.Raggruppa)
            return true;
    }
    return false;
}

bool TIBLQueryForm::EliminaInterrogazioneDaStorico(int c1, double c2)
{
    QString errore;
    if (EliminaStorico(*dbLavoro_, *storico_, TabStoInt, c1, c2, errore)) return true;
    erroreDb(this, errore);
    return false;
}

bool TIBLQueryForm::EliminaAspettoDaStorico(int c1, double c2)
{
    QString errore;
    if (EliminaStorico(*dbLavoro_, *storico_, TabStoAsp, c1, c2, errore)) return true;
    erroreDb(this, errore);
    return false;
}

void TIBLQueryForm::CreaTabStoInt()
{
    plat::Transaction* tr = dbLavoro_->defaultTransaction;
    // Joins a transaction already open on the default one, so the commit below also makes
    // permanent whatever was pending in it.
    tr->startIfNeeded();
    plat::Statement s(dbLavoro_, tr);
    s.setSql(QStringLiteral("CREATE TABLE ") + TabStoInt + QStringLiteral(" (\n") +
             QStringLiteral("Codice1 INTEGER Not Null,\nCodice2 Float Not Null,\nNumero INTEGER Not Null,\n"
                            "Nome VarChar(27),\nMostra INTEGER,\nCondizione VarChar(255),\n") +
             QStringLiteral("CONSTRAINT \"") + TabStoInt + QStringLiteral("_CHIAVEPRIMARIA\" PRIMARY KEY (Codice1,Codice2,Numero))"));
    s.execute();
    tr->commit();
}

void TIBLQueryForm::CreaTabStoAsp()
{
    // A private connection with the working archive's name and parameters.
    plat::Database db;
    db.databaseName = dbLavoro_->databaseName;
    db.params = dbLavoro_->params;
    db.sqlDialect = dbLavoro_->sqlDialect;
    db.connect();
    plat::Transaction tr(&db);
    try {
        tr.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("CREATE TABLE ") + TabStoAsp + QStringLiteral(" (\n") +
                 QStringLiteral("Codice1 INTEGER Not Null,\nCodice2 Float Not Null,\nNCampo INTEGER Not Null,\n"
                                "NomeCampo VarChar(27),\nDim INTEGER,\nVis INTEGER,\nPos INTEGER,\nRaggruppa INTEGER,\n") +
                 QStringLiteral("CONSTRAINT \"") + TabStoAsp +
                 QStringLiteral("_CHIAVEPRIMARIA\" PRIMARY KEY (Codice1,Codice2,NCampo))"));
        s.execute();
        s.close();
        tr.commit();
    } catch (...) {
        // The transaction is ended before its connection is closed, then the exception goes on to
        // the caller.
        tr.forceEnd();
        db.disconnect();
        throw;
    }
    db.disconnect();
}

} // namespace warf
