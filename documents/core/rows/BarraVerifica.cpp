/*
 * Builds the scan row and the totals row of a picking check page and returns them as plain structs
 * of pointers. The widgets are made with the given parent, while the two row layouts are made
 * without one, so the page has to add them to its own layout. Nothing is connected here: the page
 * wires the buttons and updates the counts, which start at "0".
 */
#include "documents/core/rows/BarraVerifica.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"

namespace warf {

namespace {

// Radio buttons out of the tab order: the scanner's box keeps the focus.
QButtonGroup* gruppo(QGroupBox* box, const QStringList& voci)
{
    // Both the group and the layout belong to the box and are freed with it.
    auto* g = new QButtonGroup(box);
    auto* l = new QVBoxLayout(box);
    for (int i = 0; i < voci.size(); ++i) {
        auto* r = new QRadioButton(voci[i], box);
        // A click can still move the focus to a radio button; the Tab key cannot.
        r->setFocusPolicy(Qt::ClickFocus);
        // The id is the position in `voci`, so checkedId gives the index of the choice: for the
        // order, 0 is "Codice" and 1 is "Ubicazione". Reordering the texts changes what an id
        // means.
        g->addButton(r, i);
        l->addWidget(r);
    }
    // `voci` must not be empty, since button(0) would then be null.
    g->button(0)->setChecked(true);
    return g;
}

} // namespace

TBarraVerifica CostruisciBarraVerifica(QWidget* padre)
{
    TBarraVerifica b;
    b.Riga = new QHBoxLayout;
    b.ButtonBarcode = PulsanteDialogo(padre, QStringLiteral("Barcode"), "ButtonBarcode", false);
    b.EditBarcode = new QLineEdit(padre);
    b.EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    b.ButtonImpostaQta = PulsanteDialogo(padre, QStringLiteral("Imposta &q.tà"), "ButtonImpostaQta", false);
    b.ButtonBSCARUBI = PulsanteDialogo(padre, QStringLiteral("BSCARUBI"), "ButtonBSCARUBI", false);
    b.Riga->addWidget(b.ButtonBarcode);
    // The stretch factor gives the box the spare width of the row.
    b.Riga->addWidget(b.EditBarcode, 1);
    b.Riga->addWidget(b.ButtonImpostaQta);
    b.Riga->addWidget(b.ButtonBSCARUBI);
    b.GroupOrdinamento = new QGroupBox(QStringLiteral(" Ordinamento "), padre);
    b.RadioOrdinamento = gruppo(b.GroupOrdinamento, {QStringLiteral("Codice"), QStringLiteral("Ubicazione")});
    b.GroupTipoUbicazione = new QGroupBox(QStringLiteral(" Tipo ubicazione "), padre);
    b.RadioTipoUbicazione =
        gruppo(b.GroupTipoUbicazione, {QStringLiteral("Riass."), QStringLiteral("Stock"), QStringLiteral("Tutto")});
    // gruppo has checked entry 0. The group is exclusive, so checking entry 2, "Tutto", clears
    // "Riass.".
    b.RadioTipoUbicazione->button(2)->setChecked(true);
    b.Riga->addWidget(b.GroupOrdinamento);
    b.Riga->addWidget(b.GroupTipoUbicazione);
    return b;
}

TTotaliVerifica CostruisciTotaliVerifica(QWidget* padre)
{
    TTotaliVerifica t;
    t.Riga = new QHBoxLayout;
    t.LabelTotArticoli = new QLabel(QStringLiteral("0"), padre);
    t.LabelTotArticoli->setObjectName(QStringLiteral("LabelTotArticoli"));
    t.LabelTotArticoliSparati = new QLabel(QStringLiteral("0"), padre);
    t.LabelTotArticoliSparati->setObjectName(QStringLiteral("LabelTotArticoliSparati"));
    for (QLabel* l : {t.LabelTotArticoli, t.LabelTotArticoliSparati}) {
        // The font is copied, changed and set again, because font() gives a read-only reference.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The captions are not returned in the struct; they live as long as `padre`.
    t.Riga->addWidget(new QLabel(QStringLiteral("Totale articoli:"), padre));
    t.Riga->addWidget(t.LabelTotArticoli);
    t.Riga->addWidget(new QLabel(QStringLiteral("Totale articoli sparati:"), padre));
    t.Riga->addWidget(t.LabelTotArticoliSparati);
    // Keeps the counts on the left and pushes the buttons to the right edge.
    t.Riga->addStretch(1);
    t.ButtonSalvaSituazione = PulsanteDialogo(padre, QStringLiteral("&Salva situazione"), "ButtonSalvaSituazione", false);
    t.ButtonVisualizza = PulsanteDialogo(padre, QStringLiteral("&Visualizza"), "ButtonVisualizza", false);
    t.ButtonVerificaImballo = PulsanteDialogo(padre, QStringLiteral("Verifica &imballo"), "ButtonVerificaImballo", false);
    t.ButtonFine = PulsanteDialogo(padre, QStringLiteral("&Fine"), "ButtonFine", false);
    for (QPushButton* b : {t.ButtonSalvaSituazione, t.ButtonVisualizza, t.ButtonVerificaImballo, t.ButtonFine})
        t.Riga->addWidget(b);
    return t;
}

} // namespace warf
