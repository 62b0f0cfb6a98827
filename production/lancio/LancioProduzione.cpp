#include "production/lancio/LancioProduzione.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>

#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

namespace {

using Parametri = std::vector<std::pair<QString, QVariant>>;

void esegui(plat::Statement& s, const Parametri& p)
{
    s.clearParams();
    for (const auto& [n, v] : p) s.setParam(n, v);
    s.execQuery();
}

// The bill's extension: the product's own, "0" when it has none.
QString estensioneDistinta(const QString& e) { return e.trimmed().isEmpty() ? QStringLiteral("0") : e; }

// The extension a movement or a stock row carries: NULL for none or "0".
QVariant estensioneMovimento(const QString& e)
{
    return e.trimmed().isEmpty() || e == QLatin1String("0") ? QVariant() : QVariant(e);
}

struct Componente {
    QString codice, estensione, descrizione;
    double quantita = 0;
};

const QString kComponenti = QStringLiteral(
    "SELECT D.CODICECOMPONENTE, D.ESTENSIONECODICECOMP, A.DESCRIZIONE1, COALESCE(D.QUANTITACOMPONENTE, 0) FROM DISTINT D "
    "LEFT JOIN ANAMAG A ON A.CODICE = D.CODICECOMPONENTE AND COALESCE(A.ESTENSIONE, '') = "
    "COALESCE(D.ESTENSIONECODICECOMP, '') WHERE D.CODICEARTICOLO = :C AND D.ESTENSIONECODICE = :E ORDER BY D.NRIGA");

// The components of a product's bill, in row order.
std::vector<Componente> componenti(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                   const QString& estensione)
{
    plat::Statement s(&db, &tr);
    s.setSql(kComponenti);
    esegui(s, {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensioneDistinta(estensione)}});
    std::vector<Componente> r;
    for (; !s.eof(); s.next())
        r.push_back({s.field(0).asString(), s.field(1).asString(), s.field(2).asString(), s.field(3).asFloat()});
    return r;
}

bool haDistinta(plat::Database& db, plat::Transaction& tr, const QString& codice, const QString& estensione)
{
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT FIRST 1 1 FROM DISTINT WHERE CODICEARTICOLO = :C AND ESTENSIONECODICE = :E"));
    esegui(s, {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensioneDistinta(estensione)}});
    return !s.eof();
}

// A failed step of the launch: its text for the user.
struct Passo : std::runtime_error {
    explicit Passo(const QString& t) : std::runtime_error(t.toStdString()), testo(t) {}
    QString testo;
};

