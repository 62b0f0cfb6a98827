#include "articles/bom/PaginaDistinta.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "articles/bom/SupportoDistinta.h"
#include "articles/bom/EsplosioneDistinta.h"
#include "articles/data/Articolo.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
// A literal of a statement text handed to the report library.
QString letterale(const QString& t)
{
    QString r = t;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("'") + r + QStringLiteral("'");
}

// The pale yellow of the article's own rows in the multi-level grid.
class DelegatoDistinta : public QStyledItemDelegate {
public:
    DelegatoDistinta(TPaginaDistinta* p) : QStyledItemDelegate(p->GridDistint), p_(p) {}
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (!p_->QueryDistint.active() || p_->QueryDistint.isEmpty()) return;
        if (livello(i.row()) == QStringLiteral("L1")) o->backgroundBrush = QColor(0xF8, 0xFD, 0x97);
        o->palette.setColor(QPalette::Text, Qt::black);
    }
    QString livello(int riga) const
    {
        plat::Query& q = p_->QueryDistint;
        const int col = q.fieldIndex(QStringLiteral("LIVELLO"));
        if (col < 0 || riga >= q.recordCount()) return QString();
        return q.rowValue(riga, col).toString();
    }
    TPaginaDistinta* p_;
};
} // namespace

TPaginaDistinta::TPaginaDistinta(TMagForm* mag, QWidget* parent) : QWidget(parent), Mag(mag)
{
    setObjectName(QStringLiteral("PaginaDistinta"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    NotebookDistintEdit = new QStackedWidget(this);
    NotebookDistintEdit->setObjectName(QStringLiteral("NotebookDistintEdit"));
    FrameMagDistintaEdit1_1 = new TFrameMagDistintaEdit1(NotebookDistintEdit);
    FrameMagDistintaEdit1_1->setObjectName(QStringLiteral("FrameMagDistintaEdit1_1"));
    FrameMagDistintaEdit2_1 = new TFrameMagDistintaEdit2(NotebookDistintEdit);
    FrameMagDistintaEdit2_1->setObjectName(QStringLiteral("FrameMagDistintaEdit2_1"));
    NotebookDistintEdit->addWidget(FrameMagDistintaEdit1_1);
    NotebookDistintEdit->addWidget(FrameMagDistintaEdit2_1);
    NotebookDistintEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    GridDistint = new QTableView(this);
    GridDistint->setObjectName(QStringLiteral("GridDistint"));
    GridDistint->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridDistint->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDistint->verticalHeader()->setDefaultSectionSize(GridDistint->fontMetrics().height() + 6);
    plat::bindTableView(GridDistint, new plat::DatasetModel(&QueryDistint, GridDistint));
    GridDistint->setItemDelegate(new DelegatoDistinta(this));
    FrameMagDistintaPulsanti1 = new TFrameMagDistintaPulsanti(this);
    FrameMagDistintaPulsanti1->setObjectName(QStringLiteral("FrameMagDistintaPulsanti1"));
    l->addWidget(NotebookDistintEdit);
    l->addWidget(GridDistint, 1);
    l->addWidget(FrameMagDistintaPulsanti1);
    SourceDistint.setDataSet(&QueryDistint);
    // The grid only reads, the multi-level one by a selectable block.
    QueryDistint.setReadOnly();
    QueryDistint.afterOpen = [this](plat::Dataset&) { QueryDistintAfterOpen(); };
    connect(NotebookDistintEdit, &QStackedWidget::currentChanged, this, [this] { NotebookDistintEditPageChanged(); });
    TFrameMagDistintaPulsanti* b = FrameMagDistintaPulsanti1;
    connect(b->ButtonNuovo, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonNuovoClick(); });
    connect(b->ButtonEdita, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonEditaClick(); });
    connect(b->ButtonMemorizza, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonMemorizzaClick(); });
    connect(b->ButtonAnnulla, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonAnnullaClick(); });
    connect(b->ButtonElimina, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonEliminaClick(); });
    connect(b->ButtonAzzeraTutto, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonAzzeraTuttoClick(); });
    connect(b->ButtonChiudi, &QPushButton::clicked, this, [this] { FrameMagDistintaPulsanti1ButtonChiudiClick(); });
    connect(b->ComboLivello, qOverload<int>(&QComboBox::activated), this, [this] { FrameMagDistintaPulsanti1ComboLivelloSelect(); });
    TFrameMagDistintaEdit1* v = FrameMagDistintaEdit1_1;
    connect(v->ButtonDuplicaDistintaSu, &QPushButton::clicked, this, [this] { FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick(); });
    connect(v->ButtonMoltiplicaDistintaEstensione, &QPushButton::clicked, this,
            [this] { FrameMagDistintaEdit1_1ButtonMoltiplicaDistintaEstensioneClick(); });
    connect(v->ButtonSostituzioneComponente, &QPushButton::clicked, this,
            [this] { FrameMagDistintaEdit1_1ButtonSostituzioneComponenteClick(); });
}

