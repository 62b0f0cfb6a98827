/*
 * Turns the rows of a receipt into the lines and bytes of a command file, without touching archive
 * or disk. ControllaRigheScontrino is meant to run first; ComponiFileScontrino then walks the rows
 * once, passing plain rows to rigaNormale, gathering kit members in a TKit until the closing row,
 * and holding a single discount back until after the subtotal. Amounts travel in hundredths and
 * become digits in ImportoScontrino. The check and the composer must agree on where a kit opens
 * and closes, so both rely on TestataKitScontrino and EChiusuraKit.
 */
#include "documents/receipts/fiscale/FileScontrino.h"

#include <QStringBuilder>
#include <cmath>
#include <map>
#include <utility>

#include "articles/bom/TagDistintaDescrizione.h"
#include "documents/core/rows/ImportiRighe.h"
#include "framework/util/Testo.h"
#include "framework/util/TestoFTE.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

using distinta::TipoTestataKit;

// The characters of a description that go in one record: 1-36 with the row itself, 37-72 in a
// comment after it. Characters past 72 are not written.
constexpr int kParte = 36;

// The marker at 23-25 of a head of the kind, as the explosion writes it.
QString marcatore(TipoTestataKit tipo) { return distinta::ComponiTestataKit(tipo, QString(), QString(), QString()).mid(22, 3); }

// Cut from a head composed with empty parts, like the marker, so that both follow
// ComponiTestataKit instead of repeating its signs here.
QString apertura(TipoTestataKit tipo) { return distinta::ComponiTestataKit(tipo, QString(), QString(), QString()).left(3); }

// A head as the department check excludes it: its opening, "*" at 19 and
// its marker at 23-25.
bool formaTestata(const QString& d, TipoTestataKit tipo)
{
    // The length is tested first because at() needs an index in range. Positions in the comments
    // count from 1 and indexes from 0, so "*" at 19 is at(18).
    return d.size() >= 25 && d.left(3) == apertura(tipo) && d.at(18) == QLatin1Char('*') && d.mid(22, 3) == marcatore(tipo);
}

bool testataEsclusa(const QString& d)
{
    return formaTestata(d, TipoTestataKit::NoScaricoEsplosione) || formaTestata(d, TipoTestataKit::SenzaPrezzi);
}

QString commento(const QString& testo) { return QStringLiteral("=\"/ (") % testo % QLatin1Char(')'); }
QString commentoVuoto() { return commento(QStringLiteral(" ")); }

QString parte1(const QString& d) { return d.left(kParte); }
QString parte2(const QString& d) { return d.mid(kParte, kParte); }

// As plat::floatToStr writes it; a whole number (the usual quantity) without
// its formatting.
QString quantita(double q)
{
    // The bound keeps the value well inside qint64 and in the range where a double holds whole
    // numbers exactly. 2.0 gives "2", while 1.5 goes to floatToStr.
    return q == std::trunc(q) && std::fabs(q) < 1e15 ? QString::number(qint64(q)) : plat::floatToStr(q);
}

// With exactly one negative amount the discount is taken off after the subtotal; with two or more,
// each deduction stays at its own place among the rows.
bool modoScontoUnico(const std::vector<TRigaScontrino>& righe)
{
    int n = 0;
    for (const TRigaScontrino& r : righe)
        if (r.Importo < 0) ++n;
    return n == 1;
}

// The record of a row with an amount or a quantity.
QString record(const TRigaScontrino& r, const QString& importo)
{
    const QStringView descrizione = QStringView(r.Descrizione).left(kParte);
    // The sign is dropped because the "=V" opening already says that the record deducts: -2 is
    // written as "2".
    const QString q = r.Quantita != 0 ? quantita(std::fabs(r.Quantita)) : QString();
    if (r.PrezzoUnitario < 0)
        return QStringLiteral("=V/$") % importo % (r.Quantita > 0 ? QString(QStringLiteral("/*") % q) : QString()) %
               QStringLiteral("/ (") % descrizione % QLatin1Char(')');
    // A return: a negative quantity at a price.
    if (r.Quantita < 0)
        return QStringLiteral("=V/$") % importo % QStringLiteral("/*") % q % QStringLiteral("/ (") % descrizione %
               QLatin1Char(')');
    return QLatin1Char('=') % r.Reparto % QStringLiteral("/$") % importo %
           (r.Quantita > 0 ? QString(QStringLiteral("/*") % q) : QString()) % QStringLiteral("/ (") % descrizione % QLatin1Char(')');
}

void rigaNormale(const TRigaScontrino& r, QStringList& out)
{
    if (!r.CodiceArticolo.trimmed().isEmpty()) out << commento(r.CodiceArticolo);
    const QString importo = ImportoScontrino(PrezzoScontrino(r));
    // A row at price zero that has a quantity still gets a record, with "/$0". It becomes a mere
    // comment when both are zero.
    if (importo != QLatin1String("0") || r.Quantita != 0)
        out << record(r, importo);
    else
        out << commento(parte1(r.Descrizione));
    if (!parte2(r.Descrizione).isEmpty()) out << commento(parte2(r.Descrizione));
}

