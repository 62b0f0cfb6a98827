/*
 * Shows the ledger of an account inside the journal window and ties its rows to the registrations
 * they come from. CaricaPartitario reads the date filters, has TMostraPartitario compose a session
 * in the PARTITARI table and switches the page; MostraSessione then opens the rows of that session
 * and fills the totals. Inizializza must come first, as it supplies the window, the database and
 * the query's handlers. While mostrato_ is set, moving through the rows restarts a short timer
 * that looks up the matching registration. ChiudiSessione closes the rows but keeps the composed
 * ledger, and Rilascia drops that too.
 */
#include "accounting/ledger/FramePartitari.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/ledger/Partitario.h"
#include "accounting/ledger/PartitarioGenForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/util/Testo.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Used both for the grid's saved layout and for the sort order set in CaricaPartitario; the two
// must agree for the sort to reach this grid.
constexpr int kSituazioneGriglia = 20;

// 14 is the length of the pattern itself, so shorter amounts are padded on the left and line up in
// the fixed-width font of the total fields.
QString importo14(double v) { return RiempiSinistra(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), v), 14); }

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }

} // namespace

// Builds the controls and their connections only. Nothing touches the database until Inizializza
// has supplied a context.
TFramePartitari::TFramePartitari(QWidget* parent) : TPaginaPartitario(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* alto = new QHBoxLayout;
    LabelTitolo = new QLabel(QStringLiteral("Partitario:"), this);
    Pagina1_Partitari_LabelConto = new QLabel(this);
    Pagina1_Partitari_ButtonRicalcola = new QPushButton(QStringLiteral("Ricalcola"), this);
    Pagina1_Partitari_ButtonTornaAReg = new QPushButton(QStringLiteral("Torna a reg."), this);
    alto->addWidget(LabelTitolo);
    alto->addWidget(Pagina1_Partitari_LabelConto, 1);
    alto->addWidget(Pagina1_Partitari_ButtonRicalcola);
    alto->addWidget(Pagina1_Partitari_ButtonTornaAReg);
    l->addLayout(alto);

    GridPartitario = new TZynGrid(this);
    l->addWidget(GridPartitario, 1);

    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Takes the member pointer by reference, because it creates the field as well as styling it.
    const auto totale = [&](QLineEdit*& e) {
        e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFont(fisso);
    };
    auto* basso = new QGridLayout;
    Pagina1_Partitari_EditDataInizio = new TEditData(this);
    Pagina1_Partitari_EditDataFine = new TEditData(this);
    Pagina1_Partitari_CheckTotInizioAnno = new QCheckBox(QStringLiteral("Riporta tot. da inizio anno"), this);
    Pagina1_Partitari_LabelTotMov = new QLabel(this);
    totale(Pagina1_Partitari_EditTotDare);
    totale(Pagina1_Partitari_EditTotAvere);
    totale(Pagina1_Partitari_EditSaldoDare);
    totale(Pagina1_Partitari_EditSaldoAvere);
    Pagina1_Partitari_ButtonStampa = new QPushButton(QStringLiteral("Stampa"), this);
    basso->addWidget(new QLabel(QStringLiteral("Data inizio"), this), 0, 0);
    basso->addWidget(Pagina1_Partitari_EditDataInizio, 0, 1);
    basso->addWidget(new QLabel(QStringLiteral("Data fine"), this), 1, 0);
    basso->addWidget(Pagina1_Partitari_EditDataFine, 1, 1);
    basso->addWidget(Pagina1_Partitari_CheckTotInizioAnno, 2, 0, 1, 2);
    basso->addWidget(Pagina1_Partitari_LabelTotMov, 0, 2);
    basso->addWidget(new QLabel(QStringLiteral("Tot. Dare"), this), 0, 3);
    basso->addWidget(Pagina1_Partitari_EditTotDare, 0, 4);
    basso->addWidget(new QLabel(QStringLiteral("Tot. Avere"), this), 0, 5);
    basso->addWidget(Pagina1_Partitari_EditTotAvere, 0, 6);
    basso->addWidget(new QLabel(QStringLiteral("Saldo"), this), 1, 3);
    basso->addWidget(Pagina1_Partitari_EditSaldoDare, 1, 4);
    basso->addWidget(Pagina1_Partitari_EditSaldoAvere, 1, 6);
    basso->addWidget(Pagina1_Partitari_ButtonStampa, 2, 6);
    l->addLayout(basso);

    SourcePartitario.setDataSet(&QueryPartitario);
    SourcePartitario.setAutoEdit(false);
    // A hidden field bound to the registration code of the current row. Its textChanged is how the
    // frame learns that the user moved to a row of another registration.
    Pagina1_Partitari_EditCodiceInternoReg = new plat::DBEdit(this);
    Pagina1_Partitari_EditCodiceInternoReg->setDataSource(&SourcePartitario);
    Pagina1_Partitari_EditCodiceInternoReg->setDataField(QStringLiteral("CODICEINTERNOREG"));
    Pagina1_Partitari_EditCodiceInternoReg->setReadOnly(true);
    Pagina1_Partitari_EditCodiceInternoReg->hide();
    Pagina1_Partitari_Timer = new QTimer(this);
    Pagina1_Partitari_Timer->setInterval(400);
    // Single shot and restarted on each move, so the lookup waits until the user has rested on a
    // row for 400 ms.
    Pagina1_Partitari_Timer->setSingleShot(true);

    // The handlers run inside runGuarded because an exception must not escape from a slot into
    // Qt's event loop.
    connect(Pagina1_Partitari_ButtonRicalcola, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonRicalcolaClick(); }); });
    connect(Pagina1_Partitari_ButtonTornaAReg, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonTornaARegClick(); }); });
    connect(Pagina1_Partitari_ButtonStampa, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonStampaClick(); }); });
    connect(Pagina1_Partitari_EditCodiceInternoReg, &QLineEdit::textChanged, this,
            [this] { plat::runGuarded([this] { codiceInternoCambiato(); }); });
    connect(Pagina1_Partitari_Timer, &QTimer::timeout, this, [this] { plat::runGuarded([this] { timerScaduto(); }); });
    // The filter sees the function keys while the grid has the focus.
    GridPartitario->installEventFilter(this);
}

