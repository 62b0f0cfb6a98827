// A view walking down a large answer: the model asks the dataset for more
// rows each time it asks again, so that the last row is reached in a few
// fetches, and starts again from its batch when the dataset is reopened.
#include <gtest/gtest.h>

#include <QTableView>

#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "testing/core/TempArchive.h"

using namespace plat;

TEST(DatasetModelFetch, AWalkToTheLastRowTakesFewFetchesAndAReopeningStartsSmall)
{
    testing_support::TempArchive arch;
    arch.exec(QStringLiteral("CREATE TABLE RIGHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
    arch.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 30000) DO BEGIN "
                             "INSERT INTO RIGHE VALUES (:I, 'R' || :I); I = I + 1; END END"));
    Query q(&arch.db(), &arch.tr());
    q.setSql(QStringLiteral("SELECT ID, NOME FROM RIGHE ORDER BY ID"));
    DatasetModel model(&q);
    model.setFetchBatch(100);
    QTableView view;
    view.resize(400, 300);
    bindTableView(&view, &model);
    view.show();

    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        q.open();
        const int aperte = model.rowCount();
        ASSERT_TRUE(model.canFetchMore(QModelIndex()));
        model.fetchMore(QModelIndex());
        // The first request asks for the batch alone.
        EXPECT_EQ(model.rowCount(), aperte + 100);
        int richieste = 1;
        while (model.canFetchMore(QModelIndex())) {
            const int prima = model.rowCount();
            model.fetchMore(QModelIndex());
            EXPECT_GT(model.rowCount(), prima);
            ++richieste;
        }
        // 100, 200, ... 6,400 rows, then 6,400 a time: 30,000 rows in a
        // dozen requests (300 at the batch alone).
        EXPECT_LE(richieste, 12);
        ASSERT_EQ(model.rowCount(), 30000);
        EXPECT_EQ(model.data(model.index(29999, 0)).toString(), QStringLiteral("30000"));
        EXPECT_EQ(model.data(model.index(12345, 1)).toString(), QStringLiteral("R12346"));
        view.scrollToBottom();
        q.close();
    }
}
