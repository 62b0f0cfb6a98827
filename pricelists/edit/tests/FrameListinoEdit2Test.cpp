// The price-list edit page on a temporary company archive and price-list
// archive: filling and storing a new and an existing row, the checks, the
// duplicate question, a failed store, the classification links, the
// supplier, VAT and currency decoders and the price chain as tables of
// cases typed into the fields.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <functional>
#include <memory>

#include "articles/dialogs/RClassForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Form.h"
#include "articles/codes/CatenaClassificazioni.h"
#include "pricelists/edit/FrameListinoEdit2.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/articles/ClassificazioniProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;
using C = TCatenaPrezzi;

namespace {

// One action on the page: type a text into a field of the chain (or the
// price in currency, the rate: campo 9, 10), then leave it when asked. A
// text with a "." is typed key by key (the point becomes the comma).
struct Passo {
    // 0 to 8 index EditPrezzo directly; 9 and 10 lie past its end, so esegui has to compare
    // against them before it indexes.
    int campo;
    // Read as Latin-1 here, while the expected texts of the tables are read as UTF-8; the two
    // agree as long as the steps stay plain ASCII.
    const char* testo;
    // With false the text is set but no focus-out follows, so the page sees a change without a
    // leaving step. Typing 10 into the first discount this way still brings a list price of 100 to
    // a net price of 90.
    bool esci = true;
};
// The numbers follow on from the last chain field, Vendita at 8, so a step can name a field in or
// outside the chain with one int and no clash.
constexpr int PrValuta = 9, Cambio = 10;

// The order of calls matters in a test: parameters and company records first, then apri, which
// builds the page and reads them, then nuovaRiga with SettaPerInserimento or listaSu with
// SettaPerEditazione, and Memorizza last. GoogleTest makes a new fixture for each test, so
// archives and ids start afresh.
class FrameListinoEdit2Test : public ::testing::Test {
protected:
    // Prepares the archives and leaves the page unbuilt, so that a test can still write the
    // parameters that Inizializza will read.
    void SetUp() override
    {
        plat::setLibraryFormats();
        prova = std::make_unique<testing_support::ArticoliProva>(false);
        prova->dichiaraTabelleVicine();
        {
            auto c = [](const char* n, const char* t) {
                return ColumnDecl{QString::fromLatin1(n), QString::fromLatin1(t), false, QString()};
            };
            Schema s;
            // The currency test stores a rate in DIVISE, so the column must be in the schema
            // before applyCompanySchema runs.
            s.addColumns(QStringLiteral("DIVISE"), {c("CAMBIO", "DECIMAL(15,6)")});
            prova->inst.applyCompanySchema(s);
        }
        prova->creaListino();
        // "Errore.sql" is written in the state folder of the user.
        statoPrima_ = qgetenv("XDG_STATE_HOME");
        // The environment belongs to the whole process, hence the value saved just before and put
        // back in TearDown. erroreSql looks for the log under this same folder, so the two must
        // change together.
        qputenv("XDG_STATE_HOME", prova->inst.companyFolder().toLocal8Bit());
    }
    void TearDown() override
    {
        // The page goes first because it was given pointers to the list and to the hook module.
        // The list in turn works on the context's database and transaction, which live until prova
        // is destroyed after this method.
        frame.reset();
        lista.reset();
        azinel.reset();
        // Some tests register a handler that captures their local variables by reference. Those
        // locals are gone once the test body ends, so the handler is replaced by an empty one
        // here.
        RegistraApertura(Finestre::RicercaFornitore, {});
        // qgetenv gives an empty array for a variable that is not set; unsetting it again avoids
        // leaving an empty value behind for later tests.
        if (statoPrima_.isEmpty()) qunsetenv("XDG_STATE_HOME");
        else qputenv("XDG_STATE_HOME", statoPrima_);
    }
    // Joined without a separator, so companyFolder has to end with one.
    QString erroreSql() const { return prova->inst.companyFolder() + QStringLiteral("warf/Errore.sql"); }
    QByteArray statoPrima_;

    // The page as the window builds it (after the settings are in place).
    void apri(bool conHook = false)
    {
        // A test may call apri more than once to have the page read changed parameters. The old
        // objects are released in the order of their dependence, page first, before the new ones
        // are made.
        frame.reset();
        lista.reset();
        azinel.reset();
        slot = prova->modulo();
        // A plain copy of the pointer now in the slot, used by the helpers below; it is taken
        // again at each apri and is null before the first one.
        ctx = *prova->dm(slot)->SlotContesto;
        // The list shares the context's price-list transaction with execListino, as the window's
        // list does, and stays closed until listaSu opens it.
        lista = std::make_unique<plat::Query>(&ctx->IBDatabase2, &ctx->IBTransaction2);
        // Without conHook the pointer stays null and the page is initialised with no hook module,
        // which makes the supplier button and decoder use the register and FORNITO.
        if (conHook) azinel = std::make_unique<TDataModuleAzinel>(prova->dm(slot)->SlotContesto);
        frame = std::make_unique<TFrameListinoEdit2>();
        frame->resize(900, 560);
        // Parameters are read and the classification chain is made in this call. Changing a
        // parameter afterwards needs a new apri, and frame->Classificazioni must not be used
        // before it.
        frame->Inizializza(prova->dm(slot)->SlotContesto, slot, azinel.get(), lista.get());
    }

