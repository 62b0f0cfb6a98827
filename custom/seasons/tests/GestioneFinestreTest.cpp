// The delivery windows' table: storing with its checks and the key, the
// lock against another user, cancel, refresh and delete, the searches and
// the descriptions that follow the fields.
#include "Stagioni.h"

#include "custom/seasons/GestioneFinestreZurForm.h"

namespace {

using warf::TGestioneFinestreZurForm;

class Finestre : public prova::Stagioni {
protected:
    TGestioneFinestreZurForm& apri() { return finestra<TGestioneFinestreZurForm>("TGestioneFinestreZurForm"); }
    // All the windows as season/tier/number and description, in key order, so that one comparison
    // shows rows added, changed or lost.
    QString finestre() { return sql("SELECT LIST(IDSTAGIONE || '/' || NRSCAGLIONE || '/' || NRFINESTRA || ' ' || DESCRIZIONE, "
                                    "', ') FROM (SELECT * FROM PS_FINESTRESTAGIONI ORDER BY 1, 2, 3)"); }
    // Types the three key numbers and the description into the pending record. The dates are left
    // alone.
    static void compila(TGestioneFinestreZurForm& f, const QString& s, const QString& c, const QString& n, const QString& d)
    {
        for (auto [e, t] : {std::pair{f.EditIDStag, s}, {f.EditNrScaglione, c}, {f.EditNrFinestra, n}, {f.EditDescrizione, d}})
            digita(e, t);
    }
    // As typed: the field writes the record.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        // QLineEdit emits textEdited only for a user's input, not for setText. Without this signal
        // the text would show in the field but never reach the record.
        emit e->textEdited(t);
    }
};

TEST_F(Finestre, EditOnAnEmptyListSaysToPressNuovo)
{
    // The rows are deleted before the window opens, because its list reads a snapshot and would
    // not see a later change.
    exec("DELETE FROM PS_FINESTRESTAGIONI");
    TGestioneFinestreZurForm& f = apri();
    f.ButtonEditClick();
    EXPECT_EQ(msg.texts(), QStringList{"La tabella è vuota: premere \"Nuovo\" per inserire un nuovo record"});
    EXPECT_EQ(f.Modifica, 0);
}

TEST_F(Finestre, AStoreChecksTheThreeNumbersAndRefusesAWindowAlreadyTaken)
{
    TGestioneFinestreZurForm& f = apri();
    f.ButtonNuovoClick();
    ASSERT_EQ(f.Modifica, 1);
    EXPECT_FALSE(f.ButtonChiudi->isEnabled());
    // The refresh button's picture also tells whether a record is pending: red during the edit,
    // green again once it is stored.
    EXPECT_EQ(f.ButtonAggiorna->glyphFile(), f.Contesto()->FileRosso);
    struct Caso {
        const char *stagione, *scaglione, *finestra, *avviso;
    };
    // Each case has one wrong field and must give that field's warning alone. All three go through
    // the same pending record, which every refusal has to leave open.
    for (const Caso& c : {Caso{"x", "1", "3", "Inserire un ID Stagione valido"},
                          Caso{"7", "4a", "3", "Inserire un Nr. Scaglione valido"},
                          Caso{"7", "1", "", "Inserire un Nr. Finestra valido"}}) {
        SCOPED_TRACE(c.avviso);
        msg.clear();
        compila(f, c.stagione, c.scaglione, c.finestra, "Nuova");
        f.ButtonMemorizzaClick();
        EXPECT_EQ(msg.texts(), QStringList{c.avviso});
        EXPECT_EQ(f.Modifica, 1);
    }
    // The window 7/1/2 exists: the record stays as typed, the edit open.
    msg.clear();
    // The numbers are valid this time, so the refusal comes from the table's primary key when the
    // record is written. The same edit is then corrected to 7/1/3 and stored, without pressing
    // Nuovo again.
    compila(f, "7", "1", "2", "Doppione");
    f.ButtonMemorizzaClick();
    EXPECT_EQ(msg.texts(),
              QStringList{"Nr. Finestra già occupato oppure è presente un errore nei dati inseriti. Controllare"});
    EXPECT_EQ(f.Modifica, 1);
    EXPECT_EQ(f.EditDescrizione->text(), "Doppione");
    msg.clear();
    compila(f, "7", "1", "3", "Aprile anticipato");
    f.ButtonMemorizzaClick();
    EXPECT_EQ(msg.texts(), QStringList{});
    EXPECT_EQ(f.Modifica, 0);
    EXPECT_EQ(f.ButtonAggiorna->glyphFile(), f.Contesto()->FileVerde);
    EXPECT_EQ(finestre(), "7/1/1 Febbraio, 7/1/2 Marzo, 7/1/3 Aprile anticipato, 7/2/1 Aprile, 8/1/1 Settembre");
    // The list stands on the window stored.
    EXPECT_EQ(f.QueryStagioni.findField("DESCRIZIONE")->asString(), "Aprile anticipato");
    // Nothing to store now.
    msg.clear();
    // With no record pending the button only shows a message and writes nothing.
    f.ButtonMemorizzaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Non ci sono modifiche da salvare"});
}

