// The order list's own commands on a temporary archive: the cancellation
// of a stock promotion, the aggregation between preset lines, the web
// re-reception, the row-deletion padlock, the photo tags, the instalments
// through the legacy library and the instalment total under the order, and
// the serial links removed with a row.
#include <gtest/gtest.h>

#include <map>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "documents/core/correlazioni/CorrelazRemover.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// GoogleTest finds PrintTo through the namespace of its argument, and QString lives in the global
// one, so this function must stay outside the anonymous namespace below. Without it a failed
// comparison would not show the text in a readable form.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ComandiListaOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
        // Libraries are looked up in the program folder. Pointing it at the archive's own folder
        // lets a test decide whether a library is found by copying it there or not.
        plat::setProgramFolder(inst.programFolder());
        for (const QString& n : nomi())
            RegistraApertura(n, [this, n](TRichiestaApertura& r) {
                // One text per opening: name, mode and code, then the line and the document type
                // when the request carries them. Valori is walked in key order, so Linea comes
                // before TipoDocumento, as in "...|CreateDestinazioneFissa|12|ORD|ORDV" for order
                // 12.
                QString riga = n + QLatin1Char('|') + r.Modo + QLatin1Char('|') + r.Codice;
                for (const auto& [k, v] : r.Valori)
                    if (k == QLatin1String("Linea") || k == QLatin1String("TipoDocumento")) riga += QLatin1Char('|') + v.toString();
                aperture << riga;
                // The loader's recorder also answers: the window receives whatever amounts the
                // test has put in importi, without any stored instalment.
                if (n == FinestreOrdC::CaricaScadCliODocumento()) r.Valori[QStringLiteral("Importi")] = importi;
                if (n == FinestreOrdC::ScadPag()) valoriScadenze = r.Valori;
            });
    }
    void TearDown() override
    {
        // The windows go first, while the openers, the library and the archive they work with are
        // still there. The recorders capture this, so they have to be replaced before the fixture
        // is destroyed.
        finestre.clear();
        for (const QString& n : nomi()) RegistraApertura(n, {});
        RegistraOrdiniWeb({});
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    static QStringList nomi()
    {
        return {FinestreOrdC::AggregaOrdCli(), FinestreOrdC::CaricaScadCliODocumento(), FinestreOrdC::ScadPag()};
    }
    // Each call builds a new window and leaves the earlier ones open until TearDown(). The vector
    // holds pointers, so a reference returned earlier stays valid when the vector grows.
    TOrdCForm& su(qint64 id)
    {
        finestre.push_back(std::make_unique<TOrdCForm>(nullptr, contesto(utente)));
        EXPECT_TRUE(finestre.back()->Posiziona(id));
        return *finestre.back();
    }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    plat::ScriptedMessages messaggi;
    // The test's own hold on the library, through which it reads what the library recorded about
    // the window's call.
    plat::SiblingLibrary libreria;
    QStringList aperture;
    QVariantList importi;
    std::map<QString, QVariant> valoriScadenze;  // of the last instalment window opened
    std::vector<std::unique_ptr<TOrdCForm>> finestre;
};

