/*
 * Builds the dialog, fills it from the database and writes it back as one ORDF update, converting
 * costs and rows when the currency switch has changed. The constructor makes the widgets, connects
 * the handlers and then calls leggi, which also keeps the stored switch, the two costs and whether
 * rows exist as the baseline for ButtonOkClick. ButtonOkClick checks the fields, settles the
 * switch against that baseline and opens a write scope for the header and, through
 * ConvertiRigheOrdF, the rows and the total. Nothing is kept unless that scope is confirmed, and
 * the dialog is accepted only when ButtonOkClick returns true.
 */
#include "documents/supplier_orders/trasporto/DatiTrasOrdF.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "documents/core/editor/ValoriTestata.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ConversioneRighe.h"
#include "documents/core/trasporto/DatiTras.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Swaps each straight apostrophe for U+00B4, one character for one, so a text that fits its
// field's length limit still fits afterwards.
QString accenti(const QString& s)
{
    QString t = s;
    return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

// Spaces around the number are ignored. Callers test for an empty field first, because empty means
// "no value" there and not a wrong number.
bool numero(const QString& testo)
{
    double v = 0;
    return plat::strToFloat(testo.trimmed(), v);
}

// Empty or unreadable text gives 0, which ButtonOkClick then treats as "no rate given".
double valore(const QString& testo)
{
    double v = 0;
    return plat::strToFloat(testo.trimmed(), v) ? v : 0.0;
}

// Two decimals apply when no warehouse module is attached.
int decimali(TDataModuleLert& dm) { return dm.ModuloMagazzino ? dm.ModuloMagazzino->Decimali : 2; }

// Any result other than Yes counts as a refusal.
bool domanda(const QString& testo)
{
    return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrYes;
}

} // namespace

// ---------------------------------------------------------------- conversion

double ConvertiRigheOrdF(TDataModuleLert& dm, TAmbitoScrittura& ambito, const QString& id, double cambio, TVersoCambio verso)
{
    TTabXForm* ctx = dm.Contesto();
    TConversioneRighe c;
    c.Tabella = QStringLiteral("RIGHEORDF");
    c.Legame = QStringLiteral("CODICEDOCUMENTO");
    c.Quantita = QStringLiteral("QUANTITAINCIFRE");
    // The rate must not be near zero when the direction divides; ButtonOkClick turns away rates
    // whose absolute value is 0.001 or less before it gets here.
    c.Cambio = cambio;
    c.Moltiplica = verso == TVersoCambio::InValuta;
    c.Decimali = decimali(dm);
    c.Ambito = &ambito;
    const TRigheConvertite righe = ConvertiRigheDocumento(ctx->IBDatabase1, ambito.Transazione(), c, id.toLongLong());
    // The sum is of the converted row amounts, so rows left out of the conversion do not count:
    // with rows of 25.92 and an unpriced 7, the total is 25.92.
    const double imponibile = Arrotonda(decimali(dm), righe.SommaImporti);
    // Goes through the same scope as the rows, so rows and total are confirmed or undone together
    // by the caller.
    ambito.Esegui(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = :TOTALE WHERE ID = :ID"),
                  {{QStringLiteral("TOTALE"), imponibile}, {QStringLiteral("ID"), id.toLongLong()}});
    return imponibile;
}

// ---------------------------------------------------------------- the dialog

