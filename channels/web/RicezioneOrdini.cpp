/*
 * Receives the partner's web orders into the portal's session tables, has the portal form confirm
 * and commit them, and starts the external stock synchronisation program. A reception runs under
 * sottoMarca, which takes the warehouse mark, reads the order list again, commits what an earlier
 * run left uncommitted and then lets riceviTutto pass each list entry to RiceviVoce. RiceviOrdine
 * turns one order into serial rows, a session and a confirmed customer order, sharing the
 * statements of istruzioni_ and the portal form's edit fields. The synchronisation commands first
 * check the settings and the pending orders, then lock the window while the program runs. Messages
 * go to the memo and, where a path is set, to a log file.
 */
#include "channels/web/RicezioneOrdini.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>
#include <vector>

#include "channels/portal/OrdiniPortale.h"
#include "channels/web/AnteprimaServizioWeb.h"
#include "channels/web/SincroMagazzino.h"
#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Goes into the mark's key together with the warehouse number, so stations exclude each other only
// while they use this same text; receptions of two different warehouses do not compete.
const QString kMarca = QStringLiteral("RICEZIONE_ZQF");

// One character replaces one character, so the length does not change and a later cut to the
// column's size still counts correctly: "L'Oro" becomes "L´Oro", five characters both times.
QString apici(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("´")); }

// A NULL column and a missing text come out alike as an empty string, so callers test isEmpty()
// and cannot tell the two apart.
QString testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); }

// Both kinds of separator count as already closed, so "C:\dati\" stays as it is and "C:\dati"
// becomes "C:\dati/".
QString cartella(const QString& c)
{
    // An empty folder stays empty: adding the slash would turn a missing setting into the root
    // folder.
    if (c.isEmpty()) return c;
    return c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\')) ? c : c + QLatin1Char('/');
}

void avviso(const QString& t, plat::MsgType tipo = plat::MsgType::Warning) { plat::messageDlg(t, tipo, plat::mbOK); }

const QString kPercorsoMancante = QStringLiteral(
    "Impostare parametro \"Percorso file ZQF\" su impostazioni internet uguale a parametro PERCORSOFILE su file ini "
    "export zqf");

} // namespace

// Kept apart from the checks so that RiceviOrdine can append it to a log line with the order's id
// in front; it is a sentence without a capital letter for that reason.
QString TestoClienteInesistente(const QString& codice)
{
    return QStringLiteral("il Codice cliente \"") + codice +
           QStringLiteral("\" delle impostazioni internet non esiste in anagrafica clienti: correggerlo prima di scaricare "
                          "gli ordini");
}

// RiceviOrdiniAutomatico applies this declaration before it writes its log row. The column names
// and the generator are repeated in that INSERT, so a change here has to be made there too.
void DichiaraLogRicezioneZQF(Schema& s)
{
    s.addColumns(QStringLiteral("LOGSCARZQF"),
                 {Colonna("ID", "INTEGER", true), Colonna("DATAORASCARICAMENTO", "TIMESTAMP"), Colonna("TOTALESCAR", "INTEGER"),
                  Colonna("TOTALEERRORISCAR", "INTEGER"), Colonna("TOTALEIMP", "INTEGER"),
                  Colonna("TOTALEERRORIIMP", "INTEGER"), Colonna("LISTAORIDINIERRORI", "VARCHAR(255)")});
    ChiavePrimaria(s, QStringLiteral("LOGSCARZQF"), {QStringLiteral("ID")});
    // The log row's ID comes from this generator through GEN_ID, so it must exist before the first
    // insert.
    s.generator(QStringLiteral("IDDATICOUNTER"));
}

// Joins the ids with commas and, when they do not fit, keeps whole ids and closes with ",...".
// With "101", "102", "103" and a length of 10 the full text has 11 characters; "101" fits with the
// ending (3 + 4), "101,102" does not (7 + 4 = 11), so the result is "101,...".
QString ListaOrdiniFalliti(const QStringList& ids, int lunghezza)
{
    const QString tutto = ids.join(QLatin1Char(','));
    // Tested on the full text first, so a list that fits exactly is returned whole and gives up no
    // room to the ending.
    if (tutto.size() <= lunghezza) return tutto;
    QString r;
    for (const QString& id : ids) {
        const QString dopo = r.isEmpty() ? id : r + QLatin1Char(',') + id;
        // The 4 is the length of ",...", reserved before an id is accepted. An id is never cut in
        // half, since a shortened id could be read as another order's.
        if (dopo.size() + 4 > lunghezza) break;
        r = dopo;
    }
    // If not even the first id fits, r is still empty and the result is just ",...", which still
    // tells the reader that there were failures.
    return r + QStringLiteral(",...");
}

// ---------------------------------------------------------------- the shared form

