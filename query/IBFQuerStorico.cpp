// The engine's support for the history mode: saving a definition, checking
// that a changed query still suits its successor, applying a saved answer
// layout, and preparing linked saved queries.
#include <QDir>
#include <QSet>

#include "framework/util/Cartelle.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/TabelleLocali.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "query/IBFQuer.h"
#include "query/Storico.h"
#include "query/comandi/ComandiQuery.h"

namespace warf {

namespace {

// Name of the chain row that marks a definition as having a successor, whose number stands in the
// row's Condizione. ChiudiClick in the query window compares with the same text written out, so
// the two must change together.
const QString kSuccessiva = QStringLiteral("QUERY SUCCESSIVA");
const QString kAggiornare = QStringLiteral("Aggiornare lo storico interrogazioni?");

// OK/Cancel; a question whose OK discards the user's changes passes
// TPredefinito::No, so that Enter answers Cancel.
bool chiedi(QWidget* w, const QString& t, TPredefinito predefinito = TPredefinito::Si)
{
    // Anything but OK counts as a refusal, so a box closed without a choice changes nothing.
    return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbOK | plat::mbCancel,
                            predefinito == TPredefinito::No ? plat::mbCancel : 0, w) == plat::mrOk;
}

QStringList colonneRisposta(TRispostaQuery& r)
{
    QStringList c;
    for (int i = 0; i < r.fieldCount(); ++i) c << r.fieldDef(i).name;
    return c;
}

// The definitions are copied, so the list stays usable after the answer is closed: the callers
// take it before risposta.close() and create a table from it afterwards.
std::vector<plat::FieldDef> colonneDef(TRispostaQuery& r)
{
    std::vector<plat::FieldDef> d;
    for (int i = 0; i < r.fieldCount(); ++i) d.push_back(r.fieldDef(i));
    return d;
}

// ModificaStoQuerySucc builds its rows in this order and finds a successor's old rows by the first
// two values, so a column moved here must be moved there too.
const QStringList kCampiStoricoVecchio{QStringLiteral("CODICE1"), QStringLiteral("CODICE2"), QStringLiteral("NUMERO"),
                                       QStringLiteral("NOME"), QStringLiteral("MOSTRA"), QStringLiteral("CONDIZIONE")};

} // namespace

QString TIBFQuerForm::CartellaStoricoVecchio(const QString& dirArchivio) const
{
    return QDir(dirArchivio).filePath(QStringLiteral("JOVQSTO"));
}

QString TIBFQuerForm::CartellaIntTmp2() const
{
    return QDir(CartellaLavoroLocale(dirLavoro_)).filePath(QStringLiteral("QUERY/INTTMP"));
}

bool TIBFQuerForm::SalvaQuerySuStorico(plat::MemTable& definizione, double c2, int c1)
{
    QString errore;
    if (TransazioneStorico && SalvaRigheStorico(*dbLavoro_, *TransazioneStorico, LeggiRighe(definizione), c1, c2, errore))
        return true;
    plat::messageDlg(errore, plat::MsgType::Error, plat::mbOK, 0, this);
    return false;
}

