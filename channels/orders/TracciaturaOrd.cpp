/*
 * Builds a dialog that traces one customer order through the serials on its rows, in three stacked
 * bands that differ only by the texts and SQL held in a table indexed by band. The constructor
 * lays out the widgets, starts the window's transaction and then fills each header grid, which
 * selects the first document and loads its rows at once. Later moves in a header grid go through a
 * timer per band, so the row query runs only when the selection has rested. All statements share
 * the one transaction, rolled back when the window is destroyed. A band's row grid can move to a
 * second page of the stack and back.
 */
#include "channels/orders/TracciaturaOrd.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// Each band's texts and statements. A header statement lists DATA, NUMERO,
// TOT_ART, EVASO and ID of the documents matching the traced order's
// serials (:ID), by date and number; a row statement the matching rows of
// the header :H. The matches are counted first, from the traced order's
// rows through the serial index: joined to the headers the engine would
// read every row of every document instead.
struct TDescrittoreBanda {
    const char* titoloTestate;
    const char* titoloTotDoc;
    const char* titoloTotSeriali;
    const char* titoloRighe;
    // Columns are read by position: field c fills grid column c, field 3 (EVASO) is summed into
    // the band's total, and field 4 (ID) becomes :H of the row statement. The alias DATA must
    // stay, because testoCampo recognises the date by it.
    const char* testate;
    // Six columns in the order of the row grid's captions. CaricaRighe binds both :ID and :H for
    // every band, so each statement uses the two.
    const char* righe;
};

// The order follows TBanda, whose values index this array. EVASO counts matching row pairs,
// TOT_ART the document's whole quantity: a note of ten pieces sharing two serials with the order
// shows 10 and 2. Production orders live in the same tables as the traced order, so the filter on
// LINEE tells them apart; a TIPOORDINE of 0 or NULL, or a line without a LINEE record, passes.
const TDescrittoreBanda kBande[3] = {
    {"Ordini produzione:", "Tot. ord. prod.:", "Tot. seriali:", "Righe ordine produzione corrente:",
     "SELECT O.DATADOCUMENTO AS DATA, O.NDOCUMENTO AS NUMERO, "
     "(SELECT SUM(ROUND(Q.QUANTITAINCIFRE, 0)) FROM RIGHEORDC Q WHERE Q.CODICEDOCUMENTO = O.ID) AS TOT_ART, "
     "M.EVASO, O.ID "
     "FROM (SELECT R.CODICEDOCUMENTO AS IDD, COUNT(*) AS EVASO FROM RIGHEORDC T JOIN RIGHEORDC R ON R.SERIALE = T.SERIALE "
     "WHERE T.CODICEDOCUMENTO = :ID AND T.SERIALE IS NOT NULL GROUP BY R.CODICEDOCUMENTO) M "
     "JOIN ORDC O ON O.ID = M.IDD LEFT JOIN LINEE L ON L.NOME = O.LINEA "
     "WHERE COALESCE(L.TIPOORDINE, 0) = 0 ORDER BY 1, 2",
     "SELECT R.CODICEARTICOLO AS ARTICOLO, R.ESTENSIONECODICE AS TAGLIA, A.CODICE2 AS EAN, R.DESCRIZIONE, R.SERIALE, "
     "R.IMPORTO FROM RIGHEORDC R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND A.ESTENSIONE = R.ESTENSIONECODICE "
     "WHERE R.CODICEDOCUMENTO = :H AND R.SERIALE IS NOT NULL AND EXISTS (SELECT 1 FROM RIGHEORDC T WHERE "
     "T.CODICEDOCUMENTO = :ID AND T.SERIALE = R.SERIALE) ORDER BY R.NRIGA"},
    {"Ddt:", "Tot. Ddt:", "Tot. seriali ddt:", "Righe ddt corrente:",
     "SELECT D.DATADOCUMENTO AS DATA, D.NDOCUMENTO AS NUMERO, "
     "(SELECT SUM(ROUND(Q.QUANTITAINCIFRE, 0)) FROM RIGHEDDT Q WHERE Q.CODICEDOCUMENTO = D.ID) AS TOT_ART, "
     "M.EVASO, D.ID "
     "FROM (SELECT R.CODICEDOCUMENTO AS IDD, COUNT(*) AS EVASO FROM RIGHEORDC T JOIN RIGHEDDT R ON R.SERIALE = T.SERIALE "
     "WHERE T.CODICEDOCUMENTO = :ID AND T.SERIALE IS NOT NULL GROUP BY R.CODICEDOCUMENTO) M "
     "JOIN DDT D ON D.ID = M.IDD ORDER BY 1, 2",
     "SELECT R.CODICEARTICOLO AS ARTICOLO, R.ESTENSIONECODICE AS TAGLIA, A.CODICE2 AS EAN, R.DESCRIZIONE, R.SERIALE, "
     "R.IMPORTO FROM RIGHEDDT R JOIN RIGHEORDC T ON T.SERIALE = R.SERIALE AND T.CODICEDOCUMENTO = :ID "
     "JOIN ANAMAG A ON A.CODICE = T.CODICEARTICOLO AND A.ESTENSIONE = T.ESTENSIONECODICE "
     "WHERE R.CODICEDOCUMENTO = :H AND R.SERIALE IS NOT NULL ORDER BY R.NRIGA"},
    {"Fatture:", "Tot. fatture:", "Tot. seriali fatture:", "Righe fattura corrente:",
     "SELECT X.DATADOCUMENTO AS DATA, X.NDOCUMENTO AS NUMERO, "
     "(SELECT SUM(ROUND(Q.QUANTITA, 0)) FROM RIGHE Q WHERE Q.CODICEFATTURA = X.ID) AS TOT_ART, "
     "M.EVASO, X.ID "
     "FROM (SELECT F.CODICEFATTURA AS IDD, COUNT(*) AS EVASO FROM RIGHEORDC T JOIN RIGHEDDT N ON N.SERIALE = T.SERIALE "
     "JOIN RIGHE F ON F.RIFMOVMAG = N.RIFMOVMAG WHERE T.CODICEDOCUMENTO = :ID AND T.SERIALE IS NOT NULL "
     "GROUP BY F.CODICEFATTURA) M JOIN FATTURE X ON X.ID = M.IDD ORDER BY 1, 2",
     "SELECT F.CODICEARTICOLO AS ARTICOLO, F.ESTENSIONECODICE AS TAGLIA, A.CODICE2 AS EAN, F.DESCRIZIONE, "
     "N.SERIALE, F.IMPORTO FROM RIGHE F JOIN RIGHEDDT N ON N.RIFMOVMAG = F.RIFMOVMAG "
     "JOIN RIGHEORDC T ON T.SERIALE = N.SERIALE AND T.CODICEDOCUMENTO = :ID "
     "JOIN ANAMAG A ON A.CODICE = F.CODICEARTICOLO AND A.ESTENSIONE = F.ESTENSIONECODICE "
     "WHERE F.CODICEFATTURA = :H ORDER BY F.NRIGA"},
};

