/*
 * Lays out a window of maintenance jobs on the article register, the progressives and the net
 * price lists, and runs them. The constructor wires the job buttons through one check on inCorso_,
 * the flag that the longer jobs hold while they work and that closing and Escape also consult. A
 * typical writing job checks the right to modify, validates its input, asks, opens its own
 * transaction, reads the rows to treat into memory and then writes them. What a failure undoes
 * differs by job: the CODICE3 job and the list closing are one unit, prices go row by row, and the
 * total recalculation uses savepoints per period and per article.
 */
#include "inventory/regularisation/RegoMagForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <algorithm>
#include <QVBoxLayout>
#include <cmath>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/Testo.h"
#include "inventory/openings/CorreggiApeForm.h"
#include "inventory/regularisation/CalcoliRegolarizzazione.h"
#include "inventory/regularisation/ImmaginiArticoli.h"
#include "inventory/regularisation/ImmaginiForm.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowFrame.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;
using finestra_elaborazione::errore;
using finestra_elaborazione::InCorso;
// The jobs read and write in a transaction of their own, started when the
// job starts: the call context's main one keeps the snapshot of the
// window's opening, which misses the articles added since and refuses to
// update the rows changed since.
using Comando = finestra_elaborazione::TransazioneComando;

void informa(const QString& testo, QWidget* w)
{
    plat::messageDlg(testo, plat::MsgType::Information, plat::mbOK, 0, w);
}

// Every question of these jobs comes before a rewrite of the register, the
// progressives or the net list: Enter answers No.
bool conferma(const QString& testo, QWidget* w)
{
    // Yes is the sole answer that lets a job go on; a box dismissed in another way counts as a
    // refusal, because the result is compared with mrYes and not with No.
    return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No), w) ==
           plat::mrYes;
}

