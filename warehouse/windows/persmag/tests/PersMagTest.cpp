// The warehouse settings window driven offscreen on a temporary company:
// defaults, storage of every key, display quirks, the history-list checks,
// the price-history runs and the base-discount recalculation, and the export
// through libWarf.so.
#include <gtest/gtest.h>


#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QTimer>

#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Messages.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/fw/ProfiliProva.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/windows/persmag/PersMagForm.h"
#include "warehouse/windows/tests/Supporto.h"

// Google Test finds a printer through the namespace of the printed type, so this one has to sit
// where QString is declared; the macros cover a Qt built inside a namespace of its own. The added
// quotes keep an empty string visible in a failed comparison.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace warf;
namespace K = warf::ChiaviPersMag;


// Declared by hand with C linkage, so both the parameter types and the unmangled name must match
// the export. The tests pass the user number and then the window id.
extern "C" int32_t ShowPersMagFormX(int32_t, int32_t);

namespace {

// Shortens the schema lists below to a name and an SQL type; the other two members of the
// declaration are fixed at false and an empty string.
warf::ColumnDecl c(const char* n, const char* t) { return {QString::fromLatin1(n), QString::fromLatin1(t), false, QString()}; }

// The neighbouring tables the window reads (declared for real in higher
// layers) and the band procedures' stand-ins.
void DichiaraVicine(warf::Schema& s)
{
    // The insert in articolo names seven of these columns, so a column added there has to be
    // declared here too. Amounts have four decimals in this table, and the helpers that read
    // prices back cast them to two before comparing.
    s.addColumns(QStringLiteral("ANAMAG"),
                 {c("ID", "INTEGER"), c("CODICE", "VARCHAR(30)"), c("ESTENSIONE", "VARCHAR(3)"), c("FORNITORE", "VARCHAR(10)"),
                  c("PREZZOLISTINOFORNITORE", "DECIMAL(15,4)"), c("NETTOPIUONERI", "DECIMAL(15,4)"),
                  c("PERCRICARICOVENDITA", "DECIMAL(15,4)"), c("PREZZOVENDITA", "DECIMAL(15,4)"),
                  c("SCONTO1", "DECIMAL(15,4)"), c("SCONTO2", "DECIMAL(15,4)"), c("SCONTO3", "DECIMAL(15,4)"),
                  c("PREZZOACQUISTONETTO", "DECIMAL(15,4)"), c("PERCONERI", "DECIMAL(15,4)"),
                  c("DATAULTIMAMODIFICA", "DATE")});
    s.addColumns(QStringLiteral("CLIENTI"), {c("CODICE", "VARCHAR(10)"), c("TIPOPREZZO", "VARCHAR(10)"),
                                             c("INTESTATARIOFATTURA", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("CODIVA"), {c("CODICE", "INTEGER"), c("ALIQUOTA", "DECIMAL(15,2)"),
                                            c("DESCRIZIONERIDOTTA", "VARCHAR(30)")});
    s.addColumns(QStringLiteral("LINEE"), {c("NOME", "VARCHAR(20)"), c("TIPO", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("TIPIDOC"), {c("TIPODOCUMENTO", "VARCHAR(20)"), c("LINEA", "VARCHAR(20)")});
    s.addColumns(QStringLiteral("PORTO"), {c("CODICE", "VARCHAR(5)"), c("DESCRIZIONE", "VARCHAR(40)")});
    warf::DichiaraProcedurePrezziDimostrative(s);
}

// Google Test builds a new fixture object for each test, so the installation, the scripted
// messages and the look-up queues start afresh every time. The window is a local of the test body
// and is destroyed before these members, on which it depends.
class PersMag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A connection of its own adds the neighbouring tables and closes again before any test
        // builds a window or inserts a row into them.
        plat::Database db;
        db.databaseName = i.inst.companyArchive();
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.connect();
        warf::Schema s;
        DichiaraVicine(s);
        warf::applySchema(db, s);
        db.disconnect();
        // The look-ups never reach a real library here.
        TFinestraRegistro::RicercaUniversale() = [this](const QString& r, int, QString& risposta) {
            // Requests are recorded in order, and answers are consumed from the front of the
            // queue. With nothing queued the search still returns true but gives an empty text,
            // which is how the tests play a cancelled search.
            richieste << r;
            risposta = risposte.isEmpty() ? QString() : risposte.takeFirst();
            return true;
        };
    }
    // The hook is reached through a static function and its lambda holds the address of this
    // fixture. Left in place, it would outlive the object and the next search would use freed
    // memory.
    void TearDown() override { TFinestraRegistro::RicercaUniversale() = nullptr; }

    // Building the window also loads the settings: tests write their TABX rows first and read the
    // controls straight after this call. A row inserted later does not appear in a window that is
    // already open.
    std::unique_ptr<TPersMagForm> finestra()
    {
        auto f = std::make_unique<TPersMagForm>(i.modulo());
        return f;
    }
    // The last argument is the whole tail of the condition, such as "IS NULL" or "= 12", because
    // in SQL a comparison "= NULL" matches no row. Company settings have no user, hence the
    // default.
    QString tabx(const QString& nome, const char* colonna = "TESTO", const QString& utente = QStringLiteral("IS NULL"))
    {
        return i.sql(QStringLiteral("SELECT %1 FROM TABX WHERE NOME = '%2' AND UTENTE %3").arg(QLatin1String(colonna), nome, utente));
    }
    // Unlike in tabx, the user is here a value for the insert: NULL or a plain number. The text
    // goes between apostrophes without escaping, so it must not contain one; the filter sample
    // uses the ´ character instead.
    void scrivi(const QString& nome, const QString& testo, const char* colonna = "TESTO", const QString& utente = QStringLiteral("NULL"))
    {
        // Being static, the counter keeps rising through all the tests of the process, so two rows
        // written here never share a CODICE. The first one gets 1000001.
        static int codice = 1000000;
        i.exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, %1, UTENTE) VALUES (%2, '%3', '%4', %5)")
                   .arg(QLatin1String(colonna))
                   .arg(++codice)
                   .arg(nome, testo, utente));
    }
    // The cast is not checked at run time: the caller must name the widget class that belongs to
    // the type of the key. An unknown key gives a null pointer.
    template <class W> W* ctl(TPersMagForm& f, const char* chiave) { return static_cast<W*>(f.Controllo(QString::fromLatin1(chiave))); }

    // Declared first and therefore destroyed last, after the scripted messages and the two queues.
    prova::Installazione i;
    plat::ScriptedMessages messaggi;
    QStringList richieste, risposte;
};

// Walks the whole key table twice: first against the controls of a window on an empty TABX, then
// against the rows a save leaves. A new key must therefore fit both loops, and the two totals
// below change with it.
TEST_F(PersMag, FreshCompanyShowsTheDefaultsAndSavingWritesEveryKeyWhereItBelongs)
{
    auto f = finestra();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Personalizzazioni magazzino - Utente: mario - Ditta: DITTA"));
    EXPECT_EQ(f->NoteBookPersMag->count(), 11);
    EXPECT_EQ(f->NoteBookPersMag->currentIndex(), 0);
    ASSERT_EQ(K::Tutte().size(), 138u);
    for (const TChiavePersMag& k : K::Tutte()) {
        SCOPED_TRACE(k.Nome);
        QWidget* w = f->Controllo(QString::fromLatin1(k.Nome));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), k.Controllo);
        // The expected empty state depends on the type of the key: boxes unticked, texts blank,
        // groups on their first choice. A spin box cannot be blank, so it must stand at the
        // minimum given in its key.
        switch (k.Tipo) {
        case TipoChiavePersMag::Interruttore:
        case TipoChiavePersMag::InterruttoreLargo: EXPECT_FALSE(static_cast<QCheckBox*>(w)->isChecked()); break;
        case TipoChiavePersMag::Testo:
        case TipoChiavePersMag::Intero: EXPECT_EQ(static_cast<QLineEdit*>(w)->text(), QString()); break;
        case TipoChiavePersMag::Memo: EXPECT_EQ(static_cast<QPlainTextEdit*>(w)->toPlainText(), QString()); break;
        case TipoChiavePersMag::Scelta: EXPECT_EQ(static_cast<TGruppoScelte*>(w)->ItemIndex(), 0); break;
        case TipoChiavePersMag::Combo:
        case TipoChiavePersMag::ComboCodice: EXPECT_EQ(static_cast<QComboBox*>(w)->currentText(), QString()); break;
        case TipoChiavePersMag::Spin: EXPECT_EQ(static_cast<QSpinBox*>(w)->value(), k.Minimo); break;
        }
    }
    EXPECT_EQ(ctl<QSpinBox>(*f, K::DecimaliInDistinta)->value(), 2);
    EXPECT_EQ(K::Predefinito(QString::fromLatin1(K::DecimaliInDistinta)), QStringLiteral("2"));
    EXPECT_EQ(K::Predefinito(QString::fromLatin1(K::ImmaginiCollegateA)), QStringLiteral("CODICE"));

    ASSERT_TRUE(f->SalvaParametri());
    // The 138 keys leave 137 rows because the integer key is not stored while its box is empty.
    // Together with the count of one row per remaining key in the loop, this total also rules out
    // stray rows under another user.
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM TABX")), QStringLiteral("137"));
    const QString utente = QStringLiteral("= %1").arg(i.utente);
    for (const TChiavePersMag& k : K::Tutte()) {
        const QString nome = QString::fromLatin1(k.Nome);
        SCOPED_TRACE(k.Nome);
        if (k.Tipo == TipoChiavePersMag::Intero) {
            EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME = '%1'").arg(nome)), QStringLiteral("0"));
            continue;
        }
        // A key lives in one of two columns, and the other must stay empty. A QString without text
        // compares equal to an empty one, so NULL and '' both satisfy the second check.
        const char* colonna = k.Colonna == ColonnaTabX::Memo ? "MEMO" : "TESTO";
        const char* altra = k.Colonna == ColonnaTabX::Memo ? "TESTO" : "MEMO";
        // Personal keys are stored under the number of the current user, company keys with a NULL
        // user; looking in the wrong place would count zero rows.
        const QString dove = k.PerUtente ? utente : QStringLiteral("IS NULL");
        EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME = '%1' AND UTENTE %2").arg(nome, dove)),
                  QStringLiteral("1"));
        EXPECT_EQ(tabx(nome, colonna, dove), K::Predefinito(nome));
        EXPECT_EQ(tabx(nome, altra, dove), QString());
    }
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PersMag, StoredValuesShowAndSaveAsTheWindowReadsThem)
{
    // The reason must exist before the window is built, since its combo accepts known codes alone.
    // With this row CH survives a save, while XX in the table below comes back empty.
    i.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('CH', 'Chiusura')"));
    struct Caso {
        const char* chiave;
        QString stored;
        QString salvato;
    };
    // Stored text, then what a plain load and save turns it into. "True" ticks GestioneUbicazioni
    // but not AbilitaNegativiUbicazioni, so they save 1 and 0; a 2 in SommaOrdF counts as ticked
    // and returns as 1. Unknown choices fall back to a valid one, as NONSO to CODICE or Standard9
    // to Standard1, while unknown combo entries become empty.
    const std::vector<Caso> casi{
        {K::GestioneUbicazioni, QStringLiteral("True"), QStringLiteral("1")},
        {K::AbilitaNegativiUbicazioni, QStringLiteral("True"), QStringLiteral("0")},
        {K::SommaOrdF, QStringLiteral("2"), QStringLiteral("1")},
        {K::ImmaginiCollegateA, QStringLiteral("NONSO"), QStringLiteral("CODICE")},
        {K::ImmaginiCollegateA, QStringLiteral("CODICE3"), QStringLiteral("CODICE3")},
        {K::RicalcoloDaPrInVal, QStringLiteral("FissoSconto"), QStringLiteral("FissoSconto")},
        {K::UtilizzoEstCod, QStringLiteral("x"), QStringLiteral("0")},
        {K::DecimaliInDistinta, QStringLiteral("x"), QStringLiteral("2")},
        {K::CompCodNCarID, QStringLiteral("7"), QStringLiteral("7")},
        {K::CompSeriali, QStringLiteral("Standard9"), QStringLiteral("Standard1")},
        {K::InfoUDM2, QStringLiteral("INFO9"), QString()},
        {K::InfoUDM2, QStringLiteral("INFO2"), QStringLiteral("INFO2")},
        {K::CausaleApertura, QStringLiteral("XX"), QString()},
        {K::CausaleChiusura, QStringLiteral("CH"), QStringLiteral("CH")},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.chiave) + " " + k.stored.toStdString());
        // The save of the previous round wrote the other keys as well, including the one about to
        // be tested. Without this delete the insert would add a second row with the same name.
        i.exec(QStringLiteral("DELETE FROM TABX"));
        scrivi(QString::fromLatin1(k.chiave), k.stored);
        auto f = finestra();
        ASSERT_TRUE(f->SalvaParametri());
        EXPECT_EQ(tabx(QString::fromLatin1(k.chiave)), k.salvato);
    }
    // What the window shows for the quirks.
    i.exec(QStringLiteral("DELETE FROM TABX"));
    scrivi(QString::fromLatin1(K::GestioneUbicazioni), QStringLiteral("True"));
    scrivi(QString::fromLatin1(K::AbilitaNegativiUbicazioni), QStringLiteral("True"));
    scrivi(QString::fromLatin1(K::CausaleChiusura), QStringLiteral("CH"));
    scrivi(QString::fromLatin1(K::Info1), QStringLiteral("Colore"));
    scrivi(QString::fromLatin1(K::CauOrdRiordino), QStringLiteral("A1;B2"), "MEMO");
    // Filters are stored with ´ in place of the apostrophe, and the window turns it back when it
    // shows them: ´F1´ must appear as 'F1'. The literal is decoded as UTF-8 because that character
    // is not ASCII.
    scrivi(QString::fromLatin1(K::FiltroRicalcoli), QString::fromUtf8("FORNITORE = ´F1´"), "MEMO");
    scrivi(QString::fromLatin1(K::AspettoAnagrafica), QStringLiteral("2"), "TESTO", QString::number(i.utente));
    // The same key for a second user. The window must show the 2 of the current user, and the save
    // further down must change that row to 0 while this one keeps its 1.
    scrivi(QString::fromLatin1(K::AspettoAnagrafica), QStringLiteral("1"), "TESTO", QString::number(i.utente + 99));
    auto f = finestra();
    EXPECT_TRUE(ctl<QCheckBox>(*f, K::GestioneUbicazioni)->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(*f, K::AbilitaNegativiUbicazioni)->isChecked());
    // The combo shows code and description together, but the case table above proves that the
    // stored value is the code alone.
    EXPECT_EQ(f->ComboCausaleChiusura->currentText(), QStringLiteral("CH - Chiusura"));
    // The caption of this check box is not fixed: it takes the text stored under the Info1 key.
    EXPECT_EQ(f->CheckCompCodAbilitaInfo1->text(), QStringLiteral("Colore"));
    EXPECT_EQ(ctl<QLineEdit>(*f, K::CauOrdRiordino)->text(), QStringLiteral("A1;B2"));
    EXPECT_EQ(f->MemoFiltro->toPlainText(), QStringLiteral("FORNITORE = 'F1'"));
    EXPECT_EQ(ctl<TGruppoScelte>(*f, K::AspettoAnagrafica)->ItemIndex(), 2);
    ctl<TGruppoScelte>(*f, K::AspettoAnagrafica)->SetItemIndex(0);
    ASSERT_TRUE(f->SalvaParametri());
    EXPECT_EQ(tabx(QString::fromLatin1(K::CauOrdRiordino), "MEMO"), QStringLiteral("A1;B2"));
    EXPECT_EQ(tabx(QString::fromLatin1(K::AspettoAnagrafica), "TESTO", QStringLiteral("= %1").arg(i.utente)), QStringLiteral("0"));
    EXPECT_EQ(tabx(QString::fromLatin1(K::AspettoAnagrafica), "TESTO", QStringLiteral("= %1").arg(i.utente + 99)),
              QStringLiteral("1"));

    // A delay that is not a number stops the save there.
    f->EditRitardoSegnalazioneEquivalenze->setText(QStringLiteral("presto"));
    // A window that was never shown is not visible anyway, so without this call the final check,
    // that a failed save leaves the window open, could not succeed.
    f->show();
    messaggi.clear();
    f->ButtonOkClick();
    // Two messages in this order: the save names the wrong field, then the OK handler adds its
    // general one. A direct call of SalvaParametri gives the first alone, as the history-list test
    // shows.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Impostare un valore numerico valido per \"Ritardo schermata equivalenze\" (Class. e Info)"),
                           QStringLiteral("Errore interno durante il salvataggio dei parametri")}));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(PersMag, HistoryListIdsAreCheckedOrCreatedBeforeAnyWrite)
{
    // List 5 has the right type under the wrong name, while list 6 has the right name for the
    // public history and the wrong type. Each therefore trips a different check.
    i.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (5, 'ALTRO', 'N')"));
    i.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (6, 'STORICO PREZZI AL PUBBLICO', 'X')"));
    i.exec(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'QUALSIASI')"));
    auto f = finestra();
    f->EditIDListStoPrVen->setText(QStringLiteral("5"));
    f->ButtonOkClick();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Il listino indicato si chiama \"ALTRO\".\r\nSceglierne uno che si chiama "
                                          "\"STORICO PREZZI VENDITA\""),
                           QStringLiteral("Errore interno durante il salvataggio dei parametri")}));
    // The lists are checked before the first setting is written, so a refused save leaves TABX as
    // it was, here with no rows at all.
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM TABX")), QStringLiteral("0"));

    messaggi.clear();
    // The refused id 5 has to go, or its name error would come back in place of the type error
    // wanted here. An empty id is accepted and needs no list.
    f->EditIDListStoPrVen->clear();
    f->EditIDListStoPrPubl->setText(QStringLiteral("6"));
    EXPECT_FALSE(f->SalvaParametri());
    EXPECT_EQ(messaggi.texts(), (QStringList{QString::fromUtf8("Il listino indicato è di tipo \"X\".\r\nSceglierne uno di tipo \"N\"")}));

    // A missing list is created; an existing tier of any name is accepted.
    messaggi.clear();
    // No list 7 exists, so the save creates it with the required name and type N, and then stores
    // the id. The tier typed below does exist and adds no message, although its name is not the
    // standard one.
    f->EditIDListStoPrVen->setText(QStringLiteral("7"));
    f->EditIDListStoPrPubl->clear();
    f->EditIDFasciaScoBase->setText(QStringLiteral("3"));
    EXPECT_TRUE(f->SalvaParametri());
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Creato nuovo listino")}));
    EXPECT_EQ(i.sql(QStringLiteral("SELECT NOME || '/' || TIPO FROM LISTSC WHERE ID = 7")), QStringLiteral("STORICO PREZZI VENDITA/N"));
    EXPECT_EQ(tabx(QString::fromLatin1(K::IDListStoPrVen)), QStringLiteral("7"));
    EXPECT_EQ(tabx(QString::fromLatin1(K::IDFasciaScoBase)), QStringLiteral("3"));

    // A missing tier is created too.
    messaggi.clear();
    f->EditIDFasciaScoBase->setText(QStringLiteral("4"));
    EXPECT_TRUE(f->SalvaParametri());
    // A single message again: list 7 was created by the previous save and now passes the check
    // silently, so the tier is the one thing left to create.
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Creata nuova fascia SCONTI BASE")}));
    EXPECT_EQ(i.sql(QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = 4")), QStringLiteral("SCONTI BASE"));
}

TEST_F(PersMag, DecodesAndLookUps)
{
    i.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (1, 'STORICO PREZZI VENDITA', 'N')"));
    i.exec(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'BASE')"));
    i.exec(QStringLiteral("INSERT INTO LINEE (NOME, TIPO) VALUES ('OF1', 'ORDF')"));
    i.exec(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('ORD', 'OF1')"));
    auto f = finestra();
    f->EditIDListStoPrVen->setText(QStringLiteral("1"));
    // Typing does not decode at once: a change of text starts the timer, and the name is looked up
    // when it expires.
    EXPECT_TRUE(f->TimerListStoPrVen.isActive());
    EXPECT_EQ(f->TimerListStoPrVen.interval(), 500);
    QElapsedTimer attesa;
    // The timer needs a running event loop, so the test pumps events until it stops. The limit of
    // 3 seconds turns a timer that never stops into a failed check rather than an endless wait.
    attesa.start();
    while (f->TimerListStoPrVen.isActive() && attesa.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(f->EditStaticListStoPrVen->text(), QStringLiteral("STORICO PREZZI VENDITA"));

    // A cancelled list search empties the id; a cancelled tier search keeps it.
    f->ButtonIDListStoPrVen->click();
    EXPECT_EQ(f->EditIDListStoPrVen->text(), QString());
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].contains(QStringLiteral("LISTSC")));
    f->EditFasciaDefault->setText(QStringLiteral("3"));
    f->ButtonFasciaDefault->click();
    EXPECT_EQ(f->EditFasciaDefault->text(), QStringLiteral("3"));
    EXPECT_TRUE(richieste[1].contains(QStringLiteral("FASCESC")));
    // A queued answer goes into the box as it is: no tier 9 exists in this company, and the 9 is
    // still shown.
    risposte << QStringLiteral("9");
    f->ButtonFasciaEvidenza[2]->click();
    EXPECT_EQ(f->EditFasciaEvidenza[2]->text(), QStringLiteral("9"));

    f->ComboRiordLineaOrdF->setCurrentIndex(f->ComboRiordLineaOrdF->findText(QStringLiteral("OF1")));
    // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice made by the
    // user. Calling the handler directly fills the document types without depending on any signal.
    // The line OF1 is in the combo because its row was inserted before the window was built.
    f->ComboRiordLineaOrdFSelect();
    // One entry stands ahead of ORD, the single document type belonging to line OF1, which makes
    // two.
    EXPECT_EQ(f->ComboRiordTipoDocOrdF->count(), 2);
    EXPECT_EQ(f->ComboRiordTipoDocOrdF->itemText(1), QStringLiteral("ORD"));

    EXPECT_FALSE(f->CheckAggStoPubblicoPrezzoPres->isEnabled());
    // The second box depends on the first: it is disabled until the first is ticked, and unticking
    // the first must also clear it, so that no hidden tick remains.
    f->CheckBoxSoloAggStoricoPubblico->setChecked(true);
    f->CheckAggStoPubblicoPrezzoPres->setChecked(true);
    f->CheckBoxSoloAggStoricoPubblico->setChecked(false);
    EXPECT_FALSE(f->CheckAggStoPubblicoPrezzoPres->isChecked());
    prova::SalvaSchermata(f.get(), QStringLiteral("TPersMagForm"));
}

// Adds a small price register to the base fixture: five articles, two history lists and a tier of
// base discounts. The discounts and the suppliers differ so that each article takes a different
// path through the recalculation.
class Ricalcolo : public PersMag {
protected:
    void SetUp() override
    {
        // Has to come first, because the base creates the ANAMAG table that the inserts of
        // articolo fill. The look-up hook it sets is removed by the inherited TearDown.
        PersMag::SetUp();
        i.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (1, 'STORICO PREZZI VENDITA', 'N')"));
        i.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (2, 'STORICO PREZZI AL PUBBLICO', 'N')"));
        i.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (9, 'SCONTI', 'S')"));
        i.exec(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'SCONTI BASE')"));
        // Ties tier 3 to discount list 9. The recalculation goes from the tier to its list and
        // from there to the row whose VALORESEL1 is the article code; A2 and A3 have no such row.
        i.exec(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 9, 1)"));
        i.exec(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, VALORESEL1) VALUES (9, 10, 0, 0, 'A1')"));
        i.exec(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, VALORESEL1) VALUES (9, 10, 5, 0, 'A4')"));
        // The first discount is zero and the second is not: this is the case in which the row must
        // be ignored as a whole.
        i.exec(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, VALORESEL1) VALUES (9, 0, 20, 0, 'A5')"));
        // id, code, supplier, list price, cost, markup, sales price
        articolo(1, "A1", "F1", "1371.67", "1000", "0", "5");
        articolo(2, "A2", "F1", "100", "60", "40", "5");
        articolo(3, "A3", "F2", "100", "60", "40", "5");
        articolo(4, "A4", "F1", "100", "60", "0", "5");
        articolo(5, "A5", "F1", "100", "50", "10", "5");
    }
    // Amounts are passed as text and placed in the statement as decimal literals, so 1371.67
    // reaches the database without passing through binary floating point. All the articles start
    // at a sales price of 5, which no calculation here yields, so a 5.00 found later means that
    // the article was not touched.
    void articolo(int id, const char* codice, const char* fornitore, const char* listino, const char* costo,
                  const char* ricarico, const char* prezzo)
    {
        i.exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, FORNITORE, PREZZOLISTINOFORNITORE, NETTOPIUONERI, "
                              "PERCRICARICOVENDITA, PREZZOVENDITA) VALUES (%1, '%2', '%3', %4, %5, %6, %7)")
                   .arg(id)
                   .arg(QLatin1String(codice), QLatin1String(fornitore), QLatin1String(listino), QLatin1String(costo),
                        QLatin1String(ricarico), QLatin1String(prezzo)));
    }
    // Gives price and markup as one text, for example "84.00/40.00". The database itself joins
    // them, so both have a decimal point and two digits.
    QString prezzo(const char* codice)
    {
        return i.sql(QStringLiteral("SELECT CAST(PREZZOVENDITA AS DECIMAL(15,2)) || '/' || CAST(PERCRICARICOVENDITA AS DECIMAL(15,2)) "
                                    "FROM ANAMAG WHERE CODICE = '%1'")
                         .arg(QLatin1String(codice)));
    }
    // Here the number is returned on its own and formatted on the client side, with a comma and
    // without trailing zeros: 1234.50 reads "1234,5". An article with no history row gives an
    // empty text.
    QString storico(int lista, const char* codice)
    {
        return i.sql(QStringLiteral("SELECT CAST(PREZZO AS DECIMAL(15,2)) FROM LISTSCDTNET WHERE IDLISTSC = %1 AND "
                                    "CODICEARTICOLO = '%2'")
                         .arg(lista)
                         .arg(QLatin1String(codice)));
    }
    // Sets up everything a recalculation needs, so that a test can then spoil a single condition.
    // The lines of the filter are joined with AND: the first keeps the four F1 articles, whereas
    // an OR with the second would let in all five.
    void impostaRicalcolo(TPersMagForm& f)
    {
        f.MemoFiltro->setPlainText(QStringLiteral("FORNITORE = 'F1'\nCODICE <> 'A9'"));
        f.EditIDListStoPrVen->setText(QStringLiteral("1"));
        f.EditIDListStoPrPubl->setText(QStringLiteral("2"));
        f.EditIDFasciaScoBase->setText(QStringLiteral("3"));
        f.CheckAbilitaScoBasePrVendita->setChecked(true);
    }
};

