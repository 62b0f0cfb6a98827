// The incoming note's lot link (the component's note chosen in a scripted
// universal search), its cost-deviation sheet and the code 3
// regularisation window reached through the registry.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <array>
#include <stdexcept>
#include <vector>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/LottiDDT.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// Tests the lot menu items with two replaceable hooks: the universal search and the opener of the
// regularisation window. Both are shared beyond the fixture, so TearDown puts them back.
// notaCarico() and distinta() prepare the archive, ricerca() scripts the choice, and lotti() and
// collegamenti() read the message and the stored link.
class LottiDDTTest : public testing_support::FinestraNoteProva {
protected:
    void TearDown() override
    {
        // The function set by ricerca() captures the fixture, so the earlier one must be back
        // before the fixture goes away.
        RicercaAzinelSostituibile() = prima_;
        RegistraApertura(Finestre::RegoCod3ZUR, {});
        FinestraNoteProva::TearDown();
    }
    // An incoming note whose rows are the articles given (code, extension
    // and lot; empty: NULL), after a description row.
    qint64 notaCarico(const std::vector<std::array<const char*, 3>>& articoli)
    {
        // A fresh number for each note, as several tests create more than one.
        const qint64 id = nota(true, QString::number(++numero_));
        // A row without article opens each note, so the tests also prove that such rows are not
        // counted as articles. The articles therefore start at row 2.
        riga(true, id, 1, QString(), QStringLiteral("Solo testo"), 0, 0, 0);
        int n = 1;
        for (const auto& [codice, estensione, lotto] : articoli) {
            riga(true, id, ++n, QString::fromLatin1(codice), QStringLiteral("Riga"), 1, 10);
            // The first arg() fills %1 and %2 in a single pass. Each later call replaces the
            // lowest marker left, so id goes to %3 and n to %4; their order matters.
            sql(QStringLiteral("UPDATE RIGHEDDTCAR SET ESTENSIONECODICE = %1, SERIALE = %2 WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                    .arg(letterale(estensione), letterale(lotto))
                    .arg(id)
                    .arg(n));
        }
        return id;
    }
    // Gives an SQL literal: "42" becomes '42' with its quotes, and an empty text becomes NULL, not
    // an empty string.
    static QString letterale(const char* s)
    {
        return *s ? QLatin1Char('\'') + QString::fromLatin1(s) + QLatin1Char('\'') : QStringLiteral("NULL");
    }
    // Adds one component to the bill of an article, numbered by the rows already in the table plus
    // one. An empty component extension is stored as NULL, while the article's own extension is
    // stored as given.
    void distinta(const char* articolo, const char* estensione, const char* componente, const char* estensioneComp)
    {
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                           "ESTENSIONECODICECOMP) VALUES ('%1', '%2', (SELECT COUNT(*) + 1 FROM DISTINT), '%3', %4)")
                .arg(QString::fromLatin1(articolo), QString::fromLatin1(estensione), QString::fromLatin1(componente),
                     letterale(estensioneComp)));
    }
    // The search answers `risposta` and records each request.
    void ricerca(const QString& risposta)
    {
        // Returning true means the search was shown. An empty answer then stands for nothing
        // chosen, while false is kept for a search that could not be shown.
        RicercaAzinelSostituibile() = [this, risposta](const QString& r, int, QString& a) {
            richieste << r;
            a = risposta;
            return true;
        };
    }
    QStringList lotti(TDDTForm& f)
    {
        // Cleared first, so the list returned holds only what this one command said.
        messaggi.clear();
        f.Lotti1->trigger();
        return messaggi.texts();
    }
    QString collegamenti()
    {
        // In SQL a concatenation with NULL is NULL, and LIST skips such values. Without COALESCE a
        // link with an empty lot would vanish from the result instead of showing "<null>".
        return t(QStringLiteral(
            "SELECT LIST(CODICEARTICOLO || '/' || COALESCE(ESTESIONEARTICOLO, '<null>') || '/' || "
            "COALESCE(LOTTOARTICOLO, '<null>') || '/' || IDDDTCARICOARTICOLO || '/' || CODICECOMPONENTE || '/' || "
            "COALESCE(ESTENSIONECOMPONENTE, '<null>') || '/' || COALESCE(LOTTOCOMPONENTE, '<null>') || '/' || "
            "IDDDTCARICOCOMPONENTE, ' ') FROM COLLEGAMENTILOTTI"));
    }

    QStringList richieste;
    int numero_ = 0;
    // Initialised with the fixture, before a test can replace the search, so it holds the function
    // to restore.
    FunzioneRicercaAzinel prima_ = RicercaAzinelSostituibile();
};

