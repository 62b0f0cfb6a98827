// The barcode import of the quick rows page: refused outside the KELV2012
// model, all or nothing on the database (rows and total committed
// together, nothing left by a failing barcode or a blocked article), the
// note locked again at the end, and a failed relock turning the page
// read-only with the holder's name.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoRapido.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "framework/db/Schema.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;

namespace {

// Each test opens real note windows on a test database, hands them a barcode file through a
// replaced file chooser, clicks the import button and reads the outcome back by SQL. Windows of
// two users can be open side by side, which is how the lock on a note is checked from the outside.
class TestoRapidoDDTTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        // Both users need a last used line for either direction, because the second one opens the
        // same notes in the lock checks.
        for (int u : {utente, secondoUtente}) {
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDTCar"), QStringLiteral("DCAR1"));
        }
        impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
        impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard3"));
        // Serials of mode Standard3: the code in 1-12, the extension in 14-16.
        articolo(QStringLiteral("MAGLIA000001"), QStringLiteral("001"), QStringLiteral("Maglia dell'anno"), 10, 0);
        articolo(QStringLiteral("MAGLIA000002"), QStringLiteral("002"), QStringLiteral("Maglia due"), 20, 0);
        articolo(QStringLiteral("BLOCCO000001"), QStringLiteral("001"), QStringLiteral("Bloccato"), 5, 1);
        // The discount sits on the second article alone, so an expected discount of 10 on a row
        // shows that it was read from that row's own article.
        sql(QStringLiteral("UPDATE ANAMAG SET SCONTO1 = 10 WHERE CODICE = 'MAGLIA000002'"));
    }
    void TearDown() override
    {
        // The windows go before the base fixture is torn down, since they work on its database and
        // hold transactions there. Left to the member's destructor, they would outlive that
        // teardown.
        finestre.clear();
        ArchivioNote::TearDown();
    }
    void articolo(const QString& codice, const QString& est, const QString& descrizione, double acquisto, int status)
    {
        // The three texts are substituted in one pass and the numbers afterwards, into %4 and %5.
        // The apostrophe is doubled for SQL, so "Maglia dell'anno" is stored with a plain single
        // quote.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOACQUISTONETTO, "
                           "STATUS) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', '%3', 'PZ', 4, %4, %5)")
                .arg(codice, est, QString(descrizione).replace(QStringLiteral("'"), QStringLiteral("''")))
                .arg(acquisto)
                .arg(status));
    }
    // A user of 0 stands for the first user. The returned reference stays valid when more windows
    // are opened, because the vector moves its pointers and not the forms, but it dangles after
    // finestre.clear().
    TDDTForm& finestra(bool carico = false, int chi = 0)
    {
        finestre.push_back(std::make_unique<TDDTForm>(nullptr, carico, contesto(chi ? chi : utente)));
        return *finestre.back();
    }
    // The quick rows of the note opened.
    TDDTForm& apri(bool carico, qint64 id, int chi = 0)
    {
        TDDTForm& f = finestra(carico, chi);
        // These are EXPECT checks because the ASSERT macros return without a value, which a
        // function returning a reference can't do. After a failure here the test therefore goes on
        // with the window as it is.
        EXPECT_TRUE(f.Posiziona(id));
        f.VaiAlTesto(true);
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTestoRapido);
        return f;
    }
    // The same path is truncated and rewritten at each call, so a test has one barcode file at a
    // time. The file is flushed and closed when f goes out of scope, before the caller starts the
    // import. The last line has no line end.
    QString file(const QStringList& righe)
    {
        const QString p = inst.companyFolder() + QStringLiteral("barcode.txt");
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(righe.join(QLatin1Char('\n')).toUtf8());
        return p;
    }
    void importa(TDDTForm& f, const QString& percorso)
    {
        // The path is captured by value because the chooser stays in the form after this helper
        // has returned.
        f.ScegliFileTestoRapido = [percorso] { return percorso; };
        // A failed ASSERT leaves this helper only, and the calling test continues with its own
        // checks. A disabled button would ignore the click without a sign, hence the check before
        // it.
        ASSERT_TRUE(f.FrameDDTTestoRapido1->ButtonImport->isEnabled());
        f.FrameDDTTestoRapido1->ButtonImport->click();
    }
    QString righe(bool carico, qint64 id)
    {
        // NULLs are made visible: "-" for extension and serial, -1.00 for the amount, so a row
        // without a price differs from one priced 0. A note without rows gives an empty string, as
        // LIST over nothing is NULL. The inner ORDER BY puts the rows in sequence.
        return val(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT NRIGA || ' ' || CODICEARTICOLO || ' ' || "
                                  "COALESCE(ESTENSIONECODICE, '-') || ' ' || COALESCE(SERIALE, '-') || ' ' || CAST(COALESCE(IMPORTO, -1) AS NUMERIC(9,2)) "
                                  "AS R FROM %1 WHERE CODICEDOCUMENTO = %2 ORDER BY NRIGA)")
                       .arg(carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"))
                       .arg(id));
    }
    // Another user opening the note finds it held by "mario".
    void bloccataDaMario(bool carico, qint64 id)
    {
        // The first user's window must still be open at this point, since it is the one expected
        // to hold the note. The second window stays in finestre until the next clear.
        TDDTForm& altro = apri(carico, id, secondoUtente);
        EXPECT_TRUE(altro.TestoSolaLettura());
        EXPECT_EQ(altro.MotivoSolaLettura(), QStringLiteral("TESTO OCCUPATO DALL'UTENTE mario"));
    }

    plat::ScriptedMessages messaggi;
    // Declared after messaggi, so that windows still open at destruction go before the message
    // recorder.
    std::vector<std::unique_ptr<TDDTForm>> finestre;
};

