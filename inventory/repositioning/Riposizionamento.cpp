/*
 * Reads what the steps of a move need to check and stores the finished move. The checks run
 * through leggi, each query in a short transaction of its own, and so leave nothing open while the
 * user is typing. Registra instead does all its work on the context's shared transaction: log row,
 * withdrawal, deposit, location stock and progressive, in that order, because the recalculations
 * must see the rows just written. A local phase variable follows the progress, so that a failure
 * reaches the window as an ErroreRiposizionamento naming the step that broke.
 */
#include "inventory/repositioning/Riposizionamento.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

// GEN_ID works outside transaction control, so a move that is rolled back leaves a gap in the ids.
// The time is the database server's, not the terminal's.
const QString kLog = QStringLiteral(
    "INSERT INTO LOGRIPOSUBIC (ID, DATAORA, OPERATORE, NOMERIPOSIZIONAMENTO, ARTICOLO, QUANTITA, UBICAZIONEORIGINE, "
    "UBICAZIONEDESTINAZIONE) VALUES (GEN_ID(IDLOGRIPOSUBICCOUNTER, 1), CURRENT_TIMESTAMP, :OPERATORE, :NOME, :ART, :Q, "
    ":ORIG, :DEST)");

// Serves both the withdrawal and the deposit. The quantity is positive in both; the causale, the
// customer or supplier code and the location tell them apart.
const QString kMovimento = QStringLiteral(
    "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, CODICEFORNITORE, CODICEARTICOLO, "
    "QUANTITA, UBICAZIONE) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, CURRENT_DATE, :NOME, :CLI, :FOR, :ART, :Q, "
    ":UBIC)");

int intero(double v) { return int(std::lround(v)); }

// The first column of the first row of a read in a transaction of its own;
// null when there is no row.
QVariant leggi(plat::Database& db, const QString& sql, const ParametriSql& p, bool* trovato = nullptr)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    QVariant v;
    // A missing row and a null value both return a null variant; only trovato tells them apart. A
    // SUM over no rows, for instance, still yields one row holding null, which callers read as 0.
    const bool riga = !s.eof();
    if (riga && !s.field(0).isNull()) v = s.field(0).v;
    s.close();
    tr.commit();
    if (trovato) *trovato = riga;
    return v;
}

} // namespace

TImpostazioniRiposiz TImpostazioniRiposiz::Leggi(TDataModuleWarf& dm)
{
    TImpostazioniRiposiz i;
    // Parallel to ChiaviRiposiz: entry k receives the value of key k. A change in the order or
    // number of either list has to be made in both, and in the loop bound.
    QString* campi[] = {&i.NomeRiposiz,       &i.NomeRettRiposiz,   &i.CauRettDecRiposiz,
                        &i.CauRettIncRiposiz, &i.CliRettDecRiposiz, &i.ForRettIncRiposiz};
    for (int k = 0; k < 6; ++k) *campi[k] = dm.ValoreTabX(QString::fromLatin1(ChiaviRiposiz[k]), false);
    i.TagNonUbicato = dm.ValoreTabX(QStringLiteral("TagNonUbicato"), false);
    return i;
}

QString TImpostazioniRiposiz::Controllo() const
{
    // The customer and supplier codes are not part of the check, so moves are allowed with either
    // of them empty.
    if (NomeRiposiz.isEmpty() || NomeRettRiposiz.isEmpty() || CauRettDecRiposiz.isEmpty() || CauRettIncRiposiz.isEmpty())
        return QStringLiteral("Attenzione: sezione \"Impostazioni riposizionamento\" incompleta");
    if (TagNonUbicato.isEmpty())
        return QStringLiteral("Attenzione: manca la parametrizzazione di \"Tag riconoscimento non ubicato\"");
    return QString();
}

bool SeparaTagNonUbicato(const QString& tag, const QString& testo, QString& codice)
{
    // Every string starts with the empty string, so without the first test a missing tag would
    // turn each location into non-located stock. With a tag "NU:", the text "NU:A01" gives true
    // and "A01", while "A01" gives false and stays as it is.
    if (!tag.isEmpty() && testo.startsWith(tag)) {
        codice = testo.mid(tag.size());
        return true;
    }
    codice = testo;
    return false;
}

QString ControlloQuantita(const QString& testo, int& quantita)
{
    // Nine digits at most keep the value within an int, so toInt cannot overflow. The sign is let
    // through on purpose of the next check: "-5" is told it must be above 0, while "2,5" is told
    // it is not valid.
    static const QRegularExpression intero(QStringLiteral("^\\s*[-+]?[0-9]{1,9}\\s*$"));
    if (testo.trimmed().isEmpty()) return QString::fromUtf8("È necessario specificare una quantità");
    if (!intero.match(testo).hasMatch())
        return QString::fromUtf8("Quantità \"") + testo + QStringLiteral("\" non valida");
    quantita = testo.trimmed().toInt();
    if (quantita <= 0) return QString::fromUtf8("Quantità deve essere maggiore di 0");
    return QString();
}