TEST_F(LottiDDTTest, TheItemsFollowTheKindAndThePersonalisationModel)
{
    struct Caso {
        bool carico;
        const char* modello;
        bool lotti, zur;
    };
    // The three cases separate the conditions: the model alone shows nothing on an outgoing note,
    // an incoming note shows the two lot items, and both together add the regularisation.
    for (const Caso& c : {Caso{false, "KELV2012", false, false}, Caso{true, "", true, false},
                          Caso{true, "KELV2012", true, true}}) {
        SCOPED_TRACE(std::string(c.carico ? "incoming " : "outgoing ") + c.modello);
        // Removes the setting left by the previous case. An empty model is tested as a missing
        // row, not as an empty value.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ModelloPersonalizzazioni'"));
        if (*c.modello) impostazione(QStringLiteral("ModelloPersonalizzazioni"), QString::fromLatin1(c.modello));
        TDDTForm& f = finestra(c.carico);
        EXPECT_EQ(f.Lotti1->isVisible(), c.lotti);
        EXPECT_EQ(f.Excelscostamenti1->isVisible(), c.lotti);
        EXPECT_EQ(f.RegolarizzaCodice3standardZUR1->isVisible(), c.zur);
        // Lets go of this case's window, so the next one is built under its own settings.
        finestre.clear();
    }
}

// ---------------------------------------------------------------- lot link

TEST_F(LottiDDTTest, ThisNoteNeedsExactlyOneArticleRowBeforeTheSearchIsShown)
{
    const qint64 componente = notaCarico({{"COMP", "", "C1"}});
    // The search would offer a valid component, so a request list that stays empty proves the note
    // was checked before the search.
    ricerca(QString::number(componente));
    struct Caso {
        std::vector<std::array<const char*, 3>> righe;
        const char* avviso;
    };
    // The second case has the same article twice with different lots: rows are counted, not
    // distinct articles.
    for (const Caso& c : {Caso{{}, "Nessun articolo rilevato nel DDT di carico"},
                          Caso{{{"FIN", "", "L1"}, {"FIN", "", "L2"}}, "Più di un articolo rilevato nel DDT di carico"}}) {
        SCOPED_TRACE(c.avviso);
        TDDTForm& f = apri(notaCarico(c.righe), true);
        EXPECT_EQ(lotti(f), QStringList{QString::fromUtf8(c.avviso)});
    }
    EXPECT_TRUE(richieste.isEmpty()) << "no note is chosen for a note that cannot be linked";
    EXPECT_EQ(collegamenti(), QString());
}