    // Statements on the price-list archive as the window runs them: on
    // the context's price-list transaction, committed retaining.
    void execListino(const QString& sql)
    {
        // The transaction may already be active, from the list or from an earlier statement, so it
        // is started only when needed.
        ctx->IBTransaction2.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase2, &ctx->IBTransaction2);
        st.setSql(sql);
        st.execute();
        // The commit makes the row visible to valore, which reads in a transaction of its own;
        // retaining keeps the context's transaction active for the page and the list.
        ctx->IBTransaction2.commitRetaining();
    }
    // Gives an invalid QVariant both for a NULL column and for a row that does not exist. To tell
    // that a row is gone the tests ask for ID, which is filled in every row they insert.
    QVariant valore(qint64 id, const QString& colonna)
    {
        // A separate transaction sees committed data and nothing else, so a value read here also
        // proves that Memorizza committed its update.
        plat::Transaction tr(&ctx->IBDatabase2);
        tr.start();
        plat::Statement st(&ctx->IBDatabase2, &tr);
        st.setSql(QStringLiteral("SELECT %1 FROM LISTINO WHERE ID=%2").arg(colonna).arg(id));
        st.execQuery();
        QVariant v;
        if (!st.eof() && !st.field(0).isNull())
            v = st.field(0).v;
        tr.commit();
        return v;
    }
    // A new row as the window inserts it: key, default VAT code and unit.
    qint64 nuovaRiga(const QString& iva = QStringLiteral("22"), const QString& udm = QStringLiteral("PZ"))
    {
        // Ids run 1, 2, 3 within a test. Rows that a test inserts by hand use 900 to stay clear of
        // them.
        const qint64 id = ++ultimoId;
        // An empty argument becomes NULL instead of an empty text. The unit is put between quotes
        // unescaped, so it must not contain an apostrophe, and the VAT code goes in bare, so it
        // must be a number.
        execListino(QStringLiteral("INSERT INTO LISTINO (ID,CODIVA,UDM) VALUES (%1,%2,%3)")
                        .arg(id)
                        .arg(iva.isEmpty() ? QStringLiteral("NULL") : iva)
                        .arg(udm.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + udm + QLatin1Char('\'')));
        return id;
    }
    // The list standing on the row, as the window's list before "Edit &X".
    void listaSu(qint64 id)
    {
        // Closed before the statement changes and opened again afterwards, because an open list
        // would go on showing the values it had fetched before the last update.
        lista->close();
        ctx->IBTransaction2.startIfNeeded();
        ctx->IBTransaction2.commitRetaining();
        // Selecting by id leaves one row, which is therefore the current row that
        // SettaPerEditazione reads.
        lista->setSql(QStringLiteral("SELECT * FROM LISTINO WHERE ID=%1").arg(id));
        lista->open();
    }
    // Most tests do not show the page, so no field holds the real focus and the event is sent by
    // hand. sendEvent delivers it at once: what the page does on leaving is finished when this
    // returns.
    void esci(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QCoreApplication::sendEvent(w, &e);
    }
    // Waits (events running) until the condition holds or 3 s have passed.
    bool attendi(const std::function<bool()>& condizione)
    {
        QElapsedTimer t;
        t.start();
        // The page's timers fire only while events are processed, so a plain sleep would not do.
        // With an interval of 400 ms, the limit of 3000 ms leaves room for a slow machine and
        // still ends the test when the condition never comes true.
        while (!condizione() && t.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Asked again so that a change made in the last round before the limit still counts.
        return condizione();
    }

    void esegui(const std::vector<Passo>& passi)
    {
        for (const Passo& p : passi) {
            // The two currency fields are sorted out first; the index into EditPrezzo is reached
            // for 0 to 8 alone.
            QLineEdit* e = p.campo == PrValuta ? frame->EditPrInValuta
                           : p.campo == Cambio ? frame->EditCambio
                                               : frame->EditPrezzo[size_t(p.campo)];
            // setText puts a string in place without key events, so the page could not turn the
            // point into a comma. The keys are sent one by one instead, after a clear, since they
            // would otherwise be added to the old text.
            if (QString::fromLatin1(p.testo).contains(QLatin1Char('.'))) {
                e->clear();
                testing_support::DigitaTesto(e, QString::fromLatin1(p.testo));
            } else {
                // QLineEdit emits no textChanged when the new text equals the old one. Setting "5"
                // over "5" is therefore a field left unchanged, which one case of the chain table
                // depends on.
                e->setText(QString::fromLatin1(p.testo));
            }
            if (p.esci) esci(e);
        }
    }
    // The nine fields of the chain against `attesi` (nullptr: not looked at).
    void verifica(const std::array<const char*, 9>& attesi, const char* caso)
    {
        // An empty string is an expectation too: the field must be empty. nullptr alone skips the
        // comparison.
        for (int i = 0; i < 9; ++i) {
            if (!attesi[size_t(i)]) continue;
            EXPECT_EQ(frame->EditPrezzo[size_t(i)]->text(), QString::fromUtf8(attesi[size_t(i)])) << caso << " field " << i;
        }
    }

    // Declared first and so destroyed last, after the objects that use its archives and modules.
    std::unique_ptr<testing_support::ArticoliProva> prova;
    TDataModuleBase** slot = nullptr;
    TTabXForm* ctx = nullptr;
    std::unique_ptr<plat::Query> lista;
    std::unique_ptr<TDataModuleAzinel> azinel;
    std::unique_ptr<TFrameListinoEdit2> frame;
    // Not reset by apri, so rows stay distinct when one test opens several pages on the same
    // archive.
    qint64 ultimoId = 0;
};

} // namespace

