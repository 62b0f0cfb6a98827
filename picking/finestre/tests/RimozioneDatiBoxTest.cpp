// The removal of a document's carton data on the archive of the note tests
// with the web-order and simulation tables: what is listed, what blocks,
// what a run clears and logs, all or nothing.
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "automation/data/SchemaSimulazioni.h"
#include "channels/data/SchemaPortale.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/data/SchemaPicking.h"
#include "picking/finestre/RimozioneDatiBox.h"
#include "platform/db/Statement.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

// The fixture puts picking, portal and simulation tables beside the note archive and offers
// helpers that write carton rows and read them back as one joined text. Tests either drive the
// window or call EseguiRimozione directly, then compare whole tables as strings, so a row changed
// by mistake shows up too.
class RimozioneDatiBox : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the company step below works on the inst it
        // prepares.
        FinestraNoteProva::SetUp();
        inst.companyStep(QStringLiteral("RimozioneDatiBox"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaPortale(s);
            DichiaraSchemaSimulazioni(s);
            inst.applyCompanySchema(s);
        });
    }
    void TearDown() override
    {
        // An empty opener replaces the one a test may have registered, so the registration does
        // not reach later tests. The modules go before the base tear-down because they were built
        // on contexts obtained from the base fixture.
        RegistraApertura(QStringLiteral("TRimozioneDatiBoxForm"), {});
        moduli_.clear();
        FinestraNoteProva::TearDown();
    }
    // The fixture keeps ownership and hands out a reference. Each module sits behind its own
    // unique_ptr, so a reference stays valid when a later call makes the vector grow.
    TDataModuleLert& modulo()
    {
        moduli_.push_back(std::make_unique<TDataModuleLert>(contesto(utente)));
        return *moduli_.back();
    }
    // A row with its unit serial, carton code and serial, and box serial
    // (empty: NULL).
    void rigaBox(bool ordine, qint64 id, int nriga, const char* seriale, const char* cartone, const QString& serialeCartone,
                 const char* box = "")
    {
        // Text becomes a quoted literal and an empty one becomes a bare NULL: C1 gives 'C1', while
        // "" gives NULL and not ''. Values are not escaped, so they must hold no apostrophe.
        const auto v = [](const QString& s) { return s.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + s + QLatin1Char('\''); };
        if (ordine)
            rigaOrdine(id, nriga, QStringLiteral("ART"), QStringLiteral("Riga"), 1, 10);
        else
            riga(false, id, nriga, QStringLiteral("ART"), QStringLiteral("Riga"), 1, 10);
        // The row has to exist already: the helpers above insert it without serials, and this
        // update finds it again by document and row number.
        sql(QStringLiteral("UPDATE %1 SET SERIALE = %2, CODICECARTONE = %3, SERIALECARTONE = %4, SERIALECARTONEASSEGNATO = %5 "
                           "WHERE CODICEDOCUMENTO = %6 AND NRIGA = %7")
                .arg(ordine ? QStringLiteral("RIGHEORDC") : QStringLiteral("RIGHEDDT"), v(QLatin1String(seriale)),
                     v(QLatin1String(cartone)), v(serialeCartone), v(QLatin1String(box)))
                .arg(id)
                .arg(nriga));
    }
    // The movement points at its order row through RIFIDDOC and RIFNRIGADOC with the series fixed
    // to ORD, so the order must be created in that series for the reference to match.
    void movimento(qint64 id, qint64 ordine, int nriga, const QString& serialeCartone)
    {
        sql(QStringLiteral("INSERT INTO MOVORD (ID, RIFIDDOC, RIFLINEADOC, RIFNRIGADOC, CODICECARTONE, SERIALECARTONE) VALUES "
                           "(%1, %2, 'ORD', %3, 'BOX', '%4')")
                .arg(id)
                .arg(ordine)
                .arg(nriga)
                .arg(serialeCartone));
    }
    // The carton serials of a table, by its key, joined.
    QString cartoni(const char* tabella, const char* chiave)
    {
        // The derived table sorts before LIST joins, which gives the expected strings a fixed
        // order. A NULL serial shows as a dash, so movements 71 and 72 without carton read "71=-
        // 72=-". The key may be an expression, and a concatenated one sorts as text.
        return val(QStringLiteral("SELECT LIST(K || '=' || COALESCE(SERIALECARTONE, '-'), ' ') FROM (SELECT %2 AS K, "
                                  "SERIALECARTONE FROM %1 ORDER BY 1)")
                       .arg(QLatin1String(tabella), QLatin1String(chiave)));
    }
    // Header rows come before the slash and document rows after it, so "0/0" means that nothing at
    // all was logged.
    QString logRighe()
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM LOG_RIMOZ_BOX_T")) + QLatin1Char('/') +
               val(QStringLiteral("SELECT COUNT(*) FROM LOG_RIMOZ_BOX_DOC"));
    }

