#pragma once
// The note print dialog's archive with the label tables and queue, a
// program folder whose "Report" folder holds the label templates, and the
// label rows each request named, read when the request was sent.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "framework/ui/register/ApriFinestre.h"
#include "printing/labels/EtichetteIndirizzi.h"
#include "printing/notes/tests/StampaDDTProva.h"

namespace testing_support {

template <class Base>
class EtichetteSu : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->inst.companyStep(QStringLiteral("EtichetteIndirizzi"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaEtichetteIndirizzi(s);
            this->inst.applyCompanySchema(s);
        });
        bin_ = this->inst.programFolder() + QStringLiteral("bin/");
        QDir().mkpath(bin_ + QStringLiteral("Report"));
        this->parametro(QStringLiteral("BinDir"), bin_);
        this->durante = [this](const QString& testo) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("<SQLStampa>SELECT \\* FROM (\\w+) WHERE CODICESESSIONE=(\\d+)</SQLStampa>"))
                    .match(testo);
            if (!m.hasMatch()) return;
            tabellaEtichette = m.captured(1);
            sessioneEtichette = m.captured(2);
            etichette = righe(tabellaEtichette, sessioneEtichette);
        };
    }
    void TearDown() override
    {
        warf::RegistraApertura(warf::Finestre::GlsItaPrint, {});
        Base::TearDown();
    }
    // A template of the "Report" folder.
    void modello(const QString& nome, const QByteArray& testo)
    {
        QFile f(bin_ + QStringLiteral("Report/") + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    }
    // The rows of a label session as "position:RAGSOC1:DICITURACOPIA", in
    // position order ("-" for NULL).
    QStringList righe(const QString& tabella, const QString& sessione,
                      const QString& colonne = QStringLiteral("COALESCE(RAGSOC1, '-') || ':' || COALESCE(DICITURACOPIA, '-')"))
    {
        QStringList l;
        const int n = this->val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICESESSIONE = %2").arg(tabella, sessione)).toInt();
        for (int i = 1; i <= n; ++i)
            l << this->val(QStringLiteral("SELECT NUMEROPROGRESSIVO || ':' || %3 FROM %1 WHERE CODICESESSIONE = %2 "
                                          "ORDER BY NUMEROPROGRESSIVO ROWS %4 TO %4")
                               .arg(tabella, sessione, colonne)
                               .arg(i));
        return l;
    }
    int righeTabella(const QString& tabella)
    {
        return this->val(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella)).toInt();
    }

    QString bin_;
    QString tabellaEtichette, sessioneEtichette;
    QStringList etichette;
};

using EtichetteProva = EtichetteSu<StampaDDTProva>;

} // namespace testing_support
