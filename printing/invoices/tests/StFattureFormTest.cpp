// The invoice print window: its set-up (layouts, printers, options), the
// actions of the dialog family with the invoice's rules, the outside
// synthesis on its stand-in library, the PDF-only archive, what closing
// keeps, the regeneration guard, the dummy electronic invoice, the checks
// and the opener of the invoice editor.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/print/RawPrinter.h"
#include "platform/siblings/SiblingLibrary.h"
#include "printing/invoices/InsPasswordForm.h"
#include "printing/invoices/tests/StampaFattureProva.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// Each test runs with the sender of print jobs replaced by a recorder, so a click on a print
// button ends in a list of request texts and not in a real job. The tests open a dialog on a small
// invoice, act on it, and then compare the recorded requests, the messages and the database.
class StFattureFormTest : public testing_support::StampaFattureProva {
protected:
    // The base set-up comes first because inst is used right after it. The current sender is saved
    // before it is replaced, so TearDown can put it back.
    void SetUp() override
    {
        StampaFattureProva::SetUp();
        plat::setProgramFolder(inst.programFolder());
        precedente_ = InvioStampaSostituibile();
        // The sender is reached through a shared reference and this lambda holds the fixture's
        // address, so it must not stay installed after the test ends.
        InvioStampaSostituibile() = [this](int, const QString& testo) {
            richieste << testo;
            // The session code goes into the SQL below without quotes, so it has to be a number.
            const QString s = tag(testo, "CodiceSessione");
            // The copy's wording is read at the moment of sending because the session's rows are
            // deleted when the print ends. A request without a session adds a null string, which
            // keeps this list in step with richieste.
            dicitureInviate << (s.isEmpty() ? QString()
                                            : val(QStringLiteral("SELECT FIRST 1 COPIADEL FROM ST_FT_T WHERE CODICESESSIONE = ") + s));
            // The hook runs after the request is recorded, while the job is still in progress. A
            // test can use it to look at the database in mid-job or to write the file the job
            // should produce.
            if (durante) durante(testo);
            return TEsitoKwel{};
        };
    }
    // Undone in the reverse order of SetUp: the recorder goes while the fixture still exists, the
    // base last.
    void TearDown() override
    {
        InvioStampaSostituibile() = precedente_;
        plat::setProgramFolder(QString());
        StampaFattureProva::TearDown();
    }
    // Returns the text between the first opening tag and its closing tag, or a null string when
    // the opening tag is absent. In "<Stampante>fatture</Stampante>" the content starts at 11 and
    // the closing tag at 18, so mid(11, 7) gives "fatture". Entities are not decoded.
    static QString tag(const QString& testo, const char* nome)
    {
        const QString a = QStringLiteral("<%1>").arg(QLatin1String(nome)), c = QStringLiteral("</%1>").arg(QLatin1String(nome));
        const qsizetype i = testo.indexOf(a);
        if (i < 0) return QString();
        const qsizetype da = i + a.size();
        return testo.mid(da, testo.indexOf(c, da) - da);
    }
    // Changes the parameter in the context already loaded. SetV answers false when it did not set
    // the name, and then a new entry is inserted, so a test need not know whether the parameter
    // was there.
    void parametro(const QString& nome, const QString& testo)
    {
        TTabXForm* c = modulo()->Contesto();
        if (!c->SetV(nome, testo))
            c->Inserisci(QStringLiteral("QRV"), nome, QString(), testo, QString(), QString(), QString(), QString(), QString());
    }
    // A company setting set anew.
    void imposta(const QString& nome, const QString& testo)
    {
        // The old value is deleted first so that a loop can set the same name again and leave one
        // row. Rows that belong to a single user are not touched.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE IS NULL").arg(nome));
        impostazione(nome, testo);
    }
    // Creates a header and its lines, each with quantity 1 at price 10, and returns the header's
    // ID. The amounts are kept simple because most tests look at marks and requests, not at
    // totals.
    qint64 fattura(int righe = 1, bool acquisto = false)
    {
        const qint64 id = testataFattura(acquisto);
        for (int k = 1; k <= righe; ++k) rigaFattura(acquisto, id, k, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(k), 1, 10);
        return id;
    }
    // A null mark reads as '0', so a document without a mark and one marked 0 compare equal.
    QString stampato(qint64 id, const char* tabella = "FATTURE")
    {
        return val(QStringLiteral("SELECT COALESCE(STAMPATO, '0') FROM %1 WHERE ID = %2").arg(QLatin1String(tabella)).arg(id));
    }
    // Adds the headers and the lines a session still has in the two support tables. Zero means
    // that the print cleaned up after itself.
    int righeSessioneTotali(const QString& codice)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + codice).toInt() +
               val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = ") + codice).toInt();
    }
    // Both lists grow by one entry per request, in sending order. Entry n of one belongs to entry
    // n of the other only as long as a test clears them together.
    QStringList richieste, dicitureInviate;
    // Empty unless a test sets it, hence the check before the call. The lambdas put here capture
    // the test's local variables by reference, so they serve only while that test body runs.
    std::function<void(const QString&)> durante;

private:
    TInvioStampa precedente_;
};

// ---------------------------------------------------------------- set-up

