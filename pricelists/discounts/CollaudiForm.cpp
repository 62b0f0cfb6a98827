/*
 * Runs a customer's article codes through the price procedure, one line of output per code, and
 * keeps the window consistent while it does so. A change in the customer field clears the company
 * name and restarts a short timer, and the timer's end looks the name up; the search window feeds
 * the same path by writing into the field. The run reads the customer's price band first, then
 * takes the codes one by one: description, price, output line. The in-progress flag is shared with
 * the key handler and the close check, so a second run, Escape and closing are refused until the
 * run has returned.
 */
#include "pricelists/discounts/CollaudiForm.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "framework/db/ErroreSql.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void informazione(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }

// Sets the flag for as long as the object lives, so an early return or an exception clears it too.
// It holds a reference and always clears to false, so the flag must outlive it and two of these
// must not be nested on one flag.
struct Occupata {
    bool& f;
    explicit Occupata(bool& x) : f(x) { f = true; }
    ~Occupata() { f = false; }
};

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace

QStringList RigheMemo(const QString& testo)
{
    // Splitting an empty text would give one empty line; the empty list returned here is what lets
    // the run report that there are no articles.
    if (testo.isEmpty()) return {};
    QStringList r = testo.split(QLatin1Char('\n'));
    // "A\nB\n" splits into "A", "B" and "", and the last goes. Just one is removed: "A\n\n" still
    // yields "A" and an empty line, which the run reports as a line without a code.
    if (testo.endsWith(QLatin1Char('\n'))) r.removeLast();
    return r;
}