TEST_F(ComandiListaOrdCTest, CancellingAStockPromotion)
{
    const qint64 impegnato = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 senza = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    const qint64 promo = ordine(QStringLiteral("ORD"), QStringLiteral("0003"));
    // This order has the stock tag and is committed as well. The first refusal below is therefore
    // about the commitment, not about the tag.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1, NOTE = 'x <IMPEGNATO STOCK>' WHERE ID = %1").arg(impegnato));
    sql(QStringLiteral("UPDATE ORDC SET NOTE = 'Nessun tag' WHERE ID = %1").arg(senza));
    // The tag stands twice in the note, so a replacement that stopped at the first one would show
    // in the final comparison.
    sql(QStringLiteral("UPDATE ORDC SET NOTE = '<IMPEGNATO STOCK> promo <IMPEGNATO STOCK>' WHERE ID = %1").arg(promo));
    for (qint64 id : {impegnato, promo})
        sql(QStringLiteral("INSERT INTO LOGPROMOSTOCK (CODICEORDINE, STATUS) VALUES (%1, 'ATTIVO')").arg(id));
    TOrdCForm& f = su(impegnato);
    struct Caso {
        qint64 id;
        const char* messaggio;
    } rifiuti[] = {{impegnato, "Ordine impegnato. Impossibile continuare"}, {senza, "Nessuna promo stock"}};
    for (const Caso& c : rifiuti) {
        ASSERT_TRUE(f.Posiziona(c.id));
        messaggi.clear();
        f.Annullaimpegnostock1->trigger();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromLatin1(c.messaggio)});
    }
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(impegnato)), QStringLiteral("x <IMPEGNATO STOCK>"));

    // A note that cannot be written leaves the promotion's log alone.
    sql("CREATE EXCEPTION NO_NOTE 'note bloccate'");
    // The trigger refuses an update only when it changes the note, and LOGPROMOSTOCK is not
    // touched by it. A status still ATTIVO below therefore means that the command gave up after
    // the note failed, not that the log was blocked too.
    sql("CREATE TRIGGER ORDC_NONOTE FOR ORDC BEFORE UPDATE AS BEGIN IF (NEW.NOTE <> OLD.NOTE) THEN EXCEPTION NO_NOTE; END");
    ASSERT_TRUE(f.Posiziona(promo));
    messaggi.clear();
    f.Annullaimpegnostock1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Impossibile aggiornare note documento")});
    EXPECT_EQ(val(QStringLiteral("SELECT STATUS FROM LOGPROMOSTOCK WHERE CODICEORDINE = %1").arg(promo)), QStringLiteral("ATTIVO"));

    sql("DROP TRIGGER ORDC_NONOTE");
    // The command is repeated on the same window without moving it, so the failure must have left
    // it able to write.
    messaggi.clear();
    f.Annullaimpegnostock1->trigger();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(promo)),
              QStringLiteral("<ANNULLATO STOCK> promo <ANNULLATO STOCK>"));
    // The log row of the committed order is still ATTIVO: the cancellation is limited to the order
    // the window stands on.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEORDINE || '=' || STATUS) FROM LOGPROMOSTOCK")),
              QString::number(impegnato) + QStringLiteral("=ATTIVO,") + QString::number(promo) + QStringLiteral("=ANNULLATO"));
}

TEST_F(ComandiListaOrdCTest, AggregationBetweenPresetLinesChecksTheOriginFirst)
{
    impostazione(QStringLiteral("TipoAggregazioniAmmesse"), QStringLiteral("SoloFraLineePredefinite"));
    impostazione(QStringLiteral("AggregaOrdCli_LineaOrigineForz"), QStringLiteral("ORD2"));
    impostazione(QStringLiteral("AggregaOrdCli_LineaDestForz"), QStringLiteral("NESSUNA"));
    impostazione(QStringLiteral("AggregaOrdCli_TipoDocDestForz"), QStringLiteral("ORDV"));
    const qint64 id = ordine(QStringLiteral("ORD"));
    const QString frase = QStringLiteral("È stata configurata l'aggregazione con l'opzione \"Solo fra linee predefinite\".\r\r");
    // Origin and destination are both wrong here: the order is of line ORD while ORD2 is preset,
    // and NESSUNA is no coded line. A single message about the origin shows that this check comes
    // first and ends the command.
    su(id).FrameOrdCEdit1_1->ButtonAggrega->click();
    EXPECT_EQ(messaggi.texts(), QStringList{frase + QString::fromUtf8("La linea predefinita di origine impostata è \"ORD2\", "
                                                                     "mentre l'ordine corrente è della linea \"ORD\".\r\r"
                                                                     "Posizionarsi su un ordine della linea \"ORD2\"")});
    // The destinations fail one check after the other: NESSUNA does not exist, ORD2 exists but
    // document type ORDV belongs to another line, and ORD agrees with ORDV. A null message marks
    // the case that must open the aggregation.
    struct Caso {
        const char *destinazione, *messaggio;
    } casi[] = {
        {"NESSUNA", "La linea predefinita di destinazione impostata è \"NESSUNA\" che non è codificata"},
        {"ORD2", "La linea predefinita di destinazione impostata è \"ORD2\".\rIl tipo documento predefinito di destinazione "
                 "impostato è \"ORDV\", che fa però riferimento ad un'altra linea"},
        {"ORD", nullptr},
    };
    // With the origin now equal to the order's line the first check passes, and the cases below
    // reach those on the destination.
    sql("UPDATE TABX SET TESTO = 'ORD' WHERE NOME = 'AggregaOrdCli_LineaOrigineForz'");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.destinazione);
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'AggregaOrdCli_LineaDestForz'").arg(QString::fromLatin1(c.destinazione)));
        messaggi.clear();
        aperture.clear();
        su(id).FrameOrdCEdit1_1->ButtonAggrega->click();   // the settings are read by a new window
        if (c.messaggio) {
            EXPECT_EQ(messaggi.texts(), QStringList{frase + QString::fromUtf8(c.messaggio)});
            EXPECT_TRUE(aperture.isEmpty());
        } else {
            EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
            EXPECT_EQ(aperture, QStringList{FinestreOrdC::AggregaOrdCli() + QStringLiteral("|CreateDestinazioneFissa|") +
                                            QString::number(id) + QStringLiteral("|ORD|ORDV")});
        }
    }
}