// Follows one row through its whole life: key inserted, fields typed, stored in state 1, read back
// from the list, changed and stored again in state 2. The second half guards against values
// drifting when stored text is loaded and saved once more.
TEST_F(FrameListinoEdit2Test, NewRowStoredAndReadBackForEditing)
{
    // Inserted before apri because a classification list that is not linked to a parent is filled
    // when the page is initialised.
    prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE,DESCRIZIONE,DESCRIZIONE1) VALUES (1,'ABBIGL','Abbigliamento')"));
    prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE,DESCRIZIONE,DESCRIZIONE1) VALUES (2,'CALZ','Calzature')"));
    prova->exec(QStringLiteral("INSERT INTO FORNITO (CODICE,RAGSOC) VALUES ('F1','Rossi Forniture Spa')"));
    prova->exec(QStringLiteral("INSERT INTO CODIVA (CODICE,ALIQUOTA,DESCRIZIONERIDOTTA) VALUES (22,22,'Iva 22%')"));
    apri();
    // Records the messages the page shows, so that the test can require that a successful store
    // shows none.
    plat::ScriptedMessages messaggi;
    const qint64 id = nuovaRiga();
    frame->SettaPerInserimento(QString::number(id));
    EXPECT_EQ(frame->EditCodIva->text(), QStringLiteral("22"));
    EXPECT_EQ(frame->EditUDM->text(), QStringLiteral("PZ"));
    TCatenaClassificazioni& c = *frame->Classificazioni;
    // Three entries for two records: index 0 is the blank choice, so ABBIGL stands at 1 and CALZ
    // at 2. In the entry text the description is padded to ten characters before the dash.
    ASSERT_EQ(c.lista(1).Combo->count(), 3);
    EXPECT_EQ(c.lista(1).Combo->itemText(1), QStringLiteral("ABBIGL     - Abbigliamento"));

    frame->EditCodice->setText(QStringLiteral("VITE M6"));
    frame->EditEstensione->setText(QStringLiteral("X"));
    frame->EditCodiceFornitore->setText(QStringLiteral("F1"));
    frame->EditPrimaDescrizione->setText(QStringLiteral("Vite dell'anno"));
    // Typed with more decimals than the price keeps: 100,456 is stored as 100.46, and with the 10
    // per cent discount set next the net price becomes 90.41.
    frame->EditPrezzoListinoInLire->setText(QStringLiteral("100,456"));
    frame->EditPercSconto1->setText(QStringLiteral("10"));
    frame->EditDataInizioValidita->setText(QStringLiteral("01/02/2026"));
    // An apostrophe in a text is stored as an acute accent, here and in the description above.
    // Code that looks for a typed text in LISTINO must turn it the same way first.
    frame->EditInfo1->setText(QStringLiteral("it's"));
    frame->EditInfo4->setText(QStringLiteral("1,123456"));
    frame->EditPeso->setText(QStringLiteral("2,345"));
    frame->MemoNote->setPlainText(QStringLiteral("nota"));
    c.lista(1).Combo->setCurrentIndex(2);
    // Choosing an index from code does not emit the activated signal that QComboBox reserves for a
    // user's choice, so the test calls the chain's own step after it.
    c.Selezione(1);
    // State 1 still means an update: the row exists since nuovaRiga, with its key, VAT code and
    // unit.
    ASSERT_TRUE(frame->Memorizza(QString::number(id), 1)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messaggi.shown().empty());

    EXPECT_EQ(valore(id, QStringLiteral("CODICE")).toString(), QStringLiteral("VITE M6"));
    EXPECT_EQ(valore(id, QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("Vite dell´anno"));
    EXPECT_EQ(valore(id, QStringLiteral("INFO1")).toString(), QStringLiteral("it´s"));
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("PRLISTINO")).toDouble(), 100.46);
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("PRACQNETTO")).toDouble(), 90.41);
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("INFO4")).toDouble(), 1.1235);   // the column's own scale
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("PESO")).toDouble(), 2.35);
    // The row holds the description of the classification, CALZ, and not its code 2.
    EXPECT_EQ(valore(id, QStringLiteral("CLASSIFICAZIONE1")).toString(), QStringLiteral("CALZ"));
    EXPECT_EQ(valore(id, QStringLiteral("CODIVA")).toString(), QStringLiteral("22"));
    // Fields left empty are stored as NULL, not as an empty text or a zero.
    EXPECT_FALSE(valore(id, QStringLiteral("DESCRIZIONE1")).isValid());
    EXPECT_FALSE(valore(id, QStringLiteral("DATAFINEVALIDITA")).isValid());
    EXPECT_FALSE(valore(id, QStringLiteral("SCONTO2")).isValid());

    // Editing the row shows what was stored; storing it untouched keeps it.
    frame->SettaPerInserimento(QString::number(nuovaRiga()));
    // The page was set to another new row just before, which emptied it, so the values checked
    // from here on can come only from the list.
    listaSu(id);
    frame->SettaPerEditazione();
    EXPECT_EQ(frame->EditPrimaDescrizione->text(), QStringLiteral("Vite dell´anno"));
    EXPECT_EQ(frame->EditPrezzoListinoInLire->text(), QStringLiteral("100,46"));
    EXPECT_EQ(frame->EditPercSconto1->text(), QStringLiteral("10"));
    EXPECT_EQ(frame->EditPrezzoAcquistoNetto->text(), QStringLiteral("90,41"));
    EXPECT_EQ(frame->EditDataInizioValidita->text(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(frame->EditPeso->text(), QStringLiteral("2,35"));
    // The entry is found again from the stored text CALZ.
    EXPECT_EQ(c.lista(1).Combo->currentIndex(), 2);
    // Leaving a price field that was not changed recomputes nothing.
    esci(frame->EditPercSconto2);
    esci(frame->EditPrezzoListinoInLire);
    EXPECT_EQ(frame->EditPrezzoAcquistoNetto->text(), QStringLiteral("90,41"));
    frame->EditDescrizione1->setText(QStringLiteral("Seconda"));
    ASSERT_TRUE(frame->Memorizza(QString::number(id), 2));
    // The accent written by the first store passes through the page and back unchanged.
    EXPECT_EQ(valore(id, QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("Vite dell´anno"));
    EXPECT_EQ(valore(id, QStringLiteral("DESCRIZIONE1")).toString(), QStringLiteral("Seconda"));
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("PRACQNETTO")).toDouble(), 90.41);
    EXPECT_TRUE(messaggi.shown().empty());

    // The timer steps are called directly, which decodes both codes at once without waiting 400
    // ms.
    frame->TimerFornitoreTimer();
    frame->TimerCodIVATimer();
    EXPECT_EQ(frame->StaticRagSoc->toPlainText(), QStringLiteral("Rossi Forniture Spa"));
    EXPECT_EQ(frame->StaticDescrizioneIva->text(), QStringLiteral("Iva 22%"));
    frame->show();
    testing_support::saveScreenshot(frame.get(), QStringLiteral("FrameListinoEdit2"));
}

TEST_F(FrameListinoEdit2Test, EmptyFieldsStoreNullAndAMissingClassificationIsKept)
{
    apri();
    plat::ScriptedMessages messaggi;
    const qint64 id = nuovaRiga();
    // CLASSIFICAZIONE2 has no records in this test, so SPARITA cannot be among the entries of its
    // list.
    execListino(QStringLiteral("UPDATE LISTINO SET CLASSIFICAZIONE2='SPARITA', DESCRIZIONE='x' WHERE ID=%1").arg(id));
    listaSu(id);
    frame->SettaPerEditazione();
    // A value its list lacks is shown as such, and stored again.
    ASSERT_TRUE(frame->Classificazioni->Scelta(2));
    EXPECT_EQ(frame->Classificazioni->Scelta(2)->Descrizione, QStringLiteral("SPARITA"));
    // The entry shown carries an added remark, while Descrizione above keeps the bare value. The
    // bare value is what gets stored; writing the shown text would change the row on each save.
    EXPECT_TRUE(frame->Classificazioni->lista(2).Combo->currentText().contains(TestoValoreFuoriLista()));
    // The row was inserted with 22 and PZ, so clearing these fields checks that the update
    // overwrites existing values with NULL and does not just skip empty fields.
    frame->EditCodIva->clear();
    frame->EditUDM->clear();
    frame->EditPrimaDescrizione->clear();
    frame->EditPeso->clear();
    ASSERT_TRUE(frame->Memorizza(QString::number(id), 2));
    for (const char* c : {"CODICE", "DESCRIZIONE", "CODIVA", "UDM", "PESO", "PRLISTINO", "NOTE", "INFO4", "DATAINIZIOVALIDITA",
                          "ESTENSIONE"})
        EXPECT_FALSE(valore(id, QString::fromLatin1(c)).isValid()) << c;
    EXPECT_EQ(valore(id, QStringLiteral("CLASSIFICAZIONE2")).toString(), QStringLiteral("SPARITA"));
}

