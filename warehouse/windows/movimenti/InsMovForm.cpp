/*
 * Asks for the heading data of a new stock or order movement; the Ordini flag switches table,
 * captions, field lengths and tab order between the two uses. The combo index links each causal to
 * its code and person type in two parallel lists. The person type then decides which search window
 * opens, which table supplies the name and which message OK gives. The dialog writes nothing to
 * the database: it closes with mrOk once its checks pass, and the values stay in its fields.
 */
#include "warehouse/windows/movimenti/InsMovForm.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// Makes a field caption that can be clicked. It takes no focus itself, so it stays out of the tab
// sequence and a click can move the focus straight to the field.
QPushButton* etichetta(const QString& testo, QWidget* parent)
{
    auto* b = new QPushButton(testo, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

// The slot is dereferenced here, so it must be non-null and already hold the warehouse data
// module, which the dialog uses but does not own. The cast is not checked.
TInsMovimentoForm::TInsMovimentoForm(QWidget* owner, TDataModuleBase** slotDataModule, bool ordini)
    : plat::Dialog(owner), Ordini(ordini), dm_(static_cast<TDataModuleWarf*>(*slotDataModule))
{
    setObjectName(ordini ? QStringLiteral("TInsMovOrdForm") : QStringLiteral("TInsMovForm"));
    setCaption(QStringLiteral("Inserimento nuovo movimento"));
    // With CustomizeWindowHint the title bar gets just the parts listed, which leaves out the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    TTabXForm* ctx = dm_->Contesto();
    // The folder is joined without adding a separator, so CartellaProgramma has to end with one.
    const QString icona = ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (ordini) {
        if (owner) setWindowIcon(owner->windowIcon());
    } else if (QFile::exists(icona)) {
        setWindowIcon(QIcon(icona));
    }

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    ComboCausale = new QComboBox(this);
    ComboCausale->setObjectName(QStringLiteral("ComboCausale"));
    ComboCausale->setMinimumContentsLength(30);
    EditData = new TEditData(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditNomeOperazione = new QLineEdit(this);
    EditNomeOperazione->setObjectName(QStringLiteral("EditNomeOperazione"));
    EditNomeOperazione->setMaxLength(ordini ? 20 : 30);
    EditCodicePersona = new QLineEdit(this);
    EditCodicePersona->setObjectName(QStringLiteral("EditCodicePersona"));
    EditCodicePersona->setMaxLength(10);
    MemoNomePersona = new QPlainTextEdit(this);
    MemoNomePersona->setReadOnly(true);
    MemoNomePersona->setMaximumHeight(44);
    EditRifLineaDoc = new QLineEdit(this);
    EditRifLineaDoc->setMaxLength(8);
    EditRifDataDoc = new TEditData(this);
    EditRifNumDoc = new QLineEdit(this);
    EditRifNumDoc->setMaxLength(12);

    ButtonCausale = etichetta(QStringLiteral("Causale"), this);
    ButtonData = etichetta(QStringLiteral("Data"), this);
    ButtonNomeOperazione = etichetta(QStringLiteral("Nome Operazione"), this);
    ButtonPersona = etichetta(ordini ? QStringLiteral("Codice Persona") : QStringLiteral("Codice Cli/Fo"), this);
    auto* bLinea = etichetta(QStringLiteral("Rif. Linea Doc."), this);
    auto* bDataDoc = etichetta(QStringLiteral("Rif. Data Doc."), this);
    auto* bNumDoc = etichetta(QStringLiteral("Rif. Num. Doc."), this);
    // The caption uses the current row and the field beside it advances the counter, so the two
    // share a row. A new field has to keep this pairing.
    int r = 0;
    g->addWidget(ButtonCausale, r, 0);
    g->addWidget(ComboCausale, r++, 1);
    g->addWidget(ButtonData, r, 0);
    g->addWidget(EditData, r++, 1);
    g->addWidget(ButtonNomeOperazione, r, 0);
    g->addWidget(EditNomeOperazione, r++, 1);
    g->addWidget(ButtonPersona, r, 0);
    g->addWidget(EditCodicePersona, r++, 1);
    g->addWidget(MemoNomePersona, r++, 1);
    g->addWidget(bLinea, r, 0);
    g->addWidget(EditRifLineaDoc, r++, 1);
    g->addWidget(bDataDoc, r, 0);
    g->addWidget(EditRifDataDoc, r++, 1);
    g->addWidget(bNumDoc, r, 0);
    g->addWidget(EditRifNumDoc, r++, 1);

    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    // The stock dialog starts with the causal, the order dialog with the
    // date and ends with the causal.
    QList<QWidget*> ordine{EditData, EditNomeOperazione, EditCodicePersona, EditRifLineaDoc, EditRifDataDoc, EditRifNumDoc};
    if (ordini) ordine.append(ComboCausale);
    else ordine.prepend(ComboCausale);
    // Qt sets the order pair by pair, so each call must start from the widget that ended the
    // previous one, or the chain breaks.
    for (int i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    // The causals: a leading empty item, then each by code.
    ComboCausale->addItem(QString());
    // Position 0 of both lists matches the empty combo item. The combo and the lists must grow
    // together, since the code and person type are looked up by the combo's index; the combo must
    // therefore not be sorted or filtered afterwards.
    CodiciCausali << QString();
    PersoneCausali << QString();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The order query has no DESCRIZIONE column, so its items show the bare code; the stock
        // items read like "01 - Carico" for code 01 with description Carico.
        st.setSql(ordini ? QStringLiteral("SELECT CODICE,PERSONA FROM CAUORD ORDER BY CODICE")
                         : QStringLiteral("SELECT CODICE,DESCRIZIONE,PERSONA FROM CAUMAG1 ORDER BY CODICE"));
        for (st.execQuery(); !st.eof(); st.next()) {
            const QString codice = st.fieldByName(QStringLiteral("CODICE")).asString();
            ComboCausale->addItem(ordini ? codice
                                         : codice + QStringLiteral(" - ") + st.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
            CodiciCausali << codice;
            PersoneCausali << st.fieldByName(QStringLiteral("PERSONA")).asString().trimmed();
        }
    } catch (const std::exception&) {
    }

    // Each change of the code clears the name at once and restarts the one-second wait, so a stale
    // name is not left beside a new code and the database is asked after typing pauses rather than
    // at each key. A code set by the search window goes through the same signal.
    TimerPersona.setSingleShot(true);
    TimerPersona.setInterval(1000);
    connect(&TimerPersona, &QTimer::timeout, this, [this] { DecodificaPersona(); });
    connect(EditCodicePersona, &QLineEdit::textChanged, this, [this] {
        MemoNomePersona->clear();
        TimerPersona.start();
    });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code that
    // selects a causal has to call ComboCausaleChange itself.
    connect(ComboCausale, qOverload<int>(&QComboBox::activated), this, [this] { ComboCausaleChange(); });
    connect(ButtonCausale, &QPushButton::clicked, this, [this] { ComboCausale->setFocus(); });
    connect(ButtonData, &QPushButton::clicked, this, [this] { ButtonDataClick(); });
    connect(ButtonNomeOperazione, &QPushButton::clicked, this, [this] { ButtonNomeOperazioneClick(); });
    connect(ButtonPersona, &QPushButton::clicked, this, [this] { ButtonPersonaClick(); });
    connect(bLinea, &QPushButton::clicked, this, [this] { EditRifLineaDoc->setFocus(); });
    connect(bDataDoc, &QPushButton::clicked, this, [this] { EditRifDataDoc->setFocus(); });
    connect(bNumDoc, &QPushButton::clicked, this, [this] { EditRifNumDoc->setFocus(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    adjustSize();
    // Must come after all widgets are in the layout, because the fixed size is taken from their
    // size hint.
    setFixedSize(sizeHint());
}

// An index outside the list, such as -1 for no selection, yields an empty text, the same result as
// the leading empty item.
QString TInsMovimentoForm::CodiceCausale() const { return CodiciCausali.value(ComboCausale->currentIndex()); }

// An empty or unknown code selects the empty item. The explicit call at the end updates the person
// type, which the change of index alone does not do.
void TInsMovimentoForm::SelezionaCausale(const QString& codice)
{
    const int i = codice.isEmpty() ? 0 : int(CodiciCausali.indexOf(codice));
    ComboCausale->setCurrentIndex(i < 0 ? 0 : i);
    ComboCausaleChange();
}

// Types other than "C" and "F" leave the button's caption as it was, while TipoPersona does change
// and governs the search and the name lookup.
void TInsMovimentoForm::ComboCausaleChange()
{
    TipoPersona = PersoneCausali.value(ComboCausale->currentIndex());
    if (TipoPersona == QLatin1String("C")) ButtonPersona->setText(QStringLiteral("Codice &Cliente"));
    else if (TipoPersona == QLatin1String("F")) ButtonPersona->setText(QStringLiteral("Codice &Fornitore"));
}

void TInsMovimentoForm::ButtonDataClick()
{
    EditData->setFocus();
    // Today's date is proposed in the stock dialog alone, and a date already typed is kept.
    if (!Ordini && EditData->text().trimmed().isEmpty()) EditData->setText(plat::dateToStr(QDate::currentDate()));
}

// In the stock dialog the composed name replaces whatever the field holds, including with an empty
// text when no causal is chosen. The order dialog just moves the focus.
void TInsMovimentoForm::ButtonNomeOperazioneClick()
{
    EditNomeOperazione->setFocus();
    if (Ordini) return;
    QString nome;
    const QString causale = CodiceCausale();
    try {
        // The name is built from the causal and the document's number and date as typed so far, so
        // pressing the button again after filling those in can give a different name.
        if (!causale.isEmpty()) dm_->ComponiNomeOperazione(causale, EditRifNumDoc->text(), EditRifDataDoc->text(), nome);
    } catch (const std::exception&) {
        // Drops a partly composed name left behind by the failure.
        nome.clear();
    }
    EditNomeOperazione->setText(nome);
}

void TInsMovimentoForm::ButtonPersonaClick()
{
    // Without a person type of customer or supplier there is no search window to open, so the code
    // is left to be typed.
    if (TipoPersona != QLatin1String("C") && TipoPersona != QLatin1String("F")) {
        EditCodicePersona->setFocus();
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = dm_->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    const QString nome = TipoPersona == QLatin1String("C") ? Finestre::RicercaCliente : Finestre::RicercaFornitore;
    try {
        if (!ApriFinestra(nome, r) || !r.Scelto) return;
    } catch (const std::exception&) {
        return;
    }
    // Reached after a confirmed choice; a cancelled or failed search leaves the code as it was.
    // Setting the text starts the timer, which fetches the name.
    EditCodicePersona->setText(r.Valori[QStringLiteral("CODICE")].toString());
    EditCodicePersona->setFocus();
}

void TInsMovimentoForm::DecodificaPersona()
{
    // Stopping the timer keeps a direct call from being followed by a second lookup of the same
    // code.
    TimerPersona.stop();
    MemoNomePersona->clear();
    const QString codice = EditCodicePersona->text();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = dm_->Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // A table name cannot be a statement parameter, so it is inserted into the text, but from
        // two fixed names; the typed code goes in as a parameter. Any type other than "C" is
        // looked up among the suppliers. With no matching row the name stays empty.
        st.setSql(QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE")
                      .arg(TipoPersona == QLatin1String("C") ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        if (!st.eof()) MemoNomePersona->setPlainText(st.fieldByName(QStringLiteral("RAGSOC")).asString());
    } catch (const std::exception&) {
        // The customer or supplier table is not in every archive: no name.
    }
}

// The checks run in order and stop at the first missing value, so one message is shown per press.
// Unlike Cancel, the OK button has no modal result of its own: the dialog is accepted by the last
// line here, after every check has passed.
void TInsMovimentoForm::ButtonOkClick()
{
    if (CodiceCausale().isEmpty()) {
        avviso(QStringLiteral("È necessario specificare una causale"));
        return;
    }
    if (EditData->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("È necessario specificare una data"));
        return;
    }
    if (EditNomeOperazione->text().isEmpty()) {
        avviso(QStringLiteral("È necessario specificare un'operazione"));
        return;
    }
    if (EditCodicePersona->text().isEmpty()) {
        if (TipoPersona == QLatin1String("C")) avviso(QStringLiteral("È necessario specificare un cliente"));
        else if (TipoPersona == QLatin1String("F")) avviso(QStringLiteral("È necessario specificare un fornitore"));
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
