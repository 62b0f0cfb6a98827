// Side-by-side UNION blocks and chained queries of the query window: a
// block is a copy of the locked first block; a chained query reads the
// answer of its predecessor, stored in a work table of the data archive.
#include <QLabel>

#include "framework/db/Schema.h"
#include "framework/db/Semafori.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "query/Storico.h"
#include "query/comandi/ComandiQuery.h"

namespace warf {

namespace {

// These texts are data as well as labels: they are written into the rows of a query, saved with it
// and later compared exactly to find the markers. A changed text would no longer match the queries
// already saved.
const QString kSuccessiva = QStringLiteral("QUERY SUCCESSIVA");
const QString kPrecedente = QStringLiteral("QUERY PRECEDENTE");
const QString kUnion = QStringLiteral("UNION");

void avviso(QWidget* w, const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(QWidget* w, const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }

// The work table holding the answer of the query at that level.
QString tabellaLivello(int utente, int livello) { return NomeTabellaSuccessiva(utente, livello + 1); }

// The answer's statement without the first ORDER BY line from the second
// line on, and every line after it.
QStringList senzaOrderBy(const QStringList& righe)
{
    for (int i = 1; i < righe.size(); ++i)
        if (righe[i].contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive)) return righe.mid(0, i);
    return righe;
}

} // namespace

// ---- Side-by-side blocks ---------------------------------------------------

bool TIBLQueryForm::AggiungiUnioneQuery()
{
    // A row still being edited is stored first, so that LeggiRighe reads it as the user sees it.
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
    bool mostrato = false;
    for (const TRigaQuery& r : righe) mostrato = mostrato || r.Mostra == mqMostrato;
    if (!mostrato) {
        avviso(this, QStringLiteral("Selezionare almeno un campo da visualizzare!"));
        return false;
    }
    // Taken before the kinds change, so the new block gets the fields as they were. It also lets
    // the loop below read one vector while it appends to the other.
    const std::vector<TRigaQuery> copia = righe;
    const int riga = TabIntTmp.recNo();
    // The first block: its shown fields become kind 6.
    for (TRigaQuery& r : righe) {
        if (r.Mostra == mqMostrato) r.Mostra = mqPrimoBlocco;
        if (r.Mostra == mqBlocco) break;
    }
    int numero = righe.empty() ? 0 : righe.back().Numero;
    // The row that separates the blocks; the copied rows are numbered on from it. If the last row
    // was 5, this one is 6 and the copy starts at 7.
    righe.push_back({++numero, NomeTabella, mqLeftJoin, kUnion});
    for (const TRigaQuery& r : copia) {
        if (r.Mostra == mqLeftJoin) {
            righe.push_back({++numero, kUnion, mqLeftJoin, QString()});
            continue;
        }
        TRigaQuery n = r;
        n.Numero = ++numero;
        if (r.Mostra == mqBlocco) {
            // The end row of a copied block carries UNION as its condition;
            // EliminaUltimaQueryAffiancata tells by this whether added blocks remain. The copy
            // stops here, at the end of the first block.
            n.Condizione = kUnion;
            righe.push_back(n);
            break;
        }
        righe.push_back(n);
    }
    // The flag is up only while the program itself rewrites the rows, as around each ScriviRighe
    // here.
    AggiornamentoInterno = true;
    ScriviRighe(TabIntTmp, righe);
    AggiornamentoInterno = false;
    // New rows were only appended, so the old position still means the same row.
    if (riga >= 0 && riga < TabIntTmp.recordCount()) TabIntTmp.moveTo(riga);
    return true;
}

void TIBLQueryForm::EliminaUltimaQueryAffiancata()
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
    // A chain marker at the end is stepped over and kept.
    std::vector<TRigaQuery> coda;
    if (!righe.empty() && righe.back().Mostra == mqCatena && righe.back().Nome == kSuccessiva) {
        coda.push_back(righe.back());
        righe.pop_back();
    }
    // The end row of the last block goes first, then the rows before it up to the previous end
    // row. From A, end, separator, B, end this leaves A, end.
    for (int i = int(righe.size()) - 1; i >= 0; --i)
        if (righe[size_t(i)].Mostra == mqBlocco) {
            righe.erase(righe.begin() + i);
            break;
        }
    while (!righe.empty() && righe.back().Mostra != mqBlocco) righe.pop_back();
    // No added block is left, so the shown fields of the first block return from mqPrimoBlocco to
    // their ordinary kind.
    if (righe.empty() || righe.back().Condizione != kUnion) {
        QueryAffiancata = false;
        for (TRigaQuery& r : righe)
            if (r.Mostra == mqPrimoBlocco) r.Mostra = mqMostrato;
    }
    for (TRigaQuery& c : coda) {
        // The marker follows directly on the last remaining row, so its number is given anew.
        c.Numero = righe.empty() ? 1 : righe.back().Numero + 1;
        righe.push_back(c);
    }
    AggiornamentoInterno = true;
    ScriviRighe(TabIntTmp, righe);
    AggiornamentoInterno = false;
}

