// The advanced print of an answer, read through the engine's pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/report/ReportDialogs.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Form.h"
#include "query/print/StampaLST.h"

using namespace warf;
namespace rp = plat::report;
using plat::FieldType;

namespace {

// An answer with known sums: each row carries QTA 1000, so the total is the number of rows times
// 1000. `totali` decides whether QTA is totalled at all.
struct Risposta {
    plat::MemTable dati;
    std::vector<TColonnaStampa> colonne;
    Risposta(int righe, bool totali)
    {
        dati.addField(QStringLiteral("CODICE"), FieldType::Text, 10);
        dati.addField(QStringLiteral("QTA"), FieldType::Integer);
        dati.open();
        for (int i = 1; i <= righe; ++i) {
            dati.append();
            // The number is padded to three digits, ART001 to ART080, so each row has its own code
            // to count on the pages.
            dati.fieldByName(QStringLiteral("CODICE")).setValue(QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')));
            dati.fieldByName(QStringLiteral("QTA")).setValue(1000);
            dati.post();
        }
        TColonnaStampa a, b;
        a.Nome = QStringLiteral("CODICE"); a.Tipo = FieldType::Text; a.Larghezza = 10;
        b.Nome = QStringLiteral("QTA"); b.Tipo = FieldType::Integer; b.Larghezza = 8; b.Totali = totali;
        colonne = {a, b};
    }
};

// Prints and answers the options dialog and the preview; the pages' texts.
std::vector<QStringList> stampa(Risposta& r, const QString& cartella, std::vector<int>* risposte = nullptr)
{
    TStatoStampa stato;
    stato.TitoloStampa = QStringLiteral("Ditta: Prova Tabella: ANAMAG");
    stato.NoteStampa = QStringLiteral("Note di prova");
    TOpzioniProgetto o;
    const QString progetto = cartella + QStringLiteral("/Report/ZynTemp.lst");
    CreaFileLSTAvanzato(progetto, r.colonne, o);
    std::vector<QStringList> pagine;
    // Collects the texts of all pages when a job finishes. The lambda holds references to locals
    // of this function, so it has to be taken away before returning.
    rp::ReportJob::setFinishedObserver([&](const rp::ReportJob& job) {
        for (int p = 0; p < job.document().pageCount(); ++p) pagine.push_back(job.document().pageTexts(p));
        if (risposte) *risposte = job.answers();
    });
    // The driver answers the forms the print opens: OK lets the options dialog go on to print, and
    // Cancel closes any other form, the preview among them.
    plat::ModalDriver driver([](plat::Form& f) {
        if (dynamic_cast<rp::PrintOptionsForm*>(&f)) f.setModalResult(plat::mrOk);
        else f.setModalResult(plat::mrCancel);
    });
    TStampaLSTAvanzata s(nullptr, r.dati, r.colonne, stato, false, cartella);
    EXPECT_TRUE(s.StampaReportLstAvanzato(rp::DestPreview, progetto));
    rp::ReportJob::setFinishedObserver(nullptr);
    // The print must leave this flag down whatever the caller does next.
    EXPECT_FALSE(stato.ProgettoPronto);
    return pagine;
}

} // namespace

TEST(StampaLST, EveryRowThenTheTotalsRowAcrossPages)
{
    plat::setLibraryFormats();
    QTemporaryDir dir;
    Risposta r(80, true);
    std::vector<int> risposte;
    const auto pagine = stampa(r, dir.path(), &risposte);
    ASSERT_GE(pagine.size(), 2u);
    // AnswerRepeat is the engine's answer when a row has to be sent again on a new page. Together
    // with the count of one for each code below, this shows that the row at the page break is
    // neither lost nor printed twice.
    EXPECT_NE(std::find(risposte.begin(), risposte.end(), rp::AnswerRepeat), risposte.end());
    QStringList tutte;
    for (const auto& p : pagine) tutte += p;
    for (int i = 1; i <= 80; ++i) EXPECT_EQ(tutte.count(QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Ditta: Prova Tabella: ANAMAG")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Note di prova")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("CODICE")));   // titles repeated on page 2
    // 80 rows of 1000. No grouping code is set on QTA, so the sum has no thousands separator.
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("80000")));  // the totals row
}

TEST(StampaLST, WithoutTotalsNoTotalsRow)
{
    plat::setLibraryFormats();
    QTemporaryDir dir;
    Risposta r(3, false);
    const auto pagine = stampa(r, dir.path());
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("ART003")));
    // 3 times 1000 is the text a totals row would have added.
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("3000")));
    // The list is matched by whole texts, so this counts the cells of the three detail rows.
    EXPECT_EQ(pagine[0].count(QStringLiteral("1000")), 3);
}
