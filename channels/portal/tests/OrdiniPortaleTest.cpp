// Portal sessions turned into customer orders on a temporary archive: the
// order series of a warehouse, the confirmation of a session with its
// header, rows and status, all or nothing, and the cancellation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "automation/data/SchemaSimulazioni.h"
#include "channels/data/SchemaPortale.h"
#include "channels/portal/OrdiniPortale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// Lives in the global namespace beside QString, so googletest finds it by argument-dependent
// lookup and prints a failed comparison as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A temporary archive where warehouse 1 takes orders on series ORD and warehouse 2 owns series
// ORDB. Context and form are made on first use, so a test can write its rows before the form reads
// them.
class OrdiniPortaleTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("OrdiniPortale"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaPortale(s);
            DichiaraSchemaSimulazioni(s);
            inst.applyCompanySchema(s);
        });
        // MAGAZZINOCOLLEGATO ties ORDB to warehouse 2: the clash the refusal test needs when it
        // confirms a session of warehouse 1 on this series.
        sql("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')");
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('ORDB', 'ORDC', 4, 2)");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('ORDBV', 'ORDB', 'Ordine B', 'C', '1')");
        sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO) VALUES ('ORD', 'ORDV', 1)");
        for (const char* b : {"B0001", "B0002"})
            sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, PRESENTE) VALUES "
                               "(GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', 'ART3', 1)")
                    .arg(QLatin1String(b)));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), inst.companyFolder());
    }

    // A test that changes a setting calls portale_.reset() first; the next call here then builds a
    // new form on the same context.
    TOrdiniPortaleForm& portale()
    {
        if (!ctx_) ctx_ = contesto(utente);
        if (!portale_) portale_ = std::make_unique<TOrdiniPortaleForm>(nullptr, ctx_);
        return *portale_;
    }
    // A waiting session of warehouse 1 by agent 4, with its notes and
    // portal number; its barcodes by barcode().
    void sessione(int id, int magazzino = 1)
    {
        // RIFIDORDCONFERMA is left out, so stato() starts at "CONFERMA AGE/0". The doubled quote
        // is one apostrophe in the stored note, and the order is later expected to hold it as an
        // acute accent.
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, IDAGENTE, CODDEST, DATAORAORDINE, NOTEORDINE, "
                           "NUMEROORDINE, INFO3) VALUES (%1, 'CONFERMA AGE', %2, 4, '1000', '2026-12-30 10:15:00', "
                           "'consegna all''ingresso', '55', 'rif. agente')")
                .arg(id)
                .arg(magazzino));
    }
    void barcode(int sessione, const char* codice, int stato, const char* prezzo = "NULL")
    {
        // The price goes into the statement as bare text: the default NULL stores no price, while
        // "12.5" becomes a number. Codes are quoted, so they must not hold an apostrophe.
        sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS, QUANTITA, "
                           "PREZZOUNITARIO) VALUES (GEN_ID(P_STOINSCAR, 1), %1, '%2', %3, 1, %4)")
                .arg(sessione)
                .arg(QLatin1String(codice))
                .arg(stato)
                .arg(QLatin1String(prezzo)));
    }
    bool conferma(int id, const QString& cliente = QStringLiteral("1000"), const QString& esterno = QStringLiteral("123"),
                  int magazzino = 1)
    {
        return portale().ConfermaOrdineFunc(QString::number(id), QString::number(magazzino), cliente, esterno,
                                            QStringLiteral("DOC-9"), QStringLiteral("28/12/2026"), QString(), QString(),
                                            QString());
    }
    // The context's main transaction is a snapshot: a new one sees what the
    // test wrote since.
    void nuovaVista()
    {
        // May run before portale() has been called, so it makes the context itself.
        if (!ctx_) ctx_ = contesto(utente);
        (*ctx_)->IBTransaction1.restart();
    }
    // COALESCE is needed because joining a null gives null in SQL, which would hide the status
    // too. val() does not see what the form has yet to commit, and the cancellation test relies on
    // that.
    QString stato(int id) { return val(QStringLiteral("SELECT STATUS || '/' || COALESCE(RIFIDORDCONFERMA, 0) FROM P_ORDINI WHERE IDSESSIONE = %1").arg(id)); }

    warf::TTabXForm** ctx_ = nullptr;
    std::unique_ptr<TOrdiniPortaleForm> portale_;
};

