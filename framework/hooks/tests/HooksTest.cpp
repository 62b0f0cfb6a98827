#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "framework/context/parametri/tests/DittaProva.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "platform/siblings/SiblingLibrary.h"

using testing_support::DittaProva;
using warf::TDataModuleAzinel;

namespace {

// The stand-in libraries copied into the installation's program folder.
void copiaLibreria(DittaProva& d, const QString& nome)
{
    // ASSERT_TRUE returns from the enclosing function, which must therefore be void; a constructor
    // could not hold it. On failure only this helper ends and its caller goes on.
    ASSERT_TRUE(d.inst.copyTestLibrary(nome)) << nome.toStdString();
}

// The data module receives the address of contesto, not its value, so a Hooks object has to stay
// where it was built. Member order matters as well: dm is declared after d and contesto and is
// therefore destroyed before them.
struct Hooks {
    DittaProva d;
    warf::TTabXForm* contesto = nullptr;
    std::unique_ptr<TDataModuleAzinel> dm;
    plat::SiblingLibrary prova;  // keeps the stand-in loaded to read what it received
    // Points into the library held by prova, so it can be called only while prova keeps that
    // library loaded.
    const char* (*ultima)() = nullptr;

    Hooks()
    {
        copiaLibreria(d, QStringLiteral("HookProva.so"));
        // Columns are ID, STATUS, NOMEDLL and NOMEFUNZIONE. Row 2 is the one switched off, row 3
        // names a library that isn't copied, row 4 a function the library lacks, and row 28 no
        // library at all. Row 30 matches no default hook number of the module: a test reaches it
        // by assigning 30 to one of the Num fields.
        const char* righe[][4] = {
            {"1", "1", "HookProva.dll", "Eco"},           {"2", "0", "HookProva.dll", "EcoDecodifica"},
            {"3", "1", "Manca.dll", "Eco"},               {"4", "1", "HookProva.dll", "NonEsiste"},
            {"5", "1", "HookProva.dll", "Lancia"},        {"6", "1", "HookProva.dll", "LanciaDecodifica"},
            {"7", "1", "HookProva.dll", "LanciaMuto"},    {"8", "1", "HookProva.dll", "Lunga"},
            {"9", "1", "HookProva.dll", "Conto"},         {"10", "1", "HookProva.dll", "Vuota"},
            {"27", "1", "HookProva.dll", "VerificaDel"},  {"28", "1", "", "Eco"},
            {"29", "1", "HookProva.dll", "VuotaDecodifica"}, {"30", "1", "../HookProva.dll", "Eco"},
        };
        for (auto& r : righe)
            d.inst.companyExec(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (%1, '%2', '%3', '%4')")
                                   .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])));
        // The rows must be in the table before this call, and the context pointer is fetched after
        // it, so that contesto holds the context d has from then on.
        d.rileggi();
        contesto = d.ctx.get();
        dm = std::make_unique<TDataModuleAzinel>(&contesto);
        EXPECT_TRUE(prova.load(QStringLiteral("HookProva.dll")));
        ultima = prova.function<const char* (*)()>("UltimaChiamata");
    }

    // The record is the function's name, the user's number and the arguments, joined by bars.
    // Calls overwrite it, so it must be read before the next one.
    QString chiamata() const { return QString::fromUtf8(ultima()); }
    QString u() const { return QString::number(d.utente); }
};

} // namespace

