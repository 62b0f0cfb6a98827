// The commitment of a supplier order through the processing library (a
// stand-in that records each call, and the real library), the automatic
// commitment before a view, and the order's instalments: the record the
// module's window gets and the legacy library.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

// Drives the supplier-order window by its buttons and checks what reaches the commitment library,
// the supplier-exceptions summary, the instalments window and the legacy library. A test puts the
// library it needs in the program folder, brings the window to an order with su(), clicks, then
// compares the messages, the archive and the recorded calls. The record lives inside the loaded
// library, so a test holds its own handle on it and zeroes it before counting. The instalment
// tests extend the commitment fixture and answer the module's window with a handler that keeps the
// values it was given.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ImpegnoOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    void TearDown() override
    {
        // The windows go before the library they may have used. The handler registered for the
        // instalments window is emptied last, since the one set by ScadenzeOrdFTest captures the
        // fixture and must not outlive it.
        finestre.clear();
        if (libreria.isLoaded()) libreria.unload();
        RegistraApertura(FinestreOrdF::ScadPag(), {});
        FinestraOrdFProva::TearDown();
    }
    // A test library of testhooks as the program folder's `nome`.
    void copia(const char* origine, const char* nome = "VelmoElab.so")
    {
        const QString dest = inst.programFolder() + QString::fromLatin1(nome);
        // QFile::copy never overwrites, so a library left by an earlier step has to go first. The
        // result is ignored because the file may not be there.
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") +
                                    QString::fromLatin1(origine),
                                dest));
    }
    // The recording library, held loaded so that its record survives the
    // window's unloading.
    void registratore()
    {
        copia("VelmoElabOrdFProva.so");
        // The library is asked for by its .dll name although the file copied is VelmoElab.so:
        // SiblingLibrary finds the one from the other, as the window must.
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        libreria.function<void (*)()>("VelmoElabOrdFProvaAzzera")();
    }
    // One entry for each recorded call, in order. Empty parts are skipped, so a zeroed record
    // gives an empty list and not a list holding one empty string.
    QStringList chiamate()
    {
        return QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabOrdFProvaChiamate")())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The line expected in the record: for user 5, order 41 and flag 1 it is
    // "AnteImpegnoArticoliOrdF|5|41|1". The tests expect flag 0 from the commit button and 1 from
    // the automatic commitment.
    QString chiamata(qint64 id, int flag) const
    {
        return QStringLiteral("AnteImpegnoArticoliOrdF|%1|%2|%3").arg(utente).arg(id).arg(flag);
    }
    TOrdFForm& su(qint64 id)
    {
        TOrdFForm& f = finestra();
        // The entry with empty text lists all the lines, so the order is found whatever its line.
        f.FrameOrdFEdit1_1->ComboLinea->setCurrentIndex(f.FrameOrdFEdit1_1->ComboLinea->findText(QString()));
        f.FrameOrdFEdit1_1->ComboLineaSelect();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. A failed placing is reported, but the test goes on with the window as it
        // is.
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
    // Read from the archive and not from the window, so it tells what was really stored.
    QString scaricato(qint64 id) { return val(QStringLiteral("SELECT SCARICATO FROM ORDF WHERE ID = %1").arg(id)); }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    // The test's own handle on the library. While it is loaded the recorder's state stays in
    // memory; it is unloaded before the file under it is replaced.
    plat::SiblingLibrary libreria;
};

// ---------------------------------------------------------------- commitment

TEST_F(ImpegnoOrdFTest, TheButtonCommitsThroughTheRealLibraryAndTheListTicksIt)
{
    QFile::remove(inst.programFolder() + "VelmoElab.so");
    ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + "VelmoElab.so"));
    const qint64 id = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    TOrdFForm& f = su(id);
    EXPECT_FALSE(f.FrameOrdFEdit1_1->CheckScaricato->isChecked());
    f.FrameOrdFEdit1_1->ButtonImpegnaMagazzino->click();
    // Any lit mark is accepted, since the value itself is the library's to choose. The collected
    // messages are printed on failure, as they tell why a commitment was refused.
    EXPECT_TRUE(MarcaOrdineAccesa(scaricato(id))) << testi().toStdString();
    // The list is still on the same order after the commitment, so the tick read next belongs to
    // it.
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
    EXPECT_TRUE(f.FrameOrdFEdit1_1->CheckScaricato->isChecked());
}

