// Separated-value files and file operations, on real files.
#include "framework/util/ErroreIO.h"
#include "framework/util/File.h"
#include "framework/util/FileCSV.h"
#include "testing/core/TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace {

void scrivi(const QString& path, const QByteArray& byte)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(byte), byte.size());
}

QByteArray leggi(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// `r` opened on the file; read as Windows-1252 where a line is not UTF-8
// when `windows1252`.
void apri(TFileCSVRead& r, const QString& path, bool windows1252 = false)
{
    r.NomeFile = path;
    r.Windows1252SeNonUtf8 = windows1252;
    r.Apri();
}

// Every row of the file as its fields.
QList<QStringList> righe(const QString& path)
{
    TFileCSVRead r;
    apri(r, path);
    QList<QStringList> out;
    while (!r.Fine) {
        QStringList campi;
        for (int i = 0; i < r.NumeroCampi(); ++i) campi << r.Campo(i);
        out << campi;
        r.Successiva();
    }
    return out;
}

TEST(CSVRead, FieldsOfARow)
{
    TempFolder dir;
    scrivi(dir.file("a.csv"), "a;b;\r\na;;b\r\n\r\n;\r\nlast");
    TFileCSVRead r;
    r.NomeFile = dir.file("a.csv");
    EXPECT_TRUE(r.Fine);
    r.Apri();
    ASSERT_FALSE(r.Fine);
    EXPECT_EQ(r.NumeroRiga, 1);
    EXPECT_EQ(r.NumeroCampi(), 2);  // the trailing empty field is dropped
    EXPECT_EQ(r.Campo(0), "a");
    EXPECT_EQ(r.Campo(1), "b");
    EXPECT_EQ(r.Campo(2), "");
    r.Successiva();
    EXPECT_EQ(r.NumeroCampi(), 3);
    EXPECT_EQ(r.Campo(1), "");
    EXPECT_EQ(r.Campo(2), "b");
    r.Successiva();
    EXPECT_FALSE(r.Fine);  // an empty line is a row without fields
    EXPECT_EQ(r.NumeroCampi(), 0);
    r.Successiva();
    EXPECT_EQ(r.NumeroCampi(), 1);
    r.Successiva();
    EXPECT_EQ(r.Campo(0), "last");  // no final line break
    r.Successiva();
    EXPECT_TRUE(r.Fine);
    EXPECT_EQ(r.NumeroRiga, 5);
    EXPECT_EQ(r.Campo(0), "");
}

TEST(CSVRead, LineBreaksOfEveryKindReadTheSame)
{
    TempFolder dir;
    const QList<QStringList> attese = {{"a", "1"}, {"b", "2"}, {QString::fromUtf8("è"), "3"}};
    scrivi(dir.file("crlf.csv"), "a;1\r\nb;2\r\n\xc3\xa8;3\r\n");
    scrivi(dir.file("lf.csv"), "a;1\nb;2\n\xc3\xa8;3\n");
    scrivi(dir.file("cr.csv"), "a;1\rb;2\r\xc3\xa8;3\r");
    for (const char* n : {"crlf.csv", "lf.csv", "cr.csv"}) EXPECT_EQ(righe(dir.file(n)), attese) << n;
}

TEST(CSVRead, ChunkBoundaryNeverSplitsOrAddsRows)
{
    TempFolder dir;
    const int b = TFileCSVRead::DimensioneBuffer;
    // CR LF split across byte 4096: the CR is the last byte of the chunk.
    {
        QByteArray primo(b - 1, 'x');
        scrivi(dir.file("crlf.csv"), primo + "\r\nsecondo\r\n");
        const auto r = righe(dir.file("crlf.csv"));
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r[0][0].length(), b - 1);
        EXPECT_EQ(r[1], QStringList{"secondo"});
    }
    // A line (with its CR LF) ending exactly at byte 4096.
    {
        QByteArray primo(b - 2, 'y');
        scrivi(dir.file("exact.csv"), primo + "\r\nz;w\r\n");
        const auto r = righe(dir.file("exact.csv"));
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r[1], QStringList({"z", "w"}));
    }
    // A line longer than a chunk, and a multi-byte character across the edge.
    {
        QByteArray lunga = QByteArray(b - 1, 'k') + "\xc3\xa8" + QByteArray(b, 'k') + ";f";
        scrivi(dir.file("long.csv"), "testa\n" + lunga + "\nfine");
        const auto r = righe(dir.file("long.csv"));
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[1][0].length(), 2 * b);
        EXPECT_TRUE(r[1][0].contains(QString::fromUtf8("è")));
        EXPECT_EQ(r[1][1], "f");
        EXPECT_EQ(r[2], QStringList{"fine"});
    }
    // A line of several chunks whose CR LF is split at the third chunk's end.
    {
        scrivi(dir.file("splitlong.csv"), QByteArray(3 * b - 1, 'q') + "\r\ndopo\r");
        const auto r = righe(dir.file("splitlong.csv"));
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r[0][0].length(), 3 * b - 1);
        EXPECT_EQ(r[1], QStringList{"dopo"});
    }
}