TRicezioneOrdiniForm::TRicezioneOrdiniForm(TOrdiniPortaleForm* owner, TTabXForm** contesto, bool ftp,
                                           bool escludiIncagli)
    : plat::Form(owner),
      portale_(owner),
      contesto_(contesto),
      ftp_(ftp),
      escludiIncagli_(escludiIncagli),
      clienti_(std::make_unique<TDataModuleCliForF>(contesto))
{
    // The form has a parent for ownership; this flag makes it a window of its own instead of a
    // child drawn inside that parent.
    setWindowFlag(Qt::Window);
    resize(720, 520);
    // Over the portal window, not where the window manager drops it.
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    v->addWidget(MemoLog, 1);
    auto* h = new QHBoxLayout;
    // Gives each button an object name besides its caption, so it can be looked up by name even if
    // the caption changes.
    auto bottone = [&](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog an auto-default button can be pressed by the Enter key; switching that off
        // keeps a reception or a synchronisation from starting by a stray key.
        b->setAutoDefault(false);
        h->addWidget(b);
        return b;
    };
    ButtonRicevi = bottone(QStringLiteral("Scarica ordini"), "ButtonRicevi");
    ButtonSyncTotale = bottone(QStringLiteral("Sincro massivo"), "ButtonSyncTotale");
    ButtonAggGiornaliero = bottone(QStringLiteral("Sincro giornaliero"), "ButtonAggGiornaliero");
    h->addStretch(1);
    ButtonChiudi = bottone(QStringLiteral("Chiudi"), "ButtonChiudi");
    v->addLayout(h);
    // Binds a click to a member function taking no arguments, so clicked's boolean is dropped.
    // Using this as the context object ends the connection when the form is destroyed.
    auto lega = [this](QPushButton* b, void (TRicezioneOrdiniForm::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
    };
    lega(ButtonRicevi, &TRicezioneOrdiniForm::ButtonRiceviClick);
    lega(ButtonSyncTotale, &TRicezioneOrdiniForm::ButtonSyncTotaleClick);
    lega(ButtonAggGiornaliero, &TRicezioneOrdiniForm::ButtonAggGiornalieroClick);
    // Goes through close() rather than hiding the window, so closeEvent runs and the closing is
    // logged.
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    // These settings are read once, when the form is built: a change made while the window is open
    // takes effect in the next one. Others, such as ZQFMAGAZZINO and UsaFTPECommerce, are read
    // again at each use.
    codAgente_ = Impostazione("ZQFCODAGENTE");
    linea_ = Impostazione("ZQFLINEARICEVIWEB");
    lineaB_ = Impostazione("WEBLINEABORDINI");
    percorsoExport_ = Impostazione("ZQFPERCORSOFILEEXPORT");
    exeExport_ = Impostazione("ZQFEXEEXPORTOTALE");
    forza_ = Impostazione("ForzaSincroConOrdNonScar") == QLatin1String("1");
    // A read-only profile looks at the orders and the outcome; it neither
    // receives nor starts a synchronisation.
    solaLettura_ = DirittiUtente(&Ctx()).SolaLettura();
    // Only the appearance: the command methods test solaLettura_ themselves, because
    // RiceviOrdiniAutomatico can be called without any button.
    for (QPushButton* b : {ButtonRicevi, ButtonSyncTotale, ButtonAggGiornaliero}) b->setEnabled(!solaLettura_);
}

// Defined here, where the class held by clienti_ is a complete type, as unique_ptr needs in order
// to delete it.
TRicezioneOrdiniForm::~TRicezioneOrdiniForm() = default;

QString TRicezioneOrdiniForm::Impostazione(const char* nome) const
{
    return Ctx().ValoreTabX(QString::fromLatin1(nome), true).trimmed();
}

std::vector<QVariantList> TRicezioneOrdiniForm::Righe(const QString& sql, const ParametriSql& parametri)
{
    TTabXForm& ctx = Ctx();
    // The read takes part in the shared transaction, so it sees what that transaction sees. Rows
    // committed by others may not appear until it is started afresh, which is why sottoMarca
    // refreshes before it relies on a read.
    ctx.IBTransaction1.startIfNeeded();
    return LeggiRighe(ctx.IBDatabase1, ctx.IBTransaction1, sql, parametri);
}

// Hands out a statement kept in istruzioni_ under its SQL text, so a query repeated for many
// orders can be used again. The reference is good only until sottoMarca clears the collection, and
// whoever reads from it must close it before the same text is run again.
plat::Statement& TRicezioneOrdiniForm::Istruzione(const QString& sql)
{
    TTabXForm& ctx = Ctx();
    ctx.IBTransaction1.startIfNeeded();
    return IstruzionePerTesto(istruzioni_, ctx.IBDatabase1, ctx.IBTransaction1, sql);
}

// Falls back to warehouse "1" when the line is not found, has no warehouse or has "0", so the
// result is never empty.
QString TRicezioneOrdiniForm::MagazzinoLinea(const QString& linea)
{
    const auto r = Righe(QStringLiteral("SELECT FIRST 1 MAGAZZINO FROM LINEEORDINI WHERE LINEA = :L"),
                         {{QStringLiteral("L"), linea}});
    const QString m = r.empty() ? QString() : r.front().value(0).toString().trimmed();
    return m.isEmpty() || m == QLatin1String("0") ? QStringLiteral("1") : m;
}

// Returns the reason why the line cannot be used, and an empty string when it is good: callers
// treat a non-empty result as the error. A line is good when it exists in LINEE with type ORDC.
QString TRicezioneOrdiniForm::LineaRicezioneErrata()
{
    if (linea_.isEmpty()) return QStringLiteral("Impostare Linea ricevi web nelle impostazioni internet");
    if (!Righe(QStringLiteral("SELECT NOME FROM LINEE WHERE NOME = :L AND TIPO = 'ORDC'"), {{QStringLiteral("L"), linea_}})
             .empty())
        return QString();
    return QStringLiteral("La Linea ricevi web \"") + linea_ +
           QStringLiteral("\" delle impostazioni internet non è una linea di ordini clienti: correggerla prima di scaricare "
                          "gli ordini o avviare un sincro");
}

bool TRicezioneOrdiniForm::ClienteInAnagrafica(const QString& codice)
{
    return !Righe(QStringLiteral("SELECT CODICE FROM CLIENTI WHERE CODICE = :C"), {{QStringLiteral("C"), codice}}).empty();
}

// Only warns: nothing is stopped or changed. With ZQFMAGAZZINO empty there is nothing to compare
// with and no warning appears.
void TRicezioneOrdiniForm::VerificaMagazzino()
{
    const QString atteso = Impostazione("ZQFMAGAZZINO");
    if (!atteso.isEmpty() && atteso != Magazzino) avviso(QStringLiteral("Stai lavorando sulla linea ordini errata"));
}

void TRicezioneOrdiniForm::Memo(const QString& t) { MemoLog->appendPlainText(t); }

// For what must outlast the window: Memo alone is lost when the form is closed, while the log file
// keeps the line with its date and time.
void TRicezioneOrdiniForm::MemoELog(const QString& t)
{
    Memo(t);
    AppendLog(t);
}

void TRicezioneOrdiniForm::AppendLog(const QString& t)
{
    // Logging is optional: without a folder, or when the file does not open, the line is dropped
    // silently so that a reception never stops because of its log.
    if (percorsoExport_.isEmpty()) return;
    QFile f(QDir::fromNativeSeparators(cartella(percorsoExport_)) + QStringLiteral("logZQF.txt"));
    // The file is opened in append mode and closed again for each line, so earlier lines are kept
    // and the file is not held open between two messages.
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    const QDateTime ora = QDateTime::currentDateTime();
    out << ora.toString(QStringLiteral("dd/MM/yyyy")) << ' ' << ora.toString(QStringLiteral("hh:mm:ss")) << "  " << t << '\n';
}

// Lists serials still marked in sessions of this warehouse but not found on an ordinary customer
// order, as lines ready for the memo. The NOT EXISTS part ignores order lines whose TIPOORDINE is
// not 0, so a serial found only on such an order is still listed; a line missing from LINEE counts
// as 0.
QStringList TRicezioneOrdiniForm::SerialiIncagliati()
{
    TTabXForm& ctx = Ctx();
    QStringList r;
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(
        st,
        QStringLiteral("SELECT S.CODICEBARCODE, S.IDSESSIONE FROM P_STOINSCAR S JOIN P_ORDINI P ON P.IDSESSIONE = "
                       "S.IDSESSIONE WHERE S.STATUS = 1 AND P.MAGAZZINO = :MAG AND (P.STATUS IN ('CONFERMA AGE', "
                       "'AUTORIZZATO') OR (P.STATUS = 'PARCHEGGIATO' AND P.DATAORAORDINE < :OGGI)) AND NOT EXISTS "
                       "(SELECT 1 FROM RIGHEORDC R JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO LEFT JOIN LINEE L ON L.NOME "
                       "= O.LINEA WHERE R.SERIALE = S.CODICEBARCODE AND COALESCE(L.TIPOORDINE, 0) = 0) ORDER BY "
                       "P.DATAORAORDINE, S.CODICEBARCODE"),
        {{QStringLiteral("MAG"), Magazzino.toInt()}, {QStringLiteral("OGGI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // OGGI is midnight today, so a parked session of yesterday at 23:59 is listed and one of today
    // at 00:00 is not. Sessions waiting for confirmation or already authorised are listed whatever
    // their date.
    for (st.execQuery(); !st.eof(); st.next())
        r << QStringLiteral("Seriale P_STOINSCAR incagliato ") + testo(st, 0) + QStringLiteral(" idSessione: ") + testo(st, 1);
    st.close();
    return r;
}

void TRicezioneOrdiniForm::showEvent(QShowEvent* e)
{
    plat::Form::showEvent(e);
    // A window gets a show event each time it reappears; without this flag the log line and the
    // list of serials would be repeated.
    if (mostrata_) return;
    mostrata_ = true;
    AppendLog(QStringLiteral("OrdiniPortaleZQFForm: Show"));
    // Tested after the log line, so the opening is recorded even when the caller asked to leave
    // out the stuck serials.
    if (escludiIncagli_) return;
    plat::runGuarded([&] {
        for (const QString& l : SerialiIncagliati()) Memo(l);
    }, this);
}

void TRicezioneOrdiniForm::closeEvent(QCloseEvent* e)
{
    // The closing is logged before the base class handles the event, and only when the form may
    // close, so a refused attempt leaves no "Close" line.
    if (canClose()) AppendLog(QStringLiteral("OrdiniPortaleZQFForm: Close"));
    plat::Form::closeEvent(e);
}

// Returns true when a session for this partner id is still waiting for confirmation, and says so
// in the memo and the log. It looks for the same NATURA and STATUS that RiceviOrdine writes, so
// those texts must stay equal in both places.
bool TRicezioneOrdiniForm::InAttesaDiConferma(const QString& id, const QString& etichetta)
{
    const QString sql = QStringLiteral(
        "SELECT FIRST 1 IDSESSIONE FROM P_ORDINI WHERE NATURA = 'WEBZQF' AND ID_RIF_ORIG = :ID AND STATUS = 'CONFERMA AGE'");
    plat::Statement& st = Istruzione(sql);
    ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), id}});
    st.execQuery();
    const QString sessione = st.eof() ? QString() : testo(st, 0);
    // The statement belongs to istruzioni_ and serves the next order too, so it is closed once its
    // value has been copied out.
    st.close();
    if (sessione.isEmpty()) return false;
    MemoELog(QStringLiteral("Errore: Ordine id ") + id + QStringLiteral(" (") + etichetta +
             QStringLiteral(") già ricevuto, in attesa di conferma nella gestione ordini portale - idSessione: ") + sessione);
    return true;
}

// Counterpart of InAttesaDiConferma for orders that went further: it asks for the customer order
// already made from this id, and true means the order must not be received a second time.
bool TRicezioneOrdiniForm::Ricevuto(const QString& id, const QString& etichetta)
{
    TTabXForm& ctx = Ctx();
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    const QString ordine = OrdineRicevutoGia(st, id, QString(), QString(), QString());
    if (ordine.isEmpty()) return false;
    MemoELog(QStringLiteral("Errore: Ordine id ") + id + QStringLiteral(" (") + etichetta +
             QStringLiteral(") già ricevuto nell'ordine cliente n° ") + ordine + QStringLiteral(": non scaricato di nuovo"));
    return true;
}

// Returns the id of the customer order, or 0 when none was made. The stages are the customer
// check, the search for serials, the writing of customer and session as one unit, the portal's
// confirmation and finally the destination and the commitment. A failure before the session is
// confirmed in the database leaves nothing; a refused confirmation leaves the session waiting.
qint64 TRicezioneOrdiniForm::RiceviOrdine(const OrdineRicevuto& o)
{
    TTabXForm& ctx = Ctx();
    ctx.IBTransaction1.startIfNeeded();
    auto primaRiga = [&](const QString& sql, const ParametriSql& p) {
        return PrimaRigaTesti(Istruzione(sql), sql, p);
    };
    // If the agent is not found the list is empty, and value() then gives empty strings: the order
    // goes on without the agent's user and e-mail.
    const QStringList agente = primaRiga(QStringLiteral("SELECT USERNAME, EMAIL FROM AGENTI WHERE CODICE = :C"),
                                         {{QStringLiteral("C"), codAgente_}});
    // The partner's customer of the settings: an order is never written
    // for a customer that is not there.
    if (!o.clienteNuovo && !ClienteInAnagrafica(o.codiceCliente)) {
        MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" (") + o.etichetta +
                 QStringLiteral(") non scaricato: ") + TestoClienteInesistente(o.codiceCliente));
        return 0;
    }

    // Every serial is found before anything is written: an order short of
    // serials leaves no session row behind, and two rows of one article
    // never get the same serial.
    QStringList serialiOrdine;
    // Serials already given to earlier rows of this order. Nothing has been written yet, so the
    // database still reports them as free and this set is what keeps them apart.
    QSet<QString> presi;
    const QDate oggi = QDate::currentDate();
    for (const RigaRicevuta& r : o.righe) {
        // Rows without a positive quantity ask for no serials; an order made only of such rows
        // reaches the serveUnSeriale test below with an empty list.
        if (r.quantita <= 0) continue;
        AppendLog(QStringLiteral("ScaricaOrdine ") + r.codice + QLatin1Char(' ') + QString::number(r.quantita));
        // Asks for as many extra serials as were already taken, since at worst all of those come
        // back. If the first row took 2 and the second wants 3 of the same article, 5 are
        // requested, up to 2 are discarded and 3 remain.
        const QStringList trovati = SerialiLiberiRicezione(ctx.IBDatabase1, ctx.IBTransaction1, Magazzino.toLongLong(),
                                                           r.articolo, r.quantita + int(presi.size()), oggi, &istruzioni_);
        QStringList riga;
        for (const QString& b : trovati) {
            if (riga.size() == r.quantita) break;
            if (!presi.contains(b)) riga << b;
        }
        // One short row gives up the whole order: it is never received in part. Since the writing
        // comes later, there is nothing to undo.
        if (riga.size() < r.quantita) {
            MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" (") + o.etichetta +
                     QStringLiteral(") trovati ") + QString::number(riga.size()) + QStringLiteral(" barcode su ") +
                     QString::number(r.quantita) + QStringLiteral(" richiesti - ") + r.codice);
            return 0;
        }
        // Added only once the row is complete, so the next row's request counts them.
        for (const QString& b : riga) presi.insert(b);
        serialiOrdine << riga;
    }
    // Orders that do not need a serial may go on with an empty list; they get a session without
    // rows in P_STOINSCAR.
    if (o.serveUnSeriale && serialiOrdine.isEmpty()) {
        Memo(QStringLiteral("Impossibile scaricare ordine ") + o.id + QStringLiteral(" (") + o.etichetta + QLatin1Char(')'));
        return 0;
    }

    // Firebird generators work outside transactions: a number drawn for an order that then fails
    // is not given back, so gaps are normal and two stations never draw the same one.
    const QStringList numeri = primaRiga(
        QStringLiteral("SELECT GEN_ID(P_STOSESSIONGEN, 1), GEN_ID(P_ORDINIGEN, 1) FROM RDB$DATABASE"), {});
    const qint64 sessione = numeri.value(0).toLongLong();
    const QString numero = numeri.value(1);

    // Starts as the order's own customer and, for a new one, is passed to NuovoCodiceClienteTipo.
    // The same variable then feeds CLIENTI, CODDEST and the confirmation, so the three always
    // agree.
    QString cliente = o.codiceCliente;
    {
        // Customer, session rows and session go together: nothing of an
        // order that failed here stays.
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1, QStringLiteral("errore1.sql"), QDir::currentPath());
        if (o.clienteNuovo) {
            try {
                clienti_->NuovoCodiceClienteTipo(1, cliente);
            } catch (const std::exception& e) {
                MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" codice cliente: ") +
                         QString::fromUtf8(e.what()));
                return 0;
            }
            // A new customer needs two confirmations: this inner one right after the insert, and
            // the outer one once the session is written. If the session fails in between, the
            // outer scope is left unconfirmed and the customer goes with it.
            TAmbitoScrittura parte(ctx.IBDatabase1, ctx.IBTransaction1, QStringLiteral("errore2.sql"),
                                   QDir::currentPath(), TAmbitoScrittura::Chiusura::Parte);
            const ClienteRicevuto& c = o.cliente;
            // The column names given here are also the names of the parameters passed to Esegui,
            // so a column added to one list must be added to the other.
            const QString sql = TestoInserimento(
                QStringLiteral("CLIENTI"),
                {QStringLiteral("CODICE"), QStringLiteral("CODIVAABITUALE"), QStringLiteral("RAGSOC"), QStringLiteral("INDIRIZZO"),
                 QStringLiteral("CAP"), QStringLiteral("CITTA"), QStringLiteral("NAZIONE"), QStringLiteral("TELEFONO1"),
                 QStringLiteral("INFO1"), QStringLiteral("EMAIL")});
            try {
                parte.Esegui(Istruzione(sql), sql,
                             {{QStringLiteral("CODICE"), cliente},
                              {QStringLiteral("CODIVAABITUALE"), QStringLiteral("22")},
                              {QStringLiteral("RAGSOC"), c.ragSoc},
                              {QStringLiteral("INDIRIZZO"), c.indirizzo},
                              {QStringLiteral("CAP"), c.cap},
                              {QStringLiteral("CITTA"), c.citta},
                              {QStringLiteral("NAZIONE"), c.nazione},
                              {QStringLiteral("TELEFONO1"), c.telefono},
                              {QStringLiteral("INFO1"), o.lineaCliente},
                              {QStringLiteral("EMAIL"), c.email}});
                parte.Conferma();
            } catch (const ErroreScrittura& e) {
                MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" impossibile inserire il cliente ") +
                         cliente + QStringLiteral(": ") + e.testo());
                return 0;
            }
        }
        try {
            // Writes one row per serial, each with quantity 1, so an article ordered 3 times gives
            // 3 rows. STATUS 1 is the value SerialiIncagliati looks for when it lists serials left
            // behind.
            const QString sqlRiga = QStringLiteral(
                "INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, STATUS) VALUES "
                "(GEN_ID(P_STOINSCAR, 1), :S, CURRENT_TIMESTAMP, :B, 1, 1)");
            plat::Statement& riga = Istruzione(sqlRiga);
            for (const QString& b : serialiOrdine)
                ambito.Esegui(riga, sqlRiga, {{QStringLiteral("S"), sessione}, {QStringLiteral("B"), b}});
            const QString nota = QStringLiteral("ORDINE ZQF ID ") + o.id + QStringLiteral(" - ") + o.etichetta;
            // IDUTENTE is a number where the portal keeps its users: the
            // agent's user name goes in only when it is one.
            bool numerico = false;
            // toLongLong sets the flag to false for an empty or non-numeric text, and an empty
            // QVariant is then passed instead of a 0 that would look like a real user.
            const qint64 utente = agente.value(0).toLongLong(&numerico);
            const QVariant idUtente = numerico ? QVariant(utente) : QVariant();
            // The flag is used again for the agent's code, so idUtente has to be built before this
            // line overwrites it.
            const qint64 agenteNumero = codAgente_.toLongLong(&numerico);
            const QVariant codiceAgente = numerico ? QVariant(agenteNumero) : QVariant();
            const QString sqlSessione = TestoInserimento(
                QStringLiteral("P_ORDINI"),
                {QStringLiteral("IDSESSIONE"), QStringLiteral("IDUTENTE"), QStringLiteral("IDAGENTE"), QStringLiteral("CODDEST"),
                 QStringLiteral("DATAORAORDINE"), QStringLiteral("EMAILUTENTE"), QStringLiteral("TESTOMAIL"),
                 QStringLiteral("NOTEORDINE"), QStringLiteral("NUMEROORDINE"), QStringLiteral("STATUS"), QStringLiteral("MAGAZZINO"),
                 QStringLiteral("NATURA"), QStringLiteral("ID_RIF_ORIG")});
            // The session starts as waiting for confirmation. NATURA and ID_RIF_ORIG tie it to the
            // partner's order, and ImpegnaConfermatiNonImpegnati later finds the confirmed order
            // through them.
            ambito.Esegui(
                Istruzione(sqlSessione), sqlSessione,
                {{QStringLiteral("IDSESSIONE"), sessione},
                 {QStringLiteral("IDUTENTE"), idUtente},
                 {QStringLiteral("IDAGENTE"), codiceAgente},
                 {QStringLiteral("CODDEST"), cliente},
                 {QStringLiteral("DATAORAORDINE"), QDateTime::currentDateTime()},
                 {QStringLiteral("EMAILUTENTE"), agente.value(1)},
                 {QStringLiteral("TESTOMAIL"), nota},
                 {QStringLiteral("NOTEORDINE"), nota},
                 {QStringLiteral("NUMEROORDINE"), numero},
                 {QStringLiteral("STATUS"), QStringLiteral("CONFERMA AGE")},
                 {QStringLiteral("MAGAZZINO"), o.magazzino.toInt()},
                 {QStringLiteral("NATURA"), QStringLiteral("WEBZQF")},
                 {QStringLiteral("ID_RIF_ORIG"), o.id.left(30)}});
        } catch (const ErroreScrittura& e) {
            MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" impossibile scrivere la sessione: ") +
                     e.testo());
            return 0;
        }
        // From here the session exists in its own right. This must come before the portal confirms
        // it, because the rollback after a refused confirmation would otherwise take the session
        // away as well.
        ambito.Conferma();
    }

    bool confermato = false;
    {
        // The portal shows the order being confirmed; its customer, order
        // number and kind of number go back to what the user had, so that a
        // confirmation of the user's own never takes the partner's.
        // The confirmation's statements are the reception's for the call.
        struct Ripristino {
            // p must stay the first member: members are initialised in the order of their
            // declaration, and the ones below read the form through it. The destructor restores
            // the values on every way out of the block, an exception included.
            TOrdiniPortaleForm* p;
            QString cliente = p->EditCodiceCli->text(), numero = p->EditOrdSap->text();
            bool testo = p->NumeroEsternoTesto;
            TIstruzioniPerTesto* istruzioni = p->IstruzioniTenute;
            ~Ripristino()
            {
                p->EditCodiceCli->setText(cliente);
                p->EditOrdSap->setText(numero);
                p->NumeroEsternoTesto = testo;
                p->IstruzioniTenute = istruzioni;
            }
        } ripristino{portale_};
        portale_->IstruzioniTenute = &istruzioni_;
        portale_->EditCodiceCli->setText(cliente);
        portale_->EditOrdSap->setText(o.id);
        // The portal's list is read again now that the session is written, and before the
        // confirmation asks for that session by its number.
        portale_->ButtonAggiornaClick();
        portale_->NumeroEsternoTesto = true;
        confermato = portale_->ConfermaOrdineFunc(QString::number(sessione), o.magazzino, cliente, o.id, QString(), QString(),
                                                  o.natura, QString(), o.lineaOrigine);
    }
    if (!confermato) {
        // The session stays waiting with its rows, for the portal window.
        ctx.IBTransaction1.rollbackRetaining();
        MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" (") + o.etichetta +
                 QStringLiteral(") non confermato - idSessione: ") + QString::number(sessione));
        return 0;
    }
    // Read after the portal's fields were put back, which does no harm: Ripristino does not touch
    // IdOrdineGenerato.
    const qint64 ordine = portale_->IdOrdineGenerato.toLongLong();
    // The customer order exists already at this point, so an error in these additions is logged
    // but the order still counts as received. With conRagSocDest set, an empty name is written too
    // and replaces the one there.
    if (o.conRagSocDest || !o.notaAggiunta.isEmpty()) {
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1, QStringLiteral("errore1.sql"), QDir::currentPath());
        try {
            if (o.conRagSocDest)
                ambito.Esegui(QStringLiteral("UPDATE ORDC SET RAGSOCDEST = :R WHERE ID = :ID"),
                              {{QStringLiteral("R"), apici(o.ragSocDest).left(64)}, {QStringLiteral("ID"), ordine}});
            // COALESCE is needed because in SQL joining a text to NULL gives NULL: without it an
            // order with no note would not receive the added one.
            if (!o.notaAggiunta.isEmpty())
                ambito.Esegui(QStringLiteral("UPDATE ORDC SET NOTE = COALESCE(NOTE, '') || :N WHERE ID = :ID"),
                              {{QStringLiteral("N"), o.notaAggiunta}, {QStringLiteral("ID"), ordine}});
            ambito.Conferma();
        } catch (const ErroreScrittura& e) {
            MemoELog(QStringLiteral("Errore: Ordine id ") + o.id + QStringLiteral(" destinazione: ") + e.testo());
        }
    }
    // Recorded for RiceviOrdiniAutomatico, which goes through this list for its second round of
    // commitments.
    ordiniCreati_ << ordine;
    // The commitment's outcome does not change the return value. An order left with SCARICATO at 0
    // is picked up by ImpegnaConfermatiNonImpegnati at the next reception.
    portale_->ImpegnaOrd(QString::number(ordine));
    return ordine;
}