TEST_F(LottiDDTTest, TheChosenNoteNeedsOneArticleRowInTheBillOfTheArticle)
{
    distinta("FIN", "42", "COMP", "");
    // Only extension B of COMPX belongs to the bill; the last case below offers extension A and
    // must be refused.
    distinta("FIN", "42", "COMPX", "B");
    const qint64 id = notaCarico({{"FIN", "42", "L1"}});
    struct Caso {
        qint64 scelta;
        QString avviso;
    };
    // The notes are created while this array is built, before the window opens. In the second case
    // the two rows are identical and still count as two.
    const Caso casi[] = {
        {notaCarico({}), QStringLiteral("Nessun componente rilevato nel DDT di carico")},
        {notaCarico({{"COMP", "", ""}, {"COMP", "", ""}}), QString::fromUtf8("Più di un componente rilevato nel DDT di carico")},
        {notaCarico({{"ALTRO", "", ""}}),
         QStringLiteral("Attenzione: il componente \"ALTRO\" non fa parte della distinta di \"FIN 42\"")},
        // The extension of the component counts.
        {notaCarico({{"COMPX", "A", ""}}),
         QStringLiteral("Attenzione: il componente \"COMPX A\" non fa parte della distinta di \"FIN 42\"")},
    };
    // One window serves all the cases, since a refused choice leaves nothing behind for the next.
    TDDTForm& f = apri(id, true);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.avviso.toStdString());
        ricerca(QString::number(c.scelta));
        EXPECT_EQ(lotti(f), QStringList{c.avviso});
    }
    // Nothing chosen: nothing said.
    ricerca(QString());
    EXPECT_EQ(lotti(f), QStringList());
    EXPECT_EQ(collegamenti(), QString());

    // The request: the incoming notes that have article rows.
    ASSERT_FALSE(richieste.isEmpty());
    // Only the parts that matter are looked for, so the rest of the request may change without
    // breaking the test.
    for (const char* parte : {"<NomeTabella>DDTCAR</NomeTabella>", "<CodiceProgetto>202</CodiceProgetto>", "CODICEFORNITORE",
                              "<CampoFiltro>ID</CampoFiltro>", "SELECT CODICEDOCUMENTO FROM RIGHEDDTCAR"})
        EXPECT_TRUE(richieste.back().contains(QLatin1String(parte))) << parte << "\n" << richieste.back().toStdString();
}

TEST_F(LottiDDTTest, TheLinkIsStoredWithNullsForEmptyValuesAndTheEveryExtensionBillServesAnyExtension)
{
    // A bill for every extension ('0') of FIN; FIN2 has its own for 40 only.
    distinta("FIN", "0", "COMP", "");
    distinta("FIN2", "40", "COMP", "");
    const qint64 componente = notaCarico({{"COMP", "", ""}});
    const qint64 id = notaCarico({{"FIN", "42", "L1"}});
    TDDTForm& f = apri(id, true);
    ricerca(QString::number(componente));
    EXPECT_EQ(lotti(f), QStringList{QStringLiteral("Collegamento effettuato")});
    // The note opened supplies the article side and the chosen one the component side. COMP was
    // stored without extension or lot, and both stay NULL in the link.
    EXPECT_EQ(collegamenti(), QStringLiteral("FIN/42/L1/%1/COMP/<null>/<null>/%2").arg(id).arg(componente));

    // FIN2 has a bill for extension 40 and none for '0', so extension 42 finds nothing although
    // the component is the same.
    const qint64 altra = notaCarico({{"FIN2", "42", "L2"}});
    TDDTForm& g = apri(altra, true);
    EXPECT_EQ(lotti(g), QStringList{QStringLiteral("Attenzione: il componente \"COMP\" non fa parte della distinta di \"FIN2 42\"")});
    // Still the one link made before: the refused attempt added none.
    EXPECT_EQ(t(QStringLiteral("SELECT COUNT(*) FROM COLLEGAMENTILOTTI")), QStringLiteral("1"));
}

TEST_F(LottiDDTTest, AMissingOrFailingSearchIsToldAndNothingIsLinked)
{
    const qint64 id = notaCarico({{"FIN", "", "L1"}});
    TDDTForm& f = apri(id, true);
    // The search could not be shown: the missing library or function named.
    RicercaAzinelSostituibile() = [](const QString&, int, QString&) { return false; };
    // Which of the two messages appears depends on whether the library is present where the test
    // runs, so either is accepted.
    const QStringList mancante = lotti(f);
    ASSERT_EQ(mancante.size(), 1);
    EXPECT_TRUE(mancante[0] == QStringLiteral("DLL \"Azinel.dll\" non trovata") ||
                mancante[0] == QStringLiteral("Funzione \"ShowZynRicercheFormY\" non trovata nella DLL \"Azinel.dll\""))
        << mancante[0].toStdString();
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not convert to the bool expected.
    RicercaAzinelSostituibile() = [](const QString&, int, QString&) -> bool { throw std::runtime_error("finestra chiusa"); };
    EXPECT_EQ(lotti(f), QStringList{QStringLiteral("Errore nell'accesso alla DLL \"Azinel.dll\":\rfinestra chiusa")});
    EXPECT_EQ(collegamenti(), QString());
}

