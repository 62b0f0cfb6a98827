/*
 * Checks the accounting data module against a test archive: stored values of enumerations,
 * causals, look-ups, row locks, proposed registration date, print headers, export paths and the
 * CSV conversion. Most tests share the ArchivioContab fixture, insert their rows through its
 * installation and then call its module, while the lock test adds a second user's module. Look-ups
 * never open a real search here: a replaceable function receives the XML request and supplies the
 * answer, which lets a test inspect the request as text. Warnings go to a scripted message list,
 * which must exist before the call that warns.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "accounting/contab/PercorsiProgrammi.h"
#include "accounting/contab/tests/ArchivioContab.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

using namespace warf;
using prova_contab::ArchivioContab;

// Reading is tolerant in both directions: a level, letter or title without a match gives the "all"
// or "none" value, or an empty text, instead of an error.
TEST(EnumerazioniContab, ConvertToAndFromTheirStoredValues)
{
    // The last three numbers lie outside 1 to 3 and all read as tcTutti. Writing tcTutti gives -1,
    // so a stored 0 or 4 would not come back unchanged.
    const std::pair<int, TTipoConto> livelli[] = {{1, tcMastro}, {2, tcConto}, {3, tcSottoconto},
                                                  {0, tcTutti},  {4, tcTutti}, {-1, tcTutti}};
    for (const auto& [n, t] : livelli) EXPECT_EQ(IntToTipoConto(qint16(n)), t) << n;
    EXPECT_EQ(TipoContoToInt(tcSottoconto), 3);
    EXPECT_EQ(TipoContoToInt(tcTutti), -1);

    // One string is used for all the conversions below, so the empty result for tliNessuna also
    // shows that the earlier "T" is overwritten.
    QString t;
    TipoLiqIvaToStr(tliTrimestrale, t);
    EXPECT_EQ(t, QStringLiteral("T"));
    TipoLiqIvaToStr(tliNessuna, t);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(StrToTipoLiqIva(QStringLiteral("M")), tliMensile);
    EXPECT_EQ(StrToTipoLiqIva(QStringLiteral("m")), tliNessuna);

    // Each kind is written and read back. Two kinds sharing one title would fail here, since the
    // title is also the key of the stored print header.
    for (auto k : {tisRegistriIva, tisBilanci, tisLibroGiornale, tisLiquidazioneIva, tisPartitari, tisIvaAnnuale}) {
        TipoIntestazioneStampaToStr(k, t);
        EXPECT_FALSE(t.isEmpty());
        EXPECT_EQ(StrToTipoIntestazioneStampa(t), k) << t.toStdString();
    }
    TipoIntestazioneStampaToStr(tisLibroGiornale, t);
    EXPECT_EQ(t, QStringLiteral("LIBRO GIORNALE"));
    EXPECT_EQ(StrToTipoIntestazioneStampa(QStringLiteral("ALTRO")), tisNessuna);
    EXPECT_EQ(NomeProgramma(prNotepadPlus), QStringLiteral("NOTEPADPLUS"));
    EXPECT_TRUE(NomeProgramma(5).isEmpty());
}

// ---------------------------------------------------------------- causals

TEST_F(ArchivioContab, DecodificaCausaleFillsTheRecordAndAnEmptyCodeReadsNothing)
{
    // The row is chosen for its odd values: DIVISA holds 2, customer and supplier are both set,
    // and proposed movements 1 and 7 are filled while 2 to 6 stay NULL.
    inst.companyExec(QStringLiteral(
        "INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, NUMEROPROTOCOLLO, DIVISA, "
        "CLIENTE, FORNITORE, IVAAUTOMAZIONI, DACLIFOR, CONTO1, DA1, TIPOIMPORTO1, CONTO7, DA7, TIPOIMPORTO7, "
        "MOVIMENTACPARTITA, CLIFORMOVPRINCIPALE, AUTOCOMPSEPNUMDATA) VALUES (5, 'Fattura vendita', 'V', 2, 1, 2, "
        "1, 1, '22', 'D', '04001000001', 'A', 3, '05001000001', 'A', 5, 1, 1, ' del ')"));
    TCausale c;
    ASSERT_TRUE(dm->DecodificaCausale(QStringLiteral("5"), c));
    EXPECT_EQ(c.Codice, QStringLiteral("5"));
    EXPECT_EQ(c.Descrizione, QStringLiteral("Fattura vendita"));
    EXPECT_EQ(c.TipoRegistroIva, QStringLiteral("V"));
    EXPECT_EQ(c.NRegistroIva, 2);
    EXPECT_TRUE(c.NumeroProtocollo);
    EXPECT_FALSE(c.Divisa);  // 2 is not 1
    EXPECT_EQ(c.CliFor, cfCliente);  // customer and supplier: a customer causal
    EXPECT_EQ(c.IvaAutomazioni, QStringLiteral("22"));
    EXPECT_EQ(c.Righe[1].Conto, QStringLiteral("04001000001"));
    EXPECT_EQ(c.Righe[1].TipoImporto, 3);
    EXPECT_EQ(c.Righe[7].DA, QStringLiteral("A"));
    EXPECT_EQ(c.Righe[7].TipoImporto, 5);
    // Row 2 was never filled: its NULL amount kind reads as 0. The rows are numbered from 1, like
    // the columns CONTO1 to CONTO7.
    EXPECT_EQ(c.Righe[2].TipoImporto, 0);
    EXPECT_EQ(c.MovimentaCPartita, 1);
    EXPECT_TRUE(c.CliForMovPrincipale);
    EXPECT_EQ(c.AutoCompSepNumData, QStringLiteral(" del "));
    // Movements 1 and 7 both carry side "A", so the account is what tells them apart: the
    // counterpart comes from movement 7, not from the first one.
    QString segno, conto;
    TDataModuleContabF::OttieniSegnoContoCParCausale(c, segno, conto);
    EXPECT_EQ(segno, QStringLiteral("A"));
    EXPECT_EQ(conto, QStringLiteral("05001000001"));

    // "6" has no row and "X" is not a number. The record is still full from the read above, so
    // these checks prove that a failed read empties it and leaves no data of the previous causal.
    for (const char* codice : {"6", "X"}) {
        EXPECT_FALSE(dm->DecodificaCausale(QLatin1String(codice), c)) << codice;
        EXPECT_TRUE(c.Codice.isEmpty());
        EXPECT_EQ(c.CliFor, cfNessuno);
        EXPECT_TRUE(c.Righe[1].Conto.isEmpty());
    }
    // Without a connection a read would raise: an empty code reads nothing.
    Ctx().IBDatabase1.disconnect();
    EXPECT_FALSE(dm->DecodificaCausale(QString(), c));
    // The counterpart of the line above: the same call with a code does fail on the closed
    // connection, so the plain false for the empty code came without a read.
    EXPECT_ANY_THROW(dm->DecodificaCausale(QStringLiteral("5"), c));
}

// ---------------------------------------------------------------- look-ups

namespace {

// Stands in for the search library: keeps the request, gives the answer.
struct RicercaRegistrata {
    // The function in place is saved before the body replaces it. The lambda keeps a pointer to
    // this object and writes the request into it, so the object must stay where it is, uncopied,
    // while it is installed.
    explicit RicercaRegistrata(const QString& risposta)
        : prima(RicercaAzinelSostituibile())
    {
        RicercaAzinelSostituibile() = [this, risposta](const QString& r, int, QString& a) {
            richiesta = r;
            a = risposta;
            return true;
        };
    }
    // Puts the saved function back, even when a failed ASSERT leaves the test early. With two of
    // these alive at once, they must end in reverse order of creation, as local variables do.
    ~RicercaRegistrata() { RicercaAzinelSostituibile() = prima; }
    bool ha(const char* parte) const { return richiesta.contains(QString::fromUtf8(parte)); }
    FunzioneRicercaAzinel prima;
    QString richiesta;
};

} // namespace

// The request is XML, so the start value has to be escaped: "01<2&3" arrives as "01&lt;2&amp;3".
// Left raw, the "<" would open a tag and break the request.
TEST_F(ArchivioContab, RicercaContoFiltersByLevelAndEscapesTheStartValue)
{
    RicercaRegistrata r(QStringLiteral("01002000003"));
    QString codice;
    dm->RicercaConto(QStringLiteral("01<2&3"), tcSottoconto, codice);
    EXPECT_EQ(codice, QStringLiteral("01002000003"));
    // The level tcSottoconto travels as its stored number 3, between acute accents in place of SQL
    // quotes.
    EXPECT_TRUE(r.ha("<Query>´3´</Query>")) << r.richiesta.toStdString();
    EXPECT_TRUE(r.ha("<CampoFiltro>TIPO</CampoFiltro>"));
    EXPECT_TRUE(r.ha("<NomeTabella>PCONTI</NomeTabella>"));
    EXPECT_TRUE(r.ha("<SituazioneForm>7</SituazioneForm>"));
    EXPECT_TRUE(r.ha("<SituazioneZynGrid>8</SituazioneZynGrid>"));
    EXPECT_TRUE(r.ha("<Nome>NATURA</Nome><Etichetta>Natura</Etichetta>"));
    EXPECT_TRUE(r.ha("<FocusIniziale>CODICE</FocusIniziale>"));
    EXPECT_TRUE(r.ha("<ValoreCampo>01&lt;2&amp;3</ValoreCampo>"));

    // With all levels and no start value, the filter and the positioning element are left out
    // entirely, not sent empty. The same codice is passed again, still holding the previous
    // answer.
    dm->RicercaConto(QString(), tcTutti, codice);
    EXPECT_FALSE(r.ha("<Filtro")) << r.richiesta.toStdString();
    EXPECT_FALSE(r.ha("<PosizionaCampo"));
}

TEST_F(ArchivioContab, EachLookUpAsksItsTableAndReturnField)
{
    // One fixed answer serves all the cases; what differs is the request, which each call
    // replaces.
    RicercaRegistrata r(QStringLiteral("9"));
    using Membro = void (TDataModuleContabF::*)(const QString&, QString&);
    // A table of member pointers, as the seven look-ups share one signature. The situation pair is
    // form first, then grid: "5|6" means form 5 and grid 6.
    const struct {
        Membro membro;
        const char *tabella, *situazioni, *focus, *ritorno;
    } casi[] = {
        {&TDataModuleContabF::RicercaPagamento, "PAGAMENT", "5|6", "CODICE", "CODICE"},
        {&TDataModuleContabF::RicercaCliente, "CLIENTI", "9|10", "CODICE", "CODICE"},
        {&TDataModuleContabF::RicercaFornitore, "FORNITO", "11|12", "CODICE", "CODICE"},
        {&TDataModuleContabF::RicercaCodiceIva, "CODIVA", "15|16", "CODICE", "CODICE"},
        {&TDataModuleContabF::RicercaCauPagC, "CAUPAGC", "37|42", "TITOLO", "ID"},
        {&TDataModuleContabF::RicercaCauPagF, "CAUPAGF", "39|44", "TITOLO", "ID"},
        {&TDataModuleContabF::RicercaIvaMesi, "IVAMESI", "50|51", "ANNO", "ID"},
    };
    for (const auto& c : casi) {
        QString risultato;
        (dm.get()->*c.membro)(QStringLiteral("3"), risultato);
        const QStringList sit = QString::fromLatin1(c.situazioni).split(QLatin1Char('|'));
        EXPECT_EQ(risultato, QStringLiteral("9")) << c.tabella;
        EXPECT_TRUE(r.richiesta.contains(QStringLiteral("<NomeTabella>%1</NomeTabella>").arg(QLatin1String(c.tabella))));
        EXPECT_TRUE(r.richiesta.contains(QStringLiteral("<SituazioneForm>%1</SituazioneForm>").arg(sit[0]))) << c.tabella;
        EXPECT_TRUE(r.richiesta.contains(QStringLiteral("<SituazioneZynGrid>%1</SituazioneZynGrid>").arg(sit[1])));
        EXPECT_TRUE(r.richiesta.contains(QStringLiteral("<FocusIniziale>%1</FocusIniziale>").arg(QLatin1String(c.focus))));
        EXPECT_TRUE(r.richiesta.contains(QStringLiteral("<CampoRitorno>%1</CampoRitorno>").arg(QLatin1String(c.ritorno))));
        // The start value is placed on the return field, not on the field with the initial focus.
        // For CAUPAGC the cursor starts on TITOLO while the value 3 is looked for in ID.
        EXPECT_TRUE(r.richiesta.contains(
            QStringLiteral("<NomeCampo>%1</NomeCampo><ValoreCampo>3</ValoreCampo>").arg(QLatin1String(c.ritorno))))
            << r.richiesta.toStdString();
    }
}

// A VAT register has a two-part key, so the answer joins both return fields with a semicolon:
// "V;2" becomes type "V" and number "2", in the order the request lists the fields.
TEST_F(ArchivioContab, RicercaRegIvaSplitsTheAnswerAndPositionsOnlyOnBothValues)
{
    {
        RicercaRegistrata r(QStringLiteral("V;2"));
        QString tipo = QStringLiteral("A"), numero = QStringLiteral("1");
        EXPECT_TRUE(dm->RicercaRegIva(tipo, numero));
        EXPECT_EQ(tipo, QStringLiteral("V"));
        EXPECT_EQ(numero, QStringLiteral("2"));
        EXPECT_TRUE(r.ha("<CampiRitorno><CampoRitorno>CODICE</CampoRitorno><CampoRitorno>NUMERO</CampoRitorno>"));
        EXPECT_TRUE(r.ha("<NomeCampo>CODICE</NomeCampo><ValoreCampo>A</ValoreCampo>"));
        EXPECT_TRUE(r.ha("<NomeCampo>NUMERO</NomeCampo><ValoreCampo>1</ValoreCampo>"));
        // With the type alone there is no complete key to look for, so the request must hold no
        // positioning at all, not even one on CODICE.
        tipo = QStringLiteral("A");
        numero.clear();
        dm->RicercaRegIva(tipo, numero);
        EXPECT_FALSE(r.ha("<PosizionaCampo")) << r.richiesta.toStdString();
    }
    // The braces matter: with round brackets this line would declare a function instead of an
    // object. The answer is a null string, as when the user picks nothing.
    RicercaRegistrata annullata{QString()};
    QString tipo = QStringLiteral("A"), numero = QStringLiteral("1");
    EXPECT_FALSE(dm->RicercaRegIva(tipo, numero));
    EXPECT_TRUE(tipo.isEmpty());
    EXPECT_TRUE(numero.isEmpty());
}

TEST_F(ArchivioContab, LookUpWithoutTheLibraryWarnsAndAnswersNothing)
{
    plat::ScriptedMessages msg;
    // A value is set beforehand so that the check can see it being emptied.
    QString codice = QStringLiteral("x");
    dm->RicercaConto(QString(), tcTutti, codice);
    EXPECT_TRUE(codice.isEmpty());
    QString tipo = QStringLiteral("V"), numero = QStringLiteral("1");
    EXPECT_FALSE(dm->RicercaRegIva(tipo, numero));
    const QString avviso = QStringLiteral("Attenzione: file \"Azinel.dll\" mancante");
    EXPECT_EQ(msg.texts(), (QStringList{avviso, avviso}));
    EXPECT_EQ(msg.shown().front().type, plat::MsgType::Warning);
}

// ---------------------------------------------------------------- locks

TEST_F(ArchivioContab, CheckLockFamilyTakesOneRowAndFailsAtOnceWhenHeldElsewhere)
{
    // One row for each lockable table except PCONTI, whose case uses the account 01002000003. That
    // account has to be in the archive already, since the refusal tested below needs a row to
    // hold.
    for (const char* sql : {"INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) VALUES (1, CURRENT_DATE, 1)",
                            "INSERT INTO TIPOREG (CODICE) VALUES ('V')",
                            "INSERT INTO REGIVA (CODICE, NUMERO) VALUES ('V', 1)",
                            "INSERT INTO CAUSALI (CODICE) VALUES (1)",
                            "INSERT INTO INIFTINT (TIPO) VALUES ('1')",
                            "INSERT INTO CAUPAGC (ID) VALUES (1)",
                            "INSERT INTO CAUPAGF (ID) VALUES (1)",
                            "INSERT INTO FATTRA (ID) VALUES (1)",
                            "INSERT INTO CAURITA (CODICE) VALUES (1)"})
        inst.companyExec(QString::fromLatin1(sql));
    using Blocco = std::function<bool(TDataModuleContabF&, const QString&, bool)>;
    // Wraps a lock method with a single key in the common Blocco type. The last argument takes the
    // lock when true and releases it when false.
    auto semplice = [](bool (TDataModuleContabF::*m)(const QString&, bool)) -> Blocco {
        return [m](TDataModuleContabF& d, const QString& k, bool b) { return (d.*m)(k, b); };
    };
    // REGIVA is locked by type and number, so its key is split after the first character: "V1"
    // becomes "V" and "1". The second key of each case names a row that is not there.
    const struct {
        const char* nome;
        Blocco blocca;
        const char *esistente, *mancante;
    } casi[] = {
        {"PNota", semplice(&TDataModuleContabF::CheckLockPNota), "1", "2"},
        {"TipoReg", semplice(&TDataModuleContabF::CheckLockTipoReg), "V", "Z"},
        {"RegIva", [](TDataModuleContabF& d, const QString& k, bool b) { return d.CheckLockRegIva(k.left(1), k.mid(1), b); },
         "V1", "V9"},
        {"Causali", semplice(&TDataModuleContabF::CheckLockCausali), "1", "2"},
        {"PConti", semplice(&TDataModuleContabF::CheckLockPConti), "01002000003", "99"},
        {"IniFtInt", semplice(&TDataModuleContabF::CheckLockIniFtInt), "1", "2"},
        {"CauPagC", semplice(&TDataModuleContabF::CheckLockCauPagC), "1", "2"},
        {"CauPagF", semplice(&TDataModuleContabF::CheckLockCauPagF), "1", "2"},
        {"FattRa", semplice(&TDataModuleContabF::CheckLockFattRa), "1", "X"},
        {"CauRita", semplice(&TDataModuleContabF::CheckLockCauRita), "1", "2"},
    };
    TDataModuleContabF& altro = Altro();
    // A module made holds no transaction open until it takes a lock.
    for (plat::Transaction* t : {&altro.TransactionLockPNota, &altro.TransactionLockTipoReg, &altro.TransactionLockRegIva,
                                 &altro.TransactionLockCausali, &altro.TransactionLockPConti, &altro.TransactionLockIniFtInt,
                                 &altro.TransactionLockCauPagC, &altro.TransactionLockCauPagF, &altro.TransactionLockCauRita,
                                 &altro.TransactionLockFattRa})
        EXPECT_FALSE(t->inTransaction());
    // The steps of a case depend on each other: the first module takes the row, the second is
    // refused, the first releases and the second succeeds. The closing release leaves the row
    // free.
    for (const auto& c : casi) {
        const QString k = QLatin1String(c.esistente);
        // Releasing before anything was taken is allowed and reports success.
        EXPECT_TRUE(c.blocca(*dm, k, false)) << c.nome;
        EXPECT_TRUE(c.blocca(*dm, k, true)) << c.nome;
        // The time limit tells an immediate refusal from one that first waits for the other
        // transaction to end.
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(c.blocca(altro, k, true)) << c.nome;  // held by the first user
        EXPECT_LT(t.elapsed(), 2000) << c.nome;
        EXPECT_TRUE(c.blocca(altro, QLatin1String(c.mancante), true)) << c.nome;  // no row, nothing to hold
        EXPECT_TRUE(c.blocca(*dm, k, false)) << c.nome;  // released
        EXPECT_TRUE(c.blocca(altro, k, true)) << c.nome;
        EXPECT_TRUE(c.blocca(altro, k, false)) << c.nome;
    }
}

// ---------------------------------------------------------------- registration date

TEST_F(ArchivioContab, ProponiDataRegistrazioneFollowsTheCompanySetting)
{
    // The time of day matters for the last check on the screen rule, which compares the whole
    // value and not just the date.
    const QDateTime schermo(QDate(2025, 3, 3), QTime(10, 0));
    // Stores the rule, then asks for the proposal, so each call also shows that a changed setting
    // takes effect on the module already open. The check on storing is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    auto proposta = [&](const char* regola) {
        EXPECT_TRUE(Ctx().SettaValoreTabX(QStringLiteral("DataRegistrazione"), QLatin1String(regola), false));
        return dm->ProponiDataRegistrazione(schermo);
    };
    // An empty journal proposes today whatever the setting.
    EXPECT_EQ(proposta("UltimaRegistrazione").date(), QDate::currentDate());
    EXPECT_EQ(proposta("").date(), QDate::currentDate());
    // The latest date was inserted first, the last insert has an earlier date.
    inst.companyExec(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) VALUES "
                                    "(1, '2025-02-20', 1)"));
    inst.companyExec(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) VALUES "
                                    "(2, '2025-02-10', 1)"));
    // The two rows tell the rules apart: the latest date is 20 February, in row 1, while row 2 was
    // inserted last with 10 February. An unknown rule and an empty one both follow the last
    // insert.
    const struct {
        const char* regola;
        QDate attesa;
    } casi[] = {
        {"GiornoCorrente", QDate::currentDate()},
        {"UltimaRegistrazioneScherm", QDate(2025, 3, 3)},
        {"UltimaRegistrazione", QDate(2025, 2, 20)},
        {"Altro", QDate(2025, 2, 10)},
        {"", QDate(2025, 2, 10)},
    };
    for (const auto& c : casi) EXPECT_EQ(proposta(c.regola).date(), c.attesa) << c.regola;
    EXPECT_EQ(proposta("UltimaRegistrazioneScherm"), schermo);
    // A third registration without a date becomes the last one. The proposal then falls back to
    // today and does not go back to row 2.
    inst.companyExec(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, NREGISTRAZIONE) VALUES (3, 1)"));
    EXPECT_EQ(proposta("").date(), QDate::currentDate());  // the last one has no date
}

// ---------------------------------------------------------------- print headers

TEST_F(ArchivioContab, PrintHeadersKeepTheAccentAndStoreAnEmptyLineAsNull)
{
    // The apostrophe is stored as an acute accent, and the empty second line as NULL.
    TIntestazioneStampa i{QStringLiteral("Ditta dell'anno"), QString()};
    dm->ScriviIntestazioneStampa(i, tisLibroGiornale);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT INTESTAZIONE1 FROM INTSTMP WHERE TIPOSTAMPA = 'LIBRO GIORNALE'")),
              QStringLiteral("Ditta dell´anno"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM INTSTMP WHERE INTESTAZIONE2 IS NULL")),
              QStringLiteral("1"));
    // A second write for the same kind replaces its row, and tisNessuna writes nothing, so the
    // count stays at 1.
    dm->ScriviIntestazioneStampa({QStringLiteral("Riga 1"), QStringLiteral("Riga 2")}, tisLibroGiornale);
    dm->ScriviIntestazioneStampa({QStringLiteral("mai"), QStringLiteral("scritta")}, tisNessuna);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM INTSTMP")), QStringLiteral("1"));
    // The record is filled first, so that both reads are seen to overwrite it. A kind without a
    // row, here tisBilanci, leaves both lines empty.
    TIntestazioneStampa letta{QStringLiteral("x"), QStringLiteral("y")};
    dm->LeggiIntestazioneStampa(tisLibroGiornale, letta);
    EXPECT_EQ(letta.Intestazione1, QStringLiteral("Riga 1"));
    EXPECT_EQ(letta.Intestazione2, QStringLiteral("Riga 2"));
    dm->LeggiIntestazioneStampa(tisBilanci, letta);
    EXPECT_TRUE(letta.Intestazione1.isEmpty() && letta.Intestazione2.isEmpty());
}

// ---------------------------------------------------------------- exported files

TEST_F(ArchivioContab, ExportPathsNameTheMissingEntryAndPreferTheUsersRow)
{
    // The seventh user of the installation.
    int settimo = 0;
    // Users are added until one gets number 7, which the expected message and the
    // PERCORSIPROGRAMMI rows below name literally. The ASSERT stops the test if the numbering
    // jumps past it.
    while ((settimo = inst.addUser(QStringLiteral("u%1").arg(settimo + 1))) < 7) {}
    ASSERT_EQ(settimo, 7);
    TDataModuleContabF modulo(inst.openContext(settimo));
    plat::ScriptedMessages msg;
    QString nome = QStringLiteral("x");
    // The first argument asks for the user's own row. With neither that row nor a general one, the
    // name is emptied and the warning quotes the user's number, not -1.
    modulo.CaricaNomeFileExport(true, prExcel, QStringLiteral("STPARTITARIO"), nome);
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Si prega di specificare i percorsi su PERCORSIPROGRAMMI per "
                                                      "UTENTE: \"7\" PROGRAMMMA: \"EXCEL\" CONTENUTO: \"STPARTITARIO\"")});
    EXPECT_EQ(msg.shown().front().type, plat::MsgType::Warning);
    msg.clear();

    const QString cartella = inst.companyFolder();
    // There is no column list, so the values follow the declared order: user, program, content,
    // program path, content path. Adding or moving a column of the table breaks these inserts. The
    // folder is joined to the file name directly, so it must end with a separator.
    inst.companyExec(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (-1, 'EXCEL', 'STPARTITARIO', NULL, '%1gen.csv')")
                         .arg(cartella));
    modulo.CaricaNomeFileExport(true, prExcel, QStringLiteral("STPARTITARIO"), nome);
    EXPECT_EQ(nome, cartella + QStringLiteral("gen.csv"));  // the general row serves the user
    EXPECT_FALSE(modulo.FileDaAprireDopoExport(false, prExcel, QStringLiteral("STPARTITARIO")));  // no program
    inst.companyExec(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (7, 'EXCEL', 'STPARTITARIO', NULL, '%1mio.csv')")
                         .arg(cartella));
    modulo.CaricaNomeFileExport(true, prExcel, QStringLiteral("STPARTITARIO"), nome);
    EXPECT_EQ(nome, cartella + QStringLiteral("mio.csv"));
    // With false the user's row is passed over, though it exists, and the general one answers.
    modulo.CaricaNomeFileExport(false, prExcel, QStringLiteral("STPARTITARIO"), nome);
    EXPECT_EQ(nome, cartella + QStringLiteral("gen.csv"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();

    // Three faulty entries, one for each check: A has a program but its folder does not exist, B
    // has a folder but its program does not exist, C has neither path.
    inst.companyExec(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (-1, 'WORD', 'A', '/usr/bin/true', "
                                    "'/nessuna/cartella/a.doc')"));
    inst.companyExec(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (-1, 'WORD', 'B', '/nessun/programma', "
                                    "'%1b.doc')").arg(cartella));
    inst.companyExec(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (-1, 'WORD', 'C', NULL, NULL)"));
    EXPECT_FALSE(modulo.FileDaAprireDopoExport(false, prWord, QStringLiteral("A")));
    EXPECT_FALSE(modulo.ApriFile(false, prWord, QStringLiteral("B")));
    modulo.CaricaNomeFileExport(false, prWord, QStringLiteral("C"), nome);
    const QString voce = QStringLiteral("per UTENTE: \"-1\" PROGRAMMMA: \"WORD\" CONTENUTO: ");
    // One message per call, in the order of the calls. A wrong path is reported as wrong and names
    // what was not found; a NULL path is reported as incomplete.
    EXPECT_EQ(msg.texts(),
              (QStringList{QStringLiteral("Informazioni errate su PERCORSIPROGRAMMI ") + voce +
                               QStringLiteral("\"A\"\r(Percorso contenuto \"/nessuna/cartella\" non trovato)"),
                           QStringLiteral("Informazioni errate su PERCORSIPROGRAMMI ") + voce +
                               QStringLiteral("\"B\"\r(Programma \"/nessun/programma\" non trovato)"),
                           QStringLiteral("Informazioni incomplete su PERCORSIPROGRAMMI ") + voce + QStringLiteral("\"C\"")}));
}

TEST_F(ArchivioContab, ApriFileGivesTheProgramTheFileAsItsOneArgument)
{
    // A name a shell would split or expand: the program must get it whole.
    const QString file = inst.companyFolder() + QStringLiteral("estratto conto; $(echo x) 'a'.csv");
    // The quotes of the name are doubled for the SQL literal, so the stored path holds them once.
    // The program is touch, which creates the file it is given: the file appearing under its full
    // name proves that the argument arrived whole.
    inst.companyExec(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (-1, 'NOTEPAD', 'ESTRATTO', '/usr/bin/touch', "
                                    "'%1')").arg(QString(file).replace(QLatin1Char('\''), QStringLiteral("''"))));
    plat::ScriptedMessages msg;
    EXPECT_TRUE(dm->FileDaAprireDopoExport(true, prNotepad, QStringLiteral("ESTRATTO")));
    EXPECT_TRUE(dm->ApriFile(true, prNotepad, QStringLiteral("ESTRATTO")));
    // The call does not wait for the program, so the file may appear a little later. The loop
    // looks for it up to 100 times, 20 ms apart, about two seconds in all.
    for (int i = 0; i < 100 && !QFile::exists(file); ++i) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QDir(inst.companyFolder()).entryList({QStringLiteral("*.csv")}).size(), 1);
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST(ConversioneCSV, MissingLibraryIsToldWithoutConverting)
{
    // The program folder of this installation has no conversion library yet, so the first call
    // stops at that message. The copy made further down is what lets the later calls reach the
    // library.
    testing_support::TestInstallation inst(false);
    QString errore;
    EXPECT_FALSE(ConvertiCSVInXLS(QStringLiteral("/tmp/a.csv"), QStringLiteral("/tmp/a.xls"), QStringLiteral("0;2;"), errore));
    EXPECT_EQ(errore, QStringLiteral("File \"Foglix.dll\" mancante"));

    // With the library: a file it cannot convert, and a path longer than it reads.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/Foglix.so"),
                            inst.programFolder() + QStringLiteral("Foglix.so")));
    const QString fallita = QStringLiteral("Impossibile effettuare la conversione del file CSV in Excel");
    // The source file was never created, so the library is found but the conversion fails. The
    // caller gets a general message without the cause.
    EXPECT_FALSE(ConvertiCSVInXLSSeparatore(inst.programFolder() + QStringLiteral("manca.csv"),
                                            inst.programFolder() + QStringLiteral("manca.xls"), QStringLiteral(","),
                                            errore, QString()));
    EXPECT_EQ(errore, fallita);
    EXPECT_FALSE(ConvertiCSVInXLS(QString(300, QLatin1Char('a')), QStringLiteral("/tmp/a.xls"), QString(), errore));
    EXPECT_EQ(errore, fallita);
    // The separator has two characters here, and the answer is the same general message.
    EXPECT_FALSE(ConvertiCSVInXLSSeparatore(QStringLiteral("/tmp/a.csv"), QStringLiteral("/tmp/a.xls"), QStringLiteral(";;"),
                                            errore, QString()));
    EXPECT_EQ(errore, fallita);
}
