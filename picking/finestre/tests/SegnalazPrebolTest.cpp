// The pre-bill notices on the archive of the note tests: one line per note
// with open notices, its picked rows and rows to pick with their colours,
// the return to a note (from the note editor too) and the forced closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QTableView>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/VerificheDDT.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/finestre/SegnalazPrebolForm.h"
#include "platform/ui/DatasetModel.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

class SegnalazPrebol : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        RegistraSegnalazPrebol();
    }
    void TearDown() override
    {
        RegistraApertura(Finestre::SegnalazPrebol, {});
        FinestraNoteProva::TearDown();
    }
    void avviso(const QString& numero, const char* quando, const char* stato = "INSERITO")
    {
        sql(QStringLiteral("INSERT INTO SEGNALAZPREBOL (LINEAPREBOLLA, DATAPREBOLLA, NUMEROPREBOLLA, DATAORA, STATUS) "
                           "VALUES ('DDT1', '2024-07-01', '%1', '%2', '%3')")
                .arg(numero, QString::fromLatin1(quando), QString::fromLatin1(stato)));
    }
    // The list's lines: series, number, picked, to pick, the notices'
    // times in order, customer, carrier, id.
    static QStringList linee(TSegnalazPrebolForm& f)
    {
        QStringList out;
        plat::Query& q = f.QuerySegnalazPrebol;
        for (int r = 0; r < q.recordCount(); ++r) {
            const auto v = [&](const char* n) { return q.rowValue(r, q.fieldIndex(QLatin1String(n))).toString().trimmed(); };
            QStringList tempi = v("INTEGRAZIONI").split(QLatin1Char(','), Qt::SkipEmptyParts);
            tempi.sort();
            out << QStringList{v("LINEA"), v("NUMERO"), v("N_RIGHE"), v("N_RIGHE_DA_LAV"), tempi.join(QLatin1Char(',')),
                               v("CLIENTE"), v("VETTORE"), v("ID")}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    static QColor sfondo(TSegnalazPrebolForm& f, int riga, const char* campo)
    {
        auto* m = static_cast<plat::DatasetModel*>(f.GridSegnalazPrebol->model());
        const QVariant b = m->index(riga, m->columnOfField(QLatin1String(campo))).data(Qt::BackgroundRole);
        return b.isValid() ? b.value<QBrush>().color() : QColor();
    }
};

// Three notices of one note give one line with the three times; a note
// with no row picked is yellow to pick; a notice of no note gives a line
// without customer or id, and returning on it gives an empty id; closed
// notices are not listed.
TEST_F(SegnalazPrebol, OneLinePerNoteWithItsPickingAndItsNotices)
{
    const qint64 iniziata = nota(false, QStringLiteral("0005"));
    riga(false, iniziata, 1, QStringLiteral("A1"), QStringLiteral("Preso"), 1, 1);
    riga(false, iniziata, 2, QStringLiteral("A2"), QStringLiteral("Da prendere"), 1, 1);
    riga(false, iniziata, 3, QString(), QStringLiteral("Testo"), 0, 0);
    sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'x<infopicking>Operatore=1;</InfoPicking>' WHERE CODICEDOCUMENTO = %1 AND "
                       "NRIGA = 1").arg(iniziata));
    sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLO = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(iniziata));
    const qint64 ferma = nota(false, QStringLiteral("0006"));
    riga(false, ferma, 1, QStringLiteral("A1"), QStringLiteral("Da prendere"), 1, 1);
    sql(QStringLiteral("UPDATE CLIENTI SET VETTOREABITUALE = 'V1' WHERE CODICE = '1000'"));
    avviso(QStringLiteral("0005"), "2024-07-01 10:00:01");
    avviso(QStringLiteral("0005"), "2024-07-01 11:30:00");
    avviso(QStringLiteral("0005"), "2024-07-02 08:15:59");
    avviso(QStringLiteral("0005"), "2024-06-30 09:00:00", "LAVORATO");
    avviso(QStringLiteral("0006"), "2024-07-01 12:00:00");
    avviso(QStringLiteral("0099"), "2024-07-01 13:00:00");

    TSegnalazPrebolForm f(nullptr, *contesto(utente));
    EXPECT_EQ(f.caption(), QStringLiteral("Segnalazione pre-bolle"));
    EXPECT_EQ(linee(f),
              (QStringList{QStringLiteral("DDT1|0005|1|1|2024-07-01 10:00:01,2024-07-01 11:30:00,2024-07-02 08:15:59|"
                                          "Rossi Spa|VETTORE|%1")
                               .arg(iniziata),
                           QStringLiteral("DDT1|0006|0|1|2024-07-01 12:00:00|Rossi Spa|VETTORE|%1").arg(ferma),
                           QStringLiteral("DDT1|0099|0|0|2024-07-01 13:00:00|||")}));
    EXPECT_EQ(sfondo(f, 0, "N_RIGHE"), QColor(0, 255, 0));
    EXPECT_EQ(sfondo(f, 0, "N_RIGHE_DA_LAV"), QColor(Qt::yellow));
    EXPECT_EQ(sfondo(f, 1, "N_RIGHE"), QColor());
    EXPECT_EQ(sfondo(f, 1, "N_RIGHE_DA_LAV"), QColor(Qt::yellow));
    EXPECT_EQ(sfondo(f, 2, "N_RIGHE_DA_LAV"), QColor());
    auto* m = static_cast<plat::DatasetModel*>(f.GridSegnalazPrebol->model());
    EXPECT_EQ(m->columnOfField(QStringLiteral("ID")), -1);

    f.QuerySegnalazPrebol.moveTo(2);
    f.ButtonRitornaClick();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_EQ(f.IdScelto, QString());
}

