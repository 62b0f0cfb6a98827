// The invoice rows editor on a real archive: the store of the rows (values
// as written, a failed statement undoing everything, stamp duty), the
// amounts by the invoice's date, the totals under the rows, the rows shown
// VAT-inclusive, the exempt invoice without the exemption code, the
// description box and the VAT code services.
#include <gtest/gtest.h>

#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "documents/core/rows/ArticoloRiga.h"
#include "platform/ui/DBControls.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"

using namespace warf;

namespace {

// Decodes the literal as UTF-8, for expected texts holding accents such as "L´articolo d´oro".
QString q(const char* s) { return QString::fromUtf8(s); }

// Typed into the field, key by key.
void digita(QWidget* campo, const QString& testo)
{
    // Each character is sent as a press of its own, with key code 0 and just its text set.
    // sendEvent delivers it before the next one is built, so the box accepts or refuses the
    // characters one at a time, as it would with a person typing.
    for (const QChar c : testo) {
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &premuto);
    }
}

// Adds to the shared fixture two readers that look past the frame: one at the files a failed store
// leaves behind, one at the rows really stored in the archive.
class RigheFatture : public testing_support::RigheFattureProva {
protected:
    // A file that can't be opened and an empty file both give an empty text, so isEmpty() on the
    // result is how a test says that a statement left nothing. Folder and name are joined as they
    // are, so the folder has to end with its separator.
    QString leggi(const QString& file)
    {
        QFile f(inst.programFolder() + file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Counts in RIGHEFATTURECAR for a purchase and in RIGHE for a sale. The mode has to match the
    // one the invoice was made with, as the id alone doesn't tell the two tables apart.
    int righeMemorizzate(qint64 id, bool acquisto = false)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICEFATTURA = %2")
                       .arg(acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"))
                       .arg(id))
            .toInt();
    }
};

TEST_F(RigheFatture, TheRowsTableHasTheEditorsColumnsAndAThreeCharacterExtension)
{
    // The system table pads its names with blanks, hence the TRIM. The list is split before the
    // search so that whole names are compared: a plain text search for SCONTO would also succeed
    // on SCONTO2.
    for (const char* tabella : {"RIGHE", "RIGHEFATTURECAR"}) {
        const QString colonne = val(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM RDB$RELATION_FIELDS "
                                                   "WHERE RDB$RELATION_NAME = '%1'")
                                        .arg(QString::fromLatin1(tabella)));
        for (const char* c : {"NRIGA", "CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "DESCRIZIONE", "UDM",
                              "QUANTITA", "PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO", "CODIVA",
                              "PERCPROVVIGIONE", "AGENTE", "NOTE", "DADDT", "RIFMOVMAG", "RIFMOVORD", "SERIALE",
                              "UBICAZIONE", "DATASCADENZA", "DATACONSEGNA", "NUMERATA", "CONTO"})
            EXPECT_TRUE(colonne.split(QLatin1Char(',')).contains(QString::fromLatin1(c))) << tabella << " " << c;
    }
    // The length of a column isn't kept with the column but with the field definition it refers
    // to, so the query goes through RDB$FIELD_SOURCE.
    EXPECT_EQ(val("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                  "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'RIGHE' "
                  "AND R.RDB$FIELD_NAME = 'ESTENSIONECODICE'"),
              QStringLiteral("3"));
}

