// The fast transport note on the processing archive: the order's checks,
// the day's note, the rows a scan writes and a take-off leaves, the
// progressives kept in step, the terminal dialogs, and a failed step that
// leaves nothing behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "picking/finestre/FastDDTForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

// gtest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of QString
// itself. Without it a failed comparison would print the string as a container, character by
// character.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
namespace testing::internal {
// A string list is a container to gtest, which would print it element by element; the
// specialisation replaces that choice. It must be declared before the first assertion that
// compares lists.
template <>
class UniversalPrinter<QStringList> {
public:
    static void Print(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" # ")).toStdString(); }
};
} // namespace testing::internal

using namespace warf;
using fastddt::TOrdineScansionato;

namespace {

// ---------------------------------------------------------------- rules

TEST(FastDDTRegole, OrdineRifiutatoNellOrdineDeiControlli)
{
    // An order that passes every check. Most cases below spoil a field together with the one
    // examined next, so the expected message also proves which check comes first: with both
    // Trovato and Impegnato false, the answer must be about the barcode. The warehouse case, last
    // of the faults, spoils that field alone.
    TOrdineScansionato buono;
    buono.Trovato = buono.Impegnato = buono.LineaCodificata = buono.DestinazioneCodificata = true;
    buono.Linea = QStringLiteral("OCE");
    buono.TipoDocumento = QStringLiteral("OCE");
    buono.CausaleOrdine = QStringLiteral("OCL");
    buono.LineaDestinazione = QStringLiteral("DDT1");
    buono.TipoDocDefault = QStringLiteral("DDTV");
    struct Caso {
        std::function<void(TOrdineScansionato&)> guasta;
        const char* avviso;
    };
    const Caso casi[] = {
        {[](auto& o) { o.Trovato = false; o.Impegnato = false; }, "Il barcode scansionato non appartiene ad un ordine"},
        {[](auto& o) { o.Impegnato = false; o.Linea.clear(); }, "L'ordine non è impegnato"},
        {[](auto& o) { o.Linea.clear(); o.LineaCodificata = false; }, "L'ordine non ha una linea di riferimento"},
        {[](auto& o) { o.LineaCodificata = false; o.CausaleOrdine.clear(); },
         "L'ordine fa riferimento alla linea \"OCE\" che non è codificata"},
        {[](auto& o) { o.CausaleOrdine.clear(); o.LineaDestinazione.clear(); },
         "L'ordine fa riferimento al tipo doc. \"OCE\" che non ha una causale impostata"},
        {[](auto& o) { o.LineaDestinazione.clear(); o.DestinazioneCodificata = false; },
         "L'ordine fa riferimento alla linea \"OCE\" che non ha una linea DDT di destinazione"},
        {[](auto& o) { o.DestinazioneCodificata = false; o.TipoDocDefault.clear(); },
         "La linea DDT di destinazione \"DDT1\" non è codificata"},
        {[](auto& o) { o.TipoDocDefault.clear(); o.MagazzinoOrdine = QStringLiteral("3"); },
         "La linea DDT di destinazione \"DDT1\" non ha un tipo doc. default"},
        {[](auto& o) { o.MagazzinoOrdine = QStringLiteral("3"); },
         "L'ordine fa riferimento al magazzino 3, mentre la linea DDT di destinazione \"DDT1\" fa riferimento al "
         "magazzino 2"},
        // Lines linked to no warehouse both stand for the current one.
        {[](auto&) {}, ""},
        {[](auto& o) { o.MagazzinoNota = QStringLiteral("2"); }, ""},
    };
    // Each case starts from a new copy, so a fault does not carry over to the next one.
    for (const Caso& c : casi) {
        TOrdineScansionato o = buono;
        c.guasta(o);
        // The second argument is the current warehouse, "2", which stands in for an empty
        // warehouse on either side. That is why an order on 3 clashes with a note line that names
        // none, while a note line on 2 agrees with an order that names none.
        EXPECT_EQ(fastddt::RifiutoOrdine(o, QStringLiteral("2")), QString::fromUtf8(c.avviso)) << c.avviso;
    }
}

TEST(FastDDTRegole, QuantitaDelDialogo)
{
    using E = fastddt::EsitoQuantita;
    // Zero is an accepted quantity. -1 is answered like unreadable text and not like -5, so the
    // two negative inputs lead to different messages in the dialog; DialogoQuantita checks the
    // same distinction through the button.
    const std::pair<const char*, E> casi[] = {{"0", E::Valida},     {"7", E::Valida},    {"", E::NonValida},
                                              {"abc", E::NonValida}, {"2,5", E::NonValida}, {"-1", E::NonValida},
                                              {"-5", E::Negativa}};
    for (const auto& [testo, atteso] : casi) {
        int n = 0;
        EXPECT_EQ(fastddt::ValutaQuantita(QString::fromLatin1(testo), n), atteso) << testo;
    }
}

TEST(FastDDTRegole, DescrizioneAggiuntivaInRigheDiCinquanta)
{
    // 120 characters cut at 50 give rows of 50, 50 and 20. The opening tag is in lower case and
    // the closing one in upper case, so the search must ignore case, and the "a" and "b" outside
    // the tags must not be counted.
    const QString lunga(120, QLatin1Char('x'));
    const QStringList righe = fastddt::RigheDescrizioneAggiuntiva(QStringLiteral("a<descragg>") + lunga +
                                                                  QStringLiteral("</DESCRAGG>b"));
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].size(), 50);
    EXPECT_EQ(righe[1].size(), 50);
    EXPECT_EQ(righe[2].size(), 20);
    EXPECT_TRUE(fastddt::RigheDescrizioneAggiuntiva(QStringLiteral("senza descrizione")).isEmpty());
}

// ---------------------------------------------------------------- archive

