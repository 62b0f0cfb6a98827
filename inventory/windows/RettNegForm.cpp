/*
 * Finds the articles of the current warehouse whose stored quantity is below zero and writes one
 * adjustment movement for each that is still negative when recalculated. A preview comes first: it
 * fills the grid, the article total and a flag, and the adjustment refuses to start without it and
 * takes its articles from the same open query. Causal, date and person come from the options box,
 * where the causal decides whether the person is a customer or a supplier. Each movement is
 * committed on its own and followed by a recalculation of that article's progressives. The preview
 * and the adjustment share one busy flag, which also keeps the window from closing.
 */
#include "inventory/windows/RettNegForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;
using finestra_elaborazione::errore;
using finestra_elaborazione::InCorso;
void informa(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }

// Serves both the count and the rows of the preview, so the two agree on the condition. A null
// extension matches an empty one, and a null quantity counts as 0, which leaves the article out.
// The rows are whole ANAMAG records because the adjustment later reads its code, extension and
// price from them.
const QString kAnteprima = QStringLiteral(
    "SELECT A.* FROM ANAMAG A JOIN PROGMAG P ON P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = "
    "COALESCE(A.ESTENSIONE, '') WHERE P.MAGAZZINO = :MAG AND COALESCE(P.QUANTITAPRESENTE, 0) < 0 "
    "ORDER BY A.CODICE, A.ESTENSIONE");

// The id is drawn from the generator inside the insert. Generators stand outside transactions, so
// an insert that is rolled back leaves a gap in the ids. The parameter names must match the list
// built in rettifica.
const QString kMovimento = QStringLiteral(
    "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, CODICEFORNITORE, "
    "CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, :DATA, "
    ":NOME, :CLI, :FOR, :COD, :EST, :Q, :PREZZO)");

} // namespace

