// The negative-stock authorisation: the decision P + I + A + L - U < 0 with
// each figure read from the archive (open supplier orders within the lead
// time, the document's pre-movement, the authorisation already stored),
// the figures shown, the checks of "A&utorizza", the row inserted or
// updated, and an update that finds its row gone.
#include <QDate>
#include <QFile>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/righe/AutNeg.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Fixture for the authorisation dialog: two classifications, one document line and two document
// types on it. Only PM carries a pre-movement causal, so the same figures can be tried with and
// without the pre-moved quantity L. The helpers add supplier orders and open the dialog on one
// fixed document, which lets each test vary just the article, type, extension and quantities.
class AutNeg : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        sql("INSERT INTO CLASSNEG (CODICE, DESCRIZIONE) VALUES ('RIT', 'Ritardo fornitore')");
        sql("INSERT INTO CLASSNEG (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di carico')");
        sql("INSERT INTO LINEE (NOME, TIPO) VALUES ('L1', 'DDT')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, CAUPREMAG) VALUES ('PM', 'L1', 'PRE')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('T1', 'L1')");
        dm = preparaModulo(modulo());
    }
    // Gives a module the settings the tests count on: warehouse 1, the default of ordine(), and a
    // lead time running from 10 days before today to 5 days after. Every new module needs this
    // call, including one opened for a second user.
    TDataModuleLert* preparaModulo(TDataModuleLert& m)
    {
        m.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        TTabXForm* ctx = m.Contesto();
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("LeadTimeInizio"), QString(), QStringLiteral("10"),
                       QString(), QString(), QString(), QString(), QString());
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("LeadTimeFine"), QString(), QStringLiteral("5"),
                       QString(), QString(), QString(), QString(), QString());
        return &m;
    }
    // An open supplier-order movement `giorni` from today.
    void ordine(const char* articolo, const char* est, int giorni, double ordinata, double evasa = 0,
                const char* causale = "OF", int magazzino = 1)
    {
        // Static, so the identifiers keep growing across calls and no two orders share one.
        static int id = 0;
        // A null `est` is written as SQL NULL and an empty one as an empty string; the extension
        // test relies on the two being different. Dates in SQL text are month first, unlike the
        // day-first date given to the dialog.
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                           "QUANTITAORDINATA, QUANTITAEVASA) VALUES (%1, %2, '%3', '%4', '%5', %6, %7, %8)")
                .arg(++id)
                .arg(magazzino)
                .arg(QString::fromLatin1(causale), QDate::currentDate().addDays(giorni).toString(QStringLiteral("MM/dd/yyyy")),
                     QString::fromLatin1(articolo),
                     est ? QStringLiteral("'%1'").arg(QString::fromLatin1(est)) : QStringLiteral("NULL"))
                .arg(ordinata)
                .arg(evasa));
    }
    // The quantity used comes before the quantity present, the reverse of the p, u order in the
    // table of cases below. The document is 15/03/2026 number 12 on line L1, so stored rows must
    // carry those values to be found.
    std::unique_ptr<TInsAutNegForm> dialogo(const char* articolo, double usata, double presente,
                                            const char* tipo = "T1", const char* est = "", TDataModuleLert* m = nullptr)
    {
        return std::make_unique<TInsAutNegForm>(nullptr, m ? &m : &dm, QStringLiteral("L1"), QString::fromLatin1(tipo),
                                                QStringLiteral("15/03/2026"), QStringLiteral("12"),
                                                QString::fromLatin1(articolo), QString::fromLatin1(est), usata, presente);
    }
    TDataModuleLert* dm = nullptr;
};

} // namespace

