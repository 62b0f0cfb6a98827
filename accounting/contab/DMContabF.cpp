#include "accounting/contab/DMContabF.h"

#include <QFileInfo>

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
