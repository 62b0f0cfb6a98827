// The courier shipment records, their storage and settings, and the
// shipment composed from a transport note or a sales invoice.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/invoices/data/SchemaFatture.h"
#include "documents/transport_notes/data/SchemaDDT.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/ImpostazioniProtette.h"
#include "platform/ui/Messages.h"
#include "printing/couriers/GlsIta.h"
#include "printing/couriers/GlsItaPrint.h"
#include "testing/core/TestProcess.h"
#include "testing/core/TempDir.h"
#include "testing/glsprova/ServizioGlsProva.h"

// Google Test finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace of QString. If Qt is built inside a namespace of its own, a global overload would not
// be found and a failed comparison would print raw bytes instead of the text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace warf;

namespace {

// Before any attachment of this executable: the courier program opens the
// archive the test holds.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

// Runs f and turns its outcome into a text that can be compared: the message of an ErroreGls, or a
// fixed phrase when nothing was thrown. Exceptions of unrelated types are not caught here, so they
// still fail the test that called it.
QString messaggio(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroreGls& e) {
        return e.testo();
    }
    return QStringLiteral("(nessun errore)");
}

// Gives the smallest shipment that passes Verifica, without cash on delivery. CreaRighe comes last
// because it derives the rows from COLLI and PESOTOTALE: two parcels of 12 kg give rows of 6 kg,
// three give rows of 4 kg. A test that changes either value afterwards keeps the old rows until it
// calls CreaRighe again.
TGlsItaSpedizione spedizioneValida(int colli = 2)
{
    TGlsItaSpedizione s;
    s.Testata.setRAGIONESOCIALE(QStringLiteral("Rossi"));
    s.Testata.setINDIRIZZO(QStringLiteral("Via Roma 1"));
    s.Testata.setLOCALITA(QStringLiteral("Milano"));
    s.Testata.setZIPCODE(QStringLiteral("20100"));
    s.Testata.setPROVINCIA(QStringLiteral("MI"));
    s.Testata.COLLI = colli;
    s.Testata.PESOTOTALE = 12;
    s.CreaRighe();
    return s;
}

} // namespace

TEST(GlsItaRecord, TextsAreCutToTheirWidthsAndChecksReportTheFirstFailure)
{
    // The setters cut without reporting anything. The widths here are 2 characters for the
    // province, 5 for the postal code and 8 for the document line, so "DDT-123456789" is kept as
    // "DDT-1234".
    TGlsItaTestateData t;
    t.setPROVINCIA(QStringLiteral("MIL"));
    t.setZIPCODE(QStringLiteral("2010099"));
    t.setDOCUMENTO_LINEA(QStringLiteral("DDT-123456789"));
    EXPECT_EQ(t.PROVINCIA(), QStringLiteral("MI"));
    EXPECT_EQ(t.ZIPCODE(), QStringLiteral("20100"));
    EXPECT_EQ(t.DOCUMENTO_LINEA(), QStringLiteral("DDT-1234"));

    // Each case spoils one thing in a valid shipment of three parcels, except the second, which
    // empties both name and province to show that the name is checked first. A weight of 1e-13
    // counts as missing, so the check has a tolerance instead of comparing with exact zero. Items
    // counts from 0 while the messages count from 1: Items(2) is reported as "Riga 3".
    struct Caso {
        std::function<void(TGlsItaSpedizione&)> cambia;
        const char* atteso;
    } casi[] = {
        {[](TGlsItaSpedizione& s) { s.Testata.setPROVINCIA(QString()); }, "Provincia non valorizzata"},
        {[](TGlsItaSpedizione& s) { s.Testata.setRAGIONESOCIALE(QString()); s.Testata.setPROVINCIA(QString()); },
         "Rag. Soc. non valorizzata"},
        {[](TGlsItaSpedizione& s) { s.Testata.PESOTOTALE = 1e-13; }, "Peso non valorizzato"},
        {[](TGlsItaSpedizione& s) { s.Testata.CONTRASSEGNOTOTALE = 10; }, "Modalità incasso contrassegno non specificata"},
        {[](TGlsItaSpedizione& s) { s.Righe.Items(2).NCOLLO = 0; }, "Riga 3 - N° collo non valorizzato"},
        {[](TGlsItaSpedizione& s) { s.Righe.Items(1).PESOREALE = 0; }, "Riga 2 - Peso non valorizzato"},
        {[](TGlsItaSpedizione& s) { s.Testata.COLLI = 0; s.CreaRighe(); }, "Colli non valorizzato"},
    };
    // The shipment is built anew for each case and checked before the change, so the message that
    // follows can only come from that change and not from an earlier case.
    for (const Caso& c : casi) {
        TGlsItaSpedizione s = spedizioneValida(3);
        EXPECT_EQ(messaggio([&] { s.Verifica(); }), QStringLiteral("(nessun errore)"));
        c.cambia(s);
        EXPECT_EQ(messaggio([&] { s.Verifica(); }), QString::fromUtf8(c.atteso));
    }
}

TEST(GlsItaRecord, WeightAndCashOnDeliveryAddUpOverTheParcels)
{
    // 9 kg over four parcels is 2.25 each, exact in binary, so all the rows are equal.
    TGlsItaSpedizione s = spedizioneValida(4);
    s.DividiPeso(9);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(s.Righe.Items(i).PESOREALE, 2.25);
    s = spedizioneValida(3);
    // 10 kg over three parcels does not divide exactly. The last row takes what is left after the
    // others, 10 - 2 * (10 / 3), and not another 10 / 3, so the rows add up to the declared
    // weight.
    s.DividiPeso(10);
    EXPECT_DOUBLE_EQ(s.Righe.Items(0).PESOREALE, 10.0 / 3);
    EXPECT_DOUBLE_EQ(s.Righe.Items(2).PESOREALE, 10 - 2 * (10.0 / 3));

    // Every parcel but the last gets the share rounded to the cent, and the last takes the rest.
    // For 50.00 over three, 16.666 becomes 16.67 twice and leaves 16.66; for 100.00, 33.33 twice
    // leaves 33.34. With 0.35 over two, 0.175 goes to the even cent 0.18 and leaves 0.17.
    struct Caso {
        double totale;
        int colli;
        std::vector<double> quote;
    } casi[] = {
        {50.00, 3, {16.67, 16.67, 16.66}},
        {100.00, 3, {33.33, 33.33, 33.34}},
        {0.25, 2, {0.12, 0.13}},  // a half cent goes to the even cent
        {0.35, 2, {0.18, 0.17}},
        {7.00, 1, {7.00}},
    };
    for (const Caso& c : casi) {
        TGlsItaSpedizione x = spedizioneValida(c.colli);
        x.DividiContrassegno(c.totale);
        // The sum is checked besides the single shares because the courier collects parcel by
        // parcel: shares that are each well rounded could still miss the total by a cent. The
        // tolerance of 1e-9 covers binary fractions and is far below a cent.
        double somma = 0;
        for (int i = 0; i < c.colli; ++i) {
            EXPECT_NEAR(x.Righe.Items(i).IMPORTOCONTRASSEGNO, c.quote[size_t(i)], 1e-9) << c.totale << " riga " << i + 1;
            somma += x.Righe.Items(i).IMPORTOCONTRASSEGNO;
        }
        EXPECT_NEAR(somma, c.totale, 1e-9);
    }
}

