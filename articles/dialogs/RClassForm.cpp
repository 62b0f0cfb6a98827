/*
 * Runs a modal search over one classification table. The constructor builds the widgets, binds the
 * query to the module's database and transaction, and fills the grid. Typing closes the query at
 * once and restarts a timer, whose expiry rebuilds the SQL and reopens the query. Enter, the
 * return button and a double click all end in ButtonRitornaClick, which moves the query to the
 * selected row before closing with OK, so the position of the dataset is the result and must not
 * change before the caller reads it.
 */
#include "articles/dialogs/RClassForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"

namespace warf {

TRClassForm::TRClassForm(QWidget* owner, TDataModuleBase* modulo, const QString& nomeTabella,
                         const QString& codiceCollegamento, bool collegata)
    : plat::Dialog(owner), NomeTabella(nomeTabella), CodiceCollegamento(codiceCollegamento), Collegata(collegata)
{
    setObjectName(QStringLiteral("RClassForm"));
    setCaption(QStringLiteral("Ricerca classificazione"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    EditRicerca = new QLineEdit(this);
    EditRicerca->setObjectName(QStringLiteral("EditRicerca"));
    l->addWidget(EditRicerca);
    GridClass = new QTableView(this);
    GridClass->setObjectName(QStringLiteral("GridClass"));
    GridClass->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridClass->setSelectionMode(QAbstractItemView::SingleSelection);
    GridClass->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridClass->horizontalHeader()->hide();
    GridClass->verticalHeader()->hide();
    GridClass->horizontalHeader()->setStretchLastSection(true);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    GridClass->setFont(fisso);
    l->addWidget(GridClass, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    b->addWidget(ButtonRitorna);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    resize(420, 360);

    // Without a module or a context the query gets no database; CostruisciLista then returns
    // before it builds any SQL and the window opens with an empty list.
    if (modulo && modulo->Contesto()) {
        TTabXForm* ctx = modulo->Contesto();
        QueryClass.setDatabase(&ctx->IBDatabase1);
        QueryClass.setTransaction(&ctx->IBTransaction1);
    }
    modello_ = new plat::DatasetModel(&QueryClass, this);
    GridClass->setModel(modello_);
    // Single shot and restarted by each change of the text: the list is read once, 400 ms after
    // the last key, not once per letter.
    TimerRicerca.setSingleShot(true);
    TimerRicerca.setInterval(400);
    connect(&TimerRicerca, &QTimer::timeout, this, [this] { CostruisciLista(); });
    connect(EditRicerca, &QLineEdit::textChanged, this, [this] { EditRicercaChange(); });
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { ButtonRitornaClick(); });
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(GridClass, &QTableView::doubleClicked, this, [this] { ButtonRitornaClick(); });
    CostruisciLista();
}

TRClassForm::~TRClassForm()
{
    // The model is a child of the form and is deleted after the members, so it outlives
    // QueryClass, which it points to. Detaching the view first keeps the grid from reading through
    // it.
    GridClass->setModel(nullptr);
    QueryClass.close();
}

void TRClassForm::CostruisciLista()
{
    // A direct call also cancels a pending timer, which would otherwise read the same list twice.
    TimerRicerca.stop();
    try {
        QueryClass.close();
        // The table comes from the caller; only a classification list is read.
        static const QRegularExpression nome(QStringLiteral("^CLASSIFICAZIONE([1-9]|1[0-6])$"));
        // A table name cannot be a bound parameter, so it is joined into the SQL and must match
        // exactly: CLASSIFICAZIONE16 passes, CLASSIFICAZIONE17 leaves the list closed and empty.
        if (!nome.match(NomeTabella).hasMatch() || !QueryClass.database()) return;
        QString sql = QStringLiteral("SELECT DESCRIZIONE,DESCRIZIONE1 FROM ") + NomeTabella + QStringLiteral(" WHERE ");
        // A linked list without a parent code takes the opposite condition of the unlinked one, so
        // it shows none of the rows an unlinked list would.
        if (!Collegata) sql += QStringLiteral("(CODICE IS NOT NULL)");
        else if (!CodiceCollegamento.isEmpty()) sql += QStringLiteral("(CODICECOLLEGAMENTO=:COLLEGAMENTO)");
        else sql += QStringLiteral("(CODICE IS NULL)");
        const QString cerca = ApiceAcuto(EditRicerca->text().toUpper());
        if (!cerca.isEmpty())
            sql += QStringLiteral(" AND ((UPPER(DESCRIZIONE) LIKE :CERCA) OR (UPPER(DESCRIZIONE1) LIKE :CERCA))");
        sql += QStringLiteral(" ORDER BY DESCRIZIONE,DESCRIZIONE1");
        QueryClass.transaction()->startIfNeeded();
        QueryClass.setSql(sql);
        // Each parameter is set under the same condition that put its name in the SQL above;
        // change both together.
        if (Collegata && !CodiceCollegamento.isEmpty()) QueryClass.setParam(QStringLiteral("COLLEGAMENTO"), CodiceCollegamento);
        if (!cerca.isEmpty()) QueryClass.setParam(QStringLiteral("CERCA"), QStringLiteral("%") + cerca + QStringLiteral("%"));
        QueryClass.open();
        modello_->refreshColumns();
        if (!QueryClass.eof()) GridClass->selectRow(0);
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                         plat::mbOK);
    }
}

void TRClassForm::EditRicercaChange()
{
    // Closed at once, so that Enter during the wait finds no active query and cannot return a row
    // of the old list.
    QueryClass.close();
    TimerRicerca.start();
}

void TRClassForm::ButtonRitornaClick()
{
    if (!QueryClass.active() || QueryClass.isEmpty()) return;
    const QModelIndex i = GridClass->currentIndex();
    if (i.isValid()) QueryClass.moveTo(i.row());
    setModalResult(plat::mrOk);
}

bool TRClassForm::keyPressed(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ButtonRitornaClick();
        return true;
    }
    return false;
}

} // namespace warf
