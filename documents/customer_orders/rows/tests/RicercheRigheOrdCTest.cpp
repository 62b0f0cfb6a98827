// The look-ups of the order rows and the rows they write, on a real archive
// with the order's row editor shown: refusals, the VAT request, the amount
// that gives a discount, the price list with the article it creates, the
// hook kinds, cartons and size grids of the "KELV2012" model and the
// linked articles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/RicercheRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/RigheOrdineProva.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/RiversaListino.h"

using namespace warf;

namespace {

// Decodes as UTF-8, which the messages with accented letters compared below need.
QString q(const char* s) { return QString::fromUtf8(s); }

using Risposte = testing_support::RisposteInput;

// Stands in for the windows the look-ups open: a test registers a handler that fills in the
// answer, and the fixture shows the frame and reads its rows. Handlers stay registered until
// replaced, so one can serve several clicks.
class RicercheRigheOrdine : public testing_support::RigheOrdineProva {
protected:
    void TearDown() override
    {
        // The handlers capture the fixture or local variables of a test, so they are replaced by
        // empty ones before those objects are used no more.
        RegistraApertura(Finestre::RicercaArticolo, {});
        RegistraApertura(Finestre::Listino, {});
        RegistraApertura(Finestre::InsRapidoArtTaglie, {});
        RicercaAzinelSostituibile() = {};
        RigheOrdineProva::TearDown();
    }
    TFrameOrdCTestoEdit& apri(qint64 id, const QString& modello = QString(),
                              const std::function<void(TTabXForm&)>& prima = {})
    {
        // The prima callback works on the session context; the price-list test uses it to connect
        // the second database.
        return apriOrdine(id, modello, prima);
    }
    // The register "chooses" the article with these values.
    void scelta(std::map<QString, QVariant> valori)
    {
        // The values are captured by copy, because the handler runs at a later click, after the
        // argument has gone. The requested mode is recorded in modi for the tests to check.
        RegistraApertura(Finestre::RicercaArticolo, [this, valori](TRichiestaApertura& r) {
            modi << r.Modo;
            r.Scelto = true;
            r.Valori = valori;
        });
    }
    // Each row as "CODE/EXTENSION/QUANTITY".
    QStringList codici()
    {
        // Goes by row index, so the list shows the order of the rows and not just their content.
        QStringList r;
        for (int i = 0; i < t().recordCount(); ++i)
            r << campo(i, "CODICEARTICOLO") + QLatin1Char('/') + campo(i, "ESTENSIONECODICE") + QLatin1Char('/') +
                     campo(i, "QUANTITAINCIFRE");
        return r;
    }
    // An order with one new row (not stored), current and in edit.
    void ordineConRigaNuova(const QString& modello = QString())
    {
        // The order is stored but its row isn't, so the article can still be chosen by a look-up.
        apri(ordine(), modello);
        frame->NuovaRiga();
    }

    QStringList modi;
};

} // namespace

TEST_F(RicercheRigheOrdine, LookUpsNeedARowAndLeaveAStoredRowsArticleAlone)
{
    apri(ordine());
    // Shared by both handlers, so it shows whether a window was opened at all.
    int ricerche = 0;
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura& r) {
        ++ricerche;
        modi << r.Modo;
    });
    RegistraApertura(Finestre::Listino, [&](TRichiestaApertura&) { ++ricerche; });
    plat::ScriptedMessages msg;
    for (QPushButton* b : {frame->ButtonCodiceArticolo, frame->ButtonCodiceArticoloCliFor, frame->ButtonListino,
                           frame->ButtonCodIVA})
        b->click();
    // Four clicks, four refusals: each button asks for a row before it does anything else.
    EXPECT_EQ(msg.texts(), QStringList(4, q("Inserire prima una riga")));
    EXPECT_EQ(ricerche, 0);
    frame->ButtonAnaMag->click();
    // The list holds a single mode because the four refused clicks didn't reach the register.
    EXPECT_EQ(modi, QStringList{q("ConsultazioneConRitorna")}) << "the register opens without rows";

    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("R1"), 1, 10);
    // Opens a second order whose row is already stored, so the refusal is now about the article
    // and not about a missing row.
    apri(id);
    msg.clear();
    ricerche = 0;
    frame->ButtonCodiceArticolo->click();
    frame->ButtonCodiceArticoloCliFor->click();
    EXPECT_EQ(msg.texts(), QStringList(2, q("Non è possibile modificare l'articolo di una riga già memorizzata")));
    EXPECT_EQ(ricerche, 0) << "refused before the register opens";

    // The VAT request carries the typed code as a value, escaped; an empty
    // answer empties the code.
    QString richiesta;
    // Replaces the search window: it keeps the request and returns true with an empty answer, as
    // if the user had confirmed without a code.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta.clear();
        return true;
    };
    // Put in raw, the quote and the brackets would end the value and break the markup of the
    // request.
    frame->EditCodIVA->setText(QStringLiteral("2\"/><x"));
    frame->ButtonCodIVA->click();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>CODIVA</NomeTabella>"))) << richiesta.toStdString();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("DESCRIZIONEESTESA"))) << richiesta.toStdString();
    EXPECT_FALSE(richiesta.contains(QStringLiteral("\"/><x"))) << "escaped: " << richiesta.toStdString();
    // The code is set to null, not to an empty text.
    EXPECT_TRUE(t().fieldByName(QStringLiteral("CODIVA")).isNull());
}

