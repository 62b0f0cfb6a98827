// The list page's production launch, its sender and recipient filter and
// its attachments: the refusals before any launch, the request the
// production window receives (a recording stand-in here) and the filter
// the chosen party puts on the list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <stdexcept>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lookup/PartiDDT.h"
#include "documents/transport_notes/editor/VeicoliDDT.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/list/FrameDDTRicerche.h"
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
            sql("CREATE TABLE STOPRODUZ (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, IDDOC INTEGER, LINEADOC VARCHAR(10))");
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
                const QString lancio = QStringLiteral("L%1").arg(aperture.size());
                sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, IDDOC, LINEADOC) VALUES ('%1', %2, 'DDT1')").arg(lancio, r.Codice));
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
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("E' necessario specificare una linea")});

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

} // namespace
