/*
 * Drives a small window whose three commands count, clear or close rows of LISTINO through
 * IBDatabase2 and IBTransaction2 of the window's context. The two that write go through the same
 * stages: editing allowed, no run in progress, archive connected, question answered Yes, then the
 * statements and a retaining commit, or a rollback and an error box. Closing doubled rows is the
 * long one: it collects the groups, then works through them inside a savepoint with inCorso_ set,
 * which keeps Escape, the close button and the other commands from acting until it ends.
 */
#include "pricelists/window/RegoLisForm.h"

#include <QScopedValueRollback>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }
void informa(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }
// Both questions rewrite rows of the price list: Enter answers No.
bool conferma(const QString& t, QWidget* w)
{
    // Any answer other than mrYes counts as a refusal, so a dismissed box leaves the rows alone.
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(TPredefinito::No), w) ==
           plat::mrYes;
}

// A pair is listed when at least two of its rows have no end date: three open rows of one code and
// supplier give one group, while one open and one ended row give none.
const QString kGruppiDoppi = QStringLiteral(
    "SELECT CODICE, CODICEFORN FROM LISTINO WHERE CODICE IS NOT NULL AND CODICEFORN IS NOT NULL AND "
    "DATAFINEVALIDITA IS NULL GROUP BY CODICE, CODICEFORN HAVING COUNT(*) > 1");

// Appended to error texts after a rollback, so it belongs only where the run has been undone.
const QString kNulla = QString::fromUtf8("\n\nNessuna riga del listino è stata modificata: riprovare dopo aver "
                                         "risolto la causa indicata.");

QPushButton* pulsante(QWidget* padre, const QString& t, const char* nome)
{
    auto* b = new QPushButton(t, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(true);
    b->setMinimumHeight(32);
    return b;
}

} // namespace

TRegoLisForm::TRegoLisForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TRegoLisForm"));
    // Escape closes the window from any of its controls.
    setKeyPreview(true);
    resize(420, 230);
    auto* v = new QVBoxLayout(this);
    ButtonTrovaArticoli = pulsante(this, QStringLiteral("Trova articoli con estensione non NULL"), "ButtonTrovaArticoli");
    ButtonRegolarizza = pulsante(this, QStringLiteral("&Regolarizza a NULL estensioni vuote"), "ButtonRegolarizza");
    ButtonCessaValidita = pulsante(this, QString::fromUtf8("Cessa &validità articoli doppi"), "ButtonCessaValidita");
    ButtonChiudi = pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi");
    for (QPushButton* b : {ButtonTrovaArticoli, ButtonRegolarizza, ButtonCessaValidita}) v->addWidget(b);
    v->addStretch(1);
    v->addWidget(ButtonChiudi);
    connect(ButtonTrovaArticoli, &QPushButton::clicked, this, [this] { ButtonTrovaArticoliClick(); });
    connect(ButtonRegolarizza, &QPushButton::clicked, this, [this] { ButtonRegolarizzaClick(); });
    connect(ButtonCessaValidita, &QPushButton::clicked, this, [this] { ButtonCessaValiditaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] {
        if (!inCorso_) close();
    });
    ComandiScrittura({ButtonRegolarizza, ButtonCessaValidita});
    Inizializzazione();
}

TRegoLisForm::~TRegoLisForm() = default;

// The cast is unchecked: the module slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TRegoLisForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TRegoLisForm::Inizializzazione()
{
    ImpostaTitolo(QStringLiteral("Regolarizza listino"));
    CodiceProgetto = 200;
    CodiceSituazione = 33;
    setCentredOnScreen(true);
}

// During a run Escape is reported as not handled, so it does not close the window beneath the loop
// in ButtonCessaValiditaClick.
bool TRegoLisForm::keyPressed(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && !inCorso_) {
        close();
        return true;
    }
    return false;
}

// A missing context and a disconnected archive give the same message; callers must stop on false
// before they touch IBTransaction2.
bool TRegoLisForm::archivioPronto()
{
    TTabXForm* ctx = Contesto();
    if (ctx && ctx->IBDatabase2.connected()) return true;
    errore(QStringLiteral("Archivio del listino non connesso: controllare il parametro \"Directory listino\" "
                          "dell'utente"),
           this);
    return false;
}

void TRegoLisForm::ButtonTrovaArticoliClick()
{
    if (inCorso_ || !archivioPronto()) return;
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction2.startIfNeeded();
    plat::Statement s(&ctx->IBDatabase2, &ctx->IBTransaction2);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM LISTINO WHERE ESTENSIONE IS NOT NULL"));
    s.execQuery();
    // COUNT(*) without GROUP BY yields one row even for an empty table, so the field is read
    // without testing eof.
    const qint64 n = s.field(0).asInt64();
    s.close();
    informa(QStringLiteral("Articoli con estensione non NULL: ") + QString::number(n), this);
}

void TRegoLisForm::ButtonRegolarizzaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_ || !archivioPronto()) return;
    if (!conferma(QStringLiteral("Regolarizzare l'estensione degli articoli nel listino?"), this)) return;
    TTabXForm* ctx = Contesto();
    // The condition spares rows that are already NULL; an empty string and a text such as 'A' both
    // become NULL.
    const QString sql = QStringLiteral("UPDATE LISTINO SET ESTENSIONE = NULL WHERE ESTENSIONE IS NOT NULL");
    try {
        ctx->IBTransaction2.startIfNeeded();
        plat::Statement s(&ctx->IBDatabase2, &ctx->IBTransaction2);
        s.setSql(sql);
        s.execQuery();
        ctx->IBTransaction2.commitRetaining();
    } catch (const plat::DbError& e) {
        // A rollback that fails as well is swallowed, so the first error still gets recorded and
        // shown.
        try {
            ctx->IBTransaction2.rollbackRetaining();
        } catch (const std::exception&) {
        }
        SalvaErroreSql(sql);
        errore(QStringLiteral("Errore interno durante la regolarizzazione delle estensioni\n\n") + e.text(), this);
        return;
    }
    informa(QStringLiteral("Elaborazione effettuata"), this);
}