QString ErroreRiposizionamento::Messaggio() const
{
    QString inizio;
    switch (fase()) {
    case Fase::Log: inizio = QStringLiteral("Errore interno durante l'inserimento dell'operazione nel log:"); break;
    case Fase::Prelievo: inizio = QStringLiteral("Errore interno durante l'inserimento del movimento di prelievo:"); break;
    case Fase::Deposito:
        inizio = QStringLiteral("Errore interno durante l'inserimento del movimento di riposizionamento:");
        break;
    case Fase::Ubicazioni: return QString();
    case Fase::Ricalcolo: inizio = QStringLiteral("Errore interno SQL. Ricalcolo fallito."); break;
    }
    // The database's own text goes on a second line, and only when there is one.
    return testo().isEmpty() ? inizio : inizio + QLatin1Char('\n') + testo();
}

TRiposizionamento::TRiposizionamento(TDataModuleWarf& dm) : dm_(dm) {}

bool TRiposizionamento::LeggiArticolo(const QString& codice, QString& descrizione)
{
    bool trovato = false;
    const QVariant v = leggi(dm_.Contesto()->IBDatabase1,
                             QStringLiteral("SELECT FIRST 1 DESCRIZIONE1, CODICE FROM ANAMAG WHERE CODICE = :C"),
                             {{QStringLiteral("C"), codice}}, &trovato);
    // An article whose description is null is still found; its description is just empty.
    descrizione = v.toString();
    return trovato;
}

bool TRiposizionamento::Disponibile(const QString& articolo, const QString& origine, bool nonUbicata, int& quantita)
{
    plat::Database& db = dm_.Contesto()->IBDatabase1;
    const int mag = dm_.MagazzinoCorrente.trimmed().toInt();
    // The non-located stock has no row of its own and is worked out by subtraction, so origine is
    // not used here. Locations below zero are left out of the sum: with a progressive of 10 and
    // locations holding 7 and -2 the result is 3, not 5. It can be negative, which the caller
    // refuses for any quantity.
    if (nonUbicata) {
        const QVariant presente = leggi(db,
                                        QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                                                       "IDAPERTURA = :APE AND CODICE = :ART AND COALESCE(ESTENSIONE, '') = ''"),
                                        {{QStringLiteral("MAG"), mag},
                                         {QStringLiteral("APE"), dm_.IDAperturaCorrente.trimmed().toInt()},
                                         {QStringLiteral("ART"), articolo}});
        const QVariant ubicata = leggi(db,
                                       QStringLiteral("SELECT SUM(QUANTITAPRESENTE) FROM UBICAZIONIGIACENZE WHERE "
                                                      "MAGAZZINO = :MAG AND CODICEARTICOLO = :ART AND QUANTITAPRESENTE > 0"),
                                       {{QStringLiteral("MAG"), mag}, {QStringLiteral("ART"), articolo}});
        quantita = intero(presente.toDouble()) - intero(ubicata.toDouble());
        return true;
    }
    bool trovato = false;
    const QVariant v = leggi(db,
                             QStringLiteral("SELECT FIRST 1 QUANTITAPRESENTE, CODICEUBICAZIONE FROM UBICAZIONIGIACENZE "
                                            "WHERE MAGAZZINO = :MAG AND CODICEARTICOLO = :ART AND CODICEUBICAZIONE = :UBIC"),
                             {{QStringLiteral("MAG"), mag}, {QStringLiteral("ART"), articolo}, {QStringLiteral("UBIC"), origine}},
                             &trovato);
    // A row with stock 0 still returns true, so the user is told that 0 units can be taken rather
    // than that the article is absent.
    quantita = intero(v.toDouble());
    return trovato;
}

bool TRiposizionamento::UbicazioneEsiste(const QString& codice)
{
    // COUNT(*) gives a row even when nothing matches, so there is no need to ask whether one was
    // found.
    return leggi(dm_.Contesto()->IBDatabase1,
                 QStringLiteral("SELECT COUNT(*) FROM UBICAZIONI WHERE MAGAZZINO = :MAG AND CODICEUBICAZIONE = :C"),
                 {{QStringLiteral("MAG"), dm_.MagazzinoCorrente.trimmed().toInt()}, {QStringLiteral("C"), codice}})
               .toLongLong() > 0;
}

void TRiposizionamento::CreaUbicazione(const QString& codice, const QString& classe)
{
    // Uses a transaction of its own rather than the context's one, so the new location does not
    // depend on the outcome of the move that follows.
    plat::Database& db = dm_.Contesto()->IBDatabase1;
    plat::Transaction tr(&db);
    TAmbitoScrittura ambito(db, tr);
    ambito.Esegui(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (:MAG, "
                                 ":C, :CL)"),
                  {{QStringLiteral("MAG"), dm_.MagazzinoCorrente.trimmed().toInt()},
                   {QStringLiteral("C"), ApiceAcuto(codice)},
                   {QStringLiteral("CL"), classe.isEmpty() ? QVariant() : QVariant(classe)}});
    ambito.Conferma();
    tr.commit();
}

