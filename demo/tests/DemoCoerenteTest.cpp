// A fresh demo installation is one a company could start from: the article
// register opens without asking for maintenance, the progressives are what a
// total recalculation gives, the incoming notes load into stock, an unknown
// code is reported, the closing of order rows says nothing of vehicles, the
// document labels and the serial label reprint find their rows.
// One installation, built once by the real warfdemo, for the whole suite.
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>

#include "demo/tests/InstallazioneProva.h"
#include "articles/register/MagForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/core/editor/EditorDocumento.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "platform/data/MemTable.h"
#include "framework/context/TabXForm.h"
#include "framework/entry/Apertura.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportLayout.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "demo/EticDocumentoDemo.h"
#include "printing/labels/StEticDocForm.h"
#include "picking/finestre/FastDDTForm.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "reorder/calcolo/CalcoloRiordino.h"
#include "reorder/window/OrdiniRiordino.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace {

// Gives the folder that holds warfdemo. The environment variable wins over the path compiled in,
// and a variable that is set but empty counts as unset.
QString cartellaBin()
{
    const QString env = qEnvironmentVariable("WARF_BIN_DIR");
    return env.isEmpty() ? QStringLiteral(WARF_BIN_DIR_DEFAULT) : env;
}

// Shares one built installation among the tests, while each test makes its own context and modules
// on demand. The tests write to that archive: one creates supplier orders, another loads the
// incoming notes, and what they commit stays for the tests after them. The checks on such changes
// therefore start from a value read beforehand, such as the highest order id or the stock before
// loading.
class DemoCoerente : public ::testing::Test {
protected:
    // Records the outcome instead of asserting it, so that SetUp can fail each test with the
    // program's own output.
    static void SetUpTestSuite()
    {
        cartella_ = new testing_support::TempFolder;
        inst_ = cartella_->file(QStringLiteral("installazione"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child must not inherit a lock folder from the test process; warfdemo sets one inside
        // its own installation.
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        p.setProcessEnvironment(env);
        p.start(cartellaBin() + QStringLiteral("/warfdemo"), {inst_});
        // The wait is false on a start failure or after 180000 ms, that is three minutes. The exit
        // status is looked at before the exit code because the code means nothing after a crash;
        // warfdemo returns 0 for success, 1 for a failed build and 2 for wrong arguments.
        costruita_ = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        uscita_ = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }
    static void TearDownTestSuite()
    {
        delete cartella_;
        cartella_ = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure here skips the test body, though TearDown still runs, so it has to cope
        // with modules that were not made.
        ASSERT_TRUE(costruita_) << uscita_.toStdString();
        plat::setProgramFolder(inst_ + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // The order is the reverse of the building: elab_ holds addresses inside documenti_ and of
        // documentiPtr_, and both modules were built on the context slot, which therefore goes
        // last. Resetting a pointer that was not filled does nothing.
        elab_.reset();
        documenti_.reset();
        if (slot_) {
            delete *slot_;
            delete slot_;
            slot_ = nullptr;
        }
    }

    // The context of user 1 ("admin") on the company archive.
    warf::TTabXForm** contesto()
    {
        // Created at the first call and kept for the test. Callers receive the address of the
        // pointer, which the modules take in place of the context itself, so the slot must stay
        // valid for as long as they live.
        if (!slot_) {
            slot_ = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
            (*slot_)->SetUserPerNum(1);
            // ASSERT macros need a void function, so a failed connection is noted with ADD_FAILURE
            // and the slot is returned all the same.
            if (!(*slot_)->ConnettiDatabase0(inst_ + QStringLiteral("/ditta/archivio.fdb")))
                ADD_FAILURE() << "archivio della ditta non connesso";
        }
        return slot_;
    }
    warf::TDataModuleLert& documenti()
    {
        if (!documenti_) {
            documenti_ = std::make_unique<warf::TDataModuleLert>(contesto());
            documenti_->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        }
        return *documenti_;
    }
    warf::TDataModuleVelmoElab& elab()
    {
        if (!elab_) {
            elab_ = std::make_unique<warf::TDataModuleVelmoElab>(contesto());
            // elab_ receives addresses, not values, so the pointer to the document module has to
            // live in a fixture member; the address of a local variable would be left dangling
            // when this method returns. Calling documenti() first makes sure that the module and
            // its ModuloMagazzino exist.
            documentiPtr_ = &documenti();
            elab_->ModuloDocumenti = &documentiPtr_;
            elab_->ModuloMagazzino = &documentiPtr_->ModuloMagazzino;
        }
        return *elab_;
    }

    // Every row of a select on its own attachment, columns joined by "|".
    QStringList righe(const QString& sql)
    {
        // A separate attachment sees committed data only, so the checks that use this prove that
        // the code under test committed its work and did not merely change it inside its own
        // transaction.
        plat::Database db;
        prova_demo::ConnettiDitta(db, inst_);
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        QStringList out;
        for (st.execQuery(); !st.eof(); st.next()) {
            QStringList campi;
            // NULL is written as a marker to keep it apart from an empty text, and trimming
            // removes the padding of CHAR columns, so expected values can be written as plain
            // text.
            for (int i = 0; i < st.fieldCount(); ++i)
                campi << (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString().trimmed());
            out << campi.join(QLatin1Char('|'));
        }
        st.close();
        tr.commit();
        return out;
    }
    QString valore(const QString& sql)
    {
        const QStringList r = righe(sql);
        return r.isEmpty() ? QStringLiteral("<nessuna riga>") : r.first();
    }

    // Every figure the recalculation writes, of every progressive row.
    QStringList progressivi()
    {
        return righe(QStringLiteral(
            "SELECT MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, QACQUISTATA, QVENDUTA, QALTRICARICHI, "
            "QALTRISCARICHI, QPRECARICATA, QPRESCARICATA, QUANTITADIFETT, ORDINICLI, ORDINIFOR, QNOECOMMERCECLI, "
            "QNOECOMMERCEFOR, ULTIMOPREZZOACQUISTO, PREZZOMEDIO, PREZZOMEDIOPONDERATO, ULTIMADATAACQUISTO, "
            "ULTIMADATAVENDITA FROM PROGMAG ORDER BY MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE"));
    }

    static testing_support::TempFolder* cartella_;
    static QString inst_, uscita_;
    static bool costruita_;

private:
    warf::TTabXForm** slot_ = nullptr;
    std::unique_ptr<warf::TDataModuleLert> documenti_;
    warf::TDataModuleLert* documentiPtr_ = nullptr;
    std::unique_ptr<warf::TDataModuleVelmoElab> elab_;
};

testing_support::TempFolder* DemoCoerente::cartella_ = nullptr;
QString DemoCoerente::inst_, DemoCoerente::uscita_;
bool DemoCoerente::costruita_ = false;

// The register opens on its list without the empty-extension warning (no
// empty extension in any column that may hold NULL), and the settings are
// those of an installation: the row checks on, vehicles off.
TEST_F(DemoCoerente, TheArticleRegisterOpensWithoutMaintenanceAndTheSettingsAreAnInstallations)
{
    // Each name is split at the dot, ANAMAG.ESTENSIONE into ANAMAG and ESTENSIONE, because
    // identifiers cannot be passed as statement parameters. NULL does not equal the empty text, so
    // NULL extensions are not counted.
    for (const char* c : {"ANAMAG.ESTENSIONE", "PROGMAG.ESTENSIONE", "MOVMAG.ESTENSIONECODICEART", "MOVORD.ESTENSIONECODICEART",
                          "RIGHEDDT.ESTENSIONECODICE", "RIGHEDDTCAR.ESTENSIONECODICE", "RIGHEORDC.ESTENSIONECODICE",
                          "ANASERMAG.ESTENSIONECODICE", "SERIALI.ESTENSIONE", "LOTTI.ESTENSIONE"}) {
        const QString tabella = QString::fromLatin1(c).section(QLatin1Char('.'), 0, 0);
        const QString colonna = QString::fromLatin1(c).section(QLatin1Char('.'), 1);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(tabella, colonna)), QStringLiteral("0"))
            << c;
    }
    {
        // Declared before the window, so it collects messages from the creation on and is still
        // there while the window is destroyed.
        plat::ScriptedMessages messaggi;
        std::unique_ptr<warf::TMagForm> f(warf::TMagForm::Create(contesto()));
        f->show();
        testing_support::ProcessaEventi();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_GT(f->QueryMag.recordCount(), 10);
        f->close();
    }
    // The list is compared whole and in name order, so a missing setting fails, and so does a
    // further one whose name matches the pattern.
    EXPECT_EQ(righe(QStringLiteral("SELECT NOME, TESTO FROM TABX WHERE UTENTE IS NULL AND (NOME LIKE 'ControlloTestoDoc%' OR "
                                   "NOME = 'AbilitaVeicoli') ORDER BY NOME")),
              (QStringList{QStringLiteral("AbilitaVeicoli|0"), QStringLiteral("ControlloTestoDoc1|1"),
                           QStringLiteral("ControlloTestoDoc2|1"), QStringLiteral("ControlloTestoDoc3|1"),
                           QStringLiteral("ControlloTestoDoc4|1"), QStringLiteral("ControlloTestoDoc5|1")}));
}

// "Ricalcolo totale PROGMAG" on the fresh demo changes no figure, and the
// customer orders of MAGL001 are its open order movements.
TEST_F(DemoCoerente, TheProgressivesAreWhatATotalRecalculationGives)
{
    const QStringList prima = progressivi();
    // Two empty lists would be equal and the comparison below would prove nothing.
    ASSERT_FALSE(prima.isEmpty());
    {
        plat::ScriptedMessages messaggi;
        messaggi.answer(plat::mrYes);
        auto* modulo = new warf::TDataModuleBase*(new warf::TDataModuleWarf(contesto()));
        {
            warf::TRegoMagForm f(modulo);
            f.ButtonRicalcoloProgMagClick();
        }
        delete *modulo;
        delete modulo;
        // Without the closing message the figures could be unchanged just because the calculation
        // did not run to its end.
        ASSERT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")))
            << messaggi.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(progressivi(), prima);
    // What is open on an order is the quantity ordered minus the quantity delivered, with a NULL
    // delivery taken as 0. Movements that have no customer are left out.
    const QString aperti = valore(QStringLiteral(
        "SELECT CAST(SUM(M.QUANTITAORDINATA - COALESCE(M.QUANTITAEVASA, 0)) AS DECIMAL(15,2)) FROM MOVORD M JOIN CAUORD C "
        "ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 AND M.CODICEARTICOLO = 'MAGL001' AND M.CODICECLIENTE IS NOT NULL"));
    EXPECT_DOUBLE_EQ(aperti.toDouble(), 3);
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT ORDINICLI FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = 'MAGL001' AND "
                                           "IDAPERTURA = (SELECT MAX(IDAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = 1)"))
                         .toDouble(),
                     3);
}