TEST_F(TestoRapidoDDTTest, AGoodFileCommitsRowsAndTotalTogetherAndTheNoteIsLockedAgain)
{
    const qint64 id = nota(false);
    // The existing row has number 3 on purpose. The imported ones must become 4 and 5, following
    // the highest number; counting rows would give 2 and 3.
    riga(false, id, 3, QStringLiteral("ART1"), QStringLiteral("Tre"), 1, 10, 0);
    sql(QStringLiteral("UPDATE DDT SET TOTALEIMPONIBILE = 10 WHERE ID = %1").arg(id));
    TDDTForm& f = apri(false, id);
    // Four lines give two rows: text after the semicolon is dropped, while the blank line and the
    // one with an empty first field are skipped without a message.
    importa(f, file({QStringLiteral("MAGLIA000001-001AAAA;altro"), QString(), QStringLiteral(";solo secondo"),
                     QStringLiteral("MAGLIA000002-002BBBB")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Bands off: a customer's row has no price, its discounts stay the article's.
    EXPECT_EQ(righe(false, id), QStringLiteral("3 ART1 - - 10.00|4 MAGLIA000001 001 MAGLIA000001-001AAAA -1.00|"
                                               "5 MAGLIA000002 002 MAGLIA000002-002BBBB -1.00"));
    // VAT code 22 is not the article's, which is 4. The article's code is used when the customer
    // has no habitual one, as the last test shows. The discount of 10 is the article's SCONTO1.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE || '/' || UDM || '/' || CODIVA || '/' || CAST(SCONTO AS INTEGER) FROM RIGHEDDT "
                                 "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 5").arg(id)),
              QStringLiteral("Maglia due/PZ/22/10"));
    // The article's straight apostrophe arrives in the row as an acute accent.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id)),
              QStringLiteral("Maglia dell´anno"));
    // The total stays at the 10 of the first row, because the two imported rows have no price to
    // add.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 10);
    // The page shows the rows, standing on the last one written.
    plat::Query& q = f.FrameDDTTestoRapido1->QueryTesto;
    ASSERT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NRIGA")).asInteger(), 5);
    EXPECT_FALSE(f.TestoSolaLettura());
    bloccataDaMario(false, id);
}

