/*
 * Checks that the serials of a portal session are still free before it is confirmed, and offers to
 * replace those that are not. The constructor runs the whole check, so the outcome is known before
 * the dialog is shown; closing then turns it into OK or No. The check reads on one snapshot,
 * either lent by the caller through TLetturaVerifica or its own, and gathers the anomalies with
 * their substitutes. The repair works from that list later, on the main transaction, taking the
 * session anew for each serial.
 */
#include "channels/portal/VerRegoZur.h"

#include "channels/portal/SessionePortale.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/SerialeSostituto.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/HandlerGuard.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Null and blank both end up empty, which the isEmpty tests of the check rely on; trimming also
// makes a serial read by one query match the map key read by the other.
QString testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); }

const QString kAnomalia = QStringLiteral("Trovata anomalia nel barcode ");

} // namespace

TLetturaVerifica::TLetturaVerifica(plat::Database& db)
    : Tr(std::make_unique<plat::Transaction>(&db)), Sessione(std::make_unique<plat::Statement>(&db, Tr.get())),
      OrdiniSerie(std::make_unique<plat::Statement>(&db, Tr.get()))
{
    // A snapshot that does not wait: both statements see the data as committed when it started,
    // whatever other users commit meanwhile.
    Tr->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    Tr->start();
}

TLetturaVerifica::~TLetturaVerifica()
{
    try {
        // The statements run on Tr, so they go before it ends. Nothing may leave a destructor as
        // an exception, hence the forced end when the commit fails and the empty catch around
        // that.
        Sessione.reset();
        OrdiniSerie.reset();
        if (Tr->inTransaction()) Tr->commit();
    } catch (...) {
        try {
            Tr->forceEnd();
        } catch (...) {
        }
    }
}

void TLetturaVerifica::Riparti()
{
    // Both cursors are closed before their transaction restarts. The restart is what lets the next
    // check see newer commits, since a snapshot keeps showing the state of its start.
    Sessione->close();
    OrdiniSerie->close();
    Tr->restart();
}

