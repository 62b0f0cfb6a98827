/*
 * Turns seven typed criteria into SQL conditions with bound values and a readable summary, and
 * builds the page that collects them beside the current row's values. Text goes from the edits
 * through Criteri to ComponiCriteriRicerca, and PresenzaInGriglia uses the resulting fragment to
 * test whether one article is still selected. Inizializza must run before the page can query,
 * since it supplies the data module; until then the methods that need the module return early or
 * use a default.
 */
#include "articles/register/RicercheMag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "articles/data/ChiamateEsterne.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QString TestoAnnullamentoFiltroCorrente()
{
    return QStringLiteral("ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 ARTICOLO CORRENTE");
}

TFrammentoSql ComponiCriteriRicerca(const TCriteriRicercaMag& c)
{
    TFrammentoSql r;
    QStringList righe;
    int n = 0;
    // Adds one containment condition, or nothing for an empty text. The counter advances only for
    // criteria given, so with just Estensione "x" and Fornitore "rossi" the parameters are
    // CRITERIO1 = %X% and CRITERIO2 = %ROSSI%. Names and values therefore stay paired whichever
    // fields are filled.
    auto contiene = [&](const QString& testo, const QString& colonnaSql, const QString& nome) {
        if (testo.isEmpty()) return;
        const QString alto = testo.toUpper();
        const QString param = QStringLiteral("CRITERIO%1").arg(++n);
        righe << QStringLiteral("AND(UPPER(%1) LIKE :%2)").arg(colonnaSql, param);
        // The wildcards belong to the bound value, so the typed text never becomes part of the
        // SQL. The summary below takes the upper-cased text without ApiceAcuto.
        r.Parametri.emplace_back(param, QLatin1Char('%') + ApiceAcuto(alto) + QLatin1Char('%'));
        r.Riepilogo += QStringLiteral("UPPER(%1) LIKE %%2%;").arg(nome, alto);
    };
    contiene(c.Codice, QStringLiteral("ANAMAG.CODICE"), QStringLiteral("CODICE"));
    contiene(c.Estensione, QStringLiteral("ANAMAG.ESTENSIONE"), QStringLiteral("ESTENSIONE"));
    contiene(c.CodiceArt2, QStringLiteral("ANAMAG.CODICE2"), QStringLiteral("CODICE2"));
    contiene(c.Descrizione, QStringLiteral("ANAMAG.DESCRIZIONE1"), QStringLiteral("DESCRIZIONE1"));
    contiene(c.Fornitore, QStringLiteral("ANAMAG.FORNITORE"), QStringLiteral("FORNITORE"));
    // The only condition outside ANAMAG: a query that takes this fragment must also have PROGMAG
    // in its FROM clause.
    contiene(c.Ubicazione, QStringLiteral("PROGMAG.UBICAZIONE"), QStringLiteral("UBICAZIONE"));
    bool ok = false;
    const QString id = c.ID.trimmed();
    const qlonglong v = id.toLongLong(&ok);
    // The ID is matched exactly, not by containment. " 42 " is trimmed and gives ID=42; "12a",
    // blanks or a number too large for 64 bits leave no condition and no summary entry.
    if (!id.isEmpty() && ok) {
        righe << QStringLiteral("AND(ANAMAG.ID=:CRITERIOID)");
        r.Parametri.emplace_back(QStringLiteral("CRITERIOID"), v);
        r.Riepilogo += QStringLiteral("ID=") + id + QLatin1Char(';');
    }
    // Each line starts with AND, so the text can only follow an existing WHERE condition. With no
    // criteria it is empty and narrows nothing.
    r.Testo = righe.join(QLatin1Char('\n'));
    return r;
}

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
    EditEstensione->setMaximumWidth(60);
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
    auto corrente = [this](const char* nome) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        // Without a focus policy the tab key passes over these edits and moves among the criteria
        // and buttons only.
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    DBEditCodice = corrente("DBEditCodice");
    DBEditEstensione = corrente("DBEditEstensione");
    DBEditCodiceArt2 = corrente("DBEditCodiceArt2");
    DBEditDescrizione1 = corrente("DBEditDescrizione1");
    DBEditDescrizione2 = corrente("DBEditDescrizione2");
    DBEditFornitore = corrente("DBEditFornitore");
    DBEditUbicazione = corrente("DBEditUbicazione");
    DBEditID = corrente("DBEditID");
    // Criterion on the left, the current row's value on the right.
    int r = 0;
    g->addWidget(ButtonCodice, r, 0);
    g->addWidget(EditCodice, r, 1);
    g->addWidget(EditEstensione, r, 2);
    g->addWidget(DBEditCodice, r, 3);
    // The post-increment sits on the last widget of a row and moves on to the next one. A widget
    // added to this row after it would land one row lower.
    g->addWidget(DBEditEstensione, r++, 4);
    g->addWidget(ButtonCodiceArt2, r, 0);
    g->addWidget(EditCodiceArt2, r, 1);
    g->addWidget(DBEditCodiceArt2, r++, 3);
    g->addWidget(ButtonDescrizione, r, 0);
    g->addWidget(EditDescrizione, r, 1, 1, 2);
    g->addWidget(DBEditDescrizione1, r++, 3, 1, 2);
    // The second description has a row of its own with no criterion on its left, since the search
    // covers DESCRIZIONE1 only.
    g->addWidget(DBEditDescrizione2, r++, 3, 1, 2);
    g->addWidget(ButtonFornitore, r, 0);
    g->addWidget(EditFornitore, r, 1);
    g->addWidget(DBEditFornitore, r++, 3);
    g->addWidget(ButtonUbicazione, r, 0);
    g->addWidget(EditUbicazione, r, 1);
    g->addWidget(DBEditUbicazione, r++, 3);
    g->addWidget(ButtonID, r, 0);
    g->addWidget(EditID, r, 1);
    g->addWidget(DBEditID, r++, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    alto->addLayout(g, 1);
    // Sets the four button members, so it has to come before ButtonAttivaSel is used at the end of
    // the constructor.
    auto* b = CreaPulsantiRicerche(this, ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi);
    alto->addLayout(b);
    l->addLayout(alto);
    AreaGriglia = new QWidget(this);
    auto* ag = new QVBoxLayout(AreaGriglia);
    ag->setContentsMargins(0, 0, 0, 0);
    // With stretch 1 against the criteria's 0, the grid area takes the height left over when the
    // window grows.
    l->addWidget(AreaGriglia, 1);
    InvioAttivaPulsante(ButtonAttivaSel,
                        {EditCodice, EditEstensione, EditCodiceArt2, EditDescrizione, EditFornitore, EditUbicazione, EditID});
}

