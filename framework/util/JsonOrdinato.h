#pragma once
// A JSON object written with its keys in the order they were added (Qt's
// QJsonObject sorts them), as one line without blanks: for requests whose
// reader expects the keys in a given order. Texts are escaped as JSON
// requires; numbers are written in their shortest exact form, unless the
// object is made with another form (TFormaJSON).
#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

namespace warf {

// How an object writes its texts and numbers. The default is the plain form.
struct TFormaJSON {
    // "/" written as "\/" (some readers expect it).
    bool barraProtetta = false;
    // Numbers in the general form (TOggettoJSON::NumeroGenerale) instead of
    // the shortest exact one.
    bool numeriGenerali = false;
};

class TOggettoJSON {
public:
    explicit TOggettoJSON(TFormaJSON forma = {}) : forma_(forma) {}

    TOggettoJSON& Testo(const QString& chiave, const QString& valore);
    TOggettoJSON& Numero(const QString& chiave, double valore);
    TOggettoJSON& Intero(const QString& chiave, qint64 valore);
    TOggettoJSON& Logico(const QString& chiave, bool valore);
    TOggettoJSON& Nullo(const QString& chiave);
    TOggettoJSON& Oggetto(const QString& chiave, const TOggettoJSON& valore);
    // An array of objects.
    TOggettoJSON& Elenco(const QString& chiave, const QList<TOggettoJSON>& valori);
    // An array of texts.
    TOggettoJSON& ElencoTesti(const QString& chiave, const QStringList& valori);

    // "{...}" in UTF-8.
    QByteArray Json() const;

    // The text as a JSON string, quotes included.
    static QByteArray Stringa(const QString& testo);
    static QByteArray Stringa(const QString& testo, TFormaJSON forma);
    // The number with a point, up to 15 significant digits and no trailing
    // zeros ("2.5", "3", "0.3" for 0.1 + 0.2); below 0.00001 in magnitude or
    // with more than 15 integer digits in the exponent form ("1E-6",
    // "1.5E20"). Zero is "0"; a value that is not finite is "null".
    static QByteArray NumeroGenerale(double valore);

    TFormaJSON Forma() const { return forma_; }

private:
    TOggettoJSON& aggiungi(const QString& chiave, const QByteArray& valore);
    QByteArray numero(double valore) const;
    TFormaJSON forma_;
    QByteArray corpo_;
};

} // namespace warf
