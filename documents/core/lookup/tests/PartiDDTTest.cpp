// The senders and recipients used on the notes of a line: each party once
// per kind, the kind from the line or else the document type, the name
// filter on its timer and at Enter, the chosen code.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "documents/core/lookup/PartiDDT.h"
#include "documents/core/lookup/tests/ArchivioLookup.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::TRDestinatariDDTForm;
using warf::TREmittentiDDTForm;
using warf::TRicercaPartiDDTForm;

namespace {

// Each test adds its notes with nota() before it builds a form, because the forms are expected to
// hold their rows right after construction. Code X1 is in both registers under different names, so
// the name shown tells which register a row was matched with.
class Parti : public Lookup {
protected:
    // L1 states no kind of party, so its notes depend on the document type: TC gives C, TF gives F
    // and TN leaves the column null. L2 states F for senders and recipients alike.
    void SetUp() override
    {
        Lookup::SetUp();
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('L1', 'DDT')");
        sql("INSERT INTO LINEE (NOME, TIPO, TIPOPERSONAEMITTENTE, TIPOPERSONADESTINATARIO) VALUES ('L2', 'DDT', 'F', 'F')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('TC', 'L1', 'C')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('TF', 'L1', 'F')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('TN', 'L1')");
        sql("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi Spa')");
        sql("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('X1', 'Bianchi srl')");
        sql("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('Q1', 'L´Angolo')");
        sql("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('X1', 'Bianchi Forniture')");
        sql("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F2', 'Verdi')");
    }
    // A null tipo or parte is written as SQL NULL, otherwise as a quoted string. The order of the
    // arg() calls matters: a single-value arg() fills the lowest marker left, so table and column
    // have to be placed before the identifier can land on %3.
    void nota(const char* tabella, const char* colonna, const char* linea, const char* tipo, const char* parte)
    {
        sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, TIPODOCUMENTO, %2) VALUES (%3, '%4', %5, %6)")
                .arg(QLatin1String(tabella), QLatin1String(colonna))
                .arg(++id_)
                .arg(QLatin1String(linea), tipo ? QStringLiteral("'%1'").arg(QLatin1String(tipo)) : QStringLiteral("NULL"),
                     parte ? QStringLiteral("'%1'").arg(QLatin1String(parte)) : QStringLiteral("NULL")));
    }
    // The rows of the list as "kind code name".
    static QStringList righe(TRicercaPartiDDTForm& f, const char* colonna)
    {
        // Kind and name are read by position but the code by field name, since that column differs
        // between senders and recipients. A party without a name leaves a trailing space, as in "C
        // F2 ".
        QStringList r;
        plat::Query& q = f.QueryRicerca;
        for (int i = 0; i < q.recordCount(); ++i)
            r << q.rowValue(i, 0).toString() + QLatin1Char(' ') + q.rowValue(i, q.fieldIndex(QLatin1String(colonna))).toString() +
                     QLatin1Char(' ') + q.rowValue(i, 2).toString();
        return r;
    }
    // Incremented before use, so the first note gets 1; DDT and DDTCAR share the counter.
    int id_ = 0;
};

TEST_F(Parti, SendersOfTheLineOncePerKindWithTheirNames)
{
    // Twenty equal notes have to come out as the single row "C C1 Rossi Spa".
    for (int i = 0; i < 20; ++i) nota("DDT", "CODICEEMITTENTE", "L1", "TC", "C1");
    nota("DDT", "CODICEEMITTENTE", "L1", "TC", "X1");
    nota("DDT", "CODICEEMITTENTE", "L1", "TF", "X1");
    // No kind on the type: a customer; a code without a register row is
    // listed without a name.
    nota("DDT", "CODICEEMITTENTE", "L1", "TN", "F2");
    nota("DDT", "CODICEEMITTENTE", "L1", "TC", nullptr);
    // Another line, whose own kind wins over the type's.
    nota("DDT", "CODICEEMITTENTE", "L2", "TC", "F2");

    TREmittentiDDTForm f(nullptr, cella(), QStringLiteral("L1"));
    EXPECT_EQ(f.caption(), QStringLiteral("Ricerca emittenti linea L1"));
    // Rows come in order of name, with the nameless F2 first. X1 appears twice because its notes
    // reach it both as F and as C.
    EXPECT_EQ(righe(f, "CODICEEMITTENTE"),
              (QStringList{QStringLiteral("C F2 "), QStringLiteral("F X1 Bianchi Forniture"),
                           QStringLiteral("C X1 Bianchi srl"), QStringLiteral("C C1 Rossi Spa")}));
    testing_support::saveScreenshot(&f, QStringLiteral("TREmittentiDDTForm"));
    // Rows count from zero, so this is the second one, "F X1". Its code alone would not tell it
    // from the customer X1, hence the check of the kind.
    f.QueryRicerca.moveTo(1);
    EXPECT_EQ(f.CodiceScelto(), QStringLiteral("X1"));
    EXPECT_EQ(f.CliForScelto(), QStringLiteral("F"));
    f.hide();
    // The driver has to be in place before showModal, which does not return until the click has
    // closed the form.
    plat::ModalDriver ok([](plat::Form& x) { static_cast<TREmittentiDDTForm&>(x).ButtonRitorna->click(); });
    EXPECT_EQ(f.showModal(), plat::mrOk);
    plat::ModalDriver chiudi([](plat::Form& x) { static_cast<TREmittentiDDTForm&>(x).ButtonChiudi->click(); });
    EXPECT_EQ(f.showModal(), plat::mrCancel);

    TREmittentiDDTForm l2(nullptr, cella(), QStringLiteral("L2"));
    EXPECT_EQ(righe(l2, "CODICEEMITTENTE"), (QStringList{QStringLiteral("F F2 Verdi")}));
    // L9 has neither a line nor notes: the list is empty and the chosen code is an empty string.
    TREmittentiDDTForm vuota(nullptr, cella(), QStringLiteral("L9"));
    EXPECT_TRUE(vuota.QueryRicerca.isEmpty());
    EXPECT_EQ(vuota.CodiceScelto(), QString());
}

