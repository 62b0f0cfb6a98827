// The purchase-row tools and the last list commands of the invoice window
// on a temporary archive: the price change carried back into the incoming
// note, the cost-deviation workbook, the charges, production and matching
// through recorders of the registry, the quick marker, the grid reset and
// the photo step of a view. The row serials are tried with the serial
// windows, in picking/seriali/tests/SerialiFattureTest.cpp.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/core/righe/Scostamenti.h"
#include "documents/invoices/dialogs/ModRigaFTCarForm.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "documents/invoices/tools/StrumentiFatture.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Form.h"
#include "production/data/SchemaProduzione.h"
#include "testing/documents/FinestraFattureProva.h"
#include "testing/documents/SchemaPickingProva.h"

// Googletest finds PrintTo by looking in the namespace of the argument's type, so the two printers
// sit inside Qt's own, which the macros open when Qt is built with one. With them a failed
// comparison shows readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '[' << s.join(QStringLiteral("; ")).toStdString() << ']'; }
QT_END_NAMESPACE

using namespace warf;

namespace {

// The base fixture supplies the archive, the windows and the recorded messages. This one adds the
// picking and production tables and stands in for the two windows that the production and matching
// commands open, so a test can read what was asked and choose the answer.
class StrumentiFatture : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
        // Both table groups are declared into one schema and applied in a single step. The
        // sequence is created separately, with plain SQL.
        inst.companyStep(QStringLiteral("StrumentiFatture"), [&] {
            Schema s;
            testing_support::DichiaraTabellePicking(s);
            DichiaraSchemaProduzione(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
        });
        // Each recorder writes an opening as "name|mode|code", keeps the values passed and answers
        // with `esito`. The name is captured by copy because the loop variable is gone by the time
        // a command calls the recorder.
        for (const QString& nome : {FinestreDocumenti::Produz(), FinestreFatture::MatchFatture()})
            RegistraApertura(nome, [this, nome](TRichiestaApertura& r) {
                aperture << nome + QLatin1Char('|') + r.Modo + QLatin1Char('|') + r.Codice;
                valori = r.Valori;
                r.Esito = esito;
            });
    }
    void TearDown() override
    {
        // The windows go first, while the recorders are still registered. The recorders hold
        // `this`, so they are replaced with empty ones before the fixture ends; otherwise the
        // registry would keep calls into a destroyed object.
        finestre.clear();
        for (const QString& nome : {FinestreDocumenti::Produz(), FinestreFatture::MatchFatture()})
            RegistraApertura(nome, {});
        FinestraFattureProva::TearDown();
    }
    // Declaring `sql` here hides the base class's function of that name, so both forms are spelled
    // out: this one lets a test pass a plain literal, the next forwards a QString unchanged.
    void sql(const char* s) { FinestraFattureProva::sql(QString::fromUtf8(s)); }
    void sql(const QString& s) { FinestraFattureProva::sql(s); }
    // A window of the mode standing on the invoice.
    TFattureForm& su(qint64 id, bool acquisto = false)
    {
        TFattureForm& f = finestra(acquisto);
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
    // Ties a purchase invoice row to the incoming note it came from. The price change relies on
    // this link: a row without it is refused as not coming from a note.
    void rif(qint64 id, int nriga, qint64 nota)
    {
        sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET RIFDDTCAR = %1 WHERE CODICEFATTURA = %2 AND NRIGA = %3")
                .arg(nota)
                .arg(id)
                .arg(nriga));
    }
    // The price change with the dialog answered by `compila` (none: Cancel).
    void cambioPrezzo(TFattureForm& f, const char* prezzo, const char* quantita, bool critica)
    {
        // The driver has to exist before the command is triggered, because the modal dialog holds
        // up the trigger call until it is closed. If the command refuses before opening the
        // dialog, the lambda does not run and just the message is left to check.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TModRigaFTCarForm&>(w);
            d.EditPrezzo->setText(QString::fromUtf8(prezzo));
            d.EditQuantita->setText(QString::fromUtf8(quantita));
            // Index 1 is the critical change, index 0 the other kind.
            d.RadioTipoModifica[critica ? 1 : 0]->setChecked(true);
            d.ButtonOk->click();
        });
        f.Modificaprezzoconaggiornamentomag1->trigger();
    }
    // The change tags carry the current date in this form, so the expected texts are built with it
    // at run time.
    QString oggi() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

    // The openings seen by the recorders, in order. `valori` holds just the values of the latest
    // one, and `esito` is the answer the next opening will get.
    QStringList aperture;
    std::map<QString, QVariant> valori;
    bool esito = true;
};

