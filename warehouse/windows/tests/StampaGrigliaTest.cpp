// The grid print of a register window as the user runs it: "Stampa" in the
// grid's popup, "Anteprima" in the print dialog, the report library Kwel.so
// loaded from the program folder, which runs the window's query over the
// list project and shows the pages; the pages are written to a PDF and read
// back with pdftotext.
#include <gtest/gtest.h>

#include <QFile>

#include "framework/print/grid/StZynGridForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "warehouse/windows/CausaliForm.h"
#include "testing/core/TestoPdf.h"
#include "warehouse/windows/tests/Supporto.h"

using namespace warf;

namespace {

TEST(StampaGriglia, PreviewOfTheStockCausalsHoldsEveryCodeAndDescription)
{
    prova::Installazione i;
    plat::ScriptedMessages msgs;
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('CA', 'Carico da fornitore')"));
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('GI', 'Giacenza iniziale')"));
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('SV', 'Scarico per vendita')"));
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('RE', 'Reso L''ORO & co.')"));
    QFile::remove(i.inst.programFolder() + QStringLiteral("Kwel.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KWEL_SO), i.inst.programFolder() + QStringLiteral("Kwel.so")));

    auto w = std::make_unique<TCauMag1Form>(i.modulo());
    w->show();
    prova::processaEventi();
    TZynGrid* g = w->GridCauMag();
    ASSERT_TRUE(g->SorgenteDati() && g->SorgenteDati()->active());

    const QString pdf = i.inst.companyFolder() + QStringLiteral("griglia.pdf");
    int pagine = 0;
    plat::report::ReportJob::setFinishedObserver([&](const plat::report::ReportJob& job) {
        pagine = job.document().pageCount();
        QString errore;
        EXPECT_TRUE(job.document().writePdf(pdf, &errore)) << errore.toStdString();
    });
    QStringList forme;
    plat::ModalDriver driver([&](plat::Form& f) {
        forme << f.metaObject()->className();
        if (auto* d = dynamic_cast<TStZynGridForm*>(&f)) {
            d->EditIntestazione1->setText(QStringLiteral("Causali in uso"));
            d->CheckNumeraPagine->setChecked(true);
            d->ButtonAnteprima->click();
            d->setModalResult(plat::mrCancel);
        } else {
            f.setModalResult(plat::mrCancel);
        }
    });
    g->StampaGriglia();
    plat::report::ReportJob::setFinishedObserver(nullptr);

    EXPECT_TRUE(forme.contains(QStringLiteral("plat::report::ReportPreviewForm"))) << forme.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pagine, 1);
    const QString testo = testing_support::TestoPdf(pdf);
    for (const QString& atteso :
         {QStringLiteral("Causali in uso"), QStringLiteral("Pag. 1 di 1"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("CA"), QStringLiteral("Carico da fornitore"),
          QStringLiteral("GI"), QStringLiteral("Giacenza iniziale"), QStringLiteral("SV"), QStringLiteral("Scarico per vendita"),
          QStringLiteral("RE"), QStringLiteral("Reso L'ORO & co.")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
    // The project is gone once the library returned.
    EXPECT_TRUE(QDir(i.inst.programFolder()).entryList({QStringLiteral("StZynGrid_*")}, QDir::Files).isEmpty());
}

} // namespace
