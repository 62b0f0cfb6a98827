// The totals under the rows, laid out beside the row editor's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "documents/core/rows/CampiRiga.h"

using namespace warf;

// A total that becomes "(Memorizza)" while the rows are typed, or grows
// to a few thousands, moves nothing beside the totals.
TEST(TotaliRiga, TheControlsBesideTheTotalsStayPutWhileTheTextsChange)
{
    QWidget frame;
    auto* riga = new QHBoxLayout(&frame);
    auto* pulsante = new QPushButton(QStringLiteral("Codice Articolo"), &frame);
    riga->addWidget(pulsante, 1);
    TTotaliRiga totali;
    riga->addLayout(CreaTotaliRiga(frame, TNomiTitoli::Static, totali));
    for (QLabel* v : totali.Valore) v->setText(QStringLiteral("120,00"));
    frame.resize(600, 200);
    frame.show();
    QApplication::processEvents();
    const QRect prima = pulsante->geometry();
    for (const char* testo : {"(Memorizza)", "1.234.567,89", "0"}) {
        for (QLabel* v : totali.Valore) v->setText(QString::fromUtf8(testo));
        QApplication::processEvents();
        EXPECT_EQ(pulsante->geometry(), prima) << testo;
    }
}
