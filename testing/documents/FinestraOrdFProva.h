#pragma once
// The archive of the supplier-order editor's tests: the document archive
// with the supplier orders (ArchivioNote::ordiniFornitori), every user's
// last line "OFB", recorders of the print window and of the instalment
// loader in place of their subsystems' openers, and order windows on a
// user's context, kept until the test ends; scripted messages.
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

namespace testing_support {

class FinestraOrdFProva : public ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        ordiniFornitori();
        for (int u : {utente, secondoUtente, utenteRistretto})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"));
        // The print window records its calls: "mode|ID|copies".
        warf::RegistraApertura(warf::FinestreOrdF::StOrdF(), [this](warf::TRichiestaApertura& r) {
            stampe << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') + r.Valori[QStringLiteral("NCopie")].toString();
        });
        // The instalment loader answers the amounts of the test.
        warf::RegistraApertura(warf::FinestreOrdF::CaricaScadForODocumento(), [this](warf::TRichiestaApertura& r) {
            r.Valori[QStringLiteral("Importi")] = importiScadenze;
        });
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        finestre.clear();
        for (const QString& n : {warf::FinestreOrdF::StOrdF(), warf::FinestreOrdF::CaricaScadForODocumento()})
            warf::RegistraApertura(n, {});
        warf::RegistraEditorDocumento(QStringLiteral("ORDF"), {});
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // A window on the user's context (the test user when 0), its list open
    // on the user's last line.
    warf::TOrdFForm& finestra(int chi = 0)
    {
        finestre.push_back(std::make_unique<warf::TOrdFForm>(nullptr, contesto(chi ? chi : utente)));
        return *finestre.back();
    }

    plat::ScriptedMessages messaggi;
    QStringList stampe;
    QVariantList importiScadenze;
    std::vector<std::unique_ptr<warf::TOrdFForm>> finestre;
};

} // namespace testing_support