// The values as the store writes them, on both kinds.
TEST_F(RigheFatture, TheStoreWritesQuotesAsAccentsEmptyTextsAsNullAndTheSupplierCodeOnPurchasesOnly)
{
    // The same steps run for a sale and for a purchase, and the trace names the kind that failed.
    for (const bool acquisto : {false, true}) {
        SCOPED_TRACE(acquisto ? "acquisto" : "vendita");
        const qint64 id = testataFattura(acquisto);
        rigaFattura(acquisto, id, 1, QStringLiteral("ART1"), QStringLiteral("Prima"), 1, 10);
        // The supplier code is written on the sales row too, although the editor doesn't handle it
        // there. A NULL found after the store then shows that the sales store leaves the column
        // out, and not merely that it was empty from the start.
        sql(QStringLiteral("UPDATE %1 SET CODICEARTICOLOCLIFOR = 'F-1', UDM = 'PZ' WHERE CODICEFATTURA = %2")
                .arg(acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"))
                .arg(id));
        apri(id, acquisto);
        // On a sale the in-memory rows don't even have the field, and its box is hidden.
        EXPECT_EQ(t().fieldIndex(QStringLiteral("CODICEARTICOLOCLIFOR")) >= 0, acquisto);
        EXPECT_EQ(frame->EditCodiceArticoloCliFor->isVisible(), acquisto);
        t().edit();
        t().fieldByName(QStringLiteral("DESCRIZIONE")).setAsString(QStringLiteral("L'articolo d'oro"));
        // An empty text, as a user leaves it by clearing the box: it has to come back as NULL and
        // not as ''.
        t().fieldByName(QStringLiteral("UDM")).setAsString(QString());
        t().post();
        ASSERT_TRUE(memorizza(id)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(memorizzato(acquisto, id, 1, "DESCRIZIONE"), q("L´articolo d´oro"));
        EXPECT_EQ(memorizzato(acquisto, id, 1, "UDM"), QStringLiteral("NULL"));
        EXPECT_EQ(memorizzato(acquisto, id, 1, "CODICEARTICOLOCLIFOR"), acquisto ? QStringLiteral("F-1") : QStringLiteral("NULL"));
        // 1 x 10, read back with the four decimals of the column.
        EXPECT_EQ(memorizzato(acquisto, id, 1, "IMPORTO"), QStringLiteral("10.0000"));
        // Storing again gives the same rows.
        ASSERT_TRUE(memorizza(id));
        EXPECT_EQ(righeMemorizzate(id, acquisto), 1);
    }
}

TEST_F(RigheFatture, AFailedInsertUndoesTheWholeStoreAndLeavesItsStatementInTheProgramFolder)
{
    // Three stored rows, "Vecchia 1" to "Vecchia 3", are renamed "Nuova 1" to "Nuova 3" in memory
    // only. Whatever the archive holds after a failure therefore tells whether a part of the store
    // got through.
    const qint64 id = testataFattura(false);
    for (int n = 1; n <= 3; ++n) rigaFattura(false, id, n, QStringLiteral("ART1"), QStringLiteral("Vecchia %1").arg(n), 1, n);
    apri(id);
    for (int n = 0; n < 3; ++n) {
        t().moveTo(n);
        t().edit();
        t().fieldByName(QStringLiteral("DESCRIZIONE")).setAsString(QStringLiteral("Nuova %1").arg(n + 1));
        t().post();
    }
    // The exception is made once and used by both triggers, so the same text "riga rifiutata" can
    // be looked for in either file.
    sql(QStringLiteral("CREATE EXCEPTION E_RIGA_RIFIUTATA 'riga rifiutata'"));
    // Refuses row 2 alone. Rows 1 and 3 are acceptable by themselves, so finding all three old
    // descriptions afterwards means that the whole store was undone and not just the refused row.
    sql(QStringLiteral("CREATE TRIGGER T_RIGHE_RIFIUTA FOR RIGHE BEFORE INSERT AS BEGIN "
                       "IF (NEW.NRIGA = 2) THEN EXCEPTION E_RIGA_RIFIUTATA; END"));

    EXPECT_FALSE(memorizza(id));
    ASSERT_GE(messaggi.find(QStringLiteral("Errore interno durante il salvataggio del testo")), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DESCRIZIONE, ',') FROM (SELECT DESCRIZIONE FROM RIGHE WHERE "
                                 "CODICEFATTURA = %1 ORDER BY NRIGA)")
                      .arg(id)),
              QStringLiteral("Vecchia 1,Vecchia 2,Vecchia 3"));
    // The number in the file name tells the statement: 1 for the delete, 2 for the insert. The
    // first line of the file is the database's error and the second begins the refused statement.
    const QStringList file = leggi(QStringLiteral("FattureTesto_Memorizza_2.sql")).split(QLatin1Char('\n'));
    // Fatal, because the next two checks index the list.
    ASSERT_GE(file.size(), 2);
    EXPECT_TRUE(file[0].contains(QStringLiteral("riga rifiutata"))) << file[0].toStdString();
    EXPECT_TRUE(file[1].startsWith(QStringLiteral("INSERT INTO RIGHE ("))) << file[1].toStdString();
    // The delete was accepted in this attempt, so it left no text.
    EXPECT_TRUE(leggi(QStringLiteral("FattureTesto_Memorizza_1.sql")).isEmpty());
    // The rows in memory are kept for another try.
    EXPECT_EQ(campo(1, "DESCRIZIONE"), QStringLiteral("Nuova 2"));

    // The insert is allowed again before the delete is forbidden, so the second attempt can fail
    // at the delete only.
    sql(QStringLiteral("DROP TRIGGER T_RIGHE_RIFIUTA"));
    sql(QStringLiteral("CREATE TRIGGER T_RIGHE_NON_CANCELLA FOR RIGHE BEFORE DELETE AS BEGIN "
                       "EXCEPTION E_RIGA_RIFIUTATA; END"));
    EXPECT_FALSE(memorizza(id));
    const QStringList eliminazione = leggi(QStringLiteral("FattureTesto_Memorizza_1.sql")).split(QLatin1Char('\n'));
    ASSERT_GE(eliminazione.size(), 2);
    EXPECT_TRUE(eliminazione[0].contains(QStringLiteral("riga rifiutata")));
    EXPECT_TRUE(eliminazione[1].startsWith(QStringLiteral("DELETE FROM RIGHE "))) << eliminazione[1].toStdString();
    // With the delete refused no insert may follow: three rows, not six.
    EXPECT_EQ(righeMemorizzate(id), 3);
}

