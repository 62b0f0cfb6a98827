// The negative-stock adjustment window: its refusals in order, the
// movement written for a recalculated negative quantity (priced and
// addressed by the causal), the articles skipped, the person kept or
// emptied with the causal, and a failed insert.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "inventory/windows/RettNegForm.h"
#include "testing/magazzino/ArchivioInventari.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::TRettNegForm;

namespace {

// Runs the negative-stock window against an archive of its own for each test. The handlers are
// called directly instead of going through clicks and timers, and the dialogs get scripted
// answers, so a test goes through choice of causal, preview and adjustment in one straight run.
class RettNeg : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        testing_support::PredisponiAnagrafiche(a, false);
        // N1 at -3, N2 with an extension at -1, P1 positive.
        testing_support::AggiungiArticolo(a, QStringLiteral("N1"), QVariant(), 4.5, 9.25);
        testing_support::AggiungiArticolo(a, QStringLiteral("N2"), QStringLiteral("X"), 2, 3);
        // The control article: with a stock of 1 it must stay out of the preview, which is why the
        // tests count 2 articles and not 3.
        testing_support::AggiungiArticolo(a, QStringLiteral("P1"), QVariant(), 1, 1);
        a.movimento({"N1", "CA", QDate(2024, 1, 10), 2, 4});
        a.movimento({"N1", "SV", QDate(2024, 2, 10), 5, 9});
        a.movimento({"N2", "SV", QDate(2024, 2, 10), 1, 3, QStringLiteral("X")});
        a.movimento({"P1", "CA", QDate(2024, 2, 10), 1, 1});
        // The movements alone leave the stored quantities behind. This recalculation brings
        // PROGMAG to 2 - 5 = -3 for N1 and to -1 for N2, and the preview finds its articles there.
        a.RicalcoloCompleto();
        // Customer causals "CA" (loads) and "SV"; a supplier causal "FO".
        a.esegui(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, PERSONA, "
                                "PROPONIPREZZOACQVEND) VALUES ('FO', 'Reso a fornitore', 1, 'F', 'V')"));
    }
    std::unique_ptr<TRettNegForm> finestra() { return std::make_unique<TRettNegForm>(a.Modulo()); }
    QString valore(const QString& sql) { return a.scalare(sql); }
    // Chooses a causal as the user would. The position comes from the window's list of codes,
    // which runs parallel to the combo's entries; the select handler is then called by hand, since
    // the button caption and the person field follow from it.
    static void causale(TRettNegForm& f, const QString& codice)
    {
        f.ComboCausale->setCurrentIndex(int(f.ComboCodiceCausale.indexOf(codice)));
        f.ComboCausaleSelect();
    }
    // Flattens the adjustment movements into one string, in order of insertion, so that a single
    // comparison covers article, quantity, price, person, name and date. The COALESCE calls
    // matter: one null would make the whole concatenation null, and LIST would silently leave that
    // movement out. The filter on the operation name keeps out the movements written by the
    // set-up.
    QString movimentiRettifica()
    {
        return valore(QStringLiteral(
            "SELECT LIST(CODICEARTICOLO || '/' || COALESCE(ESTENSIONECODICEART, '-') || '/' || CAUSALE || '/' || "
            "CAST(QUANTITA AS NUMERIC(15,3)) || '/' || COALESCE(CAST(PREZZO AS NUMERIC(15,3)), 'NULL') || '/' || "
            "COALESCE(CODICECLIENTE, '-') || '/' || COALESCE(CODICEFORNITORE, '-') || '/' || NOMEOPERAZIONE || '/' || "
            "DATA, ' | ') FROM (SELECT * FROM MOVMAG WHERE NOMEOPERAZIONE STARTING WITH 'RT. NEG.' ORDER BY ID)"));
    }

    ArchivioStoricoMagazzino a{false};
    plat::ScriptedMessages messaggi;
};