TFramePartitari::~TFramePartitari()
{
    // The timer and the flag go first, so that closing the query below cannot start another lookup
    // in the journal window.
    Pagina1_Partitari_Timer->stop();
    mostrato_ = false;
    // The grid is a child widget, which Qt deletes after the members of this class, so it must let
    // go of the query before the query is destroyed.
    if (grigliaCollegata_) GridPartitario->SetSorgenteDati(nullptr);
    // Without its handler, closing the query no longer saves the layout from a frame that is being
    // torn down.
    QueryPartitario.beforeClose = nullptr;
    QueryPartitario.close();
    TransactionPartitario.forceEnd();
}

// Binds the frame to its window and prepares query, transaction and grid without opening anything.
// The window is kept as a plain pointer and must outlive the use made of it here.
void TFramePartitari::Inizializza(TPartitaForm& finestra, const QString& dataInizioDefault)
{
    finestra_ = &finestra;
    TTabXForm* ctx = *finestra.TabX;
    TransactionPartitario.setDatabase(&ctx->IBDatabase1);
    // Read committed lets the query see rows committed by other transactions, and nowait makes a
    // lock conflict fail at once instead of blocking the window.
    TransactionPartitario.params = QStringList{QStringLiteral("isc_tpb_read_committed"),
                                               QStringLiteral("isc_tpb_rec_version"), QStringLiteral("isc_tpb_nowait")};
    QueryPartitario.setDatabase(&ctx->IBDatabase1);
    QueryPartitario.setTransaction(&TransactionPartitario);
    GridPartitario->CodiceProgetto = (*finestra.ModuloContabile)->CodiceProgetto;
    GridPartitario->Utente = ctx->GetNumUser();
    GridPartitario->SetSituazione(kSituazioneGriglia);
    GridPartitario->NomeTabella = QStringLiteral("PARTITARI");
    GridPartitario->TabellaPiccola = true;
    GridPartitario->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridPartitario->Ditta = ctx->Ditta;
    // Marks the time in which the grid reopens the query for its own search. The open and close
    // handlers stand aside then, otherwise they would overwrite the search statement and save the
    // layout halfway.
    GridPartitario->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
    GridPartitario->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
    QueryPartitario.beforeOpen = [this](plat::Dataset&) {
        if (ricercaGriglia_) return;
        // Each ordinary opening starts on a new transaction, whatever state the last one was left
        // in.
        TransactionPartitario.forceEnd();
        TransactionPartitario.start();
        const QString sql = QStringLiteral("SELECT\n  *\nFROM\n  PARTITARI\nWHERE\n  CODICESESSIONE=:CODICESESSIONE");
        QueryPartitario.setSql(sql);
        QueryPartitario.clearParams();
        // PARTITARI holds the rows of many sessions, so the session code is what selects this
        // ledger. Without a composed ledger the code is 0.
        QueryPartitario.setParam(QStringLiteral("CODICESESSIONE"),
                                 partitario_ ? partitario_->CodiceSessione().toLongLong() : 0);
        GridPartitario->SQLIniziale = QStringList{sql};
        GridPartitario->CaricaAspettoGriglia();
    };
    QueryPartitario.afterOpen = [this](plat::Dataset&) {
        // The formats are set after opening, when the fields exist. A column that is not there is
        // skipped, and a NULL amount shows as blank rather than as zero.
        for (const char* nome : {"DARE", "AVERE", "SALDOPROG"})
            if (plat::Field* f = QueryPartitario.findField(QLatin1String(nome)))
                f->displayText = [](const plat::Value& v) {
                    return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral("#,##0.00"), v.asFloat());
                };
    };
    QueryPartitario.beforeClose = [this](plat::Dataset&) {
        if (!ricercaGriglia_ && QueryPartitario.active()) GridPartitario->SalvaAspettoGriglia();
    };
    // The grid is bound to its rows when a ledger is first shown
    // (collegaGriglia): an opening that only consults reads none of its
    // settings.
    Pagina1_Partitari_EditDataInizio->setText(dataInizioDefault);
}

