/*
 * Loads the code lists of the transport dialogs, proposes defaults, builds their shared rows of
 * widgets and checks the typed values before a save. The functions keep no state of their own: a
 * dialog passes in its widgets and gets results back through return values, `letti`, `r` or the
 * `stampa` flag. The list loaders start the context's main transaction if needed and do not end
 * it, while ModalitaIncasso reads on a separate one. Lists must be loaded before the defaults are
 * applied, because a default code can only be chosen from a filled box. Number texts are checked
 * first and turned into bound values afterwards.
 */
#include "documents/core/trasporto/RegoleTrasporto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QTime LeggiOraTrasporto(const QString& testo)
{
    QString t = testo.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(':'));
    // The formats are tried in turn and the first match wins. "9.05" has become "9:05" and fits
    // the first, "9:5" needs "H:m", and "9:05:30" is taken by the last one, although
    // TestoOraTrasporto then shows only "09:05". Hours stop at 23, so "24.10" fits none and the
    // invalid time below is returned.
    for (const char* f : {"H:mm", "H:m", "HH:mm", "H:mm:ss"}) {
        const QTime q = QTime::fromString(t, QString::fromLatin1(f));
        if (q.isValid()) return q;
    }
    return QTime();
}

QString TestoOraTrasporto(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm")); }

void CaricaCodiciTrasporto(TTabXForm* ctx, const QString& sql, TComboCodici* box)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(sql);
    q.open();
    QStringList d, c;
    for (; !q.eof(); q.next()) {
        c << q.field(0)->asString();
        d << q.field(1)->asString();
    }
    // Carica takes the descriptions first, while the query gives the code first. Both lists are
    // filled in the same pass, so equal positions belong to the same row.
    box->Carica(d, c);
}

void CaricaAspettoBeni(TTabXForm* ctx, QComboBox* combo)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM ASPETTO ORDER BY DESCRIZIONE"));
    q.open();
    combo->addItem(QString());
    for (; !q.eof(); q.next()) combo->addItem(q.field(0)->asString());
}

void ApplicaDefaultTrasporto(TTabXForm* ctx, const TCampiDefaultTrasporto& c)
{
    auto valore = [ctx](const char* nome) { return ctx->ValoreTabX(QString::fromLatin1(nome), false); };
    // A field the dialog did not supply counts as not empty, so it is skipped instead of being
    // written through a null pointer.
    auto vuoto = [](const QLineEdit* e) { return e && e->text().trimmed().isEmpty(); };
    if (c.Porto && c.Porto->Valore().isEmpty()) c.Porto->SettaValore(valore("PortoDefault"));
    if (c.ACura && c.ACura->currentText().isEmpty()) {
        // A default that is not in the list gives -1 and leaves the box as it was.
        const int i = c.ACura->findText(valore("TrasportoACuraDefault"));
        if (i >= 0) c.ACura->setCurrentIndex(i);
    }
    // This must come after "A cura": choosing "VETTORE" there can enable the carrier box through
    // the dialog's own handler. In the opposite order the box would still be disabled and the
    // default carrier would be skipped.
    if (c.Vettore && c.Vettore->Valore().isEmpty() && c.Vettore->Combo()->isEnabled())
        c.Vettore->SettaValore(valore("VettoreDefault"));
    if (vuoto(c.DataInizio) && valore("DataInizioTraspDefault") == QLatin1String("1"))
        c.DataInizio->setText(plat::dateToStr(QDate::currentDate()));
    if (vuoto(c.Ora) && valore("OraInizioTraspDefault") == QLatin1String("1"))
        c.Ora->setText(TestoOraTrasporto(QTime::currentTime()));
    // A supplied function replaces the company default completely, even when it returns an empty
    // text, and it is called only if the field is empty.
    if (vuoto(c.Peso)) c.Peso->setText(c.PesoProposto ? c.PesoProposto() : valore("PesoDefault"));
    if (vuoto(c.Colli)) c.Colli->setText(c.ColliProposti ? c.ColliProposti() : valore("ColliDefault"));
    // The text is set directly, not looked up as for "A cura", so an editable box also accepts a
    // description missing from its list.
    if (c.Aspetto && c.Aspetto->currentText().isEmpty()) c.Aspetto->setCurrentText(valore("AspettoBeniDefault"));
}

