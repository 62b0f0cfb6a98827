// The save of a note's rows as the archive receives it: the amount as the
// row shows it, rounded, and a value refused on one row leaving every stored
// row as it was.
#include <gtest/gtest.h>

#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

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

// The amount rounded to the decimals of the note's amounts, which may be
// fewer than those of the row's own arithmetic (the totals' decimals).
TEST_F(MemorizzaRigheNota, TheAmountIsStoredRoundedAsTheRowShowsIt)
{
    const struct {
        int decimaliImporti;
        double prezzo;
    } casi[] = {{2, 3.3333}, {0, 3.35}};
    int conto = 0;
    for (const auto& c : casi) {
        const qint64 id = nota(false, QString::number(++conto));
        riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, c.prezzo);
        TFrameDDTTestoEdit& f = apri(id);
        ASSERT_TRUE(dm->ModuloMagazzino);
        dm->ModuloMagazzino->DecimaliImportiTot = c.decimaliImporti;
        ASSERT_TRUE(scrivi(0, "QUANTITAINCIFRE", QStringLiteral("3")));
        EXPECT_DOUBLE_EQ(f.TableTesto().fieldByName(QStringLiteral("IMPORTO")).asFloat(), 10) << c.decimaliImporti;
        ASSERT_TRUE(f.Memorizza(QString::number(id)));
        EXPECT_EQ(
            val(QStringLiteral("SELECT CAST(IMPORTO AS DECIMAL(15,4)) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)),
            QStringLiteral("10"))
            << c.decimaliImporti;
        EXPECT_EQ(val(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS DECIMAL(15,4)) FROM DDT WHERE ID = %1").arg(id)),
                  QStringLiteral("10"))
            << c.decimaliImporti;
    }
}

// A value refused on the third row, by the save's own check (a quantity the
// column cannot hold) or by the archive as the row is inserted, after the
// rows before it went in: the save says why, and every stored row stays as
// it was.
TEST_F(MemorizzaRigheNota, AValueRefusedOnOneRowLeavesEveryStoredRowAsItWas)
{
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'Riga non ammessa'");
    sql("CREATE TRIGGER RIGHEDDT_NO FOR RIGHEDDT BEFORE INSERT AS BEGIN "
        "IF (NEW.DESCRIZIONE = 'Rifiutata') THEN EXCEPTION RIGA_RIFIUTATA; END");
    const struct {
        const char* colonna;
        QVariant valore;
        const char* messaggio;
    } casi[] = {{"QUANTITAINCIFRE", 1e16, "Attenzione: riga 3"},
                {"DESCRIZIONE", QStringLiteral("Rifiutata"), "Riga non ammessa"}};
    int conto = 0;
    for (const auto& c : casi) {
        const qint64 id = nota(false, QString::number(++conto));
        for (int n = 1; n <= 3; ++n) riga(false, id, n, QStringLiteral("ART1"), QStringLiteral("R%1").arg(n), 1, 10);
        TFrameDDTTestoEdit& f = apri(id);
        ASSERT_TRUE(scrivi(0, "DESCRIZIONE", QStringLiteral("Cambiata")));
        ASSERT_TRUE(scrivi(0, "QUANTITAINCIFRE", QStringLiteral("2")));
        plat::MemTable& t = f.TableTesto();
        t.moveTo(2);
        t.edit();
        t.fieldByName(QString::fromLatin1(c.colonna)).setValue(c.valore);
        t.post();
        plat::ScriptedMessages msg;
        EXPECT_FALSE(f.Memorizza(QString::number(id))) << c.colonna;
        ASSERT_EQ(msg.texts().size(), 1) << c.colonna;
        EXPECT_TRUE(msg.texts()[0].contains(QString::fromLatin1(c.messaggio))) << msg.texts()[0].toStdString();
        EXPECT_EQ(colonna(id, "DESCRIZIONE || ':' || CAST(QUANTITAINCIFRE AS INTEGER)", 3),
                  (QStringList{QStringLiteral("R1:1"), QStringLiteral("R2:1"), QStringLiteral("R3:1")}))
            << c.colonna;
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), 3)
            << c.colonna;
        EXPECT_EQ(t.recordCount(), 3) << "the rows stay in the editor";
    }
}
