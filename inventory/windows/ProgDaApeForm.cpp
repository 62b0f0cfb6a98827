/*
 * Gives a warehouse's history of openings a new first opening, with id 1, built from the opening
 * movements found on a chosen date. If the history already has an opening 1, a separate command
 * must first move the existing ids up by one. Both commands check their input, read the history,
 * end their transaction while the user answers, then write in a fresh transaction that commits or
 * rolls back whole. The first-opening command also keeps a hold on the warehouse's movements from
 * before its first read until its transaction has ended. A shared busy flag keeps the two from
 * overlapping and the window from closing meanwhile.
 */
#include "inventory/windows/ProgDaApeForm.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Riepilogo.h"
#include "framework/ui/register/Registro.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "inventory/windows/StoricoAperture.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

using finestra_elaborazione::avviso;
using finestra_elaborazione::InCorso;
using finestra_elaborazione::TransazioneComando;

// A failed step: its message, with the engine's text for the log and the
// cause for the user.
struct Fallimento {
    // Not derived from std::exception, and the outer catch in forzaApertura takes this type alone.
    // A write added there has to run inside passo to be reported with a message of its own.
    QString messaggio, testo, causa;
};

// The opening movements of the date, one value per article: the sum of
// the quantities and the price weighted by them.
const QString kMovimentiApertura = QStringLiteral(
    "SELECT CODICEARTICOLO AS COD, COALESCE(ESTENSIONECODICEART, '') AS EST, SUM(COALESCE(QUANTITA, 0)) AS Q, "
    "CAST(COALESCE(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, QUANTITA) * COALESCE(PREZZO, 0)) / "
    "NULLIF(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, QUANTITA)), 0), 0) AS DECIMAL(15,3)) AS P FROM MOVMAG "
    "WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND DATA = :DATA AND CODICEARTICOLO IS NOT NULL GROUP BY 1, 2");

// Opening 1's rows of the articles with an opening movement: the existing
// row of `:DA` (0 without history, 1 otherwise) given the initial values
// and moved to opening 1, or a new row.
QString testoProgressiviIniziali()
{
    // The source groups by code and extension, so a target row meets at most one source row. A
    // null extension and an empty one count as the same article, and NULLIF writes it back as
    // null. Price example: 10 pieces at 2 and 30 at 4 give (20 + 120) / 40 = 3.5. A further row
    // with quantity 0 and price 5 weighs as one piece, (140 + 5) / 41, about 3.537, while the
    // quantity stays 40. Weights that sum to zero give price 0.
    return QStringLiteral("MERGE INTO PROGMAG T USING (") + kMovimentiApertura +
           QStringLiteral(") S ON T.MAGAZZINO = :MAG AND T.IDAPERTURA = :DA AND T.CODICE = S.COD AND "
                          "COALESCE(T.ESTENSIONE, '') = S.EST "
                          "WHEN MATCHED THEN UPDATE SET IDAPERTURA = 1, GIACENZAINIZIALE = S.Q, PREZZOMEDIOINIZIALE = "
                          "S.P, DATAAPERTURA = :DATA "
                          "WHEN NOT MATCHED THEN INSERT (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, GIACENZAINIZIALE, "
                          "PREZZOMEDIOINIZIALE, DATAAPERTURA) VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), :MAG, 1, S.COD, "
                          "NULLIF(S.EST, ''), S.Q, S.P, :DATA)");
}

// Without history: the rows of opening 0 of the articles moved or ordered
// in the new period join opening 1 (with no initial stock), so that their
// stock and settings are recalculated there rather than deleted.
const QString kMovimentatiInApertura = QStringLiteral(
    "UPDATE PROGMAG P SET IDAPERTURA = 1, GIACENZAINIZIALE = 0, PREZZOMEDIOINIZIALE = 0, DATAAPERTURA = :DATA "
    "WHERE P.MAGAZZINO = :MAG AND P.IDAPERTURA = 0 AND (EXISTS (SELECT 1 FROM MOVMAG M WHERE M.MAGAZZINO = :MAG AND "
    "M.CODICEARTICOLO = P.CODICE AND COALESCE(M.ESTENSIONECODICEART, '') = COALESCE(P.ESTENSIONE, '') AND M.DATA >= "
    ":DATA AND M.DATA <= :FINE) OR EXISTS (SELECT 1 FROM MOVORD O WHERE O.MAGAZZINO = :MAG AND O.CODICEARTICOLO = "
    "P.CODICE AND COALESCE(O.ESTENSIONECODICEART, '') = COALESCE(P.ESTENSIONE, '')))");

