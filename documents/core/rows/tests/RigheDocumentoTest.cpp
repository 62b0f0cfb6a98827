#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <random>
#include <tuple>

#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetModel.h"
#include "testing/core/TempDir.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// A column table of the test's own over the transport-note rows.
TColonneRighe colonneProva()
{
    const QStringList importo{QStringLiteral("IMPORTO")};
    return {
        {QStringLiteral("NRIGA"), QStringLiteral("N."), false, true},
        {QStringLiteral("CODICEARTICOLO"), QStringLiteral("Codice Articolo"), true},
        {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), true},
        {QStringLiteral("UDM"), QStringLiteral("UDM"), true},
        {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("Quantità"), false, false, false, IncSempre, importo},
        {QStringLiteral("PREZZOUNITARIO"), QStringLiteral("Prezzo"), false, false, true, IncSempre, importo},
        {QStringLiteral("SCONTO"), QStringLiteral("% Sc. 1"), false, false, false, IncSempre, importo},
        {QStringLiteral("IMPORTO"), QStringLiteral("Importo"), false, false, true},
        {QStringLiteral("CODIVA"), QStringLiteral("Cod. IVA")},
        {QStringLiteral("NOTE"), QStringLiteral("Note"), true},
        {QStringLiteral("RIFMOVORD"), QStringLiteral("Rif.Mov.Ord"), false, true},
        {QStringLiteral("SERIALE"), QStringLiteral("Seriale")},
        {QStringLiteral("DATASCADENZA"), QStringLiteral("Data scadenza")},
        {QStringLiteral("NONESISTE"), QStringLiteral("Assente")},   // not in the table: left out
    };
}

class RigheDocumentoTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        id = nota(false);
    }
    // The core on the user's context, prepared.
    std::unique_ptr<TRigheDocumento> core(bool ivati = false, bool allAliquotaRiga = false, bool senzaAvvio = false)
    {
        if (!ctx) ctx = *contesto(utente);
        TImpostazioniRighe imp;
        imp.TabellaTestata = QStringLiteral("DDT");
        imp.TabellaRighe = QStringLiteral("RIGHEDDT");
        imp.Colonne = colonneProva();
        imp.ImportiIvati = ivati;
        imp.IvatiAllAliquotaRiga = allAliquotaRiga;
        imp.CaricaSenzaAvvio = senzaAvvio;
        imp.ImportoRiga = [](long double p, long double q, long double s1, long double, long double) {
            return p * q * (100 - s1) / 100;
        };
        auto r = std::make_unique<TRigheDocumento>(ctx->IBDatabase1, ctx->IBTransaction1, stato, imp);
        r->Prepara();
        return r;
    }
    void cinqueRighe()
    {
        for (int n = 1; n <= 5; ++n)
            riga(false, id, n, QStringLiteral("A%1").arg(n), QStringLiteral("Riga %1").arg(n), n, 10);
    }
    // The article codes of the in-memory rows with their numbers, in order.
    static QString righe(plat::Dataset& t)
    {
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i)
            r << t.rowValue(i, t.fieldIndex(QStringLiteral("NRIGA"))).toString() + QLatin1Char(':') +
                     t.rowValue(i, t.fieldIndex(QStringLiteral("CODICEARTICOLO"))).toString();
        return r.join(QLatin1Char(' '));
    }
    QString memorizzate()
    {
        return val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT NRIGA || ':' || COALESCE(CODICEARTICOLO, '') AS R "
                                  "FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    QString sid() const { return QString::number(id); }
    // The totals of the rows in memory while the table is browsed (right
    // after a load: the load's own count of them) are those the rows give
    // read one by one, as they are read while a row is edited (here the
    // current row, left as it is).
    void totaliComeLetti(TRigheDocumento& r)
    {
        plat::MemTable& t = r.TableTesto;
        ASSERT_EQ(t.state(), plat::Dataset::Browse);
        const TTotaliRighe sfogliati = r.TotaliDopoCaricamento(sid(), 20, 3);
        t.edit();
        const TTotaliRighe letti = r.TotaliDopoCaricamento(sid(), 20, 3);
        t.cancel();
        ASSERT_NEAR(sfogliati.Totali.Imponibile, letti.Totali.Imponibile, 1e-6);
        ASSERT_NEAR(sfogliati.Totali.TotaleIvato, letti.Totali.TotaleIvato, 1e-6);
        ASSERT_NEAR(sfogliati.Totali.TotaleDocumento, letti.Totali.TotaleDocumento, 1e-6);
        ASSERT_NEAR(sfogliati.Totali.Quantita, letti.Totali.Quantita, 1e-6);
        ASSERT_EQ(sfogliati.Seriali, letti.Seriali);
    }
    TStatoEditor stato;
    TTabXForm* ctx = nullptr;
    qint64 id = 0;
};

} // namespace

TEST_F(RigheDocumentoTest, LoadsRowsInNumberOrderWithTheirTotals)
{
    riga(false, id, 2, QStringLiteral("B"), QStringLiteral("Seconda"), 2, 50, 4);
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Prima"), 1, 100, 0);
    riga(false, id, 3, QStringLiteral("C"), QStringLiteral("Terza"), 3, 10, 22);
    auto r = core();
    const TCaricamentoRighe c = r->Carica(sid());
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A 2:B 3:C"));
    EXPECT_DOUBLE_EQ(c.Imponibile, 230);
    EXPECT_DOUBLE_EQ(c.Quantita, 6);
    EXPECT_EQ(c.PrimoCodIva, 4) << "the first positive VAT code";
    EXPECT_EQ(r->TableTesto.recNo(), 0);
    EXPECT_FALSE(stato.RigheModificate) << "loading is no change";
    EXPECT_FALSE(stato.CaricamentoRighe);
    EXPECT_EQ(r->TableTesto.fieldIndex(QStringLiteral("NONESISTE")), -1);
    EXPECT_TRUE(r->TableTesto.fieldByName(QStringLiteral("NRIGA")).readOnly);
    EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("DESCRIZIONE")).displayLabel, QStringLiteral("Descrizione"));
}

