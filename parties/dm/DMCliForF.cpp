/*
 * Proposes the next customer or supplier code, tests whether a code is taken, reads and writes
 * settings, and links a party to its bank. The new-code dialog works on top of this module:
 * nuovoConPI opens it, the dialog calls back for settings and for the proposal, and the code
 * returns through the reference arguments. Settings use the context's main transaction, while
 * customer numbering, the in-use test and the bank link share Transazione2, so each must leave it
 * usable for the others. A proposal is a plain read that reserves nothing.
 */
#include "parties/dm/DMCliForF.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "parties/data/RegoleArchivio.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const OpzioniScritturaTabX kScritturaCliFor{true, true};

// The width of a code: the setting as a whole number, 4 when it is none.
int larghezzaCodice(qint64 letta, bool valida) { return valida ? int(letta) : 4; }

// "1" left-padded with "0" to `w` and cut to `w`: the least code of no range.
QString riempiTagliando(const QString& t, int w) { return RiempiSinistraZeri(t, w); }

// Left-padded with "0", never cut.
QString riempiSenzaTagliare(const QString& t, int w) { return RiempiSinistraCon(t, w, QLatin1Char('0')); }

// The greatest code of the table between the bounds (text order), codes
// holding "_" excluded, and with `larghezza` >= 0 only codes of exactly that
// length. Null when there is none. The statement is kept in `preparate`.
QVariant codiceMassimo(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& minimo,
                       const QString& massimo, int larghezza, TIstruzioniPerTesto& preparate)
{
    // MAX and the bounds compare text, which agrees with numeric order as long as the codes are
    // zero-padded to one length: "0009" sorts before "0010", but "9" sorts after "10".
    QString sql = QStringLiteral("SELECT MAX(CODICE) FROM ") + tabella +
                  QStringLiteral(" WHERE CODICE >= :MINIMO AND CODICE <= :MASSIMO AND POSITION('_' IN CODICE) = 0");
    // Longer codes can also fall between text bounds: with "0001" to "9999", a stored "50000"
    // sorts above "4999" and would win. The length test keeps such codes out.
    if (larghezza >= 0) sql += QStringLiteral(" AND CHAR_LENGTH(CODICE) = :LARGHEZZA");
    // The bounds and the length are parameters, so the text varies just with the table and the
    // length test, and one prepared statement serves different ranges.
    plat::Statement& q = IstruzionePerTesto(preparate, db, tr, sql);
    q.setParam(QStringLiteral("MINIMO"), minimo);
    q.setParam(QStringLiteral("MASSIMO"), massimo);
    if (larghezza >= 0) q.setParam(QStringLiteral("LARGHEZZA"), larghezza);
    q.execQuery();
    QVariant r;
    // MAX over no rows still returns one row holding NULL, so testing eof alone would not detect
    // an empty range.
    if (!q.eof() && !q.field(0).isNull()) r = q.field(0).asString();
    q.close();
    return r;
}

} // namespace

// Returns false and sets `valore` to 0 when the text is empty or not a whole number, so callers
// that ignore the result still get a defined value: " 12 " gives 12, "12a" gives 0.
bool LeggiIntero(const QString& testo, qint64& valore)
{
    bool ok = false;
    valore = testo.trimmed().toLongLong(&ok);
    if (!ok) valore = 0;
    return ok;
}

TDataModuleCliForF::TDataModuleCliForF(TTabXForm** slotContesto, QObject* owner) : TDataModuleBase(slotContesto, owner)
{
    TTabXForm* ctx = Contesto();
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
}

// The queries are closed here because the inherited Transazione2, which QueryAux2 uses, is
// destroyed after this body has run.
TDataModuleCliForF::~TDataModuleCliForF()
{
    QueryAux1.close();
    QueryAux2.close();
}

// ---------------------------------------------------------------- new-code dialog

