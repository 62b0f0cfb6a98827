// Column layouts of plain data grids (a QTableView over a DatasetModel) in
// STOASP1: the history grid of the article window and the row grids of the
// document windows.
#include <QHeaderView>
#include <QTableView>

#include "framework/ui/grid/AspettoLetto.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

namespace {

plat::DatasetModel* modelloDi(QTableView* grid) { return grid ? qobject_cast<plat::DatasetModel*>(grid->model()) : nullptr; }

QString chiave(int progetto, int situazione, int utente)
{
    return QStringLiteral("CODICEPROGETTO=") + QString::number(progetto) + QStringLiteral(" AND CODICESITUAZIONE=") +
           QString::number(situazione) + QStringLiteral(" AND CODICEUTENTE=") + QString::number(utente);
}

int larghezza(QTableView* g, int c)
{
    return g->isColumnHidden(c) ? g->horizontalHeader()->defaultSectionSize() : g->columnWidth(c);
}

// Stores the columns when they differ from the stored rows; a one-column
// sort (field, code) read before is kept on its column.
void salva(QTableView* grid, plat::Database& db, int situazione, int utente, int progetto, bool conOrdinamento)
{
    plat::DatasetModel* m = modelloDi(grid);
    if (!m || !m->dataset() || !m->dataset()->active() || !db.connected()) return;
    const QString k = chiave(progetto, situazione, utente);
    QHeaderView* h = grid->horizontalHeader();
    const int n = m->columnCount();
    // The stored layout as the program last read it while nobody has
    // stored it since (one aggregate over the rows, in the attachment's
    // shared read transaction, stands for reading them again; a layout
    // another window or program stored meanwhile is read anew); a
    // transaction of its own writes, and only when the columns changed.
    const std::shared_ptr<const std::vector<TRigaAspettoGriglia>> lette =
        RigheAspettoVerificate(db, QStringLiteral("STOASP1"), k);
    const std::vector<TRigaAspettoGriglia>& righe = *lette;
    QString campoOrd;
    QVariant codiceOrd;
    if (conOrdinamento) {
        for (const TRigaAspettoGriglia& r : righe)
            if (!r.ordinamento.isNull()) {
                if (r.ordinamento.toInt() != 0) {
                    campoOrd = r.nome.toUpper();
                    codiceOrd = r.ordinamento;
                }
                break;
            }
    }
    bool cambiato = int(righe.size()) != n;
    for (int i = 0; !cambiato && i < n; ++i) {
        const int c = h->logicalIndex(i);
        plat::Field* f = m->fieldAt(c);
        const TRigaAspettoGriglia& r = righe[size_t(i)];
        if (!f || r.nome != f->fieldName().toUpper().left(25) || r.posizione != i || r.larghezza != larghezza(grid, c))
            cambiato = true;
    }
    if (!cambiato && !campoOrd.isEmpty())
        for (const TRigaAspettoGriglia& r : righe)
            if (r.nome.toUpper() == campoOrd && r.ordinamento != codiceOrd) cambiato = true;
    if (!cambiato) return;
    DimenticaAspettoLetto(db, QStringLiteral("STOASP1"), k);
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement del(&db, &tr);
        del.setSql(QStringLiteral("DELETE FROM STOASP1 WHERE ") + k);
        del.execQuery();
        plat::Statement ins(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, "
                                  "LARGHEZZA, POSIZIONE, NOMECOLONNA, ORDINAMENTO, VISIBILE, COLORECOLONNA, ORIGINE) "
                                  "VALUES (:P, :S, :U, :NOMECAMPO, :LARGHEZZA, :POSIZIONE, :NOMECOLONNA, :ORDINAMENTO, "
                                  ":VISIBILE, :COLORECOLONNA, :ORIGINE)"));
        ins.prepare();
        for (int i = 0; i < n; ++i) {
            const int c = h->logicalIndex(i);
            plat::Field* f = m->fieldAt(c);
            if (!f) continue;
            const QString nome = f->fieldName().toUpper();
            ins.setParam(QStringLiteral("P"), progetto);
            ins.setParam(QStringLiteral("S"), situazione);
            ins.setParam(QStringLiteral("U"), utente);
            // Cut to the sizes the table declares, so that a long title
            // never makes the store fail.
            ins.setParam(QStringLiteral("NOMECAMPO"), nome.left(25));
            ins.setParam(QStringLiteral("LARGHEZZA"), double(larghezza(grid, c)));
            ins.setParam(QStringLiteral("POSIZIONE"), i);
            ins.setParam(QStringLiteral("NOMECOLONNA"), m->headerData(c, Qt::Horizontal).toString().left(25));
            ins.setParam(QStringLiteral("ORDINAMENTO"), !campoOrd.isEmpty() && nome == campoOrd ? codiceOrd : QVariant());
            ins.setParam(QStringLiteral("VISIBILE"), grid->isColumnHidden(c) ? 0 : 1);
            ins.setParam(QStringLiteral("COLORECOLONNA"), qint64(clFinestra));
            ins.setParam(QStringLiteral("ORIGINE"), f->origin().toUpper().left(50));
            ins.execQuery();
        }
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

void carica(QTableView* grid, plat::Database& db, int situazione, int utente, int progetto)
{
    plat::DatasetModel* m = modelloDi(grid);
    if (!m || !m->dataset() || !db.connected()) return;
    // As the program last read it while nobody has stored it since (a
    // document's rows grid is laid out at every opening of its rows): one
    // aggregate over the rows stands for reading them again, and a layout
    // another window or program stored meanwhile is read anew.
    const std::shared_ptr<const std::vector<TRigaAspettoGriglia>> lette =
        RigheAspettoVerificate(db, QStringLiteral("STOASP1"), chiave(progetto, situazione, utente));
    const std::vector<TRigaAspettoGriglia>& righe = *lette;
    QHeaderView* h = grid->horizontalHeader();
    const int n = m->columnCount();
    // Each row is its own field's, as in the configurable grid: a row of a
    // field the grid no longer shows gives nothing to another column.
    std::vector<int> colonne(righe.size(), -1);
    std::vector<std::pair<int, int>> posizioni;
    for (size_t i = 0; i < righe.size(); ++i) {
        colonne[i] = ColonnaDiRigaAspetto(*m, righe[i].nome);
        if (colonne[i] >= 0) posizioni.emplace_back(righe[i].posizione, colonne[i]);
    }
    OrdinaColonneAspetto(*h, std::move(posizioni));
    for (size_t i = 0; i < righe.size(); ++i) {
        const TRigaAspettoGriglia& r = righe[i];
        const int c = colonne[i];
        plat::Field* f = c < 0 ? nullptr : m->fieldAt(c);
        if (!f) continue;
        f->displayLabel = r.titolo;
        grid->setColumnHidden(c, r.visibile == 0);
        if (r.visibile != 0) grid->setColumnWidth(c, r.larghezza);
    }
    if (n > 0) emit m->headerDataChanged(Qt::Horizontal, 0, n - 1);
}

} // namespace

