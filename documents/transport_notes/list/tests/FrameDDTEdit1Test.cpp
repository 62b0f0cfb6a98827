/*
 * Runs the transport-note list frame against a test archive and checks its SELECT, filters,
 * decoders, total to pay, notes commands, paste and QR code. A test usually writes its rows with
 * SQL, opens the frame through apri, moves to a note with vaiA and calls the slot or command
 * directly, then reads the controls, the list query or the stored row. ScriptedMessages collects
 * the message boxes and ModalDriver answers the dialogs, so nothing waits for a user. Tests that
 * need a second frame reset the first one, after which references to the old frame must not be
 * used.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <memory>

#include "documents/core/dialogs/ViewQRCode.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/ListaDocumenti.h"

using namespace warf;

namespace {

// The frame of the kind on the user's context; `linea` is the data
// module's current line of the kind.
class ListaNote : public testing_support::ListaDocumenti<TFrameDDTEdit1> {
protected:
    // Opens the frame the way the editor does: the kind, the vehicle flag and the current line are
    // set in the callback. The line goes into the data module's field for that kind, because the
    // frame picks its starting line from there; `chi` selects the user.
    TFrameDDTEdit1& apri(bool carico, const QString& linea, bool veicoli = false, int chi = 0)
    {
        return apriFrame(chi, [&](TFrameDDTEdit1& f, TDataModuleLert& d) {
            (carico ? d.UltimaLineaDDTCar : d.UltimaLineaDDT) = linea;
            f.ModoCarico = carico;
            f.GestioneVeicoli = veicoli;
        });
    }
};

// ---------------------------------------------------------------- list SELECT

TEST_F(ListaNote, SelectCarriesTheColumnsOfEachKind)
{
    // The list needs a row here, since RAGSOC is read from the current note further down.
    nota(false);
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"), true);
    ASSERT_TRUE(lista->active());
    const QStringList uscita = lista->fieldNames();
    for (const char* c : {"ID", "RAGSOC", "TOTALEIMPONIBILE", "CODICEVEICOLO", "KM", "CODICEEMITTENTE", "SERDOC",
                          "DATAPARTENZAMERCE", "STATUS_SPEDIZ", "TRASPORTO_TELEFONO", "LINEA_DOC_CREANTE"})
        EXPECT_TRUE(uscita.contains(QLatin1String(c))) << c;
    // Sender and recipient exclude each other: outgoing lists carry CODICEEMITTENTE, incoming ones
    // CODICEDESTINATARIO, and both halves of the test check the absent one.
    EXPECT_FALSE(uscita.contains(QStringLiteral("CODICEDESTINATARIO")));
    EXPECT_EQ(lista->fieldByName(QStringLiteral("RAGSOC")).asString(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(f.TabellaTestataDDT, QStringLiteral("DDT"));

    // The kind is fixed when the frame is set up, so the incoming list needs a new frame. The
    // reference `f` is dead from here on, which is why the last checks go through `frame`.
    frame.reset();
    nota(true);
    apri(true, QStringLiteral("DCAR1"));
    const QStringList carico = lista->fieldNames();
    for (const char* c : {"CODICEDESTINATARIO", "DATAARRIVOMERCE", "SERDOC", "PROTOCOLLOESAGENZIAENTRATE"})
        EXPECT_TRUE(carico.contains(QLatin1String(c))) << c;
    for (const char* c : {"CODICEEMITTENTE", "STATUS_SPEDIZ", "KM"}) EXPECT_FALSE(carico.contains(QLatin1String(c))) << c;
    EXPECT_EQ(frame->ButtonScaricaMagazzino->text(), QStringLiteral("Car. Mag."));
    EXPECT_EQ(frame->ButtonClientiConOrdini->text(), QStringLiteral("For. con &Ord."));
}

TEST_F(ListaNote, LineFilterAndTheEmptyEntryForAllLines)
{
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('DDT2', 'DDT', 'DDTV')"));
    const qint64 a = nota(false);
    const qint64 b = nota(false, QStringLiteral("2"));
    // Both notes start on DDT1; moving the second to DDT2 gives each line exactly one note, so a
    // wrong filter shows up as a missing or an extra ID.
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT2' WHERE ID = %1").arg(b));

    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    EXPECT_EQ(f.ComboLinea->currentText(), QStringLiteral("DDT1"));
    // The empty entry comes first and means no type filter, so index 1 below is DDTV.
    EXPECT_EQ(voci(f.ComboTipoDoc), (QStringList{QString(), QStringLiteral("DDTV")}));
    EXPECT_EQ(elencati(), QStringList{QString::number(a)});

    // A type of the line narrows the list; the data module remembers it.
    f.ComboTipoDoc->setCurrentIndex(1);
    // Setting the index from code does not emit QComboBox's activated signal, so the test calls
    // the selection handler itself.
    f.ComboTipoDocSelect();
    EXPECT_EQ(dm->TipoDocCorrente, QStringLiteral("DDTV"));
    EXPECT_EQ(f.LabelTipoDoc->text(), QStringLiteral("DDT di vendita"));
    EXPECT_EQ(elencati(), QStringList{QString::number(a)});

    // Types belong to a line: with the empty line chosen the type combo loses even its empty
    // entry, and the type's description is cleared with it.
    f.ComboLinea->setCurrentIndex(f.ComboLinea->findText(QString()));
    f.ComboLineaSelect();
    EXPECT_EQ(dm->UltimaLineaDDT, QString());
    EXPECT_EQ(f.ComboTipoDoc->count(), 0);
    EXPECT_EQ(f.LabelTipoDoc->text(), QString());
    EXPECT_EQ(elencati(), (QStringList{QString::number(a), QString::number(b)}));

    f.ComboLinea->setCurrentIndex(f.ComboLinea->findText(QStringLiteral("DDT2")));
    f.ComboLineaSelect();
    EXPECT_EQ(dm->UltimaLineaDDT, QStringLiteral("DDT2"));
    EXPECT_EQ(elencati(), QStringList{QString::number(b)});
}

TEST_F(ListaNote, EmptyLineEntryOnlyForUsersWithoutExcludedLines)
{
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('DDT2', 'DDT', 'DDTV')"));
    const qint64 visibile = nota(false);
    const qint64 esclusa = nota(false, QStringLiteral("2"));
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT2' WHERE ID = %1").arg(esclusa));
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    // The first user has no excluded line, so the combo offers the empty entry ahead of the two
    // lines.
    EXPECT_EQ(voci(f.ComboLinea), (QStringList{QString(), QStringLiteral("DDT1"), QStringLiteral("DDT2")}));

    frame.reset();
    // The exclusion is stored for the second user alone. Without an empty entry this user cannot
    // ask for all lines, which would include the barred one.
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('DDT2', '%1')").arg(secondoUtente));
    TFrameDDTEdit1& g = apri(false, QStringLiteral("DDT2"), false, secondoUtente);
    EXPECT_EQ(voci(g.ComboLinea), QStringList{QStringLiteral("DDT1")});
    // The current line is barred: none is selected, and the list still
    // shows none of the barred line's notes.
    EXPECT_EQ(g.ComboLinea->currentIndex(), -1);
    // The frame was opened on DDT2, so an empty value here shows that the barred line was also
    // dropped from the data module and will not be offered again as the current one.
    EXPECT_EQ(dm->UltimaLineaDDT, QString());
    EXPECT_EQ(elencati(), QStringList{QString::number(visibile)});

    // The barred user's exclusion does not touch the incoming lines.
    frame.reset();
    // DDT2 is an outgoing line. None of the incoming lines is barred to this user, so the empty
    // entry is back.
    TFrameDDTEdit1& h = apri(true, QStringLiteral("DCAR1"), false, secondoUtente);
    EXPECT_EQ(voci(h.ComboLinea), (QStringList{QString(), QStringLiteral("DCAR1")}));
}

// ---------------------------------------------------------------- partner kind

TEST_F(ListaNote, PartnerKindComesFromTheTypesOfTheSelectedLine)
{
    const qint64 id = nota(true);
    TFrameDDTEdit1& f = apri(true, QStringLiteral("DCAR1"));
    // Moving to the note makes it the current one; the partner kind is worked out from its type,
    // and captions and code field follow.
    vaiA(id);
    EXPECT_EQ(f.TipoCliForCorrente(), QStringLiteral("F"));
    EXPECT_EQ(f.ButtonCodiceCliente->text(), QStringLiteral("Fornitore"));
    EXPECT_EQ(f.ButtonConsultaCli->text(), QStringLiteral("&2.Consulta for."));
    EXPECT_EQ(f.EditCodiceCliente->text(), QStringLiteral("2000"));

    // With all lines listed no type is known: a customer note.
    f.ComboLinea->setCurrentIndex(f.ComboLinea->findText(QString()));
    // Choosing all lines empties the type combo, so the look-up has no types to search and falls
    // back to "C", even though the note is an incoming one with a supplier.
    f.ComboLineaSelect();
    vaiA(id);
    EXPECT_EQ(f.TipoCliForCorrente(), QStringLiteral("C"));
    // Called by hand so that the captions and the bound field are brought in line with the kind
    // just checked.
    f.SettaggioCliFor();
    EXPECT_EQ(f.ButtonCodiceCliente->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.EditCodiceCliente->dataField(), QStringLiteral("CODICECLIENTE"));
}

TEST_F(ListaNote, TypeMissingFromTheLineIsACustomerNote)
{
    const qint64 id = nota(true);
    // ALTRO is not among the types of DCAR1, so the fallback to "C" applies although the line
    // itself is selected.
    sql(QStringLiteral("UPDATE DDTCAR SET TIPODOCUMENTO = 'ALTRO' WHERE ID = %1").arg(id));
    TFrameDDTEdit1& f = apri(true, QStringLiteral("DCAR1"));
    vaiA(id);
    EXPECT_EQ(f.TipoCliForCorrente(), QStringLiteral("C"));
    EXPECT_EQ(f.ButtonConsultaCli->text(), QStringLiteral("&2.Consulta cl."));
}

TEST_F(ListaNote, CustomerDecoderTakesBlockAndNoticeFromTheInvoiceHolder)
{
    // The holder 1001 is blocked and customer 1000 is not. The address and city differ as well, so
    // the checks can tell whose data each label shows.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, CITTA, BLOCCO) "
                       "VALUES ('1001', 'Capogruppo Srl', 'Via Roma', '', 'Milano', '1')"));
    sql(QStringLiteral("UPDATE CLIENTI SET INTESTATARIOFATTURA = '1001', BLOCCO = '0', INDIRIZZO = 'Via Po', "
                       "NUMEROCIVICO = '7', CITTA = 'Torino' WHERE CODICE = '1000'"));
    const qint64 id = nota(false);
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    vaiA(id);
    // The slot is called directly instead of waiting for the 400 ms timer.
    f.TimerCodiceClienteTimer();
    EXPECT_EQ(f.LabelRagSoc->text(), QStringLiteral("Rossi Spa"));
    // Street and number are joined with a comma, and the name and address stay the customer's own;
    // the block alone comes from the holder.
    EXPECT_EQ(f.LabelIndirizzo->text(), QStringLiteral("Via Po, 7"));
    EXPECT_EQ(f.LabelCitta->text(), QStringLiteral("Torino"));
    EXPECT_EQ(f.LabelSegnalazione->text(), QStringLiteral("Cliente bloccato"));

    // A holder with only a notice: the customer's own notice wins over it.
    frame.reset();
    // The block has to be lifted first, so that the label can show the notice instead of "Cliente
    // bloccato". Customer 1000 has no notice yet, so the holder's text appears.
    sql(QStringLiteral("UPDATE CLIENTI SET BLOCCO = '0', SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'del gruppo' "
                       "WHERE CODICE = '1001'"));
    TFrameDDTEdit1& g = apri(false, QStringLiteral("DDT1"));
    vaiA(id);
    g.TimerCodiceClienteTimer();
    EXPECT_EQ(g.LabelSegnalazione->text(), QStringLiteral("Segnalazione: del gruppo"));

    frame.reset();
    // Now both have a notice, "propria" on the customer and "del gruppo" on the holder, and the
    // customer's must be the one shown.
    sql(QStringLiteral("UPDATE CLIENTI SET SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'propria' WHERE CODICE = '1000'"));
    TFrameDDTEdit1& h = apri(false, QStringLiteral("DDT1"));
    vaiA(id);
    h.TimerCodiceClienteTimer();
    EXPECT_EQ(h.LabelSegnalazione->text(), QStringLiteral("Segnalazione: propria"));

    // What changed after the frame was set up shows on the next look-up.
    sql(QStringLiteral("UPDATE CLIENTI SET RAGSOC = 'Rossi Nuova Spa' WHERE CODICE = '1000'"));
    // The same frame is asked again: the decoder has to read the customer anew and not repeat what
    // it found the first time.
    h.TimerCodiceClienteTimer();
    EXPECT_EQ(h.LabelRagSoc->text(), QStringLiteral("Rossi Nuova Spa"));
}

TEST_F(ListaNote, VehicleDecoderReadsTheVehicleByItsCode)
{
    sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, MARCA, TARGA) VALUES ('V1', 'Fiat', 'AB123CD')"));
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET CODICEVEICOLO = 'V1' WHERE ID = ") + QString::number(id));
    // The vehicle flag is on, as in the first test, so the list carries the vehicle columns that
    // the decoder starts from.
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"), true);
    vaiA(id);
    f.TimerVeicoloTimer();
    EXPECT_EQ(f.LabelVeicolo->text(), QStringLiteral("Fiat AB123CD"));
}

TEST_F(ListaNote, TheSenderOfALineThatShowsOneIsReadAndDecodedOnceItsPanelShows)
{
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('E1', 'Emittente Srl')"));
    // ESPONIEMITTENTE makes the line show the sender, and person type C sends the decoder to
    // CLIENTI, where E1 was just inserted.
    sql(QStringLiteral("UPDATE LINEE SET ESPONIEMITTENTE = 1, TIPOPERSONAEMITTENTE = 'C' WHERE NOME = 'DDT1'"));
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET CODICEEMITTENTE = 'E1' WHERE ID = ") + QString::number(id));
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    vaiA(id);
    // isHidden reports the panel's own state, while isVisible would also need its parent window to
    // be on screen.
    ASSERT_FALSE(f.PanelEmittDest->isHidden());
    EXPECT_EQ(f.ButtonEmittDest->text(), QStringLiteral("Emittente"));
    EXPECT_EQ(f.EditEmittDest->text(), QStringLiteral("E1"));
    f.TimerEmittDestTimer();
    EXPECT_EQ(f.MemoEmittDest->toPlainText(), QStringLiteral("Emittente Srl"));
}

// ---------------------------------------------------------------- total to pay

TEST_F(ListaNote, TotalToPayTaxesTheChargesAtTheHighestRate)
{
    // Code 10 is added for the first case; 22 and 4 are used without an insert, so the archive has
    // to bring them.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')"));
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, int>> righe;   // amount, VAT code
        double trasporto, imballo;
        long double atteso;
        const char* testo;
    };
    // First case: 100 at 10 percent gives 110, 100 at 22 percent gives 122, and the transport of
    // 10 at the higher rate gives 12.2, in all 244.2. Third case: 244 + 104 + 24.4 = 372.4. With
    // no rows there is no rate to apply, so 10 + 5 stays 15.
    const Caso casi[] = {
        {"10 and 22 percent, charges taxed at 22", {{100, 10}, {100, 22}}, 10, 0, 244.2L, "244,2"},
        {"no rows: the charges alone", {}, 10, 5, 15, "15"},
        {"22 and 4 percent with transport", {{200, 22}, {100, 4}}, 20, 0, 372.4L, "372,4"},
        {"a row without VAT code counts untaxed", {{50, 0}}, 0, 0, 50, "50"},
    };
    // Holds the IDs in the order of `casi`, so that the same index finds a case and its note in
    // the second loop.
    std::vector<qint64> ids;
    for (const Caso& c : casi) {
        const qint64 id = nota(false);
        // Row numbers start again at 1 for each note.
        int n = 0;
        for (const auto& [importo, iva] : c.righe) riga(false, id, ++n, QStringLiteral("ART1"), QStringLiteral("x"), 1, importo, iva);
        sql(QStringLiteral("UPDATE DDT SET SPESETRASPORTO = %1, SPESEIMBALLO = %2 WHERE ID = %3")
                .arg(c.trasporto)
                .arg(c.imballo)
                .arg(id));
        ids.push_back(id);
    }
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(casi[i].nome);
        vaiA(ids[i]);
        EXPECT_DOUBLE_EQ(double(f.CalcolaTotaleDaPagare()), double(casi[i].atteso));
        // Declared inside the loop, so each round starts with no messages and can expect exactly
        // one.
        plat::ScriptedMessages msg;
        f.MostraTotaleDaPagareClick();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Totale da pagare: ") + QLatin1String(casi[i].testo)});
    }
}

TEST_F(ListaNote, TotalToPayOnAnEmptyListWarns)
{
    // No note was inserted, so there is no current row: both commands must stop with the warning,
    // one message each.
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    plat::ScriptedMessages msg;
    f.MostraTotaleDaPagareClick();
    f.RiportaTotaleNoteClick();
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("La tabella è vuota"), QStringLiteral("La tabella è vuota")}));
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
}

TEST_F(ListaNote, TotalGoesIntoTheNotesAfterOneCarriageReturn)
{
    const qint64 conNote = nota(false);
    riga(false, conNote, 1, QStringLiteral("ART1"), QStringLiteral("x"), 1, 200, 22);
    riga(false, conNote, 2, QStringLiteral("ART1"), QStringLiteral("y"), 1, 100, 4);
    // The rows and the transport match the third case of the total test, so the expected text is
    // again 372,4.
    sql(QStringLiteral("UPDATE DDT SET SPESETRASPORTO = 20, NOTE = 'Consegna al piano' WHERE ID = %1").arg(conNote));
    const qint64 senzaNote = nota(false, QStringLiteral("2"));
    // Two pieces at 50 make 100, and 22 percent on top makes 122: the amount passed to `riga` is
    // the price of one piece.
    riga(false, senzaNote, 1, QStringLiteral("ART1"), QStringLiteral("x"), 2, 50, 22);

    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    plat::ScriptedMessages msg;
    vaiA(conNote);
    f.RiportaTotaleNoteClick();
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM DDT WHERE ID = %1").arg(conNote)),
              QStringLiteral("Consegna al piano\rTotale da pagare: 372,4"));
    // The list was reopened on the note.
    EXPECT_EQ(lista->fieldByName(QStringLiteral("ID")).asString(), QString::number(conNote));

    // The company's phrase, a blank added after it.
    frame.reset();
    // Replaces the default "Totale da pagare: ". The phrase is stored without a trailing blank, so
    // the one before 122 comes from the command.
    impostazione(QStringLiteral("FraseNoteBolle"), QStringLiteral("Da pagare"));
    TFrameDDTEdit1& g = apri(false, QStringLiteral("DDT1"));
    vaiA(senzaNote);
    g.RiportaTotaleNoteClick();
    // This note had no text, so no carriage return comes before the phrase.
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM DDT WHERE ID = %1").arg(senzaNote)), QStringLiteral("Da pagare 122"));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ListaNote, FailedNotesUpdateLeavesErroreSqlAndTheNoteUnchanged)
{
    // Created first, so that Errore.sql is written to a temporary state directory and a file found
    // there comes from this test.
    testing_support::TempStateHome stato;
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET NOTE = 'Prima' WHERE ID = %1").arg(id));
    sql(QStringLiteral("CREATE EXCEPTION E_NOTE_BLOCCATE 'note bloccate'"));
    // The trigger refuses every update of DDT, so the starting note text has to be stored before
    // it exists.
    sql(QStringLiteral("CREATE TRIGGER T_NOTE_BLOCCATE FOR DDT BEFORE UPDATE AS BEGIN EXCEPTION E_NOTE_BLOCCATE; END"));
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    vaiA(id);
    const QString file = stato.file(QStringLiteral("Errore.sql"));
    plat::ScriptedMessages msg;
    f.RiportaTotaleNoteClick();
    // An assertion, not an expectation, because the lines below index the first message.
    ASSERT_EQ(msg.shown().size(), 1u);
    // The message names the failure and gives the engine's text after it.
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno durante il salvataggio delle note")))
        << msg.texts()[0].toStdString();
    EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("note bloccate"))) << msg.texts()[0].toStdString();
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    ASSERT_TRUE(QFile::exists(file));
    QFile testo(file);
    ASSERT_TRUE(testo.open(QIODevice::ReadOnly));
    const QString scritto = QString::fromUtf8(testo.readAll());
    EXPECT_TRUE(scritto.contains(QStringLiteral("UPDATE DDT SET NOTE = :NOTE WHERE ID = :ID"))) << scritto.toStdString();
    // The log keeps the value that could not be saved, old text included. The total is 0 because
    // the note has neither rows nor charges.
    EXPECT_TRUE(scritto.contains(QStringLiteral("Prima\rTotale da pagare: 0"))) << scritto.toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT NOTE FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("Prima"));
}

TEST_F(ListaNote, NotesPhraseIsAskedAndStoredWithAcuteAccents)
{
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    plat::ScriptedMessages msg;
    QString testo;
    {
        // The callback answers each modal form opened in this block. It captures `testo` by
        // reference, so the value assigned before each click is the one typed in.
        plat::ModalDriver d([&](plat::Form& form) {
            auto* q = form.findChild<QLineEdit*>();
            ASSERT_NE(q, nullptr);
            q->setText(testo);
            form.setModalResult(plat::mrOk);
        });
        // An empty phrase confirmed with OK is refused with a message; the second round shows that
        // a real one is accepted.
        testo.clear();
        f.ImpostaFraseNoteClick();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Impostare una frase")});
        testo = QStringLiteral("L'importo è");
        f.ImpostaFraseNoteClick();
        EXPECT_EQ(d.captions().value(0), QStringLiteral("Frase da riportare nelle note"));
    }
    // The apostrophe is stored as an acute accent, while the accented letter passes unchanged.
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'FraseNoteBolle'")), QStringLiteral("L´importo è"));
}

// ---------------------------------------------------------------- copy and paste

TEST_F(ListaNote, PasteWithTodaysNumberNeedsLineAndType)
{
    // With this setting the paste gives the copy today's number, which is why a line and a type
    // are required.
    impostazione(QStringLiteral("TipoDuplicazioneDoc"), QStringLiteral("1"));
    TFrameDDTEdit1& f = apri(false, QStringLiteral("DDT1"));
    plat::ScriptedMessages msg;
    // DDT1 is selected but the type combo stands on its empty entry, so the type is the one thing
    // missing.
    f.IncollaDDTClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("È necessario indicare il tipo documento")});
    msg.clear();
    f.ComboLinea->setCurrentIndex(f.ComboLinea->findText(QString()));
    f.ComboLineaSelect();
    // Now both line and type are missing, and a single message is expected: the line is checked
    // first and ends the command.
    f.IncollaDDTClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("È necessario indicare la linea")});
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
}

// ---------------------------------------------------------------- QR code

TEST_F(ListaNote, QrCodeChecksTheSerialCodeOfTheNote)
{
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('A', 'DDT', 'DDTV')"));
    // Inserts the note with a chosen ID, because the expected serial code is built from it. A null
    // string is written as NULL and an empty one as '', so the two can be told apart.
    auto notaA = [&](qint64 id, const QString& serDoc) {
        sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SERDOC) "
                           "VALUES (%1, 'A', '07/01/2024', 'DDTV', '1000', %2)")
                .arg(id)
                .arg(serDoc.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + serDoc + QLatin1Char('\'')));
    };
    const std::vector<testing_support::TCasoSerDoc> casi = testing_support::CasiSerDoc(QStringLiteral("A"));
    for (const auto& c : casi) notaA(c.Id, c.SerDoc);
    // Five digits are a minimum, not a width: a six-digit ID is kept whole.
    EXPECT_EQ(TFrameDDTEdit1::SerDocAtteso(QStringLiteral("A"), 123456), QStringLiteral("A123456"));

    TFrameDDTEdit1& f = apri(false, QStringLiteral("A"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.Id);
        vaiA(c.Id);
        plat::ScriptedMessages msg;
        // Reset in each round, so a dialog seen for an earlier case cannot satisfy the check of a
        // later one. The key is copied inside the callback, while the form certainly exists.
        TViewQRCodeForm* qr = nullptr;
        QString chiave;
        plat::ModalDriver d([&](plat::Form& form) {
            qr = qobject_cast<TViewQRCodeForm*>(&form);
            if (qr) chiave = qr->ChiaveIniExp;
            form.setModalResult(plat::mrOk);
        });
        f.ImageQRCodeClick();
        // An empty Avviso marks a case whose code is accepted. In the others the warning must come
        // instead of the dialog, hence no driven form.
        if (!c.Avviso.isEmpty()) {
            EXPECT_EQ(msg.texts(), QStringList{c.Avviso});
            EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
            EXPECT_EQ(d.driven(), 0);
        } else {
            EXPECT_TRUE(msg.texts().isEmpty());
            EXPECT_EQ(d.driven(), 1);
            EXPECT_NE(qr, nullptr);
            // The settings key ends in the header table's name, DDT for outgoing notes.
            EXPECT_EQ(chiave, QStringLiteral("ViewQRCodeIniExp_DDT"));
        }
    }

    // No note at all.
    f.ComboLinea->setCurrentIndex(f.ComboLinea->findText(QStringLiteral("DDT1")));
    // All notes of this test are on line A, so DDT1 gives an empty list with no current note.
    f.ComboLineaSelect();
    plat::ScriptedMessages msg;
    f.ImageQRCodeClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Selezionare un documento")});
}

} // namespace
