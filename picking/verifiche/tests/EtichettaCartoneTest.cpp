// The carton labels of a packing station: the template's tags filled from
// a table of cases, and the label window scanning cartons on a private
// print server (raw queue, the thermal output on a missing printer, the
// refusals).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <tuple>

#include "framework/context/TabXForm.h"
#include "picking/verifiche/EtichettaCartone.h"
#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"
#include "platform/print/tests/CupsPrivato.h"

using namespace warf;
using testing_support::q;

namespace {

TEST(EtichettaCartone, EveryTagTakesItsValueAndEmptyValuesStayEmpty)
{
    // UDM stands first and last, which shows that a tag is replaced at each place it occurs.
    const QString modello = q("<ORDERREF>|<UDM>|<CLIENT>|<STOREOFDESTINATION>|<TOTALQUANTITY>|<MADEIN>|<GROSSWEIGHT>|"
                              "<NETWEIGHT>|<BOXDIMENSION>|<NRCARTONE>|<TOTCARTONIDOC>|<ARTICLE>|<MAGDESTINATION>|<MAGCOLOURS>|<UDM>");
    TDatiEtichettaCartone pieno;
    pieno.RiferimentoOrdine = {q("PO1"), q("X"), q("C")};
    pieno.Cartone = q("CT1");
    pieno.Agente = q("Rossi");
    pieno.Negozio = q("Negozio 1");
    pieno.Quantita = 1234;
    pieno.Origini = {q("IT"), q("RO")};
    pieno.PesoNetto = 1234.5;
    // The gross weight is net plus carton, 1234.5 + 0.45 = 1.234,95, printed with Italian
    // separators. The piece count 1234 gets no thousands separator.
    pieno.PesoCartone = 0.45;
    pieno.Lunghezza = 40;
    // Measures are printed times ten without decimals, so 30.5 becomes 305.
    pieno.Profondita = 30.5;
    pieno.Altezza = 20;
    pieno.NumeroCartone = 2;
    pieno.CartoniDocumento = 3;
    // Lists keep the order they are given in: P-2 stays before B-2.
    pieno.Articoli = {q("P-2"), q("B-2")};
    pieno.Destinazione = q("Verdi Snc");
    pieno.Colori = q("rosso");
    // An empty carton of a type without measures, INFO12 of the customer
    // null.
    TDatiEtichettaCartone vuoto;
    // The reference is joined from the parts present, so a missing middle part leaves one space,
    // not two.
    vuoto.RiferimentoOrdine = {q("A"), q("C")};
    vuoto.Cartone = q("CT9");
    // With no contents the net weight stays blank while the gross still shows the carton's 0,50.
    // Zero measures become dashes, and a zero quantity or carton number prints nothing.
    vuoto.PesoCartone = 0.5;
    struct Caso {
        const TDatiEtichettaCartone* dati;
        const char* atteso;
    };
    for (const Caso& c : std::vector<Caso>{
             {&pieno, "PO1 X C|CT1|Rossi|Negozio 1|1234|IT,RO|1.234,95|1.234,50|400 x 305 x 200|2|3|P-2,B-2|Verdi Snc|rosso|CT1"},
             {&vuoto, "A C|CT9|||||0,50||- x - x -||||||CT9"}})
        EXPECT_EQ(CompilaEtichettaCartone(modello, *c.dati), q(c.atteso));
}

// Joins the packing station's data with a private print server, and points BinDir at a temporary
// folder holding the label template. The tests scan into a label window built on the note editor's
// data module.
class EtichettaCartoneTest : public testing_support::SuiteServerStampaSu<testing_support::VerificaBarcodeDDTProva> {
protected:
    static void SetUpTestSuite() { AvviaServer({"ETICHETTE"}); }
    void SetUp() override
    {
        SuiteServerStampaSu::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        ASSERT_TRUE(bin.isValid());
        QDir(bin.path()).mkpath(q("Report"));
        QFile f(bin.filePath(q("Report/CARTONIVYK.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Quantity and both weights are in the template so that a filled and an empty carton give
        // visibly different labels.
        f.write("^XA^FD<UDM> <NRCARTONE>/<TOTCARTONIDOC> <TOTALQUANTITY> <NETWEIGHT>/<GROSSWEIGHT>^FS^XZ");
        f.close();
        sql(q("INSERT INTO TIPICARTONI (CODICE, BARCODE, PESO, LUNGHEZZA, PROFONDITA, ALTEZZA) VALUES (7, 'TC7', 0.5, 40, 30, 20)"));
        // Two of these at 1.25 make the 2,50 net of CT1; the carton type's 0.5 brings it to 3,00
        // gross.
        articolo(q("BORSA"), QString(), q("PESO"), q("1.25"));
        id = nota(false);
        altra = nota(false, q("2"));
        // CT1 and CT2 share a note and are numbered 1/2 and 2/2. CTX belongs to the other note,
        // where it is number 1 as well.
        for (const auto& [collo, nota, progressivo, barcode] :
             {std::tuple{1, id, 1, "CT1"}, std::tuple{2, id, 2, "CT2"}, std::tuple{3, altra, 1, "CTX"}})
            sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE, TIPOCARTONE) VALUES "
                  "(%1, '%1', 'DDT1', %2, %3, '%4', 7)")
                    .arg(collo)
                    .arg(nota)
                    .arg(progressivo)
                    .arg(q(barcode)));
        // Only CT1 has contents; CT2 stays empty for the label with blank values.
        sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES (1, 1, 'BORSA', 2)"));
        // Opening the module needs the note's ID, and BinDir is entered into that module's
        // context, so both steps come after the notes are created.
        modulo = apriModulo();
        modulo->Contesto()->Inserisci(QString(), q("BinDir"), QString(), bin.path(), QString(), QString(), QString(), QString(), QString());
    }
    // The documents data module of the note editor.
    TDataModuleLert* apriModulo()
    {
        apri(id);
        return verifica(id).ModuloDocumenti;
    }
    // Settings written here seen by the window: a fresh view of the call's
    // transaction.
    void imposta(const char* nome, const char* testo, int chi = 0)
    {
        impostazione(nome, testo, chi);
        TTabXForm* c = modulo->Contesto();
        if (c->IBTransaction1.inTransaction()) c->IBTransaction1.commit();
        c->IBTransaction1.start();
    }
    // A carton barcode scanned into the window, ended by Enter.
    static void spara(TDDTBarcodeVerStCartForm& w, const QString& cartone)
    {
        w.EditCartone->setText(cartone);
        // sendEvent delivers the key before it returns, so messages and field can be checked right
        // after the call, and the event may live on the stack.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.EditCartone, &invio);
    }
    QTemporaryDir bin;
    // Borrowed from the check frame that apriModulo() opens; not deleted here.
    TDataModuleLert* modulo = nullptr;
    qint64 id = 0, altra = 0;
};

TEST_F(EtichettaCartoneTest, ACartonScannedPrintsItsLabelOnTheLabelQueueAndARefusalKeepsTheWindowReady)
{
    // One window serves the whole test. It is built before a printer is set and still follows the
    // later changes, so the settings must be read at each scan.
    TDDTBarcodeVerStCartForm w(nullptr, modulo, id);
    // No label printer yet.
    spara(w, q("CT1"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Manca l'impostazione della stampante etichette indirizzi")});
    // The field is emptied after a refusal too, otherwise the next scan would be added to the old
    // barcode.
    EXPECT_TRUE(w.EditCartone->text().isEmpty());
    imposta("StampanteEtichetteDDT", "ETICHETTE", utente);
    // Another note's carton, then one of this note.
    messaggi.clear();
    spara(w, q("CTX"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Cartone non trovato o non associato al documento corrente")});
    messaggi.clear();
    w.CheckCopiaSuClipboard->setChecked(true);
    spara(w, q("CT1"));
    spara(w, q("CT2"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // CT2 has neither quantity nor net weight, hence the two spaces before the slash.
    const QByteArray primo = "^XA^FDCT1 1/2 2 2,50/3,00^FS^XZ", secondo = "^XA^FDCT2 2/2  /0,50^FS^XZ";
    // Printing goes on outside the test, so it waits for the bytes of both labels, which must
    // arrive in scan order.
    EXPECT_EQ(cups_->waitOutput(q("ETICHETTE"), primo.size() + secondo.size(), 8000), primo + secondo);
    // Each label replaces the clipboard's text, so only the second is left.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), secondo);
    // The thermal output on a printer that is not there: its own error.
    sql(q("DELETE FROM TABX WHERE NOME = 'StampanteEtichetteDDT'"));
    // Written without a fresh transaction of its own; the imposta() call that follows makes both
    // settings visible to the window.
    impostazione("ModoStEticInd", "T24");
    imposta("StampanteEtichetteDDT", "NESSUNA", utente);
    messaggi.clear();
    spara(w, q("CT1"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non trovata tra le stampanti di sistema")});
}

} // namespace