// Decides whether a changed definition may replace the saved one. False tells the caller to stop
// and stay in the window; true covers an unchanged query, a declined save and a successor that
// still fits. The answer must already come from the new definition, because its columns are
// compared with the fields of the successor's saved rows. numeroSuccessiva is written only when a
// successor marker is found.
bool TIBFQuerForm::ValidazioneNuovaRisposta(int c1, const QString& dirArchivio, TRispostaQuery& risposta, int,
                                            double& numeroSuccessiva, plat::MemTable& definizione, double c2)
{
    if (!TransazioneStorico) return true;
    const std::vector<TRigaQuery> righe = LeggiRighe(definizione);
    const std::vector<TRigaQuery> salvate = LeggiRigheStorico(*dbLavoro_, *TransazioneStorico, c1, c2);
    if (!RigheStoricoDiverse(righe, salvate)) return true;
    const TRigaQuery* marcatore = nullptr;
    // Read from the end, so the last marker counts if there are several, as in
    // OttieniUltimaRisposta.
    for (auto i = righe.rbegin(); i != righe.rend() && !marcatore; ++i)
        if (i->Mostra == mqCatena && i->Nome == kSuccessiva) marcatore = &*i;
    if (!marcatore) {
        if (chiedi(this, kAggiornare)) SalvaQuerySuStorico(definizione, c2, c1);
        return true;
    }
    numeroSuccessiva = LeggiNumeroCatena(marcatore->Condizione);
    // A successor is stored under the first code 2000, with its own number as the second code.
    const std::vector<TRigaQuery> succ = LeggiRigheStorico(*dbLavoro_, *TransazioneStorico, 2000, numeroSuccessiva);
    const QStringList colonne = colonneRisposta(risposta);
    QSet<QString> nomiSucc;
    QStringList grezze;
    std::vector<const TRigaQuery*> campi;
    for (const TRigaQuery& r : succ) {
        // Only the field rows before the first join header are compared with this answer's
        // columns.
        if (r.Mostra == mqLeftJoin || r.Mostra == mqRightJoin) break;
        if (r.Mostra != mqNascosto && r.Mostra != mqMostrato) continue;
        nomiSucc.insert(r.Nome);
        campi.push_back(&r);
        // A condition that starts with a bracket may name columns other than its own row's, so it
        // is kept to be searched for lost ones.
        if (r.Condizione.startsWith(QLatin1Char('('))) grezze << r.Condizione;
    }
    bool perso = false, nonSicuro = false;
    // A lost column blocks the change when the successor shows it or when a bracketed condition
    // contains its name. With COSTO gone, a condition (COSTO*2) blocks it even if the COSTO row
    // itself is hidden; a hidden COSTO that no bracketed condition mentions is merely dropped.
    for (const TRigaQuery* r : campi) {
        if (colonne.contains(r->Nome)) continue;
        perso = true;
        if (r->Mostra == mqMostrato) nonSicuro = true;
        for (const QString& g : grezze) nonSicuro = nonSicuro || g.contains(r->Nome);
    }
    bool nuove = false;
    for (const QString& c : colonne) nuove = nuove || !nomiSucc.contains(c);
    if (nonSicuro) {
        // OK puts the saved rows back, unless there are none, in which case the typed rows stay.
        // Either way the result is false, since the new answer does not suit the successor.
        if (chiedi(this,
                   QStringLiteral("Attenzione: non è possibile eseguire le modifiche apportate;Ripristino la query "
                                  "iniziale cancellando tali cambiamenti?"),
                   TPredefinito::No) &&
            !salvate.empty())
            ScriviRighe(definizione, salvate);
        return false;
    }
    if (perso || nuove) {
        // The successor is adapted first and this definition is saved only if that worked; the
        // other order could leave a saved query whose successor still expects the old columns.
        if (!ModificaStoQuerySucc(risposta, dirArchivio, numeroSuccessiva)) return false;
        SalvaQuerySuStorico(definizione, c2, c1);
        return true;
    }
    // Same columns on both sides: the successor needs no change and only the save is asked for.
    if (chiedi(this, kAggiornare)) SalvaQuerySuStorico(definizione, c2, c1);
    return true;
}