class FastDDT : public testing_support::ArchivioElab {
protected:
    void SetUp() override
    {
        // The base class comes first, because the settings and updates below need its archive and
        // its users.
        ArchivioElab::SetUp();
        plat::setLibraryFormats();
        // No box waits for an answer: what a test does not script is recorded here.
        fondo_ = std::make_unique<plat::ScriptedMessages>();
        // The order line OCE stocks on warehouse 2: the terminal's user works there.
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("2"));
        // Customer orders count in the progressives until fulfilled.
        sql(QStringLiteral("UPDATE CAUORD SET INCORDCLICONQORD = 1, DECORDCLICONQEV = 1 WHERE CODICE = 'OCL'"));
        // This name differs from the customer's own so that
        // PrimaScansioneScriveRiferimentoEArticolo can recognise it in the note's RAGSOCDEST.
        sql(QStringLiteral("UPDATE CLIENTI SET DRAGSOC1 = 'Rossi Spa - Magazzino' WHERE CODICE = '1000'"));
    }
    void TearDown() override
    {
        // The order matters. The window goes first because it works on the data module in the
        // slot, and whatever it says while closing is still recorded. Then the recorder is read
        // and dropped, the module deleted, and the archive taken down last.
        f.reset();
        // A message that no test expected fails the test here, after its body has ended. The
        // pointer may be null, as DialogoTerminale drops the recorder itself.
        if (fondo_ && !fondo_->texts().isEmpty())
            ADD_FAILURE() << "unexpected: " << fondo_->texts().join(QStringLiteral(" | ")).toStdString();
        fondo_.reset();
        // The smart pointer owns just the cell that holds the module's address, so the module has
        // to be deleted by hand before the cell is released.
        if (slot_) delete *slot_;
        slot_.reset();
        ArchivioElab::TearDown();
    }
    // Order 12 of 05/03/2024 with its rows (code, quantity, price),
    // committed; its ID.
    qint64 ordineImpegnato(std::initializer_list<std::pair<const char*, double>> righe, const QString& numero = "12",
                           const std::function<void(qint64)>& primaDellImpegno = {})
    {
        // The order is built in the sequence header, rows, optional change, commitment. Rows are
        // numbered from 1 and described "Riga 1", "Riga 2" and so on, which lets a test tell two
        // rows of the same article apart in the note.
        const qint64 o = ordineCliente(numero, QDate(2024, 3, 5));
        int n = 0;
        for (const auto& [codice, q] : righe) {
            ++n;
            rigaOrdine(o, n, QString::fromLatin1(codice), QStringLiteral("Riga ") + QString::number(n), q, 10);
        }
        // The hook runs while the rows exist but have no movements yet, so a size or price set
        // here is already in place when the order is committed. Changing the rows afterwards would
        // put them out of step with their movements, as OrdineRifiutatoTornaAllaPrimaPagina does
        // on purpose.
        if (primaDellImpegno) primaDellImpegno(o);
        {
            // Takes the messages of the commitment, which would otherwise reach the fixture's
            // recorder and fail the test at its end.
            plat::ScriptedMessages muto;
            elab().ImpegnoArticoliOrdC(QString::number(o));
        }
        nuovaVista();
        return o;
    }
    // The order's SERDOC is the text that the tests scan as its barcode.
    QString serdoc(qint64 ordine) { return val(QStringLiteral("SELECT SERDOC FROM ORDC WHERE ID = %1").arg(ordine)); }
    // Opens a new window on the fixture's data module. The module is created at the first call and
    // kept, so the user given counts only then; a test for another user must pass it before any
    // window has been opened.
    TFastDDTForm& finestra(int chi = 0)
    {
        // The previous window is destroyed here, and a reference returned by an earlier call is no
        // longer valid. A test that goes on to a second window copies what it needs, such as the
        // note's id, beforehand.
        f.reset();
        if (!slot_) {
            slot_ = std::make_unique<TDataModuleBase*>(new TDataModuleWarf(contesto(chi ? chi : utente)));
        }
        f = std::make_unique<TFastDDTForm>(slot_.get());
        return *f;
    }
    // Imitates a scanner, which types the code and ends with Enter. The signal is emitted
    // directly, so the window needs neither focus nor to be visible.
    void scansiona(QLineEdit* e, const QString& codice)
    {
        e->setText(codice);
        emit e->returnPressed();
    }
    // The order scanned into a fresh window, on the article page.
    TFastDDTForm& suOrdine(qint64 ordine)
    {
        // When the day already has a note of the customer, the proposal is accepted, so a second
        // call in the same test comes back to the same note. The messages of this step stay in the
        // local recorder and are reported if the article page is not reached.
        TFastDDTForm& w = finestra();
        plat::ScriptedMessages m;
        m.answerWhen(QStringLiteral("Trovato DDT"), plat::mrYes);
        scansiona(w.Ordine_EditBarcode, serdoc(ordine));
        EXPECT_EQ(w.Pagina, 1) << m.texts().join(QStringLiteral(" | ")).toStdString();
        return w;
    }
    // The note's rows as "NRIGA|code|description|quantity|NOTE".
    QStringList righe(const QString& idDDT)
    {
        // NULLs become empty parts and the quantity is cut to an integer, so a text row reads
        // "1||text||". "#" separates the rows and must not occur in the data of a test.
        const QString r = val(QStringLiteral("SELECT LIST(T, '#') FROM (SELECT NRIGA || '|' || COALESCE(CODICEARTICOLO, '') "
                                             "|| '|' || COALESCE(DESCRIZIONE, '') || '|' || "
                                             "COALESCE(CAST(CAST(QUANTITAINCIFRE AS INTEGER) AS VARCHAR(10)), '') || '|' || "
                                             "COALESCE(NOTE, '') AS T FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                                  .arg(idDDT));
        // Splitting an empty text would give a list with one empty element, and a note without
        // rows would look as if it had one.
        return r.isEmpty() ? QStringList() : r.split(QLatin1Char('#'));
    }
    // The fulfilled quantities of the order's movements in the order of its rows, with NULL as 0:
    // "1 0" means one unit of the first row and nothing of the second.
    QString evase(qint64 ordine)
    {
        return val(QStringLiteral("SELECT LIST(Q, ' ') FROM (SELECT CAST(COALESCE(QUANTITAEVASA, 0) AS INTEGER) AS Q "
                                  "FROM MOVORD WHERE RIFIDDOC = %1 ORDER BY RIFNRIGADOC)")
                       .arg(ordine));
    }
    // Every progressive row of warehouse 2 with its order figures.
    QString progressivi()
    {
        // One entry per article, size and opening, written "code/size/opening=customer
        // orders,quantity present". The fixed sort lets two readings be compared as plain text.
        return val(QStringLiteral("SELECT LIST(T, ' ') FROM (SELECT CODICE || '/' || COALESCE(ESTENSIONE, '') || '/' || "
                                  "IDAPERTURA || '=' || CAST(COALESCE(ORDINICLI, 0) AS INTEGER) || ',' || "
                                  "CAST(COALESCE(QUANTITAPRESENTE, 0) AS INTEGER) AS T FROM PROGMAG "
                                  "WHERE MAGAZZINO = 2 ORDER BY CODICE, ESTENSIONE, IDAPERTURA)"));
    }

    // The processing library's stand-in that records each call, in the
    // program folder, held loaded by the test.
    QStringList chiamatePreMovimento(const std::function<void()>& azione)
    {
        // The folder has to be set before the library is loaded, as both the test and the window
        // look for it there. It is emptied at the end, so a window closed later finds no library.
        plat::setProgramFolder(inst.programFolder());
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        // QFile::copy refuses to overwrite, so the copy left by an earlier call is removed first.
        QFile::remove(dest);
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        plat::SiblingLibrary libreria;
        EXPECT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll")));
        // Empties the list of calls, so that the result holds those of this action alone. The
        // library stays loaded from here until the list is read, which keeps the list alive even
        // if the window loads and releases the library itself.
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
        azione();
        // The text belongs to the library and is copied into a QString before the unload below.
        const QString s = QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")());
        libreria.unload();
        plat::setProgramFolder(QString());
        return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<plat::ScriptedMessages> fondo_;
    // The window takes the address of a module pointer, so the cell needs a stable place that
    // outlives each window.
    std::unique_ptr<TDataModuleBase*> slot_;
    std::unique_ptr<TFastDDTForm> f;
};

TEST_F(FastDDT, TitoloDellaFinestra)
{
    // The warehouse in the title is the one SetUp stored as the user's current one, with its
    // description. Page 0 is the order page, where a new window starts.
    TFastDDTForm& w = finestra();
    EXPECT_EQ(w.caption(), QStringLiteral("Fast DDT - Utente: mario - Ditta: ") + (*contesto(utente))->Ditta +
                               QStringLiteral(" - Magazzino: 2 (Deposito)"));
    EXPECT_EQ(w.Pagina, 0);
}

TEST_F(FastDDT, OrdineRifiutatoTornaAllaPrimaPagina)
{
    const qint64 nonImpegnato = ordineCliente(QStringLiteral("20"), QDate(2024, 3, 5));
    rigaOrdine(nonImpegnato, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 2, 10);
    // Two units ordered, one then marked as fulfilled and one as cancelled: 2 - 1 - 1 leaves
    // nothing to deliver, although the fulfilled quantity alone is below the ordered one.
    const qint64 evaso = ordineImpegnato({{"ART1", 2}}, QStringLiteral("21"));
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 1, QUANTITAANNULLATA = 1 WHERE RIFIDDOC = %1").arg(evaso));
    const qint64 disallineato = ordineImpegnato({{"ART1", 2}}, QStringLiteral("22"));
    // The row now says 3 while its movement still says 2, which is the misalignment the last case
    // expects to be refused.
    sql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 3 WHERE CODICEDOCUMENTO = %1").arg(disallineato));
    const std::pair<QString, const char*> casi[] = {
        {QStringLiteral("NESSUNO"), "Il barcode scansionato non appartiene ad un ordine"},
        {serdoc(nonImpegnato), "L'ordine non è impegnato"},
        {serdoc(evaso), "L'ordine non ha merce da evadere"},
        {serdoc(disallineato), "L'ordine ha un problema di allineamento con il suo impegno: impossibile riversarlo su DDT"},
    };
    // The four codes go through the same window, so each refusal must also leave it ready for the
    // next scan.
    TFastDDTForm& w = finestra();
    for (const auto& [codice, avviso] : casi) {
        plat::ScriptedMessages m;
        scansiona(w.Ordine_EditBarcode, codice);
        EXPECT_EQ(m.texts(), QStringList{QString::fromUtf8(avviso)});
        EXPECT_EQ(w.Pagina, 0);
        EXPECT_TRUE(w.IdOrdine.isEmpty());
    }
    // The refusals have to come before the note is created: not even an empty header may remain.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT")), QStringLiteral("0"));
}

TEST_F(FastDDT, LettoreNonScrive)
{
    const qint64 o = ordineImpegnato({{"ART1", 2}});
    // SetUp gives the warehouse to the usual user alone. Without this setting the restricted user
    // could be stopped for the warehouse instead of the missing right.
    inst.setUserParameter(utenteRistretto, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("2"));
    TFastDDTForm& w = finestra(utenteRistretto);
    plat::ScriptedMessages m;
    scansiona(w.Ordine_EditBarcode, serdoc(o));
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Utente non abilitato alla modifica")});
    EXPECT_EQ(w.Pagina, 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT")), QStringLiteral("0"));
}

TEST_F(FastDDT, PrimaScansioneScriveRiferimentoEArticolo)
{
    const qint64 o = ordineImpegnato({{"ART1", 2}, {"ART2", 1}});
    TFastDDTForm& w = suOrdine(o);
    // Copied because the window is replaced further down, while the note is followed to the end of
    // the test.
    const QString id = w.IdDDT;
    ASSERT_FALSE(id.isEmpty());
    // The whole header is compared as one text. SERDOC is the line followed by the id padded to
    // five digits, so id 7 gives DDT100007; SCARICATO 0 marks a note not yet moved.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || CODICECLIENTE || '|' || SERDOC || '|' || "
                                 "RAGSOCDEST || '|' || CASE WHEN DATADOCUMENTO = CURRENT_DATE THEN 'OGGI' END || '|' || SCARICATO FROM DDT "
                                 "WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("DDT1|DDTV|1000|DDT1%1|Rossi Spa - Magazzino|OGGI|0").arg(id.toLongLong(), 5, 10, QLatin1Char('0')));
    EXPECT_EQ(w.Articolo_LabelArticoloProposto->text(), QStringLiteral("ART1"));

    plat::ScriptedMessages m;
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QStringLiteral(" | ")).toStdString();
    // The first scan writes two rows, the reference to the order without a code and then the
    // article. At one unit of price 10 the total becomes 10, as the reference row has no amount.
    EXPECT_EQ(righe(id), (QStringList{QStringLiteral("1||Rif.to a Ordine Numero 12 del 05/03/2024||"),
                                      QStringLiteral("2|ART1|Riga 1|1|")}));
    EXPECT_EQ(evase(o), QStringLiteral("1 0"));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS INTEGER) FROM DDT WHERE ID = %1").arg(id)),
              QStringLiteral("10"));
    // The second unit tops the row up; a third finds the row fulfilled.
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    // The order asks for two units of ART1, so this third scan must be refused, as must an unknown
    // code and ART3, which exists but is not in the order.
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    scansiona(w.Articolo_EditBarcode, QStringLiteral("NONCODIFICATO"));
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART3"));
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("L'articolo sparato è già stato totalmente evaso"),
                                      QStringLiteral("Il barcode sparato non corrisponde ad un articolo codificato"),
                                      QStringLiteral("L'articolo sparato non è richiesto dall'ordine")}));
    EXPECT_EQ(righe(id).value(1), QStringLiteral("2|ART1|Riga 1|2|"));
    // Five scans were made and two accepted: refusals do not enter the history.
    EXPECT_EQ(w.Griglia->Crono.size(), 2u);
    EXPECT_EQ(w.Articolo_LabelArticoloProposto->text(), QStringLiteral("ART1"));
    EXPECT_TRUE(w.Articolo_EditBarcode->text().isEmpty());

    // A second scan of the order the same day proposes that note.
    TFastDDTForm& w2 = finestra();
    plat::ScriptedMessages m2;
    m2.answer(plat::mrYes);
    scansiona(w2.Ordine_EditBarcode, serdoc(o));
    ASSERT_FALSE(m2.texts().isEmpty());
    EXPECT_EQ(m2.texts()[0], QStringLiteral("Trovato DDT n° \"%1\" collegato al cli. \"1000\": procedere con "
                                            "l'integrazione?")
                                 .arg(val(QStringLiteral("SELECT NDOCUMENTO FROM DDT WHERE ID = %1").arg(id))));
    EXPECT_EQ(w2.IdDDT, id);
    EXPECT_EQ(w2.Pagina, 1);
    scansiona(w2.Articolo_EditBarcode, QStringLiteral("ART2"));
    // ART2 lands on row 3, right after ART1, so returning to the same order adds no second
    // reference row. With it the order is complete, and the proposal gives way to the closing
    // text.
    EXPECT_EQ(righe(id).value(2), QStringLiteral("3|ART2|Riga 2|1|"));
    EXPECT_EQ(w2.Articolo_LabelArticoloProposto->text(), QStringLiteral("ORDINE EVASO"));
}