// ---------------------------------------------------------------- price change

TEST_F(StrumentiFatture, PriceChangeRefusesWhatItCannotCarryBackAndChangesNothing)
{
    articolo(QStringLiteral("K3"), QString());
    articolo(QStringLiteral("ART9"), QString());
    const qint64 nota = ArchivioNote::nota(true);
    // K3 stands twice in the note, with quantities 2 and 4 at price 5, while the invoice row has 3
    // at 10. Neither note row agrees with it, so the command cannot choose between them and must
    // refuse.
    riga(true, nota, 1, "K3", "Kappa", 2, 5);
    riga(true, nota, 2, "K3", "Kappa", 4, 5);
    riga(true, nota, 3, "ART1", "Articolo uno", 3, 10);
    const qint64 vuota = testataFattura(true, QStringLiteral("0001"));
    const qint64 id = testataFattura(true, QStringLiteral("0002"));
    rigaFattura(true, id, 1, QString(), "Solo testo", 0, 0, 0);
    rigaFattura(true, id, 2, "ART1", "Articolo uno", 3, 10);
    rigaFattura(true, id, 3, "ART9", "Articolo nove", 1, 1);
    rigaFattura(true, id, 4, "K3", "Kappa", 3, 10);
    // Rows 1 and 2 stay without a link. Row 2 is refused for that reason even though the note
    // holds an identical ART1 row, 3 at 10: equal contents do not replace the link.
    for (int n : {3, 4}) rif(id, n, nota);
    struct Caso {
        qint64 id;
        int riga;
        QString avviso;
    };
    // `riga` is the position in the table counted from 0, while NRIGA starts at 1: {id, 3} is the
    // K3 row with NRIGA 4. The cases run from an invoice with no rows to a row that is linked but
    // ambiguous.
    const Caso casi[] = {
        {vuota, 0, QStringLiteral("Nessuna riga presente")},
        {id, 0, QStringLiteral("Operazione disponibile solo su righe con articoli")},
        {id, 1, QStringLiteral("Riga non proveniente da DDT di carico")},
        {id, 2, QStringLiteral("Impossibile trovare la corrispondente riga nel DDT di carico di provenienza: l'articolo non "
                               "compare nel testo nemmeno una volta")},
        {id, 3, QStringLiteral("errore di non congruità tra righe fattura e righe ddt relativamente all'articolo K3 che "
                               "ricorre in ddt più volte.")},
    };
    // A picture of the note rows before the refusals, compared again after the loop. In SQL,
    // joining text to a null gives null and LIST skips nulls, so without COALESCE the rows with no
    // note would drop out of the comparison.
    const QString noteNota = val(QStringLiteral("SELECT LIST(COALESCE(NOTE, '-') || PREZZOUNITARIO, '|') FROM RIGHEDDTCAR"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.avviso.toStdString());
        TFattureForm& f = righe(c.id, true);
        // Position 0 is not asked for, so the invoice without rows is never told to move.
        if (c.riga > 0) tabella(f).moveTo(c.riga);
        messaggi.clear();
        cambioPrezzo(f, "12,5", "3", true);
        EXPECT_EQ(messaggi.texts(), QStringList{c.avviso});
        finestre.clear();
    }
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(COALESCE(NOTE, '-') || PREZZOUNITARIO, '|') FROM RIGHEDDTCAR")), noteNota);
    // The hyphens are not minus signs: each stands for a null note and is followed by the price,
    // so "-10.0000" is an empty note and a price of 10.
    EXPECT_EQ(memorizzate(id, "COALESCE(NOTE, '-') || PREZZOUNITARIO"), QStringLiteral("-0.0000|-10.0000|-1.0000|-10.0000"));
}

