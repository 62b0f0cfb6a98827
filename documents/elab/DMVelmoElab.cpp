// Construction, the caller's data modules, the warehouse look-ups, the
// supplier codes of incoming notes and the settings access.
#include "documents/elab/DMVelmoElab.h"

#include <QVariant>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lert/MagazzinoLinea.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoQuantita.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

// Settings written by the module: a new row with an empty text stores NULL.
const OpzioniScritturaTabX kScritturaElab{true};

void erroreInterno(const QString& testo)
{
    plat::messageDlg(QStringLiteral("Errore interno: ") + testo, plat::MsgType::Error, plat::mbOK);
}

} // namespace

// QueryAux1 and QueryAux2 share the context's main transaction, so one commit or rollback covers
// the work of both. QueryAux3 runs on Transazione2, so its work is committed or undone apart from
// theirs.
TDataModuleVelmoElab::TDataModuleVelmoElab(TTabXForm** slotContesto, QObject* owner)
    : TDataModuleBase(slotContesto, owner)
{
    TTabXForm* ctx = Contesto();
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&ctx->IBTransaction1);
    QueryAux3.setDatabase(&ctx->IBDatabase1);
    QueryAux3.setTransaction(&Transazione2);
}

// The queries are closed while their transactions still exist: the main one belongs to the
// context, and Transazione2 comes from the base class, which is destroyed after this body.
TDataModuleVelmoElab::~TDataModuleVelmoElab()
{
    QueryAux1.close();
    QueryAux2.close();
    QueryAux3.close();
}

// Reads the settings first, then lets Tenuto decide which engine serves from now on. The caller
// receives a share of it, so a job still running keeps its engine alive when a later call replaces
// the member.
std::shared_ptr<TRicalcoloProgMag> TDataModuleVelmoElab::MotoreRicalcolo(plat::Transaction& tr)
{
    // Read on the job's transaction: the job starts no other for them.
    const ricalcolo::Impostazioni impostazioni =
        ricalcolo::Impostazioni::Leggi(Contesto()->IBDatabase1, tr, ricalcolo::Politica::Motore(), Istruzioni());
    // The member is moved into the call and assigned again from the result, so nothing may read it
    // in between. A failed read of the settings above leaves it untouched.
    motoreRicalcolo_ = TRicalcoloProgMag::Tenuto(std::move(motoreRicalcolo_), impostazioni, tr);
    return motoreRicalcolo_;
}

// Goes through the caller's cell at each call and stores nothing, so a module replaced by the
// caller is seen at once. A null cell and a cell holding null end the same way, so callers must
// test the result before using it.
TDataModuleLert* TDataModuleVelmoElab::Documenti()
{
    TDataModuleLert* m = ModuloDocumenti ? *ModuloDocumenti : nullptr;
    if (!m) erroreInterno(QStringLiteral("modulo documenti non assegnato all'elaborazione"));
    return m;
}

TDataModuleWarf* TDataModuleVelmoElab::Magazzino()
{
    TDataModuleWarf* m = ModuloMagazzino ? *ModuloMagazzino : nullptr;
    if (!m) erroreInterno(QStringLiteral("modulo magazzino non assegnato all'elaborazione"));
    return m;
}

// ---------------------------------------------------------------- warehouse look-ups

void TDataModuleVelmoElab::MagazzinoLinea(const QString& linea, const QString& tabella, const QString& idDocumento,
                                          QString& magazzino)
{
    // Cleared before anything can fail, so an early exit leaves an empty text and not the caller's
    // old value.
    magazzino.clear();
    // Asked for first because its current warehouse is the fallback. Without the module the answer
    // is empty even for a line that links a warehouse.
    TDataModuleWarf* mag = Magazzino();
    if (!mag) return;
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    QString collegato;
    // Without a line, or with a line that links none, the document moves
    // the current warehouse.
    LeggiMagazzinoCollegato(q, linea, tabella, idDocumento, collegato);
    magazzino = collegato.isEmpty() ? mag->MagazzinoCorrente : collegato;
}