QString PesoRigheArrotondato(TDataModuleLert* modulo, const QString& tabellaRighe, const QString& idDocumento)
{
    // The rounding is applied once to the total, so roundings of single rows cannot add up.
    return plat::floatToStr(
        Arrotonda(modulo->ModuloMagazzino->Decimali, PesoRigheDocumento(modulo->Contesto(), tabellaRighe, idDocumento)));
}

QString ModalitaIncasso(TTabXForm* ctx, const QString& codicePagamento)
{
    // These values stand unless a row is found: a null context, a code that is not a whole number
    // or a payment without a row all end in "CONT - Contante". If several rows match, the first
    // one read is used.
    QString codice = QStringLiteral("CONT"), descrizione = QStringLiteral("Contante");
    const std::optional<int> pagamento = CodiceIntero(codicePagamento);
    if (ctx && pagamento) {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        q.setSql(QStringLiteral("SELECT CODICEGLS, DESCRIZIONEGLS FROM GLSITA_TIPIINCASSO WHERE CODICEPAGAMENTOVELMORA = :P"));
        q.setParam(QStringLiteral("P"), QString::number(*pagamento));
        q.open();
        if (!q.eof()) {
            codice = q.field(0)->asString();
            descrizione = q.field(1)->asString();
        }
    }
    return QStringLiteral("%1 - %2").arg(codice, descrizione);
}

bool AvvisoTrasporto(const QString& testo, QWidget* campo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    // The focus is moved after the message, so that the user is in the refused field once the box
    // is closed.
    if (campo) campo->setFocus();
    return false;
}

bool NumeroTrasportoValido(const QString& testo)
{
    return testo.trimmed().isEmpty() || plat::Decimal::fromText(testo).has_value();
}

// Call it only with a text that NumeroTrasportoValido has accepted, because the parsed value is
// used here without a further test. Blank text gives a null QVariant.
QVariant NumeroTrasportoONull(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return QVariant();
    return plat::Decimal::fromText(testo)->toVariant();
}

// `radice` must already be part of the dialog's layout, since dialogo->layout() is used here.
// `stampa` is kept as a pointer and written at each click, so it must live as long as the dialog.
TPulsantiTrasporto CreaPulsantiTrasporto(plat::Dialog* dialogo, QVBoxLayout* radice, const QString& testoDefault,
                                         bool* stampa, std::function<bool()> chiusura)
{
    TPulsantiTrasporto p;
    auto* riga = new QHBoxLayout;
    p.Default = new QPushButton(testoDefault, dialogo);
    p.Ok = new QPushButton(QStringLiteral("Ok"), dialogo);
    p.Ok->setDefault(true);
    p.OkStampa = new QPushButton(QStringLiteral("Ok Stampa"), dialogo);
    p.Cancel = new QPushButton(QStringLiteral("Cancel"), dialogo);
    riga->addWidget(p.Default);
    riga->addStretch();
    for (QPushButton* b : {p.Ok, p.OkStampa, p.Cancel}) riga->addWidget(b);
    radice->addLayout(riga);
    dialogo->setButtonModalResult(p.Cancel, plat::mrCancel);
    // With a fixed size constraint the dialog follows its contents, growing and shrinking when a
    // panel is shown or hidden.
    dialogo->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The `conStampa = conStampa` capture makes a plain copy, as a structured binding cannot be
    // captured by name in C++17.
    for (auto [b, conStampa] : {std::pair{p.Ok, false}, std::pair{p.OkStampa, true}})
        QObject::connect(b, &QPushButton::clicked, dialogo, [dialogo, stampa, chiusura, conStampa = conStampa] {
            plat::runGuarded(
                [&] {
                    *stampa = conStampa;
                    // The flag is set before `chiusura` runs, so the closing check can already
                    // read it. When the check refuses, the dialog stays open and the next click
                    // sets the flag again.
                    if (chiusura()) dialogo->setModalResult(plat::mrOk);
                },
                dialogo);
        });
    return p;
}

