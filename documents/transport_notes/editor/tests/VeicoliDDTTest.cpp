// The list page's production launch, its sender and recipient filter and
// its attachments: the refusals before any launch, the request the
// production window receives (a recording stand-in here) and the filter
// the chosen party puts on the list. The rows page's vehicle panel (the
// vehicle search, the work rows, a vehicle order's rows) and the
// acquisition of production work steps by their barcode.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lookup/Lavorazioni.h"
#include "documents/core/lookup/PartiDDT.h"
#include "documents/transport_notes/editor/VeicoliDDT.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

class VeicoliDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        // The launches of the production subsystem, as far as the note reads them.
        if (val("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'STOPRODUZ'") == QLatin1String("0"))
            sql("CREATE TABLE STOPRODUZ (CODICE INTEGER NOT NULL PRIMARY KEY, IDDOC INTEGER, LINEADOC VARCHAR(10))");
    }
    void TearDown() override
    {
        RegistraApertura(Finestre::Produz, {});
        FinestraNoteProva::TearDown();
    }
    // A recording stand-in of the production window: "mode|note|type|
    // warehouse|incoming"; `esito` is its answer, `guasto` a failure it raises.
    void registra(bool esito = true, const char* guasto = nullptr)
    {
        RegistraApertura(Finestre::Produz, [this, esito, guasto](TRichiestaApertura& r) {
            aperture << QStringList{r.Modo, r.Codice, r.Valori[QStringLiteral("Tipo")].toString(),
                                    r.Valori[QStringLiteral("Magazzino")].toString(),
                                    r.Valori[QStringLiteral("Carico")].toBool() ? QStringLiteral("1") : QStringLiteral("0")}
                            .join(QLatin1Char('|'));
            if (guasto) throw std::runtime_error(guasto);
            r.Esito = esito;
            if (esito) {
                const QString lancio = QString::number(aperture.size());
                sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, IDDOC, LINEADOC) VALUES (%1, %2, 'DDT1')").arg(lancio, r.Codice));
                r.Valori[QStringLiteral("CodiceLancio")] = lancio;
            }
        });
    }
    QStringList produzione(TDDTForm& f)
    {
        messaggi.clear();
        f.FrameDDTEdit1_1->ButtonProduzione->click();
        return messaggi.texts();
    }
    QStringList aperture;
};

const QString kNonAbilitata = QStringLiteral(
    "Linea non abilitata alla produzione, si prega di settare l'apposito check nella schermata linee");