void TDataModuleCliForF::nuovoConPI(QChar tipo, bool offriPI, bool& viaPI, QString& codice)
{
    // Cleared before the dialog opens, so that nothing left in the caller's variables can pass for
    // a result after Cancel.
    viaPI = false;
    codice.clear();
    TNuovoCliForForm dlg(this, tipo);
    dlg.CheckNuovoDaPI->setVisible(offriPI);
    if (dlg.showModal() == plat::mrOk) {
        codice = dlg.NuovoCodice;
        viaPI = offriPI && dlg.CheckNuovoDaPI->isChecked();
    }
}

void TDataModuleCliForF::NuovoCliente(QString& codice)
{
    bool viaPI = false;
    NuovoClienteConPI(false, viaPI, codice);
}

void TDataModuleCliForF::NuovoClienteConPI(bool offriPI, bool& viaPI, QString& codice)
{
    nuovoConPI(QLatin1Char('C'), offriPI, viaPI, codice);
}

void TDataModuleCliForF::NuovoFornitore(QString& codice)
{
    bool viaPI = false;
    NuovoFornitoreConPI(false, viaPI, codice);
}

void TDataModuleCliForF::NuovoFornitoreConPI(bool offriPI, bool& viaPI, QString& codice)
{
    nuovoConPI(QLatin1Char('F'), offriPI, viaPI, codice);
}

// ---------------------------------------------------------------- code proposals

void TDataModuleCliForF::NuovoCodiceClienteTipo(int criterio, QString& codice)
{
    qint64 letta = 0;
    const int w = larghezzaCodice(letta, LeggiIntero(ValoreTabX(QStringLiteral("CaratteriRiempimentoClienti")), letta));
    QString minimo, massimo;
    qint64 inizio = 0;
    // Without a range the bounds span the full width: for a width of 4, "0001" to "9999".
    if (criterio == 0) {
        minimo = riempiTagliando(QStringLiteral("1"), w);
        massimo = QString(qMax(w, 0), QLatin1Char('9'));
        inizio = 1;
    } else if (criterio >= 1 && criterio <= 3) {
        const QString n = QString::number(criterio);
        const QString da = ValoreTabX(QStringLiteral("InizioRangeClienti") + n);
        const QString a = ValoreTabX(QStringLiteral("FineRangeClienti") + n);
        minimo = riempiTagliando(da, w);
        massimo = riempiTagliando(a, w);
        // The start is parsed from the setting as typed, not from the padded bound, and a bad one
        // raises before Transazione2 is touched.
        if (!LeggiIntero(da, inizio))
            throw std::runtime_error(
                (QStringLiteral("'") + da + QStringLiteral("' non è un numero intero valido (inizio del Range ") + n +
                 QStringLiteral(" dei clienti)"))
                    .toStdString());
    }
    qint64 rapido = 0;
    const bool soloLarghezza =
        LeggiIntero(ValoreTabX(QStringLiteral("ModoRapidoCarRiempiCliFor")), rapido) && rapido > 0;

    // A snapshot transaction does not see rows committed after its start. Restarting it makes the
    // maximum include the customers that other users have saved meanwhile.
    Transazione2.forceEnd();
    Transazione2.start();
    const QVariant massimoTrovato = codiceMassimo(Contesto()->IBDatabase1, Transazione2, QStringLiteral("CLIENTI"),
                                                  minimo, massimo, soloLarghezza ? w : -1, istruzioni_);
    // With no code found the start itself is proposed. Otherwise the greatest code is raised by
    // one: for a width of 4, "0041" is read as 41 and becomes "0042".
    qint64 numero = inizio;
    if (!massimoTrovato.isNull()) {
        qint64 v = 0;
        numero = (LeggiIntero(massimoTrovato.toString(), v) && v != 0) ? v + 1 : 0;
    }
    codice = riempiTagliando(QString::number(numero), w);
}

