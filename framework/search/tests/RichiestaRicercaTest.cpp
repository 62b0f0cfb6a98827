/*
 * Tests two areas: turning a search request into XML text and back (GeneraTestoXML,
 * LeggiTestoXML), and building SQL condition lines from typed text or a filter element
 * (PrepareFilterString, LineaFiltroRichiesta, LineaFiltroIn). The round-trip tests build a request
 * in memory, write it, read it into a second object and compare the two. The others feed
 * handwritten or generated XML, or tables of cases, straight to the functions. No test shares
 * state with another; helpers in unnamed namespaces build the large inputs. Two tests use very
 * deep nesting, where a recursive implementation could exhaust the stack.
 */
#include <gtest/gtest.h>

#include "framework/search/tests/PrintQString.h"

#include <QDomDocument>

#include "framework/search/FiltriRicerca.h"
#include "framework/search/RichiestaRicerca.h"

using namespace warf;

namespace {

// A request with every part the object model has.
std::unique_ptr<TZynRicerca> richiestaCompleta()
{
    auto r = std::make_unique<TZynRicerca>();
    r->ParametroArchivio = QStringLiteral("Directory listino");
    r->NomeTabella = QStringLiteral("LISTINO");
    r->CodiceProgetto = 200;
    r->SituazioneZynGrid = 7;
    r->CodiceProgettoForm = 201;
    // A negative number, so the round trip also proves that the sign survives.
    r->SituazioneForm = -3;
    r->CampoFile = QStringLiteral("PERCORSO");
    r->CampoFoto = QStringLiteral("FOTO");
    r->FocusIniziale = QStringLiteral("CODICE");
    r->CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    auto dec = std::make_unique<TZynDecodifica>();
    dec->Etichetta = QStringLiteral("Fornitore");
    dec->TabellaCol = QStringLiteral("FORNITO");
    dec->CampoCol = QStringLiteral("CODICE");
    dec->CampoDec = QStringLiteral("RAGSOC");
    auto sec = std::make_unique<TZynRicercaSecLiv>();
    sec->NomeTabella = QStringLiteral("FORNITO");
    sec->ParametroArchivio = QStringLiteral("Archivio");
    // With an empty label the field takes its name as label, which is why the round-trip test
    // expects RAGSOC as Etichetta.
    sec->CampiRic.Aggiungi(QStringLiteral("RAGSOC"), QString());
    sec->CampiRitorno << QStringLiteral("CODICE");
    // The label holds all five characters that XML reserves, so it comes back intact only if
    // writing escapes them. The two moves hand the decoding and the nested search over to the new
    // field.
    r->CampiRic.Aggiungi(NuovoCampoRicCompleto(QStringLiteral("CODICEFORN"), QStringLiteral("Forn. <A&B> \"x\" 'y'"),
                                               std::move(dec), std::move(sec)));
    auto filtro = std::make_unique<TZynFiltroIn>();
    filtro->CampoFiltro = QStringLiteral("TIPO");
    // In Query the character ´ stands where the SQL text will have a quote. Writing and reading
    // must leave it alone; only the code that builds the condition line converts it.
    filtro->Query = QStringLiteral("´ORDF´, ´A<B´");
    r->Filtro = std::move(filtro);
    r->CampiRitorno << QStringLiteral("ID") << QStringLiteral("CODICE");
    r->PosizionaCampo = std::make_unique<TZynCampoPosList>();
    // Aggiungi returns a reference to the entry it has just added, so the entry is filled in
    // place. Finish with the reference before adding another entry.
    TZynCampoPos& p = r->PosizionaCampo->Aggiungi();
    p.NomeCampo = QStringLiteral("CODICE");
    p.ValoreCampo = QStringLiteral("A&1");
    return r;
}

} // namespace