TEST_F(StFattureFormTest, LayoutsOptionsAndRowsPerPage)
{
    // The layout path is this folder, then "Report/", the layout's name and ".LST": "/p/" with DOC
    // gives "/p/Report/DOC.LST".
    parametro(QStringLiteral("BinDir"), QStringLiteral("/p/"));
    sql(QStringLiteral("UPDATE LINEE SET REPORT1 = 'FTUNO', REPORT2 = 'FTACC2' WHERE NOME = 'FT1'"));
    const qint64 vendita = fattura(), accompagnatoria = fattura();
    // ACC = '1' makes the invoice an accompanying one, which takes its layout from the line's
    // REPORT2 where an ordinary one takes REPORT1.
    sql(QStringLiteral("UPDATE FATTURE SET ACC = '1' WHERE ID = %1").arg(accompagnatoria));
    // With REPORT1 empty the ordinary invoice has no layout of its own on the line and falls back
    // on DOC.
    sql(QStringLiteral("UPDATE LINEE SET REPORT1 = NULL WHERE NOME = 'FT1'"));
    EXPECT_EQ(dialogo(vendita).PercorsoReport, QStringLiteral("/p/Report/DOC.LST"));
    {
        TStFattureForm& d = dialogo(accompagnatoria);
        EXPECT_TRUE(d.Accompagnatoria);
        EXPECT_EQ(d.PercorsoReport, QStringLiteral("/p/Report/FTACC2.LST"));
    }
    // The type's default layout wins over the line's.
    sql(QStringLiteral("UPDATE LINEE SET REPORT1 = 'FTUNO' WHERE NOME = 'FT1'"));
    // The value 1 selects the line's REPORT1. The accompanying invoice, which took FTACC2 from
    // REPORT2 a moment ago, now gets FTUNO.
    sql(QStringLiteral("UPDATE TIPIDOC SET NRREPORTDEF = '1' WHERE TIPODOCUMENTO = 'FTV'"));
    EXPECT_EQ(dialogo(accompagnatoria).PercorsoReport, QStringLiteral("/p/Report/FTUNO.LST"));

    // A purchase invoice: its layout and its options from the "FCAR" keys;
    // rows per page 0 kept as 0.
    impostazione(QStringLiteral("MettiPrezziFCAR"), QStringLiteral("1"), utente);
    impostazione(QStringLiteral("NascondiScontiFCAR"), QStringLiteral("0"), utente);
    impostazione(QStringLiteral("NascondiIntestazioneFCAR"), QStringLiteral("1"), utente);
    impostazione(QStringLiteral("NumeroRigheFTCarPerPagina"), QStringLiteral("0"), utente);
    // The sales key gets unreadable text while the purchase key holds 0. The two dialogs below
    // show that each kind reads its own key.
    impostazione(QStringLiteral("NumeroRigheFTPerPagina"), QStringLiteral("abc"), utente);
    TStFattureForm& a = dialogoLetto(fattura(1, true), true);
    EXPECT_EQ(a.PercorsoReport, QStringLiteral("/p/Report/DOCCAR.LST"));
    EXPECT_TRUE(a.CheckMettiPrezzi->isChecked());
    EXPECT_FALSE(a.CheckNascondiSconti->isChecked());
    EXPECT_TRUE(a.CheckNascondiIntestazione->isChecked());
    EXPECT_EQ(a.EditRighePerPag->value(), 0);
    // No count shows what it means, and typing one back works.
    EXPECT_EQ(a.EditRighePerPag->text(), QStringLiteral("tutte in una pagina"));
    // The whole text is selected so that the first key replaces the words. The keys 1 and 2 then
    // build 1 and afterwards 12.
    a.EditRighePerPag->selectAll();
    for (const QChar c : QStringLiteral("12")) {
        // Qt numbers the digit keys in sequence from Key_0, so adding the digit gives its key
        // code. The event also carries the character, which is what the editor inserts.
        QKeyEvent p(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(a.EditRighePerPag, &p);
    }
    EXPECT_EQ(a.EditRighePerPag->value(), 12);
    a.EditRighePerPag->setValue(0);
    // The minimum is -1, not 0. QSpinBox's own special text stands for the minimum alone, so the
    // words shown at 0 cannot be left to that property.
    EXPECT_EQ(a.EditRighePerPag->minimum(), -1);
    EXPECT_EQ(a.EditRighePerPag->maximum(), 99);
    // Sales: "Metti prezzi" and "Nascondi sconti" are not offered; an
    // unreadable count is 0.
    TStFattureForm& v = dialogoLetto(vendita);
    // isHidden tells whether the widget itself was hidden, so the answer does not depend on the
    // dialog being on the screen, as isVisible would.
    EXPECT_TRUE(v.CheckMettiPrezzi->isHidden());
    EXPECT_TRUE(v.CheckNascondiSconti->isHidden());
    EXPECT_EQ(v.EditRighePerPag->value(), 0);
    EXPECT_FALSE(v.ButtonAnteprimaFE->isHidden());
    // Neither the unreadable count nor the missing layout brought up a message.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(StFattureFormTest, SalesRowsWithoutValueLoseVatCodeZeroPurchasesKeepIt)
{
    const qint64 id = testataFattura(false), acq = testataFattura(true);
    for (const bool a : {false, true}) {
        const qint64 f = a ? acq : id;
        rigaFattura(a, f, 1, QStringLiteral("ART1"), QStringLiteral("Prezzo zero"), 2, 0, 0);
        rigaFattura(a, f, 2, QStringLiteral("ART1"), QStringLiteral("Quantità zero"), 0, 5, 0);
        rigaFattura(a, f, 3, QStringLiteral("ART1"), QStringLiteral("Piena"), 1, 5, 0);
        rigaFattura(a, f, 4, QStringLiteral("ART1"), QStringLiteral("Altra IVA"), 1, 0, 22);
        sql(QStringLiteral("UPDATE %1 SET CODIVA = 0 WHERE %2 = %3 AND NRIGA < 4")
                .arg(a ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"),
                     QStringLiteral("CODICEFATTURA"))
                .arg(f));
    }
    // No button is pressed: the change to the rows comes from opening the dialog alone.
    dialogo(id);
    dialogo(acq, 8, true);
    // Reads the four codes back in line order. Null is turned into the word 'null' so that a
    // cleared code can be told from a code 0.
    auto codici = [&](const char* t, const char* k, qint64 f) {
        QStringList l;
        for (int n = 1; n <= 4; ++n)
            l << val(QStringLiteral("SELECT COALESCE(CAST(CODIVA AS VARCHAR(5)), 'null') FROM %1 WHERE %2 = %3 AND NRIGA = %4")
                         .arg(QLatin1String(t), QLatin1String(k))
                         .arg(f)
                         .arg(n));
        return l.join(QLatin1Char(','));
    };
    EXPECT_EQ(codici("RIGHE", "CODICEFATTURA", id), QStringLiteral("null,null,0,22"));
    EXPECT_EQ(codici("RIGHEFATTURECAR", "CODICEFATTURA", acq), QStringLiteral("0,0,0,22"));
}

// The stored printer is checked when the dialog opens. If the system does not have it, the choice
// is emptied and the user is told that the default printer will be used.
TEST_F(StFattureFormTest, AnUninstalledPrinterIsDroppedAndTheJobGoesToTheChosenQueue)
{
    // The setting holds three parts separated by commas, and the first is the name of the queue.
    impostazione(QStringLiteral("StampanteFatture"), QStringLiteral("nessuna,Driver,usb://x"), utente);
    const qint64 id = fattura();
    TStFattureForm& d = dialogo(id);
    EXPECT_TRUE(d.StampanteDocumento.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione! È stata impostata una stampante non valida.\n"
                                                           "Verrà utilizzata la stampante predefinita di sistema")});
    // A chosen printer travels with the job alone: the user's default and
    // the program's environment stay as they were during the job too.
    qunsetenv("LPDEST");
    // Taken before the job, so that the last check can show the default did not move.
    const QString predefinita = plat::print::defaultPrinter();
    // Assigned after the opening, so the check made there does not drop it. Of its three parts
    // only the queue name, "fatture", reaches the request.
    d.StampanteDocumento = QStringLiteral("fatture,Driver,ipp://x");
    QStringList code;
    bool ambiente = false;
    durante = [&](const QString& testo) {
        code << tag(testo, "Stampante");
        // Looked at during the job and accumulated over the requests. A variable set for the job
        // and removed afterwards would not show in the check made after the click.
        ambiente = ambiente || qEnvironmentVariableIsSet("LPDEST");
    };
    d.ButtonStampa->click();
    EXPECT_EQ(code, QStringList{QStringLiteral("fatture")});
    EXPECT_FALSE(ambiente);
    EXPECT_FALSE(qEnvironmentVariableIsSet("LPDEST"));
    EXPECT_EQ(plat::print::defaultPrinter(), predefinita);
}