// PrezzoScontrino and AddebitoRigaScontrino both take their input from here, so the unit price and
// the charge rest on the same discounts and rate.
TRigaIvata rigaIvata(const TRigaScontrino& r)
{
    TRigaIvata riga;
    riga.Prezzo = r.PrezzoUnitario;
    riga.Sconto1 = r.Sconto;
    riga.Sconto2 = r.Sconto2;
    riga.Sconto3 = r.Sconto3;
    riga.Quantita = r.Quantita;
    riga.Aliquota = r.Aliquota;
    return riga;
}

// The kit quantity written in its head ("2", "1,5"); 0 when it is no
// positive number.
double quantitaKit(const QString& testo)
{
    bool ok = false;
    const double q = QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && q > 0 && std::isfinite(q) ? q : 0;
}

// A kit being read: its code and quantity, what its members charge by
// department in order of first appearance, the members' descriptions.
struct TKit {
    QString Codice, Quantita;
    std::vector<std::pair<QString, long double>> Totali;
    QStringList Descrizioni;

    void aggiungi(const TRigaScontrino& r)
    {
        // Each member charges its own quantity, as the receipt's total
        // counts it: a member may be two or a half of each kit.
        const long double addebito = AddebitoRigaScontrino(r);
        bool trovato = false;
        for (auto& [reparto, totale] : Totali)
            if (reparto == r.Reparto) {
                totale += addebito;
                trovato = true;
                break;
            }
        if (!trovato) Totali.emplace_back(r.Reparto, addebito);
        Descrizioni << r.Descrizione;
    }
    // One department's record: the kit's unit amount times the kit's
    // quantity when that charges the members' sum to the cent, else the
    // sum once; a sum below zero is a deduction.
    QString record(const QString& reparto, long double totale) const
    {
        const long double centesimi = Arrotonda(0, std::fabs(totale));
        const QString inizio = totale < 0 ? QStringLiteral("=V") : QLatin1Char('=') + reparto;
        const QString fine = QStringLiteral("/ (") + Codice + QLatin1Char(')');
        const double q = quantitaKit(Quantita);
        if (q > 0) {
            const double unitario = Arrotonda(0, centesimi / q);
            if (Arrotonda(0, static_cast<long double>(unitario) * q) == centesimi)
                return inizio + QStringLiteral("/$") + ImportoScontrino(unitario) + QStringLiteral("/*") + Quantita + fine;
        }
        return inizio + QStringLiteral("/$") + ImportoScontrino(double(centesimi)) + fine;
    }
    void chiudi(QStringList& out) const
    {
        for (const QString& d : Descrizioni) {
            out << commento(parte1(d));
            if (!parte2(d).isEmpty()) out << commento(parte2(d));
        }
        out << commentoVuoto();
        for (const auto& [reparto, totale] : Totali) out << record(reparto, totale);
    }
};

} // namespace

namespace testi_scontrino {
QString ScontoSenzaArticolo()
{
    return QStringLiteral("Errore\rImpossibile procedere con la stampa dello scontrino: c'è uno sconto ma l'articolo che "
                          "precede non ha un importo adeguato");
}
QString RigheSenzaCodiceIva()
{
    return QStringLiteral("Attenzione: nel documento sono state rilevate 1 o più righe con quantità o prezzo, senza codice "
                          "IVA assegnato");
}
QString CodiciIvaSenzaReparto()
{
    return QStringLiteral("Attenzione: nel documento sono stati usati 1 o più codici IVA per i quali non è stato specificato "
                          "il reparto IVA");
}
QString DistintaSenzaChiusura()
{
    return QStringLiteral("Attenzione: nel documento è presente una distinta senza riga di chiusura");
}
} // namespace testi_scontrino

// Rounded twice on purpose: first to the cent, then after the step to hundredths, because a price
// such as 12.20 has no exact binary form and its product by 100 may miss 1220 by a hair.
double PrezzoScontrino(const TRigaScontrino& r)
{
    // The receipt's stored total prices its rows the same way.
    return Arrotonda(2, static_cast<long double>(Arrotonda(2, PrezzoIvatoRiga(rigaIvata(r)))) * 100.0L);
}

// Unlike PrezzoScontrino this covers the whole quantity and keeps a sign. The price goes in as a
// positive number, so the sign of the stored price is passed separately.
double AddebitoRigaScontrino(const TRigaScontrino& r)
{
    return Arrotonda(2, static_cast<long double>(ValoreRigaIvata(PrezzoIvatoRiga(rigaIvata(r)), r.Quantita,
                                                                  r.PrezzoUnitario < 0, 2)) * 100.0L);
}

QString ImportoScontrino(double prezzo) { return QString::number(qint64(Arrotonda(0, prezzo))); }

