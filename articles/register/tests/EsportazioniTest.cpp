// The article exports called as the host calls them:
// the modeless register, and the two modal calls with their answers in the
// host's buffers.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <functional>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/register/EsportazioniArticoli.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/core/Schermate.h"
#include "testing/fw/ProfiliProva.h"

namespace {

using Apri = int32_t (*)(int32_t, int32_t);
using Ricerca = const char* (*)(int32_t, const char*, const char*);
using Edit = int32_t (*)(int32_t, char*, char*);

} // namespace

extern "C" {
int32_t ShowMagFormX(int32_t, int32_t);
const char* RicercaArticoloE(int32_t, const char*, const char*);
int32_t EditArticoloE(int32_t, char*, char*);
}

namespace {

QWidget* finestraAperta(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) return w;
    return nullptr;
}

QPushButton* pulsante(QWidget* w, const char* frame, const char* nome)
{
    QWidget* f = w->findChild<QWidget*>(QString::fromLatin1(frame));
    return f ? f->findChild<QPushButton*>(QString::fromLatin1(nome)) : nullptr;
}

// Runs `azione` on the register once it is shown modally.
void quandoAperta(std::function<void(QWidget*)> azione)
{
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, azione] {
        if (QWidget* w = finestraAperta(QStringLiteral("MagForm"))) {
            t->stop();
            t->deleteLater();
            azione(w);
        }
    });
    t->start(50);
}

class Libreria : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella = std::make_unique<testing_support::CartellaProgrammi>(a.inst.programFolder());
        a.aggiungiArticolo("ABC", "", "C", "Senza estensione");
        a.aggiungiArticolo("ABC", "42", "C", "Taglia 42");
        a.aggiungiArticolo(QString(30, QLatin1Char('X')), "", "C", "Codice lungo");
        // A message box of the library would wait for a user.
        QObject::connect(&guardia, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                    messaggi << m->text();
                    m->close();
                }
        });
        guardia.start(50);
    }
    testing_support::ArticoliProva a;
    std::unique_ptr<testing_support::CartellaProgrammi> cartella;
    QTimer guardia;
    QStringList messaggi;
};

} // namespace

