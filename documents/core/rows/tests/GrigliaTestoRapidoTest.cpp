// The grid part of a quick-rows page on a temporary archive: the rows of
// one document of its table straight from the database, standing on the
// row asked; the page's buttons switched with the page, the writing ones
// also by the read-only state with its reason in the banner.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/GrigliaTestoRapido.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class GrigliaTestoRapidoTest : public testing_support::ArchivioNote {};

TEST_F(GrigliaTestoRapidoTest, ShowsTheDocumentRowsAndSwitchesTheButtons)
{
    const qint64 id = ordine(), altro = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    for (int n : {1, 2, 3}) rigaOrdine(id, n, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
    rigaOrdine(altro, 1, QStringLiteral("ART1"), QStringLiteral("Altro"), 1, 10);
    TTabXForm** slot = contesto(utente);
    TDataModuleLert dm(slot);
    TGrigliaTestoRapido g;
    g.SlotContesto = slot;
    g.ModuloDocumenti = &dm;
    QPushButton* scrive = g.AggiungiPulsante(QStringLiteral("Scrive"), QStringLiteral("ButtonScrive"), true);
    QPushButton* legge = g.AggiungiPulsante(QStringLiteral("Legge"), QStringLiteral("ButtonLegge"), false);
    g.InizializzaGriglia(QStringLiteral("RIGHEORDC"), 999);
    g.show();
    g.CaricaRighe(QString::number(id), QStringLiteral("2"));
    EXPECT_EQ(g.RigheMostrate(), 3);
    EXPECT_EQ(g.QueryTesto.fieldByName(QStringLiteral("NRIGA")).asInteger(), 2);
    EXPECT_EQ(g.IdDocumento(), QString::number(id));

    struct Caso {
        bool pagina, scrittura;
        bool scriveAttivo, leggeAttivo;
    };
    for (const Caso& c : {Caso{true, true, true, true}, Caso{true, false, false, true}, Caso{false, true, false, false},
                          Caso{false, false, false, false}}) {
        g.AbilitaControlli(c.pagina);
        g.ControlliSolaLettura(c.scrittura, QStringLiteral("DOCUMENTO MOVIMENTATO"));
        EXPECT_EQ(scrive->isEnabled(), c.scriveAttivo);
        EXPECT_EQ(legge->isEnabled(), c.leggeAttivo);
        EXPECT_EQ(g.LabelSolaLettura->text(), c.scrittura ? QString() : QStringLiteral("DOCUMENTO MOVIMENTATO"));
        EXPECT_EQ(g.SolaLettura(), !c.scrittura);
    }
    g.CaricaRighe(QString());
    EXPECT_FALSE(g.QueryTesto.active());
    EXPECT_EQ(g.RigheMostrate(), 0);
}

} // namespace
