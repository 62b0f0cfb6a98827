/*
 * Turns one sales or purchase invoice into two accounting registrations, one for the document and
 * one for its effects, and writes them together with the marks on the invoice and its instalments.
 * ImpostaTipoDocumento has to run before anything is prepared or written, because it composes the
 * statements for the chosen side. PreparaRegistrazioni reads on a shared read transaction and
 * fills the registrations, a summary, errors and warnings. The two writing methods set their marks
 * on the write transaction first and then let the registration writer, which shares that
 * transaction, store the rest.
 */
#include "accounting/posting/ContabilizzazioneDoc.h"

#include "accounting/contab/LetturaCausale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/util/Testo.h"

namespace warf {

namespace {

// Two amounts are the same within a relative tolerance of 1E-12 (at
// least 1E-12).
bool Uguali(double a, double b)
{
    // Below 1 the tolerance stays at 1E-12; at 1000 it is 1E-9. A sum of cents that is off by
    // binary rounding alone still matches there, while a difference of one cent does not.
    return std::fabs(a - b) <= std::max(1e-12, 1e-12 * std::max(std::fabs(a), std::fabs(b)));
}

// The other side: "A" for "D" and "D" for "A" (without case), else empty.
QString Opposto(const QString& lato)
{
    if (lato.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) return QStringLiteral("D");
    if (lato.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) return QStringLiteral("A");
    return QString();
}

// A null column reads as 0, so the sums and the "> 0" tests of the preparation need no null check
// of their own.
double Numero(const plat::Statement& st, const char* campo)
{
    const plat::Value v = st.fieldByName(QString::fromLatin1(campo));
    return v.isNull() ? 0.0 : v.asFloat();
}

// Null and blank columns both come out as an empty text, and the padding of fixed-length columns
// is trimmed away. Where null has to be told from empty, the caller tests the field itself.
QString Testo(const plat::Statement& st, const char* campo)
{
    const plat::Value v = st.fieldByName(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.asString().trimmed();
}

// Goes through the column's text, so a code kept in a text column is read as well. Null, blank or
// a text such as "12.5" gives 0.
qint32 Intero(const plat::Statement& st, const char* campo)
{
    const plat::Value v = st.fieldByName(QString::fromLatin1(campo));
    if (v.isNull()) return 0;
    bool ok = false;
    const qint32 n = v.asString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A whole number from a text; 0 when it is none.
qint32 InteroDa(const QString& s)
{
    bool ok = false;
    const qint32 n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// An invalid date gives an empty text. The same format serves the instalment lookup and the
// movement descriptions.
QString DataTesto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// One VAT slot of the header.
struct RigaIva {
    double Imponibile = 0;
    double Imposta = 0;
    qint32 CodiceIva = 0;
};

const QString kNessunaLinea = QStringLiteral("NO LINEA");
const QString kRiba = QStringLiteral("TipoPagamentoRiba=SI");

} // namespace

// ---------------------------------------------------------------- statements

void TContabilizzazioneDoc::Lettura::apri()
{
    // Closing first lets the same statement run again with new parameters. The transaction is
    // started by whichever read comes first and is left open for the reads that follow.
    st->close();
    if (!tr->inTransaction()) tr->start();
    st->execQuery();
}

// Gives a handle bound to the current read transaction but still without a statement, which
// componi supplies later. The transaction is only borrowed, so the handles must be made anew when
// trLettura_ is replaced.
TContabilizzazioneDoc::Lettura TContabilizzazioneDoc::lettura()
{
    Lettura l;
    l.tr = trLettura_.get();
    return l;
}

// Chooses the object under which the posting's statements are kept: this engine when no keeper was
// given, otherwise a named child of the keeper. Engines that share a keeper find the same child by
// its name and so reuse the same statements.
QObject& TContabilizzazioneDoc::tenitore()
{
    // A child of the keeper's own: no other statement of the keeper's with
    // the same text is taken for one of the posting's.
    if (!custode_) return *this;
    static const QString nome = QStringLiteral("warf_IstruzioniContabilizzazione");
    QObject* chi = custode_->findChild<QObject*>(nome, Qt::FindDirectChildrenOnly);
    if (!chi) {
        chi = new QObject(custode_);
        chi->setObjectName(nome);
    }
    return *chi;
}

// The statement belongs to the holder returned by tenitore(), not to this class. That is why the
// code here closes statements and drops its pointers to them but does not delete them.
plat::Statement& TContabilizzazioneDoc::tenuta(plat::Transaction& tr, const QString& sql)
{
    return IstruzioneTenuta(tenitore(), ctx()->IBDatabase1, tr, sql);
}

// The statement used so far is closed before the handle moves to another one, as happens when
// ImpostaTipoDocumento is called again for the other side; it would otherwise stay open in its
// holder. The handle needs its transaction set beforehand.
void TContabilizzazioneDoc::componi(Lettura& l, const QString& sql)
{
    if (l.st) l.st->close();
    l.st = &tenuta(*l.tr, sql);
}

// Loads a causal by its code and tells whether it was found. The record is reset before any
// return, so on false the caller holds an empty causal and not remains of an earlier one. A code
// that ChiaveCausale refuses runs no query. The statement is composed at first use, as its text
// does not depend on the side of the invoice.
bool TContabilizzazioneDoc::decodificaCausale(const QString& codice, TCausale& causale)
{
    TDataModuleContabF::ResetCausale(causale);
    int chiave = 0;
    if (!ChiaveCausale(codice, chiave)) return false;
    if (!qCausale_.st) componi(qCausale_, IstruzioneCausale());
    plat::Statement& s = *qCausale_.st;
    s.setParam(QStringLiteral("CODICE"), chiave);
    qCausale_.apri();
    const bool trovata = !s.eof();
    if (trovata) CausaleDaRiga(s, codice, causale);
    s.close();
    return trovata;
}

QString TContabilizzazioneDoc::tabellaTestata() const
{
    return vendite() ? QStringLiteral("FATTURE") : QStringLiteral("FATTURECAR");
}

QString TContabilizzazioneDoc::tabellaScadenze() const
{
    return vendite() ? QStringLiteral("SCADCLI") : QStringLiteral("SCADFOR");
}

// ---------------------------------------------------------------- lifetime

TContabilizzazioneDoc::TContabilizzazioneDoc(QObject* owner, TTabXForm** tabX, QObject* custode)
    : QObject(owner), TabX(tabX), custode_(custode)
{
    // The flag records that this object created the module and has to delete it. Inizializza comes
    // after both lines because it hands the address of ModuloContabile to the writer.
    ModuloContabile = new TDataModuleContabF(TabX);
    PossiedeModuloContabile = true;
    Inizializza();
}

TContabilizzazioneDoc::~TContabilizzazioneDoc()
{
    // The order matters: the writer works on the write transaction and goes first, then the
    // statements are closed, and the transactions they ran on are rolled back and freed last. The
    // keeper would otherwise be left with open statements on a transaction that no longer exists.
    scrittore_.reset();
    // The statements stay with their keeper, closed, for the next engine.
    for (plat::Statement* st : {updFattura_, updNumeroFattura_, updContabilizzata_, updPagata_})
        if (st) st->close();
    // Marks that were set but not committed are undone here.
    if (trScrittura_ && trScrittura_->inTransaction()) trScrittura_->rollback();
    trScrittura_.reset();
    for (Lettura* l : {&qTestata_, &qConti_, &qProtocollo_, &qEccezioni_, &qTipoDoc_, &qTipoRata_, &qGruppo_, &qPConti_,
                       &qReverse_, &qPersona_, &qCausale_}) {
        // The handles own neither the statement nor the transaction, so they are closed and
        // emptied before trLettura_ is freed.
        if (l->st) l->st->close();
        l->st = nullptr;
        l->tr = nullptr;
    }
    if (trLettura_ && trLettura_->inTransaction()) trLettura_->rollback();
    trLettura_.reset();
    ModuloScadenze.reset();
    if (PossiedeModuloContabile) delete ModuloContabile;
}

// Brings the engine to its starting state: default checks, empty registrations, settings read from
// the context and new transactions. The handles and update statements come out without SQL, so
// ImpostaTipoDocumento has to follow before the next preparation.
void TContabilizzazioneDoc::Inizializza()
{
    // Both checks start in their strict form: the instalments must add up to the amount to pay,
    // and an unbalanced registration is an error. PreparaRegistrazioni reads the two flags, so a
    // change has to be made after this method and before that one.
    ControlloTotaleRate = true;
    SquadraturaBloccante = true;
    RegistrazioneDocumento.Movimenti.clear();
    RegistrazioneEffetti.Movimenti.clear();
    ScadenzeEffetti.clear();
    // The fallback VAT code of the stamp duty row, used when the document's line has a null
    // CODICEIVAART15.
    CodIvaBollo = ctx()->ValoreTabX(QStringLiteral("FTE_CodIVABollo"), false).trimmed();
    auto acceso = [this](const char* nome) {
        return ctx()->ValoreTabX(QString::fromLatin1(nome), false) == QLatin1String("1");
    };
    // EffettiSommaUniti posts a merged group as one amount. EffettiNoCheckCont neither reads nor
    // writes the posted mark of the instalments and goes by the invoice's mark. EffettiCliMultipli
    // gives the person one movement per effect in place of one total, and EffettiCliConScad adds
    // the due date to those movements.
    EffettiSommaUniti = acceso("EffettiSommaUniti");
    EffettiNoCheckCont = acceso("EffettiNoCheckCont");
    EffettiCliMultipli = acceso("EffettiCliMultipli");
    EffettiCliConScad = acceso("EffettiCliConScad");
    // The posting only reads the document's instalments: none of the
    // module's lock transactions is started.
    ModuloScadenze = std::make_unique<TDataModuleScadPagF>(TabX, nullptr, false);
    // Open statements still run on the old read transaction, so they are closed before it is
    // rolled back and replaced. The second loop over the same handles then binds them to the new
    // one.
    for (Lettura* l : {&qTestata_, &qConti_, &qProtocollo_, &qEccezioni_, &qTipoDoc_, &qTipoRata_, &qGruppo_, &qPConti_,
                       &qReverse_, &qPersona_, &qCausale_})
        if (l->st) l->st->close();
    // The reads share one transaction, started at the first: read committed,
    // each query sees what others committed when it runs.
    if (trLettura_ && trLettura_->inTransaction()) trLettura_->rollback();
    trLettura_ = std::make_unique<plat::Transaction>(&ctx()->IBDatabase1);
    trLettura_->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    for (Lettura* l : {&qTestata_, &qConti_, &qProtocollo_, &qEccezioni_, &qTipoDoc_, &qTipoRata_, &qGruppo_, &qPConti_,
                       &qReverse_, &qPersona_, &qCausale_})
        *l = lettura();
    // These pointers belong to the old write transaction. They stay null until
    // ImpostaTipoDocumento composes them on the new one, so nothing can be written before the side
    // is chosen.
    for (plat::Statement** st : {&updFattura_, &updNumeroFattura_, &updContabilizzata_, &updPagata_}) {
        if (*st) (*st)->close();
        *st = nullptr;
    }
    // The write transaction: what is written on it is seen by others only
    // once committed; a row another user is marking refuses at once.
    trScrittura_ = std::make_unique<plat::Transaction>(&ctx()->IBDatabase1);
    trScrittura_->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    trScrittura_->start();
    // The writer gets the same transaction as the update statements, so a mark and the
    // registration it names are committed or rolled back together. It receives the address of the
    // module pointer, not the module itself.
    scrittore_ = std::make_unique<TScriviDBRegistrazione>(&ModuloContabile, *trScrittura_, &tenitore());
}

void TContabilizzazioneDoc::ImpostaTipoDocumento(quint8 tipo)
{
    // A value other than tfAcquisto counts as a sale. The type is set before the table names are
    // asked for, since these differ between the two sides.
    TipoFattura = tipo == tfAcquisto ? tfAcquisto : tfVendita;
    const QString H = tabellaTestata();
    const QString R = vendite() ? QStringLiteral("RIGHE") : QStringLiteral("RIGHEFATTURECAR");
    const QString S = tabellaScadenze();

    QString colonne = QStringLiteral(
        "H.LINEA, H.TIPODOCUMENTO, H.DATADOCUMENTO, H.NDOCUMENTO, H.PAGAMENTO, H.TOTALEIVA, H.TOTNETTODAPAGARE, "
        "H.TOTALEDOCUMENTO, ");
    // Adds the three columns of each VAT slot; n = 2 gives H.IMPONIBILE2, H.CODIVA2 and
    // H.IMPOSTA2, as one arg call replaces each %1 in the text.
    for (int n = 1; n <= 5; ++n)
        colonne += QStringLiteral("H.IMPONIBILE%1, H.CODIVA%1, H.IMPOSTA%1, ").arg(n);
    colonne += QStringLiteral(
        "H.SPESEBANCARIE, H.SPESETRASPORTO, H.SPESEIMBALLO, H.ARTICOLO15A, H.ARTICOLO15B, H.RITACC, "
        "H.TOTALEIMPONIBILE, H.TOTALEMERCE, H.PERCSCONTO, H.REGISTRATO, ");
    // Both sides deliver the person's code as CODICEPERSONA, so the preparation reads one name.
    // The other columns here are selected for one side alone and may be read only behind the
    // matching vendite() test.
    colonne += vendite() ? QStringLiteral("H.CODICECLIENTE AS CODICEPERSONA, H.SCONTOMAGGIORAZIONE, ")
                         : QStringLiteral("H.CODICEFORNITORE AS CODICEPERSONA, H.DATAREGISTRAZIONE, H.RECEPTION_TIME, "
                                          "H.NPROTOCOLLO, ");
    // The payment term is joined from the left, so an invoice with an unknown term is still found;
    // its CAUSALEINCASSO is null and reads as empty.
    colonne += QStringLiteral("P.CAUSALEINCASSO, H.ARROTONDAMENTO");
    // The invoice names its payment term as text; compared as text, a term
    // that is no number finds no row.
    componi(qTestata_, QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + H +
                           QStringLiteral(" H LEFT JOIN PAGAMENT P ON CAST(P.CODICE AS VARCHAR(20)) = TRIM(H.PAGAMENTO) "
                                          "WHERE H.ID = :ID"));
    // The rows are summed first, then each account looked up once.
    componi(qConti_, QStringLiteral("SELECT X.CONTO, C.CODICE AS PCONTI_CODICE, X.IMPORTO FROM (SELECT CONTO, "
                                    "SUM(IMPORTO) AS IMPORTO FROM ") +
                         R + QStringLiteral(" WHERE CODICEFATTURA = :ID AND CONTO IS NOT NULL GROUP BY CONTO) X "
                                            "LEFT JOIN PCONTI C ON C.CODICE = X.CONTO ORDER BY X.CONTO"));
    // Counts the registrations that already hold a protocol number in the same VAT register and
    // the same year. The same number in another register or another year is no clash.
    componi(qProtocollo_, QStringLiteral("SELECT COUNT(*) AS TOT FROM PNOTA WHERE TIPOREGISTROIVA = :TIPO AND "
                                         "NREGISTROIVA = :NUMERO AND EXTRACT(YEAR FROM DATAREGISTRAZIONE) = :ANNO AND "
                                         "NPROTOCOLLO = :PROTOCOLLO"));
    {
        // The bank receipts of the invoice with their payment type and our
        // bank (a merged one without a bank takes its group's), each with
        // the exception causal of the document type for that payment type
        // and bank, and how many exceptions of the type name a bank.
        QString persona = vendite() ? QString() : QStringLiteral(" AND S.CODICEPERSONA = :PERSONA");
        // The line matches either the invoice's own or the literal 'NO LINEA'. Purchases also
        // filter by supplier, because two suppliers can use the same number on the same date. The
        // join on TIPIPAG and the last condition keep bank receipts only.
        const QString scadenze =
            QStringLiteral("SELECT S.NUMERORATA, S.TIPOPAGAMENTO, CASE WHEN S.RAGGRUPPATO = 1 AND COALESCE(S.CODICENSBANCA, 0) = 0 "
                           "THEN G.CODICENSBANCA ELSE S.CODICENSBANCA END AS CODICENSBANCA FROM ") +
            S + QStringLiteral(" S JOIN TIPIPAG T ON T.CODICE = S.TIPOPAGAMENTO LEFT JOIN ") + S +
            QStringLiteral(" G ON G.CODICEINTERNO = S.CODICEINTRAGGRUPP WHERE S.DATADOCUMENTO = :DATA AND "
                           "S.NUMERODOCUMENTO = :NUMERO AND (S.LINEADOCUMENTO = :LINEA OR S.LINEADOCUMENTO = 'NO LINEA')") +
            persona + QStringLiteral(" AND T.REGOLE CONTAINING 'TipoPagamentoRiba=SI'");
        // A missing bank counts as 0 on both sides, so an exception without a bank fits just an
        // instalment without one. The left join keeps receipts that have no exception, and their
        // CAUSALE is null.
        componi(qEccezioni_,
                QStringLiteral("SELECT X.TIPOPAGAMENTO, COALESCE(X.CODICENSBANCA, 0) AS CODICENSBANCA, "
                               "E.CAUSALEGIROEFFETTI AS CAUSALE, (SELECT COUNT(*) FROM ECCCAUEFFETTI E2 WHERE "
                               "E2.TIPODOCUMENTO = :TIPODOC AND E2.TIPOPAGAMENTO = X.TIPOPAGAMENTO AND "
                               "COALESCE(E2.CODICENSBANCA, 0) <> 0) AS POTENZIALI_CAUSALI FROM (") +
                    scadenze +
                    QStringLiteral(") X LEFT JOIN ECCCAUEFFETTI E ON E.TIPODOCUMENTO = :TIPODOC AND "
                                   "E.TIPOPAGAMENTO = X.TIPOPAGAMENTO AND COALESCE(E.CODICENSBANCA, 0) = "
                                   "COALESCE(X.CODICENSBANCA, 0) ORDER BY X.NUMERORATA"));
    }
    // A null line or type in TIPIDOC is compared as an empty text, because an invoice with a null
    // column passes an empty text as well. L comes from a left join, so CODICEIVAART15 is null
    // also when the line has no row in LINEE.
    componi(qTipoDoc_, QStringLiteral(
                           "SELECT T.FATTURANOTACREDITO, T.CAUSALECONTABILE, T.CAUSALEGIROCASSAEFFETTI, L.OBBLIGOMOVMAG, "
                           "T.SPESEBANCARIECONTO, T.SPESEBANCARIEDA, T.SPESETRASPORTOCONTO, T.SPESETRASPORTODA, "
                           "T.SPESEIMBALLOCONTO, T.SPESEIMBALLODA, T.ARTICOLO15ACONTO, T.ARTICOLO15ADA, "
                           "T.ARTICOLO15BCONTO, T.ARTICOLO15BDA, T.RITENUTADACCCONTO, T.RITENUTADACCDA, "
                           "T.SCSUTOTMERCECONTO, T.SCSUTOTMERCEDA, T.TIPOCONTABILIZZAINCASSO, L.CODICEIVAART15 "
                           "FROM TIPIDOC T LEFT JOIN LINEE L ON L.NOME = T.LINEA WHERE COALESCE(T.LINEA, '') = :LINEA "
                           "AND COALESCE(T.TIPODOCUMENTO, '') = :TIPODOC"));
    // One query answers two questions in step 12: whether an instalment's payment type is a bank
    // receipt, and, when run with a group's code, what CODICEINTRAGGRUPP the group's own row
    // carries.
    componi(qTipoRata_, QStringLiteral("SELECT CASE WHEN T.REGOLE CONTAINING 'TipoPagamentoRiba=SI' THEN 1 ELSE 0 END "
                                       "AS TIPO_RIBA, S.RAGGRUPPATO, S.CODICEINTRAGGRUPP FROM ") +
                            S + QStringLiteral(" S LEFT JOIN TIPIPAG T ON T.CODICE = S.TIPOPAGAMENTO "
                                               "WHERE S.CODICEINTERNO = :CODICE"));
    // TIPODOC 1 turns the amount negative. Rows of 100 and 50 with a credit note of 30 give
    // NOTE_CRED 1 and IMPORTO_RISULTANTE 120.
    componi(qGruppo_, QStringLiteral("SELECT SUM(COALESCE(TIPODOC, 0)) AS NOTE_CRED, SUM(CASE WHEN TIPODOC = 1 THEN "
                                     "-IMPORTORATA ELSE IMPORTORATA END) AS IMPORTO_RISULTANTE FROM ") +
                          S + QStringLiteral(" WHERE CODICEINTRAGGRUPP = :CODICE"));
    componi(qPConti_, QStringLiteral("SELECT COUNT(*) AS TOT FROM PCONTI WHERE CODICE = :CODICE"));
    // Two cases can be told apart by the left join: a code without a link has a null
    // CODICECOLLEGATOREVERSE, while a link to a code that does not exist has the link but a null
    // CODICE.
    componi(qReverse_, QStringLiteral("SELECT C.CODICECOLLEGATOREVERSE, R.CODICE, R.ALIQUOTA FROM CODIVA C LEFT JOIN "
                                      "CODIVA R ON R.CODICE = C.CODICECOLLEGATOREVERSE WHERE C.CODICE = :CODICE"));

    // The invoice mark takes only an invoice not yet posted: two users
    // posting it at once post it once.
    for (plat::Statement* st : {updFattura_, updNumeroFattura_, updContabilizzata_, updPagata_})
        if (st) st->close();
    plat::Transaction& w = *trScrittura_;
    // REGISTRATO counts as not posted when it is null, blank or 0. On an invoice already marked
    // the update touches no row, and that count is what ScriviRegistrazioneDocumento tests.
    updFattura_ = &tenuta(w, QStringLiteral("UPDATE ") + H +
                                 QStringLiteral(" SET REGISTRATO = 1, IDPNOTA = :IDPNOTA WHERE ID = :ID AND "
                                                "COALESCE(NULLIF(TRIM(CAST(REGISTRATO AS VARCHAR(10))), ''), '0') = '0'"));
    // A purchase invoice names the registration's number of the day.
    updNumeroFattura_ =
        vendite() ? nullptr
                  : &tenuta(w, QStringLiteral("UPDATE ") + H + QStringLiteral(" SET NREGISTRAZIONE = :NREGISTRAZIONE WHERE ID = :ID"));
    // With GIA 1 an instalment that was already posted when it was read may be marked again. With
    // GIA 0 the row is found only while its mark is not 1.
    updContabilizzata_ = &tenuta(w, QStringLiteral("UPDATE ") + S +
                                        QStringLiteral(" SET CONTABILIZZATO = 1, ID_CONTABILIZZATO = :ID WHERE CODICEINTERNO = "
                                                       ":CODICE AND (:GIA = 1 OR COALESCE(CONTABILIZZATO, 0) <> 1)"));
    updPagata_ = &tenuta(w, QStringLiteral("UPDATE ") + S + QStringLiteral(" SET PAGATO = 1 WHERE CODICEINTERNO = :CODICE"));
    // The same number is passed on to choose the person, so the tf and ts constants have to agree:
    // the value for a sale must be tsCliente, and the one for a purchase must lead to the supplier
    // table.
    ImpostaTipoSoggetto(tipo);
}

void TContabilizzazioneDoc::ImpostaTipoSoggetto(quint8 tipo)
{
    // A value beyond tsNessuno is taken as tsNessuno. There is then no person query, and the
    // preparation reports an invoice that names a person as "Soggetto sconosciuto".
    TipoSoggetto = tipo <= tsNessuno ? tipo : tsNessuno;
    if (qPersona_.st) qPersona_.st->close();
    if (TipoSoggetto == tsNessuno) {
        qPersona_.st = nullptr;
        return;
    }
    componi(qPersona_, QStringLiteral("SELECT RAGSOC, CONTO, CONTROPARTITAABITUALE FROM ") +
                           (TipoSoggetto == tsCliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")) +
                           QStringLiteral(" WHERE COALESCE(CODICE, '') = :CODICE"));
}

// ---------------------------------------------------------------- preparation

void TContabilizzazioneDoc::PreparaRegistrazioni(const QString& idFattura, QStringList& errori, QStringList& avvisi,
                                                 TInfoAnteprima& info)
{
    // What an earlier preparation left is cleared first, so several invoices can be prepared in a
    // row. Problems are collected in errori and the checks go on, so that the user sees them
    // together; a missing invoice is the one that stops at once. Composing starts only while
    // errori is empty but can add errors itself, so the caller must look at errori again before
    // writing.
    errori.clear();
    avvisi.clear();
    info = TInfoAnteprima();
    TDataModuleContabF::ResetPNota(RegistrazioneDocumento.PNota);
    RegistrazioneDocumento.Movimenti.clear();
    TDataModuleContabF::ResetPNota(RegistrazioneEffetti.PNota);
    RegistrazioneEffetti.Movimenti.clear();
    ScadenzeEffetti.clear();
    // A text that is no number becomes 0 and is searched for as such, which ends in "Documento non
    // trovato" when no invoice has that ID.
    const qint32 id = InteroDa(idFattura);
    const bool soloDocumenti = TipoContabilizzazione == tcSoloDocumenti;
    const bool soloEffetti = TipoContabilizzazione == tcSoloEffetti;

    // 1. Amounts.
    plat::Statement& h = *qTestata_.st;
    h.setParam(QStringLiteral("ID"), id);
    qTestata_.apri();
    if (h.eof()) {
        h.close();
        errori << QStringLiteral("Documento non trovato");
        return;
    }
    // The header is read in full before h.close() below; nothing later in this method goes back to
    // its row.
    const double speseBancarie = Numero(h, "SPESEBANCARIE"), speseTrasporto = Numero(h, "SPESETRASPORTO"),
                 speseImballo = Numero(h, "SPESEIMBALLO");
    const double art15A = Numero(h, "ARTICOLO15A"), art15B = Numero(h, "ARTICOLO15B"), ritAcc = Numero(h, "RITACC");
    const double totaleImponibile = Numero(h, "TOTALEIMPONIBILE");
    // The goods are what remains of the taxable total without the three charges: 1000 with charges
    // of 10, 20 and 5 leaves 965. Step 11 checks the row accounts against this amount.
    const double merce = totaleImponibile - (speseBancarie + speseTrasporto + speseImballo);
    // VAT is not included yet; it is added slot by slot below, because a reverse-charge slot
    // computes its own. With 1000 taxable, 2 of Art. 15A, 50 of Art. 15B and no rounding, the sum
    // starts at 952.
    double totale = totaleImponibile + Numero(h, "ARROTONDAMENTO") + art15A - art15B;
    // Six elements let the index equal the column suffix, so 1 to 5 are the slots and element 0
    // stays at zero.
    std::array<RigaIva, 6> iva{};
    std::array<QString, 6> codiciTesto;
    for (int n = 1; n <= 5; ++n) {
        const QByteArray k = QByteArray::number(n);
        iva[n].Imponibile = Numero(h, ("IMPONIBILE" + k).constData());
        codiciTesto[n] = Testo(h, ("CODIVA" + k).constData());
    }
    // The header's tax is set aside here because the header is closed before it is known which
    // slots take it and which compute their own.
    std::array<double, 6> imposteTestata{};
    for (int n = 1; n <= 5; ++n) imposteTestata[n] = Numero(h, ("IMPOSTA" + QByteArray::number(n)).constData());

    // 2. Summary.
    info.Linea = Testo(h, "LINEA");
    info.DataDocumento = h.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    info.NDocumento = Testo(h, "NDOCUMENTO");
    info.TipoDocumento = Testo(h, "TIPODOCUMENTO");
    QString nProtocolloTesto;
    QDate dataRegistrazioneFattura;
    // A sale is registered on its document date. A purchase has a registration date of its own,
    // which may be missing; it is then left invalid, and steps 9 and 11 fall back to the document
    // date.
    if (vendite()) {
        info.DataRegistrazione = info.DataDocumento;
    } else {
        const plat::Value dr = h.fieldByName(QStringLiteral("DATAREGISTRAZIONE"));
        dataRegistrazioneFattura = dr.isNull() ? QDate() : dr.asDate();
        info.DataRegistrazione = dataRegistrazioneFattura;
        const plat::Value rt = h.fieldByName(QStringLiteral("RECEPTION_TIME"));
        if (!rt.isNull()) info.ReceptionTime = rt.asDateTime();
        // The text is kept beside the number because a missing protocol and a protocol of 0 both
        // give 0 as a number; step 9 has to report the missing one.
        nProtocolloTesto = Testo(h, "NPROTOCOLLO");
        info.NProtocollo = InteroDa(nProtocolloTesto);
    }
    // With a withholding the person pays the net amount, so that is what the instalments have to
    // add up to; otherwise it is the document total.
    info.TotaleDaPagare = ritAcc > 0 ? Numero(h, "TOTNETTODAPAGARE") : Numero(h, "TOTALEDOCUMENTO");
    if (vendite()) {
        const double sconto = Numero(h, "SCONTOMAGGIORAZIONE");
        // Less than a cent is ignored. The sign is kept, so a value of -5 lowers the amount to pay
        // by 5.
        if (std::fabs(sconto) > 0.009) info.TotaleDaPagare += sconto;
    }
    info.Pagamento = qint16(InteroDa(Testo(h, "PAGAMENTO")));
    const QString codicePersona = Testo(h, "CODICEPERSONA");
    const QString causaleIncasso = Testo(h, "CAUSALEINCASSO");
    const bool fatturaRegistrata = Testo(h, "REGISTRATO") == QLatin1String("1");
    h.close();

    // The VAT slots: a code linked to a reverse-charge code takes that code
    // and its rate.
    for (int n = 1; n <= 5; ++n) {
        // Stays false for a slot without a code, with an unknown code or with a code that has no
        // link. Such a slot takes its code and tax from the header.
        bool inverso = false;
        if (!codiciTesto[n].isEmpty()) {
            plat::Statement& r = *qReverse_.st;
            r.setParam(QStringLiteral("CODICE"), InteroDa(codiciTesto[n]));
            qReverse_.apri();
            if (!r.eof() && !r.fieldByName(QStringLiteral("CODICECOLLEGATOREVERSE")).isNull()) {
                inverso = true;
                if (r.fieldByName(QStringLiteral("CODICE")).isNull()) {
                    // A broken link still counts as reverse charge, so the header's tax is not
                    // taken in its place. The error keeps the registrations from being composed.
                    errori << QStringLiteral("Codice IVA collegato reverse (%1°) non valido").arg(n);
                    iva[n].CodiceIva = 0;
                    iva[n].Imposta = 0;
                } else {
                    iva[n].CodiceIva = Intero(r, "CODICE");
                    // A rate of 22 on a base of 150 gives 33. This tax goes into the total as
                    // well, while the amount stored in the header for the slot is not used.
                    iva[n].Imposta = Arrotonda(2, Numero(r, "ALIQUOTA") * (iva[n].Imponibile / 100.0));
                    totale += iva[n].Imposta;
                }
            }
            r.close();
        }
        if (!inverso) {
            iva[n].CodiceIva = InteroDa(codiciTesto[n]);
            iva[n].Imposta = imposteTestata[n];
            totale += iva[n].Imposta;
        }
    }
    // The sum is needed in step 4: a causal without a VAT account matters there only when there is
    // tax to book.
    double ivaLinee = 0;
    for (int n = 1; n <= 5; ++n) ivaLinee += iva[n].Imposta;

    // 3. Document type.
    TCausale causaleDoc, causaleEff;
    // Later steps read these records even if no causal could be loaded, as step 5 does with
    // MovimentaCPartita, so they need defined values from the start.
    TDataModuleContabF::ResetCausale(causaleDoc);
    TDataModuleContabF::ResetCausale(causaleEff);
    bool causaleDocCaricata = false, causaleEffCaricata = false;
    QString segnoIva, contoIva;
    // The account and side configured for one kind of amount. Step 11 books the amount only when
    // both are filled in.
    struct Voce {
        QString conto, lato;
    };
    Voce speseB, speseT, speseI, a15A, a15B, ritenuta;
    QString ivaArt15;
    bool ivaArt15Nulla = true;
    {
        plat::Statement& t = *qTipoDoc_.st;
        t.setParam(QStringLiteral("LINEA"), info.Linea);
        t.setParam(QStringLiteral("TIPODOC"), info.TipoDocumento);
        qTipoDoc_.apri();
        if (t.eof()) {
            errori << QStringLiteral("Tipo documento non riconosciuto");
        } else {
            const QString classe = Testo(t, "FATTURANOTACREDITO");
            // TD08 and TD09 are caught before this list is consulted: the first is an error, the
            // second lets the posting go on with two warnings.
            static const QStringList ammesse = {
                QStringLiteral("N"),    QStringLiteral("F"),    QStringLiteral("TD20"), QStringLiteral("TD02"),
                QStringLiteral("TD03"), QStringLiteral("TD05"), QStringLiteral("TD06"), QStringLiteral("TD16"),
                QStringLiteral("TD17"), QStringLiteral("TD18"), QStringLiteral("TD19"), QStringLiteral("TD21"),
                QStringLiteral("TD22"), QStringLiteral("TD23"), QStringLiteral("TD24"), QStringLiteral("TD25"),
                QStringLiteral("TD26"), QStringLiteral("TD27")};
            if (classe == QLatin1String("TD08")) {
                errori << QStringLiteral("Non è al momento implementata la contabilizzazione per le note credito "
                                         "semplificate TD08");
            } else if (classe == QLatin1String("TD09")) {
                avvisi << QStringLiteral("Attenzione: stiamo contabilizzando una nota di debito semplificata TD09.");
                avvisi << QStringLiteral("Al momento per i casi di nota di sola iva, il programma si apetta due righe nel "
                                         "documento: una con IMPOBIBILE e IVA, una con -IMPONIBILE e SENZA IVA");
            } else if (!ammesse.contains(classe)) {
                errori << QStringLiteral("Classificazione tipo documento non riconosciuta (fattura o nota credito)");
            }
            speseB = {Testo(t, "SPESEBANCARIECONTO"), Testo(t, "SPESEBANCARIEDA")};
            speseT = {Testo(t, "SPESETRASPORTOCONTO"), Testo(t, "SPESETRASPORTODA")};
            speseI = {Testo(t, "SPESEIMBALLOCONTO"), Testo(t, "SPESEIMBALLODA")};
            a15A = {Testo(t, "ARTICOLO15ACONTO"), Testo(t, "ARTICOLO15ADA")};
            a15B = {Testo(t, "ARTICOLO15BCONTO"), Testo(t, "ARTICOLO15BDA")};
            ritenuta = {Testo(t, "RITENUTADACCCONTO"), Testo(t, "RITENUTADACCDA")};
            // Null and empty mean different things here. Null falls back to CodIvaBollo in step
            // 11, while an empty code counts as set and leads to the error about the missing stamp
            // duty code.
            ivaArt15Nulla = t.fieldByName(QStringLiteral("CODICEIVAART15")).isNull();
            ivaArt15 = Testo(t, "CODICEIVAART15");
            const QString causaleContabile = Testo(t, "CAUSALECONTABILE");
            const QString causaleGiro = Testo(t, "CAUSALEGIROCASSAEFFETTI");
            const qint32 tipoIncasso = Intero(t, "TIPOCONTABILIZZAINCASSO");
            t.close();

            // 4. Causals.
            if (causaleContabile.isEmpty()) {
                errori << QStringLiteral("Causale contabilizzazione non settata");
            } else {
                info.CausaleContabile = InteroDa(causaleContabile);
                if (!decodificaCausale(causaleContabile, causaleDoc)) {
                    errori << QStringLiteral("Causale contabilizzazione non riconosciuta");
                } else {
                    causaleDocCaricata = true;
                    // Extracts the side and account that the VAT rows of step 11 will carry.
                    TDataModuleContabF::OttieniSegnoContoCParCausale(causaleDoc, segnoIva, contoIva);
                    if (causaleDoc.NRegistroIva == 0 && (segnoIva.isEmpty() || (ivaLinee > 0 && contoIva.isEmpty())))
                        errori << QStringLiteral("Causale contabilizzazione con sezione IVA incompleta");
                }
            }
            if (!soloDocumenti) {
                // Type 2 takes the causal from the invoice's payment term, any other type takes
                // the document type's transfer causal. An empty causal is no error: step 7 may
                // still find one among the exceptions. TipoEffetti decides later which instalments
                // count, as 2 admits any payment type and 1 keeps to bank receipts.
                if (tipoIncasso == 2) {
                    if (!causaleIncasso.isEmpty()) {
                        info.CausaleEffetti = InteroDa(causaleIncasso);
                        info.TipoEffetti = 2;
                        if (decodificaCausale(causaleIncasso, causaleEff)) causaleEffCaricata = true;
                        else errori << QStringLiteral("Causale incasso non riconosciuta");
                    }
                } else if (!causaleGiro.isEmpty()) {
                    info.CausaleEffetti = InteroDa(causaleGiro);
                    info.TipoEffetti = 1;
                    if (decodificaCausale(causaleGiro, causaleEff)) causaleEffCaricata = true;
                    else errori << QStringLiteral("Causale giro cassa effetti non riconosciuta");
                }
            }
        }
        t.close();
    }

    // 5. Customer or supplier.
    QString contoPersona, contropartita;
    if (codicePersona.isEmpty()) {
        errori << QStringLiteral("Documento non intestato");
    } else {
        info.CodicePersona = codicePersona;
        bool trovato = false;
        // There is no statement when the subject type is tsNessuno; the person then counts as not
        // found.
        if (qPersona_.st) {
            plat::Statement& p = *qPersona_.st;
            p.setParam(QStringLiteral("CODICE"), codicePersona);
            qPersona_.apri();
            if (!p.eof()) {
                trovato = true;
                info.RagioneSociale = Testo(p, "RAGSOC");
                contoPersona = Testo(p, "CONTO");
                contropartita = Testo(p, "CONTROPARTITAABITUALE");
            }
            p.close();
        }
        // Looks an account up in the chart of accounts, so that an account that is not set and one
        // that does not exist there get different messages.
        auto esiste = [this](const QString& conto) {
            plat::Statement& c = *qPConti_.st;
            c.setParam(QStringLiteral("CODICE"), conto);
            qPConti_.apri();
            const bool si = !c.eof() && Intero(c, "TOT") > 0;
            c.close();
            return si;
        };
        if (!trovato) {
            errori << QStringLiteral("Soggetto sconosciuto");
        } else {
            if (contoPersona.isEmpty()) errori << QStringLiteral("Soggetto senza conto");
            else if (!esiste(contoPersona)) errori << QStringLiteral("Conto associato al soggetto non trovato");
            // The usual counterpart is required only if the causal moves it. If step 4 loaded no
            // causal, the reset record is tested here.
            if (causaleDoc.MovimentaCPartita == 1) {
                if (contropartita.isEmpty()) errori << QStringLiteral("Soggetto senza contropartita");
                else if (!esiste(contropartita))
                    errori << QStringLiteral("Contropartita associata al soggetto non trovata");
            }
        }
    }

    // 6. Instalments.
    ArrayOfScadenze rate;
    // Instalments are found by the document's date, number and line, not by the invoice's ID. A
    // purchase adds the supplier's code, for the same reason as in the query of step 7.
    if (vendite())
        ModuloScadenze->CaricaScadCliDocumento(DataTesto(info.DataDocumento), info.NDocumento, info.Linea, rate);
    else
        ModuloScadenze->CaricaScadForDocumento(DataTesto(info.DataDocumento), info.NDocumento, info.Linea, codicePersona,
                                               rate);
    for (const TScadenza& r : rate) info.TotaleRate += r.IMPORTORATA;
    // With 122.00 to pay, instalments of 61.00 and 61.00 pass, while 61.00 and 60.99 give the
    // error. The comparison covers all instalments loaded, whatever their payment type.
    if (ControlloTotaleRate && !Uguali(info.TotaleDaPagare, info.TotaleRate)) errori << QStringLiteral("Totale rate");

    // 7. Exception causal of the effects.
    if (info.TipoEffetti != 2 && info.CausaleEffetti == 0 && !rate.isEmpty() && !soloDocumenti) {
        // Exceptions are a fallback, asked for only when step 4 named no causal for the effects
        // and the invoice has instalments.
        plat::Statement& e = *qEccezioni_.st;
        e.setParam(QStringLiteral("DATA"), info.DataDocumento);
        e.setParam(QStringLiteral("NUMERO"), info.NDocumento);
        e.setParam(QStringLiteral("LINEA"), info.Linea);
        e.setParam(QStringLiteral("TIPODOC"), info.TipoDocumento);
        if (!vendite()) e.setParam(QStringLiteral("PERSONA"), codicePersona);
        qEccezioni_.apri();
        struct Eccezione {
            qint32 banca;
            QString causale;
            qint32 potenziali;
        };
        // The rows are copied out because they are needed twice: first for their number, then to
        // compare their causals.
        std::vector<Eccezione> righe;
        for (; !e.eof(); e.next())
            righe.push_back({Intero(e, "CODICENSBANCA"), Testo(e, "CAUSALE"), Intero(e, "POTENZIALI_CAUSALI")});
        e.close();
        if (!righe.empty()) {
            // The query returns bank receipts only, so an invoice that mixes them with other
            // payment types is refused: two receipts among three instalments compare 2 with 3.
            if (int(righe.size()) != rate.size()) {
                errori << QStringLiteral("Sono state rilevate delle eccezioni causale giro effetti ma non per tutte le "
                                         "scadenze");
            } else {
                // One registration can carry one causal, so the first row proposes it and the
                // others must not name a different one. With 12 followed by 15 the proposal is
                // cleared and an error is added.
                QString causale = righe.front().causale;
                for (const Eccezione& r : righe) {
                    if (r.causale.isEmpty() && r.banca != 0 && r.potenziali >= 1) {
                        errori << QStringLiteral("possibilità di agganciare eccezioni causale giro effetti se si "
                                                 "specifica il codice ns. banca");
                        causale.clear();
                        break;
                    }
                    if (!r.causale.isEmpty() && r.causale != righe.front().causale) {
                        errori << QStringLiteral("Le eccezioni relative alle scadenze richiamano più di una causale "
                                                 "per gli effetti");
                        causale.clear();
                        break;
                    }
                }
                // If no causal is left, causaleEffCaricata stays false and step 12 ends without
                // composing any effects.
                if (!causale.isEmpty()) {
                    info.CausaleEffetti = InteroDa(causale);
                    if (decodificaCausale(causale, causaleEff)) causaleEffCaricata = true;
                    else errori << QStringLiteral("Causale eccezione giro cassa effetti non riconosciuta");
                }
            }
        }
    }

    // 8. Totals and VAT codes.
    if (totale == 0) avvisi << QStringLiteral("Totale nullo");
    // Slots with a base of 0 or less are not checked, in keeping with step 11, which writes no VAT
    // row for them.
    for (int n = 1; n <= 5; ++n)
        if (iva[n].Imponibile > 0 && iva[n].CodiceIva == 0)
            errori << QStringLiteral("Codice IVA (%1°) non valido o mancante").arg(n);

    // 9. Protocol.
    if (!vendite() && nProtocolloTesto.isEmpty()) {
        errori << QStringLiteral("N° protocollo non settato");
    } else if (causaleDocCaricata) {
        // A sale has no protocol column, so its number is drawn from the document number; a
        // purchase has it in the header.
        const qint32 protocollo =
            vendite() ? TDataModuleContabF::EstraiNProtocolloDaNDocumento(info.NDocumento) : info.NProtocollo;
        RegistrazioneDocumento.PNota.NProtocollo = protocollo;
        // Whether the number is free matters only if the document registration is going to be
        // written; posting effects alone skips the query.
        if (!soloEffetti) {
            // The date decides the year in which the number must be free. A purchase invoice dated
            // in December and registered in January is checked in the new year.
            const QDate data = vendite() || !dataRegistrazioneFattura.isValid() ? info.DataDocumento
                                                                                : dataRegistrazioneFattura;
            plat::Statement& p = *qProtocollo_.st;
            p.setParam(QStringLiteral("TIPO"), causaleDoc.TipoRegistroIva);
            p.setParam(QStringLiteral("NUMERO"), causaleDoc.NRegistroIva);
            p.setParam(QStringLiteral("ANNO"), data.year());
            p.setParam(QStringLiteral("PROTOCOLLO"), protocollo);
            qProtocollo_.apri();
            const bool impegnato = !p.eof() && Intero(p, "TOT") > 0;
            p.close();
            if (impegnato) errori << QStringLiteral("N° protocollo %1 già impegnato").arg(protocollo);
        }
    }

    // 10. Row accounts.
    TControPartite contropartite;
    {
        plat::Statement& c = *qConti_.st;
        c.setParam(QStringLiteral("ID"), id);
        qConti_.apri();
        for (; !c.eof(); c.next()) {
            // Set as soon as a row names an account, even one that turns out to be missing from
            // the chart.
            info.RigheConConto = true;
            const QString conto = Testo(c, "CONTO");
            // The account is joined from the left, so a null here means that the chart does not
            // have it. Known accounts are kept with an empty side, since step 11 books them
            // opposite to the person.
            if (c.fieldByName(QStringLiteral("PCONTI_CODICE")).isNull())
                errori << QStringLiteral("Nelle righe del documento viene coinvolto il conto \"") + conto +
                              QStringLiteral("\" che non è codificato");
            else
                contropartite.push_back({conto, QString(), Arrotonda(2, Numero(c, "IMPORTO"))});
        }
        c.close();
    }

    // 11. Document registration.
    if (errori.isEmpty() && !soloEffetti) {
        // Reached without errors so far. In any other case the header keeps its reset values,
        // apart from the protocol number that step 9 may have put in.
        TPNota& t = RegistrazioneDocumento.PNota;
        t.DataRegistrazione =
            vendite() || !info.DataRegistrazione.isValid() ? info.DataDocumento : info.DataRegistrazione;
        t.Esercizio = QStringLiteral("C");
        t.Causale = causaleDoc.Codice;
        t.NDocumento = info.NDocumento;
        t.DataDocumento = info.DataDocumento;
        t.LineaDocumento = info.Linea;
        t.IdDocumento = id;
        t.TipoRegistroIva = causaleDoc.TipoRegistroIva;
        t.NRegistroIva = causaleDoc.NRegistroIva;
        // The person's code is stored only if the causal works with that kind of person: a
        // customer causal on a sale, a supplier causal on a purchase.
        if (vendite() && causaleDoc.CliFor == cfCliente) t.CodiceCliente = codicePersona;
        if (!vendite() && causaleDoc.CliFor == cfFornitore) t.CodiceFornitore = codicePersona;
        t.Pagamento = info.Pagamento;
        t.Importo = totale;
        t.Imponibile = totaleImponibile;
        t.FlagCliFor = causaleDoc.CliFor;
        TMovimenti& m = RegistrazioneDocumento.Movimenti;
        // AggiungiMovimento appends a row and the fields are then set on m.back(), so the caller
        // can go on to complete the same row, as is done below with the person's description.
        auto movimento = [&m](const QString& conto, const QString& lato, double importo) {
            TDataModuleContabF::AggiungiMovimento(m);
            m.back().Conto = conto;
            m.back().DareAvere = lato;
            m.back().ImportoTotale = importo;
        };
        // a, b. The person, the rows' accounts and what remains of the goods.
        if (causaleDoc.CliFor == cfNessuno) {
            // A causal without customer or supplier produces the movements from its own rows. The
            // person's account and the accounts of the invoice rows are not used in this case.
            TDataModuleContabF::AggiungiMovimentiCausale(m, causaleDoc, totale, totaleImponibile, merce);
        } else {
            QString descrizione;
            // Here the module fills in the description of the account, which is put on the
            // person's movement just below.
            ModuloContabile->DecodificaConto(contoPersona, descrizione);
            // The person takes the whole total on the causal's side, and the movements that follow
            // on the other side have to balance it.
            movimento(contoPersona, causaleDoc.DaCliFor, totale);
            m.back().DescrizioneConto = descrizione;
            const QString opposto = Opposto(causaleDoc.DaCliFor);
            double somma = 0;
            for (const TControPartita& c : contropartite) {
                movimento(c.Conto, opposto, c.Importo);
                somma += c.Importo;
            }
            // With goods of 1000 and row accounts of 600, the remaining 400 is still to be booked.
            // If the rows reach the goods nothing is added, and an excess is left for the squaring
            // check to find.
            if (somma < merce && !Uguali(somma, merce)) {
                // The remainder goes to the person's usual counterpart if the causal moves it.
                // Otherwise the causal's own rows take it, with total, taxable amount and goods
                // all lowered by what the rows have already booked.
                if (causaleDoc.MovimentaCPartita != 0 && !contropartita.isEmpty())
                    movimento(contropartita, opposto, merce - somma);
                else
                    TDataModuleContabF::AggiungiMovimentiCausale(m, causaleDoc, totale - somma, totaleImponibile - somma,
                                                                 merce - somma);
            }
        }
        // c. Charges.
        const struct {
            double importo;
            const Voce& voce;
            const char* testo;
        } spese[] = {{speseBancarie, speseB, "bancarie"}, {speseTrasporto, speseT, "trasporto"}, {speseImballo, speseI, "imballo"}};
        for (const auto& s : spese) {
            // A charge that is not configured gives just a warning, yet it is still part of the
            // total on the person's movement. Leaving it out can therefore show up as an imbalance
            // in the squaring check.
            if (s.importo <= 0) continue;
            if (!s.voce.conto.isEmpty() && !s.voce.lato.isEmpty())
                movimento(s.voce.conto, s.voce.lato, s.importo);
            else
                avvisi << QStringLiteral("Configurazione contabilizzazione spese %1 incompleta nel tipo documento: spese "
                                         "escluse dalla registrazione")
                              .arg(QLatin1String(s.testo));
        }
        // d. Stamp duty (Art. 15A).
        QString ivaBollo;
        if (art15A > 0) {
            if (a15A.conto.isEmpty() || a15A.lato.isEmpty()) {
                avvisi << QStringLiteral("Configurazione contabilizzazione Art. 15A incompleta nel tipo documento: "
                                         "importo escluso dalla registrazione");
            } else {
                // A missing code is an error, not a warning. It is added while the registration is
                // being composed, so the movements already there remain in it. ivaBollo stays
                // empty when the account or side is missing, and then part h writes nothing.
                ivaBollo = ivaArt15Nulla ? CodIvaBollo : ivaArt15;
                if (ivaBollo.isEmpty())
                    errori << QStringLiteral("Codice IVA bollo non configurato: importo Art. 15A escluso dalla "
                                             "registrazione");
                else
                    movimento(a15A.conto, a15A.lato, art15A);
            }
        }
        // e. Art. 15B.
        if (art15B > 0) {
            if (!a15B.conto.isEmpty() && !a15B.lato.isEmpty())
                movimento(a15B.conto, a15B.lato, art15B);
            else
                avvisi << QStringLiteral("Configurazione contabilizzazione Art. 15B incompleta nel tipo documento: "
                                         "importo escluso dalla registrazione");
        }
        // f. Withholding.
        if (ritAcc > 0) {
            // Books two movements that cancel out in the balance: the withholding on its
            // configured side and the same amount on the person's opposite side. A customer in
            // debit for 1220 with a withholding of 200 on "D" gets 200 on "A" and keeps 1020 open.
            if (!ritenuta.conto.isEmpty() && !ritenuta.lato.isEmpty()) {
                movimento(ritenuta.conto, ritenuta.lato, ritAcc);
                movimento(contoPersona,
                          ritenuta.lato.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? QStringLiteral("A")
                                                                                              : QStringLiteral("D"),
                          ritAcc);
            } else {
                avvisi << QStringLiteral("Configurazione contabilizzazione ritenute d'acconto incompleta nel tipo "
                                         "documento: importo escluso dalla registrazione");
            }
        }
        // g. VAT rows.
        for (int n = 1; n <= 5; ++n) {
            // One row per slot in use. A base of 1000 with a tax of 220 carries the VAT account;
            // an exempt base with no tax is written too, but without an account.
            if (iva[n].Imponibile <= 0) continue;
            TDataModuleContabF::AggiungiMovimento(m);
            if (iva[n].Imposta > 0) m.back().Conto = contoIva;
            m.back().DareAvere = segnoIva;
            m.back().Imponibile = iva[n].Imponibile;
            m.back().CodiceIva = QString::number(iva[n].CodiceIva);
            m.back().Imposta = iva[n].Imposta;
        }
        // h. Stamp duty VAT row.
        if (art15A > 0 && !ivaBollo.isEmpty() && !a15A.conto.isEmpty() && !a15A.lato.isEmpty()) {
            // Gives the stamp duty its place among the VAT rows as a base without tax. It is
            // written under the same conditions as the movement in part d, so neither appears
            // without the other.
            TDataModuleContabF::AggiungiMovimento(m);
            m.back().DareAvere = segnoIva;
            m.back().Imponibile = art15A;
            m.back().CodiceIva = ivaBollo;
        }
        // i. Squaring.
        TQuadratura q;
        TDataModuleContabF::CalcolaQuadratura(m, q);
        // The limit lies under a cent, so rounding in the sums passes while a difference of 0.01
        // counts. As an error it also keeps step 12 from running.
        if (std::fabs(q.Differenza) > 0.001) {
            const QString testo = QStringLiteral("La registrazione composta presenta una squadratura");
            if (SquadraturaBloccante) errori << testo;
            else avvisi << testo;
        }
    }

    // 12. Effects.
    if (!errori.isEmpty() || soloDocumenti || !causaleEffCaricata) return;
    // Holds the amounts to be booked, while ScadenzeEffetti collects the instalments concerned.
    // The two can differ in length: an instalment already posted, or one covered by its group's
    // single amount, is in the second but not here.
    TEffetti effetti;
    double sommaRate = 0;
    // Whether a payment type is a bank receipt, read once per type: the
    // loaded instalment carries its type and grouping.
    std::map<qint32, bool> ricevute;
    plat::Statement& k = *qTipoRata_.st;
    for (const TScadenza& r : rate) {
        // Sums every instalment before any is skipped, for the comparison with the amount to pay
        // at the end.
        sommaRate += r.IMPORTORATA;
        auto tipo = ricevute.find(r.TIPOPAGAMENTO);
        if (tipo == ricevute.end()) {
            k.setParam(QStringLiteral("CODICE"), r.CODICEINTERNO);
            qTipoRata_.apri();
            tipo = ricevute.emplace(r.TIPOPAGAMENTO, !k.eof() && Intero(k, "TIPO_RIBA") == 1).first;
            k.close();
        }
        const bool riba = tipo->second;
        const bool raggruppato = r.RAGGRUPPATO;
        const qint32 gruppo = r.CODICEINTRAGGRUPP;
        // Unless the causal is that of a collection, other payment types are left out of both the
        // amounts and the list of instalments.
        if (info.TipoEffetti != 2 && !riba) continue;
        // With EffettiNoCheckCont the instalments' marks are not kept up to date by
        // ScriviRegistrazioneEffetti, so the invoice's own mark decides for all of them.
        const bool giaContabilizzata = EffettiNoCheckCont ? fatturaRegistrata : r.CONTABILIZZATO;
        // Added before the test on the mark, so the list also holds instalments that were already
        // posted; their CONTABILIZZATO value is what later sets the GIA parameter.
        ScadenzeEffetti.append(r);
        if (!raggruppato) {
            if (!giaContabilizzata) effetti.push_back({r.DATASCADENZA, r.IMPORTORATA});
            continue;
        }
        plat::Statement& g = *qGruppo_.st;
        g.setParam(QStringLiteral("CODICE"), gruppo);
        qGruppo_.apri();
        const double noteCredito = g.eof() ? 0 : Numero(g, "NOTE_CRED");
        const double risultante = g.eof() ? 0 : Numero(g, "IMPORTO_RISULTANTE");
        g.close();
        k.setParam(QStringLiteral("CODICE"), gruppo);
        qTipoRata_.apri();
        // The group's own row keeps, as a negative number, the code of the instalment that stands
        // for the whole group.
        const qint32 portatore = k.eof() ? 0 : Intero(k, "CODICEINTRAGGRUPP");
        k.close();
        // A credit note in the group, or EffettiSommaUniti, makes the group count as one amount.
        // With instalments 70 and 71 of 100 and 50 and -70 in the group's row, 70 yields one
        // effect of 150 and 71 yields none, so nothing is booked twice. In other cases each
        // instalment books its own amount.
        if (noteCredito > 0 || EffettiSommaUniti) {
            if (portatore == -r.CODICEINTERNO && !giaContabilizzata) effetti.push_back({r.DATASCADENZA, risultante});
        } else if (!giaContabilizzata) {
            effetti.push_back({r.DATASCADENZA, r.IMPORTORATA});
        }
    }
    // No instalment qualifies or they are all posted already. The effects registration stays
    // without movements, which is not reported as an error.
    if (effetti.empty()) return;
    double totaleEffetti = 0;
    for (const TEffetto& e : effetti) totaleEffetti += e.Importo;
    TPNota& t = RegistrazioneEffetti.PNota;
    // The effects are registered on the document date for purchases too, unlike the document
    // registration, which prefers the invoice's registration date.
    t.DataRegistrazione = info.DataDocumento;
    t.Esercizio = QStringLiteral("C");
    t.Causale = causaleEff.Codice;
    t.NDocumento = info.NDocumento;
    t.DataDocumento = info.DataDocumento;
    t.LineaDocumento = info.Linea;
    t.IdDocumento = id;
    t.Importo = totaleEffetti;
    if (vendite() && causaleEff.CliFor == cfCliente) t.CodiceCliente = codicePersona;
    if (!vendite() && causaleEff.CliFor == cfFornitore) t.CodiceFornitore = codicePersona;
    t.FlagCliFor = causaleEff.CliFor;
    TMovimenti& m = RegistrazioneEffetti.Movimenti;
    auto movimento = [&m](const QString& conto, const QString& lato, double importo, const QString& descrizione) {
        TDataModuleContabF::AggiungiMovimento(m);
        m.back().Conto = conto;
        m.back().DareAvere = lato;
        m.back().ImportoTotale = importo;
        m.back().DescrizioneSupplementare = descrizione;
    };
    // The first row gives the account and side for each effect. The second is optional and adds a
    // further movement per effect when it has an account.
    const TRigaCausale& riga1 = causaleEff.Righe[1];
    const TRigaCausale& riga2 = causaleEff.Righe[2];
    // Effects of 100 and 50 give the person either this one movement of 150 or, with
    // EffettiCliMultipli, two movements of 100 and 50 inside the loop.
    if (!EffettiCliMultipli) movimento(contoPersona, causaleEff.DaCliFor, totaleEffetti, QString());
    for (const TEffetto& e : effetti) {
        const QString al = QStringLiteral(" al ") + DataTesto(e.DataScadenza);
        if (EffettiCliMultipli) movimento(contoPersona, causaleEff.DaCliFor, e.Importo, EffettiCliConScad ? al : QString());
        movimento(riga1.Conto, riga1.DA, e.Importo, al);
        if (!riga2.Conto.isEmpty()) movimento(riga2.Conto, riga2.DA, e.Importo, al);
    }
    // While ControlloTotaleRate is on, step 6 has already refused such an invoice, so this is
    // reached when that check is off.
    if (!Uguali(sommaRate, info.TotaleDaPagare)) {
        avvisi << QStringLiteral("Rilevata differenza tra totale da pagare e totale effetti");
        const double differenza = std::fabs(info.TotaleDaPagare - totaleEffetti);
        movimento(riga1.Conto, riga1.DA, differenza, QString());
        if (!riga2.Conto.isEmpty()) movimento(riga2.Conto, riga2.DA, differenza, QString());
    }
}

// ---------------------------------------------------------------- writing

bool TContabilizzazioneDoc::ScriviRegistrazioneDocumento(TRegistrazione& reg, const QString& idFattura)
{
    // Marks the invoice first and stores the registration second, both on the same transaction. A
    // refusal is thrown as ErroreContabilita and not returned, so a result of true is the only one
    // the caller sees.
    plat::Transaction& tr = *trScrittura_;
    // The key is taken first: the invoice's mark names it before the
    // writer stores the registration. The number of the day is the
    // writer's to assign (moved on past a number another user took
    // meanwhile); a purchase invoice takes it once it is final, in the same
    // transaction, before the writer's commit.
    if (reg.PNota.CodiceInterno == 0) reg.PNota.CodiceInterno = scrittore_->ProssimoCodiceInterno();
    const QString prefisso = QStringLiteral("Errore durante l'aggiornamento del documento da contabilizzare\r");
    const QString giaContabilizzato = QStringLiteral("Il documento risulta già contabilizzato o non esiste più");
    try {
        // The transaction started by Inizializza may have ended in the meantime, for example with
        // an earlier registration, so it is started again if necessary.
        tr.startIfNeeded();
        plat::Statement& u = *updFattura_;
        u.setParam(QStringLiteral("ID"), InteroDa(idFattura));
        u.setParam(QStringLiteral("IDPNOTA"), reg.PNota.CodiceInterno);
        u.execQuery();
        // The count is taken before the statement is closed. Zero means that the invoice is gone
        // or already marked; the update cannot tell which, so the message names both.
        const qint64 righe = u.rowsAffected();
        u.close();
        if (righe == 0) throw ErroreContabilita(prefisso + giaContabilizzato);
    } catch (const ErroreContabilita&) {
        // Retaining undoes the mark but keeps the transaction open for another attempt. The
        // message already has its prefix, so the exception is passed on as it is.
        if (tr.inTransaction()) tr.rollbackRetaining();
        throw;
    } catch (const plat::DbError& e) {
        if (tr.inTransaction()) tr.rollbackRetaining();
        // Another user holds the invoice's mark: he is posting it.
        throw ErroreContabilita(prefisso + (e.isLockConflict() ? giaContabilizzato : e.text()));
    } catch (const std::exception& e) {
        // Other failures get the same treatment and reach the caller as the one exception type it
        // has to handle.
        if (tr.inTransaction()) tr.rollbackRetaining();
        throw ErroreContabilita(prefisso + QString::fromUtf8(e.what()));
    }
    if (vendite()) {
        // Its failure rolls the mark back with the registration.
        scrittore_->ScriviRegistrazione(reg);
        return true;
    }
    // The writer may already have a hook of its own. It is saved here, called after the one set
    // below and put back at the end.
    const auto propria = scrittore_->PrimaDellaConferma;
    const qint64 fattura = InteroDa(idFattura);
    // The writer calls this with the registration whose number is final. An exception thrown here
    // comes from inside ScriviRegistrazione, before the commit, so the mark and the number are not
    // confirmed separately.
    scrittore_->PrimaDellaConferma = [this, propria, fattura, prefisso](const TRegistrazione& r, plat::Transaction& t) {
        try {
            plat::Statement& n = *updNumeroFattura_;
            n.setParam(QStringLiteral("ID"), fattura);
            n.setParam(QStringLiteral("NREGISTRAZIONE"), r.PNota.NRegistrazione);
            n.execQuery();
            n.close();
        } catch (const std::exception& e) {
            throw ErroreContabilita(prefisso + QString::fromUtf8(e.what()));
        }
        if (propria) propria(r, t);
    };
    // Puts the earlier hook back on return and on exception alike. If the lambda stayed in place,
    // the next registration stored by this writer, such as the effects, would write its own number
    // on this invoice.
    struct Ripristina {
        TScriviDBRegistrazione& s;
        std::function<void(const TRegistrazione&, plat::Transaction&)> f;
        ~Ripristina() { s.PrimaDellaConferma = std::move(f); }
    } ripristina{*scrittore_, propria};
    scrittore_->ScriviRegistrazione(reg);
    return true;
}

bool TContabilizzazioneDoc::ScriviRegistrazioneEffetti(TRegistrazione& reg, const ArrayOfScadenze& scadenze,
                                                       bool segnaPagate)
{
    plat::Transaction& tr = *trScrittura_;
    // The key is needed before the writer runs, because each instalment's mark stores it in
    // ID_CONTABILIZZATO.
    if (reg.PNota.CodiceInterno == 0) reg.PNota.CodiceInterno = scrittore_->ProssimoCodiceInterno();
    try {
        tr.startIfNeeded();
        // With EffettiNoCheckCont the mark is left alone, matching step 12, which does not look at
        // it in that mode.
        if (!EffettiNoCheckCont) {
            for (const TScadenza& s : scadenze) {
                updContabilizzata_->setParam(QStringLiteral("ID"), reg.PNota.CodiceInterno);
                updContabilizzata_->setParam(QStringLiteral("CODICE"), s.CODICEINTERNO);
                // An instalment read as not yet posted must still be so:
                // another user posting the same effects meanwhile is refused.
                updContabilizzata_->setParam(QStringLiteral("GIA"), s.CONTABILIZZATO ? 1 : 0);
                updContabilizzata_->execQuery();
                const qint64 righe = updContabilizzata_->rowsAffected();
                updContabilizzata_->close();
                // One refused instalment stops the whole posting. If the third of three fails, the
                // rollback below also undoes the marks of the first two.
                if (righe == 0)
                    throw ErroreContabilita(
                        QStringLiteral("Errore durante l'aggiornamento della scadenza da contabilizzare\r") +
                        QStringLiteral("La rata n° %1 risulta già contabilizzata o non esiste più").arg(s.NUMERORATA));
            }
        }
        // Marking as paid is separate from marking as posted and takes place even with
        // EffettiNoCheckCont. Instalments read as already paid are passed over.
        if (segnaPagate) {
            for (const TScadenza& s : scadenze) {
                if (s.PAGATO != 0) continue;
                updPagata_->setParam(QStringLiteral("CODICE"), s.CODICEINTERNO);
                updPagata_->execQuery();
                updPagata_->close();
            }
        }
    } catch (const ErroreContabilita&) {
        // The refusal thrown in the loop already carries its full text, so it is rethrown
        // unchanged once the marks are undone.
        if (tr.inTransaction()) tr.rollbackRetaining();
        throw;
    } catch (const std::exception& e) {
        if (tr.inTransaction()) tr.rollbackRetaining();
        throw ErroreContabilita(QStringLiteral("Errore durante l'aggiornamento della scadenza da contabilizzare\r") +
                                QString::fromUtf8(e.what()));
    }
    // Called outside the try block, so an error of the writer reaches the caller with its own text
    // and not as a failure to update an instalment.
    scrittore_->ScriviRegistrazione(reg);
    return true;
}

} // namespace warf
