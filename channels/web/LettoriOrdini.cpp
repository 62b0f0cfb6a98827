/*
 * Turns what the partners send into plain structures and builds the request and the path needed to
 * get it, without opening a database or a connection. The two order readers work alike: the bytes
 * are parsed and checked step by step, and the first failed check empties the result and leaves
 * only an error, so a caller never gets half an order or half a list. Both pass quantities through
 * one strict number check. The stock-export part reads a local text file and compares two times.
 */
#include "channels/web/LettoriOrdini.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cmath>

namespace warf {

namespace {

const QChar kApice(0x00B4);   // "´", what a quote of a text becomes

QString apici(QString v)
{
    return v.replace(QLatin1Char('\''), kApice);
}

QString testo(const QString& valore, int lunghezza)
{
    return apici(valore.left(lunghezza));
}

// A quantity as the partners write it: digits, with "." and decimals,
// rounded; false for anything else (a sign, an exponent as in "1e9", a
// comma) and above the largest row.
bool quantita(const QString& t, int& q)
{
    // The digit limits keep the rounded value inside a 32-bit long: the largest text that matches
    // rounds to 1000000000. Zero passes, and so does "0.4", which rounds to 0.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})?$"));
    const QString v = t.trimmed();
    if (!numero.match(v).hasMatch()) return false;
    const long r = std::lround(v.toDouble());   // toDouble reads "." only
    if (r > QuantitaMassimaRiga) return false;
    q = int(r);
    return true;
}

// No order list nests deeper than a few levels (list, order, rows, row,
// field): a deeper answer is refused before its tree is built.
constexpr int kProfonditaMassima = 64;

// Streams through the tags counting the open elements and stops at the 65th level. Malformed XML
// ends the loop with false, because the reader is at its end after an error;
// LeggiXmlOrdiniServizioWeb then gets the message and the position from setContent.
bool troppoProfondo(const QByteArray& xml)
{
    QXmlStreamReader lettore(xml);
    int livello = 0;
    while (!lettore.atEnd()) {
        const QXmlStreamReader::TokenType t = lettore.readNext();
        if (t == QXmlStreamReader::StartElement && ++livello > kProfonditaMassima) return true;
        if (t == QXmlStreamReader::EndElement) --livello;
    }
    return false;
}

// UTF-8 when the bytes are, else Latin-1 (files written on a shop's PC).
QString decodifica(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder runs only when its result is turned into a QString, so hasError has a meaning
    // only after this line. Latin-1 gives every byte a character and cannot fail.
    const QString t = utf8(b);
    return utf8.hasError() ? QString::fromLatin1(b) : t;
}

} // namespace

// Splits on quote, comma, quote, so a comma inside a field does not divide it. The outer marks
// stay on the end pieces: the line "a","b,c","d", gives `"a`, `b,c` and `d",`. The comma is taken
// off before the quote, because in that last piece it hides the quote.
QString CampoOrdineFTP(const QString& riga, int n)
{
    const QStringList pezzi = riga.split(QStringLiteral("\",\""));
    if (n < 1 || n > pezzi.size()) return QString();
    QString c = pezzi.at(n - 1);
    if (c.startsWith(QLatin1Char(','))) c.remove(0, 1);
    if (c.endsWith(QLatin1Char(','))) c.chop(1);
    if (c.startsWith(QLatin1Char('"'))) c.remove(0, 1);
    if (c.endsWith(QLatin1Char('"'))) c.chop(1);
    return c;
}

OrdineFTP LeggiOrdineFTP(const QByteArray& contenuto)
{
    OrdineFTP o;
    auto rifiuta = [&](const QString& errore, bool incompleto) {
        o = OrdineFTP();
        o.errore = errore;
        o.incompleto = incompleto;
        return o;
    };
    if (contenuto.isEmpty()) return rifiuta(QStringLiteral("il file è vuoto"), true);
    if (contenuto.contains('\0'))
        return rifiuta(QStringLiteral("il file contiene caratteri nulli (un testo UTF-16?) e non è un file d'ordine"), false);
    // A file still being written ends inside its last line.
    const bool chiuso = contenuto.endsWith('\n');
    // Split gives at least one piece even for a single line, so the header can be removed without
    // a check. A closing newline adds an empty last piece, which the loop skips as blank.
    QStringList righe = decodifica(contenuto).split(QLatin1Char('\n'));
    righe.removeFirst();   // the header
    bool prima = true;
    // Counts lines as an editor shows them: the header is 1 and the first row 2, blank lines
    // included.
    int numero = 1;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        QString riga = righe.at(i);
        ++numero;
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        if (riga.trimmed().isEmpty()) continue;
        const bool ultima = i == righe.size() - 1;
        // The quantity is field 15, so a line with fewer pieces cannot give a row. The ending `",`
        // is accepted because CampoOrdineFTP strips it.
        const bool completa = riga.startsWith(QLatin1Char('"')) &&
                              (riga.endsWith(QLatin1Char('"')) || riga.endsWith(QLatin1String("\","))) &&
                              riga.split(QStringLiteral("\",\"")).size() >= 15;
        // Only a broken last line with no newline after it counts as still being written; one in
        // the middle, or closed by a newline, is refused as final.
        if (!completa) return rifiuta(QStringLiteral("riga %1 incompleta").arg(numero), ultima && !chiuso);
        // "#1001" and "1001" are the same order, since the "#" goes before the ids are compared.
        const QString id = CampoOrdineFTP(riga, 1).remove(QLatin1Char('#')).trimmed();
        if (id.isEmpty()) return rifiuta(QStringLiteral("riga %1 senza id dell'ordine").arg(numero), false);
        if (prima) {
            o.id = id;
            o.etichetta = apici(CampoOrdineFTP(riga, 2));
            prima = false;
        } else if (id != o.id) {
            return rifiuta(QStringLiteral("il file contiene più ordini (%1, %2)").arg(o.id, id), false);
        }
        RigaOrdineFTP r;
        r.email = testo(CampoOrdineFTP(riga, 4), 200);
        r.nome = testo(CampoOrdineFTP(riga, 5), 64);
        r.codiceArticolo = CampoOrdineFTP(riga, 8).trimmed();
        r.indirizzo = testo(CampoOrdineFTP(riga, 10), 64);
        r.citta = testo(CampoOrdineFTP(riga, 11), 64);
        r.cap = testo(CampoOrdineFTP(riga, 12), 10);
        r.telefono = testo(CampoOrdineFTP(riga, 13), 20);
        r.nazione = testo(CampoOrdineFTP(riga, 14), 32);
        const QString q = CampoOrdineFTP(riga, 15);
        if (!quantita(q, r.quantita))
            return rifiuta(QStringLiteral("Quantità \"%1\" non valida alla riga %2").arg(q).arg(numero), false);
        o.righe << r;
    }
    if (prima) return rifiuta(QStringLiteral("Il file non contiene righe d'ordine"), true);
    return o;
}

