#pragma once
// The documents list of an editor's page as the tests drive it: composed
// anew on every opening, as the editor window composes it, and read back
// as the values of a column; and the fixture of a kind's list frame on it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "testing/documents/ArchivioNote.h"

class QComboBox;

namespace testing_support {

// Every opening of `lista` runs `componi` on an empty statement and binds
// its values.
void ComponiAdOgniApertura(plat::Query& lista, std::function<void(QStringList& sql, warf::ParametriSql& parametri)> componi);

// The values of a column over the rows of an open list, sorted: as numbers
// when `numerici`, else as texts. The list stays on its last row.
QStringList Elencati(plat::Query& lista, const QString& colonna = QStringLiteral("ID"), bool numerici = true);

// The numbers (NDOCUMENTO) the list holds once opened again, sorted as
// texts.
QStringList NumeriRiaperti(plat::Query& lista);

// The items of a combo, in their order.
QStringList Voci(const QComboBox* combo);

// The documents of line `linea` a list's QR code is tried on: each ID, the
// SERDOC it is stored with (null: none) and the warning the QR code then
// gives (empty: none, the QR window opens).
struct TCasoSerDoc {
    qint64 Id;
    QString SerDoc, Avviso;
};
std::vector<TCasoSerDoc> CasiSerDoc(const QString& linea);

// A kind's list frame `F` on the document archive: the frame on a user's
// context with its own data module, its list on the context's main
// transaction composed from the frame's SELECT on every opening.
template <class F>
class ListaDocumenti : public ArchivioNote {
protected:
    void TearDown() override
    {
        frame.reset();
        lista.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    // A new frame (the previous one goes first) of the user (0: "mario");
    // `prepara` sets the kind's own facts, as the window does, before
    // Inizializza.
    F& apriFrame(int chi, const std::function<void(F&, warf::TDataModuleLert&)>& prepara = {})
    {
        frame.reset();
        lista.reset();
        dm.reset();
        slot = contesto(chi ? chi : utente);
        dm = std::make_unique<warf::TDataModuleLert>(slot);
        warf::TTabXForm* c = *slot;
        lista = std::make_unique<plat::Query>(&c->IBDatabase1, &c->IBTransaction1);
        frame = std::make_unique<F>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->QueryLista = lista.get();
        if (prepara) prepara(*frame, *dm);
        ComponiAdOgniApertura(*lista, [this](QStringList& s, warf::ParametriSql& p) { frame->SQLSelectColonne(s, p); });
        frame->Inizializza();
        return *frame;
    }

    // The IDs the list holds, in ID order.
    QStringList elencati() { return Elencati(*lista); }
    static QStringList voci(QComboBox* c) { return Voci(c); }
    void vaiA(qint64 id) { ASSERT_TRUE(lista->locate(QStringLiteral("ID"), id)); }

    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleLert> dm;
    std::unique_ptr<plat::Query> lista;
    std::unique_ptr<F> frame;
};

} // namespace testing_support
