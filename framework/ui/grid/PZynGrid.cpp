/*
 * Shows the stored column settings of one grid, for one situation, user and project, and lets the
 * user change titles, visibility and colours. TPZynGridForm loads them in its own transaction;
 * edits reach the fields through TModelloModificabile or the colour buttons, and ButtonChiudiClick
 * posts and commits them. Leaving by another way rolls back what is uncommitted when the dialog is
 * destroyed. Two small dialogs ask for a confirmation and for a user to copy a layout from.
 */
#include "framework/ui/grid/PZynGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/db/Connessione.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/Messages.h"

namespace warf {

// ---------------------------------------------------------------- editable model

Qt::ItemFlags TModelloModificabile::flags(const QModelIndex& index) const
{
    // Adds editing to what the base model allows. Only the field's name is raised to upper case,
    // so the entries of CampiModificabili must be written in upper case.
    Qt::ItemFlags f = plat::DatasetModel::flags(index);
    if (plat::Field* c = fieldAt(index.column()))
        if (CampiModificabili.contains(c->fieldName().toUpper())) f |= Qt::ItemIsEditable;
    return f;
}

bool TModelloModificabile::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    plat::Dataset* ds = dataset();
    plat::Field* f = fieldAt(index.column());
    if (!ds || !f) return false;
    // Database and dataset errors are shown and end as a refused edit, since an exception must not
    // travel through the view that called. An Abort is a deliberate stop and is refused without a
    // message.
    try {
        // The clicked row is made current first, because edit() and setValue() act on the current
        // record.
        if (ds->recNo() != index.row()) ds->moveTo(index.row());
        if (!ds->isEditing()) ds->edit();
        f->setValue(value);
        return true;
    } catch (const plat::DbError& e) {
        plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK);
    } catch (const plat::DatasetError& e) {
        plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK);
    } catch (const plat::Abort&) {
    }
    return false;
}

QVariant TModelloModificabile::data(const QModelIndex& index, int role) const
{
    plat::Field* f = fieldAt(index.column());
    if (f && f->fieldName().toUpper() == QLatin1String("COLORECOLONNA") && dataset()) {
        // Read by row, not from the field, which holds the current record's value while the view
        // paints all the rows.
        const QVariant v = dataset()->rowValue(index.row(), f->index());
        // The colour number is hidden; the cell shows the colour itself as its background. Roles
        // other than these two go on to the base model.
        if (role == Qt::DisplayRole) return QString();
        if (role == Qt::BackgroundRole) {
            // Null and 0 both stand for no colour chosen and show the window colour.
            const qint32 c = (v.isNull() || v.toInt() == 0) ? clFinestra : qint32(v.toLongLong());
            return ColoreDaValore(c);
        }
    }
    return plat::DatasetModel::data(index, role);
}

// ---------------------------------------------------------------- settings dialog