TEST_F(Finestre, AnEditChangesTheRowItStartedFromAndARowHeldByAnotherUserIsRefused)
{
    TGestioneFinestreZurForm& f = apri();
    // Tier 2, window 1 exists only in season 7, so two columns are enough to find 7/2/1.
    ASSERT_TRUE(f.QueryStagioni.locate(QStringList{"NRSCAGLIONE", "NRFINESTRA"}, QVariantList{2, 1}));
    {
        // Another user edits 7/2/1 and has not stored it.
        plat::Database db;
        db.databaseName = inst.companyArchive();
        db.params = QStringList{"user_name=SYSDBA"};
        db.connect();
        plat::Transaction altro(&db);
        altro.params = QStringList{"isc_tpb_concurrency", "isc_tpb_nowait"};
        altro.start();
        plat::Statement s(&db, &altro);
        s.setSql("UPDATE PS_FINESTRESTAGIONI SET DESCRIZIONE = 'Di un altro' WHERE IDSTAGIONE = 7 AND NRSCAGLIONE = 2");
        s.execQuery();
        f.ButtonEditClick();
        EXPECT_EQ(msg.texts(),
                  QStringList{"Attenzione: il record selezionato è già soggetto a modifiche da parte di un altro utente. "
                              "Provare ad aggiornare la griglia. Se dopo l'aggiornamento questo messaggio riappare, allora "
                              "si consiglia di provare in un secondo momento ad eseguire le operazioni di modifica."});
        EXPECT_EQ(f.Modifica, 0);
        // A refused lock must leave the list open and no edit started, so the user can go on
        // browsing.
        EXPECT_TRUE(f.QueryStagioni.active());
        altro.rollback();
    }
    msg.clear();
    // The row is located again so that the edit starts from 7/2/1, wherever the refusal left the
    // list.
    ASSERT_TRUE(f.QueryStagioni.locate(QStringList{"NRSCAGLIONE", "NRFINESTRA"}, QVariantList{2, 1}));
    f.ButtonEditClick();
    ASSERT_EQ(f.Modifica, 1) << msg.texts().join("|").toStdString();
    // The edit changes part of the key itself, so the UPDATE has to find the row by the number it
    // started with. 7/2/1 becomes 7/2/5: no row is added and none stays under the old number.
    digita(f.EditNrFinestra, "5");
    digita(f.EditDescrizione, "Aprile spostato");
    f.ButtonMemorizzaClick();
    EXPECT_EQ(msg.texts(), QStringList{});
    EXPECT_EQ(finestre(), "7/1/1 Febbraio, 7/1/2 Marzo, 7/2/5 Aprile spostato, 8/1/1 Settembre");
}

