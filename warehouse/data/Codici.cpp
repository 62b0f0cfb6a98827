// Code services of the warehouse data module: the EAN-13 check digit,
// random codes issued once, the serial composition mode and the chain of
// articles derived from each other.
#include "warehouse/data/Codici.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoPrezzi.h"

namespace warf {

using namespace prezzi;

namespace {

// The 36 symbols a random code is drawn from. CreaCodiceRandom takes its bound from the size of
// this string, so changing the alphabet needs no other edit there.
const QString kAlfabeto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// How many draws a code of the requested length may take before the
// issuing gives up (a length whose codes are nearly all issued).
constexpr int kMaxTentativi = 1000;

// A failure that means another user holds or issued the same code.
bool conflittoCodice(const plat::DbError& e)
{
    // Unique key violation, or a row of another transaction in the way.
    return e.isLockConflict() || e.gdsCode() == 335544665 /* unique_key_violation */ ||
           e.gdsCode() == 335544349 /* no_dup */ || e.sqlCode() == -803;
}

} // namespace

// ---------------------------------------------------------------- EAN-13

QString TDataModuleWarf::CalcolaDigitEAN(const QString& dodiciCifre, QString& digit)
{
    // Only a shorter text is refused: a longer one is accepted and everything past the twelfth
    // character ignored, which lets CodiceEAN13Valido pass all 13 characters.
    if (dodiciCifre.size() < 12) throw std::invalid_argument("EAN: servono dodici cifre");
    int somma = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = dodiciCifre.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw std::invalid_argument("EAN: carattere non numerico");
        const int cifra = c.unicode() - '0';
        somma += (i % 2 == 1) ? cifra * 3 : cifra;   // positions 2, 4, ... 12 weigh 3
    }
    // The digit brings the weighted sum up to the next multiple of ten. For 800123456789 the sum
    // is 28 + 3 * 25 = 103, so the digit is 10 - 3 = 7. The outer % 10 turns the 10 that a sum
    // such as 120 would give into 0.
    digit = QString::number((10 - somma % 10) % 10);
    return digit;
}

// Answers false for malformed text instead of throwing: the length and digit tests run first, so
// neither exception of CalcolaDigitEAN can be reached from here.
bool CodiceEAN13Valido(const QString& codice)
{
    if (codice.size() != 13) return false;
    for (QChar c : codice)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    QString digit;
    TDataModuleWarf::CalcolaDigitEAN(codice, digit);
    return codice.at(12) == digit.at(0);
}

QString TDataModuleWarf::ApplicaDigitEAN(const QString& dodiciCifre, QString& codice)
{
    QString digit;
    CalcolaDigitEAN(dodiciCifre, digit);
    // Characters past the twelfth are replaced, so a full 13-character code comes out with its
    // last digit recomputed. On invalid input CalcolaDigitEAN throws before this line and codice
    // keeps its previous value.
    codice = dodiciCifre.left(12) + digit;
    return codice;
}

// ---------------------------------------------------------------- random codes

QString TDataModuleWarf::CreaCodiceRandom(int lunghezza, QString& codice)
{
    // The process-wide generator is seeded once, from the system's entropy:
    // reseeding from the clock at every call gave the same code to calls
    // within the same clock tick.
    QRandomGenerator* g = QRandomGenerator::global();
    // A length of zero or less leaves the code empty. Nothing here checks whether the code was
    // already issued; that is the work of GeneraCodiceRandom.
    codice.clear();
    for (int i = 0; i < lunghezza; ++i) codice += kAlfabeto.at(int(g->bounded(quint32(kAlfabeto.size()))));
    return codice;
}

