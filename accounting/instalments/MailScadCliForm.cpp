/*
 * Turns the instalments shown in a preview into reminder contacts: one CONTATT row per instalment,
 * tied by CONTATT_LISTE_DETT rows to one new CONTATT_LISTE row. The preview query runs on a
 * transaction of its own, from the constructor to the destructor, and the rows the grid shows are
 * the ones the run walks. A click on the generate button checks the request, counts, asks, writes
 * and then delivers the list, in that order. All the writes share a second transaction, committed
 * once at the end, so a failure on one row drops the whole list. Delivery to the sibling library
 * follows the commit, because the library receives only the user and list numbers.
 */
#include "accounting/instalments/MailScadCliForm.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/IntScadForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The two names are looked up at run time; the messages in consegnaLista spell them out again, so
// a rename has to touch both places.
const QString kLibreria = QStringLiteral("Parvolt.dll");
constexpr char kFunzione[] = "AnteprimaListaSel";

// Usable only inside a catch block: elsewhere std::current_exception() is null and there is no
// text to read.
QString testoErrore() { return plat::exceptionText(std::current_exception()); }

// What every contact of a run shares, read once at its start.
struct DatiComuni {
    QVariant Linea, Colore;  // the 'SEGNALAZIONI' contact line (null when none)
    // Goes into both OPERATORE and DESTINATARIO of a contact, whereas OPERATORE of the list row
    // takes the number in Utente.
    QVariant Operatore;      // the user's operator description
    int Utente = 0;
};

// One row of `sql` on the run's transaction; false when there is none.
template <class F>
bool riga(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p, F&& leggi)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    // Only the first row is looked at. Without one `leggi` is not called, so the caller's
    // variables keep their initial values; with one, it must copy what it needs, because the
    // statement is closed right after.
    const bool trovata = !s.eof();
    if (trovata) leggi(s);
    s.close();
    return trovata;
}

// A null column becomes an invalid QVariant, not an empty text or a zero, so the value can be
// written on to the contact as null.
QVariant valore(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QLatin1String(nome));
    return v.isNull() ? QVariant() : v.v;
}

} // namespace

// Puts the values in place of the <NAME> markers: with IMPORTO = 12,50 the text "Saldo <IMPORTO>"
// becomes "Saldo 12,50". Case counts, so <importo> stays as typed, and so does a marker that
// matches no column. The columns are applied one after another to the same text, in the order of
// `colonne`.
QString CompilaTestoSegnalazione(const QString& testo, const ValoriColonne& colonne)
{
    QString r = testo;
    for (const auto& [nome, valore] : colonne)
        r.replace(QLatin1Char('<') + nome + QLatin1Char('>'), valore, Qt::CaseSensitive);
    return r;
}

// The number is padded with zeros to eight digits: 1234 gives PRAUTO00001234. A longer number is
// not cut: 123456789 gives PRAUTO123456789.
QString PraticaSegnalazione(qint64 numero)
{
    return QStringLiteral("PRAUTO") + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
}

// Each apostrophe becomes an acute accent (U+00B4), one character for another, so the title keeps
// its length and still respects the limit set on the edit field.
QString TitoloListaSegnalazioni(const QString& titolo)
{
    QString r = titolo;
    r.replace(QLatin1Char('\''), QChar(0x00B4));
    return r;
}

// ---------------------------------------------------------------- window

