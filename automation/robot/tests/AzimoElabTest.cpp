// The robot's run on a real archive: a supplier order with new serials
// from a committed virtual order, its incoming note loaded into stock by
// the processing library, the check pass that stops before anything is
// written, a failed step that stops the chain and keeps what earlier steps
// committed, and the progress window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include "automation/robot/AzimoShow.h"
#include "automation/robot/tests/ArchivioRobot.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

using namespace warf;

// Runs chains of configured actions over orders in a Firebird archive and judges them by the
// message left and by SQL read back from the tables. The fixture builds a run object for an origin
// order, has it check the whole chain first and execute it afterwards, and keeps it so that a test
// can see which action it stopped on. The processing library that loads stock is either the
// ordinary one or a recording one, which the tests arm to fail and then ask for its calls. A later
// run replaces the kept object, so its state must be read before that. QString gets its printer in
// the global namespace because googletest finds it by argument-dependent lookup.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class AzimoElab : public testing_support::ArchivioRobot {
protected:
    void SetUp() override
    {
        ArchivioRobot::SetUp();
        // The ordinary library is the default; tests that need a failure or a record of the calls
        // switch to the recording one before they run the chain.
        libreriaElab(false);
        // The library asks before it loads the serials the order registered.
        messaggi.answerWhen(QStringLiteral("seriali già codificati"), plat::mrYes);
    }
    void TearDown() override
    {
        // Fixture members are destroyed only after TearDown has returned, so the run is dropped
        // here by hand, while the library and the archive it was built on still stand.
        elab.reset();
        // Only the tests with the recording library load this handle, hence the guard.
        if (prova_.isLoaded()) prova_.unload();
        ArchivioRobot::TearDown();
    }

    // The committed virtual order of the walk: two article rows (2.7 and 1)
    // around a description row.
    qint64 ordineDiProva()
    {
        const qint64 id = virtuale();
        // The fraction matters: the supplier order must hold 2 pieces, not 2.7 or a rounded 3. The
        // description row between the two articles shows that rows are renumbered, as articles 1
        // and 3 become rows 1 and 2 of the supplier order.
        rigaVirtuale(id, 1, QStringLiteral("GIACCA"), QStringLiteral("BLU"), 2.7);
        rigaDescrittiva(id, 2, QStringLiteral("Consegna rapida"));
        rigaVirtuale(id, 3, QStringLiteral("CAPPOTTO"), QStringLiteral("050"), 1);
        return id;
    }
    // Builds the run of the type in mode 0 and runs its two passes.
    struct Esito {
        // What CreaElab returned; 1 means that a run was built, and with other values neither pass
        // is tried.
        int creazione = 0;
        // eseguito also stays false when the check pass failed, so a test that must tell the two
        // apart looks at verificato as well.
        bool verificato = false, eseguito = false;
        // One text goes through creation, check and run. It is not only for errors: a run that
        // completes an interrupted action succeeds and still leaves a message.
        QString messaggio;
    };
    // The optional argument is a plain function pointer, so a lambda passed here cannot capture.
    // The result is returned by value, while the run itself stays in elab for later assertions.
    Esito esegui(qint64 id, TAzimoShowForm* (*finestra)(TAzimoElab*) = nullptr)
    {
        Esito e;
        e.creazione = builder().CreaElab(QStringLiteral("VIRTV"), elab, e.messaggio);
        if (e.creazione != 1) return e;
        // The window is made before the check pass so that it can follow both passes. It is
        // destroyed on return while the run lives on, so the run has to let go of it.
        std::unique_ptr<TAzimoShowForm> f(finestra ? finestra(elab.get()) : nullptr);
        e.verificato = elab->Verifica(id, e.messaggio);
        if (e.verificato) e.eseguito = elab->Esegui(id, e.messaggio);
        return e;
    }
    // The recording library, with `funzione` raising `testo`.
    void libreriaGuasta(const char* funzione, const char* testo)
    {
        libreriaElab(true);
        // ASSERT_TRUE returns from the function it stands in, which is why these helpers return
        // void. The test's own handle reaches the library's state, which the run then meets when
        // it calls the same library.
        ASSERT_TRUE(prova_.load(QStringLiteral("VelmoElab.dll")));
        // The reset comes before the arming because it also clears what was armed; in the other
        // order the failure would be lost.
        prova_.function<void (*)()>("VelmoElabProvaAzzera")();
        prova_.function<void (*)(const char*, const char*)>("VelmoElabProvaGuasto")(funzione, testo);
    }
    // The recording library, refusing every load.
    void libreriaCheRifiuta()
    {
        libreriaElab(true);
        ASSERT_TRUE(prova_.load(QStringLiteral("VelmoElab.dll")));
        prova_.function<void (*)()>("VelmoElabProvaAzzera")();
        // A refusal carries no text of its own, so the run must word the message itself. A raised
        // error, by contrast, has its text passed on to the user.
        prova_.function<void (*)(const char*)>("VelmoElabProvaRifiuta")("AnteCaricaArticoliDDTF");
    }
    // An empty result means that the library recorded no call since its last reset; trimming drops
    // the white space around the record.
    QString chiamateLibreria() { return QString::fromUtf8(prova_.function<const char* (*)()>("VelmoElabProvaChiamate")()).trimmed(); }

    // "NRIGA CODE/EXT QTY SERIAL" of the rows of a document.
    QStringList righe(const QString& tabella, qint64 id)
    {
        // A missing serial is shown as a dash because in SQL joining text to NULL gives NULL, and
        // LIST skips NULLs, so the row would vanish from the result. Firebird rounds when it casts
        // to INTEGER: a stored 2.7 would read as 3, so a 2 here shows that the chain itself cut
        // the fraction off. The inner ORDER BY fixes the order of the list.
        const QString s = val(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT NRIGA || ' ' || CODICEARTICOLO || '/' || "
                                             "ESTENSIONECODICE || ' ' || CAST(QUANTITAINCIFRE AS INTEGER) || ' ' || "
                                             "COALESCE(SERIALE, '-') AS R FROM %1 WHERE CODICEDOCUMENTO = %2 ORDER BY NRIGA)")
                                  .arg(tabella)
                                  .arg(id));
        // Splitting an empty string gives a list with one empty element, which would pass for a
        // row; a document without rows must give an empty list.
        return s.isEmpty() ? QStringList() : s.split(QLatin1Char('|'));
    }
    // Ids come from rising generators, so the highest one is the document created last. An empty
    // table gives 0.
    qint64 ultimo(const char* tabella) { return val(QStringLiteral("SELECT MAX(ID) FROM %1").arg(QLatin1String(tabella))).toLongLong(); }
    int conta(const QString& sql) { return val(sql).toInt(); }
    // What the chains left: supplier orders, notes, loaded notes, movements
    // of those notes, serials.
    QString lasciato()
    {
        // Five counts in one string, so that a single comparison shows whether a later run changed
        // anything. One finished chain over the two-article order gives "1 1 1 2 2": an order, a
        // note, that note loaded, two movements, two serials. RDB$DATABASE serves as the one-row
        // table to select from.
        return val(QStringLiteral("SELECT (SELECT COUNT(*) FROM ORDF) || ' ' || (SELECT COUNT(*) FROM DDTCAR) || ' ' || "
                                  "(SELECT COUNT(*) FROM DDTCAR WHERE SCARICATO <> 0) || ' ' || (SELECT COUNT(*) FROM MOVMAG M "
                                  "JOIN DDTCAR D ON D.ID = M.RIFIDDOC) || ' ' || (SELECT COUNT(*) FROM ANASERMAG) FROM "
                                  "RDB$DATABASE"));
    }

    plat::ScriptedMessages messaggi;
    // Each esegui call replaces it, and with it AzioneCorrente and the actions.
    std::unique_ptr<TAzimoElab> elab;
    plat::SiblingLibrary prova_;
};

