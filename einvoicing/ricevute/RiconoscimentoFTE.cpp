/*
 * Assigns the company's VAT codes to the lines and the pension fund of a received invoice, and
 * derives its instalments. Line recognition and the fund code typed by the user both read CODIVA
 * through candidati. RiconoscimentoCodiceIVACassa uses no database: it copies the first line's
 * code, so it can succeed only once the lines have been coded. Results go into the document passed
 * in and messages are appended to the caller's log, while ScadenzeFattura only reads the document.
 */
#include "einvoicing/ricevute/RiconoscimentoFTE.h"

#include "einvoicing/model/CodiciFTE.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace warf {

namespace {

struct CodiceCandidato {
    int codice = 0;
    double aliquota = 0;
    QString classe;        // CLASSSP2017, empty for none
    QString descrizione;   // DESCRIZIONERIDOTTA
};

// Rates are doubles from different sources, so they are compared with a tolerance: 22 and
// 22.0000001 are equal, 22 and 22.00001 are not.
bool stessaAliquota(double a, double b) { return std::fabs(a - b) < 0.000001; }

bool inversioneContabile(TFTE_Natura n)
{
    switch (n) {
    case TFTE_Natura::N6: case TFTE_Natura::N6_1: case TFTE_Natura::N6_2: case TFTE_Natura::N6_3:
    case TFTE_Natura::N6_4: case TFTE_Natura::N6_5: case TFTE_Natura::N6_6: case TFTE_Natura::N6_7:
    case TFTE_Natura::N6_8: case TFTE_Natura::N6_9:
        return true;
    default:
        return false;
    }
}

// The CODIVA rows of the codes, in the order the engine returns them: one
// statement for the whole document.
QList<CodiceCandidato> candidati(plat::Database& db, const QList<int>& codici, const QString& condizione = {},
                                 const ParametriSql& altri = {})
{
    QList<CodiceCandidato> r;
    // An empty list would produce "IN ()", which is not valid SQL, so the method returns before a
    // transaction is opened.
    if (codici.isEmpty()) return r;
    QStringList segnaposti;
    ParametriSql parametri = altri;
    // One named parameter per code: the list 10, 22 gives "IN (:C0, :C1)" with C0 = 10 and C1 =
    // 22. Extra parameters from the caller must therefore not be called C0, C1 and so on.
    for (int i = 0; i < codici.size(); ++i) {
        const QString nome = QStringLiteral("C%1").arg(i);
        segnaposti << QLatin1Char(':') + nome;
        parametri.emplace_back(nome, codici[i]);
    }
    // Declared before the statement, so it is destroyed after it and the statement never outlives
    // its transaction.
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    // A null rate reads as 0 and a null class as empty text, so both can be compared directly with
    // the line. The extra condition is appended as it stands and must begin with " AND".
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT CODICE, COALESCE(ALIQUOTA, 0) AS ALIQUOTA, COALESCE(CLASSSP2017, '') AS "
                                     "CLASSE, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE IN (%1)%2")
                          .arg(segnaposti.join(QStringLiteral(", ")), condizione),
                      parametri);
    s.execQuery();
    while (!s.eof()) {
        CodiceCandidato c;
        c.codice = int(s.fieldByName(QStringLiteral("CODICE")).asInt64());
        c.aliquota = s.fieldByName(QStringLiteral("ALIQUOTA")).asFloat();
        c.classe = TestoCampo(s, "CLASSE");
        c.descrizione = TestoCampo(s, "DESCRIZIONERIDOTTA");
        r << c;
        s.next();
    }
    return r;
}

QString testoCodice(const CodiceCandidato& c)
{
    return QString::number(c.codice) + QStringLiteral(" - aliquota: ") + TestoNumeroLog(c.aliquota) +
           QStringLiteral(" - esenzione: ") + c.descrizione + QStringLiteral(" - classificazione: ") + c.classe;
}

QString testoRiga(const TFTE_Riga& r)
{
    return QStringLiteral("Riga: CodiceArticolo: ") + r.CodiceValore + QStringLiteral(" Descrizione: ") + r.Descrizione;
}

} // namespace

QList<int> CodiciIVAPrioritari(const QString& testo)
{
    QList<int> r;
    for (const QString& pezzo : testo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = pezzo.trimmed().toInt(&ok);
        // A repeated code keeps its first position: "22, x, 10, 22" gives 22, 10.
        if (ok && !r.contains(c)) r << c;
    }
    return r;
}