// ---- Chained queries -------------------------------------------------------

double TIBLQueryForm::NumeroQuerySuccessiva()
{
    storico_->startIfNeeded();
    plat::Statement s(dbLavoro_, storico_.get());
    s.setSql(QStringLiteral("SELECT MAX(Codice2) FROM ") + delimitedIdentifier(TabStoInt) +
             QStringLiteral("\nWHERE Codice1=2000"));
    s.execQuery();
    const bool nessuno = s.eof() || s.field(0).isNull();
    const double massimo = nessuno ? 0 : s.field(0).asFloat();
    s.close();
    // Chained queries are saved under code 2000. With none saved the first number is 1; otherwise
    // it is the next whole number above the highest, so both 7 and 7.5 give 8.
    return nessuno ? 1 : std::floor(massimo) + 1;
}

void TIBLQueryForm::MostraF11F12()
{
    LabelF11->setVisible(HaQueryPrecedente);
    LabelF12->setVisible(HaQuerySuccessiva);
}

bool TIBLQueryForm::OccupaSemaforoQuerySuccessive()
{
    if (!semaforo_) {
        // Kept in a local pointer until its tables exist: after a failure semaforo_ stays empty
        // and the next call tries again.
        auto s = std::make_unique<TSemaforiSituazioni>(this, dbDati_, qint16(NumeroUtente));
        QString messaggio;
        if (!s->CreaTabelle(messaggio)) {
            errore(this, messaggio);
            return false;
        }
        semaforo_ = std::move(s);
    }
    if (semaforo_->Occupato()) return true;
    // One name per user, padded to four digits: user 7 gives QUERY_SUCC_0007. A second session of
    // the same user asks for the same name and is refused.
    const QString situazione = QStringLiteral("QUERY_SUCC_%1").arg(NumeroUtente, 4, 10, QLatin1Char('0'));
    if (semaforo_->Occupa(situazione, situazione)) return true;
    avviso(this, QStringLiteral("ATTENZIONE: SI STA PROVANDO AD OPERARE CON LE QUERY SUCCESSIVE CON LO STESSO UTENTE "
                                "SUGLI STESSI ARCHIVI.\r\n"
                                "QUESTA OPERATIVITA' NON È AMMESSA E PROVOCA UN BLOCCO DI TUTTE LE SESSIONI "
                                "COINVOLTE.\r\n"
                                "SI PREGA DI CHIUDERE TUTTE LE ISTANZE DEL GESTIONALE APERTE CON L'UTENTE CORRENTE E "
                                "POI DOPO AVERLE RIAPERTE DI OPERARE CON UNA SOLA DI ESSE CON LE QUERY SUCCESSIVE."));
    return false;
}

void TIBLQueryForm::LiberaSemaforoQuerySuccessive()
{
    if (semaforo_ && semaforo_->Occupato()) semaforo_->Libera();
}

void TIBLQueryForm::pulisciCatena()
{
    // These flags describe the query on show, so the callers clear them just before loading
    // another one. The level and NumeroQueryCorrente are not touched.
    QueryBloccata = false;
    QueryAffiancata = false;
    QueryInCatena = false;
    HaQueryPrecedente = false;
    HaQuerySuccessiva = false;
}

