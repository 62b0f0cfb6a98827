/*
 * Prepares, checks and writes a production launch: the components its products need, whether stock
 * covers them, and the movements that consume components and load products. PopolaVerifica fills
 * the tables of a VerificaLancio, VerificaProduzione then turns each product's Status from 0 into
 * 1 (ready) or 2 (held back), and LanciaProduzione refuses a launch with a 2 and writes the
 * products marked 1 in one transaction. The mode from ModoProduzione::Da decides whether
 * components come from the bill or from the material lists that CheckStoProduzMater completes, and
 * whether serials or kits are handled. Verification and launch are tied by v.IdApertura: a
 * different newest opening makes the launch stop.
 */
#include "production/lancio/LancioProduzione.h"

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lancio/OperazioniKit.h"
#include "production/lancio/ScritturaLancio.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

using namespace lancio;

namespace {

using Parametri = std::vector<std::pair<QString, QVariant>>;

// The bill's extension: the product's own, "0" when it has none.
QString estensioneDistinta(const QString& e) { return e.trimmed().isEmpty() ? QStringLiteral("0") : e; }

// The quantity means two things: per unit of product when `componenti` fills it from the bill, for
// the whole group when `materiali` fills it from the list. Only the first is multiplied by the
// product's quantity; the serial comes only from the list.
struct Componente {
    QString codice, estensione, descrizione;
    double quantita = 0;
    QString seriale;
};

// The LEFT JOIN keeps components that have no ANAMAG row, with a null description. COALESCE on
// both extensions makes a null one match an empty one, which a plain comparison would not.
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
        r.push_back({s.field(0).asString(), s.field(1).asString(), s.field(2).asString(), s.field(3).asFloat(), {}});
    return r;
}

// The material list of a launch group, in ID order: codes without
// extension, the quantities for the whole group.
std::vector<Componente> materiali(plat::Database& db, plat::Transaction& tr, qint64 gruppo)
{
    plat::Statement s(&db, &tr);
    // A list row has a code and no extension, so the description is taken from one ANAMAG row, the
    // null extension first. A join on the code alone would repeat the material once per extension
    // and inflate the quantities.
    s.setSql(QStringLiteral(
        "SELECT M.CODICEMATER, (SELECT FIRST 1 A.DESCRIZIONE1 FROM ANAMAG A WHERE A.CODICE = M.CODICEMATER ORDER BY "
        "A.ESTENSIONE NULLS FIRST), COALESCE(M.QUANTITA, 0), M.SERIALE FROM STOPRODUZMATER M WHERE M.IDLANCIO = :G "
        "ORDER BY M.ID"));
    esegui(s, {{QStringLiteral("G"), gruppo}});
    std::vector<Componente> r;
    for (; !s.eof(); s.next())
        r.push_back({s.field(0).asString(), QString(), s.field(1).asString(), s.field(2).asFloat(),
                     s.field(3).isNull() ? QString() : s.field(3).asString().trimmed()});
    return r;
}

// Tells whether a component has a bill of its own; PopolaVerifica marks it "F" when it has one and
// "C" when it has not.
bool haDistinta(plat::Database& db, plat::Transaction& tr, const QString& codice, const QString& estensione)
{
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT FIRST 1 1 FROM DISTINT WHERE CODICEARTICOLO = :C AND ESTENSIONECODICE = :E"));
    esegui(s, {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensioneDistinta(estensione)}});
    return !s.eof();
}

} // namespace

namespace {

// The newest opening of the warehouse as `tr` sees it; 0 when it has none.
int aperturaRiferimento(plat::Database& db, plat::Transaction& tr, int magazzino)
{
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :M ORDER BY DATAAPERTURA DESC"));
    esegui(s, {{QStringLiteral("M"), magazzino}});
    return s.eof() ? 0 : s.field(0).asInteger();
}

// Kit mode: the other unloads of the product's components up to the launch
// date served on `tr` (launch code the launch's), as the launch serves them
// before its own unloads; false with the reason.
bool serviAltriConsumi(TTabXForm* ctx, plat::Database& db, plat::Transaction& tr, const VerificaLancio& v,
                       const ProdottoProduz& p, QString& messaggio)
{
    // A database error is returned as false with its text, like a refusal by the kit operations,
    // so the verification can set one product aside and go on while the launch turns the same
    // result into a full stop.
    TOperazioniKit kit(ctx, db, tr, v.Magazzino);
    try {
        return kit.ElaborazioneAltriConsumi(p.Articolo, p.Estensione, v.Data, QString(), QString::number(v.Codice), messaggio);
    } catch (const plat::DbError& e) {
        messaggio = e.text();
        return false;
    }
}

// The products whose other unloads a verification or a launch serves: those
// with components, once per group of materials.
bool conAltriConsumi(const ProdottoProduz& p) { return p.PrimoDelGruppo && !p.Distinta.empty(); }

} // namespace

QString TestoAperturaCambiata()
{
    return QStringLiteral("Attenzione: dopo la verifica di producibilità l'apertura del magazzino è cambiata (chiusura o "
                          "annullamento di una chiusura): ripetere la verifica");
}

