/*
 * Builds the small modal dialogs used around queries: editing a condition, asking for a value or a
 * date, summing a column of an open result, and choosing the field and title of a sum. The
 * constructors create the widgets and tie buttons to modal results, with okCancel supplying the
 * common button row. An OK that needs checking is not tied: it goes through a click handler that
 * sets the result only when the input is accepted. Both sum dialogs pick their fields through
 * numerica, with different rules for BigInt.
 */
#include "query/DialoghiQuery.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/data/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Creates the buttons and hands them back through the references, which need no value beforehand.
// It assigns no modal result, because TCalcSommaForm must check its input before OK may close. The
// dialog owns the buttons and the outer layout takes over the row, so the caller deletes nothing.
QHBoxLayout* okCancel(plat::Dialog* d, QVBoxLayout* l, QPushButton*& ok, QPushButton*& cancel, const QString& testoOk)
{
    auto* b = new QHBoxLayout;
    ok = new QPushButton(testoOk, d);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), d);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(cancel);
    l->addLayout(b);
    return b;
}

} // namespace

TEditCondForm::TEditCondForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TEditCondForm"));
    setCaption(QStringLiteral("EDITAZIONE CONDIZIONE QUERY"));
    resize(664, 205);
    auto* l = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    l->addWidget(Memo, 1);
    okCancel(this, l, ButtonOk, ButtonCancel, QStringLiteral("OK"));
    // Caps the text at 1024 UTF-16 units, pasted text included. setPlainText emits textChanged
    // again, but the second pass finds exactly 1024 and stops, so the handler does not loop; the
    // strict comparison matters. Replacing the text also sends the cursor back to the start.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo->toPlainText();
        if (t.size() > 1024) Memo->setPlainText(t.left(1024));
    });
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

void TEditCondForm::showEvent(QShowEvent* e)
{
    plat::Dialog::showEvent(e);
    // Only "OK" confirms: every activation starts from Cancel.
    setModalResult(plat::mrNone);
}