TEST_F(AzimoElab, AVirtualOrderBecomesASupplierOrderWithNewSerialsAndItsLoadedIncomingNote)
{
    catena();
    // The supplier orders' ids apart from the customer orders': the note
    // must be made from the order the first action created.
    sql(QStringLiteral("SET GENERATOR IDORDFCOUNTER TO 40"));
    const qint64 id = ordineDiProva();
    const Esito e = esegui(id);
    ASSERT_EQ(e.creazione, 1);
    EXPECT_TRUE(e.verificato) << e.messaggio.toStdString();
    EXPECT_TRUE(e.eseguito) << e.messaggio.toStdString();
    EXPECT_EQ(e.messaggio, QString());

    const qint64 ordF = ultimo("ORDF");
    // The generator stood at 40 and the first value drawn is 41. The document serial checked below
    // is the type followed by this id padded to five digits, OFE00041.
    EXPECT_EQ(ordF, 41);
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || NDOCUMENTO || '|' || TIPODOCUMENTO || '|' || CODICECLIENTE || '|' "
                                 "|| DATADOCUMENTO || '|' || OPERATORE || '|' || SCARICATO || '|' || STAMPATO || '|' || "
                                 "FATTURATO || '|' || SERDOC FROM ORDF WHERE ID = %1")
                      .arg(ordF)),
              QStringLiteral("OFE|0001|OFE|2000|2024-07-10|%1|0|0|0|OFE%2").arg(utente).arg(ordF, 5, 10, QLatin1Char('0')));
    const QStringList r = righe(QStringLiteral("RIGHEORDF"), ordF);
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("1 GIACCA/BLU 2 UOP4GIACLANA0BLU"))) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("2 CAPPOTTO/050 1 DOA4CAPPPANN0050"))) << r[1].toStdString();
    // Fields count from 0: in "1 GIACCA/BLU 2 UOP4..." field 3 is the serial, taken through to the
    // end of the text. Only its beginning is predictable, so the prefix and the length of 23 are
    // checked apart.
    const QString s1 = r[0].section(QLatin1Char(' '), 3), s2 = r[1].section(QLatin1Char(' '), 3);
    EXPECT_EQ(s1.size(), 23);
    EXPECT_EQ(s2.size(), 23);
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(ordF)),
              QStringLiteral("Descr GIACCA"));

    // The incoming note: every row with its serial, the order's supplier,
    // loaded into warehouse 1 by the library with its serials.
    const qint64 nota = ultimo("DDTCAR");
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || NDOCUMENTO || '|' || TIPODOCUMENTO || '|' || CODICEFORNITORE || "
                                 "'|' || DATADOCUMENTO || '|' || SCARICATO FROM DDTCAR WHERE ID = %1")
                      .arg(nota)),
              QStringLiteral("DCAR1|0001|DDTA|2000|2024-07-10|1"));
    // The note repeats the order's rows exactly, serials included; new serials made for the note
    // would break this equality.
    EXPECT_EQ(righe(QStringLiteral("RIGHEDDTCAR"), nota), r);
    for (const QString& s : {s1, s2})
        EXPECT_EQ(val(QStringLiteral("SELECT RIFIDDOCINGRESSO || '|' || PRESENTE FROM ANASERMAG WHERE CODICEBARCODE = '%1'").arg(s)),
                  QStringLiteral("%1|1").arg(nota))
            << s.toStdString();
    // One movement for each row, not for each piece: the rows hold 2 and 1 pieces and there are
    // still two movements.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(nota)), 2);
    // Actions are numbered from 0, and a finished run stays on its last one. An index outside the
    // chain gives null instead of failing.
    EXPECT_EQ(elab->AzioneCorrente, elab->Azioni.Azione(1));
    EXPECT_EQ(elab->Azioni.Azione(2), nullptr);
    EXPECT_EQ(elab->Azioni.Azione(-1), nullptr);
    // The library's own question and summary, nothing else.
    EXPECT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join("|").toStdString();
    EXPECT_EQ(messaggi.find(QStringLiteral("Errore")), -1);
}

