/*
 * Turns numbers, texts and states of the processings into what labels and lists need: barcodes,
 * wrapped lines, bar counts, state letters, list elements and image paths. The functions work on
 * their arguments alone and share no state, so they can be called in any order. Two of them build
 * on another: the barcodes all pad through riempi, and DueRighe calls SpezzaRiga twice, handing
 * the end of the first line on as the start of the second.
 */
#include "production/lavorazioni/CodiciLavorazione.h"

#include <cmath>

#include "articles/bom/TagDistintaDescrizione.h"

namespace warf::lavorazioni {

namespace {

// Pads with zeros on the left and does not cut: 42 on 9 digits gives 000000042, while a longer
// number keeps its digits and lengthens the barcode.
QString riempi(qint64 valore, int cifre) { return QString::number(valore).rightJustified(cifre, QLatin1Char('0')); }

} // namespace

QString BarcodeLancio(qint64 idLancio) { return QStringLiteral("LAV") + riempi(idLancio, 9); }
QString BarcodeStepUnita(qint64 valore) { return QStringLiteral("LV") + riempi(valore, 10); }
QString BarcodeUnita(qint64 codiceUnita) { return QStringLiteral("UL") + riempi(codiceUnita, 8); }
QString BarcodeUnitaPstk(qint64 codiceUnita) { return QStringLiteral("PSTK") + riempi(codiceUnita, 8); }
QString BarcodeOrdine(qint64 idOrdine) { return QStringLiteral("ORD") + riempi(idOrdine, 9); }
QString BarcodeArticolo(qint64 valoreSeriale) { return QStringLiteral("ART") + riempi(valoreSeriale, 9); }

TTestaLancio LeggiTestaLancio(const QString& descrizione)
{
    TTestaLancio t;
    const distinta::TTestataKit k = distinta::LeggiTestataKit(descrizione);
    // The kit parser alone is not enough: the text must also start with three asterisks, or the
    // result goes back unfilled.
    if (!k.Testata || !descrizione.startsWith(QLatin1String("***"))) return t;
    t.Valida = true;
    t.Codice = k.Codice;
    t.Estensione = k.Estensione == QLatin1String("0") ? QString() : k.Estensione;
    QString q = k.TestoQuantita.trimmed();
    q.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = q.toDouble(&ok);
    t.Quantita = ok && std::isfinite(v) ? v : 0;
    return t;
}

// Takes one line from inizio and sets prossimo on each way out, so the caller can go on from
// there. A start past the end gives an empty line.
QString SpezzaRiga(const QString& testo, int inizio, int larghezza, int& prossimo)
{
    QString riga;
    int i = inizio;
    while (i < testo.size()) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char('\r')) {
            // Steps over two characters, the carriage return and the line feed expected after it.
            prossimo = i + 2;
            return riga;
        }
        if (c == QLatin1Char(' ')) {
            int parola = 0;
            for (int j = i + 1; j < testo.size() && parola < larghezza; ++j) {
                const QChar d = testo.at(j);
                if (d == QLatin1Char(' ') || d == QLatin1Char('\r')) break;
                ++parola;
            }
            // The space itself takes a place, hence >=. With width 5, "AB CDE" breaks after AB (2
            // + 3) and resumes at C, while "AB CD" (2 + 2) fits whole.
            if (riga.size() + parola >= larghezza) {
                prossimo = i + 1;
                return riga;
            }
        }
        riga += c;
        ++i;
        // A word longer than the width is cut here: "ABCDEFG" on 5 gives ABCDE, and the next line
        // starts at F.
        if (riga.size() >= larghezza) {
            prossimo = i;
            return riga;
        }
    }
    prossimo = i;
    return riga;
}

QStringList DueRighe(const QString& testo, int larghezza)
{
    int p = 0;
    const QString prima = SpezzaRiga(testo, 0, larghezza, p);
    int q = p;
    // The second end position is not used: text beyond two lines is dropped.
    const QString seconda = SpezzaRiga(testo, p, larghezza, q);
    return {prima, seconda};
}

qint64 TotaleVerghe(qint64 quantita, qint64 pezziPerVerga)
{
    if (pezziPerVerga < 1) return 0;
    // Rounds up without floating point: 10 pieces at 4 per bar are 2 full bars plus one for the
    // remaining 2, so 3.
    return quantita / pezziPerVerga + (quantita % pezziPerVerga != 0 ? 1 : 0);
}

QString LetteraUnita(const QStringList& stati)
{
    const auto n = stati.size();
    const auto d = stati.count(DaIniziare);
    const auto c = stati.count(Chiusa);
    // An empty list ends here with B, since both counts are 0; last() below is therefore never
    // called on an empty list.
    if (n == d) return QStringLiteral("B");
    if (n == c) return QStringLiteral("V");
    if (stati.last() != DaIniziare) return QStringLiteral("G");
    return QStringLiteral("A");
}

// Gives 0 when no unit is begun or there are none, 3 when all are closed, 2 when some are closed,
// otherwise 1. One closed and two untouched units give 2.
int StatoCompletamento(const std::vector<TEstremiUnita>& unita)
{
    std::size_t chiuse = 0, nonIniziate = 0;
    for (const TEstremiUnita& u : unita) {
        if (u.Ultimo == Chiusa)
            ++chiuse;
        else if (u.Primo == DaIniziare)
            ++nonIniziate;
    }
    if (nonIniziate == unita.size()) return 0;
    if (chiuse == unita.size()) return 3;
    return chiuse > 0 ? 2 : 1;
}

QStringList ElementiElenco(const QString& testo)
{
    QString t = testo;
    // Done before the quotes are read, so a semicolon inside quotes also becomes a comma.
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    QStringList r;
    QString corrente;
    bool virgolette = false;
    const auto chiudi = [&] {
        // Runs of separators add no empty elements: A1, "B 2";C gives A1, B 2 and C.
        if (!corrente.isEmpty()) r << corrente;
        corrente.clear();
    };
    for (const QChar c : t) {
        if (c == QLatin1Char('"')) {
            virgolette = !virgolette;
        } else if (!virgolette && (c == QLatin1Char(',') || c.isSpace())) {
            chiudi();
        } else {
            corrente += c;
        }
    }
    chiudi();
    return r;
}

QString ImmagineComponente(int modo, const QString& cartella, const QStringList& valori, const QString& note)
{
    if (modo >= 0 && modo <= 8) {
        // value() gives an empty string when the list is shorter than modo, so no index check is
        // needed.
        const QString v = valori.value(modo).trimmed();
        return cartella + v + QStringLiteral(".JPG");
    }
    if (modo != 9) return QString();
    const QString tag = QStringLiteral("<Immagine=");
    const int da = note.indexOf(tag);
    if (da < 0) return QString();
    const int inizio = da + tag.size();
    int fine = note.indexOf(QLatin1Char('>'), inizio);
    if (fine < 0) fine = note.size() - 1;
    QString nome = note.mid(inizio, std::max(0, fine - inizio));
    // An acute accent in the name stands for an apostrophe in the file name. The extension must
    // come from the tag, as none is added here.
    nome.replace(QChar(0x00B4), QLatin1Char('\''));
    return cartella + nome;
}

} // namespace warf::lavorazioni
