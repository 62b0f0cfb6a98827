/*
 * Works out charge percentages on goods bought and stores them as tags in notes. The header
 * calculator deals with the text of its own fields alone: each value is parsed, computed and
 * written back with two decimals. The rows dialog reads the rows with a positive amount through
 * righe(), first to sum up their state at construction, then again when the user confirms an
 * update. That first reading also sets unica_, which decides how the update asks for confirmation.
 * Reads and writes share the transaction of the module found in the slot, so that slot must hold a
 * module before the dialog is built.
 */
#include "documents/core/oneri/Oneri.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagNote.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The header tag written by ScriviPercOneriTestata differs from this one only in case, and
// leggiStato searches with case sensitivity, so the spelling here must not change.
const QString kTagRighe = QStringLiteral("PercOneri");

// Keeps "not a number" apart from zero, so that the OK and update handlers can refuse bad text.
std::optional<double> numero(const QString& testo)
{
    double v = 0;
    if (!plat::strToFloat(testo, v)) return std::nullopt;
    return v;
}

// For the live calculation, where half-typed text counts as zero instead of raising a message.
double oZero(const QString& testo) { return numero(testo).value_or(0); }

// The text is parsed again by the next calculation, so the rounding carries over: 3,33 percent of
// 300 gives 9,99, not 10.
QString dueDecimali(double v) { return FormattaNumeroFormato(QStringLiteral("0.00"), v); }

// Returns void so that a handler can warn and leave in one statement. The focus moves after the
// message box has closed.
void avviso(const QString& testo, QWidget* campo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    if (campo) campo->setFocus();
}