// Without a default printer of the system the window opens, previews and
// writes its PDF in silence; only a print that goes to that printer is told.
TEST_F(StFattureFormTest, AMissingDefaultPrinterIsToldOnlyByAPrintThatNeedsIt)
{
    const qint64 id = fattura();
    const QString avviso = QStringLiteral("Attenzione: il sistema non ha una stampante predefinita");
    // The button is a pointer to member because each case opens its own dialog, and the button
    // exists only once that dialog does. The last case differs from the plain print only in the
    // chosen printer, which is enough to silence the warning.
    struct Caso {
        const char* nome;
        QPushButton* TStFattureForm::*pulsante;
        QString stampante;
        bool avvisa;
    } casi[] = {{"anteprima", &TStFattureForm::ButtonAnteprima, QString(), false},
                {"mail", &TStFattureForm::ButtonMailConPdf, QString(), false},
                {"stampa", &TStFattureForm::ButtonStampa, QString(), true},
                {"stampa multiopzione", &TStFattureForm::ButtonStampaMultiOpz, QString(), true},
                {"stampa su una stampante scelta", &TStFattureForm::ButtonStampa, QStringLiteral("fatture,Driver,ipp://x"), false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TStFattureForm& d = dialogo(id);
        // Set by hand so that the result does not depend on the printers of the machine that runs
        // the test.
        d.SenzaStampantePredefinita = true;
        d.StampanteDocumento = c.stampante;
        messaggi.clear();
        d.show();
        // Checked between the opening and the click, so a warning given too early is not mistaken
        // for one given by the print.
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        (d.*c.pulsante)->click();
        // Looks for the warning among the messages without requiring it to be the only one, since
        // the case is about this text alone.
        EXPECT_EQ(messaggi.texts().contains(avviso), c.avvisa) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        d.hide();
    }
}

// ---------------------------------------------------------------- synthesis

TEST_F(StFattureFormTest, OutsideSynthesis)
{
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("SintFatt.so")));
    const QString percorso = inst.programFolder() + QStringLiteral("SintFatt.so");
    // The test holds the library so that its record outlives the dialog's unload.
    QLibrary tenuta(percorso);
    // Set before load() because the hint acts when the library is loaded. It keeps the library,
    // and so its static record of calls, in memory even after an unload.
    tenuta.setLoadHints(QLibrary::PreventUnloadHint);
    ASSERT_TRUE(tenuta.load());
    auto ultima = reinterpret_cast<int (*)(char*, int)>(tenuta.resolve("SintFattUltimaChiamata"));
    auto azzera = reinterpret_cast<void (*)()>(tenuta.resolve("SintFattAzzera"));
    // resolve() gives null for a name it cannot find. Stopping here avoids a call through a null
    // pointer.
    ASSERT_TRUE(ultima && azzera);
    auto chiamata = [&](int& n) {
        char b[200];
        n = ultima(b, sizeof b);
        return QString::fromLatin1(b);
    };
    impostazione(QStringLiteral("AbilitaSintFatt"), QStringLiteral("1"));
    const qint64 id = fattura(2);
    // The start of the message for a failed synthesis. The library's own text follows it, and when
    // the library gives none the two line breaks at the end go too, hence the trimmed form for
    // SintetizzaMuta.
    const QString errore = QStringLiteral("Errore nell'accesso alla DLL esterna per la sintesi delle fatture\n\n");
    // Here "@" stands for the path of the copied library, known only at run time. In turn: no
    // function name, a missing file, a missing function, a failure with a text, a failure without
    // one, and a success. A missing name is silent, while a missing file or function is reported
    // by name.
    struct Caso {
        const char* libreria;
        const char* funzione;
        int chiamate;
        QString messaggio;
    } casi[] = {
        {"@", "", 0, QString()},
        {"/manca/SintFatt.so", "SintetizzaProva", 0, QStringLiteral("Non trovato il file /manca/SintFatt.so")},
        {"@", "NonEsiste", 0, QStringLiteral("Non trovata funzione NonEsiste nel file ") + percorso},
        {"@", "SintetizzaGuasta", 1, errore + QStringLiteral("sessione non leggibile")},
        {"@", "SintetizzaMuta", 1, errore.trimmed()},
        {"@", "SintetizzaProva", 1, QString()},
    };
    QString sessione;
    // The session code is taken from the request as it leaves, to be compared with the one the
    // library received.
    durante = [&](const QString& t) { sessione = tag(t, "CodiceSessione"); };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.funzione);
        // Cleared in each round, so the count read below belongs to this case alone.
        azzera();
        messaggi.clear();
        richieste.clear();
        const QString lib = QLatin1String(c.libreria) == QLatin1String("@") ? percorso : QString::fromLatin1(c.libreria);
        imposta(QStringLiteral("DLLSintFatt"), lib);
        imposta(QStringLiteral("FunzioneSintFatt"), QString::fromLatin1(c.funzione));
        // The 7 passed here comes back as the second argument of the library's call, after the
        // user's number and before the session and the names of the two tables.
        TStFattureForm& d = dialogo(id, 7);
        d.ButtonAnteprima->click();
        int n = 0;
        const QString argomenti = chiamata(n);
        EXPECT_EQ(n, c.chiamate);
        EXPECT_EQ(messaggi.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        // The request goes in every case.
        EXPECT_EQ(richieste.size(), 1);
        if (c.chiamate && QLatin1String(c.funzione) == QLatin1String("SintetizzaProva"))
            EXPECT_EQ(argomenti, QStringLiteral("%1;7;%2;ST_FT_T;ST_FT_R").arg(modulo()->Contesto()->GetNumUser()).arg(sessione));
    }
    // A purchase invoice is not synthesised.
    azzera();
    // The settings left by the last case are those of the successful one, so a count of zero here
    // comes from the kind of document and not from a wrong library.
    dialogo(fattura(1, true), 8, true).ButtonAnteprima->click();
    int n = 0;
    chiamata(n);
    EXPECT_EQ(n, 0);
}

