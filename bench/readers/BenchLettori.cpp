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

#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/model/ErroreFTE.h"
#include "framework/copypaste/CopiaXML.h"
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

// One line of a series of sizes: the time should grow as the size does.
void rigaTaglia(const char* nome, int taglia, double ms, double pavimento)
{
    std::printf("%-40s %7d %10.1f ms   floor %8.1f ms   ratio %7.1f\n", nome, taglia, ms, pavimento,
                pavimento > 0 ? ms / pavimento : 0.0);
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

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
    const int serie[] = {1, 2, 4, 8};

    // Electronic invoice nested n levels deep: refused by the depth check.
    for (const int k : serie) {
        const int livelli = 10000 * k;
        QByteArray testo = "<?xml version=\"1.0\"?>\n";
        for (int i = 0; i < livelli; ++i) testo += "<a>";
        for (int i = 0; i < livelli; ++i) testo += "</a>";
        const QString percorso = dir.filePath(QStringLiteral("profonda.xml"));
        scrivi(percorso, testo);
        qsizetype n = 0;
        const double pavimento = letturaSemplice(percorso, n);
        QElapsedTimer t;
        t.start();
        bool rifiutata = false;
        try {
            TFTE_Documento d;
            d.CaricaXML(percorso);
        } catch (const ErroreFTE&) {
            rifiutata = true;
        }
        rigaTaglia("Invoice nested, levels", livelli, ms(t), pavimento);
        if (!rifiutata) std::fprintf(stderr, "deep invoice: not refused\n");
    }

    // Electronic invoice of n lines, every one referred to by an order.
    for (const int k : serie) {
        const int linee = 10000 * k;
        QByteArray testo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p:FatturaElettronica "
                           "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"FPR12\">"
                           "<FatturaElettronicaHeader/><FatturaElettronicaBody><DatiGenerali><DatiOrdineAcquisto>";
        for (int i = 1; i <= linee; ++i) testo += "<RiferimentoNumeroLinea>" + QByteArray::number(i) + "</RiferimentoNumeroLinea>";
        testo += "<IdDocumento>ORD1</IdDocumento></DatiOrdineAcquisto></DatiGenerali><DatiBeniServizi>";
        for (int i = 1; i <= linee; ++i)
            testo += "<DettaglioLinee><NumeroLinea>" + QByteArray::number(i) +
                     "</NumeroLinea><Descrizione>Riga</Descrizione><PrezzoUnitario>1.00</PrezzoUnitario>"
                     "<PrezzoTotale>1.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>";
        testo += "</DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>";
        const QString percorso = dir.filePath(QStringLiteral("righe.xml"));
        scrivi(percorso, testo);
        qsizetype n = 0;
        const double pavimento = letturaSemplice(percorso, n);
        QElapsedTimer t;
        t.start();
        TFTE_Documento d;
        d.CaricaXML(percorso);
        rigaTaglia("Invoice lines with order references", linee, ms(t), pavimento);
        if (d.NumeroRighe() != linee || d.Riga(linee - 1).IdOrdineAcquisto != QLatin1String("ORD1"))
            std::fprintf(stderr, "invoice lines: %d read, references not given\n", d.NumeroRighe());
    }

    // A copied record of n columns, read as the paste reads it.
    for (const int k : serie) {
        const int colonne = 2500 * k;
        warf::TXMLCopiaType nuova = warf::NewCopia();
        nuova.SetTabellaMaster(QStringLiteral("ANAMAG"));
        warf::TXMLCampiMasterType campi = nuova.CampiMaster();
        for (int i = 0; i < colonne; ++i) {
            warf::TXMLCampoMasterType c = campi.Add();
            c.SetNome(QStringLiteral("C%1").arg(i));
            c.SetTipo(QStringLiteral("Stringa"));
            c.SetValore(QStringLiteral("valore %1").arg(i));
        }
        const QString testo = nuova.XML();
        QElapsedTimer f;
        f.start();
        const QString copiaTesto = QString::fromUtf8(testo.toUtf8());
        const double pavimento = ms(f);
        QElapsedTimer t;
        t.start();
        warf::TXMLCopiaType copia = warf::GetCopia(copiaTesto);
        qsizetype letti = 0;
        for (const warf::TXMLCampoMasterType& c : copia.CampiMaster().Elenco())
            letti += c.Nome().size() + c.Tipo().size() + (c.HaValore() ? c.Valore().size() : 0);
        rigaTaglia("Copied record, columns read for a paste", colonne, ms(t), pavimento);
        if (letti == 0) std::fprintf(stderr, "copy: nothing read\n");
    }
    return 0;
}