// The customer's letter of intent holds up to its last day: a note of
// that day keeps the exemption and its protocol, one of the day after not.
TEST_F(FastDDT, LaLetteraDIntentoValeFinoAlSuoUltimoGiorno)
{
    // The end dates are SQL expressions and are placed unquoted in the statement, so the server
    // works them out from its own current date, the one the stored notes are compared with
    // elsewhere in these tests.
    const struct {
        const char* fine;
        const char* atteso;   // GENERARENOTEESENZIONE|PROTOCOLLOESAGENZIAENTRATE
    } casi[] = {
        {"CURRENT_DATE", "1|PROT-1"},
        {"CURRENT_DATE + 1", "1|PROT-1"},
        {"CURRENT_DATE - 1", "0|-"},
    };
    // Incremented before use: the three cases work on orders 31, 32 and 33.
    int n = 30;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fine);
        sql(QStringLiteral("UPDATE CLIENTI SET PROTOCOLLOESAGENZIAENTRATE = 'PROT-1', DATAFINEESENZIONE = %1 "
                           "WHERE CODICE = '1000'")
                .arg(QLatin1String(c.fine)));
        const qint64 o = ordineImpegnato({{"ART1", 1}}, QString::number(++n));
        TFastDDTForm& w = suOrdine(o);
        ASSERT_FALSE(w.IdDDT.isEmpty());
        EXPECT_EQ(val(QStringLiteral("SELECT GENERARENOTEESENZIONE || '|' || COALESCE(PROTOCOLLOESAGENZIAENTRATE, '-') "
                                     "FROM DDT WHERE ID = %1")
                          .arg(w.IdDDT)),
                  QLatin1String(c.atteso));
        // The next order gets a note of its own.
        sql(QStringLiteral("UPDATE DDT SET DATADOCUMENTO = CURRENT_DATE - 10 WHERE ID = %1").arg(w.IdDDT));
    }
}

