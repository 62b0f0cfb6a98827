// The row assistance of the supplier-order rows frame on a temporary
// archive: cartons and size grids picked in the look-ups, the linked
// article, the order's checks, the article's panel, the tags written into
// the notes, the pallet count, free goods, the discount on every row,
// phrases and free text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DispCatena.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/dialogs/Scelte.h"
#include "documents/supplier_orders/rows/AssistenzaRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Decodes the literals as UTF-8, which the expected messages need: they hold characters such as
// "à", "È" and "°" that take two bytes each and would become two wrong characters if read as
// Latin-1.
QString q(const char* s) { return QString::fromUtf8(s); }

using Risposte = testing_support::RisposteInput;

// Order 0001 of today for supplier FS1 (and FS2 for the other supplier's
// open orders); rows priced from the article master only.
class AssistenzaOrdF : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Fornitore uno')"));
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS2', 'Fornitore due')"));
        // The value 2 in all three places makes the hook take its prices from the article master.
        // The apri() of this fixture connects no price-list database, so the rows here must not
        // depend on one.
        for (int i = 1; i <= 3; ++i) impostazione(QStringLiteral("AggancioOrdFPriorita%1").arg(i), QStringLiteral("2"));
        id = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0001"), QDate::currentDate(), QStringLiteral("FS1"));
    }
    void TearDown() override
    {
        // The frame holds the data module as a bare pointer (see apri), so it is released before
        // the module.
        frame.reset();
        dm.reset();
        // The look-up handlers are registered outside the fixture and capture it, or locals of a
        // test, by reference. Replacing them with empty ones keeps a later test from calling into
        // objects that are gone.
        for (const QString& n : {Finestre::RicercaArticolo, Finestre::InsRapidoArtTaglie, Finestre::CercaSeriali})
            RegistraApertura(n, {});
        ArchivioNote::TearDown();
    }
    // Builds a new module and a new frame on the stored order, so a test calls it again after
    // changing settings. The reference returned, like t() and a(), is good until the next call,
    // which destroys the old frame first.
    TFrameOrdFTestoEdit& apri(const QString& modello = QString())
    {
        frame.reset();
        dm.reset();
        slot = contesto(utente);
        TTabXForm& ctx = **slot;
        // Ends a transaction left open by an earlier use of the same context, so that the frame
        // reads the rows and settings stored since then.
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();
        dm = std::make_unique<TDataModuleLert>(slot);
        // Warehouse 1 and opening 0 are the keys of the stock row in the panel test, and the
        // serial look-up is expected to receive the same warehouse.
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        if (!modello.isEmpty()) dm->ModelloPersonalizzazioni = modello;
        frame = std::make_unique<TFrameOrdFTestoEdit>();
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza(ctx.IBDatabase1, ctx.IBTransaction1, stato);
        frame->Carica(QString::number(id));
        frame->AbilitaControlli(true);
        frame->resize(1300, 600);
        frame->show();
        QApplication::processEvents();
        return *frame;
    }
    TAssistenzaRigheOrdF& a() { return *frame->Assistenza(); }
    // Goes through the frame at each call instead of keeping a reference, so it stays right after
    // apri() has replaced the frame.
    plat::MemTable& t() { return frame->Testo()->Righe().TableTesto; }
    // Posts a pending edit, moves to the zero-based row and stays there. Several tests count on
    // that: after campo(1, ...) they read further fields of row 1 straight from t().
    QString campo(int riga, const char* c)
    {
        if (t().isEditing()) t().post();
        t().moveTo(riga);
        return t().fieldByName(QString::fromLatin1(c)).asString();
    }
    // Each row as "CODE/EXTENSION/QUANTITY".
    QStringList codici()
    {
        // A row still being edited is posted first, so its values are in the table before the loop
        // moves away from it.
        if (t().isEditing()) t().post();
        // The position is kept and restored below, so listing the rows does not change which one
        // is current. The linked-article test relies on the row order and the current row
        // separately.
        const int corrente = t().recNo();
        QStringList r;
        for (int i = 0; i < t().recordCount(); ++i) {
            t().moveTo(i);
            r << t().fieldByName(q("CODICEARTICOLO")).asString() + QLatin1Char('/') +
                     t().fieldByName(q("ESTENSIONECODICE")).asString() + QLatin1Char('/') +
                     t().fieldByName(q("QUANTITAINCIFRE")).asString();
        }
        if (corrente >= 0) t().moveTo(corrente);
        return r;
    }
    // The register "chooses" the article with these values.
    void scelta(std::map<QString, QVariant> valori)
    {
        // The handler keeps its own copy of the values and stays registered until the next
        // scelta(), so several clicks in a row can choose the same article. Each call also notes
        // the mode and the person it was asked for.
        RegistraApertura(Finestre::RicercaArticolo, [this, valori](TRichiestaApertura& r) {
            modi << r.Modo + QLatin1Char('/') + r.Persona + QLatin1Char('/') + r.TipoPersona;
            r.Scelto = true;
            r.Valori = valori;
        });
    }
    // Stores rows behind the frame's back, each given as "CODE|EXTENSION|QUANTITY" with both bars
    // present, since three parts are read. Empty parts become NULL: "P||" is article P without
    // extension and quantity. Numbering restarts from 1 at every call, so a second call for the
    // same order follows a DELETE.
    void righeSalvate(const QStringList& righe)
    {
        int n = 0;
        for (const QString& r : righe) {
            const QStringList v = r.split(QLatin1Char('|'));
            sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                               "QUANTITAINCIFRE) VALUES (%1, %2, %3, %4, %5)")
                    .arg(id)
                    .arg(++n)
                    .arg(v[0].isEmpty() ? q("NULL") : QLatin1Char('\'') + v[0] + QLatin1Char('\''),
                         v[1].isEmpty() ? q("NULL") : QLatin1Char('\'') + v[1] + QLatin1Char('\''),
                         v[2].isEmpty() ? q("NULL") : v[2]));
        }
    }
    // Two carton types on one base article: B6 holds 1 XS and 5 L, B7 holds 1 XS and 2 M. Articles
    // exist for sizes XS and L but not for M, so B6 can be exploded and B7 cannot.
    void cartoni()
    {
        sql(q("CREATE TABLE TIPICARTONEDIST (CODICETIPOCARTONE INTEGER, DESCRIZIONETAGLIAOPERATIVA VARCHAR(10), "
              "QUANTITA INTEGER)"));
        sql(q("CREATE GENERATOR IDSERIALICOUNTER"));
        sql(q("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (1, 'B6')"));
        sql(q("INSERT INTO TIPICARTONEDIST VALUES (1, 'XS', 1)"));
        sql(q("INSERT INTO TIPICARTONEDIST VALUES (1, 'L', 5)"));
        sql(q("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (2, 'B7')"));
        sql(q("INSERT INTO TIPICARTONEDIST VALUES (2, 'XS', 1)"));
        sql(q("INSERT INTO TIPICARTONEDIST VALUES (2, 'M', 2)"));
        for (const char* taglia : {"XS", "L"}) articolo(q("MAGLIA001234"), q(taglia));
        // The carton B6 is an article of its own, of type B. Mode 5 hooks this one instead of its
        // sizes.
        articolo(q("MAGLIA001234B6"), QString(), q("TIPOARTICOLO"), q("'B'"));
    }

    qint64 id = 0;
    TTabXForm** slot = nullptr;
    // Declared before the frame, so that on destruction, which runs in reverse order, the module
    // also outlives the frame that points to it.
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameOrdFTestoEdit> frame;
    TStatoEditor stato;
    // One "mode/person/person type" entry for each article look-up answered by scelta(), in the
    // order of the calls.
    QStringList modi;
};

} // namespace

