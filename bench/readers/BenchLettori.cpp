// Times the readers on inputs that once made them quadratic: one CSV line of
// 8 MB, a request text of 100,000 tags left open, an ini file of 100,000
// sections read section by section, an invoice nested 80,000 levels deep,
// an invoice of 80,000 lines referred to by an order and a copied record of
// 20,000 columns. Each figure is the reading at full size beside its floor,
// the same reading of an input an eighth the size, times eight, alternated
// in the same run: a reader that grows with the square of its input shows
// a ratio of eight.
//
// A figure whose sides take some tens of milliseconds runs 21 times by
// default, so that its median holds on a busy machine (the floor's eight
// short readings swing with the load: five runs read 0.93 against 1.01
// quiet); the two long ones, the ini file and the invoice's lines, 5.
//
// Each side's timed reading comes after an untimed one of its own size, so
// that it meets the memory allocator as a reading of that size leaves it,
// never as the other side's does: a reading at full size ends handing back
// to the system what the allocator holds beyond its trim threshold, and the
// CSV floor's short reading after it took half as long again, faulting its
// memory in afresh (the floor runs first in every iteration: it always met
// the full-size reading's state). Nor does the allocator hand anything back
// to the system between readings (its trim threshold set beyond what any
// reading frees, and every block taken from its heap, none mapped on its
// own and unmapped when freed): otherwise each full-size reading faulted in afresh
// the 6,000 to 17,000 pages the reading before it had freed (the short
// readings none), and on a loaded machine, where the kernel's page clearing
// competes for memory, the ini file read 1.66 to 1.99 and the invoice's
// lines 1.70, against 1.07 and 1.01 quiet.
//
// Usage: bench_readers [runs] [figure ...] (default, or 0, 21 or 5 runs as above,
// every figure; a figure by its name, bench_readers_ini or ini).
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <malloc.h>

#include "bench/Banco.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/model/ErroreFTE.h"
#include "framework/copypaste/CopiaXML.h"
#include "framework/util/FileCSV.h"
#include "platform/ini/IniFile.h"
#include "siblings/kwel/RichiestaKwel.h"

namespace {

using banco::Millisecondi;

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) {
        std::printf("FAILED bench_readers cannot write %s\n", qPrintable(percorso));
        std::exit(1);
    }
}

// A reader at size `k` (1 or 8): builds its input outside the time, reads
// it, and says in `errore` what it read wrong. Its milliseconds.
using Lettura = std::function<double(int k, QString& errore)>;

} // namespace

