#pragma once
// What the supplier-order benchmarks measure alike.
#include <QButtonGroup>
#include <QElapsedTimer>

#include "bench/documents/MisureDocumenti.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/SerialiRigheOrdF.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "picking/seriali/RegistraSeriali.h"
#include "platform/siblings/SiblingLibrary.h"

namespace misure_documenti {

// The archive of a supplier-order bench made ready for serials: the
// picking tables, the program folder, the user's order line OFB and the
// standard serial composition.
template <class Archivio>
void PreparaSerialiOrdF(Archivio& a)
{
    a.SetUp();
    a.ordiniFornitori();
    warf::Schema s;
    warf::DichiaraSchemaPicking(s);
    a.inst.applyCompanySchema(s);
    plat::setProgramFolder(a.inst.programFolder());
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"));
    a.impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard5"));
}

// "Crea seriali 23" on every row of the order the window stands on, its
// dialog answered with a generation of one serial a row: the milliseconds
// of the generation alone (the rows page opened before the clock starts).
inline double TempoCreaSeriali23(warf::TOrdFForm& f, qint64 id)
{
    f.Posiziona(id);
    f.FrameOrdFEdit1_1ButtonTestoClick();
    warf::TSerialiRigheOrdF s(f, *f.FrameOrdFTestoEdit1, *f.FrameOrdFTestoButton1);
    warf::RegistraFinestreSeriali();
    s.MostraDialogo = [](plat::Form& f) {
        auto& d = dynamic_cast<warf::TCreaSeriali23Form&>(f);
        d.RadioTipoGenerazione->button(1)->click();
        d.ButtonGeneraClick(warf::AzioneSeriali23::Genera);
        return d.modalResult() == plat::mrOk;
    };
    QElapsedTimer t;
    t.start();
    s.CreaSeriali23();
    return millisecondi(t);
}

} // namespace misure_documenti