// "Forza chiusura" closes every open notice of the current note at once
// (after Yes only) and stays on the line that takes its place; an empty
// list refuses "&Ritorna" and asks nothing; a read-only profile cannot
// force.
TEST_F(SegnalazPrebol, ForcingClosesAllTheNotesNotices)
{
    const qint64 uno = nota(false, QStringLiteral("0005"));
    nota(false, QStringLiteral("0006"));
    for (const char* t : {"2024-07-01 10:00:00", "2024-07-01 11:00:00", "2024-07-01 12:00:00"})
        avviso(QStringLiteral("0005"), t);
    avviso(QStringLiteral("0006"), "2024-07-01 12:00:00");
    {
        TSegnalazPrebolForm lettore(nullptr, *contesto(utenteRistretto));
        EXPECT_FALSE(lettore.ForzastatusLAVORATO1->isEnabled());
        lettore.ForzastatusLAVORATO1Click();
        EXPECT_TRUE(messaggi.texts().isEmpty());
    }
    TSegnalazPrebolForm f(nullptr, *contesto(utente));
    ASSERT_EQ(f.QuerySegnalazPrebol.recordCount(), 2);
    messaggi.answer(plat::mrNo);
    f.ForzastatusLAVORATO1Click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Forzare la chiusura per la segnalazione corrente?")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SEGNALAZPREBOL WHERE STATUS = 'INSERITO'")), QStringLiteral("4"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.ForzastatusLAVORATO1Click();
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NUMEROPREBOLLA || ' ' || STATUS, ', ') FROM (SELECT * FROM SEGNALAZPREBOL "
                                 "ORDER BY NUMEROPREBOLLA, DATAORA)")),
              QStringLiteral("0005 LAVORATO, 0005 LAVORATO, 0005 LAVORATO, 0006 INSERITO"));
    ASSERT_EQ(f.QuerySegnalazPrebol.recordCount(), 1);
    EXPECT_EQ(f.QuerySegnalazPrebol.fieldByName(QStringLiteral("NUMERO")).asString(), QStringLiteral("0006"));
    (void)uno;

    sql(QStringLiteral("UPDATE SEGNALAZPREBOL SET STATUS = 'LAVORATO'"));
    TSegnalazPrebolForm vuota(nullptr, *contesto(utente));
    messaggi.clear();
    vuota.ForzastatusLAVORATO1Click();
    vuota.ButtonRitornaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna pre-bolla selezionata")});
    EXPECT_NE(vuota.modalResult(), plat::mrOk);
}

// The note editor's pre-bill command opens the window and goes to the
// note chosen in it.
TEST_F(SegnalazPrebol, TheNoteEditorGoesToTheChosenNote)
{
    impostazione(QStringLiteral("AbilitaSegnalazPrebol"), QStringLiteral("1"));
    impostazione(QStringLiteral("LineaSegnalazPrebol"), QStringLiteral("DDT1"));
    const qint64 prima = nota(false, QStringLiteral("0005"));
    const qint64 scelta = nota(false, QStringLiteral("0006"));
    avviso(QStringLiteral("0006"), "2024-07-01 12:00:00");
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(prima));
    plat::ModalDriver d([&](plat::Form& form) {
        auto* p = dynamic_cast<TSegnalazPrebolForm*>(&form);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->QuerySegnalazPrebol.recordCount(), 1);
        p->ButtonRitorna->click();
    });
    f.FrameDDTEdit1_1ButtonPrebolleClick();
    EXPECT_EQ(f.IdListaCorrente(), QString::number(scelta));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