TEST_F(ImpegnoOrdFTest, TheCurrencyNoticeIsForAnOrderNotCommittedYetWhateverItsMark)
{
    registratore();
    // The mark is read as lit or not, never as equal to 1: 0 and NULL give the notice, 1 and 2 do
    // not.
    struct Caso {
        const char* scaricato;
        bool avviso;
    } casi[] = {{"0", true}, {"NULL", true}, {"1", false}, {"2", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scaricato);
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0050"), QDate(2025, 3, 1));
        // The mark is pasted without quotes so that "NULL" becomes a real null and not a text.
        sql(QStringLiteral("UPDATE ORDF SET MOSTRAINVALUTA = '1', DIVISA = '756', SCARICATO = %1 WHERE ID = %2")
                .arg(QString::fromLatin1(c.scaricato))
                .arg(id));
        TOrdFForm& f = su(id);
        messaggi.clear();
        // Zeroed in each round, otherwise the second case would find two calls where one is
        // expected.
        libreria.function<void (*)()>("VelmoElabOrdFProvaAzzera")();
        f.FrameOrdFEdit1_1->ButtonImpegnaMagazzino->click();
        EXPECT_EQ(messaggi.texts(), c.avviso ? QStringList{QStringLiteral("Attenzione: documento in valuta")} : QStringList{});
        // The notice only informs: with or without it the library is called once, with flag 0,
        // even for an order already marked.
        EXPECT_EQ(chiamate(), QStringList{chiamata(id, 0)});
        sql(QStringLiteral("DELETE FROM ORDF WHERE ID = %1").arg(id));
    }
}

TEST_F(ImpegnoOrdFTest, RefusalsAndLibraryFailuresCommitNothing)
{
    enum Guasto { SenzaPrezzo, SenzaFile, SenzaFunzione, Eccezione };
    struct Caso {
        const char* nome;
        Guasto guasto;
        const char* messaggio;
    } casi[] = {
        {"article row without price", SenzaPrezzo,
         "Operazione non consentita: rilevate righe con articolo senza quantità e/o prezzo"},
        {"no library", SenzaFile, "Non trovato il file VelmoElab.dll"},
        {"no function", SenzaFunzione, "Non trovata funzione AnteImpegnoArticoliOrdF nel file VelmoElab.dll"},
        {"raises", Eccezione, "Errore nell'accesso alla DLL esterna per l'impegno di magazzino\r\rDisco pieno"},
    };
    // The check on quantities and prices is on in all four cases, so the three library cases also
    // show that an order with a priced article row and a text row gets past it.
    impostazione("ControlloImpOrdFQtaPrezzi", "1");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Unloaded before its file is removed, so that each case starts with no library in memory
        // or on disk and "no library" really finds none.
        if (libreria.isLoaded()) libreria.unload();
        QFile::remove(inst.programFolder() + "VelmoElab.so");
        // A library that loads but does not export the commitment function, which tells this
        // message from the one for a missing file.
        if (c.guasto == SenzaFunzione) copia("VelmoElabProva.so");
        // The refusal case needs the recorder too: only with a working library in place does an
        // empty record prove that the check stopped the call.
        if (c.guasto == SenzaPrezzo || c.guasto == Eccezione) registratore();
        if (c.guasto == Eccezione)
            libreria.function<void (*)(const char*)>("VelmoElabOrdFProvaGuasto")("Disco pieno");
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0060"), QDate(2025, 3, 1));
        rigaOrdineFornitore(id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
        // A text row without price does not count; an article row does.
        rigaOrdineFornitore(id, 2, QString(), QStringLiteral("Nota"), 0, 0);
        if (c.guasto == SenzaPrezzo) rigaOrdineFornitore(id, 3, QStringLiteral("ART1"), QStringLiteral("Omaggio"), 1, 0);
        TOrdFForm& f = su(id);
        messaggi.clear();
        f.FrameOrdFEdit1_1->ButtonImpegnaMagazzino->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        // The mark keeps its initial 0 in each case, also when the library was entered and then
        // failed.
        EXPECT_EQ(scaricato(id), QStringLiteral("0"));
        if (c.guasto == SenzaPrezzo) EXPECT_TRUE(chiamate().isEmpty());
        // The call is in the record although it raised: the failure came from inside the function
        // and its text, "Disco pieno", is appended to the window's own message.
        if (c.guasto == Eccezione) EXPECT_EQ(chiamate(), QStringList{chiamata(id, 0)});
        // Rows first, then their order, so the next round can build 0060 again from nothing.
        sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        sql(QStringLiteral("DELETE FROM ORDF WHERE ID = %1").arg(id));
    }
}

