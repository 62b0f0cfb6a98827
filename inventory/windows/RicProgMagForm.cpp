/*
 * Recalculates the stored stock figures (progressives) of one article, or of the articles of one
 * or more warehouses, and then their serial figures. Both commands follow the same path: normalise
 * the extensions, ask for confirmation, drive the TRicalcoloProgMag engine warehouse by warehouse,
 * run TRicalcoloSer, then commit. One transaction spans the whole path, so an early return leaves
 * before the commit and none of the run's steps is confirmed on its own. The radio choice read
 * through ItemIndex decides the warehouses for both commands, and inCorso_ keeps a second run or a
 * close from starting meanwhile.
 */
#include "inventory/windows/RicProgMagForm.h"

#include <QHBoxLayout>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Riepilogo.h"
#include "framework/ui/register/ApriFinestre.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RegolarizzaEstensione.h"
#include "warehouse/recalc/RicalcoloProgMag.h"
#include "warehouse/recalc/RicalcoloSer.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;
using finestra_elaborazione::errore;
using finestra_elaborazione::InCorso;
using TransazioneRun = finestra_elaborazione::TransazioneComando;

// The extension normalisation that opens both runs, in the run's
// transaction: false once its failure has been shown.
bool regolarizzaEstensione(TElaborazioneFasi& f, plat::Transaction& tr, QWidget* w)
{
    // The exception stops here and becomes a message plus false, so the callers need only test the
    // result and return; no article has been recalculated at that point.
    try {
        RegolarizzaEstensioneV2(tr);
    } catch (const std::exception& e) {
        f.Nascondi();
        errore(QStringLiteral("Regolarizzazione estensione fallita:\r") + ricalcolo::TestoErrore(e), w);
        return false;
    }
    return true;
}

// Today at midnight, with no time of day, used as the end of the period handed to the engine.
QDateTime oggi() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

// Code and extension as the database compares them: trailing blanks do not
// count.
QString chiave(QString codice, QString estensione)
{
    while (codice.endsWith(QLatin1Char(' '))) codice.chop(1);
    while (estensione.endsWith(QLatin1Char(' '))) estensione.chop(1);
    // The zero character keeps the two parts apart: code "AB" with extension "C" and code "A" with
    // extension "BC" would both read "ABC" without it. Serial rows and article lists come from
    // different queries, so both sides must pass through here before they are compared.
    return codice + QChar(0) + estensione;
}

// Articles between two reads of the cancel flag: every article of a short
// list, some two hundred steps of a long one.
qsizetype passoDi(qsizetype totale) { return totale <= 2000 ? 1 : totale / 200; }

} // namespace