TEST_F(RigheDocumentoTest, AReloadShowsTheGridTheNewRowsInOneResetAndAnEmptyingWithoutLoadOnItsEnd)
{
    cinqueRighe();
    auto r = core();
    plat::DatasetModel griglia(&r->TableTesto);
    r->Carica(sid());
    ASSERT_EQ(griglia.rowCount(), 5);
    // What the grid is told: the rows it shows at each reset, and any row
    // taken away one by one.
    QList<int> azzeramenti;
    int tolte = 0;
    QObject::connect(&griglia, &QAbstractItemModel::modelReset, [&] { azzeramenti << griglia.rowCount(); });
    QObject::connect(&griglia, &QAbstractItemModel::rowsRemoved, [&] { ++tolte; });

    // A frame empties the rows before it reads the header, then loads.
    r->SvuotaPerCaricamento();
    EXPECT_EQ(r->TableTesto.recordCount(), 0) << "the rows of the document before are gone at once";
    EXPECT_THROW(r->TableTesto.append(), plat::Abort) << "nothing is typed into the emptied rows";
    r->Carica(sid());
    EXPECT_EQ(azzeramenti, QList<int>{5}) << "one reset, from the old rows to the new, never an empty grid between";
    EXPECT_EQ(tolte, 0);
    EXPECT_FALSE(r->TableTesto.controlsDisabled());
    EXPECT_EQ(r->TableTesto.recNo(), 0);
    // Loaded again without emptying first: the same single reset.
    azzeramenti.clear();
    r->Carica(sid());
    EXPECT_EQ(azzeramenti, QList<int>{5});

    // Emptied and no load follows (rows withheld, the document gone): the
    // grid is told by FineSvuotamento, or at the latest by the event loop.
    azzeramenti.clear();
    r->SvuotaPerCaricamento();
    r->FineSvuotamento();
    EXPECT_EQ(azzeramenti, QList<int>{0});
    EXPECT_FALSE(r->TableTesto.controlsDisabled());
    r->Carica(sid());
    azzeramenti.clear();
    r->SvuotaPerCaricamento();
    QCoreApplication::processEvents();
    EXPECT_EQ(azzeramenti, QList<int>{0}) << "a load that never came";
    EXPECT_FALSE(r->TableTesto.controlsDisabled());

    // A failed read leaves the rows empty and the grid told.
    r->Carica(sid());
    azzeramenti.clear();
    r->SvuotaPerCaricamento();
    EXPECT_ANY_THROW(r->Carica(QStringLiteral("x'")));
    EXPECT_EQ(r->TableTesto.recordCount(), 0);
    EXPECT_EQ(griglia.rowCount(), 0);
    EXPECT_FALSE(r->TableTesto.controlsDisabled());
    r->Carica(sid());
    EXPECT_EQ(griglia.rowCount(), 5) << "and the rows load again";
}

// A load, whatever row stood current before, tells the row's bound
// controls and the row-change listeners once, at the first row, the
// controls already showing it when the listeners hear of it.
TEST_F(RigheDocumentoTest, ALoadTellsTheRowsControlsAndListenersOnceAtTheFirstRow)
{
    cinqueRighe();
    auto r = core();
    plat::DataSource src(&r->TableTesto);
    plat::DBEdit codice;
    codice.setDataSource(&src);
    codice.setDataField(QStringLiteral("CODICEARTICOLO"));
    r->Carica(sid());
    r->TableTesto.moveTo(3);
    ASSERT_EQ(codice.text(), QStringLiteral("A4"));
    QStringList sentiti;
    int aggiornamenti = 0;
    QObject::connect(&r->TableTesto, &plat::Dataset::afterScroll,
                     [&] { sentiti << QString::number(r->TableTesto.recNo()) + QLatin1Char(':') + codice.text(); });
    QObject::connect(&src, &plat::DataSource::dataChanged, [&](int c) { aggiornamenti += c < 0; });
    for (const bool svuotate : {false, true}) {
        SCOPED_TRACE(svuotate ? "emptied first" : "loaded over the rows");
        sentiti.clear();
        aggiornamenti = 0;
        if (svuotate) r->SvuotaPerCaricamento();
        r->Carica(sid());
        EXPECT_EQ(sentiti, QStringList{QStringLiteral("0:A1")});
        EXPECT_EQ(aggiornamenti, 2) << "the rows and state as one refresh, then the row";
        EXPECT_EQ(codice.text(), QStringLiteral("A1"));
        r->TableTesto.moveTo(2);
    }
}

