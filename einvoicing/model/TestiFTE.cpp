#include "einvoicing/model/TestiFTE.h"

#include "einvoicing/model/ErroreFTE.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

#include <QJsonValue>
#include <QVariant>

QString ComponiNomeFileFTE(const QString& idMittente, qint32 progressivo)
{
    return QStringLiteral("IT") + idMittente + QLatin1Char('_')
           + FormattaNumeroFormato(QStringLiteral("00000"), progressivo) + QStringLiteral("Zyn.xml");
}

QString FormattaNumeroFTE(const QString& formato, double numero)
{
    // The formats of the file have no thousands separator.
    return FormattaNumeroFormato(formato, numero, QLatin1Char('.'), QLatin1Char(','));
}

QString FormattaDataFTE(const QDate& data)
{
    if (!DataImpostata(data)) return QString();
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

qint32 LeggiInteroFTE(const QString& testo)
{
    bool ok = false;
    const qint32 v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double LeggiNumeroFTE(const QString& testo)
{
    QString t = testo;
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto >= 0) t[punto] = plat::formatSettings().decimalSeparator;
    double v = 0;
    return plat::strToFloat(t, v) ? v : 0;
}

QDate LeggiDataFTE(const QString& testo)
{
    if (testo.length() < 10) return QDate();
    bool okA = false, okM = false, okG = false;
    const int anno = testo.mid(0, 4).toInt(&okA);
    const int mese = testo.mid(5, 2).toInt(&okM);
    const int giorno = testo.mid(8, 2).toInt(&okG);
    if (!okA || !okM || !okG) return QDate();
    const QDate d(anno, mese, giorno);
    return d.isValid() ? d : QDate();
}

namespace {

bool pezzoDiTesto(const QDomNode& n) { return n.isText() || n.isCDATASection(); }

} // namespace

QString TestoNodo(const QDomElement& elemento)
{
    QString t;
    const QDomNode primo = elemento.firstChild();
    if (primo.isNull()) {
        t = elemento.text();
    } else if (pezzoDiTesto(primo)) {
        for (QDomNode n = primo; !n.isNull() && pezzoDiTesto(n); n = n.nextSibling()) t += n.nodeValue();
    } else if (primo.isElement()) {
        t = primo.toElement().text();
    } else {
        t = primo.nodeValue();
    }
    return DecodificaTestoFTE(CaratteriWindows1252DiControllo(t));
}

qint32 InteroNodo(const QDomElement& elemento) { return LeggiInteroFTE(TestoNodo(elemento)); }
double NumeroNodo(const QDomElement& elemento) { return LeggiNumeroFTE(TestoNodo(elemento)); }
QDate DataNodo(const QDomElement& elemento) { return LeggiDataFTE(TestoNodo(elemento)); }

bool ContieneLettere(const QString& testo)
{
    for (QChar c : testo)
        if (ELettera(c)) return true;
    return false;
}

void VerificaRispostaBlueNext(const QJsonObject& risposta)
{
    const QString nonRiconosciuta = QStringLiteral("Risposta non riconosciuta");
    QJsonValue esito = risposta.value(QLatin1String("success"));
    if (esito.isUndefined()) esito = risposta.value(QLatin1String("Success"));
    if (esito.isUndefined()) throw ErroreFTE(nonRiconosciuta);
    if (esito.toBool()) return;

    const QJsonValue errore = risposta.value(QLatin1String("Error"));
    if (!errore.isObject()) throw ErroreFTE(nonRiconosciuta);
    const QJsonObject e = errore.toObject();
    QString testo;
    for (const char* campo : {"error", "error_description"}) {
        const QString t = e.value(QLatin1String(campo)).toVariant().toString();
        if (!t.isEmpty()) testo += t + QLatin1Char('\n');
    }
    if (testo.isEmpty())
        testo = QStringLiteral("Nessuna descrizione dell'errore riconosciuta nella risposta del server BlueNext");
    throw ErroreFTE(testo);
}
