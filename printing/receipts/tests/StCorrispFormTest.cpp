/*
 * Exercises the receipt print dialog against a real test database, from the creation of its print
 * tables to the requests it sends to the report library. The fixture adds a receipt line, a
 * customer and a vehicle to the base archive, and its helpers create receipts, change settings and
 * open dialogs. Requests are collected in richieste and messages in messaggi, where the tests
 * inspect them. Session rows exist only while a request is being served, so the tests of the
 * filled tables read them from inside a preview. Settings that the dialog reads at set-up have to
 * be stored before it is built.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/editor/FinestreCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "printing/notes/tests/StampaDDTProva.h"
#include "printing/receipts/StCorrispForm.h"
#include "printing/receipts/TabelleStampaCorr.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// The note archive with the receipt columns, the receipt line "CO1" (type
// "COV"), a carrier, and receipt print dialogs on the test user's data
// module; the report library is the recorder of StampaDDTProva.
class StCorrispForm : public testing_support::StampaDDTProva {
protected:
    // The base fixture comes first because it provides the archive that the receipt schema and
    // data are added to.
    void SetUp() override
    {
        StampaDDTProva::SetUp();
        inst.companyStep(QStringLiteral("StampaCorrisp"), [&] {
            // The receipt tables have to be applied before the inserts below, which fill the
            // columns they declare.
            Schema s;
            DichiaraSchemaCorrisp(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'COV', 4)"));
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                               "VALUES ('COV', 'CO1', 'Corrispettivo', 'C', '1')"));
            sql(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V1', 'Corriere Nord')"));
            // MAILFATTURAZIONE is left NULL while EMAIL is set, which lets the mail tests tell an
            // empty chosen address from a fall-back on the main one.
            sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, EMAIL, MAILFATTURAZIONE) "
                               "VALUES ('1700', 'Neri Sas', 'Via Po', '1', '10100', 'Torino', 'neri@prova.it', NULL)"));
            sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA, MODELLO, TARGA) "
                               "VALUES ('AUTO1', '1700', 'FIAT', 'Panda', 'AB123CD')"));
        });
        // The mail test expects its relative "Pdf" folder to be resolved under this directory.
        parametro(QStringLiteral("TempDir"), temp.path());
    }
    void TearDown() override
    {
        // The dialogs work on the data module of the base fixture, so they are destroyed before
        // its TearDown.
        corr.clear();
        // An empty opener replaces the one a test may have registered, so that the registration
        // does not carry over into the next test.
        RegistraApertura(FinestreCorrisp::StCorrisp(), {});
        StampaDDTProva::TearDown();
    }
    // A receipt "0014" of 03/03/2025 on CO1 of the customer with `n` rows
    // of price 5 and amount 15 (VAT 22); its ID.
    qint64 ricevuta(int n, const QString& cliente = QStringLiteral("1700"))
    {
        // The ID comes from the generator, so a test can create several receipts though they all
        // share the number "0014".
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDCORRISPCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        // STAMPATO starts at '0' so that a print's mark can be seen. The receipt gets a
        // destination name of its own, which the header test expects not to be printed.
        sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                           "STAMPATO, SCARICATO, VETTORE, RAGSOCDEST, CODICEVEICOLO, KM) VALUES (%1, 'CO1', '2025-03-03', '0014', "
                           "'COV', %2, 0, '0', 0, 'V1', 'Destinazione propria', 'AUTO1', 1200)")
                .arg(id)
                .arg(cliente.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cliente + QLatin1Char('\'')));
        // Rows are numbered from 1 and described by their number, "Riga 1", "Riga 2" and so on, so
        // a test can tell which row landed where. With n = 0 the receipt has no rows at all.
        for (int i = 1; i <= n; ++i)
            sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                               "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, 'ART3', "
                               "'Riga %2', 3, 5, 15, 22)")
                    .arg(id)
                    .arg(i));
        // The data was written by direct SQL, so the refresh comes before any dialog is opened on
        // the new receipt.
        rinfresca();
        return id;
    }
    TStCorrispForm& dialogoCorr(qint64 id)
    {
        // The dialog has no parent widget, so the vector is its only owner. The returned reference
        // stays valid while the vector grows, because only the pointers move, and ends with
        // corr.clear().
        corr.push_back(std::make_unique<TStCorrispForm>(nullptr, QString::number(id), modulo()));
        return *corr.back();
    }
    void imposta(const QString& nome, const QString& testo, int u = 0)
    {
        // The old value of the same owner is removed first, so a loop can set one name again and
        // again. An owner of 0 stands for the setting without a user, stored with UTENTE NULL.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE %2")
                .arg(nome, u ? QStringLiteral("= %1").arg(u) : QStringLiteral("IS NULL")));
        impostazione(nome, testo, u);
    }
    // The values of an expression over the session's rows (or headers), in
    // page and line order, joined by "|"; NULL shows as "-".
    QString sessione(const QString& s, const QString& espressione, bool testate = false)
    {
        // The COALESCE is applied to the whole expression, so a concatenation with a single NULL
        // part shows as "-" altogether. Headers are ordered by page alone, rows by page and then
        // line.
        return val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '-') AS X FROM %2 "
                                  "WHERE CODICESESSIONE = %3 ORDER BY NPAGINA%4)")
                       .arg(espressione, testate ? QStringLiteral("ST_CORR_T") : QStringLiteral("ST_CORR_R"), s,
                            testate ? QString() : QStringLiteral(", NRIGA")));
    }
    // Runs a preview and reads its session while the library has it.
    void anteprima(TStCorrispForm& d, const std::function<void(const QString&)>& leggi)
    {
        // The callback runs while the request is being served, the only time the session's rows
        // can be read. It refers to the local arguments by reference, so it is taken off again
        // before the function returns.
        durante = [&](const QString& testo) { leggi(tag(testo, "CodiceSessione")); };
        d.ButtonAnteprima->click();
        durante = nullptr;
    }
    QString stampato(qint64 id) { return val(QStringLiteral("SELECT STAMPATO FROM CORRISP WHERE ID = %1").arg(id)); }
    int colonne(const char* tabella)
    {
        // Counts the columns in Firebird's system tables, so the result reflects the table as it
        // stands in the database and not its declaration.
        return val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'").arg(QLatin1String(tabella)))
            .toInt();
    }

    TempFolder temp;
    // Tests that open several dialogs clear this between cases, so that each dialog is built anew
    // and reads the settings of its own case.
    std::vector<std::unique_ptr<TStCorrispForm>> corr;
};

// ------------------------------------------------------------------ tables

TEST_F(StCorrispForm, TablesAreCreatedWholeAndAnExistingOneIsNeverAltered)
{
    const qint64 id = ricevuta(1);
    dialogoCorr(id);
    // Comparing with the declaration's own size keeps the test valid when a column is added to the
    // table.
    EXPECT_EQ(colonne("ST_CORR_T"), int(TabellaStCorrTestate().columns.size()));
    EXPECT_EQ(colonne("ST_CORR_R"), int(TabellaStCorrRighe().columns.size()));

    // The dialog goes before the table is dropped, since Firebird refuses to drop a table that is
    // still in use.
    corr.clear();
    rinfresca();
    sql(QStringLiteral("DROP TABLE ST_CORR_T"));
    // A table with just three columns stands in for one that was there before. Any attempt to
    // complete it would change the count checked at the end.
    sql(QStringLiteral("CREATE TABLE ST_CORR_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NDOCUMENTO VARCHAR(8), "
                       "CONSTRAINT ST_CORR_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))"));
    rinfresca();
    dialogoCorr(id);
    // The narrower table is accepted silently: opening the dialog neither reports it nor touches
    // it.
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(colonne("ST_CORR_T"), 3);
}

// ------------------------------------------------------------------ filling

TEST_F(StCorrispForm, RowsArePagedAndTheLastPageIsFilledWithBlankRows)
{
    // The page list covers the whole session; the positions and descriptions are those of the last
    // page, the only one that can hold blank rows.
    struct Caso {
        int righePerPagina, righe;
        QString pagine, posizioni, descrizioni;
    };
    const std::vector<Caso> casi{
        // 23 rows at 10 a page: three pages, rows 1-3 of page 3, blanks at 4-10.
        {10, 23, QStringLiteral("1|2|3"), QStringLiteral("3:1|3:2|3:3|3:4|3:5|3:6|3:7|3:8|3:9|3:10"),
         QStringLiteral("Riga 21|Riga 22|Riga 23| | | | | | | ")},
        // No rows: one page of blanks.
        {3, 0, QStringLiteral("1"), QStringLiteral("1:1|1:2|1:3"), QStringLiteral(" | | ")},
        // A full page: no blanks.
        {2, 2, QStringLiteral("1"), QStringLiteral("1:1|1:2"), QStringLiteral("Riga 1|Riga 2")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        const qint64 id = ricevuta(c.righe);
        TStCorrispForm& d = dialogoCorr(id);
        // Set on the open dialog, so the fill has to take the number from the control as it is at
        // the time of the preview.
        d.EditRighePerPag->setValue(c.righePerPagina);
        // Rounds up, counting an empty receipt as one row. 23 rows at 10 give 32 / 10 = 3, no rows
        // at 3 give 3 / 3 = 1, and 2 rows at 2 give 3 / 2 = 1.
        const QString ultima = QString::number((qMax(c.righe, 1) + c.righePerPagina - 1) / c.righePerPagina);
        anteprima(d, [&](const QString& s) {
            EXPECT_EQ(sessione(s, QStringLiteral("NPAGINA"), true), c.pagine);
            // Page and line are joined as "3:1", so both a gap in the numbering and a row on the
            // wrong page would show.
            EXPECT_EQ(val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT NPAGINA || ':' || NRIGA AS X FROM ST_CORR_R WHERE "
                                         "CODICESESSIONE = %1 AND NPAGINA = %2 ORDER BY NRIGA)").arg(s, ultima)),
                      c.posizioni);
            EXPECT_EQ(val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT DESCRIZIONE AS X FROM ST_CORR_R WHERE "
                                         "CODICESESSIONE = %1 AND NPAGINA = %2 ORDER BY NRIGA)").arg(s, ultima)),
                      c.descrizioni);
            // A blank row has nothing but its place and its blank.
            EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_R WHERE CODICESESSIONE = %1 AND DESCRIZIONE = ' ' AND "
                                         "(CODICEARTICOLO IS NOT NULL OR PREZZOUNITARIO IS NOT NULL OR IMPORTO IS NOT NULL)").arg(s)),
                      QStringLiteral("0"));
        });
        // Also proves that the checks in the preview callback were reached through exactly one
        // request.
        ASSERT_EQ(richieste.size(), 1);
        // The session is gone after the request.
        const QString s = tag(richieste.back(), "CodiceSessione");
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_R WHERE CODICESESSIONE = ") + s), QStringLiteral("0"));
        richieste.clear();
        corr.clear();
    }
}

// Each row prints the extra data of the articles whose code and extension,
// compared as COALESCE to '', are the row's (one line for each such article,
// none found: NULL), whether the code's index serves the join or not: NULL,
// empty and blank codes and extensions, a trailing blank, an article twice.
TEST_F(StCorrispForm, TheRowsArticleIsWhatTheComparedCoalescesFindThroughTheCodesIndex)
{
    const qint64 id = ricevuta(0);
    int n = 900000;
    // Each entry holds three SQL literals: code, extension and the marker stored in INFO7. The
    // marker names the article, so the printed value shows which one the join found.
    for (const char* a : {"'KA', NULL, 'KA-'", "'KA', 'X', 'KA-X'", "'KB', '', 'KB-'", "NULL, NULL, 'nulla'", "'', 'E', 'vuoto-E'",
                          "'KC ', NULL, 'KC-blank'", "'KE', NULL, 'KE-1'", "'KE', '', 'KE-2'"}) {
        ++n;
        // The quotes and the word NULL are kept in the pieces, which go into the statement as
        // literals; this is how NULL and '' stay different.
        const QStringList v = QString::fromLatin1(a).split(QStringLiteral(", "));
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE) VALUES (%1, %2, %3)").arg(n).arg(v[0], v[1]));
        sql(QStringLiteral("INSERT INTO ANAMAG2 (ID, INFO7) VALUES (%1, %2)").arg(n).arg(v[2]));
    }
    // Codes and extensions only, in the order R01 to R12. R07 has a blank code, which SQL compares
    // as equal to '' because trailing blanks do not count; R09 and R11 rely on the same rule for
    // "KC" and "KA ".
    const char* const righe[][2] = {{"'KA'", "NULL"}, {"'KA'", "''"}, {"'KA'", "'X'"},  {"'KB'", "NULL"}, {"NULL", "NULL"},
                                    {"''", "NULL"},   {"' '", "''"},  {"''", "'E'"},    {"'KC'", "NULL"}, {"'KD'", "NULL"},
                                    {"'KA '", "NULL"}, {"'KE'", "NULL"}};
    int r = 0;
    for (const auto& k : righe) {
        ++r;
        // The number is padded to two digits, so sorting the descriptions as text keeps R10 after
        // R09.
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, %3, %4, 'R%5', 1, 1, 1, 22)")
                .arg(id)
                .arg(r)
                .arg(QLatin1String(k[0]), QLatin1String(k[1]))
                .arg(r, 2, 10, QLatin1Char('0')));
    }
    // The join as it was: both keys compared through COALESCE.
    const QString prima =
        val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT A.DESCRIZIONE || ':' || COALESCE(E.INFO7, '-') AS X FROM RCORRISP A "
                           "LEFT JOIN ANAMAG D ON COALESCE(A.CODICEARTICOLO,'') = COALESCE(D.CODICE,'') AND "
                           "COALESCE(A.ESTENSIONECODICE,'') = COALESCE(D.ESTENSIONE,'') LEFT JOIN ANAMAG2 E ON D.ID = E.ID "
                           "WHERE A.CODICEDOCUMENTO = %1 ORDER BY 1)")
                .arg(id));
    // Pins the reference result first, so that two equally wrong joins cannot agree unnoticed. R10
    // has no article and shows "-", while R12 matches both KE articles, one with a NULL and one
    // with an empty extension, and so appears twice.
    EXPECT_EQ(prima, QStringLiteral("R01:KA-|R02:KA-|R03:KA-X|R04:KB-|R05:nulla|R06:nulla|R07:nulla|R08:vuoto-E|R09:KC-blank|"
                                    "R10:-|R11:KA-|R12:KE-1|R12:KE-2"));

    rinfresca();
    TStCorrispForm& d = dialogoCorr(id);
    anteprima(d, [&](const QString& s) {
        // The LIKE leaves out the blank rows that fill the page, whose description is a single
        // blank.
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT DESCRIZIONE || ':' || COALESCE(INFO7, '-') AS X FROM ST_CORR_R "
                                     "WHERE CODICESESSIONE = %1 AND DESCRIZIONE LIKE 'R%' ORDER BY 1)").arg(s)),
                  prima);
    });

    // The code's index serves the print's join of every row.
    TTabXForm* ctx = modulo()->Contesto();
    // The plan is asked for in a transaction of its own, rolled back at the end because the
    // statement is only prepared to read its plan.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(IstruzioneRigheStampaCorr());
    const QString piano = st.plan();
    // The text is left open after the index name, so the check still holds when Firebird lists
    // more than that index. D is the alias of the article table, and NATURAL would mean a full
    // scan of it.
    EXPECT_TRUE(piano.contains(QStringLiteral("D INDEX (ANAMAG_CODEST"))) << piano.toStdString();
    EXPECT_FALSE(piano.contains(QStringLiteral("D NATURAL"))) << piano.toStdString();
    tr.rollback();
}

TEST_F(StCorrispForm, RowsPerPageZeroOrUnreadableGive25)
{
    const qint64 id = ricevuta(1);
    // Zero, empty and non-numeric text must all give 25, while "12" shows that a usable value is
    // kept.
    for (const char* righe : {"0", "", "x", "12"}) {
        SCOPED_TRACE(righe);
        imposta(QStringLiteral("NumeroRigheCorrPerPagina"), QString::fromLatin1(righe), utente);
        rinfresca();
        // The text is wrapped in a QByteArray to compare its characters; comparing the bare
        // pointers would compare addresses.
        EXPECT_EQ(dialogoCorr(id).RighePerPagina, QByteArray(righe) == "12" ? 12 : 25);
        corr.clear();
    }
    // What the dialog keeps when it closes.
    TStCorrispForm& d = dialogoCorr(id);
    d.EditRighePerPag->setValue(30);
    d.CheckMettiPrezzi->setChecked(true);
    // Closing the window is what stores the choices; the values are then read back through the
    // data module as the user's own settings.
    d.close();
    EXPECT_EQ(modulo()->ValoreTabX(QStringLiteral("NumeroRigheCorrPerPagina"), true), QStringLiteral("30"));
    EXPECT_EQ(modulo()->ValoreTabX(QStringLiteral("MettiPrezziCORR"), true), QStringLiteral("1"));
}

// The fill lays out 25 rows a page when the dialog is asked for none.
TEST_F(StCorrispForm, NoRowsPerPageAtTheFillLayOut25)
{
    // 26 rows are one more than a page of 25, so the default shows up as a second page.
    const qint64 id = ricevuta(26);
    for (const int righe : {0, -1}) {
        SCOPED_TRACE(righe);
        TStCorrispForm& d = dialogoCorr(id);
        // Assigned to the field after set-up, which bypasses both the spin box and the default
        // applied when the setting is read.
        d.RighePerPagina = righe;
        anteprima(d, [&](const QString& s) {
            EXPECT_EQ(sessione(s, QStringLiteral("NPAGINA"), true), QStringLiteral("1|2"));
            EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_R WHERE CODICESESSIONE = %1 AND NPAGINA = 1").arg(s)),
                      QStringLiteral("25"));
            // Page 2 holds row 26 and 24 blanks, 25 lines in all, and the highest line number is
            // again 25 because numbering restarts on each page.
            EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(NRIGA) FROM ST_CORR_R WHERE CODICESESSIONE = %1 AND "
                                         "NPAGINA = 2").arg(s)),
                      QStringLiteral("25 25"));
        });
        EXPECT_EQ(richieste.size(), 1);
        richieste.clear();
        corr.clear();
    }
}

TEST_F(StCorrispForm, VatInclusiveAmountsTakeTheFixedFactorWhateverTheRate)
{
    const qint64 id = ricevuta(1);
    // A second rate of 10% sits beside the 22% of the first row, to show that the factor does not
    // follow the rate.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (44, 10, 'Iva 10%')"));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, PREZZOUNITARIO, IMPORTO, CODIVA) "
                       "VALUES (%1, 2, 'Ridotta', 10, 20, 44)").arg(id));
    for (const char* ivati : {"1", "0"}) {
        SCOPED_TRACE(ivati);
        imposta(QStringLiteral("StImportiIvatiCORR"), QString::fromLatin1(ivati));
        rinfresca();
        TStCorrispForm& d = dialogoCorr(id);
        // Three lines for two rows leave one blank, which closes the expected list with "-".
        d.EditRighePerPag->setValue(3);
        anteprima(d, [&](const QString& s) {
            // With the setting on, 5 and 15 become 5.5 and 16.5 at 22%, and 10 and 20 become 11
            // and 22 at 10%: the factor is 1.1 both times. The printed rate itself is unchanged.
            EXPECT_EQ(sessione(s, QStringLiteral("PREZZOUNITARIO || '/' || IMPORTO || '/' || ALIQUOTA")),
                      QByteArray(ivati) == "1" ? QStringLiteral("5.500/16.500/22.0000|11.000/22.000/10.0000|-")
                                               : QStringLiteral("5.000/15.000/22.0000|10.000/20.000/10.0000|-"));
        });
        corr.clear();
    }
}

TEST_F(StCorrispForm, HeaderTakesTheInvoiceHolderOnlyAndVehiclesOnlyWhenManaged)
{
    // No invoice holder: the six destination columns stay NULL though the
    // receipt has its own; vehicles off: their columns NULL.
    const qint64 id = ricevuta(1);
    anteprima(dialogoCorr(id), [&](const QString& s) {
        // A single NULL makes the whole concatenation "-", so this line alone would not prove that
        // all six are NULL. The loop below checks them one by one.
        EXPECT_EQ(sessione(s, QStringLiteral("RAGSOCDEST || INDIRIZZODEST || CAPDEST || CITTADEST || PROVINCIADEST || NAZIONEDEST"), true),
                  QStringLiteral("-"));
        for (const char* c : {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "MARCAVEICOLO",
                              "MODELLOVEICOLO", "TARGAVEICOLO", "KMVEICOLO"})
            EXPECT_EQ(sessione(s, QString::fromLatin1(c), true), QStringLiteral("-")) << c;
        // The street and the house number are stored apart and print as one address, "Via Po, 1";
        // the carrier prints its description and not the code V1.
        EXPECT_EQ(sessione(s, QStringLiteral("RAGSOC || '|' || INDIRIZZO || '|' || VETTORE || '|' || NDOCUMENTO"), true),
                  QStringLiteral("Neri Sas|Via Po, 1|Corriere Nord|0014"));
    });
    corr.clear();
    // With a holder and vehicles: the holder's address and the vehicle.
    sql(QStringLiteral("UPDATE CORRISP SET CODICEINTESTATARIOFATT = '1000' WHERE ID = %1").arg(id));
    imposta(QStringLiteral("AbilitaGestioneVeicoli"), QStringLiteral("1"));
    rinfresca();
    // Read from the base archive instead of written out, so the test does not depend on the name
    // that customer has there.
    const QString ragsoc1000 = val(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '1000'"));
    anteprima(dialogoCorr(id), [&](const QString& s) {
        EXPECT_EQ(sessione(s, QStringLiteral("RAGSOCDEST"), true), ragsoc1000);
        EXPECT_EQ(sessione(s, QStringLiteral("MARCAVEICOLO || '|' || TARGAVEICOLO || '|' || KMVEICOLO"), true),
                  QStringLiteral("FIAT|AB123CD|1200"));
    });
}

// ------------------------------------------------------------------ actions

TEST_F(StCorrispForm, LayoutTriesTheLineBeforeTheTypesChoice)
{
    struct Caso {
        const char *report1, *report2, *nr, *atteso;
    };
    // The cases cover no layout at all, the line's first one, a type's choice whose layout is
    // empty, a valid choice, and a number beyond the three layouts, which keeps REPORT1.
    for (const Caso& c : {Caso{"", "", "", "CORRISP"}, Caso{"CorrA", "", "", "CorrA"}, Caso{"CorrA", "", "2", "CorrA"},
                          Caso{"", "", "2", "CORRISP"}, Caso{"CorrA", "CorrB", "2", "CorrB"}, Caso{"CorrA", "CorrB", "4", "CorrA"}}) {
        SCOPED_TRACE(std::string(c.report1) + "/" + c.report2 + "/" + c.nr);
        // NULLIF turns an empty text into NULL, so the empty cases stand for a column that was not
        // filled in.
        sql(QStringLiteral("UPDATE LINEE SET REPORT1 = NULLIF('%1', ''), REPORT2 = NULLIF('%2', '') WHERE NOME = 'CO1'")
                .arg(QLatin1String(c.report1), QLatin1String(c.report2)));
        sql(QStringLiteral("UPDATE TIPIDOC SET NRREPORTDEF = NULLIF('%1', '') WHERE TIPODOCUMENTO = 'COV'").arg(QLatin1String(c.nr)));
        const qint64 id = ricevuta(0);
        EXPECT_TRUE(dialogoCorr(id).PercorsoReport.endsWith(QStringLiteral("Report/") + QLatin1String(c.atteso) + QStringLiteral(".LST")))
            << corr.back()->PercorsoReport.toStdString();
        corr.clear();
    }
}

TEST_F(StCorrispForm, CopiesTitleAndPrintedMark)
{
    const qint64 id = ricevuta(1);
    // "NCopieCorr" 2: two prints and two spreadsheet mails; one each when
    // the user chose them.
    parametro(QStringLiteral("NCopieCorr"), QStringLiteral("2"));
    for (bool interattivo : {false, true}) {
        SCOPED_TRACE(interattivo);
        TStCorrispForm& d = dialogoCorr(id);
        // Must follow the construction, because Inizializzazione resets the mode to false.
        d.ModoInterattivo = interattivo;
        d.ButtonStampa->click();
        d.ButtonMailConXls->click();
        // Two copies for each of the two buttons make four requests; in interactive mode each
        // button sends one, whatever the setting.
        ASSERT_EQ(richieste.size(), interattivo ? 2 : 4);
        EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // The print is pressed first, so its request is at the front and the mail's at the back.
        EXPECT_EQ(tag(richieste.front(), "StampaDiretta"), QStringLiteral("1"));
        EXPECT_EQ(tag(richieste.back(), "MailConXLSDiretta"), QStringLiteral("1"));
        for (const QString& r : richieste) {
            EXPECT_EQ(tag(r, "TitoloStampa"), QStringLiteral("Stampa corrispettivo"));
            EXPECT_EQ(tag(r, "TabellaRighe"), QStringLiteral("ST_CORR_R"));
            EXPECT_FALSE(r.contains(QStringLiteral("OrientamentoStampa")));
        }
        richieste.clear();
        corr.clear();
    }
    // "0" sends nothing but marks the receipt printed.
    parametro(QStringLiteral("NCopieCorr"), QStringLiteral("0"));
    // A fresh dialog is needed, since the number of copies is read once at set-up.
    dialogoCorr(id).ButtonStampa->click();
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(stampato(id), QStringLiteral("1"));
    corr.clear();

    // A preview marks it only where the line lets it; its title is the print's.
    for (const auto& [vis, marca] : {std::pair{"2", "0"}, std::pair{"1", "1"}, std::pair{"", "1"}}) {
        SCOPED_TRACE(vis);
        // The print with zero copies has just marked this receipt, so the mark is taken off again
        // before each preview.
        sql(QStringLiteral("UPDATE CORRISP SET STAMPATO = '0' WHERE ID = %1").arg(id));
        // An empty value becomes NULL. Of the three values tried only "2" leaves the receipt
        // unmarked; "1" and NULL let the preview mark it.
        sql(QStringLiteral("UPDATE LINEE SET DISABILITASTSUVIS = NULLIF('%1', '') WHERE NOME = 'CO1'").arg(QLatin1String(vis)));
        rinfresca();
        dialogoCorr(id).ButtonAnteprima->click();
        EXPECT_EQ(stampato(id), QLatin1String(marca));
        EXPECT_EQ(tag(richieste.back(), "TitoloStampa"), QStringLiteral("Stampa corrispettivo"));
        corr.clear();
    }
}

TEST_F(StCorrispForm, MailTakesTheChosenAddressWithoutFallBackAndTheBodyAsSet)
{
    conto();
    const qint64 id = ricevuta(1);
    // Selects the invoicing address, which the test customer does not have.
    imposta(QStringLiteral("MailDefCORR"), QStringLiteral("Mail fatture"));
    imposta(QStringLiteral("OggettoMailCORR"), QStringLiteral("Corrispettivo <NUMERODOC> del <DATADOC>"));
    // The body is kept in the MEMO column of the setting, unlike the other settings here, so it is
    // inserted directly.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CorpoMailCORR', "
                       "'Grazie, <NUMERODOC>')"));
    imposta(QStringLiteral("PercorsoFilePDFCORR"), QStringLiteral("Pdf"));
    imposta(QStringLiteral("NomeFilePDFCORR"), QStringLiteral("Corrispettivo.Pdf"));
    rinfresca();
    TStCorrispForm& d = dialogoCorr(id);
    d.ButtonMailConPdf->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QString r = richieste.front();
    // Searches for the complete empty element, so the test needs it to be present in the request
    // and to hold nothing.
    EXPECT_TRUE(r.contains(QStringLiteral("<IndirizzoMail></IndirizzoMail>"))) << r.toStdString();
    EXPECT_EQ(tag(r, "OggettoMail"), QStringLiteral("Corrispettivo 0014 del 03/03/2025"));
    // The placeholders are replaced in the subject only: the same <NUMERODOC> that became 0014
    // there stays as written in the body.
    EXPECT_EQ(tag(r, "CorpoMail"), QStringLiteral("Grazie, <NUMERODOC>"));
    EXPECT_EQ(tag(r, "FileExport"), QDir(temp.path()).filePath(QStringLiteral("Pdf/Corrispettivo.Pdf")));
    EXPECT_EQ(tag(r, "Mail_Password"), QString::fromLatin1(kPassword));
    EXPECT_FALSE(r.contains(QStringLiteral("NascondiOpzioniPrint")));
    // The main address rule takes EMAIL; the spreadsheet's file loses ".Pdf".
    imposta(QStringLiteral("MailDefCORR"), QStringLiteral("Mail principale"));
    rinfresca();
    // The same dialog is used after the setting has changed, so the address rule has to be read
    // when the button is pressed and not at set-up.
    d.ButtonMailConPdf->click();
    EXPECT_EQ(tag(richieste.back(), "IndirizzoMail"), QStringLiteral("neri@prova.it"));
    d.ButtonMailConXls->click();
    // The configured name "Corrispettivo.Pdf" is shared with the PDF mail; the spreadsheet request
    // carries it without the extension.
    EXPECT_EQ(tag(richieste.back(), "FileExport"), QDir(temp.path()).filePath(QStringLiteral("Pdf/Corrispettivo")));
}

TEST_F(StCorrispForm, PrintArchivesThePdfInTheCustomersFolderUnderCorr)
{
    TempFolder archivio;
    // The base folder is found through its ID, the one given in IDPercorsoPDFCorr below.
    sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (1, '%1')").arg(archivio.path()));
    impostazione(QStringLiteral("AbilitaGenPDFCorr"), QStringLiteral("1"));
    impostazione(QStringLiteral("IDPercorsoPDFCorr"), QStringLiteral("1"));
    impostazione(QStringLiteral("PercorsoParPDFCorr"), QStringLiteral("Ricevute"));
    // Only this level is created by the test; the customer's folder 1700 below it is not.
    QDir().mkpath(archivio.file(QStringLiteral("Ricevute")));
    scriviFileRichiesti();
    const qint64 id = ricevuta(1);
    // Opened after the archive settings are stored, since the dialog copies them into its fields
    // at set-up.
    TStCorrispForm& d = dialogoCorr(id);
    d.ButtonStampa->click();
    ASSERT_EQ(richieste.size(), 1);
    // The path is built from the base folder, the configured subfolder, the customer's code, and a
    // name with the document's year and number: 2025 and 0014.
    const QString file = archivio.file(QStringLiteral("Ricevute/1700/Corr2025_0014.pdf"));
    EXPECT_EQ(tag(richieste.front(), "FilePDFStorico"), file);
    EXPECT_TRUE(QFileInfo::exists(file));
    // The link record points back to the receipt by its ID and describes it by date and number.
    EXPECT_EQ(val(QStringLiteral("SELECT TIPOCOLLEGAMENTO || '|' || DESCRIZIONE FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1").arg(id)),
              QStringLiteral("Corr|Data doc.: 03/03/2025 Num. doc.: 0014"));
    // A request that writes nothing leaves no new record.
    scriveFile = false;
    // Another receipt of another customer, so the file and the record left by the first print
    // cannot affect the result.
    const qint64 altra = ricevuta(1, QStringLiteral("1000"));
    dialogoCorr(altra).ButtonStampa->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = %1").arg(altra)), QStringLiteral("0"));
}

TEST_F(StCorrispForm, TheReceiptEditorsOpenerPrintsWithItsCopiesOrShowsTheDialog)
{
    const qint64 id = ricevuta(1);
    RegistraStampaCorrisp();
    TRichiestaApertura r;
    // The request carries the address of this pointer, so the variable has to live until the
    // opener has returned.
    TDataModuleBase* m = modulo();
    r.SlotModulo = &m;
    r.Modo = QStringLiteral("Stampa");
    r.Codice = QString::number(id);
    // The number of copies travels with the request; NCopieCorr is not set in this test, so the
    // two prints come from here.
    r.Valori[QStringLiteral("NCopie")] = QStringLiteral("2");
    // Stops the test when no opener is registered, because calling an empty function would throw.
    ASSERT_TRUE(Apertura(FinestreCorrisp::StCorrisp()));
    Apertura(FinestreCorrisp::StCorrisp())(r);
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(richieste.size(), 2);
    EXPECT_EQ(stampato(id), QStringLiteral("1"));
}

TEST_F(StCorrispForm, EachRuleTakesItsOwnColumnAndNoOther)
{
    conto();
    struct Caso {
        const char *regola, *mailOrdini, *cliente, *conoscenza, *atteso;
    };
    // Each case gives the rule, the customer's order address, the customer, the copy address and
    // the expected recipients. An empty rule takes EMAIL, and the copy address follows after a
    // semicolon, or stands alone when the rule yields nothing.
    const Caso casi[] = {
        {"Mail ordini", "ordini@neri.it", "1700", "", "ordini@neri.it"},
        // An empty order address stays empty: no fall-back on EMAIL.
        {"Mail ordini", "", "1700", "", ""},
        {"Mail ordini", "", "1700", "capo@prova.it", "capo@prova.it"},
        {"", "", "1700", "capo@prova.it", "neri@prova.it;capo@prova.it"},
        {"Mail agenti", "ordini@neri.it", "1700", "", ""},
        // A receipt without a customer has no address.
        {"Mail principale", "", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.regola) + "/" + c.mailOrdini + "/" + c.cliente + "/" + c.conoscenza);
        // All cases share customer 1700, so the order address is rewritten each time and an empty
        // one becomes NULL.
        sql(QStringLiteral("UPDATE CLIENTI SET MAILORDINI = NULLIF('%1', '') WHERE CODICE = '1700'").arg(QLatin1String(c.mailOrdini)));
        imposta(QStringLiteral("MailDefCORR"), QLatin1String(c.regola));
        imposta(QStringLiteral("MailPerConoscenza"), QLatin1String(c.conoscenza));
        // An empty customer is stored as NULL by the helper, which gives the receipt without a
        // customer.
        const qint64 id = ricevuta(0, QLatin1String(c.cliente));
        dialogoCorr(id).ButtonMailConPdf->click();
        ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // The whole element is compared, so an expected empty address must be sent as an empty
        // element and an extra recipient would also fail.
        EXPECT_TRUE(richieste.front().contains(QStringLiteral("<IndirizzoMail>%1</IndirizzoMail>").arg(QLatin1String(c.atteso))))
            << richieste.front().toStdString();
        richieste.clear();
        corr.clear();
    }
}

TEST_F(StCorrispForm, AFailedFillSendsNothingLeavesNothingAndStillMarks)
{
    // The fill's error file is looked for in this temporary folder, which lasts for the whole
    // test.
    testing_support::TempStateHome stato;
    struct Caso {
        const char* vincolo;  // what the print rows table refuses
        const char *ivati, *messaggio, *file;
    };
    // The constraints make the database refuse the fill at two different points. In the first case
    // rows 1 and 2 go in and row 3 is refused; in the second 15 passes the limit of 16, but 15 x
    // 1.1 = 16.5 does not.
    const Caso casi[] = {
        // The third row's insert.
        {"NRIGA < 3 OR DESCRIZIONE = ' '", "0",
         "Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa", "Errore.sql"},
        // Every insert passes; the VAT-inclusive update does not (15 x 1.1).
        {"IMPORTO IS NULL OR IMPORTO < 16", "1",
         "Errore interno durante il popolamento della  tabella di appoggio per la stampa", "errore.sql"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.vincolo);
        const qint64 id = ricevuta(4);
        imposta(QStringLiteral("StImportiIvatiCORR"), QLatin1String(c.ivati));
        // Opened only to create the print tables, so that there is a table to put the constraint
        // on.
        dialogoCorr(id);
        corr.clear();
        rinfresca();
        sql(QStringLiteral("ALTER TABLE ST_CORR_R ADD CONSTRAINT ST_CORR_R_PROVA CHECK (%1)").arg(QLatin1String(c.vincolo)));
        rinfresca();
        // Removes a file left from before, so its presence after the print proves that this
        // failure wrote it.
        QFile::remove(stato.file(QLatin1String(c.file)));
        messaggi.clear();
        // The existing table is used as it is, so the constraint stays in force during the fill.
        TStCorrispForm& d = dialogoCorr(id);
        d.ButtonStampa->click();
        EXPECT_TRUE(richieste.isEmpty());
        // Compares the whole list, so the failure must be reported once and with nothing else.
        EXPECT_EQ(messaggi.texts(), QStringList{QLatin1String(c.messaggio)});
        EXPECT_TRUE(QFile::exists(stato.file(QLatin1String(c.file))));
        // The dialog keeps its session code after the failure, which lets the test look for rows
        // inserted before the refusal, such as rows 1 and 2 of the first case.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_R WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("0"));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_T WHERE CODICESESSIONE = ") + d.CodiceSessione), QStringLiteral("0"));
        // The mark does not depend on the outcome of the fill: the receipt counts as printed
        // although no request was sent.
        EXPECT_EQ(stampato(id), QStringLiteral("1"));
        corr.clear();
        rinfresca();
        // Lifted at the end of each case, because the next one adds a constraint of the same name
        // and needs its own condition alone.
        sql(QStringLiteral("ALTER TABLE ST_CORR_R DROP CONSTRAINT ST_CORR_R_PROVA"));
        rinfresca();
    }
}

TEST_F(StCorrispForm, AFailedTableCreationIsToldAndTheDialogStillOpens)
{
    const qint64 id = ricevuta(1);
    dialogoCorr(id);
    corr.clear();
    rinfresca();
    sql(QStringLiteral("DROP TABLE ST_CORR_R"));
    // The key's name is taken: the rows table cannot be made.
    sql(QStringLiteral("CREATE TABLE INTRUSA (X INTEGER)"));
    // Index names are unique across a Firebird database, and a named primary key creates an index
    // of its own name, so this one blocks the key of the rows table.
    sql(QStringLiteral("CREATE INDEX ST_CORR_R_PK ON INTRUSA (X)"));
    rinfresca();
    messaggi.clear();
    TStCorrispForm& d = dialogoCorr(id);
    ASSERT_EQ(messaggi.texts().size(), 1);
    // The heading speaks of the header table even when the rows table fails, because one text is
    // passed for the pair.
    const QString testa = QStringLiteral("Errore interno durante la creazione della tabella di appoggio testate per la stampa:\n");
    EXPECT_TRUE(messaggi.texts().front().startsWith(testa)) << messaggi.texts().front().toStdString();
    // Something has to follow the fixed heading, so the cause of the failure is told as well.
    EXPECT_GT(messaggi.texts().front().size(), testa.size());
    // A print then fails on the missing table and sends nothing.
    d.ButtonStampa->click();
    // Opening the dialog does not depend on the tables, but the fill does, and without a filled
    // session no request goes out.
    EXPECT_TRUE(richieste.isEmpty());
}

TEST_F(StCorrispForm, PaymentComesFromTheHookWhenTheLedgerIsExternal)
{
    // The library has to be in place before the hook is called, and the test stops here if it
    // cannot be copied.
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE) VALUES (30, 'Ri.Ba. 30 gg')"));
    // The hook is registered under a ".dll" name while the copied file ends in ".so", so the test
    // also relies on the name being mapped to the platform's library.
    sql(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (6, '1', 'HookProva.dll', 'EcoDecodifica')"));
    rinfresca();
    TDataModuleAzinel azinel(slot());
    modulo()->ModuloAzinel = &azinel;
    struct Caso {
        const char *modoContab, *codice, *atteso;
    };
    // In mode "0" the text comes from the hook, which answers "R:30" for code 30, even though the
    // archive knows that code. In mode "1" the archive's description is used, and the unknown code
    // 77 gives NULL, shown as "-".
    for (const Caso& c : {Caso{"0", "30", "R:30"}, Caso{"0", "", "-"}, Caso{"1", "30", "Ri.Ba. 30 gg"}, Caso{"1", "77", "-"}}) {
        SCOPED_TRACE(std::string(c.modoContab) + "/" + c.codice);
        imposta(QStringLiteral("ModoContabScad"), QLatin1String(c.modoContab));
        const qint64 id = ricevuta(0);
        // Testing the first character tells an empty code from a filled one; the empty one is
        // stored as NULL.
        sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = %1 WHERE ID = %2").arg(*c.codice ? QLatin1String(c.codice) : QLatin1String("NULL")).arg(id));
        rinfresca();
        anteprima(dialogoCorr(id), [&](const QString& s) { EXPECT_EQ(sessione(s, QStringLiteral("PAGAMENTO"), true), QLatin1String(c.atteso)); });
        corr.clear();
    }
    // The object is local to this test, so the data module must let go of it before it is
    // destroyed at the end of the body.
    modulo()->ModuloAzinel = nullptr;
}

} // namespace
