/*
 * Checks how registrations are written, how protocol numbers are assigned, which movements a
 * causal proposes and whether the two sides balance. Most tests run on the archive of
 * ArchivioContab and read the outcome back through inst, which sees committed rows, so they check
 * the commit as well as the values. Clashes between two users are reproduced in a single thread: a
 * hook of the writer or of the module runs the other user's work at the critical moment. Three
 * groups (leading digits of a document, given amounts, balance) call static methods and need no
 * archive.
 */
#include <gtest/gtest.h>

#include "accounting/contab/Registrazioni.h"
#include "accounting/contab/tests/ArchivioContab.h"
#include "platform/db/Statement.h"

using namespace warf;
using prova_contab::ArchivioContab;

namespace {

// The internal code and the number of the day keep their defaults, which leaves both to the
// writer.
TRegistrazione registrazione(const QDate& data, std::initializer_list<TPNotaMov> movimenti = {})
{
    TRegistrazione r;
    r.PNota.DataRegistrazione = data;
    r.Movimenti = movimenti;
    return r;
}

// Builds a movement without a VAT code: the amount goes in ImportoTotale, while Imponibile and
// Imposta keep their defaults.
TPNotaMov conto(const char* codice, const char* lato, double importo)
{
    TPNotaMov m;
    m.Conto = QLatin1String(codice);
    m.DareAvere = QLatin1String(lato);
    m.ImportoTotale = importo;
    return m;
}

class Registrazioni : public ArchivioContab {
protected:
    // The column goes into the query as it stands, so a case can also pass a whole SQL expression,
    // such as a CASE that names a NULL or a concatenation of columns.
    QString campo(const char* colonna, qint32 codice)
    {
        return inst.companyScalar(QStringLiteral("SELECT %1 FROM PNOTA WHERE CODICEINTERNO = %2")
                                      .arg(QLatin1String(colonna))
                                      .arg(codice));
    }
    QString conta(const char* tabella)
    {
        return inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella)));
    }
    // The writer takes the address of a module pointer, not the module. Tests therefore copy this
    // result into a local variable, which must live as long as the writer.
    TDataModuleContabF* modulo() { return dm.get(); }
};

} // namespace

// ---------------------------------------------------------------- writer

TEST_F(Registrazioni, NumbersRunPerDayAndKeysComeFromTheGenerator)
{
    // The day already holds the numbers 1 to 4 under the keys 101 to 104, and the generator is
    // then moved to 200. The next registration of that day must get number 5 and key 201, which
    // shows that the two run independently.
    for (int n = 1; n <= 4; ++n)
        inst.companyExec(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) "
                                        "VALUES (%1, '2025-03-10', %2)").arg(100 + n).arg(n));
    inst.companyExec(QStringLiteral("SET GENERATOR PNOTACODICEINTERNO TO 200"));
    TDataModuleContabF* m = modulo();
    TScriviDBRegistrazione w(&m, Ctx().IBTransaction1);
    TRegistrazione a = registrazione(QDate(2025, 3, 10), {conto("01002000003", "D", 10), conto("04001000001", "A", 10)});
    w.ScriviRegistrazione(a);
    EXPECT_EQ(a.PNota.NRegistrazione, 5);
    EXPECT_EQ(a.PNota.CodiceInterno, 201);
    TRegistrazione b = registrazione(QDate(2025, 3, 11));  // no movements: the header alone
    w.ScriviRegistrazione(b);
    EXPECT_EQ(b.PNota.NRegistrazione, 1);
    EXPECT_EQ(b.PNota.CodiceInterno, 202);
    // Numbers and key given by the caller are kept.
    TRegistrazione c = registrazione(QDate(2025, 3, 11));
    // Both values are drawn beforehand, as a caller would who needs them early. The writer must
    // not draw again: the key stays 203 and the number stays 2.
    c.PNota.CodiceInterno = w.ProssimoCodiceInterno();
    c.PNota.NRegistrazione = w.ProssimoNRegistrazione(QDate(2025, 3, 11));
    EXPECT_EQ(c.PNota.NRegistrazione, 2);
    w.ScriviRegistrazione(c);
    EXPECT_EQ(c.PNota.CodiceInterno, 203);
    // Committed: another connection sees them.
    EXPECT_EQ(conta("PNOTA"), QStringLiteral("7"));
    // Each movement is row number, account, side and amount run together: 1, 01002000003, D and
    // 10.00 for the first. Rows are numbered from 1 in the order of the list.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(NRIGA || CONTO || DAREAVERE || IMPORTOTOTALE, ' ') "
                                                "FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = 201")),
              QStringLiteral("101002000003D10.00 204001000001A10.00"));
}

