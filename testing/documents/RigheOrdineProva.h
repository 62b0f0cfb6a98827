#pragma once
// The archive of the customer-order row tests with the order's row editor
// (TFrameOrdCTestoEdit) shown on an order, on its own documents module
// (warehouse 1, opening 0) and editor state, and the rows read back from
// its grid table.
#include <QApplication>
#include <functional>
#include <memory>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

namespace testing_support {

class RigheOrdineProva : public ArchivioNote {
protected:
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    // The rows of order `id` opened for editing in a frame of 1300 x 400;
    // `modello` the customisation model of the documents module (none when
    // empty), `prima` adjusts the context before the module is made.
    warf::TFrameOrdCTestoEdit& apriOrdine(qint64 id, const QString& modello = QString(),
                                          const std::function<void(warf::TTabXForm&)>& prima = {})
    {
        slot = contesto(utente);
        if (prima) prima(**slot);
        dm = std::make_unique<warf::TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        if (!modello.isEmpty()) dm->ModelloPersonalizzazioni = modello;
        frame = std::make_unique<warf::TFrameOrdCTestoEdit>();
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        frame->Carica(QString::number(id));
        frame->AbilitaControlli(true);
        frame->ImpostaSolaLettura(false, QString());
        frame->resize(1300, 400);
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        return *frame;
    }
    plat::MemTable& t() { return frame->Righe(); }
    // The field `c` of row `r` as text (empty when null).
    QString campo(int r, const char* c)
    {
        const int i = t().fieldIndex(QString::fromLatin1(c));
        const QVariant v = t().rowValue(r, i);
        return v.isNull() ? QString() : plat::Value{v, t().fieldDef(i).type}.asString();
    }
    double numeroCampo(int r, const char* c) { return t().rowValue(r, t().fieldIndex(QString::fromLatin1(c))).toDouble(); }

    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleLert> dm;
    std::unique_ptr<warf::TFrameOrdCTestoEdit> frame;
    warf::TStatoEditor stato;
};

} // namespace testing_support
