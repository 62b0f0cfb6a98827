/*
 * Turns what the user types on a document search page into SQL conditions, and lays out the page
 * that collects them. ComponiCriteriDocumento does the translation without touching a widget; the
 * frame reads its boxes into a TCriteriDocumento, passes them there with the tables given by
 * Tabelle, and hands back the lines, the bound values and the summary. PresenzaInGriglia runs the
 * same conditions against a single document through QueryAux1. The context slot has to be set
 * before InizializzaRicerche, which ties QueryAux1 to the main transaction.
 */
#include "documents/core/ricerche/FrameRicercheDocumento.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void erroreInterno(const std::exception& e)
{
    plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                     plat::mbOK);
}

} // namespace

QString TestoAnnullamentoFiltro()
{
    return QStringLiteral("ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 DOCUMENTO CORRENTE");
}

QString TTabelleRicerca::ColonnaCodice() const
{
    // The explicit column wins over the party side: a supplier page with CODICECLIENTE set here
    // filters that column while TabellaPersona still gives FORNITO.
    if (!ColonnaCodiceTestata.isEmpty()) return ColonnaCodiceTestata;
    return Fornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
}

QString TTabelleRicerca::TabellaPersona() const
{
    return Fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
}

QString ComponiCriteriDocumento(const TCriteriDocumento& c, const TTabelleRicerca& tab, QStringList& sql,
                                ParametriSql& parametri)
{
    // Table names enter the statement as text, because SQL takes no parameters for identifiers;
    // hence the check here, while typed values travel as bound parameters.
    const QString t = checkedIdentifier(tab.Testata);
    const QString r = checkedIdentifier(tab.Righe);
    QString riepilogo;
    // Adds one line and one parameter together, so the two lists stay in step. PresenzaInGriglia
    // relies on this when it takes an empty parameter list to mean that no criterion is active.
    auto condizione = [&](const QString& testo, const QString& param, const QVariant& valore) {
        sql << QStringLiteral("AND (") + testo + QLatin1Char(')');
        parametri.emplace_back(param, valore);
    };
    // Stored texts hold "´" where the user typed "'".
    auto typed = [](const QString& s) { return ApiceAcuto(s); };

    // Dates, compared as dates; an invalid one is left out.
    QDate da, a;
    const bool conDa = plat::strToDate(c.DataDoc.trimmed(), da) && da.isValid();
    const bool conA = plat::strToDate(c.DataDocFine.trimmed(), a) && a.isValid();
    if (conDa) {
        // The end box decides how the start is read: a start alone asks for that very day, while
        // any text in the end box makes the start a lower bound, even when that text is no date
        // and adds no bound itself.
        const QString op = c.DataDocFine.trimmed().isEmpty() ? QStringLiteral("=") : QStringLiteral(">=");
        condizione(t + QStringLiteral(".DATADOCUMENTO ") + op + QStringLiteral(" :RIC_DATADA"), QStringLiteral("RIC_DATADA"), da);
        riepilogo += QStringLiteral("DATADOCUMENTO") + op + c.DataDoc.trimmed() + QLatin1Char(';');
    }
    if (conA) {
        condizione(t + QStringLiteral(".DATADOCUMENTO <= :RIC_DATAA"), QStringLiteral("RIC_DATAA"), a);
        riepilogo += QStringLiteral("DATADOCUMENTO<=") + c.DataDocFine.trimmed() + QLatin1Char(';');
    }

    // Number, as text: a part of it alone, or a range with the number to.
    if (!c.Numero.isEmpty()) {
        // Spaces count here, since only the dates and the ID are trimmed. A lone 12a is searched
        // as %12A% and also finds 312A.
        const QString alto = c.Numero.toUpper();
        if (c.NumeroFine.isEmpty()) {
            condizione(QStringLiteral("UPPER(") + t + QStringLiteral(".NDOCUMENTO) LIKE :RIC_NUMDA"),
                       QStringLiteral("RIC_NUMDA"), QLatin1Char('%') + typed(alto) + QLatin1Char('%'));
            riepilogo += QStringLiteral("UPPER(NDOCUMENTO) LIKE %") + alto + QStringLiteral("%;");
        } else {
            // With an end number the comparison goes character by character: the range 5 to 9
            // leaves out 10, because "10" sorts before "5".
            condizione(QStringLiteral("UPPER(") + t + QStringLiteral(".NDOCUMENTO) >= :RIC_NUMDA"),
                       QStringLiteral("RIC_NUMDA"), typed(alto));
            riepilogo += QStringLiteral("UPPER(NDOCUMENTO) >= ") + alto + QLatin1Char(';');
        }
    }
    // The end number also works without a start, as an upper bound only.
    if (!c.NumeroFine.isEmpty()) {
        const QString alto = c.NumeroFine.toUpper();
        condizione(QStringLiteral("UPPER(") + t + QStringLiteral(".NDOCUMENTO) <= :RIC_NUMA"), QStringLiteral("RIC_NUMA"),
                   typed(alto));
        riepilogo += QStringLiteral("UPPER(NDOCUMENTO) <= ") + alto + QLatin1Char(';');
    }

    // ID, when it is a whole number.
    bool ok = false;
    const QString id = c.ID.trimmed();
    // An empty text, letters or a value beyond 64 bits leave ok false, and the ID then enters
    // neither the conditions nor the summary.
    const qlonglong valoreId = id.toLongLong(&ok);
    if (!id.isEmpty() && ok) {
        condizione(t + QStringLiteral(".ID = :RIC_ID"), QStringLiteral("RIC_ID"), valoreId);
        riepilogo += QStringLiteral("ID=") + id + QLatin1Char(';');
    }

    // Code and name of the party.
    if (!c.CodiceCliente.isEmpty()) {
        const QString colonna = tab.ColonnaCodice();
        const QString alto = c.CodiceCliente.toUpper();
        condizione(QStringLiteral("UPPER(") + t + QLatin1Char('.') + colonna + QStringLiteral(") LIKE :RIC_CODICE"),
                   QStringLiteral("RIC_CODICE"), QLatin1Char('%') + typed(alto) + QLatin1Char('%'));
        riepilogo += QStringLiteral("UPPER(") + colonna + QStringLiteral(") LIKE %") + alto + QStringLiteral("%;");
    }
    if (!c.RagSoc.isEmpty()) {
        const QString alto = c.RagSoc.toUpper();
        // Names the party table directly, so the SELECT that receives this line has to join that
        // table under its own name, without an alias.
        condizione(QStringLiteral("UPPER(") + tab.TabellaPersona() + QStringLiteral(".RAGSOC) LIKE :RIC_RAGSOC"),
                   QStringLiteral("RIC_RAGSOC"), QLatin1Char('%') + typed(alto) + QLatin1Char('%'));
        riepilogo += QStringLiteral("UPPER(RAGSOC) LIKE %") + alto + QStringLiteral("%;");
    }

    // Text in a row of the document: description, codes or serial
    // (CONTAINING compares without regard to case).
    if (!c.TestoContenuto.isEmpty() && tab.TestoRighe) {
        // EXISTS yields a document once however many of its rows match, where a join to the rows
        // would repeat it. The inner brackets hold the four ORs together; without them the link to
        // the header would bind to the description test alone. :RIC_TESTO stands in four places
        // but is added once.
        condizione(QStringLiteral("EXISTS (SELECT 1 FROM ") + r + QStringLiteral(" WHERE ") + r +
                       QLatin1Char('.') + checkedIdentifier(tab.ColonnaRighe) + QStringLiteral(" = ") + t + QStringLiteral(".ID AND (") + r +
                       QStringLiteral(".DESCRIZIONE CONTAINING :RIC_TESTO OR ") + r +
                       QStringLiteral(".CODICEARTICOLO CONTAINING :RIC_TESTO OR ") + r +
                       QStringLiteral(".CODICEARTICOLOCLIFOR CONTAINING :RIC_TESTO OR ") + r +
                       QStringLiteral(".SERIALE CONTAINING :RIC_TESTO))"),
                   QStringLiteral("RIC_TESTO"), typed(c.TestoContenuto));
        riepilogo += QStringLiteral("Testo contiene \"") + c.TestoContenuto + QStringLiteral("\";");
    }
    return riepilogo;
}

