// The information panel, the account, the photo and the DHL line of the
// invoice rows, on a real archive with the rows editor shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/IntegrDHLForm.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Fixture for the information panel, the account and the photo, and the base of the DHL fixture
// further down. It works on the shown rows editor through `frame` and on its table through `t()`.
class InfoFatture : public testing_support::RigheFattureProva {
protected:
    // The replaced search outlives the test that sets it, and its lambda refers to local variables
    // of that test. It is emptied here so that no later search calls into variables that are gone.
    void TearDown() override
    {
        RicercaAzinelSostituibile() = {};
        RigheFattureProva::TearDown();
    }
    // The texts come in the order used by the expected lists. ValInfoUtile stays last because the
    // panel test takes it off the end and checks it separately.
    QStringList pannello()
    {
        QStringList r;
        for (QLabel* l : {frame->ValInfoOrdinato, frame->ValInfoOrdinatoCorrente, frame->ValInfoOrdinatoFor,
                          frame->ValInfoUltimoPrezzo, frame->ValInfoUltimaData, frame->ValInfoDisponibili,
                          frame->ValInfoDifettosi, frame->ValInfoUtile})
            r << l->text();
        return r;
    }
    // Stock, orders and sales of ART1 in warehouse 1 (the invoices' one)
    // and beside it.
    void movimenti()
    {
        // Rows already present for the two articles would add to the figures below, so they are
        // removed first.
        sql(q("DELETE FROM PROGMAG WHERE CODICE IN ('ART1', 'ART2')"));
        sql(q("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, QUANTITADIFETT, ORDINICLI, "
              "ORDINIFOR, ULTIMOPREZZOACQUISTO, ULTIMADATAACQUISTO) VALUES (901, 1, 0, 'ART1', 10, 1, 5, 7, 3.456, "
              "'2024-03-04')"));
        sql(q("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES (902, 2, 0, 'ART2', 50)"));
        int id = 901;
        // Inserts one order line of ART1. A null customer or supplier becomes SQL NULL, and `id`
        // moves on at each call, so the lines never collide.
        auto ordine = [&](const char* cli, const char* forn, int mag, double o, double e, double a) {
            sql(q("INSERT INTO MOVORD (ID, MAGAZZINO, CODICECLIENTE, CODICEFORNITORE, CODICEARTICOLO, QUANTITAORDINATA, "
                  "QUANTITAEVASA, QUANTITAANNULLATA) VALUES (%1, %2, %3, %4, 'ART1', %5, %6, %7)")
                    .arg(id++)
                    .arg(mag)
                    .arg(cli ? q("'%1'").arg(q(cli)) : q("NULL"), forn ? q("'%1'").arg(q(forn)) : q("NULL"))
                    .arg(o)
                    .arg(e)
                    .arg(a));
        };
        // The first two lines are what customer 1000 still has open in warehouse 1: 10 - 3 - 2 =
        // 5, plus 4, makes 9. The next two hold 100 each, for another customer and another
        // warehouse, so that a missing filter shows up at once.
        ordine("1000", nullptr, 1, 10, 3, 2);
        ordine("1000", nullptr, 1, 4, 0, 0);
        ordine("1001", nullptr, 1, 100, 0, 0);
        ordine("1000", nullptr, 2, 100, 0, 0);
        // The supplier's only line leaves 8 - 1 - 0 = 7 open, the figure expected on the purchase
        // side.
        ordine(nullptr, "2000", 1, 8, 1, 0);
        // Apart from code and description the two reasons differ only in AGGIORNADATAULTIMAVEND,
        // so that flag is what can tell a sale from a return.
        sql(q("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, AGGIORNADATAULTIMAVEND) VALUES ('VZ', 'Vendita', 'C', '1')"));
        sql(q("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, AGGIORNADATAULTIMAVEND) VALUES ('RZ', 'Reso', 'C', '0')"));
        id = 901;
        // The date fills both DATA and RIFDATADOC, since %3 appears twice in the statement. `id`
        // was set back to 901 because MOVMAG is numbered on its own.
        auto vendita = [&](const char* causale, const char* cli, const char* data, int doc, double prezzo) {
            sql(q("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, "
                  "RIFDATADOC, RIFIDDOC) VALUES (%1, 1, '%2', '%3', '%4', 'ART1', 1, %5, '%3', %6)")
                    .arg(id++)
                    .arg(q(causale), q(data), q(cli))
                    .arg(prezzo)
                    .arg(doc));
        };
        vendita("VZ", "1000", "2024-05-02", 7, 12.5);
        // Two sales fall on the same day, and document 9 is inserted before document 8. The price
        // of document 9 is expected, so the choice follows the document number and not the order
        // of insertion.
        vendita("VZ", "1000", "2024-06-01", 9, 14.504);
        vendita("VZ", "1000", "2024-06-01", 8, 13);
        // Not sales of this customer: a return, another customer.
        vendita("RZ", "1000", "2024-07-01", 20, 99);
        // The return and the other customer's sale carry later dates than the true last sale, so
        // taking either by mistake would show 99 or 98 as the price.
        vendita("VZ", "1001", "2024-08-01", 21, 98);
    }
};

} // namespace

