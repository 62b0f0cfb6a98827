// EAN-13 codes: the checks and the file lines as tables of cases; the
// assignment window and the file preview on a real archive and real files,
// offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "articles/codes/ean/AntepAcqFileForm.h"
#include "articles/codes/ean/CodiciEAN.h"
#include "articles/codes/ean/GeneraCod3EANForm.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

// GoogleTest finds PrintTo through the argument's namespace, so it must sit where QString is
// declared, also when Qt is built inside a namespace. With it a failed comparison prints the text
// itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Completes twelve digits into a full code, so the cases need no check digits worked out by hand.
// The optional is dereferenced unchecked: the argument must be exactly 12 digits.
QString conDigit(const QString& dodici) { return dodici + *ean::Digit(dodici); }

// What a window test needs: an archive, a folder for files and scripted replies to the message
// boxes. Members are built in the order declared and destroyed in reverse, so stato is in place
// before the archive opens and until after it closes.
struct Archivio {
    Archivio() : a(true) { plat::setLibraryFormats(); }
    TDataModuleBase** modulo()
    {
        // Made at the first request and then reused, so the window and dm() work on the same data
        // module.
        if (!slot) slot = a.modulo();
        return slot;
    }
    TDataModuleWarf* dm() { return a.dm(modulo()); }
    // Writes the bytes as given, line endings included, and returns the path. The QFile closes
    // when the function returns, so the content is on disk before the preview opens it.
    QString file(const QString& nome, const QByteArray& testo)
    {
        const QString p = dir.path() + "/" + nome;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return p;
    }
    QString q(const QString& s) { return a.sql(s); }
    testing_support::TempStateHome stato;
    QTemporaryDir dir;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

// An answer of the query tool with the given columns and rows.
struct Risposta {
    // A table in memory takes the place of the query tool's answer, so RiportaRisposta can be
    // called directly. Only the column named ID is an integer; a row shorter than the columns
    // leaves null cells.
    Risposta(const QStringList& colonne, const std::vector<QVariantList>& righe)
    {
        for (const QString& c : colonne)
            t.addField(c, c == "ID" ? plat::FieldType::Integer : plat::FieldType::Text, 50);
        t.open();
        for (const QVariantList& r : righe) {
            t.append();
            for (int i = 0; i < colonne.size(); ++i) t.fieldByName(colonne[i]).setValue(r.value(i));
            t.post();
        }
    }
    plat::MemTable t;
};

} // namespace

// ---------------------------------------------------------------- values

