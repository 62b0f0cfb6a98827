/*
 * Exercises the transport note header editor, TFrameDDTEdit2, against a test archive: how it loads
 * a note, checks it and writes it back. A test first puts its rows and settings in, then calls
 * apri, which builds the data module, the open list query and the frame on one shared context. It
 * then starts an edit with modifica, or an insertion with SettaPerInserimento, changes widgets or
 * public fields and calls Memorizza or a single check. Outcomes are read on two sides: the return
 * value with the texts gathered by ScriptedMessages, and the stored columns through colonna. The
 * frame holds plain pointers to the module and the query, so both must outlive it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "framework/ui/dialogs/EditData.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;
using plat::ScriptedMessages;

namespace {

class TestataNote : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base class goes first, since the inserts below need its archive to exist.
        ArchivioNote::SetUp();
        // Types of every partner kind on the outgoing line, operators,
        // vehicles and a carrier with its costs.
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUTRASDEF, ATTIVO) "
                           "VALUES ('DDTF', 'DDT1', 'Reso a fornitore', 'F', 'RESO', '1')"));
        // No partner kind is given here. PartnerColumnsFollowTheTypesKind shows that such a type
        // saves like a customer one.
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, ATTIVO) VALUES ('DDTE', 'DDT1', 'Senza tipo', '1')"));
        // Kind X fills both partner columns on save, where F fills the supplier column alone.
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                           "VALUES ('DDTX', 'DDT1', 'Conto terzi', 'X', '1')"));
        sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (5, 'Anna')"));
        // V1 belongs to customer 1000, the partner that nota gives an outgoing note. Saving V1 on
        // a note for 1001 must therefore be refused.
        sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE) VALUES ('V1', '1000')"));
        // The 10 is the amount that the automatic transport costs announce as "euro 10,00".
        sql(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE, IMPORTOSPESE) VALUES ('VT1', 'Corriere', 10)"));
    }

    void TearDown() override
    {
        // Taken down in reverse order of building: the frame points to the query and the module,
        // and the query works on the database of the context. The archive goes last because all
        // three depend on it.
        frame.reset();
        lista.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    // The frame of the kind on the user's context over the notes of the
    // kind's line, as the editor sets it up.
    TFrameDDTEdit2& apri(bool carico, bool veicoli = false)
    {
        // The slot is a pointer to the context pointer. The module and the frame receive the slot
        // itself, while the query below needs the context behind it for its database and
        // transaction.
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        TTabXForm* c = *slot;
        lista = std::make_unique<plat::Query>(&c->IBDatabase1, &c->IBTransaction1);
        // The table name is put in as text because SQL cannot bind one as a parameter; the line is
        // bound. Incoming notes are read from DDTCAR for line DCAR1, outgoing ones from DDT for
        // line DDT1.
        ImpostaIstruzione(*lista, QStringLiteral("SELECT * FROM %1 WHERE LINEA = :LINEA ORDER BY ID")
                                      .arg(carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT")),
                          {{QStringLiteral("LINEA"), carico ? QStringLiteral("DCAR1") : QStringLiteral("DDT1")}});
        // Notes have to be in the archive before this point, as modifica looks them up in the
        // result opened here.
        lista->open();
        frame = std::make_unique<TFrameDDTEdit2>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = carico;
        frame->GestioneVeicoli = veicoli;
        frame->QueryDDT = lista.get();
        // Runs after the assignments above, so that the frame initialises itself with context,
        // mode, vehicle handling and query in place.
        frame->Inizializza();
        return *frame;
    }

    // Edit of the note, as the list page's Edit starts it.
    TFrameDDTEdit2& modifica(qint64 id)
    {
        // SettaPerEditazione takes no id: the note to edit is handed over as the current row of
        // the shared query. EXPECT is used because the ASSERT macros need a function that returns
        // void; after a failed lookup the edit still starts, on whatever row is current.
        EXPECT_TRUE(lista->locate(QStringLiteral("ID"), id));
        frame->SettaPerEditazione();
        return *frame;
    }

    // Picks a document type as a user would, including what the frame does in response, such as
    // bringing in the type's default causal.
    void scegliTipo(const QString& tipo)
    {
        const int i = frame->ComboTipoDoc->findText(tipo, Qt::MatchExactly);
        // findText gives -1 for an absent text. The assertion leaves this helper alone, so the
        // calling test goes on with the type unchanged.
        ASSERT_GE(i, 0) << tipo.toStdString();
        frame->ComboTipoDoc->setCurrentIndex(i);
        // Setting the index in code does not emit activated, the signal of a user's choice, so the
        // selection handler is called directly.
        frame->ComboTipoDocSelect();
    }

    // A note of the kind with its number, date and partner.
    qint64 notaDi(bool carico, const QString& numero, const QDate& data, const QString& partner)
    {
        // nota creates the row and the update then overwrites its partner, in CODICEFORNITORE for
        // an incoming note and CODICECLIENTE for an outgoing one. The partner code goes into the
        // statement between quotes, so it must not contain a quote itself.
        const qint64 id = nota(carico, numero, data);
        sql(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE ID = %4")
                .arg(carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT"),
                     carico ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"), partner,
                     QString::number(id)));
        return id;
    }

    // Reads one stored column as text. NULL and empty text cannot be told apart in the
    // comparisons, because a null QString equals an empty one. Columns of incoming notes need
    // DDTCAR passed as the table.
    QString colonna(const QString& c, qint64 id, const QString& tabella = QStringLiteral("DDT"))
    {
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(c, tabella, QString::number(id)));
    }

    // Points into the context obtained from the base class; the fixture does not own it.
    TTabXForm** slot = nullptr;
    // Members are destroyed in reverse order of declaration, so keeping module, query and frame in
    // this sequence gives the same order as TearDown.
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<plat::Query> lista;
    std::unique_ptr<TFrameDDTEdit2> frame;
};

const QString kTipoMancante = QStringLiteral("Attenzione: è necessario specificare un tipo documento");

} // namespace

TEST_F(TestataNote, EditStartLoadsTheNoteAndSaveWritesItBack)
{
    const qint64 id = nota(false, QStringLiteral("7"));
    // The values are picked for their decimals: 3.456 has to reach the frame as 3.46 and 406.1 has
    // to be displayed as "406,10".
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'VT1', CITTADEST = 'Roma', SPESETRASPORTO = 3.456, "
                       "NOTE = 'vecchie', TOTALEIMPONIBILE = 406.1 WHERE ID = %1").arg(id));
    ScriptedMessages m;
    apri(false);
    modifica(id);
    EXPECT_EQ(frame->EditNDocumento->text(), QStringLiteral("7"));
    EXPECT_EQ(frame->EditDataDocumento->text(), QStringLiteral("01/07/2024"));
    EXPECT_EQ(frame->ComboTipoDoc->currentText(), QStringLiteral("DDTV"));
    EXPECT_EQ(frame->LabelTipoDoc->text(), QStringLiteral("DDT di vendita"));
    EXPECT_EQ(frame->EditCodiceCliente->text(), QStringLiteral("1000"));
    EXPECT_EQ(frame->Vettore, QStringLiteral("VT1"));
    // The cast is there because EXPECT_DOUBLE_EQ compares doubles, while the costs are handled as
    // long double in these tests.
    EXPECT_DOUBLE_EQ(double(frame->SpeseTrasporto), 3.46);
    EXPECT_EQ(frame->EditTotale->text(), QStringLiteral("406,10")) << "the total with its decimals, as the list shows it";

    frame->MemoNote->setPlainText(QStringLiteral("l'ultima"));
    frame->EditCittaDest->setText(QStringLiteral("Sant'Elia"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    // Apostrophes are stored as acute accents, so the text read back differs from the text typed:
    // l'ultima becomes l´ultima.
    EXPECT_EQ(colonna(QStringLiteral("NOTE"), id), QStringLiteral("l´ultima"));
    EXPECT_EQ(colonna(QStringLiteral("CITTADEST"), id), QStringLiteral("Sant´Elia"));
    // The carrier was not touched after loading. It survives because the save writes back the
    // value the frame took from the note.
    EXPECT_EQ(colonna(QStringLiteral("VETTORE"), id), QStringLiteral("VT1"));
    EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE"), id), QStringLiteral("1000"));
}

// The customer's street, postcode and town stand apart on the header page.
TEST_F(TestataNote, TheAddressPartsStandApart)
{
    const qint64 id = nota(false, QStringLiteral("7"));
    sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Corso Buenos Aires 20', CAP = '20124', CITTA = 'Milano' "
                       "WHERE CODICE = '1000'"));
    ScriptedMessages m;
    apri(false);
    modifica(id);
    // The three labels are filled directly, so what is measured below is their layout and not the
    // loading of the customer.
    frame->StaticIndirizzo->setText(QStringLiteral("Corso Buenos Aires 20"));
    frame->StaticCap->setText(QStringLiteral("20124"));
    frame->StaticCitta->setText(QStringLiteral("Milano"));
    // Geometry is meaningful once the layout has run, which takes a size, a shown widget and a
    // pass through the event loop.
    frame->resize(1000, 600);
    frame->show();
    QApplication::processEvents();
    const QRect via = frame->StaticIndirizzo->geometry(), cap = frame->StaticCap->geometry(), citta = frame->StaticCitta->geometry();
    // QRect::right() is left + width - 1, so a difference of 8 leaves 7 free pixels. A label at 0
    // that is 100 wide has right() 99, and the next one may start at 107.
    EXPECT_GE(cap.left() - via.right(), 8);
    EXPECT_GE(citta.left() - cap.right(), 8);
}

// Insertion works on a row that already exists: the caller creates it and passes its id. The row
// is given a carrier and a port here to show that the save replaces them with the frame's empty
// values instead of keeping them.
TEST_F(TestataNote, InsertionStartsEmptyAndWritesUnfilledKeptValuesAsNull)
{
    const qint64 id = nota(false, QStringLiteral("3"));
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'VT1', PORTO = 'P1', OPERATORE = 5 WHERE ID = %1").arg(id));
    ScriptedMessages m;
    apri(false);
    // A leftover from earlier work on the same frame, which the start of an insertion has to
    // clear.
    frame->Vettore = QStringLiteral("rimasto");
    frame->SettaPerInserimento(QString::number(id));
    EXPECT_EQ(frame->EditID->text(), QString::number(id));
    EXPECT_EQ(frame->EditLinea->text(), QStringLiteral("DDT1"));
    EXPECT_EQ(frame->EditOperatore->text(), QStringLiteral("5"));
    EXPECT_EQ(frame->ComboTipoDoc->currentText(), QStringLiteral("DDTV")) << "the line's default type";
    EXPECT_TRUE(frame->Vettore.isEmpty());
    frame->EditCodiceCliente->setText(QStringLiteral("1000"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Inserimento));
    EXPECT_EQ(colonna(QStringLiteral("VETTORE"), id), QString());
    EXPECT_EQ(colonna(QStringLiteral("PORTO"), id), QString());
    EXPECT_EQ(colonna(QStringLiteral("OPERATORE"), id), QStringLiteral("5"));
}

// A refusal does not cut the checks short: one save reports the missing type, the duplicate number
// and the cost update, in that order, and still writes nothing.
TEST_F(TestataNote, NoTypeIsRefusedButTheDuplicateAndCostChecksStillRun)
{
    // Same number and year as the note in work but another customer, which is enough for a
    // duplicate on an outgoing line.
    notaDi(false, QStringLiteral("12"), QDate(2024, 3, 1), QStringLiteral("1001"));
    const qint64 id = nota(false, QStringLiteral("12"), QDate(2024, 7, 1));
    // With this setting on and P1 named as the port, a note with port P1 and carrier VT1 takes
    // over the carrier's costs of 10. Both settings are stored before the frame is opened.
    impostazione(QStringLiteral("AssCostiTraspAuto"), QStringLiteral("1"));
    impostazione(QStringLiteral("PortoCostiTraspAuto"), QStringLiteral("P1"));
    ScriptedMessages m;
    apri(false);
    modifica(id);
    // The entry at index 0 stands for no type. The selection handler is not run here.
    frame->ComboTipoDoc->setCurrentIndex(0);
    frame->Porto = QStringLiteral("P1");
    frame->Vettore = QStringLiteral("VT1");
    frame->MemoNote->setPlainText(QStringLiteral("nuove"));
    EXPECT_FALSE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(m.texts(), QStringList({kTipoMancante,
                                      QStringLiteral("Attenzione: esiste già un documento n° 12 per la linea DDT1 in data 01/03/2024"),
                                      QStringLiteral("Attenzione: aggiorno spese trasporto euro 10,00")}));
    // Type and notes are both unchanged in the archive, so the refused save did not write part of
    // the header.
    EXPECT_EQ(colonna(QStringLiteral("TIPODOCUMENTO"), id), QStringLiteral("DDTV"));
    EXPECT_EQ(colonna(QStringLiteral("NOTE"), id), QString());
}

TEST_F(TestataNote, KmMustBeAWholeNumber)
{
    const qint64 id = nota(false);
    ScriptedMessages m;
    // Vehicle handling is switched on for the tests that use the Km and vehicle fields.
    apri(false, true);
    modifica(id);
    // Shown so that the rejected field can take the focus that is checked below.
    frame->show();
    frame->EditKm->setText(QStringLiteral("12,5"));
    frame->MemoNote->setPlainText(QStringLiteral("nuove"));
    EXPECT_FALSE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Inserire un valore numerico valido per i Km")}));
    // focusWidget() on the frame gives the child that last received setFocus, so the check does
    // not depend on the window being active.
    EXPECT_EQ(frame->focusWidget(), frame->EditKm);
    EXPECT_EQ(colonna(QStringLiteral("NOTE"), id), QString());

    m.clear();
    frame->EditKm->setText(QStringLiteral("1250"));
    frame->EditCodiceVeicolo->setText(QStringLiteral("V1"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(colonna(QStringLiteral("KM"), id), QStringLiteral("1250"));
    EXPECT_EQ(colonna(QStringLiteral("CODICEVEICOLO"), id), QStringLiteral("V1"));
}

// The vehicle is compared with the customer typed in the frame, not the one stored. The row still
// holds 1000, the owner of V1, and the save is refused because the field says 1001.
TEST_F(TestataNote, VehicleOfAnotherCustomerIsRefused)
{
    const qint64 id = nota(false);
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1001', 'Bianchi')"));
    ScriptedMessages m;
    apri(false, true);
    modifica(id);
    frame->EditCodiceCliente->setText(QStringLiteral("1001"));
    frame->EditCodiceVeicolo->setText(QStringLiteral("V1"));
    EXPECT_FALSE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Attenzione: il veicolo è collegato ad un altro cliente")}));
    EXPECT_EQ(colonna(QStringLiteral("CODICEVEICOLO"), id), QString());
    // A code that names no vehicle is told as such.
    m.clear();
    frame->EditCodiceVeicolo->setText(QStringLiteral("V9"));
    EXPECT_FALSE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Attenzione: codice veicolo inesistente")}));
    EXPECT_EQ(colonna(QStringLiteral("CODICEVEICOLO"), id), QString());
}

TEST_F(TestataNote, TransportCostsBelowACentAreWrittenNull)
{
    const qint64 id = nota(false);
    ScriptedMessages m;
    apri(false);
    // The limit is one cent: 0.005 becomes NULL and is not rounded up to 0,01, while 0.01 itself
    // is kept. The stored amounts are read back with a decimal comma and without padding, so 12.5
    // gives "12,5".
    const struct {
        long double spese;
        const char* scritto;
    } casi[] = {{0.005L, ""}, {0.01L, "0,01"}, {12.5L, "12,5"}};
    for (const auto& c : casi) {
        // Starting the edit anew for each amount keeps the cases apart, as it reloads the frame
        // before the costs are set.
        modifica(id);
        frame->SpeseTrasporto = c.spese;
        EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
        EXPECT_EQ(colonna(QStringLiteral("SPESETRASPORTO"), id), QString::fromUtf8(c.scritto)) << double(c.spese);
    }
    EXPECT_TRUE(m.texts().isEmpty());
}

TEST_F(TestataNote, OperatorIsCheckedAgainstTheOperatorsWhenItMayChange)
{
    const qint64 id = nota(false);
    // Set before apri, so that the panel is already enabled when the frame has been initialised.
    impostazione(QStringLiteral("ConsentiCambioOp"), QStringLiteral("1"));
    ScriptedMessages m;
    apri(false);
    // isHidden() is the right question here: the frame is not shown, so isVisible() would be false
    // whatever the setting says.
    EXPECT_FALSE(frame->PanelOperatore->isHidden());
    // 7 is a number without an operator, x5 is not a number, and 5 is the operator that SetUp
    // inserts.
    const struct {
        const char* operatore;
        bool salvato;
    } casi[] = {{"7", false}, {"x5", false}, {"5", true}};
    for (const auto& c : casi) {
        m.clear();
        modifica(id);
        frame->EditOperatore->setText(QString::fromLatin1(c.operatore));
        EXPECT_EQ(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica), c.salvato) << c.operatore;
        EXPECT_EQ(m.contains(QStringLiteral("Attenzione: specificare un operatore valido")), !c.salvato) << c.operatore;
    }
    EXPECT_EQ(colonna(QStringLiteral("OPERATORE"), id), QStringLiteral("5"));
}

// One partner field serves both columns, and the type's kind decides where its code goes. A save
// also empties the column that does not apply: after DDTE has stored customer 1000, DDTF leaves
// the customer empty and puts 1000 under the supplier.
TEST_F(TestataNote, PartnerColumnsFollowTheTypesKind)
{
    const qint64 id = nota(false);
    ScriptedMessages m;
    apri(false);
    const struct {
        const char* tipo;
        const char *cliente, *fornitore;
    } casi[] = {{"DDTV", "1000", ""}, {"DDTE", "1000", ""}, {"DDTF", "", "1000"}, {"DDTX", "1000", "1000"}};
    for (const auto& c : casi) {
        modifica(id);
        scegliTipo(QString::fromLatin1(c.tipo));
        frame->EditCodiceCliente->setText(QStringLiteral("1000"));
        EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica)) << c.tipo;
        EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE"), id), QString::fromLatin1(c.cliente)) << c.tipo;
        EXPECT_EQ(colonna(QStringLiteral("CODICEFORNITORE"), id), QString::fromLatin1(c.fornitore)) << c.tipo;
        // The query still holds the row as it was read. Reopening it lets the next modifica start
        // from what was just saved.
        lista->close();
        lista->open();
    }
    // The supplier-kind type brought its default causal on the note that had none.
    EXPECT_EQ(colonna(QStringLiteral("CAUSALETRASPORTO"), id), QStringLiteral("RESO"));
    // Also proves that no question was asked: an empty causal is filled in silently, unlike a
    // different one.
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TestataNote, ADifferentCausalIsReplacedOnlyWhenTheUserAgrees)
{
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET CAUSALETRASPORTO = 'VENDITA' WHERE ID = %1").arg(id));
    apri(false);
    // The refusal comes first, so VENDITA is still stored when the second pass agrees to the
    // change. With the order reversed, the No case would not find VENDITA in the archive.
    const struct {
        int risposta;
        const char* causale;
    } casi[] = {{plat::mrNo, "VENDITA"}, {plat::mrYes, "RESO"}};
    for (const auto& c : casi) {
        // A new script per case, with the answer queued before the type is chosen, because
        // choosing DDTF is what may raise the question. find returns a position, and 0 means the
        // question was the first message.
        ScriptedMessages m;
        m.answer(c.risposta);
        modifica(id);
        scegliTipo(QStringLiteral("DDTF"));
        EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
        EXPECT_EQ(m.find(QStringLiteral("Cambiare la causale?")), 0);
        EXPECT_EQ(colonna(QStringLiteral("CAUSALETRASPORTO"), id), QString::fromLatin1(c.causale));
    }
}

// The database itself rejects the update here. A new note's row was created before the save, so a
// failure has to delete it or an empty note would stay behind; an edited note must keep its
// earlier content.
TEST_F(TestataNote, AFailedUpdateRemovesANewNoteAndLeavesAnEditedOne)
{
    const qint64 nuova = nota(false, QStringLiteral("1"));
    const qint64 vecchia = nota(false, QStringLiteral("2"));
    ScriptedMessages m;
    apri(false);
    const QString troppoLungo(20, QLatin1Char('9'));   // longer than the customer column

    frame->SettaPerInserimento(QString::number(nuova));
    frame->EditCodiceCliente->setText(troppoLungo);
    EXPECT_FALSE(frame->Memorizza(QString::number(nuova), TFrameDDTEdit2::Inserimento));
    // A hard assertion, since front() below is undefined on an empty list.
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_TRUE(m.shown().front().text.startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")));
    EXPECT_EQ(m.shown().front().type, plat::MsgType::Error);
    // The count is 0 although nota had inserted the row: the failed save removed it.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE ID = %1").arg(nuova)), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(fileErrore()));

    m.clear();
    modifica(vecchia);
    frame->EditCodiceCliente->setText(troppoLungo);
    frame->MemoNote->setPlainText(QStringLiteral("nuove"));
    EXPECT_FALSE(frame->Memorizza(QString::number(vecchia), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE"), vecchia), QStringLiteral("1000"));
    // The notes text was valid, yet it is not stored either; the failure of the customer code
    // holds back the whole edit.
    EXPECT_EQ(colonna(QStringLiteral("NOTE"), vecchia), QString());
}

TEST_F(TestataNote, DuplicateNumbersOfOutgoingNotes)
{
    // Number 12 of line DDT1 on 1 March 2024 for another customer, number
    // 13 in 2023; the note in work is dated 1 July 2024.
    notaDi(false, QStringLiteral("12"), QDate(2024, 3, 1), QStringLiteral("1001"));
    notaDi(false, QStringLiteral("13"), QDate(2023, 7, 1), QStringLiteral("1000"));
    const qint64 id = nota(false, QStringLiteral("1"), QDate(2024, 7, 1));
    ScriptedMessages m;
    apri(false);
    const QString perLinea = QStringLiteral("Attenzione: esiste già un documento n° 12 per la linea DDT1 in data 01/03/2024");
    // For a customer kind a number may be used once per line and year, whoever the customer is;
    // for a supplier kind it clashes on the same date. So 12 dated 1 July is blocked for DDTV by
    // the note of 1 March, but passes for DDTF.
    const struct {
        const char *nome, *tipo, *data, *numero;
        bool bloccato;
        QString messaggio;
    } casi[] = {
        {"customer kind: any note of the year", "DDTV", "01/07/2024", "12", true, perLinea},
        {"customer kind: another year", "DDTV", "01/07/2024", "13", false, QString()},
        {"supplier kind: another date", "DDTF", "01/07/2024", "12", false, QString()},
        {"supplier kind: the same date", "DDTF", "01/03/2024", "12", true,
         QStringLiteral("Attenzione: esiste già un documento n° 12 in data 01/03/2024")},
        {"the note itself", "DDTV", "01/07/2024", "1", false, QString()},
    };
    modifica(id);
    for (const auto& c : casi) {
        m.clear();
        // The partner kind is not an argument of the check. It comes from the type selected in the
        // frame, so this has to precede the call.
        scegliTipo(QString::fromLatin1(c.tipo));
        // Passing the note's own id keeps it from counting as its own duplicate, as the last case
        // shows with number 1 on its own date.
        EXPECT_EQ(frame->VerificaDuplicazioneDoc(QString::fromLatin1(c.data), QString::fromLatin1(c.numero),
                                                 QStringLiteral("DDT1"), QString::number(id)),
                  c.bloccato)
            << c.nome;
        EXPECT_EQ(m.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList({c.messaggio})) << c.nome;
    }
}

// Suppliers number their own notes, so the same number from two of them is no clash. The supplier
// comes from the note loaded in the frame, here 2000.
TEST_F(TestataNote, DuplicateNumbersOfIncomingNotesCountTheSameSupplierOnly)
{
    sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('2001', 'Altri Srl')"));
    notaDi(true, QStringLiteral("12"), QDate(2024, 3, 1), QStringLiteral("2000"));
    notaDi(true, QStringLiteral("14"), QDate(2024, 3, 1), QStringLiteral("2001"));
    const qint64 id = nota(true, QStringLiteral("1"), QDate(2024, 7, 1));
    ScriptedMessages m;
    apri(true);
    modifica(id);
    // An equal date is reported first, with the short message. A match in the same year but on
    // another date gives the message that names the line.
    const struct {
        const char *nome, *data, *numero;
        bool bloccato;
        QString messaggio;
    } casi[] = {
        {"same supplier and date", "01/03/2024", "12", true,
         QStringLiteral("Attenzione: esiste già un documento n° 12 in data 01/03/2024")},
        {"same supplier, same year", "01/07/2024", "12", true,
         QStringLiteral("Attenzione: esiste già un documento n° 12 per la linea DCAR1 in data 01/03/2024")},
        {"another supplier", "01/03/2024", "14", false, QString()},
    };
    for (const auto& c : casi) {
        m.clear();
        EXPECT_EQ(frame->VerificaDuplicazioneDoc(QString::fromLatin1(c.data), QString::fromLatin1(c.numero),
                                                 QStringLiteral("DCAR1"), QString::number(id)),
                  c.bloccato)
            << c.nome;
        EXPECT_EQ(m.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList({c.messaggio})) << c.nome;
    }
}

TEST_F(TestataNote, SoftDuplicateModeWarnsAndSaves)
{
    notaDi(false, QStringLiteral("12"), QDate(2024, 3, 1), QStringLiteral("1001"));
    const qint64 id = nota(false, QStringLiteral("12"), QDate(2024, 7, 1));
    // This flag on the line turns the duplicate from a refusal into a warning: the message is the
    // same as without it, but the save goes on.
    sql(QStringLiteral("UPDATE LINEE SET NOVALIDAZDUPLICAZNUM = 1 WHERE NOME = 'DDT1'"));
    ScriptedMessages m;
    apri(false);
    modifica(id);
    frame->MemoNote->setPlainText(QStringLiteral("salvate"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(m.texts(),
              QStringList({QStringLiteral("Attenzione: esiste già un documento n° 12 per la linea DDT1 in data 01/03/2024")}));
    EXPECT_EQ(colonna(QStringLiteral("NOTE"), id), QStringLiteral("salvate"));
}

// A number of the expected form passes silently. Any other raises a question, and the user's
// answer becomes the result of the check, so Yes lets 12A through.
TEST_F(TestataNote, NumberFormatFollowsTheLinesDigits)
{
    const qint64 id = nota(false, QStringLiteral("1"));
    const QString domanda = QStringLiteral("Attenzione: la linea corrente prevede 4 cifre per il numero documento.") +
                            QLatin1Char('\n') + QStringLiteral("Continuare lo stesso?");
    apri(false);
    modifica(id);
    const QString sId = QString::number(id);
    {
        ScriptedMessages m;
        EXPECT_TRUE(frame->VerificaRegolaritaDataNumeroDoc(QStringLiteral("01/07/2024"), QStringLiteral("0012"),
                                                           QStringLiteral("DDT1"), sId));
        EXPECT_TRUE(m.texts().isEmpty());
    }
    // Both answers go through the same call, showing that the result follows the user and not the
    // number.
    for (const int risposta : {int(plat::mrNo), int(plat::mrYes)}) {
        ScriptedMessages m;
        m.answer(risposta);
        EXPECT_EQ(frame->VerificaRegolaritaDataNumeroDoc(QStringLiteral("01/07/2024"), QStringLiteral("12A"),
                                                         QStringLiteral("DDT1"), sId),
                  risposta == plat::mrYes);
        EXPECT_EQ(m.texts(), QStringList({domanda}));
        EXPECT_EQ(m.shown().front().buttons, plat::mbYesNo);
    }
}

// Zero and NULL digits mean different things: 0 switches the check off, NULL falls back to 4. So
// 12 is questioned on DDT1, while 12A passes on DDT0 without a message.
TEST_F(TestataNote, NumberFormatCheckOffOrDefaultedByTheLine)
{
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('DDT0', 'DDT', 0)"));
    sql(QStringLiteral("UPDATE LINEE SET NCIFRENUMDOC = NULL WHERE NOME = 'DDT1'"));
    const qint64 id = nota(false, QStringLiteral("1"));
    apri(false);
    modifica(id);
    ScriptedMessages m;
    // No is queued so that a question, if asked, shows up as a false result.
    m.answer(plat::mrNo);
    EXPECT_FALSE(frame->VerificaRegolaritaDataNumeroDoc(QStringLiteral("01/07/2024"), QStringLiteral("12"),
                                                        QStringLiteral("DDT1"), QString::number(id)))
        << "a line without a count expects 4 digits";
    EXPECT_EQ(m.find(QStringLiteral("prevede 4 cifre")), 0);
    m.clear();
    // The line is changed in the field as well as in the argument, so that the two agree.
    frame->EditLinea->setText(QStringLiteral("DDT0"));
    EXPECT_TRUE(frame->VerificaRegolaritaDataNumeroDoc(QStringLiteral("01/07/2024"), QStringLiteral("12A"),
                                                       QStringLiteral("DDT0"), QString::number(id)));
    EXPECT_TRUE(m.texts().isEmpty());
}

// Covers the route through the dialog: the duplicate check runs on its OK button, and accepted
// values go to the header fields, not to the archive.
TEST_F(TestataNote, DateAndNumberDialogKeepsADuplicateOpenAndHandsBackAnAcceptedOne)
{
    notaDi(false, QStringLiteral("0012"), QDate(2024, 3, 1), QStringLiteral("1001"));
    const qint64 id = nota(false, QStringLiteral("0001"), QDate(2024, 7, 1));
    apri(false);
    modifica(id);
    ScriptedMessages m;
    QStringList esiti;
    // The driver must exist before the button is clicked, because the click does not return until
    // the dialog closes. The callback acts as the user in the meantime. Casting to a reference
    // throws if another form opens.
    plat::ModalDriver driver([&](plat::Form& f) {
        auto& d = dynamic_cast<TCambioDataNumDocForm&>(f);
        EXPECT_EQ(d.EditNumeroDoc->text(), QStringLiteral("0001"));
        d.EditDataDoc->setText(QStringLiteral("05/07/2024"));
        d.EditNumeroDoc->setText(QStringLiteral("0012"));
        // 0012 is taken by the note of 1 March in the same year. The result stays mrNone, which
        // leaves the dialog open for another attempt; 0013 is free and gives mrOk.
        d.ButtonOkClick();
        esiti << QString::number(d.modalResult());
        d.EditNumeroDoc->setText(QStringLiteral("0013"));
        d.ButtonOkClick();
        esiti << QString::number(d.modalResult());
    });
    frame->ButtonDataDocumentoClick();
    EXPECT_EQ(esiti, QStringList({QString::number(plat::mrNone), QString::number(plat::mrOk)}));
    // A single message also shows that 0013, having the 4 digits of the line, raised no question
    // about its format.
    EXPECT_EQ(m.texts(),
              QStringList({QStringLiteral("Attenzione: esiste già un documento n° 0012 per la linea DDT1 in data 01/03/2024")}));
    EXPECT_EQ(frame->EditDataDocumento->text(), QStringLiteral("05/07/2024"));
    EXPECT_EQ(frame->EditNDocumento->text(), QStringLiteral("0013"));
    EXPECT_EQ(colonna(QStringLiteral("NDOCUMENTO"), id), QStringLiteral("0001")) << "written only by the save";
}
