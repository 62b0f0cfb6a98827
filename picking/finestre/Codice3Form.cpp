/*
 * Finds the articles of a document that lack a third code and writes one to ANAMAG, through two
 * dialogs. TAggEANForm lists the candidates and stores the scanned code inside a transaction of
 * its own. TRegoCod3ZURForm reads its lines in the context's main transaction, then derives and
 * writes the codes in one write scope on that same transaction. In both, the update is confirmed
 * as the last step before the dialog accepts, and an ErroreScrittura is shown to the user instead.
 * RegistraRegoCod3ZUR makes the second dialog available through the window registry.
 */
#include "picking/finestre/Codice3Form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/LottiDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// A table name cannot be bound as a parameter, so it is spliced into the text, and the pattern
// must hold before that happens: RIGHEDDTCAR passes, while a name with a blank, a quote or a
// leading digit raises. The document id stays a bound parameter.
QString TestoArticoliSenzaCodice3(const QString& tabellaRighe)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nome.match(tabellaRighe).hasMatch())
        throw plat::DbError(QStringLiteral("Nome di tabella non valido: ") + tabellaRighe);
    return QStringLiteral("SELECT R.CODICEARTICOLO FROM %1 R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO "
                          "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO IS NOT NULL AND A.CODICE3 IS NULL "
                          "ORDER BY R.CODICEARTICOLO")
        .arg(tabellaRighe);
}

// The join needs both code and size, because the register holds one row per size and each may have
// or lack its third code. DISTINCT folds an article found on several rows of the note into one
// line.
QString TestoRigheRegoCod3()
{
    return QStringLiteral("SELECT DISTINCT A.CODICE, A.ESTENSIONE FROM RIGHEDDTCAR R LEFT JOIN ANAMAG A ON "
                          "A.CODICE = R.CODICEARTICOLO AND A.ESTENSIONE IS NOT DISTINCT FROM R.ESTENSIONECODICE "
                          "WHERE R.CODICEDOCUMENTO = :ID AND R.ESTENSIONECODICE IS NOT NULL AND A.CODICE3 IS NULL");
}

// ---------------------------------------------------------------- one EAN code

TAggEANForm::TAggEANForm(QWidget* owner, TDataModuleLert& modulo, const QString& idDocumento, const QString& codiceEAN,
                         const QString& tabellaRighe)
    : plat::Dialog(owner), modulo_(modulo)
{
    TTabXForm* ctx = modulo_.Contesto();
    setObjectName(QStringLiteral("AggEANForm"));
    setCaption(QStringLiteral("Segnalazione"));
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Il codice EAN non è codificato a magazzino, procedere con l'abbinamento?"), this);
    l->addWidget(Label1);
    auto* g = new QGridLayout;
    ButtonCodiceDaAbbinare = new QPushButton(QStringLiteral("Codice da abbinare"), this);
    ButtonCodiceEAN = new QPushButton(QStringLiteral("Codice EAN"), this);
    ComboCodiceDaAbbinare = new QComboBox(this);
    ComboCodiceDaAbbinare->setEditable(false);
    EditCodiceEAN = new QLineEdit(codiceEAN, this);
    EditCodiceEAN->setReadOnly(true);
    EditCodiceEAN->setFocusPolicy(Qt::NoFocus);
    g->addWidget(ButtonCodiceDaAbbinare, 0, 0);
    g->addWidget(ComboCodiceDaAbbinare, 0, 1);
    g->addWidget(ButtonCodiceEAN, 1, 0);
    g->addWidget(EditCodiceEAN, 1, 1);
    l->addLayout(g);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setText(QStringLiteral("Ok"));
    ButtonCancel->setText(QStringLiteral("Cancel"));
    // Both captions are buttons that just move the focus to the combo; the EAN field is read-only
    // and takes no focus.
    for (QPushButton* b : {ButtonCodiceDaAbbinare, ButtonCodiceEAN})
        connect(b, &QPushButton::clicked, ComboCodiceDaAbbinare, [this] { ComboCodiceDaAbbinare->setFocus(); });
    // Drops whatever the shared button row has connected from Ok to this dialog, so that a click
    // cannot close it before ButtonOkClick has checked and stored the choice. It must come before
    // the connect below, which it would otherwise remove too.
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    // The dialog works in a transaction apart from the context's main one. It stays open from here
    // while the user chooses, and ButtonOkClick writes in it.
    TransactionLocale.setDatabase(&ctx->IBDatabase1);
    TransactionLocale.start();
    // The blank first entry means that no article is chosen on opening; ButtonOkClick refuses it,
    // so the user has to pick one.
    ComboCodiceDaAbbinare->addItem(QString());
    plat::Statement s(&ctx->IBDatabase1, &TransactionLocale);
    ImpostaIstruzione(s, TestoArticoliSenzaCodice3(tabellaRighe), {{QStringLiteral("ID"), idDocumento.toLongLong()}});
    for (s.execQuery(); !s.eof(); s.next()) ComboCodiceDaAbbinare->addItem(s.field(0).asString().trimmed());
    s.close();
}

TAggEANForm::~TAggEANForm()
{
    // Cancelling leaves the transaction begun by the constructor open, so it is ended here.
    if (TransactionLocale.inTransaction()) TransactionLocale.forceEnd();
}

QString TAggEANForm::CodiceScelto() const { return ComboCodiceDaAbbinare->currentText(); }

