// The supplier order's print dialog: its tables and their upgrade, the
// standard filler (paging, second unit, supplier code, pallets, correlated
// customer order), the second layout on size-grid lines, the mail with the
// order's attachments and the opener.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "documents/core/dialogs/Allegati.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "framework/print/Kwel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/report/ReportLayout.h"
#include "printing/notes/tests/StampaDDTProva.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/StOrdFForm.h"
#include "printing/orders/TabelleStampaOrdF.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestoPdf.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// The note archive with the supplier orders, the supplier "FS2"
// "Dell'Orto Srl" (orders@ and main address), articles for the size grid
// and print dialogs on the test user's data module; the report library is
// the recorder of StampaDDTProva.
class StOrdF : public testing_support::StampaDDTProva {
protected:
    // The base fixture comes first because ordiniFornitori and the inserts need its archive. FS2
    // has an apostrophe in its name, doubled here only as SQL quoting, so that the tests can check
    // how a print renders it.
    void SetUp() override
    {
        StampaDDTProva::SetUp();
        ordiniFornitori();
        inst.companyStep(QStringLiteral("StampaOrdF"), [&] {
            sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, CITTA, EMAIL, FAX) VALUES ('FS2', "
                               "'Dell''Orto Srl', 'Via Po', 'Torino', 'orto@prova.it', '011 22')"));
        });
        // The mail test expects its PDF under this folder, since the relative path of
        // PercorsoFilePDFORDF is resolved against TempDir.
        parametro(QStringLiteral("TempDir"), temp.path());
    }
    // The dialogs go before the base fixture because they were built on its data module. The empty
    // opener undoes what RegistraStampaOrdF registers in the last test, so no other test finds it,
    // and the price list is disconnected only if listino() connected it.
    void TearDown() override
    {
        dialoghiF.clear();
        RegistraApertura(FinestreOrdF::StOrdF(), {});
        if (listino_) (*slot())->IBDatabase2.disconnect();
        StampaDDTProva::TearDown();
    }
    // Each dialog is held through its own pointer, so a returned reference stays valid when a
    // later call makes the vector grow. The second layout test relies on this: it opens a standard
    // dialog while still using the first one.
    TStOrdFForm& dialogoF(qint64 id, TLayoutOrdF layout = TLayoutOrdF::Standard)
    {
        dialoghiF.push_back(std::make_unique<TStOrdFForm>(nullptr, QString::number(id), modulo(), layout));
        return *dialoghiF.back();
    }
    // The order 9/C of 03/06/2024 of FS2 with `n` rows of ART1, 2 pieces at 10.
    qint64 ordineF(int n, const QString& numero = QStringLiteral("9/C"))
    {
        // The slash in the number matters to the mail test, where 9/C has to become 9_C in a file
        // name. The type OFB is also the LINEE row that the preview test changes.
        const qint64 id = ordineFornitore(QStringLiteral("OFB"), numero, QDate(2024, 6, 3), QStringLiteral("FS2"));
        for (int k = 1; k <= n; ++k) rigaOrdineFornitore(id, k, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(k), 2, 10);
        rinfresca();
        return id;
    }
    // Sets one value of a setting, for the whole company when u is 0 and for that user otherwise.
    // The old row is deleted first, so a test can set the same name twice, as the correlation test
    // does with "1" and then "0", and still leave a single row.
    void imposta(const QString& nome, const QString& testo, int u = 0)
    {
        // The company-wide row has a NULL user, which an equals sign would not match, hence the
        // separate IS NULL branch.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE %2")
                .arg(nome, u ? QStringLiteral("= %1").arg(u) : QStringLiteral("IS NULL")));
        impostazione(nome, testo, u);
    }
    // The values of an expression over the rows (or headers) of the session
    // the preview filled, in page and line order, "|" between; NULL as "-".
    QString anteprima(TStOrdFForm& d, const QString& espressione, bool testate = false)
    {
        // Clicks the preview and reads the session's table from inside the print request, through
        // the `durante` hook, taking the session code from the request's own tag. If no request is
        // sent the hook does not run and the result is an empty string.
        QString r;
        durante = [&](const QString& testo) {
            const QString s = tag(testo, "CodiceSessione");
            // LIST skips NULLs, so each one is turned into "-" to keep the positions countable. An
            // expression built with || becomes NULL as a whole when one part is NULL, which is why
            // callers wrap optional columns in COALESCE. Headers have no NRIGA and are ordered by
            // page alone.
            r = val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT COALESCE(CAST(%1 AS VARCHAR(300)), '-') AS X FROM %2 "
                                   "WHERE CODICESESSIONE = %3 ORDER BY NPAGINA%4)")
                        .arg(espressione, testate ? d.TabellaStampaTestate : d.TabellaStampaRighe, s,
                             testate ? QString() : QStringLiteral(", NRIGA")));
        };
        d.ButtonAnteprima->click();
        // The hook holds references to this call's locals, so it must be dropped before the
        // function returns; a later print would otherwise use them after their end.
        durante = nullptr;
        return r;
    }
    // The price-list archive with its rows, connected to the dialogs' context.
    void listino(const QStringList& righe)
    {
        // Creates the archive file with the given rows, then points the context's second database
        // at it. The flag is raised only after connect() succeeds, so TearDown does not disconnect
        // an archive that was not opened.
        const QString percorso = inst.companyFolder() + QStringLiteral("listino_ordf.fdb");
        testing_support::CreaListinoProva(percorso, righe);
        TTabXForm* ctx = *slot();
        ctx->IBDatabase2.databaseName = percorso;
        ctx->IBDatabase2.params = testing_support::ParametriArchivioProva();
        ctx->IBDatabase2.connect();
        listino_ = true;
    }
    // Counts a table's columns in Firebird's system tables; a table that does not exist gives 0.
    int colonne(const char* tabella)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'").arg(QLatin1String(tabella)))
            .toInt();
    }

    TempFolder temp;
    std::vector<std::unique_ptr<TStOrdFForm>> dialoghiF;
    bool listino_ = false;
};

