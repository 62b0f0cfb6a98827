// "ASSOCIA BARCODE" of the customer-order rows on a temporary archive: the
// match of a row against the serial registry and the portal reservations
// that hold a unit, the walk over the rows, the order's portal session and
// the store that keeps the rows and the reservations together.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>
#include <memory>

#include "channels/data/SchemaPortale.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/SerialiLiberiOrdC.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/SchemaPickingProva.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraOrdiniProva.h"

using namespace warf;

// GoogleTest finds this printer through the global namespace QString belongs to, so it has to stay
// outside the anonymous namespace below. Without it a failed comparison would print the string as
// a list of QChar elements.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The article of the rows: characters 1-2 its classification 1, 8-11 and
// 12-15 the parts the barcodes carry at 5-8 and 9-12.
const QString kArticolo = QStringLiteral("ABXXXXX00010002");
const QString kTaglia = QStringLiteral("042");
const QString kOperazioneCompletata = QStringLiteral("Operazione completata");

// A serial of the article's key with the counter n: "CD" is classification 2,
// which the match ignores.
QString barcode(int n, const QString& parte1 = QStringLiteral("0001"), const QString& taglia = kTaglia)
{
    // The text has 23 characters: "ABCD" at 1-4, parte1 at 5-8, "0002" at 9-12, "F" at 13, the
    // size at 14-16 and the counter at 17-23. barcode(3) is "ABCD00010002F0420000003". The zero
    // padding makes the text order of the barcodes the order of their counters, which the expected
    // lists rely on.
    return QStringLiteral("ABCD") + parte1 + QStringLiteral("0002F") + taglia +
           QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
}

