// The forced first opening: its checks, the opening without history and
// before an existing one, the shift of the opening ids, and a failure or a
// cancel that leave the archive as it was; its export.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/magazzino/EsportazioniFinestre.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

using testing_support::AltroUtente;
using testing_support::ArchivioStoricoMagazzino;
using warf::TProgDaApeForm;

extern "C" int32_t ShowProgDaApeFormX(int32_t utente, int32_t idFinestra);

namespace {

class ProgDaApe : public ::testing::Test {
protected:
    explicit ProgDaApe(bool conStorico = false) : a(conStorico) {}
    void SetUp() override { plat::setLibraryFormats(); }

    // The window, and at every message it shows the snapshots its attachment
    // holds, named in `attese` when there is any: none may wait with a
    // message, a question or a refusal.
    std::unique_ptr<TProgDaApeForm> finestra()
    {
        auto f = std::make_unique<TProgDaApeForm>(a.Modulo());
        plat::Database* db = &f->Contesto()->IBDatabase1;
        messaggi.whenShown = [this, db](const plat::ShownMessage& m) {
            const int n = istantanee(*db);
            if (n > 0) attese << QStringLiteral("%1: %2 snapshots").arg(m.text).arg(n);
        };
        inAttesa(*f);
        return f;
    }
    void TearDown() override { messaggi.whenShown = nullptr; }
    static int istantanee(plat::Database& db)
    {
        return testing_support::TransazioniAttive(db, testing_support::TransazioniContate::Istantanee);
    }
    // The event loop turned as between two of the user's clicks: the window
    // waits with no snapshot.
    static void inAttesa(TProgDaApeForm& f)
    {
        plat::Database& db = f.Contesto()->IBDatabase1;
        testing_support::AttendiChe([&] { return istantanee(db) == 0; }, 3000);
        EXPECT_EQ(istantanee(db), 0) << "the window waiting for its user";
    }
    static void forza(TProgDaApeForm& f, const QString& data)
    {
        inAttesa(f);
        f.EditDataApertura->setText(data);
        f.ButtonForzaAperturaClick();
    }
    static QStringList log(TProgDaApeForm& f) { return f.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')); }
    QString valore(const QString& sql, const std::vector<std::pair<QString, QVariant>>& p = {}) { return a.scalare(sql, p); }

    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;
    QStringList attese;
};

class ProgDaApeConStorico : public ProgDaApe {
protected:
    ProgDaApeConStorico() : ProgDaApe(true) {}
};

TEST_F(ProgDaApe, ChecksRefuseBeforeAnythingIsWritten)
{
    a.apertura(1, 1, QDate(2022, 1, 1));
    a.apertura(2, 1, QDate(2021, 1, 1));
    a.movimento({"A1", "GI", QDate(2021, 7, 1), 1, 1, QString(), 2});   // another warehouse's
    a.movimento({"A1", "GI", QDate(2021, 8, 1), 1, 1});
    struct Caso {
        const char* data;
        QString atteso;
        bool focoData = true;
    };
    const std::vector<Caso> casi{
        {"", QStringLiteral("Attenzione: specificare una data di apertura")},
        {"32/01/2021", QStringLiteral("Attenzione: specificare una data apertura valida")},
        {"01/01/2022", QString::fromUtf8("Attenzione: la prima apertura deve essere inserita in data antecedente a quelle "
                                         "già presenti nello storico")},
        {"01/07/2021", QStringLiteral("Attenzione: nessun movimento di apertura individuato nella data indicata")},
        {"01/08/2021",
         QString::fromUtf8("Attenzione: è già presente un'apertura con ID 1 nello storico. Premere prima il pulsante "
                           "Scala aperture in avanti di 1"),
         false},
    };
    const auto prima = a.Istantanea();
    auto f = finestra();
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Forza aperture di magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)"));
    EXPECT_EQ(f->LabelPrimaDataApertura->text(), QStringLiteral("01/01/2022"));
    EXPECT_EQ(f->StaticCausaleApertura->text(), QStringLiteral("GI - Giacenza iniziale"));
    // The date with the most opening movements, the earliest of a tie.
    EXPECT_EQ(f->EditDataApertura->text(), QStringLiteral("01/07/2021"));
    for (const Caso& c : casi) {
        messaggi.clear();
        forza(*f, QString::fromLatin1(c.data));
        EXPECT_EQ(messaggi.texts(), QStringList{c.atteso}) << c.data;
    }
    f->CausaleChiusura.clear();
    messaggi.clear();
    forza(*f, QStringLiteral("01/08/2021"));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: manca l'impostazione di una causale di chiusura")});
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "");
    EXPECT_EQ(attese.join(QStringLiteral(" | ")).toStdString(), "");
}