TEST_F(Registrazioni, HeaderColumnsTakeNullsCutsAndTheAccent)
{
    TDataModuleContabF* m = modulo();
    TScriviDBRegistrazione w(&m, Ctx().IBTransaction1);
    TRegistrazione r = registrazione(QDate(2025, 3, 10));
    // 0.006 is stored as NULL although rounding to cents would give 0.01, while -0.03 is kept:
    // what counts as no amount goes by size, not by sign.
    r.PNota.Importo = 0.006;
    r.PNota.Imponibile = -0.03;
    // The text is longer than its column takes: the first 30 characters go to
    // DESCRIZIONESUPPLEMENTARE and the whole text to NOTE, both with the apostrophe turned into
    // the accent.
    r.PNota.DescrizioneSupplementare = QStringLiteral("Fattura dell'impresa n. 12 del 10/03/2025");  // 41
    ASSERT_EQ(r.PNota.DescrizioneSupplementare.size(), 41);
    r.PNota.AnnoCompLiqIva = 2025;
    r.PNota.MeseCompLiqIva = 3;
    r.PNota.FlagCliFor = cfFornitore;
    // A VAT movement carries its amounts in Imponibile and Imposta, and its ImportoTotale stays at
    // zero.
    TPNotaMov iva;
    iva.Conto = QStringLiteral("05001000001");
    iva.DareAvere = QStringLiteral("A");
    iva.CodiceIva = QStringLiteral("22");
    iva.Imponibile = 100;
    iva.Imposta = 22;
    iva.DescrizioneSupplementare = QStringLiteral("l'IVA");
    r.Movimenti = {iva};
    w.ScriviRegistrazione(r);
    const qint32 k = r.PNota.CodiceInterno;
    const struct {
        const char* colonna;
        const char* valore;
    } casi[] = {
        {"CASE WHEN IMPORTO IS NULL THEN 'nullo' END", "nullo"},
        {"IMPONIBILE", "-0,03"},
        {"DESCRIZIONESUPPLEMENTARE", "Fattura dell´impresa n. 12 del"},
        {"NOTE", "Fattura dell´impresa n. 12 del 10/03/2025"},
        {"ANNOCOMPLIQIVA || MESECOMPLIQIVA", "202503"},
        {"FLAGCLIFOR", "1"},
        {"CASE WHEN DATADOCUMENTO IS NULL AND CAUSALE IS NULL AND NPROTOCOLLO IS NULL AND CAMBIO IS NULL THEN 'nulli' END",
         "nulli"},
    };
    for (const auto& c : casi) EXPECT_EQ(campo(c.colonna, k), QString::fromUtf8(c.valore)) << c.colonna;
    // Counted in characters, because the accent takes more than one byte in UTF-8.
    EXPECT_EQ(campo("CHAR_LENGTH(DESCRIZIONESUPPLEMENTARE)", k), QStringLiteral("30"));
    TRegistrazione negativa = registrazione(QDate(2025, 3, 10));
    negativa.PNota.Importo = -0.03;
    w.ScriviRegistrazione(negativa);
    EXPECT_EQ(campo("IMPORTO", negativa.PNota.CodiceInterno), QStringLiteral("-0,03"));
    // In SQL a NULL would make the whole concatenation NULL, so this also shows that the unused
    // total is stored as 0.00. No filter is needed: the second registration has no movements.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT CODICEIVA || ' ' || IMPONIBILE || ' ' || IMPOSTA || ' ' || "
                                                "IMPORTOTOTALE || ' ' || DESCRIZIONESUPPLEMENTARE FROM PNOTAMOV")),
              QStringLiteral("22 100.00 22.00 0.00 l´IVA"));
    TMovimenti letti;
    // The description and the rate of the VAT code come from CODIVA; the movement was written with
    // the code alone.
    dm->OttieniMovimentiPNota(QString::number(k), letti);
    ASSERT_EQ(letti.size(), 1u);
    EXPECT_EQ(letti[0].DescrizioneIva, QStringLiteral("IVA 22%"));
    EXPECT_EQ(letti[0].Aliquota, 22);
    EXPECT_EQ(letti[0].Imposta, 22);
}

