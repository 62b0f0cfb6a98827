// Typing the rows of a transport note: the Enter and Tab sequence on the
// row fields, the handlers on leaving them, the supplier price sources and
// the ordered reload, on a real archive with the frame shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/RigheNotaProva.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/RiversaListino.h"

using namespace warf;

namespace {

// Drives the row frame with real key events and then reads results from its in-memory table, so
// checks see what the handlers put in the row before anything is saved. The price source fixture
// further down builds on it.
class SequenzaRighe : public testing_support::RigheNotaProva {
protected:
    // Set in the constructor because googletest builds the fixture before it runs SetUp, so the
    // flag is already true by then.
    SequenzaRighe() { finestraAttiva = true; }
    // Focus, keys and typing as the user does them.
    static QString fuoco() { return tastiera_righe::Fuoco(); }
    // ASSERT_TRUE needs a void function and returns from this helper alone: after a failed key the
    // test is marked failed but keeps running, so a later focus mismatch may just be a
    // consequence.
    static void tasto(int key, const QString& testo = QString()) { ASSERT_TRUE(tastiera_righe::Tasto(key, testo)); }
    static void scrivi(const QString& testo) { ASSERT_TRUE(tastiera_righe::Scrivi(testo)); }
    // Reads the table's current record. Callers that move the cursor, as the reload test does, get
    // the row they stand on.
    QString campo(const char* nome) { return frame->TableTesto().fieldByName(QString::fromLatin1(nome)).asString(); }
    double numeroCampo(const char* nome) { return frame->TableTesto().fieldByName(QString::fromLatin1(nome)).asFloat(); }
    // Adds one company step: from field da, Enter goes to field a on rows of the given type. The
    // tests pass decodifica "1" where leaving the field must also link the article. They insert
    // the steps before opening or reloading the frame that is to use them.
    void sequenza(const char* tipo, const char* da, const char* a, const char* decodifica = "0")
    {
        sql(QStringLiteral("INSERT INTO SEQINVIO (TIPOLINEA, CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, "
                           "NUOVORECORD, ABILITAECC) VALUES ('%1', '%2', '%3', '%4', '0', '0')")
                .arg(QString::fromLatin1(tipo), QString::fromLatin1(da), QString::fromLatin1(a),
                     QString::fromLatin1(decodifica)));
    }
    // CaricamentoRighe is up just while NuovaRiga runs. It must be down again before the focus
    // moves, so that the focus and typing handlers run as they do for a user. The events are then
    // drained to let the focus change settle before the first key.
    void nuovaRiga()
    {
        stato.CaricamentoRighe = true;
        frame->NuovaRiga();
        stato.CaricamentoRighe = false;
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// Collects the field reached after each Enter and compares the whole walk at once, so a skipped or
// repeated stop shows up together with its place in the order.
TEST_F(SequenzaRighe, EnterWalksTheFixedOrderAndLinksWhenTheExtensionIsLeft)
{
    apri(false, nota(false));
    nuovaRiga();
    // Declared before the first key so that the closing check, no message at all, covers the
    // refused Enter on the empty code as well as the full walk.
    plat::ScriptedMessages msg;
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo")) << "empty code: Enter does nothing";

    scrivi(QStringLiteral("ART1"));
    QStringList giro;
    // Thirteen presses lead from the code to the notes. Press 0 goes from code to extension; press
    // 1 leaves the extension and lands on the description, which must already be filled by then.
    for (int i = 0; i < 13; ++i) {
        tasto(Qt::Key_Return);
        giro << fuoco();
        if (i == 1) EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "linked on leaving the extension";
    }
    EXPECT_EQ(giro, (QStringList{QStringLiteral("EditEstensione"), QStringLiteral("EditDescrizione"),
                                 QStringLiteral("EditUDM"), QStringLiteral("EditQuantita"), QStringLiteral("EditPrezzo"),
                                 QStringLiteral("EditSconto1"), QStringLiteral("EditSconto2"),
                                 QStringLiteral("EditSconto3"), QStringLiteral("EditImporto"),
                                 QStringLiteral("EditCodIva"), QStringLiteral("ComboAgente"),
                                 QStringLiteral("EditPercProvvigione"), QStringLiteral("MemoNote")}));
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SequenzaRighe, CompanySequenceTabLinksAfterTheMoveAndHiddenTargetsFallBack)
{
    // Links on leaving the code and jumps straight to the quantity, skipping the extension,
    // description and unit of the fixed order.
    sequenza("DDT", "CODICEARTICOLO", "QUANTITAINCIFRE", "1");
    // The second code is hidden on an outgoing note without the setting.
    sequenza("DDT", "QUANTITAINCIFRE", "CODICEARTICOLOCLIFOR");
    apri(false, nota(false));
    nuovaRiga();
    plat::ScriptedMessages msg;
    scrivi(QStringLiteral("ART1"));
    // Tab must ignore the jump to the quantity but still do the linking, so the focus and the
    // description are checked separately.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(fuoco(), QStringLiteral("EditEstensione")) << "Tab keeps the tab order";
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "and links as Enter does";

    // The Tab moved on to the extension, so the focus goes back to the code to try the same
    // company step with Enter.
    frame->EditCodiceArticolo->setFocus();
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditQuantita")) << "the company's target";
    // The step out of the quantity points to a hidden field. The walk must not stop there or stay
    // put: it takes the price, which follows the quantity in the fixed order.
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditPrezzo")) << "hidden target: the fixed next field";

    // A typed "." is the decimal comma.
    scrivi(QStringLiteral("2.5"));
    // Compares the beginning only, which leaves out any further decimals the display format may
    // add.
    EXPECT_TRUE(frame->EditPrezzo->text().startsWith(QStringLiteral("2,5"))) << frame->EditPrezzo->text().toStdString();

    // An unknown code refused on Tab comes back to the code field.
    nuovaRiga();
    msg.clear();
    scrivi(QStringLiteral("NOPE"));
    tasto(Qt::Key_Tab);
    // Tab alone would have ended on the extension, so finding the code focused shows that the
    // refusal brought it back.
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo"));
}

// One unknown code linked as the code is left is told once, on a real box
// that takes the focus from the extension the Tab entered.
TEST_F(SequenzaRighe, AnUnknownCodeIsToldOnceOnARealBox)
{
    sequenza("DDT", "CODICEARTICOLO", "ESTENSIONECODICE", "1");
    impostazione(QStringLiteral("ControlloTestoDoc1"), QStringLiteral("1"));
    apri(false, nota(false));
    // Both ways of leaving the code go through the same frame, each on a new row, and must give
    // the same single message and the same final focus.
    for (const int tastoUscita : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(tastoUscita);
        nuovaRiga();
        QStringList riquadri;
        plat::RealMessageBoxes veri;
        // A modal box runs its own event loop, so the key call may not return until the box is
        // closed. This timer fires inside that loop, notes the text and accepts the box. Being
        // declared after riquadri, it is destroyed first and cannot write to a dead list.
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                riquadri << box->text();
                box->accept();
            }
        });
        // Must be running before the keys are sent: started later, it could not close a box that
        // is already blocking the key call.
        chiudi.start(20);
        scrivi(QStringLiteral("NOPE"));
        tasto(tastoUscita);
        // Keeps the events going for 800 ms, about 40 ticks of the 20 ms timer, so that a second
        // box opened late by a queued handler is also caught and counted.
        QElapsedTimer tempo;
        tempo.start();
        while (tempo.elapsed() < 800) QApplication::processEvents(QEventLoop::AllEvents, 20);
        chiudi.stop();
        // The box took the activation from the window, which needs it back before the focused
        // field can be read.
        tastiera_righe::Riattiva(*frame->window());
        // Comparing with a one-element list checks text and count together: a repeated warning
        // would make the list two long.
        EXPECT_EQ(riquadri, QStringList{QStringLiteral("Articolo inesistente")}) << riquadri.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo"));
    }
}

