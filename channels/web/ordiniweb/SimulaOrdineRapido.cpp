/*
 * Gives stock serials to the rows of a virtual customer order and then commits that order to
 * production through a portal session. Showing the dialog runs the opening checks, "Simula
 * impegno" plans the split, completes the header and assigns the serials, and "Impegna" writes the
 * session, has a hidden portal form generate the real order, copies the prices and marks the
 * virtual order. The simulation's steps share IBTransaction1 and are committed together at its
 * end, while the split stays a plan in memory (divisione_) until the rows are written with their
 * units. "Impegna" depends on the simulation: it is enabled only when no article row is left
 * without a unit, and it uses the warehouse the simulation read.
 */
#include "channels/web/ordiniweb/SimulaOrdineRapido.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <vector>

#include "channels/portal/OrdiniPortale.h"
#include "documents/core/editor/Robot.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/SessioniPortale.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/db/Semafori.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// impegna puts this text in front of the order's notes and ControlliApertura searches for it, so
// changing it would let orders already marked pass that check.
const QString kPassato = QStringLiteral("<PASSATO IN PRODUZIONE>");
// Stored in NATURA of the portal order and passed again to ConfermaOrdineFunc; the two uses must
// agree.
const QString kNatura = QStringLiteral("SIMULA RAPIDO");
// The lock rows of the articles whose units the simulations give: one row
// for each article, OPERAZIONE its code.
const QString kMarcaArticoli = QStringLiteral("SIMULARAPIDO");
// The engine's SQL code of a key already present.
constexpr int kChiaveDoppia = -803;
// Each step of the simulation writes as one part of its transaction (undone
// alone when it fails), committed once when the simulation ends.
constexpr auto kParte = TAmbitoScrittura::Chiusura::Parte;
const QString kConsultazione =
    QStringLiteral("Modo in sola consultazione: un altro operatore sta eseguendo elaborazioni critiche");

// The write error and the database error carry their own text; another exception falls back to
// what(), read as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

// NULL, an empty text and one made of spaces all come out empty, so callers test a column with
// isEmpty alone.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The rows of a read, each column as its value.
std::vector<QVariantList> leggi(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    // Uses the transaction already open when there is one, so a read made after a step sees the
    // rows that step wrote even though they are not committed yet.
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, sql, p);
    std::vector<QVariantList> righe;
    for (st.execQuery(); !st.eof(); st.next()) {
        QVariantList r;
        // The values are copied out and the statement closed before returning, so a caller can
        // change the same table while it walks through the result, as scriviRighe does with
        // RIGHEORDC.
        for (int i = 0; i < st.fieldCount(); ++i) r << st.field(i).v;
        righe.push_back(std::move(r));
    }
    st.close();
    return righe;
}

// The first column of the first row as trimmed text. No row and a NULL value both give an empty
// text, which is what makes it fit for SELECT MIN: that returns one row with NULL when nothing
// matches.
QString primo(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    const auto r = leggi(db, tr, sql, p);
    return r.empty() || r.front().isEmpty() ? QString() : testo(r.front().front());
}

// A row of the virtual order as the simulation reads it.
struct RigaVirtuale {
    // The row number as it will be after the split, which can differ from the one still stored in
    // RIGHEORDC.
    int nriga = 0;
    QString articolo, estensione, seriale;
    // 1 for a piece of a split row, otherwise the stored quantity. A row whose quantity is not 1
    // is given no unit.
    double quantita = 0;
};

} // namespace

// Builds the controls, then reads the settings and the order's header. The checks that can refuse
// the order are left to the first showEvent, when there is a window on screen to show the message
// and to close.
TSimulaOrdineRapidoForm::TSimulaOrdineRapidoForm(QWidget* owner, TTabXForm** slotContesto, const QString& idOrdine)
    : TFinestraDialogo(owner), IdOrdine(idOrdine.trimmed()), slot_(slotContesto),
      dm_(std::make_unique<TDataModuleLert>(slotContesto))
{
    setObjectName(QStringLiteral("SimulaOrdineRapidoForm"));
    setCaption(QStringLiteral("Simula ordine rapido  - Utente: ") + ctx()->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx()->Ditta);
    const QString icona = ctx()->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    auto* griglia = new QGridLayout(this);
    ButtonSimulaImpegno = PulsanteDialogo(QStringLiteral("Simula impegno"), this);
    ButtonImpegna = PulsanteDialogo(QStringLiteral("Impegna"), this);
    ButtonChiudi = PulsanteDialogo(QStringLiteral("Chiudi"), this);
    ButtonAgente = PulsanteDialogo(QStringLiteral("Agente"), this);
    EditAgente = new QLineEdit(this);
    CheckBoxRibaltaAgente = new QCheckBox(QStringLiteral("Ribalta sempre agente dell'ordine virt"), this);
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setMinimumSize(520, 260);
    griglia->addWidget(ButtonAgente, 0, 0);
    griglia->addWidget(EditAgente, 0, 1);
    griglia->addWidget(CheckBoxRibaltaAgente, 0, 2);
    griglia->addWidget(MemoRiepilogo, 1, 0, 1, 4);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonSimulaImpegno);
    pulsanti->addWidget(ButtonImpegna);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonChiudi);
    griglia->addLayout(pulsanti, 2, 0, 1, 4);

    // Wraps a handler so that its exceptions end in a message: Qt does not support exceptions
    // leaving a slot. The member pointer is captured by value because the inner function outlives
    // this constructor.
    auto protetto = [this](void (TSimulaOrdineRapidoForm::*azione)()) {
        return [this, azione] {
            try {
                (this->*azione)();
            } catch (const std::exception& e) {
                Errore(QStringLiteral("Errore interno:\r") + testoErrore(e));
            }
        };
    };
    connect(ButtonSimulaImpegno, &QPushButton::clicked, this, protetto(&TSimulaOrdineRapidoForm::ButtonSimulaImpegnoClick));
    connect(ButtonImpegna, &QPushButton::clicked, this, protetto(&TSimulaOrdineRapidoForm::ButtonImpegnaClick));
    connect(CheckBoxRibaltaAgente, &QCheckBox::clicked, this, protetto(&TSimulaOrdineRapidoForm::RibaltaAgente));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    // A non-zero number turns on the automatic mode, where domanda answers Yes by itself and
    // ButtonImpegnaClick skips its confirmation. "1" gives true; an empty or non-numeric text
    // converts to 0 and gives false.
    Automatico = dm_->ValoreTabX(QStringLiteral("CompilAutoImpOrdVirt"), true).trimmed().toInt() != 0;
    // Unlike the setting above, only the exact text "1" turns this on; without it both buttons
    // work without taking the semaphore.
    SemaforiSituazioni = dm_->ValoreTabX(QStringLiteral("AbilitaSemaforiSituazioni"), false).trimmed() == QLatin1String("1");
    // The name FormClose stored at the last closing. When the check box is on, RibaltaAgente
    // replaces it with the order's agent at the first show.
    EditAgente->setText(dm_->ValoreTabX(QStringLiteral("SIMULASTOREAGENTE"), true).trimmed());
    CheckBoxRibaltaAgente->setChecked(dm_->ValoreTabX(QStringLiteral("SIMULASTOREAGENTERIBALTA"), true).trimmed() ==
                                      QLatin1String("1"));
    leggiOrdine();
    // Stays disabled until assegnaSeriali finds a unit for the whole order.
    ButtonImpegna->setEnabled(false);
    // A read-only profile sees the order's checks and simulates nothing.
    if (DirittiUtente(ctx()).SolaLettura()) ButtonSimulaImpegno->setEnabled(false);
}

TSimulaOrdineRapidoForm::~TSimulaOrdineRapidoForm() = default;

// Copies the header into the members that the checks, the simulation and the commitment use. When
// the order is not found the members keep the values they had.
void TSimulaOrdineRapidoForm::leggiOrdine()
{
    TTabXForm& c = *ctx();
    const auto r = leggi(c.IBDatabase1, c.IBTransaction1,
                         QStringLiteral("SELECT CODICECLIENTE, NOTE, LINEA, TIPODOCUMENTO, AGENTE, NDOCUMENTO, DATADOCUMENTO "
                                        "FROM ORDC WHERE ID = :ID"),
                         {{QStringLiteral("ID"), IdOrdine.toLongLong()}});
    if (r.empty()) return;
    CodiceCliente = testo(r[0][0]);
    // Kept untrimmed, unlike the other fields, since it is free text in which ControlliApertura
    // only looks for the marker.
    Note = r[0][1].isNull() ? QString() : r[0][1].toString();
    Linea = testo(r[0][2]);
    TipoDocumento = testo(r[0][3]);
    Agente = testo(r[0][4]);
    NDocumento = testo(r[0][5]);
    DataDocumento = r[0][6].toDate();
}

