/*
 * Turns an order's delivery into an appointment row in CONTATT and marks the order as done.
 * GuardiaPlannerOrdine checks the list's current order, locks it and hands its id to the caller's
 * function. The dialog TInsOrdPlannerForm fills itself from the order and the remembered choices,
 * and its OK validates, saves the choices, then inserts and logs the contact.
 * SegnaOrdineNelPlanner then appends the mark that the guard looks for next time, so it has to run
 * after a successful OK. Writes share the context's IBTransaction1 and end in commitRetaining or
 * rollbackRetaining, and a TPartitaPlanner supplies what differs between customers and suppliers.
 */
#include "documents/core/ordini/PlannerOrdine.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "parties/veicoli/ContattLog.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The title field's maximum length, checked again on OK. TitoloPlanner's 36 is tied to it:
// "Consegna " takes 9 characters and " RIF " takes 5, which leaves 36 for name and number
// together. Change one and the other must follow.
const int kLunghezzaTitolo = 50;

// Replaces each apostrophe with an acute accent, so "L'ordine" is stored as "L´ordine". One
// character takes the place of one, so a title that passed the length check still fits.
QString senzaApici(const QString& s)
{
    // QString::replace works in place, so the caller's constant text is copied first.
    QString t = s;
    return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

// Gives an empty choice or text as a null variant, so that optional columns are bound as NULL and
// not as blank text.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A column absent from the query and a null value both come back as empty text, so callers need no
// test of their own.
QString testoCampo(plat::Query& q, const char* nome)
{
    plat::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Fills a list with the descriptions and keeps the codes as item data;
// nothing is selected.
void riempi(QComboBox* c, plat::Query& q, const QString& sql, bool vuoto)
{
    c->clear();
    // The blank entry sits at index 0 and counts as a choice, unlike index -1, which means nothing
    // is selected. ButtonOkClick relies on that difference.
    if (vuoto) c->addItem(QString(), QString());
    // The constructor passes the same query to every fill, so it is closed before its statement
    // changes.
    q.close();
    q.setSql(sql);
    q.open();
    // Column 0 is the item data and column 1 the visible text, so each SELECT has to name them in
    // that order. Both are trimmed, and the remembered choices are taken from these trimmed
    // values, so they match when searched for again.
    for (; !q.eof(); q.next()) c->addItem(q.field(1)->asString().trimmed(), q.field(0)->asString().trimmed());
    q.close();
    // QComboBox selects the first item added to an empty list by itself, so the selection can be
    // cleared only after filling.
    c->setCurrentIndex(-1);
}

// Undoes the pending work but keeps the transaction open for the next statement. It is called from
// catch blocks that have already taken the error's text, so a failing rollback is swallowed and
// the first error is the one reported.
void annullaRetaining(plat::Transaction& tr)
{
    try {
        if (tr.inTransaction()) tr.rollbackRetaining();
    } catch (...) {
    }
}

// The stored notes of an order, read on the main transaction. The table is
// one of the policies' fixed names.
QString noteOrdine(TTabXForm* ctx, const QString& tabella, const QString& id)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // A table name cannot be a bound parameter, so it is joined into the text while the id is
    // bound.
    ImpostaIstruzione(q, QStringLiteral("SELECT NOTE FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    q.open();
    // A missing row and null notes both give empty text, which the guard reads as an order not yet
    // marked.
    const QString note = q.eof() || q.field(0)->isNull() ? QString() : q.field(0)->asString();
    q.close();
    return note;
}

} // namespace

TPartitaPlanner PartitaPlannerOrdC()
{
    TPartitaPlanner p;
    p.TabellaOrdini = QStringLiteral("ORDC");
    p.TabellaPersona = QStringLiteral("CLIENTI");
    p.CliFor = QStringLiteral("C");
    p.Titolo = QStringLiteral("Inserimento ordine cliente nel planner");
    p.NomeOggetto = QStringLiteral("InsOrdCPlannerForm");
    p.EtichettaLinea = QStringLiteral("Linea contatto");
    p.EtichettaData = QStringLiteral("Data (gg/mm/aaaa)");
    // These three keys differ from the supplier's, so each kind of order remembers its own
    // recipient, line and classification.
    p.ChiaveDestinatario = QStringLiteral("DestinatarioContattOrdC");
    p.ChiaveLinea = QStringLiteral("LineaContattOrdC");
    p.ChiaveClassificazione = QStringLiteral("ClassContattOrdC");
    p.DataModificabile = true;
    return p;
}

TPartitaPlanner PartitaPlannerOrdF()
{
    TPartitaPlanner p;
    p.TabellaOrdini = QStringLiteral("ORDF");
    p.TabellaPersona = QStringLiteral("FORNITO");
    p.CliFor = QStringLiteral("F");
    p.Titolo = QStringLiteral("Inserimento ordine fornitore nel planner");
    p.NomeOggetto = QStringLiteral("InsOrdFPlannerForm");
    p.EtichettaLinea = QStringLiteral("Linea");
    p.EtichettaData = QStringLiteral("Data");
    p.ChiaveDestinatario = QStringLiteral("DestinatarioContattOrdF");
    p.ChiaveLinea = QStringLiteral("LineaContattOrdF");
    p.ChiaveClassificazione = QStringLiteral("ClassContattOrdF");
    // The date field becomes read-only, so the appointment falls on the delivery date loaded from
    // the order.
    p.DataModificabile = false;
    return p;
}

QString NoteConTagPlanner(const QString& note)
{
    // Notes "Fragile" become "Fragile", a carriage return and the mark; empty notes become the
    // mark alone. Existing marks are not looked for here, so a second call would add another one.
    return note.isEmpty() ? TagPlanner() : note + QLatin1Char('\r') + TagPlanner();
}

QString TitoloPlanner(const QString& ragioneSociale, const QString& numeroDocumento)
{
    QString nome = ragioneSociale;
    // The pair goes first: handled one by one, its two characters would leave two blanks.
    nome.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    nome.replace(QLatin1Char('\n'), QLatin1Char(' '));
    nome.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // A number of 4 characters leaves 32 for the name, and 9 + 32 + 5 + 4 makes 50. The floor of 1
    // keeps the width positive for numbers of 36 characters or more.
    const int larghezza = std::max(1, 36 - int(numeroDocumento.size()));
    if (nome.size() > larghezza) {
        auto rottura = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.'); };
        // Broken after the last blank, "-" or "." that fits; a first word
        // longer than the room breaks after its end.
        int taglio = -1;
        // Searches backwards from the last position that fits. With a width of 8, "ROSSI-BIANCHI"
        // breaks at index 5 and becomes "ROSSI-".
        for (int i = larghezza - 1; i >= 0 && taglio < 0; --i)
            if (rottura(nome[i])) taglio = i;
        // Reached with taglio still -1 when no break fits, so the first one beyond the width is
        // taken and the name exceeds its room. The title field then cuts the whole title at its
        // maximum length.
        for (int i = larghezza; i < nome.size() && taglio < 0; ++i)
            if (rottura(nome[i])) taglio = i;
        // The break character is kept, so "-" or "." stays while the trim below removes a blank. A
        // name without any break is left whole.
        if (taglio >= 0) nome = nome.left(taglio + 1);
        nome = nome.trimmed();
    }
    return QStringLiteral("Consegna %1 RIF %2").arg(nome, numeroDocumento);
}

// ---------------------------------------------------------------- the dialog

TInsOrdPlannerForm::TInsOrdPlannerForm(QWidget* owner, const TPartitaPlanner& partita, const QString& idOrdine,
                                       TDataModuleLert* modulo)
    : plat::Dialog(owner), partita_(partita), modulo_(modulo), idOrdine_(idOrdine)
{
    setObjectName(partita_.NomeOggetto);
    setCaption(partita_.Titolo);
    auto* radice = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    radice->addLayout(form);
    auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    ComboLineaContatto = combo("ComboLineaContatto");
    ComboClassificazioneContatto = combo("ComboClassificazioneContatto");
    StaticClassificazioneContatto = new QLabel(this);
    StaticClassificazioneContatto->setObjectName(QStringLiteral("StaticClassificazioneContatto"));
    ComboDestinatarioContatto = combo("ComboDestinatarioContatto");
    EditDataContatto = new QLineEdit(this);
    EditDataContatto->setObjectName(QStringLiteral("EditDataContatto"));
    // A read-only date still goes through the same parsing on OK, so the insert has one path for
    // both parties.
    EditDataContatto->setReadOnly(!partita_.DataModificabile);
    EditTitoloContatto = new QLineEdit(this);
    EditTitoloContatto->setObjectName(QStringLiteral("EditTitoloContatto"));
    EditTitoloContatto->setMaxLength(kLunghezzaTitolo);
    EditTitoloContatto->setMinimumWidth(360);
    MemoDescrizione = new QPlainTextEdit(this);
    MemoDescrizione->setObjectName(QStringLiteral("MemoDescrizioneContatto"));
    MemoDescrizione->setTabChangesFocus(true);
    form->addRow(partita_.EtichettaLinea, ComboLineaContatto);
    form->addRow(QStringLiteral("Classificazione"), ComboClassificazioneContatto);
    form->addRow(QString(), StaticClassificazioneContatto);
    form->addRow(QStringLiteral("Destinatario"), ComboDestinatarioContatto);
    form->addRow(partita_.EtichettaData, EditDataContatto);
    form->addRow(QStringLiteral("Titolo"), EditTitoloContatto);
    form->addRow(QStringLiteral("Descrizione"), MemoDescrizione);
    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("Ok"),
                                                QStringLiteral("Annulla")));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Drops the connections from the two buttons to this dialog before its own are made, so that
    // OK closes the window through ButtonOkClick alone, after the checks and the insert.
    disconnect(ButtonOk, nullptr, this, nullptr);
    disconnect(ButtonCancel, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // Connected before the lists are filled, so filling already triggers the handler; the label it
    // writes to must exist by then.
    connect(ComboClassificazioneContatto, &QComboBox::currentIndexChanged, this,
            [this] { ComboClassificazioneContattoSelect(); });

    TTabXForm* ctx = modulo_->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    riempi(ComboLineaContatto, q, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM LINCON ORDER BY DESCRIZIONE"), true);
    // The classification keeps its second description as item data.
    riempi(ComboClassificazioneContatto, q,
           QStringLiteral("SELECT DESCRIZIONE1, DESCRIZIONE FROM CLASCON ORDER BY DESCRIZIONE"), true);
    riempi(ComboDestinatarioContatto, q, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM OPERATOR ORDER BY DESCRIZIONE"),
           false);
    // Has to follow the three fills, because a remembered value is selected by finding it among
    // the items.
    CaricaParametri();

    // The tables are the policy's fixed names; the order is bound.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT O.DATACONSEGNA, O.COLLI, O.ASPETTOBENI, O.CODICECLIENTE, O.NDOCUMENTO, "
                                     "C.RAGSOC FROM ") +
                          partita_.TabellaOrdini + QStringLiteral(" O LEFT JOIN ") + partita_.TabellaPersona +
                          QStringLiteral(" C ON C.CODICE = O.CODICECLIENTE WHERE O.ID = :ID"),
                      {{QStringLiteral("ID"), idOrdine_.toLongLong()}});
    q.open();
    // When the order is not found, the date, title and description stay blank.
    if (!q.eof()) {
        plat::Field& consegna = q.fieldByName(QStringLiteral("DATACONSEGNA"));
        if (!consegna.isNull()) EditDataContatto->setText(plat::dateToStr(consegna.asDate()));
        // An order with COLLI 12 and ASPETTOBENI "Scatole" gives "Q: 12 - Scatole".
        MemoDescrizione->setPlainText(QStringLiteral("Q: ") + testoCampo(q, "COLLI") + QStringLiteral(" - ") +
                                      testoCampo(q, "ASPETTOBENI"));
        // The party's code and name are kept for the insert, which does not read the order again.
        // The LEFT JOIN lets an order whose party is not in the table load too, with an empty
        // name.
        persona_ = testoCampo(q, "CODICECLIENTE");
        ragSoc_ = testoCampo(q, "RAGSOC");
        EditTitoloContatto->setText(TitoloPlanner(ragSoc_, testoCampo(q, "NDOCUMENTO")));
    }
    q.close();
}