TEST_F(StrumentiFatture, ACriticalChangeWritesNoteThenInvoiceRowAndStoresTheRows)
{
    const qint64 nota = ArchivioNote::nota(true);
    // The article appears twice here too, but row 2 alone has the invoice row's quantity 3 and
    // price 10. That settles the choice, and row 1 must keep its 5.0000 and its null note.
    riga(true, nota, 1, "ART1", "Articolo uno", 2, 5);
    riga(true, nota, 2, "ART1", "Articolo uno", 3, 10);
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 3, 10);
    rif(id, 1, nota);
    // The discounts are set so that their removal can be seen: the new price is net, and the
    // amount ends as 3 × 12.5 = 37.5. Keeping the first discount of 10 percent alone would give
    // 33.75.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET NOTE = 'Arrivato', SCONTO = 10, SCONTO2 = 5 WHERE CODICEFATTURA = %1").arg(id));
    TFattureForm& f = righe(id, true);
    cambioPrezzo(f, "12,5", "3", true);
    EXPECT_EQ(messaggi.texts(), QStringList());
    // The note row whose quantity and price read as the invoice row's.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || PREZZOUNITARIO || ':' || COALESCE(NOTE, '-'), '|') FROM "
                                 "(SELECT * FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(nota)),
              QStringLiteral("1:5.0000:-|2:12.5000:<CAMBIO_PREZZO_CRITICO %1;%2;10;3>").arg(utente).arg(oggi()));
    // The invoice row as stored at once.
    EXPECT_EQ(memorizzate(id, "QUANTITA || ':' || PREZZOUNITARIO || ':' || CAST(COALESCE(SCONTO, 0) + COALESCE(SCONTO2, 0) + "
                              "COALESCE(SCONTO3, 0) AS INTEGER) || ':' || IMPORTO"),
              QStringLiteral("3.0000:12.5000:0:37.5000"));
    // The tag is added after the existing note, separated by a carriage return, so "Arrivato"
    // survives. The two tags differ in their price: the note row's carries the old one, 10, the
    // invoice row's the new one, 12,5.
    EXPECT_EQ(memorizzate(id, "NOTE"), QStringLiteral("Arrivato\r<CAMBIO_PREZZO_CRITICO %1;%2;12,5;3>").arg(utente).arg(oggi()));
    EXPECT_FALSE(f.TestoModificato);
}

TEST_F(StrumentiFatture, AFailureOfTheNoteChangeIsToldAndTheInvoiceRowStaysAsItWas)
{
    const qint64 nota = ArchivioNote::nota(true);
    riga(true, nota, 1, "ART1", "Articolo uno", 3, 10);
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 3, 10);
    rif(id, 1, nota);
    // The constraint makes the database itself reject the price of 150, so the failure comes from
    // the update of the note row, after the dialog has been accepted. The present price of 10
    // satisfies it.
    sql("ALTER TABLE RIGHEDDTCAR ADD CONSTRAINT RIGHEDDTCAR_PROVA CHECK (PREZZOUNITARIO < 100)");
    TFattureForm& f = righe(id, true);
    cambioPrezzo(f, "150", "3", false);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Elaborazione fallita:\rErrore interno durante l'aggiornamento "
                                                           "della riga n° 1 del DDT di carico %1")
                                                .arg(nota)});
    // The rows in the window are checked first, then the stored note row. The note is written
    // before the invoice row, so a failure there must leave price, note and modified flag
    // untouched on the invoice side.
    EXPECT_EQ(colonna(f, "PREZZOUNITARIO"), QStringLiteral("10"));
    EXPECT_EQ(colonna(f, "NOTE"), QString());
    EXPECT_FALSE(f.TestoModificato);
    EXPECT_EQ(val(QStringLiteral("SELECT PREZZOUNITARIO || COALESCE(NOTE, '-') FROM RIGHEDDTCAR")), QStringLiteral("10.0000-"));
}

