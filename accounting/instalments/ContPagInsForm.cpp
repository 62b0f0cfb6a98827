/*
 * Builds a modal question that ends in Yes with a date and a customer payment causal, or in No.
 * The constructor lays out the widgets and creates the accounting data module, which the causal
 * field reaches through the address of cella_. The caller fills the read-only boxes and the date,
 * then shows the dialog. "Si" passes the typed date through LeggiDataRegistrazione, shared with
 * TContabInsolutForm, then checks the causal against that same module. The results stay in
 * DataRegistrazione and Causale, to be read after the dialog closes with Yes.
 */
#include "accounting/instalments/ContPagInsForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "accounting/instalments/ContabInsolutForm.h"
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

TContPagInsForm::TContPagInsForm(QWidget* owner, TDataModuleScadPagF& moduloScadenze)
    : plat::Dialog(owner), moduloContabile_(std::make_unique<TDataModuleContabF>(moduloScadenze.TabX))
{
    // Set before the causal field is created below: the field gets the address of this pointer,
    // not its value, so cella_ has to keep pointing at a living module while the field is in use.
    cella_ = moduloContabile_.get();
    setObjectName(QStringLiteral("ContPagInsForm"));
    TTabXForm* ctx = moduloScadenze.Contesto();
    setCaption(QStringLiteral("Contabilizza pagamento insoluto - Utente: ") + ctx->GetNomeUser() +
               QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/SCADPAG.ICO"));
    DataRegistrazione = QDate::currentDate();

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 0, 0, Qt::AlignTop);
    StaticClienteCodice = new QLineEdit(this);
    StaticClienteCodice->setReadOnly(true);
    // Read-only alone would still let Tab stop here; without focus the box is skipped.
    StaticClienteCodice->setFocusPolicy(Qt::NoFocus);
    StaticClienteCodice->setMaximumWidth(80);
    StaticClienteRagSoc = new QPlainTextEdit(this);
    StaticClienteRagSoc->setReadOnly(true);
    StaticClienteRagSoc->setMaximumHeight(44);
    g->addWidget(StaticClienteCodice, 0, 1, Qt::AlignTop);
    g->addWidget(StaticClienteRagSoc, 0, 2);

    l->addWidget(new QLabel(QStringLiteral("Riepilogo scadenze:"), this));
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoRiepilogo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint asks Qt for another fixed-width font, so text
    // aligned with spaces keeps its columns. The lack of wrapping serves the same end.
    courier.setStyleHint(QFont::Monospace);
    MemoRiepilogo->setFont(courier);
    MemoRiepilogo->setMinimumSize(640, 200);
    l->addWidget(MemoRiepilogo, 1);

    // The side given here has to match the one in ButtonSiClick, or the field would offer causals
    // of one side and the check would test them as the other.
    CampoCausale = new TCampoCausalePag(this, &cella_, TSoggettoPagamento::Cliente);
    auto* causale = new QHBoxLayout;
    l->addLayout(causale);
    causale->addWidget(CampoCausale->ButtonCausalePag);
    CampoCausale->EditCausalePag->setMaximumWidth(70);
    causale->addWidget(CampoCausale->EditCausalePag);
    causale->addWidget(CampoCausale->StaticCausalePagTitolo, 1);
    causale->addWidget(CampoCausale->StaticCausalePagDescrizione, 2);

    auto* data = new QHBoxLayout;
    l->addLayout(data);
    data->addWidget(new QLabel(QStringLiteral("Avviare la contabilizzazione?"), this));
    data->addStretch(1);
    ButtonDataRegistraz = new QToolButton(this);
    ButtonDataRegistraz->setText(QStringLiteral("Data registraz."));
    EditDataRegistraz = new TEditData(this);
    EditDataRegistraz->setMaximumWidth(100);
    data->addWidget(ButtonDataRegistraz);
    data->addWidget(EditDataRegistraz);
    // Puts today's date, set at the top, into the edit. It can't run earlier, since
    // SetDataRegistrazione writes to EditDataRegistraz.
    SetDataRegistrazione(DataRegistrazione);

    auto* nota = new QHBoxLayout;
    l->addLayout(nota);
    ImageNotaCred = new QLabel(this);
    ImageNotaCred->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    LabelNotaCred = new QLabel(QStringLiteral("Rilevata nota di credito nel riepilogo"), this);
    QFont grassetto = LabelNotaCred->font();
    grassetto.setBold(true);
    LabelNotaCred->setFont(grassetto);
    LabelNotaCred->setStyleSheet(QStringLiteral("color: red"));
    // Hidden explicitly, so showing the dialog doesn't reveal the warning. MostraNotaCredito may
    // be called before the dialog is shown; the two labels then appear with it.
    ImageNotaCred->hide();
    LabelNotaCred->hide();
    nota->addWidget(ImageNotaCred);
    nota->addWidget(LabelNotaCred);
    nota->addStretch(1);

    auto* pulsanti = new QHBoxLayout;
    l->addLayout(pulsanti);
    pulsanti->addStretch(1);
    ButtonSi = new QPushButton(QStringLiteral("Si"), this);
    ButtonNo = new QPushButton(QStringLiteral("No"), this);
    ButtonSi->setDefault(true);
    pulsanti->addWidget(ButtonSi);
    pulsanti->addWidget(ButtonNo);
    connect(ButtonSi, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonSiClick(); }, this); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { ButtonNoClick(); });
}

// Defined here because the header only forward-declares the type held by the unique_ptr, whose
// deletion needs the full class. Members are destroyed before the QWidget base deletes the child
// widgets.
TContPagInsForm::~TContPagInsForm()
{
    // The causal field's timer reads through the module: stopped before it goes.
    CampoCausale->TimerCausalePag.stop();
}

// Keeps the field and the edit in step: 5 March 2024 shows as "05/03/2024". An invalid date is
// stored too and empties the edit, so "Si" then refuses until a date is typed.
void TContPagInsForm::SetDataRegistrazione(const QDate& data)
{
    DataRegistrazione = data;
    EditDataRegistraz->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TContPagInsForm::MostraNotaCredito()
{
    ImageNotaCred->show();
    LabelNotaCred->show();
}

void TContPagInsForm::ButtonSiClick()
{
    QDate d;
    if (!LeggiDataRegistrazione(EditDataRegistraz->text(), d, this)) {
        EditDataRegistraz->setFocus();
        return;
    }
    // Stored before the causal is checked, so a refused causal leaves the new date in place while
    // the dialog stays open. Callers should rely on it only after Yes.
    DataRegistrazione = d;
    // Assigned on each attempt: an empty result replaces any earlier causal and keeps the dialog
    // open, so closing with Yes implies that Causale holds a value.
    Causale = VerificaCausalePagamento(TSoggettoPagamento::Cliente, CampoCausale->EditCausalePag->text(), *cella_, this);
    if (!Causale) {
        CampoCausale->EditCausalePag->setFocus();
        return;
    }
    setModalResult(plat::mrYes);
}

void TContPagInsForm::ButtonNoClick() { setModalResult(plat::mrNo); }

} // namespace warf