// The helpers work in two groups: unita, prenotazione and ordineConRighe write the starting state
// by SQL, while the others read back what the command left in the editor's memory and in the
// tables.
class SerialiOrdCTest : public testing_support::FinestraOrdiniProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraOrdiniProva::SetUp();
        Schema s;
        testing_support::DichiaraTabellePicking(s);
        DichiaraSchemaPortale(s);
        inst.applyCompanySchema(s);
        sql("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')");
        // The incoming lines of the units: warehouse 1 and warehouse 2.
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR1', 'DCAR', 4, 1)");
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR2', 'DCAR', 4, 2)");
        for (const char* est : {"042", "044"})
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, CLASSIFICAZIONE1) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', 'Giacca', 'PZ', 22, 'AB')")
                    .arg(kArticolo, QString::fromLatin1(est)));
        // Another article of another classification 1, with the same parts.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, CLASSIFICAZIONE1) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'ZZXXXXX00010002', '042', 'Altro', 'PZ', 22, 'ZZ')"));
        // Both users get ORD2 as their last line, because the read-only test opens the same order
        // from a second user's window.
        for (int u : {utente, secondoUtente})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
    }
    void TearDown() override
    {
        FinestraOrdiniProva::TearDown();
    }

    void unita(const QString& b, const QString& articolo = kArticolo, const QString& linea = QStringLiteral("CAR1"),
               int presente = 1)
    {
        // ESTENSIONECODICE is '042' whatever barcode is passed, so a test can make the barcode
        // disagree with the registry row. The warehouse is not stored on the unit: it follows from
        // the incoming line, so CAR2 puts the unit in warehouse 2.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                           "RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', '042', %3, '%4')")
                .arg(b, articolo)
                .arg(presente)
                .arg(linea));
    }
    // A portal session holding the barcode; DATAORAORDINE `giorni` days
    // from today at 10:00.
    void prenotazione(int sessione, const QString& b, const QString& stato, int giorni = 0, int magazzino = 1,
                      int statoRiga = 1)
    {
        // A number added to a TIMESTAMP counts as days in Firebird, so 0.4166 is 9:59:54 in the
        // morning. The time part matters: a bare date compared with the column means midnight and
        // would miss the session, so the day has to be compared as a day.
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, DATAORAORDINE) VALUES (%1, '%2', %3, "
                           "CAST(CURRENT_DATE + %4 AS TIMESTAMP) + 0.4166)")
                .arg(sessione)
                .arg(stato)
                .arg(magazzino)
                .arg(giorni));
        sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES "
                           "(GEN_ID(P_STOINSCAR, 1), %1, '%2', %3)")
                .arg(sessione)
                .arg(b)
                .arg(statoRiga));
    }
    // An order of the line "ORD2" (warehouse 1) with rows of the article in
    // the size 042.
    qint64 ordineConRighe(int righe)
    {
        const qint64 id = ordine(QStringLiteral("ORD2"));
        for (int n = 1; n <= righe; ++n) rigaOrdine(id, n, kArticolo, QStringLiteral("Giacca %1").arg(n), 1, 10);
        // The size is set afterwards on the rows that exist at this point. A row added to the
        // order later needs its own update if it is to be matched, as row 5 of the first command
        // test does.
        sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = '042' WHERE CODICEDOCUMENTO = %1").arg(id));
        return id;
    }
    // Reads the rows in table order and leaves the cursor past the last one. A row without serial
    // gives "", so positions in the list are positions in the table.
    static QStringList serialiInMemoria(TOrdCForm& f)
    {
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        QStringList r;
        for (t.first(); !t.eof(); t.next()) r << t.fieldByName("SERIALE").asString();
        return r;
    }
    QString serialiMemorizzati(qint64 id)
    {
        // LIST skips nulls in Firebird, so COALESCE writes "-" for a row without serial; otherwise
        // such a row would vanish and the following ones would seem to move up. The inner query
        // fixes the order by NRIGA.
        return val(QStringLiteral("SELECT LIST(COALESCE(SERIALE, '-'), ',') FROM (SELECT SERIALE FROM RIGHEORDC "
                                  "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    QString prenotati(const QString& sessione)
    {
        // The filter is part of the check: a reservation stored without active state, quantity 1
        // or time stamp drops out of the list and fails the comparison.
        return val(QStringLiteral("SELECT LIST(CODICEBARCODE, ',') FROM (SELECT CODICEBARCODE FROM P_STOINSCAR WHERE "
                                  "IDSESSIONE = '%1' AND STATUS = 1 AND QUANTITA = 1 AND DATAORA IS NOT NULL ORDER BY "
                                  "CODICEBARCODE)")
                       .arg(sessione));
    }
    QString sessione(qint64 id) { return val(QStringLiteral("SELECT RIFIDWEB FROM ORDC WHERE ID = %1").arg(id)); }
    int conta(const QString& s) { return val(QStringLiteral("SELECT COUNT(*) FROM ") + s).toInt(); }

    plat::ScriptedMessages messaggi;
};

// ---------------------------------------------------------------- the match and the reservations

TEST(ChiaveSerialeRigaTest, TakesTheClassificationAndTheTwoPartsFromTheCodeAndTheExtensionAsIs)
{
    // The size is passed with a trailing blank and comes out as "042", so a padded extension gives
    // the same key as a plain one.
    const TChiaveSerialeRiga k = ChiaveSerialeRiga(kArticolo, QStringLiteral("042 "));
    EXPECT_EQ(k.Classificazione1, "AB");
    EXPECT_EQ(k.Parte1, "0001");
    EXPECT_EQ(k.Parte2, "0002");
    EXPECT_EQ(k.Estensione, "042");
    // A short code gives short parts (no barcode of the usual length matches them).
    const TChiaveSerialeRiga corto = ChiaveSerialeRiga(QStringLiteral("AB12345678"), QString());
    // With ten characters the first part starts at the eighth and gets "678", while the second
    // would start beyond the end and comes out empty. Neither raises an error.
    EXPECT_EQ(corto.Parte1, "678");
    EXPECT_EQ(corto.Parte2, "");
}

TEST_F(SerialiOrdCTest, FindsTheFirstFreeUnitOfTheKeyInTheWarehouseOnly)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool trovato;
    };
    const QString b = barcode(1);
    // The first case meets all the conditions; the others add or change one circumstance. In
    // "other characters 5-8" and "other size" the registry row still has the right article and
    // size, so both must be read from the barcode. Classification 1 must come from the article,
    // since the barcode still starts with "AB" there. A parked session holds its unit on its own
    // day, while an authorised one still holds it after 400 days.
    const std::vector<Caso> casi = {
        {"matching unit in stock", [&] { unita(b); }, true},
        {"not in stock", [&] { unita(b, kArticolo, "CAR1", 0); }, false},
        {"came in on a line of warehouse 2", [&] { unita(b, kArticolo, "CAR2"); }, false},
        {"article of another classification 1", [&] { unita(b, "ZZXXXXX00010002"); }, false},
        {"other characters 5-8", [&] { unita(barcode(1, "0009")); }, false},
        {"other size", [&] { unita(barcode(1, "0001", "044")); }, false},
        {"reserved by a session parked yesterday", [&] { unita(b); prenotazione(7, b, "PARCHEGGIATO", -1); }, true},
        {"reserved by a session parked today", [&] { unita(b); prenotazione(7, b, "PARCHEGGIATO", 0); }, false},
        {"reserved by a session parked tomorrow", [&] { unita(b); prenotazione(7, b, "PARCHEGGIATO", 1); }, true},
        {"reserved by an authorised session of last year", [&] { unita(b); prenotazione(7, b, "AUTORIZZATO", -400); }, false},
        {"reserved by a session confirmed by an agent", [&] { unita(b); prenotazione(7, b, "CONFERMA AGE", -3); }, false},
        {"held by a cancelled session", [&] { unita(b); prenotazione(7, b, "ANNULLATO", 0); }, true},
        {"held by a session of warehouse 2", [&] { unita(b); prenotazione(7, b, "AUTORIZZATO", 0, 2); }, true},
        {"a session's row no longer active", [&] { unita(b); prenotazione(7, b, "AUTORIZZATO", 0, 1, 0); }, true},
    };
    TTabXForm* ctx = *contesto(utente);
    for (const Caso& c : casi) {
        // The cases reuse the same units, so the previous case has to be wiped first. A unit left
        // in stock would let a refused case find it, and an old reservation would hide a free one.
        sql("DELETE FROM ANASERMAG");
        sql("DELETE FROM P_STOINSCAR");
        sql("DELETE FROM P_ORDINI");
        c.prepara();
        // The search gets its day from the program, while the seeded sessions are dated from the
        // database's CURRENT_DATE; the parked cases need the two to name the same day.
        TRicercaSerialeLibero ricerca(ctx->IBDatabase1, ctx->IBDatabase1.readTransaction(), 1, QDate::currentDate());
        const TChiaveSerialeRiga k = ChiaveSerialeRiga(kArticolo, kTaglia);
        const auto liberi = ricerca.Cerca({k}, 1);
        // A key without a free unit is absent from the result rather than present with an empty
        // list, so at() is reached for the expected finds only.
        EXPECT_EQ(liberi.count(k) == 1, c.trovato) << c.nome;
        if (c.trovato) EXPECT_EQ(liberi.at(k), QStringList{b}) << c.nome;
    }
}

