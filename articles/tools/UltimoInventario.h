#pragma once
// The day of an article's last inventory: the newest count of the inventory
// log (any warehouse) and, when the company counts them, the newest stock
// adjustment movement of the current warehouse, from the start date when
// the company counts only from one. The settings are read and the statement
// prepared once, at creation; each call binds the article.
#include <QDate>
#include <QObject>
#include <memory>

#include "platform/db/Query.h"

namespace warf {

class TDataModuleBase;

class TUltimoInventario : public QObject {
    Q_OBJECT
public:
    TUltimoInventario(TDataModuleBase** slotModulo, QObject* owner = nullptr);
    ~TUltimoInventario() override;

    // A null date when there is none (or the code is empty).
    QDate DataUltimoInventario(const QString& codice, const QString& estensione);

    // What the settings made of the statement (read by the tests).
    bool ConMovimentiRettifica = false;
    QDate DataIniziale;   // null: every date counts
    QString Sql() const;

private:
    TDataModuleBase** slot_;
    plat::Transaction tr_;
    std::unique_ptr<plat::Query> q_;
};

} // namespace warf
