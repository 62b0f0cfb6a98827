/*
 * Builds the movements a causal proposes, reads and balances stored ones, assigns protocol numbers
 * and writes registrations to PNOTA and PNOTAMOV. The lookups open a read transaction of their
 * own, while updates and insertions run on the transaction the caller hands in. A TMovimenti list
 * links the parts: it is filled from a causal or from the tables, weighed by CalcolaQuadratura,
 * and written as the rows of a registration. TScriviDBRegistrazione commits each registration by
 * itself or, between IniziaLotto and ConfermaLotto, holds a run open and guards each registration
 * with a savepoint.
 */
#include "accounting/contab/Registrazioni.h"

#include <cmath>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString conAccento(const QString& t) { return QString(t).replace(QLatin1Char('\''), QStringLiteral("´")); }
// Empty texts are stored as NULL, and the two helpers below do the same for zero.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
QVariant interoONull(qint64 v) { return v == 0 ? QVariant() : QVariant(v); }
// Anything below one cent in size counts as nothing: 0.004 becomes NULL, while 0.01 and -0.5 are
// kept.
QVariant importoONull(double v) { return std::fabs(v) < 0.01 ? QVariant() : QVariant(v); }
// A numeric code given as text: its number, or invalid when it is none.
QVariant codiceNumerico(const QString& t)
{
    bool ok = false;
    // Blanks around the number are accepted: " 12 " gives 12, while "12A" and an empty text give
    // the invalid value that callers test with isValid.
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// The VAT code a causal proposes: whether it exists, its rate, its
// non-deductible share and its short description.
struct IvaCausale {
    bool esiste = false;
    double aliquota = 0, indetraibile = 0;
    QString descrizione;
};

} // namespace

// ---------------------------------------------------------------- causal movements

void TDataModuleContabF::AggiungiMovimentiCausale(TMovimenti& movimenti, const TCausale& causale, double importo6,
                                                  double importo3, double importo1)
{
    // Rows are appended to what the list already holds, with the account as the causal has it:
    // nothing is normalised or looked up here.
    bool primoTipo1 = true;
    // Rows are numbered from 1, so element 0 of Righe is not read.
    for (int i = 1; i <= 7; ++i) {
        const TRigaCausale& r = causale.Righe[size_t(i)];
        if (r.Conto.isEmpty() && r.TipoImporto <= 0) continue;
        if (r.TipoImporto != 1 && r.TipoImporto != 3 && r.TipoImporto != 6) continue;
        TPNotaMov m;
        m.Conto = r.Conto;
        m.DareAvere = r.DA;
        if (r.TipoImporto == 6) m.ImportoTotale = importo6;
        else if (r.TipoImporto == 3) m.ImportoTotale = importo3;
        else {
            // Only the first row of type 1 can receive importo1, and only when the causal moves no
            // counterpart. The flag drops in either case: with two such rows and importo1 at 50,
            // the first gets 50 and the second keeps its default amount.
            if (primoTipo1 && causale.MovimentaCPartita == 0) m.ImportoTotale = importo1;
            primoTipo1 = false;
        }
        movimenti.push_back(m);
    }
}