// Widgets are built first, then connected, and Inizializzazione runs last because it fills the
// combo, the date and the grid created here.
TRettNegForm::TRettNegForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TRettNegForm"));
    resize(860, 620);
    auto* v = new QVBoxLayout(this);
    GroupOpzioni = new QGroupBox(QStringLiteral(" Opzioni movimenti di rettifica negativi "), this);
    auto* g = new QGridLayout(GroupOpzioni);
    auto pulsante = [](QWidget* padre, const QString& t, const char* nome) {
        return finestra_elaborazione::Pulsante(padre, t, nome, true);
    };
    ButtonCausale = pulsante(GroupOpzioni, QStringLiteral("Causale"), "ButtonCausale");
    ButtonCausale->setFlat(true);
    ComboCausale = new QComboBox(GroupOpzioni);
    ComboCausale->setObjectName(QStringLiteral("ComboCausale"));
    ComboCausale->setMinimumWidth(320);
    ButtonData = pulsante(GroupOpzioni, QStringLiteral("Data"), "ButtonData");
    ButtonData->setFlat(true);
    EditDataMov = new TEditData(GroupOpzioni);
    EditDataMov->setObjectName(QStringLiteral("EditDataMov"));
    ButtonPersona = pulsante(GroupOpzioni, QStringLiteral("&Persona"), "ButtonPersona");
    EditPersona = new QLineEdit(GroupOpzioni);
    EditPersona->setObjectName(QStringLiteral("EditPersona"));
    // Read-only, so the code arrives from the search window and is emptied when the kind of person
    // changes.
    EditPersona->setReadOnly(true);
    MemoRagSoc = new QPlainTextEdit(GroupOpzioni);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setFocusPolicy(Qt::NoFocus);
    MemoRagSoc->setMaximumHeight(48);
    g->addWidget(ButtonCausale, 0, 0);
    g->addWidget(ComboCausale, 0, 1, 1, 2);
    g->addWidget(ButtonData, 1, 0);
    g->addWidget(EditDataMov, 1, 1);
    g->addWidget(ButtonPersona, 2, 0);
    g->addWidget(EditPersona, 2, 1);
    g->addWidget(MemoRagSoc, 2, 2);
    v->addWidget(GroupOpzioni);

    auto* comandiRiga = new QHBoxLayout;
    ButtonAnteprima = pulsante(this, QString::fromUtf8("&Mostra articoli con q.tà negativa"), "ButtonAnteprima");
    ButtonRettifica = pulsante(this, QStringLiteral("&Rettifica gli articoli in negativo"), "ButtonRettifica");
    ButtonChiudi = pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi");
    comandiRiga->addWidget(ButtonAnteprima);
    comandiRiga->addWidget(ButtonRettifica);
    comandiRiga->addStretch(1);
    comandiRiga->addWidget(ButtonChiudi);
    v->addLayout(comandiRiga);

    auto* totale = new QHBoxLayout;
    totale->addWidget(new QLabel(QStringLiteral("Articoli trovati:"), this));
    LabelTotArt = new QLabel(QStringLiteral("0"), this);
    LabelTotArt->setObjectName(QStringLiteral("LabelTotArt"));
    totale->addWidget(LabelTotArt);
    totale->addStretch(1);
    v->addLayout(totale);
    GridAntep = new TZynGrid(this);
    GridAntep->setObjectName(QStringLiteral("GridAntep"));
    v->addWidget(GridAntep, 2);
    v->addWidget(new QLabel(QStringLiteral("Anomalie riscontrate durante l'elaborazione di rettifica:"), this));
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    v->addWidget(MemoRiepilogo, 1);

    TimerPersona = new QTimer(this);
    TimerPersona->setInterval(400);
    // Repeating, so it is TimerPersonaTimer that must stop it; otherwise the name would be read
    // again every 400 ms.
    TimerPersona->setSingleShot(false);

    connect(ButtonCausale, &QPushButton::clicked, this, [this] { ComboCausale->setFocus(); });
    connect(ButtonData, &QPushButton::clicked, this, [this] { EditDataMov->setFocus(); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // selects a causal by itself must call ComboCausaleSelect too, or the person button keeps its
    // old caption.
    connect(ComboCausale, &QComboBox::activated, this, plat::guarded([this] { ComboCausaleSelect(); }, this));
    connect(ButtonPersona, &QPushButton::clicked, this, plat::guarded([this] { ButtonPersonaClick(); }, this));
    // The textChanged signal also fires for setText and clear, which is what makes it work on a
    // read-only field.
    connect(EditPersona, &QLineEdit::textChanged, this, plat::guarded([this] { EditPersonaChange(); }, this));
    connect(TimerPersona, &QTimer::timeout, this, plat::guarded([this] { TimerPersonaTimer(); }, this));
    connect(ButtonAnteprima, &QPushButton::clicked, this, plat::guarded([this] { ButtonAnteprimaClick(); }, this));
    connect(ButtonRettifica, &QPushButton::clicked, this, plat::guarded([this] { ButtonRettificaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    ComandiScrittura({ButtonRettifica});
    connect(EditDataMov, &QLineEdit::returnPressed, this, [this] { ButtonPersona->setFocus(); });

    Inizializzazione();
}

// The grid is a child widget and is still alive after this body, so it lets go of QueryAntep here,
// before the query is destroyed.
TRettNegForm::~TRettNegForm() { GridAntep->SetSorgenteDati(nullptr); }

// The cast is not checked at run time: the slot given to the constructor must hold a
// TDataModuleWarf.
TDataModuleWarf* TRettNegForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Reads the kind from the list that runs parallel to the combo. A stored " f" is trimmed and
// raised to "F" and means supplier; any other value, an empty one or no selection means customer.
bool TRettNegForm::CausaleFornitore() const
{
    const int i = ComboCausale->currentIndex();
    return i >= 0 && i < ComboPersonaCausale.size() && ComboPersonaCausale[i].trimmed().toUpper() == QLatin1String("F");
}

void TRettNegForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Rettifiche su negativi"));
    // The preview reads through the read transaction of the database, while the movements are
    // written through IBTransaction1.
    QueryAntep.setDatabase(&ctx->IBDatabase1);
    QueryAntep.setTransaction(&ctx->IBDatabase1.readTransaction());
    GridAntep->CodiceProgetto = dm->CodiceProgetto;
    GridAntep->Utente = ctx->NumUtente;
    GridAntep->NomeTabella = QStringLiteral("ANAMAG");
    GridAntep->Ditta = ctx->Ditta;
    // The preview keeps its own order, by code and extension.
    GridAntep->OrdinaPerChiavePrimaria = false;
    GridAntep->AbilitaOrdinamento = false;
    GridAntep->SetSorgenteDati(&QueryAntep);
    caricaCausali();
    // Adding the first item to an empty combo selects it. Going back to -1 forces a deliberate
    // choice, since the person search and the adjustment both refuse a negative index.
    ComboCausale->setCurrentIndex(-1);
    EditDataMov->setText(plat::dateToStr(QDate::currentDate()));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitRettNegForm;
}

// Fills the combo and two lists that share its index: row 3 of the combo is entry 3 of both.
// Anything that adds, removes or sorts must treat all three alike. It appends without clearing, so
// a second call would double the entries.
void TRettNegForm::caricaCausali()
{
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, PERSONA FROM CAUMAG1 ORDER BY DESCRIZIONE"));
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString codice = s.field(0).asString().trimmed();
        ComboCausale->addItem(codice + QStringLiteral(" - ") + s.field(1).asString());
        ComboCodiceCausale << codice;
        ComboPersonaCausale << (s.field(2).isNull() ? QString() : s.field(2).asString());
    }
    s.close();
}

// The button caption doubles as memory of the current kind. It starts as "Persona", so the first
// choice always changes it; moving from one customer causal to another keeps the person already
// chosen.
void TRettNegForm::ComboCausaleSelect()
{
    const QString didascalia = CausaleFornitore() ? QStringLiteral("&Fornitore") : QStringLiteral("&Cliente");
    if (ButtonPersona->text() == didascalia) return;
    // The person belongs to the kind of the causal: another kind empties it.
    ButtonPersona->setText(didascalia);
    EditPersona->clear();
}

// The causal must come first because it decides which of the two search windows opens. Leaving the
// search without a choice keeps the previous person.
void TRettNegForm::ButtonPersonaClick()
{
    if (ComboCausale->currentIndex() < 0) {
        avviso(QStringLiteral("È necessario specificare prima la causale"), this);
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    if (!ApriFinestra(CausaleFornitore() ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r)) {
        avviso(TestoFinestraNonDisponibile(), this);
        return;
    }
    if (!r.Scelto) return;
    EditPersona->setText(r.Valori[QStringLiteral("CODICE")].toString());
}

// The old name goes at once, so it is not shown beside a new code. Starting a running timer
// restarts it, so the name is looked up 400 ms after the last change, once for a quick series of
// changes.
void TRettNegForm::EditPersonaChange()
{
    MemoRagSoc->clear();
    TimerPersona->start();
}

// Looks the code up among suppliers or customers according to the causal selected at this moment.
// An empty code, an unknown one or a null name leaves the memo empty, as EditPersonaChange left
// it.
void TRettNegForm::TimerPersonaTimer()
{
    TimerPersona->stop();
    const QString codice = EditPersona->text().trimmed();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s,
                      CausaleFornitore() ? QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :C")
                                         : QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    s.execQuery();
    if (!s.eof() && !s.field(0).isNull()) MemoRagSoc->setPlainText(s.field(0).asString());
    s.close();
}

void TRettNegForm::ButtonChiudiClick() { close(); }

bool TRettNegForm::canClose() { return !inCorso_; }

void TRettNegForm::ButtonAnteprimaClick()
{
    // Tested before the flag is taken, so a click that arrives while either command is running is
    // ignored.
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    anteprima();
}

// Counts first and then opens the rows, so the total is known without fetching them all. It does
// not test the busy flag itself, which lets rettifica call it at the end of its own run.
void TRettNegForm::anteprima()
{
    TElaborazioneFasi f(this, nullptr, 1);
    f.Mostra(QStringLiteral("Calcolo in corso..."));
    TTabXForm* ctx = Contesto();
    const int magazzino = DM()->MagazzinoCorrente.toInt();
    {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) FROM (") + kAnteprima + QLatin1Char(')'),
                          {{QStringLiteral("MAG"), magazzino}});
        s.execQuery();
        totaleArticoli_ = s.field(0).asInteger();
        s.close();
    }
    LabelTotArt->setText(QString::number(totaleArticoli_));
    QueryAntep.close();
    ImpostaIstruzione(QueryAntep, kAnteprima, {{QStringLiteral("MAG"), magazzino}});
    QueryAntep.open();
    // Set after the open, so a first preview that fails does not count as done.
    anteprima_ = true;
    f.Nascondi();
}

void TRettNegForm::ButtonRettificaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    rettifica();
}

// Returns true when the loop has gone through all the articles, and false for a refusal, a No or
// an error. False does not mean that nothing was written: if article 5 fails, movements already
// committed for the first four remain.
bool TRettNegForm::rettifica()
{
    // Refusals, in order; nothing is written before the question.
    if (ComboCausale->currentIndex() < 0) {
        avviso(QString::fromUtf8("Per proseguire è necessario indicare la causale da assegnare ai movimenti da creare"), this);
        ComboCausale->setFocus();
        return false;
    }
    const QString dataDigitata = EditDataMov->text().trimmed();
    QDate data;
    // The conversion also fills data, which becomes the movement date; the text as typed goes into
    // the operation name.
    if (dataDigitata.isEmpty() || !plat::strToDate(dataDigitata, data)) {
        avviso(QString::fromUtf8("Per proseguire è necessario indicare la data da assegnare ai movimenti da creare"), this);
        EditDataMov->setFocus();
        return false;
    }
    if (EditPersona->text().trimmed().isEmpty()) {
        avviso(QString::fromUtf8("Per proseguire è necessario indicare la persona da assegnare ai movimenti da creare"), this);
        ButtonPersona->setFocus();
        return false;
    }
    // Both tests are needed: the flag stays set after an earlier preview, but if a later one fails
    // to reopen the query, active() is false.
    if (!anteprima_ || !QueryAntep.active()) {
        informa(QStringLiteral("Calcolare prima l'anteprima"), this);
        return false;
    }
    if (QueryAntep.isEmpty()) {
        avviso(QString::fromUtf8("Non è stato individuato nessun articolo con quantità presente negativa"), this);
        return false;
    }
    if (plat::messageDlg(QStringLiteral("Effettuare la rettifica?"), plat::MsgType::Confirmation, plat::mbYesNo,
                         BottonePredefinito(TPredefinito::No), this) != plat::mrYes)
        return false;

    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    const QString causale = ComboCodiceCausale[ComboCausale->currentIndex()];
    const bool fornitore = CausaleFornitore();
    const QString persona = EditPersona->text().trimmed();
    QString proponi;
    {
        plat::Statement s(&db, &db.readTransaction());
        ImpostaIstruzione(s, QStringLiteral("SELECT PROPONIPREZZOACQVEND FROM CAUMAG1 WHERE CODICE = :C"),
                          {{QStringLiteral("C"), causale}});
        s.execQuery();
        if (!s.eof() && !s.field(0).isNull()) proponi = s.field(0).asString().trimmed().toUpper();
        s.close();
    }
    // An empty or null setting and "A" take the net purchase price; any other value, such as "V",
    // takes the sale price.
    const QString colonnaPrezzo =
        proponi.isEmpty() || proponi == QLatin1String("A") ? QStringLiteral("PREZZOACQUISTONETTO") : QStringLiteral("PREZZOVENDITA");

    // The rows of the preview as they are now: the loop changes them.
    struct Articolo {
        QString codice, estensione;
        QVariant prezzo;
    };
    std::vector<Articolo> articoli;
    QueryAntep.first();
    while (!QueryAntep.eof()) {
        const plat::Field& p = QueryAntep.fieldByName(colonnaPrezzo);
        const QString est = QueryAntep.fieldByName(QStringLiteral("ESTENSIONE")).isNull()
                                ? QString()
                                : QueryAntep.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        // A null price stays null up to the movement instead of turning into 0.
        articoli.push_back({QueryAntep.fieldByName(QStringLiteral("CODICE")).asString(), est,
                            p.isNull() ? QVariant() : QVariant(p.asFloat())});
        QueryAntep.next();
    }

    // Held for the whole run, refused while a closing holds the warehouse.
    QString rifiuto;
    // Kept in a local until the method returns, so the final preview also runs while it is held.
    // On a refusal nothing has been written yet.
    const auto presa = dm->ProvaPresaMovimenti(dm->MagazzinoCorrente.toInt(), rifiuto);
    if (!presa) {
        avviso(rifiuto, this);
        return false;
    }
    TElaborazioneFasi f(this, nullptr, 1);
    f.BloccaComandi({ButtonAnteprima, ButtonRettifica, ButtonChiudi, GroupOpzioni});
    f.Info().Label1->setText(QStringLiteral("Inserimento rettifica"));
    f.Mostra();
    f.MostraAvanzamento();
    // The user has no button to stop the run halfway.
    f.Info().ButtonAnnulla->hide();
    const QString magazzino = dm->MagazzinoCorrente;
    const QString apertura = dm->IDAperturaCorrente;
    const QString oggi = plat::dateToStr(QDate::currentDate());
    plat::Transaction& tr = ctx->IBTransaction1;
    // The total counted by the preview serves the progress display, with the number of copied rows
    // as fallback when it is 0.
    const qsizetype totale = totaleArticoli_ > 0 ? totaleArticoli_ : qsizetype(articoli.size());
    bool fallito = false;
    for (qsizetype n = 0; n < qsizetype(articoli.size()); ++n) {
        const Articolo& a = articoli[size_t(n)];
        f.Avanza(n + 1, totale, QStringLiteral("Articolo: ") + a.codice + QLatin1Char(' ') + a.estensione);
        // The preview trusts the stored quantity; here it is worked out again. Stored -4 but
        // recalculated 6 gives 6000 thousandths, above 10, so the article is noted in the memo and
        // skipped. Recalculated -2.5 gives -2500 and goes on to a movement of 2.5.
        const double q = dm->CalcolaQuantitaPresente(magazzino, apertura, QString(), oggi, a.codice, a.estensione);
        // Above 0.01 the article is no longer negative.
        if (std::llround(q * 1000.0) > 10) {
            MemoRiepilogo->appendPlainText(QStringLiteral("L'articolo ") + a.codice + QLatin1Char(' ') + a.estensione +
                                           QString::fromUtf8(" se ricalcolato non ha quantità presente negativa"));
            continue;
        }
        // The person fills the customer or the supplier column and the other stays null. The
        // quantity loses its sign, and an empty extension goes back to null.
        const ParametriSql p{{QStringLiteral("MAG"), magazzino.toInt()},
                             {QStringLiteral("CAU"), causale},
                             {QStringLiteral("DATA"), data},
                             {QStringLiteral("NOME"), QStringLiteral("RT. NEG. ") + dataDigitata},
                             {QStringLiteral("CLI"), fornitore ? QVariant() : QVariant(persona)},
                             {QStringLiteral("FOR"), fornitore ? QVariant(persona) : QVariant()},
                             {QStringLiteral("COD"), a.codice},
                             {QStringLiteral("EST"), a.estensione.isEmpty() ? QVariant() : QVariant(a.estensione)},
                             {QStringLiteral("Q"), std::fabs(q)},
                             {QStringLiteral("PREZZO"), a.prezzo}};
        try {
            // commitRetaining keeps the transaction open, so from the second movement on it is
            // normally already active.
            tr.startIfNeeded();
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s, kMovimento, p);
            s.execute();
            // Committed before the progressives are recalculated, so a failure of the
            // recalculation does not undo the movement.
            tr.commitRetaining();
        } catch (const std::exception&) {
            try {
                // A rollback that fails is swallowed so that the first error is still recorded and
                // shown.
                if (tr.inTransaction()) tr.rollbackRetaining();
            } catch (...) {
            }
            SalvaErroreSql(kMovimento, p);
            f.Nascondi();
            errore(QStringLiteral("Errore interno durante l'inserimento dei movimenti di rettifica"), this);
            fallito = true;
            break;
        }
        QString messaggio;
        // An error here ends the run like a failed insert. Both leave by break, not return, so the
        // frame is hidden and the commands are unlocked below.
        if (!dm->RicalcoloProgMag(magazzino, apertura, QString(), oggi, a.codice, a.estensione, messaggio)) {
            f.Nascondi();
            errore(messaggio, this);
            fallito = true;
            break;
        }
    }
    f.Nascondi();
    f.SbloccaComandi();
    // The copying loop left the query at its end; this puts the grid back on the first row, also
    // after an error.
    QueryAntep.first();
    if (fallito) return false;
    // Reads the list and total again after the new progressives; after an error the old preview
    // stays on show.
    anteprima();
    informa(QStringLiteral("Elaborazione completata"), this);
    return true;
}

} // namespace warf