TEST_F(AutNeg, DecisionCountsArrivingPreMovedAndAuthorisedQuantities)
{
    ordine("ARR", nullptr, 2, 5, 3);           // 2 arriving
    sql("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
        "VALUES (1, 1, 'PRE', '03/15/2026', 'PRE', 4, 'L1', '03/15/2026', '12')");
    // Same article and causal, but document 13, while the dialog is opened on document 12.
    sql("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) "
        "VALUES (2, 1, 'PRE', '03/15/2026', 'PRE', 9, 'L1', '03/15/2026', '13')");
    sql("INSERT INTO NEGATIVI (ID, LINEADOC, TIPODOC, DATADOC, NUMERODOC, CODICEARTICOLO, QNEGAUTORIZZATA) "
        "VALUES (900, 'L1', 'T1', '03/15/2026', '12', 'ARR', 1)");
    // The minimum shown is the shortfall before any stored authorisation. For ARR on T1 with U =
    // 10 the decision is 5 + 2 + 1 - 10 = -2, so the dialog asks, yet the minimum is 10 - 5 - 2 =
    // 3, because the new quantity will replace the stored 1 rather than add to it. The proposal is
    // rounded up to a whole number: 2,5 becomes 3.
    const struct {
        const char* articolo; const char* tipo; double p, u; bool chiede; const char* minima; const char* proposta;
        const char* presente; const char* arrivo;
    } casi[] = {
        {"NUL", "T1", 5, 8, true, "3", "3", "5", "0"},
        {"ARR", "PM", 5, 8, true, "1", "1", "5", "2"},     // no authorisation on another type
        {"ARR", "T1", 5, 8, false, "", "", "", ""},        // P + I + A - U = 0
        {"ARR", "T1", 5, 10, true, "3", "3", "5", "2"},   // the stored 1 no longer covers it
        {"PRE", "PM", 1, 4, false, "", "", "", ""},        // L = 4 moved in advance
        {"PRE", "T1", 1, 4, true, "3", "3", "1", "0"},     // no pre-movement causal on the type
        {"NUL", "T1", 5, 5, false, "", "", "", ""},
        {"NUL", "T1", 5, 7.5, true, "2,5", "3", "5", "0"},
    };
    for (const auto& c : casi) {
        auto f = dialogo(c.articolo, c.u, c.p, c.tipo);
        const std::string caso = std::string(c.articolo) + " " + c.tipo + " U=" + std::to_string(c.u);
        EXPECT_EQ(f->DaAutorizzare, c.chiede) << caso;
        // Cases that ask for nothing leave their expected texts empty, so the labels are not
        // compared.
        if (!c.chiede) continue;
        EXPECT_EQ(f->LabelQMinima->text(), QString::fromLatin1(c.minima)) << caso;
        EXPECT_EQ(f->EditQNegAutorizzata->text(), QString::fromLatin1(c.proposta)) << caso;
        EXPECT_EQ(f->LabelQPresente->text(), QString::fromLatin1(c.presente)) << caso;
        EXPECT_EQ(f->LabelQArrivo->text(), QString::fromLatin1(c.arrivo)) << caso;
        EXPECT_EQ(f->LabelQUsata->text(), QString::number(c.u).replace(QLatin1Char('.'), QLatin1Char(','))) << caso;
    }
}

// The orders that must stay out are of 100 and those that count are small, so one wrongly included
// row shows plainly in the total. Without an extension 1 + 2 = 3 arrive; with X the two matching
// orders add up to 100 + 4 = 104. Order dates are relative to today because the window is too,
// whatever the document's date.
TEST_F(AutNeg, ArrivingQuantityKeepsToTheLeadTimeTheWarehouseAndTheExtension)
{
    ordine("A", nullptr, 5, 1);        // last day counted
    ordine("A", nullptr, 6, 100);      // one day after today + LeadTimeFine
    ordine("A", nullptr, -10, 2);      // first day counted
    ordine("A", nullptr, -11, 100);    // before the window
    ordine("A", nullptr, 0, 100, 100); // fully delivered
    ordine("A", nullptr, 0, 100, 0, "OC");
    ordine("A", nullptr, 0, 100, 0, "OF", 2);
    ordine("A", "", 0, 100);           // an empty extension is not "none"
    ordine("A", "X", 0, 100);
    ordine("A", "X", 0, 4);
    auto f = dialogo("A", 100, 0);
    EXPECT_EQ(f->Figure.InArrivo, 3);
    auto g = dialogo("A", 1000, 0, "T1", "X");
    EXPECT_EQ(g->Figure.InArrivo, 104);
}