// The reorder inquiries calculate on a year of movements: a sale each
// month, a purchase each quarter, by both criteria; the replaced code's
// orders feed its successor, the blocked article is marked.
TEST_F(DemoCoerente, TheReorderInquiriesCalculateOnAYearOfMovements)
{
    // Year times 100 plus month gives each calendar month its own number, so the same month of two
    // years is counted as two.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(YEAR FROM DATA) * 100 + EXTRACT(MONTH FROM DATA)) FROM MOVMAG "
                                    "WHERE CODICEARTICOLO = 'MAGL001' AND CAUSALE = 'SV' AND NOMEOPERAZIONE = 'Vendita al banco' "
                                    "AND DATA > DATEADD(-12 MONTH TO CURRENT_DATE)")),
              QStringLiteral("12"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE CODICEARTICOLO = 'MAGL001' AND CAUSALE = 'CA' AND "
                                    "CODICEFORNITORE = 'F0001' AND NOMEOPERAZIONE = 'Carico fornitore' AND DATA > "
                                    "DATEADD(-13 MONTH TO CURRENT_DATE)")),
              QStringLiteral("4"));
    // Each article moved has its progressive row, so the recalculation
    // above counts its movements.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT CODICEARTICOLO, ESTENSIONECODICEART FROM MOVMAG "
                                    "WHERE MAGAZZINO = 1 AND NOMEOPERAZIONE IN ('Vendita al banco', 'Carico fornitore')) M "
                                    "WHERE NOT EXISTS (SELECT 1 FROM PROGMAG P WHERE P.MAGAZZINO = 1 AND P.CODICE = "
                                    "M.CODICEARTICOLO AND P.ESTENSIONE IS NOT DISTINCT FROM M.ESTENSIONECODICEART)")),
              QStringLiteral("0"));
    // Loads count as positive and other movements as negative, so loads of 10 and sales of 4 would
    // give 6. Stock must equal this sum, which holds as long as the article has no quantity that
    // did not come from a movement.
    EXPECT_EQ(valore(QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND CODICE = "
                                    "'BLOC001'")).toDouble(),
              valore(QStringLiteral("SELECT SUM(IIF(CAUSALE = 'CA', QUANTITA, -QUANTITA)) FROM MOVMAG WHERE MAGAZZINO = 1 AND "
                                    "CODICEARTICOLO = 'BLOC001'")).toDouble());
    auto* modulo = new warf::TDataModuleBase*(new warf::TDataModuleWarf(contesto()));
    auto& dm = *static_cast<warf::TDataModuleWarf*>(*modulo);
    dm.MagazzinoCorrente = QStringLiteral("1");
    dm.IDAperturaCorrente = QStringLiteral("1");
    warf::TInchiestaRiordino tutti;
    ASSERT_TRUE(warf::LeggiInchiestaRiordino((*contesto())->IBDatabase1, (*contesto())->IBTransaction1, QStringLiteral("1"),
                                             tutti));
    // The row reads blocked, average above 0, proposal present: 0|1|1 is an article that is free
    // to reorder, has been ordered and has a proposal. The COALESCE lets an empty extension
    // argument find rows where the column is NULL.
    const QString riga = QStringLiteral("SELECT BLOCCATO, IIF(QORDMEDIAULTIMI12MESI > 0, 1, 0), IIF(PROPOSTARIORDINO IS NULL, 0, 1) "
                                        "FROM RIORDIN WHERE CODICE = '%1' AND COALESCE(ESTENSIONECODICE, '') = '%2'");
    // Each pass checks what its own calculation left in RIORDIN. For BLOC002 the first pass
    // expects a row beginning with 1 and the second expects none, whose marker begins with an
    // angle bracket, so the rows of one pass must not survive into the next.
    for (const bool vorna : {false, true}) {
        SCOPED_TRACE(vorna ? "VORNA" : "Vendro");
        plat::ScriptedMessages messaggi;
        warf::TCalcoloRiordino c(dm, nullptr);
        ASSERT_TRUE(vorna ? c.CalcolaVORNA(tutti) : c.Calcola(tutti)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valore(riga.arg(QStringLiteral("MAGL001"), QString())), QStringLiteral("0|1|1"));
        EXPECT_EQ(valore(riga.arg(QStringLiteral("MAGL001V"), QString())), QStringLiteral("<nessuna riga>"));
        EXPECT_EQ(valore(riga.arg(QStringLiteral("BLOC001"), QString())), QStringLiteral("0|1|1"));
        // Status 3 is blocked by the default criterion only.
        EXPECT_EQ(valore(riga.arg(QStringLiteral("BLOC002"), QStringLiteral("L"))).left(1),
                  vorna ? QStringLiteral("<") : QStringLiteral("1"));
        EXPECT_GE(valore(QStringLiteral("SELECT COUNT(DISTINCT CLASSETREND) FROM RIORDIN")).toInt(), 2);
    }
    // The proposals become one order per supplier on the demo's order line,
    // and a created order opens in its editor with its rows.
    const QString ultimo = valore(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM ORDF"));
    // Has to be read before the orders are made. The text holds suppliers and rows, so 2|5 would
    // mean two orders with five rows between them; rows that are blocked, without a supplier or
    // with a zero proposal are left out. The proposals are those of the second pass, the last to
    // run.
    const QString attese = valore(QStringLiteral("SELECT COUNT(DISTINCT CODICEFORNITORE) || '|' || COUNT(*) FROM RIORDIN WHERE "
                                                 "BLOCCATO = '0' AND CODICEFORNITORE IS NOT NULL AND ABS(COALESCE("
                                                 "PROPOSTARIORDINO, 0)) > 0"));
    {
        plat::ScriptedMessages messaggi;
        messaggi.answer(plat::mrYes);
        if ((*contesto())->IBTransaction1.inTransaction()) (*contesto())->IBTransaction1.commit();
        warf::TOrdiniRiordino o(dm, nullptr);
        EXPECT_EQ(o.Crea({}), attese.section(QLatin1Char('|'), 0, 0).toInt()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Creazione effettuata")));
    }
    // Ids above ultimo are the orders just made. The same form of suppliers and rows lets one
    // comparison check both counts, and an order with another line, type or PORTO would be missing
    // from them.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(DISTINCT T.ID) || '|' || COUNT(*) FROM ORDF T JOIN RIGHEORDF R ON "
                                    "R.CODICEDOCUMENTO = T.ID WHERE T.ID > %1 AND T.LINEA = 'ORDF1' AND T.TIPODOCUMENTO = "
                                    "'OFO' AND T.PORTO = 'Franco'").arg(ultimo)),
              attese);
    const QString id = valore(QStringLiteral("SELECT MIN(ID) FROM ORDF WHERE ID > %1").arg(ultimo));
    {
        plat::ScriptedMessages messaggi;
        warf::TOrdFForm f(nullptr, contesto());
        ASSERT_TRUE(f.Posiziona(id.toLongLong()));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), warf::TEditorDocumento::PaginaTesto)
            << messaggi.texts().join(QLatin1Char('|')).toStdString();
        plat::MemTable& r = f.FrameOrdFTestoEdit1->Righe();
        // A row being inserted is included in recordCount but is not in the archive: 4 records
        // with one in insertion stand for 3 stored rows.
        EXPECT_EQ(QString::number(r.recordCount() - (r.state() == plat::Dataset::Insert ? 1 : 0)),
                  valore(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)));
        f.ChiudiRighe();
    }
    delete *modulo;
    delete modulo;
}