// The chosen code splits into the base MAGLIA001234, 12 characters, and the barcode B6 that
// selects the carton type. The count asked then multiplies that type's sizes into rows.
TEST_F(AssistenzaOrdF, CartonsExplodeByCompositionModeWithASerialPerCarton)
{
    cartoni();
    impostazione(q("CompSeriali"), q("Standard3"));   // mode 2: a base code of 12
    apri(q("KELV2012"));
    frame->NuovaRiga();
    scelta({{q("CODICE"), q("MAGLIA001234B6")}, {q("TIPOARTICOLO"), q("B")}});
    plat::ScriptedMessages msg;
    {
        // The 0 is refused with a message and the question comes back, so two dialogs are seen for
        // one click.
        Risposte r({q("0"), q("3")});
        frame->ButtonCodiceArticolo->click();
        EXPECT_EQ(r.viste, (QStringList{q("Richiesta|Inserire quantità cartoni|1"),
                                        q("Richiesta|Inserire quantità cartoni|0")}));
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Inserire una quantità valida")});
    // Three cartons of two sizes give six rows, carton by carton and not grouped by size. The row
    // that was open at the click becomes the first of them.
    EXPECT_EQ(codici(), (QStringList{q("MAGLIA001234/XS/1"), q("MAGLIA001234/L/5"), q("MAGLIA001234/XS/1"),
                                     q("MAGLIA001234/L/5"), q("MAGLIA001234/XS/1"), q("MAGLIA001234/L/5")}));
    QStringList seriali;
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(campo(r, "CODICECARTONE"), q("MAGLIA001234B6"));
        seriali << campo(r, "SERIALECARTONE");
        // A serial starts with the carton's code, 12 + 2 = 14 characters, and goes on with the
        // counter.
        EXPECT_EQ(seriali.last().left(14), q("MAGLIA001234B6"));
        EXPECT_EQ(seriali.last().size(), 14 + 7) << "the counter in seven digits";
    }
    EXPECT_EQ(campo(1, "DESCRIZIONE"), q("Descr MAGLIA001234")) << "each row hooked";
    // Rows 2c and 2c + 1 belong to carton c: 0 and 1, 2 and 3, 4 and 5.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(seriali[2 * c], seriali[2 * c + 1]) << "one serial for a carton's rows";
    EXPECT_NE(seriali[0], seriali[2]);
    EXPECT_NE(seriali[2], seriali[4]);

    // A size without its article: the warning, no row, no count asked.
    msg.clear();
    // This seventh row is the one left empty. The XS of B7 does have an article, yet it is not
    // written either: one missing size stops the whole carton.
    frame->NuovaRiga();
    scelta({{q("CODICE"), q("MAGLIA001234B7")}, {q("TIPOARTICOLO"), q("B")}});
    {
        // The answer is there to be used if the count were asked; the empty list of titles shows
        // that the missing size is found before the question.
        Risposte r({q("1")});
        frame->ButtonCodiceArticolo->click();
        EXPECT_TRUE(r.titoli.isEmpty());
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Articolo \"MAGLIA001234\" con taglia \"M\" non trovato")});
    EXPECT_EQ(codici().size(), 7);
    EXPECT_EQ(codici().last(), q("//"));

    // Mode 5 ("Standard6") has no base length: the carton article alone.
    dm->SettaValoreTabX(q("CompSeriali"), q("Standard6"), false);
    // The seventh row is still empty and is now filled, which is why the number of rows stays at
    // 7.
    scelta({{q("CODICE"), q("MAGLIA001234B6")}, {q("TIPOARTICOLO"), q("B")}});
    msg.clear();
    {
        Risposte r({q("2")});
        frame->ButtonCodiceArticolo->click();
        EXPECT_TRUE(r.titoli.isEmpty()) << "no count asked";
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(codici().size(), 7);
    EXPECT_EQ(codici().last(), q("MAGLIA001234B6//"));
    EXPECT_EQ(campo(6, "DESCRIZIONE"), q("Descr MAGLIA001234B6"));
}