// Groups thousands the Italian way, whatever the system locale: 12345 gives "12.345".
QString conMigliaia(qint64 n) { return QLocale(QLocale::Italian).toString(n); }

// A read-only grid without rows where a click selects one whole row, so the current row stands for
// one document. It is returned without a parent; the layout it is added to gives it one.
QTableWidget* griglia(const QStringList& colonne)
{
    auto* g = new QTableWidget(0, int(colonne.size()));
    g->setHorizontalHeaderLabels(colonne);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// The grid text of field i: empty for NULL, day first for the column aliased DATA, otherwise the
// value as text without the blanks around it. Ids pass through here as well and are parsed back
// from the cell when rows are loaded.
QString testoCampo(const plat::Statement& st, int i)
{
    if (st.field(i).isNull()) return QString();
    if (st.fieldDef(i).name == QLatin1String("DATA")) return st.field(i).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return st.field(i).asString().trimmed();
}

} // namespace

TTracciaturaOrdForm::TTracciaturaOrdForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine)
    : QDialog(owner), dm_(dm), ctx_(dm->Contesto()), id_(idOrdine), TransactionLocale(&dm->Contesto()->IBDatabase1)
{
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));
    setWindowTitle(QStringLiteral("Tracciatura ordine - Utente: ") + ctx_->GetNomeUser() + QStringLiteral(" - Ditta: ") +
                   ctx_->Ditta);
    // The widgets must exist before caricaTestate writes to them, and the transaction must be
    // started before the first statement. An exception from a band leaves the constructor, so the
    // window is never shown.
    costruisci();
    NotebookClient->setCurrentIndex(0);
    TransactionLocale.start();
    for (TBanda b : {OrdiniProduzione, Ddt, Fatture}) caricaTestate(b);
}