TEST_F(ComandiListaOrdCTest, WebReReceptionOnlyForAnOrderWithWebReferences)
{
    QStringList ricezioni;
    // A receiver that notes the single receptions asked of it. Its InizioRicezioneWeb() answers
    // false, and the reception of a single order is expected all the same.
    struct Ricevitore : TOrdiniWebForm {
        QStringList* r;
        explicit Ricevitore(QStringList* x) : r(x) { LineaDestinazione = QStringLiteral("ORD"); TipoDocDestinazione = QStringLiteral("ORDV"); }
        bool InizioRicezioneWeb() override { return false; }
        void FineRicezioneWeb() override {}
        bool RicezioneWebSingolo(const QString& id, const QString& n, const QDate& d) override
        {
            *r << id + QLatin1Char('|') + n + QLatin1Char('|') + d.toString(Qt::ISODate);
            return true;
        }
    };
    // The factory keeps a reference to the local list above, so it must not be called once the
    // test body has ended; TearDown() registers an empty one in its place.
    RegistraOrdiniWeb([&](QWidget*, TDataModuleLert*) { return std::make_unique<Ricevitore>(&ricezioni); });
    const qint64 semplice = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 web = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    sql(QStringLiteral("UPDATE ORDC SET RIFNUMWEB = 55, RIFDATAWEB = '2024-06-30 10:00' WHERE ID = %1").arg(web));
    TOrdCForm& f = su(semplice);
    f.FrameOrdCEdit1_1->ButtonRicaricaWeb->click();
    EXPECT_TRUE(ricezioni.isEmpty());
    EXPECT_EQ(f.IdListaCorrente(), QString::number(semplice));
    ASSERT_TRUE(f.Posiziona(web));
    f.FrameOrdCEdit1_1->ButtonRicaricaWeb->click();
    // The receiver is given the order's own ID, then the web number and the web date. The time
    // 10:00 stored with the date does not reach it, the parameter being a QDate.
    EXPECT_EQ(ricezioni, QStringList{QString::number(web) + QStringLiteral("|55|2024-06-30")});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(web));
    EXPECT_TRUE(f.GridLista->isEnabled());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

