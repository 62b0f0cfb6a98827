/*
 * Holds the list of article types and the dialog that offers it. Captions and codes sit in two
 * parallel lists, so a row number leads to both. The dialog yields only that row, which
 * CodiceTipoArticolo turns into the code, while VoceTipoArticolo goes the other way.
 */
#include "articles/edit/ModTipoArtForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace warf {

namespace {
const QStringList kVoci = {QStringLiteral("Componente"), QStringLiteral("Prodotto finito"), QStringLiteral("Multi"),
                           QStringLiteral("Da definire"), QStringLiteral("Kit"),           QStringLiteral("Semilavorato"),
                           QStringLiteral("Servizio"),    QStringLiteral("Cartone")};
// Must keep the order and length of kVoci: row 5, "Semilavorato", gives "S". Row 3 has an empty
// code, which is also what value() returns for a row outside the list, such as -1.
const QStringList kCodici = {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("M"), QString(),
                             QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("B")};
} // namespace

QString CodiceTipoArticolo(int voce) { return kCodici.value(voce); }

int VoceTipoArticolo(const QString& codice)
{
    if (codice.isEmpty()) return 3;
    const int i = int(kCodici.indexOf(codice));
    // An unknown code falls back to row 0, "Componente", and not to the undefined row 3.
    return i < 0 ? 0 : i;
}

TModTipoArtForm::TModTipoArtForm(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("ModTipoArtForm"));
    setCaption(QStringLiteral("Modifica tipo articolo"));
    auto* l = new QVBoxLayout(this);
    QStringList codici;
    for (int i = 0; i < kVoci.size(); ++i) codici << QString::number(i);
    RadioTipoArticolo = new TGruppoScelte(QStringLiteral(" Tipo articolo "), kVoci, codici, this);
    RadioTipoArticolo->SetItemIndex(0);
    l->addWidget(RadioTipoArticolo);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
}

} // namespace warf