// Nothing selected and the blank entry both give an empty code, so a caller that must tell them
// apart looks at currentIndex.
QString TInsOrdPlannerForm::codice(QComboBox* c) const { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }

void TInsOrdPlannerForm::CaricaParametri()
{
    auto scegli = [](QComboBox* c, const QString& valore, bool perTesto) {
        // Both searches return -1 when there is no match, and that clears the selection.
        c->setCurrentIndex(perTesto ? c->findText(valore) : c->findData(valore));
    };
    scegli(ComboDestinatarioContatto, modulo_->ValoreTabX(partita_.ChiaveDestinatario, false), false);
    scegli(ComboLineaContatto, modulo_->ValoreTabX(partita_.ChiaveLinea, false), false);
    // Found by its text, since this list's item data is the second description; SalvaParametri
    // stores the text to match.
    scegli(ComboClassificazioneContatto, modulo_->ValoreTabX(partita_.ChiaveClassificazione, false), true);
    // Called directly because setCurrentIndex emits no signal when the index stays the same, for
    // instance -1 again.
    ComboClassificazioneContattoSelect();
}

void TInsOrdPlannerForm::SalvaParametri()
{
    modulo_->SettaValoreTabX(partita_.ChiaveDestinatario, codice(ComboDestinatarioContatto), false);
    modulo_->SettaValoreTabX(partita_.ChiaveLinea, codice(ComboLineaContatto), false);
    modulo_->SettaValoreTabX(partita_.ChiaveClassificazione, ComboClassificazioneContatto->currentText(), false);
}