// Gives the newest opening in a short read-only transaction of its own, so it sees what is
// committed at that moment. The result is 0 when the warehouse has no opening. LanciaProduzione
// makes the same query in its own transaction to compare.
int DeterminaApeRif(TTabXForm* ctx, int magazzino)
{
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    int r = 0;
    try {
        r = aperturaRiferimento(db, tr, magazzino);
    } catch (...) {
        // Nothing was written, so the transaction is just ended, on the error path as on the
        // normal one below.
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    return r;
}

// Seriali and Kit come from the same setting, "2" and "1", so they cannot both be on; another
// value leaves both off. DaLista has a setting of its own and combines with either.
ModoProduzione ModoProduzione::Da(TTabXForm* ctx)
{
    ModoProduzione m;
    m.DaLista = ctx->ValoreTabX(QStringLiteral("AbilitaConsumoMaterieStoProduz"), false).trimmed() == QLatin1String("1");
    const QString kit = ctx->ValoreTabX(QStringLiteral("AbilitaSerialiKit"), false).trimmed();
    m.Seriali = kit == QLatin1String("2");
    m.Kit = kit == QLatin1String("1");
    return m;
}

// Makes every product row of the launch have a material group, copying the bill where the list is
// empty, and in serials mode checks the lots instead. All rows share one transaction: when the
// third row fails, the lists just made for the first two are rolled back too.
bool CheckStoProduzMater(TTabXForm* ctx, qint64 codice, const ModoProduzione& modo, QString& messaggio)
{
    messaggio.clear();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    avviaScrittura(tr);
    // Per product row: the materials in its group, those with a lot that is not blank, and the
    // number of different lots. A null IDLANCIOMATER matches no material, so a row without a group
    // counts 0.
    struct Riga {
        int nriga = 0;
        QString articolo;
        double quantita = 0;
        qint64 materiali = 0, conLotto = 0, lotti = 0;
    };
    try {
        // The rows are read into memory first, because the loop below updates RSTOPRODUZ, the
        // table this query reads.
        std::vector<Riga> righe;
        {
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral(
                "SELECT R.NRIGA, R.ARTICOLO, COALESCE(R.QUANTITARICHIESTA, 0), "
                "(SELECT COUNT(*) FROM STOPRODUZMATER M WHERE M.IDLANCIO = R.IDLANCIOMATER), "
                "(SELECT COUNT(*) FROM STOPRODUZMATER M WHERE M.IDLANCIO = R.IDLANCIOMATER AND TRIM(M.LOTTO) <> ''), "
                "(SELECT COUNT(DISTINCT TRIM(M.LOTTO)) FROM STOPRODUZMATER M WHERE M.IDLANCIO = R.IDLANCIOMATER AND "
                "TRIM(M.LOTTO) <> '') FROM RSTOPRODUZ R WHERE R.CODICEPRODUZ = :L ORDER BY R.NRIGA"));
            esegui(s, {{QStringLiteral("L"), codice}});
            for (; !s.eof(); s.next())
                righe.push_back({s.field(0).asInteger(), s.field(1).asString(), s.field(2).asFloat(), s.field(3).asInt64(),
                                 s.field(4).asInt64(), s.field(5).asInt64()});
        }
        const QString riga = QStringLiteral("Attenzione: la produzione della riga ");
        for (const Riga& r : righe) {
            const QString n = QString::number(r.nriga);
            if (r.materiali == 0) {
                // The bill has no lot to copy, so in serials mode a missing list is an error and
                // not something to fill in automatically.
                if (modo.Seriali) throw Passo(riga + n + QStringLiteral(" non presenta dati in STOPRODUZMATER (lotto richiesto)"));
                plat::Statement g(&db, &tr);
                esegui(g, QStringLiteral("SELECT GEN_ID(IDLANCIOPRODUZ, 1) FROM RDB$DATABASE"), {});
                // This number becomes the group ID that ties the new materials to the product row.
                // Generators stand outside transactions, so a rollback leaves a gap in the
                // numbering and no number is handed out twice.
                const qint64 gruppo = g.field(0).asInt64();
                g.close();
                // Quantities are stored for the whole row: 2 pieces per unit and 5 units requested
                // give 10, and at a price of 3 the value is 30. This is why PopolaVerifica does
                // not multiply list quantities again.
                const QString copia = QStringLiteral(
                    "INSERT INTO STOPRODUZMATER (ID, IDLANCIO, DATAORA, OPERATORE, CLASSIFICAZIONE, CODICEPRODUZ, CODICEMATER, "
                    "QUANTITA, UDM, VALORE) SELECT GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), :G, CURRENT_TIMESTAMP, :U, 'DISTINTA', :L, "
                    "D.CODICECOMPONENTE, D.QUANTITACOMPONENTE * :Q, D.UDM, D.PREZZO * D.QUANTITACOMPONENTE * :Q FROM DISTINT D "
                    "WHERE D.CODICEARTICOLO = :A AND D.ESTENSIONECODICE = '0' ORDER BY D.NRIGA");
                const Parametri pc{{QStringLiteral("G"), gruppo},      {QStringLiteral("U"), ctx->NumUtente},
                                   {QStringLiteral("L"), codice},      {QStringLiteral("Q"), r.quantita},
                                   {QStringLiteral("A"), r.articolo}};
                const QString aggiorna =
                    QStringLiteral("UPDATE RSTOPRODUZ SET IDLANCIOMATER = :G WHERE CODICEPRODUZ = :L AND NRIGA = :N");
                const Parametri pa{{QStringLiteral("G"), gruppo}, {QStringLiteral("L"), codice}, {QStringLiteral("N"), r.nriga}};
                // The materials are inserted first and the product row is linked to them second.
                // Each statement travels with its parameters and its own error text, so the
                // message tells which of the two steps failed.
                for (const auto& [sql, p, testo] :
                     {std::tuple{copia, pc, QStringLiteral("Errore interno durante il popolamento automatico di STOPRODUZMATER:")},
                      std::tuple{aggiorna, pa,
                                 QStringLiteral("Errore interno durante il popolamento automatico di STOPRODUZMATER "
                                                "(aggiornamento di RSTOPRODUZ):")}}) {
                    plat::Statement w(&db, &tr);
                    try {
                        esegui(w, sql, p);
                    } catch (const plat::DbError& e) {
                        // The statement is recorded with its parameters before the error becomes a
                        // Passo, which carries only the text to show.
                        SalvaErroreSql(sql, p);
                        throw Passo(testo + QLatin1Char('\n') + e.text());
                    }
                }
            } else if (modo.Seriali) {
                // In serials mode exactly one material row of the group must carry a lot, because
                // PopolaVerifica takes the group's first lot as the lot of the product.
                if (r.conLotto == 0) throw Passo(riga + n + QStringLiteral(" non presenta nessun lotto in STOPRODUZMATER"));
                if (r.conLotto != 1) throw Passo(riga + n + QStringLiteral(" presenta più di un lotto in STOPRODUZMATER"));
                if (r.lotti > 1) throw Passo(riga + n + QStringLiteral(" presenta lotti differenti in STOPRODUZMATER"));
            }
        }
        tr.commit();
        return true;
    } catch (const Passo& p) {
        messaggio = p.testo;
    } catch (const plat::DbError& e) {
        messaggio = QStringLiteral("Errore interno durante il popolamento automatico di STOPRODUZMATER:\n") + e.text();
    }
    // Reached only after a failure: the lists and links made so far are dropped, and `messaggio`
    // already holds the reason.
    tr.forceEnd();
    return false;
}

