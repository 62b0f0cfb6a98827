#pragma once
// A program folder for the receipt client's tests: the real helper program
// with its settings naming a local receipt service, or the stand-in of the
// failure cases steered through the environment; and the exchange folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "documents/receipts/ereceipt/ClientOpenAPI.h"
#include "framework/util/Avviso.h"
#include "testing/core/TempDir.h"
#include "testing/openapiprova/ServizioScontriniProva.h"

namespace prova_openapi {

inline QString cartellaBin()
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    EXPECT_FALSE(bin.isEmpty()) << "WARF_BIN_DIR not set";
    return bin + QLatin1Char('/');
}

enum class Programma { Vero, Guasti };

struct CartelleOpenAPI {
    testing_support::TempFolder dir;
    QString programmi, scambi, registro;

    explicit CartelleOpenAPI(Programma programma, const QString& indirizzoTest = QString())
    {
        programmi = dir.file(QStringLiteral("programma"));
        scambi = dir.file(QStringLiteral("json"));
        registro = dir.file(QStringLiteral("argomenti.txt"));
        QDir().mkpath(programmi);
        QDir().mkpath(scambi);
        const QString da = cartellaBin() + (programma == Programma::Vero ? QStringLiteral("ZynOpenAPI")
                                                                         : QStringLiteral("zynopenapiprova/ZynOpenAPI"));
        EXPECT_TRUE(QFile::copy(da, programmi + QStringLiteral("/ZynOpenAPI"))) << da.toStdString();
        if (!indirizzoTest.isEmpty()) {
            QFile ini(programmi + QStringLiteral("/ZynOpenAPI.ini"));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[TEST]\nIndirizzo=" + indirizzoTest.toUtf8() + "\nAttesa=20\n");
        }
        qputenv("ZYNPROVA_REGISTRO", QFile::encodeName(registro));
        for (const char* v : {"ZYNPROVA_CASO", "ZYNPROVA_RISPOSTA", "ZYNPROVA_USCITA"}) qunsetenv(v);
    }

    // A client of the test environment on these folders.
    void prepara(warf::TOpenAPIInvoiceClient& c, const QString& token) const
    {
        c.Exe.ExeFolder = programmi;
        c.Environment = warf::amTest;
        c.JsonFolder = scambi;
        c.APIToken = token;
    }

    QStringList argomenti() const
    {
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
};

// The stand-in's behaviour for the next runs.
inline void caso(const char* nome, const QByteArray& risposta = QByteArray(), int uscita = 0)
{
    qputenv("ZYNPROVA_CASO", nome);
    qputenv("ZYNPROVA_RISPOSTA", risposta);
    qputenv("ZYNPROVA_USCITA", QByteArray::number(uscita));
}

// The message of what `f` raised (EAvviso), empty when nothing.
template <typename F>
QString errore(F&& f)
{
    try {
        f();
    } catch (const warf::EAvviso& e) {
        return e.text();
    }
    return QString();
}

// A small receipt for a send.
inline warf::TPOSTReceiptRequestDTO scontrinoDiProva()
{
    warf::TPOSTReceiptRequestDTO r;
    r.FiscalId = QStringLiteral("01234567897");
    auto riga = std::make_unique<warf::TReceiptItemDTO>();
    riga->Description = QStringLiteral("Penna blu");
    riga->SetQuantity(2);
    riga->UnitPrice = 1.22;
    riga->SetVatRateCode(4);
    riga->Sku = QStringLiteral("PEN01");
    r.Items.Add(std::move(riga));
    r.SetCashPaymentAmount(2.44);
    r.Tags = QStringList{QStringLiteral("03/02/2026"), QStringLiteral("5"), QStringLiteral("12")};
    return r;
}

} // namespace prova_openapi
