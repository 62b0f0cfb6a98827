/*
 * Finds the opening movements of one warehouse and date that have a quantity but no price,
 * proposes up to three prices for each, and writes the chosen one back to MOVMAG. The preview
 * empties and refills the work table CORREGGIAPE, and the grid is then loaded from that table into
 * Righe. Selezione holds the ids of the marked rows, and an assignment writes only to those with a
 * valid price of the requested kind, then runs the preview again. The work table must be held and
 * recreated before any of this, which TabellaPronta records, and it is dropped when the window
 * closes. inCorso_ keeps the window open and the selection unchanged during a command.
 */
#include "inventory/openings/CorreggiApeForm.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TabelleLavoro.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

using finestra_elaborazione::InCorso;
using finestra_elaborazione::Pulsante;
using finestra_elaborazione::TransazioneComando;

namespace {

const QString kTabella = QStringLiteral("CORREGGIAPE");

// The action comes with its Italian article, as in "l'eliminazione", because it is put straight
// after "durante".
QString testoTabella(const char* azione)
{
    return QString::fromUtf8("Errore interno durante %1 della tabella di appoggio CORREGGIAPE").arg(QString::fromUtf8(azione));
}

QString prezzoVisibile(double v) { return FormattaNumeroFormato(QStringLiteral(",0.00"), v); }

// The purchase proposal of an article on one side of the opening date:
// the first purchase after it or the last one before it.
struct Acquisto {
    // Zero means that no purchase was found; PrezzoValido rejects it, and the date then stays
    // invalid.
    double prezzo = 0;
    QDate data;
};

// Only movements with a positive quantity and price count, and only if their causal proposes the
// purchase price. Both comparisons are strict, so a purchase dated on the opening day itself is
// found on neither side.
Acquisto acquisto(plat::Database& db, plat::Transaction& tr, const QString& magazzino, const QDate& apertura,
                  const QString& codice, const QString& estensione, bool dopo)
{
    plat::Statement s(&db, &tr);
    // The comparison and the sort direction change together: ">" with ASC gives the nearest
    // purchase after the date, "<" with DESC the nearest before it. The ID follows the same
    // direction, so among purchases of one day the lowest ID wins after the opening and the
    // highest before it. An empty extension matches movements whose extension is NULL or empty.
    ImpostaIstruzione(
        s,
        QStringLiteral("SELECT FIRST 1 M.PREZZO, M.DATA FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                       "WHERE C.PROPONIPREZZOACQVEND = 'A' AND M.MAGAZZINO = :MAG AND M.DATA %1 :DATA "
                       "AND M.QUANTITA > 0 AND M.PREZZO > 0 AND M.CODICEARTICOLO = :COD "
                       "AND COALESCE(M.ESTENSIONECODICEART, '') = :EST ORDER BY M.DATA %2, M.ID %2")
            .arg(dopo ? QStringLiteral(">") : QStringLiteral("<"), dopo ? QStringLiteral("ASC") : QStringLiteral("DESC")),
        {{QStringLiteral("MAG"), magazzino},
         {QStringLiteral("DATA"), apertura},
         {QStringLiteral("COD"), codice},
         {QStringLiteral("EST"), estensione}});
    s.execQuery();
    Acquisto a;
    if (!s.eof()) {
        a.prezzo = s.field(0).asFloat();
        a.data = s.field(1).asDate();
    }
    s.close();
    return a;
}

} // namespace

// The ID column takes the ID of the MOVMAG movement, not a number of its own. There is thus one
// row per movement, and the same value later selects the row to update.
TableDecl DichiarazioneCorreggiApe()
{
    TableDecl t;
    t.name = kTabella;
    t.columns = {Colonna("ID", "INTEGER", true),
                 Colonna("CODICEARTICOLO", "VARCHAR(30)"),
                 Colonna("ESTENSIONECODICEART", "VARCHAR(3)"),
                 Colonna("PRIMOPREZZOACQDOPO", "DECIMAL(15,2)"),
                 Colonna("DATAPRIMOPREZZOACQDOPO", "DATE"),
                 Colonna("PRIMOPREZZOACQTOT", "DECIMAL(15,2)"),
                 Colonna("DATAPRIMOPREZZOACQTOT", "DATE"),
                 Colonna("PREZZOCALCOLATO", "DECIMAL(15,2)")};
    t.primaryKey = {QStringLiteral("ID")};
    t.primaryKeyName = QStringLiteral("PK_CORREGGIAPE");
    return t;
}