// Repairs an interrupted run: it looks for orders of this channel that were confirmed but not
// committed and tries each again. One that stays uncommitted is reported and the loop goes on with
// the next.
void TRicezioneOrdiniForm::ImpegnaConfermatiNonImpegnati()
{
    const QStringList linee = LineeOrdini();
    // The first and the last of LineeOrdini fill the two parameters. With a single line both hold
    // the same name, and with none value() gives empty texts instead of failing.
    const auto rimasti = Righe(
        QStringLiteral("SELECT O.ID, O.NDOCUMENTO, O.LINEA, P.ID_RIF_ORIG FROM ORDC O JOIN P_ORDINI P ON "
                       "P.RIFIDORDCONFERMA = O.ID WHERE (O.LINEA = :L1 OR O.LINEA = :L2) AND (O.SCARICATO IS NULL OR "
                       "O.SCARICATO = 0) AND P.NATURA = 'WEBZQF' AND P.STATUS = 'AUTORIZZATO' ORDER BY O.ID"),
        {{QStringLiteral("L1"), linee.value(0)}, {QStringLiteral("L2"), linee.value(linee.size() - 1)}});
    for (const QVariantList& r : rimasti) {
        const qint64 id = r.value(0).toLongLong();
        const QString ordine = QStringLiteral("Ordine id ") + r.value(3).toString().trimmed() +
                               QStringLiteral(" (ordine cliente n° ") + r.value(1).toString().trimmed() +
                               QStringLiteral(" linea ") + r.value(2).toString().trimmed() + QLatin1Char(')');
        portale_->ImpegnaOrd(QString::number(id));
        // The commitment writes on its own attachment: read what it committed.
        bool impegnato = false;
        LeggiRiga(Ctx().IBDatabase1, QStringLiteral("SELECT COALESCE(SCARICATO, 0) FROM ORDC WHERE ID = :ID"),
                  {{QStringLiteral("ID"), id}}, [&](const plat::Statement& st) { impegnato = st.field(0).asInteger() != 0; });
        MemoELog(impegnato ? ordine + QStringLiteral(" confermato da una ricezione precedente senza impegno: ora impegnato")
                           : QStringLiteral("Errore: ") + ordine +
                                 QStringLiteral(" confermato da una ricezione precedente e non impegnato: impegnarlo "
                                                "dalla finestra degli ordini"));
    }
}