TEST_F(InfoFatture, PanelShowsTheInvoicesWarehouseAndThePartysOrdersAndLastSale)
{
    articolo(QStringLiteral("ART2"), QString());
    movimenti();
    struct Caso {
        bool acquisto;
        const char* articolo;
        QStringList atteso;  // ordered, by the party, to/from the others, last price, last date, present, faulty
    };
    // For a sale the first and third figures are ORDINICLI 5 and ORDINIFOR 7, and for a purchase
    // they change places. Prices are rounded to two decimals and lose trailing zeros: 14.504 gives
    // 14,5 and 3.456 gives 3,46. ART2 has stock only in warehouse 2, so its quantities are 0 and
    // its last price and date N/A.
    const Caso casi[] = {
        // Ordered by the customer: 10 - 3 - 2 + 4; the last sale is of the
        // 1st of June, document 9 before 8.
        {false, "ART1", {q("5"), q("9"), q("7"), q("14,5"), q("01/06/2024"), q("10"), q("1")}},
        // The supplier's side: the progressives swapped, the last purchase.
        {true, "ART1", {q("7"), q("7"), q("5"), q("3,46"), q("04/03/2024"), q("10"), q("1")}},
        // Stock in another warehouse only.
        {false, "ART2", {q("0"), q("0"), q("0"), q("N/A"), q("N/A"), q("0"), q("0")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.articolo) + (c.acquisto ? " acquisto" : " vendita"));
        const qint64 id = testataFattura(c.acquisto, QStringLiteral("00%1").arg(c.acquisto ? 2 : 1));
        rigaFattura(c.acquisto, id, 1, q(c.articolo), QStringLiteral("Riga"), 1, 1);
        apri(id, c.acquisto);
        t().first();
        // Called directly, so the check does not have to wait for the panel's timer.
        frame->DecodificaInfo();
        QStringList p = pannello();
        const QString utile = p.takeLast();
        EXPECT_EQ(p, c.atteso);
        QString atteso;
        // The useful quantity is not written into the table of cases. It is compared with what the
        // warehouse module answers for the same article, so the panel must agree with that module.
        dm->ModuloMagazzino->DecodificaQUtile(q(c.articolo), QString(), atteso);
        EXPECT_EQ(utile, atteso);
    }
}

// One frame decoding row after row, and the stock another user changes
// meanwhile: each decoding shows its own row's article as stored now.
TEST_F(InfoFatture, EachDecodingShowsItsOwnRowsArticleAsStoredNow)
{
    articolo(QStringLiteral("ART2"), QString());
    movimenti();
    // movimenti() puts ART2 in warehouse 2, where the panel would show 0. Moved to warehouse 1,
    // its 50 can be told from the 10 of ART1.
    sql(q("UPDATE PROGMAG SET MAGAZZINO = 1 WHERE CODICE = 'ART2'"));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 1);
    rigaFattura(false, id, 2, QStringLiteral("ART2"), QStringLiteral("Riga"), 1, 1);
    apri(id);
    // `riga` counts from 0: the cursor goes to the first row, then moves on that many times before
    // the panel is decoded.
    auto disponibili = [&](int riga) {
        t().first();
        for (int i = 0; i < riga; ++i) t().next();
        frame->DecodificaInfo();
        return frame->ValInfoDisponibili->text();
    };
    EXPECT_EQ(disponibili(0), q("10"));
    EXPECT_EQ(disponibili(1), q("50"));
    // Going back to the first row shows that its figure is neither left over from the second row
    // nor lost after it.
    EXPECT_EQ(disponibili(0), q("10"));
    sql(q("UPDATE PROGMAG SET QUANTITAPRESENTE = 11 WHERE CODICE = 'ART1'"));
    // The rows read again, as the next opening of the rows reads them.
    frame->Testo()->Righe().Transazione()->restart();
    EXPECT_EQ(disponibili(0), q("11"));
    // The row whose stock did not change must still show its own 50 after the restart.
    EXPECT_EQ(disponibili(1), q("50"));
}