// Rewrites the successor's rows for the new columns: a leading chain row, then one row per answer
// column in answer order, then the joins and whatever follows. With answer columns A and C and a
// saved successor on A (shown) and B (hidden), A stays shown, C is added hidden and B disappears.
bool TIBFQuerForm::ModificaStoQuerySucc(TRispostaQuery& risposta, const QString& dirArchivio, double numero)
{
    // The successor's saved rows, adapted to the new answer's columns.
    const std::vector<TRigaQuery> succ =
        TransazioneStorico ? LeggiRigheStorico(*dbLavoro_, *TransazioneStorico, 2000, numero) : std::vector<TRigaQuery>{};
    // Link rows are passed over, so that one bearing a column's name cannot lend that column its
    // Mostra and Condizione.
    auto salvata = [&](const QString& nome) -> const TRigaQuery* {
        for (const TRigaQuery& r : succ)
            if (r.Nome == nome && r.Mostra != mqLink) return &r;
        return nullptr;
    };
    std::vector<TRigaQuery> nuove;
    // Numbers the rows from 1 without gaps in the order they are added. The row is taken by value,
    // so the saved ones keep their old number.
    auto aggiungi = [&](TRigaQuery r) {
        r.Numero = int(nuove.size()) + 1;
        nuove.push_back(std::move(r));
    };
    if (!succ.empty() && succ.front().Mostra == mqCatena) aggiungi(succ.front());
    for (const QString& c : colonneRisposta(risposta)) {
        const TRigaQuery* r = salvata(c);
        aggiungi({0, c, r ? r->Mostra : mqNascosto, r ? r->Condizione : QString()});
    }
    int primoJoin = -1, ultimoCampo = -1;
    for (int i = 0; i < int(succ.size()); ++i) {
        const int m = succ[size_t(i)].Mostra;
        if (primoJoin < 0 && (m == mqLeftJoin || m == mqRightJoin)) primoJoin = i;
        if (m == mqNascosto || m == mqMostrato) ultimoCampo = i;
    }
    // With a join, all rows from its header on are carried over as they were. Without one, only
    // the rows after the last field row are; if there is no field row the loop starts at 0, and
    // the test on i keeps the leading chain row, added above, from being doubled.
    if (primoJoin >= 0)
        for (int i = primoJoin; i < int(succ.size()); ++i) aggiungi(succ[size_t(i)]);
    else
        for (int i = ultimoCampo + 1; i < int(succ.size()); ++i)
            if (succ[size_t(i)].Mostra != mqCatena || i > 0) aggiungi(succ[size_t(i)]);

    // Built in INTTMP2, then written to the old store in one rewrite.
    QList<QStringList> nuoveRighe;
    for (const TRigaQuery& r : nuove)
        nuoveRighe << QStringList{QStringLiteral("2000"), TestoNumeroCatena(numero), QString::number(r.Numero), r.Nome,
                                  QString::number(r.Mostra), r.Condizione};
    const QStringList campiTmp{QStringLiteral("Numero"), QStringLiteral("Nome"), QStringLiteral("Mostra"),
                               QStringLiteral("Condizione")};
    QDir().mkpath(CartellaIntTmp2());
    TTabellaLocale tmp(CartellaIntTmp2(), QStringLiteral("INTTMP2"));
    QList<QStringList> righeTmp;
    // Drops the two codes, which leaves the four values of campiTmp in their order.
    for (const QStringList& r : nuoveRighe) righeTmp << r.mid(2);
    // The first step that fails stops the others, and the old store is then left untouched.
    const bool tmpOk = tmp.Crea(campiTmp) && tmp.Apri() && tmp.Scrivi(campiTmp, righeTmp);
    tmp.Chiudi();

    QDir().mkpath(CartellaStoricoVecchio(dirArchivio));
    TTabellaLocale sto(CartellaStoricoVecchio(dirArchivio), QStringLiteral("STOINT"));
    QStringList campi;
    QList<QStringList> righe, tenute;
    bool ok = tmpOk;
    if (ok && sto.Esiste()) ok = sto.Leggi(campi, righe);
    else if (ok) ok = sto.Crea(kCampiStoricoVecchio);
    if (ok) {
        // Keeps the rows of all other queries. The second code is compared as a number, so a
        // different spelling of the same number still matches.
        for (const QStringList& r : righe)
            if (!(r.value(0) == QStringLiteral("2000") && LeggiNumeroCatena(r.value(1)) == numero)) tenute << r;
        tenute << nuoveRighe;
        sto.Esclusiva = true;
        ok = sto.Apri() && sto.Scrivi(kCampiStoricoVecchio, tenute);
        sto.Chiudi();
    }
    // Removing the work table is a courtesy: a failure here does not change the result of the
    // rewrite.
    try {
        if (tmp.Esiste()) tmp.EliminaFile();
    } catch (const std::exception&) {
    }
    if (!ok)
        plat::messageDlg(QStringLiteral("Impossibile aggiornare lo storico della query successiva in ") +
                             CartellaStoricoVecchio(dirArchivio),
                         plat::MsgType::Error, plat::mbOK, 0, this);
    return ok;
}