TEST_F(ProgDaApe, WithoutHistoryOpeningOneHoldsTheOpeningMovementsArticles)
{
    // Opening 0 rows of A1 and A9 (A9 without an opening movement nor
    // movements since); another warehouse's opening movement that day.
    const QDate d(2023, 1, 1);
    a.movimento({"A9", "CA", QDate(2022, 3, 1), 4, 1});
    a.movimento({"A1", "CA", QDate(2022, 3, 1), 8, 2});
    a.RicalcoloCompleto();
    a.movimento({"A1", "GI", d, 8, 2});
    a.movimento({"A2", "GI", d, 3, 5, QStringLiteral("S")});
    a.movimento({"A3", "GI", d, 1, 7});
    a.movimento({"B1", "GI", d, 9, 9, QString(), 2});
    auto f = finestra();
    EXPECT_EQ(f->LabelPrimaDataApertura->text(), QStringLiteral("NESSUNA"));
    EXPECT_FALSE(f->ButtonScalaAperture->isEnabled());
    messaggi.answer(plat::mrYes);
    forza(*f, QStringLiteral("01/01/2023"));
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(messaggi.texts()[0],
              QStringLiteral("Trovati 3 movimenti con i criteri impostati.\r\nForzare la creazione della prima apertura?"));
    EXPECT_EQ(messaggi.texts()[1], QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(attese.join(QStringLiteral(" | ")).toStdString(), "");

    const auto aperture = a.Leggi(QStringLiteral("SELECT * FROM APERTUREMAG"));
    ASSERT_EQ(aperture.size(), 1u);
    EXPECT_EQ(aperture[0].at("IDAPERTURA"), "1");
    EXPECT_EQ(aperture[0].at("DATACHIUSURACOLLEGATA"), "NULL");
    const auto righe = a.RigheProgMag(QStringLiteral("MAGAZZINO = 1"));
    ASSERT_EQ(righe.size(), 3u);
    for (const auto& r : righe) EXPECT_EQ(r.at("IDAPERTURA"), "1") << r.at("CODICE").toStdString();
    EXPECT_EQ(righe[1].at("ESTENSIONE"), "S");
    EXPECT_EQ(righe[1].at("GIACENZAINIZIALE").toDouble(), 3);
    EXPECT_EQ(righe[1].at("PREZZOMEDIOINIZIALE").toDouble(), 5);
    EXPECT_EQ(righe[1].at("QUANTITAPRESENTE").toDouble(), 3);
    EXPECT_EQ(righe[0].at("QUANTITAPRESENTE").toDouble(), 8);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 2 AND IDAPERTURA = 1"), "0");
    EXPECT_EQ(dynamic_cast<warf::TDataModuleWarf*>(f->DM())->IDAperturaCorrente, QStringLiteral("1"));
    EXPECT_EQ(f->LabelPrimaDataApertura->text(), QStringLiteral("01/01/2023"));
    EXPECT_TRUE(f->ButtonScalaAperture->isEnabled());
}

TEST_F(ProgDaApeConStorico, WithoutHistoryAnArticleMovedSinceKeepsItsStockInOpeningOne)
{
    // A1 has an opening movement; A3 is bought on 02/02/2023 and has none.
    a.movimento({"A1", "GI", QDate(2023, 1, 1), 12, 6});
    a.esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'U3' WHERE CODICE = 'A3' AND MAGAZZINO = 1"));
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    forza(*f, QStringLiteral("01/01/2023"));
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 0"), "0");
    const auto a3 = a.RigheProgMag(QStringLiteral("MAGAZZINO = 1 AND CODICE = 'A3'"));
    ASSERT_EQ(a3.size(), 1u);
    EXPECT_EQ(a3[0].at("IDAPERTURA"), "1");
    EXPECT_EQ(a3[0].at("QUANTITAPRESENTE").toDouble(), 6);
    EXPECT_EQ(a3[0].at("UBICAZIONE"), "U3");
    // A1: the opening movement, the load of March and the sale of May.
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = 'A1'").toDouble(), 13);
    // Warehouse 2 keeps its rows of opening 0.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 2 AND IDAPERTURA = 0"), "1");
    const auto prima = a.RigheProgMag();
    a.RicalcoloCompleto();
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.RigheProgMag()), "");
}

