#include "printing/labels/EtichetteOrdini.h"

namespace warf {

namespace {

constexpr int kColonne = 20;
constexpr int kCaratteri = 60;

bool interruzione(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-') || c == QLatin1Char('.'); }

// Blanks and control characters off both ends.
QString pulita(const QString& t)
{
    qsizetype a = 0, b = t.size();
    auto via = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (a < b && via(t.at(a))) ++a;
    while (b > a && via(t.at(b - 1))) --b;
    return t.mid(a, b - a);
}

} // namespace

QString SuUnaRiga(const QString& testo)
{
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QStringList RigheNoteEtichetta(const QString& note)
{
    const QString s = note.left(kCaratteri);
    QStringList righe;
    qsizetype inizio = 0;
    const qsizetype n = s.size();
    while (inizio < n) {
        qsizetype ultima = -1;   // the last break character of the line
        QChar virgolette;        // the quote the line is inside, if any
        qsizetype fine = n, prossimo = n;
        for (qsizetype i = inizio; i < n; ++i) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('\r') && i + 1 < n && s.at(i + 1) == QLatin1Char('\n')) {
                fine = i;
                prossimo = i + 2;
                break;
            }
            if (i - inizio + 1 > kColonne && ultima >= 0) {
                fine = prossimo = ultima + 1;
                break;
            }
            if (!virgolette.isNull()) {
                if (c == virgolette) virgolette = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                virgolette = c;
            } else if (interruzione(c)) {
                ultima = i;
            }
        }
        righe << s.mid(inizio, fine - inizio);
        inizio = prossimo;
    }
    QStringList tre;
    for (int k = 0; k < 3; ++k) tre << (k < righe.size() ? pulita(righe.at(k)) : QString());
    return tre;
}

QString ComponiEtichettaTXT(const QStringList& righeModello, const std::vector<std::pair<QString, QString>>& segnaposto)
{
    QString t;
    for (const QString& r : righeModello) t += r + QStringLiteral("\r\n");
    for (const auto& [nome, valore] : segnaposto) t.replace(nome, valore);
    return t;
}

QString AiutoEtichettaOrdine(TEtichettaOrdine tipo)
{
    QStringList l;
    switch (tipo) {
    case TEtichettaOrdine::QRCliente:
    case TEtichettaOrdine::QRFornitore: {
        const bool cliente = tipo == TEtichettaOrdine::QRCliente;
        l << (cliente ? QStringLiteral("La stampa fa uso del report ETICORDCLI.TXT") : QStringLiteral("La stampa fa uso del report ETICORDFOR.TXT"))
          << QString() << QStringLiteral("Le variabili riconosciute sono:") << QStringLiteral("- <SERDOC>")
          << QStringLiteral("- <NUMDOC> numero documento") << QStringLiteral("- <DATADOC> data documento formato GG/MM/AAAA")
          << (cliente ? QStringLiteral("- <CODCLI> codice cliente") : QStringLiteral("- <CODFOR> codice fornitore"))
          << (cliente ? QStringLiteral("- <RAGSOCCLI> ragione sociale cliente 1 riga")
                      : QStringLiteral("- <RAGSOCFOR> ragione sociale fornitore 1 riga"));
        break;
    }
    case TEtichettaOrdine::NoteCliente:
        l << QStringLiteral("La stampa fa uso del report ETICNOTEORDCLI.TXT") << QString() << QStringLiteral("Le variabili riconosciute sono:")
          << QStringLiteral("- <NOTE1>") << QStringLiteral("- <NOTE2>") << QStringLiteral("- <NOTE3>")
          << QStringLiteral("Vengono considerati i primi 60 caratteri delle note, con split su 3 righe da max. 20 caratteri");
        break;
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace warf