// Covers the three kinds of refusal: text that is not a number, a date that does not exist and a
// number out of range. The message must name the field, nothing may be written and the typed text
// must stay for correction.
TEST_F(FrameListinoEdit2Test, ChecksNameTheFieldAndWriteNothing)
{
    apri();
    struct Caso {
        QLineEdit* campo;
        const char* testo;
        const char* messaggio;
    };
    // Each case spoils one field. "1,2,3" has a comma too many, 31/02/2026 has the right form but
    // no such day, and the sixteen nines are a proper number that is too large for the list price.
    const std::vector<Caso> casi = {
        {frame->EditPercSconto2, "abc", "Specificare un valore numerico valido per \"%Sc2\""},
        {frame->EditNettoPiuOneri, "1,2,3", "Specificare un valore numerico valido per \"Netto + Oneri\""},
        {frame->EditDataFineValidita, "31/02/2026", "Specificare una data valida per \"Data fine validità\""},
        {frame->EditPrezzoVendita, "10x", "Specificare un valore numerico valido per \"Pr.Vendita\""},
        {frame->EditInfo6, "sei", "Specificare un valore numerico valido per \"Info6\""},
        {frame->EditPeso, "kg", "Specificare un valore numerico valido per \"Peso\""},
        {frame->EditCodIva, "IVA", "Iva"},
        {frame->EditPrezzoListinoInLire, "9999999999999999", "Specificare per \"Pr.Listino\" un numero compreso tra"},
    };
    const qint64 id = nuovaRiga();
    for (const Caso& c : casi) {
        // Made anew for each case, so that the count of one message below covers that case alone.
        plat::ScriptedMessages messaggi;
        // Empties the page as well; otherwise the wrong text of the previous case would still be
        // there and could be the one reported.
        frame->SettaPerInserimento(QString::number(id));
        frame->EditPrimaDescrizione->setText(QStringLiteral("da non scrivere"));
        c.campo->setText(QString::fromUtf8(c.testo));
        EXPECT_FALSE(frame->Memorizza(QString::number(id), 1)) << c.testo;
        ASSERT_EQ(messaggi.shown().size(), 1u) << c.testo;
        EXPECT_TRUE(messaggi.texts().first().contains(QString::fromUtf8(c.messaggio)))
            << messaggi.texts().first().toStdString();
        EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Warning);
        EXPECT_FALSE(valore(id, QStringLiteral("DESCRIZIONE")).isValid()) << c.testo;
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.testo));
    }
}

// The question depends on code, supplier and both dates together, and on state 1. The steps change
// one of these at a time: same key refused, other start date, same key confirmed, then an edit.
TEST_F(FrameListinoEdit2Test, SameCodeSupplierAndDatesAsksBeforeStoringANewRowOnly)
{
    apri();
    // Stored with the accent, as the page writes it. The typed L'ART matches this row only if it
    // is converted before the comparison.
    execListino(QStringLiteral("INSERT INTO LISTINO (ID,CODICE,CODICEFORN,DESCRIZIONE) VALUES (900,'L´ART','F1','prima')"));
    plat::ScriptedMessages messaggi;
    const qint64 id = nuovaRiga();
    auto compila = [&] {
        frame->SettaPerInserimento(QString::number(id));
        frame->EditCodice->setText(QStringLiteral("L'ART"));
        frame->EditCodiceFornitore->setText(QStringLiteral("F1"));
        frame->EditPrimaDescrizione->setText(QStringLiteral("seconda"));
    };
    compila();
    // The answer is queued before Memorizza because the question is asked and answered inside that
    // call.
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(frame->Memorizza(QString::number(id), 1));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    // The message repeats the code as typed, with its apostrophe. Both dates are empty and row 900
    // has NULL in them, so two absent dates count as equal, which a plain SQL comparison with =
    // would not give.
    EXPECT_EQ(messaggi.texts().first(),
              QStringLiteral("Attenzione\n\nCodice: L'ART\nCodice fornitore: F1\nData inizio validità: \n"
                             "Data fine validità: \n\nRecord già presente. Memorizzare lo stesso?"));
    // Answering no leaves the new row in place with nothing written; the next store uses the same
    // id and succeeds.
    EXPECT_FALSE(valore(id, QStringLiteral("DESCRIZIONE")).isValid());
    // Another start date is another row: no question.
    messaggi.clear();
    frame->EditDataInizioValidita->setText(QStringLiteral("01/03/2026"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), 1));
    EXPECT_TRUE(messaggi.shown().empty());
    // Confirmed, the same row is stored twice.
    const qint64 id2 = nuovaRiga();
    // The row stored just before has a start date, so the match found for this one is row 900.
    frame->SettaPerInserimento(QString::number(id2));
    frame->EditCodice->setText(QStringLiteral("L'ART"));
    frame->EditCodiceFornitore->setText(QStringLiteral("F1"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(frame->Memorizza(QString::number(id2), 1));
    EXPECT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(valore(id2, QStringLiteral("CODICE")).toString(), QStringLiteral("L´ART"));
    // Editing never asks.
    messaggi.clear();
    // Row 900 now has a twin with the same code, supplier and empty dates. What keeps the question
    // away here is state 2 and not the lack of a duplicate.
    listaSu(900);
    frame->SettaPerEditazione();
    EXPECT_TRUE(frame->Memorizza(QStringLiteral("900"), 2));
    EXPECT_TRUE(messaggi.shown().empty());
}

// A failed store has two outcomes: in state 2 the old row stays as it was, in state 1 the row
// inserted beforehand is deleted. The typed text remains on the page after the failure.
TEST_F(FrameListinoEdit2Test, FailedStoreLeavesTheRowAndRemovesANewOne)
{
    // An archive rule that refuses one description: the update fails.
    prova->execListino(QStringLiteral("CREATE EXCEPTION E_VIETATO 'riga vietata'"));
    // Fires on updates alone, so the inserts of nuovaRiga and of row 900 pass and the refusal
    // comes from the update inside Memorizza.
    prova->execListino(QStringLiteral("CREATE TRIGGER T_VIETATO FOR LISTINO BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.DESCRIZIONE = 'VIETATO') THEN EXCEPTION E_VIETATO; END"));
    apri();
    execListino(QStringLiteral("INSERT INTO LISTINO (ID,CODICE,DESCRIZIONE,PRLISTINO) VALUES (900,'A','vecchia',10)"));
    // Removed first, so that finding the file afterwards shows that this failure wrote it.
    QFile::remove(erroreSql());
    plat::ScriptedMessages messaggi;
    listaSu(900);
    frame->SettaPerEditazione();
    frame->EditPrimaDescrizione->setText(QStringLiteral("VIETATO"));
    frame->EditPrezzoListinoInLire->setText(QStringLiteral("20"));
    EXPECT_FALSE(frame->Memorizza(QStringLiteral("900"), 2));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")));
    EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Error);
    EXPECT_EQ(valore(900, QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("vecchia"));
    // The price was changed to 20 together with the refused description. Finding 10 shows that the
    // store is one whole: no column is written when another is refused.
    EXPECT_DOUBLE_EQ(valore(900, QStringLiteral("PRLISTINO")).toDouble(), 10);
    EXPECT_EQ(frame->EditPrimaDescrizione->text(), QStringLiteral("VIETATO"));
    EXPECT_TRUE(QFile::exists(erroreSql()));

    // A new row whose store fails is removed again.
    messaggi.clear();
    const qint64 id = nuovaRiga();
    frame->SettaPerInserimento(QString::number(id));
    frame->EditPrimaDescrizione->setText(QStringLiteral("VIETATO"));
    EXPECT_FALSE(frame->Memorizza(QString::number(id), 1));
    // ID is filled in any row that exists, so an invalid value means that the row itself is gone.
    EXPECT_FALSE(valore(id, QStringLiteral("ID")).isValid());
    // Storing again (the window still inserting) never reports success for
    // a row that is gone.
    messaggi.clear();
    frame->EditPrimaDescrizione->setText(QStringLiteral("ammessa"));
    // This description would pass the trigger, but the row was deleted. An UPDATE that matches no
    // row is not an error in SQL, so the page has to notice it on its own and return false.
    EXPECT_FALSE(frame->Memorizza(QString::number(id), 1));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts().first().contains(QStringLiteral("non esiste più"))) << messaggi.texts().first().toStdString();
}

