// The Enter sequence shared by the row editors, driven by keys on plain
// fields, and the field steps that are values in, values out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include "documents/core/rows/PrezziFornitore.h"
#include "documents/core/rows/RicaricaRighe.h"
#include "documents/core/rows/SequenzaInvio.h"

using namespace warf;

namespace {

void tasto(int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QKeyEvent p(QEvent::KeyPress, key, mod), r(QEvent::KeyRelease, key, mod);
    QApplication::sendEvent(w, &p);
    QApplication::sendEvent(w, &r);
}

// Three fields A, B, C in tab order, A the first of the sequence.
struct Campi {
    QWidget frame;
    QStringList origini, destinazioni, decodifica, nuovi, eccezioni;
    QLineEdit *a, *b, *c;
    TSequenzaInvio seq{frame, TListeInvio{origini, destinazioni, decodifica, nuovi, eccezioni}};
    QStringList passi;
    Campi()
    {
        auto* l = new QVBoxLayout(&frame);
        a = new QLineEdit(&frame);
        b = new QLineEdit(&frame);
        c = new QLineEdit(&frame);
        for (QLineEdit* e : {a, b, c}) l->addWidget(e);
        seq.Aggiungi({a, QStringLiteral("A"), QStringLiteral("CA"), b, true, true, true});
        seq.Aggiungi({b, QStringLiteral("B"), QStringLiteral("CB"), c, false, false, false});
        seq.Aggiungi({c, QStringLiteral("C"), QStringLiteral("CC"), a, false, false, false});
        seq.DecodificaArticolo = [this] {
            passi << QStringLiteral("link@") + QApplication::focusWidget()->objectName();
            return !a->text().startsWith(QLatin1Char('X'));
        };
        seq.FocusCodice = [this] { a->setFocus(); };
        seq.NuovaRiga = [this] { passi << QStringLiteral("nuova"); };
        seq.CercaDistinta = [this] { passi << QStringLiteral("kit"); };
        seq.Uscita = [this](const TCampoInvio& c, const QString& ingresso) {
            passi << QStringLiteral("esce ") + c.Colonna + QLatin1Char('=') + ingresso;
        };
        a->setObjectName(QStringLiteral("A"));
        b->setObjectName(QStringLiteral("B"));
        c->setObjectName(QStringLiteral("C"));
        frame.show();
        frame.activateWindow();
        QApplication::processEvents();
        a->setFocus();
        QApplication::processEvents();
        passi.clear();
    }
};

} // namespace