TRicProgMagForm::TRicProgMagForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TRicProgMagForm"));
    resize(780, 520);
    auto* v = new QVBoxLayout(this);
    auto pulsante = [this](const QString& t, const char* nome) {
        return finestra_elaborazione::Pulsante(this, t, nome, true);
    };
    LabelMagazzinoCorrente = new QLabel(this);
    LabelMagazzinoCorrente->setObjectName(QStringLiteral("LabelMagazzinoCorrente"));
    v->addWidget(LabelMagazzinoCorrente);

    auto* articolo = new QHBoxLayout;
    ButtonArticolo = pulsante(QStringLiteral("&Articolo"), "ButtonArticolo");
    EditCodice = new QLineEdit(this);
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    EditCodice->setMaxLength(30);
    EditEstensione = new QLineEdit(this);
    EditEstensione->setObjectName(QStringLiteral("EditEstensione"));
    EditEstensione->setMaxLength(3);
    EditEstensione->setFixedWidth(60);
    articolo->addWidget(ButtonArticolo);
    articolo->addWidget(EditCodice, 1);
    articolo->addWidget(EditEstensione);
    v->addLayout(articolo);

    CheckRecuperoUbicazioni = new QCheckBox(QStringLiteral("Recupera ubicazioni mancanti da esercizi precedenti"), this);
    CheckRecuperoUbicazioni->setObjectName(QStringLiteral("CheckRecuperoUbicazioni"));
    v->addWidget(CheckRecuperoUbicazioni);

    RadioGroupArticoliRicalcolo = new QGroupBox(QStringLiteral("Ricalcolo magazzino "), this);
    RadioGroupArticoliRicalcolo->setObjectName(QStringLiteral("RadioGroupArticoliRicalcolo"));
    auto* gruppo = new QVBoxLayout(RadioGroupArticoliRicalcolo);
    RadioSoloMovimentati =
        new QRadioButton(QStringLiteral("Solo articoli movimentati (solo magazzino corrente)"), RadioGroupArticoliRicalcolo);
    RadioTuttiArticoli =
        new QRadioButton(QStringLiteral("Tutti gli articoli (su tutti i magazzini)"), RadioGroupArticoliRicalcolo);
    // The start choice is the narrower one, index 0: current warehouse only.
    RadioSoloMovimentati->setChecked(true);
    gruppo->addWidget(RadioSoloMovimentati);
    gruppo->addWidget(RadioTuttiArticoli);
    v->addWidget(RadioGroupArticoliRicalcolo);
    LabelNota = new QLabel(QStringLiteral("Nota: il settaggio vale sia per RICALCOLA ART che per RICALCOLA MAG"), this);
    v->addWidget(LabelNota);

    auto* comandiRiga = new QHBoxLayout;
    ButtonRicalcolaArt = pulsante(QStringLiteral("Ricalcola &Art."), "ButtonRicalcolaArt");
    ButtonRicalcolaMag = pulsante(QStringLiteral("Ricalcola &Mag."), "ButtonRicalcolaMag");
    ButtonChiudi = pulsante(QStringLiteral("&Chiudi"), "ButtonChiudi");
    comandiRiga->addWidget(ButtonRicalcolaArt);
    comandiRiga->addWidget(ButtonRicalcolaMag);
    comandiRiga->addStretch(1);
    comandiRiga->addWidget(ButtonChiudi);
    v->addLayout(comandiRiga);

    LabelRiepilogo = new QLabel(QStringLiteral("Riepilogo:"), this);
    v->addWidget(LabelRiepilogo);
    MemoRiepilogo = NuovoMemoRiepilogo(this);
    v->addWidget(MemoRiepilogo, 1);

    connect(ButtonArticolo, &QPushButton::clicked, this, plat::guarded([this] { ButtonArticoloClick(); }, this));
    connect(ButtonRicalcolaArt, &QPushButton::clicked, this, plat::guarded([this] { ButtonRicalcolaArtClick(); }, this));
    connect(ButtonRicalcolaMag, &QPushButton::clicked, this, plat::guarded([this] { ButtonRicalcolaMagClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    // Enter in the code goes on to the extension, then to the command.
    connect(EditCodice, &QLineEdit::returnPressed, this, [this] { EditEstensione->setFocus(); });
    connect(EditEstensione, &QLineEdit::returnPressed, this, [this] { ButtonRicalcolaArt->setFocus(); });

    // This must follow the creation of the widgets, since it fills the warehouse label and sets
    // the tick box.
    Inizializzazione();
    // Only the user's ticks write the setting, not the start.
    connect(CheckRecuperoUbicazioni, &QCheckBox::clicked, this,
            plat::guarded([this] { CheckRecuperoUbicazioniClick(); }, this));
    // These are the controls whose handlers change stored data; article search and close only read
    // or leave. Each of the three handlers also asks ModificaConsentita itself before it acts.
    ComandiScrittura({ButtonRicalcolaArt, ButtonRicalcolaMag, CheckRecuperoUbicazioni});
}

TRicProgMagForm::~TRicProgMagForm() = default;

// The cast is unchecked, so the slot given to the constructor has to hold a TDataModuleWarf.
TDataModuleWarf* TRicProgMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// 0 stands for the current warehouse and its moved articles, 1 for the whole set of warehouses.
// For the single article command only the warehouse part of the choice matters.
int TRicProgMagForm::ItemIndex() const { return RadioTuttiArticoli->isChecked() ? 1 : 0; }

// A value other than 1 selects the first choice, so there is no invalid index.
void TRicProgMagForm::SetItemIndex(int item)
{
    (item == 1 ? RadioTuttiArticoli : RadioSoloMovimentati)->setChecked(true);
}

// The widgets that both runs hand to BloccaComandi. The setting box and the radio group are among
// them because they are inputs of the run; a new widget that starts or steers a run belongs here
// too.
QList<QWidget*> TRicProgMagForm::comandi() const
{
    return {ButtonArticolo, ButtonRicalcolaArt, ButtonRicalcolaMag, ButtonChiudi, EditCodice,
            EditEstensione, CheckRecuperoUbicazioni, RadioGroupArticoliRicalcolo};
}

void TRicProgMagForm::memo(const QString& riga) { MemoRiepilogo->appendPlainText(riga); }

void TRicProgMagForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    // The check comes before the title and the label, which both show the current warehouse.
    finestra_elaborazione::VerificaMagazzinoEApertura(*dm, this);
    const QString descrizione =
        finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Ricalcolo progressivi magazzino"));
    // Just the text "1" ticks the box; a setting that is empty or holds something else leaves it
    // clear.
    CheckRecuperoUbicazioni->setChecked(dm->ValoreTabX(QStringLiteral("RecuperoUbicazioni"), false) ==
                                        QLatin1String("1"));
    LabelMagazzinoCorrente->setText(QStringLiteral("Magazzino corrente: ") + dm->MagazzinoCorrente +
                                    QStringLiteral(" - ") + descrizione);
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitRicProgMagForm;
}

void TRicProgMagForm::CheckRecuperoUbicazioniClick()
{
    if (!ModificaConsentita()) {
        // The box goes back to the stored setting.
        QSignalBlocker blocco(CheckRecuperoUbicazioni);
        CheckRecuperoUbicazioni->setChecked(DM()->ValoreTabX(QStringLiteral("RecuperoUbicazioni"), false) ==
                                            QLatin1String("1"));
        return;
    }
    const QString valore = CheckRecuperoUbicazioni->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (!DM()->SettaValoreTabX(QStringLiteral("RecuperoUbicazioni"), valore, false))
        errore(QStringLiteral("Errore interno durante la memorizzazione dell'impostazione RecuperoUbicazioni"), this);
}

void TRicProgMagForm::ButtonArticoloClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DM()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    if (!ApriFinestra(Finestre::RicercaArticolo, r)) {
        avviso(TestoFinestraNonDisponibile(), this);
        return;
    }
    // Without a choice the two fields keep what the user had typed.
    if (!r.Scelto) return;
    EditCodice->setFocus();
    EditCodice->setText(r.Valori[QStringLiteral("CODICE")].toString());
    EditEstensione->setText(r.Valori[QStringLiteral("ESTENSIONE")].toString());
}

