/*
 * Puts into the current row of an editor's in-memory table what the user picks in a window. The
 * location and photo commands take the same path: an empty table is refused with a warning, the
 * article is read from the row, the window is shown, and a confirmed choice is written to one
 * column and posted. The phrase command just returns a code and leaves the writing of rows to its
 * caller.
 */
#include "documents/core/rows/SceltaRiga.h"

#include <exception>

#include "documents/core/foto/SelVykPhoto.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/Frasi.h"
#include "documents/core/tags/TagsFoto.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/UbicazioniGiacenzeForm.h"

namespace warf {

namespace {

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

} // namespace

QString CampoRigaCorrente(plat::MemTable& righe, const char* colonna)
{
    // A first row still being inserted can be read even though the table counts as empty.
    if (righe.isEmpty() && !righe.isEditing()) return QString();
    const plat::Field* c = righe.findField(QString::fromLatin1(colonna));
    return c && !c->isNull() ? c->asString() : QString();
}

bool SenzaRighe(plat::MemTable& righe, QWidget* genitore, const QString& messaggio)
{
    if (!righe.isEmpty() || righe.state() == plat::Dataset::Insert) return false;
    avviso(genitore, messaggio);
    return true;
}

// Record numbers start at 0: with three rows the last one is number 2, and 2 >= 3 - 1 holds.
bool InCodaAlleRighe(plat::MemTable& righe) { return righe.isEmpty() || righe.recNo() >= righe.recordCount() - 1; }

QString ScegliFrase(QWidget* genitore, TDataModuleLert** slotModulo)
{
    TFrasiForm f(genitore, slotModulo);
    f.SettaPerRicerca();
    if (f.showModal() != plat::mrOk) return QString();
    return f.CodiceCorrente();
}

void ScegliUbicazioneRiga(plat::MemTable& righe, TDataModuleLert& modulo, const QString& tabella, const QString& id,
                          QWidget* genitore)
{
    if (SenzaRighe(righe, genitore)) return;
    QString magazzino;
    modulo.MagazzinoLinea(QString(), tabella, id, magazzino);
    // The window takes the address of a base-module pointer, so a local one is passed; it is
    // declared before the window and outlives it.
    TDataModuleBase* magazzini = modulo.ModuloMagazzino;
    TUbicazioniGiacenzeForm w(&magazzini, genitore);
    w.ConsultazioneConRitorna(magazzino.trimmed().toInt(), CampoRigaCorrente(righe, "CODICEARTICOLO"),
                              CampoRigaCorrente(righe, "ESTENSIONECODICE"));
    // A confirmed window with no stock rows has no location to give, and the row stays as it was.
    if (w.showModal() != plat::mrOk || w.QueryCauMag().isEmpty()) return;
    const QString ubicazione = w.QueryCauMag().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString();
    // A row already in edit keeps its pending changes, which are posted together with the
    // location.
    if (!righe.isEditing()) righe.edit();
    righe.fieldByName(QStringLiteral("UBICAZIONE")).setValue(ubicazione);
    righe.post();
}

void ScegliFotoRiga(plat::MemTable& righe, TTabXForm* contesto, QWidget* genitore)
{
    if (SenzaRighe(righe, genitore)) return;
    // Pending changes are posted before the window opens, so they stay even when no photo is
    // chosen.
    if (righe.isEditing()) righe.post();
    const QString codice = CampoRigaCorrente(righe, "CODICEARTICOLO");
    if (codice.isEmpty()) {
        avviso(genitore, QStringLiteral("Si prega di impostare un articolo prima della selezione foto"));
        return;
    }
    try {
        TSelVykPhoto scelta;
        scelta.SettaTabX(contesto);
        scelta.CodiceItem = codice;
        scelta.EstensioneCodice = CampoRigaCorrente(righe, "ESTENSIONECODICE");
        if (!scelta.ScegliFoto()) return;
        TTagsFoto tags;
        // The photo is set on tags read from the row's present notes, because the whole column is
        // rewritten below.
        tags.LeggiTesto(CampoRigaCorrente(righe, "NOTE"));
        tags.SettaFotoVyk(scelta.PercorsoFoto);
        if (!righe.isEditing()) righe.edit();
        righe.fieldByName(QStringLiteral("NOTE")).setValue(tags.Testo());
        righe.post();
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK, 0, genitore);
    }
}

} // namespace warf
