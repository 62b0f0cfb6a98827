/*
 * Builds a window that shows the inventory settings and, on request, writes one adjustment
 * movement for each stock row whose quantity is not zero. A run saves and rereads the settings,
 * loads the rows into memory, asks for confirmation, inserts the movements and then has the
 * recalculation engine update the moved articles. All of this goes through TransactionLocale,
 * which is committed only after the recalculation, so a failure in either phase undoes both. The
 * inCorso_ flag spans the run and blocks both a second start and closing the window.
 */
#include "inventory/windows/AzzeramentoQtaPresForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "inventory/windows/ImpoInventarioForm.h"
#include "inventory/windows/ScritturaInventario.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;
using finestra_elaborazione::InCorso;

// Every row of the warehouse and opening in key order: one read gives the
// duplicates (adjacent rows of one key), the counts and the rows to adjust.
const QString kRighe = QStringLiteral(
    "SELECT CODICE, ESTENSIONE, QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP "
    "ORDER BY CODICE, ESTENSIONE");

// One stock row held in memory between the read and the inserts, so the run works on exactly the
// rows that were counted for the confirmation.
struct Riga {
    QString codice, estensione;
    // Tells a NULL extension from an empty one, since both leave estensione empty. The duplicate
    // check needs the difference.
    bool senzaEstensione;
    double quantita;
};

} // namespace

