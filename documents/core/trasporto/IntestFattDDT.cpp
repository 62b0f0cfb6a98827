/*
 * Edits the invoicing data in the header of one document: invoice holder, payment, bank, agent,
 * currency and exemption letter. A TModoIntestazione names the header and row tables and switches
 * groups of fields on or off, so the same dialog serves several kinds of document. costruisci
 * creates and connects the widgets, leggi loads the record, and the holder and payment codes are
 * then decoded on short timers after a change. ButtonOkClick validates, settles whether prices
 * must change currency, updates the header, lets converti rewrite the rows and commits. All of
 * this runs in IBTransaction1 of the context behind the slot.
 */
#include "documents/core/trasporto/IntestFattDDT.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Returns false in every case, so a check can warn and fail in one statement, as VerificaPagamento
// does. campo may be null when no field should get the focus.
bool avviso(const QString& testo, QWidget* campo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    if (campo) campo->setFocus();
    return false;
}

// Precondition: numeroValido accepted the text, because the parse result is used without a test.
// Blank text becomes NULL and stays distinct from a stored 0.
QVariant numeroONull(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return QVariant();
    return plat::Decimal::fromText(testo)->toVariant();
}

// Uses the same parser as numeroONull, so the check and the later conversion cannot disagree.
bool numeroValido(const QString& testo) { return testo.trimmed().isEmpty() || plat::Decimal::fromText(testo).has_value(); }

// Opens `q` on the row of a payment term or bank (keyed by whole numbers,
// bound as :C); false, asking nothing, for a code that is no such number.
bool apriPerCodice(plat::Query& q, const QString& sql, const QString& codice)
{
    const std::optional<int> n = CodiceIntero(codice);
    if (!n) return false;
    q.setSql(sql);
    q.setParam(QStringLiteral("C"), *n);
    q.open();
    // On true the query stands on the row found, and the caller reads its fields directly.
    return !q.eof();
}

// Leaving a field runs `uscita`.
class FiltroUscita : public QObject {
public:
    // The filter is a child of the field it watches and is deleted with it, which is why
    // costruisci can create it without keeping the pointer.
    FiltroUscita(QWidget* campo, std::function<void()> uscita) : QObject(campo), uscita_(std::move(uscita))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Qt also sends FocusOut when the window is deactivated, not only when the user moves to
        // another field, so uscita must bear being run repeatedly.
        if (e->type() == QEvent::FocusOut) plat::runGuarded(uscita_);
        // False lets the widget handle the event as well; swallowing a FocusOut would leave its
        // cursor and focus drawing wrong.
        return false;
    }

private:
    std::function<void()> uscita_;
};

} // namespace

TIntestFattDDTForm::TIntestFattDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& idDdt, bool carico)
    : plat::Dialog(owner), slot_(slotModulo), id_(idDdt.trimmed()), carico_(carico)
{
    // The table names are kept twice, in modo_ and in the two members that the queries use, so
    // both are set together. The switches not set here keep the defaults of TModoIntestazione.
    modo_.Testata = testata_ = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    modo_.Righe = righe_ = carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    modo_.Info3 = !carico;
    costruisci();
    leggi();
}

TIntestFattDDTForm::TIntestFattDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& id,
                                       const TModoIntestazione& modo)
    : plat::Dialog(owner), slot_(slotModulo), id_(id.trimmed()), testata_(modo.Testata), righe_(modo.Righe), modo_(modo),
      carico_(false)
{
    // The order matters: leggi writes into widgets that costruisci creates, and relies on its
    // timers and signal connections.
    costruisci();
    leggi();
}

