#pragma once
// The archive of the invoice posting tests: the accounting archive
// (testing/accounting/ArchivioContabilita.h: its ledger, terms, lines FT1
// and FCAR1 and its three invoices) with the documents' tables, so that
// the invoice editor opens on it; the users' last lines FT1 and FCAR1, the
// print dialog recorded instead of opened (an answer given by `stampa`),
// scripted messages and dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "accounting/data/SchemaContabilita.h"
#include "articles/data/SchemaArticoli.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/customer_orders/data/SchemaOrdC.h"
#include "documents/invoices/data/SchemaFatture.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/transport_notes/data/SchemaDDT.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/ui/register/ApriFinestre.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace testing_support {

class ContabilitaFattureProva : public testing::Test, public ArchivioContabilita {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        inst.companyStep(QStringLiteral("ContabilitaFattureProva"), [this] {
            warf::Schema s;
            warf::DichiaraSchemaParametri(s);
            warf::DichiaraSchemaMagazzino(s);
            warf::DichiaraSchemaArticoli(s);
            warf::DichiaraSchemaCliFor(s);
            warf::DichiaraSchemaContabilita(s);
            warf::DichiaraSchemaDocumenti(s);
            warf::DichiaraSchemaDDT(s);
            warf::DichiaraSchemaOrdC(s);
            warf::DichiaraSchemaFatture(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
            sql(QStringLiteral("UPDATE LINEE SET TIPO = 'FT', TIPODOCDEF = 'FTV', NCIFRENUMDOC = 4 WHERE NOME = 'FT1'"));
            sql(QStringLiteral("UPDATE LINEE SET TIPO = 'FCAR', TIPODOCDEF = 'FTA', NCIFRENUMDOC = 4 WHERE NOME = 'FCAR1'"));
            sql(QStringLiteral("UPDATE TIPIDOC SET ATTIVO = '1', DESCRIZIONE = TIPODOCUMENTO, "
                               "COLLEGATOACLIOFOR = IIF(LINEA = 'FT1', 'C', 'F')"));
        });
        for (int u : {utente, secondoUtente}) {
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFTCar"), QStringLiteral("FCAR1"));
        }
        plat::setProgramFolder(inst.programFolder());
        vecchiaCartella_ = QDir::currentPath();
        QDir::setCurrent(inst.companyFolder());
        vecchioStato_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", inst.companyFolder().toLocal8Bit());
        warf::RegistraApertura(warf::Finestre::StFatture, [this](warf::TRichiestaApertura& r) {
            aperture << r.Modo + QLatin1Char('|') + r.Codice;
            if (stampa) stampa(r);
        });
    }
    void TearDown() override
    {
        finestre.clear();
        warf::RegistraApertura(warf::Finestre::StFatture, {});
        if (libreria.isLoaded()) libreria.unload();
        plat::setProgramFolder(QString());
        QDir::setCurrent(vecchiaCartella_);
        if (vecchioStato_.isEmpty()) qunsetenv("XDG_STATE_HOME");
        else qputenv("XDG_STATE_HOME", vecchioStato_);
    }
    // A window of the mode on the user's context, standing on the invoice.
    warf::TFattureForm& su(qint64 id, bool acquisto = false, int chi = 0)
    {
        finestre.push_back(std::make_unique<warf::TFattureForm>(nullptr, contesto(chi ? chi : utente), acquisto));
        EXPECT_TRUE(finestre.back()->Posiziona(id));
        return *finestre.back();
    }
    // The setting with this one value (of the test user when `perUtente`).
    void regola(const QString& nome, const QString& valore, bool perUtente = false)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(nome));
        impostazione(nome, valore, perUtente ? utente : 0);
    }
    // The test stand-in `nome` ("VelmoPX") as the program folder's library,
    // held loaded so that its record survives the window's unloading.
    void prova(const QString& nome)
    {
        ASSERT_TRUE(inst.copyTestLibrary(nome + QStringLiteral(".so")));
        ASSERT_TRUE(libreria.load(nome + QStringLiteral(".dll"))) << libreria.errorText().toStdString();
    }
    QString ultimaChiamata() { return QString::fromUtf8(libreria.function<const char* (*)()>("VelmoPXUltimaChiamata")()); }
    QString u() const { return QString::number(utente); }

    plat::ScriptedMessages messaggi;
    std::vector<std::unique_ptr<warf::TFattureForm>> finestre;
    plat::SiblingLibrary libreria;
    QStringList aperture;
    std::function<void(warf::TRichiestaApertura&)> stampa;

private:
    QString vecchiaCartella_;
    QByteArray vecchioStato_;
};

} // namespace testing_support
