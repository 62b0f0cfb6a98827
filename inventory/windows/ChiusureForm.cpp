#include "inventory/windows/ChiusureForm.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Riepilogo.h"
#include "framework/ui/register/ApriFinestre.h"
#include "inventory/windows/ControlliChiusura.h"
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

// One step of a command's run: a failure goes to the run's frame, which
// logs `linea` and the engine's text, ends the command and tells its cause;
// false then.
bool passo(TElaborazioneFasi& f, const QString& linea, const std::function<void()>& lavoro)
{
    QString dettaglio, causa;
    try {
        lavoro();
        return true;
    } catch (const std::exception& e) {
        dettaglio = finestra_elaborazione::Dettaglio(e);
        causa = finestra_elaborazione::CausaErrore(e);
    }
    f.Fallimento(linea, dettaglio, causa);
    return false;
}

// A causal that moves stock: the engine's and the analysis' rule.
const QString kOperativa = QStringLiteral("COALESCE(B.NESSUNAOPERAZIONE, '') IN ('', '0')");

std::optional<plat::Value> primo(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    std::optional<plat::Value> r;
    if (!s.eof()) r = s.field(0);
    s.close();
    return r;
}

QDate dataDi(const std::optional<plat::Value>& v)
{
    return v && !v->isNull() ? v->asDate() : QDate();
}

const QString kNuoviProgressivi = QStringLiteral(
    "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, GIACENZAINIZIALE, PREZZOMEDIOINIZIALE, "
    "DATAAPERTURA, SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, GIACENZAINIZIALEDIF) "
    "SELECT GEN_ID(IDPROGMAGCOUNTER, 1), :MAG, :NUOVA, CODICE, ESTENSIONE, QUANTITAPRESENTE, PREZZOMEDIO, :DATA, "
    "SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE, QUANTITADIFETT FROM PROGMAG "
    "WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP AND ABS(QUANTITAPRESENTE) > 0 ORDER BY CODICE, ESTENSIONE");

// A period of the closing as the engine takes it: from the start of `inizio`
// (null: no bound) to `fine`.
ricalcolo::Periodo periodo(int magazzino, int idApertura, const QDate& inizio, const QDate& fine)
{
    ricalcolo::Periodo p;
    p.magazzino = magazzino;
    p.idApertura = idApertura;
    p.inizio = inizio.isValid() ? QDateTime(inizio, QTime(0, 0)) : QDateTime();
    p.fine = QDateTime(fine, QTime(0, 0));
    return p;
}

// The articles with negative stock at the closing date `fine` (from
// `inizio` when valid), each movement's quantity at two decimals, the
// closing causal `chiusura` left out: their log lines in order of code and
// extension, read by one aggregate statement.
QStringList negativiDaMovimenti(plat::Database& db, plat::Transaction& tr, int magazzino, const QDate& inizio,
                                const QDate& fine, const QString& chiusura)
{
    ParametriSql p{{QStringLiteral("MAG"), magazzino}, {QStringLiteral("FINE"), fine}, {QStringLiteral("CHI"), chiusura}};
    QString sql = QStringLiteral(
                      "SELECT A.CODICEARTICOLO, COALESCE(A.ESTENSIONECODICEART, ''), "
                      "SUM(CAST(A.QUANTITA * B.MOVIMENTAQPRESENTE AS DECIMAL(15,2))) FROM MOVMAG A JOIN CAUMAG1 B ON "
                      "A.CAUSALE = B.CODICE WHERE A.MAGAZZINO = :MAG AND A.DATA <= :FINE AND A.CAUSALE <> :CHI AND ") +
                  kOperativa;
    if (inizio.isValid()) {
        sql += QStringLiteral(" AND A.DATA >= :INIZIO");
        p.push_back({QStringLiteral("INIZIO"), inizio});
    }
    sql += QStringLiteral(" GROUP BY 1, 2 HAVING SUM(CAST(A.QUANTITA * B.MOVIMENTAQPRESENTE AS DECIMAL(15,2))) < 0 "
                          "ORDER BY 1, 2");
    QStringList r;
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    for (s.execQuery(); !s.eof(); s.next())
        r << RigaArticoloNegativo(s.field(0).asString(), s.field(1).asString(), s.field(2).asFloat());
    s.close();
    return r;
}

} // namespace