TEST_F(ComandiListaOrdCTest, ThePadlockClosesForPrintedWebAggregatedOrLinkedOrders)
{
    const qint64 semplice = ordine();
    rigaOrdine(semplice, 1, "ART1", "Articolo uno", 1, 10);
    struct Caso {
        const char* nome;
        QString modifica;
        // Most cases close the padlock, so true is the default. Two neighbouring pairs mark the
        // limits: '0' in STAMPATO does not count as printed, and blanks in RIFIDWEB are no
        // reference, while a RIFNUMWEB of 0 is one because it is not null.
        bool chiuso = true;
    } casi[] = {
        {"printed", "UPDATE ORDC SET STAMPATO = '1' WHERE ID = %1"},
        {"not printed", "UPDATE ORDC SET STAMPATO = '0' WHERE ID = %1", false},
        {"web", "UPDATE ORDC SET RIFIDWEB = '9' WHERE ID = %1"},
        {"blank web reference", "UPDATE ORDC SET RIFIDWEB = '   ' WHERE ID = %1", false},
        {"web number 0", "UPDATE ORDC SET RIFNUMWEB = 0 WHERE ID = %1"},
        {"web date", "UPDATE ORDC SET RIFDATAWEB = '2026-12-01 10:00:00' WHERE ID = %1"},
        {"aggregated", "UPDATE ORDC SET ID_DOC_AGGREGAZIONE = 3 WHERE ID = %1"},
        {"linked", "UPDATE RIGHEORDC SET NRIGAORDINEFORNITORE = 2 WHERE CODICEDOCUMENTO = %1"},
        {"linked order", "UPDATE RIGHEORDC SET IDORDINEFORNITORE = 7 WHERE CODICEDOCUMENTO = %1"},
    };
    TOrdCForm& f = su(semplice);
    bool aperto = false;
    // The window reports the padlock through this callback, with true for open;
    // LucchettoEliminaRigheChiuso holds the opposite value.
    f.ImpostaLucchetto = [&](bool a) { aperto = a; };
    f.IdOrdC = QString::number(semplice);
    f.PreimpostaLucchettoEliminaRighe();
    EXPECT_TRUE(aperto);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = ordine();
        rigaOrdine(id, 1, "ART1", "Articolo uno", 1, 10);
        sql(c.modifica.arg(id));
        f.IdOrdC = QString::number(id);
        // The flag starts at the wrong value on purpose. For "printed" it starts true and must
        // become false, so a call that never reaches the callback fails the test instead of
        // passing on the value left by the case before.
        aperto = c.chiuso;
        f.PreimpostaLucchettoEliminaRighe();
        EXPECT_EQ(aperto, !c.chiuso);
        EXPECT_EQ(f.LucchettoEliminaRigheChiuso, c.chiuso);
    }
}

TEST_F(ComandiListaOrdCTest, PhotoTagsOnlyForATypeWithPhotos)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART1", "Articolo uno", 1, 10);
    TOrdCForm& f = su(id);
    f.CheckFotoNoteRighe(QString::number(id));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    // COALESCE tells a note that is still null from one rewritten as empty text.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(NOTE, '<NULL>') FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)),
              QStringLiteral("<NULL>"));
    // With photos and no images folder the failure is told.
    sql("UPDATE TIPIDOC SET ABILITAFOTO = 1 WHERE TIPODOCUMENTO = 'ORDV'");
    // A new window is built after the change of the document type, so that it does not work on
    // what the first one has already read.
    su(id).CheckFotoNoteRighe(QString::number(id));
    // ASSERT rather than EXPECT, because the next line reads the first message and must not run on
    // an empty list.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante l'assegnazione delle foto alle note righe\r")));
}

TEST_F(ComandiListaOrdCTest, InstalmentsThroughTheLegacyLibrary)
{
    const qint64 id = ordine(QStringLiteral("ORD"));
    TOrdCForm& f = su(id);
    // Without the setting ModoContabScad the window does not use the module's own instalments,
    // which leads MostraScadPag() to the library.
    ASSERT_FALSE(f.ScadenzeInterne);
    f.IdOrdC = QString::number(id);
    EXPECT_FALSE(f.MostraScadPag());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovato il file VelmoPX.dll")});

    // The library is asked for as VelmoPX.dll, also in the message above, but lies on the disk as
    // VelmoPX.so.
    const QString dest = inst.programFolder() + QStringLiteral("VelmoPX.so");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoPX.so"), dest));
    // Loading it here too keeps the library in memory after the window has finished with it, so
    // that the record of the last call can still be read below.
    ASSERT_TRUE(libreria.load(QStringLiteral("VelmoPX.dll")));
    messaggi.clear();
    EXPECT_TRUE(f.MostraScadPag());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    // The library gets the user, the order's ID and the line, in this order.
    EXPECT_EQ(QString::fromUtf8(libreria.function<const char* (*)()>("VelmoPXUltimaChiamata")()),
              QStringLiteral("ScadPagamenti|%1|%2|ORD").arg(utente).arg(id));
}

