// The column search of the configurable grid: the dialog, the condition and
// order lines of a query grid, the record filter of table and memory grids.
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/data/MemTable.h"
#include "platform/data/NumberText.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Sorts a column's data type into the class that picks the dialog's controls and the form of the
// condition: 2 for numbers, 3 for dates and timestamps, 4 for blobs, 1 for whatever is left.
// EseguiRicerca wraps the column in UPPER only for class 1.
int classeRicerca(plat::FieldType t)
{
    switch (t) {
    case plat::FieldType::SmallInt: case plat::FieldType::Integer: case plat::FieldType::Float:
    case plat::FieldType::Double: return 2;
    case plat::FieldType::Date: case plat::FieldType::Timestamp: return 3;
    case plat::FieldType::Blob: return 4;
    default: return 1;
    }
}

// Keeps an apostrophe inside the SQL literal the text is pasted into: D'ORO becomes D''ORO. It
// must run once, after any change of case and before the surrounding quotes are added.
QString raddoppiaApici(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("''")); }

// Why a text cannot be searched in a numeric column, empty when it can.
QString motivoNumeroNonValido(const QString& testo, plat::Field* f, const QString& colonna, QString& numero)
{
    const plat::FieldType tipo = f->dataType();
    const int scala = f->scale();
    const QString inizio = QStringLiteral("Ricerca su ") + colonna + QStringLiteral(": \"") + testo + QStringLiteral("\" ");
    // On Ok the caller goes on with numero in place of the typed text; any other result becomes a
    // message that starts with the column title and the text as typed.
    switch (plat::checkNumberText(testo, tipo, scala, numero)) {
    case plat::NumberTextCheck::Ok: return QString();
    case plat::NumberTextCheck::NotANumber:
    case plat::NumberTextCheck::NotWhole:
        if (plat::isWholeNumberType(tipo, scala))
            return inizio + QStringLiteral("non è un numero intero. La colonna contiene numeri interi: scrivere solo cifre, "
                                           "senza virgola né altri caratteri.");
        return inizio + QStringLiteral("non è un numero. La colonna contiene numeri: scrivere cifre con la virgola "
                                       "per i decimali (es. 12,50).");
    case plat::NumberTextCheck::TooManyDecimals:
        return inizio + QStringLiteral("ha troppi decimali: la colonna ne ammette al più %1.").arg(scala);
    case plat::NumberTextCheck::OutOfRange:
        if (plat::isWholeNumberType(tipo, scala))
            return inizio + QStringLiteral("è fuori dai valori della colonna (da %1).")
                                .arg(plat::wholeNumberRange(tipo, scala).replace(QStringLiteral(" - "), QStringLiteral(" a ")));
        return inizio + QStringLiteral("è un numero troppo grande per la colonna.");
    }
    return QString();
}

} // namespace

void TZynGrid::fineRicerca()
{
    if (OnFineRicerca) OnFineRicerca(*this);
}

// Puts the query back to its initial statement and drops the remembered condition. A failing open
// is not caught here, unlike in apriRicerca, and then ultimaCondizione_ keeps its value.
void TZynGrid::riapriQuerySuSQLIniziale()
{
    plat::Query* q = query();
    if (!q) return;
    q->close();
    q->setSql(SQLIniziale.join(QLatin1Char('\n')));
    q->open();
    ultimaCondizione_.clear();
}

