// The article's locations ("Lista ubicazioni") in its three uses and the
// location choice ("Modifica ubicazione"), on a real archive.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QRegularExpression>
#include <stdexcept>

#include "articles/commands/UbicazioniArticolo.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

struct Archivio {
    Archivio() : a(true)
    {
        plat::setLibraryFormats();
        // PESOPICKING is the weight that orders the locations: 9 for C2, 5 for C1, 1 for NU. The
        // forms show and compare the description, such as RIASS, while UBICAZIONI stores the code.
        a.exec("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C1', 'RIASS', 5)");
        a.exec("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C2', 'STK_PES', 9)");
        a.exec("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('NU', 'Non ubicato', 1)");
        // The location on the stock row gives the virtual row its name: the tag "NU-" followed by
        // S1 makes "NU-S1".
        a.exec("UPDATE PROGMAG SET UBICAZIONE = 'S1' WHERE CODICE = 'VITE M6' AND MAGAZZINO = 1");
    }
    // A null class is written as NULL and not as an empty text; that is how a location without
    // class, such as K1, is made.
    void ubicazione(const char* codice, const char* classe)
    {
        a.exec(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, '%1', %2)")
                   .arg(QLatin1String(codice), classe ? QStringLiteral("'%1'").arg(QLatin1String(classe)) : QStringLiteral("NULL")));
    }
    // Stock is always of VITE M6 with an empty extension in warehouse 1. The location need not
    // exist in UBICAZIONI.
    void giacenza(const char* ubic, double qta)
    {
        a.exec(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                              "QUANTITAPRESENTE) VALUES (1, '%1', 'VITE M6', '', %2)")
                   .arg(QLatin1String(ubic))
                   .arg(qta));
    }
    // Another class code can be passed to try a class that UBICAZIONICLASS1 does not hold; no
    // virtual row is expected then.
    void virtuale(const char* classe = "NU")
    {
        a.tabx("AbilitaNonUbicatoVirtuale", "1");
        a.tabx("ClassNonUbicato", classe);
        a.tabx("TagNonUbicato", "NU-");
    }
    // The data module, opened after the settings so that it reads them.
    TDataModuleWarf* dm()
    {
        // Taken once and kept, so later calls reach the same module. A test therefore writes its
        // settings before the first dm().
        if (!slot) slot = a.modulo();
        return a.dm(slot);
    }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

// The look-up's sample: A1 and B2 are locations, Z9 holds nothing and X7 is
// not a location of UBICAZIONI.
struct ArchivioLookup : Archivio {
    ArchivioLookup()
    {
        ubicazione("A1", "C1");
        ubicazione("B2", "C2");
        ubicazione("Z9", "C2");
        // 13 pieces in all, the 6 of X7 included. Of the 100 in the warehouse 87 are left for the
        // virtual row, so X7 is subtracted even where the managed list does not show it.
        for (const auto& [u, q] : {std::pair{"A1", 4}, std::pair{"B2", 3}, std::pair{"Z9", 0}, std::pair{"X7", 6}}) giacenza(u, q);
    }
};

// The picking sample (100 pieces in warehouse 1): A1 and A10 of class
// RIASS (weight 5) with 4 and 6, B2 of the heavy class STK_PES (weight 9)
// with 5, K1 without class with 10; 75 pieces lie in no location.
struct ArchivioPicking : Archivio {
    ArchivioPicking()
    {
        ubicazione("A1", "C1");
        ubicazione("A10", "C1");
        ubicazione("B2", "C2");
        ubicazione("K1", nullptr);
        for (const auto& [u, q] : {std::pair{"A1", 4}, std::pair{"A10", 6}, std::pair{"B2", 5}, std::pair{"K1", 10}}) giacenza(u, q);
        // The heavy class is given by its code, C2, whose description is STK_PES.
        a.tabx("ClassUbicazioniPesanti", "C2");
        // A second code for the same article, which the piece counter must accept like the article
        // code.
        a.exec("UPDATE ANAMAG SET CODICE3 = '8001234' WHERE CODICE = 'VITE M6'");
    }
    // Opens the form as a document does. The mode decides whether there are picking columns, and
    // pick carries the tags of an earlier pick, from which the quantities already taken are read.
    std::unique_ptr<TListaUbicazioniForm> lista(const QString& modo, double necessaria, const QString& pick = QString())
    {
        TDocumentoUbicazioni doc;
        doc.Modalita = modo;
        doc.IdDocumento = "1";
        doc.TabellaTestata = "DDT";
        doc.TestoPick = pick;
        doc.Magazzino = "1";
        doc.Apertura = "1";
        doc.QuantitaNecessaria = necessaria;
        return std::make_unique<TListaUbicazioniForm>(nullptr, dm(), "VITE M6", "", doc);
    }
};