int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_MAX, 0);
    QCoreApplication app(argc, argv);
    banco::Banco b("bench_readers");
    const int volte = argc > 1 ? std::max(0, atoi(argv[1])) : 0;   // 0: each figure's own
    QTemporaryDir dir;

    const Lettura csv = [&](int k, QString& errore) {
        QByteArray linea;
        const qsizetype byte = qsizetype(k) * 1024 * 1024;
        linea.reserve(byte + 16);
        while (linea.size() < byte) linea += QByteArray(99, 'a') + ';';
        const QString percorso = dir.filePath(QStringLiteral("lunga.csv"));
        scrivi(percorso, linea + "\r\nfine\r\n");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        TFileCSVRead r;
        r.NomeFile = percorso;
        r.Apri();
        int campi = 0;
        while (!r.Fine) {
            campi += r.NumeroCampi();
            r.Successiva();
        }
        BANCO_CONTA_FINE(k == 1 ? "-1" : "-8");
        const double ms = Millisecondi(t);
        // Every field the long line ends with a ';' (the reader keeps no
        // empty last field), then the line "fine".
        const qsizetype attesi = linea.count(';') + 1;
        if (campi != attesi) errore = QStringLiteral("CSV: %1 fields of %2").arg(campi).arg(attesi);
        return ms;
    };
    const Lettura richiesta = [&](int k, QString& errore) {
        QString testo = QStringLiteral("<ZynForm>");
        for (int i = 0; i < 12500 * k; ++i) testo += QStringLiteral("<Aperto%1>").arg(i % 50);
        testo += QStringLiteral("<TitoloStampa>Prova</TitoloStampa><GeneraSoloPDF>1</GeneraSoloPDF></ZynForm>");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        const kwel::RichiestaKwel r = kwel::RichiestaKwel::Leggi(testo);
        BANCO_CONTA_FINE(k == 1 ? "-1" : "-8");
        const double ms = Millisecondi(t);
        if (r.valore(QStringLiteral("TitoloStampa")) != QLatin1String("Prova")) errore = QStringLiteral("request text: title not read");
        return ms;
    };
    const Lettura ini = [&](int k, QString& errore) {
        QByteArray testo;
        const int n = 12500 * k;
        for (int i = 0; i < n; ++i) testo += "[Sezione " + QByteArray::number(i) + "]\r\nChiave=" + QByteArray::number(i) + "\r\n";
        const QString percorso = dir.filePath(QStringLiteral("molte.ini"));
        scrivi(percorso, testo);
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::IniFile f(percorso);
        const QStringList sezioni = f.sections();
        qint64 somma = 0;
        for (const QString& s : sezioni) somma += f.readInteger(s, QStringLiteral("Chiave"));
        BANCO_CONTA_FINE(k == 1 ? "-1" : "-8");
        const double ms = Millisecondi(t);
        if (sezioni.size() != n || somma != qint64(n - 1) * n / 2) errore = QStringLiteral("ini: wrong values");
        return ms;
    };
    // Electronic invoice nested n levels deep: refused by the depth check.
    const Lettura profonda = [&](int k, QString& errore) {
        const int livelli = 10000 * k;
        QByteArray testo = "<?xml version=\"1.0\"?>\n";
        for (int i = 0; i < livelli; ++i) testo += "<a>";
        for (int i = 0; i < livelli; ++i) testo += "</a>";
        const QString percorso = dir.filePath(QStringLiteral("profonda.xml"));
        scrivi(percorso, testo);
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        bool rifiutata = false;
        try {
            TFTE_Documento d;
            d.CaricaXML(percorso);
        } catch (const ErroreFTE&) {
            rifiutata = true;
        }
        BANCO_CONTA_FINE(k == 1 ? "-1" : "-8");
        const double ms = Millisecondi(t);
        if (!rifiutata) errore = QStringLiteral("deep invoice: not refused");
        return ms;
    };
    // Electronic invoice of n lines, every one referred to by an order.
    const Lettura linee = [&](int k, QString& errore) {
        const int n = 10000 * k;
        QByteArray testo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p:FatturaElettronica "
                           "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"FPR12\">"
                           "<FatturaElettronicaHeader/><FatturaElettronicaBody><DatiGenerali><DatiOrdineAcquisto>";
        for (int i = 1; i <= n; ++i) testo += "<RiferimentoNumeroLinea>" + QByteArray::number(i) + "</RiferimentoNumeroLinea>";
        testo += "<IdDocumento>ORD1</IdDocumento></DatiOrdineAcquisto></DatiGenerali><DatiBeniServizi>";
        for (int i = 1; i <= n; ++i)
            testo += "<DettaglioLinee><NumeroLinea>" + QByteArray::number(i) +
                     "</NumeroLinea><Descrizione>Riga</Descrizione><PrezzoUnitario>1.00</PrezzoUnitario>"
                     "<PrezzoTotale>1.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>";
        testo += "</DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>";
        const QString percorso = dir.filePath(QStringLiteral("righe.xml"));
        scrivi(percorso, testo);
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        TFTE_Documento d;
        d.CaricaXML(percorso);
        BANCO_CONTA_FINE(k == 1 ? "-1" : "-8");
        const double ms = Millisecondi(t);
        if (d.NumeroRighe() != n || d.Riga(n - 1).IdOrdineAcquisto != QLatin1String("ORD1"))
            errore = QStringLiteral("invoice lines: %1 read, references not given").arg(d.NumeroRighe());
        return ms;
    };
    // A copied record of n columns, read as the paste reads it.
    const Lettura copia = [&](int k, QString& errore) {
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
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        warf::TXMLCopiaType letta = warf::GetCopia(testo);
        qsizetype letti = 0;
        int lette = 0;
        for (const warf::TXMLCampoMasterType& c : letta.CampiMaster().Elenco()) {
            letti += c.Nome().size() + c.Tipo().size() + (c.HaValore() ? c.Valore().size() : 0);
            lette += c.HaValore();
        }
        BANCO_CONTA_FINE(k == 1 ? "-1" : "-8");
        const double ms = Millisecondi(t);
        if (lette != colonne || letti == 0) errore = QStringLiteral("copy: %1 columns read of %2").arg(lette).arg(colonne);
        return ms;
    };

    // Each figure with its runs by default.
    const struct {
        const char* nome;
        const Lettura* lettura;
        int volte;
    } casi[] = {
        {"bench_readers_csv", &csv, 21},          {"bench_readers_richiesta", &richiesta, 21},
        {"bench_readers_ini", &ini, 5},           {"bench_readers_xml_profondo", &profonda, 21},
        {"bench_readers_xml_linee", &linee, 5},   {"bench_readers_copia", &copia, 21},
    };
    const QStringList scelte = app.arguments().mid(2);
    for (const auto& [nome, lettura, proprie] : casi) {
        const QString n = QString::fromLatin1(nome);
        if (!scelte.isEmpty() && !scelte.contains(n) && !scelte.contains(n.mid(int(qstrlen("bench_readers_")))))
            continue;
        QString errore;
        banco::NomeConta = nome;
        b.Figura(nome, 1.3, "the same reading of an input an eighth the size, times eight", volte > 0 ? volte : proprie,
                 [&] {
                     (*lettura)(1, errore);
                     return 8 * (*lettura)(1, errore);
                 },
                 [&] {
                     (*lettura)(8, errore);
                     return (*lettura)(8, errore);
                 },
                 [&] { return errore; });
    }
    return 0;
}