// The module's own instalments open on an archive of the module's own
// schema, with the payment's type read from its term; terms are keyed by
// whole numbers, so an order's code that is no such number names none.
TEST_F(ComandiListaOrdCTest, OwnInstalmentsOpenWithThePaymentsType)
{
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    sql("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO) VALUES (2, 'Ri.Ba. 30 gg', 3)");
    const struct {
        const char* pagamento;
        int tipo;
    } casi[] = {{"2", 3}, {"02", 3}, {"RB30", 0}, {"9999999999", 0}};
    // "02" reads as the number 2 and finds the term of type 3. "RB30" is no number, and 9999999999
    // is above 2147483647, the largest 32-bit integer; both give type 0, yet the window opens
    // without any message.
    for (const auto& c : casi) {
        const qint64 id = ordine(QStringLiteral("ORD"));
        sql(QStringLiteral("UPDATE ORDC SET CODICEPAGAMENTO = '%1' WHERE ID = %2").arg(QLatin1String(c.pagamento)).arg(id));
        TOrdCForm& f = su(id);
        ASSERT_TRUE(f.ScadenzeInterne);
        f.IdOrdC = QString::number(id);
        aperture.clear();
        f.MostraScadPag();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << c.pagamento << ": " << testi().toStdString();
        ASSERT_FALSE(aperture.isEmpty()) << c.pagamento;
        EXPECT_TRUE(aperture.last().startsWith(FinestreOrdC::ScadPag() + QStringLiteral("||") + QString::number(id)));
        // The code is handed on as the order has it: "02" stays "02" although the term was found
        // as 2.
        EXPECT_EQ(valoriScadenze[QStringLiteral("CodicePagamento")].toString(), QLatin1String(c.pagamento));
        EXPECT_EQ(valoriScadenze[QStringLiteral("TipoPagamento")].toInt(), c.tipo) << c.pagamento;
    }
}

