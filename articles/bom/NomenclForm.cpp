#include "articles/bom/NomenclForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "articles/bom/SupportoDistinta.h"
#include "articles/bom/EsplosioneDistinta.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
const QString kApre = QStringLiteral("<DescAltComp>");
const QString kChiude = QStringLiteral("</DescAltComp>");
} // namespace

std::vector<std::pair<QString, QString>> LeggiDescAltComp(const QString& note)
{
    std::vector<std::pair<QString, QString>> r;
    QString resto = note;
    for (;;) {
        const int a = resto.indexOf(kApre);
        const int c = resto.indexOf(kChiude);
        if (a < 0 || c < 0 || c < a) break;
        const QString blocco = resto.mid(a + kApre.size(), c - a - kApre.size());
        const QString codice = EstraiToken(blocco, 1, QLatin1Char(';')).left(30);
        const QString dicitura = EstraiToken(blocco, 2, QLatin1Char(';')).left(50);
        if (!codice.isEmpty() && !dicitura.isEmpty()) r.emplace_back(codice, dicitura);
        resto = resto.mid(c + kChiude.size());
    }
    return r;
}

QString ScriviDescAltComp(const QString& note, const std::vector<std::pair<QString, QString>>& diciture)
{
    QString n = note;
    for (;;) {
        const int a = n.indexOf(kApre);
        const int c = n.indexOf(kChiude);
        if (a < 0 || c < 0 || c < a) break;
        n.remove(a, c + kChiude.size() + 1 - a);
    }
    while (!n.isEmpty() && n.back().unicode() <= 32) n.chop(1);
    for (const auto& [comp, dic] : diciture) {
        if (dic.isEmpty()) continue;
        const QString blocco = kApre + comp + QStringLiteral(";") + dic + kChiude;
        n = n.isEmpty() ? blocco : n + QStringLiteral("\r") + blocco;
    }
    return n;
}

TNomenclForm::TNomenclForm(QWidget* owner, TDataModuleWarf* dm, const QString& idArticolo)
    : plat::Dialog(owner), dm_(dm), id_(idArticolo)
{
    setObjectName(QStringLiteral("NomenclForm"));
    setWindowTitle(QStringLiteral("Nomenclatura componenti"));
    auto* l = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Prodotto:"), this);
    LabelProdotto = new QLabel(this);
    QFont f = LabelProdotto->font();
    f.setBold(true);
    LabelProdotto->setFont(f);
    testa->addWidget(Label1);
    testa->addWidget(LabelProdotto, 1);
    GridDistint = new QTableWidget(0, 4, this);
    GridDistint->setObjectName(QStringLiteral("GridDistint"));
    GridDistint->setHorizontalHeaderLabels({QStringLiteral("NRiga"), QStringLiteral("Componente"), QStringLiteral("Descrizione"),
                                            QStringLiteral("Dicitura")});
    GridDistint->horizontalHeader()->setStretchLastSection(true);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonOk->setDefault(true);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(testa);
    l->addWidget(GridDistint, 1);
    l->addLayout(b);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    resize(620, 380);

    TTabXForm* ctx = dm->Contesto();
    try {
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICE,NOTE,ESTENSIONE FROM ANAMAG WHERE ID=:ID"), {{QStringLiteral("ID"), id_.toLongLong()}});
        st.execQuery();
        if (st.eof()) return;
        const QString codice = st.fieldByName(QStringLiteral("CODICE")).asString();
        const QString est = st.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        note_ = st.fieldByName(QStringLiteral("NOTE")).asString();
        st.close();
        LabelProdotto->setText(codice);
        const auto diciture = note_.contains(kApre) ? LeggiDescAltComp(note_) : std::vector<std::pair<QString, QString>>{};
        auto leggi = [&](const QString& art, const QString& e) {
            std::vector<Riga> r;
            ImpostaIstruzione(st, QStringLiteral("SELECT NRIGA,CODICECOMPONENTE,DESCRIZIONECOMPONENTE,ESTENSIONECODICECOMP FROM DISTINT "
                                                 "WHERE CODICEARTICOLO=:A AND ESTENSIONECODICE=:E ORDER BY NRIGA"),
                              {{QStringLiteral("A"), art}, {QStringLiteral("E"), distinta::EstensioneDistint(e)}});
            for (st.execQuery(); !st.eof(); st.next())
                r.push_back({st.fieldByName(QStringLiteral("NRIGA")).asInteger(), st.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString(),
                             st.fieldByName(QStringLiteral("DESCRIZIONECOMPONENTE")).asString(), QString(),
                             st.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString()});
            st.close();
            return r;
        };
        std::vector<Riga> righe = leggi(codice, est);
        // A bill of one component in multi-level mode: that component's bill.
        if (righe.size() == 1 && ctx->ValoreTabX(QStringLiteral("AbilitaDistMul"), false) == QStringLiteral("1")) {
            std::vector<Riga> sotto = leggi(righe[0].Componente, righe[0].EstensioneComponente);
            if (!sotto.empty()) righe = sotto;
        }
        GridDistint->setRowCount(int(righe.size()));
        for (int i = 0; i < int(righe.size()); ++i) {
            QString dic;
            for (const auto& [c, d] : diciture)
                if (c == righe[size_t(i)].Componente) {
                    dic = d;
                    break;
                }
            const QStringList celle = {QString::number(righe[size_t(i)].NRiga), righe[size_t(i)].Componente, righe[size_t(i)].Descrizione, dic};
            for (int c = 0; c < 4; ++c) {
                auto* it = new QTableWidgetItem(celle[c]);
                if (c < 3) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                GridDistint->setItem(i, c, it);
            }
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
    }
    try {
        CaricaPosizioneForm(this, ctx->NumUtente, dm->SitNomenclForm, dm->CodiceProgetto, ctx->IBDatabase1);
    } catch (const std::exception&) {
    }
}

TNomenclForm::~TNomenclForm()
{
    try {
        TTabXForm* ctx = dm_->Contesto();
        SalvaPosizioneForm(this, ctx->NumUtente, dm_->SitNomenclForm, dm_->CodiceProgetto, ctx->IBDatabase1);
    } catch (...) {
    }
}

std::vector<TNomenclForm::Riga> TNomenclForm::TabMemDistint() const
{
    std::vector<Riga> r;
    for (int i = 0; i < GridDistint->rowCount(); ++i) {
        auto t = [&](int c) { return GridDistint->item(i, c) ? GridDistint->item(i, c)->text() : QString(); };
        r.push_back({t(0).toInt(), t(1), t(2), t(3).left(50), QString()});
    }
    return r;
}

void TNomenclForm::ButtonOkClick()
{
    // A wording being typed is taken as it stands.
    GridDistint->setCurrentItem(nullptr);
    std::vector<std::pair<QString, QString>> d;
    for (const Riga& r : TabMemDistint()) d.emplace_back(r.Componente, r.Dicitura);
    const QString nuova = ScriviDescAltComp(note_, d);
    TTabXForm* ctx = dm_->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("UPDATE ANAMAG SET NOTE=:N WHERE ID=:ID"),
                          {{QStringLiteral("N"), nuova.isEmpty() ? QVariant() : QVariant(nuova)}, {QStringLiteral("ID"), id_.toLongLong()}});
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno durante il salvataggio delle diciture alternative"));
        return;
    }
    setModalResult(plat::mrOk);
}