void SalvaAspettoDBGrid(QTableView* grid, plat::Database& db, int situazione, int utente, int progetto)
{
    salva(grid, db, situazione, utente, progetto, false);
}

void CaricaAspettoDBGrid(QTableView* grid, plat::Database& db, int situazione, int utente, int progetto)
{
    carica(grid, db, situazione, utente, progetto);
}

void SalvaColonneGriglia(plat::Database& db, int utente, int progetto, int situazione, QTableView* grid)
{
    salva(grid, db, situazione, utente, progetto, true);
}

void CaricaColonneGriglia(plat::Database& db, int utente, int progetto, int situazione, QTableView* grid)
{
    carica(grid, db, situazione, utente, progetto);
}

void AzzeraColonneGriglia(plat::Database& db, int utente, int progetto, int situazione, QTableView* grid)
{
    plat::DatasetModel* m = modelloDi(grid);
    if (!m || !m->dataset() || !db.connected()) return;
    DimenticaAspettoLetto(db, QStringLiteral("STOASP1"), chiave(progetto, situazione, utente));
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("DELETE FROM STOASP1 WHERE ") + chiave(progetto, situazione, utente));
        st.execQuery();
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    plat::Dataset* ds = m->dataset();
    for (int i = 0; i < ds->fieldCount(); ++i) ds->field(i)->displayLabel.clear();
    m->setDataset(nullptr);
    m->setDataset(ds);
}

} // namespace warf