// Picks the text by the exception's real type: the write scope's error first, then the database
// error, and what() read as UTF-8 for the rest. The casts are on pointers, so a type that does not
// match gives null and falls through to the next test instead of throwing.
QString testoErrore(const std::exception& e)
{
    if (auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// A progress window with the cancel button hidden: these jobs cannot stop
// half way.
struct Avanzamento {
    // The progress window is a member, so it goes away with this object: a job that returns early
    // needs no cleanup of its own. The jobs still hide it by hand before they show a message, so
    // that it does not stay on screen beside the box.
    explicit Avanzamento(QWidget* w, const QString& riga1) : info(w)
    {
        info.ButtonAnnulla->hide();
        info.BarraProgresso->setValue(0);
        info.Label1->setText(riga1);
        info.Label2->clear();
        info.show();
        // Lets the window paint before the job takes over the thread; the first query may run for
        // a while with no other chance to draw.
        TInfoElabForm::ElaboraEventi();
    }
    // The jobs call this before they treat element number fatti, so the bar shows the work already
    // done: with 4 elements it reads 0, 25, 50 and 75. The percentage is rounded, 3 of 8 giving
    // 38, and a total of zero gives 0 instead of a division by zero.
    void passo(qsizetype fatti, qsizetype totale, const QString& riga2)
    {
        info.Label2->setText(riga2);
        info.Avanza(totale > 0 ? int(std::lround(double(fatti) * 100.0 / double(totale))) : 0);
    }
    TInfoElabForm info;
};

// The number read as the price job reads its columns: anything else is 0.
double numero(const plat::Value& v)
{
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.asString().toDouble(&ok);
    if (ok) return d;
    double r = 0;
    return plat::strToFloat(v.asString(), r) ? r : 0;
}

// Names an article for the progress line. Code A1 without extension gives: Articolo "A1"; with
// extension XL it gives: Articolo "A1" Estensione "XL".
QString articolo(const QString& codice, const QString& estensione)
{
    QString t = QStringLiteral("Articolo \"") + codice + QLatin1Char('"');
    if (!estensione.isEmpty()) t += QStringLiteral(" Estensione \"") + estensione + QLatin1Char('"');
    return t;
}

// A statement's text for "Errore.sql" with its values, for a failure the
// write scope did not record.
void registraErrore(const QString& sql, const ParametriSql& p)
{
    // A failure to write the log is swallowed on purpose: the caller is already handling an error
    // and must still reach its own message to the user.
    try {
        SalvaErroreSql(sql, p);
    } catch (...) {
    }
}

} // namespace

TRegoMagForm::TRegoMagForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TRegoMagForm"));
    setKeyPreview(true);
    auto* v = new QVBoxLayout(this);
    // The column of buttons: one width, that of the longest caption.
    QList<QPushButton*> colonna;
    // Creates a button and also enters it in colonna, the list that gets the common width further
    // down. Buttons made by calling finestra_elaborazione::Pulsante directly, such as Listino and
    // "?", stay out of it and keep a width of their own.
    auto pulsante = [this, &colonna](const QString& t, const char* nome) {
        QPushButton* b = finestra_elaborazione::Pulsante(this, t, nome, true);
        colonna << b;
        return b;
    };
    // Puts up to three widgets on one line; the closing stretch takes the spare width, so they
    // stay together on the left when the window grows.
    auto riga = [&](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        if (b) h->addWidget(b);
        if (c) h->addWidget(c);
        h->addStretch(1);
        v->addLayout(h);
    };
    ButtonTrovaArticoli = pulsante(QStringLiteral("Trova articoli con estensione non NULL"), "ButtonTrovaArticoli");
    riga(ButtonTrovaArticoli);
    ButtonRegolarizza = pulsante(QStringLiteral("Regolarizza a NULL estensioni vuote"), "ButtonRegolarizza");
    Label1 = new QLabel(QStringLiteral("(ANAMAG e PROGMAG)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    riga(ButtonRegolarizza, Label1);
    ButtonRicalcoloPrVen = pulsante(QStringLiteral("Ricalcolo pr. vendita da sconti vendita"), "ButtonRicalcoloPrVen");
    riga(ButtonRicalcoloPrVen);
    ButtonPopolaCodice3Random = pulsante(QStringLiteral("Popola CODICE3 con valori Random"), "ButtonPopolaCodice3Random");
    riga(ButtonPopolaCodice3Random);
    ButtonTrovaArtSenzaImg = pulsante(QStringLiteral("Trova articoli senza immagine collegata"), "ButtonTrovaArtSenzaImg");
    riga(ButtonTrovaArtSenzaImg);
    ButtonVerificaAssMultiListino =
        pulsante(QStringLiteral("Ver. ass. multiple attive su list. (netti)"), "ButtonVerificaAssMultiListino");
    ButtonListino = finestra_elaborazione::Pulsante(this, QStringLiteral("Listino"), "ButtonListino", true);
    EditListino = new QLineEdit(this);
    EditListino->setObjectName(QStringLiteral("EditListino"));
    EditListino->setFixedWidth(90);
    riga(ButtonVerificaAssMultiListino, ButtonListino, EditListino);
    ButtonChiudiAssVecchieListino =
        pulsante(QString::fromUtf8("Chiudi ass. più vecchie su listino (netti)"), "ButtonChiudiAssVecchieListino");
    riga(ButtonChiudiAssVecchieListino);
    ButtonCorreggiApe = pulsante(QStringLiteral("Correggi APE"), "ButtonCorreggiApe");
    riga(ButtonCorreggiApe);
    ButtonRicalcoloProgMag = pulsante(QStringLiteral("Ricalcolo totale PROGMAG"), "ButtonRicalcoloProgMag");
    ButtonRicalcoloProgMagHelp = finestra_elaborazione::Pulsante(this, QStringLiteral("?"), "ButtonRicalcoloProgMagHelp", true);
    ButtonRicalcoloProgMagHelp->setFixedWidth(30);
    riga(ButtonRicalcoloProgMag, ButtonRicalcoloProgMagHelp);
    ButtonAssPeso = pulsante(QStringLiteral("Assegna peso fisso a tutti art. senza peso"), "ButtonAssPeso");
    ButtonValPeso = finestra_elaborazione::Pulsante(this, QStringLiteral("Val. peso fisso"), "ButtonValPeso", true);
    EditValPeso = new QLineEdit(this);
    EditValPeso->setObjectName(QStringLiteral("EditValPeso"));
    EditValPeso->setFixedWidth(90);
    riga(ButtonAssPeso, ButtonValPeso, EditValPeso);
    ButtonConvEstJpg = pulsante(QStringLiteral("Converti estensione jgp in minuscolo per imm. di tutti art."), "ButtonConvEstJpg");
    riga(ButtonConvEstJpg);
    // 337 is the least width of the column. Two passes are needed, because the widest caption is
    // known once all the buttons have been measured: hints of 300 and 360 give 360 to both, hints
    // of 300 and 320 give 337 to both.
    int larghezza = 337;
    for (QPushButton* b : colonna) larghezza = std::max(larghezza, b->sizeHint().width());
    for (QPushButton* b : colonna) b->setFixedWidth(larghezza);
    v->addStretch(1);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    ButtonChiudi = finestra_elaborazione::Pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi", true);
    fondo->addWidget(ButtonChiudi);
    v->addLayout(fondo);

    // The one path from a button to its method. A click that arrives while a job holds inCorso_ is
    // dropped, so a second job cannot start inside the first, and the close button is held off in
    // the same way. A new job button should be connected here and not directly, or it loses this
    // check.
    auto collega = [this](QPushButton* b, void (TRegoMagForm::*m)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, m] {
                    if (inCorso_) return;
                    (this->*m)();
                }, this));
    };
    collega(ButtonTrovaArticoli, &TRegoMagForm::ButtonTrovaArticoliClick);
    collega(ButtonRegolarizza, &TRegoMagForm::ButtonRegolarizzaClick);
    collega(ButtonRicalcoloPrVen, &TRegoMagForm::ButtonRicalcoloPrVenClick);
    collega(ButtonPopolaCodice3Random, &TRegoMagForm::ButtonPopolaCodice3RandomClick);
    collega(ButtonTrovaArtSenzaImg, &TRegoMagForm::ButtonTrovaArtSenzaImgClick);
    collega(ButtonListino, &TRegoMagForm::ButtonListinoClick);
    collega(ButtonVerificaAssMultiListino, &TRegoMagForm::ButtonVerificaAssMultiListinoClick);
    collega(ButtonChiudiAssVecchieListino, &TRegoMagForm::ButtonChiudiAssVecchieListinoClick);
    collega(ButtonCorreggiApe, &TRegoMagForm::ButtonCorreggiApeClick);
    collega(ButtonRicalcoloProgMag, &TRegoMagForm::ButtonRicalcoloProgMagClick);
    collega(ButtonRicalcoloProgMagHelp, &TRegoMagForm::ButtonRicalcoloProgMagHelpClick);
    collega(ButtonAssPeso, &TRegoMagForm::ButtonAssPesoClick);
    collega(ButtonConvEstJpg, &TRegoMagForm::ButtonConvEstJpgClick);
    collega(ButtonChiudi, &TRegoMagForm::ButtonChiudiClick);
    // Connected directly because it does no work: it just moves the focus to the field beside it.
    connect(ButtonValPeso, &QPushButton::clicked, this, [this] { EditValPeso->setFocus(); });
    // A typed "." is the decimal comma.
    connect(EditValPeso, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited fires for the user's typing and not for setText, so the replacement below
        // does not call this handler again. One character replaces one character, so the saved
        // cursor position stays valid, and it must be put back because setText moves the cursor to
        // the end: "1.5" with the cursor after the point becomes "1,5" with the cursor in the same
        // place.
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = EditValPeso->cursorPosition();
        EditValPeso->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        EditValPeso->setCursorPosition(pos);
    });
    // Enter in a field moves to the button that uses the value and does not press it, so a job
    // needs a second, deliberate key.
    connect(EditValPeso, &QLineEdit::returnPressed, this, [this] { ButtonAssPeso->setFocus(); });
    connect(EditListino, &QLineEdit::returnPressed, this, [this] { ButtonVerificaAssMultiListino->setFocus(); });
    // The jobs that write; the counts, the checks, the searches and the
    // tools (each with rights of its own) stay.
    ComandiScrittura({ButtonRegolarizza, ButtonRicalcoloPrVen, ButtonPopolaCodice3Random, ButtonChiudiAssVecchieListino,
                      ButtonRicalcoloProgMag, ButtonAssPeso});

    Inizializzazione();
}