TEST_F(Ricalcolo, BaseDiscountsRepriceTheFilteredArticles)
{
    auto f = finestra();
    impostaRicalcolo(*f);
    messaggi.answer(plat::mrYes);
    f->ButtonRicalcoloClick();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Individuati 4 articoli con il filtro impostato.\r\nAvviare il ricalcolo?"),
                           QStringLiteral("Elaborazione completata")}));
    // 1371.67 less 10% is 1234.503, rounded to 1234.50. The markup is then worked back from the
    // cost: 234.50 on 1000 is 23.45%. For A4, 100 becomes 90 and then 85.50, and 25.50 on a cost
    // of 60 is 42.50%. A2 and A5 keep their own markup, and the price follows from it.
    EXPECT_EQ(prezzo("A1"), QStringLiteral("1234.50/23.45"));  // 1371.67 less 10%, cost 1000
    EXPECT_EQ(prezzo("A4"), QStringLiteral("85.50/42.50"));    // 100 less 10% less 5%, cost 60
    EXPECT_EQ(prezzo("A2"), QStringLiteral("84.00/40.00"));    // no condition: cost 60 plus 40%
    EXPECT_EQ(prezzo("A5"), QStringLiteral("55.00/10.00"));    // d1 = 0: the 20% is not applied
    EXPECT_EQ(prezzo("A3"), QStringLiteral("5.00/40.00"));     // outside the filter
    EXPECT_EQ(storico(1, "A1"), QStringLiteral("1234,5"));
    // The two histories record different amounts: list 1 the new sales price, list 2 the
    // supplier's list price without the discount.
    EXPECT_EQ(storico(2, "A1"), QStringLiteral("1371,67"));
    EXPECT_EQ(storico(1, "A3"), QString());
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC = 1")), QStringLiteral("4"));
    // The run stores the filter by itself, with no save of the settings, and replaces the
    // apostrophes as it does so.
    EXPECT_EQ(tabx(QString::fromLatin1(K::FiltroRicalcoli), "MEMO"),
              QString::fromUtf8("FORNITORE = ´F1´\nCODICE <> ´A9´"));
}