// ------------------------------------------------------------------ values

TEST(SecondaUnitaOrdF, TheTagGivesUnitQuantityPriceAndTheDiscountedAmount)
{
    struct Caso {
        const char* note;
        const char *udm, *quantita, *prezzo, *importo;
        bool illeggibile;
    };
    // First case: 8.5 x 3 = 25.5, less 10% is 22.95, less a further 5% is 21.8025. The discounts
    // apply one after the other; a single 15% would give 21.675.
    const Caso casi[] = {
        {"x <UDM2=MT;QUDM2=8,5;PREZZOUNIT_UDM2=3> y", "MT", "8.5", "3", "21.8025", false},
        // A price "0" keeps the row's price and amount, not its unit and quantity.
        {"<UDM2=MT;QUDM2=8,5;PREZZOUNIT_UDM2=0>", "MT", "8.5", "7", "70", false},
        {"nessun tag", "PZ", "10", "7", "70", false},
        // A price without a readable quantity: the row's quantity and amount, told.
        {"<UDM2=KG;QUDM2=;PREZZOUNIT_UDM2=2>", "KG", "10", "2", "70", true},
        {"<UDM2=KG;QUDM2=tre;PREZZOUNIT_UDM2=2>", "KG", "10", "2", "70", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.note);
        // The values after the note are the row's own: unit PZ, quantity 10, price 7, amount 70
        // and discounts 10, 5 and 0. They are what a case falls back on, so a 10, 7 or 70 in the
        // table means the tag did not replace that value.
        const TSecondaUnitaOrdF u = SecondaUnitaOrdF(QLatin1String(c.note), QStringLiteral("PZ"), 10.0, 7.0, 70.0, 10, 5, 0);
        EXPECT_EQ(u.Udm.toString(), QLatin1String(c.udm));
        EXPECT_DOUBLE_EQ(u.Quantita.toDouble(), QString::fromLatin1(c.quantita).toDouble());
        EXPECT_DOUBLE_EQ(u.Prezzo.toDouble(), QString::fromLatin1(c.prezzo).toDouble());
        EXPECT_NEAR(u.Importo.toDouble(), QString::fromLatin1(c.importo).toDouble(), 1e-9);
        EXPECT_EQ(u.QuantitaIllegibile, c.illeggibile);
    }
}

