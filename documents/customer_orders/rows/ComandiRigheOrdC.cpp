#include "documents/customer_orders/rows/ComandiRigheOrdC.h"

#include <QPushButton>
#include <exception>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/PromptRighe.h"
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

const QString kUdm2 = QStringLiteral("Q UDM2");

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

} // namespace

QString ValoreUdm2Digitato(const QString& valore)
{
    QString v = valore;
    const qsizetype punto = v.indexOf(QLatin1Char('.'));
    if (punto >= 0) v[punto] = QLatin1Char(',');
    return v;
}

QString ValoreUdm2Note(const QString& note)
{
    return tagnote::CercaTagValore(note, kUdm2, Qt::CaseSensitive, tagnote::FineSenzaChiusura::FineTesto).valore;
}

QString NoteConValoreUdm2(const QString& note, const QString& valore)
{
    // The printed document's second-unit tag.
    return NoteConUdm2(note, TModoUdm2::StampaDocumento, valore, QString());
}

TComandiRigheOrdC::TComandiRigheOrdC(TFrameOrdCTestoEdit& frame) : QObject(&frame), f_(frame)
{
    auto collega = [this](QPushButton* b, std::function<void()> passo) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded(std::move(passo), &f_));
    };
    for (int i = 0; i < 6; ++i) collega(f_.PersButton[i], [this, i] { PersButtonClick(i + 1); });
    collega(f_.ButtonUDM2, [this] { ButtonUDM2Click(); });
    collega(f_.ButtonUbicazioni, [this] { ButtonUbicazioniClick(); });
    collega(f_.ButtonVykPhoto, [this] { ButtonVykPhotoClick(); });
}

bool TComandiRigheOrdC::solaLettura() const
{
    return !f_.Testo() || f_.SolaLettura || f_.Testo()->RigheTrattenute;
}

bool TComandiRigheOrdC::senzaRighe() { return SenzaRighe(f_.Righe(), &f_); }

QString TComandiRigheOrdC::campo(const char* colonna) const { return CampoRigaCorrente(f_.Righe(), colonna); }

TScritturaRighe TComandiRigheOrdC::Scrittura() { return f_.ScritturaRighe(); }

// ---------------------------------------------------------------- phrases, free text, gifts

void TComandiRigheOrdC::RiportaFrase(const QString& codice, bool inCoda)
{
    if (solaLettura()) return;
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
    if (solaLettura() || n < 1 || n > f_.CodiciFrasi.size()) return;
    plat::MemTable& t = f_.Righe();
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
    plat::MemTable& t = f_.Righe();
    if (t.isEditing()) t.post();
    QString valore = ValoreUdm2Note(campo("NOTE"));
    if (!InputQuery(QStringLiteral("UDM 2"), QStringLiteral("Inserire un valore"), valore, &f_)) return;
    // An empty tag would pass the closing check of a required second unit,
    // and a bracket would end the tag early: neither is written.
    if (valore.trimmed().isEmpty()) {
        avviso(&f_, QStringLiteral("Specificare un valore per la UDM 2"));
        return;
    }
    if (valore.contains(QLatin1Char('<')) || valore.contains(QLatin1Char('>'))) {
        avviso(&f_, QStringLiteral("Il valore della UDM 2 non può contenere i caratteri < e >"));
        return;
    }
    const QString note = NoteConValoreUdm2(campo("NOTE"), ValoreUdm2Digitato(valore));
    t.edit();
    t.fieldByName(QStringLiteral("NOTE")).setValue(note);
    t.post();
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
