/*
 * Loads one sales or purchase invoice's transport data into a dialog, lets the user edit it and
 * writes it back with a single UPDATE. The constructor builds the controls, connects them and then
 * calls leggi, which fills them from the table that tabella picks by Acquisto. The button handlers
 * change only the controls and a few members, so nothing reaches the invoice until
 * ChiusuraFinestra has checked the input. The transport charge has no control of its own: it
 * travels as text in SpeseTrasporto, and its difference from speseLette_ after a save tells the
 * registered opener to recompute the invoice totals.
 */
#include "documents/invoices/dialogs/AccForm.h"
#include "documents/invoices/dialogs/Pagina2FT.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/core/trasporto/RegoleTrasporto.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The result is handed on as ChiusuraFinestra's own, so a failed check can warn and return in one
// statement.
bool avviso(const QString& testo, QWidget* campo) { return AvvisoTrasporto(testo, campo); }

// A typed text as the archive keeps it: single quotes become "´"; NULL
// when empty.
QVariant testo(const QString& t) { return TestoONull(SostituisciApici(t, QString::fromUtf8("´"))); }

QVariant numeroONull(const QString& t) { return NumeroTrasportoONull(t); }

bool numeroValido(const QString& t) { return NumeroTrasportoValido(t); }

} // namespace

