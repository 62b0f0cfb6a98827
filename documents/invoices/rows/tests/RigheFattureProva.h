#pragma once
// The archive of the invoice rows tests with the invoice rows editor
// (TFrameFattureTestoEdit) shown on an invoice, on its own documents
// module and editor state, as the window opens it (read-only reasons
// applied after the load); the program folder is the installation's.
#include <QApplication>
#include <functional>
#include <memory>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

namespace testing_support {

class RigheFattureProva : public ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        lineeFatture();
    }
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    // The documents module of the test user (made once); `prima` adjusts
    // it before the first frame is made.
    warf::TDataModuleLert& modulo()
    {
        if (!dm) {
            slot = contesto(utente);
            (*slot)->CartellaProgramma = inst.programFolder();
            dm = std::make_unique<warf::TDataModuleLert>(slot);
            dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
            dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        }
        return *dm;
    }
    // The rows of invoice `id` (of the mode) open in a new frame of 1300 x 400.
    warf::TFrameFattureTestoEdit& apri(qint64 id, bool acquisto = false)
    {
        modulo();
        frame.reset();
        stato = {};
        frame = std::make_unique<warf::TFrameFattureTestoEdit>();
        frame->ModuloDoc = dm.get();
        frame->Acquisto = acquisto;
        frame->Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        carica(id);
        frame->resize(1300, 400);
        frame->show();
        QApplication::processEvents();
        return *frame;
    }
    // Loads invoice `id` in the open frame as the window does (on a fresh
    // snapshot of the main transaction).
    void carica(qint64 id)
    {
        const QString sid = QString::number(id);
        (*slot)->IBTransaction1.restart();
        stato.CaricamentoRighe = true;
        frame->Carica(sid);
        stato.CaricamentoRighe = false;
        bool solaLettura = false;
        QString motivo;
        frame->DopoCaricamento(sid, solaLettura, motivo);
        frame->AbilitaControlli(true);
        frame->ImpostaSolaLettura(solaLettura, motivo);
        stato.RigheModificate = false;
    }
    bool memorizza(qint64 id) { return frame->Memorizza(QString::number(id)); }
    plat::MemTable& t() { return frame->Righe(); }
    // The field `c` of in-memory row `r` as text (empty when null).
    QString campo(int r, const char* c)
    {
        const int i = t().fieldIndex(QString::fromLatin1(c));
        const QVariant v = t().rowValue(r, i);
        return v.isNull() ? QString() : plat::Value{v, t().fieldDef(i).type}.asString();
    }
    // A new row typed with the values given as text.
    void nuovaRiga(std::initializer_list<std::pair<const char*, QString>> valori)
    {
        frame->NuovaRiga();
        for (const auto& [c, v] : valori) t().fieldByName(QString::fromLatin1(c)).setAsString(v);
        t().post();
    }
    // The stored column of row `nriga` of the invoice, as text ("NULL" when null).
    QString memorizzato(bool acquisto, qint64 id, int nriga, const char* colonna)
    {
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(300)), 'NULL') FROM %2 WHERE CODICEFATTURA = %3 "
                                  "AND NRIGA = %4")
                       .arg(QString::fromLatin1(colonna), acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"))
                       .arg(id)
                       .arg(nriga));
    }
    // The settings read by the module's transaction from now on.
    void rileggiImpostazioni() { (*slot)->IBTransaction1.restart(); }

    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleLert> dm;
    std::unique_ptr<warf::TFrameFattureTestoEdit> frame;
    warf::TStatoEditor stato;
    plat::ScriptedMessages messaggi;
};

} // namespace testing_support
