// Current folder, ini user list and the local work tables.
#include "framework/util/Cartelle.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/TabelleLocali.h"
#include "testing/core/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace {

TEST(Cartelle, CurrentFolderIsCreatedAndSet)
{
    TempFolder dir;
    const QString prima = QDir::currentPath();
    const QString nuova = dir.file("x/y");
    ImpostaDirectoryCorrente(nuova);
    EXPECT_EQ(QDir::currentPath(), QDir(nuova).canonicalPath());
    QFile blocco(dir.file("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    EXPECT_THROW(ImpostaDirectoryCorrente(dir.file("file/sotto")), ErroreIO);
    QDir::setCurrent(prima);
}

// A work folder set as on the older installations, or not set, goes to the
// user's own folder; a real absolute folder stays.
TEST(Cartelle, WorkFolderOfASettingIsALocalFolder)
{
    const QString propria = CartellaLavoroLocale(QString());
    EXPECT_TRUE(QDir::isAbsolutePath(propria)) << propria.toStdString();
    for (const char* c : {"C:\\WINDOWS", "c:\\windows\\", "D:/lavoro", "lavoro", "  "})
        EXPECT_EQ(CartellaLavoroLocale(QString::fromLatin1(c)), propria) << c;
    EXPECT_EQ(CartellaLavoroLocale(QStringLiteral("/srv/lavoro")), QStringLiteral("/srv/lavoro"));
}

TEST(Cartelle, IniUsersAreTheSectionNames)
{
    TempFolder dir;
    QDir(dir.path()).mkpath("nomidit");
    QFile f(dir.file("nomidit/Utenti.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[MARIO]\r\nDitta=1\r\n[ANNA]\r\n; nota\r\nDitta=2\r\n");
    f.close();
    QStringList lista{"resto"};
    ElencoUtentiIni(lista, dir.path());
    EXPECT_EQ(lista, QStringList({"MARIO", "ANNA"}));
    ElencoUtentiIni(lista, dir.file("manca"));
    EXPECT_TRUE(lista.isEmpty());
}

TEST(TabelleLocali, NextNumberedName)
{
    struct Caso { const char* nome; const char* atteso; };
    const Caso casi[] = {
        {"TMP07.DB", "TMP08.DB"}, {"RISULTATI", "RISUL01.DB"}, {"TMP99", "TMP100.DB"},
        {"tmp.db", "TMP01.DB"},   {"X", "X01.DB"},             {"RISUL09.DB", "RISUL10.DB"},
    };
    for (const Caso& c : casi) EXPECT_EQ(ProssimoNomeTabellaLocale(c.nome), QString(c.atteso)) << c.nome;
}

TEST(TabelleLocali, StateFindsTheFirstFreeTable)
{
    TempFolder dir;
    QString stato;
    TTabellaLocale t(dir.path(), "TMP.DB");
    StatoTabellaLocale(t, stato);
    EXPECT_EQ(stato, "Non Esiste");
    EXPECT_EQ(t.NomeTabella, "TMP.DB");

    ASSERT_TRUE(t.Crea({"A", "B"}));
    ASSERT_TRUE(t.Apri());
    ASSERT_TRUE(t.Scrivi({"A", "B"}, {{"1", "x\ty"}, {"2", "z"}}));
    t.Chiudi();
    StatoTabellaLocale(t, stato);
    EXPECT_EQ(stato, "Esiste Libera");
    EXPECT_EQ(t.NomeTabella, "TMP.DB");
    QStringList campi;
    QList<QStringList> righe;
    ASSERT_TRUE(t.Leggi(campi, righe));
    EXPECT_EQ(campi, QStringList({"A", "B"}));
    EXPECT_TRUE(righe.isEmpty());  // emptied for the new use

    // TMP.DB is held by the first user, TMP01.DB by a second one.
    TTabellaLocale altra(dir.path(), "TMP01.DB");
    ASSERT_TRUE(altra.Crea({"C"}));
    altra.Esclusiva = true;
    ASSERT_TRUE(altra.Apri());
    TTabellaLocale terza(dir.path(), "TMP.DB");
    StatoTabellaLocale(terza, stato);
    EXPECT_EQ(stato, "Esiste Occupata");
    EXPECT_EQ(terza.NomeTabella, "TMP02.DB");  // the first that does not exist yet
    EXPECT_FALSE(terza.Esiste());

    // Once the second user lets go, TMP01.DB is the free one.
    altra.Chiudi();
    TTabellaLocale quarta(dir.path(), "TMP.DB");
    StatoTabellaLocale(quarta, stato);
    EXPECT_EQ(stato, "Esiste Occupata");
    EXPECT_EQ(quarta.NomeTabella, "TMP01.DB");
    EXPECT_TRUE(quarta.Aperta());
}

TEST(TabelleLocali, DeleteUnlessItIsTheOneToKeep)
{
    TempFolder dir;
    TTabellaLocale t(dir.path(), "RIS01.DB");
    ASSERT_TRUE(t.Crea({"A"}));
    EliminaTabellaLocale(t, "RIS01.DB");
    EXPECT_TRUE(t.Esiste());
    EliminaTabellaLocale(t, "ris01.db");  // exact comparison: not the same name
    EXPECT_FALSE(t.Esiste());
    EXPECT_NO_THROW(EliminaTabellaLocale(t, "ALTRA.DB"));  // already gone
}

} // namespace
