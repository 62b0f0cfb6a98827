// The stock-by-location window driven offscreen: store, refusals, locks
// between two attachments, delete, look-up, closing and position, the
// read-only profile.
#include <gtest/gtest.h>

#include "warehouse/windows/UbicazioniGiacenzeForm.h"
#include "warehouse/windows/tests/Supporto.h"

using namespace warf;

// Works the stock-by-location window through its command handlers and edit fields, then checks
// messages, mode and stored rows. Rows are seeded by SQL before a window is built, typed values go
// into the second frame by position, and results are read back from the database and not only from
// the window. Modo steers the flow: 0 is the list, 1 a new row, 2 an edit, and a test must store
// or cancel before starting the next command. PrintTo sits in Qt's namespace so that GoogleTest
// finds it by argument lookup and prints strings readably.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Each test gets its own installation, so the table starts without rows from other tests and exact
// row counts can be expected.
class UbicazioniForm : public ::testing::Test {
protected:
    QString n(const QString& s) { return i.sql(s); }
    // The texts are pasted between quotes, so they must not contain an apostrophe, and qta must be
    // an SQL number with a decimal point. An empty est is stored as an empty text, not as NULL.
    void riga(int mag, const QString& ubic, const QString& art, const QString& est, const QString& qta = QStringLiteral("1"))
    {
        // The four texts are replaced in one arg() call, so a marker-like text inside one of them
        // is not replaced again.
        i.exec(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, "
                              "ESTENSIONECODICE, QUANTITAPRESENTE) VALUES (%1, '%2', '%3', '%4', %5)")
                   .arg(mag)
                   .arg(ubic, art, est, qta));
    }
    QString righe() { return n(QStringLiteral("SELECT COUNT(*) FROM UBICAZIONIGIACENZE")); }
    // Values go in by position: 0 warehouse, 1 location, 2 article, 3 extension, 4 quantity
    // present, 5 quantity committed, 6 last load date, 7 last unload date. A shorter list leaves
    // the remaining fields as they were; a longer one would index past the eight fields.
    static void scrivi(TUbicazioniGiacenzeForm& w, const QStringList& valori)
    {
        for (int k = 0; k < valori.size(); ++k) w.FrameUbicazioniGiacenzeEdit2->Edit[size_t(k)]->setText(valori[k]);
    }
    // Reads the fields in the order scrivi() writes them, so both lists can be compared directly.
    static QStringList letti(TUbicazioniGiacenzeForm& w)
    {
        QStringList l;
        for (QLineEdit* e : w.FrameUbicazioniGiacenzeEdit2->Edit) l << e->text();
        return l;
    }
    // Declared before msgs and outside the tests, so it outlives the windows, which use its
    // modules.
    prova::Installazione i;
    plat::ScriptedMessages msgs;
};