// Stamp duty with a minimum of 77,47, a stamp of 2,00 and the exempt code 81.
TEST_F(RigheFatture, TheStoreAssignsTheStampWhenTheExemptRowsExceedTheMinimum)
{
    // The code has to exist with rate 0 before the rows use it, and the settings below have to be
    // stored before the frame opens.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (81, 0, 'Esente')"));
    impostazione(QStringLiteral("MinimoPerBollo"), QStringLiteral("77,47"));
    impostazione(QStringLiteral("ValBolli"), QStringLiteral("2,00"));
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    // The minimum itself isn't enough: 77.47 gives no stamp and leaves the state NULL, while 77.48
    // gives a stamp of 2 and the state "Bollo". An invoice already marked "No Bollo" keeps its
    // mark and gets no stamp, though its 100 is above the minimum.
    const struct {
        double esente;
        const char* bollo;
        const char* articolo15A;
        const char* statoBollo;
    } casi[] = {
        {77.47, "", "0", "NULL"},
        {77.48, "", "2", "Bollo"},
        {100, "No Bollo", "0", "No Bollo"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.esente);
        // A new invoice for each case, so that a stamp assigned in one round can't be found in the
        // next.
        const qint64 id = testataFattura(false);
        // An empty text means that the header's state is left as it was created, not that '' is
        // written.
        if (*c.bollo) sql(QStringLiteral("UPDATE FATTURE SET BOLLO = '%1' WHERE ID = %2").arg(QString::fromLatin1(c.bollo)).arg(id));
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Esente"), 1, c.esente, 81);
        // The taxable 500 must not count towards the minimum: in the first case the invoice comes
        // to 577.47 in all, far above 77.47, and still gets no stamp.
        rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Imponibile"), 1, 500, 22);
        apri(id);
        ASSERT_TRUE(memorizza(id)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(val(QStringLiteral("SELECT CAST(COALESCE(ARTICOLO15A, 0) AS INTEGER) FROM FATTURE WHERE ID = %1").arg(id)),
                  QString::fromLatin1(c.articolo15A));
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(BOLLO, 'NULL') FROM FATTURE WHERE ID = %1").arg(id)),
                  QString::fromLatin1(c.statoBollo));
        // The header's totals come from the same store.
        EXPECT_GT(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM FATTURE WHERE ID = %1").arg(id)), 577);
    }
}

TEST_F(RigheFatture, TheRowAmountIsRoundedByTheInvoicesDate)
{
    // Makes the documents module ahead of the first frame, so that the rounding settings are in
    // place when the invoice opens. The module is made once, so they hold for both cases.
    modulo();
    dm->ModuloMagazzino->Decimali = 3;
    dm->ModuloMagazzino->DecimaliImportiTot = 2;
    dm->ModuloMagazzino->DataIniArrotondTestoDoc = QStringLiteral("01/07/2024");
    // 3 x 2,005 = 6,015. The day before the setting's date the amount keeps its three decimals; on
    // the date itself it is already rounded to two, giving 6,02. The starting day is thus
    // included.
    const struct {
        QDate data;
        const char* importo;
    } casi[] = {{QDate(2024, 6, 30), "6,015"}, {QDate(2024, 7, 1), "6,02"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.data.toString().toStdString());
        const qint64 id = testataFattura(false, QStringLiteral("0001"), c.data);
        // The invoice has no stored rows, so the new row is row 0 and the total label has to show
        // that row's amount alone.
        apri(id);
        frame->NuovaRiga();
        t().fieldByName(QStringLiteral("QUANTITA")).setAsString(QStringLiteral("3"));
        t().fieldByName(QStringLiteral("PREZZOUNITARIO")).setAsString(QStringLiteral("2,005"));
        // Setting the fields from code is followed by an explicit call for the amount, which is
        // worked out from the quantity and the price just given.
        frame->CalcolaImportoRiga();
        EXPECT_EQ(campo(0, "IMPORTO"), QString::fromLatin1(c.importo));
        EXPECT_EQ(frame->LabelTotImp->text(), QString::fromLatin1(c.importo));
        ASSERT_TRUE(memorizza(id));
        EXPECT_EQ(numero(QStringLiteral("SELECT IMPORTO FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)),
                  QString::fromLatin1(c.importo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
}

TEST_F(RigheFatture, TheTotalsUnderTheRowsAndADeletedRow)
{
    const qint64 id = testataFattura(false);
    // Net 150 + 2 x 20 = 190. With VAT, 150 x 1.22 = 183 and 40 x 1.04 = 41.6, together 224.6. The
    // quantities are 1 + 2 = 3.
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Al 22"), 1, 150, 22);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Al 4"), 2, 20, 4);
    // Deliberately different from the 224.6 of the rows, so that the label proves to read the
    // header and not to repeat the VAT-inclusive sum.
    sql(QStringLiteral("UPDATE FATTURE SET TOTALEDOCUMENTO = 230.5 WHERE ID = %1").arg(id));
    apri(id);
    EXPECT_EQ(frame->LabelTotImp->text(), QStringLiteral("190"));
    EXPECT_EQ(frame->LabelTotIvato->text(), QStringLiteral("224,6"));
    EXPECT_EQ(frame->LabelTotDoc->text(), QStringLiteral("230,5")) << "the header's document total";
    EXPECT_EQ(frame->LabelQtaTot->text(), QStringLiteral("3"));
    EXPECT_EQ(frame->StaticTotIvato->text(), QStringLiteral("Tot. Ivato:"));

    // Row 1 is the second one, as the in-memory rows count from 0. Deleting it takes its 40 off
    // the net total at once, 190 to 150. The other totals show "(Memorizza)" instead of a figure
    // that no longer holds, until the next store.
    t().moveTo(1);
    frame->EliminaRigaCorrente();
    EXPECT_EQ(t().recordCount(), 1);
    EXPECT_EQ(frame->LabelTotImp->text(), QStringLiteral("150"));
    for (QLabel* l : {frame->LabelTotIvato, frame->LabelTotDoc, frame->LabelQtaTot, frame->LabelSerTot})
        EXPECT_EQ(l->text(), QStringLiteral("(Memorizza)")) << l->objectName().toStdString();

    ASSERT_TRUE(memorizza(id));
    // Only the row at 22 % is left: 150 x 1.22 = 183. The document total leaves its 230,5 and
    // agrees with the rows again.
    EXPECT_EQ(frame->LabelTotIvato->text(), QStringLiteral("183"));
    EXPECT_EQ(frame->LabelTotDoc->text(), QStringLiteral("183")) << "recomputed into the header by the store";
    // One row of 150 is left, so counting it out brings the net total to 0.
    frame->ConteggiaEliminazione(true);
    EXPECT_EQ(frame->LabelTotImp->text(), QStringLiteral("0"));
}

// Rows shown VAT-inclusive at their own rate, stored net.
TEST_F(RigheFatture, VatInclusiveRowsAreShownAtTheirRateAndStoredNet)
{
    impostazione(QStringLiteral("ImportiIvatiInTesto"), QStringLiteral("1"));
    const qint64 id = testataFattura(false);
    // Shown values: 25 x 1.22 = 30.5, 20 x 1.10 = 22 and 4.10 x 1.22 = 5.002, shown as 5. The net
    // total is 25 + 20 + 4.10 + 4.10 = 53.2. Rows 3 and 4 start equal, so that one can be left
    // alone and the other typed over.
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Al 22"), 1, 25, 22);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Senza codice"), 1, 20, 0);
    rigaFattura(false, id, 3, QStringLiteral("ART1"), QStringLiteral("Intatta"), 1, 4.10, 22);
    rigaFattura(false, id, 4, QStringLiteral("ART1"), QStringLiteral("Cambiata"), 1, 4.10, 22);
    apri(id);
    EXPECT_EQ(campo(0, "PREZZOUNITARIO"), QStringLiteral("30,5"));
    EXPECT_EQ(campo(0, "IMPORTO"), QStringLiteral("30,5"));
    EXPECT_EQ(campo(1, "IMPORTO"), QStringLiteral("22")) << "no rate counts as 10 %";
    EXPECT_EQ(campo(2, "IMPORTO"), QStringLiteral("5"));
    EXPECT_EQ(frame->LabelTotImp->text(), QStringLiteral("53,2")) << "the stored net amounts";
    EXPECT_FALSE(frame->EditEstCod->isVisible());

    // Row 4 typed over: its shown values are converted again.
    t().moveTo(3);
    t().edit();
    // Only the price is typed. On the store it becomes 5.01 / 1.22 = 4.1066, and the amount, still
    // shown as 5, becomes 5 / 1.22 = 4.0984.
    t().fieldByName(QStringLiteral("PREZZOUNITARIO")).setAsString(QStringLiteral("5,01"));
    t().post();
    // A row that was never stored has no net values to fall back on, so both figures are
    // converted: 30.5 / 1.22 = 25.
    nuovaRiga({{"CODICEARTICOLO", QStringLiteral("ART1")}, {"QUANTITA", QStringLiteral("1")},
               {"PREZZOUNITARIO", QStringLiteral("30,5")}, {"IMPORTO", QStringLiteral("30,5")}, {"CODIVA", QStringLiteral("22")}});
    ASSERT_TRUE(memorizza(id)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(memorizzato(false, id, 1, "PREZZOUNITARIO"), QStringLiteral("25.0000"));
    EXPECT_EQ(memorizzato(false, id, 2, "IMPORTO"), QStringLiteral("20.0000"));
    // Converting the shown 5 back would give 4.0984. An untouched row gets its loaded 4.10
    // instead, so opening and storing an invoice doesn't wear its prices down.
    EXPECT_EQ(memorizzato(false, id, 3, "PREZZOUNITARIO"), QStringLiteral("4.1000")) << "untouched: as loaded";
    EXPECT_EQ(memorizzato(false, id, 3, "IMPORTO"), QStringLiteral("4.1000"));
    EXPECT_EQ(memorizzato(false, id, 4, "PREZZOUNITARIO"), QStringLiteral("4.1066"));
    EXPECT_EQ(memorizzato(false, id, 4, "IMPORTO"), QStringLiteral("4.0984"));
    EXPECT_EQ(memorizzato(false, id, 5, "PREZZOUNITARIO"), QStringLiteral("25.0000"));
    EXPECT_EQ(memorizzato(false, id, 5, "IMPORTO"), QStringLiteral("25.0000"));
    // Stored again right after: the same values.
    ASSERT_TRUE(memorizza(id));
    // The rows in memory stay usable after a store. Row 3 must still remember its net 4.10, and
    // row 5 must not be divided twice, which would give 20.4918.
    EXPECT_EQ(memorizzato(false, id, 3, "IMPORTO"), QStringLiteral("4.1000"));
    EXPECT_EQ(memorizzato(false, id, 5, "IMPORTO"), QStringLiteral("25.0000"));
}

TEST_F(RigheFatture, AnExemptInvoiceWithoutTheExemptionCodeShowsNoRowsAndStoresNothing)
{
    const qint64 id = testataFattura(false);
    // The protocol alone puts the invoice under the exemption; the setting with the exemption code
    // isn't there yet.
    sql(QStringLiteral("UPDATE FATTURE SET PROTOCOLLOESAGENZIAENTRATE = 'P1' WHERE ID = %1").arg(id));
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 1, 10);
    const QString avviso =
        q("Il documento è in regime di esenzione IVA ma non è stato configurato il Cod. IVA esenzione nelle impostazioni");
    apri(id);
    EXPECT_TRUE(messaggi.contains(avviso));
    EXPECT_EQ(t().recordCount(), 0);
    EXPECT_TRUE(frame->TestoSolaLettura);
    EXPECT_FALSE(frame->EditDescrizione->isEnabled());
    // Asking for a new row has no effect while the text is read-only for this reason.
    frame->NuovaRiga();
    EXPECT_EQ(t().recordCount(), 0);
    // Cleared so that the warning checked next can come only from the refused store and not from
    // the opening.
    messaggi.clear();
    EXPECT_FALSE(memorizza(id));
    EXPECT_TRUE(messaggi.contains(avviso));
    // The table in memory is empty, so a store that went ahead would have left the invoice without
    // rows. Both are still there.
    EXPECT_EQ(righeMemorizzate(id), 2);

    // With the code configured the rows load and take it as the invoice's code.
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    // The main transaction still reads its earlier snapshot. apri() hands it to the frame before
    // carica() restarts it, so the restart here lets even those first reads find the new code.
    rileggiImpostazioni();
    apri(id);
    EXPECT_EQ(t().recordCount(), 2);
    EXPECT_EQ(frame->Testo()->CodIvaDocumento, QStringLiteral("81"));
}

// The box takes 50 characters; a longer stored description is written back
// as loaded unless typed over.
TEST_F(RigheFatture, ALongStoredDescriptionSurvivesTheFiftyCharacterBox)
{
    // Ten characters more than the box takes, stored directly as another source might have done.
    const QString lunga = QString(60, QLatin1Char('x'));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), lunga, 1, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("corta"), 1, 10);
    apri(id);
    // Loading isn't cut at the limit: the box shows all 60 characters.
    EXPECT_EQ(frame->EditDescrizione->text(), lunga);
    frame->EditDescrizione->setFocus();
    // Puts the cursor at the end with nothing selected. A key pressed over a selection would
    // replace the text instead of adding to it.
    frame->EditDescrizione->end(false);
    digita(frame->EditDescrizione, QStringLiteral("y"));
    EXPECT_EQ(frame->EditDescrizione->text().size(), 60) << "typing more is refused";
    t().moveTo(1);
    frame->EditDescrizione->setFocus();
    frame->EditDescrizione->end(false);
    digita(frame->EditDescrizione, QString(60, QLatin1Char('z')));
    // "corta" fills 5 of the 50 places, so 45 of the 60 characters typed are taken.
    EXPECT_EQ(campo(1, "DESCRIZIONE").size(), 50);
    stato.RigheModificate = true;
    ASSERT_TRUE(memorizza(id));
    // The row that only refused a key is stored with its 60 characters.
    EXPECT_EQ(memorizzato(false, id, 1, "DESCRIZIONE").size(), 60);
}