TEST_F(InfoFatture, PanelReadsOncePerTimerExpiryWhileTheCursorMoves)
{
    movimenti();
    const qint64 id = testataFattura(false);
    // Odd rows hold ART1 and even ones ART2, so each step of the cursor lands on a different
    // article and gives the panel a reason to read.
    for (int i = 1; i <= 6; ++i)
        rigaFattura(false, id, i, i % 2 ? QStringLiteral("ART1") : QStringLiteral("ART2"), QStringLiteral("Riga"), 1, 1);
    apri(id);
    // Opening the rows may leave the timer running. It is allowed to expire before the counter is
    // noted, with a limit of 3 seconds so that a timer that never stops cannot hang the test.
    QElapsedTimer attesa;
    attesa.start();
    while (frame->TimerInfo->Attivo() && attesa.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    const int prima = frame->LettureInfo;
    // Three passes over six rows make 18 moves. Events are processed at each one, so a timer that
    // had expired would get its chance to read and be counted.
    for (int giro = 0; giro < 3; ++giro)
        for (t().first(); !t().eof(); t().next()) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    EXPECT_EQ(frame->LettureInfo, prima) << "no read before the timer expires";
    attesa.restart();
    while (frame->TimerInfo->Attivo() && attesa.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    // All 18 moves together cost one read, made once the cursor has come to rest.
    EXPECT_EQ(frame->LettureInfo, prima + 1);
}

TEST_F(InfoFatture, AccountSearchWritesTheAnswerOnlyAndShowsItsDescription)
{
    // RDB$RELATIONS is Firebird's own list of tables. PCONTI is created only when the archive does
    // not have it yet, since creating it twice would fail.
    if (val(q("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PCONTI'")) == q("0"))
        sql(q("CREATE TABLE PCONTI (CODICE VARCHAR(11) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(30))"));
    sql(q("INSERT INTO PCONTI (CODICE, DESCRIZIONE) VALUES ('0501001', 'Merci c/vendite')"));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
    apri(id);
    QStringList richieste;
    QString risposta;
    // Stands in for the search window: it keeps each request and answers with the value `risposta`
    // has at that moment. Because the variable is captured by reference, changing it later changes
    // the next answer without setting the search again.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& a) {
        richieste << r;
        a = risposta;
        return true;
    };
    frame->ButtonConto->click();
    ASSERT_EQ(richieste.size(), 1);
    // Only the parts that matter are looked for, so the order of the elements in the request is
    // left free.
    for (const char* parte : {"<NomeTabella>PCONTI</NomeTabella>", "<SituazioneForm>194</SituazioneForm>",
                              "<SituazioneZynGrid>195</SituazioneZynGrid>", "<CodiceProgetto>202</CodiceProgetto>",
                              "<Nome>NATURA</Nome>", "<FocusIniziale>CODICE</FocusIniziale>"})
        EXPECT_TRUE(richieste[0].contains(q(parte))) << parte;
    // CONTO is still empty at this first click, so the request has no field to position on.
    EXPECT_FALSE(richieste[0].contains(q("PosizionaCampo")));
    EXPECT_FALSE(t().isEditing()) << "an empty answer leaves the row";
    EXPECT_TRUE(campo(0, "CONTO").isEmpty());

    // From here the search returns an account. The row goes into editing and the field shows the
    // code at once.
    risposta = q("0501001");
    frame->ButtonConto->click();
    EXPECT_TRUE(t().isEditing());
    EXPECT_EQ(frame->EditConto->text(), q("0501001"));
    EXPECT_TRUE(frame->StaticConto->text().isEmpty()) << "the description waits for the timer";
    // The timer's handler is called by hand. No events are processed before it, so the description
    // cannot have arrived earlier by itself.
    frame->TimerContoTimer();
    EXPECT_EQ(frame->StaticConto->text(), q("Merci c/vendite"));
    frame->ButtonConto->click();
    // This is the third request, index 2, and the first made with an account on the row: the code
    // is now passed to the search.
    EXPECT_TRUE(richieste[2].contains(q("<ValoreCampo>0501001</ValoreCampo>")));
}

TEST_F(InfoFatture, PhotoNeedsARowWithAnArticle)
{
    const qint64 vuota = testataFattura(false);
    apri(vuota);
    // Opening an invoice without rows can leave a new row being inserted. It is cancelled, because
    // the first message is about having no row at all.
    if (t().state() == plat::Dataset::Insert) t().cancel();
    messaggi.clear();
    frame->ButtonVykPhotoClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Inserire prima una riga")});

    const qint64 id = testataFattura(false, QStringLiteral("0002"));
    // A purely descriptive row, with text but no article, gets past the first guard and reaches
    // the second one.
    rigaFattura(false, id, 1, QString(), QStringLiteral("Solo testo"), 0, 0);
    apri(id);
    t().first();
    messaggi.clear();
    frame->ButtonVykPhotoClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Si prega di impostare un articolo prima della selezione foto")});
}

// ---- The DHL line of the rows.

namespace {

// Adds to the panel fixture a way to run the DHL dialog and to prepare an invoice whose single row
// has a chosen note and unit.
class DHLFatture : public InfoFatture {
protected:
    // Runs the rows command; `passo` fills the dialog, which is then
    // confirmed. The line the dialog was opened with.
    QString comando(const std::function<void(TFTIntegrDHLForm&)>& passo = {})
    {
        QString proposta;
        // The driver must be in place before IntegrazioniDHL() is called, because that call does
        // not return until the dialog is closed. Other modal forms are ignored.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* f = dynamic_cast<TFTIntegrDHLForm*>(&w);
            if (!f) return;
            // The line is taken before `passo` changes anything, so it is what the dialog proposed
            // and not what the test typed.
            proposta = f->BuildRecord()->ToText();
            if (passo) passo(*f);
            f->ButtonOk->click();
        });
        frame->IntegrazioniDHL();
        return proposta;
    }
    // Stores a sales invoice with one row, 2 pieces of ART1 at 60, and opens it on that row. The
    // unit and the note are written before apri(), so that the editor reads them along with the
    // row. A null `note` leaves NOTE as it was inserted.
    qint64 fattura(const char* note = nullptr, const char* udm = "pz")
    {
        const qint64 id = testataFattura(false, QStringLiteral("%1").arg(++numero_, 4, 10, QLatin1Char('0')));
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Borsa pelle"), 2, 60);
        sql(q("UPDATE RIGHE SET UDM = '%1' WHERE CODICEFATTURA = %2").arg(q(udm)).arg(id));
        if (note) sql(q("UPDATE RIGHE SET NOTE = '%1' WHERE CODICEFATTURA = %2").arg(q(note)).arg(id));
        apri(id);
        t().first();
        return id;
    }
    // Counted up before use and padded to four digits, giving 0001, 0002 and so on, so a test can
    // store several invoices under different numbers.
    int numero_ = 0;
};

} // namespace