void TIntestFattDDTForm::costruisci()
{
    setObjectName(QStringLiteral("IntestFattDDTForm"));
    setCaption(QStringLiteral("Intestatario fattura"));
    // With CustomizeWindowHint only the listed hints apply, so the title bar shows no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto campo = [this](int lunghezza, bool soloLettura = false) {
        auto* e = new QLineEdit(this);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        e->setReadOnly(soloLettura);
        return e;
    };
    // Read-only on purpose of the flow: the holder code changes through the search button, never
    // by typing.
    EditIntestatario = campo(10, true);
    EditRagSoc = campo(0, true);
    EditIndirizzo = campo(0, true);
    EditCap = campo(0, true);
    EditCitta = campo(0, true);
    EditProvincia = campo(0, true);
    EditPI = campo(0, true);
    EditCF = campo(0, true);
    ButtonRicerca = new QPushButton(QStringLiteral("&Ricerca nuovo cliente"), this);
    ButtonPagamento = new QPushButton(QStringLiteral("&Pagamento"), this);
    EditPagamento = campo(10);
    EditDescrizionePagamento = campo(0, true);
    EditDecorrenza = campo(10);
    ButtonBanca = new QPushButton(QStringLiteral("&Banca"), this);
    EditBanca = campo(10);
    // The same 55 characters are used to cut the bank descriptions that the look-ups put in this
    // field.
    EditDescrizioneBanca = campo(55);
    EditABI = campo(8);
    EditCAB = campo(6);
    EditCC = campo(12);
    ComboAgente = new QComboBox(this);
    ComboDivisa = new QComboBox(this);
    EditCambio = campo(20);
    CheckMostraInValuta = new QCheckBox(QStringLiteral("Mostra in valuta"), this);
    EditInfo1 = campo(20);
    EditInfo2 = campo(20);
    EditProtocollo = campo(50);
    EditDataProtocollo = campo(10);
    EditSerDoc = campo(15);
    EditInfo3 = campo(50);
    for (QLineEdit* e : {EditCambio, EditInfo1, EditInfo2}) PuntoInVirgola(e);

    auto* radice = LayoutRadice = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    // Adds one grid row from left to right and moves r on; a null widget leaves its cell empty.
    auto riga = [&](QWidget* a, QWidget* b, QWidget* c = nullptr, QWidget* d = nullptr) {
        g->addWidget(a, r, 0);
        if (b) g->addWidget(b, r, 1);
        if (c) g->addWidget(c, r, 2);
        if (d) g->addWidget(d, r, 3);
        ++r;
    };
    auto etichetta = [this](const char* t, QWidget* w) { return EtichettaPulsante(QString::fromUtf8(t), w, this); };
    riga(new QLabel(QStringLiteral("Intestatario"), this), EditIntestatario, ButtonRicerca);
    riga(new QLabel(QStringLiteral("Ragione sociale"), this), EditRagSoc);
    riga(new QLabel(QStringLiteral("Indirizzo"), this), EditIndirizzo, EditCap);
    riga(new QLabel(QStringLiteral("Città"), this), EditCitta, EditProvincia);
    riga(new QLabel(QStringLiteral("P.I."), this), EditPI, new QLabel(QStringLiteral("C.F."), this), EditCF);
    riga(ButtonPagamento, EditPagamento, EditDescrizionePagamento);
    riga(etichetta("Decorrenza pagamento", EditDecorrenza), EditDecorrenza);
    riga(ButtonBanca, EditBanca, EditDescrizioneBanca);
    riga(etichetta("ABI", EditABI), EditABI, etichetta("CAB", EditCAB), EditCAB);
    riga(etichetta("c/c", EditCC), EditCC);
    LabelAgente = etichetta("Agente", ComboAgente);
    riga(LabelAgente, ComboAgente);
    riga(etichetta("Divisa", ComboDivisa), ComboDivisa, etichetta("Cambio", EditCambio), EditCambio);
    riga(CheckMostraInValuta, nullptr);
    riga(etichetta("Info 1", EditInfo1), EditInfo1, etichetta("Info 2", EditInfo2), EditInfo2);
    auto* labelProtocollo = EtichettaPulsante(QStringLiteral("Riferimento lettera esenzione"), EditProtocollo, this);
    auto* labelDataProt = EtichettaPulsante(QStringLiteral("Data prot. es."), EditDataProtocollo, this);
    riga(labelProtocollo, EditProtocollo, labelDataProt, EditDataProtocollo);
    auto* labelInfo3 = etichetta("Info 3", EditInfo3);
    auto* labelSerDoc = etichetta("Ser. Doc.", EditSerDoc);
    riga(labelSerDoc, EditSerDoc, labelInfo3, EditInfo3);
    LabelProtocollo = labelProtocollo;
    LabelDataProt = labelDataProt;
    LabelSerDoc = labelSerDoc;
    LabelInfo3 = labelInfo3;
    // Fields that the mode does not use are hidden but still created, so the rest of the code can
    // touch them without null tests.
    labelInfo3->setVisible(modo_.Info3);
    EditInfo3->setVisible(modo_.Info3);
    for (QWidget* w : std::initializer_list<QWidget*>{labelProtocollo, EditProtocollo, labelDataProt, EditDataProtocollo,
                                                      labelSerDoc, EditSerDoc})
        w->setVisible(modo_.DatiLettera);
    radice->addLayout(g);
    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    // The dialog follows the size its visible fields need, so it also shrinks when leggi hides the
    // agent row.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Wraps a handler so that it runs under plat::runGuarded with this dialog as parent; the
    // handler is copied into the connection.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    // Single-shot timers restarted on each change give one query per pause in typing. With 400 ms
    // for the payment, changes at 0, 200 and 450 ms lead to a single look-up at 850 ms.
    TimerIntestatario.setSingleShot(true);
    TimerIntestatario.setInterval(1000);
    TimerPagamento.setSingleShot(true);
    TimerPagamento.setInterval(400);
    connect(&TimerIntestatario, &QTimer::timeout, this, guard([this] { DecodificaIntestatario(); }));
    connect(&TimerPagamento, &QTimer::timeout, this, guard([this] { DecodificaPagamento(); }));
    // The old holder's address is cleared at once, so it never stands beside a new code while the
    // timer runs. textChanged also fires for setText, so the search button gets the decoding
    // without calling it.
    connect(EditIntestatario, &QLineEdit::textChanged, this, [this] {
        for (QLineEdit* e : {EditRagSoc, EditIndirizzo, EditCap, EditCitta, EditProvincia, EditPI, EditCF}) e->clear();
        TimerIntestatario.start();
    });
    // Same pattern as for the holder: a code that cannot be decoded later leaves the description
    // empty.
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        EditDescrizionePagamento->clear();
        TimerPagamento.start();
    });
    // The payment is checked when its field is left, and the rate follows the currency when the
    // combo is left.
    new FiltroUscita(EditPagamento, [this] { VerificaPagamento(); });
    new FiltroUscita(ComboDivisa, [this] { ComboDivisaExit(); });
    connect(ButtonRicerca, &QPushButton::clicked, this, guard([this] { ButtonRicercaClick(); }));
    connect(ButtonPagamento, &QPushButton::clicked, this, guard([this] { ButtonPagamentoClick(); }));
    connect(ButtonBanca, &QPushButton::clicked, this, guard([this] { ButtonBancaClick(); }));
    connect(labelProtocollo, &QPushButton::clicked, this, guard([this] { MostraRiepilogoEsenzione(); }));
    connect(labelDataProt, &QPushButton::clicked, this, guard([this] { MostraRiepilogoEsenzione(); }));
    connect(ButtonOk, &QPushButton::clicked, this, guard([this] { ButtonOkClick(); }));
}

