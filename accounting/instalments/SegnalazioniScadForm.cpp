/*
 * Builds the findings dialog and leaves its answer to the modal results of its buttons. Buttons,
 * message panel and row colours are set by separate calls that do not consult each other: a
 * blocking finding colours its row but neither hides Ok nor fills the panel, so the caller has to
 * keep them consistent. User and company are read through the caller's module pointer each time
 * the title is set. Loading findings or setting a message replaces what was shown before.
 */
#include "accounting/instalments/SegnalazioniScadForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"

namespace warf {

TSegnalazioniScadForm::TSegnalazioniScadForm(QWidget* owner, TDataModuleScadPagF** modulo)
    : plat::Dialog(owner), modulo_(modulo)
{
    setObjectName(QStringLiteral("SegnalazioniScadForm"));
    // The module is dereferenced at once, so it must already exist when the window is built.
    TTabXForm* ctx = (*modulo_)->Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/SCADPAG.ICO"));
    resize(760, 420);
    auto* l = new QVBoxLayout(this);
    LabelTitolo = new QLabel(this);
    QFont f = LabelTitolo->font();
    f.setBold(true);
    LabelTitolo->setFont(f);
    l->addWidget(LabelTitolo);
    ListaSegnalazioni = new QTreeWidget(this);
    ListaSegnalazioni->setObjectName(QStringLiteral("ListaSegnalazioni"));
    ListaSegnalazioni->setRootIsDecorated(false);
    ListaSegnalazioni->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Numero"), QStringLiteral("Cod. Cli."),
                                        QStringLiteral("Rata"), QStringLiteral("Avviso")});
    ListaSegnalazioni->header()->setStretchLastSection(true);
    // The first three columns get 90 pixels and the instalment number 50; the text column takes
    // the rest through the stretch set above.
    for (int c = 0; c < 4; ++c) ListaSegnalazioni->setColumnWidth(c, c == 3 ? 50 : 90);
    l->addWidget(ListaSegnalazioni, 1);
    PanelMessaggio = new QLabel(this);
    PanelMessaggio->setObjectName(QStringLiteral("PanelMessaggio"));
    PanelMessaggio->setWordWrap(true);
    PanelMessaggio->setMargin(8);
    PanelMessaggio->hide();
    l->addWidget(PanelMessaggio);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    for (QPushButton* b : {ButtonOk, ButtonCancel, ButtonChiudi}) pulsanti->addWidget(b);
    l->addLayout(pulsanti);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    // Starting state: a caller that needs a confirmation must ask for OkCancel before showing the
    // window, otherwise Ok stays hidden.
    MostraPulsanti(TPulsantiSegnalazioni::Chiudi);
}

void TSegnalazioniScadForm::SettaTitoloFinestra(const QString& titolo)
{
    TTabXForm* ctx = (*modulo_)->Contesto();
    setCaption(titolo + QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
}

void TSegnalazioniScadForm::SettaTitoloGriglia(const QString& testo) { LabelTitolo->setText(testo); }

void TSegnalazioniScadForm::CaricaSegnalazioni(const ArrayOfSegnalazioniScad& segnalazioni)
{
    ListaSegnalazioni->clear();
    for (const TSegnalazioniScad& s : segnalazioni) {
        // Giving the tree as parent appends the item and makes the tree its owner, so clear()
        // deletes it on the next load.
        auto* r = new QTreeWidgetItem(ListaSegnalazioni);
        r->setText(0, s.DataDocumento.isValid() ? s.DataDocumento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        r->setText(1, s.NumeroDocumento);
        r->setText(2, s.CodicePersona);
        r->setText(3, QString::number(s.NumeroRata));
        r->setText(4, s.Messaggio);
        if (s.Bloccante) r->setForeground(4, QBrush(Qt::red));
    }
}

// The default button moves with the visible set, so that Enter does not stay tied to a hidden
// button.
void TSegnalazioniScadForm::MostraPulsanti(TPulsantiSegnalazioni pulsanti)
{
    const bool okCancel = pulsanti == TPulsantiSegnalazioni::OkCancel;
    ButtonOk->setVisible(okCancel);
    ButtonCancel->setVisible(okCancel);
    ButtonChiudi->setVisible(!okCancel);
    (okCancel ? ButtonOk : ButtonChiudi)->setDefault(true);
    // Escape answers as the button that gives up.
    setButtonModalResult(okCancel ? ButtonCancel : ButtonChiudi, plat::mrCancel);
}

void TSegnalazioniScadForm::SettaMessaggio(TTipoMessaggioSegnalazioni tipo, const QString& testo)
{
    Messaggio = testo;
    // Works on a copy: Messaggio keeps its "\r" separators while the label gets the line breaks it
    // can show.
    PanelMessaggio->setText(QString(testo).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    PanelMessaggio->setStyleSheet(tipo == TTipoMessaggioSegnalazioni::Bloccante
                                      ? QStringLiteral("background-color: #d01010; color: white; font-weight: bold")
                                      : QStringLiteral("background-color: yellow; color: black"));
    // An empty text hides the panel again.
    PanelMessaggio->setVisible(!testo.isEmpty());
}

} // namespace warf
