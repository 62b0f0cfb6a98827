#include "warehouse/data/DMWarf.h"

#include "platform/db/Statement.h"

#include <QGuiApplication>
#include <QScreen>

#include "framework/context/parametri/TabXDati.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "warehouse/data/SupportoPrezzi.h"

namespace warf {

namespace {

const QString kACapo = QStringLiteral("\r\n");

// A warehouse or opening code as a bound value: only whole numbers name a
// row; anything else matches none.
QVariant codiceIntero(const QString& testo, bool& valido)
{
    bool ok = false;
    const qint64 v = testo.trimmed().toLongLong(&ok);
    valido = ok;
    return ok ? QVariant(v) : QVariant();
}

// One statement in a short transaction of its own, committed.
void eseguiSql(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execQuery();
        st.close();
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

qint64 contaRighe(plat::Database& db, const QString& tabella)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(tabella));
        st.execQuery();
        const qint64 n = st.field(0).asInt64();
        st.close();
        tr.commit();
        return n;
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

void creaTabella(plat::Database& db, const TableDecl& t)
{
    Schema s;
    TableDecl& d = s.table(t.name);
    d = t;
    applySchema(db, s);
}

QString elencoColonne(const TableDecl& t)
{
    QStringList n;
    for (const ColumnDecl& c : t.columns) n << c.name;
    return n.join(QStringLiteral(", "));
}

void errore(const QString& testo, const QString& dettaglio)
{
    plat::messageDlg(testo + kACapo + kACapo + dettaglio, plat::MsgType::Error, plat::mbOK);
}

QString testoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

const QString kMsgAzzeramento = QStringLiteral("Errore interno durante l'azzeramento della tabella temporanea TMPPROGMAG");
const QString kMsgCreazioneTmp = QStringLiteral("Errore interno durante la creazione della tabella temporanea TMPPROGMAG");
const QString kMsgRiversamentoTmp =
    QStringLiteral("Errore interno durante il riversamento dati nella tabella temporanea TMPPROGMAG");
const QString kMsgRistrutturazione = QStringLiteral("Errore interno durante la ristrutturazione di PROGMAG");
const QString kMsgCreazioneProgMag = QStringLiteral("Errore interno durante la creazione della tabella PROGMAG");
const QString kMsgRiversamentoProgMag = QStringLiteral("Errore interno durante il riversamento dati nella tabella PROGMAG");
const QString kMsgCreazioneAperture = QStringLiteral("Errore interno durante la creazione della tabella APERTURAMAG");

// Puts back the progressive table of the old structure from the work copy,
// after a failed step left it missing or half built. Nothing of the copy is
// touched; when this fails too, the copy still holds every row and the next
// run starts from it.
void ripristinaProgMagStorica(plat::Database& db)
{
    try {
        if (EsisteTabella(QStringLiteral("PROGMAG"), db)) eseguiSql(db, QStringLiteral("DROP TABLE PROGMAG"));
        const TableDecl vecchia = DichiarazioneProgMagStorica(QStringLiteral("PROGMAG"), QStringLiteral("PROGMAG_CHIAVEPRIMARIA"));
        creaTabella(db, vecchia);
        const QString colonne = elencoColonne(vecchia);
        eseguiSql(db, QStringLiteral("INSERT INTO PROGMAG (") + colonne + QStringLiteral(") SELECT ") + colonne +
                          QStringLiteral(" FROM TMPPROGMAG"));
    } catch (const std::exception&) {
    }
}

// Rebuilds PROGMAG with the opening columns, keeping every row (opening 0).
// The work copy TMPPROGMAG is never dropped while it may hold rows that
// PROGMAG lacks; a step that fails after the old table was dropped puts the
// old table back from the copy.
bool ristrutturaProgMag(plat::Database& db)
{
    const QString tmp = QStringLiteral("TMPPROGMAG");
    const TableDecl storica = DichiarazioneProgMagStorica(tmp, QStringLiteral("TMPPROGMAG_CHIAVEPRIMARIA"));
    const QString colonne = elencoColonne(storica);

    bool progEsiste = false, tmpEsiste = false;
    qint64 nProg = 0, nTmp = 0;
    try {
        progEsiste = EsisteTabella(QStringLiteral("PROGMAG"), db);
        tmpEsiste = EsisteTabella(tmp, db);
        if (progEsiste) nProg = contaRighe(db, QStringLiteral("PROGMAG"));
        if (tmpEsiste) nTmp = contaRighe(db, tmp);
    } catch (const std::exception& e) {
        errore(kMsgAzzeramento, testoErrore(e));
        return false;
    }

    // A copy left by an interrupted run that holds more rows than PROGMAG
    // (or PROGMAG is gone) is the only complete set of rows: it is resumed
    // from, never dropped.
    const bool daCopia = tmpEsiste && (!progEsiste || nProg < nTmp);
    if (daCopia && progEsiste) {
        errore(kMsgAzzeramento, QStringLiteral("La tabella TMPPROGMAG contiene %1 righe e PROGMAG solo %2: "
                                               "TMPPROGMAG non viene eliminata.")
                                    .arg(nTmp)
                                    .arg(nProg));
        return false;
    }

    if (!daCopia) {
        if (tmpEsiste) {
            try {
                eseguiSql(db, QStringLiteral("DROP TABLE TMPPROGMAG"));
            } catch (const std::exception& e) {
                errore(kMsgAzzeramento, testoErrore(e));
                return false;
            }
        }
        try {
            creaTabella(db, storica);
        } catch (const std::exception& e) {
            errore(kMsgCreazioneTmp, testoErrore(e));
            return false;
        }
        if (progEsiste) {
            try {
                eseguiSql(db, QStringLiteral("INSERT INTO TMPPROGMAG (") + colonne + QStringLiteral(") SELECT ") +
                                  colonne + QStringLiteral(" FROM PROGMAG"));
                // The old table goes only once the copy holds all its rows.
                const qint64 copiate = contaRighe(db, tmp);
                const qint64 origine = contaRighe(db, QStringLiteral("PROGMAG"));
                if (copiate != origine)
                    throw plat::DbError(QStringLiteral("Copiate %1 righe su %2").arg(copiate).arg(origine));
            } catch (const std::exception& e) {
                errore(kMsgRiversamentoTmp, testoErrore(e));
                return false;
            }
            try {
                eseguiSql(db, QStringLiteral("DROP TABLE PROGMAG"));
            } catch (const std::exception& e) {
                errore(kMsgRistrutturazione, testoErrore(e));
                return false;
            }
        }
    }

    // From here PROGMAG is missing and TMPPROGMAG holds every row.
    try {
        // The table, then each index in a statement of its own: an index
        // name already taken elsewhere in the archive is a failure here,
        // not an index silently left out.
        TableDecl nuova = DichiarazioneProgMag();
        const std::vector<IndexDecl> indici = nuova.indexes;
        nuova.indexes.clear();
        creaTabella(db, nuova);
        for (const IndexDecl& i : indici) {
            // The unique key is the schema applier's, which first merges
            // the rows that repeat it.
            if (i.unique) continue;
            QStringList colonneIndice;
            for (const QString& c : i.columns) colonneIndice << checkedIdentifier(c);
            eseguiSql(db, QStringLiteral("CREATE INDEX ") + checkedIdentifier(i.name) + QStringLiteral(" ON PROGMAG (") +
                              colonneIndice.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
    } catch (const std::exception& e) {
        ripristinaProgMagStorica(db);
        errore(kMsgCreazioneProgMag, testoErrore(e));
        return false;
    }
    try {
        eseguiSql(db, QStringLiteral("INSERT INTO PROGMAG (") + colonne +
                          QStringLiteral(", IDAPERTURA, STATUSNEGATIVITA) SELECT ") + colonne +
                          QStringLiteral(", 0, 0 FROM TMPPROGMAG"));
        const qint64 riversate = contaRighe(db, QStringLiteral("PROGMAG"));
        const qint64 copia = contaRighe(db, tmp);
        if (riversate != copia)
            throw plat::DbError(QStringLiteral("Riversate %1 righe su %2").arg(riversate).arg(copia));
    } catch (const std::exception& e) {
        ripristinaProgMagStorica(db);
        errore(kMsgRiversamentoProgMag, testoErrore(e));
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- creation

TDataModuleWarf::TDataModuleWarf(TTabXForm** slotContesto, QObject* owner) : TDataModuleBase(slotContesto, owner)
{
    TTabXForm* ctx = Contesto();
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    StoProc1.setDatabase(&ctx->IBDatabase1);
    StoProc1.setTransaction(&Transazione2);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
    QueryListino.setDatabase(&ctx->IBDatabase2);
    QueryListino.setTransaction(&ctx->IBTransaction2);
    AggiornaArchivioListino(ctx->IBDatabase2);

    MagazzinoCorrente = ctx->CaricaParametro(QStringLiteral("MagazzinoCorrente"));
    if (MagazzinoCorrente.isEmpty()) MagazzinoCorrente = QStringLiteral("0");
    IDAperturaCorrente = QStringLiteral("0");

    // The newest opening, as committed now, on the attachment's read
    // transaction (read-only, read committed, already open): a window's
    // opening starts no transaction for it, and the main one starts at its
    // own first use. An archive without the openings table yet
    // (DiagnosticaApertureMag creates it) keeps "0" rather than making
    // every window of the module unopenable.
    try {
        IDAperturaCorrente = ultimaApertura(MagazzinoCorrente, ctx->IBDatabase1.readTransaction());
    } catch (const std::exception&) {
        IDAperturaCorrente = QStringLiteral("0");
    }

    // The module's settings by one read; should it fail, each is read by
    // itself, a failed one taken as empty.
    static const QStringList nomiTabX = {
        QStringLiteral("Decimali"),           QStringLiteral("DecimaliImportiTot"), QStringLiteral("DataIniArrotondTestoDoc"),
        QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("SommaPrecarichi"), QStringLiteral("SommaOrdF"),
        QStringLiteral("SottraiPrescarichi"), QStringLiteral("SottraiOrdC"),        QStringLiteral("SottraiDifettosi"),
        QStringLiteral("ImmaginiCollegateA"), QStringLiteral("TipoQtaVendita"),
    };
    std::map<QString, QString> tabx;
    try {
        tabx = ctx->ValoriTabX(nomiTabX);
    } catch (const std::exception&) {
        for (const QString& n : nomiTabX) tabx[n] = valoreTabXContesto(n);
    }
    auto valore = [&tabx](const char* nome) { return tabx[QString::fromLatin1(nome)]; };
    Decimali = LeggiDecimali(valore("Decimali"));
    DecimaliImportiTot = LeggiDecimali(valore("DecimaliImportiTot"));
    DataIniArrotondTestoDoc = valore("DataIniArrotondTestoDoc");
    FormatoEditazione = QStringLiteral("0.") + QString(Decimali, QLatin1Char('#'));
    FormatoVisualizzazione = QStringLiteral(",0.") + QString(Decimali, QLatin1Char('0'));
    ModelloPersonalizzazioni = valore("ModelloPersonalizzazioni");
    if (ModelloPersonalizzazioni.isEmpty()) ModelloPersonalizzazioni = QStringLiteral("BASE");
    SommaPrecarichi = LeggiInterruttore(valore("SommaPrecarichi"));
    SommaOrdF = LeggiInterruttore(valore("SommaOrdF"));
    SottraiPrescarichi = LeggiInterruttore(valore("SottraiPrescarichi"));
    SottraiOrdC = LeggiInterruttore(valore("SottraiOrdC"));
    SottraiDifettosi = LeggiInterruttore(valore("SottraiDifettosi"));

    const QString immagini = valore("ImmaginiCollegateA");
    static const QStringList nomiImmagini = {
        QStringLiteral("CODICE2"),          QStringLiteral("CODICE3"),          QStringLiteral("CLASSIFICAZIONE1"),
        QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("CLASSIFICAZIONE3"), QStringLiteral("CLASSIFICAZIONE4"),
        QStringLiteral("CLASSIFICAZIONE5"), QStringLiteral("CLASSIFICAZIONE6"), QStringLiteral("IMMAGINELIBERA"),
    };
    ImmaginiCollegateA = int(nomiImmagini.indexOf(immagini)) + 1;  // 0 when not listed
    TipoQtaVendita = valore("TipoQtaVendita") == QLatin1String("Quantita") ? 1 : 0;
}

TDataModuleWarf::~TDataModuleWarf()
{
    QueryAux1.close();
    QueryAux2.close();
    QueryListino.close();
    StoProc1.close();
}

QString TDataModuleWarf::valoreTabXContesto(const QString& nome)
{
    try {
        return Contesto()->ValoreTabX(nome, false);
    } catch (const std::exception&) {
        return QString();
    }
}

bool TDataModuleWarf::LeggiInterruttore(const QString& valore)
{
    const QString t = valore.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    double v = 0;
    if (!t.isEmpty() && plat::strToFloat(t, v)) return v != 0;
    return false;
}

int TDataModuleWarf::LeggiDecimali(const QString& valore)
{
    bool ok = false;
    const int n = valore.trimmed().toInt(&ok);
    // Rounding takes at most 9 decimals.
    return ok && n >= 0 && n <= 9 ? n : 2;
}

// ---------------------------------------------------------------- warehouse and opening

namespace {
const char* const kSqlUltimaApertura = "SELECT IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAGAZZINO "
                                       "ORDER BY DATAAPERTURA DESC NULLS LAST, IDAPERTURA DESC";
} // namespace

QString TDataModuleWarf::ultimaApertura(const QString& magazzino, plat::Transaction& tr)
{
    bool valido = false;
    const QVariant mag = codiceIntero(magazzino, valido);
    if (!valido) return QStringLiteral("0");
    // Read at every window's opening: kept prepared by the call context,
    // which the windows of one call share.
    TTabXForm* ctx = Contesto();
    plat::Statement& st = IstruzioneTenuta(*ctx, ctx->IBDatabase1, tr, QString::fromLatin1(kSqlUltimaApertura));
    st.setParam(QStringLiteral("MAGAZZINO"), mag);
    st.execQuery();
    const QString id = st.eof() ? QString() : st.field(0).asString();
    st.close();
    return id.isEmpty() ? QStringLiteral("0") : id;
}

QString TDataModuleWarf::UltimaAperturaMagazzino(const QString& magazzino)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    return ultimaApertura(magazzino, ctx->IBTransaction1);
}

QString TDataModuleWarf::UltimaAperturaMagazzino(const QString& magazzino, plat::Transaction& tr)
{
    bool valido = false;
    const QVariant mag = codiceIntero(magazzino, valido);
    if (!valido) return QStringLiteral("0");
    // Kept by the call context, as the opening's own read: a job's modules
    // come and go on a context that may outlive them (the library's held
    // calls), and the next job finds it prepared.
    TTabXForm* ctx = Contesto();
    plat::Statement& st = IstruzioneTenuta(*ctx, ctx->IBDatabase1, tr, QString::fromLatin1(kSqlUltimaApertura));
    st.setParam(QStringLiteral("MAGAZZINO"), mag);
    st.execQuery();
    const QString id = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    st.close();
    return id.isEmpty() ? QStringLiteral("0") : id;
}

void TDataModuleWarf::rileggiApertura(int magazzino)
{
    bool valido = false;
    const QVariant corrente = codiceIntero(MagazzinoCorrente, valido);
    if (!valido || corrente.toInt() != magazzino) return;
    // Under the hold no closing of the warehouse runs: what a closing
    // made is committed, and a read of committed data sees it.
    QString nuova;
    LeggiRiga(Contesto()->IBDatabase1, QString::fromLatin1(kSqlUltimaApertura), {{QStringLiteral("MAGAZZINO"), corrente}},
              [&nuova](const plat::Statement& s) { nuova = TestoCampo(s, "IDAPERTURA"); });
    if (nuova.isEmpty()) nuova = QStringLiteral("0");
    if (nuova == IDAperturaCorrente) return;
    IDAperturaCorrente = nuova;
    SettaValoreTabX(QStringLiteral("IDAperturaCorrente"), IDAperturaCorrente, false);
}

std::unique_ptr<TPresaMagazzino> TDataModuleWarf::PresaMovimenti(int magazzino)
{
    auto presa = std::make_unique<TPresaMagazzino>(Contesto()->IBDatabase1, magazzino);
    rileggiApertura(magazzino);
    return presa;
}

std::unique_ptr<TPresaMagazzino> TDataModuleWarf::ProvaPresaMovimenti(int magazzino, QString& messaggio)
{
    auto presa = TPresaMagazzino::Prova(Contesto()->IBDatabase1, magazzino, messaggio);
    if (!presa) return presa;
    try {
        rileggiApertura(magazzino);
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno: impossibile leggere l'apertura corrente del magazzino\r") +
                    QString::fromUtf8(e.what());
        return nullptr;
    }
    return presa;
}

void TDataModuleWarf::SettaMagazzinoCorrente(const QString& codice)
{
    TTabXForm* ctx = Contesto();
    ctx->ScriviParametroQorvine(ctx->Ditta, QStringLiteral("MagazzinoCorrente"), codice);
    MagazzinoCorrente = codice;
    CheckUltimaApertura();
}

bool TDataModuleWarf::VerificaMagazzinoCorrente(QString& messaggio, QString* descrizione)
{
    if (descrizione) descrizione->clear();
    const QString seguito = kACapo + QStringLiteral("Andare in Magazzino - Magazzino corrente");
    if (MagazzinoCorrente.isEmpty()) {
        messaggio = QStringLiteral("Attenzione: non è stato impostato un magazzino.") + seguito;
        return false;
    }
    bool trovato = false;
    bool valido = false;
    const QVariant codice = codiceIntero(MagazzinoCorrente, valido);
    if (valido) {
        try {
            // In the attachment's read-committed transaction: a warehouse
            // created meanwhile counts, and no snapshot is started for one
            // read.
            plat::Database& db = Contesto()->IBDatabase1;
            plat::Statement st(&db, &db.readTransaction());
            st.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI WHERE CODICE = :CODICE"));
            st.setParam(QStringLiteral("CODICE"), codice);
            st.execQuery();
            trovato = !st.eof() && !st.field(0).asString().isEmpty();
            if (trovato && descrizione) *descrizione = st.field(1).asString();
            st.close();
        } catch (const std::exception&) {
            trovato = false;
        }
    }
    if (!trovato) {
        messaggio = QStringLiteral("Attenzione: non è stato impostato un magazzino valido.") + seguito;
        return false;
    }
    return true;
}

// The newest opening of the current warehouse as committed now, into
// IDAperturaCorrente and, when it changed, into the setting of that name;
// none of the reads and writes leaves a transaction open behind it.
bool TDataModuleWarf::CheckUltimaApertura()
{
    QString nuova;
    try {
        // The module's own transaction ends here, as it always has (what
        // follows sees what others committed); the newest opening is read
        // as committed now on the attachment's read transaction, so that no
        // snapshot is left open for one read while the window waits.
        if (Transazione2.inTransaction()) Transazione2.rollback();
        nuova = ultimaApertura(MagazzinoCorrente, Contesto()->IBDatabase1.readTransaction());
    } catch (const std::exception&) {
        return false;
    }
    if (nuova == IDAperturaCorrente) return true;
    IDAperturaCorrente = nuova;
    return SettaValoreTabX(QStringLiteral("IDAperturaCorrente"), IDAperturaCorrente, false);
}

void TDataModuleWarf::DescrizioneMagazzinoCorrente(QString& descrizione)
{
    descrizione.clear();
    bool valido = false;
    const QVariant codice = codiceIntero(MagazzinoCorrente, valido);
    if (!valido) return;
    try {
        QueryAux1.setSql(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI WHERE CODICE = :CODICE"));
        QueryAux1.setParam(QStringLiteral("CODICE"), codice);
        descrizione = prezzi::PrimoValore(QueryAux1);
    } catch (const std::exception&) {
        descrizione.clear();
    }
}

// ---------------------------------------------------------------- opening structure

bool TDataModuleWarf::DiagnosticaApertureMag()
{
    plat::Database& db = Contesto()->IBDatabase1;
    if (!EsisteCampo(db, QStringLiteral("PROGMAG"), QStringLiteral("IDAPERTURA"))) {
        const int r = plat::messageDlg(
            QStringLiteral("Attenzione: la tabella PROGMAG non è aggiornata. Procedere all'aggiornamento?") + kACapo +
                QStringLiteral("(Non consentendo l'aggiornamento, non sarà possibile aprire l'anagrafica di magazzino)"),
            plat::MsgType::Warning, plat::mbYesNo);
        if (r != plat::mrYes) return false;
        if (!ristrutturaProgMag(db)) return false;
    }
    bool apertureEsiste = false;
    try {
        apertureEsiste = EsisteTabella(QStringLiteral("APERTUREMAG"), db);
    } catch (const std::exception&) {
        apertureEsiste = false;
    }
    if (!apertureEsiste) {
        plat::messageDlg(QStringLiteral("Creazione tabella APERTUREMAG"), plat::MsgType::Information, plat::mbOK);
        try {
            creaTabella(db, DichiarazioneApertureMag());
        } catch (const std::exception& e) {
            errore(kMsgCreazioneAperture, testoErrore(e));
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- company settings

void TDataModuleWarf::ValoreTabX(const QString& nome, bool perUtente, QString& testo)
{
    testo = ValoreTabX(nome, perUtente);
}

QString TDataModuleWarf::ValoreTabX(const QString& nome, bool perUtente)
{
    try {
        TTabXForm* ctx = Contesto();
        ctx->IBTransaction1.startIfNeeded();
        return LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome,
                         perUtente, &istruzioni_);
    } catch (const std::exception&) {
        for (const auto& st : std::as_const(istruzioni_)) st->close();
        return QString();
    }
}

bool TDataModuleWarf::SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    const QString filtro = perUtente ? QStringLiteral(" AND UTENTE = :UTENTE") : QString();
    const QVariant valore = testo.isEmpty() ? QVariant() : QVariant(ApiciInAccento(testo));
    const QVariant utente = perUtente ? QVariant(ctx->GetNumUser()) : QVariant();
    const QString cerca = QStringLiteral("SELECT FIRST 1 CODICE FROM TABX WHERE NOME = :NOME") + filtro;
    const QString inserisci = QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) "
                                             "VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO, :UTENTE)");
    const QString aggiorna = QStringLiteral("UPDATE TABX SET TESTO = :TESTO WHERE NOME = :NOME") + filtro;
    try {
        if (!ctx->IBTransaction1.inTransaction()) {
            // No use of the main transaction under way: the row is written
            // and committed in a short transaction of its own (no wait, as
            // the main one), and the main one is not started for it, so
            // that a window whose work is done keeps nothing open.
            TransazionePropria propria(&ctx->IBDatabase1);
            {
                plat::Statement s(&ctx->IBDatabase1, &propria.tr);
                s.setSql(cerca);
                s.setParam(QStringLiteral("NOME"), nome);
                if (perUtente) s.setParam(QStringLiteral("UTENTE"), utente);
                s.execQuery();
                const bool esiste = !s.eof() && !s.field(0).isNull();
                s.close();
                s.setSql(esiste ? aggiorna : inserisci);
                if (!esiste || perUtente) s.setParam(QStringLiteral("UTENTE"), utente);
                s.setParam(QStringLiteral("NOME"), nome);
                s.setParam(QStringLiteral("TESTO"), valore);
                s.execQuery();
                s.close();
            }
            propria.tr.commit();
            return true;
        }
        // Within a use of the main transaction: written there, so that its
        // later reads see the value, and committed retaining (with what the
        // use wrote before), so that its open datasets stay open.
        QueryAux1.setSql(cerca);
        QueryAux1.setParam(QStringLiteral("NOME"), nome);
        if (perUtente) QueryAux1.setParam(QStringLiteral("UTENTE"), utente);
        const bool esiste = !prezzi::PrimoValore(QueryAux1).isEmpty();
        QueryAux1.setSql(esiste ? aggiorna : inserisci);
        if (!esiste || perUtente) QueryAux1.setParam(QStringLiteral("UTENTE"), utente);
        QueryAux1.setParam(QStringLiteral("NOME"), nome);
        QueryAux1.setParam(QStringLiteral("TESTO"), valore);
        QueryAux1.execSQL();
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        QueryAux1.close();
        return false;
    }
}

// ---------------------------------------------------------------- small operations

void TDataModuleWarf::ComponiNomeOperazione(const QString& causale, const QString& numeroDoc, const QString& dataDoc,
                                            QString& nome)
{
    nome.clear();
    try {
        QueryAux1.setSql(QStringLiteral("SELECT NOMEOPERAZIONE FROM CAUMAG1 WHERE CODICE = :CODICE"));
        QueryAux1.setParam(QStringLiteral("CODICE"), causale);
        nome = prezzi::PrimoValore(QueryAux1);
    } catch (const std::exception&) {
        nome.clear();
        return;
    }
    nome.replace(QStringLiteral("<RifNumDoc>"), numeroDoc);
    nome.replace(QStringLiteral("<RifDataDoc>"), dataDoc);
}

int TDataModuleWarf::CoefficienteTerminalino()
{
    const QString p = Contesto()->CaricaParametro(QStringLiteral("CoefficienteTerminalino")).trimmed();
    if (!p.isEmpty()) {
        bool ok = false;
        const int v = p.toInt(&ok);
        return ok ? v : 0;
    }
    QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo) return 0;
    const QSize dim = schermo->size();
    if (dim.width() < 241 || dim.height() < 321) return 0;
    return 250;
}

void TDataModuleWarf::EscapeNomeFile(const QString& testo, QString& risultato) { risultato = EscapeNomeFile(testo); }

QString TDataModuleWarf::EscapeNomeFile(const QString& testo)
{
    QString r = testo;
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                          QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        r.replace(c, QStringLiteral("--"));
    return r;
}

} // namespace warf
