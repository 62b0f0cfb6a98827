// The robot's configuration: the code look-ups, the rows a mode collects
// from AZIMO, the record and chain checks and the builder's answers.
#include <gtest/gtest.h>

#include "automation/robot/tests/ArchivioRobot.h"

using namespace warf;

// Checks how rows of AZIMO become a chain of robot actions, from the name and code look-ups to the
// answer of CreaElab. The look-up, record and sequence tests call their functions directly and
// need no archive, while the fixture tests insert rows with azimo() and read them back through a
// builder on the test user's context. Code 0 stands for an unrecognised name throughout, and the
// record checks turn it into an error message. The tests that run a table of cases on the archive
// empty AZIMO before each case, so a case sees just its own rows. The printer here makes
// GoogleTest show a QString as quoted text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A code must survive the trip to its name and back, so a name changed on one side of the look-up
// alone fails here.
TEST(AzimoCodici, NamesAndCodesMatchExactly)
{
    for (quint8 c = 1; c <= 5; ++c) EXPECT_EQ(CodiceTipoAzione(NomeTipoAzione(c)), c);
    for (quint8 c = 1; c <= 4; ++c) EXPECT_EQ(CodiceSoggettoDest(NomeSoggettoDest(c)), c);
    for (quint8 c = 1; c <= 3; ++c) EXPECT_EQ(CodiceTipoAttivazione(NomeTipoAttivazione(c)), c);
    // Matching is exact: a lower-case name or one trailing space gives 0, the same answer as an
    // empty text.
    EXPECT_EQ(CodiceTipoAzione(QStringLiteral("fashion-ordf-ddtcar-ripser")), 0);
    EXPECT_EQ(CodiceTipoAzione(QStringLiteral("FASHION-ORDF-DDTCAR-RIPSER ")), 0);
    EXPECT_EQ(CodiceSoggettoDest(QString()), 0);
    // Codes outside the range give an empty name: 0 and 6 lie on either side of the action types 1
    // to 5.
    EXPECT_EQ(NomeTipoAzione(0), QString());
    EXPECT_EQ(NomeTipoAzione(6), QString());
    EXPECT_EQ(NomeTipoAttivazione(4), QString());
    // Each mode has one activation type that starts its chains; CaricaAzioni is expected to pick
    // its starting rows by it.
    EXPECT_EQ(TipoAttivazioneDaModo(TModoAzimo::ImpegnoOrdineCliente), Azimo::SuImpMagVirt);
    EXPECT_EQ(TipoAttivazioneDaModo(TModoAzimo::MovimentazioneDDT), Azimo::SuScarMag);
}