// A missing supplier is not an error: both passes succeed and the column stays NULL in both
// documents.
TEST_F(AzimoElab, TheSupplierOfEachDocumentComesOnlyFromItsOwnRule)
{
    // Action 1 knows only a given supplier: FORORIG leaves the order
    // without one, and so the note that takes the order's.
    catena(QStringLiteral("OFE"), QStringLiteral("DDTA"), QStringLiteral("FORORIG"));
    const qint64 id = virtuale();
    rigaVirtuale(id, 1, QStringLiteral("GIACCA"), QStringLiteral("BLU"), 1);
    const Esito e = esegui(id);
    EXPECT_TRUE(e.eseguito) << e.messaggio.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(CODICECLIENTE, '-') FROM ORDF WHERE ID = %1").arg(ultimo("ORDF"))), "-");
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(CODICEFORNITORE, '-') FROM DDTCAR WHERE ID = %1").arg(ultimo("DDTCAR"))), "-");
    // An order of descriptions only gives a header without rows.
    sql(QStringLiteral("DELETE FROM AZIMO WHERE ID = 2"));
    const qint64 testi = virtuale();
    rigaDescrittiva(testi, 1, QStringLiteral("Solo testo"));
    const Esito t = esegui(testi);
    EXPECT_TRUE(t.eseguito) << t.messaggio.toStdString();
    // One order from the first run and one from this run, which has a header although no row could
    // be copied.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDF")), 2);
    EXPECT_TRUE(righe(QStringLiteral("RIGHEORDF"), ultimo("ORDF")).isEmpty());
}

