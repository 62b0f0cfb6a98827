// The EAN assignment file preview on a large archive: 50,000 articles and a
// file of 50,000 lines, one per article (a fifth already with the file's
// code, a tenth with another, a twentieth with a wrong EAN, the rest
// without a code), sorted into the five lists. The work is the preview's
// creation (the file read, every line looked up and listed); beside the
// same articles' code, extension and reference field read to the end by one
// plain statement (INFO: the file is not read), and beside that read and
// the file's lines read and cut into their fields (`_file`, goal 3).
//
// Usage: bench_antep_ean [articles] [runs] (default 50000 articles, 7 runs).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "articles/codes/ean/AntepAcqFileForm.h"
#include "bench/Banco.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/articles/ArticoliProva.h"
#include "warehouse/data/DMWarf.h"

namespace {

QString conDigit(const QString& dodici)
{
    QString c;
    return warf::TDataModuleWarf::ApplicaDigitEAN(dodici, c);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50000;
    const int volte = std::max(1, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 7);
    banco::Banco b("bench_antep_ean");
    testing_support::ArticoliProva a(false);
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                          "INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1, STATUS) VALUES "
                          "(:i + 1, 'ART' || LPAD(:i, 6, '0'), 'C', 'Articolo ' || :i, 0); i = i + 1; END END")
               .arg(articoli));
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/ean.csv");
    QByteArray testo = "Codice;EAN\r\n";
    int attesi[5] = {0, 0, 0, 0, 0};
    QStringList presenti;
    for (int i = 0; i < articoli; ++i) {
        const QString codice = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
        QString ean = conDigit(QStringLiteral("800%1").arg(i, 9, 10, QLatin1Char('0')));
        int lista = 1;
        if (i % 20 == 7) {
            ean = ean.left(12);
            lista = 5;
        } else if (i % 5 == 0) {
            presenti << QStringLiteral("WHEN %1 THEN '%2'").arg(i + 1).arg(ean);
            lista = 4;
        } else if (i % 10 == 3) {
            presenti << QStringLiteral("WHEN %1 THEN 'ALTRO'").arg(i + 1);
            lista = 3;
        }
        ++attesi[lista - 1];
        testo += (codice + QLatin1Char(';') + ean + QStringLiteral("\r\n")).toLatin1();
    }
    testo += "ZZZ;" + conDigit("800999999999").toLatin1() + "\r\n";
    ++attesi[1];
    for (qsizetype i = 0; i < presenti.size(); i += 2000)
        a.exec(QStringLiteral("UPDATE ANAMAG SET CODICE3 = CASE ID %1 END WHERE CODICE3 IS NULL AND ID IN (SELECT ID FROM ANAMAG "
                              "WHERE CASE ID %1 ELSE NULL END IS NOT NULL)")
                   .arg(presenti.mid(i, 2000).join(QLatin1Char(' '))));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) b.Fallito(QStringLiteral("the file cannot be written"));
        f.write(testo);
    }
    warf::TDataModuleBase** slot = a.modulo();
    warf::TDataModuleWarf* dm = a.dm(slot);
    warf::TTabXForm* ctx = dm->Contesto();

    int totali[5] = {0, 0, 0, 0, 0};
    auto anteprima = [&] {
        return banco::Cronometra([&] {
            warf::TAntepAcqFileForm f(nullptr, dm, file, 1, QStringLiteral("CODICE3"));
            for (int n = 1; n <= 5; ++n) totali[n - 1] = f.Totale(n);
        });
    };
    auto completa = [&]() -> QString {
        for (int n = 0; n < 5; ++n)
            if (totali[n] != attesi[n])
                return QStringLiteral("list %1 holds %2 lines, %3 expected").arg(n + 1).arg(totali[n]).arg(attesi[n]);
        return QString();
    };
    auto pavimento = [&] {
        return banco::Cronometra([&] {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(QStringLiteral("SELECT CODICE, ESTENSIONE, CODICE3 FROM ANAMAG ORDER BY ID"));
            int n = 0;
            for (st.execQuery(); !st.eof(); st.next()) n += st.field(0).asString().size() > 0;
            if (n != articoli) b.Fallito(QStringLiteral("the floor read %1 articles").arg(n));
        });
    };
    b.Informazione("bench_antep_ean", "the same articles' code, extension and reference field read to the end by one statement",
                   volte, pavimento, anteprima, completa);
    // The preview's result needs the file as well: its lines read and cut
    // into their fields (plain bytes, no decoding), beside the same read.
    auto conFile = [&] {
        return pavimento() + banco::Cronometra([&] {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) b.Fallito(QStringLiteral("the file cannot be read"));
            const QByteArray dati = f.readAll();
            int righe = 0;
            for (const QByteArray& l : dati.split('\n'))
                if (!l.trimmed().isEmpty()) righe += l.split(';').size() >= 2;
            if (righe != articoli + 2) b.Fallito(QStringLiteral("the floor read %1 lines of the file").arg(righe));
        });
    };
    b.Figura("bench_antep_ean_file", 3,
             "the same articles' code, extension and reference field read to the end by one statement, and the file's "
             "lines read and cut into their fields",
             volte, conFile, anteprima, completa);
    return 0;
}