// Leaves the quantity field once per value on the same linked row and checks both the warning's
// text and that nothing else is shown.
TEST_F(SequenzaRighe, LeavingTheQuantityWarnsOnTheSalesUnit)
{
    sql(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = 3 WHERE CODICE = 'ART1'"));
    apri(true, nota(true));   // supplier-linked: no price proposal
    nuovaRiga();
    scrivi(QStringLiteral("ART1"));
    // The first Enter goes to the extension, the second leaves it and links the article, whose
    // sales unit the warning is about.
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);
    frame->EditQuantita->setFocus();
    const QString avviso = QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (3)");
    // 7 is 2 x 3 + 1 and warns; 6 is 2 x 3 and does not. 2,5 is no multiple of 3 either, yet is
    // expected to pass without a warning.
    for (const auto& [quantita, avvisa] : std::vector<std::pair<const char*, bool>>{{"7", true}, {"6", false}, {"2,5", false}}) {
        // A new recorder for each value, so the expected count of 1 or 0 is not mixed with the
        // previous value's messages.
        plat::ScriptedMessages msg;
        frame->EditQuantita->selectAll();
        scrivi(QString::fromLatin1(quantita));
        tasto(Qt::Key_Return);
        EXPECT_EQ(msg.contains(avviso), avvisa) << quantita << " " << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msg.shown().size(), avvisa ? 1u : 0u) << quantita;
        // Enter moved the focus on to another field; the next value has to be typed into the
        // quantity again.
        frame->EditQuantita->setFocus();
    }
}

