/*
 * Records stock counts and the corrections that follow from them. A count enters through Registra,
 * which looks for earlier rows of the same article, writes the log row, works out the adjustment
 * and, when that calls for a movement, inserts it and has the engine recompute the progressive
 * before a single confirmation. Scanned serials take the shorter way of RegistraLettura, which
 * only inserts a log row. The settings, their checks and the movement text with its parameters
 * stand apart from the writer, so other code can prepare an adjustment by the same rules.
 */
#include "inventory/windows/ScritturaInventario.h"

#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

// Empty text is bound as NULL both when rows are written and when they are looked up; with IS NOT
// DISTINCT FROM, an article without extension then finds its own earlier rows.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

bool esiste(plat::Database& db, plat::Transaction& tr, const QString& sql, const QString& codice)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, {{QStringLiteral("C"), codice}});
    s.execQuery();
    const bool trovato = !s.eof();
    s.close();
    return trovato;
}

// %1 and %2 take the date and time expressions. The total is this count plus what the log already
// holds for the same inventory, article, extension and warehouse: after counts of 5 and 3, a new 4
// is stored with total 12. COALESCE turns the empty sum of a first count into 0, and the CAST
// gives the parameter a definite type inside the addition.
const QString kLog = QStringLiteral(
    "INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, DATA, ORA, OPERATORE, CODICEARTICOLO, ESTENSIONECODICE, "
    "NR_MAGAZZINO, QUANTITAPRESENTE, QUANTITARILEVATA, QUANTITARILEVATATOTALE) VALUES (:ID, :NOME, %1, %2, :OPERATORE, "
    ":COD, :EST, :MAG, :PRESENTE, :RILEVATA, CAST(:RILEVATA AS DOUBLE PRECISION) + (SELECT COALESCE(SUM(L.QUANTITARILEVATA), 0) "
    "FROM LOGINVENTARIO L WHERE L.NOMEINVENTARIO = :NOME AND L.CODICEARTICOLO = :COD AND "
    "L.ESTENSIONECODICE IS NOT DISTINCT FROM :EST AND L.NR_MAGAZZINO IS NOT DISTINCT FROM :MAG))");

} // namespace

TImpostazioniRettifiche TImpostazioniRettifiche::Leggi(TDataModuleWarf& dm)
{
    TImpostazioniRettifiche i;
    i.NomeInventario = dm.ValoreTabX(QStringLiteral("NomeInventario"), false);
    i.NomeRettifiche = dm.ValoreTabX(QStringLiteral("NomeRettificheInventario"), false);
    i.CausaleDecremento = dm.ValoreTabX(QStringLiteral("CausaleRettificheDecremento"), false);
    i.CausaleIncremento = dm.ValoreTabX(QStringLiteral("CausaleRettificheIncremento"), false);
    i.ClienteDecremento = dm.ValoreTabX(QStringLiteral("ClienteRettificheDecremento"), false);
    i.FornitoreIncremento = dm.ValoreTabX(QStringLiteral("FornitoreRettificheIncremento"), false);
    i.PrezzoMedio = dm.ValoreTabX(QStringLiteral("PrezzoMedioInMovInventario"), false) == QLatin1String("1");
    return i;
}

bool TImpostazioniRettifiche::Configurate() const
{
    return !NomeInventario.isEmpty() && !NomeRettifiche.isEmpty() && !CausaleDecremento.isEmpty() &&
           !CausaleIncremento.isEmpty();
}

TPuliziaCodice TPuliziaCodice::Leggi(TDataModuleWarf& dm)
{
    TPuliziaCodice p;
    p.EliminaFinale = dm.ValoreTabX(QStringLiteral("InventarioElStringaFinale"), false) == QLatin1String("1");
    p.EliminaIniziale = dm.ValoreTabX(QStringLiteral("InventarioElStringaIniziale"), false) == QLatin1String("1");
    p.StringaIniziale = dm.ValoreTabX(QStringLiteral("InventarioStringaIniziale"), false);
    return p;
}

// The prefix goes first, so the cut sees the code without it: with prefix "AB" and both options
// on, "ab12 X" becomes "12 X" and then "12". An empty prefix removes nothing.
QString TPuliziaCodice::Applica(const QString& codice) const
{
    QString c = codice;
    if (EliminaIniziale && !StringaIniziale.isEmpty() && c.startsWith(StringaIniziale, Qt::CaseInsensitive))
        c.remove(0, StringaIniziale.size());
    if (EliminaFinale) {
        const qsizetype spazio = c.indexOf(QLatin1Char(' '));
        if (spazio >= 0) c.truncate(spazio);
    }
    return c;
}