TEST_F(DHLFatture, ProposedLineFromTheRowIsWrittenIntoItsNotes)
{
    fattura();
    // The value is that of the whole row, 2 x 60 = 120, not the unit price. The unit "pz" passes
    // unchanged, whereas "nr" becomes EA in the next invoice.
    EXPECT_EQ(comando(), q("1|INV_ITEM|Borsa pelle||2|pz|120|EUR|||||||"));
    // The note receives the same line, enclosed between "<INTEGRAZIONI DHL:" and ">".
    EXPECT_EQ(campo(0, "NOTE"), q("<INTEGRAZIONI DHL:1|INV_ITEM|Borsa pelle||2|pz|120|EUR|||||||>"));
    EXPECT_TRUE(stato.RigheModificate);

    fattura(nullptr, "nr");
    EXPECT_EQ(comando(), q("1|INV_ITEM|Borsa pelle||2|EA|120|EUR|||||||"));

    // A tag in lower case is ordinary text: a second one is appended.
    fattura("<integrazioni dhl:1|X||||||||||||>");
    comando();
    // The search for the tag is case sensitive, so the text in lower case stays as it was and the
    // new tag follows it with no separator.
    EXPECT_EQ(campo(0, "NOTE"), q("<integrazioni dhl:1|X||||||||||||><INTEGRAZIONI DHL:1|INV_ITEM|Borsa pelle||2|pz|"
                                  "120|EUR|||||||>"));
}

