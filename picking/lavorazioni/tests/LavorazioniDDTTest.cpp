// The closed work steps of a supplier and the note's component wizard on a
// real archive: who is listed and in what order, the question before
// bringing back a suspended quantity twice, an exclusion all or none, and
// the three proposals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "documents/transport_notes/editor/StrumentiRigheDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/lavorazioni/ChiusuraListeForm.h"
#include "picking/lavorazioni/ProposteLavorazioni.h"
#include "picking/lavorazioni/WizArtDDTForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Prepares an archive with three operators, one order and two finished articles with their bills,
// and offers helpers to add steps and to turn lists and proposals into short values that can be
// compared. Each test adds its own steps or order lines on top.
class LavorazioniDDT : public testing_support::ConProduzione<testing_support::ArchivioNote> {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the context and the inserts below work on the
        // archive.
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        // Operator 1 works for supplier 2000; 2 has no supplier but 1 as parent; 3 works for 2100.
        sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE, FORNITORE_COLLEGATO) VALUES (1, 'Capo', '2000')"));
        sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE, CODICEOPERATOREPADRE) VALUES (2, 'Aiuto', 1)"));
        sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE, FORNITORE_COLLEGATO) VALUES (3, 'Altro', '2100')"));
        // passo writes this order into each step; LavorazioniChiuse joins the orders and would
        // drop a step without one.
        ordine_ = ordine(QStringLiteral("ORD"), QStringLiteral("0007"));
        // Type 'F' is what PropostaOrdini asks of an article; without it the lines of both kits
        // would be left out.
        for (const char* a : {"KIT1", "KIT2"}) articolo(QString::fromLatin1(a), QString(), QStringLiteral("TIPOARTICOLO"), QStringLiteral("'F'"));
        // KIT1 has two bills: 2 C1 under extension '0' and 1 C9 under 'ROS'. Order lines and steps
        // without an extension use the first, so C9 should appear only in the proposal by article.
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, DESCRIZIONECOMPONENTE, "
                           "QUANTITACOMPONENTE) VALUES ('KIT1', '0', 1, 'C1', 'Vite', 2)"));
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, DESCRIZIONECOMPONENTE, "
                           "QUANTITACOMPONENTE) VALUES ('KIT1', 'ROS', 1, 'C9', 'Vernice', 1)"));
        // Same component and description as in KIT1, so that the quantities of both kits add up in
        // one row.
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, DESCRIZIONECOMPONENTE, "
                           "QUANTITACOMPONENTE) VALUES ('KIT2', '0', 1, 'C1', 'Vite', 3)"));
    }
    // Adds a terminal step without extension. A null chiusura writes NULL as closing time, and
    // rientrata is the part of lavorata already brought back.
    void passo(int id, const char* articolo, const char* stato, int operatore, const char* chiusura, double lavorata,
               double rientrata = 0)
    {
        sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, BARCODELAVORAZIONE, ORDINE, CODICEARTICOLO, LAVORAZIONE, "
                           "STATUS, TERMINALE, ULTIMOOPERATORE, DATAORACHIUSURA, QUANTITALAVORATA, QSOSPESARIENTRATA) VALUES "
                           "(%1, 'LAV' || LPAD(%1, 9, '0'), %2, '%3', 'IMB', '%4', 1, %5, %6, %7, %8)")
                .arg(id)
                .arg(ordine_)
                .arg(QString::fromLatin1(articolo), QString::fromLatin1(stato))
                .arg(operatore)
                .arg(chiusura ? QStringLiteral("'%1'").arg(QString::fromLatin1(chiusura)) : QStringLiteral("NULL"))
                .arg(lavorata)
                .arg(rientrata));
    }
    QList<qint64> ids(const std::vector<TLavorazioneChiusa>& l)
    {
        QList<qint64> r;
        for (const auto& x : l) r << x.Id;
        return r;
    }
    // Reads in a transaction of its own on each call, so a later call sees changes committed in
    // between.
    std::vector<TLavorazioneChiusa> lista(const QString& fornitore, bool sospese = false)
    {
        TransazioneLettura tl(&ctx->IBDatabase1);
        return LavorazioniChiuse(ctx->IBDatabase1, *tl.get(), fornitore, sospese);
    }
    // Writes each row as component:quantity, with "-" for a null quantity, so "C1:-" differs from
    // "C1:0".
    QString testo(const std::vector<TRigaProposta>& p)
    {
        QStringList r;
        for (const auto& x : p) r << x.Componente + QLatin1Char(':') + (x.Quantita.isNull() ? QStringLiteral("-") : QString::number(x.Quantita.toDouble()));
        return r.join(QLatin1Char(' '));
    }
    TTabXForm* ctx = nullptr;
    qint64 ordine_ = 0;
};

