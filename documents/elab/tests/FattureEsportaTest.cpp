// The invoice functions of the processing library, loaded by name from the
// program folder as the invoice generation calls them: each call opens the
// user's own context, so the header committed by one call is seen by the
// next.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioFatture.h"

namespace {

using FnTestata = int32_t (*)(int32_t, const char*, const char*, const char*);
using FnTestataNum = int32_t (*)(int32_t, const char*, const char*, const char*, const char*);
using FnGiro = int32_t (*)(int32_t, const char*, const char*, int32_t);

// Calls the invoice functions through pointers looked up by name in the built library, then checks
// the headers, rows and links they leave in the archive. SetUp puts the library in the program
// folder and loads it, and TearDown unloads it. A test first creates a header, whose id is the
// answer, then passes that id to the function that carries the note's rows onto it.
class InvoiceLibrary : public testing_support::ArchivioFatture {
protected:
    void SetUp() override
    {
        ArchivioFatture::SetUp();
        // QFile::link does not overwrite an existing name, so a link left by an earlier run has to
        // go first.
        QFile::remove(plat::programFolder() + "VelmoElab.so");
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), plat::programFolder() + "VelmoElab.so"));
        // The library is asked for under its .dll name although the file linked above ends in .so.
        // A failure here is fatal and the test body is not run.
        ASSERT_TRUE(libreria.load("VelmoElab.dll")) << libreria.errorText().toStdString();
        // The demo's note lines: the invoice line and the reference wording.
        sql("UPDATE LINEE SET RIFINFATT = 'Rif. ns. DDT n. NUMERODOC del DATADOC' WHERE NOME = 'DDT1'");
        // NUMERODOC and DATADOC are filled in from the note: number 55 of 2 July 2024 gives "Rif.
        // Vs. DDT n. 55 del 02/07/2024".
        sql("UPDATE LINEE SET RIFINFATT = 'Rif. Vs. DDT n. NUMERODOC del DATADOC' WHERE NOME = 'DCAR1'");
    }
    void TearDown() override
    {
        libreria.unload();
        ArchivioFatture::TearDown();
    }
    // A member, so that it stays loaded for the whole test: the function pointers are valid only
    // until unload().
    plat::SiblingLibrary libreria;
};

TEST_F(InvoiceLibrary, HeaderThenNoteGiveOneInvoiceWithTheNotesBlock)
{
    // The demo's open sales note: rows, transport charges, not moved.
    const qint64 nota = this->nota(false, "0007", QDate(2024, 7, 1));
    riga(false, nota, 1, "ART1", "Articolo uno", 5, 12);
    riga(false, nota, 2, "ART2", "Articolo due", 3, 4);
    aggiorna("DDT", nota, "SPESETRASPORTO = 15");
    // The compiler cannot check the type given here against the exported function, so the aliases
    // above must be kept in step with the library by hand.
    auto testata = libreria.function<FnTestata>("GeneraTestataFTDaDDT");
    auto giro = libreria.function<FnGiro>("GiraDDTSuFT");
    ASSERT_NE(testata, nullptr);
    ASSERT_NE(giro, nullptr);

    plat::ScriptedMessages messaggi;
    // Kept in a variable because constData() points into it and several calls use it. The
    // temporaries built inside a call live just until that call ends.
    const QByteArray idNota = QByteArray::number(nota);
    const int32_t fattura = testata(utente, idNota.constData(), "31/07/2024", "FTV");
    ASSERT_GT(fattura, 0) << messaggi.texts().join("|").toStdString();
    EXPECT_EQ(giro(utente, idNota.constData(), QByteArray::number(fattura).constData(), 0), fattura);
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

    EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE"), "1");
    EXPECT_EQ(campo("FATTURE", fattura, "DATADOCUMENTO"), "2024-07-31");
    // The reference to the note takes row 1, so the note's rows 1 and 2 become rows 2 and 3 of the
    // invoice.
    EXPECT_EQ(righe("RIGHE", fattura),
              (QStringList{"1|Rif. ns. DDT n. 0007 del 01/07/2024", "2|Articolo uno", "3|Articolo due"}));
    EXPECT_EQ(campo("FATTURE", fattura, "SPESETRASPORTO"), "15.00");
    // 5 x 12 + 3 x 4 = 72: the transport charge of 15 stays in its own field and is not part of
    // the goods total.
    EXPECT_EQ(campo("FATTURE", fattura, "TOTALEMERCE"), "72.00");
    EXPECT_EQ(campo("DDT", nota, "IDFATTURA"), QString::number(fattura));
}

TEST_F(InvoiceLibrary, IncomingNotesThroughTheLibrary)
{
    const qint64 carico = nota(true, "55", QDate(2024, 7, 2));
    riga(true, carico, 1, "ART1", "Articolo uno", 2, 3);
    auto testataNum = libreria.function<FnTestataNum>("GeneraTestataFTCarNumDaDDTCar");
    auto testataCar = libreria.function<FnTestata>("GeneraTestataFTCarDaDDTCar");
    auto testataNc = libreria.function<FnTestata>("GeneraTestataNotaCredDaDDTCar");
    auto giroCar = libreria.function<FnGiro>("GiraDDTCarSuFTCar");
    auto giroNc = libreria.function<FnGiro>("GiraDDTCarSuNotaCred");
    ASSERT_TRUE(testataNum && testataCar && testataNc && giroCar && giroNc);

    plat::ScriptedMessages messaggi;
    const QByteArray id = QByteArray::number(carico);
    // This variant takes the supplier's document number as an extra argument, here F-9, before the
    // document type.
    const int32_t numerata = testataNum(utente, id.constData(), "31/07/2024", "F-9", "FTA");
    ASSERT_GT(numerata, 0);
    EXPECT_EQ(campo("FATTURECAR", numerata, "NDOCUMENTO"), "F-9");
    // A second header can be made from the same note, since its rows have not been carried yet.
    EXPECT_GT(testataCar(utente, id.constData(), "31/07/2024", "FTA"), 0);
    EXPECT_EQ(giroCar(utente, id.constData(), QByteArray::number(numerata).constData(), 1), numerata);
    EXPECT_EQ(righe("RIGHEFATTURECAR", numerata), (QStringList{"1|Rif. Vs. DDT n. 55 del 02/07/2024", "2|Articolo uno"}));

    const int32_t credito = testataNc(utente, id.constData(), "31/07/2024", "NCV");
    ASSERT_GT(credito, 0);
    EXPECT_EQ(giroNc(utente, id.constData(), QByteArray::number(credito).constData(), 0), credito);
    // The same note was carried twice, first to the invoice and then to the credit note; its link
    // names the latter.
    EXPECT_EQ(campo("DDTCAR", carico, "IDFATTURA"), QString::number(credito));
    // Must come before the call on the missing note, which adds the one message counted at the
    // end.
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

    // An option outside the table carries every row; a call on a note that
    // does not exist answers 0 after a message.
    EXPECT_EQ(giroNc(utente, "99999", QByteArray::number(credito).constData(), 9), 0);
    EXPECT_EQ(messaggi.shown().size(), 1u);
}

} // namespace