TEST_F(FastDDT, DelGiornoSiProponeLaNotaPiuRecente)
{
    const qint64 o = ordineImpegnato({{"ART1", 2}});
    // Today is taken from the server, so the notes inserted below carry the date the program finds
    // with CURRENT_DATE, even if the test's own clock differs.
    const QString oggi = val(QStringLiteral("SELECT CAST(CURRENT_DATE AS VARCHAR(10)) FROM RDB$DATABASE"));
    // The numbers grow with the ids, so 0502 is the more recent of the two open notes.
    for (const char* n : {"0501", "0502"})
        sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, TIPODOCUMENTO, SCARICATO) "
                           "VALUES (GEN_ID(IDDDTCOUNTER, 1), 'DDT1', '%1', '%2', '1000', 'DDTV', 0)")
                .arg(oggi, QLatin1String(n)));
    // A moved one of the same day does not count.
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, TIPODOCUMENTO, SCARICATO) "
                       "VALUES (GEN_ID(IDDDTCOUNTER, 1), 'DDT1', '%1', '0503', '1000', 'DDTV', 1)")
            .arg(oggi));
    TFastDDTForm& w = finestra();
    plat::ScriptedMessages m;
    // The first No declines the note proposed, the second the creation of a new one. The window
    // must then stay on the order page and the archive keep the three notes inserted above.
    m.answer(plat::mrNo);
    m.answer(plat::mrNo);
    scansiona(w.Ordine_EditBarcode, serdoc(o));
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Trovato DDT n° \"0502\" collegato al cli. \"1000\": procedere con "
                                                     "l'integrazione?"),
                                      QStringLiteral("Creare un nuovo DDT?")}));
    EXPECT_EQ(w.Pagina, 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT")), QStringLiteral("3"));
}

TEST_F(FastDDT, DescrizioneAggiuntivaSottoLaRiga)
{
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    // Leaves out the reference row, so the article takes row 1 and the expected lists stay short.
    // Several tests below use the same setting.
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    // 120 characters become three rows of 50, 50 and 20 under the article. They have no code and
    // no quantity and are recognised by the "<DESC. AGG.>" mark in their notes.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = '<DESCRAGG>%1</DESCRAGG>' WHERE CODICE = 'ART1'")
            .arg(QString(120, QLatin1Char('d'))));
    TFastDDTForm& w = suOrdine(ordineImpegnato({{"ART1", 2}}));
    ASSERT_TRUE(w.AggiungiQuantita(QStringLiteral("ART1"), 1));
    const QString d50(50, QLatin1Char('d'));
    EXPECT_EQ(righe(w.IdDDT), (QStringList{QStringLiteral("1|ART1|Riga 1|1|"), QStringLiteral("2||%1||<DESC. AGG.>").arg(d50),
                                           QStringLiteral("3||%1||<DESC. AGG.>").arg(d50),
                                           QStringLiteral("4||%1||<DESC. AGG.>").arg(QString(20, QLatin1Char('d')))}));
}

TEST_F(FastDDT, TogliereSvuotaLeRighePiuPiccoleERinumera)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    // ART1 stands in two rows of different size, 4 in row 2 and 2 in row 3, so that the order in
    // which movements are filled and emptied becomes visible.
    const qint64 o = ordineImpegnato({{"ART2", 1}, {"ART1", 4}, {"ART1", 2}});
    TFastDDTForm& w = suOrdine(o);
    plat::ScriptedMessages m;
    ASSERT_TRUE(w.AggiungiQuantita(QStringLiteral("ART2"), 1));
    ASSERT_TRUE(w.AggiungiQuantita(QStringLiteral("ART1"), 6));
    // The smaller movement first.
    EXPECT_EQ(righe(w.IdDDT), (QStringList{QStringLiteral("1|ART2|Riga 1|1|"), QStringLiteral("2|ART1|Riga 3|2|"),
                                           QStringLiteral("3|ART1|Riga 2|4|")}));
    // Five of the six units go back. The note's row of 2 is emptied first and deleted, then 3 of
    // the 4 are taken from the other, which keeps 1 and moves up to number 2.
    ASSERT_TRUE(w.TogliQuantita(QStringLiteral("ART1"), 5));
    EXPECT_EQ(righe(w.IdDDT), (QStringList{QStringLiteral("1|ART2|Riga 1|1|"), QStringLiteral("2|ART1|Riga 2|1|")}));
    EXPECT_EQ(evase(o), QStringLiteral("1 1 0"));
    // Taking off more than the note holds empties it; the first row goes too.
    ASSERT_TRUE(w.TogliQuantita(QStringLiteral("ART2"), 3));
    EXPECT_EQ(righe(w.IdDDT), (QStringList{QStringLiteral("1|ART1|Riga 2|1|")}));
    EXPECT_TRUE(m.texts().isEmpty());
    // The last unit of the order leaves the note empty. The notice about it appears at this step
    // and not at the earlier ones, as the check just above shows.
    ASSERT_TRUE(w.TogliQuantita(QStringLiteral("ART1"), 1));
    EXPECT_TRUE(righe(w.IdDDT).isEmpty());
    EXPECT_EQ(evase(o), QStringLiteral("0 0 0"));
    EXPECT_EQ(m.find(QStringLiteral("Nota: gli articoli dell'ordine sono stati completamente rimossi dal DDT.")), 0);
}

TEST_F(FastDDT, AnnullatoNonSiEvade)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    // Five ordered and two cancelled leave three to deliver: a request for 5 is cut to 3 without
    // an error, and the grid shows 3 as the quantity ordered.
    const qint64 o = ordineImpegnato({{"ART1", 5}});
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAANNULLATA = 2 WHERE RIFIDDOC = %1").arg(o));
    TFastDDTForm& w = suOrdine(o);
    ASSERT_TRUE(w.AggiungiQuantita(QStringLiteral("ART1"), 5));
    EXPECT_EQ(righe(w.IdDDT), QStringList{QStringLiteral("1|ART1|Riga 1|3|")});
    EXPECT_EQ(evase(o), QStringLiteral("3"));
    EXPECT_EQ(w.Griglia->Art.at(0).QtaOrdine, 3);
}

