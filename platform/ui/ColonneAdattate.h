#pragma once
// A plain list view (no stored layout) whose columns follow its rows: at
// each reset of the model (a list opened or reopened) every column takes the
// width of its heading and values. For the small lists beside a window's
// fields; grids that keep the user's column widths do not use it.
#include <QAbstractItemModel>
#include <QTableView>

namespace plat {

inline void ColonneAdattateAlleRighe(QTableView* vista)
{
    if (!vista || !vista->model()) return;
    QObject::connect(vista->model(), &QAbstractItemModel::modelReset, vista, [vista] { vista->resizeColumnsToContents(); });
}

} // namespace plat