// ---------------------------------------------------------------- construction

TFrameRicercheDocumento::TFrameRicercheDocumento(QWidget* parent) : plat::Frame(parent)
{
    // Created first because the helper for the read-only boxes attaches each of them to it; the
    // dataset itself arrives with InizializzaRicerche.
    SourceDocumento = new plat::DataSource(this);
    SourceDocumento->setAutoEdit(false);

    auto edit = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    auto corrente = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(SourceDocumento);
        e->setDataField(QString::fromLatin1(campo));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    EditDataDoc = edit("EditDataDoc");
    EditNumero = edit("EditNumero");
    EditID = edit("EditID");
    EditDataDocFine = edit("EditDataDocFine");
    EditNumeroFine = edit("EditNumeroFine");
    EditCodiceCliente = edit("EditCodiceCliente");
    EditTestoContenuto = edit("EditTestoContenuto");
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    MemoRagSoc->setMaximumHeight(50);
    // Tab moves on to the next box instead of entering a tab character, which would become part of
    // the name searched for.
    MemoRagSoc->setTabChangesFocus(true);

    ButtonDataNumero = EtichettaPulsante(QStringLiteral("Data / Numero"), EditDataDoc, this);
    ButtonDataNumero->setObjectName(QStringLiteral("ButtonDataNumero"));
    ButtonID = EtichettaPulsante(QStringLiteral("ID"), EditID, this);
    ButtonID->setObjectName(QStringLiteral("ButtonID"));
    ButtonDataNumeroFine = EtichettaPulsante(QStringLiteral("Data / Numero Fine"), EditDataDocFine, this);
    ButtonDataNumeroFine->setObjectName(QStringLiteral("ButtonDataNumeroFine"));
    ButtonTestoContenuto = EtichettaPulsante(QStringLiteral("Testo contenuto"), EditTestoContenuto, this);
    ButtonTestoContenuto->setObjectName(QStringLiteral("ButtonTestoContenuto"));
    ButtonCliente = new QPushButton(QStringLiteral("&Cliente"), this);
    ButtonCliente->setObjectName(QStringLiteral("ButtonCliente"));
    connect(ButtonCliente, &QPushButton::clicked, this, [this] { ButtonClienteClick(); });

    DBEditDataDoc = corrente("DBEditDataDoc", "DATADOCUMENTO");
    DBEditNumero = corrente("DBEditNumero", "NDOCUMENTO");
    DBEditID = corrente("DBEditID", "ID");
    // The customer's field names are only the starting state, and AbilitaControlli puts in those
    // of the kind. Tabelle is pure virtual in this class, so the constructor cannot ask it.
    DBEditCodiceCliente = corrente("DBEditCodiceCliente", "CODICECLIENTE");
    DBEditRagSoc = corrente("DBEditRagSoc", "RAGSOC");

    // Criterion on the left, the current document on the right.
    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    // r moves on inside the last call of each grid row: DBEditNumero goes to row 0 and its r++
    // leaves 1 for the next row. A widget added to a row has to come before that call.
    int r = 0;
    g->addWidget(ButtonDataNumero, r, 0);
    g->addWidget(EditDataDoc, r, 1);
    g->addWidget(EditNumero, r, 2);
    g->addWidget(DBEditDataDoc, r, 4);
    g->addWidget(DBEditNumero, r++, 5);
    g->addWidget(ButtonDataNumeroFine, r, 0);
    g->addWidget(EditDataDocFine, r, 1);
    g->addWidget(EditNumeroFine, r++, 2);
    g->addWidget(ButtonID, r, 0);
    g->addWidget(EditID, r, 1);
    g->addWidget(DBEditID, r++, 4);
    g->addWidget(ButtonCliente, r, 0);
    g->addWidget(EditCodiceCliente, r, 1);
    g->addWidget(DBEditCodiceCliente, r++, 4);
    g->addWidget(new QLabel(QStringLiteral("Rag. Soc."), this), r, 0);
    g->addWidget(MemoRagSoc, r, 1, 1, 2);
    g->addWidget(DBEditRagSoc, r++, 4, 1, 2);
    g->addWidget(ButtonTestoContenuto, r, 0);
    g->addWidget(EditTestoContenuto, r++, 1, 1, 2);
    // Here r is 6, the row below the six filled ones; it takes the spare height, so the boxes stay
    // together at the top.
    g->setRowStretch(r, 1);
    g->setColumnMinimumWidth(3, 12);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);
    principale->addLayout(g, 1);
    principale->addLayout(CreaPulsantiRicerche(this, ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi));

    // Has to follow CreaPulsantiRicerche, which supplies ButtonAttivaSel; until then the pointer
    // has no value.
    InvioAttivaPulsante(ButtonAttivaSel, {EditDataDoc, EditNumero, EditID, EditDataDocFine, EditNumeroFine,
                                          EditCodiceCliente, MemoRagSoc, EditTestoContenuto});
}

