/*
 * Shows the articles flagged with OPMASSIVA in a grid and runs one chosen operation on the
 * register. The constructor builds the widgets, then Inizializzazione starts a read transaction
 * kept for the grid and ApriLista fills the grid and the flagged count. ButtonElaboraClick turns
 * the choice and the two option fields into a TElaborazione, lets it check the data, asks for a
 * Yes, runs it and reopens the list. ArticoliSelezionati carries the count between those steps,
 * while inCorso_ keeps the window open and a second run out until the current one ends.
 */
#include "articles/bulk/OperazioniMassiveForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/bulk/Elaborazione.h"
#include "articles/bulk/Messaggi.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using namespace massivi;

namespace {
// Goes to the window's own CodiceSituazione; the grid is given the separate code below, so the two
// must not be swapped.
constexpr int kSituazioneForm = 197;
constexpr int kSituazioneGriglia = 196;
// The query and the grid's SQLIniziale both take this text, and ContaArticoliSelezionati repeats
// its WHERE. Change them together, or the total stops matching the rows shown.
const QString kLista = QStringLiteral("SELECT * FROM ANAMAG WHERE OPMASSIVA=1");

QPushButton* pulsante(QWidget* padre, const QString& t, const char* nome)
{
    auto* b = new QPushButton(t, padre);
    b->setObjectName(QString::fromLatin1(nome));
    // Return on the focused button then clicks it. The option fields count on this: their own
    // Return moves the focus to ButtonElabora, and a second Return starts the run.
    b->setAutoDefault(true);
    return b;
}

// A short read-committed transaction, rolled back at the end of the scope.
struct LetturaBreve {
    explicit LetturaBreve(plat::Database& db) : tr(&db)
    {
        tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
        tr.start();
    }
    // An exception leaving a destructor would end the program, so a failed rollback falls back to
    // forceEnd. Declare a Statement that uses tr after this object, so that it is destroyed before
    // the transaction ends.
    ~LetturaBreve()
    {
        try {
            if (tr.inTransaction()) tr.rollback();
        } catch (...) {
            tr.forceEnd();
        }
    }
    plat::Transaction tr;
};
} // namespace

