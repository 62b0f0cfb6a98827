// The receipt search page: each criterion's summary and bound value on the
// receipt headers and rows, no typed text in the statement; on an archive,
// the receipts each criterion finds, Enter running the selection, and a
// stored receipt outside the criteria clearing them (the name kept).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/list/FrameCorrispRicerche.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/ui/grid/ZynGrid.h"

using namespace warf;

namespace {

TEST(CriteriCorrisp, EachCriterionGivesItsSummaryAndBindsItsValue)
{
    // The page is built with no context and no Inizializza, since it is asked for nothing but its
    // table names; the composing itself needs no archive.
    TFrameCorrispRicerche pagina;
    struct Caso {
        TCriteriDocumento criteri;
        QString riepilogo;
        int condizioni;    // lines added
        QVariant valore;   // the first bound value (none: no condition)
    };
    // Starts from default criteria and sets only the fields a case names, so the summary and the
    // count of conditions come from those alone.
    auto c = [](auto imposta) {
        TCriteriDocumento x;
        imposta(x);
        return x;
    };
    // Text that is no date ("32/03/2025") or no number ("12a") adds neither condition nor summary.
    // A number alone is sought anywhere in the document number, and becomes the lower bound once
    // NumeroFine is set. In "o'b" the letters go upper case and the apostrophe is bound as an
    // acute accent (U+00B4), while the summary still shows a plain apostrophe.
    const Caso casi[] = {
        {c([](auto& x) { x.DataDocFine = "31/03/2025"; }), "DATADOCUMENTO<=31/03/2025;", 1, QDate(2025, 3, 31)},
        {c([](auto& x) { x.DataDoc = "01/03/2025", x.DataDocFine = "31/03/2025"; }),
         "DATADOCUMENTO>=01/03/2025;DATADOCUMENTO<=31/03/2025;", 2, QDate(2025, 3, 1)},
        {c([](auto& x) { x.DataDoc = "32/03/2025"; }), "", 0, QVariant()},
        {c([](auto& x) { x.Numero = "7"; }), "UPPER(NDOCUMENTO) LIKE %7%;", 1, QString("%7%")},
        {c([](auto& x) { x.Numero = "7", x.NumeroFine = "9"; }), "UPPER(NDOCUMENTO) >= 7;UPPER(NDOCUMENTO) <= 9;", 2,
         QString("7")},
        {c([](auto& x) { x.ID = "12a"; }), "", 0, QVariant()},
        {c([](auto& x) { x.ID = "12"; }), "ID=12;", 1, qlonglong(12)},
        {c([](auto& x) { x.CodiceCliente = "o'b"; }), "UPPER(CODICECLIENTE) LIKE %O'B%;", 1, QString("%O\u00B4B%")},
        {c([](auto& x) { x.TestoContenuto = "vite"; }), "Testo contiene \"vite\";", 1, QString("vite")},
        {TCriteriDocumento(), "", 0, QVariant()},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.riepilogo.toStdString());
        QStringList sql;
        ParametriSql parametri;
        EXPECT_EQ(ComponiCriteriDocumento(k.criteri, pagina.Tabelle(), sql, parametri), k.riepilogo);
        EXPECT_EQ(sql.size(), k.condizioni);
        // A null expected value stands for no parameter at all, so this stops the test before
        // front() could be called on an empty list.
        ASSERT_EQ(parametri.empty(), k.valore.isNull());
        if (!parametri.empty()) EXPECT_EQ(parametri.front().second, k.valore);
        // A quote in a condition would mean a text literal written into the statement instead of a
        // bound value.
        for (const QString& riga : sql) EXPECT_FALSE(riga.contains("'")) << riga.toStdString();
    }
    // The rows' text looks in the receipt's own rows, serial included.
    QStringList sql;
    ParametriSql parametri;
    ComponiCriteriDocumento(c([](auto& x) { x.TestoContenuto = "vite"; }), pagina.Tabelle(), sql, parametri);
    // Joined first, so the checks do not depend on how the condition is split into lines.
    const QString testo = sql.join(" ");
    EXPECT_TRUE(testo.contains("RCORRISP.CODICEDOCUMENTO = CORRISP.ID")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("RCORRISP.SERIALE CONTAINING")) << testo.toStdString();
}

class RicercheCorrispTest : public testing_support::ArchivioCorrisp {
protected:
    // The numbers of the listed receipts, in the list's order.
    QStringList numeri(TCorrispForm& f)
    {
        QStringList n;
        // Walks the list from its first record and leaves it past the last one, so the current
        // receipt is lost.
        f.QueryLista.first();
        for (; !f.QueryLista.eof(); f.QueryLista.next())
            n << f.QueryLista.fieldByName(QStringLiteral("NDOCUMENTO")).asString().trimmed();
        // Text order, not numeric: "17" comes before "7" and "7" before "70", and the expected
        // lists are written that way.
        n.sort();
        return n;
    }
};