// Follows one authorisation through its life: three refusals, the insert, a reopening that asks
// nothing, and an update by another user. The steps build on each other, so their order matters.
TEST_F(AutNeg, AuthorisingInsertsThenUpdatesTheSameRowWithTheCurrentUser)
{
    ordine("ART", nullptr, 1, 2);
    // Collects the messages in place of showing them; it has to exist before the first click that
    // may raise one.
    plat::ScriptedMessages msg;
    {
        auto f = dialogo("ART", 8, 5);
        ASSERT_TRUE(f->DaAutorizzare);
        EXPECT_EQ(f->EditOperatore->text(), QStringLiteral("mario"));
        EXPECT_EQ(f->EditStatus->text(), QStringLiteral("ATTIVO"));
        EXPECT_EQ(f->LabelArticolo->text(), QStringLiteral("ART "));
        // The list is ordered by description, not by insertion: ERR was stored second but comes
        // first. Index 1, chosen below, is therefore RIT.
        EXPECT_EQ(f->ComboClassificazione->itemText(0), QStringLiteral("Errore di carico"));
        f->ButtonAutorizza->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("È necessario specificare la classificazione del negativo")});
        f->ComboClassificazione->setCurrentIndex(1);
        // The shortfall is 8 - 5 - 2 = 1, so 1,5 would be enough; it is refused all the same, as a
        // fraction.
        f->EditQNegAutorizzata->setText(QStringLiteral("1,5"));
        f->ButtonAutorizza->click();
        EXPECT_EQ(msg.texts().last(), QStringLiteral("È necessario specificare una quantità negativa valida"));
        f->EditQNegAutorizzata->clear();
        f->ButtonAutorizza->click();
        EXPECT_EQ(msg.texts().last(), QStringLiteral("È necessario specificare una quantità negativa autorizzata"));
        EXPECT_EQ(f->modalResult(), plat::mrNone);
        EXPECT_EQ(val("SELECT COUNT(*) FROM NEGATIVI"), QStringLiteral("0"));
        f->EditQNegAutorizzata->setText(QStringLiteral("1"));
        // The apostrophe is stored as an acute accent, as the expected row below and the reopened
        // note both show.
        f->MemoNote->setPlainText(QStringLiteral("l'ordine arriva"));
        testing_support::saveScreenshot(f.get(), QStringLiteral("TInsAutNegForm"));
        f->ButtonAutorizza->click();
        EXPECT_EQ(f->modalResult(), plat::mrOk);
    }
    EXPECT_EQ(msg.texts().size(), 3);
    // COALESCE is needed because one NULL would make the whole concatenation NULL. It also shows
    // that an empty extension is stored as NULL, and that the operator is kept as the user's
    // number while the dialog shows the name.
    EXPECT_EQ(val("SELECT LINEADOC || '|' || TIPODOC || '|' || DATADOC || '|' || NUMERODOC || '|' || CODICEARTICOLO || '|' "
                  "|| COALESCE(ESTENSIONECODICEARTICOLO, 'NULL') || '|' || QNEGAUTORIZZATA || '|' || OPERATORE || '|' "
                  "|| NOTE || '|' || STATUS || '|' || CLASSIFICAZIONENEGATIVO FROM NEGATIVI"),
              QStringLiteral("L1|T1|2026-03-15|12|ART|NULL|1|%1|l´ordine arriva|ATTIVO|RIT").arg(utente));
    const QString id = val("SELECT ID FROM NEGATIVI");
    // 5 present + 2 arriving + 1 authorised - 8 used = 0, which is not negative.
    EXPECT_FALSE(dialogo("ART", 8, 5)->DaAutorizzare) << "the stored authorisation covers the same figures";

    // Another user, more used: the same row is updated with that user.
    const int luigi = inst.addUser(QStringLiteral("luigi"));
    // The list owns the new module; dm2 only points to it.
    moduli.push_back(std::make_unique<TDataModuleLert>(inst.openContext(luigi)));
    TDataModuleLert* dm2 = preparaModulo(*moduli.back());
    // With 10 used the decision is 5 + 2 + 1 - 10 = -2, so the stored 1 no longer suffices and the
    // dialog opens on the existing row, filled with its values.
    auto g = dialogo("ART", 10, 5, "T1", "", dm2);
    ASSERT_TRUE(g->DaAutorizzare);
    EXPECT_EQ(g->LabelQMinima->text(), QStringLiteral("3"));
    EXPECT_EQ(g->EditQNegAutorizzata->text(), QStringLiteral("3"));
    EXPECT_EQ(g->EditOperatore->text(), QStringLiteral("mario")) << "who authorised last";
    EXPECT_EQ(g->ComboClassificazione->currentText(), QStringLiteral("Ritardo fornitore"));
    EXPECT_EQ(g->MemoNote->toPlainText(), QStringLiteral("l´ordine arriva"));
    g->MemoNote->clear();
    g->ButtonAutorizza->click();
    EXPECT_EQ(g->modalResult(), plat::mrOk);
    EXPECT_EQ(val("SELECT COUNT(*) FROM NEGATIVI"), QStringLiteral("1"));
    // The identifier is unchanged, which tells an update from a delete and insert. The operator is
    // now luigi, and the cleared note is stored as NULL, not as empty text.
    EXPECT_EQ(val("SELECT ID || '|' || QNEGAUTORIZZATA || '|' || OPERATORE || '|' || COALESCE(NOTE, 'NULL') FROM NEGATIVI"),
              QStringLiteral("%1|3|%2|NULL").arg(id).arg(luigi));
}

