#pragma once
// The last day an article was moved with one of the causals the company
// counts as sales (TABX "UltimaVendita_Causali"), and the threshold date
// "UltimaVendita_MesiSoglia" months back from today. The statement is
// prepared once and re-run with the article as parameters; the causals are
// bound too.
#include <QDate>
#include <QObject>
#include <QStringList>
#include <memory>

#include "platform/db/Query.h"

namespace warf {

class TDataModuleBase;

class TUltimaVendita : public QObject {
    Q_OBJECT
public:
    TUltimaVendita(TDataModuleBase** slotModulo, QObject* owner = nullptr);
    ~TUltimaVendita() override;

    // Null when the parameter is empty, not a whole number or not above 0.
    QDate DataSoglia;
    QStringList Causali;
    int MagazzinoCorrente = 0;

    // The last sale's date; a null date when there is none, when no
    // warehouse is set or no causal is listed (then no statement runs).
    QDate DataUltimaVendita(const QString& codice, const QString& estensione);

    // Threshold arithmetic: `oggi` less `mesi` calendar months, the day
    // clamped to the month; null for `mesi` not above 0.
    static QDate Soglia(const QDate& oggi, int mesi);
    // "A;B, C" → {"A","B","C"}.
    static QStringList ElencoCausali(const QString& testo);

    // Statements run so far (for the tests: none without causals).
    int Esecuzioni = 0;

private:
    TDataModuleBase** slot_;
    plat::Transaction tr_;
    std::unique_ptr<plat::Query> q_;
};

} // namespace warf
