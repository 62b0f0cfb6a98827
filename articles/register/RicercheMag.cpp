#include "articles/register/RicercheMag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"

namespace warf {

TFrammentoSql ComponiCriteriRicerca(const TCriteriRicercaMag& c)
{
    TFrammentoSql r;
    QStringList righe;
    int n = 0;
    auto contiene = [&](const QString& testo, const QString& colonnaSql, const QString& nome) {
        if (testo.isEmpty()) return;
        const QString alto = testo.toUpper();
        const QString param = QStringLiteral("CRITERIO%1").arg(++n);
        righe << QStringLiteral("AND(UPPER(%1) LIKE :%2)").arg(colonnaSql, param);
        r.Parametri.emplace_back(param, QLatin1Char('%') + ApiceAcuto(alto) + QLatin1Char('%'));
        r.Riepilogo += QStringLiteral("UPPER(%1) LIKE %%2%;").arg(nome, alto);
    };
    contiene(c.Codice, QStringLiteral("ANAMAG.CODICE"), QStringLiteral("CODICE"));
    contiene(c.Estensione, QStringLiteral("ANAMAG.ESTENSIONE"), QStringLiteral("ESTENSIONE"));
    contiene(c.CodiceArt2, QStringLiteral("ANAMAG.CODICE2"), QStringLiteral("CODICE2"));
    contiene(c.Descrizione, QStringLiteral("ANAMAG.DESCRIZIONE1"), QStringLiteral("DESCRIZIONE1"));
    contiene(c.Fornitore, QStringLiteral("ANAMAG.FORNITORE"), QStringLiteral("FORNITORE"));
    contiene(c.Ubicazione, QStringLiteral("PROGMAG.UBICAZIONE"), QStringLiteral("UBICAZIONE"));
    bool ok = false;
    const QString id = c.ID.trimmed();
    const qlonglong v = id.toLongLong(&ok);
    if (!id.isEmpty() && ok) {
        righe << QStringLiteral("AND(ANAMAG.ID=:CRITERIOID)");
        r.Parametri.emplace_back(QStringLiteral("CRITERIOID"), v);
        r.Riepilogo += QStringLiteral("ID=") + id + QLatin1Char(';');
    }
    r.Testo = righe.join(QLatin1Char('\n'));
    return r;
}

namespace {
class InvioAttiva : public QObject {
public:
    InvioAttiva(TFrameMagRicerche* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                f_->ButtonAttivaSel->click();
                return true;
            }
        }
        return false;
    }
    TFrameMagRicerche* f_;
};
} // namespace

TFrameMagRicerche::TFrameMagRicerche(QWidget* parent) : plat::Frame(parent)
{
    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* g = new QGridLayout;
    auto edit = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    EditCodice = edit("EditCodice");
    EditEstensione = edit("EditEstensione");
    EditEstensione->setMaxLength(3);
    EditCodiceArt2 = edit("EditCodiceArt2");
    EditDescrizione = edit("EditDescrizione");
    EditFornitore = edit("EditFornitore");
    EditUbicazione = edit("EditUbicazione");
    EditID = edit("EditID");
    ButtonCodice = EtichettaPulsante(QStringLiteral("&1. Articolo"), EditCodice, this);
    ButtonCodiceArt2 = EtichettaPulsante(QStringLiteral("Codice &2"), EditCodiceArt2, this);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("&Descrizione"), EditDescrizione, this);
    ButtonFornitore = new QPushButton(QStringLiteral("&Fornitore"), this);
    ButtonUbicazione = EtichettaPulsante(QStringLiteral("&Ubicazione"), EditUbicazione, this);
    ButtonID = EtichettaPulsante(QStringLiteral("ID"), EditID, this);
    int r = 0;
    g->addWidget(ButtonCodice, r, 0);
    g->addWidget(EditCodice, r, 1);
    g->addWidget(EditEstensione, r++, 2);
    g->addWidget(ButtonCodiceArt2, r, 0);
    g->addWidget(EditCodiceArt2, r++, 1);
    g->addWidget(ButtonDescrizione, r, 0);
    g->addWidget(EditDescrizione, r++, 1, 1, 2);
    g->addWidget(ButtonFornitore, r, 0);
    g->addWidget(EditFornitore, r++, 1);
    g->addWidget(ButtonUbicazione, r, 0);
    g->addWidget(EditUbicazione, r++, 1);
    g->addWidget(ButtonID, r, 0);
    g->addWidget(EditID, r++, 1);
    alto->addLayout(g, 1);
    auto* b = new QVBoxLayout;
    ButtonAttivaSel = new QPushButton(QStringLiteral("Attiva &Selez."), this);
    ButtonAnnullaSel = new QPushButton(QStringLiteral("&Annulla Selez."), this);
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonAttivaSel->setObjectName(QStringLiteral("ButtonAttivaSel"));
    ButtonAnnullaSel->setObjectName(QStringLiteral("ButtonAnnullaSel"));
    ButtonRitorna->setObjectName(QStringLiteral("ButtonRitorna"));
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    for (QPushButton* p : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) b->addWidget(p);
    b->addStretch();
    alto->addLayout(b);
    l->addLayout(alto);
    AreaGriglia = new QWidget(this);
    auto* ag = new QVBoxLayout(AreaGriglia);
    ag->setContentsMargins(0, 0, 0, 0);
    l->addWidget(AreaGriglia, 1);
    auto* invio = new InvioAttiva(this);
    for (QLineEdit* e : {EditCodice, EditEstensione, EditCodiceArt2, EditDescrizione, EditFornitore, EditUbicazione, EditID})
        e->installEventFilter(invio);
}

void TFrameMagRicerche::Inizializza(plat::DataSource*) {}

void TFrameMagRicerche::AbilitaControlli(bool on)
{
    for (QPushButton* p : {ButtonCodice, ButtonCodiceArt2, ButtonDescrizione, ButtonFornitore, ButtonUbicazione, ButtonAttivaSel,
                           ButtonAnnullaSel, ButtonRitorna, ButtonChiudi})
        p->setEnabled(on);
}

void TFrameMagRicerche::AnnullaCriteriDiRicerca()
{
    for (QLineEdit* e : {EditCodice, EditEstensione, EditCodiceArt2, EditDescrizione, EditFornitore, EditUbicazione, EditID})
        e->clear();
}

TCriteriRicercaMag TFrameMagRicerche::Criteri() const
{
    return TCriteriRicercaMag{EditCodice->text(),  EditEstensione->text(), EditCodiceArt2->text(), EditDescrizione->text(),
                              EditFornitore->text(), EditUbicazione->text(), EditID->text()};
}

} // namespace warf