void TRicProgMagForm::ButtonChiudiClick() { close(); }

// The window refuses to close during a run, because the run works on its widgets and on references
// to its members.
bool TRicProgMagForm::canClose() { return !inCorso_; }

void TRicProgMagForm::ButtonRicalcolaArtClick()
{
    if (!ModificaConsentita()) return;
    // A click that arrives while a run is under way is dropped. The local object below spans the
    // call, so none of the early returns inside the run has to deal with the flag.
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    ricalcolaArticolo();
}

void TRicProgMagForm::ButtonRicalcolaMagClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    ricalcolaMagazzino();
}

// Gives one entry per warehouse in code order, paired with its most recent opening by
// DATAAPERTURA. A warehouse without openings is still listed, with 0 as its opening. With `tutti`
// false the list holds the current warehouse at most.
std::vector<TRicProgMagForm::MagazzinoApertura> TRicProgMagForm::magazzini(plat::Transaction& tr, bool tutti)
{
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    QString sql = QStringLiteral(
        "SELECT M.CODICE, COALESCE((SELECT FIRST 1 A.IDAPERTURA FROM APERTUREMAG A WHERE A.MAGAZZINO = M.CODICE "
        "ORDER BY A.DATAAPERTURA DESC), 0) FROM MAGAZZINI M");
    ParametriSql p;
    if (!tutti) {
        sql += QStringLiteral(" WHERE M.CODICE = :MAG");
        p.push_back({QStringLiteral("MAG"), DM()->MagazzinoCorrente.toInt()});
    }
    ImpostaIstruzione(s, sql + QStringLiteral(" ORDER BY M.CODICE"), p);
    std::vector<MagazzinoApertura> r;
    for (s.execQuery(); !s.eof(); s.next()) r.push_back({s.field(0).asInteger(), s.field(1).asInteger()});
    s.close();
    return r;
}