// The article's fifth classification names a size grid. With the grid on file the quick-sizes
// window opens and its answer becomes rows; without it the chosen article is hooked as it is.
TEST_F(AssistenzaOrdF, SizeGridsGoThroughTheQuickSizesOrWarnWhenMissing)
{
    for (const char* taglia : {"S", "M"}) articolo(q("GONNA"), q(taglia));
    articolo(q("GONNA"), QString());
    impostazione(q("InsRapidoArtTaglieOrdF"), q("1"));
    apri(q("KELV2012"));
    frame->NuovaRiga();
    // TG1 is not a size but the code of the grid. It reaches the quick-sizes window as the
    // extension, hence the "GONNA/TG1" checked below.
    scelta({{q("CODICE"), q("GONNA")}, {q("ESTENSIONE"), QString()}, {q("CLASSIFICAZIONE5"), q("TG1")}});
    QString chiesto;
    RegistraApertura(Finestre::InsRapidoArtTaglie, [&](TRichiestaApertura& r) {
        chiesto = r.Codice + QLatin1Char('/') + r.Estensione;
        r.Scelto = true;
        // Two parallel lists: the size at a position goes with the quantity at the same position,
        // S with 2 and M with 3.
        r.Valori[q("Estensione")] = QStringList{q("S"), q("M")};
        r.Valori[q("Qta")] = QVariantList{2, 3};
    });
    {
        // The grid is not in TAGLIEOPERATIVE: the warning, the article alone.
        plat::ScriptedMessages msg;
        frame->ButtonCodiceArticolo->click();
        EXPECT_EQ(msg.texts(),
                  QStringList{q("Attenzione: è previsto l'inserimento rapido articoli con taglie, ma la taglia operativa "
                                "\"TG1\" non è codificata e non è quindi possibile risalire alla distinta taglie. Verrà "
                                "pertanto agganciato semplicemente l'articolo correntemente selezionato")});
        // Shows that the window was not opened at all, since its handler would have filled this
        // string.
        EXPECT_TRUE(chiesto.isEmpty());
        EXPECT_EQ(codici(), QStringList{q("GONNA//")});
    }
    sql(q("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) VALUES (1, 'TG1', 1, 'S', 'S')"));
    (*slot)->IBTransaction1.commit();   // the grid is seen from now on
    // The two sizes use this new row and add one more, so together with the row from the first
    // part there are three.
    frame->NuovaRiga();
    frame->ButtonCodiceArticolo->click();
    EXPECT_EQ(chiesto, q("GONNA/TG1"));
    EXPECT_EQ(codici(), (QStringList{q("GONNA//"), q("GONNA/S/2"), q("GONNA/M/3")}));
    EXPECT_EQ(campo(2, "DESCRIZIONE"), q("Descr GONNA"));
}

