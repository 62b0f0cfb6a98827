// The accompanying data of an invoice on a temporary archive: the checks of
// the save, what it writes for a sales and a purchase invoice, the carrier
// change that resets port terms and transport charge (and the totals that
// follow through the window's opener), the weight of the rows, the
// destination of the customer, the defaults and the collection mode.
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/invoices/dialogs/AccForm.h"
#include "documents/invoices/editor/FattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the same
// global namespace as QString, outside the anonymous one below. With it a failed comparison shows
// both sides as quoted text; the quotes make an empty string or a trailing blank visible.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixture on top of the invoice window's one: it adds carriers and port terms, opens the dialog on
// the document module of the window's header, and reads stored columns back as one string. The
// tests drive the dialog through its handlers and then compare the database row, not only the
// widgets.
class DatiAccFattura : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        // The tests type and expect a decimal comma and day-first dates ("3,2", "02/07/2024"), so
        // the formats are set before the base fixture prepares anything.
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
        // The rows whose codes the tests select. V9 is missing from them on purpose: the defaults
        // test needs a carrier code that is not in the list.
        sql("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V3', 'Vettore tre')");
        sql("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V4', 'Vettore quattro')");
        sql("INSERT INTO PORTO (CODICE, DESCRIZIONE) VALUES ('F', 'Franco')");
        sql("INSERT INTO PORTO (CODICE, DESCRIZIONE) VALUES ('A', 'Assegnato')");
    }
    TDataModuleLert& modulo(bool acquisto = false)
    {
        return *testata(finestra(acquisto)).ModuloDocumenti;
    }
    // Builds the dialog with no parent, so the unique_ptr is its sole owner. It does not go
    // through the opener: the totals that follow a new transport charge are therefore tested
    // separately, through the window.
    std::unique_ptr<TAccForm> dialogo(qint64 id, bool acquisto = false)
    {
        return std::make_unique<TAccForm>(nullptr, &modulo(acquisto), QString::number(id), acquisto);
    }
    // Reads the columns of one row as a single text joined by '|', with '~' for NULL. The COALESCE
    // is needed because one NULL operand would turn the whole concatenation into NULL; it also
    // keeps NULL apart from an empty text or 0. For example "VETTORE, PORTO" gives "V4|~" when the
    // port is NULL. The list is split at every comma, so pass plain column names, not expressions
    // that contain commas.
    QString colonne(qint64 id, const QString& elenco, const QString& tabella = QStringLiteral("FATTURE"))
    {
        QStringList parti;
        for (const QString& c : elenco.split(QLatin1Char(',')))
            parti << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(64)), '~')").arg(c.trimmed());
        // The two-text form of arg fills %1 and %2 in a single pass; the id then takes %3, the
        // lowest marker left.
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(parti.join(QStringLiteral(" || '|' || ")), tabella).arg(id));
    }
};