TEST_F(Registrazioni, AFailingMovementLeavesNothingOfTheRegistrationNorOfTheCallersMarks)
{
    inst.companyExec(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE) VALUES (1, 'prima')"));
    TDataModuleContabF* m = modulo();
    plat::Transaction& tr = Ctx().IBTransaction1;
    TScriviDBRegistrazione w(&m, tr);
    // The mark is written on the writer's own transaction and not committed, as by a caller who
    // ties other changes to the registration.
    auto marca = [&](const char* testo) {
        plat::Statement s(&Ctx().IBDatabase1, &tr);
        s.setSql(QStringLiteral("UPDATE CAUSALI SET DESCRIZIONE = :D WHERE CODICE = 1"));
        s.setParam(QStringLiteral("D"), QLatin1String(testo));
        s.execQuery();
    };
    marca("segnata");
    // The side "XX" makes the second movement fail, when the header and the first movement have
    // already been written.
    TRegistrazione r = registrazione(QDate(2025, 3, 10), {conto("01002000003", "D", 10), conto("04001000001", "XX", 10)});
    try {
        w.ScriviRegistrazione(r);
        ADD_FAILURE() << "no error";
    } catch (const ErroreContabilita& e) {
        // Only the start of the message is compared, up to the line break; it names the failing
        // row, counted from 1, and the internal code.
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore interno durante l'inserimento della riga n° 2 della "
                                                         "registrazione cod.int. %1.\r")
                                             .arg(r.PNota.CodiceInterno)))
            << e.testo().toStdString();
    }
    // The record keeps the key it was given although its row is gone, which is why the message can
    // quote it.
    EXPECT_GT(r.PNota.CodiceInterno, 0);
    EXPECT_EQ(conta("PNOTA"), QStringLiteral("0"));
    EXPECT_EQ(conta("PNOTAMOV"), QStringLiteral("0"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALI")), QStringLiteral("prima"));

    // A failure of the caller's step before the commit undoes the same.
    marca("segnata");
    // The first failure also took back the mark, so it is set again before the second attempt.
    // This registration is valid in itself: the only failure is the one thrown by the step, after
    // the rows are written.
    TRegistrazione s = registrazione(QDate(2025, 3, 10), {conto("01002000003", "D", 10)});
    w.PrimaDellaConferma = [](const TRegistrazione&, plat::Transaction&) { throw ErroreContabilita(QStringLiteral("no")); };
    EXPECT_THROW(w.ScriviRegistrazione(s), ErroreContabilita);
    EXPECT_EQ(conta("PNOTA"), QStringLiteral("0"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALI")), QStringLiteral("prima"));

    // Success: the marks and the registration in one commit; the step sees the final numbers.
    qint32 vista = 0;
    // This step sets the mark itself, on the transaction the writer is about to commit.
    w.PrimaDellaConferma = [&](const TRegistrazione& x, plat::Transaction&) {
        vista = x.PNota.CodiceInterno;
        marca("segnata");
    };
    TRegistrazione t = registrazione(QDate(2025, 3, 10), {conto("01002000003", "D", 10)});
    w.ScriviRegistrazione(t);
    EXPECT_EQ(vista, t.PNota.CodiceInterno);
    // The two failed attempts used up no number of the day, because the next one is worked out
    // from stored rows. Keys behave differently: a generator does not go back on a rollback.
    EXPECT_EQ(t.PNota.NRegistrazione, 1);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALI")), QStringLiteral("segnata"));
    EXPECT_EQ(conta("PNOTAMOV"), QStringLiteral("1"));
}

// Two users saving registrations of the same day at the same moment: the
// second one, not seeing the first one's uncommitted row, moves on to the
// next number; a number the caller fixed is refused instead.
TEST_F(Registrazioni, TwoUsersNeverShareANumberOfTheDay)
{
    // Each writer works on its own module and connection. The second user's saves are nested in
    // the step of the first, when r1 has number 1 but is not committed, which gives the overlap of
    // two workstations without threads.
    TDataModuleContabF* m = modulo();
    TDataModuleContabF* a = &Altro();
    TScriviDBRegistrazione primo(&m, Ctx().IBTransaction1);
    TScriviDBRegistrazione secondo(&a, a->Contesto()->IBTransaction1);
    const QDate giorno(2025, 3, 10);
    TRegistrazione r2 = registrazione(giorno, {conto("01002000003", "D", 5)});
    TRegistrazione fisso = registrazione(giorno);
    bool rifiutato = false;
    primo.PrimaDellaConferma = [&](const TRegistrazione& r1, plat::Transaction&) {
        EXPECT_EQ(r1.PNota.NRegistrazione, 1);
        secondo.ScriviRegistrazione(r2);
        // The number is set by the caller to the one r1 holds. The writer may change a number it
        // chose itself, as it does for r2, but not one it was given, so this save ends in an
        // error.
        fisso.PNota.NRegistrazione = 1;
        try {
            secondo.ScriviRegistrazione(fisso);
        } catch (const ErroreContabilita&) {
            rifiutato = true;
        }
    };
    TRegistrazione r1 = registrazione(giorno, {conto("01002000003", "D", 5)});
    primo.ScriviRegistrazione(r1);
    EXPECT_EQ(r1.PNota.NRegistrazione, 1);
    EXPECT_EQ(r2.PNota.NRegistrazione, 2);
    EXPECT_TRUE(rifiutato);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(NREGISTRAZIONE, ',') FROM (SELECT NREGISTRAZIONE FROM PNOTA "
                                                "ORDER BY NREGISTRAZIONE)")),
              QStringLiteral("1,2"));
    // One movement for r1 and one for r2; the refused registration had none and left no header
    // either.
    EXPECT_EQ(conta("PNOTAMOV"), QStringLiteral("2"));
}

// A run committed together: a registration that fails is taken back alone
// with what its step wrote, the others keep consecutive numbers and become
// visible only when the run is confirmed; a run given up leaves nothing.
TEST_F(Registrazioni, ARunCommitsTogetherAndAFailureTakesBackOnlyItsRegistration)
{
    inst.companyExec(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE) VALUES (1, 'c')"));
    TDataModuleContabF* m = modulo();
    TScriviDBRegistrazione w(&m, Ctx().IBTransaction1);
    const QDate giorno(2025, 3, 10);
    // Counts the calls of the step, so that the second registration fails after its update and not
    // before it.
    int passo = 0;
    w.PrimaDellaConferma = [&](const TRegistrazione& r, plat::Transaction& tr) {
        plat::Statement u(&Ctx().IBDatabase1, &tr);
        // Each step appends the number of its registration to the text, which leaves a trace of
        // the steps that survive. It starts as c, becomes c1 with a, c12 with b, goes back to c1
        // when b fails, and ends as c12 with c. Had the update of b stayed, the end would be c122.
        u.setSql(QStringLiteral("UPDATE CAUSALI SET DESCRIZIONE = DESCRIZIONE || :N"));
        u.setParam(QStringLiteral("N"), QString::number(r.PNota.NRegistrazione));
        u.execute();
        if (++passo == 2) throw ErroreContabilita(QStringLiteral("no"));
    };
    w.IniziaLotto();
    TRegistrazione a = registrazione(giorno, {conto("01002000003", "D", 10)});
    TRegistrazione b = registrazione(giorno, {conto("01002000003", "D", 20)});
    TRegistrazione c = registrazione(giorno, {conto("01002000003", "D", 30)});
    w.ScriviRegistrazione(a);
    EXPECT_THROW(w.ScriviRegistrazione(b), ErroreContabilita);
    // The failure of one registration does not end the run; the caller goes on writing and decides
    // at the end.
    EXPECT_TRUE(w.InLotto());
    w.ScriviRegistrazione(c);
    EXPECT_EQ(conta("PNOTA"), QStringLiteral("0"));  // nothing committed yet
    w.ConfermaLotto();
    EXPECT_FALSE(w.InLotto());
    // The amounts tell the registrations apart: number 2 belongs to the one of 30, which took the
    // number freed by the one of 20.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(NREGISTRAZIONE || ':' || IMPORTOTOTALE, ' ') FROM (SELECT "
                                                "P.NREGISTRAZIONE, M.IMPORTOTOTALE FROM PNOTA P JOIN PNOTAMOV M ON "
                                                "M.CODICEREGISTRAZIONE = P.CODICEINTERNO ORDER BY 1)")),
              QStringLiteral("1:10.00 2:30.00"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALI")), QStringLiteral("c12"));

    // The step is removed, so the run given up below consists of the registration alone.
    w.PrimaDellaConferma = nullptr;
    w.IniziaLotto();
    TRegistrazione d = registrazione(giorno, {conto("01002000003", "D", 40)});
    w.ScriviRegistrazione(d);
    // The number follows the two already confirmed; after the run is given up, the record still
    // shows it but no row holds it.
    EXPECT_EQ(d.PNota.NRegistrazione, 3);
    w.AnnullaLotto();
    EXPECT_EQ(conta("PNOTA"), QStringLiteral("2"));
    EXPECT_EQ(conta("PNOTAMOV"), QStringLiteral("2"));
}