void TDataModuleCliForF::NuovoCodiceFornitoreTipo(int criterio, QString& codice)
{
    qint64 letta = 0;
    const int w = larghezzaCodice(letta, LeggiIntero(ValoreTabX(QStringLiteral("CaratteriRiempimentoFornitori")), letta));
    QString minimo, massimo;
    qint64 inizio = 1;
    if (criterio == 0) {
        minimo = riempiSenzaTagliare(QStringLiteral("1"), w);
        massimo = QString(qMax(w, 0), QLatin1Char('9'));
    } else if (criterio >= 1 && criterio <= 3) {
        const QString n = QString::number(criterio);
        minimo = riempiSenzaTagliare(ValoreTabX(QStringLiteral("InizioRangeFornitori") + n), w);
        massimo = riempiSenzaTagliare(ValoreTabX(QStringLiteral("FineRangeFornitori") + n), w);
    }
    // The start comes from the padded bound, "0100" being read as 100. Unlike the customer
    // numbering, a start that is no number does not raise here: numbering falls back to 1.
    if (!LeggiIntero(minimo, inizio)) inizio = 1;
    qint64 rapido = 0;
    const bool soloLarghezza =
        LeggiIntero(ValoreTabX(QStringLiteral("ModoRapidoCarRiempiCliFor")), rapido) && rapido > 0;

    plat::Database& db = Contesto()->IBDatabase1;
    // The supplier look-up has a transaction of its own, which leaves Transazione2 and any query
    // open on it undisturbed.
    plat::Transaction tr(&db);
    tr.start();
    QVariant massimoTrovato;
    try {
        massimoTrovato =
            codiceMassimo(db, tr, QStringLiteral("FORNITO"), minimo, massimo, soloLarghezza ? w : -1, istruzioni_);
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    // Nothing was written, so rolling back merely ends the read.
    tr.rollback();
    qint64 numero = inizio;
    if (!massimoTrovato.isNull()) {
        qint64 v = 0;
        numero = (LeggiIntero(massimoTrovato.toString(), v) ? v : -1) + 1;
    }
    codice = riempiSenzaTagliare(QString::number(numero), w);
}

// ---------------------------------------------------------------- codes in use

bool TDataModuleCliForF::codiceInUso(const QString& tabella, const QString& codice)
{
    // Ends any earlier snapshot, which could miss a code committed since. The new one stays active
    // after the return, with QueryAux2 open on it.
    Transazione2.forceEnd();
    Transazione2.start();
    QueryAux2.close();
    // A table name cannot be an SQL parameter, so it is joined into the text. Both callers pass a
    // literal, and the code itself is bound.
    QueryAux2.setSql(QStringLiteral("SELECT FIRST 1 CODICE FROM ") + tabella + QStringLiteral(" WHERE CODICE = :CODICE"));
    QueryAux2.setParam(QStringLiteral("CODICE"), codice);
    QueryAux2.open();
    return !QueryAux2.eof();
}

bool TDataModuleCliForF::CodiceClienteGiaInUso(const QString& codice)
{
    return codiceInUso(QStringLiteral("CLIENTI"), codice);
}

bool TDataModuleCliForF::CodiceFornitoreGiaInUso(const QString& codice)
{
    return codiceInUso(QStringLiteral("FORNITO"), codice);
}

// ---------------------------------------------------------------- settings

void TDataModuleCliForF::ValoreTabX(const QString& nome, bool perUtente, QString& testo)
{
    TTabXForm* ctx = Contesto();
    // Reading in the main transaction means that settings written there and not yet committed are
    // seen too.
    ctx->IBTransaction1.startIfNeeded();
    testo = LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome, perUtente,
                      &istruzioni_);
}

QString TDataModuleCliForF::ValoreTabX(const QString& nome, bool perUtente)
{
    QString t;
    ValoreTabX(nome, perUtente, t);
    return t;
}

bool TDataModuleCliForF::SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    // A transaction that cannot start is reported as false, like a failed write, so callers have
    // one result to test.
    try {
        ctx->IBTransaction1.startIfNeeded();
    } catch (const std::exception&) {
        return false;
    }
    return ScriviTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome, testo,
                      perUtente, kScritturaCliFor);
}

// ---------------------------------------------------------------- clipboard

