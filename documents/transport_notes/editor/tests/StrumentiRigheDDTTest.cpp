// The rows popup's tools of the note editor: the price recalculation of
// every article row, the next size of the current article (Alt+Q) and the
// windows of other subsystems the popup opens through the registry.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QKeyEvent>
#include <QApplication>
#include <QMenu>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/StrumentiRigheDDT.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// Tests prepare articles and notes in the database, open the editor with apri() and read the rows
// in memory through colonna(), which joins one column over all rows with a bar. t() reads the
// database instead, so comparing the two shows what has been saved and what has not.
class StrumentiRigheDDTTest : public testing_support::FinestraNoteProva {
protected:
    // The wizard's opener refers to locals of its test, so all three openers are replaced by empty
    // ones before the base class closes down.
    void TearDown() override
    {
        for (const QString& n : {Finestre::WizArtDDT, Finestre::GestioneOneri, Finestre::RimozioneDatiBoxDDT})
            RegistraApertura(n, {});
        FinestraNoteProva::TearDown();
    }
    // An article with sale price, first discount, blocked state and stock
    // in warehouse 1.
    void articolo(const char* codice, double prezzo, double sconto, bool bloccato, double giacenza)
    {
        // The code also serves as the description. articolo("BLOCCA", 30, 0, true, 2) writes price
        // 30, no discount and STATUS 1, the value for a blocked article.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, SCONTO1, STATUS) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%1', 'PZ', 22, %2, %3, '%4')")
                .arg(QString::fromLatin1(codice))
                .arg(prezzo)
                .arg(sconto)
                .arg(bloccato ? 1 : 0));
        // The stock belongs to warehouse 1 and opening 0 and has no size. A test that depends on
        // it must select the same warehouse and opening in the form.
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, GIACENZAINIZIALE) "
                           "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', NULL, %2, %2)")
                .arg(QString::fromLatin1(codice))
                .arg(giacenza));
    }
    // The band procedure: 60 for the agent 4, else 50, discounts 5/2/1 and
    // commission 3; no band (an error) for the article NOBAND.
    void bande()
    {
        // The exception must exist before the procedure, whose body refers to it by name.
        sql(QStringLiteral("CREATE EXCEPTION SENZA_FASCIA 'nessuna fascia'"));
        sql(QStringLiteral(
            "CREATE OR ALTER PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
            "QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10)) "
            "RETURNS (PREZZONETTO DECIMAL(15,4), PREZZOSCONTATO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), "
            "SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), PROVVIGIONE DECIMAL(15,4), OMA_SOGLIA INTEGER, "
            "OMA_CODICE VARCHAR(30), OMA_ESTENSIONE VARCHAR(3), OMA_QUANTITA INTEGER, OMA_MULTIPLI INTEGER, "
            "LISTINO_APP INTEGER, SCONTO DECIMAL(15,4)) AS BEGIN "
            "IF (ARTICOLO = 'NOBAND') THEN EXCEPTION SENZA_FASCIA; "
            "PREZZONETTO = IIF(AGENTE = '4', 60, 50); "
            "SCONTOUNO = 5; SCONTODUE = 2; SCONTOTRE = 1; PROVVIGIONE = 3; SUSPEND; END"));
        // Band prices are used only with this setting on; the procedure alone changes nothing.
        impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    }
    // Runs the popup's command with the answer to its question already queued, since the question
    // is asked and answered inside trigger(). Older messages are dropped first, so the texts
    // afterwards belong to this run alone.
    void ricalcola(TDDTForm& f, int risposta = plat::mrYes)
    {
        messaggi.clear();
        messaggi.answer(risposta);
        f.Ricalcolaprezzi1->trigger();
    }
};

