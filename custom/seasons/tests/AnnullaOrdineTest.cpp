// The cancellation of season and store orders: the list's filters, the
// refilter after typing, and the copy with its mark, both or neither.
#include "Stagioni.h"

#include <QDir>

#include "custom/seasons/AnnullaOrdineForm.h"
#include "framework/ui/register/Registro.h"

namespace {

using warf::TAnnullaOdineBexoniForm;

// Each test starts from five season orders in mixed states and drives the window's own fields and
// handlers. The window is asked for by class name, so the season and the store variant run through
// the same C++ type.
class Annulla : public prova::Stagioni {
protected:
    void SetUp() override
    {
        Stagioni::SetUp();
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C0001', 'Rossini Moda')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C0002', 'Bianchi Calzature')");
        const char* ordini[] = {"(101, 'C0001', 5521, 'PARCHEGGIATO', '2026-12-30 10:00')",
                                "(102, 'C0002', 5522, 'INVIATO', '2026-12-31 09:30')",
                                "(103, 'C0001', 5523, 'ANNULLATO', '2026-12-31 11:00')",
                                "(104, 'C0002', 5524, 'PARCHEGGIATO', '2026-12-29 18:00')",
                                "(105, 'C0002', 5525, NULL, '2026-12-28 18:00')"};
        // Every tuple holds a single closing bracket, so replacing it appends the columns that all
        // five orders share: the first becomes (101, 'C0001', 5521, 'PARCHEGGIATO', '2026-12-30
        // 10:00', 7, 1, 2, 'Testo', 'BX'). A bracket inside a value would be replaced too and
        // break the INSERT.
        for (const char* o : ordini)
            exec(QStringLiteral("INSERT INTO PS_ORDINI (IDSESSIONE, CODCLI, NUMEROORDINE, STATUS, DATAORAORDINE, STAGIONE, "
                                "NRSCAGLIONE, NRFINESTRA, TESTOEMAIL, MARCHIO) VALUES %1")
                     .arg(QString::fromLatin1(o).replace(QStringLiteral(")"), QStringLiteral(", 7, 1, 2, 'Testo', 'BX')"))));
    }
    TAnnullaOdineBexoniForm& apri(const char* classe = "TAnnullaOdineBexoniForm")
    {
        return finestra<TAnnullaOdineBexoniForm>(classe);
    }
    // Walks the list to its end and joins the session numbers sorted as text, so the checks do not
    // depend on the list's own order. The cursor moves: a test that needs a certain row afterwards
    // must locate it, unless the list holds just one.
    static QString sessioni(TAnnullaOdineBexoniForm& f)
    {
        QStringList s;
        for (f.QueryOrdini.first(); !f.QueryOrdini.eof(); f.QueryOrdini.next())
            s << f.QueryOrdini.findField("IDSESSIONE")->asString();
        s.sort();
        return s.join(",");
    }
};