TEST_F(DHLFatture, EditingKeepsTheStoredItemNumberAndSecondWeight)
{
    // The tag sits in the middle of the note, with item number 3 and second weight 4,2. Neither of
    // these can be typed in the dialog, so both must come through from the stored line.
    fattura("Fragile<INTEGRAZIONI DHL:3|INV_ITEM|Borsa||2|EA|120|EUR|1|4,2|IT||||> fine");
    comando([](TFTIntegrDHLForm& f) {
        EXPECT_TRUE(f.EditNArtUnivoco->isReadOnly());
        EXPECT_TRUE(f.EditPeso2->isReadOnly());
        f.EditPeso->setText(QStringLiteral("1,25"));
        f.RadioTaxSi->setChecked(true);
    });
    // Just two fields change: the weight from 1 to 1,25, and the tax answer, which becomes Y in
    // the last field but one. The text before and after the tag stays in place.
    EXPECT_EQ(campo(0, "NOTE"), q("Fragile<INTEGRAZIONI DHL:3|INV_ITEM|Borsa||2|EA|120|EUR|1,25|4,2|IT|||Y|> fine"));
}

TEST_F(DHLFatture, WrongInputKeepsTheDialogOpenAndTheRowUntouched)
{
    struct Caso {
        const char* nome;
        std::function<void(TFTIntegrDHLForm&)> passo;
        const char* avviso;
    };
    // Each case spoils one entry of a dialog that is otherwise valid. The material code is one
    // character short of six, the quantity is not whole, and the value has a thousands separator.
    // "|" separates the fields and ">" closes the tag, so either one inside a field would make the
    // stored line unreadable.
    const Caso casi[] = {
        {"materia prima", [](TFTIntegrDHLForm& f) { f.EditCodMateriaPrima->setText(QStringLiteral("12345")); },
         "Codice della materia prima se valorizzato deve essere da min. 6 a max 15 caratteri"},
        {"tipo senza dettagli", [](TFTIntegrDHLForm& f) { f.ComboRiferimentoTipo->setCurrentText(QStringLiteral("MID")); },
         "Riferimento dettagli mancante (Riferimento tipo valorizzato)"},
        {"dettagli senza tipo", [](TFTIntegrDHLForm& f) { f.EditRiferimentoDettagli->setText(QStringLiteral("R1")); },
         "Riferimento tipo mancante (Riferimento dettagli valorizzato)"},
        {"quantità", [](TFTIntegrDHLForm& f) { f.EditQuantita->setText(QStringLiteral("2,5")); }, "Quantità non valida"},
        {"valore", [](TFTIntegrDHLForm& f) { f.EditValore->setText(QStringLiteral("1.234,5")); }, "Valore non valido"},
        {"peso", [](TFTIntegrDHLForm& f) { f.EditPeso->setText(QStringLiteral("tre")); }, "Peso non valido"},
        {"articolo", [](TFTIntegrDHLForm& f) { f.EditArticolo->clear(); }, "Articolo mancante"},
        {"barra", [](TFTIntegrDHLForm& f) { f.EditDescrizione->setText(QStringLiteral("Borsa | pelle")); },
         "Carattere non ammesso (| o >) nel campo Descrizione"},
        {"maggiore", [](TFTIntegrDHLForm& f) { f.EditNazioneOrigine->setText(QStringLiteral("I>")); },
         "Carattere non ammesso (| o >) nel campo Nazione di origine"},
    };
    fattura("Fragile");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        bool aperta = false;
        comando([&](TFTIntegrDHLForm& f) {
            c.passo(f);
            // The first confirmation happens here, so that the dialog can be examined right after
            // the refusal. comando() then clicks OK again, which may repeat the message, so only
            // the first text is compared below.
            f.ButtonOk->click();
            aperta = f.isVisible() && f.modalResult() == plat::mrNone;
        });
        EXPECT_TRUE(aperta);
        ASSERT_FALSE(messaggi.texts().isEmpty());
        EXPECT_EQ(messaggi.texts().first(), q(c.avviso));
        // The note is unchanged after each refusal, which is also why one invoice can serve all
        // the cases.
        EXPECT_EQ(campo(0, "NOTE"), q("Fragile"));
    }
    // A point typed in the value is the decimal comma.
    comando([](TFTIntegrDHLForm& f) {
        // The value is sent as single key presses, because setText() would skip the handling of
        // typed keys that turns the point into a comma: "12.5" ends up as 12,5.
        f.EditValore->clear();
        for (const QChar c : QStringLiteral("12.5")) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.EditValore, &k);
        }
    });
    EXPECT_EQ(campo(0, "NOTE"), q("Fragile<INTEGRAZIONI DHL:1|INV_ITEM|Borsa pelle||2|pz|12,5|EUR|||||||>"));
}