private:
    std::vector<std::unique_ptr<TDataModuleLert>> moduli_;
};

// Cartons whose rows all have a box serial list nothing; a carton with one
// row without and one with a box serial lists both and blocks; a carton
// that passes asks, and No keeps the window open.
TEST_F(RimozioneDatiBox, WhatIsListedAndWhatBlocks)
{
    TDataModuleLert& m = modulo();
    const qint64 tutti = nota(false, QStringLiteral("1"));
    rigaBox(false, tutti, 1, "U1", "BOX", QStringLiteral("C1"), "B1");
    rigaBox(false, tutti, 2, "U2", "BOX", QStringLiteral("C1"), "B2");
    {
        TRimozioneDatiBoxForm f(nullptr, m, TDocumentoBox::DDT, tutti);
        EXPECT_EQ(f.caption(), QStringLiteral("Rimozione dati box"));
        EXPECT_TRUE(f.QueryDati.isEmpty());
        f.ButtonRendiSfusiClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun cartone elaborabile")});
    }
    const qint64 misto = nota(false, QStringLiteral("2"));
    // Only U4 has a box serial, yet U3 is listed with it because they share carton C2. U5 has no
    // carton and stays out, hence two records from three rows.
    rigaBox(false, misto, 1, "U3", "BOX", QStringLiteral("C2"));
    rigaBox(false, misto, 2, "U4", "BOX", QStringLiteral("C2"), "B9");
    rigaBox(false, misto, 3, "U5", "", QString());
    {
        TRimozioneDatiBoxForm f(nullptr, m, TDocumentoBox::DDT, misto);
        EXPECT_EQ(f.QueryDati.recordCount(), 2);
        messaggi.clear();
        f.ButtonRendiSfusiClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Senalazione bloccante:\rIl seriale cartone \"C2\" presenta "
                                                               "delle assegnazioni di seriali box")});
        // A refusal must leave the window usable: no mrOk, and the button panel enabled again for
        // another try.
        EXPECT_NE(f.modalResult(), plat::mrOk);
        EXPECT_TRUE(f.PanelPulsanti->isEnabled());
    }
    const qint64 libero = nota(false, QStringLiteral("3"));
    rigaBox(false, libero, 1, "U6", "BOX", QStringLiteral("C3"));
    TRimozioneDatiBoxForm f(nullptr, m, TDocumentoBox::DDT, libero);
    messaggi.clear();
    // The answer is set before the click because the question is asked and answered inside it.
    messaggi.answer(plat::mrNo);
    f.ButtonRendiSfusiClick();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Rendere sfusi gli articoli su box che hanno ricevuto assegnazioni senza box?")});
    EXPECT_NE(f.modalResult(), plat::mrOk);
    messaggi.answer(plat::mrYes);
    f.ButtonRendiSfusiClick();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    // Yes closes the window with mrOk but removes nothing: the log is empty and C3 is still on its
    // row below. The window just collects the consent, and the removal is a separate step,
    // EseguiRimozione.
    EXPECT_EQ(logRighe(), QStringLiteral("0/0"));
    EXPECT_EQ(cartoni("RIGHEDDT", "CODICEDOCUMENTO || '.' || NRIGA"),
              QStringLiteral("%1.1=C1 %1.2=C1 %2.1=C2 %2.2=C2 %2.3=- %3.1=C3").arg(tutti).arg(misto).arg(libero));
}

