// The ledger's export: a ledger of 30,000 rows (a quarter of them with a
// causal or description that holds the separator or a double quote) written
// by EsportaCSV, beside, in the same run, the floor: the same bytes composed
// straight into one buffer and written to a plain file at once. Every run's
// file is compared byte by byte with the floor's. The conversion of the
// written file into a workbook is timed apart, once, when LibreOffice is
// installed; it is no part of the ratio.
//
// Every timed figure is the median of several runs (the machine may be busy).
//
// Usage: bench_esporta_partitario [rows] [runs] (default 30000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "accounting/contab/DMContabF.h"
#include "accounting/contab/PercorsiProgrammi.h"
#include "accounting/ledger/Partitario.h"
#include "accounting/ledger/StampaPartitario.h"
#include "platform/files/Files.h"
#include "platform/format/Format.h"
#include "platform/process/LibreOffice.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace {

double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

warf::TPartitario ledger(int righe)
{
    warf::TPartitario p;
    p.Conto = QStringLiteral("01001000001");
    p.CliFor = warf::cfCliente;
    p.Righe.resize(size_t(righe));
    double saldo = 0;
    const QDate inizio(2025, 1, 1);
    for (int i = 0; i < righe; ++i) {
        warf::TPartitario_Riga& r = p.Righe[size_t(i)];
        r.CodiceInterno = 100000 + i;
        r.DataRegistrazione = inizio.addDays(i / 100);
        r.NRegistrazione = i % 100 + 1;
        const bool speciale = i % 4 == 0;
        r.Causale = speciale ? QStringLiteral("Vendita; reso") : QStringLiteral("Fattura di vendita");
        r.DescrizioneSupplementare = speciale ? QStringLiteral("Merce \"fine serie\"") : QStringLiteral("Rif. ordine %1").arg(i);
        if (i % 2) r.Avere = 12.5 + i % 700; else r.Dare = 1234.56 + i % 1000;
        saldo += r.Dare - r.Avere;
        r.Saldo = std::round(saldo * 100) / 100;
        r.ContoContropartita = QStringLiteral("Merci c/vendite");
        r.DescrizioneOperazione = QStringLiteral("Fattura %1 del %2 Fattura di vendita")
                                      .arg(i, 4, 10, QLatin1Char('0'))
                                      .arg(r.DataRegistrazione.toString(QStringLiteral("dd/MM/yyyy")));
        r.NProtocollo = i % 3 ? i + 1 : 0;
        r.DataDocumento = r.DataRegistrazione;
        r.NDocumento = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    return p;
}

// The floor: the least the file needs, its bytes composed straight into
// one buffer and written at once. Whole numbers and dates by their digits,
// the amounts as the shortest text of 15 significant digits with a comma
// (std::to_chars), a text as its UTF-8 bytes (a character below 128 is its
// own byte), quoted with its quotes doubled when it holds the separator, a
// quote or a line break. Every run's file is compared byte by byte with
// the export's.
// The buffer is sized once for the longest the lines can be (a text
// character at most three bytes, doubled quotes) and written through a
// pointer.
char* cifre(char* w, qint64 n) { return std::to_chars(w, w + 24, n).ptr; }

char* data(char* w, const QDate& d)
{
    if (!d.isValid()) return w;
    int a = 0, m = 0, g = 0;
    d.getDate(&a, &m, &g);
    *w++ = char('0' + g / 10);
    *w++ = char('0' + g % 10);
    *w++ = '/';
    *w++ = char('0' + m / 10);
    *w++ = char('0' + m % 10);
    *w++ = '/';
    *w++ = char('0' + a / 1000);
    *w++ = char('0' + a / 100 % 10);
    *w++ = char('0' + a / 10 % 10);
    *w++ = char('0' + a % 10);
    return w;
}

char* importo(char* w, double v)
{
    if (v == 0) {
        *w++ = '0';
        return w;
    }
    char* const inizio = w;
    w = std::to_chars(w, w + 32, v, std::chars_format::general, 15).ptr;
    for (char* c = inizio; c != w; ++c)
        if (*c == '.') *c = ',';
    return w;
}

char* testo(char* w, const QString& t)
{
    bool quota = false, ascii = true;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        quota = quota || u == ';' || u == '"' || u == '\r' || u == '\n';
        ascii = ascii && u < 0x80;
    }
    if (quota) *w++ = '"';
    if (ascii) {
        for (const QChar c : t) {
            if (c.unicode() == '"') *w++ = '"';
            *w++ = char(c.unicode());
        }
    } else {
        for (const char c : t.toUtf8()) {
            if (quota && c == '"') *w++ = '"';
            *w++ = c;
        }
    }
    if (quota) *w++ = '"';
    return w;
}