// ---------------------------------------------------------------- workbook and charges

TEST_F(StrumentiFatture, TheWorkbookComparesNetPurchaseWithSaleAndPutsEmptyMarginsLast)
{
    articolo(QStringLiteral("A0"), QString());
    // ART1 sells at 20 and is bought at 20 less 25 percent, so 15 net. The margin of 5 is 25
    // percent of the sale price (column 5) and 33.33 percent of the cost (column 6).
    sql("UPDATE ANAMAG SET PREZZOVENDITA = 20 WHERE CODICE = 'ART1'");
    // With a sale price of 0 the margin on the sale would divide by zero, so column 5 stays null
    // and the row goes last although it is first in the invoice. On the cost it is (0 - 8) / 8, or
    // -100 percent.
    sql("UPDATE ANAMAG SET PREZZOVENDITA = 0 WHERE CODICE = 'A0'");
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "A0", "Senza vendita", 1, 8);
    rigaFattura(true, id, 2, "ART1", "Articolo uno", 2, 20);
    rigaFattura(true, id, 3, QString(), "Testo", 0, 0, 0);
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET SCONTO = 25 WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id));
    TTabXForm* ctx = *contesto(utente);
    TransazioneLettura tr(&ctx->IBDatabase1);
    const TFoglioRighe foglio = FoglioScostamentiRighe(ctx->IBDatabase1, *tr.get(), RigheScostamentiFattureCar, id,
                                                       QStringLiteral("1"), QStringLiteral("0"));
    // Two records from three rows: the row without an article is left out. This is an ASSERT
    // because the next lines index into both records.
    ASSERT_EQ(foglio.Record.size(), 2u);
    EXPECT_EQ(foglio.Record[0][0].toString(), QStringLiteral("ART1"));
    EXPECT_DOUBLE_EQ(foglio.Record[0][3].toDouble(), 15);
    EXPECT_DOUBLE_EQ(foglio.Record[0][5].toDouble(), 25);
    EXPECT_DOUBLE_EQ(foglio.Record[0][6].toDouble(), 33.33);
    EXPECT_EQ(foglio.Record[1][0].toString(), QStringLiteral("A0"));
    EXPECT_TRUE(foglio.Record[1][5].isNull());
    EXPECT_DOUBLE_EQ(foglio.Record[1][6].toDouble(), -100);

    // The command saves the typed rows first and writes the ".xls" asked for.
    TFattureForm& f = righe(id, true);
    // The name chosen ends in ".txt", yet the file expected on disk ends in ".xls": the command
    // sets the extension itself, whatever the dialog returns.
    const QString nome = inst.companyFolder() + QStringLiteral("scostamenti.txt");
    f.Strumenti->ScegliFileScostamenti = [&] { return nome; };
    tabella(f).moveTo(0);
    tabella(f).edit();
    tabella(f).fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(9);
    tabella(f).post();
    // The row is changed directly in the table, so the test marks the text as modified itself, as
    // typing in the window would leave it.
    f.TestoModificato = true;
    f.Excelscostamenti1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("File salvato")});
    EXPECT_TRUE(QFile::exists(inst.companyFolder() + QStringLiteral("scostamenti.xls")));
    // The 9 in the first row shows that the pending change reached the archive before the workbook
    // was written. The final 0.0000 is the text row, which is stored although the workbook omits
    // it.
    EXPECT_EQ(memorizzate(id, "PREZZOUNITARIO"), QStringLiteral("9.0000|20.0000|0.0000"));
}

