/*
 * Two windows keep the PROFILIMATCH table: a list with a grid, and a dialog that collects the
 * values of a new row. The dialog writes nothing; it checks the input, copies it into its result
 * fields and accepts, and the list then does the insert in a write scope. Insert and delete both
 * end by closing and reopening the list's query, successful or not, so the grid shows what the
 * table holds. The query's open and close hooks load and save the grid's layout, except while the
 * grid runs a search of its own.
 */
#include "einvoicing/match/ProfiliMatchForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/AbbinamentoMatch.h"
#include "einvoicing/match/SessioneMatch.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Kept distinct from 211 to 213, which TMatchFattureForm uses for its own window and grids.
constexpr int kSituazioneLista = 214;

QString titolo(const QString& testo, TTabXForm* ctx)
{
    return testo + QStringLiteral(" - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta;
}

// Returns the first column of each row, trimmed, reading in a transaction of its own that lasts
// only for the call. The statement runs as given, without parameters, so callers pass fixed text.
QStringList nomi(TTabXForm* ctx, const QString& sql)
{
    TransazioneLettura lettura(&ctx->IBDatabase1);
    plat::Statement s(&ctx->IBDatabase1, lettura.get());
    s.setSql(sql);
    QStringList out;
    for (s.execQuery(); !s.eof(); s.next()) out << s.field(0).asString().trimmed();
    return out;
}

} // namespace

// ---------------------------------------------------------------- new row

