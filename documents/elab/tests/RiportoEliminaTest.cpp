// What was carried into a note taken back: rows from orders deleted with
// their quantities given back and the orders reopened, all or nothing; the
// renumbering of rows; the same through the processing library.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/PresaMagazzino.h"
#include "testing/elab/ArchivioRiportoTutto.h"

using namespace warf;

namespace
{

// Fixture that starts each test with a note of four rows, three of them carried from a completed
// order. stato() condenses the rows, the delivered quantities and the FATTURATO flag into one
// text, so a single comparison covers all three.
class CarriedRowsRemoval : public testing_support::ArchivioRiportoTutto
{
protected:
    qint64 nota_ = 0, ordine_ = 0;
    QList<qint64> mov_;
    // A note carried from a committed order (rows 1 reference, 2 and 3
    // from the movements) with a free row 4 added, the order complete.
    void SetUp() override
    {
        ArchivioRiportoTutto::SetUp();
        ordine_ = ordineImpegnato();
        mov_ = movimentiOrdine(ordine_);
        nota_ = nota(false);
        nuovaVista();
        plat::ScriptedMessages msg;
        ASSERT_TRUE(elab().RiportaTuttoDDTC(QString::number(nota_), QString::number(ordine_), false, false));
        ASSERT_TRUE(elab().EvadiCompleto(QString::number(ordine_), "ORDC"));
        (*elab().SlotContesto)->IBTransaction1.commitRetaining();
        // Number 4 puts the free row behind the three carried ones. Once they are gone it has to
        // move to 1, which makes the renumbering visible.
        riga(false, nota_, 4, "ART2", "Riga libera", 1, 1);
        nuovaVista();
    }
    QString stato()
    {
        // The inner select sorts the movements by RIFNRIGADOC before LIST joins them, because LIST
        // has no order clause of its own. LIST also skips nulls, so a null QUANTITAEVASA would
        // shorten the list instead of showing as zero.
        return righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota_).join(';') + " evase " +
               val(QString("SELECT LIST(CAST(QUANTITAEVASA AS VARCHAR(20)), ',') FROM (SELECT QUANTITAEVASA FROM "
                           "MOVORD WHERE RIFIDDOC = %1 ORDER BY RIFNRIGADOC)")
                       .arg(ordine_)) +
               " fatturato " + colonna("ORDC", ordine_, "FATTURATO");
    }
};

TEST_F(CarriedRowsRemoval, OrderRowsGoAndTheFreeRowBecomesTheFirst)
{
    ASSERT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota_).size(), 4);
    // section() keeps what follows the separator, so only quantities and flag are checked. They
    // must start above zero, or the zeros expected after the removal would prove nothing.
    ASSERT_EQ(stato().section(" evase ", 1), "2.000,1.000 fatturato 1");
    plat::ScriptedMessages msg;
    // With the last argument false the carried rows are deleted: delivered 2.000 and 1.000 both
    // return to 0.000, FATTURATO goes from 1 to 0, and row 4 becomes row 1.
    ASSERT_TRUE(elab().EliminaRigheDDT(QString::number(nota_), "DDT", false)) << msg.texts().join('\n').toStdString();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(stato(), "1|ART2|Riga libera| evase 0.000,0.000 fatturato 0");
}

TEST_F(CarriedRowsRemoval, FailedRenumberingLeavesEverythingAsItWas)
{
    // Taken before the trigger exists and compared at the end, this text shows that neither rows
    // nor quantities nor the flag kept a partial change.
    const QString prima = stato();
    sql("CREATE EXCEPTION RINUMERAZIONE_VIETATA 'rinumerazione vietata'");
    // The trigger refuses only updates that change NRIGA. Deleting rows is still allowed, so the
    // call fails at moving the free row from 4 to 1 and has to undo the rest.
    sql("CREATE TRIGGER RIGHEDDT_NO_RINUMERA FOR RIGHEDDT BEFORE UPDATE AS BEGIN "
        "IF (NEW.NRIGA <> OLD.NRIGA) THEN EXCEPTION RINUMERAZIONE_VIETATA; END");
    nuovaVista();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(elab().EliminaRigheDDT(QString::number(nota_), "DDT", false));
    ASSERT_EQ(msg.texts().size(), 1);
    // Only the fixed opening up to the carriage return is compared; the text after it is left
    // open.
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno durante la ricompattazione delle righe del documento:\r"))
        << msg.texts()[0].toStdString();
    EXPECT_EQ(stato(), prima);
}

