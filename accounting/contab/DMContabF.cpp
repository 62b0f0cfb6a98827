/*
 * Implements the accounting data module: it connects the archive, decodes accounts and causals,
 * computes balances, opens the search windows, holds row locks and handles print headers and
 * exported files. The constructor loads the user's parameters into the context and then connects,
 * and the other methods reach the database through that same context. Reads use short transactions
 * of their own, while each lockable table has a long-lived transaction that keeps its row locked
 * between calls. Look-ups differ in table and columns but meet in one search call. A registration
 * function at the end makes the module and three related windows available through factories.
 */
#include "accounting/contab/DMContabF.h"
#include "accounting/contab/LetturaCausale.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "accounting/contab/ContoForm.h"
#include "accounting/contab/PercorsiProgrammi.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/ledger/AperturaPartitario.h"
#include "accounting/ledger/Partitario.h"
#include "accounting/revcharge/RevCharForm.h"
#include "framework/context/ParametriUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

// Connects the archive and prepares the lock transactions. When the archive is missing or the
// connection fails, it warns and returns early, so connesso_ is set to true only on the last line,
// once everything else is ready.
TDataModuleContabF::TDataModuleContabF(TTabXForm** slotContesto, QObject* owner) : QObject(owner), TabX(slotContesto)
{
    TTabXForm* ctx = Contesto();
    const QString utente = QString::number(ctx->GetNumUser());
    // Each pair holds the name of the user parameter and the name its value gets in the context.
    const std::pair<const char*, const char*> parametri[] = {
        {"Archivio", "Archivio"}, {"Directory bin", "BinDir"}, {"Directory tabelle temporanee", "TabTempDir"}};
    QStringList nomiParametri;
    for (const auto& [parametro, nome] : parametri) nomiParametri << QLatin1String(parametro);
    // The three in one statement.
    const std::map<QString, QString> valori = CaricaParametriUtente(*ctx, nomiParametri);
    // The values have to be in the context before GetV reads "Archivio" back below. The at() call
    // throws if a requested name has no entry in the map.
    for (const auto& [parametro, nome] : parametri)
        ctx->Inserisci(QStringLiteral("QRV"), QLatin1String(nome), QString(), valori.at(QLatin1String(parametro)),
                       QString(), QString(), QString(), QString(), utente);

    const QString archivio = ctx->GetV(QStringLiteral("Archivio"));
    // A connection that is already open is reused, and the file is then not looked for on disk.
    const bool esiste = ctx->IBDatabase1.connected() || (!archivio.isEmpty() && QFileInfo::exists(archivio));
    if (!esiste || (!ctx->IBDatabase1.connected() && !ctx->ConnettiDatabase1(QStringLiteral("Archivio")))) {
        plat::messageDlg(QStringLiteral("Attenzione: l'archivio non è stato trovato.\nImpossibile procedere"),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }
    for (plat::Transaction* t : {&TransactionLockPNota, &TransactionLockTipoReg, &TransactionLockRegIva,
                                 &TransactionLockCausali, &TransactionLockPConti, &TransactionLockIniFtInt,
                                 &TransactionLockCauPagC, &TransactionLockCauPagF, &TransactionLockCauRita,
                                 &TransactionLockFattRa}) {
        // Each starts when it first takes its lock (checkLock): none is held
        // open while the window waits.
        t->forceEnd();
        t->setDatabase(&ctx->IBDatabase1);
        // With nowait, a row held by someone else raises an error at once instead of blocking the
        // window; checkLock turns that error into false.
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    // The look-ups below pass the same 519 as a literal, so the two have to change together.
    CodiceProgetto = 519;
    // Positions 1 to 63 each hold their own number; position 0 is not written here.
    for (int i = 1; i <= 63; ++i) Situazione[size_t(i)] = i;
    connesso_ = true;
}

// Ends the lock transactions, and with them any row lock still held, before the members are
// destroyed.
TDataModuleContabF::~TDataModuleContabF()
{
    for (plat::Transaction* t : {&TransactionLockPNota, &TransactionLockTipoReg, &TransactionLockRegIva,
                                 &TransactionLockCausali, &TransactionLockPConti, &TransactionLockIniFtInt,
                                 &TransactionLockCauPagC, &TransactionLockCauPagF, &TransactionLockCauRita,
                                 &TransactionLockFattRa})
        t->forceEnd();
}

// Numbers restart for each registration date: if the highest number of the day is 7 the result is
// 8, and a day without registrations gives 0 + 1 = 1 through COALESCE.
void TDataModuleContabF::CalcolaNRegistrazione(QString& numero, const QDate& data)
{
    numero.clear();
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral(
        "SELECT COALESCE(MAX(NREGISTRAZIONE), 0) + 1 FROM PNOTA WHERE DATAREGISTRAZIONE = :DATAREGISTRAZIONE"));
    s.setParam(QStringLiteral("DATAREGISTRAZIONE"), data);
    s.execQuery();
    numero = s.eof() ? QStringLiteral("1") : QString::number(s.field(0).asInt64());
    s.close();
}

namespace {

// Splits a typed account code into its three parts (see DecodificaConto).
void scomponiConto(const QString& testo, QString& mastro, QString& conto, QString& sotto)
{
    // stato is the part being filled: 1 mastro, 2 conto, 3 sottoconto, with maximum lengths 2, 3
    // and 6. A part ends at a separator or when it is full, so "10.5.23" and "10005000023" give
    // the same three parts: "10", "005" and "000023".
    int stato = 1;
    for (const QChar ch : testo) {
        const bool separatore = ch == QLatin1Char(' ') || ch == QLatin1Char('.');
        QString& parte = stato == 1 ? mastro : stato == 2 ? conto : sotto;
        const int massimo = stato == 1 ? 2 : stato == 2 ? 3 : 6;
        if (separatore) {
            // A separator before the first character of a part is ignored. This covers doubled
            // separators and the one typed after a part that was full and had already moved on, as
            // the dot in "10.5".
            if (parte.isEmpty()) continue;
            if (stato == 3) break;
            ++stato;
            continue;
        }
        parte.append(ch);
        if (parte.size() == massimo) {
            // Whatever follows the sixth character of the sub-account is dropped.
            if (stato == 3) break;
            ++stato;
        }
    }
    // Pads with zeros on the left but leaves an empty part empty. That way "10" alone looks up the
    // code "10" and not a sub-account made of zeros.
    auto riempi = [](QString& p, int n) {
        if (!p.isEmpty() && p.size() < n) p = QString(n - p.size(), QLatin1Char('0')) + p;
    };
    riempi(mastro, 2);
    riempi(conto, 3);
    riempi(sotto, 6);
}

} // namespace

// Normalises a typed account in place. A group comes back with asterisks for the open part and an
// empty description; a sub-account comes back complete with its description. When the exact code
// is missing, the nearest existing level is returned instead, so true does not prove that the
// typed sub-account exists.
bool TDataModuleContabF::DecodificaConto(QString& codice, QString& descrizione)
{
    QString mastro, conto, sotto;
    scomponiConto(codice, mastro, conto, sotto);
    codice.clear();
    descrizione.clear();
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT TIPO, DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), mastro + conto + sotto);
    s.execQuery();
    if (!s.eof()) {
        // A NULL type counts as 0, which matches none of the levels: the method then returns false
        // with both outputs empty.
        const qint64 tipo = s.field(0).isNull() ? 0 : s.field(0).asInt64();
        const QString d = s.field(1).asString();
        s.close();
        if (tipo == 1) codice = mastro + QStringLiteral("***");
        else if (tipo == 2) codice = mastro + conto + QStringLiteral("******");
        else if (tipo == 3) {
            codice = mastro + conto + sotto;
            descrizione = d;
        } else
            return false;
        return true;
    }
    s.close();
    // Reuses the same statement for each level, so it must be closed before the next setSql. The
    // callers go from the longer code to the shorter, so the most specific level wins.
    auto esiste = [&](const QString& c) {
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM PCONTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), c);
        s.execQuery();
        const bool uno = !s.eof() && s.field(0).asInt64() == 1;
        s.close();
        return uno;
    };
    // For example, "10.5.999" with no such sub-account but with "10005" in the table gives
    // "10005******".
    if (esiste(mastro + conto)) {
        codice = mastro + conto + QStringLiteral("******");
        return true;
    }
    if (esiste(mastro)) {
        codice = mastro + QStringLiteral("***");
        return true;
    }
    // Nothing matches at any level: the caller gets "**" together with false.
    codice = QStringLiteral("**");
    return false;
}

