// A note brought in line with its order on a real X display with a window
// manager: the destination refusal, the payment warning, the cost question
// and the exemption question in real message boxes, answered as a user
// answers them (Enter, Escape, the mouse on a button). The pictures are
// kept in the build folder (screenshots/rip).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <deque>
#include <functional>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/WindowFrame.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
#include "testing/elab/ArchivioRiportoTutto.h"

using testing_support::PremiTasto;

// The private display of this executable (its main is in RiportoSchermoTest.cpp).
namespace riporto_schermo
{
extern testing_support::DisplayX11* g_display;
}

namespace
{

using riporto_schermo::g_display;

// The window as the screen shows it, frame and title included, saved as
// <build>/screenshots/rip/<name>.png.
QString schermata(QWidget* w, const QString& nome)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) return QString();
    testing_support::ProcessaEventi();
    const QRect r = plat::windowFrame(w);
    const QPixmap p = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString file = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots/rip/") + nome + QStringLiteral(".png"));
    return p.save(file) ? file : QString();
}

void clic(QWidget* w)
{
    const QPointF p = QRectF(w->rect()).center();
    for (auto [t, tasti] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                            std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
        QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton, tasti, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

QAbstractButton* pulsante(QMessageBox* box, QMessageBox::ButtonRole ruolo)
{
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == ruolo) return b;
    return nullptr;
}

// One box expected: its picture's name and what the user does with it.
struct TRisposta {
    QString nome;
    std::function<void(QMessageBox*)> azione;
};

class RiportoDestinazioneSchermo : public testing_support::ArchivioRiportoTutto
{
protected:
    qint64 nota_ = 0, ordine_ = 0;
    std::deque<TRisposta> risposte;
    QStringList testi, icone;
    QTimer timer;
    void SetUp() override
    {
        ArchivioRiportoTutto::SetUp();
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        if (!bin.isEmpty()) QDir().mkpath(QDir(bin).absoluteFilePath(QStringLiteral("../screenshots/rip")));
        nota_ = nota(false);
        ordine_ = ordineCliente("0021", QDate(2024, 7, 1));
        rigaOrdine(ordine_, 1, "ART1", "Articolo uno", 2, 10);
        riga(false, nota_, 1, "ART2", "Merce", 1, 1);
        riga(false, nota_, 2, "ART2", "Merce", 1, 1);
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Once the window manager has mapped and framed it (BoxSuSchermo:
            // this timer answers it, the focus does not matter).
            if (!box || box->property("visto").toBool() || !testing_support::BoxSuSchermo(box)) return;
            box->setProperty("visto", true);
            testi << QString(box->text().constData(), box->text().size());
            icone << QString::number(int(box->icon()));
            if (risposte.empty()) {
                ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
                box->reject();
                return;
            }
            TRisposta r = risposte.front();
            risposte.pop_front();
            EXPECT_FALSE(schermata(box, r.nome).isEmpty()) << r.nome.toStdString();
            r.azione(box);
        });
        timer.start();
    }
    void TearDown() override
    {
        timer.stop();
        ArchivioRiportoTutto::TearDown();
    }
    bool setta()
    {
        nuovaVista();
        testi.clear();
        icone.clear();
        const bool ok = elab().SettaDestinazione(QString::number(nota_), QString::number(ordine_), "ORDC", true);
        EXPECT_TRUE(risposte.empty()) << "boxes not shown: " << risposte.size();
        risposte.clear();
        return ok;
    }
    void destinazioneNota(const char* citta)
    {
        sql(QString("UPDATE DDT SET RAGSOCDEST = 'Rossi Spa - Magazzino', INDIRIZZODEST = 'Via Roma 1', "
                    "CAPDEST = '20100', CITTADEST = '%1', PROVINCIADEST = 'MI', NAZIONEDEST = 'IT' WHERE ID = %2")
                .arg(citta)
                .arg(nota_));
    }
};