// Keys beyond one statement's share go to the next statement; each key
// gets its own first units in ascending order.
TEST_F(SerialiOrdCTest, ServesManyKeysInFewStatementsEachWithItsFirstUnits)
{
    // Derived from the constant, so that the keys still need exactly two statements if the share
    // changes, as long as it is at least 10.
    const int n = TRicercaSerialeLibero::ChiaviPerIstruzione + 10;
    std::vector<TChiaveSerialeRiga> chiavi;
    for (int i = 0; i < n; ++i) {
        const QString parte = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        // The units go in as 3, 1, 2 so that ascending results cannot come from the order of
        // insertion, and the third one shows that the limit of 2 is applied. Their registry
        // article stays kArticolo, whose first part is 0001, yet keys with other parts must find
        // them.
        for (int c : {3, 1, 2}) unita(barcode(c, parte));
        chiavi.push_back(ChiaveSerialeRiga(QStringLiteral("ABXXXXX") + parte + QStringLiteral("0002"), kTaglia));
    }
    TTabXForm* ctx = *contesto(utente);
    TRicercaSerialeLibero ricerca(ctx->IBDatabase1, ctx->IBDatabase1.readTransaction(), 1, QDate::currentDate());
    const auto liberi = ricerca.Cerca(chiavi, 2);
    EXPECT_EQ(ricerca.Istruzioni(), 2);
    ASSERT_EQ(int(liberi.size()), n);
    for (int i : {0, n / 2, n - 1}) {
        const QString parte = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(liberi.at(chiavi[size_t(i)]), (QStringList{barcode(1, parte), barcode(2, parte)})) << i;
    }
}

