// The article tools in bulk under the security profiles: a user who only
// looks opens each of them with its commands that write disabled, and a
// command reached anyway says so and changes nothing.
#include <gtest/gtest.h>

#include "articles/bulk/BloccoArticoliForm.h"
#include "articles/bulk/DuplicaArtForm.h"
#include "articles/bulk/Elaborazione.h"
#include "articles/bulk/ElabCateneForm.h"
#include "articles/bulk/ManutMagForm.h"
#include "articles/bulk/OperazioniMassiveForm.h"
#include "articles/bulk/tests/ArchivioMassivi.h"
#include "platform/format/Format.h"
#include "testing/fw/ProfiliProva.h"

// Describes, for each of the five windows, how to open it, which buttons write and how to press
// them anyway, and hands this to the shared profile check together with a snapshot of the archive.
// The archive is filled first with data that the commands would change, so that an unchanged
// snapshot means something. The actions call the click handlers directly, so a disabled button
// does not stop them and the handler itself has to refuse.
extern "C" int32_t ShowOperazioniMassiveFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowDuplicaArtFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowBloccoArticoliFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowManutMagFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowElabCateneFormX(int32_t utente, int32_t idFinestra);

using namespace warf;
using testing_support::FinestraProfili;

namespace {

using testing_support::Come;
using testing_support::RispondiSi;

TEST(ProfiliMassivi, ReadOnlyProfilesFindTheWritingCommandsDisabledAndRefused)
{
    plat::setLibraryFormats();
    testing_support::ArchivioMassivi a;
    // Something for every command to change: a flagged article with notes
    // of a customer and no second record, one to duplicate, a combination of
    // classifications to block, an old chain.
    for (int n = 1; n <= 4; ++n) a.classe(n, 1, QStringLiteral("K%1").arg(n));
    // A1 gives work to several commands at once: the flag for the mass operation, the untagged
    // note of C1 for the first maintenance job, no second record for the second, and an empty
    // CODICE3 for the third.
    a.articolo(QStringLiteral("A1"), QString(), QStringLiteral("OPMASSIVA = 1, STATUS = 0, CLIENTE = 'C1', NOTE = 'nota'"));
    a.articolo(QStringLiteral("B1"), QString(),
               QStringLiteral("STATUS = 0, CLASSIFICAZIONE1 = 'K1', CLASSIFICAZIONE2 = 'K2', CLASSIFICAZIONE3 = 'K3', "
                              "CLASSIFICAZIONE4 = 'K4'"));
    a.articolo(QStringLiteral("DUP"), QString(), QStringLiteral("INFO1 = '+'"));
    a.exec(QStringLiteral("INSERT INTO CATENECAMBICOD VALUES (7, 'DITTA', 'Q', '0', 1)"));
    // Puts the state into one string that can be compared before and after a command. It holds the
    // archive by reference, so every call reads the current rows. The COALESCE calls are needed
    // because joining a NULL with || makes the whole piece NULL.
    const auto istantanea = [&a] {
        const QString articoli = a.sql(QStringLiteral(
            "SELECT LIST(ID || ':' || CODICE || ':' || COALESCE(STATUS, '-') || ':' || COALESCE(INFO1, '-') || ':' || "
            "COALESCE(CAST(NOTE AS VARCHAR(100)), '-') || ':' || COALESCE(CODICE3, '-'), ' ') FROM (SELECT * FROM ANAMAG "
            "ORDER BY ID)"));
        // The counts reveal second records or chain rows added or removed, and the list reveals a
        // changed DESCRIZIONE2 in the fourth classification table.
        const QString altre = a.sql(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM ANAMAG2) || ' ' || (SELECT COUNT(*) FROM CATENECAMBICOD) || ' ' || "
            "COALESCE((SELECT LIST(COALESCE(DESCRIZIONE2, '-')) FROM CLASSIFICAZIONE4), '') FROM RDB$DATABASE"));
        return (articoli + QStringLiteral(" | ") + altre).toStdString();
    };
    // Creates a user with the given profile and sets warehouse 1 as the current one for the
    // company, then returns the id of the new user.
    testing_support::UtentiProfili utenti(a.inst, [](testing_support::TestInstallation& inst, const QString& nome, int p) {
        const int u = inst.addUser(nome, QString(), p);
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        return u;
    });

    const std::vector<FinestraProfili> casi{
        {"ShowOperazioniMassiveFormX", ShowOperazioniMassiveFormX, "TOperazioniMassiveForm", {"ButtonElabora"}, {},
         [](QWidget* w) {
             auto* f = &Come<TOperazioniMassiveForm>(w);
             f->ComboOpMassiva->setCurrentIndex(int(OperazioneMassiva::NonAttivo));
             // The Yes is queued before the handler runs, so a command that did reach its question
             // would go on and write, and the snapshot would show it.
             RispondiSi();
             f->ButtonElaboraClick();
         }},
        {"ShowDuplicaArtFormX", ShowDuplicaArtFormX, "TDuplicaArtForm", {"ButtonElabora"}, {},
         [](QWidget* w) {
             RispondiSi();
             Come<TDuplicaArtForm>(w).ButtonElaboraClick();
         }},
        {"ShowBloccoArticoliFormX", ShowBloccoArticoliFormX, "TBloccoArticoliForm", {"ButtonBlocca"}, {},
         [](QWidget* w) {
             auto* f = &Come<TBloccoArticoliForm>(w);
             // The classifications count from 1 and the array from 0, hence n - 1.
             for (int n = 1; n <= 4; ++n) f->ComboClassificazione[size_t(n - 1)]->setCurrentIndex(1);
             // The preview is opened before the block command, so the command is tried with a
             // combination already chosen and displayed.
             f->ApriAnteprima();
             RispondiSi();
             f->ButtonBloccaClick();
         }},
        {"ShowManutMagFormX", ShowManutMagFormX, "TManutMagForm",
         {"M01_ButtonElabora", "M02_ButtonElabora", "M03_ButtonElabora"}, {},
         [](QWidget* w) {
             auto* f = &Come<TManutMagForm>(w);
             // Without a customer the first job stops on its own, and the unchanged note would
             // prove nothing about the profile.
             f->M01_EditCodiceCliente->setText(QStringLiteral("C1"));
             RispondiSi();
             f->M01_ButtonElaboraClick();
             // Each of the three jobs gets its own Yes, queued just before its click.
             RispondiSi();
             f->M02_ButtonElaboraClick();
             RispondiSi();
             f->M03_ButtonElaboraClick();
         }},
        {"ShowElabCateneFormX", ShowElabCateneFormX, "TElabCateneForm", {"ButtonValorizzaCatene"}, {},
         [](QWidget* w) {
             RispondiSi();
             Come<TElabCateneForm>(w).ButtonValorizzaCateneClick();
         }},
    };
    // std::ref passes the user maker itself instead of a copy, so whatever state it keeps stays in
    // this one object.
    testing_support::VerificaProfili(a.inst, std::ref(utenti), istantanea, casi);
}

} // namespace