TEST(GlsItaRecord, DifferencesListedInOrderWithTwoDecimalsAndAComma)
{
    const TGlsItaSpedizione salvata = spedizioneValida(2);
    TGlsItaSpedizione corrente;
    salvata.CopiaIn(corrente);
    // Small weight differences are tolerated: 0.08 kg passes and 0.12 kg is reported. The rows are
    // not rebuilt here, so they stay equal to the saved ones and the header weight is the sole
    // line in the list.
    corrente.Testata.PESOTOTALE = 12.08;
    EXPECT_TRUE(Confronta(salvata, corrente).isEmpty());
    corrente.Testata.PESOTOTALE = 12.12;
    EXPECT_EQ(Confronta(salvata, corrente), QStringList{QStringLiteral("- PesoTotale, salvato 12,00, corrente 12,12")});

    // The weight goes back to 12 so that it drops out of the list. Texts are compared with upper
    // and lower case distinct. Three parcels make rows of 4 kg against the saved 6 kg; the third
    // row has no saved counterpart, so it shows in the row count and gets no weight line of its
    // own.
    corrente.Testata.PESOTOTALE = 12;
    corrente.Testata.COLLI = 3;
    corrente.Testata.setLOCALITA(QStringLiteral("milano"));
    corrente.CreaRighe();
    EXPECT_EQ(Confronta(salvata, corrente),
              (QStringList{QStringLiteral("- Città, salvato \"Milano\", corrente \"milano\""), QStringLiteral("- Colli, salvato 2, corrente 3"),
                           QStringLiteral("- N° righe, salvate 2, correnti 3"),
                           QStringLiteral("- PesoReale (riga 1), salvato 6,00, corrente 4,00"),
                           QStringLiteral("- PesoReale (riga 2), salvato 6,00, corrente 4,00")}));

    // The amounts are compared only when both have cash on delivery.
    salvata.CopiaIn(corrente);
    // The saved shipment has no cash on delivery and the current one has 30, so the list holds the
    // NO/SI line alone, without the header amount or the shares of the rows.
    corrente.Testata.CONTRASSEGNOTOTALE = 30;
    corrente.CreaRighe();
    EXPECT_EQ(Confronta(salvata, corrente), QStringList{QStringLiteral("- Contrassegno, salvato NO, corrente SI")});
}

TEST(GlsItaImpostazioni, PasswordsAreStoredProtectedAndPlainTextIsStillRead)
{
    // The name of the setting is an input of both functions: the same text protected under another
    // name must not give the same stored value, and reading back needs the name used for writing.
    // A value that is not in the protected form is returned as it stands, and an empty password
    // stays empty instead of becoming a protected empty text.
    const QString nome = QStringLiteral("GLSITA_PasswordClienteGls");
    const QString protetta = ProteggiValore(nome, QStringLiteral("segreta àè"));
    EXPECT_FALSE(protetta.contains(QStringLiteral("segreta")));
    EXPECT_NE(protetta, ProteggiValore(QStringLiteral("AltraPassword"), QStringLiteral("segreta àè")));
    EXPECT_EQ(ChiaroValore(nome, protetta), QStringLiteral("segreta àè"));
    EXPECT_EQ(ChiaroValore(nome, QStringLiteral("inchiaro")), QStringLiteral("inchiaro"));
    EXPECT_EQ(ProteggiValore(nome, QString()), QString());
}

namespace {

// Fixture with an archive holding the note, invoice and courier tables and the few master rows the
// composers look up. The tests write documents with documento, compose them with componi inside
// tr_, and read the results back with val.
class GlsIta : public Documenti {
protected:
    void SetUp() override
    {
        // Reading the constant here makes each test depend on the engine choice made at start-up:
        // if that choice failed, the test stops before it opens an archive.
        ASSERT_TRUE(motoreCondiviso);
        Documenti::SetUp();
        Schema s;
        DichiaraSchemaDDT(s);
        DichiaraSchemaFatture(s);
        DichiaraSchemaGlsIta(s);
        inst.applyCompanySchema(s);
        // The rows are chosen for their edges. The customer's name has blanks around it and the
        // street number has its own column, while the supplier has no number. Type RES leads to a
        // supplier and VEN to a customer. Payment code 7 has a courier code longer than the field
        // that receives it, and code 8 has a row whose courier code is NULL.
        for (const char* q : {
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, CITTA, CAP, PROVINCIA) VALUES "
                 "('C1', '  Rossi Spa ', 'Via Giuseppe Garibaldi lato norde', '120', 'Milano', '20100', 'MI')",
                 "INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, CITTA, CAP, PROVINCIA) VALUES "
                 "('F1', 'Fornitore Srl', 'Via Po 3', 'Torino', '10100', 'TO')",
                 "INSERT INTO TIPIDOC (TIPODOCUMENTO, COLLEGATOACLIOFOR) VALUES ('RES', 'F')",
                 "INSERT INTO TIPIDOC (TIPODOCUMENTO, COLLEGATOACLIOFOR) VALUES ('VEN', 'C')",
                 "INSERT INTO GLSITA_TIPIINCASSO (CODICEPAGAMENTOVELMORA, CODICEGLS, DESCRIZIONEGLS) VALUES ('7', 'ASSBANC', 'Assegno')",
                 "INSERT INTO GLSITA_TIPIINCASSO (CODICEPAGAMENTOVELMORA, CODICEGLS) VALUES ('8', NULL)",
             })
            sql(QString::fromUtf8(q));
        ctx_ = &modulo();
        db_ = &ctx_->Contesto()->IBDatabase1;
        tr_ = std::make_unique<plat::Transaction>(db_);
    }
    void TearDown() override
    {
        // The transaction works on the database reached through the base fixture, so it is
        // destroyed before the base takes its own parts down.
        tr_.reset();
        Documenti::TearDown();
    }
    // A note of three parcels and 9 kg for customer C1 (supplier F1), then
    // the changes of the case.
    void documento(const char* tabella, int id, const QString& cambi = QString())
    {
        sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, CODICECLIENTE, COLLI, PESO) VALUES (%2, 'DDT1', 'C1', 3, 9)")
                .arg(QString::fromLatin1(tabella))
                .arg(id));
        // The changes are applied as an UPDATE after the insert, so a case can replace any
        // default, the customer code included, as well as fill columns the insert leaves out.
        if (!cambi.isEmpty()) sql(QStringLiteral("UPDATE %1 SET %2 WHERE ID = %3").arg(QString::fromLatin1(tabella), cambi).arg(id));
    }
    // The composed shipment, or the message of its failure.
    QString componi(TSpedizioneComposer& c, int id, TGlsItaSpedizione& s)
    {
        c.Database = db_;
        c.Transaction = tr_.get();
        c.Spedizione = &s;
        c.Operatore = 3;
        // Each call leaves its transaction open so that the test can go on using it. The next call
        // therefore ends that one first; rolling back loses nothing here, because the test
        // documents are written through sql and not through tr_.
        if (tr_->inTransaction()) tr_->rollback();
        tr_->start();  // sees what the test wrote
        return messaggio([&] { c.Componi(id); });
    }

    TDataModuleLert* ctx_ = nullptr;
    plat::Database* db_ = nullptr;
    std::unique_ptr<plat::Transaction> tr_;
};

} // namespace