namespace {

// Finds the summary row of a component by exact code and extension, null when there is none. The
// pointer goes into a vector, so it must not be used after another row is added to TabMemArticoli.
ArticoloVerifica* rigaArticolo(VerificaLancio& v, const QString& codice, const QString& estensione)
{
    auto it = std::find_if(v.TabMemArticoli.begin(), v.TabMemArticoli.end(),
                           [&](const ArticoloVerifica& a) { return a.Articolo == codice && a.Estensione == estensione; });
    return it == v.TabMemArticoli.end() ? nullptr : &*it;
}

} // namespace

// Rebuilds the verification tables from the database in two passes: first the product rows, then
// the components of each one, added up per article in TabMemArticoli. Stock comes from `presente`;
// without that function it counts as 0. Nothing is written for good, even in kit mode.
void PopolaVerifica(TTabXForm* ctx, VerificaLancio& v, const QuantitaPresente& presente, QStringList* avvisi)
{
    v.TabProduz.clear();
    v.TabMemArticoli.clear();
    v.TabMemDaElim.clear();
    v.TabMemArtBase.clear();
    v.TabMemArtBase2.clear();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    // Kit mode: the other unloads are served on a transaction that is rolled
    // back at the end, to learn which products they leave launchable; the
    // launch serves them again in its own transaction.
    plat::Transaction trKit(&db);
    // Lots and serials are read only when the list and serials modes are both on. Otherwise the
    // query returns NULL and 0 in their place, so fields 9 and 10 exist in both forms.
    const bool lotti = v.Modo.DaLista && v.Modo.Seriali;
    try {
        plat::Statement s(&db, &tr);
        QString sql = QStringLiteral(
            "SELECT R.ARTICOLO, R.ESTENSIONE, COALESCE(R.QUANTITARICHIESTA, 0), A.DESCRIZIONE1, A.DESCRIZIONE2, R.NRIGADOC, "
            "R.NRIGA, R.VALORE_UNITARIO_DA_COMANDA, COALESCE(R.IDLANCIOMATER, -1)");
        // The group's first lot and whether a material's serial is worked on
        // behalf of others.
        sql += lotti ? QStringLiteral(
                           ", (SELECT FIRST 1 TRIM(M.LOTTO) FROM STOPRODUZMATER M WHERE M.IDLANCIO = R.IDLANCIOMATER AND "
                           "TRIM(M.LOTTO) <> '' ORDER BY M.ID + 0), (SELECT COUNT(*) FROM STOPRODUZMATER M JOIN SERIALI S ON "
                           "S.SERIALE = M.SERIALE WHERE M.IDLANCIO = R.IDLANCIOMATER AND S.MATERIALEINCONTOLAVORO = 1)")
                     : QStringLiteral(", NULL, 0");
        sql += QStringLiteral(" FROM RSTOPRODUZ R LEFT JOIN ANAMAG A ON A.CODICE = R.ARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
                              "COALESCE(R.ESTENSIONE, '') WHERE R.CODICEPRODUZ = :L ORDER BY R.NRIGA");
        s.setSql(sql);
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
            // A missing value stays null here and is not turned into 0: the serial record receives
            // the null, while the load movement replaces it with a price of 0.
            p.Valore = s.field(7).isNull() ? QVariant() : QVariant(s.field(7).asFloat());
            // -1 stands for no group: outside list mode it is set for every product, and in list
            // mode it comes from the COALESCE in the query.
            p.IdLancio = v.Modo.DaLista ? s.field(8).asInt64() : -1;
            p.Lotto = s.field(9).isNull() ? QString() : s.field(9).asString();
            p.ContoLavoro = s.field(10).asInt64() > 0;
            p.QPres = presente ? presente(p.Articolo, p.Estensione) : 0;
            v.TabProduz.push_back(p);
        }
        s.close();
        std::vector<qint64> gruppi;
        for (ProdottoProduz& p : v.TabProduz) {
            if (p.Status != 0) continue;
            std::vector<Componente> cc;
            if (v.Modo.DaLista) {
                // A group's materials count once, with its first product.
                p.PrimoDelGruppo = std::find(gruppi.begin(), gruppi.end(), p.IdLancio) == gruppi.end();
                // Each product of a group gets the full material list, not a share of it, so that
                // VerificaProduzione can judge each one on its own.
                if (p.IdLancio >= 0) cc = materiali(db, tr, p.IdLancio);
                for (const Componente& c : cc) p.Distinta.push_back({c.codice, c.estensione, c.quantita, c.seriale});
                // Products after the first keep their copy of the list but add nothing to the
                // totals. Two products sharing a group that needs 10 pieces ask for 10, not 20.
                if (!p.PrimoDelGruppo) continue;
                gruppi.push_back(p.IdLancio);
            } else {
                cc = componenti(db, tr, p.Articolo, p.Estensione);
                // Bill quantities are per unit: 2 pieces for a product requested 5 times become
                // 10. From here on Distinta holds totals in both modes.
                for (const Componente& c : cc) p.Distinta.push_back({c.codice, c.estensione, c.quantita * p.QProd, {}});
            }
            if (cc.empty()) {
                // A product without components is listed here but keeps Status 0, unlike the kit
                // case below, which also sets it to 2.
                v.TabMemDaElim.push_back({p.Articolo, p.Estensione, p.Descrizione1, 0, 0, p.Articolo, p.Estensione, {}});
                continue;
            }
            if (v.Modo.Kit) {
                // The other unloads of the components are served first: a
                // product whose unloads cannot be served is set aside and
                // cannot be launched.
                if (!trKit.inTransaction()) avviaScrittura(trKit);
                QString m;
                if (!serviAltriConsumi(ctx, db, trKit, v, p, m)) {
                    if (avvisi) *avvisi << m;
                    v.TabMemDaElim.push_back({p.Articolo, p.Estensione, p.Descrizione1, 0, 0, p.Articolo, p.Estensione, {}});
                    // Status 2 makes VerificaProduzione pass over the product and makes
                    // LanciaProduzione refuse the launch as long as the product is in TabProduz.
                    // Its components are not added to the totals either.
                    p.Status = 2;
                    continue;
                }
            }
            for (const ComponenteProduz& c : p.Distinta) {
                // The request is summed over the products: if one needs 4 pieces and another 6,
                // the row asks for 10. The product columns keep the first product that asked for
                // the component.
                if (ArticoloVerifica* a = rigaArticolo(v, c.Codice, c.Estensione)) {
                    a->QRich += c.Quantita;
                    continue;
                }
                // Distinta was filled from `cc` just above with the same codes and extensions, so
                // the search finds an entry and the result can be dereferenced.
                const Componente& info = *std::find_if(cc.begin(), cc.end(), [&](const Componente& x) {
                    return x.codice == c.Codice && x.estensione == c.Estensione;
                });
                v.TabMemArticoli.push_back({c.Codice, c.Estensione, info.descrizione, c.Quantita,
                                            presente ? presente(c.Codice, c.Estensione) : 0, p.Articolo, p.Estensione,
                                            haDistinta(db, tr, c.Codice, c.Estensione) ? QStringLiteral("F")
                                                                                       : QStringLiteral("C")});
            }
        }
    } catch (...) {
        // Both transactions are ended before the error goes on to the caller; the trial unloads in
        // `trKit` are rolled back with it.
        trKit.forceEnd();
        tr.forceEnd();
        throw;
    }
    trKit.forceEnd();
    tr.forceEnd();
}