namespace {
// Shared by the two conversions below, which are inverses as long as codes and labels stay unique.
const std::pair<const char*, const char*> kNature[] = {
    {"CO", "CO - Conto d'ordine"},        {"EC", "EC - Economico Costo"},       {"ER", "ER - Economico Ricavo"},
    {"PA", "PA - Patrimoniale Attivo"}, {"PP", "PP - Patrimoniale Passivo"},
};
} // namespace

// An unknown code leaves the text empty.
void TDataModuleContabF::DecodificaNatConto(const QString& codice, QString& testo)
{
    testo.clear();
    for (const auto& [c, t] : kNature)
        if (codice == QLatin1String(c)) testo = QString::fromUtf8(t);
}

// Compares the whole label, not its first two letters, so the text must be exactly one produced by
// DecodificaNatConto; anything else gives an empty code.
void TDataModuleContabF::CodificaNatConto(const QString& testo, QString& codice)
{
    codice.clear();
    for (const auto& [c, t] : kNature)
        if (testo == QString::fromUtf8(t)) codice = QLatin1String(c);
}

// ---------------------------------------------------------------- balances

bool MaggioreContabile(double a, double b)
{
    const double minimo = std::min(std::fabs(a), std::fabs(b));
    return a > b && (a - b) > minimo * 1e-12;
}