bool TestataKitScontrino(const QString& descrizione)
{
    const distinta::TTestataKit t = distinta::LeggiTestataKit(descrizione);
    if (!t.Testata) return false;
    // A head of the NoScaricoEsplosione kind must also carry its marker. Heads of other kinds are
    // not grouped, and they and their members go out as ordinary rows.
    return t.Tipo == TipoTestataKit::SenzaPrezzi ||
           (t.Tipo == TipoTestataKit::NoScaricoEsplosione && descrizione.mid(22, 3) == marcatore(t.Tipo));
}

QString ControllaRigheScontrino(const std::vector<TRigaScontrino>& righe)
{
    std::map<int, double> importi;
    std::vector<const TRigaScontrino*> sconti;
    for (const TRigaScontrino& r : righe) {
        importi[r.NRiga] = r.Importo;
        if (r.Importo < 0) sconti.push_back(&r);
    }
    if (sconti.size() >= 2)
        for (const TRigaScontrino* s : sconti) {
            // "Before" means the row numbered one less, so a gap in the numbering fails the check.
            // A discount of -5 in row 3 needs at least 5 in row 2; if row 2 is itself a discount
            // of -2, then -2 < 5 and the check fails.
            const auto prima = importi.find(s->NRiga - 1);
            if (prima == importi.end() || prima->second < std::fabs(s->Importo)) return testi_scontrino::ScontoSenzaArticolo();
        }
    for (const TRigaScontrino& r : righe)
        if ((r.Quantita > 0 || r.PrezzoUnitario > 0) && !r.ConCodiceIva) return testi_scontrino::RigheSenzaCodiceIva();
    for (const TRigaScontrino& r : righe)
        if (r.ConCodiceIva && (!r.CodiceIvaEsiste || !r.ConReparto) && !testataEsclusa(r.Descrizione))
            return testi_scontrino::CodiciIvaSenzaReparto();
    // A head whose group never closes would leave every row after it out
    // of the fiscal receipt.
    bool kit = false;
    // The same walk as in ComponiFileScontrino: inside a kit a row is tested just for closing it.
    // This matters for "***", which may open a group or close one.
    for (const TRigaScontrino& r : righe) {
        if (kit)
            kit = !distinta::EChiusuraKit(r.Descrizione);
        else
            kit = TestataKitScontrino(r.Descrizione);
    }
    return kit ? testi_scontrino::DistintaSenzaChiusura() : QString();
}

QStringList ComponiFileScontrino(const std::vector<TRigaScontrino>& righe, const QString& codiceLotteria,
                                 const QString& siglaPagamento)
{
    QStringList out{QStringLiteral("=K"), QStringLiteral("=C1")};
    if (!codiceLotteria.isEmpty()) out << QStringLiteral("=\"/?L/$1/(") + codiceLotteria + QLatin1Char(')');
    const bool scontoUnico = modoScontoUnico(righe);
    bool inKit = false;
    TKit kit;
    bool conSconto = false;
    double prezzoSconto = 0;
    QString descrizioneSconto;
    for (const TRigaScontrino& r : righe) {
        // Comes before the other tests, so that a member of negative price goes into the kit's
        // sums and does not become the receipt discount.
        if (inKit) {
            if (distinta::EChiusuraKit(r.Descrizione)) {
                kit.chiudi(out);
                inKit = false;
            } else {
                kit.aggiungi(r);
            }
            continue;
        }
        if (TestataKitScontrino(r.Descrizione)) {
            const distinta::TTestataKit t = distinta::LeggiTestataKit(r.Descrizione);
            // Characters 26-50 of the head hold the kit's quantity. It is kept as text because the
            // record repeats it as written; quantitaKit reads its value.
            kit = TKit{t.Codice, r.Descrizione.mid(25, 25).trimmed(), {}, {}};
            inKit = true;
            continue;
        }
        // Held back and not written here, since its place is after "=S".
        if (scontoUnico && r.PrezzoUnitario < 0) {
            conSconto = true;
            prezzoSconto = PrezzoScontrino(r);
            descrizioneSconto = parte1(r.Descrizione);
            continue;
        }
        rigaNormale(r, out);
    }
    out << commentoVuoto() << QStringLiteral("=S");
    // Only a row that became the receipt discount is deducted from the
    // subtotal.
    if (conSconto)
        out << QStringLiteral("=V/$") + ImportoScontrino(prezzoSconto) + QStringLiteral("/ (") + descrizioneSconto +
                   QLatin1Char(')');
    out << QLatin1Char('=') + siglaPagamento;
    return out;
}

// The stamp has 17 digits, down to the millisecond, with the largest unit first, so names sort by
// time. The millisecond is also what the delivery moves on when a name is taken.
QString NomeFileScontrino(const QDateTime& quando)
{
    return QStringLiteral("SCONTRINO") + quando.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".TXT");
}

QByteArray TestoFileScontrino(const QStringList& righe)
{
    // Room for one byte a character, as in a single-byte code page, plus the two of the line end.
    qsizetype n = 0;
    for (const QString& r : righe) n += r.size() + 2;
    QByteArray b;
    b.reserve(n);
    for (const QString& r : righe) {
        AggiungiWindows1252(b, r);
        b.append("\r\n", 2);
    }
    return b;
}

} // namespace warf
