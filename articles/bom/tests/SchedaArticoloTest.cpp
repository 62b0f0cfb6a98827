// The article card print: the print session's rows as the report library
// sees them during the call, the request, and the clean-up after it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "articles/bom/SchedaArticolo.h"
#include "articles/data/ChiamateEsterne.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Prints article cards with the report library replaced by a function that reads the print session
// while it is called, because the rows are deleted before the print returns. The session code is
// cut out of the request, and the rows and header found under it are kept as plain text in righe
// and testata. Each test prints through StampaSchedaArticoloV2 and then compares these copies, the
// request and the messages. rimaste counts what is left in the two session tables.
struct Scheda {
    Scheda()
    {
        slot = a.modulo();
        dm = a.dm(slot);
        prima = StampaArticoliSostituibile();
        // The report library's stand-in reads the session while it is called.
        StampaArticoliSostituibile() = [this](int, const QString& r) {
            richiesta = r;
            TTabXForm* ctx = dm->Contesto();
            TransazioneLettura tl(&ctx->IBDatabase1);
            plat::Statement st(&ctx->IBDatabase1, tl.get());
            // One text per row: row type, step component, bill component, processing description.
            // NULL becomes '-', because joining a NULL with || would make the whole text NULL.
            st.setSql("SELECT NRIGA, COALESCE(TIPORIGA,'-') || ':' || COALESCE(CODICEARTICOLO,'-') || ':' || COALESCE(DIST_CODICECOMPONENTE,'-') "
                      "|| ':' || COALESCE(DESCRIZIONELAVORAZIONE,'-') AS R FROM ST_SCHEDAART_R WHERE CODICESESSIONE=" +
                      sessione(r) + " ORDER BY NRIGA");
            // Cleared on each call, so a second print in the same test is not compared with the
            // rows of the first.
            righe.clear();
            for (st.execQuery(); !st.eof(); st.next()) righe << st.fieldByName("R").asString();
            st.close();
            // Notes can be very long, so their length is compared instead of their text.
            st.setSql("SELECT COALESCE(IMMAGINE,'-') || '|' || CHAR_LENGTH(COALESCE(NOTE,'')) AS T FROM ST_SCHEDAART_T WHERE CODICESESSIONE=" + sessione(r));
            st.execQuery();
            // An empty testata means no header row at all; a header without picture and notes
            // reads "-|0".
            testata = st.eof() ? QString() : st.fieldByName("T").asString();
            return true;
        };
        // The description is longer than what gets printed: the rows show its first 20 characters,
        // "Taglio laser delle l".
        a.exec("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('10', 'Taglio laser delle lamiere')");
    }
    ~Scheda() { StampaArticoliSostituibile() = prima; }
    static QString sessione(const QString& r)
    {
        // 16 is the length of the opening tag, so i is where the code starts. The request must
        // contain both tags.
        const int i = r.indexOf("<CodiceSessione>") + 16;
        return r.mid(i, r.indexOf("</CodiceSessione>") - i);
    }
    QString id(const QString& codice) { return a.sql("SELECT ID FROM ANAMAG WHERE CODICE='" + codice + "' AND ESTENSIONE IS NULL"); }
    // Counts over all sessions, so a row left by any earlier print of the test shows up too.
    int rimaste() { return a.sql("SELECT COUNT(*) FROM ST_SCHEDAART_R").toInt() + a.sql("SELECT COUNT(*) FROM ST_SCHEDAART_T").toInt(); }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot;
    TDataModuleWarf* dm;
    FunzioneStampaArticoli prima;
    QString richiesta, testata;
    QStringList righe;
};

} // namespace