// A fixed dialog with a title bar and no system buttons.
void senzaPulsantiDiSistema(QWidget* w)
{
    // CustomizeWindowHint switches off the default title bar buttons, leaving the title alone.
    // setWindowFlags hides a window that is already shown, so this belongs in a constructor.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace

// ---------------------------------------------------------------- calculator

TPercOneriForm::TPercOneriForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("PercOneriForm"));
    setCaption(QStringLiteral("Percentuale oneri"));
    senzaPulsantiDiSistema(this);
    auto* griglia = new QGridLayout(this);
    EditValoreMerce = new QLineEdit(this);
    EditValoreMerce->setReadOnly(true);
    EditValoreOneri = new QLineEdit(this);
    EditPercOneri = new QLineEdit(this);
    for (QLineEdit* e : {EditValoreMerce, EditValoreOneri, EditPercOneri}) e->setAlignment(Qt::AlignRight);
    PuntoInVirgola(EditValoreOneri);
    PuntoInVirgola(EditPercOneri);
    griglia->addWidget(new QLabel(QStringLiteral("Valore merce"), this), 0, 0);
    griglia->addWidget(EditValoreMerce, 0, 1);
    griglia->addWidget(EtichettaPulsante(QStringLiteral("Valore oneri"), EditValoreOneri, this), 1, 0);
    griglia->addWidget(EditValoreOneri, 1, 1);
    griglia->addWidget(EtichettaPulsante(QStringLiteral("Perc. oneri"), EditPercOneri, this), 2, 0);
    griglia->addWidget(EditPercOneri, 2, 1);
    ButtonRicalcola = new QPushButton(QStringLiteral("Ricalcola"), this);
    griglia->addWidget(ButtonRicalcola, 2, 2);
    griglia->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel), 3, 0, 1, 3);
    connect(ButtonRicalcola, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonRicalcolaClick(); }, this); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }, this); });
    // Only the user's own typing recomputes: the caller's values do not.
    connect(EditValoreOneri, &QLineEdit::textEdited, this, [this] { plat::runGuarded([&] { ButtonRicalcolaClick(); }, this); });
    // Each handler fills the other field with setText, which does not emit textEdited. With
    // textChanged the two fields would keep answering each other and overwrite what is being
    // typed.
    connect(EditPercOneri, &QLineEdit::textEdited, this, [this] { plat::runGuarded([&] { EditPercOneriChange(); }, this); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// With goods of 1000,00 and charges of 50,00 the result is 50 * 100 / 1000 = 5,00. Goods that are
// zero, negative or not a number give 0,00, which also avoids the division by zero.
void TPercOneriForm::ButtonRicalcolaClick()
{
    const double merce = oZero(EditValoreMerce->text());
    const double oneri = oZero(EditValoreOneri->text());
    EditPercOneri->setText(dueDecimali(merce > 0 ? oneri * 100 / merce : 0));
}

// The inverse calculation: 10 percent of 1000,00 gives 10 * 1000 / 100 = 100,00. Clearing the
// percentage sets the charges to 0,00.
void TPercOneriForm::EditPercOneriChange()
{
    EditValoreOneri->setText(dueDecimali(oZero(EditPercOneri->text()) * oZero(EditValoreMerce->text()) / 100));
}

// Only the percentage is checked, not the charges, and 0,00 is accepted. A refusal leaves the
// modal result unset, so the dialog stays open on the field.
void TPercOneriForm::ButtonOkClick()
{
    if (EditPercOneri->text().trimmed().isEmpty()) return avviso(QStringLiteral("Attenzione: nessuna percentuale oneri impostata"), EditPercOneri);
    if (!numero(EditPercOneri->text()))
        return avviso(QStringLiteral("Attenzione: inserire un valore numerico valido per la percentuale oneri"), EditPercOneri);
    setModalResult(plat::mrOk);
}

void ScriviPercOneriTestata(QString& note, const QString& percentuale)
{
    tagnote::SettaTagValoreInCoda(note, QStringLiteral("PERCONERI"), percentuale);
}

// ---------------------------------------------------------------- rows

TGestioneOneriForm::TGestioneOneriForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& idDocumento, int tipo)
    : plat::Dialog(owner), slot_(slotModulo), id_(idDocumento), tipo_(tipo)
{
    setObjectName(QStringLiteral("GestioneOneriForm"));
    setCaption(QStringLiteral("Gestione Oneri"));
    auto* radice = new QVBoxLayout(this);
    auto* stato = new QGridLayout;
    EditValoreCorrente = new QLineEdit(this);
    EditPercCorrente = new QLineEdit(this);
    for (QLineEdit* e : {EditValoreCorrente, EditPercCorrente}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    stato->addWidget(EtichettaPulsante(QStringLiteral("Valore oneri corrente"), EditValoreCorrente, this), 0, 0);
    stato->addWidget(EditValoreCorrente, 0, 1);
    stato->addWidget(EtichettaPulsante(QStringLiteral("Percentuale oneri corrente"), EditPercCorrente, this), 1, 0);
    stato->addWidget(EditPercCorrente, 1, 1);
    radice->addLayout(stato);

    RadioPercentuale = new QRadioButton(QStringLiteral("Assegna oneri per percentuale"), this);
    RadioValore = new QRadioButton(QStringLiteral("Assegna oneri per valore"), this);
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(RadioPercentuale);
    gruppo->addButton(RadioValore);
    // Checked before the toggled signals are connected, so modoCambiato does not run during
    // construction; that is why EditValore is hidden by hand further down.
    RadioPercentuale->setChecked(true);
    EditPercentuale = new QLineEdit(this);
    EditValore = new QLineEdit(this);
    for (QLineEdit* e : {EditPercentuale, EditValore}) {
        e->setAlignment(Qt::AlignRight);
        PuntoInVirgola(e);
    }
    auto* modi = new QGridLayout;
    modi->addWidget(RadioPercentuale, 0, 0);
    modi->addWidget(EditPercentuale, 0, 1);
    modi->addWidget(RadioValore, 1, 0);
    modi->addWidget(EditValore, 1, 1);
    radice->addLayout(modi);

    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonAggiorna, ButtonChiudi, QStringLiteral("Aggiorna"),
                                                QStringLiteral("Chiudi")));
    connect(ButtonAggiorna, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAggiornaClick(); }, this); });
    // Switching mode toggles both radio buttons, one off and one on. Reacting to the one turned on
    // runs modoCambiato once per switch.
    connect(RadioPercentuale, &QRadioButton::toggled, this, [this](bool on) {
        if (on) modoCambiato();
    });
    connect(RadioValore, &QRadioButton::toggled, this, [this](bool on) {
        if (on) modoCambiato();
    });
    EditValore->hide();
    // Comes last because it fills the fields created above and already queries the database.
    leggiStato();
}

// Returns the rows in NRIGA order, leaving out those whose amount is null, zero or negative.
// ButtonAggiornaClick divides by the amount and relies on this filter.
std::vector<TGestioneOneriForm::Riga> TGestioneOneriForm::righe() const
{
    // The slot is followed at each call, so a module replaced in the meantime is picked up.
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The table and its link come from the two fixed kinds only.
    q.setSql(tipo_ == 1 ? QStringLiteral("SELECT NRIGA, IMPORTO, NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID "
                                         "AND COALESCE(IMPORTO, 0) > 0 ORDER BY NRIGA")
                        : QStringLiteral("SELECT NRIGA, IMPORTO, NOTE FROM RIGHEFATTURECAR WHERE CODICEFATTURA = :ID "
                                         "AND COALESCE(IMPORTO, 0) > 0 ORDER BY NRIGA"));
    bool ok = false;
    const qint64 id = id_.trimmed().toLongLong(&ok);
    // An identifier that is not a whole number yields no rows, and the dialog then shows
    // percentage 0 and value 0,00.
    if (!ok) return {};
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    std::vector<Riga> r;
    for (; !q.eof(); q.next())
        r.push_back({q.field(0)->asInteger(), q.field(1)->asFloat(), q.field(2)->asString()});
    return r;
}

