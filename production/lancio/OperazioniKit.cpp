/*
 * Consumption, kit registration and stitching follow one another through the state of the rows in
 * ANASERMAG. CreaScaricoComponente turns a unit from PRESENTE 1 to 0, CreaKitAnaSerMagCarico adds
 * the kit's own row, and CuciKitConComponenti then looks for units with PRESENTE 0 and STATUS 0 to
 * tie to that row, so both must have run before it. The other unloads take a second path:
 * altriScarichi reads them from MOVMAG, VerRichPerAltriConsumi counts them, and
 * ElaborazioneAltriConsumi consumes a unit for each through CreaScaricoComponente. A failed write
 * travels as Fallita to the method that opened the savepoint, which rolls back and returns the
 * text.
 */
#include "production/lancio/OperazioniKit.h"

#include <cmath>

#include "production/data/RegistroSeriali.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lancio/ScritturaLancio.h"

namespace warf {

using namespace lancio;

// Two roundings in turn: 3.4999999999 becomes 3.5 at six decimals and then 4, where a single
// nearbyint would give 3. The half-to-even result relies on the default floating-point rounding
// mode.
int UnitaQuantita(double quantita)
{
    // The stored decimals first, so that 2.5 read as 2.4999... stays a half.
    return int(std::nearbyint(std::round(quantita * 1e6) / 1e6));
}

QStringList ListaCausali(const QString& valore)
{
    QStringList r;
    const QStringList campi = valore.split(QLatin1Char(';'));
    // The limit counts fields before the empty ones are dropped, so "A;;B" uses up three of the 23
    // places and yields two causals.
    for (int i = 0; i < campi.size() && i < 23; ++i) {
        QString c = campi[i];
        c.remove(QLatin1Char(' '));
        if (!c.isEmpty()) r << c;
    }
    return r;
}

QString CondizioneCausali(const QString& colonna, const QStringList& causali, const QString& prefisso,
                          std::vector<std::pair<QString, QVariant>>& parametri)
{
    // An empty IN () is not valid SQL, so the empty list needs a condition of its own, and nothing
    // is added to the parameters.
    if (causali.isEmpty()) return colonna + QStringLiteral(" IS NULL");
    QStringList segni;
    for (int i = 0; i < causali.size(); ++i) {
        // With prefix CAU and two causals the text becomes IN (:CAU0, :CAU1). The prefix must not
        // produce a name the caller already binds in the same statement.
        const QString n = prefisso + QString::number(i);
        segni << QLatin1Char(':') + n;
        parametri.emplace_back(n, causali[i]);
    }
    return colonna + QStringLiteral(" IN (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// True covers two cases, a valid date and no date at all, so callers test data.isValid() before
// they use it as a limit.
bool DataEsclusioneSeriali(TTabXForm* ctx, QDate& data, QString& messaggio)
{
    data = QDate();
    QString testo;
    try {
        testo = ctx->ValoreTabX(QStringLiteral("DataEsclSerAltriSca"), false).trimmed();
    } catch (const std::exception&) {
        return true;   // not readable: as if not set
    }
    if (testo.isEmpty()) return true;
    data = QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
    if (data.isValid()) return true;
    messaggio = QStringLiteral("L'impostazione \"DataEsclSerAltriSca\" (\"%1\") non è una data valida: indicarla nella "
                               "forma gg/mm/aaaa o lasciarla vuota")
                    .arg(testo);
    return false;
}

namespace {

// Blank text binds NULL rather than 0, so a row without an elaboration or launch code stays
// distinguishable from one with a code.
QVariant codiceONull(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toLongLong()); }

// The extension condition of a look-up: "=" when one is given, IS NULL otherwise.
QString condEstensione(const QString& colonna, const QString& estensione, const QString& nome, Parametri& p)
{
    // The parameter is added only together with its placeholder. Callers must therefore build this
    // condition before they execute with p, and the list always matches the text.
    if (estensione.trimmed().isEmpty()) return colonna + QStringLiteral(" IS NULL");
    p.emplace_back(nome, estensione);
    return colonna + QStringLiteral(" = :") + nome;
}

// A failed write of an operation: its text for the caller.
struct Fallita {
    QString testo;
};

} // namespace

// The database and the transaction are held by reference and must outlive this object. The
// savepoint counter lives here too, so nested operations on one object get different names, such
// as KIT_ALTRI_1 around KIT_SCARICO_2.
TOperazioniKit::TOperazioniKit(TTabXForm* ctx, plat::Database& db, plat::Transaction& tr, int magazzino)
    : ctx_(ctx), db_(db), tr_(tr), magazzino_(magazzino)
{
}

namespace {

// A write of an operation; a failure becomes "Errore interno di <verbo>:"
// with the statement.
void scrivi(plat::Database& db, plat::Transaction& tr, const QString& sql, const Parametri& p)
{
    // The statement is local, so it is gone before the caller's handler rolls back to its
    // savepoint.
    plat::Statement s(&db, &tr);
    try {
        esegui(s, sql, p);
    } catch (const plat::DbError&) {
        SalvaErroreSql(sql, p);
        // The verb is the first word of the SQL, so a statement text must start with INSERT or
        // UPDATE for the message to read properly. Only database errors are turned into Fallita;
        // other exceptions pass through.
        throw Fallita{QStringLiteral("Errore interno di %1:\r%2").arg(sql.section(QLatin1Char(' '), 0, 0), sql)};
    }
}

} // namespace

std::vector<TOperazioniKit::RigaDistinta> TOperazioniKit::Distinta(const QString& articolo, const QString& estensione)
{
    plat::Statement s(&db_, &tr_);
    // A blank kit extension is looked up as "0" here, while the register look-ups use IS NULL for
    // the same case. The two conventions meet in this method, which also turns a component's "0"
    // back into blank.
    esegui(s,
           QStringLiteral("SELECT CODICECOMPONENTE, ESTENSIONECODICECOMP, COALESCE(QUANTITACOMPONENTE, 0) FROM DISTINT "
                          "WHERE CODICEARTICOLO = :A AND ESTENSIONECODICE = :E ORDER BY NRIGA"),
           {{QStringLiteral("A"), articolo},
            {QStringLiteral("E"), estensione.trimmed().isEmpty() ? QStringLiteral("0") : estensione}});
    std::vector<RigaDistinta> r;
    for (; !s.eof(); s.next()) {
        // A component extension "0" is none, as in the movements.
        QString e = s.field(1).asString().trimmed();
        if (e == QLatin1String("0")) e.clear();
        // A NULL quantity has become 0 in the query, so the row stays in the bill but asks for no
        // units.
        r.push_back({s.field(0).asString(), e, s.field(2).asFloat()});
    }
    return r;
}

// The unit is chosen first and written second, so finding none returns before a savepoint exists.
// On either failure the message is filled and importo stays 0.
bool TOperazioniKit::CreaScaricoComponente(QString& seriale, const QString& articolo, const QString& estensione,
                                           const QDate& data, const QString& causale, const QString& nome,
                                           const QString& persona, qint64 idMovimento, const QString& codiceElab,
                                           const QString& codiceLancio, QString& messaggio, double& importo)
{
    importo = 0;
    messaggio.clear();
    seriale.clear();
    Parametri p{{QStringLiteral("A"), articolo}, {QStringLiteral("D"), data}};
    const QString est = condEstensione(QStringLiteral("ESTENSIONECODICE"), estensione, QStringLiteral("E"), p);
    QVariant prezzo;
    {
        plat::Statement s(&db_, &tr_);
        // The serial code breaks ties between units created on the same day, which makes the
        // choice repeatable.
        esegui(s,
               QStringLiteral("SELECT FIRST 1 CODICESERIALE, PREZZOACQUISTO FROM ANASERMAG WHERE CODICEARTICOLO = :A AND ") + est +
                   QStringLiteral(" AND PRESENTE = 1 AND DATACREAZIONE <= :D ORDER BY DATACREAZIONE, CODICESERIALE"),
               p);
        if (s.eof()) {
            messaggio = QStringLiteral("Elaborazione fallita: non è possibile trovare un seriale compatibile con lo scarico del "
                                       "componente ") +
                        articolo + QLatin1Char(' ') + estensione + QStringLiteral(" (codice movimento: ") +
                        QString::number(idMovimento) + QLatin1Char(')');
            return false;
        }
        seriale = s.field(0).asString();
        if (!s.field(1).isNull()) prezzo = s.field(1).asFloat();
    }
    plat::Savepoint sp(tr_, QStringLiteral("KIT_SCARICO_%1").arg(++savepoint_));
    try {
        scrivi(db_, tr_,
               QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, NOMEOPERAZIONE, "
                              "CODICEPERSONA, IMPORTO, CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), :S, :C, :D, "
                              ":N, :P, :I, :M)"),
               {{QStringLiteral("S"), seriale.toLongLong()},
                {QStringLiteral("C"), causale},
                {QStringLiteral("D"), data},
                {QStringLiteral("N"), NomeOperazioneSeriale(nome)},
                {QStringLiteral("P"), TestoONull(persona)},
                {QStringLiteral("I"), prezzo},
                {QStringLiteral("M"), idMovimento}});
        // The SET list grows only with the codes that are given, so a blank code leaves the column
        // as it was instead of clearing it. The placeholders and u must grow together.
        QString sql = QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 0");
        Parametri u{{QStringLiteral("S"), seriale.toLongLong()}};
        if (!codiceElab.trimmed().isEmpty()) {
            sql += QStringLiteral(", CODICEELABSCAR = :EL");
            u.emplace_back(QStringLiteral("EL"), codiceONull(codiceElab));
        }
        if (!codiceLancio.trimmed().isEmpty()) {
            sql += QStringLiteral(", RIFLSCARICAMENTO = :L");
            u.emplace_back(QStringLiteral("L"), codiceONull(codiceLancio));
        }
        scrivi(db_, tr_, sql + QStringLiteral(" WHERE CODICESERIALE = :S"), u);
    } catch (const Fallita& f) {
        // Undoes the serial movement when the update of the unit fails, so no movement is left for
        // a unit still marked present. The code is cleared so the caller cannot take the unit as
        // consumed.
        sp.rollback();
        messaggio = f.testo;
        seriale.clear();
        return false;
    }
    sp.release();
    importo = prezzo.toDouble();
    return true;
}

bool TOperazioniKit::CreaKitAnaSerMagCarico(QString& seriale, const QString& articolo, const QString& estensione,
                                            const QDate& data, const QString& causale, const QString& nome,
                                            const QString& persona, qint64 idMovimento, QString& messaggio,
                                            const QString& codiceElab, const QString& codiceLancio)
{
    messaggio.clear();
    {
        plat::Statement g(&db_, &tr_);
        // RDB$DATABASE holds exactly one row, so the generator advances by one. Generators stand
        // outside transactions: a later rollback leaves a gap in the codes and never gives the
        // same number twice.
        esegui(g, QStringLiteral("SELECT GEN_ID(CODICEANASERMAGCOUNTER, 1) FROM RDB$DATABASE"), {});
        seriale = QString::number(g.field(0).asInt64());
    }
    plat::Savepoint sp(tr_, QStringLiteral("KIT_CARICO_%1").arg(++savepoint_));
    try {
        // The kit enters as type 'K' and present, without a price or a STATUS.
        // CuciKitConComponenti fills both in later, once the components are known.
        scrivi(db_, tr_,
               QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, TIPOCREAZIONE, "
                              "DATACREAZIONE, TIPOARTICOLO, PRESENTE, CODICEELABSCAR, RIFLCREAZIONE) VALUES (:S, :A, :E, :C, "
                              ":D, 'K', 1, :EL, :L)"),
               {{QStringLiteral("S"), seriale.toLongLong()},
                {QStringLiteral("A"), articolo},
                {QStringLiteral("E"), TestoONull(estensione)},
                {QStringLiteral("C"), causale},
                {QStringLiteral("D"), data},
                {QStringLiteral("EL"), codiceONull(codiceElab)},
                {QStringLiteral("L"), codiceONull(codiceLancio)}});
        // The load movement is written without an amount. Stitching finds it again by serial and
        // causal, so the causal given here must be the one later passed as causaleCarico.
        scrivi(db_, tr_,
               QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, NOMEOPERAZIONE, "
                              "CODICEPERSONA, CODMOVAGGREGATO) VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), :S, :C, :D, :N, :P, "
                              ":M)"),
               {{QStringLiteral("S"), seriale.toLongLong()},
                {QStringLiteral("C"), causale},
                {QStringLiteral("D"), data},
                {QStringLiteral("N"), NomeOperazioneSeriale(nome)},
                {QStringLiteral("P"), TestoONull(persona)},
                {QStringLiteral("M"), idMovimento}});
    } catch (const Fallita& f) {
        // Takes back the register row as well when only the movement fails. The code in seriale
        // belongs to a registered unit only when the method returns true.
        sp.rollback();
        messaggio = f.testo;
        return false;
    }
    sp.release();
    return true;
}