TEST_F(CarriedRowsRemoval, OnlyCancellingCommitmentsDeletesNoRow)
{
    plat::ScriptedMessages msg;
    // With the last argument true the order's movements themselves are deleted and SCARICATO is
    // cleared, while the four note rows stay with their numbers.
    ASSERT_TRUE(elab().EliminaRigheDDT(QString::number(nota_), "DDT", true));
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine_)), "0");
    EXPECT_EQ(colonna("ORDC", ordine_, "SCARICATO"), "0");
    EXPECT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", nota_).size(), 4);
}

TEST_F(CarriedRowsRemoval, RenumberingClosesTheGaps)
{
    const qint64 altra = nota(false);
    // The gaps sit before the first row and between the others. The numbers 2, 5 and 9 must become
    // 1, 2 and 3 in the same relative order, which the descriptions make visible.
    for (int n : {2, 5, 9}) riga(false, altra, n, "ART1", QString("Riga %1").arg(n), 1, 1);
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().SistemaNumerazioneRighe(QString::number(altra), "RIGHEDDT"));
    EXPECT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", altra),
              (QStringList{"1|ART1|Riga 2|", "2|ART1|Riga 5|", "3|ART1|Riga 9|"}));
    // A row written after the module was created is renumbered too.
    riga(false, altra, 7, "ART2", "Nuova", 1, 1);
    nuovaVista();
    ASSERT_TRUE(elab().SistemaNumerazioneRighe(QString::number(altra), "RIGHEDDT"));
    // The new row had number 7 while the others had already been closed up to 1, 2 and 3, so it
    // sorts last and becomes 4.
    EXPECT_EQ(righeDoc("RIGHEDDT", "CODICEDOCUMENTO", altra).last(), "4|ART2|Nuova|");
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    // Nothing to renumber counts as success. The second argument names the table, here the invoice
    // rows instead of the note rows.
    EXPECT_TRUE(elab().SistemaNumerazioneRighe("987654", "RIGHE"));
}

TEST_F(CarriedRowsRemoval, InvoiceRowsWithMovementsReopenTheirNoteOrTheInvoice)
{
    const qint64 fatt = fattura();
    // Both flags are raised by hand first, so that finding them at 0 afterwards can only come from
    // the removal.
    sql(QString("UPDATE FATTURE SET SCARICATO = 1 WHERE ID = %1").arg(fatt));
    sql(QString("UPDATE DDT SET IDFATTURA = %1, FATTURATO = 1 WHERE ID = %2").arg(fatt).arg(nota_));
    // Inserts a stock movement and returns its id, which is drawn from the generator first because
    // the invoice rows must refer to it. RIFIDDOC can hold the id of a note or of an invoice;
    // RIFLINEADOC differs between the two.
    auto movimento = [&](qint64 idDoc, const char* linea) {
        const qint64 m = val("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE").toLongLong();
        sql(QString("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, RIFIDDOC, RIFLINEADOC) "
                    "VALUES (%1, 1, 'VEN', '2024-07-01', 'ART1', 1, %2, '%3')")
                .arg(m)
                .arg(idDoc)
                .arg(linea));
        return m;
    };
    // One movement belongs to the note and one to the invoice itself, so both ways of reopening a
    // document are covered by one call.
    const qint64 daNota = movimento(nota_, "DDT1"), propria = movimento(fatt, "FATT");
    sql(QString("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Testo')").arg(fatt));
    // Row 2 points at the note's movement and is marked with DADDT, row 4 below points at the
    // invoice's own. Rows 1 and 3 have no movement and must survive, with row 3 moving up to 2.
    sql(QString("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, RIFMOVMAG, DADDT) "
                "VALUES (%1, 2, 'ART1', 1, %2, 1)")
            .arg(fatt)
            .arg(daNota));
    sql(QString("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, 3, 'Libera')").arg(fatt));
    sql(QString("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, RIFMOVMAG) VALUES (%1, 4, 'ART1', "
                "1, %2)")
            .arg(fatt)
            .arg(propria));
    nuovaVista();
    plat::ScriptedMessages msg;
    ASSERT_TRUE(elab().EliminaRigheFattura(QString::number(fatt), "FATTURE", true)) << msg.texts().join('\n').toStdString();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(righeDoc("RIGHE", "CODICEFATTURA", fatt), (QStringList{"1||Testo|", "2||Libera|"}));
    EXPECT_EQ(colonna("DDT", nota_, "FATTURATO"), "0");
    EXPECT_EQ(colonna("FATTURE", fatt, "SCARICATO"), "0");
    // The movements go together with their rows, whichever document they belonged to.
    EXPECT_EQ(val(QString("SELECT COUNT(*) FROM MOVMAG WHERE ID IN (%1, %2)").arg(daNota).arg(propria)), "0");
}

