/*
 * Converts a shipment record to and from a line of fourteen fields, each ended by "|", which is
 * kept inside a tag of the notes or collected into a file. FindDHLTag locates the line within the
 * notes; ReadDHLRecord parses it with LoadFromText, and WriteDHLRecord puts the output of ToText
 * in its place. LoadFromText and ToText must agree on the order of the fields. Validation is a
 * separate step: neither reading, writing nor adding to the file calls Validate.
 */
#include "documents/core/tags/TagDHL.h"

#include <QFile>
#include <cmath>
#include <stdexcept>

#include "platform/format/Format.h"

namespace warf {

// Being read only, this tag is ignored by ScriviTag; WriteDHLRecord does the writing, so that the
// tag keeps its place in the notes.
const tagnote::DescrittoreTag TagIntegrazioniDHL = {QStringLiteral("<INTEGRAZIONI DHL:"), Qt::CaseSensitive,
                                                    tagnote::FineValore::ChiusuraObbligatoria,
                                                    tagnote::ScritturaTag::SoloLettura};

void TDHLShipmentFileRecord::Clear()
{
    // The item number starts at "1" rather than empty; a line with an empty first field still
    // overwrites it.
    ItemNumber = QStringLiteral("1");
    Article.clear();
    Quantity = 0;
    Value = Weight = Weight2 = 0;
    for (QString* s : {&descrizione_, &materiaPrima_, &unita_, &valuta_, &nazione_, &tipoRif_, &dettagliRif_, &taxPaid_})
        s->clear();
}

void TDHLShipmentFileRecord::SetTaxPaid(const QString& s)
{
    // Lower case and other texts become empty, so the field holds "Y", "N" or nothing.
    taxPaid_ = s == QLatin1String("Y") || s == QLatin1String("N") ? s : QString();
}

QString TDHLShipmentFileRecord::TestoNumero(double v)
{
    // An exact zero gives an empty field, while a value that merely rounds to zero at six decimals
    // gives "0".
    if (v == 0) return QString();
    // The fixed six decimals guarantee a point, so trimming zeros cannot eat into the integer
    // part: 100 goes from "100.000000" to "100." and then "100", and 2.5 keeps its decimal.
    QString t = QString::number(v, 'f', 6);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t == QLatin1String("-0")) return QStringLiteral("0");
    t.replace(QLatin1Char('.'), plat::formatSettings().decimalSeparator);
    return t;
}

bool TDHLShipmentFileRecord::LeggiNumero(const QString& testo, double& v)
{
    QString t = testo;
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    // With a comma as the separator, "1.5" and "1,5" are read alike, while "1.234.567" keeps its
    // second point and is refused below.
    if (punto >= 0) t[punto] = plat::formatSettings().decimalSeparator;
    // Only the decimal comma counts from here on: no thousands separator.
    if (t.contains(QLatin1Char('.'))) return false;
    return plat::strToFloat(t, v);
}

void TDHLShipmentFileRecord::LoadFromText(const QString& linea)
{
    // Fields missing from a short line keep the values set by Clear.
    Clear();
    int campo = 0;
    QString corrente;
    auto numero = [](const QString& s) {
        double v = 0;
        return LeggiNumero(s, v) ? v : 0.0;
    };
    for (const QChar c : linea) {
        // A field is stored when its "|" arrives, so text after the last "|" is dropped.
        if (c != QLatin1Char('|')) {
            corrente += c;
            continue;
        }
        switch (++campo) {
        case 1: ItemNumber = corrente; break;
        case 2: Article = corrente; break;
        case 3: SetDescription(corrente); break;
        case 4: SetRawMaterialCode(corrente); break;
        case 5: {
            bool ok = false;
            const int q = corrente.toInt(&ok);
            // A quantity that is not a whole number, such as "3,5", becomes 0.
            Quantity = ok ? q : 0;
            break;
        }
        case 6: SetUnit(corrente); break;
        case 7: Value = numero(corrente); break;
        case 8: SetCurrency(corrente); break;
        case 9: Weight = numero(corrente); break;
        case 10: Weight2 = numero(corrente); break;
        case 11: SetCountryOfOrigin(corrente); break;
        case 12: SetReferenceType(corrente); break;
        case 13: SetReferenceDetails(corrente); break;
        case 14: SetTaxPaid(corrente); break;
        default: break;
        }
        corrente.clear();
        // This leaves the loop, not the switch, so anything after the fourteenth field is ignored.
        if (campo >= 14) break;
    }
}