// Takes 20% off the price found for the default band and rounds to two decimals: 50.00 gives 50 -
// 50 / 100 * 20 = 40.00.
double PrezzoCalcolatoDaFascia(double p)
{
    // A price of -1 is treated as no price; without this test it would become -0.80 instead of 0.
    if (p == -1) return 0;
    return Arrotonda(2, static_cast<long double>(p) - static_cast<long double>(p) / 100 * 20);
}

// The columns hold two decimals: a price counts from one cent.
bool PrezzoValido(double prezzo) { return std::round(prezzo * 100) >= 1; }

// One valid price out of three is enough to make a row selectable. It may therefore be selected
// and still have nothing to offer for a given assignment, which AssegnaPrezzo checks again for its
// own kind.
bool RigaCorreggiApe::HaPrezzoValido() const
{
    return PrezzoValido(primoDopo) || PrezzoValido(primoTot) || PrezzoValido(calcolato);
}

double RigaCorreggiApe::Prezzo(int modo) const
{
    // The value of modo comes from Assegna. Any other number yields 0, which PrezzoValido refuses,
    // so nothing would be written for it.
    switch (modo) {
    case 1: return primoDopo;
    case 2: return primoTot;
    case 3: return calcolato;
    default: return 0;
    }
}

TCorreggiApeForm::TCorreggiApeForm(TDataModuleBase** slotDataModule, QWidget* owner)
    : TFinestraModulo(slotDataModule, owner), modello_(std::make_unique<QStandardItemModel>())
{
    setObjectName(QStringLiteral("TCorreggiApeForm"));
    resize(1360, 600);
    setCentredOnScreen(true);

    ButtonDataApertura = Pulsante(this, QStringLiteral("Data apertura"), "ButtonDataApertura");
    ButtonDataApertura->setFlat(true);
    ButtonDataApertura->setFocusPolicy(Qt::NoFocus);
    EditDataApertura = new TEditData(this);
    EditDataApertura->setObjectName(QStringLiteral("EditDataApertura"));
    EditDataApertura->setMaximumWidth(110);
    LabelHint = new QLabel(QStringLiteral("Doppio click o F3 per selezionare/deselezionare"), this);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));

    GridCorreggiApe = new QTableView(this);
    GridCorreggiApe->setObjectName(QStringLiteral("GridCorreggiApe"));
    GridCorreggiApe->setModel(modello_.get());
    GridCorreggiApe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The marks of the selection are the rows' colours; the current row is
    // shown in bold, so that it is never mistaken for a selected one.
    GridCorreggiApe->setSelectionMode(QAbstractItemView::NoSelection);
    // The selection model exists only once setModel has run, so this connection must stay after
    // it. A move of the current row changes no mark but has to move the bold text.
    connect(GridCorreggiApe->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { ridisegnaSelezione(); });
    GridCorreggiApe->verticalHeader()->hide();
    // Both objects need the filter: key events arrive at the grid itself, mouse events at its
    // viewport.
    GridCorreggiApe->installEventFilter(this);
    GridCorreggiApe->viewport()->installEventFilter(this);

    CheckCalcolaPrezzo = new QCheckBox(QStringLiteral("Calcola prezzo per gli articoli senza movimenti di acquisto"), this);
    CheckCalcolaPrezzo->setObjectName(QStringLiteral("CheckCalcolaPrezzo"));
    LabelNotaCalcolo = new QLabel(
        QStringLiteral("(Prezzo vendita previsto dalla fascia di default con applicato un ulteriore sconto del 20%)"), this);
    LabelNotaCalcolo->setObjectName(QStringLiteral("LabelNotaCalcolo"));

    ButtonAnteprima = Pulsante(this, QStringLiteral("&Anteprima"), "ButtonAnteprima", true);
    ButtonSelezTutto = Pulsante(this, QStringLiteral("&Selez. Tutto"), "ButtonSelezTutto", true);
    ButtonDeselezTutto = Pulsante(this, QStringLiteral("&Deselez. Tutto"), "ButtonDeselezTutto", true);
    ButtonAssPr1 = Pulsante(this, QStringLiteral("Ass. Primo Pr. Acq. Dopo"), "ButtonAssPr1", true);
    ButtonAssPr2 = Pulsante(this, QStringLiteral("Ass. Primo Pr. Acq. Tot."), "ButtonAssPr2", true);
    ButtonAssPr3 = Pulsante(this, QStringLiteral("Ass. Prezzo calcolato"), "ButtonAssPr3", true);
    ButtonChiudi = Pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi", true);
    // The assignments stay disabled until a preview has succeeded, since they work on the rows it
    // produced.
    for (QPushButton* b : {ButtonAssPr1, ButtonAssPr2, ButtonAssPr3}) b->setEnabled(false);

    auto* alto = new QHBoxLayout;
    alto->addWidget(ButtonDataApertura);
    alto->addWidget(EditDataApertura);
    alto->addSpacing(20);
    alto->addWidget(LabelHint);
    alto->addStretch(1);

    auto* destra = new QVBoxLayout;
    for (QPushButton* b : {ButtonAnteprima, ButtonSelezTutto, ButtonDeselezTutto, ButtonAssPr1, ButtonAssPr2, ButtonAssPr3})
        destra->addWidget(b);
    destra->addStretch(1);
    destra->addWidget(ButtonChiudi);

    auto* centro = new QHBoxLayout;
    centro->addWidget(GridCorreggiApe, 1);
    centro->addLayout(destra);

    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addLayout(centro, 1);
    v->addWidget(CheckCalcolaPrezzo);
    v->addWidget(LabelNotaCalcolo);

    connect(ButtonDataApertura, &QPushButton::clicked, this, [this] { EditDataApertura->setFocus(); });
    finestra_elaborazione::CollegaComandi<TCorreggiApeForm>(this, inCorso_,
                                                            {
                                                                {ButtonAnteprima, &TCorreggiApeForm::ButtonAnteprimaClick},
                                                                {ButtonSelezTutto, &TCorreggiApeForm::ButtonSelezTuttoClick},
                                                                {ButtonDeselezTutto, &TCorreggiApeForm::ButtonDeselezTuttoClick},
                                                                {ButtonAssPr1, &TCorreggiApeForm::ButtonAssPr1Click},
                                                                {ButtonAssPr2, &TCorreggiApeForm::ButtonAssPr2Click},
                                                                {ButtonAssPr3, &TCorreggiApeForm::ButtonAssPr3Click},
                                                            });
    // Closing is not in the command list above; while a command runs it is canClose that refuses
    // it.
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    // The preview fills the window's own work table; the assignments write
    // the movements' prices.
    ComandiScrittura({ButtonAssPr1, ButtonAssPr2, ButtonAssPr3});
    // This comes last because it fills the grid and may disable the widgets, all of which must
    // exist by then.
    Inizializzazione();
}