TEST_F(AssistenzaOrdF, LinkedArticleFollowsWithTheQuantityAsked)
{
    articolo(q("MC"), q("02"));
    // M 02 names MC 02 as its linked article through these two columns of the article master.
    articolo(q("M"), q("02"), q("CODICEARTCOLL, ESTCODICEARTCOLL"), q("'MC', '02'"));
    apri();
    auto digita = [this] {
        // The typed row has no quantity. The one asked for the link is written into it and into
        // the linked row alike.
        frame->NuovaRiga();
        t().fieldByName(q("CODICEARTICOLO")).setValue(q("M"));
        t().fieldByName(q("ESTENSIONECODICE")).setValue(q("02"));
    };
    digita();
    plat::ScriptedMessages msg;
    {
        // "tre" is not a number: a message appears and the same question is asked again, until 3
        // is accepted.
        Risposte r({q("tre"), q("3")});
        EXPECT_TRUE(frame->AgganciaArticolo());
        EXPECT_EQ(r.viste, (QStringList{q("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità|1"),
                                        q("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità|1")}));
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Si prega di inserire un valore numerico valido per la quantità")});
    // Read before the checks below, because campo() moves the current row.
    const int corrente = t().recNo();
    EXPECT_EQ(codici(), (QStringList{q("M/02/3"), q("MC/02/3")}));
    EXPECT_EQ(corrente, 0) << "the row that caused the link stays current";
    EXPECT_EQ(campo(1, "DESCRIZIONE"), q("Descr MC")) << "the linked row hooked";

    // Cancelled: the row keeps what it had, no linked row.
    digita();
    {
        Risposte r({});
        frame->AgganciaArticolo();
    }
    // Two rows from the first part and the one just typed; a linked row would make four.
    EXPECT_EQ(codici().size(), 3);
}

// The checks run on the stored rows of the order, not on those in the grid: righeSalvate() writes
// to the table directly and the frame is not loaded again.
TEST_F(AssistenzaOrdF, OrderChecksListTheFailuresAndNoKeepsTheRows)
{
    articolo(q("MC"), q("02"));
    articolo(q("M"), q("02"), q("CODICEARTCOLL, ESTCODICEARTCOLL"), q("'MC', '02'"));
    articolo(q("P"), QString());
    impostazione(q("ControlloTestoDoc2"), q("1"));
    impostazione(q("ControlloTestoDoc8"), q("1"));
    apri();
    EXPECT_TRUE(frame->ControlliTestoDoc(QString::number(id), true)) << "no rows, nothing fails";
    // P has no quantity, and M is ordered 3 times against 1 of its linked MC. Two different
    // failures are therefore listed in one question.
    righeSalvate({q("P||"), q("M|02|3"), q("MC|02|1")});
    {
        plat::ScriptedMessages msg;
        // No stops with false, while Yes in the next block lets the same failing rows through with
        // true.
        msg.answer(plat::mrNo);
        EXPECT_FALSE(frame->ControlliTestoDoc(QString::number(id), true));
        EXPECT_EQ(msg.texts(), QStringList{q("Attenzione. Il testo non supera i controlli di validità:\r"
                                             "- Inseriti degli articoli senza quantità\r"
                                             "- Differenza di quantità negli articoli collegati a: \"M 02\"\r\r"
                                             "Procedere lo stesso?")});
    }
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        EXPECT_TRUE(frame->ControlliTestoDoc(QString::number(id), true));
    }
    {
        plat::ScriptedMessages msg;
        EXPECT_FALSE(frame->ControlliTestoDoc(QString::number(id), false)) << "without asking: false, nothing shown";
        EXPECT_TRUE(msg.shown().empty());
    }
    // Leaves M without its linked article at all, which is reported in other words than a
    // difference of quantity.
    sql(q("DELETE FROM RIGHEORDF"));
    righeSalvate({q("M|02|3")});
    plat::ScriptedMessages msg;
    msg.answer(plat::mrNo);
    EXPECT_FALSE(frame->ControlliTestoDoc(QString::number(id), true));
    ASSERT_EQ(msg.texts().size(), 1);
    // The carriage returns around the text are part of the match, so the failure has to stand on a
    // line of its own.
    EXPECT_TRUE(msg.texts()[0].contains(q("\r- Mancano gli articoli collegati a: \"M 02\"\r")));
}