TEST_F(RigheDocumentoTest, TheRowsAReloadReplacesAreFreedFromTheEventLoopAndNeverPileUp)
{
    cinqueRighe();
    auto r = core();
    const int d = r->TableTesto.fieldIndex(QStringLiteral("DESCRIZIONE"));
    // A text of the rows loaded, shared with its row while that row lives.
    auto testo = [&] { return r->TableTesto.rowValue(0, d).toString(); };
    r->Carica(sid());
    const QString prima = testo();
    ASSERT_FALSE(prima.isDetached());
    // As a frame loads: the rows emptied before the header is read, then read.
    r->SvuotaPerCaricamento();
    r->Carica(sid());
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5"));
    EXPECT_FALSE(prima.isDetached()) << "the replaced rows wait for the event loop";
    const QString seconda = testo();
    r->Carica(sid());
    EXPECT_TRUE(prima.isDetached()) << "reloads that never reach the event loop keep one replaced set at most";
    EXPECT_FALSE(seconda.isDetached());
    QCoreApplication::processEvents();
    EXPECT_TRUE(seconda.isDetached()) << "freed once the event loop runs";
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5"));

    // A row being typed when the rows are loaded again goes with the rest.
    r->NuovaRiga();
    r->TableTesto.fieldByName(QStringLiteral("CODICEARTICOLO")).setAsString(QStringLiteral("NUOVA"));
    r->Carica(sid());
    EXPECT_EQ(r->TableTesto.state(), plat::Dataset::Browse);
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5"));
    QCoreApplication::processEvents();
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5")) << "the freeing touches only the old rows";

    // Rows still waiting go with the table.
    const QString ultima = testo();
    r->Carica(sid());
    EXPECT_FALSE(ultima.isDetached());
    r.reset();
    EXPECT_TRUE(ultima.isDetached());
    QCoreApplication::processEvents();
}

TEST_F(RigheDocumentoTest, InMemoryTableRefusesRowsAddedOrDeletedOutsideTheEditorSteps)
{
    cinqueRighe();
    auto r = core();
    r->Carica(sid());
    EXPECT_THROW(r->TableTesto.append(), plat::Abort);
    EXPECT_THROW(r->TableTesto.remove(), plat::Abort);
    EXPECT_EQ(r->TableTesto.recordCount(), 5);
    r->TableTesto.edit();
    EXPECT_TRUE(stato.RigheModificate) << "an edit marks the rows changed";
}

TEST_F(RigheDocumentoTest, NewAndInsertedRowsAreNumberedContiguously)
{
    auto r = core();
    r->Carica(sid());
    r->NuovaRiga();
    EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("NRIGA")).asInteger(), 1) << "a new row on an empty table";
    EXPECT_TRUE(stato.RigheModificate);
    EXPECT_FALSE(stato.CaricamentoRighe);
    r->TableTesto.cancel();

    cinqueRighe();
    ctx->IBTransaction1.restart();   // a fresh snapshot sees the rows written meanwhile
    r->Carica(sid());
    r->TableTesto.moveTo(2);
    r->InserimentoRiga();
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3: 4:A3 5:A4 6:A5"));
    EXPECT_EQ(r->TableTesto.recNo(), 2) << "the new row is current";
    r->NuovaRiga();
    EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("NRIGA")).asInteger(), 7);
}

// The fields bound to the rows go from the row left straight to the new
// one, heard as the new row is: while the rows load.
TEST_F(RigheDocumentoTest, ANewRowAfterATypedOneIsShownOnceWhileTheRowsLoad)
{
    auto r = core();
    r->Carica(sid());
    plat::DataSource sorgente(&r->TableTesto);
    plat::DBEdit descrizione;
    descrizione.setDataSource(&sorgente);
    descrizione.setDataField(QStringLiteral("DESCRIZIONE"));
    r->NuovaRiga();
    r->TableTesto.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Riga scritta"));
    int stati = 0;
    QStringList visti;
    QList<bool> inCaricamento;
    QObject::connect(&sorgente, &plat::DataSource::stateChanged, [&] { ++stati; });
    QObject::connect(&descrizione, &QLineEdit::textChanged, [&](const QString& t) {
        visti << t;
        inCaricamento << stato.CaricamentoRighe;
    });
    r->NuovaRiga();
    EXPECT_EQ(stati, 1) << "the row posted and the new one heard as one change";
    EXPECT_EQ(visti, QStringList{QString()});
    EXPECT_EQ(inCaricamento, QList<bool>{true});
    EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("NRIGA")).asInteger(), 2);
    EXPECT_EQ(r->TableTesto.rowValue(0, r->TableTesto.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString(),
              QStringLiteral("Riga scritta"));
    r->TableTesto.cancel();
}

// Typed one at a time or added many at a time (a file import, which counts
// on from the number it gave last), with a row given up and one put in the
// middle between them.
TEST_F(RigheDocumentoTest, RowsAddedAfterStoredGapsTakeTheNumbersAfterTheHighest)
{
    for (int n : {1, 4, 5}) riga(false, id, n, QStringLiteral("A%1").arg(n), QStringLiteral("Riga %1").arg(n), n, 10);
    for (const bool aggiunta : {false, true}) {
        auto r = core();
        r->Carica(sid());
        if (aggiunta) r->IniziaAggiunta();
        auto nuova = [&](const char* codice) {
            r->NuovaRiga();
            r->TableTesto.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QString::fromLatin1(codice));
            r->TableTesto.post();
        };
        nuova("N1");
        nuova("N2");
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 4:A4 5:A5 6:N1 7:N2")) << aggiunta;
        r->NuovaRiga();
        r->TableTesto.cancel();
        r->TableTesto.moveTo(1);
        r->InserimentoRiga();
        r->TableTesto.edit();
        r->TableTesto.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("I1"));
        r->TableTesto.post();
        nuova("N3");
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 4:I1 5:A4 6:A5 7:N1 8:N2 9:N3")) << aggiunta;
        r->TableTesto.moveTo(0);
        r->EliminaRigaCorrente();
        nuova("N4");
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("3:I1 4:A4 5:A5 6:N1 7:N2 8:N3 9:N4")) << aggiunta;
        if (aggiunta) r->FineAggiunta();
        if (!aggiunta) continue;
        const TEsitoMemorizza e = r->Memorizza(sid());
        ASSERT_TRUE(e) << e.Errore.toStdString();
        EXPECT_EQ(memorizzate(), QStringLiteral("3:I1 4:A4 5:A5 6:N1 7:N2 8:N3 9:N4"));
    }
}