// The VAT code a priced row without one gets, and the first code of the
// rows read afresh by every load.
TEST_F(RigheFatture, TheVatCodeOfARowComesFromTheInvoiceTheArticleOrTheFirstRow)
{
    articolo(QStringLiteral("ART7"), QString());
    // The article carries code 4 by itself, for the row that names it without a code.
    sql(QStringLiteral("UPDATE ANAMAG SET CODIVA = 4 WHERE CODICE = 'ART7'"));
    // Takes the customer's usual code out of play, as it could otherwise supply one.
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = NULL WHERE CODICE = '1000'"));
    const qint64 primo = testataFattura(false);
    // Row 1 has a code and no article, row 2 an article and no code, row 3 neither of them. The
    // second invoice has one row with neither and nothing to take a code from.
    rigaFattura(false, primo, 1, QString(), QStringLiteral("Libera"), 1, 5, 4);
    rigaFattura(false, primo, 2, QStringLiteral("ART7"), QStringLiteral("Articolo"), 1, 5, 0);
    rigaFattura(false, primo, 3, QString(), QStringLiteral("Senza"), 1, 5, 0);
    const qint64 secondo = testataFattura(false);
    rigaFattura(false, secondo, 1, QString(), QStringLiteral("Senza"), 1, 5, 0);

    apri(primo);
    EXPECT_DOUBLE_EQ(frame->OttieniAliquotaIva(QStringLiteral("4")), 4);
    // An empty, an unknown and a non-numeric code all give -1, which can't be mistaken for a real
    // rate of 0.
    for (const char* c : {"", "99", "x"}) EXPECT_DOUBLE_EQ(frame->OttieniAliquotaIva(QString::fromLatin1(c)), -1) << c;
    t().moveTo(1);
    // Works on the current row, hence the move before it; the post after it closes the edit, so
    // that campo() reads the finished row.
    frame->VerificaAssegnaCodIva();
    t().post();
    EXPECT_EQ(campo(1, "CODIVA"), QStringLiteral("4")) << "the article's";
    t().moveTo(2);
    frame->VerificaAssegnaCodIva();
    t().post();
    EXPECT_EQ(campo(2, "CODIVA"), QStringLiteral("4")) << "the first code of the rows";

    // carica() and not apri(): the same frame goes on to another invoice, which is where a first
    // code remembered from the earlier one could leak into the new rows.
    carica(secondo);
    frame->VerificaAssegnaCodIva();
    EXPECT_EQ(campo(0, "CODIVA"), QString()) << "the earlier invoice's first code is forgotten";
    // Ends a row edit that may still be open without posting it.
    t().cancel();
}