void TInsOrdPlannerForm::ComboClassificazioneContattoSelect()
{
    StaticClassificazioneContatto->setText(codice(ComboClassificazioneContatto));
}

void TInsOrdPlannerForm::ButtonOkClick()
{
    if (EditTitoloContatto->text().size() > kLunghezzaTitolo) {
        Avviso(QStringLiteral("Attenzione: il titolo non può superare i 50 caratteri"));
        EditTitoloContatto->setFocus();
        return;
    }
    QDate data;
    // inserisci parses this text again and ignores the outcome, so it must not be reached with a
    // date that fails here.
    if (!plat::strToDate(EditDataContatto->text().trimmed(), data)) {
        Avviso(QStringLiteral("Inserire una data valida"));
        EditDataContatto->setFocus();
        return;
    }
    // A recipient and a line are needed: the line's empty entry is one.
    if (ComboDestinatarioContatto->currentIndex() < 0) {
        Avviso(QStringLiteral("Selezionare un destinatario"));
        ComboDestinatarioContatto->setFocus();
        return;
    }
    if (ComboLineaContatto->currentIndex() < 0) {
        Avviso(QStringLiteral("Selezionare una linea"));
        ComboLineaContatto->setFocus();
        return;
    }
    // Saved before the insert, so the choices are remembered even when the insert then fails.
    SalvaParametri();
    if (!inserisci()) return;
    accept();
}