void TFramePartitari::collegaGriglia()
{
    // Binding happens once; later calls from MostraSessione leave the existing link alone.
    if (grigliaCollegata_) return;
    GridPartitario->SetSorgenteDati(&QueryPartitario);
    grigliaCollegata_ = true;
}

// Tells three cases apart. A blank field returns true with a null date, meaning no limit; a
// readable date returns true with its value; anything else returns false, with data already reset
// to null.
bool TFramePartitari::dataFiltro(TEditData* edit, QDate& data) const
{
    data = QDate();
    if (edit->text().trimmed().isEmpty()) return true;
    const QDate d = TestoInData(edit->text().trimmed());
    if (!DataImpostata(d)) return false;
    data = d;
    return true;
}

// Composes the ledger of conto with the filters now on the page. It returns true only if there are
// movements to show and the page has been switched; otherwise the user has been told why, unless
// the frame was not yet initialised.
bool TFramePartitari::CaricaPartitario(const QString& conto)
{
    if (!finestra_) return false;
    QDate inizio, fine;
    if (!dataFiltro(Pagina1_Partitari_EditDataInizio, inizio)) {
        errore(QStringLiteral("La data inizio nel filtro partitario non è corretta"), this);
        return false;
    }
    if (!dataFiltro(Pagina1_Partitari_EditDataFine, fine)) {
        errore(QStringLiteral("La data fine nel filtro partitario non è corretta"), this);
        return false;
    }
    // Made at the first ledger and reused for later ones until Rilascia, with its options
    // refreshed below each time.
    if (!partitario_) partitario_ = std::make_unique<TMostraPartitario>(*finestra_->ModuloContabile);
    partitario_->Proprietario = window();
    partitario_->DataInizio = inizio;
    partitario_->DataFine = fine;
    partitario_->RiportaTotali = Pagina1_Partitari_CheckTotInizioAnno->isChecked();
    // DbError is itself a std::exception, as the cast further down relies on, so its handler has
    // to come before the general one or its own text would be lost.
    try {
        if (!partitario_->ComponiPartitario(conto)) {
            errore(QStringLiteral("Impossibile procedere:\rErrore generico durante la composizione della sessione "
                                  "partitario n° ") +
                       partitario_->CodiceSessione(),
                   this);
            return false;
        }
    } catch (const ErroreContabilita& e) {
        errore(QStringLiteral("Impossibile procedere:\r") + e.testo(), this);
        return false;
    } catch (const plat::DbError& e) {
        errore(QStringLiteral("Impossibile procedere:\r") + e.text(), this);
        return false;
    } catch (const std::exception& e) {
        errore(QStringLiteral("Impossibile procedere:\r") + QString::fromUtf8(e.what()), this);
        return false;
    }
    // A failed sort is not fatal: the rows are already composed, so the user is warned and the
    // ledger goes on.
    try {
        partitario_->ImpostaOrdinamentoGriglia(kSituazioneGriglia, TransactionPartitario);
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        avviso(QStringLiteral("Errore durante l'ordinamento del partitario:\r") +
                   (db ? db->text() : QString::fromUtf8(e.what())) + QStringLiteral("\r\rOrdinare manualmente per la colonna NRIGA"),
               this);
    }
    if (partitario_->Partitario().NumeroMovimenti <= 0) {
        avviso(QStringLiteral("Non è stato individuato nessun movimento da mostrare nel partitario"), this);
        return false;
    }
    // Kept for Ricalcola and Stampa, and set only on success, so a failed attempt does not change
    // the account they work on.
    conto_ = conto;
    finestra_->SettaModalitaPagina1(TPartitaForm::mpPartitario);
    return true;
}