// ---------------------------------------------------------------- actions

TEST_F(StFattureFormTest, MarksCopiesAndWording)
{
    // These two settings give the wording of the second and third copies. The first copy has
    // "COPIA".
    impostazione(QStringLiteral("RigaAgg2"), QStringLiteral("SECONDA"));
    impostazione(QStringLiteral("RigaAgg3"), QStringLiteral("TERZA"));
    parametro(QStringLiteral("NCopieFT"), QStringLiteral("3"));
    // Separate invoices for the print, the preview and the failing fill, so that the mark left by
    // one step cannot satisfy another.
    const qint64 id = fattura(), visto = fattura(), rotta = fattura();
    // The preview marks only where the line says 1.
    sql(QStringLiteral("UPDATE LINEE SET DISABILITASTSUVIS = 0 WHERE NOME = 'FT1'"));
    dialogo(visto).ButtonAnteprima->click();
    EXPECT_EQ(stampato(visto), QStringLiteral("0"));
    sql(QStringLiteral("UPDATE LINEE SET DISABILITASTSUVIS = 1 WHERE NOME = 'FT1'"));
    dialogo(visto).ButtonAnteprima->click();
    EXPECT_EQ(stampato(visto), QStringLiteral("1"));

    // Three copies, each with its wording; the mark after the requests.
    richieste.clear();
    // The previews above have already added their entries, so both lists start again before the
    // copies are counted.
    dicitureInviate.clear();
    TStFattureForm& d = dialogo(id);
    EXPECT_EQ(d.NumeroCopie, 3);
    // Runs at each of the three requests, which shows that the mark is still missing at the last
    // one as well.
    durante = [&](const QString&) { EXPECT_EQ(stampato(id), QStringLiteral("0")); };
    d.ButtonStampa->click();
    // Removed because the same invoice is printed again below. By then it is marked, and the check
    // inside the hook would fail.
    durante = {};
    EXPECT_EQ(richieste.size(), 3);
    EXPECT_EQ(dicitureInviate, (QStringList{QStringLiteral("COPIA"), QStringLiteral("SECONDA"), QStringLiteral("TERZA")}));
    EXPECT_EQ(stampato(id), QStringLiteral("1"));
    EXPECT_EQ(righeSessioneTotali(d.CodiceSessione), 0);
    // Shown to the user: one copy.
    richieste.clear();
    TStFattureForm& i = dialogo(id);
    // The parameter still says three copies. The interactive mode alone brings the requests down
    // to one.
    i.ModoInterattivo = true;
    i.ButtonStampa->click();
    EXPECT_EQ(richieste.size(), 1);

    // A fill that fails still marks the print.
    sql(QStringLiteral("CREATE EXCEPTION RIGA_ROTTA 'riga rotta'"));
    // Fails only for lines with this description, so the fill breaks for one chosen invoice and
    // goes on working for the others.
    sql(QStringLiteral("CREATE TRIGGER ST_FT_R_ROTTA FOR ST_FT_R BEFORE INSERT AS BEGIN "
                       "IF (NEW.DESCRIZIONE = 'ROMPI') THEN EXCEPTION RIGA_ROTTA; END"));
    // The fill copies the description from the invoice's line into the support table, where the
    // trigger meets it.
    sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = 'ROMPI' WHERE CODICEFATTURA = %1").arg(rotta));
    richieste.clear();
    dialogo(rotta).ButtonStampa->click();
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(stampato(rotta), QStringLiteral("1"));
}