TEST(SequenzaInvio, EnterInAnEmptyFirstFieldPassesOnAndOtherwiseFollowsTheFixedOrder)
{
    Campi f;
    EXPECT_FALSE(f.seq.Invio(f.a)) << "empty code: the key passes on";
    EXPECT_EQ(QApplication::focusWidget(), f.a);

    f.a->setText(QStringLiteral("ART"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    tasto(Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    // No linking column listed: Enter links nothing; the kit is looked for
    // from the code field.
    EXPECT_EQ(f.passi, (QStringList{QStringLiteral("esce CA="), QStringLiteral("kit"), QStringLiteral("esce CB=")}));
}

TEST(SequenzaInvio, TabMovesByTabOrderBeforeTheLinkAndAFailedLinkReturnsToTheCode)
{
    Campi f;
    f.decodifica << QStringLiteral("CA");
    f.nuovi << QStringLiteral("CB");
    f.a->setText(QStringLiteral("ART"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_TRUE(f.passi.contains(QStringLiteral("link@B"))) << f.passi.join(QLatin1Char('|')).toStdString();

    f.a->setFocus();
    f.a->setText(QStringLiteral("XART"));
    f.passi.clear();
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(f.passi.contains(QStringLiteral("link@B")));
    EXPECT_EQ(QApplication::focusWidget(), f.a) << "failed link: back on the code";

    // Shift+Tab goes back; leaving B adds a row.
    f.b->setFocus();
    f.passi.clear();
    tasto(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_TRUE(f.passi.contains(QStringLiteral("nuova")));
}

TEST(SequenzaInvio, TheCompanySequenceWinsAndAHiddenTargetFallsBackPastHiddenFields)
{
    Campi f;
    f.seq.MuoviFocus = [&f](const QString& nome) {
        if (nome != QLatin1String("A") || f.c->isHidden()) return false;
        f.c->setFocus();
        return true;
    };
    f.a->setText(QStringLiteral("ART"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.c) << "the listed target";

    f.a->setFocus();
    f.c->hide();
    f.b->setEnabled(false);
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.a) << "B disabled and C hidden: the chain comes round";
    f.b->setEnabled(true);
    tasto(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
}

TEST(SequenzaInvio, DeferredDecodingRunsOnceAfterTheLastRestart)
{
    int volte = 0;
    TRitardoDecodifica r([&] { ++volte; }, nullptr, 30);
    r.Riavvia();
    r.Riavvia();
    EXPECT_TRUE(r.Attivo());
    for (int i = 0; i < 100 && volte == 0; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(volte, 1);
    EXPECT_FALSE(r.Attivo());
}

TEST(PassiCampo, PriceProposalQuestion)
{
    EXPECT_EQ(TestoPropostaPrezzo(QStringLiteral("A1"), QStringLiteral("01"), 9.5, 10, 0, 0, QStringLiteral("12"), 2),
              QStringLiteral("Attenzione: per l'articolo A1 01 viene proposto il prezzo 9,5 (sc1.: 10; sc2: 0; sc3: 0) "
                             "a fronte della quantità 12.\nSostituire il prezzo?"));
    EXPECT_EQ(TestoPropostaPrezzo(QStringLiteral("B"), QString(), 1.23456, 0, 0, 0, QStringLiteral("2,5"), 2),
              QStringLiteral("Attenzione: per l'articolo B  viene proposto il prezzo 1,23 (sc1.: 0; sc2: 0; sc3: 0) "
                             "a fronte della quantità 2,5.\nSostituire il prezzo?"));
    struct { double proposto, prezzo; bool chiede; } casi[] = {
        {9.5, 9.5, false}, {9.5, 9.5 + 5e-8, false}, {0, 3, false}, {5e-8, 0, false}, {9.5, 9, true}, {1, 0, true}};
    for (const auto& c : casi) EXPECT_EQ(PropostaDaChiedere(c.proposto, c.prezzo), c.chiede) << c.proposto << " " << c.prezzo;
}

TEST(PassiCampo, SalesUnitWarningAndValuesOnLeaving)
{
    EXPECT_EQ(AvvisoUnitaVendita(QStringLiteral("7"), 3),
              QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (3)"));
    for (const auto& [q, u] : std::vector<std::pair<const char*, double>>{{"6", 3}, {"2,5", 3}, {"7", 0}, {"", 3}, {"x", 3}})
        EXPECT_EQ(AvvisoUnitaVendita(QString::fromUtf8(q), u), QString()) << q << " " << u;
    EXPECT_DOUBLE_EQ(ValoreUscita(QStringLiteral("1,235"), 2), 1.24);
    EXPECT_DOUBLE_EQ(ValoreUscita(QStringLiteral("abc"), 2), 0);
}

TEST(PrezziFornitoreRegole, OverwriteRuleAndPriorities)
{
    struct { double valore; bool modificabile, scrive; } casi[] = {
        {0, false, true}, {0.3, false, true}, {0.5, false, false}, {5, false, false}, {5, true, true}, {-0.4, false, true}};
    for (const auto& c : casi)
        EXPECT_EQ(TPrezziFornitore::Sovrascrivibile(c.valore, c.modificabile), c.scrive) << c.valore << " " << c.modificabile;
    const QString testi[3] = {QStringLiteral("2"), QString(), QStringLiteral("x")};
    int p[3];
    TPrezziFornitore::LeggiPriorita(testi, p);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[2], 2);
}

TEST(RicaricaRighe, OrderExemptionCodeAndSequenceKind)
{
    EXPECT_EQ(OrdineRicarica(1), QStringList{QStringLiteral("CODICEARTICOLOCLIFOR")});
    EXPECT_EQ(OrdineRicarica(0), (QStringList{QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")}));
    struct { const char* abituale; const char* aliquota; bool lettera; const char* atteso; } casi[] = {
        {"22", "22", true, "ES"}, {"4", "0", true, "4"}, {"", "", true, "ES"},
        {"22", "22", false, "22"}, {"9", "", true, "9"}, {"5", "0,4", true, "5"}};
    for (const auto& c : casi)
        EXPECT_EQ(CodIvaPerRigheNuove(QString::fromLatin1(c.abituale), QString::fromUtf8(c.aliquota), c.lettera,
                                      QStringLiteral("ES")),
                  QString::fromLatin1(c.atteso))
            << c.abituale << " " << c.aliquota;
    const TSequenzaDocumento f = SequenzaPerDocumento(QStringLiteral("F"), QStringLiteral("DDT"), QStringLiteral("DCAR"));
    EXPECT_EQ(f.TipoLinea, QStringLiteral("DCAR"));
    EXPECT_TRUE(f.Eccezioni);
    const TSequenzaDocumento c = SequenzaPerDocumento(QStringLiteral("C"), QStringLiteral("DDT"), QStringLiteral("DCAR"));
    EXPECT_EQ(c.TipoLinea, QStringLiteral("DDT"));
    EXPECT_FALSE(c.Eccezioni);
}