// The price the walk enters holds a proposed value: what is typed replaces
// it, also at speed while the sales-unit warning is open.
TEST_F(SequenzaRighe, TypingOverAProposedPriceReplacesIt)
{
    // With a unit of 3 the quantity alone decides whether the warning opens: 7 raises it, 6 does
    // not. The loop below uses this to run both variants.
    sql(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = 3 WHERE CODICE = 'ART1'"));
    apri(true, nota(true));
    for (const bool riquadro : {false, true}) {
        SCOPED_TRACE(riquadro);
        plat::ScriptedMessages msg;
        nuovaRiga();
        scrivi(QStringLiteral("ART1"));
        tasto(Qt::Key_Return);
        tasto(Qt::Key_Return);
        plat::MemTable& t = frame->TableTesto();
        // A field can be set here only with the table in edit state, and linking may have left the
        // row posted.
        if (!t.isEditing()) t.edit();
        // Written straight to the field, this plays the part of the proposed price that the typed
        // one must replace.
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(23.2);
        frame->EditQuantita->setFocus();
        frame->EditQuantita->selectAll();
        // The helper is given the quantity that fits the variant, and a callback through which it
        // reads the price held by the row itself.
        tastiera_righe::PrezzoSopraIlProposto(*frame->window(), *frame->EditPrezzo,
                                              riquadro ? QStringLiteral("7") : QStringLiteral("6"), riquadro,
                                              [this] { return campo("PREZZOUNITARIO"); });
    }
}

// ---------------------------------------------------------------- supplier price sources

namespace {

// Adds a second database holding the supplier price list, so that one article can be priced from
// the list, from past purchases or from its master record.
class PrezziFornitoreNota : public SequenzaRighe {
protected:
    // The base set-up comes first because the list is created in its company folder. The master
    // gets price 4 and discount 1, values no other source uses, so a result of 4 and 1 shows that
    // the master was taken. Reason CAF, of supplier kind, is the one acquisto refers to.
    void SetUp() override
    {
        SequenzaRighe::SetUp();
        listino = inst.companyFolder() + QStringLiteral("listino.fdb");
        testing_support::CreaListinoProva(listino);
        sql(QStringLiteral("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = 4, SCONTO1 = 1 WHERE CODICE = 'ART1'"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('CAF', 'Carico', 'F')"));
    }
    void execListino(const QString& s) { testing_support::EseguiSuArchivioProva(listino, s); }
    void rigaListino(int id, const char* codice2, double lordo, double netto, double sconto1, const char* inizio = nullptr)
    {
        // arg writes doubles with a dot whatever the locale, as SQL needs. The start date is
        // passed with its quotes or as a bare NULL; quoting the placeholder itself would turn NULL
        // into a text.
        execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, PRLISTINO, PRACQNETTO, "
                                   "SCONTO1, DATAINIZIOVALIDITA) VALUES (%1, 'ART1', '2000', '%2', %3, %4, %5, %6)")
                        .arg(id)
                        .arg(QString::fromLatin1(codice2))
                        .arg(lordo)
                        .arg(netto)
                        .arg(sconto1)
                        .arg(inizio ? QStringLiteral("'%1'").arg(QString::fromLatin1(inizio)) : QStringLiteral("NULL")));
    }
    void acquisto(double prezzo, int giorniFa)
    {
        // The date is counted back from the database's current day, so the age of the purchase
        // stays the same whenever the test runs.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, CODICEARTICOLO, MAGAZZINO, DATA, CAUSALE, CODICEFORNITORE, PREZZO) "
                           "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 'ART1', 1, DATEADD(-%1 DAY TO CURRENT_DATE), 'CAF', "
                           "'2000', %2)")
                .arg(giorniFa)
                .arg(prezzo));
    }
    TFrameDDTTestoEdit& apriFornitore(qint64 id)
    {
        // The callback attaches the price list to the context that apri hands over, so each opened
        // frame has its own connection to it.
        return apri(true, id, [this](TTabXForm& ctx) {
            ctx.IBDatabase2.databaseName = listino;
            ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
            ctx.IBDatabase2.connect();
        });
    }
    // A new row linked to ART1; its price and first discount.
    std::pair<double, double> collega(double prezzo = 0, bool congelata = false)
    {
        nuovaRiga();
        plat::MemTable& t = frame->TableTesto();
        // The starting price goes in before the sources are tried, as the overwrite rule looks at
        // what the row already holds.
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART1"));
        frame->DecodificaCodArtForn();
        // A read-only extension is what marks the row as frozen for the sources. It is set after
        // the supplier code lookup and lifted once they have run.
        if (congelata) frame->EditEstensione->setReadOnly(true);
        EXPECT_TRUE(frame->PrezziFornitore() != nullptr);
        TArticolo a;
        a.Codice = QStringLiteral("ART1");
        QString m;
        dm->DecodificaArticolo(a, m);
        // Tries the sources in the frame's configured order and stops at the first that reports
        // success, so a later one cannot overwrite its price.
        for (int i = 0; i < 3; ++i)
            if (frame->PrezziFornitore()->Fonte(static_cast<TFontePrezzoFornitore>(frame->PrioritaPrezzoFornitore[i]), a))
                break;
        if (congelata) frame->EditEstensione->setReadOnly(false);
        return {numeroCampo("PREZZOUNITARIO"), numeroCampo("SCONTO")};
    }
    QString listino;
};

} // namespace

