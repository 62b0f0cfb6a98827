/*
 * Builds two help windows, one for customers and one for suppliers, that list the tags recognised
 * in the technical notes, each beside its explanation. The texts sit in two constant tables, and a
 * shared function turns whichever table it is given into a grid of rows. Each constructor passes
 * its own table, keeps the Ok button it gets back and connects it to the handler that ends the
 * dialog with mrOk.
 */
#include "parties/pages/HelpTagNoteTec.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace warf {

namespace {
struct Tag {
    const char* tag;
    const char* testo;
};
// The literals hold accented letters and are read back as UTF-8, so the source must stay in that
// encoding. A line break inside a text splits its label over two lines. The row count is taken
// from the array, so a new entry appears without any other change.
const Tag kTagClienti[] = {
        {"<PREZZIINDDT=SI>", ": Propone in automatico i prezzi nella stampa DDT"},
        {"<PREZZIINDDT=NO>", ": Toglie in automatico i prezzi nella stampa DDT"},
        {"<PARTENZA=Codice>", ": Agganciando un cliente nei DDT riporta automaticamente la partenza"},
        {"<ASPETTOBENI=Codice>", ": Agganciando un cliente nei DDT riporta automaticamente l'aspetto beni"},
        {"<CAUSALETRASPORTO=Codice>", ": Agganciando un cliente nei DDT riporta automaticamente la causale"},
        {"<TIPODOCUMENTO=TipoDoc>", ": Agganciando un cliente nei DDT riporta automaticamente il tipo documento"},
        {"<RIBALT. DDT FATTURE=Tutto / Righe con articoli / Righe con articoli e desc. agg. / Righe con quantità>",
         ": Questa opzione setta\nautomaticamente l'opzione di ribaltamento nella generazione fatture da DDT"},
        {"<TRASPORTO A CURA DEL=Mittente / Destinatario / Vettore>",
         ": Agganciando un cliente nei DDT riporta automaticamente il tipo trasporto"},
        {"<DESCRIZIONE2 NEI DOC=SI>",
         ": Agganciando un articolo nel testo di un documento associato a questo cliente verrà riportata la descrizione 2"},
        {"<TIPO ESPLOSIONE DISTINTA=1 / 2 / 3 / 4 / 5 / 6 / 7 / 8>",
         ": Agganciando un articolo con distinta nel testo di un documento associato a questo\ncliente verrà proposto di "
         "default il tipo riporto articolo"},
        {"<NOTECONSEGNA=...>", ": Agganciando un cliente nei DDT riporta automaticamente le note di consegna"},
};
const Tag kTagFornitori[] = {
    {"<DESCRIZIONE2 NEI DOC=SI>",
     ": Agganciando un articolo nel testo di un documento associato a questo fornitore verrà riportata la descrizione 2"},
};

// The window of one register's tags.
QPushButton* componi(plat::Dialog* d, const QString& cartellaProgramma, const Tag* tag, size_t n)
{
    d->setCaption(QStringLiteral("Help tag note tecniche"));
    d->setCentredOnScreen(true);
    // CustomizeWindowHint drops the default title bar buttons and leaves only the title, so the
    // window is meant to be left through Ok.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The folder must end with a separator, since the relative path is appended directly; an empty
    // folder skips the icon.
    if (!cartellaProgramma.isEmpty()) d->setIconFile(cartellaProgramma + QStringLiteral("Grafica/CONTACFX.ICO"));
    auto* l = new QGridLayout(d);
    l->addWidget(new QLabel(QStringLiteral("Tag riconosciuti nelle note tecniche:"), d), 0, 0, 1, 2);
    // Row 0 holds the heading, so tags start at row 1.
    int r = 1;
    for (size_t i = 0; i < n; ++i) {
        const Tag& t = tag[i];
        auto* e = new QLineEdit(QString::fromUtf8(t.tag), d);
        // Read only still lets the user select and copy the tag.
        e->setReadOnly(true);
        e->setMinimumWidth(260);
        // Shows a tag wider than the field from its beginning.
        e->setCursorPosition(0);
        l->addWidget(e, r, 0);
        l->addWidget(new QLabel(QString::fromUtf8(t.testo), d), r, 1);
        ++r;
    }
    auto* ok = new QPushButton(QStringLiteral("Ok"), d);
    ok->setDefault(true);
    // After the loop r is the first free row: one supplier tag fills row 1 and puts Ok in row 2.
    l->addWidget(ok, r, 1, Qt::AlignRight);
    return ok;
}
} // namespace

THelpTagNoteTecCliForm::THelpTagNoteTecCliForm(QWidget* owner, const QString& cartellaProgramma) : plat::Dialog(owner)
{
    ButtonOk = componi(this, cartellaProgramma, kTagClienti, std::size(kTagClienti));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

THelpTagNoteTecForForm::THelpTagNoteTecForForm(QWidget* owner, const QString& cartellaProgramma) : plat::Dialog(owner)
{
    ButtonOk = componi(this, cartellaProgramma, kTagFornitori, std::size(kTagFornitori));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

} // namespace warf