TEST(CSVRead, LongLineThenShortLinesInItsLastChunk)
{
    TempFolder dir;
    const int b = TFileCSVRead::DimensioneBuffer;
    QByteArray testo = QByteArray(2 * b + 10, 'l') + ";x\r\n";
    for (int i = 0; i < 20; ++i) testo += "r" + QByteArray::number(i) + ";" + QByteArray::number(i) + "\n";
    testo += QByteArray(b + 1, 'm') + "\rultima";
    scrivi(dir.file("misto.csv"), testo);
    const auto r = righe(dir.file("misto.csv"));
    ASSERT_EQ(r.size(), 23);
    EXPECT_EQ(r[0], QStringList({QString(2 * b + 10, QLatin1Char('l')), "x"}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r[i + 1], QStringList({"r" + QString::number(i), QString::number(i)})) << i;
    EXPECT_EQ(r[21], QStringList{QString(b + 1, QLatin1Char('m'))});
    EXPECT_EQ(r[22], QStringList{"ultima"});
}

TEST(CSVRead, FieldsDecodeAsTheirWholeLine)
{
    TempFolder dir;
    // A broken character at a field's end stays in that field; a leading
    // byte-order mark is dropped from the file's first field only.
    scrivi(dir.file("rotto.csv"), "\xef\xbb\xbf" "a\xc3;\xc3\xa8;\xe2\x82;d\r\n" "b;\xef\xbb\xbf" "c\r\n");
    const QString sostituto(QChar::ReplacementCharacter);
    EXPECT_EQ(righe(dir.file("rotto.csv")),
              (QList<QStringList>{{"a" + sostituto, QString::fromUtf8("è"), sostituto + sostituto, "d"},
                                  {"b", QChar(0xfeff) + QStringLiteral("c")}}));
    // A line that is not UTF-8 is read as Windows-1252 when asked, whole.
    scrivi(dir.file("1252.csv"), "caf\xe8;\x80 5\r\nok;\xc3\xa8\r\n");
    TFileCSVRead r;
    apri(r, dir.file("1252.csv"), true);
    EXPECT_EQ(r.NumeroCampi(), 2);
    EXPECT_EQ(r.Campo(0), QString::fromUtf8("caf\xc3\xa8"));
    EXPECT_EQ(r.Campo(1), QString::fromUtf8("\xe2\x82\xac 5"));
    r.Successiva();
    EXPECT_EQ(r.Campo(1), QString::fromUtf8("è"));
}

// A long line's fields are decoded while it is read, chunk by chunk: they
// read as the whole line's decoding splits them, wherever the chunks end.
TEST(CSVRead, LongLineFieldsReadAsTheWholeLine)
{
    TempFolder dir;
    const qsizetype b = TFileCSVRead::DimensioneBuffer;
    QByteArray testo;
    // A field of filler ending with its separator, so that the next byte is
    // at `posizione` in the file.
    auto finoA = [&](qsizetype posizione) { testo += QByteArray(posizione - testo.size() - 1, 'p') + ';'; };
    auto campiBrevi = [&](const char* prefisso, qsizetype finoAl) {
        for (int i = 0; testo.size() < finoAl; ++i) testo += prefisso + QByteArray::number(i) + ';';
    };
    campiBrevi("v", b + b / 2);
    finoA(2 * b);
    testo += "\xef\xbb\xbf" "bom;";  // a byte-order mark at a field's start, at a chunk's start
    finoA(3 * b - 1);
    testo += "\xc3\xa8x;";  // a character across a chunk's end
    finoA(4 * b - 2);
    testo += "\xe2\x82;";  // a broken character just before a separator at a chunk's start
    campiBrevi("w", 5 * b + b / 2);
    finoA(6 * b - 1);
    testo += "\r\n";  // the line's CR LF split by a chunk's end
    const qsizetype fine1 = testo.size();
    testo += "dopo;1\r\n";
    const qsizetype inizio3 = testo.size();
    campiBrevi("z", inizio3 + 3 * b);
    // The file ends after a separator, without a break, at a chunk's end.
    finoA((testo.size() / b + 2) * b - 7);
    testo += "ultimo;";
    scrivi(dir.file("lunga.csv"), testo);

    auto attesi = [](const QByteArray& linea) {
        auto decoder = QStringDecoder(QStringDecoder::Utf8);
        QStringList campi = QString(decoder(linea)).split(QLatin1Char(';'));
        if (campi.last().isEmpty()) campi.removeLast();
        return campi;
    };
    const auto r = righe(dir.file("lunga.csv"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], attesi(testo.first(fine1 - 2)));
    EXPECT_TRUE(r[0].contains(QChar(0xfeff) + QStringLiteral("bom")));
    EXPECT_TRUE(r[0].contains(QString::fromUtf8("èx")));
    EXPECT_TRUE(r[0].contains(QString(2, QChar::ReplacementCharacter)));
    EXPECT_EQ(r[1], QStringList({"dopo", "1"}));
    EXPECT_EQ(r[2], attesi(testo.sliced(inizio3)));
    EXPECT_EQ(r[2].last(), "ultimo");

    // Read as Windows-1252 when not UTF-8: the whole long line, its first
    // chunk's fields too.
    const QByteArray lunga = "caf\xe8;" + QByteArray(3 * b, 'k') + ";fine";
    scrivi(dir.file("1252.csv"), lunga + "\r\n");
    TFileCSVRead l;
    apri(l, dir.file("1252.csv"), true);
    ASSERT_EQ(l.NumeroCampi(), 3);
    EXPECT_EQ(l.Campo(0), QString::fromUtf8("caf\xc3\xa8"));
    EXPECT_EQ(l.Campo(1).size(), 3 * b);
    EXPECT_EQ(l.Campo(2), "fine");
}

TEST(CSVRead, MissingFileRaisesFileNonTrovato)
{
    TempFolder dir;
    TFileCSVRead r;
    r.NomeFile = dir.file("manca.csv");
    try {
        r.Apri();
        FAIL() << "no error";
    } catch (const ErroreIO& e) {
        EXPECT_EQ(e.text(), "File non trovato");
    }
    EXPECT_TRUE(r.Fine);
}

TEST(CSVWrite, ValuesAreCleanedAndRowsAppended)
{
    TempFolder dir;
    const QString path = dir.file("out.csv");
    {
        TFileCSVWrite w;
        w.NomeFile = path;
        w.Apri(true);
        w.ImpostaCampo(0, "x;y");
        w.ImpostaCampo(1, "riga1\r\nriga2\nriga3\rriga4");
        w.ScriviRiga();
        w.SvuotaRiga();
        w.ImpostaCampo(3, "v");  // three empty fields before it
        w.ScriviRiga();
        w.ScriviRiga();          // the row is kept until cleared
        EXPECT_EQ(w.NumeroRighe, 3);
    }
    EXPECT_EQ(leggi(path), QByteArray("x,y;riga1 riga2 riga3 riga4\r\n;;;v\r\n;;;v\r\n"));
    {
        TFileCSVWrite w;
        w.NomeFile = path;
        w.Separatore = '|';
        w.SostitutoSeparatore = "/";
        w.Apri(false);
        EXPECT_EQ(w.NumeroRighe, 0);
        w.ImpostaCampo(0, "a|b;c");
        w.ImpostaCampo(1, QString::fromUtf8("è"));
        w.ScriviRiga();
    }
    EXPECT_EQ(leggi(path), QByteArray("x,y;riga1 riga2 riga3 riga4\r\n;;;v\r\n;;;v\r\na/b;c|\xc3\xa8\r\n"));
    {
        TFileCSVWrite w;
        w.NomeFile = path;
        w.Apri(true);  // overwrite empties the file
        w.ImpostaCampo(0, "nuovo");
        w.ScriviRiga();
    }
    EXPECT_EQ(leggi(path), QByteArray("nuovo\r\n"));
    TFileCSVWrite chiuso;
    EXPECT_THROW(chiuso.ScriviRiga(), ErroreIO);
}

TEST(CSVWrite, WriterHoldsTheFileAlone)
{
    TempFolder dir;
    const QString path = dir.file("lock.csv");
    TFileCSVWrite w;
    w.NomeFile = path;
    w.Apri(true);
    EXPECT_TRUE(TFile::InUso(path));
    TFileCSVRead r;
    r.NomeFile = path;
    EXPECT_THROW(r.Apri(), ErroreIO);
    w.Chiudi();
    EXPECT_FALSE(TFile::InUso(path));
    EXPECT_NO_THROW(r.Apri());
    EXPECT_TRUE(r.Fine);  // empty file
}

TEST(FileOps, FoldersPathsAndNames)
{
    TempFolder dir;
    const QString profonda = dir.file("a/b/c");
    EXPECT_FALSE(TFile::EsisteDirectory(profonda));
    EXPECT_TRUE(TFile::CreaDirectory(profonda));
    EXPECT_TRUE(TFile::EsisteDirectory(profonda));
    EXPECT_FALSE(TFile::CreaDirectory(profonda));  // already there

    EXPECT_EQ(TFile::CombinaPercorso("/x/y", "z/", false), "/x/y/z");
    EXPECT_EQ(TFile::CombinaPercorso("/x/y/", "z", true), "/x/y/z/");
    EXPECT_EQ(TFile::EstraiPercorso("/x/y/f.txt", true), "/x/y/");
    EXPECT_EQ(TFile::EstraiPercorso("/x/y/f.txt", false), "/x/y");
    EXPECT_EQ(TFile::SostituisciCaratteriNonValidi("a\tb:c\"d*e/f<g>h?i\\j|k", '_'), "a_b_c_d_e_f_g_h_i_j_k");
    EXPECT_EQ(TFile::SostituisciCaratteriNonValidi(QString("x") + QChar(1) + "y", '-'), "x-y");
}

TEST(FileOps, CopyDeleteRename)
{
    TempFolder dir;
    const QString a = dir.file("a.txt");
    scrivi(a, "uno");
    scrivi(dir.file("b.txt"), "vecchio");
    EXPECT_TRUE(TFile::Esiste(a));
    EXPECT_FALSE(TFile::Esiste(dir.path()));
    EXPECT_TRUE(TFile::Copia(a, dir.file("b.txt")));
    EXPECT_EQ(leggi(dir.file("b.txt")), "uno");
    EXPECT_FALSE(TFile::Copia(a, a));  // never onto itself
    EXPECT_EQ(leggi(a), "uno");
    EXPECT_FALSE(TFile::Copia(dir.file("manca"), dir.file("c.txt")));

    TFile::Rinomina(a, "A.TXT");  // differs in case only: nothing happens
    EXPECT_TRUE(TFile::Esiste(a));
    TFile::Rinomina(a, "nuovo.txt");
    EXPECT_FALSE(TFile::Esiste(a));
    EXPECT_EQ(leggi(dir.file("nuovo.txt")), "uno");

    EXPECT_TRUE(TFile::Elimina(dir.file("nuovo.txt")));
    EXPECT_FALSE(TFile::Elimina(dir.file("nuovo.txt")));
    EXPECT_FALSE(TFile::InUso(dir.file("nuovo.txt")));
}

} // namespace