void TPaginaDistinta::Inizializza()
{
    TTabXForm* ctx = Mag->Contesto();
    QueryDistint.setDatabase(&ctx->IBDatabase1);
    QueryDistint.setTransaction(&ctx->IBTransaction1);
    FrameMagDistintaEdit1_1->DM = Mag->DM();
    FrameMagDistintaEdit1_1->SourceMag = &Mag->SourceMag;
    FrameMagDistintaEdit1_1->SourceDistint = &SourceDistint;
    FrameMagDistintaEdit2_1->DM = Mag->DM();
    FrameMagDistintaEdit2_1->SourceMag = &Mag->SourceMag;
    FrameMagDistintaEdit2_1->SourceDistint = &SourceDistint;
    FrameMagDistintaEdit1_1->Inizializza();
    FrameMagDistintaEdit2_1->Inizializza();
    FrameMagDistintaPulsanti1->Inizializza(MultiLivello());
    decimali_ = FrameMagDistintaEdit1_1->Decimali;
    NotebookDistintEdit->setCurrentIndex(0);
    NotebookDistintEditPageChanged();
}

bool TPaginaDistinta::MultiLivello() const
{
    return Mag->Contesto()->ValoreTabX(QStringLiteral("AbilitaDistMul"), false) == QStringLiteral("1");
}

QString TPaginaDistinta::Codice() const
{
    if (!Mag->QueryMag.active() || Mag->QueryMag.isEmpty()) return QString();
    return Mag->QueryMag.fieldByName(QStringLiteral("CODICE")).asString();
}

QString TPaginaDistinta::Estensione() const
{
    if (!Mag->QueryMag.active() || Mag->QueryMag.isEmpty()) return QString();
    return Mag->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString();
}

void TPaginaDistinta::PaginaMostrata()
{
    FrameMagDistintaEdit1_1->AbilitaControlli(true);
    FrameMagDistintaPulsanti1->AbilitaControlli2(false);
    VaiADistinta();
}

void TPaginaDistinta::DisabilitaEditazione()
{
    FrameMagDistintaPulsanti1->DisabilitaEditazione();
    for (QPushButton* b : {FrameMagDistintaEdit1_1->ButtonDuplicaDistintaSu, FrameMagDistintaEdit1_1->ButtonMoltiplicaDistintaEstensione,
                           FrameMagDistintaEdit1_1->ButtonSostituzioneComponente})
        b->setEnabled(false);
}

void TPaginaDistinta::VaiADistinta()
{
    const QString codice = Codice();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Mag->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        const distinta::TTestoDistinta t =
            distinta::ComponiDistinta(ctx->IBDatabase1, ctx->IBTransaction1, codice, Estensione(), 0, MultiLivello());
        TFrameMagDistintaPulsanti* b = FrameMagDistintaPulsanti1;
        b->EditTotLivelli->setText(QString::number(t.Livelli));
        b->EditTotComponenti->setText(QString::number(t.Righe));
        b->SelezioneLivelloAttiva = false;
        b->CompilaComboLivello(t.Livelli);
        b->ComboLivello->setCurrentIndex(t.Livelli - 1);
        b->SelezioneLivelloAttiva = true;
        QueryDistint.close();
        ImpostaIstruzione(QueryDistint, t.Sql, t.Parametri);
        QueryDistint.open();
    } catch (const std::exception& e) {
        FrameMagDistintaPulsanti1->SelezioneLivelloAttiva = true;
        distinta::Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della distinta"), distinta::TestoEccezione(e)));
    }
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ComboLivelloSelect()
{
    if (!FrameMagDistintaPulsanti1->SelezioneLivelloAttiva) return;
    const int limite = FrameMagDistintaPulsanti1->ComboLivello->currentText().toInt();
    TTabXForm* ctx = Mag->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        const distinta::TTestoDistinta t =
            distinta::ComponiDistinta(ctx->IBDatabase1, ctx->IBTransaction1, Codice(), Estensione(), limite, MultiLivello());
        QueryDistint.close();
        ImpostaIstruzione(QueryDistint, t.Sql, t.Parametri);
        QueryDistint.open();
    } catch (const std::exception& e) {
        distinta::Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della distinta"), distinta::TestoEccezione(e)));
    }
}

void TPaginaDistinta::QueryDistintAfterOpen()
{
    QString fq = QStringLiteral(",0");
    if (decimali_ > 0) fq += QStringLiteral(".") + QString(decimali_, QLatin1Char('0'));
    if (plat::Field* q = QueryDistint.findField(QStringLiteral("QUANTITACOMPONENTE"))) {
        const QString f = fq;
        q->displayText = [f](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat()); };
    }
    if (plat::Field* l = QueryDistint.findField(QStringLiteral("LIVELLO"))) l->visible = false;
    if (auto* m = qobject_cast<plat::DatasetModel*>(GridDistint->model())) m->refreshColumns();
    // The columns of the form just opened (single- or multi-level) get
    // widths of their own, not those of the form shown before.
    GridDistint->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    for (int i = 1; i <= 5; ++i) {
        auto* m = qobject_cast<plat::DatasetModel*>(GridDistint->model());
        const int c = m ? m->columnOfField(QStringLiteral("L%1").arg(i)) : -1;
        if (c >= 0) GridDistint->setColumnWidth(c, 20);
    }
    FrameMagDistintaEdit1_1->CalcolaValoreDistinta();
}

void TPaginaDistinta::SettaggioInterfacciaDistinta(int stato)
{
    StatoDistinta = stato;
    if (stato == 1) FrameMagDistintaEdit2_1->SettaPerInserimento(NRigaDistinta);
    else if (stato == 2) FrameMagDistintaEdit2_1->SettaPerEditazione();
    GridDistint->setEnabled(stato == 0);
    Mag->TabSetMag->setEnabled(stato == 0);
    NotebookDistintEdit->setCurrentIndex(stato == 0 ? 0 : 1);
    NotebookDistintEditPageChanged();
    if (stato != 0) FrameMagDistintaEdit2_1->EditCodiceComponente->setFocus();
    GridDistint->viewport()->update();
}

