/*
 * Holds the EAN rules as functions without state: checking codes, composing the next one from
 * prefix and counter, and reading and sorting the lines of an assignment file. The check digit
 * itself comes from TDataModuleWarf and the validity test from CodiceEAN13Valido. LeggiRigaFile
 * comes before ListaRiga, which expects the EAN it extracted.
 */
#include "articles/codes/ean/CodiciEAN.h"

#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"

namespace warf::ean {

// Compares with '0' .. '9' so that digits of other scripts, which QChar::isDigit accepts, are
// refused. Empty text is refused too.
bool SoloCifre(const QString& testo)
{
    if (testo.isEmpty()) return false;
    for (QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Only the first twelve characters are tested, so a complete code of thirteen is accepted as well.
std::optional<QChar> Digit(const QString& codice)
{
    if (codice.size() < 12 || !SoloCifre(codice.left(12))) return std::nullopt;
    QString digit;
    TDataModuleWarf::CalcolaDigitEAN(codice, digit);
    return digit.at(0);
}

bool Valido(const QString& codice) { return CodiceEAN13Valido(codice); }

QString CodiceCorrente(const QString& prefisso, qint64 numero)
{
    // "123456" and 42 give "123456000042". Filling never shortens: 1000000 would make thirteen
    // characters, hence the limit in CodiceAssegnato.
    return prefisso + QString::number(numero).rightJustified(6, QLatin1Char('0'));
}

std::optional<QString> CodiceAssegnato(const QString& prefisso, qint64 numero, QString& avviso)
{
    if (prefisso.size() != 6 || !SoloCifre(prefisso)) {
        avviso = QStringLiteral("Il prefisso EAN \"%1\" deve essere composto da 6 cifre: correggere il codice EAN corrente "
                                "con \"&Modifica\"")
                     .arg(prefisso);
        return std::nullopt;
    }
    // 999999 is still assigned; 1000000 is the first refused.
    if (numero < 0 || numero > 999999) {
        avviso = QStringLiteral("Il progressivo EAN ha superato 999999: impostare un nuovo codice EAN corrente con \"&Modifica\"");
        return std::nullopt;
    }
    QString codice;
    return TDataModuleWarf::ApplicaDigitEAN(CodiceCorrente(prefisso, numero), codice);
}

// An empty result means the text is accepted. `assegnazione` changes only the wording for empty
// text.
QString VerificaCodiceCorrente(const QString& testo, bool assegnazione)
{
    if (testo.isEmpty())
        return assegnazione ? QStringLiteral("Indicare un codice EAN corrente per l'assegnazione")
                            : QStringLiteral("Specificare un valore");
    if (testo.size() != 12)
        return QStringLiteral("Il codice EAN corrente per l'assegnazione deve essere composto da 12 caratteri");
    if (!SoloCifre(testo))
        return QStringLiteral("Il codice EAN corrente per l'assegnazione deve essere composto da 12 cifre");
    return QString();
}

// Length decides first; only codes of thirteen characters have their content examined.
Stato StatoCodice(const QString& codice)
{
    if (codice.isEmpty()) return Stato::Vuoto;
    if (codice.size() == 12) return Stato::SenzaDigit;
    if (codice.size() == 13) return Valido(codice) ? Stato::Regolare : Stato::NonRegolare;
    return Stato::Altro;
}

QString ElencoCodici(const QStringList& codici)
{
    QStringList parti;
    for (const QString& c : codici) {
        // Quotes inside a quoted code are doubled: a"b becomes "a""b".
        if (c.contains(QLatin1Char(' ')) || c.contains(QLatin1Char(',')) || c.contains(QLatin1Char('"')))
            parti << QLatin1Char('"') + QString(c).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
        else
            parti << c;
    }
    return parti.join(QLatin1Char(','));
}

std::optional<RigaFile> LeggiRigaFile(const QString& riga, int layout)
{
    // value() gives empty text beyond the last field, so a short line is rejected below: "ABC;123"
    // in layout 3 has extension "123" and no EAN.
    const QStringList campi = riga.split(QLatin1Char(';'));
    RigaFile r;
    r.Codice = campi.value(0);
    if (layout == 3) {
        r.Estensione = campi.value(1);
        r.EAN = campi.value(2);
    } else {
        r.EAN = campi.value(1);
    }
    if (r.Codice.isEmpty() || r.EAN.isEmpty()) return std::nullopt;
    return r;
}

// The order of the tests matters: an unknown article is reported as such even when its EAN is
// wrong, and only valid EANs reach Aggiornabili, whose rows are written without another check.
Lista ListaRiga(bool trovato, const QString& riferimento, const QString& eanFile)
{
    if (!trovato) return NonPresenti;
    if (!Valido(eanFile)) return EANErrato;
    if (riferimento.trimmed().isEmpty()) return Aggiornabili;
    return riferimento == eanFile ? EANUguale : EANDiverso;
}

} // namespace warf::ean