TCorreggiApeForm::~TCorreggiApeForm()
{
    // The members, modello_ among them, are destroyed before the child widgets. The grid is
    // therefore detached from both the filter and the model while everything is still alive.
    GridCorreggiApe->removeEventFilter(this);
    GridCorreggiApe->viewport()->removeEventFilter(this);
    GridCorreggiApe->setModel(nullptr);
    // No exception may leave a destructor. If onClose has already released the table, this call
    // returns at once.
    try {
        rilasciaTabella();
    } catch (...) {
    }
}

TDataModuleWarf* TCorreggiApeForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TCorreggiApeForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Correzione aperture"));
    // An empty causal is accepted here, so the window still opens; the preview is what refuses to
    // run without it.
    CausaleApertura = dm->ValoreTabX(QStringLiteral("CausaleApertura"), false).trimmed();
    Selezione.clear();
    // There is no table yet, so this call only sets up the empty grid with its headers.
    RicaricaGriglia();

    // The table is shared by every user of the archive: while another
    // window holds it, this one neither drops nor fills it.
    tabella_ = std::make_unique<TTabellaLavoro>(ctx->IBDatabase1, DichiarazioneCorreggiApe(), qint16(ctx->NumUtente));
    QString messaggio;
    // When the hold is refused, tabella_ is reset at once. Otherwise rilasciaTabella would later
    // drop a table that another window is using.
    if (!tabella_->Occupa(messaggio)) {
        tabella_.reset();
        Avviso(messaggio);
    } else if (EliminaTabellaCorreggiApe() && CreaTabellaCorreggiApe()) {
        // Reached only with the hold taken, any leftover table dropped and a new one created, so
        // the window never starts from the rows of an earlier run.
        TabellaPronta = true;
    }
    // Without the table only the close button stays usable among the commands.
    if (!TabellaPronta)
        for (QWidget* w : QList<QWidget*>{ButtonAnteprima, ButtonSelezTutto, ButtonDeselezTutto, ButtonAssPr1, ButtonAssPr2,
                                          ButtonAssPr3, CheckCalcolaPrezzo, EditDataApertura})
            w->setEnabled(false);
}