TAzzeramentoQtaPresForm::TAzzeramentoQtaPresForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TAzzeramentoQtaPresForm"));
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    GroupParametri = new QGroupBox(QStringLiteral(" Parametri "), this);
    GroupParametri->setObjectName(QStringLiteral("GroupParametri"));
    auto* vg = new QVBoxLayout(GroupParametri);
    FrameImpoInventarioPar1 = new TFrameImpoInventarioPar(GroupParametri);
    vg->addWidget(FrameImpoInventarioPar1);
    v->addWidget(GroupParametri, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    ButtonElabora = new QPushButton(QStringLiteral("&Elabora"), this);
    ButtonElabora->setObjectName(QStringLiteral("ButtonElabora"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    for (QPushButton* b : {ButtonElabora, ButtonChiudi}) {
        b->setAutoDefault(true);
        barra->addWidget(b);
    }
    v->addLayout(barra);
    connect(ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { ButtonElaboraClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    ComandiScrittura({ButtonElabora});
    setKeyPreview(true);
    // Comes last because it uses the frame created above.
    Inizializzazione();
}

void TAzzeramentoQtaPresForm::DisabilitaEditazione() { GroupParametri->setEnabled(false); }

// Ends a transaction still open when the window goes, for example after a run that stopped at a
// check or at the confirmation. Exceptions are caught here because one leaving a destructor would
// terminate the program.
TAzzeramentoQtaPresForm::~TAzzeramentoQtaPresForm()
{
    try {
        if (TransactionLocale.inTransaction()) TransactionLocale.rollback();
    } catch (...) {
        TransactionLocale.forceEnd();
    }
}

// The cast is unchecked, so the window must be opened on a slot that holds a TDataModuleWarf.
TDataModuleWarf* TAzzeramentoQtaPresForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TAzzeramentoQtaPresForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Azzeramento q.tà presente magazzino"));
    // The frame gets its context and module slots before Inizializza is called on it.
    FrameImpoInventarioPar1->SlotContesto = DataModule()->SlotContesto;
    FrameImpoInventarioPar1->SlotModulo = SlotDataModule;
    FrameImpoInventarioPar1->Inizializza();
    TransactionLocale.setDatabase(&Contesto()->IBDatabase1);
    // Snapshot isolation without waiting: reads keep seeing the data as of the transaction's
    // start, and a lock conflict raises an error at once instead of hanging the window. The
    // parameters must be set before start.
    TransactionLocale.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    TransactionLocale.start();
    // The position is not kept.
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = 0;
}

bool TAzzeramentoQtaPresForm::canClose() { return !inCorso_; }

void TAzzeramentoQtaPresForm::ButtonChiudiClick() { close(); }

void TAzzeramentoQtaPresForm::onClose(plat::CloseAction& action)
{
    // A user who only reads leaves the settings as they were.
    if (!SolaLetturaProfilo()) plat::runGuarded([this] { FrameImpoInventarioPar1->SalvaParametri(); }, this);
    TFinestraModulo::onClose(action);
}

bool TAzzeramentoQtaPresForm::keyPressed(QKeyEvent* e)
{
    // The keypad flag is masked out, so it does not stop Esc from closing, while Shift+Esc or
    // Ctrl+Esc leaves a bit set and falls through.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier) && !inCorso_) {
        close();
        return true;
    }
    return false;
}

void TAzzeramentoQtaPresForm::ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    // Scoped to the handler, so the busy state covers every way out of elabora, early returns and
    // exceptions included.
    InCorso occupata(inCorso_);
    elabora();
}

// Shared by both failure paths of elabora, which call it before showing their message so that the
// transaction is not held open while the user reads.
void TAzzeramentoQtaPresForm::annulla()
{
    try {
        TransactionLocale.rollback();
    } catch (const std::exception&) {
        TransactionLocale.forceEnd();
    }
}

// Returns true only once movements and progressives are committed; a failed check, a refusal or a
// caught error gives false.
bool TAzzeramentoQtaPresForm::elabora()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    // Leggi is given only the data module, not the frame, so the values on screen have to be saved
    // before they are read back.
    FrameImpoInventarioPar1->SalvaParametri();
    const TImpostazioniRettifiche imp = TImpostazioniRettifiche::Leggi(*dm);
    plat::Database& db = ctx->IBDatabase1;
    // The transaction was started when the window opened and would still show the stock of that
    // moment; restarting it gives the run a current snapshot.
    TransactionLocale.restart();

    const QString controllo = ControlloRettifiche(db, TransactionLocale, imp, true);
    if (!controllo.isEmpty()) {
        avviso(controllo, this);
        return false;
    }
    const int magazzino = dm->MagazzinoCorrente.trimmed().toInt();
    const int apertura = dm->IDAperturaCorrente.trimmed().toInt();
    const ParametriSql periodo{{QStringLiteral("MAG"), magazzino}, {QStringLiteral("IDAP"), apertura}};
    std::vector<Riga> righe;
    qint64 positive = 0, negative = 0;
    bool doppi = false;
    {
        plat::Statement s(&db, &TransactionLocale);
        ImpostaIstruzione(s, kRighe, periodo);
        for (s.execQuery(); !s.eof(); s.next()) {
            // A NULL quantity is read as 0, so the row enters neither count and gets no movement.
            Riga r{s.field(0).asString(), QString(), s.field(1).isNull(), s.field(2).isNull() ? 0.0 : s.field(2).asFloat()};
            if (!r.senzaEstensione) r.estensione = s.field(1).asString();
            // Comparing with the previous row is enough because the query sorts by code and
            // extension. A1 with a NULL extension and A1 with an empty one count as different
            // keys.
            if (!righe.empty() && righe.back().codice == r.codice && righe.back().senzaEstensione == r.senzaEstensione &&
                righe.back().estensione == r.estensione)
                doppi = true;
            if (r.quantita > 0) ++positive;
            else if (r.quantita < 0) ++negative;
            righe.push_back(std::move(r));
        }
        s.close();
    }
    if (doppi) {
        avviso(QStringLiteral("Attenzione: in PROGMAG uno o più articoli hanno più di una ricorrenza a parità di "
                              "magazzino ed apertura.") +
                   QLatin1Char('\n') + QStringLiteral("Impossibile procedere"),
               this);
        return false;
    }
    if (positive == 0 && negative == 0) {
        plat::messageDlg(QStringLiteral("Nessuna rettifica da eseguire: tutte le giacenze sono a 0"),
                         plat::MsgType::Information, plat::mbOK, 0, this);
        return false;
    }
    if (plat::messageDlg(QStringLiteral("Individuate ") + QString::number(positive) + QStringLiteral(" giacenze ") +
                             QStringLiteral("positive e ") + QString::number(negative) +
                             QStringLiteral(" giacenze negative: ") + QLatin1Char('\n') +
                             QStringLiteral("procedere con le rettifiche?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No),
                         this) != plat::mrYes)
        return false;

    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Elaborazione in corso..."));
    info.ButtonAnnulla->hide();
    info.show();

    const QDate oggi = QDate::currentDate();
    const QString testo = TestoMovimentoRettifica(true);
    QStringList codici, estensioni;
    ParametriSql parametri;
    try {
        // Rows at exactly zero need nothing.
        righe.erase(std::remove_if(righe.begin(), righe.end(), [](const Riga& r) { return !(std::fabs(r.quantita) > 0); }),
                    righe.end());
        const qsizetype totale = qsizetype(righe.size());
        codici.reserve(totale);
        estensioni.reserve(totale);
        // Prepared once; every value is bound per movement.
        plat::Statement ins(&db, &TransactionLocale);
        ins.setSql(testo);
        ins.prepare();
        // Starts outside the 0 to 100 range so that the first row always refreshes the window.
        // With 1000 rows the first gives 0, and the next refresh waits until the value rounds to
        // 1, so there are at most 101 refreshes however many rows there are.
        int ultimo = -1;
        for (qsizetype n = 0; n < totale; ++n) {
            const Riga& r = righe[size_t(n)];
            const int percentuale = int(std::lround(double(n + 1) / double(totale) * 100.0));
            if (percentuale != ultimo) {
                ultimo = percentuale;
                info.Label2->setText(QStringLiteral("Articolo ") + r.codice + QLatin1Char(' ') + r.estensione);
                info.Avanza(percentuale);
                if (OnAvanza) OnAvanza(info);
            }
            // Stays a null value when the settings do not ask for the average price.
            QVariant prezzo;
            if (imp.PrezzoMedio) {
                bool negativo = false;
                prezzo = dm->CalcolaPrezzoMedioProdotto(dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString(),
                                                        plat::dateToStr(oggi), r.codice, r.estensione, negativo);
            }
            // The quantity goes in without its sign, and the direction travels in the flag after
            // it: a stock of -3 passes 3 and true, a stock of 5 passes 5 and false.
            parametri = ParametriMovimentoRettifica(imp, magazzino, QDate(), r.codice, r.estensione,
                                                    std::fabs(r.quantita), r.quantita < 0, prezzo);
            ins.clearParams();
            for (const auto& [nome, valore] : parametri) ins.setParam(nome, valore);
            ins.execute();
            ins.close();
            // The two lists run in parallel: the same index must give the code and extension of
            // one article, as the recalculation receives them side by side.
            codici << r.codice;
            estensioni << r.estensione;
        }
    } catch (const std::exception& e) {
        // Recording the failed statement may itself fail; that error is swallowed so that the
        // rollback and the user's message still follow. The text and parameters are declared
        // outside the outer try to be reachable here.
        try {
            SalvaErroreSql(testo, parametri);
        } catch (const std::exception&) {
        }
        annulla();
        info.hide();
        plat::messageDlg(QStringLiteral("Errore durante l'inserimento del movimento di rettifica:") + QLatin1Char('\n') +
                             ricalcolo::TestoErrore(e),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return false;
    }

    // The progressives of the moved articles, on the engine in the same
    // transaction: it reads the movements just written.
    try {
        info.Label2->setText(QStringLiteral("Ricalcolo progressivi"));
        info.Avanza(0);
        TRicalcoloProgMag motore(nullptr, ctx, &TransactionLocale);
        motore.ImpostaApertura(magazzino, apertura, QDateTime(oggi, QTime(0, 0)));
        TRicalcoloProgMag::Lotto lotto;
        lotto.avanza = [&](qsizetype fatti, qsizetype tot) {
            // The guard avoids dividing by zero when the reported total is 0.
            if (tot > 0) info.Avanza(int(std::lround(double(fatti) / double(tot) * 100.0)));
            if (OnAvanza) OnAvanza(info);
            return true;
        };
        // A tenth of the articles per step, but at least 1000: 500 articles give 1000, 50000 give
        // 5000.
        lotto.passo = std::max<qsizetype>(1000, codici.size() / 10);
        motore.CalcolaArticoli(codici, estensioni, lotto);
        // Inside the try, so a commit that fails is rolled back and reported like a failed
        // recalculation.
        TransactionLocale.commit();
    } catch (const std::exception& e) {
        annulla();
        info.hide();
        plat::messageDlg(QStringLiteral("Errore durante il ricalcolo dei progressivi:") + QLatin1Char('\n') + ricalcolo::TestoErrore(e),
                         plat::MsgType::Error, plat::mbOK, 0, this);
        return false;
    }
    // Hidden by hand because the progress window lives until the function returns and would
    // otherwise stay up behind the final message.
    info.hide();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

} // namespace warf