TEST_F(Finestre, CancelRefreshAndDeleteAskFirst)
{
    TGestioneFinestreZurForm& f = apri();
    // With nothing pending there is a notice but no question, so no answer is prepared.
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Non ci sono modifiche da annullare"});

    // Cancelled: nothing stored, the list browses again.
    f.ButtonNuovoClick();
    compila(f, "8", "1", "2", "Ottobre");
    msg.clear();
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Conferma l'annullamento delle modifiche apportate?"});
    EXPECT_EQ(f.Modifica, 0);
    // The table still holds its four starting windows: the pending 8/1/2 never reached it.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_FINESTRESTAGIONI"), "4");

    // The refresh of a pending record asks to store it first: Yes stores.
    f.ButtonNuovoClick();
    compila(f, "8", "1", "2", "Ottobre");
    msg.clear();
    msg.answer(plat::mrYes);
    // Yes here means storing first, so the refresh goes through the same store as the button and
    // ends the edit.
    f.ButtonAggiornaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: sono state fatte delle modifiche che non sono state ancora salvate. Prima "
                                       "di aggiornare la griglia si desidera salvare gli aggiornamenti?"});
    EXPECT_EQ(f.Modifica, 0);
    EXPECT_EQ(sql("SELECT DESCRIZIONE FROM PS_FINESTRESTAGIONI WHERE IDSTAGIONE = 8 AND NRFINESTRA = 2"), "Ottobre");

    // Delete: No keeps the row, Yes deletes it.
    ASSERT_TRUE(f.QueryStagioni.locate(QStringList{"IDSTAGIONE", "NRFINESTRA"}, QVariantList{8, 2}));
    msg.clear();
    msg.answer(plat::mrNo);
    f.ButtonEliminaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Confermare la cancellazione del record?"});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PS_FINESTRESTAGIONI"), "5");
    msg.answer(plat::mrYes);
    f.ButtonEliminaClick();
    // After the deletion the table is back to its four starting rows, so only the selected one
    // went.
    EXPECT_EQ(finestre(), "7/1/1 Febbraio, 7/1/2 Marzo, 7/2/1 Aprile, 8/1/1 Settembre");
}