TEST_F(ProgDaApe, BeforeAnExistingOpeningItClosesIntoItAndReportsTheDifferences)
{
    // Opening 2 of 01/01/2022 without linked date. From 01/07/2021: X1
    // carried over exactly, X2 with another quantity, X3 opened in 2022
    // without stock in 2021, X4 with stock in 2021 and no opening movement.
    a.apertura(1, 2, QDate(2022, 1, 1));
    const QDate d(2021, 7, 1), e(2022, 1, 1);
    a.movimento({"X1", "GI", d, 5, 2});
    a.movimento({"X2", "GI", d, 5, 2});
    a.movimento({"X4", "GI", d, 1, 3});
    a.movimento({"X2", "SV", QDate(2021, 9, 1), 1, 9});
    a.movimento({"X1", "GI", e, 5, 2});
    a.movimento({"X2", "GI", e, 5, 2});
    a.movimento({"X3", "GI", e, 2, 1});
    a.movimento({"X1", "SV", QDate(2022, 3, 1), 1, 9});   // after the closing: not counted
    auto f = finestra();
    messaggi.answer(plat::mrYes);
    forza(*f, QStringLiteral("01/07/2021"));
    ASSERT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata")) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(valore("SELECT DATACHIUSURACOLLEGATA FROM APERTUREMAG WHERE IDAPERTURA = 2"), "31/12/2021");
    EXPECT_EQ(valore("SELECT DATAAPERTURA FROM APERTUREMAG WHERE IDAPERTURA = 1"), "01/07/2021");
    const auto chiusure = a.Leggi(QStringLiteral("SELECT CODICEARTICOLO, DATA, NOMEOPERAZIONE, QUANTITA, PREZZO FROM "
                                                 "MOVMAG WHERE CAUSALE = 'CH' ORDER BY CODICEARTICOLO"));
    ASSERT_EQ(chiusure.size(), 3u);
    for (const auto& c : chiusure) {
        EXPECT_EQ(c.at("DATA"), "31/12/2021");
        EXPECT_EQ(c.at("NOMEOPERAZIONE"), "CHIUSURA 31/12/2021");
    }
    EXPECT_EQ(chiusure[1].at("QUANTITA").toDouble(), 4);
    EXPECT_EQ(log(*f), (QStringList{
                           QStringLiteral("Rilevata discrepanza tra i progressivi finali del 31/12/2021 e quelli iniziali "
                                          "del 01/01/2022 per l'articolo X2 "),
                           QStringLiteral("Movimento di apertura del 01/01/2022 mancante per l'articolo X4 "),
                           QStringLiteral("Movimento di chiusura del 31/12/2021 mancante per l'articolo X3 "),
                       }))
        << log(*f).join('\n').toStdString();
    // The current opening stays the existing one.
    EXPECT_EQ(dynamic_cast<warf::TDataModuleWarf*>(f->DM())->IDAperturaCorrente, QStringLiteral("2"));
    EXPECT_EQ(f->LabelPrimaDataApertura->text(), QStringLiteral("01/07/2021"));
    EXPECT_EQ(valore("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE IDAPERTURA = 1 AND CODICE = 'X1'").toDouble(), 5);
}

