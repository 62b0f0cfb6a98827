/*
 * Shows the bill rows of one article in a grid and edits them one at a time in the fields below
 * it. Inizializza must run first because it sets the data module and starts both transactions;
 * CaricaArticolo then picks the article and riapri loads its rows. stato_ decides everything else:
 * in Consultazione the fields follow the current row, while in Nuova and Modifica they hold typed
 * values and the grid is locked. Typed values reach the database only through MemorizzaClick,
 * which checks the component, fills a record from the fields and hands it to the fashion
 * functions. Reads go through TransactionLettura and changes through TransactionScrittura, and
 * every successful change ends in riapri.
 */
#include "articles/bom/FrameMagDistintaFashion.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A massimo of 0 sets no length limit, which the read-only and numeric fields rely on.
QLineEdit* campo(QWidget* padre, const char* nome, int massimo = 0)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    if (massimo) e->setMaxLength(massimo);
    return e;
}

// Blank or unreadable text counts as 0, so callers cannot tell an empty field from a typed zero.
double numero(const QLineEdit* e)
{
    double v = 0;
    return plat::strToFloat(e->text().trimmed(), v) ? v : 0;
}

} // namespace

TFrameMagDistintaFashion::TFrameMagDistintaFashion(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameMagDistintaFashion"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(2, 2, 2, 2);
    auto* testata = new QHBoxLayout;
    EditArtCodice = campo(this, "EditArtCodice");
    EditArtEstensione = campo(this, "EditArtEstensione");
    EditArtDescrizione = campo(this, "EditArtDescrizione");
    for (QLineEdit* e : {EditArtCodice, EditArtEstensione, EditArtDescrizione}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    LarghezzaPerCaratteri(EditArtCodice, 20);
    LarghezzaPerCaratteri(EditArtEstensione, 3);
    testata->addWidget(new QLabel(QStringLiteral("Articolo:"), this));
    testata->addWidget(EditArtCodice);
    testata->addWidget(EditArtEstensione);
    testata->addWidget(EditArtDescrizione, 1);
    radice->addLayout(testata);

    GridDati = new QTableView(this);
    GridDati->setObjectName(QStringLiteral("GridDati"));
    GridDati->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are never edited in place; every change passes through the fields below, where the
    // component is checked before storing.
    GridDati->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDati->verticalHeader()->setDefaultSectionSize(GridDati->fontMetrics().height() + 6);
    // The grid is the parent of the model and so deletes it, while the model reads QueryDati, a
    // member of this frame. Reopening the query is therefore enough to refill the grid.
    plat::bindTableView(GridDati, new plat::DatasetModel(&QueryDati, GridDati));
    radice->addWidget(GridDati, 1);

    auto* g = new QGridLayout;
    ComboMacrofamiglia = new QComboBox(this);
    ComboMacrofamiglia->setObjectName(QStringLiteral("ComboMacrofamiglia"));
    ComboMacrofamiglia->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ComboMacrofamiglia->setMinimumContentsLength(30);
    EditNRiga = campo(this, "EditNRiga");
    EditNRiga->setReadOnly(true);
    EditNRiga->setFocusPolicy(Qt::NoFocus);
    LarghezzaPerCaratteri(EditNRiga, 4);
    EditCodiceComponente = campo(this, "EditCodiceComponente", 20);
    LarghezzaPerCaratteri(EditCodiceComponente, 20);
    EditEstensioneCodiceComponente = campo(this, "EditEstensioneCodiceComponente", 3);
    LarghezzaPerCaratteri(EditEstensioneCodiceComponente, 3);
    EditQuantitaComponente = campo(this, "EditQuantitaComponente");
    EditUDMComponente = campo(this, "EditUDMComponente", 2);
    EditDescrizioneComponente = campo(this, "EditDescrizioneComponente", 50);
    EditComposizione = campo(this, "EditComposizione", 50);
    EditPosizioneComponente = campo(this, "EditPosizioneComponente", 25);
    EditPrezzo = campo(this, "EditPrezzo");
    for (QLineEdit* e : {EditQuantitaComponente, EditPrezzo}) {
        e->setAlignment(Qt::AlignRight);
        PuntoInVirgola(e);
        LarghezzaPerCaratteri(e, 10);
    }
    CheckNoStampaFT = new QCheckBox(QStringLiteral("No stampa FT"), this);
    CheckNoStampaFT->setObjectName(QStringLiteral("CheckNoStampaFT"));
    ButtonCodComp = new QPushButton(QStringLiteral("Cod.Comp."), this);
    ButtonCodComp->setObjectName(QStringLiteral("ButtonCodComp"));
    // r moves on with the last widget of each line, so a widget added after an r++ lands on the
    // next line of the grid.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Macrofamiglia:"), this), r, 0);
    g->addWidget(ComboMacrofamiglia, r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Riga:"), this), r, 4);
    g->addWidget(EditNRiga, r++, 5);
    g->addWidget(ButtonCodComp, r, 0);
    g->addWidget(EditCodiceComponente, r, 1);
    g->addWidget(EditEstensioneCodiceComponente, r, 2);
    g->addWidget(new QLabel(QStringLiteral("Q.tà:"), this), r, 4);
    g->addWidget(EditQuantitaComponente, r++, 5);
    g->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), r, 0);
    g->addWidget(EditDescrizioneComponente, r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("UdM:"), this), r, 4);
    g->addWidget(EditUDMComponente, r++, 5);
    g->addWidget(new QLabel(QStringLiteral("Composizione:"), this), r, 0);
    g->addWidget(EditComposizione, r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Prezzo:"), this), r, 4);
    g->addWidget(EditPrezzo, r++, 5);
    g->addWidget(new QLabel(QStringLiteral("Posizione:"), this), r, 0);
    g->addWidget(EditPosizioneComponente, r, 1, 1, 3);
    g->addWidget(CheckNoStampaFT, r++, 4, 1, 2);
    g->setColumnStretch(3, 1);
    radice->addLayout(g);

    PanelValori = new QWidget(this);
    auto* pv = new QHBoxLayout(PanelValori);
    pv->setContentsMargins(0, 0, 0, 0);
    LabelQtaPresente = new QLabel(PanelValori);
    LabelQtaPresente->setObjectName(QStringLiteral("LabelQtaPresente"));
    LabelQtaUtile = new QLabel(PanelValori);
    LabelQtaUtile->setObjectName(QStringLiteral("LabelQtaUtile"));
    LabelValoreDistinta = new QLabel(PanelValori);
    LabelValoreDistinta->setObjectName(QStringLiteral("LabelValoreDistinta"));
    pv->addWidget(new QLabel(QStringLiteral("Q.tà presente:"), PanelValori));
    pv->addWidget(LabelQtaPresente);
    pv->addSpacing(20);
    pv->addWidget(new QLabel(QStringLiteral("Q.tà utile:"), PanelValori));
    pv->addWidget(LabelQtaUtile);
    pv->addSpacing(20);
    pv->addWidget(new QLabel(QStringLiteral("Valore distinta:"), PanelValori));
    pv->addWidget(LabelValoreDistinta);
    pv->addStretch();
    radice->addWidget(PanelValori);

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* pb = new QHBoxLayout(PanelBottom);
    pb->setContentsMargins(0, 0, 0, 0);
    // Named apart from the window's own commands of the same captions.
    auto pulsante = [&](const QString& testo, const char* nome) {
        auto* b = new QPushButton(testo, PanelBottom);
        b->setObjectName(QString::fromLatin1(nome));
        pb->addWidget(b);
        return b;
    };
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), "ButtonMemorizzaRiga");
    ButtonNuovo = pulsante(QStringLiteral("&Nuovo"), "ButtonNuovaRiga");
    ButtonElimina = pulsante(QStringLiteral("&Elimina"), "ButtonEliminaRiga");
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), "ButtonAnnullaRiga");
    ButtonEdit = pulsante(QStringLiteral("Edit &X"), "ButtonEditRiga");
    ButtonAzzera = pulsante(QStringLiteral("A&zzera tutto"), "ButtonAzzera");
    pb->addStretch();
    ButtonChiudi = pulsante(QStringLiteral("&Chiudi"), "ButtonChiudiDistinta");
    radice->addWidget(PanelBottom);

    // Wraps a click method in runGuarded, so an exception thrown by database work is handled there
    // instead of escaping into the Qt event loop. New buttons should be connected through it too.
    auto guarda = [this](void (TFrameMagDistintaFashion::*f)()) {
        return [this, f] { plat::runGuarded([&] { (this->*f)(); }, this); };
    };
    connect(ButtonNuovo, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::NuovoClick));
    connect(ButtonEdit, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::EditClick));
    connect(ButtonAnnulla, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::AnnullaClick));
    connect(ButtonMemorizza, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::MemorizzaClick));
    connect(ButtonElimina, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::EliminaClick));
    connect(ButtonAzzera, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::AzzeraClick));
    connect(ButtonCodComp, &QPushButton::clicked, this, guarda(&TFrameMagDistintaFashion::CodCompClick));
    // Each scroll restarts the 400 ms wait, so running quickly through ten rows computes the stock
    // and bill values once, for the row where the cursor stops.
    TimerComponente.setSingleShot(true);
    TimerComponente.setInterval(400);
    connect(&TimerComponente, &QTimer::timeout, this, guarda(&TFrameMagDistintaFashion::CalcolaValori));
    // The fields are refilled only in Consultazione; in the other two states this would overwrite
    // what the user has typed.
    connect(&QueryDati, &plat::Dataset::afterScroll, this, [this] {
        if (stato_ == Consultazione) mostraRiga();
        TimerComponente.start();
    });
    connect(&QueryDati, &plat::Dataset::dataReset, this, [this] {
        if (stato_ == Consultazione) mostraRiga();
        TimerComponente.start();
    });
    // Typing a component: Enter moves on, leaving decodes it.
    for (QLineEdit* e : {EditCodiceComponente, EditEstensioneCodiceComponente}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this] { plat::runGuarded([this] { uscitaComponente(); }, this); });
    }
    // Enter forgets the last decoded component and moves the focus. Losing the focus also raises
    // editingFinished, so uscitaComponente still runs for the code just typed.
    connect(EditCodiceComponente, &QLineEdit::returnPressed, this, [this] {
        componente_ = Componente();
        EditEstensioneCodiceComponente->setFocus();
    });
    connect(EditEstensioneCodiceComponente, &QLineEdit::returnPressed, this, [this] {
        componente_ = Componente();
        EditQuantitaComponente->setFocus();
    });
    // Sets the read-only look from the start. It touches widgets only, so it can run before
    // Inizializza has supplied the data module.
    settaStato(Consultazione);
}