TEST_F(RicercheRigheOrdine, TypedAmountGivesTheFirstDiscount)
{
    const qint64 id = ordine();
    // 5 x 20 = 100, so an amount typed as a number reads directly as a percentage of the full
    // price.
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("R1"), 5, 20);
    apri(id);
    plat::ScriptedMessages msg;
    {
        // Text that isn't a number gives one message and leaves the discount at 0.
        Risposte r({q("abc")});
        frame->ButtonImporto->click();
        EXPECT_EQ(r.titoli, QStringList{q("Importo con calcolo sconto|Inserire importo scontato")});
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Inserire un importo valido")});
    EXPECT_DOUBLE_EQ(numeroCampo(0, "SCONTO"), 0) << "nothing written on a wrong amount";
    {
        // 90 out of 100 means a first discount of 10%; the amount is then 90.
        Risposte r({q("90")});
        frame->ButtonImporto->click();
    }
    EXPECT_DOUBLE_EQ(numeroCampo(0, "SCONTO"), 10);
    EXPECT_DOUBLE_EQ(numeroCampo(0, "IMPORTO"), 90);
    EXPECT_FALSE(t().isEditing()) << "the row is posted";
    EXPECT_EQ(QApplication::focusWidget(), frame->EditImporto);
}

TEST_F(RicercheRigheOrdine, PriceListArticleIsCreatedOrTakesTheListsValues)
{
    const QString listino = inst.companyFolder() + QStringLiteral("listino.fdb");
    QStringList righe;
    for (const char* r : {"(7, 'NUOVO1', 'Nuovo uno', 'KG', 4, 12.5)", "(8, 'NUOVO2', 'Nuovo due', 'PZ', 22, 3)",
                          "(9, 'ART3', 'Dal listino', 'MT', 4, 7.25)"})
        righe << QStringLiteral("INSERT INTO LISTINO (ID, CODICE, DESCRIZIONE, UDM, CODIVA, PREZZOVEN) VALUES ") +
                     QString::fromLatin1(r);
    // The price list is a database of its own. NUOVO1 and NUOVO2 are not in the register, while
    // ART3 is, with other values.
    testing_support::CreaListinoProva(listino, righe);
    // Connects the session's second database to that list; it is passed to apri() for each order
    // opened here.
    auto collega = [&](TTabXForm& ctx) {
        ctx.IBDatabase2.databaseName = listino;
        ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
        ctx.IBDatabase2.connect();
    };
    qint64 scelto = 0;
    // Registered once for the whole test: it reads scelto by reference, so setting that variable
    // picks the row for the next click.
    RegistraApertura(Finestre::Listino, [&](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori[QStringLiteral("ID")] = scelto;
    });
    // Missing from the register: created with the type of the setting and hooked.
    struct Caso {
        qint64 id;
        const char* tipoDefault;
        const char* codice;
        const char* tipo;
    };
    // The case without the setting runs first and expects type "C". The setting stays in the
    // archive once written, so the order of the two can't be swapped.
    for (const Caso& c : {Caso{7, nullptr, "NUOVO1", "C"}, Caso{8, "P", "NUOVO2", "P"}}) {
        SCOPED_TRACE(c.codice);
        if (c.tipoDefault) impostazione(QStringLiteral("TipoArtDefListAna"), QString::fromLatin1(c.tipoDefault));
        apri(ordine(), QString(), collega);
        frame->NuovaRiga();
        scelto = c.id;
        plat::ScriptedMessages msg;
        // The Yes is queued before the click, since the question opens while the click is being
        // handled.
        msg.answer(plat::mrYes);
        frame->ButtonListino->click();
        EXPECT_EQ(msg.texts(), QStringList{q("Attenzione: articolo non presente in anagrafica. Caricarlo in magazzino?")});
        EXPECT_EQ(val(QStringLiteral("SELECT TIPOARTICOLO FROM ANAMAG WHERE CODICE = '%1'").arg(q(c.codice))), q(c.tipo));
        EXPECT_EQ(campo(0, "CODICEARTICOLO"), q(c.codice));
        EXPECT_FALSE(campo(0, "DESCRIZIONE").isEmpty()) << "hooked: the article's description";
    }

    // Answered No: nothing is created.
    sql(QStringLiteral("DELETE FROM ANAMAG2 WHERE CODICE = 'NUOVO1'"));
    sql(QStringLiteral("DELETE FROM ANAMAG WHERE CODICE = 'NUOVO1'"));
    apri(ordine(), QString(), collega);
    frame->NuovaRiga();
    scelto = 7;
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrNo);
        frame->ButtonListino->click();
    }
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'NUOVO1'")), q("0"));
    EXPECT_TRUE(campo(0, "CODICEARTICOLO").isEmpty());

    // With the list's priority its description, unit, VAT and price win.
    impostazione(QStringLiteral("PrioritaListino"), QStringLiteral("1"));
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    // A new order is opened after the two settings are written, so that the frame works with them.
    apri(ordine(), QString(), collega);
    frame->NuovaRiga();
    // ART3 is already in the register, so no question is asked, and the list's own description,
    // unit, VAT code and price go on the row.
    scelto = 9;
    plat::ScriptedMessages msg;
    frame->ButtonListino->click();
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo(0, "CODICEARTICOLO"), q("ART3"));
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("Dal listino"));
    EXPECT_EQ(campo(0, "UDM"), q("MT"));
    EXPECT_EQ(campo(0, "CODIVA"), q("4"));
    EXPECT_DOUBLE_EQ(numeroCampo(0, "PREZZOUNITARIO"), 7.25);
    EXPECT_DOUBLE_EQ(numeroCampo(0, "QUANTITAINCIFRE"), 1);
    // Qta1Auto gives quantity 1, so the amount equals the list price of 7.25.
    EXPECT_DOUBLE_EQ(numeroCampo(0, "IMPORTO"), 7.25);
}

