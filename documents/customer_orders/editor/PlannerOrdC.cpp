#include "documents/customer_orders/editor/PlannerOrdC.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

const int kLunghezzaTitolo = 50;

QString senzaApici(const QString& s)
{
    QString t = s;
    return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

QString testoCampo(plat::Query& q, const char* nome)
{
    plat::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Fills a list with the descriptions and keeps the codes as item data.
void riempi(QComboBox* c, plat::Query& q, const QString& sql, bool vuoto)
{
    c->clear();
    if (vuoto) c->addItem(QString(), QString());
    q.close();
    q.setSql(sql);
    q.open();
    for (; !q.eof(); q.next()) c->addItem(q.field(1)->asString().trimmed(), q.field(0)->asString().trimmed());
    q.close();
}

} // namespace

QString TitoloPlannerOrdC(const QString& ragioneSociale, const QString& numeroDocumento)
{
    QString nome = ragioneSociale;
    nome.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    nome.replace(QLatin1Char('\n'), QLatin1Char(' '));
    nome.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const int larghezza = std::max(1, 36 - int(numeroDocumento.size()));
    if (nome.size() > larghezza) {
        auto rottura = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.'); };
        // Broken after the last blank, "-" or "." that fits; a first word
        // longer than the room breaks after its end.
        int taglio = -1;
        for (int i = larghezza - 1; i >= 0 && taglio < 0; --i)
            if (rottura(nome[i])) taglio = i;
        for (int i = larghezza; i < nome.size() && taglio < 0; ++i)
            if (rottura(nome[i])) taglio = i;
        if (taglio >= 0) nome = nome.left(taglio + 1);
        nome = nome.trimmed();
    }
    return QStringLiteral("Consegna %1 RIF %2").arg(nome, numeroDocumento);
}

QVariant TestoAccettazione(const QDate& data)
{
    return data.isValid() ? QVariant(data.toString(QStringLiteral("dd.MM.yyyy"))) : QVariant();
}

// ---------------------------------------------------------------- planner

TInsOrdCPlannerForm::TInsOrdCPlannerForm(QWidget* owner, const QString& idOrdine, TDataModuleLert* modulo)
    : plat::Dialog(owner), modulo_(modulo), idOrdine_(idOrdine)
{
    setObjectName(QStringLiteral("InsOrdCPlannerForm"));
    setCaption(QStringLiteral("Inserimento ordine cliente nel planner"));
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
    EditTitoloContatto = new QLineEdit(this);
    EditTitoloContatto->setObjectName(QStringLiteral("EditTitoloContatto"));
    EditTitoloContatto->setMaxLength(kLunghezzaTitolo);
    EditTitoloContatto->setMinimumWidth(360);
    MemoDescrizione = new QPlainTextEdit(this);
    MemoDescrizione->setObjectName(QStringLiteral("MemoDescrizione"));
    MemoDescrizione->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Linea contatto"), ComboLineaContatto);
    form->addRow(QStringLiteral("Classificazione"), ComboClassificazioneContatto);
    form->addRow(QString(), StaticClassificazioneContatto);
    form->addRow(QStringLiteral("Destinatario"), ComboDestinatarioContatto);
    form->addRow(QStringLiteral("Data (gg/mm/aaaa)"), EditDataContatto);
    form->addRow(QStringLiteral("Titolo"), EditTitoloContatto);
    form->addRow(QStringLiteral("Descrizione"), MemoDescrizione);
    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("Ok"),
                                                QStringLiteral("Annulla")));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    disconnect(ButtonOk, nullptr, this, nullptr);
    disconnect(ButtonCancel, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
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
    CaricaParametri();

    ImpostaIstruzione(q,
                      QStringLiteral("SELECT O.DATACONSEGNA, O.COLLI, O.ASPETTOBENI, O.CODICECLIENTE, O.NDOCUMENTO, "
                                     "C.RAGSOC FROM ORDC O LEFT JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE "
                                     "WHERE O.ID = :ID"),
                      {{QStringLiteral("ID"), idOrdine_.toLongLong()}});
    q.open();
    if (!q.eof()) {
        plat::Field& consegna = q.fieldByName(QStringLiteral("DATACONSEGNA"));
        if (!consegna.isNull()) EditDataContatto->setText(plat::dateToStr(consegna.asDate()));
        MemoDescrizione->setPlainText(QStringLiteral("Q: ") + testoCampo(q, "COLLI") + QStringLiteral(" - ") +
                                      testoCampo(q, "ASPETTOBENI"));
        cliente_ = testoCampo(q, "CODICECLIENTE");
        ragSoc_ = testoCampo(q, "RAGSOC");
        EditTitoloContatto->setText(TitoloPlannerOrdC(ragSoc_, testoCampo(q, "NDOCUMENTO")));
    }
    q.close();
}

QString TInsOrdCPlannerForm::codice(QComboBox* c) const { return c->currentData().toString(); }

void TInsOrdCPlannerForm::CaricaParametri()
{
    auto scegli = [](QComboBox* c, const QString& valore, bool perTesto) {
        const int i = perTesto ? c->findText(valore) : c->findData(valore);
        if (i >= 0) c->setCurrentIndex(i);
    };
    scegli(ComboDestinatarioContatto, modulo_->ValoreTabX(QStringLiteral("DestinatarioContattOrdC"), false), false);
    scegli(ComboLineaContatto, modulo_->ValoreTabX(QStringLiteral("LineaContattOrdC"), false), false);
    const QString classe = modulo_->ValoreTabX(QStringLiteral("ClassContattOrdC"), false);
    if (!classe.isEmpty()) scegli(ComboClassificazioneContatto, classe, true);
    ComboClassificazioneContattoSelect();
}

