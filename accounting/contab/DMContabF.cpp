#include "accounting/contab/DMContabF.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "accounting/contab/ContoForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

TDataModuleContabF::TDataModuleContabF(TTabXForm** slotContesto, QObject* owner) : QObject(owner), TabX(slotContesto)
{
    TTabXForm* ctx = Contesto();
    const QString utente = QString::number(ctx->GetNumUser());
    const std::pair<const char*, const char*> parametri[] = {
        {"Archivio", "Archivio"}, {"Directory bin", "BinDir"}, {"Directory tabelle temporanee", "TabTempDir"}};
    for (const auto& [parametro, nome] : parametri)
        ctx->Inserisci(QStringLiteral("QRV"), QLatin1String(nome), QString(), ctx->CaricaParametro(QLatin1String(parametro)),
                       QString(), QString(), QString(), QString(), utente);

    const QString archivio = ctx->GetV(QStringLiteral("Archivio"));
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
        t->forceEnd();
        t->setDatabase(&ctx->IBDatabase1);
        t->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        t->start();
    }
    CodiceProgetto = 519;
    for (int i = 1; i <= 63; ++i) Situazione[size_t(i)] = i;
    connesso_ = true;
}

TDataModuleContabF::~TDataModuleContabF()
{
    for (plat::Transaction* t : {&TransactionLockPNota, &TransactionLockTipoReg, &TransactionLockRegIva,
                                 &TransactionLockCausali, &TransactionLockPConti, &TransactionLockIniFtInt,
                                 &TransactionLockCauPagC, &TransactionLockCauPagF, &TransactionLockCauRita,
                                 &TransactionLockFattRa})
        t->forceEnd();
}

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
    int stato = 1;
    for (const QChar ch : testo) {
        const bool separatore = ch == QLatin1Char(' ') || ch == QLatin1Char('.');
        QString& parte = stato == 1 ? mastro : stato == 2 ? conto : sotto;
        const int massimo = stato == 1 ? 2 : stato == 2 ? 3 : 6;
        if (separatore) {
            if (parte.isEmpty()) continue;
            if (stato == 3) break;
            ++stato;
            continue;
        }
        parte.append(ch);
        if (parte.size() == massimo) {
            if (stato == 3) break;
            ++stato;
        }
    }
    auto riempi = [](QString& p, int n) {
        if (!p.isEmpty() && p.size() < n) p = QString(n - p.size(), QLatin1Char('0')) + p;
    };
    riempi(mastro, 2);
    riempi(conto, 3);
    riempi(sotto, 6);
}

} // namespace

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
    auto esiste = [&](const QString& c) {
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM PCONTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), c);
        s.execQuery();
        const bool uno = !s.eof() && s.field(0).asInt64() == 1;
        s.close();
        return uno;
    };
    if (esiste(mastro + conto)) {
        codice = mastro + conto + QStringLiteral("******");
        return true;
    }
    if (esiste(mastro)) {
        codice = mastro + QStringLiteral("***");
        return true;
    }
    codice = QStringLiteral("**");
    return false;
}

namespace {
const std::pair<const char*, const char*> kNature[] = {
    {"CO", "CO - Conto d'ordine"},        {"EC", "EC - Economico Costo"},       {"ER", "ER - Economico Ricavo"},
    {"PA", "PA - Patrimoniale Attivo"}, {"PP", "PP - Patrimoniale Passivo"},
};
} // namespace

void TDataModuleContabF::DecodificaNatConto(const QString& codice, QString& testo)
{
    testo.clear();
    for (const auto& [c, t] : kNature)
        if (codice == QLatin1String(c)) testo = QString::fromUtf8(t);
}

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

TCalcoloProgrPConti::TCalcoloProgrPConti(TDataModuleContabF* modulo) : modulo_(modulo)
{
    tr_.setDatabase(&modulo->Contesto()->IBDatabase1);
    tr_.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                             QStringLiteral("isc_tpb_read")};
}

TCalcoloProgrPConti::~TCalcoloProgrPConti() { tr_.forceEnd(); }