TEST_F(ProgDaApe, ACancelOrAFailureLeavesTheArchiveAsItWas)
{
    a.apertura(1, 2, QDate(2022, 1, 1));
    a.movimento({"X1", "GI", QDate(2021, 7, 1), 5, 2});
    a.movimento({"X2", "GI", QDate(2021, 7, 1), 5, 2});
    const auto prima = a.Istantanea();
    struct Caso {
        const char* nome;
        bool annulla;
        QString errore;
    };
    a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    for (const Caso& c : {Caso{"cancel", true, QString()},
                          Caso{"failure", false, QStringLiteral("Errore interno durante l'inserimento dei movimenti di chiusura")}}) {
        if (!c.annulla)
            a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_MOVMAG FOR MOVMAG BEFORE INSERT AS BEGIN IF "
                                    "(NEW.CAUSALE = 'CH') THEN EXCEPTION PROVA_GUASTO; END"));
        auto f = finestra();
        f->OnAvanza = [&](warf::TElaborazioneFasi& e) {
            EXPECT_FALSE(f->ButtonForzaApertura->isEnabled());
            EXPECT_FALSE(f->close());
            if (c.annulla) e.Info().Annullato = true;
        };
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        forza(*f, QStringLiteral("01/07/2021"));
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.nome;
        if (c.annulla) {
            EXPECT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
            EXPECT_EQ(log(*f).back(), QStringLiteral("Elaborazione annullata"));
        } else {
            ASSERT_EQ(messaggi.texts().size(), 2);
            EXPECT_TRUE(messaggi.texts()[1].startsWith(c.errore)) << messaggi.texts()[1].toStdString();
            EXPECT_TRUE(log(*f).contains(QStringLiteral("Elaborazione fallita:")));
        }
        EXPECT_TRUE(f->ButtonForzaApertura->isEnabled()) << c.nome;
        EXPECT_EQ(f->LabelPrimaDataApertura->text(), QStringLiteral("01/01/2022")) << c.nome;
    }
}

