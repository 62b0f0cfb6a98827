/*
 * Turns what the user enters into SQL text and reworks the definition rows, without touching any
 * window. Condition builders pass their values through ValoreCondizione, which relies on
 * LeggiNumero to decide between a bare number and a quoted string. Ordering codes become ORDER BY
 * lines, which SenzaOrdinamento can later cut off again. To remove a joined table, LettereTabella
 * finds its letters, TabellaUsata checks the conditions for them, and SenzaTabella yields the rows
 * that ScriviRighe stores. Apart from ScriviRighe, which refills the table it is given, the
 * functions work on their arguments and keep no shared state.
 */
#include "query/comandi/ComandiQuery.h"

#include "platform/data/NumberText.h"

#include <QRegularExpression>

namespace warf {

bool ETipoData(plat::FieldType t) { return t == plat::FieldType::Date || t == plat::FieldType::Timestamp; }

bool LeggiNumero(const QString& testo, double* valore)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = testo.trimmed();
    if (!numero.match(t).hasMatch()) return false;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && valore) *valore = v;
    return ok;
}

// For a numeric field "12,5" becomes 12.5. Everything else is quoted with inner quotes doubled, so
// L'Aquila becomes 'L''Aquila'; a text that is not a number is quoted even on a numeric field.
QString ValoreCondizione(const QString& valore, bool numerico)
{
    if (numerico && LeggiNumero(valore)) return valore.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    return QLatin1Char('\'') + QString(valore).replace(QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
}

// Repeated calls open and then close a bracket: "X=1" becomes "(X=1", then "(X=1)". apriCella is
// true only after an opening bracket, when there is more to type.
QString CondizioneParentesi(const QString& condizione, bool& apriCella)
{
    if (condizione.isEmpty()) {
        apriCella = true;
        return QStringLiteral("(");
    }
    if (condizione.startsWith(QLatin1Char('('))) {
        apriCella = false;
        return condizione + QLatin1Char(')');
    }
    apriCella = true;
    return QLatin1Char('(') + condizione;
}

// An empty bound leaves that side open. On a numeric field A.X, 1 and 5 give
// "(A.X>=1)AND(A.X<=5)", and 1 alone gives "(A.X>=1)".
QString CondizioneRange(const QString& nome, plat::FieldType tipo, const QString& basso, const QString& alto,
                        const QString& attuale)
{
    if (basso.isEmpty() && alto.isEmpty()) return attuale;
    const bool n = plat::isNumericType(tipo);
    const QString da = QLatin1Char('(') + nome + QStringLiteral(">=") + ValoreCondizione(basso, n) + QLatin1Char(')');
    const QString a = QLatin1Char('(') + nome + QStringLiteral("<=") + ValoreCondizione(alto, n) + QLatin1Char(')');
    if (!basso.isEmpty() && !alto.isEmpty()) return da + QStringLiteral("AND") + a;
    return basso.isEmpty() ? a : da;
}

QString CondizioneValore(const QString& nome, plat::FieldType tipo, const QString& valore)
{
    return QLatin1Char('(') + nome + QLatin1Char('=') + ValoreCondizione(valore, plat::isNumericType(tipo)) +
           QLatin1Char(')');
}

QDate LeggiData(const QString& testo)
{
    const QString t = testo.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "dd.MM.yyyy", "dd-MM-yyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (!d.isValid()) continue;
        // Qt reads a two-digit year as 19xx, so years before 1950 move on a century: 24 becomes
        // 2024, 50 stays 1950. Four-digit years are not shifted.
        if (QString::fromLatin1(f).endsWith(QStringLiteral("/yy")) && d.year() < 1950) d = d.addYears(100);
        return d;
    }
    return {};
}

// An empty bound is accepted and equal bounds are valid. Plain text is compared character by
// character, so "9" to "10" is refused there but accepted as numbers.
bool RangeValido(bool formaData, bool numerico, const QString& basso, const QString& alto)
{
    if (formaData) {
        const QDate d1 = LeggiData(basso), d2 = LeggiData(alto);
        if ((!basso.isEmpty() && !d1.isValid()) || (!alto.isEmpty() && !d2.isValid())) return false;
        return basso.isEmpty() || alto.isEmpty() || d1 <= d2;
    }
    if (numerico) {
        double v1 = 0, v2 = 0;
        if ((!basso.isEmpty() && !LeggiNumero(basso, &v1)) || (!alto.isEmpty() && !LeggiNumero(alto, &v2)))
            return false;
        return basso.isEmpty() || alto.isEmpty() || v1 <= v2;
    }
    return basso.isEmpty() || alto.isEmpty() || basso <= alto;
}

// Searches from the end and drops the line found with all that follow it, because RigheOrdinamento
// puts the keys on lines of their own. The first line is never tested.
QStringList SenzaOrdinamento(const QStringList& righe)
{
    for (int i = int(righe.size()) - 1; i > 0; --i)
        if (righe[i].contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive)) return righe.mid(0, i);
    return righe;
}