TEST_F(Annulla, TheListShowsTheOrdersNotCancelledThatTheFiltersMatch)
{
    TAnnullaOdineBexoniForm& f = apri();
    // With the filters untouched only the PARCHEGGIATO orders appear: 102 is INVIATO, 103
    // ANNULLATO and 105 has no status.
    EXPECT_EQ(sessioni(f), "101,104");
    struct Caso {
        int status;
        const char *data, *numero, *cliente, *attese;
    };
    // Status 1 takes every order but the cancelled 103, and 105 must be among them although its
    // status is NULL, which a bare SQL "<>" would drop. An incomplete date does not filter at all,
    // while a number that is not numeric matches nothing. The customer's text is found anywhere in
    // the name, in either case, and the SQL wildcards work in it: "ros%i" finds Rossini and
    // "bian_hi" finds Bianchi. The last case applies all the filters together.
    for (const Caso& c : {Caso{1, "", "", "", "101,102,104,105"},
                          Caso{1, "31/12/2026", "", "", "102"},
                          Caso{1, "31/12/20", "", "", "101,102,104,105"},
                          Caso{1, "", "5522", "", "102"},
                          Caso{1, "", "55x", "", ""},
                          Caso{1, "", "", "ros%i", "101"},
                          Caso{1, "", "", "bian_hi", "102,104,105"},
                          Caso{0, "", "", "calz", "104"},
                          Caso{1, "", "", "verdi", ""},
                          Caso{0, "29/12/2026", "5524", "bianchi", "104"}}) {
        // The customers' codes named in the list, or (more customers than
        // the list takes) looked up by the condition itself: the same orders.
        for (int limite : {1000, 0}) {
            SCOPED_TRACE(std::string(c.data) + "|" + c.numero + "|" + c.cliente + "|" + std::to_string(limite));
            // With a limit of 0 a single matching customer is already too many, so the second pass
            // takes the other form of the condition.
            f.LimiteCodiciCliente = limite;
            f.RadioGroupStatus->SetItemIndex(c.status);
            f.EditData->setText(QString::fromLatin1(c.data));
            f.EditNumero->setText(QString::fromLatin1(c.numero));
            f.EditCliente->setText(QString::fromLatin1(c.cliente));
            // Reopening directly applies all four filters together, without waiting for the delay
            // that follows typing.
            f.Riapri();
            EXPECT_EQ(sessioni(f), c.attese);
        }
    }
    // The name beside each order is its customer's.
    EXPECT_EQ(f.QueryOrdini.findField("RAGSOC")->asString(), "Bianchi Calzature");
}

TEST_F(Annulla, TypingQuicklyReopensTheListOnce300MsAfterTheLastKey)
{
    TAnnullaOdineBexoniForm& f = apri();
    int aperture = 0;
    // The window's own handler is copied before it is replaced and called from the new one, so
    // that the list still opens as it normally does while the openings are counted.
    auto prima = f.QueryOrdini.beforeOpen;
    f.QueryOrdini.beforeOpen = [&, prima](plat::Dataset& d) {
        ++aperture;
        prima(d);
    };
    // Four keys 50 ms apart take about 200 ms, less than the delay, so no opening may have
    // happened by the end of the loop.
    for (const char* t : {"r", "ro", "ros", "ross"}) {
        f.EditCliente->setText(QString::fromLatin1(t));
        aspetta(50);
    }
    EXPECT_EQ(aperture, 0);
    ASSERT_TRUE(attendi([&] { return aperture > 0; }));
    // A further 400 ms is longer than the delay, so a second opening left over from an earlier key
    // would be counted here.
    aspetta(400);
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(sessioni(f), "101");
    // Choosing a status reopens it at once.
    f.RadioGroupStatus->Voce(1)->click();
    // The count is read with no wait in between: the click must reopen the list before it returns.
    EXPECT_EQ(aperture, 2);
}