TEST_F(GlsIta, NoteTakesThePartyOrItsDestinationTrimmedAndCut)
{
    documento("DDT", 1, QStringLiteral("TIPODOCUMENTO = 'VEN', TRASPORTO_MAIL = ' a@b.it', CONTRASSEGNO = 0"));
    TGlsItaSpedizione s;
    TSpedizioneComposerDDT ddt;
    EXPECT_EQ(componi(ddt, 1, s), QStringLiteral("(nessun errore)"));
    EXPECT_EQ(s.Testata.DOCUMENTO_ID, 1);
    EXPECT_EQ(s.Testata.RAGIONESOCIALE(), QStringLiteral("Rossi Spa"));
    // 33 characters of street, the comma and "120" cut at 35.
    EXPECT_EQ(s.Testata.INDIRIZZO(), QStringLiteral("Via Giuseppe Garibaldi lato norde,1"));
    EXPECT_EQ(s.Testata.EMAIL(), QStringLiteral(" a@b.it"));  // not trimmed
    EXPECT_EQ(s.Testata.DOCUMENTO_LINEA(), QStringLiteral("DDT1"));
    EXPECT_EQ(s.Testata.TIPOETICHETTA(), QStringLiteral("ZPL"));
    EXPECT_EQ(s.Testata.STATUS(), QStringLiteral("VALIDA"));
    EXPECT_EQ(s.Testata.CREAZIONE_OPERATORE, 3);
    EXPECT_FALSE(s.Testata.ConContrassegno());
    // The note's 9 kg are split over its three parcels, and the parcel numbers start from 1, so
    // the row at index 2 carries number 3.
    ASSERT_EQ(s.Righe.Count(), 3);
    EXPECT_EQ(s.Righe.Items(2).NCOLLO, 3);
    EXPECT_DOUBLE_EQ(s.Righe.Items(2).PESOREALE, 3);

    // A type linked to suppliers takes the supplier's address.
    documento("DDT", 2, QStringLiteral("TIPODOCUMENTO = 'RES', CODICEFORNITORE = 'F1'"));
    // The note still carries customer C1 from its insert. The supplier wins because of the
    // document type and not because the customer code is missing.
    TGlsItaSpedizione f;
    EXPECT_EQ(componi(ddt, 2, f), QStringLiteral("(nessun errore)"));
    EXPECT_EQ(f.Testata.RAGIONESOCIALE(), QStringLiteral("Fornitore Srl"));
    EXPECT_EQ(f.Testata.LOCALITA(), QStringLiteral("Torino"));

    // A destination name decides for the whole block, blanks included.
    documento("DDT", 3, QStringLiteral("RAGSOCDEST = 'Magazzino Est', CITTADEST = 'Lodi', CAPDEST = '26900', PROVINCIADEST = 'LO'"));
    // The destination block has no street, and the customer's street is not borrowed to fill the
    // gap, so the check reports the address as missing. Mixing the two sources would send the
    // parcels to a place that does not exist.
    TGlsItaSpedizione d;
    EXPECT_EQ(componi(ddt, 3, d), QStringLiteral("Indirizzo non valorizzato"));
    // A destination name made of blanks still selects the destination block. It is trimmed to
    // nothing, so the failure is reported on the name, the first check, instead of falling back
    // silently to the customer.
    documento("DDT", 4, QStringLiteral("RAGSOCDEST = '   ', INDIRIZZODEST = 'Via Po 1'"));
    EXPECT_EQ(componi(ddt, 4, d), QStringLiteral("Rag. Soc. non valorizzata"));
}

TEST_F(GlsIta, CashOnDeliveryOfNotesAndInvoicesAndTheirCollectionCode)
{
    // Code 7 is found and its "ASSBANC" is cut to "ASSB". Codes 0 and 99 have no row in the
    // fixture and fall back to "CONT", whereas code 8 has a row with a NULL code, which is an
    // error and not a reason for the default. An invoice without an amount of its own takes the
    // document total, here 180; a note has no such fallback. With the flag off, an amount of 40 is
    // ignored.
    struct Caso {
        const char* tabella;
        const char* cambi;
        const char* errore;
        double totale;
        const char* incasso;
    } casi[] = {
        {"DDT", "CONTRASSEGNO = 1, IMPORTOCONTRASSEGNO = 50, CODICEPAGAMENTO = '7'", "", 50, "ASSB"},
        {"DDT", "CONTRASSEGNO = 1, IMPORTOCONTRASSEGNO = 50, CODICEPAGAMENTO = '0'", "", 50, "CONT"},
        {"DDT", "CONTRASSEGNO = 1, IMPORTOCONTRASSEGNO = 50, CODICEPAGAMENTO = '99'", "", 50, "CONT"},
        {"DDT", "CONTRASSEGNO = 1, IMPORTOCONTRASSEGNO = 50, CODICEPAGAMENTO = '8'",
         "Modalità incasso contrassegno non specificata", 0, ""},
        {"DDT", "CONTRASSEGNO = 1, IMPORTOCONTRASSEGNO = 0", "Importo contrassegno non specificato", 0, ""},
        {"FATTURE", "CONTRASSEGNO = '1', IMPORTOCONTRASSEGNO = 0, TOTALEDOCUMENTO = 180, PAGAMENTO = '7'", "", 180, "ASSB"},
        {"FATTURE", "CONTRASSEGNO = '1', IMPORTOCONTRASSEGNO = 0, TOTALEDOCUMENTO = 0", "Importo contrassegno non specificato", 0, ""},
        {"FATTURE", "CONTRASSEGNO = '0', IMPORTOCONTRASSEGNO = 40, TOTALEDOCUMENTO = 180", "", 0, ""},
    };
    // One counter serves both tables, so no case can pick up the document of another through an
    // equal ID.
    int id = 10;
    for (const Caso& c : casi) {
        documento(c.tabella, ++id, QString::fromUtf8(c.cambi));
        TSpedizioneComposerDDT ddt;
        TSpedizioneComposerFt ft;
        TGlsItaSpedizione s;
        const bool nota = QLatin1String(c.tabella) == QLatin1String("DDT");
        // The cast gives both arms of the conditional the base type, so the result is a reference
        // to the chosen composer itself. Without it the two arms would be unrelated derived types
        // and the expression would not compile.
        const QString esito = componi(nota ? static_cast<TSpedizioneComposer&>(ddt) : ft, id, s);
        EXPECT_EQ(esito, *c.errore ? QString::fromUtf8(c.errore) : QStringLiteral("(nessun errore)")) << c.cambi;
        // When an error is expected, the total and the collection code in the table are fillers
        // and are not compared.
        if (*c.errore) continue;
        EXPECT_DOUBLE_EQ(s.Testata.CONTRASSEGNOTOTALE, c.totale) << c.cambi;
        EXPECT_EQ(s.Testata.MODALITAINCASSO(), QString::fromLatin1(c.incasso)) << c.cambi;
    }
}