// Copies the recalculated stock and average price of opening 1, so it has to run after the
// recalculation. ABS keeps negative stock in: -5 becomes a closing movement of -5. Articles with
// zero or null stock get no movement.
const QString kMovimentiChiusura = QStringLiteral(
    "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, "
    "PREZZO) SELECT GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, :DATA, :NOME, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
    "COALESCE(PREZZOMEDIO, 0) FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = 1 AND ABS(QUANTITAPRESENTE) > 0 "
    "ORDER BY CODICE, ESTENSIONE");

// Compares in whole thousandths, so that floating-point noise is not reported as a discrepancy:
// 3.5 and 3.5004 both round to 3500 and are equal, while 3.5006 rounds to 3501 and differs.
bool diversi(double a, double b) { return std::llround(a * 1000.0) != std::llround(b * 1000.0); }

} // namespace

// Creates the controls, lays them out, connects them and only then calls Inizializzazione, which
// writes into the labels, the date field and the shift button and therefore needs them all to
// exist.
TProgDaApeForm::TProgDaApeForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TProgDaApeForm"));
    resize(640, 460);
    auto pulsante = [this](const QString& t, const char* nome) {
        return finestra_elaborazione::Pulsante(this, t, nome);
    };
    auto statico = [this](const char* nome) { return finestra_elaborazione::CampoStatico(this, nome); };
    ButtonDataApertura = pulsante(QStringLiteral("Data apertura"), "ButtonDataApertura");
    ButtonDataApertura->setFlat(true);
    EditDataApertura = new TEditData(this);
    EditDataApertura->setObjectName(QStringLiteral("EditDataApertura"));
    Label1 = new QLabel(QStringLiteral("Prima data apertura:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // A starting text only: aggiornaPrimaApertura replaces it when the history has an opening.
    LabelPrimaDataApertura = new QLabel(QStringLiteral("NESSUNA"), this);
    LabelPrimaDataApertura->setObjectName(QStringLiteral("LabelPrimaDataApertura"));
    QFont grassetto = LabelPrimaDataApertura->font();
    grassetto.setBold(true);
    LabelPrimaDataApertura->setFont(grassetto);
    ButtonCausaleChiusura = pulsante(QStringLiteral("Cau. chiusura"), "ButtonCausaleChiusura");
    ButtonCausaleChiusura->setFlat(true);
    StaticCausaleChiusura = statico("StaticCausaleChiusura");
    ButtonCausaleApertura = pulsante(QStringLiteral("Cau. apertura"), "ButtonCausaleApertura");
    ButtonCausaleApertura->setFlat(true);
    StaticCausaleApertura = statico("StaticCausaleApertura");
    ButtonScalaAperture = pulsante(QStringLiteral("Scala aperture in avanti di 1"), "ButtonScalaAperture");
    ButtonForzaApertura = pulsante(QStringLiteral("Forza prima apertura"), "ButtonForzaApertura");
    ButtonChiudi = pulsante(QStringLiteral("Chiudi"), "ButtonChiudi");
    Label2 = new QLabel(QStringLiteral("Riepilogo:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MemoRiepilogo = NuovoMemoRiepilogo(this);
    for (QPushButton* b : {ButtonScalaAperture, ButtonForzaApertura, ButtonChiudi}) b->setAutoDefault(true);

    auto* g = new QGridLayout;
    g->addWidget(ButtonCausaleChiusura, 0, 0, Qt::AlignLeft);
    g->addWidget(ButtonCausaleApertura, 0, 1, Qt::AlignLeft);
    g->addWidget(StaticCausaleChiusura, 1, 0);
    g->addWidget(StaticCausaleApertura, 1, 1);
    auto* prima = new QHBoxLayout;
    prima->addWidget(Label1);
    prima->addWidget(LabelPrimaDataApertura);
    prima->addStretch(1);
    auto* data = new QHBoxLayout;
    data->addWidget(ButtonDataApertura);
    data->addWidget(EditDataApertura);
    data->addStretch(1);
    auto* comandiRiga = new QHBoxLayout;
    comandiRiga->addWidget(ButtonScalaAperture);
    comandiRiga->addWidget(ButtonForzaApertura);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    fondo->addWidget(ButtonChiudi);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(prima);
    v->addLayout(data);
    v->addLayout(comandiRiga);
    v->addWidget(Label2);
    // The only stretching item of the column, so the extra height of a resized window goes to the
    // summary.
    v->addWidget(MemoRiepilogo, 1);
    v->addLayout(fondo);

    connect(ButtonDataApertura, &QPushButton::clicked, this, [this] { ButtonDataMovApeClick(); });
    connect(ButtonScalaAperture, &QPushButton::clicked, this, plat::guarded([this] { ButtonScalaApertureClick(); }, this));
    connect(ButtonForzaApertura, &QPushButton::clicked, this, plat::guarded([this] { ButtonForzaAperturaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    // Enter goes on from the date to the command.
    connect(EditDataApertura, &QLineEdit::returnPressed, this, [this] { ButtonForzaApertura->setFocus(); });
    // The two commands that write to the archive. Their click handlers still ask
    // ModificaConsentita before doing anything.
    ComandiScrittura({ButtonScalaAperture, ButtonForzaApertura});

    Inizializzazione();
}

TProgDaApeForm::~TProgDaApeForm() = default;

// The cast is unchecked: the slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TProgDaApeForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

QList<QWidget*> TProgDaApeForm::comandi() const
{
    // The controls forzaApertura blocks while it elaborates. A new control that could start a
    // command or change the input belongs in this list too.
    return {ButtonScalaAperture, ButtonForzaApertura, ButtonChiudi, EditDataApertura, ButtonDataApertura};
}

// Refuses to close for as long as a command runs, its questions and progress included, because the
// command goes on using this window's controls and members.
bool TProgDaApeForm::canClose() { return !inCorso_; }

// The opening reason has to be read before the date can be proposed, since the proposal counts the
// movements carrying that reason. Without a reason, or without movements, the date field is left
// for the operator to fill.
void TProgDaApeForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    finestra_elaborazione::VerificaMagazzinoEApertura(*dm, this);

    finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Forza aperture di magazzino"));

    finestra_elaborazione::LeggiCausaliChiusuraApertura(*dm, CausaleChiusura, CausaleApertura, StaticCausaleChiusura,
                                                        StaticCausaleApertura);
    aggiornaPrimaApertura();

    // The date with the most opening movements (all warehouses), the
    // earliest of a tie.
    if (!CausaleApertura.isEmpty()) {
        TTabXForm* ctx = Contesto();
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        // Counts over all warehouses, so the proposed date may have no opening movement in the
        // current one. forzaApertura counts again for its own warehouse and refuses when it finds
        // none.
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT FIRST 1 DATA FROM MOVMAG WHERE CAUSALE = :CAU AND DATA IS NOT NULL "
                                         "GROUP BY DATA ORDER BY COUNT(*) DESC, DATA"),
                          {{QStringLiteral("CAU"), CausaleApertura}});
        s.execQuery();
        if (!s.eof()) EditDataApertura->setText(plat::dateToStr(s.field(0).asDate()));
        s.close();
    }
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitProgDaApeForm;
}

// Shows the earliest opening date of the current warehouse and enables the shift command only if
// there is one. Runs at start-up; after a successful forzaApertura the label and the button are
// updated there directly.
void TProgDaApeForm::aggiornaPrimaApertura()
{
    TTabXForm* ctx = Contesto();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(s, QStringLiteral("SELECT MIN(DATAAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = :MAG"),
                      {{QStringLiteral("MAG"), DM()->MagazzinoCorrente.toInt()}});
    s.execQuery();
    // MIN over no rows still returns one row, holding null, so the null test is what detects an
    // empty history.
    const bool nessuna = s.eof() || s.field(0).isNull();
    LabelPrimaDataApertura->setText(nessuna ? QStringLiteral("NESSUNA") : plat::dateToStr(s.field(0).asDate()));
    s.close();
    ButtonScalaAperture->setEnabled(!nessuna);
}

void TProgDaApeForm::ButtonDataMovApeClick() { EditDataApertura->setFocus(); }

void TProgDaApeForm::ButtonChiudiClick() { close(); }

void TProgDaApeForm::ButtonScalaApertureClick()
{
    if (!ModificaConsentita()) return;
    // Message boxes and progress keep processing events, so a second click can arrive while the
    // first command is still running; the flag turns it away.
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    // A failure outside its write (the count) is told in words too, once
    // the command's transaction has ended with its scope.
    finestra_elaborazione::EseguiComando(this, MemoRiepilogo, [this] { scalaAperture(); });
}

// Adds 1 to the ids of the warehouse's openings, in the progressives and in the history alike: 1,
// 2, 3 become 2, 3, 4 and id 1 is free for forzaApertura. The two tables refer to openings by the
// same number, so both updates belong to one transaction; committing just one would attach
// progressives to the wrong opening.
void TProgDaApeForm::scalaAperture()
{
    TDataModuleWarf* dm = DM();
    const QString w = dm->MagazzinoCorrente.trimmed();
    // Both an empty text and "0" mean that no warehouse is selected.
    if (w.isEmpty() || w == QLatin1String("0")) {
        avviso(QStringLiteral("Nessun magazzino di riferimento impostato"), this);
        return;
    }
    const int mag = w.toInt();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    TransazioneComando comando(db);
    plat::Transaction& tr = comando.tr;
    qint64 aperture = 0;
    {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s, QStringLiteral("SELECT COUNT(*) FROM APERTUREMAG WHERE MAGAZZINO = :MAG"),
                          {{QStringLiteral("MAG"), mag}});
        s.execQuery();
        // COUNT returns a row even for an empty table, so the field is read without testing for
        // the end.
        aperture = s.field(0).asInt64();
        s.close();
    }
    // Nothing to shift: shifting the rows without openings would only move
    // the warehouse's current progressives out of reach.
    // No snapshot of the command waits with a message: ended before it, a
    // new one started once the question is answered "Sì".
    comando.Termina();
    if (aperture == 0) {
        avviso(QStringLiteral("Nessuna apertura nello storico da scalare in avanti"), this);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Incrementare di 1 gli ID delle aperture nello storico?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No),
                         this) != plat::mrYes)
        return;
    comando.Riprendi();
    // Names the step in progress. It is set before each statement, so the catch below finds the
    // message of the one that failed.
    QString errore;
    std::optional<Fallimento> fallito;
    try {
        TAmbitoScrittura ambito(db, tr);
        errore = QStringLiteral("Errore interno durante il settaggio dei progressivi");
        // From the highest opening down: a row never meets the key of the
        // article's row in the opening above it.
        ambito.Esegui(QStringLiteral("UPDATE PROGMAG SET IDAPERTURA = IDAPERTURA + 1 WHERE MAGAZZINO = :MAG ORDER BY "
                                     "IDAPERTURA DESC"),
                      {{QStringLiteral("MAG"), mag}});
        errore = QStringLiteral("Errore interno durante il settaggio dello storico aperture");
        // From the highest id down, so that no id meets the one above it.
        ambito.Esegui(QStringLiteral("UPDATE APERTUREMAG SET IDAPERTURA = IDAPERTURA + 1 WHERE MAGAZZINO = :MAG ORDER BY "
                                     "IDAPERTURA DESC"),
                      {{QStringLiteral("MAG"), mag}});
        // Confirmation and commit are the last steps of the block: an exception in either update
        // skips both.
        ambito.Conferma();
        tr.commit();
    } catch (const std::exception& e) {
        // Only recorded here. The message box comes after the write scope has closed and the
        // transaction has ended, so that no lock lasts as long as the user takes to answer.
        fallito = Fallimento{errore, finestra_elaborazione::Dettaglio(e), finestra_elaborazione::CausaErrore(e)};
    }
    if (fallito) {
        // Rolled back whole before the message: nothing of it waits with it.
        comando.Termina();
        MemoRiepilogo->appendPlainText(QStringLiteral("Elaborazione fallita:"));
        MemoRiepilogo->appendPlainText(fallito->testo);
        plat::messageDlg(TestoErrore(fallito->messaggio, fallito->causa), plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    // Asked after the commit, so that it can see the new ids. A failure here is only a warning:
    // the shift is already permanent and the completion message still follows. The label of the
    // first date needs no update, since ids change and dates do not.
    if (!dm->CheckUltimaApertura())
        avviso(QStringLiteral("Errore interno durante il check dell'apertura corrente"), this);
    plat::messageDlg(QStringLiteral("Incremento effettuato"), plat::MsgType::Information, plat::mbOK, 0, this);
}

// Same entry checks as the shift command. The result of forzaApertura is not used here, because
// that method shows its own messages.
void TProgDaApeForm::ButtonForzaAperturaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    // A failure outside its steps (a read before the question) is told in
    // words too, once the command's transaction and hold have ended with its
    // scope.
    finestra_elaborazione::EseguiComando(this, MemoRiepilogo, [this] { forzaApertura(); });
}

// Returns true only once everything is committed; a refusal, a "No", a cancel or a failure returns
// false. With a history, the new period ends at the closing before the existing first opening,
// closing movements are written and the two sides are compared. Without one, the period runs to
// today, and the progressives of opening 0 either join opening 1 or are deleted.
bool TProgDaApeForm::forzaApertura()
{
    TDataModuleWarf* dm = DM();
    const QString w = dm->MagazzinoCorrente.trimmed();
    // Returns false so that a check can refuse and leave in one statement. The flag sends the
    // focus back to the date when the date is what has to be corrected.
    auto rifiuta = [this](const QString& t, bool data) {
        avviso(t, this);
        if (data) EditDataApertura->setFocus();
        return false;
    };
    if (w.isEmpty() || w == QLatin1String("0")) return rifiuta(QStringLiteral("Nessun magazzino di riferimento impostato"), false);
    if (CausaleChiusura.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: manca l'impostazione di una causale di chiusura"), false);
    if (CausaleApertura.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: manca l'impostazione di causale di apertura"), false);
    const QString testo = EditDataApertura->text().trimmed();
    if (testo.isEmpty()) return rifiuta(QStringLiteral("Attenzione: specificare una data di apertura"), true);
    QDate d;
    if (!plat::strToDate(testo, d) || !d.isValid())
        return rifiuta(QStringLiteral("Attenzione: specificare una data apertura valida"), true);

    const int mag = w.toInt();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // The opening movements are written under the warehouse's hold, kept
    // until the command's transaction ended.
    auto presa = finestra_elaborazione::PresaMovimenti(db, mag, this);
    // Without the hold nothing is read or written.
    if (!presa) return false;
    // Declared after the hold on purpose: locals are destroyed in reverse order, so on an early
    // return the transaction ends first and the hold is released after it.
    TransazioneComando comando(db);
    plat::Transaction& tr = comando.tr;
    // As the closing's: the transaction and the hold end before a message
    // that ends the command (a refusal, a failure, the completion), so that
    // neither waits with it.
    auto termina = [&] {
        // The order matters: with the hold released first, another operator could write movements
        // of the warehouse while this transaction was still open.
        comando.Termina();
        presa.reset();
    };
    auto rifiutaComando = [&](const QString& t, bool data) {
        termina();
        return rifiuta(t, data);
    };
    auto scalare = [&](const QString& sql, const ParametriSql& p) {
        // Reads the first column of the first row inside the command's transaction. No row and a
        // null value both come back as an empty optional.
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        std::optional<plat::Value> v;
        if (!s.eof() && !s.field(0).isNull()) v = s.field(0);
        s.close();
        return v;
    };
    // The history as it stands now: its first opening, when there is one.
    const auto primaData = scalare(QStringLiteral("SELECT MIN(DATAAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = :MAG"),
                                   {{QStringLiteral("MAG"), mag}});
    // An invalid date stands for "no history" from here on.
    const QDate prima = primaData ? primaData->asDate() : QDate();
    // The new opening must be strictly earlier: the very day of the existing first opening is
    // refused too.
    if (prima.isValid() && d >= prima)
        return rifiutaComando(QStringLiteral("Attenzione: la prima apertura deve essere inserita in data antecedente a "
                                             "quelle già presenti nello storico"),
                              true);
    const ParametriSql movimenti{{QStringLiteral("MAG"), mag}, {QStringLiteral("CAU"), CausaleApertura},
                                 {QStringLiteral("DATA"), d}};
    // COUNT yields one row that is not null, so the optional can be dereferenced. The conditions
    // are those of kMovimentiApertura, so a count above zero means the merge has at least one
    // article to write.
    const qint64 n = scalare(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE MAGAZZINO = :MAG AND CAUSALE = :CAU AND "
                                            "DATA = :DATA AND CODICEARTICOLO IS NOT NULL"),
                             movimenti)
                         ->asInt64();
    if (n == 0)
        return rifiutaComando(QStringLiteral("Attenzione: nessun movimento di apertura individuato nella data indicata"),
                              true);
    // The id of the existing first opening, with 0 for no history, and below it the closing date
    // linked to that opening, left invalid when none is recorded.
    int e = 0;
    QDate c;
    if (prima.isValid()) {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATACHIUSURACOLLEGATA FROM APERTUREMAG WHERE "
                                         "MAGAZZINO = :MAG AND DATAAPERTURA = :DATA ORDER BY IDAPERTURA"),
                          {{QStringLiteral("MAG"), mag}, {QStringLiteral("DATA"), prima}});
        s.execQuery();
        if (!s.eof()) {
            e = s.field(0).asInteger();
            if (!s.field(1).isNull()) c = s.field(1).asDate();
        }
        s.close();
        // Id 1 is the one about to be inserted, so it has to be free. With a first opening of id 2
        // or higher the command goes on.
        if (e == 1)
            return rifiutaComando(QString::fromUtf8("Attenzione: è già presente un'apertura con ID 1 nello storico. "
                                                    "Premere prima il pulsante Scala aperture in avanti di 1"),
                                  false);
    }
    // Chooses between the two procedures for the rest of the method: the number of phases, the end
    // of the period, the source rows of the merge and the final steps.
    const bool storico = e != 0;
    // The question waits with the hold alone (as the year closing's): nobody
    // writes a movement of the warehouse meanwhile, so the snapshot started
    // on "Sì" reads what this one counted.
    comando.Termina();
    if (plat::messageDlg(QStringLiteral("Trovati ") + QString::number(n) + QStringLiteral(" movimenti con i criteri ") +
                             QStringLiteral("impostati.") + QStringLiteral("\r\n") +
                             QStringLiteral("Forzare la creazione della prima apertura?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No),
                         this) != plat::mrYes)
        return false;
    // The writes start on a new snapshot; the values read before the question still apply because
    // the hold was kept throughout.
    comando.Riprendi();

    MemoRiepilogo->clear();
    TElaborazioneFasi f(this, MemoRiepilogo, storico ? 3 : 0);
    f.OnAvanza = OnAvanza;
    // The date was already read into d, so blocking the field keeps what is on screen equal to
    // what is being written.
    f.BloccaComandi(comandi());
    f.Mostra();
    f.Info().Label1->setText(storico ? QStringLiteral("Aggiornamento progressivi (fase 1 di 3)")
                                     : QStringLiteral("Aggiornamento progressivi "));
    // Without history the new period runs to today.
    if (storico && !c.isValid()) c = prima.addDays(-1);
    // With a history the period ends on the linked closing date or, if that is missing, on the day
    // before the existing first opening: an opening on 1 January gives 31 December.
    const QDate fine = storico ? c : QDate::currentDate();
    // Meaningful only with a history, and used only in those branches; without one both dates are
    // invalid.
    const QString testoC = plat::dateToStr(c), testoPrima = plat::dateToStr(prima);

    // Discrepancies are gathered during the checks and written to the summary only after the
    // commit, so a rolled-back run leaves none of them there.
    QStringList righe;
    std::optional<Fallimento> fallito;
    try {
        TAmbitoScrittura ambito(db, tr);
        // Runs one step and turns its exception into a Fallimento carrying that step's message,
        // which ends the whole sequence. The steps depend on each other's rows and must keep their
        // order.
        auto passo = [&](const QString& messaggio, const std::function<void()>& lavoro) {
            try {
                lavoro();
            } catch (const std::exception& x) {
                throw Fallimento{messaggio, finestra_elaborazione::Dettaglio(x), finestra_elaborazione::CausaErrore(x)};
            }
        };
        if (storico)
            passo(QString::fromUtf8("Errore interno durante l'assegnazione della data chiusura all'apertura già "
                                    "esistente nello storico"),
                  [&] {
                      // The IS NULL condition keeps a closing date that is already recorded. In
                      // that case c is that same date and no row changes.
                      ambito.Esegui(QStringLiteral("UPDATE APERTUREMAG SET DATACHIUSURACOLLEGATA = :CHI WHERE MAGAZZINO "
                                                   "= :MAG AND IDAPERTURA = :IDAP AND DATACHIUSURACOLLEGATA IS NULL"),
                                    {{QStringLiteral("CHI"), c}, {QStringLiteral("MAG"), mag}, {QStringLiteral("IDAP"), e}});
                  });
        passo(QStringLiteral("Errore interno durante l'inserimento dell'apertura nello storico"), [&] {
            ambito.Esegui(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (:MAG, 1, "
                                         ":DATA)"),
                          {{QStringLiteral("MAG"), mag}, {QStringLiteral("DATA"), d}});
        });
        // Has to precede the recalculation, which works on the rows of opening 1 created or moved
        // here.
        passo(QStringLiteral("Errore interno durante il settaggio dei progressivi iniziali"), [&] {
            ParametriSql p = movimenti;
            // With a history, a row already under opening 1 is reused instead of being duplicated;
            // without one, the current rows of opening 0 are taken over.
            p.push_back({QStringLiteral("DA"), storico ? 1 : 0});
            ambito.Esegui(testoProgressiviIniziali(), p);
            if (!storico)
                ambito.Esegui(kMovimentatiInApertura, {{QStringLiteral("MAG"), mag},
                                                       {QStringLiteral("DATA"), d},
                                                       {QStringLiteral("FINE"), fine}});
        });
        // Kept outside the step because a return inside the lambda would leave only the lambda,
        // not the command.
        bool annullato = false;
        passo(QStringLiteral("Errore interno SQL. Ricalcolo fallito."), [&] {
            QStringList codici, estensioni;
            ArticoliDelPeriodo(db, tr, mag, 1, d, fine, codici, estensioni);
            // The engine is given the command's own transaction: the opening and the progressives
            // just written are not committed yet, and another transaction would not see them.
            TRicalcoloProgMag motore(nullptr, ctx, &tr);
            motore.ImpostaPeriodo(mag, 1, QDateTime(d, QTime(0, 0)), QDateTime(fine, QTime(0, 0)));
            f.MostraAvanzamento();
            // A false result means the user cancelled, which is not an error: it is noted here and
            // handled after the step.
            annullato = !RicalcolaArticoli(f, motore, codici, estensioni);
        });
        // A cancel ends the command silently, the archive as before.
        if (annullato) return false;
        if (storico)
            passo(QStringLiteral("Errore interno durante l'inserimento dei movimenti di chiusura"), [&] {
                // Closes the new period on date c, the counterpart of the opening movements the
                // existing first opening already has. The checks below read these rows before they
                // are committed.
                ambito.Esegui(kMovimentiChiusura, {{QStringLiteral("MAG"), mag},
                                                   {QStringLiteral("CAU"), CausaleChiusura},
                                                   {QStringLiteral("DATA"), c},
                                                   {QStringLiteral("NOME"), QStringLiteral("CHIUSURA ") + testoC}});
            });
        else
            passo(QStringLiteral("Errore interno durante l'annullamento dei record di PROGMAG con IDAPERTURA 0"), [&] {
                // By now the articles with an opening movement, or with movements or orders in the
                // new period, have been moved to opening 1. What is left under opening 0 is the
                // rest, and it is dropped.
                ambito.Esegui(QStringLiteral("DELETE FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = 0"),
                              {{QStringLiteral("MAG"), mag}});
            });

        if (storico) {
            // The closing movements against the existing opening's opening
            // movements, both ways; articles matched by code and extension.
            auto confronto = [&](const QString& sql, const ParametriSql& p,
                                 const std::function<void(const plat::Statement&)>& riga) {
                // Runs a query in the command's transaction and passes each row to the callback,
                // so the comparison includes the closing movements just inserted.
                plat::Statement s(&db, &tr);
                ImpostaIstruzione(s, sql, p);
                for (s.execQuery(); !s.eof(); s.next()) riga(s);
                s.close();
            };
            // The same grouping and price weighting as kMovimentiApertura, with placeholders for
            // the reason and the date. Both sides of the comparison are thus computed alike and
            // differ only where the movements do.
            const QString gruppo = QStringLiteral(
                "SELECT CODICEARTICOLO AS COD, COALESCE(ESTENSIONECODICEART, '') AS EST, SUM(COALESCE(QUANTITA, 0)) AS Q, "
                "CAST(COALESCE(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, QUANTITA) * COALESCE(PREZZO, 0)) / "
                "NULLIF(SUM(IIF(COALESCE(QUANTITA, 0) = 0, 1, QUANTITA)), 0), 0) AS DECIMAL(15,3)) AS P FROM MOVMAG "
                "WHERE MAGAZZINO = :MAG AND CAUSALE = %1 AND DATA = %2 AND CODICEARTICOLO IS NOT NULL GROUP BY 1, 2");
            // One set serves both queries, since each of them names all five parameters.
            const ParametriSql p{{QStringLiteral("MAG"), mag},
                                 {QStringLiteral("CAUCHI"), CausaleChiusura},
                                 {QStringLiteral("CHI"), c},
                                 {QStringLiteral("CAUAPE"), CausaleApertura},
                                 {QStringLiteral("APE"), prima}};
            const QString chiusure = gruppo.arg(QStringLiteral(":CAUCHI"), QStringLiteral(":CHI"));
            const QString aperture = gruppo.arg(QStringLiteral(":CAUAPE"), QStringLiteral(":APE"));
            passo(QStringLiteral("Errore interno durante l'elaborazione"), [&] {
                f.Info().Label1->setText(QStringLiteral("Controllo discrepanze (fase 2 di 3)"));
                f.Avanza(0, 1);
                // From the closings to the openings. The left join keeps closings without a
                // counterpart, so the callback can tell a missing opening from a different one. A
                // closing of 40 at 3.5 against an opening of 38 at 3.5 is reported as a
                // discrepancy.
                confronto(QStringLiteral("SELECT C.COD, C.EST, C.Q, C.P, A.COD, A.Q, A.P FROM (") + chiusure +
                              QStringLiteral(") C LEFT JOIN (") + aperture +
                              QStringLiteral(") A ON A.COD = C.COD AND A.EST = C.EST ORDER BY C.COD, C.EST"),
                          p, [&](const plat::Statement& s) {
                              const QString articolo = s.field(0).asString() + QLatin1Char(' ') + s.field(1).asString();
                              // The opening side excludes null codes, so a null here can only mean
                              // that the join found no opening movement.
                              if (s.field(4).isNull())
                                  righe << QStringLiteral("Movimento di apertura del ") + testoPrima +
                                               QStringLiteral(" mancante per l'articolo ") + articolo;
                              else if (diversi(s.field(2).asFloat(), s.field(5).asFloat()) ||
                                       diversi(s.field(3).asFloat(), s.field(6).asFloat()))
                                  righe << QStringLiteral("Rilevata discrepanza tra i progressivi finali del ") + testoC +
                                               QStringLiteral(" e quelli ") + QStringLiteral("iniziali del ") +
                                               testoPrima + QStringLiteral(" per l'articolo ") + articolo;
                          });
                f.Info().Label1->setText(QStringLiteral("Controllo discrepanze (fase 3 di 3)"));
                f.Avanza(1, 1);
                // The opposite direction, for openings that no closing matches. An article whose
                // recalculated stock is zero gets no closing movement, so an opening movement for
                // it is listed here, even one of quantity 0.
                confronto(QStringLiteral("SELECT A.COD, A.EST FROM (") + aperture +
                              QStringLiteral(") A WHERE NOT EXISTS (SELECT 1 FROM MOVMAG M WHERE M.MAGAZZINO = :MAG AND "
                                             "M.CAUSALE = :CAUCHI AND M.DATA = :CHI AND M.CODICEARTICOLO = A.COD AND "
                                             "COALESCE(M.ESTENSIONECODICEART, '') = A.EST) ORDER BY A.COD, A.EST"),
                          p, [&](const plat::Statement& s) {
                              righe << QStringLiteral("Movimento di chiusura del ") + testoC +
                                           QStringLiteral(" mancante per l'articolo ") + s.field(0).asString() +
                                           QLatin1Char(' ') + s.field(1).asString();
                          });
            });
        }
        // The commit is a step like the others, so its failure too is reported and rolled back.
        // Discrepancies do not prevent it: they are information for the user.
        passo(QStringLiteral("Errore interno durante l'elaborazione"), [&] {
            ambito.Conferma();
            tr.commit();
        });
    } catch (const Fallimento& x) {
        // Copied out of the handler so that the message is shown after the write scope is gone.
        fallito = x;
    }
    if (fallito) {
        // Rolled back whole, and the hold let go, before the message: as a
        // refusal, the failure ends the command and nothing of it waits.
        termina();
        // The engine's text goes to the summary, while the message box shows the step and the
        // cause.
        f.Registra(QStringLiteral("Elaborazione fallita:"));
        f.Registra(fallito->testo);
        f.Nascondi();
        plat::messageDlg(TestoErrore(fallito->messaggio, fallito->causa), plat::MsgType::Error, plat::mbOK, 0, this);
        return false;
    }
    // Committed: the hold is let go before the messages of the end, which
    // wait with nothing of the command.
    termina();
    for (const QString& r : righe) f.Registra(r);
    f.Nascondi();
    f.SbloccaComandi();
    // Done after the commit and after the hold is released. If it fails, the new opening stays in
    // the archive and only the label and the button are left as they were.
    if (dm->CheckUltimaApertura()) {
        // d was checked to be earlier than any opening in the history, so it is the new first date
        // and needs no query.
        LabelPrimaDataApertura->setText(plat::dateToStr(d));
        // The history now has at least one opening to shift. This comes after SbloccaComandi
        // because the button is among the controls blocked during the run.
        ButtonScalaAperture->setEnabled(true);
    } else {
        avviso(QStringLiteral("Errore interno durante il check dell'apertura corrente"), this);
    }
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

} // namespace warf