// A note's run clears the carton from its rows, from both orders' rows and
// movements, the web-order insertion and the definitive simulation, not
// from the other note or a simulation still open, and logs the note's and
// the orders' rows under one carton id.
TEST_F(RimozioneDatiBox, ANoteRunClearsTheCartonFromTheOrdersAndLogsIt)
{
    const qint64 n = nota(false, QStringLiteral("1"));
    rigaBox(false, n, 1, "U1", "BOX", QStringLiteral("CX"));
    rigaBox(false, n, 2, "U2", "BOX", QStringLiteral("CX"));
    const qint64 altra = nota(false, QStringLiteral("2"));
    // This note carries the same carton serial CX, so a removal that went by serial alone on the
    // note rows would wrongly clear it.
    rigaBox(false, altra, 1, "U9", "BOX", QStringLiteral("CX"));
    const qint64 o1 = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    const qint64 o2 = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    // Each order row repeats a unit serial and the carton of one note row, U1 on the first order
    // and U2 on the second, so one run has to reach two orders.
    rigaBox(true, o1, 1, "U1", "BOX", QStringLiteral("CX"));
    rigaBox(true, o2, 1, "U2", "BOX", QStringLiteral("CX"));
    movimento(71, o1, 1, QStringLiteral("CX"));
    movimento(72, o2, 1, QStringLiteral("CX"));
    sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICECARTONE, SERIALECARTONE) VALUES (5, 3, 'BOX', "
                       "'CX')"));
    // Both simulations have STATUS DEFINITIVO and differ only in STATUS2, so that column decides
    // here which one loses its carton: row 11 is cleared and row 12 keeps CX.
    sql(QStringLiteral("INSERT INTO SIMULAEVASIONIAT (ID, STATUS, STATUS2) VALUES (1, 'DEFINITIVO', 'ELABORATO')"));
    sql(QStringLiteral("INSERT INTO SIMULAEVASIONIAT (ID, STATUS, STATUS2) VALUES (2, 'DEFINITIVO', 'DA ELABORARE')"));
    sql(QStringLiteral("INSERT INTO SIMULAEVASIONIAR (ID, IDSIMULAZIONE, SERIALECARTONE) VALUES (11, 1, 'CX')"));
    sql(QStringLiteral("INSERT INTO SIMULAEVASIONIAR (ID, IDSIMULAZIONE, SERIALECARTONE) VALUES (12, 2, 'CX')"));

    QString errore;
    ASSERT_TRUE(EseguiRimozione(modulo(), TDocumentoBox::DDT, n, errore)) << errore.toStdString();
    EXPECT_EQ(cartoni("RIGHEDDT", "CODICEDOCUMENTO || '.' || NRIGA"),
              QStringLiteral("%1.1=- %1.2=- %2.1=CX").arg(n).arg(altra));
    EXPECT_EQ(cartoni("RIGHEORDC", "CODICEDOCUMENTO"), QStringLiteral("%1=- %2=-").arg(o1).arg(o2));
    EXPECT_EQ(cartoni("MOVORD", "ID"), QStringLiteral("71=- 72=-"));
    EXPECT_EQ(cartoni("P_STOINSCAR", "IDINSERIMENTO"), QStringLiteral("5=-"));
    EXPECT_EQ(cartoni("SIMULAEVASIONIAR", "ID"), QStringLiteral("11=- 12=CX"));
    // COUNT must give 1, which makes every MIN simply the value of that single header row. The
    // aggregates allow count and values to be read in one statement without grouping.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || '|' || MIN(LINEADOCRIMOZ) || '|' || MIN(IDDOCRIMOZ) || '|' || "
                                 "MIN(CODICECARTONE) || '|' || MIN(SERIALECARTONEORGINALE) || '|' || MIN(OPERATORE) FROM "
                                 "LOG_RIMOZ_BOX_T")),
              QStringLiteral("1|DDT1|%1|BOX|CX|%2").arg(n).arg(utente));
    // The join drops any detail row whose id has no header, so the list also proves the link. Four
    // rows are expected, two of the note and one per order; the other note's U9 must not appear.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(LINEA_DOC || '.' || ID_DOC || '.' || NRIGA || '.' || SERIALEARTICOLO, ' ') FROM "
                                 "(SELECT D.* FROM LOG_RIMOZ_BOX_DOC D JOIN LOG_RIMOZ_BOX_T T ON T.ID_RIMOZ_BOX = "
                                 "D.ID_RIMOZ_BOX ORDER BY LINEA_DOC, ID_DOC, NRIGA)")),
              QStringLiteral("DDT1.%1.1.U1 DDT1.%1.2.U2 ORD.%2.1.U1 ORD.%3.1.U2").arg(n).arg(o1).arg(o2));
    // These two tables spell the key IDRIMOZBOX, without the underscores of the header table. The
    // result 1.11 is simulation 1 with its row 11, and 3.5 is session 3 with insertion 5.
    EXPECT_EQ(val(QStringLiteral("SELECT S.IDSIMULAT || '.' || S.IDSIMULAR || '|' || I.IDSESSIONE || '.' || I.IDINSERIMENTO "
                                 "FROM LOG_RIMOZ_BOX_SIMULA S JOIN LOG_RIMOZ_BOX_INSCAR I ON I.IDRIMOZBOX = S.IDRIMOZBOX "
                                 "JOIN LOG_RIMOZ_BOX_T T ON T.ID_RIMOZ_BOX = S.IDRIMOZBOX")),
              QStringLiteral("1.11|3.5"));
}