TEST(CodiciEAN, ChecksOfCodesAndLines)
{
    // From the left the weights are 1 and 3 in turn: 4+0+3+1+3+9 = 20 and 0+6+8+3+3+3 = 23, so 20
    // + 3 x 23 = 89, and 1 is missing to reach 90.
    EXPECT_EQ(conDigit("400638133393"), "4006381333931");
    struct Caso {
        QString codice;
        ean::Stato stato;
        bool valido;
    };
    // One case for each state. The code with an A has 13 characters, so its length alone makes it
    // NonRegolare, not Altro, though no check digit can be worked out for it.
    for (const Caso& c : {Caso{"", ean::Stato::Vuoto, false}, Caso{"400638133393", ean::Stato::SenzaDigit, false},
                          Caso{"4006381333931", ean::Stato::Regolare, true}, Caso{"4006381333932", ean::Stato::NonRegolare, false},
                          Caso{"40063813339A1", ean::Stato::NonRegolare, false}, Caso{"12345", ean::Stato::Altro, false}}) {
        EXPECT_EQ(ean::StatoCodice(c.codice), c.stato) << c.codice.toStdString();
        EXPECT_EQ(ean::Valido(c.codice), c.valido) << c.codice.toStdString();
    }
    // The last code has no blank or comma: the quote inside it is enough to have it quoted, and is
    // doubled.
    EXPECT_EQ(ean::ElencoCodici({"A1", "B 2", "C,3", "D\"4"}), "A1,\"B 2\",\"C,3\",\"D\"\"4\"");

    struct Verifica {
        QString testo;
        bool assegnazione;
        QString avviso;
    };
    const QString dodici = "Il codice EAN corrente per l'assegnazione deve essere composto da 12 caratteri";
    // The checks go in order: empty, then length, then digits. Only the text for an empty box
    // depends on which button was pressed. Lengths 11 and 13 fail alike, and 12 characters with a
    // letter get the message about digits.
    for (const Verifica& v : {Verifica{"", false, "Specificare un valore"},
                              Verifica{"", true, "Indicare un codice EAN corrente per l'assegnazione"},
                              Verifica{"80012300010", false, dodici}, Verifica{"8001230001000", true, dodici},
                              Verifica{"80012A000100", false, "Il codice EAN corrente per l'assegnazione deve essere composto da 12 cifre"},
                              Verifica{"800123000100", true, ""}})
        EXPECT_EQ(ean::VerificaCodiceCorrente(v.testo, v.assegnazione), v.avviso) << v.testo.toStdString();
    QString avviso;
    // The number is padded to 000042. The sums are 14 and 6, so 14 + 18 = 32 and the whole code is
    // 8001230000428.
    EXPECT_EQ(ean::CodiceAssegnato("800123", 42, avviso).value_or("-"), conDigit("800123000042"));
    // Every running number of six digits gives its code.
    for (const auto& [numero, atteso] : {std::pair{qint64(0), "800123000000"}, std::pair{qint64(99999), "800123099999"},
                                         std::pair{qint64(100000), "800123100000"}, std::pair{qint64(999999), "800123999999"}})
        EXPECT_EQ(ean::CodiceAssegnato("800123", numero, avviso).value_or("-"), conDigit(atteso)) << numero;
    // Both ends of the range are tried: below zero, and one past the last six-digit number, whose
    // warning is checked too. A prefix with a letter gives no code either.
    EXPECT_FALSE(ean::CodiceAssegnato("800123", -1, avviso));
    EXPECT_FALSE(ean::CodiceAssegnato("800123", 1000000, avviso));
    EXPECT_TRUE(avviso.startsWith("Il progressivo EAN ha superato 999999"));
    EXPECT_FALSE(ean::CodiceAssegnato("80A123", 1, avviso));

    struct Riga {
        QString riga;
        int layout;
        QString atteso;   // code|extension|EAN, "-" when skipped
    };
    // A field beyond those of the layout is ignored, an empty extension is accepted, and a line
    // without code or EAN is skipped. The blanks around " A1 " are kept, so the code is not
    // trimmed at this step.
    for (const Riga& r : {Riga{"A1;8001;x", 1, "A1||8001"}, Riga{"A1;01;8001", 3, "A1|01|8001"}, Riga{"A1;;8001", 3, "A1||8001"},
                          Riga{"A1;", 1, "-"}, Riga{";8001", 2, "-"}, Riga{" A1 ;8001", 1, " A1 ||8001"}}) {
        const auto l = ean::LeggiRigaFile(r.riga, r.layout);
        EXPECT_EQ(l ? l->Codice + "|" + l->Estensione + "|" + l->EAN : QString("-"), r.atteso) << r.riga.toStdString();
    }
    const QString buono = conDigit("800123000001");
    // A missing article wins over the invalid "x" beside it.
    EXPECT_EQ(ean::ListaRiga(false, "", "x"), ean::NonPresenti);
    // Twelve digits without their check digit are not a valid EAN, and this is judged before the
    // empty reference field.
    EXPECT_EQ(ean::ListaRiga(true, "", "800123000001"), ean::EANErrato);
    // A reference holding only blanks counts as empty, as it does when the queue is filled.
    EXPECT_EQ(ean::ListaRiga(true, " ", buono), ean::Aggiornabili);
    EXPECT_EQ(ean::ListaRiga(true, buono, buono), ean::EANUguale);
    EXPECT_EQ(ean::ListaRiga(true, "X", buono), ean::EANDiverso);
}