// Reads on a new transaction, so changes still uncommitted on the main one are not seen here.
void TDataModuleVelmoElab::SubMagTipoMagazzino(const QString& magazzino, QString& subMagTipo)
{
    subMagTipo.clear();
    TTabXForm* ctx = Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    // Declared after tr and before q: destructors run in reverse, so the query goes first, then
    // this guard, then the transaction, also when the read throws.
    FineTransazione fine(tr);
    plat::Query q(&ctx->IBDatabase1, &tr);
    ImpostaIstruzione(q, QStringLiteral("SELECT SUBMAGTIPO FROM MAGAZZINI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), quantita::Codice(magazzino)}});
    q.open();
    if (!q.eof()) subMagTipo = q.field(0)->asString();
    q.close();
}

void TDataModuleVelmoElab::AperturaMagazzino(const QString& magazzino, QString& idApertura)
{
    idApertura.clear();
    TDataModuleWarf* mag = Magazzino();
    if (!mag) return;
    idApertura = mag->UltimaAperturaMagazzino(magazzino);
}

// Uses the statement held for this text when the module was handed a set of them, otherwise one
// made for this call. The transaction is the caller's, and nothing here starts or ends it.
QString TDataModuleVelmoElab::SubMagTipoMagazzino(const QString& magazzino, plat::Transaction& tr)
{
    TTabXForm* ctx = Contesto();
    const QString sql = QStringLiteral("SELECT SUBMAGTIPO FROM MAGAZZINI WHERE CODICE = :CODICE");
    // Stays empty when a held statement is used. It is declared at this level because q may refer
    // to it until the end of the method.
    std::optional<plat::Statement> propria;
    plat::Statement& q = Istruzioni() ? IstruzionePerTesto(*Istruzioni(), ctx->IBDatabase1, tr, sql)
                                      : propria.emplace(&ctx->IBDatabase1, &tr);
    // A held statement was looked up by this same text; one made here has none yet.
    if (!Istruzioni()) q.setSql(sql);
    q.setParam(QStringLiteral("CODICE"), quantita::Codice(magazzino));
    q.execQuery();
    const QString r = q.eof() ? QString() : q.field(0).asString();
    // A held statement outlives this call, so its cursor is closed here and not left to a
    // destructor.
    q.close();
    return r;
}

void TDataModuleVelmoElab::AperturaMagazzino(const QString& magazzino, QString& idApertura, plat::Transaction& tr)
{
    idApertura.clear();
    TDataModuleWarf* mag = Magazzino();
    if (!mag) return;
    idApertura = mag->UltimaAperturaMagazzino(magazzino, tr);
}

// ---------------------------------------------------------------- supplier codes

bool TDataModuleVelmoElab::AssegnaCodiceFornitore(const QString& idDDTCar)
{
    TTabXForm* ctx = Contesto();
    const QVariant id = quantita::Codice(idDDTCar);
    TAmbitoElab ambito(*this, StileTransazione::Principale, FileIstruzioni::DMVelmoElab);
    QString sql;
    try {
        // The note's rows that fulfil an order row still on record, with
        // that row's code (one read for the whole note).
        ImpostaIstruzione(QueryAux1,
                          QStringLiteral("SELECT R.RIFMOVORD, F.CODICEARTICOLOCLIFOR FROM RIGHEDDTCAR R "
                                         "JOIN MOVORD M ON R.RIFMOVORD = M.ID "
                                         "JOIN RIGHEORDF F ON F.CODICEDOCUMENTO = M.RIFIDDOC AND F.NRIGA = M.RIFNRIGADOC "
                                         "WHERE R.CODICEDOCUMENTO = :ID"),
                          {{QStringLiteral("ID"), id}});
        QueryAux1.open();
        // Note rows sharing a RIFMOVORD are read once each, and each update writes them all.
        // Example: two rows with RIFMOVORD 70 cause two updates with the same code, so the
        // repetition changes nothing.
        for (; !QueryAux1.eof(); QueryAux1.next()) {
            const QString codice = QueryAux1.field(1)->asString();
            // A null text is replaced by an empty one, so an order row without a code still
            // overwrites the code on the note.
            ambito.Esegui(QStringLiteral("UPDATE RIGHEDDTCAR SET CODICEARTICOLOCLIFOR = :CODICE "
                                         "WHERE RIFMOVORD = :MOVORD AND CODICEDOCUMENTO = :ID"),
                          {{QStringLiteral("CODICE"), codice.isNull() ? QStringLiteral("") : codice},
                           {QStringLiteral("MOVORD"), QueryAux1.field(0)->value()},
                           {QStringLiteral("ID"), id}});
        }
        QueryAux1.close();
        ambito.Conferma();
        return true;
    } catch (const ErroreScrittura&) {
        QueryAux1.close();
        QueryAux2.close();
        plat::messageDlg(MessaggioErroreIstruzione(*ctx, QStringLiteral("l'assegnazione del codice fornitore sul documento ID "),
                                                   idDDTCar),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    } catch (const plat::DbError& e) {
        // A read that failed: no statement file, the engine's text.
        QueryAux1.close();
        QueryAux2.close();
        plat::messageDlg(QStringLiteral("Errore interno durante l'assegnazione del codice fornitore sul documento ID ") +
                             idDDTCar + QLatin1Char('\r') + e.text(),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// ---------------------------------------------------------------- settings

void TDataModuleVelmoElab::ValoreTabX(const QString& nome, bool perUtente, QString& testo)
{
    // If the read raises, the caller's text is already empty and does not keep an old value.
    testo.clear();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    testo = LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome,
                      perUtente, Istruzioni());
}

// A failed read raises through this form too, so an empty result means no row or an empty setting,
// not an error.
QString TDataModuleVelmoElab::ValoreTabX(const QString& nome, bool perUtente)
{
    QString testo;
    ValoreTabX(nome, perUtente, testo);
    return testo;
}

// Differs from ValoreTabX in reading the MEMO column and in not passing the held statements on.
void TDataModuleVelmoElab::ValoreMTabX(const QString& nome, bool perUtente, QString& testo)
{
    testo.clear();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    testo = LeggiTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("MEMO"), nome,
                      perUtente);
}

// The write is committed on the main transaction, so other work pending there is committed with
// it.
bool TDataModuleVelmoElab::SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    try {
        // Guarded so that a transaction that cannot be started gives false and raises nothing.
        ctx->IBTransaction1.startIfNeeded();
    } catch (...) {
        return false;
    }
    return ScriviTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("TESTO"), nome, testo,
                      perUtente, kScritturaElab);
}

// Takes the same steps as SettaValoreTabX with MEMO as the column, and commits pending work in the
// same way.
bool TDataModuleVelmoElab::SettaValoreMTabX(const QString& nome, const QString& testo, bool perUtente)
{
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
    } catch (...) {
        return false;
    }
    return ScriviTabX(ctx->IBDatabase1, ctx->IBTransaction1, ctx->GetNumUser(), QStringLiteral("MEMO"), nome, testo,
                      perUtente, kScritturaElab);
}

} // namespace warf