// Runs lavoro as the only reception for this warehouse. It returns false only when another user
// holds the mark, and then nothing has been read or written; true says that lavoro ran, not that
// its orders were received.
template <class F>
bool TRicezioneOrdiniForm::sottoMarca(F&& lavoro)
{
    TTabXForm& ctx = Ctx();
    TMarcaInCorso marca(ctx.IBDatabase1, kMarca, Magazzino.toLongLong(), ctx.GetNumUser());
    if (marca.Prendi(QStringLiteral("Ricezione ordini magazzino ") + Magazzino) == TMarcaInCorso::TEsito::Occupata) {
        MemoELog(QStringLiteral("Ricezione ordini in corso da un altro utente"));
        avviso(TMarcaInCorso::TestoOccupata());
        return false;
    }
    // What another station received before the mark was ours is no longer
    // listed: the shared transaction starts afresh, the portal's list with it.
    portale_->ButtonAggiornaClick();
    // Must follow the refresh and come before lavoro, which decides from the list as it is now and
    // not as it was when the window opened.
    AnteprimaOrdini();
    {
        // Every order's commitment, and the unattended reception's second
        // round, call the processing library loaded once for the run, on
        // one attachment of its own.
        TLottoVelmoElab lotto(QStringLiteral("l'impegno di magazzino"));
        // Goes before the new orders and inside the library's scope, so leftovers of an earlier
        // run are committed even when there is nothing new to receive.
        ImpegnaConfermatiNonImpegnati();
        lavoro();
    }
    // No statement of the reception outlives it.
    istruzioni_.clear();
    marca.Rilascia();
    // The portal's list as the reception left it: no session it confirmed
    // still shown as waiting.
    portale_->ButtonAggiornaClick();
    return true;
}