TEST_F(RigheDocumentoTest, DeletingARowRenumbersTheFollowingAndAnswersItsAmount)
{
    cinqueRighe();
    auto r = core();
    r->Carica(sid());
    int contati = 0;
    r->PrimaDiEliminare = [&] {
        ++contati;
        EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("CODICEARTICOLO")).asString(), QStringLiteral("A3"));
    };
    r->TableTesto.moveTo(2);
    stato.RigheModificate = false;
    EXPECT_DOUBLE_EQ(r->EliminaRigaCorrente(), 30);
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3:A4 4:A5"));
    EXPECT_EQ(contati, 1) << "the deletion is counted once";
    EXPECT_TRUE(stato.RigheModificate);
    EXPECT_FALSE(stato.EliminazioneRigaInCorso);
}

TEST_F(RigheDocumentoTest, SaveRewritesAllRowsWithOnlyTheListedColumns)
{
    cinqueRighe();
    // A column the row editor does not handle.
    sql(QStringLiteral("UPDATE RIGHEDDT SET PREZZOLISTINO = 99 WHERE CODICEDOCUMENTO = %1").arg(id));
    auto r = core();
    r->Carica(sid());
    r->TableTesto.moveTo(0);
    r->TableTesto.edit();
    r->TableTesto.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("L'articolo"));
    r->TableTesto.fieldByName(QStringLiteral("UDM")).setValue(QString());
    r->TableTesto.post();
    r->TableTesto.moveTo(4);
    stato.EliminazioneRigaInCorso = true;
    r->TableTesto.remove();
    stato.EliminazioneRigaInCorso = false;

    const TEsitoMemorizza e = r->Memorizza(sid());
    ASSERT_TRUE(e) << e.Errore.toStdString() << e.Avviso.toStdString();
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1 2:A2 3:A3 4:A4"));
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)),
              QStringLiteral("L´articolo"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND UDM IS NULL").arg(id)),
              QStringLiteral("4"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE PREZZOLISTINO IS NOT NULL")), QStringLiteral("0"))
        << "columns the editor does not handle are not kept";
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 100);
    EXPECT_DOUBLE_EQ(e.Imponibile, 100);
    EXPECT_TRUE(ctx->IBTransaction1.inTransaction()) << "committed retaining";

    // An empty note deletes everything and writes a total of 0.
    r->Svuota();
    ASSERT_TRUE(r->Memorizza(sid()));
    EXPECT_EQ(memorizzate(), QString());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 0);
}

TEST_F(RigheDocumentoTest, FailedInsertRollsTheWholeSaveBackAndRecordsTheStatement)
{
    testing_support::TempStateHome statoUtente;
    cinqueRighe();
    sql(QStringLiteral("CREATE EXCEPTION E_RIGA_QUATTRO 'riga quattro rifiutata'"));
    sql(QStringLiteral("CREATE TRIGGER T_RIGA_QUATTRO FOR RIGHEDDT BEFORE INSERT AS BEGIN "
                       "IF (NEW.NRIGA = 4 AND NEW.CODICEARTICOLO = 'NUOVO') THEN EXCEPTION E_RIGA_QUATTRO; END"));
    auto r = core();
    r->Carica(sid());
    r->TableTesto.moveTo(3);
    r->InserimentoRiga();
    r->TableTesto.edit();
    r->TableTesto.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("NUOVO"));
    r->TableTesto.post();

    const TEsitoMemorizza e = r->Memorizza(sid());
    EXPECT_FALSE(e);
    EXPECT_TRUE(e.Errore.contains(QStringLiteral("riga quattro rifiutata"))) << e.Errore.toStdString();
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5")) << "the stored rows are as they were";
    EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A1 2:A2 3:A3 4:NUOVO 5:A4 6:A5")) << "the in-memory rows stay";
    QFile f(statoUtente.file(QStringLiteral("errore.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(testo.startsWith(QStringLiteral("INSERT INTO RIGHEDDT"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("-- :CODICEARTICOLO = NUOVO"))) << testo.toStdString();
    EXPECT_TRUE(ctx->IBTransaction1.inTransaction()) << "rolled back retaining";
    // Nothing of the failed save is left in the transaction: what the window
    // commits next does not carry its deletion or its first rows.
    ctx->IBTransaction1.commit();
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5"));
}

TEST_F(RigheDocumentoTest, ValueTheColumnCannotTakeIsRefusedBeforeAnyWrite)
{
    cinqueRighe();
    auto r = core();
    r->Carica(sid());
    r->TableTesto.moveTo(1);
    r->TableTesto.edit();
    // Texts are cut to the column by the in-memory table; a number can still overflow it.
    r->TableTesto.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1e16);
    r->TableTesto.post();
    const TEsitoMemorizza e = r->Memorizza(sid());
    EXPECT_FALSE(e);
    EXPECT_TRUE(e.Errore.isEmpty());
    EXPECT_TRUE(e.Avviso.startsWith(QStringLiteral("Attenzione: riga 2: "))) << e.Avviso.toStdString();
    EXPECT_TRUE(e.Avviso.contains(QStringLiteral("\"Quantità\""))) << e.Avviso.toStdString();
    EXPECT_EQ(memorizzate(), QStringLiteral("1:A1 2:A2 3:A3 4:A4 5:A5"));
}

TEST_F(RigheDocumentoTest, VatInclusiveAmountsRoundTrip)
{
    auto r = core(true);
    r->Carica(sid());
    r->NuovaRiga();
    r->TableTesto.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1);
    r->TableTesto.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(11.0);
    r->CalcolaImportoRiga(2);
    r->TableTesto.post();
    const TEsitoMemorizza e = r->Memorizza(sid());
    ASSERT_TRUE(e) << e.Errore.toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT PREZZOUNITARIO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), 10);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 10);
    const TCaricamentoRighe c = r->Carica(sid());
    EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("PREZZOUNITARIO")).asString(), QStringLiteral("11"));
    EXPECT_EQ(r->TableTesto.fieldByName(QStringLiteral("IMPORTO")).asString(), QStringLiteral("11"));
    EXPECT_DOUBLE_EQ(c.Imponibile, 10);
}