TOperazioniMassiveForm::TOperazioniMassiveForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TOperazioniMassiveForm"));
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Tipo operazione massiva:"), this));
    ComboOpMassiva = new QComboBox(this);
    ComboOpMassiva->setObjectName(QStringLiteral("ComboOpMassiva"));
    ComboOpMassiva->addItems(VociOperazioniMassive());
    // Filling an empty combo selects its first entry. Setting -1 takes that back, so the user has
    // to choose and ButtonElaboraClick can tell that nothing was chosen. The signal is not yet
    // connected here, so no handler runs.
    ComboOpMassiva->setCurrentIndex(-1);
    ComboOpMassiva->setMinimumWidth(320);
    riga->addWidget(ComboOpMassiva);
    ButtonHelp = pulsante(this, QStringLiteral("?"), "ButtonHelp");
    ButtonHelp->setMaximumWidth(32);
    riga->addWidget(ButtonHelp);
    riga->addStretch(1);
    sinistra->addLayout(riga);

    PanelOpMassiva_5 = new QWidget(this);
    PanelOpMassiva_5->setObjectName(QStringLiteral("PanelOpMassiva_5"));
    auto* p5 = new QHBoxLayout(PanelOpMassiva_5);
    p5->setContentsMargins(0, 0, 0, 0);
    ButtonValDaAssInfo6 = pulsante(PanelOpMassiva_5, QStringLiteral("Val. da ass. a Info6"), "ButtonValDaAssInfo6");
    ButtonValDaAssInfo6->setFlat(true);
    EditValDaAssInfo6 = new QLineEdit(PanelOpMassiva_5);
    EditValDaAssInfo6->setObjectName(QStringLiteral("EditValDaAssInfo6"));
    EditValDaAssInfo6->setMaxLength(20);
    PuntoInVirgola(EditValDaAssInfo6);
    ButtonProponiMax = pulsante(PanelOpMassiva_5, QStringLiteral("Proponi Max+1"), "ButtonProponiMax");
    p5->addWidget(ButtonValDaAssInfo6);
    p5->addWidget(EditValDaAssInfo6);
    p5->addWidget(ButtonProponiMax);
    p5->addStretch(1);
    sinistra->addWidget(PanelOpMassiva_5);

    PanelOpMassiva_6 = new QWidget(this);
    PanelOpMassiva_6->setObjectName(QStringLiteral("PanelOpMassiva_6"));
    auto* p6 = new QHBoxLayout(PanelOpMassiva_6);
    p6->setContentsMargins(0, 0, 0, 0);
    ButtonMagazzino = pulsante(PanelOpMassiva_6, QStringLiteral("Magazzino"), "ButtonMagazzino");
    ButtonMagazzino->setFlat(true);
    EditMagazzino = new QLineEdit(PanelOpMassiva_6);
    EditMagazzino->setObjectName(QStringLiteral("EditMagazzino"));
    EditMagazzino->setMaxLength(9);
    p6->addWidget(ButtonMagazzino);
    p6->addWidget(EditMagazzino);
    p6->addStretch(1);
    sinistra->addWidget(PanelOpMassiva_6);
    // Both option panels start hidden to match the empty choice; ComboOpMassivaSelect shows the
    // one an operation needs.
    PanelOpMassiva_5->hide();
    PanelOpMassiva_6->hide();
    alto->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout;
    ButtonElabora = pulsante(this, QStringLiteral("&Elabora"), "ButtonElabora");
    ButtonChiudi = pulsante(this, QStringLiteral("&Chiudi"), "ButtonChiudi");
    destra->addWidget(ButtonElabora);
    destra->addWidget(ButtonChiudi);
    destra->addStretch(1);
    alto->addLayout(destra);
    v->addLayout(alto);

    GridDati = new TZynGrid(this);
    GridDati->setObjectName(QStringLiteral("GridDati"));
    v->addWidget(GridDati, 1);
    StatusClient = new QLabel(this);
    StatusClient->setObjectName(QStringLiteral("StatusClient"));
    StatusClient->setFrameShape(QFrame::StyledPanel);
    v->addWidget(StatusClient);

    connect(ComboOpMassiva, &QComboBox::currentIndexChanged, this, plat::guarded([this] { ComboOpMassivaSelect(); }, this));
    // The two flat buttons act as captions of their fields: a click just moves the focus there.
    connect(ButtonValDaAssInfo6, &QPushButton::clicked, this, [this] { EditValDaAssInfo6->setFocus(); });
    connect(ButtonMagazzino, &QPushButton::clicked, this, [this] { EditMagazzino->setFocus(); });
    connect(ButtonProponiMax, &QPushButton::clicked, this, plat::guarded([this] { ButtonProponiMaxClick(); }, this));
    connect(ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { ButtonElaboraClick(); }, this));
    connect(ButtonHelp, &QPushButton::clicked, this, plat::guarded([this] { ButtonHelpClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    // Enter in an option field goes on to the command.
    connect(EditValDaAssInfo6, &QLineEdit::returnPressed, this, [this] { ButtonElabora->setFocus(); });
    connect(EditMagazzino, &QLineEdit::returnPressed, this, [this] { ButtonElabora->setFocus(); });
    ComandiScrittura({ButtonElabora});

    // Has to stay last, because it uses the grid and the status label created above.
    Inizializzazione();
}

// Members are destroyed before the QWidget base deletes its child widgets, so QueryDati would be
// gone while the grid still existed. Detaching the grid first keeps it from holding a dead source.
TOperazioniMassiveForm::~TOperazioniMassiveForm() { GridDati->SetSorgenteDati(nullptr); }

// The cast is not checked at run time: the slot given to the constructor must hold a
// TDataModuleWarf.
TDataModuleWarf* TOperazioniMassiveForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TOperazioniMassiveForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    ImpostaTitolo(QStringLiteral("Operazioni massive"));
    // Appends to the present caption, so it has to follow ImpostaTitolo.
    setCaption(caption() + QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente + QStringLiteral(" (") + descrizione +
               QLatin1Char(')'));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;

    TransactionLettura.setDatabase(&ctx->IBDatabase1);
    // Read committed lets a reopened query see what an operation has committed since, although
    // this transaction stays open; a snapshot would go on showing the old rows. With rec_version a
    // row being changed elsewhere is read in its last committed version.
    TransactionLettura.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
    TransactionLettura.start();
    QueryDati.setDatabase(&ctx->IBDatabase1);
    QueryDati.setTransaction(&TransactionLettura);
    GridDati->CodiceProgetto = dm->CodiceProgetto;
    GridDati->SetSituazione(kSituazioneGriglia);
    GridDati->Utente = ctx->NumUtente;
    GridDati->NomeTabella = QStringLiteral("ANAMAG");
    GridDati->TabellaPiccola = true;
    GridDati->Ditta = ctx->Ditta;
    GridDati->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDati->SetSorgenteDati(&QueryDati);
    ApriLista();
}

// Called when the window opens and again after each run, whether it succeeded or failed, so the
// grid, ArticoliSelezionati and the status line are renewed together. The query is closed before
// its text is set.
void TOperazioniMassiveForm::ApriLista()
{
    QueryDati.close();
    QueryDati.setSql(kLista);
    GridDati->SQLIniziale = QStringList{kLista};
    QueryDati.open();
    ArticoliSelezionati = ContaArticoliSelezionati();
    StatusClient->setText(QStringLiteral("Totale articoli: ") + QLocale(QLocale::Italian).toString(ArticoliSelezionati));
}

// Counts in the database, in a transaction of its own, rather than through the grid's query, so
// the position in the grid is not touched.
int TOperazioniMassiveForm::ContaArticoliSelezionati()
{
    LetturaBreve l(Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, &l.tr);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE OPMASSIVA=1"));
    s.execQuery();
    const int n = s.eof() ? 0 : int(s.field(0).asInt64());
    s.close();
    return n;
}

// With no choice the index is -1, which matches neither operation, and both panels are hidden.
void TOperazioniMassiveForm::ComboOpMassivaSelect()
{
    const int i = ComboOpMassiva->currentIndex();
    PanelOpMassiva_5->setVisible(i == int(OperazioneMassiva::Info6));
    PanelOpMassiva_6->setVisible(i == int(OperazioneMassiva::Info3Magazzino));
}

void TOperazioniMassiveForm::ButtonProponiMaxClick()
{
    LetturaBreve l(Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, &l.tr);
    // Looks at the whole register, not just the flagged articles. With a highest INFO6 of 7 it
    // proposes 8; with no value at all MAX is null, COALESCE makes it 0 and the proposal is 1.
    s.setSql(QStringLiteral("SELECT COALESCE(MAX(INFO6),0)+1 AS VALORE FROM ANAMAG"));
    s.execQuery();
    if (!s.eof()) EditValDaAssInfo6->setText(plat::floatToStr(s.field(0).asFloat()));
    s.close();
}

// Every way out before the run leaves the register to the checks alone: nothing is executed until
// Verifica has found records and the user has answered Yes.
void TOperazioniMassiveForm::ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    // The message boxes and the progress display can let events through, so the command could
    // arrive again during a run.
    if (inCorso_) return;
    struct Occupata {
        // Clears the flag on each return and also when an exception passes; otherwise canClose
        // would go on refusing to close the window.
        explicit Occupata(bool& f) : flag(f) { flag = true; }
        ~Occupata() { flag = false; }
        bool& flag;
    } occupata(inCorso_);

    const int indice = ComboOpMassiva->currentIndex();
    if (indice < 0) {
        Avviso(QStringLiteral("Selezionare un tipo di operazione massiva"), this);
        ComboOpMassiva->setFocus();
        return;
    }
    // This operation may start with no flagged article, since its records are counted by Verifica
    // instead. The others need at least one flagged article.
    const bool perMagazzino = indice == int(OperazioneMassiva::Info3Magazzino);
    if (!(ArticoliSelezionati > 0 || perMagazzino)) {
        Avviso(QStringLiteral("Nessun record selezionato per operazioni massive"), this);
        return;
    }
    std::unique_ptr<TElaborazione> e;
    try {
        // Both option texts are passed whatever the operation. A refused value comes back as
        // ErroreInputElaborazione, whose text is shown before the focus returns to the field
        // concerned.
        e = CreaElaborazione(indice, {EditValDaAssInfo6->text(), EditMagazzino->text()}, &Contesto()->IBDatabase1);
    } catch (const ErroreInputElaborazione& x) {
        Avviso(x.testo, this);
        (indice == int(OperazioneMassiva::Info6) ? EditValDaAssInfo6 : EditMagazzino)->setFocus();
        return;
    }
    if (!e) return;

    TElaborazioneFasi f(this, nullptr, 1);
    f.BloccaComandi({ComboOpMassiva, ButtonElabora, ButtonChiudi, ButtonHelp, PanelOpMassiva_5, PanelOpMassiva_6});
    f.Mostra(QStringLiteral("Verifica dati"));
    QString messaggio;
    // Zero means there is nothing to do, and messaggio then supplies the reason shown to the user.
    const int n = e->Verifica(messaggio);
    f.Nascondi();
    // The question below quotes ArticoliSelezionati, so for this operation it must hold the count
    // just found. For the others it stays the flagged count, and n only decides whether to go on.
    if (perMagazzino) ArticoliSelezionati = n;
    if (n == 0) {
        Avviso(QStringLiteral("Nessun record da elaborare:") + QLatin1Char('\r') + messaggio, this);
        return;
    }
    if (!Conferma(QStringLiteral("Rilevati ") + QLocale(QLocale::Italian).toString(ArticoliSelezionati) +
                      QStringLiteral(" record selezionati per operazioni massive: procedere all'elaborazione?"),
                  this))
        return;
    f.Mostra(QStringLiteral("Elaborazione"));
    // Verifica may have left text here, which must not turn up in the failure message of Esegui.
    messaggio.clear();
    const bool ok = e->Esegui(messaggio);
    // Reopened before the outcome is shown, so the user reads the message over the renewed list.
    // This also replaces the count set from Verifica with the flagged count.
    ApriLista();
    f.Nascondi();
    if (ok)
        Informazione(QStringLiteral("Elaborazione completata"), this);
    else
        Errore(QStringLiteral("Elaborazione fallita:") + QLatin1Char('\r') + messaggio, this);
}