void TPaginaDistinta::NotebookDistintEditPageChanged()
{
    FrameMagDistintaEdit1_1->AbilitaControlli(false);
    FrameMagDistintaEdit2_1->AbilitaControlli(false);
    if (NotebookDistintEdit->currentIndex() == 0) {
        FrameMagDistintaEdit1_1->AbilitaControlli(true);
        FrameMagDistintaPulsanti1->AbilitaControlli2(false);
    } else {
        FrameMagDistintaEdit2_1->AbilitaControlli(true);
        FrameMagDistintaPulsanti1->AbilitaControlli2(true);
    }
}

void TPaginaDistinta::riapri(int riga, const QString& nRiga)
{
    try {
        QueryDistint.close();
        QueryDistint.open();
        if (!nRiga.isEmpty()) {
            const QString campo = QueryDistint.findField(QStringLiteral("NRIGA")) ? QStringLiteral("NRIGA") : QStringLiteral("L1");
            if (campo == QStringLiteral("NRIGA") || !QueryDistint.findField(QStringLiteral("LIVELLO"))) {
                QueryDistint.locate(campo, nRiga.toInt());
            } else {
                QueryDistint.locate(QStringList{campo, QStringLiteral("LIVELLO")}, QVariantList{nRiga.toInt(), QStringLiteral("L1")});
            }
        } else if (riga >= 0 && !QueryDistint.isEmpty()) {
            QueryDistint.moveTo(std::min(riga, QueryDistint.recordCount() - 1));
        }
    } catch (const std::exception& e) {
        distinta::Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della distinta"), distinta::TestoEccezione(e)));
    }
}

bool TPaginaDistinta::rigaPropria(const QString& avviso)
{
    // In the multi-level grid only the article's own rows (L1) are its.
    const bool multi = QueryDistint.findField(QStringLiteral("LIVELLO")) != nullptr;
    if (multi && QueryDistint.fieldByName(QStringLiteral("LIVELLO")).asString() != QStringLiteral("L1")) {
        distinta::Avviso(avviso);
        return false;
    }
    NRigaDistinta = QueryDistint.fieldByName(multi ? QStringLiteral("L1") : QStringLiteral("NRIGA")).asString();
    return true;
}

QString TPaginaDistinta::testoQuantita() const { return FrameMagDistintaEdit1_1->EditQuantitaComponente->text(); }

// ---------------------------------------------------------------- rows