void TDataModuleContabF::GeneraPNotaMovCausale(const TCausale& causale, const QString& codicePersona, double importo,
                                               double imponibile, TMovimenti& movimenti)
{
    // The order of the result depends on the causal: the person's movement comes first when it is
    // the main one, otherwise after the counterpart if there is one, otherwise after the causal's
    // own rows.
    movimenti.clear();
    if (causale.Codice.isEmpty()) return;
    plat::Database* db = &Contesto()->IBDatabase1;
    TransazioneLettura tr(db);
    plat::Statement s(db, tr.get());

    // The account of a row, normalised; a code the chart does not know is
    // kept as typed.
    auto normalizza = [&](const QString& conto, QString& descrizione) {
        descrizione.clear();
        if (conto.isEmpty()) return conto;
        QString c = conto;
        if (!DecodificaConto(c, descrizione)) {
            // Cleared again because the failed lookup may have left something in it.
            descrizione.clear();
            return conto;
        }
        return c;
    };

    // True while the person's movement is still to be added; movimentoPersona lowers it, so the
    // movement enters the list once at most.
    bool sospeso = false;
    QString contoPersona, descrPersona, contropartita;
    if (causale.CliFor != cfNessuno && !codicePersona.isEmpty()) {
        // Any value other than cfCliente reads the suppliers here, since cfNessuno has been ruled
        // out above.
        s.setSql(causale.CliFor == cfCliente
                     ? QStringLiteral("SELECT CONTO, CONTROPARTITAABITUALE FROM CLIENTI WHERE CODICE = :CODICE")
                     : QStringLiteral("SELECT CONTO, CONTROPARTITAABITUALE FROM FORNITO WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codicePersona);
        s.execQuery();
        if (!s.eof()) {
            // Set as soon as the person exists, even without an account: the movement then closes
            // the list with an empty account.
            sospeso = true;
            contoPersona = s.field(0).asString();
            contropartita = s.field(1).asString();
        }
        s.close();
    }
    // Captures by reference, so it uses the account and description as normalised below, not as
    // read.
    auto movimentoPersona = [&]() {
        TPNotaMov m;
        m.Conto = contoPersona;
        m.DescrizioneConto = descrPersona;
        m.DareAvere = causale.DaCliFor;
        m.ImportoTotale = importo;
        movimenti.push_back(m);
        sospeso = false;
    };
    if (!contoPersona.isEmpty()) {
        contoPersona = normalizza(contoPersona, descrPersona);
        if (causale.CliForMovPrincipale) movimentoPersona();
        if (causale.MovimentaCPartita >= 1 && !contropartita.isEmpty()) {
            TPNotaMov m;
            m.Conto = normalizza(contropartita, m.DescrizioneConto);
            // The counterpart takes the side opposite to the person's; a side that is neither D
            // nor A leaves it empty.
            m.DareAvere = causale.DaCliFor == QLatin1String("D")   ? QStringLiteral("A")
                          : causale.DaCliFor == QLatin1String("A") ? QStringLiteral("D")
                                                                   : QString();
            // 1 moves the taxable amount and 2 the full one; a higher value adds the row with its
            // default amount.
            if (causale.MovimentaCPartita == 1) m.ImportoTotale = imponibile;
            else if (causale.MovimentaCPartita == 2) m.ImportoTotale = importo;
            movimenti.push_back(m);
            if (sospeso) movimentoPersona();
        }
    }

    IvaCausale iva;
    // An empty or non-numeric code skips the query, leaving esiste false and both rates at 0, so
    // the tax below is 0 too.
    const QVariant codiceIva = codiceNumerico(causale.IvaAutomazioni);
    if (codiceIva.isValid()) {
        s.setSql(QStringLiteral("SELECT ALIQUOTA, PERCINDETRAIBILITA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codiceIva);
        s.execQuery();
        if (!s.eof()) {
            iva.esiste = true;
            iva.aliquota = s.field(0).isNull() ? 0 : s.field(0).asFloat();
            iva.indetraibile = s.field(1).isNull() ? 0 : s.field(1).asFloat();
            iva.descrizione = s.field(2).asString();
        }
        s.close();
    }
    const double imposta = Arrotonda(2, (long double)imponibile * iva.aliquota / 100);
    // Only the whole tax is rounded; its two shares are not. With a taxable amount of 100, a rate
    // of 22 and a non-deductible share of 40, the tax is 22, of which 8.8 is not deductible and
    // 13.2 is.
    const double impostaND = imposta / 100 * iva.indetraibile;
    const double impostaD = (100 - iva.indetraibile) * imposta / 100;

    for (int i = 1; i <= 7; ++i) {
        const TRigaCausale& r = causale.Righe[size_t(i)];
        if (r.Conto.isEmpty() && r.TipoImporto < 1) continue;
        // A row with an account but a type outside 1 to 11 is dropped too.
        if (r.TipoImporto < 1 || r.TipoImporto > 11) continue;
        TPNotaMov m;
        m.DareAvere = r.DA;
        const int tipo = r.TipoImporto;
        // These three types make VAT rows, the same ones OttieniSegnoContoCParCausale looks for.
        // They carry the code, description and rate, and only type 5 also gets amounts.
        if (tipo == 2 || tipo == 4 || tipo == 5) {
            // Takes the account's description, which a VAT row does not carry.
            QString scartata;
            m.Conto = normalizza(r.Conto, scartata);
            if (iva.esiste) {
                m.CodiceIva = causale.IvaAutomazioni;
                m.DescrizioneIva = iva.descrizione;
                m.Aliquota = iva.aliquota;
                if (tipo == 5) {
                    m.Imponibile = imponibile;
                    m.Imposta = imposta;
                }
            }
        } else {
            // Type 1 has no case below, so its row is proposed without an amount.
            m.Conto = normalizza(r.Conto, m.DescrizioneConto);
            switch (tipo) {
            case 3: m.ImportoTotale = imponibile; break;
            case 6: m.ImportoTotale = importo; break;
            case 7:
            case 8:
                // Types 7 and 8 each take half of the cost including the non-deductible tax. With
                // 100 taxable and 8.8 not deductible each gets 54.4, together the 108.8 that type
                // 10 puts in one row; adding the 13.2 of type 9 gives 122.
                if (iva.esiste) m.ImportoTotale = imponibile / 2 + impostaND / 2;
                break;
            case 9:
                if (iva.esiste) m.ImportoTotale = impostaD;
                break;
            case 10:
                if (iva.esiste) m.ImportoTotale = imponibile + impostaND;
                break;
            // Worked out from the caller's two amounts, not from the rate, so it needs no VAT
            // code: 122 less 100 gives 22.
            case 11: m.ImportoTotale = importo - imponibile; break;
            default: break;
            }
        }
        movimenti.push_back(m);
    }
    // Reached with the flag still up when neither the main movement nor the counterpart brought
    // the person's row in.
    if (sospeso) movimentoPersona();
}

void TDataModuleContabF::OttieniMovimentiPNota(const QString& codiceRegistrazione, TMovimenti& movimenti)
{
    movimenti.clear();
    const QVariant codice = codiceNumerico(codiceRegistrazione);
    if (!codice.isValid()) return;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // The outer joins keep movements whose account or VAT code is no longer in its table; a NULL
    // PCODICE or ICODICE then tells that nothing matched.
    s.setSql(QStringLiteral(
        "SELECT M.CONTO, M.DAREAVERE, M.DESCRIZIONESUPPLEMENTARE, M.CODICEIVA, M.IMPOSTA, M.IMPONIBILE, "
        "M.IMPORTOTOTALE, P.CODICE AS PCODICE, P.DESCRIZIONE AS PDESCRIZIONE, I.CODICE AS ICODICE, "
        "I.DESCRIZIONERIDOTTA, I.ALIQUOTA FROM PNOTAMOV M LEFT JOIN PCONTI P ON P.CODICE = M.CONTO "
        "LEFT JOIN CODIVA I ON I.CODICE = M.CODICEIVA WHERE M.CODICEREGISTRAZIONE = :CODICE ORDER BY M.NRIGA"));
    s.setParam(QStringLiteral("CODICE"), codice);
    auto numero = [&](const char* c) {
        const plat::Value v = s.fieldByName(QLatin1String(c));
        return v.isNull() ? 0.0 : v.asFloat();
    };
    for (s.execQuery(); !s.eof(); s.next()) {
        TPNotaMov m;
        m.Conto = s.fieldByName(QStringLiteral("CONTO")).asString();
        m.DareAvere = s.fieldByName(QStringLiteral("DAREAVERE")).asString();
        m.DescrizioneSupplementare = s.fieldByName(QStringLiteral("DESCRIZIONESUPPLEMENTARE")).asString();
        const plat::Value iva = s.fieldByName(QStringLiteral("CODICEIVA"));
        // The code decides the kind of row: a VAT row gets tax and taxable amount, the others get
        // the total. The field not read keeps its default, and CalcolaQuadratura separates the two
        // kinds by the same CodiceIva.
        if (!iva.isNull() && iva.asInt64() != 0) {
            m.CodiceIva = QString::number(iva.asInt64());
            const bool nota = !s.fieldByName(QStringLiteral("ICODICE")).isNull();
            m.DescrizioneIva = nota ? s.fieldByName(QStringLiteral("DESCRIZIONERIDOTTA")).asString()
                                    : QStringLiteral("SCONOSCIUTA");
            m.Aliquota = nota ? numero("ALIQUOTA") : 0;
            m.Imposta = numero("IMPOSTA");
            m.Imponibile = numero("IMPONIBILE");
        } else {
            m.DescrizioneConto = s.fieldByName(QStringLiteral("PCODICE")).isNull()
                                     ? QStringLiteral("CONTO NON RICONOSCIUTO")
                                     : s.fieldByName(QStringLiteral("PDESCRIZIONE")).asString();
            m.ImportoTotale = numero("IMPORTOTOTALE");
        }
        movimenti.push_back(m);
    }
}

void TDataModuleContabF::OttieniSegnoContoCParCausale(const TCausale& causale, QString& segno, QString& conto)
{
    segno.clear();
    conto.clear();
    // The first VAT row in order wins; a causal without one leaves both results empty.
    for (int i = 1; i <= 7; ++i) {
        const TRigaCausale& r = causale.Righe[size_t(i)];
        if (r.TipoImporto == 2 || r.TipoImporto == 4 || r.TipoImporto == 5) {
            segno = r.DA;
            conto = r.Conto;
            return;
        }
    }
}

void TDataModuleContabF::CalcolaQuadratura(const TMovimenti& movimenti, TQuadratura& q)
{
    q = TQuadratura();
    for (const TPNotaMov& m : movimenti) {
        // Debit counts as positive and anything else as negative, an empty side included.
        const double segno = m.DareAvere == QLatin1String("D") ? 1 : -1;
        if (m.CodiceIva.isEmpty()) q.SaldoConti += segno * m.ImportoTotale;
        else {
            // All VAT rows enter the total, but only those with an account enter the balance. Take
            // 122 in debit, 100 in credit and a credit VAT row of 100 plus 22: the accounts give
            // 22, the VAT balance -22 and the difference 0. Without an account on the VAT row the
            // difference stays 22.
            q.TotaleIva += segno * (m.Imponibile + m.Imposta);
            if (!m.Conto.isEmpty()) q.SaldoIva += segno * m.Imposta;
        }
    }
    // Sums of amounts in cents carry the binary remainders of their terms
    // (512,40 - 400 - 20 - 92,40 is not 0 in doubles): they are cleared at
    // the sixth decimal, far below any amount the movements hold, so that a
    // squared registration shows no side.
    const auto pulisci = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    // The 0.0 added in pulisci turns a negative zero, such as the rounding of -0.000000001, into a
    // plain one.
    q.SaldoConti = pulisci(q.SaldoConti);
    q.SaldoIva = pulisci(q.SaldoIva);
    q.TotaleIva = pulisci(q.TotaleIva);
    q.Differenza = pulisci(q.SaldoConti + q.SaldoIva);
    // Names the side where the missing amount belongs: a surplus in debit asks for a credit, and a
    // difference of 0 gives an empty text.
    q.Segno = q.Differenza > 0 ? QStringLiteral("A") : q.Differenza < 0 ? QStringLiteral("D") : QString();
}

// ---------------------------------------------------------------- protocols

int TDataModuleContabF::CalcolaNumProtocolloDaRegistro(const QString& tipo, const QString& numero)
{
    const QVariant n = codiceNumerico(numero);
    if (!n.isValid()) return 1;
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT NUMEROULTIMOPROTOCOLLO FROM REGIVA WHERE CODICE = :CODICE AND NUMERO = :NUMERO"));
    s.setParam(QStringLiteral("CODICE"), tipo);
    s.setParam(QStringLiteral("NUMERO"), n);
    s.execQuery();
    if (s.eof()) return 1;
    // Only proposes a number: nothing is written or reserved, so two calls in a row can give the
    // same one. A NULL counter counts as 0 and gives 1.
    return int((s.field(0).isNull() ? 0 : s.field(0).asInt64()) + 1);
}

int TDataModuleContabF::calcolaProtocollo(const QString& tipo, int numero, int anno, qint64 escluso)
{
    TransazioneLettura tr(&Contesto()->IBDatabase1);
    plat::Statement s(&Contesto()->IBDatabase1, tr.get());
    // Takes the highest number of the register in the calendar year plus one, so gaps are not
    // filled: 1, 2 and 5 give 6, and an empty year gives 1. The reading transaction is separate
    // from the writing one and does not see its uncommitted rows.
    s.setSql(QStringLiteral("SELECT COALESCE(MAX(NPROTOCOLLO), 0) + 1 FROM PNOTA WHERE TIPOREGISTROIVA = :TIPO "
                            "AND NREGISTROIVA = :NUMERO AND DATAREGISTRAZIONE BETWEEN :INIZIO AND :FINE "
                            "AND CODICEINTERNO <> :ESCLUSO"));
    s.setParam(QStringLiteral("TIPO"), tipo);
    s.setParam(QStringLiteral("NUMERO"), numero);
    s.setParam(QStringLiteral("INIZIO"), QDate(anno, 1, 1));
    s.setParam(QStringLiteral("FINE"), QDate(anno, 12, 31));
    s.setParam(QStringLiteral("ESCLUSO"), escluso);
    s.execQuery();
    return s.eof() ? 1 : int(s.field(0).asInt64());
}

int TDataModuleContabF::CalcolaNProtocolloDaPNota(const QString& tipo, const QString& numero, const QString& data)
{
    const QVariant n = codiceNumerico(numero);
    if (!n.isValid()) return 1;
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A date that does not parse falls back to the current year. Passing -1 as the excluded code
    // means that no particular registration is left out.
    return calcolaProtocollo(tipo, n.toInt(), d.isValid() ? d.year() : QDate::currentDate().year(), -1);
}

int TDataModuleContabF::EstraiNProtocolloDaNDocumento(const QString& nDocumento)
{
    qint64 n = 0;
    for (const QChar c : nDocumento) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        n = n * 10 + (c.unicode() - '0');
        // Tested after each digit, so the 64-bit value cannot overflow before the limit of int is
        // noticed; such a number gives 0. Otherwise the leading digits count: "125/A" gives 125
        // and "A125" gives 0.
        if (n > 2147483647) return 0;
    }
    return int(n);
}

int TDataModuleContabF::AssegnaNProtocolloPNota(const QString& codiceInterno, bool aggiornaRegistro,
                                                plat::Transaction& tr)
{
    // Works without a lock: it takes a number, commits it, and then looks whether the generator
    // moved in the meantime. An unchanged generator ends the loop, a changed one repeats the
    // check. The commits fall on the caller's transaction, so other work pending on it is
    // committed as well.
    plat::Database* db = &Contesto()->IBDatabase1;
    const QVariant codice = codiceNumerico(codiceInterno);
    if (!codice.isValid()) throw ErroreContabilita(QStringLiteral("Registrazione non trovata"));
    tr.startIfNeeded();
    auto generatore = [&]() {
        TransazioneLettura lettura(db);
        plat::Statement g(db, lettura.get());
        // An increment of 0 reads the generator without moving it; RDB$DATABASE serves as a table
        // of exactly one row.
        g.setSql(QStringLiteral("SELECT GEN_ID(GENSUPPNPROTOCOLLOPNOTA, 0) FROM RDB$DATABASE"));
        g.execQuery();
        return g.field(0).asInt64();
    };
    int n = 0;
    // Repeated while another assignment runs meanwhile: each pass leaves
    // this registration out of the highest and keeps the number it already
    // holds unless another registration took it.
    for (int passo = 0;; ++passo) {
        QDate data;
        QString tipo;
        int registro = 0;
        {
            plat::Statement s(db, &tr);
            s.setSql(QStringLiteral("SELECT DATAREGISTRAZIONE, TIPOREGISTROIVA, NREGISTROIVA FROM PNOTA "
                                    "WHERE CODICEINTERNO = :CODICE"));
            s.setParam(QStringLiteral("CODICE"), codice);
            s.execQuery();
            // A registration without a VAT register has no series to be numbered in, so it ends in
            // the same error as a missing one.
            if (s.eof() || s.field(1).asString().isEmpty() || s.field(2).isNull() || s.field(2).asInt64() == 0)
                throw ErroreContabilita(QStringLiteral("Registrazione non trovata"));
            data = s.field(0).isNull() ? QDate::currentDate() : s.field(0).asDate();
            tipo = s.field(1).asString();
            registro = int(s.field(2).asInt64());
        }
        // Must be read before the highest number: an assignment falling between the two readings
        // then shows as a change at the end of the pass. In the opposite order it would go
        // unnoticed.
        const qint64 prima = Contesto()->ValoreGeneratore(QStringLiteral("GENSUPPNPROTOCOLLOPNOTA")).toLongLong();
        const int successivo = calcolaProtocollo(tipo, registro, data.year(), codice.toLongLong());
        // The first pass takes the next free number. Later passes give it up only when another
        // registration holds it: if two users both committed 8, the one that finds the other's 8
        // moves to 9, and the other, checking afterwards, keeps its own.
        if (passo == 0 || n <= 0) n = successivo;
        else {
            // Another registration of the register and year holding this one's number?
            TransazioneLettura lettura(db);
            plat::Statement c(db, lettura.get());
            c.setSql(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE TIPOREGISTROIVA = :TIPO AND NREGISTROIVA = :NUMERO "
                                    "AND DATAREGISTRAZIONE BETWEEN :INIZIO AND :FINE AND NPROTOCOLLO = :N "
                                    "AND CODICEINTERNO <> :CODICE"));
            c.setParam(QStringLiteral("TIPO"), tipo);
            c.setParam(QStringLiteral("NUMERO"), registro);
            c.setParam(QStringLiteral("INIZIO"), QDate(data.year(), 1, 1));
            c.setParam(QStringLiteral("FINE"), QDate(data.year(), 12, 31));
            c.setParam(QStringLiteral("N"), n);
            c.setParam(QStringLiteral("CODICE"), codice);
            c.execQuery();
            if (c.field(0).asInt64() > 0) n = successivo;
        }
        try {
            plat::Statement u(db, &tr);
            u.setSql(QStringLiteral("UPDATE PNOTA SET NPROTOCOLLO = :N WHERE CODICEINTERNO = :CODICE"));
            u.setParam(QStringLiteral("N"), n);
            u.setParam(QStringLiteral("CODICE"), codice);
            u.execQuery();
            // Committed before the check, because the other users' readings can take account of
            // the number only once it is committed. The retaining form leaves the transaction
            // usable for the next pass.
            tr.commitRetaining();
        } catch (const plat::DbError& e) {
            throw ErroreContabilita(QStringLiteral("Errore interno durante l'assegnazione del numero protocollo:\r") +
                                    e.text());
        }
        // Called in the window between the commit and the second reading of the generator, so an
        // assignment made inside it is noticed by the test that follows.
        if (DuranteAssegnazioneProtocollo) DuranteAssegnazioneProtocollo();
        // The pass with passo at 50 is the last: its number is returned whatever the generator
        // says, which keeps the loop from running on under constant traffic.
        if (generatore() == prima || passo >= 50) {
            if (aggiornaRegistro) {
                try {
                    plat::Statement u(db, &tr);
                    // Leaves the counter that CalcolaNumProtocolloDaRegistro reads at the assigned
                    // number. It is a commit of its own: if it fails, the protocol already stored
                    // on the registration remains.
                    u.setSql(QStringLiteral("UPDATE REGIVA SET NUMEROULTIMOPROTOCOLLO = :N WHERE CODICE = :CODICE "
                                            "AND NUMERO = :NUMERO"));
                    u.setParam(QStringLiteral("N"), n);
                    u.setParam(QStringLiteral("CODICE"), tipo);
                    u.setParam(QStringLiteral("NUMERO"), registro);
                    u.execQuery();
                    tr.commitRetaining();
                } catch (const plat::DbError& e) {
                    throw ErroreContabilita(
                        QStringLiteral("Errore interno durante l'aggiornamento del numero protocollo:\r") + e.text());
                }
            }
            return n;
        }
    }
}

// ---------------------------------------------------------------- writer

namespace {

// These names become the parameters of the insertion. A column added here needs its setParam in
// inserisciTestata, and a name changed here must change there too.
const QStringList kColonnePNota = {
    QStringLiteral("DATAREGISTRAZIONE"), QStringLiteral("NREGISTRAZIONE"), QStringLiteral("ESERCIZIO"),
    QStringLiteral("CAUSALE"), QStringLiteral("DESCRIZIONESUPPLEMENTARE"), QStringLiteral("NDOCUMENTO"),
    QStringLiteral("DATADOCUMENTO"), QStringLiteral("LINEADOCUMENTO"), QStringLiteral("IDDOCUMENTO"),
    QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("NREGISTROIVA"), QStringLiteral("NPROTOCOLLO"),
    QStringLiteral("CODICECLIENTE"), QStringLiteral("CODICEFORNITORE"), QStringLiteral("IMPORTO"),
    QStringLiteral("IMPONIBILE"), QStringLiteral("DIVISA"), QStringLiteral("CAMBIO"), QStringLiteral("PAGAMENTO"),
    QStringLiteral("NRIGABOLLATO"), QStringLiteral("CODICEINTERNO"), QStringLiteral("FLAGCLIFOR"),
    QStringLiteral("NUMEROPARTITA"), QStringLiteral("ANNOCOMPLIQIVA"), QStringLiteral("MESECOMPLIQIVA"),
    QStringLiteral("NOTE")};

// The matching parameters are set row by row in ScriviRegistrazione.
const QStringList kColonnePNotaMov = {
    QStringLiteral("CODICEREGISTRAZIONE"), QStringLiteral("NRIGA"),         QStringLiteral("CONTO"),
    QStringLiteral("DAREAVERE"),           QStringLiteral("IMPONIBILE"),    QStringLiteral("CODICEIVA"),
    QStringLiteral("IMPOSTA"),             QStringLiteral("IMPORTOTOTALE"), QStringLiteral("DESCRIZIONESUPPLEMENTARE")};

// Width of PNOTAMOV.DESCRIZIONESUPPLEMENTARE.
constexpr int kLarghezzaDescrMovimento = 60;

// The day's number already taken: the unique index of day and number, or
// a row of another user's open transaction on it.
bool numeroOccupato(const plat::DbError& e)
{
    return e.text().contains(QLatin1String("PNOTA_GIORNONUMERO"), Qt::CaseInsensitive) || e.isLockConflict();
}

} // namespace

TScriviDBRegistrazione::TScriviDBRegistrazione(TDataModuleContabF** moduloContabile, plat::Transaction& transazione,
                                               QObject* custode)
    : modulo_(moduloContabile), tr_(transazione), custode_(custode)
{
    testata_ = istruzione(TestoInserimento(QStringLiteral("PNOTA"), kColonnePNota));
    movimento_ = istruzione(TestoInserimento(QStringLiteral("PNOTAMOV"), kColonnePNotaMov));
    // With a keeper the statements come from IstruzioneTenuta and can outlast this writer; without
    // one they belong to proprie_ and are prepared at once, which needs the transaction started
    // first.
    if (custode_) return;   // kept ones are prepared at their first run
    tr_.startIfNeeded();
    testata_->prepare();
    movimento_->prepare();
}

TScriviDBRegistrazione::~TScriviDBRegistrazione()
{
    // Statements of its own go with proprie_. The transaction is not touched in either case:
    // ending an open run is up to the caller.
    if (!custode_) return;
    // The kept statements stay with their keeper, closed.
    for (plat::Statement* st : {testata_, movimento_, numero_, generatore_}) {
        // Each closing is guarded by itself, as an exception leaving a destructor would end the
        // program and one failure must not keep the others open.
        try {
            if (st) st->close();
        } catch (...) {
        }
    }
}

plat::Statement* TScriviDBRegistrazione::istruzione(const QString& sql)
{
    plat::Database& db = modulo().Contesto()->IBDatabase1;
    if (custode_) return &IstruzioneTenuta(*custode_, db, tr_, sql);
    // Held through unique_ptr so that the addresses returned earlier stay valid when the vector
    // grows.
    proprie_.push_back(std::make_unique<plat::Statement>(&db, &tr_));
    proprie_.back()->setSql(sql);
    return proprie_.back().get();
}

qint32 TScriviDBRegistrazione::ProssimoCodiceInterno()
{
    // A generator works outside transactions: two writers cannot draw the same code, and a code
    // drawn for a registration that is then rolled back is not given again.
    if (!generatore_) generatore_ = istruzione(QStringLiteral("SELECT GEN_ID(PNOTACODICEINTERNO, 1) FROM RDB$DATABASE"));
    tr_.startIfNeeded();
    plat::Statement& s = *generatore_;
    s.execQuery();
    const qint32 codice = qint32(s.field(0).asInt64());
    s.close();
    return codice;
}

// Read on the writer's transaction: the numbers of a run not yet committed
// count as taken.
qint32 TScriviDBRegistrazione::ProssimoNRegistrazione(const QDate& data)
{
    if (!numero_)
        numero_ = istruzione(QStringLiteral(
            "SELECT COALESCE(MAX(NREGISTRAZIONE), 0) + 1 FROM PNOTA WHERE DATAREGISTRAZIONE = :DATAREGISTRAZIONE"));
    tr_.startIfNeeded();
    plat::Statement& s = *numero_;
    s.clearParams();
    s.setParam(QStringLiteral("DATAREGISTRAZIONE"), data);
    s.execQuery();
    // On a day without registrations COALESCE turns the empty maximum into 0, and the first number
    // is 1.
    const qint32 numero = s.eof() ? 1 : qint32(s.field(0).asInt64());
    s.close();
    return numero;
}

void TScriviDBRegistrazione::eseguiPunto(std::unique_ptr<plat::Statement>& s, const char* sql)
{
    // Created at the first use and then kept by the caller's pointer, so a long run does not build
    // the savepoint statements again for each registration.
    if (!s) {
        s = std::make_unique<plat::Statement>(&modulo().Contesto()->IBDatabase1, &tr_);
        s->setSql(QString::fromLatin1(sql));
    }
    s->execute();
}

void TScriviDBRegistrazione::annullaTransazione()
{
    if (!tr_.inTransaction()) return;
    try {
        // The retaining form keeps the transaction open for further work. If it fails the
        // transaction is forced to end, and the next write starts a new one through startIfNeeded.
        tr_.rollbackRetaining();
    } catch (...) {
        tr_.forceEnd();
    }
}

void TScriviDBRegistrazione::IniziaLotto()
{
    tr_.startIfNeeded();
    // The remembered numbers hold for one run; by the next one other users may have added
    // registrations to the same days.
    ultimiNumeri_.clear();
    lotto_ = true;
}

void TScriviDBRegistrazione::ConfermaLotto()
{
    if (!lotto_) return;
    // Lowered before the commit, so that a failure, which rolls the run back, does not leave it
    // marked as open.
    lotto_ = false;
    try {
        tr_.commitRetaining();
    } catch (const plat::DbError& e) {
        annullaTransazione();
        throw ErroreContabilita(QStringLiteral("Errore interno durante la conferma delle registrazioni.\r") + e.text());
    }
}

void TScriviDBRegistrazione::AnnullaLotto()
{
    if (!lotto_) return;
    lotto_ = false;
    // Undoes the registrations written since IniziaLotto, along with anything else pending on the
    // same transaction.
    annullaTransazione();
}

void TScriviDBRegistrazione::inserisciTestata(TRegistrazione& r, bool numeroAssegnato)
{
    const TPNota& p = r.PNota;
    plat::Statement& s = *testata_;
    s.clearParams();
    const QString descrizione = conAccento(p.DescrizioneSupplementare);
    s.setParam(QStringLiteral("DATAREGISTRAZIONE"), p.DataRegistrazione);
    s.setParam(QStringLiteral("ESERCIZIO"), testoONull(p.Esercizio));
    s.setParam(QStringLiteral("CAUSALE"), testoONull(p.Causale));
    // The column takes the first 30 characters; the whole text goes to NOTE below, so nothing of a
    // longer description is lost.
    s.setParam(QStringLiteral("DESCRIZIONESUPPLEMENTARE"), testoONull(descrizione.left(30)));
    s.setParam(QStringLiteral("NDOCUMENTO"), testoONull(p.NDocumento));
    s.setParam(QStringLiteral("DATADOCUMENTO"), p.DataDocumento.isValid() ? QVariant(p.DataDocumento) : QVariant());
    s.setParam(QStringLiteral("LINEADOCUMENTO"), testoONull(p.LineaDocumento));
    s.setParam(QStringLiteral("IDDOCUMENTO"), interoONull(p.IdDocumento));
    s.setParam(QStringLiteral("TIPOREGISTROIVA"), testoONull(p.TipoRegistroIva));
    s.setParam(QStringLiteral("NREGISTROIVA"), interoONull(p.NRegistroIva));
    s.setParam(QStringLiteral("NPROTOCOLLO"), interoONull(p.NProtocollo));
    s.setParam(QStringLiteral("CODICECLIENTE"), testoONull(p.CodiceCliente));
    s.setParam(QStringLiteral("CODICEFORNITORE"), testoONull(p.CodiceFornitore));
    s.setParam(QStringLiteral("IMPORTO"), importoONull(p.Importo));
    s.setParam(QStringLiteral("IMPONIBILE"), importoONull(p.Imponibile));
    s.setParam(QStringLiteral("DIVISA"), interoONull(p.Divisa));
    s.setParam(QStringLiteral("CAMBIO"), importoONull(p.Cambio));
    s.setParam(QStringLiteral("PAGAMENTO"), interoONull(p.Pagamento));
    s.setParam(QStringLiteral("NRIGABOLLATO"), interoONull(p.NRigaBollato));
    s.setParam(QStringLiteral("CODICEINTERNO"), p.CodiceInterno);
    s.setParam(QStringLiteral("FLAGCLIFOR"), p.FlagCliFor == cfNessuno ? QVariant() : QVariant(int(p.FlagCliFor)));
    s.setParam(QStringLiteral("NUMEROPARTITA"), testoONull(p.NumeroPartita));
    // Stored as text padded with zeros, four digits for the year and two for the month: March
    // becomes 03.
    s.setParam(QStringLiteral("ANNOCOMPLIQIVA"),
               p.AnnoCompLiqIva == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(p.AnnoCompLiqIva, 4, 10, QLatin1Char('0'))));
    s.setParam(QStringLiteral("MESECOMPLIQIVA"),
               p.MeseCompLiqIva == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(p.MeseCompLiqIva, 2, 10, QLatin1Char('0'))));
    s.setParam(QStringLiteral("NOTE"), testoONull(descrizione));
    // A number of the day taken meanwhile by another user moves an assigned
    // number on; a number the caller gave is refused.
    for (int tentativo = 0;; ++tentativo) {
        s.setParam(QStringLiteral("NREGISTRAZIONE"), r.PNota.NRegistrazione);
        try {
            s.execQuery();
            s.close();
            return;
        } catch (const plat::DbError& e) {
            s.close();
            // Three things end the attempts: a number chosen by the caller, an error other than a
            // taken number, and the limit of 100 moves.
            if (!numeroAssegnato || !numeroOccupato(e) || tentativo >= 100)
                throw ErroreContabilita(QStringLiteral("Errore interno durante l'inserimento della registrazione cod.int. ") +
                                        QString::number(p.CodiceInterno) + QStringLiteral(".\r") + e.text());
            // Moved on in the caller's structure, so after the call it holds the number really
            // stored: with 12 and 13 taken, 14.
            ++r.PNota.NRegistrazione;
        }
    }
}

