/*
 * Lists the articles tied to one customer or supplier, lets the user type quantities beside them
 * and returns the rows above 0. The constructor builds the in-memory table, the grid and the
 * detail panel, then runs the first load. From there two timers drive the window: one reloads the
 * grid after the extension filter changes, the other loads the picture once the selection has
 * rested on an article. Each move of the table's cursor refreshes the detail through rigaCorrente.
 * Ok, or Enter in the grid, passes one check before the dialog closes, and the opener then asks
 * for the chosen rows again to fill the request.
 */
#include "documents/core/abituali/ProdAbitualiForm.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "articles/data/ImmagineArticolo.h"
#include "documents/core/abituali/ImballoArticolo.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kQuantita = QStringLiteral("QUANTITA");
// The window's place among the document windows' positions.
constexpr int kSituazione = 113;
// The setting that keeps the extension filter: read when the window is built, written back when it
// closes.
const QString kFiltro = QStringLiteral("ProdAbitualiForm_EstensioneDefault");

// White cells, the quantities light green while there are rows.
class ModelloProdotti : public TModelloGriglia {
public:
    using TModelloGriglia::TModelloGriglia;
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role == Qt::BackgroundRole) {
            const plat::Field* f = fieldAt(i.column());
            // An empty table keeps the column white, so the green appears only where there is
            // something to fill in.
            const bool quantita = f && f->fieldName() == kQuantita && dataset() && !dataset()->isEmpty();
            return quantita ? QColor(0xCC, 0xFF, 0xCC) : QColor(Qt::white);
        }
        // The text is fixed to black because the backgrounds above are fixed too; a light text
        // colour from a dark palette would be hard to read on them.
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        return TModelloGriglia::data(i, role);
    }
};

// A null column becomes an empty string, so the text fields of the loaded rows hold no nulls.
QString testoCampo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); }

} // namespace

QString LeggiTagImmagine(const QString& note) { return immagine::NomeLibero(note); }

