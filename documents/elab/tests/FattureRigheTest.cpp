// Transport notes appended to invoices, purchase invoices and credit notes:
// the note block, the rows an option carries, charges, stamp duty, totals,
// the note marked invoiced, and the whole call undone on a failure.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioFatture.h"

namespace {

using warf::TDataModuleVelmoElab;

// Pours transport notes into documents by calling the data module directly, then reads the result
// back from the archive. A test writes a note with its rows, makes a target header, runs one of
// the Gira functions and compares the rows, as "number|description", and single columns of the
// document and the note. The functions return the document's ID on success and 0 on refusal or
// failure. A note that has been poured is marked invoiced and is refused the next time, so loops
// make a new note and a new document on each pass.
const QString kRif = QStringLiteral("Vs. DDT n. 0123 del 15/02/2024");

class NotesIntoInvoices : public testing_support::ArchivioFatture {
protected:
    void SetUp() override
    {
        ArchivioFatture::SetUp();
        // NUMERODOC and DATADOC are placeholders: for note 0123 of 15 February 2024 the wording
        // becomes kRif. The outgoing and the incoming line get the same text, so kRif holds for
        // both kinds of note.
        sql("UPDATE LINEE SET RIFINFATT = 'Vs. DDT n. NUMERODOC del DATADOC' WHERE NOME IN ('DDT1', 'DCAR1')");
        // A zero-rate VAT code, which the stamp duty test uses for its exempt rows.
        sql("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (81, 0, 'Esente art. 8')");
    }
    // A note numbered 0123 of 15/02/2024 (incoming when `carico`).
    qint64 notaRif(bool carico = false) { return nota(carico, "0123", QDate(2024, 2, 15)); }
    // Returns the result as text, so that it compares directly with a document ID or with "0".
    QString gira(qint64 nota, qint64 documento, int opzione = 0)
    {
        return QString::number(elab().GiraDDTSuFTI(QString::number(nota), QString::number(documento), opzione));
    }
};

TEST_F(NotesIntoInvoices, SpacingSettingShapesTheNoteBlock)
{
    // DETT puts a blank row before and after the reference, DETT2 only the one before, NO neither.
    // The two blanks are stored differently: the leading one has a NULL description, the other an
    // empty one.
    const struct {
        const char* spaziatura;
        QStringList blocco;
    } casi[] = {
        {"DETT", {"1|<NULL>", "2|" + kRif, "3|", "4|Articolo uno"}},
        {"DETT2", {"1|<NULL>", "2|" + kRif, "3|Articolo uno"}},
        {"NO", {"1|" + kRif, "2|Articolo uno"}},
    };
    // Creates the setting first, because the UPDATE inside the loop changes nothing if the row is
    // not there.
    impostazione("SpazDDTInFatt", "");
    for (const auto& c : casi) {
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'SpazDDTInFatt'").arg(c.spaziatura));
        const qint64 nota = notaRif();
        riga(false, nota, 1, "ART1", "Articolo uno", 2, 10);
        const qint64 fattura = documento();
        nuovaVista();
        EXPECT_EQ(gira(nota, fattura), QString::number(fattura)) << c.spaziatura;
        EXPECT_EQ(righe("RIGHE", fattura), c.blocco) << c.spaziatura;
    }
}

TEST_F(NotesIntoInvoices, RowsAreCopiedAndTheNoteIsMarked)
{
    const qint64 nota = notaRif();
    riga(false, nota, 1, "ART1", "Articolo uno", 2, 10);
    // Gives the row values that are changed on the way: the empty CODICEARTICOLOCLIFOR is expected
    // as NULL, and the apostrophe of NOTE, doubled here for SQL, as an acute accent.
    sql(QStringLiteral("UPDATE RIGHEDDT SET UDM = 'PZ', SCONTO = 5, AGENTE = '4', NUMERATA = 1, CODICEARTICOLOCLIFOR = '', "
                       "NOTE = 'l''ultimo' WHERE CODICEDOCUMENTO = %1")
            .arg(nota));
    aggiorna("DDT", nota, "SPESETRASPORTO = 10");
    const qint64 fattura = documento();
    // In SQL a NULL plus 10 is still NULL, so the call has to count missing charges as zero.
    // SPESEIMBALLO, to which the note brings nothing, must end as 0.00 and not NULL.
    aggiorna("FATTURE", fattura, "SPESETRASPORTO = NULL, SPESEIMBALLO = NULL");

    EXPECT_EQ(gira(nota, fattura), QString::number(fattura));
    // IMPORTO stays at 2 x 10 = 20.0000 although SCONTO is 5: the call does not take the discount
    // off the amount.
    const struct {
        const char* colonna;
        const char* atteso;
    } casi[] = {
        {"CODICEARTICOLO", "ART1"}, {"DESCRIZIONE", "Articolo uno"}, {"UDM", "PZ"},
        {"QUANTITA", "2.0000"},     {"PREZZOUNITARIO", "10.0000"},   {"SCONTO", "5.0000"},
        {"IMPORTO", "20.0000"},     {"CODIVA", "22"},                {"NOTE", "l´ultimo"},
        {"AGENTE", "4"},            {"DADDT", "1"},                  {"NUMERATA", "1"},
        {"CODICEARTICOLOCLIFOR", "<NULL>"},
    };
    // Row 2, because the reference text takes row 1.
    for (const auto& c : casi) EXPECT_EQ(campoRiga("RIGHE", fattura, 2, c.colonna), QString::fromUtf8(c.atteso)) << c.colonna;
    EXPECT_EQ(campoRiga("RIGHE", fattura, 2, "RIFDDT"), QString::number(nota));
    // Charges added to NULL ones, totals recomputed.
    EXPECT_EQ(campo("FATTURE", fattura, "SPESETRASPORTO"), "10.00");
    EXPECT_EQ(campo("FATTURE", fattura, "SPESEIMBALLO"), "0.00");
    // The total of the goods leaves out the 10.00 of transport just added.
    EXPECT_EQ(campo("FATTURE", fattura, "TOTALEMERCE"), "20.00");
    EXPECT_EQ(campo("DDT", nota, "FATTURATO"), "1");
    // The date and number written on the note are the invoice's, not the note's own 15 February
    // and 0123.
    EXPECT_EQ(campo("DDT", nota, "DATAFATTURA"), "2024-08-01");
    EXPECT_EQ(campo("DDT", nota, "NUMEROFATTURA"), "0001");
    EXPECT_EQ(campo("DDT", nota, "IDFATTURA"), QString::number(fattura));
}

TEST_F(NotesIntoInvoices, AGroupOfNotesFillsOneInvoice)
{
    const qint64 prima = nota(false, "0123", QDate(2024, 2, 15));
    riga(false, prima, 1, "ART1", "Articolo uno", 1, 10);
    aggiorna("DDT", prima, "SPESEIMBALLO = 3");
    const qint64 seconda = nota(false, "0124", QDate(2024, 2, 16));
    riga(false, seconda, 1, "ART2", "Articolo due", 1, 5);
    aggiorna("DDT", seconda, "SPESEIMBALLO = 4");
    TDataModuleVelmoElab& m = elab();

    // The header is made once, from the first note, and both notes are then poured into it. Making
    // it neither copies rows nor marks the note, so the first note can still be poured.
    const int fattura = m.GeneraTestataFTDaDDTI(QString::number(prima), "01/08/2024", "FTV");
    ASSERT_GT(fattura, 0);
    EXPECT_EQ(m.GiraDDTSuFTI(QString::number(prima), QString::number(fattura), 0), fattura);
    EXPECT_EQ(m.GiraDDTSuFTI(QString::number(seconda), QString::number(fattura), 0), fattura);
    // Numbering goes on across calls: the first note fills rows 1 and 2, the second starts at 3
    // with its own reference. No spacing is set in this test and no blank rows appear.
    EXPECT_EQ(righe("RIGHE", fattura), (QStringList{"1|" + kRif, "2|Articolo uno", "3|Vs. DDT n. 0124 del 16/02/2024",
                                                    "4|Articolo due"}));
    // Charges add up over the calls: 3 from the first note and 4 from the second give 7.00.
    EXPECT_EQ(campo("FATTURE", fattura, "SPESEIMBALLO"), "7.00");
    EXPECT_EQ(campo("DDT", seconda, "IDFATTURA"), QString::number(fattura));
}

TEST_F(NotesIntoInvoices, ANoteAlreadyInvoicedIsRefusedAndNothingIsWritten)
{
    const qint64 nota = notaRif();
    riga(false, nota, 1, "ART1", "Articolo uno", 2, 10);
    const qint64 fattura = documento();
    // This first call must succeed, as it is what marks the note invoiced; the refusal is tested
    // on the second.
    ASSERT_EQ(gira(nota, fattura), QString::number(fattura));
    // Taken after the successful call, so a second reference row or a second copy of the article
    // would show as a difference.
    const QStringList prima = righe("RIGHE", fattura);
    const QString trasporto = campo("FATTURE", fattura, "SPESETRASPORTO");
    plat::ScriptedMessages messaggi;
    nuovaVista();
    EXPECT_EQ(gira(nota, fattura), "0");
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno di riversamento del DDT %1 nella fattura %2:\r"
                                                           "DDT già fatturato")
                                                .arg(nota)
                                                .arg(fattura)});
    EXPECT_EQ(righe("RIGHE", fattura), prima);
    EXPECT_EQ(campo("FATTURE", fattura, "SPESETRASPORTO"), trasporto);
}