TEST(NumeroPallet, SupplierOrdersRoundThePiecesHalvesToEven)
{
    // 10 x 4 makes 40 pieces a pallet, the divisor behind each expected value below.
    const QString note = QStringLiteral("<CtPerPallet=10><PzPerImballo=4>");
    struct Caso {
        double quantita;
        TQuantitaPallet regola;
        double pallet;   // 0: none
    };
    // Rounding comes before the division. 3.5 rounds to 4 and gives 4/40 = 0.1, 2.5 rounds to the
    // even 2 and gives 0.05, and with the integer part 3.5 becomes 3, or 0.075. 0.4 rounds to no
    // pieces at all.
    for (const Caso& c : {Caso{3.5, TQuantitaPallet::ArrotondataAlPari, 0.1}, Caso{2.5, TQuantitaPallet::ArrotondataAlPari, 0.05},
                          Caso{3.5, TQuantitaPallet::ParteIntera, 0.075}, Caso{0.4, TQuantitaPallet::ArrotondataAlPari, 0},
                          Caso{100, TQuantitaPallet::ArrotondataAlPari, 2.5}}) {
        SCOPED_TRACE(c.quantita);
        const std::optional<double> p = NumeroPallet(true, note, c.quantita, c.regola);
        // With zero pieces the result is an absent value, not a pallet count of 0, so the two have
        // to be told apart here.
        EXPECT_EQ(p.has_value(), c.pallet > 0);
        if (p) EXPECT_DOUBLE_EQ(*p, c.pallet);
    }
}

// ------------------------------------------------------------------ tables

TEST_F(StOrdF, AnOlderHeaderIsBroughtUpToDateAndTheRowsTableKept)
{
    // An older header table: it has no FILEQRCODE column and its NDOCUMENTO holds 8 characters.
    // Both differences must be gone once a dialog has been built.
    sql(QStringLiteral("CREATE TABLE ST_ORDF_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NDOCUMENTO VARCHAR(8), "
                       "CONSTRAINT ST_ORDF_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))"));
    sql(QStringLiteral("CREATE TABLE ST_ORDF_R (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, "
                       "DESCRIZIONE VARCHAR(50), CONSTRAINT ST_ORDF_R_PK PRIMARY KEY (CODICESESSIONE, NPAGINA, NRIGA))"));
    rinfresca();
    // Building the dialog is enough to upgrade the tables; nothing is printed here. The upgrade
    // must also be silent, so no message may have been shown.
    dialogoF(ordineF(1));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ST_ORDF_T' AND "
                                 "RDB$FIELD_NAME = 'FILEQRCODE'")),
              QStringLiteral("1"));
    // RDB$RELATION_FIELDS only names the field's source, so the length has to be read from
    // RDB$FIELDS. The column must have grown from 8 to 12 characters.
    EXPECT_EQ(val(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                 "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'ST_ORDF_T' AND R.RDB$FIELD_NAME = 'NDOCUMENTO'")),
              QStringLiteral("12"));
    // The rows table keeps the four columns it was created with, although it is as reduced as the
    // header was.
    EXPECT_EQ(colonne("ST_ORDF_R"), 4);
}

TEST_F(StOrdF, TheSecondLayoutHasItsFileTablesRowsAndForcedOptionsAndNoArchive)
{
    TempFolder archivio;
    // The PDF archive is switched on with a real folder, so that the missing GeneraPDFStorico tag
    // further down is due to the second layout and not to a missing setting.
    sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (7, '%1')").arg(archivio.path()));
    imposta(QStringLiteral("AbilitaGenPDFOrdF"), QStringLiteral("1"));
    imposta(QStringLiteral("IDPercorsoPDFOrdF"), QStringLiteral("7"));
    imposta(QStringLiteral("ReportStampa2ORDF"), QStringLiteral("ORDFTG"));
    imposta(QStringLiteral("NumeroRigheORDF2PerPagina"), QStringLiteral("7"), utente);
    // Each option starts at the opposite of what the second layout forces: four at 1 and
    // NascondiCodice2StOrdF at 0. Equal starting values would let the checks pass without any
    // forcing.
    for (const char* k : {"MettiPrezziORDF", "NascondiIntestazioneORDF", "MettiUbicazioniORDF", "NascondiCodiceStOrdF"})
        imposta(QLatin1String(k), QStringLiteral("1"), utente);
    imposta(QStringLiteral("NascondiCodice2StOrdF"), QStringLiteral("0"), utente);
    rinfresca();
    const qint64 id = ordineF(2);
    TStOrdFForm& d = dialogoF(id, TLayoutOrdF::Secondo);
    // ReportStampa2ORDF gives only the file's base name. The folder is that of the standard
    // layout's report, found by opening a standard dialog on the same order, and .LST is added.
    EXPECT_EQ(d.PercorsoReport, QFileInfo(dialogoF(id).PercorsoReport).path() + QStringLiteral("/ORDFTG.LST"));
    EXPECT_EQ(d.RighePerPagina, 7);
    EXPECT_EQ(d.TabellaStampaTestate, QStringLiteral("ST_ORDF_2_T"));
    EXPECT_EQ(d.TabellaStampaRighe, QStringLiteral("ST_ORDF_2_R"));
    // One header row with the three flags joined, each 0 in spite of the stored 1. A second page
    // would show as another "|000".
    EXPECT_EQ(anteprima(d, QStringLiteral("METTIPREZZI || METTIUBICAZIONI || NASCONDIINTESTAZIONE"), true), QStringLiteral("000"));
    ASSERT_FALSE(richieste.isEmpty());
    EXPECT_FALSE(richieste.back().contains(QStringLiteral("GeneraPDFStorico")));
    EXPECT_EQ(tag(richieste.back(), "TabellaRighe"), QStringLiteral("ST_ORDF_2_R"));
    // The settings are read back after closing, in the order of the list: the stored 1,1,1,1,0 has
    // become 0,0,0,0,1, so the forced options replace the user's earlier choices.
    d.close();
    QStringList salvati;
    for (const char* k : {"MettiPrezziORDF", "NascondiIntestazioneORDF", "MettiUbicazioniORDF", "NascondiCodiceStOrdF",
                          "NascondiCodice2StOrdF"})
        salvati << modulo()->ValoreTabX(QLatin1String(k), true);
    EXPECT_EQ(salvati.join(QLatin1Char(',')), QStringLiteral("0,0,0,0,1"));
}