void TIBFQuerForm::InizializzaRaggruppa(int c1, double c2)
{
    // Cleared first, so a column without a saved row gets code 0 rather than the code of the
    // previous query.
    CodiciRaggruppa.fill(0);
    if (!TransazioneStorico) return;
    // Field numbers outside 0 to 255 are ignored, as the array has 256 places.
    for (const TRigaAspetto& r : LeggiAspettoStorico(*dbLavoro_, *TransazioneStorico, c1, c2))
        if (r.NCampo >= 0 && r.NCampo < 256) CodiciRaggruppa[size_t(r.NCampo)] = r.Raggruppa;
}

// True when the saved layout and the answer have the same set of column names, in whatever order:
// A, B fits B, A, but neither A alone nor A, B, C. A layout without rows does not fit.
bool TIBFQuerForm::EsisteAspettoCompatibile(int c1, TRispostaQuery& risposta, double c2)
{
    if (!TransazioneStorico) return false;
    const std::vector<TRigaAspetto> aspetto = LeggiAspettoStorico(*dbLavoro_, *TransazioneStorico, c1, c2);
    if (aspetto.empty()) return false;
    const QStringList colonne = colonneRisposta(risposta);
    QSet<QString> nomi;
    for (const TRigaAspetto& r : aspetto) {
        if (!colonne.contains(r.NomeCampo)) return false;
        nomi.insert(r.NomeCampo);
    }
    for (const QString& c : colonne)
        if (!nomi.contains(c)) return false;
    return true;
}

void TIBFQuerForm::RecuperaAspettodaStorico(int c1, TRispostaQuery& risposta, double c2)
{
    if (c1 == 1000 || !TransazioneStorico) return;
    InizializzaRaggruppa(c1, c2);
    std::vector<int> codici;
    // The codes are taken by column position, up to the 256 that CodiciRaggruppa holds.
    for (int c = 0; c < std::min(risposta.fieldCount(), 256); ++c) codici.push_back(CodiciRaggruppa[size_t(c)]);
    const QStringList ordine = RigheOrdinamento(codici);
    if (!ordine.isEmpty()) {
        QStringList righe = risposta.RigheSql();
        // An ordering added earlier is taken off first, otherwise the statement would carry two.
        if (OrdinamentoApplicato) righe = SenzaOrdinamento(righe);
        risposta.close();
        risposta.ImpostaRigheSql(righe + ordine);
        risposta.open();
        OrdinamentoApplicato = true;
    }
    // Done after the reopening, so that titles, widths and visibility are set on the fields of the
    // answer now open.
    for (const TRigaAspetto& r : LeggiAspettoStorico(*dbLavoro_, *TransazioneStorico, c1, c2)) {
        plat::Field* f = risposta.findField(r.NomeCampo);
        if (!f) continue;
        // A title longer than the saved width is cut to it: with Dim 5, IMPORTO shows as IMPOR. A
        // Dim of 0 leaves the title alone.
        if (r.Dim > 0 && f->fieldName().size() > r.Dim) f->displayLabel = f->fieldName().left(r.Dim);
        f->displayWidth = r.Dim;
        f->visible = r.Vis == 1;
    }
}

bool TIBFQuerForm::TestQueryCollegate(plat::MemTable& definizione, const QString& dirArchivio)
{
    bool ok = true;
    for (const TRigaQuery& h : LeggiRighe(definizione)) {
        if ((h.Mostra != mqLeftJoin && h.Mostra != mqRightJoin) || h.Nome != QStringLiteral("XXXXXXXX.XXX")) continue;
        // The first four characters serve twice: as the name of the table the join reads and, read
        // as a number, as the code of the saved query that fills it.
        const QString tabella = h.Condizione.left(4);
        bool numero = false;
        const int codice = tabella.toInt(&numero);
        if (!numero) {
            ok = false;
            break;
        }
        try {
            // A table that is already there is used as it stands and its query is not run again.
            if (EsisteTabella(tabella, *dbLavoro_)) continue;
            TRispostaQuery risposta;
            if (!OttieniUltimaRisposta(risposta, dirArchivio, codice)) {
                ok = false;
                break;
            }
            plat::Transaction tr(dbLavoro_);
            // Statement and columns are read before the answer is closed; the copy then runs the
            // statement again in its own transaction.
            const QStringList sql = risposta.RigheSql();
            const std::vector<plat::FieldDef> colonne = colonneDef(risposta);
            risposta.close();
            CopiaRispostaInTabella(*dbLavoro_, tr, tabella, colonne, sql);
            tr.commit();
        } catch (const plat::DbError&) {
            ok = false;
            break;
        }
    }
    if (!ok)
        plat::messageDlg(QStringLiteral("Errore di esecuzione query collegate"), plat::MsgType::Error, plat::mbOK, 0, this);
    return ok;
}