TEST_F(VeicoliDDTTest, ProductionIsRefusedForALineWithoutItAndForANoteAlreadyLaunched)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo", 2, 10);
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 3 WHERE NOME = 'DDT1'");
    const QString tipo = val("SELECT TIPO FROM LINEE WHERE NOME = 'DDT1'").trimmed();
    TDDTForm& f = su(id);
    registra();

    // Not set and set to 0: refused before the window is asked.
    EXPECT_EQ(produzione(f), QStringList{kNonAbilitata});
    sql("UPDATE LINEE SET ABILITAPRODUZIONI = 0 WHERE NOME = 'DDT1'");
    EXPECT_EQ(produzione(f), QStringList{kNonAbilitata});
    EXPECT_TRUE(aperture.isEmpty());

    // Allowed: the launch is asked for the note with its line's type and warehouse.
    sql("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = 'DDT1'");
    EXPECT_TRUE(produzione(f).isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(aperture, QStringList{QStringLiteral("RibaltaComanda|%1|%2|3|0").arg(id).arg(tipo)});
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // A second launch of the same note.
    EXPECT_EQ(produzione(f), QStringList{QStringLiteral("Produzione già effettuata")});
    EXPECT_EQ(aperture.size(), 1);

    // A launch of another line for the same ID does not count.
    sql(QStringLiteral("UPDATE STOPRODUZ SET LINEADOC = 'ALTRA' WHERE IDDOC = %1").arg(id));
    EXPECT_TRUE(produzione(f).isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(aperture.size(), 2);
}

TEST_F(VeicoliDDTTest, ProductionNeedsTaggedRowsWithKitSerialsAndReportsAFailedLaunch)
{
    sql("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = 'DDT1'");
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo", 2, 10);
    impostazione(QStringLiteral("AbilitaSerialiKit"), QStringLiteral("2"));
    TDDTForm& f = su(id);

    // No window registered: nothing happens beyond the notice.
    EXPECT_EQ(produzione(f), QStringList{QStringLiteral("Documento non pronto per la produzione")});
    // The tag is found whatever its case.
    sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x<art:PROD>' WHERE CODICEDOCUMENTO = %1").arg(id));
    EXPECT_EQ(produzione(f), QStringList{TestoFinestraNonDisponibile()});

    registra(false);
    EXPECT_EQ(produzione(f), QStringList{QStringLiteral("Errore durante il ribaltamento comanda")});
    registra(true, "Distinta mancante per ART1");
    EXPECT_EQ(produzione(f), QStringList{QStringLiteral("Distinta mancante per ART1")});
    EXPECT_EQ(aperture.size(), 2);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM STOPRODUZ WHERE IDDOC = %1").arg(id)), QStringLiteral("0"));
}

TEST_F(VeicoliDDTTest, ProductionOfAnEmptyListSaysNoRecord)
{
    sql("UPDATE LINEE SET ABILITAPRODUZIONI = 1");
    TDDTForm& f = finestra();
    registra();
    EXPECT_EQ(produzione(f), QStringList{QStringLiteral("Nessun record selezionato")});
    EXPECT_TRUE(aperture.isEmpty());
}

TEST_F(VeicoliDDTTest, SenderFilterNeedsALineAndFiltersTheListOnTheChosenSender)
{
    TDDTForm& f = finestra();
    // No line chosen and no note to take it from.
    f.FrameDDTEdit1_1->ComboLinea->setCurrentIndex(-1);
    messaggi.clear();
    f.FrameDDTEdit1_1->ButtonEmittDest->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario specificare una linea")});

    const qint64 a = nota(false, QStringLiteral("1"));
    const qint64 b = nota(false, QStringLiteral("2"));
    sql(QStringLiteral("UPDATE DDT SET CODICEEMITTENTE = '1000' WHERE ID = %1").arg(a));
    sql(QStringLiteral("UPDATE DDT SET CODICEEMITTENTE = '1001' WHERE ID = %1").arg(b));
    TDDTForm& g = su(b);
    QString linea;
    plat::ModalDriver scegli([&](plat::Form& x) {
        auto& r = dynamic_cast<TREmittentiDDTForm&>(x);
        linea = r.Linea();
        while (!r.QueryRicerca.eof() && r.CodiceScelto() != QLatin1String("1000")) r.QueryRicerca.next();
        r.ButtonRitorna->click();
    });
    messaggi.clear();
    g.FrameDDTEdit1_1->ButtonEmittDest->click();
    EXPECT_EQ(linea, QStringLiteral("DDT1"));
    EXPECT_EQ(g.FrameDDTRicerche1->FiltroEmittente, QStringLiteral("1000"));
    EXPECT_EQ(g.IdListaCorrente(), QString::number(a));
    g.QueryLista.fetchAll();
    EXPECT_EQ(g.QueryLista.recordCount(), 1);
    EXPECT_FALSE(g.PanelSelezione->isHidden());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(VeicoliDDTTest, AttachmentsReloadTheListOnTheSameNote)
{
    const qint64 a = nota(false, QStringLiteral("1"));
    const qint64 b = nota(false, QStringLiteral("2"));
    TDDTForm& f = su(a);
    ASSERT_NE(f.FormAllegati, nullptr);
    // A note added meanwhile is listed afterwards; the list stays on the note.
    const qint64 c = nota(false, QStringLiteral("3"));
    bool mostrato = false;
    plat::ModalDriver chiudi([&](plat::Form& x) {
        mostrato = true;
        x.close();
    });
    f.FrameDDTEdit1_1->ButtonAllegati->click();
    EXPECT_TRUE(mostrato);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(a));
    EXPECT_TRUE(f.Posiziona(c));
    EXPECT_TRUE(f.Posiziona(b));
}

class VeicoliRigheDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        impostazione(QStringLiteral("AbilitaVeicoli"), QStringLiteral("1"));
        sql("UPDATE CLIENTI SET CODIVAABITUALE = '4' WHERE CODICE = '1000'");
        sql("INSERT INTO RET_VEICOLI (CODICE, DESCRIZIONE) VALUES (12, 'Furgone bianco')");
        sql("INSERT INTO RET_RAGGLAV (CODICE, DESCRIZIONE) VALUES (3, 'CARROZZERIA')");
        for (const char* v : {"'L0', 'Lavaggio', 12, NULL, 9, NULL, NULL", "'L1', 'Verniciatura portiera', 12, 3, 100, 10, 85",
                              "'L2', 'Tagliando', 12, NULL, 50, NULL, NULL",
                              "'L3', 'Controllo gratuito', 12, NULL, NULL, NULL, NULL",
                              "'L4', 'Altro veicolo', 13, NULL, 80, NULL, NULL"})
            sql(QStringLiteral("INSERT INTO RET_LAVORAZ (CODICE, DESCRIZIONE, CODICEVEICOLO, RAGGRUPPAMENTO, "
                               "PREZZOLISTINO, PERCSCONTO, PREZZOSCONTATO) VALUES (%1)")
                    .arg(QLatin1String(v)));
        ricercaPrima = RicercaAzinelSostituibile();
        RicercaAzinelSostituibile() = [this](const QString& r, int, QString& a) {
            richieste << r;
            a = risposta;
            return true;
        };
    }
    void TearDown() override
    {
        RicercaAzinelSostituibile() = ricercaPrima;
        FinestraNoteProva::TearDown();
    }
    // The note's stored rows: code, quantity, price, discount, amount, VAT
    // code, description and note, "-" for NULL.
    QStringList memorizzate(qint64 id)
    {
        const QString s = val(QStringLiteral(
            "SELECT LIST(COALESCE(CODICEARTICOLO, '-') || '|' || COALESCE(CAST(QUANTITAINCIFRE AS INTEGER), '-') || '|' "
            "|| COALESCE(CAST(PREZZOUNITARIO AS INTEGER), '-') || '|' || COALESCE(CAST(SCONTO AS INTEGER), '-') || '|' "
            "|| COALESCE(CAST(IMPORTO AS INTEGER), '-') || '|' || COALESCE(CODIVA, '-') || '|' || "
            "COALESCE(TRIM(DESCRIZIONE), '-') || '|' || COALESCE(NOTE, '-'), '#') FROM (SELECT * FROM RIGHEDDT "
            "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)").arg(id));
        return s.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    }
    void memorizza(TDDTForm& f)
    {
        f.FrameDDTTestoButton1->ButtonMemorizza->click();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    }
    FunzioneRicercaAzinel ricercaPrima;
    QStringList richieste;
    QString risposta;
};