TEST_F(GlsIta, MissingDocumentOrPartyIsNamed)
{
    TSpedizioneComposerDDT ddt;
    TSpedizioneComposerFt ft;
    TGlsItaSpedizione s;
    EXPECT_EQ(componi(ddt, 77, s), QStringLiteral("Documento ID 77 non trovato"));
    EXPECT_EQ(componi(ft, 78, s), QStringLiteral("Documento ID 78 non trovato"));
    // This note has no document type, so the party is looked up among the customers. The message
    // carries the missing code and the kind of party, which tells the user where to look.
    documento("DDT", 5, QStringLiteral("CODICECLIENTE = 'NO'"));
    EXPECT_EQ(componi(ddt, 5, s), QStringLiteral("Cliente NO non trovato"));
    documento("DDT", 6, QStringLiteral("TIPODOCUMENTO = 'RES', CODICEFORNITORE = 'FX'"));
    EXPECT_EQ(componi(ddt, 6, s), QStringLiteral("Fornitore FX non trovato"));
}

TEST_F(GlsIta, StorageFollowsTheNullConventionsAndFindsOnlyValidHeaders)
{
    TGlsItaTestateAccess testate(db_, tr_.get());
    TGlsItaRigheAccess righe(db_, tr_.get());
    tr_->start();
    TGlsItaSpedizione s = spedizioneValida(2);
    s.Testata.DOCUMENTO_ID = 40;
    s.Testata.setDOCUMENTO_LINEA(QStringLiteral("DDT1"));
    // Both zero weights are written on purpose: the header and the rows store a zero differently,
    // as the two queries below show.
    s.Testata.PESOTOTALE = 0;
    s.Righe.Items(0).PESOREALE = 0;
    // The first write assigns the ID and puts it into the record. With the ID set, the second
    // write below updates that row, which is why a later count still finds one header.
    testate.Scrivi(s.Testata);
    const int id = s.Testata.ID;
    EXPECT_GT(id, 0);
    // The rows point to their header by its ID, which exists only after the header has been
    // written. Writing the rows before this call would leave them without their header.
    s.Righe.ImpostaTestata(id);
    righe.Scrivi(s.Righe);
    s.Testata.setLOCALITA(QStringLiteral("Como"));
    testate.Scrivi(s.Testata);  // the same row again
    EXPECT_EQ(s.Testata.ID, id);
    // The checks below read through val, outside tr_, so the rows have to be committed first.
    tr_->commit();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("1"));
    // One letter per column, N for NULL and V for a value, in the order of the query. Zero weight,
    // zero cash on delivery, no shipment number, no print time and an empty e-mail are all stored
    // as NULL; the parcel count of 2 is the one V. In the rows, by contrast, a zero weight stays 0
    // while a zero cash share becomes NULL.
    EXPECT_EQ(val(QStringLiteral("SELECT LOCALITA || '|' || IIF(PESOTOTALE IS NULL, 'N', 'V') || IIF(CONTRASSEGNOTOTALE IS NULL, 'N', 'V') "
                                 "|| IIF(NUMEROSPEDIZIONE IS NULL, 'N', 'V') || IIF(STAMPA_DATAORA IS NULL, 'N', 'V') "
                                 "|| IIF(EMAIL IS NULL, 'N', 'V') || IIF(COLLI IS NULL, 'N', 'V') FROM GLSITA_TESTATE")),
              QStringLiteral("Como|NNNNNV"));
    EXPECT_EQ(val(QStringLiteral("SELECT IIF(PESOREALE = 0, 'zero', 'N') || IIF(IMPORTOCONTRASSEGNO IS NULL, 'N', 'V') FROM GLSITA_RIGHE "
                                 "WHERE NCOLLO = 1")),
              QStringLiteral("zeroN"));

    tr_->start();
    TGlsItaTestateData letta;
    ASSERT_TRUE(testate.Leggi(id, letta));
    EXPECT_EQ(letta.LOCALITA(), QStringLiteral("Como"));
    EXPECT_FALSE(letta.Stampata());
    TGlsItaRigheDataList lette;
    EXPECT_TRUE(righe.Leggi(id, lette));
    EXPECT_EQ(lette.Count(), 2);

    // The look-up by document and the read of the header it finds agree.
    const auto trova = [&](const char* linea) {
        int trovato = 0;
        const bool cercata = testate.CercaPerDocumento(40, QString::fromLatin1(linea), trovato);
        TGlsItaTestateData perDocumento;
        const bool letta = testate.LeggiPerDocumento(40, QString::fromLatin1(linea), perDocumento);
        EXPECT_EQ(letta, cercata) << linea;
        if (letta) EXPECT_EQ(perDocumento.ID, trovato) << linea;
        if (letta) EXPECT_EQ(perDocumento.LOCALITA(), QStringLiteral("Como")) << linea;
        // Zero can stand for "not found" because stored headers get IDs above 0.
        return cercata ? trovato : 0;
    };
    EXPECT_EQ(trova("DDT1"), id);  // STATUS "VALIDA"
    EXPECT_EQ(trova("DDT2"), 0);
    // The reading transaction is closed before the status is changed from outside and a new one is
    // started afterwards, so the look-up is sure to work on the new status. A NULL status counts
    // as valid, just like "VALIDA"; "ELIMINATA" hides the header although its row is still there.
    tr_->commit();
    sql(QStringLiteral("UPDATE GLSITA_TESTATE SET STATUS = NULL"));
    tr_->start();
    EXPECT_EQ(trova("DDT1"), id);
    tr_->commit();
    sql(QStringLiteral("UPDATE GLSITA_TESTATE SET STATUS = 'ELIMINATA'"));
    tr_->start();
    EXPECT_EQ(trova("DDT1"), 0);

    TGlsItaChiamateAccess chiamate(db_, tr_.get());
    // A call is written twice in its life: once before the outcome is known, to get its ID, and
    // again with the outcome on the same row. The code -1 is what makes Fallita answer true.
    TGlsItaChiamateData c;
    c.TESTATA = id;
    chiamate.Scrivi(c);
    EXPECT_GT(c.ID, 0);
    c.ESITO_CODICE = -1;
    c.ESITO_MESSAGGIO = QStringLiteral("rifiutata");
    chiamate.Scrivi(c);
    TGlsItaChiamateData letta2;
    ASSERT_TRUE(chiamate.Leggi(c.ID, letta2));
    EXPECT_TRUE(letta2.Fallita());
    EXPECT_EQ(letta2.ESITO_MESSAGGIO, QStringLiteral("rifiutata"));
}