// ------------------------------------------------------------------ standard filler

TEST_F(StOrdF, FourteenRowsAtSixAPageFillThreePages)
{
    // 14 rows at 6 a page need 3 pages, that is 18 places, so the last page gets 4 blank rows.
    TStOrdFForm& d = dialogoF(ordineF(14));
    d.EditRighePerPag->setValue(6);
    d.RighePerPagina = 6;
    EXPECT_EQ(anteprima(d, QStringLiteral("NPAGINA"), true), QStringLiteral("1|2|3"));
    // NRIGA restarts at 1 on each page. The blank rows 3 to 6 of page 3 carry a single space as
    // description and not NULL, which would have turned the whole entry into "-".
    EXPECT_EQ(anteprima(d, QStringLiteral("NPAGINA || ':' || NRIGA || ':' || DESCRIZIONE")),
              QStringLiteral("1:1:Riga 1|1:2:Riga 2|1:3:Riga 3|1:4:Riga 4|1:5:Riga 5|1:6:Riga 6|"
                             "2:1:Riga 7|2:2:Riga 8|2:3:Riga 9|2:4:Riga 10|2:5:Riga 11|2:6:Riga 12|"
                             "3:1:Riga 13|3:2:Riga 14|3:3: |3:4: |3:5: |3:6: "));
}

