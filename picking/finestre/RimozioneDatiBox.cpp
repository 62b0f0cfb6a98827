/*
 * Turns the boxed articles of one delivery note or customer order back into loose ones, clearing
 * the carton references and logging each row cleared. TRimozioneDatiBoxForm lists the rows
 * concerned, checks them and asks for confirmation, but its button only closes with mrOk; the data
 * changes when EseguiRimozione is called. EseguiRimozione reads the eligible cartons and passes
 * them one by one to TRendiSfusoCartone, which follows each serial through documents, order
 * movements, web insertions and simulations while filling a TLogStorico. Updates and log rows
 * share one transaction, so a failure on one carton undoes the whole run.
 */
#include "picking/finestre/RimozioneDatiBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/transport_notes/editor/StrumentiRigheDDT.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Names that differ between the two document kinds: header table, row table and the prefix for
// error messages. The table names are spliced into SQL text, so they must stay fixed literals and
// never come from input.
struct Tabelle {
    const char* testata;
    const char* righe;
    const char* errore;
};

Tabelle tabelle(TDocumentoBox tipo)
{
    // The test is on DDT alone, so whatever else the enum may hold is treated as a customer order;
    // altro() makes the same two-way split.
    return tipo == TDocumentoBox::DDT ? Tabelle{"DDT", "RIGHEDDT", "Errore durante l'elaborazione su DDT"}
                                      : Tabelle{"ORDC", "RIGHEORDC", "Errore durante l'elaborazione su Ord. Cli."};
}

TDocumentoBox altro(TDocumentoBox tipo) { return tipo == TDocumentoBox::DDT ? TDocumentoBox::OrdC : TDocumentoBox::DDT; }

// A text cut to the width of its log column.
QVariant taglia(const QString& testo, int larghezza)
{
    // A null text becomes an invalid QVariant, so that the parameter is written as NULL rather
    // than as a text. With width 8, "ABCDEFGHIJ" is logged as "ABCDEFGH".
    return testo.isNull() ? QVariant() : QVariant(testo.left(larghezza));
}

// Database nulls become an invalid QVariant, which lets righe() use isValid() to tell whether an
// order row has a movement.
QVariant valore(const plat::Statement& s, int i) { return s.field(i).isNull() ? QVariant() : s.field(i).v; }

// The progress window of a check or a run: its second line centred, no
// cancel, a smooth bar.
void preparaAvanzamento(TInfoElabForm& info, const QString& testo)
{
    info.Label1->setText(QStringLiteral("Elaborazione in corso . . ."));
    info.Label2->setText(testo);
    info.Label2->setAlignment(Qt::AlignCenter);
    info.ButtonAnnulla->hide();
    info.BarraProgresso->setValue(0);
    info.show();
}

// The eligible cartons of the document, read on `tr`.
QStringList cartoni(plat::Database& db, plat::Transaction& tr, TDocumentoBox tipo, qint64 id)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, TestoCartoniElaborabili(tipo), {{QStringLiteral("ID"), id}});
    QStringList out;
    // The serials are all read before the caller starts: clearing a carton removes its rows from
    // this same selection, so updating while the cursor is open would change the set being walked.
    for (s.execQuery(); !s.eof(); s.next()) out << s.field(0).asString();
    s.close();
    return out;
}

} // namespace

// A row makes its carton eligible when it has an article serial, a carton code and a carton serial
// but no assigned carton serial. One such row is enough, and GROUP BY returns the serial once
// however many rows match. The text keeps an :ID marker that the user of the query must fill;
// cartoni() runs it as it is, while the window embeds it as a subquery.
QString TestoCartoniElaborabili(TDocumentoBox tipo)
{
    return QStringLiteral("SELECT SERIALECARTONE FROM %1 WHERE CODICEDOCUMENTO = :ID AND SERIALE IS NOT NULL AND "
                          "SERIALECARTONEASSEGNATO IS NULL AND CODICECARTONE IS NOT NULL AND SERIALECARTONE IS NOT NULL "
                          "GROUP BY SERIALECARTONE")
        .arg(QLatin1String(tabelle(tipo).righe));
}