// The series choice for each content of LINEEORDINI: the rows of warehouse
// 3, the warehouse, nature, simulation and origin asked; "series/type".
TEST_F(OrdiniPortaleTest, TheSeriesOfAWarehouseFollowsNatureAndOrigin)
{
    sql("INSERT INTO SIMULAEVASIONIAT (ID, LINEASIMULAZIONE) VALUES (40, 'SIM')");
    // The expected values show the rule. Origin WEB picks its own row, S2/T2; origin ALTRA has
    // none and falls back to S1/T1, the one row without origin. With two such rows the choice is
    // ambiguous and both results stay empty, shown as "/". Without a nature the row without origin
    // comes first, then a row that stands alone.
    struct Caso {
        const char* nome;
        std::vector<const char*> righe;  // "LINEA TIPODOC ORIGINE" ('-': none)
        const char *magazzino, *natura, *simulazione, *origine, *atteso;
    } casi[] = {
        {"origin series matches", {"S1 T1 -", "S2 T2 WEB"}, "3", "WEBZQF", "", "WEB", "S2/T2"},
        {"no match, one row without origin", {"S1 T1 -", "S2 T2 WEB"}, "3", "WEBZQF", "", "ALTRA", "S1/T1"},
        {"no match, two rows without origin", {"S1 T1 -", "S3 T3 -", "S2 T2 WEB"}, "3", "WEBZQF", "", "ALTRA", "/"},
        {"origin from the simulation", {"S1 T1 -", "S2 T2 SIM"}, "3", "SIMULA RAPIDO", "40", "", "S2/T2"},
        {"nature without origin nor simulation", {"S1 T1 -", "S2 T2 SIM"}, "3", "SIMULA RAPIDO", "", "", "/"},
        {"no nature: the row without origin", {"S2 T2 WEB", "S1 T1 -"}, "3", "", "", "", "S1/T1"},
        {"no nature: else the only row", {"S2 T2 WEB"}, "3", "", "", "", "S2/T2"},
        {"no nature, two rows with origin", {"S2 T2 WEB", "S3 T3 SIM"}, "3", "", "", "", "/"},
        {"an empty warehouse is 1", {}, "", "", "", "", "ORD/ORDV"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Cases must not inherit rows. Warehouse 1 keeps its row from SetUp(), which the last case
        // needs.
        sql("DELETE FROM LINEEORDINI WHERE MAGAZZINO = 3");
        for (const char* r : c.righe) {
            // "S2 T2 WEB" gives series S2, type T2 and origin 'WEB' in quotes; a dash gives the
            // bare word NULL, so that the column is null and not a text.
            const QStringList p = QString::fromLatin1(r).split(QLatin1Char(' '));
            sql(QStringLiteral("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('%1', '%2', 3, %3)")
                    .arg(p[0], p[1], p[2] == QLatin1String("-") ? QStringLiteral("NULL") : QLatin1Char('\'') + p[2] + QLatin1Char('\'')));
        }
        QString tipo, linea;
        // Must follow the inserts: in the old snapshot the form would still see the rows of the
        // previous case.
        nuovaVista();
        portale().CalcolaLineeOrdini(QString::fromLatin1(c.magazzino), QString::fromLatin1(c.natura),
                                     QString::fromLatin1(c.simulazione), QString::fromLatin1(c.origine), tipo, linea);
        EXPECT_EQ(linea + QLatin1Char('/') + tipo, QString::fromLatin1(c.atteso));
    }
}

TEST_F(OrdiniPortaleTest, ASessionBecomesAnOrderOfItsActiveBarcodes)
{
    sessione(7);
    barcode(7, "B0001", 1, "12.5");
    barcode(7, "B0002", 0, "9");
    sessione(8);
    plat::ScriptedMessages messaggi;
    // No nuovaVista() is needed: the context is first made inside this call, after both sessions
    // are written.
    ASSERT_TRUE(conferma(7));
    // Copied because the second confirmation below gives IdOrdineGenerato a new value.
    const QString id = portale().IdOrdineGenerato;
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(messaggi.shown().empty());
    // One null field would make the whole joined text null, so this comparison also proves that
    // each field was filled.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO || '|' || CODICECLIENTE || '|' || AGENTE || '|' || "
                                 "RIFIDWEB || '|' || RIFNUMWEB || '|' || RIFDATAWEB || '|' || NOTE || '|' || INFO1 || '|' || "
                                 "NUMEROORDINECLI || '|' || DATAORDINECLI || '|' || INFO3 FROM ORDC WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("ORD|ORDV|1000|4|7|55|2026-12-30 10:15:00.0000|consegna all´ingresso|123|DOC-9|2026-12-28|"
                             "rif. agente"));
    // B0002 has status 0 and must give no row; LIST would show it after a semicolon. For B0001 the
    // amount is quantity 1 by price 12.5, read back with four decimals.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ' ' || CODICEARTICOLO || ' ' || DESCRIZIONE || ' ' || QUANTITAINCIFRE "
                                 "|| ' ' || SERIALE || ' ' || PREZZOUNITARIO || ' ' || IMPORTO, ';') FROM RIGHEORDC WHERE "
                                 "CODICEDOCUMENTO = %1")
                      .arg(id)),
              QStringLiteral("1 ART3 Articolo tre 1.0000 B0001 12.5000 12.5000"));
    EXPECT_EQ(stato(7), QStringLiteral("AUTORIZZATO/") + id);

    // Without barcodes: a header without rows.
    ASSERT_TRUE(conferma(8));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(portale().IdOrdineGenerato)),
              QStringLiteral("0"));
    EXPECT_EQ(stato(8), QStringLiteral("AUTORIZZATO/") + portale().IdOrdineGenerato);
}