TEST_F(UbicazioniForm, NewRowWithAnExistingKeyOverwritesItRoundedAndDated)
{
    riga(1, QStringLiteral("A1"), QStringLiteral("ABC"), QString(), QStringLiteral("5"));
    auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    w->NuovoClick();
    ASSERT_EQ(w->Modo, 1);
    EXPECT_EQ(w->PaginaCorrente(), QStringLiteral("Inserimento"));
    for (QLineEdit* e : w->FrameUbicazioniGiacenzeEdit2->Edit) {
        EXPECT_TRUE(e->text().isEmpty());
        EXPECT_FALSE(e->isReadOnly());
    }
    // The same key as the seeded row, extension empty. One quantity has a decimal comma and the
    // other a decimal point; both forms are accepted.
    scrivi(*w, {QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("ABC"), QString(), QStringLiteral("12,345"),
                QStringLiteral("-3.005"), QStringLiteral("05/03/2024"), QString()});
    w->MemorizzaClick();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->Modo, 0);
    // Still one row: storing a new row under an existing key replaced the values of the old one.
    EXPECT_EQ(righe(), QStringLiteral("1"));
    // Halves round away from zero: 12,345 becomes 12.35 and -3.005 becomes -3.01. The date is read
    // day first, so 05/03/2024 is 5 March. COALESCE is needed because a NULL operand would make
    // the whole concatenation NULL; the length 0 shows an extension stored as empty text.
    EXPECT_EQ(n(QStringLiteral("SELECT QUANTITAPRESENTE || '|' || QUANTITAIMPEGNATA || '|' || DATAULTIMOCARICO || '|' || "
                               "COALESCE(DATAULTIMOSCARICO, 'NULL') || '|' || CHAR_LENGTH(ESTENSIONECODICE) "
                               "FROM UBICAZIONIGIACENZE")),
              QStringLiteral("12.35|-3.01|2024-03-05|NULL|0"));

    // A quote typed in a text is stored as the acute accent; an empty
    // quantity is 0; the list stands on the row stored.
    w->NuovoClick();
    // The blanks around 2 are dropped, and 1/2/24 is taken as 1 February 2024.
    scrivi(*w, {QStringLiteral(" 2 "), QStringLiteral("B'2"), QStringLiteral("X'Y"), QStringLiteral("Z"), QString(),
                QStringLiteral("1.5"), QString(), QStringLiteral("1/2/24")});
    w->MemorizzaClick();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT CODICEUBICAZIONE || '|' || CODICEARTICOLO || '|' || QUANTITAPRESENTE || '|' || "
                               "QUANTITAIMPEGNATA || '|' || DATAULTIMOSCARICO FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = 2")),
              QStringLiteral("B\u00B42|X\u00B4Y|0.00|1.50|2024-02-01"));
    EXPECT_EQ(w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString(), QStringLiteral("B\u00B42"));
    // The list frame shows numbers without trailing zeros and with a decimal comma: the stored
    // 0.00 reads 0 and 1.50 reads 1,5.
    EXPECT_EQ(w->FrameUbicazioniGiacenzeEdit1->Edit[4]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->FrameUbicazioniGiacenzeEdit1->Edit[5]->text(), QStringLiteral("1,5"));

    // Editing shows the row as text with the key read only.
    w->EditClick();
    ASSERT_EQ(w->Modo, 2);
    // The edit fields hold the stored values, not the typed ones: the quote is now an acute accent
    // and 1/2/24 has become 01/02/2024.
    EXPECT_EQ(letti(*w), (QStringList{QStringLiteral("2"), QStringLiteral("B\u00B42"), QStringLiteral("X\u00B4Y"),
                                      QStringLiteral("Z"), QStringLiteral("0"), QStringLiteral("1,5"), QString(),
                                      QStringLiteral("01/02/2024")}));
    // Fields 0 to 3 form the key and are locked; 4 to 7 stay open.
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(w->FrameUbicazioniGiacenzeEdit2->Edit[k]->isReadOnly(), k < 4) << k;
    w->FrameUbicazioniGiacenzeEdit2->Edit[4]->setText(QStringLiteral("7"));
    w->MemorizzaClick();
    EXPECT_EQ(n(QStringLiteral("SELECT QUANTITAPRESENTE || '' FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = 2")), QStringLiteral("7.00"));
    // Two rows as before: storing an edit updates its row and adds none.
    EXPECT_EQ(righe(), QStringLiteral("2"));
}