void TRiposizionamento::Registra(const TSpostamento& s, const TImpostazioniRiposiz& imp)
{
    TTabXForm* ctx = dm_.Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    const int mag = dm_.MagazzinoCorrente.trimmed().toInt();
    using Fase = ErroreRiposizionamento::Fase;
    Fase fase = Fase::Log;
    // Held until the move is committed or rolled back.
    const std::unique_ptr<TPresaMagazzino> presa = dm_.PresaMovimenti(mag);
    // Every write of the move runs in this scope: unless it is confirmed at
    // the end, leaving it rolls the whole move back.
    TAmbitoScrittura ambito(ctx->IBDatabase1, tr);
    // The hold is taken outside the try so that its refusal reaches the caller as TPresaRifiutata,
    // not converted below. The hold is declared before the write scope and so destroyed after it:
    // a rollback is finished before the warehouse is released, and before the caller sees the
    // exception.
    try {
        ambito.Esegui(kLog, {{QStringLiteral("OPERATORE"), s.Operatore},
                             {QStringLiteral("NOME"), ApiceAcuto(imp.NomeRiposiz)},
                             {QStringLiteral("ART"), s.Articolo},
                             {QStringLiteral("Q"), s.Quantita},
                             {QStringLiteral("ORIG"), s.Origine},
                             {QStringLiteral("DEST"), s.Destinazione}});
        // One call writes one side of the move: 5 units from A to B become a row of 5 on A and a
        // row of 5 on B. The non-located side gets a NULL location.
        const auto movimento = [&](bool deposito) {
            const QString& ubic = deposito ? s.Destinazione : s.Origine;
            const bool nonUbicata = deposito ? s.DestinazioneNonUbicata : s.OrigineNonUbicata;
            ambito.Esegui(kMovimento,
                          {{QStringLiteral("MAG"), mag},
                           {QStringLiteral("CAU"), deposito ? imp.CauRettIncRiposiz : imp.CauRettDecRiposiz},
                           {QStringLiteral("NOME"), ApiceAcuto(imp.NomeRettRiposiz)},
                           {QStringLiteral("CLI"), deposito ? QVariant() : QVariant(imp.CliRettDecRiposiz)},
                           {QStringLiteral("FOR"), deposito ? QVariant(imp.ForRettIncRiposiz) : QVariant()},
                           {QStringLiteral("ART"), s.Articolo},
                           {QStringLiteral("Q"), s.Quantita},
                           {QStringLiteral("UBIC"), nonUbicata ? QVariant() : QVariant(ubic)}});
        };
        // The phase is moved on before the work it names; set afterwards, a failed withdrawal
        // would be reported as a log error.
        fase = Fase::Prelievo;
        movimento(false);
        fase = Fase::Deposito;
        movimento(true);
        // The stock of each location and the progressive are read on this
        // same transaction, so they count the two movements just written.
        fase = Fase::Ubicazioni;
        const QString magazzino = QString::number(mag);
        // A non-located side is skipped because it has no location row to update. A false result
        // is turned into an exception so that the log row and both movements are undone as well.
        if (!s.OrigineNonUbicata && !dm_.CalcoloUbicazioneGiacenze(magazzino, s.Origine, s.Articolo, QString()))
            throw ErroreRiposizionamento(fase, QString());
        if (!s.DestinazioneNonUbicata &&
            !dm_.CalcoloUbicazioneGiacenze(magazzino, s.Destinazione, s.Articolo, QString()))
            throw ErroreRiposizionamento(fase, QString());
        fase = Fase::Ricalcolo;
        TRicalcoloProgMag motore(nullptr, ctx, &tr);
        motore.ImpostaApertura(mag, dm_.IDAperturaCorrente.trimmed().toInt(),
                               QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The empty extension matches the progressive row that Disponibile reads.
        motore.CaricaArticolo(s.Articolo, QString());
        motore.CalcolaEMemorizza(false);
        // Has to stay the last step: anything thrown before it leaves the scope unconfirmed and
        // undoes the whole move.
        ambito.Conferma();
    } catch (const ErroreRiposizionamento&) {
        // The failures thrown above already carry their phase and an intentionally empty text, so
        // they pass through unchanged, ahead of the general handlers.
        throw;
    } catch (const ErroreScrittura& e) {
        throw ErroreRiposizionamento(fase, e.testo());
    } catch (const std::exception& e) {
        // Other standard exceptions are converted too, so the window has a single type to handle
        // for a move that failed midway.
        throw ErroreRiposizionamento(fase, ricalcolo::TestoErrore(e));
    }
}

} // namespace warf