TTracciaturaOrdForm::~TTracciaturaOrdForm()
{
    // Destructors are noexcept by default: an exception from the rollback that got out of here
    // would end the program.
    try {
        if (TransactionLocale.inTransaction()) TransactionLocale.rollback();
    } catch (const std::exception&) {
        // Only reads ran on it: nothing is lost.
    }
}

// Page 0 of the stack holds the three bands, page 1 the panel for an enlarged row grid; Espandi
// and MostraPagina switch by these indexes.
void TTracciaturaOrdForm::costruisci()
{
    auto* tutto = new QVBoxLayout(this);
    NotebookClient = new QStackedWidget;
    tutto->addWidget(NotebookClient, 1);
    auto* pagina = new QSplitter(Qt::Vertical);
    NotebookClient->addWidget(pagina);
    auto* espansione = new QWidget;
    auto* le = new QVBoxLayout(espansione);
    Espansione_Panel = new QFrame;
    // The layout installs itself on the panel, where Espandi finds it again through layout().
    new QVBoxLayout(Espansione_Panel);
    ButtonIndietro = new QPushButton(QStringLiteral("Indietro"));
    le->addWidget(Espansione_Panel, 1);
    le->addWidget(ButtonIndietro, 0, Qt::AlignLeft);
    NotebookClient->addWidget(espansione);

    for (int i = 0; i < 3; ++i) {
        const TDescrittoreBanda& d = kBande[i];
        TBandaGriglie& b = Bande[size_t(i)];
        auto* banda = new QSplitter(Qt::Horizontal);
        auto* sinistra = new QWidget;
        auto* ls = new QVBoxLayout(sinistra);
        ls->addWidget(new QLabel(QString::fromUtf8(d.titoloTestate)));
        b.Testate = griglia({QStringLiteral("DATA"), QStringLiteral("NUMERO"), QStringLiteral("TOT. ART."),
                             QStringLiteral("EVASO"), QStringLiteral("ID")});
        for (int c = 0; c < 4; ++c) b.Testate->setColumnWidth(c, 80);
        // The hidden column carries the document's ID, the key CaricaRighe takes from the current
        // row.
        b.Testate->setColumnHidden(4, true);
        ls->addWidget(b.Testate, 1);
        auto* totali = new QHBoxLayout;
        b.TotDocumenti = new QLabel;
        b.TotSeriali = new QLabel;
        totali->addWidget(b.TotDocumenti);
        totali->addWidget(b.TotSeriali);
        ls->addLayout(totali);
        auto* destra = new QWidget;
        // Kept so that MostraPagina can put the row grid back where it came from.
        b.PostoRighe = new QVBoxLayout(destra);
        auto* testa = new QHBoxLayout;
        testa->addWidget(new QLabel(QString::fromUtf8(d.titoloRighe)));
        b.Espandi = new QPushButton(QStringLiteral("Espandi"));
        testa->addStretch();
        testa->addWidget(b.Espandi);
        b.PostoRighe->addLayout(testa);
        b.Righe = griglia({QStringLiteral("ARTICOLO"), QStringLiteral("TAGLIA"), QStringLiteral("EAN"),
                           QStringLiteral("DESCRIZIONE"), QStringLiteral("SERIALE"), QStringLiteral("IMPORTO")});
        b.PostoRighe->addWidget(b.Righe, 1);
        banda->addWidget(sinistra);
        banda->addWidget(destra);
        pagina->addWidget(banda);

        // Each header change restarts the 200 ms wait, so running down ten headers with the arrow
        // key held costs one row query, not ten.
        b.Timer = new QTimer(this);
        b.Timer->setSingleShot(true);
        b.Timer->setInterval(200);
        const TBanda qui = TBanda(i);
        connect(b.Timer, &QTimer::timeout, this, [this, qui] {
            Bande[size_t(qui)].Timer->stop();
            // Qt does not support exceptions passing out of a slot into its event loop, so a
            // failed load started by the timer ends here as a message.
            try {
                CaricaRighe(qui);
            } catch (const std::exception& e) {
                Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
            }
        });
        connect(b.Testate, &QTableWidget::currentCellChanged, this,
                [this, qui](int r, int, int prima, int) {
                    // The signal also fires when only the column changes; the document is then the
                    // same and its rows stay.
                    if (r != prima) testataCambiata(qui);
                });
        connect(b.Espandi, &QPushButton::clicked, this, [this, qui] { Espandi(qui); });
    }
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"));
    tutto->addWidget(ButtonChiudi, 0, Qt::AlignRight);
    connect(ButtonChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonIndietro, &QPushButton::clicked, this, [this] { MostraPagina(); });
    resize(980, 700);
}