TEST_F(UbicazioniForm, WrongInputIsRefusedNamingItsFieldAndWritesNothing)
{
    riga(1, QStringLiteral("A1"), QStringLiteral("ABC"), QString(), QStringLiteral("5"));
    // The key of the seeded row with quantity 9 in place of 5. If a refused store were written all
    // the same, the quantity read back would no longer be 5.
    const QStringList buoni{QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("ABC"), QString(),
                            QStringLiteral("9"), QString(), QString(), QString()};
    // campo is the index of the edit field that receives the wrong value; the other fields keep
    // their good ones.
    struct Caso {
        int campo;
        QString valore;
        QString messaggio;
    };
    // Cases sit on or just past a limit where there is one: 21 characters against 20, 4 against 3.
    // Blanks alone count as empty, "1O" ends in a letter, and 31/02/2024 has the right form but
    // names no real day.
    const std::vector<Caso> casi{
        {0, QString(), QStringLiteral("Specificare un valore valido per \"Magazzino\"")},
        {0, QStringLiteral("1a"), QStringLiteral("Specificare un valore numerico valido per \"Magazzino\"")},
        {0, QStringLiteral("99999999999"), QStringLiteral("Specificare un valore numerico valido per \"Magazzino\"")},
        {1, QStringLiteral("  "), QStringLiteral("Specificare un valore valido per \"Ubicazione\"")},
        {1, QString(21, QLatin1Char('U')),
         QStringLiteral("Specificare per \"Ubicazione\" un testo di al massimo 20 caratteri (quello scritto ne contiene 21)")},
        {3, QStringLiteral("ABCD"),
         QStringLiteral("Specificare per \"Est. Codice Art.\" un testo di al massimo 3 caratteri (quello scritto ne contiene 4)")},
        {4, QStringLiteral("1O"), QStringLiteral("Specificare un valore numerico valido per \"Qta. Presente\"")},
        {5, QStringLiteral("1,2,3"), QStringLiteral("Specificare un valore numerico valido per \"Qta. Impegnata\"")},
        {4, QStringLiteral("99999999999999"),
         QStringLiteral("Specificare per \"Qta. Presente\" un numero di al massimo 13 cifre intere")},
        {6, QStringLiteral("31/02/2024"), QStringLiteral("Attenzione: specificare una data valida per \"Data Ultimo Car.\"")},
        {7, QStringLiteral("ieri"), QStringLiteral("Attenzione: specificare una data valida per \"Data Ultimo Scar.\"")},
    };
    auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    // A new row runs all eleven cases, an edit the five whose field is 4 or higher.
    for (const int modo : {1, 2}) {
        for (const Caso& c : casi) {
            // In an edit the key is the row's: only the other fields are tried.
            if (modo == 2 && c.campo < 4) continue;
            SCOPED_TRACE(c.messaggio.toStdString());
            msgs.clear();
            if (modo == 1) w->NuovoClick();
            else w->EditClick();
            ASSERT_EQ(w->Modo, modo);
            QStringList valori = buoni;
            valori[c.campo] = c.valore;
            // setText() also writes to read-only fields. In an edit this does no harm, because the
            // good values repeat the key of the row.
            scrivi(*w, valori);
            w->MemorizzaClick();
            // The whole list is compared, so a second message for the same mistake would fail too.
            EXPECT_EQ(msgs.texts(), QStringList{c.messaggio});
            EXPECT_EQ(w->Modo, modo);
            EXPECT_EQ(letti(*w), valori) << "the typed values stay";
            EXPECT_EQ(n(QStringLiteral("SELECT QUANTITAPRESENTE || '' FROM UBICAZIONIGIACENZE")), QStringLiteral("5.00"));
            // Back to mode 0 before the next case, since a command given during an edit is
            // ignored.
            w->AnnullaClick();
            EXPECT_EQ(w->Modo, 0);
        }
    }
    EXPECT_EQ(righe(), QStringLiteral("1"));
}