TEST_F(DatiAccFattura, SaveRefusesWrongInputWithItsMessageAndWritesNothing)
{
    const qint64 id = testataFattura(false);
    const QString prima = colonne(id, "ORAINIZIOTRASP, PESO, COLLI, DATAPARTENZAMERCE, IMPORTOCONTRASSEGNO");
    // One wrong input: a name for the failure trace, the action that spoils a field, and the exact
    // message expected.
    struct Caso {
        const char* nome;
        std::function<void(TAccForm&)> campo;
        QString messaggio;
    };
    // Each value fails for its own reason: 31 February does not exist, hour 24 is past the last
    // one, "3,2kg" and "12x" carry letters, 1,5 is not a whole number of packages, and 3/13/2024
    // has month 13 when the day comes first.
    const Caso casi[] = {
        {"date", [](TAccForm& f) { f.EditDataInizioTrasp->setText(QStringLiteral("31/02/2024")); },
         QStringLiteral("Specificare una data valida per \"Data inizio trasp.\"")},
        {"time", [](TAccForm& f) { f.EditOraInizioTrasp->setText(QStringLiteral("24.10")); },
         QStringLiteral("Specificare un'orario valido per \"Ora\"")},
        {"weight", [](TAccForm& f) { f.EditPeso->setText(QStringLiteral("3,2kg")); },
         QStringLiteral("Specificare un valore numerico valido per \"Peso\"")},
        {"packages", [](TAccForm& f) { f.EditColli->setText(QStringLiteral("1,5")); },
         QStringLiteral("Specificare un valore numerico valido per \"Colli\"")},
        {"goods date", [](TAccForm& f) { f.EditDataMerce->setText(QStringLiteral("3/13/2024")); },
         QStringLiteral("Specificare una data valida per \"Data part. merce\"")},
        {"cash on delivery",
         [](TAccForm& f) {
             // The box is ticked so that the amount counts; the next test shows that an unticked
             // box stores 0 for a typed 99.
             f.CheckContrassegno->setChecked(true);
             f.EditImportoContrassegno->setText(QStringLiteral("12x"));
         },
         QStringLiteral("Specificare un valore numerico valido per \"Importo contrassegno\"")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new dialog for each case, so that the wrong text of the case before cannot cause the
        // message.
        auto f = dialogo(id);
        c.campo(*f);
        plat::ScriptedMessages msg;
        EXPECT_FALSE(f->ChiusuraFinestra());
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
        EXPECT_EQ(colonne(id, "ORAINIZIOTRASP, PESO, COLLI, DATAPARTENZAMERCE, IMPORTOCONTRASSEGNO"), prima);
    }
    // The purchase invoice names its goods date as its own button does.
    const qint64 car = testataFattura(true);
    auto f = dialogo(car, true);
    f->EditDataMerce->setText(QStringLiteral("x"));
    plat::ScriptedMessages msg;
    EXPECT_FALSE(f->ChiusuraFinestra());
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Specificare una data valida per \"Data arr. merce\"")});
}