// The old amount answered is the one the shown total counts for the row, so
// that total - old + new stays right when the user typed over the amount.
TEST_F(RigheDocumentoTest, AmountRecomputationAnswersTheCountedAmountNotTheTypedOne)
{
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Uno"), 10, 10);
    auto r = core();
    r->Carica(sid());
    plat::MemTable& t = r->TableTesto;
    plat::Field& importo = t.fieldByName(QStringLiteral("IMPORTO"));
    t.edit();
    importo.setValue(50.0);   // typed straight into the amount
    auto [vecchio, nuovo] = r->CalcolaImportoRiga(2);
    EXPECT_DOUBLE_EQ(vecchio, 100) << "the stored amount, not the typed 50";
    EXPECT_DOUBLE_EQ(nuovo, 100);
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(3);
    std::tie(vecchio, nuovo) = r->CalcolaImportoRiga(2);
    EXPECT_DOUBLE_EQ(vecchio, 100) << "within the edit: what the last recomputation counted";
    EXPECT_DOUBLE_EQ(nuovo, 30);
    importo.setValue(7.0);
    std::tie(vecchio, nuovo) = r->CalcolaImportoRiga(2);
    EXPECT_DOUBLE_EQ(vecchio, 30);
    t.post();
    std::tie(vecchio, nuovo) = r->CalcolaImportoRiga(2);
    EXPECT_DOUBLE_EQ(vecchio, 30) << "a stored row: its amount";
    t.post();

    // A new row counts nothing until recomputed, whatever was typed.
    r->NuovaRiga();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(4.0);
    importo.setValue(99.0);
    std::tie(vecchio, nuovo) = r->CalcolaImportoRiga(2);
    EXPECT_DOUBLE_EQ(vecchio, 0);
    EXPECT_DOUBLE_EQ(nuovo, 8);
}

namespace {

const QString kTestaSoloPrezzo = QStringLiteral("***KIT05          *0  ###1");
const QString kTestaImpianto = QStringLiteral("***KIT05          *0  ---1");

// The running total summed afresh from the rows as they stand (the row
// being edited or inserted included, row `senza` left out); an article
// "KIT5" has a bill.
double imponibileAfresco(TRigheDocumento& r, int senza = -1)
{
    plat::MemTable& t = r.TableTesto;
    auto valore = [&t](int riga, const char* colonna) { return t.rowValue(riga, t.fieldIndex(QLatin1String(colonna))); };
    std::vector<TRigaConteggio> righe;
    std::vector<bool> kit;
    for (int i = 0; i < t.recordCount() + (t.state() == plat::Dataset::Insert ? 1 : 0); ++i) {
        if (i == senza) continue;
        TRigaConteggio c;
        c.Descrizione = valore(i, "DESCRIZIONE").toString();
        c.Importo = valore(i, "IMPORTO").toDouble();
        c.SenzaDati = r.RigaSenzaDati(i);
        c.SenzaCodiceIva = valore(i, "CODIVA").toString().trimmed().isEmpty();
        righe.push_back(c);
        kit.push_back(valore(i, "CODICEARTICOLO").toString() == QLatin1String("KIT5"));
    }
    const std::vector<bool> contate = RigheContate(righe, [&kit](size_t n) { return kit[n]; });
    long double somma = 0;
    for (size_t n = 0; n < righe.size(); ++n)
        if (contate[n]) somma += righe[n].Importo;
    return double(somma);
}

} // namespace