// The vehicle panel comes with the rows page, not with the window: it
// then stands under the rows frame, shown, and the Tab key goes from
// "Ordini" to the two buttons before it and the current vehicle after it,
// then on to the rows frame's fields, as when it was made with the window.
TEST_F(VeicoliRigheDDTTest, TheVehiclePanelComesWithTheRowsPageInItsPlaceAndTabOrder)
{
    impostazione(QStringLiteral("TitoloOrdVeicoli"), QStringLiteral("Commesse"));
    const qint64 id = nota(false);
    TDDTForm& lista = finestra();
    EXPECT_FALSE(lista.PanelVeicoli.Costruito());
    EXPECT_FALSE(lista.EditVeicolo.Costruito());
    EXPECT_FALSE(lista.PaginaCostruita(TEditorDocumento::PaginaTesto));

    TDDTForm& f = apri(id);
    f.resize(1200, 800);
    f.show();
    QCoreApplication::processEvents();
    QWidget* pannello = f.PanelVeicoli;
    EXPECT_TRUE(pannello->isVisible());
    EXPECT_EQ(f.ButtonOrdiniVeicoli->text(), QStringLiteral("Commesse"));
    EXPECT_GT(f.LayoutTestoSopra->indexOf(pannello), f.LayoutTestoSopra->indexOf(f.FrameDDTTestoEdit1.Costruito()));
    // The panel's controls left to right, and in the Tab key's order.
    auto x = [&](QWidget* w) { return w->mapTo(pannello, QPoint()).x(); };
    EXPECT_LT(x(f.ButtonAutoveicoli), x(f.ButtonLavorazioni));
    EXPECT_LT(x(f.ButtonLavorazioni), x(f.ButtonOrdiniVeicoli));
    EXPECT_LT(x(f.ButtonOrdiniVeicoli), x(f.EditVeicolo));
    EXPECT_LT(x(f.EditVeicolo), x(f.MemoDescrVeicolo));
    QWidget* w = f.ButtonOrdiniVeicoli;
    QStringList ordine;
    for (int i = 0; i < 200 && ordine.size() < 5; ++i, w = w->nextInFocusChain())
        if (w->parentWidget() == pannello && w->focusPolicy() & Qt::TabFocus) ordine << w->objectName();
    EXPECT_EQ(ordine, (QStringList{"ButtonOrdini", "ButtonAutoveicoli", "ButtonLavorazioni", "EditVeicolo",
                                   "MemoDescrVeicolo"}));
    // Around the window's chain from the tabs on: the panel, then the rows
    // frame's fields.
    int primoPannello = -1, primaRiga = -1, i = 0;
    QWidget* v = f.TabSet;
    do {
        if (primoPannello < 0 && pannello->isAncestorOf(v)) primoPannello = i;
        if (primaRiga < 0 && f.FrameDDTTestoEdit1.Costruito()->isAncestorOf(v)) primaRiga = i;
        v = v->nextInFocusChain();
    } while (v != f.TabSet && ++i < 2000);
    EXPECT_GE(primoPannello, 0);
    EXPECT_LT(primoPannello, primaRiga) << "the rows frame's fields come after the panel";

    // Without the vehicles the panel is made with the page too, and stays hidden.
    sql("DELETE FROM TABX WHERE NOME = 'AbilitaVeicoli'");
    TDDTForm& senza = apri(id);
    EXPECT_TRUE(senza.PanelVeicoli->isHidden());
}