// Replaces the contents of the two lists with the articles moved from `inizio` to today, plus
// those with rows in MOVORD, which are taken whatever their date. The lists are parallel: the same
// index gives the code and extension of one article.
void TRicProgMagForm::ArticoliMovimentati(plat::Transaction& tr, int magazzino, const QDateTime& inizio,
                                          QStringList& codici, QStringList& estensioni)
{
    codici.clear();
    estensioni.clear();
    plat::Statement s(tr.database(), &tr);
    // UNION, unlike UNION ALL, drops duplicates: an article with ten movements and two order rows
    // comes out once. The COALESCE makes a null extension and an empty one the same article, which
    // would otherwise be listed twice.
    ImpostaIstruzione(
        s,
        QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM MOVMAG WHERE MAGAZZINO = :MAG "
                       "AND DATA >= :INIZIO AND DATA <= CURRENT_DATE UNION SELECT CODICEARTICOLO, "
                       "COALESCE(ESTENSIONECODICEART, '') FROM MOVORD WHERE MAGAZZINO = :MAG ORDER BY 1, 2"),
        {{QStringLiteral("MAG"), magazzino}, {QStringLiteral("INIZIO"), inizio}});
    for (s.execQuery(); !s.eof(); s.next()) {
        // Rows that name no article are skipped as a whole, so the two lists stay the same length.
        if (s.field(0).isNull()) continue;
        codici << s.field(0).asString();
        estensioni << s.field(1).asString();
    }
    s.close();
}

// Tells whether no movement of the warehouse is older than `inizio`. With a start on 1 January, an
// earliest movement on 5 January gives true and one on the previous 31 December gives false.
bool TRicProgMagForm::PeriodoConTuttaLaStoria(plat::Transaction& tr, int magazzino, const QDateTime& inizio)
{
    plat::Statement s(tr.database(), &tr);
    ImpostaIstruzione(s, QStringLiteral("SELECT MIN(DATA) FROM MOVMAG WHERE MAGAZZINO = :MAG"),
                      {{QStringLiteral("MAG"), magazzino}});
    s.execQuery();
    // MIN without grouping returns one row even on an empty table, so the field can be read
    // without testing for the end; null then means no dated movement, which counts as true.
    // Midnight is added to compare like with like, and a movement on the starting day itself is
    // still inside the period.
    const bool tutta = s.field(0).isNull() || QDateTime(s.field(0).asDate(), QTime(0, 0)) >= inizio;
    s.close();
    return tutta;
}