bool TIBLQueryForm::memorizzaRisposta()
{
    // The work table of the current level gets the answer's columns and
    // rows, without the answer's ORDER BY.
    try {
        std::vector<plat::FieldDef> colonne;
        for (int c = 0; c < TabRispTmp.fieldCount(); ++c) colonne.push_back(TabRispTmp.fieldDef(c));
        CopiaRispostaInTabella(*dbDati_, *catena_, tabellaLivello(NumeroUtente, LivelloQuerySuccessiva), colonne,
                               senzaOrderBy(TabRispTmp.RigheSql()));
    } catch (const plat::DbError& e) {
        errore(this, e.text());
        return false;
    }
    apriStorico();
    return true;
}

bool TIBLQueryForm::PassaAQuerySuccessiva()
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    // The answer lets go of its statement: a table it read can be dropped.
    TabRispTmp.close();
    TabRispTmp.PulisciSql();
    lettura_->restart();
    catena_->startIfNeeded();
    // Only at the start of a chain: deeper down, these tables hold the answers the chain reads.
    // Each drop is committed by itself, so one that fails is rolled back alone and the loop goes
    // on with the next.
    if (LivelloQuerySuccessiva == 0)
        for (int l = 0; l <= 30; ++l) {
            const QString nome = tabellaLivello(NumeroUtente, l);
            try {
                if (!EsisteTabella(nome, *dbDati_, catena_.get())) continue;
                plat::Statement s(dbDati_, catena_.get());
                s.setSql(QStringLiteral("DROP TABLE ") + delimitedIdentifier(nome));
                s.execute();
                catena_->commitRetaining();
            } catch (const plat::DbError&) {
                catena_->rollbackRetaining();
            }
        }
    const std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
    int successiva = -1;
    // Searched from the end, and by name too, because a chained query also has a mqCatena row at
    // its start that points back.
    for (int i = int(righe.size()) - 1; i >= 0; --i)
        if (righe[size_t(i)].Mostra == mqCatena && righe[size_t(i)].Nome == kSuccessiva) {
            successiva = i;
            break;
        }
    // Read before the level and the current number change below: they are the codes under which
    // the query being left is saved.
    const int c1 = Codice1Corrente();
    const double c2 = Codice2Corrente();

    if (successiva >= 0) {
        const double s = LeggiNumeroCatena(righe[size_t(successiva)].Condizione);
        // A failed run stops here: nothing is stored.
        if (!esegui()) return false;
        // The check gets a variable of its own, so `s` remains the number to load whatever happens
        // to this one.
        double numeroSucc = s;
        if (!motore_->ValidazioneNuovaRisposta(c1, DirectoryLavoro, TabRispTmp, LivelloQuerySuccessiva, numeroSucc,
                                               TabIntTmp, c2))
            return false;
        NumeroQueryCorrente = s;
        if (!esegui() || !memorizzaRisposta()) return false;
        pulisciCatena();
        RecuperaInterrogazionedaStorico(2000, s);
        // Raised only after the answer is stored, because memorizzaRisposta names its table by the
        // level being left.
        ++LivelloQuerySuccessiva;
        return true;
    }

    // A new successor. The shown query runs and its answer is stored first:
    // a failure leaves the definition and its saved rows as they were.
    if (!esegui() || !memorizzaRisposta()) return false;
    const double n = NumeroQuerySuccessiva();
    // The marker goes into a copy; `righe` stays as it was for putting the saved rows back if the
    // second save fails.
    std::vector<TRigaQuery> conMarcatore = righe;
    conMarcatore.push_back({righe.empty() ? 1 : righe.back().Numero + 1, kSuccessiva, mqCatena, TestoNumeroCatena(n)});
    QString messaggio;
    if (!SalvaRigheStorico(*dbLavoro_, *storico_, conMarcatore, c1, c2, messaggio)) {
        errore(this, messaggio);
        return false;
    }
    // The first row of the successor points back to the query being left: its saved number at
    // level 0, NumeroQueryCorrente further down. It must be built before that number is replaced
    // by `n`.
    std::vector<TRigaQuery> nuove{{1, kPrecedente, mqCatena,
                                   TestoNumeroCatena(LivelloQuerySuccessiva > 0 ? NumeroQueryCorrente : Codice2Storico)}};
    // Number 1 is the marker, so the answer's column 0 becomes row 2. Every column starts as
    // shown.
    for (int c = 0; c < TabRispTmp.fieldCount(); ++c)
        nuove.push_back({c + 2, TabRispTmp.fieldDef(c).name, mqMostrato, QString()});
    if (!SalvaRigheStorico(*dbLavoro_, *storico_, nuove, 2000, n, messaggio)) {
        // Back to the rows saved before the pass.
        QString ignora;
        SalvaRigheStorico(*dbLavoro_, *storico_, righe, c1, c2, ignora);
        errore(this, messaggio);
        return false;
    }
    ++LivelloQuerySuccessiva;
    NumeroQueryCorrente = n;
    pulisciCatena();
    AggiornamentoInterno = true;
    ScriviRighe(TabIntTmp, nuove);
    AggiornamentoInterno = false;
    RecuperaInterrogazionedaStorico(2000, n);
    return true;
}

