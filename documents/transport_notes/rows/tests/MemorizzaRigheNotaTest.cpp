// The save of a note's rows as the archive receives it: the amount as the
// row shows it, rounded, and a value the archive would refuse stopping the
// whole save before anything is written.
#include <gtest/gtest.h>

#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

class MemorizzaRigheNota : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    TFrameDDTTestoEdit& apri(qint64 id)
    {
        TTabXForm** slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        frame = std::make_unique<TFrameDDTTestoEdit>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = false;
        frame->Stato = &stato;
        frame->Inizializza();
        frame->CaricaTesto(QString::number(id));
        return *frame;
    }
    bool scrivi(int riga, const char* colonna, const QString& valore)
    {
        TModelloRighe* m = frame->ModelloGriglia();
        return m->setData(m->index(riga, m->columnOfField(QString::fromLatin1(colonna))), valore);
    }
    // The expression for each stored row, in row order.
    QStringList colonna(qint64 id, const char* espressione, int righe)
    {
        QStringList out;
        for (int n = 1; n <= righe; ++n)
            out << val(QStringLiteral("SELECT %1 FROM RIGHEDDT WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                           .arg(QLatin1String(espressione))
                           .arg(id)
                           .arg(n));
        return out;
    }

    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameDDTTestoEdit> frame;
    TStatoEditor stato;
};

} // namespace

TEST_F(MemorizzaRigheNota, TheAmountIsStoredRoundedAsTheRowShowsIt)
{
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 3.3333);
    TFrameDDTTestoEdit& f = apri(id);
    ASSERT_TRUE(scrivi(0, "QUANTITAINCIFRE", QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(f.TableTesto().fieldByName(QStringLiteral("IMPORTO")).asFloat(), 10);
    ASSERT_TRUE(f.Memorizza(QString::number(id)));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(IMPORTO AS DECIMAL(15,4)) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)),
              QStringLiteral("10"));
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS DECIMAL(15,4)) FROM DDT WHERE ID = %1").arg(id)),
              QStringLiteral("10"));
}

// A quantity the column cannot hold, on the third row: the save says which
// row and why, and the rows before it are not written either.
TEST_F(MemorizzaRigheNota, AValueRefusedOnOneRowLeavesEveryStoredRowAsItWas)
{
    const qint64 id = nota(false);
    for (int n = 1; n <= 3; ++n) riga(false, id, n, QStringLiteral("ART1"), QStringLiteral("R%1").arg(n), 1, 10);
    TFrameDDTTestoEdit& f = apri(id);
    ASSERT_TRUE(scrivi(0, "DESCRIZIONE", QStringLiteral("Cambiata")));
    ASSERT_TRUE(scrivi(0, "QUANTITAINCIFRE", QStringLiteral("2")));
    plat::MemTable& t = f.TableTesto();
    t.moveTo(2);
    t.edit();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1e16);
    t.post();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f.Memorizza(QString::number(id)));
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Attenzione: riga 3"))) << msg.texts()[0].toStdString();
    EXPECT_EQ(colonna(id, "DESCRIZIONE || ':' || CAST(QUANTITAINCIFRE AS INTEGER)", 3),
              (QStringList{QStringLiteral("R1:1"), QStringLiteral("R2:1"), QStringLiteral("R3:1")}));
    EXPECT_EQ(t.recordCount(), 3) << "the rows stay in the editor";
}