// Returns true only after the commit. A missing code, an unknown article, a refused confirmation
// or a failed step each return false before it.
bool TRicProgMagForm::ricalcolaArticolo()
{
    MemoRiepilogo->clear();
    const QString codice = EditCodice->text();
    const QString estensione = EditEstensione->text();
    // Trimming serves this test alone; the code goes on to the queries and the engine as typed.
    if (codice.trimmed().isEmpty()) {
        avviso(QStringLiteral("Specificare un articolo"), this);
        return false;
    }
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // Declared before the transaction and therefore destroyed after it, on every way out.
    TElaborazioneFasi f(this, nullptr, 1);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    f.Mostra(QStringLiteral("Regolarizzazione estensione"));
    TransazioneRun run(db);
    plat::Transaction& tr = run.tr;
    // The normalisation precedes the lookup so that the search below, in the same transaction,
    // sees the extensions as it leaves them.
    if (!regolarizzaEstensione(f, tr, this)) return false;
    {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = :COD AND COALESCE(ESTENSIONE, '') = :EST"),
                          {{QStringLiteral("COD"), codice}, {QStringLiteral("EST"), estensione}});
        s.execQuery();
        const qint64 n = s.field(0).asInt64();
        s.close();
        if (n == 0) {
            f.Nascondi();
            avviso(QString::fromUtf8("Attenzione: l'articolo specificato non è stato trovato in anagrafica"), this);
            return false;
        }
    }
    f.Nascondi();
    // The default button is No, so a stray Enter does not start the recalculation. The
    // normalisation has already run by now, but a refusal returns before the commit.
    if (plat::messageDlg(QStringLiteral("Effettuare il ricalcolo?"), plat::MsgType::Confirmation, plat::mbYesNo,
                         BottonePredefinito(TPredefinito::No), this) != plat::mrYes)
        return false;

    f.Mostra(QStringLiteral("Ricalcolo progressivi articolo"));
    const auto elenco = magazzini(tr, ItemIndex() == 1);
    const QString articolo = codice + QLatin1Char(' ') + estensione;
    memo(QStringLiteral("Ricalcolo progressivi articolo ") + articolo);
    const bool ubicazioni = dm->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false) == QLatin1String("1");
    // Writes the error to the summary and closes the phase as failed. It returns false so that
    // each catch can report and leave in one statement.
    auto fallito = [&](const std::exception& e) {
        memo(QStringLiteral("Ricalcolo fallito:"));
        memo(ricalcolo::TestoErrore(e));
        f.Fallimento(QString(), QString());
        return false;
    };
    TRicalcoloProgMag motore(nullptr, ctx, &tr);
    // The tick is read once, ahead of the loop, so one value holds for the warehouses of this run.
    motore.ImpostaRecuperoUbicazioni(CheckRecuperoUbicazioni->isChecked());
    for (const MagazzinoApertura& m : elenco) {
        try {
            // The order matters: the engine gets its warehouse and period first, then the article,
            // and only then calculates and stores. The same engine object is set again for each
            // warehouse.
            motore.ImpostaApertura(m.magazzino, m.apertura, oggi());
            motore.CaricaArticolo(codice, estensione);
            motore.CalcolaEMemorizza(false);
        } catch (const std::exception& e) {
            return fallito(e);
        }
        // The locations come after the progressives of the same warehouse have been stored, and
        // only where location management is on. A failure arrives here as false, not as an
        // exception, hence the separate message.
        if (ubicazioni && !dm->CalcoloGiacenze(QString::number(m.magazzino), codice, estensione)) {
            f.Nascondi();
            errore(QStringLiteral("Elaborazione fallita nel ricalcolo ubicazioni"), this);
            return false;
        }
    }
    memo(QStringLiteral("Ricalcolo progressivi seriali ") + articolo);
    f.Mostra(QStringLiteral("Ricalcolo progressivi seriali"));
    // The serials are recalculated once per article, outside the warehouse loop. The commit sits
    // inside the try so that a failure of the commit itself is reported like one of the
    // calculation.
    try {
        TRicalcoloSer seriali(nullptr, ctx, &tr);
        seriali.RicalcolaSerialiArticolo(codice, estensione, false);
        tr.commit();
    } catch (const std::exception& e) {
        return fallito(e);
    }
    f.Nascondi();
    f.SbloccaComandi();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