TEST_F(StOrdF, TheHeaderPrintsTheDescriptionsOfItsCodesAndTheCarrierInItsOwnColumn)
{
    // The order stores only the codes V1 and CT, and the header must print their descriptions.
    // AGENTE is checked as well, because the carrier must not land in the agent's column, which
    // stays NULL.
    const qint64 id = ordineF(1);
    sql(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V1', 'Corriere Nord')"));
    sql(QStringLiteral("INSERT INTO CAUTRAS (CODICE, DESCRIZIONE) VALUES ('CT', 'Conto visione')"));
    sql(QStringLiteral("UPDATE ORDF SET VETTORE = 'V1', CAUSALETRASPORTO = 'CT' WHERE ID = %1").arg(id));
    rinfresca();
    TStOrdFForm& d = dialogoF(id);
    EXPECT_EQ(anteprima(d, QStringLiteral("DESCRIZIONEVETTORE || '|' || CAUSALETRASPORTO || '|' || COALESCE(AGENTE, '-')"), true),
              QStringLiteral("Corriere Nord|Conto visione|-"));
}

TEST_F(StOrdF, RowsPrintTheSecondUnitTheSuppliersCodeThePalletsAndTheSupplier)
{
    const QDate oggi = QDate::currentDate();
    auto data = [](const QDate& d) { return QStringLiteral("'") + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''); };
    // ART1: a row ending today (not valid), then one starting today.
    listino({QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, DATAINIZIOVALIDITA, DATAFINEVALIDITA) "
                            "VALUES (1, 'ART1', 'FS2', 'SCADUTO', NULL, %1)").arg(data(oggi)),
             QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, DATAINIZIOVALIDITA, DATAFINEVALIDITA) "
                            "VALUES (2, 'ART1', 'FS2', 'DA-OGGI', %1, NULL)").arg(data(oggi))});
    impostazione(QStringLiteral("AbilitaTagBrivon"), QStringLiteral("1"));
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = '<CtPerPallet=10><PzPerImballo=4>' WHERE CODICE = 'ART1'"));
    const qint64 id = ordineF(3);
    // Row 1 has a complete tag, two discounts and a code of its own. The price list's code wins
    // over PROPRIO until ModalitaStCod2OrdF is set at the end of the test.
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = '<UDM2=MT;QUDM2=8,5;PREZZOUNIT_UDM2=3>', SCONTO = 10, SCONTO2 = 5, "
                       "CODICEARTICOLOCLIFOR = 'PROPRIO' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = 100 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    sql(QStringLiteral("UPDATE RIGHEORDF SET NOTE = '<UDM2=KG;PREZZOUNIT_UDM2=2>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    rinfresca();
    TStOrdFForm& d = dialogoF(id);
    // Three rows at 3 a page leave no blank rows, so the expected text holds the order's rows
    // alone.
    d.EditRighePerPag->setValue(3);
    d.RighePerPagina = 3;
    // Pallets count the row's own pieces, not the second unit: row 1 prints 8.5 MT but its 2
    // pieces give 2/40 = 0.05, and row 2 gives 100/40 = 2.50. Row 3 takes unit and price from its
    // tag and keeps its quantity 2 and amount 20; the amount is not recomputed as 2 x 2.
    EXPECT_EQ(anteprima(d, QStringLiteral("COALESCE(UDM, '-') || '/' || QUANTITAINCIFRE || '/' || PREZZOUNITARIO || '/' || IMPORTO || '/' || "
                                          "COALESCE(CODICEARTICOLOCLIFOR, '-') || '/' || COALESCE(NUMEROPALLET, '-')")),
              QStringLiteral("MT/8.5000/3.000000/21.8025/DA-OGGI/0.05|-/100.0000/10.000000/20.0000/DA-OGGI/2.50|"
                             "KG/2.0000/2.000000/20.0000/DA-OGGI/0.05"));
    // The third row's tag has a price and no quantity: named in a warning.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("righe 3:"))) << messaggi.texts().front().toStdString();
    // The apostrophe of the stored name is printed as an acute accent, while the code and the
    // number come through unchanged.
    EXPECT_EQ(anteprima(d, QStringLiteral("RAGSOC || '|' || CODICECLIENTE || '|' || NDOCUMENTO"), true), QStringLiteral("Dell´Orto Srl|FS2|9/C"));
    // The rows' own code when the company says so.
    imposta(QStringLiteral("ModalitaStCod2OrdF"), QStringLiteral("1"));
    rinfresca();
    EXPECT_EQ(anteprima(d, QStringLiteral("CODICEARTICOLOCLIFOR")).section(QLatin1Char('|'), 0, 0), QStringLiteral("PROPRIO"));
}

TEST_F(StOrdF, ASerialBoundToACustomerOrderPrintsItsNumberAndCustomer)
{
    const qint64 id = ordineF(2);
    // The serial S52 is the only link between the two documents: it is set on the first supplier
    // row here and on the customer order's row below.
    sql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = 'S52' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C52', 'Rossi')"));
    const qint64 oc = ordine(QStringLiteral("ORD"), QStringLiteral("52"), QDate(2024, 5, 1), QStringLiteral("C52"));
    rigaOrdine(oc, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 2, 10);
    sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = 'S52' WHERE CODICEDOCUMENTO = %1").arg(oc));
    rinfresca();
    // With the setting on, row 1 prints the customer order's number and the customer's name,
    // "52-Rossi", and row 2, without a serial, stays NULL. With it off both stay NULL though the
    // serials still match.
    for (const auto& [abilita, atteso] : {std::pair{"1", "52-Rossi|-"}, std::pair{"0", "-|-"}}) {
        SCOPED_TRACE(abilita);
        imposta(QStringLiteral("AbilitaCorrelazioniOrdFor"), QLatin1String(abilita));
        rinfresca();
        TStOrdFForm& d = dialogoF(id);
        d.RighePerPagina = 2;
        EXPECT_EQ(anteprima(d, QStringLiteral("RAGSOCCLICORRELATO")), QLatin1String(atteso));
    }
}