// The running total follows each change of the rows: an amount retyped
// with a discount, a row inserted or deleted in the middle of a kit group,
// a head that changes kind, a closing that finds its head by the article.
TEST_F(RigheDocumentoTest, RunningTotalFollowsEditsInsertsAndDeletesAcrossKitGroups)
{
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                       "QUANTITACOMPONENTE) VALUES ('KIT5', '0', 1, 'C1', 1)"));
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Uno"), 2, 50);
    riga(false, id, 2, QStringLiteral("KIT05"), kTestaSoloPrezzo, 1, 300);
    riga(false, id, 3, QStringLiteral("C1"), QStringLiteral("Componente"), 1, 40);
    riga(false, id, 4, QString(), QStringLiteral("***"), 0, 0, 0);
    riga(false, id, 5, QStringLiteral("B"), QStringLiteral("Due"), 1, 25);
    auto r = core();
    r->Carica(sid());
    plat::MemTable& t = r->TableTesto;
    auto campi = [&t](const QString& codice, const QString& descrizione, double quantita, double prezzo, int codIva) {
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(descrizione);
        t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(quantita);
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
        t.fieldByName(QStringLiteral("CODIVA")).setValue(codIva ? QVariant(codIva) : QVariant());
    };
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), 425) << "the plant with its price: its head alone";
    ASSERT_NO_FATAL_FAILURE(totaliComeLetti(*r)) << "the totals right after the load";
    EXPECT_NEAR(r->TotaliDopoCaricamento(sid(), 0, 0).Totali.Imponibile, 425, 1e-9);

    t.moveTo(0);
    t.edit();
    t.fieldByName(QStringLiteral("SCONTO")).setValue(10);
    r->CalcolaImportoRiga(2);
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), 415) << "the row being edited as it stands";
    t.post();
    ASSERT_NO_FATAL_FAILURE(totaliComeLetti(*r)) << "a row posted since the load";
    EXPECT_NEAR(r->TotaliDopoCaricamento(sid(), 0, 0).Totali.Imponibile, 415, 1e-9);

    t.moveTo(2);
    r->InserimentoRiga();
    t.edit();
    campi(QStringLiteral("C2"), QStringLiteral("Altro componente"), 1, 1000, 22);
    r->CalcolaImportoRiga(2);
    t.post();
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), 415) << "a component of the plant with its price counts nowhere";

    t.moveTo(1);
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(kTestaImpianto);
    t.post();
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), 1155) << "a plant head: its components, never the head";

    t.moveTo(3);
    r->EliminaRigaCorrente();
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), 1115) << "a component deleted in the middle";
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(2), 115) << "without the component about to be deleted";

    for (const auto& [codice, descrizione, prezzo, atteso] :
         {std::tuple{QStringLiteral("KIT5"), QStringLiteral("Kit"), 70.0, 1185.0},
          std::tuple{QStringLiteral("C9"), QStringLiteral("Nove"), 5.0, 1190.0},
          std::tuple{QString(), QStringLiteral("***"), 0.0, 1185.0}}) {
        r->NuovaRiga();
        campi(codice, descrizione, 1, prezzo, 22);
        r->CalcolaImportoRiga(2);
        EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), atteso) << qPrintable(descrizione) << " typed";
        t.post();
        EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), atteso) << qPrintable(descrizione) << " stored";
    }

    // Rows replaced whole, as many as before, are all read again.
    std::vector<plat::Dataset::Row> nuove(size_t(t.recordCount()), plat::Dataset::Row(size_t(t.fieldCount())));
    for (plat::Dataset::Row& n : nuove) {
        n[size_t(t.fieldIndex(QStringLiteral("DESCRIZIONE")))] = QStringLiteral("Nuova");
        n[size_t(t.fieldIndex(QStringLiteral("IMPORTO")))] = 2.5;
    }
    const double attese = 2.5 * double(nuove.size());
    t.emptyTable();
    t.appendRows(std::move(nuove));
    EXPECT_DOUBLE_EQ(r->ImponibileInMemoria(), attese);
}

// Whatever the order of edits, inserts, deletes and rows left half typed,
// the total kept change by change is the total summed afresh.
TEST_F(RigheDocumentoTest, RunningTotalKeptChangeByChangeIsTheTotalSummedAfresh)
{
    sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                       "QUANTITACOMPONENTE) VALUES ('KIT5', '0', 1, 'C1', 1)"));
    cinqueRighe();
    auto r = core();
    r->Carica(sid());
    plat::MemTable& t = r->TableTesto;
    const QString descrizioni[] = {QStringLiteral("Riga"), QString(), kTestaSoloPrezzo, kTestaImpianto,
                                   QStringLiteral("***"), QStringLiteral("<*>"),
                                   QStringLiteral("<**KIT05          *   **>1")};
    std::mt19937 g(184);
    auto campi = [&] {
        // Heads and closings now and then: most changes touch one row.
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(descrizioni[g() % 5 ? g() % 2 : 2 + g() % 5]);
        const char* codici[] = {"KIT5", "A", ""};
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QString::fromLatin1(codici[g() % 3]));
        t.fieldByName(QStringLiteral("IMPORTO")).setValue(g() % 4 ? QVariant(double(g() % 100000) / 100) : QVariant());
        t.fieldByName(QStringLiteral("CODIVA")).setValue(g() % 3 ? QVariant(22) : QVariant());
    };
    for (int passo = 0; passo < 1500; ++passo) {
        const int righe = t.recordCount();
        if (righe > 0) t.moveTo(int(g() % unsigned(righe)));
        switch (g() % 6) {
        case 0:
        case 1:
            if (righe == 0) break;
            t.edit();
            campi();
            if (g() % 2) t.post();
            break;
        case 2:
            if (righe > 14) break;
            r->NuovaRiga();
            campi();
            break;
        case 3:
            if (righe > 14) break;
            r->InserimentoRiga();
            t.edit();
            campi();
            break;
        case 4: r->EliminaRigaCorrente(); break;
        default: t.post(); break;
        }
        ASSERT_NEAR(r->ImponibileInMemoria(), imponibileAfresco(*r), 1e-6) << "step " << passo;
        const int senza = t.isEmpty() ? -1 : t.recNo();
        ASSERT_NEAR(r->ImponibileInMemoria(senza), imponibileAfresco(*r, senza), 1e-6) << "step " << passo;
        if (t.state() == plat::Dataset::Browse && !t.isEmpty() && passo % 5 == 0)
            ASSERT_NO_FATAL_FAILURE(totaliComeLetti(*r)) << "step " << passo;
    }
}

TEST_F(RigheDocumentoTest, TotalsFromStoredRowsByRate)
{
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Uno"), 2, 100, 22);
    riga(false, id, 2, QStringLiteral("B"), QStringLiteral("Due"), 1, 100, 4);
    sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALE = 'S1' WHERE CODICEDOCUMENTO = %1").arg(id));
    auto r = core();
    const TTotaliRighe t = r->RicalcolaTotaleIvato(sid(), 20, 0);
    EXPECT_NEAR(t.Totali.TotaleIvato, 348.0, 1e-9);
    EXPECT_NEAR(t.Totali.TotaleDocumento, 368.8, 1e-9);
    EXPECT_NEAR(t.Totali.Quantita, 3, 1e-9);
    EXPECT_EQ(t.Seriali, 1) << "distinct serials";
}