// A type other than "C" counts as "F", which is why the later tests look for "C" alone and treat
// the rest as a supplier. The code is trimmed once here and used as it stands in both queries and
// in the caption.
TProdAbitualiForm::TProdAbitualiForm(QWidget* owner, const QString& tipo, const QString& codice, TDataModuleLert& dm)
    : plat::Dialog(owner), dm_(dm), tipo_(tipo.trimmed() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("F")),
      codice_(codice.trimmed())
{
    setObjectName(QStringLiteral("ProdAbitualiForm"));
    ImpostaIconaDocumenti(*this);
    // The order of these fields is a contract with GridUpdate, which builds its rows by position:
    // a field added or moved here needs the same change there. NOTE is the last one.
    TabAnteprima.addField(QStringLiteral("CODICE"), plat::FieldType::Text, 20);
    TabAnteprima.addField(QStringLiteral("EST"), plat::FieldType::Text, 3);
    TabAnteprima.addField(QStringLiteral("DESCRIZIONE"), plat::FieldType::Text, 50);
    TabAnteprima.addField(kQuantita, plat::FieldType::Float, 0, 2);
    TabAnteprima.addField(QStringLiteral("PZPERIMBALLO"), plat::FieldType::Float, 0, 2);
    TabAnteprima.addField(QStringLiteral("PZPERPALLET"), plat::FieldType::Float, 0, 2);
    TabAnteprima.addField(QStringLiteral("ID"), plat::FieldType::Integer);
    TabAnteprima.addField(QStringLiteral("DESCRIZIONE2"), plat::FieldType::Text, 50);
    TabAnteprima.addField(QStringLiteral("CODICE2"), plat::FieldType::Text, 20);
    TabAnteprima.addField(QStringLiteral("CODICE3"), plat::FieldType::Text, 20);
    for (int i = 1; i <= 6; ++i)
        TabAnteprima.addField(QStringLiteral("CLASSIFICAZIONE%1").arg(i), plat::FieldType::Text, 10);
    TabAnteprima.addField(QStringLiteral("NOTE"), plat::FieldType::Memo);
    TabAnteprima.open();

    auto* v = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Estensione def."), this));
    EditEstensioneDefault = new QLineEdit(this);
    EditEstensioneDefault->setObjectName(QStringLiteral("EditEstensioneDefault"));
    EditEstensioneDefault->setMaxLength(3);
    EditEstensioneDefault->setFixedWidth(60);
    filtro->addWidget(EditEstensioneDefault);
    filtro->addStretch(1);
    v->addLayout(filtro);

    auto* centro = new QHBoxLayout;
    PanelGriglia = new QWidget(this);
    PanelGriglia->setObjectName(QStringLiteral("PanelGriglia"));
    auto* pg = new QVBoxLayout(PanelGriglia);
    pg->setContentsMargins(0, 0, 0, 0);
    GridAnteprima = new QTableView(PanelGriglia);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    GridAnteprima->verticalHeader()->hide();
    GridAnteprima->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAnteprima->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The quantity format takes as many zeros as the warehouse module has decimals: 3 gives
    // ",0.000". Without that module there are two.
    const QString decimali(dm.ModuloMagazzino ? dm.ModuloMagazzino->Decimali : 2, QLatin1Char('0'));
    TColonneGriglia colonne{{QStringLiteral("CODICE"), QStringLiteral("CODICE"), 110, true},
                            {QStringLiteral("EST"), QStringLiteral("EST"), 40, true},
                            {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCRIZIONE"), 220, true},
                            {kQuantita, kQuantita, 80, false, {}, QStringLiteral(",0.") + decimali},
                            {QStringLiteral("PZPERIMBALLO"), QStringLiteral("PZPERIMBALLO"), 100},
                            {QStringLiteral("PZPERPALLET"), QStringLiteral("PZPERPALLET"), 100}};
    // The other fields serve the detail and the picture only.
    for (int i = 0; i < TabAnteprima.fieldCount(); ++i) {
        const QString nome = TabAnteprima.fieldDef(i).name;
        if (!TrovaColonnaGriglia(colonne, nome)) colonne.push_back({nome, QString(), 0, true, {}, QString(), true});
    }
    ModelloAnteprima = new ModelloProdotti(&TabAnteprima, std::move(colonne), this);
    plat::bindTableView(GridAnteprima, ModelloAnteprima);
    GridAnteprima->installEventFilter(this);
    pg->addWidget(GridAnteprima);
    centro->addWidget(PanelGriglia, 3);

    auto* dettaglio = new QGridLayout;
    // Adds a label and a read-only box on one line of the detail. The boxes only mirror the
    // current row and are filled by rigaCorrente.
    auto campo = [&](const char* nome, const char* titolo, int riga) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        dettaglio->addWidget(new QLabel(QString::fromUtf8(titolo), this), riga, 0);
        dettaglio->addWidget(e, riga, 1);
        return e;
    };
    EditCodice = campo("EditCodice", "Codice", 0);
    EditEst = campo("EditEst", "Est.", 1);
    EditDescrizione = campo("EditDescrizione", "Descrizione", 2);
    EditDescrizione2 = campo("EditDescrizione2", "Descrizione 2", 3);
    ImmagineArticolo = new QLabel(this);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
    ImmagineArticolo->setFixedSize(220, 220);
    ImmagineArticolo->setAlignment(Qt::AlignCenter);
    ImmagineArticolo->setFrameShape(QFrame::StyledPanel);
    dettaglio->addWidget(ImmagineArticolo, 4, 0, 1, 2);
    dettaglio->setRowStretch(5, 1);
    centro->addLayout(dettaglio, 1);
    v->addLayout(centro, 1);
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Enter in the grid confirms through the check, never around it.
    ButtonOk->setAutoDefault(false);
    ButtonOk->setDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    // Each key typed in the filter starts the 500 ms again, so three letters typed 200 ms apart
    // cause one reload, half a second after the last.
    TimerEstensioneDefault = new QTimer(this);
    TimerEstensioneDefault->setSingleShot(true);
    TimerEstensioneDefault->setInterval(500);
    connect(TimerEstensioneDefault, &QTimer::timeout, this, plat::guarded([this] { GridUpdate(); }, this));
    // Only the user's typing restarts the reload, not the value set at opening.
    connect(EditEstensioneDefault, &QLineEdit::textEdited, this, [this] { TimerEstensioneDefault->start(); });
    // Waits for the selection to rest before looking for a picture file, so that running down the
    // list with the arrow keys does not load one for each row passed.
    TimerID = new QTimer(this);
    TimerID->setSingleShot(true);
    TimerID->setInterval(500);
    connect(TimerID, &QTimer::timeout, this, plat::guarded([this] {
                QString file;
                if (GetImmagineArticolo(file)) LoadImmagineArticolo(file);
            }, this));
    // Set only now because rigaCorrente writes to the detail boxes and to TimerID, which must
    // exist by then.
    TabAnteprima.afterScrollHandler = [this](plat::Dataset&) { rigaCorrente(); };

    // The party's name, carriage returns made blanks.
    TTabXForm* ctx = dm.SlotContesto ? *dm.SlotContesto : nullptr;
    QString nome;
    // Without a context the window still opens, but with no name in the caption and no rows, since
    // GridUpdate returns early as well.
    if (ctx) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st,
                          tipo_ == QLatin1String("C") ? QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE")
                                                      : QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), codice_}});
        st.execQuery();
        // A code not found in the table leaves the name empty and raises no warning.
        if (!st.eof()) nome = testoCampo(st, 0);
        st.close();
        CartellaImmagini = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    }
    // The pair is replaced before the lone carriage return: the other way round, each line break
    // would leave its line feed in the caption.
    nome.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    setCaption(QStringLiteral("Prodotti abituali ") +
               (tipo_ == QLatin1String("C") ? QStringLiteral("cliente") : QStringLiteral("fornitore")) +
               QLatin1Char(' ') + codice_ + QLatin1Char(' ') + nome);
    // The stored filter has to be in the box before the first GridUpdate, which reads it from
    // there.
    EditEstensioneDefault->setText(dm.ValoreTabX(kFiltro, true));
    resize(900, 520);
    GridUpdate();
    // Called after the default resize, so that what it restores is not overwritten by the fixed
    // size.
    if (ctx) CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazione, dm.CodiceProgetto, ctx->IBDatabase1);
}

