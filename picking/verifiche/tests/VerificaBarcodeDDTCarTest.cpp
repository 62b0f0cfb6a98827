// The barcode check of an incoming note on the note editor's page: rows
// confirmed with their pieces and amount, a difference written into the
// note row, the situation saved into the rows' notes and taken up again,
// and a note another user takes between two writes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/verifiche/FrameDDTCarBarcodeVer.h"
#include "platform/db/Statement.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

class VerificaBarcodeDDTCar : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        RegistraVerificaBarcodeDDTCar();
    }
    void TearDown() override
    {
        FinestraNoteProva::TearDown();
        RegistraApertura(Finestre::VerificaBarcodeDDTCar, {});
    }
    // A row: code, size, quantity, amount, first discount and notes
    // (empty: NULL); the price is the amount over the quantity.
    void rigaCarico(qint64 id, int nriga, const char* codice, const char* taglia, double quantita, double importo,
                    double sconto = 0, const char* note = "")
    {
        riga(true, id, nriga, q(codice), q("Riga"), quantita, quantita ? importo / quantita : 0);
        const auto t = [](const char* s) { return *s ? q("'") + q(s) + q("'") : q("NULL"); };
        sql(q("UPDATE RIGHEDDTCAR SET ESTENSIONECODICE = %1, IMPORTO = %2, SCONTO = %3, NOTE = %4, CODICEARTICOLOCLIFOR = "
              "'F-' || CODICEARTICOLO WHERE CODICEDOCUMENTO = %5 AND NRIGA = %6")
                .arg(t(taglia))
                .arg(importo)
                .arg(sconto)
                .arg(t(note))
                .arg(id)
                .arg(nriga));
    }
    TFrameDDTCarBarcodeVer& verifica(qint64 id)
    {
        TDDTForm& f = apri(id, true);
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaCaricoBarcodeVer) << messaggi.texts().join('|').toStdString();
        auto* v = dynamic_cast<TFrameDDTCarBarcodeVer*>(f.FrameDDTCarBarcodeVer1);
        EXPECT_NE(v, nullptr);
        return *v;
    }
    static bool conferma(TFrameDDTCarBarcodeVer& v, const char* codice, const char* quantita, const char* importo)
    {
        v.EditCodice->setText(q(codice));
        v.EditQuantita->setText(q(quantita));
        v.EditImporto->setText(q(importo));
        return v.ConfermaArticolo();
    }
    QString rigaNota(qint64 id, int nriga, const char* colonne = "QUANTITAINCIFRE || '|' || PREZZOUNITARIO || '|' || IMPORTO")
    {
        return val(q("SELECT CAST(%1 AS VARCHAR(500)) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                       .arg(q(colonne))
                       .arg(id)
                       .arg(nriga));
    }
    static QString colonna(TFrameDDTCarBarcodeVer& v, const char* nome)
    {
        QStringList r;
        const int c = v.TabBarcodeVer.fieldIndex(q(nome));
        for (int i = 0; i < v.TabBarcodeVer.recordCount(); ++i) r << v.TabBarcodeVer.rowValue(i, c).toString();
        return r.join(QLatin1Char('|'));
    }
};