QByteArray righeDirette(const warf::TPartitario& p)
{
    static const char intestazione[] = "CodiceInternoReg;DataRegistrazione;NRegistrazione;Causale;DescrizioneSupplementare;"
                                       "Dare;Avere;SaldoProg;ControPartita;DescrizioneOperazione;NProtocollo;DataDocumento;"
                                       "NumeroDocumento\r\n";
    qsizetype massimo = sizeof intestazione;
    for (const warf::TPartitario_Riga& r : p.Righe)
        massimo += 256 + 6 * (r.Causale.size() + r.DescrizioneSupplementare.size() + r.ContoContropartita.size() +
                              r.DescrizioneOperazione.size() + r.NDocumento.size());
    QByteArray out(massimo, Qt::Uninitialized);
    char* w = out.data();
    w = std::copy(intestazione, intestazione + sizeof intestazione - 1, w);
    for (const warf::TPartitario_Riga& r : p.Righe) {
        w = cifre(w, r.CodiceInterno);
        *w++ = ';';
        w = data(w, r.DataRegistrazione);
        *w++ = ';';
        w = cifre(w, r.NRegistrazione);
        *w++ = ';';
        w = testo(w, r.Causale);
        *w++ = ';';
        w = testo(w, r.DescrizioneSupplementare);
        *w++ = ';';
        w = importo(w, r.Dare);
        *w++ = ';';
        w = importo(w, r.Avere);
        *w++ = ';';
        w = importo(w, r.Saldo);
        *w++ = ';';
        w = testo(w, r.ContoContropartita);
        *w++ = ';';
        w = testo(w, r.DescrizioneOperazione);
        *w++ = ';';
        if (r.NProtocollo != 0) w = cifre(w, r.NProtocollo);
        *w++ = ';';
        w = data(w, r.DataDocumento);
        *w++ = ';';
        w = testo(w, r.NDocumento);
        *w++ = '\r';
        *w++ = '\n';
    }
    out.truncate(w - out.data());
    return out;
}

bool scriviDiretto(const warf::TPartitario& p, const QString& file)
{
    QFile f(file);
    const QByteArray righe = righeDirette(p);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(righe) == righe.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_esporta_partitario");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 30000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QString programma = plat::withTrailingSeparator(QCoreApplication::applicationDirPath());

    testing_support::ArchivioContabilita a;
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TDataModuleContabF modulo(slot);
    warf::TDataModuleContabF* cella = &modulo;
    warf::TStampaPartitario stampa(nullptr, &cella);
    const warf::TPartitario p = ledger(righe);
    const QString cartella = a.inst.companyFolder();
    const QString csv = cartella + QStringLiteral("partitario.csv"), diretto = cartella + QStringLiteral("diretto.csv");

    // The file every run must write: the direct composition's bytes.
    const QByteArray atteso = righeDirette(p);
    auto misuraLavoroEsporta = [&] {
        QFile::remove(csv);
        QElapsedTimer t;
        t.start();
        if (!stampa.EsportaCSV(p, csv)) b.Fallito("bench_esporta_partitario", QStringLiteral("the export reported a failure"));
        return millisecondi(t);
    };
    auto misuraPavimentoEsporta = [&] {
        QFile::remove(diretto);
        QElapsedTimer t;
        t.start();
        const bool scritto = scriviDiretto(p, diretto);
        const double ms = millisecondi(t);
        if (!scritto) b.Fallito("bench_esporta_partitario", QStringLiteral("the floor could not write %1").arg(diretto));
        return ms;
    };

    const banco::Banco::Esito figuraEsporta =

        b.Figura("bench_esporta_partitario", 3,

                 "the same bytes composed straight into one buffer (digits, std::to_chars, UTF-8), written at once",

                 volte, misuraPavimentoEsporta, misuraLavoroEsporta, [&]() -> QString {
                     QFile f(csv);
                     if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("the export wrote no file");
                     const QByteArray scritto = f.readAll();
                     if (scritto == atteso) return QString();
                     qsizetype k = 0;
                     while (k < scritto.size() && k < atteso.size() && scritto[k] == atteso[k]) ++k;
                     return QStringLiteral("the export's %1 bytes differ from the floor's %2 from byte %3")
                         .arg(scritto.size())
                         .arg(atteso.size())
                         .arg(k);
                 });

    const double esporta = figuraEsporta.Lavoro, pavimento = figuraEsporta.Pavimento;
    const qint64 byte = QFileInfo(csv).size();

    // For scale: the finished bytes written at once.
    QByteArray contenuto;
    {
        QFile f(csv);
        if (!f.open(QIODevice::ReadOnly)) return 2;
        contenuto = f.readAll();
    }
    const double soloScrittura = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        QFile f(diretto);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenuto) != contenuto.size())
            b.Fallito("bench_esporta_partitario", QStringLiteral("the bytes could not be written to %1").arg(diretto));
        f.close();
        return millisecondi(t);
    });

    std::fprintf(stderr, "ledger of %d rows, %lld bytes, runs %d (medians)\n", righe, byte, volte);
    std::fprintf(stderr, "the finished bytes written at once (for scale):  %8.1f ms\n", soloScrittura);
    std::fprintf(stderr, "the same bytes composed straight and written:    %8.1f ms\n", pavimento);
    std::fprintf(stderr, "EsportaCSV:                                      %8.1f ms  (%.2f x the floor)\n", esporta,
                esporta / pavimento);

    // The conversion, apart: the spreadsheet library of the program folder.
    if (QFileInfo::exists(plat::libreOfficeProgram()) && QFileInfo::exists(programma + QStringLiteral("Foglix.so"))) {
        qputenv("HOME", cartella.toUtf8());
        plat::setProgramFolder(programma);
        QString errore;
        QElapsedTimer t;
        t.start();
        const bool ok = warf::ConvertiCSVInXLS(csv, cartella + QStringLiteral("partitario.xls"),
                                               QStringLiteral("0;2;5;6;7;10;"), errore);
        std::fprintf(stderr, "conversion to a workbook (once, not in the ratio): %8.1f ms%s\n", millisecondi(t),
                    ok ? "" : qPrintable(QStringLiteral(" FAILED: ") + errore));
    } else {
        std::fprintf(stderr, "conversion to a workbook: skipped (LibreOffice or Foglix.so missing)\n");
    }
    return 0;
}