// ---------------------------------------------------------------- protocols

namespace {

class Protocolli : public Registrazioni {
protected:
    void SetUp() override
    {
        Registrazioni::SetUp();
        // V starts with a counter of 7 and no registrations, so a first protocol of 1 can only
        // come from the registrations. A has a NULL counter.
        inst.companyExec(QStringLiteral("INSERT INTO REGIVA (CODICE, NUMERO, NUMEROULTIMOPROTOCOLLO) VALUES ('V', 1, 7)"));
        inst.companyExec(QStringLiteral("INSERT INTO REGIVA (CODICE, NUMERO) VALUES ('A', 1)"));
    }
    // Stores a committed registration that belongs to register 1 of the given kind and has no
    // protocol yet, and returns its key. An empty kind stands for a registration outside the
    // registers.
    qint32 scrivi(const QDate& data, const char* tipo = "V")
    {
        TDataModuleContabF* m = modulo();
        TScriviDBRegistrazione w(&m, Ctx().IBTransaction1);
        TRegistrazione r = registrazione(data);
        r.PNota.TipoRegistroIva = QLatin1String(tipo);
        r.PNota.NRegistroIva = 1;
        w.ScriviRegistrazione(r);
        return r.PNota.CodiceInterno;
    }
    // With aggiorna the assignment also stores the number as the last one of the register; without
    // it the counter is left alone. Each module works on its own transaction, so two users can be
    // set against each other.
    int assegna(TDataModuleContabF& d, qint32 codice, bool aggiorna = false)
    {
        return d.AssegnaNProtocolloPNota(QString::number(codice), aggiorna, d.Contesto()->IBTransaction1);
    }
};

} // namespace