TEST_F(ImpegnoOrdFTest, TheLineCommitsAnUncommittedOrderBeforeItsViewWithFlagOne)
{
    registratore();
    sql("UPDATE LINEE SET MOVSUVISUALIZZA = '1' WHERE NOME = 'OFB'");
    // The print window notes how many commitments ran before it.
    QStringList viste;
    // Each view is noted as "order|calls so far". A count of 1 at the first view proves that the
    // commitment ran before the print window was asked for, not after.
    RegistraApertura(FinestreOrdF::StOrdF(), [&](TRichiestaApertura& r) {
        viste << r.Codice + QLatin1Char('|') + QString::number(chiamate().size());
    });
    const qint64 libero = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    const qint64 impegnato = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0070"), QDate(2025, 3, 1));
    // A mark of 2 counts as committed just as 1 does.
    sql(QStringLiteral("UPDATE ORDF SET SCARICATO = 2 WHERE ID = %1").arg(impegnato));
    TOrdFForm& f = su(libero);
    f.FrameOrdFEdit1_1->ButtonVisualizza->click();
    EXPECT_EQ(chiamate(), QStringList{chiamata(libero, 1)});
    ASSERT_TRUE(f.Posiziona(impegnato));
    f.FrameOrdFEdit1_1->ButtonVisualizza->click();
    // Still the one call of the first view: the committed order is shown without calling the
    // library, so its entry in `viste` also ends in 1.
    EXPECT_EQ(chiamate(), QStringList{chiamata(libero, 1)});
    EXPECT_EQ(viste, (QStringList{QStringLiteral("%1|1").arg(libero), QStringLiteral("%1|1").arg(impegnato)}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

// ---------------------------------------------------------------- exceptions

TEST_F(ImpegnoOrdFTest, TheSuppliersExceptionsAreSummedUpWhenTheRowsCloseAndOnRequest)
{
    impostazione("AbilitaSegnEcc", "1");
    // The exception holds for article ART1 of supplier 2000 from 2020 to the end of 2039; an order
    // dated outside those years would not meet it.
    sql("INSERT INTO ECCEZIONIF (ID, CODICE, CODICEARTICOLO, CODICEFORNITORE, DATAINIZIOVALIDITA, DATAFINEVALIDITA, ATTIVA, "
        "DESCRIZIONE) VALUES (1, 'E1', 'ART1', '2000', '2020-01-01', '2039-12-31', '1', 'Netto fornitore')");
    const qint64 conEccezioni = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
    const qint64 senza = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    TOrdFForm& f = su(conEccezioni);
    QStringList finestreViste;
    // The driver closes each modal window, without which the calls below would never return. A
    // window of another type is noted by its title, so it would show up in the comparison.
    plat::ModalDriver drv([&](plat::Form& w) {
        finestreViste << (dynamic_cast<TIntEccezDocForm*>(&w) ? QStringLiteral("eccezioni") : w.windowTitle());
        w.close();
    });
    f.FrameOrdFEdit1_1ButtonTestoClick();
    f.FrameOrdFTestoButton1->ButtonChiudi->click();
    // One window after both opening and closing the rows.
    EXPECT_EQ(finestreViste, QStringList{QStringLiteral("eccezioni")});
    f.MostraEccezioni->trigger();
    EXPECT_EQ(finestreViste.size(), 2);

    // No article of the order has exceptions: nothing is shown.
    ASSERT_TRUE(f.Posiziona(senza));
    f.FrameOrdFEdit1_1ButtonTestoClick();
    f.FrameOrdFTestoButton1->ButtonChiudi->click();
    f.MostraEccezioni->trigger();
    EXPECT_EQ(finestreViste.size(), 2);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
}

// ---------------------------------------------------------------- instalments

class ScadenzeOrdFTest : public ImpegnoOrdFTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the settings and records below are written to the archive
        // it prepares.
        ImpegnoOrdFTest::SetUp();
        impostazione("ModoContabScad", "1");
        impostazione("AbilitaScadOrdF", "1");
        sql("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')");
        sql("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO) VALUES (7, 'Bonifico 30 gg', 4)");
        sql("UPDATE FORNITO SET NSBANCA = 12 WHERE CODICE = '2000'");
        id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0080"), QDate(2025, 3, 4));
        // Quantity 4 at 50 makes 200, the taxable total set on the header below; the last 10 is
        // the VAT code inserted above.
        rigaOrdineFornitore(id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 4, 50, 10);
        sql(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = 200, SPESETRASPORTO = 30, SPESEIMBALLO = 5, "
                           "CODICEPAGAMENTO = '7', CODICEBANCA = '3', BANCA = 'Banca Alpina', CODICEBANCAABI = '03069', "
                           "CODICESPORTELLOCAB = '09606', NCONTOCORRENTE = '1000', DECORRENZAPAGAMENTO = '2025-03-10' "
                           "WHERE ID = %1")
                .arg(id));
        // Stands for the module's window: it keeps the values of the request and answers through
        // Scelto, so no real window opens.
        RegistraApertura(FinestreOrdF::ScadPag(), [this](TRichiestaApertura& r) {
            valori = r.Valori;
            r.Scelto = confermare;
        });
    }
    qint64 id = 0;
    // What the last request carried. It stays empty as long as the module's window is not asked
    // for.
    std::map<QString, QVariant> valori;
    bool confermare = true;
};