// Receives the entries from the last to the first and sorts them into the two lists. With A, B and
// C, where B fails, the order is C, B, A; ricevuti holds C and A, falliti holds B and the result
// is false.
bool TRicezioneOrdiniForm::riceviTutto(QStringList& ricevuti, QStringList& falliti)
{
    bool tutti = true;
    // Emptied at each run, so the second round of RiceviOrdiniAutomatico does not meet orders of
    // an earlier one.
    ordiniCreati_.clear();
    // A copy: the loop's indexes stay good even if the form's own list is filled again while an
    // order is being received.
    const QStringList voci = Lista;
    for (qsizetype i = voci.size() - 1; i >= 0; --i) {
        AppendLog(QStringLiteral("Ricevi ") + voci.at(i));
        // Starting at 0 makes an entry whose reception throws count as failed, with no extra code
        // in the handler.
        qint64 r = 0;
        try {
            r = RiceviVoce(voci.at(i));
        } catch (const std::exception& e) {
            // A failed read of one order: the next ones are still received.
            const auto* db = dynamic_cast<const plat::DbError*>(&e);
            MemoELog(QStringLiteral("Errore: Ordine ") + voci.at(i) + QStringLiteral(": ") +
                     (db ? db->text() : QString::fromUtf8(e.what())));
            // Without this the next order would go on in the same transaction with whatever the
            // failed one left unfinished.
            Ctx().IBTransaction1.rollbackRetaining();
        }
        if (r > 0) {
            ricevuti << voci.at(i);
        } else {
            falliti << voci.at(i);
            tutti = false;
        }
    }
    // The date moves forward here only if no entry failed. An empty list would count as complete,
    // so both callers test Lista first.
    if (tutti) Ctx().SettaValoreTabX(QStringLiteral("ZQFDATAULTIMOSINCRO"),
                                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), true);
    return tutti;
}