TFrameMagDistintaFashion::~TFrameMagDistintaFashion()
{
    // The query reads through TransactionLettura, so it is closed before that transaction is
    // rolled back.
    QueryDati.close();
    // Whatever is still open is rolled back, so uncommitted work is dropped when the frame goes
    // away. Exceptions are swallowed because one leaving a destructor would end the program.
    for (plat::Transaction* t : {&TransactionLettura, &TransactionScrittura})
        try {
            if (t->inTransaction()) t->rollback();
        } catch (const std::exception&) {}
}

// Must be called once before CaricaArticolo or any button, since all of them go through dm_ and
// the two transactions prepared here.
void TFrameMagDistintaFashion::Inizializza(TDataModuleWarf* dm)
{
    dm_ = dm;
    TTabXForm* ctx = dm->Contesto();
    TransactionLettura.setDatabase(&ctx->IBDatabase1);
    // Read committed makes each new query see what other transactions have committed meanwhile, so
    // riapri can show fresh rows without restarting this transaction.
    TransactionLettura.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
    TransactionScrittura.setDatabase(&ctx->IBDatabase1);
    // A snapshot with nowait: when another user holds the same row, the change fails at once with
    // a lock conflict instead of hanging the window.
    TransactionScrittura.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    TransactionLettura.start();
    TransactionScrittura.start();
    QueryDati.setDatabase(&ctx->IBDatabase1);
    QueryDati.setTransaction(&TransactionLettura);
    ComboMacrofamiglia->clear();
    plat::Statement st(&ctx->IBDatabase1, &TransactionLettura);
    st.setSql(QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM CLASSIFICAZIONE7 ORDER BY DESCRIZIONE"));
    for (st.execQuery(); !st.eof(); st.next())
        ComboMacrofamiglia->addItem(fashion::VoceMacrofamiglia(st.field(0).asString(), st.field(1).asString()));
    // addItem on an empty combo selects the first entry, so the choice is cleared again. Index -1
    // is what lets uscitaComponente pick the family from the component.
    ComboMacrofamiglia->setCurrentIndex(-1);
    prezzoVendita_ = ctx->ValoreTabX(QStringLiteral("TipoPrezzoInDistinte"), false) == QStringLiteral("V");
    bool ok = false;
    // Anything that is not a whole number, a blank value included, falls back to 2 decimals; "3"
    // gives 3.
    decimali_ = ctx->ValoreTabX(QStringLiteral("DecimaliInDistinta"), false).trimmed().toInt(&ok);
    if (!ok) decimali_ = 2;
}

bool TFrameMagDistintaFashion::eventFilter(QObject* o, QEvent* e)
{
    // Entering the code or the extension records them: leaving decodes the
    // component only when they changed.
    if (e->type() == QEvent::FocusIn && (o == EditCodiceComponente || o == EditEstensioneCodiceComponente)) {
        // Both fields are recorded whichever one is entered, since code and extension together
        // identify the component.
        codiceEntrato_ = EditCodiceComponente->text().trimmed();
        estensioneEntrata_ = EditEstensioneCodiceComponente->text().trimmed();
    }
    return plat::Frame::eventFilter(o, e);
}

// Acts on the panel and not on the single buttons, so the states given by settaStato apply again
// once the panel is enabled.
void TFrameMagDistintaFashion::AbilitaControlli(bool on) { PanelBottom->setEnabled(on); }

// messaggio is written only when the answer is false; the caller has to show it.
bool TFrameMagDistintaFashion::PuoChiudere(QString& messaggio) const
{
    if (stato_ == Consultazione) return true;
    messaggio = QStringLiteral("Memorizzare o annullare la sessione di modifica");
    return false;
}

QString TFrameMagDistintaFashion::Macrofamiglia() const { return fashion::CodiceMacrofamiglia(ComboMacrofamiglia->currentText()); }

// Switches the frame to another article. An edit in progress is dropped without asking, so a
// caller that wants to protect it asks PuoChiudere first.
void TFrameMagDistintaFashion::CaricaArticolo(const QString& codice, const QString& estensione)
{
    codice_ = codice;
    estensione_ = estensione;
    TTabXForm* ctx = dm_->Contesto();
    TransactionLettura.startIfNeeded();
    {
        plat::Statement st(&ctx->IBDatabase1, &TransactionLettura);
        // COALESCE lets an empty extension find articles whose ESTENSIONE is null, which a plain
        // comparison would never match.
        ImpostaIstruzione(st, QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE AND "
                                             "COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
        st.execQuery();
        // Cleared before the test, so an unknown article leaves the heading blank instead of
        // showing the previous one.
        EditArtCodice->clear();
        EditArtEstensione->clear();
        EditArtDescrizione->clear();
        if (!st.eof()) {
            EditArtCodice->setText(st.field(0).asString());
            EditArtEstensione->setText(st.field(1).asString());
            EditArtDescrizione->setText(st.field(2).asString());
        }
    }
    settaStato(Consultazione);
    riapri(-1);
}

// Reloads the rows and puts the cursor on row number nriga; a negative value asks for no
// particular row, and a number that is no longer there leads to the first one. It refills the
// fields whatever the state, so callers must be back in Consultazione or typed values are lost.
void TFrameMagDistintaFashion::riapri(int nriga)
{
    QueryDati.close();
    ImpostaIstruzione(QueryDati,
                      QStringLiteral("SELECT MACROFAMIGLIA, NRIGA, CODICECOMPONENTE, ESTENSIONECODICECOMP, QUANTITACOMPONENTE, "
                                     "DESCRIZIONECOMPONENTE, SECONDADESCRIZIONE AS COMPOSIZIONE, POSIZIONECOMPONENTE, PREZZO, UDM, "
                                     "NOSTAMPAFT FROM DISTINT WHERE CODICEARTICOLO = :ART AND ESTENSIONECODICE = :EST "
                                     "ORDER BY MACROFAMIGLIA, NRIGA"),
                      {{QStringLiteral("ART"), codice_}, {QStringLiteral("EST"), fashion::EstensioneBill(estensione_)}});
    TransactionLettura.startIfNeeded();
    QueryDati.open();
    // All rows are fetched before locate and before the columns are sized to their contents, so
    // both work on the complete bill.
    QueryDati.fetchAll();
    if (nriga >= 0 && !QueryDati.locate(QStringLiteral("NRIGA"), nriga)) QueryDati.first();
    GridDati->resizeColumnsToContents();
    mostraRiga();
    // Called directly so the values match the new rows at once, without waiting for the timer.
    CalcolaValori();
}

// The one place where stato_ changes, together with everything that depends on it. Memorizza and
// Annulla are enabled exactly when the other row buttons and Chiudi are not.
void TFrameMagDistintaFashion::settaStato(Stato s)
{
    stato_ = s;
    const bool modifica = s != Consultazione;
    ButtonMemorizza->setEnabled(modifica);
    ButtonAnnulla->setEnabled(modifica);
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdit, ButtonAzzera, ButtonChiudi}) b->setEnabled(!modifica);
    for (QLineEdit* e : {EditCodiceComponente, EditEstensioneCodiceComponente, EditQuantitaComponente, EditUDMComponente,
                         EditDescrizioneComponente, EditComposizione, EditPosizioneComponente, EditPrezzo}) {
        e->setReadOnly(!modifica);
        e->setFocusPolicy(modifica ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = e->palette();
        // The normal colour is taken from the frame's palette, because the field's own palette may
        // already carry the grey set by an earlier call.
        p.setColor(QPalette::Base, modifica ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
        e->setPalette(p);
    }
    CheckNoStampaFT->setEnabled(modifica);
    ButtonCodComp->setEnabled(modifica);
    PanelValori->setVisible(!modifica);
    // Locking the grid keeps the current row still during an edit, so AnnullaClick can restore the
    // fields from it.
    GridDati->setEnabled(!modifica);
    GridDati->viewport()->update();
}

// Copies the current row into the fields, or blanks them all when the query is closed or has no
// rows. The macrofamily combo is not touched.
void TFrameMagDistintaFashion::mostraRiga()
{
    const bool riga = QueryDati.active() && !QueryDati.isEmpty();
    auto testo = [&](const char* nome) { return riga ? QueryDati.fieldByName(QString::fromLatin1(nome)).asString() : QString(); };
    auto cifra = [&](const char* nome) {
        if (!riga) return QString();
        const plat::Field& f = QueryDati.fieldByName(QString::fromLatin1(nome));
        // A null number is shown blank and not as 0, so applicaComponente can still see a missing
        // price and fill it in.
        return f.isNull() ? QString() : plat::floatToStr(f.asFloat());
    };
    EditNRiga->setText(testo("NRIGA"));
    EditCodiceComponente->setText(testo("CODICECOMPONENTE"));
    EditEstensioneCodiceComponente->setText(testo("ESTENSIONECODICECOMP"));
    EditQuantitaComponente->setText(cifra("QUANTITACOMPONENTE"));
    EditUDMComponente->setText(testo("UDM"));
    EditDescrizioneComponente->setText(testo("DESCRIZIONECOMPONENTE"));
    EditComposizione->setText(testo("COMPOSIZIONE"));
    EditPosizioneComponente->setText(testo("POSIZIONECOMPONENTE"));
    EditPrezzo->setText(cifra("PREZZO"));
    CheckNoStampaFT->setChecked(testo("NOSTAMPAFT") == QStringLiteral("1"));
}

// Builds the record from what is on screen, in any state. A blank quantity or price becomes 0
// through numero, and the macrofamily is not included: MemorizzaClick passes it separately.
fashion::TRigaFashion TFrameMagDistintaFashion::buffer() const
{
    fashion::TRigaFashion r;
    r.NRiga = EditNRiga->text().toInt();
    r.Componente = EditCodiceComponente->text().trimmed();
    r.EstensioneComponente = EditEstensioneCodiceComponente->text().trimmed();
    r.Quantita = numero(EditQuantitaComponente);
    r.Descrizione = EditDescrizioneComponente->text();
    r.Composizione = EditComposizione->text();
    r.Posizione = EditPosizioneComponente->text();
    r.Prezzo = numero(EditPrezzo);
    r.Udm = EditUDMComponente->text();
    r.NoStampaFT = CheckNoStampaFT->isChecked() ? 1 : 0;
    return r;
}

void TFrameMagDistintaFashion::NuovoClick()
{
    if (stato_ != Consultazione) return;
    TTabXForm* ctx = dm_->Contesto();
    // The number is worked out before the state changes, so an exception here leaves the frame in
    // Consultazione with the current row still shown.
    const int n = fashion::ProssimaRiga(ctx->IBDatabase1, TransactionLettura, codice_, estensione_);
    settaStato(Nuova);
    for (QLineEdit* e : {EditCodiceComponente, EditEstensioneCodiceComponente, EditQuantitaComponente, EditUDMComponente,
                         EditDescrizioneComponente, EditComposizione, EditPosizioneComponente, EditPrezzo})
        e->clear();
    CheckNoStampaFT->setChecked(false);
    // The number is only shown for now; nothing is stored until MemorizzaClick, so Annulla has
    // nothing to undo in the database.
    EditNRiga->setText(QString::number(n));
    componente_ = Componente();
    // The focus comes after the clearing, so the event filter records an empty code and any
    // component typed next counts as changed.
    EditCodiceComponente->setFocus();
}

void TFrameMagDistintaFashion::EditClick()
{
    if (stato_ != Consultazione) return;
    if (!QueryDati.active() || QueryDati.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga selezionata"));
        return;
    }
    // Starts the edit from the values of the current row.
    mostraRiga();
    componente_ = Componente();
    settaStato(Modifica);
    EditCodiceComponente->setFocus();
}

void TFrameMagDistintaFashion::AnnullaClick()
{
    if (stato_ == Consultazione) return;
    settaStato(Consultazione);
    // Typed values are discarded by reading the current row again. After a cancelled new row, that
    // is the row which was current before Nuovo.
    mostraRiga();
}

// Looks up the typed component and fills componente_. It is reset first, so on false Trovato is
// not set and no data of an earlier component remains; macrofamiglia is then left as the caller
// passed it.
bool TFrameMagDistintaFashion::decodifica(QString& macrofamiglia)
{
    componente_ = Componente();
    TTabXForm* ctx = dm_->Contesto();
    TransactionLettura.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &TransactionLettura);
    // The left join keeps articles that have no ANAMAG2 row; an inner join would report them as
    // not found.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DESCRIZIONE1, A.DESCRIZIONE2, A.UDM, A.PREZZOVENDITA, A.PREZZOACQUISTONETTO, "
                                     "B.CLASSIFICAZIONE7 FROM ANAMAG A LEFT JOIN ANAMAG2 B ON A.ID = B.ID "
                                     "WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = :ESTENSIONE"),
                      {{QStringLiteral("CODICE"), ApiceAcuto(EditCodiceComponente->text().trimmed())},
                       {QStringLiteral("ESTENSIONE"), ApiceAcuto(EditEstensioneCodiceComponente->text().trimmed())}});
    st.execQuery();
    if (st.eof()) return false;
    componente_.Codice = EditCodiceComponente->text().trimmed();
    componente_.Estensione = EditEstensioneCodiceComponente->text().trimmed();
    componente_.Descrizione1 = st.field(0).asString();
    componente_.Descrizione2 = st.field(1).asString();
    componente_.Udm = st.field(2).asString();
    componente_.PrezzoVendita = st.field(3).asFloat();
    componente_.PrezzoAcquisto = st.field(4).asFloat();
    componente_.Macrofamiglia = st.field(5).asString();
    componente_.Trovato = true;
    macrofamiglia = componente_.Macrofamiglia;
    return true;
}

