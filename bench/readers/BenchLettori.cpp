// Times the readers on inputs that once made them quadratic: one CSV line of
// 8 MB, a request text of 100,000 tags left open, an ini file of 100,000
// sections read section by section. Each figure is printed beside a floor
// measured in the same run (a plain read of the same bytes), so that the
// ratio can be read on a noisy machine.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

#include "framework/util/FileCSV.h"
#include "platform/ini/IniFile.h"
#include "siblings/kwel/RichiestaKwel.h"

namespace {

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) {
        std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(percorso));
        std::exit(1);
    }
}

// A plain read of the file's bytes, split at line ends: the floor.
double letturaSemplice(const QString& percorso, qsizetype& righe)
{
    QElapsedTimer t;
    t.start();
    QFile f(percorso);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    righe = b.count('\n');
    return double(t.nsecsElapsed()) / 1e6;
}

void riga(const char* nome, double ms, double pavimento)
{
    std::printf("%-44s %10.1f ms   floor %8.1f ms   ratio %7.1f\n", nome, ms, pavimento,
                pavimento > 0 ? ms / pavimento : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    // CSV: one line of 8 MB with a field every 100 bytes.
    {
        QByteArray linea;
        linea.reserve(8 * 1024 * 1024 + 16);
        while (linea.size() < 8 * 1024 * 1024) linea += QByteArray(99, 'a') + ';';
        const QString percorso = dir.filePath(QStringLiteral("lunga.csv"));
        scrivi(percorso, linea + "\r\nfine\r\n");
        qsizetype n = 0;
        const double pavimento = letturaSemplice(percorso, n);
        QElapsedTimer t;
        t.start();
        TFileCSVRead r;
        r.NomeFile = percorso;
        r.Apri();
        int campi = 0;
        while (!r.Fine) {
            campi += r.NumeroCampi();
            r.Successiva();
        }
        riga("CSV, one line of 8 MB", double(t.nsecsElapsed()) / 1e6, pavimento);
        if (campi < 80000) std::fprintf(stderr, "CSV: %d fields only\n", campi);
    }

    // Request text: 100,000 tags left open, then the real ones.
    {
        QString testo = QStringLiteral("<ZynForm>");
        for (int i = 0; i < 100000; ++i) testo += QStringLiteral("<Aperto%1>").arg(i % 50);
        testo += QStringLiteral("<TitoloStampa>Prova</TitoloStampa><GeneraSoloPDF>1</GeneraSoloPDF></ZynForm>");
        QElapsedTimer f;
        f.start();
        const QByteArray utf8 = testo.toUtf8();
        const QString copia = QString::fromUtf8(utf8);
        const qsizetype aperture = copia.count(QLatin1Char('<'));
        const double pavimento = double(f.nsecsElapsed()) / 1e6;
        QElapsedTimer t;
        t.start();
        const kwel::RichiestaKwel r = kwel::RichiestaKwel::Leggi(copia);
        riga("Request text, 100,000 tags left open", double(t.nsecsElapsed()) / 1e6, pavimento);
        if (r.valore(QStringLiteral("TitoloStampa")) != QLatin1String("Prova") || aperture < 100000)
            std::fprintf(stderr, "request text: title not read\n");
    }

    // Ini file: 100,000 sections, every one read by name.
    {
        QByteArray testo;
        for (int i = 0; i < 100000; ++i) testo += "[Sezione " + QByteArray::number(i) + "]\r\nChiave=" + QByteArray::number(i) + "\r\n";
        const QString percorso = dir.filePath(QStringLiteral("molte.ini"));
        scrivi(percorso, testo);
        qsizetype n = 0;
        const double pavimento = letturaSemplice(percorso, n);
        QElapsedTimer t;
        t.start();
        plat::IniFile ini(percorso);
        const QStringList sezioni = ini.sections();
        qint64 somma = 0;
        for (const QString& s : sezioni) somma += ini.readInteger(s, QStringLiteral("Chiave"));
        riga("Ini file, 100,000 sections read one by one", double(t.nsecsElapsed()) / 1e6, pavimento);
        if (sezioni.size() != 100000 || somma != qint64(99999) * 100000 / 2) std::fprintf(stderr, "ini: wrong values\n");
    }
    return 0;
}
