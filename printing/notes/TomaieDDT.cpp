/*
 * Sums the article lines of a note per customer order and article, and rewrites references to our
 * orders as references to the customer's. CaricaRighe or ImpostaRighe has to fill righe_ first,
 * because the customer order of a line is looked up there. AggiungiTomaia then gathers the totals
 * from the query's lines, and PrelevaQuantitaTomaie hands each one out once and marks it printed.
 * Lines added after their entry was taken would miss the printed total. VerificaRifDaStampare
 * relies on the same marks.
 */
#include "printing/notes/TomaieDDT.h"

#include <limits>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// The query writes this prefix and EstraiArticoloTomaie strips it, so both must go on using the
// one constant.
const QString kTomaie = QStringLiteral("Tomaie in pelle tagliate articolo");
const QString kRif = QStringLiteral("Rif.to a Ordine Numero");
// ConvertiRifOrdine spells this phrase out again in its result. The two must stay alike, or
// numeroRif finds no number.
const QString kRifCli = QStringLiteral("In rif vs DDT n");

// The order number of a converted reference, empty when it holds none.
QString numeroRif(const QString& t)
{
    // "In rif vs DDT n 45 del 03/02/25" gives "45": the text between the phrase and the first
    // "del" after it.
    const qsizetype i = t.indexOf(kRifCli);
    if (i < 0) return QString();
    const qsizetype da = i + kRifCli.size();
    const qsizetype del = t.indexOf(QStringLiteral("del"), da);
    if (del < 0) return QString();
    return t.mid(da, del - da).trimmed();
}

} // namespace

bool EstraiArticoloTomaie(const QString& descrizione, QString& articolo)
{
    if (!descrizione.startsWith(kTomaie)) return false;
    // The extra 1 skips the blank that the query puts before the article. A bare prefix still
    // counts as an uppers line, with an empty article.
    articolo = descrizione.mid(kTomaie.size() + 1).trimmed();
    return true;
}

QString ComponiSQLRigheTomaie(const QString& tabellaRighe)
{
    const QString R = checkedIdentifier(tabellaRighe);
    // Rows 3 and 5 of one article with the same order reference, 4 and 6 pairs, come out as one
    // line numbered 3 with 10. Rows without an article pass through singly. The casts give both
    // halves of the union the same types, and MIN(NRIGA) keeps a group at its first row's place.
    return QStringLiteral(
               "SELECT MIN(R.NRIGA) AS NRIGA, CAST('%1 ' || R.CODICEARTICOLO AS VARCHAR(255)) AS DESCRIZIONE, "
               "CAST('PA' AS VARCHAR(10)) AS UDM, SUM(R.QUANTITAINCIFRE) AS QUANTITAINCIFRE, 0 AS IMPORTO "
               "FROM %2 R LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD "
               "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' "
               "GROUP BY R.CODICEARTICOLO, M.RIFLINEADOC, M.RIFDATADOC, M.RIFNUMDOC "
               "UNION ALL "
               "SELECT R.NRIGA, CAST(R.DESCRIZIONE AS VARCHAR(255)), CAST(R.UDM AS VARCHAR(10)), R.QUANTITAINCIFRE, 0 "
               "FROM %2 R WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') = '' "
               "ORDER BY 1")
        .arg(kTomaie, R);
}

void TRiepilogoTomaie::CaricaRighe(TTabXForm* ctx, const QString& tabellaRighe, qint64 idNota)
{
    righe_.clear();
    // A transaction already open is joined, and one started here is left open for the caller.
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The left joins keep article rows that lead to no order. The sort matters, since the lookups
    // below take the first match in row order.
    s.setSql(QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, O.NUMEROORDINECLI, O.DATAORDINECLI, O.DATADOCUMENTO, O.NDOCUMENTO "
                            "FROM %1 R LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD LEFT JOIN ORDC O ON O.ID = M.RIFIDDOC "
                            "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' ORDER BY R.NRIGA")
                 .arg(checkedIdentifier(tabellaRighe)));
    s.setParam(QStringLiteral("ID"), idNota);
    s.execQuery();
    while (!s.eof()) {
        TRigaNota r;
        r.NRiga = s.field(0).asInteger();
        r.Articolo = s.field(1).asString().trimmed();
        r.NumeroOrdineCli = s.field(2).asString().trimmed();
        r.DataOrdineCli = s.field(3).isNull() ? QDate() : s.field(3).asDate();
        r.DataOrdine = s.field(4).isNull() ? QDate() : s.field(4).asDate();
        r.NumeroOrdine = s.field(5).asString().trimmed();
        righe_.push_back(r);
        s.next();
    }
    s.close();
}

