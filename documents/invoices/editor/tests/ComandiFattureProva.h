#pragma once
// The invoice editor's command tests: the invoice archive and windows
// (FinestraFattureProva), the print dialog, page 2 and the accompanying
// data recorded instead of opened (each request as "Name|Mode|ID", its
// values kept, an answer given by `risposta`), the processing library as
// the recording stand-in or the real one, and settings set anew.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <functional>
#include <map>

#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/documents/FinestraFattureProva.h"

namespace testing_support {

class ComandiFattureProva : public FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
        for (const QString& nome : finestreRegistrate())
            warf::RegistraApertura(nome, [this, nome](warf::TRichiestaApertura& r) {
                aperture << nome + QLatin1Char('|') + r.Modo + QLatin1Char('|') + r.Codice;
                if (risposta) risposta(nome, r);
                valori[nome] = r.Valori;
            });
    }
    void TearDown() override
    {
        finestre.clear();
        for (const QString& nome : finestreRegistrate()) warf::RegistraApertura(nome, {});
        if (libreria.isLoaded()) libreria.unload();
        FinestraFattureProva::TearDown();
    }
    static QStringList finestreRegistrate()
    {
        return {warf::Finestre::StFatture, warf::Finestre::Pagina2FT, warf::Finestre::AccFT};
    }

    // The recording stand-in (or its reduced build, "VelmoElabRidotta.so")
    // as the program folder's library, held loaded so that its record
    // survives the window's unloading.
    void prova(const QString& variante = QStringLiteral("VelmoElabProva.so"))
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        if (libreria.isLoaded()) libreria.unload();
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + variante, dest));
        ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll"))) << libreria.errorText().toStdString();
        libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    }
    // The processing library itself.
    void vera()
    {
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + QStringLiteral("VelmoElab.so")));
    }
    QStringList chiamate()
    {
        return QString::fromUtf8(libreria.function<const char* (*)()>("VelmoElabProvaChiamate")())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void guasto(const char* funzione, const char* testo)
    {
        libreria.function<void (*)(const char*, const char*)>("VelmoElabProvaGuasto")(funzione, testo);
    }
    QString u() const { return QString::number(utente); }

    // The setting with this one value (of the test user when `perUtente`).
    void regola(const QString& nome, const QString& valore, bool perUtente = false)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, valore, perUtente ? utente : 0);
    }
    QString campo(bool acquisto, qint64 id, const QString& espressione)
    {
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                       .arg(espressione, acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"))
                       .arg(id));
    }
    // A window of the mode standing on the invoice.
    warf::TFattureForm& su(qint64 id, bool acquisto = false, int chi = 0)
    {
        warf::TFattureForm& f = finestra(acquisto, chi);
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }

    plat::SiblingLibrary libreria;
    QStringList aperture;
    std::map<QString, std::map<QString, QVariant>> valori;
    std::function<void(const QString&, warf::TRichiestaApertura&)> risposta;
};

} // namespace testing_support
