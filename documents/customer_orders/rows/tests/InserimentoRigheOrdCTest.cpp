#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Typing order rows with the keyboard in the shown frame.
class InserimentoRigheOrdC : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    TFrameOrdCTestoEdit& apri(qint64 id)
    {
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        frame = std::make_unique<TFrameOrdCTestoEdit>();
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        frame->Carica(QString::number(id));
        frame->AbilitaControlli(true);
        frame->ImpostaSolaLettura(false, QString());
        frame->resize(1300, 400);
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        frame->NuovaRiga();
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
        return *frame;
    }
    static QString fuoco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    static void tasto(int key, const QString& testo = QString())
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, testo), r(QEvent::KeyRelease, key, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &p);
        QApplication::sendEvent(w, &r);
    }
    static void scrivi(const QString& testo)
    {
        for (QChar c : testo) tasto(c.unicode() == '.' ? int(Qt::Key_Period) : int(c.toUpper().unicode()), QString(c));
    }
    QString campo(const char* nome) { return frame->Righe().fieldByName(QString::fromLatin1(nome)).asString(); }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameOrdCTestoEdit> frame;
    TStatoEditor stato;
};

} // namespace

TEST_F(InserimentoRigheOrdC, EnterWalksTheFallbackChainAndLinksOnLeavingTheExtension)
{
    // The customer's habitual code goes on the new row over the article's.
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = '4' WHERE CODICE = '1000'"));
    apri(ordine());
    plat::ScriptedMessages msg;
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo")) << "empty code: Enter does nothing";

    scrivi(QStringLiteral("ART1"));
    QStringList giro;
    for (int i = 0; i < 15; ++i) {
        tasto(Qt::Key_Return);
        giro << fuoco();
        if (i == 1) EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "linked on leaving the extension";
    }
    EXPECT_EQ(giro, (QStringList{QStringLiteral("EditEstCod"), QStringLiteral("EditDescrizione"), QStringLiteral("EditUDM"),
                                 QStringLiteral("EditQuantita"), QStringLiteral("EditPrezzo"),
                                 QStringLiteral("EditSconto1"), QStringLiteral("EditSconto2"),
                                 QStringLiteral("EditSconto3"), QStringLiteral("EditImporto"),
                                 QStringLiteral("EditCodIVA"), QStringLiteral("EditDataConsegna"),
                                 QStringLiteral("ComboAgente"), QStringLiteral("EditPercProvvigione"),
                                 QStringLiteral("MemoNote"), QStringLiteral("MemoNote")}));
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(InserimentoRigheOrdC, TabLinksInTheCodeFieldAndADotStaysInTheVatCode)
{
    sql(QStringLiteral("INSERT INTO SEQINVIO (TIPOLINEA, CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, "
                       "NUOVORECORD, ABILITAECC) VALUES ('ORDC', 'CODICEARTICOLO', 'QUANTITAINCIFRE', '1', '0', '0')"));
    apri(ordine());
    plat::ScriptedMessages msg;
    scrivi(QStringLiteral("ART1"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(fuoco(), QStringLiteral("EditEstCod"));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "Tab runs the link as Enter does";
    frame->EditCodiceArticolo->setFocus();
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditQuantita")) << "the company's sequence";

    frame->EditCodIVA->setFocus();
    frame->EditCodIVA->clear();
    scrivi(QStringLiteral("2."));
    EXPECT_EQ(frame->EditCodIVA->text(), QStringLiteral("2."));
    frame->EditQuantita->setFocus();
    frame->EditQuantita->clear();
    scrivi(QStringLiteral("2.5"));
    EXPECT_EQ(frame->EditQuantita->text(), QStringLiteral("2,5"));
}

TEST_F(InserimentoRigheOrdC, HookUpFillsTheNewRowAndAFreedCodeKeepsItsValues)
{
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaRiportoNoteArtOrdC"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = 'x<descragg>Colore rosso</DESCRAGG>y', PREZZOVENDITA = 7 "
                       "WHERE CODICE = 'ART1'"));
    apri(ordine());
    plat::ScriptedMessages msg;
    plat::MemTable& t = frame->Righe();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(5);
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART1"));
    ASSERT_TRUE(frame->AgganciaArticolo());
    EXPECT_EQ(campo("QUANTITAINCIFRE"), QStringLiteral("1")) << "Qta1Auto on a new row";
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("7"));
    EXPECT_EQ(campo("SCONTO"), QStringLiteral("0")) << "no bands: no discounts";
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
    if (t.isEditing()) t.post();
    ASSERT_EQ(t.recordCount(), 2) << "one descriptive row from the tagged notes";
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString(), QStringLiteral("Colore rosso"));
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(QStringLiteral("NOTE"))).toString(), QStringLiteral("<DESC. AGG.>"));

    // Freed, a new code keeps quantity, price, discounts and VAT code.
    t.moveTo(0);
    t.edit();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(3);
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(9);
    t.fieldByName(QStringLiteral("SCONTO")).setValue(5);
    t.fieldByName(QStringLiteral("CODIVA")).setValue(4);
    t.post();
    frame->ArticoloRiga()->LiberaCodiceArticolo();
    EXPECT_TRUE(frame->CodiceLiberato);
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART3"));
    frame->EditCodiceArticolo->setText(QStringLiteral("ART3"));
    ASSERT_TRUE(frame->AgganciaArticolo());
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo tre"));
    EXPECT_EQ(campo("QUANTITAINCIFRE"), QStringLiteral("3"));
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("9"));
    EXPECT_EQ(campo("SCONTO"), QStringLiteral("5"));
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
}