TEST_F(RicercheCorrispTest, EachCriterionFindsItsReceiptsOnTheList)
{
    // Chosen to tell a contained number from a range compared as text: "7" is contained in 7, 17
    // and 70, while from "7" to "9" come 7, 70, 8 and 85, with 17 and 10 left out because they
    // begin with "1".
    for (const char* n : {"7", "17", "70", "8", "85", "10"})
        corrisp(QStringLiteral("CO1"), QString::fromLatin1(n), QDate(2025, 4, 1), QStringLiteral("1000"));
    // The customer code is stored with the acute accent, the form in which a typed apostrophe is
    // bound; with a plain one the search for o'b would not find it.
    const qint64 ob = corrisp(QStringLiteral("CO1"), QStringLiteral("0030"), QDate(2025, 4, 2), QStringLiteral("O\u00B4B1"));
    const qint64 vite = corrisp(QStringLiteral("CO1"), QStringLiteral("0031"), QDate(2025, 4, 3), QString());
    // Only the serial holds the searched text, not the description, so finding 0031 shows that
    // serials are searched too.
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, SERIALE) VALUES (%1, 1, 'Bullone', "
                       "'SN-VITE-9')")
            .arg(vite));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Dado')").arg(ob));

    TCorrispForm& f = finestra();
    TFrameCorrispRicerche& r = *f.FrameCorrispRicerche1;
    f.MostraPagina(f.PaginaRicerche);
    struct Caso {
        const char* nome;
        QLineEdit* edit;
        QString testo;
        QLineEdit* edit2;
        QString testo2;
        QStringList trovati;
        QString selezione;
    };
    // The receipts added above are dated April, so both date cases leave them out; 0020 meets the
    // end date but not the range, being earlier than 1 February.
    const Caso casi[] = {
        {"end date", r.EditDataDocFine, "31/03/2025", nullptr, "", {"0014", "0020"}, "DATADOCUMENTO<=31/03/2025;"},
        {"date range", r.EditDataDoc, "01/02/2025", r.EditDataDocFine, "31/03/2025", {"0014"},
         "DATADOCUMENTO>=01/02/2025;DATADOCUMENTO<=31/03/2025;"},
        {"number alone", r.EditNumero, "7", nullptr, "", {"17", "7", "70"}, "UPPER(NDOCUMENTO) LIKE %7%;"},
        {"number range", r.EditNumero, "7", r.EditNumeroFine, "9", {"7", "70", "8", "85"},
         "UPPER(NDOCUMENTO) >= 7;UPPER(NDOCUMENTO) <= 9;"},
        {"ID with letters", r.EditID, "12a", nullptr, "", {}, ""},
        {"customer code with a quote", r.EditCodiceCliente, "o'b", nullptr, "", {"0030"}, "UPPER(CODICECLIENTE) LIKE %O'B%;"},
        {"text in a row's serial", r.EditTestoContenuto, "vite", nullptr, "", {"0031"}, "Testo contiene \"vite\";"},
    };
    // Taken before any criterion is set: the eight receipts added here and the archive's 0014 and
    // 0020.
    const QStringList tutti = numeri(f);
    ASSERT_EQ(tutti.size(), 10);
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Without this the fields filled by the previous case would narrow the next one.
        r.AnnullaCriteriDiRicerca();
        k.edit->setText(k.testo);
        if (k.edit2) k.edit2->setText(k.testo2);
        // Enter in the criterion runs the selection.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the list can be read at once.
        QApplication::sendEvent(k.edit, &invio);
        EXPECT_EQ(f.EditSelezione->text(), k.selezione);
        // An empty expected list means that the criterion was ignored and the whole list stays,
        // not that nothing is found.
        EXPECT_EQ(numeri(f), k.trovati.isEmpty() ? tutti : k.trovati);
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(RicercheCorrispTest, AStoredReceiptOutsideTheCriteriaClearsThemButTheNameAndTheListStandsOnIt)
{
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    TCorrispForm& f = finestra();
    f.show();
    TFrameCorrispRicerche& r = *f.FrameCorrispRicerche1;
    f.MostraPagina(f.PaginaRicerche);
    // All three criteria match receipt 0014 at first. The name "s" goes on matching after the
    // change of customer below, so it can stay without hiding the receipt.
    r.EditCodiceCliente->setText("1000");
    r.EditDataDocFine->setText("31/12/2025");
    r.MemoRagSoc->setPlainText("s");
    r.ButtonAttivaSel->click();
    r.ButtonRitorna->click();
    ASSERT_TRUE(f.Posiziona(id));
    // Inside the criteria: nothing happens.
    EXPECT_TRUE(r.PresenzaInGriglia(QString::number(id)));
    EXPECT_EQ(r.EditCodiceCliente->text(), "1000");

    // The receipt goes to another customer: the code criterion would hide it.
    f.FrameCorrispEdit1_1->ButtonEdit->click();
    f.FrameCorrispEdit2_1->EditCodiceCliente->setText("1700");
    // Setting the text from code does not leave the field, so the exit handler is called by hand;
    // the document type is checked after it.
    f.FrameCorrispEdit2_1->EditCodiceClienteExit();
    EXPECT_EQ(f.FrameCorrispEdit2_1->TipoSelezionato(), "COV") << messaggi.texts().join(" | ").toStdString();
    // Drops what the change of customer may have reported, so that the comparison after saving
    // sees only the messages of the save.
    messaggi.clear();
    f.FrameCorrispEdit2_1->ButtonMemorizza->click();
    EXPECT_EQ(colonna(id, "CODICECLIENTE"), "1700");
    EXPECT_EQ(messaggi.texts(), QStringList{"ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 DOCUMENTO CORRENTE"})
        << messaggi.texts().join(" | ").toStdString();
    for (QLineEdit* e : {r.EditDataDoc, r.EditDataDocFine, r.EditNumero, r.EditNumeroFine, r.EditID, r.EditCodiceCliente,
                         r.EditTestoContenuto})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(r.MemoRagSoc->toPlainText(), "s") << "the name stays";
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    // The summary now holds the name criterion alone, in upper case, so the list was selected
    // again without the code and the date.
    EXPECT_EQ(f.EditSelezione->text(), "UPPER(RAGSOC) LIKE %S%;");
}

} // namespace