// The engine's own words, which no message of the window may carry.
bool testoDelMotore(const QString& m)
{
    for (const char* p : {"lock conflict", "deadlock", "violation", "duplicate", "exception", "At trigger", "PROVA_"})
        if (m.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

// The window waiting for its user, as between two clicks: the transactions
// of its opening have ended.
void inQuiete(plat::Database& db)
{
    testing_support::AttendiChe(
        [&] {
            return testing_support::TransazioniAttive(db, testing_support::TransazioniContate::NonSoloLettura) == 0;
        },
        3000);
}

// While an error stands: no transaction of the window's attachment but the
// read-only read-committed ones (no snapshot, no write, no hold), and the
// warehouse free for a closing of another user.
QString apertoDurante(plat::Database& finestra, plat::Database& altro)
{
    QStringList r;
    const int n = testing_support::TransazioniAttive(finestra, testing_support::TransazioniContate::NonSoloLettura);
    if (n > 0) r << QStringLiteral("%1 transactions").arg(n);
    try {
        warf::TPresaChiusura chiusura(altro, 1);
    } catch (const std::exception& e) {
        r << QStringLiteral("the warehouse held: ") + QString::fromUtf8(e.what());
    }
    return r.join(QStringLiteral(", "));
}

// At every error `messaggi` shows, what apertoDurante finds open, added to
// `durante`.
void SegnaApertiAgliErrori(plat::ScriptedMessages& messaggi, plat::Database& finestra, plat::Database& altro,
                           QStringList& durante)
{
    messaggi.whenShown = [&finestra, &altro, &durante](const plat::ShownMessage& m) {
        if (m.type != plat::MsgType::Error) return;
        const QString aperto = apertoDurante(finestra, altro);
        if (!aperto.isEmpty()) durante << aperto;
    };
}

// A write that fails midway, by a second user's row or by the archive's own
// refusal: the forced opening leaves the archive as it was, and while its
// error stands nothing of it is open and the warehouse is free; the error
// names the step and the cause in words (none of the engine's) and what to
// do; once the cause is gone the same click completes.
TEST_F(ProgDaApe, AFailedWriteIsUndoneWholeToldInWordsAndDoneOnceItsCauseIsGone)
{
    // The key of a row of opening 1 (one with an extension: a key with a
    // null meets no other).
    const QString a2 = QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE) VALUES "
                                      "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, 'A2', 'S')");
    const QString iniziali = QStringLiteral("Errore interno durante il settaggio dei progressivi iniziali");
    struct Caso {
        const char* nome;
        QString tiene;     // written by the other user, left uncommitted
        QString prepara;   // committed before the click, `toglie` after
        QString toglie;
        QString errore;    // the message's first line
        QString causa;     // a part of its cause
    };
    const std::vector<Caso> casi{
        // The last write: after the opening, its rows and their recalculation.
        {"another user holds a row of opening 0",
         QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE MAGAZZINO = 1 AND IDAPERTURA = 0 AND CODICE = 'A9'"),
         {}, {}, QStringLiteral("Errore interno durante l'annullamento dei record di PROGMAG con IDAPERTURA 0"),
         QStringLiteral("in uso da un altro utente")},
        {"another user is inserting a row of opening 1", a2, {}, {}, iniziali,
         QStringLiteral("un altro utente lo sta registrando")},
        {"a row of opening 1 is already there", {}, a2, QStringLiteral("DELETE FROM PROGMAG WHERE IDAPERTURA = 1"), iniziali,
         QString::fromUtf8("è già presente nell'archivio")},
        {"a rule of the archive refuses a row", {},
         QStringLiteral("CREATE TRIGGER PROVA_REGOLA FOR PROGMAG BEFORE INSERT AS BEGIN IF (NEW.CODICE = 'A2') THEN "
                        "EXCEPTION PROVA_GUASTO; END"),
         QStringLiteral("DROP TRIGGER PROVA_REGOLA"), iniziali, QStringLiteral("non accetta i dati")},
    };
    for (const Caso& c : casi) {
        // Opening 0 holds A9 (not moved since) and A1; opening movements of
        // A1, A2 "S" and A3.
        ArchivioStoricoMagazzino archivio(false);
        archivio.movimento({"A9", "CA", QDate(2022, 3, 1), 4, 1});
        archivio.movimento({"A1", "CA", QDate(2022, 3, 1), 8, 2});
        archivio.RicalcoloCompleto();
        archivio.movimento({"A1", "GI", QDate(2023, 1, 1), 8, 2});
        archivio.movimento({"A2", "GI", QDate(2023, 1, 1), 3, 5, QStringLiteral("S")});
        archivio.movimento({"A3", "GI", QDate(2023, 1, 1), 1, 7});
        archivio.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
        AltroUtente altro(archivio);
        if (!c.tiene.isEmpty()) altro.Tiene(c.tiene);
        if (!c.prepara.isEmpty()) archivio.esegui(c.prepara);
        const auto prima = archivio.Istantanea();
        TProgDaApeForm f(archivio.Modulo());
        plat::Database& db = f.Contesto()->IBDatabase1;
        QStringList durante;
        messaggi.clear();
        SegnaApertiAgliErrori(messaggi, db, altro.Connessione(), durante);
        messaggi.answer(plat::mrYes);
        f.EditDataApertura->setText(QStringLiteral("01/01/2023"));
        inQuiete(db);
        f.ButtonForzaApertura->click();
        ASSERT_EQ(messaggi.texts().size(), 2) << c.nome << ": " << messaggi.texts().join(" | ").toStdString();
        const plat::ShownMessage& m = messaggi.shown()[1];
        EXPECT_EQ(m.type, plat::MsgType::Error) << c.nome;
        EXPECT_TRUE(m.text.startsWith(c.errore + QStringLiteral("\r\n\r\n"))) << c.nome << ": " << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(c.causa)) << c.nome << ": " << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8("nessuna modifica è stata salvata"))) << c.nome;
        EXPECT_FALSE(testoDelMotore(m.text)) << c.nome << ": " << m.text.toStdString();
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << c.nome;
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, archivio.Istantanea()), "") << c.nome;
        // The engine's text is in the log, for support.
        EXPECT_TRUE(log(f).contains(QStringLiteral("Elaborazione fallita:"))) << c.nome;
        EXPECT_TRUE(f.ButtonForzaApertura->isEnabled()) << c.nome;

        altro.Rilascia();
        if (!c.toglie.isEmpty()) archivio.esegui(c.toglie);
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f.ButtonForzaApertura->click();
        EXPECT_EQ(messaggi.texts().value(1).toStdString(), "Elaborazione completata") << c.nome;
        EXPECT_EQ(archivio.scalare(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1")),
                  QStringLiteral("3"))
            << c.nome;
        messaggi.whenShown = nullptr;
    }
}

