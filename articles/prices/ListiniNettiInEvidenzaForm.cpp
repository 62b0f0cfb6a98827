#include "articles/prices/ListiniNettiInEvidenzaForm.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
const QString kTutte = QStringLiteral("AggiornaPrezziTutteEst");
}

TListiniNettiInEvidenzaForm::TListiniNettiInEvidenzaForm(QWidget* owner, TTabXForm** contesto, const QString& codice,
                                                         const QString& estensione)
    : plat::Dialog(owner), slot_(std::make_unique<TDataModuleBase*>(nullptr)), codice_(codice), estensione_(estensione)
{
    setObjectName(QStringLiteral("ListiniNettiInEvidenzaForm"));
    *slot_ = new TDataModuleWarf(contesto);
    TTabXForm* ctx = *contesto;
    QString magazzino;
    DM()->DescrizioneMagazzinoCorrente(magazzino);
    setCaption(QStringLiteral("Listini netti in evidenza - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx->Ditta + QStringLiteral(" - Magazzino: ") + DM()->MagazzinoCorrente + QStringLiteral(" (") + magazzino +
               QStringLiteral(")"));
    auto* l = new QVBoxLayout(this);
    NettiInEvidenzaTmp.addField(QStringLiteral("IDListino"), plat::FieldType::Integer);
    NettiInEvidenzaTmp.addField(QStringLiteral("NomeListino"), plat::FieldType::Text, 64);
    NettiInEvidenzaTmp.addField(QStringLiteral("Prezzo"), plat::FieldType::Numeric, 15, 2);
    NettiInEvidenzaTmp.addField(QStringLiteral("DataInizioValidita"), plat::FieldType::Text, 40);
    NettiInEvidenzaTmp.open();
    GridNettiInEvidenza = new QTableView(this);
    GridNettiInEvidenza->setObjectName(QStringLiteral("GridNettiInEvidenza"));
    GridNettiInEvidenza->verticalHeader()->hide();
    GridNettiInEvidenza->setSelectionMode(QAbstractItemView::SingleSelection);
    GridNettiInEvidenza->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    TColonnaGriglia prezzo{QStringLiteral("Prezzo"), QStringLiteral("Prezzo"), 90};
    prezzo.Formato = QStringLiteral(",0.00");
    ModelloNetti = new TModelloGriglia(&NettiInEvidenzaTmp,
                                       {{QStringLiteral("IDListino"), QStringLiteral("IDListino"), 70, true},
                                        {QStringLiteral("NomeListino"), QStringLiteral("Nome listino"), 256, true},
                                        prezzo,
                                        {QStringLiteral("DataInizioValidita"), QStringLiteral("Data inizio validità"), 110, true}},
                                       this);
    l->addWidget(GridNettiInEvidenza, 1);
    CheckTutteEstensioni = new QCheckBox(QStringLiteral("Aggiorna prezzi per tutte le estensioni"), this);
    CheckTutteEstensioni->setObjectName(QStringLiteral("CheckTutteEstensioni"));
    CheckTutteEstensioni->setChecked(DM()->ValoreTabX(kTutte, true) == QStringLiteral("1"));
    auto* b = new QHBoxLayout;
    b->addWidget(CheckTutteEstensioni);
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    b->addWidget(ButtonOk);
    b->addWidget(ButtonAnnulla);
    l->addLayout(b);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
    resize(560, 320);
    carica();
    plat::bindTableView(GridNettiInEvidenza, ModelloNetti);
    ModelloNetti->ApplicaColonne();
    ModelloNetti->ApplicaLarghezze(GridNettiInEvidenza);
    plat::runGuarded([&] {
        CaricaPosizioneForm(this, ctx->GetNumUser(), DM()->SitListiniNettiInEvidenzaForm, DM()->CodiceProgetto, ctx->IBDatabase1);
    });
    // A read-only profile sees the prices but writes none.
    const bool scrive = ctx->ProfiloSicurezzaUtente() <= 100;
    ButtonOk->setEnabled(scrive);
    ModelloNetti->SetSolaLettura(!scrive);
}

TListiniNettiInEvidenzaForm::~TListiniNettiInEvidenzaForm()
{
    GridNettiInEvidenza->setModel(nullptr);
    delete ModelloNetti;
    ModelloNetti = nullptr;
    delete *slot_;
}

TDataModuleWarf* TListiniNettiInEvidenzaForm::DM() const { return static_cast<TDataModuleWarf*>(*slot_); }

void TListiniNettiInEvidenzaForm::carica()
{
    TTabXForm* ctx = DM()->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    QString c1, c2;
    st.setSql(estensione_.isEmpty()
                  ? QStringLiteral("SELECT FIRST 1 CLASSIFICAZIONE1, CLASSIFICAZIONE2 FROM ANAMAG WHERE CODICE=:CODICE AND ESTENSIONE IS NULL")
                  : QStringLiteral("SELECT FIRST 1 CLASSIFICAZIONE1, CLASSIFICAZIONE2 FROM ANAMAG WHERE CODICE=:CODICE AND ESTENSIONE=:ESTENSIONE"));
    st.setParam(QStringLiteral("CODICE"), codice_);
    if (!estensione_.isEmpty()) st.setParam(QStringLiteral("ESTENSIONE"), estensione_);
    st.execQuery();
    if (!st.eof()) {
        c1 = st.field(0).isNull() ? QString() : st.field(0).asString();
        c2 = st.field(1).isNull() ? QString() : st.field(1).asString();
    }
    st.close();
    const QDate oggi = QDate::currentDate();
    st.setSql(QStringLiteral(
        "SELECT DISTINCT N.LISTINO, L.NOME FROM NETTIINEVIDENZA N JOIN LISTSC L ON L.ID = N.LISTINO "
        "WHERE (COALESCE(N.CLASSIFICAZIONE1, '') = '' OR N.CLASSIFICAZIONE1 = :C1) "
        "AND (COALESCE(N.CLASSIFICAZIONE2, '') = '' OR N.CLASSIFICAZIONE2 = :C2)"));
    st.setParam(QStringLiteral("C1"), c1);
    st.setParam(QStringLiteral("C2"), c2);
    std::vector<std::pair<int, QString>> liste;
    for (st.execQuery(); !st.eof(); st.next()) liste.emplace_back(st.field(0).asInteger(), st.field(1).asString());
    st.close();
    plat::Statement prezzi(&ctx->IBDatabase1, &ctx->IBTransaction1);
    prezzi.setSql(QStringLiteral("SELECT PREZZO, DATAINIZIOVALIDITA FROM LISTSCDTNET WHERE IDLISTSC=:LISTINO AND "
                                 "CODICEARTICOLO=:CODICE AND ESTCODICE=:ESTENSIONE AND DATAINIZIOVALIDITA<=:OGGI AND "
                                 "(DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA>=:OGGI)"));
    for (const auto& [id, nome] : liste) {
        prezzi.setParam(QStringLiteral("LISTINO"), id);
        prezzi.setParam(QStringLiteral("CODICE"), codice_);
        prezzi.setParam(QStringLiteral("ESTENSIONE"), estensione_.isEmpty() ? QStringLiteral("0") : estensione_);
        prezzi.setParam(QStringLiteral("OGGI"), oggi);
        prezzi.execQuery();
        bool trovato = false;
        for (; !prezzi.eof(); prezzi.next()) {
            // Two prices in force today: two lines, as they stand.
            trovato = true;
            NettiInEvidenzaTmp.append();
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("IDListino")).setValue(id);
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("NomeListino")).setValue(nome);
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("Prezzo")).setValue(prezzi.field(0).isNull() ? 0.0 : prezzi.field(0).asFloat());
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("DataInizioValidita"))
                .setValue(prezzi.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            NettiInEvidenzaTmp.post();
        }
        prezzi.close();
        if (!trovato) {
            NettiInEvidenzaTmp.append();
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("IDListino")).setValue(id);
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("NomeListino")).setValue(nome);
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("Prezzo")).setValue(0.0);
            NettiInEvidenzaTmp.fieldByName(QStringLiteral("DataInizioValidita")).setValue(oggi.toString(QStringLiteral("dd/MM/yyyy")));
            NettiInEvidenzaTmp.post();
        }
    }
    NettiInEvidenzaTmp.first();
}