// ---------------------------------------------------------------- cost deviations

TEST_F(LottiDDTTest, TheSheetComputesNetPriceMarginAndMarkupAndListsZeroSalePricesLast)
{
    auto articolo = [this](const char* codice, const char* estensione, double vendita) {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2, 'Desc %1', 'PZ', 22, %3)")
                .arg(QString::fromLatin1(codice), letterale(estensione))
                .arg(vendita));
    };
    auto medio = [this](const char* codice, int magazzino, double prezzo) {
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, PREZZOMEDIO) "
                           "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), %1, 0, '%2', '', %3)")
                .arg(magazzino)
                .arg(QString::fromLatin1(codice))
                .arg(prezzo));
    };
    // The four articles cover the edge cases: a sale price of zero, an ordinary one, a purchase
    // price that will be missing and a code with an extension.
    articolo("ZERO", "", 0);
    articolo("META", "", 100);
    articolo("GRATIS", "", 20);
    articolo("TAGLIA", "42", 10);
    medio("META", 1, 40);
    medio("META", 2, 99);   // another warehouse
    const qint64 id = notaCarico({{"ZERO", "", ""}, {"META", "", ""}, {"GRATIS", "", ""}, {"TAGLIA", "42", ""}});
    // A NULL discount and a discount of 0 both leave the price alone, so only the 10 % counts and
    // 50 becomes 45.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET PREZZOUNITARIO = 50, SCONTO = 10, SCONTO2 = NULL, SCONTO3 = 0 "
                       "WHERE CODICEDOCUMENTO = %1 AND CODICEARTICOLO = 'META'")
                .arg(id));
    // A missing purchase price is treated as 0. The ZERO row is not touched and keeps the 10 given
    // by notaCarico().
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET PREZZOUNITARIO = NULL WHERE CODICEDOCUMENTO = %1 AND CODICEARTICOLO = 'GRATIS'")
            .arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET PREZZOUNITARIO = 8, SCONTO = 50, SCONTO2 = 50, SCONTO3 = 50 "
                       "WHERE CODICEDOCUMENTO = %1 AND CODICEARTICOLO = 'TAGLIA'")
            .arg(id));

    TDDTForm& f = finestra(true);
    plat::Database& db = (*f.ModuloDocumenti()->SlotContesto)->IBDatabase1;
    // The sheet is read in a transaction of its own, on the connection of the window just opened.
    TransazioneLettura tr(&db);
    const TFoglioRighe foglio = FoglioScostamenti(db, *tr.get(), id, QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(foglio.Titoli, (QStringList{"CODICEARTICOLO", "DESCRIZIONE1", "PREZZO_VENDITA", "PREZZO_ACQUISTO", "PREZZO_MEDIO",
                                          "PERC_MARGINE", "PERC_RICARICO"}));
    QStringList righe;
    for (const auto& r : foglio.Record) {
        QStringList v;
        // A null cell is shown as "-", to tell a percentage that cannot be computed from one that
        // is 0.
        for (const QVariant& c : r) v << (c.isNull() ? QStringLiteral("-") : c.toString());
        righe << v.join(QLatin1Char('|'));
    }
    // Margin is the gain over the sale price, markup the gain over the net purchase price. For
    // META the gain is 100 - 45 = 55, so 55 / 100 gives 55 and 55 / 45 gives 122.22. For ZERO the
    // margin would divide by 0 and stays empty, while the markup is -10 / 10, that is -100.
    EXPECT_EQ(righe, (QStringList{
                         // Net price 0: full margin, no markup.
                         QStringLiteral("GRATIS|Desc GRATIS|20|0|-|100|-"),
                         // 8 less three halves is 1: the extension finds its article.
                         QStringLiteral("TAGLIA|Desc TAGLIA|10|1|-|90|900"),
                         // 50 less 10 %, the average cost of warehouse 1.
                         QStringLiteral("META|Desc META|100|45|40|55|122.22"),
                         QStringLiteral("ZERO|Desc ZERO|0|10|-|-|-100"),
                     }));
}