// ---------------------------------------------------------------- operations

void TFrameRicercheDocumento::InizializzaRicerche(plat::Dataset* lista)
{
    SourceDocumento->setDataSet(lista);
    // Without a context QueryAux1 is left unbound, and PresenzaInGriglia returns before it would
    // use it.
    if (TTabXForm* c = ctx()) {
        // Closed before the change, so that no open result hangs on the previous database and
        // transaction if the page is initialised again.
        QueryAux1.close();
        QueryAux1.setDatabase(&c->IBDatabase1);
        QueryAux1.setTransaction(&c->IBTransaction1);
    }
}

// Besides switching the buttons, this adapts the page to its kind. It has to run at least once
// even where the buttons stay enabled, or a supplier page keeps the customer's caption and fields.
void TFrameRicercheDocumento::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi, ButtonCliente})
        b->setEnabled(abilita);
    const bool fornitore = Tabelle().Fornitore;
    ButtonCliente->setText(fornitore ? QStringLiteral("&Fornitore") : QStringLiteral("&Cliente"));
    DBEditCodiceCliente->setDataField(Tabelle().ColonnaCodice());
    // The lists name the supplier's name RAGSOC1 (RAGSOC is the customer's),
    // unless the kind says otherwise.
    const QString ragSoc = Tabelle().CampoRagSocLista;
    DBEditRagSoc->setDataField(!ragSoc.isEmpty() ? ragSoc : fornitore ? QStringLiteral("RAGSOC1") : QStringLiteral("RAGSOC"));
    ButtonTestoContenuto->setVisible(Tabelle().TestoRighe);
    EditTestoContenuto->setVisible(Tabelle().TestoRighe);
}