// Uses three grid rows: starting with `r` at 5, the cash row is 5, mail and telephone 6, services
// 7, and `r` comes back as 8.
TContrassegnoTrasporto CreaContrassegnoTrasporto(QWidget* dialogo, QGridLayout* g, int& r, QWidget* accantoServizi)
{
    TContrassegnoTrasporto c;
    auto linea = [dialogo](const char* nome, int lunghezza) {
        auto* e = new QLineEdit(dialogo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(lunghezza);
        return e;
    };
    c.Check = new QCheckBox(QStringLiteral("Contrassegno"), dialogo);
    c.Check->setObjectName(QStringLiteral("CheckContrassegno"));
    c.Panel = new QWidget(dialogo);
    c.Panel->setObjectName(QStringLiteral("PanelContrassegno"));
    auto* pc = new QHBoxLayout(c.Panel);
    pc->setContentsMargins(0, 0, 0, 0);
    c.Importo = new QLineEdit(c.Panel);
    c.Importo->setObjectName(QStringLiteral("EditImportoContrassegno"));
    c.Importo->setMaxLength(18);
    PuntoInVirgola(c.Importo);
    c.ButtonImporto = EtichettaPulsante(QStringLiteral("Importo contrassegno"), c.Importo, c.Panel);
    c.ModalitaIncasso = new QLabel(c.Panel);
    c.ModalitaIncasso->setObjectName(QStringLiteral("LabelModalitaIncasso"));
    pc->addWidget(c.ButtonImporto);
    pc->addWidget(c.Importo);
    pc->addWidget(c.ModalitaIncasso);
    c.Mail = linea("EditMail", 35);
    c.Telefono = linea("EditTelefono", 16);
    c.Servizi = linea("EditServizi", 20);
    auto* labelMail = new QLabel(QStringLiteral("Mail"), dialogo);
    auto* labelTelefono = new QLabel(QStringLiteral("Telefono"), dialogo);
    auto* labelServizi = new QLabel(QStringLiteral("Servizi"), dialogo);
    g->addWidget(c.Check, r, 0);
    g->addWidget(c.Panel, r++, 1, 1, 3);
    g->addWidget(labelMail, r, 0);
    g->addWidget(c.Mail, r, 1);
    g->addWidget(labelTelefono, r, 2);
    g->addWidget(c.Telefono, r++, 3);
    g->addWidget(labelServizi, r, 0);
    g->addWidget(c.Servizi, r, 1);
    if (accantoServizi) g->addWidget(accantoServizi, r, 3);
    ++r;
    // The panel is left out because its visibility follows the check box. Showing it together with
    // the others would open it for a document without cash on delivery.
    c.Visibili = {c.Check, c.Mail, c.Telefono, c.Servizi, labelMail, labelTelefono, labelServizi};
    if (accantoServizi) c.Visibili << accantoServizi;
    c.Panel->setVisible(false);
    // The box starts unchecked, which matches the hidden panel. Checking it from code also emits
    // toggled, so loading a stored document opens the panel too.
    QObject::connect(c.Check, &QCheckBox::toggled, c.Panel, &QWidget::setVisible);
    return c;
}

bool ControllaTempiTrasporto(QLineEdit* dataInizio, QLineEdit* ora, QLineEdit* peso, QLineEdit* colli,
                             TTempiTrasporto& letti)
{
    // Values from an earlier call are dropped first. After a refusal `letti` may be partly filled,
    // so use it only when the result is true.
    letti = TTempiTrasporto();
    if (!dataInizio->text().trimmed().isEmpty() && !plat::strToDate(dataInizio->text(), letti.DataInizio))
        return AvvisoTrasporto(QStringLiteral("Specificare una data valida per \"Data inizio trasp.\""), dataInizio);
    letti.Ora = LeggiOraTrasporto(ora->text());
    if (!ora->text().trimmed().isEmpty() && !letti.Ora.isValid())
        return AvvisoTrasporto(QStringLiteral("Specificare un'orario valido per \"Ora\""), ora);
    // The weight is only checked, not returned in `letti`; the caller converts the text itself.
    if (!NumeroTrasportoValido(peso->text()))
        return AvvisoTrasporto(QStringLiteral("Specificare un valore numerico valido per \"Peso\""), peso);
    if (!colli->text().trimmed().isEmpty()) {
        bool ok = false;
        // Packages must be a whole number: "2,5" passes as a weight but is refused here. An empty
        // field leaves Colli null.
        const int n = colli->text().trimmed().toInt(&ok);
        if (!ok) return AvvisoTrasporto(QStringLiteral("Specificare un valore numerico valido per \"Colli\""), colli);
        letti.Colli = n;
    }
    return true;
}

} // namespace warf