// Every incoming note not yet loaded loads into stock the way the note
// window's load does, its serials checked first and entered in the register.
TEST_F(DemoCoerente, TheIncomingNotesLoadIntoStock)
{
    // (A note whose products a production makes from its tagged rows waits
    // for the launch to write their serials back.)
    const QStringList note = righe(QStringLiteral("SELECT ID, NDOCUMENTO FROM DDTCAR T WHERE COALESCE(T.SCARICATO, 0) = 0 AND "
                                                  "EXISTS (SELECT 1 FROM RIGHEDDTCAR R WHERE R.CODICEDOCUMENTO = T.ID) AND "
                                                  "NOT EXISTS (SELECT 1 FROM RIGHEDDTCAR R WHERE R.CODICEDOCUMENTO = T.ID AND "
                                                  "R.NOTE CONTAINING '<ART:') ORDER BY ID"));
    ASSERT_FALSE(note.isEmpty());
    ASSERT_EQ(note.first(), QStringLiteral("1|0001"));
    const QString magl = QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = 'MAGL001' AND "
                                        "IDAPERTURA = (SELECT MAX(IDAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = 1)");
    const double primaMagl = valore(magl).toDouble();
    for (const QString& n : note) {
        const QString id = n.section(QLatin1Char('|'), 0, 0);
        SCOPED_TRACE(n.toStdString());
        plat::ScriptedMessages messaggi;
        messaggi.answer(plat::mrYes);
        warf::TDataModuleVelmoElab& m = elab();
        (*m.SlotContesto)->IBTransaction1.restart();
        ASSERT_TRUE(m.CheckDataArrivoDDTCar(id)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // The result is 0 on refusal; any other value is the mode that CaricaSerialeAnaSerMag
        // needs later, so the check has to come before the load and its result be kept.
        const int modo = m.VerificaCaricaAnaSerMag(id, true);
        ASSERT_NE(modo, 0) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(m.ScaricaArticoliDDTFV2(id)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(m.CaricaSerialeAnaSerMag(id, true, modo)) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valore(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(id)), QStringLiteral("1"));
        // Expects one movement for each row. The join uses the line as well as the id, since ids
        // of other kinds of document also stand in RIFIDDOC.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVMAG M JOIN DDTCAR T ON T.ID = M.RIFIDDOC AND T.LINEA = "
                                        "M.RIFLINEADOC WHERE T.ID = %1").arg(id)),
                  valore(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1").arg(id)));
        // Counts rows whose serial lacks a proper register entry. The conditions on PRESENTE and
        // the note stand in the join and not in the WHERE, so an entry that fails them leaves a
        // NULL that is counted, where a WHERE would drop the row.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR R LEFT JOIN ANASERMAG A ON A.CODICEBARCODE = "
                                        "R.SERIALE AND A.PRESENTE = 1 AND A.RIFIDDOCINGRESSO = R.CODICEDOCUMENTO WHERE "
                                        "R.CODICEDOCUMENTO = %1 AND R.SERIALE IS NOT NULL AND A.CODICEBARCODE IS NULL")
                             .arg(id)),
                  QStringLiteral("0"));
    }
    // Every serial-managed row of every incoming note has its serial, and
    // the serials of the loaded notes (the demo's own loaded one too) are in
    // the register as loaded by their rows: a load cancelled can be made again.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                                    "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') WHERE "
                                    "A.TIPOARTICOLO = 'F' AND COALESCE(R.SERIALE, '') = '' AND COALESCE(R.NOTE, '') NOT "
                                    "CONTAINING '<ART:'")),
              QStringLiteral("0"));
    // The same search over the loaded notes in the archive, with the row number added: two serials
    // exchanged between rows of one note would each be counted.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR R JOIN DDTCAR T ON T.ID = R.CODICEDOCUMENTO LEFT JOIN "
                                    "ANASERMAG S ON S.CODICEBARCODE = R.SERIALE AND S.PRESENTE = 1 AND S.RIFIDDOCINGRESSO = "
                                    "T.ID AND S.RIFNRIGADOCINGRESSO = R.NRIGA WHERE T.SCARICATO = 1 AND R.SERIALE IS NOT "
                                    "NULL AND S.CODICEBARCODE IS NULL")),
              QStringLiteral("0"));
    // The jumpers of the notes came into the head office.
    EXPECT_DOUBLE_EQ(valore(magl).toDouble(),
                     primaMagl + valore(QStringLiteral("SELECT SUM(R.QUANTITAINCIFRE) FROM RIGHEDDTCAR R WHERE "
                                                       "R.CODICEARTICOLO = 'MAGL001' AND R.CODICEDOCUMENTO IN (%1)")
                                            .arg([&] {
                                                // Builds the list for IN, for example 1,4,7. The
                                                // assertion at the top guarantees at least one id,
                                                // without which IN () would be a syntax error.
                                                QStringList ids;
                                                for (const QString& n : note) ids << n.section(QLatin1Char('|'), 0, 0);
                                                return ids.join(QLatin1Char(','));
                                            }()))
                                     .toDouble());
}

