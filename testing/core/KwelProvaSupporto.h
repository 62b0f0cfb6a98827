#pragma once
// The report library stand-in of testing/kwelprova for the print tests:
// points the program folder at it (or at a folder without it, or at one
// where Kwel.so lacks the report functions) and reads what it recorded.
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/TempDir.h"

namespace kwelprova {

inline QString cartellaBin()
{
    QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin;
}

// What the stand-in received in its last call.
struct Registro {
    QString funzione;
    QString primo, secondo;   // user and window id, or path and "1"/"0"
    QByteArray contenuto;     // the request text or the file's bytes
};

class KwelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("KWELPROVA_REGISTRO", registro_.file(QStringLiteral("registro.txt")).toUtf8());
        qunsetenv("KWELPROVA_RISPOSTA");
        usaKwelProva();
    }
    void TearDown() override
    {
        plat::setProgramFolder(QString());
        qunsetenv("KWELPROVA_REGISTRO");
        qunsetenv("KWELPROVA_RISPOSTA");
    }

    void usaKwelProva()
    {
        plat::setProgramFolder(cartellaBin() + QStringLiteral("/kwelprova"));
        ASSERT_TRUE(QFile::exists(plat::programFolder() + QStringLiteral("Kwel.so")));
    }
    // A program folder without the report library.
    void senzaKwel() { plat::setProgramFolder(vuota_.path()); }
    // A Kwel.so that exports none of the report functions.
    void kwelSenzaFunzioni()
    {
        const QString kwel = altra_.file(QStringLiteral("Kwel.so"));
        if (!QFile::exists(kwel)) {
            ASSERT_TRUE(QFile::copy(cartellaBin() + QStringLiteral("/testsiblings/SiblingProva.so"), kwel));
        }
        plat::setProgramFolder(altra_.path());
    }
    void rispondi(const char* risposta) { qputenv("KWELPROVA_RISPOSTA", risposta); }

    bool chiamata() const { return QFile::exists(registro_.file(QStringLiteral("registro.txt"))); }
    Registro letto() const
    {
        QFile f(registro_.file(QStringLiteral("registro.txt")));
        Registro r;
        if (!f.open(QIODevice::ReadOnly)) return r;
        const QByteArray tutto = f.readAll();
        QList<QByteArray> parti;
        qsizetype da = 0;
        for (int i = 0; i < 3; ++i) {
            const qsizetype a = tutto.indexOf('\n', da);
            if (a < 0) break;
            parti << tutto.mid(da, a - da);
            da = a + 1;
        }
        if (parti.size() == 3) {
            r.funzione = QString::fromUtf8(parti[0]);
            r.primo = QString::fromUtf8(parti[1]);
            r.secondo = QString::fromUtf8(parti[2]);
            r.contenuto = tutto.mid(da);
        }
        return r;
    }

    testing_support::TempFolder registro_, vuota_, altra_;
};

} // namespace kwelprova