// ---------------------------------------------------------------- the command

TEST_F(SerialiOrdCTest, GivesEachRowItsOwnFreeUnitStoresTheRowsAndReservesThemInANewSession)
{
    // Of the four units, 1 is held by session 900 and 2 is already written on row 3, so rows 1 and
    // 2 must get 3 and 4, and row 5 gets none.
    for (int n : {4, 1, 2, 3}) unita(barcode(n));
    prenotazione(900, barcode(1), "AUTORIZZATO");   // taken by another order
    const qint64 id = ordineConRighe(2);
    // A row with a serial of its own, a description row, then one more article row.
    rigaOrdine(id, 3, kArticolo, "Giacca a mano", 1, 10, 22, barcode(2));
    rigaOrdine(id, 4, QString(), "Solo descrizione", 0, 0, 0);
    rigaOrdine(id, 5, kArticolo, "Giacca 5", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = '042' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 5").arg(id));

    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();

    // Row 5 finds nothing left: barcode 2 is row 3's own, 1 is reserved.
    const QString resoconto =
        QStringLiteral("Articolo: ") + kArticolo + " Estensione: 042 nessun seriale libero da associare trovato \n\r";
    EXPECT_EQ(messaggi.texts(), QStringList{resoconto});
    EXPECT_EQ(serialiInMemoria(f), (QStringList{barcode(3), barcode(4), barcode(2), "", ""}));
    // The rows are stored with the serials, and the session holds exactly those.
    EXPECT_EQ(serialiMemorizzati(id), barcode(3) + "," + barcode(4) + "," + barcode(2) + ",-,-");
    EXPECT_FALSE(f.TestoModificato);
    const QString s = sessione(id);
    ASSERT_FALSE(s.isEmpty());
    // Barcode 2 is not listed: row 3 had it before the run, and the session receives the units
    // that this run has chosen.
    EXPECT_EQ(prenotati(s), barcode(3) + "," + barcode(4));
    // One null operand makes a whole SQL concatenation null, so this also proves that the joined
    // columns are filled. COALESCE works the other way round: 'null' at the end requires ERRORE,
    // SESSIONERIPR and IDAGENTE all to be null. The seventh value ties the portal order back to
    // the order's ID.
    EXPECT_EQ(val(QStringLiteral("SELECT IDUTENTE || '|' || CODDEST || '|' || EMAILUTENTE || '|' || TESTOMAIL || '|' || "
                                 "NOTEORDINE || '|' || NUMEROORDINE || '|' || RIFIDORDCONFERMA || '|' || STATUS || '|' || "
                                 "MAGAZZINO || '|' || IIF(CAST(DATAORAORDINE AS DATE) = CURRENT_DATE, 'oggi', 'no') || '|' "
                                 "|| COALESCE(ERRORE, SESSIONERIPR, IDAGENTE, 'null') FROM P_ORDINI WHERE IDSESSIONE = %1")
                      .arg(s)),
              QStringLiteral("-1|1000|ORDINE VELMORA|ORDINE VELMORA|ORDINE VELMORA|0|%1|AUTORIZZATO|1|oggi|null").arg(id));
    // The order is locked again, its button usable again.
    EXPECT_FALSE(f.TestoSolaLettura());
    EXPECT_TRUE(f.FrameOrdCTestoButton1->ButtonAssociaBarcode->isEnabled());

    // A second run reuses the session: a new unit for row 5, no second order.
    unita(barcode(5));
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
    // Row 5 now has its unit, so the completion text replaces the report; the description row 4
    // does not count as a row left without serial.
    EXPECT_EQ(messaggi.texts(), QStringList{kOperazioneCompletata});
    EXPECT_EQ(sessione(id), s);
    EXPECT_EQ(prenotati(s), barcode(3) + "," + barcode(4) + "," + barcode(5));
    EXPECT_EQ(conta(QStringLiteral("P_ORDINI WHERE IDSESSIONE = ") + s), 1);
    EXPECT_EQ(serialiMemorizzati(id), barcode(3) + "," + barcode(4) + "," + barcode(2) + ",-," + barcode(5));
}

TEST_F(SerialiOrdCTest, AnOrderWithNothingToServeStillGetsItsSessionAndPortalOrder)
{
    const qint64 id = ordine(QStringLiteral("ORD2"));
    rigaOrdine(id, 1, QString(), "Solo descrizione", 0, 0, 0);
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
    EXPECT_EQ(messaggi.texts(), QStringList{kOperazioneCompletata});
    const QString s = sessione(id);
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("P_ORDINI WHERE STATUS = 'AUTORIZZATO' AND IDSESSIONE = ") + s), 1);
    EXPECT_EQ(conta(QStringLiteral("P_STOINSCAR")), 0);
}