// Quantita is the amount to move and Incremento its direction. A first count of 7 against a stock
// of 10 gives 3 down; a further count of 2 in the same inventory gives 2 up, whatever the stock. A
// first count equal to the stock gives 0, for which Movimento() is false.
TRettifica CalcolaRettifica(bool giaInventariato, double rilevata, double presente)
{
    TRettifica r;
    if (giaInventariato) {
        r.Quantita = rilevata;
        r.Incremento = true;
    } else {
        r.Quantita = std::fabs(rilevata - presente);
        r.Incremento = rilevata > presente;
    }
    return r;
}

// The checks stop at the first failure, so the user gets one warning at a time. Each causal is
// tested for presence before existence, to tell a blank setting from an unknown code. Customer and
// supplier may be blank and are looked up only when set.
QString ControlloRettifiche(plat::Database& db, plat::Transaction& tr, const TImpostazioniRettifiche& imp,
                            bool richiediNome)
{
    const QString causale = QStringLiteral("SELECT CODICE FROM CAUMAG1 WHERE CODICE = :C");
    if (richiediNome && imp.NomeRettifiche.isEmpty())
        return QStringLiteral("È necessario indicare il nome delle rettifiche inventario");
    if (imp.CausaleDecremento.isEmpty())
        return QStringLiteral("È necessario indicare una causale di rettifica decremento");
    if (!esiste(db, tr, causale, imp.CausaleDecremento))
        return QStringLiteral("Indicare una causale di rettifica decremento esistente");
    if (imp.CausaleIncremento.isEmpty())
        return QStringLiteral("È necessario indicare una causale di rettifica incremento");
    if (!esiste(db, tr, causale, imp.CausaleIncremento))
        return QStringLiteral("Indicare una causale di rettifica incremento esistente");
    if (!imp.ClienteDecremento.isEmpty() &&
        !esiste(db, tr, QStringLiteral("SELECT CODICE FROM CLIENTI WHERE CODICE = :C"), imp.ClienteDecremento))
        return QStringLiteral("Indicare un cliente esistente per le rettifiche decremento");
    if (!imp.FornitoreIncremento.isEmpty() &&
        !esiste(db, tr, QStringLiteral("SELECT CODICE FROM FORNITO WHERE CODICE = :C"), imp.FornitoreIncremento))
        return QStringLiteral("Indicare un fornitore esistente per le rettifiche incremento");
    return QString();
}

// With dataServer the text holds no :DATA, so it pairs with parameters built from an invalid date;
// without it, ParametriMovimentoRettifica must get a valid one.
QString TestoMovimentoRettifica(bool dataServer)
{
    return QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICECLIENTE, "
                          "CODICEFORNITORE, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, PREZZO) VALUES "
                          "(GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, %1, :NOME, :CLI, :FOR, :COD, :EST, :Q, :PREZZO)")
        .arg(dataServer ? QStringLiteral("CURRENT_DATE") : QStringLiteral(":DATA"));
}

// The direction picks the causal and the party: an increase carries the supplier and a NULL
// customer, a decrease the customer and a NULL supplier. The quantity is bound as given, so
// callers pass the amount without a sign.
ParametriSql ParametriMovimentoRettifica(const TImpostazioniRettifiche& imp, int magazzino, const QDate& data,
                                         const QString& codice, const QString& estensione, double quantita,
                                         bool incremento, const QVariant& prezzo)
{
    ParametriSql p{{QStringLiteral("MAG"), magazzino},
                   {QStringLiteral("CAU"), incremento ? imp.CausaleIncremento : imp.CausaleDecremento},
                   {QStringLiteral("NOME"), ApiceAcuto(imp.NomeRettifiche)},
                   {QStringLiteral("CLI"), incremento ? QVariant() : testoONull(imp.ClienteDecremento)},
                   {QStringLiteral("FOR"), incremento ? testoONull(imp.FornitoreIncremento) : QVariant()},
                   {QStringLiteral("COD"), codice},
                   {QStringLiteral("EST"), testoONull(estensione)},
                   {QStringLiteral("Q"), quantita},
                   {QStringLiteral("PREZZO"), prezzo}};
    if (data.isValid()) p.emplace_back(QStringLiteral("DATA"), data);
    return p;
}