TEST_F(LavorazioniDDT, TheSuppliersClosedStepsByClosingTimeWithTheParentsOperators)
{
    passo(11, "KIT1", "Chiusa", 1, nullptr, 5);
    passo(12, "KIT1", "Chiusa", 2, "2024-07-03 10:00:00", 5);   // the parent works for 2000
    passo(13, "KIT1", "Chiusa", 1, "2024-07-02 10:00:00", 5);
    passo(14, "KIT1", "Chiusa", 3, "2024-07-01 10:00:00", 5);   // another supplier's
    passo(15, "KIT1", "Sospesa", 1, "2024-07-01 09:00:00", 5);
    passo(16, "KIT1", "InLavorazione", 1, "2024-07-01 09:00:00", 5);
    passo(17, "KIT1", "Chiusa", 1, "2024-07-01 08:00:00", 5);
    // The flag is the sole reason for step 17 to be missing; by operator, status and time it would
    // come first.
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET ESCLUDIDALISTACHIUSURE = 1 WHERE IDLAVORAZIONE = 17"));
    // Step 13 closed on 2 July, 12 on 3 July, and 11 has no time and so comes last although its
    // number is lowest. Step 14 belongs to supplier 2100 and 16 is still in progress.
    EXPECT_EQ(ids(lista(QStringLiteral("2000"))), (QList<qint64>{13, 12, 11}));
    // The suspended step 15 joins the list and leads it with its time of 1 July; 16 stays out here
    // too.
    EXPECT_EQ(ids(lista(QStringLiteral("2000"), true)), (QList<qint64>{15, 13, 12, 11}));
    EXPECT_TRUE(lista(QString()).empty());
}

TEST_F(LavorazioniDDT, BringingBackAsksForAQuantityAlreadyBroughtBackAndExclusionIsWhole)
{
    passo(11, "KIT1", "Sospesa", 1, "2024-07-01 10:00:00", 5, 5);
    passo(12, "KIT1", "Chiusa", 1, "2024-07-02 10:00:00", 5, 5);
    passo(13, "KIT1", "Chiusa", 1, "2024-07-03 10:00:00", 5);
    const auto l = lista(QStringLiteral("2000"), true);
    // Step 12 is also brought back whole, 5 of 5, but is not among the chosen ones; 13 is chosen
    // but has nothing brought back. That leaves 11.
    EXPECT_EQ(GiaRiversate(l, {11, 13}), QStringLiteral("\rComponente \"KIT1\", lavorazione \"11\""));
    EXPECT_TRUE(GiaRiversate(l, {13}).isEmpty());

    plat::ScriptedMessages m;
    TChiusuraListeForm f(nullptr, ctx, QStringLiteral("2000"));
    f.CheckSospese->setChecked(true);
    // With the suspended steps shown, row 0 is step 11, the earliest closed and one whose quantity
    // came back whole, so "Riporta" has to ask.
    f.Scambia(0);
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    m.answer(plat::mrNo);
    f.ButtonRiporta->click();
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(QString::fromUtf8("Attenzione. Si sta provando a riversare una quantità sospesa già riversata per:")));
    // Answering no keeps the selection, so the user can change it and try again.
    EXPECT_EQ(f.SelezioneTesto(), QStringLiteral("11"));

    // The second of three fails: none is excluded and the list still holds them.
    sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'passo bloccato'"));
    // The trigger makes the update of step 12 fail, with 11 coming before it and 13 after.
    sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR BARCODEUNICILAV BEFORE UPDATE AS BEGIN IF (NEW.IDLAVORAZIONE = 12) THEN "
                       "EXCEPTION E_PROVA; END"));
    f.ButtonSelezionaClick();
    m.answer(plat::mrYes);
    f.ButtonEscludiDefinitivamente->click();
    EXPECT_TRUE(m.texts().last().startsWith(QStringLiteral("Errore interno durante l'esclusione della lavorazione 12:\r")))
        << m.texts().last().toStdString();
    // After the failure the list still has its three steps, but the selection is empty.
    EXPECT_EQ(f.Lista().size(), 3u);
    EXPECT_TRUE(f.Selezione.isEmpty());
    // Step 11 had been updated before 12 failed; a count of 0 shows that its update was undone
    // too.
    EXPECT_EQ(val("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE ESCLUDIDALISTACHIUSURE = 1"), QStringLiteral("0"));

    // A step another user holds fails at once.
    sql(QStringLiteral("DROP TRIGGER T_PROVA"));
    // The second user's context has its own database object, so the lock below belongs to another
    // transaction than the exclusion's.
    TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction t(&altro->IBDatabase1);
    t.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    t.start();
    plat::Statement s(&altro->IBDatabase1, &t);
    // The update is left uncommitted, which keeps row 13 held until the rollback.
    s.setSql(QStringLiteral("UPDATE BARCODEUNICILAV SET RIFDDT = 1 WHERE IDLAVORAZIONE = 13"));
    s.execute();
    // Step 11 is free and 13 is held: the call must raise rather than wait, and 11 must not stay
    // excluded.
    EXPECT_THROW(EscludiLavorazioni(ctx->IBDatabase1, {11, 13}), std::runtime_error);
    t.rollback();
    EXPECT_EQ(val("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE ESCLUDIDALISTACHIUSURE = 1"), QStringLiteral("0"));
    // The same call succeeds once the row is released. The list is then read with suspended steps,
    // since 11 would be missing from the plain list anyway.
    EscludiLavorazioni(ctx->IBDatabase1, {11, 13});
    EXPECT_EQ(ids(lista(QStringLiteral("2000"), true)), (QList<qint64>{12}));
}