// The shift of the opening ids, stopped by a second user's row at its
// first write or at its second: the same, its error standing with no
// transaction of the window open.
TEST_F(ProgDaApe, AFailedShiftIsUndoneWholeToldInWordsAndDoneOnceTheRowIsFree)
{
    struct Caso {
        const char* nome;
        QString tiene;
        QString errore;
    };
    const std::vector<Caso> casi{
        {"another user holds a progressive",
         QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE MAGAZZINO = 1 AND CODICE = 'A1'"),
         QStringLiteral("Errore interno durante il settaggio dei progressivi")},
        // After the progressives were shifted.
        {"another user holds an opening of the history",
         QStringLiteral("UPDATE APERTUREMAG SET NOTE = 'in uso' WHERE MAGAZZINO = 1 AND IDAPERTURA = 2"),
         QStringLiteral("Errore interno durante il settaggio dello storico aperture")},
    };
    for (const Caso& c : casi) {
        ArchivioStoricoMagazzino archivio(false);
        archivio.apertura(1, 1, QDate(2022, 1, 1));
        archivio.apertura(1, 2, QDate(2023, 1, 1), QDate(2022, 12, 31));
        for (int i : {1, 2})
            archivio.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES "
                                           "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, :I, 'A1')"),
                            {{"I", i}});
        AltroUtente altro(archivio);
        altro.Tiene(c.tiene);
        const auto prima = archivio.Istantanea();
        TProgDaApeForm f(archivio.Modulo());
        plat::Database& db = f.Contesto()->IBDatabase1;
        QStringList durante;
        messaggi.clear();
        SegnaApertiAgliErrori(messaggi, db, altro.Connessione(), durante);
        messaggi.answer(plat::mrYes);
        inQuiete(db);
        f.ButtonScalaAperture->click();
        ASSERT_EQ(messaggi.texts().size(), 2) << c.nome << ": " << messaggi.texts().join(" | ").toStdString();
        const QString m = messaggi.texts()[1];
        EXPECT_EQ(m, c.errore + QStringLiteral("\r\n\r\n") +
                         QString::fromUtf8("Alcuni dati sono in uso da un altro utente: nessuna modifica è stata salvata. "
                                           "Riprovare quando l'altro utente avrà terminato."))
            << c.nome << ": " << m.toStdString();
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << c.nome;
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, archivio.Istantanea()), "") << c.nome;
        EXPECT_TRUE(log(f).contains(QStringLiteral("Elaborazione fallita:"))) << c.nome;

        altro.Rilascia();
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        f.ButtonScalaAperture->click();
        EXPECT_EQ(messaggi.texts().value(1).toStdString(), "Incremento effettuato") << c.nome;
        EXPECT_EQ(archivio.scalare(QStringLiteral("SELECT LIST(IDAPERTURA, ',') FROM (SELECT IDAPERTURA FROM APERTUREMAG "
                                                  "ORDER BY 1)")),
                  QStringLiteral("2,3"))
            << c.nome;
        messaggi.whenShown = nullptr;
    }
}

// Completed commands, one right after the other through the window's
// buttons: a forced opening, the shift of the id it made, a forced opening
// before the shifted one. Under a question no snapshot waits (the forced
// opening's hold alone); under "Elaborazione completata" and "Incremento
// effettuato" nothing of the command is open and another user may start a
// closing of the warehouse; back waiting, the window holds no snapshot nor
// write.
TEST_F(ProgDaApe, ACompletedCommandLetsTheWarehouseGoBeforeItsMessageAndTheNextOneRuns)
{
    a.movimento({"A1", "GI", QDate(2022, 1, 1), 5, 2});
    a.movimento({"A1", "GI", QDate(2023, 1, 1), 8, 2});
    AltroUtente altro(a);
    auto f = finestra();
    plat::Database& db = f->Contesto()->IBDatabase1;
    QStringList durante;
    messaggi.whenShown = [&](const plat::ShownMessage& m) {
        if (m.type == plat::MsgType::Confirmation) {
            if (const int n = istantanee(db); n > 0) durante << QStringLiteral("%1: %2 snapshots").arg(m.text).arg(n);
            return;
        }
        if (const QString aperto = apertoDurante(db, altro.Connessione()); !aperto.isEmpty())
            durante << m.text + QStringLiteral(": ") + aperto;
    };
    const QString forzare = QStringLiteral("Trovati 1 movimenti con i criteri impostati.\r\nForzare la creazione della "
                                           "prima apertura?");
    struct Passo {
        const char* nome;
        const char* data;   // null: the shift
        QStringList messaggi;
        QString aperture;   // the ids of the history then
    };
    const std::vector<Passo> passi{
        {"a forced opening", "01/01/2023", {forzare, QStringLiteral("Elaborazione completata")}, QStringLiteral("1")},
        {"the shift", nullptr,
         {QStringLiteral("Incrementare di 1 gli ID delle aperture nello storico?"),
          QStringLiteral("Incremento effettuato")},
         QStringLiteral("2")},
        {"a forced opening before it", "01/01/2022", {forzare, QStringLiteral("Elaborazione completata")},
         QStringLiteral("1,2")},
    };
    for (const Passo& p : passi) {
        inQuiete(db);
        messaggi.clear();
        messaggi.answer(plat::mrYes);
        if (p.data) {
            f->EditDataApertura->setText(QString::fromLatin1(p.data));
            f->ButtonForzaApertura->click();
        } else {
            f->ButtonScalaAperture->click();
        }
        EXPECT_EQ(messaggi.texts(), p.messaggi) << p.nome << ": " << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << p.nome;
        durante.clear();
        EXPECT_EQ(a.scalare(QStringLiteral("SELECT LIST(IDAPERTURA, ',') FROM (SELECT IDAPERTURA FROM APERTUREMAG "
                                           "ORDER BY 1)")),
                  p.aperture)
            << p.nome;
        inQuiete(db);
        EXPECT_EQ(testing_support::TransazioniAttive(db, testing_support::TransazioniContate::NonSoloLettura), 0)
            << p.nome << ", back waiting";
    }
    EXPECT_EQ(a.scalare(QStringLiteral("SELECT DATACHIUSURACOLLEGATA FROM APERTUREMAG WHERE IDAPERTURA = 2")),
              QStringLiteral("31/12/2022"));
}