TEST_F(AssistenzaOrdF, PanelShowsTheStockAndOnlyThisSuppliersOpenQuantity)
{
    articolo(q("G"), QString());
    articolo(q("N"), QString());
    // The row carries the warehouse 1 and the opening 0 that apri() sets on the module.
    sql(q("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, QUANTITADIFETT, "
          "ORDINIFOR, ORDINICLI, ULTIMADATAACQUISTO, ULTIMOPREZZOACQUISTO) "
          "VALUES (900001, 1, 0, 'G', NULL, 40, 2, 30, 7, '2024-05-06', 12.3456)"));
    // Open from FS1: 10 - 3 - 1 and 5; FS2's 100 is not this supplier's.
    const char* movimenti[] = {"900001, 'FS1', 10, 3, 1", "900002, 'FS1', 5, 0, 0", "900003, 'FS2', 100, 0, 0"};
    // The placeholder takes the first five values of a movement (id, supplier, ordered, fulfilled,
    // cancelled); article G and warehouse 1 are the same for all three.
    for (const char* m : movimenti)
        sql(q("INSERT INTO MOVORD (ID, CODICEFORNITORE, QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA, "
              "CODICEARTICOLO, MAGAZZINO) VALUES (%1, 'G', 1)")
                .arg(q(m)));
    apri();
    frame->NuovaRiga();
    // Joins the labels in this order: 30 on order from suppliers, 7 from customers, 11 open with
    // FS1, 40 present, 2 defective, then the last purchase. The 11 is (10 - 3 - 1) + 5, and the
    // price 12.3456 is shown rounded to two decimals.
    auto pannello = [this] {
        QStringList v;
        for (QLabel* l : {frame->ValInfoOrdinato, frame->ValInfoOrdinatoCorrente, frame->ValInfoOrdinatoFor,
                          frame->ValInfoDisponibili, frame->ValInfoDifettosi, frame->ValInfoUltimaData,
                          frame->ValInfoUltimoPrezzo})
            v << l->text();
        return v.join(QLatin1Char('|'));
    };
    frame->EditCodiceArticolo->setText(q("G"));
    a().DecodificaInfo();
    EXPECT_EQ(pannello(), q("30|7|11|40|2|06/05/2024|12,35"));
    // An article without a stock row in the order's warehouse: the defaults.
    frame->EditCodiceArticolo->setText(q("N"));
    // Called on the frame that has just shown G, so it also proves that the old figures are
    // replaced and do not stay on the panel.
    a().DecodificaInfo();
    EXPECT_EQ(pannello(), q("0|0|0|0|0|N/A|N/A"));
    EXPECT_EQ(frame->ValInfoUtile->text(), q("0"));
}