bool TCorreggiApeForm::EliminaTabellaCorreggiApe()
{
    try {
        // The table may not exist yet, as on a first run, and that counts as success.
        if (tabella_->Esiste()) tabella_->Elimina();
        return true;
    } catch (const std::exception&) {
        Errore(TestoErrore(testoTabella("l'eliminazione"), plat::exceptionText(std::current_exception())));
        return false;
    }
}

bool TCorreggiApeForm::CreaTabellaCorreggiApe()
{
    try {
        tabella_->Crea();
        return true;
    } catch (const std::exception&) {
        Errore(TestoErrore(testoTabella("la creazione"), plat::exceptionText(std::current_exception())));
        return false;
    }
}

bool TCorreggiApeForm::SvuotaTabellaCorreggiApe()
{
    try {
        tabella_->Svuota();
        return true;
    } catch (const std::exception&) {
        Errore(TestoErrore(testoTabella("l'azzeramento"), plat::exceptionText(std::current_exception())));
        return false;
    }
}

// Drops the table and gives up the hold. It may be called twice, from onClose and from the
// destructor; the second call finds tabella_ empty and does nothing.
void TCorreggiApeForm::rilasciaTabella()
{
    if (!tabella_) return;
    try {
        if (tabella_->Esiste()) tabella_->Elimina();
    } catch (const std::exception&) {
        Errore(TestoErrore(testoTabella("l'eliminazione"), plat::exceptionText(std::current_exception())));
    }
    // The hold is given up after the drop, so that no other window can take the table while it is
    // being removed. A failed drop is reported but does not keep the hold.
    tabella_->Libera();
    tabella_.reset();
}

void TCorreggiApeForm::ButtonAnteprimaClick()
{
    if (!TabellaPronta) return;
    if (CausaleApertura.isEmpty()) {
        Avviso(QString::fromUtf8("Attenzione: è necessario parametrizzare la causale di apertura"));
        return;
    }
    QDate data;
    // The date is checked before the table is emptied, so a mistyped date leaves the current list
    // as it was.
    if (!plat::strToDate(EditDataApertura->text().trimmed(), data) || !data.isValid()) {
        Avviso(QString::fromUtf8("Attenzione: è necessario indicare una data valida"));
        EditDataApertura->setFocus();
        return;
    }
    // The old rows must go first: a movement still without a price would come up again with the
    // same ID and violate the primary key.
    if (!SvuotaTabellaCorreggiApe()) return;
    const bool riuscita = PopolaTabellaCorreggiApe();
    if (riuscita) {
        // Enabled only after a successful analysis. The calculated price can be assigned only if
        // its box was ticked, since otherwise that column holds just zeros.
        ButtonAssPr1->setEnabled(true);
        ButtonAssPr2->setEnabled(true);
        ButtonAssPr3->setEnabled(CheckCalcolaPrezzo->isChecked());
    }
    // The grid always shows what the table holds now.
    RicaricaGriglia();
}

