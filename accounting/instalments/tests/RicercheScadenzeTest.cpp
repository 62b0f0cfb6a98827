// The instalment module's searches: each request as the search library
// reads it, and the answer handed back.
#include "accounting/instalments/tests/SessioneScadenze.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/ui/Messages.h"

using namespace warf;
using prova_scadenze::SessioneScadenze;

namespace {

// Stands in for the search library: keeps the request and its user, gives
// the answer.
struct LibreriaRegistrata {
    // The function in place is saved before the constructor body replaces it. The replacement
    // holds a pointer to this object, so the object must stay where it is for as long as searches
    // are made.
    explicit LibreriaRegistrata(const QString& risposta) : prima(RicercaAzinelSostituibile())
    {
        RicercaAzinelSostituibile() = [this, risposta](const QString& r, int u, QString& a) {
            richiesta = r;
            utente = u;
            a = risposta;
            return true;
        };
    }
    // Putting the old function back keeps later tests from calling a lambda whose object is gone.
    ~LibreriaRegistrata() { RicercaAzinelSostituibile() = prima; }
    void letta(TZynRicerca& r) const { EXPECT_TRUE(LeggiTestoXML(richiesta, r)) << richiesta.toStdString(); }
    FunzioneRicercaAzinel prima;
    QString richiesta;
    // Starts at a value that a call overwrites with the user it was given.
    int utente = -1;
};

// Names and labels are joined in the order of the request, so comparing the text checks the order
// of the columns as well.
QString campiDi(const TZynRicerca& r)
{
    QStringList c;
    for (int i = 0; i < r.CampiRic.Count(); ++i) c << r.CampiRic.Voce(i).Nome + QLatin1Char('=') + r.CampiRic.Voce(i).Etichetta;
    return c.join(QLatin1Char(';'));
}

} // namespace