// The table is a member and is destroyed after this body has run. Without its handler it can no
// longer call back into a form that is being taken down.
TProdAbitualiForm::~TProdAbitualiForm() { TabAnteprima.afterScrollHandler = nullptr; }

// Reads the articles again with the current filter and replaces all the rows. Quantities already
// typed are lost, as each row starts again from 0. The result is collected in a vector first and
// the table is emptied only after the query has ended, so a query that raises an error leaves the
// old rows in place.
void TProdAbitualiForm::GridUpdate()
{
    // A direct call also covers a reload that is still waiting, which would otherwise run the same
    // query again.
    TimerEstensioneDefault->stop();
    TTabXForm* ctx = dm_.SlotContesto ? *dm_.SlotContesto : nullptr;
    if (!ctx) return;
    // The smart pointer takes the waiting panel away however the method ends, also when the query
    // raises an error.
    std::unique_ptr<TFrameDialog> attesa(CreaFrameDialog(PanelGriglia, QStringLiteral("Caricamento"), false));
    ++Caricamenti;
    // A quote typed in the filter is the archive's "´".
    QString filtro = EditEstensioneDefault->text().trimmed();
    filtro.replace(QLatin1Char('\''), QStringLiteral("´"));
    QString sql = QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE1, NOTE, ID, DESCRIZIONE2, CODICE2, CODICE3, "
                                 "CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4, "
                                 "CLASSIFICAZIONE5, CLASSIFICAZIONE6 FROM ANAMAG WHERE ") +
                  (tipo_ == QLatin1String("C") ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE")) +
                  QStringLiteral(" = :CODICE");
    std::vector<std::pair<QString, QVariant>> parametri{{QStringLiteral("CODICE"), codice_}};
    // An empty filter lists the articles of every extension; otherwise the extension must be equal
    // to the text, not just begin with it.
    if (!filtro.isEmpty()) {
        sql += QStringLiteral(" AND ESTENSIONE = :EST");
        parametri.push_back({QStringLiteral("EST"), filtro});
    }
    sql += QStringLiteral(" ORDER BY CODICE, ESTENSIONE");
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(st, sql, parametri);
    std::vector<plat::Dataset::Row> righe;
    for (st.execQuery(); !st.eof(); st.next()) {
        const QString note = testoCampo(st, 3);
        qint64 pezzi = 0, cartoni = 0;
        // Notes with 12 pieces per package and 40 packages per pallet give 12 and 12 x 40 = 480 in
        // the two packing columns. When either tag is missing the pallet figure is 0.
        LeggiTagImballo(note, pezzi, cartoni);
        plat::Dataset::Row r{testoCampo(st, 0), testoCampo(st, 1), testoCampo(st, 2), 0.0, double(pezzi),
                             double(pezzi * cartoni), st.field(4).isNull() ? QVariant() : QVariant(st.field(4).asInt64())};
        // Columns 5 to 13 are the second description, the two further codes and the six
        // classifications, in the order of the table's fields. NOTE is column 3 of the query but
        // goes in last, as the table declares it.
        for (int i = 5; i <= 13; ++i) r.push_back(testoCampo(st, i));
        r.push_back(note);
        righe.push_back(std::move(r));
    }
    st.close();
    // The rows are swapped with the controls disabled, so that the grid does not have to follow
    // the emptied table and the refill as separate changes.
    TabAnteprima.disableControls();
    TabAnteprima.emptyTable();
    TabAnteprima.appendRows(std::move(righe));
    TabAnteprima.enableControls();
    ModelloAnteprima->ApplicaColonne();
    ModelloAnteprima->ApplicaLarghezze(GridAnteprima);
    if (!TabAnteprima.isEmpty()) TabAnteprima.first();
    // Needed for an empty result, where first() is not called and the detail would go on showing
    // the previous article. After a normal load it costs little, because an unchanged ID leaves
    // the picture alone.
    rigaCorrente();
}