TEST_F(RicercheRigheOrdine, HookKindByModelTypeAndSizeGrid)
{
    sql(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1) VALUES (1, 'TG1', 1, 'S')"));
    apri(ordine());
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction& tr = (*slot)->IBTransaction1;
    struct Caso {
        bool kelv, rapido;
        const char *tipo, *taglia;
        TTipoAggancio atteso;
    };
    // Without the model flag the type and the grid are ignored. With it, type "B" means a carton,
    // and a size grid counts only when quick entry is on as well; what remains is a plain article.
    for (const Caso& c : {Caso{false, true, "B", "TG1", TTipoAggancio::Articolo},
                          Caso{true, true, "B", "", TTipoAggancio::Cartone},
                          Caso{true, true, "", "", TTipoAggancio::Articolo},
                          Caso{true, false, "", "TG1", TTipoAggancio::Articolo},
                          Caso{true, true, "", "TG1", TTipoAggancio::Taglie}}) {
        plat::ScriptedMessages msg;
        EXPECT_EQ(TipoAggancioArt(db, tr, c.kelv, c.rapido, q(c.tipo), q(c.taglia), frame.get()), c.atteso)
            << c.kelv << c.rapido << c.tipo << c.taglia;
        EXPECT_TRUE(msg.shown().empty());
    }
    plat::ScriptedMessages msg;
    // A grid code that isn't defined falls back to the plain article, with a message. The
    // apostrophe would end an SQL text written in raw, and here it must come through whole.
    EXPECT_EQ(TipoAggancioArt(db, tr, true, true, QString(), q("NO'X"), frame.get()), TTipoAggancio::Articolo);
    EXPECT_EQ(msg.texts(),
              QStringList{q("Attenzione: è previsto l'inserimento rapido articoli con taglie, ma la taglia operativa "
                            "\"NO'X\" non è codificata e non è quindi possibile risalire alla distinta taglie. Verrà "
                            "pertanto agganciato semplicemente l'articolo correntemente selezionato")});
}

