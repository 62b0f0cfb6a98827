// The deletion-cause confirmation: the proposal of the last cause, the
// checks of "Si" (exact codes, no dependence on the description timer), the
// search of the causes and the editor's round trip with its per-user key.
#include <QElapsedTimer>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {
// Exercises the windows that ask for a deletion cause, and the editor call that shows one modally
// and stores the answer. Tests that need causes insert them first, then take a documents module
// and build windows on the address of its pointer. Buttons are clicked from code, messages are
// captured by ScriptedMessages, and the outcome is read from the modal result. The round-trip test
// instead acts on the window from a driver while the modal call is running, and then reads the
// stored value back with SQL.
class CausaEliminazione : public Documenti {
protected:
    // The codes go in out of alphabetical order, so a proposal of ABC shows that the lowest code
    // is chosen, not the first one inserted.
    void cause()
    {
        sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ERR', 'Errore di inserimento')");
        sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ABC', 'Annullata dal cliente')");
        sql("INSERT INTO CAUSALIELIMINAZIONE (CODICE, DESCRIZIONE) VALUES ('ZZ', 'Altro')");
    }
};
} // namespace

TEST_F(CausaEliminazione, ProposalKeepsAStoredCauseOrTakesTheLowest)
{
    cause();
    TDataModuleLert* dm = &modulo();
    // ZZ exists and is kept, while OLD, no longer in the table, falls back to ABC. Lower-case abc
    // is not taken as a match for ABC but reaches it through the same fallback, and x'y shows that
    // a quote in the stored value does not upset the look-up.
    const struct { const char* data; const char* proposta; } casi[] = {
        {"ZZ", "ZZ"}, {"OLD", "ABC"}, {"", "ABC"}, {"abc", "ABC"}, {"x'y", "ABC"},
    };
    for (const auto& c : casi) {
        TDelRigheConStoForm f(nullptr, &dm);
        f.SettaCausale(QString::fromUtf8(c.data));
        EXPECT_EQ(f.LeggiCausale(), QString::fromUtf8(c.proposta)) << c.data;
    }
    TDelRigheConStoForm f(nullptr, &dm);
    f.SettaCausale(QStringLiteral("ERR"));
    // The description arrives through a timer, so the text may be read just after the timer has
    // fired; the code itself is already there when SettaCausale returns.
    ASSERT_TRUE(testing_support::AttendiTimer(f.TimerCausale));
    EXPECT_EQ(f.EditDescrizione->text(), QStringLiteral("Errore di inserimento"));
    EXPECT_EQ(f.caption(), QStringLiteral("Conferma eliminazione"));
    testing_support::saveScreenshot(&f, QStringLiteral("TDelRigheConStoForm"));
}

TEST_F(CausaEliminazione, EmptyTableLeavesTheCauseEmptyAndSiAsksForOne)
{
    TDataModuleLert* dm = &modulo();
    TDelRigheConStoForm f(nullptr, &dm);
    // ERR is a valid cause in the other tests, but cause() is not called here, so there is neither
    // a match nor a lowest code to fall back on.
    f.SettaCausale(QStringLiteral("ERR"));
    EXPECT_TRUE(f.LeggiCausale().isEmpty());
    plat::ScriptedMessages msg;
    f.ButtonSi->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Impostare una causale")});
    // mrNone means that the window would stay open for another try.
    EXPECT_EQ(f.modalResult(), plat::mrNone);
}

TEST_F(CausaEliminazione, SiChecksTheTypedCodeExactlyAndAtOnce)
{
    cause();
    TDataModuleLert* dm = &modulo();
    plat::ScriptedMessages msg;
    TDelRigheConStoForm f(nullptr, &dm);
    f.SettaCausale(QStringLiteral("ERR"));
    // Typed and confirmed before the description timer fires.
    f.EditCausale->setText(QStringLiteral("abc"));
    f.ButtonSi->click();
    // abc differs from the stored ABC in case alone, and is still refused.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Causale \"abc\" non trovata")});
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    f.EditCausale->setText(QStringLiteral("ZZ"));
    f.ButtonSi->click();
    EXPECT_EQ(f.modalResult(), plat::mrYes);
    // The count is still 1, so accepting ZZ added no message to the earlier refusal.
    EXPECT_EQ(msg.texts().size(), 1);
    // Clears the mrYes left by the previous click, so that the next result comes from the No
    // button.
    f.setModalResult(plat::mrNone);
    f.ButtonNo->click();
    EXPECT_EQ(f.modalResult(), plat::mrNo);
}

