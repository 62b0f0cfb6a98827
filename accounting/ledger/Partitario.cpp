/*
 * Builds the ledger of one account from the journal tables and stores it as a session of rows in
 * the work table PARTITARI. TMostraPartitario drives the flow: ComponiPartitario resets its
 * record, has TCalcolaPartitario fill it within a read transaction, then ScriviSessione writes the
 * rows under a new session code. The computation first collects causals, movements, counterpart
 * candidates and account descriptions in memory, and only then composes sorted rows with running
 * totals. The texts and counterpart of a row come from functions that touch no database. The
 * record and the session code live on between calls.
 */
#include "accounting/ledger/Partitario.h"

#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <string_view>
#include <unordered_map>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TabelleLavoro.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Flattens a text to one line. The pair CR LF is replaced first, so that a Windows line end
// becomes one blank; replacing the single characters first would leave two.
QString senzaACapo(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Shows fatti out of totale as a rounded percentage, so 1 of 3 gives 33. A null bar or an empty
// total does nothing, which lets callers work without a progress bar and avoids a division by
// zero.
void avanza(QProgressBar* barra, int fatti, int totale)
{
    if (!barra || totale <= 0) return;
    barra->setValue(int(std::lround(double(fatti) / double(totale) * 100.0)));
}

// The other side of `segno`, as the counterpart search compares it: a null
// side differs from every side, and nothing compares equal to a null one.
bool altroSegno(const QString& suo, const QString& segno)
{
    // When segno is empty only the movements whose own side is empty pass; with segno "D", both
    // "A" and an empty side do.
    return suo.isEmpty() || (!segno.isEmpty() && suo != segno);
}

// Up to two rows of the other side, nearest first, in one direction.
std::vector<const TAltroMovimento*> cerca(const std::vector<TAltroMovimento>& altri, int nRiga, const QString& segno,
                                          bool successive)
{
    // Needs altri sorted by NRiga, which Calcola sees to before composing the rows. The pointers
    // returned point into altri and hold only while that vector is unchanged.
    std::vector<const TAltroMovimento*> trovati;
    const auto inizio = std::lower_bound(altri.begin(), altri.end(), nRiga,
                                         [](const TAltroMovimento& m, int n) { return m.NRiga < n; });
    if (successive) {
        for (auto it = inizio; it != altri.end() && trovati.size() < 2; ++it)
            if (it->NRiga > nRiga && altroSegno(it->DareAvere, segno)) trovati.push_back(&*it);
    } else {
        for (auto it = std::make_reverse_iterator(inizio); it != altri.rend() && trovati.size() < 2; ++it)
            if (it->NRiga < nRiga && altroSegno(it->DareAvere, segno)) trovati.push_back(&*it);
    }
    return trovati;
}

// A movement description equal to this text counts as blank when the supplementary description is
// composed.
const QString kArrotondataImposta = QStringLiteral("Arrotondata imposta");

} // namespace

// ---------------------------------------------------------------- pure steps

QString ComponiDescrizioneSupplementare(int ordine, const QString& movimento, const QString& registrazione)
{
    // The comparison is exact, so the fixed text is dropped only when it is the whole description
    // of the movement.
    const QString m = movimento == kArrotondataImposta ? QString() : movimento;
    const QString& r = registrazione;
    QString t;
    // With registration "Saldo" and movement "Acconto", order 0 gives "Saldo Acconto", 1 gives
    // "Acconto Saldo", and 2 gives "Acconto", falling back on "Saldo" if the movement has none.
    // Any other order gives an empty text.
    switch (ordine) {
    case 0:
        t = r.isEmpty() ? m : (m.isEmpty() ? r : r + QLatin1Char(' ') + m);
        break;
    case 1:
        t = m.isEmpty() ? r : (r.isEmpty() ? m : m + QLatin1Char(' ') + r);
        break;
    case 2:
        t = m.isEmpty() ? r : m;
        break;
    default:
        break;
    }
    // The cut comes after the line ends are flattened and matches the 30 characters of the column
    // DESCRIZIONESUPPLEMENTARE in PARTITARI.
    return senzaACapo(t).left(30);
}