TEST_F(StrumentiFatture, ChargesStoreTheRowsOpenTheDialogAndComeBackLocked)
{
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 2, 10);
    TFattureForm& f = righe(id, true);
    EXPECT_TRUE(f.Gestioneoneri1->isEnabled());
    tabella(f).edit();
    tabella(f).fieldByName(QStringLiteral("QUANTITA")).setValue(4);
    tabella(f).post();
    f.TestoModificato = true;
    QString vista;
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TGestioneOneriForm&>(w);
            // The query runs while the dialog is open. Reading 4 shows that the rows were stored
            // beforehand; 2 would mean that the charges were worked out on old quantities.
            vista = val(QStringLiteral("SELECT CAST(QUANTITA AS INTEGER) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1").arg(id));
            d.ButtonChiudi->click();
        });
        f.Gestioneoneri1->trigger();
        EXPECT_EQ(drv.driven(), 1);
    }
    EXPECT_EQ(vista, QStringLiteral("4")) << "the dialog works on the stored rows";
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // After the dialog the invoice is back on its rows page with the lock taken again and nothing
    // pending, so the user can go on editing.
    EXPECT_TRUE(f.UltimoBlocco().Riuscito());
    EXPECT_FALSE(f.TestoModificato);
    EXPECT_FALSE(f.TestoSolaLettura());
    // Read-only rows: the popup's opening disables the item.
    finestre.clear();
    // The flag is set with no window open, so the next one loads the invoice with its rows already
    // read-only.
    sql(QStringLiteral("UPDATE FATTURECAR SET SCARICATO = 1 WHERE ID = %1").arg(id));
    TFattureForm& g = righe(id, true);
    // The signal is emitted by hand, which runs the popup's preparation without showing a menu
    // that would wait for the user.
    emit g.PopupTesto->aboutToShow();
    EXPECT_FALSE(g.Gestioneoneri1->isEnabled());
}

// ---------------------------------------------------------------- production and matching

TEST_F(StrumentiFatture, ProductionRefusesInTheOrderOfItsChecksAndLaunchesThroughTheRegistry)
{
    // A window on an archive with no purchase invoices has no current record, and the command
    // stops there before looking at the line's settings.
    TFattureForm& vuota = finestra(true);
    messaggi.clear();
    vuota.FrameFattureEdit1_1->ButtonProduzione->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record selezionato")});
    finestre.clear();

    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 1, 1);
    // Each call opens a new window, presses the button and closes it, so that changes made by SQL
    // in between are read afresh. An empty `atteso` means that no message may appear. `aperture`
    // is emptied first, so it lists the openings of the latest call alone.
    auto prova = [&](const QString& atteso) {
        SCOPED_TRACE(atteso.toStdString());
        TFattureForm& f = su(id, true);
        messaggi.clear();
        aperture.clear();
        f.FrameFattureEdit1_1->ButtonProduzione->click();
        EXPECT_EQ(messaggi.texts(), atteso.isEmpty() ? QStringList() : QStringList{atteso});
        finestre.clear();
    };
    prova(QStringLiteral("Linea non abilitata alla produzione, si prega di settare l'apposito check nella schermata linee"));
    // Enabling the line removes the first refusal. The warehouse 4 set here is the one the
    // successful launch must pass on as "Magazzino".
    sql("UPDATE LINEE SET ABILITAPRODUZIONI = 1, MAGAZZINOCOLLEGATO = 4 WHERE NOME = 'FCAR1'");
    // With this setting at 2 the document is refused until its row's note carries the tag written
    // a few lines below.
    impostazione(QStringLiteral("AbilitaSerialiKit"), QStringLiteral("2"));
    prova(QStringLiteral("Documento non pronto per la produzione"));
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET NOTE = 'x <fin:P1;1>' WHERE CODICEFATTURA = %1").arg(id));
    sql("UPDATE LINEE SET TIPO = 'FT' WHERE NOME = 'FCAR1'");
    prova(QStringLiteral("Documenti fatture attualmente non gestiti"));
    sql("UPDATE LINEE SET TIPO = 'FCAR' WHERE NOME = 'FCAR1'");
    // The recorder now reports failure, which the command has to turn into a message instead of
    // passing over it.
    esito = false;
    prova(QStringLiteral("Errore durante il ribaltamento comanda"));
    esito = true;
    prova(QString());
    EXPECT_EQ(aperture, QStringList{FinestreDocumenti::Produz() + QStringLiteral("|RibaltaComanda|%1").arg(id)});
    EXPECT_EQ(valori[QStringLiteral("Tipo")].toString(), QStringLiteral("FCAR"));
    EXPECT_EQ(valori[QStringLiteral("Magazzino")].toString(), QStringLiteral("4"));
    // The recorder just notes the request and leaves no trace in the archive, so the record of a
    // production for this document and line is inserted by hand. The same document that was
    // launched a moment ago must now be refused.
    sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, IDDOC, LINEADOC) VALUES (1, %1, 'FCAR1')").arg(id));
    prova(QStringLiteral("Produzione già effettuata"));
}