// The first percentage found becomes the reference for the rows after it. The value shown is goods
// plus charges, summed over the rows that have a percentage: 100 at 5 and 200 at 5,005 give 105 +
// 210,01 = 315,01, still shown as 5 because the difference is within 0.009.
void TGestioneOneriForm::leggiStato()
{
    std::optional<double> corrente;
    bool varie = false;
    double valore = 0;
    for (const Riga& r : righe()) {
        const tagnote::TagValore t = tagnote::CercaTagValore(r.note, kTagRighe, Qt::CaseSensitive);
        // A tag whose value is not a number is treated like a missing tag.
        const std::optional<double> p = t.trovato ? numero(t.valore) : std::nullopt;
        if (p) {
            if (!corrente) corrente = *p;
            else if (std::fabs(*p - *corrente) > 0.009) varie = true;
            valore += r.importo * (1 + *p / 100);
        } else if (corrente.value_or(0) > 0) {
            // A row without a percentage makes the state mixed only after a positive one has been
            // met, so the row order counts: 5 then none is mixed, none then 5 is shown as 5.
            varie = true;
        }
    }
    // Stays true when no row has a percentage, so a first assignment asks the plain question.
    unica_ = !varie;
    EditValoreCorrente->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), valore));
    EditPercCorrente->setText(varie ? QStringLiteral("Percentuali varie") : plat::floatToStr(corrente.value_or(0)));
}

void TGestioneOneriForm::modoCambiato()
{
    const bool percentuale = RadioPercentuale->isChecked();
    EditPercentuale->setVisible(percentuale);
    EditValore->setVisible(!percentuale);
    QLineEdit* campo = percentuale ? EditPercentuale : EditValore;
    // The field being shown starts empty, so a number typed earlier in this mode does not come
    // back after switching away and returning.
    campo->clear();
    campo->setFocus();
}

void TGestioneOneriForm::ButtonAggiornaClick()
{
    const bool percentuale = RadioPercentuale->isChecked();
    QLineEdit* campo = percentuale ? EditPercentuale : EditValore;
    const QString testo = campo->text().trimmed();
    if (testo.isEmpty())
        return avviso(percentuale ? QStringLiteral("È necessario impostare una percentuale oneri")
                                  : QStringLiteral("È necessario impostare un valore oneri"),
                      campo);
    const std::optional<double> v = numero(testo);
    if (!v)
        return avviso(percentuale ? QStringLiteral("È necessario impostare una percentuale oneri valida")
                                  : QStringLiteral("È necessario impostare un valore oneri valido"),
                      campo);
    // Overwriting several different percentages defaults to No.
    const bool sovrascrittura = !unica_ && percentuale;
    const QString domanda = sovrascrittura
                                ? QStringLiteral("Ci sono percentuali oneri varie assegnate. Confermi la sovrascrittura di tutte?")
                                : QStringLiteral("Effettuare l'assegnazione?");
    if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYes | plat::mbNo, sovrascrittura ? plat::mbNo : 0) !=
        plat::mrYes)
        return;

    TTabXForm* ctx = (*slot_)->Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    // Read again after the confirmation, so the tags go into the notes as they are now and not as
    // they were when the dialog opened.
    const std::vector<Riga> elenco = righe();
    try {
        for (const Riga& r : elenco) {
            // A percentage is stored as typed, "3" staying "3". A value is taken as the amount
            // each row reaches with its charges: 120 on a row of 100 gives (120 / 100 - 1) * 100 =
            // 20,00, and on a row of 200 it gives -40,00.
            const QString valore = percentuale ? testo : FormattaNumeroFormato(QStringLiteral("###.00"), (*v / r.importo - 1) * 100);
            QString note = r.note;
            tagnote::SettaTagValore(note, kTagRighe, valore);
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(tipo_ == 1 ? QStringLiteral("UPDATE RIGHEDDTCAR SET NOTE = :NOTE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA")
                                 : QStringLiteral("UPDATE RIGHEFATTURECAR SET NOTE = :NOTE WHERE CODICEFATTURA = :ID AND NRIGA = :NRIGA"));
            st.setParam(QStringLiteral("NOTE"), note);
            st.setParam(QStringLiteral("ID"), id_.trimmed().toLongLong());
            st.setParam(QStringLiteral("NRIGA"), r.nriga);
            st.execute();
        }
        // commitRetaining keeps the transaction context open for later queries. The transaction is
        // shared, so other work pending in it is committed too.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // The rows written so far stay written, as the editors expect.
        try { tr.commitRetaining(); } catch (...) {}
        plat::messageDlg(QStringLiteral("Errore interno durante l'aggiornamento degli oneri: \r") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        // No modal result is set, so the dialog stays open after an error.
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