// The same open window goes through two refused reasons, a failed write and a successful one.
// Order 101 is located only once, so each refusal and the failure must leave it selected.
TEST_F(Annulla, ACancelledOrderIsCopiedWithItsReasonAndMarkedInOneTransaction)
{
    TAnnullaOdineBexoniForm& f = apri();
    ASSERT_TRUE(f.QueryOrdini.locate("IDSESSIONE", 101));
    f.ButtonAnnullaClick();
    // An empty or too long reason is refused before the question is asked, so no answer is
    // prepared for these two clicks.
    EXPECT_EQ(msg.texts(), QStringList{"Specificare un motivo annullamento"});
    msg.clear();
    f.EditMotivo->setText(QString(251, QLatin1Char('x')));
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: il motivo annullamento supera i 250 caratteri"});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_ORDANNULLATI"), "0");

    // The mark fails: neither the copy nor the mark stays.
    exec("CREATE EXCEPTION E_PROVA 'marcatura rifiutata'");
    // The trigger lets the copy be inserted and makes only the UPDATE of the order fail. An empty
    // PS_ORDANNULLATI afterwards therefore shows that the copy was rolled back together with the
    // mark.
    exec("CREATE TRIGGER T_PROVA FOR PS_ORDINI BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END");
    msg.clear();
    f.EditMotivo->setText("Il cliente ha cambiato l'idea");
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts(), (QStringList{"Annullare l'ordine selezionato?",
                                        "È avvenuto un errore durante l'annullamento dell'ordine"}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_ORDANNULLATI"), "0");
    EXPECT_EQ(sql("SELECT STATUS FROM PS_ORDINI WHERE IDSESSIONE = 101"), "PARCHEGGIATO");
    // The trigger must go before the second attempt, which would otherwise fail in the same way.
    exec("DROP TRIGGER T_PROVA");

    // Cancelled: the copy carries the order, the operator, the server's
    // time and the reason; the order leaves the list.
    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Annullare l'ordine selezionato?"});
    // The copy's STATUS reads ANNULLATO, not the PARCHEGGIATO the order had when it was chosen.
    // The typed apostrophe is stored as an acute accent, "l´idea", while the field on screen keeps
    // what was typed.
    EXPECT_EQ(sql("SELECT CODCLI || ' ' || NUMEROORDINE || ' ' || STATUS || ' ' || IDOPERATORE || ' ' || MARCHIO || ' ' || "
                  "STAGIONE || '/' || NRSCAGLIONE || '/' || NRFINESTRA || ' ' || TESTOEMAIL || ' ' || MOTIVOANNULLAMENTO "
                  "FROM PS_ORDANNULLATI"),
              QStringLiteral("C0001 5521 ANNULLATO %1 BX 7/1/2 Testo Il cliente ha cambiato l´idea").arg(utente));
    // Subtracting 1 from a Firebird timestamp goes back one day. Both ends come from the server's
    // clock, so the check does not depend on the client's.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_ORDANNULLATI WHERE DATAORAANNULLAMENTO BETWEEN CURRENT_TIMESTAMP - 1 AND "
                  "CURRENT_TIMESTAMP"),
              "1");
    EXPECT_EQ(sql("SELECT STATUS FROM PS_ORDINI WHERE IDSESSIONE = 101"), "ANNULLATO");
    EXPECT_EQ(sessioni(f), "104");
    EXPECT_EQ(f.EditMotivo->text(), "Il cliente ha cambiato l'idea");
}

// The reason is stored up to 250 characters, a typed quote counting as one.
TEST_F(Annulla, AReasonOfUpTo250CharactersIsTaken)
{
    TAnnullaOdineBexoniForm& f = apri();
    ASSERT_TRUE(f.QueryOrdini.locate("IDSESSIONE", 101));
    const QString troppo = "Attenzione: il motivo annullamento supera i 250 caratteri";
    const QString domanda = "Annullare l'ordine selezionato?";
    const struct {
        QString motivo;
        QString messaggio;
    } casi[] = {
        {QString(250, QLatin1Char('x')), domanda},
        {QString(249, QLatin1Char('x')) + "'", domanda},
        {QString(251, QLatin1Char('x')), troppo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.motivo.size());
        f.EditMotivo->setText(c.motivo);
        msg.clear();
        // The No stops an accepted reason at the question, so every case works on the same order
        // and nothing is copied.
        msg.answer(plat::mrNo);
        f.ButtonAnnullaClick();
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_ORDANNULLATI"), "0");
}

TEST_F(Annulla, AnEmptyListCancelsNothing)
{
    // The orders are marked before the window opens, so its list starts empty and there is no
    // current row to copy. Only the last message is checked, whatever was asked before it.
    exec("UPDATE PS_ORDINI SET STATUS = 'ANNULLATO'");
    TAnnullaOdineBexoniForm& f = apri();
    f.EditMotivo->setText("Doppio");
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts().last(), "È avvenuto un errore impossibile continuare");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_ORDANNULLATI"), "0");
}