// Ends the open transaction by committing it, not by undoing it, so pending writes become
// permanent here. The new transaction lets the reads that follow see what other stations have
// committed in the meantime.
void TSimulaOrdineRapidoForm::rinfresca()
{
    plat::Transaction& tr = ctx()->IBTransaction1;
    if (tr.inTransaction()) tr.commit();
    tr.start();
}

// The single gate for the simulation's questions. In automatic mode the split, the missing header
// data, the replacement of a serial and the final removal of serials therefore go ahead unasked;
// otherwise only an explicit Yes returns true.
bool TSimulaOrdineRapidoForm::domanda(const QString& testo, bool avviso)
{
    if (Automatico) return true;
    // Each Yes writes to the order: Enter alone answers No.
    return plat::messageDlg(testo, avviso ? plat::MsgType::Warning : plat::MsgType::Confirmation, plat::mbYesNo,
                            plat::mbNo) == plat::mrYes;
}

void TSimulaOrdineRapidoForm::memo(const QString& testo) { MemoRiepilogo->appendPlainText(testo); }

// ---------------------------------------------------------------- opening

QString TSimulaOrdineRapidoForm::ControlliApertura()
{
    TTabXForm& c = *ctx();
    // The constructor read the header some time before the window appeared. A new transaction and
    // a second read make the note and the series checked below the current ones.
    rinfresca();
    leggiOrdine();
    const ParametriSql id{{QStringLiteral("ID"), IdOrdine.toLongLong()}};
    // The serials on this order's rows, shared by the first three checks. It contains :ID, so the
    // parameters of those checks must include it. An order without serials gives an empty set and
    // passes the three.
    const QString serialiOrdine =
        QStringLiteral("(SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND COALESCE(SERIALE, '') <> '')");
    // Returns an ID to put in the message, or an empty text when the check finds nothing. The
    // checks run in sequence and the first one that finds something decides the message.
    auto minimo = [&](const QString& sql, const ParametriSql& p) { return primo(c.IBDatabase1, c.IBTransaction1, sql, p); };
    // First check: a standard simulation, definitive and processed, already holds one of this
    // order's serials, so the assignment must be completed there.
    QString v = minimo(QStringLiteral("SELECT MIN(T.ID) FROM SIMULAEVASIONIAT T JOIN SIMULAEVASIONIAR R ON R.IDSIMULAZIONE = "
                                      "T.ID WHERE T.STATUS = 'DEFINITIVO' AND T.STATUS2 = 'ELABORATO' AND "
                                      "R.BARCODECONSERIALE IN ") +
                           serialiOrdine,
                       id);
    if (!v.isEmpty())
        return QStringLiteral("L'ASSEGNAZIONE DEI SERIALI CON QUESTO ORDINE È GIA' INIZIATA CON IL SIMULA STANDARD ID ") + v +
               QStringLiteral(" COMPLETARE CON I SIMULA STANDARD");
    // Second check: another order, of whatever series, has one of these serials on a row with
    // ID_SESS_ORD_EXP filled, so that unit has already gone out with a session.
    v = minimo(QStringLiteral("SELECT MIN(R.CODICEDOCUMENTO) FROM RIGHEORDC R WHERE R.CODICEDOCUMENTO <> :ID AND "
                              "R.ID_SESS_ORD_EXP IS NOT NULL AND R.SERIALE IN ") +
                   serialiOrdine,
               id);
    if (!v.isEmpty()) return QStringLiteral("L'ASSEGNAZIONE DEI SERIALI CON QUESTO ORDINE È GIA' FATTA CON L'ORDINE ID ") + v;
    // Third check: the same serial on another order's row that has no session yet. Here only
    // orders of the same series count, as in the search for free units in assegnaSeriali.
    v = minimo(QStringLiteral("SELECT MIN(R.CODICEDOCUMENTO) FROM RIGHEORDC R JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO "
                              "WHERE R.CODICEDOCUMENTO <> :ID AND O.LINEA = :LINEA AND R.ID_SESS_ORD_EXP IS NULL AND "
                              "R.SERIALE IN ") +
                   serialiOrdine,
               {{QStringLiteral("ID"), IdOrdine.toLongLong()}, {QStringLiteral("LINEA"), Linea}});
    if (!v.isEmpty())
        return QStringLiteral("L'ASSEGNAZIONE DEI SERIALI CON QUESTO ORDINE È GIA' INIZIATA (PENDING) CON L'ORDINE ID ") + v;
    // This check and the next do not look at this order at all: one authorised portal order still
    // to be committed is enough to stop any simulation. This one covers the orders that were not
    // aggregated into another document.
    v = minimo(QStringLiteral("SELECT MIN(O.ID) FROM P_ORDINI P JOIN ORDC O ON O.ID = P.RIFIDORDCONFERMA WHERE "
                              "P.STATUS = 'AUTORIZZATO' AND COALESCE(O.SCARICATO, 0) = 0 AND O.ID_DOC_AGGREGAZIONE IS NULL"),
               {});
    if (!v.isEmpty()) return QStringLiteral("IMPEGNARE TUTTI GLI ORDINI WEB. ID ORDINE DI PRODUZIONE NON IMPEGNATO: ") + v;
    // For an aggregated order the document that gathers it is tested instead, and the message
    // names that document's web session.
    v = minimo(QStringLiteral("SELECT MIN(A.RIFIDWEB) FROM ORDC A WHERE COALESCE(A.SCARICATO, 0) = 0 AND A.ID IN (SELECT "
                              "O.ID_DOC_AGGREGAZIONE FROM P_ORDINI P JOIN ORDC O ON O.ID = P.RIFIDORDCONFERMA WHERE "
                              "P.STATUS = 'AUTORIZZATO')"),
               {});
    if (!v.isEmpty())
        return QStringLiteral("IMPEGNARE TUTTI GLI ORDINI WEB. ID SESSIONE WEB (RIFIDWEB) DELL'ORDINE NON IMPEGNATO: ") + v;
    if (Note.contains(kPassato))
        return QStringLiteral("L'ordine appare già passato in produzione, vedi nota <PASSATO IN PRODUZIONE>, impossibile "
                              "procedere.");
    // Completes the check on the note. impegna writes the note as its last step, after the rows
    // have received their session, so an order whose note could not be saved is still refused
    // here.
    v = minimo(QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND ID_SESS_ORD_EXP IS NOT NULL"),
               id);
    if (!v.isEmpty())
        return QStringLiteral("L'ordine appare già passato in produzione, vedi campi IDSESSORDEXP nel testo, impossibile "
                              "procedere.");
    // An empty text means that the order can be simulated.
    return QString();
}

// Runs the opening checks at the first show only; later show events, as after a hide, stop at
// controllato_.
void TSimulaOrdineRapidoForm::showEvent(QShowEvent* e)
{
    TFinestraDialogo::showEvent(e);
    if (controllato_) return;
    // Set before the checks, so that a show event arriving while a message is open does not start
    // them a second time.
    controllato_ = true;
    QString messaggio;
    try {
        messaggio = ControlliApertura();
    } catch (const std::exception& ex) {
        // A check that could not be carried out counts as a refusal: its error text takes the same
        // path as a message and closes the window.
        messaggio = QStringLiteral("Errore interno:\r") + testoErrore(ex);
    }
    if (!messaggio.isEmpty()) {
        Avviso(messaggio);
        // The window is still in the middle of being shown, so the closing is put off until
        // control returns to the event loop.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    CheckBoxRibaltaAgente->setText(QStringLiteral("Ribalta sempre\nagente dell'\nordine virt"));
    // With the box off nothing is done, and the name restored from the settings stays in the
    // field.
    if (CheckBoxRibaltaAgente->isChecked()) RibaltaAgente();
}

// Box on: the field shows the agent of the virtual order and cannot be edited. Box off: the field
// becomes editable again and keeps its text.
void TSimulaOrdineRapidoForm::RibaltaAgente()
{
    if (!CheckBoxRibaltaAgente->isChecked()) {
        EditAgente->setReadOnly(false);
        EditAgente->setStyleSheet(QString());
        return;
    }
    EditAgente->setReadOnly(true);
    EditAgente->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    TTabXForm& c = *ctx();
    // The order stores the agent's code while the field holds the user name. GeneraOrdineWeb makes
    // the opposite step, from name to code, so what is shown here must be a USERNAME of AGENTI.
    const QString nome = Agente.isEmpty() ? QString()
                                          : primo(c.IBDatabase1, c.IBTransaction1,
                                                  QStringLiteral("SELECT USERNAME FROM AGENTI WHERE CODICE = :A"),
                                                  {{QStringLiteral("A"), Agente}});
    EditAgente->setText(nome);
    // Reached when the order has no agent, when its code is not in AGENTI and when the user name
    // there is blank. The field is then empty and read-only: the box must be cleared to type a
    // name, and GeneraOrdineWeb refuses an empty one.
    if (nome.isEmpty())
        Avviso(QStringLiteral("TROVATO ORDINE VIRT n.") + NDocumento + QStringLiteral(" del ") +
               DataDocumento.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" SENZA AGENTE.\rImpostare l'agente a mano in questa schermata oppure sull'ordine."));
}

