/*
 * Turns a customer order into processing rows, in two separate ways. LanciaOrdine reads the kit
 * headers among the order's rows and writes a LANCI row and a barcode row for each step of their
 * cycles, or compares an existing launch with the order. PopolaUnitaLav writes one unit for each
 * row and component, plus the steps of its chain; AzzeraUnitaLav deletes them and LettereUnitaLav
 * sums up their progress. Both builds look for existing rows, then take the order's header, write,
 * and commit at the very end, so a failure leaves nothing half made. Errors from launching,
 * building and resetting reach the caller as ErroreLavorazioni with a text to show.
 */
#include "production/lavorazioni/LavorazioniOrdine.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/data/SchemaProduzione.h"
#include "production/lavorazioni/CodiciLavorazione.h"
#include "warehouse/data/Codici.h"

namespace warf {

namespace {

using namespace lavorazioni;

// Runs single queries on a database and a transaction it only refers to, so it must not outlive
// either.
struct Lettore {
    plat::Database& db;
    plat::Transaction& tr;
    std::vector<QVariantList> righe(const QString& sql, const ParametriSql& p = {}) { return LeggiRighe(db, tr, sql, p); }
    // Returns the first column of the first row, and an invalid QVariant when there is no row.
    // CreaTabellaLanci relies on that to tell whether an object exists.
    QVariant valore(const QString& sql, const ParametriSql& p = {})
    {
        const auto r = righe(sql, p);
        return r.empty() ? QVariant() : r.front().value(0);
    }
    qint64 generatore(const char* nome)
    {
        return valore(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QString::fromLatin1(nome))).toLongLong();
    }
};

// Null and blank both become an empty string, and padding is trimmed, so codes read from different
// columns can be compared.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// The way back for writing: an empty code is stored as NULL, not as an empty string.
QVariant nulloSeVuoto(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The order's header taken on `tr`: a second user's build finds it held.
void prendiOrdine(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    plat::Statement st(&db, &tr);
    // The update changes no value, but it makes Firebird hold the row for this transaction until
    // it ends.
    st.setSql(QStringLiteral("UPDATE ORDC SET ID = ID WHERE ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    try {
        st.execute();
    } catch (const plat::DbError& e) {
        // Only a lock conflict becomes the "order in use" text; any other database error goes on
        // unchanged and gets the caller's prefix.
        if (e.isLockConflict()) throw ErroreLavorazioni(TestoOrdineInUso);
        throw;
    }
}

// A kit header together with its order row number, which crea needs to write the serial back to
// that row.
struct Testa {
    int NRiga = 0;
    TTestaLancio T;
};

// The SQL only narrows the rows down to descriptions that start with three asterisks and go on
// after them; LeggiTestaLancio decides which are valid. Article, extension and quantity come from
// that text, not from the row's own columns.
std::vector<Testa> testeOrdine(Lettore& l, qint64 id)
{
    std::vector<Testa> r;
    for (const QVariantList& v : l.righe(QStringLiteral("SELECT NRIGA, DESCRIZIONE FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID "
                                                        "AND DESCRIZIONE STARTING WITH '***' AND CHAR_LENGTH(DESCRIZIONE) > 3 "
                                                        "ORDER BY NRIGA"),
                                         {{QStringLiteral("ID"), id}})) {
        const TTestaLancio t = LeggiTestaLancio(v.value(1).toString());
        if (t.Valida) r.push_back({v.value(0).toInt(), t});
    }
    return r;
}

// The steps of a kit's cycle in their sequence; an article without
// extension matches steps stored with none or with "0".
const QString kPassiCiclo = QStringLiteral(
    "SELECT A.ID, A.CODICELAVORAZIONE, CASE WHEN TRIM(A.CHECKFINE) = '1' THEN 1 ELSE 0 END, B.CENTRODICOSTO%1 "
    "FROM DISTLAV A LEFT JOIN LAVORAZ B ON A.CODICELAVORAZIONE = B.CODICE%2 "
    "WHERE A.CODICEARTICOLO = :C AND COALESCE(NULLIF(A.ESTENSIONECODICE, '0'), '') = :E ORDER BY A.SEQUENZA, A.ID");

// Binds :C and :E of kPassiCiclo. The query turns a stored NULL or "0" into an empty string, so an
// empty extension here finds both.
ParametriSql articolo(const TTestaLancio& t)
{
    return {{QStringLiteral("C"), t.Codice}, {QStringLiteral("E"), t.Estensione}};
}

bool stessaQuantita(const QVariant& memorizzata, double testa)
{
    return !memorizzata.isNull() && std::llround(memorizzata.toDouble() * 1000) == std::llround(testa * 1000);
}

// Tells whether an existing launch still fits the order. Each step of the headers' current cycles
// must join to a launch with the same processing, cost centre and quantity, and the rows read must
// add up to the order's launches. It only reads.
bool verifica(Lettore& l, qint64 id, const std::vector<Testa>& teste, qint64 lanci,
              const std::function<void(int, const QString&)>& avanza)
{
    qint64 letti = 0;
    int n = 0;
    for (const Testa& t : teste) {
        // The counter rises before the division, so three headers report 33, 67 and 100, each
        // ahead of its own work. With no headers the loop doesn't run and nothing is divided by
        // zero.
        if (avanza) avanza(int(std::lround(100.0 * ++n / teste.size())), QStringLiteral("Verifica lanci in corso"));
        ParametriSql p = articolo(t.T);
        p.push_back({QStringLiteral("ORD"), id});
        // The first placeholder adds fields 4 to 7 from LANCI and the second adds its join. As it
        // is a left join, a step that was never launched still returns a row, with field 4 null.
        for (const QVariantList& v :
             l.righe(kPassiCiclo.arg(QStringLiteral(", L.ID, L.LAVORAZIONE, L.CENTRODICOSTO, L.QUANTITA"),
                                     QStringLiteral(" LEFT JOIN LANCI L ON L.CODICELAVORAZIONE = A.ID AND L.ORDINE = :ORD")),
                     p)) {
            ++letti;
            if (v.value(4).isNull() || testo(v.value(1)) != testo(v.value(5)) || v.value(3) != v.value(6) ||
                !stessaQuantita(v.value(7), t.T.Quantita))
                return false;
        }
    }
    // Catches launches that no current step accounts for: with five launches stored and four steps
    // read, every step may match and the result is still false. An order that has lost all its
    // headers fails here too.
    return letti == lanci;
}

// The statements a build repeats row after row, each prepared once.
struct Preparate {
    Preparate(plat::Database& db, plat::Transaction& tr) : db_(db), tr_(tr) {}
    // Creates statements on demand up to the index asked for: index 4 on an empty set makes five.
    // They are held by pointer, so a reference handed out earlier stays valid when the vector
    // grows. Each index belongs to one SQL text.
    plat::Statement& operator[](int i)
    {
        while (int(s_.size()) <= i) s_.push_back(std::make_unique<plat::Statement>(&db_, &tr_));
        return *s_[std::size_t(i)];
    }
    // The rows come back as a finished vector, so a caller can loop over them while other
    // statements of the set run.
    std::vector<QVariantList> righe(int i, const QString& sql, const ParametriSql& p) { return LeggiRighe((*this)[i], sql, p); }
    // The generator's name is put into the SQL because an identifier can't be a parameter; callers
    // pass literals. RDB$DATABASE has exactly one row, so front() is valid. Generators stand
    // outside transactions, so a rolled-back build leaves gaps in the numbers.
    qint64 generatore(int i, const char* nome)
    {
        return righe(i, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QString::fromLatin1(nome)), {})
            .front()
            .value(0)
            .toLongLong();
    }

private:
    plat::Database& db_;
    plat::Transaction& tr_;
    std::vector<std::unique_ptr<plat::Statement>> s_;
};

// Writes the launch for every step of every header. The LANCI row goes first because its new ID is
// needed by the barcode row. Committing is left to the caller.
void crea(TTabXForm* ctx, plat::Database& db, plat::Transaction& tr, Lettore& l, qint64 id, const std::vector<Testa>& teste,
          const std::function<void(int, const QString&)>& avanza)
{
    // Slots in Preparate, one for each SQL text repeated in the loops.
    enum { Passi, Lancio, Seriale, Riga, Barcode };
    const auto ordine = l.righe(QStringLiteral("SELECT CODICECLIENTE, DATACONSEGNA FROM ORDC WHERE ID = :ID"),
                                {{QStringLiteral("ID"), id}});
    const QVariant cliente = ordine.empty() ? QVariant() : nulloSeVuoto(testo(ordine.front().value(0)));
    const QVariant consegna = ordine.empty() ? QVariant() : ordine.front().value(1);
    TAmbitoScrittura ambito(db, tr);
    Preparate p(db, tr);
    int n = 0;
    for (const Testa& t : teste) {
        if (avanza) avanza(int(std::lround(100.0 * ++n / teste.size())), QStringLiteral("Creazione lanci in corso"));
        for (const QVariantList& v : p.righe(Passi, kPassiCiclo.arg(QString(), QString()), articolo(t.T))) {
            // Filled by RETURNING ID, then used as the barcode row's IDLAVORAZIONE and as the
            // source of its barcode.
            QVariant idLancio;
            // CODICELAVORAZIONE receives the ID of the DISTLAV step, while the processing code
            // goes into LAVORAZIONE. The join in verifica depends on this, as it matches
            // L.CODICELAVORAZIONE with A.ID.
            ambito.Esegui(p[Lancio],
                          QStringLiteral("INSERT INTO LANCI (ID, ORDINE, CODICEARTICOLO, ESTENSIONECODICE, CODICELAVORAZIONE, "
                                         "LAVORAZIONE, CENTRODICOSTO, QUANTITA) VALUES (GEN_ID(IDLANCICOUNTER, 1), :ORDINE, "
                                         ":CODICEARTICOLO, :ESTENSIONECODICE, :CODICELAVORAZIONE, :LAVORAZIONE, "
                                         ":CENTRODICOSTO, :QUANTITA) RETURNING ID"),
                          {{QStringLiteral("ORDINE"), id},
                           {QStringLiteral("CODICEARTICOLO"), t.T.Codice},
                           {QStringLiteral("ESTENSIONECODICE"), nulloSeVuoto(t.T.Estensione)},
                           {QStringLiteral("CODICELAVORAZIONE"), v.value(0)},
                           {QStringLiteral("LAVORAZIONE"), v.value(1)},
                           {QStringLiteral("CENTRODICOSTO"), v.value(3)},
                           {QStringLiteral("QUANTITA"), t.T.Quantita}},
                          &idLancio);
            // Field 2 is 1 for a step whose CHECKFINE is '1'. Only such a step takes a serial and
            // carries the order and article barcodes; on the others both stay NULL.
            const bool terminale = v.value(2).toInt() == 1;
            QVariant barcodeOrdine, barcodeArticolo;
            if (terminale) {
                barcodeArticolo = BarcodeArticolo(p.generatore(Seriale, "IDSERIALICOUNTER"));
                barcodeOrdine = BarcodeOrdine(id);
                // The order row gets the same article barcode as the barcode row below, which ties
                // the two together.
                ambito.Esegui(p[Riga],
                              QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :S WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                              {{QStringLiteral("S"), barcodeArticolo}, {QStringLiteral("ID"), id},
                               {QStringLiteral("N"), t.NRiga}});
            }
            // The row starts with nothing worked and the status DaIniziare. Client and delivery
            // date are copied from the order's header as read at the start of the build.
            ambito.Esegui(
                p[Barcode],
                QStringLiteral(
                    "INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, DATAORACREAZIONE, OPERATORECREAZIONE, BARCODELAVORAZIONE, "
                    "CLIENTE, ORDINE, CODICEARTICOLO, ESTENSIONECODICEARTICOLO, LAVORAZIONE, DATACONSEGNA, QUANTITA, "
                    "QUANTITALAVORATA, STATUS, TERMINALE, BARCODEORDINE, BARCODEARTICOLO) VALUES (:ID, CURRENT_TIMESTAMP, "
                    ":UTENTE, :BARCODE, :CLIENTE, :ORDINE, :ARTICOLO, :ESTENSIONE, :LAVORAZIONE, :CONSEGNA, :QUANTITA, 0, "
                    ":STATO, :TERMINALE, :BORD, :BART)"),
                {{QStringLiteral("ID"), idLancio},
                 {QStringLiteral("UTENTE"), ctx->GetNumUser()},
                 {QStringLiteral("BARCODE"), BarcodeLancio(idLancio.toLongLong())},
                 {QStringLiteral("CLIENTE"), cliente},
                 {QStringLiteral("ORDINE"), id},
                 {QStringLiteral("ARTICOLO"), t.T.Codice},
                 {QStringLiteral("ESTENSIONE"), nulloSeVuoto(t.T.Estensione)},
                 {QStringLiteral("LAVORAZIONE"), v.value(1)},
                 {QStringLiteral("CONSEGNA"), consegna},
                 {QStringLiteral("QUANTITA"), t.T.Quantita},
                 {QStringLiteral("STATO"), DaIniziare},
                 {QStringLiteral("TERMINALE"), terminale ? 1 : 0},
                 {QStringLiteral("BORD"), barcodeOrdine},
                 {QStringLiteral("BART"), barcodeArticolo}});
        }
    }
    // Called once, after the last row and before the caller's commit.
    ambito.Conferma();
}

// A transaction of the build: concurrency, no wait, rolled back unless committed.
void avvia(plat::Transaction& tr)
{
    // The parameters have to be set before start. Concurrency gives the whole build one stable
    // view of the data, and nowait makes a held row fail at once instead of blocking the user.
    tr.params = {QStringLiteral("isc_tpb_write"), QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
}

// ErroreScrittura and DbError carry their own text, which is preferred; anything else falls back
// to what().
QString testoDb(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

} // namespace

// Creates the table and its generator where they don't exist yet. Each has its own transaction and
// its own catch, so a failure of the first doesn't prevent the second. The list returned holds one
// message for each failure and is empty when both are in place.
QStringList CreaTabellaLanci(plat::Database& db)
{
    QStringList errori;
    const auto passo = [&](const QString& verifica, const QString& ddl, const QString& messaggio) {
        plat::Transaction tr(&db);
        // Declared after the transaction, so it is destroyed before it and can still close it,
        // also on the early return.
        FineTransazione fine(tr);
        try {
            tr.start();
            Lettore l{db, tr};
            if (l.valore(verifica).isValid()) return;
            plat::Statement st(&db, &tr);
            st.setSql(ddl);
            st.execute();
            // Firebird makes the new object usable by others only at commit.
            tr.commit();
        } catch (const std::exception& e) {
            errori << messaggio;
        }
    };
    passo(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LANCI'"), TestoCreazioneLanci(),
          QStringLiteral("È avvenuto un errore durante la creazione della tabella LANCI"));
    passo(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'IDLANCICOUNTER'"),
          QStringLiteral("CREATE GENERATOR IDLANCICOUNTER"),
          QStringLiteral("È avvenuto un errore durante la creazione del generatore IDLANCICOUNTER"));
    return errori;
}

// Launches the order, or checks it when it has any launch. The progress callback runs inside the
// open transaction, so during a build the order stays held while the callback works.
TEsitoLancio LanciaOrdine(TTabXForm* ctx, qint64 id, const std::function<void(int, const QString&)>& avanzamento)
{
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    FineTransazione fine(tr);
    try {
        avvia(tr);
        Lettore l{db, tr};
        const std::vector<Testa> teste = testeOrdine(l, id);
        const qint64 lanci =
            l.valore(QStringLiteral("SELECT COUNT(*) FROM LANCI WHERE ORDINE = :ID"), {{QStringLiteral("ID"), id}}).toLongLong();
        // The check ends here without taking the order's header, so it can run while another user
        // holds it.
        if (lanci > 0) return verifica(l, id, teste, lanci, avanzamento) ? TEsitoLancio::Congruente : TEsitoLancio::NonCongruente;
        // Comes after the count and before the first write. If another user's build was committed
        // after this snapshot began, the update fails under concurrency isolation, so an outdated
        // count of zero can't lead to a second launch.
        prendiOrdine(db, tr, id);
        crea(ctx, db, tr, l, id, teste, avanzamento);
        tr.commit();
        // An order without valid headers also ends here, with no rows written.
        return TEsitoLancio::Creato;
    } catch (const ErroreLavorazioni&) {
        // Passed on as it is; the handler below would put the internal error prefix before a text
        // meant for the user.
        throw;
    } catch (const std::exception& e) {
        throw ErroreLavorazioni(QStringLiteral("Errore interno durante la creazione dei lanci:\r") + testoDb(e));
    }
}

// A new launch has no text: the empty string tells the caller there is nothing to report.
QString TestoEsitoLancio(TEsitoLancio esito)
{
    switch (esito) {
    case TEsitoLancio::Congruente:
        return QStringLiteral("Il lancio risulta già effettuato e risulta essere congruente con l'ordine");
    case TEsitoLancio::NonCongruente:
        return QStringLiteral("Attenzione: Il lancio risulta già effettuato ma non risulta essere congruente con l'ordine");
    case TEsitoLancio::Creato:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------- work units

namespace {

// A step of a unit's chain: the article it makes, its processing and the
// article it consumes.
struct PassoUnita {
    QString Articolo, Lavorazione, Precedente;
};

// Converts the chain supplied by the callback, in its order, using only the first processing of
// each article and the first component of that processing.
std::vector<PassoUnita> passiDaCatena(Lettore& l, const TCatenaTuvo& catena)
{
    std::vector<PassoUnita> r;
    for (const TArticoloCatenaTuvo& a : catena) {
        // An entry without a step or a component gives no step: no value is
        // made up for it.
        if (a.Lavorazioni.empty() || a.Lavorazioni.front().Componenti.isEmpty()) continue;
        const TDistLavCatenaTuvo& p = a.Lavorazioni.front();
        // The chain carries the step's ID, so the processing code is looked up in DISTLAV. When
        // the row or its code is missing, the entry is skipped.
        const QString lav = testo(l.valore(QStringLiteral("SELECT CODICELAVORAZIONE FROM DISTLAV WHERE ID = :ID"),
                                           {{QStringLiteral("ID"), p.IdDistLav}}));
        if (lav.isEmpty()) continue;
        r.push_back({a.Codice, lav, p.Componenti.front().trimmed()});
    }
    return r;
}

// Derives the chain from the component's own cycle. What a step makes is what the next one
// consumes, and the last makes the component itself. If the steps of C consume M, S1 and S2, they
// make S1, S2 and C.
std::vector<PassoUnita> passiPropri(Lettore& l, const QString& componente)
{
    const auto passi = l.righe(QStringLiteral("SELECT A.CODICELAVORAZIONE, (SELECT FIRST 1 D.CODICECOMPONENTE FROM DISTART D "
                                              "WHERE D.IDDISTLAV = A.ID) FROM DISTLAV A WHERE A.CODICEARTICOLO = :C "
                                              "ORDER BY A.SEQUENZA, A.ID"),
                               {{QStringLiteral("C"), componente}});
    std::vector<PassoUnita> r;
    for (std::size_t k = 0; k < passi.size(); ++k) {
        const QString prodotto = k + 1 < passi.size() ? testo(passi[k + 1].value(1)) : componente;
        r.push_back({prodotto, testo(passi[k].value(0)), testo(passi[k].value(1))});
    }
    return r;
}

} // namespace

// Returns false, with nothing written, when the order already has units, and true after a build,
// even one that found no suitable rows.
bool PopolaUnitaLav(TTabXForm* ctx, qint64 id, const ComponiCatena& catena)
{
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    FineTransazione fine(tr);
    // The prefix for an error text. It follows the work, so the message names the stage that
    // failed.
    QString fase = QStringLiteral("Errore interno durante la popolazione di BARCODEUNICILAV:\r");
    try {
        avvia(tr);
        Lettore l{db, tr};
        const ParametriSql ordine{{QStringLiteral("ID"), id}};
        if (l.valore(QStringLiteral("SELECT COUNT(*) FROM UNITALAV WHERE CODICEORDINE = :ID"), ordine).toLongLong() > 0)
            return false;
        prendiOrdine(db, tr, id);
        // Splits each order row into the DISTINT components of its article, or keeps the article
        // itself when it has none. A row of 10 with components needing 2 and 1 gives units of 20
        // and 10; without components it gives one unit of 10. The row's delivery date wins over
        // the header's, and field 6 counts the component's steps in DISTLAV.
        const auto righe = l.righe(
            QStringLiteral("SELECT A.CODICECLIENTE, COALESCE(B.DATACONSEGNA, A.DATACONSEGNA), B.NRIGA, B.CODICEARTICOLO, "
                           "COALESCE(C.CODICECOMPONENTE, B.CODICEARTICOLO), "
                           "COALESCE(B.QUANTITAINCIFRE, 0) * COALESCE(C.QUANTITACOMPONENTE, 1), "
                           "(SELECT COUNT(*) FROM DISTLAV D WHERE D.CODICEARTICOLO = COALESCE(C.CODICECOMPONENTE, B.CODICEARTICOLO)) "
                           "FROM ORDC A JOIN RIGHEORDC B ON A.ID = B.CODICEDOCUMENTO "
                           "LEFT JOIN DISTINT C ON B.CODICEARTICOLO = C.CODICEARTICOLO AND "
                           "COALESCE(B.ESTENSIONECODICE, '0') = C.ESTENSIONECODICE "
                           "WHERE A.ID = :ID AND COALESCE(B.CODICEARTICOLO, '') <> '' AND COALESCE(B.QUANTITAINCIFRE, 0) > 0 "
                           "ORDER BY B.NRIGA, C.NRIGA"),
            ordine);
        TAmbitoScrittura ambito(db, tr);
        enum { GenUnita, GenPasso, Passo, Unita };
        Preparate p(db, tr);
        // A component's chain is the same on every row that needs it.
        std::map<QString, std::vector<PassoUnita>> catene;
        for (const QVariantList& r : righe) {
            // The number is drawn before anything is written, because the step rows refer to the
            // unit and are inserted ahead of it.
            const qint64 unita = p.generatore(GenUnita, "CODICEUNITALAVCOUNTER");
            const QString componente = testo(r.value(4));
            const int totLav = r.value(6).toInt();
            auto trovata = catene.find(componente);
            if (trovata == catene.end()) {
                std::vector<PassoUnita> passi;
                // With exactly one step the chain comes from the callback, with more it comes from
                // the component's own cycle, and with none it stays empty.
                if (totLav == 1) {
                    TCatenaTuvo c;
                    if (catena) catena(componente, c);
                    passi = passiDaCatena(l, c);
                } else if (totLav > 1) {
                    passi = passiPropri(l, componente);
                }
                // An empty chain is remembered as well, so the callback isn't asked again for the
                // same component.
                trovata = catene.emplace(componente, std::move(passi)).first;
            }
            const std::vector<PassoUnita>& passi = trovata->second;
            // Set again for each row, since the previous round left the text of the unit stage.
            fase = QStringLiteral("Errore interno durante la popolazione di BARCODEUNICILAV:\r");
            for (const PassoUnita& passo : passi) {
                // One number serves as both the step's ID and the source of its barcode. Numbers
                // are drawn in chain order, and LettereUnitaLav sorts by that barcode.
                const qint64 valore = p.generatore(GenPasso, "BARCODELAVUNITACOUNTER");
                ambito.Esegui(
                    p[Passo],
                    QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, DATAORACREAZIONE, OPERATORECREAZIONE, "
                                   "BARCODELAVORAZIONE, CLIENTE, ORDINE, CODICEARTICOLO, LAVORAZIONE, DATACONSEGNA, QUANTITA, "
                                   "STATUS, IDUNITALAV, ARTICOLOPRECEDENTE) VALUES (:IDLAVORAZIONE, CURRENT_TIMESTAMP, "
                                   ":OPERATORECREAZIONE, :BARCODELAVORAZIONE, :CLIENTE, :ORDINE, :CODICEARTICOLO, :LAVORAZIONE, "
                                   ":DATACONSEGNA, :QUANTITA, :STATUS, :IDUNITALAV, :ARTICOLOPRECEDENTE)"),
                    {{QStringLiteral("IDLAVORAZIONE"), valore},
                     {QStringLiteral("OPERATORECREAZIONE"), ctx->GetNumUser()},
                     {QStringLiteral("BARCODELAVORAZIONE"), BarcodeStepUnita(valore)},
                     {QStringLiteral("CLIENTE"), nulloSeVuoto(testo(r.value(0)))},
                     {QStringLiteral("ORDINE"), id},
                     {QStringLiteral("CODICEARTICOLO"), nulloSeVuoto(passo.Articolo)},
                     {QStringLiteral("LAVORAZIONE"), nulloSeVuoto(passo.Lavorazione)},
                     {QStringLiteral("DATACONSEGNA"), r.value(1)},
                     {QStringLiteral("QUANTITA"), r.value(5)},
                     {QStringLiteral("STATUS"), DaIniziare},
                     {QStringLiteral("IDUNITALAV"), unita},
                     {QStringLiteral("ARTICOLOPRECEDENTE"), nulloSeVuoto(passo.Precedente)}});
            }
            fase = QStringLiteral("Errore interno durante la creazione delle unità di lavorazione:\r");
            // The unit is written even when it has no steps; PRESENTECATENA is then 0.
            ambito.Esegui(p[Unita],
                          TestoInserimento(QStringLiteral("UNITALAV"),
                                           {QStringLiteral("CODICEUNITALAV"), QStringLiteral("CODICEORDINE"),
                                            QStringLiteral("RIGAORDINE"), QStringLiteral("ARTICOLO"),
                                            QStringLiteral("COMPONENTE"), QStringLiteral("DATACONSEGNA"),
                                            QStringLiteral("QUANTITARICHIESTA"), QStringLiteral("PRESENTECATENA")}),
                          {{QStringLiteral("CODICEUNITALAV"), unita},
                           {QStringLiteral("CODICEORDINE"), id},
                           {QStringLiteral("RIGAORDINE"), r.value(2)},
                           {QStringLiteral("ARTICOLO"), testo(r.value(3))},
                           {QStringLiteral("COMPONENTE"), componente},
                           {QStringLiteral("DATACONSEGNA"), r.value(1)},
                           {QStringLiteral("QUANTITARICHIESTA"), r.value(5)},
                           {QStringLiteral("PRESENTECATENA"), passi.empty() ? 0 : 1}});
        }
        ambito.Conferma();
        tr.commit();
        return true;
    } catch (const ErroreLavorazioni&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroreLavorazioni(fase + testoDb(e));
    }
}

// Both deletes share one transaction, so steps and units disappear together or not at all.
// Afterwards PopolaUnitaLav finds no units and can build them anew.
void AzzeraUnitaLav(TTabXForm* ctx, qint64 id)
{
    try {
        EseguiInTransazione(ctx->IBDatabase1, [&](plat::Statement& s) {
            for (const char* sql : {"DELETE FROM BARCODEUNICILAV WHERE ORDINE = :ID",
                                    "DELETE FROM UNITALAV WHERE CODICEORDINE = :ID"}) {
                ImpostaIstruzione(s, QString::fromLatin1(sql), {{QStringLiteral("ID"), id}});
                s.execute();
            }
        });
    } catch (const std::exception& e) {
        throw ErroreLavorazioni(QStringLiteral("Errore interno durante l'azzeramento:\r") + testoDb(e));
    }
}

// Returns one letter for each unit passed, in the same order and without gaps. The window relies
// on this to match letters with grid rows by index.
QStringList LettereUnitaLav(plat::Database& db, qint64 id, const QList<qint64>& unita)
{
    TransazioneLettura tl(&db);
    plat::Statement st(&db, tl.get());
    st.setSql(QStringLiteral("SELECT STATUS FROM BARCODEUNICILAV WHERE ORDINE = :ID AND IDUNITALAV = :U "
                             "ORDER BY BARCODELAVORAZIONE"));
    QStringList r;
    for (qint64 u : unita) {
        // The same statement runs for every unit, so the old parameters are cleared first and the
        // cursor is closed after reading.
        st.clearParams();
        st.setParam(QStringLiteral("ID"), id);
        st.setParam(QStringLiteral("U"), u);
        QStringList stati;
        for (st.execQuery(); !st.eof(); st.next()) stati << st.field(0).asString().trimmed();
        st.close();
        // A unit without steps passes an empty list and still adds its entry, which keeps the
        // indexes aligned.
        r << LetteraUnita(stati);
    }
    return r;
}

} // namespace warf