ElencoOrdiniWeb LeggiXmlOrdiniServizioWeb(const QByteArray& xml)
{
    ElencoOrdiniWeb e;
    auto rifiuta = [&](const QString& errore) {
        e = ElencoOrdiniWeb();
        e.errore = errore;
        return e;
    };
    const QString nonElenco = QStringLiteral("La risposta non è un elenco di ordini: ");
    if (xml.size() > DimensioneMassimaRispostaWeb)
        return rifiuta(QStringLiteral("La risposta misura %1 MB e supera la dimensione massima di %2 MB di un elenco di "
                                      "ordini: non è stata letta")
                           .arg(DimensioneInMB(xml.size()), DimensioneInMB(DimensioneMassimaRispostaWeb)));
    if (troppoProfondo(xml))
        return rifiuta(nonElenco + QStringLiteral("elementi annidati oltre %1 livelli").arg(kProfonditaMassima));
    QDomDocument doc;
    QString messaggio;
    int riga = 0, colonna = 0;
    if (!doc.setContent(xml, &messaggio, &riga, &colonna))
        return rifiuta(QStringLiteral("XML non valido alla riga %1, colonna %2: %3").arg(riga).arg(colonna).arg(messaggio));
    const QDomElement radice = doc.documentElement();
    if (radice.tagName() != QLatin1String("documenti"))
        return rifiuta(nonElenco + QStringLiteral("elemento principale <%1> invece di <documenti>").arg(radice.tagName()));
    QSet<QString> visti;
    int n = 0;
    for (QDomElement o = radice.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
        ++n;
        OrdineWeb w;
        w.id = o.firstChildElement(QStringLiteral("ord_ID")).text().trimmed();
        if (w.id.isEmpty())
            return rifiuta(nonElenco + QStringLiteral("l'elemento <%1> numero %2 non ha l'id dell'ordine (ord_ID)")
                                           .arg(o.tagName())
                                           .arg(n));
        // The reception finds an order again by its id alone, so two orders with one id could not
        // be told apart.
        if (visti.contains(w.id)) return rifiuta(nonElenco + QStringLiteral("l'ordine %1 vi compare due volte").arg(w.id));
        visti.insert(w.id);
        w.codiceWeb = o.firstChildElement(QStringLiteral("ord_codiceweb")).text().trimmed();
        const QDomElement sped = o.firstChildElement(QStringLiteral("IndirizzoSpedizione"));
        const QDomElement nome = sped.firstChildElement(QStringLiteral("nome"));
        const QDomElement cognome = sped.firstChildElement(QStringLiteral("cognome"));
        w.nomeMancante = nome.isNull() || cognome.isNull();
        if (!w.nomeMancante) w.nomeSpedizione = apici(nome.text() + QLatin1Char(' ') + cognome.text());
        const QDomElement articoli = o.firstChildElement(QStringLiteral("articoli"));
        for (QDomElement a = articoli.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
            RigaOrdineWeb r;
            r.codiceArticolo = a.firstChildElement(QStringLiteral("CodArticolo")).text().trimmed();
            const QString q = a.firstChildElement(QStringLiteral("art_qta")).text();
            // A missing art_qta reads as an empty text, fails the number check and refuses the
            // whole list, not just its order.
            if (!quantita(q, r.quantita))
                return rifiuta(QStringLiteral("Quantità \"%1\" non valida nell'ordine %2").arg(q, w.id));
            w.righe << r;
        }
        e.ordini << w;
    }
    e.ok = true;
    return e;
}