TEST_F(Libreria, ShowMagFormXOpensTheRegisterAndWritesItsHandle)
{
    const Apri apri = ShowMagFormX;
    a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder());
    const int id = a.inst.addWindowLog(a.utente, "ShowMagFormX");
    EXPECT_EQ(apri(a.utente, id), 0);
    QWidget* w = finestraAperta("MagForm");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().startsWith("Anagrafica magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1"));
    EXPECT_NE(a.inst.userScalar(QStringLiteral("SELECT COALESCE(HANDLEFINESTRA, 0) FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)), "0");
    w->resize(1000, 700);
    testing_support::saveScreenshot(w, "libWarf_TMagForm");
    w->close();
    testing_support::ProcessaEventi();
    EXPECT_EQ(finestraAperta("MagForm"), nullptr);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();
}

TEST_F(Libreria, RicercaArticoloEAnswersCodeBarExtensionAndTwoBlanks)
{
    const Ricerca ricerca = RicercaArticoloE;
    struct Caso {
        const char* codice;
        const char* estensione;
        bool ritorna;
        QByteArray attesa;
    };
    const std::vector<Caso> casi = {
        {"ABC", "42", true, "ABC|42  "},
        {"ABC", "", true, "ABC|  "},
        {"ABC", "42", false, "  "},
    };
    bool schermata = false;
    for (const Caso& c : casi) {
        quandoAperta([&](QWidget* w) {
            if (!schermata) {
                testing_support::saveScreenshot(w, "libWarf_RicercaArticoloE");
                schermata = true;
            }
            QPushButton* p = c.ritorna ? pulsante(w, "FrameMagRicerche1", "ButtonRitorna") : pulsante(w, "FrameMagRicerche1", "ButtonChiudi");
            ASSERT_NE(p, nullptr);
            p->click();
        });
        const char* r = ricerca(a.utente, c.codice, c.estensione);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(QByteArray(r), c.attesa) << c.codice << "/" << c.estensione;
    }
    // The window's close box returns two blanks too.
    quandoAperta([](QWidget* w) { w->close(); });
    EXPECT_EQ(QByteArray(ricerca(a.utente, "ABC", "")), "  ");
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();
}

namespace {

// Presses a button of the modal register. A button that cannot be pressed
// is a failure; the window is then ended anyway ("Annulla" while editing,
// the close box while browsing) so that the modal call returns.
void premi(QWidget* w, const char* frame, const char* nome)
{
    QPushButton* p = pulsante(w, frame, nome);
    if (p && p->isEnabled() && p->isVisible()) {
        p->click();
        return;
    }
    ADD_FAILURE() << frame << "." << nome << (p ? " cannot be pressed" : " not found");
    QPushButton* annulla = pulsante(w, "FrameMagEdit2_1", "ButtonAnnulla");
    if (annulla && annulla->isEnabled()) annulla->click();
    else w->close();
}

bool inModifica(QWidget* w)
{
    QPushButton* memorizza = pulsante(w, "FrameMagEdit2_1", "ButtonMemorizza");
    return memorizza && memorizza->isVisible() && memorizza->isEnabled();
}

// True when another attachment's change of the row is refused at once.
bool rigaBloccata(plat::Database& db, const QString& id)
{
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("UPDATE ANAMAG SET NOTE = 'altro' WHERE ID = ") + id);
    bool bloccata = false;
    try {
        st.execQuery();
    } catch (const std::exception&) {
        bloccata = true;
    }
    tr.rollback();
    return bloccata;
}

} // namespace

// The host's edit call opens the article already in editing (its row held
// against other attachments); "Memorizza" stores the page and answers the
// article, "Annulla" answers 0, and the window cannot be closed meanwhile.
TEST_F(Libreria, EditArticoloEEditsTheArticleAndAnswersItAfterMemorizza)
{
    const Edit edit = EditArticoloE;
    char codice[31];
    char estensione[4];
    std::memset(codice, '#', sizeof codice);
    std::memset(estensione, '#', sizeof estensione);
    const QByteArray lungo(30, 'X');
    std::memcpy(codice, lungo.constData(), 30);
    codice[30] = '\0';
    estensione[0] = '\0';
    const QString id = a.sql("SELECT ID FROM ANAMAG WHERE CODICE = '" + QString(30, QLatin1Char('X')) + "'");
    // A second attachment of the same user.
    warf::TTabXForm** altro = a.inst.openContext(a.utente);
    bool modifica = false;
    bool bloccato = false;
    quandoAperta([&](QWidget* w) {
        modifica = inModifica(w);
        bloccato = rigaBloccata((*altro)->IBDatabase1, id);
        testing_support::saveScreenshot(w, "libWarf_EditArticoloE");
        if (auto* d = w->findChild<QWidget*>(QStringLiteral("FrameMagEdit2_1")))
            if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("EditDescrizione1"))) e->setText(QStringLiteral("Codice lungo rivisto"));
        premi(w, "FrameMagEdit2_1", "ButtonMemorizza");
    });
    EXPECT_EQ(edit(a.utente, codice, estensione), id.toInt());
    EXPECT_TRUE(modifica);
    EXPECT_TRUE(bloccato);
    EXPECT_EQ(QByteArray(codice), lungo);
    EXPECT_EQ(codice[30], '\0');
    EXPECT_EQ(QByteArray(estensione), "");
    EXPECT_EQ(a.sql("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = " + id), "Codice lungo rivisto");
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();

    // Cancelled: the close box is refused while editing, "Annulla" answers 0
    // and leaves the buffers and the row as they were.
    std::strcpy(codice, "ABC");
    std::strcpy(estensione, "42");
    modifica = false;
    quandoAperta([&](QWidget* w) {
        modifica = inModifica(w);
        w->close();
        testing_support::ProcessaEventi();
        EXPECT_TRUE(w->isVisible());
        if (auto* d = w->findChild<QWidget*>(QStringLiteral("FrameMagEdit2_1")))
            if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("EditDescrizione1"))) e->setText(QStringLiteral("Mai scritta"));
        premi(w, "FrameMagEdit2_1", "ButtonAnnulla");
    });
    EXPECT_EQ(edit(a.utente, codice, estensione), 0);
    EXPECT_TRUE(modifica);
    EXPECT_STREQ(codice, "ABC");
    EXPECT_STREQ(estensione, "42");
    EXPECT_EQ(a.sql("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = 'ABC' AND ESTENSIONE = '42'"), "Taglia 42");
    EXPECT_EQ(messaggi, QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    messaggi.clear();

    // An article that is not there: no message, the window browses, the
    // close box answers 0 and "Ritorna &Z" the current row.
    std::strcpy(codice, "NOPE");
    estensione[0] = '\0';
    quandoAperta([&](QWidget* w) {
        modifica = inModifica(w);
        w->close();
    });
    EXPECT_EQ(edit(a.utente, codice, estensione), 0);
    EXPECT_FALSE(modifica);
    EXPECT_STREQ(codice, "NOPE");
    quandoAperta([](QWidget* w) { premi(w, "FrameMagEdit1_1", "ButtonRitorna"); });
    EXPECT_GT(edit(a.utente, codice, estensione), 0);
    EXPECT_STRNE(codice, "NOPE");
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();
}