TEST_F(DHLFatture, ExportWritesTheRowsLinesIntoATextFile)
{
    QTemporaryDir dir;
    // Runs one export from the button to the final message. The file dialog is replaced by a
    // function that returns `nome`, and the driver picks the kind of export and confirms.
    auto esporta = [&](const QString& nome) {
        frame->ScegliFileExportRighe = [nome](const QString&, const QString&) { return nome; };
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* e = dynamic_cast<TTipoExportDocForm*>(&w)) {
                e->RadioTipoExport->SetItemIndex(7);
                e->ButtonOk->click();
            }
        });
        messaggi.clear();
        frame->ButtonExportFile->click();
        // The same message is expected when no row has a DHL line, as the second invoice of this
        // test shows.
        EXPECT_EQ(messaggi.texts(), QStringList{q("Export su file effettuato")});
    };
    // A file that cannot be opened gives "(manca)", so the last check can tell an empty file from
    // one that was never written.
    auto leggi = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
    };
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 1);
    rigaFattura(false, id, 2, QString(), QStringLiteral("Testo"), 0, 0);
    rigaFattura(false, id, 3, QStringLiteral("ART1"), QStringLiteral("Due"), 1, 1);
    // Rows 1 and 3 have a line and row 2 has none, so the file must hold two lines. The "x" before
    // the tag must not reach it.
    sql(q("UPDATE RIGHE SET NOTE = 'x<INTEGRAZIONI DHL:1|A|Uno||1|EA|1|EUR|||||||>' WHERE NRIGA = 1"));
    sql(q("UPDATE RIGHE SET NOTE = '<INTEGRAZIONI DHL:2|B|Due||1|EA|1,5|EUR|||||||>' WHERE NRIGA = 3"));
    // A stored amount without a price (as an import may leave it) is not
    // recomputed by the export.
    sql(q("UPDATE RIGHE SET PREZZOUNITARIO = NULL, IMPORTO = 39.9 WHERE NRIGA = 3"));
    apri(id);
    // Starting from the last row makes the later check on the first row meaningful.
    t().last();
    esporta(dir.filePath(QStringLiteral("dhl.csv")));
    // With the price missing, a recomputed amount could not give 39,9. Finding it shows that going
    // through the rows did not touch them.
    EXPECT_EQ(campo(2, "IMPORTO"), q("39,9"));
    EXPECT_FALSE(t().isEditing());
    // The name was chosen as dhl.csv, but the file is written as dhl.txt. Each line ends with CR
    // LF, the last one included.
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("dhl.txt"))),
              QByteArray("1|A|Uno||1|EA|1|EUR|||||||\r\n2|B|Due||1|EA|1,5|EUR|||||||\r\n"));
    EXPECT_EQ(t().recNo(), 0) << "back on the first row";

    const qint64 senza = testataFattura(false, QStringLiteral("0009"));
    rigaFattura(false, senza, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 1);
    apri(senza);
    // A name without an extension gets .txt as well, and an invoice without DHL lines still
    // produces a file, of zero length.
    esporta(dir.filePath(QStringLiteral("vuoto")));
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("vuoto.txt"))), QByteArray());
}