bool TCorreggiApeForm::PopolaTabellaCorreggiApe()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // The marks belong to the previous analysis; if kept, they could select movements the user has
    // not chosen in the new list.
    Selezione.clear();
    QDate apertura;
    plat::strToDate(EditDataApertura->text().trimmed(), apertura);
    const bool calcola = CheckCalcolaPrezzo->isChecked();

    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Analisi in corso"));
    info.BarraProgresso->setValue(0);
    info.show();
    TInfoElabForm::ElaboraEventi();
    const QString fascia = dm->ValoreTabX(QStringLiteral("FasciaDefault"), false).trimmed();

    TransazioneComando t(db);
    // Picks the movements to correct: the opening causal, the current warehouse and exactly the
    // given date, with a positive quantity and a price that is NULL or zero. A movement that
    // already has a price is left out.
    const QString filtro = QStringLiteral(" FROM MOVMAG WHERE CAUSALE = :CAU AND MAGAZZINO = :MAG AND DATA = :DATA "
                                          "AND COALESCE(QUANTITA, 0) > 0 AND COALESCE(PREZZO, 0) = 0");
    const ParametriSql parametri = {{QStringLiteral("CAU"), CausaleApertura},
                                    {QStringLiteral("MAG"), dm->MagazzinoCorrente},
                                    {QStringLiteral("DATA"), apertura}};
    struct Movimento {
        int id;
        QString codice, estensione;
    };
    // The movements are read completely and the statement closed before the loop runs its own
    // queries and inserts in the same transaction.
    std::vector<Movimento> movimenti;
    {
        plat::Statement s(&db, &t.tr);
        ImpostaIstruzione(s, QStringLiteral("SELECT ID, CODICEARTICOLO, ESTENSIONECODICEART") + filtro +
                                 QStringLiteral(" ORDER BY CODICEARTICOLO, ESTENSIONECODICEART, ID"),
                          parametri);
        for (s.execQuery(); !s.eof(); s.next())
            movimenti.push_back({s.field(0).asInteger(), s.field(1).asString().trimmed(), s.field(2).asString().trimmed()});
        s.close();
    }
    // Returning without a commit is harmless here, as nothing has been inserted yet; the table
    // stays empty.
    if (movimenti.empty()) {
        info.hide();
        Avviso(QStringLiteral("Nessun movimento individuato"));
        return false;
    }

    const QString insert = QStringLiteral(
        "INSERT INTO CORREGGIAPE (ID, CODICEARTICOLO, ESTENSIONECODICEART, PRIMOPREZZOACQDOPO, DATAPRIMOPREZZOACQDOPO, "
        "PRIMOPREZZOACQTOT, DATAPRIMOPREZZOACQTOT, PREZZOCALCOLATO) VALUES (:ID, :COD, :EST, :P1, :D1, :P2, :D2, :P3)");
    const int totale = int(movimenti.size());
    int ordinale = 0;
    for (const Movimento& m : movimenti) {
        ++ordinale;
        info.Label2->setText(QStringLiteral("Articolo ") + m.codice + QLatin1Char(' ') + m.estensione);
        // The percentage is rounded to the nearest whole number: movement 3 of 8 gives 37.5 and
        // shows 38. The factor 100.0 avoids integer division.
        info.Avanza(int(std::lround(100.0 * ordinale / totale)));
        if (OnAvanza) OnAvanza(info);
        // Declared outside the try so that the handler can record the values together with the
        // statement.
        ParametriSql valori;
        try {
            const Acquisto dopo = acquisto(db, t.tr, dm->MagazzinoCorrente, apertura, m.codice, m.estensione, true);
            const Acquisto prima = acquisto(db, t.tr, dm->MagazzinoCorrente, apertura, m.codice, m.estensione, false);
            double calcolato = 0;
            // Without a default band there is nothing to look up, and calcolato stays 0 even with
            // the box ticked.
            if (calcola && !fascia.isEmpty()) {
                plat::Statement p(&db, &t.tr);
                ImpostaIstruzione(p,
                                  QStringLiteral("SELECT PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, "
                                                 ":ESTENSIONE, 1, :DATA)"),
                                  {{QStringLiteral("FASCIA"), fascia},
                                   {QStringLiteral("ARTICOLO"), m.codice},
                                   {QStringLiteral("ESTENSIONE"), m.estensione.isEmpty() ? QStringLiteral("0") : m.estensione},
                                   {QStringLiteral("DATA"), QDate::currentDate()}});
                // The price is asked for as of today, not the opening date, and an empty extension
                // is passed as "0". No row or a NULL leaves calcolato at 0.
                p.execQuery();
                if (!p.eof() && !p.field(0).isNull()) calcolato = PrezzoCalcolatoDaFascia(p.field(0).asFloat());
                p.close();
            }
            // A missing price is stored as 0 and a missing date as NULL. P2 and D2, the TOT
            // columns, take the last purchase before the opening date.
            valori = {{QStringLiteral("ID"), m.id},
                      {QStringLiteral("COD"), m.codice},
                      {QStringLiteral("EST"), m.estensione.isEmpty() ? QVariant() : QVariant(m.estensione)},
                      {QStringLiteral("P1"), dopo.prezzo},
                      {QStringLiteral("D1"), dopo.data.isValid() ? QVariant(dopo.data) : QVariant()},
                      {QStringLiteral("P2"), prima.prezzo},
                      {QStringLiteral("D2"), prima.data.isValid() ? QVariant(prima.data) : QVariant()},
                      {QStringLiteral("P3"), calcolato}};
            plat::Statement s(&db, &t.tr);
            ImpostaIstruzione(s, insert, valori);
            s.execQuery();
            s.close();
        } catch (const std::exception&) {
            // Nothing of this analysis is kept: the table stays empty and
            // the user is told, instead of seeing a partial list as done.
            const QString testo = plat::exceptionText(std::current_exception());
            SalvaErroreSql(insert, valori);
            info.hide();
            Errore(TestoErrore(testoTabella("il popolamento"), testo));
            return false;
        }
        // A cancel ends the loop without an error: the rows analysed so far, the current one
        // included, are committed and shown.
        if (info.Annullato) break;
    }
    t.tr.commit();
    info.hide();
    return true;
}