TEST_F(StFattureFormTest, AttachedFileName)
{
    // The number has a slash, which cannot stand in a file name. "Ft.pdf" becomes "Ft", then
    // "_9_B", then the date as "_03_02_2025", then ".pdf".
    const qint64 id = testataFattura(false, QStringLiteral("9/B"), QDate(2025, 2, 3));
    // Without an extension the number and date simply go at the end. With the option at 0 the name
    // is left alone, and an empty name stays empty even when the option is on.
    struct Caso {
        const char* nome;
        const char* agg;
        const char* atteso;
    } casi[] = {{"Ft.pdf", "1", "Ft_9_B_03_02_2025.pdf"}, {"Ft", "1", "Ft_9_B_03_02_2025"}, {"Ft.pdf", "0", "Ft.pdf"}, {"", "1", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        imposta(QStringLiteral("NomeFilePDFFT"), QString::fromLatin1(c.nome));
        imposta(QStringLiteral("AggNumDataNomeFilePDFFT"), QString::fromLatin1(c.agg));
        EXPECT_EQ(dialogo(id).GetNomeFilePDFFT(), QString::fromLatin1(c.atteso));
    }
    // The mail with PDF attaches it.
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    // The last case above left the file name empty, so it is set again here together with the
    // account and the subfolder.
    for (const auto& [k, v] : {std::pair{"DescrAccountSegnala", "Ufficio"}, std::pair{"NomeAccountSegnala", "utente"},
                               std::pair{"PasswordSegnala", "Segreta!9"}, std::pair{"SmtpSegnala", "127.0.0.1"},
                               std::pair{"NomeFilePDFFT", "Ft.pdf"}, std::pair{"AggNumDataNomeFilePDFFT", "1"},
                               std::pair{"PercorsoFilePDFFT", "Pdf"}})
        imposta(QString::fromLatin1(k), QString::fromLatin1(v));
    messaggi.clear();
    TStFattureForm& d = dialogo(id);
    d.ButtonMailConPdf->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // The path is made of the temporary folder, the configured subfolder "Pdf" and the completed
    // file name.
    EXPECT_EQ(tag(richieste[0], "FileExport"), temp.path() + QStringLiteral("/Pdf/Ft_9_B_03_02_2025.pdf"));
    EXPECT_EQ(tag(richieste[0], "TitoloStampa"), QStringLiteral("Stampa fatture"));
    // Sending by mail marks the invoice as printed, just as a print does.
    EXPECT_EQ(stampato(id), QStringLiteral("1"));
}

// ---------------------------------------------------------------- PDF-only archive

TEST_F(StFattureFormTest, PdfOnlyArchive)
{
    TempFolder archivio;
    // Two numbers: two files of the archive.
    const qint64 id = fattura(), rotta = testataFattura(false, QStringLiteral("0002"));
    rigaFattura(false, rotta, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
    // Three copies, so that the drop to one after the archive can be seen.
    parametro(QStringLiteral("NCopieFT"), QStringLiteral("3"));
    // Archive off: nothing at all.
    {
        // With the archive off the method answers false and has no effect: no request, the copies
        // still at 3 and no mark.
        TStFattureForm& d = dialogo(id);
        EXPECT_FALSE(d.GeneraSoloPDFStorico());
        EXPECT_TRUE(richieste.isEmpty());
        EXPECT_EQ(d.NumeroCopie, 3);
        EXPECT_EQ(stampato(id), QStringLiteral("0"));
    }
    // The root of the archive is a row of PERCORSIBASE, and the setting IDPercorsoPDFFT names it
    // by ID. The row, the switch and the ID are all put in place before the dialog opens.
    sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (1, '%1')").arg(archivio.path()));
    impostazione(QStringLiteral("AbilitaGenPDFFT"), QStringLiteral("1"));
    impostazione(QStringLiteral("IDPercorsoPDFFT"), QStringLiteral("1"));
    // Plays the part of the print program by writing the requested file. QFile does not create
    // folders, so the file appears only if the dialog made the party's folder before sending.
    durante = [&](const QString& t) {
        QFile f(tag(t, "FileExport"));
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4 prova");
    };
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    TStFattureForm& d = dialogo(id);
    EXPECT_TRUE(d.GeneraSoloPDFStorico());
    ASSERT_EQ(richieste.size(), 1);
    // Always in the party's folder.
    const QString file = tag(richieste.front(), "FileExport");
    EXPECT_TRUE(file.startsWith(archivio.path() + QStringLiteral("/1000/"))) << file.toStdString();
    // The whole text is compared, so the order of the tags is fixed too and no other tag, such as
    // a printer, may be there. The values go in with a single arg call, so a percent sign in a
    // path is not taken for a placeholder.
    EXPECT_EQ(richieste.front(),
              QStringLiteral("<ZynForm><NomeReport>%1</NomeReport><TitoloStampa>Stampa fatture</TitoloStampa>"
                             "<PercorsoTemporaneo>%2</PercorsoTemporaneo><NascondiOpzioniPrint>1</NascondiOpzioniPrint>"
                             "<TabellaTestate>ST_FT_T</TabellaTestate><TabellaRighe>ST_FT_R</TabellaRighe>"
                             "<GeneraSoloPDF>1</GeneraSoloPDF><FileExport>%3</FileExport>"
                             "<CodiceSessione>%4</CodiceSessione></ZynForm>")
                  .arg(d.PercorsoReport, temp.path(), file, d.CodiceSessione));
    EXPECT_TRUE(QFile::exists(file));
    // The archived PDF has the wording of the first copy.
    EXPECT_EQ(dicitureInviate.front(), QStringLiteral("COPIA"));
    EXPECT_EQ(stampato(id), QStringLiteral("1"));
    EXPECT_EQ(righeSessioneTotali(d.CodiceSessione), 0);
    // Later prints: one copy.
    richieste.clear();
    // Printed from the same dialog that made the archive: one request, though the parameter asks
    // for three.
    d.ButtonStampa->click();
    EXPECT_EQ(richieste.size(), 1);

    // A fill that fails: no request, the mark and the clean session all the same.
    sql(QStringLiteral("CREATE EXCEPTION RIGA_ROTTA 'riga rotta'"));
    sql(QStringLiteral("CREATE TRIGGER ST_FT_R_ROTTA FOR ST_FT_R BEFORE INSERT AS BEGIN "
                       "IF (NEW.DESCRIZIONE = 'ROMPI') THEN EXCEPTION RIGA_ROTTA; END"));
    sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = 'ROMPI' WHERE CODICEFATTURA = %1").arg(rotta));
    richieste.clear();
    TStFattureForm& r = dialogo(rotta);
    // The answer false here means a failed fill, yet the invoice is marked. With the archive off
    // the answer is also false but the mark is missing, so a caller cannot tell the two apart by
    // the result alone.
    EXPECT_FALSE(r.GeneraSoloPDFStorico());
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(stampato(rotta), QStringLiteral("1"));
    EXPECT_EQ(righeSessioneTotali(r.CodiceSessione), 0);
}

// ---------------------------------------------------------------- closing

TEST_F(StFattureFormTest, ClosingKeepsTheKindsOptions)
{
    // Looks at the rows of that name for whichever user they were saved. MAX yields one row even
    // when there is none to read, and COALESCE turns that into '<nessuno>'.
    auto valore = [&](const char* nome) {
        return val(QStringLiteral("SELECT COALESCE(MAX(TESTO), '<nessuno>') FROM TABX WHERE NOME = '%1'").arg(QLatin1String(nome)));
    };
    TStFattureForm& a = dialogo(fattura(1, true), 8, true);
    a.CheckMettiPrezzi->setChecked(true);
    a.CheckNascondiSconti->setChecked(false);
    a.CheckNascondiIntestazione->setChecked(true);
    a.EditRighePerPag->setValue(17);
    // Closing is what saves the options: nothing else is pressed between the changes and the
    // checks.
    a.close();
    EXPECT_EQ(valore("MettiPrezziFCAR"), QStringLiteral("1"));
    EXPECT_EQ(valore("NascondiScontiFCAR"), QStringLiteral("0"));
    EXPECT_EQ(valore("NascondiIntestazioneFCAR"), QStringLiteral("1"));
    EXPECT_EQ(valore("NumeroRigheFTCarPerPagina"), QStringLiteral("17"));
    // A purchase dialog writes neither of these two settings, so closing one cannot overwrite
    // them.
    EXPECT_EQ(valore("StFatture_TipoEtichetta"), QStringLiteral("<nessuno>"));
    EXPECT_EQ(valore("GeneraFTElettronica"), QStringLiteral("<nessuno>"));
    // Read back by the next dialog.
    {
        TStFattureForm& b = dialogoLetto(fattura(1, true), true);
        EXPECT_TRUE(b.CheckMettiPrezzi->isChecked());
        EXPECT_EQ(b.EditRighePerPag->value(), 17);
    }

    // Rows per page as the user's parameter.
    impostazione(QStringLiteral("SalvaNRigheReport"), QStringLiteral("qorvine"));
    // With the setting above, the sales count is kept as a parameter of the user's context. The
    // table gets no row for it, and the next dialog still finds 21.
    TStFattureForm& v = dialogo(fattura());
    v.EditRighePerPag->setValue(21);
    v.close();
    EXPECT_EQ(valore("NumeroRigheFTPerPagina"), QStringLiteral("<nessuno>"));
    EXPECT_EQ(modulo()->Contesto()->CaricaParametro(QStringLiteral("NumeroRigheFTPerPagina")), QStringLiteral("21"));
    EXPECT_EQ(dialogoLetto(fattura()).EditRighePerPag->value(), 21);
}

// ---------------------------------------------------------------- regeneration

TEST_F(StFattureFormTest, RegenerationAsksForThePasswordAtTheCheck)
{
    const qint64 id = fattura();
    // Not enabled first.
    {
        TStFattureForm& d = dialogo(id);
        d.CheckRigeneraFTElettronica->setChecked(true);
        // setChecked emits toggled but not clicked, so the handler of a user's click is called by
        // hand.
        d.CheckRigeneraFTElettronicaClick();
        // When it refuses, the handler takes the tick away again, so the box cannot stay set
        // without a confirmation.
        EXPECT_FALSE(d.CheckRigeneraFTElettronica->isChecked());
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La generazione della fattura elettronica deve prima essere abilitata")});
    }
    // A user without a password cannot confirm.
    messaggi.clear();
    {
        TStFattureForm& d = dialogo(id);
        // Enabling the generation passes the first condition, so the refusal below can only come
        // from the missing password.
        d.CheckGeneraFTElettronica->setChecked(true);
        d.CheckRigeneraFTElettronica->setChecked(true);
        d.CheckRigeneraFTElettronicaClick();
        EXPECT_FALSE(d.CheckRigeneraFTElettronica->isChecked());
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Le credenziali di accesso dell'utente non prevedono l'uso della "
                                                               "password.\nNon sarà pertanto possibile effettuare la sovrascrittura")});
    }
    // A user with one: wrong, Cancel, right.
    const int anna = inst.addUser(QStringLiteral("anna"), QStringLiteral("segreta"));
    // The dialog is built directly because it must work in this user's context. It is declared
    // after the module it points to and is therefore destroyed before it.
    TDataModuleLert dm(contesto(anna));
    TStFattureForm d(nullptr, false, QString::number(id), &dm);
    d.CheckGeneraFTElettronica->setChecked(true);
    // The order matters: the accepted case is last because it leaves the box ticked. The second
    // one types the right password and presses Cancel, which shows that the button decides and not
    // the text alone.
    struct Caso {
        const char* testo;
        bool ok;
        bool spuntata;
        const char* messaggio;
    } casi[] = {{"sbagliata", true, false, "Password non valida"}, {"segreta", false, false, ""}, {"segreta", true, true, ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        messaggi.clear();
        bool chiesta = false;
        // In place before the handler is called, because the handler waits in the modal window
        // until this function has answered it.
        plat::ModalDriver guida([&](plat::Form& f) {
            // A failed ASSERT inside the lambda leaves only the lambda. The flag chiesta then
            // stays false, and the check after the handler fails as well.
            auto* p = dynamic_cast<TInsPasswordForm*>(&f);
            ASSERT_NE(p, nullptr);
            chiesta = true;
            EXPECT_EQ(p->caption(), QStringLiteral("Password richiesta"));
            EXPECT_EQ(p->EditPassword->echoMode(), QLineEdit::Password);
            p->EditPassword->setText(QString::fromLatin1(c.testo));
            (c.ok ? p->ButtonOk : p->ButtonCancel)->click();
        });
        d.CheckRigeneraFTElettronica->setChecked(true);
        d.CheckRigeneraFTElettronicaClick();
        EXPECT_TRUE(chiesta);
        EXPECT_EQ(d.CheckRigeneraFTElettronica->isChecked(), c.spuntata);
        EXPECT_EQ(messaggi.texts(), *c.messaggio ? QStringList{QString::fromLatin1(c.messaggio)} : QStringList());
        // The typed text is in no field of the dialog.
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) EXPECT_NE(e->text(), QString::fromLatin1(c.testo));
        // The password window must not survive as a child of the dialog, since its field would
        // still hold what was typed.
        EXPECT_TRUE(d.findChildren<TInsPasswordForm*>().isEmpty());
    }
}