TEST_F(RicercheRigheOrdine, CartonsWriteOneRowPerSizeUnderTheKelvModelOnly)
{
    sql(QStringLiteral("CREATE TABLE TIPICARTONEDIST (CODICETIPOCARTONE INTEGER, DESCRIZIONETAGLIAOPERATIVA VARCHAR(10), "
                       "QUANTITA INTEGER)"));
    sql(QStringLiteral("CREATE GENERATOR IDSERIALICOUNTER"));
    sql(QStringLiteral("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (1, 'C001')"));
    // One carton holds 2 S, 3 M and 1 L.
    for (const auto& [taglia, n] : {std::pair{"S", 2}, std::pair{"M", 3}, std::pair{"L", 1}})
        sql(QStringLiteral("INSERT INTO TIPICARTONEDIST (CODICETIPOCARTONE, DESCRIZIONETAGLIAOPERATIVA, QUANTITA) "
                           "VALUES (1, '%1', %2)")
                .arg(QString::fromLatin1(taglia))
                .arg(n));
    // The article is registered in each size the carton lists, so every row written can find its
    // article and extension.
    for (const char* taglia : {"S", "M", "L"}) articolo(QStringLiteral("MAGLIA001"), QString::fromLatin1(taglia));
    impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard2"));   // mode 1: 9 + the barcode
    ordineConRigaNuova(QStringLiteral("KELV2012"));
    // The chosen code is the article MAGLIA001 followed by the carton C001; type "B" leads to the
    // carton path.
    scelta({{q("CODICE"), q("MAGLIA001C001")}, {q("TIPOARTICOLO"), q("B")}});
    plat::ScriptedMessages msg;
    {
        // "x" is refused and the question is put again, hence two titles for one click; 2 is then
        // taken as the number of cartons.
        Risposte r({q("x"), q("2")});
        frame->ButtonCodiceArticolo->click();
        EXPECT_EQ(r.titoli, QStringList(2, q("Richiesta|Inserire quantità cartoni")));
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Inserire una quantità valida")});
    // Two cartons of three sizes make six rows. The new row is reused for the first, so no empty
    // row is left in front.
    EXPECT_EQ(codici(), (QStringList{q("MAGLIA001/S/2"), q("MAGLIA001/M/3"), q("MAGLIA001/L/1"), q("MAGLIA001/S/2"),
                                     q("MAGLIA001/M/3"), q("MAGLIA001/L/1")}))
        << "the first size over the current row";
    const QString primo = campo(0, "SERIALECARTONE");
    // The serial is the 13-character code plus 7 more characters, 20 in all.
    EXPECT_EQ(primo.size(), QString(q("MAGLIA001C001")).size() + 7);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(campo(r, "CODICECARTONE"), q("MAGLIA001C001"));
        // Rows 0 to 2 share the first carton's serial, and rows 3 to 5 the second's.
        EXPECT_EQ(campo(r, "SERIALECARTONE"), r < 3 ? primo : campo(3, "SERIALECARTONE"));
    }
    // The last seven characters count upwards, so the second carton has the next number.
    EXPECT_EQ(campo(3, "SERIALECARTONE").right(7).toLongLong(), primo.right(7).toLongLong() + 1);

    // A negative count and a code shorter than the article part add nothing.
    for (const char* codice : {"MAGLIA001C001", "MAGLIA"}) {
        Risposte r({q("-2")});
        frame->Ricerche()->AgganciaArtCartone(q(codice), 0);
        EXPECT_EQ(t().recordCount(), 6) << codice;
    }

    // Under another model a carton article is a plain article.
    articolo(QStringLiteral("MAGLIA001C001"), QString(), QStringLiteral("TIPOARTICOLO"), QStringLiteral("'B'"));
    ordineConRigaNuova();
    {
        // No answers are prepared, and the empty title list shows that the number of cartons isn't
        // asked.
        Risposte r({});
        frame->ButtonCodiceArticolo->click();
        EXPECT_TRUE(r.titoli.isEmpty());
    }
    EXPECT_EQ(t().fieldByName(q("CODICEARTICOLO")).asString(), q("MAGLIA001C001"));
    EXPECT_EQ(t().fieldByName(q("DESCRIZIONE")).asString(), q("Descr MAGLIA001C001"));
}

