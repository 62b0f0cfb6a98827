#pragma once
// What the tests of the party folders share: the company archive with the
// settings and party tables, and the new-code dialog run with the VAT option.
#include <QStringList>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/dm/DMCliForF.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "testing/core/AttaccoProva.h"

namespace prova_clifor {

inline void PreparaArchivio(testing_support::TestInstallation& inst)
{
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaCliFor(s);
    inst.applyCompanySchema(s);
}

// The customer dialog with the VAT option: the number typed, "Forza nuovo"
// as given, OK pressed (and Cancel when it stayed open). Answers the
// messages shown; `chiuso` tells whether OK closed it.
inline QStringList NuovoDaPI(warf::TDataModuleCliForF& dm, const QString& pi, bool forza, bool& viaPI,
                             QString& codice, bool& chiuso)
{
    plat::ScriptedMessages msg;
    chiuso = false;
    plat::ModalDriver drv([&](plat::Form& f) {
        auto& d = static_cast<warf::TNuovoCliForForm&>(f);
        d.CheckNuovoDaPI->setChecked(true);
        d.EditPI->setText(pi);
        d.CheckForzaNuovo->setChecked(forza);
        d.ButtonOk->click();
        chiuso = f.modalResult() == plat::mrOk;
        if (!chiuso) d.ButtonCancel->click();
    });
    dm.NuovoClienteConPI(true, viaPI, codice);
    return msg.texts();
}

// A second attachment to the company archive that holds a row: the update
// `sql` runs in a no-wait snapshot transaction and stays uncommitted until
// the object goes.
struct AltroUtenteCheBlocca {
    AltroUtenteCheBlocca(testing_support::TestInstallation& inst, const QString& sql) : tr(&db)
    {
        testing_support::ApriArchivioProva(db, inst.companyArchive());
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execute();
    }
    ~AltroUtenteCheBlocca()
    {
        if (tr.inTransaction()) tr.rollback();
        db.disconnect();
    }
    void Rilascia() { tr.rollback(); }
    plat::Database db;
    plat::Transaction tr;
};

} // namespace prova_clifor