// `recuperaOrdini` picks the form of the dates: with no valid last reception the address then ends
// in last_upd=18991230000001 and `oggi` is not used, while the other form gives a from and a to.
// The configured address must carry no query of its own, since one is appended with "?".
RichiestaGet RichiestaOrdiniServizioWeb(const ImpostazioniServizioWeb& imp, const QDate& ultimaRicezione,
                                        const QDate& oggi)
{
    const QDate ultima = ultimaRicezione.isValid() ? ultimaRicezione : QDate(1899, 12, 30);
    QString u = imp.indirizzo + QStringLiteral("?details=medium&documenti_tipo_ID=13");
    u += imp.ordiniVecchi ? QStringLiteral("&documenti_stati_ID=30") : QStringLiteral("&documenti_stati_ID=17");
    if (imp.recuperaOrdini) {
        u += QStringLiteral("&last_upd=") + ultima.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000001");
    } else {
        // Joined with + and not with arg(), which would take the "%20" of the encoded space for a
        // place marker.
        u += QStringLiteral("&data_dal=") + ultima.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral("%2000:00:00&data_al=") + oggi.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral("%2023:59:59");
    }
    RichiestaGet r;
    r.indirizzo = u;
    r.utente = imp.utente;
    r.password = imp.password;
    r.inChiaroConsentito = imp.inChiaroConsentito;
    r.dimensioneMassima = DimensioneMassimaRispostaWeb;
    r.intestazioni = {
        {"Accept", "text/html, */*"},
        {"User-Agent", "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/52.0.2743.116 Safari/537.36"},
    };
    return r;
}

// Only a non-empty code of the digits 0 to 9 goes by second code, and `soloPosizioni` turns that
// off. Other codes are cut by position: "ABCD12345678X901" gives AB, CD, 1234, 5678 and 901, with
// the 13th character left out. A short code leaves the later parts empty.
RicercaArticoloWeb RegolaCodiceArticoloWeb(const QString& codice, bool soloPosizioni)
{
    RicercaArticoloWeb r;
    bool cifre = !codice.isEmpty();
    for (QChar c : codice) cifre = cifre && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!soloPosizioni && cifre) {
        r.perCodice2 = true;
        r.codice2 = codice;
        return r;
    }
    r.classificazione1 = codice.mid(0, 2);
    r.classificazione2 = codice.mid(2, 2);
    r.barcode5_8 = codice.mid(4, 4);
    r.barcode9_12 = codice.mid(8, 4);
    r.barcode14_16 = codice.mid(13, 3);
    return r;
}

QString PercorsoEsitoSincro(const QString& cartella)
{
    QString c = cartella;
    if (!c.endsWith(QLatin1Char('/')) && !c.endsWith(QLatin1Char('\\'))) c += QLatin1Char('/');
    return c + QStringLiteral("ultimoEsito.txt");
}

// A file that cannot be opened returns the defaults, with `presente` false and an invalid time.
// One line with the KO mark sets `anomalie`, and the reading goes on so that `righe` holds the
// whole text.
EsitoSincro LeggiEsitoSincro(const QString& cartella)
{
    EsitoSincro e;
    QFile f(PercorsoEsitoSincro(cartella));
    if (!f.open(QIODevice::ReadOnly)) return e;
    e.presente = true;
    e.scritto = QFileInfo(f).lastModified();
    for (QString riga : decodifica(f.readAll()).split(QLatin1Char('\n'))) {
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        e.righe << riga;
        if (riga.contains(QLatin1String("<ack>KO</ack>"))) e.anomalie = true;
    }
    if (!e.righe.isEmpty() && e.righe.last().isEmpty()) e.righe.removeLast();
    return e;
}

bool SincroTroppoRecente(const QDateTime& scritto, const QDateTime& adesso)
{
    // Exactly 600 seconds is no longer recent. A time later than `adesso` gives a negative count
    // and is recent, and so is an invalid one, for which secsTo gives 0; `presente` therefore has
    // to be looked at first.
    return scritto.secsTo(adesso) < 600;
}

} // namespace warf