// The demo invoices open in their editor as the article history opens
// them: the moved sale with its kit and the loaded purchase read-only by
// their movement, each found from a movement of its own; the exempt sale
// under a letter of intent editable, its rows on the exemption code.
TEST_F(DemoCoerente, TheDemoInvoicesOpenInTheirEditor)
{
    // condizione has to select the invoice in its table, since the first row found is used. An
    // empty motivo stands for an invoice that can be edited, and righe is the number of stored
    // rows the editor must show.
    struct Caso {
        bool acquisto;
        const char* condizione;
        const char* motivo;
        int righe;
    };
    const Caso casi[] = {
        {false, "SCARICATO = 1 AND CODICECLIENTE = 'C0003'", "SCARICO MAGAZZINO GIA' EFFETTUATO", 6},
        {false, "PROTOCOLLOESAGENZIAENTRATE IS NOT NULL AND ARTICOLO15A = 2 AND BOLLO = 'Bollo'", "", 2},
        {true, "SCARICATO = 1 AND NREGISTRAZIONE = 1", "CARICO MAGAZZINO GIA' EFFETTUATO", 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.condizione);
        const char* tabella = c.acquisto ? "FATTURECAR" : "FATTURE";
        const QString id = valore(QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(QLatin1String(tabella), QLatin1String(c.condizione)));
        // The marker would turn into id 0 in toLongLong, so a condition that finds no invoice
        // stops here.
        ASSERT_NE(id, QStringLiteral("<nessuna riga>"));
        if (*c.motivo)
            EXPECT_NE(valore(QStringLiteral("SELECT COUNT(*) FROM MOVMAG M JOIN %1 T ON T.ID = M.RIFIDDOC AND T.LINEA = "
                                            "M.RIFLINEADOC WHERE T.ID = %2")
                                 .arg(QLatin1String(tabella), id)),
                      QStringLiteral("0"));
        plat::ScriptedMessages messaggi;
        warf::TFattureForm f(nullptr, contesto(), c.acquisto);
        ASSERT_TRUE(f.Posiziona(id.toLongLong()));
        f.VaiAlTesto();
        ASSERT_EQ(f.NoteBook->currentIndex(), warf::TEditorDocumento::PaginaTesto)
            << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.TestoSolaLettura(), *c.motivo != 0);
        EXPECT_EQ(f.MotivoSolaLettura(), QString::fromLatin1(c.motivo));
        plat::MemTable& r = f.FrameFattureTestoEdit1->Righe();
        EXPECT_EQ(r.recordCount() - (r.state() == plat::Dataset::Insert ? 1 : 0), c.righe);
        f.ChiudiRighe();
    }
    // Counts rows whose code differs from the setting. The inner select must give a single value,
    // so TABX may hold this name once; with two rows Firebird raises an error.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIGHE R JOIN FATTURE T ON T.ID = R.CODICEFATTURA WHERE "
                                    "T.PROTOCOLLOESAGENZIAENTRATE IS NOT NULL AND R.CODIVA <> (SELECT CAST(TESTO AS INTEGER) "
                                    "FROM TABX WHERE NOME = 'CodiceIVAEsenzione')")),
              QStringLiteral("0"));
}

