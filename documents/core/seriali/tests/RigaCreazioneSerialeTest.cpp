// The row-serial rules: the 23-character barcode by composition type, the
// creating row of each line kind, the stock of a serial and the lot of a
// (code, supplier, year) triple.
#include <gtest/gtest.h>

#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

namespace {

// The four classifications measure 2 + 2 + 4 + 4 = 12 characters, which with producer, extension
// and number gives 23 in type 0. The parameter c1 lets a case shorten the first one and break that
// length.
TArticoloSeriale23 articolo(const QString& codice, const QString& estensione, const QString& c1 = QStringLiteral("AB"))
{
    TArticoloSeriale23 a;
    a.Trovato = true;
    a.Codice = codice;
    a.Estensione = estensione;
    a.Classificazione1 = c1;
    a.Classificazione2 = QStringLiteral("CD");
    a.Classificazione3 = QStringLiteral("EFGH");
    a.Classificazione4 = QStringLiteral("IJKL");
    return a;
}

} // namespace

TEST(Seriale23, ComposesEachTypeWithItsLengthRuleAndRegistration)
{
    // Left as constructed, without a found article: type 0 then composes an empty text instead of
    // a partial one.
    const TArticoloSeriale23 mancante;
    const QString codice12 = QStringLiteral("ARTICOLO0012");  // 12 + 1 + 3 + 7 = 23
    const struct {
        int tipo;
        TArticoloSeriale23 a;
        QString produttore;
        qint64 numero;
        QString testo;
        // Two separate answers: a type 1 text is valid yet not to be registered, so a caller
        // cannot infer one from the other.
        bool valido, registra;
    } casi[] = {
        {0, articolo("X", "042"), "", 1, "ABCDEFGHIJKL00420000001", true, true},
        {0, articolo("X", "042"), "7", 12, "ABCDEFGHIJKL70420000012", true, true},
        {0, articolo("X", "042", "A"), "", 1, "ACDEFGHIJKL00420000001", false, false},
        {0, mancante, "", 1, "", false, false},
        {0, articolo("X", "042"), "", 12345678, "ABCDEFGHIJKL004212345678", false, false},
        {1, articolo("SEDIA", "M"), "9", 3, "SEDIAM0000003", true, false},
        {2, articolo(codice12, "042"), "", 5, "ARTICOLO001200420000005", true, true},
        {2, articolo("SEDIA", "042"), "", 5, "SEDIA00420000005", false, false},
        {3, articolo(codice12, "042"), "P", 5, "ARTICOLO0012P0420000005", true, true},
        {3, articolo(codice12, "042"), "P", 12345678, "ARTICOLO0012P04212345678", false, false},
        {4, articolo("SEDIA", ""), "9", 3, "SEDIA0000003", true, true},
        {4, articolo("SEDIA", ""), "", 123456789, "SEDIA123456789", true, true},
        {5, articolo(codice12, "042"), "", 5, "", false, false},
    };
    // An empty producer becomes "0" in types 0 and 2. The number is padded to 7 digits but not
    // cut: 12345678 makes 24 characters, which types 0 and 3 refuse. Types 1 and 4 have no length
    // rule and leave the producer out, so SEDIA with 123456789 is valid at 14 characters. Type 5
    // composes nothing.
    for (const auto& c : casi) {
        const TSeriale23 r = Seriale23(c.tipo, c.a, c.produttore, c.numero);
        SCOPED_TRACE(QStringLiteral("type %1 -> %2").arg(c.tipo).arg(c.testo).toStdString());
        EXPECT_EQ(r.Testo, c.testo);
        EXPECT_EQ(r.Valido, c.valido);
        EXPECT_EQ(r.DaRegistrare, c.registra);
    }
}

TEST(Seriale23, CompositionTypeFromTheStandardName)
{
    // Standard1 to Standard6 map to types 0 to 5, one less than their number. An unknown name, a
    // different letter case or an empty setting falls back to type 0, the same as Standard1.
    const std::pair<const char*, int> casi[] = {{"Standard2", 1}, {"Standard3", 2}, {"Standard4", 3}, {"Standard5", 4},
                                                {"Standard6", 5}, {"Standard1", 0}, {"Standard7", 0}, {"standard2", 0},
                                                {"", 0}};
    for (const auto& [nome, tipo] : casi) EXPECT_EQ(TipoComposizioneSeriali(QString::fromLatin1(nome)), tipo) << nome;
}