TEST_F(GlsIta, SettingsFirstFailureWins)
{
    testing_support::TempFolder cartella;
    const QString file = cartella.path() + QStringLiteral("/file.txt");
    // Creates an empty file, a path that exists but is not a folder, for the check of the exchange
    // folder further down.
    QFile(file).open(QIODevice::WriteOnly);
    // The old row is deleted first so that a name never has two values. A null text leaves the
    // setting absent, which is how the tests below take a setting away.
    const auto imposta = [&](const char* nome, const QString& testo) {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(QString::fromLatin1(nome)));
        if (!testo.isNull()) impostazione(QString::fromLatin1(nome), testo);
    };
    imposta("GLSITA_SedeGls", QStringLiteral("MI"));
    imposta("GLSITA_CodiceClienteGls", QStringLiteral("123"));
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                       "'GLSITA_PasswordClienteGls', '%1')")
            .arg(ProteggiValore(QStringLiteral("GLSITA_PasswordClienteGls"), QStringLiteral("pw"))));
    imposta("GLSITA_CodiceContrattoGls", QStringLiteral("9"));
    imposta("GLSITA_RequestResponseDir", cartella.path());
    imposta("GLSITA_TipoEtichetta", QStringLiteral("ZPL"));
    imposta("GLSITA_ModoStampa", QStringLiteral("QJW"));
    imposta("GLSITA_TipoConferma", QStringLiteral("1"));
    // The parameters are loaded anew at each call, so every check sees the settings as they are in
    // the archive at that moment.
    const auto verifica = [&] {
        return messaggio([&] { CaricaParametriGls(modulo().Contesto())->Verifica(); });
    };
    EXPECT_EQ(verifica(), QStringLiteral("(nessun errore)"));  // "QJW" needs no printer
    const auto p = CaricaParametriGls(modulo().Contesto());
    EXPECT_EQ(p->PasswordClienteGls, QStringLiteral("pw"));
    EXPECT_EQ(p->TipoConferma, 1);

    // From here the settings are spoiled in the reverse order of the checks, and none is repaired.
    // Each new message therefore has to win over all the failures already present, which proves
    // the order: branch, customer code, password, folder, printer. The customer code "A1" is
    // present but not a number, and gets the same message as a missing one.
    imposta("GLSITA_ModoStampa", QStringLiteral("RAW"));
    EXPECT_EQ(verifica(), QStringLiteral("Stampante GLS non impostata"));
    imposta("GLSITA_RequestResponseDir", file);
    EXPECT_EQ(verifica(), QStringLiteral("Percorso XML scambi rest GLS %1 non trovata").arg(file));
    imposta("GLSITA_PasswordClienteGls", QString());
    EXPECT_EQ(verifica(), QStringLiteral("Password Cliente GLS non specificata"));
    imposta("GLSITA_CodiceClienteGls", QStringLiteral("A1"));
    EXPECT_EQ(verifica(), QStringLiteral("Codice Cliente GLS non specificato"));
    imposta("GLSITA_SedeGls", QString());
    EXPECT_EQ(verifica(), QStringLiteral("Sede GLS non specificata"));
}

// The confirmation kind is kept up to 32767, the largest its short holds;
// above it, signed or not a number it is 0.
TEST_F(GlsIta, ConfirmationKindKeepsTheWholeShortRange)
{
    // 32768 is the first value that does not fit. Narrowed without a check it would wrap to
    // -32768, so the case proves that the range is tested before the value is stored.
    const struct {
        const char* testo;
        int tipo;
    } casi[] = {{"1", 1}, {"32767", 32767}, {"32768", 0}, {"-1", 0}, {"x", 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'GLSITA_TipoConferma'"));
        impostazione(QStringLiteral("GLSITA_TipoConferma"), QString::fromLatin1(c.testo));
        EXPECT_EQ(CaricaParametriGls(modulo().Contesto())->TipoConferma, c.tipo);
    }
}

namespace {

// Fixture that runs the real courier program as a separate process against a local service. The
// two sides share the archive, the exchange folder and the environment variables, so the tests
// steer the program through the variables and judge it by what it leaves in the other two.
class MotoreGls : public GlsIta {
protected:
    void SetUp() override
    {
        GlsIta::SetUp();
        // Note 1 weighs 12 kg instead of the default 9, so its three parcels are 4 kg each.
        documento("DDT", 1, QStringLiteral("TIPODOCUMENTO = 'VEN', PESO = 12"));
        // The courier program inherits the environment of the test process, and a value left by an
        // earlier test would change its behaviour. TearDown clears the variables again for the
        // same reason.
        for (const char* v : {"CORRIVO_ESITO", "CORRIVO_MESSAGGIO"}) qunsetenv(v);
        qputenv("CORRIVO_REGISTRO", cartella.file(QStringLiteral("argomenti.txt")).toUtf8());
        // The courier program reaches the local courier service with the
        // company's account; the exchange folder keeps its calls.
        impostazione(QStringLiteral("GLSITA_IndirizzoServizio"), servizio.Indirizzo());
        impostazione(QStringLiteral("GLSITA_SedeGls"), QStringLiteral("MI"));
        impostazione(QStringLiteral("GLSITA_CodiceClienteGls"), QStringLiteral("123"));
        impostazione(QStringLiteral("GLSITA_PasswordClienteGls"),
                     ProteggiValore(QStringLiteral("GLSITA_PasswordClienteGls"), QStringLiteral("segreta-42")));
        impostazione(QStringLiteral("GLSITA_RequestResponseDir"), scambi.path());
    }
    void TearDown() override
    {
        for (const char* v : {"CORRIVO_ESITO", "CORRIVO_MESSAGGIO", "CORRIVO_REGISTRO"}) qunsetenv(v);
        GlsIta::TearDown();
    }
    // One print of the note's labels: the labels, or "rifiuto: " / "errore: "
    // and the message.
    QStringList stampa(int tipoConferma = 0, const QString& cartellaProgramma = qEnvironmentVariable("WARF_BIN_DIR"))
    {
        // Parameters and print object are new at each call, so whatever a second print knows about
        // the first has to come from the archive. That makes two calls in a row equal to two
        // separate print runs.
        TGlsItaParametri p;
        p.TipoConferma = short(tipoConferma);
        TGlsItaPrint g;
        g.Database = db_;
        g.NumeroUtente = 4;
        g.Parametri = &p;
        g.CartellaProgramma = cartellaProgramma;
        try {
            g.PreparaDaDDT(1);
        } catch (const ErroreGls& e) {
            return {QStringLiteral("rifiuto: ") + e.testo()};
        }
        QStringList etichette;
        // The prefixes keep the outcomes apart for the tests: "rifiuto" means the print was turned
        // down, "errore" that it failed, and "annullata" that CreaEtichette returned false without
        // throwing, as it does when the user answers No.
        try {
            if (!g.CreaEtichette(etichette)) return {QStringLiteral("annullata")};
        } catch (const RifiutoGls& e) {
            return {QStringLiteral("rifiuto: ") + e.testo()};
        } catch (const ErroreGls& e) {
            return {QStringLiteral("errore: ") + e.testo()};
        }
        return etichette;
    }
    // A second attachment of the archive, as another user's.
    std::unique_ptr<plat::Database> altroUtente()
    {
        auto d = std::make_unique<plat::Database>();
        d->databaseName = inst.companyArchive();
        d->params = db_->params;
        d->connect();
        return d;
    }
    // Lists the calls by ID as "code:message" joined by "|". A NULL code reads as 0 and a NULL
    // message as "-", so "0:-" means exactly one call with no failure recorded, and "-1:-" a
    // failed call that left no message.
    QString chiamate() { return val(QStringLiteral("SELECT LIST(COALESCE(ESITO_CODICE, 0) || ':' || COALESCE(ESITO_MESSAGGIO, '-'), '|') FROM (SELECT * FROM GLSITA_CHIAMATE ORDER BY ID)")); }
    // Print time and operator in one text. Comparing the whole text before and after a second
    // print shows whether the first stamp was kept.
    QString stampata() { return val(QStringLiteral("SELECT STAMPA_DATAORA || '/' || STAMPA_OPERATORE FROM GLSITA_TESTATE")); }

    testing_support::TempFolder cartella, scambi;
    gls_prova::ServizioGlsProva servizio;
    // Takes the place of the message boxes. A test sets the reply with answer before the run that
    // will ask; if no reply is set, the question ends as a No, which is why such prints come back
    // as "annullata".
    plat::ScriptedMessages messaggi;
};

// If the file cannot be opened, the text returned names it, so a failed comparison shows which
// file is missing instead of an empty string.
QString leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(manca %1)").arg(percorso);
}

} // namespace