// Copies the current row into the detail boxes, blank when the table is empty, and restarts the
// wait for the picture if the article has changed.
void TProdAbitualiForm::rigaCorrente()
{
    auto valore = [this](const char* c) {
        if (TabAnteprima.isEmpty()) return QString();
        const plat::Field* f = TabAnteprima.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString() : QString();
    };
    EditCodice->setText(valore("CODICE"));
    EditEst->setText(valore("EST"));
    EditDescrizione->setText(valore("DESCRIZIONE"));
    EditDescrizione2->setText(valore("DESCRIZIONE2"));
    const QString id = valore("ID");
    // Moves that stay on the same article, such as a reload that ends on the same row, keep the
    // picture already drawn.
    if (id == idMostrato_) return;
    idMostrato_ = id;
    TimerID->stop();
    // The old picture goes at once, not when the timer fires, so that it does not stand beside
    // another article's code during the wait.
    ImmagineArticolo->clear();
    TimerID->start();
}

// Works out the picture file of the current row. It gives false and an empty name when the folder
// is blank or does not exist, the table is empty, the warehouse module is absent, or the linked
// field has no value. Whether the file itself exists is left to LoadImmagineArticolo.
bool TProdAbitualiForm::GetImmagineArticolo(QString& file) const
{
    file.clear();
    if (CartellaImmagini.trimmed().isEmpty() || !QDir(immagine::PercorsoLocale(CartellaImmagini)).exists()) return false;
    if (TabAnteprima.isEmpty() || !dm_.ModuloMagazzino) return false;
    const int modo = dm_.ModuloMagazzino->ImmaginiCollegateA;
    // The warehouse setting decides which field names the picture: mode 9 takes the notes, the
    // others the field given by CampoDelModo. This is why the table carries fields that the grid
    // hides. A mode without a field leaves the name empty, the column at -1 and the result false.
    const QString nomeCampo = modo == 9 ? QStringLiteral("NOTE") : immagine::CampoDelModo(modo);
    const int colonna = nomeCampo.isEmpty() ? -1 : TabAnteprima.fieldIndex(nomeCampo);
    const QVariant valore = colonna < 0 ? QVariant() : TabAnteprima.rowValue(TabAnteprima.recNo(), colonna);
    if (valore.isNull() || valore.toString().isEmpty()) return false;
    file = immagine::FileImmagine(CartellaImmagini, QString(), modo, valore.toString());
    return !file.isEmpty();
}

void TProdAbitualiForm::LoadImmagineArticolo(const QString& file)
{
    // Clearing first means that a missing file leaves the box blank.
    ImmagineArticolo->clear();
    if (!file.isEmpty() && immagine::EsisteFile(file)) immagine::DisegnaImmagine(ImmagineArticolo, file);
}