TEST_F(ScadenzeOrdFTest, TheWindowGetsTheSupplierOrdersRecordWithItsTotals)
{
    TOrdFForm& f = su(id);
    EXPECT_FALSE(f.FrameOrdFEdit1_1->ButtonScadenze->isHidden());   // "AbilitaScadOrdF" shows it
    f.FrameOrdFEdit1_1->ButtonScadenze->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    // operator[] on the map adds an empty value for a missing key, so an absent field reads as 0
    // or empty text and fails its comparison instead of stopping the test.
    auto v = [this](const char* k) { return valori[QString::fromLatin1(k)]; };
    EXPECT_EQ(v("Tipo").toInt(), 3);
    EXPECT_EQ(v("TipoPersona").toString(), QStringLiteral("F"));
    EXPECT_EQ(v("CodicePersona").toString(), QStringLiteral("2000"));
    EXPECT_EQ(v("ID").toString(), QString::number(id));
    EXPECT_EQ(v("Linea").toString(), QStringLiteral("OFB"));
    EXPECT_EQ(v("NDocumento").toString(), QStringLiteral("0080"));
    EXPECT_EQ(v("DataDocumento").toDate(), QDate(2025, 3, 4));
    // Rows 200, transport 30 and packing 5 make 235; VAT at 10% on the whole is 23.5, so the total
    // is 258.5. VAT on the rows alone would give 20.
    EXPECT_NEAR(v("TotaleDocumento").toDouble(), 258.5, 1e-9);
    EXPECT_NEAR(v("TotaleIVA").toDouble(), 23.5, 1e-9);
    EXPECT_EQ(v("TipoPagamento").toInt(), 4);
    // From the supplier's record (NSBANCA), not from the order, whose own bank is 3.
    EXPECT_EQ(v("NostraBanca").toInt(), 12);
    EXPECT_EQ(v("DecorrenzaPagamento").toDate(), QDate(2025, 3, 10));
    // The bank codes are compared as text because their leading zeros count: "03069" read as a
    // number would lose one.
    EXPECT_EQ(QStringList({v("CodicePagamento").toString(), v("CodiceBanca").toString(), v("DescrizioneBanca").toString(),
                           v("ABI").toString(), v("CAB").toString(), v("NContoCorrente").toString()}),
              QStringList({"7", "3", "Banca Alpina", "03069", "09606", "1000"}));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
}