void TListiniNettiInEvidenzaForm::ButtonOkClick()
{
    if (NettiInEvidenzaTmp.isEditing()) NettiInEvidenzaTmp.post();
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = dm->Contesto();
    dm->SettaValoreTabX(kTutte, CheckTutteEstensioni->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
    QStringList estensioni;
    if (CheckTutteEstensioni->isChecked()) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("SELECT DISTINCT ESTENSIONE FROM ANAMAG WHERE CODICE=:CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice_);
        for (st.execQuery(); !st.eof(); st.next()) estensioni << (st.field(0).isNull() ? QString() : st.field(0).asString());
    } else {
        estensioni << estensione_;
    }
    for (NettiInEvidenzaTmp.first(); !NettiInEvidenzaTmp.eof(); NettiInEvidenzaTmp.next()) {
        const plat::Field& id = NettiInEvidenzaTmp.fieldByName(QStringLiteral("IDListino"));
        const double prezzo = NettiInEvidenzaTmp.fieldByName(QStringLiteral("Prezzo")).asFloat();
        if (id.isNull() || !(prezzo > 0)) continue;
        for (const QString& e : estensioni)
            if (!dm->AggiornaStoricoPrezziVendita(codice_, e, QString::number(id.asInteger()), plat::floatToStr(prezzo), true))
                return;   // its message was shown; the window stays open
    }
    setModalResult(plat::mrOk);
}

void TListiniNettiInEvidenzaForm::onClose(plat::CloseAction&)
{
    plat::runGuarded([&] {
        TTabXForm* ctx = DM()->Contesto();
        SalvaPosizioneForm(this, ctx->GetNumUser(), DM()->SitListiniNettiInEvidenzaForm, DM()->CodiceProgetto, ctx->IBDatabase1);
    });
}

void RegistraListiniNettiInEvidenza()
{
    RegistraApertura(Finestre::ListiniNettiInEvidenza, [](TRichiestaApertura& r) {
        TListiniNettiInEvidenzaForm f(r.Padre, r.SlotContesto, r.Codice, r.Estensione);
        r.Scelto = f.showModal() == plat::mrOk;
    });
}

} // namespace warf