TEST_F(FastDDT, ProgressiviComeUnRicalcoloCompleto)
{
    // ART1 in two rows, the second of size 42: each size keeps its own row.
    articolo(QStringLiteral("ART1"), QStringLiteral("42"));
    const qint64 o = ordineImpegnato({{"ART1", 1}, {"ART2", 3}, {"ART1", 3}}, QStringLiteral("12"), [&](qint64 id) {
        sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = '42' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    });
    const QString prima = progressivi();
    TFastDDTForm& w = suOrdine(o);
    plat::ScriptedMessages m;
    // The first ART1 fills the movement of one unit without size, written on row 2 after the
    // reference. ART2 takes row 3. The second ART1 opens row 4 for size 42, and the third tops it
    // up to 2.
    for (const char* c : {"ART1", "ART2", "ART1", "ART1"}) scansiona(w.Articolo_EditBarcode, QString::fromLatin1(c));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(ESTENSIONECODICE, '-'), ' ') FROM RIGHEDDT "
                                 "WHERE CODICEDOCUMENTO = %1 AND CODICEARTICOLO = 'ART1'")
                      .arg(w.IdDDT)),
              QStringLiteral("2:- 4:42"))
        << m.texts().join(QStringLiteral(" | ")).toStdString();
    // Takes the unit without size and one of size 42, so the comparison also covers decreases, one
    // that deletes a row and one that shrinks it.
    ASSERT_TRUE(w.TogliQuantita(QStringLiteral("ART1"), 2));
    const QString dopo = progressivi();
    // Guards the comparison at the end: had the scans moved no progressive at all, the two
    // readings there could agree without proving anything.
    EXPECT_NE(dopo, prima);
    // What the engine computes from scratch for every article.
    {
        TTabXForm* ctx = *contesto(utente);
        auto r = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, ctx);
        // Sets warehouse 2 and today as the date whose opening is used, so the recalculation works
        // on the same progressives that progressivi() reads.
        r->ImpostaAperturaAllaData(2, QDateTime(QDate::currentDate(), QTime(0, 0)));
        // Codes and sizes are matched by position: ART1 without size, ART1 in size 42 and ART2
        // without size.
        r->CalcolaEMemorizzaArticoli({QStringLiteral("ART1"), QStringLiteral("ART1"), QStringLiteral("ART2")},
                                     {QString(), QStringLiteral("42"), QString()});
        r->Transazione()->commit();
    }
    EXPECT_EQ(progressivi(), dopo) << progressivi().toStdString() << " / " << dopo.toStdString();
}

// What the article page shows after a scan is what the list read again
// whole shows: the cells and their colours and the proposal as a fresh
// reading of the order, the current and selected rows, the columns' widths,
// the rows' heights and the scroll as a reload of the same window leaves
// them, whatever the user did before (a column narrowed, a row chosen or
// made taller, the list scrolled). A scan that leaves the same rows shown
// changes them in place; one that hides a row reloads the list. The note's
// rows, movements, total and progressives follow every scan.
TEST_F(FastDDT, DopoOgniScansioneLaGrigliaComeUnaRilettura)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    for (const char* c : {"FD3", "FD4", "FD5", "FD6"}) articolo(QString::fromLatin1(c), QString());
    const qint64 o = ordineImpegnato({{"ART1", 5}, {"ART2", 2}, {"FD3", 1}, {"FD4", 3}, {"FD5", 2}, {"FD6", 4}});
    TFastDDTForm& w = suOrdine(o);
    // The window has to be visible, since a hidden one does not lay out its grid and would give no
    // meaningful scroll range or row heights.
    w.show();
    // A grid of three rows: the list scrolls.
    w.Articolo_Grid->setFixedHeight(3 * w.Articolo_Grid->verticalHeader()->defaultSectionSize() + 4);
    QApplication::processEvents();
    // What the user reads: the text of the cells, " giallo" for a row whose first cell has a
    // background, then the summary line and the proposed article. Joined into one text, it can be
    // compared between two windows.
    const auto celle = [](TFastDDTForm& x) {
        QStringList s;
        const QAbstractItemModel* m = x.Articolo_Grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) c << m->index(r, k).data().toString();
            s << c.join(QLatin1Char('|')) + (m->index(r, 0).data(Qt::BackgroundRole).isValid() ? QStringLiteral(" giallo") : QString());
        }
        s << x.Articolo_StaticGrid->text() + QStringLiteral(" / ") + x.Articolo_LabelArticoloProposto->text();
        return s.join(QLatin1Char('\n')).toStdString();
    };
    // The state of the view, apart from its content. Pending events are processed first, so that
    // delayed layout and scrolling are already applied when the sizes are read.
    const auto vista = [](TFastDDTForm& x) {
        QApplication::processEvents();
        QStringList altezze, larghezze, selezionate;
        for (int r = 0; r < x.Griglia->rowCount(); ++r) altezze << QString::number(x.Articolo_Grid->rowHeight(r));
        for (int c = 0; c < x.Griglia->columnCount(); ++c) larghezze << QString::number(x.Articolo_Grid->columnWidth(c));
        for (const QModelIndex& i : x.Articolo_Grid->selectionModel()->selectedIndexes())
            selezionate << QStringLiteral("%1.%2").arg(i.row()).arg(i.column());
        return QStringLiteral("corrente %1, selezionate %2, larghezze %3, altezze %4, scorrimento %5, intestazione %6")
            .arg(x.RigaCorrente())
            .arg(selezionate.join(QLatin1Char(',')), larghezze.join(QLatin1Char(',')), altezze.join(QLatin1Char(',')))
            .arg(x.Articolo_Grid->verticalScrollBar()->value())
            .arg(x.Articolo_Grid->verticalHeader()->width())
            .toStdString();
    };
    // Opens a second window on the same order and note and returns its cells in the requested
    // view. Its layout is left out, because it knows nothing of the widths, heights and scrolling
    // changed by hand in the first window.
    const auto riletta = [&](int v) {
        TFastDDTForm r(slot_.get());
        r.show();
        plat::ScriptedMessages m;
        m.answerWhen(QStringLiteral("Trovato DDT"), plat::mrYes);
        scansiona(r.Ordine_EditBarcode, serdoc(o));
        EXPECT_EQ(r.IdDDT, w.IdDDT);
        r.ImpostaVistaGriglia(v);
        return celle(r);
    };
    // The steps build on each other: "evase" gives the fulfilled quantities of the six rows after
    // all the scans so far, and a view chosen in one step stays until another changes it.
    const struct {
        const char* articolo;
        int vista;
        std::function<void()> prima;  // what the user did before the scan
        const char* evase;
    } casi[] = {
        // The list scrolled away from its current row.
        {"ART2", 3, [&] {
             w.Articolo_Grid->verticalScrollBar()->setValue(w.Articolo_Grid->verticalScrollBar()->maximum());
         }, "0 1 0 0 0 0"},
        // A column narrowed by hand, another row chosen, the list scrolled.
        {"ART1", 3, [&] {
             w.Articolo_Grid->setColumnWidth(0, 7);
             w.VaiARiga(4);
             w.Articolo_Grid->verticalScrollBar()->setValue(w.Articolo_Grid->verticalScrollBar()->maximum());
         }, "1 1 0 0 0 0"},
        // FD3 fulfilled: its row leaves the list of the articles not scanned.
        {"FD3", 3, {}, "1 1 1 0 0 0"},
        // A row made taller by hand.
        {"FD4", 3, [&] { w.Articolo_Grid->verticalHeader()->resizeSection(1, 40); }, "1 1 1 1 0 0"},
        {"FD4", 1, [&] { w.ImpostaVistaGriglia(1); }, "1 1 1 2 0 0"},
        {"FD5", 2, [&] { w.ImpostaVistaGriglia(2); }, "1 1 1 2 1 0"},
        {"FD6", 0, [&] { w.ImpostaVistaGriglia(0); }, "1 1 1 2 1 1"},
    };
    plat::ScriptedMessages m;
    const QString prima = progressivi();
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.articolo) + " in view " + std::to_string(c.vista));
        if (c.prima) c.prima();
        scansiona(w.Articolo_EditBarcode, QString::fromLatin1(c.articolo));
        EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(evase(o), QString::fromLatin1(c.evase));
        // View 0 is the history of this window's own scans. A new window has none, so it cannot
        // serve as a comparison; the history is checked after the loop.
        if (c.vista == 0) continue;
        EXPECT_EQ(celle(w), riletta(c.vista));
        // Taken before the reload below, which would otherwise hide what the scan itself did to
        // the layout.
        const std::string dopo = vista(w);
        // The list read again into the same window.
        w.CaricaArticoliOrdine();
        // Puts the reloaded list on its first row. For the two texts to agree, the scan must have
        // done the same, even after the user had moved to row 4.
        w.VaiARiga(0);
        EXPECT_EQ(dopo, vista(w));
    }
    // The history: one row per scan, the last at the bottom.
    EXPECT_EQ(w.Griglia->rowCount(), 7);
    EXPECT_EQ(w.Griglia->Articolo(6), QStringLiteral("FD6"));
    EXPECT_EQ(righe(w.IdDDT), (QStringList{QStringLiteral("1|ART2|Riga 2|1|"), QStringLiteral("2|ART1|Riga 1|1|"),
                                           QStringLiteral("3|FD3|Riga 3|1|"), QStringLiteral("4|FD4|Riga 4|2|"),
                                           QStringLiteral("5|FD5|Riga 5|1|"), QStringLiteral("6|FD6|Riga 6|1|")}));
    // Seven scans of one unit each at price 10.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS INTEGER) FROM DDT WHERE ID = %1").arg(w.IdDDT)),
              QStringLiteral("70"));
    // The progressives as the engine computes them from scratch.
    const QString dopo = progressivi();
    EXPECT_NE(dopo, prima);
    {
        TTabXForm* ctx = *contesto(utente);
        auto r = TRicalcoloProgMag::CreateConTransazionePropria(nullptr, ctx);
        r->ImpostaAperturaAllaData(2, QDateTime(QDate::currentDate(), QTime(0, 0)));
        const QStringList codici{QStringLiteral("ART1"), QStringLiteral("ART2"), QStringLiteral("FD3"),
                                 QStringLiteral("FD4"), QStringLiteral("FD5"), QStringLiteral("FD6")};
        // The articles of this order have no size, so an empty one is passed for each code; the
        // two lists must be equally long.
        r->CalcolaEMemorizzaArticoli(codici, QStringList(codici.size(), QString()));
        r->Transazione()->commit();
    }
    EXPECT_EQ(progressivi(), dopo);
}