// Refusals before anything is written, and a failing row that takes the
// order header away with it.
TEST_F(OrdiniPortaleTest, ARefusedOrFailedConfirmationLeavesNoOrder)
{
    sessione(7);
    barcode(7, "B0001", 1);
    const QString ordini = val("SELECT COUNT(*) FROM ORDC");
    plat::ScriptedMessages messaggi;

    // With this setting a customer without CODIVAABITUALE is refused. The code stays null to the
    // end of the test: it is the deletion from TABX that lets the later tries past this check.
    impostazione(QStringLiteral("WEBMODALITASTOREORDINI"), QStringLiteral("1"), utente);
    sql("UPDATE CLIENTI SET CODIVAABITUALE = NULL WHERE CODICE = '1000'");
    // A new form and a new snapshot, so that nothing read before the change is still in use.
    portale_.reset();
    nuovaVista();
    EXPECT_FALSE(conferma(7));
    sql("DELETE FROM TABX WHERE NOME = 'WEBMODALITASTOREORDINI'");

    impostazione(QStringLiteral("WEBLINEABORDINI"), QStringLiteral("ORDB"), utente);
    impostazione(QStringLiteral("WEBTIPOBORDINI"), QStringLiteral("ORDBV"), utente);
    portale_.reset();
    nuovaVista();
    // Set after the reset, since the mode belongs to the form and a rebuilt one would not keep it.
    portale().Modo = TOrdiniPortaleForm::ModoLinea::B;
    EXPECT_FALSE(conferma(7));
    portale().Modo = TOrdiniPortaleForm::ModoLinea::Standard;

    EXPECT_FALSE(conferma(7, QStringLiteral("1000"), QStringLiteral("12A")));

    // The trigger refuses rows only, so the confirmation gets past its checks and breaks off half
    // way.
    sql("CREATE EXCEPTION E_PROVA 'riga rifiutata'");
    sql("CREATE TRIGGER T_PROVA FOR RIGHEORDC BEFORE INSERT AS BEGIN EXCEPTION E_PROVA; END");
    EXPECT_FALSE(conferma(7));
    // One message for each of the four refused tries, in their order; an extra or missing one
    // fails the comparison.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Errore: Cliente 1000 senza un codice iva abituale impostato"),
                           QStringLiteral("La linea ORDB fa riferimento al magazzino 2, mentre l'ordine selezionato fa "
                                          "riferimento al magazzino 1"),
                           QStringLiteral("Inserire un Codice ORDINE SAP numerico da associare all'ordine!"),
                           QStringLiteral("Errore interno durante l'inserimento righe dell'ordine ID 7 proveninente dal "
                                          "portale. Controllare il file ") +
                               inst.companyFolder() + QStringLiteral("OrdiniPortale.sql")}));
    EXPECT_TRUE(QFile::exists(QDir(inst.companyFolder()).filePath(QStringLiteral("OrdiniPortale.sql"))));
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC"), ordini);
    EXPECT_EQ(stato(7), QStringLiteral("CONFERMA AGE/0"));
    EXPECT_TRUE(portale().IdOrdineGenerato.isEmpty());

    // A second try once the fault is gone makes one order.
    sql("DROP TRIGGER T_PROVA");
    nuovaVista();
    ASSERT_TRUE(conferma(7)) << messaggi.texts().last().toStdString();
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC").toInt(), ordini.toInt() + 1);
}

TEST_F(OrdiniPortaleTest, CancellingMarksTheSessionForTheCallerToCommit)
{
    sessione(7);
    nuovaVista();
    ASSERT_TRUE(portale().AnnullaOrdine(QStringLiteral("7")));
    // val() reads outside the form's transaction, so the old status is still seen until the commit
    // that follows.
    EXPECT_EQ(stato(7), QStringLiteral("CONFERMA AGE/0"));
    (*ctx_)->IBTransaction1.commitRetaining();
    EXPECT_EQ(stato(7), QStringLiteral("ANNULLATO/0"));
    portale().AppendLog(QStringLiteral("fine"));
    QFile log(QDir((*ctx_)->CartellaProgramma).filePath(QStringLiteral("logOrdiniPortale.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Only the end is compared, so whatever comes before the two spaces in the line is left open.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).trimmed().endsWith(QStringLiteral("  fine")));
}

} // namespace
