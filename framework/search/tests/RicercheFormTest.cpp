/*
 * Runs the search window against a throwaway Firebird archive and checks its answers, list
 * contents, messages and layout. Each test starts from an Ambiente, which creates the archive with
 * two small tables, and the window tests put their request together as literal XML from richiesta
 * and campo. The modal path goes through cerca: a driver callback receives the open window, types
 * and clicks in it, and the answer comes back once the window has closed. The embedded path builds
 * a context and a panel by hand and inspects the window that CreaRicercheInPannello leaves there.
 * Messages are captured by a ScriptedMessages object that must exist before the window opens, so
 * that a test can require an exact text or silence.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "framework/search/tests/PrintQString.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "framework/search/RicercaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/search/ZynRicercheForm.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// An installation whose user's "Archivio" names a company archive that holds
// the test tables only (none of the framework's own tables).
struct Ambiente {
    // Declared before db on purpose: members are destroyed in reverse order, so the connection is
    // gone before the installation that holds its archive file.
    TestInstallation inst{false};
    int utente = 0;
    // The test's own connection, separate from the one the window opens. What the window writes
    // shows up here only after the window has committed it.
    plat::Database db;

    Ambiente()
    {
        // The user comes first because the "Archivio" parameter is stored under the number addUser
        // returns. That parameter names the company folder, while db opens the archive inside it.
        utente = inst.addUser(QStringLiteral("mario"), QString(), 0, QStringLiteral("DITTA"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Archivio"), inst.companyFolder());
        db.databaseName = inst.companyArchive();
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.create(4096);
        // The rows are chosen for the tests below. RIGHE declares ANNO before SERIE but its key is
        // (SERIE, ANNO), so key order and column order can be told apart. The CONTO of bank B2 is
        // the code of the other bank, which gives the decodes something to find. Texts carry the
        // acute accent "´" where a quote would stand, one description holds "<" and "&", and one
        // NOTE and one DATADOC are null.
        for (const char* sql : {
                 "CREATE TABLE BANCHE (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(40), "
                 "CONTO VARCHAR(10))",
                 "CREATE TABLE RIGHE (ANNO INTEGER NOT NULL, SERIE VARCHAR(5) NOT NULL, PREZZO NUMERIC(15,2), "
                 "DATADOC DATE, NOTE VARCHAR(40), CONSTRAINT RIGHE_PK PRIMARY KEY (SERIE, ANNO))",
                 "INSERT INTO BANCHE VALUES ('B´1', 'Banca dell´Adda', '100')",
                 "INSERT INTO BANCHE VALUES ('B2', 'Banca <Due> & C.', 'B´1')",
                 "INSERT INTO RIGHE VALUES (2024, 'A', 12.50, '2024-12-31', 'uno')",
                 "INSERT INTO RIGHE VALUES (2023, 'B', 7, '2024-01-05', NULL)",
                 "INSERT INTO RIGHE VALUES (2022, 'C', 112.5, NULL, 'O´Brien')",
             })
            exec(QString::fromUtf8(sql));
    }
    ~Ambiente()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the whole test
        // program; a failed disconnect is swallowed instead.
        try {
            db.disconnect();
        } catch (...) {
        }
    }

    // Runs one statement in a transaction of its own and commits it. The constructor depends on
    // this: Firebird lets a table be filled only after the transaction that created it has
    // committed.
    void exec(const QString& sql)
    {
        plat::Transaction tr(&db);
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execQuery();
        st.close();
        tr.commit();
    }
    // Answers each row as one text, its fields trimmed and joined by a blank. Trimming matters for
    // the catalogue, whose name columns are padded with blanks. A new transaction per call means
    // that the rows reflect what has been committed up to that moment.
    QStringList righe(const QString& sql)
    {
        QStringList r;
        plat::Transaction tr(&db);
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        for (st.execQuery(); !st.eof(); st.next()) {
            QStringList campi;
            for (int i = 0; i < st.fieldCount(); ++i) campi << st.field(i).asString().trimmed();
            r << campi.join(QLatin1Char(' '));
        }
        st.close();
        tr.commit();
        return r;
    }
    // Columns ("NAME TYPE [NOT NULL]") and primary key ("KEY name: columns")
    // of a table as the catalogue holds them.
    QStringList struttura(const QString& tabella)
    {
        // A column type outside the four translated here reads "TIPO" plus its code, so a table
        // created with an unexpected type fails the comparison with the code in plain view.
        QStringList r = righe(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME) || ' ' || CASE F.RDB$FIELD_TYPE WHEN 7 THEN 'SMALLINT' "
            "WHEN 8 THEN 'INTEGER' WHEN 10 THEN 'FLOAT' WHEN 37 THEN 'VARCHAR(' || F.RDB$CHARACTER_LENGTH || ')' "
            "ELSE 'TIPO ' || F.RDB$FIELD_TYPE END || CASE WHEN RF.RDB$NULL_FLAG = 1 THEN ' NOT NULL' ELSE '' END "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = '") + tabella + QStringLiteral("' ORDER BY RF.RDB$FIELD_POSITION"));
        // One row per key column, in key order, each repeating the constraint name. A key of two
        // columns therefore reads "KEY SETGRID_CHIAVEPRIMARIA CODICEPROGETTO,
        // SETGRID_CHIAVEPRIMARIA CODICEUTENTE", and the expected lists are written that way.
        QStringList chiave = righe(QStringLiteral(
            "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = '") +
            tabella + QStringLiteral("' AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"));
        r << QStringLiteral("KEY ") + chiave.join(QStringLiteral(", "));
        return r;
    }
};

// A literal request as the callers write them.
QString richiesta(const QString& tabella, const QString& campi, const QString& altro = QString())
{
    // Carries the four integer codes without which a request is refused. SituazioneZynGrid is 5
    // and SituazioneForm is 6, so a stored row shows which of the two was used. `campi` and
    // `altro` are pasted in as XML, so callers escape "<" and "&" themselves. The text must begin
    // with "<ZynForm>" and end with "</ZynForm>" without blanks, because one test cuts exactly
    // these tags off by length.
    return QStringLiteral("<ZynForm><NomeTabella>") + tabella +
           QStringLiteral("</NomeTabella><CodiceProgetto>200</CodiceProgetto><SituazioneZynGrid>5</SituazioneZynGrid>"
                          "<CodiceProgettoForm>200</CodiceProgettoForm><SituazioneForm>6</SituazioneForm><CampiRic>") +
           campi + QStringLiteral("</CampiRic>") + altro + QStringLiteral("</ZynForm>");
}

QString campo(const QString& nome, const QString& extra = QString())
{
    // The label equals the column name, so a message that quotes labels can be checked against the
    // name. `extra` goes inside the field element, which is where a default value, a decode or a
    // second-level search belongs.
    return QStringLiteral("<CampoRic><Nome>") + nome + QStringLiteral("</Nome><Etichetta>") + nome +
           QStringLiteral("</Etichetta>") + extra + QStringLiteral("</CampoRic>");
}

TZynRicercheForm& comeRicerca(plat::Form& f)
{
    // The driver hands over whatever form was opened modally. Throwing on another kind of form
    // stops the test there instead of dereferencing a null pointer.
    auto* w = qobject_cast<TZynRicercheForm*>(&f);
    if (!w) throw std::runtime_error("not the search window");
    return *w;
}

// `nome` must be a search field of the request, since EditRicerca answers nullptr for others. Only
// this edit changes: texts typed earlier in other fields stay and still narrow the list, which is
// why tests clear an edit or press ButtonAnnSel between steps.
void applica(TZynRicercheForm& w, const QString& nome, const QString& testo)
{
    w.EditRicerca(nome)->setText(testo);
    w.ButtonAttivaSel->click();
}

// Runs the modal search with a driver callback; answers the result.
QString cerca(int utente, const QString& testo, const std::function<void(TZynRicercheForm&)>& azione)
{
    // The starting text is neither empty nor a possible answer, so a call that leaves the result
    // untouched cannot pass for a search closed without a choice. The driver has to exist before
    // the modal call, and it is called again for a search opened from within the first. The
    // callback must close the window itself, and a failed ASSERT in it leaves only the callback,
    // not the test.
    QString risultato = QStringLiteral("non impostato");
    plat::ModalDriver driver([&](plat::Form& f) { azione(comeRicerca(f)); });
    MostraRicercaZyn(utente, 0, testo, risultato);
    return risultato;
}

} // namespace

// The archive starts without the settings tables, so one search opened and closed at once is
// enough to show that the window creates them. The columns are compared in position order, with
// type, length and null flag, and the key in its own order.
TEST(RicercheForm, CreatesTheSettingsTablesOnceWithTheirStructure)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    const QString r = richiesta(QStringLiteral("BANCHE"), campo(QStringLiteral("CODICE")));
    cerca(a.utente, r, [](TZynRicercheForm& w) { w.ButtonChiudi->click(); });
    EXPECT_EQ(a.struttura(QStringLiteral("STOASP1")),
              (QStringList{"CODICEPROGETTO SMALLINT NOT NULL", "CODICESITUAZIONE SMALLINT NOT NULL",
                           "CODICEUTENTE SMALLINT NOT NULL", "NOMECAMPO VARCHAR(25) NOT NULL", "LARGHEZZA FLOAT",
                           "POSIZIONE SMALLINT", "NOMECOLONNA VARCHAR(25)", "ORDINAMENTO SMALLINT", "VISIBILE SMALLINT",
                           "COLORECOLONNA INTEGER", "ORIGINE VARCHAR(50)",
                           "KEY STOASP1_CHIAVEPRIMARIA CODICEPROGETTO, STOASP1_CHIAVEPRIMARIA CODICESITUAZIONE, "
                           "STOASP1_CHIAVEPRIMARIA CODICEUTENTE, STOASP1_CHIAVEPRIMARIA NOMECAMPO"}));
    EXPECT_EQ(a.struttura(QStringLiteral("STOPOS1")),
              (QStringList{"CODICEPROGETTO SMALLINT NOT NULL", "CODICESITUAZIONE SMALLINT NOT NULL",
                           "CODICEUTENTE SMALLINT NOT NULL", "POSX SMALLINT", "POSY SMALLINT", "DIMX SMALLINT",
                           "DIMY SMALLINT", "INFO1 FLOAT", "INFO2 FLOAT", "INFO3 SMALLINT", "INFO4 SMALLINT",
                           "INFO5 VARCHAR(10)", "INFO6 VARCHAR(10)",
                           "KEY STOPOS1_CHIAVEPRIMARIA CODICEPROGETTO, STOPOS1_CHIAVEPRIMARIA CODICESITUAZIONE, "
                           "STOPOS1_CHIAVEPRIMARIA CODICEUTENTE"}));
    EXPECT_EQ(a.struttura(QStringLiteral("SETGRID")),
              (QStringList{"CODICEPROGETTO SMALLINT NOT NULL", "CODICEUTENTE SMALLINT NOT NULL",
                           "COLORERECORDSELEZ INTEGER", "COLORECAMPIINDIC INTEGER", "ABILITATIMERRIC SMALLINT",
                           "ABILITARICF5SEMPRE SMALLINT", "COLORECAMPOORD INTEGER",
                           "KEY SETGRID_CHIAVEPRIMARIA CODICEPROGETTO, SETGRID_CHIAVEPRIMARIA CODICEUTENTE"}));
    // The window position was kept under the request's form codes.
    EXPECT_EQ(a.righe(QStringLiteral("SELECT CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE FROM STOPOS1")),
              QStringList{QStringLiteral("200 6 %1").arg(a.utente)});
    // Creating the tables is silent: the user sees no message about it, even the first time.
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();

    // A second time nothing is created and nothing is reported.
    const QStringList prima = a.righe(QStringLiteral("SELECT RDB$RELATION_NAME, RDB$FORMAT FROM RDB$RELATIONS "
                                                     "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
    // The list taken just before holds the format number of each table beside its name. Firebird
    // raises that number when a table's structure is altered, so an equal list afterwards rules
    // out both a new table and a change to an existing one.
    cerca(a.utente, r, [](TZynRicercheForm& w) { w.ButtonChiudi->click(); });
    EXPECT_EQ(a.righe(QStringLiteral("SELECT RDB$RELATION_NAME, RDB$FORMAT FROM RDB$RELATIONS "
                                     "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")),
              prima);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST(RicercheForm, AnswersReturnColumnsOrTheKeyInKeyOrder)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    // Builds a driver callback that makes the row of the given year current and presses Ritorna.
    // The year is captured by value because the returned lambda runs after scegli has returned.
    auto scegli = [](int anno) {
        return [anno](TZynRicercheForm& w) {
            ASSERT_TRUE(w.QueryMain.locate(QStringLiteral("ANNO"), anno));
            w.ButtonRitorna->click();
        };
    };
    const QString campi = campo(QStringLiteral("SERIE")) + campo(QStringLiteral("NOTE"));
    // No return columns: the primary key (SERIE, ANNO) in its key order.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi), scegli(2023)), QStringLiteral("B;2023"));
    // Two return columns, the first null in the chosen row.
    const QString ritorno = QStringLiteral("<CampiRitorno><CampoRitorno>NOTE</CampoRitorno>"
                                           "<CampoRitorno>PREZZO</CampoRitorno></CampiRitorno>");
    // The row of 2023 has a null NOTE and the price 7. The null gives an empty text but keeps its
    // place, hence ";7", so the caller can still split the answer by position.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi, ritorno), scegli(2023)), QStringLiteral(";7"));
    // The stored 12.50 comes back as "12,5", with a decimal comma and no trailing zero.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi, ritorno), scegli(2024)),
              QStringLiteral("uno;12,5"));
    // An empty list answers empty values.
    const QString vuoto = ritorno + QStringLiteral("<Filtro><QueryRaw>1=0</QueryRaw></Filtro>");
    // Two return columns without a row give two empty values and the separator between them. That
    // ";" differs from the empty text of a window closed without a choice; with a single return
    // column the two answers would look the same.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi, vuoto),
                    [](TZynRicercheForm& w) { w.ButtonRitorna->click(); }),
              QStringLiteral(";"));
    // Closing without choosing (close box or Chiudi) answers the empty text.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi), [](TZynRicercheForm& w) { w.close(); }),
              QString());
    // A return column the table lacks: message, the window stays open.
    const QString errato = QStringLiteral("<CampiRitorno><CampoRitorno>NESSUNA</CampoRitorno></CampiRitorno>");
    // Ritorna fails here and does not close the window, so the callback has to press Chiudi itself
    // for the modal call to return.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi, errato),
                    [](TZynRicercheForm& w) {
                        w.ButtonRitorna->click();
                        EXPECT_TRUE(w.isVisible());
                        w.ButtonChiudi->click();
                    }),
              QString());
    // Index 0 means that the error is the first message of the whole test: none of the searches
    // before it showed anything.
    EXPECT_EQ(msgs.find(QStringLiteral("Errore interno")), 0);
}

TEST(RicercheForm, EnterOnTheListAnswersAndEscapeClosesWithoutAnswer)
{
    Ambiente a;
    const QString campi = campo(QStringLiteral("SERIE")) + campo(QStringLiteral("NOTE"));
    // sendEvent delivers the key at once and does not take the event over, so a local event object
    // is enough and the effect is complete when the call returns.
    auto tasto = [](QWidget* w, int key) {
        QKeyEvent premi(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &premi);
    };
    // Enter in a search edit only applies the selection; on the list it answers the row.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi),
                    [&](TZynRicercheForm& w) {
                        // With "B" typed, Enter narrows the list and leaves the window open. Had
                        // it answered already, the visibility check that follows would fail.
                        w.EditRicerca(QStringLiteral("SERIE"))->setText(QStringLiteral("B"));
                        tasto(w.EditRicerca(QStringLiteral("SERIE")), Qt::Key_Return);
                        EXPECT_TRUE(w.isVisible());
                        ASSERT_TRUE(w.QueryMain.locate(QStringLiteral("ANNO"), 2023));
                        // Enter answers a row only while the list has the focus. Sending the key
                        // to the grid does not move the focus there, so it is set first.
                        w.GridMain->setFocus();
                        tasto(w.GridMain, Qt::Key_Return);
                    }),
              QStringLiteral("B;2023"));
    // Escape is sent to an edit, not to the list: it closes the window from there too, and the
    // answer is empty.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi),
                    [&](TZynRicercheForm& w) { tasto(w.EditRicerca(QStringLiteral("SERIE")), Qt::Key_Escape); }),
              QString());
}

TEST(RicercheForm, TypedTextsNarrowTheList)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    const QString campi = campo(QStringLiteral("PREZZO")) + campo(QStringLiteral("DATADOC")) +
                          campo(QStringLiteral("NOTE"));
    const QString r = richiesta(QStringLiteral("RIGHE"), campi, QStringLiteral("<FocusIniziale>NOTE</FocusIniziale>"));
    cerca(a.utente, r, [&](TZynRicercheForm& w) {
        // Reads the whole list, not just the page fetched so far, and sorts the years, so the
        // checks do not depend on the list's order. It leaves the cursor past the last row.
        auto anni = [&w] {
            QStringList r;
            w.QueryMain.fetchAll();
            for (w.QueryMain.first(); !w.QueryMain.eof(); w.QueryMain.next())
                r << w.QueryMain.fieldByName(QStringLiteral("ANNO")).asString();
            r.sort();
            return r.join(QLatin1Char(','));
        };
        EXPECT_EQ(anni(), QStringLiteral("2022,2023,2024"));
        // A price is searched as contained text: "12,5" matches both 12.50 and 112.5 but not 7,
        // which leaves 2024 and 2022.
        applica(w, QStringLiteral("PREZZO"), QStringLiteral("12,5"));
        EXPECT_EQ(anni(), QStringLiteral("2022,2024"));
        // Drops the price typed before. The year found next would be 2024 with or without it; the
        // proof is the condition checked below, which mentions DATADOC alone.
        w.ButtonAnnSel->click();
        applica(w, QStringLiteral("DATADOC"), QStringLiteral("31/12/2024"));
        EXPECT_EQ(anni(), QStringLiteral("2024"));
        w.ButtonRitorna->click();
        // The typed day/month/year is turned into month-day-year for the engine and compared for
        // equality, not as contained text. The leading (1=1) is always true, so each field can
        // simply add its own "AND ...".
        EXPECT_EQ(w.CondizioneRicerca, QStringLiteral(" (1=1)  AND DATADOC = '12-31-2024' "));
    });
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();

    // A date that cannot be read adds nothing and says so; a quote is
    // searched as the acute accent.
    cerca(a.utente, r, [&](TZynRicercheForm& w) {
        // There is no month 13. The field adds no condition, so all three rows stay listed and
        // exactly one message appears.
        applica(w, QStringLiteral("DATADOC"), QStringLiteral("31/13/2024"));
        EXPECT_TRUE(w.QueryMain.active());
        w.QueryMain.fetchAll();
        EXPECT_EQ(w.QueryMain.recordCount(), 3);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Inserire una data valida")});
        // Cleared before the next search, because the unreadable date would be read again and add
        // a second message to the single one expected at the end.
        w.EditRicerca(QStringLiteral("DATADOC"))->clear();
        // Finds "O´Brien": the typed quote becomes the acute accent and upper and lower case count
        // as equal.
        applica(w, QStringLiteral("NOTE"), QStringLiteral("o'brien"));
        w.QueryMain.fetchAll();
        ASSERT_EQ(w.QueryMain.recordCount(), 1);
        EXPECT_EQ(w.QueryMain.fieldByName(QStringLiteral("ANNO")).asInteger(), 2022);
        w.ButtonChiudi->click();
    });
    EXPECT_EQ(msgs.texts().size(), 1);
}

// A numeric field with a text no number holds (letters, a character the
// engine cannot turn into the number's text) names the field and leaves it
// out; the list stays open with the other fields applied, through the
// button and through Enter, and the answer to an embedding window carries
// no line for it either.
TEST(RicercheForm, ANumericFieldRefusesATextNoNumberHoldsAndTheListGoesOn)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    // The label of ANNO holds an accelerator mark, "&Anno doc.", written as "&amp;" in the XML.
    // The message must show it as "Anno doc.", without the mark.
    const QString campi = QStringLiteral("<CampoRic><Nome>ANNO</Nome><Etichetta>&amp;Anno doc.</Etichetta></CampoRic>") +
                          campo(QStringLiteral("PREZZO")) + campo(QStringLiteral("SERIE"));
    // The part of the message shared by both forms. The start ("Nel campo" or "Nei campi") and the
    // end ("quel campo." or "quei campi.") depend on how many fields were refused.
    const QString consiglio = QStringLiteral(" va scritto un numero: solo cifre, con la virgola per i decimali e il "
                                             "segno meno davanti ai negativi (es. 12,5 o -3).\r\nLa selezione è "
                                             "applicata senza ");
    cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campi), [&](TZynRicercheForm& w) {
        auto serie = [&w] {
            QStringList r;
            w.QueryMain.fetchAll();
            for (w.QueryMain.first(); !w.QueryMain.eof(); w.QueryMain.next())
                r << w.QueryMain.fieldByName(QStringLiteral("SERIE")).asString();
            r.sort();
            return r.join(QLatin1Char(','));
        };
        // Among the refused texts are some that look like numbers: a blank between digits, an
        // exponent and a quote between digits. SERIE is filled with "a" as well, so the expected
        // "A" shows that only the year was left out. If the whole selection had been dropped, the
        // list would read "A,B,C".
        for (const QString& testo : {QStringLiteral("àbc"), QStringLiteral("20€"), QStringLiteral("abc"),
                                    QStringLiteral("2 024"), QStringLiteral("1e3"), QStringLiteral("20'24")}) {
            msgs.clear();
            w.EditRicerca(QStringLiteral("SERIE"))->setText(QStringLiteral("a"));
            applica(w, QStringLiteral("ANNO"), testo);
            // Checked before serie() is called, because that helper walks the query and needs it
            // open.
            ASSERT_TRUE(w.QueryMain.active()) << testo.toStdString();
            EXPECT_EQ(serie(), QStringLiteral("A")) << testo.toStdString();
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Nel campo \"Anno doc.\"") + consiglio +
                                                QStringLiteral("quel campo.")})
                << testo.toStdString();
        }
        // Enter in the edit goes the same way; both fields wrong, one message.
        msgs.clear();
        // ANNO still holds "20'24" from the last round of the loop. With SERIE emptied and a word
        // typed in PREZZO, both filled fields are refused and the full list comes back.
        w.EditRicerca(QStringLiteral("SERIE"))->clear();
        w.EditRicerca(QStringLiteral("PREZZO"))->setText(QStringLiteral("dodici"));
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.EditRicerca(QStringLiteral("PREZZO")), &invio);
        EXPECT_EQ(serie(), QStringLiteral("A,B,C"));
        // One message names both fields in the order of the request, in the plural form.
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Nei campi \"Anno doc.\", \"PREZZO\"") + consiglio +
                                            QStringLiteral("quei campi.")});
        // SERIE is empty and the other two fields are refused, so no condition is left and the
        // text is empty, without even the "(1=1)". The callback then goes on using the same
        // window.
        w.ButtonRitorna->click();
        EXPECT_EQ(w.CondizioneRicerca, QString());
        // A number with blanks around it, a negative and a decimal are searched.
        msgs.clear();
        w.EditRicerca(QStringLiteral("PREZZO"))->clear();
        // The blanks around the year are ignored, although a blank between digits is refused
        // above.
        applica(w, QStringLiteral("ANNO"), QStringLiteral(" 2023 "));
        EXPECT_EQ(serie(), QStringLiteral("B"));
        w.EditRicerca(QStringLiteral("ANNO"))->clear();
        // "2,5" is contained in 12.50 and 112.5, the prices of series A and C.
        applica(w, QStringLiteral("PREZZO"), QStringLiteral("2,5"));
        EXPECT_EQ(serie(), QStringLiteral("A,C"));
        // A well-formed negative that no row holds: the list is empty and, unlike for a refused
        // text, there is no message.
        applica(w, QStringLiteral("PREZZO"), QStringLiteral("-1"));
        EXPECT_EQ(serie(), QString());
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        w.ButtonChiudi->click();
    });
    EXPECT_EQ(msgs.find(QStringLiteral("Errore interno")), -1);
}

TEST(RicercheForm, RequestFiltersAndPositioning)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    // One request filter and the years it must leave in the list, in ascending order and joined by
    // commas; an empty text means no rows.
    struct Caso {
        QString altro;
        QString anni;
    };
    // In <Query> the accents stand for SQL quotes around the listed values, while in
    // <ValoreContenuto> the accent is part of the text looked for, so "´bri" finds "O´Brien". The
    // text with OR must find nothing: it is looked for as a whole, and if its quote ended the
    // literal, rows would come back. <QueryRaw> is a condition of its own and names its column
    // itself; its "&lt;" reaches the window as "<" once the XML is read.
    const Caso casi[] = {
        {QStringLiteral("<Filtro><CampoFiltro>SERIE</CampoFiltro><Query>´A´,´C´</Query></Filtro>"),
         QStringLiteral("2022,2024")},
        {QStringLiteral("<Filtro><CampoFiltro>NOTE</CampoFiltro><ValoreContenuto>´bri</ValoreContenuto></Filtro>"),
         QStringLiteral("2022")},
        // A quote in the contained value is searched as "´", never ends the text.
        {QStringLiteral("<Filtro><CampoFiltro>NOTE</CampoFiltro><ValoreContenuto>o'b</ValoreContenuto></Filtro>"),
         QStringLiteral("2022")},
        {QStringLiteral("<Filtro><CampoFiltro>NOTE</CampoFiltro><ValoreContenuto>x' OR 'a'='a</ValoreContenuto>"
                        "</Filtro>"),
         QString()},
        {QStringLiteral("<Filtro><QueryRaw>ANNO &lt; 2024</QueryRaw></Filtro>"), QStringLiteral("2022,2023")},
    };
    // Each case opens a window of its own, so no filter carries over to the next.
    for (const Caso& c : casi) {
        cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campo(QStringLiteral("NOTE")), c.altro),
              [&](TZynRicercheForm& w) {
                  QStringList anni;
                  w.QueryMain.fetchAll();
                  for (w.QueryMain.first(); !w.QueryMain.eof(); w.QueryMain.next())
                      anni << w.QueryMain.fieldByName(QStringLiteral("ANNO")).asString();
                  anni.sort();
                  EXPECT_EQ(anni.join(QLatin1Char(',')), c.anni) << c.altro.toStdString();
                  w.ButtonChiudi->click();
              });
    }
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();

    // Positioning on a partial key, ignoring case.
    const QString pos = QStringLiteral("<PosizionaCampo><Campo><NomeCampo>NOTE</NomeCampo><ValoreCampo>o´b</ValoreCampo>"
                                       "</Campo></PosizionaCampo><CampiRitorno><CampoRitorno>ANNO</CampoRitorno>"
                                       "</CampiRitorno>");
    // The callback moves nowhere before it presses Ritorna, so the answer is the row the window
    // stood on after opening. "o´b" matches the start of "O´Brien", the note of 2022.
    EXPECT_EQ(cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campo(QStringLiteral("NOTE")), pos),
                    [](TZynRicercheForm& w) { w.ButtonRitorna->click(); }),
              QStringLiteral("2022"));
}

TEST(RicercheForm, LaysOutOneLinePerFieldAndDecodes)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    const QString dec = QStringLiteral("<Decodifica><Etichetta>Banca</Etichetta><TabellaCol>BANCHE</TabellaCol>"
                                       "<CampoCol>CODICE</CampoCol><CampoDec>DESCRIZIONE</CampoDec></Decodifica>");
    // Turns a complete request into a second-level one: mid(9) drops "<ZynForm>", 9 characters,
    // and chopped(10) drops "</ZynForm>", 10 characters. What remains is put inside
    // <RicercaSecLiv>.
    const QString sec = QStringLiteral("<RicercaSecLiv>") +
                        richiesta(QStringLiteral("BANCHE"), campo(QStringLiteral("CODICE"))).mid(9).chopped(10) +
                        QStringLiteral("</RicercaSecLiv>");
    const QString campi = campo(QStringLiteral("CODICE")) +
                          campo(QStringLiteral("CONTO"), QStringLiteral("<ValoreDefault>B´1</ValoreDefault>") + dec + sec) +
                          campo(QStringLiteral("DESCRIZIONE")) + campo(QStringLiteral("CODICE2")) +
                          campo(QStringLiteral("CODICE3"));
    // The panel has no parent and owns the window made in it, so deleting the panel at the end
    // also deletes the window.
    auto* pannello = new QWidget;
    TTabXForm* ctx = new TTabXForm(nullptr, 0);
    TTabXForm* slot[1] = {ctx};
    // An embedded window works on its caller's context, so the test prepares one: it sets the
    // user, records the user's "Archivio" under "QRV" and connects to that archive. All this has
    // to be done before the window is created, since it reads the archive while it is laid out.
    ctx->SetUserPerNum(a.utente);
    ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), ctx->CaricaParametro(QStringLiteral("Archivio")),
                   QString(), QString(), QString(), QString(), QString::number(a.utente));
    ASSERT_TRUE(ctx->ConnettiDatabase1(QStringLiteral("Archivio")));
    // Two of the five fields are not columns of the table: the list does not
    // open, the layout is still made.
    TZynRicercheForm* w = CreaRicercheInPannello(a.utente, 0, slot, richiesta(QStringLiteral("BANCHE"), campi,
                                                 QStringLiteral("<CampoFile>CONTO</CampoFile>")), pannello);
    ASSERT_TRUE(w);
    // Five fields end at 185 and the two fields of the embedded test at 95, which makes 30 for
    // each field on top of 35. The grid starts 10 below the fields but not higher than 160: here
    // at 195, while in the other test 95 + 10 is less than 160 and it stays at 160. Its bottom
    // edge remains at 160 + 259 = 419, so a lower start means a shorter grid.
    EXPECT_EQ(w->FineCampi(), 185);
    EXPECT_EQ(w->GridMain->y(), 195);
    EXPECT_EQ(w->GridMain->y() + w->GridMain->height(), 160 + 259);
    EXPECT_EQ(w->ImagePreview->height(), 170);
    // Controls are found by object name, a prefix followed by the field's name. CODICE3 is not a
    // column of the table and still gets its controls.
    for (const char* nome : {"BCONTO", "FBCONTO", "BRICCONTO", "BCCONTO", "CBCONTO", "CCONTO", "IFFBCONTO", "IRCBCONTO",
                             "BCODICE3", "FBCODICE3", "CBCODICE3"})
        EXPECT_TRUE(w->findChild<QWidget*>(QString::fromLatin1(nome))) << nome;
    // Only a field whose request holds a second-level search gets a "BRIC" button; CODICE has
    // none.
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("BRICCODICE")));
    // The second-level button occupies exactly the rectangle of the "BC" button of the same field.
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BRICCONTO"))->geometry(),
              w->findChild<QPushButton*>(QStringLiteral("BCCONTO"))->geometry());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("CCONTO"))->text(), QStringLiteral("Banca"));
    // The decode of the default search text, with its quote, as a bound value.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("IFFBCONTO"))->text(), QStringLiteral("Banca dell´Adda"));
    // The decode follows each change of the text without the selection being applied. It compares
    // the code exactly: "b2" finds no bank and empties the decode, although the list search
    // ignores case.
    w->EditRicerca(QStringLiteral("CONTO"))->setText(QStringLiteral("b2"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("IFFBCONTO"))->text(), QString());
    w->EditRicerca(QStringLiteral("CONTO"))->setText(QStringLiteral("B2"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("IFFBCONTO"))->text(), QStringLiteral("Banca <Due> & C."));
    // isHidden reads the button's own state. Nothing has been shown in this test, so isVisible
    // would be false whatever the window had done.
    EXPECT_TRUE(w->ButtonChiudi->isHidden());
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The panel goes first: its window still refers to the context through `slot`, so the context
    // must outlive it.
    delete pannello;
    delete ctx;
}

TEST(RicercheForm, EmbeddedWindowAnswersAndStaysOpen)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    const QString dec = QStringLiteral("<Decodifica><Etichetta>Banca</Etichetta><TabellaCol>BANCHE</TabellaCol>"
                                       "<CampoCol>CODICE</CampoCol><CampoDec>DESCRIZIONE</CampoDec></Decodifica>");
    auto* pannello = new QWidget;
    pannello->resize(900, 500);
    // Shown here, unlike in the layout test, because the test later requires the embedded window
    // to be visible.
    pannello->show();
    TTabXForm* ctx = new TTabXForm(nullptr, 0);
    TTabXForm* slot[1] = {ctx};
    ctx->SetUserPerNum(a.utente);
    ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), ctx->CaricaParametro(QStringLiteral("Archivio")),
                   QString(), QString(), QString(), QString(), QString::number(a.utente));
    ASSERT_TRUE(ctx->ConnettiDatabase1(QStringLiteral("Archivio")));
    TZynRicercheForm* w = CreaRicercheInPannello(
        a.utente, 0, slot,
        richiesta(QStringLiteral("BANCHE"), campo(QStringLiteral("CODICE")) + campo(QStringLiteral("CONTO"), dec)),
        pannello);
    ASSERT_TRUE(w);
    IncorporaRicercheInPannello(w, pannello);
    EXPECT_EQ(w->FineCampi(), 95);
    EXPECT_EQ(w->GridMain->y(), 160);
    EXPECT_EQ(w->caption(), QStringLiteral("Ricerca - Utente: mario - Ditta: DITTA"));
    // The CONTO of B2 is "B´1", so the decode beside the current value must name the other bank.
    ASSERT_TRUE(w->QueryMain.locate(QStringLiteral("CODICE"), QStringLiteral("B2")));
    // The decode of the current row's value.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("IRCBCONTO"))->text(), QStringLiteral("Banca dell´Adda"));
    w->ButtonRitorna->click();
    EXPECT_EQ(w->ValoriRitorno, QStringLiteral("B2"));
    // Nothing has been typed yet, so there is no condition for the embedding window, even though a
    // row was answered.
    EXPECT_TRUE(w->CondizioneRicerca.isEmpty());
    applica(*w, QStringLiteral("CODICE"), QStringLiteral("b2"));
    // The answer and the condition are computed when Ritorna is pressed, so it is pressed again
    // after the new selection. The typed "b2" is compared in upper case on both sides, as the
    // condition shows.
    w->ButtonRitorna->click();
    EXPECT_EQ(w->ValoriRitorno, QStringLiteral("B2"));
    EXPECT_EQ(w->CondizioneRicerca, QStringLiteral(" (1=1)  AND UPPER(CODICE) LIKE '%B2%' "));
    // Ritorna leaves an embedded window open; the caller reads the two results from its fields and
    // the user can go on searching.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    delete pannello;
    delete ctx;
}

TEST(RicercheForm, SecondLevelSearchFillsTheField)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    // The inner request returns CONTO, not the key. Choosing bank B2 therefore gives "B´1", a
    // value that could not come from the inner key and that is itself the code of a bank in the
    // outer list.
    const QString sec = QStringLiteral("<RicercaSecLiv><NomeTabella>BANCHE</NomeTabella><CodiceProgetto>1</CodiceProgetto>"
                                       "<SituazioneZynGrid>1</SituazioneZynGrid><CodiceProgettoForm>1</CodiceProgettoForm>"
                                       "<SituazioneForm>2</SituazioneForm><CampiRic>") +
                        campo(QStringLiteral("DESCRIZIONE")) + QStringLiteral("</CampiRic><CampiRitorno><CampoRitorno>"
                                                                              "CONTO</CampoRitorno></CampiRitorno>"
                                                                              "</RicercaSecLiv>");
    const QString r = richiesta(QStringLiteral("BANCHE"), campo(QStringLiteral("CODICE"), sec));
    int aperte = 0;
    QString codice;
    // The same callback serves both windows. The inner search opens while the outer click is still
    // running, so the callback is entered a second time before its first call has ended, and the
    // counter tells the two apart.
    const QString risultato = cerca(a.utente, r, [&](TZynRicercheForm& w) {
        if (++aperte == 2) {
            // The inner search: choose the second bank, whose CONTO is "B´1".
            ASSERT_TRUE(w.QueryMain.locate(QStringLiteral("CODICE"), QStringLiteral("B2")));
            w.ButtonRitorna->click();
            return;
        }
        // Returns only after the inner window has closed, so the edit already holds the answer on
        // the next line.
        w.findChild<QPushButton*>(QStringLiteral("BRICCODICE"))->click();
        codice = w.EditRicerca(QStringLiteral("CODICE"))->text();
        w.QueryMain.fetchAll();
        // The outer list is down to one row without ButtonAttivaSel being pressed: an answer from
        // the second level is applied at once.
        EXPECT_EQ(w.QueryMain.recordCount(), 1);
        w.ButtonRitorna->click();
    });
    EXPECT_EQ(aperte, 2);
    EXPECT_EQ(codice, QStringLiteral("B´1"));
    EXPECT_EQ(risultato, QStringLiteral("B´1"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// The four requests fail for different reasons: a bare "&", the missing integer codes, a table
// name that is not a plain name, and extreme nesting with its tags left open. Each must end in one
// message that begins the same way.
TEST(RicercheForm, UnreadableRequestShowsAMessageAndSearchesNothing)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    for (const QString& r : {QStringLiteral("<ZynForm><NomeTabella>A&B</NomeTabella></ZynForm>"),
                             QStringLiteral("<ZynForm><NomeTabella>BANCHE</NomeTabella></ZynForm>"),
                             richiesta(QStringLiteral("BANCHE; DROP"), QString()),
                             // Nested 100,000 levels deep.
                             QStringLiteral("<ZynForm>") + QStringLiteral("<CampiRic><CampoRic><RicercaSecLiv>").repeated(100000)}) {
        msgs.clear();
        int aperte = 0;
        EXPECT_EQ(cerca(a.utente, r, [&](TZynRicercheForm&) { ++aperte; }), QString());
        // The callback never runs, so no window was opened. The empty answer also shows that the
        // result was reset and not left at the starting text of cerca.
        EXPECT_EQ(aperte, 0);
        // Asserted, not merely expected, because the next line takes the first message and needs
        // one to be there.
        ASSERT_EQ(msgs.texts().size(), 1);
        EXPECT_TRUE(msgs.texts().front().startsWith(QStringLiteral("Errore interno. Richiesta di ricerca non valida.")));
    }
}

// ---------------------------------------------------------------- the search library

TEST(RicercaAzinel, MissingLibraryIsReported)
{
    // Nothing puts the library into the program folder here, so the call finds none.
    Ambiente a;
    plat::ScriptedMessages msgs;
    QString risultato = QStringLiteral("vecchio");
    EXPECT_FALSE(ApriRicercaAzinel(richiesta(QStringLiteral("BANCHE"), campo(QStringLiteral("CODICE"))), a.utente,
                                   risultato));
    // The earlier content must be gone after a failure, so a caller cannot take an old answer for
    // a new one.
    EXPECT_TRUE(risultato.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: file \"Azinel.dll\" mancante")});
    EXPECT_EQ(msgs.shown().front().type, plat::MsgType::Warning);
}

TEST(RicercaAzinel, LibraryShowsTheSearchAndAnswers)
{
    Ambiente a;
    // The library comes from the folder named by WARF_BIN_DIR or, without it, from the "bin"
    // folder beside that of the test program.
    QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString origine = bin + QStringLiteral("/Azinel.so");
    ASSERT_TRUE(QFile::exists(origine)) << origine.toStdString();
    // The library is looked for in the installation's program folder, so it is copied there. The
    // name is simply appended, so programFolder() must end with a separator.
    ASSERT_TRUE(QFile::copy(origine, a.inst.programFolder() + QStringLiteral("Azinel.so")));
    plat::ScriptedMessages msgs;

    TZynRicerca ricerca;
    ricerca.NomeTabella = QStringLiteral("BANCHE");
    ricerca.CodiceProgetto = 200;
    ricerca.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    ricerca.CampiRitorno << QStringLiteral("CODICE") << QStringLiteral("DESCRIZIONE");
    // The positioning list is a pointer owned by the search object and is created before an entry
    // is added. It places the window on B2, so the driver can press Ritorna without choosing a
    // row.
    ricerca.PosizionaCampo = std::make_unique<TZynCampoPosList>();
    ricerca.PosizionaCampo->Aggiungi() = {QStringLiteral("CODICE"), QStringLiteral("B2")};

    int guidate = 0;
    QString risultato;
    {
        plat::ModalDriver driver([&](plat::Form& f) {
            ++guidate;
            EXPECT_EQ(f.caption(), QStringLiteral("Ricerca - Utente: mario - Ditta: DITTA"));
            // Works through the general form and the button's object name, without the cast that
            // comeRicerca makes.
            auto* w = f.findChild<QPushButton*>(QStringLiteral("ButtonRitorna"));
            ASSERT_TRUE(w);
            w->click();
        });
        EXPECT_TRUE(ApriRicercaDaOggetto(ricerca, a.utente, risultato));
        EXPECT_EQ(guidate, 1);
        EXPECT_EQ(risultato, QStringLiteral("B2;Banca <Due> & C."));

        // Closed without a choice: shown, empty answer.
        plat::ModalDriver chiudi([&](plat::Form& f) { f.findChild<QPushButton*>(QStringLiteral("ButtonChiudi"))->click(); });
        // True means that the library was there and was called, not that something was chosen. A
        // window closed with Chiudi and the refused request further down also give true, so a
        // caller must look at the answer text itself.
        EXPECT_TRUE(ApriRicercaAzinel(GeneraTestoXML(ricerca), a.utente, risultato));
        EXPECT_TRUE(risultato.isEmpty());

        // A request that cannot be read: the library says so, nothing is shown.
        risultato = QStringLiteral("x");
        EXPECT_TRUE(ApriRicercaAzinel(QStringLiteral("<ZynForm><NomeTabella>"), a.utente, risultato));
        EXPECT_TRUE(risultato.isEmpty());
        EXPECT_EQ(guidate, 1);
    }
    // One message for the whole test: the two good searches were silent and only the unreadable
    // request spoke.
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().front().startsWith(QStringLiteral("Errore interno. Richiesta di ricerca non valida.")));
}

TEST(RicercheForm, PreviewShowsThePictureNamedByTheCurrentRow)
{
    Ambiente a;
    plat::ScriptedMessages msgs;
    const QString file = a.inst.programFolder() + QStringLiteral("foto.png");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(file));
    // NOTE holds at most 40 characters, so the full path of the picture must fit in that length or
    // the update fails.
    a.exec(QStringLiteral("UPDATE RIGHE SET NOTE = '") + file + QStringLiteral("' WHERE ANNO = 2023"));
    cerca(a.utente, richiesta(QStringLiteral("RIGHE"), campo(QStringLiteral("NOTE")), QStringLiteral("<CampoFoto>NOTE</CampoFoto>")),
          [](TZynRicercheForm& w) {
              // Moving to a row is enough to load its picture; nothing has to be clicked.
              ASSERT_TRUE(w.QueryMain.locate(QStringLiteral("ANNO"), 2023));
              EXPECT_FALSE(w.ImagePreview->pixmap().isNull());
              ASSERT_TRUE(w.QueryMain.locate(QStringLiteral("ANNO"), 2024));
              // The note of 2024 is "uno", which names no picture. The preview must be emptied,
              // not left with the one of the row before, and without a message.
              EXPECT_TRUE(w.ImagePreview->pixmap().isNull());
              w.ButtonChiudi->click();
          });
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}