namespace {
ParametriSql chiaveArticolo(const QString& codice, const QString& estensione)
{
    return {{QStringLiteral("ART"), codice}, {QStringLiteral("EST"), distinta::EstensioneDistint(estensione)}};
}
const QString kDoveArticolo = QStringLiteral("WHERE (CODICEARTICOLO=:ART) AND (ESTENSIONECODICE=:EST)");
// The materials of the article's steps that use a component (DISTLAV
// without extension: NULL, compared as '').
const QString kUsiComponente = QStringLiteral(
    "WHERE (IDDISTLAV IN (SELECT ID FROM DISTLAV WHERE (CODICEARTICOLO=:ART) AND (COALESCE(ESTENSIONECODICE,'')=:ESTL))) "
    "AND (CODICECOMPONENTE=:COMP) AND (COALESCE(ESTENSIONECODICECOMP,'')=:ESTCOMP)");
} // namespace

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonNuovoClick()
{
    const QString codice = Codice();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Mag->Contesto();
    const QString fallito = QStringLiteral("Errore interno: impossibile inserire un nuovo record");
    ParametriSql p = chiaveArticolo(codice, Estensione());
    try {
        const int n = distinta::ProssimoNumero(ctx, Mag->Transazione2, QStringLiteral("SELECT MAX(NRIGA) AS M FROM DISTINT ") + kDoveArticolo, p);
        // NRIGA is a small integer.
        if (n > 32767) throw plat::DatasetError(QStringLiteral("NRIGA"));
        NRigaDistinta = QString::number(n);
    } catch (const std::exception&) {
        distinta::Errore(fallito);
        return;
    }
    p.push_back({QStringLiteral("NRIGA"), NRigaDistinta.toInt()});
    if (!distinta::Scrivi(ctx, QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO,ESTENSIONECODICE,NRIGA) VALUES (:ART,:EST,:NRIGA)"), p, fallito))
        return;
    SettaggioInterfacciaDistinta(1);
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonEditaClick()
{
    if (!QueryDistint.active() || QueryDistint.isEmpty()) {
        distinta::Informa(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    if (!rigaPropria(QStringLiteral("Attenzione: è possibile editare solo componenti di livello 1"))) return;
    TTabXForm* ctx = Mag->Contesto();
    ParametriSql p = chiaveArticolo(Codice(), Estensione());
    p.push_back({QStringLiteral("NRIGA"), NRigaDistinta.toInt()});
    if (!distinta::Blocca(ctx, Mag->Transazione2,
                          QStringLiteral("UPDATE DISTINT SET NRIGA=NRIGA ") + kDoveArticolo + QStringLiteral(" AND (NRIGA=:NRIGA)"), p,
                          QStringLiteral("Attenzione: il componente corrente è in uso da un'altro utente")))
        return;
    ComponenteInModifica = FrameMagDistintaEdit1_1->EditCodiceComponente->text();
    EstensioneInModifica = FrameMagDistintaEdit1_1->EditEstensioneCodiceComponente->text();
    QuantitaInModifica = testoQuantita();
    SettaggioInterfacciaDistinta(2);
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonMemorizzaClick()
{
    if (StatoDistinta == 0) return;
    try { Mag->Transazione2.restart(); } catch (const std::exception&) {}
    const QString codice = Codice(), estensione = Estensione();
    if (!FrameMagDistintaEdit2_1->Memorizza(codice, estensione, NRigaDistinta, StatoDistinta)) return;
    TTabXForm* ctx = Mag->Contesto();
    if (StatoDistinta == 2) {
        TFrameMagDistintaEdit2* ed = FrameMagDistintaEdit2_1;
        const QString nuovo = ed->EditCodiceComponente->text().trimmed();
        const QString nuovaEst = ed->EditEstensioneCodiceComponente->text().trimmed();
        auto usi = [&](const QString& comp, const QString& est) {
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(st, QStringLiteral("SELECT COALESCE(COUNT(*),0) AS TOT FROM DISTART ") + kUsiComponente,
                              {{QStringLiteral("ART"), codice}, {QStringLiteral("ESTL"), estensione},
                               {QStringLiteral("COMP"), comp}, {QStringLiteral("ESTCOMP"), est}});
            st.execQuery();
            return st.fieldByName(QStringLiteral("TOT")).asInteger();
        };
        // a. The component changed: carried into the steps' materials.
        if (!ComponenteInModifica.isEmpty() && (nuovo != ComponenteInModifica || nuovaEst != EstensioneInModifica)) {
            ParametriSql p = {{QStringLiteral("ART"), codice}, {QStringLiteral("ESTL"), estensione},
                              {QStringLiteral("COMP"), ComponenteInModifica}, {QStringLiteral("ESTCOMP"), EstensioneInModifica},
                              {QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("NUOVAEST"), nuovaEst.isEmpty() ? QVariant() : QVariant(nuovaEst)}};
            const QString sql = QStringLiteral("UPDATE DISTART SET CODICECOMPONENTE=:NUOVO, ESTENSIONECODICECOMP=:NUOVAEST ") + kUsiComponente;
            try {
                ctx->IBTransaction1.startIfNeeded();
                if (usi(ComponenteInModifica, EstensioneInModifica) > 0 &&
                    plat::messageDlg(QStringLiteral("L'articolo appena modificato compariva in alcune lavorazioni, aggiorno con il nuovo codice?"),
                                     plat::MsgType::Information, plat::mbYesNo) == plat::mrYes) {
                    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                    ImpostaIstruzione(st, sql, p);
                    st.execute();
                    ctx->IBTransaction1.commitRetaining();
                }
            } catch (const std::exception&) {
                try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
                SalvaErroreSql(sql, p, QString(), QStringLiteral("errore.sql"));
                plat::showMessage(QStringLiteral("È avvenuto un errore durante l'aggiornamento"));
            }
        }
        // b. The quantity changed (compared as numbers: "2" equals "2,00").
        bool v1 = false, v2 = false;
        const QVariant prima = articolo::Decimale(QuantitaInModifica, v1);
        const QVariant dopo = articolo::Decimale(ed->EditQuantitaComponente->text(), v2);
        const bool cambiata = !QuantitaInModifica.isEmpty() &&
                              (!v1 || !v2 || prima.isNull() != dopo.isNull() || std::abs(prima.toDouble() - dopo.toDouble()) > 1e-9);
        if (cambiata) {
            ParametriSql p = {{QStringLiteral("ART"), codice}, {QStringLiteral("ESTL"), estensione},
                              {QStringLiteral("COMP"), nuovo}, {QStringLiteral("ESTCOMP"), nuovaEst}, {QStringLiteral("QTA"), dopo}};
            const QString sql = QStringLiteral("UPDATE DISTART SET QUANTITA=:QTA ") + kUsiComponente;
            try {
                ctx->IBTransaction1.startIfNeeded();
                if (usi(nuovo, nuovaEst) > 0 &&
                    distinta::Conferma(QStringLiteral("L'articolo appena modificato compare in alcune lavorazioni, aggiorno con la nuova quantità?"))) {
                    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                    ImpostaIstruzione(st, sql, p);
                    st.execute();
                    ctx->IBTransaction1.commitRetaining();
                }
            } catch (const std::exception&) {
                try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
                SalvaErroreSql(sql, p);
                distinta::Errore(QStringLiteral("Errore interno durante l'aggiornamento delle distinte lavorazioni"));
            }
        }
    }
    riapri(-1, NRigaDistinta);
    SettaggioInterfacciaDistinta(0);
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonAnnullaClick()
{
    if (StatoDistinta == 0) return;
    try { Mag->Transazione2.restart(); } catch (const std::exception&) {}
    if (StatoDistinta == 1) {
        ParametriSql p = chiaveArticolo(Codice(), Estensione());
        p.push_back({QStringLiteral("NRIGA"), NRigaDistinta.toInt()});
        distinta::Scrivi(Mag->Contesto(), QStringLiteral("DELETE FROM DISTINT ") + kDoveArticolo + QStringLiteral(" AND (NRIGA=:NRIGA)"), p,
                         QStringLiteral("Errore interno: cancellare manualmente il record con NRIGA ") + NRigaDistinta);
    }
    SettaggioInterfacciaDistinta(0);
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonEliminaClick()
{
    if (!QueryDistint.active() || QueryDistint.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    if (!rigaPropria(QStringLiteral("Attenzione: è possibile eliminare solo componenti di livello 1"))) return;
    const QString codice = Codice(), estensione = Estensione();
    TTabXForm* ctx = Mag->Contesto();
    ParametriSql riga = chiaveArticolo(codice, estensione);
    riga.push_back({QStringLiteral("NRIGA"), NRigaDistinta.toInt()});
    if (!distinta::Esiste(ctx, Mag->Transazione2, QStringLiteral("SELECT NRIGA FROM DISTINT ") + kDoveArticolo + QStringLiteral(" AND (NRIGA=:NRIGA)"),
                          riga))
        return;
    if (!distinta::Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    const QString comp = QueryDistint.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString();
    const QString estComp = QueryDistint.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString();
    const ParametriSql usi = {{QStringLiteral("ART"), codice}, {QStringLiteral("ESTL"), estensione},
                              {QStringLiteral("COMP"), comp}, {QStringLiteral("ESTCOMP"), estComp}};
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT COALESCE(COUNT(*),0) AS TOT FROM DISTART ") + kUsiComponente, usi);
        st.execQuery();
        const int tot = st.fieldByName(QStringLiteral("TOT")).asInteger();
        st.close();
        if (tot > 0) {
            // Steps that use the component and would keep no other material
            // (another material: not this code with this extension).
            plat::Statement c(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(
                c,
                QStringLiteral("SELECT COUNT(*) AS TOT FROM DISTLAV A WHERE (A.CODICEARTICOLO=:ART) AND (COALESCE(A.ESTENSIONECODICE,'')=:ESTL) "
                               "AND EXISTS (SELECT 1 FROM DISTART U WHERE (U.IDDISTLAV=A.ID) AND (U.CODICECOMPONENTE=:COMP) "
                               "AND (COALESCE(U.ESTENSIONECODICECOMP,'')=:ESTCOMP)) "
                               "AND NOT EXISTS (SELECT 1 FROM DISTART B WHERE (B.IDDISTLAV=A.ID) AND NOT ((B.CODICECOMPONENTE=:COMP) "
                               "AND (COALESCE(B.ESTENSIONECODICECOMP,'')=:ESTCOMP)))"),
                usi);
            c.execQuery();
            const bool svuota = c.fieldByName(QStringLiteral("TOT")).asInteger() > 0;
            c.close();
            const QString domanda = QStringLiteral("Il materiale è utilizzato in alcune lavorazioni: procedo a cancellare rimuovendolo anche dalle lavorazioni?");
            const int r = svuota ? plat::messageDlg(domanda + QStringLiteral("\r\n(L'eliminazione lascerà una o più lavorazioni senza componenti)"),
                                                    plat::MsgType::Warning, plat::mbYesNo, plat::mbNo)
                                 : plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYesNo, plat::mbNo);
            if (r != plat::mrYes) return;
            const QString sql = QStringLiteral("DELETE FROM DISTART ") + kUsiComponente;
            try {
                plat::Statement d(&ctx->IBDatabase1, &ctx->IBTransaction1);
                ImpostaIstruzione(d, sql, usi);
                d.execute();
                ctx->IBTransaction1.commitRetaining();
            } catch (const std::exception&) {
                try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
                SalvaErroreSql(sql, usi);
                distinta::Errore(QStringLiteral("Errore interno durante l'aggiornamento delle distinte lavorazioni"));
            }
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    const int posizione = QueryDistint.recNo();
    if (!distinta::Scrivi(ctx, QStringLiteral("DELETE FROM DISTINT ") + kDoveArticolo + QStringLiteral(" AND (NRIGA=:NRIGA)"), riga,
                          QStringLiteral("Errore interno: impossibile eliminare il record selezionato")))
        return;
    riapri(posizione);
    if (!QueryDistint.isEmpty() && rinumera()) riapri(posizione);
}

bool TPaginaDistinta::rinumera()
{
    // The own rows in ascending number: each new number is free when given.
    TTabXForm* ctx = Mag->Contesto();
    GridDistint->setEnabled(false);
    bool ok = true;
    try {
        ctx->IBTransaction1.startIfNeeded();
        std::vector<int> numeri;
        {
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(st, QStringLiteral("SELECT NRIGA FROM DISTINT ") + kDoveArticolo + QStringLiteral(" ORDER BY NRIGA"),
                              chiaveArticolo(Codice(), Estensione()));
            for (st.execQuery(); !st.eof(); st.next()) numeri.push_back(st.fieldByName(QStringLiteral("NRIGA")).asInteger());
        }
        plat::Statement up(&ctx->IBDatabase1, &ctx->IBTransaction1);
        int contatore = 1;
        for (int n : numeri) {
            if (n != contatore) {
                ParametriSql p = chiaveArticolo(Codice(), Estensione());
                p.push_back({QStringLiteral("NUOVO"), contatore});
                p.push_back({QStringLiteral("NRIGA"), n});
                ImpostaIstruzione(up, QStringLiteral("UPDATE DISTINT SET NRIGA=:NUOVO ") + kDoveArticolo + QStringLiteral(" AND (NRIGA=:NRIGA)"), p);
                up.execute();
            }
            ++contatore;
        }
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno durante la rinumerazione"));
        ok = false;
    }
    GridDistint->setEnabled(true);
    return ok;
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonAzzeraTuttoClick()
{
    if (!QueryDistint.active() || QueryDistint.isEmpty()) {
        distinta::Informa(QStringLiteral("Nessun componente nella distinta"));
        return;
    }
    if (!distinta::Conferma(QStringLiteral("Azzerare la distinta componenti?"), TPredefinito::No)) return;
    if (AzzeraDistinta(Codice(), Estensione())) riapri();
}

bool TPaginaDistinta::AzzeraDistinta(const QString& codice, const QString& estensione)
{
    return distinta::Scrivi(Mag->Contesto(), QStringLiteral("DELETE FROM DISTINT ") + kDoveArticolo, chiaveArticolo(codice, estensione),
                            QStringLiteral("Errore interno durante l'azzeramento"));
}

void TPaginaDistinta::FrameMagDistintaPulsanti1ButtonChiudiClick()
{
    Mag->NoteBookMag->setCurrentIndex(0);
    Mag->TabSetMag->setCurrentIndex(0);
}

// ---------------------------------------------------------------- copies

namespace {

struct RigaCopia {
    QVariant NRiga, Componente, EstComp, Quantita, Descrizione, Prezzo, Seconda, UDM;
};

// Sources and checks read what is committed now (read committed), not the
// main transaction's older snapshot.
std::vector<RigaCopia> righeSorgente(TTabXForm* ctx, const QString& codice, const QString& estensione)
{
    std::vector<RigaCopia> r;
    TransazioneLettura tl(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tl.get());
    ImpostaIstruzione(st, QStringLiteral("SELECT NRIGA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITACOMPONENTE,DESCRIZIONECOMPONENTE,"
                                         "PREZZO,SECONDADESCRIZIONE,UDM FROM DISTINT ") + kDoveArticolo + QStringLiteral(" ORDER BY NRIGA"),
                      chiaveArticolo(codice, estensione));
    for (st.execQuery(); !st.eof(); st.next()) {
        auto v = [&](const char* n) { return st.fieldByName(QString::fromLatin1(n)).v; };
        r.push_back({v("NRIGA"), v("CODICECOMPONENTE"), v("ESTENSIONECODICECOMP"), v("QUANTITACOMPONENTE"),
                     v("DESCRIZIONECOMPONENTE"), v("PREZZO"), v("SECONDADESCRIZIONE"), v("UDM")});
    }
    return r;
}

// A component that follows the article's variant takes the destination's
// extension; none stays none, any other stays.
QString estensioneCopia(const QVariant& estComp, const QString& estSorgente, const QString& estDest)
{
    const QString e = estComp.toString();
    if (e.isEmpty()) return QString();
    if (e == estSorgente) return estDest;
    return e;
}

// Every component must exist; false after "Errore: componente ... inesistente".
bool controllaComponenti(TTabXForm* ctx, const std::vector<RigaCopia>& righe, const QString& estSorgente, const QString& estDest)
{
    TransazioneLettura tl(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tl.get());
    for (const RigaCopia& r : righe) {
        const QString comp = r.Componente.toString();
        const QString est = estensioneCopia(r.EstComp, estSorgente, estDest);
        ParametriSql p = {{QStringLiteral("C"), comp}};
        QString sql = QStringLiteral("SELECT COALESCE(COUNT(*),0) AS TOT FROM ANAMAG WHERE CODICE=:C");
        if (!r.EstComp.toString().isEmpty()) {
            sql += QStringLiteral(" AND ESTENSIONE=:E");
            p.push_back({QStringLiteral("E"), est});
        }
        ImpostaIstruzione(st, sql, p);
        st.execQuery();
        const int tot = st.fieldByName(QStringLiteral("TOT")).asInteger();
        st.close();
        if (tot == 0) {
            plat::showMessage(QStringLiteral("Errore: componente ") + comp + QStringLiteral(" estensione ") + est +
                              QStringLiteral(" inesistente"));
            return false;
        }
    }
    return true;
}

// Empties the destination (when asked) and writes the copy in one
// transaction: all of it or nothing.
bool scriviCopia(TTabXForm* ctx, const std::vector<RigaCopia>& righe, const QString& estSorgente, const QString& codiceDest,
                 const QString& estDest, bool azzera)
{
    const QString sql = QStringLiteral(
        "INSERT INTO DISTINT(CODICEARTICOLO,ESTENSIONECODICE,NRIGA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITACOMPONENTE,"
        "DESCRIZIONECOMPONENTE,PREZZO,SECONDADESCRIZIONE,UDM) VALUES(:ART,:EST,:NRIGA,:COMP,:ESTCOMP,:QTA,:DESCR,:PREZZO,:SECONDA,:UDM)");
    ParametriSql p;
    try {
        if (azzera) {
            plat::Statement d(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(d, QStringLiteral("DELETE FROM DISTINT ") + kDoveArticolo, chiaveArticolo(codiceDest, estDest));
            d.execute();
        }
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        for (const RigaCopia& r : righe) {
            const QString est = estensioneCopia(r.EstComp, estSorgente, estDest);
            auto nulla = [](const QVariant& v) { return v.toString().isEmpty() ? QVariant() : v; };
            p = chiaveArticolo(codiceDest, estDest);
            p.insert(p.end(), {{QStringLiteral("NRIGA"), r.NRiga}, {QStringLiteral("COMP"), nulla(r.Componente)},
                               {QStringLiteral("ESTCOMP"), est.isEmpty() ? QVariant() : QVariant(est)},
                               {QStringLiteral("QTA"), r.Quantita}, {QStringLiteral("DESCR"), nulla(r.Descrizione)},
                               {QStringLiteral("PREZZO"), r.Prezzo}, {QStringLiteral("SECONDA"), nulla(r.Seconda)},
                               {QStringLiteral("UDM"), nulla(r.UDM)}});
            ImpostaIstruzione(st, sql, p);
            st.execute();
        }
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        SalvaErroreSql(sql, p, QString(), QStringLiteral("errore.sql"));
        plat::showMessage(QStringLiteral("È avvenuto un errore durante la duplicazione"));
        return false;
    }
}

} // namespace

bool TPaginaDistinta::DuplicaDistinta(const QString& codice, const QString& estensione, const QString& codiceDest,
                                      const QString& estensioneDest)
{
    TTabXForm* ctx = Mag->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        const std::vector<RigaCopia> righe = righeSorgente(ctx, codice, estensione);
        if (!controllaComponenti(ctx, righe, estensione, estensioneDest)) return false;
        return scriviCopia(ctx, righe, estensione, codiceDest, estensioneDest, false);
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return false;
    }
}

void TPaginaDistinta::FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick()
{
    if (Codice().isEmpty()) return;
    TTabXForm* ctx = Mag->Contesto();
    const QString richiesta = QStringLiteral(
        "<ZynForm><NomeTabella>ANAMAG</NomeTabella><CodiceProgettoForm>505</CodiceProgettoForm><SituazioneForm>2</SituazioneForm>"
        "<CodiceProgetto>505</CodiceProgetto><SituazioneZynGrid>2</SituazioneZynGrid>"
        "<CampiRic><CampoRic><Nome>CODICE</Nome><Etichetta>Articolo</Etichetta></CampoRic><CampoRic><Nome>ESTENSIONE</Nome>"
        "<Etichetta>Estensione</Etichetta></CampoRic><CampoRic><Nome>DESCRIZIONE1</Nome><Etichetta>Descrizione</Etichetta></CampoRic>"
        "<CampoRic><Nome>FORNITORE</Nome><Etichetta>Fornitore</Etichetta></CampoRic></CampiRic>"
        "<CampiRitorno><CampoRitorno>CODICE</CampoRitorno><CampoRitorno>ESTENSIONE</CampoRitorno></CampiRitorno></ZynForm>");
    QString risposta;
    RicercaArticoliSostituibile()(ctx->NumUtente, richiesta, risposta);
    if (risposta.isEmpty()) return;
    QString dest, estDest;
    DividiRisposta(risposta, dest, estDest);
    try {
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        ImpostaIstruzione(st, QStringLiteral("SELECT COALESCE(COUNT(*),0) AS TOT FROM DISTINT ") + kDoveArticolo, chiaveArticolo(dest, estDest));
        st.execQuery();
        if (st.fieldByName(QStringLiteral("TOT")).asInteger() > 0) {
            plat::showMessage(QStringLiteral("Attenzione la distinta dell'articolo ") + dest + QStringLiteral(" estensione ") + estDest +
                              QStringLiteral(" non è vuota"));
            return;
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    if (!DuplicaDistinta(Codice(), Estensione(), dest, estDest)) return;
    Mag->AnnullaSelezioneClick();
    FrameMagDistintaPulsanti1ButtonChiudiClick();
    Mag->QueryMag.locate(QStringList{QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")},
                         QVariantList{dest, estDest.isEmpty() ? QVariant() : QVariant(estDest)});
    Mag->FrameMagEdit1_1->ButtonDistinta->click();
    plat::showMessage(QStringLiteral("Distinta duplicata"));
}

void TPaginaDistinta::FrameMagDistintaEdit1_1ButtonMoltiplicaDistintaEstensioneClick()
{
    const QString codice = Codice(), estensione = Estensione();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Mag->Contesto();
    struct Linea {
        QString Estensione;
        int Righe = 0;
    };
    std::vector<Linea> linee;
    TDistintaMoltiplicaForm d(this);
    try {
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        ImpostaIstruzione(st, QStringLiteral("SELECT a.ESTENSIONE, COUNT(b.NRIGA) AS TOT FROM ANAMAG a LEFT JOIN DISTINT b ON "
                                             "(a.CODICE=b.CODICEARTICOLO AND COALESCE(a.ESTENSIONE,'0')=b.ESTENSIONECODICE) "
                                             "WHERE a.CODICE=:C GROUP BY a.ESTENSIONE ORDER BY a.ESTENSIONE"),
                          {{QStringLiteral("C"), codice}});
        for (st.execQuery(); !st.eof(); st.next()) {
            Linea l{st.fieldByName(QStringLiteral("ESTENSIONE")).asString(), st.fieldByName(QStringLiteral("TOT")).asInteger()};
            auto* it = new QTreeWidgetItem(d.ListView1, {codice, l.Estensione, QString::number(l.Righe)});
            Q_UNUSED(it);
            linee.push_back(l);
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    if (d.showModal() != plat::mrOk) return;
    const bool sovrascrivi = d.CheckBoxSovrascrivi->isChecked();
    // The destinations: every extension without rows and, when overwriting,
    // every other one with rows; never the extension shown.
    std::vector<Linea> destinazioni;
    for (const Linea& l : linee) {
        if (l.Estensione == estensione) continue;
        if (l.Righe == 0 || sovrascrivi) destinazioni.push_back(l);
    }
    try {
        const std::vector<RigaCopia> righe = righeSorgente(ctx, codice, estensione);
        // Every destination's components are checked before any bill is
        // emptied or written.
        for (const Linea& l : destinazioni)
            if (!controllaComponenti(ctx, righe, estensione, l.Estensione)) return;
        for (const Linea& l : destinazioni)
            if (!scriviCopia(ctx, righe, estensione, codice, l.Estensione, l.Righe > 0)) return;
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    plat::showMessage(QStringLiteral("Distinta moltiplicata"));
    riapri(QueryDistint.recNo());
}

void TPaginaDistinta::FrameMagDistintaEdit1_1ButtonSostituzioneComponenteClick()
{
    if (!QueryDistint.active() || QueryDistint.isEmpty()) {
        distinta::Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    if (!rigaPropria(QStringLiteral("Attenzione: è possibile sostituire solo componenti di livello 1"))) return;
    const QString vecchio = QueryDistint.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString();
    const QString vecchiaEst = QueryDistint.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString();
    QString nuovo, nuovaEst, descr;
    TTabXForm* ctx = Mag->Contesto();
    try {
        std::unique_ptr<TMagForm> f(TMagForm::Create(Mag->DM()->SlotContesto));
        f->SettaPerRicerca();
        if (f->showModal() != plat::mrOk || f->QueryMag.isEmpty()) return;
        nuovo = f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString();
        nuovaEst = f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        descr = f->QueryMag.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    const QString codice = Codice(), estensione = Estensione();
    auto nulla = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const QString condVecchio = vecchiaEst.isEmpty() ? QStringLiteral("(ESTENSIONECODICECOMP IS NULL)")
                                                     : QStringLiteral("(ESTENSIONECODICECOMP=:VECCHIAEST)");
    ParametriSql p = {{QStringLiteral("ART"), codice}, {QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("NUOVAEST"), nulla(nuovaEst)},
                      {QStringLiteral("VECCHIO"), vecchio}};
    if (!vecchiaEst.isEmpty()) p.push_back({QStringLiteral("VECCHIAEST"), vecchiaEst});
    const int posizione = QueryDistint.recNo();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ParametriSql p1 = p;
        p1.push_back({QStringLiteral("EST"), distinta::EstensioneDistint(estensione)});
        p1.push_back({QStringLiteral("DESCR"), nulla(descr)});
        ImpostaIstruzione(st, QStringLiteral("UPDATE DISTINT SET CODICECOMPONENTE=:NUOVO,ESTENSIONECODICECOMP=:NUOVAEST,"
                                             "DESCRIZIONECOMPONENTE=:DESCR WHERE (CODICEARTICOLO=:ART) AND (ESTENSIONECODICE=:EST) "
                                             "AND (CODICECOMPONENTE=:VECCHIO) AND ") + condVecchio,
                          p1);
        st.execute();
        ParametriSql p2 = p;
        QString condLav = QStringLiteral("(ESTENSIONECODICE IS NULL)");
        if (!estensione.isEmpty()) {
            condLav = QStringLiteral("(ESTENSIONECODICE=:ESTL)");
            p2.push_back({QStringLiteral("ESTL"), estensione});
        }
        ImpostaIstruzione(st, QStringLiteral("UPDATE DISTART SET CODICECOMPONENTE=:NUOVO,ESTENSIONECODICECOMP=:NUOVAEST "
                                             "WHERE (CODICECOMPONENTE=:VECCHIO) AND ") + condVecchio +
                                  QStringLiteral(" AND (IDDISTLAV IN (SELECT ID FROM DISTLAV WHERE (CODICEARTICOLO=:ART) AND ") +
                                  condLav + QStringLiteral("))"),
                          p2);
        st.execute();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
        distinta::Errore(QStringLiteral("Errore interno durante la sostituzione:\r\n") + distinta::TestoEccezione(e));
        return;
    }
    riapri(posizione);
}

void TPaginaDistinta::FrameMagEdit1_1ButtonStampaDistintaClick()
{
    const QString codice = Codice();
    if (codice.isEmpty()) {
        distinta::Avviso(QStringLiteral("Selezionare un articolo"));
        return;
    }
    const QString estensione = Estensione();
    TTabXForm* ctx = Mag->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 NRIGA FROM DISTINT ") + kDoveArticolo, chiaveArticolo(codice, estensione));
        st.execQuery();
        if (st.eof()) {
            distinta::Avviso(QStringLiteral("L'articolo selezionato non ha nessuna distinta"));
            return;
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
        return;
    }
    TRichiestaStampa r;
    try {
        r.Imposta(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM DISTINT WHERE (CODICEARTICOLO=") + letterale(codice) +
                                                   QStringLiteral(") AND(ESTENSIONECODICE=") +
                                                   letterale(distinta::EstensioneDistint(estensione)) + QStringLiteral(") ORDER BY NRIGA"));
        r.Imposta(QStringLiteral("NomeReport"), ctx->GetV(QStringLiteral("BinDir")) + QStringLiteral("Report/Distint.LST"));
        r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa diretta"));
        r.ImpostaAzione(TRichiestaStampa::TAzione::AnteprimaDiretta);
        r.AggiungiVariabile(QStringLiteral("CodicePrincipale"), codice);
        StampaArticoliSostituibile()(ctx->NumUtente, r.Testo());
    } catch (const std::exception& e) {
        distinta::Errore(QStringLiteral("Richiesta di stampa non valida:\r\n") + distinta::TestoEccezione(e));
    }
}

} // namespace warf