// Keeps one read-only transaction for the life of the object, so a single calculator can serve
// many accounts. The module is held by pointer and must outlive it.
TCalcoloProgrPConti::TCalcoloProgrPConti(TDataModuleContabF* modulo) : modulo_(modulo)
{
    tr_.setDatabase(&modulo->Contesto()->IBDatabase1);
    tr_.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                             QStringLiteral("isc_tpb_read")};
}

// Also closes the transaction left open when a query in Calcola throws before its commit.
TCalcoloProgrPConti::~TCalcoloProgrPConti() { tr_.forceEnd(); }

// Fills the totals and balances of the account named in progr.Conto, which the caller must set
// first. Both dates are included in the range.
void TCalcoloProgrPConti::Calcola(TProgrPConti& progr, const QDate& inizio, const QDate& fine)
{
    // The transaction starts afresh: the totals see what is committed now.
    tr_.forceEnd();
    tr_.start();
    plat::Statement s(&modulo_->Contesto()->IBDatabase1, &tr_);
    // A movement whose CODICEIVA is found in CODIVA counts with its tax amount, any other with its
    // total. The LEFT JOIN is what keeps movements without a VAT code in the sums. The date comes
    // from the registration header, so an undated registration is left out.
    s.setSql(QStringLiteral(
        "SELECT SUM(CASE WHEN A.DAREAVERE = 'D' THEN CAST(CASE WHEN B.CODICE IS NULL THEN A.IMPORTOTOTALE "
        "ELSE A.IMPOSTA END AS DECIMAL(18,2)) ELSE 0 END) AS TOT_DARE, "
        "SUM(CASE WHEN A.DAREAVERE = 'A' THEN CAST(CASE WHEN B.CODICE IS NULL THEN A.IMPORTOTOTALE "
        "ELSE A.IMPOSTA END AS DECIMAL(18,2)) ELSE 0 END) AS TOT_AVERE "
        "FROM PNOTAMOV A LEFT JOIN CODIVA B ON A.CODICEIVA = B.CODICE "
        "JOIN PNOTA C ON A.CODICEREGISTRAZIONE = C.CODICEINTERNO "
        "WHERE A.CONTO = :CONTO AND C.DATAREGISTRAZIONE BETWEEN :DATAINIZIO AND :DATAFINE"));
    s.setParam(QStringLiteral("CONTO"), progr.Conto);
    // An invalid date means no limit on that side, replaced by a bound far outside normal use.
    s.setParam(QStringLiteral("DATAINIZIO"), inizio.isValid() ? inizio : QDate(1900, 1, 1));
    s.setParam(QStringLiteral("DATAFINE"), fine.isValid() ? fine : QDate(2100, 12, 31));
    s.execQuery();
    const plat::Value d = s.fieldByName(QStringLiteral("TOT_DARE"));
    const plat::Value a = s.fieldByName(QStringLiteral("TOT_AVERE"));
    // SUM over no rows gives NULL, so an account without movements in the period ends with zero
    // totals.
    progr.TotDare = d.isNull() ? 0 : d.asFloat();
    progr.TotAvere = a.isNull() ? 0 : a.asFloat();
    tr_.commit();
    // At most one of the two balances is above zero. With debit 150 and credit 100, SaldoDare is
    // 50 and SaldoAvere 0; totals equal within the tolerance give 0 on both sides.
    progr.SaldoDare = MaggioreContabile(progr.TotDare, progr.TotAvere) ? progr.TotDare - progr.TotAvere : 0;
    progr.SaldoAvere = MaggioreContabile(progr.TotAvere, progr.TotDare) ? progr.TotAvere - progr.TotDare : 0;
}

// With a valid date it finds the latest closing strictly before it, otherwise the latest of all.
// Given closings on 31/12/2022 and 31/12/2023, asking before 31/12/2023 returns the one of 2022.
// Without a result both dates stay invalid, and Apertura can be invalid alone when its column is
// NULL.
void TDataModuleContabF::LeggiUltimaChiusura(TDateChiusura& date, const QDate& prima)
{
    date = TDateChiusura();
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    if (prima.isValid()) {
        s.setSql(QStringLiteral("SELECT FIRST 1 DATACHIUSURA, DATAAPERTURA FROM LOGCHIUAPECONT WHERE DATACHIUSURA < :PRIMA "
                                "ORDER BY DATACHIUSURA DESC"));
        s.setParam(QStringLiteral("PRIMA"), prima);
    } else {
        s.setSql(QStringLiteral("SELECT FIRST 1 DATACHIUSURA, DATAAPERTURA FROM LOGCHIUAPECONT WHERE DATACHIUSURA IS NOT NULL "
                                "ORDER BY DATACHIUSURA DESC"));
    }
    s.execQuery();
    if (s.eof()) return;
    const plat::Value c = s.fieldByName(QStringLiteral("DATACHIUSURA"));
    if (c.isNull()) return;
    date.Chiusura = c.asDate();
    const plat::Value a = s.fieldByName(QStringLiteral("DATAAPERTURA"));
    if (!a.isNull()) date.Apertura = a.asDate();
}