TEST_F(TestoRapidoDDTTest, AnIncomingNoteIsPricedAtThePurchasePriceAndTotalled)
{
    const qint64 id = nota(true);
    TDDTForm& f = apri(true, id);
    importa(f, file({QStringLiteral("MAGLIA000001-001AAAA"), QStringLiteral("MAGLIA000002-002BBBB")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Numbering starts at 1 on an empty note. The amounts are the purchase prices given in SetUp,
    // 10 and 20, which make up the total of 30 checked next.
    EXPECT_EQ(righe(true, id), QStringLiteral("1 MAGLIA000001 001 MAGLIA000001-001AAAA 10.00|"
                                              "2 MAGLIA000002 002 MAGLIA000002-002BBBB 20.00"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDTCAR WHERE ID = %1").arg(id)), 30);
    bloccataDaMario(true, id);
}

TEST_F(TestoRapidoDDTTest, AFailingBarcodeLeavesNoRowAndTheTotalUnchanged)
{
    struct Caso {
        const char* nome;
        QString terzo, messaggio;
    };
    const Caso casi[] = {
        {"not a serial", QStringLiteral("CORTO"),
         QStringLiteral("Errore nell'import barcode \"CORTO\":\nBarcode \"CORTO\" non riconosciuto\nElaborazione interrotta")},
        {"blocked article", QStringLiteral("BLOCCO000001-001CCCC"),
         QStringLiteral("Barcode \"BLOCCO000001-001CCCC\" (art. \"BLOCCO000001\", est. \"001\") non riconosciuto")},
    };
    // The bad barcode comes third, after two good ones and before another. Rows already worked
    // must vanish with it, and the single message expected shows that the run ended there.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The document number comes from the position in the table, 10 and then 11, so the two
        // notes differ. The subtraction works only because c is a reference into casi; a copy
        // would have an unrelated address.
        const qint64 id = nota(true, QString::number(&c - casi + 10));
        riga(true, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 7, 0);
        sql(QStringLiteral("UPDATE DDTCAR SET TOTALEIMPONIBILE = 7 WHERE ID = %1").arg(id));
        TDDTForm& f = apri(true, id);
        messaggi.clear();
        importa(f, file({QStringLiteral("MAGLIA000001-001AAAA"), QStringLiteral("MAGLIA000002-002BBBB"), c.terzo,
                         QStringLiteral("MAGLIA000001-001DDDD")}));
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        EXPECT_EQ(righe(true, id), QStringLiteral("1 ART1 - - 7.00"));
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDTCAR WHERE ID = %1").arg(id)), 7);
        // A failed import must not cost the user the page: it stays editable and the note is held
        // again, which the second user's attempt confirms.
        EXPECT_FALSE(f.TestoSolaLettura());
        bloccataDaMario(true, id);
        // The windows of this case are closed before the next one starts, so that none of their
        // locks reach into it.
        finestre.clear();
    }
}

TEST_F(TestoRapidoDDTTest, OtherModelsAreRefusedAndANoteTakenMeanwhileTurnsReadOnly)
{
    const qint64 id = nota(false);
    {
        TDDTForm& f = apri(false, id);
        // The model is changed on the open window's module, not in the settings, so the check has
        // to read the module's value at the moment of the click.
        f.ModuloDocumenti()->ModelloPersonalizzazioni = QStringLiteral("STANDARD");
        bool chiesto = false;
        f.ScegliFileTestoRapido = [&] {
            chiesto = true;
            return QString();
        };
        f.FrameDDTTestoRapido1->ButtonImport->click();
        // The refusal comes before the file is asked for, so the chooser must not have run.
        EXPECT_FALSE(chiesto);
        EXPECT_EQ(messaggi.texts(),
                  QStringList{QStringLiteral("Funzionalità implementata solo per il modello personalizzazione \"KELV2012\"")});
        f.FrameDDTTestoRapido1->ButtonChiudi->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        // This ends the first window's hold on the note before the second part reopens it. The
        // reference f is dead from here on, and so the block closes with it.
        finestre.clear();
    }
    messaggi.clear();
    TDDTForm& primo = apri(false, id);
    // The lock dropped by an earlier command and taken by another user: the
    // holder's lock refuses the new total, nothing stays, and the import's
    // relock fails turning the page read-only naming the holder.
    primo.Transazione2.restart();
    TDDTForm& secondo = apri(false, id, secondoUtente);
    // Without this the scenario would not exist: the second user must really have got the note for
    // the first one's import to collide.
    ASSERT_FALSE(secondo.TestoSolaLettura());
    importa(primo, file({QStringLiteral("MAGLIA000001-001AAAA")}));
    EXPECT_TRUE(primo.TestoSolaLettura());
    EXPECT_TRUE(primo.MotivoSolaLettura().startsWith(QStringLiteral("TESTO OCCUPATO DALL'UTENTE ")))
        << primo.MotivoSolaLettura().toStdString();
    EXPECT_EQ(primo.FrameDDTTestoRapido1->LabelSolaLettura->text(), primo.MotivoSolaLettura());
    EXPECT_FALSE(primo.FrameDDTTestoRapido1->ButtonImport->isEnabled());
    // The size is asserted first because the next check reads element 0. One message also means
    // that the failed relock is told through the page's label and not by a box of its own.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(
        QStringLiteral("Errore interno durante l'aggiornamento del totale documento:\r")));
    EXPECT_EQ(righe(false, id), QString());
}

TEST_F(TestoRapidoDDTTest, ACustomerWithoutBandIsPricedWithItsInvoiceHoldersBand)
{
    {
        Schema s;
        // The procedures have to exist before the ALTER PROCEDURE below can replace the body of
        // one of them.
        DichiaraProcedurePrezziDimostrative(s);
        inst.applyCompanySchema(s);
    }
    // The price answered shows the band asked: band x 10 + 1000 a piece,
    // + 0.5 with an extension.
    sql(QStringLiteral(
        "ALTER PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10)) "
        "RETURNS (PREZZONETTO DECIMAL(15,4), PREZZOSCONTATO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), "
        "SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), PROVVIGIONE DECIMAL(15,4), OMA_SOGLIA INTEGER, "
        "OMA_CODICE VARCHAR(30), OMA_ESTENSIONE VARCHAR(3), OMA_QUANTITA INTEGER, OMA_MULTIPLI INTEGER, "
        "LISTINO_APP INTEGER, SCONTO DECIMAL(15,4)) AS BEGIN "
        "PREZZONETTO = FASCIA * 10 + QUANTITA * 1000 + IIF(ESTENSIONE = '0', 0, 0.5); "
        "SCONTOUNO = 20; SCONTODUE = 10; SCONTOTRE = 0; PROVVIGIONE = 2.5; SUSPEND; END"));
    impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    // Customer 3200 has band 3, while 3100 has none and names 3200 as its invoice holder. The note
    // is made out to 3100, so band 3 can only come through that link.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('3200', 'Intestataria', '3')"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INTESTATARIOFATTURA) VALUES ('3100', 'Senza fascia', '3200')"));
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '3100' WHERE ID = %1").arg(id));
    TDDTForm& f = apri(false, id);
    importa(f, file({QStringLiteral("MAGLIA000001-001AAAA")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    const QString riga = QStringLiteral(" FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id);
    // Band 3, one piece, extension 001: 3 x 10 + 1 x 1000 + 0.5 = 1030.5.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT PREZZOUNITARIO") + riga), 1030.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SCONTO + SCONTO2") + riga), 30);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT PERCPROVVIGIONE") + riga), 2.5);
    // The customer has no habitual VAT code: the article's.
    EXPECT_EQ(val(QStringLiteral("SELECT CODIVA") + riga), QStringLiteral("4"));
    // The discounts apply one after the other: 1030.5 less 20% is 824.4, less 10% is 741.96. Added
    // up to 30% they would give 721.35. The tolerance allows for rounding in the stored total.
    EXPECT_NEAR(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 1030.5 * 0.8 * 0.9, 1e-3);
}

} // namespace