// Rows are stored before serials are made, which is why all three exist although the chain failed.
// Serials are then made in row order and the pass stops at the first refusal: row 1 has its
// serial, row 2 is refused, row 3 is not reached.
TEST_F(AzimoElab, ARefusedSerialKeepsTheOrderWithTheSerialsMadeBefore)
{
    catena();
    sql(QStringLiteral("DELETE FROM AZIMO WHERE ID = 2"));
    const qint64 id = virtuale();
    rigaVirtuale(id, 1, QStringLiteral("GIACCA"), QStringLiteral("BLU"), 1);
    // Not in the article register: type 0 composes no serial for it.
    rigaVirtuale(id, 2, QStringLiteral("ASSENTE"), QString(), 1);
    rigaVirtuale(id, 3, QStringLiteral("CAPPOTTO"), QStringLiteral("050"), 2.5);
    const Esito e = esegui(id);
    EXPECT_TRUE(e.verificato);
    EXPECT_FALSE(e.eseguito);
    const qint64 ordF = ultimo("ORDF");
    // The message is built in layers parted by carriage returns: the failed step, the passage
    // within it, then the cause. The serial is quoted empty because none could be composed.
    EXPECT_EQ(e.messaggio, QStringLiteral("Fallita creazione seriali ord. for. ID %1\rPassaggio generazione seriali righe "
                                          "ord. for.\rIl seriale \"\" composto a partire dall'articolo ASSENTE () non "
                                          "rispetta i 23 caratteri")
                               .arg(ordF));
    const QStringList r = righe(QStringLiteral("RIGHEORDF"), ordF);
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("1 GIACCA/BLU 1 UOP4GIAC"))) << r[0].toStdString();
    EXPECT_EQ(r[1], QStringLiteral("2 ASSENTE/ 1 -"));
    EXPECT_EQ(r[2], QStringLiteral("3 CAPPOTTO/050 2 -"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLO FROM ANASERMAG WHERE CODICEBARCODE = '%1'").arg(r[0].section(' ', 3))),
              QStringLiteral("GIACCA"));
}