TChiusureForm::TChiusureForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TChiusureForm"));
    resize(660, 480);

    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto pulsante = [this](const QString& t, const char* nome) {
        return finestra_elaborazione::Pulsante(this, t, nome);
    };
    auto statico = [this](const char* nome) { return finestra_elaborazione::CampoStatico(this, nome); };
    ButtonCausaleChiusura = pulsante(QStringLiteral("Cau. chiusura"), "ButtonCausaleChiusura");
    ButtonCausaleChiusura->setFlat(true);
    StaticCausaleChiusura = statico("StaticCausaleChiusura");
    ButtonCausaleApertura = pulsante(QStringLiteral("Cau. apertura"), "ButtonCausaleApertura");
    ButtonCausaleApertura->setFlat(true);
    StaticCausaleApertura = statico("StaticCausaleApertura");
    g->addWidget(ButtonCausaleChiusura, 0, 0, Qt::AlignLeft);
    g->addWidget(ButtonCausaleApertura, 0, 1, Qt::AlignLeft);
    g->addWidget(StaticCausaleChiusura, 1, 0);
    g->addWidget(StaticCausaleApertura, 1, 1);

    auto* riga = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Ultima data apertura:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LabelUltimaDataApertura = new QLabel(QStringLiteral("NESSUNA"), this);
    LabelUltimaDataApertura->setObjectName(QStringLiteral("LabelUltimaDataApertura"));
    QFont grassetto = LabelUltimaDataApertura->font();
    grassetto.setBold(true);
    LabelUltimaDataApertura->setFont(grassetto);
    ButtonStoricoAperture = pulsante(QStringLiteral("&Storico aperture"), "ButtonStoricoAperture");
    riga->addWidget(Label1);
    riga->addWidget(LabelUltimaDataApertura);
    riga->addStretch(1);
    riga->addWidget(ButtonStoricoAperture);

    ButtonDataChiusura = pulsante(QStringLiteral("Data chiusura"), "ButtonDataChiusura");
    ButtonDataChiusura->setFlat(true);
    ButtonDataApertura = pulsante(QStringLiteral("Data apertura"), "ButtonDataApertura");
    ButtonDataApertura->setFlat(true);
    EditDataChiusura = new TEditData(this);
    EditDataChiusura->setObjectName(QStringLiteral("EditDataChiusura"));
    EditDataApertura = new TEditData(this);
    EditDataApertura->setObjectName(QStringLiteral("EditDataApertura"));
    auto* date = new QGridLayout;
    date->addWidget(ButtonDataChiusura, 0, 0, Qt::AlignLeft);
    date->addWidget(ButtonDataApertura, 0, 1, Qt::AlignLeft);
    date->addWidget(EditDataChiusura, 1, 0);
    date->addWidget(EditDataApertura, 1, 1);

    ButtonCreaChiusuraRiapertura = pulsante(QStringLiteral("&Crea chiusura e riapertura"), "ButtonCreaChiusuraRiapertura");
    ButtonEliminaChiusuraRiapertura =
        pulsante(QStringLiteral("&Elimina chiusura e riapertura"), "ButtonEliminaChiusuraRiapertura");
    auto* comandiRiga = new QHBoxLayout;
    comandiRiga->addWidget(ButtonCreaChiusuraRiapertura);
    comandiRiga->addWidget(ButtonEliminaChiusuraRiapertura);

    Label2 = new QLabel(QStringLiteral("Riepilogo:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MemoRiepilogo = NuovoMemoRiepilogo(this);
    ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), "ButtonChiudi");
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    fondo->addWidget(ButtonChiudi);

    v->addLayout(g);
    v->addLayout(riga);
    v->addLayout(date);
    v->addLayout(comandiRiga);
    v->addWidget(Label2);
    v->addWidget(MemoRiepilogo, 1);
    v->addLayout(fondo);

    connect(ButtonDataChiusura, &QPushButton::clicked, this, plat::guarded([this] { ButtonDataChiusuraClick(); }, this));
    connect(ButtonDataApertura, &QPushButton::clicked, this, plat::guarded([this] { ButtonDataAperturaClick(); }, this));
    connect(ButtonStoricoAperture, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonStoricoApertureClick(); }, this));
    connect(ButtonCreaChiusuraRiapertura, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonCreaChiusuraRiaperturaClick(); }, this));
    connect(ButtonEliminaChiusuraRiapertura, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonEliminaChiusuraRiaperturaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    // Enter goes on from one date to the next, then to the command.
    connect(EditDataChiusura, &QLineEdit::returnPressed, this, [this] { EditDataApertura->setFocus(); });
    connect(EditDataApertura, &QLineEdit::returnPressed, this, [this] { ButtonCreaChiusuraRiapertura->setFocus(); });

    // Enter presses the command that has the focus.
    for (QPushButton* b : {ButtonStoricoAperture, ButtonCreaChiusuraRiapertura, ButtonEliminaChiusuraRiapertura, ButtonChiudi})
        b->setAutoDefault(true);
    // The history stays open to every user: its own repairs obey the rights.
    ComandiScrittura({ButtonCreaChiusuraRiapertura, ButtonEliminaChiusuraRiapertura});

    Inizializzazione();
}