TEST_F(Protocolli, RunPerRegisterAndYear)
{
    // a and b share a register and a year, c differs in the year and d in the register, which
    // makes three separate sequences.
    const qint32 a = scrivi(QDate(2025, 1, 5)), b = scrivi(QDate(2025, 6, 1)), c = scrivi(QDate(2026, 1, 2)),
                 d = scrivi(QDate(2025, 7, 1), "A");
    EXPECT_EQ(assegna(*dm, a), 1);
    EXPECT_EQ(assegna(*dm, b, true), 2);
    EXPECT_EQ(assegna(*dm, c), 1);  // another year starts again
    EXPECT_EQ(assegna(*dm, d), 1);  // another register
    // Only the assignment for b asked for the update, and it replaced the 7 with its own number
    // even though that is lower.
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT NUMEROULTIMOPROTOCOLLO FROM REGIVA WHERE CODICE = 'V'")),
              QStringLiteral("2"));
    EXPECT_EQ(campo("NPROTOCOLLO", b), QStringLiteral("2"));
    // A later registration of 2025 takes the year's highest, not the register's counter.
    inst.companyExec(QStringLiteral("UPDATE PNOTA SET NPROTOCOLLO = 9 WHERE CODICEINTERNO = %1").arg(b));
    EXPECT_EQ(assegna(*dm, scrivi(QDate(2025, 8, 1))), 10);
    // Of the date given, the year decides: 2026 holds one protocol, number 1, so the next is 2,
    // whatever 2025 has reached.
    EXPECT_EQ(dm->CalcolaNProtocolloDaPNota(QStringLiteral("V"), QStringLiteral("1"), QStringLiteral("01/02/2026")), 2);
    // This proposal looks at the counter alone: 2 plus 1, although the registrations of 2025 have
    // already reached 10.
    EXPECT_EQ(dm->CalcolaNumProtocolloDaRegistro(QStringLiteral("V"), QStringLiteral("1")), 3);
    EXPECT_EQ(dm->CalcolaNumProtocolloDaRegistro(QStringLiteral("A"), QStringLiteral("1")), 1);  // NULL counts 0
    EXPECT_EQ(dm->CalcolaNumProtocolloDaRegistro(QStringLiteral("Z"), QStringLiteral("1")), 1);

    // A registration without a register, a key that does not exist and a text that is not a number
    // all end in the same message.
    const qint32 senza = scrivi(QDate(2025, 1, 5), "");
    for (const QString& codice : {QString::number(senza), QStringLiteral("999"), QStringLiteral("x")}) {
        try {
            dm->AssegnaNProtocolloPNota(codice, false, Ctx().IBTransaction1);
            ADD_FAILURE() << codice.toStdString();
        } catch (const ErroreContabilita& e) {
            EXPECT_EQ(e.testo(), QStringLiteral("Registrazione non trovata"));
        }
    }
}

// Another user's assignment between this one's update and its check makes
// it repeat; the repetition leaves its own registration out of the highest
// and keeps its number unless the other one took it.
TEST_F(Protocolli, ARepeatAfterAConcurrentAssignmentSkipsNoNumber)
{
    const qint32 mia = scrivi(QDate(2025, 2, 1)), seconda = scrivi(QDate(2025, 2, 1)),
                 vendita = scrivi(QDate(2025, 2, 1)), acquisto = scrivi(QDate(2025, 2, 1), "A");
    TDataModuleContabF& altro = Altro();
    // Counts how often the hook runs, that is, how many times the assignment is tried. The hook
    // acts on the first pass alone; otherwise the other user would disturb each repetition.
    int volte = 0;
    // Another register: its assignment only moves the shared generator.
    dm->DuranteAssegnazioneProtocollo = [&] {
        if (volte++ == 0) EXPECT_EQ(assegna(altro, acquisto), 1);
    };
    // On the repetition the highest protocol is taken without this registration's own row, which
    // already holds 1. Counting that row would give 2 and leave a gap in the register.
    EXPECT_EQ(assegna(*dm, mia, true), 1);
    EXPECT_EQ(volte, 2);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT NUMEROULTIMOPROTOCOLLO FROM REGIVA WHERE CODICE = 'V'")),
              QStringLiteral("1"));

    // The same register after this one's commit: the other one moves past it.
    volte = 0;
    dm->DuranteAssegnazioneProtocollo = [&] {
        if (volte++ == 0) EXPECT_EQ(assegna(altro, vendita), 3);
    };
    // Here the other user sees 1 and 2 committed and takes 3. The repetition finds 3 as the
    // highest of the other rows, yet 2 is still free for this registration, so it keeps it instead
    // of moving to 4.
    EXPECT_EQ(assegna(*dm, seconda), 2);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(NPROTOCOLLO, ',') FROM (SELECT NPROTOCOLLO FROM PNOTA "
                                                "WHERE TIPOREGISTROIVA = 'V' ORDER BY NPROTOCOLLO)")),
              QStringLiteral("1,2,3"));
}