TEST_F(MotoreGls, FirstRunStoresCallsAndStampsThenAnUnchangedNoteReusesItsLabels)
{
    const QStringList prime = stampa();
    ASSERT_EQ(prime.size(), 3) << prime.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prime[0].startsWith(QStringLiteral("^XA"))) << prime[0].toStdString();
    EXPECT_TRUE(prime[2].contains(QStringLiteral("Collo 3/3")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_RIGHE")), QStringLiteral("3"));
    EXPECT_EQ(chiamate(), QStringLiteral("0:-"));
    const QString id = val(QStringLiteral("SELECT ID FROM GLSITA_TESTATE"));
    QFile registro(cartella.file(QStringLiteral("argomenti.txt")));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    // The program records its arguments one per line. They hold the action, the ID of the call and
    // the archive name; everything else, the account included, is read by the program from the
    // archive.
    EXPECT_EQ(QString::fromUtf8(registro.readAll()),
              QStringLiteral("-CreaConferma\nChiamataId=%1\nDatabaseName=%2").arg(val(QStringLiteral("SELECT MAX(ID) FROM GLSITA_CHIAMATE")), db_->databaseName));
    // The 4 after the slash is the user number that stampa gives to the print object.
    const QString stamp = stampata();
    EXPECT_TRUE(stamp.endsWith(QStringLiteral("/4"))) << stamp.toStdString();
    // The service got the shipment with the account; the exchange folder
    // keeps the call with the password masked.
    const auto richieste = servizio.Richieste();
    ASSERT_EQ(richieste.size(), 1);
    const QString inviata = QString::fromUtf8(richieste[0].corpo);
    EXPECT_TRUE(inviata.contains(QStringLiteral("Operazione=\"CreaConferma\""))) << inviata.toStdString();
    EXPECT_TRUE(inviata.contains(QStringLiteral("<PasswordClienteGls>segreta-42</PasswordClienteGls>")));
    EXPECT_EQ(inviata.count(QStringLiteral("<Collo ")), 3);
    const QString chiamata = val(QStringLiteral("SELECT MAX(ID) FROM GLSITA_CHIAMATE"));
    const QString conservata = leggiFile(scambi.file(QStringLiteral("Chiamata%1_richiesta.xml").arg(chiamata)));
    EXPECT_TRUE(conservata.contains(QStringLiteral("<PasswordClienteGls>********</PasswordClienteGls>"))) << conservata.toStdString();
    EXPECT_FALSE(conservata.contains(QStringLiteral("segreta-42")));
    // The number in the kept answer and the one in the header must be the same, which shows that
    // the program stored the number it was given by the service.
    EXPECT_TRUE(leggiFile(scambi.file(QStringLiteral("Chiamata%1_risposta.xml").arg(chiamata))).contains(QStringLiteral("600001")));
    EXPECT_EQ(val(QStringLiteral("SELECT NUMEROSPEDIZIONE FROM GLSITA_TESTATE")), QStringLiteral("600001"));

    EXPECT_EQ(stampa(), prime);  // confirmed: no store, no call, the first stamp kept
    EXPECT_EQ(chiamate(), QStringLiteral("0:-"));
    EXPECT_EQ(stampata(), stamp);

    // The comparison is always with the saved 12 kg: 12.08 is within the tolerance and reuses the
    // labels, while 12.12 is refused. The reuse at 12.08 does not move the saved weight, as the
    // refusal still quotes 12,00.
    sql(QStringLiteral("UPDATE DDT SET PESO = 12.08 WHERE ID = 1"));
    EXPECT_EQ(stampa(), prime);
    sql(QStringLiteral("UPDATE DDT SET PESO = 12.12 WHERE ID = 1"));
    EXPECT_EQ(stampa(), QStringList{QStringLiteral("rifiuto: Trovate differenze tra i dati correnti ed i dati comunicati a GLS al momento "
                                                   "della creazione etichette\r\n- PesoTotale, salvato 12,00, corrente 12,12\r\n")});
    // The weight is set back to 12 so that it does not add its own line, and the parcel count
    // leads the list. Taking the element with value(0) gives an empty text instead of a crash
    // should the list come back empty.
    sql(QStringLiteral("UPDATE DDT SET PESO = 12, COLLI = 2 WHERE ID = 1"));
    const QString differenze = stampa().value(0);
    EXPECT_TRUE(differenze.contains(QStringLiteral("- Colli, salvato 3, corrente 2\r\n- N° righe, salvate 3, correnti 2\r\n")))
        << differenze.toStdString();
    // The refusals have not replaced the saved shipment: its header is the row of the first run.
    EXPECT_EQ(val(QStringLiteral("SELECT ID FROM GLSITA_TESTATE")), id);
}

TEST_F(MotoreGls, FailedCallsAreLoggedAndTheNextRunReusesTheHeader)
{
    servizio.Rifiuta(QStringLiteral("CAP 20100 non valido per la località"));
    EXPECT_EQ(stampa(), QStringList{QString::fromUtf8("errore: CAP 20100 non valido per la località")});
    const QString id = val(QStringLiteral("SELECT ID FROM GLSITA_TESTATE"));
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STAMPA_DATAORA, 'nulla') FROM GLSITA_TESTATE")), QStringLiteral("nulla"));
    // A service that fails, or answers without every label: the program
    // ends with exit code 1 and says why.
    servizio.Rispondi(503, "Servizio in manutenzione");
    EXPECT_EQ(stampa(), QStringList{QStringLiteral("errore: Il servizio GLS ha risposto HTTP 503: Servizio in manutenzione")});
    // The answer is well formed but carries a label for parcel 1 alone out of three. It is
    // rejected as a whole: the count below shows that not even the first label was saved, so a
    // half-labelled shipment cannot pass for a complete one.
    servizio.Rispondi(200, "<Esito><NumeroSpedizione>7</NumeroSpedizione><Collo Numero=\"1\"><Etichetta>^XA^XZ</Etichetta></Collo></Esito>");
    EXPECT_EQ(stampa(), QStringList{QStringLiteral("errore: Risposta del servizio GLS non valida: manca l'etichetta del collo 2")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_RIGHE WHERE ETICHETTA IS NOT NULL")), QStringLiteral("0"));

    // Makes the program end with a failure and no message. The print still reports an error, with
    // nothing after the prefix, and the call is logged as "-1:-".
    qputenv("CORRIVO_ESITO", "uscita1");
    qputenv("CORRIVO_MESSAGGIO", "");
    EXPECT_EQ(stampa(), QStringList{QStringLiteral("errore: ")});
    qputenv("CORRIVO_ESITO", "crash");
    const QString crash = stampa().value(0);
    EXPECT_TRUE(crash.startsWith(QStringLiteral("errore: Il programma"))) << crash.toStdString();
    // No question has been asked so far: the earlier runs ended with an outcome from the program,
    // and the crash has just happened. The doubt it leaves concerns the next run.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // A program that died may have reached the courier: asked, and Yes.
    qunsetenv("CORRIVO_ESITO");
    // The reply is set before the run because the question comes up during it. With Yes the print
    // goes on and then fails for another reason, as the folder it is given holds no program.
    messaggi.answer(plat::mrYes);
    const QString assente = cartella.path() + QStringLiteral("/Corrivo");
    EXPECT_EQ(stampa(0, cartella.path()), QStringList{QStringLiteral("errore: %1 non trovato").arg(assente)});
    EXPECT_TRUE(chiamate().startsWith(QString::fromUtf8("-1:CAP 20100 non valido per la località|-1:Il servizio GLS ha "
                                                        "risposto HTTP 503: Servizio in manutenzione|-1:Risposta del "
                                                        "servizio GLS non valida: manca l'etichetta del collo 2|-1:-|-1:")))
        << chiamate().toStdString();
    EXPECT_TRUE(chiamate().endsWith(QStringLiteral("|-1:%1 non trovato").arg(assente))) << chiamate().toStdString();
    EXPECT_EQ(messaggi.texts(), QStringList{TGlsItaPrint::DomandaDopoChiamataSenzaEsito()});

    // The run before this one never started the program, so no doubt remains and nothing is asked:
    // an unanswered question would have given "annullata" and not three labels. The header is
    // still the one stored by the first failed run, and the rows were not doubled.
    EXPECT_EQ(stampa().size(), 3);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || ':' || MAX(ID) FROM GLSITA_TESTATE")), QStringLiteral("1:") + id);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_RIGHE")), QStringLiteral("3"));
}