TNProfiliMatchForm::TNProfiliMatchForm(QWidget* owner, TDataModuleLert* modulo) : plat::Dialog(owner), modulo_(modulo)
{
    TTabXForm* ctx = contesto();
    setCaption(titolo(QStringLiteral("Nuovo profilo match"), ctx));
    setMinimumWidth(520);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditNProfilo = new QLineEdit(this);
    ComboLineaFatture = new QComboBox(this);
    ComboLineaMatch = new QComboBox(this);
    ComboTipoImporto = new QComboBox(this);
    CheckDDTCli = new QCheckBox(QStringLiteral("collega solo linee con tipi doc ddt abbinati a cli."), this);
    int r = 0;
    // Each caption is a button that sends the focus to its field; refusing focus itself, it stays
    // out of the tab order.
    for (auto [testo, w] : {std::pair<const char*, QWidget*>{"N° Profilo", EditNProfilo},
                            {"Linea Fatture", ComboLineaFatture},
                            {"Linea doc. match", ComboLineaMatch},
                            {"Tipo importo", ComboTipoImporto}}) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setFocusPolicy(Qt::NoFocus);
        // A structured binding such as w cannot be captured by a lambda before C++20, hence the
        // plain copy.
        QWidget* bersaglio = w;
        connect(b, &QPushButton::clicked, bersaglio, [bersaglio] { bersaglio->setFocus(); });
        g->addWidget(b, r, 0);
        g->addWidget(w, r, 1);
        ++r;
    }
    g->addWidget(CheckDDTCli, r, 0, 1, 2);
    l->addLayout(g);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));

    ComboLineaFatture->addItems(nomi(ctx, QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'FCAR' ORDER BY NOME")));
    // Filling an empty combo selects its first item; going back to -1 forces a deliberate choice,
    // which ButtonOkClick tests for.
    ComboLineaFatture->setCurrentIndex(-1);
    ComboTipoImporto->addItems({ImportoDaRigaDoc, ImportoDaLavSuNote});
    // Here -1 is also a valid answer: the amount type is optional and ends up as NULL in the
    // table.
    ComboTipoImporto->setCurrentIndex(-1);
    CaricaLineeMatch();
    connect(CheckDDTCli, &QCheckBox::clicked, this, plat::guarded([this] { CaricaLineeMatch(); }, this));
    // Drops whatever the button row connected from OK to this dialog, so that a click cannot
    // accept it without the checks. It has to come before the next connect, which has the same
    // receiver and would be removed too.
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
}

TTabXForm* TNProfiliMatchForm::contesto() const { return modulo_->Contesto(); }

// Reloads the document lines on offer according to the check box; an earlier choice is lost,
// because the new list may not contain it.
void TNProfiliMatchForm::CaricaLineeMatch()
{
    // With the box ticked, a DDT line whose COLLEGATOACLIOFOR is NULL, or that has no TIPIDOC row
    // at all, counts as 'C' through the COALESCE. Unticked, DDT and DCAR lines need an explicit
    // 'F', while FCAR and ORDF lines pass without looking at TIPIDOC. The second text has an OR at
    // its top level, so any condition added after it needs parentheses around it.
    const QString filtro = CheckDDTCli->isChecked()
                               ? QStringLiteral("A.TIPO = 'DDT' AND COALESCE(B.COLLEGATOACLIOFOR, 'C') = 'C'")
                               : QStringLiteral("A.TIPO IN ('FCAR', 'ORDF') OR (A.TIPO IN ('DDT', 'DCAR') AND "
                                                "B.COLLEGATOACLIOFOR = 'F')");
    ComboLineaMatch->clear();
    // One line can join several TIPIDOC rows; DISTINCT lists it once.
    ComboLineaMatch->addItems(nomi(contesto(), QStringLiteral("SELECT DISTINCT A.NOME FROM LINEE A LEFT JOIN TIPIDOC B "
                                                              "ON A.NOME = B.LINEA WHERE ") +
                                                   filtro + QStringLiteral(" ORDER BY A.NOME")));
    ComboLineaMatch->setCurrentIndex(-1);
}

// Every refusal returns before accept(), so the dialog stays open with the input intact and the
// result fields untouched.
void TNProfiliMatchForm::ButtonOkClick()
{
    const QString numero = EditNProfilo->text().trimmed();
    if (numero.isEmpty()) {
        Avviso(QStringLiteral("Specificare un n° profilo"));
        return;
    }
    bool ok = false;
    // The whole text must be a number that fits 32 bits: "12a" and "3000000000" are both refused.
    const qint32 n = numero.toInt(&ok);
    if (!ok) {
        Avviso(QStringLiteral("Specificare un n° profilo valido"));
        return;
    }
    if (ComboLineaFatture->currentIndex() < 0 || ComboLineaFatture->currentText().isEmpty()) {
        Avviso(QStringLiteral("Specificare una linea fatture"));
        return;
    }
    if (ComboLineaMatch->currentIndex() < 0 || ComboLineaMatch->currentText().isEmpty()) {
        Avviso(QStringLiteral("Specificare una linea doc. match"));
        return;
    }
    TTabXForm* ctx = contesto();
    TransazioneLettura lettura(&ctx->IBDatabase1);
    plat::Statement s(&ctx->IBDatabase1, lettura.get());
    // Number, invoice line and document line together identify a profile. The amount type and the
    // DDT option are not compared, so a profile differing only in those is refused as a duplicate.
    ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) FROM PROFILIMATCH WHERE NUMEROPROFILO = :N AND "
                                        "LINEAFATTURE = :LF AND LINEADOCPERMATCH = :LD"),
                      {{QStringLiteral("N"), n},
                       {QStringLiteral("LF"), ComboLineaFatture->currentText()},
                       {QStringLiteral("LD"), ComboLineaMatch->currentText()}});
    s.execQuery();
    if (!s.eof() && s.field(0).asInt64() > 0) {
        Avviso(QStringLiteral("Esiste già questo profilo"));
        return;
    }
    NumeroProfilo = n;
    LineaFatture = ComboLineaFatture->currentText();
    LineaDocPerMatch = ComboLineaMatch->currentText();
    TipoImporto = ComboTipoImporto->currentIndex() < 0 ? QString() : ComboTipoImporto->currentText();
    DDTCli = CheckDDTCli->isChecked();
    accept();
}

// ---------------------------------------------------------------- list