TRegoMagForm::~TRegoMagForm() = default;

// The cast is not checked: the slot handed to the constructor must hold a TDataModuleWarf, and
// must do so already during construction, since Inizializzazione reads from it there.
TDataModuleWarf* TRegoMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TRegoMagForm::Inizializzazione()
{
    ImpostaTitolo(QStringLiteral("Regolarizza anagrafica di magazzino"));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = DM()->SitRegoMagForm;
}

// Switches between the full window and the reduced one by showing or hiding a fixed list of
// controls. Controls that are not in the list, the image search button among them, are left as
// they are in both modes. ButtonChiudi is hidden in the reduced mode, where Escape still closes
// the window. A control added to the constructor must be listed here if the reduced mode is to
// hide it.
void TRegoMagForm::ApplicaModo(ModoRegoMag modo)
{
    modo_ = modo;
    const bool completo = modo == ModoRegoMag::Completo;
    // The list type is spelled out because buttons, a label and line edits share no type that the
    // compiler would deduce from the braces.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonTrovaArticoli, ButtonRegolarizza, ButtonRicalcoloPrVen, Label1,
                                                      ButtonPopolaCodice3Random, ButtonVerificaAssMultiListino,
                                                      ButtonListino, EditListino, ButtonChiudiAssVecchieListino,
                                                      ButtonCorreggiApe, ButtonChiudi})
        w->setVisible(completo);
    if (completo)
        ImpostaTitolo(QStringLiteral("Regolarizza anagrafica di magazzino"));
    else
        setWindowTitle(QStringLiteral("Trova articoli senza immagine collegata"));
    // Must follow the visibility changes: hidden widgets take no room in the layout, so the size
    // computed here fits what is left.
    adjustSize();
}

// A running job works through this window and its members, so the window has to outlive it;
// closing is refused until inCorso_ drops.
bool TRegoMagForm::canClose() { return !inCorso_; }

bool TRegoMagForm::keyPressed(QKeyEvent* e)
{
    // Escape counts without modifiers, the keypad flag aside, so Shift+Escape is not taken. While
    // a job runs the key is reported as not handled, in line with canClose.
    if (e->key() != Qt::Key_Escape || (e->modifiers() & ~Qt::KeypadModifier) || inCorso_) return false;
    close();
    return true;
}

void TRegoMagForm::ButtonChiudiClick() { close(); }

void TRegoMagForm::apriModale(QWidget& w)
{
    // OnApriStrumento, when set, receives the window in place of the modal display. The callers
    // pass a window that lives on their stack, so the hook must not keep the reference after it
    // returns. Without the hook, a widget that is not a plat::Form is not shown at all.
    if (OnApriStrumento) {
        OnApriStrumento(w);
        return;
    }
    if (auto* f = qobject_cast<plat::Form*>(&w)) f->showModal();
}

// ---------------------------------------------------------------- extensions

void TRegoMagForm::ButtonTrovaArticoliClick()
{
    TTabXForm* ctx = Contesto();
    Comando lettura(ctx->IBDatabase1);
    plat::Statement s(&ctx->IBDatabase1, &lettura.tr);
    // An empty text is not NULL, so rows with extension '' are counted here as well. With
    // extensions NULL, '' and 'XL' the count is 2, and it falls to 1 once ButtonRegolarizzaClick
    // has turned '' into NULL.
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE ESTENSIONE IS NOT NULL"));
    s.execQuery();
    const qint64 n = s.field(0).asInt64();
    s.close();
    informa(QStringLiteral("Articoli con estensione non NULL: ") + QString::number(n), this);
}