// ------------------------------------------------------------------ second layout

TEST_F(StOrdF, TheSecondLayoutPrintsOneLinePerArticleOnItsSizes)
{
    // GIACCA has three sizes and no operative set, so it prints on the plain ladder.
    for (const char* e : {"385", "390", "400"})
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), 'GIACCA', '%1', 'Giacca', 'Lana')").arg(QLatin1String(e)));
    // The two sizes of MISTA name different operative sets, TG1 and TG2. That is an anomaly of the
    // article itself: the order holds only size 380 and the warning still comes.
    for (const auto& [e, s] : {std::pair{"380", "TG1"}, std::pair{"390", "TG2"}})
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, CLASSIFICAZIONE5) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), 'MISTA', '%1', 'Mista', '%2')").arg(QLatin1String(e), QLatin1String(s)));
    const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0011"), QDate(2024, 6, 3), QStringLiteral("FS2"));
    int n = 0;
    // Adds a row and then sets its size in a second statement, an empty size being stored as NULL.
    // The counter is shared by the calls, so the order of the calls gives the row numbers.
    auto riga = [&](const char* codice, const char* est, double q) {
        rigaOrdineFornitore(id, ++n, QLatin1String(codice), QStringLiteral("Capo"), q, 10);
        sql(QStringLiteral("UPDATE RIGHEORDF SET ESTENSIONECODICE = NULLIF('%1', '') WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                .arg(QLatin1String(est))
                .arg(id)
                .arg(n));
    };
    // The lines come in article-code order, whatever the rows' order.
    riga("MISTA", "380", 1);
    riga("GIACCA", "385", 2);
    riga("GIACCA", "390", 3.6);
    riga("GIACCA", "400", 1);
    riga("STRANA", "XL", 4);
    rinfresca();
    imposta(QStringLiteral("ReportStampa2ORDF"), QStringLiteral("ORDFTG"));
    rinfresca();
    TStOrdFForm& d = dialogoF(id, TLayoutOrdF::Secondo);
    // GIACCA's lowest size 385 starts the ladder at 380, so 385 is slot 2, 390 slot 3 and 400 slot
    // 5. The 3.6 pieces print as 3 in their slot but count whole in the total: 2 + 3.6 + 1 = 6,6.
    // "401" is label 40 followed by 1 piece. STRANA's size is no number, so it has a total and no
    // slots.
    EXPECT_EQ(anteprima(d, QStringLiteral("CODICEARTICOLO || ':' || COALESCE(TAGLIA01, '') || ',' || COALESCE(T02, '') || ',' || "
                                          "COALESCE(T03, '') || ',' || COALESCE(TAGLIA05, '') || COALESCE(T05, '') || ':' || "
                                          "COALESCE(TAGLIA24, '') || ':' || TOTALEPEZZI")),
              QStringLiteral("GIACCA:38,2,3,401:1/2:6,6|MISTA:38,,,40:1/2:1|STRANA:,,,::4"));
    // The anomalies in one warning at the end.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(messaggi.texts().front(),
              QStringLiteral("Attenzione sono state rilevate delle anomalie:\n"
                             "- \"MISTA\": Articolo con taglia operativa non omogenea per le varie numerate\n"
                             "- \"STRANA\": Controllare il range taglie inserite nel documento\n"));
}

// ------------------------------------------------------------------ mail and opener