void TFrameRicercheDocumento::AnnullaCriteriDiRicerca()
{
    for (QLineEdit* e : {EditDataDoc, EditNumero, EditID, EditCodiceCliente, EditDataDocFine, EditNumeroFine, EditTestoContenuto})
        e->clear();
    if (Tabelle().AnnullaRagSoc) MemoRagSoc->clear();
}

TCriteriDocumento TFrameRicercheDocumento::CriteriDocumento() const
{
    // The texts are copied untouched; trimming, case and validity are settled in
    // ComponiCriteriDocumento.
    TCriteriDocumento c;
    c.DataDoc = EditDataDoc->text();
    c.DataDocFine = EditDataDocFine->text();
    c.Numero = EditNumero->text();
    c.NumeroFine = EditNumeroFine->text();
    c.ID = EditID->text();
    c.CodiceCliente = EditCodiceCliente->text();
    c.RagSoc = MemoRagSoc->toPlainText();
    c.TestoContenuto = EditTestoContenuto->text();
    return c;
}

QString TFrameRicercheDocumento::AggiungiSQLCriteriDiRicerca(QStringList& sql, ParametriSql& parametri)
{
    // An override that adds conditions also changes the check in PresenzaInGriglia, which calls
    // this method. It should bind at least one value for them, as conditions without parameters do
    // not count as active there.
    return ComponiCriteriDocumento(CriteriDocumento(), Tabelle(), sql, parametri);
}