QString ErroreConteggio::Messaggio() const
{
    switch (fase()) {
    case Fase::Log: return QStringLiteral("Errore interno durante l'inserimento del record nel log inventario");
    case Fase::Movimento: return QStringLiteral("Errore interno durante l'inserimento del movimento di rettifica");
    case Fase::Ricalcolo: break;
    }
    return QStringLiteral("Errore interno durante il ricalcolo del progressivo dell'articolo");
}

TScritturaInventario::TScritturaInventario(TDataModuleWarf& dm, plat::Transaction& tr) : dm_(dm), tr_(tr) {}

// Defined here, where the engine and Statement are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
TScritturaInventario::~TScritturaInventario() = default;

// Rows match whether or not they carry quantities, so serial readings count too. A null warehouse
// matches only rows stored without one.
bool TScritturaInventario::GiaInventariato(const QString& nomeInventario, const QString& codice,
                                           const QString& estensione, const QVariant& magazzino)
{
    tr_.startIfNeeded();
    plat::Statement s(tr_.database(), &tr_);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 ID FROM LOGINVENTARIO WHERE NOMEINVENTARIO = :NOME AND "
                                     "CODICEARTICOLO = :COD AND ESTENSIONECODICE IS NOT DISTINCT FROM :EST AND "
                                     "NR_MAGAZZINO IS NOT DISTINCT FROM :MAG"),
                      {{QStringLiteral("NOME"), nomeInventario},
                       {QStringLiteral("COD"), codice},
                       {QStringLiteral("EST"), testoONull(estensione)},
                       {QStringLiteral("MAG"), magazzino}});
    s.execQuery();
    const bool trovato = !s.eof();
    s.close();
    return trovato;
}