// List 2 is linked to list 1 and list 3 stands alone, so each step can compare both kinds. While
// the child holds a choice its parent is locked, because changing the parent would leave a child
// that does not belong to it.
TEST_F(FrameListinoEdit2Test, LinkedClassificationsFillFromTheParentAndLockIt)
{
    prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE,DESCRIZIONE,DESCRIZIONE1) VALUES (1,'ABBIGL','Abbigliamento')"));
    prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE,DESCRIZIONE,DESCRIZIONE1) VALUES (2,'CALZ','Calzature')"));
    // The last value is the parent's CODICE kept as text: MAGLIE and PANTALONI hang under ABBIGL,
    // SCARPE under CALZ.
    for (auto [c, d, l] : {std::tuple{"11", "MAGLIE", "1"}, std::tuple{"12", "PANTALONI", "1"}, std::tuple{"13", "SCARPE", "2"}})
        prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE,DESCRIZIONE,DESCRIZIONE1,CODICECOLLEGAMENTO) "
                                   "VALUES (%1,'%2','x','%3')")
                        .arg(QString::fromLatin1(c), QString::fromLatin1(d), QString::fromLatin1(l)));
    prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE3 (CODICE,DESCRIZIONE,DESCRIZIONE1) VALUES (21,'ZETA','z')"));
    // The parameter of list 1 governs list 2. It is written before apri, like the caption after
    // it, since both are read when the page is initialised.
    prova->tabx(QStringLiteral("CollegaClass1"), QStringLiteral("1"));
    prova->tabx(QStringLiteral("Classificazione2"), QStringLiteral("Famiglia"));
    apri();
    TCatenaClassificazioni& c = *frame->Classificazioni;
    EXPECT_EQ(c.lista(2).Bottone->text(), QStringLiteral("Famiglia"));
    EXPECT_EQ(c.lista(1).Bottone->text(), QStringLiteral("Classificazione 1"));
    // No entry at all, not even the blank one; that comes with the first fill or when a row is
    // set.
    EXPECT_EQ(c.lista(2).Combo->count(), 0);   // filled by its parent
    // The blank choice and ZETA.
    EXPECT_EQ(c.lista(3).Combo->count(), 2);   // not linked: filled at start

    frame->SettaPerInserimento(QString::number(nuovaRiga()));
    c.lista(1).Combo->setCurrentIndex(1);   // ABBIGL
    c.Selezione(1);
    // The blank choice and the two children of ABBIGL; SCARPE belongs to code 2 and is left out.
    ASSERT_EQ(c.lista(2).Combo->count(), 3);
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2), (QStringList{QStringLiteral("MAGLIE"), QStringLiteral("PANTALONI")}));
    c.lista(2).Combo->setCurrentIndex(2);
    c.Selezione(2);
    EXPECT_FALSE(c.lista(1).Combo->isEnabled());
    EXPECT_FALSE(c.lista(1).Bottone->isEnabled());
    EXPECT_EQ(c.lista(3).Combo->count(), 2);   // list n+2 untouched
    // Going back to the blank entry releases the parent.
    c.lista(2).Combo->setCurrentIndex(0);
    c.Selezione(2);
    EXPECT_TRUE(c.lista(1).Combo->isEnabled());
    // The caption button opens the picker linked to the parent's choice;
    // the picked row is chosen in the list, which locks the parent again.
    {
        QString tabella, collegamento;
        // Installed before the click, because the click does not return until the picker it opens
        // has been closed, here by its own return button.
        plat::ModalDriver md([&](plat::Form& w) {
            // The cast to a reference throws if another form opens, so the test fails instead of
            // reading the wrong window.
            auto& p = dynamic_cast<TRClassForm&>(w);
            tabella = p.NomeTabella;
            // The dash marks a picker that is not linked, which an empty link code could not be
            // told from.
            collegamento = p.Collegata ? p.CodiceCollegamento : QStringLiteral("-");
            p.ButtonRitorna->click();
        });
        c.lista(2).Bottone->click();
        EXPECT_EQ(tabella, QStringLiteral("CLASSIFICAZIONE2"));
        // 1 is the code of ABBIGL, still chosen in list 1 although the list had been left on its
        // blank entry below.
        EXPECT_EQ(collegamento, QStringLiteral("1"));
    }
    // MAGLIE, first after the blank entry.
    EXPECT_EQ(c.lista(2).Combo->currentIndex(), 1);
    EXPECT_FALSE(c.lista(1).Combo->isEnabled());
    c.lista(2).Combo->setCurrentIndex(0);
    c.Selezione(2);
    // A refill shows a child saved since the page was opened.
    prova->exec(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE,DESCRIZIONE,DESCRIZIONE1,CODICECOLLEGAMENTO) "
                               "VALUES (14,'GIACCHE','x','1')"));
    // The choice in list 1 has not changed, yet the step reads the children again. GIACCHE has the
    // highest code and still comes first, so the entries are ordered by description.
    c.Selezione(1);
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2),
              (QStringList{QStringLiteral("GIACCHE"), QStringLiteral("MAGLIE"), QStringLiteral("PANTALONI")}));

    // An edited row fills the linked list before choosing in it.
    const qint64 id = nuovaRiga();
    // The parent is written in small letters on purpose: it must still find CALZ at index 2.
    // SCARPE can be chosen only after list 2 has been filled for that parent.
    execListino(QStringLiteral("UPDATE LISTINO SET CLASSIFICAZIONE1='calz', CLASSIFICAZIONE2='SCARPE' WHERE ID=%1").arg(id));
    listaSu(id);
    frame->SettaPerEditazione();
    EXPECT_EQ(c.lista(1).Combo->currentIndex(), 2);
    EXPECT_EQ(c.lista(2).Combo->currentText(), QStringLiteral("SCARPE     - x"));
    EXPECT_FALSE(c.lista(1).Combo->isEnabled());
    // A new row starts with every list free and the linked list empty.
    frame->SettaPerInserimento(QString::number(nuovaRiga()));
    EXPECT_TRUE(c.lista(1).Combo->isEnabled());
    // Just the blank entry, since a new row has no parent chosen.
    EXPECT_EQ(c.lista(2).Combo->count(), 1);
}

