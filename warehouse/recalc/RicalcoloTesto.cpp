// The warehouse data module's single-article recalculation: the progressive
// row of one article from committed movements, and the serial figures of
// its serials, each serial in a transaction of its own. The figures come
// from the same computation as the engine's, under the text policy.
#include <iterator>
#include <optional>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoQuantita.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloSer.h"

namespace warf {

using namespace ricalcolo;

namespace {

const QString kErroreRicalcolo = QStringLiteral("Errore interno SQL. Ricalcolo fallito.");

QDate dataObbligatoria(const QString& testo)
{
    QDate d;
    if (!plat::strToDate(testo.trimmed(), d)) throw plat::DatasetError(QStringLiteral("'%1' non è una data valida").arg(testo));
    return d;
}

int interoObbligatorio(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    if (!ok) throw plat::DatasetError(QStringLiteral("'%1' non è un valore intero valido").arg(testo));
    return v;
}

// Runs a write with the given parameters on `s` (set to its transaction;
// the rows it touched in `righe`); on failure keeps the statement in
// "Errore.sql" and answers false.
bool scrivi(plat::Statement& s, const QString& sql, const quantita::Parametri& parametri, qint64* righe = nullptr)
{
    try {
        quantita::Prepara(s, sql, parametri);
        s.execute();
        if (righe) *righe = s.rowsAffected();
        return true;
    } catch (const std::exception&) {
        quantita::SalvaErroreSql(sql, parametri);
        return false;
    }
}

bool scrivi(plat::Transaction& tr, const QString& sql, const quantita::Parametri& parametri, qint64* righe = nullptr)
{
    plat::Statement s(tr.database(), &tr);
    return scrivi(s, sql, parametri, righe);
}

// The columns the single-article recalculation writes, with their
// parameters; the location last, written only when one was recovered.
struct Colonna {
    const char* nome;
    const char* parametro;
};
const Colonna kColonne[] = {
    {"QUANTITAPRESENTE", "QP"}, {"QACQUISTATA", "QA"}, {"QVENDUTA", "QV"}, {"QALTRICARICHI", "QAC"},
    {"QALTRISCARICHI", "QAS"}, {"QPRECARICATA", "QPC"}, {"QPRESCARICATA", "QPS"}, {"QUANTITADIFETT", "QD"},
    {"ULTIMOPREZZOACQUISTO", "UPA"}, {"ULTIMADATAACQUISTO", "UDA"}, {"ULTIMADATAVENDITA", "UDV"},
    {"ORDINICLI", "OCLI"}, {"ORDINIFOR", "OFOR"}, {"PREZZOMEDIO", "PM"}, {"PREZZOMEDIOPONDERATO", "PMP"},
    {"QNOECOMMERCECLI", "NECLI"}, {"QNOECOMMERCEFOR", "NEFOR"}, {"STATUSNEGATIVITA", "NEG"}, {"UBICAZIONE", "UBI"},
};
constexpr int kSenzaUbicazione = int(std::size(kColonne)) - 1;

// The write of the row: a new one whole, an existing one by its ID, with or
// without the location.
QString TestoScrittura(bool nuova, bool ubicazione)
{
    QStringList nomi, parametri;
    for (int i = 0; i < kSenzaUbicazione + (ubicazione ? 1 : 0); ++i) {
        nomi << QString::fromLatin1(kColonne[i].nome);
        parametri << QLatin1Char(':') + QString::fromLatin1(kColonne[i].parametro);
    }
    if (nuova)
        return QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, ") +
               nomi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:ID, :MAG, :IDAP, :COD, :EST, ") +
               parametri.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList assegnazioni;
    for (qsizetype i = 0; i < nomi.size(); ++i) assegnazioni << nomi[i] + QStringLiteral(" = ") + parametri[i];
    return QStringLiteral("UPDATE PROGMAG SET ") + assegnazioni.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID = :ID");
}

// The statement texts of the single-article recalculation for the settings
// read: composed once for as long as the settings stay the same, so that a
// call composes none (its statements are kept by the data module).
struct TestiTesto {
    Impostazioni impostazioni;
    // By empty extension; the write by new row and location.
    QString riga[2], aggregato[2], movimenti[2], scrittura[2][2];
};
const TestiTesto& Testi(const Istruzioni& istruzioni)
{
    thread_local std::optional<TestiTesto> testi;
    if (!testi || !(testi->impostazioni == istruzioni.impostazioni())) {
        TestiTesto t;
        t.impostazioni = istruzioni.impostazioni();
        for (int vuota = 0; vuota < 2; ++vuota) {
            t.riga[vuota] = istruzioni.RigaProgressivo(vuota);
            t.aggregato[vuota] = istruzioni.Aggregato(vuota);
            t.movimenti[vuota] = istruzioni.Movimenti(vuota);
        }
        for (int nuova = 0; nuova < 2; ++nuova)
            for (int ubicazione = 0; ubicazione < 2; ++ubicazione)
                t.scrittura[nuova][ubicazione] = TestoScrittura(nuova, ubicazione);
        testi = std::move(t);
    }
    return *testi;
}

} // namespace

bool TDataModuleWarf::RicalcoloProgMag(const QString& magazzino, const QString& idApertura, const QString& dataInizio,
                                       const QString& dataFine, const QString& codice, const QString& estensione,
                                       QString& messaggio)
{
    return RicalcoloProgMagTr(magazzino, idApertura, dataInizio, dataFine, codice, estensione, messaggio,
                              Contesto()->IBTransaction1);
}

bool TDataModuleWarf::RicalcoloProgMagTr(const QString& magazzino, const QString& idApertura,
                                         const QString& dataInizio, const QString& dataFine, const QString& codice,
                                         const QString& estensione, QString& messaggio,
                                         plat::Transaction& transazione)
{
    if (!RicalcoloProgMagV3(magazzino, idApertura, dataInizio, dataFine, codice, estensione, messaggio, transazione))
        return false;
    if (Contesto()->ValoreTabX(QStringLiteral("AbilitaSerialiKit"), false) != QStringLiteral("2")) return true;
    try {
        RicalcolaSerialiArticolo(codice, estensione);
    } catch (const std::exception& e) {
        // The row stays stored: it was committed before the serials.
        messaggio = TestoErrore(e);
        return false;
    }
    return true;
}

bool TDataModuleWarf::RicalcoloProgMagV3(const QString& magazzino, const QString& idApertura,
                                         const QString& dataInizio, const QString& dataFine, const QString& codice,
                                         const QString& estensione, QString& messaggio,
                                         plat::Transaction& transazione)
{
    messaggio.clear();
    plat::Database* db = &Contesto()->IBDatabase1;
    const Politica politica = Politica::Testo();
    const Istruzioni istruzioni(politica, Impostazioni::Leggi(*Contesto(), politica, &istruzioni_));
    const TestiTesto& testi = Testi(istruzioni);
    // The module's statements, prepared once for its life, on the
    // transaction of each step.
    const auto istruzione = [&](plat::Transaction& tr, const QString& sql) -> plat::Statement& {
        plat::Statement& s = IstruzionePerTesto(istruzioni_, *db, tr, sql);
        s.close();
        return s;
    };
    Periodo periodo;
    periodo.magazzino = interoObbligatorio(magazzino);
    periodo.idApertura = interoObbligatorio(idApertura);
    periodo.fine = QDateTime(dataObbligatoria(dataFine), QTime(0, 0));
    if (!dataInizio.trimmed().isEmpty()) {
        periodo.inizio = QDateTime(dataObbligatoria(dataInizio), QTime(0, 0));
    } else if (periodo.idApertura != 0) {
        Transazione2.restart();
        static const QString sqlApertura = SqlDataApertura();
        periodo.inizio = DataApertura(istruzione(Transazione2, sqlApertura), periodo.magazzino, periodo.idApertura);
    }
    const bool estensioneVuota = estensione.isEmpty();

    // The row as committed.
    qint64 id = 0;
    QString ubicazione;
    double giacenzaInizialeDif = 0;
    {
        Transazione2.restart();
        plat::Statement& s = istruzione(Transazione2, testi.riga[estensioneVuota]);
        istruzioni.Lega(s, periodo, codice, estensione);
        s.execQuery();
        if (!s.eof()) {
            id = s.field(0).asInt64();
            ubicazione = s.field(1).isNull() ? QString() : s.field(1).asString();
            giacenzaInizialeDif = s.field(2).isNull() ? 0.0 : s.field(2).asFloat();
        }
        s.close();
    }
    const bool esisteva = id != 0;

    // A failed read raises before anything is written.
    TValoriProgMag v;
    QString ubicazioneRecuperata;
    {
        Transazione2.restart();
        plat::Statement& aggregato = istruzione(Transazione2, testi.aggregato[estensioneVuota]);
        plat::Statement& movimenti = istruzione(Transazione2, testi.movimenti[estensioneVuota]);
        istruzioni.Calcola(aggregato, movimenti, periodo, codice, estensione, giacenzaInizialeDif, v);
        if (esisteva && ubicazione.isEmpty() && istruzioni.impostazioni().recuperoUbicazioni)
            RecuperaUbicazione(magazzino, idApertura, dataInizio, codice, estensione, ubicazioneRecuperata);
    }

    auto q = [](double x) { return Arrotonda(2, x); };
    auto p = [](double x) { return Arrotonda(3, x); };
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    const QVariant valori[] = {
        q(v.QUANTITAPRESENTE),      q(v.QACQUISTATA),       q(v.QVENDUTA),          q(v.QALTRICARICHI),
        q(v.QALTRISCARICHI),        q(v.QPRECARICATA),      q(v.QPRESCARICATA),     q(v.QUANTITADIFETT),
        p(v.ULTIMOPREZZOACQUISTO),  data(v.ULTIMADATAACQUISTO), data(v.ULTIMADATAVENDITA), q(v.ORDINICLI),
        q(v.ORDINIFOR),             p(v.PREZZOMEDIO),       p(v.PREZZOMEDIOPONDERATO), q(v.QNOECOMMERCECLI),
        q(v.QNOECOMMERCEFOR),       v.STATUSNEGATIVITA ? 1 : 0, ubicazioneRecuperata,
    };
    static_assert(std::size(valori) == std::size(kColonne));
    const bool conUbicazione = !ubicazioneRecuperata.isEmpty();

    // One statement writes the row: a new one whole, with its figures, an
    // existing one by its ID. What it writes is undone alone on failure (the
    // statement's own undo): the caller's other uncommitted work in the
    // transaction stays.
    const QString& sql = testi.scrittura[!esisteva][conUbicazione];
    quantita::Parametri par;
    for (int i = 0; i < kSenzaUbicazione + (conUbicazione ? 1 : 0); ++i)
        par.emplace_back(QString::fromLatin1(kColonne[i].parametro), valori[i]);
    if (!esisteva) {
        id = Contesto()->ValoreGeneratore(QStringLiteral("IDPROGMAGCOUNTER")).toLongLong();
        par.emplace_back(QStringLiteral("MAG"), periodo.magazzino);
        par.emplace_back(QStringLiteral("IDAP"), periodo.idApertura);
        par.emplace_back(QStringLiteral("COD"), codice);
        par.emplace_back(QStringLiteral("EST"), estensioneVuota ? QVariant() : QVariant(estensione));
    }
    par.emplace_back(QStringLiteral("ID"), id);
    qint64 scritte = 0;
    if (!scrivi(istruzione(transazione, sql), sql, par, &scritte)) {
        messaggio = kErroreRicalcolo;
        return false;
    }
    transazione.commitRetaining();
    if (scritte > 0) return true;
    // The row was read from committed data, but the given transaction's
    // snapshot is older than it (the row of an opening that a closing made
    // after the transaction started, which a commit retaining does not
    // refresh): the figures, themselves computed from committed data, are
    // written on a transaction of its own. A row gone meanwhile is a failure.
    try {
        const std::unique_ptr<plat::Transaction> proprio =
            AvviaTransazione(*db, {tpWrite, tpReadCommitted, tpRecVersion, tpNowait});
        if (!scrivi(*proprio, sql, par, &scritte) || scritte == 0) {
            proprio->rollback();
            messaggio = kErroreRicalcolo;
            return false;
        }
        proprio->commit();
    } catch (const std::exception& e) {
        messaggio = kErroreRicalcolo + QLatin1Char('\r') + TestoErrore(e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- serials

bool TDataModuleWarf::RicalcolaSerialiArticolo(const QString& codice, const QString& estensione)
{
    QStringList seriali;
    {
        plat::Transaction lettura(&Contesto()->IBDatabase1);
        lettura.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        lettura.start();
        try {
            plat::Statement s(&Contesto()->IBDatabase1, &lettura);
            s.setSql(SqlSerialiArticolo());
            seriali = SerialiArticolo(s, codice, estensione);
        } catch (...) {
            lettura.forceEnd();
            throw;
        }
        lettura.forceEnd();
    }
    for (const QString& seriale : seriali) {
        try {
            RicalcolaSeriale(seriale);
        } catch (const std::exception& e) {
            Rilancia(QStringLiteral("Fallito il ricalcolo dei progressivi seriale \"%1\":").arg(seriale) + TestoErrore(e),
                     e);
        }
    }
    return true;
}

bool TDataModuleWarf::RicalcolaSeriale(const QString& seriale)
{
    // No wait: a serial row held by another user's uncommitted change fails
    // at once and the failure is reported, instead of hanging the window.
    plat::Transaction tr(&Contesto()->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    try {
        tr.start();
        const bool ok = RicalcolaSerialeV2(seriale, tr);
        tr.commit();
        return ok;
    } catch (...) {
        if (tr.inTransaction()) tr.forceEnd();
        throw;
    }
}

bool TDataModuleWarf::RicalcolaSerialeV2(const QString& seriale, plat::Transaction& transazione)
{
    plat::Statement lettura(transazione.database(), &transazione);
    lettura.setSql(SqlLetturaSeriale());
    LetturaSeriale l;
    if (!LeggiSeriale(lettura, seriale, l)) return true;
    const FigureSeriale f = CalcolaFigureSeriale(l);
    try {
        plat::Statement scrittura(transazione.database(), &transazione);
        scrittura.setSql(SqlScritturaSeriale());
        ScriviSeriale(scrittura, seriale, f);
    } catch (const std::exception& e) {
        Rilancia(QStringLiteral("Errore interno durante l'aggiornamento della tabella SERIALI:\r") + TestoErrore(e), e);
    }
    return true;
}

} // namespace warf