TEST_F(DatiAccFattura, SaveWritesTheFieldsOfASalesAndOfAPurchaseInvoice)
{
    const qint64 id = testataFattura(false);
    // Starts with a charge and a cash on delivery amount: the charge must survive a save that does
    // not touch it, while the amount must go back to 0.
    sql(QStringLiteral("UPDATE FATTURE SET SPESETRASPORTO = 7.5, CONTRASSEGNO = 1, IMPORTOCONTRASSEGNO = 50 WHERE ID = %1").arg(id));
    {
        auto f = dialogo(id);
        // The dialog is never shown, so isVisible would be false for every child; isVisibleTo
        // tells whether the panel would appear along with the dialog.
        EXPECT_TRUE(f->PanelContrassegno->isVisibleTo(f.get()));
        f->MemoRagSocDest->setPlainText(QStringLiteral("Bar dell'Angolo"));
        f->EditCittaDest->setText(QStringLiteral("Mantova"));
        f->Porto->SettaValore(QStringLiteral("A"));
        f->EditOraInizioTrasp->setText(QStringLiteral("9.05"));
        f->EditDataInizioTrasp->setText(QStringLiteral("02/07/2024"));
        f->EditPeso->setText(QStringLiteral("3,2"));
        f->EditColli->setText(QStringLiteral("4"));
        f->EditDataMerce->setText(QStringLiteral("03/07/2024"));
        // An amount typed and the box unticked: 0 is stored.
        f->EditImportoContrassegno->setText(QStringLiteral("99"));
        f->CheckContrassegno->setChecked(false);
        EXPECT_TRUE(f->ChiusuraFinestra()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(f->SpeseTrasportoCambiate());
    }
    // The stored forms differ from the typed ones: the apostrophe becomes an acute accent, 9.05
    // becomes a full time, 3,2 gets three decimals, and the address left empty stays NULL.
    EXPECT_EQ(colonne(id, "RAGSOCDEST, CITTADEST, INDIRIZZODEST, PORTO, ORAINIZIOTRASP, DATAINIZIOTRASP, PESO, COLLI, "
                          "DATAPARTENZAMERCE, SPESETRASPORTO, CONTRASSEGNO, IMPORTOCONTRASSEGNO"),
              QString::fromUtf8("Bar dell´Angolo|Mantova|~|A|09:05:00.0000|2024-07-02|3.200|4|2024-07-03|7.50|0|0.00"));

    const qint64 car = testataFattura(true);
    auto f = dialogo(car, true);
    EXPECT_FALSE(f->CheckContrassegno->isVisibleTo(f.get()));
    EXPECT_FALSE(f->EditMail->isVisibleTo(f.get()));
    f->EditDataMerce->setText(QStringLiteral("05/07/2024"));
    EXPECT_TRUE(f->ChiusuraFinestra());
    EXPECT_EQ(colonne(car, "DATAARRIVOMERCE", QStringLiteral("FATTURECAR")), QStringLiteral("2024-07-05"));
}

TEST_F(DatiAccFattura, CarrierChangeResetsPortAndChargeAndTheTotalsFollow)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QString(), QStringLiteral("Servizio"), 1, 100);
    sql(QStringLiteral("UPDATE FATTURE SET VETTORE = 'V3', PORTO = 'F', SPESETRASPORTO = 20 WHERE ID = %1").arg(id));
    TDataModuleLert& dm = modulo();
    // The totals are stored with the charge of 20 first, to have a figure to compare with after
    // the reset.
    ASSERT_TRUE(dm.CalcolaImportiTotaliFattura(QString::number(id), true));
    const double conSpese = numero(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id));
    const QString domanda = QStringLiteral("Il cambiamento vettore di solito implica la riassegnazione di porto e spese "
                                           "trasporto.\r\nProcedo al reset dei due dati?");
    // No: nothing reset; from no carrier to one: nothing asked.
    {
        auto f = dialogo(id);
        // Enter takes note of the carrier in place before the change and Change compares with it,
        // so the order is Enter, new value, Change. Here V3 to V4 raises the question.
        f->ComboVettoreEnter();
        f->Vettore->SettaValore(QStringLiteral("V4"));
        plat::ScriptedMessages msg;
        msg.answer(plat::mrNo);
        f->ComboVettoreChange();
        EXPECT_EQ(msg.texts(), QStringList{domanda});
        EXPECT_EQ(f->Porto->Valore(), QStringLiteral("F"));
        // Emptied before Enter, the carrier counts as none; the move to V3 then adds no second
        // message.
        f->Vettore->SettaValore(QString());
        f->ComboVettoreEnter();
        f->Vettore->SettaValore(QStringLiteral("V3"));
        f->ComboVettoreChange();
        EXPECT_EQ(msg.texts().size(), 1);
    }
    RegistraDialoghiFatture();
    TRichiestaApertura r;
    TFattureForm& w = finestra();
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        // The opening call below blocks until the dialog closes, so the driver is set up
        // beforehand and has to end with the click on OK.
        plat::ModalDriver d([&](plat::Form& form) {
            auto& f = dynamic_cast<TAccForm&>(form);
            EXPECT_FALSE(f.ButtonOkStampa->isEnabled());
            f.ComboVettoreEnter();
            f.Vettore->SettaValore(QStringLiteral("V4"));
            f.ComboVettoreChange();
            f.ButtonOk->click();
        });
        r.Codice = QString::number(id);
        r.Valori[QStringLiteral("Acquisto")] = false;
        r.Valori[QStringLiteral("OkStampaDisabilitato")] = true;
        ASSERT_TRUE(w.ApriFinestraEditor(Finestre::AccFT, r));
        EXPECT_EQ(msg.texts(), QStringList{domanda});
    }
    // Replaces the opener with an empty one, so that the real one does not stay registered after
    // this test.
    RegistraApertura(Finestre::AccFT, {});
    EXPECT_TRUE(r.Scelto);
    EXPECT_EQ(colonne(id, "VETTORE, PORTO, SPESETRASPORTO"), QStringLiteral("V4|~|~"));
    const double senzaSpese = numero(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id));
    // The total must drop by at least the 20 of the charge, with a cent of tolerance; VAT on the
    // charge could make the drop larger, hence a bound and not an equality.
    EXPECT_LT(senzaSpese, conSpese - 19.99);
    // Computing them again changes nothing: they followed the new charge.
    ASSERT_TRUE(testata(w).ModuloDocumenti->CalcolaImportiTotaliFattura(QString::number(id), true));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id)), senzaSpese);
}