// Decides the Status of the products still at 0, using the totals that PopolaVerifica left in
// TabMemArticoli, so it has to run after it. Shortages are listed in TabMemArtBase, while kit
// problems of history or serials go to TabMemArtBase2.
void VerificaProduzione(TTabXForm* ctx, VerificaLancio& v, bool negativoAmmesso, QStringList* avvisi)
{
    v.TabMemArtBase.clear();
    v.TabMemArtBase2.clear();
    // Kit mode: the units in stock are counted after the other unloads the
    // launch will serve first, served here on a transaction rolled back at
    // the end.
    std::optional<TransazionePropria> trKit;
    // Without a context, or outside kit mode, `trKit` stays empty and the loop below checks
    // quantities only.
    if (v.Modo.Kit && ctx) {
        trKit.emplace(&ctx->IBDatabase1);
        QString m;
        // These unloads are served for all the pending products before the first one is checked,
        // since products can share components and the launch also serves them all before its own
        // unloads.
        for (const ProdottoProduz& p : v.TabProduz)
            if (p.Status == 0 && conAltriConsumi(p)) serviAltriConsumi(ctx, ctx->IBDatabase1, trKit->tr, v, p, m);
    }
    std::vector<qint64> gruppi;
    for (ProdottoProduz& p : v.TabProduz) {
        if (p.Status != 0) continue;
        // Materials from the list: a group's components are listed once.
        const bool elenca = !v.Modo.DaLista || std::find(gruppi.begin(), gruppi.end(), p.IdLancio) == gruppi.end();
        // `elenca` affects only the lists shown. A later product of the same group is still
        // checked and can still get Status 2, but its components do not appear a second time.
        if (v.Modo.DaLista && elenca) gruppi.push_back(p.IdLancio);
        bool nonPronto = false;
        for (const ComponenteProduz& c : p.Distinta) {
            const ArticoloVerifica* a = rigaArticolo(v, c.Codice, c.Estensione);
            if (!a) continue;
            // A copy of the totals row, with the product columns changed to the product being
            // checked, so the list shows who is held back and not who asked for the component
            // first.
            ArticoloVerifica riga = *a;
            riga.ArticoloProd = p.Articolo;
            riga.EstensioneProd = p.Estensione;
            // The stock is compared with the total request of all products. With 8 pieces in stock
            // and two products needing 4 and 6, the total of 10 holds both back, although either
            // one alone would fit.
            if (a->QDisp < a->QRich) {
                // When negative stock is allowed the shortage is still listed but does not hold
                // the product back. In both cases the kit checks below are skipped for this
                // component.
                if (!negativoAmmesso) nonPronto = true;
                if (elenca) v.TabMemArtBase.push_back(riga);
                continue;
            }
            if (!trKit) continue;
            // Kit mode: a negative history, or too few serialised units, keeps
            // the product back.
            plat::Database& db = ctx->IBDatabase1;
            plat::Transaction& tr = trKit->tr;
            bool negativo = false;
            {
                plat::Statement s(&db, &tr);
                Parametri pp{{QStringLiteral("M"), v.Magazzino}, {QStringLiteral("A"), v.IdApertura},
                             {QStringLiteral("C"), c.Codice}};
                // A null extension needs its own condition, because in SQL a comparison with NULL
                // through "=" is not true for any row.
                const QVariant e = estensioneMovimento(c.Estensione);
                QString sql = QStringLiteral("SELECT FIRST 1 STATUSNEGATIVITA FROM PROGMAG WHERE MAGAZZINO = :M AND IDAPERTURA = "
                                             ":A AND CODICE = :C AND ");
                if (e.isNull()) {
                    sql += QStringLiteral("ESTENSIONE IS NULL");
                } else {
                    sql += QStringLiteral("ESTENSIONE = :E");
                    pp.emplace_back(QStringLiteral("E"), e);
                }
                esegui(s, sql, pp);
                // Only a status of 1 counts as negative; a missing PROGMAG row or a null status
                // lets the component through to the serial check.
                negativo = !s.eof() && !s.field(0).isNull() && s.field(0).asInteger() == 1;
                s.close();
                if (!negativo) {
                    TOperazioniKit kit(ctx, db, tr, v.Magazzino);
                    QString m;
                    // The units asked for are the total over all products, as in the quantity
                    // check above, so products sharing a component cannot each count on the same
                    // serials.
                    if (!kit.VerificaDisponibilitaSeriali(c.Codice, c.Estensione, v.Data, UnitaQuantita(a->QRich), m)) {
                        if (avvisi) *avvisi << m;
                        negativo = true;
                    }
                }
            }
            if (negativo) {
                nonPronto = true;
                if (elenca) v.TabMemArtBase2.push_back(riga);
            }
        }
        // A single failing component is enough for 2. A product with no components has nothing
        // that can fail and gets 1.
        p.Status = nonPronto ? 2 : 1;
    }
}

