/*
 * Runs the chain rebuild from a window: the article archives are loaded into memory, handed to
 * TValorizzazioneCatene together with callbacks for log lines and progress, and the outcome it
 * returns decides the final messages. The constructor ends by calling Inizializzazione, which
 * tries to attach the second archive; the run later relies on the flag left there and does not
 * retry the connection. Reading uses the transactions of the shared context, while writing gets a
 * local one. One busy flag covers the whole run and blocks both a second start and the closing of
 * the window.
 */
#include "articles/bulk/ElabCateneForm.h"

#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "articles/bulk/Messaggi.h"
#include "articles/bulk/ValorizzazioneCatene.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using namespace massivi;

namespace {
constexpr int kSituazioneForm = 72;
const QString kArchivioAlternativo = QStringLiteral("ArchivioDittaAlternativa");
} // namespace

TElabCateneForm::TElabCateneForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TElabCateneForm"));
    resize(640, 460);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(
        QStringLiteral("Questa elaborazione inizalizza la tabella delle catene in base alla successione di articoli"), this));
    v->addWidget(new QLabel(QStringLiteral("espressa tramite i campi codice precedente e codice sostituente dell'anagrafica"),
                            this));
    auto* comandi = new QHBoxLayout;
    ButtonValorizzaCatene = new QPushButton(QStringLiteral("&Valorizza catene"), this);
    ButtonValorizzaCatene->setObjectName(QStringLiteral("ButtonValorizzaCatene"));
    comandi->addWidget(ButtonValorizzaCatene);
    comandi->addStretch(1);
    v->addLayout(comandi);
    v->addWidget(new QLabel(QStringLiteral("Riepilogo:"), this));
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    v->addWidget(MemoRiepilogo, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    basso->addWidget(ButtonChiudi);
    v->addLayout(basso);
    for (QPushButton* b : {ButtonValorizzaCatene, ButtonChiudi}) b->setAutoDefault(true);
    connect(ButtonValorizzaCatene, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonValorizzaCateneClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    // Takes only the button that starts the writing run; Chiudi is left out.
    ComandiScrittura({ButtonValorizzaCatene});
    Inizializzazione();
}

TElabCateneForm::~TElabCateneForm() = default;

// The cast is unchecked: the slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TElabCateneForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TElabCateneForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    ImpostaTitolo(QStringLiteral("Valorizzazione catene "));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;
    const QString archivio = dm->ValoreTabX(kArchivioAlternativo, false).trimmed();
    NomeDittaAlternativa = dm->ValoreTabX(QStringLiteral("NomeDittaAlternativa"), false).trimmed();
    // Both settings are needed. If either is blank, AlternativaConnessa stays false and the run
    // covers the main archive alone.
    if (!archivio.isEmpty() && !NomeDittaAlternativa.isEmpty()) {
        // Stores the archive under the same name that ConnettiDatabase3 is given next, so this
        // call has to come first.
        ctx->Inserisci(QStringLiteral("TBX"), kArchivioAlternativo, QString(), archivio, QString(), QString(), QString(),
                       QString(), QString::number(ctx->NumUtente));
        AlternativaConnessa = ctx->ConnettiDatabase3(kArchivioAlternativo) && ctx->IBDatabase3.connected();
    }
}

void TElabCateneForm::ButtonValorizzaCateneClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    // Set back to false on every way out, an exception included; otherwise canClose would go on
    // refusing and later clicks would be dropped.
    const QScopedValueRollback<bool> inCorso(inCorso_, true);
    valorizza();
}

void TElabCateneForm::valorizza()
{
    // Cleared before the question, so a refused confirmation also leaves the log empty.
    MemoRiepilogo->clear();
    if (!Conferma(QStringLiteral("Avviare la valorizzazione delle catene?"), this)) return;
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;

    TElaborazioneFasi f(this, nullptr, 1);
    f.BloccaComandi({ButtonValorizzaCatene, ButtonChiudi});
    f.Mostra();
    f.Info().Label1->setText(QStringLiteral("Valorizzazione catene in corso..."));
    f.MostraAvanzamento();
    // Nothing in this run reads a cancel request, so the button is not offered.
    f.Info().ButtonAnnulla->hide();

    // Every article of each archive once, before anything is changed.
    TArchivioCatene ditta, alternativa;
    {
        // Joins the context's transaction if one is already open; this method does not end it.
        plat::Transaction& tr = ctx->IBTransaction1;
        tr.startIfNeeded();
        ditta.Carica(db, tr);
    }
    if (AlternativaConnessa) {
        plat::Transaction& tr3 = ctx->IBTransaction3;
        // The transaction must be bound to the third database before it is started.
        tr3.setDatabase(&ctx->IBDatabase3);
        tr3.startIfNeeded();
        alternativa.Carica(ctx->IBDatabase3, tr3);
    }

    TValorizzazioneCatene v;
    v.Ditta = ctx->Ditta;
    if (AlternativaConnessa) {
        v.DittaAlternativa = NomeDittaAlternativa;
        // Only the address of a local is handed over: `alternativa` has to stay alive until Esegui
        // returns.
        v.Alternativo = &alternativa;
    }
    v.Registra = [this](const QString& r) { MemoRiepilogo->appendPlainText(r); };
    v.Avanzamento = [&f](qsizetype fatti, qsizetype totale, const QString& riga) { f.Avanza(fatti, totale, riga); };

    // Separate from the reading transactions, and with no wait, so a lock held by another user
    // gives an error at once. It is neither started nor committed here: that is left to Esegui.
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    const auto esito = v.Esegui(ditta, db, tr);
    // Hidden ahead of the switch, so the progress window is gone on each outcome before a message
    // box opens.
    f.Nascondi();
    switch (esito) {
    case TValorizzazioneCatene::Esito::ErroreAzzeramento:
        MemoRiepilogo->appendPlainText(v.ErroreTesto);
        Errore(QStringLiteral("Errore interno di azzeramento tabella CATENECAMBICOD"), this);
        return;
    case TValorizzazioneCatene::Esito::ErroreInserimento:
        MemoRiepilogo->appendPlainText(QStringLiteral("Errore durante il riversamento dell'articolo ") + v.ErroreMembro +
                                       QLatin1Char(':'));
        MemoRiepilogo->appendPlainText(v.ErroreSql);
        MemoRiepilogo->appendPlainText(v.ErroreTesto);
        MemoRiepilogo->appendPlainText(QStringLiteral("Le catene precedenti sono state mantenute."));
        Errore(QStringLiteral("Elaborazione interrotta"), this);
        return;
    case TValorizzazioneCatene::Esito::Completata: break;
    }
    MemoRiepilogo->appendPlainText(QStringLiteral("Riversamento completato: riversate ") + QString::number(v.CateneScritte) +
                                   QStringLiteral(" catene"));
    Informazione(QStringLiteral("Elaborazione completata"), this);
}

void TElabCateneForm::ButtonChiudiClick() { close(); }

} // namespace warf