// A scan reads the note's rows of its article through the note and the
// article, not every row of the note; the total alone adds up the whole
// note, through the row key, as the note's other readers do, and stores
// the rounded sum of the rows' amounts of four decimals after every scan
// (never the stored total moved by each row's change).
TEST_F(FastDDT, LaScansioneLeggeLeRigheDellArticoloPerChiave)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    const qint64 o = ordineImpegnato({{"ART1", 5}, {"ART2", 2}}, QStringLiteral("12"), [&](qint64 id) {
        // With four decimals the rounding shows. The exact sum goes through 0.3333, 0.6666, 0.9999
        // and 1.3332, stored as 0.33, 0.67, 1.00 and 1.33; adding a rounded 0.33 four times would
        // end at 1.32.
        sql(QStringLiteral("UPDATE RIGHEORDC SET PREZZOUNITARIO = 0.3333 WHERE CODICEDOCUMENTO = %1").arg(id));
    });
    TFastDDTForm& w = suOrdine(o);
    plat::ScriptedMessages m;
    // Reads the stored total beside the sum computed from the rows, in a single statement, so both
    // figures come from the same state of the archive.
    const auto totali = [&] {
        return val(QStringLiteral("SELECT D.TOTALEIMPONIBILE || ' ' || (SELECT CAST(SUM(R.IMPORTO) AS DECIMAL(15,2)) "
                                  "FROM RIGHEDDT R WHERE R.CODICEDOCUMENTO = D.ID) FROM DDT D WHERE D.ID = %1")
                       .arg(w.IdDDT));
    };
    for (const char* c : {"ART1", "ART1", "ART1", "ART2"}) {
        scansiona(w.Articolo_EditBarcode, QString::fromLatin1(c));
        const QStringList t = totali().split(QLatin1Char(' '));
        EXPECT_EQ(t.value(0).toStdString(), t.value(1).toStdString()) << c;
    }
    EXPECT_EQ(totali(), QStringLiteral("1.33 1.33"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QStringLiteral(" | ")).toStdString();
    TTabXForm* ctx = *contesto(utente);
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    // Prepares the statement and returns the access plan chosen by the server; nothing is
    // executed.
    const auto piano = [&](const QString& sql) {
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(sql);
        return st.plan();
    };
    const QString aperte = piano(fastddt::IstruzioneRigheAperte());
    // The "R" is the alias of the rows' table in the statement. The test depends on it as well as
    // on the index name, so changing either one means changing this text.
    EXPECT_TRUE(aperte.contains(QStringLiteral("R INDEX (RIGHEDDT_ARTICOLODOCUMENTO)"))) << aperte.toStdString();
    const QString totale = piano(fastddt::IstruzioneTotaleNota());
    EXPECT_TRUE(totale.contains(QStringLiteral("RIGHEDDT INDEX (RIGHEDDT_CHIAVERIGA)"))) << totale.toStdString();
    tr.rollback();
}