// Writes the header and its movements as one unit: either they all stay or, on an error, they all
// go and the exception reaches the caller. The number and internal code given here remain in the
// structure, where a later call would take them as chosen by the caller.
void TScriviDBRegistrazione::ScriviRegistrazione(TRegistrazione& r)
{
    tr_.startIfNeeded();
    // A copy, because AnnullaLotto lowers the member while the handler below still needs to know
    // how this registration began.
    const bool inLotto = lotto_;
    bool puntoAperto = false;
    try {
        if (inLotto) {
            eseguiPunto(puntoInizio_, "SAVEPOINT WARF_REGISTRAZIONE");
            // Raised only after the savepoint exists. Had its creation failed, returning to the
            // name would reach the savepoint of the preceding registration and undo that one too.
            puntoAperto = true;
        }
        // Zero asks for a number; anything else is the caller's choice and is not moved on when
        // taken.
        const bool assegnato = r.PNota.NRegistrazione == 0;
        if (assegnato) {
            // Within a run the last number of the day is remembered, so a day that reached 14
            // continues with 15 without a query. The first registration of a day, or one outside a
            // run, asks the table.
            const auto ultimo = inLotto ? ultimiNumeri_.find(r.PNota.DataRegistrazione) : ultimiNumeri_.end();
            r.PNota.NRegistrazione =
                ultimo != ultimiNumeri_.end() ? ultimo->second + 1 : ProssimoNRegistrazione(r.PNota.DataRegistrazione);
        }
        if (r.PNota.CodiceInterno == 0) r.PNota.CodiceInterno = ProssimoCodiceInterno();
        inserisciTestata(r, assegnato);
        plat::Statement& m = *movimento_;
        int riga = 0;
        for (const TPNotaMov& mov : r.Movimenti) {
            // Rows are numbered from 1 in the order of the list, the order in which
            // OttieniMovimentiPNota reads them back.
            ++riga;
            m.clearParams();
            m.setParam(QStringLiteral("CODICEREGISTRAZIONE"), r.PNota.CodiceInterno);
            m.setParam(QStringLiteral("NRIGA"), riga);
            m.setParam(QStringLiteral("CONTO"), testoONull(mov.Conto));
            m.setParam(QStringLiteral("DAREAVERE"), testoONull(mov.DareAvere));
            // Amounts of movements are stored as they are, zero included, while those of the
            // header become NULL.
            m.setParam(QStringLiteral("IMPONIBILE"), mov.Imponibile);
            const QVariant iva = codiceNumerico(mov.CodiceIva);
            // An empty code is stored as NULL; a text that is not a number is passed on unchanged
            // instead of being silently dropped.
            m.setParam(QStringLiteral("CODICEIVA"), mov.CodiceIva.isEmpty() ? QVariant() : iva.isValid() ? iva : QVariant(mov.CodiceIva));
            m.setParam(QStringLiteral("IMPOSTA"), mov.Imposta);
            m.setParam(QStringLiteral("IMPORTOTOTALE"), mov.ImportoTotale);
            m.setParam(QStringLiteral("DESCRIZIONESUPPLEMENTARE"),
                       testoONull(conAccento(mov.DescrizioneSupplementare).left(kLarghezzaDescrMovimento)));
            try {
                m.execQuery();
                m.close();
            } catch (const plat::DbError& e) {
                m.close();
                throw ErroreContabilita(QStringLiteral("Errore interno durante l'inserimento della riga n° %1 della "
                                                       "registrazione cod.int. %2.\r")
                                            .arg(riga)
                                            .arg(r.PNota.CodiceInterno) +
                                        e.text());
            }
        }
        // Runs when the header and rows are in place but not yet confirmed: what it writes on the
        // same transaction shares their fate, and an exception from it undoes the registration.
        if (PrimaDellaConferma) PrimaDellaConferma(r, tr_);
        if (inLotto) {
            // Kept until the next registration's savepoint of the same name
            // replaces it, or the run ends.
            puntoAperto = false;
            qint32& ultimo = ultimiNumeri_[r.PNota.DataRegistrazione];
            // Keeps the highest, since the caller may give a lower number: after 14, a given 5
            // leaves 14 and the next assigned is 15. A registration that failed does not get here,
            // so its number is used again.
            ultimo = std::max(ultimo, r.PNota.NRegistrazione);
        } else {
            // Outside a run each registration is final at once, together with anything else
            // pending on the transaction.
            tr_.commitRetaining();
        }
    } catch (...) {
        if (inLotto) {
            // Only this registration goes; a savepoint that cannot be
            // returned to takes the whole run with it.
            bool ripristinato = !puntoAperto;
            if (puntoAperto && tr_.inTransaction()) {
                try {
                    eseguiPunto(puntoRitorno_, "ROLLBACK TO SAVEPOINT WARF_REGISTRAZIONE");
                    ripristinato = true;
                } catch (...) {
                }
            }
            // Leaving the run open here could later confirm half a registration, so the whole run
            // is given up; a following ConfermaLotto finds no run and does nothing.
            if (!ripristinato) AnnullaLotto();
        } else {
            annullaTransazione();
        }
        // Passes on the original error, as a failure of the return to the savepoint was caught
        // above.
        throw;
    }
}

} // namespace warf