TVerRegoZurForm::TVerRegoZurForm(QWidget* owner, TDataModuleLert* documenti, TDataModuleCliForF*,
                                 const QString& idSessione, const QString& linea, TLetturaVerifica* condivisa)
    : plat::Dialog(owner), documenti_(documenti), sessione_(idSessione.trimmed()), linea_(linea), condivisa_(condivisa)
{
    setObjectName(QStringLiteral("VerRegoZurForm"));
    setCaption(QStringLiteral("Verifica regolarità"));
    setIconFile(documenti->Contesto()->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Esito:"), this));
    MemoEsito = new QPlainTextEdit(this);
    MemoEsito->setReadOnly(true);
    MemoEsito->setMinimumSize(560, 220);
    v->addWidget(MemoEsito);
    auto* b = new QHBoxLayout;
    ButtonCorreggi = new QPushButton(QStringLiteral("&Sistema anomalie"), this);
    ButtonCorreggi->setVisible(false);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    b->addStretch();
    b->addWidget(ButtonCorreggi);
    b->addWidget(ButtonChiudi);
    v->addLayout(b);
    connect(ButtonCorreggi, &QPushButton::clicked, this, plat::guarded([this] { ButtonCorreggiClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    // Last, because the check fills MemoEsito and decides whether ButtonCorreggi is shown, so both
    // must exist already.
    verifica();
}

TVerRegoZurForm::~TVerRegoZurForm() = default;

// Reads the session's active barcodes and their matches in the series' orders, then judges each
// barcode in memory. The result is left in regolare_, sistemabile_ and anomalie_, which the
// buttons use afterwards.
void TVerRegoZurForm::verifica()
{
    TTabXForm& ctx = *documenti_->Contesto();
    QStringList righe;
    try {
        // The session's barcodes as committed now, on a read of the check's
        // own, which each barcode's look-up in the series' orders shares.
        if (condivisa_) {
            // Only borrowed: the caller's transaction is neither committed nor ended here. While
            // lettura_ is set, the substitute look-up reads on the same snapshot through
            // lettura().
            lettura_ = condivisa_->Tr.get();
        } else {
            propria_ = std::make_unique<plat::Transaction>(&ctx.IBDatabase1);
            propria_->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            propria_->start();
            lettura_ = propria_.get();
        }
        plat::Transaction& tr = *lettura_;
        struct Riga {
            qint64 id;
            QString barcode, ordine, ddt;
        };
        std::vector<Riga> sessione;
        // The first row of an order of the series carrying each serial of
        // the session, read for the whole session at once.
        std::map<QString, std::pair<QString, QString>> inOrdiniSerie;
        {
            // Declared in this inner block so that the check's own statements are gone before
            // propria_ is committed below.
            std::unique_ptr<plat::Statement> proprie[2];
            if (!condivisa_)
                for (auto& p : proprie) p = std::make_unique<plat::Statement>(&ctx.IBDatabase1, &tr);
            plat::Statement& st = condivisa_ ? *condivisa_->Sessione : *proprie[0];
            plat::Statement& so = condivisa_ ? *condivisa_->OrdiniSerie : *proprie[1];
            const ParametriSql id{{QStringLiteral("ID"), sessione_.toLongLong()}};
            // The left join keeps a barcode that has no ANASERMAG row; its order and DDT then come
            // out empty and only the order rows can still make it an anomaly.
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT P.IDINSERIMENTO, P.CODICEBARCODE, A.RIFIDORDIMPEGNO, A.RIFIDDOCUSCITA FROM "
                                             "P_STOINSCAR P LEFT JOIN ANASERMAG A ON A.CODICEBARCODE = P.CODICEBARCODE "
                                             "WHERE P.IDSESSIONE = :ID AND P.STATUS = 1 ORDER BY P.IDINSERIMENTO"),
                              id);
            for (st.execQuery(); !st.eof(); st.next())
                sessione.push_back({st.field(0).asInt64(), testo(st, 1), testo(st, 2), testo(st, 3)});
            st.close();
            ImpostaIstruzione(so,
                              QStringLiteral("SELECT P.CODICEBARCODE, R.CODICEDOCUMENTO, R.NRIGA FROM P_STOINSCAR P "
                                             "JOIN RIGHEORDC R ON R.SERIALE = P.CODICEBARCODE "
                                             "JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO AND O.LINEA = :L "
                                             "WHERE P.IDSESSIONE = :ID AND P.STATUS = 1 "
                                             "ORDER BY P.CODICEBARCODE, R.CODICEDOCUMENTO, R.NRIGA"),
                              {id.front(), {QStringLiteral("L"), linea_}});
            for (so.execQuery(); !so.eof(); so.next())
                inOrdiniSerie.emplace(testo(so, 0), std::pair{testo(so, 1), testo(so, 2)});
            so.close();
        }
        for (const Riga& r : sessione) {
            // One anomaly without a substitute makes the whole session unrepairable, so the check
            // stops there. With five barcodes and no substitute for the second, the last three are
            // not examined or listed.
            if (!sistemabile_) break;
            QString riga;
            // The links in ANASERMAG come first, with both named when both are set; the series'
            // order rows are consulted only when neither is.
            if (!r.ordine.isEmpty() && !r.ddt.isEmpty())
                riga = kAnomalia + r.barcode + QStringLiteral(" perché già impegnato nell'ordine con ID ") + r.ordine +
                       QStringLiteral(" e nel DDT con ID ") + r.ddt;
            else if (!r.ordine.isEmpty())
                riga = kAnomalia + r.barcode + QStringLiteral(" perché già impegnato nell'ordine con ID ") + r.ordine;
            else if (!r.ddt.isEmpty())
                riga = kAnomalia + r.barcode + QStringLiteral(" perché già impegnato nel DDT con ID ") + r.ddt;
            else if (const auto o = inOrdiniSerie.find(r.barcode); o != inOrdiniSerie.end())
                riga = kAnomalia + r.barcode + QStringLiteral(" perché già impegnato nel testo dell'ordine con ID ") +
                       o->second.first + QStringLiteral(" alla riga ") + o->second.second;
            if (riga.isEmpty()) continue;
            regolare_ = false;
            QString sostituto;
            TrovaSerialeLibero(r.barcode, sostituto);
            if (sostituto.isEmpty()) sistemabile_ = false;
            // Added after the look-up, so the next anomaly finds this substitute among those
            // already proposed.
            anomalie_.push_back({r.barcode, sostituto, r.id});
            righe << riga
                  << (sostituto.isEmpty() ? QStringLiteral("Anomalia non sistemabile: si consiglia di annullare e rifare "
                                                           "l'ordine oppure contattare il supporto tecnico")
                                          : QStringLiteral("Possibilità di sistemazione sostituendo con il barcode ") +
                                                sostituto);
        }
        // Only a read opened here is committed. Clearing lettura_ makes later look-ups open their
        // own instead of using one that has ended or belongs to the caller.
        if (propria_) propria_->commit();
        propria_.reset();
        lettura_ = nullptr;
    } catch (const std::exception& e) {
        propria_.reset();
        lettura_ = nullptr;
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        // A check that fails counts as neither regular nor repairable: the error is shown after
        // the anomalies already found, no repair is offered, and closing gives No.
        regolare_ = false;
        sistemabile_ = false;
        righe << QStringLiteral("Errore interno durante la verifica dei barcode:\r") +
                     (db ? db->text() : QString::fromUtf8(e.what()));
    }
    if (regolare_) righe << QStringLiteral("Ordine con tutti i barcode regolari");
    MemoEsito->setPlainText(righe.join(QLatin1Char('\n')));
    // The profile is read only when there is a repair to offer (the
    // repair itself checks it again).
    ButtonCorreggi->setVisible(!regolare_ && sistemabile_ && !anomalie_.empty() &&
                               !DirittiUtente(documenti_->Contesto()).SolaLettura());
}

// Passes on the substitutes given to earlier anomalies: if the first serial received S1, the
// search for the second is told that S1 is already proposed. An empty result means there is none.
void TVerRegoZurForm::TrovaSerialeLibero(const QString& barcode, QString& sostituto)
{
    TTabXForm& ctx = *documenti_->Contesto();
    QStringList proposti;
    for (const Anomalia& a : anomalie_)
        if (!a.BarcodeSostituto.isEmpty()) proposti << a.BarcodeSostituto;
    std::unique_ptr<plat::Transaction> propria;
    sostituto = SerialeSostituto(ctx.IBDatabase1, lettura(propria), barcode, proposti);
    if (propria) propria->commit();
}

// Gives the check's read while one is running; otherwise starts a new one into `propria`. The
// caller then owns it, must keep it alive as long as the reference is used, and commits it when
// done.
plat::Transaction& TVerRegoZurForm::lettura(std::unique_ptr<plat::Transaction>& propria)
{
    if (lettura_) return *lettura_;
    propria = std::make_unique<plat::Transaction>(&documenti_->Contesto()->IBDatabase1);
    propria->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    propria->start();
    return *propria;
}

bool TVerRegoZurForm::VerificaPresenzaInRigheORDC(const QString& barcode, const QString& linea, QString& idOrdine,
                                                  QString& nriga)
{
    TTabXForm& ctx = *documenti_->Contesto();
    // Within the check: its read; alone: a read of its own.
    std::unique_ptr<plat::Transaction> propria;
    // Declared after `propria`, so it is destroyed before the transaction it runs on.
    plat::Statement st(&ctx.IBDatabase1, &lettura(propria));
    ImpostaIstruzione(st,
                      // From the serial's rows (by its index) to their orders:
                      // the series' orders are never all read.
                      QStringLiteral("SELECT FIRST 1 R.CODICEDOCUMENTO, R.NRIGA FROM RIGHEORDC R WHERE R.SERIALE = :S AND "
                                     "EXISTS (SELECT 1 FROM ORDC O WHERE O.ID = R.CODICEDOCUMENTO AND O.LINEA = :L) ORDER BY "
                                     "R.CODICEDOCUMENTO, R.NRIGA"),
                      {{QStringLiteral("L"), linea}, {QStringLiteral("S"), barcode}});
    st.execQuery();
    const bool c = !st.eof();
    // Without a match both outputs are emptied, so no value from an earlier call survives.
    idOrdine = c ? testo(st, 0) : QString();
    nriga = c ? testo(st, 1) : QString();
    st.close();
    if (propria) propria->commit();
    return c;
}

// Holds the session, logs the exchange and replaces the serial in one scope, confirmed only after
// the last write; each failure shows its message and returns false before that.
bool TVerRegoZurForm::SistemaAnomaliaBarcode(const QString& barcode, qint64 idInserimento, const QString& sostituto)
{
    TTabXForm& ctx = *documenti_->Contesto();
    TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
    // Only a session still waiting is repaired: one confirmed or cancelled
    // meanwhile by another user keeps the serials of its order.
    switch (PrendiSessionePortale(ambito, sessione_.toLongLong(), QStringLiteral("CONFERMA AGE"))) {
    case TPresaSessione::Presa: break;
    case TPresaSessione::NonInAttesa:
        plat::messageDlg(TestoSessioneNonInAttesa(sessione_), plat::MsgType::Error, plat::mbOK);
        return false;
    case TPresaSessione::Errore:
        plat::messageDlg(QStringLiteral("Impossibile riga carrello ordine corrente"), plat::MsgType::Error, plat::mbOK);
        return false;
    }
    try {
        ambito.Esegui(QStringLiteral("INSERT INTO LOGRIPARAQOL (ID, DATAORA, SERIALEINIZIALE, SERIALEFINALE, IDPSTOINSCAR) "
                                     "VALUES (GEN_ID(IDLOGRIPARAQOLCOUNTER, 1), CURRENT_TIMESTAMP, :INIZIALE, :FINALE, :P)"),
                      {{QStringLiteral("INIZIALE"), barcode},
                       {QStringLiteral("FINALE"), sostituto},
                       {QStringLiteral("P"), idInserimento}});
    } catch (const ErroreScrittura&) {
        plat::messageDlg(QStringLiteral("Impossibile salvare storico RiparaZur"), plat::MsgType::Error, plat::mbOK);
        return false;
    }
    try {
        // The row is found by its IDINSERIMENTO and not by the serial, so other rows carrying the
        // same serial are left alone.
        ambito.Esegui(QStringLiteral("UPDATE P_STOINSCAR SET CODICEBARCODE = :NUOVO WHERE IDINSERIMENTO = :P"),
                      {{QStringLiteral("NUOVO"), sostituto}, {QStringLiteral("P"), idInserimento}});
        ambito.Conferma();
    } catch (const ErroreScrittura&) {
        plat::messageDlg(QStringLiteral("Impossibile riga carrello ordine corrente"), plat::MsgType::Error, plat::mbOK);
        return false;
    }
    return true;
}

void TVerRegoZurForm::ButtonCorreggiClick()
{
    if (!VerificaModifica(DirittiUtente(documenti_->Contesto()))) return;
    if (plat::messageDlg(QStringLiteral("Sistemare le ") + QString::number(anomalie_.size()) +
                             QStringLiteral(" anomalie riscontrate?"),
                         plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) != plat::mrYes)
        return;
    // The button shows only when each anomaly found has a substitute, so none is empty here. They
    // are confirmed one at a time, and the first failure ends the loop and closes the dialog with
    // No.
    for (const Anomalia& a : anomalie_)
        if (!SistemaAnomaliaBarcode(a.BarcodePrenotato, a.IDInserimento, a.BarcodeSostituto)) {
            setModalResult(plat::mrNo);
            return;
        }
    // The session is taken as regular once the last replacement succeeds; the check is not run
    // again.
    regolare_ = true;
    setModalResult(plat::mrOk);
}

// OK only for a regular session. Closing with anomalies left unrepaired gives No, which tells the
// caller not to go on.
void TVerRegoZurForm::ButtonChiudiClick() { setModalResult(regolare_ ? plat::mrOk : plat::mrNo); }

} // namespace warf