// Numbers come out in the library's format, with a decimal comma, and texts without the padding at
// their ends, so both can be compared with plain strings.
QString cella(TListaUbicazioniForm& w, int riga, const char* campo)
{
    plat::Dataset& t = w.TabUbicazioni;
    const QVariant v = t.rowValue(riga, t.fieldIndex(QString::fromLatin1(campo)));
    return v.typeId() == QMetaType::Double ? plat::floatToStr(v.toDouble()) : v.toString().trimmed();
}

// "code:proposal" of every row, in list order.
QStringList proposte(TListaUbicazioniForm& w)
{
    QStringList r;
    for (int i = 0; i < w.TabUbicazioni.recordCount(); ++i)
        r << cella(w, i, "CODICEUBICAZIONE") + ":" + cella(w, i, "QTA PICK PROPOSTA");
    return r;
}

} // namespace

TEST(ListaUbicazioni, PlainListOrManagedByWeightWithTheVirtualRow)
{
    struct Caso {
        // An empty text leaves the setting unwritten, which has to behave like "0": the plain list
        // by code, X7 included. With "1" only the locations of UBICAZIONI are listed, by falling
        // weight.
        const char* gestione;
        bool virtuale;
        QStringList atteso;
    };
    const std::vector<Caso> casi = {
        {"0", false, {"A1=4", "B2=3", "X7=6"}},
        {"", false, {"A1=4", "B2=3", "X7=6"}},
        {"1", false, {"B2=3", "A1=4"}},
        {"1", true, {"B2=3", "A1=4", "NU-S1=87"}},
    };
    for (const Caso& c : casi) {
        ArchivioLookup p;
        if (*c.gestione) p.a.tabx("GestioneUbicazioni", c.gestione);
        if (c.virtuale) p.virtuale();
        // Without a document the form is a plain list: no OK button and no label with the
        // quantity.
        TListaUbicazioniForm w(nullptr, p.dm(), "VITE M6", "");
        EXPECT_EQ(w.caption(), "Lista ubicazioni");
        QStringList righe;
        for (w.QueryUbicazioni.first(); !w.QueryUbicazioni.eof(); w.QueryUbicazioni.next())
            righe << w.QueryUbicazioni.fieldByName("CODICEUBICAZIONE").asString().trimmed() + "=" +
                         w.QueryUbicazioni.fieldByName("QUANTITAPRESENTE").asString();
        EXPECT_EQ(righe, c.atteso) << c.gestione << c.virtuale << righe.join(",").toStdString();
        // Asked relative to the form, since the form itself is not on screen and isVisible would
        // be false for its buttons too.
        EXPECT_FALSE(w.ButtonOK->isVisibleTo(&w));
        EXPECT_FALSE(w.LabelQTAPresente->isVisibleTo(&w));
        testing_support::saveScreenshot(&w, c.virtuale ? "ListaUbicazioniForm" : *c.gestione == '1' ? "ListaUbicazioniForm_gestite"
                                                                                                     : "ListaUbicazioniForm_semplice");
        // With a row to stand on, the return button closes the form with OK.
        w.ButtonRitornaClick();
        EXPECT_EQ(w.modalResult(), plat::mrOk);
    }
    ArchivioLookup p;
    // SEDIA has no stock in any location, so the list is empty: there is no row to return, the
    // message appears and the form stays open.
    TListaUbicazioniForm w(nullptr, p.dm(), "SEDIA", "");
    w.MostraRitorna();
    EXPECT_EQ(w.ButtonRitorna->text(), "Ritorna Ubicazione");
    w.ButtonRitornaClick();
    EXPECT_TRUE(p.msg.contains("Selezionare un'ubicazione"));
    EXPECT_EQ(w.modalResult(), plat::mrNone);
}