void TCalcoloProgrPConti::Calcola(TProgrPConti& progr, const QDate& inizio, const QDate& fine)
{
    // The transaction starts afresh: the totals see what is committed now.
    tr_.forceEnd();
    tr_.start();
    plat::Statement s(&modulo_->Contesto()->IBDatabase1, &tr_);
    s.setSql(QStringLiteral(
        "SELECT SUM(CASE WHEN A.DAREAVERE = 'D' THEN CAST(CASE WHEN B.CODICE IS NULL THEN A.IMPORTOTOTALE "
        "ELSE A.IMPOSTA END AS DECIMAL(18,2)) ELSE 0 END) AS TOT_DARE, "
        "SUM(CASE WHEN A.DAREAVERE = 'A' THEN CAST(CASE WHEN B.CODICE IS NULL THEN A.IMPORTOTOTALE "
        "ELSE A.IMPOSTA END AS DECIMAL(18,2)) ELSE 0 END) AS TOT_AVERE "
        "FROM PNOTAMOV A LEFT JOIN CODIVA B ON A.CODICEIVA = B.CODICE "
        "JOIN PNOTA C ON A.CODICEREGISTRAZIONE = C.CODICEINTERNO "
        "WHERE A.CONTO = :CONTO AND C.DATAREGISTRAZIONE BETWEEN :DATAINIZIO AND :DATAFINE"));
    s.setParam(QStringLiteral("CONTO"), progr.Conto);
    s.setParam(QStringLiteral("DATAINIZIO"), inizio.isValid() ? inizio : QDate(1900, 1, 1));
    s.setParam(QStringLiteral("DATAFINE"), fine.isValid() ? fine : QDate(2100, 12, 31));
    s.execQuery();
    const plat::Value d = s.fieldByName(QStringLiteral("TOT_DARE"));
    const plat::Value a = s.fieldByName(QStringLiteral("TOT_AVERE"));
    progr.TotDare = d.isNull() ? 0 : d.asFloat();
    progr.TotAvere = a.isNull() ? 0 : a.asFloat();
    tr_.commit();
    progr.SaldoDare = MaggioreContabile(progr.TotDare, progr.TotAvere) ? progr.TotDare - progr.TotAvere : 0;
    progr.SaldoAvere = MaggioreContabile(progr.TotAvere, progr.TotDare) ? progr.TotAvere - progr.TotDare : 0;
}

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

void TDataModuleContabF::CalcolaSaldo(const QString& conto, double& saldo, QString& segno)
{
    segno.clear();
    saldo = 0;
    QDate inizio = DataUltimaChiusura();
    if (inizio.isValid()) inizio = inizio.addDays(1);
    TProgrPConti p;
    p.Conto = conto;
    TCalcoloProgrPConti calcolo(this);
    calcolo.Calcola(p, inizio, QDate());
    const bool propria = Contesto()->ValoreTabX(QStringLiteral("ColonnaRiportoSaldo"), false) == QStringLiteral("1");
    if (MaggioreContabile(p.TotDare, p.TotAvere)) {
        saldo = p.TotDare - p.TotAvere;
        segno = propria ? QStringLiteral("D") : QStringLiteral("A");
    } else if (MaggioreContabile(p.TotAvere, p.TotDare)) {
        saldo = p.TotAvere - p.TotDare;
        segno = propria ? QStringLiteral("A") : QStringLiteral("D");
    }
}

bool TDataModuleContabF::EsisteConto(const QString& conto)
{
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT CODICE FROM PCONTI WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), conto);
    s.execQuery();
    return !s.eof();
}

bool TDataModuleContabF::ContoPersona(QWidget* owner, const QString& persona, const QString& contoCorrente, int tipo,
                                      QString& conto)
{
    TContoForm f(owner, this, persona, contoCorrente, tipo);
    if (f.showModal() != plat::mrOk) return false;
    f.ContoSelezionato(conto);
    return true;
}

void TDataModuleContabF::RicercaZynForm(const TZynRicerca& richiesta, QString& risultato)
{
    risultato.clear();
    EseguiRicerca(richiesta, Contesto()->GetNumUser(), risultato,
                  TRegoleRicercaAzinel{true, QStringLiteral("Errore nell'accesso alla DLL Azinel")});
}

void TDataModuleContabF::RicercaCausale(const QString& inizio, QString& codice)
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CAUSALI"), 519, 3, 4,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), inizio.isEmpty() ? QString() : QStringLiteral("CODICE"), inizio);
    r.FocusIniziale = QStringLiteral("CODICE");
    RicercaZynForm(r, codice);
}

void RegistraModuloContabile()
{
    RegistraApriModuloContabile(
        [](TTabXForm** slot) -> std::unique_ptr<TModuloContabile> { return std::make_unique<TDataModuleContabF>(slot); });
}

} // namespace warf