TEST_F(ComandiListaOrdCTest, TheInstalmentTotalUnderTheOrder)
{
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    const qint64 id = ordine(QStringLiteral("ORD"));
    rigaOrdine(id, 1, "ART1", "Articolo uno", 1, 100, 0);
    sql(QStringLiteral("UPDATE ORDC SET TOTALEIMPONIBILE = 100 WHERE ID = %1").arg(id));
    TOrdCForm& f = su(id);
    ASSERT_TRUE(f.ScadenzeInterne);
    const double daPagare = double(f.ModuloDocumenti()->CalcolaTotaleDaPagareOrdC(QString::number(id)));
    struct Caso {
        QVariantList importi;
        QString testo;
        // The limits of the tolerance. For an amount due of 100.00, instalments of 50.00 and 50.01
        // add up to 100.01 and are accepted; a single one of 100.02 is reported as ERRORE in red.
        // Without instalments the label is empty, and its colour is not compared.
        bool rosso;
    } casi[] = {
        {{daPagare / 2, daPagare / 2 + 0.01}, QStringLiteral("Scad.: ") + QString::number(daPagare + 0.01, 'f', 2).replace('.', ','), false},
        {{daPagare + 0.02}, QStringLiteral("Scad.: ") + QString::number(daPagare + 0.02, 'f', 2).replace('.', ',') + QStringLiteral(" ERRORE"), true},
        {{}, QString(), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        importi = c.importi;
        // The timer's handler is called directly, so the test need not wait for the timer to fire.
        f.TimerScadTimer();
        EXPECT_EQ(f.FrameOrdCEdit1_1->LabelImportoScad->text(), c.testo);
        if (!c.testo.isEmpty())
            EXPECT_EQ(f.FrameOrdCEdit1_1->LabelImportoScad->styleSheet().contains(QStringLiteral("red")), c.rosso);
    }
    EXPECT_TRUE(aperture.last().startsWith(FinestreOrdC::CaricaScadCliODocumento() + QStringLiteral("||") + QString::number(id)));
}

// ---------------------------------------------------------------- serial links

TEST(CorrelationAnomaly, TheTextNamesKindDocumentRowDayAndUser)
{
    EXPECT_EQ(AnomaliaRimozioneCorrelazione("ORDC", "12", 3, QDate(2024, 7, 5), 7), "CANC OC ID12 R3 DEL 05072024-OP7");
    // Uncut, this text would be 52 characters long; the result is held to 40. What gets lost is
    // the end, with the user, while the kind, the document and the row come first.
    EXPECT_EQ(AnomaliaRimozioneCorrelazione("ORDF", "1234567890123", 12345, QDate(2024, 7, 5), 123456).length(), 40);
    EXPECT_TRUE(AnomaliaRimozioneCorrelazione("ORDF", "1", 1, QDate(2024, 7, 5), 1).startsWith("CANC OF "));
}

TEST_F(ComandiListaOrdCTest, RemovingTheCorrelationOfADeletedRow)
{
    sql("INSERT INTO SERIALI (SERIALE) VALUES ('S-1')");
    sql("INSERT INTO ORDF (ID, LINEA) VALUES (40, 'OF1')");
    sql("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (40, 2, 'S-1')");
    sql("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (40, 3, 'S-2')");
    TTabXForm* ctx = *contesto(utente);
    TCorrelazRemover r(ctx);
    // The remover works on the database and the transaction it is given, so its changes belong to
    // the caller's transaction, which the test commits itself at the end.
    r.Database = &ctx->IBDatabase1;
    r.Transaction = &ctx->IBTransaction1;
    r.TipoDocumento = QStringLiteral("ORDC");
    r.RimuoviCorrelazione(QStringLiteral("12"), 4, QStringLiteral("S-1"));
    EXPECT_EQ(val("SELECT ULTIMA_ANOMALIA FROM SERIALI WHERE SERIALE = 'S-1'"),
              QStringLiteral("CANC OC ID12 R4 DEL %1-OP%2").arg(QDate::currentDate().toString("ddMMyyyy")).arg(utente));
    // The row that held S-1 has lost its serial; the row with S-2 in the same order is untouched.
    EXPECT_EQ(val("SELECT LIST(NRIGA || '=' || COALESCE(SERIALE, '-')) FROM RIGHEORDF"), QStringLiteral("2=-,3=S-2"));

    // A failing update is raised with its text and undoes the anomaly.
    sql("UPDATE SERIALI SET ULTIMA_ANOMALIA = NULL");
    sql("INSERT INTO SERIALI (SERIALE) VALUES ('S-2')");
    sql("CREATE EXCEPTION NO_SER 'righe bloccate'");
    // The trigger refuses updates of the supplier order rows and leaves SERIALI writable, so the
    // anomaly can be written before the failure comes.
    sql("CREATE TRIGGER RIGHEORDF_NOSER FOR RIGHEORDF BEFORE UPDATE AS BEGIN EXCEPTION NO_SER; END");
    try {
        r.RimuoviCorrelazione(QStringLiteral("12"), 5, QStringLiteral("S-2"));
        // Reached only if nothing was raised; without it a silent failure would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const TErroreCorrelazione& e) {
        EXPECT_TRUE(e.testo().startsWith(QString::fromUtf8("Errore durante l'aggiornamento riga n° 3 ordine correlato ID 40\r")))
            << e.testo().toStdString();
    }
    // The commit comes before the reading on purpose. An anomaly still pending in the transaction
    // would become permanent here and show up below, so "-" proves that the remover had already
    // undone it.
    ctx->IBTransaction1.commitRetaining();
    EXPECT_EQ(val("SELECT COALESCE(ULTIMA_ANOMALIA, '-') FROM SERIALI WHERE SERIALE = 'S-2'"), QStringLiteral("-"));
}

} // namespace