TProfiliMatchForm::TProfiliMatchForm(QWidget* owner, TDataModuleLert* modulo) : plat::Form(owner), modulo_(modulo)
{
    TTabXForm* ctx = contesto();
    setCaption(titolo(QStringLiteral("Profili match"), ctx));
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    resize(720, 600);
    setCentredOnScreen(true);

    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* campi = new QGridLayout;
    SourceProfili.setDataSet(&QueryProfili);
    SourceProfili.setAutoEdit(false);
    int r = 0;
    // Called at once for each field, so capturing r by reference is sound; the edit is returned
    // through the reference to the member pointer.
    auto campo = [&](const char* etichetta, const char* nome, plat::DBEdit*& edit) {
        edit = new plat::DBEdit(this);
        edit->setDataSource(&SourceProfili);
        edit->setDataField(QLatin1String(nome));
        edit->setReadOnly(true);
        campi->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, 0);
        campi->addWidget(edit, r, 1);
        ++r;
    };
    campo("ID", "ID", EditID);
    campo("N° Profilo", "NUMEROPROFILO", EditNProfilo);
    campo("Linea Fatture", "LINEAFATTURE", EditLineaFatture);
    campo("Linea doc. match", "LINEADOCPERMATCH", EditLineaDocMatch);
    campo("Tipo importo", "TIPOIMPORTO", EditTipoImporto);
    alto->addLayout(campi, 1);
    auto* comandi = new QVBoxLayout;
    ButtonNuovo = new QPushButton(QStringLiteral("&Nuovo"), this);
    ButtonElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonChiudi}) comandi->addWidget(b);
    comandi->addStretch();
    alto->addLayout(comandi);
    l->addLayout(alto);
    GridProfili = new TZynGrid(this);
    l->addWidget(GridProfili, 1);

    connect(ButtonNuovo, &QPushButton::clicked, this, plat::guarded([this] { ButtonNuovoClick(); }, this));
    connect(ButtonElimina, &QPushButton::clicked, this, plat::guarded([this] { ButtonEliminaClick(); }, this));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    // A read-only profile consults the list.
    if (DirittiUtente(ctx).SolaLettura())
        for (QPushButton* b : {ButtonNuovo, ButtonElimina}) b->setEnabled(false);

    QueryProfili.setDatabase(&ctx->IBDatabase1);
    // The list reads in the same shared transaction that the insert and the delete hand to their
    // write scope.
    QueryProfili.setTransaction(&ctx->IBTransaction1);
    GridProfili->CodiceProgetto = modulo_->CodiceProgetto;
    GridProfili->Utente = ctx->GetNumUser();
    GridProfili->SetSituazione(kSituazioneLista);
    GridProfili->NomeTabella = QStringLiteral("PROFILIMATCH");
    GridProfili->TabellaPiccola = true;
    GridProfili->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridProfili->Ditta = ctx->Ditta;
    // While this flag is set the hooks below do nothing, so a reopening made by the search keeps
    // the query's current SQL and the layout is neither reloaded nor saved.
    GridProfili->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
    GridProfili->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
    // An ordinary opening puts back the full SELECT, so a reopening through riapri also drops the
    // restriction of an earlier search.
    QueryProfili.beforeOpen = [this](plat::Dataset&) {
        if (ricercaGriglia_) return;
        const QString sql = QStringLiteral("SELECT * FROM PROFILIMATCH");
        QueryProfili.setSql(sql);
        GridProfili->SQLIniziale = QStringList{sql};
        GridProfili->CaricaAspettoGriglia();
    };
    QueryProfili.beforeClose = [this](plat::Dataset&) {
        if (!ricercaGriglia_ && QueryProfili.active()) GridProfili->SalvaAspettoGriglia();
    };
    GridProfili->SetSorgenteDati(&QueryProfili);
    // The opening comes last because beforeOpen relies on the grid settings and handlers assigned
    // above.
    ctx->IBTransaction1.startIfNeeded();
    QueryProfili.open();
}

