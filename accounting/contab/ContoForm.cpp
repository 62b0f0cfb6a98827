/*
 * Builds, fills and confirms the modal dialog that picks or creates a PCONTI account for a
 * customer or supplier. Both constructors store the current code and the type, then one builder
 * lays out the fields, loads the selectable groups and shows the current account or a proposal for
 * a new one. OK assembles the code from the combo and the sub-account field, checks whether it
 * exists, then inserts, updates or adopts it; before that nothing is written. After mrOk the
 * chosen code is read back from the same widgets, so the dialog object must still be alive.
 */
#include "accounting/contab/ContoForm.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
// Prepares the description for the INSERT and the UPDATE. An empty text becomes an invalid
// QVariant, which stands for NULL, and each apostrophe becomes an acute accent: "L'Oro" is stored
// as "L´Oro". The swap is one character for one, so the 30-character limit of the field still
// holds.
QVariant descrizioneONull(const QString& t)
{
    if (t.isEmpty()) return QVariant();
    return QString(t).replace(QLatin1Char('\''), QStringLiteral("´"));
}
// A NULL amount shows as a plain "0", the same text a newly proposed account gets in these fields.
QString importo(const plat::Value& v) { return v.isNull() ? QStringLiteral("0") : FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), v.asFloat()); }
} // namespace

TContoForm::TContoForm(QWidget* owner, TTabXForm** tabX, const QString& persona, const QString& contoCorrente, int tipo)
    : plat::Dialog(owner), modulo_(new TDataModuleContabF(tabX)), proprio_(true)
{
    // ContoCorrente and Tipo have to be set before costruisci runs, because it reads them to
    // choose the labels, the table and the account to load.
    ContoCorrente = contoCorrente;
    Tipo = tipo;
    costruisci(persona);
}

TContoForm::TContoForm(QWidget* owner, TDataModuleContabF* modulo, const QString& persona, const QString& contoCorrente,
                       int tipo)
    : plat::Dialog(owner), modulo_(modulo)
{
    // proprio_ keeps its default of false here, so the destructor leaves the module to its owner.
    ContoCorrente = contoCorrente;
    Tipo = tipo;
    costruisci(persona);
}

TContoForm::~TContoForm()
{
    if (proprio_) delete modulo_;
}

