#pragma once
// Test support of the query window: a window on a table of the test
// archive, shown offscreen, with helpers to reach and write a definition row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/db/Table.h"
#include "query/IBLQuery.h"
#include "query/comandi/ComandiQuery.h"
#include "query/tests/Archivio.h"
#include "query/tests/Schermo.h"

namespace prova_query {

struct Finestra {
    plat::Table tabella;
    std::unique_ptr<warf::TIBLQueryForm> f;
    // `prima` sets what an opener sets before the window is shown.
    Finestra(Archivio& a, const QString& nome, int utente = 0,
             const std::function<void(warf::TIBLQueryForm&)>& prima = nullptr)
        : tabella(&a.archivio.db(), &a.archivio.tr())
    {
        tabella.setTableName(nome);
        tabella.open();
        f = std::make_unique<warf::TIBLQueryForm>(nullptr, tabella, QStringLiteral("/bin/"), QStringLiteral("/lavoro/"),
                                                  QStringLiteral("DITTA"), a.archivio.db(), utente);
        f->resize(900, 600);
        if (prima) prima(*f);
        f->show();
        eventi();
    }
    bool vai(const QString& nome)
    {
        for (f->TabIntTmp.first(); !f->TabIntTmp.eof(); f->TabIntTmp.next())
            if (f->TabIntTmp.fieldByName("Nome").asString() == nome) return true;
        ADD_FAILURE() << nome.toStdString();
        return false;
    }
    void scrivi(const QString& nome, const QString& c, int mostra = -1)
    {
        vai(nome);
        f->TabIntTmp.edit();
        f->TabIntTmp.fieldByName("Condizione").setValue(c);
        if (mostra >= 0) f->TabIntTmp.fieldByName("Mostra").setValue(mostra);
        f->TabIntTmp.post();
    }
    QString cond() { return f->TabIntTmp.fieldByName("Condizione").asString(); }
    int mostra() { return f->TabIntTmp.fieldByName("Mostra").asInteger(); }
    std::vector<warf::TRigaQuery> righe() { return warf::LeggiRighe(f->TabIntTmp); }
    // Rewrites the definition as a command would.
    void imposta(const std::vector<warf::TRigaQuery>& righe)
    {
        f->AggiornamentoInterno = true;
        warf::ScriviRighe(f->TabIntTmp, righe);
        f->AggiornamentoInterno = false;
    }
};

} // namespace prova_query