namespace {

// What the serial of a product records of its launch's document.
struct DocumentoLancio {
    // The values stay QVariants so that a missing one reaches the SERIALI row as NULL rather than
    // as 0 or an empty text.
    QVariant linea, idDoc, dataDoc, numeroDoc, cliente, fornitore, ragSoc;
};

// Blank customer and supplier codes are read as null. The company name is the customer's when one
// is found, otherwise the supplier's. A launch that is not found gives a record of nulls.
DocumentoLancio documentoLancio(plat::Database& db, plat::Transaction& tr, qint64 codice)
{
    plat::Statement s(&db, &tr);
    esegui(s,
           QStringLiteral("SELECT S.LINEADOC, S.IDDOC, S.DATADOC, S.NUMERODOC, NULLIF(TRIM(S.CODICE_CLI), ''), "
                          "NULLIF(TRIM(S.CODICE_FOR), ''), COALESCE((SELECT C.RAGSOC FROM CLIENTI C WHERE C.CODICE = "
                          "NULLIF(TRIM(S.CODICE_CLI), '')), (SELECT F.RAGSOC FROM FORNITO F WHERE F.CODICE = "
                          "NULLIF(TRIM(S.CODICE_FOR), ''))) FROM STOPRODUZ S WHERE S.CODICE = :L"),
           {{QStringLiteral("L"), codice}});
    DocumentoLancio d;
    if (s.eof()) return d;
    auto v = [&](int i) { return s.field(i).isNull() ? QVariant() : s.field(i).v; };
    // The positions follow both the SELECT list and the order of the fields in DocumentoLancio; a
    // change to one must be made in all three.
    d = {v(0), v(1), v(2), v(3), v(4), v(5), v(6)};
    return d;
}

} // namespace