TEST_F(FrameListinoEdit2Test, SupplierAndVatAreDecodedAfterTheirTimers)
{
    prova->exec(QStringLiteral("INSERT INTO FORNITO (CODICE,RAGSOC) VALUES ('F1','Rossi Spa')"));
    prova->exec(QStringLiteral("INSERT INTO CODIVA (CODICE,ALIQUOTA,DESCRIZIONERIDOTTA) VALUES (22,22,'Iva 22%')"));
    apri();
    plat::ScriptedMessages messaggi;
    // Both defaults are left NULL, so the page starts without a VAT code to decode.
    frame->SettaPerInserimento(QString::number(nuovaRiga(QString(), QString())));
    EXPECT_TRUE(frame->TimerFornitore.isSingleShot());
    EXPECT_EQ(frame->TimerFornitore.interval(), 400);
    frame->EditCodiceFornitore->setText(QStringLiteral("F1"));
    // The change by itself shows nothing yet; the name is read when the timer fires.
    EXPECT_TRUE(frame->StaticRagSoc->toPlainText().isEmpty());
    EXPECT_TRUE(frame->TimerFornitore.isActive());
    EXPECT_TRUE(attendi([&] { return !frame->StaticRagSoc->toPlainText().isEmpty(); }));
    EXPECT_EQ(frame->StaticRagSoc->toPlainText(), QStringLiteral("Rossi Spa"));
    EXPECT_FALSE(frame->TimerFornitore.isActive());
    // An unknown code with an apostrophe, which would break a statement built by pasting the text
    // in. The old name disappears at once, before the timer, so the page does not show the name of
    // another supplier meanwhile.
    frame->EditCodiceFornitore->setText(QStringLiteral("F'9"));
    EXPECT_TRUE(frame->StaticRagSoc->toPlainText().isEmpty());
    // A single-shot timer that is no longer active has run its step by the time the condition is
    // asked, so the empty name below is the result of the look-up.
    EXPECT_TRUE(attendi([&] { return !frame->TimerFornitore.isActive(); }));
    EXPECT_TRUE(frame->StaticRagSoc->toPlainText().isEmpty());

    frame->EditCodIva->setText(QStringLiteral("22"));
    EXPECT_TRUE(attendi([&] { return !frame->StaticDescrizioneIva->text().isEmpty(); }));
    EXPECT_EQ(frame->StaticDescrizioneIva->text(), QStringLiteral("Iva 22%"));
    // VAT codes are numbers, so X cannot match; the decoder leaves the rate empty and shows no
    // message while the user is still typing.
    frame->EditCodIva->setText(QStringLiteral("X"));
    EXPECT_TRUE(frame->StaticAliquota->text().isEmpty());
    EXPECT_TRUE(attendi([&] { return !frame->TimerCodIVA.isActive(); }));
    EXPECT_TRUE(frame->StaticAliquota->text().isEmpty());
    EXPECT_TRUE(messaggi.shown().empty());

    // "Cod.&Fornitore" without the company hook: the supplier register.
    TRichiestaApertura vista;
    // Stands in for the supplier register: it notes how it was asked to open and answers with F1
    // as the chosen code.
    RegistraApertura(Finestre::RicercaFornitore, [&vista](TRichiestaApertura& r) {
        vista.Modo = r.Modo;
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("F1");
    });
    // The click runs the whole search, so the code is in the field when it returns.
    frame->ButtonFornitore->click();
    EXPECT_EQ(vista.Modo, QStringLiteral("SettaPerRicerca"));
    EXPECT_EQ(frame->EditCodiceFornitore->text(), QStringLiteral("F1"));
    frame->AbilitaControlli(false);
    EXPECT_FALSE(frame->ButtonFornitore->isEnabled());
    EXPECT_FALSE(frame->ButtonMemorizza->isEnabled());
}