TEST_F(MotoreGls, CreateOnlyNeverCallsACompleteShipmentAgainAndNoCallGivesEmptyLabels)
{
    // Kind 2 stores the shipment without calling the courier. The list still has one entry per
    // parcel, each empty, so its length matches the parcels.
    EXPECT_EQ(stampa(2), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_CHIAMATE")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_RIGHE")), QStringLiteral("3"));

    // Kind 1 creates the shipment but leaves the confirmation time NULL. The header stored by the
    // run above had no labels, so this run makes a call; the next one finds the labels and makes
    // none, and the count of calls stays at 1.
    EXPECT_EQ(stampa(1).size(), 3);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(MAX(CONFERMA_DATAORA), 'nulla') FROM GLSITA_TESTATE")),
              QStringLiteral("1:nulla"));
    EXPECT_EQ(stampa(1).size(), 3);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_CHIAMATE")), QStringLiteral("1"));
}

TEST(GlsItaProgramma, CommandLineNamesNoPassword)
{
    TExeFacade e;
    e.CartellaProgramma = QStringLiteral("/opt/warf");
    e.ChiamataId = 12;
    e.DatabaseName = QStringLiteral("server:/dati/ditta.fdb");
    // The program path and the database argument are quoted, because either may contain blanks;
    // the call ID is a number and needs no quotes. The message for a missing program gives the
    // same path without quotes.
    EXPECT_EQ(e.RigaComando(QStringLiteral("CreaConferma")),
              QStringLiteral("\"/opt/warf/Corrivo\" -CreaConferma ChiamataId=12 \"DatabaseName=server:/dati/ditta.fdb\""));
    e.ChiamataId = 0;
    EXPECT_EQ(messaggio([&] { e.Esegui(QStringLiteral("Crea")); }), QStringLiteral("/opt/warf/Corrivo non trovato"));
}

TEST_F(MotoreGls, AnOutcomeThatCannotBeWrittenIsSaidBesideTheRunsMessage)
{
    // The exception has to exist before the trigger that names it. The trigger blocks only updates
    // that set the outcome to -1, so the insert that opens the call succeeds, the service is
    // reached, and the write of the failure is what breaks. Both messages must reach the user, the
    // one of the run first.
    sql(QStringLiteral("CREATE EXCEPTION ESITO_RIFIUTATO 'esito non scrivibile'"));
    sql(QStringLiteral("CREATE TRIGGER GLSITA_CHIAMATE_PROVA FOR GLSITA_CHIAMATE BEFORE UPDATE AS BEGIN "
                       "IF (NEW.ESITO_CODICE = -1) THEN EXCEPTION ESITO_RIFIUTATO; END"));
    servizio.Rispondi(503, "Servizio fermo");
    const QString esito = stampa().value(0);
    EXPECT_TRUE(esito.startsWith(QStringLiteral("errore: Il servizio GLS ha risposto HTTP 503: Servizio fermo\r\nEsito della "
                                                "chiamata non registrato in GLSITA_CHIAMATE\r\n")))
        << esito.toStdString();
    EXPECT_TRUE(esito.contains(QStringLiteral("esito non scrivibile"))) << esito.toStdString();
    EXPECT_EQ(chiamate(), QStringLiteral("0:-"));  // the row as it was before the run
}

// Two users print one note's labels, each having prepared it before the
// other stored anything: the second finds the first's shipment under the
// mark and reuses its labels. While a third holds the mark, a print is
// refused before anything is stored or sent.
TEST_F(MotoreGls, OneNotePrintedByTwoUsersIsStoredAndPostedOnce)
{
    TGlsItaParametri p;
    auto altro = altroUtente();
    TGlsItaPrint a, b;
    a.Database = db_;
    b.Database = altro.get();
    // Both objects are prepared inside this loop, before either creates labels, so neither can
    // learn of the other's shipment while preparing. The second finds it in CreaEtichette, after
    // the first has finished.
    for (TGlsItaPrint* g : {&a, &b}) {
        g->NumeroUtente = g == &a ? 4 : 5;
        g->Parametri = &p;
        g->CartellaProgramma = qEnvironmentVariable("WARF_BIN_DIR");
        g->PreparaDaDDT(1);
    }
    QStringList primo, secondo;
    ASSERT_TRUE(a.CreaEtichette(primo));
    ASSERT_TRUE(b.CreaEtichette(secondo));
    ASSERT_EQ(primo.size(), 3);
    EXPECT_EQ(secondo, primo);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("1"));
    // One request for two prints: posting twice would have created two shipments for the same
    // goods. The empty table of marks shows that both users gave theirs back.
    EXPECT_EQ(servizio.Richieste().size(), 1);
    EXPECT_EQ(chiamate(), QStringLiteral("0:-"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));

    documento("DDT", 2, QStringLiteral("TIPODOCUMENTO = 'VEN'"));
    auto terzo = altroUtente();
    // The mark is made of a text that includes the document line, the document ID and the user. It
    // is taken on a third connection that stays open, so its holder counts as alive and the print
    // of note 2 is refused instead of asking a question.
    TMarcaInCorso marca(*terzo, QStringLiteral("GLS_DDT1"), 2, 6);
    ASSERT_EQ(marca.Prendi(), TMarcaInCorso::TEsito::Presa);
    TGlsItaPrint c;
    c.Database = db_;
    c.Parametri = &p;
    c.CartellaProgramma = qEnvironmentVariable("WARF_BIN_DIR");
    c.PreparaDaDDT(2);
    QStringList nessuna;
    // The exception is caught by hand and not through messaggio because its type matters here: it
    // has to be a RifiutoGls. The counts below still show the single header and request of note 1.
    try {
        c.CreaEtichette(nessuna);
        ADD_FAILURE() << "not refused";
    } catch (const RifiutoGls& e) {
        EXPECT_EQ(e.testo(), TMarcaInCorso::TestoOccupata());
    }
    EXPECT_TRUE(nessuna.isEmpty());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("1"));
    EXPECT_EQ(servizio.Richieste().size(), 1);
}