// Opens the rows of the composed ledger and fills heading and totals. It does nothing before a
// ledger has been composed.
void TFramePartitari::MostraSessione()
{
    if (!partitario_ || !finestra_) return;
    // Reopening changes the hidden code field; with the flag down, codiceInternoCambiato ignores
    // those changes.
    mostrato_ = false;
    Pagina1_Partitari_Timer->stop();
    collegaGriglia();
    QueryPartitario.close();
    QueryPartitario.open();
    const TPartitario& p = partitario_->Partitario();
    QString codice = p.Conto, descrizione;
    (*finestra_->ModuloContabile)->DecodificaConto(codice, descrizione);
    Pagina1_Partitari_LabelConto->setText(p.Conto + QLatin1Char(' ') + descrizione);
    Pagina1_Partitari_LabelTotMov->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0"), p.NumeroMovimenti) +
                                           QStringLiteral(" mov."));
    Pagina1_Partitari_EditTotDare->setText(importo14(p.TotaleDare));
    Pagina1_Partitari_EditTotAvere->setText(importo14(p.TotaleAvere));
    // Decides the column of the balance. With Dare 100 and Avere 130 the difference of 30 goes
    // under Avere when the setting is "1", and under Dare otherwise.
    const bool propria =
        (*finestra_->TabX)->ValoreTabX(QStringLiteral("ColonnaRiportoSaldo"), false) == QStringLiteral("1");
    // Equal totals write to neither field, so both must be emptied or the balance of the previous
    // ledger would remain.
    Pagina1_Partitari_EditSaldoDare->clear();
    Pagina1_Partitari_EditSaldoAvere->clear();
    if (p.TotaleDare < p.TotaleAvere)
        (propria ? Pagina1_Partitari_EditSaldoAvere : Pagina1_Partitari_EditSaldoDare)
            ->setText(importo14(p.TotaleAvere - p.TotaleDare));
    else if (p.TotaleDare > p.TotaleAvere)
        (propria ? Pagina1_Partitari_EditSaldoDare : Pagina1_Partitari_EditSaldoAvere)
            ->setText(importo14(p.TotaleDare - p.TotaleAvere));
    // Raised last, once the rows and totals are in place; from here on a change of row counts as
    // the user's.
    mostrato_ = true;
}

// Closes the rows and commits, keeping the composed ledger so that MostraSessione can show it
// again.
void TFramePartitari::ChiudiSessione()
{
    mostrato_ = false;
    Pagina1_Partitari_Timer->stop();
    QueryPartitario.close();
    if (TransactionPartitario.inTransaction()) TransactionPartitario.commit();
}

void TFramePartitari::Rilascia()
{
    ChiudiSessione();
    TransactionPartitario.forceEnd();
    // After this MostraSessione has nothing to show until CaricaPartitario composes a new ledger.
    partitario_.reset();
}

void TFramePartitari::PartitarioCorrente()
{
    if (!finestra_) return;
    QString messaggio;
    const QString conto = finestra_->FramePartitaEdit1_1->ContoMovimentoCorrente(messaggio);
    // An empty account with an empty message means there is nothing to tell, so the command ends
    // quietly.
    if (conto.isEmpty()) {
        if (!messaggio.isEmpty()) avviso(messaggio, this);
        return;
    }
    CaricaPartitario(conto);
}