QString TDataModuleCliForF::EstraiValoreAppunti(const QString& testo, const QString& nome)
{
    // For the name "PI" and the text "<PI>123</PI>", the value starts at 4 and the closing tag is
    // found at 7, giving "123". The closing tag is sought after the opening one, so an earlier
    // stray one is ignored. Tags are case-sensitive, and a missing tag looks the same as an empty
    // value.
    const QString apre = QLatin1Char('<') + nome + QLatin1Char('>');
    const QString chiude = QStringLiteral("</") + nome + QLatin1Char('>');
    const int i = testo.indexOf(apre);
    if (i < 0) return QString();
    const int inizio = i + apre.length();
    const int j = testo.indexOf(chiude, inizio);
    if (j < 0) return QString();
    return testo.mid(inizio, j - inizio);
}

void TDataModuleCliForF::CopiaValoreDaClipboard(const QString& nome, QString& valore)
{
    const QClipboard* c = QGuiApplication::clipboard();
    valore = EstraiValoreAppunti(c ? c->text() : QString(), nome);
}

// ---------------------------------------------------------------- bank link

void TDataModuleCliForF::AgganciaBancaDaAbiECab(const QString& codice, const QString& abi, const QString& cab,
                                                const QString& tabella)
{
    // The table name ends up in the UPDATE text, so just these two names are accepted, in any
    // letter case, and the fixed spelling is used from here on.
    const bool clienti = tabella.compare(QLatin1String("CLIENTI"), Qt::CaseInsensitive) == 0;
    if (!clienti && tabella.compare(QLatin1String("FORNITO"), Qt::CaseInsensitive) != 0)
        throw std::invalid_argument("AgganciaBancaDaAbiECab: tabella non ammessa");
    const QString nomeTabella = clienti ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO");

    // A running Transazione2 is kept, so the bank is read as of that snapshot's start. Errors of
    // this look-up reach the caller, whereas those of the update below are caught.
    Transazione2.startIfNeeded();
    QueryAux2.close();
    QueryAux2.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM BANCHE "
                                    "WHERE CODICEBANCAABI = :ABI AND CODICESPORTELLOCAB = :CAB"));
    QueryAux2.setParam(QStringLiteral("ABI"), abi);
    QueryAux2.setParam(QStringLiteral("CAB"), cab);
    QueryAux2.open();
    // If several banks share the ABI and CAB, the first row returned is taken, with no order set.
    if (QueryAux2.eof()) return;
    const QString banca = QueryAux2.fieldByName(QStringLiteral("CODICE")).asString();
    const QString descrizione = QueryAux2.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    QueryAux2.close();

    const QString sql = QStringLiteral("UPDATE ") + nomeTabella +
                        QStringLiteral(" SET CODICEBANCA = :CODICEBANCA, DESCRIZIONEBANCA = :DESCRIZIONEBANCA "
                                       "WHERE CODICE = :CODICE");
    const ParametriSql parametri{{QStringLiteral("CODICEBANCA"), ValoreConApici(banca)},
                                 {QStringLiteral("DESCRIZIONEBANCA"), ValoreConApici(descrizione)},
                                 {QStringLiteral("CODICE"), codice}};
    try {
        plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
        ImpostaIstruzione(st, sql, parametri);
        st.execQuery();
        st.close();
        // Commits the link but keeps the transaction active for the module's next use. A `codice`
        // that matches no row changes nothing and gives no message.
        Transazione2.commitRetaining();
    } catch (const std::exception&) {
        SalvaErroreSql(sql, parametri, QString(), QStringLiteral("DMCliForF.sql"));
        // After the failed update the transaction is replaced by a new one. A failure here is
        // swallowed so that the message below still appears.
        try {
            Transazione2.rollback();
            Transazione2.start();
        } catch (const std::exception&) {
        }
        plat::messageDlg((clienti ? QStringLiteral("Errore nell'associazione della banca per il cliente ")
                                  : QStringLiteral("Errore nell'associazione della banca per il fornitore ")) +
                             codice + QStringLiteral(", verifica il file DMCliForF.sql"),
                         plat::MsgType::Error, plat::mbOK);
    }
}

} // namespace warf