TPZynGridForm::TPZynGridForm(QWidget* owner, plat::Database* db, int situazione, int utente, int progetto,
                             const QString& tabella)
    : plat::Dialog(owner), db_(db), situazione_(situazione), utente_(utente), progetto_(progetto), tabella_(tabella),
      tr_(db), query_(db, &tr_)
{
    setCaption(QStringLiteral("Personalizzazione Griglia"));
    resize(520, 340);
    auto* lay = new QHBoxLayout(this);
    DBGrid1 = new QTableView(this);
    lay->addWidget(DBGrid1, 1);
    auto* col = new QVBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Cambia Colore"), this);
    ButtonColoreDefault = new QPushButton(QStringLiteral("Colore Default"), this);
    ButtonAspettoBase = new QPushButton(QStringLiteral("Aspetto Base"), this);
    ButtonAcqAspettoDa = new QPushButton(QStringLiteral("Acq. aspetto da"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    for (QPushButton* b : {SpeedButton1, ButtonColoreDefault, ButtonAspettoBase, ButtonAcqAspettoDa}) col->addWidget(b);
    col->addStretch(1);
    col->addWidget(ButtonChiudi);
    lay->addLayout(col);
    // The model has to exist before bindTableView, and the binding before CaricaGriglia, which
    // refreshes the model and measures its columns through link_.
    model_ = new TModelloModificabile(&query_, this);
    model_->CampiModificabili = {QStringLiteral("NOMECOLONNA"), QStringLiteral("VISIBILE")};
    link_ = plat::bindTableView(DBGrid1, model_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ButtonColoreDefault, &QPushButton::clicked, this, [this] { ButtonColoreDefaultClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    // Rows are never added from the list.
    query_.beforeInsert = [](plat::Dataset&) { throw plat::Abort{}; };
    // Kept as a replaceable function. It returns false on a cancelled choice and leaves c
    // unchanged, so the caller writes nothing.
    ScegliColore = [this](QColor& c) {
        QColor scelto = QColorDialog::getColor(c, this);
        if (!scelto.isValid()) return false;
        c = scelto;
        return true;
    };
    CaricaGriglia();
}

// Discards whatever ButtonChiudiClick has not committed. The query is closed before its
// transaction ends, and exceptions stop here because one leaving a destructor would end the
// program.
TPZynGridForm::~TPZynGridForm()
{
    try {
        query_.close();
        if (tr_.inTransaction()) tr_.rollback();
    } catch (...) {
    }
}

void TPZynGridForm::CaricaGriglia()
{
    query_.close();
    // Between double quotes the table's name is an SQL identifier taken with its exact case.
    const QString t = QLatin1Char('"') + tabella_ + QLatin1Char('"');
    query_.setSql(QStringLiteral("SELECT NomeCampo, NomeColonna, ColoreColonna, Visibile, Posizione FROM ") + t +
                  QStringLiteral(" WHERE (CodiceSituazione=") + QString::number(situazione_) +
                  QStringLiteral(") AND (CodiceUtente=") + QString::number(utente_) +
                  QStringLiteral(") AND (CodiceProgetto=") + QString::number(progetto_) + QStringLiteral(")"));
    // Keeps a transaction already open, such as the one RiavviaTransazione has just started.
    tr_.startIfNeeded();
    CreaSQLAggiornamento(query_, tabella_, QStringLiteral("UPDATE"), query_);
    // The conditions are appended to the update text just prepared, so this must follow
    // CreaSQLAggiornamento. Situation, user and project are fixed for the whole list; Posizione,
    // taken from the row, tells one column's record from the next.
    query_.modifySql += QStringLiteral("\nWHERE (CodiceSituazione=") + QString::number(situazione_) + QStringLiteral(")") +
                        QStringLiteral("\nAND(CodiceUtente=") + QString::number(utente_) + QStringLiteral(")") +
                        QStringLiteral("\nAND(Posizione=:Posizione)") + QStringLiteral("\nAND(CodiceProgetto=") +
                        QString::number(progetto_) + QStringLiteral(")");
    // Inserts are stopped by beforeInsert, so this text is not there to be run.
    query_.insertSql = QStringLiteral("nullo");
    query_.open();
    // Hidden but still selected, because the update finds its row by it.
    if (plat::Field* f = query_.findField(QStringLiteral("POSIZIONE"))) f->visible = false;
    if (plat::Field* f = query_.findField(QStringLiteral("NOMECAMPO"))) f->readOnly = true;
    // The visibility was changed after opening, so the model has to work out its columns again
    // before they are measured.
    model_->refreshColumns();
    adattaColonne();
}

void TPZynGridForm::adattaColonne()
{
    // Starts from what surrounds the columns (row header, frame, scroll bar, a few pixels) and
    // adds each column's width below.
    int larghezza = DBGrid1->verticalHeader()->sizeHint().width() + 2 * DBGrid1->frameWidth() +
                    DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int c = 0; c < model_->columnCount(); ++c) {
        // Wide contents are held to 420 pixels, so one long title cannot take over the window.
        const int w = link_->fittingWidth(c, 420);
        DBGrid1->setColumnWidth(c, w);
        larghezza += w;
    }
    if (dimensionata_) return;
    // The first time the list is filled the window takes the list's width
    // and room for a dozen rows; later it keeps the size the user gave it.
    dimensionata_ = true;
    // The buttons share one column, so the widest sets its width.
    int pulsanti = 0;
    for (QPushButton* b : {SpeedButton1, ButtonColoreDefault, ButtonAspettoBase, ButtonAcqAspettoDa, ButtonChiudi})
        pulsanti = std::max(pulsanti, b->sizeHint().width());
    QSize dim(larghezza + pulsanti + 3 * layout()->spacing() + layout()->contentsMargins().left() +
                  layout()->contentsMargins().right(),
              DBGrid1->horizontalHeader()->sizeHint().height() + 12 * DBGrid1->verticalHeader()->defaultSectionSize() +
                  DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 40);
    // At most nine tenths of the screen: 1080 pixels of available height allow 972. The minimum of
    // 520 by 340 is applied afterwards and so wins on a very small screen.
    if (const QScreen* sc = screen()) dim = dim.boundedTo(sc->availableGeometry().size() * 9 / 10);
    resize(dim.expandedTo(QSize(520, 340)));
}

// Empties the list and drops uncommitted changes; no transaction is left open.
void TPZynGridForm::ChiudiLista()
{
    query_.close();
    if (tr_.inTransaction()) tr_.rollback();
}

// Leaves the query closed over a new transaction, which sees what others have committed since;
// CaricaGriglia must follow to fill the list again.
void TPZynGridForm::RiavviaTransazione()
{
    query_.close();
    if (tr_.inTransaction()) tr_.rollback();
    tr_.start();
}

void TPZynGridForm::SpeedButton1Click()
{
    if (!query_.active() || query_.isEmpty()) return;
    plat::Field& f = query_.fieldByName(QStringLiteral("COLORECOLONNA"));
    // Starts the choice from the colour the cell shows, with null and 0 read as the window colour,
    // as data() does.
    const qint32 attuale = f.isNull() || f.asInteger() == 0 ? clFinestra : qint32(f.asInt64());
    QColor c = ColoreDaValore(attuale);
    if (!ScegliColore || !ScegliColore(c)) return;
    // Red goes in the lowest byte, then green, then blue: red 255, green 128, blue 0 give 255 +
    // 32768 = 33023.
    const qint32 valore = qint32(c.red()) | (qint32(c.green()) << 8) | (qint32(c.blue()) << 16);
    // Edit starts only after a colour is confirmed, so a cancelled choice leaves the row alone.
    // The value stays unposted here.
    if (!query_.isEditing()) query_.edit();
    f.setValue(valore);
}

void TPZynGridForm::ButtonColoreDefaultClick()
{
    if (!query_.active() || query_.isEmpty()) return;
    if (!query_.isEditing()) query_.edit();
    // Stores a null, which data() paints as the window colour.
    query_.fieldByName(QStringLiteral("COLORECOLONNA")).clear();
}

void TPZynGridForm::ButtonChiudiClick()
{
    // An editor still open in the list writes its text first.
    for (QWidget* ed : DBGrid1->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        emit DBGrid1->itemDelegate()->commitData(ed);
    // The order matters: the editor's text enters the row through setData, post() sends the row to
    // the database, and only then can commit() keep it.
    if (query_.isEditing()) query_.post();
    if (tr_.inTransaction()) tr_.commit();
    setModalResult(plat::mrOk);
    close();
}

// ---------------------------------------------------------------- confirmation

TAvZynGrForm::TAvZynGrForm(QWidget* owner) : plat::Dialog(owner)
{
    setCaption(QStringLiteral("Avviso"));
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("ATTENZIONE CON QUESTA OPERAZIONE SI PERDONO TUTTE LE PERSONALIZZAZIONI "
                                       "DELL'ASPETTO DELLA GRIGLIA.\nPREMERE CANCEL SE NON SI STA CAPENDO COSA SI STA "
                                       "FACENDO"),
                        this);
    Label1->setWordWrap(true);
    lay->addWidget(Label1);
    auto* b = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    // Enter accepts, as the default button is OK.
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addStretch(1);
    b->addWidget(ButtonOK);
    b->addWidget(ButtonCancel);
    lay->addLayout(b);
    // Both buttons end the dialog by their result alone; the caller acts on the answer.
    setButtonModalResult(ButtonOK, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

TAcqAspettoDaZynGridForm::TAcqAspettoDaZynGridForm(QWidget* owner) : plat::Dialog(owner)
{
    setCaption(QStringLiteral("Informazione richiesta"));
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Inserire id utente da cui acquisire aspetto griglia:"), this);
    lay->addWidget(Label1);
    // Left empty here: the user ids must be put in by whoever opens the dialog.
    ComboUtenti = new QComboBox(this);
    lay->addWidget(ComboUtenti);
    auto* b = new QHBoxLayout;
    ButtonConferma = new QPushButton(QStringLiteral("Conferma"), this);
    ButtonConferma->setDefault(true);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    b->addStretch(1);
    b->addWidget(ButtonConferma);
    b->addWidget(ButtonAnnulla);
    lay->addLayout(b);
    // Conferma runs a check instead of carrying a result of its own, so the dialog can stay open
    // on a missing choice; Annulla needs no check.
    connect(ButtonConferma, &QPushButton::clicked, this, [this] { ButtonConfermaClick(); });
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
}

void TAcqAspettoDaZynGridForm::ButtonConfermaClick()
{
    // No selected entry and a blank text are both refused: the warning is shown and no result is
    // set, so the user can choose again.
    if (ComboUtenti->currentIndex() < 0 || ComboUtenti->currentText().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("È necessario inserire l'id utente"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