// The attended reception: problems with the line are shown in a dialog as well as logged, and the
// result is one closing line in the memo.
void TRicezioneOrdiniForm::ButtonRiceviClick()
{
    if (solaLettura_ || inCorso_) return;
    // The orders received already and the warehouse of the serials are
    // found through the line: nothing is received without it.
    const QString linea = LineaRicezioneErrata();
    if (!linea.isEmpty()) {
        MemoELog(linea);
        avviso(linea);
        return;
    }
    sottoMarca([&] {
        if (Lista.isEmpty()) {
            // An empty list has two meanings: the reading failed, or there are no orders.
            // elencoFallito_ separates them, so a failure is not announced as "no orders".
            if (elencoFallito_) Memo(QStringLiteral("Impossibile scaricare gli ordini"));
            else avviso(QStringLiteral("Nessun ordine da scaricare"), plat::MsgType::Information);
            return;
        }
        ButtonRicevi->setEnabled(false);
        QStringList ricevuti, falliti;
        Memo(riceviTutto(ricevuti, falliti) ? QStringLiteral("Ordini scaricati")
                                            : QStringLiteral("Impossibile scaricare gli ordini"));
    });
}

// The unattended reception: a wrong line goes to the memo and the log without a dialog. Unlike the
// button's command it makes a second round of commitments and leaves one row in LOGSCARZQF.
void TRicezioneOrdiniForm::RiceviOrdiniAutomatico()
{
    if (solaLettura_ || inCorso_) return;
    const QString linea = LineaRicezioneErrata();
    if (!linea.isEmpty()) {
        MemoELog(linea);
        return;
    }
    TTabXForm& ctx = Ctx();
    {
        // Done before the mark is taken, so the log table and its generator are there when the row
        // is inserted at the end.
        Schema s;
        DichiaraLogRicezioneZQF(s);
        applySchema(ctx.IBDatabase1, s);
    }
    sottoMarca([&] {
        QStringList ricevuti, falliti;
        int impegnati = 0, nonImpegnati = 0;
        if (!Lista.isEmpty()) {
            ButtonRicevi->setEnabled(false);
            riceviTutto(ricevuti, falliti);
            // Written here whatever riceviTutto returned, so after this kind of reception the date
            // says when it ran, and not that every order succeeded.
            ctx.SettaValoreTabX(QStringLiteral("ZQFDATAULTIMOSINCRO"),
                                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), true);
            const int utente = ctx.GetNumUser();
            TTestiVelmoElab testi;
            testi.Mostra = [this](const QString& t) { AppendLog(t); };
            // Hands the text back unchanged, so a failure is passed on without any wording added.
            testi.Fallita = [](const QString& t) { return t; };
            // The reception committed each order already: the round goes
            // through the library's automatic commitment, which commits an
            // order left uncommitted and never takes a commitment back (the
            // editors' function would cancel what the reception committed).
            for (const qint64 id : ordiniCreati_) {
                // The library function takes 32-bit integers, so the 64-bit id is narrowed before
                // the call.
                const int ordine = int(id);
                // Turns true only after the library function has returned. If ChiamaVelmoElab does
                // not reach the callback, the order is counted in nonImpegnati.
                bool riuscito = false;
                ChiamaVelmoElab("AnteImpegnoArticoliOrdCAuto", testi, [&](void* f) {
                    reinterpret_cast<int32_t (*)(int32_t, int32_t)>(f)(utente, ordine);
                    riuscito = true;
                });
                ++(riuscito ? impegnati : nonImpegnati);
            }
        }
        // The row is written even when no order was listed, with totals of 0 and a NULL list, so a
        // run without orders still leaves a trace. With 4 received and only order 104 failed, R is
        // 4, F is 1 and L is "104".
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        ambito.Esegui(QStringLiteral("INSERT INTO LOGSCARZQF (ID, DATAORASCARICAMENTO, TOTALESCAR, TOTALEERRORISCAR, "
                                     "TOTALEIMP, TOTALEERRORIIMP, LISTAORIDINIERRORI) VALUES (GEN_ID(IDDATICOUNTER, 1), "
                                     "CURRENT_TIMESTAMP, :R, :F, :I, :NI, :L)"),
                      {{QStringLiteral("R"), int(ricevuti.size())},
                       {QStringLiteral("F"), int(falliti.size())},
                       {QStringLiteral("I"), impegnati},
                       {QStringLiteral("NI"), nonImpegnati},
                       {QStringLiteral("L"), falliti.isEmpty() ? QVariant() : QVariant(ListaOrdiniFalliti(falliti))}});
        ambito.Conferma();
    });
}