TEST_F(SerialiOrdCTest, ALineWithoutWarehouseStopsBeforeAnythingChanges)
{
    // A free unit is in stock, so the empty serial checked below is due to the line and not to a
    // lack of units.
    unita(barcode(1));
    for (int u : {utente, secondoUtente})
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    const qint64 id = ordine(QStringLiteral("ORD"));
    rigaOrdine(id, 1, kArticolo, "Giacca", 1, 10);
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Errore: numero magazzino non trovato per la linea corrente"});
    EXPECT_EQ(serialiInMemoria(f), QStringList{""});
    EXPECT_FALSE(f.TestoModificato);
    EXPECT_EQ(sessione(id), "");
    EXPECT_EQ(conta(QStringLiteral("P_ORDINI")), 0);
    EXPECT_TRUE(f.FrameOrdCTestoButton1->ButtonAssociaBarcode->isEnabled());
}

// Rows another user holds are read-only: nothing is chosen, reserved or
// stored.
TEST_F(SerialiOrdCTest, RowsOpenedReadOnlyAreRefused)
{
    unita(barcode(1));
    const qint64 id = ordineConRighe(1);
    righe(id);   // the first user holds the order
    finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(secondoUtente)));
    TOrdCForm& f = *finestre.back();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    ASSERT_TRUE(f.TestoSolaLettura());
    messaggi.clear();
    // A click on a disabled QPushButton does nothing, so the refusal itself can be tested only by
    // calling the handler directly.
    EXPECT_FALSE(f.FrameOrdCTestoButton1->ButtonAssociaBarcode->isEnabled()) << "off on rows opened for reading";
    // Reached all the same, the command refuses.
    f.FrameOrdCTestoButton1ButtonAssociaBarcodeClick();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("impossibile associare i seriali")));
    EXPECT_EQ(serialiInMemoria(f), QStringList{""});
    EXPECT_EQ(sessione(id), "");
    EXPECT_EQ(conta(QStringLiteral("P_STOINSCAR")), 0);
}