void TRegoMagForm::ButtonRegolarizzaClick()
{
    if (!ModificaConsentita()) return;
    if (!conferma(QStringLiteral("Regolarizzare l'estensione degli articoli nell'anagrafica?"), this)) return;
    TTabXForm* ctx = Contesto();
    // Each table on its own: a failure on one leaves the other done.
    auto regolarizza = [&](const QString& tabella) {
        // The table name is joined into the text because a table cannot be a parameter; it must
        // therefore stay one of the literals passed below and never come from input. Transaction
        // and scope are created inside the try, so each table has its own and an error while
        // opening them is reported too.
        try {
            Comando comando(ctx->IBDatabase1);
            TAmbitoScrittura ambito(ctx->IBDatabase1, comando.tr);
            ambito.Esegui(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ESTENSIONE = NULL WHERE ESTENSIONE = ''"));
            ambito.Conferma();
            return true;
        } catch (const std::exception& e) {
            errore(QStringLiteral("Errore interno durante la regolarizzazione delle estensioni in ") + tabella, this);
            return false;
        }
    };
    regolarizza(QStringLiteral("ANAMAG"));
    if (regolarizza(QStringLiteral("PROGMAG"))) informa(QStringLiteral("Elaborazione effettuata"), this);
}

// ---------------------------------------------------------------- CODICE3

void TRegoMagForm::ButtonPopolaCodice3RandomClick()
{
    if (!ModificaConsentita()) return;
    // Tied to the method's scope, so the flag is released on the early returns below as well as at
    // the end.
    InCorso occupata(inCorso_);
    TTabXForm* ctx = Contesto();
    Comando comando(ctx->IBDatabase1);
    plat::Transaction& tr = comando.tr;
    Avanzamento a(this, QStringLiteral("Ricalcolo in corso..."));
    QStringList codici;
    {
        // The codes are read to the end and the cursor closed before the first update, since the
        // updates change the very column that this query filters on. DISTINCT matters because the
        // update matches CODICE alone: an article with three extensions is listed once, gets one
        // generated value, and its three rows share it.
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT DISTINCT CODICE FROM ANAMAG WHERE CODICE3 IS NULL OR CODICE3 = '' ORDER BY CODICE"));
        for (s.execQuery(); !s.eof(); s.next()) codici << s.field(0).asString();
        s.close();
    }
    // The whole job is one unit: a code without value or a failed update
    // undoes the codes written before it.
    TAmbitoScrittura ambito(ctx->IBDatabase1, tr);
    for (qsizetype i = 0; i < codici.size(); ++i) {
        a.passo(i, codici.size(), QStringLiteral("Articolo: ") + codici[i]);
        QString codice3;
        // The data module shows why it has no value (another
        // personalisation, no free random code): once, and the job ends.
        if (!DM()->GeneraCodice3RandomDaCodice1(codici[i], codice3)) return;
        try {
            ambito.Esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3 = :C3 WHERE CODICE = :COD"),
                          {{QStringLiteral("C3"), codice3}, {QStringLiteral("COD"), codici[i]}});
        } catch (const std::exception&) {
            a.info.hide();
            errore(QStringLiteral("Errore interno durante l'aggiornamento del CODICE3"), this);
            return;
        }
    }
    ambito.Conferma();
    a.info.hide();
    informa(QStringLiteral("Elaborazione completata"), this);
}

// ---------------------------------------------------------------- net list

void TRegoMagForm::ButtonListinoClick()
{
    // The focus goes to the field first, so that it is there when the search ends, whether or not
    // a list was chosen.
    EditListino->setFocus();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("LISTSC"), DM()->CodiceProgetto, DM()->SitRicListiniVenditaForm,
                   DM()->SitRicListiniVenditaGrid, {{QStringLiteral("ID"), QStringLiteral("ID")},
                                                    {QStringLiteral("NOME"), QStringLiteral("Nome")}},
                   QStringLiteral("ID"), QString(), QString());
    QString risposta;
    if (!EseguiRicerca(r, Contesto()->NumUtente, risposta, TRegoleRicercaAzinel::Articoli())) return;
    // The answer holds the fields of the chosen row separated by semicolons, and the first is the
    // ID: "12;Base" leaves "12" in the field. A search that returns false leaves the field as it
    // was.
    EditListino->setText(risposta.section(QLatin1Char(';'), 0, 0).trimmed());
}

std::optional<qint64> TRegoMagForm::contaAssegnazioniMultiple(QString& listino)
{
    // Returns nullopt when the field holds no whole number, after warning the user, so callers
    // just stop; 0 is a real result and means no multiple assignment. The text goes back through
    // listino even when it is refused. toInt takes "12" but not an empty text, "12a" or a number
    // beyond the range of int.
    listino = EditListino->text().trimmed();
    bool ok = false;
    listino.toInt(&ok);
    if (!ok) {
        avviso(QString::fromUtf8("Attenzione: è necessario specificare un listino netti per eseguire la verifica"), this);
        EditListino->setFocus();
        return std::nullopt;
    }
    TTabXForm* ctx = Contesto();
    Comando lettura(ctx->IBDatabase1);
    plat::Statement s(&ctx->IBDatabase1, &lettura.tr);
    // The inner query gives one row for each article and extension with more than one open
    // assignment, and the outer one counts those rows. With A open three times, B twice and C once
    // the result is 2, not 5. GROUP BY puts NULL extensions together, so an article without
    // extension is counted like the others.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COUNT(*) FROM (SELECT CODICEARTICOLO, ESTCODICE FROM LISTSCDTNET WHERE "
                                     "IDLISTSC = :L AND DATAFINEVALIDITA IS NULL GROUP BY CODICEARTICOLO, ESTCODICE "
                                     "HAVING COUNT(*) > 1)"),
                      {{QStringLiteral("L"), listino.toInt()}});
    s.execQuery();
    const qint64 n = s.field(0).asInt64();
    s.close();
    return n;
}

void TRegoMagForm::ButtonVerificaAssMultiListinoClick()
{
    QString listino;
    const auto n = contaAssegnazioniMultiple(listino);
    if (!n) return;
    if (*n <= 0)
        informa(QStringLiteral("Nessun articolo presente con assegnazioni multiple"), this);
    else
        avviso(QStringLiteral("Trovati ") + QString::number(*n) + QStringLiteral(" articoli presenti con ") +
                   QStringLiteral("assegnazioni multiple"),
               this);
}

void TRegoMagForm::ButtonChiudiAssVecchieListinoClick()
{
    if (!ModificaConsentita()) return;
    QString listino;
    // This count serves the check and the figure in the question. chiudiAssegnazioni selects the
    // articles again in a transaction of its own, so it acts on the data as it stands after the
    // answer.
    const auto n = contaAssegnazioniMultiple(listino);
    if (!n) return;
    if (*n <= 0) {
        informa(QStringLiteral("Nessun articolo presente con assegnazioni multiple"), this);
        return;
    }
    if (!conferma(QStringLiteral("Effettuare la chiusura delle assegnazioni multiple per ") + QString::number(*n) +
                      QStringLiteral(" articoli?"),
                  this))
        return;
    InCorso occupata(inCorso_);
    chiudiAssegnazioni(listino);
}