// Runs in two passes over the same article lists: progressives by warehouse, then serials.
// Cancelling or failing in the first pass returns before the second and before the commit.
bool TRicProgMagForm::ricalcolaMagazzino()
{
    MemoRiepilogo->clear();
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    TElaborazioneFasi f(this, nullptr, 1);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    f.Info().Label1->setAlignment(Qt::AlignHCenter);
    f.Mostra(QStringLiteral("Regolarizzazione estensione"));
    TransazioneRun run(db);
    plat::Transaction& tr = run.tr;
    if (!regolarizzaEstensione(f, tr, this)) return false;
    f.Nascondi();
    if (plat::messageDlg(QStringLiteral("Avviare il ricalcolo?"), plat::MsgType::Confirmation, plat::mbYesNo,
                         BottonePredefinito(TPredefinito::No), this) != plat::mrYes)
        return false;

    f.Mostra(QStringLiteral("Inizializzazione"));
    const bool ubicazioni = dm->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false) == QLatin1String("1");
    TRicalcoloProgMag motore(nullptr, ctx, &tr);
    motore.ImpostaRecuperoUbicazioni(CheckRecuperoUbicazioni->isChecked());
    TInfoElabForm& info = f.Info();

    // Callers go on only with Completato; the other two end the run alike and differ in what the
    // user has been told.
    enum class Esito { Completato, Annullato, Fallito };
    auto fallito = [&](const std::exception& e) {
        memo(QStringLiteral("Ricalcolo fallito:"));
        memo(ricalcolo::TestoErrore(e));
        f.Fallimento(QString(), QString());
        return Esito::Fallito;
    };
    // These outlive the warehouse pass on purpose. They are filled by the engine's read, by
    // ArticoliMovimentati or from the article register, depending on the case, and the serial pass
    // at the end walks them again.
    QStringList codici, estensioni;
    // One warehouse's articles, in chunks with the bar and the cancel
    // between them; with `trova` the moved articles of the engine's period
    // as the engine finds them on its one read of the warehouse (the bar
    // at zero while it reads).
    auto ricalcolaArticoli = [&](int magazzino, bool trova) {
        // The progress and location callbacks both stop the engine by returning false, and its own
        // false does not tell which of them did. These two flags keep the reason.
        bool ubicazioneFallita = false;
        bool annullato = false;
        auto annulla = [&] {
            memo(QStringLiteral("Elaborazione interrotta"));
            return Esito::Annullato;
        };
        std::unique_ptr<TRicalcoloProgMag::Passaggio> passaggio;
        int periodo = 0;
        if (trova) {
            // The read takes its period from the engine, so ImpostaApertura must have been called
            // before this function is entered with `trova` set.
            passaggio = std::make_unique<TRicalcoloProgMag::Passaggio>(motore);
            TRicalcoloProgMag::Articoli movimentati;
            movimentati.righe = false;
            // A row that already holds its figures is left as it is: a
            // warehouse recalculated again rewrites only what moved.
            periodo = passaggio->AggiungiPeriodo(motore.PeriodoImpostato(), movimentati, true);
            try {
                // A false from the progress callback means the user cancelled while the warehouse
                // was being read; nothing has been calculated yet.
                if (!passaggio->Leggi([&] { return f.Avanza(0, 0); })) return annulla();
            } catch (const std::exception& e) {
                return fallito(e);
            }
            // Copies the articles found into the outer lists, which the progress text below and
            // the serial pass depend on.
            passaggio->Elenco(periodo, codici, estensioni);
        }
        const qsizetype totale = codici.size();
        TRicalcoloProgMag::Lotto lotto;
        // Up to 2000 articles the step is 1; 2001 give 10 and 5000 give 25, so a long list still
        // reports about two hundred times.
        lotto.passo = passoDi(totale);
        lotto.avanza = [&](qsizetype fatti, qsizetype tot) {
            // The call that reports the end has `fatti` equal to `tot`, one past the last article:
            // with three articles, index 3 does not exist. The line is left empty then.
            const QString riga =
                fatti < tot ? QStringLiteral("Articolo ") + codici[fatti] + QLatin1Char(' ') + estensioni[fatti] : QString();
            if (f.Avanza(fatti, tot, riga)) return true;
            annullato = true;
            return false;
        };
        // The callback is set only with location management on. It asks the engine for the current
        // article because the engine, not this function, walks the list.
        if (ubicazioni)
            lotto.consegna = [&](qsizetype) {
                if (dm->CalcoloGiacenze(QString::number(magazzino), motore.Codice(), motore.Estensione())) return true;
                ubicazioneFallita = true;
                return false;
            };
        try {
            // With a pass open the engine calculates from the data it has already read; otherwise
            // it works from the lists given to it.
            if (passaggio ? passaggio->Calcola(periodo, lotto) : motore.CalcolaArticoli(codici, estensioni, lotto))
                return Esito::Completato;
        } catch (const std::exception& e) {
            return fallito(e);
        }
        // The cancel is tested first and leaves its line in the summary; a location failure gets a
        // message box instead.
        if (annullato) return annulla();
        if (ubicazioneFallita) {
            f.Nascondi();
            errore(QStringLiteral("Elaborazione fallita nel ricalcolo ubicazioni"), this);
        }
        return Esito::Fallito;
    };

    try {
        if (ItemIndex() == 0) {
            info.Label1->setText(QStringLiteral("Ricalcolo progressivi articoli"));
            f.MostraAvanzamento();
            memo(QStringLiteral("Ricalcolo progressivi articoli"));
            const int corrente = dm->MagazzinoCorrente.toInt();
            // The opening must be set before DataInizio is asked for, since the start of the
            // period comes from it.
            motore.ImpostaApertura(corrente, dm->IDAperturaCorrente.toInt(), oggi());
            // A period holding the warehouse's whole history is read once,
            // its moved articles found on that read; a later one lists
            // them first (its movements alone), the engine then reads those.
            const bool storiaIntera = PeriodoConTuttaLaStoria(tr, corrente, motore.DataInizio());
            // When the whole history is in the period the lists stay empty here, and the engine's
            // read fills them.
            if (!storiaIntera) ArticoliMovimentati(tr, corrente, motore.DataInizio(), codici, estensioni);
            if (ricalcolaArticoli(corrente, storiaIntera) != Esito::Completato) return false;
        } else {
            info.Label1->clear();
            f.MostraAvanzamento();
            const auto elenco = magazzini(tr, true);
            plat::Statement s(&db, &tr);
            // The whole article register, read once and reused for each warehouse, so an article
            // is recalculated even where it never moved.
            s.setSql(QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM ANAMAG ORDER BY CODICE, ESTENSIONE"));
            for (s.execQuery(); !s.eof(); s.next()) {
                codici << s.field(0).asString();
                estensioni << s.field(1).asString();
            }
            s.close();
            for (const MagazzinoApertura& m : elenco) {
                info.BarraProgresso->setValue(0);
                info.Label1->setText(QStringLiteral("Ricalcolo progr. art. mag. ") + QString::number(m.magazzino));
                info.Label1->repaint();
                memo(QStringLiteral("Ricalcolo progressivi articoli mag. ") + QString::number(m.magazzino));
                motore.ImpostaApertura(m.magazzino, m.apertura, oggi());
                // One warehouse that does not complete ends the run, and the work on the
                // warehouses before it stays uncommitted too.
                if (ricalcolaArticoli(m.magazzino, false) != Esito::Completato) return false;
            }
        }
    } catch (const std::exception& e) {
        // Errors of the engine's work on the articles are already reported inside
        // ricalcolaArticoli; this catches those of the queries and of the opening.
        fallito(e);
        return false;
    }

    // Serials: only the articles that have any are worth a visit.
    memo(QStringLiteral("Ricalcolo progressivi seriali"));
    info.Label1->setText(QStringLiteral("Ricalcolo progressivi seriali"));
    info.Label2->clear();
    try {
        // One query collects the articles with serials, and the loop then needs only a lookup in
        // memory for each article instead of a visit to the database.
        QSet<QString> conSeriali;
        {
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("SELECT DISTINCT CODICEARTICOLO, COALESCE(ESTENSIONE, '') FROM SERIALI"));
            for (s.execQuery(); !s.eof(); s.next()) conSeriali.insert(chiave(s.field(0).asString(), s.field(1).asString()));
            s.close();
        }
        TRicalcoloSer seriali(nullptr, ctx, &tr);
        const qsizetype totale = codici.size();
        const qsizetype passo = passoDi(totale);
        for (qsizetype i = 0; i < totale; ++i) {
            if (i % passo == 0) {
                info.Label2->setText(QStringLiteral("Articolo ") + codici[i] + QLatin1Char(' ') + estensioni[i]);
                // The percentage counts the article about to be handled. With 5000 articles and a
                // step of 25 the last update comes at index 4975: 4976 * 100 / 5000 is 99.52,
                // rounded to 100. An empty list never enters the loop, so the division by zero
                // cannot occur.
                info.Avanza(int(std::lround(double(i + 1) * 100.0 / double(totale))));
            }
            // With no serials at all the first test spares building a key for each article.
            if (!conSeriali.isEmpty() && conSeriali.contains(chiave(codici[i], estensioni[i])))
                seriali.RicalcolaSerialiArticolo(codici[i], estensioni[i], false);
        }
        // The only commit of the run: normalisation, progressives of each warehouse and serials
        // are confirmed together.
        tr.commit();
    } catch (const std::exception& e) {
        fallito(e);
        return false;
    }
    memo(QStringLiteral("Elaborazione completata"));
    f.Nascondi();
    f.SbloccaComandi();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

} // namespace warf
