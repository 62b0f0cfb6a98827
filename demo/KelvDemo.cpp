#include "demo/KelvDemo.h"

#include <QDir>
#include <QFileInfo>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/ImportazioneCSV.h"

namespace warfdemo {

namespace {

// A master-file line: the columns given (from 1), the others empty.
QString masterfile(std::initializer_list<std::pair<int, const char*>> colonne)
{
    QStringList c(32);
    for (const auto& [n, v] : colonne) c[n - 1] = QString::fromUtf8(v);
    return c.join(QLatin1Char(';'));
}

// Master-file lines of the Kelv mode: a jacket in two colours, a trouser in one.
QStringList masterfileKelv()
{
    QStringList r{QStringLiteral("intestazione")};
    const char* const righe[][6] = {
        {"101", "Giacca monopetto", "1", "Blu notte", "KE1E01010001A0420000001", "K003"},
        {"101", "Giacca monopetto", "2", "Grigio", "KE1E01010002A0440000002", "K003"},
        {"105", "Pantalone chino", "1", "Blu notte", "KE1E01050001A0460000003", "K003"},
    };
    for (const auto& l : righe)
        r << masterfile({{13, l[0]}, {14, l[1]}, {15, l[2]}, {16, l[3]}, {19, "KE"}, {20, "2E41"}, {21, "Kelv"}, {22, l[5]},
                         {24, l[4]}, {32, "Primavera Estate"}});
    return r;
}

// Master-file lines of the QY sizes-only mode: the article code, its
// description, size and EAN; the codes decode through the lists above.
QStringList masterfileQy()
{
    QStringList r{QStringLiteral("intestazione")};
    r << masterfile({{13, "101"}, {14, "Giacca monopetto"}, {15, "1"}, {16, "Blu notte"}, {17, "KE1E01010001"},
                     {18, "Giacca monopetto d'autore"}, {19, "KE"}, {20, "1E"}, {21, "Kelv"}, {23, "XL"}, {24, "8001234500017"},
                     {32, "Primavera Estate"}})
      << masterfile({{13, "101"}, {14, "Giacca monopetto"}, {15, "1"}, {16, "Blu notte"}, {17, "KE1E01010001"}, {18, ""},
                     {19, "KE"}, {20, "1E"}, {21, "Kelv"}, {23, "XXL"}, {24, "8001234500024"}, {32, "Primavera Estate"}});
    return r;
}

struct FileDemo {
    const char* nome;
    QStringList righe;
};

} // namespace

QString CartellaKelvDemo(const plat::Database& ditta)
{
    return QFileInfo(ditta.databaseName).absolutePath() + QStringLiteral("/kelv/");
}

void CaricaKelvDemo(plat::Database& ditta)
{
    {
        plat::Transaction tr(&ditta);
        tr.start();
        warf::FineTransazione fine(tr);
        Scrittura w(ditta, tr);
        if (!w.riga(QStringLiteral("SELECT 1 FROM TAGLIEOPERATIVE WHERE CODICE = 'K003'"), {})) {
            const char* const taglie[] = {"S", "M", "L"};
            for (int i = 0; i < 3; ++i)
                w.esegui(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) VALUES "
                                        "(GEN_ID(IDTAGLIEOPERATIVECOUNTER, 1), 'K003', :N, :T, :T)"),
                         {{QStringLiteral("N"), i + 1}, {QStringLiteral("T"), QString::fromLatin1(taglie[i])}});
        }
        tr.commit();
    }
    const QString cartella = CartellaKelvDemo(ditta);
    QDir().mkpath(cartella);
    const FileDemo files[] = {
        // Columns: model, its name, variant, its name, season, group; read
        // after the master file, the season is the one it brought.
        {"classificazioni.csv",
         {QStringLiteral("Modello;Desc Modello;Variante;Desc Variante;Stagione;Gruppo"),
          QStringLiteral("102;Giacca sfoderata;1;Sabbia;Primavera Estate;Kelv"),
          QStringLiteral("102;Giacca sfoderata;2;Tabacco;Primavera Estate;Kelv"),
          QStringLiteral("110;Cappotto doppiopetto;1;Cammello;Autunno Inverno;Bexoni")}},
        {"masterfile_kelv.csv", masterfileKelv()},
        {"masterfile_qy.csv", masterfileQy()},
        // Group, season, model and size set of the lists the master file filled.
        {"modelli.txt", {QStringLiteral("KE;1E;0101;K003"), QStringLiteral("KE;1E;0102;K003")}},
        {"modelli_errati.txt", {QStringLiteral("KE;1E;0101;K003"), QStringLiteral("ZZ;1E;0101;K003")}},
        // The group and season as their names begin, model and variant of four.
        {"articoli.csv",
         {QStringLiteral("Modello;Desc Modello;Variante;Desc Variante;Stagione;Gruppo;TagliaOperativa;SottoStagione"),
          QStringLiteral("0120;Gilet trapuntato;0001;Verde bosco;Prim;Kel;K003;")}},
        {"articoli_errati.csv",
         {QStringLiteral("Modello;Desc Modello;Variante;Desc Variante;Stagione;Gruppo;TagliaOperativa;SottoStagione"),
          QStringLiteral("0121;Gilet corto;0001;Verde;Prim;Ke;K003;")}},
        {"linee.csv", {QStringLiteral("Classificazione1;Linea"), QStringLiteral("0120;Linea outdoor")}},
    };
    for (const FileDemo& f : files) {
        const QString nome = cartella + QString::fromLatin1(f.nome);
        if (!QFileInfo::exists(nome)) warf::TImportazioneCSV::ScriviFileEsempio(nome, f.righe);
    }
}

} // namespace warfdemo