TEST_F(Parti, TheNameFilterIgnoresCaseAndRunsOnItsTimerOrAtEnter)
{
    nota("DDT", "CODICEEMITTENTE", "L1", "TC", "C1");
    nota("DDT", "CODICEEMITTENTE", "L1", "TC", "X1");
    nota("DDT", "CODICEEMITTENTE", "L1", "TF", "X1");
    nota("DDT", "CODICEEMITTENTE", "L1", "TC", "Q1");
    TREmittentiDDTForm f(nullptr, cella(), QStringLiteral("L1"));
    ASSERT_EQ(f.QueryRicerca.recordCount(), 4);

    // Typing restarts the timer; the list changes when it fires.
    f.EditRagSoc->setText(QStringLiteral("BIANCHI"));
    EXPECT_TRUE(f.TimerRicerca->isActive());
    EXPECT_EQ(f.TimerRicerca->interval(), 200);
    EXPECT_EQ(f.QueryRicerca.recordCount(), 4);
    // The timer fires only while events are processed; the five second limit ends the wait if it
    // stays active.
    QElapsedTimer t;
    t.start();
    while (f.TimerRicerca->isActive() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(righe(f, "CODICEEMITTENTE"),
              (QStringList{QStringLiteral("F X1 Bianchi Forniture"), QStringLiteral("C X1 Bianchi srl")}));

    // Enter searches at once and does not close the dialog; a typed quote
    // matches the stored "´".
    const struct {
        const char* nome;
        QStringList attese;
    } casi[] = {
        {"rossi", {QStringLiteral("C C1 Rossi Spa")}},
        {"l'ang", {QStringLiteral("C Q1 L´Angolo")}},
        {"nessuno", {}},
        {"", {QStringLiteral("F X1 Bianchi Forniture"), QStringLiteral("C X1 Bianchi srl"), QStringLiteral("C Q1 L´Angolo"),
              QStringLiteral("C C1 Rossi Spa")}},
    };
    // These checks run inside the modal loop, so isVisible() can show that Enter left the form
    // open. The last click ends the loop with mrCancel.
    plat::ModalDriver d([&](plat::Form&) {
        for (const auto& c : casi) {
            // setText starts the timer again, so finding it inactive after Enter shows that the
            // pending search was stopped.
            f.EditRagSoc->setText(QString::fromUtf8(c.nome));
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(f.EditRagSoc, &invio);
            EXPECT_FALSE(f.TimerRicerca->isActive());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(righe(f, "CODICEEMITTENTE"), c.attese) << c.nome;
        }
        f.ButtonChiudi->click();
    });
    EXPECT_EQ(f.showModal(), plat::mrCancel);
}

TEST_F(Parti, RecipientsOfTheIncomingNotes)
{
    nota("DDTCAR", "CODICEDESTINATARIO", "L1", "TC", "C1");
    nota("DDTCAR", "CODICEDESTINATARIO", "L1", "TC", "C1");
    // L2 gives recipients the kind F, so X1 is Bianchi Forniture there although type TC says C.
    nota("DDTCAR", "CODICEDESTINATARIO", "L2", "TC", "X1");
    // A sender in DDT on the same line, which has to stay out of the recipients.
    nota("DDT", "CODICEEMITTENTE", "L1", "TC", "X1");
    TRDestinatariDDTForm f(nullptr, cella(), QStringLiteral("L1"));
    EXPECT_EQ(f.caption(), QStringLiteral("Ricerca destinatari linea L1"));
    EXPECT_EQ(righe(f, "CODICEDESTINATARIO"), (QStringList{QStringLiteral("C C1 Rossi Spa")}));
    EXPECT_EQ(f.CodiceScelto(), QStringLiteral("C1"));
    testing_support::saveScreenshot(&f, QStringLiteral("TRDestinatariDDTForm"));
    TRDestinatariDDTForm l2(nullptr, cella(), QStringLiteral("L2"));
    EXPECT_EQ(righe(l2, "CODICEDESTINATARIO"), (QStringList{QStringLiteral("F X1 Bianchi Forniture")}));
}

} // namespace