TEsitoConteggio TScritturaInventario::Registra(const TConteggio& c, const TImpostazioniRettifiche& imp)
{
    TEsitoConteggio esito;
    // Asked before the insert below: afterwards the new row itself would be found and a first
    // count would be taken for a repeated one.
    esito.GiaInventariato = GiaInventariato(c.NomeInventario, c.Codice, c.Estensione, c.Magazzino);
    const int magazzino = dm_.MagazzinoCorrente.trimmed().toInt();
    const QDate oggi = QDate::currentDate();

    // Held until the count is committed or rolled back; the opening is the
    // one in force under the hold.
    const std::unique_ptr<TPresaMagazzino> presa = dm_.PresaMovimenti(magazzino);
    const int apertura = dm_.IDAperturaCorrente.trimmed().toInt();
    // Declared after the hold and therefore destroyed before it: the write scope ends while the
    // warehouse is still held.
    TAmbitoScrittura ambito(*tr_.database(), tr_);
    // Moved forward before each stage, so the handlers can tell which one failed. The hold is
    // taken outside the try, so its refusal reaches the caller as its own exception and not as an
    // ErroreConteggio.
    ErroreConteggio::Fase fase = ErroreConteggio::Fase::Log;
    try {
        {
            // The ID is drawn first because the insert binds it and the caller gets it back in the
            // result. A generator is not rolled back, so a failed count leaves a gap in the
            // numbers.
            plat::Statement g(tr_.database(), &tr_);
            g.setSql(QStringLiteral("SELECT GEN_ID(IDLOGINVENTARIOCOUNTER, 1) FROM RDB$DATABASE"));
            g.execQuery();
            esito.ID = int(g.field(0).asInt64());
            g.close();
        }
        const bool dataServer = !c.Data.isValid();
        ParametriSql log{{QStringLiteral("ID"), esito.ID},
                         {QStringLiteral("NOME"), c.NomeInventario},
                         {QStringLiteral("OPERATORE"), c.Operatore},
                         {QStringLiteral("COD"), c.Codice},
                         {QStringLiteral("EST"), testoONull(c.Estensione)},
                         {QStringLiteral("MAG"), c.Magazzino},
                         {QStringLiteral("PRESENTE"), c.Presente},
                         {QStringLiteral("RILEVATA"), c.Rilevata}};
        // These two are bound only when the text names them. A date without a valid time is logged
        // at midnight.
        if (!dataServer) {
            log.emplace_back(QStringLiteral("DATA"), c.Data);
            log.emplace_back(QStringLiteral("ORA"), c.Ora.isValid() ? c.Ora : QTime(0, 0));
        }
        ambito.Esegui(kLog.arg(dataServer ? QStringLiteral("CURRENT_DATE") : QStringLiteral(":DATA"),
                               dataServer ? QStringLiteral("CURRENT_TIME") : QStringLiteral(":ORA")),
                      log);

        esito.Rettifica = CalcolaRettifica(esito.GiaInventariato, c.Rilevata, c.Presente);
        // Up to 0.01 the count is only logged: 10.005 found against 10 gives 0.005, so no movement
        // is written, the progressive is not recomputed and Causale stays empty.
        if (esito.Rettifica.Movimento()) {
            // Set before the price is worked out, so a failure there is reported as one of the
            // movement.
            fase = ErroreConteggio::Fase::Movimento;
            QVariant prezzo;
            if (imp.PrezzoMedio) {
                bool negativo = false;
                prezzo = dm_.CalcolaPrezzoMedioProdotto(dm_.MagazzinoCorrente, dm_.IDAperturaCorrente, QString(),
                                                        plat::dateToStr(oggi), c.Codice, c.Estensione, negativo);
            }
            esito.Causale = esito.Rettifica.Incremento ? imp.CausaleIncremento : imp.CausaleDecremento;
            // The movement is dated today even when the count carries its own date, which goes to
            // the log row alone.
            ambito.Esegui(TestoMovimentoRettifica(false),
                          ParametriMovimentoRettifica(imp, magazzino, oggi, c.Codice, c.Estensione,
                                                      esito.Rettifica.Quantita, esito.Rettifica.Incremento, prezzo));
            // The progressive follows the movement in the same commit: the
            // engine reads the movement this transaction wrote.
            fase = ErroreConteggio::Fase::Ricalcolo;
            if (!motore_) motore_ = std::make_unique<TRicalcoloProgMag>(nullptr, dm_.Contesto(), &tr_);
            // The engine is kept from one count to the next, so warehouse, opening and day are set
            // again each time, before the article is loaded.
            motore_->ImpostaApertura(magazzino, apertura, QDateTime(oggi, QTime(0, 0)));
            motore_->CaricaArticolo(c.Codice, c.Estensione);
            motore_->CalcolaEMemorizza(false);
        }
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        throw ErroreConteggio(fase, e.testo());
    } catch (const std::exception& e) {
        throw ErroreConteggio(fase, ricalcolo::TestoErrore(e));
    }
    return esito;
}

void TScritturaInventario::RegistraLettura(const TLetturaSeriale& l)
{
    static const QString sql = QStringLiteral(
        "INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, DATA, ORA, OPERATORE, CODICEARTICOLO, ESTENSIONECODICE, "
        "NR_MAGAZZINO, BARCODE, CODICECARTONE) VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER, 1), :NOME, CURRENT_DATE, "
        "CURRENT_TIME, :OPERATORE, :COD, :EST, :MAG, :BARCODE, :CARTONE)");
    const ParametriSql p{{QStringLiteral("NOME"), l.NomeInventario},
                         {QStringLiteral("OPERATORE"), l.Operatore},
                         {QStringLiteral("COD"), l.Codice},
                         {QStringLiteral("EST"), testoONull(l.Estensione)},
                         {QStringLiteral("MAG"), l.Magazzino},
                         {QStringLiteral("BARCODE"), l.Barcode},
                         {QStringLiteral("CARTONE"), testoONull(l.Cartone)}};
    tr_.startIfNeeded();
    if (!lettura_) {
        lettura_ = std::make_unique<plat::Statement>(tr_.database(), &tr_);
        lettura_->setSql(sql);
    }
    try {
        // The statement is reused, so the previous reading's values are dropped and every
        // parameter is set again, the carton as NULL when it is empty.
        lettura_->clearParams();
        for (const auto& [nome, valore] : p) lettura_->setParam(nome, valore);
        lettura_->execQuery();
        lettura_->close();
    } catch (const plat::DbError& e) {
        // Nothing is rolled back here: the rows already written for the carton stay in the
        // transaction for the caller to decide on.
        SalvaErroreSql(sql, p);
        throw ErroreScrittura(e, sql);
    }
}

} // namespace warf