TEST_F(NotesIntoInvoices, BlockStartsAfterTheDocumentsRows)
{
    const qint64 fattura = documento();
    // Rows 1 to 5 belong to the invoice already, so the note's block has to start at 5 + 1 = 6.
    for (int n = 1; n <= 5; ++n)
        sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, %2, 'x')").arg(fattura).arg(n));
    // Option 1 carries no row of a note of descriptions only: the note still
    // gets its reference, adds its charges and is marked.
    const qint64 nota = notaRif();
    // No article code is given, and that is what makes option 1 skip the row.
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Solo testo')").arg(nota));
    aggiorna("DDT", nota, "SPESETRASPORTO = 8");

    EXPECT_EQ(gira(nota, fattura, 1), QString::number(fattura));
    // Skips the five rows the invoice had. A single row after them shows that the reference was
    // written and the text row was not.
    EXPECT_EQ(righe("RIGHE", fattura).mid(5), QStringList{"6|" + kRif});
    EXPECT_EQ(campo("FATTURE", fattura, "SPESETRASPORTO"), "8.00");
    EXPECT_EQ(campo("DDT", nota, "FATTURATO"), "1");
}

TEST_F(NotesIntoInvoices, OptionsChooseTheNoteRows)
{
    // Option 0 drops a sales row whose notes contain <ESCL. FATT.>, in capitals only, and ignores
    // the mark on purchases. Option 1 wants an article, whatever the quantity. Option 2 also takes
    // a row without article if its notes carry <DESC. AGG.>; quantity 5 alone does not help.
    // Option 3 goes by a quantity other than zero, so -2 passes, or by the same mark. Option 7
    // carries even an excluded row.
    const struct {
        int opzione;
        bool vendita, conArticolo;
        const char* note;
        double quantita;
        bool riportata;
    } casi[] = {
        {0, true, true, "", 1, true},
        {0, true, true, "a <ESCL. FATT.> b", 1, false},
        {0, false, true, "<ESCL. FATT.>", 1, true},
        {0, true, true, "<escl. fatt.>", 1, true},
        {1, true, true, "", 0, true},
        {1, true, false, "<DESC. AGG.>", 1, false},
        {2, true, false, "<DESC. AGG.>", 0, true},
        {2, false, false, "", 5, false},
        {3, true, true, "", 0, false},
        {3, true, false, "", -2, true},
        {3, false, false, "x<DESC. AGG.>", 0, true},
        {7, true, false, "<ESCL. FATT.>", 0, true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TDataModuleVelmoElab::RigaNotaRiportata(c.opzione, c.vendita, c.conArticolo, QString::fromUtf8(c.note),
                                                          c.quantita),
                  c.riportata)
            << c.opzione << " " << c.note << " " << c.quantita;

    // Through the archive: option 0 leaves the excluded row out of a sales
    // invoice and carries it into a purchase invoice.
    sql("UPDATE LINEE SET RIFINFATT = 'NESSUNRIFERIMENTO' WHERE NOME IN ('DDT1', 'DCAR1')");
    const qint64 vendita = nota(false), acquisto = nota(true);
    // Both notes get the same two rows, so the different outcome comes from the kind of document
    // and not from the data.
    for (auto [id, tabella] : {std::pair{vendita, "RIGHEDDT"}, std::pair{acquisto, "RIGHEDDTCAR"}}) {
        sql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, NOTE) "
                           "VALUES (%2, 1, 'ART1', 'Tenuta', NULL)").arg(tabella).arg(id));
        sql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, NOTE) "
                           "VALUES (%2, 2, 'ART2', 'Esclusa', '<ESCL. FATT.>')").arg(tabella).arg(id));
    }
    const qint64 fattura = documento(), fatturaCar = documento("FATTURECAR");
    EXPECT_EQ(gira(vendita, fattura), QString::number(fattura));
    EXPECT_EQ(elab().GiraDDTCarSuFTCarI(QString::number(acquisto), QString::number(fatturaCar), 0), fatturaCar);
    // With NESSUNRIFERIMENTO as the line's wording no reference row is written, so the first
    // article is row 1.
    EXPECT_EQ(righe("RIGHE", fattura), QStringList{"1|Tenuta"});
    EXPECT_EQ(righe("RIGHEFATTURECAR", fatturaCar), (QStringList{"1|Tenuta", "2|Esclusa"}));
    // Purchase rows keep the note's ID in RIFDDTCAR, where sales rows use RIFDDT.
    EXPECT_EQ(campoRiga("RIGHEFATTURECAR", fatturaCar, 1, "RIFDDTCAR"), QString::number(acquisto));
}