void TProdAbitualiForm::ButtonOkClick()
{
    // A quantity still being edited is posted first; RigheScelte reads the table's rows, and the
    // check would miss it.
    if (TabAnteprima.isEditing()) TabAnteprima.post();
    if (TabAnteprima.isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun prodotto da riportare"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // The check uses the same method the opener calls after OK, so an accepted dialog returns at
    // least one row.
    if (RigheScelte().empty()) {
        plat::messageDlg(QStringLiteral("Attenzione: è necessario impostare una quantità superiore a 0 per almeno un "
                                        "prodotto"),
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    TabAnteprima.first();
    setModalResult(plat::mrOk);
}

// Collects the rows with a quantity above 0 in table order, codes and extensions trimmed. A
// quantity cleared to null converts to 0 and drops out: with 0, 2.5 and -1 only the second row is
// returned, and the negative one is left out without a message.
std::vector<TProdAbitualiForm::TRigaAbituale> TProdAbitualiForm::RigheScelte() const
{
    std::vector<TRigaAbituale> r;
    const int c = TabAnteprima.fieldIndex(QStringLiteral("CODICE")), e = TabAnteprima.fieldIndex(QStringLiteral("EST")),
              q = TabAnteprima.fieldIndex(kQuantita);
    for (int i = 0; i < TabAnteprima.recordCount(); ++i) {
        const double quantita = TabAnteprima.rowValue(i, q).toDouble();
        if (quantita > 0)
            r.push_back({TabAnteprima.rowValue(i, c).toString().trimmed(), TabAnteprima.rowValue(i, e).toString().trimmed(),
                         quantita});
    }
    return r;
}

bool TProdAbitualiForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridAnteprima && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the grid confirms (a cell being typed into takes its own
        // Enter, which ends the typing).
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The key is consumed even when the check refuses to close, so Enter does not also act
            // on the grid after the warning.
            plat::runGuarded([this] { ButtonOkClick(); }, this);
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

// Stores the filter and the window's position. The modal result is not looked at here, so the
// filter is kept on Cancel as well as on OK.
void TProdAbitualiForm::onClose(plat::CloseAction& action)
{
    plat::Dialog::onClose(action);
    plat::runGuarded(
        [this] {
            dm_.SettaValoreTabX(kFiltro, EditEstensioneDefault->text().trimmed(), true);
            TTabXForm* ctx = dm_.SlotContesto ? *dm_.SlotContesto : nullptr;
            // The position is written to the database, so it is skipped when the connection is
            // already closed. The filter has been handed over before this test.
            if (ctx && ctx->IBDatabase1.connected())
                SalvaPosizioneForm(this, ctx->GetNumUser(), kSituazione, dm_.CodiceProgetto, ctx->IBDatabase1);
        },
        this);
}

void RegistraProdAbituali()
{
    RegistraApertura(FinestreDocumenti::ProdAbituali(), [](TRichiestaApertura& r) {
        // The caller's module is used when the slot holds one of this type. With no slot, an empty
        // one or another kind of module the result is null, and a module is created for this
        // opening alone.
        TDataModuleLert* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        // Declared before the form so that it is destroyed after it: the form keeps a reference to
        // the module and uses it up to its closing.
        std::unique_ptr<TDataModuleLert> proprio;
        if (!dm) {
            proprio = std::make_unique<TDataModuleLert>(r.SlotContesto);
            dm = proprio.get();
        }
        TProdAbitualiForm f(r.Padre, r.TipoPersona, r.Persona, *dm);
        r.Scelto = f.showModal() == plat::mrOk;
        if (!r.Scelto) return;
        // One map for each chosen row, with the keys CODICE, EST and QUANTITA. On Cancel the
        // opener has already returned and Righe is not touched.
        QVariantList righe;
        for (const TProdAbitualiForm::TRigaAbituale& a : f.RigheScelte())
            righe.append(QVariantMap{{QStringLiteral("CODICE"), a.Codice},
                                     {QStringLiteral("EST"), a.Estensione},
                                     {kQuantita, a.Quantita}});
        r.Valori[QStringLiteral("Righe")] = righe;
    });
}

} // namespace warf
