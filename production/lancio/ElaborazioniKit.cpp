/*
 * Carries out the runs behind the STOKIT records on the caller's transaction and marks a completed
 * run in the record. The runs pick warehouse movements through movimenti(); the serial runs then
 * write serials to ANASERMAG and their movements to MOVSERMAG, directly or through TOperazioniKit,
 * while the amount analysis compares prices. The run's code goes with the serials it makes, and
 * Annulla finds them again through CODICEELABCREAZ and CODICEELABSCAR. Log and Avanza are called
 * without a test, Ricalcola if it is set. The outcome comes back as an Esito, whose message may be
 * empty.
 */
#include "production/lancio/ElaborazioniKit.h"

#include <cmath>

#include "production/data/RegistroSeriali.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "production/lancio/OperazioniKit.h"
#include "production/lancio/ScritturaLancio.h"

namespace warf {

using namespace lancio;

// The order gives the index of the choices in the window, where 3 must remain the amount analysis.
// The third text is what STOKIT.TIPO holds: changing it would make the records already stored
// unrecognisable, while the caption can change freely.
const VoceTipoElab kTipiElabKit[4] = {
    {TipoElabKit::Giacenze, "Serializza da giacenze", "SERIALIZZA DA GIACENZE"},
    {TipoElabKit::Carichi, "Serializza da carichi", "SERIALIZZA DA CARICHI"},
    {TipoElabKit::ScarichiProduzioni, "Serializza da scarichi e produzioni", "SERIALIZZA DA SCAR E PROD"},
    {TipoElabKit::AnalisiImporti, "Analizza importi movimenti carico produzione", "ANALIZZA IMPORTI MOV"},
};

// Compares the trimmed text exactly, case included. A value with trailing blanks, such as
// SERIALIZZA DA CARICHI followed by spaces, still gives Carichi; an empty or unfamiliar one gives
// Sconosciuto, which callers must handle.
TipoElabKit TipoDaValore(const QString& valore)
{
    for (const VoceTipoElab& v : kTipiElabKit)
        if (valore.trimmed() == QLatin1String(v.Valore)) return v.Tipo;
    return TipoElabKit::Sconosciuto;
}

namespace {

// Rounds to the nearest whole: 1 of 3 gives 33 and 2 of 3 gives 67. A total of zero gives 0
// instead of a division by zero.
int percento(size_t fatti, size_t totale) { return totale ? int(std::lround(100.0 * double(fatti) / double(totale))) : 0; }

} // namespace

TElaborazioniKit::TElaborazioniKit(TTabXForm* ctx, plat::Database& db, plat::Transaction& tr, int magazzino, qint64 codice)
    : ctx_(ctx), db_(db), tr_(tr), magazzino_(magazzino), codice_(codice)
{
}

// Fills out with this warehouse's movements that have one of the given causali, a positive
// quantity and an article of the given kind, C for components or K for kits; nonSerializzati
// narrows them to those not yet serialized. It returns false, with a message, when the exclusion
// date cannot be obtained. A database error is not caught here and reaches the caller as an
// exception.
bool TElaborazioniKit::movimenti(const QStringList& causali, const char* tipo, bool nonSerializzati,
                                 std::vector<Movimento>& out, QString& messaggio)
{
    out.clear();
    QDate esclusione;
    if (!DataEsclusioneSeriali(ctx_, esclusione, messaggio)) return false;
    Parametri p{{QStringLiteral("MAG"), magazzino_}, {QStringLiteral("T"), QString::fromLatin1(tipo)}};
    // In SQL, NULL = NULL is not true, so the join needs its second branch or articles without an
    // extension would drop out. The last column is the supplier's code or, when that is blank or
    // NULL, the customer's.
    QString sql = QStringLiteral(
        "SELECT M.ID, M.CAUSALE, M.CODICEARTICOLO, M.ESTENSIONECODICEART, M.QUANTITA, M.DATA, M.PREZZO, M.NOMEOPERAZIONE, "
        "COALESCE(NULLIF(TRIM(M.CODICEFORNITORE), ''), M.CODICECLIENTE) FROM MOVMAG M JOIN ANAMAG A ON A.CODICE = "
        "M.CODICEARTICOLO AND (A.ESTENSIONE = M.ESTENSIONECODICEART OR (A.ESTENSIONE IS NULL AND M.ESTENSIONECODICEART IS "
        "NULL)) WHERE M.MAGAZZINO = :MAG AND ");
    sql += CondizioneCausali(QStringLiteral("M.CAUSALE"), causali, QStringLiteral("CAU"), p);
    // A NULL quantity counts as 0 and is left out like a zero or negative one.
    sql += QStringLiteral(" AND COALESCE(M.QUANTITA, 0) > 0 AND A.TIPOARTICOLO = :T");
    // Movements dated on the exclusion date itself are kept. Without a valid date there is no
    // lower limit.
    if (esclusione.isValid()) {
        sql += QStringLiteral(" AND M.DATA >= :DE");
        p.emplace_back(QStringLiteral("DE"), esclusione);
    }
    if (nonSerializzati)
        sql += QStringLiteral(" AND ") + CondizioneNonSerializzato(QStringLiteral("M.ID"));
    // Oldest first: which units an unload consumes follows the dates.
    sql += QStringLiteral(" ORDER BY M.DATA, M.ID");
    plat::Statement s(&db_, &tr_);
    esegui(s, sql, p);
    // The field numbers follow the SELECT while the values follow the order of Movimento, so 7, 8,
    // 4, 5 and 6 come after 3; a column added to the query has to be matched here. A NULL price
    // stays a null variant, so callers can tell it from a price of 0.
    for (; !s.eof(); s.next())
        out.push_back({s.field(0).asInt64(), s.field(1).asString().trimmed(), s.field(2).asString(),
                       s.field(3).asString().trimmed(), s.field(7).asString(), s.field(8).asString().trimmed(),
                       s.field(4).asFloat(), s.field(5).asDate(),
                       s.field(6).isNull() ? QVariant() : QVariant(s.field(6).asFloat())});
    return true;
}

// Runs one UPDATE and commits it with whatever is still pending on the transaction. On failure it
// rolls all of that back too, so writes a caller has not yet committed stand or fall with this
// statement.
bool TElaborazioniKit::aggiornaRecord(const QString& sql, const Parametri& p)
{
    plat::Statement s(&db_, &tr_);
    try {
        esegui(s, sql, p);
        tr_.commitRetaining();
        return true;
    } catch (const plat::DbError&) {
        SalvaErroreSql(sql, p);
        Log(QStringLiteral("Errore interno di UPDATE:"));
        Log(sql);
        tr_.rollbackRetaining();
        return false;
    }
}

// Gives each unit of the load movements not yet serialized a serial of its own and one load
// movement for it. The whole run is a single transaction: nothing is committed until the record is
// updated at the end.
TElaborazioniKit::Esito TElaborazioniKit::SerializzaDaCarichi()
{
    Log(QStringLiteral("Inizio elaborazione di serializzazione componenti a partire da carichi"));
    // Starts from a fresh snapshot, so movements already serialized by someone else before this
    // moment are left out.
    tr_.restart();
    std::vector<Movimento> mm;
    QString m;
    if (!movimenti(ListaCausali(ctx_->ValoreTabX(QStringLiteral("CausaliSerializzazione"), false)), "C", true, mm, m))
        return {false, m};
    Avanza(QStringLiteral("Serializzazione in corso..."), 0);
    const QString insAna = QStringLiteral(
        "INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, TIPOCREAZIONE, DATACREAZIONE, TIPOARTICOLO, "
        "PRESENTE, PREZZOACQUISTO, CODICEELABCREAZ) VALUES (:S, :A, :E, :C, :D, 'C', 1, :P, :EL)");
    const QString insMov = QStringLiteral(
        "INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, NOMEOPERAZIONE, CODICEPERSONA, IMPORTO, "
        "CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), :S, :C, :D, :N, :PE, :I, :M)");
    // The two INSERT texts are set once and run again for each unit with new parameters. The
    // generator statement is rewritten for each movement because the step is part of its text.
    plat::Statement ana(&db_, &tr_), mov(&db_, &tr_), gen(&db_, &tr_);
    ana.setSql(insAna);
    mov.setSql(insMov);
    int movimentiFatti = 0, seriali = 0;
    for (size_t i = 0; i < mm.size(); ++i) {
        const Movimento& x = mm[i];
        const int unita = UnitaQuantita(x.Quantita);
        // Counted even when the quantity gives no whole unit, so the first total in the log is of
        // movements examined.
        ++movimentiFatti;
        // This one count fills both totals of the record, because each serial created gets exactly
        // one movement.
        seriali += unita;
        if (unita > 0) {
            // The movement's codes taken at once from the generator.
            gen.setSql(QStringLiteral("SELECT GEN_ID(CODICEANASERMAGCOUNTER, %1) FROM RDB$DATABASE").arg(unita));
            gen.execQuery();
            const qint64 ultimo = gen.field(0).asInt64();
            gen.close();
            // The generator returns the last code of the reserved block. For 3 units and an answer
            // of 120 the block starts at 120 - 3 + 1 = 118, and the serials are 118, 119 and 120.
            for (qint64 c = ultimo - unita + 1; c <= ultimo; ++c) {
                // Points to the statement being run, and pa is replaced along with it, so the
                // catch logs the SQL that failed with its own parameters.
                const QString* fallita = &insAna;
                // EL stores the run's code on the serial, which Annulla later searches for. A
                // missing price becomes 0 as the purchase price here, while the movement below
                // keeps it NULL.
                Parametri pa{{QStringLiteral("S"), c},
                             {QStringLiteral("A"), x.Articolo},
                             {QStringLiteral("E"), TestoONull(x.Estensione)},
                             {QStringLiteral("C"), x.Causale},
                             {QStringLiteral("D"), x.Data},
                             {QStringLiteral("P"), x.Prezzo.isNull() ? QVariant(0.0) : x.Prezzo},
                             {QStringLiteral("EL"), codice_}};
                try {
                    ana.clearParams();
                    for (const auto& [n, v] : pa) ana.setParam(n, v);
                    ana.execQuery();
                    fallita = &insMov;
                    // CODMOVAGGREGATO ties the serial's movement back to the MOVMAG row it came
                    // from.
                    pa = {{QStringLiteral("S"), c},
                          {QStringLiteral("C"), x.Causale},
                          {QStringLiteral("D"), x.Data},
                          {QStringLiteral("N"), NomeOperazioneSeriale(x.NomeOperazione)},
                          {QStringLiteral("PE"), TestoONull(x.Persona)},
                          {QStringLiteral("I"), x.Prezzo},
                          {QStringLiteral("M"), x.Id}};
                    mov.clearParams();
                    for (const auto& [n, v] : pa) mov.setParam(n, v);
                    mov.execQuery();
                } catch (const plat::DbError&) {
                    SalvaErroreSql(*fallita, pa);
                    Log(QStringLiteral("Errore interno di INSERT:"));
                    Log(*fallita);
                    // Removes the serials of the earlier movements as well, since nothing has been
                    // committed since the restart.
                    tr_.rollbackRetaining();
                    return {false, QStringLiteral("Elaborazione interrotta")};
                }
            }
        }
        Avanza(QStringLiteral("Serializzazione in corso..."), percento(i + 1, mm.size()));
    }
    Log(QStringLiteral("Elaborazione completata"));
    Log(QStringLiteral("Movimenti da serializzare: %1").arg(movimentiFatti));
    Log(QStringLiteral("Seriali generati: %1").arg(seriali));
    // The serials and the record's totals are committed together.
    if (!aggiornaRecord(QStringLiteral("UPDATE STOKIT SET STATUS = 'ESEGUITA', TOTCOMPCREATI = :N, TOTCOMPMOVIMENTATI = :N "
                                       "WHERE CODICE = :C"),
                        {{QStringLiteral("N"), seriali}, {QStringLiteral("C"), codice_}}))
        return {false, QStringLiteral("Elaborazione fallita")};
    return {true, QStringLiteral("Elaborazione completata")};
}

// Checks that for each kit load there is, in the same warehouse and on the same date, an unload of
// each component in the kit's bill. It looks for the presence of a movement and does not compare
// quantities. Loads already serialized are checked too, as nonSerializzati is false.
bool TElaborazioniKit::VerificaPreliminareCarichi(const QString& causaleCarico, const QString& causaleScarico)
{
    tr_.restart();
    std::vector<Movimento> kit;
    QString m;
    if (!movimenti({causaleCarico}, "K", false, kit, m)) {
        Log(m);
        return false;
    }
    Avanza(QStringLiteral("Verifica in corso..."), 0);
    TOperazioniKit operazioni(ctx_, db_, tr_, magazzino_);
    for (size_t i = 0; i < kit.size(); ++i) {
        const Movimento& k = kit[i];
        bool ok = true;
        for (const TOperazioniKit::RigaDistinta& r : operazioni.Distinta(k.Articolo, k.Estensione)) {
            Parametri p{{QStringLiteral("MAG"), magazzino_},
                        {QStringLiteral("A"), r.Componente},
                        {QStringLiteral("D"), k.Data},
                        {QStringLiteral("C"), causaleScarico}};
            QString sql = QStringLiteral("SELECT FIRST 1 1 FROM MOVMAG WHERE MAGAZZINO = :MAG AND CODICEARTICOLO = :A AND ");
            // A component without an extension needs IS NULL, because an equality with NULL
            // matches no row.
            if (r.Estensione.isEmpty()) {
                sql += QStringLiteral("ESTENSIONECODICEART IS NULL");
            } else {
                sql += QStringLiteral("ESTENSIONECODICEART = :E");
                p.emplace_back(QStringLiteral("E"), r.Estensione);
            }
            plat::Statement s(&db_, &tr_);
            esegui(s, sql + QStringLiteral(" AND DATA = :D AND CAUSALE = :C"), p);
            // The movement is there, so go on to the next component. When it is lacking the loop
            // goes on as well, to log the rest of this kit's absent components.
            if (!s.eof()) continue;
            ok = false;
            Log(QStringLiteral("Movimento di carico (") + causaleCarico + QStringLiteral(") Kit ") + k.Articolo +
                QLatin1Char(' ') + k.Estensione + QStringLiteral(" del ") + k.Data.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(": manca movimento di scarico (") + causaleScarico + QStringLiteral(") del componente ") +
                r.Componente + QLatin1Char(' ') + r.Estensione);
        }
        Avanza(QStringLiteral("Verifica in corso..."), percento(i + 1, kit.size()));
        // Stops at the first kit load with something lacking, after its whole bill has been gone
        // through; later loads are not examined.
        if (!ok) return false;
    }
    return true;
}

// Works in three stages: a serial for each kit unit loaded, the unload of component serials, then
// the stitching of components to kits. Stitching comes last because it joins what the first two
// stages have written.
TElaborazioniKit::Esito TElaborazioniKit::CreaCarichiScarichiSeriali(const QString& causaleCarico,
                                                                     const QString& causaleScarico)
{
    const QString codice = QString::number(codice_);
    TOperazioniKit operazioni(ctx_, db_, tr_, magazzino_);
    // Each operation is committed at once: a run stopped midway keeps what
    // it wrote and a new run goes on from there.
    auto passo = [&](bool ok, const QString& m) {
        if (ok) {
            tr_.commitRetaining();
            return true;
        }
        tr_.rollbackRetaining();
        (void)m;
        return false;
    };
    Log(QStringLiteral("Inizio serializzazione kit"));
    tr_.restart();
    std::vector<Movimento> mm;
    QString m;
    if (!movimenti({causaleCarico}, "K", true, mm, m)) return {false, m};
    Avanza(QStringLiteral("Serializzazione carichi kit in corso..."), 0);
    // Count what this pass does; units committed by an earlier run that stopped are not included.
    int kit = 0, componenti = 0;
    for (size_t i = 0; i < mm.size(); ++i) {
        const Movimento& x = mm[i];
        // One serial for each unit: a load of 3 kits makes three calls, each committed separately.
        for (int u = 0; u < UnitaQuantita(x.Quantita); ++u) {
            QString seriale;
            if (!passo(operazioni.CreaKitAnaSerMagCarico(seriale, x.Articolo, x.Estensione, x.Data, causaleCarico,
                                                         x.NomeOperazione, x.Persona, x.Id, m, codice, QString()),
                       m))
                return {false, m};
            ++kit;
        }
        Avanza(QStringLiteral("Serializzazione carichi kit in corso..."), percento(i + 1, mm.size()));
    }
    Log(QStringLiteral("Serializzazione kit terminata"));
    // The second stage covers the production unload and also the other unload causali from the
    // settings. That is why each movement passes its own x.Causale and not causaleScarico.
    QStringList causali{causaleScarico};
    causali += ListaCausali(ctx_->ValoreTabX(QStringLiteral("CausaliAltriScarichi"), false));
    // A new snapshot, so the second selection starts from the database as it stands after the
    // first stage.
    tr_.restart();
    if (!movimenti(causali, "C", true, mm, m)) return {false, m};
    Log(QStringLiteral("Inizio scaricamento componenti seriali"));
    Avanza(QStringLiteral("Serializzazione scarico componenti in corso..."), 0);
    for (size_t i = 0; i < mm.size(); ++i) {
        const Movimento& x = mm[i];
        for (int u = 0; u < UnitaQuantita(x.Quantita); ++u) {
            QString seriale;
            double importo = 0;
            if (!passo(operazioni.CreaScaricoComponente(seriale, x.Articolo, x.Estensione, x.Data, x.Causale,
                                                        x.NomeOperazione, x.Persona, x.Id, codice, QString(), m, importo),
                       m))
                return {false, m};
            ++componenti;
        }
        Avanza(QStringLiteral("Serializzazione scarico componenti in corso..."), percento(i + 1, mm.size()));
    }
    Log(QStringLiteral("Scaricamento componenti seriali terminato"));
    struct Kit {
        QString articolo, estensione, seriale;
        QDate data;
    };
    // The kits are read to the end into a list before any stitching, so no cursor is open while
    // each step commits or rolls back.
    std::vector<Kit> daCucire;
    {
        tr_.restart();
        plat::Statement s(&db_, &tr_);
        // Takes the kits whose STATUS is still 0 or NULL, whichever run created them, so one left
        // unstitched by a stopped run is picked up by the next. Oldest first, and by serial within
        // a day.
        esegui(s,
               QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, CODICESERIALE, DATACREAZIONE FROM ANASERMAG WHERE "
                              "TIPOARTICOLO = 'K' AND COALESCE(STATUS, 0) = 0 ORDER BY DATACREAZIONE, CODICESERIALE"),
               {});
        for (; !s.eof(); s.next())
            daCucire.push_back({s.field(0).asString(), s.field(1).asString().trimmed(), s.field(2).asString(),
                                s.field(3).asDate()});
    }
    Log(QStringLiteral("Inizio cucitura seriali kit con seriali componenti"));
    Avanza(QStringLiteral("Cucitura seriali kit con componenti in corso..."), 0);
    for (size_t i = 0; i < daCucire.size(); ++i) {
        const Kit& k = daCucire[i];
        double importo = 0;
        if (!passo(operazioni.CuciKitConComponenti(k.articolo, k.estensione, k.seriale, causaleCarico, causaleScarico, k.data,
                                                   importo, m),
                   m))
            return {false, m};
        Avanza(QStringLiteral("Cucitura seriali kit con componenti in corso..."), percento(i + 1, daCucire.size()));
    }
    Log(QStringLiteral("Cucitura seriali kit con seriali componenti terminata"));
    if (!aggiornaRecord(QStringLiteral("UPDATE STOKIT SET STATUS = 'ESEGUITA', TOTKITCREATI = :K, TOTCOMPMOVIMENTATI = :C "
                                       "WHERE CODICE = :L"),
                        {{QStringLiteral("K"), kit}, {QStringLiteral("C"), componenti}, {QStringLiteral("L"), codice_}}))
        return {false, QStringLiteral("Elaborazione terminata")};
    return {true, QStringLiteral("Elaborazione completata")};
}