// A code that matches no article: the decoder says so.
TEST_F(DemoCoerente, AnUnknownCodeGetsTheDecodersMessage)
{
    warf::TArticolo a;
    a.Codice = QStringLiteral("XXXX999");
    QString messaggio;
    EXPECT_FALSE(documenti().DecodificaArticolo(a, messaggio));
    EXPECT_EQ(messaggio, QStringLiteral("Articolo inesistente"));
    // Starts from an empty article, so nothing the failed decoding wrote can help the second one.
    a = warf::TArticolo();
    a.Codice = QStringLiteral("MAGL001");
    EXPECT_TRUE(documenti().DecodificaArticolo(a, messaggio)) << messaggio.toStdString();
}

// The labels of the demo note start from the order it delivers and at 0
// without order; the order's special wordings differ on one article, so the
// yellow warning shows; the jacket's serial decodes under the demo's
// composition to a size that has its Privalia EAN.
// The demo's committed order of line ORDC1 is taken by the fast note: its
// barcode scanned leads to the article page of the customer's note.
TEST_F(DemoCoerente, TheFastNoteTakesTheDemosCommittedOrder)
{
    warf::TDataModuleBase* modulo = documenti().ModuloMagazzino;
    warf::TFastDDTForm f(&modulo);
    plat::ScriptedMessages messaggi;
    messaggi.answerWhen(QStringLiteral("Trovato DDT"), plat::mrYes);
    // The barcode is the line ORDC1 followed by 00003. Setting the text does not emit
    // returnPressed, so the signal is emitted by hand, as the Enter of a scanner would cause it.
    f.Ordine_EditBarcode->setText(QStringLiteral("ORDC100003"));
    emit f.Ordine_EditBarcode->returnPressed();
    EXPECT_EQ(f.Pagina, 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT LINEA || '|' || CODICECLIENTE FROM DDT WHERE ID = %1").arg(f.IdDDT)),
              QStringLiteral("DDT1|C0002"));
}