bool TOperazioniKit::CuciKitConComponenti(const QString& articolo, const QString& estensione, const QString& serialeKit,
                                          const QString& causaleCarico, const QString& causaleScarico, const QDate& data,
                                          double& importo, QString& messaggio)
{
    importo = 0;
    std::vector<RigaDistinta> unita;
    // Expands the bill into one entry per unit: rows with quantities 2 and 0.4 give two entries
    // for the first and none for the second.
    for (const RigaDistinta& r : Distinta(articolo, estensione))
        for (int i = 0; i < UnitaQuantita(r.Quantita); ++i) unita.push_back(r);
    plat::Savepoint sp(tr_, QStringLiteral("KIT_CUCI_%1").arg(++savepoint_));
    double totale = 0;
    try {
        for (const RigaDistinta& u : unita) {
            // CS restricts the join to the consumption movement, whose IMPORTO is wanted. A unit
            // consumed under another causal is not found, even when it is free.
            Parametri p{{QStringLiteral("A"), u.Componente}, {QStringLiteral("D"), data}, {QStringLiteral("CS"), causaleScarico}};
            const QString est = condEstensione(QStringLiteral("A.ESTENSIONECODICE"), u.Estensione, QStringLiteral("E"), p);
            plat::Statement s(&db_, &tr_);
            esegui(s,
                   QStringLiteral("SELECT FIRST 1 A.CODICESERIALE, M.IMPORTO FROM ANASERMAG A JOIN MOVSERMAG M ON "
                                  "M.CODICESERIALE = A.CODICESERIALE AND M.CAUSALE = :CS WHERE A.CODICEARTICOLO = :A AND ") +
                       est +
                       QStringLiteral(" AND A.PRESENTE = 0 AND COALESCE(A.STATUS, 0) = 0 AND A.DATACREAZIONE <= :D ORDER BY "
                                      "A.DATACREAZIONE, A.CODICESERIALE"),
                   p);
            // One missing unit cancels the whole stitching, including the components already bound
            // in earlier turns of the loop.
            if (s.eof()) {
                sp.rollback();
                messaggio = QStringLiteral("Cucitura fallita: impossibile trovare un seriale adatto del componente ") +
                            u.Componente + QLatin1Char(' ') + u.Estensione + QStringLiteral(" per il kit ") + articolo +
                            QLatin1Char(' ') + estensione + QStringLiteral(" (seriale kit: ") + serialeKit + QLatin1Char(')');
                return false;
            }
            const qint64 componente = s.field(0).asInt64();
            totale += s.field(1).isNull() ? 0 : s.field(1).asFloat();
            // The read is closed before the same table is written. The update must come before the
            // next search: STATUS 1 is what keeps two equal components from picking the same
            // serial.
            s.close();
            scrivi(db_, tr_, QStringLiteral("UPDATE ANASERMAG SET CODICEKIT = :K, STATUS = 1 WHERE CODICESERIALE = :S"),
                   {{QStringLiteral("K"), serialeKit.toLongLong()}, {QStringLiteral("S"), componente}});
        }
        {
            plat::Statement s(&db_, &tr_);
            // The kit's cost comes from the purchase prices in the register, whereas totale adds
            // the amounts of the consumption movements; the two can differ. SUM without bound rows
            // yields one NULL row, so a kit with an empty bill costs 0.
            esegui(s, QStringLiteral("SELECT SUM(PREZZOACQUISTO) FROM ANASERMAG WHERE CODICEKIT = :K"),
                   {{QStringLiteral("K"), serialeKit.toLongLong()}});
            importo = s.field(0).isNull() ? 0 : s.field(0).asFloat();
        }
        // The kit's own row also gets STATUS 1, which takes it out of the free units that a later
        // stitching may choose.
        scrivi(db_, tr_, QStringLiteral("UPDATE ANASERMAG SET STATUS = 1, PREZZOACQUISTO = :P WHERE CODICESERIALE = :K"),
               {{QStringLiteral("P"), importo}, {QStringLiteral("K"), serialeKit.toLongLong()}});
        // Compared in the register's 4 decimals: 0.004 + 0.006 is not above 0.01.
        if (std::llround(totale * 10000) > 100)
            scrivi(db_, tr_,
                   QStringLiteral("UPDATE MOVSERMAG SET IMPORTO = :I WHERE CODICESERIALE = :K AND CAUSALE = :C"),
                   {{QStringLiteral("I"), totale}, {QStringLiteral("K"), serialeKit.toLongLong()},
                    {QStringLiteral("C"), causaleCarico}});
    } catch (const Fallita& f) {
        sp.rollback();
        messaggio = f.testo;
        // The sum may already have been read when a later write fails, so it is reset to match the
        // rolled back state.
        importo = 0;
        return false;
    }
    sp.release();
    return true;
}

