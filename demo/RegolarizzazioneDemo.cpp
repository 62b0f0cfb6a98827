/*
 * Draws small article pictures into the image folder, then writes discounts, costs, settings and
 * net prices for a few articles into the company archive. The pictures come first and outside the
 * transaction, so they appear even when the archive is then left alone. The database part runs
 * once: the band named by kBanda marks an archive already loaded. The ids of the band and the list
 * are worked out first, because the discount rows, the net rows and a setting all refer to them.
 */
#include "demo/RegolarizzazioneDemo.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <tuple>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Both the name written to FASCESC and the mark looked for on the next run: with another name, an
// archive already loaded would receive a second band and list.
const QString kBanda = QStringLiteral("Sconti base vendita");

// A small picture of the article: a coloured square with its code.
void immagine(const QString& file, const QString& codice, const QColor& colore)
{
    // Already there, or already converted to the lower-case extension.
    const QFileInfo f(file);
    // On a case-sensitive file system CAMI001.JPG is no longer found once renamed to CAMI001.jpg;
    // the second test keeps it from being drawn again. The same holds for SCAR040.JPEG.
    if (f.exists() || QFileInfo::exists(f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".jpg"))) return;
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(colore);
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, codice);
    // Painting ends here, before the image is read for saving.
    p.end();
    // The format is given by name, so the extensions .JPG and .JPEG play no part in choosing the
    // writer.
    if (!img.save(file, "JPEG")) {
        // Without a JPEG writer the file still names the picture.
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write("JPEG");
    }
}

// Replaces a setting by deleting and inserting it in the caller's transaction. Only rows without a
// user are deleted; values kept for single users stay.
void tabx(Scrittura& w, const char* nome, const QString& testo)
{
    w.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
             {{QStringLiteral("NOME"), QString::fromLatin1(nome)}});
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), testo}});
}

} // namespace

void CaricaRegolarizzazioneDemo(plat::Database& ditta, const QString& cartellaImmagini)
{
    QDir().mkpath(cartellaImmagini);
    QString cartella = cartellaImmagini;
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    immagine(cartella + QStringLiteral("MAGL001.jpg"), QStringLiteral("MAGL001"), QColor(30, 90, 160));
    immagine(cartella + QStringLiteral("CAMI001.JPG"), QStringLiteral("CAMI001"), QColor(200, 200, 210));
    immagine(cartella + QStringLiteral("SCAR040.JPEG"), QStringLiteral("SCAR040"), QColor(110, 60, 20));
    immagine(cartella + QStringLiteral("CINT001.jpg"), QStringLiteral("CINT001"), QColor(80, 40, 10));

    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Without MAGL001 there are no demo articles to work on, so the archive is left as it is, like
    // one that already has the band. The commit only closes the transaction, as nothing has been
    // written.
    if (w.riga(QStringLiteral("SELECT 1 FROM FASCESC WHERE NOME = :N"), {{QStringLiteral("N"), kBanda}}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MAGL001'"), {})) {
        tr.commit();
        return;
    }
    // One above the highest id, or 1 in an empty table. The aggregate returns a row even then, so
    // the result can be read without a test.
    const qint64 fascia = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM FASCESC"), {})->at(0).asInt64();
    const qint64 listino = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM LISTSC"), {})->at(0).asInt64();
    w.inserisci("LISTSC", {{QStringLiteral("ID"), listino}, {QStringLiteral("NOME"), QStringLiteral("Netti e sconti base")}});
    w.inserisci("FASCESC", {{QStringLiteral("ID"), fascia}, {QStringLiteral("NOME"), kBanda}});
    // This row ties the list to the band; the setting further down names only the band.
    w.inserisci("FASCESCDT", {{QStringLiteral("IDFASCIA"), fascia}, {QStringLiteral("IDLISTINO"), listino},
                              {QStringLiteral("NRIGA"), 1}});
    // The two sweaters: list price and cost, discounts 10 and 5.
    for (const auto& [codice, listinoForn, costo] :
         {std::tuple<const char*, double, double>{"MAGL001", 60.0, 36.0}, {"MAGL002", 40.0, 25.0}}) {
        // VALORESEL1 holds the article code, so each discount row concerns one sweater.
        w.inserisci("LISTSCDTSCO", {{QStringLiteral("IDLISTSC"), listino},
                                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Sconti base")},
                                    {QStringLiteral("DATAINIZIOVALIDITA"), QDate(2020, 1, 1)},
                                    {QStringLiteral("QUANTITASCAGLIONE"), 0},
                                    {QStringLiteral("SCONTO1"), 10},
                                    {QStringLiteral("SCONTO2"), 5},
                                    {QStringLiteral("SCONTO3"), 0},
                                    {QStringLiteral("VALORESEL1"), QString::fromLatin1(codice)}});
        w.esegui(QStringLiteral("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = :L, NETTOPIUONERI = :N WHERE CODICE = :C"),
                 {{QStringLiteral("L"), listinoForn}, {QStringLiteral("N"), costo}, {QStringLiteral("C"), QString::fromLatin1(codice)}});
    }
    // The others get their price from the cost and the mark-up.
    w.esegui(QStringLiteral("UPDATE ANAMAG SET NETTOPIUONERI = 30, PERCRICARICOVENDITA = 50 WHERE CODICE = 'STIV001'"), {});
    // The band's id is stored as text, 7 as "7", and is known only after the inserts above.
    tabx(w, "AbilitaScoBasePrVendita", QStringLiteral("1"));
    tabx(w, "IDFasciaScoBase", QString::number(fascia));
    // The belt assigned three times in the net list, none closed.
    const int anno = QDate::currentDate().year();
    // Months 1 to 3 give the prices 19, 20 and 21, valid from the first of January, February and
    // March of the current year. No end date is written, which leaves all three rows open.
    for (int mese : {1, 2, 3})
        w.inserisci("LISTSCDTNET", {{QStringLiteral("IDLISTSC"), listino},
                                    {QStringLiteral("CODICEARTICOLO"), QStringLiteral("CINT001")},
                                    {QStringLiteral("ESTCODICE"), QStringLiteral("0")},
                                    {QStringLiteral("PREZZO"), 18.0 + mese},
                                    {QStringLiteral("DATAINIZIOVALIDITA"), QDate(anno, mese, 1)},
                                    {QStringLiteral("QUANTITASCAGLIONE"), 0}});
    tr.commit();
}

} // namespace warfdemo
