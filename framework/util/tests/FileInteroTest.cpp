// Output files appear whole under their name or not at all, and an
// existing name is replaced only when asked.
#include "framework/util/FileIntero.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

#include "framework/util/ErroreIO.h"
#include "testing/core/TempDir.h"

namespace {

QByteArray leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

QStringList tutti(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

struct Interruzione : std::runtime_error {
    Interruzione() : std::runtime_error("interrotto") {}
};

TEST(FileIntero, ReplacesOnlyWhenAskedAndKeepsTheOldFileOnARefusal)
{
    testing_support::TempFolder d;
    const QString file = d.file(QStringLiteral("F.xml"));
    ScriviFileIntero(file, "uno");
    EXPECT_EQ(leggi(file), QByteArray("uno"));
    ScriviFileIntero(file, "due", TSostituzione::Sostituisci);
    EXPECT_EQ(leggi(file), QByteArray("due"));
    QString errore;
    EXPECT_FALSE(ProvaScriviFileIntero(file, "tre", TSostituzione::MaiSostituire, &errore));
    EXPECT_EQ(errore, QStringLiteral("Il file %1 esiste già").arg(file));
    EXPECT_EQ(leggi(file), QByteArray("due"));
    EXPECT_TRUE(ProvaScriviFileIntero(d.file(QStringLiteral("G.xml")), "nuovo", TSostituzione::MaiSostituire));
    // A name another writer takes while ours is being written stays theirs.
    const QString h = d.file(QStringLiteral("H.xml"));
    PrimaDelNomeFinale() = [&](const QString&) {
        QFile f(h);
        if (f.open(QIODevice::WriteOnly)) f.write("altrui");
    };
    EXPECT_FALSE(ProvaScriviFileIntero(h, "nostro", TSostituzione::MaiSostituire, &errore));
    PrimaDelNomeFinale() = nullptr;
    EXPECT_EQ(errore, QStringLiteral("Il file %1 esiste già").arg(h));
    EXPECT_EQ(leggi(h), QByteArray("altrui"));
    QFile::remove(h);
    EXPECT_EQ(tutti(d.path()), (QStringList{QStringLiteral("F.xml"), QStringLiteral("G.xml")}));
    // A missing folder is the caller's error text, raised.
    try {
        ScriviFileIntero(d.file(QStringLiteral("manca/F.xml")), "x");
        ADD_FAILURE() << "no error";
    } catch (const ErroreIO& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Impossibile creare il file ") + d.file(QStringLiteral("manca/F.xml"))))
            << e.text().toStdString();
    }
}

// Stopped once the content is written and before it takes its name (where
// a killed process stops): the name is absent or still the old file, never
// a part; the next write leaves the whole file and no partial one.
TEST(FileIntero, AnInterruptedWriteLeavesNoPartUnderTheName)
{
    testing_support::TempFolder d;
    const QString file = d.file(QStringLiteral("F.xml"));
    const QByteArray grande(200000, 'x');
    for (const bool esistente : {false, true}) {
        SCOPED_TRACE(esistente);
        QFile::remove(file);
        if (esistente) ScriviFileIntero(file, "vecchio");
        PrimaDelNomeFinale() = [](const QString&) { throw Interruzione(); };
        EXPECT_THROW(ScriviFileIntero(file, grande), Interruzione);
        PrimaDelNomeFinale() = nullptr;
        EXPECT_EQ(leggi(file), esistente ? QByteArray("vecchio") : QByteArray("<assente>"));
        ScriviFileIntero(file, grande);
        EXPECT_EQ(leggi(file), grande);
        EXPECT_EQ(tutti(d.path()), QStringList{QStringLiteral("F.xml")});
    }
}

} // namespace
