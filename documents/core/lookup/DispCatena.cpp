/*
 * Finds the chain of replaced codes an article belongs to, reads its levels with their stock and
 * works out what to offer in place of the typed code. ArticoloConCatena has to run first: it fills
 * QueryCatena for the grid and, in mode 0, TabCatena with the proposal, and its result says
 * whether there is a choice to put to the user. GrigliaCatena colours the cells by asking the form
 * about both. The modal result then tells where the answer is: mrOk for the proposals, mrYes for
 * the current chain row, mrCancel for the typed code.
 */
#include "documents/core/lookup/DispCatena.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kNessuna = QStringLiteral("0");

// A chain stores "0" for no extension; the register stores NULL.
QString estensioneCatena(const QString& e) { return e.trimmed().isEmpty() ? kNessuna : e.trimmed(); }

// The stock of a level as a whole number: a fraction of a piece cannot be
// proposed, so it is left out rather than rounded up.
qint64 quantitaIntera(double q) { return qint64(std::trunc(q)); }

void avviso(const QString& testo, QWidget* owner)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, owner);
}

} // namespace

// The chain grid: the typed article's code columns in yellow, the stock of
// a level that has a proposal in lime.
class GrigliaCatena : public plat::DatasetModel {
public:
    GrigliaCatena(TDispCatenaForm* form) : plat::DatasetModel(&form->QueryCatena, form), form_(form) {}
    // Decides the background role alone, and just while the query is open; the other roles go to
    // the base model. Cells are read by row number, so painting asks for no move of the current
    // row, which carries the user's choice.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::BackgroundRole || !dataset() || !dataset()->active())
            return plat::DatasetModel::data(i, role);
        plat::Dataset& q = *dataset();
        const plat::Field* f = fieldAt(i.column());
        if (!f) return QVariant();
        const QString nome = f->fieldName().toUpper();
        const QString codice = q.rowValue(i.row(), q.fieldIndex(QStringLiteral("CODICE"))).toString();
        const QString estensione = q.rowValue(i.row(), q.fieldIndex(QStringLiteral("ESTENSIONE"))).toString();
        if (nome == QLatin1String("CODICE") || nome == QLatin1String("CODICE2") || nome == QLatin1String("ESTENSIONE"))
            return form_->articoloDigitato(codice, estensione) ? QVariant(QColor(255, 255, 0)) : QVariant();
        // Lime can appear in mode 0 only: haProposta searches TabCatena, and mode 1 leaves that
        // table empty.
        if (nome == QLatin1String("QTA_PRESENTE"))
            return form_->haProposta(codice, estensione) ? QVariant(QColor(0, 255, 0)) : QVariant();
        return QVariant();
    }

private:
    TDispCatenaForm* form_;
};