QDate TDataModuleContabF::DataUltimaChiusuraPrima(const QDate& prima)
{
    TDateChiusura d;
    LeggiUltimaChiusura(d, prima);
    return d.Chiusura;
}

// Gives the balance as a positive amount plus the column it belongs to. Balanced accounts return 0
// with an empty sign.
void TDataModuleContabF::CalcolaSaldo(const QString& conto, double& saldo, QString& segno)
{
    segno.clear();
    saldo = 0;
    QDate inizio = DataUltimaChiusura();
    // Counting starts the day after the closing: a closing on 31/12/2023 starts from 01/01/2024.
    // With no closing the date stays invalid and Calcola takes every movement from its lower
    // bound.
    if (inizio.isValid()) inizio = inizio.addDays(1);
    TProgrPConti p;
    p.Conto = conto;
    TCalcoloProgrPConti calcolo(this);
    calcolo.Calcola(p, inizio, QDate());
    // The setting decides the side: with debit 150 and credit 100 the balance is 50, marked "D"
    // when it is "1" and "A", the opposite column, for any other value.
    const bool propria = Contesto()->ValoreTabX(QStringLiteral("ColonnaRiportoSaldo"), false) == QStringLiteral("1");
    if (MaggioreContabile(p.TotDare, p.TotAvere)) {
        saldo = p.TotDare - p.TotAvere;
        segno = propria ? QStringLiteral("D") : QStringLiteral("A");
    } else if (MaggioreContabile(p.TotAvere, p.TotDare)) {
        saldo = p.TotAvere - p.TotDare;
        segno = propria ? QStringLiteral("A") : QStringLiteral("D");
    }
}

void TDataModuleContabF::ResetPartitario(TPartitario& partitario) { partitario = TPartitario(); }

// Matches the code exactly, without padding it, so the caller passes it in its stored form.
// Database errors are not caught here; ContoForm handles them around its own call.
bool TDataModuleContabF::EsisteConto(const QString& conto)
{
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), conto);
    s.execQuery();
    return !s.eof();
}

// Runs the dialog on this module, which the dialog does not delete. conto is written only after
// mrOk, so a cancelled dialog leaves the caller's value as it was.
bool TDataModuleContabF::ContoPersona(QWidget* owner, const QString& persona, const QString& contoCorrente, int tipo,
                                      QString& conto)
{
    TContoForm f(owner, this, persona, contoCorrente, tipo);
    if (f.showModal() != plat::mrOk) return false;
    f.ContoSelezionato(conto);
    return true;
}

// The look-ups of this class all pass through here. The result is cleared first, so a search that
// sets nothing leaves it empty rather than holding an old value.
void TDataModuleContabF::RicercaZynForm(const TZynRicerca& richiesta, QString& risultato)
{
    risultato.clear();
    EseguiRicerca(richiesta, Contesto()->GetNumUser(), risultato,
                  TRegoleRicercaAzinel{true, QStringLiteral("Errore nell'accesso alla DLL Azinel")});
}

