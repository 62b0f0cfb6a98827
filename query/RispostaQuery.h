#pragma once
// The answer of the query tool: a query on the company archive whose
// statement is kept as lines (later steps add and remove lines, such as an
// ORDER BY), read lazily as a grid scrolls. After running sums or whole
// parts have been computed it presents the rows of its in-memory work
// table instead (the answer's columns, then the computed ones), keeping the
// statement it came from.
#include "platform/db/Query.h"

#include <QStringList>

namespace warf {

class TRispostaQuery : public plat::Query {
    Q_OBJECT
public:
    explicit TRispostaQuery(QObject* parent = nullptr);

    // The statement as lines; setting them closes the answer and leaves the
    // work table behind.
    QStringList RigheSql() const;
    void ImpostaRigheSql(const QStringList& righe);
    void AggiungiRigaSql(const QString& riga);
    void PulisciSql();

    // Presents the given columns and rows (reopens the answer on them).
    void PresentaTabellaLavoro(const std::vector<plat::FieldDef>& defs, std::vector<Row> righe);
    bool MostraTabellaLavoro() const { return lavoro_; }
    // Back to the statement (closed).
    void LasciaTabellaLavoro();

protected:
    void openData(std::vector<plat::FieldDef>& defs) override;
    void closeData() override;
    int fetchRows(int n, std::deque<Row>& into, bool* exhausted) override;

private:
    bool lavoro_ = false;
    std::vector<plat::FieldDef> defsLavoro_;
    std::vector<Row> righeLavoro_;
    size_t lette_ = 0;
};

} // namespace warf