TEST(ProtocolloDaDocumento, LeadingDigitsOnly)
{
    // Reading stops at the first character that is not a digit, so a text starting with a letter
    // gives 0. Leading zeros are dropped, and a number too large for a 32-bit integer also gives 0
    // instead of a wrapped value.
    const std::pair<const char*, int> casi[] = {{"123/A", 123}, {"A12", 0}, {"", 0}, {"0031", 31}, {"99999999999", 0}};
    for (const auto& [testo, n] : casi) EXPECT_EQ(TDataModuleContabF::EstraiNProtocolloDaNDocumento(QLatin1String(testo)), n) << testo;
}

// ---------------------------------------------------------------- causal movements

namespace {

// The rows of a causal are counted from 1. The account is given in its short form, so the tests
// also see it brought to the full code 06001000001.
TCausale causaleConRiga(int tipo, const char* iva = "10")
{
    TCausale c;
    c.Codice = QStringLiteral("1");
    c.IvaAutomazioni = QLatin1String(iva);
    c.Righe[1] = {QStringLiteral("6.1.1"), QStringLiteral("D"), qint16(tipo)};
    return c;
}

} // namespace

TEST_F(Registrazioni, AmountKindsOfTheCausalRows)
{
    // VAT 10 % with 40 % non-deductible, taxable 200, total 220: tax 20,
    // non-deductible 8, deductible 12.
    const struct {
        // The expected amounts follow from the figures above: kind 3 takes the taxable 200, kind 6
        // the total 220, kind 9 the deductible 12 and kind 11 the tax of 20. Kind 10 takes 200
        // plus the non-deductible 8, that is 208, and kinds 7 and 8 take half of it, 104. Kind 5
        // is a VAT movement with 200 and 20 in its own fields. Kinds 1, 2 and 4 come without
        // amounts.
        int tipo;
        double totale, imponibile, imposta;
        const char* iva;
        const char* descrizione;
    } casi[] = {
        {1, 0, 0, 0, "", "Costi indeducibili"},   {2, 0, 0, 0, "10", ""},  {3, 200, 0, 0, "", "Costi indeducibili"},
        {4, 0, 0, 0, "10", ""},                    {5, 0, 200, 20, "10", ""}, {6, 220, 0, 0, "", "Costi indeducibili"},
        {7, 104, 0, 0, "", "Costi indeducibili"}, {8, 104, 0, 0, "", ""},  {9, 12, 0, 0, "", ""},
        {10, 208, 0, 0, "", ""},                   {11, 20, 0, 0, "", ""},
    };
    for (const auto& c : casi) {
        TMovimenti m;
        dm->GeneraPNotaMovCausale(causaleConRiga(c.tipo), QString(), 220, 200, m);
        ASSERT_EQ(m.size(), 1u) << c.tipo;
        EXPECT_EQ(m[0].Conto, QStringLiteral("06001000001")) << c.tipo;
        EXPECT_EQ(m[0].DareAvere, QStringLiteral("D"));
        EXPECT_DOUBLE_EQ(m[0].ImportoTotale, c.totale) << c.tipo;
        EXPECT_DOUBLE_EQ(m[0].Imponibile, c.imponibile) << c.tipo;
        EXPECT_DOUBLE_EQ(m[0].Imposta, c.imposta) << c.tipo;
        EXPECT_EQ(m[0].CodiceIva, QLatin1String(c.iva)) << c.tipo;
        // An empty expected description means that it is not compared here; for the VAT movements
        // the block below requires it to be empty.
        if (*c.descrizione) EXPECT_EQ(m[0].DescrizioneConto, QLatin1String(c.descrizione)) << c.tipo;
        if (*c.iva) {
            EXPECT_TRUE(m[0].DescrizioneConto.isEmpty()) << c.tipo;
            EXPECT_EQ(m[0].DescrizioneIva, QStringLiteral("IVA 10%"));
            EXPECT_EQ(m[0].Aliquota, 10);
        }
    }
    // Without a VAT code that exists, kinds 5 and 7 to 10 take no amount; 0 and 12 add nothing.
    for (int tipo : {5, 7, 8, 9, 10}) {
        TMovimenti m;
        // The code 77 is not in CODIVA. The movement is still proposed, so that the user can
        // complete it, but without amounts and without the code.
        dm->GeneraPNotaMovCausale(causaleConRiga(tipo, "77"), QString(), 220, 200, m);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].ImportoTotale + m[0].Imponibile + m[0].Imposta, 0) << tipo;
        EXPECT_TRUE(m[0].CodiceIva.isEmpty());
    }
    for (int tipo : {0, 12}) {
        // The list starts with one movement, so finding it empty shows that the call replaces what
        // it held.
        TMovimenti m{TPNotaMov()};
        dm->GeneraPNotaMovCausale(causaleConRiga(tipo), QString(), 220, 200, m);
        EXPECT_TRUE(m.empty()) << tipo;
    }
}