// Carries the decoded component into the row. Blank fields are filled silently, a different
// description or composition is replaced only after a yes, and a unit or price already present is
// never changed: with 12 typed as price and 9 on the article, 12 stays.
void TFrameMagDistintaFashion::applicaComponente()
{
    if (EditUDMComponente->text().isEmpty()) EditUDMComponente->setText(componente_.Udm);
    const QString domanda = QStringLiteral("Sono cambiati codice o estensione, aggiorno la %1 articolo?");
    if (EditDescrizioneComponente->text().isEmpty()) EditDescrizioneComponente->setText(componente_.Descrizione1);
    else if (EditDescrizioneComponente->text() != componente_.Descrizione1 &&
             plat::messageDlg(domanda.arg(QStringLiteral("descrizione")), plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes)
        EditDescrizioneComponente->setText(componente_.Descrizione1);
    if (EditComposizione->text().isEmpty()) EditComposizione->setText(componente_.Descrizione2);
    else if (EditComposizione->text() != componente_.Descrizione2 &&
             plat::messageDlg(domanda.arg(QStringLiteral("composizione")), plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes)
        EditComposizione->setText(componente_.Descrizione2);
    // The price comes from the sale or the purchase column, as TipoPrezzoInDistinte chose in
    // Inizializza.
    if (EditPrezzo->text().trimmed().isEmpty())
        EditPrezzo->setText(plat::floatToStr(prezzoVendita_ ? componente_.PrezzoVendita : componente_.PrezzoAcquisto));
}

void TFrameMagDistintaFashion::uscitaComponente()
{
    if (stato_ == Consultazione) return;
    if (EditCodiceComponente->text().trimmed() == codiceEntrato_ &&
        EditEstensioneCodiceComponente->text().trimmed() == estensioneEntrata_)
        return;
    // Recorded before decoding, because editingFinished can come twice for one entry, on Enter and
    // again on losing the focus, also to a question box. The second call then finds nothing
    // changed and returns.
    codiceEntrato_ = EditCodiceComponente->text().trimmed();
    estensioneEntrata_ = EditEstensioneCodiceComponente->text().trimmed();
    QString macro;
    // An unknown component is not reported here; the lookup is repeated and its result checked
    // when the row is stored.
    if (!decodifica(macro)) return;
    // Only an empty choice is filled from the component; a family the user has already picked is
    // kept.
    if (ComboMacrofamiglia->currentIndex() < 0) {
        for (int i = 0; i < ComboMacrofamiglia->count(); ++i)
            if (fashion::CodiceMacrofamiglia(ComboMacrofamiglia->itemText(i)) == macro) ComboMacrofamiglia->setCurrentIndex(i);
    }
    // A component of another family changes nothing: with family A chosen and a component of
    // family B, description, unit and price stay as they are.
    if (Macrofamiglia() == macro) applicaComponente();
}

// New and edited rows take the same path: the state is not passed on, only the row number inside
// the record.
void TFrameMagDistintaFashion::MemorizzaClick()
{
    if (stato_ == Consultazione) return;
    const QString macro = Macrofamiglia();
    bool trovato = false;
    QString macroComponente;
    const bool conComponente = !EditCodiceComponente->text().trimmed().isEmpty();
    // Decoded afresh, since the family or the code may have changed after the last lookup. Without
    // a family or a component there is nothing to look up and trovato stays false.
    if (!macro.isEmpty() && conComponente) trovato = decodifica(macroComponente);
    // An empty text means the row may be stored; otherwise it is the message for the user, and the
    // edit stays open.
    const QString controllo = fashion::ControlloComponente(macro, conComponente, trovato, macroComponente);
    if (!controllo.isEmpty()) {
        Avviso(controllo);
        return;
    }
    QString errore;
    const fashion::TRigaFashion r = buffer();
    // On failure the state is left alone, so the typed values remain in the fields for another
    // try.
    if (!fashion::MemorizzaRiga(dm_->Contesto()->IBDatabase1, TransactionScrittura, codice_, estensione_, r, macro, errore)) {
        Errore(errore);
        return;
    }
    // Back to Consultazione before reloading, so the refilled fields are already read-only; the
    // cursor then returns to the row just stored.
    settaStato(Consultazione);
    riapri(r.NRiga);
}

void TFrameMagDistintaFashion::EliminaClick()
{
    if (stato_ != Consultazione) return;
    if (!QueryDati.active() || QueryDati.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga selezionata"));
        return;
    }
    if (!Conferma(QStringLiteral("Eliminare la riga selezionata?"), TPredefinito::No)) return;
    // Taken before prior moves the cursor, otherwise the number deleted would be that of the row
    // above.
    const int n = QueryDati.fieldByName(QStringLiteral("NRIGA")).asInteger();
    // The row before it is shown afterwards (its number is unchanged).
    int dopo = n;
    // recNo counts from 0, so the first row has none before it. Deleting row 3 of 1, 2, 3 goes
    // back to row 2; deleting row 1 looks for number 1 again, and riapri falls to the first row if
    // it is gone.
    if (QueryDati.recNo() > 0) {
        QueryDati.prior();
        dopo = QueryDati.fieldByName(QStringLiteral("NRIGA")).asInteger();
    }
    QString errore;
    if (!fashion::EliminaRiga(dm_->Contesto()->IBDatabase1, TransactionScrittura, codice_, estensione_, n, errore)) {
        Errore(errore);
        // Nothing was deleted, so the cursor goes back from the row above to the one the user had
        // selected.
        riapri(n);
        return;
    }
    riapri(dopo);
}

void TFrameMagDistintaFashion::AzzeraClick()
{
    if (stato_ != Consultazione) return;
    if (!QueryDati.active() || QueryDati.isEmpty()) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (!Conferma(QStringLiteral("Eliminare tutte le righe?"), TPredefinito::No)) return;
    // Needed only if the deletion fails, to return to the row that was current.
    const int n = QueryDati.fieldByName(QStringLiteral("NRIGA")).asInteger();
    QString errore;
    if (!fashion::AzzeraRighe(dm_->Contesto()->IBDatabase1, TransactionScrittura, codice_, estensione_, errore)) {
        riapri(n);
        Errore(errore);
        return;
    }
    riapri(-1);
}

void TFrameMagDistintaFashion::CodCompClick()
{
    const QString macro = Macrofamiglia();
    if (macro.isEmpty()) {
        Avviso(QStringLiteral("È obbligatorio indicare la macrofamiglia"));
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = dm_->SlotContesto;
    r.Padre = window();
    r.Modo = QStringLiteral("SettaPerRicercaComponenteDistintaFashion");
    // The search receives the chosen family, which is why an empty one is refused above.
    r.Codice = macro;
    // Closing the search without a choice leaves the fields and the state as they were.
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return;
    if (stato_ == Consultazione) settaStato(Modifica);
    EditCodiceComponente->setText(r.Valori[QStringLiteral("CODICE")].toString());
    EditEstensioneCodiceComponente->setText(r.Valori[QStringLiteral("ESTENSIONE")].toString());
    // Recorded as if typed, so leaving the fields afterwards does not decode the same component
    // and ask the same questions again.
    codiceEntrato_ = EditCodiceComponente->text();
    estensioneEntrata_ = EditEstensioneCodiceComponente->text();
    QString m;
    if (decodifica(m)) applicaComponente();
    EditQuantitaComponente->setFocus();
}

// Fills the three labels from the current row of the query, not from the edit fields, so a timer
// that fires after an edit has begun still works on stored data.
void TFrameMagDistintaFashion::CalcolaValori()
{
    // With decimali_ at 2 this gives "###,##0.00;;#".
    const QString formato = QStringLiteral("###,##0.") + QString(decimali_, QLatin1Char('0')) + QStringLiteral(";;#");
    double presente = 0, utile = 0, valore = 0;
    const bool riga = QueryDati.active() && !QueryDati.isEmpty();
    if (riga) {
        const QString comp = QueryDati.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString();
        const QString est = QueryDati.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString();
        // A row may have no component code; both quantities then stay 0, while the bill value is
        // still computed.
        if (!comp.isEmpty()) {
            // The quantity present is taken as of today, in the current warehouse of the data
            // module.
            presente = dm_->CalcolaQuantitaPresente(dm_->MagazzinoCorrente, dm_->IDAperturaCorrente, QString(),
                                                    plat::dateToStr(QDate::currentDate()), comp, est);
            QString t;
            dm_->DecodificaQUtile(comp, est, t);
            utile = TestoInNumero(t);
        }
        // This is the value of the whole bill, not of the row: only the article's code and
        // extension are passed. With no rows it stays 0.
        valore = fashion::ValoreDistinta(dm_->Contesto()->IBDatabase1, TransactionLettura, codice_, estensione_);
    }
    LabelQtaPresente->setText(FormattaNumeroFormato(formato, presente));
    LabelQtaUtile->setText(FormattaNumeroFormato(formato, utile));
    LabelValoreDistinta->setText(FormattaNumeroFormato(formato, valore));
}

} // namespace warf