// The order exported as PDF through the report library itself: the
// supplier with its street, and the prices only with "Metti prezzi".
TEST_F(StOrdF, TheExportedOrderShowsTheSuppliersStreetAndPricesOnlyWhenAsked)
{
    ASSERT_TRUE(QFile::copy(cartellaBin() + QStringLiteral("/Kwel.so"), inst.programFolder() + QStringLiteral("Kwel.so")));
    // The recorder is replaced by the real library entry, for which Kwel.so was copied into the
    // program folder just above. Without both steps no PDF would be written.
    InvioStampaSostituibile() = [](int utente, const QString& testo) { return ChiamaShowKwel11UniFormD(utente, 0, testo); };
    const TempFolder uscita;
    imposta(QStringLiteral("ExportPDFPercorsoPDF"), uscita.path());
    imposta(QStringLiteral("ExportPDFNomePDF"), QStringLiteral("ordine.pdf"));
    const qint64 id = ordineF(1);
    // 2 pieces at 12.34 make 24.68. Neither figure occurs elsewhere in the order, so finding one
    // in the PDF's text shows that prices were printed.
    sql(QStringLiteral("UPDATE RIGHEORDF SET PREZZOUNITARIO = 12.34, IMPORTO = 24.68 WHERE CODICEDOCUMENTO = %1").arg(id));
    rinfresca();
    for (const bool prezzi : {false, true}) {
        SCOPED_TRACE(prezzi ? "with prices" : "without prices");
        TStOrdFForm& d = dialogoF(id);
        plat::report::ReportLayout modello;
        modello.headings = {QStringLiteral("Fornitore: {RAGSOC} - {INDIRIZZO} {CITTA}")};
        modello.columns = {{QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), 60, 0},
                           {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("Quantita"), 25, 2, 2},
                           {QStringLiteral("PREZZOUNITARIO"), QStringLiteral("Prezzo"), 25, 2, 2},
                           {QStringLiteral("IMPORTO"), QStringLiteral("Importo"), 25, 2, 2}};
        // Columns 2 and 3 are price and amount. Their condition reads the header's METTIPREZZI,
        // which the dialog fills from its check box, so the same layout serves both passes.
        for (size_t c : {size_t(2), size_t(3)}) modello.columns[c].condition = QStringLiteral("METTIPREZZI='1'");
        // The report path may be relative, and then it starts at the program folder. The layout
        // must be saved where the library will look for it.
        const QString layout = QFileInfo(d.PercorsoReport).isRelative() ? inst.programFolder() + d.PercorsoReport : d.PercorsoReport;
        QDir().mkpath(QFileInfo(layout).path());
        ASSERT_TRUE(modello.save(layout)) << layout.toStdString();
        // The file of the previous pass is removed first; otherwise the existence check would
        // accept it even if the second export wrote nothing.
        QFile::remove(uscita.file(QStringLiteral("ordine.pdf")));
        d.CheckMettiPrezzi->setChecked(prezzi);
        messaggi.clear();
        d.ButtonExportPDF->click();
        ASSERT_TRUE(QFileInfo::exists(uscita.file(QStringLiteral("ordine.pdf")))) << messaggi.texts().join('|').toStdString();
        const QString testo = testing_support::TestoPdf(uscita.file(QStringLiteral("ordine.pdf")));
        EXPECT_TRUE(testo.contains(QStringLiteral("Fornitore: Dell'Orto Srl - Via Po Torino")) ||
                    testo.contains(QString::fromUtf8("Fornitore: Dell´Orto Srl - Via Po Torino")))
            << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Riga 1"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("2,00"))) << testo.toStdString();
        // Titles and figures are tested together: with prices all four texts must be there,
        // without them none, so an empty column with its heading would fail too.
        for (const char* t : {"12,34", "24,68", "Prezzo", "Importo"})
            EXPECT_EQ(testo.contains(QLatin1String(t)), prezzi) << t << "\n" << testo.toStdString();
    }
}