TEST_F(Registrazioni, CustomerCausalProposesCounterEntryCustomerThenRows)
{
    // Both accounts of the customer are stored in short form; the movements must carry them in
    // full, as 01002000003 and 04001000001.
    inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CONTO, CONTROPARTITAABITUALE) "
                                    "VALUES ('C1', 'Rossi', '1.2.3', '4.1.1')"));
    TCausale c = causaleConRiga(5, "10");
    c.Righe[1].Conto = QStringLiteral("05001000001");
    c.Righe[1].DA = QStringLiteral("A");
    c.CliFor = cfCliente;
    c.DaCliFor = QStringLiteral("D");
    // With 1 the counter-entry takes the taxable amount, 200; with 2, further down, it takes the
    // total, 220. It goes on the side opposite to the customer's.
    c.MovimentaCPartita = 1;
    TMovimenti m;
    dm->GeneraPNotaMovCausale(c, QStringLiteral("C1"), 220, 200, m);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Conto, QStringLiteral("04001000001"));
    EXPECT_EQ(m[0].DareAvere, QStringLiteral("A"));
    EXPECT_EQ(m[0].ImportoTotale, 200);
    EXPECT_EQ(m[1].Conto, QStringLiteral("01002000003"));
    EXPECT_EQ(m[1].DescrizioneConto, QStringLiteral("Cliente d´esempio"));
    EXPECT_EQ(m[1].DareAvere, QStringLiteral("D"));
    EXPECT_EQ(m[1].ImportoTotale, 220);
    EXPECT_EQ(m[2].Imposta, 20);
    TQuadratura q;
    TDataModuleContabF::CalcolaQuadratura(m, q);
    // 220 in D against 200 in A and the tax of 20 in A. TotaleIva is taxable plus tax, 200 plus
    // 20, negative because the VAT movement is in A.
    EXPECT_DOUBLE_EQ(q.Differenza, 0);
    EXPECT_TRUE(q.Segno.isEmpty());
    EXPECT_DOUBLE_EQ(q.TotaleIva, -220);

    // The person first; a side that is neither "D" nor "A" leaves the counter-entry without one.
    c.CliForMovPrincipale = true;
    // A side that is not recognised has no opposite, so the counter-entry is proposed with an
    // empty side instead of a guessed one.
    c.DaCliFor = QStringLiteral("X");
    c.MovimentaCPartita = 2;
    dm->GeneraPNotaMovCausale(c, QStringLiteral("C1"), 220, 200, m);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Conto, QStringLiteral("01002000003"));
    EXPECT_TRUE(m[1].DareAvere.isEmpty());
    EXPECT_EQ(m[1].ImportoTotale, 220);
    // No counter-entry: the person comes last.
    c.CliForMovPrincipale = false;
    c.MovimentaCPartita = 0;
    dm->GeneraPNotaMovCausale(c, QStringLiteral("C1"), 220, 200, m);
    // The list has been rebuilt from scratch: the causal's own row comes first and the customer's
    // movement follows it.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].Conto, QStringLiteral("01002000003"));
}