// Builds the widgets and connects the signals only once they all exist, so no handler can run on a
// pointer that is not set yet. The widgets have this window, directly or through the layouts, as
// parent, and Qt deletes them with it.
TCollaudiForm::TCollaudiForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TCollaudiForm"));
    setKeyPreview(true);
    resize(760, 560);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ButtonCliente = new QPushButton(QStringLiteral("&Cliente"), this);
    ButtonCliente->setObjectName(QStringLiteral("ButtonCliente"));
    // With autoDefault, Enter presses the button that has the focus.
    ButtonCliente->setAutoDefault(true);
    EditCliente = new QLineEdit(this);
    EditCliente->setObjectName(QStringLiteral("EditCliente"));
    EditCliente->setMaximumWidth(140);
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setMaximumHeight(48);
    g->addWidget(ButtonCliente, 0, 0);
    g->addWidget(EditCliente, 0, 1);
    g->addWidget(MemoRagSoc, 0, 2);
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    auto* memo = new QHBoxLayout;
    auto* sx = new QVBoxLayout;
    sx->addWidget(new QLabel(QStringLiteral("Lista articoli:"), this));
    MemoArticoli = new QPlainTextEdit(this);
    MemoArticoli->setObjectName(QStringLiteral("MemoArticoli"));
    // Without wrapping, one code takes one visible row, as one result does in the output memo.
    MemoArticoli->setLineWrapMode(QPlainTextEdit::NoWrap);
    sx->addWidget(MemoArticoli, 1);
    auto* dx = new QVBoxLayout;
    dx->addWidget(new QLabel(QStringLiteral("Esito elaborazione:"), this));
    MemoEsito = new QPlainTextEdit(this);
    MemoEsito->setObjectName(QStringLiteral("MemoEsito"));
    MemoEsito->setLineWrapMode(QPlainTextEdit::NoWrap);
    dx->addWidget(MemoEsito, 1);
    memo->addLayout(sx, 1);
    memo->addLayout(dx, 2);
    v->addLayout(memo, 1);
    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
    // The range matches the percentage that the run computes, so the value is set without scaling.
    BarraProgresso->setRange(0, 100);
    BarraProgresso->setValue(0);
    BarraProgresso->hide();
    v->addWidget(BarraProgresso);
    auto* piede = new QHBoxLayout;
    ButtonElabora = new QPushButton(QStringLiteral("&Elabora"), this);
    ButtonElabora->setObjectName(QStringLiteral("ButtonElabora"));
    ButtonElabora->setAutoDefault(true);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    ButtonChiudi->setAutoDefault(true);
    piede->addWidget(ButtonElabora);
    piede->addStretch(1);
    piede->addWidget(ButtonChiudi);
    v->addLayout(piede);
    TimerCliente = new QTimer(this);
    // Single shot and restarted at each change: with keys 100 ms apart, only the last one is
    // followed by a look-up, 200 ms later.
    TimerCliente->setSingleShot(true);
    TimerCliente->setInterval(200);

    // Tab walks the fields (the memos do not take it as a character); the
    // customer code has the focus first.
    for (QPlainTextEdit* m : {MemoRagSoc, MemoArticoli, MemoEsito}) m->setTabChangesFocus(true);
    // The calls form a chain, each starting from the widget where the one before ended; a new
    // widget must be inserted in both neighbouring pairs.
    setTabOrder(EditCliente, ButtonCliente);
    setTabOrder(ButtonCliente, MemoArticoli);
    setTabOrder(MemoArticoli, ButtonElabora);
    setTabOrder(ButtonElabora, ButtonChiudi);
    setTabOrder(ButtonChiudi, MemoEsito);
    EditCliente->setFocus();

    // textChanged also fires when the program sets the text, which the customer search relies on;
    // textEdited would miss that case.
    connect(EditCliente, &QLineEdit::textChanged, this, [this] { EditClienteChange(); });
    connect(TimerCliente, &QTimer::timeout, this, [this] { TimerClienteTimer(); });
    connect(ButtonCliente, &QPushButton::clicked, this, [this] { ButtonClienteClick(); });
    connect(ButtonElabora, &QPushButton::clicked, this, [this] { ButtonElaboraClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    Inizializzazione();
}

TCollaudiForm::~TCollaudiForm() = default;

// The cast is unchecked: the slot given to the constructor must hold a TDataModuleWarf. It is done
// here because the header only forward-declares that type.
TDataModuleWarf* TCollaudiForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TCollaudiForm::Inizializzazione() { ImpostaTitolo(QStringLiteral("Collaudi")); }

bool TCollaudiForm::keyPressed(QKeyEvent* e)
{
    // During a run Escape is not consumed and the method returns false, leaving the key to the
    // caller.
    if (e->key() == Qt::Key_Escape && !inCorso_) {
        close();
        return true;
    }
    return false;
}

void TCollaudiForm::EditClienteChange()
{
    // The name goes at once, not when the timer ends, so the old customer's name never stands
    // beside a new code.
    MemoRagSoc->clear();
    TimerCliente->start();
}

// Fills in the company name for the code now in the field. An unknown code or a null name leaves
// the memo empty, as EditClienteChange left it.
void TCollaudiForm::TimerClienteTimer()
{
    TimerCliente->stop();
    const QString codice = EditCliente->text();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"), {{QStringLiteral("CODICE"), codice}});
    s.execQuery();
    if (!s.eof() && !s.field(0).isNull()) MemoRagSoc->setPlainText(s.field(0).asString());
    s.close();
}

void TCollaudiForm::ButtonClienteClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    // Two separate outcomes end here: the window did not open, or it closed without a choice. The
    // field keeps its text in both.
    if (!ApriFinestra(Finestre::RicercaCliente, r) || !r.Scelto) return;
    // This fires textChanged, so the name is read through the timer. Choosing the code already in
    // the field fires nothing, and the name on show stays.
    EditCliente->setText(r.Valori[QStringLiteral("CODICE")].toString());
}