// Reads the load and unload causali of production from the settings, checks the movements and
// creates serials only if the check succeeds.
TElaborazioniKit::Esito TElaborazioniKit::SerializzaDaScarichiProduzioni()
{
    const QString carico = ctx_->ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed();
    const QString scarico = ctx_->ValoreTabX(QStringLiteral("CausaleScaricoProduzione"), false).trimmed();
    Log(QStringLiteral("Inizio verifica preliminare movimenti di carico kit"));
    // The result is kept in a variable so that the closing line is logged whether or not the check
    // succeeded.
    const bool verificato = VerificaPreliminareCarichi(carico, scarico);
    Log(QStringLiteral("Verifica preliminare terminata"));
    // A failed check ends the run with its log lines only.
    if (!verificato) return {false, QString()};
    Log(QStringLiteral("Creazione carichi kit e scarichi componenti seriali"));
    return CreaCarichiScarichiSeriali(carico, scarico);
}

// Builds the confirmation text with counts of the rows to be undone. An empty text means the kind
// cannot be annulled. The conditions mirror those in Annulla and must change together with them,
// or the question would announce other figures than what is done.
QString TElaborazioniKit::DomandaAnnullamento(TipoElabKit tipo)
{
    // A fresh snapshot for the counts; Annulla does not restart the transaction itself.
    tr_.restart();
    auto conta = [&](const QString& sql, const Parametri& p) {
        plat::Statement s(&db_, &tr_);
        esegui(s, sql, p);
        // Read without an eof() test because COUNT(*) returns one row even when nothing matches.
        return s.field(0).asInt64();
    };
    const Parametri c{{QStringLiteral("C"), codice_}};
    switch (tipo) {
    case TipoElabKit::Giacenze:
        return QStringLiteral("Annullare %1 componenti serializzati dalle giacenze?")
            .arg(conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEELABCREAZ = :C"), c));
    case TipoElabKit::Carichi:
        return QStringLiteral("Annullare %1 movimenti e %2 componenti seriali?")
            .arg(conta(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG M JOIN ANASERMAG A ON A.CODICESERIALE = "
                                      "M.CODICESERIALE WHERE A.CODICEELABCREAZ = :C"),
                       c))
            .arg(conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEELABCREAZ = :C"), c));
    case TipoElabKit::ScarichiProduzioni: {
        // A copy, because the condition on the causali adds parameters of its own, while the count
        // of kits below uses the run's code alone.
        Parametri p = c;
        QStringList causali{ctx_->ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed(),
                            ctx_->ValoreTabX(QStringLiteral("CausaleScaricoProduzione"), false).trimmed()};
        causali += ListaCausali(ctx_->ValoreTabX(QStringLiteral("CausaliAltriScarichi"), false));
        const QString cond = CondizioneCausali(QStringLiteral("M.CAUSALE"), causali, QStringLiteral("CAU"), p);
        return QStringLiteral("Annullare %1 movimenti e %2 seriali kit?")
            .arg(conta(QStringLiteral("SELECT COUNT(*) FROM MOVSERMAG M JOIN ANASERMAG A ON A.CODICESERIALE = "
                                      "M.CODICESERIALE WHERE A.CODICEELABSCAR = :C AND ") +
                           cond,
                       p))
            .arg(conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE TIPOARTICOLO = 'K' AND CODICEELABSCAR = :C"), c));
    }
    default:
        return QString();
    }
}

// Collects the statements for the kind in order, then runs them in one transaction together with
// the change of STATUS. The first one that fails undoes them all.
TElaborazioniKit::Esito TElaborazioniKit::Annulla(TipoElabKit tipo)
{
    Parametri c{{QStringLiteral("C"), codice_}};
    std::vector<std::pair<QString, Parametri>> passi;
    switch (tipo) {
    case TipoElabKit::Giacenze:
        passi.push_back({QStringLiteral("DELETE FROM ANASERMAG WHERE CODICEELABCREAZ = :C"), c});
        break;
    case TipoElabKit::Carichi:
        // The movements go first: they are found through the serials' rows, which the next
        // statement deletes.
        passi.push_back({QStringLiteral("DELETE FROM MOVSERMAG WHERE CODICESERIALE IN (SELECT CODICESERIALE FROM ANASERMAG "
                                        "WHERE CODICEELABCREAZ = :C)"),
                         c});
        passi.push_back({QStringLiteral("DELETE FROM ANASERMAG WHERE CODICEELABCREAZ = :C"), c});
        break;
    case TipoElabKit::ScarichiProduzioni: {
        // Its load and consumption movements, the consumptions of the other
        // unloads included; its components back in stock and free, the
        // components of other origin stitched into its kits free; its kits.
        Parametri p = c;
        QStringList causali{ctx_->ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed(),
                            ctx_->ValoreTabX(QStringLiteral("CausaleScaricoProduzione"), false).trimmed()};
        causali += ListaCausali(ctx_->ValoreTabX(QStringLiteral("CausaliAltriScarichi"), false));
        // The order of the four steps matters. The movements are found through CODICEELABSCAR,
        // which the second step clears on the components; the third finds components through the
        // kits' rows, which the fourth deletes.
        passi.push_back({QStringLiteral("DELETE FROM MOVSERMAG WHERE CODICESERIALE IN (SELECT CODICESERIALE FROM ANASERMAG "
                                        "WHERE CODICEELABSCAR = :C) AND ") +
                             CondizioneCausali(QStringLiteral("CAUSALE"), causali, QStringLiteral("CAU"), p),
                         p});
        passi.push_back({QStringLiteral("UPDATE ANASERMAG SET STATUS = 0, PRESENTE = 1, CODICEKIT = NULL, CODICEELABSCAR = "
                                        "NULL WHERE TIPOARTICOLO = 'C' AND CODICEELABSCAR = :C"),
                         c});
        // Unlike the step above, this leaves PRESENTE and CODICEELABSCAR as they are and just
        // unties the component from the kit.
        passi.push_back({QStringLiteral("UPDATE ANASERMAG SET STATUS = 0, CODICEKIT = NULL WHERE CODICEKIT IN (SELECT "
                                        "CODICESERIALE FROM ANASERMAG WHERE TIPOARTICOLO = 'K' AND CODICEELABSCAR = :C)"),
                         c});
        passi.push_back({QStringLiteral("DELETE FROM ANASERMAG WHERE TIPOARTICOLO = 'K' AND CODICEELABSCAR = :C"), c});
        break;
    }
    // Covers the amount analysis and unknown kinds: nothing is done and the empty message tells
    // the caller nothing more.
    default:
        return {false, QString()};
    }
    for (const auto& [sql, p] : passi) {
        plat::Statement s(&db_, &tr_);
        try {
            esegui(s, sql, p);
        } catch (const plat::DbError&) {
            SalvaErroreSql(sql, p);
            // The log line names the kind of statement from the first word of its text, so each
            // step must begin with DELETE or UPDATE.
            Log(sql.startsWith(QLatin1String("DELETE")) ? QStringLiteral("Errore interno di DELETE:")
                                                         : QStringLiteral("Errore interno di UPDATE:"));
            Log(sql);
            tr_.rollbackRetaining();
            return {false, QStringLiteral("Elaborazione fallita")};
        }
    }
    // What it undid and its mark go together.
    if (!aggiornaRecord(QStringLiteral("UPDATE STOKIT SET STATUS = 'ANNULLATA' WHERE CODICE = :C"), c))
        return {false, QStringLiteral("Elaborazione fallita")};
    return {true, QStringLiteral("Annullamento effettuato")};
}

// The column widths, 10, 24, 8 and 12, must match those of RigaAnalisi, or heading and rows no
// longer line up.
QString TElaborazioniKit::IntestazioneAnalisi()
{
    return QStringLiteral("Data mov. |Codice                  |Quantità|Prezzo      |Valore kit");
}

QString TElaborazioniKit::RigaAnalisi(const QDate& data, const QString& codice, const QString& estensione, double quantita,
                                      double prezzo, double valoreKit)
{
    // Cuts or pads to exactly n characters. Code ABC with extension 01 becomes ABC 01 and 18
    // spaces to make 24; a longer code loses its end, but the columns stay aligned. The last
    // column is not padded.
    const auto campo = [](const QString& t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); };
    return data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('|') +
           campo(codice + QLatin1Char(' ') + estensione, 24) + QLatin1Char('|') + campo(plat::floatToStr(quantita), 8) +
           QLatin1Char('|') + campo(plat::floatToStr(prezzo), 12) + QLatin1Char('|') +
           plat::floatToStr(Arrotonda(2, valoreKit));
}

// For each production load of a kit, compares the movement's price with the value of one kit,
// taken as the purchase prices of the serials tied to the movement divided by its units.
// Differences are logged and, with correggi, written back to the movement.
TElaborazioniKit::Esito TElaborazioniKit::AnalizzaImportiMovimenti(bool correggi)
{
    Log(QStringLiteral("Inizio analisi importi movimenti di carico"));
    Log(IntestazioneAnalisi());
    tr_.restart();
    std::vector<Movimento> mm;
    QString m;
    if (!movimenti({ctx_->ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed()}, "K", false, mm, m))
        return {false, m};
    Avanza(QStringLiteral("Analisi in corso..."), 0);
    int trovati = 0;
    for (size_t i = 0; i < mm.size(); ++i) {
        const Movimento& x = mm[i];
        Avanza(QStringLiteral("Analisi in corso..."), percento(i, mm.size()));
        QVariant somma;
        {
            plat::Statement s(&db_, &tr_);
            esegui(s,
                   QStringLiteral("SELECT SUM(A.PREZZOACQUISTO) FROM MOVSERMAG M JOIN ANASERMAG A ON A.CODICESERIALE = "
                                  "M.CODICESERIALE WHERE M.CODMOVAGGREGATO = :I"),
                   {{QStringLiteral("I"), x.Id}});
            // SUM returns a single row even with nothing to add, but its value is NULL. Movements
            // without serials therefore leave somma null and are skipped without a log line.
            if (!s.field(0).isNull()) somma = s.field(0).asFloat();
        }
        if (somma.isNull()) continue;
        const int unita = UnitaQuantita(x.Quantita);
        // Zero units would mean dividing by zero below, so the movement is logged and passed over.
        if (unita == 0) {
            Log(QStringLiteral("Impossibile verificare l'importo del movimento %1").arg(x.Id));
            continue;
        }
        // A NULL price reads as 0 here, so a load without a price is reported when its serials
        // have a value.
        const double valore = somma.toDouble() / unita, prezzo = x.Prezzo.toDouble();
        // More than a cent apart, compared in the stored four decimals.
        if (std::llabs(std::llround((valore - prezzo) * 10000)) <= 100) continue;
        Log(RigaAnalisi(x.Data, x.Articolo, x.Estensione, x.Quantita, prezzo, valore));
        ++trovati;
        // Counted and logged before this point, so without correggi the run is a report that
        // leaves the prices untouched.
        if (!correggi) continue;
        const QString sql = QStringLiteral("UPDATE MOVMAG SET PREZZO = :P WHERE ID = :I");
        // The value is stored rounded to the cent: 250 over 3 units gives 83.3333 and is written
        // as 83.33. A later analysis finds a difference of 33 ten-thousandths, within the limit,
        // and does not report it again.
        const Parametri p{{QStringLiteral("P"), Arrotonda(2, valore)}, {QStringLiteral("I"), x.Id}};
        try {
            plat::Statement s(&db_, &tr_);
            esegui(s, sql, p);
            // Committed movement by movement, so the new price is in place before Ricalcola is
            // called and the corrections already made survive a later failure.
            tr_.commitRetaining();
        } catch (const plat::DbError&) {
            SalvaErroreSql(sql, p);
            Log(QStringLiteral("Errore interno di UPDATE:"));
            Log(sql);
            tr_.rollbackRetaining();
            return {false, QStringLiteral("Elaborazione fallita")};
        }
        // A failed recalculation stops the run with its own message. The price just corrected
        // stays, but the record is not marked ESEGUITA.
        if (Ricalcola && !Ricalcola(x.Articolo, x.Estensione, m)) return {false, m};
    }
    Log(QStringLiteral("Elaborazione completata"));
    Log((correggi ? QStringLiteral("Trovati e corretti %1 movimenti con importi non corretti")
                  : QStringLiteral("Trovati %1 movimenti con importi non corretti"))
            .arg(trovati));
    // Marked even when no difference was found. From then on the window refuses to delete the
    // record, and this kind cannot be annulled either.
    if (!aggiornaRecord(QStringLiteral("UPDATE STOKIT SET STATUS = 'ESEGUITA' WHERE CODICE = :C"),
                        {{QStringLiteral("C"), codice_}}))
        return {false, QStringLiteral("Elaborazione fallita")};
    return {true, QStringLiteral("Elaborazione completata")};
}

} // namespace warf
