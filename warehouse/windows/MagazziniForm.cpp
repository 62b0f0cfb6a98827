/*
 * Runs the register of warehouses, the small dialog for its SUBMAGTIPO column, and the window that
 * sets the current warehouse. The register reads its list and writes its changes on the shared
 * IBTransaction1, while its own Transazione2 holds row locks and runs the checks. A change to an
 * existing row follows one path: permission, row lock, question to the user, release of the lock,
 * write, reopening of the list. The lock must go before the write, because the two run in
 * different transactions and would conflict on the same row. The selection window only reads the
 * list and hands the chosen code to the data module.
 */
#include "warehouse/windows/MagazziniForm.h"

#include "platform/ui/ColonneAdattate.h"

#include <QKeyEvent>

#include "platform/db/IdleEnd.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/db/Semafori.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

void iconaMagazzino(plat::Form* f, TTabXForm* ctx)
{
    // Without a context there is no program folder to build the path from, so the window keeps the
    // icon it has.
    if (ctx) f->setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
}

// Builds the read-only grid shared by the register and the selection window. The model is handed
// back through modello, and the query stays the caller's. Both callers attach the grid while the
// query is still closed and open it later.
QTableView* grigliaSolaLettura(QWidget* parent, plat::Query& q, plat::DatasetModel*& modello)
{
    auto* g = new QTableView(parent);
    modello = new plat::DatasetModel(&q, g);
    g->setModel(modello);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(20);
    new plat::TableViewLink(g, modello);
    plat::ColonneAdattateAlleRighe(g);
    return g;
}
} // namespace

// The table and column pairs that refer to a warehouse code. Renaming and deleting both count rows
// through this list, so a new table that stores the code must be added here, or its rows will not
// block either operation. The list is built once, on the first call.
const std::vector<TUtilizzo>& UtilizziMagazzino()
{
    static const std::vector<TUtilizzo> u{
        {QStringLiteral("MOVMAG"), QStringLiteral("MAGAZZINO")},
        {QStringLiteral("MOVORD"), QStringLiteral("MAGAZZINO")},
        {QStringLiteral("PROGMAG"), QStringLiteral("MAGAZZINO")},
        {QStringLiteral("APERTUREMAG"), QStringLiteral("MAGAZZINO")},
        {QStringLiteral("UBICAZIONIGIACENZE"), QStringLiteral("MAGAZZINO")},
    };
    return u;
}

// ------------------------------------------------------------------ TMagazziniForm

namespace {
// These names serve both as field names and as statement parameter names, so the SQL texts that
// use them must spell the parameters :CODICE and :DESCRIZIONE.
const QString kCodice = QStringLiteral("CODICE");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");
} // namespace