void TIBLQueryForm::PassaAQueryPrecedente(bool chiedi)
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    // Refusing the question only skips the saving; the step back takes place all the same.
    if (chiedi && ControllaInterrogazioneSalvata(2000, NumeroQueryCorrente) &&
        plat::messageDlg(QStringLiteral("Aggiornare lo storico interrogazioni?"), plat::MsgType::Confirmation,
                         plat::mbOK | plat::mbCancel, 0, this) == plat::mrOk)
        SalvaInterrogazioneSuStorico(2000, NumeroQueryCorrente);
    TabIntTmp.first();
    lettura_->restart();
    // Without a marker in the first row there is no predecessor, and level and rows stay as they
    // are.
    if (TabIntTmp.isEmpty() || TabIntTmp.fieldByName(QStringLiteral("Mostra")).asInteger() != mqCatena) return;
    const double p = LeggiNumeroCatena(TabIntTmp.fieldByName(QStringLiteral("Condizione")).asString());
    NumeroQueryCorrente = p;
    --LivelloQuerySuccessiva;
    pulisciCatena();
    // Only the first query of a chain lies under Codice1Storico; the later ones are under 2000.
    RecuperaInterrogazionedaStorico(LivelloQuerySuccessiva == 0 ? Codice1Storico : 2000, p);
    LiberaSemaforoQuerySuccessive();
}

void TIBLQueryForm::EliminaUltimaQuerySuccessiva()
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    const std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
    // A marker in the last row means that another query follows and reads this one's answer, so
    // this one is not the last.
    if (!righe.empty() && righe.back().Mostra == mqCatena) {
        avviso(this, QStringLiteral("Attenzione: Si può eliminare soltanto l'ultima query successiva!"));
        return;
    }
    if (righe.empty()) return;
    // The way back stands in the first row and is read before the rows are replaced.
    const double p = LeggiNumeroCatena(righe.front().Condizione);
    if (!EliminaInterrogazioneDaStorico(2000, NumeroQueryCorrente) || !EliminaAspettoDaStorico(2000, NumeroQueryCorrente))
        return;
    --LivelloQuerySuccessiva;
    NumeroQueryCorrente = p;
    pulisciCatena();
    RecuperaInterrogazionedaStorico(LivelloQuerySuccessiva == 0 ? Codice1Storico : 2000, p);
    // The predecessor still ends with the marker to the query just deleted. It is removed here and
    // the rows are saved again at the end; otherwise the saved query would go on pointing to a
    // number that no longer exists.
    std::vector<TRigaQuery> predecessore = LeggiRighe(TabIntTmp);
    if (!predecessore.empty() && predecessore.back().Mostra == mqCatena) {
        predecessore.pop_back();
        AggiornamentoInterno = true;
        ScriviRighe(TabIntTmp, predecessore);
        AggiornamentoInterno = false;
    }
    HaQuerySuccessiva = false;
    if (LivelloQuerySuccessiva == 0) {
        QueryInCatena = false;
        HaQueryPrecedente = false;
    }
    MostraF11F12();
    if (LivelloQuerySuccessiva == 0) LiberaSemaforoQuerySuccessive();
    SalvaInterrogazioneSuStorico(Codice1Corrente(), NumeroQueryCorrente);
}

} // namespace warf