// Writes the whole launch or nothing. After the checks on statuses and settings it takes the hold
// on the warehouse, writes the movements product by product, recalculates the stock and marks the
// launch as done before the commit. A refusal returns false with the text in `messaggio`.
bool LanciaProduzione(TTabXForm* ctx, const VerificaLancio& v, QString& messaggio, const GeneratoreSeriale& generaSeriale)
{
    messaggio.clear();
    // One product held back stops the whole launch: the others are not launched without it.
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
    // Every movement the launch itself inserts carries this reference in INFO1: launch 15 writes
    // "RIFL15".
    const QString riferimento = QStringLiteral("RIFL") + QString::number(v.Codice);
    const QString codiceLancio = QString::number(v.Codice);
    // Serials and lots go with materials from the list.
    const bool seriali = v.Modo.Seriali && v.Modo.DaLista;
    const bool kit = v.Modo.Kit;
    bool okDecimali = false;
    // The decimals for the averaged kit prices: 0 to 9 are accepted, and an empty, non-numeric or
    // out-of-range setting gives 2.
    int decimali = ctx->ValoreTabX(QStringLiteral("Decimali"), false).trimmed().toInt(&okDecimali);
    if (!okDecimali || decimali < 0 || decimali > 9) decimali = 2;

    plat::Database& db = ctx->IBDatabase1;
    // The warehouse held before the transaction starts, until it ends: no
    // closing runs meanwhile, and the transaction sees what a closing that
    // ended before committed.
    const std::unique_ptr<TPresaMagazzino> presa = TPresaMagazzino::Prova(db, v.Magazzino, messaggio);
    if (!presa) return false;
    // Declared after `presa`, so it is destroyed before it: the hold on the warehouse outlasts the
    // transaction on every way out of the function.
    plat::Transaction tr(&db);
    avviaScrittura(tr);
    try {
        // The state is read inside the transaction that will also set it to "1" at the end, so a
        // launch already completed is not written a second time.
        if (statoBloccato(db, tr, v.Codice) == QLatin1String("1"))
            throw Passo(QStringLiteral("La produzione corrente risulta già lanciata"));
        // Checked before the first write, since the generator is called once per product further
        // down.
        if (seriali && !generaSeriale) throw Passo(QStringLiteral("Errore interno: manca il generatore dei seriali"));
        // The stock and the history were checked in the opening of the
        // verification: another opening since then (a closing, or its undo)
        // wants the verification again.
        if (aperturaRiferimento(db, tr, v.Magazzino) != v.IdApertura) throw Passo(TestoAperturaCambiata());

        // The recalculation gets the launch's own transaction because the movements it has to
        // count are not committed yet. It collects articles and serials along the way and runs
        // once, after the last movement.
        TRicalcolatoreProgressivi ricalcolo(nullptr, ctx, &tr);
        ricalcolo.ImpostaApertura(v.Magazzino, v.IdApertura, QDateTime(QDate::currentDate(), QTime(0, 0)));
        TOperazioniKit operazioniKit(ctx, db, tr, v.Magazzino);
        const DocumentoLancio doc = seriali ? documentoLancio(db, tr, v.Codice) : DocumentoLancio{};
        // `mov` is shared by all the movements, which differ only in their parameters. `id` gets
        // its SQL only in kit mode.
        plat::Statement mov(&db, &tr), id(&db, &tr);
        // Kit mode needs the movement's ID before its serial units.
        mov.setSql(QStringLiteral(
                       "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEFORNITORE, CODICEARTICOLO, "
                       "ESTENSIONECODICEART, QUANTITA, PREZZO, INFO1, NUMEROSERIALE, IDLANCIO, DATAREGISTRAZIONE) VALUES (%1, "
                       ":MAG, :CAU, :DATA, :NOME, :PERS, :COD, :EST, :Q, :PREZZO, :INFO1, :SER, :GRUPPO, :REG)")
                       .arg(kit ? QStringLiteral(":ID") : QStringLiteral("GEN_ID(IDMOVMAGCOUNTER, 1)")));
        if (kit) id.setSql(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE"));
        // Inserts one stock movement and notes its article, and its serial if there is one, for
        // the recalculation. It returns the new ID in kit mode only; otherwise the INSERT draws
        // the ID itself and the result is 0.
        auto movimento = [&](const QString& causale, const QString& nome, const QString& codice, const QString& est,
                             double q, const QVariant& prezzo, const QString& seriale, qint64 gruppo, bool carico,
                             const QString& errore) -> qint64 {
            qint64 nuovo = 0;
            // Empty texts are stored as NULL. The group is written only in list mode and when
            // there is one, and the registration date is given to loads only.
            Parametri p{{QStringLiteral("MAG"), v.Magazzino},
                        {QStringLiteral("CAU"), causale},
                        {QStringLiteral("DATA"), v.Data},
                        {QStringLiteral("NOME"), nome},
                        {QStringLiteral("PERS"), persona.isEmpty() ? QVariant() : QVariant(persona)},
                        {QStringLiteral("COD"), codice},
                        {QStringLiteral("EST"), estensioneMovimento(est)},
                        {QStringLiteral("Q"), q},
                        {QStringLiteral("PREZZO"), prezzo},
                        {QStringLiteral("INFO1"), riferimento},
                        {QStringLiteral("SER"), seriale.isEmpty() ? QVariant() : QVariant(seriale)},
                        {QStringLiteral("GRUPPO"), v.Modo.DaLista && gruppo >= 0 ? QVariant(gruppo) : QVariant()},
                        {QStringLiteral("REG"), carico ? QVariant(QDate::currentDate()) : QVariant()}};
            try {
                if (kit) {
                    // The ID is drawn beforehand because the unit serials and the later price
                    // update must refer to this movement. The statement is closed so that it can
                    // run again for the next one.
                    id.execQuery();
                    nuovo = id.field(0).asInt64();
                    id.close();
                    p.emplace_back(QStringLiteral("ID"), nuovo);
                }
                esegui(mov, p);
            } catch (const plat::DbError& e) {
                SalvaErroreSql(mov.sql(), p);
                throw Passo(errore + QStringLiteral("\n\n") + e.text());
            }
            // The extension goes through the same conversion as in the movement, so the
            // recalculation looks for the article under the key just written.
            ricalcolo.AggiungiArticolo(codice, estensioneMovimento(est).toString());
            if (!seriale.isEmpty() && ricalcolo.SerialiAttivi()) ricalcolo.AggiungiSeriale(seriale);
            return nuovo;
        };
        // The averaged kit price of a movement (no units: 0).
        auto prezzoMedio = [&](qint64 idMov, double somma, int unita) {
            // The movement is inserted before its units are valued, so its price is set afterwards
            // as the mean: 3 units worth 10 in all give 10 / 3, rounded with `decimali`. With no
            // units the price is 0 and the division is avoided.
            plat::Statement w(&db, &tr);
            const QString sql = QStringLiteral("UPDATE MOVMAG SET PREZZO = :P WHERE ID = :I");
            const Parametri p{{QStringLiteral("P"), unita > 0 ? Arrotonda(decimali, somma / unita) : 0.0},
                              {QStringLiteral("I"), idMov}};
            try {
                esegui(w, sql, p);
            } catch (const plat::DbError& e) {
                SalvaErroreSql(sql, p);
                throw Passo(QStringLiteral("Errore interno durante l'assegnazione del prezzo ai movimenti\n\n") + e.text());
            }
        };
        // Turns a refusal of the kit operations into a Passo, so that a single failed unit undoes
        // the whole launch.
        auto passoKit = [](bool ok, const QString& m) {
            if (!ok) throw Passo(m);
        };
        // Kit mode: the other unloads of the components first, with the
        // launch (as the verification found them served).
        if (kit)
            for (const ProdottoProduz& p : v.TabProduz)
                if (p.Status == 1 && conAltriConsumi(p)) {
                    QString m;
                    passoKit(serviAltriConsumi(ctx, db, tr, v, p, m), m);
                }
        for (const ProdottoProduz& p : v.TabProduz) {
            if (p.Status != 1) continue;
            const QString nomeScarico = operazione.isEmpty() ? QStringLiteral("GIRO A ") + p.Articolo : operazione;
            // A group's materials cover all its products, so they are unloaded once, with the
            // first. Unloading them for each product would consume them several times over.
            if (p.PrimoDelGruppo) {
                for (const ComponenteProduz& c : p.Distinta) {
                    // The unload is written without a price. In kit mode the price follows from
                    // the serial units taken; in the other modes it stays null.
                    const qint64 idScarico =
                        movimento(causaleScarico, nomeScarico, c.Codice, c.Estensione, c.Quantita, QVariant(),
                                  seriali ? c.Seriale : QString(), p.IdLancio, false,
                                  QStringLiteral("Errore interno durante lo scarico per produzione"));
                    if (!kit) continue;
                    const int unita = UnitaQuantita(c.Quantita);
                    double somma = 0;
                    // One serial unload per unit, each tied to the movement just written. The
                    // amounts that come back are added up for the average price: units worth 4 and
                    // 6 give the movement a price of 5.
                    for (int u = 0; u < unita; ++u) {
                        QString seriale, m;
                        double importo = 0;
                        passoKit(operazioniKit.CreaScaricoComponente(seriale, c.Codice, c.Estensione, v.Data, causaleScarico,
                                                                     nomeScarico, persona, idScarico, QStringLiteral("0"),
                                                                     codiceLancio, m, importo),
                                 m);
                        somma += importo;
                    }
                    prezzoMedio(idScarico, somma, unita);
                }
            }
            // Left empty outside serials mode, which makes the load movement store a NULL serial.
            QString seriale;
            if (seriali) {
                seriale = generaSeriale(p.Lotto);
                // The serial is created before the load movement that names it. The lot is looked
                // up by its code and an unknown one leaves IDLOTTO null. The initial and the
                // current value both start from the product's value.
                const QString sql = QStringLiteral(
                    "INSERT INTO SERIALI (ID, SERIALE, DATACREAZIONE, LINEACREAZIONE, IDDOCCREAZIONE, NRIGACREAZIONE, IDLOTTO, "
                    "CODICEARTICOLO, ESTENSIONE, DATADOC, NUMERODOC, CODICECLI, CODICEFORN, RAGSOC, DESCRIZIONEARTICOLO, "
                    "QUANTITA, VALORE_INIZIALE, VALORE_TMP, MATERIALEINCONTOLAVORO) VALUES (GEN_ID(IDSERIALICOUNTER, 1), :S, "
                    "CURRENT_DATE, :LINEA, :IDDOC, :NRIGA, (SELECT FIRST 1 ID FROM LOTTI WHERE CODICELOTTO = :LOTTO ORDER BY "
                    "ID + 0), :A, :E, :DATADOC, :NUMDOC, :CLI, :FORN, :RAGSOC, :DESCR, :Q, :VAL, :VAL, :CL)");
                const Parametri ps{{QStringLiteral("S"), seriale},
                                   {QStringLiteral("LINEA"), doc.linea},
                                   {QStringLiteral("IDDOC"), doc.idDoc},
                                   {QStringLiteral("NRIGA"), p.NRigaDoc},
                                   {QStringLiteral("LOTTO"), p.Lotto.isEmpty() ? QVariant() : QVariant(p.Lotto)},
                                   {QStringLiteral("A"), p.Articolo},
                                   {QStringLiteral("E"), p.Estensione.trimmed().isEmpty() ? QVariant() : QVariant(p.Estensione)},
                                   {QStringLiteral("DATADOC"), doc.dataDoc},
                                   {QStringLiteral("NUMDOC"), doc.numeroDoc},
                                   {QStringLiteral("CLI"), doc.cliente},
                                   {QStringLiteral("FORN"), doc.fornitore},
                                   {QStringLiteral("RAGSOC"), doc.ragSoc},
                                   {QStringLiteral("DESCR"), p.Descrizione1},
                                   {QStringLiteral("Q"), p.QProd},
                                   {QStringLiteral("VAL"), p.Valore},
                                   {QStringLiteral("CL"), p.ContoLavoro ? 1 : 0}};
                plat::Statement w(&db, &tr);
                try {
                    esegui(w, sql, ps);
                } catch (const plat::DbError& e) {
                    SalvaErroreSql(sql, ps);
                    throw Passo(QStringLiteral("Errore interno durante la creazione del seriale per il prodotto \"") +
                                p.Articolo + QStringLiteral("\"\n\n") + e.text());
                }
            }
            // The load comes after the component unloads. In kit mode its price is only
            // provisional, since the average cost of the stitched kits replaces it below.
            const qint64 idCarico =
                movimento(causaleCarico, operazione.isEmpty() ? QStringLiteral("GIRO PER KIT ") : operazione, p.Articolo,
                          p.Estensione, p.QProd, p.Valore.isNull() ? QVariant(0.0) : p.Valore, seriale, p.IdLancio, true,
                          QStringLiteral("Errore interno durante il carico per produzione"));
            if (seriali) {
                // The lot and the serial are copied back to the row of the launch the product came
                // from, found by launch code and row number.
                const QString sql = QStringLiteral("UPDATE RSTOPRODUZ SET LOTTO = :LOTTO, SERIALE = :S WHERE CODICEPRODUZ = :L "
                                                   "AND NRIGA = :N");
                const Parametri pr{{QStringLiteral("LOTTO"), p.Lotto.isEmpty() ? QVariant() : QVariant(p.Lotto)},
                                   {QStringLiteral("S"), seriale},
                                   {QStringLiteral("L"), v.Codice},
                                   {QStringLiteral("N"), p.NRigaProduz}};
                plat::Statement w(&db, &tr);
                try {
                    esegui(w, sql, pr);
                } catch (const plat::DbError& e) {
                    SalvaErroreSql(sql, pr);
                    throw Passo(QStringLiteral("Errore interno durante il riporto di lotto e seriale su RSTOPRODUZ\n\n") +
                                e.text());
                }
            }
            if (kit) {
                // Each unit produced becomes a kit of its own with its own serial. The components'
                // unit unloads have been written by this point, and stitching uses the serial that
                // the creation has just returned.
                const int unita = UnitaQuantita(p.QProd);
                // The kit serials get this fixed text even when the settings give another
                // description for the movements.
                const QString nomeKit = QStringLiteral("GIRO PER KIT ");
                double somma = 0;
                for (int u = 0; u < unita; ++u) {
                    QString serialeKit, m;
                    double valore = 0;
                    passoKit(operazioniKit.CreaKitAnaSerMagCarico(serialeKit, p.Articolo, p.Estensione, v.Data, causaleCarico,
                                                                  nomeKit, persona, idCarico, m, QStringLiteral("0"),
                                                                  codiceLancio),
                             m);
                    passoKit(operazioniKit.CuciKitConComponenti(p.Articolo, p.Estensione, serialeKit, causaleCarico,
                                                                causaleScarico, v.Data, valore, m),
                             m);
                    somma += valore;
                }
                // The load takes the mean of the values returned by the stitching: two kits worth
                // 10 and 12 give a price of 11.
                prezzoMedio(idCarico, somma, unita);
            }
        }
        try {
            // Run after the last movement, so each article is recalculated with everything the
            // launch wrote. An error here becomes a Passo and is shown with its own text, without
            // the general heading added further down.
            ricalcolo.EseguiRicalcolo(false);
        } catch (const std::exception& e) {
            throw Passo(QString::fromStdString(e.what()));
        }
        plat::Statement stato(&db, &tr);
        // The mark that the check at the start looks for. It is committed together with the
        // movements, so a launch is not marked without them, nor they written without the mark.
        stato.setSql(QStringLiteral("UPDATE STOPRODUZ SET STATUS = '1' WHERE CODICE = :L"));
        try {
            esegui(stato, {{QStringLiteral("L"), v.Codice}});
        } catch (const plat::DbError& e) {
            SalvaErroreSql(stato.sql(), {{QStringLiteral("L"), v.Codice}});
            throw Passo(QStringLiteral("Errore interno durante il settaggio dello status del lancio"));
        }
        tr.commit();
        return true;
    } catch (const Passo& p) {
        // A Passo carries a text ready to be shown; other exceptions get a general heading in
        // front of theirs.
        messaggio = p.testo;
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno durante il lancio della produzione:\n\n") + QString::fromStdString(e.what());
    }
    // Ends the transaction without a commit: movements, serials, kit data and recalculated stock
    // written on it are dropped together, and the launch can be tried again once the cause is
    // removed.
    tr.forceEnd();
    return false;
}

} // namespace warf