// Rebuilds Righe and then the grid from the table. Row n of the model is always Righe[n]
// afterwards, and both the painting and the double click rely on that.
void TCorreggiApeForm::RicaricaGriglia()
{
    Righe.clear();
    if (tabella_ && TabellaPronta) {
        plat::Database& db = Contesto()->IBDatabase1;
        plat::Transaction tr(&db);
        // A read-only transaction that sees the committed rows, and so what the preview has just
        // committed.
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                QStringLiteral("isc_tpb_read")};
        tr.start();
        try {
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("SELECT ID, CODICEARTICOLO, ESTENSIONECODICEART, PRIMOPREZZOACQDOPO, "
                                    "DATAPRIMOPREZZOACQDOPO, PRIMOPREZZOACQTOT, DATAPRIMOPREZZOACQTOT, PREZZOCALCOLATO "
                                    "FROM CORREGGIAPE ORDER BY CODICEARTICOLO, ESTENSIONECODICEART, ID"));
            for (s.execQuery(); !s.eof(); s.next()) {
                RigaCorreggiApe r;
                r.id = s.field(0).asInteger();
                r.codice = s.field(1).asString();
                r.estensione = s.field(2).asString();
                r.primoDopo = s.field(3).asFloat();
                r.dataDopo = s.field(4).asDate();
                r.primoTot = s.field(5).asFloat();
                r.dataTot = s.field(6).asDate();
                r.calcolato = s.field(7).asFloat();
                Righe.push_back(r);
            }
            s.close();
            tr.commit();
        } catch (...) {
            // The transaction is ended only if still open, and the exception goes on to the
            // caller.
            if (tr.inTransaction()) tr.forceEnd();
            throw;
        }
    }

    // clear() removes the headers along with the rows, so they are set again each time.
    modello_->clear();
    modello_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("CODICEARTICOLO"),
                                         QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("PRIMOPREZZOACQDOPO"),
                                         QStringLiteral("DATAPRIMOPREZZOACQDOPO"), QStringLiteral("PRIMOPREZZOACQTOT"),
                                         QStringLiteral("DATAPRIMOPREZZOACQTOT"), QStringLiteral("PREZZOCALCOLATO")});
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (const RigaCorreggiApe& r : Righe) {
        QList<QStandardItem*> celle;
        const QString testi[] = {QString::number(r.id), r.codice,          r.estensione,        prezzoVisibile(r.primoDopo),
                                 data(r.dataDopo),      prezzoVisibile(r.primoTot), data(r.dataTot), prezzoVisibile(r.calcolato)};
        for (int c = 0; c < 8; ++c) {
            auto* it = new QStandardItem(testi[c]);
            if (c == 0 || c == 3 || c == 5 || c == 7) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            celle << it;
        }
        modello_->appendRow(celle);
    }
    // The column follows the box as it is at the moment of loading; ticking it later changes
    // nothing until the next preview.
    GridCorreggiApe->setColumnHidden(7, !CheckCalcolaPrezzo->isChecked());
    GridCorreggiApe->resizeColumnsToContents();
    if (!Righe.isEmpty()) GridCorreggiApe->setCurrentIndex(modello_->index(0, 1));
    ridisegnaSelezione();
}