TEST_F(RigheDocumentoTest, TotalsAfterALoadAreThoseOfTheStoredRowsWithoutReadingThemAgain)
{
    // Two rates, a code missing from CODIVA and a row without code (rate 0,
    // last: it takes the charges), serials repeated and absent.
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Uno"), 2, 100, 22);
    riga(false, id, 2, QStringLiteral("B"), QStringLiteral("Due"), 1, 100, 4);
    riga(false, id, 3, QStringLiteral("C"), QStringLiteral("Tre"), 1, 50, 22);
    riga(false, id, 4, QStringLiteral("D"), QStringLiteral("Quattro"), 3, 10, 77);
    riga(false, id, 5, QStringLiteral("E"), QStringLiteral("Cinque"), 1, 5, 0);
    sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALE = 'S1' WHERE CODICEDOCUMENTO = %1 AND NRIGA IN (1, 3)").arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALE = 'S2' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    // The rows shown as stored, VAT-inclusive at the fixed factor and at
    // each row's rate (the rates the load read serve the totals), each
    // loaded in another order first and then in row order again.
    for (const auto& [ivati, allAliquota] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(testing::Message() << "ivati " << ivati << ", at the row's rate " << allAliquota);
        auto r = core(ivati, allAliquota);
        const TTotaliRighe memorizzate = r->RicalcolaTotaleIvato(sid(), 20, 0);
        r->Carica(sid(), {QStringLiteral("CODIVA"), QStringLiteral("NRIGA")});
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:E 2:B 3:A 4:C 5:D"));
        r->Carica(sid());
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A 2:B 3:C 4:D 5:E"));
        const TTotaliRighe caricate = r->TotaliDopoCaricamento(sid(), 20, 0);
        EXPECT_NEAR(caricate.Totali.TotaleIvato, memorizzate.Totali.TotaleIvato, 1e-9);
        EXPECT_NEAR(caricate.Totali.TotaleIvato, 200 * 1.22 + 100 * 1.04 + 50 * 1.22 + 30 + 5, 1e-9);
        EXPECT_NEAR(caricate.Totali.TotaleDocumento, memorizzate.Totali.TotaleDocumento, 1e-9);
        EXPECT_NEAR(caricate.Totali.Quantita, 8, 1e-9);
        EXPECT_EQ(caricate.Seriali, 2);
        EXPECT_EQ(memorizzate.Seriali, 2);
    }
    auto r = core();
    // A row being edited counts as the in-memory rows show it, its edit
    // included; as stored once the edit is dropped.
    r->Carica(sid());
    r->TableTesto.edit();
    r->TableTesto.fieldByName(QStringLiteral("IMPORTO")).setValue(300.0);
    EXPECT_NEAR(r->TotaliDopoCaricamento(sid(), 20, 0).Totali.TotaleIvato, 300 * 1.22 + 100 * 1.04 + 50 * 1.22 + 30 + 5,
                1e-9);
    r->TableTesto.cancel();
    EXPECT_NEAR(r->TotaliDopoCaricamento(sid(), 20, 0).Totali.TotaleIvato, 200 * 1.22 + 100 * 1.04 + 50 * 1.22 + 30 + 5,
                1e-9);

    // A document without rows.
    const qint64 vuota = nota(false, QStringLiteral("2"));
    r->Carica(QString::number(vuota));
    const TTotaliRighe zero = r->TotaliDopoCaricamento(QString::number(vuota), 0, 0);
    EXPECT_EQ(zero.Totali.TotaleIvato, 0);
    EXPECT_EQ(zero.Seriali, 0);
}

TEST_F(RigheDocumentoTest, ALoadWithoutAStartReadsWhatIsCommittedAndTheRowsOwnTransactionWhileItIsActive)
{
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Uno"), 2, 100, 22);
    riga(false, id, 2, QStringLiteral("B"), QStringLiteral("Due"), 1, 100, 4);
    // Kind by kind: the kinds that ask for it read on the attachment's read
    // transaction, the others start the rows' own as before.
    for (const bool senzaAvvio : {false, true}) {
        SCOPED_TRACE(senzaAvvio ? "without a start" : "on the rows' own transaction");
        auto r = core(false, false, senzaAvvio);
        plat::Transaction& propria = ctx->IBTransaction1;
        // What a window's opening leaves: its settings read on the
        // attachment's read transaction, the rows' own ended.
        ctx->IBDatabase1.readTransaction();
        if (propria.inTransaction()) propria.rollback();
        const int prima = testing_support::TransazioniAttive(ctx->IBDatabase1);
        r->Carica(sid());
        const TTotaliRighe t = r->TotaliDopoCaricamento(sid(), 0, 0);
        EXPECT_EQ(testing_support::TransazioniAttive(ctx->IBDatabase1) - prima, senzaAvvio ? 0 : 1)
            << "the transactions the load and its totals started";
        EXPECT_EQ(propria.inTransaction(), !senzaAvvio);
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A 2:B"));
        EXPECT_NEAR(t.Totali.TotaleIvato, 200 * 1.22 + 100 * 1.04, 1e-9);
        ASSERT_TRUE(r->AliquoteDeiTotali());
        EXPECT_EQ(r->AliquoteDeiTotali()->value(QStringLiteral("22")), std::optional<double>(22));

        // Another user's commit since is read by the next load.
        sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLO = 'X' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
        if (propria.inTransaction()) propria.rollback();
        r->Carica(sid());
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A 2:X"));

        // A row the rows' own transaction wrote and has not committed is
        // read on it, whatever the kind.
        propria.startIfNeeded();
        {
            plat::Statement st(&ctx->IBDatabase1, &propria);
            st.setSql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, "
                                     "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, 3, 'C', 1, 50, 50, 22)")
                          .arg(id));
            st.execQuery();
        }
        r->Carica(sid());
        EXPECT_EQ(righe(r->TableTesto), QStringLiteral("1:A 2:X 3:C"));
        EXPECT_NEAR(r->TotaliDopoCaricamento(sid(), 0, 0).Totali.TotaleIvato, 200 * 1.22 + 100 * 1.04 + 50 * 1.22, 1e-9);
        propria.rollback();
        sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLO = 'B' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    }
}