TEST_F(SessioneScadenze, EachSearchAsksItsTableFieldsAndReturn)
{
    // One object serves all the cases: each call overwrites the request, which must therefore be
    // read before the next search.
    LibreriaRegistrata libreria(QStringLiteral("42"));
    using Ricerca = void (TDataModuleScadPagF::*)(const QString&, QString&);
    const QString documentiCli = QStringLiteral("ID=ID;LINEA=Linea;DATADOCUMENTO=Data doc.;NDOCUMENTO=Num. doc.;"
                                                "CODICECLIENTE=Cod. Cli.");
    const QString documentiFor = QStringLiteral("ID=ID;LINEA=Linea;DATADOCUMENTO=Data doc.;NDOCUMENTO=Num. doc.;"
                                                "CODICEFORNITORE=Cod. For.");
    // The field that gets the focus and the one handed back are separate. Documents open on their
    // date but return ID, and the phrases return an ID that is not even among their listed fields.
    const struct {
        Ricerca ricerca;
        const char* tabella;
        int form, griglia;
        QString campi;
        const char *focus, *ritorno;
    } casi[] = {
        {&TDataModuleScadPagF::RicercaFattura, "FATTURE", 9, 10, documentiCli, "DATADOCUMENTO", "ID"},
        {&TDataModuleScadPagF::RicercaFatturaCar, "FATTURECAR", 11, 12, documentiFor, "DATADOCUMENTO", "ID"},
        {&TDataModuleScadPagF::RicercaOrdineCli, "ORDC", 13, 14, documentiCli, "DATADOCUMENTO", "ID"},
        {&TDataModuleScadPagF::RicercaOrdineFor, "ORDF", 15, 16, documentiFor, "DATADOCUMENTO", "ID"},
        {&TDataModuleScadPagF::RicercaCliente, "CLIENTI", 17, 18, QStringLiteral("CODICE=Codice;RAGSOC=Rag. Soc."),
         "CODICE", "CODICE"},
        {&TDataModuleScadPagF::RicercaFornitore, "FORNITO", 19, 20, QStringLiteral("CODICE=Codice;RAGSOC=Rag. Soc."),
         "CODICE", "CODICE"},
        {&TDataModuleScadPagF::RicercaBanca, "BANCHE", 21, 22,
         QStringLiteral("CODICE=Codice;CONTO=Conto;DESCRIZIONE=Descrizione;CODICEBANCAABI=ABI;CODICESPORTELLOCAB=CAB"),
         "CODICE", "CODICE"},
        {&TDataModuleScadPagF::RicercaPagamento, "PAGAMENT", 23, 24,
         QStringLiteral("CODICE=Codice;DESCRIZIONE=Descrizione"), "CODICE", "CODICE"},
        {&TDataModuleScadPagF::RicercaFraseSegnalazScad, "FRASISEGNALAZSCAD", 43, 44,
         QStringLiteral("TITOLO=Titolo;DESCRIZIONE=Descrizione"), "TITOLO", "ID"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tabella);
        // The old value shows that the answer replaces what the caller had. The start value "7<&"
        // contains characters that XML reserves, so it comes back whole only if the request
        // escapes them.
        QString scelto = QStringLiteral("vecchio");
        (dm.get()->*c.ricerca)(QStringLiteral("7<&"), scelto);
        EXPECT_EQ(scelto, QStringLiteral("42"));
        EXPECT_EQ(libreria.utente, a.utente);
        TZynRicerca r;
        libreria.letta(r);
        EXPECT_EQ(r.NomeTabella, QLatin1String(c.tabella));
        EXPECT_EQ(r.CodiceProgettoForm, 520);
        EXPECT_EQ(r.CodiceProgetto, 520);
        EXPECT_EQ(r.SituazioneForm, c.form);
        EXPECT_EQ(r.SituazioneZynGrid, c.griglia);
        EXPECT_EQ(campiDi(r), c.campi);
        EXPECT_EQ(r.FocusIniziale, QLatin1String(c.focus));
        EXPECT_EQ(r.CampiRitorno, QStringList{QLatin1String(c.ritorno)});
        // Both checks stop the test, since the lines after them dereference the positioning and
        // read its first entry.
        ASSERT_TRUE(r.PosizionaCampo);
        ASSERT_EQ(r.PosizionaCampo->Count(), 1);
        EXPECT_EQ(r.PosizionaCampo->Voce(0).NomeCampo, QLatin1String(c.ritorno));
        EXPECT_EQ(r.PosizionaCampo->Voce(0).ValoreCampo, QStringLiteral("7<&"));

        // No start value: no positioning at all.
        (dm.get()->*c.ricerca)(QString(), scelto);
        // Looked for in the raw request, so an empty element would fail too, not only one that
        // holds a value.
        EXPECT_FALSE(libreria.richiesta.contains(QStringLiteral("PosizionaCampo"))) << libreria.richiesta.toStdString();
    }
}

// The replaced function returns false, which stands for a library that cannot be used.
TEST_F(SessioneScadenze, SearchWithoutTheLibraryWarnsAndChoosesNothing)
{
    const FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    // It fills in an answer and still reports failure: the 5 must be ignored, because only the
    // return value says whether the answer counts.
    RicercaAzinelSostituibile() = [](const QString&, int, QString& risposta) {
        risposta = QStringLiteral("5");
        return false;
    };
    plat::ScriptedMessages msg;
    QString scelto = QStringLiteral("vecchio");
    dm->RicercaBanca(QStringLiteral("1"), scelto);
    // Restored before the checks, so a failed expectation cannot leave the replacement in place
    // for other tests.
    RicercaAzinelSostituibile() = prima;
    // Neither the old value nor the 5 may survive; the caller is left with an empty choice.
    EXPECT_TRUE(scelto.isEmpty());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: file \"Azinel.dll\" mancante")});
    EXPECT_EQ(msg.shown().front().type, plat::MsgType::Warning);
}