TEST_F(ProgDaApe, TheShiftMovesTheCurrentWarehouseOnly)
{
    a.apertura(1, 1, QDate(2022, 1, 1));
    a.apertura(1, 2, QDate(2023, 1, 1), QDate(2022, 12, 31));
    a.apertura(2, 1, QDate(2023, 1, 1));
    for (int m : {1, 2})
        for (int i : {0, 1, 2})
            a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE) VALUES "
                                    "(GEN_ID(IDPROGMAGCOUNTER, 1), :M, :I, 'A1')"),
                     {{"M", m}, {"I", i}});
    const auto deposito = a.Leggi(QStringLiteral("SELECT ID, IDAPERTURA FROM PROGMAG WHERE MAGAZZINO = 2 ORDER BY ID"));
    auto f = finestra();
    messaggi.answer(plat::mrNo);
    inAttesa(*f);
    f->ButtonScalaApertureClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Incrementare di 1 gli ID delle aperture nello storico?")});
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    inAttesa(*f);
    f->ButtonScalaApertureClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Incremento effettuato"));
    EXPECT_EQ(a.Leggi(QStringLiteral("SELECT IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 1 ORDER BY 1")).size(), 2u);
    EXPECT_EQ(valore("SELECT LIST(IDAPERTURA, ',') FROM (SELECT IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 1 ORDER BY 1)"),
              "2,3");
    EXPECT_EQ(valore("SELECT LIST(IDAPERTURA, ',') FROM (SELECT IDAPERTURA FROM PROGMAG WHERE MAGAZZINO = 1 ORDER BY 1)"),
              "1,2,3");
    EXPECT_EQ(valore("SELECT IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 2"), "1");
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(
                  deposito, a.Leggi(QStringLiteral("SELECT ID, IDAPERTURA FROM PROGMAG WHERE MAGAZZINO = 2 ORDER BY ID"))),
              "");
    EXPECT_EQ(dynamic_cast<warf::TDataModuleWarf*>(f->DM())->IDAperturaCorrente, QStringLiteral("3"));

    // A warehouse without history: the warning ends the command.
    a.esegui(QStringLiteral("DELETE FROM APERTUREMAG WHERE MAGAZZINO = 1"));
    const auto prima = a.Istantanea();
    messaggi.clear();
    inAttesa(*f);
    f->ButtonScalaApertureClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna apertura nello storico da scalare in avanti")});
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "");
    EXPECT_EQ(attese.join(QStringLiteral(" | ")).toStdString(), "");
}

TEST(ProgDaApeEsportazione, ShowProgDaApeFormXOpensTheWindowAndWritesItsHandle)
{
    ArchivioStoricoMagazzino a(false);
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowProgDaApeFormX", ShowProgDaApeFormX, "TProgDaApeForm",
          QStringLiteral("Forza aperture di magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)")}});
}

} // namespace