// Issues a code by inserting it into RANDOMCODE, drawing again when it is taken. Without nella
// each attempt runs in Transazione2 and a success is committed at once. With nella the row is
// written in the caller's transaction and left uncommitted, so the code stays issued only if the
// caller commits. On failure codice is empty; a length below 1 returns false with no message, the
// other failures show one.
bool TDataModuleWarf::GeneraCodiceRandom(int lunghezza, QString& codice, plat::Transaction* nella)
{
    codice.clear();
    if (lunghezza < 1) return false;
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = nella ? *nella : Transazione2;
    // Generator values are not given back by a rollback, so refused inserts leave gaps in ID.
    const QString sql = QStringLiteral("INSERT INTO RANDOMCODE (ID, CODICE) VALUES (GEN_ID(IDRANDOMCODE, 1), :CODICE)");
    QString errore;
    for (int tentativo = 0; tentativo < kMaxTentativi; ++tentativo) {
        // Kept apart from codice, so that the caller receives a code only after its insert, and
        // the commit where there is one, succeeded.
        QString candidato;
        CreaCodiceRandom(lunghezza, candidato);
        // This look-up only spares an insert bound to fail; another user can still take the code
        // right after it, and the unique index decides. In a caller's transaction it is skipped
        // and the insert alone decides.
        if (!nella) {
            try {
                // A fresh snapshot, so that codes other users issued count.
                Transazione2.restart();
                plat::Statement& q = IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, Transazione2,
                                                        QStringLiteral("SELECT FIRST 1 CODICE FROM RANDOMCODE WHERE CODICE = :CODICE"));
                q.setParam(QStringLiteral("CODICE"), candidato);
                q.execQuery();
                const bool preso = !q.eof();
                q.close();
                // A code found taken uses up one of the kMaxTentativi attempts, just as a refused
                // insert does.
                if (preso) continue;
            } catch (const std::exception& e) {
                errore = QString::fromUtf8(e.what());
                break;
            }
        }
        // Declared outside the try so that the handlers can close the statement; it stays null
        // when the failure came before it was obtained.
        plat::Statement* ins = nullptr;
        try {
            tr.startIfNeeded();
            ins = &IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, tr, sql);
            ins->setParam(QStringLiteral("CODICE"), candidato);
            ins->execute();
            ins->close();
            if (!nella) Transazione2.commitRetaining();
            codice = candidato;
            return true;
        } catch (const plat::DbError& e) {
            if (ins) ins->close();
            // The caller's transaction keeps its work: the engine undid the
            // failed insert alone.
            if (!nella) {
                // A failing rollback is swallowed, so that the insert's own error still decides
                // between a new draw and giving up.
                try {
                    Transazione2.rollbackRetaining();
                } catch (const std::exception&) {
                }
            }
            // Someone else got the same code first (or holds it in a run
            // not yet committed): draw again.
            if (conflittoCodice(e)) continue;
            errore = e.text();
            break;
        } catch (const std::exception& e) {
            if (ins) ins->close();
            if (!nella) {
                try {
                    Transazione2.rollbackRetaining();
                } catch (const std::exception&) {
                }
            }
            errore = QString::fromUtf8(e.what());
            break;
        }
    }
    // Reached by a break, with the cause in errore, or after the last attempt, with errore empty
    // and the message then without detail.
    QString testo = QStringLiteral("Errore interno durante l'inserimento del RANDOMCODE");
    if (!errore.isEmpty()) testo += QStringLiteral("\r\n\r\n") + errore;
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
    return false;
}