// The stored total is the rounded sum of the rows' amounts (NULL for a note
// without amounts) after every change, whoever makes it: two users scanning
// the same note in turn, take-offs that shrink and delete rows, and a writer
// that changes a row's amount with the note's header. Amounts of 0,3333 and
// 0,1667 a unit, so that a sum moved from a stale one, or moved by a rounded
// figure, is off by a cent at some step.
TEST_F(FastDDT, IlTotaleSegueLeRigheConDueUtentiEAlleCorrezioni)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    const qint64 o = ordineImpegnato({{"ART1", 9}, {"ART2", 9}}, QStringLiteral("12"), [&](qint64 id) {
        // Different prices for the two rows make the total depend on which article moved, not just
        // on how many units.
        sql(QStringLiteral("UPDATE RIGHEORDC SET PREZZOUNITARIO = IIF(NRIGA = 1, 0.3333, 0.1667) "
                           "WHERE CODICEDOCUMENTO = %1").arg(id));
    });
    TFastDDTForm& w = suOrdine(o);
    // The second user's window, on the same note.
    inst.setUserParameter(secondoUtente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("2"));
    // The second user needs a data module of his own, with his own connection. Neither is held by
    // the fixture, so the window and then the module are released by hand at the end of the test.
    auto slot2 = std::make_unique<TDataModuleBase*>(new TDataModuleWarf(contesto(secondoUtente)));
    auto w2 = std::make_unique<TFastDDTForm>(slot2.get());
    {
        plat::ScriptedMessages m;
        m.answerWhen(QStringLiteral("Trovato DDT"), plat::mrYes);
        scansiona(w2->Ordine_EditBarcode, serdoc(o));
        ASSERT_EQ(w2->Pagina, 1) << m.texts().join(QStringLiteral(" | ")).toStdString();
    }
    // Without this the two users could be working on different notes, and the checks would say
    // nothing about shared totals.
    ASSERT_EQ(w2->IdDDT, w.IdDDT);
    const auto totali = [&] {
        // The appended empty text turns the figures into strings, so that COALESCE can put the
        // word NULL in place of a missing one. A total of nothing is thereby told apart from 0.00.
        return val(QStringLiteral("SELECT COALESCE(D.TOTALEIMPONIBILE || '', 'NULL') || ' ' || COALESCE((SELECT "
                                  "CAST(SUM(R.IMPORTO) AS DECIMAL(15,2)) FROM RIGHEDDT R WHERE R.CODICEDOCUMENTO = D.ID) "
                                  "|| '', 'NULL') FROM DDT D WHERE D.ID = %1")
                       .arg(w.IdDDT));
    };
    const auto uguali = [&](const char* passo) {
        const QStringList t = totali().split(QLatin1Char(' '));
        EXPECT_EQ(t.value(0).toStdString(), t.value(1).toStdString()) << passo;
    };
    plat::ScriptedMessages m;
    // Six units of each article, with the users alternating so that each finds rows changed by the
    // other. 6 x 0.3333 + 6 x 0.1667 is 1.9998 + 1.0002, the 3.00 expected after the loop.
    const struct {
        int chi;
        const char* articolo;
    } scansioni[] = {{1, "ART1"}, {1, "ART1"}, {2, "ART1"}, {2, "ART2"}, {1, "ART1"}, {1, "ART2"},
                     {1, "ART2"}, {2, "ART1"}, {1, "ART1"}, {2, "ART2"}, {2, "ART2"}, {1, "ART2"}};
    for (const auto& c : scansioni) {
        scansiona((c.chi == 1 ? w : *w2).Articolo_EditBarcode, QString::fromLatin1(c.articolo));
        uguali(c.articolo);
    }
    EXPECT_EQ(totali().toStdString(), "3.00 3.00");
    // Take-offs: a row shrunk, then deleted, by either user.
    ASSERT_TRUE(w.TogliQuantita(QStringLiteral("ART1"), 2));
    uguali("togli ART1 2");
    ASSERT_TRUE(w2->TogliQuantita(QStringLiteral("ART2"), 1));
    uguali("togli ART2 1");
    // Another writer: a row's amount and the header in one transaction.
    sql(QStringLiteral("EXECUTE BLOCK AS BEGIN UPDATE RIGHEDDT SET IMPORTO = IMPORTO + 0.0049 WHERE CODICEDOCUMENTO = %1 "
                       "AND NRIGA = 1; UPDATE DDT SET NOTE = 'X' WHERE ID = %1; END")
            .arg(w.IdDDT));
    // Row 1 holds four units of ART1, 1.3332, now raised to 1.3381 by the other writer. With six
    // units of ART2, 1.0002, the sum is 2.3383 and rounds to 2.34; a total that missed the change
    // would be 2.33.
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART2"));
    uguali("dopo un'altra scrittura");
    // More than the six units present: the excess is ignored and ART2 leaves the note.
    ASSERT_TRUE(w.TogliQuantita(QStringLiteral("ART2"), 9));
    uguali("togli ART2 tutto");
    // The note left without rows of the order: a total of nothing.
    ASSERT_TRUE(w2->TogliQuantita(QStringLiteral("ART1"), 9));
    EXPECT_TRUE(righe(w.IdDDT).isEmpty());
    // With the last row gone the sum is NULL, and the stored total must become NULL too instead of
    // keeping its last figure or turning to zero.
    EXPECT_EQ(totali().toStdString(), "NULL NULL");
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(QStringLiteral("Nota: gli articoli dell'ordine sono stati completamente rimossi")));
    // The emptied note is still usable by both windows: one unit of each article gives 0.3333 +
    // 0.1667, exactly 0.50, and no further notice appears.
    scansiona(w2->Articolo_EditBarcode, QStringLiteral("ART1"));
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART2"));
    EXPECT_EQ(totali().toStdString(), "0.50 0.50");
    EXPECT_EQ(m.texts().size(), 1) << m.texts().join(QStringLiteral(" | ")).toStdString();
    w2.reset();
    delete *slot2;
}

// The article's sums of a scan are the order's own: other orders of the
// article, fulfilled or not, change neither the checks nor the grid, and
// the read goes by the order's movements of the article, not through the
// article's movements of every order (with the figures of an archive that
// holds many of them).
TEST_F(FastDDT, LeSommeDellArticoloSonoDellOrdineEPerChiave)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    const qint64 altro = ordineImpegnato({{"ART1", 1}}, QStringLiteral("13"));
    // Another order of the same article, already delivered in full. If its quantities entered the
    // sums, the scans of the order under test would be judged on the wrong remainder.
    sql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = QUANTITAORDINATA WHERE RIFIDDOC = %1").arg(altro));
    const qint64 o = ordineImpegnato({{"ART1", 2}, {"ART2", 1}});
    // Adds 400 movements of ART1 under document ids from the order's own plus 100 upwards, each
    // with 7 ordered and 7 fulfilled. The article thus becomes frequent in the archive while the
    // order still has a single movement of it.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 400) DO BEGIN INSERT INTO MOVORD (ID, "
                       "CODICEARTICOLO, CAUSALE, MAGAZZINO, DATA, QUANTITAORDINATA, QUANTITAEVASA, RIFLINEADOC, RIFIDDOC) "
                       "SELECT GEN_ID(IDMOVORDCOUNTER, 1), CODICEARTICOLO, CAUSALE, MAGAZZINO, DATA, 7, 7, RIFLINEADOC, "
                       "%1 + 100 + :I FROM MOVORD WHERE RIFIDDOC = %1 AND CODICEARTICOLO = 'ART1'; I = I + 1; END END")
            .arg(o));
    // The server chooses a plan from stored index statistics, which the inserts do not update.
    // They are recomputed so that the plan read below reflects the 400 new movements.
    for (const char* i : {"MOVORD_ARTCAUMAG", "MOVORD_ARTICOLO", "MOVORD_RIFDOC", "MOVORD_ORDINEARTICOLO"})
        sql(QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(i)));
    TFastDDTForm& w = suOrdine(o);
    plat::ScriptedMessages m;
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QStringLiteral(" | ")).toStdString();
    // The third unit is refused because this order asked for two, whatever the other movements of
    // ART1 hold.
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("L'articolo sparato è già stato totalmente evaso")});
    EXPECT_EQ(evase(o), QStringLiteral("2 0"));
    const auto& art = w.Griglia->Art;
    ASSERT_FALSE(art.empty());
    EXPECT_EQ(art.front().Articolo, QStringLiteral("ART1"));
    EXPECT_EQ(art.front().QtaOrdine, 2);
    EXPECT_EQ(art.front().QtaSparata, 2);
    TTabXForm* ctx = *contesto(utente);
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(fastddt::IstruzioneSommeArticolo());
    const QString piano = st.plan();
    // Both halves are needed: the plan must use the index on order and article, and must not bring
    // in the article's movements of the other orders beside it.
    EXPECT_TRUE(piano.contains(QStringLiteral("MOVORD INDEX (MOVORD_ORDINEARTICOLO)"))) << piano.toStdString();
    EXPECT_FALSE(piano.contains(QStringLiteral("MOVORD_ARTCAUMAG"))) << piano.toStdString();
    tr.rollback();
}

TEST_F(FastDDT, PassoFallitoNonLasciaNulla)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    const qint64 o = ordineImpegnato({{"ART1", 3}});
    TFastDDTForm& w = suOrdine(o);
    // One unit is stored beforehand, so that the test can tell a failed scan that changes nothing
    // from one that also undoes earlier work.
    ASSERT_TRUE(w.AggiungiQuantita(QStringLiteral("ART1"), 1));
    // Another user holds the order's movement: the scan fails at once.
    TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction t(&altro->IBDatabase1);
    t.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    t.start();
    plat::Statement s(&altro->IBDatabase1, &t);
    // Sets the column to its own value: the figure does not change, but the record stays locked
    // until this transaction ends.
    s.setSql(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = QUANTITAEVASA WHERE RIFIDDOC = %1").arg(o));
    s.execute();
    plat::ScriptedMessages m;
    scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    // Releases the movement before the checks; the message of the failed scan is already recorded
    // in m.
    t.rollback();
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(QStringLiteral("Fallito aggiornamento mov. ord. ID "))) << m.texts()[0].toStdString();
    EXPECT_EQ(righe(w.IdDDT), QStringList{QStringLiteral("1|ART1|Riga 1|1|")});
    EXPECT_EQ(evase(o), QStringLiteral("1"));
    // The history is empty because the first unit was added by AggiungiQuantita and not by a scan,
    // and the failed scan left no entry.
    EXPECT_TRUE(w.Griglia->Crono.empty());
    EXPECT_TRUE(w.Articolo_EditBarcode->text().isEmpty());
}

