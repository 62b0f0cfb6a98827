/*
 * Provides two modal prompts for work codes. The first reads the work items of a vehicle once,
 * while it is being built, and shows them as fixed-width lines with the full code kept as item
 * data; after mrOk the caller collects the choice with CodiciSelezionati. The second takes one
 * barcode and leaves it in EditLavorazione. In both, Ok passes through a check that keeps the
 * dialog open on unusable input, while Cancel closes without one.
 */
#include "documents/core/lookup/Lavorazioni.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Item data role under which riempi stores the full code and CodiceRiga finds it again. The
// visible text cannot serve for that, as it is padded and shortened.
constexpr int kRuoloCodice = Qt::UserRole + 1;

void avviso(const QString& testo, QWidget* owner)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, owner);
}

} // namespace

// A line is 71 characters wide (10+1+50+1+9) as long as the price fits its 9: 1234.5 formats to 8
// characters and gets one blank in front. An invalid or null variant gives blanks, so a missing
// price does not look like 0.00.
QString RigaLavorazione(const QString& codice, const QString& descrizione, const QVariant& prezzoScontato)
{
    QString prezzo = QString(9, QLatin1Char(' '));
    if (prezzoScontato.isValid() && !prezzoScontato.isNull())
        prezzo = RiempiSinistra(FormattaNumeroFormato(QStringLiteral("##,##0.00"), prezzoScontato.toDouble()), 9);
    return RiempiDestra(codice, 10) + QLatin1Char(' ') + RiempiDestra(descrizione, 50) + QLatin1Char(' ') + prezzo;
}

// The slot is followed during construction and not kept, so the module must exist at that moment.
// When a read in riempi fails, the exception leaves the constructor and the caller gets no
// half-filled dialog.
TRLavorazioniForm::TRLavorazioniForm(QWidget* owner, TDataModuleLert** slotModulo, int veicolo) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("RLavorazioniForm"));
    TDataModuleLert& dm = **slotModulo;
    TTabXForm* ctx = dm.Contesto();
    setCaption(QStringLiteral("Lista lavorazioni - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    setMinimumSize(615, 300);

    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    LabelVeicolo = new QLabel(QStringLiteral("Veicolo:"), this);
    EditVeicolo = new QLineEdit(this);
    EditVeicolo->setObjectName(QStringLiteral("EditVeicolo"));
    EditVeicolo->setReadOnly(true);
    EditVeicolo->setMaximumWidth(100);
    MemoDescrVeicolo = new QPlainTextEdit(this);
    MemoDescrVeicolo->setObjectName(QStringLiteral("MemoDescrVeicolo"));
    MemoDescrVeicolo->setReadOnly(true);
    MemoDescrVeicolo->setMaximumHeight(48);
    alto->addWidget(LabelVeicolo, 0, Qt::AlignTop);
    alto->addWidget(EditVeicolo, 0, Qt::AlignTop);
    alto->addWidget(MemoDescrVeicolo, 1);
    v->addLayout(alto);
    LabelLavorazioni = new QLabel(QStringLiteral("Lista lavorazioni:"), this);
    v->addWidget(LabelLavorazioni);
    ListLavorazioni = new QListWidget(this);
    ListLavorazioni->setObjectName(QStringLiteral("ListLavorazioni"));
    ListLavorazioni->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The lines are laid out in columns of characters.
    ListLavorazioni->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(ListLavorazioni, 1);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    resize(720, 360);
    // Ok has a handler instead of a fixed modal result, because the selection must be checked
    // before the dialog may close.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // Comes last, as it writes into the widgets created above.
    riempi(dm, veicolo);
}

void TRLavorazioniForm::riempi(TDataModuleLert& dm, int veicolo)
{
    TTabXForm* ctx = dm.Contesto();
    EditVeicolo->setText(QString::number(veicolo));
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT DESCRIZIONE FROM RET_VEICOLI WHERE CODICE=:VEICOLO"),
                      {{QStringLiteral("VEICOLO"), veicolo}});
    q.open();
    // A vehicle that is not found leaves the description empty, and its work items are still read.
    if (!q.eof()) MemoDescrVeicolo->setPlainText(q.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
    // The same query object runs the second statement, so the first result is closed before the
    // text is replaced.
    q.close();
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT CODICE,DESCRIZIONE,PREZZOSCONTATO FROM RET_LAVORAZ "
                                     "WHERE CODICEVEICOLO=:VEICOLO ORDER BY CODICE"),
                      {{QStringLiteral("VEICOLO"), veicolo}});
    for (q.open(); !q.eof(); q.next()) {
        const QString codice = q.fieldByName(QStringLiteral("CODICE")).asString();
        // A NULL price is handed on as an invalid QVariant, which RigaLavorazione turns into
        // blanks.
        const plat::Field& prezzo = q.fieldByName(QStringLiteral("PREZZOSCONTATO"));
        // Giving the list as parent appends the item and passes its ownership to the list, so
        // nothing here has to delete it.
        auto* riga = new QListWidgetItem(
            RigaLavorazione(codice, q.fieldByName(QStringLiteral("DESCRIZIONE")).asString(),
                            prezzo.isNull() ? QVariant() : QVariant(prezzo.asFloat())),
            ListLavorazioni);
        riga->setData(kRuoloCodice, codice);
    }
    q.close();
}