// Asks the database whether the document meets the criteria, instead of looking through the rows
// the list has loaded. False comes back only after the criteria were cleared and the user was
// told.
bool TFrameRicercheDocumento::PresenzaInGriglia(const QString& idDocumento)
{
    TTabXForm* c = ctx();
    bool ok = false;
    const qlonglong id = idDocumento.trimmed().toLongLong(&ok);
    // With no context or no numeric ID there is nothing to look up, and true leaves the criteria
    // alone.
    if (!c || !ok) return true;
    const TTabelleRicerca tab = Tabelle();
    bool presente = true;
    try {
        const QString t = checkedIdentifier(tab.Testata);
        const QString p = tab.TabellaPersona();
        // The join serves the name criterion, and LEFT keeps documents whose code matches no
        // party. WHERE 1=1 gives the first "AND (...)" line something to follow.
        QStringList sql{QStringLiteral("SELECT ") + t + QStringLiteral(".ID FROM ") + t,
                        QStringLiteral("LEFT JOIN ") + p + QStringLiteral(" ON (") + t + QLatin1Char('.') +
                            tab.ColonnaCodice() + QStringLiteral(" = ") + p + QStringLiteral(".CODICE)"),
                        QStringLiteral("WHERE 1=1")};
        ParametriSql parametri;
        AggiungiSQLCriteriDiRicerca(sql, parametri);
        // Without a criterion every document is listed.
        if (parametri.empty()) return true;
        // Narrows the search to this document. With "number contains 12" and ID 40, a row comes
        // back only if document 40 has 12 in its number.
        sql << QStringLiteral("AND (") + t + QStringLiteral(".ID = :RIC_IDDOC)");
        parametri.emplace_back(QStringLiteral("RIC_IDDOC"), id);
        // The check runs in the main transaction, so it also sees changes made there and not yet
        // committed.
        c->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux1, sql.join(QLatin1Char('\n')), parametri);
        QueryAux1.open();
        // Read before the close, while the result is still open.
        presente = !QueryAux1.eof();
        QueryAux1.close();
    } catch (const std::exception& e) {
        QueryAux1.close();
        erroreInterno(e);
        return true;
    }
    if (!presente) {
        AnnullaCriteriDiRicerca();
        plat::messageDlg(TestoAnnullamentoFiltro(), plat::MsgType::Warning, plat::mbOK);
    }
    return presente;
}

void TFrameRicercheDocumento::ButtonClienteClick()
{
    try {
        TRichiestaApertura richiesta;
        richiesta.SlotContesto = SlotContesto;
        richiesta.Padre = window();
        QString codice;
        // A false answer leaves the box as it was. A chosen code becomes an ordinary criterion
        // matched as a part: C1 also finds C10.
        if (ScegliCodice(Tabelle().Fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, richiesta, codice))
            EditCodiceCliente->setText(codice);
    } catch (const std::exception& e) {
        erroreInterno(e);
    }
}

TFrameRicercheLista::TFrameRicercheLista(QWidget* parent, const char* nome, const TTabelleRicerca& tabelle, bool spenti)
    : TFrameRicercheDocumento(parent), tabelle_(tabelle), spenti_(spenti)
{
    setObjectName(QString::fromLatin1(nome));
    // Only the object name follows the party side; the member and the code that reads it stay the
    // same.
    if (tabelle.Fornitore) EditCodiceCliente->setObjectName(QStringLiteral("EditCodiceFornitore"));
}

void TFrameRicercheLista::Inizializza()
{
    InizializzaRicerche(QueryLista);
    // Only a page that starts disabled gets its caption and fields here; otherwise they wait for
    // the window to call AbilitaControlli.
    if (spenti_) AbilitaControlli(false);
}

} // namespace warf
