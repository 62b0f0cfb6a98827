/*
 * Binds the buttons of the order row editor to the shared row writers. Each command first checks
 * the read-only state, and some also the document module or the presence of rows, before a shared
 * function does the writing. Phrases, free text and gifts go through the TScritturaRighe built by
 * the frame, whose callbacks lead back to the frame's own row steps. The second unit, location and
 * photo commands work directly on the frame's rows table.
 */
#include "documents/customer_orders/rows/ComandiRigheOrdC.h"

#include <QPushButton>
#include <exception>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/RicercheArticoloRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/TestoLiberoRighe.h"
#include "documents/core/tags/TagNote.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

} // namespace

QString ValoreUdm2Digitato(const QString& valore) { return Udm2Digitata(valore); }

QString ValoreUdm2Note(const QString& note) { return Udm2DaNote(note); }

QString NoteConValoreUdm2(const QString& note, const QString& valore)
{
    // The printed document's second-unit tag.
    return NoteConUdm2(note, TModoUdm2::StampaDocumento, valore, QString());
}

TComandiRigheOrdC::TComandiRigheOrdC(TFrameOrdCTestoEdit& frame) : TAiutante(frame), f_(frame)
{
    auto collega = [this](QPushButton* b, std::function<void()> passo) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded(std::move(passo), &f_));
    };
    // The index is captured by value because the loop variable is gone when the click comes. The
    // handler counts from 1, so PersButton[0] calls PersButtonClick(1).
    for (int i = 0; i < 6; ++i) collega(f_.PersButton[i], [this, i] { PersButtonClick(i + 1); });
    collega(f_.ButtonUDM2, [this] { ButtonUDM2Click(); });
    collega(f_.ButtonUbicazioni, [this] { ButtonUbicazioniClick(); });
    collega(f_.ButtonVykPhoto, [this] { ButtonVykPhotoClick(); });
}

bool TComandiRigheOrdC::solaLettura() const
{
    // The null test has to stand first, as the last test dereferences Testo(). A command that gets
    // past this check can use f_.Testo() without testing it again.
    return !f_.Testo() || f_.SolaLettura || f_.Testo()->RigheTrattenute;
}

bool TComandiRigheOrdC::senzaRighe() { return SenzaRighe(f_.Righe(), &f_); }

QString TComandiRigheOrdC::campo(const char* colonna) const { return CampoRigaCorrente(f_.Righe(), colonna); }

TScritturaRighe TComandiRigheOrdC::Scrittura() { return f_.ScritturaRighe(); }

// ---------------------------------------------------------------- phrases, free text, gifts

void TComandiRigheOrdC::RiportaFrase(const QString& codice, bool inCoda)
{
    if (solaLettura()) return;
    // The warf:: prefix is needed: inside this class the plain name finds the member, which hides
    // the free function.
    warf::RiportaFrase(Scrittura(), codice, inCoda, QStringLiteral("ORDC"), f_.Testo()->IdOrdine, TModoFrase::TaglioCampo);
}

void TComandiRigheOrdC::RiportaTesto(const QString& testo, bool sotto, bool aCapo)
{
    if (solaLettura() || !f_.ModuloDocumenti) return;
    warf::RiportaTesto(Scrittura(), testo, sotto, aCapo);
}

void TComandiRigheOrdC::AggiungiOmaggio()
{
    if (solaLettura()) return;
    warf::AggiungiOmaggio(Scrittura());
}

void TComandiRigheOrdC::PersButtonClick(int n)
{
    // The list may hold fewer phrases than there are buttons: with four codes loaded, buttons 5
    // and 6 do nothing and the index n - 1 stays in range.
    if (solaLettura() || n < 1 || n > f_.CodiciFrasi.size()) return;
    plat::MemTable& t = f_.Righe();
    // An open edit is posted first, so InCodaAlleRighe judges the position with the typed row
    // already in the table.
    if (t.isEditing()) t.post();
    RiportaFrase(f_.CodiciFrasi[n - 1], InCodaAlleRighe(t));
}

void TComandiRigheOrdC::TestoLiberoClick()
{
    if (solaLettura()) {
        avviso(&f_, QStringLiteral("Testo in sola lettura"));
        return;
    }
    if (!f_.ModuloDocumenti) return;
    TestoLiberoRighe(Scrittura());
}

// ---------------------------------------------------------------- second unit, location, photo

void TComandiRigheOrdC::ButtonUDM2Click()
{
    if (solaLettura() || senzaRighe()) return;
    ChiediUdm2Riga(f_.Righe(), &f_);
}

void TComandiRigheOrdC::ButtonUbicazioniClick()
{
    if (solaLettura() || !f_.ModuloDocumenti) return;
    ScegliUbicazioneRiga(f_.Righe(), *f_.ModuloDocumenti, QStringLiteral("ORDC"), f_.Testo()->IdOrdine, &f_);
}

void TComandiRigheOrdC::ButtonVykPhotoClick()
{
    if (solaLettura() || !f_.ModuloDocumenti) return;
    ScegliFotoRiga(f_.Righe(), *f_.ModuloDocumenti->SlotContesto, &f_);
}

} // namespace warf