// The grid is detached and the hook cleared before closing, so the close does not save the layout
// during destruction; onClose takes care of that.
TProfiliMatchForm::~TProfiliMatchForm()
{
    GridProfili->SetSorgenteDati(nullptr);
    QueryProfili.beforeClose = nullptr;
    QueryProfili.close();
}

TTabXForm* TProfiliMatchForm::contesto() const { return modulo_->Contesto(); }

// Closing saves the layout and opening loads it again, so column changes survive the reload. The
// transaction is started only if the preceding write left none active.
void TProfiliMatchForm::riapri()
{
    QueryProfili.close();
    contesto()->IBTransaction1.startIfNeeded();
    QueryProfili.open();
}

void TProfiliMatchForm::ButtonNuovoClick()
{
    TNProfiliMatchForm dialogo(this, modulo_);
    if (dialogo.showModal() != plat::mrOk) return;
    TTabXForm* ctx = contesto();
    // Declared outside the try because it is needed after the reload: it stays empty when the
    // generator fails, and then no row is looked for.
    QString id;
    try {
        id = ctx->ValoreGeneratore(QStringLiteral("IDPROFILIMATCHCOUNTER"));
        TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
        // An amount type left unchosen is stored as NULL, not as empty text, and the DDT option as
        // 1 or 0.
        scope.Esegui(TestoInserimento(QStringLiteral("PROFILIMATCH"),
                                      {QStringLiteral("ID"), QStringLiteral("NUMEROPROFILO"), QStringLiteral("LINEAFATTURE"),
                                       QStringLiteral("LINEADOCPERMATCH"), QStringLiteral("TIPOIMPORTO"),
                                       QStringLiteral("DDTCLI")}),
                     {{QStringLiteral("ID"), id.toLongLong()},
                      {QStringLiteral("NUMEROPROFILO"), dialogo.NumeroProfilo},
                      {QStringLiteral("LINEAFATTURE"), dialogo.LineaFatture},
                      {QStringLiteral("LINEADOCPERMATCH"), dialogo.LineaDocPerMatch},
                      {QStringLiteral("TIPOIMPORTO"), dialogo.TipoImporto.isEmpty() ? QVariant() : QVariant(dialogo.TipoImporto)},
                      {QStringLiteral("DDTCLI"), dialogo.DDTCli ? 1 : 0}});
        scope.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'inserimento:\r") + TestoErroreMatch(e));
    }
    riapri();
    if (!id.isEmpty()) QueryProfili.locate(QStringLiteral("ID"), id.toLongLong());
}

void TProfiliMatchForm::ButtonEliminaClick()
{
    if (!QueryProfili.active() || QueryProfili.isEmpty()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    if (!Conferma(QStringLiteral("Confermare l'eliminazione del profilo?"))) return;
    // Position and ID are read now, since the reload discards the current row.
    const int posizione = QueryProfili.recNo();
    const qint64 id = QueryProfili.fieldByName(QStringLiteral("ID")).asInt64();
    TTabXForm* ctx = contesto();
    try {
        TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
        scope.Esegui(QStringLiteral("DELETE FROM PROFILIMATCH WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        scope.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'eliminazione:\r") + TestoErroreMatch(e));
    }
    riapri();
    // Keeps the cursor near the deleted row. With five rows and position 4, four remain and min(4,
    // 3) gives 3; the test for an empty list avoids moving to -1.
    if (!QueryProfili.isEmpty()) QueryProfili.moveTo(std::min(posizione, QueryProfili.recordCount() - 1));
}

void TProfiliMatchForm::onClose(plat::CloseAction& action)
{
    (void)action;
    // A layout that cannot be saved must not keep the window from closing, so the failure is
    // dropped silently.
    try {
        if (QueryProfili.active()) GridProfili->SalvaAspettoGriglia();
    } catch (const std::exception&) {
    }
}

} // namespace warf
