// The vehicle of a receipt carried into its notes before a preview: the
// columns of the setting and the mileage once each, quotes stored as "´",
// nothing without vehicle or with vehicle management off, and a name that
// is no vehicle column warned while the others are copied.
#include <gtest/gtest.h>

#include <QPushButton>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"

using namespace warf;

namespace {

// Both tables touched here outlive a loop pass, so the cases rely on each pass rewriting the
// settings, vehicle and receipt before the form is opened.
class VeicoliCorrispTest : public testing_support::ArchivioCorrisp {
protected:
    // The company setting, in place of any before.
    void imposta(const QString& nome, const QString& testo)
    {
        // Deleting first leaves a single row for the name, so a case cannot read the value set by
        // the one before it.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, testo);
    }
};

TEST_F(VeicoliCorrispTest, TheVehicleGoesIntoTheNotesOnceBeforeThePreview)
{
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    struct Caso {
        const char* nome;
        QString gestione, colonne, telaio, veicolo;
        int km;
        QString note, attese, avviso;
    };
    // The expected texts pin the format: setting lines are trimmed, blank ones ignored, labels
    // written in lower case. So " telaio \n\n" with "ZF'A1" and mileage 0 gives just "telaio:
    // ZF´A1", with no Km part.
    const Caso casi[] = {
        {"two columns and the mileage after the notes", "1", "TELAIO\nTIPOMOTORE", "ZFA123", "AUTO1", 45000,
         "Cliente abituale", "Cliente abituale.\r\ntelaio: ZFA123 - tipomotore: Diesel - Km: 45000", ""},
        {"a quote, no mileage, no notes", "1", " telaio \n\n", "ZF'A1", "AUTO1", 0, "", "telaio: ZF\u00B4A1", ""},
        {"labels already in the notes", "1", "TELAIO\nTIPOMOTORE", "ZFA123", "AUTO1", 900,
         "telaio: X - tipomotore: Y - Km: 10", "telaio: X - tipomotore: Y - Km: 10", ""},
        {"an empty value", "1", "VERSIONE", "ZFA123", "AUTO1", 0, "", "", ""},
        {"vehicle management off", "0", "TELAIO", "ZFA123", "AUTO1", 45000, "n", "n", ""},
        {"no vehicle", "1", "TELAIO", "ZFA123", "", 45000, "n", "n", ""},
        {"a name that is no vehicle column", "1", "VERNICE\nTELAIO\nCERCHI", "ZFA123", "AUTO1", 0, "",
         "telaio: ZFA123", "Attenzione: colonna veicolo inesistente: VERNICE, CERCHI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        imposta(QStringLiteral("AbilitaGestioneVeicoli"), c.gestione);
        imposta(QStringLiteral("DatiVeicoloPassareAutoM"), c.colonne);
        // Doubling the quote keeps the SQL literal whole, so ZF'A1 is stored with its single
        // quote. VERSIONE is NULL to serve the case of the empty value.
        sql(QStringLiteral("UPDATE VEICOLI SET TELAIO = '%1', TIPOMOTORE = 'Diesel', VERSIONE = NULL "
                           "WHERE CODICEVEICOLO = 'AUTO1'")
                .arg(QString(c.telaio).replace("'", "''")));
        // NOTE is put back for each case, because the previous previews have written to it. The
        // notes enter the statement as they stand, so a case's text must hold no single quote.
        sql(QStringLiteral("UPDATE CORRISP SET CODICEVEICOLO = %1, KM = %2, NOTE = '%3' WHERE ID = %4")
                .arg(c.veicolo.isEmpty() ? QStringLiteral("NULL") : "'" + c.veicolo + "'")
                .arg(c.km)
                .arg(c.note)
                .arg(id));
        TCorrispForm& f = finestra();
        ASSERT_TRUE(f.Posiziona(id));
        // Cleared after positioning, so that only messages raised by the two previews are
        // compared.
        messaggi.clear();
        // Twice: the second preview adds nothing.
        for (int volta = 0; volta < 2; ++volta) {
            f.FrameCorrispEdit1_1->ButtonVisualizza->click();
            EXPECT_EQ(colonna(id, "NOTE"), c.attese) << "preview " << volta + 1;
        }
        QStringList avvisi;
        for (const QString& t : messaggi.texts())
            if (t.startsWith("Attenzione")) avvisi << t;
        // The warning is due once per preview, hence twice, even though the second one adds
        // nothing to the notes. Both unknown names share one message.
        EXPECT_EQ(avvisi, c.avviso.isEmpty() ? QStringList() : (QStringList{c.avviso, c.avviso}));
        EXPECT_EQ(stampe.last(), QStringLiteral("Interattivo|%1|").arg(id)) << "the preview goes on";
    }
}

TEST(NoteVeicolo, TheAdditionLosesItsTrailingDashAndFollowsTheNotes)
{
    struct Caso { QString note, aggiunta, attese; };
    // Each piece arrives followed by " - ", and only the last dash goes. A period and a line break
    // join the addition to existing notes, while an empty addition leaves "Note" without the
    // period.
    const Caso casi[] = {
        {"", "targa: AB123 - marca: FIAT - Km: 900 - ", "targa: AB123 - marca: FIAT - Km: 900"},
        {"Note", "Km: 1 - ", "Note.\r\nKm: 1"},
        {"Note", "", "Note"},
        {"", "marca: D'Ors - ", "marca: D\u00B4Ors"},
    };
    for (const Caso& c : casi) EXPECT_EQ(ComponiNoteVeicolo(c.note, c.aggiunta), c.attese) << c.aggiunta.toStdString();
}

} // namespace
