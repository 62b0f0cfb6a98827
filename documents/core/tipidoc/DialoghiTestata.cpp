/*
 * Builds three modal dialogs in code: one edits a date and number, one chooses a new line and type
 * for a document, one picks a customer's alternative destination. The line dialog reads its
 * choices from the archive, proposes a number for the chosen line and opens the date and number
 * dialog to change it. Its OK closes only after the number has been checked against the existing
 * documents. The document itself is not written here: the caller reads the choice, through Scelta
 * or ValoriScelti, once the dialog has closed.
 */
#include "documents/core/tipidoc/DialoghiTestata.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

QString testoDiEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Dates are kept as text in the edit fields and parsed again when needed, so writing and reading
// must share this one format. A text in another format parses to an invalid QDate.
const char* const kFormatoData = "dd/MM/yyyy";

void icona(plat::Form* f, TDataModuleLert* dm)
{
    // Without a module or its context the form keeps its default icon.
    if (dm && dm->Contesto()) f->setIconFile(dm->Contesto()->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
}

} // namespace

// ------------------------------------------------------------------ date and number

TCambioDataNumDocForm::TCambioDataNumDocForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TCambioDataNumDocForm"));
    setCaption(QStringLiteral("Cambio data e numero documento"));
    // CustomizeWindowHint drops the default title bar controls and only the title is asked back,
    // so there is no close button and the user leaves through Ok or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCentredOnScreen(true);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditDataDoc = new TEditData(this);
    EditDataDoc->setObjectName(QStringLiteral("EditDataDoc"));
    EditNumeroDoc = new QLineEdit(this);
    EditNumeroDoc->setObjectName(QStringLiteral("EditNumeroDoc"));
    // QLineEdit applies the limit to setText too, so a longer number put in by the caller is cut
    // to 12 characters.
    EditNumeroDoc->setMaxLength(12);
    ButtonData = EtichettaPulsante(QStringLiteral("Data"), EditDataDoc, this);
    ButtonNumero = EtichettaPulsante(QStringLiteral("Numero"), EditNumeroDoc, this);
    g->addWidget(ButtonData, 0, 0);
    g->addWidget(ButtonNumero, 0, 1);
    g->addWidget(EditDataDoc, 1, 0);
    g->addWidget(EditNumeroDoc, 1, 1);
    l->addLayout(g);
    PulsantiConfermaAnnulla(this, l, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    // An apostrophe becomes an acute accent (U+00B4) as it is typed or pasted. textEdited is not
    // emitted by setText, so the handler does not call itself, and a number set by the program is
    // not converted. The replacement keeps the length, so the old cursor position stays valid; it
    // must be put back because setText moves the cursor to the end. With "12'A" and the cursor at
    // 3, the field shows "12´A" and the cursor is still at 3.
    connect(EditNumeroDoc, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        const int pos = EditNumeroDoc->cursorPosition();
        EditNumeroDoc->setText(QString(t).replace(QLatin1Char('\''), QChar(0x00B4)));
        EditNumeroDoc->setCursorPosition(pos);
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    setFixedSize(sizeHint());
}

void TCambioDataNumDocForm::ButtonOkClick()
{
    // The checks stop at the first failure and leave the dialog open, so the user gets one message
    // at a time.
    if (EditDataDoc->text().trimmed().isEmpty()) {
        EditDataDoc->setFocus();
        avviso(QStringLiteral("Inserire una data"));
        return;
    }
    if (!QDate::fromString(EditDataDoc->text().trimmed(), QLatin1String(kFormatoData)).isValid()) {
        EditDataDoc->setFocus();
        avviso(QStringLiteral("Inserire una data valida"));
        return;
    }
    if (EditNumeroDoc->text().isEmpty()) {
        avviso(QStringLiteral("Inserire un numero"));
        return;
    }
    // An optional last word for the caller, asked only once date and number have passed the checks
    // above. `ok` starts false, so an exception keeps the dialog open after its message just as a
    // refusal does. When no function is set the dialog closes at once.
    if (ConsentiChiusura) {
        bool ok = false;
        try {
            ok = ConsentiChiusura();
        } catch (const std::exception& e) {
            errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
        }
        if (!ok) return;
    }
    setModalResult(plat::mrOk);
}

// ------------------------------------------------------------------ change of line

TCambioLineaDDTForm::TCambioLineaDDTForm(QWidget* owner, bool carico, const QString& idDoc, TDataModuleLert** slotModulo)
    : TCambioLineaDDTForm(owner, carico ? TDocumentoCambioLinea::DDTCar : TDocumentoCambioLinea::DDT, idDoc, slotModulo)
{
}

// `slotModulo` is the address of the module pointer, not the module: it is kept, and the handlers
// read the module through it again at each use, so it must outlive the dialog. A failure while
// reading the archive is shown as a message and the dialog still opens, with whatever had been
// filled by then.
TCambioLineaDDTForm::TCambioLineaDDTForm(QWidget* owner, TDocumentoCambioLinea documento, const QString& idDoc,
                                         TDataModuleLert** slotModulo)
    : plat::Dialog(owner), documento_(documento),
      carico_(documento == TDocumentoCambioLinea::DDTCar || documento == TDocumentoCambioLinea::FatturaCar), id_(idDoc),
      slot_(slotModulo)
{
    const bool carico = carico_;
    setObjectName(QStringLiteral("TCambioLineaDDTForm"));
    setCaption(fattura() ? QStringLiteral("Cambio linea fattura") : QStringLiteral("Cambio linea DDT"));
    // One of four fixed names. The queries below join it into their text, since a table name
    // cannot be bound, while the values they compare are bound.
    Tabella = fattura() ? (carico ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"))
                        : (carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT"));
    TDataModuleLert* dm = *slot_;
    icona(this, dm);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ComboLinea = new QComboBox(this);
    ComboLinea->setObjectName(QStringLiteral("ComboLinea"));
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    ButtonTipoDoc = PulsanteDialogo(this, QStringLiteral("&Tipo Doc."), "ButtonTipoDoc", false);
    // Date and number are only shown here. The number changes when a line is chosen, and both
    // change through the dialog behind ButtonDataNumero.
    EditData = new QLineEdit(this);
    EditData->setReadOnly(true);
    EditNumero = new QLineEdit(this);
    EditNumero->setReadOnly(true);
    ButtonDataNumero = PulsanteDialogo(this, QStringLiteral("&Data / Numero"), "ButtonDataNumero", false);
    g->addWidget(new QLabel(QStringLiteral("Linea"), this), 0, 0);
    g->addWidget(ComboLinea, 0, 1, 1, 2);
    g->addWidget(ButtonTipoDoc, 1, 0);
    g->addWidget(ComboTipoDoc, 1, 1, 1, 2);
    g->addWidget(ButtonDataNumero, 2, 0);
    g->addWidget(EditData, 2, 1);
    g->addWidget(EditNumero, 2, 2);
    l->addLayout(g);
    PulsantiConfermaAnnulla(this, l, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    connect(ButtonTipoDoc, &QPushButton::clicked, this, [this] { ButtonTipoDocClick(); });
    connect(ButtonDataNumero, &QPushButton::clicked, this, [this] { ButtonDataNumeroClick(); });

    // The date must be set before a line is selected, because ComboLineaSelect parses this field
    // to ask for the number.
    EditData->setText(QDate::currentDate().toString(QLatin1String(kFormatoData)));
    try {
        plat::Database& db = dm->Contesto()->IBDatabase1;
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        // The LEFT JOIN keeps a document whose type is not in TIPIDOC; its party then counts as
        // "C", as it does for a type with no party set.
        s.setSql(QStringLiteral("SELECT A.LINEA,A.TIPODOCUMENTO,COALESCE(B.COLLEGATOACLIOFOR,'C') AS CLIFOR FROM %1 A "
                                "LEFT JOIN TIPIDOC B ON (A.TIPODOCUMENTO=B.TIPODOCUMENTO) WHERE A.ID = :ID")
                     .arg(Tabella));
        // An ID that is not a number is bound as null. Comparing with null matches no row, so
        // CliFor keeps the "C" set below and LineaCorrente is not filled.
        bool ok = false;
        const qint64 id = idDoc.toLongLong(&ok);
        s.setParam(QStringLiteral("ID"), ok ? QVariant(id) : QVariant());
        s.execQuery();
        CliFor = QStringLiteral("C");
        if (!s.eof()) {
            LineaCorrente = s.field(0).asString();
            CliFor = s.field(2).asString();
        }
        s.close();
        // An invoice's types are those of its mode's parties.
        if (fattura()) CliFor = carico ? QStringLiteral("F") : QStringLiteral("C");
        // The document's present line is left out, since the move must go to another one. TIPO
        // selects the lines of the same kind of document: an incoming invoice, for example, gets
        // only those marked FCAR.
        s.setSql(QStringLiteral("SELECT NOME FROM LINEE WHERE (TIPO = :TIPO) AND (NOME <> :NOME) ORDER BY NOME"));
        s.setParam(QStringLiteral("TIPO"), fattura() ? (carico ? QStringLiteral("FCAR") : QStringLiteral("FT"))
                                                     : (carico ? QStringLiteral("DCAR") : QStringLiteral("DDT")));
        s.setParam(QStringLiteral("NOME"), LineaCorrente);
        s.execQuery();
        QStringList linee;
        while (!s.eof()) {
            linee << s.field(0).asString();
            s.next();
        }
        s.close();
        // Sorts again by Qt's case-sensitive comparison, which decides the final order whatever
        // the collation of the archive gave: "B" comes before "a".
        linee.sort();
        ComboLinea->addItems(linee);
        ComboLinea->setCurrentIndex(-1);
        // `activated` is emitted for a choice made by the user, not for setCurrentIndex. That is
        // why the remembered line below needs its own call to ComboLineaSelect.
        connect(ComboLinea, &QComboBox::activated, this, [this] { ComboLineaSelect(); });
        // Invoices open with no line chosen; the last choice is remembered for the delivery notes
        // only.
        if (fattura()) return;
        const QString ultima = dm->ValoreTabX(QStringLiteral("LineaCambioLineaDDT"), true);
        // findText gives -1 when the remembered line is not among those offered, for instance
        // because it is the document's present line. The combo then shows no choice and
        // ComboLineaSelect returns early.
        ComboLinea->setCurrentIndex(ultima.isEmpty() ? -1 : ComboLinea->findText(ultima, Qt::MatchExactly));
        ComboLineaSelect();
        const QString tipo = dm->ValoreTabX(QStringLiteral("TipoDocCambioLineaDDT"), true);
        // The type can be looked up only now, because ComboLineaSelect has just refilled the list
        // for the line. A remembered type that this line lacks leaves the combo without a choice.
        const int t = tipo.isEmpty() ? -1 : ComboTipoDoc->findText(tipo, Qt::MatchExactly);
        if (t >= 0) ComboTipoDoc->setCurrentIndex(t);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
    }
}

// Refills what depends on the chosen line: the types, the SvuotaNote flag of delivery notes and
// the proposed number. It relies on CliFor and EditData, which the constructor sets first. A new
// selection replaces a number the user had edited by hand.
void TCambioLineaDDTForm::ComboLineaSelect()
{
    ComboTipoDoc->clear();
    const QString linea = ComboLinea->currentText();
    // With no line the types stay cleared, while the number and SvuotaNote keep their earlier
    // values.
    if (linea.isEmpty()) return;
    try {
        TDataModuleLert* dm = *slot_;
        plat::Database& db = dm->Contesto()->IBDatabase1;
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        // A type is offered when it belongs to the line and to the document's kind of party. The
        // COALESCE matches the constructor's, so a type with no party set is listed for "C".
        s.setSql(QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE (LINEA = :LINEA) "
                                "AND (COALESCE(COLLEGATOACLIOFOR,'C') = :CLIFOR) ORDER BY TIPODOCUMENTO"));
        s.setParam(QStringLiteral("LINEA"), linea);
        s.setParam(QStringLiteral("CLIFOR"), CliFor);
        s.execQuery();
        while (!s.eof()) {
            ComboTipoDoc->addItem(s.field(0).asString());
            s.next();
        }
        s.close();
        // A combo selects its first item when items are added to an empty list. Clearing the
        // choice makes the user pick a type, which ButtonOkClick then requires.
        ComboTipoDoc->setCurrentIndex(-1);
        if (!fattura()) {
            s.setSql(QStringLiteral("SELECT DISABILITARIPNOTECAMBIOLINEA FROM LINEE WHERE NOME = :NOME"));
            s.setParam(QStringLiteral("NOME"), linea);
            s.execQuery();
            // Only "1" sets the flag; a missing row, a null or another value clears it. The trim
            // removes blanks that a fixed-width column would add.
            SvuotaNote = !s.eof() && s.field(0).asString().trimmed() == QLatin1String("1");
            s.close();
        }
        // The number is a proposal: the line is held only while it is read,
        // so that picking a line (and then Cancel) never keeps it from other
        // users; the change itself numbers under its own hold.
        const QDate data = QDate::fromString(EditData->text(), QLatin1String(kFormatoData));
        {
            TTenutaNumerazione tenuta(*dm);
            if (fattura())
                EditNumero->setText(carico_ ? dm->NumeroDocumentoFattureCar(linea, data)
                                            : dm->NumeroDocumentoFatture(linea, data));
            else
                EditNumero->setText(carico_ ? dm->NumeroDocumentoDDTCar(linea, data) : dm->NumeroDocumentoDDT(linea, data));
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
    }
}

void TCambioLineaDDTForm::ButtonTipoDocClick()
{
    if (ComboLinea->currentText().isEmpty()) return;
    try {
        TTipiDocForm f(this, slot_);
        f.SettaPerSelezione(ComboLinea->currentText());
        if (f.showModal() == plat::mrOk) {
            const QString tipo = f.QueryLista.fieldByName(QStringLiteral("TIPODOCUMENTO")).asString();
            // The selection form may return a type that the combo does not list, for example one
            // of the other kind of party. findText then gives -1 and the combo is left without a
            // choice.
            ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(tipo, Qt::MatchExactly));
            ComboTipoDoc->setFocus();
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
    }
}

// The nested dialog gets no ConsentiChiusura, so it checks only that the date is valid and the
// number present. Duplicates are looked for later, when this dialog's own Ok is pressed. Cancel
// leaves both fields as they were.
void TCambioLineaDDTForm::ButtonDataNumeroClick()
{
    TCambioDataNumDocForm f(this);
    f.EditDataDoc->setText(EditData->text());
    f.EditNumeroDoc->setText(EditNumero->text());
    if (f.showModal() == plat::mrOk) {
        EditData->setText(f.EditDataDoc->text());
        EditNumero->setText(f.EditNumeroDoc->text());
    }
}

void TCambioLineaDDTForm::ButtonOkClick()
{
    if (ComboLinea->currentText().isEmpty()) {
        avviso(QStringLiteral("Specificare una linea"));
        ComboLinea->setFocus();
        return;
    }
    if (ComboTipoDoc->currentText().isEmpty()) {
        avviso(QStringLiteral("Specificare un tipo documento"));
        ComboTipoDoc->setFocus();
        return;
    }
    if (EditData->text().isEmpty() || EditNumero->text().isEmpty()) {
        avviso(QStringLiteral("Specificare data e numero documento"));
        // Opens the date and number dialog directly, but returns afterwards whatever the user did
        // there: Ok must be pressed again, and the checks start over from the line.
        ButtonDataNumeroClick();
        return;
    }
    // Comes before the choice is remembered, so a rejected number does not change the saved line
    // and type.
    if (!VerificaRegolaritaNumDoc()) return;
    if (fattura()) {
        setModalResult(plat::mrOk);
        return;
    }
    TDataModuleLert* dm = *slot_;
    try {
        dm->SettaValoreTabX(QStringLiteral("LineaCambioLineaDDT"), ComboLinea->currentText(), true);
        // The saved values only preselect the combos next time. A failure to store them is shown,
        // but the dialog still closes with mrOk.
        dm->SettaValoreTabX(QStringLiteral("TipoDocCambioLineaDDT"), ComboTipoDoc->currentText(), true);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
    }
    setModalResult(plat::mrOk);
}

// Reads the fields back as values for the move. The outputs are assigned before they are checked,
// so `nuovo` and `tipo` hold partial data when the result is false and must be used only when it
// is true. An unreadable date arrives as an invalid QDate and is refused like an empty field.
bool TCambioLineaDDTForm::Scelta(TRiferimentoDocumento& nuovo, QString& tipo) const
{
    nuovo.Linea = Linea();
    nuovo.Numero = EditNumero->text().trimmed();
    nuovo.Data = QDate::fromString(EditData->text().trimmed(), QLatin1String(kFormatoData));
    tipo = TipoDocumento();
    if (nuovo.Linea.isEmpty() || tipo.isEmpty() || nuovo.Numero.isEmpty() || !nuovo.Data.isValid()) {
        plat::messageDlg(QStringLiteral("Specificare linea, tipo documento, data e numero validi"), plat::MsgType::Warning,
                         plat::mbOK);
        return false;
    }
    return true;
}

// Runs up to three checks in order: the count of digits, which the user may override; the same
// number on the same date and line, which is refused; and, unless the party is "F", the same
// number in the same year on that line, refused too. True means the dialog may close.
bool TCambioLineaDDTForm::VerificaRegolaritaNumDoc()
{
    const QString linea = ComboLinea->currentText();
    const QString numero = EditNumero->text();
    const QDate data = QDate::fromString(EditData->text(), QLatin1String(kFormatoData));
    if (!data.isValid()) {
        avviso(QStringLiteral("Inserire una data valida"));
        return false;
    }
    plat::Database& db = (*slot_)->Contesto()->IBDatabase1;
    try {
        std::unique_ptr<plat::Transaction> tr = AvviaTransazioneNoWait(db);
        plat::Statement s(&db, tr.get());
        s.setSql(QStringLiteral("SELECT NCIFRENUMDOC FROM LINEE WHERE NOME = :NOME"));
        s.setParam(QStringLiteral("NOME"), linea);
        s.execQuery();
        // Four digits are expected when the line has no row, or its setting is null or blank.
        int cifre = 4;
        if (!s.eof() && !s.field(0).isNull() && !s.field(0).asString().trimmed().isEmpty()) cifre = s.field(0).asInteger();
        s.close();
        int contate = 0;
        // Only the digits 0 to 9 count, wherever they stand. With 4 expected, "0012/A" has four
        // and passes, while "12/A" has two and brings up the question.
        for (QChar c : numero)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++contate;
        if (contate != cifre &&
            plat::messageDlg(QStringLiteral("Attenzione: la linea corrente prevede %1 cifre per il numero documento.\r"
                                            "Continuare lo stesso?")
                                 .arg(cifre),
                             plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
            return false;
        // The question above can stay open for as long as the user likes, so the search for
        // duplicates starts on a restarted transaction rather than on the one begun before it. The
        // statement was closed first and is used again on the same transaction.
        tr->restart();
        s.setSql(QStringLiteral("SELECT ID FROM %1 WHERE (DATADOCUMENTO = :DATA) AND (NDOCUMENTO = :NUMERO) "
                                "AND (LINEA = :LINEA)")
                     .arg(Tabella));
        s.setParam(QStringLiteral("DATA"), data);
        s.setParam(QStringLiteral("NUMERO"), numero);
        s.setParam(QStringLiteral("LINEA"), linea);
        s.execQuery();
        const bool stessaData = !s.eof();
        s.close();
        if (stessaData) {
            avviso(QStringLiteral("Attenzione: esiste già un documento n° %1 in data %2")
                       .arg(numero, data.toString(QLatin1String(kFormatoData))));
            return false;
        }
        // For party "F" a number may return within the year on another date. If 0012 exists on the
        // line for 10/01 and is entered again for 20/03 of that year, the change is refused with
        // "C" and accepted with "F".
        if (CliFor != QLatin1String("F")) {
            s.setSql(QStringLiteral("SELECT DATADOCUMENTO FROM %1 WHERE (NDOCUMENTO = :NUMERO) AND (LINEA = :LINEA) "
                                    "AND (EXTRACT(YEAR FROM DATADOCUMENTO) = :ANNO)")
                         .arg(Tabella));
            s.setParam(QStringLiteral("NUMERO"), numero);
            s.setParam(QStringLiteral("LINEA"), linea);
            s.setParam(QStringLiteral("ANNO"), data.year());
            s.execQuery();
            if (!s.eof()) {
                // The date found is turned into text while the cursor is still on its row; the
                // statement is closed before the message waits for the user.
                const QString trovata = s.field(0).asDate().toString(QLatin1String(kFormatoData));
                s.close();
                avviso(QStringLiteral("Attenzione: esiste già un documento n° %1 per la linea %2 in data %3")
                           .arg(numero, linea, trovata));
                return false;
            }
            s.close();
        }
        return true;
    } catch (const std::exception& e) {
        // A check that could not be completed counts as failed, so the line dialog stays open.
        errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
        return false;
    }
}

// ------------------------------------------------------------------ destination

TDestAltForm::TDestAltForm(QWidget* owner, const QString& codiceCliente, TDataModuleLert** slotModulo) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TDestAltForm"));
    setCaption(QStringLiteral("Destinazioni alternative"));
    icona(this, *slotModulo);
    auto* l = new QVBoxLayout(this);
    RadioDest1 = new QRadioButton(QStringLiteral("Destinazione 1"), this);
    RadioDest2 = new QRadioButton(QStringLiteral("Destinazione 2"), this);
    RadioNessuna = new QRadioButton(QStringLiteral("Nessuna destinazione"), this);
    RadioDest1->setChecked(true);
    // Adding the buttons to the box layouts below gives them different parents, and Qt makes radio
    // buttons exclusive on their own only among siblings. The button group after the loop restores
    // one choice among all three.
    QRadioButton* radio[2] = {RadioDest1, RadioDest2};
    for (int d = 0; d < 2; ++d) {
        auto* box = new QGroupBox(this);
        auto* g = new QGridLayout(box);
        g->addWidget(radio[d], 0, 0, 1, 2);
        auto campo = [&](int r, const QString& cap, int max) {
            auto* e = new QLineEdit(box);
            e->setReadOnly(true);
            // The limit also cuts text set by the program, and ValoriScelti reads these fields
            // back. A stored province "ROMA" would be shown, and returned, as "RO".
            e->setMaxLength(max);
            g->addWidget(new QLabel(cap, box), r, 0);
            g->addWidget(e, r, 1);
            return e;
        };
        MemoRagSoc[d] = new QPlainTextEdit(box);
        MemoRagSoc[d]->setReadOnly(true);
        MemoRagSoc[d]->setMaximumHeight(48);
        g->addWidget(new QLabel(QStringLiteral("Rag.Soc."), box), 1, 0);
        g->addWidget(MemoRagSoc[d], 1, 1);
        EditIndirizzo[d] = campo(2, QStringLiteral("Indirizzo"), 32);
        EditCap[d] = campo(3, QStringLiteral("CAP"), 5);
        EditCitta[d] = campo(4, QStringLiteral("Città"), 32);
        EditProvincia[d] = campo(5, QStringLiteral("Prov."), 2);
        EditNazione[d] = campo(6, QStringLiteral("Naz."), 32);
        l->addWidget(box);
    }
    l->addWidget(RadioNessuna);
    auto* gruppo = new QButtonGroup(this);
    for (QRadioButton* r : {RadioDest1, RadioDest2, RadioNessuna}) gruppo->addButton(r);
    PulsantiConfermaAnnulla(this, l, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    connect(ButtonOk, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    // Without a customer code the fields stay empty but the dialog still works; Ok then returns
    // empty values whichever button is checked.
    if (codiceCliente.isEmpty()) return;
    try {
        plat::Database& db = (*slotModulo)->Contesto()->IBDatabase1;
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        s.setSql(QStringLiteral("SELECT DRAGSOC1,DINDIRIZZO1,DCAP1,DCITTA1,DPROVINCIA1,DNAZIONE1,DRAGSOC2,DINDIRIZZO2,"
                                "DCAP2,DCITTA2,DPROVINCIA2,DNAZIONE2 FROM CLIENTI WHERE CODICE = :CODICE"));
        // Apostrophes become acute accents before the search, the same replacement the document
        // number gets while it is typed: "D'A" is looked up as "D´A".
        s.setParam(QStringLiteral("CODICE"), QString(codiceCliente).replace(QLatin1Char('\''), QChar(0x00B4)));
        s.execQuery();
        if (!s.eof())
            for (int d = 0; d < 2; ++d) {
                // The query returns two blocks of six columns in the same order, so destination 1
                // starts at column 0 and destination 2 at column 6. The second postal code, for
                // example, is column 6 + 2 = 8. The column list and these offsets must change
                // together.
                const int b = d * 6;
                MemoRagSoc[d]->setPlainText(s.field(b).asString());
                EditIndirizzo[d]->setText(s.field(b + 1).asString());
                EditCap[d]->setText(s.field(b + 2).asString());
                EditCitta[d]->setText(s.field(b + 3).asString());
                EditProvincia[d]->setText(s.field(b + 4).asString());
                EditNazione[d]->setText(s.field(b + 5).asString());
            }
        s.close();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), testoDiEccezione(e)));
    }
}

// The result has six entries in a fixed order: name, address, postal code, city, province,
// country. Callers can rely on the positions, because "no destination" gives six empty strings
// rather than an empty list.
QStringList TDestAltForm::ValoriScelti() const
{
    if (RadioNessuna->isChecked()) return QStringList(6, QString());
    const int d = RadioDest2->isChecked() ? 1 : 0;
    return {MemoRagSoc[d]->toPlainText(), EditIndirizzo[d]->text(), EditCap[d]->text(),
            EditCitta[d]->text(),         EditProvincia[d]->text(), EditNazione[d]->text()};
}

} // namespace warf