// The data module is reached through slotModulo at each use, and already here for the database
// context, so the slot must point to an existing module before the dialog is built. No chain is
// read yet.
TDispCatenaForm::TDispCatenaForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& codice,
                                 const QString& estensione, const QString& quantita, int modo)
    : plat::Dialog(owner), slot_(slotModulo), codice_(codice.trimmed()), estensione_(estensione.trimmed()),
      quantita_(quantita.trimmed()), modo_(modo)
{
    setObjectName(QStringLiteral("DispCatenaForm"));
    setCaption(QStringLiteral("Disponibilità catena"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    TTabXForm* ctx = modulo()->Contesto();
    for (plat::Query* q : {&QueryCatena, &QueryAux1}) {
        q->setDatabase(&ctx->IBDatabase1);
        q->setTransaction(&ctx->IBTransaction1);
    }
    // The columns are declared before open(). The table then stays open, and ArticoloConCatena
    // empties it instead of reopening it.
    TabCatena.addField(QStringLiteral("Codice"), plat::FieldType::Text, 20);
    TabCatena.addField(QStringLiteral("Estensione"), plat::FieldType::Text, 3);
    TabCatena.addField(QStringLiteral("Quantita"), plat::FieldType::Integer);
    TabCatena.addField(QStringLiteral("QuantitaPresente"), plat::FieldType::Integer);
    TabCatena.open();

    auto* v = new QVBoxLayout(this);
    LabelDisponibilita = new QLabel(QStringLiteral("Disponibilità:"), this);
    v->addWidget(LabelDisponibilita);
    GridCatena = new QTableView(this);
    GridCatena->setObjectName(QStringLiteral("GridCatena"));
    GridCatena->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCatena->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCatena->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCatena->verticalHeader()->hide();
    ModelloCatena = new GrigliaCatena(this);
    plat::bindTableView(GridCatena, ModelloCatena);
    v->addWidget(GridCatena, 1);
    LabelAttenzione = new QLabel(
        QStringLiteral("Attenzione: la catena di articoli non arriva comunque a soddisfare tutta la quantità richiesta"), this);
    LabelAttenzione->setObjectName(QStringLiteral("LabelAttenzione"));
    LabelAttenzione->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelAttenzione->setWordWrap(true);
    LabelAttenzione->hide();
    v->addWidget(LabelAttenzione);
    LabelDoppioClick = new QLabel(QStringLiteral("Oppure fare doppio click per scegliere uno degli articoli della catena"), this);
    v->addWidget(LabelDoppioClick);
    auto* b = new QHBoxLayout;
    ButtonAccetta = PulsanteDialogo(this, QStringLiteral("Accetta proposta sistema"), "ButtonAccetta", true);
    ButtonForza = PulsanteDialogo(this, QStringLiteral("Forza codice inserito dall'utente"), "ButtonForza", false);
    b->addWidget(ButtonAccetta);
    b->addStretch(1);
    b->addWidget(ButtonForza);
    v->addLayout(b);
    resize(560, 320);
    connect(ButtonAccetta, &QPushButton::clicked, this, [this] { ButtonAccettaClick(); });
    connect(ButtonForza, &QPushButton::clicked, this, [this] { ButtonForzaClick(); });
    connect(GridCatena, &QTableView::doubleClicked, this, [this] { GridCatenaDblClick(); });
    cancelButton_ = ButtonForza;
}

// The code has to match exactly, but both extensions pass through estensioneCatena first: a typed
// "" matches a row holding NULL, blanks or "0".
bool TDispCatenaForm::articoloDigitato(const QString& codice, const QString& estensione) const
{
    return codice == codice_ && estensioneCatena(estensione) == estensioneCatena(estensione_);
}

// Compares raw values without normalising the extension. That works because the proposals were
// copied from the same query the grid shows, so a NULL extension reads as an empty text on both
// sides.
bool TDispCatenaForm::haProposta(const QString& codice, const QString& estensione)
{
    const int c = TabCatena.fieldIndex(QStringLiteral("Codice"));
    const int e = TabCatena.fieldIndex(QStringLiteral("Estensione"));
    for (int r = 0; r < TabCatena.recordCount(); ++r)
        if (TabCatena.rowValue(r, c).toString() == codice && TabCatena.rowValue(r, e).toString() == estensione) return true;
    return false;
}

// Rows have to be added in the order the levels are drawn, because first() and last() are later
// used to reach the oldest and the newest level of the proposal.
void TDispCatenaForm::aggiungiProposta(const QString& codice, const QString& estensione, qint64 quantita, qint64 presente)
{
    TabCatena.append();
    TabCatena.fieldByName(QStringLiteral("Codice")).setValue(codice);
    TabCatena.fieldByName(QStringLiteral("Estensione")).setValue(estensione);
    TabCatena.fieldByName(QStringLiteral("Quantita")).setValue(quantita);
    TabCatena.fieldByName(QStringLiteral("QuantitaPresente")).setValue(presente);
    TabCatena.post();
}

// Clears what an earlier call left, finds the chain, lists its levels and then branches on the
// mode. False means the typed code stays: no code, no chain, a quantity that is not whole, no
// level to list, or a typed article that already is the answer.
bool TDispCatenaForm::ArticoloConCatena()
{
    TabCatena.emptyTable();
    LabelAttenzione->hide();
    QueryCatena.close();
    idCatena_.clear();
    if (codice_.isEmpty()) return false;
    // Mode 0 spreads a whole quantity; anything else cannot be spread and
    // the typed code stays.
    qint64 q = 0;
    if (modo_ == 0) {
        double d = 0;
        // Text that is no number, a fraction such as two and a half, and anything beyond 1e15
        // either way end here. The limit lies below 2^53, up to which a double holds whole numbers
        // exactly, so the cast loses nothing.
        if (!plat::strToFloat(quantita_, d) || d != std::trunc(d) || std::fabs(d) > 1e15) return false;
        q = qint64(d);
    }
    TTabXForm* ctx = modulo()->Contesto();
    ctx->IBTransaction1.startIfNeeded();

    // The chain of the article; where the archive also holds the chains of
    // another company for the same code, the company's own comes first.
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT IDCATENA FROM CATENECAMBICOD WHERE (CODICEARTICOLO=:CODICE) "
                                     "AND (ESTENSIONE=:ESTENSIONE) "
                                     "ORDER BY CASE WHEN DITTA=:DITTA THEN 0 ELSE 1 END, IDCATENA"),
                      {{QStringLiteral("CODICE"), codice_},
                       {QStringLiteral("ESTENSIONE"), estensioneCatena(estensione_)},
                       {QStringLiteral("DITTA"), ctx->Ditta}});
    QueryAux1.open();
    const bool trovata = !QueryAux1.eof() && !QueryAux1.fieldByName(QStringLiteral("IDCATENA")).isNull();
    if (trovata) idCatena_ = QueryAux1.fieldByName(QStringLiteral("IDCATENA")).asString();
    QueryAux1.close();
    if (!trovata) return false;

    // Every level with its own register row (code and extension) and that
    // row's stock in the current warehouse and opening.
    const TDataModuleWarf* mag = modulo()->ModuloMagazzino;
    // Both values are texts. When one is not a number, its parameter is an empty QVariant and not
    // the 0 that toInt() returns on failure, so a warehouse or opening numbered 0 is not read in
    // its place.
    bool okMag = false, okApe = false;
    const int magazzino = mag->MagazzinoCorrente.trimmed().toInt(&okMag);
    const int apertura = mag->IDAperturaCorrente.trimmed().toInt(&okApe);
    // The join to ANAMAG drops levels without a register row, while the outer join to PROGMAG
    // keeps a level without a stock row and shows it with 0.
    QString sql = QStringLiteral(
        "SELECT A.LIVELLO,B.CODICE,B.ESTENSIONE,B.CODICE2,"
        "COALESCE(C.QUANTITAPRESENTE,0) AS QTA_PRESENTE "
        "FROM CATENECAMBICOD A JOIN ANAMAG B ON "
        "(A.CODICEARTICOLO=B.CODICE) AND (A.ESTENSIONE=COALESCE(B.ESTENSIONE,'0')) "
        "LEFT JOIN PROGMAG C ON "
        "(B.CODICE=C.CODICE) AND (A.ESTENSIONE=COALESCE(C.ESTENSIONE,'0')) "
        "AND (C.MAGAZZINO=:MAGAZZINO) AND (C.IDAPERTURA=:APERTURA) "
        "WHERE (A.IDCATENA=:IDCATENA)");
    // A missing stock row gives NULL, which is not greater than 0, so this condition drops those
    // levels as well and the outer join has its effect in mode 1 only.
    if (modo_ == 0) sql += QStringLiteral(" AND (C.QUANTITAPRESENTE>0)");
    // Ascending order lets the loop below use up old codes first. Descending order puts the newest
    // code on the first row, where mode 1 and ButtonAccettaClick look for it.
    sql += modo_ == 0 ? QStringLiteral(" ORDER BY A.LIVELLO") : QStringLiteral(" ORDER BY A.LIVELLO DESC");
    ImpostaIstruzione(QueryCatena, sql,
                      {{QStringLiteral("MAGAZZINO"), okMag ? QVariant(magazzino) : QVariant()},
                       {QStringLiteral("APERTURA"), okApe ? QVariant(apertura) : QVariant()},
                       {QStringLiteral("IDCATENA"), idCatena_.toLongLong()}});
    QueryCatena.open();
    // The fields come with the opened query, so the column is hidden here, before the model
    // refreshes its columns.
    if (plat::Field* f = QueryCatena.findField(QStringLiteral("LIVELLO"))) f->visible = false;
    ModelloCatena->refreshColumns();
    QueryCatena.fetchAll();
    GridCatena->resizeColumnsToContents();
    if (QueryCatena.isEmpty()) return false;

    plat::Field& codice = QueryCatena.fieldByName(QStringLiteral("CODICE"));
    plat::Field& estensione = QueryCatena.fieldByName(QStringLiteral("ESTENSIONE"));
    // With OLD at level 1 and NEW at level 2 the first row is NEW: typing OLD gives true, typing
    // NEW gives false unless the extension differs.
    if (modo_ == 1) {
        QueryCatena.first();
        if (codice.asString() == codice_) return estensioneCatena(estensione.asString()) != estensioneCatena(estensione_);
        return true;
    }

    // Oldest level first, each level giving what it holds.
    plat::Field& presente = QueryCatena.fieldByName(QStringLiteral("QTA_PRESENTE"));
    qint64 resto = q;
    QueryCatena.disableControls();
    // With 10 asked and stocks of 3.9 and 4, the proposals are 3 and 4 and resto ends at 3. With 5
    // asked they are 3 and 2 and resto ends at -2, since the whole stock is subtracted and not the
    // part drawn; hence the tests for resto > 0.
    for (QueryCatena.first(); !QueryCatena.eof() && resto > 0; QueryCatena.next()) {
        const qint64 p = quantitaIntera(presente.asFloat());
        // A stock of 0.4 passes the SQL condition but has no whole piece to give.
        if (p <= 0) continue;
        aggiungiProposta(codice.asString(), estensione.asString(), std::min(resto, p), p);
        resto -= p;
    }
    // The loop may have run past the last row. The cursor returns to the oldest level before the
    // grid is switched on again, and the fallback below reads its code and stock from this row.
    QueryCatena.first();
    QueryCatena.enableControls();
    if (resto > 0) {
        LabelAttenzione->show();
        // Nothing was drawn, so no level holds a whole piece: the oldest one is proposed for the
        // full quantity, with 0 as its present stock.
        if (resto == q) {
            aggiungiProposta(codice.asString(), estensione.asString(), q, quantitaIntera(presente.asFloat()));
        } else {
            // The last level drawn takes the shortfall. For 10 asked over 3 and 4 the proposals
            // become 3 and 7, so they still add up to the quantity asked.
            TabCatena.last();
            TabCatena.edit();
            plat::Field& quanti = TabCatena.fieldByName(QStringLiteral("Quantita"));
            quanti.setValue(quanti.asInt64() + resto);
            TabCatena.post();
        }
    }
    // No question is needed when the first proposal is the typed article and it covers the
    // quantity alone: 8 in stock for 5 asked gives false, 3 in stock gives true. Another article
    // in first place gives true whatever its stock.
    if (!TabCatena.isEmpty()) {
        TabCatena.first();
        if (articoloDigitato(TabCatena.fieldByName(QStringLiteral("Codice")).asString(),
                             TabCatena.fieldByName(QStringLiteral("Estensione")).asString()))
            return TabCatena.fieldByName(QStringLiteral("QuantitaPresente")).asInt64() < q;
    }
    return true;
}

void TDispCatenaForm::ButtonAccettaClick()
{
    // Mode 1 has no proposal table, so accepting is answered like a double click on the first row.
    // The cursor is moved there because the user may have selected another one.
    if (modo_ == 1) {
        // The newest level, the first row of the list.
        if (QueryCatena.active()) QueryCatena.first();
        setModalResult(plat::mrYes);
        return;
    }
    if (TabCatena.isEmpty()) {
        avviso(QStringLiteral("Nessuna proposta del sistema"), this);
        return;
    }
    // The proposals are handed over with the cursor on the oldest level.
    TabCatena.first();
    setModalResult(plat::mrOk);
}

void TDispCatenaForm::ButtonForzaClick() { setModalResult(plat::mrCancel); }

void TDispCatenaForm::GridCatenaDblClick()
{
    if (modo_ == 0 && TabCatena.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo selezionato"), this);
        return;
    }
    // The answer is the current row of QueryCatena, not a proposal. The check above is limited to
    // mode 0 because an empty TabCatena is normal in mode 1.
    setModalResult(plat::mrYes);
}

} // namespace warf