QString TRiepilogoTomaie::ordineCliente(const QString& articolo, int nriga) const
{
    // A summed line carries the lowest number of its group, so the comparison must include the
    // line itself.
    for (const TRigaNota& r : righe_)
        if (r.NRiga >= nriga && r.Articolo == articolo) return r.NumeroOrdineCli;
    return QString();
}

TRiepilogoTomaie::TVoce* TRiepilogoTomaie::voce(const QString& ordine, const QString& articolo)
{
    for (TVoce& v : voci_)
        if (v.Ordine == ordine && v.Articolo == articolo) return &v;
    return nullptr;
}

void TRiepilogoTomaie::AggiungiTomaia(const QString& descrizione, int nriga, double quantita)
{
    QString articolo;
    if (!EstraiArticoloTomaie(descrizione, articolo)) return;
    const QString ordine = ordineCliente(articolo, nriga);
    TVoce* v = voce(ordine, articolo);
    if (!v) {
        voci_.push_back({ordine.left(30), articolo.left(30), 0, false});
        v = &voci_.back();
    }
    // Whole pairs, in 32 bits.
    const double q = Arrotonda(0, quantita);
    // Added as doubles, the sum cannot wrap around: 2147483640 plus 10 is held at 2147483647.
    const double somma = double(v->Quantita) + q;
    v->Quantita = somma > std::numeric_limits<qint32>::max()   ? std::numeric_limits<qint32>::max()
                  : somma < std::numeric_limits<qint32>::min() ? std::numeric_limits<qint32>::min()
                                                                : qint32(somma);
}

qint32 TRiepilogoTomaie::PrelevaQuantitaTomaie(const QString& articolo, int nriga)
{
    TVoce* v = voce(ordineCliente(articolo, nriga).left(30), articolo.left(30));
    // When several query lines share an order and article, the first prints the whole total and
    // the later ones get 0.
    if (!v || v->Stampata) return 0;
    v->Stampata = true;
    return v->Quantita;
}

bool TRiepilogoTomaie::ConvertiRifOrdine(QString& descrizione, int nriga) const
{
    if (!descrizione.startsWith(kRif, Qt::CaseInsensitive)) return false;
    const QString resto = descrizione.mid(kRif.size());
    const qsizetype del = resto.indexOf(QStringLiteral(" del "), 0, Qt::CaseInsensitive);
    if (del < 0) return false;
    const QString numero = resto.left(del).trimmed();
    // 5 is the length of " del ". "Rif.to a Ordine Numero 12 del 05/03/2025" yields 12 and
    // 05/03/2025.
    const QString data = resto.mid(del + 5).trimmed();
    if (!QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).isValid()) return false;
    for (const TRigaNota& r : righe_) {
        // The first article row below the reference alone decides. If it belongs to another order,
        // the text stays as it was.
        if (r.NRiga <= nriga) continue;
        if (r.DataOrdine.isValid() && r.DataOrdine.toString(QStringLiteral("dd/MM/yyyy")) == data && r.NumeroOrdine == numero) {
            // The year shrinks to two digits here, and an order without a customer date leaves
            // nothing after "del".
            descrizione = QStringLiteral("In rif vs DDT n %1 del %2")
                              .arg(r.NumeroOrdineCli, r.DataOrdineCli.isValid() ? r.DataOrdineCli.toString(QStringLiteral("dd/MM/yy"))
                                                                                : QString());
            return true;
        }
        return false;
    }
    return false;
}

bool TRiepilogoTomaie::VerificaRifDaStampare(const QString& convertita)
{
    if (convertita == ultimoRif_) return false;
    const QString ordine = numeroRif(convertita);
    // A reference without a number is printed without being remembered in ultimoRif_.
    if (ordine.isEmpty()) return true;
    for (const TVoce& v : voci_) {
        // Once every entry of the order has been printed, its reference has no lines left to
        // introduce and is dropped.
        if (v.Ordine == ordine && !v.Stampata) {
            ultimoRif_ = convertita;
            return true;
        }
    }
    return false;
}

void TRiepilogoTomaie::Svuota()
{
    // righe_ is kept, so the same note can be summed again without another read.
    voci_.clear();
    ultimoRif_.clear();
}

} // namespace warf