TEST(SchedaArticolo, BillAndStepsSideBySideAndNothingLeftAfter)
{
    Scheda s;
    // Third bill row of TAVOLO, after VITE M6 and DADO M6, so that bill and step differ in length.
    s.a.exec("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES ('TAVOLO', '0', 3, 'SEDIA')");
    s.a.exec("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE) VALUES (7, 'TAVOLO', 1, '10')");
    for (int i = 1; i <= 5; ++i)
        s.a.exec(QString("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES (7, %1, 'C%1', 1)").arg(i));
    StampaSchedaArticoloV2(s.dm, s.id("TAVOLO"), false);
    EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join("|").toStdString();
    // Five components beside three bill rows give five print rows; the shorter side is filled with
    // NULL. Row type P and the description stand only on the row that opens the step.
    EXPECT_EQ(s.righe, (QStringList{"P:C1:VITE M6:Taglio laser delle l", "-:C2:DADO M6:-", "-:C3:SEDIA:-", "-:C4:-:-", "-:C5:-:-"}))
        << s.righe.join(" ").toStdString();
    EXPECT_TRUE(s.richiesta.contains("<AnteprimaDiretta>1</AnteprimaDiretta>"));
    EXPECT_FALSE(s.richiesta.contains("EditaReportDiretto"));
    EXPECT_TRUE(s.richiesta.contains("<TabellaTestate>ST_SCHEDAART_T</TabellaTestate><TabellaRighe>ST_SCHEDAART_R</TabellaRighe>"));
    EXPECT_EQ(s.rimaste(), 0);

    // A step without components: one row that opens it. Editing the layout.
    s.a.exec("DELETE FROM DISTART");
    // With the bill gone as well, the step has nothing beside it and must still get its own row.
    s.a.exec("DELETE FROM DISTINT");
    StampaSchedaArticoloV2(s.dm, s.id("TAVOLO"), true);
    EXPECT_EQ(s.righe, QStringList{"P:-:-:Taglio laser delle l"});
    EXPECT_TRUE(s.richiesta.contains("<EditaReportDiretto>1</EditaReportDiretto>"));
    EXPECT_FALSE(s.richiesta.contains("AnteprimaDiretta"));
    // No bill and no steps: the header alone.
    StampaSchedaArticoloV2(s.dm, s.id("SEDIA"), false);
    EXPECT_TRUE(s.righe.isEmpty());
    EXPECT_EQ(s.testata, "-|0");
    EXPECT_EQ(s.rimaste(), 0);
    // No article.
    s.richiesta.clear();
    // The request was cleared just before, so its staying empty proves that the library was not
    // called.
    StampaSchedaArticoloV2(s.dm, QString(), false);
    EXPECT_TRUE(s.msg.contains("Nessun articolo selezionato"));
    EXPECT_TRUE(s.richiesta.isEmpty());
}

TEST(SchedaArticolo, LongNotesPrintAndALongPicturePathIsLeftOut)
{
    Scheda s;
    testing_support::TempFolder cartella;
    const QString breve = cartella.path() + "/img/";
    QDir().mkpath(breve);
    // Opening for writing creates the file, and the temporary object closes it at once. An empty
    // file will do, since the test looks only at the path.
    QFile(breve + "SEDIA.JPG").open(QIODevice::WriteOnly);
    const QString lunga = cartella.path() + "/" + QString(130, 'x') + "/";
    QDir().mkpath(lunga);
    QFile(lunga + "SEDIA.JPG").open(QIODevice::WriteOnly);
    TTabXForm* ctx = s.dm->Contesto();
    // 40 * 1024 + 1 = 40961 characters, the same text the block below builds in the archive; only
    // its size is used.
    const QString nota = QString(40 * 1024, 'n') + "'";
    // Built up in a blob in 40 pieces of 1024, as the whole is longer than a Firebird VARCHAR can
    // be. The final '''' adds a single apostrophe.
    s.a.exec("EXECUTE BLOCK AS DECLARE B BLOB SUB_TYPE TEXT = ''; DECLARE I INTEGER = 0; BEGIN "
             "WHILE (I < 40) DO BEGIN B = B || LPAD('', 1024, 'n'); I = I + 1; END "
             "UPDATE ANAMAG SET NOTE = :B || '''' WHERE CODICE='SEDIA'; END");
    // SetV gives false when it could not set the value; the setting is then inserted for the
    // current user. The later change to the long path can therefore use SetV alone.
    if (!ctx->SetV("PercorsoImmagini", breve))
        ctx->Inserisci("QRV", "PercorsoImmagini", "", breve, "", "", "", "", QString::number(ctx->GetNumUser()));
    StampaSchedaArticoloV2(s.dm, s.id("SEDIA"), false);
    EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join("|").toStdString();
    EXPECT_EQ(s.testata, breve + "SEDIA.JPG|" + QString::number(nota.size())) << s.testata.toStdString();
    ctx->SetV("PercorsoImmagini", lunga);
    StampaSchedaArticoloV2(s.dm, s.id("SEDIA"), false);
    // Only the picture is dropped: the header is still written and the notes keep their full 40961
    // characters.
    EXPECT_EQ(s.testata, "-|" + QString::number(nota.size()));
    EXPECT_EQ(s.rimaste(), 0);
}