QString TestoNumeroLog(double v)
{
    // Six decimals, then the trailing zeros and a bare point dropped.
    QString t = QString::number(v, 'f', 6);
    // For 22 the text goes from "22.000000" to "22." and then "22"; 100 keeps its own zeros
    // because the trimming stops at the point, and 0 remains "0".
    int fine = int(t.size());
    while (fine > 0 && t[fine - 1] == QLatin1Char('0')) --fine;
    if (fine > 0 && t[fine - 1] == QLatin1Char('.')) --fine;
    t.truncate(fine);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

bool RiconoscimentoCodiciIVA(plat::Database& db, TFTE_Documento& doc, int codice, QList<int> lista,
                             bool disabilitaVerificaN6, QStringList& log)
{
    // The list is passed by value, so adding the usual code does not alter the caller's list.
    if (!lista.contains(codice)) lista << codice;
    QStringList testoLista;
    for (int c : lista) testoLista << QString::number(c);
    log << QString() << QStringLiteral("Riconoscimento con codici IVA = ") + testoLista.join(QLatin1Char(','));

    // All the candidates are read before the first line is touched, so a failing query leaves the
    // line codes as they were on entry.
    const QList<CodiceCandidato> codici = candidati(db, lista);
    bool tutte = true;
    for (int i = 0; i < doc.NumeroRighe(); ++i) {
        TFTE_Riga& r = doc.Riga(i);
        const QString natura = TestoNatura(r.Natura);
        const CodiceCandidato* trovato = nullptr;
        // Rate and nature must both agree. If several rows fit, the first one returned by the
        // engine wins, whatever its place in the list.
        for (const CodiceCandidato& c : codici)
            if (stessaAliquota(c.aliquota, r.AliquotaIVA) && c.classe == natura) {
                trovato = &c;
                break;
            }
        // A match replaces even a code the line already has. Without a match, only a line with a
        // negative code and a price other than 0 is handled below; the others are passed over and
        // do not affect the result.
        if (trovato && trovato->codice > 0) {
            r.CodiceIVA = trovato->codice;
            log << testoRiga(r) << QStringLiteral("Iva riconosciuta - codice: ") + testoCodice(*trovato);
        } else if (r.CodiceIVA < 0 && r.PrezzoUnitario != 0) {
            if (disabilitaVerificaN6 && inversioneContabile(r.Natura)) {
                r.CodiceIVA = codice;
                log << testoRiga(r)
                    << QStringLiteral("IVA inversione contabile non riconosciuta, verrà applicata IVA abituale - codice: ") +
                           QString::number(codice);
            } else {
                log << testoRiga(r) + QStringLiteral(" (NATURA RICONOSCIUTA: ") + natura + QLatin1Char(')')
                    << QStringLiteral("Tipo iva NON riconosciuta");
                // The loop goes on after a failure, so the log covers the remaining lines too.
                tutte = false;
            }
        }
    }
    return tutte;
}

bool RiconoscimentoCodiceIVACassa(TFTE_Documento& doc, QStringList& log)
{
    if (doc.ImportoContributoCassa <= 0 || doc.NumeroRighe() == 0) return false;
    for (int i = 0; i < doc.NumeroRighe(); ++i) {
        const TFTE_Riga& r = doc.Riga(i);
        if (!stessaAliquota(r.AliquotaIVA, doc.AliquotaIVACassa) || r.Natura != doc.NaturaCassa) return false;
    }
    // The lines have the same rate and nature at this point, so the first one stands for all. It
    // must already have a positive code.
    const int primo = doc.Riga(0).CodiceIVA;
    if (primo > 0) {
        doc.CodiceIVACassa = qint16(primo);
        log << QStringLiteral("Riconosciuto codice IVA cassa previdenziale ") + QString::number(primo);
        return true;
    }
    log << QStringLiteral("Non riconosciuto codice IVA cassa previdenziale");
    return false;
}

bool RiconosciCodiceIVACassa(plat::Database& db, TFTE_Documento& doc, int codice, QStringList& log)
{
    QString condizione;
    ParametriSql altri{{QStringLiteral("ALIQ"), doc.AliquotaIVACassa}};
    // Only these seven natures add the class condition; with any other value, such as N6_1, the
    // code is checked by rate alone. For N4 the condition becomes " AND CLASSSP2017 = :CLASSE AND
    // COALESCE(ALIQUOTA, 0) = :ALIQ".
    switch (doc.NaturaCassa) {
    case TFTE_Natura::N1: case TFTE_Natura::N2: case TFTE_Natura::N3: case TFTE_Natura::N4:
    case TFTE_Natura::N5: case TFTE_Natura::N6: case TFTE_Natura::N7:
        condizione = QStringLiteral(" AND CLASSSP2017 = :CLASSE");
        altri.emplace_back(QStringLiteral("CLASSE"), TestoNatura(doc.NaturaCassa));
        break;
    default:
        break;
    }
    const QList<CodiceCandidato> c =
        candidati(db, {codice}, condizione + QStringLiteral(" AND COALESCE(ALIQUOTA, 0) = :ALIQ"), altri);
    if (!c.isEmpty()) {
        doc.CodiceIVACassa = qint16(c.first().codice);
        log << QStringLiteral("Cassa previdenziale Tipo Iva riconosciuta - codice: ") + testoCodice(c.first());
        return true;
    }
    // Failure leaves an earlier fund code in place, and it is logged only if there is none and a
    // contribution exists.
    if (doc.CodiceIVACassa <= 0 && doc.ImportoContributoCassa > 0)
        log << QStringLiteral("Cassa previdenziale Tipo Iva NON riconosciuta");
    return false;
}

ArrayOfScadenze ScadenzeFattura(const TFTE_Documento& doc)
{
    ArrayOfScadenze r;
    for (int i = 0; i < doc.NumeroPagamenti(); ++i) {
        const TFTE_RiepilogoPagamenti p = doc.Pagamento(i);
        TScadenza s;
        s.NUMERORATA = qint16(i + 1);
        // A missing date, or one in 1990 or earlier, gives way to the document's date; 01/01/1991
        // is the first date kept.
        s.DATASCADENZA = p.DataScadenzaPagamento.isValid() && p.DataScadenzaPagamento.year() > 1990
                             ? p.DataScadenzaPagamento
                             : doc.Data;
        s.IMPORTORATA = p.ImportoPagamento;
        r << s;
    }
    return r;
}

} // namespace warf