// A document row asking for the article: the price the additional panel
// computes over the last percentage comes back with the article, only when
// a percentage was typed.
TEST_F(Libreria, RegisterAnswersTheCalculatedPriceOnlyWithALastPercentage)
{
    a.tabx("AbilitaInfoAggAnaMag", "1");
    warf::RegistraAperturaArticoli();
    for (const QString percentuale : {QStringLiteral("10"), QString()}) {
        quandoAperta([&](QWidget* w) {
            auto* f = static_cast<warf::TMagForm*>(w);
            warf::TFrameMagEdit1* e = f->FrameMagEdit1_1;
            e->EditUltimaPerc->setText(percentuale);
            e->LabelPrezzoCalcolato->setText(QStringLiteral("1.234,50"));
            e->ButtonRitorna->click();
        });
        warf::TRichiestaApertura r;
        r.SlotModulo = a.modulo();
        r.SlotContesto = (*r.SlotModulo)->SlotContesto;
        r.Modo = QStringLiteral("ConsultazioneConRitorna");
        r.Codice = QStringLiteral("ABC");
        ASSERT_TRUE(warf::ApriFinestra(warf::Finestre::RicercaArticolo, r));
        ASSERT_TRUE(r.Scelto) << percentuale.toStdString();
        EXPECT_EQ(r.Valori["CODICE"].toString(), QStringLiteral("ABC"));
        if (percentuale.isEmpty())
            EXPECT_EQ(r.Valori.count(QStringLiteral("PrezzoCalcolato")), 0u);
        else
            EXPECT_EQ(r.Valori[QStringLiteral("PrezzoCalcolato")].toString(), QStringLiteral("1.234,50"));
    }
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();
}

// The article register under the security profiles, opened as the host
// opens it, by its own rule (above 200 the stricter read-only mode, above
// 100 read-only, 102 with the costs hidden): only a full profile finds the
// commands that change articles enabled; "Tag" and "Edit &X" reached anyway
// refuse.
TEST_F(Libreria, TheArticleRegisterEditsOnlyForAFullProfile)
{
    testing_support::UtentiProfili utenti(a.inst, [](testing_support::TestInstallation& i, const QString& nome, int p) {
        const int u = i.addUser(nome, QString(), p);
        i.setUserParameter(u, "DITTA", "MagazzinoCorrente", "1");
        i.setUserParameter(u, "DITTA", "Directory listino", i.companyFolder());
        return u;
    });
    testing_support::VerificaProfili(
        a.inst, std::ref(utenti), [this] { return a.sql("SELECT COUNT(*) || LIST(CODICE || COALESCE(NOTE, '')) FROM ANAMAG").toStdString(); },
        {{"ShowMagFormX", ShowMagFormX, "MagForm",
          // (the detail page's "Tag" shares its name with the edit page's)
          {"ButtonNuovo", "ButtonEdit", "ButtonElimina", "ButtonListino", "CopiaArticolo1", "IncollaArticolo1",
           "ButtonElaboraArt"},
          {},
          [](QWidget* w) {
              auto* f = static_cast<warf::TMagForm*>(w);
              {
                  // A tag editor reached anyway is cancelled.
                  plat::ModalDriver annulla([](plat::Form& d) { d.setModalResult(plat::mrCancel); });
                  plat::ScriptedMessages tag;
                  f->FrameMagEdit1_1ButtonTagClick();
                  EXPECT_EQ(tag.texts(), QStringList{warf::kUtenteNonAbilitato});
              }
              f->EditClick();
          },
          [](int profilo) { return !warf::DirittiDaProfilo(profilo).SolaLettura(); }}});
}