// Collects the settings and hands over the reading of the orders as a function, so
// ControlloOrdiniSincro decides when, or whether, the list is read.
EsitoControlloSincro TRicezioneOrdiniForm::ControllloOrdini()
{
    ImpostazioniControlloSincro imp;
    imp.linea = linea_;
    imp.lineaB = lineaB_;
    imp.lineaDDT = Impostazione("LineaDDTControlloZQF");
    imp.forzaConOrdini = forza_;
    imp.senzaControlloDDT = Impostazione("DisabilitaControlloDDTZQF") == QLatin1String("1");
    // The checks read what is committed now: the shared transaction starts
    // afresh, and the portal's list behind this window is read again with it.
    portale_->ButtonAggiornaClick();
    return ControlloOrdiniSincro(Ctx().IBDatabase1, Ctx().IBTransaction1, imp, [this] { return AnteprimaOrdini(); },
                                 [this](const QString& t) { AppendLog(t); });
}

// Returns true when a synchronisation may start as far as the time of the last one goes. A missing
// outcome file does not block it, since otherwise the first synchronisation could never start; a
// missing path does.
bool TRicezioneOrdiniForm::ControllloTempoUltimoSincro()
{
    if (percorsoExport_.isEmpty()) {
        avviso(kPercorsoMancante);
        return false;
    }
    const EsitoSincro e = LeggiEsitoSincro(percorsoExport_);
    if (!e.presente) {
        Memo(QStringLiteral("Nota: impossibile recuperare data ora ultimo sincro, file \"ultimoEsito.txt\" mancante"));
        return true;
    }
    if (SincroTroppoRecente(e.scritto, QDateTime::currentDateTime())) {
        Memo(QStringLiteral("Impossibile procedere con il sincro - attendere almeno 10 minuti da ultimo sincro"));
        AvvisoSireloOk(QStringLiteral("Attendere almeno 10 minuti da ultimo sincro"), this);
        return false;
    }
    return true;
}

// Shows the outcome file's account of the last synchronisation. avvioRifiutato is passed on
// because, after a refused start, the file can still describe an earlier run.
void TRicezioneOrdiniForm::CaricaEsitoUltimoSincroZQF(bool avvioRifiutato)
{
    if (percorsoExport_.isEmpty()) {
        avviso(kPercorsoMancante);
        return;
    }
    const ResocontoSincro r =
        ResocontoEsitoSincro(LeggiEsitoSincro(percorsoExport_), PercorsoEsitoSincro(percorsoExport_), avvioRifiutato);
    for (const QString& l : r.righe) Memo(l);
    if (!r.avviso.isEmpty()) AvvisoSireloOk(r.avviso, this);
}