bool TInsOrdPlannerForm::inserisci()
{
    TTabXForm* ctx = modulo_->Contesto();
    QDate data;
    plat::strToDate(EditDataContatto->text().trimmed(), data);

    // The day's latest end, read on its own snapshot.
    QTime ultimaFine;
    {
        TransazioneLettura lettura(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, lettura.get());
        ImpostaIstruzione(q, QStringLiteral("SELECT MAX(CAST(FINECONTATTO AS TIME)) FROM CONTATT WHERE DATACONTATTO = :D"),
                          {{QStringLiteral("D"), data}});
        q.open();
        // MAX over a day without contacts still returns one row, holding null. The time then stays
        // invalid and the start becomes 08:00.
        if (!q.eof() && !q.field(0)->isNull()) ultimaFine = q.field(0)->value().toTime();
        q.close();
    }
    // Appointments start on whole minutes ("hh:nn").
    const QTime inizio =
        InizioAppuntamento(ultimaFine.isValid() ? QTime(ultimaFine.hour(), ultimaFine.minute()) : QTime());
    // A latest end of 09:30:45 loses its seconds, so the appointment runs from 09:30 to 10:30. On
    // a day without any it runs from 08:00 to 09:00.
    const QDateTime da(data, inizio);
    const QDateTime a = da.addSecs(3600);

    // The colour is copied from the chosen line by a subselect, which gives null when no line
    // matches.
    const QString sql = QStringLiteral(
        "INSERT INTO CONTATT (CODICE, LINEA, DATACONTATTO, ORACONTATTO, OPERATORE, DESTINATARIO, CLIFOR, CODICECLIFOR, "
        "CLASSIFICAZIONECONTATTO, TITOLO, NOTE, OP1, OP2, RAGSOC, CODICEDESTPERRAGG, COLORE, INIZIOCONTATTO, "
        "FINECONTATTO) VALUES (:CODICE, :LINEA, :DATACONTATTO, :ORACONTATTO, :OPERATORE, :DESTINATARIO, :CLIFOR, "
        ":CODICECLIFOR, :CLASSIFICAZIONE, :TITOLO, :NOTE, :OP1, :OP2, :RAGSOC, :DESTPERRAGG, "
        "(SELECT FIRST 1 COLORE FROM LINCON WHERE CODICE = :LINEA2), :INIZIO, :FINE)");
    // Declared outside the try so that the catch block can record the statement together with the
    // values it had.
    ParametriSql parametri;
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        // Drawn before the insert because the log entry and the caller need the same code.
        const QString codiceContatto = ctx->ValoreGeneratore(QStringLiteral("CODICECONTATTCOUNTER"));
        const QString linea = codice(ComboLineaContatto);
        // The recipient is stored twice, as description in DESTINATARIO and as code in
        // CODICEDESTPERRAGG. The line's code is bound twice too, once for the column and once for
        // the colour's subselect.
        parametri = {
            {QStringLiteral("CODICE"), codiceContatto},
            {QStringLiteral("LINEA"), testoONull(linea)},
            {QStringLiteral("DATACONTATTO"), data},
            {QStringLiteral("ORACONTATTO"), inizio.toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("OPERATORE"), testoONull(ctx->GetNomeUser())},
            {QStringLiteral("DESTINATARIO"), testoONull(ComboDestinatarioContatto->currentText())},
            {QStringLiteral("CLIFOR"), partita_.CliFor},
            {QStringLiteral("CODICECLIFOR"), testoONull(persona_)},
            {QStringLiteral("CLASSIFICAZIONE"), testoONull(ComboClassificazioneContatto->currentText())},
            {QStringLiteral("TITOLO"), testoONull(senzaApici(EditTitoloContatto->text()))},
            {QStringLiteral("NOTE"), testoONull(senzaApici(MemoDescrizione->toPlainText()))},
            {QStringLiteral("OP1"), ctx->GetNumUser()},
            {QStringLiteral("OP2"), ctx->GetNumUser()},
            {QStringLiteral("RAGSOC"), testoONull(ragSoc_)},
            {QStringLiteral("DESTPERRAGG"), testoONull(codice(ComboDestinatarioContatto))},
            {QStringLiteral("LINEA2"), linea},
            {QStringLiteral("INIZIO"), da},
            {QStringLiteral("FINE"), a},
        };
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, sql, parametri);
        q.execSQL();
        tr.commitRetaining();
        // Set after the commit, so a failed insert leaves the previous value.
        CodiceContatto = codiceContatto;
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        annullaRetaining(tr);
        SalvaErroreSql(sql, parametri);
        Errore(QStringLiteral("Errore interno durante l'inserimento del contatto:\r") + testo);
        return false;
    }
    // The log entry of the insertion; its failure is told and the contact stays.
    try {
        TContattLogComponent log;
        log.Database = &ctx->IBDatabase1;
        log.Transazione = &tr;
        log.Operatore = ctx->GetNumUser();
        log.ScriviLog(CodiceContatto, 1);
        // The contact has its own commit above, so a rollback from here on undoes the log entry
        // alone.
        tr.commitRetaining();
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        annullaRetaining(tr);
        Avviso(testo);
    }
    // True even when the log failed: the contact exists, and keeping the dialog open would invite
    // a second insert.
    return true;
}