// Composes the operation text from the parts the causal switches on. With the short description
// "Fattura", document "12", no separator and the date 5 March 2024, all parts on, it gives
// "Fattura n.12 05/03/2024".
QString ComponiDescrizioneOperazione(const TAutoCompCausale& causale, const QString& nDocumento,
                                     const QDate& dataDocumento, const QString& descrizioneCausale,
                                     const QString& descrizioneSupplementare)
{
    QString t;
    if (causale.Esiste) {
        if (causale.DescrSint) t = causale.DescrizioneSintetica;
        // The trim matters when the short description is off or empty: " n.12" becomes "n.12".
        if (causale.NumDoc && !nDocumento.isEmpty()) t = (t + QStringLiteral(" n.") + nDocumento).trimmed();
        if (causale.DataDoc && dataDocumento.isValid()) {
            // The separator goes in only when something stands before the date, so a text made of
            // the date alone does not begin with one.
            if (!t.isEmpty()) t += causale.Separatore.isEmpty() ? QStringLiteral(" ") : causale.Separatore;
            t += dataDocumento.toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    // The causal's plain description steps in when the causal is unknown, and also when it is
    // known but its switched-on parts yield nothing.
    if (t.isEmpty()) t = descrizioneCausale;
    if (!descrizioneSupplementare.isEmpty()) t = (t + QLatin1Char(' ') + descrizioneSupplementare).trimmed();
    // Sixty characters is the width of DESCRIZIONEOPERAZIONE in PARTITARI; a long supplementary
    // description loses its tail here.
    return senzaACapo(t).left(60);
}

// Names the counterpart of a movement from the registration's movements on other accounts. A debit
// line looks at the following lines first, any other line at the preceding ones; the opposite
// direction is tried only when the first finds nothing. An empty result means that no line of the
// other side exists.
QString ContropartitaMovimento(const std::vector<TAltroMovimento>& altri, int nRiga, const QString& segno)
{
    const bool dare = segno == QStringLiteral("D");
    bool successive = dare;
    std::vector<const TAltroMovimento*> trovati = cerca(altri, nRiga, segno, successive);
    if (trovati.empty()) {
        successive = !successive;
        trovati = cerca(altri, nRiga, segno, successive);
    }
    if (trovati.empty()) return QString();
    const TAltroMovimento& primo = *trovati[0];
    // An account missing from the chart and one with an empty description read the same here.
    QString testo = primo.ContoNelPiano && !primo.Descrizione.isEmpty() ? primo.Descrizione
                                                                        : QStringLiteral("Conto sconosciuto");
    if (trovati.size() > 1) {
        const TAltroMovimento& secondo = *trovati[1];
        const int passo = successive ? 1 : -1;
        if (secondo.NRiga - primo.NRiga == passo && secondo.Conto != primo.Conto && secondo.CodiceIva == 0)
            testo = QStringLiteral("DIVERSI");
    }
    return testo;
}

// ---------------------------------------------------------------- computation

TCalcolaPartitario::TCalcolaPartitario(TDataModuleContabF* modulo)
    : modulo_(modulo), tr_(std::make_unique<plat::Transaction>(&modulo->Contesto()->IBDatabase1)),
      progressivi_(std::make_unique<TCalcoloProgrPConti>(modulo))
{
    // A read-only snapshot that reports a lock conflict at once instead of waiting. The parameters
    // are set before start, since they describe the transaction being started.
    tr_->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait"),
                              QStringLiteral("isc_tpb_read")};
    tr_->start();
}

// Ends the transaction also when Calcola threw or returned early without a commit.
TCalcolaPartitario::~TCalcolaPartitario() { tr_->forceEnd(); }

namespace {

// Dates are read as their day number counted from the engine's day zero,
// 17/11/1858 (Julian day 2400001): no conversion through a value per row.
constexpr qint64 kGiornoZeroMotore = 2400001;
// Appended directly after a date column in the SELECT list, so that the engine returns a count of
// days instead of a date.
const QLatin1String kGiorno(" - DATE '1858-11-17'");

QDate giorno(const plat::Statement& s, int i)
{
    // A null column gives an invalid QDate, which the sort and the text functions test for. Day
    // 60310, for instance, becomes Julian day 2460311, 1 January 2024.
    return s.isNullAt(i) ? QDate() : QDate::fromJulianDay(kGiornoZeroMotore + s.integerAt(i));
}

// Decodes the column's UTF-8 bytes into a string of its own; a null and an empty column both give
// a null QString.
QString testo(const plat::Statement& s, int i)
{
    const QByteArrayView b = s.textAt(i);
    return b.isEmpty() ? QString() : QString::fromUtf8(b);
}

// The texts that recur from row to row (accounts, sides), made once and
// shared by the rows that carry them.
class TestiRicorrenti {
public:
    // The reference returned stays good while further texts are added, because an unordered_map
    // does not move its elements when it grows.
    const QString& operator()(QByteArrayView b)
    {
        const std::string_view chiave(b.data(), size_t(b.size()));
        auto it = testi_.find(chiave);
        if (it == testi_.end()) it = testi_.emplace(std::string(chiave), QString::fromUtf8(b)).first;
        return it->second;
    }

private:
    // The transparent hash, together with std::equal_to<>, lets find take the string_view
    // directly; a std::string is built only for a text met for the first time.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> testi_;
};

// A causal as the ledger rows use it.
struct CausaleLetta {
    QString Descrizione;
    TAutoCompCausale AutoComp;
};

// A movement of the ledger as read, before it takes its place.
struct MovimentoLetto {
    qint64 CodiceInterno = 0;
    int NRiga = 0;
    QDate Data;
    bool NRegistrazioneNulla = true;
    int NRegistrazione = 0;
    QString Segno;            // empty for a null side
    double Importo = 0;       // the total, or the tax of a VAT movement
    QString DescrizioneMovimento, DescrizioneRegistrazione;
    int NProtocollo = 0;
    QString NDocumento;
    QDate DataDocumento;
    // Points into the map of causals local to Calcola, which is filled before the movements are
    // read and not changed afterwards. Null means that the registration has no causal or one not
    // in the table.
    const CausaleLetta* Causale = nullptr;
};

// The ledger's order: registration date, number, movement line (a null
// before any value, as the engine sorts them); the registration code only
// settles what the engine would leave in any order.
bool primaNelPartitario(const MovimentoLetto& a, const MovimentoLetto& b)
{
    // In a tuple false sorts before true, so the "has a value" flags put nulls first. Two
    // movements of one date and number follow their line; an equal line then falls to the
    // registration code, which keeps the order the same from run to run.
    const auto chiave = [](const MovimentoLetto& m) {
        return std::make_tuple(m.Data.isValid(), m.Data.isValid() ? m.Data.toJulianDay() : 0, !m.NRegistrazioneNulla,
                               m.NRegistrazione, m.NRiga, m.CodiceInterno);
    };
    return chiave(a) < chiave(b);
}

} // namespace

// Expects a freshly reset record with Conto set: the movement amounts are added onto the totals
// already in it. DataInizio and DataFine both count as included, and an invalid date leaves that
// end open.
void TCalcolaPartitario::Calcola(TPartitario& partitario)
{
    plat::Database* db = &modulo_->Contesto()->IBDatabase1;
    // A fresh snapshot: the ledger is what was committed when it began.
    tr_->forceEnd();
    tr_->start();

    // The causals, by their code as the registrations write it (a code
    // compares as text, trailing blanks aside): looked up in memory, as a
    // join on the code as text would scan the causals for every movement.
    TestiRicorrenti ricorrenti;
    std::unordered_map<QString, CausaleLetta> causali;
    {
        plat::Statement k(db, tr_.get());
        k.setSql(QStringLiteral("SELECT CAST(CODICE AS VARCHAR(10)), DESCRIZIONE, AUTOCOMPDESCRSINT, "
                                "DESCRIZIONESINTETICA, AUTOCOMPNUMDOC, AUTOCOMPSEPNUMDATA, AUTOCOMPDATADOC FROM CAUSALI"));
        for (k.execQuery(); !k.eof(); k.next()) {
            CausaleLetta c;
            c.Descrizione = k.field(1).isNull() ? QString() : k.field(1).asString();
            TAutoCompCausale& a = c.AutoComp;
            a.Esiste = true;
            // Only the value 1 switches a part on; null and any other number leave it off.
            a.DescrSint = !k.field(2).isNull() && k.field(2).asInteger() == 1;
            a.DescrizioneSintetica = k.field(3).isNull() ? QString() : k.field(3).asString();
            a.NumDoc = !k.field(4).isNull() && k.field(4).asInteger() == 1;
            a.Separatore = k.field(5).isNull() ? QString() : k.field(5).asString();
            a.DataDoc = !k.field(6).isNull() && k.field(6).asInteger() == 1;
            causali.emplace(k.field(0).asString(), std::move(c));
        }
    }

    // One statement reads the movements of the account with their
    // registration and, beside each, the movements of the registration on
    // other accounts, among which the counterpart search runs in memory
    // (a movement without any comes once, with nulls beside it). The rows
    // come in the engine's order and take the ledger's below: the engine
    // neither sorts nor reads the movements twice. (The "+ 0" keeps the
    // engine from starting at the other movements.)
    plat::Statement s(db, tr_.get());
    s.decodeRows = false;
    // The condition on B.CONTO belongs to the LEFT JOIN and not to WHERE, where it would discard
    // the movements that have no other account beside them. With a date limit set, a registration
    // without a date fails the comparison and stays out.
    s.setSql(QStringLiteral("SELECT A.NRIGA, A.DAREAVERE, A.IMPORTOTOTALE, A.IMPOSTA, A.CODICEIVA, "
                            "A.DESCRIZIONESUPPLEMENTARE, C.CODICEINTERNO, C.DATAREGISTRAZIONE") +
             kGiorno +
             QStringLiteral(", C.NREGISTRAZIONE, C.DESCRIZIONESUPPLEMENTARE, C.NPROTOCOLLO, C.NDOCUMENTO, "
                            "C.DATADOCUMENTO") +
             kGiorno +
             QStringLiteral(", C.CAUSALE, B.NRIGA, B.CONTO, B.DAREAVERE, B.CODICEIVA "
                            "FROM PNOTAMOV A JOIN PNOTA C ON A.CODICEREGISTRAZIONE = C.CODICEINTERNO "
                            "LEFT JOIN PNOTAMOV B ON B.CODICEREGISTRAZIONE = A.CODICEREGISTRAZIONE + 0 "
                            "AND B.CONTO <> :CONTO WHERE A.CONTO = :CONTO") +
             QLatin1String(DataInizio.isValid() ? " AND C.DATAREGISTRAZIONE >= :DATAINIZIO" : "") +
             QLatin1String(DataFine.isValid() ? " AND C.DATAREGISTRAZIONE <= :DATAFINE" : ""));
    // The constants are positions in the SELECT list above and must follow its order; a column
    // added or moved there has to be added or moved here too.
    enum { cNRiga, cDareAvere, cImporto, cImposta, cCodiceIva, cDescrMov, cCodiceInterno, cData, cNRegistrazione,
           cDescrReg, cNProtocollo, cNDocumento, cDataDocumento, cCausale, cAltraNRiga, cAltroConto, cAltroSegno,
           cAltraIva };
    // The date parameters exist in the SQL only under these same conditions, so the tests here and
    // in the text must stay alike.
    if (DataInizio.isValid()) s.setParam(QStringLiteral("DATAINIZIO"), DataInizio);
    if (DataFine.isValid()) s.setParam(QStringLiteral("DATAFINE"), DataFine);
    s.setParam(QStringLiteral("CONTO"), partitario.Conto);

    std::vector<MovimentoLetto> movimenti;
    std::unordered_map<qint64, std::vector<TAltroMovimento>> altri;
    {
        // Each movement by its registration and line; the rows of one
        // movement normally follow one another.
        struct HashMovimento {
            size_t operator()(const std::pair<qint64, int>& k) const
            {
                // A collision only costs time, since the map still compares the whole pair.
                return std::hash<qint64>()(k.first * 1000003 + k.second);
            }
        };
        // Recognises a movement already read even when its rows do not arrive together; without it
        // such a movement would appear twice and count twice in the totals.
        std::unordered_map<std::pair<qint64, int>, size_t, HashMovimento> letti;
        // A registration with more movements on the account gives its other
        // movements once for each: only those beside its first are kept.
        std::unordered_map<qint64, int> primoMovimento;
        // Remembering the last movement spares a map lookup on the rows that merely repeat it.
        // primaRiga makes the first row pass whatever its keys are, zeros included.
        qint64 ultimaReg = 0;
        int ultimaRiga = 0;
        bool primaRiga = true;
        for (s.execQuery(); !s.eof(); s.next()) {
            const qint64 reg = s.integerAt(cCodiceInterno);
            const int nRiga = int(s.integerAt(cNRiga));
            if (primaRiga || reg != ultimaReg || nRiga != ultimaRiga) {
                primaRiga = false;
                ultimaReg = reg;
                ultimaRiga = nRiga;
                const auto [it, nuovo] = letti.try_emplace({reg, nRiga}, movimenti.size());
                if (nuovo) {
                    primoMovimento.try_emplace(reg, nRiga);
                    MovimentoLetto& m = movimenti.emplace_back();
                    m.CodiceInterno = reg;
                    m.NRiga = nRiga;
                    m.Data = giorno(s, cData);
                    m.NRegistrazioneNulla = s.isNullAt(cNRegistrazione);
                    m.NRegistrazione = int(s.integerAt(cNRegistrazione));
                    // A null side leaves Segno empty, and such a movement later enters neither
                    // total.
                    if (!s.isNullAt(cDareAvere)) m.Segno = ricorrenti(s.textAt(cDareAvere));
                    // A movement with a VAT code counts its tax, any other its total.
                    m.Importo = s.numberAt(s.integerAt(cCodiceIva) >= 1 ? cImposta : cImporto);
                    m.DescrizioneMovimento = testo(s, cDescrMov);
                    m.DescrizioneRegistrazione = testo(s, cDescrReg);
                    m.NProtocollo = int(s.integerAt(cNProtocollo));
                    m.NDocumento = testo(s, cNDocumento);
                    m.DataDocumento = giorno(s, cDataDocumento);
                    if (!s.isNullAt(cCausale)) {
                        // Trailing blanks are cut before the lookup because the map compares whole
                        // strings, unlike SQL, where a padded code equals the bare one.
                        QByteArrayView codice = s.textAt(cCausale);
                        while (codice.endsWith(' ')) codice.chop(1);
                        const auto c = causali.find(ricorrenti(codice));
                        if (c != causali.end()) m.Causale = &c->second;
                    }
                }
            }
            if (s.isNullAt(cAltraNRiga) || primoMovimento[reg] != nRiga) continue;
            TAltroMovimento o;
            o.NRiga = int(s.integerAt(cAltraNRiga));
            o.Conto = ricorrenti(s.textAt(cAltroConto));
            if (!s.isNullAt(cAltroSegno)) o.DareAvere = ricorrenti(s.textAt(cAltroSegno));
            o.CodiceIva = int(s.integerAt(cAltraIva));
            altri[reg].push_back(std::move(o));
        }
    }
    // No movement: the record stays as the caller reset it.
    if (movimenti.empty()) return;
    // The order must be fixed before the rows are composed, since the progressive balance of a row
    // depends on the ones before it.
    std::sort(movimenti.begin(), movimenti.end(), primaNelPartitario);

    {
        // The chart's descriptions, once for each account the rows name.
        std::unordered_map<QString, std::pair<bool, QString>> piano;
        plat::Statement d(db, tr_.get());
        d.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"));
        // Prepared once and run again for each new account; the map piano answers for the accounts
        // already met, also those not found in the chart.
        d.prepare();
        for (auto& [reg, v] : altri) {
            for (TAltroMovimento& m : v) {
                auto it = piano.find(m.Conto);
                if (it == piano.end()) {
                    d.setParam(QStringLiteral("CODICE"), m.Conto);
                    d.execQuery();
                    // The flag tells an account that exists from one that does not, so the missing
                    // account is remembered as well and not asked for again.
                    std::pair<bool, QString> voce{!d.eof(), QString()};
                    if (!d.eof() && !d.field(0).isNull()) voce.second = d.field(0).asString();
                    d.close();
                    it = piano.emplace(m.Conto, voce).first;
                }
                m.ContoNelPiano = it->second.first;
                m.Descrizione = it->second.second;
            }
            // The binary search in cerca relies on this order; the query gives no guarantee of it.
            std::sort(v.begin(), v.end(), [](const TAltroMovimento& a, const TAltroMovimento& b) { return a.NRiga < b.NRiga; });
        }
    }

    const int numero = int(movimenti.size());
    // Counts movements only, without the opening row that may be added to Righe.
    partitario.NumeroMovimenti = numero;
    int base = 0;
    if (RiportaTotali && DataInizio.isValid()) {
        TProgrPConti p;
        p.Conto = partitario.Conto;
        // Sums everything up to the day before the start date: a start on 1 March takes in the
        // movements to the last day of February. The start day itself is left to the movement
        // rows, so nothing is counted twice.
        progressivi_->Calcola(p, QDate(), DataInizio.addDays(-1));
        partitario.TotaleDare = p.TotDare;
        partitario.TotaleAvere = p.TotAvere;
        base = 1;
    }
    // With 3 movements and an opening row, Righe has 4 entries and movement i goes to position i +
    // 1; without the opening row it goes to position i.
    partitario.Righe.assign(size_t(numero + base), TPartitario_Riga());
    if (base) {
        TPartitario_Riga& r = partitario.Righe[0];
        r.Dare = partitario.TotaleDare;
        r.Avere = partitario.TotaleAvere;
        r.DescrizioneOperazione = QStringLiteral("Totali iniziali");
        // The subtraction runs in long double and is rounded to two decimals only at the end.
        r.Saldo = Arrotonda(2, (long double)partitario.TotaleDare - partitario.TotaleAvere);
    }
    if (BarraProgresso) BarraProgresso->setValue(0);

    bool ok = false;
    const int ordine = modulo_->Contesto()->ValoreTabX(QStringLiteral("OrdineDescSupp"), false).trimmed().toInt(&ok);
    // A missing or non-numeric setting falls back to 0, the registration's description first. A
    // number outside 0 to 2 is passed on as it is and gives empty descriptions.
    const int ordineDesc = ok ? ordine : 0;

    const QString sconosciuta = QStringLiteral("Causale sconosciuta");
    const TAutoCompCausale senzaCausale;
    const std::vector<TAltroMovimento> nessuno;
    for (int i = 0; i < numero; ++i) {
        avanza(BarraProgresso, i, numero);
        const MovimentoLetto& m = movimenti[size_t(i)];
        TPartitario_Riga& r = partitario.Righe[size_t(base + i)];
        r.CodiceInterno = m.CodiceInterno;
        r.DataRegistrazione = m.Data;
        r.NRegistrazione = m.NRegistrazione;
        r.Causale = m.Causale ? m.Causale->Descrizione : sconosciuta;
        r.DescrizioneSupplementare =
            ComponiDescrizioneSupplementare(ordineDesc, m.DescrizioneMovimento, m.DescrizioneRegistrazione);
        // The totals already include the opening ones, so the balance runs on from them: opening
        // 100 debit and 40 credit, then a credit of 25, gives 60 and then 35. A side that is
        // neither "D" nor "A" leaves amounts and balance as they were.
        if (m.Segno == QLatin1String("D")) {
            r.Dare = m.Importo;
            partitario.TotaleDare += m.Importo;
        } else if (m.Segno == QLatin1String("A")) {
            r.Avere = m.Importo;
            partitario.TotaleAvere += m.Importo;
        }
        r.Saldo = Arrotonda(2, (long double)partitario.TotaleDare - partitario.TotaleAvere);
        // find and not operator[]: a registration with no movement on other accounts has no entry,
        // and gets an empty counterpart.
        const auto it = altri.find(m.CodiceInterno);
        r.ContoContropartita = ContropartitaMovimento(it == altri.end() ? nessuno : it->second, m.NRiga, m.Segno);
        r.NDocumento = m.NDocumento;
        r.DataDocumento = m.DataDocumento;
        r.NProtocollo = m.NProtocollo;
        // Uses fields of r assigned above: causal, supplementary description and document data
        // must be set before this call.
        r.DescrizioneOperazione = ComponiDescrizioneOperazione(m.Causale ? m.Causale->AutoComp : senzaCausale,
                                                               r.NDocumento, r.DataDocumento, r.Causale,
                                                               r.DescrizioneSupplementare);
    }
    avanza(BarraProgresso, numero, numero);

    // Tells whether the table has at least one row for the account; FIRST 1 lets the engine stop
    // at the first. The table name becomes part of the SQL text, since a name cannot be a
    // parameter.
    const auto usato = [&](const char* tabella) {
        plat::Statement q(db, tr_.get());
        q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE CONTO = :CONTO").arg(QLatin1String(tabella)));
        q.setParam(QStringLiteral("CONTO"), partitario.Conto);
        q.execQuery();
        const bool trovato = !q.eof();
        q.close();
        return trovato;
    };
    // Customers are asked first, so an account found in both tables counts as a customer. When
    // neither has it, CliFor keeps its value.
    if (usato("CLIENTI"))
        partitario.CliFor = cfCliente;
    else if (usato("FORNITO"))
        partitario.CliFor = cfFornitore;
    tr_->commit();
}

// ---------------------------------------------------------------- session table

TableDecl DichiarazionePartitari()
{
    TableDecl t;
    t.name = QStringLiteral("PARTITARI");
    const auto c = [](const char* n, const char* tipo, bool nonNullo = false) { return Colonna(n, tipo, nonNullo); };
    t.columns = {c("CODICESESSIONE", "INTEGER", true),
                 c("NRIGA", "INTEGER", true),
                 c("DATAREGISTRAZIONE", "DATE"),
                 c("NREGISTRAZIONE", "INTEGER"),
                 c("CAUSALE", "VARCHAR(30)"),
                 c("DESCRIZIONESUPPLEMENTARE", "VARCHAR(30)"),
                 c("DARE", "DECIMAL(18,2)"),
                 c("AVERE", "DECIMAL(18,2)"),
                 c("CONTROPARTITA", "VARCHAR(30)"),
                 c("DESCRIZIONEOPERAZIONE", "VARCHAR(60)"),
                 c("NPROTOCOLLO", "INTEGER"),
                 c("SALDOPROG", "DECIMAL(18,2)"),
                 c("CODICEINTERNOREG", "INTEGER"),
                 c("DATADOCUMENTO", "DATE"),
                 c("NUMERODOCUMENTO", "VARCHAR(20)")};
    t.primaryKey = {QStringLiteral("CODICESESSIONE"), QStringLiteral("NRIGA")};
    return t;
}

// The generator's name must equal the one TMostraPartitario gives in its TChiaveSessione, as the
// session codes are drawn from it.
void DichiaraSchemaPartitari(Schema& schema)
{
    schema.table(QStringLiteral("PARTITARI")) = DichiarazionePartitari();
    schema.generator(QStringLiteral("SESSIONE_PARTITARI_COUNTER"));
}

// ---------------------------------------------------------------- display session

namespace {
// Sessions this many codes older than the one deleted go with it.
constexpr qint64 kDistanzaSessioni = 500;
} // namespace

// Only prepares the access to the work table; whether the table exists is checked when the first
// session is written.
TMostraPartitario::TMostraPartitario(TDataModuleContabF* modulo)
    : modulo_(modulo),
      tabella_(std::make_unique<TTabellaLavoro>(
          modulo->Contesto()->IBDatabase1, DichiarazionePartitari(), qint16(modulo->Contesto()->GetNumUser()),
          TChiaveSessione{QStringLiteral("CODICESESSIONE"), QStringLiteral("SESSIONE_PARTITARI_COUNTER")}))
{
    TDataModuleContabF::ResetPartitario(partitario_);
}

TMostraPartitario::~TMostraPartitario()
{
    // A code of 0 means that no session was ever written, so there is nothing to delete. An
    // exception is held back here because one leaving a destructor would end the program.
    if (codice_ != 0) {
        try {
            tabella_->EliminaSessione(codice_);
        } catch (...) {
            // The rows stay until a later purge reaches them.
        }
    }
    TDataModuleContabF::ResetPartitario(partitario_);
}

QString TMostraPartitario::CodiceSessione() const { return codice_ ? QString::number(codice_) : QString(); }

bool TMostraPartitario::AzzeraSessione()
{
    tabella_->EliminaSessione(codice_, kDistanzaSessioni);
    return true;
}

// Writes the record's rows as a new session and makes it the current one. An empty record is
// written too, as a session without rows that takes the place of the previous one. Failures of the
// write come out as ErroreContabilita with the stage in the message.
bool TMostraPartitario::ScriviSessione(QProgressBar* barra)
{
    // The check is made once in the life of the object; the flag is set only after the table is
    // there, so a failed creation is tried again next time.
    if (!tabellaPronta_) {
        // The work table is made on the first session of an archive.
        if (!tabella_->Esiste()) tabella_->Crea();
        tabellaPronta_ = true;
    }
    const qint64 precedente = codice_;
    // The code is drawn before the write, so a failed write uses it up and the sequence of
    // sessions may have gaps.
    const qint64 codice = tabella_->NuovaSessione();
    static const QStringList colonne = {
        QStringLiteral("NRIGA"),        QStringLiteral("DATAREGISTRAZIONE"),     QStringLiteral("NREGISTRAZIONE"),
        QStringLiteral("CAUSALE"),      QStringLiteral("DESCRIZIONESUPPLEMENTARE"), QStringLiteral("DARE"),
        QStringLiteral("AVERE"),        QStringLiteral("CONTROPARTITA"),         QStringLiteral("DESCRIZIONEOPERAZIONE"),
        QStringLiteral("NPROTOCOLLO"),  QStringLiteral("SALDOPROG"),             QStringLiteral("CODICEINTERNOREG"),
        QStringLiteral("DATADOCUMENTO"), QStringLiteral("NUMERODOCUMENTO")};
    const auto& righe = partitario_.Righe;
    const int n = int(righe.size());
    const auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // Zero stands for "no value" in the record and becomes null in the table: the opening row,
    // which has no registration, shows blanks instead of zeros.
    const auto intero = [](qint64 v) { return v == 0 ? QVariant() : QVariant(v); };
    const auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    const auto importo = [](double v) { return v > 0 ? QVariant(v) : QVariant(); };
    // Must name the same columns as colonne. The session code is in neither, as it is handed to
    // the work table separately. NRIGA counts from 1 and records the position in the ledger, the
    // only trace of the order once the rows are in the table.
    const auto riga = [&](int i, ParametriSql& v) {
        const TPartitario_Riga& r = righe[size_t(i)];
        v = {{QStringLiteral("NRIGA"), i + 1},
             {QStringLiteral("DATAREGISTRAZIONE"), data(r.DataRegistrazione)},
             {QStringLiteral("NREGISTRAZIONE"), intero(r.NRegistrazione)},
             {QStringLiteral("CAUSALE"), testo(r.Causale)},
             {QStringLiteral("DESCRIZIONESUPPLEMENTARE"), testo(r.DescrizioneSupplementare)},
             {QStringLiteral("DARE"), importo(r.Dare)},
             {QStringLiteral("AVERE"), importo(r.Avere)},
             {QStringLiteral("CONTROPARTITA"), testo(r.ContoContropartita)},
             {QStringLiteral("DESCRIZIONEOPERAZIONE"), testo(r.DescrizioneOperazione)},
             {QStringLiteral("NPROTOCOLLO"), intero(r.NProtocollo)},
             {QStringLiteral("SALDOPROG"), r.Saldo},
             {QStringLiteral("CODICEINTERNOREG"), intero(r.CodiceInterno)},
             {QStringLiteral("DATADOCUMENTO"), data(r.DataDocumento)},
             {QStringLiteral("NUMERODOCUMENTO"), testo(r.NDocumento)}};
    };
    const auto avanzamento = [&](int i) { avanza(barra, i + 1, n); };
    try {
        // The session held (and those 500 codes older) is deleted in the
        // transaction that writes the new one: it stays the current one
        // when the new one cannot be written.
        if (precedente != 0)
            tabella_->SostituisciSessione(precedente, kDistanzaSessioni, codice, colonne, n, riga, avanzamento);
        else
            tabella_->ScriviSessione(codice, colonne, n, riga, avanzamento);
    } catch (const ErroreEliminazioneSessione& e) {
        throw ErroreContabilita(QStringLiteral("Errore durante l'azzeramento della sessione\r") + e.text());
    } catch (const ErroreScrittura& e) {
        throw ErroreContabilita(QStringLiteral("Errore durante la composizione del partitario\r") + e.testo());
    } catch (const plat::DbError& e) {
        throw ErroreContabilita(QStringLiteral("Errore durante la composizione del partitario\r") + e.text());
    }
    // Reached only when the write succeeded; after an exception codice_ still names the earlier
    // session, though the record in memory already holds the new ledger.
    codice_ = codice;
    return true;
}

// Computes the ledger of conto with the object's dates and options, then stores it. The result is
// true for an account without movements as well; NumeroMovimenti in the record is what tells the
// two cases apart.
bool TMostraPartitario::ComponiPartitario(const QString& conto)
{
    // The progress window goes with this call, also when it fails.
    auto avviso = std::make_unique<TComunicazioneForm>(Proprietario, QStringLiteral("Calcolo partitario in corso"), true);
    avviso->show();
    avviso->ImpostaMessaggio(QStringLiteral("Calcolo partitario in corso"));
    QProgressBar* barra = avviso->BarraProgresso;
    {
        // The block ends the computation before the session is written. Its destructor closes the
        // read transaction, which Calcola leaves open when it finds no movement.
        TCalcolaPartitario calcolo(modulo_);
        calcolo.DataInizio = DataInizio;
        calcolo.DataFine = DataFine;
        calcolo.RiportaTotali = RiportaTotali;
        calcolo.BarraProgresso = barra;
        // The reset goes before the account is set, so the account survives it, and before
        // Calcola, which would otherwise add to the totals of the last ledger.
        TDataModuleContabF::ResetPartitario(partitario_);
        partitario_.Conto = conto;
        calcolo.Calcola(partitario_);
    }
    avviso->ImpostaMessaggio(QStringLiteral("Preparazione della visualizzazione"));
    avviso->ImpostaAvanzamento(0);
    return ScriviSessione(barra);
}

// Makes NRIGA the only ordering column in this user's saved settings of the grid, so the rows show
// in the ledger's order. It only updates settings already stored; where there are none it changes
// nothing. It commits or rolls back the transaction received, including other work pending in it.
void TMostraPartitario::ImpostaOrdinamentoGriglia(int situazione, plat::Transaction& tr)
{
    plat::Database* db = &modulo_->Contesto()->IBDatabase1;
    tr.startIfNeeded();
    try {
        plat::Statement s(db, &tr);
        // The ordering is first cleared on every field of the situation, then set on NRIGA. In the
        // opposite order the clearing would wipe out the value just set.
        s.setSql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = NULL WHERE CODICEPROGETTO = :PROGETTO "
                                "AND CODICESITUAZIONE = :SITUAZIONE AND CODICEUTENTE = :UTENTE"));
        s.setParam(QStringLiteral("PROGETTO"), modulo_->CodiceProgetto);
        s.setParam(QStringLiteral("SITUAZIONE"), situazione);
        s.setParam(QStringLiteral("UTENTE"), modulo_->Contesto()->GetNumUser());
        s.execQuery();
        s.close();
        s.setSql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = 10 WHERE CODICEPROGETTO = :PROGETTO "
                                "AND CODICESITUAZIONE = :SITUAZIONE AND CODICEUTENTE = :UTENTE AND NOMECAMPO = 'NRIGA'"));
        s.setParam(QStringLiteral("PROGETTO"), modulo_->CodiceProgetto);
        s.setParam(QStringLiteral("SITUAZIONE"), situazione);
        s.setParam(QStringLiteral("UTENTE"), modulo_->Contesto()->GetNumUser());
        s.execQuery();
        s.close();
        // One commit covers both updates, so the cleared state in between is not saved alone. The
        // retaining form leaves the caller's transaction active.
        tr.commitRetaining();
    } catch (...) {
        // A failure of the rollback is swallowed so that the caller receives the error that
        // started it, which the final throw passes on.
        try {
            if (tr.inTransaction()) tr.rollbackRetaining();
        } catch (...) {
        }
        throw;
    }
}

} // namespace warf