TEST(ListaUbicazioni, PickingProposalsFollowWeightClassesVirtualRowAndDirection)
{
    struct Caso {
        const char* nome;
        bool virtuale;
        const char* classeVirtuale;
        double necessaria;
        // Each entry holds both code and proposal, so one list checks the order of the rows and
        // how the needed quantity is spread over them.
        QStringList atteso;
    };
    // Outside the heavy class and with a class, 10 pieces decide the
    // direction (85 with the virtual row's 75).
    const std::vector<Caso> casi = {
        {"fits: heavy first, ties by smaller stock", false, "NU", 10, {"B2:5", "A1:4", "A10:1", "K1:0"}},
        {"exceeds: light first", false, "NU", 12, {"K1:10", "A1:2", "A10:0", "B2:0"}},
        {"virtual row counted, fits", true, "NU", 12, {"B2:5", "A1:4", "A10:3", "NU-S1:0", "K1:0"}},
        {"virtual row counted, exceeds", true, "NU", 90, {"K1:10", "NU-S1:75", "A1:4", "A10:1", "B2:0"}},
        {"class of the virtual row missing", true, "XX", 12, {"K1:10", "A1:2", "A10:0", "B2:0"}},
        {"nothing needed", false, "NU", 0, {"B2:0", "A1:0", "A10:0", "K1:0"}},
    };
    // With 12 needed and no virtual row, A1 and A10 hold only 10, so the order turns to light
    // first: K1 gives 10, A1 the remaining 2 and the rest 0. With the virtual row the limit is 85,
    // so 12 fits and the order is heavy first: B2 5, A1 4, A10 3. Needing 90 exceeds 85: K1 10,
    // NU-S1 75, A1 4, A10 1.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioPicking p;
        if (c.virtuale) p.virtuale(c.classeVirtuale);
        auto w = p.lista("OPERATIVA", c.necessaria);
        EXPECT_EQ(proposte(*w), c.atteso) << proposte(*w).join(",").toStdString();
        // Read from the expected rows rather than from the virtuale flag, because with the missing
        // class "XX" the setting is on but no virtual row appears.
        const bool conVirtuale = c.atteso.contains("NU-S1:0") || c.atteso.contains("NU-S1:75");
        // 25 is the sum of the four locations, 4 + 6 + 5 + 10; the virtual row's 75 brings it to
        // the warehouse's 100.
        EXPECT_EQ(w->LabelQTAPresenteN->text(), conVirtuale ? "100" : "25");
        if (conVirtuale) {
            // The row's place changes with the direction, so it is looked up by name. The
            // expression ends in ".*" because the whole entry, proposal included, has to match.
            const int r = int(c.atteso.indexOf(QRegularExpression("NU-S1:.*")));
            EXPECT_EQ(cella(*w, r, "VIRTUALE"), "1");
            // The column shows the description of class NU, not its code.
            EXPECT_EQ(cella(*w, r, "CLASSIFICAZIONE"), "Non ubicato");
        }
    }
}

TEST(ListaUbicazioni, DocumentLookUpHasNoPickingColumns)
{
    ArchivioPicking p;
    p.virtuale();
    auto w = p.lista("INFORMATIVA", 50);
    // The full list of fields is compared, so a proposal or taken-quantity column appearing in
    // this mode fails the test.
    EXPECT_EQ(w->TabUbicazioni.fieldNames(),
              QStringList({"CODICEUBICAZIONE", "QUANTITAPRESENTE", "QUANTITAIMPEGNATA", "DATAULTIMOCARICO", "DATAULTIMOSCARICO",
                           "CLASSIFICAZIONE", "VIRTUALE"}));
    // With a document the rows come from the in-memory table and not from QueryUbicazioni, and
    // code using the form has to go through SourceUbicazioni to get the right one.
    EXPECT_EQ(&w->SourceUbicazioni(), &w->TabUbicazioni);
    EXPECT_FALSE(w->ButtonOK->isVisibleTo(w.get()));
    EXPECT_TRUE(w->LabelQTAPresente->isVisibleTo(w.get()));
    EXPECT_EQ(w->LabelQTAPresenteN->text(), "100");
    // The counter changes nothing in this mode.
    w->EditContaPezzi->setText("VITE M6");
    w->EditContaPezziInvio();
    EXPECT_TRUE(p.msg.texts().isEmpty());
    testing_support::saveScreenshot(w.get(), "ListaUbicazioniForm_informativa");
    w->ButtonRitornaClick();
    EXPECT_EQ(w->modalResult(), plat::mrOk);
    // After the return the location is read from the current row, here B2, which nothing in this
    // test has moved.
    EXPECT_EQ(w->SourceUbicazioni().fieldByName("CODICEUBICAZIONE").asString(), "B2");
}