TEST_F(FastDDT, ChiusuraConPremovimento)
{
    const qint64 o = ordineImpegnato({{"ART1", 2}});
    // From the order page nothing is called; from the article page of a
    // note whose type pre-moves, the note is handed to the library.
    EXPECT_TRUE(chiamatePreMovimento([&] { finestra().close(); }).isEmpty());
    EXPECT_TRUE(chiamatePreMovimento([&] { suOrdine(o).close(); }).isEmpty());
    // A document type with a CAUPREMAG is one that pre-moves. The same closure made no call a
    // moment ago, so this value alone makes the difference.
    sql(QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = 'VEN' WHERE TIPODOCUMENTO = 'DDTV'"));
    QString id;
    // The id is taken inside the action, while the window is still there. The note is the one
    // created by the previous step, found again and accepted by suOrdine().
    const QStringList c = chiamatePreMovimento([&] {
        TFastDDTForm& w = suOrdine(o);
        id = w.IdDDT;
        w.close();
    });
    EXPECT_EQ(c, QStringList{QStringLiteral("PreMovElabDoc|%1|DDT|%2").arg(utente).arg(id)});
    // Without the library the window still closes, after the notice.
    plat::ScriptedMessages m;
    // chiamatePreMovimento() has emptied the program folder setting, so the library cannot be
    // found this time although its copy was made before.
    TFastDDTForm& w = suOrdine(o);
    w.close();
    EXPECT_TRUE(m.contains(QStringLiteral("PreScarico non consentito: file VelmoElab.dll non trovato")));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FastDDT, DialogoQuantita)
{
    TFastDDTForm& w = finestra();
    TFastDDTQtaForm d(&w, w.DM());
    // The dialog starts at 0, and the minus button does not take it below.
    d.ButtonMenoClick();
    EXPECT_EQ(d.EditQuantita->text(), QStringLiteral("0"));
    d.ButtonPiuClick();
    EXPECT_EQ(d.LeggiQuantita(), 1);
    plat::ScriptedMessages m;
    // Each refused text leaves the dialog open, which is why the same one can be used three times
    // and still has no result at the end. As in the rule's own test, -1 gets the message for
    // unreadable text.
    for (const char* t : {"abc", "-1", "-5"}) {
        d.EditQuantita->setText(QString::fromLatin1(t));
        d.ButtonOkClick();
    }
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Specificare una quantità valida"),
                                      QStringLiteral("Specificare una quantità valida"),
                                      QStringLiteral("Specificare una quantità positiva")}));
    EXPECT_EQ(d.modalResult(), plat::mrNone);
}

TEST_F(FastDDT, CorrezioniDaGriglia)
{
    impostazione(QStringLiteral("EscludiRifOrdInDDTFT"), QStringLiteral("1"));
    const qint64 o = ordineImpegnato({{"ART1", 5}, {"ART2", 2}});
    TFastDDTForm& w = suOrdine(o);
    plat::ScriptedMessages m;
    // Four of the five units, so that the correction has room for one more, and both an unchanged
    // and an excessive quantity can be tried.
    for (int i = 0; i < 4; ++i) scansiona(w.Articolo_EditBarcode, QStringLiteral("ART1"));
    w.ImpostaVistaGriglia(1);
    // Each "Q.tà" answered by the quantity typed, then "Ok".
    QStringList quantita;
    // Answers the quantity dialog when it opens, after checking that it proposes the 4 units
    // already in the note. Each opening consumes one text from the list.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* d = dynamic_cast<TFastDDTQtaForm*>(&form);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->LeggiQuantita(), 4);
        d->EditQuantita->setText(quantita.takeFirst());
        d->ButtonOkClick();
    });
    // Two answers for three presses. The third press, on ART2, must be refused before the dialog
    // opens, since there is no text left for it.
    quantita = {QStringLiteral("4"), QStringLiteral("6")};
    w.VaiARiga(0);
    w.Articolo_ButtonQtaClick();
    w.Articolo_ButtonQtaClick();
    w.VaiARiga(1);
    w.Articolo_ButtonQtaClick();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Nel DDT è già stata riportata quantità 4 per l'articolo \"ART1\""),
                                      QStringLiteral("La quantità massima evadibile per l'articolo \"ART1\" è 5"),
                                      QStringLiteral("Articolo \"ART2\" non ancora sparato")}));
    // Neither correction was accepted, so the fulfilled quantities are those of the four scans.
    EXPECT_EQ(evase(o), QStringLiteral("4 0"));
    m.clear();
    m.answer(plat::mrYes);
    w.VaiARiga(0);
    w.Articolo_ButtonEliminaClick();
    EXPECT_EQ(m.texts().value(0), QStringLiteral("Rimuovere l'articolo \"ART1\" dal DDT? (ripristino q.tà da evadere)\r"
                                                 "Nota: eventuali annotazioni accessorie nel testo dovranno essere gestite "
                                                 "manualmente"));
    // Removing the article returns the four units to the order and deletes its row, the only one
    // of the note because the reference row is switched off.
    EXPECT_EQ(evase(o), QStringLiteral("0 0"));
    EXPECT_TRUE(righe(w.IdDDT).isEmpty());
}

TEST_F(FastDDT, DialogoTerminale)
{
    // The recorder is dropped so that the confirmation at the end opens the real dialog, answered
    // by the driver, instead of being taken as a message.
    fondo_.reset();
    TFastDDTForm& w = finestra();
    TTermDialogForm domanda(&w, w.DM(), QStringLiteral("Procedere?"), TTermDialogForm::Domanda);
    // The dialog has not been shown, so isVisible() would be false for every button; isHidden()
    // tells which ones were hidden on purpose.
    EXPECT_FALSE(domanda.ButtonSi->isHidden());
    EXPECT_FALSE(domanda.ButtonNo->isHidden());
    EXPECT_TRUE(domanda.ButtonChiudi->isHidden());
    // A button without focus cannot be pressed by the keys that a scanner sends.
    EXPECT_EQ(domanda.ButtonSi->focusPolicy(), Qt::NoFocus);
    TTermDialogForm errore(&w, w.DM(), QStringLiteral("Guasto"), TTermDialogForm::Errore);
    EXPECT_TRUE(errore.ButtonSi->isHidden());
    EXPECT_FALSE(errore.ButtonChiudi->isHidden());
    EXPECT_EQ(errore.LabelMessaggio->palette().color(QPalette::WindowText), QColor(Qt::red));
    // A scanner's Enter does not dismiss a refusal.
    errore.show();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the dialog, as if Enter had arrived with no button holding the focus. The
    // result must stay mrNone, which means that the refusal is still waiting for the user.
    QApplication::sendEvent(&errore, &invio);
    EXPECT_EQ(errore.modalResult(), plat::mrNone);
    EXPECT_EQ(errore.ButtonChiudi->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(errore.caption(), QStringLiteral("Comunicazione"));
    // Presses No in the dialog that ChiediConferma opens, so the check covers the way from the
    // button to the value returned to the caller.
    plat::ModalDriver driver([](plat::Form& form) { static_cast<TTermDialogForm&>(form).ButtonNo->click(); });
    EXPECT_EQ(w.ChiediConferma(QStringLiteral("Procedere?")), plat::mrNo);
}

} // namespace