TEST(Hooks, SwitchAndNamesOfAHook)
{
    Hooks h;
    EXPECT_TRUE(h.dm->FunzioneEsternaAbilitata(1));
    // A row with STATUS "0" and a number without a row (99) both count as switched off; neither is
    // an error.
    EXPECT_FALSE(h.dm->FunzioneEsternaAbilitata(2));
    EXPECT_FALSE(h.dm->FunzioneEsternaAbilitata(99));
    QString dll, funzione;
    EXPECT_FALSE(h.dm->GestisciFunzioneEsterna(28, dll, funzione)) << "no library named";
    EXPECT_FALSE(h.dm->GestisciFunzioneEsterna(99, dll, funzione));
    ASSERT_TRUE(h.dm->GestisciFunzioneEsterna(2, dll, funzione)) << "whatever its switch";
    EXPECT_EQ(dll, QStringLiteral("HookProva.dll"));
    EXPECT_EQ(funzione, QStringLiteral("EcoDecodifica"));

    // A switched-off hook still answers when called directly.
    plat::ScriptedMessages msgs;
    EXPECT_EQ(h.dm->DecodificaRagSocFornitoEst(QStringLiteral("F01")), QStringLiteral("R:F01"));
    EXPECT_EQ(h.chiamata(), QStringLiteral("EcoDecodifica|") + h.u() + QStringLiteral("|F01|RagSoc"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(Hooks, BuffersOnEntryAndAnswersAreCutToTheirWidth)
{
    Hooks h;
    plat::ScriptedMessages msgs;
    EXPECT_EQ(h.dm->RicercaFornitoEst(QStringLiteral("ABCDEFGHIJKLMNO")), QStringLiteral("ABCDEFGHIJ"))
        << "15 characters reach a width-11 buffer as 10";
    EXPECT_EQ(h.chiamata(), QStringLiteral("Eco|") + h.u() + QStringLiteral("|ABCDEFGHIJ"));
    // Each è takes two bytes in UTF-8: eight make 16, and the 10 bytes allowed on entry hold five.
    EXPECT_EQ(h.dm->RicercaFornitoEst(QStringLiteral("èèèèèèèè")), QStringLiteral("èèèèè"))
        << "never a character cut in two";

    EXPECT_EQ(h.dm->DecodificaDescrizionePContiEst(QStringLiteral("0501")), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"))
        << "a claimed length of 50 gives the 31 characters of the buffer";
    // Existence is the decode form asked for "Codice", where an answer that isn't empty counts as
    // yes. The 31 characters returned here differ from "0501" and still give true.
    EXPECT_TRUE(h.dm->VerificaEsistenzaCodicePContiEst(QStringLiteral("0501")));
    EXPECT_EQ(h.chiamata(), QStringLiteral("Lunga|") + h.u() + QStringLiteral("|0501|Codice"));

    // Answers of length 0.
    EXPECT_EQ(h.dm->NormalizzaPContiEst(QStringLiteral("05.01")), QString());
    EXPECT_EQ(h.chiamata(), QStringLiteral("Vuota|") + h.u() + QStringLiteral("|05.01"));
    EXPECT_EQ(h.dm->DecodificaDescrizioneCausaliEst(QStringLiteral("V01")), QString());
    // Hook numbers are plain fields, so the account decoding can be pointed at row 29, whose
    // function answers with length 0; the existence check then turns false.
    h.dm->NumDecodificaConti = 29;
    EXPECT_FALSE(h.dm->VerificaEsistenzaCodicePContiEst(QStringLiteral("0501")));

    // An empty code is not decoded at all; a hook without names answers nothing.
    const QString prima = h.chiamata();
    EXPECT_EQ(h.dm->DecodificaDescrizioneCausaliEst(QString()), QString());
    EXPECT_FALSE(h.dm->VerificaEsistenzaCodicePContiEst(QString()));
    // An unchanged record shows that neither empty code reached the library.
    EXPECT_EQ(h.chiamata(), prima);
    EXPECT_EQ(h.dm->RicercaCausaliEst(QStringLiteral("x")), QString());
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(Hooks, AccountSetUpAndDeletionChecks)
{
    Hooks h;
    plat::ScriptedMessages msgs;
    EXPECT_EQ(h.dm->ImpostaPContiCliEst(QStringLiteral("0501"), QStringLiteral("C123")), QStringLiteral("CC123"));
    EXPECT_EQ(h.chiamata(), QStringLiteral("Conto|") + h.u() + QStringLiteral("|0501|C123|C"));
    EXPECT_EQ(h.dm->ImpostaPContiForEst(QStringLiteral("0601"), QStringLiteral("F77")), QStringLiteral("FF77"));
    EXPECT_EQ(h.chiamata(), QStringLiteral("Conto|") + h.u() + QStringLiteral("|0601|F77|F"));
    EXPECT_TRUE(h.dm->VerificaDelPContiCliEst(QStringLiteral("C123")));
    EXPECT_EQ(h.chiamata(), QStringLiteral("VerificaDel|") + h.u() + QStringLiteral("|C123|C"));
    // A refusal by the library is an ordinary false and, unlike a failure, shows no dialog.
    EXPECT_FALSE(h.dm->VerificaDelPContiForEst(QStringLiteral("NO77")));
    EXPECT_EQ(h.chiamata(), QStringLiteral("VerificaDel|") + h.u() + QStringLiteral("|NO77|F"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(Hooks, FailuresOfTheLibraryAreShownAndAnswerNothing)
{
    Hooks h;
    auto& dm = *h.dm;
    // The call is kept as a function so that it runs inside the loop, while that case's own
    // message recorder exists.
    struct Caso {
        const char* nome;
        std::function<QString()> chiama;
        QString messaggio;
    };
    const QString accesso = QStringLiteral("Errore nell'accesso alla DLL esterna per ");
    const QString guasto = QStringLiteral("\n\nguasto nella libreria");
    // The cases share one data module, and the numbers they assign stay changed for those that
    // follow. A case that needs a particular row therefore sets its number itself, as the first
    // two do with 3 and 30.
    const std::vector<Caso> casi = {
        {"missing library", [&] { dm.NumRicercaCodiciIva = 3; return dm.RicercaCodIvaEst(QStringLiteral("x")); },
         QStringLiteral("Non trovato il file Manca.dll")},
        {"library outside the program folder", [&] { dm.NumRicercaCodiciIva = 30; return dm.RicercaCodIvaEst(QStringLiteral("x")); },
         QStringLiteral("Non trovato il file ../HookProva.dll")},
        {"missing function", [&] { return dm.DecodificaAliquotaCodIvaEst(QStringLiteral("22")); },
         QStringLiteral("Non trovata funzione NonEsiste nel file HookProva.dll")},
        {"throws, topic without colon", [&] { return dm.RicercaPagamentEst(QStringLiteral("x")); },
         accesso + QStringLiteral("le ricerche pagamenti") + guasto},
        {"throws, topic with colon", [&] { return dm.DecodificaDescrizionePagamentEst(QStringLiteral("P1")); },
         accesso + QStringLiteral("la decodifica descrizione pagamenti:") + guasto},
        {"throws, second answer of the hook", [&] { return dm.DecodificaPercScontoSulPagamentoPagamentEst(QStringLiteral("P1")); },
         accesso + QStringLiteral("la decodifica percentuale sconto sul pagamento:") + guasto},
        {"throws without a message", [&] { return dm.RicercaPContiEst(QStringLiteral("x")); },
         accesso + QStringLiteral("le ricerche conti")},
        {"account set-up throws", [&] { dm.NumImpostaConti = 5; return dm.ImpostaPContiCliEst(QStringLiteral("1"), QStringLiteral("C")); },
         accesso + QStringLiteral("l' assegnazione dei conti") + guasto},
    };
    for (const Caso& c : casi) {
        plat::ScriptedMessages msgs;
        EXPECT_EQ(c.chiama(), QString()) << c.nome;
        EXPECT_EQ(msgs.texts(), QStringList{c.messaggio}) << c.nome;
        // EXPECT_EQ doesn't stop the test, so the list may still be empty here and must be tested
        // before its first element is read.
        if (!msgs.shown().empty()) EXPECT_EQ(msgs.shown()[0].type, plat::MsgType::Error) << c.nome;
    }
    plat::ScriptedMessages msgs;
    dm.NumVerificaDelConti = 5;
    EXPECT_FALSE(dm.VerificaDelPContiCliEst(QStringLiteral("C1"))) << "a failed check never allows";
    EXPECT_EQ(msgs.texts(), QStringList{accesso + QStringLiteral("la verifica del conto cliente") + guasto});
}

TEST(Hooks, DatabaseErrorsOfTheHookTableReachTheCaller)
{
    testing_support::TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    plat::ScriptedMessages msgs;
    warf::TTabXForm ctx(nullptr, 0);
    ctx.SetUserPerNum(u);
    ctx.Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), inst.companyFolder(), QString(), QString(),
                  QString(), QString(), QString());
    ASSERT_TRUE(ctx.ConnettiDatabase1(QStringLiteral("Archivio")));
    warf::TTabXForm* p = &ctx;
    TDataModuleAzinel dm(&p);
    // A missing row would merely give false, as hook 99 does; the exception shows that the reading
    // of the table itself failed.
    EXPECT_THROW(dm.FunzioneEsternaAbilitata(1), plat::DbError);
    // The table is read before any library is involved, so this error isn't turned into a dialog
    // and an empty answer.
    EXPECT_THROW(dm.RicercaFornitoEst(QStringLiteral("x")), plat::DbError);
}

TEST(Hooks, CompanySettingsOfTheDataModule)
{
    Hooks h;
    ASSERT_TRUE(h.dm->SettaValoreTabX(QStringLiteral("ModoContabScad"), QStringLiteral("l'uno"), false));
    // The apostrophe is stored as an acute accent, so the text read back differs from the text
    // written.
    EXPECT_EQ(h.dm->ValoreTabX(QStringLiteral("ModoContabScad"), false), QStringLiteral("l´uno"));
    EXPECT_EQ(h.d.ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false), QStringLiteral("l´uno"));
    ASSERT_TRUE(h.dm->SettaValoreTabX(QStringLiteral("ModoContabScad"), QStringLiteral("1"), true));
    EXPECT_EQ(h.dm->ValoreTabX(QStringLiteral("ModoContabScad"), true), QStringLiteral("1"));
    // The user's value is kept apart from the company's: writing "1" for the user leaves the
    // company text as it was.
    EXPECT_EQ(h.dm->ValoreTabX(QStringLiteral("ModoContabScad"), false), QStringLiteral("l´uno"));
}

TEST(Instalments, AskedFromTheLegacyAccountingLibrary)
{
    DittaProva d;
    warf::TTabXForm* p = d.ctx.get();
    TDataModuleAzinel dm(&p);
    {
        plat::ScriptedMessages msgs;
        EXPECT_EQ(dm.RiceviNumeroRateEst(QStringLiteral("55"), QStringLiteral("V")), 0);
        EXPECT_EQ(dm.RiceviImportoScadenzeTotEst(QStringLiteral("55"), QStringLiteral("V")), QString());
        // One dialog per call, with no memory of the earlier failure. The extra parentheses keep
        // the macro from splitting the list at its comma.
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Non trovato il file VelmoPX.dll"),
                                             QStringLiteral("Non trovato il file VelmoPX.dll")}));
    }
    copiaLibreria(d, QStringLiteral("VelmoPX.so"));
    // Holding the library open keeps the instalments set below alive between the module's calls,
    // each of which loads and frees it.
    plat::SiblingLibrary velmo(QStringLiteral("VelmoPX.dll"));
    auto imposta = velmo.function<void (*)(int, const char*, const char*, const char*, int)>("VelmoPXImpostaRate");
    auto ultima = velmo.function<const char* (*)()>("VelmoPXUltimaChiamata");
    ASSERT_TRUE(imposta && ultima);
    // Two instalments, their dates and amounts separated by semicolons, then the total; the last
    // argument makes the functions fail when it is 1.
    imposta(2, "10/02/2025;10/03/2025", "100,00;123456789012345678", "200,00", 0);

    plat::ScriptedMessages msgs;
    const QString u = QString::number(d.utente);
    EXPECT_EQ(dm.RiceviNumeroRateEst(QStringLiteral("55"), QStringLiteral("V")), 2);
    EXPECT_EQ(QString::fromUtf8(ultima()), QStringLiteral("Numero|") + u + QStringLiteral("|55|V"));
    EXPECT_EQ(dm.RiceviDataScadenzaEst(QStringLiteral("55"), QStringLiteral("V"), 2), QStringLiteral("10/03/2025"));
    // The last field is the text placed in the buffer before the call: "01/01/1900" for a date,
    // "0" for an amount. Instalments count from 1, so number 2 gave the second date.
    EXPECT_EQ(QString::fromUtf8(ultima()), QStringLiteral("Data|") + u + QStringLiteral("|55|V|2|01/01/1900"));
    EXPECT_EQ(dm.RiceviImportoScadenzaEst(QStringLiteral("55"), QStringLiteral("V"), 1), QStringLiteral("100,00"));
    EXPECT_EQ(QString::fromUtf8(ultima()), QStringLiteral("Importo|") + u + QStringLiteral("|55|V|1|0"));
    EXPECT_EQ(dm.RiceviImportoScadenzaEst(QStringLiteral("55"), QStringLiteral("V"), 2), QStringLiteral("12345678901234"))
        << "cut to the 14 bytes of the buffer";
    // An instalment beyond the last is an empty answer without a dialog.
    EXPECT_EQ(dm.RiceviImportoScadenzaEst(QStringLiteral("55"), QStringLiteral("V"), 3), QString());
    EXPECT_EQ(dm.RiceviImportoScadenzeTotEst(QStringLiteral("55"), QStringLiteral("V")), QStringLiteral("200,00"));
    EXPECT_TRUE(msgs.texts().isEmpty());

    imposta(2, "", "", "", 1);
    EXPECT_EQ(dm.RiceviNumeroRateEst(QStringLiteral("55"), QStringLiteral("V")), 0);
    EXPECT_EQ(dm.RiceviDataScadenzaEst(QStringLiteral("55"), QStringLiteral("V"), 1), QString());
    const QString errore = QStringLiteral("Errore nell'accesso alla DLL esterna per la decodifica scadenze:\n\narchivio "
                                          "contabile non disponibile");
    // Number and date share one error topic, and the recorder was still empty before the failures
    // began, so exactly these two texts remain.
    EXPECT_EQ(msgs.texts(), (QStringList{errore, errore}));
}