TEST_F(Annulla, TheStoreWindowCopiesTheMailTextAndKeepsAFailedCopyInDebugSql)
{
    exec("INSERT INTO P_DEST (CODICE, CODICEAGE, RAGSOC) VALUES ('N01', '7', 'Negozio Centro')");
    // The store orders and their copy name two columns differently: TESTOMAIL goes into TESTOEMAIL
    // and RIFIDORDCONFERMA into RIFIFORDCONFERMA. The values 'Grazie' and 88 are there to be found
    // again in the copy.
    exec("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, CODDEST, NUMEROORDINE, STATUS, TESTOMAIL, RIFIDORDCONFERMA, "
         "MAGAZZINO, DATAORAORDINE) VALUES (201, 7, 'N01', 'W-1', 'PARCHEGGIATO', 'Grazie', 88, 1, '2026-12-31 08:00')");
    exec("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, CODDEST, NUMEROORDINE, STATUS, MAGAZZINO) VALUES (202, 7, 'C0001', "
         "'W-2', 'PARCHEGGIATO', 1)");
    exec("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, CODDEST, NUMEROORDINE, STATUS, MAGAZZINO) VALUES (203, 7, 'N02', "
         "'W-3', 'PARCHEGGIATO', 1)");
    TAnnullaOdineBexoniForm& f = apri("TAnnullaOdineBexoniStoreForm");
    EXPECT_EQ(sessioni(f), "201,202,203");
    // The destination's customer by name, or the destination code.
    for (int limite : {1000, 0})
        for (auto [testo, attese] : {std::pair{"rossini", "202"}, {"n0", "201,203"}, {"W-", ""}}) {
            f.LimiteCodiciCliente = limite;
            f.EditCliente->setText(QString::fromLatin1(testo));
            f.Riapri();
            EXPECT_EQ(sessioni(f), attese) << testo << " " << limite;
        }
    f.LimiteCodiciCliente = 1000;
    f.EditCliente->setText("");
    f.EditNumero->setText("W-1");
    f.Riapri();
    ASSERT_EQ(sessioni(f), "201");
    EXPECT_EQ(f.QueryOrdini.findField("RAGSOC")->asString(), "Negozio Centro");

    testing_support::TempFolder cartella;
    const QString prima = QDir::currentPath();
    // debug.sql is written to the current folder, so the test moves to a temporary one and goes
    // back after the second attempt.
    QDir::setCurrent(cartella.path());
    // A copy of order 201 already in the table makes the next one break the primary key on
    // IDSESSIONE.
    exec("INSERT INTO P_ORDANNULLATISTORE (IDSESSIONE) VALUES (201)");
    f.EditMotivo->setText("Prova");
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts().last(), "È avvenuto un errore impossibile continuare");
    QFile debug(cartella.file("debug.sql"));
    EXPECT_TRUE(debug.open(QIODevice::ReadOnly));
    EXPECT_TRUE(debug.readAll().startsWith("INSERT INTO P_ORDANNULLATISTORE"));
    EXPECT_EQ(sql("SELECT STATUS FROM P_ORDINI WHERE IDSESSIONE = 201"), "PARCHEGGIATO");

    exec("DELETE FROM P_ORDANNULLATISTORE");
    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    QDir::setCurrent(prima);
    EXPECT_EQ(msg.texts(), QStringList{"Annullare l'ordine selezionato?"});
    EXPECT_EQ(sql("SELECT IDUTENTE || ' ' || CODDEST || ' ' || NUMEROORDINE || ' ' || STATUS || ' ' || TESTOEMAIL || ' ' || "
                  "RIFIFORDCONFERMA || ' ' || MAGAZZINO || ' ' || MOTIVOANNULLAMENTO FROM P_ORDANNULLATISTORE"),
              "7 N01 W-1 ANNULLATO Grazie 88 1 Prova");
    EXPECT_EQ(sql("SELECT STATUS FROM P_ORDINI WHERE IDSESSIONE = 201"), "ANNULLATO");
    // The filter on W-1 is still set, so once 201 is cancelled the list is empty.
    EXPECT_EQ(sessioni(f), "");
}

} // namespace