// ---------------------------------------------------------------- dummy electronic invoice

TEST_F(StFattureFormTest, DummyElectronicInvoiceOnceOnly)
{
    const qint64 id = fattura(), gia = fattura();
    // Starting values that make the changes visible: the level must go from 2 to 3, and the
    // archive ID must be emptied.
    sql(QStringLiteral("UPDATE FATTURE SET LIVELLORIPETIZIONEEXPXML = 2, ARCHIVEIDASSEGNDAPORTALEFTEL = 'X' WHERE ID = %1").arg(id));
    sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'FT_GENERATA' WHERE ID = %1").arg(gia));
    const int numero = modulo()->Contesto()->GetNumUser();
    TStFattureForm& d = dialogo(id);
    // GEN_ID with a step of 0 reads the counter without moving it. Read before the call, it gives
    // the expected number: a counter at 4 means the invoice gets 5.
    const QString prima = val(QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 0) FROM RDB$DATABASE"));
    EXPECT_TRUE(d.GestisciFTElettronicaFittizia());
    // In SQL a null part makes the whole concatenation null, so one field left empty fails the
    // comparison. Only the archive ID is expected to be null, and it is therefore turned into
    // text.
    EXPECT_EQ(val(QStringLiteral("SELECT PROGRESSIVOFTELETTRONICA || '|' || OPFATTURAELETTRONICA || '|' || OPTRASMFTELETTRONICA "
                                 "|| '|' || STATUSGENINVFTELETTRONICA || '|' || LIVELLORIPETIZIONEEXPXML || '|' || "
                                 "NOMEFILERICHDAPORTALEFTEL || '|' || ZIPTRASMAPORTALEFTELETTRONICA || '|' || "
                                 "COALESCE(ARCHIVEIDASSEGNDAPORTALEFTEL, 'null') FROM FATTURE WHERE ID = %1").arg(id)),
              QStringLiteral("%1|%2|%2|FT_INVIATA|3|FITTIZIA|FITTIZIA|null").arg(prima.toLongLong() + 1).arg(numero));
    const QString rifiuto =
        QStringLiteral("Generazione fittizia non consentita: il documento presenta già degli elementi di fatturazione elettronica");
    // The same invoice is refused the second time because of the fields the first call has just
    // filled in.
    EXPECT_FALSE(d.GestisciFTElettronicaFittizia());
    EXPECT_FALSE(dialogo(gia).GestisciFTElettronicaFittizia());
    EXPECT_EQ(messaggi.texts(), (QStringList{rifiuto, rifiuto}));
    // A refused invoice gets no progressive number.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(PROGRESSIVOFTELETTRONICA, 0) FROM FATTURE WHERE ID = %1").arg(gia)), QStringLiteral("0"));
}