// item() returns null for a row outside the list, and the result is then an empty text.
QString TRLavorazioniForm::CodiceRiga(int riga) const
{
    const QListWidgetItem* i = ListLavorazioni->item(riga);
    return i ? i->data(kRuoloCodice).toString() : QString();
}

QStringList TRLavorazioniForm::CodiciSelezionati() const
{
    QStringList codici;
    // Goes through the rows by number because selectedItems() does not promise list order.
    for (int r = 0; r < ListLavorazioni->count(); ++r)
        if (ListLavorazioni->item(r)->isSelected()) codici << CodiceRiga(r);
    return codici;
}

// Closes with mrOk only when at least one line is selected, so after mrOk CodiciSelezionati has
// something to return.
void TRLavorazioniForm::ButtonOkClick()
{
    if (ListLavorazioni->selectedItems().isEmpty()) {
        avviso(QStringLiteral("Nessuna lavorazione selezionata"), this);
        return;
    }
    setModalResult(plat::mrOk);
}

TAcqLavorazDDTForm::TAcqLavorazDDTForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("AcqLavorazDDTForm"));
    setCaption(QStringLiteral("Acquisizione lavorazione"));
    // A plain title bar without system menu or close button, which leaves the way out to the
    // dialog's own controls. Changing window flags hides a visible widget, so this belongs before
    // the dialog is shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 180);
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    // Works as the label of the field: it is flat, takes no focus, and a click just sends the
    // cursor to the edit line.
    ButtonLavorazione = PulsanteDialogo(this, QStringLiteral("Lavorazione"), "ButtonLavorazione", false);
    ButtonLavorazione->setFlat(true);
    ButtonLavorazione->setFocusPolicy(Qt::NoFocus);
    EditLavorazione = new QLineEdit(this);
    EditLavorazione->setObjectName(QStringLiteral("EditLavorazione"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(ButtonLavorazione);
    riga->addStretch(1);
    v->addLayout(riga);
    v->addWidget(EditLavorazione);
    v->addStretch(1);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    connect(ButtonLavorazione, &QPushButton::clicked, this, [this] { EditLavorazione->setFocus(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    EditLavorazione->setFocus();
}

// Refuses an empty text and one with a single quote, such as AB'12. In both cases the text stays
// and the focus returns to the field so that it can be corrected. Nothing is trimmed, so the
// caller finds the text exactly as entered.
void TAcqLavorazDDTForm::ButtonOkClick()
{
    const QString t = EditLavorazione->text();
    if (t.isEmpty()) {
        avviso(QStringLiteral("Inserire una lavorazione"), this);
        EditLavorazione->setFocus();
        return;
    }
    if (t.contains(QLatin1Char('\''))) {
        avviso(QStringLiteral("Inserire un barcode valido (non può contenere il carattere \" '' \")"), this);
        EditLavorazione->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
