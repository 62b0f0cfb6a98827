/*
 * Prepares two independent things for the price-list tools: extra open rows in the archive and a
 * semicolon-separated supplier file beside it. The rows are recognised by a mark in INFO1 and the
 * file by its existence, so either can be restored without touching the other. The rows are
 * committed before the file is dealt with, because the file is not part of the transaction.
 */
#include "demo/ListiniImportDemo.h"

#include <QFileInfo>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/ImportazioneCSV.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Builds one line of 36 fields from pairs of column number and text; columns not named stay empty.
// Numbers count from 1 as in the header line, so {8, "21,40"} lands in PRLISTINO, after seven
// semicolons. A number must lie between 1 and 36, and a text must hold no semicolon, since nothing
// is quoted.
QString riga(std::initializer_list<std::pair<int, const char*>> campi)
{
    QStringList c;
    for (int i = 0; i < 36; ++i) c << QString();
    for (const auto& [n, v] : campi) c[n - 1] = QString::fromUtf8(v);
    return c.join(QLatin1Char(';'));
}

} // namespace

QString FileListinoFornitoreDemo(const plat::Database& listino)
{
    return QFileInfo(listino.databaseName).absolutePath() + QStringLiteral("/ListinoFornitoreF0001.csv");
}

void CaricaListiniImportDemo(plat::Database& listino, const QDate& data)
{
    plat::Transaction tr(&listino);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(listino, tr);
    // The doubled rows carry a mark of their own, so that a later run adds
    // them only once, whatever the tools did to them since.
    const QString segno = QStringLiteral("DEMO DOPPIA");
    const auto c = w.riga(QStringLiteral("SELECT COUNT(*) FROM LISTINO WHERE INFO1 = :SEGNO"), {{QStringLiteral("SEGNO"), segno}});
    // One marked row still present is enough to add neither again; both come back only when no
    // marked row is left.
    if (c && (*c)[0].asInt64() == 0) {
        // Two more open rows of one article and supplier, one with an
        // extension: the regularisation keeps the newest.
        const struct {
            // The row with extension V is the newer one, starting 10 days before the date against
            // 20.
            const char* estensione;
            double prezzo;
            int giorni;
        } doppi[] = {{nullptr, 13.10, -20}, {"V", 13.90, -10}};
        for (const auto& d : doppi) {
            // RDB$DATABASE has exactly one row, so the result can be dereferenced without a test.
            // The ID is free only if the generator is not behind the rows already in the list.
            const auto id = w.riga(QStringLiteral("SELECT GEN_ID(CONTATOREIDLISTINO, 1) FROM RDB$DATABASE"), {});
            w.inserisci("LISTINO",
                        {{QStringLiteral("ID"), (*id)[0].asInt64()},
                         {QStringLiteral("CODICE"), QStringLiteral("MAGL002")},
                         {QStringLiteral("ESTENSIONE"), d.estensione ? QVariant(QString::fromLatin1(d.estensione)) : QVariant()},
                         {QStringLiteral("CODICEFORN"), QStringLiteral("F0001")},
                         {QStringLiteral("DESCRIZIONE"), QStringLiteral("Maglia scollo V cotone")},
                         {QStringLiteral("UDM"), QStringLiteral("PZ")},
                         {QStringLiteral("PRLISTINO"), d.prezzo},
                         {QStringLiteral("PRACQNETTO"), d.prezzo},
                         {QStringLiteral("INFO1"), segno},
                         {QStringLiteral("DATAINIZIOVALIDITA"), data.addDays(d.giorni)}});
        }
    }
    // Must come before the early return below, or the new rows would not be committed when the
    // file already exists.
    tr.commit();

    const QString file = FileListinoFornitoreDemo(listino);
    // An existing file is kept as it is, including any edits and its old start date.
    if (QFileInfo::exists(file)) return;
    const QString inizio = data.toString(QStringLiteral("dd/MM/yyyy"));
    // Named because `riga` takes plain character pointers, and these bytes have to live until it
    // has copied them.
    const QByteArray i = inizio.toLatin1();
    // The header the supplier files bring (the import skips it whatever it holds).
    QStringList righe{QStringLiteral(
        "CODICE;ESTENSIONE;CODICEART2;CODICEART3;CODICEFORN;DESCRIZIONE;UDM;PRLISTINO;SCONTO1;SCONTO2;SCONTO3;"
        "PRACQNETTO;PERCONERI;NETPIUONER;PERCRICVEN;PREZZOVEN;CODIVA;NOTE;INFO1;INFO2;INFO3;INFO4;INFO5;INFO6;PESO;"
        "CLASSIFICAZIONE1;CLASSIFICAZIONE2;CLASSIFICAZIONE3;CLASSIFICAZIONE4;CLASSIFICAZIONE5;CLASSIFICAZIONE6;"
        "DATAINIZIOVALIDITA;DATAFINEVALIDITA;PREZZOINVALUTA;CODICEVALUTA;CAMBIO")};
    // The lines differ on purpose: decimal commas, a thousands point in "1.024,50", an accented
    // letter, another supplier code, a blank line and a price that is not a number. The second
    // line alone gives a start date, and it leaves description and unit empty.
    righe << riga({{1, "MAGL001"}, {3, "TA-GIR-01"}, {5, "F0001"}, {6, "Maglia girocollo lana merino"}, {7, "PZ"},
                   {8, "21,40"}, {9, "10"}, {10, "2,5"}, {15, "100"}, {17, "22"}})
          << riga({{1, "MAGL002"}, {3, "TA-SCV-02"}, {5, "F0001"}, {8, "14,20"}, {9, "10"}, {32, i.constData()}})
          << riga({{1, "FILO001"}, {3, "TA-FIL-01"}, {5, "F0001"}, {6, "Filato lana merino (kg)"}, {7, "KG"},
                   {8, "1.024,50"}, {9, "5"}, {18, "prezzo al quintale, però in kg"}})
          << riga({{1, "MAGL010"}, {3, "TA-NEW-10"}, {5, "F0009"}, {6, "Maglia nuova collezione"}, {7, "PZ"},
                   {8, "25,00"}, {9, "10"}, {10, "5"}})
          << QString()
          << riga({{1, "MAGL011"}, {5, "F0001"}, {6, "Riga con prezzo errato"}, {8, "12x"}});
    warf::TImportazioneCSV::ScriviFileEsempio(file, righe);
}

} // namespace warfdemo