TEST_F(ScadenzeOrdFTest, TheEditPageStoresTheHeaderAndComesBackToItUnderTheLock)
{
    TOrdFForm& f = su(id);
    f.FrameOrdFEdit1_1ButtonEditClick();
    ASSERT_EQ(f.StatoTestata(), 2);
    TFrameOrdFEdit2& t = *f.FrameOrdFEdit2_1;
    t.MemoNote->setPlainText(QStringLiteral("Consegna al mattino"));
    // The note has only been typed so far. The button has to store the header before opening the
    // instalments, as the archive read below confirms.
    t.ButtonScadenze->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_EQ(valori[QStringLiteral("ID")].toString(), QString::number(id));
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM ORDF WHERE ID = %1").arg(id)), QStringLiteral("Consegna al mattino"));
    // Back in state 2, the edit of an existing order, so the user can go on without opening it
    // again.
    EXPECT_EQ(f.StatoTestata(), 2);
    EXPECT_EQ(t.MemoNote->toPlainText(), QStringLiteral("Consegna al mattino"));
    // Another user cannot edit it meanwhile.
    TOrdFForm& altro = finestra(secondoUtente);
    ASSERT_TRUE(altro.Posiziona(id));
    altro.FrameOrdFEdit1_1ButtonEditClick();
    EXPECT_EQ(altro.StatoTestata(), 0);
}

TEST_F(ScadenzeOrdFTest, WithoutTheModulesInstalmentsTheLegacyLibraryIsCalled)
{
    // Switched off before su() opens the window, which reads its settings while opening.
    sql("UPDATE TABX SET TESTO = '0' WHERE NOME = 'ModoContabScad'");
    TOrdFForm& f = su(id);
    f.FrameOrdFEdit1_1->ButtonScadenze->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovato il file VelmoPX.dll")});

    messaggi.clear();
    copia("HookProva.so", "VelmoPX.so");
    f.FrameOrdFEdit1_1->ButtonScadenze->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovata funzione ScadPagamenti nel file VelmoPX.dll")});

    messaggi.clear();
    // Replaces the library that lacked the function. The next click finds the new file, so the
    // window must not hold on to the one it tried before.
    copia("VelmoPX.so", "VelmoPX.so");
    plat::SiblingLibrary px;
    // Loaded before the click, so that the library and its note of the last call are still in
    // memory when the window has finished with it.
    ASSERT_TRUE(px.load(QStringLiteral("VelmoPX.dll")));
    f.FrameOrdFEdit1_1->ButtonScadenze->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    EXPECT_EQ(QString::fromUtf8(px.function<const char* (*)()>("VelmoPXUltimaChiamata")()),
              QStringLiteral("ScadPagamenti|%1|%2|OFB").arg(utente).arg(id));
    // The module's window was never asked for on the legacy path.
    EXPECT_TRUE(valori.empty());
}

} // namespace
