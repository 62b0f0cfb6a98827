/*
 * Edits the header notes of a transport note and keeps a charges percentage inside the same text
 * as a tag. The notes dialog hands back its whole text on OK, and its tag button opens a second
 * dialog whose chosen opening tag is appended. The charges dialog starts from the goods total
 * given by the caller, the costs stored in DDTCAR and the tag already in the notes. Both entry
 * points change the caller's string only after OK, and neither writes it to the database.
 */
#include "documents/transport_notes/header/NoteDDTForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/core/tags/DescrittoriTag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Text that strToFloat rejects counts as 0, so a dialog opens with a zero instead of failing.
double numeroOZero(const QString& testo)
{
    double v = 0;
    return plat::strToFloat(testo.trimmed(), v) ? v : 0;
}

QString dueDecimali(double v) { return FormattaNumeroFormato(QStringLiteral("0.00"), v); }

// The stored transport and packing costs of an incoming note: the header
// page's pending changes do not count.
double oneriMemorizzati(TDataModuleLert& dm, const QString& idDDTCar)
{
    bool numerico = false;
    // An ID that is not a whole number, the empty one included, answers 0 without reaching the
    // database.
    const qint64 id = idDDTCar.trimmed().toLongLong(&numerico);
    if (!numerico) return 0;
    TTabXForm* ctx = dm.Contesto();
    // The query needs an active transaction; one already running is reused, and nothing here
    // commits or closes it.
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Each cost has its own COALESCE because NULL plus a number is NULL in SQL: transport 10 with
    // packing NULL must give 10.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COALESCE(SPESETRASPORTO, 0) + COALESCE(SPESEIMBALLO, 0) AS ONERI "
                                     "FROM DDTCAR WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    q.open();
    const double oneri = q.eof() ? 0 : q.fieldByName(QStringLiteral("ONERI")).asFloat();
    q.close();
    return oneri;
}

} // namespace

// ---------------------------------------------------------------- notes dialog

TNoteDDTForm::TNoteDDTForm(QWidget* owner, const QString& testo, const QString& caption, const QString& descrizione,
                           bool solaLettura)
    : TNoteForm(owner, testo, caption, descrizione, solaLettura)
{
    setObjectName(QStringLiteral("NoteDDTForm"));
    // Second names for the buttons the base dialog has built, not new widgets: ButtonOk1 and
    // ButtonOk are the same object.
    ButtonOk1 = ButtonOk;
    ButtonOk2 = ButtonOkCentro;
    ButtonOk1->setObjectName(QStringLiteral("ButtonOk1"));
    ButtonOk2->setObjectName(QStringLiteral("ButtonOk2"));
    ButtonTagUDM = new QPushButton(QStringLiteral("Tag UDM"), this);
    ButtonTagUDM->setObjectName(QStringLiteral("ButtonTagUDM"));
    ButtonTagUDM->setAutoDefault(false);
    // The description on the left of the top row, the tag button on its right.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
        // The label leaves the vertical layout before it joins the new row, since a widget belongs
        // to one layout at a time.
        v->removeWidget(LabelDescrizione);
        auto* alto = new QHBoxLayout;
        alto->addWidget(LabelDescrizione, 1);
        alto->addWidget(ButtonTagUDM);
        v->insertLayout(0, alto);
    }
    connect(ButtonTagUDM, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonTagUDMClick(); }, this); });
}

void TNoteDDTForm::ButtonTagUDMClick()
{
    std::unique_ptr<TNoteTagUdmForm> scelta(new TNoteTagUdmForm(this));
    if (scelta->showModal() != plat::mrOk) return;
    // The tag goes to the end of the text, not to the cursor, and replacing the text also clears
    // the undo history. Only the memo changes, so cancelling the notes dialog drops the tag too.
    MemoNote->setPlainText(MemoNote->toPlainText() + scelta->TagScelto());
}

// ---------------------------------------------------------------- tag choice

TNoteTagUdmForm::TNoteTagUdmForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("NoteTagUdmForm"));
    setCaption(QStringLiteral("Opzioni Tag UDM"));
    setCentredOnScreen(true);
    resize(400, 200);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    auto* riquadro = new QGroupBox(this);
    riquadro->setObjectName(QStringLiteral("RadioOpzioni"));
    auto* voci = new QVBoxLayout(riquadro);
    RadioUdm2 = new QRadioButton(QStringLiteral("Esponi UDM2 quando specificato"), riquadro);
    RadioUdm2NdaQStd = new QRadioButton(QStringLiteral("Esponi UDM2 quando specificato e popola N  con QStd"), riquadro);
    RadioOpzioni = new QButtonGroup(this);
    // TagScelto tells the items apart by these ids, so they must stay in step with it.
    RadioOpzioni->addButton(RadioUdm2, 0);
    RadioOpzioni->addButton(RadioUdm2NdaQStd, 1);
    RadioUdm2->setChecked(true);
    voci->addWidget(RadioUdm2);
    voci->addWidget(RadioUdm2NdaQStd);
    v->addWidget(riquadro, 1);
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

QString TNoteTagUdmForm::TagScelto() const
{
    return (RadioOpzioni->checkedId() == 1 ? tagnote::TagUdmStampaUdm2NdaQStd : tagnote::TagUdmStampaUdm2).apertura;
}

// ---------------------------------------------------------------- frame actions

bool ModificaNoteTestataDDT(QWidget* owner, QString& note)
{
    std::unique_ptr<TNoteDDTForm> f(
        new TNoteDDTForm(owner, note, QStringLiteral("Note"), QStringLiteral("Note:"), false));
    // On any other result `note` has not been touched, because the dialog edits its own text.
    if (f->showModal() != plat::mrOk) return false;
    note = f->MemoNote->toPlainText();
    return true;
}

double PercOneriDaNote(const QString& note)
{
    const std::optional<QString> valore = tagnote::LeggiTag(note, tagnote::TagPercOneriTestata);
    if (!valore) return 0;
    const QChar decimale = plat::formatSettings().decimalSeparator;
    QString testo = *valore;
    // Comma and point both become the current decimal separator, so a tag reads the same under
    // either setting: with a comma in force, "3.5" and "3,5" both give 3.5.
    testo.replace(QLatin1Char(','), decimale).replace(QLatin1Char('.'), decimale);
    return numeroOZero(testo);
}

bool InserisciPercOneri(QWidget* owner, QString& note, const QString& totaleMerce, TDataModuleLert& dm,
                        const QString& idDDTCar)
{
    const double percentuale = PercOneriDaNote(note);
    std::unique_ptr<TPercOneriForm> f(new TPercOneriForm(owner));
    f->EditValoreMerce->setText(dueDecimali(numeroOZero(totaleMerce)));
    f->EditValoreOneri->setText(dueDecimali(oneriMemorizzati(dm, idDDTCar)));
    // A percentage already in the notes is kept as it is. Without a positive one the recalculation
    // runs, and it must come after both amounts are in their boxes.
    if (percentuale > 0)
        f->EditPercOneri->setText(dueDecimali(percentuale));
    else
        f->ButtonRicalcolaClick();
    if (f->showModal() != plat::mrOk) return false;
    tagnote::ScriviTag(note, tagnote::TagPercOneriTestata, f->EditPercOneri->text());
    return true;
}

} // namespace warf