// ---------------------------------------------------------------- the window

TEST(GeneraCod3EAN, QueueOfThreeWhoseSecondGainedACodeUsesItsNumberUp)
{
    Archivio x;
    x.a.tabx("UltimoSupGenEan13", "800123");
    x.a.exec("CREATE GENERATOR GENERATORE_EAN");
    // The generator is there before the window opens, so CheckEAN must leave it at 41 and just
    // show it.
    x.a.exec("SET GENERATOR GENERATORE_EAN TO 41");
    TGeneraCod3EANForm f(x.modulo());
    EXPECT_EQ(f.EditCodEAN->text(), "800123000041");
    EXPECT_EQ(f.windowTitle().left(34), "Assegna EAN su Codice3 - Utente: m");

    // DESCRIZIONE1 is left out, so the answer is refused with a warning before the question; no
    // reply is scripted for it.
    Risposta senzaDescrizione({"ID", "CODICE", "CODICE3"}, {{1, "VITE M6", ""}});
    EXPECT_FALSE(f.RiportaRisposta(senzaDescrizione.t));
    Risposta r({"ID", "CODICE", "CODICE3", "DESCRIZIONE1", "ESTENSIONE"},
               {{1, "VITE M6", "", "Vite", ""}, {3, "TAVOLO", "", "Tavolo", ""}, {10, "SEDIA", "", "Sedia", ""},
                {2, "DADO M6", "GIA", "Dado", ""}});
    x.msg.answer(plat::mrYes);
    ASSERT_TRUE(f.RiportaRisposta(r.t));
    EXPECT_EQ(f.TabMemArt.recordCount(), 3);   // the article with a code stays out

    // Another code reaches article 3 after it was queued. Its update then matches no row, so ALTRO
    // stays, but number 43 has been drawn: articles 1 and 10 get 42 and 44.
    x.a.exec("UPDATE ANAMAG SET CODICE3='ALTRO' WHERE ID=3");
    x.msg.answer(plat::mrYes);
    f.ButtonAssegna->click();
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=1"), conDigit("800123000042"));
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=3"), "ALTRO");
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=10"), conDigit("800123000044"));
    EXPECT_EQ(f.EditCodEAN->text(), "800123000044");
    EXPECT_TRUE(f.TabMemArt.isEmpty());
    QString rapporto;
    {
        // Reads the report while it is open and closes it; without a driver showModal would wait
        // for a user.
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* e = dynamic_cast<TEsitoVerificaEANForm*>(&w)) rapporto = e->MemoLOG->toPlainText();
            w.close();
        });
        f.ButtonVerificaDigitClick();   // the window's own report sees the codes just given
    }
    // Articles 1, 3 and 10. GIA was only in the answer's table, so article 2 has no code in the
    // archive.
    EXPECT_TRUE(rapporto.contains("Totali articoli con CODICE3: 3\n")) << rapporto.toStdString();
    // The full list, in order, also proves that the article passed over during the assignment
    // raised no message.
    EXPECT_EQ(x.msg.texts(), QStringList({"Per riportare gli articoli individuati è necessario includere nella selezione dei "
                                          "campi almeno \"ID\", \"CODICE\", \"CODICE3\" e \"DESCRIZIONE1\"",
                                          "Riportare i 4 articoli individuati dall'interrogazione?",
                                          "Assegnare il codice EAN agli articoli riportati?"}));
    x.msg.clear();
    // The assignment emptied the queue, so the second click stops at the warning, before the
    // question.
    f.ButtonAssegna->click();
    EXPECT_EQ(x.msg.texts(), QStringList({"Nessun articolo nella coda"}));
}