TEST_F(NotesIntoInvoices, ReferenceWordingIsCutIntoRows)
{
    // A carriage return with line feed is one break, while two carriage returns are two and leave
    // an empty piece between them. A break at the end adds no piece, and a text that is only a
    // break gives an empty list. Longer text is cut at the width: "abcdefg" at 3 gives abc, def,
    // g, and "abcdef" has no empty third piece.
    const struct {
        const char* dicitura;
        int larghezza;
        QStringList pezzi;
    } casi[] = {
        {"riga uno\r\nriga due", 50, {"riga uno", "riga due"}},
        {"sopra\r\rsotto", 50, {"sopra", "", "sotto"}},
        {"abcdefg", 3, {"abc", "def", "g"}},
        {"abcdef", 3, {"abc", "def"}},
        {"fine\r", 50, {"fine"}},
        {"\n", 50, {}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TDataModuleVelmoElab::PezziDicituraRif(QString::fromUtf8(c.dicitura), c.larghezza), c.pezzi) << c.dicitura;

    // The width is the description's length in characters, although the
    // archive stores them as UTF-8 bytes.
    sql("ALTER TABLE LINEE ALTER RIFINFATT TYPE VARCHAR(400)");
    // The wording is 300 accented letters, two bytes each in UTF-8. A cut counted in bytes would
    // fall elsewhere than the expected 255 and 45 characters. The column was widened just before
    // because the text has to fit in it.
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, RIFINFATT) VALUES ('DDT2', 'DDT', 4, '%1')")
            .arg(QString(300, QChar(0xE8))));
    const qint64 nota = notaRif(), fattura = documento();
    aggiorna("DDT", nota, "LINEA = 'DDT2'");

    QString dicitura;
    elab().ComponiDicituraRifInFatt("DDT1", "15/02/2024", "0123", dicitura);
    EXPECT_EQ(dicitura, kRif);
    // The same variable still holds kRif from the call before, so an unknown line must clear the
    // text and not leave the old one.
    elab().ComponiDicituraRifInFatt("NOLINEA", "15/02/2024", "0123", dicitura);
    EXPECT_EQ(dicitura, "");
    EXPECT_EQ(gira(nota, fattura), QString::number(fattura));
    EXPECT_EQ(righe("RIGHE", fattura),
              (QStringList{"1|" + QString(255, QChar(0xE8)), "2|" + QString(45, QChar(0xE8))}));
}

