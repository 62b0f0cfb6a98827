/*
 * Checks the vehicle data module against fixed expected results. The due date, next code, field
 * check, criteria and PDF path rules are called as static functions with plain values. The tests
 * on the Veicoli fixture use a database instead, because the company rule, the proposed code, the
 * lock and the search depend on stored rows. There, rows are inserted first and modules come from
 * modulo(), two of them where one must see what another holds or where a setting has changed.
 */
#include "parties/veicoli/tests/VeicoliProva.h"

#include <QDir>
#include <QFile>

#include "platform/db/Statement.h"
#include "testing/core/TempDir.h"

using namespace warf;
using prova_veicoli::Veicoli;

namespace {

// ---------------------------------------------------------------- due dates

QDate g(const char* t) { return QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy")); }

// Under rule 0 the due month is four years after registration (15/03/2019 gives 03/2023), or two
// years after the date behind the exact marker in the notes (20/04/2023 gives 04/2025). An
// unreadable date there, such as one with a letter O for a zero, falls back to the registration
// date. Rules 1 and 2 add two years to an inspection, and a later manual date wins over the
// result.
TEST(ScadenzaRevisione, RulesGiveTheDueMonth)
{
    // The two rule 2 rows with both inspections differ only in the internal date. With the
    // external one on 10/01/2024, an internal one on 05/05/2024 is under six months later and
    // leaves 01/2026 standing, while 20/07/2024 is past six months and moves the due month to
    // 07/2026. Rule 1 has no such threshold: the same 05/05/2024 gives 05/2026.
    struct Caso {
        const char* nome;
        int regola;
        const char *imm, *note, *interna, *esterna, *manuale;
        // Month and year only, or the error text expected when no date is given at all.
        const char* atteso;
    } casi[] = {
        {"rule 0 with the notes' last inspection", 0, "15/03/2019", "tagliando\n*ULTIMA REVISIONE 20/04/2023 ok", "", "",
         "", "04/2025"},
        {"rule 0 with an unreadable notes date", 0, "15/03/2019", "*ULTIMA REVISIONE 2O/04/2023", "", "", "", "03/2023"},
        {"rule 0 marker in another case is not read", 0, "15/03/2019", "*ultima revisione 20/04/2023", "", "", "",
         "03/2023"},
        {"rule 0 ignores inspections and manual date", 0, "15/03/2019", "", "01/01/2024", "01/01/2024", "01/01/2030",
         "03/2023"},
        {"rule 2 internal less than six months later", 2, "01/06/2015", "", "05/05/2024", "10/01/2024", "", "01/2026"},
        {"rule 2 internal six months later", 2, "01/06/2015", "", "20/07/2024", "10/01/2024", "", "07/2026"},
        {"rule 2 internal only", 2, "01/06/2015", "", "20/07/2024", "", "", "07/2026"},
        {"rule 2 manual later", 2, "01/06/2015", "", "", "10/01/2024", "01/09/2027", "09/2027"},
        {"rule 1 manual later than everything", 1, "01/06/2015", "", "05/05/2024", "10/01/2024", "01/12/2030",
         "12/2030"},
        {"rule 1 latest inspection", 1, "01/06/2015", "", "05/05/2024", "10/01/2024", "", "05/2026"},
        {"unknown rule counts as 0", 7, "15/03/2019", "*ULTIMA REVISIONE 20/04/2023", "", "", "", "04/2025"},
        {"no date at all", 0, "", "", "", "", "", "ERRORE: DATI INSUFF."},
        {"no date at all rule 2", 2, "", "", "", "", "", "ERRORE: DATI INSUFF."},
        {"no date at all rule 1", 1, "", "", "", "", "", "ERRORE: DATI INSUFF."},
    };
    for (const Caso& c : casi) {
        TInfoRevisioneCalc i;
        // An empty text does not parse, so g returns an invalid QDate, which is how a missing date
        // reaches the calculation.
        i.DataImmatricolazione = g(c.imm);
        i.Note = QString::fromLatin1(c.note);
        i.UltimaRevInt = g(c.interna);
        i.UltimaRevEst = g(c.esterna);
        i.ScadRevMan = g(c.manuale);
        // The result is written back into i.Scadenza, so i is built afresh for each row and no
        // earlier due date can leak into the next.
        TDataModuleAutoM::CalcolaInfoRevisione(i, c.regola);
        EXPECT_EQ(TDataModuleAutoM::TestoScadenza(i.Scadenza), QString::fromLatin1(c.atteso)) << c.nome;
    }
    // The search panel's rule ignores the company's rule.
    TInfoRevisioneCalc i;
    i.DataImmatricolazione = g("01/06/2015");
    // These are the inspections of the first rule 2 row, which gives 01/2026 there. The 05/2026
    // expected here shows that the latest inspection counts, without the six-month threshold.
    i.UltimaRevEst = g("10/01/2024");
    i.UltimaRevInt = g("05/05/2024");
    EXPECT_EQ(TDataModuleAutoM::TestoScadenza(TDataModuleAutoM::DataScadenzaRevisione(i)), QStringLiteral("05/2026"));
}

TEST(ScadenzaRevisione, CheckShowsOnceTheDueMonthIsReached)
{
    // Today is passed in, so the outcome does not depend on the day the tests run.
    const QDate oggi(2026, 5, 14);
    EXPECT_TRUE(TDataModuleAutoM::ControlloRevisione(QDate(2025, 12, 1), oggi));
    // The month decides, not the day: on 14/05/2026 a due date of 31/05/2026 already shows the
    // check, while 01/06/2026, one day later, does not. An invalid date never shows it.
    EXPECT_TRUE(TDataModuleAutoM::ControlloRevisione(QDate(2026, 5, 31), oggi));
    EXPECT_FALSE(TDataModuleAutoM::ControlloRevisione(QDate(2026, 6, 1), oggi));
    EXPECT_FALSE(TDataModuleAutoM::ControlloRevisione(QDate(2027, 1, 1), oggi));
    EXPECT_FALSE(TDataModuleAutoM::ControlloRevisione(QDate(), oggi));
}

TEST_F(Veicoli, CompanyRuleIsReadAndDefaultsToZero)
{
    TDataModuleAutoM& dm = modulo();
    EXPECT_EQ(dm.TipoEstrazioneRevisione(), 0);
    inst.companyExec(QStringLiteral(
        "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TipoEstrazioneRevisione', '2')"));
    // A second module reads the setting after the insert, so the test does not rely on the first
    // one noticing a change to a value it has already returned.
    TDataModuleAutoM& altro = modulo();
    EXPECT_EQ(altro.TipoEstrazioneRevisione(), 2);
}

// ---------------------------------------------------------------- proposals

TEST(CodiceVeicolo, NextCodeKeepsTheLengthOfTheGreatest)
{
    // The width is kept even on overflow: 9999 would become 10000, and the expected 1000 is its
    // first four digits. An empty or non-numeric greatest code starts again at 0001.
    const char* casi[][2] = {{"", "0001"},     {"0099", "0100"}, {"9999", "1000"},
                             {"A12", "0001"},  {"7", "8"},       {"000009", "000010"}};
    for (const auto& c : casi)
        EXPECT_EQ(TDataModuleAutoM::CodiceSuccessivo(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST_F(Veicoli, NewCodeQuestionProposesAndRefusesACodeInUse)
{
    TDataModuleAutoM& dm = modulo();
    EXPECT_EQ(dm.ProponiCodiceVeicolo(), QStringLiteral("0001"));
    veicolo(QStringLiteral("0099"));
    EXPECT_EQ(dm.ProponiCodiceVeicolo(), QStringLiteral("0100"));
    // With 9999 as the greatest code the proposal wraps to 1000, so storing 1000 as well makes the
    // proposal itself a code in use.
    veicolo(QStringLiteral("9999"));
    veicolo(QStringLiteral("1000"));

    // The proposal 1000 is taken: the warning, then the question again with
    // the typed code; the second answer is free.
    QStringList proposte;
    // The message script and the modal driver must both exist before the question is asked, since
    // they answer the dialogs that open inside that call.
    plat::ScriptedMessages msg;
    plat::ModalDriver drv([&](plat::Form& m) {
        auto* q = dynamic_cast<TInputQueryForm*>(&m);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->caption(), QStringLiteral("Nuovo veicolo"));
        EXPECT_EQ(q->LabelPrompt->text(), QStringLiteral("Inserire un codice"));
        // The shown text is recorded before the size test, so size 2 means the second opening. The
        // first time 1000 is confirmed unchanged and refused; the second time it is replaced by
        // 1001.
        proposte << q->EditValore->text();
        if (proposte.size() == 2) q->EditValore->setText(QStringLiteral("1001"));
        q->ButtonOk->click();
    });
    QString codice;
    EXPECT_TRUE(dm.ChiediCodiceNuovoVeicolo(codice));
    EXPECT_EQ(proposte, (QStringList{QStringLiteral("1000"), QStringLiteral("1000")}));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Il codice inserito è già stato usato")});
    EXPECT_EQ(codice, QStringLiteral("1001"));
}

// ---------------------------------------------------------------- lock

TEST_F(Veicoli, LockRefusesAVehicleHeldByAnotherAttachment)
{
    veicolo(QStringLiteral("0001"));
    TDataModuleAutoM& a = modulo();
    TDataModuleAutoM& b = modulo();
    EXPECT_TRUE(a.CheckLockVeicoli(QStringLiteral("0001"), true));
    EXPECT_FALSE(b.CheckLockVeicoli(QStringLiteral("0001"), true));
    // Passing false releases the lock. Only after that can the other module take the same vehicle.
    EXPECT_TRUE(a.CheckLockVeicoli(QStringLiteral("0001"), false));
    EXPECT_TRUE(b.CheckLockVeicoli(QStringLiteral("0001"), true));
    // A vehicle that is gone cannot be locked.
    EXPECT_FALSE(a.CheckLockVeicoli(QStringLiteral("0404"), true));
}

// ---------------------------------------------------------------- store checks

TEST(CampiVeicolo, StoreChecksStopAtTheFirstFieldInTheirOrder)
{
    // The fields left empty here are accepted as they are; the next check but one shows that the
    // customer code alone is enough.
    TCampiDataVeicolo buoni;
    buoni.CodiceCliente = QStringLiteral("1000");
    buoni.DataImmatricolazione = QStringLiteral("15/03/2019");
    buoni.DurataGaranzia = QStringLiteral("24");
    QString m;
    EXPECT_TRUE(TDataModuleAutoM::VerificaCampiVeicolo(buoni, m));
    EXPECT_TRUE(m.isEmpty());
    EXPECT_TRUE(TDataModuleAutoM::VerificaCampiVeicolo(TCampiDataVeicolo{QStringLiteral("1000")}, m));

    // Each row names its field by a member pointer, so one loop can spoil a different field of the
    // same valid set. The rows follow the order of the checks, with DataAcquisto last.
    const struct {
        QString TCampiDataVeicolo::*campo;
        const char *valore, *messaggio;
    } casi[] = {
        {&TCampiDataVeicolo::CodiceCliente, " ", "È necessario impostare un codice cliente"},
        {&TCampiDataVeicolo::DataImmatricolazione, "31/02/2019", "Impostare una data immatricolazione valida"},
        {&TCampiDataVeicolo::UltimaRevInt, "2024-05-05", "Impostare una data ultima revisione interna valida"},
        {&TCampiDataVeicolo::UltimaRevEst, "x", "Impostare una data ultima revisione esterna valida"},
        {&TCampiDataVeicolo::ScadRevMan, "1/13/2024", "Impostare una data scadenza revisione manuale valida"},
        {&TCampiDataVeicolo::DataInizioGaranzia, "00/00/0000", "Impostare una data inizio garanzia valida"},
        {&TCampiDataVeicolo::DurataGaranzia, "2,5", "Impostare una durata garanzia valida"},
        {&TCampiDataVeicolo::DataAcquisto, "32/01/2020", "Impostare una data acquisto valida"},
    };
    for (const auto& c : casi) {
        TCampiDataVeicolo v = buoni;
        v.*c.campo = QString::fromLatin1(c.valore);
        // A later field wrong as well: the earlier one is named.
        v.DataAcquisto = v.DataAcquisto.isEmpty() ? QStringLiteral("??") : v.DataAcquisto;
        EXPECT_FALSE(TDataModuleAutoM::VerificaCampiVeicolo(v, m)) << c.messaggio;
        // The messages hold accented letters and need UTF-8 decoding, unlike the plain ASCII
        // values above.
        EXPECT_EQ(m, QString::fromUtf8(c.messaggio));
    }
}

// ---------------------------------------------------------------- search

TEST_F(Veicoli, SearchFindsAMakeTypedInLowerCaseAndSumsUpTheCriteria)
{
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, MARCA, MODELLO, TARGA, RAGSOC) VALUES "
                                    "('0001', 'Fiat', 'Doblo', 'FA123BC', 'Bar D´Angelo')"));
    inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, MARCA) VALUES ('0002', 'IVECO')"));
    TDataModuleAutoM& dm = modulo();
    auto codici = [&](const TSelezioneVeicoli& s) {
        TTabXForm* ctx = dm.Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The selection carries no ordering of its own here; the sort is appended so that the
        // returned codes can be compared as a list.
        st.setSql(s.Sql + QStringLiteral(" ORDER BY CODICEVEICOLO"));
        // The criteria travel as named parameters and must be bound before the query is executed.
        for (const auto& p : s.Parametri) st.setParam(p.first, p.second);
        st.execQuery();
        QStringList l;
        for (; !st.eof(); st.next()) l << st.fieldByName(QStringLiteral("CODICEVEICOLO")).asString();
        return l;
    };
    TCriteriVeicoli c;
    c.Marca = QStringLiteral("ia");
    TSelezioneVeicoli s = TDataModuleAutoM::SelezioneVeicoli(c, true);
    EXPECT_EQ(codici(s), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(s.Riepilogo, QStringLiteral("MARCA CONTAINING ia;"));

    c.Modello = QStringLiteral("obl");
    // The stored name is written with an acute accent (D´Angelo) but the search is typed with an
    // apostrophe. The row must still be found, and the summary must show the text as typed.
    c.RagSoc = QStringLiteral("d'ang");
    s = TDataModuleAutoM::SelezioneVeicoli(c, true);
    EXPECT_EQ(codici(s), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(s.Riepilogo, QStringLiteral("MARCA CONTAINING ia;MODELLO CONTAINING obl;RAGSOC CONTAINING d'ang;"));
    // A quote is a text like any other, never a part of the statement.
    EXPECT_FALSE(s.Sql.contains(QLatin1Char('\'')));

    c = TCriteriVeicoli();
    c.Codice = QStringLiteral("0002");
    EXPECT_EQ(codici(TDataModuleAutoM::SelezioneVeicoli(c, true)), QStringList{QStringLiteral("0002")});
    // The selection not active: every vehicle.
    EXPECT_EQ(codici(TDataModuleAutoM::SelezioneVeicoli(c, false)).size(), 2);
}

// ---------------------------------------------------------------- PDF

TEST(PdfLibretto, OnlyAPdfInsideTheFolderIsOpened)
{
    testing_support::TempFolder dir;
    const QString cartella = dir.file(QStringLiteral("pdf"));
    QDir().mkpath(cartella + QStringLiteral("/2024"));
    auto scrivi = [](const QString& f) {
        QFile q(f);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("%PDF-1.4\n");
    };
    scrivi(cartella + QStringLiteral("/2024/libretto.pdf"));
    // This PDF really exists beside the folder, so the parent-folder cases are refused for where
    // they lead and not because the file is missing.
    scrivi(dir.file(QStringLiteral("x.pdf")));
    scrivi(cartella + QStringLiteral("/note.txt"));
    // The link's name lies inside the folder but its target does not, so a check on the path text
    // alone would let it through.
    QFile::link(dir.file(QStringLiteral("x.pdf")), cartella + QStringLiteral("/link.pdf"));

    const QString fuori = QStringLiteral("Attenzione: il percorso iniziale del PDF deve essere\r\"") + cartella +
                          QStringLiteral("\"");
    // An empty messaggio marks the row expected to succeed; the loop derives the expected return
    // value from it.
    const struct {
        const char* nome;
        QString cartella, valore, messaggio;
    } casi[] = {
        {"no value", cartella, QString(), QStringLiteral("Nessun PDF Libretto assegnato")},
        {"no folder set", QString(), QStringLiteral("a.pdf"),
         QStringLiteral("Percorso PDF libretti non impostato (Impostazioni varie)")},
        {"folder missing", dir.file(QStringLiteral("manca")), QStringLiteral("a.pdf"),
         QStringLiteral("Percorso PDF libretti \"") + dir.file(QStringLiteral("manca")) +
             QStringLiteral("\" non trovato (Impostazioni varie)")},
        {"parent folder", cartella, QStringLiteral("../x.pdf"), fuori},
        {"parent folder with backslashes", cartella, QStringLiteral("2024\\..\\..\\x.pdf"), fuori},
        // A stored value names a file below the folder, whatever its leading separator.
        {"absolute path outside", cartella, dir.file(QStringLiteral("x.pdf")),
         QStringLiteral("File \"") + cartella + dir.file(QStringLiteral("x.pdf")) + QStringLiteral("\" non trovato")},
        {"link leading outside", cartella, QStringLiteral("link.pdf"), fuori},
        {"not a pdf", cartella, QStringLiteral("note.txt"), fuori},
        {"missing file", cartella, QStringLiteral("2024/manca.pdf"),
         QStringLiteral("File \"") + cartella + QStringLiteral("/2024/manca.pdf\" non trovato")},
        {"inside", cartella, QStringLiteral("\\2024\\libretto.pdf"), QString()},
    };
    for (const auto& c : casi) {
        QString percorso, messaggio;
        const bool ok = TDataModuleAutoM::PercorsoPdfLibretto(c.cartella, c.valore, percorso, messaggio);
        EXPECT_EQ(messaggio.toStdString(), c.messaggio.toStdString()) << c.nome;
        EXPECT_EQ(ok, c.messaggio.isEmpty()) << c.nome;
        // The returned path is canonical, with links resolved, so the expected one is resolved
        // too; the temporary folder may itself be reached through a link. The stored value
        // \2024\libretto.pdf shows that backslashes and a leading separator are accepted.
        if (ok) EXPECT_EQ(percorso, QFileInfo(cartella + QStringLiteral("/2024/libretto.pdf")).canonicalFilePath());
    }
}

} // namespace