TChiusureForm::~TChiusureForm() = default;

TDataModuleWarf* TChiusureForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

QList<QWidget*> TChiusureForm::comandi() const
{
    return {ButtonStoricoAperture, ButtonCreaChiusuraRiapertura, ButtonEliminaChiusuraRiapertura,
            ButtonChiudi,          EditDataChiusura,             EditDataApertura};
}

void TChiusureForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    finestra_elaborazione::VerificaMagazzinoEApertura(*dm, this);

    finestra_elaborazione::TitoloSulMagazzino(*this, *dm, QStringLiteral("Chiusure magazzino"));

    finestra_elaborazione::LeggiCausaliChiusuraApertura(*dm, CausaleChiusura, CausaleApertura, StaticCausaleChiusura,
                                                        StaticCausaleApertura);

    aggiornaUltimaApertura();
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitChiusureForm;
}

void TChiusureForm::aggiornaUltimaApertura()
{
    TDataModuleWarf* dm = DM();
    LabelUltimaDataApertura->setText(QStringLiteral("NESSUNA"));
    ButtonEliminaChiusuraRiapertura->setEnabled(false);
    if (dm->IDAperturaCorrente.isEmpty() || dm->IDAperturaCorrente == QLatin1String("0")) return;
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBDatabase1.readTransaction();
    const QDate data = dataDi(primo(ctx->IBDatabase1, tr,
                                    QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND "
                                                   "IDAPERTURA = :IDAP"),
                                    {{QStringLiteral("MAG"), dm->MagazzinoCorrente.toInt()},
                                     {QStringLiteral("IDAP"), dm->IDAperturaCorrente.toInt()}}));
    if (data.isValid()) LabelUltimaDataApertura->setText(plat::dateToStr(data));
    ButtonEliminaChiusuraRiapertura->setEnabled(true);
}

void TChiusureForm::ButtonDataChiusuraClick()
{
    if (!EditDataChiusura->isReadOnly()) EditDataChiusura->setFocus();
}

void TChiusureForm::ButtonDataAperturaClick()
{
    if (!EditDataApertura->isReadOnly()) EditDataApertura->setFocus();
}