TEST_F(AssistenzaOrdF, ToolsWriteGiftsDiscountsAndTheNotesTags)
{
    // The code and the VAT code of the free-goods row come from these two settings. No article OMA
    // is stored, and the row is written all the same.
    impostazione(q("CodiceArticoloOmaggio"), q("OMA"));
    impostazione(q("CodiceIVAOmaggio"), q("9"));
    articolo(q("G"), q("01"));
    // Stored for the user, not for the company. It decides which choice the "UDM 2" dialog opens
    // with.
    impostazione(q("TipoOperativitaUDM2InsQ"), q("2"), utente);
    apri();
    // Free goods: 3 on a row priced 8,40 with discount 5.
    frame->NuovaRiga();
    t().fieldByName(q("CODICEARTICOLO")).setValue(q("G"));
    t().fieldByName(q("ESTENSIONECODICE")).setValue(q("01"));
    t().fieldByName(q("PREZZOUNITARIO")).setValue(8.40);
    t().fieldByName(q("SCONTO")).setValue(5);
    t().post();
    {
        Risposte r({q("3")});
        frame->AggiungiOmaggio();
        EXPECT_EQ(r.titoli, QStringList{q("Inserimento omaggio|Quantità omaggi per l'articolo G 01")});
    }
    ASSERT_EQ(t().recordCount(), 2);
    EXPECT_EQ(campo(1, "DESCRIZIONE"), q("Omaggio su articolo G 01"));
    EXPECT_EQ(campo(1, "CODICEARTICOLO"), q("OMA"));
    // The gift is a deduction: the negative price with the same discount takes off exactly what
    // the goods cost, 3 x -8.40 less 5% = -23.94. These lines read row 1, where the campo() call
    // above left the table.
    EXPECT_DOUBLE_EQ(t().fieldByName(q("PREZZOUNITARIO")).asFloat(), -8.40);
    EXPECT_DOUBLE_EQ(t().fieldByName(q("QUANTITAINCIFRE")).asFloat(), 3);
    EXPECT_DOUBLE_EQ(t().fieldByName(q("SCONTO")).asFloat(), 5);
    EXPECT_EQ(campo(1, "CODIVA"), q("9"));

    // "Applica sconto" 20: on 10, 10, 10 the third becomes 28; on 15, 0 the second 20.
    t().moveTo(0);
    t().edit();
    // All three places are taken, so the new 20 has to be merged into the third: 1 - 0.90 x 0.80 =
    // 0.28, that is 28. On the other row the second place is free and takes 20 as it is.
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) t().fieldByName(q(c)).setValue(10);
    t().post();
    t().moveTo(1);
    t().edit();
    t().fieldByName(q("SCONTO")).setValue(15);
    t().fieldByName(q("SCONTO2")).setValue(0);
    t().post();
    {
        plat::ScriptedMessages msg;
        // One answer for each click. Unlike the linked quantity, a wrong discount ends the
        // operation with a message and is not asked again.
        Risposte r({q("x"), q("20")});
        a().ButtonApplicaSconto->click();
        EXPECT_EQ(msg.texts(), QStringList{q("Lo sconto inserito non è un valore numerico valido")});
        EXPECT_EQ(campo(0, "SCONTO3"), q("10")) << "a wrong value changes nothing";
        a().ButtonApplicaSconto->click();
    }
    EXPECT_DOUBLE_EQ(t().fieldByName(q("SCONTO3")).asFloat(), 28);
    // The value is not used: the call moves the table to row 1 for the two checks that follow.
    campo(1, "SCONTO");
    EXPECT_DOUBLE_EQ(t().fieldByName(q("SCONTO")).asFloat(), 15);
    EXPECT_DOUBLE_EQ(t().fieldByName(q("SCONTO2")).asFloat(), 20);

    // "UDM 2" in mode 2 on a note holding the printed quantity 4.
    t().moveTo(0);
    t().edit();
    t().fieldByName(q("NOTE")).setValue(q("x<Q UDM2=4>"));
    t().post();
    QString unita;
    {
        // The driver works the dialog from inside, because click() does not return until the
        // dialog is closed. It must therefore exist before the click.
        plat::ModalDriver drv([&](plat::Form& f) {
            auto* d = dynamic_cast<TInsQUdm2Form*>(&f);
            ASSERT_NE(d, nullptr);
            unita = QString::number(d->RadioTipoOperativita->ItemIndex());
            d->EditQta->setText(q("7,5"));
            d->EditUDM->setText(q("KG"));
            d->ButtonOk->click();
        });
        a().ButtonUDM2->click();
    }
    EXPECT_EQ(unita, q("2")) << "the user's last mode";
    // The value of the tag already there is replaced in place, 4 by 7,5, while the quantity and
    // unit tags written with a colon are added at the end.
    EXPECT_EQ(campo(0, "NOTE"), q("x<Q UDM2=7,5><Q UDM2:7,5><UDM2:KG>"));
    EXPECT_EQ(dm->ValoreTabX(q("UDM2InsQ"), true), q("KG"));

    // "...SER" looks up the serials of the note's article, P07.
    t().edit();
    t().fieldByName(q("NOTE")).setValue(q("<ART:P07><SER:X>"));
    t().post();
    QString cercato;
    RegistraApertura(Finestre::CercaSeriali, [&](TRichiestaApertura& r) {
        cercato = r.Codice + QLatin1Char('@') + r.Magazzino;
        r.Scelto = true;
        r.Valori[q("Articolo")] = q("P07");
        r.Valori[q("Seriale")] = q("S1");
        // With the final value empty, the temporary one goes into the tag, hence "S1;12".
        r.Valori[q("ValoreDefinitivo")] = QString();
        r.Valori[q("ValoreTmp")] = q("12");
    });
    a().ButtonSerialeNote->click();
    EXPECT_EQ(cercato, q("P07@1"));
    // The new serial is added after the one already in the note, which is kept.
    EXPECT_EQ(campo(0, "NOTE"), q("<ART:P07><SER:X><SER:S1;12>"));
    RegistraApertura(Finestre::CercaSeriali, [&](TRichiestaApertura& r) {
        r.Scelto = true;
        // Another article than the P07 named in the note: the choice is refused and the note stays
        // as it was.
        r.Valori[q("Articolo")] = q("P08");
    });
    {
        plat::ScriptedMessages msg;
        a().ButtonSerialeNote->click();
        EXPECT_EQ(msg.texts(), QStringList{q("È possibile selezionare solo seriali relativi all'articolo \"P07\" "
                                             "presente nelle note della riga corrente")});
    }
    EXPECT_EQ(campo(0, "NOTE"), q("<ART:P07><SER:X><SER:S1;12>"));

    // "...ART" and "...FIN" from the register, "...LAV" from the supplier's services.
    t().edit();
    // The tags are added to what the note holds, so it is emptied to show just the three written
    // next.
    t().fieldByName(q("NOTE")).clear();
    t().post();
    // With type L chosen, the first button also writes a LAV tag. The price appears in the tag of
    // the third button alone, with a decimal comma.
    scelta({{q("CODICE"), q("A1")}, {q("TIPOARTICOLO"), q("L")}, {q("PREZZOACQUISTONETTO"), 4.5}});
    a().ButtonCodiceArticolo2->click();
    a().ButtonCodiceArticolo3->click();
    a().ButtonCodiceArticolo4->click();
    EXPECT_EQ(campo(0, "NOTE"), q("<LAV:A1><FIN:A1><LAV:A1;4,5>"));
    EXPECT_EQ(modi.last(), q("SettaPerRicercaServizio/FS1/F"));
}