// True means nothing pending stands in the way. The user is told the reason here, so callers
// simply return on false.
bool TRicezioneOrdiniForm::sincroConsentito()
{
    // The orders still to receive or commit are found through the line.
    const QString linea = LineaRicezioneErrata();
    if (!linea.isEmpty()) {
        Memo(QStringLiteral("Impossibile procedere con il sincro - ") + linea);
        avviso(linea);
        return false;
    }
    const char* cosa = nullptr;
    switch (ControllloOrdini()) {
    case EsitoControlloSincro::OrdiniNonImpegnati: cosa = "ordini"; break;
    case EsitoControlloSincro::DDTNonMovimentati: cosa = "DDT"; break;
    // Any outcome other than the two above lets the synchronisation go on; a new blocking value of
    // the enumeration needs its own case here. This return also guarantees that cosa is set below.
    default: return true;
    }
    const QString presenza = QStringLiteral("presenza di ") + QString::fromLatin1(cosa) +
                             QStringLiteral(" non scaricati o non impegnati");
    Memo(QStringLiteral("Impossibile procedere con il sincro - ") + presenza);
    // The same text serves twice: within a sentence in the memo, and here with its first letter
    // replaced by a capital, "Presenza di ordini ...".
    AvvisoSireloOk(QLatin1Char('P') + presenza.mid(1), this);
    return false;
}

// While the synchronisation's program runs the window answers its events
// (it is repainted), but none of its commands works and it does not close:
// no reception or second synchronisation starts beside the running one.
class TRicezioneOrdiniForm::Occupata {
public:
    // Remembers the state of each button before disabling it, so that the destructor does not
    // enable one that was already off, such as ButtonSyncTotale, which its own command disables
    // first.
    explicit Occupata(TRicezioneOrdiniForm& f) : f_(f)
    {
        f_.inCorso_ = true;
        for (QPushButton* b : {f_.ButtonRicevi, f_.ButtonSyncTotale, f_.ButtonAggGiornaliero, f_.ButtonChiudi}) {
            stati_.push_back({b, b->isEnabled()});
            b->setEnabled(false);
        }
    }
    ~Occupata()
    {
        for (const auto& [b, abilitato] : stati_) b->setEnabled(abilitato);
        f_.inCorso_ = false;
    }
    // A copy would restore the buttons and clear inCorso_ when it is destroyed, while the program
    // is still running.
    Occupata(const Occupata&) = delete;
    Occupata& operator=(const Occupata&) = delete;

private:
    TRicezioneOrdiniForm& f_;
    std::vector<std::pair<QPushButton*, bool>> stati_;
};

// Checked before the user is asked to confirm, so nobody agrees to a start that cannot happen.
bool TRicezioneOrdiniForm::programmaSincroPresente()
{
    if (exeExport_.isEmpty()) {
        avviso(QStringLiteral("Impostare prima percorso exe"));
        return false;
    }
    const QString percorso = QDir::fromNativeSeparators(exeExport_);
    // A path with a folder must be an existing file, and a folder of that name does not count; a
    // bare name is searched for among the system's executable paths.
    const bool c = percorso.contains(QLatin1Char('/')) ? QFileInfo(percorso).isFile()
                                                       : !QStandardPaths::findExecutable(percorso).isEmpty();
    if (!c)
        avviso(QStringLiteral("Il programma del sincro \"") + exeExport_ +
               QStringLiteral("\" non esiste: controllare il percorso exe nelle impostazioni internet"));
    return c;
}

// Either the caller or the setting is enough. The setting is read at each call, so a change
// applies without opening the window again.
bool TRicezioneOrdiniForm::varianteFtp() const
{
    return ftp_ || Impostazione("UsaFTPECommerce") == QLatin1String("1");
}

// The order checks and the ten-minute wait apply only to the variant without FTP. That variant
// also judges the exit code and then shows the outcome file, while the FTP one ends with a plain
// closing line.
void TRicezioneOrdiniForm::ButtonSyncTotaleClick()
{
    if (solaLettura_ || inCorso_) return;
    const bool ftp = varianteFtp();
    if (!ftp) {
        // The cheaper refusal by time comes second and is skipped when the first check fails, so
        // the user sees one reason and not two.
        if (!sincroConsentito() || !ControllloTempoUltimoSincro()) return;
    }
    if (!programmaSincroPresente()) return;
    const QString domanda = ftp ? QStringLiteral("Avviare il sincro totale magazzino FTP?")
                                : QStringLiteral("Avviare il sincro totale magazzino ZQF?");
    if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes) return;
    ButtonSyncTotale->setEnabled(false);
    Memo(QStringLiteral("Sincro avviato"));
    // Stays at -1 if the program cannot be started, so ResocontoUscitaSincro still gets a value to
    // report on.
    int codice = -1;
    try {
        // Lives only inside the try block: the buttons are restored before the error dialog or the
        // report appears, and also when the start throws.
        Occupata occupata(*this);
        codice = AvviaEseguibile(exeExport_, ArgomentiSincroTotale(ftp, forza_));
    } catch (const ErroreTrasferimento& e) {
        avviso(e.testo(), plat::MsgType::Error);
    }
    if (ftp) {
        Memo(QStringLiteral("Sincro terminato"));
        return;
    }
    const ResocontoSincro r = ResocontoUscitaSincro(codice);
    for (const QString& l : r.righe) Memo(l);
    if (!r.avviso.isEmpty()) AvvisoSireloOk(r.avviso, this);
    CaricaEsitoUltimoSincroZQF(r.rifiutato);
}

// The daily run passes no arguments to the program and makes no check on the time since the last
// one; pending orders still block it.
void TRicezioneOrdiniForm::ButtonAggGiornalieroClick()
{
    if (solaLettura_ || inCorso_) return;
    if (varianteFtp()) {
        avviso(QStringLiteral("Funzione attualmente non implementata in modo FTP"));
        return;
    }
    if (!sincroConsentito() || !programmaSincroPresente()) return;
    if (plat::messageDlg(QStringLiteral("Avviare il sincro giornaliero magazzino ZQF?"), plat::MsgType::Confirmation,
                         plat::mbYesNo) != plat::mrYes)
        return;
    Memo(QStringLiteral("Sincro avviato"));
    try {
        Occupata occupata(*this);
        AvviaEseguibile(exeExport_, {});
    } catch (const ErroreTrasferimento& e) {
        avviso(e.testo(), plat::MsgType::Error);
    }
    Memo(QStringLiteral("Sincro terminato"));
    // The exit code is not looked at here, so no refusal can be reported and false is passed; what
    // the user reads comes from the outcome file.
    CaricaEsitoUltimoSincroZQF(false);
}

} // namespace warf