TEST_F(RigheDocumentoTest, RowsWithoutDataAreNotStoredAndCountInNoTotal)
{
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("Uno"), 2, 100, 22);
    riga(false, id, 2, QStringLiteral("B"), QStringLiteral("Due"), 1, 100, 4);
    auto r = core();
    const TTotaliRighe prima = r->RicalcolaTotaleIvato(sid(), 20, 0);
    ASSERT_NEAR(prima.Totali.TotaleDocumento, 368.8, 1e-9);
    r->Carica(sid());
    int eliminate = 0;
    r->PrimaDiEliminare = [&] { ++eliminate; };
    r->TableTesto.moveTo(1);
    r->InserimentoRiga();   // an empty row between the two
    r->NuovaRiga();         // and one left at the end
    r->TableTesto.fieldByName(QStringLiteral("CODIVA")).setValue(22);   // a proposed code is no data
    r->TableTesto.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral(" \t "));   // nor a blank text
    r->TableTesto.post();
    ASSERT_TRUE(r->RigaSenzaDati(3));

    const TEsitoMemorizza e = r->Memorizza(sid());
    ASSERT_TRUE(e) << e.Errore.toStdString() << e.Avviso.toStdString();
    EXPECT_EQ(memorizzate().toStdString(), "1:A 2:B") << "stored without them, numbered from 1";
    EXPECT_EQ(righe(r->TableTesto).toStdString(), "1:A 2:B") << "the in-memory rows as stored";
    EXPECT_EQ(eliminate, 0) << "leaving them out is no deletion of a row";
    EXPECT_DOUBLE_EQ(e.Imponibile, 300);
    EXPECT_NEAR(r->RicalcolaTotaleIvato(sid(), 20, 0).Totali.TotaleDocumento, 368.8, 1e-9);

    // A text row without a VAT code and an empty row stored by an older
    // version: the charges keep the VAT of the lowest rate holding an amount.
    riga(false, id, 3, QString(), QStringLiteral("Trasporto a mezzo vettore"), 0, 0, 0);
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA) VALUES (%1, 4)").arg(id));
    ctx->IBTransaction1.restart();
    const TTotaliRighe memorizzate = r->RicalcolaTotaleIvato(sid(), 20, 0);
    EXPECT_NEAR(memorizzate.Totali.TotaleDocumento, 368.8, 1e-9);
    EXPECT_NEAR(memorizzate.Totali.TotaleIvato, 348, 1e-9);
    r->Carica(sid());
    EXPECT_NEAR(r->TotaliDopoCaricamento(sid(), 20, 0).Totali.TotaleDocumento, 368.8, 1e-9);
}

TEST(AggiuntaRigheTest, DocumentReadsAreReadOncePerDocumentAndAgainAfterAnAddition)
{
    TStatoEditor stato;
    plat::Database db;
    plat::Transaction tr(&db);
    TRigheDocumento r(db, tr, stato, TImpostazioniRighe{});
    int letture = 0;
    QString valore = QStringLiteral("0");
    const auto leggi = [&] {
        ++letture;
        return valore;
    };
    const QString nome = QStringLiteral("Qta1Auto");
    EXPECT_EQ(r.LetturaDelDocumento(nome, leggi), QStringLiteral("0"));
    valore = QStringLiteral("1");
    EXPECT_EQ(r.LetturaDelDocumento(nome, leggi), QStringLiteral("0")) << "typed rows of one document read once";
    EXPECT_EQ(r.LetturaDelDocumento(QStringLiteral("Altra"), leggi), QStringLiteral("1")) << "each key on its own";
    EXPECT_EQ(letture, 2);
    r.IniziaAggiunta();
    r.IniziaAggiunta();
    EXPECT_TRUE(r.AggiuntaInCorso());
    EXPECT_EQ(r.LetturaDelDocumento(nome, leggi), QStringLiteral("0"));
    EXPECT_FALSE(r.FineAggiunta()) << "the inner scope leaves the addition running";
    EXPECT_EQ(r.LetturaDelDocumento(nome, leggi), QStringLiteral("0"));
    EXPECT_TRUE(r.FineAggiunta());
    EXPECT_FALSE(r.AggiuntaInCorso());
    EXPECT_FALSE(r.FineAggiunta()) << "an end without a start changes nothing";
    EXPECT_EQ(r.LetturaDelDocumento(nome, leggi), QStringLiteral("1")) << "read afresh after an addition";
    EXPECT_EQ(letture, 3);
    // The rows emptied (as every loading does): the next document reads again.
    valore = QStringLiteral("2");
    r.Svuota();
    EXPECT_EQ(r.LetturaDelDocumento(nome, leggi), QStringLiteral("2"));
    EXPECT_EQ(r.MemoDelDocumento()(nome, leggi), QStringLiteral("2"));
    EXPECT_EQ(letture, 4);
}