void TSimulaOrdineRapidoForm::onClose(plat::CloseAction& action)
{
    FormClose();
    TFinestraDialogo::onClose(action);
}

// Saves the two values the constructor reads back. The name is saved as it stands in the field,
// including when RibaltaAgente took it from the order.
void TSimulaOrdineRapidoForm::FormClose()
{
    dm_->SettaValoreTabX(QStringLiteral("SIMULASTOREAGENTE"), EditAgente->text().trimmed(), true);
    dm_->SettaValoreTabX(QStringLiteral("SIMULASTOREAGENTERIBALTA"),
                         CheckBoxRibaltaAgente->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
}

// ---------------------------------------------------------------- simulation

void TSimulaOrdineRapidoForm::ButtonSimulaImpegnoClick()
{
    // The constructor already disables the button for such a profile; the test here keeps the rule
    // whatever calls the method.
    if (DirittiUtente(ctx()).SolaLettura()) return;
    if (dm_->ValoreTabX(QStringLiteral("WEBMODOORDINI"), true).trimmed() != QLatin1String("3")) {
        Avviso(QStringLiteral("Si prega di impostare il modo funzionamento \"Portale Zur\" per l'utente corrente nelle "
                              "Impostazioni internet"));
        return;
    }
    TTabXForm& c = *ctx();
    // Only the presence of the user's row counts: the query returns the row's NOME and never looks
    // at the value stored with it.
    if (primo(c.IBDatabase1, c.IBTransaction1,
              QStringLiteral("SELECT FIRST 1 NOME FROM TABX WHERE NOME = 'WEBPORTQOLTABCLIENTI' AND UTENTE = :U"),
              {{QStringLiteral("U"), c.GetNumUser()}})
            .isEmpty()) {
        Avviso(QStringLiteral("Si prega di assegnare un valore al flag \"Portale Zur tabella Clienti\" nelle Impostazioni "
                              "internet"));
        return;
    }
    // Released when the simulation ends, whatever its outcome.
    TSemaforiSituazioni semaforo(nullptr, &c.IBDatabase1, qint16(c.GetNumUser()));
    // The semaphore is attempted only when the setting asks for it. It is taken before simula, so
    // a refusal leaves the order and the window untouched.
    if (SemaforiSituazioni && !semaforo.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA"))) {
        Avviso(kConsultazione);
        return;
    }
    simula();
}

void TSimulaOrdineRapidoForm::simula()
{
    // The result of an earlier simulation is void from here on, because the rows may change. Only
    // a new success of assegnaSeriali enables the button again.
    ButtonImpegna->setEnabled(false);
    // Closes whatever was pending, so that the commit at the end covers this simulation alone, and
    // makes the steps read current data.
    rinfresca();
    // What the steps kept (the split, the header, the serials) is committed
    // once whatever way the simulation ends: the same rows as a commit after
    // every step, with one write of the archive.
    try {
        passiSimulazione();
    } catch (...) {
        // An exception does not undo the steps already concluded: they are committed first, then
        // the exception goes on to the button's wrapper, which shows it.
        confermaSimulazione();
        throw;
    }
    confermaSimulazione();
}

// The one real commit of the simulation. The transaction stays open after it, so the window can go
// on reading without starting another.
void TSimulaOrdineRapidoForm::confermaSimulazione()
{
    plat::Transaction& tr = ctx()->IBTransaction1;
    try {
        if (tr.inTransaction()) tr.commitRetaining();
    } catch (const plat::DbError& e) {
        // The units that would have allowed the commitment were not saved, so the button goes off
        // even when assegnaSeriali had just enabled it.
        ButtonImpegna->setEnabled(false);
        // Drops the transaction whose commit failed, so that the next rinfresca finds none open
        // and starts a new one.
        tr.forceEnd();
        Errore(QStringLiteral("Errore interno durante il salvataggio della simulazione, nulla è stato salvato:\r") + e.text());
    }
}

// Runs the steps in their order: plan the split, complete the header, assign the units. The order
// matters because the units are chosen on the row numbers the split will produce, and an
// incomplete header must stop the work before any unit is reserved.
void TSimulaOrdineRapidoForm::passiSimulazione()
{
    TTabXForm& c = *ctx();
    // A run ended by an exception can leave its plan behind, and scriviRighe would then apply it
    // to this run.
    divisione_.clear();
    const ParametriSql id{{QStringLiteral("ID"), IdOrdine.toLongLong()}};
    if (!primo(c.IBDatabase1, c.IBTransaction1,
               QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND QUANTITAINCIFRE > 1"), id)
             .isEmpty()) {
        // A row has a single SERIALE, so a quantity above 1 cannot be covered without the split. A
        // No ends the simulation with the rows unchanged.
        if (!domanda(QStringLiteral("Nell'ordine sono presenti delle righe con quantità maggiore di 1.\rDividere gli "
                                    "articoli in righe con quantità 1?"))) {
            memo(QStringLiteral("Simulazione interrotta: le righe con quantità maggiore di 1 non sono state divise. Per "
                                "assegnare i seriali ripetere \"Simula impegno\" e rispondere Sì alla divisione."));
            return;
        }
        // The plan failed and the user was told; nothing has been written so far.
        if (!pianificaDivisione()) return;
    }
    // The split is written with the units the rows are given (or alone,
    // when the simulation stops before giving any).
    if (!completaTestata()) {
        // The split was accepted before the header was asked about, so it is kept even though the
        // simulation stops. Without a plan this call changes no row.
        scriviRighe({});
        return;
    }

    TInfoElabForm progresso(this);
    // The assignment has no point where it could be interrupted halfway, so the button is hidden.
    progresso.ButtonAnnulla->setVisible(false);
    progresso.Label1->setText(QStringLiteral("Acquisizione in corso..."));
    progresso.Label2->setText(QStringLiteral("Assegnazione barcode"));
    progresso.BarraProgresso->setValue(0);
    progresso.show();
    assegnaSeriali(progresso);
    progresso.hide();
}

// Only fills divisione_, with an entry for each article row above 1; the database is not touched.
// Returns false, with the plan emptied, when a quantity is not whole.
bool TSimulaOrdineRapidoForm::pianificaDivisione()
{
    TTabXForm& c = *ctx();
    // Decimals used to round the amounts, 2 when the data module has no warehouse module.
    const int decimali = dm_->ModuloMagazzino ? dm_->ModuloMagazzino->Decimali : 2;
    // The ascending order is a rule of the plan: scriviRighe takes the first entry as the lowest
    // split row.
    for (const QVariantList& r : leggi(c.IBDatabase1, c.IBTransaction1,
                                       QStringLiteral("SELECT NRIGA, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3 "
                                                      "FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, "
                                                      "'') <> '' AND QUANTITAINCIFRE > 1 ORDER BY NRIGA"),
                                       {{QStringLiteral("ID"), IdOrdine.toLongLong()}})) {
        const int nriga = r[0].toInt();
        const double q = r[1].toDouble();
        const int pezzi = int(std::llround(q));
        // Compares the quantity with its nearest whole number, allowing for floating-point noise:
        // 3.0000000001 counts as 3 pieces, while 2.5 rounds to 3, differs by 0.5 and is refused.
        if (std::fabs(q - pezzi) > 1e-9) {
            Avviso(QStringLiteral("Split righe fallito:\rquantità non intera alla riga ") + QString::number(nriga));
            // Drops the rows already planned too, so the order is split completely or not at all.
            divisione_.clear();
            return false;
        }
        // The amount is computed for quantity 1 with the row's three discounts and rounded by
        // itself; it is not a share of the original row's amount.
        divisione_.push_back({nriga, pezzi,
                              Arrotonda(decimali, dm_->ImportoRigaOrdC(r[2].toDouble(), 1, r[3].toDouble(), r[4].toDouble(),
                                                                       r[5].toDouble()))});
    }
    return true;
}

// How many places the row with the old number nriga moves down. With row 2 split into 3 pieces and
// row 5 into 2, row 2 moves by 0, rows 3 to 5 by 2 and row 6 by 3: the new order is 2 with copies
// 3 and 4, then 5, 6, 7 with copy 8, then 9. The comparison is strict because a split row keeps
// its place in front of its own copies.
int TSimulaOrdineRapidoForm::spostamento(int nriga) const
{
    int n = 0;
    for (const RigaDivisa& d : divisione_)
        if (d.nriga < nriga) n += d.pezzi - 1;
    return n;
}

// Writes the planned split and the chosen units as one part of the transaction. The keys of
// seriali are row numbers after the split. The plan is emptied on success and on failure alike, so
// a second call cannot split the rows again.
bool TSimulaOrdineRapidoForm::scriviRighe(const std::map<int, QString>& seriali)
{
    TTabXForm& c = *ctx();
    const qint64 id = IdOrdine.toLongLong();
    try {
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1, QString(), QString(), kParte);
        // New row numbers whose unit was already written by the INSERT of the copy; the last loop
        // skips them.
        std::set<int> scritte;
        if (!divisione_.empty()) {
            // Every column of the rows table but the piece's own, copied as
            // it is into the new rows.
            QStringList altre;
            // The column list comes from Firebird's own catalogue, so a column added to RIGHEORDC
            // is copied without touching this code.
            for (const auto& r : leggi(c.IBDatabase1, c.IBTransaction1,
                                       QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                                      "RDB$RELATION_NAME = 'RIGHEORDC' ORDER BY RDB$FIELD_POSITION"),
                                       {})) {
                const QString col = testo(r[0]);
                // The four named columns are set explicitly by the INSERT and would otherwise
                // appear twice in it. The other names are joined into the statement's text, hence
                // the test that they are plain identifiers.
                if (col != QLatin1String("NRIGA") && col != QLatin1String("QUANTITAINCIFRE") &&
                    col != QLatin1String("IMPORTO") && col != QLatin1String("SERIALE") && isPlainIdentifier(col))
                    altre << col;
            }
            // The rows after each split one move up by its copies, the
            // highest first, so that no row number is ever held twice.
            plat::Statement sposta(&c.IBDatabase1, &c.IBTransaction1);
            // Rows up to the first split one do not move, and the plan's ascending order makes
            // front() that row. The list is read completely before the first UPDATE changes the
            // numbers.
            for (const auto& r : leggi(c.IBDatabase1, c.IBTransaction1,
                                       QStringLiteral("SELECT NRIGA FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND NRIGA > :N "
                                                      "ORDER BY NRIGA DESC"),
                                       {{QStringLiteral("ID"), id}, {QStringLiteral("N"), divisione_.front().nriga}})) {
                // n is still the old number, which is what spostamento expects. With the split of
                // rows 2 and 5 described there, the updates run 6 to 9, 5 to 7, 4 to 6 and 3 to 5,
                // each into a number already vacated or never used.
                const int n = r[0].toInt(), di = spostamento(n);
                if (di > 0)
                    ambito.Esegui(sposta,
                                  QStringLiteral("UPDATE RIGHEORDC SET NRIGA = :NUOVA WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                                  {{QStringLiteral("NUOVA"), n + di}, {QStringLiteral("ID"), id}, {QStringLiteral("N"), n}});
            }
            // The copies, each with its unit when it has one (the split row's
            // own otherwise), the split row left with one piece.
            plat::Statement copia(&c.IBDatabase1, &c.IBTransaction1), copiaConSeriale(&c.IBDatabase1, &c.IBTransaction1);
            const QString elenco = altre.join(QStringLiteral(", "));
            for (const RigaDivisa& d : divisione_) {
                // The split row itself may have been moved by the loop above, so it is looked up
                // by its new number.
                const int da = d.nriga + spostamento(d.nriga);
                // Piece 0 is the split row itself, so copying starts from 1: a row now at 7 with 2
                // pieces gets the one copy 8.
                for (int k = 1; k < d.pezzi; ++k) {
                    const auto s = seriali.find(da + k);
                    const ParametriSql p{{QStringLiteral("NUOVA"), da + k},
                                         {QStringLiteral("IMPORTO"), d.importo},
                                         {QStringLiteral("ID"), id},
                                         {QStringLiteral("N"), da}};
                    // Without a new unit the copy inherits the split row's SERIALE. The two cases
                    // have different SQL texts, and for that reason two statements, each reused
                    // over the whole loop.
                    if (s == seriali.end()) {
                        ambito.Esegui(copia,
                                      QStringLiteral("INSERT INTO RIGHEORDC (NRIGA, QUANTITAINCIFRE, IMPORTO, SERIALE, ") + elenco +
                                          QStringLiteral(") SELECT :NUOVA, 1, :IMPORTO, SERIALE, ") + elenco +
                                          QStringLiteral(" FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                                      p);
                    } else {
                        ParametriSql ps = p;
                        ps.push_back({QStringLiteral("S"), s->second});
                        ambito.Esegui(copiaConSeriale,
                                      QStringLiteral("INSERT INTO RIGHEORDC (NRIGA, QUANTITAINCIFRE, IMPORTO, ") + elenco +
                                          QStringLiteral(", SERIALE) SELECT :NUOVA, 1, :IMPORTO, ") + elenco +
                                          QStringLiteral(", :S FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                                      ps);
                        scritte.insert(da + k);
                    }
                }
                // Only quantity and amount change here. A new unit for the split row itself is not
                // in scritte and is written by the loop below.
                ambito.Esegui(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 1, IMPORTO = :IMPORTO WHERE "
                                             "CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                              {{QStringLiteral("IMPORTO"), d.importo}, {QStringLiteral("ID"), id}, {QStringLiteral("N"), da}});
            }
        }
        // The units of the other rows.
        plat::Statement riga(&c.IBDatabase1, &c.IBTransaction1);
        // Runs after the moves and the copies, because the keys are the new row numbers; done
        // earlier, it would put the serials on the wrong rows.
        for (const auto& [nriga, seriale] : seriali)
            if (!scritte.count(nriga))
                ambito.Esegui(riga, QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :S WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                              {{QStringLiteral("S"), seriale}, {QStringLiteral("ID"), id}, {QStringLiteral("N"), nriga}});
        // Concludes this part only; the rows become permanent with the commit in
        // confermaSimulazione.
        ambito.Conferma();
        divisione_.clear();
        return true;
    } catch (const std::exception& e) {
        divisione_.clear();
        // With serials to write the failure is reported as one of the assignment, otherwise as one
        // of the split.
        if (!seriali.empty()) Errore(QStringLiteral("Errore interno durante l'assegnazione dei seriali:\r") + testoErrore(e));
        else Avviso(QStringLiteral("Split righe fallito:\r") + testoErrore(e));
        return false;
    }
}

// Fills the delivery date and the three customer-order references when they are empty. Returns
// true when nothing is missing or the update succeeded; a No, an order not found or a failed
// update gives false and stops the simulation before the units.
bool TSimulaOrdineRapidoForm::completaTestata()
{
    TTabXForm& c = *ctx();
    const qint64 id = IdOrdine.toLongLong();
    const auto t = leggi(c.IBDatabase1, c.IBTransaction1,
                         QStringLiteral("SELECT O.DATADOCUMENTO, O.NDOCUMENTO, O.DATACONSEGNA, O.INFO1, O.DATAORDINECLI, "
                                        "O.NUMEROORDINECLI, L.NCIFRENUMDOC FROM ORDC O LEFT JOIN LINEE L ON L.NOME = O.LINEA "
                                        "WHERE O.ID = :ID"),
                         {{QStringLiteral("ID"), id}});
    if (t.empty()) return false;
    const QVariantList& h = t.front();
    // Digits kept of the document number for INFO1, never fewer than 4: NCIFRENUMDOC 6 gives 6,
    // while 0, or NULL when the series is not in LINEE, gives 4.
    const int cifre = qMax(4, h[6].toInt());
    auto vuoto = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    // The header is already complete: no question and no write.
    if (!vuoto(h[2]) && !vuoto(h[3]) && !vuoto(h[4]) && !vuoto(h[5])) return true;
    // Only the empty columns enter the UPDATE, so what the user had already filled in is never
    // overwritten.
    QStringList campi;
    ParametriSql p{{QStringLiteral("ID"), id}};
    if (vuoto(h[2])) {
        if (!domanda(QStringLiteral("Nell'ordine manca la data consegna\rAssegnare la data documento?"))) return false;
        campi << QStringLiteral("DATACONSEGNA = :DATACONSEGNA");
        p.push_back({QStringLiteral("DATACONSEGNA"), h[0]});
    }
    // One question covers the three references, but below each is filled only if it is itself
    // empty.
    if (vuoto(h[3]) || vuoto(h[4]) || vuoto(h[5])) {
        if (!domanda(QStringLiteral("Nel documento mancano i riferimenti ordine o sono incompleti. Assegnare data e numero "
                                    "documento?")))
            return false;
        if (vuoto(h[3])) {
            campi << QStringLiteral("INFO1 = :INFO1");
            // INFO1 gets only the leading characters of the number: with 4 digits, "0012/A"
            // becomes "0012". NUMEROORDINECLI below receives the whole "0012/A".
            p.push_back({QStringLiteral("INFO1"), testo(h[1]).left(cifre)});
        }
        if (vuoto(h[4])) {
            campi << QStringLiteral("DATAORDINECLI = :DATAORDINECLI");
            p.push_back({QStringLiteral("DATAORDINECLI"), h[0]});
        }
        if (vuoto(h[5])) {
            campi << QStringLiteral("NUMEROORDINECLI = :NUMEROORDINECLI");
            p.push_back({QStringLiteral("NUMEROORDINECLI"), testo(h[1])});
        }
    }
    try {
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1, QString(), QString(), kParte);
        // The list has at least one column here, since a complete header returned earlier.
        ambito.Esegui(QStringLiteral("UPDATE ORDC SET ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = :ID"),
                      p);
        ambito.Conferma();
        return true;
    } catch (const std::exception& e) {
        Avviso(QStringLiteral("Fallita assegnazione automatica dati mancanti:\r") + testoErrore(e));
        return false;
    }
}

// Chooses a free unit for the article rows that need one and writes the units together with the
// split. Its own returns all come after a call of scriviRighe, so an accepted split is written
// even when no unit can be given. Returns true, with the commitment enabled, only when no article
// row is left without a valid unit.
bool TSimulaOrdineRapidoForm::assegnaSeriali(TInfoElabForm& progresso)
{
    TTabXForm& c = *ctx();
    const qint64 id = IdOrdine.toLongLong();
    SerialeMancante = false;
    // The warehouse linked to the order's series. It limits the search below and is used again by
    // GeneraOrdineWeb and impegna, which do not read it themselves.
    Magazzino = primo(c.IBDatabase1, c.IBTransaction1, QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :L"),
                      {{QStringLiteral("L"), Linea}});
    try {
        // The search tests IMPEGNATOSIMULA = 0, which a NULL never satisfies: a free unit with
        // NULL would stay invisible. NULLs are therefore turned into 0 first.
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1, QString(), QString(), kParte);
        // The units of the order's articles, the only ones the search
        // reads, each article by its index.
        for (const auto& a : leggi(c.IBDatabase1, c.IBTransaction1,
                                   QStringLiteral("SELECT DISTINCT CODICEARTICOLO FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID "
                                                  "AND COALESCE(CODICEARTICOLO, '') <> ''"),
                                   {{QStringLiteral("ID"), id}}))
            ambito.Esegui(QStringLiteral("UPDATE ANASERMAG SET IMPEGNATOSIMULA = 0 WHERE CODICEARTICOLO = :ART AND "
                                         "IMPEGNATOSIMULA IS NULL"),
                          {{QStringLiteral("ART"), a[0]}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno:\r") + testoErrore(e));
        // No unit will be given, but the split the user accepted is still written.
        scriviRighe({});
        return false;
    }

    // The rows as the split leaves them: each split row's pieces one after
    // the other, the later rows moved up.
    std::vector<RigaVirtuale> righe;
    for (const auto& r : leggi(c.IBDatabase1, c.IBTransaction1,
                               QStringLiteral("SELECT NRIGA, CODICEARTICOLO, COALESCE(ESTENSIONECODICE, ''), "
                                              "COALESCE(SERIALE, ''), QUANTITAINCIFRE FROM RIGHEORDC WHERE "
                                              "CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, '') <> '' ORDER BY NRIGA"),
                               {{QStringLiteral("ID"), id}})) {
        // Uses the same displacement as scriviRighe, so the numbers worked out here are the ones
        // the rows will really have when the units are written.
        const int nriga = r[0].toInt(), da = nriga + spostamento(nriga);
        const auto d = std::find_if(divisione_.begin(), divisione_.end(), [&](const RigaDivisa& x) { return x.nriga == nriga; });
        const int pezzi = d == divisione_.end() ? 1 : d->pezzi;
        // A row 2 with quantity 3 becomes the entries 2, 3 and 4, each with quantity 1 and with
        // the row's serial, if any; the old row 3 becomes 5. Unsplit rows give one entry with
        // their stored quantity.
        for (int k = 0; k < pezzi; ++k)
            righe.push_back({da + k, testo(r[1]), testo(r[2]), testo(r[3]), d == divisione_.end() ? r[4].toDouble() : 1.0});
    }

    // The free units of an article: in stock, not held for a simulation,
    // come in on a series of the warehouse, neither in a live portal session
    // nor on a row of another order of this series that has not gone to
    // production; in ascending barcode order. Read once for all the rows of
    // the article, as many as its rows could take. The rows holding a unit
    // are found by the serial's index alone: the rows not gone to production
    // are most of the table ("+ 0" keeps its index out of the plan).
    const TCondizioneSql sessione =
        SerialeInSessionePortale(QStringLiteral("A.CODICEBARCODE"), QStringLiteral(":MAG"), QDate::currentDate());
    // The text starts from the column, without SELECT, so that liberiDi can put FIRST (:K) in
    // front and an order behind, and libero FIRST 1 and a test on one barcode. Sharing it makes
    // the units offered and the pre-assigned ones pass the same conditions.
    const QString condizione =
        QStringLiteral(" A.CODICEBARCODE FROM ANASERMAG A JOIN LINEE L ON L.NOME = A.RIFLINEADOCINGRESSO WHERE "
                       "A.CODICEARTICOLO = :ART AND COALESCE(A.ESTENSIONECODICE, '') = :EST AND A.PRESENTE = 1 AND "
                       "A.IMPEGNATOSIMULA = 0 AND L.MAGAZZINOCOLLEGATO = :MAG AND NOT ") +
        sessione.Testo +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RIGHEORDC R JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO WHERE "
                       "R.SERIALE = A.CODICEBARCODE AND R.CODICEDOCUMENTO <> :ID AND R.ID_SESS_ORD_EXP + 0 IS NULL AND "
                       "O.LINEA = :LINEA)");
    auto parametri = [&](const RigaVirtuale& r) {
        ParametriSql p{{QStringLiteral("ART"), r.articolo},
                       {QStringLiteral("EST"), r.estensione},
                       {QStringLiteral("MAG"), Magazzino.toLongLong()},
                       {QStringLiteral("ID"), id},
                       {QStringLiteral("LINEA"), Linea}};
        // The session condition brings parameters of its own, which must travel with its text.
        p.insert(p.end(), sessione.Parametri.begin(), sessione.Parametri.end());
        return p;
    };
    // Units on the order's own rows: each stays eligible for its row only.
    QSet<QString> usati;
    // From here on usati holds the units that must not be taken from the free lists: those already
    // on the order's rows, then those given during this run.
    for (const RigaVirtuale& r : righe)
        if (!r.seriale.isEmpty()) usati.insert(r.seriale);
    std::map<std::pair<QString, QString>, int> perChiave;
    for (const RigaVirtuale& r : righe) ++perChiave[std::make_pair(r.articolo, r.estensione)];
    // The free units already read, by article and extension, so rows of the same article share one
    // query.
    std::map<std::pair<QString, QString>, QStringList> liberi;
    auto liberiDi = [&](const RigaVirtuale& r) -> const QStringList& {
        const auto chiave = std::make_pair(r.articolo, r.estensione);
        auto it = liberi.find(chiave);
        if (it != liberi.end()) return it->second;
        // The order's own units may stand first: read as many more.
        ParametriSql p = parametri(r);
        // With 3 rows of the article and 2 units already on the order, the first 5 barcodes are
        // read: at most 2 of them are in use, so 3 remain for the 3 rows if the stock has them.
        p.push_back({QStringLiteral("K"), perChiave[chiave] + int(usati.size())});
        QStringList lista;
        for (const auto& x : leggi(c.IBDatabase1, c.IBTransaction1,
                                   QStringLiteral("SELECT FIRST (:K)") + condizione + QStringLiteral(" ORDER BY A.CODICEBARCODE"),
                                   p))
            lista << testo(x[0]);
        // Returning a reference is possible because a std::map does not move its elements when
        // others are added.
        return liberi.emplace(chiave, lista).first->second;
    };
    // Tells whether the unit already on the row meets the conditions of the search. Being on this
    // order does not exclude it, since those conditions look only at the rows of other orders.
    auto libero = [&](const RigaVirtuale& r) {
        ParametriSql p = parametri(r);
        p.push_back({QStringLiteral("S"), r.seriale});
        return !primo(c.IBDatabase1, c.IBTransaction1,
                      QStringLiteral("SELECT FIRST 1") + condizione + QStringLiteral(" AND A.CODICEBARCODE = :S"), p)
                    .isEmpty();
    };

    // New units only, by row number after the split. A pre-assigned unit that is kept does not
    // appear, because its row already holds it.
    std::vector<std::pair<int, QString>> assegnati;
    // The pre-assigned units kept, each by the first row holding it.
    QSet<QString> tenuti;
    // A set, so that an article with several rows is marked only once.
    std::set<QString> articoli;
    // For each article and extension, the indexes of the first and last unit of its list still to
    // be given. They persist from one row to the next, so the list is not scanned again from its
    // ends.
    std::map<std::pair<QString, QString>, std::pair<int, int>> estremi;
    // senza counts the rows left without a valid unit and decides the outcome at the end.
    int senza = 0, fatte = 0, passo = 0;
    for (RigaVirtuale& r : righe) {
        // The bar moves by twentieths, the window repainted at most every
        // tenth of a second.
        const int quota = int(20.0 * fatte++ / qMax<size_t>(1, righe.size()));
        if (quota != passo) progresso.Avanza(5 * (passo = quota), 100);
        // The split has dealt with quantities above 1, so this catches the others, such as 0 or
        // 0.5. No serial can stand for them, and they keep the order from being committed.
        if (std::fabs(r.quantita - 1) > 1e-9) {
            ++senza;
            continue;
        }
        // A pre-assigned unit still free stays, without a question, on the
        // first row holding it (a split copies it onto every piece).
        if (!r.seriale.isEmpty() && !tenuti.contains(r.seriale) && libero(r)) {
            tenuti.insert(r.seriale);
            continue;
        }
        // The first and the last of the article's units not used yet: the
        // used ones at either end are passed once and for all (a unit used
        // stays used, but for the one a row gives back below, which is not
        // free).
        const QStringList& tutti = liberiDi(r);
        // The pair is created only for the first row of the article; later rows get references to
        // the same values, so the moves below are remembered. An empty list gives 0 and -1, which
        // the test below reads as no unit left.
        auto& [primoLibero, ultimoLibero] = estremi.try_emplace(std::make_pair(r.articolo, r.estensione), 0,
                                                                 int(tutti.size()) - 1)
                                                .first->second;
        while (primoLibero <= ultimoLibero && usati.contains(tutti[primoLibero])) ++primoLibero;
        while (ultimoLibero >= primoLibero && usati.contains(tutti[ultimoLibero])) --ultimoLibero;
        if (primoLibero > ultimoLibero) {
            SerialeMancante = true;
            ++senza;
            // Distinguishes two reasons for the memo. This query leaves out the extension, the
            // portal sessions and the rows of other orders: a unit found here is in stock and
            // unheld in the right warehouse, and was refused by one of those conditions.
            const bool incaglio =
                !r.seriale.isEmpty() &&
                !primo(c.IBDatabase1, c.IBTransaction1,
                       QStringLiteral("SELECT FIRST 1 A.CODICEBARCODE FROM ANASERMAG A JOIN LINEE L ON L.NOME = "
                                      "A.RIFLINEADOCINGRESSO WHERE A.CODICEBARCODE = :S AND A.CODICEARTICOLO = :ART AND "
                                      "A.PRESENTE = 1 AND A.IMPEGNATOSIMULA = 0 AND L.MAGAZZINOCOLLEGATO = :MAG"),
                       {{QStringLiteral("S"), r.seriale},
                        {QStringLiteral("ART"), r.articolo},
                        {QStringLiteral("MAG"), Magazzino.toLongLong()}})
                     .isEmpty();
            if (incaglio)
                memo(QStringLiteral("Seriale ") + r.seriale +
                     QStringLiteral(" lavorabile ma con “incaglio” su tabella P_STOINSCAR legato a probabili annullamenti "
                                    "impropri. Si raccomanda pulizia di P_STOINSCAR."));
            else
                memo(QStringLiteral("Seriale ") + r.seriale + QStringLiteral(" mancante ") + r.articolo +
                     QLatin1Char(' ') + r.estensione);
            continue;
        }
        // New assignments start from the lowest barcode and replacements from the highest: with
        // 101 to 105 free, an empty row takes 101 and a row whose unit is replaced takes 105.
        if (r.seriale.isEmpty()) {
            r.seriale = tutti[primoLibero];
        } else {
            if (!domanda(QStringLiteral("Attenzione preassegnato seriale non valido alla riga ") + QString::number(r.nriga) +
                         QStringLiteral(" assegno un altro seriale?"))) {
                // A unit that is not free never goes to production.
                SerialeMancante = true;
                ++senza;
                continue;
            }
            const QString vecchio = r.seriale;
            // The replaced unit remains marked as used when an earlier row keeps it, as happens
            // with the pieces of a split row.
            if (!tenuti.contains(vecchio)) usati.remove(vecchio);
            r.seriale = tutti[ultimoLibero];
            memo(QStringLiteral("Seriale ") + vecchio + QStringLiteral(" sostituito con seriale ") + r.seriale);
        }
        // Marked at once, so the next row of the same article moves past it.
        usati.insert(r.seriale);
        assegnati.push_back({r.nriga, r.seriale});
        articoli.insert(r.articolo);
    }
    progresso.Avanza(100);

    // The units chosen, written together with the split after the mark of
    // each of their articles (no wait): a station giving units of the same
    // article at this moment, or one that gave some since this one read its
    // free units, holds or has changed the mark, and this one writes none.
    if (!assegnati.empty()) {
        // The first article whose mark could not be obtained; empty when the marks were all taken.
        QString rifiutato;
        try {
            TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1, QString(), QString(), kParte);
            for (const QString& articolo : articoli) {
                // True only when the statement reports exactly one row written. A lock conflict or
                // a duplicate key leaves it false and becomes a refusal, while other database
                // errors go on to the outer handler.
                bool preso = false;
                try {
                    preso = ambito.Esegui(QStringLiteral("UPDATE OR INSERT INTO SEMAFORI (DLL, OPERAZIONE, DATAORA) VALUES "
                                                         "(:DLL, :ART, CURRENT_TIMESTAMP) MATCHING (DLL, OPERAZIONE)"),
                                          {{QStringLiteral("DLL"), kMarcaArticoli}, {QStringLiteral("ART"), articolo}}) == 1;
                } catch (const ErroreScrittura& e) {
                    // Held by another transaction, or made by one this one
                    // cannot see yet.
                    if (!e.erroreDb().isLockConflict() && e.erroreDb().sqlCode() != kChiaveDoppia) throw;
                }
                if (!preso) {
                    rifiutato = articolo;
                    break;
                }
            }
            // The marks are confirmed only if none was refused. They remain locked until
            // confermaSimulazione commits, and so also cover the writing of the serials below.
            if (rifiutato.isEmpty()) ambito.Conferma();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno durante l'assegnazione dei seriali:\r") + testoErrore(e));
            scriviRighe({});
            return false;
        }
        // Handled after the scope of the marks has closed, so that only the split goes through;
        // the units chosen in memory are dropped.
        if (!rifiutato.isEmpty()) {
            Avviso(QStringLiteral("Un altro operatore ha assegnato nel frattempo seriali dell'articolo ") + rifiutato +
                   QStringLiteral(": nessun seriale assegnato, ripetere la simulazione."));
            memo(QStringLiteral("Errore"));
            scriviRighe({});
            return false;
        }
    }
    if (!scriviRighe(std::map<int, QString>(assegnati.begin(), assegnati.end()))) return false;

    // Each article row has a unit, kept or new, and the order can be committed.
    if (senza == 0) {
        if (!SerialeMancante) memo(QStringLiteral("Seriali assegnati correttamente"));
        ButtonImpegna->setEnabled(true);
        return true;
    }
    memo(QStringLiteral("Trovati seriali mancanti"));
    // A No leaves the serials on the order, and the commitment stays disabled either way.
    if (domanda(QStringLiteral("Attenzione sono stati assegnati dei seriali ma l'ordine non può passare in produzione. "
                               "Procedo a rimuovere i seriali che non sono passati i produzione?"),
                true)) {
        try {
            TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1, QString(), QString(), kParte);
            // Clears the serials of the article rows not tied to a session: the pre-assigned ones
            // go too, not just those given by this run.
            ambito.Esegui(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = NULL WHERE CODICEDOCUMENTO = :ID AND "
                                         "COALESCE(CODICEARTICOLO, '') <> '' AND ID_SESS_ORD_EXP IS NULL"),
                          {{QStringLiteral("ID"), id}});
            ambito.Conferma();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno:\r") + testoErrore(e));
        }
    }
    return false;
}

// ---------------------------------------------------------------- commit

void TSimulaOrdineRapidoForm::ButtonImpegnaClick()
{
    // Repeated here so that the rule does not depend on the state of the button.
    if (DirittiUtente(ctx()).SolaLettura()) return;
    TTabXForm& c = *ctx();
    TSemaforiSituazioni semaforo(nullptr, &c.IBDatabase1, qint16(c.GetNumUser()));
    if (SemaforiSituazioni && !semaforo.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOIMPEGNA"))) {
        Avviso(kConsultazione);
        return;
    }
    // The commitment runs the robot's chain of the type: the user is told
    // first what it will create, and Enter alone creates nothing.
    const QStringList documenti = DocumentiAzimo(slot_, TModoAzimo::ImpegnoOrdineCliente, TipoDocumento);
    // The question appears only when the type has documents to create and the automatic mode is
    // off; in the other cases the commitment starts at once.
    if (!documenti.isEmpty() && !Automatico &&
        plat::messageDlg(QStringLiteral("Impegnando l'ordine verranno creati automaticamente:\r- ") +
                             documenti.join(QStringLiteral("\r- ")) + QStringLiteral("\rProcedere con l'impegno?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, plat::mbNo) != plat::mrYes)
        return;
    const bool riuscito = impegna();
    if (!riuscito) memo(QStringLiteral("Errore"));
}

// Carries the order through in a fixed sequence: portal session, generated order, prices, stock
// commitment, automatic documents, note. Returns false at the first step that fails, and the
// caller then writes "Errore" in the memo.
bool TSimulaOrdineRapidoForm::impegna()
{
    TTabXForm& c = *ctx();
    rinfresca();
    // The session is concluded by its own write before the confirmation starts. A refused
    // confirmation can therefore not simply be rolled back, and annullaSessione has to delete the
    // session.
    if (!GeneraOrdineWeb()) return false;
    // The portal window is used only for its functions and is kept hidden.
    TOrdiniPortaleForm portale(nullptr, slot_);
    portale.hide();
    if (!portale.ConfermaOrdineFunc(IdSessione, Magazzino, CodiceCliente, IdOrdine, QString(), QString(), kNatura, IdOrdine,
                                    Linea)) {
        // The confirmation wrote nothing: the session goes too, so that the
        // order can be committed again once the cause is mended.
        annullaSessione();
        return false;
    }
    const QString nuovo = portale.IdOrdineGenerato;
    // Brings price, discounts, amount, VAT code and unit of measure from the virtual rows to the
    // generated order. The serial links the two, since the row numbers of the new order are not
    // taken to match.
    try {
        const auto virtuali = leggi(c.IBDatabase1, c.IBTransaction1,
                                    QStringLiteral("SELECT SERIALE, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA, "
                                                   "UDM FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                                   "COALESCE(SERIALE, '') <> '' ORDER BY NRIGA"),
                                    {{QStringLiteral("ID"), IdOrdine.toLongLong()}});
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1);
        plat::Statement st(&c.IBDatabase1, &c.IBTransaction1);
        // An empty or blank value is written as NULL, because an empty text cannot be converted
        // for a numeric column.
        auto valore = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v; };
        for (const QVariantList& r : virtuali)
            ambito.Esegui(st,
                          QStringLiteral("UPDATE RIGHEORDC SET PREZZOUNITARIO = :P, SCONTO = :S1, SCONTO2 = :S2, SCONTO3 = "
                                         ":S3, IMPORTO = :I, CODIVA = :IVA, UDM = :UDM WHERE CODICEDOCUMENTO = :NUOVO AND "
                                         "SERIALE = :SER"),
                          {{QStringLiteral("P"), valore(r[1])},
                           {QStringLiteral("S1"), valore(r[2])},
                           {QStringLiteral("S2"), valore(r[3])},
                           {QStringLiteral("S3"), valore(r[4])},
                           {QStringLiteral("I"), valore(r[5])},
                           {QStringLiteral("IVA"), valore(r[6])},
                           {QStringLiteral("UDM"), valore(r[7])},
                           {QStringLiteral("NUOVO"), nuovo.toLongLong()},
                           {QStringLiteral("SER"), testo(r[0])}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la copia dei prezzi dell'ordine ") + IdOrdine + QStringLiteral(":\r") +
               testoErrore(e));
        // Ends before ImpegnaOrd, so stock is not committed on an order whose prices were not
        // copied.
        return false;
    }
    // Comes after the prices, so that the commitment and the documents that follow start from an
    // order already complete.
    portale.ImpegnaOrd(nuovo);
    // Disabled as soon as the commitment has been made, before the remaining steps, so that a
    // failure in those does not offer the same order for commitment again.
    ButtonSimulaImpegno->setEnabled(false);
    ButtonImpegna->setEnabled(false);
    ButtonAgente->setEnabled(false);
    GestisciAzimo(TipoDocumento);

    memo(QStringLiteral("Ordine impegnato"));
    try {
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1);
        // Puts the marker first and keeps the old note after a line break: "Urgente" becomes the
        // marker, then "Urgente" on its own line. An empty or NULL note becomes the marker alone.
        ambito.Esegui(QStringLiteral("UPDATE ORDC SET NOTE = :MARCA || CASE WHEN COALESCE(NOTE, '') = '' THEN '' ELSE "
                                     ":ACAPO || NOTE END WHERE ID = :ID"),
                      {{QStringLiteral("MARCA"), kPassato},
                       {QStringLiteral("ACAPO"), QStringLiteral("\r\n")},
                       {QStringLiteral("ID"), IdOrdine.toLongLong()}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'assegnazione della nota \"<PASSATO IN PRODUZIONE>\":\r") +
               testoErrore(e));
        // The order is already committed at this point. The session numbers on its rows still make
        // ControlliApertura refuse it at the next opening.
        return false;
    }
    return true;
}

// Writes the portal session, its order and its units, then stamps the session on the virtual rows,
// in one write scope. The refusals return before Conferma, so a session is kept complete or not at
// all. Returns true with the new ID in IdSessione.
bool TSimulaOrdineRapidoForm::GeneraOrdineWeb()
{
    TTabXForm& c = *ctx();
    const QString agente = EditAgente->text().trimmed();
    if (agente.isEmpty()) {
        Avviso(QStringLiteral("Impostare nome agente"));
        return false;
    }
    const qint64 id = IdOrdine.toLongLong();
    // More than a description: it is the key by which the search below recognises an order already
    // sent. For order 1234 it reads "SIMULA RAPIDO RIF. ORD. ID 1234". Changing the text would
    // make earlier sessions unrecognisable.
    const QString nota = QStringLiteral("SIMULA RAPIDO RIF. ORD. ID ") + IdOrdine;
    try {
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1);
        // The virtual order's header first: a second commit of the same
        // order at the same moment waits for nothing and is refused.
        bool preso = false;
        try {
            // Changes nothing in the note: the UPDATE serves to lock the header row. A lock
            // conflict leaves preso false, and so does an order that no longer exists, as no row
            // is updated.
            preso = ambito.Esegui(QStringLiteral("UPDATE ORDC SET NOTE = NOTE WHERE ID = :ID"), {{QStringLiteral("ID"), id}}) == 1;
        } catch (const ErroreScrittura& e) {
            if (!e.erroreDb().isLockConflict()) throw;
        }
        // A cancelled session does not block a new one, while a portal order with a NULL status
        // counts as present.
        const bool presente =
            !primo(c.IBDatabase1, c.IBTransaction1,
                   QStringLiteral("SELECT FIRST 1 IDSESSIONE FROM P_ORDINI WHERE NOTEORDINE = :NOTA AND "
                                  "COALESCE(STATUS, '') <> 'ANNULLATO'"),
                   {{QStringLiteral("NOTA"), nota}})
                 .isEmpty();
        if (!preso || presente) {
            Avviso(QStringLiteral("Errore: ordine ") + IdOrdine + QStringLiteral(" già presente su ricevi web"));
            return false;
        }
        // Firebird generators work outside the transaction: two stations never draw the same
        // number, and a session given up afterwards leaves a gap.
        const qint64 sessione =
            primo(c.IBDatabase1, c.IBTransaction1, QStringLiteral("SELECT GEN_ID(P_STOSESSIONGEN, 1) FROM RDB$DATABASE"), {})
                .toLongLong();
        const qint64 numero =
            primo(c.IBDatabase1, c.IBTransaction1, QStringLiteral("SELECT GEN_ID(P_ORDINIGEN, 1) FROM RDB$DATABASE"), {})
                .toLongLong();
        // The comparison ignores upper and lower case by raising both sides. A name not found
        // gives an empty code, written below as agent 0.
        const QString codiceAgente = primo(c.IBDatabase1, c.IBTransaction1,
                                           QStringLiteral("SELECT FIRST 1 CODICE FROM AGENTI WHERE UPPER(USERNAME) = :U"),
                                           {{QStringLiteral("U"), agente.toUpper()}});
        const auto testata = leggi(c.IBDatabase1, c.IBTransaction1,
                                   QStringLiteral("SELECT CODICEPAGAMENTO, INFO3 FROM ORDC WHERE ID = :ID"),
                                   {{QStringLiteral("ID"), id}});
        auto pieno = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v; };
        // The portal's user and agent columns of the order are numbers: a
        // name that is not one leaves them empty (the agent's name stays on
        // the session).
        auto numero_ = [](const QString& t) {
            // "42" is written as the number 42, "ABC" as NULL.
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            return ok ? QVariant(n) : QVariant();
        };
        ambito.Esegui(QStringLiteral("INSERT INTO P_STOSESSION (ID, DATAORA, IDUTENTE) VALUES (:ID, 'NOW', :UTENTE)"),
                      {{QStringLiteral("ID"), sessione}, {QStringLiteral("UTENTE"), agente}});
        // The status written here is the one annullaSessione looks for before deleting. IDAGENTE
        // has three outcomes: 0 when the name is not in AGENTI, the number when the code is
        // numeric, NULL when it is not.
        ambito.Esegui(
            QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, CODDEST, DATAORAORDINE, NOTEORDINE, NUMEROORDINE, "
                           "STATUS, IDAGENTE, MAGAZZINO, NATURA, ID_RIF_ORIG, ORDINE_SAP, CODCLIENTE_SAP, DOCUMENTO_SAP, "
                           "DATADOCUMENTO_SAP, CODICEPAGAMENTO, INFO3) VALUES (:S, :UTENTE, :DEST, 'NOW', :NOTA, :NUMERO, "
                           "'CONFERMA AGE', :AGENTE, :MAG, :NATURA, :RIF, '', :DEST, '', NULL, :PAG, :INFO3)"),
            {{QStringLiteral("S"), sessione},
             {QStringLiteral("UTENTE"), numero_(agente)},
             {QStringLiteral("DEST"), CodiceCliente},
             {QStringLiteral("NOTA"), nota},
             {QStringLiteral("NUMERO"), QString::number(numero)},
             {QStringLiteral("AGENTE"), codiceAgente.isEmpty() ? QVariant(0) : numero_(codiceAgente)},
             {QStringLiteral("MAG"), Magazzino.toLongLong()},
             {QStringLiteral("NATURA"), kNatura},
             {QStringLiteral("RIF"), IdOrdine},
             {QStringLiteral("PAG"), testata.empty() ? QVariant() : pieno(testata[0][0])},
             {QStringLiteral("INFO3"), testata.empty() ? QVariant() : pieno(testata[0][1])}});
        // A unit another session took since the simulation stops the whole
        // session before it is written.
        const TCondizioneSql inSessione =
            SerialeInSessionePortale(QStringLiteral(":SER"), QStringLiteral(":MAG"), QDate::currentDate());
        plat::Statement inserisci(&c.IBDatabase1, &c.IBTransaction1);
        for (const auto& r : leggi(c.IBDatabase1, c.IBTransaction1,
                                   QStringLiteral("SELECT SERIALE, CODICECARTONE, SERIALECARTONE, SERIALECARTONEASSEGNATO FROM "
                                                  "RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND COALESCE(SERIALE, '') <> '' "
                                                  "ORDER BY NRIGA"),
                                   {{QStringLiteral("ID"), id}})) {
            ParametriSql p{{QStringLiteral("SER"), testo(r[0])}, {QStringLiteral("MAG"), Magazzino.toLongLong()}};
            p.insert(p.end(), inSessione.Parametri.begin(), inSessione.Parametri.end());
            // RDB$DATABASE has exactly one row, so the query returns 1 when the condition holds
            // for this serial and nothing otherwise.
            if (!primo(c.IBDatabase1, c.IBTransaction1,
                       QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ") + inSessione.Testo, p)
                     .isEmpty()) {
                Avviso(QStringLiteral("Errore: il seriale ") + testo(r[0]) +
                       QStringLiteral(" è già in un'altra sessione del portale: ripetere la simulazione"));
                // Leaves without Conferma, so the session, its order and the units already
                // inserted are not kept.
                return false;
            }
            // One line for each serial, with quantity 1. Inside GEN_ID the name P_STOINSCAR is
            // that of a generator, not of the table.
            ambito.Esegui(inserisci,
                          QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, "
                                         "STATUS, CODICECARTONE, SERIALECARTONE, SERIALECARTONEASSEGNATO) VALUES "
                                         "(GEN_ID(P_STOINSCAR, 1), :S, 'NOW', :SER, 1, 1, :CART, :SERCART, :CARTASS)"),
                          {{QStringLiteral("S"), sessione},
                           {QStringLiteral("SER"), testo(r[0])},
                           {QStringLiteral("CART"), pieno(r[1])},
                           {QStringLiteral("SERCART"), pieno(r[2])},
                           {QStringLiteral("CARTASS"), pieno(r[3])}});
        }
        try {
            // This stamp marks the rows as gone to production: ControlliApertura refuses the order
            // because of it, and the search for free units no longer counts these rows among the
            // pending ones of other orders. Rows without a serial stay unstamped.
            ambito.Esegui(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = :S WHERE CODICEDOCUMENTO = :ID AND "
                                         "COALESCE(SERIALE, '') <> ''"),
                          {{QStringLiteral("S"), sessione}, {QStringLiteral("ID"), id}});
        } catch (const ErroreScrittura& e) {
            Errore(QStringLiteral("Fallito aggiornamento righe ordine:\r") + e.testo());
            return false;
        }
        ambito.Conferma();
        // Set only after the session is concluded. The confirmation and annullaSessione work by
        // this ID.
        IdSessione = QString::number(sessione);
        return true;
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la scrittura della sessione dell'ordine ") + IdOrdine +
               QStringLiteral(":\r") + testoErrore(e));
        return false;
    }
}

// Takes back what GeneraOrdineWeb wrote, in one scope: units, portal order, session and the stamp
// on the rows. After it the order passes again both the check for a session already present and
// the one on the rows at opening.
void TSimulaOrdineRapidoForm::annullaSessione()
{
    TTabXForm& c = *ctx();
    const qint64 sessione = IdSessione.toLongLong();
    try {
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1);
        const ParametriSql s{{QStringLiteral("S"), sessione}};
        ambito.Esegui(QStringLiteral("DELETE FROM P_STOINSCAR WHERE IDSESSIONE = :S"), s);
        // The portal order is deleted only while it still has the status it was created with.
        ambito.Esegui(QStringLiteral("DELETE FROM P_ORDINI WHERE IDSESSIONE = :S AND STATUS = 'CONFERMA AGE'"), s);
        ambito.Esegui(QStringLiteral("DELETE FROM P_STOSESSION WHERE ID = :S"), s);
        // Limited to this order and this session, so a row stamped by another session keeps its
        // number.
        ambito.Esegui(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = NULL WHERE CODICEDOCUMENTO = :ID AND "
                                     "ID_SESS_ORD_EXP = :S"),
                      {{QStringLiteral("ID"), IdOrdine.toLongLong()}, {QStringLiteral("S"), sessione}});
        ambito.Conferma();
        // Emptied only when the deletion succeeded; on failure the ID is still there for the
        // message.
        IdSessione.clear();
    } catch (const std::exception& e) {
        // The session stays waiting, for the portal order window.
        Errore(QStringLiteral("Errore interno durante l'annullamento della sessione ") + IdSessione + QStringLiteral(":\r") +
               testoErrore(e));
    }
}

void TSimulaOrdineRapidoForm::GestisciAzimo(const QString& tipoDocumento)
{
    // The namespace is needed because the member function hides the free function of the same
    // name: without it the call would look only at the member and not compile.
    warf::GestisciAzimo(slot_, this, TModoAzimo::ImpegnoOrdineCliente, tipoDocumento, IdOrdine.toLongLong());
}

// Links the opening request of the order windows to this dialog. The request's Codice is the ID of
// the virtual order.
void RegistraSimulaOrdineRapido()
{
    RegistraApertura(FinestreOrdC::SimulaOrdineRapido(), [](TRichiestaApertura& r) {
        // Both the slot and the context it points to must exist, because the constructor uses the
        // context straight away for the caption and the settings.
        if (!r.SlotContesto || !*r.SlotContesto) throw std::runtime_error("contesto mancante");
        // The dialog lives on the stack and is modal, so it exists exactly as long as the request
        // is being served.
        TSimulaOrdineRapidoForm f(r.Padre, r.SlotContesto, r.Codice);
        f.showModal();
        // Set when the dialog closes, whatever happened in it: it does not tell whether the order
        // was committed.
        r.Scelto = true;
    });
}

} // namespace warf