void TDataModuleContabF::RicercaCausale(const QString& inizio, QString& codice)
{
    ricerca(QStringLiteral("CAUSALI"), 3, 4,
            {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
            QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio, codice);
}

// ---------------------------------------------------------------- causals

void TDataModuleContabF::ResetCausale(TCausale& causale) { causale = TCausale(); }

// The CODICE parameter has to be bound as the integer that ChiaveCausale produces.
QString IstruzioneCausale() { return QStringLiteral("SELECT * FROM CAUSALI WHERE CODICE = :CODICE"); }

// Accepts the text only if it is a whole number that fits an int, with spaces around it allowed: "
// 12 " gives 12, while "A1" and an empty text give false.
bool ChiaveCausale(const QString& codice, int& chiave)
{
    bool numero = false;
    chiave = codice.trimmed().toInt(&numero);
    return !codice.isEmpty() && numero;
}

// Copies the current row into the structure, so the statement must already be on a row. Codice
// receives the text the caller passed, not the column: a search for "007" keeps "007" even though
// the key used is 7.
void CausaleDaRiga(const plat::Statement& s, const QString& codice, TCausale& causale)
{
    auto testo = [&](const char* c) { return s.fieldByName(QLatin1String(c)).asString(); };
    // NULL reads as 0, and other values are narrowed to 16 bits.
    auto intero = [&](const char* c) {
        const plat::Value v = s.fieldByName(QLatin1String(c));
        return v.isNull() ? qint16(0) : qint16(v.asInt64());
    };
    // Only an exact 1 is true; NULL and any other number are false.
    auto vero = [&](const char* c) { return intero(c) == 1; };
    causale.Codice = codice;
    causale.Descrizione = testo("DESCRIZIONE");
    causale.TipoMovimento = intero("TIPOMOVIMENTO");
    causale.TipoRegistroIva = testo("TIPOREGISTROIVA");
    causale.NRegistroIva = intero("NREGISTROIVA");
    causale.NumeroProtocollo = vero("NUMEROPROTOCOLLO");
    causale.Divisa = vero("DIVISA");
    causale.CodicePagamento = vero("CODICEPAGAMENTO");
    causale.DataDocumento = vero("DATADOCUMENTO");
    causale.NumeroDocumento = vero("NUMERODOCUMENTO");
    causale.NumeroFattura = vero("NUMEROFATTURA");
    // If both flags are set, the customer wins.
    causale.CliFor = vero("CLIENTE") ? cfCliente : vero("FORNITORE") ? cfFornitore : cfNessuno;
    causale.IvaAutomazioni = testo("IVAAUTOMAZIONI");
    causale.DaCliFor = testo("DACLIFOR");
    causale.DescrizioneAggiuntiva = vero("DESCRIZIONEAGGIUNTIVA");
    causale.ControlloImporti = vero("CONTROLLOIMPORTI");
    causale.Imponibile = vero("IMPONIBILE");
    // The column names carry the row number, as in CONTO3, DA3 and TIPOIMPORTO3. Rows use
    // positions 1 to 7, so position 0 of Righe is not filled.
    for (int i = 1; i <= 7; ++i) {
        const QString n = QString::number(i);
        TRigaCausale& r = causale.Righe[size_t(i)];
        r.Conto = s.fieldByName(QStringLiteral("CONTO") + n).asString();
        r.DA = s.fieldByName(QStringLiteral("DA") + n).asString();
        const plat::Value t = s.fieldByName(QStringLiteral("TIPOIMPORTO") + n);
        r.TipoImporto = t.isNull() ? qint16(0) : qint16(t.asInt64());
    }
    causale.MovimentaCPartita = intero("MOVIMENTACPARTITA");
    causale.DescrizioneSintetica = testo("DESCRIZIONESINTETICA");
    causale.CliForMovPrincipale = vero("CLIFORMOVPRINCIPALE");
    causale.PulsanteScadenzario = testo("PULSANTESCADENZARIO");
    causale.AutoCompDescrSint = vero("AUTOCOMPDESCRSINT");
    causale.AutoCompNumDoc = vero("AUTOCOMPNUMDOC");
    causale.AutoCompSepNumData = testo("AUTOCOMPSEPNUMDATA");
    causale.AutoCompDataDoc = vero("AUTOCOMPDATADOC");
}

// The structure is reset before anything else, so on false it holds default values and never those
// of a causal read earlier.
bool TDataModuleContabF::DecodificaCausale(const QString& codice, TCausale& causale)
{
    ResetCausale(causale);
    int chiave = 0;
    if (!ChiaveCausale(codice, chiave)) return false;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(IstruzioneCausale());
    s.setParam(QStringLiteral("CODICE"), chiave);
    s.execQuery();
    if (s.eof()) return false;
    CausaleDaRiga(s, codice, causale);
    return true;
}

// ---------------------------------------------------------------- look-ups

void TDataModuleContabF::ricerca(const QString& tabella, int sitForm, int sitGriglia,
                                 const QList<QPair<QString, QString>>& campi, const QString& focus,
                                 const QString& ritorno, const QString& inizio, QString& risultato)
{
    TZynRicerca r;
    PreparaRicercaSemplice(r, TRicercaSemplice{tabella, sitForm, sitGriglia, campi, focus, ritorno}, 519, inizio);
    RicercaZynForm(r, risultato);
}

// Builds the request directly because it may need a filter on the account type. The starting
// column is given only when there is a starting text.
void TDataModuleContabF::RicercaConto(const QString& inizio, TTipoConto tipo, QString& risultato)
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PCONTI"), 519, 7, 8,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("MASTRO"), QStringLiteral("Mastro")},
                    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
                    {QStringLiteral("SOTTOCONTO"), QStringLiteral("Sottoconto")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
                    {QStringLiteral("NATURA"), QStringLiteral("Natura")}},
                   QStringLiteral("CODICE"), inizio.isEmpty() ? QString() : QStringLiteral("CODICE"), inizio);
    r.FocusIniziale = QStringLiteral("CODICE");
    // tcTutti searches every level. For the others the number is wrapped in acute accents, not
    // apostrophes, so type 3 is passed as ´3´. The request takes ownership of the filter.
    if (tipo != tcTutti) {
        auto filtro = std::make_unique<TZynFiltroIn>();
        filtro->CampoFiltro = QStringLiteral("TIPO");
        filtro->Query = QStringLiteral("´%1´").arg(TipoContoToInt(tipo));
        r.Filtro = std::move(filtro);
    }
    RicercaZynForm(r, risultato);
}