// The same button and the same decoder are run twice, first with the hooks in force and then with
// the parameter that puts them aside. The register would answer F1 and the hook F7, so the field
// tells which of them was used.
TEST_F(FrameListinoEdit2Test, CompanyHooksSearchAndNameTheSupplier)
{
    // The file copied ends in .so while the records name it with .dll; the hooks answer all the
    // same, so a record need not carry the platform's own ending.
    ASSERT_TRUE(prova->inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    // The ID decides the use of the hook: 1 is the supplier search, 2 the decoding of the name.
    prova->exec(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (1, '1', 'HookProva.dll', 'Eco')"));
    prova->exec(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (2, '1', 'HookProva.dll', 'EcoDecodifica')"));
    prova->exec(QStringLiteral("INSERT INTO FORNITO (CODICE,RAGSOC) VALUES ('F1','Rossi Spa')"));
    bool registro = false;
    RegistraApertura(Finestre::RicercaFornitore, [&registro](TRichiestaApertura& r) {
        registro = true;
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("F1");
    });
    apri(true);
    plat::ScriptedMessages messaggi;
    frame->SettaPerInserimento(QString::number(nuovaRiga()));
    // Hook 1 answers the search with the typed text; hook 2 gives the name.
    frame->EditCodiceFornitore->setText(QStringLiteral("F7"));
    frame->ButtonFornitore->click();
    EXPECT_FALSE(registro);
    EXPECT_EQ(frame->EditCodiceFornitore->text(), QStringLiteral("F7"));
    frame->TimerFornitoreTimer();
    // FORNITO holds no F7, so this text can come only from the second hook.
    EXPECT_EQ(frame->StaticRagSoc->toPlainText(), QStringLiteral("R:F7"));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // With the accounting of the suite in charge ("ModoContabScad" "1") the
    // hooks are not asked: the supplier register and FORNITO answer.
    prova->tabx(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    // Opened again because the parameter was written after the first page had been initialised.
    apri(true);
    frame->SettaPerInserimento(QString::number(nuovaRiga()));
    frame->ButtonFornitore->click();
    EXPECT_TRUE(registro);
    EXPECT_EQ(frame->EditCodiceFornitore->text(), QStringLiteral("F1"));
    frame->TimerFornitoreTimer();
    EXPECT_EQ(frame->StaticRagSoc->toPlainText(), QStringLiteral("Rossi Spa"));
}

// ---------------------------------------------------------------- price chain

namespace {

struct CasoCatena {
    // Printed with a failed comparison, so it should say what rule the case tests.
    const char* nome;
    std::vector<Passo> passi;
    // L, S1, S2, S3, N, C, NC, M, V; nullptr: not looked at.
    std::array<const char*, 9> attesi;
};

} // namespace

// The cases record which value gives way when two disagree. Some rest on what a field held before:
// after 150 was replaced by 140, typing 150,75 is left alone because its integer part is that of
// the 150 typed earlier. In another, the second discount is left at 5 and the net price of 80
// stays, with the sum of net and charges still at 95.
TEST_F(FrameListinoEdit2Test, PriceChainTableOfCases)
{
    apri();
    // First case: 100 less 10 and 5 per cent is 85,5; with 3 per cent it is 88,065, shown as
    // 88,07; with 40 per cent on the unrounded value 123,291, shown as 123,29, where the rounded
    // one would give 123,30. Second case: the net price stays 90, so a list price of 120 means a
    // discount of 25. A derived discount keeps fifteen significant digits: 20 over 120 gives
    // 16,6666666666667.
    const std::vector<CasoCatena> casi = {
        {"cascade of discounts, charges and markup (sale price from the unrounded net plus charges)",
         {{C::Listino, "100"}, {C::Sconto1, "10", false}, {C::Sconto2, "5"}, {C::PercOneri, "3"}, {C::Ricarico, "40"}},
         {"100", "10", "5", "", "85,5", "3", "88,07", "40", "123,29"}},
        {"a new list price keeps the net price and moves the first discount",
         {{C::Listino, "100"}, {C::Sconto1, "10", false}, {C::Listino, "120"}},
         {"120", "25", "", "", "90", "", "90", "", "90"}},
        {"without a list price the typed net price drives the charges; a list price of 0 never clears it",
         {{C::Netto, "50"}, {C::PercOneri, "10"}, {C::Listino, "0"}},
         {"0", "", "", "", "50", "10", "55", "", "55"}},
        {"a typed net plus charges is replaced while the net price is above 0",
         {{C::Listino, "100"}, {C::NettoPiuOneri, "130"}},
         {"100", "", "", "", "100", "", "100", "", "100"}},
        {"a typed net plus charges stays while the net price is empty",
         {{C::NettoPiuOneri, "130"}},
         {"", "", "", "", "0", "", "130", "", "130"}},
        {"a sale price without markup derives the markup and stays",
         {{C::Netto, "100"}, {C::Vendita, "130"}},
         {nullptr, nullptr, nullptr, nullptr, "100", "", "100", "30", "130"}},
        {"with a markup a new sale price is replaced; the same integer part is left as typed",
         {{C::Netto, "100"}, {C::Ricarico, "40"}, {C::Vendita, "150"}, {C::Vendita, "150,75"}},
         {nullptr, nullptr, nullptr, nullptr, "100", "", "100", "40", "150,75"}},
        {"leaving the second discount unchanged recomputes nothing",
         {{C::Listino, "100"}, {C::Sconto2, "5"}, {C::Netto, "80", false}, {C::Sconto2, "5"}},
         {"100", "", "5", "", "80", "", "95", "", "95"}},
        {"minus five after five is no change of the first discount; in the chain it is no discount",
         {{C::Listino, "100"}, {C::Sconto1, "5", false}, {C::Sconto1, "-5", false}},
         {"100", "-5", "", "", "95", "", "95", "", "95"}},
        {"a derived first discount is written as computed, not rounded",
         {{C::Listino, "120"}, {C::Netto, "100"}},
         {"120", "16,6666666666667", "", "", "100", "", "100", "", "100"}},
        {"a typed point is the decimal comma",
         {{C::Listino, "10.5"}},
         {"10,5", "", "", "", "10,5", "", "10,5", "", "10,5"}},
    };
    for (const CasoCatena& c : casi) {
        // Every case starts from a new row: the memories start empty.
        frame->SettaPerInserimento(QString::number(nuovaRiga()));
        // The steps run in order on one page, so each starts from the fields and memories left by
        // the one before.
        esegui(c.passi);
        verifica(c.attesi, c.nome);
    }
}

// Two parameters decide the outcome: one turns the conversion on, the other says whether the net
// price or the discounts are held when the list price moves. The second part follows a currency
// code from its timer to the stored row.
TEST_F(FrameListinoEdit2Test, CurrencyConversionTableOfCases)
{
    prova->exec(QStringLiteral("INSERT INTO DIVISE (CODICE,DESCRIZIONE,CAMBIO) VALUES (1,'Dollaro',1.25)"));
    // Written once before the loop; without it the currency fields are hidden and the page neither
    // checks nor stores them.
    prova->tabx(QStringLiteral("AbilitaValutaListino"), QStringLiteral("1"));
    struct Caso {
        const char* nome;
        const char* ricalcolo;   // "RicalcoloPrValutaListino"
        const char* modo;        // "RicalcoloDaPrInVal"
        std::vector<Passo> passi;
        std::array<const char*, 9> attesi;
    };
    // With 240 at a rate of 2 the list price becomes 120. Holding the net price of 90 turns the
    // discount from 10 into 25; holding the discount gives a net price of 108 and, with a markup
    // of 50, a sale price of 162. A rate of 0 gives no list price, and no division takes place.
    const std::vector<Caso> casi = {
        {"the list price follows price in currency over rate", "1", "FissoPrAcq",
         {{PrValuta, "110"}, {Cambio, "1,1", false}},
         {"100", "", "", "", "100", "", "100", "", "100"}},
        {"keeping the net price, the first discount follows the new list price", "1", "FissoPrAcq",
         {{C::Listino, "100"}, {C::Sconto1, "10", false}, {PrValuta, "240"}, {Cambio, "2", false}},
         {"120", "25", "", "", "90", "", "90", "", "90"}},
        {"keeping the discounts, the prices follow the list price", "1", "FissoSconto",
         {{C::Listino, "100"}, {C::Sconto1, "10", false}, {C::Ricarico, "50"}, {PrValuta, "240"}, {Cambio, "2", false}},
         {"120", "10", "", "", "108", "", "108", "50", "162"}},
        {"keeping the discounts without a list price: the net price falls to 0, net plus charges stays",
         "1", "FissoSconto",
         {{C::Netto, "40"}, {C::Vendita, "60"}, {Cambio, "0", false}},
         {"", "", "", "", "0", "", "40", "50", "60"}},
        {"keeping the discounts with nothing positive: the sale price falls to 0", "1", "FissoSconto",
         {{C::Vendita, "60"}, {PrValuta, "0"}, {Cambio, "1", false}},
         {"0", "", "", "", "0", "", "0", "0", "0"}},
        {"with the conversion off nothing follows", "0", "FissoPrAcq",
         {{PrValuta, "110"}, {Cambio, "1,1", false}},
         {"", "", "", "", "", "", "", "", ""}},
    };
    for (const Caso& c : casi) {
        // Clears the rows written for the previous case, so that the page finds one value for each
        // name.
        prova->exec(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('RicalcoloPrValutaListino','RicalcoloDaPrInVal')"));
        prova->tabx(QStringLiteral("RicalcoloPrValutaListino"), QString::fromLatin1(c.ricalcolo));
        prova->tabx(QStringLiteral("RicalcoloDaPrInVal"), QString::fromLatin1(c.modo));
        apri();
        // isHidden tells whether the field itself was hidden; isVisible would be false here for
        // any field, as the page is not shown.
        ASSERT_FALSE(frame->EditCambio->isHidden());
        frame->SettaPerInserimento(QString::number(nuovaRiga()));
        esegui(c.passi);
        verifica(c.attesi, c.nome);
    }

    // The currency code is decoded after its timer: description, rate
    // with 3 decimals, and the list price from the price in currency.
    prova->exec(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('RicalcoloPrValutaListino','RicalcoloDaPrInVal')"));
    // The second parameter stays absent this time, so the conversion has to work without it.
    prova->tabx(QStringLiteral("RicalcoloPrValutaListino"), QStringLiteral("1"));
    apri();
    const qint64 id = nuovaRiga();
    frame->SettaPerInserimento(QString::number(id));
    // Typed before there is a rate; the list price appears only after the currency has been
    // decoded.
    frame->EditPrInValuta->setText(QStringLiteral("250,555"));
    frame->EditCodValuta->setText(QStringLiteral("1"));
    EXPECT_TRUE(attendi([&] { return !frame->StaticValuta->text().isEmpty(); }));
    EXPECT_EQ(frame->StaticValuta->text(), QStringLiteral("Dollaro"));
    EXPECT_EQ(frame->EditCambio->text(), QStringLiteral("1,25"));
    // 250,555 over 1,25 is 200,444, shown with two decimals.
    EXPECT_EQ(frame->EditPrezzoListinoInLire->text(), QStringLiteral("200,44"));
    // The rate is stored with three decimals: 1,23456 becomes 1.235. The price in currency keeps
    // two, so 250,555 becomes 250.56.
    frame->EditCambio->setText(QStringLiteral("1,23456"));
    ASSERT_TRUE(frame->Memorizza(QString::number(id), 1));
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("CAMBIO")).toDouble(), 1.235);
    EXPECT_DOUBLE_EQ(valore(id, QStringLiteral("PREZZOINVALUTA")).toDouble(), 250.56);
    EXPECT_EQ(valore(id, QStringLiteral("CODICEVALUTA")).toString(), QStringLiteral("1"));
    // An unknown code leaves the description empty, without a message.
    plat::ScriptedMessages messaggi;
    // The code is not a number and DIVISE holds only code 1. The description of the dollar must
    // go, without an error from the look-up.
    frame->EditCodValuta->setText(QStringLiteral("EUR"));
    EXPECT_TRUE(attendi([&] { return !frame->TimerValuta.isActive(); }));
    EXPECT_TRUE(frame->StaticValuta->text().isEmpty());
    EXPECT_TRUE(messaggi.shown().empty());
}

TEST_F(FrameListinoEdit2Test, CurrencyButtonSearchesTheCurrenciesAndItsAnswerReplacesTheCode)
{
    prova->tabx(QStringLiteral("AbilitaValutaListino"), QStringLiteral("1"));
    apri();
    frame->SettaPerInserimento(QString::number(nuovaRiga()));
    QString richiesta;
    QString risposta = QStringLiteral("2");
    // The accessor returns a reference to one function shared by the program, so the present one
    // is kept and put back at the end; the replacement refers to locals of this test.
    FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& esito) {
        richiesta = r;
        esito = risposta;
        // True even when the answer is empty: the search ran, and nothing was chosen in it.
        return true;
    };
    // A code is present beforehand, so the test sees it replaced and not just filled in.
    frame->EditCodValuta->setText(QStringLiteral("1"));
    frame->ButtonValuta->click();
    EXPECT_EQ(frame->EditCodValuta->text(), QStringLiteral("2"));
    EXPECT_TRUE(richiesta.contains(QStringLiteral("DIVISE"))) << richiesta.toStdString();
    // Nothing chosen: the code is emptied.
    risposta.clear();
    frame->ButtonValuta->click();
    EXPECT_TRUE(frame->EditCodValuta->text().isEmpty());
    // The checks above are EXPECTs, which let the test go on after a failure, so the shared
    // function is put back in that case too.
    RicercaAzinelSostituibile() = prima;
}

TEST_F(FrameListinoEdit2Test, CurrencyFieldsHiddenUnlessEnabled)
{
    apri();
    // Asks each field for its own hidden state, since the page itself is not shown in this test.
    for (QWidget* w : std::initializer_list<QWidget*>{frame->EditPrInValuta, frame->EditCodValuta, frame->EditCambio,
                                                       frame->StaticValuta, frame->ButtonValuta})
        EXPECT_TRUE(w->isHidden());
    plat::ScriptedMessages messaggi;
    const qint64 id = nuovaRiga();
    frame->SettaPerInserimento(QString::number(id));
    // In a visible field this text would be refused as not a number. The store succeeds and CAMBIO
    // stays NULL, so what a hidden field holds cannot block the user, who has no way to correct
    // it.
    frame->EditCambio->setText(QStringLiteral("xx"));   // hidden: neither checked nor stored
    EXPECT_TRUE(frame->Memorizza(QString::number(id), 1));
    EXPECT_FALSE(valore(id, QStringLiteral("CAMBIO")).isValid());
}