void TChiusureForm::ButtonStoricoApertureClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    if (!ApriFinestra(Finestre::StoricoAperture, r)) return;
    // The history may have changed the openings.
    DM()->CheckUltimaApertura();
    aggiornaUltimaApertura();
}

void TChiusureForm::ButtonChiudiClick() { close(); }

bool TChiusureForm::canClose() { return !inCorso_; }

void TChiusureForm::ButtonCreaChiusuraRiaperturaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    // A failure outside the run's steps (a read of the analysis) is told the
    // same way, once the command's scope has ended its transaction and hold.
    finestra_elaborazione::EseguiComando(this, MemoRiepilogo, [this] { creaChiusura(); });
}

void TChiusureForm::ButtonEliminaChiusuraRiaperturaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    InCorso occupata(inCorso_);
    // A failure outside the run's steps (a read) is told the same way, once
    // the command's scope has ended its transaction and hold.
    finestra_elaborazione::EseguiComando(this, MemoRiepilogo, [this] { eliminaChiusura(); });
}

qsizetype TChiusureForm::ArticoliPerPasso(qsizetype articoli)
{
    // Below the engine's set threshold every article is its own step; above
    // it a few large steps.
    if (!TRicalcoloProgMag::InsiemeConviene(articoli, 0)) return 1;
    return std::max<qsizetype>(1000, (articoli + 3) / 4);
}

bool TChiusureForm::ricalcolaPeriodo(TElaborazioneFasi& f, TRicalcoloProgMag::Passaggio& passaggio, int periodo)
{
    QStringList codici, estensioni;
    passaggio.Elenco(periodo, codici, estensioni);
    const qsizetype totale = codici.size();
    f.MostraAvanzamento();
    qsizetype corrente = 0;
    auto nome = [&](qsizetype i) {
        return i < totale ? codici[i] + QLatin1Char(' ') + estensioni[i] : QString();
    };
    TRicalcoloProgMag::Lotto lotto;
    lotto.passo = ArticoliPerPasso(totale);
    lotto.avanza = [&](qsizetype fatti, qsizetype tot) {
        corrente = fatti;
        if (fatti >= tot) return true;
        return f.Avanza(fatti + 1, tot, QStringLiteral("Elaborazione articolo ") + nome(fatti));
    };
    std::optional<std::pair<QString, QString>> fallito;   // the engine's text, the cause
    try {
        if (!passaggio.Calcola(periodo, lotto)) return false;
    } catch (const std::exception& e) {
        fallito.emplace(finestra_elaborazione::Dettaglio(e), finestra_elaborazione::CausaErrore(e));
    }
    if (fallito) {
        // The article the failure met.
        f.Fallimento(QStringLiteral("Fallito ricalcolo progressivi articolo ") + nome(corrente) + QLatin1Char(':'),
                     fallito->first, fallito->second);
        return false;
    }
    return f.Avanza(totale, totale);
}

