/*
 * Turns an article's sale prices into lines of text, either for one customer's price band or for
 * the evidence bands set in the context. Both public functions start the first transaction if
 * needed and create one query, which they lend to the helpers in turn. Trova asks the stored
 * procedure for the price and Nome reads a display name. Since the query is shared, each helper
 * closes it on entry and on exit, and a caller has to copy the fields it needs before calling one.
 */
#include "articles/prices/PannelloPrezzi.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The -1 defaults mean "nothing found". PrezzoScontato stays -1 when the procedure returns no row;
// Listino is also -1 when a row came back with a NULL price list.
struct Prezzo {
    double PrezzoScontato = -1, Sconto = 0;
    qint64 Listino = -1;
};

// A band that is not a whole number prices as band 0.
int Fascia(const QString& testo)
{
    // Surrounding blanks are accepted: " 3 " gives 3, while "2.5" and an empty text give 0.
    bool ok = false;
    const int f = testo.trimmed().toInt(&ok);
    return ok ? f : 0;
}

Prezzo Trova(plat::Query& q, int fascia, const QString& codice, const QString& estensione)
{
    q.close();
    // An article without extension is passed to the procedure as "0", not as an empty string.
    ImpostaIstruzione(q, QStringLiteral("SELECT p.* FROM TROVAPREZZICONSCONTI(:FASCIA, :CODICE, :ESTENSIONE, 1, 'NOW') p"),
                      {{QStringLiteral("FASCIA"), fascia},
                       {QStringLiteral("CODICE"), codice},
                       {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione}});
    q.open();
    Prezzo p;
    if (!q.eof()) {
        p.PrezzoScontato = q.fieldByName(QStringLiteral("PREZZOSCONTATO")).asFloat();
        p.Sconto = q.fieldByName(QStringLiteral("SCONTO")).asFloat();
        // NULL is turned into -1 explicitly, so that callers can tell "no price list" from a real
        // id.
        p.Listino = q.fieldByName(QStringLiteral("LISTINO_APP")).isNull() ? -1 : q.fieldByName(QStringLiteral("LISTINO_APP")).asInt64();
    }
    q.close();
    return p;
}

// The table name is joined into the text because SQL parameters can stand for values but not for
// tables; the callers pass fixed names. trovato separates an id with no row from a row whose name
// is empty.
QString Nome(plat::Query& q, const QString& tabella, qint64 id, bool& trovato)
{
    q.close();
    ImpostaIstruzione(q, QStringLiteral("SELECT NOME FROM ") + tabella + QStringLiteral(" WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
    q.open();
    trovato = !q.eof();
    const QString r = trovato ? q.fieldByName(QStringLiteral("NOME")).asString() : QString();
    q.close();
    return r;
}

QString DueDecimali(double v) { return FormattaNumeroFormato(QStringLiteral("###,##0.00"), v); }

} // namespace

QStringList RighePrezziCliente(TDataModuleWarf* dm, const QString& cliente, const QString& codice, const QString& estensione)
{
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The LEFT JOIN keeps a customer whose band has no row in FASCESC; the band number is then
    // shown without a name.
    ImpostaIstruzione(q, QStringLiteral("SELECT C.TIPOPREZZO,F.NOME FROM CLIENTI C LEFT JOIN FASCESC F ON (C.TIPOPREZZO=F.ID) "
                                        "WHERE C.CODICE=:CODICE"),
                      {{QStringLiteral("CODICE"), cliente}});
    QString fascia, nomeFascia;
    q.open();
    if (!q.eof()) {
        fascia = q.fieldByName(QStringLiteral("TIPOPREZZO")).asString().trimmed();
        nomeFascia = q.fieldByName(QStringLiteral("NOME")).asString();
    }
    q.close();
    // A customer without a band, or a code not found in CLIENTI, is priced with band 0.
    if (fascia.isEmpty()) fascia = QStringLiteral("0");
    const Prezzo p = Trova(q, Fascia(fascia), codice, estensione);
    // Comparing a double for equality works here because -1 is the untouched default, not the
    // result of a calculation. A price with no price list goes on, and is labelled as coming from
    // the article register when LISTSC has no row for its id.
    if (p.PrezzoScontato == -1) return {};
    bool trovato = false;
    const QString listino = Nome(q, QStringLiteral("LISTSC"), p.Listino, trovato);
    return {QStringLiteral("Fascia: ") + fascia + QLatin1Char(' ') + nomeFascia,
            QStringLiteral("Listino: ") + QString::number(p.Listino) + QLatin1Char(' ') +
                (trovato ? listino : QStringLiteral("da Anagrafica Magazzino")),
            QStringLiteral("Sconto: ") + plat::floatToStr(p.Sconto) + QLatin1Char('%'),
            QStringLiteral("Prezzo vendita: ") + DueDecimali(p.PrezzoScontato)};
}

QStringList RighePrezziFasce(TDataModuleWarf* dm, const QString& codice, const QString& estensione, double prezzoListino)
{
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    QStringList righe;
    for (int n = 1; n <= 5; ++n) {
        const QString id = ctx->ValoreTabX(QStringLiteral("FasciaEvidenza%1").arg(n), false).trimmed();
        // An unset band adds no line, so the result has between zero and five lines.
        if (id.isEmpty()) continue;
        bool trovato = false;
        const QString nome = Nome(q, QStringLiteral("FASCESC"), Fascia(id), trovato);
        // Names are cut to 20 characters before the dots are added, so a long name does not push
        // its price out of line with the others.
        const QString etichetta = RiempiDestraCon(nome.left(20), 20, QLatin1Char('.'));
        const Prezzo p = Trova(q, Fascia(id), codice, estensione);
        // Unlike the customer panel, this one tests the price list: a price that came without one
        // is shown as a dash too.
        if (p.Listino == -1) {
            righe << etichetta + QStringLiteral(": -");
            continue;
        }
        QString riga = etichetta + QStringLiteral(": ") + DueDecimali(p.PrezzoScontato);
        // The test for a positive list price also keeps the division below from dividing by zero.
        // List price 10 and sale price 8 give (10 - 8) * 100 / 10 = 20 percent; a sale price equal
        // to or above the list price shows no discount.
        if (prezzoListino > 0 && p.PrezzoScontato < prezzoListino)
            riga += QStringLiteral(" (") + DueDecimali(prezzoListino) + QStringLiteral(" Sc. ") +
                    DueDecimali((prezzoListino - p.PrezzoScontato) * 100 / prezzoListino) + QStringLiteral("%)");
        righe << riga;
    }
    return righe;
}

} // namespace warf