// ---------------------------------------------------------------- history

void TLogStorico::Svuota()
{
    doc_.clear();
    simula_.clear();
    insCar_.clear();
}

// Writes the header, then the details, each tied to it by IdRimozBox. On a database error it
// returns false with the text in errore and leaves the rows already inserted to the caller's
// rollback. ImpostaTransazione must have been called before, since tr_ is dereferenced here.
bool TLogStorico::Storicizza(QString& errore)
{
    errore.clear();
    plat::Database& db = modulo_.Contesto()->IBDatabase1;
    const auto esegui = [&](const QString& sql, const ParametriSql& p) {
        plat::Statement& s = IstruzionePerTesto(istruzioni_, db, *tr_, sql);
        for (const auto& [nome, v] : p) s.setParam(nome, v);
        s.execQuery();
        // Closed after each execution because the detail loops run the same SQL text again for the
        // next row.
        s.close();
    };
    try {
        const TLogRimozBoxT& t = testata_;
        esegui(QStringLiteral("INSERT INTO LOG_RIMOZ_BOX_T (ID_RIMOZ, ID_RIMOZ_BOX, DATAORA, OPERATORE, LINEADOCRIMOZ, "
                              "IDDOCRIMOZ, CODICECARTONE, SERIALECARTONEORGINALE) VALUES (:ID_RIMOZ, :ID_RIMOZ_BOX, "
                              ":DATAORA, :OPERATORE, :LINEA, :IDDOC, :CODICE, :SERIALE)"),
               {{QStringLiteral("ID_RIMOZ"), t.IdRimoz},
                {QStringLiteral("ID_RIMOZ_BOX"), t.IdRimozBox},
                {QStringLiteral("DATAORA"), t.DataOra},
                {QStringLiteral("OPERATORE"), t.Operatore},
                {QStringLiteral("LINEA"), taglia(t.LineaDocRimoz, 8)},
                {QStringLiteral("IDDOC"), t.IdDocRimoz},
                {QStringLiteral("CODICE"), taglia(t.CodiceCartone, 30)},
                {QStringLiteral("SERIALE"), taglia(t.SerialeCartoneOriginale, 30)}});
        for (const TLogRimozBoxDoc& d : doc_)
            esegui(QStringLiteral("INSERT INTO LOG_RIMOZ_BOX_DOC (ID_RIMOZ_BOX, ID_DOC, LINEA_DOC, NRIGA, SERIALEARTICOLO) "
                                  "VALUES (:BOX, :ID, :LINEA, :NRIGA, :SERIALE)"),
                   {{QStringLiteral("BOX"), t.IdRimozBox},
                    {QStringLiteral("ID"), d.IdDoc},
                    {QStringLiteral("LINEA"), taglia(d.LineaDoc, 8)},
                    {QStringLiteral("NRIGA"), d.NRiga},
                    {QStringLiteral("SERIALE"), taglia(d.SerialeArticolo, 40)}});
        for (const TLogRimozBoxSimula& r : simula_)
            esegui(QStringLiteral("INSERT INTO LOG_RIMOZ_BOX_SIMULA (IDRIMOZBOX, IDSIMULAT, IDSIMULAR) VALUES (:BOX, :T, :R)"),
                   {{QStringLiteral("BOX"), t.IdRimozBox}, {QStringLiteral("T"), r.IdSimulaT}, {QStringLiteral("R"), r.IdSimulaR}});
        for (const TLogRimozBoxInsCar& r : insCar_)
            esegui(QStringLiteral("INSERT INTO LOG_RIMOZ_BOX_INSCAR (IDRIMOZBOX, IDSESSIONE, IDINSERIMENTO) VALUES (:BOX, :S, "
                                  ":I)"),
                   {{QStringLiteral("BOX"), t.IdRimozBox},
                    {QStringLiteral("S"), r.IdSessione},
                    {QStringLiteral("I"), r.IdInserimento}});
    } catch (const plat::DbError& e) {
        errore = e.text();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- one carton

TRendiSfusoCartone::TRendiSfusoCartone(TDataModuleLert& modulo) : modulo_(modulo), log_(modulo) {}

// Must come before any check or removal. The log receives the same transaction, so its rows are
// committed or rolled back together with the updates they describe.
void TRendiSfusoCartone::ImpostaTransazione(plat::Transaction* tr)
{
    tr_ = tr;
    log_.ImpostaTransazione(tr);
}

plat::Statement& TRendiSfusoCartone::istruzione(const QString& sql)
{
    return IstruzionePerTesto(istruzioni_, modulo_.Contesto()->IBDatabase1, *tr_, sql);
}

// Called once per run, before the first RendiSfuso: the cartons of a run share this IdRimoz, time
// and operator, while righe() draws a separate IdRimozBox for each carton.
void TRendiSfusoCartone::IniziaRimozione()
{
    TLogRimozBoxT& t = log_.Testata();
    t.IdRimoz = ValoreGenID(QStringLiteral("ID_RIMOZ_COUNTER"), modulo_.Contesto()->IBDatabase1, 1);
    t.DataOra = QDateTime::currentDateTime();
    t.Operatore = modulo_.Contesto()->GetNumUser();
}

// Refuses a carton if some row of it in this document already has an assigned carton serial.
// Eligibility looks at single rows, so the two can disagree: with rows 1 and 2 on carton C1 and
// only row 2 assigned, row 1 makes C1 eligible, the count here is 1 and the check fails. A false
// result carries a message; database errors are thrown instead.
bool TRendiSfusoCartone::VerificaCartone(TDocumentoBox tipo, qint64 idDocumento, const QString& seriale, QString& errore)
{
    errore.clear();
    plat::Statement& s = istruzione(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICEDOCUMENTO = :ID AND SERIALECARTONE = "
                                                   ":SERIALE AND SERIALECARTONEASSEGNATO IS NOT NULL")
                                        .arg(QLatin1String(tabelle(tipo).righe)));
    s.setParam(QStringLiteral("ID"), idDocumento);
    s.setParam(QStringLiteral("SERIALE"), seriale);
    s.execQuery();
    // COUNT(*) yields one row even when nothing matches, so the field is read without testing
    // eof().
    const qint64 n = s.field(0).asInt64();
    s.close();
    if (n < 1) return true;
    errore = QStringLiteral("Il seriale cartone \"%1\" presenta delle assegnazioni di seriali box").arg(seriale);
    return false;
}

// The rows of the kind with the carton (of the document only, or of every
// document), each logged and cleared with its order movements.
bool TRendiSfusoCartone::righe(TDocumentoBox tipo, bool soloDocumento, qint64 idDocumento, const QString& seriale,
                               QString& errore)
{
    // Called twice per carton: first for the starting document, then for the other kind with
    // soloDocumento false. The second call must not filter on idDocumento, which identifies a
    // document of the first kind only.
    const Tabelle t = tabelle(tipo);
    const bool ordini = tipo == TDocumentoBox::OrdC;
    struct Riga {
        QVariant id, linea, nriga, serialeArticolo, codiceCartone, movimento;
    };
    // Rows are collected first and updated afterwards, because the updates set to NULL the very
    // SERIALECARTONE that the query filters on.
    std::vector<Riga> trovate;
    {
        // Notes and orders share one query shape with six columns. Orders join MOVORD on document,
        // line and row number; the join is a LEFT one so that an order row without a movement is
        // still found and cleared. Notes have no such join and return a typed NULL in the sixth
        // column, so the reading code below stays the same.
        plat::Statement& s = istruzione(
            QStringLiteral("SELECT T.ID, T.LINEA, R.NRIGA, R.SERIALE, R.CODICECARTONE, %3 FROM %2 R JOIN %1 T ON T.ID = "
                           "R.CODICEDOCUMENTO %4 WHERE R.SERIALECARTONE = :SERIALE AND (CAST(:FILTRO AS INTEGER) = 0 OR "
                           "R.CODICEDOCUMENTO = :ID) ORDER BY T.ID, R.NRIGA")
                .arg(QLatin1String(t.testata), QLatin1String(t.righe),
                     ordini ? QStringLiteral("M.ID") : QStringLiteral("CAST(NULL AS INTEGER)"),
                     ordini ? QStringLiteral("LEFT JOIN MOVORD M ON M.RIFIDDOC = T.ID AND M.RIFLINEADOC = T.LINEA AND "
                                             "M.RIFNRIGADOC = R.NRIGA")
                            : QString()));
        s.setParam(QStringLiteral("SERIALE"), seriale);
        // FILTRO switches the document condition: 1 makes the first half of the OR false, so
        // CODICEDOCUMENTO must equal ID; 0 makes it true and ID no longer matters.
        s.setParam(QStringLiteral("FILTRO"), soloDocumento ? 1 : 0);
        s.setParam(QStringLiteral("ID"), idDocumento);
        for (s.execQuery(); !s.eof(); s.next())
            trovate.push_back({valore(s, 0), valore(s, 1), valore(s, 2), valore(s, 3), valore(s, 4), valore(s, 5)});
        s.close();
    }
    // Finding nothing is a success: a carton need not appear in any document of the other kind.
    if (trovate.empty()) return true;
    TLogRimozBoxT& testata = log_.Testata();
    // The header describes the carton in the document the run started from, so only the first call
    // fills it, taking the code from the lowest row number. The second call adds its rows to the
    // same box log without touching the header.
    if (soloDocumento) {
        testata.IdRimozBox = ValoreGenID(QStringLiteral("ID_RIMOZ_BOX_COUNTER"), modulo_.Contesto()->IBDatabase1, 1);
        testata.LineaDocRimoz = trovate.front().linea.toString().trimmed();
        testata.IdDocRimoz = trovate.front().id.toLongLong();
        testata.CodiceCartone = trovate.front().codiceCartone.toString();
        testata.SerialeCartoneOriginale = seriale;
    }
    // Turns a database error into a false result with the table-specific prefix in front, so the
    // user sees which archive stopped the run. The caller must then stop, as the transaction may
    // hold half of a carton.
    const auto esegui = [&](const QString& sql, const ParametriSql& p, const char* prefisso) {
        try {
            plat::Statement& s = istruzione(sql);
            for (const auto& [nome, v] : p) s.setParam(nome, v);
            s.execQuery();
            s.close();
        } catch (const plat::DbError& e) {
            errore = QString::fromUtf8(prefisso) + QLatin1Char('\r') + e.text();
            return false;
        }
        return true;
    };
    for (const Riga& r : trovate) {
        // Logged from the values read earlier, before the update.
        log_.ListaDoc().push_back({r.id.toLongLong(), r.linea.toString().trimmed(), r.nriga.toInt(), r.serialeArticolo.toString()});
        if (!esegui(QStringLiteral("UPDATE %1 SET CODICECARTONE = NULL, SERIALECARTONE = NULL WHERE CODICEDOCUMENTO = :ID AND "
                                   "NRIGA = :NRIGA")
                        .arg(QLatin1String(t.righe)),
                    {{QStringLiteral("ID"), r.id}, {QStringLiteral("NRIGA"), r.nriga}}, t.errore))
            return false;
        // Only orders have movements, and an invalid value means the LEFT JOIN found none. The
        // movement repeats the carton code and serial of its row, so both are cleared together.
        if (ordini && r.movimento.isValid() &&
            !esegui(QStringLiteral("UPDATE MOVORD SET CODICECARTONE = NULL, SERIALECARTONE = NULL WHERE ID = :ID"),
                    {{QStringLiteral("ID"), r.movimento}}, t.errore))
            return false;
    }
    return true;
}

// Expects IniziaRimozione to have run. The starting kind is cleared in this document only, the
// other kind in every document holding the serial. It does not look for assigned rows itself; that
// is the job of VerificaCartone. False leaves partial changes for the caller to roll back, and
// errors from the SELECTs are thrown rather than returned.
bool TRendiSfusoCartone::RendiSfuso(TDocumentoBox tipo, qint64 idDocumento, const QString& seriale, QString& errore)
{
    errore.clear();
    log_.Svuota();
    if (!righe(tipo, true, idDocumento, seriale, errore)) return false;
    if (!righe(altro(tipo), false, idDocumento, seriale, errore)) return false;

    // Web-order insertions and definitive simulations of the carton.
    const auto elenco = [&](const QString& sql) {
        // Returns a finished list with the statement closed, so the loops below can clear the
        // serial they searched by.
        std::vector<std::pair<QVariant, QVariant>> out;
        plat::Statement& s = istruzione(sql);
        s.setParam(QStringLiteral("SERIALE"), seriale);
        for (s.execQuery(); !s.eof(); s.next()) out.emplace_back(valore(s, 0), valore(s, 1));
        s.close();
        return out;
    };
    const auto svuota = [&](const QString& sql, const QVariant& id, const char* prefisso) {
        try {
            plat::Statement& s = istruzione(sql);
            s.setParam(QStringLiteral("ID"), id);
            s.execQuery();
            s.close();
        } catch (const plat::DbError& e) {
            errore = QString::fromUtf8(prefisso) + QLatin1Char('\r') + e.text();
            return false;
        }
        return true;
    };
    for (const auto& [sessione, inserimento] :
         elenco(QStringLiteral("SELECT IDSESSIONE, IDINSERIMENTO FROM P_STOINSCAR WHERE SERIALECARTONE = :SERIALE ORDER BY "
                               "IDSESSIONE, IDINSERIMENTO"))) {
        // The pair follows the column order of the SELECT: session first, insertion second. The
        // update uses the insertion id alone; the session is kept for the log.
        log_.ListaInsCar().push_back({sessione.toLongLong(), inserimento.toLongLong()});
        if (!svuota(QStringLiteral("UPDATE P_STOINSCAR SET CODICECARTONE = NULL, SERIALECARTONE = NULL WHERE IDINSERIMENTO = :ID"),
                    inserimento, "Errore durante l'elaborazione su Ord. Web"))
            return false;
    }
    // Only simulations with STATUS DEFINITIVO and STATUS2 ELABORATO are touched; in other states
    // the rows keep their carton serial. Here just the serial is cleared, with no carton code
    // involved.
    for (const auto& [simulazione, riga] :
         elenco(QStringLiteral("SELECT R.IDSIMULAZIONE, R.ID FROM SIMULAEVASIONIAR R JOIN SIMULAEVASIONIAT T ON T.ID = "
                               "R.IDSIMULAZIONE WHERE R.SERIALECARTONE = :SERIALE AND T.STATUS = 'DEFINITIVO' AND "
                               "T.STATUS2 = 'ELABORATO' ORDER BY R.IDSIMULAZIONE, R.ID"))) {
        log_.ListaSimula().push_back({simulazione.toLongLong(), riga.toLongLong()});
        if (!svuota(QStringLiteral("UPDATE SIMULAEVASIONIAR SET SERIALECARTONE = NULL WHERE ID = :ID"), riga,
                    "Errore durante l'elaborazione su Simulazioni"))
            return false;
    }
    QString testo;
    // Written last, when both document passes and both loops have filled the lists. A failed log
    // fails the carton too, so no removal is committed without its trace.
    if (!log_.Storicizza(testo)) {
        errore = QStringLiteral("Errore durante la storicizzazione nei log\r") + testo;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- check and run

bool VerificaRimozione(TDataModuleLert& modulo, TDocumentoBox tipo, qint64 idDocumento, QString& errore)
{
    errore.clear();
    plat::Database& db = modulo.Contesto()->IBDatabase1;
    std::unique_ptr<plat::Transaction> tr = AvviaTransazioneReadCommitted(db);
    // Declared after tr and therefore destroyed before it, so the object never outlives the
    // transaction it points to.
    TRendiSfusoCartone r(modulo);
    r.ImpostaTransazione(tr.get());
    TInfoElabForm info;
    preparaAvanzamento(info, QStringLiteral("Verifica"));
    const QStringList elenco = cartoni(db, *tr, tipo, idDocumento);
    for (int i = 0; i < elenco.size(); ++i) {
        // The cast to double avoids an integer division that would stay at 0 until the last
        // carton. Three cartons give 33, 67 and 100; an empty list never reaches the division.
        info.Avanza(int(std::lround(double(i + 1) / elenco.size() * 100)));
        if (!r.VerificaCartone(tipo, idDocumento, elenco[i], errore)) return false;
    }
    return true;
}

// All or nothing over the cartons of the document: the commit comes only after the last one
// succeeds. With no eligible cartons it commits nothing of substance and returns true.
bool EseguiRimozione(TDataModuleLert& modulo, TDocumentoBox tipo, qint64 idDocumento, QString& errore)
{
    errore.clear();
    plat::Database& db = modulo.Contesto()->IBDatabase1;
    std::unique_ptr<plat::Transaction> tr = AvviaTransazioneNoWait(db);
    try {
        TRendiSfusoCartone r(modulo);
        r.ImpostaTransazione(tr.get());
        r.IniziaRimozione();
        TInfoElabForm info;
        preparaAvanzamento(info, QStringLiteral("Elaborazione"));
        // Read on the same transaction that will do the updates.
        const QStringList elenco = cartoni(db, *tr, tipo, idDocumento);
        for (int i = 0; i < elenco.size(); ++i) {
            info.Avanza(int(std::lround(double(i + 1) / elenco.size() * 100)));
            if (!r.RendiSfuso(tipo, idDocumento, elenco[i], errore)) {
                tr->rollback();
                return false;
            }
        }
        tr->commit();
    } catch (const plat::DbError& e) {
        // The error may come from the commit or from a rollback, so the state is tested before
        // rolling back.
        if (tr->inTransaction()) tr->rollback();
        errore = e.text();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the window

TRimozioneDatiBoxForm::TRimozioneDatiBoxForm(QWidget* owner, TDataModuleLert& modulo, TDocumentoBox tipo, qint64 idDocumento)
    : plat::Form(owner), modulo_(modulo), tipo_(tipo), id_(idDocumento)
{
    TTabXForm* ctx = modulo_.Contesto();
    setObjectName(QStringLiteral("RimozioneDatiBoxForm"));
    setCaption(QStringLiteral("Rimozione dati box"));
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    resize(760, 460);
    setCentredOnScreen(true);
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Elenco articoli su box che hanno ricevuto assegnazioni senza box e articoli a loro "
                                       "collegati:"),
                        this);
    l->addWidget(Label1);
    GridDati = new QTableView(this);
    GridDati->setObjectName(QStringLiteral("GridDati"));
    GridDati->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDati->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(GridDati, 1);
    PanelPulsanti = new QFrame(this);
    auto* b = new QHBoxLayout(PanelPulsanti);
    b->addStretch();
    ButtonRendiSfusi = new QPushButton(QStringLiteral("Rendi sfusi rimuovendo rif. box"), PanelPulsanti);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), PanelPulsanti);
    b->addWidget(ButtonRendiSfusi);
    b->addWidget(ButtonChiudi);
    l->addWidget(PanelPulsanti);
    connect(ButtonRendiSfusi, &QPushButton::clicked, this, plat::guarded([this] { ButtonRendiSfusiClick(); }, this));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    // A read-only profile consults the cartons.
    ButtonRendiSfusi->setEnabled(!DirittiUtente(ctx).SolaLettura());

    TransactionLettura.setDatabase(&ctx->IBDatabase1);
    // With rec_version the grid reads the latest committed version of a record, even while another
    // transaction holds an uncommitted change to it.
    TransactionLettura.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version")};
    TransactionLettura.start();
    QueryDati.setDatabase(&ctx->IBDatabase1);
    QueryDati.setTransaction(&TransactionLettura);
    // The join goes back from the eligible serials to the document's rows, so the grid shows whole
    // cartons, including rows that do not meet the eligibility test themselves. The .arg() call
    // binds to the last literal only, and the single ID value serves both the subquery and the
    // join.
    ImpostaIstruzione(QueryDati,
                      QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE AS TAGLIA, R.SERIALE AS "
                                     "SERIALEASSEGNATO, R.SERIALECARTONE FROM (") +
                          TestoCartoniElaborabili(tipo_) +
                          QStringLiteral(") E LEFT JOIN %1 R ON R.SERIALECARTONE = E.SERIALECARTONE AND R.CODICEDOCUMENTO = "
                                         ":ID ORDER BY R.NRIGA")
                              .arg(QLatin1String(tabelle(tipo_).righe)),
                      {{QStringLiteral("ID"), id_}});
    QueryDati.open();
    plat::bindTableView(GridDati, new plat::DatasetModel(&QueryDati, this));
    GridDati->resizeColumnsToContents();
}