TEST_F(StrumentiRigheDDTTest, RecalculationIsRefusedForInvoicedMovedOrArticleLessNotesAndOnNo)
{
    articolo("PRZ1", 10, 0, false, 5);
    const qint64 id = nota(false);
    // A row without an article code, which leaves the note with no article to price until row 2 is
    // added further down.
    riga(false, id, 1, "", "Solo testo", 0, 0);
    struct Caso {
        const char* preparazione;
        const char* avviso;
    };
    // The cases build on each other because each statement changes the state left by the one
    // before. The second takes the invoiced mark away so that it cannot hide the moved one, and
    // the third takes the moved mark away so that only the lack of articles remains.
    for (const Caso& c :
         {Caso{"UPDATE DDT SET FATTURATO = 1", "Impossibile procedere: DDT già fatturato"},
          Caso{"UPDATE DDT SET FATTURATO = 0, SCARICATO = 2", "Impossibile procedere: DDT già scaricato"},
          Caso{"UPDATE DDT SET SCARICATO = 0", "Impossibile procedere: nessun articolo nel testo"}}) {
        SCOPED_TRACE(c.avviso);
        finestra_.reset();   // the open window holds the note's lock
        sql(QString::fromLatin1(c.preparazione));
        TDDTForm& f = apri(id);
        ricalcola(f);
        // A Yes was queued, yet the warning is the only text: the refusal comes before the
        // question.
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.avviso)});
        EXPECT_FALSE(f.Stato.RigheModificate);
    }

    // Answering No to the question leaves the rows as they were.
    finestra_.reset();
    riga(false, id, 2, "PRZ1", "Primo", 2, 99);
    TDDTForm& f = apri(id);
    ricalcola(f, plat::mrNo);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Procedo alla riassegnazione di tutti i prezzi?")});
    // The article costs 10, so a price still at 99 shows that No stopped the command before row 2
    // was touched.
    EXPECT_EQ(colonna("PREZZOUNITARIO"), QStringLiteral("0|99"));
    EXPECT_FALSE(f.Stato.RigheModificate);
}