// By default the list comes first, then the last purchase, then the article master. Each case
// removes or reorders sources until the expected one wins; the frozen cases start from a price
// already in the row.
TEST_F(PrezziFornitoreNota, SourcesInPriorityOrderUnderTheOverwriteRule)
{
    struct Caso {
        const char* nome;
        double lordo, netto;   // price-list row; lordo < 0: none
        double acquisto;       // last purchase; 0: none
        const char* priorita;  // "": the defaults
        double prezzoRiga;
        bool congelata;
        double prezzo, sconto;
    } casi[] = {
        {"list price and discount", 8.4, 0, 7, "", 0, false, 8.4, 5},
        {"net purchase price even on a frozen row", 0, 6, 7, "", 5, true, 6, 0},
        {"both zero: last purchase", 0, 0, 7, "", 0, false, 7, 0},
        {"nothing: article master", -1, 0, 0, "", 0, false, 4, 1},
        {"article master first", 8.4, 0, 7, "201", 0, false, 4, 1},
        {"frozen row keeps 5", 8.4, 0, 0, "", 5, true, 5, 5},
        {"frozen row with 0,3 takes the list price", 8.4, 0, 0, "", 0.3, true, 8.4, 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Cases share the archive, so list rows, movements and all the priority settings are
        // removed first; a leftover setting would change the order for the cases that rely on the
        // defaults.
        execListino(QStringLiteral("DELETE FROM LISTINO"));
        sql(QStringLiteral("DELETE FROM MOVMAG"));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME STARTING WITH 'AggancioOrdFPriorita'"));
        // The row carries discount 5 in every case that has one. The expected 0 next to a net or
        // purchase price shows that this discount is not mixed with a price of another kind.
        if (c.lordo >= 0) rigaListino(1, "F-ART1", c.lordo, c.netto, 5);
        if (c.acquisto > 0) acquisto(c.acquisto, 3);
        // One digit per setting: "201" stores 2, 0 and 1 in priorities 1 to 3, which puts the
        // article master in front of the list.
        if (*c.priorita)
            for (int i = 0; i < 3; ++i)
                impostazione(QStringLiteral("AggancioOrdFPriorita%1").arg(i + 1), QString(QLatin1Char(c.priorita[i])));
        apriFornitore(nota(true));
        const auto [prezzo, sconto] = collega(c.prezzoRiga, c.congelata);
        EXPECT_EQ(frame->EditCodArtForn->text(), c.lordo >= 0 ? QStringLiteral("F-ART1") : QString());
        EXPECT_DOUBLE_EQ(prezzo, c.prezzo);
        EXPECT_DOUBLE_EQ(sconto, c.sconto);
        // The frame goes before the data module, and both before the next case opens its own on
        // the changed data.
        frame.reset();
        dm.reset();
    }
}

TEST_F(PrezziFornitoreNota, PurchaseAgeLimitAndTwoListRowsWarning)
{
    impostazione(QStringLiteral("AggancioOrdFPriorita1"), QStringLiteral("1"));
    impostazione(QStringLiteral("AggancioOrdFValiditaData"), QStringLiteral("30"));
    // 45 days is past the limit of 30, so the price of 7 is passed over even though purchases are
    // first in the order.
    acquisto(7, 45);
    apriFornitore(nota(true));
    EXPECT_DOUBLE_EQ(collega().first, 4) << "a purchase 45 days old is ignored: the article master";
    frame.reset();
    dm.reset();

    rigaListino(9, "SECONDO", 1, 0, 0);
    // This row is inserted second but has the lower ID and a start date. It is the one expected,
    // so the order of insertion is not what decides.
    rigaListino(3, "PRIMO", 1, 0, 0, "2000-01-01");
    apriFornitore(nota(true));
    plat::ScriptedMessages msg;
    nuovaRiga();
    frame->TableTesto().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART1"));
    frame->DecodificaCodArtForn();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Presente più di un articolo in listino, preso il primo")});
    EXPECT_EQ(frame->EditCodArtForn->text(), QStringLiteral("PRIMO"));
}

// ---------------------------------------------------------------- ordered reload

TEST_F(SequenzaRighe, OrderedReloadSortsRenumbersAndTakesTheExemptionCode)
{
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("B"), QStringLiteral("b2"), 1, 1);
    riga(false, id, 2, QStringLiteral("A"), QStringLiteral("a3"), 1, 1);
    riga(false, id, 3, QStringLiteral("A"), QStringLiteral("a1"), 1, 1);
    // Takes the digit of each description as the extension: b2 gives 2, a3 gives 3, a1 gives 1.
    // The two rows of article A can then be ordered by extension alone.
    sql(QStringLiteral("UPDATE RIGHEDDT SET ESTENSIONECODICE = SUBSTRING(DESCRIZIONE FROM 2 FOR 1)"));
    impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("8"));
    // The customer has both an exemption letter and a habitual code of 22; the exemption setting
    // of 8 must win.
    sql(QStringLiteral("UPDATE CLIENTI SET NUMPROTLETTESIVA = 'L1', CODIVAABITUALE = '22' WHERE CODICE = '1000'"));
    sequenza("DDT", "CODICEARTICOLO", "QUANTITAINCIFRE");
    // Both kinds get a step from the same field but with different targets, so the loaded list
    // tells which kind was read.
    sequenza("DCAR", "CODICEARTICOLO", "UDM");

    TFrameDDTTestoEdit& f = apri(false, id);
    f.CaricaTestoOrdinato(QString::number(id), 0);
    plat::MemTable& t = f.TableTesto();
    QStringList righe;
    for (t.first(); !t.eof(); t.next())
        righe << campo("NRIGA") + QLatin1Char(' ') + campo("CODICEARTICOLO") + QLatin1Char('/') + campo("ESTENSIONECODICE");
    // Sorted by code, then extension: old row 3 becomes 1, row 2 stays and old row 1 becomes 3.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("1 A/1"), QStringLiteral("2 A/3"), QStringLiteral("3 B/2")}));
    EXPECT_EQ(f.CodIvaDefaultDoc, QStringLiteral("8"));
    EXPECT_EQ(f.ListaDestinazioni, QStringList{QStringLiteral("QUANTITAINCIFRE")});
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || DESCRIZIONE) FROM RIGHEDDT")), QStringLiteral("1b2,2a3,3a1"))
        << "nothing written until the rows are saved";

    // A habitual code at rate 0 stays.
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = '0' WHERE CODICE = '1000'"));
    // Works whether or not code 0 exists in the archive, and makes sure its rate is 0.
    sql(QStringLiteral("UPDATE OR INSERT INTO CODIVA (CODICE, ALIQUOTA) VALUES (0, 0) MATCHING (CODICE)"));
    (*slot)->IBTransaction1.restart();   // the window sees committed changes after its own saves
    f.CaricaTestoOrdinato(QString::number(id), 0);
    EXPECT_EQ(f.CodIvaDefaultDoc, QStringLiteral("0"));

    // A supplier-kind type reloads the incoming sequence with its exceptions.
    sql(QStringLiteral("UPDATE TIPIDOC SET COLLEGATOACLIOFOR = 'F' WHERE TIPODOCUMENTO = 'DDTV'"));
    (*slot)->IBTransaction1.restart();
    f.CaricaTestoOrdinato(QString::number(id), 0);
    EXPECT_EQ(f.TipoCliForDoc, QStringLiteral("F"));
    EXPECT_EQ(f.ListaDestinazioni, QStringList{QStringLiteral("UDM")});
}

// The stored quantity 7 and price 3 serve as markers: they must still be there after the code is
// freed, typed again and linked.
TEST_F(SequenzaRighe, AFreedCodeCanBeRetypedWhileALinkedOneIsLocked)
{
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 7, 3);
    apri(false, id);
    plat::ScriptedMessages msg;
    // Typing over a linked row's code locks the code fields at once.
    frame->EditCodiceArticolo->setFocus();
    frame->EditCodiceArticolo->selectAll();
    // One letter is enough to lock the field, hence the check straight after it.
    scrivi(QStringLiteral("X"));
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly());

    // Drops the half-typed X so that the row is back to its stored values before the code is
    // freed.
    frame->TableTesto().cancel();
    frame->LiberaCodiceArticolo();
    frame->EditCodiceArticolo->setFocus();
    scrivi(QStringLiteral("ART1"));
    // If the lock closed again on the first letter, the field would hold less than the full code.
    EXPECT_EQ(frame->EditCodiceArticolo->text(), QStringLiteral("ART1")) << "the whole code typed";
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno"));
    EXPECT_DOUBLE_EQ(numeroCampo("QUANTITAINCIFRE"), 7) << "a freed code keeps the quantity";
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 3);
}