TRimozioneDatiBoxForm::~TRimozioneDatiBoxForm()
{
    // The query is closed first because it reads through the transaction ended on the next line.
    QueryDati.close();
    if (TransactionLettura.inTransaction()) TransactionLettura.forceEnd();
}

bool TRimozioneDatiBoxForm::VerificaRimozione(QString& errore)
{
    PanelPulsanti->setEnabled(false);
    bool ok = false;
    try {
        // The warf:: prefix is required: inside the class the plain name finds this method and
        // hides the free function. If an exception arrives, ok is still false and the panel is
        // enabled again below.
        ok = warf::VerificaRimozione(modulo_, tipo_, id_, errore);
    } catch (const plat::DbError& e) {
        errore = e.text();
    }
    PanelPulsanti->setEnabled(true);
    return ok;
}

bool TRimozioneDatiBoxForm::EseguiRimozione(QString& errore)
{
    PanelPulsanti->setEnabled(false);
    // No catch as in VerificaRimozione: the free function already turns database errors met during
    // the run into a false result.
    const bool ok = warf::EseguiRimozione(modulo_, tipo_, id_, errore);
    PanelPulsanti->setEnabled(true);
    return ok;
}

void TRimozioneDatiBoxForm::ButtonRendiSfusiClick()
{
    // Keeps the read-only rule valid also when the method is reached without a real click.
    if (!ButtonRendiSfusi->isEnabled()) return;
    if (!QueryDati.active() || QueryDati.isEmpty()) {
        Avviso(QStringLiteral("Nessun cartone elaborabile"));
        return;
    }
    QString errore;
    if (!VerificaRimozione(errore)) {
        Errore(QStringLiteral("Senalazione bloccante:\r") + errore);
        return;
    }
    // Accepting only closes the window with mrOk, which the opener reads as consent; nothing has
    // been changed yet.
    if (Conferma(QStringLiteral("Rendere sfusi gli articoli su box che hanno ricevuto assegnazioni senza box?")))
        setModalResult(plat::mrOk);
}