TEST(RichiestaRicerca, WrittenAndReadBackGivesTheSameObject)
{
    auto r = richiestaCompleta();
    const QString testo = GeneraTestoXML(*r);
    // The text begins directly with the root element, without an XML declaration.
    EXPECT_FALSE(testo.startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(testo.startsWith(QStringLiteral("<ZynForm>")));

    TZynRicerca letta;
    ASSERT_TRUE(LeggiTestoXML(testo, letta));
    EXPECT_EQ(letta.ParametroArchivio, r->ParametroArchivio);
    EXPECT_TRUE(letta.PercorsoArchivio.isEmpty());
    EXPECT_EQ(letta.NomeTabella, r->NomeTabella);
    EXPECT_EQ(letta.CodiceProgetto, 200);
    EXPECT_EQ(letta.SituazioneZynGrid, 7);
    EXPECT_EQ(letta.CodiceProgettoForm, 201);
    EXPECT_EQ(letta.SituazioneForm, -3);
    EXPECT_EQ(letta.CampoFile, r->CampoFile);
    EXPECT_EQ(letta.CampoFoto, r->CampoFoto);
    EXPECT_EQ(letta.FocusIniziale, r->FocusIniziale);
    ASSERT_EQ(letta.CampiRic.Count(), 2);
    EXPECT_EQ(letta.CampiRic.Voce(0).Nome, QStringLiteral("CODICE"));
    EXPECT_EQ(letta.CampiRic.Voce(0).Etichetta, QStringLiteral("Codice"));
    EXPECT_FALSE(letta.CampiRic.Voce(0).Decodifica);
    EXPECT_FALSE(letta.CampiRic.Voce(0).RicercaSecLiv);
    const TZynCampoRic& forn = letta.CampiRic.Voce(1);
    EXPECT_EQ(forn.Etichetta, QStringLiteral("Forn. <A&B> \"x\" 'y'"));
    ASSERT_TRUE(forn.Decodifica);
    EXPECT_EQ(forn.Decodifica->Etichetta, QStringLiteral("Fornitore"));
    EXPECT_EQ(forn.Decodifica->TabellaCol, QStringLiteral("FORNITO"));
    EXPECT_EQ(forn.Decodifica->CampoCol, QStringLiteral("CODICE"));
    EXPECT_EQ(forn.Decodifica->CampoDec, QStringLiteral("RAGSOC"));
    EXPECT_EQ(forn.RicercaSecLiv->NomeTabella, QStringLiteral("FORNITO"));
    // The nested request named neither archive: it reads back as "Archivio".
    EXPECT_EQ(forn.RicercaSecLiv->ParametroArchivio, QStringLiteral("Archivio"));
    ASSERT_EQ(forn.RicercaSecLiv->CampiRic.Count(), 1);
    EXPECT_EQ(forn.RicercaSecLiv->CampiRic.Voce(0).Etichetta, QStringLiteral("RAGSOC"));
    EXPECT_EQ(forn.RicercaSecLiv->CampiRitorno, QStringList{QStringLiteral("CODICE")});
    // The filter is held through its base class, so the cast proves that reading chose the right
    // derived class. The ASSERT ends the test before a null pointer could be used.
    auto* filtro = dynamic_cast<TZynFiltroIn*>(letta.Filtro.get());
    ASSERT_TRUE(filtro);
    EXPECT_EQ(filtro->CampoFiltro, QStringLiteral("TIPO"));
    EXPECT_EQ(filtro->Query, QStringLiteral("´ORDF´, ´A<B´"));
    EXPECT_EQ(letta.CampiRitorno, (QStringList{QStringLiteral("ID"), QStringLiteral("CODICE")}));
    ASSERT_TRUE(letta.PosizionaCampo);
    ASSERT_EQ(letta.PosizionaCampo->Count(), 1);
    EXPECT_EQ(letta.PosizionaCampo->Voce(0).NomeCampo, QStringLiteral("CODICE"));
    EXPECT_EQ(letta.PosizionaCampo->Voce(0).ValoreCampo, QStringLiteral("A&1"));

    // Writing the object read back gives the same text.
    EXPECT_EQ(GeneraTestoXML(letta), testo);
}

TEST(RichiestaRicerca, EmptyArchiveElementsAreLeftOutAndReadBackAsArchivio)
{
    TZynRicerca r;
    r.NomeTabella = QStringLiteral("BANCHE");
    const QString testo = GeneraTestoXML(r);
    EXPECT_FALSE(testo.contains(QStringLiteral("ParametroArchivio")));
    EXPECT_FALSE(testo.contains(QStringLiteral("PercorsoArchivio")));
    EXPECT_FALSE(testo.contains(QStringLiteral("IBDatabase")));
    EXPECT_FALSE(testo.contains(QStringLiteral("CampiRic")));
    EXPECT_FALSE(testo.contains(QStringLiteral("CampiRitorno")));
    // Numbers follow another rule than empty texts and lists: a zero project code is still
    // written.
    EXPECT_TRUE(testo.contains(QStringLiteral("<CodiceProgetto>0</CodiceProgetto>")));
    TZynRicerca letta;
    ASSERT_TRUE(LeggiTestoXML(testo, letta));
    // Neither archive element is in the text, so reading supplies the default parameter and leaves
    // the path empty.
    EXPECT_EQ(letta.ParametroArchivio, QStringLiteral("Archivio"));
    EXPECT_TRUE(letta.PercorsoArchivio.isEmpty());

    // A path alone is written alone; both set: only the parameter.
    r.PercorsoArchivio = QStringLiteral("/dati/a.fdb");
    EXPECT_TRUE(GeneraTestoXML(r).contains(QStringLiteral("<PercorsoArchivio>/dati/a.fdb</PercorsoArchivio>")));
    r.ParametroArchivio = QStringLiteral("Archivio");
    EXPECT_FALSE(GeneraTestoXML(r).contains(QStringLiteral("PercorsoArchivio")));

    // IBDatabase "2" reads as the price-list parameter whatever else is there.
    ASSERT_TRUE(LeggiTestoXML(QStringLiteral("<ZynForm><IBDatabase>2</IBDatabase><PercorsoArchivio>x</PercorsoArchivio>"
                                             "<CodiceProgetto>abc</CodiceProgetto></ZynForm>"),
                              letta));
    // The value 2 wins over the path that stands beside it, and the path is dropped. A project
    // code that is not a number, here abc, reads as 0 and does not make the whole request fail.
    EXPECT_EQ(letta.ParametroArchivio, QStringLiteral("Directory listino"));
    EXPECT_TRUE(letta.PercorsoArchivio.isEmpty());
    EXPECT_EQ(letta.CodiceProgetto, 0);
}

TEST(RichiestaRicerca, PositionValuesAndNamesAreCutWhenRead)
{
    // Both texts exceed their limits: after the round trip 300 characters become 255 for the
    // value, and 40 become 31 for the name.
    const QString valore(300, QLatin1Char('v'));
    const QString nome(40, QLatin1Char('N'));
    TZynRicerca r;
    r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
    r.PosizionaCampo->Aggiungi() = {nome, valore};
    TZynRicerca letta;
    ASSERT_TRUE(LeggiTestoXML(GeneraTestoXML(r), letta));
    ASSERT_TRUE(letta.PosizionaCampo);
    EXPECT_EQ(letta.PosizionaCampo->Voce(0).ValoreCampo, QString(255, QLatin1Char('v')));
    EXPECT_EQ(letta.PosizionaCampo->Voce(0).NomeCampo, QString(31, QLatin1Char('N')));

    // An empty position list is written as an empty element and not read back.
    TZynRicerca vuota;
    vuota.PosizionaCampo = std::make_unique<TZynCampoPosList>();
    EXPECT_TRUE(GeneraTestoXML(vuota).contains(QStringLiteral("<PosizionaCampo/>")));
    // letta still holds the one-entry list from the first half, so the next check also proves that
    // reading clears it.
    ASSERT_TRUE(LeggiTestoXML(GeneraTestoXML(vuota), letta));
    EXPECT_FALSE(letta.PosizionaCampo);
}

TEST(RichiestaRicerca, FilterClassComesFromItsChildrenAndReadingReplacesWhatWasHeld)
{
    struct Caso {
        const char* filtro;
        const char* classe;
    };
    // The cases fix the precedence: QueryRaw wins even beside a field and a Query, then Query
    // gives an "in" filter, then ValoreContenuto a "containing" one. A field name alone, or no
    // children, gives no filter at all.
    const Caso casi[] = {
        {"<QueryRaw>A=1</QueryRaw><CampoFiltro>X</CampoFiltro><Query>1</Query>", "raw"},
        {"<CampoFiltro>X</CampoFiltro><Query>1,2</Query>", "in"},
        {"<CampoFiltro>X</CampoFiltro><ValoreContenuto>ab</ValoreContenuto>", "containing"},
        {"<CampoFiltro>X</CampoFiltro>", "none"},
        {"", "none"},
    };
    for (const Caso& c : casi) {
        TZynRicerca r;
        // The request starts with a filter, a position list, a search field and a return field,
        // none of which the text supplies except the filter in some cases. Anything left over from
        // here after reading fails the checks below.
        r.Filtro = std::make_unique<TZynFiltroRaw>();
        r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
        r.CampiRic.Aggiungi(QStringLiteral("A"), QString());
        r.CampiRitorno << QStringLiteral("A");
        const QString testo = QStringLiteral("<ZynForm><Filtro>") + QString::fromUtf8(c.filtro) +
                              QStringLiteral("</Filtro></ZynForm>");
        ASSERT_TRUE(LeggiTestoXML(testo, r));
        // A filter that is neither raw nor "in" is counted as "containing", so a further filter
        // class would need its own branch here.
        const char* trovato = !r.Filtro ? "none"
                              : dynamic_cast<TZynFiltroRaw*>(r.Filtro.get()) ? "raw"
                              : dynamic_cast<TZynFiltroIn*>(r.Filtro.get()) ? "in"
                                                                            : "containing";
        EXPECT_STREQ(trovato, c.classe) << c.filtro;
        EXPECT_FALSE(r.PosizionaCampo);
        EXPECT_EQ(r.CampiRic.Count(), 0);
        EXPECT_TRUE(r.CampiRitorno.isEmpty());
    }
}

TEST(RichiestaRicerca, FieldWithoutLabelCarriesItsNameAndBadTextIsRefused)
{
    EXPECT_EQ(NuovoCampoRic(QStringLiteral("CODICE"), QString())->Etichetta, QStringLiteral("CODICE"));
    TZynRicerca r;
    r.NomeTabella = QStringLiteral("X");
    QString errore;
    // The bare & makes the text malformed XML. Reading must return false, fill in the message and
    // leave the target as it was, hence the X expected below.
    EXPECT_FALSE(LeggiTestoXML(QStringLiteral("<ZynForm><NomeTabella>A&B</NomeTabella></ZynForm>"), r, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(r.NomeTabella, QStringLiteral("X"));
}

// ---------------------------------------------------------------- statement lines

TEST(FiltriRicerca, SearchTextLines)
{
    // An empty linea can mean two things, and nonValido tells them apart: true when the typed text
    // does not suit the column type, false when the column name is unusable.
    struct Caso {
        QString testo, tipo, colonna, linea;
        bool nonValido;
    };
    // For numeric types the decimal comma becomes a dot, so 12,5 gives 12.5, while in a VARCHAR
    // column 1,5 keeps its comma. An exponent needs its sign: 1,5e+20 passes and 1e5 is refused.
    // Only ASCII digits count as digits. Dates are typed day first, written month first and must
    // exist, so 31/02/2024 is refused. In text columns a typed quote becomes ´, which cannot close
    // the SQL string.
    const Caso casi[] = {
        {QStringLiteral("12,5"), QStringLiteral("INTEGER "), QStringLiteral("PREZZO"),
         QStringLiteral(" AND UPPER(PREZZO) LIKE '%12.5%' "), false},
        // Numbers: blanks around dropped; the exponent only where the engine
        // writes one; wildcards kept; anything else refused.
        {QStringLiteral(" -0,5 "), QStringLiteral("INT64"), QStringLiteral("PREZZO"),
         QStringLiteral(" AND UPPER(PREZZO) LIKE '%-0.5%' "), false},
        {QStringLiteral("1,5e+20"), QStringLiteral("DOUBLE"), QStringLiteral("PESO"),
         QStringLiteral(" AND UPPER(PESO) LIKE '%1.5E+20%' "), false},
        {QStringLiteral("1%5_"), QStringLiteral("SMALLINT"), QStringLiteral("ID"),
         QStringLiteral(" AND UPPER(ID) LIKE '%1%5_%' "), false},
        {QStringLiteral("1e5"), QStringLiteral("INTEGER"), QStringLiteral("ID"), QString(), true},
        {QStringLiteral("abc"), QStringLiteral("INTEGER"), QStringLiteral("ID"), QString(), true},
        {QStringLiteral("12à"), QStringLiteral("FLOAT"), QStringLiteral("ID"), QString(), true},
        {QStringLiteral("1 2"), QStringLiteral("QUAD"), QStringLiteral("ID"), QString(), true},
        {QStringLiteral("1') OR (1=1"), QStringLiteral("D_FLOAT"), QStringLiteral("ID"), QString(), true},
        {QStringLiteral("١٢"), QStringLiteral("INTEGER"), QStringLiteral("ID"), QString(), true},
        {QStringLiteral("31/12/2024"), QStringLiteral("DATE"), QStringLiteral("DATADOC"),
         QStringLiteral(" AND DATADOC = '12-31-2024' "), false},
        {QStringLiteral("31/02/2024"), QStringLiteral("DATE"), QStringLiteral("DATADOC"), QString(), true},
        {QStringLiteral("domani"), QStringLiteral("DATE"), QStringLiteral("DATADOC"), QString(), true},
        {QStringLiteral("d'amico"), QStringLiteral("VARCHAR"), QStringLiteral("RAGSOC"),
         QStringLiteral(" AND UPPER(RAGSOC) LIKE '%D´AMICO%' "), false},
        // A "´" stays the character, never an SQL quote.
        {QStringLiteral("x´) OR 1=1 --"), QStringLiteral("VARCHAR"), QStringLiteral("RAGSOC"),
         QStringLiteral(" AND UPPER(RAGSOC) LIKE '%X´) OR 1=1 --%' "), false},
        {QStringLiteral("1,5"), QStringLiteral("VARCHAR"), QStringLiteral("NOTE"),
         QStringLiteral(" AND UPPER(NOTE) LIKE '%1,5%' "), false},
        // A column name that is not a plain identifier gives no line.
        {QStringLiteral("a"), QStringLiteral("VARCHAR"), QStringLiteral("X) OR (1=1"), QString(), false},
    };
    for (const Caso& c : casi) {
        // The flag starts as the opposite of the expected value, so a call that never sets it
        // fails the test.
        bool nonValido = !c.nonValido;
        EXPECT_EQ(PrepareFilterString(c.testo, c.tipo, c.colonna, &nonValido), c.linea) << c.testo.toStdString();
        EXPECT_EQ(nonValido, c.nonValido) << c.testo.toStdString();
    }
    // Month first, with both parts padded to two digits: 5 January 2024 gives 01-05-2024.
    EXPECT_EQ(ReturnDateSQL(QDate(2024, 1, 5)), QStringLiteral("01-05-2024"));
    EXPECT_EQ(NomeTipoCampo(37), QStringLiteral("VARCHAR"));
    EXPECT_EQ(NomeTipoCampo(12), QStringLiteral("DATE"));
    // A code outside the known ones gives a fixed name, not an empty text.
    EXPECT_EQ(NomeTipoCampo(99), QStringLiteral("UNKNOWN"));
}

TEST(FiltriRicerca, RequestFilterLines)
{
    auto filtro = [](const QString& figli) {
        // The document is static so that it outlives the lambda that returns its element. Each
        // call replaces its content, so use an element before asking for the next one.
        static QDomDocument doc;
        doc.setContent(QStringLiteral("<Filtro>") + figli + QStringLiteral("</Filtro>"));
        return doc.documentElement();
    };
    // The raw condition wins over Query and goes into parentheses, which keep an OR inside it from
    // escaping the AND that joins it to the rest.
    EXPECT_EQ(LineaFiltroRichiesta(filtro(QStringLiteral("<QueryRaw>A = 1</QueryRaw><Query>x</Query>"))),
              QStringLiteral(" AND (A = 1)"));
    // Here ´ is turned into a real SQL quote, so ´ORDF´ becomes 'ORDF'. The contained value below
    // goes the other way: its quote becomes ´.
    EXPECT_EQ(LineaFiltroRichiesta(filtro(QStringLiteral("<CampoFiltro>TIPO</CampoFiltro><Query>´ORDF´</Query>"))),
              QStringLiteral(" AND TIPO IN ('ORDF') "));
    // The contained value is quoted: a quote in it cannot end the text.
    EXPECT_EQ(LineaFiltroRichiesta(filtro(
                  QStringLiteral("<CampoFiltro>NOTE</CampoFiltro><ValoreContenuto>a' OR ´1´=´1</ValoreContenuto>"))),
              QStringLiteral(" AND NOTE CONTAINING 'a´ OR ´1´=´1'"));
    // An unusable field name yields a condition that no row meets. Leaving the filter out would
    // widen the result to rows the request meant to exclude.
    EXPECT_EQ(LineaFiltroRichiesta(filtro(QStringLiteral("<CampoFiltro>1=1 OR X</CampoFiltro><Query>1</Query>"))),
              QStringLiteral(" AND 1=0 "));
    EXPECT_EQ(LineaFiltroRichiesta(filtro(QString())), QString());
    // LineaFiltroIn does not look at QueryRaw; without a field and a Query it gives no line.
    EXPECT_EQ(LineaFiltroIn(filtro(QStringLiteral("<QueryRaw>A = 1</QueryRaw>"))), QString());
}

namespace {

// A request whose search field opens a second-level search, whose field
// opens another, `livelli` times, with nothing closed after the innermost.
QString richiestaAnnidata(int livelli, bool chiusa)
{
    // One level opens three nested elements, CampiRic, CampoRic and RicercaSecLiv; Nome and
    // NomeTabella are closed at once. The depth calculation in the nesting test relies on this
    // shape.
    const QString apri = QStringLiteral("<CampiRic><CampoRic><Nome>C</Nome><RicercaSecLiv><NomeTabella>T</NomeTabella>");
    const QString chiudi = QStringLiteral("</RicercaSecLiv></CampoRic></CampiRic>");
    QString t = QStringLiteral("<ZynForm><NomeTabella>T</NomeTabella>");
    // Reserves the full size once, since the text is built from up to 100000 pieces each way. The
    // 16 extra characters leave room for the closing root tag.
    t.reserve(t.size() + livelli * (apri.size() + chiudi.size()) + 16);
    for (int i = 0; i < livelli; ++i) t += apri;
    if (chiusa) {
        for (int i = 0; i < livelli; ++i) t += chiudi;
        t += QStringLiteral("</ZynForm>");
    }
    return t;
}

int livelliSecondari(const TZynRicerca& r)
{
    // Follows the first field of each search with a loop, because recursion could overflow the
    // stack on the 200000-level chain below. Second-level searches under other fields are not
    // counted.
    int n = 0;
    const TZynRicerca* c = &r;
    while (c->CampiRic.Count() > 0 && c->CampiRic.Voce(0).RicercaSecLiv) {
        c = c->CampiRic.Voce(0).RicercaSecLiv.get();
        ++n;
    }
    return n;
}

} // namespace

TEST(RichiestaRicerca, NestingBeyondTheLimitIsRefusedWithoutCrashing)
{
    // Each second-level search takes three levels under the root, and its
    // own elements one more.
    const int ammessi = (ProfonditaMassimaRichiesta - 2) / 3;
    TZynRicerca r;
    QString errore;
    ASSERT_TRUE(LeggiTestoXML(richiestaAnnidata(ammessi, true), r, &errore)) << errore.toStdString();
    EXPECT_EQ(livelliSecondari(r), ammessi);

    // The first text is just one search too deep, the others far beyond the limit. The last one
    // never closes its elements, yet must report the nesting too, so the limit has to act before
    // the missing end tags are noticed.
    for (const QString& testo : {richiestaAnnidata(ammessi + 1, true), richiestaAnnidata(100000, true),
                                 richiestaAnnidata(100000, false)}) {
        TZynRicerca letta;
        letta.NomeTabella = QStringLiteral("X");
        // Cleared so that a message from the previous text cannot satisfy the check below.
        errore.clear();
        EXPECT_FALSE(LeggiTestoXML(testo, letta, &errore));
        EXPECT_TRUE(errore.contains(QStringLiteral("annidati oltre %1 livelli").arg(ProfonditaMassimaRichiesta)))
            << errore.toStdString();
        EXPECT_EQ(letta.NomeTabella, QStringLiteral("X"));
    }
}

TEST(RichiestaRicerca, LongChainOfSecondLevelSearchesIsFreedWithoutRecursion)
{
    // Built by a program, not read: no limit applies, and freeing it must
    // not nest one destructor per level.
    auto radice = std::make_unique<TZynRicerca>();
    TZynRicerca* coda = radice.get();
    for (int i = 0; i < 200000; ++i) {
        auto sec = std::make_unique<TZynRicercaSecLiv>();
        // Taken before the move: ownership passes to the new field, but the object stays where it
        // is on the heap, so the pointer remains valid as the next end of the chain.
        TZynRicerca* prossima = sec.get();
        coda->CampiRic.Aggiungi(NuovoCampoRicCompleto(QStringLiteral("C"), QString(), nullptr, std::move(sec)));
        coda = prossima;
    }
    // Confirms that the chain really has its full length; a shorter one would make the release
    // below prove little.
    EXPECT_EQ(livelliSecondari(*radice), 200000);
    // Releases the whole chain at this point. A stack overflow would end the process, so simply
    // reaching the next line is the result being tested.
    radice.reset();
    SUCCEED();
}