TEST_F(RiportoDestinazioneSchermo, BoxesOfANoteMadeFromAnOrder)
{
    ASSERT_TRUE(!g_display || g_display->ok()) << g_display->error().toStdString();
    const QString crit = QString::number(int(QMessageBox::Critical)), warn = QString::number(int(QMessageBox::Warning)),
                  quest = QString::number(int(QMessageBox::Question));

    // Another destination on a note with goods: the error, closed by Enter.
    destinazioneNota("Monza");
    risposte.push_back({"rifiuto_destinazione", [](QMessageBox* b) { PremiTasto(b, Qt::Key_Return); }});
    EXPECT_FALSE(setta());
    ASSERT_EQ(testi.size(), 1);
    EXPECT_EQ(testi[0], "Impossibile procedere, i dati di destinazione del DDT corrente sono diversi rispetto a quelli "
                        "dell'ordine da riportare. Creare un nuovo DDT!\r\nDifferenze rilevate:\nCittà:\r\tOrd. = "
                        "\"Milano\"\r\tDDT = \"Monza\"\r\r");
    EXPECT_EQ(icone[0], crit);
    EXPECT_EQ(colonna("DDT", nota_, "CITTADEST"), "Monza");

    // The same destination, another payment: the warning, its OK clicked;
    // then the cost question, Yes clicked.
    destinazioneNota("Milano");
    sql(QString("UPDATE DDT SET CODICEPAGAMENTO = '2', CODICEBANCA = '7', SPESETRASPORTO = 5 WHERE ID = %1").arg(nota_));
    sql(QString("UPDATE ORDC SET CODICEPAGAMENTO = '1', CODICEBANCA = '3', SPESETRASPORTO = 10, SPESEIMBALLO = 2 "
                "WHERE ID = %1")
            .arg(ordine_));
    risposte.push_back({"avviso_pagamento", [](QMessageBox* b) { clic(pulsante(b, QMessageBox::AcceptRole)); }});
    risposte.push_back({"domanda_spese", [](QMessageBox* b) { clic(pulsante(b, QMessageBox::YesRole)); }});
    EXPECT_TRUE(setta());
    ASSERT_EQ(testi.size(), 2);
    EXPECT_EQ(testi[0], "Attenzione: sono state rilevate delle differenze tra i dati dell'ordine ed i dati del DDT.\r\n"
                        "Pagamento:\r\tOrd. = \"1\"\r\tDDT = \"2\"\r\rCod. Banca:\r\tOrd. = \"3\"\r\tDDT = \"7\"\r\r");
    EXPECT_EQ(icone[0], warn);
    EXPECT_EQ(testi[1], "Integro le spese trasporto e le spese imballo già presenti con quelle dell'ordine corrente?");
    EXPECT_EQ(icone[1], quest);
    EXPECT_EQ(colonna("DDT", nota_, "SPESETRASPORTO"), "15.00");
    EXPECT_EQ(colonna("DDT", nota_, "CODICEPAGAMENTO"), "2");

    // Other exemption data: Escape answers No and nothing is written; the
    // second time Enter on the focused Yes goes on.
    impostazione("EsDocPiuRecente", "1");
    impostazione("CodiceIVAEsenzione", "8");
    sql(QString("UPDATE DDT SET GENERARENOTEESENZIONE = '1', PROTOCOLLOESAGENZIAENTRATE = 'P-2024/7' WHERE ID = %1")
            .arg(nota_));
    sql(QString("UPDATE ORDC SET SPESETRASPORTO = 0, SPESEIMBALLO = 0, NOTE = 'urgente' WHERE ID = %1").arg(ordine_));
    sql(QString("UPDATE DDT SET CODICEBANCA = '3', CODICEPAGAMENTO = '1' WHERE ID = %1").arg(nota_));
    risposte.push_back({"domanda_esenzione", [](QMessageBox* b) { PremiTasto(b, Qt::Key_Escape); }});
    EXPECT_FALSE(setta());
    ASSERT_EQ(testi.size(), 1);
    EXPECT_EQ(testi[0], "Attenzione: i dati di esenzione del DDT corrente sono diversi rispetto a quelli dell'ordine da "
                        "riportare.\r\nDifferenze rilevate:\nGenera note esenzione:\r\tOrd. = \"No\"\r\tDDT = \"Si\"\n"
                        "Protocollo agenzia entrate:\r\tOrd. = \"\"\r\tDDT = \"P-2024/7\"\r\r\nProcedere lo stesso?");
    EXPECT_EQ(icone[0], warn);
    EXPECT_EQ(colonna("DDT", nota_, "NOTE"), "<NULL>");

    risposte.push_back({"domanda_esenzione_si", [](QMessageBox* b) {
                            if (QWidget* f = QApplication::focusWidget()) PremiTasto(f, Qt::Key_Return);
                        }});
    EXPECT_TRUE(setta());
    EXPECT_EQ(testi.size(), 1);
    EXPECT_EQ(colonna("DDT", nota_, "NOTE"), "URGENTE");
}

} // namespace