TEST_F(UbicazioniForm, SecondAttachmentCannotEditTheRowBeingEdited)
{
    riga(1, QStringLiteral("A1"), QStringLiteral("ABC"), QString());
    riga(1, QStringLiteral("A2"), QStringLiteral("ABC"), QString());
    // Each modulo() call makes its own call context and connection, so the two windows meet as two
    // users would.
    auto primo = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    auto secondo = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2);
    // Both lists stand on their first row, so this asks for the row that primo holds.
    secondo->EditClick();
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("Attenzione: la giacenza di ubicazione corrente è in uso da un'altro utente")});
    EXPECT_EQ(secondo->Modo, 0);
    // Another row of the same article is free.
    secondo->QueryCauMag().next();
    // The first refusal must go, or the check for no messages below would see it.
    msgs.clear();
    secondo->EditClick();
    EXPECT_EQ(secondo->Modo, 2);
    EXPECT_TRUE(msgs.texts().isEmpty());
    secondo->AnnullaClick();
    // Back to the row that primo is still editing.
    secondo->QueryCauMag().first();

    // A refused value keeps the row held; after the store it is free and
    // the second attachment edits what the first stored.
    primo->FrameUbicazioniGiacenzeEdit2->Edit[4]->setText(QStringLiteral("x"));
    primo->MemorizzaClick();
    // Drops the refusal of the "x" typed in primo, so that the one message counted below belongs
    // to secondo.
    msgs.clear();
    secondo->EditClick();
    EXPECT_EQ(secondo->Modo, 0);
    EXPECT_EQ(msgs.texts().size(), 1);
    primo->FrameUbicazioniGiacenzeEdit2->Edit[4]->setText(QStringLiteral("4"));
    primo->MemorizzaClick();
    ASSERT_EQ(primo->Modo, 0);
    msgs.clear();
    secondo->EditClick();
    EXPECT_TRUE(msgs.texts().isEmpty());
    ASSERT_EQ(secondo->Modo, 2);
    // The list of secondo was read when the quantity was still 1. The 4 shows that starting an
    // edit reads the row afresh.
    EXPECT_EQ(secondo->FrameUbicazioniGiacenzeEdit2->Edit[4]->text(), QStringLiteral("4"));
    secondo->AnnullaClick();
    primo->EditClick();
    EXPECT_EQ(primo->Modo, 2) << "after the cancel the row is free again";
    primo->AnnullaClick();
}

TEST_F(UbicazioniForm, DeletingReportsARowGoneAndKeepsThePosition)
{
    for (const QString& u : {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")})
        riga(1, u, QStringLiteral("ABC"), QString());
    auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    // The list is open as soon as the window is built; no show() is needed to move through it.
    w->QueryCauMag().next();
    ASSERT_EQ(w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString(), QStringLiteral("A2"));
    // Another user deletes the row first.
    i.exec(QStringLiteral("DELETE FROM UBICAZIONIGIACENZE WHERE CODICEUBICAZIONE = 'A2'"));
    // The list still shows A2 because it has not been refreshed. The deletion is noticed before
    // the confirmation question, which is why the single message expected is the notice.
    w->EliminaClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")});
    i.exec(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE) "
                          "VALUES (1, 'A2', 'ABC', '')"));
    // The row is new in the database, so the list is read again and the cursor is then put back on
    // the second row.
    w->AggiornaClick();
    w->QueryCauMag().first();
    w->QueryCauMag().next();
    // "No" keeps it; "Yes" deletes it and the list stays on the second row.
    msgs.clear();
    // The answer must be set before the command, because EliminaClick() asks its question during
    // the call.
    msgs.answer(plat::mrNo);
    w->EliminaClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(righe(), QStringLiteral("3"));
    msgs.answer(plat::mrYes);
    w->EliminaClick();
    EXPECT_EQ(righe(), QStringLiteral("2"));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM UBICAZIONIGIACENZE WHERE CODICEUBICAZIONE = 'A2'")), QStringLiteral("0"));
    // recNo() counts from 0. Before the deletion A1, A2, A3 are 0, 1, 2; afterwards A3 has moved
    // up to 1, the place A2 had.
    EXPECT_EQ(w->QueryCauMag().recNo(), 1);
    EXPECT_EQ(w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString(), QStringLiteral("A3"));
}