void TRegoMagForm::chiudiAssegnazioni(const QString& listino)
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    Comando comando(db);
    plat::Transaction& tr = comando.tr;
    // Relies on contaAssegnazioniMultiple having accepted the text: toInt gives 0 for one that is
    // not a number, and no check is repeated here.
    const int id = listino.toInt();
    Avanzamento a(this, QStringLiteral("Chiusura assegnazioni in corso..."));
    // The extension is kept twice: as a database value, which still tells NULL from an empty text
    // and decides what is bound in the queries, and as plain text for the progress line.
    struct Coppia {
        QString codice;
        plat::Value estensione;
        QString testoEstensione;
    };
    std::vector<Coppia> coppie;
    {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT CODICEARTICOLO, ESTCODICE FROM LISTSCDTNET WHERE IDLISTSC = :L AND "
                                         "DATAFINEVALIDITA IS NULL GROUP BY CODICEARTICOLO, ESTCODICE HAVING COUNT(*) > 1 "
                                         "ORDER BY CODICEARTICOLO, ESTCODICE"),
                          {{QStringLiteral("L"), id}});
        for (s.execQuery(); !s.eof(); s.next())
            coppie.push_back({s.field(0).asString(), s.field(1), s.field(1).isNull() ? QString() : s.field(1).asString()});
        s.close();
    }
    // One scope spans the whole loop and is confirmed after the last article, so an error half way
    // leaves without confirming the closings made before it.
    TAmbitoScrittura ambito(db, tr);
    for (size_t i = 0; i < coppie.size(); ++i) {
        const Coppia& c = coppie[i];
        a.passo(qsizetype(i), qsizetype(coppie.size()),
                QStringLiteral("Articolo: ") + c.codice + QLatin1Char(' ') + c.testoEstensione);
        // An invalid QVariant stands for NULL. The queries compare with IS NOT DISTINCT FROM
        // because NULL = NULL is not true in SQL, and a plain equals sign would miss articles
        // without extension; the CAST gives the parameter a type of its own.
        const QVariant estensione = c.estensione.isNull() ? QVariant() : QVariant(c.testoEstensione);
        // The two vectors run in step, newest start date first: index k means the same row in
        // inizi, quantita and, later, fini. Each row adds to both, with an invalid date or variant
        // for NULL, so the indexes cannot drift apart.
        std::vector<QDate> inizi;
        std::vector<QVariant> quantita;
        {
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT DATAINIZIOVALIDITA, QUANTITASCAGLIONE FROM LISTSCDTNET WHERE "
                                             "IDLISTSC = :L AND CODICEARTICOLO = :C AND ESTCODICE IS NOT DISTINCT FROM "
                                             "CAST(:E AS VARCHAR(3)) ORDER BY DATAINIZIOVALIDITA DESC"),
                              {{QStringLiteral("L"), id}, {QStringLiteral("C"), c.codice}, {QStringLiteral("E"), estensione}});
            for (s.execQuery(); !s.eof(); s.next()) {
                inizi.push_back(s.field(0).isNull() ? QDate() : s.field(0).asDate());
                quantita.push_back(s.field(1).isNull() ? QVariant() : QVariant(s.field(1).asString()));
            }
            s.close();
        }
        const std::vector<QDate> fini = FiniAssegnazioniMultiple(inizi);
        try {
            // Starts at 1 because index 0 is the row with the latest start, which is not to be
            // closed. With starts in March, February and January, the February and January rows
            // are considered. An invalid date in fini means that the row is left alone.
            for (size_t k = 1; k < inizi.size(); ++k) {
                if (!fini[k].isValid()) continue;
                // List, article and extension are shared by the whole group, so start date and
                // quantity are added to pick out the row. The quantity travels as text and is cast
                // to DECIMAL(15,3), which compares it exactly and avoids the rounding of a double.
                ambito.Esegui(
                    QStringLiteral("UPDATE LISTSCDTNET SET DATAFINEVALIDITA = :F WHERE IDLISTSC = :L AND "
                                   "CODICEARTICOLO = :C AND ESTCODICE IS NOT DISTINCT FROM CAST(:E AS VARCHAR(3)) AND "
                                   "DATAINIZIOVALIDITA IS NOT DISTINCT FROM CAST(:D AS DATE) AND QUANTITASCAGLIONE "
                                   "IS NOT DISTINCT FROM CAST(:Q AS DECIMAL(15,3))"),
                    {{QStringLiteral("F"), fini[k]},
                     {QStringLiteral("L"), id},
                     {QStringLiteral("C"), c.codice},
                     {QStringLiteral("E"), estensione},
                     {QStringLiteral("D"), inizi[k].isValid() ? QVariant(inizi[k]) : QVariant()},
                     {QStringLiteral("Q"), quantita[k]}});
            }
        } catch (const std::exception&) {
            a.info.hide();
            errore(QStringLiteral("Errore interno durante la chiusura delle assegnazioni"), this);
            return;
        }
    }
    a.info.hide();
    ambito.Conferma();
    informa(QStringLiteral("Elaborazione completata"), this);
}

// ---------------------------------------------------------------- tools

void TRegoMagForm::ButtonCorreggiApeClick()
{
    // Lives on the stack, so it is destroyed when apriModale returns. It works on this window's
    // data module through the same slot.
    TCorreggiApeForm w(SlotDataModule, this);
    apriModale(w);
}