TDatiTrasOrdFForm::TDatiTrasOrdFForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* modulo)
    : plat::Dialog(owner), modulo_(modulo), id_(idOrdine.trimmed())
{
    setObjectName(QStringLiteral("DatiTrasOrdFForm"));
    setCaption(QStringLiteral("Dati trasporto"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the window has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QString icona = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Grafica/VELMODOC.ICO"));
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));

    // A length of 0 leaves the line edit at Qt's own limit.
    auto casella = [this](const char* nome, int lunghezza = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    auto scelta = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    ComboTrasportoACura = scelta("ComboTrasportoACura");
    // The empty first entry stands for "not specified". The other texts are stored as they are and
    // looked up again by text in leggi, so changing one would stop existing orders from matching.
    ComboTrasportoACura->addItems({QString(), QStringLiteral("MITTENTE"), QStringLiteral("DESTINATARIO"), QStringLiteral("VETTORE")});
    ComboVettore = scelta("ComboVettore");
    ComboPorto = scelta("ComboPorto");
    ComboAspettoBeni = scelta("ComboAspettoBeni");
    // Free text is allowed besides the listed aspects. This has to come before the next line,
    // since a combo box has no line edit until it is editable.
    ComboAspettoBeni->setEditable(true);
    ComboAspettoBeni->lineEdit()->setMaxLength(40);
    ComboDivisa = scelta("ComboDivisa");
    Vettore = new TComboCodici(this, ComboVettore);
    Porto = new TComboCodici(this, ComboPorto);
    Divisa = new TComboCodici(this, ComboDivisa);
    EditPeso = casella("EditPeso");
    EditColli = casella("EditColli");
    EditCambio = casella("EditCambio");
    EditInfo1 = casella("EditInfo1");
    EditInfo2 = casella("EditInfo2");
    EditSerDoc = casella("EditSerDoc", 15);
    CheckMostraInValuta = new QCheckBox(QStringLiteral("Mostra in valuta"), this);
    CheckMostraInValuta->setObjectName(QStringLiteral("CheckMostraInValuta"));

    auto etichetta = [this](const char* testo, QWidget* campo) {
        return EtichettaPulsante(QString::fromUtf8(testo), campo, this);
    };
    ButtonTrasportoACura = etichetta("A cura del", ComboTrasportoACura);
    ButtonVettore = etichetta("&Vettore", ComboVettore);
    ButtonPeso = new QPushButton(QStringLiteral("Peso"), this);
    ButtonPeso->setObjectName(QStringLiteral("ButtonPeso"));
    // Push buttons in a QDialog are auto-default, so without this Enter could trigger the weight
    // calculation.
    ButtonPeso->setAutoDefault(false);
    ButtonColli = etichetta("Colli", EditColli);
    ButtonPorto = etichetta("Porto", ComboPorto);
    ButtonAspettoBeni = etichetta("Aspetto Beni", ComboAspettoBeni);
    ButtonDivisa = etichetta("Divisa", ComboDivisa);
    ButtonCambio = etichetta("Cambio", EditCambio);
    ButtonInfo1 = etichetta("Info 1", EditInfo1);
    ButtonInfo2 = etichetta("Info 2", EditInfo2);

    auto* radice = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    radice->addLayout(g);
    // Top to bottom order of the grid. A null first element leaves the left column empty, as for
    // the check box, which carries its own text.
    const std::pair<QWidget*, QWidget*> righe[] = {
        {ButtonTrasportoACura, ComboTrasportoACura}, {ButtonVettore, ComboVettore}, {ButtonPeso, EditPeso},
        {ButtonColli, EditColli},                    {ButtonPorto, ComboPorto},     {ButtonAspettoBeni, ComboAspettoBeni},
        {ButtonDivisa, ComboDivisa},                 {ButtonCambio, EditCambio},    {nullptr, CheckMostraInValuta},
        {ButtonInfo1, EditInfo1},                    {ButtonInfo2, EditInfo2},
    };
    int r = 0;
    for (const auto& [a, b] : righe) {
        if (a) g->addWidget(a, r, 0);
        g->addWidget(b, r, 1);
        ++r;
    }
    // After the loop r is the number of pairs, 11, so this label and its field take the next free
    // row.
    g->addWidget(new QLabel(QStringLiteral("Ser. Doc."), this), r, 0);
    g->addWidget(EditSerDoc, r, 1);
    g->setColumnMinimumWidth(1, 260);
    auto* pulsanti = RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("Ok"), QStringLiteral("Cancel"));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonDefault = new QPushButton(QStringLiteral("&Default"), this);
    ButtonDefault->setObjectName(QStringLiteral("ButtonDefault"));
    ButtonDefault->setAutoDefault(false);
    pulsanti->insertWidget(0, ButtonDefault);
    radice->addLayout(pulsanti);
    // Cuts whatever already links Ok to this dialog, so a click can close it only through
    // ButtonOkClick. It must stay before the connections below, because it would remove those to
    // this dialog as well.
    disconnect(ButtonOk, nullptr, this, nullptr);

    auto guard = [this](auto f) { return plat::guarded(f, this); };
    connect(ButtonOk, &QPushButton::clicked, this, guard([this] {
                if (ButtonOkClick()) accept();
            }));
    connect(ButtonPeso, &QPushButton::clicked, this, guard([this] { ButtonPesoClick(); }));
    connect(ButtonDefault, &QPushButton::clicked, this, guard([this] { ButtonDefaultClick(); }));
    // Also fires when code changes the index, as leggi and ButtonDefaultClick do, so both depend
    // on what the handler does to the carrier.
    connect(ComboTrasportoACura, &QComboBox::currentIndexChanged, this, guard([this] { ComboTrasportoACuraChange(); }));
    // The rate is taken when the focus leaves the box, not at each change of entry; a rate typed
    // by hand stands until the currency box loses the focus again.
    ComboDivisa->installEventFilter(this);
    // A typed "." is the decimal separator.
    EditPeso->installEventFilter(this);
    EditColli->installEventFilter(this);

    // Needs the boxes, their code wrappers and the signal connections to exist already.
    leggi();
    // The window keeps the size of its fields.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The focus event is only observed and still reaches the combo box, while a typed "." is swallowed
// after the comma has gone in at the cursor: "2.5" becomes "2,5".
bool TDatiTrasOrdFForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == ComboDivisa && e->type() == QEvent::FocusOut) plat::runGuarded([this] { ComboDivisaExit(); }, this);
    if ((o == EditPeso || o == EditColli) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() == QLatin1String(".")) {
            static_cast<QLineEdit*>(o)->insert(QStringLiteral(","));
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

QString TDatiTrasOrdFForm::impostazione(const char* nome) { return modulo_->ValoreTabX(QString::fromLatin1(nome), false); }

// Fills the lists before the order, because selecting a stored code needs its entry to be there.
// An order that is not found leaves the fields empty and the baseline at its defaults.
void TDatiTrasOrdFForm::leggi()
{
    TTabXForm* ctx = modulo_->Contesto();
    // Joins a transaction that is already running instead of opening a second one.
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Runs a query whose first two columns are code and description, and hands both lists to the
    // box in the same order. The optional third column is collected as display text.
    auto lista = [&q](const QString& sql, TComboCodici* box, QStringList* terza) {
        q.setSql(sql);
        q.open();
        QStringList d, c;
        for (; !q.eof(); q.next()) {
            c << q.field(0)->asString().trimmed();
            d << q.field(1)->asString();
            // A null still adds an empty string; skipping it would shift every later rate onto the
            // wrong currency.
            if (terza) *terza << (q.field(2)->isNull() ? QString() : plat::floatToStr(q.field(2)->asFloat()));
        }
        q.close();
        box->Carica(d, c);
    };
    lista(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM PORTO ORDER BY DESCRIZIONE"), Porto, nullptr);
    lista(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM VETTORI ORDER BY DESCRIZIONE"), Vettore, nullptr);
    lista(QStringLiteral("SELECT CODICE, DESCRIZIONE, CAMBIO FROM DIVISE ORDER BY DESCRIZIONE"), Divisa, &CambiDivise);
    q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM ASPETTO ORDER BY DESCRIZIONE"));
    ComboAspettoBeni->addItem(QString());
    for (q.open(); !q.eof(); q.next()) ComboAspettoBeni->addItem(q.field(0)->asString());
    q.close();

    ImpostaIstruzione(q,
                      QStringLiteral("SELECT TRASPORTOACURA, VETTORE, PESO, COLLI, ASPETTOBENI, DIVISA, CAMBIO, MOSTRAINVALUTA, "
                                     "PORTO, INFO1, INFO2, SERDOC, SPESETRASPORTO, SPESEIMBALLO FROM ORDF WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id_.toLongLong()}});
    q.open();
    if (!q.eof()) {
        auto testo = [&q](const char* c) {
            plat::Field& f = q.fieldByName(QString::fromLatin1(c));
            return f.isNull() ? QString() : f.asString().trimmed();
        };
        // Uses the same number format that ButtonOkClick parses back, and shows a null as an empty
        // field instead of 0.
        auto cifra = [&q](const char* c) {
            plat::Field& f = q.fieldByName(QString::fromLatin1(c));
            return f.isNull() ? QString() : plat::floatToStr(f.asFloat());
        };
        // An unknown text gives -1 and falls back to the empty entry. This has to run before the
        // carrier is set: a change of index calls ComboTrasportoACuraChange, which clears the
        // carrier for anything but VETTORE and would wipe the stored one.
        ComboTrasportoACura->setCurrentIndex(std::max(0, ComboTrasportoACura->findText(testo("TRASPORTOACURA"))));
        Vettore->SettaValore(testo("VETTORE"));
        Divisa->SettaValore(testo("DIVISA"));
        Porto->SettaValore(testo("PORTO"));
        EditPeso->setText(cifra("PESO"));
        EditColli->setText(testo("COLLI"));
        EditCambio->setText(cifra("CAMBIO"));
        EditInfo1->setText(cifra("INFO1"));
        EditInfo2->setText(testo("INFO2"));
        EditSerDoc->setText(testo("SERDOC"));
        // Since the box is editable, a stored text that is not in the list is shown all the same.
        ComboAspettoBeni->setCurrentText(testo("ASPETTOBENI"));
        // Only "1" means on; null and "0" both count as off.
        mostraInValutaIniziale_ = testo("MOSTRAINVALUTA") == QLatin1String("1");
        // A null cost becomes 0, so it counts as nothing to convert.
        speseTrasporto_ = q.fieldByName(QStringLiteral("SPESETRASPORTO")).isNull() ? 0 : q.fieldByName(QStringLiteral("SPESETRASPORTO")).asFloat();
        speseImballo_ = q.fieldByName(QStringLiteral("SPESEIMBALLO")).isNull() ? 0 : q.fieldByName(QStringLiteral("SPESEIMBALLO")).asFloat();
    }
    q.close();
    CheckMostraInValuta->setChecked(mostraInValutaIniziale_);
    // One row is enough to answer the question, and rows without a price count too, so an order
    // holding just a note still needs a rate to be converted.
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"),
                      {{QStringLiteral("ID"), id_.toLongLong()}});
    q.open();
    conRighe_ = !q.eof();
    q.close();
    // The stored carrier stays whatever "A cura del" says.
    ComboVettore->setEnabled(ComboTrasportoACura->currentText() == QLatin1String("VETTORE"));
    ButtonVettore->setEnabled(ComboVettore->isEnabled());
}

// Leaving VETTORE selects the empty carrier, and coming back to it does not restore the earlier
// choice.
void TDatiTrasOrdFForm::ComboTrasportoACuraChange()
{
    const bool vettore = ComboTrasportoACura->currentText() == QLatin1String("VETTORE");
    ComboVettore->setEnabled(vettore);
    ButtonVettore->setEnabled(vettore);
    if (!vettore) ComboVettore->setCurrentIndex(0);
}

void TDatiTrasOrdFForm::ComboDivisaExit()
{
    const int i = ComboDivisa->currentIndex();
    // Entry 0 of the box is the empty one, so entry 3 reads CambiDivise[2]. Index 0 and index -1
    // both clear the rate.
    EditCambio->setText(i >= 1 && i <= CambiDivise.size() ? CambiDivise[i - 1] : QString());
}

void TDatiTrasOrdFForm::ButtonPesoClick()
{
    if (!EditPeso->text().trimmed().isEmpty()) {
        EditPeso->setFocus();
        return;
    }
    // Rounded to the warehouse decimals: 2 pieces of 1.25 give "2,5".
    const double peso = PesoRigheDocumento(modulo_->Contesto(), QStringLiteral("RIGHEORDF"), id_);
    EditPeso->setText(plat::floatToStr(Arrotonda(decimali(*modulo_), peso)));
}

// Fills gaps only, and nothing is stored until Ok. Currency, rate, the two info fields and the
// document code are not touched.
void TDatiTrasOrdFForm::ButtonDefaultClick()
{
    if (!domanda(QStringLiteral("Assegnare i dati di trasporto di default?"))) return;
    // The test for <= 0 covers both the empty first entry and -1, which means no selection.
    if (ComboPorto->currentIndex() <= 0) Porto->SettaValore(impostazione("PortoDefault"));
    if (ComboTrasportoACura->currentIndex() <= 0) ComboTrasportoACura->setCurrentIndex(ComboTrasportoACura->findText(impostazione("TrasportoACuraDefault")));
    if (ComboVettore->currentIndex() <= 0) Vettore->SettaValore(impostazione("VettoreDefault"));
    if (EditPeso->text().trimmed().isEmpty()) EditPeso->setText(impostazione("PesoDefault"));
    if (EditColli->text().trimmed().isEmpty()) EditColli->setText(impostazione("ColliDefault"));
    if (ComboAspettoBeni->currentText().isEmpty()) ComboAspettoBeni->setCurrentText(impostazione("AspettoBeniDefault"));
}

// Returning false keeps the dialog open. Refusing the conversion does not: the switch goes back to
// its stored state and the other fields are still saved.
bool TDatiTrasOrdFForm::ButtonOkClick()
{
    // ---- checks, each only after the earlier ones passed
    auto nonNumerico = [](const char* campo, QWidget* fuoco) {
        Avviso(QStringLiteral("Specificare un valore numerico valido per \"") + QString::fromUtf8(campo) + QLatin1Char('"'));
        if (fuoco) fuoco->setFocus();
        return false;
    };
    const QString peso = EditPeso->text().trimmed(), colli = EditColli->text().trimmed();
    if (!peso.isEmpty() && !numero(peso)) return nonNumerico("Peso", nullptr);
    // Starts true so an empty field passes. toInt refuses "1,5" as well as numbers too large for
    // an int.
    bool intero = true;
    if (!colli.isEmpty()) colli.toInt(&intero);
    if (!intero) return nonNumerico("Colli", nullptr);
    // The order here decides which field is reported first when several are wrong.
    const std::pair<QLineEdit*, const char*> numeri[] = {{EditInfo1, "Info 1"}, {EditInfo2, "Info 2"}, {EditCambio, "Cambio"}};
    for (const auto& [e, nome] : numeri)
        if (!e->text().trimmed().isEmpty() && !numero(e->text())) return nonNumerico(nome, e);
    // Checked whenever the switch is on, even if it was already on when the dialog opened.
    if (CheckMostraInValuta->isChecked() && Divisa->Valore().isEmpty()) {
        Avviso(QString::fromUtf8("Attenzione: non è possibile mostrare in valuta senza specificare la divisa"));
        ComboDivisa->setFocus();
        return false;
    }

    // ---- the conversion the switch asks for
    const double cambio = valore(EditCambio->text());
    const bool ora = CheckMostraInValuta->isChecked();
    bool converti = false;
    TVersoCambio verso = TVersoCambio::InValuta;
    // Only a change of the switch converts. A new rate on an order already shown in the currency
    // is stored without touching its amounts.
    if (ora != mostraInValutaIniziale_) {
        verso = ora ? TVersoCambio::InValuta : TVersoCambio::InDivisaBase;
        const bool si = domanda(ora ? QStringLiteral("È stato richiesto di mostrare il documento in valuta, procedo?")
                                    : QStringLiteral("È stato richiesto di mostrare il documento in divisa base, procedo?"));
        if (!si) {
            CheckMostraInValuta->setChecked(mostraInValutaIniziale_);
        } else if (!conRighe_ && speseTrasporto_ <= 0.001 && speseImballo_ <= 0.001) {
            // Nothing to convert.
        } else if (std::fabs(cambio) <= 0.001) {
            Avviso(ora ? QStringLiteral("Per poter convertire in valuta inserire un cambio o eliminare tutte le righe e tutti i valori")
                       : QStringLiteral("Per poter convertire in euro inserire un cambio o eliminare tutte le righe e tutti i valori"));
            // The save goes on after this warning, with the switch back at its stored state so
            // that it still agrees with the unconverted amounts.
            CheckMostraInValuta->setChecked(mostraInValutaIniziale_);
        } else {
            converti = true;
        }
    }

    // ---- header and rows in one unit of work
    TTabXForm* ctx = modulo_->Contesto();
    // Costs of 50 at a rate of 0.8 become 40 into the currency, and 40 / 0.8 gives 50 back. It is
    // called only when converti is set, which rules out a rate near zero.
    auto perCambio = [&](double v) { return verso == TVersoCambio::InValuta ? v * cambio : v / cambio; };
    TColonneTestata colonne;
    colonne.Metti("TRASPORTOACURA", TestoTalQuale(ComboTrasportoACura->currentText()));
    colonne.Metti("VETTORE", TestoTalQuale(Vettore->Valore()));
    colonne.Metti("PESO", NumeroONull(peso));
    // An empty field is stored as null, not as 0 parcels.
    colonne.Metti("COLLI", colli.isEmpty() ? QVariant() : QVariant(colli.toInt()));
    colonne.Metti("ASPETTOBENI", TestoTalQuale(accenti(ComboAspettoBeni->currentText())));
    colonne.Metti("DIVISA", TestoTalQuale(Divisa->Valore()));
    colonne.Metti("CAMBIO", NumeroONull(EditCambio->text().trimmed()));
    // Read from the check box after the decisions above, which may have put it back.
    colonne.Metti("MOSTRAINVALUTA", CheckMostraInValuta->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    colonne.Metti("PORTO", TestoTalQuale(Porto->Valore()));
    colonne.Metti("INFO1", NumeroONull(EditInfo1->text().trimmed()));
    colonne.Metti("INFO2", NumeroONull(EditInfo2->text().trimmed()));
    // Computed from the costs read when the dialog opened. Without a conversion the two columns
    // are left out of the update.
    if (converti) {
        colonne.Metti("SPESETRASPORTO", perCambio(speseTrasporto_));
        colonne.Metti("SPESEIMBALLO", perCambio(speseImballo_));
    }
    colonne.Metti("SERDOC", TestoTalQuale(accenti(EditSerDoc->text())));
    // The inner handlers tell a failed header from a failed conversion; the outer one takes errors
    // from opening or confirming the scope.
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        try {
            colonne.Aggiorna(ambito, QStringLiteral("ORDF"), id_);
        } catch (const ErroreScrittura&) {
            Errore(QStringLiteral("Errore interno durante il salvataggio dei dati trasporto"));
            return false;
        }
        if (converti) {
            try {
                ConvertiRigheOrdF(*modulo_, ambito, id_, cambio, verso);
            } catch (const ErroreScrittura&) {
                // The scope rolls the header back with the rows.
                Errore(QStringLiteral("Errore interno durante la conversione della valuta"));
                // The fields stay as typed and the baseline still matches the stored order, so
                // pressing Ok again asks for the same conversion again.
                return false;
            }
        }
        // The one point where header, rows and total are confirmed; each earlier return leaves the
        // scope unconfirmed.
        ambito.Conferma();
    } catch (const ErroreScrittura&) {
        Errore(QStringLiteral("Errore interno durante il salvataggio dei dati trasporto"));
        return false;
    }
    return true;
}

} // namespace warf