TMagazziniForm::TMagazziniForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TMagazziniForm"));
    TTabXForm* ctx = Contesto();
    setCaption(QStringLiteral("Gestione magazzini - Ditta:") + QStringLiteral(" ") + ctx->Ditta);
    iconaMagazzino(this, ctx);
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = DM()->SitMagazziniForm;

    auto* l = new QHBoxLayout(this);
    GridMagazzini = grigliaSolaLettura(this, QueryMagazzini, ModelloMagazzini);
    l->addWidget(GridMagazzini, 1);
    auto* destra = new QVBoxLayout;
    // Adds one field of the right column: a button that acts as label and edit command, above a
    // read-only text. The text is never typed into; the value changes only through the button's
    // dialog. The two pointers are passed by reference, so the lambda fills the window's members.
    auto campo = [&](const QString& testo, QLineEdit*& edit, QPushButton*& button) {
        button = new QPushButton(testo, this);
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        destra->addWidget(button);
        destra->addWidget(edit);
    };
    campo(QStringLiteral("&Codice"), EditCodice, ButtonCodice);
    campo(QStringLiteral("&Descrizione"), EditDescrizione, ButtonDescrizione);
    campo(QStringLiteral("&Sub. Mag. Tipo"), EditSubMagTipo, ButtonSubMagTipo);
    destra->addSpacing(12);
    ButtonNuovo = new QPushButton(QStringLiteral("&Nuovo"), this);
    ButtonElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonAggiorna = new QToolButton(this);
    ButtonAggiorna->setObjectName(QStringLiteral("ButtonAggiorna"));
    ButtonAggiorna->setText(QStringLiteral("\u21BB"));
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    ButtonAggiorna->setAutoRaise(true);
    destra->addWidget(ButtonNuovo);
    destra->addWidget(ButtonElimina);
    destra->addWidget(ButtonAggiorna);
    destra->addStretch();
    destra->addWidget(ButtonChiudi);
    l->addLayout(destra);

    ButtonCodice->setObjectName(QStringLiteral("ButtonCodice"));
    ButtonDescrizione->setObjectName(QStringLiteral("ButtonDescrizione"));
    ButtonSubMagTipo->setObjectName(QStringLiteral("ButtonSubMagTipo"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    // Every command but the refresh and the closing changes the register.
    ComandiScrittura({ButtonCodice, ButtonDescrizione, ButtonSubMagTipo, ButtonNuovo, ButtonElimina});

    connect(ButtonCodice, &QPushButton::clicked, this, [this] { ButtonCodiceClick(); });
    connect(ButtonDescrizione, &QPushButton::clicked, this, [this] { ButtonDescrizioneClick(); });
    connect(ButtonSubMagTipo, &QPushButton::clicked, this, [this] { ButtonSubMagTipoClick(); });
    connect(ButtonNuovo, &QPushButton::clicked, this, [this] { ButtonNuovoClick(); });
    connect(ButtonElimina, &QPushButton::clicked, this, [this] { ButtonEliminaClick(); });
    connect(ButtonAggiorna, &QToolButton::clicked, this, [this] { ButtonAggiornaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    // Moving to another row and reloading the data both refresh the texts on the right. The
    // connections come before ApriLista below, so the first opening is covered too.
    connect(&QueryMagazzini, &plat::Dataset::afterScroll, this, [this] { mostraCorrente(); });
    connect(&QueryMagazzini, &plat::Dataset::dataReset, this, [this] { mostraCorrente(); });

    QueryMagazzini.setDatabase(&ctx->IBDatabase1);
    QueryMagazzini.setTransaction(&ctx->IBTransaction1);
    QueryMagazzini.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, SUBMAGTIPO FROM MAGAZZINI ORDER BY CODICE"));
    Transazione2.setDatabase(&ctx->IBDatabase1);
    // With nowait, a row held by another user gives an error at once instead of blocking the
    // window. With concurrency, the transaction reads a snapshot from its start, so it must be
    // restarted to see later commits. The parameters have to be set before the start below.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    Colonne.SettaEtichetta(kCodice, QStringLiteral("Codice"));
    Colonne.SettaEtichetta(kDescrizione, QStringLiteral("Descrizione"));
    Colonne.SettaEtichetta(QStringLiteral("SUBMAGTIPO"), QStringLiteral("Sub. Mag. Tipo"));
    // Loads the column rules used later to check typed values. A failure is shown, and the window
    // still goes on to open its list.
    try {
        Transazione2.start();
        Colonne.Carica(ctx->IBDatabase1, Transazione2, QStringLiteral("MAGAZZINI"));
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
    ApriLista();
    setFixedSize(560, 300);
}

TMagazziniForm::~TMagazziniForm()
{
    // This runs before the base class destructor. Ending the second transaction also drops a row
    // lock that might still be held.
    QueryMagazzini.close();
    Transazione2.forceEnd();
}

// The cast is unchecked: the slot given to the constructor must hold a TDataModuleWarf, as the
// openers of these windows arrange.
TDataModuleWarf* TMagazziniForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TMagazziniForm::ApriLista(const QVariant& codice, int riga)
{
    // Passes on both the code to return to and a row position. After a deletion only the position
    // is given, since the code no longer exists.
    RiapriListaAggiornata(QueryMagazzini, kCodice, codice, riga);
    // Refreshes the texts directly, so that they do not depend on the reopening having emitted a
    // signal.
    mostraCorrente();
}

void TMagazziniForm::ButtonAggiornaClick()
{
    // An empty or closed list has no current code to read, so a null value is passed instead.
    const QVariant codice = listaVuota(false) ? QVariant() : QueryMagazzini.fieldByName(kCodice).value();
    ApriLista(codice, QueryMagazzini.recNo());
}

void TMagazziniForm::mostraCorrente()
{
    // With no current row the three texts are cleared, so they do not keep the values of a row
    // that is gone.
    const bool c = QueryMagazzini.active() && !QueryMagazzini.isEmpty();
    EditCodice->setText(c ? QueryMagazzini.fieldByName(kCodice).asString() : QString());
    EditDescrizione->setText(c ? QueryMagazzini.fieldByName(kDescrizione).asString() : QString());
    EditSubMagTipo->setText(c ? QueryMagazzini.fieldByName(QStringLiteral("SUBMAGTIPO")).asString() : QString());
}

// A list that is not open counts as empty. The button handlers pass true to tell the user; the
// internal checks pass false to stay silent.
bool TMagazziniForm::listaVuota(bool avvisa)
{
    const bool vuota = !QueryMagazzini.active() || QueryMagazzini.isEmpty();
    if (vuota && avvisa)
        plat::messageDlg(QStringLiteral("Premere Nuovo per inserire un nuovo record"), plat::MsgType::Warning, plat::mbOK);
    return vuota;
}

// Locks the current row and returns its code. On true the lock on Transazione2 is still held, and
// the caller must call rilascia on each way out, including a cancelled dialog. On false the reason
// has been shown and the caller just returns.
bool TMagazziniForm::iniziaModifica(qint64& codice)
{
    codice = QueryMagazzini.fieldByName(kCodice).asInt64();
    const int riga = QueryMagazzini.recNo();
    // The callback may reopen the list while locking, so values of the row must be read after this
    // call, not before.
    const int esito = BloccaRigaAggiornata(Transazione2, QStringLiteral("MAGAZZINI"), kCodice, codice,
                                           [&] { ApriLista(codice, riga); });
    // After a reopening the current row may be a different one. If code 5 was locked but the list
    // now stands on 7, presente is false: the lock is released and the user is told that the
    // record was deleted, instead of editing 7 by mistake.
    const bool presente = !listaVuota(false) && QueryMagazzini.fieldByName(kCodice).asInt64() == codice;
    if (esito == TDBRecordLocker::Bloccato && presente) return true;
    if (esito == TDBRecordLocker::Bloccato) rilascia();
    // A list that could not be reopened has shown its own message.
    if (!QueryMagazzini.active()) return false;
    // A row that is missing from the table or from the reopened list is reported as deleted;
    // otherwise it is in use by another user.
    if (esito == TDBRecordLocker::NessunaRiga || !presente) avviso(TestoRecordCancellato());
    else avviso(QStringLiteral("Attenzione: il magazzino corrente è in uso da un altro utente"));
    return false;
}

void TMagazziniForm::rilascia()
{
    // The restart gives up the row lock and lets later reads see newer commits. A failure is
    // dropped without a message, and the callers carry on either way.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
}

// Runs one statement on the list's own transaction and reports the outcome: Scritto after a
// commit, RigaAssente when no row was touched, Fallito with the message in err. It shows nothing
// itself; the callers choose the text. A row lock held on Transazione2 must be released first.
TMagazziniForm::Esito TMagazziniForm::scrivi(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valori,
                                             QString& err)
{
    plat::Transaction& tr = Contesto()->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        st.setSql(sql);
        for (const auto& v : valori) st.setParam(v.first, v.second);
        st.execute();
        // No row affected means that the row vanished between the release of the lock and the
        // write. It is not an exception, so it is told apart here; err stays as it was.
        if (st.rowsAffected() == 0) {
            tr.rollbackRetaining();
            return RigaAssente;
        }
        // The retaining forms of commit and rollback keep the transaction usable, so the list that
        // shares it can go on reading.
        tr.commitRetaining();
        return Scritto;
    } catch (const std::exception& e) {
        err = QString::fromUtf8(e.what());
        // The rollback can throw as well, for instance on a lost connection. Its error is
        // swallowed so that err keeps the first one, which is the cause.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        return Fallito;
    }
}

bool TMagazziniForm::chiediTesto(const QString& titolo, const QString& prompt, const QString& colonna, QString& testo)
{
    // Asks again until the text passes the column rules or the user cancels. The refused text
    // stays in testo, so it can be corrected rather than retyped. The check receives
    // TestoONull(testo), the same form that is written later.
    for (;;) {
        if (!InputQuery(titolo, prompt, testo, this)) return false;
        const QString a = Colonne.Controlla(colonna, TestoONull(testo));
        if (a.isEmpty()) return true;
        avviso(a);
    }
}

void TMagazziniForm::ButtonCodiceClick()
{
    if (!ModificaConsentita()) return;
    if (listaVuota(true)) return;
    qint64 vecchio = 0;
    if (!iniziaModifica(vecchio)) return;
    // The question starts from the current code, and later rounds start from the text last typed.
    QString testo = QString::number(vecchio);
    qint64 nuovo = 0;
    for (;;) {
        if (!InputQuery(QStringLiteral("Nuovo codice"), QStringLiteral("Codice"), testo, this)) {
            rilascia();
            return;
        }
        QString a;
        const QVariant v = Colonne.Valore(kCodice, testo, a);
        bool numero = false;
        nuovo = v.toLongLong(&numero);
        // Two conditions must hold: the column rules raise no objection, and the value converts to
        // an integer. An invalid QVariant, for example, converts with numero false and is refused
        // with the general message even when the rules gave none.
        if (a.isEmpty() && numero) break;
        avviso(a.isEmpty() ? TestoValoreNonValido(Colonne.Etichetta(kCodice)) : a);
    }
    // The lock only covers the time the dialog is open. The restart also gives the search below a
    // fresh snapshot, so it sees codes committed by others in the meantime.
    rilascia();
    try {
        plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
        // Confirming the old code unchanged also ends at the message below, because the search
        // finds the row itself.
        st.setSql(QStringLiteral("SELECT CODICE FROM MAGAZZINI WHERE CODICE = :CODICE"));
        st.setParam(kCodice, nuovo);
        st.execQuery();
        if (!st.eof()) {
            avviso(QStringLiteral("Il codice inserito è già in uso"));
            return;
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante la riassegnazione del codice"), QString::fromUtf8(e.what())));
        return;
    }
    // Movements, progressives, openings and locations name the warehouse by
    // its code: renaming it would leave them pointing at no warehouse.
    QString dettaglio;
    // The old code is the one counted, since that is what the other tables refer to.
    const qint64 n = ContaUtilizzi(Contesto()->IBDatabase1, Transazione2, UtilizziMagazzino(), vecchio, dettaglio);
    if (n > 0) {
        avviso(QStringLiteral("Attenzione: impossibile cambiare il codice del magazzino %1: è usato da %2 righe (%3)")
                   .arg(vecchio)
                   .arg(n)
                   .arg(dettaglio));
        return;
    }
    QString err;
    // After a successful change the list reopens on the new code and the method ends. The other
    // two outcomes show their message and go on to the reopening on the old code below.
    switch (scrivi(QStringLiteral("UPDATE MAGAZZINI SET CODICE = :NUOVO WHERE CODICE = :VECCHIO"),
                   {{QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("VECCHIO"), vecchio}}, err)) {
    case Scritto: ApriLista(nuovo); return;
    case RigaAssente: avviso(TestoRecordCancellato()); break;
    case Fallito: errore(TestoErrore(QStringLiteral("Errore interno durante la riassegnazione del codice"), err)); break;
    }
    ApriLista(vecchio, QueryMagazzini.recNo());
}

void TMagazziniForm::ButtonDescrizioneClick()
{
    if (!ModificaConsentita()) return;
    if (listaVuota(true)) return;
    qint64 codice = 0;
    if (!iniziaModifica(codice)) return;
    // Read only after the lock, since iniziaModifica may have reloaded the row with a newer
    // description.
    QString testo = QueryMagazzini.fieldByName(kDescrizione).asString();
    const bool ok = chiediTesto(QStringLiteral("Nuova descrizione"), QStringLiteral("Descrizione"), kDescrizione, testo);
    // Released before looking at the answer, so both Ok and cancel leave no lock behind and the
    // update can reach the row.
    rilascia();
    if (!ok) return;
    QString err;
    switch (scrivi(QStringLiteral("UPDATE MAGAZZINI SET DESCRIZIONE = :DESCRIZIONE WHERE CODICE = :CODICE"),
                   {{kDescrizione, TestoONull(testo)}, {kCodice, codice}}, err)) {
    case Scritto: break;
    case RigaAssente: avviso(TestoRecordCancellato()); break;
    case Fallito: errore(TestoErrore(QStringLiteral("Errore interno durante la modifica della descrizione"), err)); break;
    }
    // Reached after all three outcomes, so the list also drops a row that turned out to be
    // deleted.
    ApriLista(codice, QueryMagazzini.recNo());
}

void TMagazziniForm::ButtonNuovoClick()
{
    if (!ModificaConsentita()) return;
    QString testo;
    // No lock is taken, because there is no row yet.
    if (!chiediTesto(QStringLiteral("Nuovo magazzino"), QStringLiteral("Descrizione"), kDescrizione, testo)) return;
    // The column rules may accept an empty description, so it is refused separately; this ends the
    // command instead of asking again.
    if (testo.isEmpty()) {
        avviso(QStringLiteral("Specificare una descrizione"));
        return;
    }
    // The new code is the highest one plus one. Codes 1, 2 and 7 give 8, so gaps are not filled.
    // On an empty table MAX returns a null and the code stays 1.
    qint64 codice = 1;
    try {
        // The maximum must come from a new snapshot; an older one could miss warehouses added
        // since and propose a code already taken.
        Transazione2.restart();
        plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
        st.setSql(QStringLiteral("SELECT MAX(CODICE) FROM MAGAZZINI"));
        st.execQuery();
        if (!st.eof() && !st.field(0).isNull()) codice = st.field(0).asInt64() + 1;
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'inserimento"), QString::fromUtf8(e.what())));
        return;
    }
    // The computed code passes the same column rules as a typed one, so a value the column does
    // not accept is refused before the insert.
    const QString a = Colonne.Controlla(kCodice, codice);
    if (!a.isEmpty()) {
        avviso(a);
        return;
    }
    QString err;
    // SUBMAGTIPO is not part of the insert; it is set afterwards with its own button.
    if (scrivi(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (:CODICE, :DESCRIZIONE)"),
               {{kCodice, codice}, {kDescrizione, TestoONull(testo)}}, err) != Scritto) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'inserimento"), err));
        return;
    }
    ApriLista(codice);
}

void TMagazziniForm::ButtonEliminaClick()
{
    if (!ModificaConsentita()) return;
    // Has its own message, because the one of listaVuota invites the user to press Nuovo, which
    // does not answer a deletion.
    if (!QueryMagazzini.active() || QueryMagazzini.isEmpty()) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    // Taken before the lock, which may reopen the list. It is where the list returns once the
    // deleted code can no longer be found.
    const int riga = QueryMagazzini.recNo();
    qint64 codice = 0;
    if (!iniziaModifica(codice)) return;
    QString dettaglio;
    // Counted while the row is locked and before the question, so the user is not asked to confirm
    // a deletion that would be refused.
    const qint64 n = ContaUtilizzi(Contesto()->IBDatabase1, Transazione2, UtilizziMagazzino(), codice, dettaglio);
    if (n > 0) {
        rilascia();
        avviso(QStringLiteral("Attenzione: impossibile eliminare il magazzino %1: è usato da %2 righe (%3)")
                   .arg(codice)
                   .arg(n)
                   .arg(dettaglio));
        return;
    }
    // No is the preselected answer, so a hasty Enter does not delete.
    const bool conferma = Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No);
    rilascia();
    if (!conferma) return;
    QString err;
    switch (scrivi(QStringLiteral("DELETE FROM MAGAZZINI WHERE CODICE = :CODICE"), {{kCodice, codice}}, err)) {
    case Scritto: break;
    case RigaAssente: avviso(TestoRecordCancellato()); break;
    // After a failed deletion the row should still be there, so the list returns to its code. The
    // other outcomes leave the switch and reopen by position, as the row is gone.
    case Fallito:
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"), err));
        ApriLista(codice, riga);
        return;
    }
    ApriLista(QVariant(), riga);
}

void TMagazziniForm::ButtonSubMagTipoClick()
{
    if (!ModificaConsentita()) return;
    if (listaVuota(true)) return;
    qint64 codice = 0;
    if (!iniziaModifica(codice)) return;
    // The dialog gets the value read after the lock. It stays open with the row locked, so other
    // users cannot change this warehouse until it closes.
    TMagazziniSubMagTipoForm f(QueryMagazzini.fieldByName(QStringLiteral("SUBMAGTIPO")).asString(), this);
    iconaMagazzino(&f, Contesto());
    const bool ok = f.showModal() == plat::mrOk;
    rilascia();
    if (!ok) return;
    const QString v = f.Valore();
    QString err;
    // The empty choice is written as a database null, not as an empty text.
    switch (scrivi(QStringLiteral("UPDATE MAGAZZINI SET SUBMAGTIPO = :SUBMAGTIPO WHERE CODICE = :CODICE"),
                   {{QStringLiteral("SUBMAGTIPO"), v.isEmpty() ? QVariant() : QVariant(v)}, {kCodice, codice}}, err)) {
    case Scritto: break;
    case RigaAssente: avviso(TestoRecordCancellato()); break;
    case Fallito:
        errore(QStringLiteral("Errore interno durante la modifica di Sub. Mag. Tipo:") + QStringLiteral("\r\n") + err);
        break;
    }
    ApriLista(codice, QueryMagazzini.recNo());
}

// ------------------------------------------------------------------ TMagazziniSubMagTipoForm

TMagazziniSubMagTipoForm::TMagazziniSubMagTipoForm(const QString& valore, QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("TMagazziniSubMagTipoForm"));
    setCaption(QStringLiteral("Sub. Mag. Tipo"));
    auto* l = new QVBoxLayout(this);
    ComboSubMagTipo = new QComboBox(this);
    // The first entry is empty and means no type; its position must stay 0, because the line
    // choosing the current entry falls back to it.
    ComboSubMagTipo->addItems({QString(), QStringLiteral("CLI"), QStringLiteral("FOR")});
    // The search is exact and case sensitive. CLI is found at 1, while a stored value outside the
    // list, such as cli, gives -1 and shows the empty entry; confirming with Ok then replaces the
    // stored value with null.
    const int i = ComboSubMagTipo->findText(valore);
    ComboSubMagTipo->setCurrentIndex(i < 0 ? 0 : i);
    l->addWidget(ComboSubMagTipo);
    auto* b = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonOk->setDefault(true);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    setFixedSize(220, 90);
}

// ------------------------------------------------------------------ TSelMagForm

TSelMagForm::TSelMagForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TSelMagForm"));
    TTabXForm* ctx = Contesto();
    setCaption(QStringLiteral("Selezione magazzino - Ditta: ") + ctx->Ditta);
    iconaMagazzino(this, ctx);
    // The position of this window is not kept.
    CodiceSituazione = 0;
    auto* l = new QVBoxLayout(this);
    GridMagazzini = grigliaSolaLettura(this, QueryMagazzini, ModelloMagazzini);
    l->addWidget(GridMagazzini, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonOk->setDefault(true);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // If the list cannot be opened, the error is shown and the window still appears. The query
    // stays inactive, and ButtonOkClick then refuses to confirm.
    try {
        QueryMagazzini.setDatabase(&ctx->IBDatabase1);
        QueryMagazzini.setTransaction(&ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        QueryMagazzini.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY CODICE"));
        QueryMagazzini.open();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), QString::fromUtf8(e.what())));
    }
    setFixedSize(420, 300);
    // Makes the form look at keys through keyPressed, so that Enter and Escape also work while the
    // grid has the focus.
    setKeyPreview(true);
}