TEST_F(DatiAccFattura, WeightDestinationDefaultsAndCollectionMode)
{
    articolo(QStringLiteral("P1"), QString(), QStringLiteral("PESO"), QStringLiteral("0.75"));
    articolo(QStringLiteral("P2"), QString(), QStringLiteral("PESO"), QStringLiteral("1.2"));
    articolo(QStringLiteral("P3"), QString());
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("P1"), QStringLiteral("Descr P1"), 2, 1);
    rigaFattura(false, id, 2, QStringLiteral("P2"), QStringLiteral("Descr P2"), 4, 1);
    rigaFattura(false, id, 3, QStringLiteral("P3"), QStringLiteral("Descr P3"), 9, 1);
    sql(QStringLiteral("UPDATE FATTURE SET PAGAMENTO = 'x1', CODICECLIENTE = NULL WHERE ID = %1").arg(id));
    auto f = dialogo(id);
    EXPECT_EQ(f->LabelModalitaIncasso->text(), QStringLiteral("CONT - Contante"));
    // 2 x 0,75 + 4 x 1,2 = 6,3; the nine pieces of P3, which has no weight, add nothing. With a
    // weight already typed, the second click below leaves it alone.
    f->ButtonPesoClick();
    EXPECT_EQ(f->EditPeso->text(), QStringLiteral("6,3"));
    f->EditPeso->setText(QStringLiteral("1"));
    f->ButtonPesoClick();
    EXPECT_EQ(f->EditPeso->text(), QStringLiteral("1"));
    {
        plat::ScriptedMessages msg;
        f->ButtonDestinatarioClick(2);
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessun cliente specificato nel documento")});
    }
    // The code here is 7 and the payment asked for is 007: the match must hold in spite of the
    // leading zeros.
    sql("INSERT INTO GLSITA_TIPIINCASSO (CODICEPAGAMENTOVELMORA, CODICEGLS, DESCRIZIONEGLS) VALUES ('7', 'AB', 'Assegno')");
    f->UpdateModalitaIncasso(QStringLiteral("007"));
    EXPECT_EQ(f->LabelModalitaIncasso->text(), QStringLiteral("AB - Assegno"));

    // The defaults fill only the empty fields; a code not in its list none.
    impostazione(QStringLiteral("PortoDefault"), QStringLiteral("F"));
    impostazione(QStringLiteral("VettoreDefault"), QStringLiteral("V9"));
    impostazione(QStringLiteral("ColliDefault"), QStringLiteral("3"));
    impostazione(QStringLiteral("PesoDefault"), QStringLiteral("5"));
    auto g = dialogo(id);
    g->EditPeso->setText(QStringLiteral("2"));
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    g->ButtonDefaultClick();
    EXPECT_EQ(QStringList({g->Porto->Valore(), g->Vettore->Valore(), g->EditColli->text(), g->EditPeso->text()}),
              (QStringList{"F", "", "3", "2"}));
}

TEST_F(DatiAccFattura, DestinationOfTheCustomer)
{
    // The second destination has no postal code, while the invoice starts with 46100. After Yes
    // the field must be empty: the address is replaced as a whole, and an old code is not left
    // beside a new town.
    cliente(QStringLiteral("C9"), QStringLiteral("DRAGSOC2, DINDIRIZZO2, DCITTA2"), QStringLiteral("'Magazzino Po', 'Via Po 1', 'Torino'"));
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = 'C9', CAPDEST = '46100' WHERE ID = %1").arg(id));
    auto f = dialogo(id);
    plat::ScriptedMessages msg;
    msg.answer(plat::mrNo);
    f->ButtonDestinatarioClick(2);
    EXPECT_EQ(f->EditCapDest->text(), QStringLiteral("46100"));
    msg.answer(plat::mrYes);
    f->ButtonDestinatarioClick(2);
    EXPECT_EQ(msg.texts(), QStringList(2, QStringLiteral("Riportare i dati di \"Destinatario 2\" del cliente?")));
    EXPECT_EQ(QStringList({f->MemoRagSocDest->toPlainText(), f->EditIndirizzoDest->text(), f->EditCapDest->text(),
                           f->EditCittaDest->text()}),
              (QStringList{"Magazzino Po", "Via Po 1", "", "Torino"}));
}

} // namespace
