/*
 * Checks how a TStZynStampa, built up in memory from parameters, constants, declared fields,
 * headers and rows, becomes an indented text of tags, and how that text reaches the print library.
 * The plain tests write the request with SalvaRichiesta or ScriviRichiesta and compare it with the
 * expected lines, or move through headers and rows and read values back. The fixture tests run
 * Esegui or EseguiConMessaggio against a trial library and use letto() to see which function was
 * called, with which path and content. That record is needed because the request file is deleted
 * by the end of the run.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "platform/files/PrivateTemp.h"

#include "framework/print/Kwel.h"
#include "framework/print/StZynStampa.h"
#include "testing/core/KwelProvaSupporto.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

using warf::TStZynStampa;

namespace {

// A due-date print: constants, two header fields, three row fields, a
// header with two rows and a header without rows.
void riempi(TStZynStampa& s)
{
    s.Parametri.Report = QStringLiteral("Report/Scadenze.LST");
    s.Parametri.Modalita = 1;
    s.Parametri.MostraPrintDialog = true;
    s.Parametri.TitoloStampa = QStringLiteral("Scadenze & incassi");
    s.Azione = 3;
    // Covers the conversions of a constant: the acute accent becomes a plain apostrophe, "<" and
    // ">" become &#60; and &#62;, 1234.5 is written with a decimal comma and the date as
    // day/month/year. Only the text constant takes a size; the others are written with 0.
    s.Costanti.AggiungiTesto(QStringLiteral("Ditta"), 40, QStringLiteral("L\u00B4Aquila <Srl>"));
    s.Costanti.AggiungiNumero(QStringLiteral("Totale"), 1234.5);
    s.Costanti.AggiungiData(QStringLiteral("Data"), QDate(2024, 3, 5));
    s.Costanti.AggiungiIntero(QStringLiteral("Pezzi"), -3);
    // The second argument is the type code and the third the size. In the expected file 1 comes
    // out as ftString, 3 as ftInteger, 8 as ftFloat, 9 as ftDate and 16 as ftBlob. Dato() later
    // looks values up by these exact names and returns null for a name not declared, so the calls
    // below, which use the result directly, must match them.
    s.DatiTestata.Aggiungi(QStringLiteral("CLIENTE"), 1, 30);
    s.DatiTestata.Aggiungi(QStringLiteral("SCADENZA"), 9, 0);
    s.DatiRighe.Aggiungi(QStringLiteral("RATA"), 3, 0);
    s.DatiRighe.Aggiungi(QStringLiteral("IMPORTO"), 8, 0);
    s.DatiRighe.Aggiungi(QStringLiteral("NOTE"), 16, 0);

    // A new header becomes the current one, and NuovaRiga adds its row to the current header, so
    // the order of these calls decides which row belongs where.
    s.NuovaTestata();
    s.TestataCorrente()->Dato(QStringLiteral("CLIENTE"))->ImpostaTesto(QStringLiteral("Rossi \u00E8"));
    s.TestataCorrente()->Dato(QStringLiteral("SCADENZA"))->ImpostaData(QDate(2024, 3, 5));
    s.NuovaRiga();
    s.RigaCorrente()->Dato(QStringLiteral("RATA"))->ImpostaIntero(1);
    s.RigaCorrente()->Dato(QStringLiteral("IMPORTO"))->ImpostaNumero(1234.5);
    // The CR and LF together become one blank, giving "a b" in the file.
    s.RigaCorrente()->Dato(QStringLiteral("NOTE"))->ImpostaTesto(QStringLiteral("a\r\nb"));
    s.NuovaRiga();
    // IMPORTO and NOTE stay null in this row. They are still written, as empty tags, so each Riga
    // lists the same fields.
    s.RigaCorrente()->Dato(QStringLiteral("RATA"))->ImpostaIntero(2);
    // A header without rows keeps its Variabili block, with empty values, but gets no Righe block.
    s.NuovaTestata();
}

const char* const kFileAtteso =
    "<StampaZyn>\r\n"
    "   <Parametri>\r\n"
    "      <Report>Report/Scadenze.LST</Report>\r\n"
    "      <Modalita>Lista</Modalita>\r\n"
    "      <MostraPrintDialog>1</MostraPrintDialog>\r\n"
    "      <MostraProgressBar>0</MostraProgressBar>\r\n"
    "      <TitoloStampa>Scadenze &#38; incassi</TitoloStampa>\r\n"
    "   </Parametri>\r\n"
    "   <Azione>Anteprima</Azione>\r\n"
    "   <Costanti>\r\n"
    "      <Costante>\r\n"
    "         <Nome>Ditta</Nome>\r\n"
    "         <Tipo>ftString</Tipo>\r\n"
    "         <Dimensione>40</Dimensione>\r\n"
    "         <Valore>L'Aquila &#60;Srl&#62;</Valore>\r\n"
    "      </Costante>\r\n"
    "      <Costante>\r\n"
    "         <Nome>Totale</Nome>\r\n"
    "         <Tipo>ftFloat</Tipo>\r\n"
    "         <Dimensione>0</Dimensione>\r\n"
    "         <Valore>1234,5</Valore>\r\n"
    "      </Costante>\r\n"
    "      <Costante>\r\n"
    "         <Nome>Data</Nome>\r\n"
    "         <Tipo>ftDate</Tipo>\r\n"
    "         <Dimensione>0</Dimensione>\r\n"
    "         <Valore>05/03/2024</Valore>\r\n"
    "      </Costante>\r\n"
    "      <Costante>\r\n"
    "         <Nome>Pezzi</Nome>\r\n"
    "         <Tipo>ftInteger</Tipo>\r\n"
    "         <Dimensione>0</Dimensione>\r\n"
    "         <Valore>-3</Valore>\r\n"
    "      </Costante>\r\n"
    "   </Costanti>\r\n"
    "   <DefinizioneDati>\r\n"
    "      <Variabili>\r\n"
    "         <Variabile>\r\n"
    "            <Nome>CLIENTE</Nome>\r\n"
    "            <Tipo>ftString</Tipo>\r\n"
    "            <Dimensione>30</Dimensione>\r\n"
    "         </Variabile>\r\n"
    "         <Variabile>\r\n"
    "            <Nome>SCADENZA</Nome>\r\n"
    "            <Tipo>ftDate</Tipo>\r\n"
    "            <Dimensione>0</Dimensione>\r\n"
    "         </Variabile>\r\n"
    "      </Variabili>\r\n"
    "      <Campi>\r\n"
    "         <Campo>\r\n"
    "            <Nome>RATA</Nome>\r\n"
    "            <Tipo>ftInteger</Tipo>\r\n"
    "            <Dimensione>0</Dimensione>\r\n"
    "         </Campo>\r\n"
    "         <Campo>\r\n"
    "            <Nome>IMPORTO</Nome>\r\n"
    "            <Tipo>ftFloat</Tipo>\r\n"
    "            <Dimensione>0</Dimensione>\r\n"
    "         </Campo>\r\n"
    "         <Campo>\r\n"
    "            <Nome>NOTE</Nome>\r\n"
    "            <Tipo>ftBlob</Tipo>\r\n"
    "            <Dimensione>0</Dimensione>\r\n"
    "         </Campo>\r\n"
    "      </Campi>\r\n"
    "   </DefinizioneDati>\r\n"
    "   <Dati>\r\n"
    "      <Testata>\r\n"
    "         <Variabili>\r\n"
    "            <CLIENTE>Rossi &#232;</CLIENTE>\r\n"
    "            <SCADENZA>05/03/2024</SCADENZA>\r\n"
    "         </Variabili>\r\n"
    "         <Righe>\r\n"
    "            <Riga>\r\n"
    "               <RATA>1</RATA>\r\n"
    "               <IMPORTO>1234,5</IMPORTO>\r\n"
    "               <NOTE>a b</NOTE>\r\n"
    "            </Riga>\r\n"
    "            <Riga>\r\n"
    "               <RATA>2</RATA>\r\n"
    "               <IMPORTO></IMPORTO>\r\n"
    "               <NOTE></NOTE>\r\n"
    "            </Riga>\r\n"
    "         </Righe>\r\n"
    "      </Testata>\r\n"
    "      <Testata>\r\n"
    "         <Variabili>\r\n"
    "            <CLIENTE></CLIENTE>\r\n"
    "            <SCADENZA></SCADENZA>\r\n"
    "         </Variabili>\r\n"
    "      </Testata>\r\n"
    "   </Dati>\r\n"
    "</StampaZyn>\r\n";

// Reads the raw bytes, without text mode, so line ends are compared as they stand. A file that
// cannot be opened gives an empty array, the same as an empty file; callers need another check
// that there is content.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StZynStampaKwel : public kwelprova::KwelFixture {
protected:
    // Serves as DirectoryTemp or as the folder of the layout. Google Test builds a new fixture
    // object for each test, so each one starts with its own folder.
    testing_support::TempFolder temp_;
};

} // namespace

TEST(StZynStampa, FileOfASmallPrintIsExact)
{
    testing_support::TempFolder dir;
    TStZynStampa s;
    riempi(s);
    const QString percorso = dir.file(QStringLiteral("richiesta.xml"));
    ASSERT_TRUE(s.SalvaRichiesta(percorso));
    EXPECT_EQ(leggi(percorso), QByteArray(kFileAtteso));
    // Writing left the current header and row where they were.
    EXPECT_EQ(s.NumeroRigaCorrente(), 2);
}

TEST(StZynStampa, ParametersWithMailAndFileWithoutConstantsOrHeaderFields)
{
    TStZynStampa s;
    s.Parametri.Report = QStringLiteral("r.LST");
    s.Parametri.Modalita = 2;
    s.Parametri.DirectoryTemp = QStringLiteral("/tmp/st\u00E0mpe");
    // One filled mail field is enough to bring in the Mail block. Inside it the unset texts are
    // left out, but the UsaApplicativoMailDefault flag is written as 0.
    s.Parametri.Mail.Oggetto = QStringLiteral("Fattura \"12\"");
    s.Parametri.Mail.Allegati << QStringLiteral("/a/b.pdf") << QStringLiteral("/a/c&d.pdf");
    s.Parametri.File.Tipo = 3;
    s.Parametri.File.Nome = QStringLiteral("/tmp/out.csv");
    s.Parametri.File.MostraSubito = true;
    s.Azione = 6;
    // With no fields declared, the header still produces a Testata with an empty Variabili pair.
    // DefinizioneDati is likewise written empty, while the Costanti block is left out.
    s.NuovaTestata();
    QStringList righe;
    // ScriviRichiesta returns the lines without line ends; the CR LF pairs appear in the file
    // written by SalvaRichiesta.
    ASSERT_TRUE(s.ScriviRichiesta(righe));
    const QStringList attese{
        QStringLiteral("<StampaZyn>"),
        QStringLiteral("   <Parametri>"),
        QStringLiteral("      <Report>r.LST</Report>"),
        QStringLiteral("      <Modalita>Etichetta</Modalita>"),
        QStringLiteral("      <DirectoryTemp>/tmp/st&#224;mpe</DirectoryTemp>"),
        QStringLiteral("      <MostraPrintDialog>0</MostraPrintDialog>"),
        QStringLiteral("      <MostraProgressBar>0</MostraProgressBar>"),
        QStringLiteral("      <Mail>"),
        QStringLiteral("         <Oggetto>Fattura &#34;12&#34;</Oggetto>"),
        QStringLiteral("         <UsaApplicativoMailDefault>0</UsaApplicativoMailDefault>"),
        QStringLiteral("         <Allegati>"),
        QStringLiteral("            <File>/a/b.pdf</File>"),
        QStringLiteral("            <File>/a/c&#38;d.pdf</File>"),
        QStringLiteral("         </Allegati>"),
        QStringLiteral("      </Mail>"),
        QStringLiteral("      <File>"),
        QStringLiteral("         <Tipo>CSV</Tipo>"),
        QStringLiteral("         <Nome>/tmp/out.csv</Nome>"),
        QStringLiteral("         <GeneraImplicitamente>0</GeneraImplicitamente>"),
        QStringLiteral("         <MostraSubito>1</MostraSubito>"),
        QStringLiteral("      </File>"),
        QStringLiteral("   </Parametri>"),
        QStringLiteral("   <Azione>InvioMail</Azione>"),
        QStringLiteral("   <DefinizioneDati>"),
        QStringLiteral("   </DefinizioneDati>"),
        QStringLiteral("   <Dati>"),
        QStringLiteral("      <Testata>"),
        QStringLiteral("         <Variabili>"),
        QStringLiteral("         </Variabili>"),
        QStringLiteral("      </Testata>"),
        QStringLiteral("   </Dati>"),
        QStringLiteral("</StampaZyn>"),
    };
    EXPECT_EQ(righe, attese);

    struct Caso { int azione; const char* nome; };
    // Codes 0 and 1 and the unknown 99 all give MostraFinestraKwel, so an action out of range
    // falls back to the window. Codes 3 and 6 are missing here because the complete requests
    // expected elsewhere already contain them, as Anteprima and InvioMail.
    const Caso azioni[] = {{0, "MostraFinestraKwel"}, {1, "MostraFinestraKwel"}, {2, "Stampa"}, {4, "EditaReport"},
                           {5, "StampaMultiOpz"}, {7, "Export"}, {99, "MostraFinestraKwel"}};
    for (const Caso& c : azioni) {
        s.Azione = c.azione;
        s.ScriviRichiesta(righe);
        EXPECT_TRUE(righe.contains(QStringLiteral("   <Azione>%1</Azione>").arg(QString::fromLatin1(c.nome)))) << c.azione;
    }
}

TEST(StZynStampa, ValuesTextLengthsAndTypes)
{
    warf::TStZynTipoDato testo{QStringLiteral("T"), 1, 40};
    // Both types get the same 50 characters. Type 1 cuts them to its size of 40, while type 16
    // ignores its size of 0 and keeps all 50.
    warf::TStZynTipoDato memo{QStringLiteral("M"), 16, 0};
    const QString cinquanta(50, QLatin1Char('x'));
    warf::TStZynDato t(testo), m(memo);
    EXPECT_TRUE(t.Nullo());
    t.ImpostaTesto(cinquanta);
    m.ImpostaTesto(cinquanta);
    EXPECT_FALSE(t.Nullo());
    EXPECT_EQ(t.Testo().size(), 40);
    EXPECT_EQ(m.Testo().size(), 50);
    // Azzera makes the value null again, and the text of a null value reads as empty. Nullo() is
    // what tells it from a value whose text is empty.
    t.Azzera();
    EXPECT_TRUE(t.Nullo());
    EXPECT_TRUE(t.Testo().isEmpty());

    // From a dataset: a 64-bit integer of size 0 is a type the engine does
    // not treat, so it becomes text cut to 0 characters.
    plat::MemTable tab;
    tab.addField(QStringLiteral("CODICE"), plat::FieldType::Text, 10);
    tab.addField(QStringLiteral("QTA"), plat::FieldType::Integer);
    tab.addField(QStringLiteral("PREZZO"), plat::FieldType::Numeric, 0, 2);
    tab.addField(QStringLiteral("GRANDE"), plat::FieldType::BigInt);
    tab.addField(QStringLiteral("GIORNO"), plat::FieldType::Date);
    tab.open();
    for (int i = 1; i <= 2; ++i) {
        tab.append();
        tab.fieldByName(QStringLiteral("CODICE")).setValue(QStringLiteral("A%1").arg(i));
        tab.fieldByName(QStringLiteral("QTA")).setValue(i * 10);
        // The second record never sets PREZZO, which provides the null field checked further down.
        if (i == 1) tab.fieldByName(QStringLiteral("PREZZO")).setValue(2.5);
        // 2 to the power of 40 does not fit in 32 bits. The cast comes before the shift because
        // shifting a 32-bit int by 40 places is undefined.
        tab.fieldByName(QStringLiteral("GRANDE")).setValue(qint64(1) << 40);
        tab.fieldByName(QStringLiteral("GIORNO")).setValue(QDate(2024, 3, 5));
        tab.post();
    }
    TStZynStampa s;
    // Called on DatiRighe, the load turns the columns of the dataset into field declarations: text
    // becomes type 1 with its size, integer 3, numeric 8, 64-bit integer 25 and date 9. The call
    // of the same name on the rows of a header, below, adds one row for each record, with values
    // found under these names.
    s.DatiRighe.CaricaDaQuery(tab);
    ASSERT_EQ(s.DatiRighe.Conteggio(), 5);
    EXPECT_EQ(s.DatiRighe.Voce(0).Tipo, 1);
    EXPECT_EQ(s.DatiRighe.Voce(0).Dimensione, 10);
    EXPECT_EQ(s.DatiRighe.Voce(1).Tipo, 3);
    EXPECT_EQ(s.DatiRighe.Voce(2).Tipo, 8);
    EXPECT_EQ(s.DatiRighe.Voce(3).Tipo, 25);
    EXPECT_EQ(s.DatiRighe.Voce(3).Dimensione, 0);
    EXPECT_EQ(s.DatiRighe.Voce(4).Tipo, 9);
    s.NuovaTestata();
    s.TestataCorrente()->Righe().CaricaDaQuery(tab);
    ASSERT_EQ(s.TestataCorrente()->Righe().Conteggio(), 2);
    warf::TStZynRiga& prima = s.TestataCorrente()->Righe().Voce(0);
    EXPECT_EQ(prima.Dato(QStringLiteral("CODICE"))->Testo(), QStringLiteral("A1"));
    EXPECT_EQ(prima.Dato(QStringLiteral("QTA"))->Intero(), 10);
    EXPECT_DOUBLE_EQ(prima.Dato(QStringLiteral("PREZZO"))->Numero(), 2.5);
    // The value is present although its text is empty: the number was read, then cut to the
    // declared size of 0.
    EXPECT_FALSE(prima.Dato(QStringLiteral("GRANDE"))->Nullo());
    EXPECT_EQ(prima.Dato(QStringLiteral("GRANDE"))->Testo(), QString());
    EXPECT_EQ(prima.Dato(QStringLiteral("GIORNO"))->Data(), QDate(2024, 3, 5));
    // A null field leaves the value null; names are matched exactly.
    EXPECT_TRUE(s.TestataCorrente()->Righe().Voce(1).Dato(QStringLiteral("PREZZO"))->Nullo());
    EXPECT_EQ(prima.Dato(QStringLiteral("codice")), nullptr);

    QStringList righe;
    s.ScriviRichiesta(righe);
    EXPECT_TRUE(righe.contains(QStringLiteral("               <GRANDE></GRANDE>")));
    EXPECT_TRUE(righe.contains(QStringLiteral("               <PREZZO>2,5</PREZZO>")));
    EXPECT_TRUE(righe.contains(QStringLiteral("            <Tipo>ftString</Tipo>")));
}

TEST(StZynStampa, CurrentRowNumberAcrossHeaders)
{
    TStZynStampa s;
    EXPECT_EQ(s.NumeroRigaCorrente(), 0);
    EXPECT_EQ(s.NuovaRiga(), nullptr);   // no header yet
    // Builds one header with 3 rows and one with 2. Row numbers run on across headers, so the last
    // row added is number 3 + 2 = 5.
    for (int righe : {3, 2}) {
        s.NuovaTestata();
        for (int i = 0; i < righe; ++i) s.NuovaRiga();
    }
    EXPECT_EQ(s.NumeroRigaCorrente(), 5);
    // The first header had been left on its third row, yet the number is now 1: moving to a header
    // also puts it back on its first row.
    s.Testate.Primo();
    EXPECT_EQ(s.NumeroRigaCorrente(), 1);
    s.Testate.Successivo();
    // The 3 rows of the first header plus the first row of the second make 4.
    EXPECT_EQ(s.NumeroRigaCorrente(), 4);
    s.TestataCorrente()->Righe().Successivo();
    EXPECT_EQ(s.NumeroRigaCorrente(), 5);
    s.TestataCorrente()->Righe().Successivo();
    EXPECT_EQ(s.RigaCorrente(), nullptr);   // past the last row
    // Moving past the last header is allowed. It sets Fine() and makes TestataCorrente() null, so
    // a loop must test one of them before using the header.
    s.Testate.Successivo();
    EXPECT_TRUE(s.Testate.Fine());
    EXPECT_EQ(s.TestataCorrente(), nullptr);
}

TEST_F(StZynStampaKwel, ActionsZeroAndOneReachTheLibraryAndTheFileIsDeleted)
{
    QString precedente;
    for (int azione : {0, 1}) {
        TStZynStampa s;
        riempi(s);
        s.Parametri.DirectoryTemp = temp_.path();
        s.Azione = azione;
        testing_support::TempFolder altrove;
        // The copy for comparison goes to a separate folder, because the checks below expect no
        // files left in temp_. It is saved after Azione is set, so that both requests carry the
        // same action.
        s.SalvaRichiesta(altrove.file(QStringLiteral("copia.xml")));
        plat::ScriptedMessages messaggi;
        ASSERT_TRUE(s.EseguiConMessaggio()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        const kwelprova::Registro r = letto();
        EXPECT_EQ(r.funzione, QStringLiteral("ShowKwel11XMLFormD"));
        EXPECT_EQ(r.primo, s.UltimoFileRichiesta());
        EXPECT_EQ(r.secondo, QStringLiteral("1"));   // the file existed during the call
        // In the user's private folder inside DirectoryTemp, under a name
        // of its own.
        EXPECT_EQ(QFileInfo(r.primo).absolutePath(), plat::privateTempFolder(temp_.path()));
        // The name is 17 digits, an underscore, six letters or digits and the extension. The
        // comparison with precedente then shows that two runs into the same folder do not share a
        // name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}_[A-Za-z0-9]{6}\\.xml$")).match(QFileInfo(r.primo).fileName()).hasMatch())
            << r.primo.toStdString();
        EXPECT_NE(r.primo, precedente);
        precedente = r.primo;
        EXPECT_EQ(r.contenuto, leggi(altrove.file(QStringLiteral("copia.xml"))));
        // Also makes sure the content is not empty: the comparison above would hold for two empty
        // arrays, which is what leggi returns for an unreadable copy.
        EXPECT_TRUE(r.contenuto.contains("\r\n   <Azione>MostraFinestraKwel</Azione>\r\n"));
        EXPECT_FALSE(QFile::exists(r.primo));
        // Lists files alone, so the private folder that remains inside DirectoryTemp does not
        // count; the next line looks into that folder.
        EXPECT_TRUE(QDir(temp_.path()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(plat::privateTempFolder(temp_.path())).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(messaggi.shown().empty());
    }
}

TEST_F(StZynStampaKwel, FailuresShowTheCallersTextAndTheFileIsDeletedAnyway)
{
    struct Caso { int modo; QString inizio; };
    // The cases are: library absent, library without the function, a failure that brings its own
    // text, and one that brings none. Each message starts with the caller's line, followed by the
    // cause.
    const Caso casi[] = {
        {0, QStringLiteral("Errore durante la stampa:\nKwel.dll non trovata")},
        {1, QStringLiteral("Errore durante la stampa:\nFunzione \"ShowKwel11XMLFormD\" non trovata in Kwel.dll\ndlsym: ")},
        {2, QStringLiteral("Errore durante la stampa:\nErrore nell'accesso alla DLL Kwel:\nErrore di prova")},
        {3, QStringLiteral("Errore durante la stampa:\nErrore nell'accesso alla DLL Kwel")},
    };
    for (const Caso& c : casi) {
        // Puts the trial library back and clears the reply set in the environment, so that the
        // setup of one case does not carry over into the next.
        usaKwelProva();
        qunsetenv("KWELPROVA_RISPOSTA");
        if (c.modo == 0) senzaKwel();
        if (c.modo == 1) kwelSenzaFunzioni();
        if (c.modo == 2) rispondi("eccezione");
        if (c.modo == 3) rispondi("sconosciuta");
        TStZynStampa s;
        riempi(s);
        s.Parametri.DirectoryTemp = temp_.path();
        plat::ScriptedMessages messaggi;
        EXPECT_FALSE(s.EseguiConMessaggio());
        ASSERT_EQ(messaggi.shown().size(), 1u) << c.modo;
        const QString testo = messaggi.texts().at(0);
        // In this case the message ends with the text of the system loader, which varies, so only
        // its beginning is compared.
        if (c.modo == 1)
            EXPECT_TRUE(testo.startsWith(c.inizio)) << testo.toStdString();
        else
            EXPECT_EQ(testo, c.inizio);
        // The path stays available after a failed run. Without this check the next one would prove
        // nothing, since an empty path never exists.
        EXPECT_FALSE(s.UltimoFileRichiesta().isEmpty());
        EXPECT_FALSE(QFile::exists(s.UltimoFileRichiesta())) << c.modo;
        EXPECT_TRUE(QDir(plat::privateTempFolder(temp_.path())).entryList(QDir::Files).isEmpty()) << c.modo;
        // Esegui itself lets the error through to the caller.
        EXPECT_THROW(s.Esegui(), warf::ErroreKwel);
    }
}

TEST_F(StZynStampaKwel, WithoutItsFolderTheRequestGoesToThePrivateFolderOfTheSystemTemporaryFolder)
{
    // Never beside the layouts, where other users could read it.
    const QString report = temp_.file(QStringLiteral("Scadenze.LST"));
    TStZynStampa s;
    s.Parametri.Report = report;
    // Names a subfolder that is never created. The request then goes to privateTempFolder()
    // without an argument, not to the folder that would hold the report.
    s.Parametri.DirectoryTemp = temp_.file(QStringLiteral("manca"));
    // Calls Esegui directly, so a failure would escape as an exception and fail the test by
    // itself.
    s.Esegui();
    EXPECT_EQ(QFileInfo(letto().primo).absolutePath(), plat::privateTempFolder());
    // Folders are listed as well as files: neither the request, nor a private folder, nor the
    // missing "manca" may have been created here.
    EXPECT_TRUE(QDir(temp_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}