void TFramePartitari::PartitarioGenerale()
{
    if (!finestra_) return;
    TPartitarioGenForm f(window(), *finestra_->ModuloContabile);
    if (f.showModal() != plat::mrOk) return;
    // CaricaPartitario reads its filters from the page, so the choices made in the dialog are
    // copied there first. They then stay visible and serve Ricalcola too.
    Pagina1_Partitari_EditDataInizio->setText(f.EditDataInizio->text());
    Pagina1_Partitari_EditDataFine->setText(f.EditDataFine->text());
    Pagina1_Partitari_CheckTotInizioAnno->setChecked(f.CheckTotInizioAnno->isChecked());
    CaricaPartitario(f.CodiceConto);
}

void TFramePartitari::ButtonRicalcolaClick() { CaricaPartitario(conto_); }

void TFramePartitari::ButtonTornaARegClick()
{
    if (QueryPartitario.active()) {
        // The registration is selected before the page changes, so the journal comes up already on
        // it. With no rows the user is warned, and the page changes all the same.
        if (!QueryPartitario.isEmpty())
            finestra_->ImpostaRicercaRegistrazioneSingola(
                QueryPartitario.fieldByName(QStringLiteral("CODICEINTERNOREG")).asString());
        else
            avviso(QStringLiteral("Nessuna riga partitario selezionata"), this);
    }
    finestra_->SettaModalitaPagina1(TPartitaForm::mpRegistrazioni);
}

void TFramePartitari::ButtonStampaClick()
{
    if (!partitario_) return;
    QDate inizio, fine;
    // For the comparison an unreadable date counts as blank. If the ledger was composed with a
    // date the two differ, and the recalculation offered below then reports the bad text.
    if (!dataFiltro(Pagina1_Partitari_EditDataInizio, inizio)) inizio = QDate();
    if (!dataFiltro(Pagina1_Partitari_EditDataFine, fine)) fine = QDate();
    if (inizio != partitario_->DataInizio || fine != partitario_->DataFine ||
        Pagina1_Partitari_CheckTotInizioAnno->isChecked() != partitario_->RiportaTotali) {
        if (plat::messageDlg(QStringLiteral("Sono cambiate le opzioni di visualizzazione: per avviare la stampa è "
                                            "necessario ricalcolare il partitario.\rProcedere?"),
                             plat::MsgType::Warning, plat::mbYesNo, 0, this) != plat::mrYes)
            return;
        // A failed recomputation prints nothing: the rows would not match
        // the dates.
        if (!CaricaPartitario(conto_)) return;
    }
    // Printing is left to a callback and skipped when none is set. It receives a separate ledger
    // object and the dates the rows were composed with, not the texts in the fields.
    if (ApriStampa) {
        TPartitario copia;
        partitario_->OttieniPartitario(copia);
        ApriStampa(copia, partitario_->DataInizio, partitario_->DataFine);
    }
}

void TFramePartitari::codiceInternoCambiato()
{
    if (!mostrato_) return;
    Pagina1_Partitari_Timer->stop();
    // Closed at once, so that the registration of the previous row is not left on display during
    // the delay.
    if (finestra_) finestra_->QueryPNota.close();
    Pagina1_Partitari_Timer->start();
}

void TFramePartitari::timerScaduto()
{
    Pagina1_Partitari_Timer->stop();
    const QString codice = Pagina1_Partitari_EditCodiceInternoReg->text().trimmed();
    // The state is tested again because the ledger may have been closed, or the row emptied, since
    // the timer started.
    if (mostrato_ && finestra_ && !codice.isEmpty()) finestra_->ImpostaRicercaRegistrazioneSingola(codice);
}

bool TFramePartitari::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == GridPartitario && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Only the default case clears the flag, so the four keys handled here stop at the grid
        // and the others go on to the base class.
        bool fatto = true;
        plat::runGuarded([&] {
            switch (k) {
            case Qt::Key_F5: GridPartitario->RicercaSuCampoCorrente(); break;
            case Qt::Key_F6: GridPartitario->AnnullaRicerca(); break;
            case Qt::Key_F8: GridPartitario->ApriQuery(); break;
            case Qt::Key_F9: GridPartitario->DimezzaLarghezzaColonna(); break;
            default: fatto = false;
            }
        });
        if (fatto) return true;
    }
    return TPaginaPartitario::eventFilter(watched, e);
}

} // namespace warf
