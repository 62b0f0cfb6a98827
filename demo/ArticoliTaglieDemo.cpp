/*
 * Writes a small clothing range kept in sizes, together with the size set, the component articles
 * and the setting its pages need. The text ABB8 ties the set together: it is the DESCRIZIONE of
 * the classification row, the CODICE of the eight size rows and the CLASSIFICAZIONE5 of the
 * garments. The local function articolo writes each article as a pair of rows, and the bill rows
 * then refer to the articles by code and size. It all happens in one transaction, which ends early
 * when the jacket is already present.
 */
#include "demo/ArticoliTaglieDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaArticoliTaglieDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The jacket has one row per size, so this can match several; one is enough to show that the
    // set was loaded.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'GIACCA LANA'"), {})) {
        tr.commit();
        return;
    }
    // For texts that are present: a null pointer would give a QVariant holding a null string and
    // not an empty QVariant, so optional values are tested before the call.
    auto q = [](const char* t) { return QVariant(QString::fromUtf8(t)); };

    // The size set and its classification-5 row.
    w.inserisci("CLASSIFICAZIONE5", {{QStringLiteral("CODICE"), 9501}, {QStringLiteral("DESCRIZIONE"), q("ABB8")},
                                     {QStringLiteral("DESCRIZIONE1"), q("Abbigliamento 44-58")}});
    const char* taglie[] = {"44", "46", "48", "50", "52", "54", "56", "58"};
    // NRIGA keeps the order of the sizes from 1: 44 is row 1 and 58 is row 8. The bound 8 must
    // follow the length of taglie. The label is bound once and fills both descriptions.
    for (int i = 0; i < 8; ++i)
        w.esegui(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) VALUES "
                                "(GEN_ID(IDTAGLIEOPERATIVECOUNTER, 1), 'ABB8', :N, :T, :T)"),
                 {{QStringLiteral("N"), i + 1}, {QStringLiteral("T"), q(taglie[i])}});

    // The macro-families of the clothing bill.
    w.inserisci("CLASSIFICAZIONE7", {{QStringLiteral("CODICE"), 9701}, {QStringLiteral("DESCRIZIONE"), q("TESS")},
                                     {QStringLiteral("DESCRIZIONE1"), q("Tessuti")}});
    // TESS and BOTT are quoted as text again by the components' ANAMAG2 rows and by the
    // MACROFAMIGLIA of the bill, so a renamed entry must be changed there too.
    w.inserisci("CLASSIFICAZIONE7", {{QStringLiteral("CODICE"), 9702}, {QStringLiteral("DESCRIZIONE"), q("BOTT")},
                                     {QStringLiteral("DESCRIZIONE1"), q("Bottoni e accessori")}});

    // One ANAMAG row and its ANAMAG2 row per size of an article.
    auto articolo = [&](const char* codice, const char* estensione, const char* tipo, const char* descrizione,
                        const QVariant& classe5, const QVariant& macro, double prezzo) {
        // RDB$DATABASE has exactly one row, so the SELECT draws one number and the result can be
        // read without a test. The number is fetched first because two inserts share it.
        const qint64 id = w.riga(QStringLiteral("SELECT GEN_ID(IDANAMAGCOUNTER, 1) FROM RDB$DATABASE"), {})->at(0).asInt64();
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), id},
                               {QStringLiteral("CODICE"), q(codice)},
                               {QStringLiteral("ESTENSIONE"), estensione ? q(estensione) : QVariant()},
                               {QStringLiteral("TIPOARTICOLO"), q(tipo)},
                               {QStringLiteral("DESCRIZIONE1"), q(descrizione)},
                               {QStringLiteral("CLASSIFICAZIONE5"), classe5},
                               {QStringLiteral("STATUS"), 0},
                               {QStringLiteral("UDM"), q("PZ")},
                               {QStringLiteral("PREZZOVENDITA"), prezzo},
                               {QStringLiteral("DATACREAZIONE"), QDate::currentDate()}});
        // The macro-family is a column of this second record, while the size set in
        // CLASSIFICAZIONE5 is on ANAMAG.
        w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id},
                                {QStringLiteral("CODICE"), q(codice)},
                                {QStringLiteral("ESTENSIONE"), estensione ? q(estensione) : QVariant()},
                                {QStringLiteral("CLASSIFICAZIONE7"), macro}});
    };
    // The size is the article's ESTENSIONE, so eight sizes of two garments make 16 articles under
    // just two codes.
    for (const char* t : taglie) {
        articolo("GIACCA LANA", t, "F", "Giacca in lana", q("ABB8"), QVariant(), 180);
        articolo("PANTALONE", t, "F", "Pantalone cotone", q("ABB8"), QVariant(), 75);
    }
    // The components are not kept in sizes: they have no extension and no size set, but a
    // macro-family, which the garments lack.
    articolo("TESSUTO LANA", nullptr, "C", "Tessuto lana al metro", QVariant(), q("TESS"), 22);
    articolo("BOTTONE CORNO", nullptr, "C", "Bottone in corno", QVariant(), q("BOTT"), 0.8);

    // The jacket's bill on sizes 44 and 46 only.
    for (const char* t : {"44", "46"}) {
        // Per jacket the fabric costs 1.6 x 22 = 35.20. The price is the one given to the
        // component article above and is written again here, so the two must be changed together.
        w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), q("GIACCA LANA")},
                                {QStringLiteral("ESTENSIONECODICE"), q(t)},
                                {QStringLiteral("NRIGA"), 1},
                                {QStringLiteral("MACROFAMIGLIA"), q("TESS")},
                                {QStringLiteral("CODICECOMPONENTE"), q("TESSUTO LANA")},
                                {QStringLiteral("QUANTITACOMPONENTE"), 1.6},
                                {QStringLiteral("DESCRIZIONECOMPONENTE"), q("Tessuto lana al metro")},
                                {QStringLiteral("SECONDADESCRIZIONE"), q("100% lana vergine")},
                                {QStringLiteral("POSIZIONECOMPONENTE"), q("Corpo")},
                                {QStringLiteral("PREZZO"), 22.0},
                                {QStringLiteral("UDM"), q("MT")}});
        // Three buttons at 0.80 add 2.40, which brings the bill of one jacket to 37.60. NRIGA
        // restarts for each size, as the size is part of the bill's key to its article.
        w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), q("GIACCA LANA")},
                                {QStringLiteral("ESTENSIONECODICE"), q(t)},
                                {QStringLiteral("NRIGA"), 2},
                                {QStringLiteral("MACROFAMIGLIA"), q("BOTT")},
                                {QStringLiteral("CODICECOMPONENTE"), q("BOTTONE CORNO")},
                                {QStringLiteral("QUANTITACOMPONENTE"), 3.0},
                                {QStringLiteral("DESCRIZIONECOMPONENTE"), q("Bottone in corno")},
                                {QStringLiteral("POSIZIONECOMPONENTE"), q("Davanti")},
                                {QStringLiteral("PREZZO"), 0.8},
                                {QStringLiteral("UDM"), q("PZ")}});
    }

    // The second article page.
    w.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = 'AbilitaPag2AnaMag' AND UTENTE IS NULL"), {});
    // UTENTE is not given, so this is the general setting. The DELETE before it removes an earlier
    // general row, which would otherwise stand beside this one with its own value; rows of single
    // users stay.
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                            "'AbilitaPag2AnaMag', '1')"),
             {});
    tr.commit();
}

} // namespace warfdemo
