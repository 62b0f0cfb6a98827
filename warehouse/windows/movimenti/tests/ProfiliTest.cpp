// The movement windows under the security profiles, opened through their
// exports as the host opens them: the stock movements change for full
// profiles and for those ending in 9, the order movements for full profiles
// only; a command reached anyway by another user changes no movement.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "testing/fw/ProfiliProva.h"
#include "warehouse/windows/movimenti/MovMagForm.h"
#include "warehouse/windows/tests/Supporto.h"

extern "C" {
int32_t ShowMovMagFormX(int32_t, int32_t);
int32_t ShowMovOrdFormX(int32_t, int32_t);
}

namespace {

TEST(ProfiliMovimenti, OnlyTheUsersOfEachWindowsRuleChangeMovements)
{
    prova::Installazione in;
    in.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    in.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)"));
    in.exec(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE) VALUES ('OC', 'Ordine cliente')"));
    in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA) "
                           "VALUES (1, 1, 'CAR', '2026-03-01', 'ART', 5)"));
    in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITAORDINATA) "
                           "VALUES (1, 1, 'OC', '2026-03-01', 'ART', 2)"));
    // A file that would put the load away at A1.
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("ubicazioni.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1|A1|ART||5\n");
    }
    const auto istantanea = [&in] {
        return in.sql(QStringLiteral("SELECT COUNT(*) || '|' || LIST(COALESCE(UBICAZIONE, '-')) FROM MOVMAG")).toStdString() +
               '|' + in.sql(QStringLiteral("SELECT COUNT(*) FROM MOVORD")).toStdString();
    };
    // The users work on warehouse 1, with the price-list archive the stock
    // window connects.
    testing_support::UtentiProfili utenti(in.inst, [](testing_support::TestInstallation& inst, const QString& nome, int p) {
        const int u = inst.addUser(nome, QString(), p);
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), inst.companyFolder());
        return u;
    });
    const QStringList registro{QStringLiteral("ButtonNuovo"), QStringLiteral("ButtonNuovoMovim"), QStringLiteral("ButtonEdit"),
                               QStringLiteral("ButtonElimina")};
    testing_support::VerificaProfili(
        in.inst, std::ref(utenti), istantanea,
        {
            {"ShowMovMagFormX", ShowMovMagFormX, "TMovMagForm", registro + QStringList{QStringLiteral("ButtonImportUbicaz")},
             {},
             [&file](QWidget* w) {
                 auto* f = static_cast<warf::TMovMagForm*>(w);
                 f->ScegliFile = [&file] { return file; };
                 {
                     plat::ScriptedMessages m;
                     f->ImportUbicazioniClick();
                     EXPECT_EQ(m.texts(), QStringList{warf::kUtenteNonAbilitato});
                 }
                 f->EliminaClick();
             },
             warf::ProfiloModificaMovimenti},
            {"ShowMovOrdFormX", ShowMovOrdFormX, "TMovOrdForm", registro, {},
             [](QWidget* w) { static_cast<warf::TFinestraRegistro*>(w)->EliminaClick(); }},
        });
}

} // namespace