// The failure comes late in the second action, after its note was stored, so the test can tell
// apart what was committed, what was left undone and what was not begun.
TEST_F(AzimoElab, AFailedStepStopsTheChainAndKeepsWhatEarlierStepsCommitted)
{
    catena();
    Riga tre;
    tre.id = 3;
    tre.nr = 3;
    tre.dest = QStringLiteral("DDTA");
    // The third action repeats the kind of the second. Had the chain gone on, there would be a
    // second note and another call to the library.
    tre.azione = NomeTipoAzione(Azimo::DDTCarDaOrdF);
    tre.attivazione = QStringLiteral("ATTIVADAAZIONEPREC");
    azimo(tre);
    libreriaGuasta("AnteCaricaArticoliDDTF", "Magazzino 1 chiuso all'inventario");
    const qint64 id = ordineDiProva();
    const Esito e = esegui(id);
    EXPECT_TRUE(e.verificato);
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(e.messaggio, QStringLiteral("Fallito carico magazzino\rMagazzino 1 chiuso all'inventario"));
    EXPECT_EQ(elab->AzioneCorrente, elab->Azioni.Azione(1));
    // Seen from another attachment: the order and its serials, the note
    // not loaded; the third action never ran.
    const qint64 ordF = ultimo("ORDF");
    EXPECT_EQ(righe(QStringLiteral("RIGHEORDF"), ordF).size(), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DDTCAR")), 1);
    const qint64 nota = ultimo("DDTCAR");
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(nota)), "0");
    EXPECT_EQ(righe(QStringLiteral("RIGHEDDTCAR"), nota).size(), 2);
    // The whole record is compared, so a repeated attempt at the load would fail the test too.
    EXPECT_EQ(chiamateLibreria(), QStringLiteral("AnteCaricaArticoliDDTF|%1|%2|0").arg(utente).arg(nota));
}

TEST_F(AzimoElab, ALibraryThatRefusesTheLoadStopsTheChain)
{
    catena();
    libreriaCheRifiuta();
    const Esito e = esegui(ordineDiProva());
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(e.messaggio, QStringLiteral("Fallito carico magazzino\rLa funzione \"AnteCaricaArticoliDDTF\" della libreria "
                                          "\"VelmoElab.dll\" non è stata completata"));
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(ultimo("DDTCAR"))), "0");
}