// Every list layout the demo writes fits its page: no column is cut at the
// right margin.
TEST_F(DemoCoerente, TheDemoLayoutsFitTheirPage)
{
    const QDir report(inst_ + QStringLiteral("/bin/Report"));
    const QStringList file = report.entryList({QStringLiteral("*.LST")}, QDir::Files);
    ASSERT_FALSE(file.isEmpty());
    for (const QString& nome : file) {
        plat::report::ReportLayout l;
        QString errore;
        if (!l.load(report.filePath(nome), &errore) || l.kind != plat::report::LayoutKind::List) continue;
        double larghezza = 0;
        for (const plat::report::LayoutColumn& c : l.columns) larghezza += c.width;
        // The 0.01 absorbs rounding in the sum of the column widths.
        EXPECT_LE(larghezza, l.usableWidth() + 0.01) << nome.toStdString();
    }
}

TEST_F(DemoCoerente, TheDocumentLabelsAndTheReprintFindTheirDemoRows)
{
    const QString nota = valore(QStringLiteral("SELECT FIRST 1 CODICEDOCUMENTO FROM RIGHEDDT WHERE RIFMOVORD IS NOT NULL AND "
                                               "CODICEARTICOLO = 'CINT001' ORDER BY CODICEDOCUMENTO DESC"));
    const QString ordine = valore(QStringLiteral("SELECT ID FROM ORDC WHERE NUMEROORDINECLI = 'Etichette per il negozio'"));
    warf::TDataModuleBase* modulo = &documenti();
    struct Caso {
        warf::DocEtic tipo;
        QString id;
        QStringList righe;  // code:first count
        bool avviso;
    };
    // The order of the rows counts: CAMI001 occurs three times in the second case, with 2, 3 and
    // 1, and could not be told apart by code.
    const Caso casi[] = {
        {warf::DocEtic::DDT, nota, {QStringLiteral("CINT001:4"), QStringLiteral("MAGL002:0")}, false},
        {warf::DocEtic::OrdC, ordine,
         {QStringLiteral("CAMI001:2"), QStringLiteral("CINT001:6"), QStringLiteral("CAMI001:3"), QStringLiteral("CAMI001:1")},
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id.toStdString());
        plat::ScriptedMessages messaggi;
        warf::TStEticDocForm f(&modulo, c.tipo, c.id);
        QStringList righe;
        for (int i = 0; i < f.TabAntep.recordCount(); ++i) {
            f.TabAntep.moveTo(i);
            righe << f.TabAntep.fieldByName(QStringLiteral("CODICE")).asString().trimmed() + QLatin1Char(':') +
                         QString::number(f.TabAntep.fieldByName(QStringLiteral("QTA_STAMPA")).asFloat());
        }
        EXPECT_EQ(righe.join(QLatin1Char(' ')).toStdString(), c.righe.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(f.ConDiciture, c.avviso);
        // The test does not show the window, and a child of a hidden window is not visible
        // whatever its own state; isHidden tells whether the label itself was hidden.
        EXPECT_EQ(!f.LabelRipetizioni->isHidden(), c.avviso);
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    }

    const QString seriale = warfdemo::SerialeRistampaDemo();
    // The first 12 of the 23 characters are used below as the article code, so the length is
    // settled before anything is cut.
    ASSERT_EQ(seriale.size(), 23);
    EXPECT_EQ(documenti().ModuloMagazzino->ValoreStdCompSeriali(), 0);
    QString taglia;
    documenti().DecodificaEstensioneCodiceArticoloKELV(seriale, taglia);
    EXPECT_EQ(taglia, QStringLiteral("440"));
    // The text joins INFO1 and CODICE2 with a colon, and the dash stands for a NULL CODICE2.
    // Without the COALESCE one NULL would make the whole text NULL.
    EXPECT_EQ(valore(QStringLiteral("SELECT INFO1 || ':' || COALESCE(CODICE2, '-') FROM ANAMAG WHERE CODICE = '%1' AND "
                                    "ESTENSIONE = '%2'")
                         .arg(seriale.left(12), taglia)),
              QStringLiteral("8051234000440:-"));
    EXPECT_TRUE(QFileInfo::exists(inst_ + QStringLiteral("/bin/Report/RistampaBarcode23.txt")));
    // Looks in Firebird's own catalogue, so the table is found even when it has no rows.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOGRISTAMPEETICQY'")),
              QStringLiteral("1"));
}

} // namespace