TEST_F(Finestre, ClosingWhileARecordIsPendingIsRefused)
{
    TGestioneFinestreZurForm& f = apri();
    // The window has to be shown first, since its visibility is what tells a refused close from an
    // accepted one.
    f.show();
    f.ButtonNuovoClick();
    f.close();
    EXPECT_EQ(msg.texts(), QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    EXPECT_TRUE(f.isVisible());
    // The record must be given up before the second close; once nothing is pending, the window
    // closes without a further message.
    msg.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Finestre, TheSearchesFillTheRecord)
{
    TGestioneFinestreZurForm& f = apri();
    // Outside an edit the searches do nothing.
    f.ButtonCercaStagioneClick();
    EXPECT_TRUE(richieste.isEmpty());
    f.ButtonNuovoClick();
    compila(f, "8", "", "", "");

    // The season search stands on the id typed; no choice empties it.
    f.ButtonCercaStagioneClick();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].contains("<NomeTabella>PS_STAGIONI</NomeTabella>"));
    EXPECT_TRUE(richieste[0].contains("<NomeCampo>ID</NomeCampo><ValoreCampo>8</ValoreCampo>")) << richieste[0].toStdString();
    EXPECT_TRUE(richieste[0].contains("<SituazioneForm>121</SituazioneForm>"));
    EXPECT_EQ(f.EditIDStag->text(), "");
    rispostaRicerca = "7";
    f.ButtonCercaStagioneClick();
    EXPECT_EQ(f.EditIDStag->text(), "7");

    // The tier search lists the tiers of the season typed.
    rispostaRicerca = "2";
    f.ButtonCercaNrScaglioneClick();
    EXPECT_TRUE(richieste.last().contains("<NomeTabella>PS_SCAGLIONIACCORDINI</NomeTabella>"));
    // The filter is a query that yields the season as one row; RDB$DATABASE is Firebird's system
    // table with exactly one row. With the season empty the filter is left out, and the search
    // covers every season's tiers.
    EXPECT_TRUE(richieste.last().contains("<CampoFiltro>IDSTAGIONE</CampoFiltro><Query>SELECT 7 AS IDSTAGIONE FROM "
                                          "RDB$DATABASE</Query>"))
        << richieste.last().toStdString();
    EXPECT_EQ(f.EditNrScaglione->text(), "2");
    digita(f.EditIDStag, "");
    f.ButtonCercaNrScaglioneClick();
    EXPECT_FALSE(richieste.last().contains("<Filtro>"));
    // The season is typed back in because the record stored at the end must be 7/2/3.
    digita(f.EditIDStag, "7");

    // Standard window 3: number, both dates and description.
    rispostaRicerca = "3";
    // Code 3 of the standard window becomes the window's number. The dates show as day/month/year
    // in the fields and come back from the database as 2027-06-01 and 2027-06-15, which checks the
    // conversion both ways.
    f.ButtonFinestreStandardClick();
    EXPECT_TRUE(richieste.last().contains("<NomeTabella>PS_FINESTRESTANDARD</NomeTabella>"));
    EXPECT_EQ(f.EditNrFinestra->text(), "3");
    EXPECT_EQ(f.EditDataInizio->text(), "01/06/2027");
    EXPECT_EQ(f.EditDataFine->text(), "15/06/2027");
    EXPECT_EQ(f.EditDescrizione->text(), "Prima metà di giugno");
    f.ButtonMemorizzaClick();
    EXPECT_EQ(sql("SELECT DATAINIZIOCONSEGNEFINESTRA || ' ' || DATAFINECONSEGNAFINESTRE || ' ' || DESCRIZIONE FROM "
                  "PS_FINESTRESTAGIONI WHERE IDSTAGIONE = 7 AND NRSCAGLIONE = 2 AND NRFINESTRA = 3"),
              "2027-06-01 2027-06-15 Prima metà di giugno");
}

TEST_F(Finestre, TheDescriptionsFollowTheListOnce400MsAfterTheLastMove)
{
    TGestioneFinestreZurForm& f = apri();
    // The descriptions are empty until the first delay has passed, so the test waits for the
    // tier's before reading both.
    ASSERT_TRUE(attendi([&] { return !f.LabelDecScaglione->text().isEmpty(); }));
    EXPECT_EQ(f.LabelDecStagione->text(), "Primavera estate 2027");
    EXPECT_EQ(f.LabelDecScaglione->text(), "Primo scaglione");
    QElapsedTimer t;
    t.start();
    qint64 ultimo = 0;
    // Three moves 100 ms apart lead from 7/1/1 to 8/1/1, the last of the four windows. Each gap is
    // shorter than 400 ms, so every move restarts the wait before it can end.
    for (int i = 0; i < 3; ++i) {
        aspetta(100);
        f.QueryStagioni.next();
        // The time of the last move is the point from which the delay is measured.
        ultimo = t.elapsed();
    }
    // Still the first row's until 400 ms after the last move.
    EXPECT_EQ(f.LabelDecStagione->text(), "Primavera estate 2027");
    ASSERT_TRUE(attendi([&] { return f.LabelDecStagione->text() == "Autunno inverno 2027"; }));
    // The limit is 380 and not 400 because Qt's default timers may fire up to 5 percent early,
    // which is 20 ms here.
    EXPECT_GE(t.elapsed() - ultimo, 380);
    // Read without another wait: the tier's description must have arrived together with the
    // season's.
    EXPECT_EQ(f.LabelDecScaglione->text(), "Unico scaglione");
    // The timer has stopped after firing, so the descriptions are not looked up again until the
    // next change.
    EXPECT_FALSE(f.TimerDecStagione.isActive());
}

} // namespace