TEST_F(RettNeg, RefusalsInOrderWriteNothing)
{
    // Each case satisfies the checks that come before its own and fails the next one, so the table
    // also fixes their order. The last case fails none and reaches the question, which is answered
    // no.
    struct Caso {
        const char *causale, *data, *persona;
        bool anteprima;
        bool senzaNegativi;
        QString atteso;
    };
    const QString q = QString::fromUtf8("Per proseguire è necessario indicare ");
    const std::vector<Caso> casi{
        {"", "01/03/2024", "C1", true, false, q + QStringLiteral("la causale da assegnare ai movimenti da creare")},
        {"CA", "", "C1", true, false, q + QStringLiteral("la data da assegnare ai movimenti da creare")},
        // A text that is not a date is refused the same way.
        {"CA", "31/02/2024", "C1", true, false, q + QStringLiteral("la data da assegnare ai movimenti da creare")},
        {"CA", "xx", "C1", true, false, q + QStringLiteral("la data da assegnare ai movimenti da creare")},
        {"CA", "01/03/2024", "", true, false, q + QStringLiteral("la persona da assegnare ai movimenti da creare")},
        {"CA", "01/03/2024", "C1", false, false, QStringLiteral("Calcolare prima l'anteprima")},
        {"CA", "01/03/2024", "C1", true, true,
         QString::fromUtf8("Non è stato individuato nessun articolo con quantità presente negativa")},
        {"CA", "01/03/2024", "C1", true, false, QStringLiteral("Effettuare la rettifica?")},
    };
    const auto prima = a.Istantanea();
    for (const Caso& c : casi) {
        // The stored quantities are changed before the window exists, so the preview runs but
        // comes out empty. This tells "no negative article" apart from "no preview calculated".
        if (c.senzaNegativi) a.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = 1"));
        auto f = finestra();
        if (*c.causale) causale(*f, QString::fromLatin1(c.causale));
        f->EditDataMov->setText(QString::fromLatin1(c.data));
        f->EditPersona->setText(QString::fromLatin1(c.persona));
        if (c.anteprima) f->ButtonAnteprimaClick();
        // Cleared after the preview, so that only what the adjustment command shows is counted.
        messaggi.clear();
        messaggi.answer(plat::mrNo);
        f->ButtonRettificaClick();
        // Exactly one message: a refusal ends the command without reaching the question, and a no
        // ends it without a completion message.
        ASSERT_EQ(messaggi.shown().size(), 1u) << c.data;
        EXPECT_EQ(messaggi.shown().front().text, c.atteso) << c.causale << " " << c.data;
        // Puts back the quantities overwritten with 1; otherwise the comparison with the first
        // snapshot would report the test's own change.
        if (c.senzaNegativi) a.RicalcoloCompleto();
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.atteso.toStdString();
    }
}

TEST_F(RettNeg, NegativeArticlesGetAMovementPricedByTheCausal)
{
    struct Caso {
        const char* causale;
        const char* proponi;   // PROPONIPREZZOACQVEND of the causal
        QString attesi;
    };
    // The tail shared by the expected rows: the operation name, which carries the date as typed,
    // then a slash and the DATA column as the engine writes it.
    const QString n = QStringLiteral("RT. NEG. 01/03/2024/2024-03-01");
    // The quantity is the stock with its sign turned, -3 giving 3.000. For N1 the price is 4.5
    // with "A" or an empty setting and 9.25 with "V", in either case of the letter.
    const std::vector<Caso> casi{
        {"CA", "A", QStringLiteral("N1/-/CA/3.000/4.500/C1/-/") + n + QStringLiteral(" | N2/X/CA/1.000/2.000/C1/-/") + n},
        {"CA", "", QStringLiteral("N1/-/CA/3.000/4.500/C1/-/") + n + QStringLiteral(" | N2/X/CA/1.000/2.000/C1/-/") + n},
        {"CA", "v", QStringLiteral("N1/-/CA/3.000/9.250/C1/-/") + n + QStringLiteral(" | N2/X/CA/1.000/3.000/C1/-/") + n},
        // A supplier causal writes the supplier only.
        {"FO", "V", QStringLiteral("N1/-/FO/3.000/9.250/-/F1/") + n + QStringLiteral(" | N2/X/FO/1.000/3.000/-/F1/") + n},
    };
    for (const Caso& c : casi) {
        // Undoes the previous case. Its movements brought the stock to zero, so without the delete
        // and the recalculation the next preview would find nothing to adjust.
        a.esegui(QStringLiteral("DELETE FROM MOVMAG WHERE NOMEOPERAZIONE STARTING WITH 'RT. NEG.'"));
        a.RicalcoloCompleto();
        a.esegui(QStringLiteral("UPDATE CAUMAG1 SET PROPONIPREZZOACQVEND = :P WHERE CODICE = :C"),
                 {{QStringLiteral("P"), QString::fromLatin1(c.proponi)}, {QStringLiteral("C"), QString::fromLatin1(c.causale)}});
        auto f = finestra();
        causale(*f, QString::fromLatin1(c.causale));
        f->EditDataMov->setText(QStringLiteral("01/03/2024"));
        // Filled in after the causal, because a change between customer and supplier empties the
        // field.
        f->EditPersona->setText(QString::fromLatin1(c.causale) == QLatin1String("FO") ? QStringLiteral("F1")
                                                                                      : QStringLiteral("C1"));
        f->ButtonAnteprimaClick();
        EXPECT_EQ(f->LabelTotArt->text(), QStringLiteral("2"));
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f->ButtonRettificaClick();
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata"))) << c.proponi;
        EXPECT_EQ(movimentiRettifica(), c.attesi) << c.causale << c.proponi;
        // Recalculated: nothing negative is left, the preview is empty.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE QUANTITAPRESENTE < 0")), QStringLiteral("0"));
        // The test does not ask for a second preview: the count drops from 2 to 0 through the
        // adjustment command itself.
        EXPECT_EQ(f->LabelTotArt->text(), QStringLiteral("0"));
    }
}