void TIntestFattDDTForm::leggi()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, CAMBIO FROM DIVISE ORDER BY DESCRIZIONE"));
        q.open();
        // The empty item takes position 0, so item i + 1 belongs to codiciDivise_[i] and
        // cambiDivise_[i]. The two lists must grow together; the agents below follow the same
        // scheme.
        ComboDivisa->addItem(QString());
        for (; !q.eof(); q.next()) {
            codiciDivise_ << q.field(0)->asString();
            ComboDivisa->addItem(q.field(1)->asString());
            cambiDivise_ << q.field(2)->asString();
        }
    }
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM AGENTI ORDER BY DESCRIZIONE"));
        q.open();
        ComboAgente->addItem(QString());
        for (; !q.eof(); q.next()) {
            codiciAgenti_ << q.field(0)->asString();
            ComboAgente->addItem(q.field(1)->asString());
        }
    }
    bool ok = false;
    const qint64 id = id_.toLongLong(&ok);
    // Without a numeric id the dialog keeps its filled drop-down lists, but no header is loaded
    // and the rows are not looked up.
    if (!ok) return;
    plat::Query h(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A table name cannot be bound as a parameter, so it is joined into the text. The left join
    // still returns the header when its document type has no TIPIDOC row.
    h.setSql(QStringLiteral("SELECT A.*, B.COLLEGATOACLIOFOR FROM ") + testata_ +
             QStringLiteral(" A LEFT JOIN TIPIDOC B ON A.TIPODOCUMENTO = B.TIPODOCUMENTO WHERE A.ID = :ID"));
    h.setParam(QStringLiteral("ID"), id);
    h.open();
    if (!h.eof()) {
        auto t = [&](const char* c) { return h.fieldByName(QString::fromLatin1(c)).asString(); };
        // A null or invalid date shows as an empty field, which the save turns back into NULL.
        auto data = [&](const char* c) {
            const QDate d = h.fieldByName(QString::fromLatin1(c)).asDate();
            return d.isValid() ? plat::dateToStr(d) : QString();
        };
        EditIntestatario->setText(t("CODICEINTESTATARIOFATT"));
        EditPagamento->setText(t("CODICEPAGAMENTO"));
        EditDecorrenza->setText(data("DECORRENZAPAGAMENTO"));
        EditBanca->setText(t("CODICEBANCA"));
        EditDescrizioneBanca->setText(t("BANCA"));
        EditABI->setText(t("CODICEBANCAABI"));
        EditCAB->setText(t("CODICESPORTELLOCAB"));
        EditCC->setText(t("NCONTOCORRENTE"));
        EditInfo1->setText(t("INFO1"));
        EditInfo2->setText(t("INFO2"));
        // indexOf gives -1 for an unknown code, and adding 1 turns that into the empty item; the
        // code at index 2 selects item 3.
        ComboAgente->setCurrentIndex(codiciAgenti_.indexOf(t("AGENTE")) + 1);
        // Selecting the currency by code does not touch the rate, because ComboDivisaExit runs on
        // loss of focus only. The rate stored with the document therefore stays as loaded.
        ComboDivisa->setCurrentIndex(codiciDivise_.indexOf(t("DIVISA")) + 1);
        EditCambio->setText(t("CAMBIO"));
        // Remembers in which currency the stored prices are; ButtonOkClick converts only when the
        // check box differs from this.
        mostraCaricato_ = t("MOSTRAINVALUTA") == QLatin1String("1");
        CheckMostraInValuta->setChecked(mostraCaricato_);
        noteEsenzione_ = t("GENERARENOTEESENZIONE") == QLatin1String("1");
        if (modo_.DatiLettera) {
            EditProtocollo->setText(t("PROTOCOLLOESAGENZIAENTRATE"));
            EditDataProtocollo->setText(data("DATAPROTESAGENZIAENTRATE"));
            EditSerDoc->setText(t("SERDOC"));
        }
        // The document date and the customer of the document are kept for the exemption summary.
        // This customer can differ from the invoice holder shown in the dialog.
        dataDocumento_ = h.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        cliente_ = t("CODICECLIENTE");
        if (modo_.Info3) EditInfo3->setText(t("INFO3"));
        if (modo_.ModoFornitore && t("COLLEGATOACLIOFOR") == QLatin1String("F")) {
            // Must be set before the holder is decoded at the end of this method, because it
            // selects FORNITO in place of CLIENTI.
            tipoPersona_ = QStringLiteral("F");
            ButtonRicerca->setText(QStringLiteral("&Ricerca nuovo fornitore"));
            LabelAgente->hide();
            // The agent is only hidden: the combo keeps its selection, and the save still writes
            // it.
            ComboAgente->hide();
        }
    }
    h.close();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Only asks whether a row exists, so it stops at the first one and does not count them.
    q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + righe_ + QStringLiteral(" WHERE CODICEDOCUMENTO = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    haRighe_ = !q.eof();
    // The setText calls above started both timers. They are stopped and the decoding is done now,
    // so the dialog opens complete and the same queries do not run again a moment later.
    TimerIntestatario.stop();
    TimerPagamento.stop();
    DecodificaIntestatario();
    DecodificaPagamento();
}

// ---------------------------------------------------------------- decoders and look-ups

void TIntestFattDDTForm::DecodificaIntestatario()
{
    const QString codice = EditIntestatario->text();
    // Here and when no record is found, the address fields stay as the textChanged handler left
    // them, that is, empty.
    if (codice.isEmpty()) return;
    TTabXForm* ctx = (*slot_)->Contesto();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // In SQL, joining text with NULL gives NULL, so COALESCE drops the comma together with a
    // missing house number: "Via Roma" with 5 gives "Via Roma, 5", and with NULL just "Via Roma".
    q.setSql(QStringLiteral("SELECT RAGSOC, INDIRIZZO || COALESCE(', ' || NUMEROCIVICO, '') AS INDIRIZZO, CAP, CITTA, PROVINCIA, "
                            "PI, CF FROM ") +
             (tipoPersona_ == QLatin1String("F") ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI")) +
             QStringLiteral(" WHERE CODICE = :C"));
    q.setParam(QStringLiteral("C"), codice);
    q.open();
    if (q.eof()) return;
    // Filled by position, so these seven fields must keep the column order of the SELECT above.
    QLineEdit* campi[] = {EditRagSoc, EditIndirizzo, EditCap, EditCitta, EditProvincia, EditPI, EditCF};
    for (int i = 0; i < 7; ++i) campi[i]->setText(q.field(i)->asString());
}

void TIntestFattDDTForm::ButtonRicercaClick()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    TRichiestaApertura r;
    r.SlotContesto = (*slot_)->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    const bool fornitore = tipoPersona_ == QLatin1String("F");
    // A window that does not open and a search closed without a choice both leave the dialog
    // unchanged.
    if (!ApriFinestra(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r) || !r.Scelto) return;
    // A value the search did not supply reads as empty, so accepting the replacement below clears
    // that field. Using find avoids adding missing keys to the map.
    auto valore = [&](const char* c) {
        const auto it = r.Valori.find(QString::fromLatin1(c));
        return it == r.Valori.end() ? QString() : it->second.toString();
    };
    // The new holder is taken whatever the answer to the next question, which concerns only
    // payment, bank and agent.
    EditIntestatario->setText(valore("CODICE"));
    if (plat::messageDlg(QStringLiteral("Sostituisco tutti i dati già impostati?"), plat::MsgType::Confirmation,
                         plat::mbYes | plat::mbNo) == plat::mrYes) {
        EditPagamento->setText(valore("CODICEPAGAMENTO"));
        EditBanca->setText(valore("CODICEBANCA"));
        EditDescrizioneBanca->setText(valore("DESCRIZIONEBANCA").left(55));
        EditABI->setText(valore("CODICEBANCAABI"));
        EditCAB->setText(valore("CODICESPORTELLOCAB"));
        if (!fornitore) ComboAgente->setCurrentIndex(codiciAgenti_.indexOf(valore("AGENTE")) + 1);
    }
    if (fornitore) return;
    const QString protocollo = valore("PROTOCOLLOESAGENZIAENTRATE");
    const QString numero = valore("NUMPROTLETTESIVA");
    // A letter exists with a protocol or with a number other than blank and "0". An empty protocol
    // with "0" means none, while an empty protocol with "12" means there is one. Nothing is asked
    // when the exemption notes are already on.
    const bool lettera = !protocollo.isEmpty() || (!numero.isEmpty() && numero != QLatin1String("0"));
    if (!lettera || noteEsenzione_) return;
    QString riepilogo;
    (*slot_)->ComponiRiepilogoDatiEs(valore("CODICE"), dataDocumento_, riepilogo);
    if (plat::messageDlg(QStringLiteral("Attenzione: cliente con lettera di esenzione.\r\r") + riepilogo +
                             QStringLiteral("\rGenerare note di esenz. in fatt.?"),
                         plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrYes) {
        // The flag is saved for every mode, while the protocol and its date reach the database
        // only with modo_.DatiLettera.
        noteEsenzione_ = true;
        EditProtocollo->setText(protocollo);
        // Looks for the key first, because operator[] would insert it; a missing date stays
        // invalid and empties the field.
        const QDate d = r.Valori.count(QStringLiteral("DATAPROTESAGENZIAENTRATE"))
                            ? r.Valori[QStringLiteral("DATAPROTESAGENZIAENTRATE")].toDate()
                            : QDate();
        EditDataProtocollo->setText(d.isValid() ? plat::dateToStr(d) : QString());
    }
    Q_UNUSED(ctx);
}

void TIntestFattDDTForm::ButtonPagamentoClick()
{
    EditPagamento->setFocus();
    TTabXForm* ctx = (*slot_)->Contesto();
    TDataModuleAzinel* az = (*slot_)->ModuloAzinel;
    // The module may be absent, in which case 0 is passed as the hook number. The branch below
    // uses az without a test, so it relies on a false answer for a null module.
    if (UsaHookContabile(ctx, az, az ? az->NumRicercaPagamenti : 0)) {
        EditPagamento->setText(az->RicercaPagamentEst(EditPagamento->text()));
        return;
    }
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PAGAMENT"), 202, 53, 54,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditPagamento->text());
    QString risposta;
    // A cancelled search keeps the typed code.
    if (!EseguiRicerca(r, ctx->GetNumUser(), risposta)) return;
    EditPagamento->setFocus();
    // The change of text starts the payment timer, which then fills in the description.
    EditPagamento->setText(risposta);
}

void TIntestFattDDTForm::DecodificaPagamento()
{
    const QString codice = EditPagamento->text();
    if (codice.isEmpty()) return;
    TTabXForm* ctx = (*slot_)->Contesto();
    TDataModuleAzinel* az = (*slot_)->ModuloAzinel;
    // With the accounting hook in use the description comes from the module, and PAGAMENT is not
    // read.
    if (UsaHookContabile(ctx, az, az ? az->NumDecodificaPagamenti : 0)) {
        EditDescrizionePagamento->setText(az->DecodificaDescrizionePagamentEst(codice));
        return;
    }
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // For a non-numeric or unknown code the description stays empty; the warning is left to
    // VerificaPagamento.
    if (apriPerCodice(q, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :C"), codice))
        EditDescrizionePagamento->setText(q.field(0)->asString());
}

// Runs when the field is left and again on OK, so a save cannot go past an unknown code. No code
// at all is allowed.
bool TIntestFattDDTForm::VerificaPagamento()
{
    const QString codice = EditPagamento->text();
    if (codice.isEmpty()) return true;
    TTabXForm* ctx = (*slot_)->Contesto();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    if (apriPerCodice(q, QStringLiteral("SELECT 1 FROM PAGAMENT WHERE CODICE = :C"), codice)) return true;
    // Clearing before the warning matters: the message box moves the focus, and a further FocusOut
    // then finds an empty code and returns without warning a second time.
    EditPagamento->clear();
    return avviso(QString::fromUtf8("Attenzione: è stato impostato un pagamento non codificato"), EditPagamento);
}

void TIntestFattDDTForm::ButtonBancaClick()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("BANCHE"), 202, 41, 42,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Est.")},
                    {QStringLiteral("CODICEBANCAABI"), QStringLiteral("Cod. Banca ABI")},
                    {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("Cod. Sport. CAB")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditBanca->text());
    QString risposta;
    if (!EseguiRicerca(r, ctx->GetNumUser(), risposta) || risposta.isEmpty()) return;
    // The old bank's details go first, so they cannot remain beside the new code if it has no
    // BANCHE row.
    for (QLineEdit* e : {EditABI, EditCAB, EditDescrizioneBanca, EditCC}) e->clear();
    EditBanca->setText(risposta);
    // The bank field has no timer or change handler, so the look-up must be called here. A bank
    // code typed by hand changes none of the other fields, which remain editable.
    DecodificaBanca();
}

void TIntestFattDDTForm::DecodificaBanca()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    if (!apriPerCodice(q, QStringLiteral("SELECT DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO FROM BANCHE "
                                         "WHERE CODICE = :C"),
                       EditBanca->text()))
        return;
    const QString agenzia = q.field(1)->asString();
    // A description "Credito" with agency "12" becomes "Credito Ag. 12"; without an agency the
    // description stands alone.
    const QString descrizione = agenzia.isEmpty() ? q.field(0)->asString() : q.field(0)->asString() + QStringLiteral(" Ag. ") + agenzia;
    EditDescrizioneBanca->setText(descrizione.left(55));
    EditABI->setText(q.field(2)->asString());
    EditCAB->setText(q.field(3)->asString());
    EditCC->setText(q.field(4)->asString());
}

void TIntestFattDDTForm::ComboDivisaExit()
{
    // With no currency chosen the rate stays as it is.
    const int i = ComboDivisa->currentIndex();
    // Position 2 reads cambiDivise_[1]. Leaving the combo replaces a rate typed by hand, even when
    // the currency itself was not changed.
    if (i >= 1 && i <= cambiDivise_.size()) EditCambio->setText(cambiDivise_[i - 1]);
}

void TIntestFattDDTForm::MostraRiepilogoEsenzione()
{
    // There is no summary for incoming notes or for modes without letter data.
    if (carico_ || !modo_.DatiLettera) return;
    QString riepilogo;
    (*slot_)->ComponiRiepilogoDatiEs(cliente_, dataDocumento_, riepilogo);
    plat::messageDlg(riepilogo, plat::MsgType::Information, plat::mbOK);
}

// ---------------------------------------------------------------- save

bool TIntestFattDDTForm::converti(long double cambio, bool inValuta)
{
    // Rewrites price and amount of the priced rows, then the taxable total in the header. It
    // neither commits nor rolls back: errors leave as exceptions, and ButtonOkClick undoes the
    // header update along with them. The caller must pass a rate above 0.001 in absolute value,
    // since one direction divides by it.
    TTabXForm* ctx = (*slot_)->Contesto();
    const int decimali = (*slot_)->ModuloMagazzino->Decimali;
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Rows without a price are left as they are and add nothing to the new total.
    q.setSql(QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITAINCIFRE, SCONTO, SCONTO2, SCONTO3 FROM ") + righe_ +
             QStringLiteral(" WHERE CODICEDOCUMENTO = :ID AND PREZZOUNITARIO IS NOT NULL ORDER BY NRIGA"));
    q.setParam(QStringLiteral("ID"), id_.toLongLong());
    q.open();
    struct Riga {
        int nriga;
        double prezzo, importo;
    };
    // The results are collected first and written after the query is closed, so the rows are not
    // updated while they are still being read.
    std::vector<Riga> nuove;
    long double somma = 0;
    for (; !q.eof(); q.next()) {
        const long double prezzo = q.field(1)->asFloat();
        // The rate is the amount of currency per unit of base currency: at 1.25 a price of 100
        // becomes 125, and 125 divided by 1.25 gives 100 again.
        const long double convertito = inValuta ? prezzo * cambio : prezzo / cambio;
        // The amount is worked out from the converted price before rounding. Price and amount are
        // then rounded separately, so a rounding error in the price is not multiplied by the
        // quantity.
        const long double importo =
            carico_ ? (*slot_)->ImportoRigaDDTCar(convertito, q.field(2)->asFloat(), q.field(3)->asFloat(), q.field(4)->asFloat(),
                                                   q.field(5)->asFloat())
                    : (*slot_)->ImportoRigaDDT(convertito, q.field(2)->asFloat(), q.field(3)->asFloat(), q.field(4)->asFloat(),
                                               q.field(5)->asFloat());
        const double arrotondato = Arrotonda(decimali, importo);
        nuove.push_back({q.field(0)->asInteger(), Arrotonda(decimali, convertito), arrotondato});
        // Adds the rounded amounts, so the total matches the sum of the amounts stored in the
        // rows.
        somma += arrotondato;
    }
    q.close();
    for (const Riga& r : nuove) {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("UPDATE ") + righe_ +
                  QStringLiteral(" SET PREZZOUNITARIO = :P, IMPORTO = :I WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"));
        st.setParam(QStringLiteral("P"), r.prezzo);
        st.setParam(QStringLiteral("I"), r.importo);
        st.setParam(QStringLiteral("ID"), id_.toLongLong());
        st.setParam(QStringLiteral("N"), r.nriga);
        st.execute();
    }
    plat::Statement t(&ctx->IBDatabase1, &ctx->IBTransaction1);
    t.setSql(QStringLiteral("UPDATE ") + testata_ + QStringLiteral(" SET TOTALEIMPONIBILE = :T WHERE ID = :ID"));
    // The second rounding removes the small binary remainder that adding floating-point numbers
    // can leave.
    t.setParam(QStringLiteral("T"), Arrotonda(decimali, somma));
    t.setParam(QStringLiteral("ID"), id_.toLongLong());
    t.execute();
    return true;
}

void TIntestFattDDTForm::ButtonOkClick()
{
    // The checks run one at a time and stop at the first failure with the focus on its field. The
    // header is not touched until all of them have passed.
    if (!numeroValido(EditInfo1->text())) {
        avviso(QStringLiteral("Specificare un valore numerico valido per \"Info 1\""), EditInfo1);
        return;
    }
    if (!numeroValido(EditInfo2->text())) {
        avviso(QStringLiteral("Specificare un valore numerico valido per \"Info 2\""), EditInfo2);
        return;
    }
    if (!numeroValido(EditCambio->text())) {
        avviso(QStringLiteral("Specificare un valore numerico valido per \"Cambio\""), EditCambio);
        return;
    }
    // A blank rate counts as 0 here, which the conversion test below refuses; in the header it is
    // still stored as NULL.
    const long double cambio = EditCambio->text().trimmed().isEmpty() ? 0 : plat::Decimal::fromText(EditCambio->text())->toDouble();
    // Both dates start invalid and stay so for blank fields, and an invalid date is saved as NULL.
    // The checks below fill them while testing the text.
    QDate decorrenza, dataProtocollo;
    if (!EditDecorrenza->text().trimmed().isEmpty() && !plat::strToDate(EditDecorrenza->text(), decorrenza)) {
        avviso(QStringLiteral("Specificare una data valida per \"Decorrenza pagamento\""), EditDecorrenza);
        return;
    }
    if (modo_.DatiLettera && !EditDataProtocollo->text().trimmed().isEmpty() &&
        !plat::strToDate(EditDataProtocollo->text(), dataProtocollo)) {
        avviso(modo_.MessaggioDataProt, EditDataProtocollo);
        return;
    }
    // Position 0 is the empty item and -1 means no selection; neither names a currency.
    if (CheckMostraInValuta->isChecked() && ComboDivisa->currentIndex() <= 0) {
        avviso(QString::fromUtf8("Attenzione: non è possibile mostrare in valuta senza specificare la divisa"), ComboDivisa);
        return;
    }
    if (!VerificaPagamento()) return;
    if (!VerificheAggiuntive()) return;

    // 0: no conversion; 1: into the currency; 2: into the base currency.
    int conversione = 0;
    // Compared with the state at load, so ticking and unticking the box before OK asks nothing and
    // converts nothing.
    if (modo_.Conversione && CheckMostraInValuta->isChecked() != mostraCaricato_) {
        const bool inValuta = CheckMostraInValuta->isChecked();
        const QString domanda = inValuta ? QStringLiteral("È stato richiesto di mostrare il documento in valuta, procedo?")
                                         : QStringLiteral("È stato richiesto di mostrare il documento in divisa base, procedo?");
        if (plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) != plat::mrYes) {
            // A refusal puts the box back but does not stop the save: the other changes are stored
            // without conversion. The two failure cases below behave the same way when the rate is
            // missing.
            CheckMostraInValuta->setChecked(!inValuta);
        } else if (haRighe_) {
            // Keeps converti from dividing by zero or nearly zero. A blank rate and 0.0005 are
            // refused, 0.0075 passes. Without rows this test is skipped and only the flag changes.
            if (std::fabs(double(cambio)) <= 0.001) {
                plat::messageDlg(inValuta ? QStringLiteral("Per poter convertire in valuta inserire un cambio o eliminare tutte le righe "
                                                           "e tutti i valori")
                                          : QStringLiteral("Per poter convertire in euro inserire un cambio o eliminare tutte le righe e "
                                                           "tutti i valori"),
                                 plat::MsgType::Warning, plat::mbOK);
                CheckMostraInValuta->setChecked(!inValuta);
            } else {
                conversione = inValuta ? 1 : 2;
            }
        }
    }

    TTabXForm* ctx = (*slot_)->Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    auto testo = [](QLineEdit* e) { return TestoONull(e->text()); };
    const int agente = ComboAgente->currentIndex();
    const int divisa = ComboDivisa->currentIndex();
    try {
        tr.startIfNeeded();
        // The statement is put together in pieces. A parameter in an optional piece must be bound
        // under the same condition further down, or text and bindings no longer match.
        QString sql = QStringLiteral(
            "UPDATE %1 SET CODICEINTESTATARIOFATT = :INTEST, CODICEPAGAMENTO = :PAG, DECORRENZAPAGAMENTO = :DEC, "
            "CODICEBANCA = :BANCA, BANCA = :DBANCA, CODICEBANCAABI = :ABI, CODICESPORTELLOCAB = :CAB, NCONTOCORRENTE = :CC, "
            "INFO1 = :INFO1, INFO2 = :INFO2, DIVISA = :DIVISA, CAMBIO = :CAMBIO, MOSTRAINVALUTA = :MOSTRA, AGENTE = :AGENTE, "
            "GENERARENOTEESENZIONE = :ESENZ")
                          .arg(testata_);
        if (modo_.DatiLettera)
            sql += QStringLiteral(", PROTOCOLLOESAGENZIAENTRATE = :PROT, DATAPROTESAGENZIAENTRATE = :DPROT, SERDOC = :SERDOC");
        // The transport and packing charges sit in the header, so they are converted here and not
        // in converti. R and R2 carry the same rate, and COALESCE turns a missing charge into 0.
        if (conversione == 1)
            sql += QStringLiteral(", SPESETRASPORTO = COALESCE(SPESETRASPORTO, 0) * :R, SPESEIMBALLO = COALESCE(SPESEIMBALLO, 0) * :R2");
        if (conversione == 2)
            sql += QStringLiteral(", SPESETRASPORTO = COALESCE(SPESETRASPORTO, 0) / :R, SPESEIMBALLO = COALESCE(SPESEIMBALLO, 0) / :R2");
        if (modo_.Info3) sql += QStringLiteral(", INFO3 = :INFO3");
        ParametriSql altri;
        // Can add columns with their parameters, so it must run before the WHERE clause is
        // appended; the collected values are bound in the loop below.
        ColonneAggiuntive(sql, altri);
        sql += QStringLiteral(" WHERE ID = :ID");
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(sql);
        st.setParam(QStringLiteral("INTEST"), testo(EditIntestatario));
        st.setParam(QStringLiteral("PAG"), testo(EditPagamento));
        st.setParam(QStringLiteral("DEC"), decorrenza.isValid() ? QVariant(decorrenza) : QVariant());
        st.setParam(QStringLiteral("BANCA"), testo(EditBanca));
        st.setParam(QStringLiteral("DBANCA"), testo(EditDescrizioneBanca));
        st.setParam(QStringLiteral("ABI"), testo(EditABI));
        st.setParam(QStringLiteral("CAB"), testo(EditCAB));
        st.setParam(QStringLiteral("CC"), testo(EditCC));
        st.setParam(QStringLiteral("INFO1"), numeroONull(EditInfo1->text()));
        st.setParam(QStringLiteral("INFO2"), numeroONull(EditInfo2->text()));
        // Position 0 or -1 stores NULL; otherwise the code is one place lower than the item, as in
        // leggi.
        st.setParam(QStringLiteral("DIVISA"), divisa >= 1 ? QVariant(codiciDivise_[divisa - 1]) : QVariant());
        st.setParam(QStringLiteral("CAMBIO"), numeroONull(EditCambio->text()));
        // Read only now, because the conversion questions above may have put the box back.
        st.setParam(QStringLiteral("MOSTRA"), CheckMostraInValuta->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        st.setParam(QStringLiteral("AGENTE"), agente >= 1 ? QVariant(codiciAgenti_[agente - 1]) : QVariant());
        st.setParam(QStringLiteral("ESENZ"), noteEsenzione_ ? QStringLiteral("1") : QStringLiteral("0"));
        if (modo_.DatiLettera) {
            st.setParam(QStringLiteral("PROT"), testo(EditProtocollo));
            st.setParam(QStringLiteral("DPROT"), dataProtocollo.isValid() ? QVariant(dataProtocollo) : QVariant());
            st.setParam(QStringLiteral("SERDOC"), testo(EditSerDoc));
        }
        if (conversione) {
            st.setParam(QStringLiteral("R"), double(cambio));
            st.setParam(QStringLiteral("R2"), double(cambio));
        }
        if (modo_.Info3) st.setParam(QStringLiteral("INFO3"), testo(EditInfo3));
        for (const auto& [nome, valore] : altri) st.setParam(nome, valore);
        st.setParam(QStringLiteral("ID"), id_.toLongLong());
        st.execute();
    } catch (const std::exception&) {
        // Undoes everything pending in the shared transaction, not just this update, and keeps the
        // transaction open for further use. A failure of the rollback itself is swallowed so that
        // the message still appears.
        try { tr.rollbackRetaining(); } catch (...) {}
        plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei dati di fatturazione"), plat::MsgType::Error,
                         plat::mbOK);
        return;
    }
    // Header, converted rows and total are stored as one unit: a failure
    // leaves the note as it was and the dialog open.
    if (conversione) {
        try {
            converti(cambio, conversione == 1);
        } catch (const std::exception&) {
            try { tr.rollbackRetaining(); } catch (...) {}
            plat::messageDlg(QStringLiteral("Errore interno durante la conversione della valuta"), plat::MsgType::Error, plat::mbOK);
            // The stored prices are still in the currency they were loaded in, so the box returns
            // to that state.
            CheckMostraInValuta->setChecked(mostraCaricato_);
            return;
        }
    }
    try {
        // Also commits any other work pending in this transaction, which stays open afterwards.
        tr.commitRetaining();
    } catch (const std::exception&) {
        try { tr.rollbackRetaining(); } catch (...) {}
        plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei dati di fatturazione"), plat::MsgType::Error,
                         plat::mbOK);
        return;
    }
    // Updated only after a successful commit, so a second OK on the same dialog object would not
    // convert the prices again.
    mostraCaricato_ = CheckMostraInValuta->isChecked();
    setModalResult(plat::mrOk);
}

} // namespace warf