TEST(GeneraCod3EAN, ModificaSetsPrefixAndGeneratorAndRefusesWhatIsNoEAN)
{
    Archivio x;
    TGeneraCod3EANForm f(x.modulo());
    EXPECT_EQ(f.EditCodEAN->text(), "000000");   // no prefix yet, generator created at 0
    // One text has the right length and a letter, the other is a digit short. Neither may reach
    // the archive, hence the count of 0 for the stored prefix.
    for (const char* t : {"80012A000100", "80012300010"}) {
        f.EditCodEAN->setText(t);
        f.ButtonModifica->click();
    }
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM TABX WHERE NOME='UltimoSupGenEan13'"), "0");
    f.EditCodEAN->setText("800123000100");
    f.ButtonModifica->click();
    // The twelve digits are stored in two places: 800123 as the prefix and 000100 in the generator
    // as 100. The article assigned next gets 101.
    EXPECT_EQ(x.q("SELECT TESTO FROM TABX WHERE NOME='UltimoSupGenEan13'"), "800123");
    EXPECT_EQ(x.q("SELECT GEN_ID(GENERATORE_EAN, 0) FROM RDB$DATABASE"), "100");
    Risposta r({"ID", "CODICE", "CODICE3", "DESCRIZIONE1"}, {{1, "VITE M6", "", "Vite"}});
    x.msg.answer(plat::mrYes);
    f.RiportaRisposta(r.t);
    x.msg.answer(plat::mrYes);
    f.ButtonAssegna->click();
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=1"), conDigit("800123000101"));

    // Running numbers past 999999 give no code at all.
    f.EditCodEAN->setText("800123999999");
    // Leaves no six-digit number free: one article would need 1000000.
    f.ButtonModifica->click();
    x.msg.clear();
    Risposta s({"ID", "CODICE", "CODICE3", "DESCRIZIONE1"}, {{3, "TAVOLO", "", "Tavolo"}});
    x.msg.answer(plat::mrYes);
    f.RiportaRisposta(s.t);
    x.msg.answer(plat::mrYes);
    f.ButtonAssegna->click();
    // The refusal comes before a number is drawn, so the article stays null and the generator is
    // still at 999999.
    EXPECT_EQ(x.q("SELECT COALESCE(CODICE3, 'null') FROM ANAMAG WHERE ID=3"), "null");
    EXPECT_EQ(x.q("SELECT GEN_ID(GENERATORE_EAN, 0) FROM RDB$DATABASE"), "999999");
    EXPECT_TRUE(x.msg.texts().last().startsWith("Il progressivo EAN ha superato 999999"));
}

TEST(GeneraCod3EAN, ReportListsTheWrongDigitAndTheFixesTouchOnlyTheirCodes)
{
    Archivio x;
    const QString buono = conDigit("800123000001");
    QString sbagliato = conDigit("800123000002");
    // Moves the right digit on by one, with 9 going round to 0, so the result is always a digit
    // and always wrong. Here 8001230000022 becomes 8001230000023.
    sbagliato[12] = sbagliato[12] == '9' ? '0' : QChar(sbagliato[12].unicode() + 1);
    x.a.exec("UPDATE ANAMAG SET CODICE3='" + buono + "' WHERE ID=1");
    x.a.exec("UPDATE ANAMAG SET CODICE3='" + sbagliato + "' WHERE ID=3");
    x.a.exec("UPDATE ANAMAG SET CODICE3='800123000003' WHERE ID=10");
    // Neither 12 nor 13 characters long: it is counted among the articles with a code and in no
    // EAN count, and both fixes must leave it alone.
    x.a.exec("UPDATE ANAMAG SET CODICE3='ABC' WHERE ID=9");
    TGeneraCod3EANForm f(x.modulo());
    QString rapporto;
    {
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* e = dynamic_cast<TEsitoVerificaEANForm*>(&w)) rapporto = e->MemoLOG->toPlainText();
            w.close();
        });
        f.ButtonVerificaDigit->click();
    }
    // Four codes but three counts of 1, the difference being ABC. TAVOLO is the article code of ID
    // 3, the one with the altered digit.
    EXPECT_EQ(rapporto, "Totali articoli: 10\nTotali articoli con CODICE3: 4\n"
                        "Totali articoli con EAN13 senza CheckDigit: 1\n"
                        "Totali articoli con EAN13 con CheckDigit regolare: 1\n"
                        "Totali articoli con EAN13 con CheckDigit non regolare: 1\n"
                        "Elenco articoli con EAN13 con CheckDigit non regolare: TAVOLO");
    x.msg.answer(plat::mrYes);
    // The correction selects codes of 13 characters, so the one of 12 on article 10 is still
    // incomplete after it and waits for the other command.
    f.ButtonCorreggiDigit->click();
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=3"), conDigit("800123000002"));
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=10"), "800123000003");
    x.msg.answer(plat::mrYes);
    f.ButtonCreaDigit->click();
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=10"), conDigit("800123000003"));
    // The code that was right from the start has gone through both commands unchanged.
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=1"), buono);
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=9"), "ABC");
    EXPECT_TRUE(x.msg.contains("Correzione digit completata"));
    EXPECT_TRUE(x.msg.contains("Assegnazione digit completata"));
}