TEST_F(StrumentiFatture, MatchWantsAnInvoiceStillStored)
{
    TFattureForm& vuota = finestra(true);
    vuota.FrameFattureEdit1_1->ButtonMatch->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La tabella è vuota")});
    finestre.clear();
    const qint64 id = testataFattura(true);
    const qint64 cancellata = testataFattura(true, QStringLiteral("0002"));
    TFattureForm& f = su(cancellata, true);
    // The invoice is deleted behind the window's back, while its list still stands on it. The
    // command must therefore look in the archive again and not trust the row it shows.
    sql(QStringLiteral("DELETE FROM FATTURECAR WHERE ID = %1").arg(cancellata));
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonMatch->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")});
    EXPECT_EQ(aperture, QStringList());
    finestre.clear();
    messaggi.clear();
    su(id, true).FrameFattureEdit1_1->ButtonMatch->click();
    EXPECT_EQ(messaggi.texts(), QStringList());
    // The two bars in a row enclose an empty mode: matching is opened with the invoice's code
    // alone.
    EXPECT_EQ(aperture, QStringList{FinestreFatture::MatchFatture() + QStringLiteral("||%1").arg(id)});
}

// ---------------------------------------------------------------- marker, grid, photos

TEST_F(StrumentiFatture, TheMarkerTogglesAndTheResetClearsEverySalesInvoice)
{
    const qint64 id = testataFattura(false);
    const qint64 altra = testataFattura(false, QStringLiteral("0002"));
    // The second invoice starts marked, so the later reset has to reach beyond the current one.
    sql(QStringLiteral("UPDATE FATTURE SET INFO1 = '1' WHERE ID = %1").arg(altra));
    TFattureForm& f = su(id);
    auto clic = [&] { f.Strumenti->FrameFattureEdit1_1CheckInfo1RapidoMouseDown(); };
    const QString info = QStringLiteral("SELECT COALESCE(INFO1, 'null') FROM FATTURE WHERE ID = %1").arg(id);
    EXPECT_EQ(val(info), QStringLiteral("null"));
    clic();
    EXPECT_EQ(val(info), QStringLiteral("1"));
    EXPECT_EQ(f.CampoLista(QStringLiteral("INFO1")), QStringLiteral("1")) << "the list is refreshed";
    // A null marker counts as not set, so the first click gives 1. The second gives 0 and does not
    // go back to null.
    clic();
    EXPECT_EQ(val(info), QStringLiteral("0"));

    // A window in consultation writes no marker.
    f.Stato.SolaLettura = true;
    messaggi.clear();
    clic();
    f.FrameFattureEdit1_1->ButtonResetInfo1->click();
    // One refusal for each command. The next line checks that the reset refused before asking for
    // confirmation.
    EXPECT_EQ(messaggi.texts().size(), 2);
    EXPECT_EQ(messaggi.find(QStringLiteral("Effettuare")), -1);
    EXPECT_EQ(val(info), QStringLiteral("0"));
    f.Stato.SolaLettura = false;

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.FrameFattureEdit1_1->ButtonResetInfo1->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Effettuare il reset di Info1 su tutti i documenti?")});
    // DISTINCT leaves a single "0" only if both invoices now hold the same value.
    EXPECT_EQ(val("SELECT LIST(DISTINCT INFO1) FROM FATTURE"), QStringLiteral("0"));

    sql("CREATE EXCEPTION INFO1_BLOCCATO 'info1 bloccato'");
    // The trigger raises the exception just when INFO1 changes, so other updates of the invoice
    // still pass. IS DISTINCT FROM also gives a definite answer when one side is null, where a
    // plain comparison would not.
    sql("CREATE TRIGGER FATTURE_INFO1 FOR FATTURE BEFORE UPDATE AS BEGIN "
        "IF (NEW.INFO1 IS DISTINCT FROM OLD.INFO1) THEN EXCEPTION INFO1_BLOCCATO; END");
    messaggi.clear();
    clic();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Fallito settaggio Info1:\r")));
    EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("info1 bloccato")));
    // The click would have turned 0 into 1; the failed update leaves the stored marker as it was.
    EXPECT_EQ(val(info), QStringLiteral("0"));
}