QString TDHLShipmentFileRecord::ToText() const
{
    // A field added or moved here needs the same change in the numbered cases of LoadFromText.
    const QString campi[] = {ItemNumber,
                             Article,
                             descrizione_,
                             materiaPrima_,
                             Quantity == 0 ? QString() : QString::number(Quantity),
                             unita_,
                             TestoNumero(Value),
                             valuta_,
                             TestoNumero(Weight),
                             TestoNumero(Weight2),
                             nazione_,
                             tipoRif_,
                             dettagliRif_,
                             taxPaid_};
    QString linea;
    // The last field gets its "|" too; without it LoadFromText would not store the tax flag.
    for (const QString& c : campi) linea += c + QLatin1Char('|');
    return linea;
}

QString TDHLShipmentFileRecord::Errore() const
{
    // The first rule broken gives the message, and an empty text means that none was. Reference
    // type and details must be both given or both empty.
    if (Article.isEmpty()) return QStringLiteral("Articolo mancante");
    if (!materiaPrima_.isEmpty() && materiaPrima_.size() < 6)
        return QStringLiteral("Codice della materia prima se valorizzato deve essere da min. 6 a max 15 caratteri");
    if (!tipoRif_.isEmpty() && dettagliRif_.isEmpty())
        return QStringLiteral("Riferimento dettagli mancante (Riferimento tipo valorizzato)");
    if (!dettagliRif_.isEmpty() && tipoRif_.isEmpty())
        return QStringLiteral("Riferimento tipo mancante (Riferimento dettagli valorizzato)");
    return QString();
}

void TDHLShipmentFileRecord::Validate() const
{
    const QString e = Errore();
    if (!e.isEmpty()) throw std::runtime_error(e.toStdString());
}

int TDHLShipmentFile::Add(const TDHLShipmentFileRecord& r)
{
    // The record is stored as text, so later changes to `r` do not reach the file. The result is
    // the zero-based index of the new line.
    righe_.append(r.ToText());
    return int(righe_.size()) - 1;
}

void TDHLShipmentFile::SaveToFile(const QString& nomeFile) const
{
    QFile f(nomeFile);
    // An existing file is emptied. Text mode is not requested, so the "\r\n" below is written as
    // it stands on every platform.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Impossibile scrivere il file %1: %2")
                                     .arg(nomeFile, f.errorString())
                                     .toStdString());
    for (const QString& r : righe_) f.write((r + QStringLiteral("\r\n")).toUtf8());
    // Flushing here turns a failure to write out the buffered data into an exception; closing the
    // file in the destructor could not report it.
    if (!f.flush()) throw std::runtime_error(QStringLiteral("Errore nella scrittura del file %1").arg(nomeFile).toStdString());
}

bool FindDHLTag(const QString& note, qsizetype& inizio, qsizetype& lunghezza)
{
    const qsizetype tag = note.indexOf(TagIntegrazioniDHL.apertura, 0, TagIntegrazioniDHL.maiuscole);
    if (tag < 0) return false;
    const qsizetype da = tag + TagIntegrazioniDHL.apertura.size();
    const qsizetype fine = note.indexOf(QLatin1Char('>'), da);
    // One test covers both a missing ">", where `fine` is -1, and an empty content. The output
    // arguments are not set in either case.
    if (fine <= da) return false;
    // The range excludes the opening and the ">": in "x<INTEGRAZIONI DHL:1|A|>" it starts at 19
    // and is 4 long.
    inizio = da;
    lunghezza = fine - da;
    return true;
}

std::unique_ptr<TDHLShipmentFileRecord> ReadDHLRecord(const QString& note)
{
    qsizetype inizio = 0, lunghezza = 0;
    // The caller must check for null, which is the answer to notes without a filled tag.
    if (!FindDHLTag(note, inizio, lunghezza)) return nullptr;
    auto r = std::make_unique<TDHLShipmentFileRecord>();
    r->LoadFromText(note.mid(inizio, lunghezza));
    return r;
}

QString WriteDHLRecord(const QString& note, const TDHLShipmentFileRecord& r)
{
    qsizetype inizio = 0, lunghezza = 0;
    QString testo = note;
    // Replacing just the content keeps the opening, the ">" and the surrounding notes; `note`
    // itself is not changed.
    if (FindDHLTag(note, inizio, lunghezza))
        testo.replace(inizio, lunghezza, r.ToText());
    else
        testo += TagIntegrazioniDHL.apertura + r.ToText() + QLatin1Char('>');
    return testo;
}

} // namespace warf