TMailScadCliForm::TMailScadCliForm(QWidget* owner, const TComposizione& anteprima, TDataModuleScadPagF** modulo)
    : plat::Dialog(owner), ModuloScadenze(modulo), TabX((*modulo)->TabX), anteprima_(anteprima)
{
    setObjectName(QStringLiteral("MailScadCliForm"));
    // The initialisers have already followed `modulo` to reach TabX, so the module must exist
    // before this window is built. Both are kept as pointers to pointers and followed again at
    // each use.
    TTabXForm& ctx = **TabX;
    setCaption(QStringLiteral("Segnalazioni mail - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx.Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/SCADPAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Flat buttons stand where labels would: the first moves the focus to its field, the second
    // opens the profile search.
    auto pulsante = [this](const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setFlat(true);
        return b;
    };
    // For the profile's texts, which mostraProfilo fills: without focus they are skipped by the
    // Tab key.
    auto solaLettura = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    ButtonTitoloOperazione = pulsante(QStringLiteral("Titolo operaz."));
    EditTitoloOperazione = new QLineEdit(this);
    EditTitoloOperazione->setObjectName(QStringLiteral("EditTitoloOperazione"));
    EditTitoloOperazione->setMaxLength(100);
    ButtonIDFraseSegnalazScad = pulsante(QStringLiteral("&Profilo segnalaz."));
    EditIDFraseSegnalazScad = new QLineEdit(this);
    EditIDFraseSegnalazScad->setObjectName(QStringLiteral("EditIDFraseSegnalazScad"));
    // Ten characters are enough for 2147483647, the largest qint32. A greater number such as
    // 9999999999 also fits the field, but toInt refuses it later.
    EditIDFraseSegnalazScad->setMaxLength(10);
    EditTitoloFrase = solaLettura("EditTitoloFrase");
    EditDescrizioneFrase = solaLettura("EditDescrizioneFrase");
    MemoTestoFrase = new QPlainTextEdit(this);
    MemoTestoFrase->setObjectName(QStringLiteral("MemoTestoFrase"));
    MemoTestoFrase->setReadOnly(true);
    MemoTestoFrase->setFocusPolicy(Qt::NoFocus);
    MemoTestoFrase->setFixedHeight(70);
    g->addWidget(ButtonTitoloOperazione, 0, 0);
    g->addWidget(EditTitoloOperazione, 0, 1, 1, 2);
    g->addWidget(ButtonIDFraseSegnalazScad, 1, 0);
    g->addWidget(EditIDFraseSegnalazScad, 1, 1);
    g->addWidget(EditTitoloFrase, 1, 2);
    g->addWidget(EditDescrizioneFrase, 2, 2);
    g->addWidget(MemoTestoFrase, 3, 2);
    g->setColumnStretch(2, 1);
    l->addLayout(g);

    GridAnteprima = new TZynGrid(this);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    GridAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The preview's text carries bound values the grid's own searches and
    // sorts would not: it stays as composed.
    GridAnteprima->AbilitaRicerca = false;
    GridAnteprima->AbilitaOrdinamento = false;
    GridAnteprima->Utente = ctx.GetNumUser();
    GridAnteprima->Ditta = ctx.Ditta;
    l->addWidget(GridAnteprima, 1);

    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonGenera = new QPushButton(QStringLiteral("&Genera segnalaz."), this);
    ButtonGenera->setObjectName(QStringLiteral("ButtonGenera"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    b->addWidget(ButtonGenera);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    resize(900, 560);

    // The profile is read 200 ms after the last change, not at each key: typing 1, 2, 5 quickly
    // runs one query, for 125.
    TimerIDFraseSegnalazScad.setSingleShot(true);
    TimerIDFraseSegnalazScad.setInterval(200);
    // Qt does not support exceptions leaving a slot, so the handlers are connected through this
    // wrapper; a new connection should use it too.
    auto g0 = [this](auto f) { return plat::guarded(f, this); };
    connect(ButtonTitoloOperazione, &QPushButton::clicked, this, g0([this] { EditTitoloOperazione->setFocus(); }));
    connect(ButtonIDFraseSegnalazScad, &QPushButton::clicked, this, g0([this] { ButtonIDFraseSegnalazScadClick(); }));
    connect(EditIDFraseSegnalazScad, &QLineEdit::textChanged, this, g0([this] { EditIDFraseSegnalazScadChange(); }));
    connect(&TimerIDFraseSegnalazScad, &QTimer::timeout, this, g0([this] { TimerIDFraseSegnalazScadTimer(); }));
    connect(ButtonGenera, &QPushButton::clicked, this, g0([this] { ButtonGeneraClick(); }));
    connect(ButtonChiudi, &QPushButton::clicked, this, g0([this] { setModalResult(plat::mrCancel); }));

    SourceAnteprima.setDataSet(&QueryAnteprima);
    SourceAnteprima.setAutoEdit(false);
    trAnteprima_.setDatabase(&ctx.IBDatabase1);
    QueryAnteprima.setDatabase(&ctx.IBDatabase1);
    QueryAnteprima.setTransaction(&trAnteprima_);
    GridAnteprima->SetSorgenteDati(&QueryAnteprima);
    // The query gets its text and parameters before the transaction starts and the dataset opens.
    // Running the three steps guarded keeps a database failure from leaving the constructor, so
    // the window is still built.
    plat::runGuarded(
        [this] {
            ImpostaIstruzione(QueryAnteprima, anteprima_.Sql(), anteprima_.Parametri);
            trAnteprima_.startIfNeeded();
            QueryAnteprima.open();
        },
        this);
}

TMailScadCliForm::~TMailScadCliForm()
{
    // The order matters: no lookup may fire during the teardown, the grid must let go of the query
    // before it closes, and the query must be closed before its transaction ends.
    TimerIDFraseSegnalazScad.stop();
    GridAnteprima->SetSorgenteDati(nullptr);
    QueryAnteprima.close();
    trAnteprima_.forceEnd();
}

void TMailScadCliForm::svuotaProfilo()
{
    EditTitoloFrase->clear();
    EditDescrizioneFrase->clear();
    MemoTestoFrase->clear();
}

// Text that is empty, not a number or beyond qint32 answers false without a query. For an unknown
// ID the callback does not run and the fields stay as they are, already emptied by the change
// handler. Both callers ignore the result, since a half-typed code is no error; controllaRichiesta
// does the reporting.
bool TMailScadCliForm::mostraProfilo(const QString& id)
{
    bool ok = false;
    const qint32 n = id.trimmed().toInt(&ok);
    if (!ok) return false;
    return LeggiRiga((*TabX)->IBDatabase1,
                     QStringLiteral("SELECT TITOLO, DESCRIZIONE, TESTO FROM FRASISEGNALAZSCAD WHERE ID = :ID"),
                     {{QStringLiteral("ID"), n}}, [this](const plat::Statement& s) {
                         EditTitoloFrase->setText(s.fieldByName(QStringLiteral("TITOLO")).asString());
                         EditDescrizioneFrase->setText(s.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
                         MemoTestoFrase->setPlainText(s.fieldByName(QStringLiteral("TESTO")).asString());
                     });
}

void TMailScadCliForm::EditIDFraseSegnalazScadChange()
{
    TimerIDFraseSegnalazScad.stop();
    // Emptied at once, so that during the wait the texts of the previous profile don't stand
    // beside a different code.
    svuotaProfilo();
    TimerIDFraseSegnalazScad.start();
}

void TMailScadCliForm::TimerIDFraseSegnalazScadTimer()
{
    TimerIDFraseSegnalazScad.stop();
    mostraProfilo(EditIDFraseSegnalazScad->text());
}

void TMailScadCliForm::ButtonIDFraseSegnalazScadClick()
{
    QString id;
    (*ModuloScadenze)->RicercaFraseSegnalazScad(EditIDFraseSegnalazScad->text().trimmed(), id);
    // Nothing was chosen: the code typed before stays.
    if (id.isEmpty()) return;
    EditIDFraseSegnalazScad->setText(id);
    // setText has run the change handler, which emptied the texts and started the timer. Stopping
    // it and reading now avoids a second, identical query. If the chosen code equals the typed one
    // no change is signalled, and the read below simply refreshes the texts.
    TimerIDFraseSegnalazScad.stop();
    mostraProfilo(id);
    EditIDFraseSegnalazScad->setFocus();
}

// Stops at the first refusal, with a message and the focus on the field concerned. The profile is
// read again from the table, not taken from the window, whose texts may still be waiting for the
// timer and can't tell a null from an empty text.
bool TMailScadCliForm::controllaRichiesta(Profilo& profilo)
{
    if (EditTitoloOperazione->text().trimmed().isEmpty()) {
        Avviso(QStringLiteral("È necessario inserire un titolo operazione"));
        EditTitoloOperazione->setFocus();
        return false;
    }
    const QString id = EditIDFraseSegnalazScad->text().trimmed();
    if (id.isEmpty()) {
        Avviso(QStringLiteral("È necessario inserire un profilo segnalazione"));
        EditIDFraseSegnalazScad->setFocus();
        return false;
    }
    bool ok = false;
    const qint32 n = id.toInt(&ok);
    if (!ok) {
        Avviso(QStringLiteral("È necessario inserire un profilo segnalazione valido"));
        EditIDFraseSegnalazScad->setFocus();
        return false;
    }
    const bool trovato = LeggiRiga((*TabX)->IBDatabase1,
                                   QStringLiteral("SELECT DESCRIZIONE, TESTO FROM FRASISEGNALAZSCAD WHERE ID = :ID"),
                                   {{QStringLiteral("ID"), n}}, [&profilo](const plat::Statement& s) {
                                       profilo.Descrizione = s.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
                                       const plat::Value t = s.fieldByName(QStringLiteral("TESTO"));
                                       // Kept apart from the text, because asString alone would
                                       // lose the difference: a null TESTO gives a null NOTE, an
                                       // empty one an empty NOTE.
                                       profilo.TestoNullo = t.isNull();
                                       profilo.Testo = t.asString();
                                   });
    if (!trovato) {
        Avviso(QStringLiteral("Attenzione: il profilo segnalazione indicato non è codificato"));
        EditIDFraseSegnalazScad->setFocus();
        return false;
    }
    return true;
}

void TMailScadCliForm::ButtonGeneraClick()
{
    Profilo profilo;
    if (!controllaRichiesta(profilo)) return;
    TTabXForm& ctx = **TabX;
    qint64 totale = 0;
    try {
        // Counted on the preview's transaction with the preview's own composition. The total
        // serves the question below and the progress bar; it does not limit the rows processed.
        totale = EditaSca_ConteggioInterrogazione(ctx.IBDatabase1, trAnteprima_, anteprima_, false);
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il conteggio delle scadenze:\r") + testoErrore());
        return;
    }
    if (!Conferma(QStringLiteral("Generare i contatti di segnalazione per le ") +
                  FormattaNumeroFormato(QStringLiteral("###,###,##0"), double(totale)) +
                  QStringLiteral(" scadenze visualizzate in anteprima?")))
        return;
    // On false the user has already been told and UltimaLista still holds its earlier value, so
    // there is nothing to deliver.
    if (!generaContatti(profilo, totale)) return;
    consegnaLista(UltimaLista);
}

// Answers true only once everything is committed. Each failure is shown here, so the caller needs
// no message of its own.
bool TMailScadCliForm::generaContatti(const Profilo& profilo, qint64 totale)
{
    TTabXForm& ctx = **TabX;
    plat::Database& db = ctx.IBDatabase1;
    auto comunicazione = std::make_unique<TComunicazioneForm>(this, QStringLiteral("Generazione segnalazioni"), true);
    comunicazione->show();
    // Lets the progress window paint before the work below occupies the thread.
    QApplication::processEvents();

    plat::Transaction tr(&db);
    // Declared after `tr` and therefore destroyed before it; the write scope in the inner block
    // goes earlier still.
    FineTransazione fine(tr);
    DatiComuni comuni;
    comuni.Utente = ctx.GetNumUser();
    qint32 lista = 0;
    // Scoped so that a failure rolls back before the message is shown.
    {
        // Held by pointer so that each catch can end it early. They all follow one order: copy the
        // error text, drop the scope, close the progress window, show the message. No write is
        // then left pending while the user reads.
        std::unique_ptr<TAmbitoScrittura> ambito;
        try {
            ambito = std::make_unique<TAmbitoScrittura>(db, tr);
            // FIRST 1 settles the case of several lines with this description. With none, line and
            // colour stay null and the contacts are written all the same.
            riga(db, tr, QStringLiteral("SELECT FIRST 1 CODICE, COLORE FROM LINCON WHERE DESCRIZIONE = 'SEGNALAZIONI'"), {},
                 [&comuni](const plat::Statement& s) {
                     comuni.Linea = valore(s, "CODICE");
                     comuni.Colore = valore(s, "COLORE");
                 });
            riga(db, tr, QStringLiteral("SELECT DESCRIZIONE FROM OPERATOR WHERE CODICE = :CODICE"),
                 {{QStringLiteral("CODICE"), comuni.Utente}},
                 [&comuni](const plat::Statement& s) { comuni.Operatore = valore(s, "DESCRIZIONE"); });
            QDateTime adesso;
            // RDB$DATABASE has exactly one row, which makes it fit for reading a generator and the
            // server's clock. Generators stand outside transactions: two runs at once can't draw
            // the same ID, and a run rolled back leaves a gap in the numbers.
            riga(db, tr, QStringLiteral("SELECT GEN_ID(IDCONTATT_LISTECOUNTER, 1), CURRENT_TIMESTAMP FROM RDB$DATABASE"), {},
                 [&](const plat::Statement& s) {
                     // Narrowed to 32 bits, the width in which the library function takes the list
                     // number.
                     lista = qint32(s.field(0).asInt64());
                     adesso = s.field(1).asDateTime();
                 });
            ambito->Esegui(TestoInserimento(QStringLiteral("CONTATT_LISTE"),
                                            {QStringLiteral("ID"), QStringLiteral("DATAORA"), QStringLiteral("OPERATORE"),
                                             QStringLiteral("TITOLO")}),
                           {{QStringLiteral("ID"), lista},
                            {QStringLiteral("DATAORA"), adesso},
                            {QStringLiteral("OPERATORE"), comuni.Utente},
                            {QStringLiteral("TITOLO"), TitoloListaSegnalazioni(EditTitoloOperazione->text().trimmed())}});
        } catch (const std::exception&) {
            const QString testo = testoErrore();
            ambito.reset();
            comunicazione.reset();
            Errore(QStringLiteral("Errore interno durante la creazione della lista contatti segnalazioni:\r") + testo);
            return false;
        }

        // Each name here needs a value under the same name in the Esegui call of the loop; a
        // column added to one must be added to the other.
        const QStringList colonneContatto = {
            QStringLiteral("CODICE"),       QStringLiteral("LINEA"),          QStringLiteral("DATACONTATTO"),
            QStringLiteral("ORACONTATTO"),  QStringLiteral("OPERATORE"),      QStringLiteral("DESTINATARIO"),
            QStringLiteral("CLIFOR"),       QStringLiteral("CODICECLIFOR"),   QStringLiteral("RAGSOC"),
            QStringLiteral("TITOLO"),       QStringLiteral("NOTE"),           QStringLiteral("PRATICA"),
            QStringLiteral("OP1"),          QStringLiteral("OP2"),            QStringLiteral("CODICEDESTPERRAGG"),
            QStringLiteral("COLORE"),       QStringLiteral("INIZIOCONTATTO"), QStringLiteral("FINECONTATTO")};
        // Both insert texts are the same for every row, so they are composed once before the loop.
        const QString inserimentoContatto = TestoInserimento(QStringLiteral("CONTATT"), colonneContatto);
        const QString inserimentoDettaglio = TestoInserimento(
            QStringLiteral("CONTATT_LISTE_DETT"),
            {QStringLiteral("ID"), QStringLiteral("IDLISTA"), QStringLiteral("CODICECONTATTO")});
        // Names by customer code, so a customer with many instalments is looked up once. A missing
        // customer is remembered too, as a null name.
        QHash<QString, QVariant> ragioniSociali;
        qint64 n = 0;
        // Walks the very dataset the grid is bound to, from its first row wherever the cursor was;
        // the cursor is put back at the top after the commit.
        for (QueryAnteprima.first(); !QueryAnteprima.eof(); QueryAnteprima.next()) {
            ++n;
            // Row 50 of 200 gives 25. The cap holds the value at 100 should the query yield more
            // rows than were counted, and a total of zero gives 100 instead of a division by zero.
            comunicazione->ImpostaAvanzamento(
                quint8(std::lround(totale > 0 ? std::min(100.0, double(n) / double(totale) * 100.0) : 100.0)));
            // Serves only to name the instalment in the error messages; a preview without this
            // column leaves the name empty.
            plat::Field* interno = QueryAnteprima.findField(QStringLiteral("CODICEINTERNO"));
            const QString codiceInterno = interno ? interno->asString() : QString();
            // Declared outside the try because the detail row, written in the second one, refers
            // to the contact by this code.
            QString codiceContatto;
            try {
                ValoriColonne colonne;
                colonne.reserve(size_t(QueryAnteprima.fieldCount()));
                // Every column of the preview can be used as a marker in the profile's text. A
                // null counts as empty text, so its marker disappears from the note instead of
                // staying visible.
                for (int i = 0; i < QueryAnteprima.fieldCount(); ++i) {
                    plat::Field* f = QueryAnteprima.field(i);
                    colonne.emplace_back(f->fieldName(), f->isNull() ? QString() : f->asString());
                }
                plat::Field* persona = QueryAnteprima.findField(QStringLiteral("CODICEPERSONA"));
                // Without a customer code the name lookup is skipped, and the contact is still
                // written, with code and name null.
                const QVariant cliente =
                    !persona || persona->isNull() ? QVariant() : QVariant(persona->asString());
                QVariant ragSoc;
                if (!cliente.isNull()) {
                    const QString c = cliente.toString();
                    const auto it = ragioniSociali.constFind(c);
                    if (it != ragioniSociali.constEnd()) ragSoc = *it;
                    else {
                        riga(db, tr, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"),
                             {{QStringLiteral("CODICE"), c}},
                             [&ragSoc](const plat::Statement& s) { ragSoc = valore(s, "RAGSOC"); });
                        ragioniSociali.insert(c, ragSoc);
                    }
                }
                QDateTime inizio;
                qint64 pratica = 0;
                // One statement draws the time, the contact code and the case number, so each
                // contact costs a single round trip for the three.
                riga(db, tr,
                     QStringLiteral("SELECT CURRENT_TIMESTAMP, GEN_ID(CODICECONTATTCOUNTER, 1), GEN_ID(PRAUTOCOUNTER, 1) "
                                    "FROM RDB$DATABASE"),
                     {}, [&](const plat::Statement& s) {
                         inizio = s.field(0).asDateTime();
                         codiceContatto = s.field(1).asString();
                         pratica = s.field(2).asInt64();
                     });
                const QTime ora = inizio.time();
                // Drops the milliseconds: 10:15:42.318 becomes 10:15:42. From it come the hour
                // text "10:15" and the end of the contact one minute later, 10:16:42.
                inizio.setTime(QTime(ora.hour(), ora.minute(), ora.second()));
                const QVariant operatore = comuni.Operatore;
                ambito->Esegui(
                    inserimentoContatto,
                    {{QStringLiteral("CODICE"), codiceContatto},
                     {QStringLiteral("LINEA"), comuni.Linea},
                     {QStringLiteral("DATACONTATTO"), inizio.date()},
                     {QStringLiteral("ORACONTATTO"), inizio.toString(QStringLiteral("HH:mm"))},
                     {QStringLiteral("OPERATORE"), operatore},
                     {QStringLiteral("DESTINATARIO"), operatore},
                     {QStringLiteral("CLIFOR"), QStringLiteral("C")},
                     {QStringLiteral("CODICECLIFOR"), cliente},
                     {QStringLiteral("RAGSOC"), ragSoc},
                     {QStringLiteral("TITOLO"), profilo.Descrizione.isEmpty() ? QVariant() : QVariant(profilo.Descrizione)},
                     {QStringLiteral("NOTE"),
                      profilo.TestoNullo ? QVariant() : QVariant(CompilaTestoSegnalazione(profilo.Testo, colonne))},
                     {QStringLiteral("PRATICA"), PraticaSegnalazione(pratica)},
                     {QStringLiteral("OP1"), comuni.Utente},
                     {QStringLiteral("OP2"), comuni.Utente},
                     {QStringLiteral("CODICEDESTPERRAGG"), QString::number(comuni.Utente)},
                     {QStringLiteral("COLORE"), comuni.Colore},
                     {QStringLiteral("INIZIOCONTATTO"), inizio},
                     {QStringLiteral("FINECONTATTO"), inizio.addSecs(60)}});
            } catch (const std::exception&) {
                // A failing row is not skipped: it ends the run, and the contacts already inserted
                // go with it.
                const QString testo = testoErrore();
                ambito.reset();
                comunicazione.reset();
                Errore(QStringLiteral("Errore interno durante la creazione della segnalazione per la scadenza cod. int. ") +
                       codiceInterno + QStringLiteral(":") + QStringLiteral("\r") + testo);
                return false;
            }
            // A separate try, so that the message tells a failure on the list's detail from one on
            // the contact itself.
            try {
                qint64 dettaglio = 0;
                riga(db, tr, QStringLiteral("SELECT GEN_ID(IDCONTATT_LISTE_DETTCOUNTER, 1) FROM RDB$DATABASE"), {},
                     [&dettaglio](const plat::Statement& s) { dettaglio = s.field(0).asInt64(); });
                ambito->Esegui(inserimentoDettaglio, {{QStringLiteral("ID"), dettaglio},
                                                      {QStringLiteral("IDLISTA"), lista},
                                                      {QStringLiteral("CODICECONTATTO"), codiceContatto}});
            } catch (const std::exception&) {
                const QString testo = testoErrore();
                ambito.reset();
                comunicazione.reset();
                Errore(QStringLiteral("Errore interno durante la compilazione della lista contatti per la scadenza cod. "
                                      "int. ") +
                       codiceInterno + QStringLiteral(":") + QStringLiteral("\r") + testo);
                return false;
            }
        }
        try {
            // The scope is confirmed first and the transaction committed after; a failure in
            // either step takes the same way out as the earlier ones.
            ambito->Conferma();
            tr.commit();
        } catch (const std::exception&) {
            const QString testo = testoErrore();
            ambito.reset();
            comunicazione.reset();
            Errore(QStringLiteral("Errore interno durante la creazione della lista contatti segnalazioni:\r") + testo);
            return false;
        }
    }
    comunicazione.reset();
    // Set only after the commit, so it names a list that is really stored.
    UltimaLista = lista;
    // Guarded because the contacts are already stored: a failure to move the grid back must not
    // make the run look failed.
    plat::runGuarded([this] { QueryAnteprima.first(); }, this);
    return true;
}

// The list is already committed at this point, so a missing library or function costs only the
// display: the user is warned and the contacts remain.
void TMailScadCliForm::consegnaLista(qint32 lista)
{
    plat::SiblingLibrary lib;
    if (!lib.load(kLibreria)) {
        Avviso(QStringLiteral("Attenzione: file \"Parvolt.dll\" mancante"));
        return;
    }
    using Anteprima = void (*)(int32_t, int32_t);
    // The cast can't be checked against the library: the exported function must really take two
    // 32-bit integers, user first and list second, and return nothing.
    const auto anteprima = lib.function<Anteprima>(kFunzione);
    if (!anteprima) {
        Avviso(QStringLiteral("Attenzione: funzione \"AnteprimaListaSel\" non trovata nel file \"Parvolt.dll\""));
        return;
    }
    anteprima(int32_t((*TabX)->GetNumUser()), int32_t(lista));
    // Only after the call has returned, since the function pointer is worthless once the library
    // is unloaded.
    lib.unload();
}

// ---------------------------------------------------------------- command

void SegnalazioniMail(TIntScadForm& form, const TComposizione& composizione)
{
    // Lives on the stack for the length of the modal run. It keeps the address of the form's own
    // module pointer, so the form must outlive it, as it does here.
    TMailScadCliForm f(&form, composizione, &form.ModuloScadenze);
    f.showModal();
}

// Sets the form's hook to the function above, which is how the form's command reaches this dialog
// without calling it by name.
void CollegaSegnalazioniMail(TIntScadForm& form) { form.SegnalazioniMail = SegnalazioniMail; }

} // namespace warf