TEST_F(StOrdF, TheMailTakesTheAttachmentsButTheArchivedPdfAndNamesItsFile)
{
    conto();
    TempFolder archivio;
    sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (7, '%1')").arg(archivio.path()));
    imposta(QStringLiteral("AbilitaGenPDFOrdF"), QStringLiteral("1"));
    imposta(QStringLiteral("IDPercorsoPDFOrdF"), QStringLiteral("7"));
    imposta(QStringLiteral("PercorsoParPDFOrdF"), QStringLiteral("Ordini"));
    imposta(QStringLiteral("StOrdF_AggiungiAllegati"), QStringLiteral("1"), utente);
    imposta(QStringLiteral("PercorsoFilePDFORDF"), QStringLiteral("Pdf"));
    imposta(QStringLiteral("NomeFilePDFORDF"), QStringLiteral("OrdineFornitore.pdf"));
    imposta(QStringLiteral("AggNumDataNomeFilePDFOrdF"), QStringLiteral("1"));
    const qint64 id = ordineF(1);
    // The first attachment has the folder and name of the order's own archived PDF and must be
    // left out of the mail; the second, directly under the base folder, must go with it.
    for (const auto& [nriga, parziale, nome] : {std::tuple{1, "'Ordini/FS2'", "OrdF2024_9_C.pdf"}, std::tuple{2, "NULL", "listino.pdf"}}) {
        sql(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, TIPO) VALUES "
                           "(GEN_ID(IDDOCESTERNICOUNTER, 1), 7, %1, '%2', 2)").arg(QLatin1String(parziale), QLatin1String(nome)));
        // GEN_ID with a step of 0 reads the counter without moving it, so the link points to the
        // document inserted just before. Another insert in between would break the pair.
        sql(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) VALUES "
                           "(GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), GEN_ID(IDDOCESTERNICOUNTER, 0), %1, 'OrdF', %2)").arg(nriga).arg(id));
    }
    rinfresca();
    TAllegatiForm allegati(nullptr, slot());
    allegati.SettaDocumento(int(id), QStringLiteral("OrdF"), QString(), QStringLiteral("FS2"), QString());
    TStOrdFForm& d = dialogoF(id);
    d.FormAllegati = &allegati;
    d.ButtonMailConPdf->click();
    ASSERT_EQ(richieste.size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QString r = richieste.front();
    EXPECT_EQ(tag(r, "IndirizzoMail"), QStringLiteral("orto@prova.it"));
    EXPECT_EQ(tag(r, "FileExportArray"), QDir(archivio.path()).filePath(QStringLiteral("listino.pdf")));
    // The number and date are added to the configured name, with the slashes of 9/C and 03/06/2024
    // turned into underscores because a slash would separate folders.
    EXPECT_EQ(tag(r, "FileExport"), QDir(temp.path()).filePath(QStringLiteral("Pdf/OrdineFornitore_9_C_03_06_2024.pdf")));
    EXPECT_EQ(tag(r, "TitoloStampa"), QStringLiteral("Stampa ordine fornitore"));
    // Without the window no attachment goes.
    d.FormAllegati = nullptr;
    d.ButtonMailConPdf->click();
    EXPECT_FALSE(richieste.back().contains(QStringLiteral("FileExportArray")));
}

TEST_F(StOrdF, CopiesOfTheSpreadsheetMailAndThePreviewsMark)
{
    const qint64 id = ordineF(1);
    parametro(QStringLiteral("NCopieOrdF"), QStringLiteral("2"));
    // Two copies are configured. The unattended mail sends one request per copy, the interactive
    // one a single request whatever the setting.
    for (bool interattivo : {false, true}) {
        SCOPED_TRACE(interattivo);
        TStOrdFForm& d = dialogoF(id);
        d.ModoInterattivo = interattivo;
        d.ButtonMailConXls->click();
        EXPECT_EQ(richieste.size(), interattivo ? 1 : 2);
        richieste.clear();
    }
    // A preview marks the order only where its line says exactly 1.
    for (const auto& [vis, marca] : {std::pair{"0", "0"}, std::pair{"1", "1"}, std::pair{"2", "0"}}) {
        SCOPED_TRACE(vis);
        // The mark is cleared before each case, since the case "1" sets it and the following "2"
        // would otherwise find it already there.
        sql(QStringLiteral("UPDATE ORDF SET STAMPATO = '0' WHERE ID = %1").arg(id));
        sql(QStringLiteral("UPDATE LINEE SET DISABILITASTSUVIS = %1 WHERE NOME = 'OFB'").arg(QLatin1String(vis)));
        rinfresca();
        dialogoF(id).ButtonAnteprima->click();
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDF WHERE ID = %1").arg(id)), QLatin1String(marca));
    }
}

TEST_F(StOrdF, TheEditorsOpenerPrintsWithTheCopiesGiven)
{
    const qint64 id = ordineF(1);
    RegistraStampaOrdF();
    TRichiestaApertura r;
    // The request takes the address of a module pointer, so this local has to live until the
    // opener has returned.
    TDataModuleBase* m = modulo();
    r.SlotModulo = &m;
    r.Modo = QStringLiteral("Stampa");
    r.Codice = QString::number(id);
    r.Valori[QStringLiteral("NCopie")] = QStringLiteral("2");
    // The opener prints by itself, with no dialog for the user: NCopie 2 gives two requests, and a
    // real print marks the order as printed, whatever its line says about previews.
    Apertura(FinestreOrdF::StOrdF())(r);
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(richieste.size(), 2);
    EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM ORDF WHERE ID = %1").arg(id)), QStringLiteral("1"));
}

} // namespace