// Gives the article's existing CODICE3 if it has one, otherwise issues a new five-character code.
// The new code is recorded in RANDOMCODE but not written to ANAMAG here. When false is returned
// codice3 is left as it was.
bool TDataModuleWarf::GeneraCodice3RandomDaCodice1(const QString& codice, QString& codice3, plat::Transaction* nella)
{
    if (ModelloPersonalizzazioni != QLatin1String("KELV2012")) {
        plat::messageDlg(QStringLiteral("Attenzione: personalizzazione GeneraCodice3Random non trovata"),
                         plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = nella ? *nella : ctx->IBTransaction1;
    plat::Statement* q = nullptr;
    try {
        tr.startIfNeeded();
        q = &IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, tr,
                                QStringLiteral("SELECT FIRST 1 CODICE3 FROM ANAMAG WHERE CODICE = :CODICE AND CODICE3 IS NOT NULL "
                                               "AND CODICE3 <> ''"));
        q->setParam(QStringLiteral("CODICE"), codice);
        q->execQuery();
        const QString esistente = q->eof() ? QString() : q->field(0).asString();
        q->close();
        if (!esistente.isEmpty()) {
            codice3 = esistente;
            return true;
        }
    } catch (const std::exception&) {
        // A failed look-up is treated like an article without CODICE3: a new code is drawn below.
        if (q) q->close();
    }
    QString nuovo;
    if (!GeneraCodiceRandom(5, nuovo, nella)) return false;
    codice3 = nuovo;
    return true;
}

// ---------------------------------------------------------------- serial composition

int TDataModuleWarf::ValoreStdCompSeriali()
{
    QString valore;
    try {
        valore = Contesto()->ValoreTabX(QStringLiteral("CompSeriali"), false);
    } catch (const std::exception&) {
        valore.clear();
    }
    static const QStringList modi = {QStringLiteral("Standard2"), QStringLiteral("Standard3"), QStringLiteral("Standard4"),
                                     QStringLiteral("Standard5"), QStringLiteral("Standard6")};
    // The result is the position in the list plus one: "Standard2" gives 1 and "Standard6" gives
    // 5. The match is exact, case included, and a setting that cannot be read counts as empty and
    // gives 0.
    return int(modi.indexOf(valore)) + 1;   // 0 for anything else
}

// ---------------------------------------------------------------- article chains

void TDataModuleWarf::ComponiCatenaTuvo(const QString& codice, TCatenaTuvo& catena)
{
    // The chain is built by walking back through CODICEPRECEDENTE. An article without a
    // predecessor ends the walk and is not collected: if C comes from B and B from A, which has
    // none, the result is B, C.
    catena.clear();
    TTabXForm* ctx = Contesto();
    plat::Query precedente(&ctx->IBDatabase1, &ctx->IBTransaction1);
    plat::Query lavorazioni(&ctx->IBDatabase1, &ctx->IBTransaction1);
    plat::Query componenti(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Filled from the given article backwards. An article enters only once its steps and
    // components are all read, so a failure midway never leaves a partial one in the chain.
    std::vector<TArticoloCatenaTuvo> raccolti;
    try {
        ctx->IBTransaction1.startIfNeeded();
        precedente.setSql(QStringLiteral("SELECT FIRST 1 CODICEPRECEDENTE FROM ANAMAG WHERE CODICE = :CODICE"));
        lavorazioni.setSql(
            QStringLiteral("SELECT ID, SEQUENZA FROM DISTLAV WHERE CODICEARTICOLO = :CODICEARTICOLO ORDER BY SEQUENZA"));
        componenti.setSql(QStringLiteral(
            "SELECT CODICECOMPONENTE, SEQUENZA FROM DISTART WHERE IDDISTLAV = :IDDISTLAV ORDER BY SEQUENZA"));
        precedente.prepare();
        lavorazioni.prepare();
        componenti.prepare();

        // Stops a circular chain: with A preceded by B and B by A, both are collected once and the
        // walk ends on meeting A again.
        QSet<QString> visti;
        QString corrente = codice;
        while (!visti.contains(corrente)) {
            visti.insert(corrente);
            precedente.setParam(QStringLiteral("CODICE"), corrente);
            const QString prec = PrimoValore(precedente).trimmed();
            if (prec.isEmpty()) break;

            TArticoloCatenaTuvo voce;
            voce.Codice = corrente;
            lavorazioni.setParam(QStringLiteral("CODICEARTICOLO"), corrente);
            lavorazioni.open();
            while (!lavorazioni.eof()) {
                TDistLavCatenaTuvo passo;
                passo.IdDistLav = lavorazioni.field(0)->asInteger();
                voce.Lavorazioni.push_back(passo);
                lavorazioni.next();
            }
            lavorazioni.close();
            // The components are read once the steps' cursor is closed, with one prepared query
            // run again for each step.
            for (TDistLavCatenaTuvo& passo : voce.Lavorazioni) {
                componenti.setParam(QStringLiteral("IDDISTLAV"), passo.IdDistLav);
                componenti.open();
                while (!componenti.eof()) {
                    passo.Componenti << componenti.field(0)->asString();
                    componenti.next();
                }
                componenti.close();
            }
            // Taken before the move below, which gives away the contents of voce. An article with
            // more than one step is still collected, but its predecessors are not followed.
            const bool piuPassi = voce.Lavorazioni.size() > 1;
            raccolti.push_back(std::move(voce));
            if (piuPassi) break;
            corrente = prec;
        }
    } catch (const std::exception&) {
        // What was collected before the failure is the chain.
    }
    std::reverse(raccolti.begin(), raccolti.end());
    for (TArticoloCatenaTuvo& a : raccolti) catena.push_back(std::move(a));
}

// ---------------------------------------------------------------- schema

void DichiaraSchemaCodiciRandom(Schema& s)
{
    IndexDecl i;
    i.name = QStringLiteral("RANDOMCODE_CODICEUNIVOCO");
    i.columns = {QStringLiteral("CODICE")};
    // GeneraCodiceRandom relies on this: within a caller's transaction it makes no look-up first,
    // so only the refusal of a duplicate by this index makes it draw again.
    i.unique = true;
    s.addIndex(QStringLiteral("RANDOMCODE"), i);
}

} // namespace warf