TSelMagForm::~TSelMagForm() { QueryMagazzini.close(); }

// Returns true when the key has been dealt with. Qt adds the keypad modifier to the Enter of the
// numeric pad, so that one is accepted too, while combinations such as Ctrl+Enter are left to the
// normal handling.
bool TSelMagForm::keyPressed(QKeyEvent* e)
{
    const bool semplice = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (!semplice) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        plat::runGuarded([&] {
            // Enter confirms from anywhere in the window except the Cancel button, where it
            // cancels. Without this test, Enter on Cancel would set the warehouse.
            if (focusWidget() == ButtonCancel) ButtonCancelClick();
            else ButtonOkClick();
        });
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        plat::runGuarded([&] { ButtonCancelClick(); });
        return true;
    }
    return false;
}

void TMagazziniForm::keyPressEvent(QKeyEvent* e)
{
    // Plain Escape does the same as the Chiudi button; other keys go on to the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        close();
        return;
    }
    TFinestraModulo::keyPressEvent(e);
}

TDataModuleWarf* TSelMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TSelMagForm::ButtonOkClick()
{
    // An empty or unopened list has no code to hand over, so the window stays open and points the
    // user to the settings.
    if (!QueryMagazzini.active() || QueryMagazzini.isEmpty()) {
        avviso(QStringLiteral("Nessun magazzino impostato: andare in Impostazioni - Magazzini"));
        return;
    }
    // The current warehouse is set before the result, so a caller that sees mrOk finds it already
    // in place.
    DM()->SettaMagazzinoCorrente(QueryMagazzini.fieldByName(QStringLiteral("CODICE")).asString());
    setModalResult(plat::mrOk);
    // The modal result ends a modal window; one shown modeless has no loop waiting for it and must
    // be closed explicitly.
    if (!isModal()) close();
}

void TSelMagForm::ButtonCancelClick()
{
    // The data module is not touched, so the current warehouse stays as it was.
    setModalResult(plat::mrCancel);
    if (!isModal()) close();
}

} // namespace warf