TEST(AzimoVerificaRecord, TheFirstFailingCheckWinsExceptTheChainedFirstNumber)
{
    // Builds a fresh record that passes each check, so that a case shows the effect of its own
    // change alone. It is chained and numbered 2, which means that setting Nr to 1 is enough to
    // trigger the chained-first error.
    auto valido = [] {
        TAzimoInfo i;
        i.Nr = 2;
        i.TipoDocumentoDest = QStringLiteral("OFE");
        i.TipoAzione = Azimo::OrdFDaOrdCVirt;
        i.SoggettoDest = Azimo::ForOrig;
        i.TipoAttivazione = Azimo::DaAzionePrec;
        return i;
    };
    // This error does not end the checks: a later failure replaces its text. A chained record with
    // Nr 1 and action 3 but no complementary type therefore reports the missing type, and reports
    // this text when nothing else is wrong.
    const QString prec = QStringLiteral("Campo TIPOATTIVAZIONE non può essere da \"azione prec.\" se Nr = 1");
    const QString compl_ =
        QStringLiteral("Campo TIPODOCCOMPLEMENTARE obbligatorio per tipo azione \"FASHION-DDT-ORDCVIRT-LIBSER\"");
    struct Caso {
        const char* nome;
        std::function<void(TAzimoInfo&)> cambia;
        QString messaggio;  // empty: passes
    };
    // Several cases break two fields at once to pin the order: NR is reported before the
    // destination type, and the action type before the party. The missing supplier case fills in
    // the customer code to show that it does not count for the supplier. Agent -3 passes where 0
    // fails, so the agent check is for zero, not for sign.
    const std::vector<Caso> casi{
        {"valid", [](TAzimoInfo&) {}, {}},
        {"NR 0 before an empty type", [](TAzimoInfo& i) { i.Nr = 0; i.TipoDocumentoDest.clear(); },
         QStringLiteral("Campo NR non valorizzato")},
        {"no destination type", [](TAzimoInfo& i) { i.TipoDocumentoDest.clear(); },
         QStringLiteral("Campo TIPODOCUMENTODEST non valorizzato")},
        {"no action type", [](TAzimoInfo& i) { i.TipoAzione = 0; i.SoggettoDest = 0; },
         QStringLiteral("Campo TIPOAZIONE non valorizzato o non riconosciuto")},
        {"no party", [](TAzimoInfo& i) { i.SoggettoDest = 0; },
         QStringLiteral("Campo SOGGETTODEST non valorizzato o non riconosciuto")},
        {"given customer missing", [](TAzimoInfo& i) { i.SoggettoDest = Azimo::CliDestSpecificato; },
         QStringLiteral("SOGGETTODEST è impostato su cli. dest. specificato, ma non è configurato il codice cliente di "
                        "riferimento")},
        {"given supplier missing", [](TAzimoInfo& i) { i.SoggettoDest = Azimo::ForDestSpecificato; i.CodCliDest = "C"; },
         QStringLiteral("SOGGETTODEST è impostato su for. dest. specificato, ma non è configurato il codice fornitore "
                        "di riferimento")},
        {"given supplier there", [](TAzimoInfo& i) { i.SoggettoDest = Azimo::ForDestSpecificato; i.CodForDest = "2000"; }, {}},
        {"no activation", [](TAzimoInfo& i) { i.TipoAttivazione = 0; },
         QStringLiteral("Campo TIPOATTIVAZIONE non valorizzato o non riconosciuto")},
        {"chained and numbered 1", [](TAzimoInfo& i) { i.Nr = 1; }, prec},
        {"chained, numbered 1, and a later failure", [](TAzimoInfo& i) { i.Nr = 1; i.TipoAzione = Azimo::OrdCVirtDaDDT; },
         compl_},
        {"action 3 with its complementary type",
         [](TAzimoInfo& i) { i.TipoAzione = Azimo::OrdCVirtDaDDT; i.TipoDocComplementare = "SIM"; }, {}},
        {"action 4 with agent 0", [](TAzimoInfo& i) { i.TipoAzione = Azimo::OrdProdDaOrdCVirt; },
         QStringLiteral("Campo AGENTE obbligatorio per tipo azione \"FASHION-ORDCVIRT-ORDPROD-IMPSER\"")},
        {"action 4 with an agent", [](TAzimoInfo& i) { i.TipoAzione = Azimo::OrdProdDaOrdCVirt; i.Agente = -3; }, {}},
        {"starting and numbered 1", [](TAzimoInfo& i) { i.Nr = 1; i.TipoAttivazione = Azimo::SuScarMag; }, {}},
    };
    for (const Caso& c : casi) {
        TAzimoInfo i = valido();
        c.cambia(i);
        // The message starts with a leftover text because a passing record must also clear it, not
        // merely leave it alone.
        QString m = QStringLiteral("prima");
        EXPECT_EQ(TAzimoBuilder::VerificaRecord(i, m), c.messaggio.isEmpty()) << c.nome;
        EXPECT_EQ(m, c.messaggio) << c.nome;
    }
}

// Adds to the robot's archive the activation texts, a row factory and a compact view of what a
// mode collects.
class AzimoBuilder : public testing_support::ArchivioRobot {
protected:
    // The starting activation of mode 0 (ImpegnoOrdineCliente), followed by that of mode 1
    // (MovimentazioneDDT); `prec` marks a row that follows another action.
    const QString avvio0 = QStringLiteral("ATTIVASUIMPMAGVIRT");
    const QString avvio1 = QStringLiteral("ATTIVASUSCARMAG");
    const QString prec = QStringLiteral("ATTIVADAAZIONEPREC");
    const QString az1 = QStringLiteral("FASHION-ORDCVIRT-ORDF-CREASERORDF");