// The courier took the shipment and its answer never came: the print says
// so, and the next one asks before posting again; No posts nothing and
// keeps the question, Yes posts. A holder that died asks the same.
TEST_F(MotoreGls, APrintWithoutAnAnswerAsksBeforePostingAgain)
{
    // The variable is set around this one run and removed straight after, since later runs would
    // inherit it. The service receives the request, as the count of 1 below proves, but gives no
    // answer, so neither side can tell whether the shipment exists.
    qputenv("CORRIVO_ATTESA", "1");
    servizio.Taci();
    const QString primo = stampa().value(0);
    qunsetenv("CORRIVO_ATTESA");
    EXPECT_TRUE(primo.startsWith(QStringLiteral("errore: Nessun esito dal corriere GLS: la spedizione potrebbe essere stata "
                                                "creata ugualmente.")))
        << primo.toStdString();
    EXPECT_EQ(servizio.Richieste().size(), 1);
    // Two rounds, because a No must not settle the matter: the second print has to ask again. The
    // messages are cleared in each round so that exactly one question is counted, and the default
    // button is No, the answer that cannot create a second shipment.
    for (int volta = 0; volta < 2; ++volta) {
        messaggi.clear();
        EXPECT_EQ(stampa(), QStringList{QStringLiteral("annullata")});
        ASSERT_EQ(messaggi.shown().size(), 1u);
        EXPECT_EQ(messaggi.shown()[0].text, TGlsItaPrint::DomandaDopoChiamataSenzaEsito());
        EXPECT_EQ(messaggi.shown()[0].defaultButton, plat::mbNo);
    }
    EXPECT_EQ(servizio.Richieste().size(), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_CHIAMATE")), QStringLiteral("1"));
    // Yes posts again, which makes a second request, but under the same header, so the archive
    // still holds one shipment for the note.
    messaggi.answer(plat::mrYes);
    EXPECT_EQ(stampa().size(), 3);
    EXPECT_EQ(servizio.Richieste().size(), 2);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));

    // A user who died holding the mark of another note.
    documento("DDT", 2, QStringLiteral("TIPODOCUMENTO = 'VEN'"));
    {
        // The connection closes while the mark is still held, so its row stays behind with a
        // holder that no longer exists. Unlike the mark of a live user, this leads to the question
        // and not to a refusal.
        auto morto = altroUtente();
        TMarcaInCorso m(*morto, QStringLiteral("GLS_DDT1"), 2, 6);
        ASSERT_EQ(m.Prendi(), TMarcaInCorso::TEsito::Presa);
        morto->disconnect();
    }
    TGlsItaParametri p;
    TGlsItaPrint g;
    g.Database = db_;
    g.Parametri = &p;
    g.CartellaProgramma = qEnvironmentVariable("WARF_BIN_DIR");
    g.PreparaDaDDT(2);
    messaggi.clear();
    QStringList etichette;
    // No reply is set, so the question ends as a No: the print returns false and the service
    // receives no further request.
    EXPECT_FALSE(g.CreaEtichette(etichette));
    EXPECT_EQ(messaggi.texts(), QStringList{TGlsItaPrint::DomandaDopoChiamataSenzaEsito()});
    EXPECT_EQ(servizio.Richieste().size(), 2);
}

// One valid header per document; a header set "ELIMINATA" makes room for a
// new one. An archive already holding two valid headers of a document keeps
// them, with a plain index and a line in the maintenance log.
TEST_F(GlsIta, OneValidHeaderPerDocumentAndArchivesWithDuplicatesKeepAPlainIndex)
{
    // The status is passed as an SQL literal, quotes included, so that a case can also pass NULL.
    const auto testata = [&](int id, const char* stato) {
        sql(QStringLiteral("INSERT INTO GLSITA_TESTATE (ID, DOCUMENTO_ID, DOCUMENTO_LINEA, STATUS) VALUES (%1, 7, 'DDT1', %2)")
                .arg(id)
                .arg(QString::fromLatin1(stato)));
    };
    testata(1, "'VALIDA'");
    // Header 1 is valid, so a second valid one for the same document is rejected. NULL is rejected
    // too, because it counts as valid. Neither attempt leaves a row, which is why ID 2 can be used
    // again below.
    EXPECT_ANY_THROW(testata(2, "'VALIDA'"));
    EXPECT_ANY_THROW(testata(2, "NULL"));
    sql(QStringLiteral("UPDATE GLSITA_TESTATE SET STATUS = 'ELIMINATA' WHERE ID = 1"));
    testata(2, "NULL");
    // Deleted headers do not take part in the uniqueness: 1 and 3 are both "ELIMINATA" for the
    // same document. Header 4 has the same document ID but another line, so it is a different
    // document, and its missing status counts as valid.
    testata(3, "'ELIMINATA'");
    sql(QStringLiteral("INSERT INTO GLSITA_TESTATE (ID, DOCUMENTO_ID, DOCUMENTO_LINEA) VALUES (4, 7, 'DDT2')"));
    const QString unico = QStringLiteral("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                         "'GLSITA_TESTATE_VALIDA'");
    EXPECT_EQ(val(unico), QStringLiteral("1"));

    // The index has to go first, or it would reject the next update. Afterwards headers 1 and 2
    // are both valid for the same document, one as "VALIDA" and one as NULL. Applying the schema
    // again finds the index missing and, as the rows now clash, creates it without uniqueness.
    sql(QStringLiteral("DROP INDEX GLSITA_TESTATE_VALIDA"));
    sql(QStringLiteral("UPDATE GLSITA_TESTATE SET STATUS = 'VALIDA' WHERE ID = 1"));
    Schema s;
    DichiaraSchemaGlsIta(s);
    inst.applyCompanySchema(s);
    EXPECT_EQ(val(unico), QStringLiteral("0"));
    // All four headers are still there: the duplicates are reported in the log, and none is
    // deleted or changed to make room for the unique index.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("4"));
    EXPECT_EQ(val(QStringLiteral("SELECT TRIM(OGGETTO) || ': ' || TESTO FROM LOGMANUTENZIONE")),
              QStringLiteral("GLSITA_TESTATE: Indice GLSITA_TESTATE_VALIDA creato non univoco: la tabella GLSITA_TESTATE "
                             "contiene righe con la stessa chiave (DOCUMENTO_ID, DOCUMENTO_LINEA, STATUS)"));
}