QStringList RigheOrdinamento(const std::vector<int>& codici)
{
    int posti[31] = {};
    bool decrescente = false;
    for (size_t c = 0; c < codici.size(); ++c) {
        const int p = EstraiPosizioneOrdinamento(codici[c]);
        // The array is indexed by sort position and holds one-based column numbers, 0 meaning
        // free. If field 0 has position 2 and field 3 has position 1, the keys come out as 4, 1.
        // When two fields claim one position, the later one wins.
        if (p >= 1 && p <= 30) posti[p] = int(c) + 1;
        if (codici[c] > 9999) decrescente = true;
    }
    QStringList chiavi;
    for (int p = 1; p <= 30; ++p)
        if (posti[p] > 0) chiavi << QString::number(posti[p]);
    if (chiavi.isEmpty()) return {};
    QStringList out{QStringLiteral("ORDER BY")};
    for (int i = 0; i < chiavi.size(); ++i) out << (i + 1 < chiavi.size() ? chiavi[i] + QStringLiteral(", ") : chiavi[i]);
    if (decrescente) out << QStringLiteral("DESCENDING");
    return out;
}

// Wraps on spaces: at width 10, "uno due tre quattro" gives "uno due", "tre", "quattro". Longer
// words are cut into pieces, so larghezza must be above zero or that loop would never end. Inner
// blank lines stay, trailing ones go, and an empty text yields one empty line.
QStringList RigheTesto(const QString& testo, int larghezza)
{
    QStringList out;
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& riga : t.split(QLatin1Char('\n'))) {
        QString corrente;
        for (QString parola : riga.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            while (parola.size() > larghezza) {
                if (!corrente.isEmpty()) out << corrente;
                corrente.clear();
                out << parola.left(larghezza);
                parola = parola.mid(larghezza);
            }
            if (corrente.isEmpty()) corrente = parola;
            else if (corrente.size() + 1 + parola.size() <= larghezza) corrente += QLatin1Char(' ') + parola;
            else {
                out << corrente;
                corrente = parola;
            }
        }
        out << corrente;
    }
    while (out.size() > 1 && out.last().isEmpty()) out.removeLast();
    return out;
}

// Reads the letters from the link rows directly below the table's join row: "B.ID" gives B. The
// first matching join ends the search, and an unknown table gives an empty list.
QStringList LettereTabella(const std::vector<TRigaQuery>& righe, const QString& nome)
{
    QStringList lettere;
    for (size_t i = 0; i < righe.size(); ++i) {
        if ((righe[i].Mostra != mqLeftJoin && righe[i].Mostra != mqRightJoin) || righe[i].Nome != nome) continue;
        for (size_t j = i + 1; j < righe.size() && righe[j].Mostra == mqLink; ++j)
            if (righe[j].Nome.contains(QLatin1Char('.')) && !lettere.contains(righe[j].Nome.left(1)))
                lettere << righe[j].Nome.left(1);
        break;
    }
    return lettere;
}

bool TabellaUsata(const std::vector<TRigaQuery>& righe, const QStringList& lettere)
{
    for (const QString& l : lettere)
        for (const TRigaQuery& r : righe)
            if (r.Condizione.startsWith(l + QLatin1Char('.'))) return true;
    return false;
}

// Drops the table's join row and every row whose name contains one of its letters followed by a
// point, even in the middle of an expression. The remaining rows keep their order.
std::vector<TRigaQuery> SenzaTabella(const std::vector<TRigaQuery>& righe, const QString& nome,
                                     const QStringList& lettere)
{
    std::vector<TRigaQuery> out;
    for (const TRigaQuery& r : righe) {
        if ((r.Mostra == mqLeftJoin || r.Mostra == mqRightJoin) && r.Nome == nome) continue;
        bool sua = false;
        for (const QString& l : lettere)
            if (r.Nome.contains(l + QLatin1Char('.'))) sua = true;
        if (!sua) out.push_back(r);
    }
    return out;
}

// Replaces the whole content of the table. Numero is written as it comes, so removed rows leave
// gaps in the numbering, and the cursor ends on the first row.
void ScriviRighe(plat::MemTable& t, const std::vector<TRigaQuery>& righe)
{
    t.emptyTable();
    for (const TRigaQuery& r : righe) {
        t.append();
        t.fieldByName(QStringLiteral("Numero")).setValue(r.Numero);
        t.fieldByName(QStringLiteral("Nome")).setValue(r.Nome);
        t.fieldByName(QStringLiteral("Mostra")).setValue(r.Mostra);
        t.fieldByName(QStringLiteral("Condizione")).setValue(r.Condizione);
        t.post();
    }
    t.first();
}

} // namespace warf