TEST(TabellaRigaCreazione, OneEntryPerKindAndNoneForOthers)
{
    const struct {
        const char *tipo, *tabella, *documento, *quantita;
    } attesi[] = {
        {"FT", "RIGHE", "CODICEFATTURA", "QUANTITA"},
        {"FCAR", "RIGHEFATTURECAR", "CODICEFATTURA", "QUANTITA"},
        {"DDT", "RIGHEDDT", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
        {"DCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
        {"ORDC", "RIGHEORDC", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
        {"ORDF", "RIGHEORDF", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
        {"CORR", "RCORRISP", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
    };
    // Comparing the sizes catches an entry added to the table without an expected row here, which
    // the loop alone would not notice.
    EXPECT_EQ(TabelleRigheCreazione().size(), std::size(attesi));
    for (const auto& a : attesi) {
        // The kind is passed in lower case with a trailing blank, as in "dcar ", so the lookup has
        // to ignore both.
        const TTabellaRigaCreazione* t = TabellaRigaCreazione(QString::fromLatin1(a.tipo).toLower() + QStringLiteral(" "));
        // Stops the test on a null pointer, since the next checks dereference it.
        ASSERT_NE(t, nullptr) << a.tipo;
        EXPECT_STREQ(t->Tabella, a.tabella);
        EXPECT_STREQ(t->ColonnaDocumento, a.documento);
        EXPECT_STREQ(t->ColonnaQuantita, a.quantita);
    }
    // A kind without a rows table answers null, so callers must test the pointer before using it.
    EXPECT_EQ(TabellaRigaCreazione(QStringLiteral("PREV")), nullptr);
    EXPECT_EQ(TabellaRigaCreazione(QString()), nullptr);
}

TEST(GiacenzaSeriale, TotalRoundsHalvesToEven)
{
    // The second argument is subtracted from the first and the result rounded to 2 decimals. 5.125
    // - 3 = 2.125 goes down to 2.12 and 5.135 - 3 = 2.135 goes up to 2.14: on a half, the even
    // last digit wins.
    EXPECT_DOUBLE_EQ(GiacenzaTotaleSeriale(5.125, 3), 2.12);
    EXPECT_DOUBLE_EQ(GiacenzaTotaleSeriale(5.135, 3), 2.14);
    // A null on either side counts as 0, so a lone second value gives a negative total.
    EXPECT_DOUBLE_EQ(GiacenzaTotaleSeriale(QVariant(), 2), -2);
    EXPECT_DOUBLE_EQ(GiacenzaTotaleSeriale(4, QVariant()), 4);
}

class RigaCreazioneArchivio : public testing_support::ArchivioSerialiRighe {
protected:
    // The context is opened by the first call and kept in ctx_, so the transactions and statements
    // of one test all work on the same database object.
    plat::Database& db()
    {
        if (!ctx_) ctx_ = contesto(utente);
        return (*ctx_)->IBDatabase1;
    }
    TTabXForm** ctx_ = nullptr;
};

TEST_F(RigaCreazioneArchivio, CreatingRowOfAnIncomingNoteAnInvoiceAndADeletedLine)
{
    // The local variable hides the fixture's method of the same name even inside its own
    // initializer, so "this->" is needed to reach the method.
    const qint64 nota = this->nota(true);
    riga(true, nota, 1, QStringLiteral("ART1"), QStringLiteral("Telaio in acciaio"), 4, 2.5);
    const qint64 fattura = vendita(QStringLiteral("S0"), 0, 30);
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO) VALUES ('PREV1', 'PREV')"));
    // Opened after the rows are written, so that what the reads find does not hinge on the
    // transaction's isolation.
    TransazioneLettura tr(&db());
    plat::Statement s(&db(), tr.get());

    // The line name is first resolved to its kind through LINEE, DCAR1 to DCAR, and the kind then
    // decides which rows table is read.
    const TRigaCreazione r = LeggiRigaCreazione(s, QStringLiteral("DCAR1"), nota, 1);
    EXPECT_TRUE(r.Trovata);
    EXPECT_EQ(r.Tipo, "DCAR");
    EXPECT_EQ(r.Descrizione, "Telaio in acciaio");
    ASSERT_TRUE(r.Valore.has_value());
    EXPECT_DOUBLE_EQ(*r.Valore, 2.5);

    // A row of quantity 0 has no unit value.
    const TRigaCreazione zero = LeggiRigaCreazione(s, QStringLiteral("FT1"), fattura, 1);
    EXPECT_TRUE(zero.Trovata);
    EXPECT_EQ(zero.MagazzinoLinea, "1");
    EXPECT_FALSE(zero.Valore.has_value());

    // Three different reasons for the same answer: the row does not exist, the line's kind has no
    // rows table, or the line itself is not in LINEE. In the last case the kind stays empty as
    // well.
    EXPECT_FALSE(LeggiRigaCreazione(s, QStringLiteral("DCAR1"), nota, 2).Trovata);
    EXPECT_FALSE(LeggiRigaCreazione(s, QStringLiteral("PREV1"), 1, 1).Trovata);
    const TRigaCreazione cancellata = LeggiRigaCreazione(s, QStringLiteral("VIA"), nota, 1);
    EXPECT_FALSE(cancellata.Trovata);
    EXPECT_TRUE(cancellata.Tipo.isEmpty());
}

TEST_F(RigaCreazioneArchivio, WarehouseStockSignsEachMovementByItsCausal)
{
    movimento(QStringLiteral("S1"), 1, QStringLiteral("CAR"), 5, QDate(2024, 1, 1));
    movimento(QStringLiteral("S1"), 1, QStringLiteral("SCA"), 2, QDate(2024, 1, 2));
    movimento(QStringLiteral("S1"), 2, QStringLiteral("CAR"), 7, QDate(2024, 1, 2));
    movimento(QStringLiteral("S2"), 1, QStringLiteral("CAR"), 9, QDate(2024, 1, 2));
    TransazioneLettura tr(&db());
    plat::Statement s(&db(), tr.get());
    // 5 loaded less 2 unloaded gives 3. The 7 in warehouse 2 and the 9 of serial S2 must stay out
    // of it.
    EXPECT_DOUBLE_EQ(GiacenzaMagazzinoSeriale(s, QStringLiteral("S1"), QStringLiteral("1")), 3);
    EXPECT_DOUBLE_EQ(GiacenzaMagazzinoSeriale(s, QStringLiteral("S1"), QStringLiteral("2")), 7);
    // A serial without movements and an empty warehouse both give 0 instead of an error.
    EXPECT_DOUBLE_EQ(GiacenzaMagazzinoSeriale(s, QStringLiteral("S3"), QStringLiteral("1")), 0);
    EXPECT_DOUBLE_EQ(GiacenzaMagazzinoSeriale(s, QStringLiteral("S1"), QString()), 0);
}

TEST_F(RigaCreazioneArchivio, BothReadsAtOnceAnswerAsEachAlone)
{
    const qint64 nota = this->nota(true);
    riga(true, nota, 1, QStringLiteral("ART1"), QStringLiteral("Telaio in acciaio"), 4, 2.5);
    const qint64 fattura = vendita(QStringLiteral("S1"), 0, 30);
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO) VALUES ('PREV1', 'PREV')"));
    movimento(QStringLiteral("S1"), 1, QStringLiteral("CAR"), 5.25, QDate(2024, 1, 1));
    movimento(QStringLiteral("S1"), 1, QStringLiteral("SCA"), 2, QDate(2024, 1, 2));
    movimento(QStringLiteral("S1"), 2, QStringLiteral("CAR"), 7, QDate(2024, 1, 2));
    TransazioneLettura tr(&db());
    // Declared after the transaction and therefore destroyed before it, so the statements it keeps
    // go away while the transaction they use still exists.
    TLettureSeriale letture(&db(), tr.get());
    const struct {
        const char* caso;
        const char *seriale, *magazzino, *linea;
        qint64 doc;
        int nRiga;
        double giacenza;
        bool trovata;
        const char* descrizione;
    } casi[] = {
        {"incoming note's row", "S1", "1", "DCAR1", nota, 1, 3.25, true, "Telaio in acciaio"},
        {"invoice row of quantity 0, other warehouse", "S1", "2", "FT1", fattura, 1, 7, true, "Venduto"},
        {"row gone: the stock still read", "S1", "1", "DCAR1", nota, 2, 3.25, false, ""},
        {"kind without rows table", "S1", "1", "PREV1", 1, 1, 3.25, false, ""},
        {"line gone", "S1", "2", "VIA", nota, 1, 7, false, ""},
        {"no line", "S1", "1", "", 0, 0, 3.25, false, ""},
        {"warehouse not a number", "S1", "", "DCAR1", nota, 1, 0, true, "Telaio in acciaio"},
        {"serial without movements", "S9", "1", "DCAR1", nota, 1, 0, true, "Telaio in acciaio"},
    };
    // Each case twice: the second on the statements kept prepared.
    for (int volta = 0; volta < 2; ++volta)
        for (const auto& c : casi) {
            SCOPED_TRACE(c.caso);
            const QString seriale = QString::fromLatin1(c.seriale), magazzino = QString::fromLatin1(c.magazzino),
                          linea = QString::fromLatin1(c.linea);
            // The combined read and the single ones take turns on the same object, so parameters
            // or results left over from one case would show up in the next.
            const TInformazioniSeriale i = letture.Informazioni(seriale, magazzino, linea, c.doc, c.nRiga);
            EXPECT_DOUBLE_EQ(i.GiacenzaMagazzino, c.giacenza);
            EXPECT_EQ(i.Riga.Trovata, c.trovata);
            EXPECT_EQ(i.Riga.Descrizione, QString::fromLatin1(c.descrizione));
            // The same as the two reads one by one.
            const TRigaCreazione r = letture.RigaCreazione(linea, c.doc, c.nRiga);
            EXPECT_DOUBLE_EQ(letture.GiacenzaMagazzino(seriale, magazzino), i.GiacenzaMagazzino);
            EXPECT_EQ(r.Trovata, i.Riga.Trovata);
            EXPECT_EQ(r.Tipo, i.Riga.Tipo);
            EXPECT_EQ(r.MagazzinoLinea, i.Riga.MagazzinoLinea);
            EXPECT_EQ(r.Articolo, i.Riga.Articolo);
            EXPECT_DOUBLE_EQ(r.Quantita, i.Riga.Quantita);
            // Compares the optionals themselves, so two empty values are equal too, as for the
            // invoice row of quantity 0.
            EXPECT_EQ(r.Valore, i.Riga.Valore);
        }
}

TEST_F(RigaCreazioneArchivio, LotIsFoundByTheTripleAndRefusedForAnotherArticle)
{
    EseguiInTransazione(db(), [&](plat::Statement& s) {
        // The same triple with the same article returns the existing lot and its ID. With another
        // article it is reported as AltroArticolo, and no lot is added for it.
        const TLotto nuovo = TrovaOAggiungiLotto(s, {QStringLiteral("L1"), QStringLiteral("2000"), 2024},
                                                 QStringLiteral("ART1"), QString(), QDate(2025, 1, 31));
        EXPECT_EQ(nuovo.Esito, EsitoLotto::Nuovo);
        EXPECT_GT(nuovo.ID, 0);
        const TLotto stesso = TrovaOAggiungiLotto(s, {QStringLiteral("L1"), QStringLiteral("2000"), 2024},
                                                  QStringLiteral("ART1"), QString(), QDate());
        EXPECT_EQ(stesso.Esito, EsitoLotto::Esistente);
        EXPECT_EQ(stesso.ID, nuovo.ID);
        const TLotto altro = TrovaOAggiungiLotto(s, {QStringLiteral("L1"), QStringLiteral("2000"), 2024},
                                                 QStringLiteral("ART9"), QString(), QDate());
        EXPECT_EQ(altro.Esito, EsitoLotto::AltroArticolo);
        // Without supplier or year the triple is another lot.
        const TLotto senza = TrovaOAggiungiLotto(s, {QStringLiteral("L1"), QString(), std::nullopt},
                                                 QStringLiteral("ART9"), QString(), QDate());
        EXPECT_EQ(senza.Esito, EsitoLotto::Nuovo);
        EXPECT_NE(senza.ID, nuovo.ID);
    });
    // Four calls leave two lots: the one of the full triple and the one without supplier and year.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOTTI")), "2");
    // Empty texts, a missing year and an invalid date are all stored as NULL, not as blanks or
    // zero.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOTTI WHERE CODICEFORNITORE IS NULL AND ANNOCREAZIONE IS NULL "
                                 "AND ESTENSIONE IS NULL AND DATASCADENZA IS NULL")),
              "1");
    // The second call found this lot while passing no date, and the expiry given at its creation
    // is still there.
    EXPECT_EQ(val(QStringLiteral("SELECT DATASCADENZA FROM LOTTI WHERE ANNOCREAZIONE = 2024")), "31/01/2025");
}