bool TChiusureForm::creaChiusura()
{
    MemoRiepilogo->clear();
    TDataModuleWarf* dm = DM();
    QDate d1, d2;
    const QString controllo = ControllaDatiChiusura(dm->MagazzinoCorrente, CausaleChiusura, CausaleApertura,
                                                    EditDataChiusura->text(), EditDataApertura->text(), d1, d2);
    if (!controllo.isEmpty()) {
        avviso(controllo, this);
        return false;
    }
    const int w = dm->MagazzinoCorrente.toInt();
    const int c = dm->IDAperturaCorrente.toInt();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // Taken before the transaction starts and kept until it ended: the run
    // reads every movement written before and nobody writes one meanwhile.
    std::unique_ptr<TPresaChiusura> presa = finestra_elaborazione::PresaChiusura(db, w, this);
    if (!presa) return false;

    TElaborazioneFasi f(this, MemoRiepilogo, 7);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi(comandi());
    f.Mostra(QStringLiteral("Analisi preliminare"));
    TransazioneComando comando(db);
    plat::Transaction& tr = comando.tr;
    // The transaction and the hold end before a message that ends the
    // command: none stays open while the message waits for the user.
    auto termina = [&] {
        comando.Termina();
        presa.reset();
    };
    f.PrimaDelMessaggio = termina;

    QDate l;
    if (c != 0)
        l = dataDi(primo(db, tr,
                         QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"),
                         {{QStringLiteral("MAG"), w}, {QStringLiteral("IDAP"), c}}));
    const QString controlloUltima = ControllaUltimaApertura(l, d1, d2);
    if (!controlloUltima.isEmpty()) {
        f.Nascondi();
        termina();
        avviso(controlloUltima, this);
        return false;
    }

    // One read of the warehouse's movements for both periods: the closed
    // one (its negative stock too, unless the engine's closing causal is
    // another; its rows read with what they hold) and the new one, whose
    // closing and opening movements are added once stored.
    const int n = primo(db, tr, QStringLiteral("SELECT COALESCE(MAX(IDAPERTURA), 0) + 1 FROM APERTUREMAG WHERE MAGAZZINO = :MAG"),
                        {{QStringLiteral("MAG"), w}})
                      ->asInteger();
    const QDate oggi = QDate::currentDate();
    // Its settings read in the command's transaction: the context's own is
    // not started for them.
    TRicalcoloProgMag motore(nullptr, ricalcolo::Impostazioni::Leggi(db, tr), &tr);
    TRicalcoloProgMag::Passaggio passaggio(motore);
    const int chiuso = passaggio.AggiungiPeriodo(periodo(w, c, l, d1), {}, true);
    const int nuovo = passaggio.AggiungiPeriodo(periodo(w, n, d2, oggi), {});
    passaggio.Leggi();
    QStringList negativi;
    if (motore.Impostazioni().causaleChiusura.trimmed() == CausaleChiusura)
        for (const auto& a : passaggio.Negativi(chiuso)) negativi << RigaArticoloNegativo(a.codice, a.estensione, a.quantita);
    else
        negativi = negativiDaMovimenti(db, tr, w, l, d1, CausaleChiusura);
    if (!negativi.isEmpty()) {
        f.Registra(QStringLiteral("Attenzione: con il ricalcolo dei progressivi fino al ") + plat::dateToStr(d1) +
                   QString::fromUtf8(" risultano delle negatività per i seguenti articoli:"));
        for (const QString& r : negativi) f.Registra(r);
    }
    f.Nascondi();
    const QString domanda =
        negativi.isEmpty()
            ? QStringLiteral("Effettuare la chiusura e la riapertura del magazzino?\r(Nessun articolo con chiusura "
                             "negativa rilevata)")
            : QStringLiteral("Attenzione: sono stati rilevati degli articoli che verranno chiusi e riaperti in "
                             "negativo.\rContinuare lo stesso?");
    // The question waits with the hold alone: the snapshot of the analysis
    // ends and a new one starts on "Sì". Nobody wrote a movement of the
    // warehouse in between, so the new one reads what the analysis read.
    comando.Termina();
    if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No),
                         this) != plat::mrYes)
        return false;
    comando.Riprendi();

    f.Inizio();
    TAmbitoScrittura ambito(db, tr);
    auto fase = [&](const QString& lineaFallimento, const std::function<void()>& lavoro) {
        return passo(f, lineaFallimento, lavoro);
    };

    // 1: the new opening.
    f.Mostra();
    f.Fase(1, QStringLiteral("Inizializzazione"));
    if (!fase(QStringLiteral("Fallito inserimento nuova apertura nello storico:"), [&] {
            ambito.Esegui(QStringLiteral("INSERT INTO APERTUREMAG (IDAPERTURA, MAGAZZINO, DATAAPERTURA, "
                                         "DATACHIUSURACOLLEGATA) VALUES (:IDAP, :MAG, :APE, :CHI)"),
                          {{QStringLiteral("IDAP"), n}, {QStringLiteral("MAG"), w}, {QStringLiteral("APE"), d2},
                           {QStringLiteral("CHI"), d1}});
        }))
        return false;

    // 2: the current opening's computed columns zeroed. Step 3 leaves every
    // row of the period holding its article's figures (the zeroed columns
    // among them): it writes those whose figures change and leaves the
    // others as they are. Only the rows it computes for no article are
    // zeroed here, so that no row is written twice in the transaction and
    // none whose figures stay. A row another user holds stops the run here,
    // as the zeroing of every row would.
    f.Fase(2, QStringLiteral("Azzeramento progressivi apertura corrente"));
    if (!fase(QStringLiteral("Fallito azzeramento progressivi nell'apertura corrente:"), [&] {
            ControllaProgressiviLiberi(db, w, c);
            const QString azzeramento = TestoAzzeramentoProgressivi() + QStringLiteral(" AND ID = :ID");
            for (const int id : passaggio.RigheFuoriCalcolo(chiuso))
                ambito.Esegui(azzeramento,
                              {{QStringLiteral("MAG"), w}, {QStringLiteral("IDAP"), c}, {QStringLiteral("ID"), id}});
        }))
        return false;

    // 3: the closed period.
    f.Fase(3,
           l.isValid() ? QStringLiteral("Ricalcolo progressivi dal ") + plat::dateToStr(l) + QStringLiteral(" al ") +
                             plat::dateToStr(d1)
                       : QStringLiteral("Ricalcolo progressivi fino al ") + plat::dateToStr(d1),
           true);
    if (!ricalcolaPeriodo(f, passaggio, chiuso)) return false;

    // 4 and 5: closing and opening movements; 6: the new opening's rows.
    // The movements written from here on have ids above the generator's
    // value now.
    qint64 ultimoMovimento = 0;
    if (!fase(QStringLiteral("Operazione fallita:"), [&] {
            ultimoMovimento =
                primo(db, tr, QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 0) FROM RDB$DATABASE"), {})->asInt64();
        }))
        return false;
    const ParametriSql base{{QStringLiteral("MAG"), w}, {QStringLiteral("IDAP"), c}};
    // Closing or opening movements of the rows with stock, told to the
    // new opening's rows as they are written.
    std::vector<TRicalcoloProgMag::Passaggio::MovimentiDaRighe> scritti;
    auto movimenti = [&](const QString& causale, const QDate& data, const QString& nome) {
        ParametriSql p = base;
        p.push_back({QStringLiteral("CAU"), causale});
        p.push_back({QStringLiteral("DATA"), data});
        p.push_back({QStringLiteral("NOME"), nome + plat::dateToStr(data)});
        scritti.push_back({causale, data, ambito.Esegui(TRicalcoloProgMag::IstruzioneMovimentiDaRighe(), p)});
    };
    f.Fase(4, QStringLiteral("Chiusura magazzino"));
    if (!fase(QStringLiteral("Operazione fallita:"),
              [&] { movimenti(CausaleChiusura, d1, QStringLiteral("CHIUSURA ")); }))
        return false;
    f.Fase(5, QStringLiteral("Apertura magazzino"));
    if (!fase(QStringLiteral("Operazione fallita:"),
              [&] { movimenti(CausaleApertura, d2, QStringLiteral("APERTURA ")); }))
        return false;
    // Each written once, whole: the opening values the copy gives it and
    // the figures step 7 gives it (with the movements just written);
    // failing, told as the copy it stands for. A new opening that holds
    // rows already has them copied, then stored by step 7.
    f.Fase(6, QStringLiteral("Inizializzazione apertura nuova"));
    bool scritte = false;
    if (!fase(QStringLiteral("Operazione fallita:"), [&] {
            ParametriSql p = base;
            p.push_back({QStringLiteral("NUOVA"), n});
            p.push_back({QStringLiteral("DATA"), d2});
            try {
                scritte = passaggio.ScriviApertura(nuovo, chiuso, scritti, ultimoMovimento, d2);
            } catch (const plat::DbError& e) {
                ambito.Registra(kNuoviProgressivi, p);
                throw ErroreScrittura(e, kNuoviProgressivi);
            }
            if (!scritte) ambito.Esegui(kNuoviProgressivi, p);
        }))
        return false;

    // 7: the new period up to today, with its rows and the movements just
    // written.
    f.Fase(7,
           QStringLiteral("Ricalcolo progressivi dal ") + plat::dateToStr(d2) + QStringLiteral(" al ") +
               plat::dateToStr(oggi),
           true);
    if (!scritte && !fase(QStringLiteral("Operazione fallita:"), [&] { passaggio.Aggiorna(nuovo, ultimoMovimento); }))
        return false;
    if (!ricalcolaPeriodo(f, passaggio, nuovo)) return false;

    // One commit: once its transaction has ended the scope undoes nothing
    // (a commit that fails leaves the transaction to it, rolled back).
    if (!fase(QStringLiteral("Operazione fallita:"), [&] { tr.commit(); })) return false;
    termina();
    f.Fine();
    f.SbloccaComandi();
    if (dm->CheckUltimaApertura())
        aggiornaUltimaApertura();
    else
        f.Registra(QStringLiteral("Errore interno durante il check dell'apertura corrente"));
    f.Nascondi();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