// Runs a saved query and its successors one after the other, turning the answer of each level into
// the table of the next. On true, risposta holds the open answer of the last level.
bool TIBFQuerForm::OttieniUltimaRisposta(TRispostaQuery& risposta, const QString& dirArchivio, int codice)
{
    if (!TransazioneStorico) return false;
    QString tabella;
    {
        plat::Statement s(dbLavoro_, TransazioneStorico);
        TransazioneStorico->startIfNeeded();
        s.setSql(QStringLiteral("SELECT Tabella, Percorso FROM \"STOQUER\" WHERE CODICE=:CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        if (s.eof()) {
            plat::messageDlg(QStringLiteral("Errore in esecuzione della query collegata"), plat::MsgType::Error,
                             plat::mbOK, 0, this);
            return false;
        }
        tabella = s.field(0).asString().trimmed();
    }
    // The first level is stored under code 0 and the query's own code; later levels are found
    // under 2000 and the number in the marker.
    int c1 = 0;
    double c2 = codice;
    // The limit ends a chain that leads back to itself and keeps the level within the two digits
    // of the table name.
    for (int livello = 0; livello < 100; ++livello) {
        const std::vector<TRigaQuery> righe = LeggiRigheStorico(*dbLavoro_, *TransazioneStorico, c1, c2);
        // The rows go into a table of their own, so the definition being edited in the window is
        // not touched.
        plat::MemTable copia;
        DefinisciTabIntTmp(copia);
        copia.open();
        ScriviRighe(copia, righe);
        // A block row counts only if a row other than a chain row follows it: 7 then 1 sets the
        // flag, while 7 then 4, or a 7 in last place, does not.
        bool affiancata = false;
        for (size_t i = 0; i + 1 < righe.size(); ++i)
            if (righe[i].Mostra == mqBlocco && righe[i + 1].Mostra != mqCatena) affiancata = true;
        if (righe.empty() || !EseguiInterrogazione(0, copia, affiancata, dirArchivio, risposta, false, tabella)) {
            plat::messageDlg(QStringLiteral("Errore in esecuzione della query collegata"), plat::MsgType::Error,
                             plat::mbOK, 0, this);
            return false;
        }
        const TRigaQuery* marcatore = nullptr;
        for (const TRigaQuery& r : righe)
            if (r.Mostra == mqCatena && r.Nome == kSuccessiva) marcatore = &r;
        if (!marcatore) return true;
        // The level's answer becomes the table of the next level.
        const QString nome = QStringLiteral("RSUCC%1%2").arg(utente_ % 100, 2, 10, QLatin1Char('0')).arg(livello, 2, 10, QLatin1Char('0'));
        try {
            plat::Transaction tr(dbLavoro_);
            const QStringList sql = risposta.RigheSql();
            const std::vector<plat::FieldDef> colonne = colonneDef(risposta);
            risposta.close();
            CopiaRispostaInTabella(*dbLavoro_, tr, nome, colonne, sql);
            tr.commit();
        } catch (const plat::DbError&) {
            plat::messageDlg(QStringLiteral("Errore in esecuzione della query collegata"), plat::MsgType::Error,
                             plat::mbOK, 0, this);
            return false;
        }
        // The next level reads the table just written: for user 107, level 3 leaves RSUCC0703.
        tabella = nome;
        c1 = 2000;
        c2 = LeggiNumeroCatena(marcatore->Condizione);
    }
    return false;
}

} // namespace warf