void TRegoMagForm::ButtonConvEstJpgClick()
{
    TConvEstJpgForm w(SlotDataModule, nullptr);
    // Without an owner the window manager would place it anywhere: over
    // this window.
    plat::moveWindowFrame(&w, plat::windowFrame(this).center() - QPoint(w.width() / 2, w.height() / 2));
    // The window was placed before this call because a modal display does not return until it is
    // closed. Centre minus half the size gives the corner: a centre of 800,500 and a size of 400
    // by 300 put it at 600,350.
    apriModale(w);
}

void TRegoMagForm::ButtonRicalcoloProgMagHelpClick()
{
    informa(QStringLiteral("Esegue il ricalcolo dei progressivi articoli per ogni apertura di ogni magazzino"), this);
}

// ---------------------------------------------------------------- images

void TRegoMagForm::ButtonTrovaArtSenzaImgClick()
{
    InCorso occupata(inCorso_);
    // The button searches at once with a fixed condition and filter; the choices of articles and
    // of image condition belong to the other search window. OnMostraQuery is passed on, so a
    // caller of this window can take over the display of the result.
    FiltroRicercaImmagini filtro;
    filtro.stato = QStringLiteral("1");
    CercaArticoliSenzaImmagine(*Contesto(), this, OnMostraQuery, CondizioneImmagine::NessunaImmagine, filtro);
}

// ---------------------------------------------------------------- weight

void TRegoMagForm::ButtonAssPesoClick()
{
    if (!ModificaConsentita()) return;
    // Checked apart from the parsing below so that an empty field and an unreadable value each get
    // their own message; both send the focus back to the field.
    if (EditValPeso->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("Specificare il valore peso fisso"), this);
        EditValPeso->setFocus();
        return;
    }
    const std::optional<double> peso = LeggiPesoFisso(EditValPeso->text());
    if (!peso) {
        avviso(QStringLiteral("Specificare un valore peso fisso valido"), this);
        EditValPeso->setFocus();
        return;
    }
    // Taken before the count, so the buttons stay blocked while the count, the question and the
    // update follow one another.
    InCorso occupata(inCorso_);
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    Comando comando(db);
    plat::Transaction& tr = comando.tr;
    TInfoElabForm info(this);
    info.ButtonAnnulla->hide();
    info.BarraProgresso->hide();
    info.Label1->clear();
    info.Label2->setAlignment(Qt::AlignHCenter);
    info.Label2->setText(QStringLiteral("Calcolo articoli senza peso"));
    info.show();
    TInfoElabForm::ElaboraEventi();
    qint64 n = 0;
    {
        plat::Statement s(&db, &tr);
        // COALESCE makes NULL and 0 the same case: weights NULL, 0 and 1.5 count as 2 without
        // weight. The update further down repeats this condition, and the two must change
        // together, or the number in the question would no longer describe the rows written.
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE COALESCE(PESO, 0) = 0"));
        s.execQuery();
        n = s.field(0).asInt64();
        s.close();
    }
    // Hidden, not destroyed: the same window is shown again for the update if the user agrees, and
    // must not stand beside the question meanwhile.
    info.hide();
    if (n == 0) {
        informa(QStringLiteral("Tutti i record in Ana.Mag. hanno il peso assegnato"), this);
        return;
    }
    if (!conferma(QStringLiteral("Trovati ") + FormattaNumeroFormato(QStringLiteral("###,###,##0"), double(n)) +
                      QStringLiteral(" record in Ana.Mag. senza peso:\rprocedere con l'assegnazione del valore ") +
                      EditValPeso->text() + QStringLiteral("?"),
                  this))
        return;
    info.show();
    TInfoElabForm::ElaboraEventi();
    try {
        TAmbitoScrittura ambito(db, tr);
        ambito.Esegui(QStringLiteral("UPDATE ANAMAG SET PESO = :PESO WHERE COALESCE(PESO, 0) = 0"),
                      {{QStringLiteral("PESO"), *peso}});
        tr.commit();
    } catch (const std::exception& e) {
        info.hide();
        errore(QStringLiteral("Assegnazione fallita:\r") + testoErrore(e), this);
        return;
    }
    info.hide();
    informa(QStringLiteral("Assegnazione effettuata"), this);
}

// ---------------------------------------------------------------- selling price

void TRegoMagForm::ButtonRicalcoloPrVenClick()
{
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    const QString abilita = ctx->ValoreTabX(QStringLiteral("AbilitaScoBasePrVendita"), false).trimmed();
    const QString fascia = ctx->ValoreTabX(QStringLiteral("IDFasciaScoBase"), false).trimmed();
    // The two settings are tested one after the other without returning, so a user who lacks both
    // sees both warnings in a single attempt.
    bool valido = true;
    if (abilita != QLatin1String("1")) {
        avviso(QString::fromUtf8("Attenzione: è necessario abilitare gli sconti base per il calcolo del prezzo vendita "
                                 "nelle personalizzazioni di magazzino"),
               this);
        valido = false;
    }
    if (fascia.isEmpty()) {
        avviso(QString::fromUtf8("Attenzione: è necessario specificare uno fascia con listino  sconti base per il "
                                 "calcolo del prezzo vendita nelle personalizzazioni di magazzino"),
               this);
        valido = false;
    }
    if (!valido) return;
    if (!conferma(QStringLiteral("Effettuare il ricalcolo?"), this)) return;
    InCorso occupata(inCorso_);
    ricalcoloPrezzi();
}