TEST_F(NotesIntoInvoices, SalesRowsMarkHiddenKitComponentsAndNameTheCustomer)
{
    // A description containing this word in any case gets the mark: both "KIT" and "kit" below
    // match "Kit".
    impostazione("Tag2NoStampaFT", "Kit");
    // These two settings add a row with the customer's name after the reference and alter its
    // wording: "COD. 12 Rossi" is expected as "COD.NEG. 12 Rossi".
    impostazione("RagSocRifDDT", "1");
    impostazione("ModificaRagSocRifDDT", "1");
    impostazione("AbilitaGestioneVeicoli", "1");
    sql("UPDATE CLIENTI SET RAGSOC = 'COD. 12 Rossi' WHERE CODICE = '1000'");
    sql("UPDATE LINEE SET RIFINFATT = 'DDT NUMERODOC MARCAVEICOLO TARGAVEICOLO KMVEICOLO' WHERE NOME = 'DDT1'");
    sql("INSERT INTO VEICOLI (CODICEVEICOLO, MARCA, TARGA) VALUES ('V1', 'Fiat', 'AB123CD')");
    const qint64 nota = notaRif();
    // The brand and plate in the reference come from the vehicle record with this code, the
    // kilometres from the note itself.
    aggiorna("DDT", nota, "CODICEVEICOLO = 'V1', KM = 5400");
    riga(false, nota, 1, "ART1", "Componente KIT blu", 1, 1);
    riga(false, nota, 2, "ART1", "Componente kit rosso", 1, 1);
    riga(false, nota, 3, "ART1", "Altro", 1, 1);
    sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'vedi' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(nota));
    const qint64 fattura = documento();

    EXPECT_EQ(gira(nota, fattura), QString::number(fattura));
    EXPECT_EQ(righe("RIGHE", fattura).mid(0, 2), (QStringList{"1|DDT 0123 Fiat AB123CD 5400", "2|COD.NEG. 12 Rossi"}));
    // The reference and the customer's name take rows 1 and 2, so the note's rows 1 to 3 become 3
    // to 5.
    EXPECT_EQ(campoRiga("RIGHE", fattura, 3, "NOTE"), "<NOSTAMPAFT>");
    // Notes already on the row are kept, and the mark follows after a carriage return.
    EXPECT_EQ(campoRiga("RIGHE", fattura, 4, "NOTE"), "vedi\r<NOSTAMPAFT>");
    EXPECT_EQ(campoRiga("RIGHE", fattura, 5, "NOTE"), "<NULL>");

    // A purchase invoice neither names the party nor marks components.
    const qint64 carico = notaRif(true);
    riga(true, carico, 1, "ART1", "Componente KIT blu", 1, 1);
    const qint64 fatturaCar = documento("FATTURECAR");
    nuovaVista();
    EXPECT_EQ(elab().GiraDDTCarSuFTCarI(QString::number(carico), QString::number(fatturaCar), 0), fatturaCar);
    // The settings above are still in force, yet the article comes straight after the reference
    // and there is no row with a name.
    EXPECT_EQ(righe("RIGHEFATTURECAR", fatturaCar), (QStringList{"1|" + kRif, "2|Componente KIT blu"}));
    EXPECT_EQ(campoRiga("RIGHEFATTURECAR", fatturaCar, 2, "NOTE"), "<NULL>");
}