TEST_F(StrumentiRigheDDTTest, RecalculationTakesTheBandOrTheArticleAndSkipsBlockedArticlesWithoutStock)
{
    bande();
    // Gives the customer a default agent, for which the band procedure answers 60 instead of 50.
    sql(QStringLiteral("UPDATE CLIENTI SET AGENTE = '4' WHERE CODICE = '1000'"));
    articolo("PRZ1", 10, 0, false, 5);
    articolo("NOBAND", 20, 8, false, 5);
    articolo("BLOCCA", 30, 0, true, 2);
    // Blocked like BLOCCA but with a stock of 0: this is the pair that separates a blocked article
    // still priced from one that is skipped.
    articolo("FERMO", 40, 0, true, 0);
    const qint64 id = nota(false);
    riga(false, id, 1, "PRZ1", "Band, manual discount lost", 2, 1);
    riga(false, id, 2, "NOBAND", "No band, manual discount kept", 1, 1);
    riga(false, id, 3, "NOBAND", "No band, no discount", 1, 1);
    riga(false, id, 4, "", "Text row", 0, 0);
    riga(false, id, 5, "BLOCCA", "Blocked with stock", 1, 1);
    riga(false, id, 6, "FERMO", "Blocked without stock", 1, 7);
    riga(false, id, 7, "NONESISTE", "Unknown article", 1, 9);
    // Row 1 has a band and loses these values, row 2 has none and keeps them, and row 6 is skipped
    // and must come out unchanged.
    sql(QStringLiteral("UPDATE RIGHEDDT SET SCONTO = 15, PERCPROVVIGIONE = 9 WHERE CODICEDOCUMENTO = %1 AND NRIGA IN (1, 2, 6)")
            .arg(id));
    // A row's own agent wins over the customer's default one (agent 4).
    sql(QStringLiteral("UPDATE RIGHEDDT SET AGENTE = '2' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 5").arg(id));
    TDDTForm& f = apri(id);
    // The stock is read in the current warehouse and opening.
    f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    // Together with the warehouse set above, this matches the stock rows that articolo() writes,
    // so BLOCCA is found with its 2 pieces.
    f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    // The recalculation goes through all the rows, so the cursor is put on a row that is neither
    // the first nor the last to see whether it returns there.
    righe().moveTo(2);

    ricalcola(f);
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Procedo alla riassegnazione di tutti i prezzi?"),
                                             QStringLiteral("Riassegnazione effettuata")}));
    // Row by row: 60 from the band of agent 4, 20 twice from the article without band, 0 for the
    // text, 50 from the band of agent 2, then 7 and 9 left as they were for the skipped and the
    // unknown article.
    EXPECT_EQ(colonna("PREZZOUNITARIO"), QStringLiteral("60|20|20|0|50|7|9"));
    // The band's 5 replaces the manual 15 in row 1. Without a band, row 2 keeps its manual 15,
    // while row 3, which had none, takes the article's 8. The empty values belong to rows that
    // were not priced.
    EXPECT_EQ(colonna("SCONTO"), QStringLiteral("5|15|8||5|15|"));
    // Band rows take the second discount 2 and rows priced from the article get 0, whereas rows
    // that were not priced stay empty and not 0.
    EXPECT_EQ(colonna("SCONTO2"), QStringLiteral("2|0|0||2||"));
    // The commission follows the band: 3 for rows 1 and 5. Row 2 keeps its 9 and row 3 stays
    // empty, since the article's price brings no commission.
    EXPECT_EQ(colonna("PERCPROVVIGIONE"), QStringLiteral("3|9|||3|9|"));
    EXPECT_EQ(righe().recNo(), 2) << "the user's row is found again";
    EXPECT_TRUE(f.Stato.RigheModificate);
    const QString importoPrimo = colonna("IMPORTO").section(QLatin1Char('|'), 0, 0);
    // Before the run the first row amounted to 2, a quantity of 2 at price 1.
    EXPECT_NE(importoPrimo, QStringLiteral("2")) << "the amounts follow the new prices";

    // Nothing is in the archive before the rows are saved; then everything.
    EXPECT_EQ(t(QStringLiteral("SELECT PREZZOUNITARIO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)),
              QStringLiteral("1"));
    // Saving is what carries the new prices to the database: the same query gives 1 before this
    // click and 60 after it.
    f.FrameDDTTestoButton1->ButtonMemorizza->click();
    EXPECT_EQ(t(QStringLiteral("SELECT PREZZOUNITARIO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id)),
              QStringLiteral("60"));
}

TEST_F(StrumentiRigheDDTTest, WithoutCustomerRowsTakeTheSalePriceAndKeepTheirDiscounts)
{
    // Bands are switched on deliberately: the procedure would answer 50 or 60, so a price of 10
    // shows that without a customer it is not used.
    bande();
    articolo("PRZ1", 10, 4, false, 5);
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = NULL WHERE ID = %1").arg(id));
    riga(false, id, 1, "PRZ1", "Manual discount", 1, 1);
    riga(false, id, 2, "PRZ1", "No discount", 1, 1);
    sql(QStringLiteral("UPDATE RIGHEDDT SET SCONTO = 12 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TDDTForm& f = apri(id);
    ricalcola(f);
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Riassegnazione effettuata")));
    EXPECT_EQ(colonna("PREZZOUNITARIO"), QStringLiteral("10|10"));
    // The same rule as for an article without a band: the manual 12 stays, and the row without a
    // discount takes the article's 4.
    EXPECT_EQ(colonna("SCONTO"), QStringLiteral("12|4"));
}

// ---------------------------------------------------------------- next size

class NumerataSuccessivaDDTTest : public StrumentiRigheDDTTest {
protected:
    void taglie(const char* codice, std::initializer_list<const char*> estensioni)
    {
        // Each size is an article row of its own, and the generator gives it a higher ID than the
        // one before. The order of the list passed in is therefore the order of registration.
        for (const char* e : estensioni)
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', '%1 %2', 'PZ', 22, 10)")
                    .arg(QString::fromLatin1(codice), QString::fromLatin1(e)));
    }
    // Alt+Q on the note's only row, an article in the size given.
    void successiva(const char* codice, const char* estensione)
    {
        // A new note for each call, so a test can run many cases without meeting the lock that the
        // editor holds on an open note.
        const qint64 id = nota(false);
        riga(false, id, 1, QString::fromLatin1(codice), QStringLiteral("Riga"), 1, 10);
        // An empty size leaves the column as riga() wrote it, which is the case of an article
        // without sizes.
        if (*estensione)
            sql(QStringLiteral("UPDATE RIGHEDDT SET ESTENSIONECODICE = '%1' WHERE CODICEDOCUMENTO = %2")
                    .arg(QString::fromLatin1(estensione))
                    .arg(id));
        TDDTForm& f = apri(id);
        // Drops what opening the note may have reported, so that the texts checked later come from
        // the command alone.
        messaggi.clear();
        f.Nuovocodiceconnumeratasuccessiva1->trigger();
    }
};

TEST_F(NumerataSuccessivaDDTTest, NextSizeByTextForDigitsAndByRegistrationOtherwise)
{
    taglie("SCARPA", {"38", "40", "42"});
    // Compared as text, 100 comes before 38 and 40. From size 40 there is therefore no next one,
    // although 100 is the larger number and was registered last.
    taglie("STIVALE", {"38", "40", "100"});
    // Letters follow the order of registration: M is followed by L, which sorting by text would
    // put before M.
    taglie("MAGLIA", {"S", "M", "L"});
    struct Caso {
        const char *codice, *estensione, *nuova, *avviso;
    };
    // Each case gives the article, its size, the size expected in the new row and the message
    // expected instead. XL differs from L: L is registered and is the last one, while XL is not
    // registered at all, so the article itself is not found.
    for (const Caso& c : {Caso{"SCARPA", "38", "40", nullptr}, Caso{"STIVALE", "40", nullptr,
                                                                      "SPIACENTE NON HO TROVATO UNA NUMERATA SUCCESSIVA"},
                          Caso{"MAGLIA", "M", "L", nullptr},
                          Caso{"MAGLIA", "L", nullptr, "SPIACENTE NON HO TROVATO UNA NUMERATA SUCCESSIVA"},
                          Caso{"MAGLIA", "XL", nullptr, "Articolo non trovato in anagrafica"},
                          Caso{"MAGLIA", "", nullptr, "SPIACENTE MA SEI SU UN ARTICOLO SENZA NUMERATA"},
                          Caso{"", "", nullptr, "SPIACENTE MA SEI SU UNA RIGA SENZA ARTICOLO"}}) {
        SCOPED_TRACE(std::string(c.codice) + "/" + c.estensione);
        successiva(c.codice, c.estensione);
        EXPECT_EQ(messaggi.texts(), c.avviso ? QStringList{QString::fromLatin1(c.avviso)} : QStringList());
        if (c.nuova) {
            // The new row repeats the article and comes after the first, so SCARPA in size 38
            // gives SCARPA|SCARPA here and 38|40 for the sizes.
            EXPECT_EQ(colonna("CODICEARTICOLO"), QString::fromLatin1(c.codice) + QStringLiteral("|") +
                                                     QString::fromLatin1(c.codice));
            EXPECT_EQ(colonna("ESTENSIONECODICE"),
                      QString::fromLatin1(c.estensione) + QStringLiteral("|") + QString::fromLatin1(c.nuova));
            EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2"));
            // section() from index 1 drops the first row's price and leaves that of the new row,
            // 10 as registered by taglie().
            EXPECT_EQ(colonna("PREZZOUNITARIO").section(QLatin1Char('|'), 1), QStringLiteral("10"))
                << "the new row is filled from its article";
            EXPECT_TRUE(finestra_->Stato.RigheModificate);
        } else {
            // When no size can be offered there must not be an empty or half-filled row left
            // behind.
            EXPECT_EQ(righe().recordCount(), 1);
        }
    }
}

TEST_F(NumerataSuccessivaDDTTest, AltQRunsTheNextSizeOnTheRowsAndTheAcquisitionButtonElsewhere)
{
    taglie("SCARPA", {"38", "40"});
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("SCARPA"), QStringLiteral("Riga"), 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDT SET ESTENSIONECODICE = '38' WHERE CODICEDOCUMENTO = %1").arg(id));
    TDDTForm& f = apri(id);
    // The button's mnemonic and the popup's shortcut are the same key.
    f.FrameDDTTestoButton1->ButtonAcqLavorazioni->show();
    // Sends the two events Qt delivers for a key that a widget claims: first ShortcutOverride,
    // whose acceptance keeps the key from being treated as a shortcut, then the key press itself.
    // Both go straight to the widget, so no keyboard focus is needed.
    auto altQ = [](QWidget* w) {
        QKeyEvent o(QEvent::ShortcutOverride, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
        QApplication::sendEvent(w, &o);
        EXPECT_TRUE(o.isAccepted()) << "the window's shortcuts are not asked";
        QKeyEvent p(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
        QApplication::sendEvent(w, &p);
    };
    int acquisizioni = 0;
    // Counts the modal windows opened and closes each one, because sendEvent() would not return
    // while one stayed open.
    plat::ModalDriver d([&](plat::Form& w) {
        ++acquisizioni;
        w.close();
    });
    altQ(f.GridTesto);
    EXPECT_EQ(colonna("ESTENSIONECODICE"), QStringLiteral("38|40"));
    // On the grid the key is used up by the next size; the button with the same mnemonic must not
    // react as well.
    EXPECT_EQ(acquisizioni, 0);
    altQ(f.FrameDDTTestoButton1->ButtonMemorizza);
    EXPECT_EQ(acquisizioni, 1);
    // Still two rows: away from the grid the key opens the acquisition and does not add a third
    // size.
    EXPECT_EQ(righe().recordCount(), 2);
}

TEST_F(NumerataSuccessivaDDTTest, NewRowIsSavedAndReadBackAfterReopening)
{
    taglie("SCARPA", {"38", "40"});
    successiva("SCARPA", "38");
    ASSERT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // successiva() creates the note itself, so its number is taken from the window, and before
    // apri() opens the note again.
    const qint64 id = finestra_->IdDDTCorrente.toLongLong();
    finestra_->FrameDDTTestoButton1->ButtonMemorizza->click();
    EXPECT_FALSE(finestra_->Stato.RigheModificate);
    apri(id);
    EXPECT_EQ(colonna("ESTENSIONECODICE"), QStringLiteral("38|40"));
}

// ---------------------------------------------------------------- other windows

TEST_F(StrumentiRigheDDTTest, PopupShowsItemsByKindAndWindowsNeedTheirOpener)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART3", "Tre", 1, 10);
    TDDTForm& f = apri(id);
    // The signal is what sets the state of the items, so it is sent by hand and the menu need not
    // really open.
    emit f.PopupTesto->aboutToShow();
    EXPECT_TRUE(f.Ricalcolaprezzi1->isVisible());
    EXPECT_FALSE(f.Gestioneoneri1->isEnabled());
    EXPECT_TRUE(f.Rimozionedatibox1->isEnabled());
    // Hidden here because the setting for special tags is off; the wizard test below turns it on
    // and finds the item visible.
    EXPECT_FALSE(f.Propostawizardarticoli1->isVisible());

    messaggi.clear();
    f.Rimozionedatibox1->trigger();
    // A hidden action still runs when triggered from code, so the missing opener can be checked
    // for this command too.
    f.Propostawizardarticoli1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{TestoFinestraNonDisponibile(), TestoFinestraNonDisponibile()}));
    EXPECT_EQ(righe().recordCount(), 1);

    const qint64 carico = nota(true);
    riga(true, carico, 1, "ART3", "Tre", 1, 10);
    TDDTForm& c = apri(carico, true);
    // For an incoming note the three items are the other way round: no recalculation, charges
    // enabled and box removal disabled.
    emit c.PopupTesto->aboutToShow();
    EXPECT_FALSE(c.Ricalcolaprezzi1->isVisible());
    EXPECT_TRUE(c.Gestioneoneri1->isEnabled());
    EXPECT_FALSE(c.Rimozionedatibox1->isEnabled());
}

TEST_F(StrumentiRigheDDTTest, WizardRowsAndWorkStepsTakeTheNoteOnlyAfterTheRowsAreSaved)
{
    impostazione(QStringLiteral("AbilitaTagSpecialiDistinte"), QStringLiteral("1"));
    // The table is created only if the database does not have it yet, since a second CREATE TABLE
    // would fail.
    if (t(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BARCODEUNICILAV'")) ==
        QStringLiteral("0"))
        sql(QStringLiteral("CREATE TABLE BARCODEUNICILAV (IDLAVORAZIONE INTEGER, RIFDDT INTEGER, STATUS VARCHAR(20), "
                           "QSOSPESARIENTRATA INTEGER, QUANTITALAVORATA INTEGER)"));
    // Two steps with the same quantities, 3 pending and 8 worked. They differ only in their state,
    // so a different result at the end can come only from that.
    sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, STATUS, QSOSPESARIENTRATA, QUANTITALAVORATA) "
                       "VALUES (71, 'Chiusa', 3, 8)"));
    sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, STATUS, QSOSPESARIENTRATA, QUANTITALAVORATA) "
                       "VALUES (72, 'Aperta', 3, 8)"));
    const qint64 id = nota(false);
    riga(false, id, 1, "ART3", "Tre", 1, 10);
    // The opener captures this by reference, so changing it later makes the same opener answer as
    // another kind of proposal.
    int tipo = 1;
    QString chiesto;
    RegistraApertura(Finestre::WizArtDDT, [&](TRichiestaApertura& r) {
        chiesto = r.Codice;
        r.Scelto = true;
        r.Valori[QStringLiteral("TipoProposta")] = tipo;
        // The same row with quantity 6 is returned both times; whether the 6 is used depends on
        // the kind of proposal alone.
        r.Valori[QStringLiteral("Righe")] =
            QVariantList{QVariantMap{{QStringLiteral("CODICECOMPONENTE"), QStringLiteral("ART4")},
                                     {QStringLiteral("DESCRIZIONECOMPONENTE"), QStringLiteral("Componente")},
                                     {QStringLiteral("QUANTITA"), 6}}};
        // Both steps are returned in both runs as well, but the first run must ignore them.
        r.Valori[QStringLiteral("Lavorazioni")] = QVariantList{72, 71};
    });
    TDDTForm& f = apri(id);
    emit f.PopupTesto->aboutToShow();
    EXPECT_TRUE(f.Propostawizardarticoli1->isVisible());

    // From a bill of materials: rows without quantity, nothing saved.
    f.Propostawizardarticoli1->trigger();
    EXPECT_EQ(chiesto, QString::number(id));
    EXPECT_EQ(colonna("CODICEARTICOLO"), QStringLiteral("ART3|ART4"));
    EXPECT_EQ(colonna("DESCRIZIONE"), QStringLiteral("Tre|Componente"));
    // The proposed 6 is not taken over for kind 1: the quantity of the new row stays empty, to be
    // filled in by the user.
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("1|"));
    // Still only the original row in the database, while the form already shows two.
    EXPECT_EQ(t(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("1"));

    // From work steps: the rows saved, then the steps carry the note.
    tipo = 3;
    f.Propostawizardarticoli1->trigger();
    // The second proposal adds a third row, this time with its quantity of 6. The row from the
    // first proposal keeps its empty one.
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("1||6"));
    // Saving covers all pending rows, so the one left unsaved by the first proposal is written
    // too: 1 + 1 + 1 = 3.
    EXPECT_EQ(t(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)), QStringLiteral("3"));
    // Both steps now carry the note's number. The closed step 71 keeps its 3 pending, while the
    // open step 72 has its pending quantity set to the 8 worked. Sorting by step makes the text
    // independent of the order 72, 71 in which they were returned.
    EXPECT_EQ(t(QStringLiteral("SELECT LIST(RIFDDT || '/' || QSOSPESARIENTRATA, ' ') FROM "
                               "(SELECT * FROM BARCODEUNICILAV ORDER BY IDLAVORAZIONE)")),
              QStringLiteral("%1/3 %1/8").arg(id));
    // The command saved the rows itself, so no changes are left pending in the window.
    EXPECT_FALSE(f.Stato.RigheModificate);
}

} // namespace