// modulo must not be null, because the initializer list already asks it for the context. The
// controls have to exist before leggi runs at the end, since leggi writes straight into them.
TAccForm::TAccForm(QWidget* owner, TDataModuleLert* modulo, const QString& idDocumento, bool acquisto)
    : plat::Dialog(owner), ModuloDoc(modulo), Contesto(modulo->Contesto()), Acquisto(acquisto),
      IDDocumento(idDocumento.trimmed())
{
    setObjectName(QStringLiteral("AccForm"));
    setCaption(QStringLiteral("Dati documento accompagnatorio"));
    // The icon is optional: when the file is not in the program folder the window keeps its
    // default one.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));

    // The length limit matters at save time: ChiusuraFinestra writes these texts without cutting
    // them, so the control is what keeps an address within 64 characters. A length of 0 would
    // leave Qt's own limit in place.
    auto linea = [this](const char* nome, int lunghezza) {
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
    // A plain text edit has no maximum length, unlike the line edits, so the limit on this text is
    // applied when it is saved.
    MemoRagSocDest = new QPlainTextEdit(this);
    MemoRagSocDest->setObjectName(QStringLiteral("MemoRagSocDest"));
    MemoRagSocDest->setFixedHeight(44);
    EditIndirizzoDest = linea("EditIndirizzoDest", 64);
    EditCapDest = linea("EditCapDest", 10);
    EditCittaDest = linea("EditCittaDest", 64);
    EditProvinciaDest = linea("EditProvinciaDest", 4);
    EditNazioneDest = linea("EditNazioneDest", 32);
    ComboPorto = scelta("ComboPorto");
    ComboTrasportoACura = scelta("ComboTrasportoACura");
    // The blank first entry stands for no choice, and leggi falls back to it. The text itself is
    // stored in TRASPORTOACURA, and ComboTrasportoACuraChange compares it with "VETTORE", so a
    // renamed entry must be changed there as well.
    ComboTrasportoACura->addItems({QString(), QStringLiteral("MITTENTE"), QStringLiteral("DESTINATARIO"), QStringLiteral("VETTORE")});
    ComboVettore = scelta("ComboVettore");
    ComboAspettoBeni = scelta("ComboAspettoBeni");
    // The combo has a line edit only once it is editable; before this call lineEdit() returns null
    // and the next line would crash.
    ComboAspettoBeni->setEditable(true);
    ComboAspettoBeni->lineEdit()->setMaxLength(40);
    // Port and carrier are read and saved as codes through these two objects, not through the
    // combos' visible text. VettorePrecedente, by contrast, compares the visible text.
    Porto = new TComboCodici(this, ComboPorto);
    Vettore = new TComboCodici(this, ComboVettore);
    EditDataInizioTrasp = linea("EditDataInizioTrasp", 10);
    EditOraInizioTrasp = linea("EditOraInizioTrasp", 8);
    EditPeso = linea("EditPeso", 18);
    EditColli = linea("EditColli", 9);
    EditDataMerce = linea("EditDataMerce", 10);
    PuntoInVirgola(EditPeso);

    ButtonDataInizioTrasp = EtichettaPulsante(QStringLiteral("Data inizio trasp."), EditDataInizioTrasp, this);
    ButtonOra = EtichettaPulsante(QStringLiteral("Ora"), EditOraInizioTrasp, this);
    ButtonPeso = EtichettaPulsante(QStringLiteral("Peso"), EditPeso, this);
    ButtonVettore = EtichettaPulsante(QStringLiteral("&Vettore"), ComboVettore, this);
    // The caption depends on the kind of invoice, and ChiusuraFinestra quotes it from the button
    // in its message about an invalid date.
    ButtonDataMerce = EtichettaPulsante(Acquisto ? QStringLiteral("Data arr. merce") : QStringLiteral("Data part. merce"),
                                        EditDataMerce, this);
    ButtonDestinatario1 = new QPushButton(QStringLiteral("Destinatario &1"), this);
    ButtonDestinatario2 = new QPushButton(QStringLiteral("Destinatario &2"), this);

    auto* radice = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    // Puts one or two pairs of widgets on a grid row, in columns 0-1 and 2-3, and moves r to the
    // next row.
    auto riga = [&](QWidget* e1, QWidget* w1, QWidget* e2 = nullptr, QWidget* w2 = nullptr) {
        g->addWidget(e1, r, 0);
        g->addWidget(w1, r, 1);
        if (e2) g->addWidget(e2, r, 2);
        if (w2) g->addWidget(w2, r, 3);
        ++r;
    };
    riga(EtichettaPulsante(QStringLiteral("Rag.Soc."), MemoRagSocDest, this), MemoRagSocDest, ButtonDestinatario1,
         ButtonDestinatario2);
    riga(EtichettaPulsante(QStringLiteral("Indirizzo"), EditIndirizzoDest, this), EditIndirizzoDest,
         EtichettaPulsante(QStringLiteral("CAP"), EditCapDest, this), EditCapDest);
    riga(EtichettaPulsante(QString::fromUtf8("Città"), EditCittaDest, this), EditCittaDest,
         EtichettaPulsante(QStringLiteral("Prov."), EditProvinciaDest, this), EditProvinciaDest);
    riga(EtichettaPulsante(QStringLiteral("Nazione"), EditNazioneDest, this), EditNazioneDest);
    riga(EtichettaPulsante(QStringLiteral("Porto"), ComboPorto, this), ComboPorto,
         EtichettaPulsante(QStringLiteral("A cura del"), ComboTrasportoACura, this), ComboTrasportoACura);
    riga(ButtonVettore, ComboVettore);
    riga(ButtonDataInizioTrasp, EditDataInizioTrasp, ButtonOra, EditOraInizioTrasp);
    riga(ButtonPeso, EditPeso, EtichettaPulsante(QStringLiteral("Colli"), EditColli, this), EditColli);
    riga(EtichettaPulsante(QStringLiteral("Aspetto Beni"), ComboAspettoBeni, this), ComboAspettoBeni, ButtonDataMerce,
         EditDataMerce);

    // The nine calls above leave r at 9, the first free row, from which the cash-on-delivery
    // controls go on in the same grid.
    const TContrassegnoTrasporto c = CreaContrassegnoTrasporto(this, g, r, nullptr);
    CheckContrassegno = c.Check;
    PanelContrassegno = c.Panel;
    EditImportoContrassegno = c.Importo;
    ButtonImportoContrassegno = c.ButtonImporto;
    LabelModalitaIncasso = c.ModalitaIncasso;
    EditMail = c.Mail;
    EditTelefono = c.Telefono;
    EditServizi = c.Servizi;
    radice->addLayout(g);
    // On a purchase invoice these controls are hidden but still exist, so the pointers stay valid.
    // leggi does not fill them and the save leaves their columns out.
    for (QWidget* w : c.Visibili) w->setVisible(!Acquisto);

    // The flag is passed by address and the check as a callback, so the shared buttons can work on
    // this dialog's state. The opener reads ConfermaConStampa after the dialog has closed.
    const TPulsantiTrasporto p = CreaPulsantiTrasporto(this, radice, QStringLiteral("&Default"), &ConfermaConStampa,
                                                       [this] { return ChiusuraFinestra(); });
    ButtonDefault = p.Default;
    ButtonOk = p.Ok;
    ButtonOkStampa = p.OkStampa;
    ButtonCancel = p.Cancel;

    // Wraps a handler so that it runs through runGuarded with this dialog. f is captured by copy
    // because the connection outlives the constructor's scope.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    connect(ButtonDefault, &QPushButton::clicked, this, guard([this] { ButtonDefaultClick(); }));
    connect(ButtonDestinatario1, &QPushButton::clicked, this, guard([this] { ButtonDestinatarioClick(1); }));
    connect(ButtonDestinatario2, &QPushButton::clicked, this, guard([this] { ButtonDestinatarioClick(2); }));
    connect(ButtonDataInizioTrasp, &QPushButton::clicked, this, guard([this] { ButtonDataInizioTraspClick(); }));
    connect(ButtonOra, &QPushButton::clicked, this, guard([this] { ButtonOraClick(); }));
    connect(ButtonPeso, &QPushButton::clicked, this, guard([this] { ButtonPesoClick(); }));
    connect(ButtonImportoContrassegno, &QPushButton::clicked, this, guard([this] { ButtonImportoContrassegnoClick(); }));
    // The activated signal is raised by the user's choice and not by setCurrentIndex, so filling
    // the combos from leggi does not start the carrier question.
    connect(ComboTrasportoACura, &QComboBox::activated, this, guard([this] { ComboTrasportoACuraChange(); }));
    connect(ComboVettore, &QComboBox::activated, this, guard([this] { ComboVettoreChange(); }));
    ComboVettore->installEventFilter(this);
    leggi();
    // Taken after leggi, so the carrier read from the invoice is the one the first change is
    // compared with.
    VettorePrecedente = ComboVettore->currentText();
}

bool TAccForm::eventFilter(QObject* o, QEvent* e)
{
    // Each time the carrier combo gains the focus, the carrier shown becomes the one to compare
    // with. This also takes in a carrier set by code, which raises no activated signal. The event
    // still goes on to the base class, so the combo behaves as usual.
    if (o == ComboVettore && e->type() == QEvent::FocusIn) ComboVettoreEnter();
    return plat::Dialog::eventFilter(o, e);
}

// Fills the lists first, then the fields. If the id is not a number or no row has it, the method
// stops with the lists loaded and the fields unfilled; CodiceCliFor is then empty, and the two
// recipient buttons answer with a warning.
void TAccForm::leggi()
{
    // The lists come before the invoice because the codes read further down are selected in them.
    CaricaCodiciTrasporto(Contesto, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM PORTO ORDER BY DESCRIZIONE"), Porto);
    CaricaCodiciTrasporto(Contesto, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM VETTORI ORDER BY DESCRIZIONE"), Vettore);
    CaricaAspettoBeni(Contesto, ComboAspettoBeni);
    bool ok = false;
    const qint64 id = IDDocumento.toLongLong(&ok);
    if (!ok) return;
    plat::Query h(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
    h.setSql(QStringLiteral("SELECT * FROM ") + tabella() + QStringLiteral(" WHERE ID = :ID"));
    h.setParam(QStringLiteral("ID"), id);
    h.open();
    if (h.eof()) return;
    // A column the table lacks and a NULL both give an empty text, so SELECT * can serve both
    // invoice tables.
    auto t = [&](const char* c) {
        const plat::Field* f = h.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString() : QString();
    };
    // The same for dates: missing, NULL or invalid leaves the field blank.
    auto data = [&](const char* c) {
        const plat::Field* f = h.findField(QString::fromLatin1(c));
        const QDate d = f && !f->isNull() ? f->asDate() : QDate();
        return d.isValid() ? plat::dateToStr(d) : QString();
    };
    // The code of the customer or supplier, kept for ButtonDestinatarioClick, which looks up the
    // alternative addresses with it.
    CodiceCliFor = t(Acquisto ? "CODICEFORNITORE" : "CODICECLIENTE");
    MemoRagSocDest->setPlainText(t("RAGSOCDEST"));
    EditIndirizzoDest->setText(t("INDIRIZZODEST"));
    EditCapDest->setText(t("CAPDEST"));
    EditCittaDest->setText(t("CITTADEST"));
    EditProvinciaDest->setText(t("PROVINCIADEST"));
    EditNazioneDest->setText(t("NAZIONEDEST"));
    Porto->SettaValore(t("PORTO"));
    // findText returns -1 for a text not in the list, and max turns that into 0, the blank entry.
    ComboTrasportoACura->setCurrentIndex(std::max(0, ComboTrasportoACura->findText(t("TRASPORTOACURA"))));
    Vettore->SettaValore(t("VETTORE"));
    EditDataInizioTrasp->setText(data("DATAINIZIOTRASP"));
    const plat::Field* o = h.findField(QStringLiteral("ORAINIZIOTRASP"));
    // The driver's value may be a time or something else. A QTime is formatted by the transport
    // rule, other types are shown as their own text, and a NULL gives a blank field.
    const QVariant ora = o && !o->isNull() ? o->value() : QVariant();
    EditOraInizioTrasp->setText(ora.typeId() == QMetaType::QTime ? TestoOraTrasporto(ora.toTime()) : ora.toString());
    EditPeso->setText(t("PESO"));
    EditColli->setText(t("COLLI"));
    ComboAspettoBeni->setCurrentText(t("ASPETTOBENI"));
    // Both members start from the same text, because the check after the save compares texts and
    // not numbers.
    SpeseTrasporto = speseLette_ = t("SPESETRASPORTO");
    EditDataMerce->setText(data(Acquisto ? "DATAARRIVOMERCE" : "DATAPARTENZAMERCE"));
    if (Acquisto) {
        TotaleDocumento = 0;
    } else {
        CheckContrassegno->setChecked(t("CONTRASSEGNO") == QLatin1String("1"));
        // The panel is set directly, because setting a box to the state it already has emits no
        // toggled signal.
        PanelContrassegno->setVisible(CheckContrassegno->isChecked());
        EditImportoContrassegno->setText(t("IMPORTOCONTRASSEGNO"));
        double totale = 0;
        plat::strToFloat(t("TOTALEDOCUMENTO"), totale);
        TotaleDocumento = totale;
        UpdateModalitaIncasso(t("PAGAMENTO"));
        EditMail->setText(t("TRASPORTO_MAIL"));
        EditTelefono->setText(t("TRASPORTO_TELEFONO"));
        EditServizi->setText(t("TRASPORTO_SERVIZI"));
    }
    h.close();
}

void TAccForm::UpdateModalitaIncasso(const QString& pagamento)
{
    LabelModalitaIncasso->setText(ModalitaIncasso(Contesto, pagamento));
}

// ---------------------------------------------------------------- fields

void TAccForm::ButtonDefaultClick()
{
    if (plat::messageDlg(QStringLiteral("Assegnare i dati di trasporto di default?"), plat::MsgType::Confirmation,
                         plat::mbYes | plat::mbNo) != plat::mrYes)
        return;
    // The shared rule receives pointers to this dialog's controls. The transport charge is not
    // among them, so SpeseTrasporto stays as it is.
    TCampiDefaultTrasporto c;
    c.Porto = Porto;
    c.Vettore = Vettore;
    c.ACura = ComboTrasportoACura;
    c.Aspetto = ComboAspettoBeni;
    c.DataInizio = EditDataInizioTrasp;
    c.Ora = EditOraInizioTrasp;
    c.Peso = EditPeso;
    c.Colli = EditColli;
    ApplicaDefaultTrasporto(Contesto, c);
}

// n becomes part of the column names, so it must be 1 or 2. With n = 2 on a sales invoice the
// query reads DRAGSOC2, DINDIRIZZO2 and so on from CLIENTI.
void TAccForm::ButtonDestinatarioClick(int n)
{
    if (CodiceCliFor.isEmpty()) {
        avviso(Acquisto ? QStringLiteral("Nessun fornitore specificato nel documento")
                        : QStringLiteral("Nessun cliente specificato nel documento"),
               nullptr);
        return;
    }
    const QString chi = Acquisto ? QStringLiteral("fornitore") : QStringLiteral("cliente");
    if (plat::messageDlg(QStringLiteral("Riportare i dati di \"Destinatario %1\" del %2?").arg(n).arg(chi),
                         plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrNo)
        return;
    const QString k = QString::number(n);
    Contesto->IBTransaction1.startIfNeeded();
    plat::Query q(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
    // Column and table names cannot be bound as parameters, so they are put into the text; the
    // customer or supplier code is bound. The two-argument arg replaces both markers in one pass.
    q.setSql(QStringLiteral("SELECT DRAGSOC%1, DINDIRIZZO%1, DCAP%1, DCITTA%1, DPROVINCIA%1, DNAZIONE%1 FROM %2 WHERE CODICE = :C")
                 .arg(k, Acquisto ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI")));
    q.setParam(QStringLiteral("C"), CodiceCliFor);
    q.open();
    // With no such record the destination already typed is kept.
    if (q.eof()) return;
    auto v = [&q](int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString(); };
    MemoRagSocDest->setPlainText(v(0));
    // The order must follow the SELECT list: position 0 went into the memo, so control i takes
    // field i + 1, from DINDIRIZZO at 1 to DNAZIONE at 5.
    QLineEdit* const campi[] = {EditIndirizzoDest, EditCapDest, EditCittaDest, EditProvinciaDest, EditNazioneDest};
    for (int i = 0; i < 5; ++i) campi[i]->setText(v(i + 1));
}

void TAccForm::ButtonPesoClick()
{
    // The focus moves first, so the button also works as a plain label when a weight is already
    // there. Only a blank field gets the weight worked out from the invoice rows.
    EditPeso->setFocus();
    if (!EditPeso->text().trimmed().isEmpty()) return;
    EditPeso->setText(PesoRigheArrotondato(ModuloDoc, Acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"),
                                           IDDocumento));
}

void TAccForm::ButtonDataInizioTraspClick()
{
    // A date already typed is never replaced; today's is offered only for a blank field.
    if (EditDataInizioTrasp->text().trimmed().isEmpty()) EditDataInizioTrasp->setText(plat::dateToStr(QDate::currentDate()));
    EditDataInizioTrasp->setFocus();
}

void TAccForm::ButtonOraClick()
{
    if (EditOraInizioTrasp->text().trimmed().isEmpty()) EditOraInizioTrasp->setText(TestoOraTrasporto(QTime::currentTime()));
    EditOraInizioTrasp->setFocus();
}

void TAccForm::ButtonImportoContrassegnoClick()
{
    // Proposes the document total with two decimals. A total of 0, as leggi sets for purchase
    // invoices, proposes nothing.
    if (EditImportoContrassegno->text().trimmed().isEmpty() && TotaleDocumento != 0)
        EditImportoContrassegno->setText(FormattaNumeroFormato(QStringLiteral("0.00"), TotaleDocumento));
    EditImportoContrassegno->setFocus();
}

void TAccForm::ComboTrasportoACuraChange()
{
    // The carrier can be picked only when the carrier does the transport.
    const bool vettore = ComboTrasportoACura->currentText() == QLatin1String("VETTORE");
    ButtonVettore->setEnabled(vettore);
    ComboVettore->setEnabled(vettore);
}

void TAccForm::ComboVettoreChange()
{
    const QString scelto = ComboVettore->currentText();
    // Choosing a first carrier, or the same one again, is not a change: from blank to "A" asks
    // nothing, from "A" to "B" goes on.
    const bool cambiato = !VettorePrecedente.isEmpty() && scelto != VettorePrecedente;
    // Updated before the question, so a refusal is not followed by the same question when that
    // carrier is picked again.
    VettorePrecedente = scelto;
    if (!cambiato) return;
    double spese = 0;
    if (!plat::strToFloat(SpeseTrasporto, spese)) spese = 0;
    // With no port and a charge of zero or unreadable there is nothing to reset. An empty port
    // with a charge of 12 still leads to the question.
    if (Porto->Valore().isEmpty() && spese == 0) return;
    if (plat::messageDlg(QStringLiteral("Il cambiamento vettore di solito implica la riassegnazione di porto e spese "
                                        "trasporto.\r\nProcedo al reset dei due dati?"),
                         plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrYes) {
        ComboPorto->setCurrentIndex(0);
        // Only the member is emptied here; the invoice keeps its charge until the save.
        SpeseTrasporto.clear();
    }
}

// ---------------------------------------------------------------- save

bool TAccForm::ChiusuraFinestra()
{
    TTempiTrasporto letti;
    // All checks come before the database is touched, so a refused field leaves the invoice
    // unchanged.
    if (!ControllaTempiTrasporto(EditDataInizioTrasp, EditOraInizioTrasp, EditPeso, EditColli, letti)) return false;
    const QDate dataInizio = letti.DataInizio;
    const QTime ora = letti.Ora;
    QDate dataMerce;
    // A blank date is accepted: dataMerce then stays invalid and is written as NULL.
    if (!EditDataMerce->text().trimmed().isEmpty() && !plat::strToDate(EditDataMerce->text(), dataMerce))
        return avviso(QStringLiteral("Specificare una data valida per \"%1\"").arg(ButtonDataMerce->text()), EditDataMerce);
    // Always false on a purchase invoice, so its hidden amount field is never checked.
    const bool contrassegno = !Acquisto && CheckContrassegno->isChecked();
    if (contrassegno && !numeroValido(EditImportoContrassegno->text()))
        return avviso(QStringLiteral("Specificare un valore numerico valido per \"Importo contrassegno\""),
                      EditImportoContrassegno);
    // A charge that does not pass as a number gives way to the text read at opening, and the
    // comparison after the save then finds no difference.
    if (!numeroValido(SpeseTrasporto)) SpeseTrasporto = speseLette_;

    // Each placeholder needs its setParam below under exactly the same name, and some are shorter
    // than their column, such as :SPESET for SPESETRASPORTO.
    QStringList set = {"RAGSOCDEST = :RAGSOC", "INDIRIZZODEST = :INDIRIZZO", "CAPDEST = :CAP", "CITTADEST = :CITTA",
                       "PROVINCIADEST = :PROV", "NAZIONEDEST = :NAZIONE", "PORTO = :PORTO", "TRASPORTOACURA = :ACURA",
                       "VETTORE = :VETTORE", "DATAINIZIOTRASP = :DATAINIZIO", "ORAINIZIOTRASP = :ORA", "PESO = :PESO",
                       "COLLI = :COLLI", "ASPETTOBENI = :ASPETTO", "SPESETRASPORTO = :SPESET"};
    set << (Acquisto ? QStringLiteral("DATAARRIVOMERCE = :DATAMERCE") : QStringLiteral("DATAPARTENZAMERCE = :DATAMERCE"));
    // The sales-only columns are added under the same condition that binds their values further
    // down; the two blocks must change together.
    if (!Acquisto)
        set << QStringLiteral("CONTRASSEGNO = :CONTRASSEGNO") << QStringLiteral("IMPORTOCONTRASSEGNO = :IMPORTOC")
            << QStringLiteral("TRASPORTO_MAIL = :MAIL") << QStringLiteral("TRASPORTO_TELEFONO = :TELEFONO")
            << QStringLiteral("TRASPORTO_SERVIZI = :SERVIZI");
    try {
        Contesto->IBTransaction1.startIfNeeded();
        plat::Statement st(&Contesto->IBDatabase1, &Contesto->IBTransaction1);
        st.setSql(QStringLiteral("UPDATE ") + tabella() + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE ID = :ID"));
        // The cut to 64 characters stands in for the limit the memo lacks: a text of 70 loses its
        // last 6. Line breaks count as characters.
        st.setParam(QStringLiteral("RAGSOC"), testo(MemoRagSocDest->toPlainText().left(64)));
        st.setParam(QStringLiteral("INDIRIZZO"), testo(EditIndirizzoDest->text()));
        st.setParam(QStringLiteral("CAP"), testo(EditCapDest->text()));
        st.setParam(QStringLiteral("CITTA"), testo(EditCittaDest->text()));
        st.setParam(QStringLiteral("PROV"), testo(EditProvinciaDest->text()));
        st.setParam(QStringLiteral("NAZIONE"), testo(EditNazioneDest->text()));
        st.setParam(QStringLiteral("PORTO"), TestoONull(Porto->Valore()));
        st.setParam(QStringLiteral("ACURA"), TestoONull(ComboTrasportoACura->currentText()));
        st.setParam(QStringLiteral("VETTORE"), TestoONull(Vettore->Valore()));
        st.setParam(QStringLiteral("DATAINIZIO"), dataInizio.isValid() ? QVariant(dataInizio) : QVariant());
        // The time is sent as text in the format the field shows, not as a QTime.
        st.setParam(QStringLiteral("ORA"), ora.isValid() ? QVariant(TestoOraTrasporto(ora)) : QVariant());
        st.setParam(QStringLiteral("PESO"), numeroONull(EditPeso->text()));
        st.setParam(QStringLiteral("COLLI"), letti.Colli);
        st.setParam(QStringLiteral("ASPETTO"), testo(ComboAspettoBeni->currentText()));
        st.setParam(QStringLiteral("SPESET"), numeroONull(SpeseTrasporto));
        st.setParam(QStringLiteral("DATAMERCE"), dataMerce.isValid() ? QVariant(dataMerce) : QVariant());
        if (!Acquisto) {
            // The typed amount counts only with the box ticked and the field filled. Otherwise a
            // zero amount is written instead of NULL, so an amount left in the field after
            // unticking is not stored.
            const bool importo = contrassegno && !EditImportoContrassegno->text().trimmed().isEmpty();
            st.setParam(QStringLiteral("CONTRASSEGNO"), contrassegno ? 1 : 0);
            st.setParam(QStringLiteral("IMPORTOC"), importo ? numeroONull(EditImportoContrassegno->text())
                                                            : plat::Decimal{0, 2}.toVariant());
            st.setParam(QStringLiteral("MAIL"), testo(EditMail->text()));
            st.setParam(QStringLiteral("TELEFONO"), testo(EditTelefono->text()));
            st.setParam(QStringLiteral("SERVIZI"), testo(EditServizi->text()));
        }
        st.setParam(QStringLiteral("ID"), IDDocumento.toLongLong());
        st.execute();
        // The transaction belongs to the context and stays usable after the commit. Other work
        // pending in it is committed too.
        Contesto->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        // A rollback that fails as well is swallowed, so the user still gets the message below and
        // the dialog stays open.
        try {
            Contesto->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei dati trasporto"), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
    // Reached only after a successful commit. A charge read as "0" and then emptied counts as
    // changed, because the texts differ.
    speseCambiate_ = SpeseTrasporto != speseLette_;
    return true;
}

// ---------------------------------------------------------------- registry

void RegistraDialoghiFatture()
{
    RegistraPagina2Fatture();
    RegistraApertura(Finestre::AccFT, [](TRichiestaApertura& r) {
        // The cast gives null when the slot holds another kind of module, so a missing and an
        // unsuitable module end in the same exception before the dialog is built.
        auto* modulo = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!modulo) throw std::runtime_error("modulo documenti non disponibile");
        const bool acquisto = r.Valori[QStringLiteral("Acquisto")].toBool();
        TAccForm f(r.Padre, modulo, r.Codice, acquisto);
        f.ButtonOkStampa->setEnabled(!r.Valori[QStringLiteral("OkStampaDisabilitato")].toBool());
        // The dialog lives only inside this function, so its results are copied into the request
        // here. The print choice counts only together with an OK.
        r.Scelto = f.showModal() == plat::mrOk;
        r.Valori[QStringLiteral("ConfermaConStampa")] = r.Scelto && f.ConfermaConStampa;
        // A carrier change that reset the transport charge: the totals follow.
        if (r.Scelto && f.SpeseTrasportoCambiate())
            acquisto ? modulo->CalcolaImportiTotaliFatturaCar(r.Codice, true)
                     : modulo->CalcolaImportiTotaliFattura(r.Codice, true);
    });
}

} // namespace warf