// Runs the whole search on the selected column: checks that it may be searched, adapts the dialog
// to the column's type, stays in showModal while the controls launch the searches, then copies the
// choices into members so that the same search can be repeated without a dialog.
void TZynGrid::RicercaSuCampoCorrente()
{
    if (!ds_ || !ds_->active()) return;
    if (OnInizioRicerca) OnInizioRicerca(*this);
    ricercaInCorso_ = true;
    const int col = ColonnaSelezionata();
    plat::Field* f = CampoColonna(col);
    if (!f) return;
    // Only query grids ask for an indexed column, and a small table or ricF5Sempre_ lifts that
    // demand too.
    if (TipoTabella == 0 && !TabellaPiccola && !ricF5Sempre_ && !campoIndicizzato(f->fieldName())) {
        plat::messageDlg(TestoCampoNonIndicizzato(), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // Pairs with CaricaAspettoGriglia at the end of this method: between the two calls the query
    // may be closed and reopened many times.
    if (TipoTabella == 0) SalvaAspettoGriglia();
    campoRicerca_ = f->fieldName().toUpper();
    espressioneRicerca_ = espressioneCampo(f);
    const plat::FieldType tipo = f->dataType();
    const QString titolo = TitoloColonna(col);

    TRZynGridForm dlg(this);
    dlg.setWindowFlag(Qt::Dialog);
    dlg.EditGenerica->setEnabled(TipoTabella == 0);
    // Filled in before textChanged is connected, so showing the previous text again does not start
    // a search.
    dlg.EditStringa->setText(ultimaStringa_);
    dialogo_ = &dlg;
    genericaAttiva_ = false;
    // Declared after dlg, so it is destroyed first: on every way out, exceptions included,
    // dialogo_ is reset while the dialog still exists. The other methods test dialogo_ to choose
    // between the live controls and the saved values, so it must not outlast the dialog.
    struct Fine {
        TZynGrid* g;
        ~Fine() { g->dialogo_ = nullptr; g->genericaAttiva_ = false; g->timer_->stop(); }
    } fine{this};
    // Must come before the changes by type below: the numeric case reads the restored search kind
    // and adjusts it.
    CaricaPosizioneRicerca();
    if (TipoTabella == 0) {
        const int cls = classeRicerca(tipo);
        if (cls == 2) {
            // Numbers lose the third choice, "begins with". The index is read before the list is
            // replaced: a saved 2 or no choice becomes 0, a saved 1 stays 1.
            const int scelto = dlg.EditTipoRicerca->itemIndex();
            dlg.EditTipoRicerca->setItems({QStringLiteral(">="), QStringLiteral("LIKE %%")});
            dlg.EditTipoRicerca->setColumns(2);
            dlg.EditTipoRicerca->setItemIndex(scelto == 2 || scelto < 0 ? 0 : scelto);
        } else if (cls == 3) {
            // The first date takes the place of the text box. The kind of search is hidden because
            // dates are searched by interval, and EseguiRicerca sets it to 0 for them.
            dlg.EditData1->setGeometry(dlg.EditStringa->geometry());
            dlg.EditData1->show();
            dlg.EditData2->show();
            dlg.Label1->setText(QStringLiteral("Inserisci una data compresa tra:"));
            dlg.Label2->show();
            dlg.EditData1->setFocus();
            dlg.EditTipoRicerca->hide();
        } else if (cls == 4) {
            dlg.EditUpper->setEnabled(false);
        }
    }
    dlg.setFont(font());
    captionDialogo_ = QStringLiteral("Ricerca su ") + titolo;
    dlg.setCaption(captionDialogo_);
    // While the search on all fields is ticked, typing starts nothing; that search waits for
    // ButtonEsegui.
    connect(dlg.EditStringa, &QLineEdit::textChanged, this, [this] {
        if (!genericaAttiva_) testoCambiato();
    });
    dlg.EditStringa->installEventFilter(this);
    dlg.EditData1->installEventFilter(this);
    dlg.EditData2->installEventFilter(this);
    connect(dlg.ButtonAggRete, &QToolButton::clicked, this, [this] { testoCambiato(); });
    connect(dlg.ButtonEsegui, &QToolButton::clicked, this, [this] { RicercaGenerica(); });
    connect(dlg.EditGenerica, &QCheckBox::toggled, this, [this](bool on) { cambiaGenerica(on); });
    dlg.showModal();
    // A search still waiting on the timer is dropped once the dialog has closed.
    timer_->stop();
    // Needs dialogo_ still set, since it returns at once without a dialog. The four copies that
    // follow are what EseguiRicerca and FiltraRecord read when no dialog is open.
    SalvaPosizioneRicerca();
    ultimaStringa_ = dlg.EditStringa->text();
    upper_ = dlg.EditUpper->isChecked();
    tipoRicerca_ = std::max(dlg.EditTipoRicerca->itemIndex(), 0);
    ordineRicerca_ = dlg.EditOrdinamento->itemIndex();
    dialogo_ = nullptr;
    genericaAttiva_ = false;
    // A memory list the search would leave without a row shows all of them
    // again, and says so: an empty list would look like an empty source.
    if (TipoTabella == 2 && filtroMemoria_ && ds_->active() && !ds_->isEmpty() && !rigaMemoriaVisibile()) {
        filtroMemoria_ = false;
        applicaFiltroMemoria();
        plat::messageDlg(QStringLiteral("Nessuna riga trovata per \"%1\" su %2: l'elenco mostra di nuovo tutte le righe")
                             .arg(ultimaStringa_, titolo),
                         plat::MsgType::Information, plat::mbOK, 0, this);
    }
    fineRicerca();
    // Only query grids forget the column. Table and memory grids keep it because FiltraRecord can
    // be called later and refuses every row when campoRicerca_ is empty.
    if (TipoTabella == 0) {
        campoRicerca_.clear();
        CaricaAspettoGriglia();
    }
}

bool TZynGrid::rigaMemoriaVisibile() const
{
    for (int r = 0; r < model_->rowCount(); ++r)
        if (!isRowHidden(r)) return true;
    return false;
}

// Called at each change of the text. Without timerRicerca_ the search runs at once; with it the
// search is left to timer_, which EseguiRicerca stops as it begins, so a direct search also
// cancels the waiting one.
void TZynGrid::testoCambiato()
{
    if (!timerRicerca_) {
        EseguiRicerca();
        return;
    }
    timer_->start();
}

// Handles the dialog's special keys; true means the key is used up, false leaves it to the
// control. Return searches and closes, Escape undoes and closes, and an apostrophe is replaced.
bool TZynGrid::tastoRicerca(QObject* edit, QKeyEvent* e)
{
    if (!dialogo_) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A refused or failed search keeps the dialog open for a correction.
        if (!EseguiRicerca()) return true;
        if (dialogo_) {
            dialogo_->setModalResult(plat::mrOk);
            dialogo_->close();
        }
        fineRicerca();
        ricercaInCorso_ = false;
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // Stopped before the list is restored; otherwise a waiting search could run afterwards and
        // put the condition back.
        timer_->stop();
        TRZynGridForm* d = dialogo_;
        if (TipoTabella == 0) {
            riapriQuerySuSQLIniziale();
        } else if (TipoTabella == 2) {
            filtroMemoria_ = false;
            applicaFiltroMemoria();
        }
        d->setModalResult(plat::mrCancel);
        d->close();
        return true;
    }
    // A typed apostrophe enters the text as the acute accent U+00B4. Pasted text does not pass
    // through here, so apostrophes can still reach the SQL builders, which double them.
    if (e->text() == QLatin1String("'")) {
        if (auto* le = qobject_cast<QLineEdit*>(edit)) le->insert(QString(QChar(0x00B4)));
        return true;
    }
    return false;
}

// Switches the dialog between the search on one column and the search on all fields. The choices
// that RicercaGenerica does not read are disabled, and ButtonEsegui becomes the way to start it.
void TZynGrid::cambiaGenerica(bool on)
{
    if (!dialogo_) return;
    TRZynGridForm* d = dialogo_;
    genericaAttiva_ = on;
    if (on) {
        d->EditStringa->show();
        d->EditData1->hide();
        d->EditTipoRicerca->setEnabled(false);
        d->EditUpper->setEnabled(false);
        d->ButtonAggRete->setEnabled(false);
        d->EditOrdinamento->setEnabled(false);
        d->ButtonEsegui->setEnabled(true);
        // Saved before it is overwritten, so that unticking the box can show the column's title
        // again.
        captionDialogo_ = d->caption();
        d->setCaption(QStringLiteral("Ricerca su TUTTI i campi"));
    } else {
        d->setCaption(captionDialogo_);
        d->EditTipoRicerca->setEnabled(true);
        d->EditUpper->setEnabled(true);
        d->ButtonAggRete->setEnabled(true);
        d->EditOrdinamento->setEnabled(true);
        d->ButtonEsegui->setEnabled(false);
    }
}

// Opens a query whose SQL has already been rewritten. Only DbError is turned into a message and
// false; other exceptions reach the caller. The message belongs to the dialog while one is open,
// otherwise to the grid.
bool TZynGrid::apriRicerca(plat::Query& q)
{
    try {
        q.open();
        return true;
    } catch (const plat::DbError& e) {
        // The database refused the rewritten query: the message says so in
        // the window, the query stays closed until the next search or
        // refresh, and the refused condition is not applied again.
        ultimaCondizione_.clear();
        if (q.active()) q.close();
        plat::messageDlg(QStringLiteral("La ricerca non è riuscita: il database ha rifiutato la condizione.\r\n\r\n") +
                             e.text(),
                         plat::MsgType::Error, plat::mbOK, 0, dialogo_ ? static_cast<QWidget*>(dialogo_) : this);
        return false;
    }
}

// Applies the search to whichever source the grid has: new SQL for a query, a record filter for a
// table, hidden rows for a memory list. False means nothing was applied or the database refused
// it, and tastoRicerca then leaves the dialog open.
bool TZynGrid::EseguiRicerca()
{
    timer_->stop();
    if (!ds_) return false;
    TRZynGridForm* d = dialogo_;
    const QString testo = d ? d->EditStringa->text() : ultimaStringa_;
    const bool upper = d ? d->EditUpper->isChecked() : upper_;
    int tipo = d ? std::max(d->EditTipoRicerca->itemIndex(), 0) : tipoRicerca_;
    const int ordine = d ? d->EditOrdinamento->itemIndex() : ordineRicerca_;
    plat::Field* f = ds_->findField(campoRicerca_);
    if (TipoTabella == 0) {
        plat::Query* q = query();
        if (!q || !f) return false;
        const int cls = classeRicerca(f->dataType());
        const QString data1 = d ? d->EditData1->text().trimmed() : QString();
        const QString data2 = d ? d->EditData2->text().trimmed() : QString();
        QDate d1, d2;
        if (cls == 3) {
            if (f->dataType() == plat::FieldType::Timestamp) {
                // A timestamp search wants a first date of exactly ten characters, later than
                // 30/12/1899. Anything shorter, such as a date still being typed, ends here
                // without a message, before the query is touched.
                if (data1.size() != 10 || !plat::strToDate(data1, d1) || !d1.isValid() || d1 <= QDate(1899, 12, 30)) return false;
                if (!data2.isEmpty() && !plat::strToDate(data2, d2)) return false;
            } else {
                // Plain date columns accept any length strToDate can read, and a text that is not
                // a date gets a message. Empty boxes are skipped.
                for (const auto& [t, dd] : {std::pair<QString, QDate*>{data1, &d1}, {data2, &d2}}) {
                    if (t.isEmpty()) continue;
                    if (!plat::strToDate(t, *dd)) {
                        plat::messageDlg(QStringLiteral("'%1' non è una data valida").arg(t), plat::MsgType::Error,
                                         plat::mbOK, 0, this);
                        return false;
                    }
                }
            }
        }
        // A number column takes a number: anything else is refused here,
        // before any statement, and the list stays as it is.
        QString numero;
        if (!testo.isEmpty() && plat::isNumericType(f->dataType())) {
            const QString motivo = motivoNumeroNonValido(testo, f, TitoloColonna(ColonnaDiCampo(f->fieldName())), numero);
            if (!motivo.isEmpty()) {
                plat::messageDlg(motivo, plat::MsgType::Warning, plat::mbOK, 0, d ? static_cast<QWidget*>(d) : this);
                return false;
            }
        }
        // The condition joins whatever the initial statement already has: if one of its lines
        // contains WHERE, in any case, the new line starts with AND. The lines go after the end of
        // SQLIniziale, so that statement must end where a condition and an ORDER BY can follow.
        connettore_ = QStringLiteral("WHERE");
        for (const QString& riga : SQLIniziale)
            if (riga.toUpper().contains(QLatin1String("WHERE"))) connettore_ = QStringLiteral("AND");
        q->close();
        // Each search starts again from the initial statement, so a new condition replaces the
        // previous one instead of adding to it.
        q->setSql(SQLIniziale.join(QLatin1Char('\n')));
        const bool costruisci = !testo.isEmpty() || (cls == 3 && !data1.isEmpty());
        if (costruisci) {
            QString v = numero.isEmpty() ? testo : numero;
            QString e = espressioneRicerca_;
            // Both sides of the comparison must change case together. For a text column NOME with
            // upper case on, kind 1 and the text d'oro, the line becomes WHERE(UPPER(NOME) LIKE
            // '%D''ORO%').
            const bool conUpper = cls == 1 && upper;
            if (conUpper) {
                v = v.toUpper();
                e = QStringLiteral("UPPER(") + e + QLatin1Char(')');
            }
            v = raddoppiaApici(v);
            QStringList righe;
            if (cls == 3) {
                tipo = 0;
                if (d) d->EditTipoRicerca->setItemIndex(0);
                // Dates are written month first, whatever the dialog shows: from 5 March to 31
                // March 2024 gives >= '03/05/2024' and, on a second line, <= '03/31/2024'. Without
                // a second date the interval stays open.
                righe << connettore_ + QLatin1Char('(') + e + QStringLiteral(" >= '") +
                             d1.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("')");
                if (!data2.isEmpty() && d2.isValid())
                    righe << QStringLiteral("AND(") + e + QStringLiteral(" <= '") + d2.toString(QStringLiteral("MM/dd/yyyy")) +
                                 QStringLiteral("')");
            } else if (tipo == 0) {
                righe << connettore_ + QLatin1Char('(') + e + QStringLiteral(" >= '") + v + QStringLiteral("')");
            } else if (tipo == 1) {
                righe << connettore_ + QLatin1Char('(') + e + QStringLiteral(" LIKE '%") + v + QStringLiteral("%')");
            } else {
                righe << connettore_ + QLatin1Char('(') + e + QStringLiteral(" LIKE '") + v + QStringLiteral("%')");
            }
            for (const QString& r : righe) q->addSql(r);
            // Holds the condition without the order line. It is set before the query is opened
            // because apriRicerca clears it if the database refuses.
            ultimaCondizione_ = righe.join(QLatin1Char('\n'));
            // The order line.
            const QString espr = espressioneRicerca_;
            // Orders 1 and 2 sort by the searched column, with the same UPPER as the condition.
            // Order 0 keeps the grid's own sort, but only for expressions found among the origins
            // of the initial statement.
            if (ordine == 1 || ordine == 2) {
                QString riga = conUpper ? QStringLiteral("ORDER BY UPPER(") + espr + QLatin1Char(')')
                                        : QStringLiteral("ORDER BY ") + espr;
                if (ordine == 2) riga += QStringLiteral(" DESC");
                q->addSql(riga);
            } else if (ordine == 0) {
                const QStringList origini = originiSQLIniziale();
                const QString desc = QStringLiteral(" DESC");
                if (modo_ == 1 && !ord_.Campo.isEmpty()) {
                    if (origini.contains(ord_.Espressione))
                        q->addSql(QStringLiteral("ORDER BY ") + ord_.Espressione + (ord_.Direzione == 2 ? desc : QString()));
                } else if (modo_ == 2 && OrderBy) {
                    // The first field accepted opens the clause and the others follow with a
                    // comma: A ascending and B descending give "ORDER BY A" and ",B DESC". A
                    // skipped field leaves primo true, so the clause never starts with a comma.
                    // RicercaApplicata recognises the sort by these two line beginnings.
                    bool primo = true;
                    for (const TCampoOrd& o : multi_) {
                        if (!origini.contains(o.Espressione)) continue;
                        q->addSql((primo ? QStringLiteral("ORDER BY ") : QStringLiteral(",")) + o.Espressione +
                                  (o.Direzione == 2 ? desc : QString()));
                        primo = false;
                    }
                }
            }
        } else {
            ultimaCondizione_.clear();
        }
        if (!apriRicerca(*q)) return false;
    } else if (TipoTabella == 1) {
        plat::Table* t = tabella();
        if (!t) return false;
        // The callback holds a pointer to this grid and reads the search text at each call, so the
        // grid must exist for as long as the table can filter.
        t->onFilterRecord = [this](const plat::Table&, const plat::Dataset::Row& r) { return FiltraRecord(r); };
        // Switched off first so that switching on is a real change even when an earlier search
        // left the filter on.
        t->setFiltered(false);
        t->setFiltered(true);
        // A table tied to a master keeps its index, since the link between the two may depend on
        // it.
        if (!t->masterSource && !campoRicerca_.isEmpty()) t->setIndexFieldNames(campoRicerca_);
        if (!t->active()) t->open();
        t->first();
        CaricaAspettoGriglia();
    } else {
        if (testo.isEmpty()) {
            filtroMemoria_ = false;
            applicaFiltroMemoria();
        } else {
            filtroMemoria_ = true;
            // The sort must come before the filter: rows are hidden by position, so sorting
            // afterwards would leave the wrong ones hidden.
            if (ordine == 1 || ordine == 2) ordinaMemoria({campoRicerca_}, ordine == 2);
            applicaFiltroMemoria();
            if (ds_->active()) ds_->first();
        }
    }
    return true;
}

// Decides whether a row passes, for table and memory grids. It compares the text shown for the
// value, character by character, not the value itself. Searching MA, kind 0 lets ROSSI through
// because it sorts after, kind 1 accepts TOMASI, and kind 2 accepts MARIO but not TOMASI. An empty
// text passes every row once there is a search column.
bool TZynGrid::FiltraRecord(const plat::Dataset::Row& riga)
{
    QString testo = dialogo_ ? dialogo_->EditStringa->text() : ultimaStringa_;
    const bool upper = dialogo_ ? dialogo_->EditUpper->isChecked() : upper_;
    const int tipo = dialogo_ ? std::max(dialogo_->EditTipoRicerca->itemIndex(), 0) : tipoRicerca_;
    if (campoRicerca_.isEmpty() || !ds_) return false;
    if (testo.isEmpty()) return true;
    const int i = ds_->fieldIndex(campoRicerca_);
    if (i < 0 || size_t(i) >= riga.size()) return false;
    QString valore = plat::displayText(ds_->fieldDef(i), riga[size_t(i)]);
    if (upper) {
        valore = valore.toUpper();
        testo = testo.toUpper();
    }
    switch (tipo) {
    case 0: return valore.compare(testo) >= 0;
    case 1: return valore.contains(testo);
    default: return valore.startsWith(testo);
    }
}

// Shows or hides each view row by its own test; with filtroMemoria_ off they all reappear. Row r
// of the model is taken to be row r of the dataset, and the values are gathered in field order
// because FiltraRecord looks them up by field index.
void TZynGrid::applicaFiltroMemoria()
{
    if (TipoTabella != 2 || !ds_) return;
    const int n = model_->rowCount();
    for (int r = 0; r < n; ++r) {
        bool passa = true;
        if (filtroMemoria_) {
            plat::Dataset::Row riga;
            for (int c = 0; c < ds_->fieldCount(); ++c) riga.push_back(ds_->rowValue(r, c));
            passa = FiltraRecord(riga);
        }
        setRowHidden(r, !passa);
    }
}

// Searches the text in all the fields that have an origin, through CONTAINING conditions joined by
// OR. For fields A and B and the text x, on a statement without WHERE, the added lines are WHERE(
// (A CONTAINING 'X') OR(B CONTAINING 'X') ).
void TZynGrid::RicercaGenerica()
{
    plat::Query* q = query();
    if (TipoTabella != 0 || !q || !ds_ || !ds_->active()) return;
    if (OnInizioRicerca) OnInizioRicerca(*this);
    ricercaInCorso_ = true;
    SalvaAspettoGriglia();
    const QString v = raddoppiaApici((dialogo_ ? dialogo_->EditStringa->text() : ultimaStringa_).toUpper());
    // Collected while the dataset is still open, before the close below. Fields without an origin
    // have no column to name in the condition.
    QStringList origini;
    for (int i = 0; i < ds_->fieldCount(); ++i) {
        const QString o = ds_->field(i)->origin();
        if (!o.isEmpty()) origini << o;
    }
    const bool conWhere = SQLIniziale.join(QLatin1Char('\n')).contains(QLatin1String("WHERE"));
    q->close();
    q->setSql(SQLIniziale.join(QLatin1Char('\n')));
    // The outer parenthesis holds the whole OR list together: AND binds tighter than OR, so
    // without it the later alternatives would escape the initial statement's own conditions.
    q->addSql(conWhere ? QStringLiteral("AND(") : QStringLiteral("WHERE("));
    for (int i = 0; i < origini.size(); ++i)
        q->addSql((i == 0 ? QStringLiteral("(") : QStringLiteral("OR(")) + origini[i] + QStringLiteral(" CONTAINING '") + v +
                  QStringLiteral("')"));
    q->addSql(QStringLiteral(")"));
    // The condition on all fields is not remembered, so ultimaCondizione_ must not keep that of an
    // earlier column search.
    ultimaCondizione_.clear();
    apriRicerca(*q);
}

void TZynGrid::AnnullaRicerca()
{
    if (OnInizioRicerca) OnInizioRicerca(*this);
    ricercaInCorso_ = true;
    SalvaAspettoGriglia();
    if (TipoTabella == 0) {
        riapriQuerySuSQLIniziale();
    } else if (TipoTabella == 1) {
        if (plat::Table* t = tabella()) {
            // The filter callback stays installed and is only switched off; the next search
            // switches it on again.
            t->setFiltered(false);
            CaricaAspettoGriglia();
        }
    } else {
        filtroMemoria_ = false;
        applicaFiltroMemoria();
    }
    fineRicerca();
    ricercaInCorso_ = false;
}

// Tells whether a search is narrowing the rows now. For a query this is worked out from its SQL,
// so a statement that only gained a sort counts as not searched: an added "ORDER BY A" gives
// false, an added "WHERE(A >= 'X')" gives true.
bool TZynGrid::RicercaApplicata() const
{
    if (TipoTabella == 0) {
        const plat::Query* q = query();
        if (!q) return false;
        const QString iniziale = SQLIniziale.join(QLatin1Char('\n'));
        const QString sql = q->sql();
        if (!sql.startsWith(iniziale)) return true;
        // Past the initial statement, the sort's lines only.
        for (const QStringView riga : QStringView(sql).mid(iniziale.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringView r = riga.trimmed();
            if (!r.startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive) && !r.startsWith(QLatin1Char(','))) return true;
        }
        return false;
    }
    if (TipoTabella == 1) {
        const plat::Table* t = tabella();
        return t && t->filtered();
    }
    return filtroMemoria_;
}

// Stores the dialog's position and choices for the current project, situation and user. It reads
// the row first and writes only if something differs, with both steps in one transaction; an error
// ends the transaction and is passed on.
void TZynGrid::SalvaPosizioneRicerca()
{
    plat::Database* db = DatabaseAspetto();
    if (!dialogo_ || !db || !db->connected()) return;
    const QString tab = TabellaPosizioneFinestre.isEmpty() ? QStringLiteral("STOPOS1") : TabellaPosizioneFinestre;
    // The table name is pasted into the SQL, where a parameter cannot stand, so any other form of
    // name gives up saving.
    if (!isPlainIdentifier(tab)) return;
    const int x = dialogo_->left(), y = dialogo_->top();
    const int tipo = std::max(dialogo_->EditTipoRicerca->itemIndex(), 0);
    const int ordine = dialogo_->EditOrdinamento->itemIndex();
    const int upper = dialogo_->EditUpper->isChecked() ? 1 : 0;
    const QString chiave = QStringLiteral(" WHERE CODICEPROGETTO=") + QString::number(CodiceProgetto) +
                           QStringLiteral(" AND CODICESITUAZIONE=") + QString::number(situazione_) +
                           QStringLiteral(" AND CODICEUTENTE=") + QString::number(Utente);
    const QString t = QLatin1Char('"') + tab + QLatin1Char('"');
    plat::Transaction tr(db);
    tr.start();
    try {
        plat::Statement sel(db, &tr);
        sel.setSql(QStringLiteral("SELECT POSX, POSY, INFO3, INFO1, INFO4 FROM ") + t + chiave);
        sel.execQuery();
        const bool esiste = !sel.eof();
        // A null in any column counts as different, so the row is then written in full. INFO1 is
        // stored as a floating-point number and rounded before the comparison.
        const bool uguale = esiste && !sel.field(0).isNull() && sel.field(0).asInteger() == x && !sel.field(1).isNull() &&
                            sel.field(1).asInteger() == y && !sel.field(2).isNull() && sel.field(2).asInteger() == tipo &&
                            !sel.field(3).isNull() && qRound(sel.field(3).asFloat()) == ordine && !sel.field(4).isNull() &&
                            sel.field(4).asInteger() == upper;
        sel.close();
        if (!uguale) {
            plat::Statement w(db, &tr);
            w.setSql(esiste ? QStringLiteral("UPDATE ") + t +
                                  QStringLiteral(" SET POSX=:X, POSY=:Y, INFO3=:T, INFO1=:O, INFO4=:U") + chiave
                            : QStringLiteral("INSERT INTO ") + t +
                                  QStringLiteral(" (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, POSX, POSY, INFO3, "
                                                 "INFO1, INFO4) VALUES (") +
                                  QString::number(CodiceProgetto) + QLatin1Char(',') + QString::number(situazione_) +
                                  QLatin1Char(',') + QString::number(Utente) + QStringLiteral(", :X, :Y, :T, :O, :U)"));
            w.setParam(QStringLiteral("X"), x);
            w.setParam(QStringLiteral("Y"), y);
            w.setParam(QStringLiteral("T"), tipo);
            w.setParam(QStringLiteral("O"), double(ordine));
            w.setParam(QStringLiteral("U"), upper);
            w.execQuery();
        }
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

// Restores what SalvaPosizioneRicerca stored. With no connection, no usable table name or no row,
// the dialog is centred and its choices stay as they are.
void TZynGrid::CaricaPosizioneRicerca()
{
    plat::Database* db = DatabaseAspetto();
    if (!dialogo_) return;
    bool trovata = false;
    const QString tab = TabellaPosizioneFinestre.isEmpty() ? QStringLiteral("STOPOS1") : TabellaPosizioneFinestre;
    if (db && db->connected() && isPlainIdentifier(tab)) {
        plat::Transaction tr(db);
        tr.start();
        try {
            plat::Statement sel(db, &tr);
            // INFO4 comes before INFO1 here, the reverse of the order used when saving: the field
            // numbers below follow this list.
            sel.setSql(QStringLiteral("SELECT POSX, POSY, INFO3, INFO4, INFO1 FROM \"") + tab +
                       QStringLiteral("\" WHERE CODICESITUAZIONE=") + QString::number(situazione_) +
                       QStringLiteral(" AND CODICEUTENTE=") + QString::number(Utente) +
                       QStringLiteral(" AND CODICEPROGETTO=") + QString::number(CodiceProgetto));
            sel.execQuery();
            if (!sel.eof()) {
                trovata = true;
                dialogo_->setLeft(sel.field(0).asInteger());
                dialogo_->setTop(sel.field(1).asInteger());
                dialogo_->EditTipoRicerca->setItemIndex(sel.field(2).asInteger());
                dialogo_->EditUpper->setChecked(sel.field(3).asInteger() == 1);
                dialogo_->EditOrdinamento->setItemIndex(qRound(sel.field(4).asFloat()));
            }
            sel.close();
            // Nothing was written, so the transaction is simply rolled back.
            tr.rollback();
        } catch (...) {
            tr.forceEnd();
            throw;
        }
    }
    if (!trovata) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            // The available area leaves out space such as the taskbar. On 1920 by 1040 the centre
            // is (959, 519), so a dialog of 400 by 300 goes to (759, 369).
            const QRect r = s->availableGeometry();
            dialogo_->move(r.center() - QPoint(dialogo_->width() / 2, dialogo_->height() / 2));
        }
    }
}

} // namespace warf