TEST_F(UbicazioniForm, LookUpListsTheArticleOfTheWarehouseAndHandsBackTheLocation)
{
    // Each row but L1 and L5 misses the first look-up in some way: L2 by its extension, L3 by its
    // warehouse, L4 because ABCD merely begins with ABC, and L6 by its code.
    riga(1, QStringLiteral("L1"), QStringLiteral("ABC"), QString());
    riga(1, QStringLiteral("L2"), QStringLiteral("ABC"), QStringLiteral("X"));
    riga(2, QStringLiteral("L3"), QStringLiteral("ABC"), QString());
    riga(1, QStringLiteral("L4"), QStringLiteral("ABCD"), QString());
    riga(1, QStringLiteral("L5"), QStringLiteral("ABC"), QString());
    // A code that would end the statement's text stays a value.
    riga(1, QStringLiteral("L6"), QStringLiteral("O\u00B4R"), QString());
    auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    // isVisibleTo() tells whether the button would show if the window did; isVisible() would be
    // false here in any case, as the window is not shown yet.
    EXPECT_FALSE(w->FrameUbicazioniGiacenzeEdit1->ButtonRitorna->isVisibleTo(w.get()));
    w->ConsultazioneConRitorna(1, QStringLiteral("ABC"), QString());
    EXPECT_TRUE(w->FrameUbicazioniGiacenzeEdit1->ButtonRitorna->isVisibleTo(w.get()));
    EXPECT_EQ(w->FrameUbicazioniGiacenzeEdit1->ButtonRitorna->text(), QStringLiteral("Ritorna &Z"));
    w->QueryCauMag().fetchAll();
    EXPECT_EQ(w->QueryCauMag().recordCount(), 2);
    QStringList trovate;
    for (w->QueryCauMag().first(); !w->QueryCauMag().eof(); w->QueryCauMag().next())
        trovate << w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString();
    // Sorted, so the check does not depend on the order of the list.
    trovate.sort();
    EXPECT_EQ(trovate, (QStringList{QStringLiteral("L1"), QStringLiteral("L5")}));

    // Shown modally, "Ritorna &Z" closes with OK on the current row.
    w->QueryCauMag().first();
    // The second row is chosen because a return that jumped back to the first would go unnoticed
    // there.
    w->QueryCauMag().next();
    const QString scelta = w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString();
    int risultato = 0;
    {
        // The driver must exist before showModal(), which returns only when the click has closed
        // the window; the block ends the driver right after.
        plat::ModalDriver d([](plat::Form& f) {
            static_cast<TUbicazioniGiacenzeForm&>(f).FrameUbicazioniGiacenzeEdit1->ButtonRitorna->click();
        });
        risultato = w->showModal();
    }
    EXPECT_EQ(risultato, plat::mrOk);
    // The cursor has not moved, so a caller can read the chosen location from the query after the
    // window has closed.
    EXPECT_EQ(w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString(), scelta);

    // Other extensions and quoted codes are matched as values; an empty
    // list hands back nothing.
    w->ConsultazioneConRitorna(1, QStringLiteral("ABC"), QStringLiteral("X"));
    // The same window is searched again: each look-up replaces the condition of the one before.
    EXPECT_EQ(w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString(), QStringLiteral("L2"));
    w->ConsultazioneConRitorna(1, QStringLiteral("O\u00B4R"), QString());
    EXPECT_EQ(w->QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString(), QStringLiteral("L6"));
    w->ConsultazioneConRitorna(1, QStringLiteral("ABC' OR '1'='1"), QString());
    // Pasted into the statement as it stands, that text would be true for every row. The empty
    // list shows it was compared as an article code.
    EXPECT_TRUE(w->QueryCauMag().isEmpty());
    msgs.clear();
    w->RitornaClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("La tabella è vuota")});
    EXPECT_TRUE(msgs.texts().size() == 1);
}