// Selected rows are painted on the desktop colour, the others on the
// window colour, always in black.
void TCorreggiApeForm::ridisegnaSelezione()
{
    const QBrush finestra = QApplication::palette().color(QPalette::Base);
    const QBrush scrivania = QColor(0x80, 0xc0, 0xc0);
    // With no current row this is -1, and no row is shown in bold.
    const int corrente = GridCorreggiApe->currentIndex().row();
    // Both limits are needed because Righe is refilled before the model is rebuilt, so the two may
    // differ in length for a while.
    for (int r = 0; r < modello_->rowCount() && r < Righe.size(); ++r) {
        const bool scelta = Selezione.contains(Righe[r].id);
        for (int c = 0; c < modello_->columnCount(); ++c) {
            QStandardItem* it = modello_->item(r, c);
            it->setBackground(scelta ? scrivania : finestra);
            it->setForeground(QBrush(Qt::black));
            QFont f = it->font();
            f.setBold(r == corrente);
            it->setFont(f);
        }
    }
}

void TCorreggiApeForm::ButtonSelezTuttoClick()
{
    if (Righe.isEmpty()) return;
    // The marks are rebuilt from nothing; rows without any valid price stay out, just as with a
    // double click.
    Selezione.clear();
    for (const RigaCorreggiApe& r : Righe)
        if (r.HaPrezzoValido()) Selezione.insert(r.id);
    GridCorreggiApe->setCurrentIndex(modello_->index(0, 1));
    ridisegnaSelezione();
}

void TCorreggiApeForm::ButtonDeselezTuttoClick()
{
    Selezione.clear();
    ridisegnaSelezione();
}

// Switches the mark of the current row. Removing a mark is always possible, while setting one
// needs at least one valid price.
void TCorreggiApeForm::GridCorreggiApeDblClick()
{
    if (Righe.isEmpty()) return;
    const int r = GridCorreggiApe->currentIndex().row();
    if (r < 0 || r >= Righe.size()) return;
    const RigaCorreggiApe& riga = Righe[r];
    if (Selezione.contains(riga.id))
        Selezione.remove(riga.id);
    else if (riga.HaPrezzoValido())
        Selezione.insert(riga.id);
    else
        Avviso(QString::fromUtf8("Per il movimento selezionato non è proposto nessun prezzo valido"));
    ridisegnaSelezione();
}

// Turns a double click on the viewport, or the release of F3 on the grid, into a change of mark
// for one row.
bool TCorreggiApeForm::eventFilter(QObject* o, QEvent* e)
{
    const bool doppio = e->type() == QEvent::MouseButtonDblClick && o == GridCorreggiApe->viewport();
    const bool f3 = e->type() == QEvent::KeyRelease && o == GridCorreggiApe &&
                    static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3;
    if (doppio) {
        // A double click on the grid's empty part selects nothing.
        const QModelIndex i = GridCorreggiApe->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (!i.isValid()) return true;
        // The clicked row must become the current one first, because GridCorreggiApeDblClick works
        // on the current row.
        GridCorreggiApe->setCurrentIndex(i);
    }
    // During a command the event goes to the base class, so Selezione cannot change while
    // AssegnaPrezzo is reading it.
    if ((doppio || f3) && !inCorso_) {
        plat::runGuarded(
            [this] {
                InCorso occupata(inCorso_);
                GridCorreggiApeDblClick();
            },
            this);
        // The double click ends here, while F3 is still passed on to the grid.
        return doppio;
    }
    return TFinestraModulo::eventFilter(o, e);
}