TEST_F(LavorazioniDDT, TheThreeProposals)
{
    TransazioneLettura tl(&ctx->IBDatabase1);
    // Mode 1: every extension's bill.
    EXPECT_EQ(testo(PropostaArticolo(ctx->IBDatabase1, *tl.get(), QStringLiteral("KIT1"))), QStringLiteral("C1:- C9:-"));

    // Mode 2: open quantities of three orders, a fulfilled one and an
    // article that is not finished left out.
    const auto movimento = [&](const char* numero, const char* articolo, double ordinata, double evasa) {
        // QUANTITAANNULLATA is not given, so these lines also check that a null cancelled quantity
        // counts as 0.
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, RIFNUMDOC, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA) "
                           "VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, '%1', '%2', %3, %4)")
                .arg(QString::fromLatin1(numero), QString::fromLatin1(articolo))
                .arg(ordinata)
                .arg(evasa));
    };
    movimento("101", "KIT1", 4, 1);   // 3 open: 6 C1
    movimento("102", "KIT2", 1, 0);   // 3 C1
    movimento("103", "KIT1", 2, 0);   // 4 C1
    movimento("104", "KIT1", 9, 9);   // fulfilled
    movimento("103", "ART3", 5, 0);   // not a finished article
    // 6 + 3 + 4 = 13 in a single row, because both kits use C1 with the same description. Order
    // 104 adds nothing, and neither does the ART3 line of 103, although that order is chosen.
    EXPECT_EQ(testo(PropostaOrdini(ctx->IBDatabase1, *tl.get(), {QStringLiteral("101"), QStringLiteral("102"),
                                                                   QStringLiteral("103"), QStringLiteral("104")})),
              QStringLiteral("C1:13"));

    // Mode 3: processed 10, 4 brought back, 2 a piece.
    passo(21, "KIT1", "Chiusa", 1, "2024-07-01 10:00:00", 10, 4);
    // (10 - 4) * 2 = 12: the part already brought back is not proposed again.
    EXPECT_EQ(testo(PropostaLavorazioni(ctx->IBDatabase1, *tl.get(), {21})), QStringLiteral("C1:12"));
}

// Goes the whole way from the registered opener through the window to the values returned to the
// note.
TEST_F(LavorazioniDDT, TheWizardHandsItsProposalToTheNote)
{
    RegistraWizArtDDT();
    // The fulfilled quantity is left null in both lines and must count as 0.
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, RIFNUMDOC, CODICEARTICOLO, QUANTITAORDINATA) VALUES "
                       "(GEN_ID(IDMOVORDCOUNTER, 1), 1, '101', 'KIT1', 2)"));
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, RIFNUMDOC, CODICEARTICOLO, QUANTITAORDINATA) VALUES "
                       "(GEN_ID(IDMOVORDCOUNTER, 1), 1, '102', 'KIT2', 1)"));
    plat::ScriptedMessages m;
    // SlotContesto takes the address of a context pointer, so a local pointer has to outlive the
    // opening.
    TTabXForm* c = ctx;
    TRichiestaApertura r;
    r.SlotContesto = &c;
    r.Persona = QStringLiteral("2000");
    r.TipoPersona = QStringLiteral("F");
    // The driver must exist before ApriFinestra, which does not return until the modal window
    // closes. The cast relies on the wizard being the only window opened here.
    plat::ModalDriver d([&](plat::Form& w) {
        auto& f = static_cast<TWizArtDDTForm&>(w);
        EXPECT_TRUE(f.ButtonChiusuraListe->isEnabled());
        f.ButtonConferma->click();   // nothing proposed yet
        // setText does not trigger the query, so it is run directly with the field's text.
        f.EditNOrd->setText(QStringLiteral("101; 102"));
        f.InterrogaOrdini(f.EditNOrd->text());
        EXPECT_EQ(f.Modo(), TWizArtDDTForm::TModo::Ordini);
        f.ButtonConferma->click();
    });
    ASSERT_TRUE(ApriFinestra(Finestre::WizArtDDT, r));
    // Just one message: the first confirmation was refused and left the window open, the second
    // went through.
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Nessun componente da riportare")});
    ASSERT_TRUE(r.Scelto);
    EXPECT_EQ(r.Valori[QStringLiteral("TipoProposta")].toInt(), 2);
    const QVariantList righe = r.Valori[QStringLiteral("Righe")].toList();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].toMap()[QStringLiteral("CODICECOMPONENTE")].toString(), QStringLiteral("C1"));
    // Two KIT1 at 2 C1 and one KIT2 at 3 C1: 4 + 3 = 7.
    EXPECT_EQ(righe[0].toMap()[QStringLiteral("QUANTITA")].toDouble(), 7);
    // Puts an empty opener in place of the wizard's, so that the registration does not carry over
    // to later tests.
    RegistraApertura(Finestre::WizArtDDT, {});
}

} // namespace
