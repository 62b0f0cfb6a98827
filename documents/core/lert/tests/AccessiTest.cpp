// The access record of transport notes and the notice of ready
// integrations, seen from two users' modules.
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/ui/Messages.h"

namespace {

using Accessi = Documenti;

// The two modules work on separate attachments, so a value read through the other one has already
// been committed. The -1 on the first read stands for a note with no access record.
TEST_F(Accessi, FirstWriteInsertsThenUpdatesAndReadsSeeOtherUsers)
{
    warf::TDataModuleLert& a = modulo();
    warf::TDataModuleLert& b = modulo();
    EXPECT_EQ(a.GetCampoAccessiDDT("5", "ULTIMOUSERTESTO"), -1);
    ASSERT_TRUE(a.SetCampoAccessiDDT("5", "ULTIMOUSERTESTO", 3));
    EXPECT_EQ(b.GetCampoAccessiDDT("5", "ULTIMOUSERTESTO"), 3);
    EXPECT_EQ(b.GetCampoAccessiDDT("5", "NUOVEINTEGRAZIONIPRONTE"), -1);  // NULL
    ASSERT_TRUE(b.SetCampoAccessiDDT("5", "ULTIMOUSERTESTO", 8));
    EXPECT_EQ(a.GetCampoAccessiDDT("5", "ULTIMOUSERTESTO"), 8);
    // The second write came from the other module, yet one row with ID 1 remains: it updated the
    // row that the first write had inserted.
    EXPECT_EQ(val("SELECT COUNT(*) || '|' || MIN(ID) FROM ACCESSIDDT WHERE IDDDT = 5"), "1|1");

    // Only the record's two columns reach a statement.
    plat::ScriptedMessages m;
    EXPECT_EQ(a.GetCampoAccessiDDT("5", "ID"), -1);
    EXPECT_FALSE(a.SetCampoAccessiDDT("5", "ULTIMOUSERTESTO = 0, IDDDT", 1));
    EXPECT_FALSE(a.SetCampoAccessiDDT("5 OR 1=1", "ULTIMOUSERTESTO", 1));
    // Three calls are refused but two messages are expected, and the first speaks of updating the
    // record.
    ASSERT_EQ(m.shown().size(), 2u);
    EXPECT_TRUE(m.shown()[0].text.startsWith("Errore interno durante l'aggiornamento degli accessi DDT\r"));
    EXPECT_EQ(val("SELECT ULTIMOUSERTESTO || '|' || IDDDT FROM ACCESSIDDT"), "8|5");
}

// The value 1 marks a waiting notice, and showing it stores 0. That reset is kept in the table, so
// the later calls from either module find nothing to show.
TEST_F(Accessi, PendingNoticeIsShownOnce)
{
    warf::TDataModuleLert& a = modulo();
    warf::TDataModuleLert& b = modulo();
    plat::ScriptedMessages m;
    b.VerificaSegnalazioniDDT("9");  // no record: nothing
    ASSERT_TRUE(a.SetCampoAccessiDDT("9", "NUOVEINTEGRAZIONIPRONTE", 2));
    b.VerificaSegnalazioniDDT("9");  // not exactly 1: nothing
    EXPECT_TRUE(m.shown().empty());
    ASSERT_TRUE(a.SetCampoAccessiDDT("9", "NUOVEINTEGRAZIONIPRONTE", 1));
    b.VerificaSegnalazioniDDT("9");
    b.VerificaSegnalazioniDDT("9");
    a.VerificaSegnalazioniDDT("9");
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.shown()[0].text, "Integrazioni pronte");
    EXPECT_EQ(val("SELECT NUOVEINTEGRAZIONIPRONTE FROM ACCESSIDDT WHERE IDDDT = 9"), "0");
}

} // namespace
