#include "parties/pages/HelpTagNoteTec.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace warf {

THelpTagNoteTecCliForm::THelpTagNoteTecCliForm(QWidget* owner, const QString& cartellaProgramma) : plat::Dialog(owner)
{
    setCaption(QStringLiteral("Help tag note tecniche"));
    setCentredOnScreen(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (!cartellaProgramma.isEmpty()) setIconFile(cartellaProgramma + QStringLiteral("Grafica/CONTACFX.ICO"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Tag riconosciuti nelle note tecniche:"), this), 0, 0, 1, 2);
    const char* const tag[][2] = {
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
    int r = 1;
    for (const auto& t : tag) {
        auto* e = new QLineEdit(QString::fromUtf8(t[0]), this);
        e->setReadOnly(true);
        e->setMinimumWidth(260);
        e->setCursorPosition(0);
        l->addWidget(e, r, 0);
        l->addWidget(new QLabel(QString::fromUtf8(t[1]), this), r, 1);
        ++r;
    }
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    l->addWidget(ButtonOk, r, 1, Qt::AlignRight);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

} // namespace warf