TEST_F(Ricalcolo, RefusedRunsKeepTheFilterAndWriteNothingElse)
{
    auto f = finestra();
    struct Caso {
        std::function<void(TPersMagForm&)> cambia;
        QString messaggio;
    };
    // Each change spoils one condition of a valid setup, and its message must be the only one
    // shown. Ids 77 and 8 do not exist: the recalculation refuses them, whereas saving the
    // settings would create the missing list or tier.
    const std::vector<Caso> casi{
        {[](TPersMagForm& f) { f.EditIDListStoPrVen->clear(); },
         QStringLiteral("Attenzione: specificare un listino storico prezzi vendita")},
        {[](TPersMagForm& f) { f.EditIDListStoPrVen->setText(QStringLiteral("77")); },
         QStringLiteral("Attenzione: specificare un listino storico prezzi vendita esistente")},
        {[](TPersMagForm& f) { f.EditIDListStoPrPubl->setText(QStringLiteral("1")); },
         QStringLiteral("Il listino indicato si chiama \"STORICO PREZZI VENDITA\".\r\nSceglierne uno che si chiama "
                        "\"STORICO PREZZI AL PUBBLICO\"")},
        {[](TPersMagForm& f) { f.CheckAbilitaScoBasePrVendita->setChecked(false); },
         QStringLiteral("Attenzione: abilitare sconti base per calcolo prezzo vendita")},
        {[](TPersMagForm& f) { f.EditIDFasciaScoBase->setText(QStringLiteral("8")); },
         QStringLiteral("Attenzione: specificare una fascia con listino sconti base esistente")},
        {[](TPersMagForm& f) { f.MemoFiltro->setPlainText(QStringLiteral("FORNITORE = 'NESSUNO'")); },
         QStringLiteral("Attenzione: nessun articolo di magazzino rilevato con i criteri impostati")},
    };
    int n = 0;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.messaggio.toStdString());
        // The same window serves all the cases, so the valid values are put back before the next
        // one is spoiled.
        impostaRicalcolo(*f);
        // Each case stores a filter of its own.
        f->MemoFiltro->appendPlainText(QStringLiteral("CODICE <> 'X%1'").arg(++n));
        k.cambia(*f);
        messaggi.clear();
        f->ButtonRicalcoloClick();
        EXPECT_EQ(messaggi.texts(), QStringList{k.messaggio});
        // Read after the case has changed the memo, since the last case replaces the filter
        // altogether. Even a refused run must have stored the text as it stands at the click.
        QString atteso = f->MemoFiltro->toPlainText();
        atteso.replace(QLatin1Char('\''), QChar(0x00B4));
        EXPECT_EQ(tabx(QString::fromLatin1(K::FiltroRicalcoli), "MEMO"), atteso);
    }
    // Answering No to the count changes nothing either.
    impostaRicalcolo(*f);
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f->ButtonRicalcoloClick();
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(prezzo("A1"), QStringLiteral("5.00/0.00"));
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET")), QStringLiteral("0"));
}