// Two cartons, the second's order row held by another user: the editor's
// run fails with its message, neither carton is removed and no log row
// stays.
TEST_F(RimozioneDatiBox, AHeldRowOfTheSecondCartonUndoesTheWholeRun)
{
    RegistraRimozioneDatiBox();
    const qint64 n = nota(false, QStringLiteral("1"));
    rigaBox(false, n, 1, "U1", "BOX", QStringLiteral("CA"));
    rigaBox(false, n, 2, "U2", "BOX", QStringLiteral("CB"));
    const qint64 o = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    rigaBox(true, o, 1, "U2", "BOX", QStringLiteral("CB"));
    plat::Database& db2 = (*contesto(secondoUtente))->IBDatabase1;
    std::unique_ptr<plat::Transaction> altro = AvviaTransazioneNoWait(db2);
    plat::Statement blocco(&db2, altro.get());
    // The update is left uncommitted, so the second user's transaction holds the order row of
    // carton CB for the whole run. CA has no held row and could be removed on its own.
    blocco.setSql(QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = 'presa' WHERE CODICEDOCUMENTO = %1").arg(o));
    blocco.execQuery();

    TDDTForm& f = su(n);
    messaggi.answer(plat::mrYes);
    // The driver has to exist before the command is clicked, since the command does not return
    // until the modal window closes. Its callback checks that both cartons are listed and presses
    // the button in the user's place.
    plat::ModalDriver d([&](plat::Form& form) {
        auto* w = dynamic_cast<TRimozioneDatiBoxForm*>(&form);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->QueryDati.recordCount(), 2);
        w->ButtonRendiSfusi->click();
    });
    f.Rimozionedatibox1Click();
    // The first text is the confirmation and the second the failure. The size is asserted because
    // the next check reads index 1.
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Elaborazione fallita:\rErrore durante l'elaborazione su Ord. "
                                                              "Cli.\r")))
        << messaggi.texts()[1].toStdString();
    // The other user's change is undone before the tables are read. CA must still be on its row
    // too, although the conflict concerned only CB.
    altro->rollback();
    EXPECT_EQ(cartoni("RIGHEDDT", "NRIGA"), QStringLiteral("1=CA 2=CB"));
    EXPECT_EQ(cartoni("RIGHEORDC", "NRIGA"), QStringLiteral("1=CB"));
    EXPECT_EQ(logRighe(), QStringLiteral("0/0"));
}

// An order's run logs its series and a carton serial longer than the log
// takes cut to 30 characters.
TEST_F(RimozioneDatiBox, AnOrdersLongCartonSerialIsLoggedCut)
{
    // One S and 34 sevens make 35 characters, so the log keeps the S and 29 sevens.
    const QString lungo = QStringLiteral("S%1").arg(QString(34, QLatin1Char('7')));
    const qint64 o = ordine(QStringLiteral("ORD"), QStringLiteral("0001"));
    rigaBox(true, o, 1, "U1", "BOX", lungo);
    QString errore;
    ASSERT_TRUE(EseguiRimozione(modulo(), TDocumentoBox::OrdC, o, errore)) << errore.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT LINEADOCRIMOZ || '|' || SERIALECARTONEORGINALE FROM LOG_RIMOZ_BOX_T")),
              QStringLiteral("ORD|") + lungo.left(30));
    // The cut concerns the log alone: the order row is still found and cleared by its full
    // 35-character serial.
    EXPECT_EQ(cartoni("RIGHEORDC", "NRIGA"), QStringLiteral("1=-"));
}

} // namespace
