/*
 * Loads the two stored header lines into the edits while the dialog is being built and writes both
 * back on OK, each time through the module held in the caller's pointer slot.
 */
#include "accounting/contab/IntStmpForm.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// The slot must already hold a module, since it is dereferenced here, and must outlive the dialog,
// since OK reads it again.
TIntStmpForm::TIntStmpForm(QWidget* owner, TTipoIntestazioneStampa tipo, TDataModuleContabF** moduloContabile)
    : plat::Dialog(owner), Tipo(tipo), ModuloContabile(moduloContabile)
{
    setObjectName(QStringLiteral("IntStmpForm"));
    TTabXForm* ctx = (*ModuloContabile)->Contesto();
    QString nome;
    TipoIntestazioneStampaToStr(Tipo, nome);
    setCaption(QStringLiteral("Intestazioni stampa (") + nome + QStringLiteral(")") + QStringLiteral(" - Utente: ") +
               ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/RENDIXO.ICO"));
    setCentredOnScreen(true);
    resize(640, 130);

    auto* l = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    EditRiga1 = new QLineEdit(this);
    EditRiga2 = new QLineEdit(this);
    // The limit also cuts text set by code: a stored line of 130 characters would show its first
    // 120, and OK would store those.
    for (QLineEdit* e : {EditRiga1, EditRiga2}) e->setMaxLength(120);
    campi->addRow(QStringLiteral("Riga 1:"), EditRiga1);
    campi->addRow(QStringLiteral("Riga 2:"), EditRiga2);
    l->addLayout(campi);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    // The rights check runs outside the handler's own try block, so an exception from it reaches
    // this guard rather than Qt's signal delivery.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonOkClick(); }, this); });

    TIntestazioneStampa righe;
    (*ModuloContabile)->LeggiIntestazioneStampa(Tipo, righe);
    EditRiga1->setText(righe.Intestazione1);
    EditRiga2->setText(righe.Intestazione2);
}

void TIntStmpForm::ButtonOkClick()
{
    // The headers are the company's: a read-only profile only reads them.
    if (!VerificaModifica(DirittiUtente((*ModuloContabile)->Contesto()))) return;
    try {
        (*ModuloContabile)->ScriviIntestazioneStampa({EditRiga1->text(), EditRiga2->text()}, Tipo);
    } catch (...) {
        // std::current_exception() is null outside a handler, so the message is built here.
        Errore(QStringLiteral("Errore durante il salvataggio dei dati:\r") +
               plat::exceptionText(std::current_exception()));
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