void TInsOrdCPlannerForm::SalvaParametri()
{
    modulo_->SettaValoreTabX(QStringLiteral("DestinatarioContattOrdC"), codice(ComboDestinatarioContatto), false);
    modulo_->SettaValoreTabX(QStringLiteral("LineaContattOrdC"), codice(ComboLineaContatto), false);
    modulo_->SettaValoreTabX(QStringLiteral("ClassContattOrdC"), ComboClassificazioneContatto->currentText(), false);
}

void TInsOrdCPlannerForm::ComboClassificazioneContattoSelect()
{
    StaticClassificazioneContatto->setText(codice(ComboClassificazioneContatto));
}

void TInsOrdCPlannerForm::ButtonOkClick()
{
    if (EditTitoloContatto->text().size() > kLunghezzaTitolo) {
        Avviso(QStringLiteral("Attenzione: il titolo non può superare i 50 caratteri"));
        EditTitoloContatto->setFocus();
        return;
    }
    QDate data;
    if (!plat::strToDate(EditDataContatto->text().trimmed(), data)) {
        Avviso(QStringLiteral("Inserire una data valida"));
        EditDataContatto->setFocus();
        return;
    }
    SalvaParametri();
    if (!inserisci()) return;
    accept();
}

bool TInsOrdCPlannerForm::inserisci()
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
        if (!q.eof() && !q.field(0)->isNull()) ultimaFine = q.field(0)->value().toTime();
        q.close();
    }
    // Appointments start on whole minutes ("hh:nn").
    const QTime inizio =
        InizioAppuntamento(ultimaFine.isValid() ? QTime(ultimaFine.hour(), ultimaFine.minute()) : QTime());
    const QDateTime da(data, inizio);
    const QDateTime a = da.addSecs(3600);

    const QString sql = QStringLiteral(
        "INSERT INTO CONTATT (CODICE, LINEA, DATACONTATTO, ORACONTATTO, OPERATORE, DESTINATARIO, CLIFOR, CODICECLIFOR, "
        "CLASSIFICAZIONECONTATTO, TITOLO, NOTE, OP1, OP2, RAGSOC, CODICEDESTPERRAGG, COLORE, INIZIOCONTATTO, "
        "FINECONTATTO) VALUES (:CODICE, :LINEA, :DATACONTATTO, :ORACONTATTO, :OPERATORE, :DESTINATARIO, 'C', "
        ":CODICECLIFOR, :CLASSIFICAZIONE, :TITOLO, :NOTE, :OP1, :OP2, :RAGSOC, :DESTPERRAGG, "
        "(SELECT FIRST 1 COLORE FROM LINCON WHERE CODICE = :LINEA2), :INIZIO, :FINE)");
    ParametriSql parametri;
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        const QString codiceContatto = ctx->ValoreGeneratore(QStringLiteral("CODICECONTATTCOUNTER"));
        const QString linea = codice(ComboLineaContatto);
        parametri = {
            {QStringLiteral("CODICE"), codiceContatto},
            {QStringLiteral("LINEA"), testoONull(linea)},
            {QStringLiteral("DATACONTATTO"), data},
            {QStringLiteral("ORACONTATTO"), inizio.toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("OPERATORE"), testoONull(ctx->GetNomeUser())},
            {QStringLiteral("DESTINATARIO"), testoONull(ComboDestinatarioContatto->currentText())},
            {QStringLiteral("CODICECLIFOR"), testoONull(cliente_)},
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
        CodiceContatto = codiceContatto;
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        try {
            if (tr.inTransaction()) tr.rollbackRetaining();
        } catch (...) {
        }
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
        tr.commitRetaining();
    } catch (...) {
        const QString testo = plat::exceptionText(std::current_exception());
        try {
            if (tr.inTransaction()) tr.rollbackRetaining();
        } catch (...) {
        }
        Avviso(testo);
    }
    return true;
}

// ---------------------------------------------------------------- acceptance

TOrdCAccettazForm::TOrdCAccettazForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("OrdCAccettazForm"));
    setCaption(QStringLiteral("Accettazione avvenuta"));
    auto* radice = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    radice->addLayout(form);
    EditDataAccettazione = new QLineEdit(plat::dateToStr(QDate::currentDate()), this);
    EditDataAccettazione->setObjectName(QStringLiteral("EditDataAccettazione"));
    form->addRow(QStringLiteral("Data accettazione gg/mm/aaaa (vuota: non accettato)"), EditDataAccettazione);
    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("Ok"),
                                                QStringLiteral("Annulla")));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
}

void TOrdCAccettazForm::ButtonOkClick()
{
    const QString t = EditDataAccettazione->text().trimmed();
    QDate d;
    if (!t.isEmpty() && !plat::strToDate(t, d)) {
        Avviso(QStringLiteral("Inserire una data valida"));
        EditDataAccettazione->setFocus();
        return;
    }
    data_ = t.isEmpty() ? QDate() : d;
    accept();
}

} // namespace warf