TEST_F(RigheFatture, FreeingTheArticleClearsItsFieldsAndKeepsTheAmounts)
{
    // A purchase, because only there the supplier's code has a field and a box.
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 2, 5);
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET CODICEARTICOLOCLIFOR = 'F1', UDM = 'PZ' WHERE CODICEFATTURA = %1").arg(id));
    apri(id, true);
    // Starts from the locked state, in which the boxes are read-only, so that the change made by
    // freeing the article can be seen.
    frame->AbilitaEditazioneArticolo(false);
    EXPECT_TRUE(frame->EditEstCod->isReadOnly());
    EXPECT_TRUE(frame->EditCodiceArticoloCliFor->isReadOnly());
    EXPECT_EQ(frame->ButtonCodiceArticolo->text(), QStringLiteral("Codice Articolo"));
    frame->LiberaCodiceArticolo();
    EXPECT_FALSE(frame->EditEstCod->isReadOnly());
    // The & is the keyboard mnemonic, which text() returns along with the caption.
    EXPECT_EQ(frame->ButtonCodiceArticoloCliFor->text(), QStringLiteral("C&odice Articolo 2"));
    EXPECT_TRUE(frame->MantieniValoriRiga);
    for (const char* c : {"CODICEARTICOLO", "CODICEARTICOLOCLIFOR", "DESCRIZIONE", "UDM"}) EXPECT_EQ(campo(0, c), QString()) << c;
    // 2 x 5 = 10: clearing the article doesn't touch the amount.
    EXPECT_EQ(campo(0, "IMPORTO"), QStringLiteral("10"));
}

} // namespace