// Checks the input, reads the band, then prices the lines in order. An input error ends the run
// with a warning before the output memo is touched, so the previous results stay.
void TCollaudiForm::ButtonElaboraClick()
{
    if (inCorso_) return;
    // Must come after the test above, and stays set until the method returns, message boxes
    // included.
    Occupata occupata(inCorso_);
    const QString cliente = EditCliente->text();
    if (cliente.isEmpty()) {
        avviso(QStringLiteral("Impostare un cliente"), this);
        return;
    }
    if (cliente.contains(QLatin1Char('\''))) {
        avviso(QStringLiteral("Impostare un codice cliente valido"), this);
        return;
    }
    const QStringList righe = RigheMemo(MemoArticoli->toPlainText());
    if (righe.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo trovato"), this);
        return;
    }
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBDatabase1.readTransaction();
    // A band stored as " 3 " gives 3, while "B" gives 0 because toInt returns 0 on text that is no
    // number.
    int fascia = 0;
    {
        plat::Statement s(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(s, QStringLiteral("SELECT TIPOPREZZO FROM CLIENTI WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), cliente}});
        s.execQuery();
        if (s.eof()) {
            s.close();
            avviso(QStringLiteral("Cliente non codificato"), this);
            return;
        }
        // A customer without a band (or with a band that is no number)
        // runs band 0.
        if (!s.field(0).isNull()) fascia = s.field(0).asString().trimmed().toInt();
        s.close();
    }
    // Set only once the customer has been found; a run refused earlier leaves the band of the run
    // before, or -1.
    FasciaUsata = fascia;
    MemoEsito->clear();
    // Two statements serve the whole list; each is closed before its next execution.
    plat::Statement procedura(&ctx->IBDatabase1, &tr);
    const QString sqlProcedura = QStringLiteral(
        "SELECT PREZZONETTO FROM TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, :QUANTITA, :DATA)");
    plat::Statement descrizione(&ctx->IBDatabase1, &tr);
    const QString sqlDescrizione = QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE");
    BarraProgresso->setValue(0);
    BarraProgresso->show();
    // The bar goes away however the run ends (a failed read stops it).
    struct FineBarra {
        QProgressBar* b;
        ~FineBarra()
        {
            b->hide();
            b->setValue(0);
        }
    } fineBarra{BarraProgresso};
    UltimaPercentuale = 0;
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < righe.size(); ++i) {
        // Counted before the line is handled, so skipped lines move the bar too: three lines give
        // 33, 66 and 100. 100LL makes the product 64-bit, and the list is not empty here, so the
        // divisor is not zero.
        UltimaPercentuale = int((i + 1) * 100LL / righe.size());
        BarraProgresso->setValue(UltimaPercentuale);
        const QString& codice = righe[i];
        if (codice.isEmpty()) {
            MemoEsito->appendPlainText(QStringLiteral("Nessun codice trovato"));
            continue;
        }
        if (codice.contains(QLatin1Char('\''))) {
            MemoEsito->appendPlainText(QStringLiteral("Codice ") + virgolette(codice) + QStringLiteral(" non valido"));
            continue;
        }
        ImpostaIstruzione(descrizione, sqlDescrizione, {{QStringLiteral("CODICE"), codice}});
        // This read is outside the try below: a database error here ends the whole run, while a
        // failing price procedure costs only its own line.
        descrizione.execQuery();
        // Kept apart from the text: an article with a null description exists and is still priced,
        // with an empty description. It is read before close, while the cursor is open.
        const bool trovato = !descrizione.eof();
        const QString testo = trovato && !descrizione.field(0).isNull() ? descrizione.field(0).asString() : QString();
        descrizione.close();
        if (!trovato) {
            MemoEsito->appendPlainText(QStringLiteral("Codice ") + virgolette(codice) + QStringLiteral(" non codificato"));
            continue;
        }
        QString prezzo;
        try {
            // The price asked for is that of one piece, extension "0", on today's date.
            ImpostaIstruzione(procedura, sqlProcedura,
                              {{QStringLiteral("FASCIA"), fascia},
                               {QStringLiteral("ARTICOLO"), codice},
                               {QStringLiteral("ESTENSIONE"), QStringLiteral("0")},
                               {QStringLiteral("QUANTITA"), 1},
                               {QStringLiteral("DATA"), QDate::currentDate()}});
            procedura.execQuery();
            // No row or a null price is not an error: the line is written and ends after "1 - ".
            prezzo = procedura.eof() || procedura.field(0).isNull() ? QString() : procedura.field(0).asString();
            procedura.close();
        } catch (const plat::DbError&) {
            // Closing after a failed execution may throw as well; that second error is dropped so
            // the article still gets its line and the loop goes on.
            try {
                procedura.close();
            } catch (const std::exception&) {
            }
            MemoEsito->appendPlainText(QStringLiteral("Esecuzione TROVAPREZZICONSCONTI fallita"));
            continue;
        }
        MemoEsito->appendPlainText(codice + QStringLiteral(" - ") + testo + QStringLiteral(" - ") + QStringLiteral("1 - ") +
                                   prezzo);
    }
    // elapsed() is in milliseconds: 1530 becomes 1.53. The time covers the reads and the writing
    // of the output lines.
    const double secondi = double(tempo.elapsed()) / 1000.0;
    MemoEsito->appendPlainText(QStringLiteral("Tempo di elaborazione: ") + plat::floatToStr(secondi) +
                               QStringLiteral(" secondi"));
    // fineBarra acts only when the method returns, after the message below has been closed;
    // without these two lines the full bar would stay behind it.
    BarraProgresso->hide();
    BarraProgresso->setValue(0);
    informazione(QStringLiteral("Elaborazione completata"), this);
}

// ---------------------------------------------------------------- exports

} // namespace warf