void TFrameMagRicerche::Inizializza(TDataModuleWarf* modulo, plat::DataSource* sorgente)
{
    modulo_ = modulo;
    // Pairs each read-only edit with its list column; all share one data source, so they follow
    // the same current row.
    const std::pair<plat::DBEdit*, const char*> legami[] = {
        {DBEditCodice, "CODICE"},         {DBEditEstensione, "ESTENSIONE"},     {DBEditCodiceArt2, "CODICE2"},
        {DBEditDescrizione1, "DESCRIZIONE1"}, {DBEditDescrizione2, "DESCRIZIONE2"}, {DBEditFornitore, "FORNITORE"},
        {DBEditUbicazione, "UBICAZIONE"}, {DBEditID, "ID"}};
    for (const auto& [e, campo] : legami) {
        e->setDataSource(sorgente);
        e->setDataField(QString::fromLatin1(campo));
    }
}

// Selects the article under the current warehouse, opening and criteria; one row is enough to
// count as present. True also stands for "not known": it is the answer without a module and after
// a failed query, and in both cases the criteria stay.
bool TFrameMagRicerche::PresenzaInGriglia(qint64 idArticolo)
{
    if (!modulo_) return true;
    TTabXForm* ctx = modulo_->Contesto();
    bool presente = true;
    try {
        ctx->IBTransaction1.startIfNeeded();
        const TFrammentoSql f = ComponiPresenzaInGriglia(modulo_->MagazzinoCorrente, modulo_->IDAperturaCorrente,
                                                         AggiungiSQLCriteriDiRicerca(), idArticolo);
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, f.Testo, f.Parametri);
        q.open();
        presente = !q.eof();
        q.close();
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                         plat::mbOK);
        return true;
    }
    if (!presente) {
        // Only the edits are emptied here; the list is not queried again. The method still returns
        // false, which tells the caller that the criteria have just been dropped.
        AnnullaCriteriDiRicerca();
        plat::messageDlg(TestoAnnullamentoFiltroCorrente(), plat::MsgType::Warning, plat::mbOK);
    }
    return presente;
}

void TFrameMagRicerche::ButtonFornitoreClick()
{
    if (!modulo_) return;
    try {
        // The text already typed is handed to the search. If that throws, setText is not reached
        // and the criterion keeps its value.
        EditFornitore->setText(RicercaFornitoreArticoli(modulo_, window(), EditFornitore->text()));
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                         plat::mbOK);
    }
}

void TFrameMagRicerche::FrameEnter()
{
    QString fuoco;
    if (modulo_) {
        // A setting that cannot be read is no reason to stop the user: the text stays empty and
        // the focus goes to the code, as for any value other than DESCRIZIONE.
        try {
            fuoco = modulo_->Contesto()->ValoreTabX(QStringLiteral("FuocoRicMag"), false).trimmed();
        } catch (const std::exception&) {
        }
    }
    (fuoco == QStringLiteral("DESCRIZIONE") ? EditDescrizione : EditCodice)->setFocus();
}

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
    // The values are matched to the struct's fields by position. All are QString, so a changed
    // order would still compile and search the wrong columns.
    return TCriteriRicercaMag{EditCodice->text(),  EditEstensione->text(), EditCodiceArt2->text(), EditDescrizione->text(),
                              EditFornitore->text(), EditUbicazione->text(), EditID->text()};
}

} // namespace warf