void TRegoMagForm::ricalcoloPrezzi()
{
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    plat::Database& db = ctx->IBDatabase1;
    Comando comando(db);
    plat::Transaction& tr = comando.tr;
    // The price history is optional: when this setting is empty, the step that stores the old
    // prices' list entry for each article is skipped and the prices alone are written.
    const QString storico = ctx->ValoreTabX(QStringLiteral("IDListStoPrVen"), false).trimmed();
    const QString fascia = ctx->ValoreTabX(QStringLiteral("IDFasciaScoBase"), false).trimmed();
    {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG"));
        s.execQuery();
        const qint64 n = s.field(0).asInt64();
        s.close();
        if (n == 0) {
            avviso(QStringLiteral("Nessun articolo presente in anagrafica"), this);
            return;
        }
    }
    Avanzamento a(this, QStringLiteral("Ricalcolo in corso..."));
    struct Riga {
        int id = 0;
        QString codice, estensione;
        double listino = 0, netto = 0, ricarico = 0;
    };
    // The whole register is loaded and the cursor closed before the loop, because the loop updates
    // the table being read. The numbers go through numero, so a NULL price or markup enters the
    // calculation as 0.
    std::vector<Riga> righe;
    {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT ID, CODICE, ESTENSIONE, PREZZOLISTINOFORNITORE, NETTOPIUONERI, "
                                "PERCRICARICOVENDITA, PREZZOVENDITA FROM ANAMAG"));
        for (s.execQuery(); !s.eof(); s.next())
            righe.push_back({s.field(0).asInteger(), s.field(1).asString(),
                             s.field(2).isNull() ? QString() : s.field(2).asString(), numero(s.field(3)),
                             numero(s.field(4)), numero(s.field(5))});
        s.close();
    }
    // One statement object serves all the rows with new values each time. It is closed at the end
    // of each use, before the next row sets it again.
    plat::Statement procedura(&db, &tr);
    const QString sqlProcedura = QStringLiteral(
        "SELECT PREZZOSCONTATO, SCONTOUNO, SCONTODUE, SCONTOTRE FROM TROVAPREZZICONSCONTI(:F, :C, :E, 1, 'NOW')");
    bool okFascia = false;
    // A setting that is not a whole number does not stop the job: the procedure is not called, the
    // three discounts stay 0 and the price is computed with them.
    const int idFascia = fascia.toInt(&okFascia);
    for (size_t i = 0; i < righe.size(); ++i) {
        const Riga& r = righe[i];
        a.passo(qsizetype(i), qsizetype(righe.size()), QStringLiteral("Articolo: ") + r.codice + QLatin1Char(' ') + r.estensione);
        double s1 = 0, s2 = 0, s3 = 0;
        if (okFascia) {
            // An article without extension is passed to the procedure as "0", not as an empty text
            // or NULL. No row, or -1 in the first column, leaves the three discounts at 0;
            // otherwise columns 1 to 3 supply them.
            ImpostaIstruzione(procedura, sqlProcedura,
                              {{QStringLiteral("F"), idFascia},
                               {QStringLiteral("C"), r.codice},
                               {QStringLiteral("E"), r.estensione.isEmpty() ? QStringLiteral("0") : r.estensione}});
            procedura.execQuery();
            if (!procedura.eof() && numero(procedura.field(0)) != -1) {
                s1 = numero(procedura.field(1));
                s2 = numero(procedura.field(2));
                s3 = numero(procedura.field(3));
            }
            procedura.close();
        }
        const PrezzoVenditaRicalcolato p = PrezzoVenditaDaSconti(r.listino, r.netto, r.ricarico, s1, s2, s3, dm->Decimali);
        // The statement has two forms. The markup column is added when the calculation returns a
        // markup; without one, the stored markup is not touched. Text and parameters grow
        // together, and the same pair goes to the log on a failure.
        QString sql = QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = :P");
        ParametriSql par{{QStringLiteral("P"), p.prezzo}};
        if (p.ricarico) {
            sql += QStringLiteral(", PERCRICARICOVENDITA = :M");
            par.push_back({QStringLiteral("M"), *p.ricarico});
        }
        sql += QStringLiteral(" WHERE ID = :ID");
        par.push_back({QStringLiteral("ID"), r.id});
        try {
            // Each row has its own scope, unlike the CODICE3 job, where one scope covers the loop.
            // A failure still ends the job at this row, so the articles after it keep their old
            // price.
            TAmbitoScrittura ambito(db, tr);
            ambito.Esegui(sql, par);
            ambito.Conferma();
        } catch (const std::exception& e) {
            // The scope has written the statement and undone the row; a
            // failure before the statement ran is written here.
            if (!dynamic_cast<const ErroreScrittura*>(&e)) registraErrore(sql, par);
            a.info.hide();
            errore(QStringLiteral("Errore interno durante il ricalcolo"), this);
            return;
        }
        // Runs after the row's price has been confirmed. The test on storico comes first, so the
        // data module is not called when no history list is set. A false result ends the job here
        // without the final message.
        if (!storico.isEmpty() &&
            !dm->AssegnaStoricoPrezziVendita(r.codice, r.estensione, storico, plat::floatToStr(p.prezzo))) {
            a.info.hide();
            return;
        }
    }
    a.info.hide();
    informa(QStringLiteral("Elaborazione completata"), this);
}

// ---------------------------------------------------------------- progressives

void TRegoMagForm::ButtonRicalcoloProgMagClick()
{
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    {
        // The block ends this read transaction before the question is asked, so it does not stay
        // open while the user decides. The check comes first because an opening missing from
        // APERTUREMAG stops the whole recalculation, and the message names the warehouse and the
        // opening found.
        finestra_elaborazione::TransazioneComando lettura(ctx->IBDatabase1);
        if (const auto mancante = AperturaNonCodificata(ctx->IBDatabase1, lettura.tr)) {
            avviso(QString::fromUtf8("Trovata in PROGMAG un'apertura che non è codificata in APERTUREMAG: magazzino ") +
                       QString::number(mancante->first) + QStringLiteral(", apertura ") +
                       QString::number(mancante->second),
                   this);
            return;
        }
    }
    if (!conferma(QStringLiteral("Avviare l'elaborazione?"), this)) return;
    InCorso occupata(inCorso_);
    ricalcoloProgMag();
}