// The same pieces and an amount within 1e-7 ask and write nothing and the
// row turns lime; 4 pieces for 100 with 10 % off correct the first row of
// the code (27,777... before the discount); a quantity that is not a
// positive whole number is refused before anything is asked; the note's
// fractional quantities are held as they are.
TEST_F(VerificaBarcodeDDTCar, ConfirmationsCorrectTheFirstRowOfTheCode)
{
    const qint64 id = nota(true);
    rigaCarico(id, 1, "A", "S", 2, 20, 10);
    rigaCarico(id, 2, "A", "M", 1, 10);
    rigaCarico(id, 3, "B", "", 3, 30);
    riga(true, id, 4, QString(), q("Solo testo"), 0, 0);
    rigaCarico(id, 5, "C", "", 2.5, 25);
    sql(q("UPDATE RIGHEDDTCAR SET CODICEARTICOLO = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id));
    TFrameDDTCarBarcodeVer& v = verifica(id);
    EXPECT_EQ(colonna(v, "NRiga"), q("1|2|3|5"));
    EXPECT_EQ(colonna(v, "Quantita"), q("2|1|3|2.5"));
    const QString primaB = rigaNota(id, 3);

    messaggi.clear();
    EXPECT_TRUE(conferma(v, "B", "3", "30,00000001"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(rigaNota(id, 3), primaB);
    EXPECT_EQ(v.ColoreRiga(2), QColor(0, 255, 0));
    EXPECT_FALSE(v.ColoreRiga(0).isValid());

    for (const char* sbagliata : {"2,5", "0", "-1", "tre"}) {
        messaggi.clear();
        EXPECT_FALSE(conferma(v, "C", sbagliata, "25"));
        ASSERT_EQ(messaggi.texts().size(), 1) << sbagliata;
        EXPECT_TRUE(messaggi.texts()[0].contains(q("Quantità"))) << messaggi.texts()[0].toStdString();
    }
    EXPECT_EQ(rigaNota(id, 5, "QUANTITAINCIFRE"), q("2.5000"));

    messaggi.clear();
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(conferma(v, "A", "4", "100"));
    EXPECT_EQ(rigaNota(id, 1, "QUANTITAINCIFRE"), q("2.0000"));
    messaggi.answer(plat::mrYes);
    EXPECT_TRUE(conferma(v, "A", "4", "100"));
    const double prezzo = rigaNota(id, 1, "PREZZOUNITARIO").toDouble();
    EXPECT_NEAR(prezzo, 100.0 / 4 / 0.9, 1e-4);
    EXPECT_EQ(rigaNota(id, 1, "QUANTITAINCIFRE || '|' || IMPORTO"), q("4.0000|100.0000"));
    EXPECT_EQ(rigaNota(id, 2, "QUANTITAINCIFRE || '|' || IMPORTO"), q("1.0000|10.0000"));
    EXPECT_EQ(colonna(v, "QuantitaVerifica"), q("4|0|3|0"));
    EXPECT_EQ(PrezzoDaImporto(100, 4, 10, 0, 0), 100.0 / 4 / 0.9);
    EXPECT_EQ(PrezzoDaImporto(100, 4, 10, 0.005, 20), 100.0 / 4 / 0.9 / 0.8);

    // "&Proponi" walks on to the last row and then says there is none.
    v.TabBarcodeVer.moveTo(2);
    messaggi.clear();
    v.ButtonProponiArticoloClick();
    EXPECT_EQ(v.EditCodice->text(), q("C"));
    v.ButtonProponiArticoloClick();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessun articolo da proporre")});
}

// Saving twice leaves one tag a row around the notes' own text; a saved
// situation is taken up only on Yes, a quantity that is no whole number as
// 0.
TEST_F(VerificaBarcodeDDTCar, TheSituationIsSavedInPlaceAndTakenUpOnYes)
{
    const qint64 id = nota(true);
    rigaCarico(id, 1, "A", "", 2, 20, 0, "prima");
    rigaCarico(id, 2, "B", "", 3, 30, 0, "x<InfoPicking>Operatore=9;Quantita=x;</InfoPicking>y");
    TFrameDDTCarBarcodeVer& v = verifica(id);
    messaggi.answer(plat::mrNo);   // the saved situation is not taken up
    v.CaricaAnteprimaVerifica(QString::number(id));
    EXPECT_EQ(colonna(v, "QuantitaVerifica"), q("0|0"));
    messaggi.clear();
    EXPECT_TRUE(conferma(v, "A", "2", "20"));
    for (int volta = 0; volta < 2; ++volta) {
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        v.ButtonAcquisisciClick();
        EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"), q("Situazione salvata")}));
    }
    const QString tag = q("<InfoPicking>Operatore=%1;Quantita=").arg(utente);
    EXPECT_EQ(rigaNota(id, 1, "NOTE"), q("prima\r") + tag + q("2;</InfoPicking>"));
    EXPECT_EQ(rigaNota(id, 2, "NOTE"), q("x") + tag + q("0;</InfoPicking>y"));

    // (Written by another program while the check lets the note go.)
    v.RilasciaDDT();
    sql(q("UPDATE RIGHEDDTCAR SET NOTE = 'x<InfoPicking>Operatore=9;Quantita=x;</InfoPicking>' WHERE NRIGA = 2"));
    v.LockDDT();
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    v.CaricaAnteprimaVerifica(QString::number(id));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Caricare la situazione precedentemente salvata?")});
    EXPECT_EQ(colonna(v, "QuantitaVerifica"), q("2|0"));
}

// Another user takes the note while a save has it free: the user is told,
// the check turns read-only and writes no more, the save already made
// stays.
TEST_F(VerificaBarcodeDDTCar, ANoteTakenBetweenWritesTurnsTheCheckReadOnly)
{
    const qint64 id = nota(true);
    rigaCarico(id, 1, "A", "", 2, 20);
    TFrameDDTCarBarcodeVer& v = verifica(id);
    plat::Transaction altro(&(*contesto(secondoUtente))->IBDatabase1);
    altro.params = QStringList{q("isc_tpb_concurrency"), q("isc_tpb_nowait")};
    auto blocca = v.LockDDT;
    v.LockDDT = [&] {
        EXPECT_EQ(BloccaDocumento(altro, DescrittoreDDT(true), QString::number(id)).Esito, TEsitoBlocco::Bloccato);
        return blocca();
    };
    messaggi.answer(plat::mrYes);
    v.ButtonAcquisisciClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Salvare la situazione attuale?"),
                                             q("Il documento è stato preso in carico da un altro utente: la verifica "
                                               "prosegue in sola lettura e non salva più nulla"),
                                             q("Situazione salvata")}));
    EXPECT_TRUE(v.SolaLettura);
    altro.rollback();
    v.LockDDT = blocca;
    messaggi.clear();
    EXPECT_FALSE(conferma(v, "A", "5", "50"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Testo in sola lettura")});
    EXPECT_EQ(rigaNota(id, 1, "QUANTITAINCIFRE"), q("2.0000"));
}

} // namespace
