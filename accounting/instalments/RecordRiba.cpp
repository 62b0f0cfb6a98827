/*
 * Builds the text records of a RiBa collection file from a list of bills, our bank and the
 * settings, and turns them into bytes. Small helpers fit each value to a fixed number of columns,
 * since a reader finds the fields by position alone. RecordRiba writes a header, seven records per
 * bill and a trailer with the totals; TestoFileRiba then adds the line ends. The settings are read
 * separately from the application context, so the record building depends on nothing but its
 * arguments.
 */
#include "accounting/instalments/RecordRiba.h"

#include <QtMath>
#include <algorithm>

#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"

namespace warf {

namespace {

// Length of a record without its line end.
constexpr int kLunghezzaRecord = 120;

// The text as the file can hold it: composed characters joined, each line
// break (CR LF, CR or LF) one blank, each character outside Latin-1 "?".
QString latino1(const QString& v)
{
    // Most texts are plain already.
    bool semplice = true;
    // Combining marks start at U+0300, so a text below that and without line breaks has nothing to
    // join.
    for (QChar c : v)
        if (c.unicode() >= 0x300 || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            semplice = false;
            break;
        }
    if (semplice) return v;
    // Joining comes before any cutting to width: an "e" followed by a combining accent becomes one
    // character and takes one column.
    const QString t = SostituisciACapo(v, QStringLiteral(" "), false).normalized(QString::NormalizationForm_C);
    QString r;
    r.reserve(t.size());
    // Going through UCS-4 makes a character stored as a surrogate pair one "?", not two.
    for (char32_t c : t.toUcs4()) r += c < 256 ? QChar(char16_t(c)) : QLatin1Char('?');
    return r;
}

// The value cut to n characters and padded with blanks on the right.
QString testo(const QString& v, int n) { return RiempiDestra(latino1(v), n); }

// The value cut to n characters or padded with blanks on the left, every
// blank then a "0".
QString zeri(const QString& v, int n)
{
    // Too long a value keeps its left part: at width 5, "123" gives "00123" and "1234567" gives
    // "12345". An empty value gives all zeros.
    QString r = latino1(v).left(n);
    r = QString(n - r.size(), QLatin1Char(' ')) + r;
    return r.replace(QLatin1Char(' '), QLatin1Char('0'));
}

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

// ddmmyy; "000000" for no date.
QString ggmmaa(const QDate& d) { return DataImpostata(d) ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); }

// The width is a minimum: 42 at width 7 gives "0000042", but a number with more digits is not cut
// and would shift what follows.
QString cifre(qint64 n, int larghezza) { return QStringLiteral("%1").arg(n, larghezza, 10, QLatin1Char('0')); }

// The order of the arguments is the order of preference; the result is trimmed, and empty when no
// value has text.
QString primoNonVuoto(std::initializer_list<QString> valori)
{
    for (const QString& v : valori)
        if (!v.trimmed().isEmpty()) return v.trimmed();
    return QString();
}

QString record(QString r) { return RiempiDestra(r, kLunghezzaRecord); }

// Header and trailer share their start: the record type, the SIA code, our
// ABI, today, the support's name and today again.
QString testaCoda(const QString& tipo, const TBanca& banca, const TImpostazioniRiba& imp, const QDate& oggi)
{
    // With a two-character type this comes to 45 columns: 1 + 2 + 5 + 5 + 6 + 20 + 6. The type is
    // not cut to width, so a longer one moves the rest.
    return QLatin1Char(' ') + latino1(tipo) + testo(imp.CodiceSIA, 5) + zeri(banca.CODICEBANCAABI, 5) + ggmmaa(oggi) +
           testo(imp.NomeSupporto, 20) + ggmmaa(oggi);
}

// What every bill's records share, composed once.
struct Comuni {
    Comuni(const TBanca& banca, const TImpostazioniRiba& imp, const QDate& oggi)
    {
        // A CIN is written when the bank has one and the settings do not rule it out.
        const QString cin = latino1(banca.CODICECIN.trimmed()).left(1);
        const bool conCin = !cin.isEmpty() && imp.PosizioneCin != TPosizioneCin::Nessuna;
        oggi14 = ggmmaa(oggi) + spazi(6);
        banca14 = (conCin ? cin : QString()) + zeri(banca.CODICEBANCAABI, 5) + zeri(banca.CODICESPORTELLOCAB, 5) +
                  testo(banca.NSNUMCONTOCORRENTE, 12);
        // With the CIN in the short form the debtor's account gives up the
        // place, so that the rest stands where it stands without a CIN.
        conto14 = conCin && imp.PosizioneCin == TPosizioneCin::ContoDebitoreCorto ? 11 : 12;
        coda14 = testo(imp.CodiceSIA, 5) + QLatin1Char('4') + testo(banca.NSNUMCONTOCORRENTE, 16);
        // Converted before it is split, so the cuts at 24 fall on file columns; a name of 30
        // characters fills the first part and leaves 6 for the second.
        const QString ragSoc = latino1(imp.RagSoc);
        cedente20 = testo(ragSoc.left(24), 24) + testo(ragSoc.mid(24, 24), 24) + testo(imp.Indirizzo, 24) +
                    testo(imp.Cap + QLatin1Char(' ') + imp.Citta + QLatin1Char(' ') + imp.Provincia, 24);
        cedente50 = spazi(10) + testo(primoNonVuoto({imp.PI, imp.CF}), 16);
        // Padded on the right and then filled with zeros, unlike zeri, which fills on the left:
        // "123" becomes "1230000000".
        QString autorizzazione = testo(imp.NumAutorizzIntendenza, 10);
        autorizzazione.replace(QLatin1Char(' '), QLatin1Char('0'));
        cedente51 = testo(ragSoc, 20) + testo(imp.ProvinciaIntendenza, 15) + autorizzazione +
                    ggmmaa(TestoInData(imp.DataConcessIntendenza.trimmed()));
    }
    QString oggi14, banca14, coda14, cedente20, cedente50, cedente51;
    int conto14 = 12;
};

QString record14(const QString& n, const TEffettoRiba& e, const Comuni& c, const TImpostazioniRiba& imp)
{
    QString r;
    r.reserve(kLunghezzaRecord);
    // Without a CIN the fields end at column 113. A CIN with a full-length account moves the end
    // to 114, and the padding up to 119 absorbs it, so the closing "E" stays in column 120.
    r += QStringLiteral(" 14") + n + c.oggi14 + ggmmaa(e.DataScadenza) + QStringLiteral("30000") +
         FormattaImportoRiba(e.Importo, 13, imp.Separatore, imp.SeparatoreSpecificato) + QLatin1Char('-') + c.banca14 +
         zeri(e.ABI, 5) + zeri(e.CAB, 5) + testo(e.NContoCorrente, c.conto14) + c.coda14;
    return RiempiDestra(r, kLunghezzaRecord - 1) + QLatin1Char('E');
}

QString record40(const QString& n, const TEffettoRiba& e, const TImpostazioniRiba& imp)
{
    // Both forms take 25 columns. The separate one reserves the last two for the province; in the
    // joined one a long city can push the province out.
    const QString luogo = imp.ProvinciaSeparata ? testo(e.Citta, 23) + testo(e.Provincia, 2)
                                                : testo(e.Citta + QLatin1Char(' ') + e.Provincia, 25);
    return QStringLiteral(" 40") + n + testo(e.Indirizzo, 30) + testo(e.Cap, 5) + luogo + testo(e.DescrizioneBanca, 50);
}

QString record50(const QString& n, const TEffettoRiba& e, const Comuni& c)
{
    // The notes come last, so they are the first to go when the text is cut to 80 characters.
    QString riferimento = QStringLiteral("FATTURA ") + e.NumeroDocumento + QStringLiteral(" DEL ") +
                          (e.DataDocumento.isValid() ? e.DataDocumento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    if (!e.Note.isEmpty()) riferimento += QLatin1Char(' ') + e.Note;
    return QStringLiteral(" 50") + n + testo(riferimento, 80) + c.cedente50;
}

} // namespace

// Writes an amount at a fixed width with the separator the rule asks for. At width 13, 120.50 is
// 12050 cents and gives ten digits, comma and two digits: "0000000120,50". Whole part and cents
// are formatted from an integer, so no rounding happens between them.
QString FormattaImportoRiba(double importo, int larghezza, TRegolaSeparatore regola, const QString& separatore)
{
    // As the picture of larghezza - 4 zeros and "0.00" writes it: rounded
    // half away from zero, leading zeros, the comma; no sign for a zero.
    const qint64 centesimi = qRound64(Arrotonda(2, importo) * 100);
    const qint64 assoluti = centesimi < 0 ? -centesimi : centesimi;
    QString r = (centesimi < 0 ? QStringLiteral("-") : QString()) +
                QStringLiteral("%1,%2").arg(assoluti / 100, std::max(1, larghezza - 3), 10, QLatin1Char('0'))
                    .arg(assoluti % 100, 2, 10, QLatin1Char('0'));
    if (regola == TRegolaSeparatore::PuntoInVirgola) {
        const qsizetype i = r.indexOf(QLatin1Char('.'));
        if (i >= 0) r[i] = QLatin1Char(',');
        return r;
    }
    if (regola != TRegolaSeparatore::Centesimi && regola != TRegolaSeparatore::Specificato) return r;
    // The separator is never the first character (that is a digit or the sign).
    qsizetype i = r.indexOf(QLatin1Char('.'), 1);
    if (i < 0) i = r.indexOf(QLatin1Char(','), 1);
    if (i < 0) return r;
    // The zero in front makes up for the removed separator, so the width holds: "0000000120,50"
    // becomes "0000000012050".
    if (regola == TRegolaSeparatore::Centesimi) return QLatin1Char('0') + r.remove(i, 1);
    return r.replace(i, 1, latino1(separatore));
}

// Composes the whole file as a list of records. Bills are numbered from 1 in list order, and the
// records of one bill share its number, which ties them together. An empty list still gives a
// header and a trailer with zero counts.
QStringList RecordRiba(const QList<TEffettoRiba>& effetti, const TBanca& nsBanca, const TImpostazioniRiba& imp,
                       const QDate& oggi)
{
    QStringList r;
    r.reserve(effetti.size() * 7 + 2);
    const QString tipoTesta = imp.CodFissoTesta.isEmpty() ? QStringLiteral("IB") : imp.CodFissoTesta;
    const QString tipoCoda = imp.CodFissoCoda.isEmpty() ? QStringLiteral("EF") : imp.CodFissoCoda;
    // The 45 shared columns and 68 blanks put the "E" in column 114, where the trailer has it too.
    r << record(testaCoda(tipoTesta, nsBanca, imp, oggi) + spazi(68) + QLatin1Char('E'));

    const Comuni c(nsBanca, imp, oggi);
    qint64 centesimi = 0;
    qint64 progressivo = 0;
    for (const TEffettoRiba& e : effetti) {
        ++progressivo;
        const QString n = cifre(progressivo, 7);
        // Each bill is rounded to cents before it is added, so the trailer total is a sum of whole
        // cents without floating-point drift.
        centesimi += qRound64(e.Importo * 100);
        r << record14(n, e, c, imp);
        r << record(QStringLiteral(" 20") + n + c.cedente20);
        r << record(QStringLiteral(" 30") + n + testo(e.RagSoc, 60) + testo(primoNonVuoto({e.PI, e.PIEstera, e.CF}), 16));
        r << record(record40(n, e, imp));
        r << record(record50(n, e, c));
        r << record(QStringLiteral(" 51") + n + cifre(progressivo, 10) + c.cedente51);
        r << record(QStringLiteral(" 70") + n);
    }
    // The record count includes header and trailer: three bills give 3 * 7 + 2 = 23. It has to
    // change if the number of records per bill does.
    r << record(testaCoda(tipoCoda, nsBanca, imp, oggi) + cifre(progressivo, 7) +
                FormattaImportoRiba(double(centesimi) / 100.0, 15, imp.Separatore, imp.SeparatoreSpecificato) +
                QString(15, QLatin1Char('0')) + cifre(progressivo * 7 + 2, 7) + QStringLiteral("00000000") + spazi(16) +
                QLatin1Char('E'));
    return r;
}

// Each record, the last included, ends with CR LF. Line breaks inside a record become blanks
// first, so one record stays one line.
QByteArray TestoFileRiba(const QStringList& record)
{
    QByteArray b;
    b.reserve(record.size() * (kLunghezzaRecord + 2));
    for (const QString& r : record) b += latino1(r).toLatin1() + "\r\n";
    return b;
}

TImpostazioniRiba LeggiImpostazioniRiba(TTabXForm& ctx)
{
    const auto v = [&ctx](const char* nome) { return ctx.ValoreTabX(QLatin1String(nome), false); };
    TImpostazioniRiba i;
    // Assigned when there is a value, so otherwise the default of the settings structure remains.
    if (!v("RIBA_CodFissoTestaRiba").isEmpty()) i.CodFissoTesta = v("RIBA_CodFissoTestaRiba");
    if (!v("RIBA_CodFissoCodaRiba").isEmpty()) i.CodFissoCoda = v("RIBA_CodFissoCodaRiba");
    i.CodiceSIA = v("RIBA_CodiceSIACliente");
    i.NomeSupporto = v("RIBA_NomeSupporto");
    const QString cin = v("RIBA_PosCinRecord14").trimmed();
    // "2" and "3" are the values told apart; anything else, a missing setting included, puts the
    // CIN after the dash.
    i.PosizioneCin = cin == QLatin1String("2")   ? TPosizioneCin::ContoDebitoreCorto
                     : cin == QLatin1String("3") ? TPosizioneCin::Nessuna
                                                 : TPosizioneCin::DopoTrattino;
    i.ProvinciaIntendenza = v("RIBA_ProvinciaIntendenza");
    i.NumAutorizzIntendenza = v("RIBA_NumAutorizzIntendenza");
    i.DataConcessIntendenza = v("RIBA_DataConcessIntendenza");
    i.ProvinciaSeparata = v("RIBA_ProvinciaSeparata").trimmed() == QLatin1String("1");
    bool numero = false;
    const int regola = v("RIBA_SeparatoreDecimali").trimmed().toInt(&numero);
    // The range is checked before the cast, so a text, 0 or 4 falls back to the comma and cannot
    // become an undefined rule.
    i.Separatore = numero && regola >= 1 && regola <= 3 ? TRegolaSeparatore(regola) : TRegolaSeparatore::Virgola;
    i.SeparatoreSpecificato = v("RIBA_SeparatoreSpecificato");
    // The creditor's own data comes from the FTE_ settings, not from the RIBA_ ones.
    i.RagSoc = v("FTE_RagSocCedente");
    i.Indirizzo = v("FTE_IndirizzoCedente");
    i.Cap = v("FTE_CapCedente");
    i.Citta = v("FTE_CittaCedente");
    i.Provincia = v("FTE_ProvinciaCedente");
    i.PI = v("FTE_PICedente");
    i.CF = v("FTE_CFCedente");
    return i;
}

} // namespace warf
