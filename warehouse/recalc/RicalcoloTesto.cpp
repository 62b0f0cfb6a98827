// The warehouse data module's single-article recalculation: the progressive
// row of one article from committed movements, and the serial figures of
// its serials, each serial in a transaction of its own. The figures come
// from the same computation as the engine's, under the text policy.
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

// Runs a write with the given parameters (the rows it touched in `righe`);
// on failure keeps the statement in "Errore.sql" and answers false.
bool scrivi(plat::Transaction& tr, const QString& sql, const quantita::Parametri& parametri, qint64* righe = nullptr)
{
    try {
        plat::Statement s(tr.database(), &tr);
        quantita::Prepara(s, sql, parametri);
        s.execute();
        if (righe) *righe = s.rowsAffected();
        return true;
    } catch (const std::exception&) {
        quantita::SalvaErroreSql(sql, parametri);
        return false;
    }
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
    const Istruzioni istruzioni(politica, Impostazioni::Leggi(*Contesto(), politica));
    Periodo periodo;
    periodo.magazzino = interoObbligatorio(magazzino);
    periodo.idApertura = interoObbligatorio(idApertura);
    periodo.fine = QDateTime(dataObbligatoria(dataFine), QTime(0, 0));
    if (!dataInizio.trimmed().isEmpty()) {
        periodo.inizio = QDateTime(dataObbligatoria(dataInizio), QTime(0, 0));
    } else if (periodo.idApertura != 0) {
        Transazione2.restart();
        plat::Statement s(db, &Transazione2);
        s.setSql(SqlDataApertura());
        periodo.inizio = DataApertura(s, periodo.magazzino, periodo.idApertura);
    }
    const bool estensioneVuota = estensione.isEmpty();

    // The row as committed.
    qint64 id = 0;
    QString ubicazione;
    double giacenzaInizialeDif = 0;
    {
        Transazione2.restart();
        plat::Statement s(db, &Transazione2);
        s.setSql(istruzioni.RigaProgressivo(estensioneVuota));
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
        plat::Statement aggregato(db, &Transazione2);
        aggregato.setSql(istruzioni.Aggregato(estensioneVuota));
        plat::Statement movimenti(db, &Transazione2);
        movimenti.setSql(istruzioni.Movimenti(estensioneVuota));
        istruzioni.Calcola(aggregato, movimenti, periodo, codice, estensione, giacenzaInizialeDif, v);
        if (esisteva && ubicazione.isEmpty() && istruzioni.impostazioni().recuperoUbicazioni)
            RecuperaUbicazione(magazzino, idApertura, dataInizio, codice, estensione, ubicazioneRecuperata);
    }

    auto q = [](double x) { return Arrotonda(2, x); };
    auto p = [](double x) { return Arrotonda(3, x); };
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    struct Colonna {
        const char* nome;
        const char* parametro;
        QVariant valore;
    };
    std::vector<Colonna> colonne{
        {"QUANTITAPRESENTE", "QP", q(v.QUANTITAPRESENTE)},    {"QACQUISTATA", "QA", q(v.QACQUISTATA)},
        {"QVENDUTA", "QV", q(v.QVENDUTA)},                    {"QALTRICARICHI", "QAC", q(v.QALTRICARICHI)},
        {"QALTRISCARICHI", "QAS", q(v.QALTRISCARICHI)},       {"QPRECARICATA", "QPC", q(v.QPRECARICATA)},
        {"QPRESCARICATA", "QPS", q(v.QPRESCARICATA)},         {"QUANTITADIFETT", "QD", q(v.QUANTITADIFETT)},
        {"ULTIMOPREZZOACQUISTO", "UPA", p(v.ULTIMOPREZZOACQUISTO)},
        {"ULTIMADATAACQUISTO", "UDA", data(v.ULTIMADATAACQUISTO)},
        {"ULTIMADATAVENDITA", "UDV", data(v.ULTIMADATAVENDITA)}, {"ORDINICLI", "OCLI", q(v.ORDINICLI)},
        {"ORDINIFOR", "OFOR", q(v.ORDINIFOR)},                {"PREZZOMEDIO", "PM", p(v.PREZZOMEDIO)},
        {"PREZZOMEDIOPONDERATO", "PMP", p(v.PREZZOMEDIOPONDERATO)},
        {"QNOECOMMERCECLI", "NECLI", q(v.QNOECOMMERCECLI)},   {"QNOECOMMERCEFOR", "NEFOR", q(v.QNOECOMMERCEFOR)},
        {"STATUSNEGATIVITA", "NEG", v.STATUSNEGATIVITA ? 1 : 0},
    };
    if (!ubicazioneRecuperata.isEmpty()) colonne.push_back({"UBICAZIONE", "UBI", ubicazioneRecuperata});

    // One statement writes the row: a new one whole, with its figures, an
    // existing one by its ID. What it writes is undone alone on failure (the
    // statement's own undo): the caller's other uncommitted work in the
    // transaction stays.
    QString sql;
    quantita::Parametri par;
    QStringList nomi, parametri;
    for (const Colonna& c : colonne) {
        nomi << QString::fromLatin1(c.nome);
        parametri << QLatin1Char(':') + QString::fromLatin1(c.parametro);
        par.emplace_back(QString::fromLatin1(c.parametro), c.valore);
    }
    if (!esisteva) {
        id = Contesto()->ValoreGeneratore(QStringLiteral("IDPROGMAGCOUNTER")).toLongLong();
        sql = QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, ") +
              nomi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:ID, :MAG, :IDAP, :COD, :EST, ") +
              parametri.join(QStringLiteral(", ")) + QLatin1Char(')');
        par.emplace_back(QStringLiteral("MAG"), periodo.magazzino);
        par.emplace_back(QStringLiteral("IDAP"), periodo.idApertura);
        par.emplace_back(QStringLiteral("COD"), codice);
        par.emplace_back(QStringLiteral("EST"), estensioneVuota ? QVariant() : QVariant(estensione));
    } else {
        QStringList assegnazioni;
        for (qsizetype i = 0; i < nomi.size(); ++i) assegnazioni << nomi[i] + QStringLiteral(" = ") + parametri[i];
        sql = QStringLiteral("UPDATE PROGMAG SET ") + assegnazioni.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE ID = :ID");
    }
    par.emplace_back(QStringLiteral("ID"), id);
    qint64 scritte = 0;
    if (!scrivi(transazione, sql, par, &scritte)) {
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