TEST_F(AzimoElab, AnOrderOfDescriptionsOnlyGivesAnEmptyOrderAndNoteWithoutAskingTheLibraryToLoadThem)
{
    catena();
    // Asked, the library would refuse the load and the chain would fail.
    libreriaCheRifiuta();
    const qint64 id = virtuale();
    rigaDescrittiva(id, 1, QStringLiteral("Solo testo"));
    const Esito e = esegui(id);
    EXPECT_TRUE(e.eseguito) << e.messaggio.toStdString();
    EXPECT_TRUE(e.messaggio.isEmpty());
    EXPECT_TRUE(righe(QStringLiteral("RIGHEORDF"), ultimo("ORDF")).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DDTCAR")), 1);
    EXPECT_TRUE(righe(QStringLiteral("RIGHEDDTCAR"), ultimo("DDTCAR")).isEmpty());
    EXPECT_EQ(chiamateLibreria(), QString());
}

TEST_F(AzimoElab, TheCheckPassStopsBeforeAnythingIsWritten)
{
    sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE) VALUES ('OFX', 'NOLINEA', 'Senza linea')"));
    sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, DESCRIZIONE) VALUES ('OFV', 'Vuoto')"));
    struct Caso {
        const char* nome;
        // Destination types given to the first and to the second action of the chain.
        QString ordF, ddtCar;
        bool libreria;
        QString messaggio;
        // Index of the action whose check fails. With 1, the first action has already passed its
        // check and must still have written nothing.
        int raggiunta;
    };
    const std::vector<Caso> casi{
        {"type missing", "XX", "DDTA", true, "Tipo doc. \"XX\" non trovato in destinazione", 0},
        {"line not coded", "OFX", "DDTA", true,
         "Tipo doc. \"OFX\" destinazione collegato a linea \"NOLINEA\" non codificata", 0},
        {"type without line", "OFV", "DDTA", true, "Tipo doc. \"OFV\" destinazione senza linea collegata", 0},
        {"the chained action's type", "OFE", "YY", true, "Tipo doc. \"YY\" non trovato in destinazione", 1},
        {"no processing library", "OFE", "DDTA", false, "Non trovato il file \"VelmoElab.dll\"", 1},
    };
    // One order serves for all cases, which works only because a failed check leaves no trace that
    // would refuse the next run.
    const qint64 id = ordineDiProva();
    for (const Caso& c : casi) {
        // catena adds rows to this table, so the chain of the previous case has to go first.
        sql(QStringLiteral("DELETE FROM AZIMO"));
        catena(c.ordF, c.ddtCar);
        if (c.libreria)
            libreriaElab(false);
        else
            senzaLibreriaElab();
        const Esito e = esegui(id);
        EXPECT_EQ(e.creazione, 1) << c.nome;
        EXPECT_FALSE(e.verificato) << c.nome;
        EXPECT_EQ(e.messaggio, c.messaggio) << c.nome;
        EXPECT_EQ(elab->AzioneCorrente, elab->Azioni.Azione(c.raggiunta)) << c.nome;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDF")), 0) << c.nome;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG")), 0) << c.nome;
    }
}

// The robot reads through its own transaction and sees only committed orders. The check pass does
// not notice that the origin is absent; Esegui does, when it reads the header to copy, and stops
// before an order is written.
TEST_F(AzimoElab, AnOrderNotYetCommittedIsNotSeenByTheRobot)
{
    catena();
    // Written by the caller's own context, not committed.
    TTabXForm** ctx = contesto(utente);
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDORDCCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
    (*ctx)->IBTransaction1.startIfNeeded();
    // The insert is tied to the caller's own transaction, which stays open during the run and is
    // rolled back at the end.
    plat::Statement ins(&(*ctx)->IBDatabase1, &(*ctx)->IBTransaction1);
    ins.setSql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, TIPODOCUMENTO) VALUES (:ID, 'VIRT', '2024-07-10', 'VIRTV')"));
    ins.setParam(QStringLiteral("ID"), id);
    ins.execQuery();
    const Esito e = esegui(id);
    EXPECT_TRUE(e.verificato);
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(e.messaggio, QStringLiteral("Fallita creazione ord. for. da ord. virt.\rPassaggio creazione testata ord. "
                                          "for.\rOrdine cliente ID %1 non trovato in origine")
                               .arg(id));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDF")), 0);
    (*ctx)->IBTransaction1.rollback();
}

// Run again, or by a second user who checked it before the first ran it:
// one supplier order, one loaded note, one load per row; the second run is
// told the chain was done.
TEST_F(AzimoElab, AnArchiveWithoutTheRunRecordsGetsThemAtItsFirstRun)
{
    catena();
    sql(QStringLiteral("DROP TABLE AZIMOESECUZIONI"));
    const qint64 id = ordineDiProva();
    const Esito e = esegui(id);
    ASSERT_TRUE(e.eseguito) << e.messaggio.toStdString();
    // Any complete record for this order will do: the test asks that the table was made again and
    // used, not how many rows a chain leaves in it.
    EXPECT_NE(val(QStringLiteral("SELECT COUNT(*) FROM AZIMOESECUZIONI WHERE ORIGINE = %1 AND COMPLETA = 1").arg(id)),
              QStringLiteral("0"));
}