TEST(MovimentiCausale, GivenAmountsGoToKinds136AndTheFirstKind1Only)
{
    TCausale c;
    c.Righe[1] = {QStringLiteral("A1"), QStringLiteral("D"), 1};
    c.Righe[2] = {QStringLiteral("A2"), QStringLiteral("A"), 6};
    c.Righe[3] = {QStringLiteral("A3"), QStringLiteral("A"), 1};
    c.Righe[4] = {QStringLiteral("A4"), QStringLiteral("A"), 5};
    // A row without an account whose kind takes an amount still gives a movement: it is the last
    // one, with 3.
    c.Righe[5] = {QString(), QStringLiteral("D"), 3};
    TMovimenti m;
    // A blank movement already in the list must stay at its head: this call appends, unlike
    // GeneraPNotaMovCausale, which starts the list anew.
    TDataModuleContabF::AggiungiMovimento(m);
    // The three amounts belong to kinds 6, 3 and 1, in this order. The 1 goes to the account A1
    // and is not repeated for the second row of kind 1.
    TDataModuleContabF::AggiungiMovimentiCausale(m, c, 6, 3, 1);
    ASSERT_EQ(m.size(), 5u);
    const double attesi[] = {0, 1, 6, 0, 3};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(m[i].ImportoTotale, attesi[i]) << i;
    EXPECT_EQ(m[1].Conto, QStringLiteral("A1"));
    // When the causal has a counter-entry, even the first row of kind 1 gets no amount.
    c.MovimentaCPartita = 1;
    m.clear();
    TDataModuleContabF::AggiungiMovimentiCausale(m, c, 6, 3, 1);
    EXPECT_EQ(m[0].ImportoTotale, 0);
}

TEST(Quadratura, SidesAndVatMovements)
{
    // Builds a VAT movement: the amounts go in Imponibile and Imposta, and ImportoTotale stays at
    // zero.
    auto iva = [](const char* conto, const char* lato, double imponibile, double imposta) {
        TPNotaMov m;
        m.Conto = QLatin1String(conto);
        m.DareAvere = QLatin1String(lato);
        m.CodiceIva = QStringLiteral("22");
        m.Imponibile = imponibile;
        m.Imposta = imposta;
        return m;
    };
    // The difference is D less A, and the sign names the side on which the missing amount would
    // have to go: D 100 alone gives 100 and "A", A 50 alone gives -50 and "D". A VAT movement with
    // an account counts for its tax only, as in 122 - 100 - 22 = 0. Binary residue must come out
    // as exactly 0, but a real difference of 0.002 has to survive, so rounding to cents would be
    // wrong.
    const struct {
        TMovimenti movimenti;
        double differenza;
        const char* segno;
    } casi[] = {
        {{conto("a", "D", 100), conto("b", "A", 100)}, 0, ""},
        {{conto("a", "D", 100), iva("", "A", 100, 22)}, 100, "A"},  // VAT without account: not in the difference
        {{conto("a", "D", 122), conto("b", "A", 100), iva("c", "A", 100, 22)}, 0, ""},
        {{conto("a", "A", 50)}, -50, "D"},
        // Cents that do not add up exactly in binary still square.
        {{conto("a", "D", 512.40), conto("b", "A", 400), conto("c", "A", 20), iva("d", "A", 420, 92.40)}, 0, ""},
        {{conto("a", "D", 0.1), conto("b", "D", 0.2), conto("c", "A", 0.3)}, 0, ""},
        {{conto("a", "D", 100.002), conto("b", "A", 100)}, 0.002, "A"},
    };
    for (const auto& c : casi) {
        TQuadratura q;
        TDataModuleContabF::CalcolaQuadratura(c.movimenti, q);
        EXPECT_DOUBLE_EQ(q.Differenza, c.differenza);
        EXPECT_EQ(q.Segno, QLatin1String(c.segno));
    }
}

TEST_F(Registrazioni, StoredMovementsNameUnknownAccountsAndCodes)
{
    inst.companyExec(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) VALUES (1, '2025-01-01', 1)"));
    // The second row is stored before the first, so the order checked below comes from NRIGA and
    // not from the order of insertion. Account 99 and VAT code 33 are absent from their tables:
    // the movements are still returned, with a text in place of the description.
    inst.companyExec(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                                    "VALUES (1, 2, '99', 'A', 5)"));
    inst.companyExec(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, CODICEIVA, "
                                    "IMPONIBILE, IMPOSTA) VALUES (1, 1, '05001000001', 'D', 33, 10, 1)"));
    TMovimenti m;
    dm->OttieniMovimentiPNota(QStringLiteral("1"), m);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].CodiceIva, QStringLiteral("33"));
    EXPECT_EQ(m[0].DescrizioneIva, QStringLiteral("SCONOSCIUTA"));
    EXPECT_EQ(m[0].Imponibile, 10);
    EXPECT_EQ(m[1].DescrizioneConto, QStringLiteral("CONTO NON RICONOSCIUTO"));
    EXPECT_EQ(m[1].ImportoTotale, 5);
    // The list still holds two movements, so the empty result shows that an empty code clears it.
    dm->OttieniMovimentiPNota(QString(), m);
    EXPECT_TRUE(m.empty());
}