// Every writer of order or stock movements here, run while another user's
// closing holds a warehouse it moves: refused with the closing's message,
// nothing written; once the closing is over the same call goes through.
TEST_F(CarriedRowsRemoval, WritersAreRefusedWhileAClosingHoldsTheirWarehouse)
{
    const qint64 ordine = ordineCliente("9", QDate(2024, 7, 1));
    const qint64 fatt = fattura();
    const qint64 carico = nota(true);
    const qint64 ordineF = ordineFornitore();
    // Fingerprint of what the writers can touch: row counts, plus the sums of QUANTITAEVASA and
    // BACKORD for updates that leave the counts alone. The sums need COALESCE because SUM over no
    // rows is null, and joining a null would make the whole text null.
    auto traccia = [&] {
        return val("SELECT (SELECT COUNT(*) FROM MOVMAG) || '|' || (SELECT COUNT(*) FROM MOVORD) || '|' || "
                   "(SELECT COALESCE(SUM(QUANTITAEVASA), 0) || ':' || COALESCE(SUM(BACKORD), 0) FROM MOVORD) || '|' || (SELECT COUNT(*) FROM RIGHEDDT) || "
                   "'|' || (SELECT COUNT(*) FROM RIGHEDDTCAR) || '|' || (SELECT COUNT(*) FROM RIGHE) FROM RDB$DATABASE");
    };
    // Creates a fresh movement of 5 pieces on the given warehouse and returns the fields of a row
    // carrying 3 of them.
    auto rigaCliente = [&](int magazzinoOrdine) {
        const qint64 mov = movimentoCliente(ordine, "ART1", 5);
        sql(QString("UPDATE MOVORD SET MAGAZZINO = %1 WHERE ID = %2").arg(magazzinoOrdine).arg(mov));
        return rigaT("ART1", 3, 2.5, mov);
    };
    // Shared between prepara and scrivi, which capture them by reference. They are declared before
    // the table and filled by prepara, so scrivi must not run first.
    Campi campi;
    qint64 movimento = 0;
    // The first two cases write to the same note and differ in the order's warehouse: a closing on
    // either warehouse has to stop the row.
    const struct {
        const char* nome;
        int magazzino; // the one the closing holds
        std::function<void()> prepara;
        std::function<bool()> scrivi;
    } casi[] = {
        {"note row, order on the note's warehouse", 1, [&] { campi = rigaCliente(1); },
         [&] { return elab().RiportaRigaDDTC(QString::number(nota_), sorgente(campi), "T"); }},
        {"note row, order on another warehouse", 2, [&] { campi = rigaCliente(2); },
         [&] { return elab().RiportaRigaDDTC(QString::number(nota_), sorgente(campi), "T"); }},
        {"incoming note row", 1,
         [&] {
             campi = {{"CODICEARTICOLO", "ART1"}, {"DESCRIZIONE", "Viti"}, {"QUANTITAINCIFRE", 5.0},
                      {"PREZZOUNITARIO", 2.5},    {"IMPORTO", 12.5},      {"ID", QString::number(movimentoOrdine(ordineF, 1))}};
         },
         [&] { return elab().RiportaRigaDDTF(QString::number(carico), sorgente(campi), "T"); }},
        {"back order of an order movement", 2,
         [&] {
             movimento = movimentoCliente(ordine, "ART1", 5);
             sql(QString("UPDATE MOVORD SET MAGAZZINO = 2 WHERE ID = %1").arg(movimento));
         },
         [&] {
             // The call's own outcome is not used here; the case is judged by reading BACKORD
             // back. The value is given as text with a decimal comma and must arrive as 2.5.
             elab().MettiBackOrd(sorgente({{"ID", QString::number(movimento)}, {"BACKORD", "2,5"}}));
             return numero(QString("SELECT BACKORD FROM MOVORD WHERE ID = %1").arg(movimento)) == 2.5;
         }},
        {"note's order rows taken back", 2, [] {},
         [&] { return elab().EliminaRigheDDT(QString::number(nota_), "DDT", false); }},
        {"invoice rows with their movements taken back", 1,
         [&] {
             const qint64 m = val("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE").toLongLong();
             sql(QString("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, RIFIDDOC, "
                         "RIFLINEADOC) VALUES (%1, 1, 'VEN', '2024-07-01', 'ART1', 1, %2, 'FATT')")
                     .arg(m)
                     .arg(fatt));
             sql(QString("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, RIFMOVMAG) "
                         "VALUES (%1, 1, 'ART1', 1, %2)")
                     .arg(fatt)
                     .arg(m));
         },
         [&] { return elab().EliminaRigheFattura(QString::number(fatt), "FATTURE", true); }},
    };
    // The closing is taken through a second context's database, so that it stands for another user
    // and not for the module under test.
    plat::Database& altro = (*contesto(2))->IBDatabase1;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The preparation writes movements itself, so it has to finish before the closing takes
        // hold and before the fingerprint is read.
        c.prepara();
        // Held by pointer so that it can be released in the middle of the pass, with the refused
        // and the accepted call sharing one setup.
        auto chiusura = std::make_unique<TPresaChiusura>(altro, c.magazzino);
        nuovaVista();
        const QString prima = traccia();
        {
            plat::ScriptedMessages msg;
            EXPECT_FALSE(c.scrivi());
            EXPECT_EQ(msg.texts(), QStringList{TestoChiusuraInCorso()});
        }
        EXPECT_EQ(traccia(), prima);
        chiusura.reset();
        nuovaVista();
        plat::ScriptedMessages msg;
        EXPECT_TRUE(c.scrivi()) << msg.texts().join('\n').toStdString();
        // A changed fingerprint also shows that the comparison above would have noticed what this
        // case writes.
        EXPECT_NE(traccia(), prima);
    }
}