// The paragraphs are joined with carriage returns, so the empty item gives a blank line before the
// INFO6 note.
QString TOperazioniMassiveForm::TestoAiuto()
{
    return QStringList{
        QStringLiteral("La elaborazione agisce sempre e soltanto sui record selezionati tramite l'apposito flag OPMASSIVA"),
        QStringLiteral("Se prima della elaborazione c'erano già dei record con assegnato il valore  richiesto dall'operazione "
                       "massiva, quei record rimarranno con tale valore inalterato. Questo a prescindere che tali record "
                       "siano stati selezionati o meno con l'apposito flag di selezione OPMASSIVA."),
        QStringLiteral("Alla fine della elaborazione quindi risulteranno settati sia record con valore già precedentemente "
                       "assegnato, sia quelli ulteriori coinvolti dal flag OPMASSIVA."),
        QStringLiteral("Per questo motivo nelle descrizioni compare la dicitura \"in aggiunta\""),
        QString(),
        QStringLiteral("Nota su setta INFO6"),
        QStringLiteral("Tipicamente info6 viene usato per taggare gli articoli di una lista di assegnazione EAN."),
        QStringLiteral("Ogni volta che si fa una assegnazione EAN (schermata CODICI EAN) si lavora su tutti gli articoli di "
                       "una stessa lista (tutti articoli con stesso valore nella lista)"),
        QStringLiteral("Tipicamente la prima assegnazione si fa sulla lista n.1, poi lista n.2 e così via."),
        QStringLiteral("Per questo motivo abbiamo il tasto PROPONI MAX+1 in corrispondenza dell´assegnazione INFO6."),
    }
        .join(QLatin1Char('\r'));
}

void TOperazioniMassiveForm::ButtonHelpClick() { Informazione(TestoAiuto(), this); }

void TOperazioniMassiveForm::ButtonChiudiClick() { close(); }

} // namespace warf
