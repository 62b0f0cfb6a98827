// The serial links of the supplier-order rows on the rows page: the
// correlation mode (the lock let go and taken again, the rows read-only but
// for linking and unlinking), the choice of a customer-order row over the
// serial cell, the split confirmation, the linked row and its split rest in
// the in-memory rows, and the links removed when rows are deleted.
#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include "documents/core/correlazioni/CorrelazRemover.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/Aiutante.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/BarraRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kSeriale = QStringLiteral("SERIALE");
// This column may be absent from the rows, so the code looks it up with findField and tests the
// pointer, where SERIALE is taken with fieldByName.
const QString kCorrelato = QString::fromLatin1(kColonnaCorrelato);

// A missing field and a NULL one both read as empty text, and blanks are trimmed, so a serial made
// of blanks counts as no link.
QString testoCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Missing and NULL both read as 0, which CollegaRigaCorrente treats as a row that can't be linked.
double numeroCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// The fields written while they are otherwise read-only, for one step.
class Scrivibili {
public:
    // An empty list of names opens every field, as copiaRigaSplit needs. The state found is saved
    // per field, because some may already have been writable.
    Scrivibili(plat::Dataset& t, const QStringList& nomi)
    {
        for (int i = 0; i < t.fieldCount(); ++i) {
            plat::Field* f = t.field(i);
            if (!nomi.isEmpty() && !nomi.contains(f->fieldName(), Qt::CaseInsensitive)) continue;
            campi_.emplace_back(f, f->readOnly);
            f->readOnly = false;
        }
    }
    // Restoring in the destructor puts the flags back when a post throws too. The object holds
    // plain pointers to the fields, so it must not outlive the dataset's field list.
    ~Scrivibili()
    {
        for (auto& [f, r] : campi_) f->readOnly = r;
    }

private:
    std::vector<std::pair<plat::Field*, bool>> campi_;
};

// Two decimals with the decimal comma, as the split question shows them.
QString dueDecimali(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Leaving the combo (but for its own list or another window) hides it.
// Where the focus went is looked at once the move is over: a window
// manager takes it away from the combo with another reason while the
// list drops down.
class UscitaCombo : public TAiutante {
public:
    UscitaCombo(QObject& finestra, QComboBox* combo, std::function<void()> nascondi)
        : TAiutante(finestra), combo_(combo), nascondi_(std::move(nascondi))
    {
        Filtra(combo);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Opening the drop-down or switching to another window also takes the focus away, but
            // the choice isn't over then.
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
                QTimer::singleShot(0, this, [this] {
                    // By the time this runs the combo may already have been hidden, by Enter or
                    // Escape for instance, or its list may be open; neither leaves anything to do.
                    if (!combo_->isVisible() || combo_->view()->isVisible()) return;
                    QWidget* f = QApplication::focusWidget();
                    // The drop-down list lives in a window of its own, so the focus can be inside
                    // it without being on the combo itself.
                    if (f && (f == combo_ || combo_->view()->window()->isAncestorOf(f))) return;
                    nascondi_();
                });
        }
        // The event is only observed: the combo still receives it and does its own focus handling.
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox* combo_;
    std::function<void()> nascondi_;
};

} // namespace

// ---------------------------------------------------------------- set-up

void TOrdFForm::creaCorrelazione()
{
    // Beside the grid, not inside it: the form's key preview takes a key
    // of the grid after one of a control inside it for the same key still
    // travelling up.
    ComboCorrelaz = new QComboBox(GridTesto->parentWidget());
    ComboCorrelaz->setObjectName(QStringLiteral("ComboCorrelaz"));
    ComboCorrelaz->setMaxVisibleItems(5);
    ComboCorrelaz->setFocusPolicy(Qt::StrongFocus);
    ComboCorrelaz->hide();
    // Hiding goes through NascondiComboCorrelaz rather than a plain hide, so the connection to the
    // grid's cell changes is dropped as well.
    new UscitaCombo(*this, ComboCorrelaz, [this] { NascondiComboCorrelaz(); });
    QPushButton* b = FrameOrdFTestoEdit1->ButtonAbilitaCorrelaz;
    // With correlations off the button is hidden and not connected, and the combo stays hidden
    // because the mode can't be entered.
    b->setVisible(CorrelazioniAbilitate);
    if (CorrelazioniAbilitate)
        connect(b, &QPushButton::clicked, this, plat::guarded([this] { FrameOrdFTestoEdit1ButtonAbilitaCorrelazClick(); }, this));
    // Closing the rows waits for the end of correlation mode.
    PassiChiusura.insert(PassiChiusura.begin(), TPassoChiusura{QStringLiteral("Modalità correlazione"), [this] {
                                                                  // Placed ahead of the other closing steps, so the
                                                                  // refusal comes before any of them has started to
                                                                  // work on the rows.
                                                                  if (!ModoCorrelazione) return true;
                                                                  Avviso(QStringLiteral("Disabilitare la correlazione prima di chiudere il testo"));
                                                                  return false;
                                                              }});
}