// ---------------------------------------------------------------- the preview

TEST(AntepAcqFile, LinesSortIntoTheFiveListsAndOneCodeUpdatesBothExtensions)
{
    Archivio x;
    const QString e1 = conDigit("800123000011"), e2 = conDigit("800123000012");
    x.a.exec("UPDATE ANAMAG SET CODICE3='" + e2 + "' WHERE ID=3");
    x.a.exec("UPDATE ANAMAG SET CODICE3='DIVERSO' WHERE ID=10");
    {
        // The first line is a heading and is not counted, so a file with nothing else gives five
        // empty lists.
        TAntepAcqFileForm vuoto(nullptr, x.dm(), x.file("vuoto.csv", "Codice;EAN\n"), 1, "CODICE3");
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(vuoto.Totale(n), 0);
        EXPECT_EQ(vuoto.LabelTot[0]->text(), "0");
    }
    // In order, the lines are meant for the updatable list, an unknown article, an article with
    // another code, one with the same code, and an EAN lacking its check digit. The last line has
    // no EAN and is skipped, so six lines give five entries.
    const QByteArray testo = "Codice;EAN\r\n"
                             "MAGLIA;" + e1.toLatin1() + "\r\n"
                             "ZZZ;" + e1.toLatin1() + "\r\n"
                             "SEDIA;" + e1.toLatin1() + "\r\n"
                             "TAVOLO;" + e2.toLatin1() + "\r\n"
                             "VITE M6;800123000011\r\n"
                             "DADO M6;\r\n";
    TAntepAcqFileForm f(nullptr, x.dm(), x.file("ean.csv", testo), 1, "CODICE3");
    // One figure for each list, in order, so a line in the wrong list shows at once as a 0 and a
    // 2.
    EXPECT_EQ(QString("%1%2%3%4%5").arg(f.Totale(1)).arg(f.Totale(2)).arg(f.Totale(3)).arg(f.Totale(4)).arg(f.Totale(5)), "11111");
    // Totale counts lists from 1, while Liste and the tabs count from 0: index 4 is the fifth
    // list, EANErrato.
    EXPECT_EQ(f.Liste[4]->fieldByName("Articolo").asString(), "VITE M6");
    EXPECT_EQ(f.TabSetAntep->tabText(4), "Articoli con EAN errato");
    x.msg.answer(plat::mrYes);
    f.ButtonAggiornaClick();
    // Layout 1 carries no extension, so the single line writes its EAN on both MAGLIA articles.
    EXPECT_EQ(x.q("SELECT LIST(CODICE3) FROM ANAMAG WHERE CODICE='MAGLIA'"), e1 + "," + e1);
    // Only the first list is written: an article that already has a different code keeps it.
    EXPECT_EQ(x.q("SELECT CODICE3 FROM ANAMAG WHERE ID=10"), "DIVERSO");
    EXPECT_EQ(x.msg.texts().last(), "Aggiornamento effettuato");
    EXPECT_EQ(f.modalResult(), plat::mrOk);
}