// The order has no rows, so none of the five buttons has a note to write into. Each must say so
// instead of failing; the serial button has its own wording.
TEST_F(AssistenzaOrdF, TagButtonsNeedARow)
{
    apri();
    for (QPushButton* b : {a().ButtonCodiceArticolo2, a().ButtonCodiceArticolo3, a().ButtonCodiceArticolo4,
                           a().ButtonUDM2, a().ButtonSerialeNote}) {
        plat::ScriptedMessages msg;
        b->click();
        EXPECT_EQ(msg.texts(), QStringList{b == a().ButtonSerialeNote ? q("Nessuna riga presente")
                                                                       : q("Inserire prima una riga")});
    }
}

TEST_F(AssistenzaOrdF, PalletCountFromTheArticlesPackingTags)
{
    impostazione(q("AbilitaTagBrivon"), q("1"));
    // 6 cartons of 20 pieces make a pallet of 120 pieces: 240 pieces are 2 pallets and 300 are
    // 2,5.
    articolo(q("PAL"), QString(), q("NOTE"), q("'<CtPerPallet=6><PzPerImballo=20>'"));
    apri();
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setText(q("PAL"));
    for (const auto& [quantita, atteso] : {std::pair{"240", "N° pallet: 2"}, std::pair{"300", "N° pallet: 2,5"},
                                           std::pair{"0", ""}, std::pair{"abc", ""}}) {
        frame->EditQuantita->setText(q(quantita));
        // The timer's method is called directly, so the test does not wait for it. The zero and
        // the text come after 300 and must clear the label it left.
        a().TimerNumeroPalletTimer();
        EXPECT_EQ(a().LabelNumeroPallet->text(), q(atteso)) << quantita;
    }
}