TEST_F(StrumentiFatture, TheGridResetDropsOnlyTheUsersLayoutOfPurchaseRows)
{
    // Three layouts that differ in one key each: the user's purchase rows (97), the same user's
    // situation 96, and another user's 97. Just the first may disappear, which shows that the
    // deletion filters on both situation and user.
    for (const QString& chiave : {QStringLiteral("202, 97, %1").arg(utente), QStringLiteral("202, 96, %1").arg(utente),
                                  QStringLiteral("202, 97, %1").arg(secondoUtente)})
        sql(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO) VALUES (%1, 'NRIGA')")
                .arg(chiave));
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 1, 1);
    TFattureForm& f = righe(id, true);
    // Answering No must leave the three layouts in place. The question is then asked again, so it
    // appears twice in the messages.
    messaggi.answer(plat::mrNo);
    f.Reimpostaaspettobase1->trigger();
    const QString righeGriglie = QStringLiteral("SELECT LIST(CODICESITUAZIONE || ':' || CODICEUTENTE, ' ') FROM "
                                                "(SELECT * FROM STOASP1 WHERE CODICESITUAZIONE IN (96, 97) ORDER BY "
                                                "CODICESITUAZIONE, CODICEUTENTE)");
    EXPECT_EQ(val(righeGriglie), QStringLiteral("96:%1 97:%1 97:%2").arg(utente).arg(secondoUtente));
    messaggi.answer(plat::mrYes);
    f.Reimpostaaspettobase1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Reimpostare l'aspetto base della griglia?"),
                                             QStringLiteral("Reimpostare l'aspetto base della griglia?")}));
    EXPECT_EQ(val(righeGriglie), QStringLiteral("96:%1 97:%2").arg(utente).arg(secondoUtente));
    // Dropping the stored layout must not leave the open grid without columns.
    EXPECT_GT(f.GridTesto->model()->columnCount(), 0);
}

TEST_F(StrumentiFatture, PhotosFollowTheTypeAndAFailureLetsTheViewGoOn)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, "ART1", "Articolo uno", 1, 1);
    TFattureForm& f = su(id);
    // The document type does not have photos enabled yet, so the step ends without a message and
    // the row's note stays null.
    f.Strumenti->CheckFotoNoteRighe(QString::number(id));
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(NOTE, 'null') FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)),
              QStringLiteral("null"));
    // With photos and no images folder the failure is told; the view
    // goes on to its dialog.
    sql("UPDATE TIPIDOC SET ABILITAFOTO = 1 WHERE TIPODOCUMENTO = 'FTV'");
    QStringList viste;
    // This recorder holds a local list by reference and TearDown does not cover its name, so it is
    // removed right after the click.
    RegistraApertura(Finestre::StFatture, [&](TRichiestaApertura& r) { viste << r.Codice; });
    f.FrameFattureEdit1_1->ButtonVisualizza->click();
    RegistraApertura(Finestre::StFatture, {});
    ASSERT_GE(messaggi.texts().size(), 1);
    EXPECT_EQ(messaggi.find(QStringLiteral("Errore interno durante l'assegnazione delle foto alle note righe\r")), 0);
    // The view was opened once, for this invoice, despite the error: the photo step does not block
    // it.
    EXPECT_EQ(viste, QStringList{QString::number(id)});
}

} // namespace

