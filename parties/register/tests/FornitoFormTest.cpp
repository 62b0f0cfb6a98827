/*
 * Exercises the supplier register against a test installation: real forms are built, filled and
 * clicked, then checked through the database, the assignments a page hands over and the messages
 * shown. The first two tests cover plain helper functions and need no database. The others share a
 * fixture with suppliers F1 and F2, customer C1 and one open user context, on whose slot the forms
 * are built. Modal dialogs are answered by a driver installed before the click that opens them,
 * and messages by a script object that must exist before the action that raises them. A test that
 * alters the schema or the company settings opens the context again before building its form.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/NuovoCliFor.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "parties/register/FornitoForm.h"
#include "parties/ritenute/DaRitAccForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// The tests build their forms as locals, so these are gone before `inst` and the context behind
// `slot` are torn down. F1 and F2 are deliberately unlike: F1 is blocked, has a VAT number and the
// withholding flag, while F2 has an address and none of those.
class FornitoFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova_clifor::PreparaArchivio(inst);
        for (const char* t : {"DDT", "DDTCAR", "FATTURECAR", "MOVORD", "MOVMAG"})
            inst.companyExec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, CODICEFORNITORE VARCHAR(10), "
                                            "CODICECLIENTE VARCHAR(10))")
                                 .arg(QLatin1String(t)));
        // ORDF has no CODICEFORNITORE: the supplier of an order sits in CODICECLIENTE, as the
        // delete test relies on. FATTURE has the same column, but there the code is a customer's.
        for (const char* t : {"ORDF", "FATTURE"})
            inst.companyExec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, CODICECLIENTE VARCHAR(10))").arg(QLatin1String(t)));
        // USD is the only currency in the table. The currency test therefore gets USD from entry 1
        // of the combo, and the code CHF serves elsewhere as one that the list lacks.
        inst.companyExec(QStringLiteral("CREATE TABLE DIVISE (CODICE VARCHAR(3), DESCRIZIONE VARCHAR(40))"));
        inst.companyExec(QStringLiteral("INSERT INTO DIVISE VALUES ('USD', 'Dollaro')"));
        inst.companyExec(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, PI, BLOCCO, ESISTERITENUTAACC, CITTA) "
                                        "VALUES ('F1', 'Tessiture Alpine', '00743110157', 1, '1', 'Como')"));
        inst.companyExec(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA) "
                                        "VALUES ('F2', 'Studio Bianchi', 'Via Roma 1', '20100', 'Milano', 'MI')"));
        // The customer's VAT number differs from F1's, so it can be typed into a supplier without
        // meeting a duplicate among the suppliers.
        inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, PI) VALUES ('C1', 'Rossi', '12345670017')"));
        utente = inst.addUser(QStringLiteral("mario"));
        slot = inst.openContext(utente);
    }
    // Reads `slot` at the time of the call, so a test that opens a new context has to assign it
    // before asking for the form.
    std::unique_ptr<TFornitoForm> finestra() { return std::make_unique<TFornitoForm>(nullptr, slot); }
    // Gives a single value as text. Several tests join columns with ||, which yields NULL in SQL
    // as soon as one part is NULL, so an expected joined string also proves that none of its
    // columns was left empty.
    QString colonna(const QString& sql) { return inst.companyScalar(sql); }
    TestInstallation inst;
    int utente = 0;
    TTabXForm** slot = nullptr;
};

// Keeps the order and any repeated column, so comparing the result with a list checks sequence and
// completeness at once.
QStringList nomi(const TAssegnazioni& a)
{
    QStringList n;
    for (const auto& [c, v] : a) n << c;
    return n;
}

// Returns the first match. The marker text for a column that is not there keeps it apart from a
// column assigned NULL; without it, the isNull() check on REGIMEFISCALE would also pass if the
// column were never written.
QVariant valore(const TAssegnazioni& a, const QString& c)
{
    for (const auto& [n, v] : a)
        if (n == c) return v;
    return QVariant(QStringLiteral("(assente)"));
}

} // namespace

// Entry 0 is the empty one, so 19 entries carry 18 codes. As RF03 is skipped, the position and the
// number part ways from entry 3 on: entry 2 is RF02, entry 3 is RF04, entry 10 is RF11 and entry
// 18 is RF19.
TEST(RegimeFiscale, EighteenEntriesWithoutRF03AndUnknownCodesEmpty)
{
    ASSERT_EQ(VociRegimeFiscale().size(), 19);
    QStringList codici;
    for (int i = 1; i <= 18; ++i) codici << CodiceRegimeFiscale(i);
    QStringList attesi{QStringLiteral("RF01"), QStringLiteral("RF02")};
    for (int n = 4; n <= 19; ++n) attesi << QStringLiteral("RF%1").arg(n, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(codici, attesi);
    EXPECT_TRUE(CodiceRegimeFiscale(0).isEmpty());
    // The list entries end in a blank, whereas DescrizioneRegimeFiscale returns the same text
    // without it.
    EXPECT_EQ(VociRegimeFiscale().at(10), QStringLiteral("RF11 Agenzie di viaggi e turismo "));
    EXPECT_EQ(VociRegimeFiscale().at(11), QStringLiteral("RF12 Agriturismo "));
    // A code that is not in the list maps to 0, the empty entry. RF1 is among them to show that a
    // code lacking its zero is not matched to RF01.
    for (const char* ignoto : {"RF03", "RF1", "XX", ""}) EXPECT_EQ(VoceRegimeFiscale(QLatin1String(ignoto)), 0) << ignoto;
    EXPECT_EQ(DescrizioneRegimeFiscale(QStringLiteral("RF11")), QStringLiteral("RF11 Agenzie di viaggi e turismo"));
}

TEST(CodiciIvaPrioritari, ReadAndWrittenWithQuotesOnlyWhereNeeded)
{
    // Commas and blanks both separate codes, alone or together, and quotes hold a code with a
    // blank in one piece: the input gives 22, 10, A B and 4.
    EXPECT_EQ(LeggiCodiciPrioritari(QStringLiteral("22, 10 \"A B\",4")),
              (QStringList{QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("A B"), QStringLiteral("4")}));
    // Adding a code already present returns the string untouched, including its blank after the
    // comma. A new code is appended after a bare comma, quoted if it holds a blank, and an empty
    // start gets no leading comma.
    EXPECT_EQ(AggiungiCodicePrioritario(QStringLiteral("22, 10"), QStringLiteral("10")), QStringLiteral("22, 10"));
    EXPECT_EQ(AggiungiCodicePrioritario(QStringLiteral("22"), QStringLiteral("X Y")), QStringLiteral("22,\"X Y\""));
    EXPECT_EQ(AggiungiCodicePrioritario(QString(), QStringLiteral("4")), QStringLiteral("4"));
}

TEST_F(FornitoFormTest, StartUpAddsTheMissingColumnsOnceAndSilently)
{
    inst.companyExec(QStringLiteral("ALTER TABLE FORNITO DROP NSBANCA"));
    inst.companyExec(QStringLiteral("ALTER TABLE FORNITO DROP BLOCCO"));
    // Opened after the columns were dropped, so that the form meets the reduced table and has to
    // add them itself.
    slot = inst.openContext(utente);
    // RDB$RELATION_FIELDS only names the domain of a column, so the type comes from the join with
    // RDB$FIELDS. TRIM removes the padding of system names. LIST promises no order, which is why
    // the result is split and sorted before it is compared.
    const QString tipi = QStringLiteral(
        "SELECT LIST(TRIM(R.RDB$FIELD_NAME) || ':' || F.RDB$FIELD_TYPE, ',') FROM RDB$RELATION_FIELDS R "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'FORNITO' "
        "AND R.RDB$FIELD_NAME IN ('NSBANCA', 'BLOCCO')");
    plat::ScriptedMessages msg;
    {
        auto f = finestra();
        EXPECT_EQ(f->caption(), QStringLiteral("Anagrafica fornitori - Utente: mario - Ditta: ") + (*slot)->Ditta);
        EXPECT_EQ(f->size(), QSize(922, 724));
    }
    // INTEGER is type 8, SMALLINT 7.
    QStringList visti = colonna(tipi).split(QLatin1Char(','));
    visti.sort();
    EXPECT_EQ(visti, (QStringList{QStringLiteral("BLOCCO:7"), QStringLiteral("NSBANCA:8")}));
    { auto f = finestra(); }
    // By now a second form has been opened on the completed table. The script object was created
    // before both forms, so a message from either start would show up here.
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FornitoFormTest, DeleteChecksTheSupplierDocuments)
{
    // Opens a fresh form for each attempt, so the list reflects the rows changed in between. The
    // answers must be queued before the click, because the click runs the whole deletion,
    // questions included. Without answers the caller expects a refusal, which shows one message
    // and asks nothing.
    auto elimina = [&](const QString& codice, std::initializer_list<int> risposte = {}) {
        auto f = finestra();
        EXPECT_TRUE(f->PosizionaSuChiave(codice));
        plat::ScriptedMessages msg;
        for (int r : risposte) msg.answer(r);
        f->FrameFornitoButtonEdit1_1->ButtonElimina->click();
        return msg.texts();
    };
    // F1 has a purchase invoice and an order at the same time, yet only the order is reported: the
    // first link found ends the check. Once the order is removed, the invoice is what stops the
    // deletion.
    inst.companyExec(QStringLiteral("INSERT INTO FATTURECAR (ID, CODICEFORNITORE) VALUES (1, 'F1')"));
    inst.companyExec(QStringLiteral("INSERT INTO ORDF (ID, CODICECLIENTE) VALUES (1, 'F1')"));
    EXPECT_EQ(elimina(QStringLiteral("F1")),
              QStringList{QStringLiteral("Attenzione: presenti ordini collegati al fornitore corrente")});
    inst.companyExec(QStringLiteral("DELETE FROM ORDF"));
    EXPECT_EQ(elimina(QStringLiteral("F1")),
              QStringList{QStringLiteral("Attenzione: presenti fatture di carico collegate al fornitore corrente")});
    // Sales invoices do not hold a supplier.
    inst.companyExec(QStringLiteral("INSERT INTO FATTURE (ID, CODICECLIENTE) VALUES (1, 'F2')"));
    EXPECT_EQ(elimina(QStringLiteral("F2"), {plat::mrYes}), QStringList{QStringLiteral("Eliminare il record selezionato?")});
    EXPECT_EQ(colonna(QStringLiteral("SELECT COUNT(*) FROM FORNITO WHERE CODICE = 'F2'")), QStringLiteral("0"));
}

TEST_F(FornitoFormTest, LookUpReturnsABlockedSupplierAndEditHeldElsewhereIsRefused)
{
    {
        auto f = finestra();
        // F1 has BLOCCO set to 1. In search mode it is still handed back with mrOk and without a
        // warning.
        f->SettaPerRicerca();
        ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F1")));
        plat::ScriptedMessages msg;
        f->FrameFornitoRicerche1->ButtonRitorna->click();
        EXPECT_TRUE(msg.texts().isEmpty());
        EXPECT_EQ(f->modalResult(), plat::mrOk);
        // Suppliers are sought without a VAT-number criterion.
        EXPECT_TRUE(f->FrameFornitoRicerche1->EditPI->isHidden());
        EXPECT_TRUE(f->FrameFornitoRicerche1->ButtonPI->isHidden());
    }
    // The update changes no value but makes F2 a row held by someone else for as long as `altro`
    // lives. It has to stay in scope until AttivaEditazione has been tried, which then returns
    // false with a message instead of entering edit mode.
    prova_clifor::AltroUtenteCheBlocca altro(inst, QStringLiteral("UPDATE FORNITO SET CODICE = CODICE WHERE CODICE = 'F2'"));
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F2")));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f->AttivaEditazione());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il fornitore corrente è in uso da un'altro utente")});
}

// A supplier's currency, price type and classifications whose codes left
// their tables stay the supplier's through a save that touched nothing.
TEST_F(FornitoFormTest, PageTwoValuesMissingFromTheListsAreKeptBySavingUntouched)
{
    // None of these codes can be found again by the page: DIVISE, for one, knows USD but not CHF.
    // The combo shows CHF with a note added, so the save must write back the bare code and not the
    // displayed text.
    inst.companyExec(QStringLiteral("UPDATE FORNITO SET INFO7 = 'CHF', TIPOPREZZO = 'Z', CLASSIFICAZIONE1 = 'VECCHIA', "
                                    "CLASSIFICAZIONE2 = 'SPARITA' WHERE CODICE = 'F2'"));
    const QString sql = QStringLiteral("SELECT INFO7 || '|' || TIPOPREZZO || '|' || CLASSIFICAZIONE1 || '|' || CLASSIFICAZIONE2 "
                                       "FROM FORNITO WHERE CODICE = 'F2'");
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F2")));
    plat::ScriptedMessages msg;
    f->FrameFornitoButtonEdit1_1->ButtonEdit->click();
    // Modo is 2 while an existing supplier is edited, 1 while a new one is inserted and 0 once the
    // data is stored.
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(f->FrameFornitoPagina2Edit2_1->ComboValuta->currentText(), QStringLiteral("CHF - (valore non presente in tabella)"));
    f->FrameFornitoButtonEdit2_1->ButtonMemorizza->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(colonna(sql), QStringLiteral("CHF|Z|VECCHIA|SPARITA"));
}

TEST_F(FornitoFormTest, NewWithTheCodeDialogCancelledAsksForACodeAndListsItAfterTheFirstStore)
{
    auto f = finestra();
    QString proposto = QStringLiteral("?");
    QString titolo;
    {
        // Handles both dialogs that the button opens. The input query is recognised by its type
        // and gets the code NF1; whatever else appears is taken to be TNuovoCliForForm and
        // cancelled, so a further kind of dialog would need its own branch before the static_cast.
        plat::ModalDriver drv([&](plat::Form& d) {
            if (auto* q = dynamic_cast<TInputQueryForm*>(&d)) {
                titolo = q->caption();
                proposto = q->EditValore->text();
                q->EditValore->setText(QStringLiteral("NF1"));
                q->ButtonOk->click();
            } else {
                static_cast<TNuovoCliForForm&>(d).ButtonCancel->click();
            }
        });
        f->FrameFornitoButtonEdit1_1->ButtonNuovo->click();
    }
    EXPECT_EQ(titolo, QStringLiteral("Nuovo fornitore"));
    EXPECT_TRUE(proposto.isEmpty());
    ASSERT_EQ(f->Modo, 1);
    // The row is in the table as soon as the code is accepted, before anything is stored, while
    // the open list does not show it yet. Only after ButtonMemorizza does QueryFornito stand on
    // NF1.
    EXPECT_EQ(colonna(QStringLiteral("SELECT COUNT(*) FROM FORNITO WHERE CODICE = 'NF1'")), QStringLiteral("1"));
    EXPECT_FALSE(f->QueryFornito.locate(QStringLiteral("CODICE"), QStringLiteral("NF1")));
    // Only a new supplier takes data from a customer.
    EXPECT_EQ(f->FrameFornitoButtonEdit2_1->ButtonAcqDaCli->text(), QStringLiteral("&Acq. da &Cli."));
    EXPECT_TRUE(f->FrameFornitoButtonEdit2_1->ButtonAcqDaCli->isEnabled());
    {
        QString richiesta;
        FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
        RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
            richiesta = r;
            risposta = QStringLiteral("C1");
            return true;
        };
        f->FrameFornitoButtonEdit2_1->ButtonAcqDaCli->click();
        RicercaAzinelSostituibile() = prima;
        for (const char* parte : {"CLIENTI", "<SituazioneForm>46<", "<SituazioneZynGrid>47<"})
            EXPECT_TRUE(richiesta.contains(QLatin1String(parte))) << parte;
        EXPECT_EQ(f->FrameFornitoPagina1Edit2_1->MemoRagSoc->toPlainText(), QStringLiteral("Rossi"));
        EXPECT_EQ(f->FrameFornitoPagina1Edit2_1->EditPi->text(), QStringLiteral("12345670017"));
    }
    // Replaces the name taken from customer C1, so the final query shows that the store uses what
    // is in the boxes. The copied VAT number stays and raises no warning, since no other supplier
    // has it.
    f->FrameFornitoPagina1Edit2_1->MemoRagSoc->setPlainText(QStringLiteral("Nuovo Srl"));
    plat::ScriptedMessages msg;
    f->FrameFornitoButtonEdit2_1->ButtonMemorizza->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Modo, 0);
    EXPECT_EQ(f->QueryFornito.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("NF1"));
    EXPECT_EQ(colonna(QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = 'NF1'")), QStringLiteral("Nuovo Srl"));
}

TEST_F(FornitoFormTest, PageOneAssignmentsChecksAndFreshStart)
{
    auto f = finestra();
    TFrameClientiPagina1Edit2& p = *f->FrameFornitoPagina1Edit2_1;
    // The frame class also serves customers; this confirms that the instance works on suppliers,
    // on which the checks below depend.
    ASSERT_TRUE(p.Fornitori());
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F1")));
    p.SettaPerEditazione();
    EXPECT_TRUE(p.CheckEsisteRitenutaAcc->isChecked());
    EXPECT_EQ(p.EditEmail->maxLength(), 50);
    TAssegnazioni a;
    {
        // Another supplier with the same VAT number: warned, stored anyway.
        plat::ScriptedMessages msg;
        // Only the code box changes; the others still hold F1's data. Seen from F2, the number
        // 00743110157 belongs to another supplier, F1, which triggers the warning without a third
        // record. Memorizza still returns true.
        p.EditCodice->setText(QStringLiteral("F2"));
        ASSERT_TRUE(p.Memorizza(a));
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione si sta inserendo un fornitore con una Partita IVA "
                                                          "appartenente ad un altro fornitore")});
    }
    EXPECT_EQ(nomi(a), QString("RAGSOC NATURAGIURIDICA TIPOPERSONA_RITACC PFCOGNOME PFNOME DESCRIZIONESINTETICA PIESTERA PI "
                               "CF INDIRIZZO NUMEROCIVICO CAP CITTA PROVINCIA CODICEPAESE TIPOPAESE NAZIONE TELEFONO1 "
                               "TELEFONO2 FAX EMAIL CONTO CONTROPARTITAABITUALE CODICEPAGAMENTO CODICEBANCA "
                               "DESCRIZIONEBANCA CODICEBANCAABI CODICESPORTELLOCAB CIN NCONTOCORRENTE SWIFT CODICEIBAN "
                               "NSBANCA ESISTERITENUTAACC NOTE REGIMEFISCALE UKCOMPANYREGNUM")
                           .split(QLatin1Char(' ')));
    EXPECT_EQ(valore(a, QStringLiteral("ESISTERITENUTAACC")).toString(), QStringLiteral("1"));
    {
        // A customer's VAT number does not count.
        plat::ScriptedMessages msg;
        p.EditPi->setText(QStringLiteral("12345670017"));
        ASSERT_TRUE(p.Memorizza(a));
        EXPECT_TRUE(msg.texts().isEmpty());
    }
    // Regime: an entry stores its code, an unknown stored code shows the
    // empty entry and stores NULL.
    p.ComboRegimeFiscale->setCurrentIndex(3);
    // The same `a` is passed again on purpose: Memorizza has to replace its content. If it
    // appended, valore() would find an older REGIMEFISCALE first and not the one just chosen.
    ASSERT_TRUE(p.Memorizza(a));
    EXPECT_EQ(valore(a, QStringLiteral("REGIMEFISCALE")).toString(), QStringLiteral("RF04"));
    inst.companyExec(QStringLiteral("UPDATE FORNITO SET REGIMEFISCALE = 'RF03' WHERE CODICE = 'F1'"));
    // The update went straight to the table, so the list must be reopened on F1 and the page
    // loaded again before the combo can reflect RF03.
    RiapriListaAggiornata(f->QueryFornito, QStringLiteral("CODICE"), QStringLiteral("F1"));
    p.SettaPerEditazione();
    EXPECT_EQ(p.ComboRegimeFiscale->currentIndex(), 0);
    ASSERT_TRUE(p.Memorizza(a));
    EXPECT_TRUE(valore(a, QStringLiteral("REGIMEFISCALE")).isNull());
    // A new supplier after one with the withholding ticked starts unticked.
    p.SettaPerInserimento(QStringLiteral("NF2"));
    EXPECT_FALSE(p.CheckEsisteRitenutaAcc->isChecked());
    EXPECT_EQ(p.ComboRegimeFiscale->currentIndex(), 0);
    // The withholding data of the supplier being inserted, not of the
    // list's current row; OK ticks the switch.
    {
        QString intestato;
        plat::ModalDriver drv([&](plat::Form& d) {
            auto& r = static_cast<TDaRitAccForm&>(d);
            intestato = r.EditCodice->text();
            r.ButtonOk->click();
        });
        // Needed before the click, since a disabled Qt button ignores click() and the dialog would
        // never open.
        p.AbilitaControlli(true);
        p.ButtonDatiRitenuteAcconto->click();
        EXPECT_EQ(intestato, QStringLiteral("NF2"));
    }
    EXPECT_TRUE(p.CheckEsisteRitenutaAcc->isChecked());
    EXPECT_EQ(colonna(QStringLiteral("SELECT COUNT(*) FROM FORNRA WHERE CODICE = 'NF2'")), QStringLiteral("1"));
}

TEST_F(FornitoFormTest, CurrencyIsPageTwoOrInformationPageByTheCompanySwitch)
{
    for (const bool disabilitata : {false, true}) {
        // Removes the row of the previous round so that one setting is in force, and the context
        // is then opened again to work with the new value.
        inst.companyExec(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ForDisabilitaAssValutaDoc'"));
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                        "'ForDisabilitaAssValutaDoc', '%1')")
                             .arg(disabilitata ? 1 : 0));
        slot = inst.openContext(utente);
        auto f = finestra();
        TFrameClientiPagina2Edit2& p2 = *f->FrameFornitoPagina2Edit2_1;
        TFrameClientiInfoEdit2& info = *f->FrameFornitoInfoEdit2_1;
        p2.SettaPerInserimento();
        info.SettaPerInserimento();
        // Both pages are given a value that could go to INFO7, whichever way the switch stands.
        // Exactly one of them may write the column: the currency code USD with the switch at 0,
        // the information field at 1, where 2,5 is handed over as 2.5.
        p2.ComboValuta->setCurrentIndex(1);
        info.EditInfo[7]->setText(QStringLiteral("2,5"));
        TAssegnazioni a2, ai;
        ASSERT_TRUE(p2.Memorizza(a2));
        ASSERT_TRUE(info.Memorizza(ai));
        EXPECT_EQ(nomi(a2).contains(QStringLiteral("INFO7")), !disabilitata) << disabilitata;
        EXPECT_EQ(nomi(ai).contains(QStringLiteral("INFO7")), disabilitata) << disabilitata;
        EXPECT_EQ(p2.ComboValuta->isEnabled(), !disabilitata);
        if (!disabilitata) EXPECT_EQ(valore(a2, QStringLiteral("INFO7")).toString(), QStringLiteral("USD"));
        else EXPECT_EQ(valore(ai, QStringLiteral("INFO7")).toString(), QStringLiteral("2.5"));
        // The remaining checks concern page 2 with its currency active, so they run only in the
        // first round.
        if (disabilitata) continue;
        EXPECT_EQ(nomi(a2).mid(0, 4), (QStringList{QStringLiteral("CODIVAABITUALE"), QStringLiteral("CODICIIVAPRIORITARI"),
                                                    QStringLiteral("ALLEGATOIVA"), QStringLiteral("BLOCCO")}));
        EXPECT_EQ(nomi(a2).last(), QStringLiteral("TIPOPREZZO"));
        // Only the second information field is checked on page 2.
        p2.EditInfo2->setText(QStringLiteral("1.5"));
        plat::ScriptedMessages msg;
        EXPECT_FALSE(p2.Memorizza(a2));
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido per \"Info 2\"")});
    }
}

// ---------------------------------------------------------------- withholding-tax data

TEST_F(FornitoFormTest, WithholdingDataCreateUpdateAndTheColumnAddedOnce)
{
    inst.companyExec(QStringLiteral("ALTER TABLE FORNRA DROP CAUSALERITENUTA"));
    slot = inst.openContext(utente);
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F2")));
    // Taken once from the current row and reused for the three dialogs below, which therefore all
    // concern F2.
    const TFornitoreRitenuta dati = TFornitoreRitenuta::DaRiga(&f->QueryFornito);
    plat::ScriptedMessages msg;
    {
        // FORNRA has no data for F2 yet, so the birth place is empty, while the name comes from
        // the supplier. CAUSALERITENUTA, dropped above, is back by the time the dialog has been
        // constructed.
        TDaRitAccForm d(nullptr, slot, dati);
        EXPECT_EQ(colonna(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FORNRA' "
                                         "AND RDB$FIELD_NAME = 'CAUSALERITENUTA'")),
                  QStringLiteral("1"));
        EXPECT_TRUE(d.EditCittaNascita->text().isEmpty());
        EXPECT_EQ(d.EditRagSoc->text(), QStringLiteral("Studio Bianchi"));
        // Copies the supplier's own address into the tax domicile, hence Milano there without
        // typing it.
        d.ButtonRiportaIntestazione->click();
        EXPECT_EQ(d.EditCittaDomFisc->text(), QStringLiteral("Milano"));
        d.EditCittaNascita->setText(QStringLiteral("Sant'Angelo"));
        d.EditPercImponibile->setText(QStringLiteral("12,5"));
        d.EditDataNascita->setText(QStringLiteral("01/02/1970"));
        d.ComboSesso->setCurrentIndex(2);
        d.EditCausaleRitenuta->setText(QStringLiteral("3"));
        d.ButtonOk->click();
        EXPECT_EQ(d.modalResult(), plat::mrOk);
    }
    // Shows the conversions made on storing: the apostrophe becomes an acute accent, 12,5 is held
    // as 12.50, entry 2 of the combo is F, and 01/02/1970 is read as day and month, the first of
    // February.
    EXPECT_EQ(colonna(QStringLiteral("SELECT CITTADINASCITA || '|' || PERCIMPONIBILE || '|' || SESSO || '|' || "
                                     "CAUSALERITENUTA || '|' || CITTADOMFISC || '|' || DATADINASCITA FROM FORNRA "
                                     "WHERE CODICE = 'F2'")),
              QStringLiteral("Sant´Angelo|12.50|F|3|Milano|1970-02-01"));
    {
        // Opened again: the row in the boxes, no column added; a cleared box
        // stores NULL.
        TDaRitAccForm d(nullptr, slot, dati);
        EXPECT_EQ(d.EditPercImponibile->text(), QStringLiteral("12,5"));
        EXPECT_EQ(d.ComboSesso->currentText(), QStringLiteral("F"));
        d.EditCittaNascita->clear();
        d.ButtonOk->click();
    }
    EXPECT_EQ(colonna(QStringLiteral("SELECT COALESCE(CITTADINASCITA, 'null') FROM FORNRA WHERE CODICE = 'F2'")),
              QStringLiteral("null"));
    // The script object spans all three dialogs. Being still empty here, it lets the last check
    // attribute both messages to the invalid entries that follow.
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    {
        // A birth date that is none and a share that is no number keep the
        // dialog open with a message.
        TDaRitAccForm d(nullptr, slot, dati);
        d.EditDataNascita->setText(QStringLiteral("31/02/1970"));
        d.ButtonOk->click();
        EXPECT_EQ(d.modalResult(), plat::mrNone);
        // The date is checked before the share, so it has to be emptied for the second OK to get
        // as far as the percentage. An empty date is accepted.
        d.EditDataNascita->clear();
        d.EditPercImponibile->setText(QStringLiteral("dodici"));
        d.ButtonOk->click();
        EXPECT_EQ(d.modalResult(), plat::mrNone);
    }
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Specificare una data valida di nascita"),
                                        QStringLiteral("Specificare un valore numerico valido per \"% Imponibile\"")}));
}

TEST_F(FornitoFormTest, WithholdingOkMarksTheSupplierAndAFailingStoreKeepsTheDialogOpen)
{
    auto f = finestra();
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F2")));
    TFrameClientiPagina1Edit1& p = *f->FrameFornitoPagina1Edit1_1;
    {
        // The button is pressed on the viewing page, without entering edit mode. OK therefore
        // writes the flag to FORNITO at once and leaves the list refreshed on the same supplier.
        plat::ModalDriver drv([](plat::Form& d) {
            auto& r = static_cast<TDaRitAccForm&>(d);
            r.EditProvinciaNascita->setText(QStringLiteral("MI"));
            r.ButtonOk->click();
        });
        p.ButtonDatiRitenuteAcconto->click();
    }
    EXPECT_EQ(colonna(QStringLiteral("SELECT ESISTERITENUTAACC FROM FORNITO WHERE CODICE = 'F2'")), QStringLiteral("1"));
    EXPECT_EQ(f->QueryFornito.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("F2"));
    EXPECT_EQ(f->QueryFornito.fieldByName(QStringLiteral("ESISTERITENUTAACC")).asString(), QStringLiteral("1"));

    // Puts the flag back to 0, so that the last check can tell whether a failed store sets it.
    inst.companyExec(QStringLiteral("UPDATE FORNITO SET ESISTERITENUTAACC = '0' WHERE CODICE = 'F2'"));
    inst.companyExec(QStringLiteral("CREATE EXCEPTION NO_RA 'archivio ritenute in sola lettura'"));
    // A trigger on UPDATE is enough, because the first half of the test already created the FORNRA
    // row for F2 and the next OK has to update it.
    inst.companyExec(QStringLiteral("CREATE TRIGGER FORNRA_NO FOR FORNRA BEFORE UPDATE AS BEGIN EXCEPTION NO_RA; END"));
    RiapriListaAggiornata(f->QueryFornito, QStringLiteral("CODICE"), QStringLiteral("F2"));
    plat::ScriptedMessages msg;
    int risultato = -1;
    {
        plat::ModalDriver drv([&](plat::Form& d) {
            auto& r = static_cast<TDaRitAccForm&>(d);
            r.ButtonOk->click();
            // Read between the two clicks: the failed OK must leave mrNone, and Cancel would then
            // overwrite it. Cancel itself is needed because the dialog stays open and the button's
            // click would otherwise not return.
            risultato = r.modalResult();
            r.ButtonCancel->click();
        });
        p.ButtonDatiRitenuteAcconto->click();
    }
    EXPECT_EQ(risultato, plat::mrNone);
    ASSERT_EQ(msg.texts().size(), 1);
    // The message consists of a fixed first line, a carriage return and then the text of the
    // database error, so the start and the detail are checked separately.
    EXPECT_TRUE(msg.texts().front().startsWith(QStringLiteral("Errore interno durante il salvataggio dei dati\r")));
    EXPECT_TRUE(msg.texts().front().contains(QStringLiteral("archivio ritenute in sola lettura")));
    EXPECT_EQ(colonna(QStringLiteral("SELECT ESISTERITENUTAACC FROM FORNITO WHERE CODICE = 'F2'")), QStringLiteral("0"));
}

TEST_F(FornitoFormTest, ScreenshotsOfEachPageAndOfTheWithholdingDialog)
{
    auto f = finestra();
    f->show();
    for (int i = 0; i < 5; ++i) {
        f->TabSetFornito->setCurrentIndex(i);
        // Lets Qt lay out and paint the page just selected before it is captured. The pictures are
        // only saved; nothing here compares them.
        testing_support::ProcessaEventi();
        testing_support::saveScreenshot(f.get(), QStringLiteral("FornitoForm_%1").arg(i));
    }
    f->TabSetFornito->setCurrentIndex(0);
    ASSERT_TRUE(f->PosizionaSuChiave(QStringLiteral("F2")));
    // The dialog is a local variable and also a child of the form. Declared after `f`, it is
    // destroyed first and leaves its parent's list of children; in the reverse order the form
    // would delete an object on the stack.
    TDaRitAccForm d(f.get(), slot, TFornitoreRitenuta::DaRiga(&f->QueryFornito));
    d.show();
    testing_support::ProcessaEventi();
    testing_support::saveScreenshot(&d, QStringLiteral("DaRitAccForm"));
}