TEST_F(NotesIntoInvoices, StampDutyOnExemptRowsAboveTheMinimum)
{
    impostazione("MinimoPerBollo", "100");
    impostazione("ValBolli", "2");
    impostazione("CodiceIVAEsenzione", "81");
    sql("UPDATE LINEE SET RIFINFATT = NULL WHERE NOME = 'DDT1'");
    // The minimum must be exceeded: exempt rows of 100.00 give nothing, 100.01 gives the 2.00 duty
    // and the text "Bollo". A document already saying "No Bollo" keeps that text and gets no duty
    // even at 150.00. With no exemption code set, no amount is charged either.
    const struct {
        double importo;
        const char* bolloDocumento;
        const char* codice;  // CodiceIVAEsenzione for the case
        const char* articolo15a;
        const char* bollo;
    } casi[] = {
        {100.00, nullptr, "81", "<NULL>", "<NULL>"},
        {100.01, nullptr, "81", "2.00", "Bollo"},
        {150.00, "No Bollo", "81", "<NULL>", "No Bollo"},
        {150.00, nullptr, "", "<NULL>", "<NULL>"},
    };
    for (const auto& c : casi) {
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'CodiceIVAEsenzione'").arg(c.codice));
        const qint64 nota = notaRif();
        riga(false, nota, 1, "ART1", "Esente", 1, c.importo, 81);
        // The taxable 500 must not count towards the minimum; if it did, the 100.00 case would be
        // charged too.
        riga(false, nota, 2, "ART1", "Imponibile", 1, 500, 22);
        const qint64 fattura = documento();
        // Written on the document before the call, because the text already there decides whether
        // the duty is added.
        if (c.bolloDocumento) aggiorna("FATTURE", fattura, QStringLiteral("BOLLO = '%1'").arg(c.bolloDocumento));
        nuovaVista();
        EXPECT_EQ(gira(nota, fattura), QString::number(fattura)) << c.importo;
        EXPECT_EQ(campo("FATTURE", fattura, "ARTICOLO15A"), c.articolo15a) << c.importo << c.codice;
        EXPECT_EQ(campo("FATTURE", fattura, "BOLLO"), c.bollo) << c.importo << c.codice;
    }
}