TEST_F(Ricalcolo, PublicRunCancelledWritesNothingAndCompletedRunFillsTheHistory)
{
    auto f = finestra();
    // Without an id nothing is asked.
    f->ButtonElaboraStPrezziPubblClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Specificare prima un ID listino")});

    f->EditIDListStoPrPubl->setText(QStringLiteral("2"));
    messaggi.clear();
    // Answers are used in the order they are queued: the first Yes starts the run, the second
    // confirms that it is to be cancelled.
    messaggi.answer(plat::mrYes);  // start
    messaggi.answer(plat::mrYes);  // confirm the cancel
    // The click further down does not return until the run is over, so the cancel has to be
    // arranged beforehand. The timer fires when the run first processes events, and by then the
    // progress window must be a child of this one to be found.
    QTimer::singleShot(0, [&] {
        if (auto* info = f->findChild<TInfoElabForm*>()) info->ButtonAnnulla->click();
    });
    f->ButtonElaboraStPrezziPubblClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare l'elaborazione?"), QStringLiteral("Annullare l'elaborazione?")}));
    // A cancelled run must leave no partial history, and the window must be usable again
    // afterwards.
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET")), QStringLiteral("0"));
    EXPECT_TRUE(f->isEnabled());

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonElaboraStPrezziPubblClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare l'elaborazione?"), QStringLiteral("Elaborazione completata")}));
    // Five rows and not four: this run goes through the whole register and takes no account of the
    // filter, so A3 is included.
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC = 2")), QStringLiteral("5"));
    EXPECT_EQ(storico(2, "A1"), QStringLiteral("1371,67"));

    // The sales synchronisation records the article prices.
    f->EditIDListStoPrVen->setText(QStringLiteral("1"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonSincListStoPrVenClick();
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC = 1")), QStringLiteral("5"));
    // The sales synchronisation copies the current price of the article, still 5, and does not
    // work out the 84 that a recalculation would give A2.
    EXPECT_EQ(storico(1, "A2"), QStringLiteral("5"));
}

TEST_F(Ricalcolo, EnterOnTheRunQuestionsStartsNothing)
{
    auto f = finestra();
    // The ids it sets are needed here too: without a public list the second run would stop at its
    // request for an id and never ask the question.
    impostaRicalcolo(*f);
    // No answer scripted: each question gets its default button, as Enter.
    f->ButtonRicalcoloClick();
    f->ButtonElaboraStPrezziPubblClick();
    // An assertion that ends the test, because the next lines read the first two messages by
    // position.
    ASSERT_EQ(messaggi.shown().size(), 2u) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messaggi.shown()[0].text, QStringLiteral("Individuati 4 articoli con il filtro impostato.\r\nAvviare il ricalcolo?"));
    EXPECT_EQ(messaggi.shown()[1].text, QStringLiteral("Avviare l'elaborazione?"));
    for (const plat::ShownMessage& m : messaggi.shown()) EXPECT_EQ(m.defaultButton, plat::mbNo);
    EXPECT_EQ(prezzo("A1"), QStringLiteral("5.00/0.00"));
    EXPECT_EQ(i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET")), QStringLiteral("0"));
}

// The settings and their runs under the security profiles, opened as the
// host opens them: a user who reads only looks at the settings; neither
// they nor the prices change.
TEST_F(Ricalcolo, AUserWhoReadsOnlyStoresNoSettingAndRunsNothing)
{
    // Joins in one text what these commands could alter: the number of settings, the stored
    // filter, the number of history rows and the price of A1. Comparing two such texts shows
    // whether any of them moved.
    const auto istantanea = [this] {
        return i.sql(QStringLiteral("SELECT COUNT(*) FROM TABX")).toStdString() + '|' +
               tabx(QString::fromLatin1(K::FiltroRicalcoli), "MEMO").toStdString() + '|' +
               i.sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET")).toStdString() + '|' + prezzo("A1").toStdString();
    };
    testing_support::UtentiProfili utenti(i.inst);
    // std::ref hands over the users object itself; passed plainly, it would be copied into the
    // callable.
    testing_support::VerificaProfili(
        i.inst, std::ref(utenti), istantanea,
        {{"ShowPersMagFormX", ShowPersMagFormX, "TPersMagForm",
          {"ButtonOk", "ButtonSincListStoPrVen", "ButtonElaboraStPrezziPubbl", "ButtonRicalcolo"}, {},
          [this](QWidget* w) {
              auto* f = static_cast<TPersMagForm*>(w);
              impostaRicalcolo(*f);
              // The methods are called directly and not through their buttons, so the refusal has
              // to come from the commands themselves. The valid setup above ensures that no
              // missing id or empty filter stops them first.
              for (auto comando : {&TPersMagForm::ButtonOkClick, &TPersMagForm::ButtonRicalcoloClick,
                                   &TPersMagForm::ButtonElaboraStPrezziPubblClick}) {
                  // A new recorder for each command, so the comparison sees the messages of that
                  // command alone and expects exactly one.
                  plat::ScriptedMessages m;
                  (f->*comando)();
                  EXPECT_EQ(m.texts(), QStringList{kUtenteNonAbilitato});
              }
              // Outside the loop because its message is not compared.
              f->ButtonSincListStoPrVenClick();
          }}});
}

// ------------------------------------------------------------------ export

using Apri = int32_t (*)(int32_t, int32_t);

TEST_F(PersMag, ExportOpensTheWindowAsTheHostCallsIt)
{
    testing_support::CartellaProgrammi cartella(i.inst.programFolder());
    QStringList scatole;
    QTimer guardia;
    // A real message box would block the test until someone answered it. Every 50 ms this closes
    // the visible ones and keeps their texts, so that the last check can report them; the timer
    // also fires inside the event loop of the box itself.
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                scatole << m->text();
                m->close();
            }
    });
    guardia.start(50);
    const Apri apri = ShowPersMagFormX;
    // The log row comes first because the export receives its id, and the same row is read again
    // below for the window handle.
    const int id = i.inst.addWindowLog(i.utente, QStringLiteral("ShowPersMagFormX"));
    EXPECT_EQ(apri(i.utente, id), 0);
    QWidget* w = nullptr;
    // The export returns just a number, so the window has to be found among the top-level widgets
    // by its object name.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("TPersMagForm") && t->isVisible()) w = t;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Personalizzazioni magazzino - Utente: mario - Ditta: DITTA"));
    // COALESCE turns a handle that was never recorded into 0, so any other value means that the
    // opened window registered itself.
    EXPECT_NE(i.inst.userScalar(QStringLiteral("SELECT COALESCE(HANDLEFINESTRA, 0) FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)),
              QStringLiteral("0"));
    prova::SalvaSchermata(w, QStringLiteral("libWarf_TPersMagForm"));
    w->close();
    // Lets the events posted by the close run while the installation still exists.
    prova::processaEventi();
    EXPECT_TRUE(scatole.isEmpty()) << scatole.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The texts a page shows: group captions, labels, check boxes, buttons.
QStringList testiPagina(QWidget* pagina)
{
    QStringList t;
    // findChildren searches at every depth, so texts inside nested frames are included.
    // QAbstractButton covers push buttons, check boxes and radio buttons in one pass.
    for (QGroupBox* g : pagina->findChildren<QGroupBox*>()) t << g->title();
    for (QLabel* l : pagina->findChildren<QLabel*>()) t << l->text();
    for (QAbstractButton* b : pagina->findChildren<QAbstractButton*>()) t << b->text();
    return t;
}

TEST_F(PersMag, PagesShowTheirGroupsAndCaptionsBesideTheirFields)
{
    auto f = finestra();
    f->show();
    prova::processaEventi();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('\n')).toStdString();
    struct Gruppo {
        int pagina;
        const char* didascalia;
    };
    // Page index and caption. The whole text is compared, so the spaces at the ends of some
    // captions count, and the accented ones are decoded from UTF-8.
    for (const Gruppo& g : {Gruppo{0, " Automatismi su nuovo articolo "}, Gruppo{1, "Sconti Base"},
                            Gruppo{1, "Fasce Evidenza Prezzi"}, Gruppo{2, "Quantità Utile"}, Gruppo{2, "Somma"},
                            Gruppo{2, "Sottrai"}, Gruppo{2, "Ubicazioni"}, Gruppo{2, "Regole per Carichi Magazzino"},
                            Gruppo{2, "Regole per Scarichi Magazzino"}, Gruppo{2, " Riordino "},
                            Gruppo{2, " Ordini fornitori "}, Gruppo{2, "Causali per monitoraggio q venduta"},
                            Gruppo{2, "Causali per calcolo prezzo fornitore"},
                            Gruppo{5, " Ricalcolo dopo import listino anamag in modo sconti base "},
                            Gruppo{5, " Ricalcoli listino "}, Gruppo{6, " Decimali quantità distinta "},
                            Gruppo{9, " Nascondi articoli su ANAMAG "}, Gruppo{10, "Fast DDT"}})
        EXPECT_TRUE(testiPagina(f->NoteBookPersMag->widget(g.pagina)).contains(QString::fromUtf8(g.didascalia)))
            << g.pagina << " " << g.didascalia;
    // The usable quantity: what is added and what is subtracted, each in
    // its own frame.
    auto dentro = [&](const char* chiave, const char* gruppo) {
        // Climbs from the control through its parents until a frame with the given object name
        // turns up. An unknown key gives a null control and so false.
        const QWidget* w = f->Controllo(QString::fromLatin1(chiave));
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (p->objectName() == QLatin1String(gruppo)) return true;
        return false;
    };
    EXPECT_TRUE(dentro(K::SommaOrdF, "GroupSomma"));
    EXPECT_TRUE(dentro(K::SottraiDifettosi, "GroupSottrai"));
    EXPECT_TRUE(dentro(K::IDFasciaScoBase, "GroupScontiBase"));
    EXPECT_TRUE(dentro(K::FasciaEvidenza5, "GroupFasceEvidenza"));
    // Every caption stands on the row of its field, just left of it; the
    // three ids of the tiers' page each have their own caption.
    for (int pagina = 0; pagina < 11; ++pagina) {
        // Qt lays out a page fully once it is shown, so each one is brought to the front and its
        // events processed before any position is measured.
        f->TabSetPersMag->setCurrentIndex(pagina);
        prova::processaEventi();
        for (const TChiavePersMag& c : K::Tutte()) {
            if (c.Pagina != pagina) continue;
            QPushButton* b = f->PulsanteDi(QString::fromLatin1(c.Nome));
            QWidget* w = f->Controllo(QString::fromLatin1(c.Nome));
            // Not every key has a button as its caption; those without one are skipped.
            if (!b) continue;
            // Button and field may have different parents, so both rectangles are converted to
            // window coordinates before they are compared.
            const QRect rb(b->mapTo(f.get(), QPoint(0, 0)), b->size());
            const QRect rw(w->mapTo(f.get(), QPoint(0, 0)), w->size());
            // Same row means that the two centres differ by less than the height of the field. The
            // next checks want the button to end before the field begins, with a gap under 260
            // pixels.
            EXPECT_LT(std::abs(rb.center().y() - rw.center().y()), rw.height()) << c.Nome;
            EXPECT_LE(rb.right(), rw.left()) << c.Nome;
            EXPECT_LT(rw.left() - rb.right(), 260) << c.Nome;
        }
        prova::SalvaSchermata(f.get(), QStringLiteral("TPersMagForm_%1").arg(pagina));
    }
    int id = 0;
    for (QPushButton* b : f->NoteBookPersMag->widget(1)->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("&ID")) ++id;
    // The text is compared with its ampersand, which marks the shortcut key and is part of what
    // text() returns.
    EXPECT_EQ(id, 3);
    // Sized to its content: the widest page fits the window.
    for (int pagina = 0; pagina < 11; ++pagina)
        EXPECT_LE(f->NoteBookPersMag->widget(pagina)->minimumSizeHint().width(), f->NoteBookPersMag->width()) << pagina;
}

} // namespace
