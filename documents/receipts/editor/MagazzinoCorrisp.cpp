// The receipt's stock through the processing library: the unload asked by
// the user or by the line's switches, the provisional movements after
// every save, and the production launch of a receipt.
#include <QCheckBox>

#include "documents/core/editor/ProduzioneDocumento.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "framework/context/TabXForm.h"

namespace warf {

void TCorrispForm::ScaricaMag(int flag)
{
    if (ListaVuota()) return;
    // A read-only window moves no stock: refused when asked, skipped when
    // automatic.
    if (flag ? !ScritturaConsentita() : Stato.SolaLettura || SolaLetturaProfilo()) return;
    if (!DataMerceConfermata()) return;
    IDCorrisp = IdListaCorrente();
    const int utente = Contesto()->GetNumUser();
    const int id = int(IDCorrisp.toLongLong());
    using Scarico = int (*)(int, int, int);
    ChiamaElaborazione("AnteScaricaArticoliCorrisp", QStringLiteral("il carico di magazzino"),
                       [&](void* f) { reinterpret_cast<Scarico>(f)(utente, id, flag); }, IDCorrisp);
}

void TCorrispForm::FrameCorrispEdit1_1ButtonScaricaMagazzinoClick()
{
    ScaricaMag(1);
    AggiornaLista();
}

void TCorrispForm::Precarichi() { PrecaricoDocumento(IDCorrisp); }

void TCorrispForm::ValutaMovimentazioneAuto()
{
    MovimentazioneAuto = {};
    if (ListaVuota()) return;
    const QString linea = CampoLista(QStringLiteral("LINEA"));
    bool numero = false;
    const int scaricato = CampoLista(QStringLiteral("SCARICATO")).toInt(&numero);
    if (linea.isEmpty() || (numero && scaricato >= 1)) return;
    MovimentazioneAuto = LeggiMovimentiLinea(linea);
}

void TCorrispForm::FrameCorrispEdit1_1ButtonProduzioneClick() { LanciaProduzioneDocumento(*this); }

} // namespace warf