void TAggEANForm::ButtonOkClick()
{
    if (CodiceScelto().isEmpty()) {
        Avviso(QStringLiteral("Selezionare un codice"));
        return;
    }
    try {
        // Conferma is reached only if the update did not raise. The WHERE names the code without a
        // size, which is how one scan reaches all sizes of the article.
        TAmbitoScrittura scope(modulo_.Contesto()->IBDatabase1, TransactionLocale);
        scope.Esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3 = :CODICE3 WHERE CODICE = :CODICE"),
                     {{QStringLiteral("CODICE3"), EditCodiceEAN->text()}, {QStringLiteral("CODICE"), CodiceScelto()}});
        scope.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Errore interno durante l'aggiornamento:\r") + e.testo());
        reject();
        return;
    }
    accept();
}

// ---------------------------------------------------------------- regularisation

TRegoCod3ZURForm::TRegoCod3ZURForm(QWidget* owner, TDataModuleLert& modulo, int tipo, const QString& idDocumento)
    : plat::Dialog(owner), modulo_(modulo)
{
    TTabXForm* ctx = modulo_.Contesto();
    setObjectName(QStringLiteral("RegoCod3ZURForm"));
    setCaption(QStringLiteral("Regolarizzazione Codice3"));
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    resize(520, 420);
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Articoli del documento con Codice3 da regolarizzare:"), this);
    l->addWidget(Label1);
    GridRego = new QTableView(this);
    GridRego->setObjectName(QStringLiteral("GridRego"));
    GridRego->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRego->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(GridRego, 1);
    LabelTotArticoli = new QLabel(this);
    l->addWidget(LabelTotArticoli);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    ButtonOk->setText(QStringLiteral("Ok"));
    ButtonCancel->setText(QStringLiteral("Cancel"));
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    QueryRego.setDatabase(&ctx->IBDatabase1);
    QueryRego.setTransaction(&ctx->IBTransaction1);
    // For another kind the query is never opened: the label reads 0 Articoli, Ok is disabled and
    // ButtonOkClick returns at its first test.
    if (tipo == 3) {
        ctx->IBTransaction1.startIfNeeded();
        const ParametriSql p{{QStringLiteral("ID"), idDocumento.toLongLong()}};
        plat::Statement conta(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Counts over the same text and parameter as the list, so the empty line of an article
        // missing from the register is counted too.
        ImpostaIstruzione(conta, QStringLiteral("SELECT COUNT(*) FROM (") + TestoRigheRegoCod3() + QLatin1Char(')'), p);
        conta.execQuery();
        linee_ = conta.field(0).asInteger();
        conta.close();
        ImpostaIstruzione(QueryRego, TestoRigheRegoCod3(), p);
        QueryRego.open();
    }
    LabelTotArticoli->setText(QString::number(linee_) + QStringLiteral(" Articoli"));
    ButtonOk->setEnabled(linee_ > 0);
    modello_ = new plat::DatasetModel(&QueryRego, this);
    plat::bindTableView(GridRego, modello_);
}

// Closes the query alone. The transaction belongs to the context and other code may still be using
// it, so it is left as it is.
TRegoCod3ZURForm::~TRegoCod3ZURForm() { QueryRego.close(); }

void TRegoCod3ZURForm::ButtonOkClick()
{
    // Besides covering the unopened query, this keeps totale above zero for the percentage below.
    if (!QueryRego.active() || QueryRego.isEmpty()) return;
    TTabXForm* ctx = modulo_.Contesto();
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Elaborazione in corso . . ."));
    info.ButtonAnnulla->hide();
    info.BarraProgresso->setValue(0);
    info.show();
    try {
        TAmbitoScrittura scope(ctx->IBDatabase1, ctx->IBTransaction1);
        const int totale = QueryRego.recordCount();
        for (int i = 0; i < totale; ++i) {
            const QVariant codice = QueryRego.rowValue(i, QueryRego.fieldIndex(QStringLiteral("CODICE")));
            const QVariant estensione = QueryRego.rowValue(i, QueryRego.fieldIndex(QStringLiteral("ESTENSIONE")));
            // The cast keeps the division from being done in integers, where 1 / 3 would give 0.
            // Three lines show 33, 67 and 100.
            info.Avanza(int(std::lround(double(i + 1) / totale * 100)));
            // Declared inside the loop so that each line starts empty; otherwise an article
            // without a derived code could inherit the one of the line before.
            QString codice3;
            // The derivation gets the trimmed code, while the update below looks up the register
            // with the value as it was read.
            modulo_.DecodificaCodiceArticolo3KELV(codice.toString().trimmed(), codice3);
            // An article the derivation gives nothing for keeps no code,
            // rather than an empty one that would hide it from the next run.
            scope.Esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3 = :CODICE3 WHERE CODICE = :CODICE AND ESTENSIONE = "
                                        ":ESTENSIONE"),
                         {{QStringLiteral("CODICE3"), codice3.isEmpty() ? QVariant() : QVariant(codice3)},
                          {QStringLiteral("CODICE"), codice},
                          {QStringLiteral("ESTENSIONE"), estensione}});
        }
        scope.Conferma();
    } catch (const ErroreScrittura& e) {
        info.hide();
        Errore(QStringLiteral("Errore interno durante l'assegnazione del Codice3\r") + e.testo());
        return;
    }
    info.hide();
    QueryRego.first();
    accept();
}

void RegistraRegoCod3ZUR()
{
    RegistraApertura(Finestre::RegoCod3ZUR, [](TRichiestaApertura& r) {
        // An empty slot or a module of another type both end as a null pointer here, and the
        // request is then left without a window and with its Esito untouched.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) return;
        TRegoCod3ZURForm f(r.Padre, *dm, r.Valori[QStringLiteral("TipoDocumento")].toInt(), r.Codice);
        r.Esito = f.showModal() == plat::mrOk;
    });
}

} // namespace warf