// Works in a fixed order: widgets first, then the person's name, then the combo of groups, and
// last the account itself. CaricaDatiConto selects a combo item and fills the fields, so it can
// run only once all of them exist.
void TContoForm::costruisci(const QString& persona)
{
    setObjectName(QStringLiteral("ContoForm"));
    setCaption(QStringLiteral("Conto"));
    TTabXForm* ctx = modulo_->Contesto();
    const QString icona = ctx->CartellaProgramma + QStringLiteral("Grafica/PCONTI.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    auto* l = new QGridLayout(this);
    // Adds one row of the form. When a button pointer is passed, the caption becomes a push button
    // stored through that pointer, which is connected further down to move the focus to the field;
    // otherwise it is a plain label.
    auto campo = [&](int riga, const QString& etichetta, QWidget* w, QPushButton** pulsante = nullptr) {
        if (pulsante) {
            *pulsante = new QPushButton(etichetta, this);
            l->addWidget(*pulsante, riga, 0);
        } else {
            l->addWidget(new QLabel(etichetta, this), riga, 0);
        }
        l->addWidget(w, riga, 1, 1, 3);
    };
    EditPersona = new QLineEdit(persona, this);
    EditPersona->setReadOnly(true);
    campo(0, Tipo == 0 ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"), EditPersona);
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setReadOnly(true);
    MemoRagSoc->setMaximumHeight(48);
    campo(1, QStringLiteral("Ragione sociale"), MemoRagSoc);
    ComboMastroConto = new QComboBox(this);
    ComboMastroConto->setObjectName(QStringLiteral("ComboMastroConto"));
    campo(2, QStringLiteral("Mastro/Conto"), ComboMastroConto, &ButtonMastroConto);
    EditSottoConto = new QLineEdit(this);
    EditSottoConto->setObjectName(QStringLiteral("EditSottoConto"));
    // Six is the width ContoSelezionato pads to. LPad never shortens, so a longer text would push
    // the code past its 11 characters and shift what creaConto cuts out of it.
    EditSottoConto->setMaxLength(6);
    campo(3, QStringLiteral("Sottoconto"), EditSottoConto, &ButtonSottoConto);
    EditDescrizione = new QLineEdit(this);
    EditDescrizione->setObjectName(QStringLiteral("EditDescrizione"));
    EditDescrizione->setMaxLength(30);
    campo(4, QStringLiteral("Descrizione"), EditDescrizione, &ButtonDescrizione);
    EditNatura = new QLineEdit(this);
    EditNatura->setReadOnly(true);
    campo(5, QStringLiteral("Natura"), EditNatura);
    // The two fields are taken as references to pointers, so the call assigns the dialog's own
    // members.
    auto coppia = [&](int riga, const QString& etichetta, QLineEdit*& d, QLineEdit*& a) {
        d = new QLineEdit(this);
        a = new QLineEdit(this);
        d->setReadOnly(true);
        a->setReadOnly(true);
        d->setAlignment(Qt::AlignRight);
        a->setAlignment(Qt::AlignRight);
        l->addWidget(new QLabel(etichetta, this), riga, 0);
        l->addWidget(d, riga, 1);
        l->addWidget(a, riga, 2);
    };
    l->addWidget(new QLabel(QStringLiteral("Dare"), this), 6, 1, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Avere"), this), 6, 2, Qt::AlignCenter);
    coppia(7, QStringLiteral("Totale anno prec."), EditTotaleAPDare, EditTotaleAPAvere);
    coppia(8, QStringLiteral("Progressivi"), EditProgrDare, EditProgrAvere);
    coppia(9, QStringLiteral("Saldo apertura"), EditSaldoAperturaDare, EditSaldoAperturaAvere);
    EditDataUltimoAgg = new QLineEdit(this);
    EditDataUltimoAgg->setReadOnly(true);
    campo(10, QStringLiteral("Ultimo aggiornamento"), EditDataUltimoAgg);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b, 11, 0, 1, 4);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonMastroConto, &QPushButton::clicked, ComboMastroConto, [this] { ComboMastroConto->setFocus(); });
    connect(ButtonSottoConto, &QPushButton::clicked, EditSottoConto, [this] { EditSottoConto->setFocus(); });
    connect(ButtonDescrizione, &QPushButton::clicked, EditDescrizione, [this] { EditDescrizione->setFocus(); });

    QString ragSoc;
    // One read transaction serves both the name query and the description queries in the loop
    // below.
    TransazioneLettura tr(&ctx->IBDatabase1);
    try {
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        // A table name cannot be a bound parameter, so it is picked from two literals, while the
        // person's code is bound. If there is no row or the query fails, ragSoc stays empty and
        // the dialog opens all the same.
        s.setSql(QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE")
                     .arg(Tipo == 0 ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")));
        s.setParam(QStringLiteral("CODICE"), persona);
        s.execQuery();
        if (!s.eof()) ragSoc = s.fieldByName(QStringLiteral("RAGSOC")).asString();
    } catch (const std::exception&) {
    }
    MemoRagSoc->setPlainText(ragSoc.left(64));

    // The list and the combo must always be appended to in pairs, since a combo index is used
    // directly as an index into the list. Entry 0 is the blank one and means that no group has
    // been chosen.
    CodiciMastroConto << QString();
    ComboMastroConto->addItem(QString());
    const QString suffisso = Tipo == 0 ? QStringLiteral("Cli") : QStringLiteral("For");
    for (int n = 1; n <= 5; ++n) {
        const QString codice = ctx->ValoreTabX(QStringLiteral("Mastro%1").arg(n) + suffisso, false).trimmed();
        // Unset groups are skipped, so a position does not follow n. With Mastro1Cli "10005",
        // Mastro2Cli empty and Mastro3Cli "10007", the list is "", "10005", "10007" and the third
        // setting sits at index 2.
        if (codice.isEmpty()) continue;
        QString descrizione;
        bool trovato = false;
        try {
            plat::Statement s(&ctx->IBDatabase1, tr.get());
            s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"));
            s.setParam(QStringLiteral("CODICE"), codice);
            s.execQuery();
            if (!s.eof()) {
                trovato = true;
                descrizione = s.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
            }
        } catch (const std::exception&) {
        }
        CodiciMastroConto << codice;
        // A group whose description cannot be read is still offered, by its code alone.
        ComboMastroConto->addItem(trovato ? codice + QStringLiteral(" - ") + descrizione : codice);
    }

    // A current code that cannot be loaded ends in the same proposal as no code at all. The
    // sub-account is the person's code brought to six characters: "123" gives "000123", and
    // "C0012345" gives its last six, "012345". The group is not proposed, so the user has to
    // choose one.
    if (ContoCorrente.isEmpty() || !CaricaDatiConto(ContoCorrente)) {
        // A new sub-account proposed from the person's code and name.
        EditSottoConto->setText(persona.size() <= 6 ? QString(6 - persona.size(), QLatin1Char('0')) + persona : persona.right(6));
        QString riga;
        EstraiRigaInBuffer(ragSoc, riga, 1, 30);
        EditDescrizione->setText(riga.trimmed());
        // This is for display: creaConto derives the nature from Tipo again and does not read the
        // field.
        EditNatura->setText(Tipo == 0 ? QStringLiteral("PA") : QStringLiteral("PP"));
        EditDataUltimoAgg->setText(plat::dateToStr(QDate::currentDate()));
        for (QLineEdit* e : {EditTotaleAPDare, EditTotaleAPAvere, EditProgrDare, EditProgrAvere, EditSaldoAperturaDare,
                             EditSaldoAperturaAvere})
            e->setText(QStringLiteral("0"));
    }
}

// Only lengthens: a text already at or above the requested length comes back unchanged.
void TContoForm::LPad(const QString& testo, int lunghezza, QChar carattere, QString& risultato)
{
    risultato = testo;
    while (risultato.size() < lunghezza) risultato.prepend(carattere);
}

// With group "10005" and sub-account "123" the result is "10005000123". Without a selected group
// the first part would become "00000", which is why ButtonOkClick checks the combo before calling
// this.
void TContoForm::ContoSelezionato(QString& codice) const
{
    QString mc, sc;
    LPad(CodiciMastroConto.value(ComboMastroConto->currentIndex()), 5, QLatin1Char('0'), mc);
    LPad(EditSottoConto->text(), 6, QLatin1Char('0'), sc);
    codice = mc + sc;
}

// Returns false both for a missing row, silently, and for a database error, after a message. The
// widgets are touched only once a row has been found.
bool TContoForm::CaricaDatiConto(const QString& codice)
{
    TTabXForm* ctx = modulo_->Contesto();
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT * FROM PCONTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        if (s.eof()) return false;
        const QString mc = s.fieldByName(QStringLiteral("MASTRO")).asString() + s.fieldByName(QStringLiteral("CONTO")).asString();
        // If the account's group is not among those offered, indexOf gives -1 and the combo is
        // left without a selection; OK then refuses until a group is picked.
        ComboMastroConto->setCurrentIndex(int(CodiciMastroConto.indexOf(mc)));
        EditSottoConto->setText(s.fieldByName(QStringLiteral("SOTTOCONTO")).asString());
        EditDescrizione->setText(s.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
        EditNatura->setText(s.fieldByName(QStringLiteral("NATURA")).asString());
        EditTotaleAPDare->setText(importo(s.fieldByName(QStringLiteral("TOTALEAPDARE"))));
        EditTotaleAPAvere->setText(importo(s.fieldByName(QStringLiteral("TOTALEAPAVERE"))));
        EditProgrDare->setText(importo(s.fieldByName(QStringLiteral("PROGRDARE"))));
        EditProgrAvere->setText(importo(s.fieldByName(QStringLiteral("PROGRAVERE"))));
        EditSaldoAperturaDare->setText(importo(s.fieldByName(QStringLiteral("SALDOAPERTURADARE"))));
        EditSaldoAperturaAvere->setText(importo(s.fieldByName(QStringLiteral("SALDOAPERTURAAVERE"))));
        const plat::Value d = s.fieldByName(QStringLiteral("DATAULTIMOAGGIORNAMENTO"));
        EditDataUltimoAgg->setText(d.isNull() ? QString() : plat::dateToStr(d.asDate()));
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno\n\n") + QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

bool TContoForm::VerificaEsistenzaConto(const QString& codice) { return modulo_->EsisteConto(codice); }

// Expects the full 11-character code, because the parts are cut by position: "10005000123" gives
// "10", "005" and "000123". TIPO 3 is the value DecodificaConto recognises as a complete
// sub-account. Returns true only after the commit.
bool TContoForm::creaConto(const QString& codice)
{
    TTabXForm* ctx = modulo_->Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    try {
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("INSERT INTO PCONTI (CODICE, MASTRO, CONTO, SOTTOCONTO, DESCRIZIONE, NATURA, TIPO, "
                                "DATAULTIMOAGGIORNAMENTO, PROGRDARE, PROGRAVERE, TOTALEAPDARE, TOTALEAPAVERE, "
                                "SALDOAPERTURADARE, SALDOAPERTURAAVERE) VALUES (:CODICE, :MASTRO, :CONTO, :SOTTOCONTO, "
                                ":DESCRIZIONE, :NATURA, 3, :DATA, 0, 0, 0, 0, 0, 0)"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.setParam(QStringLiteral("MASTRO"), codice.mid(0, 2));
        s.setParam(QStringLiteral("CONTO"), codice.mid(2, 3));
        s.setParam(QStringLiteral("SOTTOCONTO"), codice.mid(5, 6));
        s.setParam(QStringLiteral("DESCRIZIONE"), descrizioneONull(EditDescrizione->text()));
        s.setParam(QStringLiteral("NATURA"), Tipo == 0 ? QStringLiteral("PA") : QStringLiteral("PP"));
        s.setParam(QStringLiteral("DATA"), QDate::currentDate());
        s.execute();
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        // The transaction ends before the message appears, so it does not stay open while the user
        // reads it.
        tr.forceEnd();
        plat::messageDlg(QStringLiteral("Errore interno durante la creazione del conto:\r") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Leaves the dialog open on every refusal or failure and sets mrOk only when there is an account
// to link. Three cases follow the checks: no current account, the same code confirmed, or a
// different code.
void TContoForm::ButtonOkClick()
{
    // Index 0 is the blank entry and -1 means no selection; both are refused.
    if (ComboMastroConto->currentIndex() <= 0 || EditSottoConto->text().isEmpty()) {
        plat::messageDlg(QStringLiteral("Attenzione: dati incompleti per creare un nuovo conto"), plat::MsgType::Warning,
                         plat::mbOK);
        return;
    }
    QString nuovo;
    ContoSelezionato(nuovo);
    bool esiste = false;
    try {
        esiste = VerificaEsistenzaConto(nuovo);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno\n\n") + QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        return;
    }
    // Shared by the first link and the relink. An unknown code is inserted, and a failed insert
    // keeps the dialog open; an existing one is adopted after a confirmation, without writing to
    // PCONTI.
    auto creaOCarica = [&] {
        if (!esiste) {
            if (creaConto(nuovo)) setModalResult(plat::mrOk);
            return;
        }
        if (plat::messageDlg(QStringLiteral("Attenzione: impossibile creare il conto impostato perchè esistente. Carico il "
                                            "conto esistente?"),
                             plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrNo)
            return;
        CaricaDatiConto(nuovo);
        setModalResult(plat::mrOk);
    };
    if (ContoCorrente.isEmpty()) {
        creaOCarica();
        return;
    }
    // Same code as before: the description and the update date are the columns written, so nature
    // and totals keep their stored values.
    if (ContoCorrente == nuovo) {
        TTabXForm* ctx = modulo_->Contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        try {
            tr.start();
            plat::Statement s(&ctx->IBDatabase1, &tr);
            s.setSql(QStringLiteral("UPDATE PCONTI SET DESCRIZIONE = :DESCRIZIONE, DATAULTIMOAGGIORNAMENTO = :DATA "
                                    "WHERE CODICE = :CODICE"));
            s.setParam(QStringLiteral("DESCRIZIONE"), descrizioneONull(EditDescrizione->text()));
            s.setParam(QStringLiteral("DATA"), QDate::currentDate());
            s.setParam(QStringLiteral("CODICE"), nuovo);
            s.execute();
            tr.commit();
        } catch (const std::exception& e) {
            tr.forceEnd();
            plat::messageDlg(QStringLiteral("Errore interno durante la creazione del conto:\r") + QString::fromUtf8(e.what()),
                             plat::MsgType::Error, plat::mbOK);
            return;
        }
        setModalResult(plat::mrOk);
        return;
    }
    // Relinking to another account: on No the dialog stays open on the
    // current account, so that the caller never takes a code that was not
    // created.
    if (plat::messageDlg(QStringLiteral("Abbandono il conto \"%1\" e creo il \"%2\" a cui collegare il soggetto?")
                             .arg(ContoCorrente, nuovo),
                         plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes)
        return;
    // Reached only after a Yes. If the new code already exists, a second question asks whether to
    // adopt it.
    creaOCarica();
}

} // namespace warf