namespace {
// True when the article has bill rows ("0" for no extension).
bool haDistinta(TTabXForm* ctx, const QString& codice, const QString& estensione)
{
    TransazioneLettura tl(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tl.get());
    ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 NRIGA FROM DISTINT WHERE CODICEARTICOLO=:A AND ESTENSIONECODICE=:E"),
                      {{QStringLiteral("A"), codice}, {QStringLiteral("E"), distinta::EstensioneDistint(estensione)}});
    st.execQuery();
    return !st.eof();
}
} // namespace

void FrameMagEdit1_1ButtonNomenclatureClick(TMagForm* f)
{
    if (f->ListaVuota()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    TTabXForm* ctx = f->Contesto();
    f->IDCorrente = f->QueryMag.fieldByName(QStringLiteral("ID")).asString();
    if (!distinta::Esiste(ctx, f->Transazione2, QStringLiteral("SELECT CODICE FROM ANAMAG WHERE ID=:ID"),
                          {{QStringLiteral("ID"), f->IDCorrente.toLongLong()}}))
        return;
    try {
        if (!haDistinta(ctx, f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString(),
                        f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString())) {
            distinta::Avviso(QStringLiteral("Attenzione: l'articolo corrente non ha una distinta"));
            return;
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    {
        TNomenclForm d(f, f->DM(), f->IDCorrente);
        d.showModal();
    }
    if (f->FrameMagEdit1_1->ButtonAggiorna) f->FrameMagEdit1_1->ButtonAggiorna->click();
}

void FrameMagEdit2_1ButtonNomenclatureClick(TMagForm* f)
{
    if (f->StatoEditazione() == 0) return;
    TTabXForm* ctx = f->Contesto();
    try {
        if (!haDistinta(ctx, f->FrameMagEdit2_1->EditCodice1->text(), f->FrameMagEdit2_1->EditEstensione1->text())) {
            distinta::Avviso(QStringLiteral("Attenzione: l'articolo corrente non ha una distinta"));
            return;
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    f->FrameMagEdit2_1ButtonMemorizzaClick();
    // The save was refused or failed: the edit stays, nothing is opened.
    if (f->StatoEditazione() != 0) return;
    {
        TNomenclForm d(f, f->DM(), f->IDCorrente);
        d.showModal();
    }
    if (f->FrameMagEdit1_1->ButtonAggiorna) f->FrameMagEdit1_1->ButtonAggiorna->click();
    f->FrameMagEdit1_1->ButtonEdit->click();
}

void CollegaNomenclature(TMagForm* f)
{
    QObject::connect(f->FrameMagEdit1_1->ButtonNomenclature, &QPushButton::clicked, f, [f] { FrameMagEdit1_1ButtonNomenclatureClick(f); });
}

void AggiungiNomenclatureModifica(TMagForm* f, TFrameMagEdit2& e)
{
    auto* b = new QPushButton(QStringLiteral("Nomenclature"), &e);
    b->setObjectName(QStringLiteral("ButtonNomenclature"));
    b->setVisible(f->Contesto()->ValoreTabX(QStringLiteral("AbilitaTagBrivon"), false) == QStringLiteral("1"));
    if (auto* l = qobject_cast<QBoxLayout*>(e.ButtonMemorizza->parentWidget()->layout())) {
        const int i = l->indexOf(e.ButtonMemorizza);
        l->insertWidget(i >= 0 ? i : 0, b);
    }
    QObject::connect(b, &QPushButton::clicked, f, [f] { FrameMagEdit2_1ButtonNomenclatureClick(f); });
}

} // namespace warf
