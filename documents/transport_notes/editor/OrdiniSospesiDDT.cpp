// Notes from the pending orders of a customer or supplier: the list page's
// new note for a party chosen in the processing library's preview of the
// parties with pending orders, and the header page's preview of the
// pending orders of the note's party.
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The previews of the library: user number and note ID; true when a party
// was chosen (and, from the list page, written into the note).
using FnAnteprimaCliFor = int32_t (*)(int32_t, int32_t);

QString scopoAnteprima(bool carico)
{
    return carico ? QStringLiteral("l'anteprima dei fornitori con ordini in sospeso")
                  : QStringLiteral("l'anteprima dei clienti con ordini in sospeso");
}

// The list page's "&Elimina" on the note just created (with its checks and
// question); a list that cannot stand on it deletes nothing.
bool eliminaNotaNuova(TDDTForm& f, const QString& id)
{
    if (f.IdListaCorrente() != id && !f.Posiziona(id.toLongLong())) return false;
    return f.EliminaClick();
}

// The header entry of the new note left as its Annulla leaves it, but the
// note stays: a note already deleted after the question is not deleted
// twice, one the user kept stays, and so does one the library wrote into.
void annullaTestataNotaNuova(TDDTForm& f)
{
    if (f.Stato.ModoTestata == TModoTestata::Nuovo) f.Stato.ModoTestata = TModoTestata::Consultazione;
    f.AnnullaTestataClick();
}

// The grid's quick search cancelled; the list stays on the note it stood on.
void annullaRicerca(TDDTForm& f)
{
    const QString id = f.IdListaCorrente();
    f.GridLista->AnnullaRicerca();
    if (!id.isEmpty() && f.IdListaCorrente() != id) f.Posiziona(id.toLongLong());
}

} // namespace

void TDDTForm::collegaOrdiniSospesi()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    for (QPushButton* p : {l->ButtonClientiConOrdini, l->ButtonCliConBackOrd})
        if (p) disconnect(p, &QPushButton::clicked, this, nullptr);
    connect(l->ButtonClientiConOrdini, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonClientiConOrdiniClick(); }, this));
    connect(l->ButtonCliConBackOrd, &QPushButton::clicked, this,
            plat::guarded([this] { FrameDDTEdit1_1ButtonCliConBackOrdClick(); }, this));
    // The header page's comes with the header (collegaComandiTestata).
}

void TDDTForm::FrameDDTEdit1_1ButtonClientiConOrdiniClick()
{
    annullaRicerca(*this);
    CliCon(false);
}

void TDDTForm::FrameDDTEdit1_1ButtonCliConBackOrdClick()
{
    annullaRicerca(*this);
    CliCon(true);
}

void TDDTForm::CliCon(bool backOrder)
{
    TDataModuleLert* dm = ModuloDocumenti();
    if (!ListaVuota()) IdDDTCorrente = IdListaCorrente();
    const QString linea = ModoCarico ? dm->UltimaLineaDDTCar : dm->UltimaLineaDDT;
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una linea"));
        return;
    }
    if (dm->TipoDocDefaultLinea(linea).trimmed().isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario specificare un tipo documento oppure settarne uno di default per la linea ") +
               linea);
        return;
    }
    const QString prima = IdDDTCorrente;
    FrameDDTEdit1_1ButtonNuovoClick();
    // No new note (refused, or its creation failed): nothing else is touched.
    if (Stato.ModoTestata != TModoTestata::Nuovo || IdDDTCorrente.isEmpty() || IdDDTCorrente == prima) return;
    const QString id = IdDDTCorrente;
    const bool numDoc = dm->ValoreTabX(QStringLiteral("NumDocDDT"), true) == QLatin1String("1");

    // The library's preview of the parties with pending orders.
    const char* base = ModoCarico ? "AnteFornConDDTF" : "AnteCliConDDTC";
    const char* funzione = !backOrder ? base : ModoCarico ? "AnteFornConDDTFBack" : "AnteCliConDDTCBack";
    bool scelta = false;
    if (VelmoElabOffre(funzione, base)) {
        int32_t esito = 0;
        const int32_t utente = Contesto()->GetNumUser();
        const bool riuscita = ChiamaElaborazione(
            funzione, scopoAnteprima(ModoCarico),
            [&](void* f) { esito = reinterpret_cast<FnAnteprimaCliFor>(f)(utente, int32_t(id.toLongLong())); }, id);
        scelta = riuscita && esito != 0;
    }
    // A note given up: a "NumDocDDT" user is asked to delete it; for the
    // others the header's Annulla removes the note just inserted.
    bool chiesta = false;
    if (!scelta && numDoc) {
        chiesta = true;
        eliminaNotaNuova(*this, id);
    }

    // The party the library wrote, linked and stored by the header.
    QString codice;
    if (scelta && (IdListaCorrente() == id || Posiziona(id.toLongLong())))
        codice = campoNota(ModoCarico ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"));
    if (!codice.isEmpty()) {
        FrameDDTEdit2_1->EditCodiceCliente->setText(codice);
        if (ModoCarico)
            FrameDDTEdit2_1->AgganciaFornitore();
        else
            FrameDDTEdit2_1->AgganciaCliente();
        MemorizzaTestataClick();
        // A header the frame refused stays open with its message.
        if (Stato.ModoTestata != TModoTestata::Consultazione) return;
        bool ripeti = false;
        if (OrdiniInSospeso(ripeti)) {
            FrameDDTEdit1_1ButtonTestoClick();
            Stato.RigheModificate = true;
        } else if (numDoc) {
            eliminaNotaNuova(*this, id);
        }
    } else if (scelta || chiesta) {
        // What the library wrote stays, and so does a note the user was
        // already asked about.
        annullaTestataNotaNuova(*this);
    } else {
        AnnullaTestataClick();
    }
    // The list on the note; once it is gone, back on the note the user
    // stood on.
    AggiornaLista(id);
    if (IdListaCorrente() != id) {
        if (!prima.isEmpty()) Posiziona(prima.toLongLong());
        IdDDTCorrente = IdListaCorrente();
    }
}

void TDDTForm::FrameDDTEdit2_1ButtonClientiConOrdiniClick()
{
    MemorizzaTestataClick();
    if (Stato.ModoTestata != TModoTestata::Consultazione) return;
    IdDDTCorrente = IdListaCorrente();
    const QString id = IdDDTCorrente;
    if (!id.isEmpty()) {
        const int32_t utente = Contesto()->GetNumUser();
        ChiamaElaborazione(ModoCarico ? "AnteFornConDDTF" : "AnteCliConDDTC", scopoAnteprima(ModoCarico),
                           [&](void* f) { reinterpret_cast<FnAnteprimaCliFor>(f)(utente, int32_t(id.toLongLong())); }, id);
    }
    ModificaClick();
}

} // namespace warf