TCorrelazOrdFController& TOrdFForm::controllerCorrelazione()
{
    // Built at first use and kept for the later links. It is given IBTransaction1 for the rows,
    // the same transaction through which copiaRigaSplit reads back the rest of a split.
    if (!ControllerCorrelazione) {
        ControllerCorrelazione = std::make_unique<TCorrelazOrdFController>(IDOrdine, ModuloDocumenti());
        ControllerCorrelazione->ImpostaTransazioneRighe(&Contesto()->IBTransaction1);
    }
    return *ControllerCorrelazione;
}

bool TOrdFForm::canClose()
{
    // While the application is shutting down the refusal is skipped, so a form left in correlation
    // mode can't hold it up.
    if (ModoCorrelazione && !plat::Form::shuttingDown()) {
        Avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
        return false;
    }
    return TEditorDocumento::canClose();
}

// ---------------------------------------------------------------- the mode

void TOrdFForm::FrameOrdFTestoEdit1ButtonAbilitaCorrelazClick()
{
    if (!CorrelazioniAbilitate || IDOrdine.isEmpty()) return;
    // Asked on the way in alone: a user already in the mode must be able to leave it whatever the
    // rights are by then.
    if (!ModoCorrelazione && (!ScritturaConsentita() || TestoSolaLettura())) return;
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    if (!ModoCorrelazione) {
        // A row still being typed is closed first, so that the store below works on finished rows.
        ChiudiRigaInCorso(t);
        // Restarting Transazione2 lets go of the order's lock, which LockOrdF takes again when the
        // mode ends. It comes before the rows are stored, hence the Riblocca when that fails.
        Transazione2.restart();
        if (TestoModificato) {
            if (!FrameOrdFTestoEdit1->Memorizza(IDOrdine)) {
                // The rows stay as typed, and locked again.
                Riblocca();
                return;
            }
            // The flags are lowered only once the rows are stored. On failure they stay up, so the
            // pending changes are still known.
            TestoModificato = false;
            CorrelazioniRimosse = false;
        }
        ModoCorrelazione = true;
        FrameOrdFTestoEdit1->AbilitaEditazioneArticolo(false);
        GridTesto->setContextMenuPolicy(Qt::NoContextMenu);
    } else {
        FrameOrdFTestoEdit1->EditCodiceArticoloChange();
        // The lock is taken before the flag goes down: without it the rows would become editable
        // while another user holds the order.
        if (!LockOrdF()) {
            // Another user took the order meanwhile: the mode stays on, to retry.
            Avviso(QStringLiteral("Ordine occupato da un altro utente: impossibile disabilitare la correlazione, riprovare "
                                  "più tardi"));
            return;
        }
        ModoCorrelazione = false;
        NascondiComboCorrelaz();
        GridTesto->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // Both directions end here, after ModoCorrelazione has its new value, since every state set
    // there is derived from it. The early returns above leave the controls as they were.
    controlliCorrelazione();
}

void TOrdFForm::controlliCorrelazione()
{
    const bool fuori = !ModoCorrelazione;
    TFrameOrdFTestoEdit& e = *FrameOrdFTestoEdit1;
    // The page's own read-only state is combined with the mode, so leaving correlation mode on a
    // read-only order doesn't unlock its grid.
    if (auto* m = e.ModelloGriglia()) m->SetSolaLettura(ModoCorrelazione || e.SolaLettura);
    // Without edit triggers a typed key doesn't open a cell editor, which leaves Space, Delete and
    // Backspace free to link and unlink.
    GridTesto->setEditTriggers(ModoCorrelazione || e.SolaLettura
                                   ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
    e.AttivaCorrelazOrdFor(ModoCorrelazione);
    TFrameOrdFTestoButton& b = *FrameOrdFTestoButton1;
    // The argument means enabled, not read-only: true outside the mode and false inside it.
    b.ControlliSolaLettura(fuori);
    b.ButtonBarcode->setEnabled(fuori);
    b.ButtonChiudi->setEnabled(fuori);
    e.ControlliSolaLettura(fuori && !e.SolaLettura);
    for (QPushButton* p : {e.ButtonChiudi, e.ButtonPrimo, e.ButtonPrecedente, e.ButtonSuccessivo, e.ButtonUltimo})
        p->setEnabled(fuori);
    // Set last because the calls above switch groups of controls off, and this button is the way
    // out of the mode.
    e.ButtonAbilitaCorrelaz->setEnabled(true);
}

// ---------------------------------------------------------------- keys

QString TOrdFForm::colonnaCorrente() const
{
    // With no current cell, or a grid on another kind of model, the name is empty and the key
    // handling below doesn't take the key.
    auto* m = qobject_cast<plat::DatasetModel*>(GridTesto->model());
    const QModelIndex i = GridTesto->currentIndex();
    plat::Field* f = m && i.isValid() ? m->fieldAt(i.column()) : nullptr;
    return f ? f->fieldName() : QString();
}

// Returns true when the key has been dealt with and must go no further. The combo is looked at
// first, because while it has the focus Enter and Escape act on the choice and not on the rows.
bool TOrdFForm::tastoCorrelazione(QKeyEvent* e)
{
    QWidget* w = focusWidget();
    if (ComboCorrelaz->isVisible() && w == ComboCorrelaz) {
        switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            NascondiComboCorrelaz();
            GridTesto->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ComboCorrelazInvio();
            return true;
        // Arrows and letters go on to the combo, which uses them to move through the candidates.
        default:
            return false;
        }
    }
    if (w != GridTesto || colonnaCorrente().compare(kSeriale, Qt::CaseInsensitive) != 0) return false;
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        CollegaRigaCorrente();
        return true;
    }
    if ((e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && e->modifiers() == Qt::NoModifier) {
        // The key counts as used even when the cell is empty or the user declines the removal, so
        // it doesn't reach the grid with another meaning.
        if (!testoCampo(FrameOrdFTestoEdit1->Righe(), kSeriale).isEmpty()) ScollegaRigaCorrente();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- linking

void TOrdFForm::CollegaRigaCorrente()
{
    if (!ModoCorrelazione) return;
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    // A row needs an article to look for and a quantity other than 0 to compare with the customer
    // order; others are ignored without a message.
    if (t.isEmpty() || testoCampo(t, QStringLiteral("CODICEARTICOLO")).isEmpty() ||
        numeroCampo(t, QStringLiteral("QUANTITAINCIFRE")) == 0)
        return;
    // A row carries one link at a time, so the old one is removed first. If the user answers no,
    // or the removal fails, the old link stays and no candidates are offered.
    if (!testoCampo(t, kSeriale).isEmpty() && !ScollegaRigaCorrente()) return;
    const int nriga = t.fieldByName(QStringLiteral("NRIGA")).asInteger();
    TCorrelazOrdFController& c = controllerCorrelazione();
    // The controller looks up the candidates by row number among the stored rows, which is why
    // entering the mode stores pending changes first.
    if (!c.CaricaCandidati(nriga)) {
        Avviso(QStringLiteral("Nessuna riga di ordine cliente aperta da correlare per l'articolo ") +
               testoCampo(t, QStringLiteral("CODICEARTICOLO")));
        return;
    }
    c.RiempiCombo(*ComboCorrelaz);
    const QRect r = GridTesto->visualRect(GridTesto->currentIndex());
    // The cell's rectangle is in the viewport's coordinates, while the combo is a child of the
    // grid's parent, so the corner has to be translated before the combo can be laid over the
    // cell.
    const QPoint p = GridTesto->viewport()->mapTo(ComboCorrelaz->parentWidget(), r.topLeft());
    ComboCorrelaz->setGeometry(p.x() + 2, p.y() + 2, r.width(), r.height());
    ComboCorrelaz->show();
    // Being a sibling of the grid, the combo could otherwise end up drawn beneath it.
    ComboCorrelaz->raise();
    ComboCorrelaz->setFocus();
    // A move to another cell hides the choice.
    disconnect(cambioCellaCorrelaz_);
    if (QItemSelectionModel* s = GridTesto->selectionModel())
        cambioCellaCorrelaz_ = connect(s, &QItemSelectionModel::currentChanged, this, [this] { NascondiComboCorrelaz(); });
    // When the customer linked last is among the candidates it is preselected with the list
    // closed, so a run of rows for one customer takes Space and Enter on each. Otherwise the first
    // candidate is chosen and the list opens.
    const int i = UltimoClienteCorrelato.isEmpty() ? -1 : c.IndiceDiRagSoc(UltimoClienteCorrelato);
    if (i >= 0) {
        ComboCorrelaz->setCurrentIndex(i);
    } else {
        ComboCorrelaz->setCurrentIndex(0);
        ComboCorrelaz->showPopup();
    }
}

void TOrdFForm::NascondiComboCorrelaz()
{
    // The connection goes even when the combo is already hidden, so that no old one is left for
    // the next choice. Repeated calls do no harm.
    disconnect(cambioCellaCorrelaz_);
    if (!ComboCorrelaz || !ComboCorrelaz->isVisible()) return;
    ComboCorrelaz->hidePopup();
    ComboCorrelaz->hide();
}

void TOrdFForm::ComboCorrelazInvio()
{
    if (!ModoCorrelazione || !ControllerCorrelazione || ComboCorrelaz->currentIndex() < 0) return;
    // The entry's data, not its position, identifies the candidate for the controller.
    TCorrelazOrdF* c = ControllerCorrelazione->Candidato(ComboCorrelaz->currentData().toInt());
    if (!c) return;
    const double quantita = numeroCampo(FrameOrdFTestoEdit1->Righe(), QStringLiteral("QUANTITAINCIFRE"));
    // Zero means the quantities match and no question is needed. With 6 open on the customer order
    // and 10 on this row, Confronto is -1: the question shows "6,00" and "10,00" and announces a
    // split on the supplier side. A value of 1 splits the customer order instead.
    if (c->Confronto != 0) {
        const QString lato = c->Confronto == 1 ? QStringLiteral("ORDINE CLIENTE") : QStringLiteral("ORDINE FORNITORE");
        const QString testo = QString::fromUtf8("C'è una discrepanza di quantità fra gli ordini: %1 su ord. cli. %2 su ord. "
                                                "forn.\rDeve avvenire uno split LATO %3.\rPosso procedere allo split righe "
                                                "su %3?")
                                  .arg(dueDecimali(c->QtaDaEvadere), dueDecimali(quantita), lato);
        if (MostraMsgDlgSirelo(testo, 3, this) != plat::mrYes) return;
    }
    QString errore;
    // On failure the combo stays open with its choice, and neither the row in memory nor the
    // remembered customer changes.
    if (!ControllerCorrelazione->Correla(c, errore)) {
        Errore(QStringLiteral("Correlazione fallita:\r") + errore);
        return;
    }
    UltimoClienteCorrelato = c->RagSoc;
    aggiornaRigaCollegata(*c);
    NascondiComboCorrelaz();
    GridTesto->setFocus();
}

void TOrdFForm::aggiornaRigaCollegata(const TCorrelazOrdF& c)
{
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    // Kept because the steps below move to other rows; it is used both to find the rest, at the
    // next number, and to come back.
    const int nriga = t.fieldByName(QStringLiteral("NRIGA")).asInteger();
    {
        // Confined to this block, so serial and reference are read-only again before the quantity
        // is edited.
        Scrivibili s(t, {kSeriale, kCorrelato});
        t.edit();
        t.fieldByName(kSeriale).setValue(c.Seriale);
        if (plat::Field* f = t.findField(kCorrelato)) f->setValue(TCorrelazOrdFLoader::TestoRifOrdineCorrelato(c.RagSoc, c.NumDoc));
        t.post();
    }
    // For a match or a split on the customer side this row keeps its quantity, so the link alone
    // is shown.
    if (c.Confronto != -1) return;
    // The row keeps the open quantity; the rest the controller split off
    // follows it with the next number.
    t.edit();
    // Of a row of 10 with 6 open, 6 stay here. The amount is worked out again after the quantity
    // and before the post, so both are stored together.
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(c.QtaDaEvadere);
    FrameOrdFTestoEdit1->CalcolaImportoRiga();
    t.post();
    {
        // Adding and moving between rows changes the article box; with its signals blocked, its
        // change handler doesn't run on a row that is half filled.
        const QSignalBlocker articolo(FrameOrdFTestoEdit1->EditCodiceArticolo);
        // The previous value is saved rather than assumed false, and put back on both the normal
        // and the failing path.
        const bool caricamento = CaricamentoRighe;
        CaricamentoRighe = true;
        try {
            TRigheDocumento& r = FrameOrdFTestoEdit1->Testo()->Righe();
            // Positions count from 0: with 5 rows, position 4 is the last and the rest is
            // appended, while from position 1 the cursor moves to 2 and the rest is inserted
            // there. Either way it comes right after the linked row.
            if (t.recNo() >= t.recordCount() - 1) {
                r.NuovaRiga();
            } else {
                t.next();
                r.InserimentoRiga();
            }
            copiaRigaSplit(nriga + 1);
        } catch (...) {
            // A failure drops the half-filled row before the exception goes on to the caller.
            if (t.isEditing()) t.cancel();
            CaricamentoRighe = caricamento;
            throw;
        }
        CaricamentoRighe = caricamento;
    }
    // The cursor is on the rest at this point; it returns to the linked row, and the grid's
    // current cell goes back to the serial so that the keys still act there.
    t.locate(QStringLiteral("NRIGA"), nriga);
    auto* m = qobject_cast<plat::DatasetModel*>(GridTesto->model());
    const int colonna = m ? m->columnOfField(kSeriale) : -1;
    if (colonna >= 0) GridTesto->setCurrentIndex(m->index(t.recNo(), colonna));
}

// Fills the row just added in memory from the one the controller stored in RIGHEORDF, so that the
// page shows the rest without loading the rows again.
void TOrdFForm::copiaRigaSplit(int nriga)
{
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(st, QStringLiteral("SELECT * FROM RIGHEORDF WHERE CODICEDOCUMENTO = :D AND NRIGA = :N"),
                      {{QStringLiteral("D"), IDOrdine.toLongLong()}, {QStringLiteral("N"), nriga}});
    st.execQuery();
    {
        // Every field is opened, as the copy also writes those that are read-only to the user, and
        // they close again at the end of the block.
        Scrivibili s(t, {});
        if (!t.isEditing()) t.edit();
        if (!st.eof()) {
            for (int i = 0; i < t.fieldCount(); ++i) {
                plat::Field* f = t.field(i);
                const QString nome = f->fieldName();
                // The row number was already given when the row was added. Serial and reference
                // belong to the linked row, and the rest starts out unlinked, ready to be linked
                // to another customer order.
                if (nome.compare(QLatin1String("NRIGA"), Qt::CaseInsensitive) == 0 ||
                    nome.compare(kSeriale, Qt::CaseInsensitive) == 0 || nome.compare(kCorrelato, Qt::CaseInsensitive) == 0)
                    continue;
                // Columns that exist only in memory have no match in the table and are skipped;
                // NULLs are skipped too, leaving what the new row already held.
                const int k = st.fieldIndex(nome);
                if (k < 0 || st.field(k).isNull()) continue;
                f->setValue(st.field(k).v);
            }
        }
        st.close();
        // The rest's amount joins the shown total.
        FrameOrdFTestoEdit1->Testo()->Righe().ImportoNonContato();
        // Worked out from the copied quantity and prices, hence after the loop and before the
        // post.
        FrameOrdFTestoEdit1->CalcolaImportoRiga();
        t.post();
    }
}

// ---------------------------------------------------------------- unlinking

bool TOrdFForm::ScollegaRigaCorrente()
{
    plat::MemTable& t = FrameOrdFTestoEdit1->Righe();
    // True means the row is free, so a row that had no link counts as success and
    // CollegaRigaCorrente can go on.
    if (t.isEmpty() || testoCampo(t, kSeriale).isEmpty()) return true;
    if (plat::messageDlg(QStringLiteral("Rimuovere la correlazione corrente?"), plat::MsgType::Warning, plat::mbYesNo,
                         plat::mbNo) != plat::mrYes)
        return false;
    QString errore;
    // The stored link goes first and the cells after it, so a failed removal leaves the row still
    // showing the link it has.
    if (!controllerCorrelazione().RimuoviCorrelazione(t.fieldByName(QStringLiteral("NRIGA")).asInteger(), errore)) {
        Errore(QStringLiteral("Fallita rimozione correlazione:\r") + errore);
        return false;
    }
    // Lives until the method returns, so both fields are still writable when the row is posted.
    Scrivibili s(t, {kSeriale, kCorrelato});
    t.edit();
    t.fieldByName(kSeriale).clear();
    if (plat::Field* f = t.findField(kCorrelato)) f->clear();
    t.post();
    return true;
}

// ---------------------------------------------------------------- rows deleted

void TOrdFForm::RimuoviCorrelazioneRiga()
{
    // CorrelazioniRimosse is only raised here; it is lowered once the rows have been stored on
    // entering correlation mode. A deletion that removed no link leaves it as it was.
    if (CorrelazioniAbilitate &&
        RimuoviCorrelazioniRigheEliminate(*Contesto(), QStringLiteral("ORDF"), IDOrdine, FrameOrdFTestoEdit1->Righe(), false))
        CorrelazioniRimosse = true;
}

void TOrdFForm::RimuoviCorrelazioniTesto()
{
    // Same removal as for a single row, but with the last argument true.
    if (CorrelazioniAbilitate &&
        RimuoviCorrelazioniRigheEliminate(*Contesto(), QStringLiteral("ORDF"), IDOrdine, FrameOrdFTestoEdit1->Righe(), true))
        CorrelazioniRimosse = true;
}

} // namespace warf