TJovIn1Form::TJovIn1Form(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TJovIn1Form"));
    setCaption(QStringLiteral("Dialog"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Inserisci il valore:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("EditValore"));
    l->addWidget(Edit1);
    // Locals are enough: after the modal results are tied nothing else here needs the buttons, and
    // the dialog keeps them alive.
    QPushButton *ok, *cancel;
    okCancel(this, l, ok, cancel, QStringLiteral("OK"));
    setButtonModalResult(ok, plat::mrOk);
    setButtonModalResult(cancel, plat::mrCancel);
}

// Focus is set at each showing, not in the constructor, so a reused dialog also opens ready for
// typing.
void TJovIn1Form::showEvent(QShowEvent* e)
{
    plat::Dialog::showEvent(e);
    Edit1->setFocus();
}

TJovDataForm::TJovDataForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TJovDataForm"));
    setCaption(QStringLiteral("Dialog"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Inserisci la data:"), this));
    EditData = new QDateEdit(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditData->setCalendarPopup(true);
    l->addWidget(EditData);
    QPushButton *ok, *cancel;
    okCancel(this, l, ok, cancel, QStringLiteral("OK"));
    setButtonModalResult(ok, plat::mrOk);
    setButtonModalResult(cancel, plat::mrCancel);
}

void TJovDataForm::showEvent(QShowEvent* e)
{
    plat::Dialog::showEvent(e);
    EditData->setFocus();
}

namespace {
// Tells whether a field can be summed. BigInt depends on the caller: TSommaForm leaves it out,
// TCalcSommaForm lets it in. A type not listed counts as not numeric.
bool numerica(plat::FieldType t, bool conBcdGrande)
{
    switch (t) {
    case plat::FieldType::SmallInt:
    case plat::FieldType::Integer:
    case plat::FieldType::Float:
    case plat::FieldType::Double:
    case plat::FieldType::Numeric: return true;
    case plat::FieldType::BigInt: return conBcdGrande;
    default: return false;
    }
}
} // namespace

// Keeps a reference to the caller's dataset, which must outlive the dialog. The three strings are
// accepted but not used.
TSommaForm::TSommaForm(QWidget* owner, plat::Dataset& risposta, const QString&, const QString&, const QString&)
    : plat::Dialog(owner), risposta_(risposta)
{
    setObjectName(QStringLiteral("TSommaForm"));
    setCaption(QStringLiteral("Calcolo somma"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Selezionare il campo da sommare:"), this));
    ComboCampi = new QComboBox(this);
    ComboCampi->setObjectName(QStringLiteral("ComboCampi"));
    // The list is filled once, from the fields present at construction. Without a numeric field it
    // stays empty and the calculation returns at once.
    for (int c = 0; c < risposta.fieldCount(); ++c)
        if (numerica(risposta.fieldDef(c).type, false)) ComboCampi->addItem(risposta.fieldDef(c).name);
    if (ComboCampi->count() > 0) ComboCampi->setCurrentIndex(0);
    l->addWidget(ComboCampi);
    auto* b = new QHBoxLayout;
    ButtonCalcola = new QPushButton(QStringLiteral("&Calcola somma"), this);
    ButtonCalcola->setObjectName(QStringLiteral("ButtonCalcola"));
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    b->addWidget(ButtonCalcola);
    b->addWidget(ButtonOk);
    l->addLayout(b);
    setButtonModalResult(ButtonOk, plat::mrOk);
    // Qt does not support exceptions leaving a slot, so errors end here as a message. This button
    // has no modal result: the dialog stays open and several fields can be summed in turn.
    connect(ButtonCalcola, &QPushButton::clicked, this, [this] {
        try {
            CalcolaClick();
        } catch (const std::exception& e) {
            plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + QString::fromStdString(e.what()),
                             plat::MsgType::Error, plat::mbOK, 0, this);
        }
    });
}

void TSommaForm::CalcolaClick()
{
    if (!risposta_.active() || ComboCampi->currentText().isEmpty()) return;
    // The field is looked up by name at each click, so a name no longer in the dataset ends the
    // calculation quietly.
    const int c = risposta_.fieldIndex(ComboCampi->currentText());
    if (c < 0) return;
    // Must come before recordCount, so that the loop covers the whole result and not only the rows
    // read so far.
    risposta_.fetchAll();
    long double totale = 0;
    for (int r = 0; r < risposta_.recordCount(); ++r) {
        const QVariant v = risposta_.rowValue(r, c);
        // Nulls are skipped, which amounts to counting them as 0: 10, null and 2.5 give 12.5. The
        // sum runs in long double and is narrowed only for display.
        if (!v.isNull()) totale += plat::Value{v, risposta_.fieldDef(c).type}.asFloat();
    }
    plat::showMessage(FormattaDueDecimali(double(totale)), this);
}

// Returns true for a plain identifier. Otherwise it warns, naming the field through campo, puts
// the focus back on it and returns false, so the caller can keep the dialog open. Surrounding
// blanks are ignored by the check and stay in the text.
bool NomeColonnaAccettato(QWidget* dialogo, QLineEdit* nome, const QString& campo)
{
    if (isPlainIdentifier(nome->text().trimmed())) return true;
    plat::messageDlg(campo + QStringLiteral(" non valido: usare lettere, cifre e \"_\", iniziando con una lettera, al "
                                            "massimo 31 caratteri"),
                     plat::MsgType::Warning, plat::mbOK, 0, dialogo);
    nome->setFocus();
    return false;
}

TCalcSommaForm::TCalcSommaForm(QWidget* owner, plat::Database& database, const QString& tabella)
    : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TCalcSommaForm"));
    setCaption(QStringLiteral("Inserimento somma"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto* bCampo = new QPushButton(QStringLiteral("Campo Da Sommare"), this);
    auto* bTitolo = new QPushButton(QStringLiteral("Titolo Somma"), this);
    ComboCampo = new QComboBox(this);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    EditTitolo = new QLineEdit(QStringLiteral("Tot"), this);
    EditTitolo->setObjectName(QStringLiteral("EditTitolo"));
    g->addWidget(bCampo, 0, 0);
    g->addWidget(ComboCampo, 0, 1);
    g->addWidget(bTitolo, 1, 0);
    g->addWidget(EditTitolo, 1, 1);
    l->addLayout(g);
    l->addWidget(new QLabel(QStringLiteral("Il raggruppamento corrente è legato \nal numero di campi evidenziati.\n"
                                           "Otteremo una somma per ogni linea \ndi raggruppamento. Più sono e più \n"
                                           "variano i valori dei campi evidenziati \npiù linee di raggruppamento \n"
                                           "saranno presenti nella rispota \ndella query"),
                            this));
    okCancel(this, l, ButtonOk, ButtonCancel, QStringLiteral("Ok"));
    connect(bCampo, &QPushButton::clicked, ComboCampo, [this] { ComboCampo->setFocus(); });
    connect(bTitolo, &QPushButton::clicked, EditTitolo, [this] { EditTitolo->setFocus(); });
    // OK is deliberately not tied to mrOk as Cancel is to mrCancel: OkClick decides whether the
    // dialog may close.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { OkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // Only the fields are wanted: the statement is opened and closed at once.
    QStringList campi;
    try {
        plat::Transaction tr(&database);
        // A read-only snapshot that does not wait: listing the fields cannot change data or hang
        // on another user's lock.
        tr.params = QStringList{QStringLiteral("read"), QStringLiteral("concurrency"), QStringLiteral("nowait")};
        tr.start();
        plat::Statement st(&database, &tr);
        // A table name cannot be passed as a parameter, so it is joined to the text as a delimited
        // identifier.
        st.setSql(QStringLiteral("SELECT * FROM ") + delimitedIdentifier(tabella));
        st.prepare();
        st.execQuery();
        for (const plat::FieldDef& d : st.fieldDefs())
            if (numerica(d.type, true)) campi << d.name;
        st.close();
        // Nothing was written, so rolling back simply ends the transaction.
        tr.rollback();
    } catch (const std::exception& e) {
        // A failure does not stop the dialog from being built. It opens with the fields gathered
        // so far, perhaps none, and with an empty list OkClick never confirms.
        plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + QString::fromStdString(e.what()),
                         plat::MsgType::Error, plat::mbOK, 0, this);
    }
    // Fields are offered by name, not in table order. QString's ordering is case sensitive, so
    // capitals come before small letters.
    std::sort(campi.begin(), campi.end());
    ComboCampo->addItems(campi);
}

// An empty field or title leaves the dialog open without a message, while a malformed title is
// explained by NomeColonnaAccettato. mrOk is set only after both checks, so a confirmed dialog has
// a field and an accepted title.
void TCalcSommaForm::OkClick()
{
    if (ComboCampo->currentText().isEmpty() || EditTitolo->text().isEmpty()) return;
    if (!NomeColonnaAccettato(this, EditTitolo, QStringLiteral("Titolo Somma"))) return;
    setModalResult(plat::mrOk);
}

} // namespace warf