void TTracciaturaOrdForm::caricaTestate(TBanda banda)
{
    TBandaGriglie& b = Bande[size_t(banda)];
    // Without the blocker, clearing the grid and selecting its first row would emit
    // currentCellChanged and start the timer, loading the same rows a second time after the direct
    // call below.
    QSignalBlocker blocco(b.Testate);
    b.Testate->setRowCount(0);
    plat::Statement st(&ctx_->IBDatabase1, &TransactionLocale);
    ImpostaIstruzione(st, QString::fromUtf8(kBande[banda].testate), {{QStringLiteral("ID"), id_}});
    qint64 evasi = 0;
    for (st.execQuery(); !st.eof(); st.next()) {
        const int r = b.Testate->rowCount();
        b.Testate->insertRow(r);
        for (int c = 0; c < 5; ++c) b.Testate->setItem(r, c, new QTableWidgetItem(testoCampo(st, c)));
        evasi += st.field(3).asInt64();
    }
    st.close();
    // The first total counts the listed documents, the second adds up their EVASO: two orders with
    // 2 and 3 matches show 2 and 5.
    b.TotDocumenti->setText(QString::fromUtf8(kBande[banda].titoloTotDoc) + QLatin1Char(' ') + conMigliaia(b.Testate->rowCount()));
    b.TotSeriali->setText(QString::fromUtf8(kBande[banda].titoloTotSeriali) + QLatin1Char(' ') + conMigliaia(evasi));
    // With no documents the current row stays -1, and CaricaRighe then only empties the row grid.
    if (b.Testate->rowCount() > 0) b.Testate->setCurrentCell(0, 0);
    CaricaRighe(banda);
}

void TTracciaturaOrdForm::testataCambiata(TBanda banda)
{
    TBandaGriglie& b = Bande[size_t(banda)];
    b.Timer->stop();
    // Emptied at once, so that the rows of the previous document do not stand beside the new
    // header during the wait.
    b.Righe->setRowCount(0);
    b.Timer->start();
}

void TTracciaturaOrdForm::CaricaRighe(TBanda banda)
{
    TBandaGriglie& b = Bande[size_t(banda)];
    // Counted before the test for a current header, so a load that finds none counts too.
    ++b.Caricamenti;
    b.Righe->setRowCount(0);
    const int r = b.Testate->currentRow();
    if (r < 0) return;
    plat::Statement st(&ctx_->IBDatabase1, &TransactionLocale);
    ImpostaIstruzione(st, QString::fromUtf8(kBande[banda].righe),
                      {{QStringLiteral("ID"), id_}, {QStringLiteral("H"), b.Testate->item(r, 4)->text().toLongLong()}});
    for (st.execQuery(); !st.eof(); st.next()) {
        const int n = b.Righe->rowCount();
        b.Righe->insertRow(n);
        for (int c = 0; c < 6; ++c) b.Righe->setItem(n, c, new QTableWidgetItem(testoCampo(st, c)));
    }
    st.close();
}

void TTracciaturaOrdForm::Espandi(TBanda banda)
{
    // Adding the grid to another layout gives it a new parent: the grid itself moves, with its
    // rows, and b.Righe still points to it.
    Espansione_Panel->layout()->addWidget(Bande[size_t(banda)].Righe);
    NotebookClient->setCurrentIndex(1);
}

void TTracciaturaOrdForm::MostraPagina()
{
    // The parent tells which grid was moved, so no band needs remembering and a call with nothing
    // expanded only shows page 0. Appending restores the old place, since the grid was the last
    // item below its title.
    for (TBandaGriglie& b : Bande)
        if (b.Righe->parentWidget() == Espansione_Panel) b.PostoRighe->addWidget(b.Righe, 1);
    NotebookClient->setCurrentIndex(0);
}

void RegistraTracciaturaOrd()
{
    // A missing slot, an empty one or a module of another class all end in the same DbError.
    // Codice carries the ID of the order to trace; exec keeps the window modal, and f is destroyed
    // when it closes.
    RegistraApertura(FinestreOrdC::TracciaturaOrd(), [](TRichiestaApertura& r) {
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw plat::DbError(TestoFinestraNonDisponibile());
        TTracciaturaOrdForm f(r.Padre, dm, r.Codice.toLongLong());
        f.exec();
    });
}

} // namespace warf