// A failed store of the rows keeps no reservation and no session: the rows
// are as before the run, and a run after the cause is removed serves them.
TEST_F(SerialiOrdCTest, AFailedStoreOfTheRowsUndoesTheReservationsAndTheSession)
{
    for (int n = 1; n <= 2; ++n) unita(barcode(n));
    const qint64 id = ordineConRighe(2);
    TOrdCForm& f = righe(id);
    // The trigger is made after ordineConRighe has inserted its rows, otherwise the preparation
    // itself would fail. It fires on INSERT, which the store of already existing rows also uses,
    // and it refuses row 2 alone, so a store that kept just row 1 would show up.
    sql("CREATE EXCEPTION E_RIGA_RIFIUTATA 'riga rifiutata'");
    sql("CREATE TRIGGER T_RIFIUTA FOR RIGHEORDC BEFORE INSERT AS BEGIN IF (NEW.NRIGA = 2) THEN EXCEPTION "
        "E_RIGA_RIFIUTATA; END");
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_NE(messaggi.find(QStringLiteral("riga rifiutata")), -1) << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(messaggi.contains(kOperazioneCompletata));
    EXPECT_EQ(serialiInMemoria(f), (QStringList{"", ""}));
    EXPECT_FALSE(f.TestoModificato);
    // The two dashes say more than that the serials are missing: both old rows are still in the
    // table, so the failed store took none away.
    EXPECT_EQ(serialiMemorizzati(id), "-,-");
    EXPECT_EQ(sessione(id), "");
    EXPECT_EQ(conta(QStringLiteral("P_ORDINI")), 0);
    EXPECT_EQ(conta(QStringLiteral("P_STOINSCAR")), 0);

    sql("DROP TRIGGER T_RIFIUTA");
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
    EXPECT_EQ(messaggi.texts(), QStringList{kOperazioneCompletata});
    // Both units can be chosen again, which requires that the failed run left no reservation
    // holding them.
    EXPECT_EQ(serialiMemorizzati(id), barcode(1) + "," + barcode(2));
    EXPECT_EQ(prenotati(sessione(id)), barcode(1) + "," + barcode(2));
}

// A unit whose reservation fails is written to the statement file, told,
// and not kept in its row; the other rows are served and stored.
TEST_F(SerialiOrdCTest, AUnitThatCannotBeReservedLeavesItsRowWithoutSerial)
{
    for (int n = 1; n <= 2; ++n) unita(barcode(n));
    const qint64 id = ordineConRighe(2);
    TOrdCForm& f = righe(id);
    sql("CREATE EXCEPTION E_PRENOTAZIONE 'prenotazione rifiutata'");
    sql(QStringLiteral("CREATE TRIGGER T_RIFIUTA FOR P_STOINSCAR BEFORE INSERT AS BEGIN IF (NEW.CODICEBARCODE = '%1') "
                       "THEN EXCEPTION E_PRENOTAZIONE; END")
            .arg(barcode(1)));
    f.FrameOrdCTestoButton1->ButtonAssociaBarcode->click();
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(messaggi.texts()[0], "Errore: Impossibile riportare seriale nell'ordine 0");
    EXPECT_EQ(messaggi.texts()[1],
              QStringLiteral("Seriale %1 non riportato nell'ordine: la riga 1 resta senza seriale \n\r").arg(barcode(1)));
    // Row 2 keeps the unit chosen for it; barcode 2 does not move up to row 1 when that row loses
    // its own.
    EXPECT_EQ(serialiInMemoria(f), (QStringList{"", barcode(2)}));
    EXPECT_EQ(serialiMemorizzati(id), "-," + barcode(2));
    EXPECT_EQ(prenotati(sessione(id)), barcode(2));
    QFile file(fileErrore(QStringLiteral("errore.sql")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString scritto = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(scritto.contains(QStringLiteral("P_STOINSCAR"))) << scritto.toStdString();
    EXPECT_TRUE(scritto.contains(barcode(1))) << scritto.toStdString();
}

} // namespace