bool TChiusureForm::eliminaChiusura()
{
    MemoRiepilogo->clear();
    TDataModuleWarf* dm = DM();
    if (dm->MagazzinoCorrente.trimmed().isEmpty() || dm->MagazzinoCorrente.trimmed() == QLatin1String("0")) {
        avviso(QStringLiteral("Nessun magazzino di riferimento impostato"), this);
        return false;
    }
    if (dm->IDAperturaCorrente.isEmpty() || dm->IDAperturaCorrente == QLatin1String("0")) {
        avviso(QStringLiteral("Nessuna apertura rilevata"), this);
        return false;
    }
    if (CausaleChiusura.isEmpty()) {
        avviso(QStringLiteral("Attenzione: manca l'impostazione di una causale di chiusura"), this);
        return false;
    }
    if (CausaleApertura.isEmpty()) {
        avviso(QStringLiteral("Attenzione: manca l'impostazione di causale di apertura"), this);
        return false;
    }
    const int w = dm->MagazzinoCorrente.toInt();
    const int c = dm->IDAperturaCorrente.toInt();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    std::unique_ptr<TPresaChiusura> presa = finestra_elaborazione::PresaChiusura(db, w, this);
    if (!presa) return false;
    TransazioneComando comando(db);
    plat::Transaction& tr = comando.tr;

    QDate a, k;
    {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT DATAAPERTURA, DATACHIUSURACOLLEGATA FROM APERTUREMAG WHERE MAGAZZINO "
                                         "= :MAG AND IDAPERTURA = :IDAP"),
                          {{QStringLiteral("MAG"), w}, {QStringLiteral("IDAP"), c}});
        s.execQuery();
        if (!s.eof()) {
            if (!s.field(0).isNull()) a = s.field(0).asDate();
            if (!s.field(1).isNull()) k = s.field(1).asDate();
        }
        s.close();
    }
    const QString ubicazioni = QStringLiteral("\r(Attenzione: le eventuali ubicazioni potrebbero subire delle variazioni)");
    const QString domanda =
        k.isValid() ? QString::fromUtf8("Questa elaborazione annullerà l'ultima chiusura e riapertura effettuata sul "
                                        "magazzino corrente: procedere?") +
                          ubicazioni
                    : QString::fromUtf8("Questa elaborazione annullerà l'ultima apertura effettuata sul magazzino "
                                        "corrente, anche se non è stata individuata una chiusura collegata: procedere?") +
                          ubicazioni;
    // As the closing's question: it waits with the hold alone.
    comando.Termina();
    if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No),
                         this) != plat::mrYes)
        return false;
    comando.Riprendi();

    TElaborazioneFasi f(this, MemoRiepilogo, 4);
    f.OnAvanza = OnAvanza;
    // As the closing's: nothing of the command stays open while a message
    // that ends it waits.
    auto termina = [&] {
        comando.Termina();
        presa.reset();
    };
    f.PrimaDelMessaggio = termina;
    f.BloccaComandi(comandi());
    f.Inizio();
    f.Mostra();
    TAmbitoScrittura ambito(db, tr);
    auto fase = [&](const std::function<void()>& lavoro) { return passo(f, QStringLiteral("Operazione fallita:"), lavoro); };
    const ParametriSql chiave{{QStringLiteral("MAG"), w}, {QStringLiteral("IDAP"), c}};
    f.Fase(1, QStringLiteral("Eliminazione progressivi apertura corrente"));
    if (!fase([&] { ambito.Esegui(QStringLiteral("DELETE FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"), chiave); }))
        return false;
    f.Fase(2, QStringLiteral("Eliminazione mov. chiusura e apertura"));
    if (!fase([&] {
            ParametriSql p{{QStringLiteral("MAG"), w}, {QStringLiteral("APE"), a}, {QStringLiteral("CAUAPE"), CausaleApertura}};
            QString sql = QStringLiteral("DELETE FROM MOVMAG WHERE MAGAZZINO = :MAG AND ((DATA = :APE AND CAUSALE = :CAUAPE)");
            if (k.isValid()) {
                sql += QStringLiteral(" OR (DATA = :CHI AND CAUSALE = :CAUCHI)");
                p.push_back({QStringLiteral("CHI"), k});
                p.push_back({QStringLiteral("CAUCHI"), CausaleChiusura});
            }
            ambito.Esegui(sql + QLatin1Char(')'), p);
        }))
        return false;
    f.Fase(3, QStringLiteral("Eliminazione apertura dallo storico"));
    if (!fase([&] { ambito.Esegui(QStringLiteral("DELETE FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"), chiave); }))
        return false;

    int p = 0;
    QDate lp;
    {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG "
                                         "ORDER BY DATAAPERTURA DESC"),
                          {{QStringLiteral("MAG"), w}});
        s.execQuery();
        if (!s.eof()) {
            p = s.field(0).asInteger();
            if (!s.field(1).isNull()) lp = s.field(1).asDate();
        }
        s.close();
    }
    const QDate oggi = QDate::currentDate();
    f.Fase(4,
           lp.isValid() ? QStringLiteral("Ricalcolo progressivi dal ") + plat::dateToStr(lp) + QStringLiteral(" al ") +
                              plat::dateToStr(oggi)
                        : QStringLiteral("Ricalcolo progressivi fino al ") + plat::dateToStr(oggi),
           true);
    TRicalcoloProgMag motore(nullptr, ricalcolo::Impostazioni::Leggi(db, tr), &tr);
    TRicalcoloProgMag::Passaggio passaggio(motore);
    // The rows of the period were computed by the closing up to its date:
    // those of the articles not moved since stay as they are.
    const int periodoPrecedente = passaggio.AggiungiPeriodo(periodo(w, p, lp, oggi), {}, true);
    f.MostraAvanzamento();
    bool letto = false;
    if (!fase([&] { letto = passaggio.Leggi([&] { return f.Avanza(0, 1); }); })) return false;
    if (!letto) return false;
    if (!ricalcolaPeriodo(f, passaggio, periodoPrecedente)) return false;
    // One commit, as the closing's.
    if (!fase([&] { tr.commit(); })) return false;
    termina();
    if (!dm->CheckUltimaApertura()) f.Registra(QStringLiteral("Errore interno durante il check dell'apertura corrente"));
    f.SbloccaComandi();
    aggiornaUltimaApertura();
    f.Fine();
    f.Nascondi();
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK, 0, this);
    return true;
}

} // namespace warf