    // A row that passes the record checks as long as `nr` is neither 0 nor a chained 1. `nr` is a
    // QVariant so that a null one is written as NULL, and the party stays at the default of Riga.
    Riga riga(int id, QVariant nr, const QString& attivazione, const QString& orig = QStringLiteral("VIRTV"))
    {
        Riga r;
        r.id = id;
        r.nr = nr;
        r.orig = orig;
        r.dest = QStringLiteral("OFE");
        r.azione = az1;
        r.attivazione = attivazione;
        return r;
    }
    // "NR:ID" of the collected records.
    QString raccolti(TModoAzimo modo, const QString& tipo = QStringLiteral("VIRTV"))
    {
        TAzimoInfoList l;
        // Each call of builder() destroys the builder made before it, so a reference from an
        // earlier call must not be kept.
        builder(modo).CaricaAzioni(tipo, l);
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << QStringLiteral("%1:%2").arg(l.Info(i)->Nr).arg(l.Info(i)->Id);
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(AzimoBuilder, EachModeCollectsItsStartingRowAndTheChainedOnesAfterIt)
{
    // A chained row counts only once a starting row of the mode has been collected before it in NR
    // order.
    const auto m0 = TModoAzimo::ImpegnoOrdineCliente;
    const auto m1 = TModoAzimo::MovimentazioneDDT;
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        TModoAzimo modo;
        QString raccolti;
    };
    Riga disabilitata = riga(2, 1, avvio0);
    disabilitata.disabilita = 1;
    // The start of the other mode is skipped without ending the chain: with rows 1, 2 and 3 and
    // the second of the other mode, the result is "1:1 3:3". Rows come in NR order, so IDs 7, 8
    // and 9 numbered 5, 2 and 9 give "2:8 5:7 9:9". That case also shows a second starting row
    // being collected; rejecting it is left to the sequence check.
    const std::vector<Caso> casi{
        {"start and chained", {riga(1, 1, avvio0), riga(2, 2, prec)}, m0, "1:1 2:2"},
        {"the other mode's start", {riga(1, 1, avvio1), riga(2, 2, prec)}, m0, ""},
        {"the other mode's start in mode 1", {riga(1, 1, avvio0), riga(2, 2, prec)}, m1, ""},
        {"NR NULL and disabled rows", {riga(1, QVariant(), avvio0), disabilitata, riga(3, 3, prec)}, m0, ""},
        {"a skipped row between", {riga(1, 1, avvio0), riga(2, 2, avvio1), riga(3, 3, prec)}, m0, "1:1 3:3"},
        {"a skipped row between, mode 1", {riga(1, 1, avvio1), riga(2, 2, avvio0), riga(3, 3, prec)}, m1, "1:1 3:3"},
        {"NR order, not ID order", {riga(7, 5, prec), riga(8, 2, avvio0), riga(9, 9, avvio0)}, m0, "2:8 5:7 9:9"},
        {"other origin types", {riga(1, 1, avvio0, "DDTV"), riga(2, 1, avvio0, "VIRTV2")}, m0, ""},
    };
    for (const Caso& c : casi) {
        sql(QStringLiteral("DELETE FROM AZIMO"));
        for (const Riga& r : c.righe) azimo(r);
        EXPECT_EQ(raccolti(c.modo), c.raccolti) << c.nome;
        // The yes-or-no answer must agree with the collected list, also where rows exist but none
        // of them starts the mode.
        EXPECT_EQ(builder(c.modo).EsistonoAzioni(QStringLiteral("VIRTV")), !c.raccolti.isEmpty()) << c.nome;
    }
}

TEST_F(AzimoBuilder, TheOriginTypeIsABoundValue)
{
    // azimo() doubles the quote when it writes the row, so the stored type is V'1 and the look-up
    // has to find it by that plain value.
    azimo(riga(1, 1, avvio0, QStringLiteral("V'1")));
    azimo(riga(2, 1, avvio0, QStringLiteral("X")));
    EXPECT_EQ(raccolti(TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("V'1")), "1:1");
    // Pasted into the query text, this value would turn the condition into one that is true for
    // both rows; as a bound value it equals no type and collects nothing.
    EXPECT_EQ(raccolti(TModoAzimo::ImpegnoOrdineCliente, QStringLiteral("X' OR '1'='1")), "");
}

TEST_F(AzimoBuilder, ARecordIsReadWithItsTextsCutAndBothUsersOfTheContext)
{
    // NR 3 on a starting row shows that a chain need not begin at 1.
    Riga r = riga(41, 3, avvio0);
    r.dest = QStringLiteral("ABCDEFGHIJKLM");
    r.descrizione = QString(70, QLatin1Char('d'));
    r.soggetto = QStringLiteral("FORDESTSPECIFICATO");
    r.codFor = QStringLiteral("F234567890123");
    r.codCli = QStringLiteral("C2345678901");
    r.complementare = QStringLiteral("T2345678901");
    r.agente = -7;
    azimo(r);
    TAzimoInfoList l;
    builder().CaricaAzioni(QStringLiteral("VIRTV"), l);
    ASSERT_EQ(l.Count(), 1);
    const TAzimoInfo& i = *l.Info(0);
    EXPECT_EQ(i.Id, 41);
    EXPECT_EQ(i.Nr, 3);
    // Type and party codes are cut to 10 characters and the description to 64: the 13 letters
    // stored come back as the first 10, and the 70 letters as 64.
    EXPECT_EQ(i.TipoDocumentoDest, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(i.Descrizione, QString(64, QLatin1Char('d')));
    EXPECT_EQ(i.TipoAzione, Azimo::OrdFDaOrdCVirt);
    EXPECT_EQ(i.SoggettoDest, Azimo::ForDestSpecificato);
    EXPECT_EQ(i.CodForDest, QStringLiteral("F234567890"));
    EXPECT_EQ(i.CodCliDest, QStringLiteral("C234567890"));
    EXPECT_EQ(i.TipoDocComplementare, QStringLiteral("T234567890"));
    EXPECT_EQ(i.TipoAttivazione, Azimo::SuImpMagVirt);
    EXPECT_EQ(i.Agente, -7);
    // Origin and destination user both come from the builder's context, not from the row, whose
    // agent is kept apart with its sign.
    EXPECT_EQ(i.UtenteOrigine, utente);
    EXPECT_EQ(i.UtenteDestinazione, utente);
    // An index past either end gives a null pointer, so callers can probe without checking Count()
    // first.
    EXPECT_EQ(l.Info(1), nullptr);
    EXPECT_EQ(l.Info(-1), nullptr);
}

TEST_F(AzimoBuilder, AWrongConfigurationIsToldWithTheRowOrTheChainAndCreatesNoRun)
{
    struct Caso {
        const char* nome;
        std::vector<Riga> righe;
        int risposta;
        QString messaggio;
    };
    // Each altered row is chained with NR 2 behind a valid start, so that it is collected and its
    // own fault is the one reported.
    Riga minuscola = riga(12, 2, prec);
    minuscola.azione = QStringLiteral("fashion-ordf-ddtcar-ripser");
    Riga cliente = riga(13, 2, prec);
    cliente.soggetto = QStringLiteral("CLIDESTSPECIFICATO");
    Riga terza = riga(14, 2, prec);
    terza.azione = QStringLiteral("FASHION-DDT-ORDCVIRT-LIBSER");
    Riga quarta = riga(15, 2, prec);
    quarta.azione = QStringLiteral("FASHION-ORDCVIRT-ORDPROD-IMPSER");
    // Check 8 reached: a chained row numbered 1 after a start numbered -1.
    Riga negativa = riga(16, -1, avvio0);
    // The answer is 0 when no chain is configured and -1 when the configuration is wrong. Record
    // errors name the row's ID and chain errors carry a general heading, with a carriage return
    // before the detail. The start numbered -1 sorts before 1 and passes the NR check, which lets
    // the chained row numbered 1 be collected and reach its own error. Two rows numbered 4 are
    // reported with that number.
    const std::vector<Caso> casi{
        {"nothing configured", {}, 0, ""},
        {"lower-case action type", {riga(11, 1, avvio0), minuscola}, -1,
         "Errore record Azimo ID 12\rCampo TIPOAZIONE non valorizzato o non riconosciuto"},
        {"given customer missing", {riga(11, 1, avvio0), cliente}, -1,
         "Errore record Azimo ID 13\rSOGGETTODEST è impostato su cli. dest. specificato, ma non è configurato il "
         "codice cliente di riferimento"},
        {"action 3 without complementary type", {riga(11, 1, avvio0), terza}, -1,
         "Errore record Azimo ID 14\rCampo TIPODOCCOMPLEMENTARE obbligatorio per tipo azione "
         "\"FASHION-DDT-ORDCVIRT-LIBSER\""},
        {"action 4 with agent 0", {riga(11, 1, avvio0), quarta}, -1,
         "Errore record Azimo ID 15\rCampo AGENTE obbligatorio per tipo azione \"FASHION-ORDCVIRT-ORDPROD-IMPSER\""},
        {"NR 0", {riga(17, 0, avvio0)}, -1, "Errore record Azimo ID 17\rCampo NR non valorizzato"},
        {"chained row numbered 1", {negativa, riga(18, 1, prec)}, -1,
         "Errore record Azimo ID 18\rCampo TIPOATTIVAZIONE non può essere da \"azione prec.\" se Nr = 1"},
        {"duplicate NR", {riga(11, 1, avvio0), riga(19, 4, prec), riga(21, 4, prec)}, -1,
         "Errore composizione sequenza record Azimo\rRilevata duplicazione Nr° (4) nella sequenza delle azioni"},
        {"two starting rows", {riga(11, 1, avvio0), riga(20, 2, avvio0)}, -1,
         "Errore composizione sequenza record Azimo\rLe azioni successive alla prima non possono essere configurate "
         "con un tipo attivazione diverso da \"azione prec.\""},
    };
    for (const Caso& c : casi) {
        sql(QStringLiteral("DELETE FROM AZIMO"));
        for (const Riga& r : c.righe) azimo(r);
        std::unique_ptr<TAzimoElab> elab;
        // Even the answer 0 must empty the message, so a caller does not show a text left from
        // before.
        QString m = QStringLiteral("prima");
        EXPECT_EQ(builder().CreaElab(QStringLiteral("VIRTV"), elab, m), c.risposta) << c.nome;
        EXPECT_EQ(m, c.messaggio) << c.nome;
        EXPECT_EQ(elab, nullptr) << c.nome;
    }
}

// Works on a list built by hand, because collecting from AZIMO drops chained rows that have no
// start before them and would not produce this sequence.
TEST(AzimoVerificaSequenza, TheFirstActionMayNotFollowAnother)
{
    TAzimoInfoList l;
    l.Aggiungi().TipoAttivazione = Azimo::DaAzionePrec;
    l.Info(0)->Nr = 1;
    QString m;
    EXPECT_FALSE(TAzimoBuilder::VerificaSequenza(l, m));
    EXPECT_EQ(m, QStringLiteral("La prima azione non può essere configurata con il tipo attivazione da \"azione prec.\""));
    // The same list is repaired and extended: a starting action followed by a chained one passes,
    // and the message of the failed check is cleared.
    l.Info(0)->TipoAttivazione = Azimo::SuScarMag;
    l.Aggiungi().TipoAttivazione = Azimo::DaAzionePrec;
    l.Info(1)->Nr = 2;
    EXPECT_TRUE(TAzimoBuilder::VerificaSequenza(l, m));
    EXPECT_EQ(m, QString());
}

// A missing table has to read as no configuration: the answers are false and 0, as for an empty
// table, and not a database error.
TEST_F(AzimoBuilder, AnArchiveWithoutTheTableHasNoChains)
{
    sql(QStringLiteral("DROP TABLE AZIMO"));
    EXPECT_FALSE(builder().EsistonoAzioni(QStringLiteral("VIRTV")));
    std::unique_ptr<TAzimoElab> elab;
    QString m;
    EXPECT_EQ(builder().CreaElab(QStringLiteral("VIRTV"), elab, m), 0);
}

} // namespace