void TRegoLisForm::ButtonCessaValiditaClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_ || !archivioPronto()) return;
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction2;
    tr.startIfNeeded();
    // The groups are read to the end and the cursor closed before the question, so the question
    // can give their number and the updates do not run under this open read.
    std::vector<std::pair<QString, QString>> gruppi;
    {
        plat::Statement s(&ctx->IBDatabase2, &tr);
        s.setSql(kGruppiDoppi);
        for (s.execQuery(); !s.eof(); s.next()) gruppi.emplace_back(s.field(0).asString(), s.field(1).asString());
        s.close();
    }
    if (gruppi.empty()) {
        avviso(QStringLiteral("Nessun articolo da normalizzare"), this);
        return;
    }
    if (!conferma(QStringLiteral("Sono stati rilevati ") + QString::number(gruppi.size()) +
                      QStringLiteral(" articoli da normalizzare: avviare l'elaborazione?"),
                  this))
        return;

    // Restored on every way out of the method, an exception included.
    const QScopedValueRollback<bool> inCorso(inCorso_, true);
    // Read once, so a run that passes midnight still ends its rows on one date.
    const QDate oggi = QDate::currentDate();
    // Highest ID first: position 0 is the row that stays open.
    const QString sqlRighe = QStringLiteral(
        "SELECT ID FROM LISTINO WHERE CODICE = :CODICE AND CODICEFORN = :CODICEFORN AND DATAFINEVALIDITA IS NULL "
        "ORDER BY ID DESC");
    const QString sqlChiudi = QStringLiteral("UPDATE LISTINO SET DATAFINEVALIDITA = :OGGI WHERE ID = :ID");
    QString fallita, testoDb;
    ParametriSql parFallita;
    {
        TElaborazioneFasi run(this, nullptr, 1);
        run.OnAvanza = OnAvanza;
        run.BloccaComandi({ButtonTrovaArticoli, ButtonRegolarizza, ButtonCessaValidita, ButtonChiudi});
        run.Mostra();
        run.Info().Label1->setText(QStringLiteral("Normalizzazione articoli doppi in corso"));
        run.MostraAvanzamento();
        // The savepoint lets a failure undo the whole run, earlier groups included, without ending
        // the transaction.
        plat::Savepoint sp(tr, QStringLiteral("CESSAVALIDITA"));
        plat::Statement righe(&ctx->IBDatabase2, &tr);
        plat::Statement chiudi(&ctx->IBDatabase2, &tr);
        righe.setSql(sqlRighe);
        chiudi.setSql(sqlChiudi);
        qint64 fatti = 0;
        for (const auto& [codice, fornitore] : gruppi) {
            // A false return stops before the next group but is not a failure: fallita stays
            // empty, so the groups already done are committed. Stopped at the third of five, the
            // first two stay closed.
            if (!run.Avanza(fatti, qint64(gruppi.size()))) break;
            std::vector<qint64> ids;
            // Empty until the first update of this group is prepared, which is how the catch tells
            // the two statements apart.
            ParametriSql p;
            try {
                ImpostaIstruzione(righe, sqlRighe, {{QStringLiteral("CODICE"), codice}, {QStringLiteral("CODICEFORN"), fornitore}});
                for (righe.execQuery(); !righe.eof(); righe.next()) ids.push_back(righe.field(0).asInt64());
                righe.close();
                // Starts at 1 to spare the newest row: with IDs 9, 7 and 4, rows 7 and 4 get
                // today's date and 9 stays open.
                for (size_t i = 1; i < ids.size(); ++i) {
                    p = {{QStringLiteral("OGGI"), oggi}, {QStringLiteral("ID"), ids[i]}};
                    ImpostaIstruzione(chiudi, sqlChiudi, p);
                    chiudi.execQuery();
                }
            } catch (const plat::DbError& e) {
                fallita = p.empty() ? sqlRighe : sqlChiudi;
                parFallita = p.empty() ? ParametriSql{{QStringLiteral("CODICE"), codice},
                                                      {QStringLiteral("CODICEFORN"), fornitore}}
                                       : p;
                testoDb = e.text();
                break;
            }
            ++fatti;
        }
        if (fallita.isEmpty()) {
            sp.release();
        } else {
            // A failure while reading skips the close in the loop, so the cursor may still be open
            // here.
            righe.close();
            sp.rollback();
        }
        run.Nascondi();
    }
    if (!fallita.isEmpty()) {
        // Nothing of the run stays: the rows ended before the failure are
        // open again.
        SalvaErroreSql(fallita, parFallita);
        errore(QStringLiteral("Errore interno durante l'elaborazione\n\n") + testoDb + kNulla, this);
        return;
    }
    // The statements and the savepoint are gone by now; until this commit the end dates are still
    // pending.
    try {
        tr.commitRetaining();
    } catch (const plat::DbError& e) {
        try {
            tr.rollbackRetaining();
        } catch (const std::exception&) {
        }
        errore(QStringLiteral("Errore interno durante l'elaborazione\n\n") + e.text() + kNulla, this);
        return;
    }
    informa(QStringLiteral("Elaborazione completata"), this);
}

} // namespace warf