// Runs on the same prepared note, but reaches the processing code through the loaded library
// instead of through elab().
class CarriedRowsRemovalLibrary : public CarriedRowsRemoval
{
protected:
    void SetUp() override
    {
        CarriedRowsRemoval::SetUp();
        // QFile::link does not replace an existing file, so a link left by an earlier run has to
        // go first.
        QFile::remove(plat::programFolder() + "VelmoElab.so");
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), plat::programFolder() + "VelmoElab.so"));
        ASSERT_TRUE(libreria.load("VelmoElab.dll")) << libreria.errorText().toStdString();
    }
    void TearDown() override
    {
        // The library is unloaded before the base fixture is taken down, the reverse of the order
        // in SetUp.
        libreria.unload();
        CarriedRowsRemoval::TearDown();
    }
    plat::SiblingLibrary libreria;
};

TEST_F(CarriedRowsRemovalLibrary, EditorsClearingThroughTheLibraryDoesTheSame)
{
    using FnAzzera = int (*)(int, int, const char*);
    plat::ScriptedMessages msg;
    // Neither 0 nor 1, the two results expected below, so a callback that never ran would be
    // noticed.
    int esito = -1;
    ASSERT_TRUE(ChiamaVelmoElab("AzzeraRigDdtRifOrd", "l'azzeramento righe DDT con riferimento ordine", [&](void* f) {
        // The cast must match the exported function's signature exactly, as nothing checks it. The
        // note's 64-bit id is narrowed to int for the call.
        esito = reinterpret_cast<FnAzzera>(f)(utente, int(nota_), "DDT");
    }));
    EXPECT_EQ(esito, 1);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('\n').toStdString();
    EXPECT_EQ(stato(), "1|ART2|Riga libera| evase 0.000,0.000 fatturato 0");

    esito = -1;
    ASSERT_TRUE(ChiamaVelmoElab("AzzeraRigDdtRifOrd", "l'azzeramento righe DDT con riferimento ordine", [&](void* f) {
        // The note's id with the invoice table's name makes the operation fail. The outer call
        // still succeeds, because the function was found and run; the failure shows in esito and
        // in the message.
        esito = reinterpret_cast<FnAzzera>(f)(utente, int(nota_), "FATTURE");
    }));
    EXPECT_EQ(esito, 0);
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno")) << msg.texts()[0].toStdString();
}

} // namespace
