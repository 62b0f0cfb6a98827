// The commands of the query window's pages: the definition keys and
// buttons, the answer keys, the ordering and totals, the one-record view,
// the removal of a joined table and the advanced commands menu.
#include <QAction>

#include "platform/data/NumberText.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QFontDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "framework/util/Testo.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "query/DialoghiQuery.h"
#include "query/IBLQuery.h"
#include "query/comandi/ComandiQuery.h"
#include "query/dialoghi/BloccoQuery.h"
#include "query/dialoghi/CampiVisibili.h"
#include "query/dialoghi/DialoghiDefinizione.h"

namespace warf {

namespace {

const QString kBloccata = QStringLiteral("Attenzione: operazione non possibile, la Query è bloccata!");
const QString kSoloStorico = QStringLiteral("Operazione possibile solo in modalità Archivio Storico");

QString campo(plat::MemTable& t, const char* nome) { return t.fieldByName(QString::fromLatin1(nome)).asString(); }

// With no nome given, a row matches on its Mostra value alone; otherwise the name must be equal
// too, in the same letter case.
bool haRiga(const std::vector<TRigaQuery>& righe, int mostra, const QString& nome = QString())
{
    for (const TRigaQuery& r : righe)
        if (r.Mostra == mostra && (nome.isEmpty() || r.Nome == nome)) return true;
    return false;
}

} // namespace

void TIBLQueryForm::collegaComandi()
{
    // Each click goes through protetto. The handler is captured by copy because the connection
    // outlives this call, while the parameter f does not.
    auto colle = [this](QPushButton* b, auto&& f) {
        connect(b, &QPushButton::clicked, this, [this, f] { protetto(f); });
    };
    colle(ButtonEliminaTabella, [this] { EliminaTabellaClick(); });
    colle(ButtonElabAvanzate, [this] { ElabAvanzateClick(); });
    colle(ButtonCount, [this] { ContaClick(false); });
    colle(ButtonSum, [this] { ContaClick(true); });
    colle(ButtonOrdTot, [this] { OrdinaETotaliClick(); });
    colle(ButtonFlip, [this] { MostraUnRecord(); });
    colle(ButtonFont, [this] {
        bool ok = false;
        // The flag is up only while the font dialog is open. It is lowered before ok is tested, so
        // that Cancel clears it as well.
        dialogoAperto_ = true;
        const QFont f = QFontDialog::getFont(&ok, GridRisposta->font(), this);
        dialogoAperto_ = false;
        if (!ok) return;
        Stampa.ProgettoPronto = false;   // the print project follows the grid's font
        GridRisposta->setFont(f);
        GridRisposta->horizontalHeader()->setFont(f);
    });
    connect(GridDefinizione, &QTableView::doubleClicked, this, [this] { protetto([this] { DoppioClickDefinizione(); }); });
    const QList<QAction*> voci = PopupDefinizione->actions();
    // The popup entries are recognised by their visible text: if either caption changes where the
    // menu is built, that entry stays without a handler here.
    for (QAction* a : voci) {
        if (a->text() == QStringLiteral("Precedente"))
            connect(a, &QAction::triggered, this, [this] { protetto([this] { PrecedenteClick(); }); });
        else if (a->text() == QStringLiteral("Successiva"))
            connect(a, &QAction::triggered, this, [this] { protetto([this] { SuccessivaClick(); }); });
    }
}

// Warns the user and returns true when the query is locked, so a caller only has to return.
// TastoDefinizione tests QueryBloccata by itself instead, and ignores the key without a message.
bool TIBLQueryForm::bloccata()
{
    if (!QueryBloccata) return false;
    plat::messageDlg(kBloccata, plat::MsgType::Warning, plat::mbOK, 0, this);
    return true;
}

// Copies the row under the cursor of TabIntTmp into riga. With the table closed or empty, Mostra
// is -1: callers must test it before they use the name or the condition.
void TIBLQueryForm::rigaCorrente(TRigaQuery& riga)
{
    riga = {};
    if (!TabIntTmp.active() || TabIntTmp.isEmpty()) {
        riga.Mostra = -1;
        return;
    }
    riga.Numero = TabIntTmp.fieldByName(QStringLiteral("Numero")).asInteger();
    riga.Nome = campo(TabIntTmp, "Nome");
    riga.Mostra = TabIntTmp.fieldByName(QStringLiteral("Mostra")).asInteger();
    riga.Condizione = campo(TabIntTmp, "Condizione");
}

// Writes the condition into the current row and posts it, with AggiornamentoInterno raised from
// the edit to the post. Text beyond 1024 characters is cut without a message: of 1030 characters
// the last 6 are lost. With apriCella the cell is then opened, so that the user can go on typing.
void TIBLQueryForm::scriviCondizione(const QString& condizione, bool apriCella)
{
    AggiornamentoInterno = true;
    if (!TabIntTmp.isEditing()) TabIntTmp.edit();
    TabIntTmp.fieldByName(QStringLiteral("Condizione")).setValue(condizione.left(1024));
    TabIntTmp.post();
    AggiornamentoInterno = false;
    // The column is looked up by field name, so it does not depend on the order of the grid's
    // columns. The cell is opened after the post, so the editor starts from the text just stored.
    if (apriCella && GridDefinizione->isVisible()) {
        const int c = modelloDef_->columnOfField(QStringLiteral("Condizione"));
        const QModelIndex i = modelloDef_->index(GridDefinizione->currentIndex().row(), c);
        if (i.isValid()) {
            GridDefinizione->setCurrentIndex(i);
            GridDefinizione->edit(i);
            // The cursor after the text, so that what is typed goes on it.
            if (auto* e = qobject_cast<QLineEdit*>(GridDefinizione->indexWidget(i))) {
                e->deselect();
                e->end(false);
            }
        }
    }
}

// Closes the open cell editor as if the user had left the cell. The view answers commitData by
// storing the editor's text in the model and closeEditor by removing the editor, so the two must
// stay in this order or the typed text is lost. Without an open editor nothing happens.
void TIBLQueryForm::confermaCella()
{
    const QModelIndex i = GridDefinizione->currentIndex();
    QWidget* e = i.isValid() ? GridDefinizione->indexWidget(i) : nullptr;
    if (!e) return;
    QAbstractItemDelegate* d = GridDefinizione->itemDelegateForIndex(i);
    emit d->commitData(e);
    emit d->closeEditor(e, QAbstractItemDelegate::NoHint);
}

// Switches a field row between shown and hidden; F3 comes here too. Rows of other kinds, such as
// joins and links, use Mostra to say what they are, so they must not be toggled.
void TIBLQueryForm::DoppioClickDefinizione()
{
    TRigaQuery r;
    rigaCorrente(r);
    if (QueryBloccata || (r.Mostra != mqNascosto && r.Mostra != mqMostrato)) return;
    AggiornamentoInterno = true;
    TabIntTmp.edit();
    TabIntTmp.fieldByName(QStringLiteral("Mostra")).setValue(r.Mostra == mqMostrato ? mqNascosto : mqMostrato);
    TabIntTmp.post();
    AggiornamentoInterno = false;
}

// Returns true when the key belongs to this page, even if it then does nothing because of the row
// or the lock. False is left to keys outside F3 to F12.
bool TIBLQueryForm::TastoDefinizione(int tasto)
{
    switch (tasto) {
    case Qt::Key_F11: PrecedenteClick(); return true;
    case Qt::Key_F12: SuccessivaClick(); return true;
    case Qt::Key_F3: case Qt::Key_F4: case Qt::Key_F5: case Qt::Key_F6: case Qt::Key_F7: case Qt::Key_F8:
    case Qt::Key_F9: case Qt::Key_F10: break;
    default: return false;
    }
    // A condition still being edited is posted first, so that rigaCorrente reads the new text and
    // the commands below build on it.
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    TRigaQuery r;
    rigaCorrente(r);
    if (r.Mostra < 0) return true;
    const bool rigaCampo = ERigaCampo(r.Mostra);
    // On a locked query these four keys are swallowed, while F4, F5, F6 and F10 still change the
    // condition of a field row.
    const bool ignoratoSeBloccata = tasto == Qt::Key_F3 || tasto == Qt::Key_F7 || tasto == Qt::Key_F8 || tasto == Qt::Key_F9;
    if (ignoratoSeBloccata && QueryBloccata) return true;
    // Only F9 goes on for a row that is not a field, so that its condition can at least be read in
    // the editor.
    if (tasto != Qt::Key_F9 && !rigaCampo) return true;
    dialogoAperto_ = true;
    // The destructor lowers the flag on every way out of the function, exceptions included, so the
    // breaks and returns below need no cleanup of their own.
    struct Fine { bool& b; ~Fine() { b = false; } } fine{dialogoAperto_};
    switch (tasto) {
    case Qt::Key_F3:
        if (r.Mostra == mqNascosto || r.Mostra == mqMostrato) DoppioClickDefinizione();
        break;
    case Qt::Key_F4: {
        bool apri = false;
        const QString c = CondizioneParentesi(r.Condizione, apri);
        scriviCondizione(c, apri);
        break;
    }
    // The name is added to the text already there: on the row B.Y, the condition "A.X>" becomes
    // "A.X>B.Y".
    case Qt::Key_F5: scriviCondizione(r.Condizione + r.Nome); break;
    case Qt::Key_F6: {
        // The field's type decides three things: whether the form asks for dates, whether it
        // treats the bounds as numbers, and whether CondizioneRange may leave them unquoted.
        const plat::FieldType tipo = motore_->DeterminaTipoCampo(r.Nome, DirectoryLavoro);
        TRangeForm dlg(this, ETipoData(tipo), plat::isNumericType(tipo));
        if (dlg.showModal() != plat::mrOk) break;
        // The present condition is passed along because CondizioneRange hands it back when both
        // bounds are empty; confirming an empty form therefore changes nothing.
        scriviCondizione(CondizioneRange(r.Nome, tipo, dlg.Basso(), dlg.Alto(), r.Condizione));
        break;
    }
    case Qt::Key_F7: {
        TFormuleForm dlg(this, TabIntTmp);
        if (dlg.showModal() != plat::mrOk) break;
        const QString nome = dlg.EditNomeCampoRisposta->text().trimmed();
        // The formula "A.X*2" with the name DOPPIO gives "(CALC (A.X*2) AS DOPPIO)"; with the name
        // left blank it gives "(CALC (A.X*2))".
        scriviCondizione(QStringLiteral("(CALC (") + dlg.EditFormula->text() + QLatin1Char(')') +
                         (nome.isEmpty() ? QString() : QStringLiteral(" AS ") + nome) + QLatin1Char(')'));
        break;
    }
    case Qt::Key_F8: {
        // The dialog is offered the date fields among both shown and hidden rows. Other rows are
        // discarded before the engine is asked for a type, since their names need not be fields.
        QStringList date;
        for (const TRigaQuery& d : LeggiRighe(TabIntTmp))
            if ((d.Mostra == mqNascosto || d.Mostra == mqMostrato) &&
                ETipoData(motore_->DeterminaTipoCampo(d.Nome, DirectoryLavoro)))
                date << d.Nome;
        TRaggMesiForm dlg(this, date);
        if (dlg.showModal() == plat::mrOk) scriviCondizione(dlg.Risultato);
        break;
    }
    case Qt::Key_F9: {
        TEditCondForm dlg(this);
        dlg.Memo->setPlainText(r.Condizione);
        // On a row that is not a field even OK is discarded, which makes the editor a viewer
        // there.
        if (dlg.showModal() != plat::mrOk || !rigaCampo) break;
        // The condition is kept on one line: the breaks typed in the memo are dropped and nothing
        // is put in their place.
        scriviCondizione(dlg.Memo->toPlainText().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
        break;
    }
    case Qt::Key_F10: {
        const plat::FieldType tipo = motore_->DeterminaTipoCampo(r.Nome, DirectoryLavoro);
        QString v;
        if (ETipoData(tipo)) {
            TJovDataForm dlg(this);
            if (dlg.showModal() != plat::mrOk) break;
            // The date becomes text and is quoted later, since its slashes never read as a number:
            // 5 March 2024 on the field D gives "(D='05/03/2024')".
            v = dlg.EditData->date().toString(QStringLiteral("dd/MM/yyyy"));
        } else {
            TJovIn1Form dlg(this);
            dlg.Edit1->clear();
            if (dlg.showModal() != plat::mrOk) break;
            v = dlg.Edit1->text();
        }
        scriviCondizione(CondizioneValore(r.Nome, tipo, v));
        break;
    }
    }
    return true;
}

// Replaces the current row's condition with an aggregate over its field: for IMPORTO with the name
// VALORE the result is "(CALC (SUM(IMPORTO)) AS VALORE)", or COUNT in place of SUM when somma is
// false.
void TIBLQueryForm::ContaClick(bool somma)
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    TRigaQuery r;
    rigaCorrente(r);
    if (r.Mostra < 0) return;
    dialogoAperto_ = true;
    TQRaggruppamentiForm dlg(this, r.Nome, somma ? QStringLiteral("VALORE") : QStringLiteral("TOT"));
    const int esito = dlg.showModal();
    dialogoAperto_ = false;
    if (esito != plat::mrOk) return;
    const QString nome = dlg.EditNome->text().trimmed();
    scriviCondizione(QStringLiteral("(CALC (") + (somma ? QStringLiteral("SUM(") : QStringLiteral("COUNT(")) + r.Nome +
                     QStringLiteral("))") + QStringLiteral(" AS ") + nome + QLatin1Char(')'));
    if (dlg.CheckDeseleziona->isChecked()) DeselezionaTuttoClick();
}

// Goes back one query only inside a chain, above level 0 and with the F11 label shown; in any
// other case the key closes the page through ChiudiClick. On the answer page it does nothing.
void TIBLQueryForm::PrecedenteClick()
{
    if (PaginaRisposta()) return;
    // isVisibleTo asks whether the label would show if the window were on screen, so the answer
    // does not change while the window itself is hidden.
    if (QueryInCatena && LivelloQuerySuccessiva > 0 && LabelF11->isVisibleTo(this)) {
        PassaAQueryPrecedente(true);
        return;
    }
    ChiudiClick();
}

// A chain row among the definition rows leads to the next query, and without one the query is run.
// The semaphore comes first: if it can't be taken, the key neither moves on nor runs anything.
// With a chain row but the F12 label hidden, the query is run.
void TIBLQueryForm::SuccessivaClick()
{
    if (PaginaRisposta()) return;
    if (haRiga(LeggiRighe(TabIntTmp), mqCatena)) {
        if (!OccupaSemaforoQuerySuccessive()) return;
        if (LabelF12->isVisibleTo(this)) {
            PassaAQuerySuccessiva();
            return;
        }
    }
    EseguiQueryClick();
}

// ---- Answer page ----------------------------------------------------------

bool TIBLQueryForm::TastoRisposta(int tasto)
{
    // Grid columns and dataset fields can differ once a column is hidden, so the position is
    // translated before it is used as a field index. A negative result means that no field is
    // selected.
    const int col = modelloRisp_->fieldIndexAt(GridRisposta->currentIndex().column());
    // Hiding, showing again and the totals mark change what the print lays
    // out: the temporary print project is written again at the next print.
    if (tasto == Qt::Key_F3 || tasto == Qt::Key_F4 || tasto == Qt::Key_F5) Stampa.ProgettoPronto = false;
    switch (tasto) {
    case Qt::Key_F3: {
        if (VistaRecordSingolo || col < 0) return true;
        // The visible fields are counted because the last one must stay: a grid without columns
        // would leave nothing to select.
        int visibili = 0;
        for (int c = 0; c < TabRispTmp.fieldCount(); ++c) visibili += TabRispTmp.field(c)->visible ? 1 : 0;
        if (visibili <= 1) return true;
        TabRispTmp.field(col)->visible = false;
        modelloRisp_->refreshColumns();
        return true;
    }
    case Qt::Key_F4:
        if (VistaRecordSingolo) return true;
        // Reopens the answer and clears what F3 and RipristinaAspetto may have set on the fields:
        // visibility, width and shortened label. The totals marks live in motore_ and are not
        // touched.
        TabRispTmp.close();
        TabRispTmp.open();
        for (int c = 0; c < TabRispTmp.fieldCount(); ++c) {
            TabRispTmp.field(c)->visible = true;
            TabRispTmp.field(c)->displayWidth = 0;
            TabRispTmp.field(c)->displayLabel.clear();
        }
        modelloRisp_->refreshColumns();
        return true;
    case Qt::Key_F5:
        if (VistaRecordSingolo || col < 0) return true;
        // The mark goes round 0, 1, 2 and back to 0. It is kept in the engine and not in the
        // dataset, so the grid has to be told to repaint.
        motore_->AggTipoRaggruppamento(col, (motore_->TipoRaggruppamento(col) + 1) % 3);
        GridRisposta->viewport()->update();
        return true;
    case Qt::Key_F7: MostraUnRecord(); return true;
    default: return false;
    }
}

// Works as a switch on VistaRecordSingolo. Going in, the current answer row is turned on its side
// into TabRecTmp, one row for each visible field, and the grid's model is pointed at that table;
// going out, the model returns to TabRispTmp.
void TIBLQueryForm::MostraUnRecord()
{
    Stampa.ProgettoPronto = false;   // the print lays out the other view
    if (VistaRecordSingolo) {
        modelloRisp_->setDataset(&TabRispTmp);
        modelloRisp_->refreshColumns();
        VistaRecordSingolo = false;
        for (QPushButton* b : {ButtonSomma, ButtonOrdTot, ButtonEsporta, ButtonGrafico, ButtonRitorna}) b->setVisible(true);
        LegendaRisposta->setVisible(true);
        ButtonChiudiRisposta->setVisible(false);
        return;
    }
    TabRecTmp.close();
    TabRecTmp.open();
    TabRecTmp.emptyTable();
    LarghezzaDatoRecord = 0;
    // Stores one name and value pair and keeps the longest value length seen so far. Both are
    // capped at 100: a text of 130 characters is cut to 100 and counts as 100.
    auto aggiungi = [this](const QString& nome, const QString& dato) {
        TabRecTmp.append();
        TabRecTmp.fieldByName(QStringLiteral("NomeCampo")).setValue(nome);
        TabRecTmp.fieldByName(QStringLiteral("Dato")).setValue(dato.left(100));
        TabRecTmp.post();
        LarghezzaDatoRecord = std::max(LarghezzaDatoRecord, int(std::min<qsizetype>(dato.size(), 100)));
    };
    const bool conRiga = TabRispTmp.active() && !TabRispTmp.isEmpty();
    for (int c = 0; c < TabRispTmp.fieldCount(); ++c) {
        plat::Field* f = TabRispTmp.field(c);
        if (!f->visible) continue;
        const QString nome = f->fieldName();
        const plat::FieldType t = f->dataType();
        // With no answer row the field names are still listed, each with an empty value, and no
        // field is read.
        if (!conRiga) {
            aggiungi(nome, QString());
            continue;
        }
        // The totals mark also chooses the number format, but only for Float and Double: 1 goes
        // through FormattaDueDecimali and 2 through FormattaIntero. A long memo is wrapped into
        // several rows that repeat the field's name.
        const int vista = motore_->TipoRaggruppamento(c);
        if ((t == plat::FieldType::Float || t == plat::FieldType::Double) && (vista == 1 || vista == 2))
            aggiungi(nome, vista == 1 ? FormattaDueDecimali(f->asFloat()) : FormattaIntero(f->asFloat()));
        else if (t == plat::FieldType::Memo || t == plat::FieldType::Blob)
            for (const QString& riga : RigheTesto(f->asString(), 100)) aggiungi(nome, riga);
        else
            aggiungi(nome, ACapoInSpazi(plat::displayText(TabRispTmp.fieldDef(c), f->value()).left(100)));
    }
    TabRecTmp.first();
    // The value column takes the grid's width less 270, in units of 8: a grid 1070 wide gives 800
    // / 8 + 1 = 101. The lower limit of 1 covers a grid narrower than 270.
    TabRecTmp.fieldByName(QStringLiteral("Dato")).displayWidth = std::max(1, (GridRisposta->width() - 270) / 8 + 1);
    modelloRisp_->setDataset(&TabRecTmp);
    modelloRisp_->refreshColumns();
    VistaRecordSingolo = true;
    // This list must match the one used on the way back above, or a button hidden here would not
    // reappear.
    for (QPushButton* b : {ButtonSomma, ButtonOrdTot, ButtonEsporta, ButtonGrafico, ButtonRitorna}) b->setVisible(false);
    LegendaRisposta->setVisible(false);
    ButtonChiudiRisposta->setVisible(true);
    ButtonChiudiRisposta->setEnabled(true);
}

// Records the look of every answer field in TabAspRTmp, which is emptied first. RipristinaAspetto
// reads it back after the answer may have been closed and reopened with another ordering.
void TIBLQueryForm::SalvaAspetto()
{
    TabAspRTmp.close();
    TabAspRTmp.open();
    TabAspRTmp.emptyTable();
    for (int c = 0; c < TabRispTmp.fieldCount(); ++c) {
        plat::Field* f = TabRispTmp.field(c);
        TabAspRTmp.append();
        TabAspRTmp.fieldByName(QStringLiteral("NCampo")).setValue(c);
        TabAspRTmp.fieldByName(QStringLiteral("NomeCampo")).setValue(f->fieldName());
        TabAspRTmp.fieldByName(QStringLiteral("Dim")).setValue(f->displayWidth);
        TabAspRTmp.fieldByName(QStringLiteral("Vis")).setValue(f->visible ? 1 : 0);
        TabAspRTmp.fieldByName(QStringLiteral("Pos")).setValue(c);
        // CodiciRaggruppa is read only for the first 256 fields; later ones are stored with 0, so
        // that the index stays in range.
        TabAspRTmp.fieldByName(QStringLiteral("Raggruppa")).setValue(c < 256 ? motore_->CodiciRaggruppa[size_t(c)] : 0);
        TabAspRTmp.post();
    }
}

// Fields are matched by name, and a saved name that the answer no longer has is skipped. Only
// width and visibility are put back, with the label that follows from the width.
void TIBLQueryForm::RipristinaAspetto()
{
    for (TabAspRTmp.first(); !TabAspRTmp.eof(); TabAspRTmp.next()) {
        plat::Field* f = TabRispTmp.findField(TabAspRTmp.fieldByName(QStringLiteral("NomeCampo")).asString());
        if (!f) continue;
        const int dim = TabAspRTmp.fieldByName(QStringLiteral("Dim")).asInteger();
        // A name longer than its column is shortened to fit: DESCRIZIONE with width 5 is labelled
        // DESCR. A width of 0 leaves the label alone.
        if (dim > 0 && f->fieldName().size() > dim) f->displayLabel = f->fieldName().left(dim);
        f->displayWidth = dim;
        f->visible = TabAspRTmp.fieldByName(QStringLiteral("Vis")).asInteger() == 1;
    }
    modelloRisp_->refreshColumns();
}

// Saves the grid's look, lets the dialog set the codes, rebuilds the SQL if asked, then restores
// the look. The restore runs whatever the dialog's result.
void TIBLQueryForm::OrdinaETotaliClick()
{
    if (VistaRecordSingolo) return;
    SalvaAspetto();
    dialogoAperto_ = true;
    TOrdETotForm dlg(this, TabRispTmp, motore_->CodiciRaggruppa, Company);
    dlg.setFont(font());
    dlg.showModal();
    dialogoAperto_ = false;
    if (dlg.Risultato == 1) {
        std::vector<int> codici;
        // The codes are read from the engine only after the dialog has closed, one per field, so
        // that a position in the list is also a field index.
        for (int c = 0; c < std::min(TabRispTmp.fieldCount(), 256); ++c) codici.push_back(motore_->CodiciRaggruppa[size_t(c)]);
        const QStringList ordine = RigheOrdinamento(codici);
        // The answer is reopened if there is an ordering to apply or an earlier one to take away.
        // With neither, the SQL would not change and the reading is spared.
        if (!ordine.isEmpty() || motore_->OrdinamentoApplicato) {
            QStringList righe = TabRispTmp.RigheSql();
            // The earlier ordering has to go before the new lines are added, or the statement
            // would hold two ORDER BY clauses.
            if (motore_->OrdinamentoApplicato) righe = SenzaOrdinamento(righe);
            righe << ordine;
            TabRispTmp.close();
            TabRispTmp.ImpostaRigheSql(righe);
            lettura_->restart();
            TabRispTmp.open();
            // Remembers whether the SQL now carries an ordering, which tells the next call whether
            // there is one to cut.
            motore_->OrdinamentoApplicato = !ordine.isEmpty();
        }
    }
    RipristinaAspetto();
}

// ---- Joined tables and advanced commands --------------------------------------

void TIBLQueryForm::EliminaTabellaClick()
{
    if (bloccata()) return;
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    // One snapshot of the rows serves the list of tables, the search for letters, the check on use
    // and the final rewrite, so all four agree.
    const std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
    QStringList tabelle;
    for (const TRigaQuery& r : righe)
        if (r.Mostra == mqLeftJoin) tabelle << r.Nome;
    dialogoAperto_ = true;
    struct Fine { bool& b; ~Fine() { b = false; } } fine{dialogoAperto_};
    TEliminaForm dlg(this, tabelle);
    if (dlg.showModal() != plat::mrOk || dlg.Scelta().isEmpty()) return;
    const QString scelta = dlg.Scelta();
    const QStringList lettere = LettereTabella(righe, scelta);
    // The table can't go while a condition still starts with one of its letters: with the letter
    // B, "B.ID" in any row's condition is enough to refuse.
    if (TabellaUsata(righe, lettere)) {
        plat::messageDlg(QStringLiteral("Cancellazione Impossibile: la tabella da eliminare\r\n"
                                        "ha un collegamento con una tabella presente nella query!"),
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Elimino la tabella e gli elementi ad essa collegata?"),
                         plat::MsgType::Confirmation, plat::mbOK | plat::mbCancel, plat::mbCancel, this) != plat::mrOk)
        return;
    AggiornamentoInterno = true;
    // ScriviRighe empties the table and fills it again row by row; the flag stays up for the whole
    // passage, during which the definition is incomplete.
    ScriviRighe(TabIntTmp, SenzaTabella(righe, scelta, lettere));
    AggiornamentoInterno = false;
}

// The dialog only chooses: it leaves a command word in Comando, and the work is done here after it
// closes. A word that matches no branch, such as an empty one, changes nothing.
void TIBLQueryForm::ElabAvanzateClick()
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    const std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
    const bool successiva = haRiga(righe, mqCatena);
    dialogoAperto_ = true;
    // This guard lasts until the function returns, so dialogoAperto_ also covers the confirmations
    // and forms opened by the chosen command.
    struct Fine { bool& b; ~Fine() { b = false; } } fine{dialogoAperto_};
    TElabAvanForm dlg(this, LivelloQuerySuccessiva, successiva, QueryAffiancata, QueryBloccata, Company);
    dlg.ButtonAffianca->setText(QStringLiteral("Affiancamento tramite UNION"));
    dlg.showModal();
    const QString c = dlg.Comando;
    UltimoComandoAvanzato = c;
    if (c == QStringLiteral("PassaPrecedente") || c == QStringLiteral("PassaSuccessiva") ||
        c == QStringLiteral("EliminaSuccessiva")) {
        if (!ModalitaArchivioStorico) {
            plat::messageDlg(kSoloStorico, plat::MsgType::Warning, plat::mbOK, 0, this);
            return;
        }
        if (c == QStringLiteral("PassaPrecedente")) {
            PassaAQueryPrecedente(true);
        } else if (c == QStringLiteral("PassaSuccessiva")) {
            // As with F12, the next query is entered only once the semaphore has been taken.
            if (OccupaSemaforoQuerySuccessive()) PassaAQuerySuccessiva();
        } else if (plat::messageDlg(QStringLiteral("Elimino la query successiva?"), plat::MsgType::Confirmation,
                                    plat::mbOK | plat::mbCancel, plat::mbCancel, this) == plat::mrOk) {
            EliminaUltimaQuerySuccessiva();
        }
        return;
    }
    if (c == QStringLiteral("QueryAffiancata")) {
        // The flag goes up only if the union was really added; a failed or abandoned attempt
        // leaves it as it was.
        if (AggiungiUnioneQuery()) QueryAffiancata = true;
        return;
    }
    if (c == QStringLiteral("TogliQueryAffiancata")) {
        if (plat::messageDlg(QStringLiteral("Elimino l'ultima query affiancata?"), plat::MsgType::Confirmation,
                             plat::mbOK | plat::mbCancel, plat::mbCancel, this) == plat::mrOk)
            EliminaUltimaQueryAffiancata();
        return;
    }
    if (c == QStringLiteral("CampiVisibili")) {
        AggiornamentoInterno = true;
        // Declared before the form, so it is destroyed after it: AggiornamentoInterno stays up
        // while the form works on TabIntTmp and while it is torn down.
        struct Fine { bool& b; ~Fine() { b = false; } } interno{AggiornamentoInterno};
        TIBCamVisForm campi(this, Company, *tabella_, TabIntTmp);
        campi.showModal();
    } else if (c == QStringLiteral("BloccaQuery")) {
        AggiornamentoInterno = true;
        struct Fine { bool& b; ~Fine() { b = false; } } interno{AggiornamentoInterno};
        TBloccaQForm blocco(this, QueryBloccata, Company, TabIntTmp);
        blocco.showModal();
        // The cursor is moved while the internal update flag is still up, because the guard ends
        // with this block.
        TabIntTmp.last();
    }
}

} // namespace warf