// ---------------------------------------------------------------- checks

TEST_F(StFattureFormTest, AmountDiscrepanciesAndTheCustomersModel)
{
    // A difference of one cent is enough: 1 x 10 against 10.01 is reported. A line with price 0 is
    // not compared, so 3 x 0 against an amount of 7 passes.
    struct Caso {
        double quantita, prezzo, importo;
        bool discrepanza;
    } casi[] = {{1, 10, 10, false}, {1, 10, 10.01, true}, {3, 0, 7, false}, {2, 5, 10, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.importo);
        const qint64 id = testataFattura(false);
        rigaFattura(false, id, 1, QStringLiteral("K1"), QStringLiteral("Scarpa"), c.quantita, c.prezzo);
        // The amount is written straight into the row so that it can disagree with quantity times
        // price. The discount is set to 0 to keep it out of the comparison.
        sql(QStringLiteral("UPDATE RIGHE SET IMPORTO = %1, SCONTO = 0 WHERE CODICEFATTURA = %2").arg(c.importo).arg(id));
        TStFattureForm& d = dialogo(id);
        EXPECT_EQ(d.CheckDiscrepanzeImporti(), c.discrepanza);
    }
    // The KELV2012 dialog answers it when it opens.
    {
        const qint64 id = testataFattura(false);
        rigaFattura(false, id, 1, QStringLiteral("K1"), QStringLiteral("Scarpa"), 1, 10);
        sql(QStringLiteral("UPDATE RIGHE SET IMPORTO = 10.01 WHERE CODICEFATTURA = %1").arg(id));
        sql(QStringLiteral("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = 'KELV2012' WHERE NOME = 'FT1'"));
        // The method is not called here: with this model on the line, the opening itself leaves
        // the answer in the field.
        EXPECT_TRUE(dialogo(id).DiscrepanzeImporti);
        // Put back because the checks that follow use the same line and expect the model named by
        // the customer's notes.
        sql(QStringLiteral("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = NULL WHERE NOME = 'FT1'"));
    }
    // The customer's notes name a model for the line and type, or none.
    const qint64 id = fattura();
    // The model stands between angle brackets with the line and document type it applies to. The
    // letters around it show that other text in the notes does no harm.
    sql(QStringLiteral("UPDATE CLIENTI SET NOTE = 'x <MODELLO PERSONALIZZAZIONI: VORNA; LINEA: FT1; TIPODOC: FTV> y' "
                       "WHERE CODICE = '1000'"));
    TStFattureForm& d = dialogo(id);
    EXPECT_EQ(d.ModelloPersonalizzazione, QStringLiteral("VORNA"));
    // A value of the test's own, so that a call that finds nothing can be seen to leave the field
    // as it was and not to empty it.
    d.ModelloPersonalizzazione = QStringLiteral("ALTRO");
    // The line does not match, then the customer does not match. Only the third call, where line,
    // type and customer agree, brings VORNA back.
    d.CheckModelloPersonalizzazioniCliente(QStringLiteral("FT9"), QStringLiteral("FTV"), QStringLiteral("1000"));
    EXPECT_EQ(d.ModelloPersonalizzazione, QStringLiteral("ALTRO"));
    d.CheckModelloPersonalizzazioniCliente(QStringLiteral("FT1"), QStringLiteral("FTV"), QStringLiteral("9999"));
    EXPECT_EQ(d.ModelloPersonalizzazione, QStringLiteral("ALTRO"));
    d.CheckModelloPersonalizzazioniCliente(QStringLiteral("FT1"), QStringLiteral("FTV"), QStringLiteral("1000"));
    EXPECT_EQ(d.ModelloPersonalizzazione, QStringLiteral("VORNA"));
}