TEST_F(RettNeg, AnArticleNoLongerNegativeIsSkippedWithAMemoLine)
{
    // The stored row says -1, the movements give 0,011 (N1) and 0,01 (N2).
    a.movimento({"N1", "CA", QDate(2024, 2, 20), 3.011, 4});
    // No recalculation follows, so the stored rows stay negative and both articles enter the
    // preview. The command decides on the recalculated quantity: N1 at -3 + 3.011 = 0.011 is
    // skipped, while N2 at -1 + 1.01 = 0.01 still gets a movement.
    a.movimento({"N2", "CA", QDate(2024, 2, 20), 1.01, 4, QStringLiteral("X")});
    auto f = finestra();
    causale(*f, QStringLiteral("SV"));
    f->EditPersona->setText(QStringLiteral("C1"));
    f->ButtonAnteprimaClick();
    messaggi.answer(plat::mrYes);
    f->ButtonRettificaClick();
    EXPECT_EQ(f->MemoRiepilogo->toPlainText(),
              QString::fromUtf8("L'articolo N1  se ricalcolato non ha quantità presente negativa"));
    // The test sets no date, so the movement must carry the one the window proposes, today's.
    const QString oggi = plat::dateToStr(QDate::currentDate());
    EXPECT_TRUE(movimentiRettifica().startsWith(QStringLiteral("N2/X/SV/0.010/2.000/C1/-/RT. NEG. ") + oggi))
        << movimentiRettifica().toStdString();
}

TEST_F(RettNeg, ThePersonIsKeptWithinAKindAndEmptiedAcrossKinds)
{
    auto f = finestra();
    messaggi.clear();
    f->ButtonPersonaClick();
    EXPECT_EQ(messaggi.shown().front().text, QStringLiteral("È necessario specificare prima la causale"));
    causale(*f, QStringLiteral("CA"));
    EXPECT_EQ(f->ButtonPersona->text(), QStringLiteral("&Cliente"));
    f->EditPersona->setText(QStringLiteral("C1"));
    f->TimerPersonaTimer();
    EXPECT_EQ(f->MemoRagSoc->toPlainText(), QStringLiteral("Rossi Spa"));
    // "CA" and "SV" both want a customer, so the code already entered stays valid.
    causale(*f, QStringLiteral("SV"));
    EXPECT_EQ(f->EditPersona->text(), QStringLiteral("C1"));
    causale(*f, QStringLiteral("FO"));
    EXPECT_EQ(f->ButtonPersona->text(), QStringLiteral("&Fornitore"));
    // A customer code means nothing under a supplier causal, so both the code and the name shown
    // beside it must go.
    EXPECT_TRUE(f->EditPersona->text().isEmpty());
    EXPECT_TRUE(f->MemoRagSoc->toPlainText().isEmpty());
    f->EditPersona->setText(QStringLiteral("F1"));
    f->TimerPersonaTimer();
    EXPECT_EQ(f->MemoRagSoc->toPlainText(), QStringLiteral("Verdi Forniture"));
}

TEST_F(RettNeg, AFailedInsertIsSavedAndStopsTheLoop)
{
    a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    // Refuses N2 only. N1 comes first and is written normally, so the failure falls in the middle
    // of the loop.
    a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_MOVMAG FOR MOVMAG BEFORE INSERT AS BEGIN IF "
                            "(NEW.CODICEARTICOLO = 'N2') THEN EXCEPTION PROVA_GUASTO; END"));
    // Created before the command runs, since the statement that fails is looked for in this
    // temporary folder.
    testing_support::TempStateHome stato;
    auto f = finestra();
    causale(*f, QStringLiteral("CA"));
    f->EditPersona->setText(QStringLiteral("C1"));
    f->ButtonAnteprimaClick();
    messaggi.answer(plat::mrYes);
    f->ButtonRettificaClick();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Errore interno durante l'inserimento dei movimenti di rettifica")));
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    QFile errore(stato.file(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(errore.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(errore.readAll()).startsWith(QStringLiteral("INSERT INTO MOVMAG")));
    // The first article's movement and recalculation stay.
    EXPECT_TRUE(movimentiRettifica().startsWith(QStringLiteral("N1/-/CA/3.000"))) << movimentiRettifica().toStdString();
    EXPECT_FALSE(movimentiRettifica().contains(QStringLiteral("N2")));
    // N1 went from -3 to 0, so its recalculation was done before N2 was tried. A failure here does
    // not undo the articles already adjusted.
    EXPECT_EQ(valore(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM PROGMAG WHERE CODICE = 'N1'")),
              QStringLiteral("0"));
    // The command must be available again after the failure, not only after a completed run.
    EXPECT_TRUE(f->ButtonRettifica->isEnabled());
}

} // namespace