TEST(ListaUbicazioni, PositioningByClassAndQuantityTaken)
{
    struct Caso {
        // "0" looks for the first RIASS row with nothing taken, "1" does the same for STK_PES and
        // "2" for a row of whatever class. With "3" the form is expected to stay on B2, the first
        // row.
        const char* tipo;
        const char* pick;
        // When the rows sought all have something taken, the last of them is expected: A10 for
        // "0", B2 for "1", and K1, the end of the list, for "2".
        const char* corrente;
    };
    // List order with 12 needed and the virtual row: B2 (STK_PES), A1, A10
    // (RIASS), NU-S1, K1.
    const Caso casi[] = {
        {"0", "", "A1"},
        {"0", "<PICK=A1:4>", "A10"},
        {"0", "<PICK=A1:4><PICK=A10:0,4>", "A10"},   // 0,4 is nothing taken as a whole number
        {"0", "<PICK=A1:4><PICK=A10:3>", "A10"},     // all RIASS rows taken: the last of them
        {"1", "", "B2"},
        {"1", "<PICK=B2:5>", "B2"},
        {"2", "<PICK=B2:5><PICK=A1:4>", "A10"},
        {"2", "<PICK=B2:1><PICK=A1:1><PICK=A10:1><PICK=NU-S1:1><PICK=K1:1>", "K1"},
        {"3", "<PICK=B2:5>", "B2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.pick);
        ArchivioPicking p;
        p.virtuale();
        auto w = p.lista("OPERATIVA", 12, c.pick);
        w->Posiziona(c.tipo);
        EXPECT_EQ(w->TabUbicazioni.fieldByName("CODICEUBICAZIONE").asString(), c.corrente);
    }
    // Without RIASS rows "0" makes the last row current.
    ArchivioPicking p;
    // Moves A1 and A10 to the heavy class before the form is opened, so that no RIASS row is left
    // to find.
    p.a.exec("UPDATE UBICAZIONI SET CLASSIFICAZIONE1 = 'C2' WHERE CLASSIFICAZIONE1 = 'C1'");
    auto w = p.lista("OPERATIVA", 12);
    w->Posiziona("0");
    // recNo counts from zero, so the last row is recordCount minus one.
    EXPECT_EQ(w->TabUbicazioni.recNo(), w->TabUbicazioni.recordCount() - 1);
}

TEST(ListaUbicazioni, CountingAssigningTypingAndConfirmingThePick)
{
    ArchivioPicking p;
    // B2 5, A1 4, A10 1, K1 0 proposed; A10's tag is not taken for A1's.
    auto w = p.lista("OPERATIVA", 10, "<PICK=A10:2>");
    // The tag is for A10, row 2. A1 in row 1 must stay at 0 although its code is the beginning of
    // the other.
    EXPECT_EQ(cella(*w, 2, "QTA PRELEVATA"), "2");
    EXPECT_EQ(cella(*w, 1, "QTA PRELEVATA"), "0");
    EXPECT_TRUE(w->ButtonOK->isVisibleTo(w.get()));
    EXPECT_TRUE(w->ButtonAssegnaQProposta->isVisibleTo(w.get()));

    // The counter on B2: the wrong article, then the code and CODICE3 up to
    // the proposal.
    w->TabUbicazioni.moveTo(0);
    w->EditContaPezzi->setText("DADO M6");
    w->EditContaPezziInvio();
    EXPECT_EQ(p.msg.texts().value(0), "Questo non è l'articolo \"VITE M6\"");
    EXPECT_TRUE(w->EditContaPezzi->text().isEmpty());
    // Five scans, the article code on even turns and CODICE3 on odd ones, each adding one piece:
    // B2 reaches its proposal of 5 without a message.
    for (int i = 0; i < 5; ++i) {
        w->EditContaPezzi->setText(i % 2 ? "8001234" : "VITE M6");
        w->EditContaPezziInvio();
    }
    EXPECT_EQ(cella(*w, 0, "QTA PRELEVATA"), "5");
    EXPECT_EQ(p.msg.texts().size(), 1);
    // As the operator scans: the code typed, then Enter.
    testing_support::DigitaTesto(w->EditContaPezzi, "VITE M6");
    // The sixth piece is refused and the quantity stays 5. Enter must stay within the counter's
    // edit: the result is still mrNone, so it has not pressed OK.
    testing_support::PremiTasto(w->EditContaPezzi, Qt::Key_Return);
    EXPECT_EQ(p.msg.texts().value(1), "È stata raggiunta la qt.à pick proposta");
    EXPECT_TRUE(w->EditContaPezzi->text().isEmpty());
    EXPECT_EQ(w->modalResult(), plat::mrNone);
    EXPECT_EQ(cella(*w, 0, "QTA PRELEVATA"), "5");

    // The proposal assigned to A1, refused where something is taken.
    w->TabUbicazioni.moveTo(1);
    w->ButtonAssegnaQPropostaClick();
    EXPECT_EQ(cella(*w, 1, "QTA PRELEVATA"), "4");
    // A1 now holds 4, and the proposal is assigned only where nothing is taken yet, so the second
    // click changes nothing and gives the message.
    w->ButtonAssegnaQPropostaClick();
    EXPECT_EQ(p.msg.texts().value(2), "Attenzione è già stata assegnata una quantità a questo articolo");

    // Typed quantities: a number up to the location's stock.
    p.msg.clear();
    // Three refusals in a row, for a text that is no number, for 7 where A10 holds 6 and for a
    // negative. The 2 read from the tag must survive them.
    EXPECT_FALSE(w->ImpostaQuantitaPrelevata(2, "tre"));
    EXPECT_TRUE(p.msg.texts().value(0).contains("QTA PRELEVATA")) << p.msg.texts().value(0).toStdString();
    EXPECT_FALSE(w->ImpostaQuantitaPrelevata(2, "7"));
    EXPECT_TRUE(p.msg.texts().value(1).contains("supera la quantità presente nell'ubicazione A10 (6)"));
    EXPECT_FALSE(w->ImpostaQuantitaPrelevata(2, "-1"));
    EXPECT_EQ(cella(*w, 2, "QTA PRELEVATA"), "2");
    // The limit is the location's stock and not the proposal: A10 was proposed 1 and accepts 2,5.
    EXPECT_TRUE(w->ImpostaQuantitaPrelevata(2, "2,5"));
    EXPECT_TRUE(w->ImpostaQuantitaPrelevata(3, "0,4"));   // K1: counted in the total, no tag
    // Through the grid's editor as the operator types.
    const QModelIndex i = w->GridUbicazioni->model()->index(3, w->TabUbicazioni.fieldIndex("QTA PRELEVATA"));
    EXPECT_TRUE(w->GridUbicazioni->model()->flags(i) & Qt::ItemIsEditable);
    // The grid's editor goes through the same kind of check: a text that is no number is refused.
    // Of the two columns tried, only the taken quantity can be edited.
    EXPECT_FALSE(w->GridUbicazioni->model()->setData(i, "x"));
    EXPECT_FALSE(w->GridUbicazioni->model()->flags(i.siblingAtColumn(0)) & Qt::ItemIsEditable);
    testing_support::saveScreenshot(w.get(), "ListaUbicazioniForm_operativa");

    // Drops the messages of the refused quantities, so that the comparison below sees only those
    // of the confirmation.
    p.msg.clear();
    w->ButtonOKClick();
    // 5 + 4 + 2,5 + 0,4 makes 11,9 against 10 proposed. The difference is only announced: the form
    // still closes with OK.
    EXPECT_EQ(p.msg.texts(), QStringList{"Attenzione: la quantità totale proposta (10) è diversa dalla quantità totale prelevata (11,9)"});
    EXPECT_EQ(w->TestoPick, "<PICK=B2:5><PICK=A1:4><PICK=A10:2,5>");
    // The total counts the tagged quantities alone, 5 + 4 + 2,5. The 0,4 of K1 is in the message's
    // 11,9 but neither here nor in the tags.
    EXPECT_EQ(w->TotalePrelevato, "11,5");
    EXPECT_EQ(w->modalResult(), plat::mrOk);
}

TEST(ListaUbicazioni, ProposalsAndTagsOfTheThreeLocationExample)
{
    Archivio p;
    for (const char* u : {"A1", "B2", "C3"}) p.ubicazione(u, "C1");
    p.giacenza("A1", 4);
    p.giacenza("B2", 5);
    p.giacenza("C3", 10);
    // Filled by position, in the order mode, document, header table, tags, warehouse, opening,
    // quantity needed; moving a member of the struct would silently change the meaning of these
    // texts.
    TDocumentoUbicazioni doc{"OPERATIVA", "1", "DDT", "", "1", "1", 12};
    TListaUbicazioniForm w(nullptr, p.dm(), "VITE M6", "", doc);
    // The three locations share a class and hold 19, so 12 fits. Equal weights leave the smaller
    // stock first: A1 gives 4, B2 gives 5 and C3 the remaining 3.
    EXPECT_EQ(proposte(w), QStringList({"A1:4", "B2:5", "C3:3"}));
    for (int r = 0; r < 3; ++r) {
        w.TabUbicazioni.moveTo(r);
        w.ButtonAssegnaQPropostaClick();
    }
    w.ButtonOKClick();
    // What was taken equals what was proposed, 12, so there is no message about a difference.
    EXPECT_TRUE(p.msg.texts().isEmpty());
    EXPECT_EQ(w.TestoPick, "<PICK=A1:4><PICK=B2:5><PICK=C3:3>");
    EXPECT_EQ(w.TotalePrelevato, "12");
}

TEST(TagPick, WrittenWithDecimalCommaAndReadByExactLocation)
{
    // No archive is built here to set the formats, and the tags depend on the decimal comma.
    plat::setLibraryFormats();
    // The blanks around a location code are dropped in the tag.
    EXPECT_EQ(TagPick(" A1 ", 3), "<PICK=A1:3>");
    EXPECT_EQ(TagPick("B2", 2.5), "<PICK=B2:2,5>");
    // No thousands separator is written, and the reader takes a number that has one as 0.
    EXPECT_EQ(TagPick("C3", 1234.5), "<PICK=C3:1234,5>");
    struct Caso {
        const char* testo;
        const char* ubic;
        double atteso;
    };
    const Caso casi[] = {
        {"<PICK=A10:6><PICK=A1:2,5>", "A1", 2.5},
        {"<PICK=A10:6><PICK=A1:2,5>", "A10", 6},
        {"<PICK=A10:6>", "A1", 0},
        {"<pick=A1:3>", "A1", 0},          // case-sensitive
        {"<PICK=A1:3", "A1", 3},           // up to the end of the text
        {"<PICK=A1:>", "A1", 0},
        {"<PICK=A1:tre>", "A1", 0},        // not a number: nothing taken
        {"<PICK=A1:1.234,5>", "A1", 0},
        {"", "A1", 0},
    };
    // The code has to match up to the colon, so "A1" does not find "A10" even when that tag comes
    // first. A tag with no closing bracket is read to the end of the text.
    for (const Caso& c : casi) EXPECT_DOUBLE_EQ(QuantitaPick(c.testo, c.ubic), c.atteso) << c.testo << " " << c.ubic;
}

TEST(UbicazioneMag, SearchOfTheWarehouseLocationsAndTheExistenceCheck)
{
    QStringList richieste;
    QString risposta = "B2";
    bool guasto = false;
    // The search is a replaceable global function; the previous one is kept so that it can be put
    // back.
    auto prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& out) {
        if (guasto) throw std::runtime_error("rotta");
        richieste << r;
        out = risposta;
        // Reports success even with an empty answer, which is how a search closed without a choice
        // is played further down.
        return true;
    };
    struct Ripristina {
        FunzioneRicercaAzinel f;
        ~Ripristina() { RicercaAzinelSostituibile() = f; }
    } rip{prima};

    {
        // Without location management neither the search nor the check runs.
        ArchivioLookup p;
        TUbicazioneMagForm d(nullptr, p.dm());
        EXPECT_EQ(d.caption(), "Modifica ubicazione");
        // Q5 is not in UBICAZIONI, so its acceptance shows that the check is off.
        d.EditUbicazione->setText("Q5");
        d.ButtonUbicazioneClick();
        EXPECT_TRUE(richieste.isEmpty());
        EXPECT_EQ(d.EditUbicazione->text(), "Q5");
        d.ButtonOkClick();
        EXPECT_EQ(d.modalResult(), plat::mrOk);
    }

    ArchivioLookup p;
    p.a.tabx("GestioneUbicazioni", "1");
    TUbicazioneMagForm g(nullptr, p.dm());
    g.EditUbicazione->setText("Q5");
    g.ButtonOkClick();
    // With management on, the same Q5 is refused and the form stays open for another try.
    EXPECT_TRUE(p.msg.contains("Attenzione: hai inserito un ubicazione non esistente!"));
    EXPECT_EQ(g.modalResult(), plat::mrNone);

    g.ButtonUbicazioneClick();
    // An assertion because richieste[0] is read from here on.
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(g.EditUbicazione->text(), "B2");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(richieste[0]));
    const QDomElement radice = doc.documentElement();
    EXPECT_EQ(radice.firstChildElement("NomeTabella").text(), "UBICAZIONI");
    EXPECT_EQ(radice.firstChildElement("SituazioneForm").text(), "45");
    EXPECT_EQ(radice.firstChildElement("SituazioneZynGrid").text(), "46");
    EXPECT_EQ(radice.firstChildElement("CodiceProgetto").text(), "200");
    EXPECT_EQ(radice.firstChildElement("CodiceProgettoForm").text(), "200");
    // The query inside the request quotes its value with ´ and not with an apostrophe, and it must
    // be kept that way to match.
    EXPECT_TRUE(richieste[0].contains(QString::fromUtf8("SELECT CODICE FROM MAGAZZINI WHERE CODICE=´1´")));
    // The order of the fields in the request matters: the location code comes before the
    // warehouse.
    EXPECT_LT(richieste[0].indexOf("<NomeCampo>CODICEUBICAZIONE</NomeCampo>"), richieste[0].indexOf("<NomeCampo>MAGAZZINO</NomeCampo>"));
    // The text in the edit goes along with the request, even though no such location exists.
    EXPECT_TRUE(richieste[0].contains("<ValoreCampo>Q5</ValoreCampo>"));
    for (const char* e : {"Magazzino", "Codice Ubicazione", "Classificazione 1", "Classificazione 2"})
        EXPECT_TRUE(richieste[0].contains(QString::fromLatin1(e))) << e;

    // Nothing chosen keeps the text; a failing call says so and keeps it.
    risposta.clear();
    g.ButtonUbicazioneClick();
    EXPECT_EQ(g.EditUbicazione->text(), "B2");
    guasto = true;
    // The search now throws. The click has to catch it and turn it into a message, or the
    // exception would leave the handler and end the test.
    g.ButtonUbicazioneClick();
    EXPECT_TRUE(p.msg.contains("Errore nell'accesso alla DLL Azinel"));
    EXPECT_EQ(g.EditUbicazione->text(), "B2");
    testing_support::saveScreenshot(&g, "UbicazioneMagForm_ricerca");

    // B2 came from the search and exists in UBICAZIONI, so the check that refused Q5 lets it
    // through.
    g.ButtonOkClick();
    EXPECT_EQ(g.modalResult(), plat::mrOk);
    // An empty edit is accepted; a code longer than any location is refused
    // by the check, not by the engine.
    TUbicazioneMagForm v(nullptr, p.dm());
    v.EditUbicazione->setText("ABCDEFGHIJKL");
    v.ButtonOkClick();
    EXPECT_EQ(v.modalResult(), plat::mrNone);
    v.EditUbicazione->clear();
    v.ButtonOkClick();
    EXPECT_EQ(v.modalResult(), plat::mrOk);
}