TEST_F(AssistenzaOrdF, PhrasesAndFreeTextBecomeDescriptionRows)
{
    // One word of 120 letters has no blank to break at, so it is cut at the width of 50: 50 + 50 +
    // 20.
    sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (1, 'F1', '%1')").arg(QString(120, QLatin1Char('a'))));
    sql(q("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (2, 'F2', '')"));
    apri();
    frame->RiportaFrase(q("2"), true);
    EXPECT_EQ(t().recordCount(), 0) << "an empty phrase adds none";
    frame->RiportaFrase(q("1"), true);
    ASSERT_EQ(t().recordCount(), 3);
    EXPECT_EQ(campo(0, "DESCRIZIONE").size(), 50);
    EXPECT_EQ(campo(1, "DESCRIZIONE").size(), 50);
    EXPECT_EQ(campo(2, "DESCRIZIONE").size(), 20);

    // "Testo libero" wrapping at whole words.
    const QString parole = QString(q("parola ")).repeated(10).trimmed();   // 69 characters
    frame->RiportaTesto(parole, true, true);
    // A word with its blank takes 7 characters: seven words make 48 without the last blank, eight
    // would make 55 and pass the width of 50. Ten words thus give 7 + 3, two rows after the three
    // of the phrase.
    ASSERT_EQ(t().recordCount(), 5);
    EXPECT_EQ(campo(3, "DESCRIZIONE"), QString(q("parola ")).repeated(7).trimmed());
    EXPECT_EQ(campo(4, "DESCRIZIONE"), QString(q("parola ")).repeated(3).trimmed());
}

TEST_F(AssistenzaOrdF, ChainProposesItsNewestCodeAndLightChainsSkipAnUnchangedCode)
{
    articolo(q("VECCHIO"), QString());
    articolo(q("NUOVO"), QString());
    sql(q("INSERT INTO CATENECAMBICOD (IDCATENA, CODICEARTICOLO, ESTENSIONE, LIVELLO) VALUES (1, 'VECCHIO', '0', 1)"));
    // The same chain as VECCHIO with a higher level, 2 against 1, which makes this the code
    // proposed.
    sql(q("INSERT INTO CATENECAMBICOD (IDCATENA, CODICEARTICOLO, ESTENSIONE, LIVELLO) VALUES (1, 'NUOVO', '0', 2)"));
    auto digita = [this] {
        frame->NuovaRiga();
        t().fieldByName(q("CODICEARTICOLO")).setValue(q("VECCHIO"));
        t().fieldByName(q("QUANTITAINCIFRE")).setValue(4);
    };
    int dialoghi = 0;
    // Stays in place for the whole test, so the count would also catch a dialog opened in the
    // second half, where none is expected.
    plat::ModalDriver drv([&](plat::Form& f) {
        ++dialoghi;
        auto* d = dynamic_cast<TDispCatenaForm*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Modo(), 1) << "supplier orders are offered the newest code";
        d->ButtonAccetta->click();
    });
    apri();
    digita();
    EXPECT_TRUE(a().AgganciaCatena());
    EXPECT_EQ(dialoghi, 1);
    EXPECT_EQ(codici(), QStringList{q("NUOVO//4")}) << "the newest code, the quantity kept";
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("Descr NUOVO")) << "hooked";
    // The flag must be down again once the chain has been handled, although the new code was
    // hooked in between.
    EXPECT_FALSE(a().CatenaInCorso);

    // Light chains: leaving the code as it was entered asks nothing.
    impostazione(q("CateneLight"), q("1"));
    apri();
    digita();
    // Records VECCHIO as the value the field had on entry. As the row still holds it, the code
    // counts as unchanged, and the same chain that opened a dialog above now opens none.
    frame->Sequenza()->RicordaValore(q("CODICEARTICOLO"), q("VECCHIO"));
    EXPECT_FALSE(a().AgganciaCatena());
    EXPECT_EQ(dialoghi, 1);
}