TEST_F(AzimoElab, AChainRunsOncePerOriginAndASecondRunIsToldItWasDone)
{
    catena();
    const qint64 id = ordineDiProva();
    QString m;
    ASSERT_EQ(builder().CreaElab(QStringLiteral("VIRTV"), elab, m), 1);
    // A second builder on another user's context gives a run that shares nothing with the first
    // except the archive.
    TAzimoBuilder altro(nullptr, contesto(secondoUtente), TModoAzimo::ImpegnoOrdineCliente);
    std::unique_ptr<TAzimoElab> secondo;
    ASSERT_EQ(altro.CreaElab(QStringLiteral("VIRTV"), secondo, m), 1);
    ASSERT_TRUE(elab->Verifica(id, m)) << m.toStdString();
    // Both runs pass the check before either executes, so the second holds an outdated answer.
    // Esegui must therefore look again itself and not rely on Verifica.
    ASSERT_TRUE(secondo->Verifica(id, m)) << m.toStdString();
    ASSERT_TRUE(elab->Esegui(id, m)) << m.toStdString();
    const QString fatto = lasciato();
    EXPECT_EQ(fatto, QStringLiteral("1 1 1 2 2"));
    const QString gia = QStringLiteral("Elaborazione Azimo già eseguita per il documento ID %1 (documento creato ID %2): "
                                       "nessuna azione da eseguire")
                            .arg(id)
                            .arg(ultimo("ORDF"));
    EXPECT_FALSE(secondo->Esegui(id, m));
    EXPECT_EQ(m, gia);
    // A run built afresh is refused one step earlier, by the check pass, with the same words.
    const Esito ancora = esegui(id);
    EXPECT_FALSE(ancora.verificato);
    EXPECT_EQ(ancora.messaggio, gia);
    EXPECT_EQ(lasciato(), fatto);
    // The mark of a run in progress is given back in the end, after a refused run as well as a
    // completed one.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MARCHEINCORSO")), QStringLiteral("0"));

    // While another user runs it, the run is refused before anything.
    const qint64 altroOrdine = ordineDiProva();
    TTabXForm** c = contesto(secondoUtente);
    // The mark must carry the same key and order id as the run would take, or the two would not
    // collide.
    TMarcaInCorso marca((*c)->IBDatabase1, QStringLiteral("AZIMO_0:VIRTV"), altroOrdine, secondoUtente);
    ASSERT_EQ(marca.Prendi(), TMarcaInCorso::TEsito::Presa);
    const Esito occupata = esegui(altroOrdine);
    // The check pass ignores the mark; it is taken, and found held, only when the run begins.
    EXPECT_TRUE(occupata.verificato);
    EXPECT_FALSE(occupata.eseguito);
    EXPECT_EQ(occupata.messaggio, TMarcaInCorso::TestoOccupata());
    EXPECT_EQ(lasciato(), fatto);
}