// The launch row locked on `tr` before anything is written, so that a second
// user finds it held and nothing moves; its STATUS.
QString statoBloccato(plat::Database& db, plat::Transaction& tr, qint64 codice)
{
    plat::Statement blocco(&db, &tr);
    blocco.setSql(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = :L WITH LOCK"));
    try {
        esegui(blocco, {{QStringLiteral("L"), codice}});
    } catch (const plat::DbError& e) {
        if (!e.isLockConflict()) throw;
        throw Passo(QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente"));
    }
    if (blocco.eof()) throw Passo(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
    return blocco.field(0).asString().trimmed();
}

void avviaScrittura(plat::Transaction& tr)
{
    tr.params = {QStringLiteral("write"), QStringLiteral("concurrency"), QStringLiteral("nowait")};
    tr.start();
}

} // namespace

int DeterminaApeRif(TTabXForm* ctx, int magazzino)
{
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    int r = 0;
    try {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :M ORDER BY DATAAPERTURA DESC"));
        esegui(s, {{QStringLiteral("M"), magazzino}});
        if (!s.eof()) r = s.field(0).asInteger();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    return r;
}

void PopolaVerifica(TTabXForm* ctx, VerificaLancio& v, const QuantitaPresente& presente)
{
    v.TabProduz.clear();
    v.TabMemArticoli.clear();
    v.TabMemDaElim.clear();
    v.TabMemArtBase.clear();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    try {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral(
            "SELECT R.ARTICOLO, R.ESTENSIONE, COALESCE(R.QUANTITARICHIESTA, 0), A.DESCRIZIONE1, A.DESCRIZIONE2, R.NRIGADOC, "
            "R.NRIGA, R.VALORE_UNITARIO_DA_COMANDA FROM RSTOPRODUZ R LEFT JOIN ANAMAG A ON A.CODICE = R.ARTICOLO AND "
            "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONE, '') WHERE R.CODICEPRODUZ = :L ORDER BY R.NRIGA"));
        esegui(s, {{QStringLiteral("L"), v.Codice}});
        for (; !s.eof(); s.next()) {
            ProdottoProduz p;
            p.Articolo = s.field(0).asString();
            p.Estensione = s.field(1).asString();
            p.QProd = s.field(2).asFloat();
            p.Descrizione1 = s.field(3).asString();
            p.Descrizione2 = s.field(4).asString();
            p.NRigaDoc = s.field(5).asInteger();
            p.NRigaProduz = s.field(6).asInteger();
            p.Valore = s.field(7).isNull() ? QVariant() : QVariant(s.field(7).asFloat());
            p.QPres = presente ? presente(p.Articolo, p.Estensione) : 0;
            v.TabProduz.push_back(p);
        }
        for (ProdottoProduz& p : v.TabProduz) {
            if (p.Status != 0) continue;
            const std::vector<Componente> cc = componenti(db, tr, p.Articolo, p.Estensione);
            for (const Componente& c : cc) p.Distinta.push_back({c.codice, c.estensione, c.quantita});
            if (cc.empty()) {
                v.TabMemDaElim.push_back({p.Articolo, p.Estensione, p.Descrizione1, 0, 0, p.Articolo, p.Estensione, {}});
                continue;
            }
            for (const Componente& c : cc) {
                const double q = c.quantita * p.QProd;
                auto it = std::find_if(v.TabMemArticoli.begin(), v.TabMemArticoli.end(), [&](const ArticoloVerifica& a) {
                    return a.Articolo == c.codice && a.Estensione == c.estensione;
                });
                if (it != v.TabMemArticoli.end()) {
                    it->QRich += q;
                    continue;
                }
                v.TabMemArticoli.push_back({c.codice, c.estensione, c.descrizione, q,
                                            presente ? presente(c.codice, c.estensione) : 0, p.Articolo, p.Estensione,
                                            haDistinta(db, tr, c.codice, c.estensione) ? QStringLiteral("F")
                                                                                       : QStringLiteral("C")});
            }
        }
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    (void)ctx;
}

void VerificaProduzione(VerificaLancio& v, bool negativoAmmesso)
{
    v.TabMemArtBase.clear();
    for (ProdottoProduz& p : v.TabProduz) {
        if (p.Status != 0) continue;
        bool nonPronto = false;
        for (const ComponenteProduz& c : p.Distinta) {
            auto it = std::find_if(v.TabMemArticoli.begin(), v.TabMemArticoli.end(), [&](const ArticoloVerifica& a) {
                return a.Articolo == c.Codice && a.Estensione == c.Estensione;
            });
            if (it == v.TabMemArticoli.end() || it->QDisp >= it->QRich) continue;
            if (!negativoAmmesso) nonPronto = true;
            ArticoloVerifica mancante = *it;
            mancante.ArticoloProd = p.Articolo;
            mancante.EstensioneProd = p.Estensione;
            v.TabMemArtBase.push_back(mancante);
        }
        p.Status = nonPronto ? 2 : 1;
    }
}

bool LanciaProduzione(TTabXForm* ctx, const VerificaLancio& v, QString& messaggio)
{
    messaggio.clear();
    if (std::any_of(v.TabProduz.begin(), v.TabProduz.end(), [](const ProdottoProduz& p) { return p.Status == 2; })) {
        messaggio = QStringLiteral("Non è possibile lanciare la produzione");
        return false;
    }
    const QString causaleScarico = ctx->ValoreTabX(QStringLiteral("CausaleScaricoProduzione"), false).trimmed();
    const QString causaleCarico = ctx->ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed();
    if (causaleScarico.isEmpty()) {
        messaggio = QStringLiteral("Attenzione: manca l'impostazione della causale di scarico componenti per produzione");
        return false;
    }
    if (causaleCarico.isEmpty()) {
        messaggio = QStringLiteral("Attenzione: manca l'impostazione della causale di carico componenti per produzione");
        return false;
    }
    const QString persona = ctx->ValoreTabX(QStringLiteral("PersonaProduzione"), false).trimmed();
    const QString operazione = ctx->ValoreTabX(QStringLiteral("DescrizioneProduzione"), false).trimmed();
    const QString riferimento = QStringLiteral("RIFL") + QString::number(v.Codice);

    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    avviaScrittura(tr);
    try {
        if (statoBloccato(db, tr, v.Codice) == QLatin1String("1"))
            throw Passo(QStringLiteral("La produzione corrente risulta già lanciata"));

        TRicalcolatoreProgressivi ricalcolo(nullptr, ctx, &tr);
        ricalcolo.ImpostaApertura(v.Magazzino, v.IdApertura, QDateTime(QDate::currentDate(), QTime(0, 0)));
        plat::Statement mov(&db, &tr);
        mov.setSql(QStringLiteral(
            "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEFORNITORE, CODICEARTICOLO, "
            "ESTENSIONECODICEART, QUANTITA, PREZZO, INFO1) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, :DATA, :NOME, "
            ":PERS, :COD, :EST, :Q, :PREZZO, :INFO1)"));
        auto movimento = [&](const QString& causale, const QString& nome, const QString& codice, const QString& est,
                             double q, const QVariant& prezzo, const QString& errore) {
            try {
                esegui(mov, {{QStringLiteral("MAG"), v.Magazzino},
                             {QStringLiteral("CAU"), causale},
                             {QStringLiteral("DATA"), v.Data},
                             {QStringLiteral("NOME"), nome},
                             {QStringLiteral("PERS"), persona.isEmpty() ? QVariant() : QVariant(persona)},
                             {QStringLiteral("COD"), codice},
                             {QStringLiteral("EST"), estensioneMovimento(est)},
                             {QStringLiteral("Q"), q},
                             {QStringLiteral("PREZZO"), prezzo},
                             {QStringLiteral("INFO1"), riferimento}});
            } catch (const plat::DbError& e) {
                throw Passo(errore + QStringLiteral("\n\n") + QString::fromStdString(e.what()));
            }
            ricalcolo.AggiungiArticolo(codice, estensioneMovimento(est).toString());
        };
        for (const ProdottoProduz& p : v.TabProduz) {
            if (p.Status != 1) continue;
            for (const ComponenteProduz& c : p.Distinta)
                movimento(causaleScarico,
                          operazione.isEmpty() ? QStringLiteral("GIRO A ") + p.Articolo : operazione, c.Codice,
                          c.Estensione, c.Quantita * p.QProd, QVariant(),
                          QStringLiteral("Errore interno durante lo scarico per produzione"));
            movimento(causaleCarico, operazione.isEmpty() ? QStringLiteral("GIRO PER KIT ") : operazione, p.Articolo,
                      p.Estensione, p.QProd, p.Valore.isNull() ? QVariant(0.0) : p.Valore,
                      QStringLiteral("Errore interno durante il carico per produzione"));
        }
        try {
            ricalcolo.EseguiRicalcolo(false);
        } catch (const std::exception& e) {
            throw Passo(QString::fromStdString(e.what()));
        }
        plat::Statement stato(&db, &tr);
        stato.setSql(QStringLiteral("UPDATE STOPRODUZ SET STATUS = '1' WHERE CODICE = :L"));
        try {
            esegui(stato, {{QStringLiteral("L"), v.Codice}});
        } catch (const plat::DbError& e) {
            throw Passo(QStringLiteral("Errore interno durante il settaggio dello status del lancio"));
        }
        tr.commit();
        return true;
    } catch (const Passo& p) {
        messaggio = p.testo;
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno durante il lancio della produzione:\n\n") + QString::fromStdString(e.what());
    }
    tr.forceEnd();
    return false;
}

qint64 UltimoLancioEffettuato(TTabXForm* ctx)
{
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    qint64 r = 0;
    try {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT MAX(CODICE) FROM STOPRODUZ WHERE STATUS = '1'"));
        s.execQuery();
        if (!s.eof() && !s.field(0).isNull()) r = s.field(0).asInt64();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    return r;
}

bool AnnullaProduzione(TTabXForm* ctx, qint64 codice, bool soloLanciato, QString& messaggio)
{
    messaggio.clear();
    const QString riferimento = QStringLiteral("RIFL") + QString::number(codice);
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    avviaScrittura(tr);
    try {
        const QString stato = statoBloccato(db, tr, codice);
        if (soloLanciato && stato != QLatin1String("1"))
            throw Passo(QStringLiteral("La produzione selezionata non è stata lanciata"));
        TRicalcolatoreProgressivi ricalcolo(nullptr, ctx, &tr);
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT MAGAZZINO, CODICEARTICOLO, ESTENSIONECODICEART FROM MOVMAG WHERE INFO1 = :R "
                                "ORDER BY ID"));
        esegui(s, {{QStringLiteral("R"), riferimento}});
        bool primo = true;
        for (; !s.eof(); s.next()) {
            if (primo)
                ricalcolo.ImpostaAperturaAllaData(s.field(0).asInteger(), QDateTime(QDate::currentDate(), QTime(0, 0)));
            primo = false;
            ricalcolo.AggiungiArticolo(s.field(1).asString(), s.field(2).asString());
        }
        s.close();
        auto passo = [&](const QString& sql, const QVariant& valore, const QString& errore) {
            plat::Statement w(&db, &tr);
            w.setSql(sql);
            try {
                esegui(w, {{QStringLiteral("V"), valore}});
            } catch (const plat::DbError& e) {
                throw Passo(errore + QStringLiteral("\n\n") + QString::fromStdString(e.what()));
            }
        };
        // The products' serials: only where the register of serials exists.
        plat::Statement c(&db, &tr);
        c.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SERIALI'"));
        c.execQuery();
        if (!c.eof())
            passo(QStringLiteral("DELETE FROM SERIALI WHERE SERIALE IN (SELECT SERIALE FROM RSTOPRODUZ WHERE CODICEPRODUZ = :V "
                                 "AND SERIALE IS NOT NULL)"),
                  codice, QStringLiteral("Errore interno durante l'annullamento dei seriali"));
        c.close();
        passo(QStringLiteral("DELETE FROM MOVMAG WHERE INFO1 = :V"), riferimento,
              QStringLiteral("Errore interno durante l'annullamento della produzione"));
        try {
            ricalcolo.EseguiRicalcolo(false);
        } catch (const std::exception& e) {
            throw Passo(QString::fromStdString(e.what()));
        }
        passo(QStringLiteral("UPDATE STOPRODUZ SET STATUS = '0' WHERE CODICE = :V"), codice,
              QStringLiteral("Errore interno durante il settaggio dello status del lancio"));
        passo(QStringLiteral("UPDATE RSTOPRODUZ SET LOTTO = NULL, SERIALE = NULL WHERE CODICEPRODUZ = :V"), codice,
              QStringLiteral("Errore interno durante l'azzeramento di lotto e seriale dal dettaglio produzioni"));
        tr.commit();
        return true;
    } catch (const Passo& p) {
        messaggio = p.testo;
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno durante l'annullamento della produzione\n\n") +
                    QString::fromStdString(e.what());
    }
    tr.forceEnd();
    return false;
}

} // namespace warf
