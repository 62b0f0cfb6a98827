// The invoice search page: the summary and the bound conditions of each
// criterion, the rows' text found through their own link, the name
// emptied by the cancel, and a stored invoice outside the criteria making
// them go.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "documents/invoices/search/FrameFattureRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

namespace {

TEST(CriteriFatture, EachCriterionGivesItsSummaryAndBindsItsValue)
{
    TFrameFattureRicerche pagina;
    // One case: the criteria, the summary expected and the first value bound. An invalid QVariant
    // means that the criteria must give no condition at all.
    struct Caso {
        TCriteriDocumento criteri;
        QString riepilogo;
        QVariant valore;   // the first bound value (none: no condition)
    };
    // Applies the change to empty criteria, so a case names only the fields it is about.
    auto c = [](auto imposta) {
        TCriteriDocumento x;
        imposta(x);
        return x;
    };
    // A number alone is searched as a part, %12%, while a number with an end gives a range from
    // 0100 to 0199. "7a" is no id and 31/02/2024 is no day, so both are dropped without a trace in
    // the summary. The apostrophe of "d'amico" stays in the summary, but the bound value has the
    // accent that the stores write in its place.
    const Caso casi[] = {
        {c([](auto& x) { x.DataDocFine = "30/09/2024"; }), "DATADOCUMENTO<=30/09/2024;", QDate(2024, 9, 30)},
        {c([](auto& x) { x.Numero = "0100", x.NumeroFine = "0199"; }),
         "UPPER(NDOCUMENTO) >= 0100;UPPER(NDOCUMENTO) <= 0199;", QString("0100")},
        {c([](auto& x) { x.Numero = "12"; }), "UPPER(NDOCUMENTO) LIKE %12%;", QString("%12%")},
        {c([](auto& x) { x.ID = "7a"; }), "", QVariant()},
        {c([](auto& x) { x.DataDoc = "31/02/2024"; }), "", QVariant()},
        {c([](auto& x) { x.RagSoc = "d'amico"; }), "UPPER(RAGSOC) LIKE %D'AMICO%;", QString("%D\u00B4AMICO%")},
        {c([](auto& x) { x.TestoContenuto = "lotto-3"; }), "Testo contiene \"lotto-3\";", QString("lotto-3")},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.riepilogo.toStdString());
        QStringList sql;
        ParametriSql parametri;
        EXPECT_EQ(ComponiCriteriDocumento(k.criteri, pagina.Tabelle(), sql, parametri), k.riepilogo);
        ASSERT_EQ(parametri.empty(), k.valore.isNull());
        // front() may be read only when something was bound, which the line above has matched with
        // the case.
        if (!parametri.empty()) EXPECT_EQ(parametri.front().second, k.valore);
        // No typed value reaches the text.
        for (const QString& riga : sql) EXPECT_FALSE(riga.contains("'")) << riga.toStdString();
    }
    // The rows of an invoice name it in CODICEFATTURA, in either mode.
    for (bool acquisto : {false, true}) {
        // Tabelle() reads the mode at each call, so one page serves both rounds.
        pagina.Acquisto = acquisto;
        QStringList sql;
        ParametriSql parametri;
        ComponiCriteriDocumento(c([](auto& x) { x.TestoContenuto = "x"; }), pagina.Tabelle(), sql, parametri);
        const QString righe = acquisto ? "RIGHEFATTURECAR" : "RIGHE";
        const QString testata = acquisto ? "FATTURECAR" : "FATTURE";
        EXPECT_TRUE(sql.join(" ").contains(righe + ".CODICEFATTURA = " + testata + ".ID")) << sql.join(" ").toStdString();
    }
}

class RicercheFattureTest : public testing_support::FinestraFattureProva {};

TEST_F(RicercheFattureTest, TheRowsTextFindsAnInvoiceByASerialAndTheCancelEmptiesEveryCriterion)
{
    const qint64 cercata = testataFattura(false, "0001");
    const qint64 altra = testataFattura(false, "0002");
    // The two invoices have identical rows, so only the serial given to the first one below can
    // tell them apart.
    rigaFattura(false, cercata, 1, "ART1", "Articolo uno", 1, 10);
    rigaFattura(false, altra, 1, "ART1", "Articolo uno", 1, 10);
    sql(QStringLiteral("UPDATE RIGHE SET SERIALE = 'LOTTO-3' WHERE CODICEFATTURA = %1").arg(cercata));
    TFattureForm& f = finestra();
    TFrameFattureRicerche& r = *f.FrameFattureRicerche1;
    f.FrameFattureEdit1_1ButtonRicercheClick();
    EXPECT_TRUE(r.ButtonAttivaSel->isEnabled());
    // Typed in small letters while the stored serial is in capitals: the search has to ignore the
    // case.
    r.EditTestoContenuto->setText("lotto-3");
    r.MemoRagSoc->setPlainText("rossi");
    r.ButtonAttivaSel->click();
    EXPECT_EQ(f.EditSelezione->text(), "UPPER(RAGSOC) LIKE %ROSSI%;Testo contiene \"lotto-3\";");
    EXPECT_EQ(f.QueryLista.recordCount(), 1);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(cercata));

    // One click has to empty both criteria and run the list again, which brings back both
    // invoices.
    r.ButtonAnnullaSel->click();
    EXPECT_TRUE(r.EditTestoContenuto->text().isEmpty());
    EXPECT_TRUE(r.MemoRagSoc->toPlainText().isEmpty()) << "the name goes too";
    EXPECT_EQ(f.QueryLista.recordCount(), 2);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(RicercheFattureTest, AStoredInvoiceOutsideTheCriteriaClearsThemOneInsideKeepsThem)
{
    const qint64 dentro = testataFattura(false, "0005", QDate(2024, 9, 1));
    const qint64 fuori = testataFattura(false, "0006", QDate(2024, 10, 1));
    TFattureForm& f = finestra();
    TFrameFattureRicerche& r = *f.FrameFattureRicerche1;
    // Only typed, without pressing the search button: the check takes the criteria from the boxes.
    r.EditDataDocFine->setText("30/09/2024");
    // The first of September is within the end date, so the criterion stays and nothing is said.
    EXPECT_TRUE(r.PresenzaInGriglia(QString::number(dentro)));
    EXPECT_EQ(r.EditDataDocFine->text(), "30/09/2024");
    EXPECT_TRUE(messaggi.texts().isEmpty());
    // The first of October is one day past the end. The answer is false, and the criterion is
    // emptied with a message, so that the current document can be seen.
    EXPECT_FALSE(r.PresenzaInGriglia(QString::number(fuori)));
    EXPECT_TRUE(r.EditDataDocFine->text().isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{"ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 DOCUMENTO CORRENTE"});
}

} // namespace