TEST_F(AutNeg, AnUpdateWhoseRowWasDeletedIsReportedAndStaysOpen)
{
    sql("INSERT INTO NEGATIVI (ID, LINEADOC, TIPODOC, DATADOC, NUMERODOC, CODICEARTICOLO, QNEGAUTORIZZATA) "
        "VALUES (5, 'L1', 'T1', '03/15/2026', '12', 'GONE', 1)");
    auto f = dialogo("GONE", 9, 5);
    ASSERT_TRUE(f->DaAutorizzare);
    // The dialog takes the row's identifier when it is created, so the click further down still
    // attempts an update although the row has been deleted in between.
    EXPECT_EQ(f->IDAutorizzazione, QStringLiteral("5"));
    sql("DELETE FROM NEGATIVI");
    f->ComboClassificazione->setCurrentIndex(0);
    const QString file = warf::CartellaErroreSql() + QStringLiteral("/Errore.sql");
    // Any earlier file is removed first, so finding one at the end proves that this click wrote
    // it.
    QFile::remove(file);
    plat::ScriptedMessages msg;
    f->ButtonAutorizza->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno: impossibile aggiornare le autorizzazioni")))
        << msg.texts()[0].toStdString();
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    EXPECT_TRUE(QFile::exists(file));
    // The failed update does not fall back to inserting a new row.
    EXPECT_EQ(val("SELECT COUNT(*) FROM NEGATIVI"), QStringLiteral("0"));
}

// The classification is mandatory, so with an empty list the authorising button can only refuse,
// although 1 - 3 = -2 does call for an authorisation. Cancel remains the way out and stores
// nothing.
TEST_F(AutNeg, WithoutClassificationsNothingCanBeAuthorised)
{
    sql("DELETE FROM CLASSNEG");
    auto f = dialogo("X", 3, 1);
    ASSERT_TRUE(f->DaAutorizzare);
    EXPECT_EQ(f->ComboClassificazione->count(), 0);
    plat::ScriptedMessages msg;
    f->ButtonAutorizza->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("È necessario specificare la classificazione del negativo")});
    f->ButtonAnnulla->click();
    EXPECT_EQ(f->modalResult(), plat::mrCancel);
    EXPECT_EQ(val("SELECT COUNT(*) FROM NEGATIVI"), QStringLiteral("0"));
}