// The trigger refuses the deletion of lines but not of headers. If the two deletes were not undone
// together, the headers would be gone while the lines remained.
TEST_F(StFattureFormTest, DeletingASessionIsAllOrNone)
{
    sql(QStringLiteral("CREATE EXCEPTION RIGHE_BLOCCATE 'righe bloccate'"));
    sql(QStringLiteral("CREATE TRIGGER ST_FT_R_BLOCCA FOR ST_FT_R BEFORE DELETE AS BEGIN EXCEPTION RIGHE_BLOCCATE; END"));
    TStFattureForm& d = dialogo(fattura(3));
    // A delete that fails on the rows keeps the headers too.
    ASSERT_TRUE(d.PopolaTabelle());
    const QString s = d.CodiceSessione;
    // Compared after the failed delete. The check on the headers that follows makes sure the
    // equality is not just zero against zero.
    const int prima = righeSessioneTotali(s);
    d.EliminaSessioneStampa();
    EXPECT_EQ(righeSessioneTotali(s), prima);
    EXPECT_GT(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_T WHERE CODICESESSIONE = ") + s).toInt(), 0);
    ASSERT_EQ(messaggi.texts().size(), 1);
    // The message has a fixed beginning followed by the database's own text, which is where the
    // name of the trigger's exception text is found.
    EXPECT_TRUE(messaggi.texts().first().startsWith(
        QStringLiteral("Errore interno durante l'azzeramento della tabella di appoggio testate per la stampa:\n")));
    EXPECT_TRUE(messaggi.texts().first().contains(QStringLiteral("righe bloccate")));
}

// Each of the two support tables may be missing on its own. The delete must skip the absent one
// without a message and still empty the other.
TEST_F(StFattureFormTest, DeletingASessionWhenOnlyTheRowsTableExists)
{
    TStFattureForm& d = dialogo(fattura(3));
    sql(QStringLiteral("DROP TABLE ST_FT_T"));
    EXPECT_FALSE(d.VerificaEsistenzaTabella(QStringLiteral("ST_FT_T")));
    // The lookup respects case: the table exists, as the next check shows, but its name in small
    // letters is not found.
    EXPECT_FALSE(d.VerificaEsistenzaTabella(QStringLiteral("st_ft_r")));
    EXPECT_TRUE(d.VerificaEsistenzaTabella(QStringLiteral("ST_FT_R")));
    // The fill fails on the headers; the session's lines written after it.
    EXPECT_FALSE(d.PopolaTabelle());
    // The session survives a failed fill, so its code can be used for the rows inserted by hand
    // and for the deletion.
    ASSERT_NE(d.Sessione(), nullptr);
    const QString s = d.CodiceSessione;
    sql(QStringLiteral("INSERT INTO ST_FT_R (CODICESESSIONE, NPAGINA, NRIGA) VALUES (%1, 1, 1)").arg(s));
    sql(QStringLiteral("INSERT INTO ST_FT_R (CODICESESSIONE, NPAGINA, NRIGA) VALUES (%1, 1, 2)").arg(s));
    // Drops whatever the failed fill reported, so the check below concerns the deletion alone.
    messaggi.clear();
    d.EliminaSessioneStampa();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = ") + s), QStringLiteral("0"));
}

// ---------------------------------------------------------------- opener

TEST_F(StFattureFormTest, TheInvoiceEditorsOpener)
{
    // One copy by default, so the two requests counted below can only come from the NCopie value
    // of the request.
    parametro(QStringLiteral("NCopieFT"), QStringLiteral("1"));
    const qint64 id = fattura();
    RegistraStampaFatture();
    // The request holds the address of this variable, which must therefore outlive the requests
    // made with it.
    TDataModuleBase* cella = modulo();
    auto richiesta = [&](const char* modo) {
        TRichiestaApertura r;
        r.SlotContesto = modulo()->SlotContesto;
        r.SlotModulo = &cella;
        r.Modo = QString::fromLatin1(modo);
        r.Codice = QString::number(id);
        r.Valori[QStringLiteral("Acquisto")] = false;
        return r;
    };
    // A direct print with the copies asked, the first answers before.
    TRichiestaApertura r = richiesta("Stampa");
    r.Valori[QStringLiteral("NCopie")] = QStringLiteral("2");
    bool prima = false;
    // Called by the opener before the window is shown. It notes that the answers on amounts and on
    // the customer's model are already among the values, without looking at what they say.
    r.PrimaDiMostrare = [&](TRichiestaApertura& x) {
        prima = x.Valori.count(QStringLiteral("DiscrepanzeImporti")) && x.Valori.count(QStringLiteral("ModelloPersonalizzazione"));
    };
    ASSERT_TRUE(ApriFinestra(Finestre::StFatture, r));
    EXPECT_TRUE(prima);
    EXPECT_EQ(richieste.size(), 2);
    EXPECT_EQ(stampato(id), QStringLiteral("1"));
    EXPECT_FALSE(r.Valori[QStringLiteral("FTElettronicaElaborata")].toBool());
    // Shown: closed with "Chiudi", nothing sent.
    richieste.clear();
    TRichiestaApertura v = richiesta("Interattivo");
    // Installed before the opening, because ApriFinestra returns only after the window has been
    // closed.
    plat::ModalDriver guida([&](plat::Form& f) {
        auto* d = dynamic_cast<TStFattureForm*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->ModoInterattivo);
        d->ButtonChiudi->click();
    });
    ASSERT_TRUE(ApriFinestra(Finestre::StFatture, v));
    // Scelto is true even though the window was closed without printing.
    EXPECT_TRUE(v.Scelto);
    EXPECT_TRUE(richieste.isEmpty());
    // The registration outlives the test, so an empty one replaces it at the end.
    RegistraApertura(Finestre::StFatture, {});
}

} // namespace