// Returns true only if the run was committed; conteggio then holds the number of prices written.
// After false the caller must ignore it, since the updates already counted have been undone.
bool TCorreggiApeForm::AssegnaPrezzo(int modo, int& conteggio)
{
    conteggio = 0;
    plat::Database& db = Contesto()->IBDatabase1;
    // The movements' prices are written under the warehouse's hold, kept
    // until the run's transaction ended.
    QString rifiuto;
    // Declared before t, and therefore destroyed after it: on every exit the transaction ends
    // first and the hold on the warehouse last.
    const auto presa = TPresaMagazzino::Prova(db, DM()->MagazzinoCorrente.toInt(), rifiuto);
    if (!presa) {
        Avviso(rifiuto);
        return false;
    }
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Riassegnazione in corso"));
    info.BarraProgresso->setValue(0);
    info.show();
    TInfoElabForm::ElaboraEventi();

    // Every price of the run is written in one transaction: all of them
    // or, after a failure or a cancel, none.
    TransazioneComando t(db);
    const QString sql = QStringLiteral("UPDATE MOVMAG SET PREZZO = :PREZZO WHERE ID = :ID");
    const int totale = int(Righe.size());
    int ordinale = 0;
    for (const RigaCorreggiApe& r : Righe) {
        ++ordinale;
        info.Label2->setText(QStringLiteral("Articolo ") + r.codice + QLatin1Char(' ') + r.estensione);
        info.Avanza(int(std::lround(100.0 * ordinale / totale)));
        if (OnAvanza) OnAvanza(info);
        // Returning before the commit is what discards the prices already written in this run.
        if (info.Annullato) {
            info.hide();
            return false;
        }
        const double prezzo = r.Prezzo(modo);
        // Selected rows lacking this kind of price are skipped without a message. With primoDopo 0
        // and primoTot 12.50, modo 1 leaves the movement alone and modo 2 writes 12.50.
        if (!Selezione.contains(r.id) || !PrezzoValido(prezzo)) continue;
        const ParametriSql valori = {{QStringLiteral("PREZZO"), prezzo}, {QStringLiteral("ID"), r.id}};
        try {
            // Called inside the try, so an exception thrown here takes the same path as a failed
            // update and undoes the run.
            if (OnAggiornaPrezzo) OnAggiornaPrezzo(r.id, prezzo);
            plat::Statement s(&db, &t.tr);
            ImpostaIstruzione(s, sql, valori);
            s.execQuery();
            s.close();
        } catch (const std::exception&) {
            const QString testo = plat::exceptionText(std::current_exception());
            SalvaErroreSql(sql, valori);
            info.hide();
            Errore(TestoErrore(QStringLiteral("Errore interno durante l'assegnazione del prezzo"), testo));
            return false;
        }
        ++conteggio;
    }
    t.tr.commit();
    info.hide();
    return true;
}

// Common path of the assignments: permission first, then the selection, then a confirmation that
// defaults to No. The number reported may be lower than the number of selected rows, because of
// those skipped.
void TCorreggiApeForm::Assegna(int modo)
{
    if (!ModificaConsentita()) return;
    if (Selezione.isEmpty()) {
        Avviso(QStringLiteral("Nessun movimento selezionato"));
        return;
    }
    if (!Conferma(QStringLiteral("Effettuare l'elaborazione?"), TPredefinito::No)) return;
    int conteggio = 0;
    if (!AssegnaPrezzo(modo, conteggio)) return;
    Informazione(QStringLiteral("Assegnato il prezzo a ") + QString::number(conteggio) + QStringLiteral(" movimenti"));
    // The movements just corrected now have a price and drop out of the new list, and the marks
    // are cleared. The preview reads the date field again; if nothing is left it says so and the
    // grid is empty.
    ButtonAnteprimaClick();
}

void TCorreggiApeForm::ButtonChiudiClick() { close(); }

bool TCorreggiApeForm::canClose() { return !inCorso_; }

void TCorreggiApeForm::onClose(plat::CloseAction& action)
{
    // The table is released here rather than in the destructor alone, so another window can take
    // it as soon as this one closes. With TabellaPronta false, a later preview would return at
    // once.
    rilasciaTabella();
    TabellaPronta = false;
    TFinestraModulo::onClose(action);
}

} // namespace warf