void TDataModuleContabF::RicercaPagamento(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("PAGAMENT"), 5, 6,
            {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
            QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio, risultato);
}

void TDataModuleContabF::RicercaCliente(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("CLIENTI"), 9, 10,
            {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("RAGSOC"), QStringLiteral("Rag. Soc.")}},
            QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio, risultato);
}

void TDataModuleContabF::RicercaFornitore(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("FORNITO"), 11, 12,
            {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("RAGSOC"), QStringLiteral("Rag. Soc.")}},
            QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio, risultato);
}

void TDataModuleContabF::RicercaCodiceIva(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("CODIVA"), 15, 16,
            {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
             {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
             {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
             {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
            QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio, risultato);
}

// The window works on the title but the return column is ID, the same key that CheckLockCauPagC
// expects.
void TDataModuleContabF::RicercaCauPagC(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("CAUPAGC"), 37, 42,
            {{QStringLiteral("TITOLO"), QStringLiteral("Titolo")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
            QStringLiteral("TITOLO"), QStringLiteral("ID"), inizio, risultato);
}

// Returns ID as well, the key used by CheckLockCauPagF.
void TDataModuleContabF::RicercaCauPagF(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("CAUPAGF"), 39, 44,
            {{QStringLiteral("TITOLO"), QStringLiteral("Titolo")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
            QStringLiteral("TITOLO"), QStringLiteral("ID"), inizio, risultato);
}

void TDataModuleContabF::RicercaIvaMesi(const QString& inizio, QString& risultato)
{
    ricerca(QStringLiteral("IVAMESI"), 50, 51,
            {{QStringLiteral("ANNO"), QStringLiteral("Anno")}, {QStringLiteral("MESE"), QStringLiteral("Mese")}},
            QStringLiteral("ANNO"), QStringLiteral("ID"), inizio, risultato);
}

// A VAT register is identified by two values, so both parameters are input and output. False means
// nothing was chosen and leaves both empty.
bool TDataModuleContabF::RicercaRegIva(QString& tipo, QString& numero)
{
    const bool posiziona = !tipo.isEmpty() && !numero.isEmpty();
    // The inputs are copied before being cleared, because they are still needed to position the
    // window.
    const QString t = tipo, n = numero;
    tipo.clear();
    numero.clear();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("REGIVA"), 519, 13, 14,
                   {{QStringLiteral("CODICE"), QStringLiteral("Tipo")},
                    {QStringLiteral("NUMERO"), QStringLiteral("Numero")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QString(), QString());
    // Adds the number as a second return column after CODICE; the split below relies on that
    // order.
    r.CampiRitorno << QStringLiteral("NUMERO");
    r.FocusIniziale = QStringLiteral("CODICE");
    // Positioning needs both halves of the key; with just one of them the window opens without a
    // starting row.
    if (posiziona) {
        r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
        TZynCampoPos& c = r.PosizionaCampo->Aggiungi();
        c.NomeCampo = QStringLiteral("CODICE");
        c.ValoreCampo = t;
        TZynCampoPos& d = r.PosizionaCampo->Aggiungi();
        d.NomeCampo = QStringLiteral("NUMERO");
        d.ValoreCampo = n;
    }
    QString risposta;
    RicercaZynForm(r, risposta);
    if (risposta.isEmpty()) return false;
    // The answer holds the two values joined by a semicolon: "A;2" gives type "A" and number "2".
    // Without a semicolon the whole answer is the type and the number stays empty.
    const qsizetype sep = risposta.indexOf(QLatin1Char(';'));
    tipo = sep < 0 ? risposta : risposta.left(sep);
    numero = sep < 0 ? QString() : risposta.mid(sep + 1);
    return true;
}

// ---------------------------------------------------------------- locks

bool TDataModuleContabF::checkLock(plat::Transaction& tr, const QString& sql, const QVariant& chiave,
                                   const QVariant& secondo, bool blocca)
{
    try {
        tr.forceEnd();
        tr.start();
        if (!blocca) return true;
        // A key that is no number for a numeric column names no row.
        if (!chiave.isValid()) return true;
        plat::Statement s(&Contesto()->IBDatabase1, &tr);
        s.setSql(sql);
        s.setParam(QStringLiteral("CHIAVE"), chiave);
        if (secondo.isValid()) s.setParam(QStringLiteral("SECONDA"), secondo);
        s.execQuery();
        return true;
    } catch (const std::exception&) {
        // Any error counts as not locked, not just a row held by another user.
        return false;
    }
}

namespace {
// The key as an integer parameter; invalid when the text is no number.
QVariant chiaveIntera(const QString& chiave)
{
    bool ok = false;
    const qint64 v = chiave.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}
} // namespace

// PNOTA is keyed by a number, so the text goes through chiaveIntera; the tables with text keys
// below pass it unchanged.
bool TDataModuleContabF::CheckLockPNota(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockPNota,
                     QStringLiteral("UPDATE PNOTA SET CODICEINTERNO = CODICEINTERNO WHERE CODICEINTERNO = :CHIAVE"),
                     chiaveIntera(chiave), QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockTipoReg(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockTipoReg, QStringLiteral("UPDATE TIPOREG SET CODICE = CODICE WHERE CODICE = :CHIAVE"),
                     chiave, QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockRegIva(const QString& codice, const QString& numero, bool blocca)
{
    // If the number is not valid, the first key is made invalid too. checkLock then returns before
    // running the statement, whose SECONDA parameter would otherwise have no value.
    const QVariant n = chiaveIntera(numero);
    return checkLock(TransactionLockRegIva,
                     QStringLiteral("UPDATE REGIVA SET CODICE = CODICE, NUMERO = NUMERO "
                                    "WHERE CODICE = :CHIAVE AND NUMERO = :SECONDA"),
                     n.isValid() ? QVariant(codice) : QVariant(), n, blocca);
}

bool TDataModuleContabF::CheckLockCausali(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockCausali,
                     QStringLiteral("UPDATE CAUSALI SET CODICE = CODICE WHERE CODICE = :CHIAVE"), chiaveIntera(chiave),
                     QVariant(), blocca);
}

// The code is compared as stored, so it must be the complete padded code, not the form with
// asterisks that DecodificaConto returns for groups.
bool TDataModuleContabF::CheckLockPConti(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockPConti, QStringLiteral("UPDATE PCONTI SET CODICE = CODICE WHERE CODICE = :CHIAVE"),
                     chiave, QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockIniFtInt(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockIniFtInt, QStringLiteral("UPDATE INIFTINT SET TIPO = TIPO WHERE TIPO = :CHIAVE"),
                     chiave, QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockCauPagC(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockCauPagC, QStringLiteral("UPDATE CAUPAGC SET ID = ID WHERE ID = :CHIAVE"),
                     chiaveIntera(chiave), QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockCauPagF(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockCauPagF, QStringLiteral("UPDATE CAUPAGF SET ID = ID WHERE ID = :CHIAVE"),
                     chiaveIntera(chiave), QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockFattRa(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockFattRa, QStringLiteral("UPDATE FATTRA SET ID = ID WHERE ID = :CHIAVE"),
                     chiaveIntera(chiave), QVariant(), blocca);
}

bool TDataModuleContabF::CheckLockCauRita(const QString& chiave, bool blocca)
{
    return checkLock(TransactionLockCauRita, QStringLiteral("UPDATE CAURITA SET CODICE = CODICE WHERE CODICE = :CHIAVE"),
                     chiaveIntera(chiave), QVariant(), blocca);
}

// ---------------------------------------------------------------- registration date

QDateTime TDataModuleContabF::ProponiDataRegistrazione(const QDateTime& predefinita)
{
    const QString regola = Contesto()->ValoreTabX(QStringLiteral("DataRegistrazione"), false);
    if (regola == QLatin1String("GiornoCorrente")) return QDateTime::currentDateTime();
    if (regola == QLatin1String("UltimaRegistrazioneScherm")) return predefinita;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // UltimaRegistrazione takes the latest date, and every other value, an empty one included,
    // takes the registration with the highest internal code. If number 10 is dated 20 March and
    // number 11 is dated 5 March, the first gives 20 March and the second 5 March. NULLS LAST
    // keeps undated registrations from hiding the dated ones.
    s.setSql(regola == QLatin1String("UltimaRegistrazione")
                 ? QStringLiteral("SELECT FIRST 1 DATAREGISTRAZIONE FROM PNOTA ORDER BY DATAREGISTRAZIONE DESC NULLS LAST")
                 : QStringLiteral("SELECT FIRST 1 DATAREGISTRAZIONE FROM PNOTA ORDER BY CODICEINTERNO DESC"));
    s.execQuery();
    // An empty journal, like a registration without date, proposes today.
    if (s.eof() || s.field(0).isNull()) return QDateTime(QDate::currentDate(), QTime(0, 0));
    return QDateTime(s.field(0).asDate(), QTime(0, 0));
}

// ---------------------------------------------------------------- print headers

void TDataModuleContabF::LeggiIntestazioneStampa(TTipoIntestazioneStampa tipo, TIntestazioneStampa& intestazione)
{
    intestazione = TIntestazioneStampa();
    QString chiave;
    TipoIntestazioneStampaToStr(tipo, chiave);
    if (chiave.isEmpty()) return;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT INTESTAZIONE1, INTESTAZIONE2 FROM INTSTMP WHERE TIPOSTAMPA = :TIPOSTAMPA"));
    s.setParam(QStringLiteral("TIPOSTAMPA"), chiave);
    s.execQuery();
    if (s.eof()) return;
    intestazione.Intestazione1 = s.field(0).asString();
    intestazione.Intestazione2 = s.field(1).asString();
}

// A type without a key writes nothing. An empty line is stored as NULL, and apostrophes become
// acute accents, so "L'Aquila" is read back as "L´Aquila".
void TDataModuleContabF::ScriviIntestazioneStampa(const TIntestazioneStampa& intestazione, TTipoIntestazioneStampa tipo)
{
    QString chiave;
    TipoIntestazioneStampaToStr(tipo, chiave);
    if (chiave.isEmpty()) return;
    auto riga = [](const QString& t) {
        return t.isEmpty() ? QVariant() : QVariant(QString(t).replace(QLatin1Char('\''), QStringLiteral("´")));
    };
    EseguiInTransazione(Contesto()->IBDatabase1, [&](plat::Statement& s) {
        // MATCHING on the type keeps one row per print type: the first save inserts it and later
        // ones overwrite it.
        s.setSql(QStringLiteral("UPDATE OR INSERT INTO INTSTMP(TIPOSTAMPA, INTESTAZIONE1, INTESTAZIONE2) "
                                "VALUES (:TIPOSTAMPA, :INTESTAZIONE1, :INTESTAZIONE2) MATCHING (TIPOSTAMPA)"));
        s.setParam(QStringLiteral("TIPOSTAMPA"), chiave);
        s.setParam(QStringLiteral("INTESTAZIONE1"), riga(intestazione.Intestazione1));
        s.setParam(QStringLiteral("INTESTAZIONE2"), riga(intestazione.Intestazione2));
        s.execQuery();
    });
}

// ---------------------------------------------------------------- exported files

namespace {
// Runs one operation of the program paths, showing any failure as a
// warning; false after a failure.
template <typename F> bool conPercorsi(TTabXForm* ctx, bool perUtente, F&& operazione)
{
    try {
        // -1 in place of the user number selects the paths that are not tied to a user. The object
        // lives just for this one operation.
        TPercorsiProgrammi p(perUtente ? ctx->GetNumUser() : -1, &ctx->IBDatabase1);
        operazione(p);
        return true;
    } catch (const ErroreContabilita& e) {
        plat::messageDlg(e.testo(), plat::MsgType::Warning, plat::mbOK);
    } catch (const plat::DbError& e) {
        plat::messageDlg(e.text(), plat::MsgType::Warning, plat::mbOK);
    }
    return false;
}
} // namespace

void TDataModuleContabF::CaricaNomeFileExport(bool perUtente, TProgramma programma, const QString& contenuto,
                                              QString& nomeFile)
{
    nomeFile.clear();
    // The name goes through a local variable, so after a failure the caller gets an empty name and
    // not a partial one.
    QString nome;
    if (conPercorsi(Contesto(), perUtente, [&](TPercorsiProgrammi& p) { p.NomeFileContenuto(programma, contenuto, nome); }))
        nomeFile = nome;
}

bool TDataModuleContabF::ApriFile(bool perUtente, TProgramma programma, const QString& contenuto)
{
    return conPercorsi(Contesto(), perUtente, [&](TPercorsiProgrammi& p) { p.ApriFile(programma, contenuto); });
}

// True only if the check ran without errors and the program is configured; a failure has already
// been shown as a warning and counts as no.
bool TDataModuleContabF::FileDaAprireDopoExport(bool perUtente, TProgramma programma, const QString& contenuto)
{
    bool configurato = false;
    // The order of the two operands matters: the call on the left sets configurato, which the
    // right side then reads. Swapped, the result would always be false.
    return conPercorsi(Contesto(), perUtente,
                       [&](TPercorsiProgrammi& p) { configurato = p.ProgrammaConfigurato(programma, contenuto); }) &&
           configurato;
}

void RegistraModuloContabile()
{
    // The factory builds a module on the context slot it receives and passes ownership to the
    // caller through the unique_ptr.
    RegistraApriModuloContabile(
        [](TTabXForm** slot) -> std::unique_ptr<TModuloContabile> { return std::make_unique<TDataModuleContabF>(slot); });
    RegistraAperturaPartitario();
    RegistraAperturaRevChar();
    RegistraAperturaIntScad();
}

} // namespace warf
