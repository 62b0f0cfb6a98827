/*
 * Shows one button per print action and records what the user picked. Each action button passes
 * its own AzioneKwel to Scegli, which stores it in Scelta, gets a file name when the action is an
 * export, and accepts the dialog. Scelta and FileScelto are therefore meaningful once the dialog
 * was accepted; Chiudi ends it with mrCancel instead.
 */
#include "siblings/kwel/FinestraKwel.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kwel {

FinestraKwel::FinestraKwel(const QString& titolo, QWidget* parent) : plat::Dialog(parent)
{
    setCaption(titolo.isEmpty() ? QStringLiteral("Stampa") : titolo);
    auto* v = new QVBoxLayout(this);
    auto* l = new QLabel(caption(), this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    v->addWidget(l);
    auto bottone = [&](const QString& testo, AzioneKwel a) {
        auto* b = new QPushButton(testo, this);
        b->setMinimumWidth(220);
        v->addWidget(b);
        // The action is captured by value: the parameter is gone by the time a click arrives.
        connect(b, &QPushButton::clicked, this, [this, a] { Scegli(a); });
        return b;
    };
    ButtonAnteprima = bottone(QStringLiteral("Anteprima"), AzioneKwel::Anteprima);
    ButtonStampa = bottone(QStringLiteral("Stampa"), AzioneKwel::Stampa);
    ButtonStampaOpzioni = bottone(QStringLiteral("Stampa con opzioni"), AzioneKwel::StampaMultiOpz);
    ButtonPDF = bottone(QStringLiteral("Esporta PDF"), AzioneKwel::SoloPDF);
    ButtonExcel = bottone(QStringLiteral("Esporta Excel"), AzioneKwel::SoloXLS);
    ButtonEditaReport = bottone(QStringLiteral("Edita report"), AzioneKwel::EditaReport);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    v->addWidget(ButtonChiudi);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    ButtonAnteprima->setDefault(true);
}

void FinestraKwel::Scegli(AzioneKwel a)
{
    Scelta = a;
    if (a == AzioneKwel::SoloPDF || a == AzioneKwel::SoloXLS) {
        // A FileScelto filled in beforehand is kept, and the file dialog is skipped.
        if (FileScelto.isEmpty())
            FileScelto = QFileDialog::getSaveFileName(this, caption(), QString(),
                                                      a == AzioneKwel::SoloPDF ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Excel (*.xlsx)"));
        // Cancelling the file dialog leaves this window open for another choice.
        if (FileScelto.isEmpty()) return;
    }
    accept();
}

} // namespace kwel