bool TOperazioniKit::VerificaDisponibilitaSeriali(const QString& articolo, const QString& estensione, const QDate& data,
                                                  int quantita, QString& messaggio)
{
    messaggio.clear();
    Parametri p{{QStringLiteral("A"), articolo}, {QStringLiteral("D"), data}};
    const QString est = condEstensione(QStringLiteral("ESTENSIONECODICE"), estensione, QStringLiteral("E"), p);
    plat::Statement s(&db_, &tr_);
    esegui(s,
           QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEARTICOLO = :A AND ") + est +
               QStringLiteral(" AND PRESENTE = 1 AND DATACREAZIONE <= :D"),
           p);
    // COUNT returns a row even when nothing matches, so no eof test is needed. Enough means at
    // least: 3 units satisfy a request for 3, and a request for 0 passes.
    if (s.field(0).asInt64() >= quantita) return true;
    messaggio = QStringLiteral("Non c'è sufficiente disponibilità di seriali per il componente ") + articolo +
                QLatin1Char(' ') + estensione;
    return false;
}

// The single source for both counting and serving, so the two use the same selection. With an
// invalid exclusion date it returns an empty list and ok false, which callers must tell apart from
// having nothing to serve.
std::vector<TOperazioniKit::AltroScarico> TOperazioniKit::altriScarichi(const QString& articolo, const QString& estensione,
                                                                        const QDate& data, bool& ok, QString& messaggio)
{
    std::vector<AltroScarico> r;
    QDate esclusione;
    ok = DataEsclusioneSeriali(ctx_, esclusione, messaggio);
    if (!ok) return r;
    Parametri p{{QStringLiteral("MAG"), magazzino_}, {QStringLiteral("A"), articolo}, {QStringLiteral("D"), data}};
    QString sql = QStringLiteral(
        "SELECT M.ID, M.CODICEARTICOLO, M.ESTENSIONECODICEART, M.DATA, M.CAUSALE, M.NOMEOPERAZIONE, "
        "COALESCE(NULLIF(TRIM(M.CODICEFORNITORE), ''), M.CODICECLIENTE), M.QUANTITA FROM MOVMAG M WHERE M.MAGAZZINO = :MAG "
        "AND M.CODICEARTICOLO = :A AND ");
    sql += condEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, QStringLiteral("E"), p);
    sql += QStringLiteral(" AND M.DATA <= :D AND ");
    // With no causals set, only movements without a causal are selected, not all of them.
    sql += CondizioneCausali(QStringLiteral("M.CAUSALE"),
                             ListaCausali(ctx_->ValoreTabX(QStringLiteral("CausaliAltriScarichi"), false)),
                             QStringLiteral("CAU"), p);
    // The limit is inclusive: a movement dated on the exclusion date itself is still served, and
    // only earlier ones are left out.
    if (esclusione.isValid()) {
        sql += QStringLiteral(" AND M.DATA >= :DE");
        p.emplace_back(QStringLiteral("DE"), esclusione);
    }
    sql += QStringLiteral(" AND M.QUANTITA > 0 AND ") + CondizioneNonSerializzato(QStringLiteral("M.ID")) + QStringLiteral(" "
                          "ORDER BY M.DATA, M.ID");
    plat::Statement s(&db_, &tr_);
    esegui(s, sql, p);
    // The person is the supplier, or the customer where the supplier is blank. A movement of 0.4
    // stays in the list with 0 units and so consumes nothing.
    for (; !s.eof(); s.next())
        r.push_back({s.field(0).asInt64(), s.field(1).asString(), s.field(2).asString().trimmed(), s.field(4).asString(),
                     s.field(5).asString(), s.field(6).asString(), s.field(3).asDate(), UnitaQuantita(s.field(7).asFloat())});
    return r;
}