void TRegoMagForm::ricalcoloProgMag()
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    TElaborazioneFasi f(this, nullptr, 1);
    // Hands the window's own progress hook to the phase window, so whoever set OnAvanza follows
    // this job too.
    f.OnAvanza = OnAvanza;
    TInfoElabForm& info = f.Info();
    f.Mostra();
    info.Label1->setText(QStringLiteral("Inizializzazione"));
    info.Label2->clear();
    f.MostraAvanzamento();
    info.ButtonAnnulla->hide();
    TInfoElabForm::ElaboraEventi();

    // One transaction carries the list of periods, the engine's work and all the savepoints. It is
    // declared before the engine, which keeps a pointer to it, so the engine is destroyed first.
    finestra_elaborazione::TransazioneComando comando(db);
    plat::Transaction& tr = comando.tr;
    const std::vector<PeriodoRicalcoloTotale> periodi = PeriodiRicalcoloTotale(db, tr, QDate::currentDate());
    TRicalcoloProgMag motore(nullptr, ctx, &tr);
    const int k = int(periodi.size());
    for (int i = 0; i < k; ++i) {
        const PeriodoRicalcoloTotale& p = periodi[i];
        info.Label1->setText(QStringLiteral("Magazzino ") + QString::number(p.magazzino) + QStringLiteral(", apertura ") +
                             QString::number(p.idApertura) + QStringLiteral(" (") + QString::number(i + 1) +
                             QStringLiteral(" di ") + QString::number(k) + QLatin1Char(')'));
        // Two lists in step, where the same index is one row of PROGMAG. A NULL extension is read
        // as an empty text, which is how articolo and the error message below recognise an article
        // without one.
        QStringList codici, estensioni;
        {
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = :MAG "
                                             "AND IDAPERTURA = :IDAP ORDER BY CODICE, ESTENSIONE"),
                              {{QStringLiteral("MAG"), p.magazzino}, {QStringLiteral("IDAP"), p.idApertura}});
            for (s.execQuery(); !s.eof(); s.next()) {
                codici << s.field(0).asString();
                estensioni << s.field(1).asString();
            }
            s.close();
        }
        // The engine must be told the period before any article is calculated. A period without a
        // valid start is passed as a null date and time; the end is given as midnight at the
        // beginning of its day.
        motore.ImpostaPeriodo(p.magazzino, p.idApertura,
                              p.inizio.isValid() ? QDateTime(p.inizio, QTime(0, 0)) : QDateTime(),
                              QDateTime(p.fine, QTime(0, 0)));
        const qsizetype totale = codici.size();
        TRicalcoloProgMag::Lotto lotto;
        // Keeps the number of progress calls down on large periods. Up to 2000 articles the step
        // is 1; above that it is a two-hundredth of the total, in whole numbers, so 5000 articles
        // give a step of 25.
        lotto.passo = totale <= 2000 ? 1 : totale / 200;
        // The last call can come with fatti equal to tot, when no article is left to name; the
        // test keeps the index inside the lists. The answer is true every time, since this job
        // offers no cancel.
        lotto.avanza = [&](qsizetype fatti, qsizetype tot) {
            f.Avanza(fatti, tot, fatti < tot ? articolo(codici[fatti], estensioni[fatti]) : QString());
            return true;
        };
        // The period as a set; when the engine refuses it, article by
        // article, each refused one reported and the others stored.
        {
            // Marks the state before the period. On success it is released and continue skips the
            // loop on single articles; on a failure the rollback removes what the set calculation
            // had already written, so the articles start again from clean data of the same
            // transaction.
            plat::Savepoint periodo(tr, QStringLiteral("RICALCOLO_PERIODO"));
            try {
                motore.CalcolaArticoli(codici, estensioni, lotto);
                periodo.release();
                continue;
            } catch (const std::exception&) {
                periodo.rollback();
            }
        }
        // Reached when the set calculation has failed, so the bar starts again from 0 for this
        // period. Each article has its own savepoint: with ten articles and the fourth refused,
        // the fourth is rolled back and reported and the other nine stay.
        for (qsizetype j = 0; j < totale; ++j) {
            f.Avanza(j, totale, articolo(codici[j], estensioni[j]));
            plat::Savepoint riga(tr, QStringLiteral("RICALCOLO_ARTICOLO"));
            try {
                motore.CaricaArticolo(codici[j], estensioni[j]);
                motore.CalcolaEMemorizza(false);
                riga.release();
            } catch (const std::exception& e) {
                // Rolled back before the message, so the refused article's partial writes are gone
                // while the box waits for an answer. The exception goes no further, and the loop
                // moves on to the next article.
                riga.rollback();
                errore(QStringLiteral("Ricalcolo fallito per l'articolo ") + codici[j] +
                           (estensioni[j].isEmpty() ? QString() : QLatin1Char(' ') + estensioni[j]) +
                           QStringLiteral(":\r") + ricalcolo::TestoErrore(e),
                       this);
            }
        }
    }
    // The single commit of the job: all the warehouses and openings are stored together here. If
    // it fails, none of the periods is kept, whatever the savepoints had accepted, and the
    // completion message is not shown.
    try {
        tr.commit();
    } catch (const std::exception& e) {
        f.Nascondi();
        errore(QStringLiteral("Errore interno durante il ricalcolo:\r") + testoErrore(e), this);
        return;
    }
    f.Nascondi();
    informa(QStringLiteral("Elaborazione completata"), this);
}

} // namespace warf