TEST_F(NotesIntoInvoices, FailedRowUndoesTheWholeCall)
{
    // Makes the database refuse a row described as 'Rotta'. The error it raises carries the
    // GUASTO_PROVA text looked for below.
    guasto("RIGHE", "INSERT", "NEW.DESCRIZIONE = 'Rotta'");
    guasto("RIGHEFATTURECAR", "INSERT", "NEW.DESCRIZIONE = 'Rotta'");
    const qint64 nota = notaRif(), carico = notaRif(true);
    // The sound row comes first, so the failure arrives after the invoice has already received
    // something. Finding no rows afterwards shows that the earlier writes were undone too.
    riga(false, nota, 1, "ART1", "Sana", 1, 1);
    riga(false, nota, 2, "ART1", "Rotta", 1, 1);
    riga(true, carico, 1, "ART1", "Rotta", 1, 1);
    aggiorna("DDT", nota, "SPESETRASPORTO = 10");
    const qint64 fattura = documento(), fatturaCar = documento("FATTURECAR");

    plat::ScriptedMessages messaggi;
    EXPECT_EQ(gira(nota, fattura), "0");
    ASSERT_EQ(messaggi.texts().size(), 1);
    // Only the start is compared, because the database's own error text follows the carriage
    // return.
    EXPECT_TRUE(messaggi.texts()[0].startsWith(
        QStringLiteral("Errore interno di riversamento del DDT %1 nella fattura %2:\r").arg(nota).arg(fattura)))
        << messaggi.texts()[0].toStdString();
    EXPECT_TRUE(messaggi.texts()[0].contains("GUASTO_PROVA"));
    EXPECT_TRUE(righe("RIGHE", fattura).isEmpty());
    EXPECT_EQ(campo("FATTURE", fattura, "SPESETRASPORTO"), "0.00");
    EXPECT_EQ(campo("DDT", nota, "FATTURATO"), "0");

    messaggi.clear();
    EXPECT_EQ(elab().GiraDDTCarSuFTCarI(QString::number(carico), QString::number(fatturaCar), 0), 0);
    // The purchase message is compared whole: it points to Errore.sql and does not quote the
    // database error.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno di riversamento del DDT di carico %1 nella "
                                                           "fattura di carico %2. Controllare il file Errore.sql")
                                                .arg(carico)
                                                .arg(fatturaCar)});
    EXPECT_TRUE(righe("RIGHEFATTURECAR", fatturaCar).isEmpty());
    EXPECT_EQ(campo("DDTCAR", carico, "FATTURATO"), "0");
    // The headers stay.
    EXPECT_EQ(campo("FATTURE", fattura, "ID"), QString::number(fattura));
}

TEST_F(NotesIntoInvoices, CreditNoteTakesTheIncomingNote)
{
    const qint64 carico = notaRif(true);
    riga(true, carico, 1, "ART1", "Reso", 1, 7);
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET NUMERATA = 1 WHERE CODICEDOCUMENTO = %1").arg(carico));
    const qint64 nota = documento();
    // Credit notes live in the same table as sales invoices, so the type is what turns this header
    // into one.
    aggiorna("FATTURE", nota, "TIPODOCUMENTO = 'NCV'");
    EXPECT_EQ(elab().GiraDDTCarSuNotaCredI(QString::number(carico), QString::number(nota), 0), nota);
    EXPECT_EQ(righe("RIGHE", nota), (QStringList{"1|" + kRif, "2|Reso"}));
    // The row goes into the sales table, so the incoming note's ID is stored in RIFDDT and not in
    // RIFDDTCAR.
    EXPECT_EQ(campoRiga("RIGHE", nota, 2, "RIFDDT"), QString::number(carico));
    // NUMERATA was set to 1 on the note's row and is not carried into a credit note, unlike a
    // sales invoice.
    EXPECT_EQ(campoRiga("RIGHE", nota, 2, "NUMERATA"), "<NULL>");
    EXPECT_EQ(campo("DDTCAR", carico, "IDFATTURA"), QString::number(nota));

    // A document that does not exist is refused without a trace.
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(elab().GiraDDTCarSuNotaCredI(QString::number(carico), "999", 0), 0);
    EXPECT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = 999"), "0");
}

} // namespace