TEST(AntepAcqFile, ACodeGivenMeanwhileIsKeptAndACancelOrAFailureWritesNothing)
{
    Archivio x;
    const QString e1 = conDigit("800123000021"), e2 = conDigit("800123000022"), e3 = conDigit("800123000023");
    // Layout 3: MAGLIA is named with extension S, the other two with an empty one.
    const QString file = x.file("ean.csv", "Cod;Est;EAN\nMAGLIA;S;" + e1.toLatin1() + "\nVITE M6;;" + e2.toLatin1() +
                                               "\nTAVOLO;;" + e3.toLatin1() + "\n");
    {
        TAntepAcqFileForm f(nullptr, x.dm(), file, 3, "CODICE2");
        ASSERT_EQ(f.Totale(1), 3);
        // The cancel confirmed in the progress window at the first line.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* i = qobject_cast<TInfoElabForm*>(w); i && i->isVisible()) i->ButtonAnnulla->click();
        });
        x.msg.answer(plat::mrYes);
        // Answers by text, because the cancel question comes up in the middle of the run; the
        // reply above is for the opening question.
        x.msg.answerWhen("Annullare", plat::mrYes);
        f.ButtonAggiornaClick();
        // A cancel leaves nothing written, and the preview does not close as if it had succeeded.
        EXPECT_EQ(x.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE2 IS NOT NULL"), "0");
        EXPECT_NE(f.modalResult(), plat::mrOk);
    }
    x.a.exec("CREATE EXCEPTION NO_TAVOLO 'no'");
    // Makes the database itself refuse the file's last article, so a failure strikes after valid
    // lines have come before it.
    x.a.exec("CREATE TRIGGER T_NO_TAVOLO FOR ANAMAG BEFORE UPDATE AS BEGIN IF (NEW.CODICE = 'TAVOLO' AND NEW.CODICE2 IS NOT NULL) "
             "THEN EXCEPTION NO_TAVOLO; END");
    {
        TAntepAcqFileForm f(nullptr, x.dm(), file, 3, "CODICE2");
        x.msg.clear();
        x.msg.answer(plat::mrYes);
        f.ButtonAggiornaClick();
        EXPECT_EQ(x.msg.texts().last(), "Aggiornamento fallito");
        // The count covers every article: the import stands or falls as a whole, unlike the
        // assignment from the queue, which commits article by article.
        EXPECT_EQ(x.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE2 IS NOT NULL"), "0");
    }
    x.a.exec("DROP TRIGGER T_NO_TAVOLO");
    TAntepAcqFileForm f(nullptr, x.dm(), file, 3, "CODICE2");
    // Done after the preview has sorted its lines, so VITE M6 is still listed as updatable while
    // it already has a code. The write must check again and keep that code.
    x.a.exec("UPDATE ANAMAG SET CODICE2='NEL FRATTEMPO' WHERE ID=1");
    x.msg.clear();
    x.msg.answer(plat::mrYes);
    f.ButtonAggiornaClick();
    EXPECT_EQ(x.q("SELECT CODICE2 FROM ANAMAG WHERE ID=1"), "NEL FRATTEMPO");
    // Article 7 is MAGLIA with extension S; article 8 is the other MAGLIA and stays null, since
    // with layout 3 the extension must match as well.
    EXPECT_EQ(x.q("SELECT CODICE2 FROM ANAMAG WHERE ID=7"), e1);
    EXPECT_EQ(x.q("SELECT COALESCE(CODICE2, 'null') FROM ANAMAG WHERE ID=8"), "null");
    EXPECT_EQ(x.q("SELECT CODICE2 FROM ANAMAG WHERE ID=3"), e3);
    // The line passed over does not make the import fail: the others are written and the message
    // tells how many were left out and why.
    EXPECT_EQ(x.msg.texts().last(), "Aggiornamento effettuato\n1 righe del file non aggiornate: i loro articoli hanno già un CODICE2");
}