// A run that stored its note and did not load it: the next run makes
// nothing again, loads the note (only when nobody did meanwhile) and says
// so.
TEST_F(AzimoElab, ANoteStoredAndNotLoadedIsLoadedByTheNextRunAndSaidSo)
{
    catena();
    libreriaCheRifiuta();
    struct Caso {
        const char* nome;
        bool caricataNelFrattempo;
        // Load calls expected from the second run alone.
        int caricamenti;
    } casi[] = {{"not loaded", false, 1}, {"loaded before its record", true, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Armed again in each round, since the reset further down clears it.
        prova_.function<void (*)(const char*)>("VelmoElabProvaRifiuta")("AnteCaricaArticoliDDTF");
        const qint64 id = ordineDiProva();
        const Esito prima = esegui(id);
        ASSERT_FALSE(prima.eseguito);
        const qint64 ordF = ultimo("ORDF"), nota = ultimo("DDTCAR");
        // Stands for a note that was loaded while the chain's own record still says it was not.
        // The next run must trust the note and not load it twice.
        if (c.caricataNelFrattempo) sql(QStringLiteral("UPDATE DDTCAR SET SCARICATO = 1 WHERE ID = %1").arg(nota));
        // Lifts the refusal and empties the list of calls, so that the count below leaves out the
        // failed attempt of the first run.
        prova_.function<void (*)()>("VelmoElabProvaAzzera")();
        const Esito dopo = esegui(id);
        EXPECT_TRUE(dopo.eseguito) << dopo.messaggio.toStdString();
        EXPECT_EQ(dopo.messaggio, QStringLiteral("Azione \"Carico dal fornitore\" interrotta in un'esecuzione precedente: "
                                                 "completata sul documento ID %1")
                                      .arg(nota));
        // Unchanged highest ids show that the second run took up the stored order and note and
        // created no others.
        EXPECT_EQ(ultimo("ORDF"), ordF);
        EXPECT_EQ(ultimo("DDTCAR"), nota);
        EXPECT_EQ(chiamateLibreria().count(QStringLiteral("AnteCaricaArticoliDDTF")), c.caricamenti) << chiamateLibreria().toStdString();
        // Once completed, the chain counts as done, so a third run already stops at the check.
        EXPECT_FALSE(esegui(id).verificato);
    }
}

// Records the labels of the progress window each time its phase is painted.
class Pitture : public QObject {
public:
    // The filter has no parent, so it outlives the window and the test can still read what it
    // gathered. Qt drops the filter when the label is destroyed.
    explicit Pitture(TAzimoShowForm* f) : f_(f) { f->LabelFase->installEventFilter(this); }
    QStringList viste;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only what is really painted counts: a phase set without giving the window a chance to
        // repaint would be missing from the list.
        if (e->type() == QEvent::Paint) {
            const QString v = f_->LabelDescrizione->text() + QLatin1Char(' ') + f_->LabelTipoAzione->text() +
                              QStringLiteral(": ") + f_->LabelFase->text();
            // A label may be painted several times for one phase, so a text equal to the last one
            // is skipped. The same text returning later is kept.
            if (viste.isEmpty() || viste.back() != v) viste << v;
        }
        // The base class lets the event through, so the label is still drawn.
        return QObject::eventFilter(o, e);
    }

private:
    // Borrowed, and read only during a paint, when the window still exists.
    TAzimoShowForm* f_;
};

TEST_F(AzimoElab, TheWindowFollowsEachActionAndPhaseAsTheRunGoes)
{
    catena();
    const qint64 id = ordineDiProva();
    // Static because the lambda below must convert to a function pointer and so cannot capture a
    // local variable.
    static Pitture* pitture = nullptr;
    const Esito e = esegui(id, [](TAzimoElab* el) {
        auto* f = new TAzimoShowForm(nullptr, el);
        pitture = new Pitture(f);
        f->show();
        // Paints the window once before the check pass starts. With the three labels empty, the
        // recorded text is " : ", the first entry expected below.
        QCoreApplication::processEvents();
        return f;
    });
    EXPECT_TRUE(e.eseguito) << e.messaggio.toStdString();
    ASSERT_NE(pitture, nullptr);
    const QString uno = QStringLiteral("Ordine al fornitore (FASHION-ORDCVIRT-ORDF-CREASERORDF): ");
    const QString due = QStringLiteral("Carico dal fornitore (FASHION-ORDF-DDTCAR-RIPSER): ");
    // The order shows the two passes: both actions are checked before the first creates anything,
    // and then each goes through its own two phases.
    EXPECT_EQ(pitture->viste, (QStringList{" : ", uno + "Verifica", due + "Verifica", uno + "Creazione ordine fornitore",
                                           uno + "Creazione seriali", due + "Creazione DDT carico", due + "Carico magazzino"}));
    // Shown first with no action.
    delete pitture;
    pitture = nullptr;
    // The window is gone: the run no longer reaches it.
    EXPECT_EQ(elab->FormAvanzamento, nullptr);
    EXPECT_EQ(elab->Azioni.Azione(0)->FormAvanzamento, nullptr);
}

} // namespace