// The handler works in two ways. With Modo "EseguiRimozione" it runs the removal without a window,
// returning Esito and, on failure, the text under "Errore". With any other Modo it shows the
// window and reports in Scelto whether the user confirmed. A caller therefore opens it first for
// consent and then again to run.
void RegistraRimozioneDatiBox()
{
    // Notes and orders open the same window: the kind tells them apart.
    const TApertura apri = [](TRichiestaApertura& r) {
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        // Without a TDataModuleLert in the slot the request is left as it came, with no result
        // set.
        if (!dm) return;
        // Only the value 2 selects orders; 1, 0 or a value that does not convert to a number
        // selects delivery notes.
        const TDocumentoBox tipo =
            r.Valori[QStringLiteral("TipoDocumento")].toInt() == 2 ? TDocumentoBox::OrdC : TDocumentoBox::DDT;
        const qint64 id = r.Codice.toLongLong();
        if (r.Modo == QLatin1String("EseguiRimozione")) {
            QString errore;
            r.Esito = EseguiRimozione(*dm, tipo, id, errore);
            if (!r.Esito) r.Valori[QStringLiteral("Errore")] = errore;
            return;
        }
        TRimozioneDatiBoxForm f(r.Padre, *dm, tipo, id);
        r.Scelto = f.showModal() == plat::mrOk;
    };
    RegistraApertura(Finestre::RimozioneDatiBoxDDT, apri);
    RegistraApertura(FinestreOrdC::RimozioneDatiBox(), apri);
}

} // namespace warf