// ---------------------------------------------------------------- the list command

void GuardiaPlannerOrdine(TEditorDocumento& f, const TPartitaPlanner& p, const std::function<bool(const QString&)>& voce)
{
    if (f.ListaVuota()) {
        Informazione(QStringLiteral("Nessun ordine selezionato"));
        return;
    }
    TTabXForm* ctx = f.Contesto();
    const QString id = f.IdListaCorrente();
    bool senzaConsegna = true;
    // The list's own column spares a query when it is there.
    if (plat::Field* consegna = f.QueryLista.findField(QStringLiteral("DATACONSEGNA"))) {
        senzaConsegna = consegna->isNull();
    } else {
        // The list may not show the delivery date: read it.
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(q, QStringLiteral("SELECT DATACONSEGNA FROM ") + p.TabellaOrdini + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // An order that is no longer in the table counts as one without a delivery date.
        senzaConsegna = q.eof() || q.field(0)->isNull();
        q.close();
    }
    if (senzaConsegna) {
        Avviso(QStringLiteral("L'ordine corrente non ha la data di consegna"));
        return;
    }
    if (noteOrdine(ctx, p.TabellaOrdini, id).contains(TagPlanner())) {
        Avviso(QString::fromUtf8("L'ordine corrente è già stato riportato nel planner"));
        return;
    }
    // Blocca takes no argument, so the order is set as the current one before the call.
    f.Stato.IdCorrente = id;
    if (!f.Blocca()) {
        Avviso(QString::fromUtf8("Attenzione: il documento corrente è in uso da parte diun'altro utente"));
        return;
    }
    // The lock only proves that nobody is editing the order.
    try {
        f.Transazione2.restart();
    } catch (...) {
    }
    // Refreshes the list from its destructor, which covers both a normal return and an exception
    // from `voce`. The destructor swallows errors because an exception leaving it would end the
    // program.
    struct Aggiorna {
        TEditorDocumento& f;
        QString id;
        ~Aggiorna()
        {
            try {
                f.AggiornaLista(id);
            } catch (...) {
            }
        }
    } aggiorna{f, id};
    // The result is not used: the refresh follows whether or not the order was put in the planner.
    voce(id);
}

bool SegnaOrdineNelPlanner(TEditorDocumento& f, const TPartitaPlanner& p, const QString& id)
{
    TTabXForm* ctx = f.Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        // The notes are read again here and the whole column is rewritten, so the mark is added to
        // their present text and not to what the list showed.
        const QString note = NoteConTagPlanner(noteOrdine(ctx, p.TabellaOrdini, id));
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("UPDATE ") + p.TabellaOrdini + QStringLiteral(" SET NOTE = :NOTE WHERE ID = :ID"),
                          {{QStringLiteral("NOTE"), note}, {QStringLiteral("ID"), id.toLongLong()}});
        q.execSQL();
        tr.commitRetaining();
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        // Undoes the update of the notes; a contact that the dialog has committed stays.
        annullaRetaining(tr);
        Errore(QStringLiteral("Errore interno durante l'aggiornamento dell'ordine:") + testo);
        return false;
    }
    return true;
}

} // namespace warf