int TOperazioniKit::VerRichPerAltriConsumi(const QString& articolo, const QString& estensione, const QDate& data)
{
    bool ok = true;
    QString m;
    int n = 0;
    // Adds whole units movement by movement, after rounding: two movements of 1.4 need 2 units,
    // not the 3 that their sum of 2.8 would give.
    for (const AltroScarico& a : altriScarichi(articolo, estensione, data, ok, m)) n += a.Unita;
    return n;
}

// Runs in two passes over the bill: the first only compares stock with need and writes nothing,
// the second consumes. A shortage in the last component is thus reported before the first one is
// touched.
bool TOperazioniKit::ElaborazioneAltriConsumi(const QString& articolo, const QString& estensione, const QDate& data,
                                              const QString& codiceElab, const QString& codiceLancio, QString& messaggio)
{
    messaggio.clear();
    QDate esclusione;
    // Refused before any counting, because VerRichPerAltriConsumi returns just a number and an
    // invalid setting would look like a need of 0.
    if (!DataEsclusioneSeriali(ctx_, esclusione, messaggio)) return false;
    const std::vector<RigaDistinta> distinta = Distinta(articolo, estensione);
    for (const RigaDistinta& r : distinta) {
        // The units counted carry the component's extension only under a kit
        // with an extension of its own.
        Parametri p{{QStringLiteral("A"), r.Componente}, {QStringLiteral("D"), data}};
        const QString est = condEstensione(QStringLiteral("ESTENSIONECODICE"),
                                           estensione.trimmed().isEmpty() ? QString() : r.Estensione, QStringLiteral("E"), p);
        plat::Statement s(&db_, &tr_);
        esegui(s,
               QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICEARTICOLO = :A AND ") + est +
                   QStringLiteral(" AND PRESENTE = 1 AND DATACREAZIONE <= :D"),
               p);
        const qint64 presenti = s.field(0).asInt64();
        s.close();
        // The need sums all the open movements of the component up to the date, so 5 units in
        // stock against movements of 4 and 2 are refused as a whole.
        if (presenti < VerRichPerAltriConsumi(r.Componente, r.Estensione, data)) {
            messaggio = QStringLiteral("Attenzione: non è possibile soddisfare tutti i movimenti altri scarichi con i seriali "
                                       "attualmente disponibili per l'articolo ") +
                        r.Componente + QLatin1Char(' ') + r.Estensione;
            return false;
        }
    }
    // CreaScaricoComponente has a savepoint per unit, which undoes only the unit that failed. This
    // outer one is needed to take back the units already consumed.
    plat::Savepoint sp(tr_, QStringLiteral("KIT_ALTRI_%1").arg(++savepoint_));
    for (const RigaDistinta& r : distinta) {
        bool ok = true;
        // The movements are read into a vector before the first write, so the serial movements
        // added in the loop do not affect the list being walked.
        for (const AltroScarico& a : altriScarichi(r.Componente, r.Estensione, data, ok, messaggio)) {
            for (int i = 0; i < a.Unita; ++i) {
                QString seriale;
                double importo = 0;
                // The movement's own date limits the choice, not the date of the run. A unit
                // created on the 8th counts as stock for a run on the 10th but cannot serve a
                // movement of the 5th, so this can fail even after the first pass succeeded.
                if (!CreaScaricoComponente(seriale, a.Articolo, a.Estensione, a.Data, a.Causale, a.NomeOperazione, a.Persona,
                                           a.Id, codiceElab, codiceLancio, messaggio, importo)) {
                    sp.rollback();
                    return false;
                }
            }
        }
        // A failed read gives an empty list, so the inner loop is skipped and the failure shows
        // only here, with the message already set by altriScarichi.
        if (!ok) {
            sp.rollback();
            return false;
        }
    }
    sp.release();
    return true;
}

} // namespace warf