TEST_F(RicercheRigheOrdine, SizeGridRowsFromTheQuickSizeDialog)
{
    sql(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1) VALUES (1, 'TG1', 1, 'S')"));
    for (const char* taglia : {"S", "M", "L"}) articolo(QStringLiteral("GONNA"), QString::fromLatin1(taglia));
    impostazione(QStringLiteral("InsRapidoArtTaglieOrdC"), QStringLiteral("1"));
    ordineConRigaNuova(QStringLiteral("KELV2012"));
    // No type "B" among the values, so the grid TG1 decides, and the size dialog opens.
    scelta({{q("CODICE"), q("GONNA")}, {q("CLASSIFICAZIONE5"), q("TG1")}});
    // Read by reference in the handler, so one handler plays both the cancelled and the confirmed
    // dialog.
    bool conferma = false;
    QString griglia;
    RegistraApertura(Finestre::InsRapidoArtTaglie, [&](TRichiestaApertura& r) {
        griglia = r.Codice + QLatin1Char('/') + r.Estensione;
        r.Scelto = conferma;
        // The two lists go by position: S has 2, M has 0 and L has -1.
        r.Valori[q("Estensione")] = QStringList{q("S"), q("M"), q("L")};
        r.Valori[q("Qta")] = QVariantList{2, 0, -1};
    });
    frame->ButtonCodiceArticolo->click();
    EXPECT_EQ(griglia, q("GONNA/TG1"));
    // Checks for the article code alone, because the new row itself is still there.
    EXPECT_FALSE(codici().join(QLatin1Char(',')).contains(q("GONNA"))) << "not confirmed: nothing";
    conferma = true;
    frame->ButtonCodiceArticolo->click();
    // M is skipped because its quantity is 0, while the negative quantity of L is kept. S takes
    // the current row and L is added after it.
    EXPECT_EQ(codici(), (QStringList{q("GONNA/S/2"), q("GONNA/L/-1")})) << "a size of quantity 0 adds none";
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("Descr GONNA"));
}

TEST_F(RicercheRigheOrdine, LinkedArticlesAreAskedLinkByLinkAndGoToTheEnd)
{
    // A chain of links: P leads to L, and L to L2, where it ends.
    articolo(QStringLiteral("L2"), QString());
    articolo(QStringLiteral("L"), QString(), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'L2'"));
    articolo(QStringLiteral("P"), QString(), QStringLiteral("CODICEARTCOLL"), QStringLiteral("'L'"));
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("R1"), 1, 10);
    apri(id);
    // Placed in front of the stored row, to show that linked rows go to the end of the order and
    // not right after their parent.
    frame->InserimentoRiga();   // a new row before the stored one
    scelta({{q("CODICE"), q("P")}});
    plat::ScriptedMessages msg;
    {
        // "1,5" is refused and asked again, which makes three questions for two links. The 2 ends
        // up on P, and the 3 on both L and L2.
        Risposte r({q("1,5"), q("2"), q("3")});
        frame->ButtonCodiceArticolo->click();
        EXPECT_EQ(r.titoli, QStringList(3, q("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità")))
            << r.titoli.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Si prega di inserire un valore numerico valido per la quantità")});
    EXPECT_EQ(codici(), (QStringList{q("P//2"), q("ART3//1"), q("L//3"), q("L2//3")}))
        << "each link asked again, appended at the end: " << codici().join(QLatin1Char(',')).toStdString();
    // The added rows must not leave the user at the end of the order.
    EXPECT_EQ(campo(t().recNo(), "CODICEARTICOLO"), q("P")) << "the parent row is current again";

    // Cancel leaves the parent alone and adds no row.
    frame->NuovaRiga();
    {
        // With no answers prepared the question counts as cancelled.
        Risposte r({});
        frame->ButtonCodiceArticolo->click();
    }
    if (t().isEditing()) t().post();
    // Four rows from before plus the new parent; the cancelled link adds none.
    EXPECT_EQ(t().recordCount(), 5);
    EXPECT_EQ(campo(4, "CODICEARTICOLO"), q("P"));
}
