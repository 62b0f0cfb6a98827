// The warehouse look-ups of the processing module, and what it does when
// the caller left its data modules unset.
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioElab.h"
#include "warehouse/data/DMWarf.h"

namespace {

class WarehouseLookups : public testing_support::ArchivioElab {};

TEST_F(WarehouseLookups, WarehouseOfADocumentFallsBackToTheCurrentOne)
{
    const QString ordine = QString::number(ordineCliente("1", QDate(2024, 7, 1)));
    const QString idNota = QString::number(nota(false));
    struct Caso {
        QString linea, tabella, id, magazzino;
    };
    const Caso casi[] = {
        {"OCE", "", "", "2"},            // the line's own warehouse
        {"", "ORDC", ordine, "2"},       // the line read from the header
        {"", "DDT", idNota, "1"},         // a line that links no warehouse
        {"DDT1", "", "", "1"},
        {"", "DDT", "999", "1"},         // no such document
        {"NONCE", "", "", "1"},          // no such line
        {"", "ANAMAG", "1", "1"},        // only header tables are read
        {"", "DDT", "1 OR 1=1", "1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE((c.linea + "|" + c.tabella + "|" + c.id).toStdString());
        QString magazzino = "x";
        elab().MagazzinoLinea(c.linea, c.tabella, c.id, magazzino);
        EXPECT_EQ(magazzino, c.magazzino);
    }

    // The warehouse module is read at every use, not copied at creation.
    documenti->ModuloMagazzino->MagazzinoCorrente = "7";
    QString magazzino;
    elab().MagazzinoLinea("DDT1", "", "", magazzino);
    EXPECT_EQ(magazzino, "7");
}

TEST_F(WarehouseLookups, OpeningAndSubTypeOfAWarehouse)
{
    QString apertura = "x";
    elab().AperturaMagazzino("1", apertura);
    EXPECT_EQ(apertura, "3");  // the later DATAAPERTURA, not the higher id
    elab().AperturaMagazzino("2", apertura);
    EXPECT_EQ(apertura, "0");

    QString sub = "x";
    elab().SubMagTipoMagazzino("2", sub);
    EXPECT_EQ(sub, "DEP");
    elab().SubMagTipoMagazzino("9", sub);
    EXPECT_EQ(sub, "");
    elab().SubMagTipoMagazzino("x", sub);
    EXPECT_EQ(sub, "");
}

TEST_F(WarehouseLookups, UnsetDataModulesGiveAnInternalErrorNotACrash)
{
    elab();
    plat::ScriptedMessages messaggi;
    elab().ModuloMagazzino = nullptr;
    QString magazzino = "x", apertura = "x";
    elab().MagazzinoLinea("OCE", "", "", magazzino);
    elab().AperturaMagazzino("1", apertura);
    EXPECT_EQ(magazzino, "");
    EXPECT_EQ(apertura, "");
    ASSERT_EQ(messaggi.shown().size(), 2u);
    EXPECT_TRUE(messaggi.shown()[0].text.startsWith("Errore interno"));
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);

    // A cell that holds no module counts as unset too.
    warf::TDataModuleLert* vuoto = nullptr;
    elab().ModuloDocumenti = &vuoto;
    messaggi.clear();
    EXPECT_EQ(elab().Documenti(), nullptr);
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.shown()[0].text.startsWith("Errore interno"));
    elab().ModuloDocumenti = &documenti;
    EXPECT_EQ(elab().Documenti(), documenti);
}

} // namespace