TEST_F(UbicazioniForm, ClosingWhileEditingIsRefusedAndThePositionComesBack)
{
    riga(1, QStringLiteral("A1"), QStringLiteral("ABC"), QString());
    // Declared outside the block so that it survives the first window, which is destroyed before
    // the second one is built.
    QRect posizione;
    {
        auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
        w->show();
        prova::processaEventi();
        w->EditClick();
        ASSERT_EQ(w->Modo, 2);
        EXPECT_FALSE(w->close());
        EXPECT_EQ(msgs.texts(),
                  QStringList{QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")});
        EXPECT_EQ(w->Modo, 2);
        // Had the command been carried out, Modo would be 1.
        w->NuovoClick();
        EXPECT_EQ(w->Modo, 2) << "no other command while editing";
        w->AnnullaClick();
        w->setGeometry(40, 90, 700, 480);   // whole inside the offscreen screen
        // Events are processed before the geometry is read, so that the move and resize have taken
        // effect.
        prova::processaEventi();
        posizione = w->geometry();
        EXPECT_TRUE(w->close());
        prova::processaEventi();
    }
    // Closing the window stored one position row; the refused close before it left no second one.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM STOPOS1 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 48")),
              QStringLiteral("1"));
    // The row is free: the cancelled edit released it.
    i.exec(QStringLiteral("UPDATE UBICAZIONIGIACENZE SET QUANTITAPRESENTE = 2"));
    // A new window on a new module: the position can come only from what the first one stored.
    auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    w->show();
    prova::processaEventi();
    EXPECT_EQ(w->geometry().size(), posizione.size());
    EXPECT_EQ(w->geometry().topLeft(), posizione.topLeft());
    prova::SalvaSchermata(w.get(), QStringLiteral("TUbicazioniGiacenzeForm"));
    w->close();
}

TEST_F(UbicazioniForm, ReadOnlyProfileCannotCreateEditOrDelete)
{
    riga(1, QStringLiteral("A1"), QStringLiteral("ABC"), QString());
    // Written before the module and the window are made, so both start with the restricted
    // profile.
    i.inst.userExec(QStringLiteral("UPDATE UTENTI SET PROFILOSICUREZZA = 150 WHERE CODICE = %1").arg(i.utente));
    auto w = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    w->ConsultazioneConRitorna(1, QStringLiteral("ABC"), QString());
    // As at the first show of the look-up.
    w->ApplicaDirittiUtente();
    auto* f = w->FrameUbicazioniGiacenzeEdit1;
    // The three commands that change data are disabled; closing and returning a location stay
    // available.
    EXPECT_FALSE(f->ButtonNuovo->isEnabled());
    EXPECT_FALSE(f->ButtonEdit->isEnabled());
    EXPECT_FALSE(f->ButtonElimina->isEnabled());
    EXPECT_TRUE(f->ButtonChiudi->isEnabled());
    EXPECT_TRUE(f->ButtonRitorna->isEnabled());
    // Each command reached anyway refuses, nothing asked.
    w->NuovoClick();
    // Calling the handler directly goes past the disabled button, so the refusal comes from the
    // command itself.
    w->EditClick();
    w->EliminaClick();
    EXPECT_EQ(w->Modo, 0);
    // One refusal for each of the three commands. EliminaClick() therefore stopped before its
    // confirmation question, which would be a different text.
    EXPECT_EQ(msgs.texts(), QStringList(3, kUtenteNonAbilitato));
    EXPECT_EQ(righe(), QStringLiteral("1"));
    // The look-up still returns the location.
    w->RitornaClick();
    // The window is not running modally here, so the result is read from the form itself.
    EXPECT_EQ(w->modalResult(), plat::mrOk);
    // A profile of 100 edits.
    i.inst.userExec(QStringLiteral("UPDATE UTENTI SET PROFILOSICUREZZA = 100 WHERE CODICE = %1").arg(i.utente));
    // Built after the profile was changed to 100, on a context of its own.
    auto w2 = std::make_unique<TUbicazioniGiacenzeForm>(i.modulo());
    EXPECT_TRUE(w2->FrameUbicazioniGiacenzeEdit1->ButtonNuovo->isEnabled());
    w2->EditClick();
    EXPECT_EQ(w2->Modo, 2);
    w2->AnnullaClick();
}

} // namespace
