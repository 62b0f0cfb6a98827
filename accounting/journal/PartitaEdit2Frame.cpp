#include "accounting/journal/PartitaEdit2Frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contab/TipiContab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

namespace warf {

TPartitaEdit2Frame::TPartitaEdit2Frame(QWidget* parent)
    : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FramePartitaEdit2_1"));
    auto* l = new QVBoxLayout(this);
    LabelRegistrazione = new QLabel(this);
    l->addWidget(LabelRegistrazione);
    l->addStretch(1);
    auto* b = new QHBoxLayout;
    ButtonMemorizza = new QPushButton(QStringLiteral("&Memorizza"), this);
    ButtonAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    b->addWidget(ButtonMemorizza);
    b->addWidget(ButtonAnnulla);
    b->addStretch(1);
    l->addLayout(b);
}

void TPartitaEdit2Frame::AbilitaControlli(bool on)
{
    ButtonMemorizza->setEnabled(on);
    ButtonAnnulla->setEnabled(on);
}

void TPartitaEdit2Frame::SettaPerInserimento(const QString& codiceInterno)
{
    CodiceInterno = codiceInterno;
    LabelRegistrazione->setText(QStringLiteral("Cod. int. ") + codiceInterno);
}

void TPartitaEdit2Frame::SettaPerEditazione() {}

bool TPartitaEdit2Frame::Memorizza(const QString& codiceInterno, int)
{
    TTabXForm& ctx = **TabX;
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT 1 FROM PNOTA WHERE CODICEINTERNO = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codiceInterno.toLongLong());
    s.execQuery();
    const bool c = !s.eof();
    s.close();
    if (!c) throw ErroreContabilita(QStringLiteral("Registrazione non trovata"));
    return true;
}

} // namespace warf