TEST_F(VeicoliRigheDDTTest, TheVehicleSearchFillsTheCurrentVehicleAndACancelledOneEmptiesIt)
{
    impostazione(QStringLiteral("TitoloOrdVeicoli"), QStringLiteral("Commesse"));
    TDDTForm& f = apri(nota(false));
    ASSERT_NE(f.EditVeicolo, nullptr);
    EXPECT_TRUE(f.PanelVeicoli->isVisibleTo(&f));
    EXPECT_EQ(f.ButtonOrdiniVeicoli->text(), QStringLiteral("Commesse"));
    EXPECT_TRUE(f.EditVeicolo->isReadOnly());
    EXPECT_TRUE(f.MemoDescrVeicolo->isReadOnly());

    // Without a vehicle the work items are not offered.
    plat::ModalDriver nessuno([](plat::Form&) { ADD_FAILURE() << "no picker without a vehicle"; });
    f.ButtonLavorazioni->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare prima un veicolo")});

    risposta = QStringLiteral("12;Furgone bianco;targa AB123");
    f.ButtonAutoveicoli->click();
    EXPECT_EQ(f.EditVeicolo->text(), QStringLiteral("12"));
    EXPECT_EQ(f.MemoDescrVeicolo->toPlainText(), QStringLiteral("Furgone bianco;targa AB123"));
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].contains(QLatin1String("<NomeTabella>RET_VEICOLI</NomeTabella>"))) << richieste[0].toStdString();

    // Positioned on the current vehicle, a quote standing as "´".
    f.EditVeicolo->setText(QStringLiteral("1'2"));
    risposta.clear();
    f.ButtonAutoveicoli->click();
    EXPECT_TRUE(richieste[1].contains(QString::fromUtf8("<ValoreCampo>1´2</ValoreCampo>"))) << richieste[1].toStdString();
    EXPECT_EQ(f.EditVeicolo->text(), QString());
    EXPECT_EQ(f.MemoDescrVeicolo->toPlainText(), QString());
    EXPECT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(VeicoliRigheDDTTest, PickedWorkItemsBecomePricedRowsAndItemsWithoutPriceDescriptionRows)
{
    const qint64 id = nota(false);
    TDDTForm& f = apri(id);
    f.EditVeicolo->setText(QStringLiteral("12"));

    // Cancelled picker: no row.
    {
        plat::ModalDriver annulla([](plat::Form& w) { dynamic_cast<TRLavorazioniForm&>(w).ButtonCancel->click(); });
        f.ButtonLavorazioni->click();
    }
    EXPECT_EQ(righe().recordCount(), 0);

    // Every item of the vehicle is offered; the one left unselected gives no row.
    QStringList offerte;
    plat::ModalDriver scegli([&](plat::Form& w) {
        auto& d = dynamic_cast<TRLavorazioniForm&>(w);
        for (int i = d.ListLavorazioni->count() - 1; i >= 0; --i) {
            offerte.prepend(d.CodiceRiga(i));
            d.ListLavorazioni->item(i)->setSelected(d.CodiceRiga(i) != QLatin1String("L0"));
        }
        d.ButtonOk->click();
    });
    f.ButtonLavorazioni->click();
    EXPECT_EQ(offerte, (QStringList{"L0", "L1", "L2", "L3"}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The grouping ends at character 50.
    const QString raggruppata = QStringLiteral("Verniciatura portiera").leftJustified(38) + QStringLiteral(" CARROZZERIA");
    EXPECT_EQ(colonna("DESCRIZIONE"), raggruppata + QStringLiteral("|Tagliando|Controllo gratuito"));
    // The running total counts the amounts written: 85 + 50.
    EXPECT_TRUE(f.FrameDDTTestoEdit1->LabelTotImp->text().startsWith(QStringLiteral("135"))) << f.FrameDDTTestoEdit1->LabelTotImp->text().toStdString();

    memorizza(f);
    // Discounted: list price, discount and the discounted price as amount
    // (85, not the 90 the discount would give); list price only; no price:
    // a description row without quantity or VAT code.
    EXPECT_EQ(memorizzate(id), (QStringList{QStringLiteral("-|1|100|10|85|4|") + raggruppata.trimmed() + QStringLiteral("|-"),
                                            QStringLiteral("-|1|50|-|50|4|Tagliando|-"),
                                            QStringLiteral("-|-|-|-|-|-|Controllo gratuito|-")}));
}

TEST_F(VeicoliRigheDDTTest, AVehicleOrdersRowsAreCopiedWithoutTheirArticles)
{
    const qint64 ordine = ArchivioNote::ordine(QStringLiteral("ORD"));
    rigaOrdine(ordine, 2, QStringLiteral("ART3"), QStringLiteral("Articolo tre"), 2, 10, 4);
    rigaOrdine(ordine, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 3, 5);
    sql(QStringLiteral("UPDATE RIGHEORDC SET SCONTO = 20, IMPORTO = 16 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(ordine));
    const qint64 id = nota(false);
    riga(false, id, 1, "ART4", "Articolo quattro", 1, 7);
    TDDTForm& f = apri(id);

    // Nothing chosen: nothing added.
    f.ButtonOrdiniVeicoli->click();
    ASSERT_EQ(richieste.size(), 1);
    for (const char* parte : {"<NomeTabella>ORDC</NomeTabella>", "<Nome>NDOCUMENTO</Nome>",
                              "<CampoRitorno>ID</CampoRitorno>"})
        EXPECT_TRUE(richieste[0].contains(QLatin1String(parte))) << parte << "\n" << richieste[0].toStdString();
    EXPECT_EQ(righe().recordCount(), 1);

    risposta = QString::number(ordine);
    f.ButtonOrdiniVeicoli->click();
    memorizza(f);
    EXPECT_EQ(memorizzate(id), (QStringList{QStringLiteral("ART4|1|7|-|7|22|Articolo quattro|-"),
                                            QStringLiteral("-|3|5|-|15|22|Articolo uno|-"),
                                            QStringLiteral("-|2|10|20|16|4|Articolo tre|-")}));
}

class AcquisizioneLavorazioniDDTTest : public VeicoliRigheDDTTest {
protected:
    void SetUp() override
    {
        VeicoliRigheDDTTest::SetUp();
        if (val("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BARCODEUNICILAV'") == QLatin1String("0"))
            sql("CREATE TABLE BARCODEUNICILAV (BARCODELAVORAZIONE VARCHAR(30), ARTICOLOPRECEDENTE VARCHAR(30), "
                "ESTARTPREC VARCHAR(3), CODICEARTICOLO VARCHAR(30), ESTENSIONECODICEARTICOLO VARCHAR(3), "
                "LAVORAZIONE VARCHAR(10), QUANTITA DECIMAL(15,3), QUANTITALAVORATA DECIMAL(15,3))");
        sql("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('TAGLIO', 'Taglio laser')");
    }
    // Scripts the acquisition dialog: each shown dialog takes the next
    // barcode; past the last one it is cancelled.
    void acquisisci(TDDTForm& f, const QStringList& barcode)
    {
        int n = 0;
        plat::ModalDriver d([&](plat::Form& w) {
            auto& a = dynamic_cast<TAcqLavorazDDTForm&>(w);
            if (n >= barcode.size()) return a.ButtonCancel->click();
            a.EditLavorazione->setText(barcode.at(n++));
            a.ButtonOk->click();
        });
        f.FrameDDTTestoButton1->ButtonAcqLavorazioni->click();
        mostrati = d.driven();
    }
    int mostrati = 0;
};

TEST_F(AcquisizioneLavorazioniDDTTest, AnAcquiredStepWritesItsMaterialUpToTheUsableStockAndThreeDescriptionRows)
{
    // ART3 has 10 usable, ART4 5, then below zero.
    const struct {
        const char *materiale, *progmag;
        const char* quantita;   // QUANTITA, QUANTITALAVORATA
        const char* atteso;
    } casi[] = {
        {"ART3", nullptr, "15, 3", "12 to work, 10 usable: 10"},
        {"ART4", nullptr, "4, NULL", "4 to work, 5 usable: 4"},
        {"ART4", "-3", "4, 1", "usable below zero: 0"},
    };
    const int attese[] = {10, 4, 0};
    int i = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        if (c.progmag) sql(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = %1 WHERE CODICE = '%2'")
                               .arg(QLatin1String(c.progmag), QLatin1String(c.materiale)));
        const QString barcode = QStringLiteral("LAV-%1").arg(i);
        sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (BARCODELAVORAZIONE, ARTICOLOPRECEDENTE, CODICEARTICOLO, "
                           "LAVORAZIONE, QUANTITA, QUANTITALAVORATA) VALUES ('%1', '%2', 'ART1', 'TAGLIO', %3)")
                .arg(barcode, QLatin1String(c.materiale), QLatin1String(c.quantita)));
        const qint64 id = nota(false, QString::number(10 + i));
        TDDTForm& f = apri(id);
        f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        messaggi.clear();
        acquisisci(f, {barcode});
        EXPECT_EQ(mostrati, 1);
        // One empty row left for the user, who leaves it.
        EXPECT_EQ(righe().state(), plat::Dataset::Insert);
        righe().cancel();
        memorizza(f);
        const QString descrizione = val(QStringLiteral("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = '%1'")
                                            .arg(QLatin1String(c.materiale)));
        EXPECT_EQ(memorizzate(id),
                  (QStringList{QStringLiteral("%1|%2|-|-|-|-|%3|<Lavorazione=%4>")
                                   .arg(QLatin1String(c.materiale), QString::number(attese[i]), descrizione, barcode),
                               QStringLiteral("-|-|-|-|-|-|Taglio laser|-"), QStringLiteral("-|-|-|-|-|-|ART1|-"),
                               QStringLiteral("-|-|-|-|-|-|Articolo uno|-")}));
        EXPECT_EQ(val(QStringLiteral("SELECT UDM FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)),
                  QStringLiteral("PZ"));
        ++i;
    }
}

TEST_F(AcquisizioneLavorazioniDDTTest, AnUnknownBarcodeIsToldAndAskedAgain)
{
    sql("INSERT INTO BARCODEUNICILAV (BARCODELAVORAZIONE, ARTICOLOPRECEDENTE, CODICEARTICOLO, LAVORAZIONE, QUANTITA) "
        "VALUES ('LAV-1', 'ART3', 'ART1', 'TAGLIO', 2)");
    const qint64 id = nota(false);
    TDDTForm& f = apri(id);
    const QString ignoto = QStringLiteral("Attenzione: il barcode inserito non corrisponde a nessuna lavorazione");

    // Unknown, then cancelled: nothing written.
    acquisisci(f, {QStringLiteral("LAV-9")});
    EXPECT_EQ(mostrati, 2);
    EXPECT_EQ(messaggi.texts(), QStringList{ignoto});
    EXPECT_EQ(righe().recordCount(), 0);

    // Unknown (a value that would break a composed statement), then found.
    messaggi.clear();
    acquisisci(f, {QStringLiteral("X\" OR 1=1 --"), QStringLiteral("LAV-1")});
    EXPECT_EQ(mostrati, 2);
    EXPECT_EQ(messaggi.texts(), QStringList{ignoto});
    messaggi.clear();
    righe().cancel();
    memorizza(f);
    EXPECT_EQ(memorizzate(id).size(), 4);
}

} // namespace