TEST_F(CausaEliminazione, SearchWarnsWithoutTheLibraryAndFillsTheChosenCause)
{
    cause();
    TDataModuleLert* dm = &modulo();
    {
        TDelRigheConStoForm f(nullptr, &dm);
        plat::ScriptedMessages msg;
        f.ButtonCausale->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: file \"Azinel.dll\" mancante")});
    }
    QString richiesta;
    // The search function is reached through a shared replaceable object. Its previous value is
    // kept and put back after the click, because the replacement captures locals of this test by
    // reference and must not outlive them.
    auto prima = RicercaAzinelSostituibile();
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("ZZ");
        return true;
    };
    TDelRigheConStoForm f(nullptr, &dm);
    // The starting cause differs from the ZZ that the replacement returns, so a final ZZ can come
    // only from the search, and ERR must turn up in the request as the current value.
    f.SettaCausale(QStringLiteral("ERR"));
    f.ButtonCausale->click();
    RicercaAzinelSostituibile() = prima;
    EXPECT_EQ(f.LeggiCausale(), QStringLiteral("ZZ"));
    // The request is checked by fragments, which leaves their order and the rest of its text free.
    for (const char* parte : {"<NomeTabella>CAUSALIELIMINAZIONE</NomeTabella>", "<SituazioneForm>230</SituazioneForm>",
                              "<SituazioneZynGrid>231</SituazioneZynGrid>", "<CampoRitorno>CODICE</CampoRitorno>",
                              "<NomeCampo>DESCRIZIONE</NomeCampo>", "<ValoreCampo>ERR</ValoreCampo>"})
        EXPECT_TRUE(richiesta.contains(QString::fromLatin1(parte))) << parte << "\n" << richiesta.toStdString();
}

TEST_F(CausaEliminazione, EditorRoundTripStoresTheCausePerUserOnlyOnSi)
{
    cause();
    TDataModuleLert* dm = &modulo();
    const QString chiave = QString::fromLatin1(ChiaviCausaleEliminazione::DDT);
    QString causale;
    {
        // The driver has to exist before the modal call, since that call does not return until the
        // window is closed.
        plat::ModalDriver d([&](plat::Form& w) { static_cast<TDelRigheConStoForm&>(w).ButtonNo->click(); });
        EXPECT_FALSE(ConfermaEliminazioneConCausale(nullptr, &dm, chiave, causale));
    }
    // The name is written out here, not taken from the constant, so this test also pins the text
    // of the key. The query has no user filter: after No there must be no row for anybody.
    EXPECT_EQ(val("SELECT COUNT(*) FROM TABX WHERE NOME = 'DDT_CauDelRighe'"), QStringLiteral("0"));
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& f = static_cast<TDelRigheConStoForm&>(w);
            // Nothing has been stored yet, so the proposal is the lowest code.
            EXPECT_EQ(f.LeggiCausale(), QStringLiteral("ABC"));
            f.EditCausale->setText(QStringLiteral("ZZ"));
            f.ButtonSi->click();
        });
        EXPECT_TRUE(ConfermaEliminazioneConCausale(nullptr, &dm, chiave, causale));
    }
    EXPECT_EQ(causale, QStringLiteral("ZZ"));
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'DDT_CauDelRighe' AND UTENTE = %1").arg(utente)),
              QStringLiteral("ZZ"));
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& f = static_cast<TDelRigheConStoForm&>(w);
            EXPECT_EQ(f.LeggiCausale(), QStringLiteral("ZZ")) << "the last cause is proposed again";
            f.ButtonSi->click();
        });
        EXPECT_TRUE(ConfermaEliminazioneConCausale(nullptr, &dm, chiave, causale));
    }
}

TEST_F(CausaEliminazione, ClearAllWantsACauseThenAChoiceThenAKnownCause)
{
    cause();
    TDataModuleLert* dm = &modulo();
    struct Caso {
        const char* causale;
        bool con, senza;
        const char* avviso;   // nullptr: closes with Yes
    };
    // The order of the checks shows in the mixed cases: an empty cause is reported first even with
    // both options off, then the missing option, and the code is looked up last. XY with no option
    // therefore gets the option message, and gets the not-found message once an option is set.
    const Caso casi[] = {
        {"", true, true, "Impostare una causale"},
        {"", false, false, "Impostare una causale"},
        {"ABC", false, false, "Nessuna opzione di eliminazione impostata"},
        {"XY", false, false, "Nessuna opzione di eliminazione impostata"},
        {"XY", true, false, "Causale \"XY\" non trovata"},
        {"ERR", false, true, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.causale) + (c.con ? " con" : "") + (c.senza ? " senza" : ""));
        TDelRigheDDTConStoForm f(nullptr, &dm);
        // Both options start ticked, so each case has to set both of them explicitly.
        EXPECT_TRUE(f.CheckRifMovOrd->isChecked() && f.CheckRighe->isChecked());
        f.EditCausale->setText(QString::fromLatin1(c.causale));
        f.CheckRifMovOrd->setChecked(c.con);
        f.CheckRighe->setChecked(c.senza);
        plat::ScriptedMessages msg;
        f.ButtonSi->click();
        EXPECT_EQ(msg.texts(), c.avviso ? QStringList{QString::fromUtf8(c.avviso)} : QStringList());
        EXPECT_EQ(f.modalResult(), c.avviso ? plat::mrNone : plat::mrYes);
    }
    // A kind the note has no rows of is closed and cleared.
    TDelRigheDDTConStoForm f(nullptr, &dm);
    // The first argument governs CheckRifMovOrd and the second CheckRighe; the one given false
    // loses its tick as well as being disabled.
    f.ImpostaRighePresenti(true, false);
    EXPECT_TRUE(f.CheckRifMovOrd->isEnabled() && f.CheckRifMovOrd->isChecked());
    EXPECT_FALSE(f.CheckRighe->isEnabled() || f.CheckRighe->isChecked());
    EXPECT_EQ(f.caption(), QStringLiteral("Conferma eliminazione"));
    f.SettaCausale(QStringLiteral("ERR"));
    testing_support::saveScreenshot(&f, QStringLiteral("TDelRigheDDTConStoForm"));
}