TEST_F(LottiDDTTest, TheSheetFileIsXlsWhateverWasTypedAndPendingRowsAreSavedFirst)
{
    QTemporaryDir dir;
    const qint64 id = notaCarico({{"ART3", "", ""}});
    TDDTForm& f = apri(id, true);
    QString scelto;
    // Captures scelto by reference, so each later assignment changes the next choice. Still empty
    // at first, it stands for a cancelled dialog.
    f.ScegliFileScostamenti = [&] { return scelto; };

    // Cancelled: nothing written, nothing said.
    messaggi.clear();
    f.Excelscostamenti1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList());

    plat::MemTable& r = righe();
    r.last();
    r.edit();
    // Replaces the price 10 in memory only. The flag set below is what tells the command that
    // there are rows to save.
    r.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(7);
    r.post();
    f.Stato.RigheModificate = true;
    // Another extension, none at all, and one that merely begins with "xls": all three must end in
    // exactly .xls.
    for (const char* nome : {"scostamenti.csv", "senza", "doppio.xlsx"}) {
        SCOPED_TRACE(nome);
        scelto = dir.filePath(QString::fromLatin1(nome));
        messaggi.clear();
        f.Excelscostamenti1->trigger();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("File salvato")});
        // The part before the first dot plus .xls, so "doppio.xlsx" gives "doppio.xls".
        const QString atteso = dir.filePath(QString::fromLatin1(nome).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".xls"));
        EXPECT_TRUE(QFile::exists(atteso)) << atteso.toStdString();
        EXPECT_FALSE(QFile::exists(scelto)) << "only the .xls name is written";
    }
    // The first of the three exports saved the rows and cleared the flag; the archive now holds 7
    // on row 2, the article's row.
    EXPECT_FALSE(f.Stato.RigheModificate);
    EXPECT_EQ(t(QStringLiteral("SELECT PREZZOUNITARIO FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id)),
              QStringLiteral("7"));

    // A folder that is not there: an error, never "File salvato".
    scelto = dir.filePath(QStringLiteral("manca/scostamenti"));
    messaggi.clear();
    f.Excelscostamenti1->trigger();
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("Scegliere una cartella esistente"))) << messaggi.texts()[0].toStdString();
}

// ---------------------------------------------------------------- code 3 regularisation

TEST_F(LottiDDTTest, TheRegularisationIsToldOnlyWhenTheWindowWroteTheCodes)
{
    // Without this model the menu item is not shown, so it is set before the window opens.
    impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    const qint64 id = notaCarico({{"ART3", "", ""}});
    TDDTForm& f = apri(id, true);
    messaggi.clear();
    // No opener is registered yet, which gives the message for an unavailable window.
    f.RegolarizzaCodice3standardZUR1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});

    QStringList aperture;
    bool esito = true;
    // The function refers to local variables of this test, so it must not be called after the test
    // ends; TearDown empties the registration.
    RegistraApertura(Finestre::RegoCod3ZUR, [&](TRichiestaApertura& r) {
        // Records the note's id, the document type and whether the parent is this form. The
        // comparison counts as 1 when true, hence "|3|1" in the expected text.
        aperture << QStringLiteral("%1|%2|%3").arg(r.Codice).arg(r.Valori[QStringLiteral("TipoDocumento")].toInt()).arg(r.Padre == &f);
        EXPECT_FALSE(r.Esito) << "the window must say that it wrote";
        EXPECT_TRUE(r.SlotModulo && *r.SlotModulo);
        r.Esito = esito;
    });
    for (const bool scritto : {true, false}) {
        // The window opens both times; only the outcome it reports differs, and with false the
        // command stays silent.
        esito = scritto;
        messaggi.clear();
        f.RegolarizzaCodice3standardZUR1->trigger();
        EXPECT_EQ(messaggi.texts(), scritto ? QStringList{QStringLiteral("Regolarizzazione effettuata")} : QStringList());
    }
    // Two identical requests: an outcome of false does not change how the window is opened.
    EXPECT_EQ(aperture, (QStringList{QStringLiteral("%1|3|1").arg(id), QStringLiteral("%1|3|1").arg(id)}));
}

} // namespace
