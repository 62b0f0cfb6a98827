#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/core/Schermate.h"

using namespace warf;
using plat::ScriptedMessages;

namespace {

// Runs the event loop for a while, so that the frame's decoding timers fire.
// A register opener standing in for a look-up window: records the requests
// and answers with the code given (none when empty); removed at the end.
class FinestraFinta {
public:
    // colonna is the key under which the chosen code goes back in Valori; it must be the one the
    // frame reads for that window, CODICE for partners and CODICEVEICOLO for vehicles.
    FinestraFinta(const QString& nome, const QString& colonna, const QString& scelto) : nome_(nome)
    {
        // The opener keeps a pointer to this object, so the object must stay at its address as
        // long as the registration lasts. colonna and scelto are copied into it, since the
        // caller's temporaries are gone by the time a window is requested.
        RegistraApertura(nome, [this, colonna, scelto](TRichiestaApertura& r) {
            modi << r.Modo;
            codici << r.Codice;
            // With an empty scelto the request comes back unchosen and Valori is left untouched,
            // like a window closed without a choice.
            r.Scelto = !scelto.isEmpty();
            if (r.Scelto) r.Valori[colonna] = scelto;
        });
    }
    ~FinestraFinta() { RegistraApertura(nome_, {}); }
    // Both lists grow by one entry at each opening, so equal positions belong to the same request.
    QStringList modi, codici;

private:
    QString nome_;
};

// Fixture that owns the frame and the objects it points to. Besides the rows added here, the tests
// count on customer 1000 and supplier 2000 from the base archive.
class PartnerNote : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        sql(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('VT1', 'Corriere')"));
        sql(QStringLiteral("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (5, 'Anna')"));
        // 1100: first destination, habitual carrier, payment, bank; 1101: none of them.
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, DRAGSOC1, DINDIRIZZO1, DCITTA1, VETTOREABITUALE, "
                           "CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA) VALUES ('1100', 'Verdi Srl', "
                           "'Magazzino Nord', 'Via Po 1', 'Milano', 'VT1', '2', '1', 'Banca Uno')"));
        // With its defaults left unset, 1101 lets a test add a single tag or holder and attribute
        // every change in the header to it.
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1101', 'Neri Snc')"));
    }

    // The frame holds plain pointers to the list and the data module, so it goes first, and the
    // archive is closed down last.
    void TearDown() override
    {
        frame.reset();
        lista.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    // Starts over with a new context and frame, so it can be called several times in one test.
    // Settings go into the archive before this call: tests that change one open the frame again to
    // see its effect.
    TFrameDDTEdit2& apri(bool carico, bool veicoli = false)
    {
        // Same order as in TearDown: the old frame must be gone before the list and module it
        // points to.
        frame.reset();
        lista.reset();
        dm.reset();
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        TTabXForm* c = *slot;
        lista = std::make_unique<plat::Query>(&c->IBDatabase1, &c->IBTransaction1);
        // The load mode changes table and line together: carico reads DDTCAR for line DCAR1,
        // otherwise DDT for line DDT1.
        ImpostaIstruzione(*lista, QStringLiteral("SELECT * FROM %1 WHERE LINEA = :LINEA ORDER BY ID")
                                      .arg(carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT")),
                          {{QStringLiteral("LINEA"), carico ? QStringLiteral("DCAR1") : QStringLiteral("DDT1")}});
        lista->open();
        frame = std::make_unique<TFrameDDTEdit2>();
        // Everything the frame depends on is assigned before Inizializza. The pointers stay owned
        // by the fixture.
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = carico;
        frame->GestioneVeicoli = veicoli;
        frame->QueryDDT = lista.get();
        frame->Inizializza();
        return *frame;
    }

    // Edit of a note of the kind, freshly read.
    qint64 modifica(bool carico, qint64 esistente = 0)
    {
        // Zero asks for a new note; a given id reopens that one, which lets a test link the same
        // note again under another setting.
        const qint64 id = esistente ? esistente : nota(carico);
        // The list's transaction begins again to see the note.
        lista->close();
        plat::Transaction& t = (*slot)->IBTransaction1;
        if (t.inTransaction()) t.commit();
        t.start();
        lista->open();
        // A fatal assertion can't be used in a function that returns a value, so a note that isn't
        // found is recorded as a failure and the test runs on.
        EXPECT_TRUE(lista->locate(QStringLiteral("ID"), id));
        // The list already stands on the note at this point; the frame has no other indication of
        // which one to edit, as no id is passed.
        frame->SettaPerEditazione();
        return id;
    }

    // Links directly, without focus changes or key presses, so the outcome can be checked on the
    // next line. Suppliers and vehicles have their own calls.
    void aggancia(const QString& codice)
    {
        frame->EditCodiceCliente->setText(codice);
        frame->AgganciaCliente();
    }

    // Reads the stored value by SQL, so it shows what the save wrote and not what the frame
    // displays.
    QString colonna(const QString& c, qint64 id, const QString& tabella = QStringLiteral("DDT"))
    {
        return val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(c, tabella, QString::number(id)));
    }

    // The declaration order matters too: members are destroyed in reverse, so the frame would
    // again go before the list and the module.
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<plat::Query> lista;
    std::unique_ptr<TFrameDDTEdit2> frame;

    // Runs the events until every delayed decoding of the frame has run.
    bool decodificato()
    {
        // A new timer that delays a decoding in the frame has to be added to this list, or tests
        // may read a description before it is filled. The result is asserted by the callers
        // because a time-out would make the following checks meaningless.
        return testing_support::AttendiTimerFermi({&frame->TimerCodiceCliente, &frame->TimerIntestFatt,
                                                   &frame->TimerOperatore, &frame->TimerEmittDest, &frame->TimerVeicolo});
    }
    // Runs the events until the shown frame is the active window, where
    // focus changes are delivered.
    bool attivo() { return testing_support::AttendiChe([this] { return frame->isActiveWindow(); }); }
};

} // namespace

// One frame takes all the texts in turn. The two refused texts come after a decoded one, so their
// empty labels also prove that the previous name and notice are cleared.
TEST_F(PartnerNote, TypingDecodesOnlyWhatCanBeACode)
{
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, SEGNALAZIONE, TESTOSEGNALAZIONE) "
                       "VALUES ('1200', 'Holding Spa', '1', 'Paga tardi')"));
    // 1201 has its own notice switched off and names 1200 as invoice holder, so the text expected
    // for it can come only from the holder's row.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, SEGNALAZIONE, INTESTATARIOFATTURA) "
                       "VALUES ('1201', 'Filiale', 'Via Roma', '3', '0', '1200')"));
    ScriptedMessages m;
    apri(false);
    const struct {
        const char *testo, *ragSoc, *segnalazione;
    } casi[] = {
        {"1000", "Rossi Spa", ""},
        {"1201", "Filiale", "Segnalazione: Paga tardi"},   // the holder's notice
        {"12345678901", "", ""},                           // 11 characters
        {"{1000", "", ""},                                 // a QR text
    };
    for (const auto& c : casi) {
        frame->EditCodiceCliente->setText(QString::fromLatin1(c.testo));
        ASSERT_TRUE(decodificato());
        EXPECT_EQ(frame->StaticRagSoc->text(), QString::fromLatin1(c.ragSoc)) << c.testo;
        EXPECT_EQ(frame->LabelSegnalazione->text(), QString::fromLatin1(c.segnalazione)) << c.testo;
    }
    // The last case left a refused text in the field, so the code is typed again before the
    // address is read. Street and house number are joined by a comma: Via Roma and 3 give "Via
    // Roma, 3".
    frame->EditCodiceCliente->setText(QStringLiteral("1201"));
    ASSERT_TRUE(decodificato());
    EXPECT_EQ(frame->StaticIndirizzo->text(), QStringLiteral("Via Roma, 3"));
    // Decoding while typing must stay silent, even for texts that can't be a code.
    EXPECT_TRUE(m.texts().isEmpty());
}

// Compares the two modes field by field. When filling, Roma stays because the city is already set
// while the empty name takes Magazzino Nord; when overwriting, Milano replaces Roma. The carrier
// follows the same rule, but payment, bank and agent are replaced in both modes, even by an empty
// value.
TEST_F(PartnerNote, LinkTakesTheDefaultsByTheOverwriteMode)
{
    // vettorePrima and curaPrima are put on the note before the link; the columns after them are
    // the values expected afterwards. Taking carrier VT1 also turns the transport into VETTORE,
    // whereas emptying the carrier leaves MITTENTE as it was.
    const struct {
        const char* nome;
        bool sovrastante;
        const char* cliente;
        const char *vettorePrima, *curaPrima;
        const char *ragSoc, *citta, *vettore, *cura, *pagamento, *banca;
    } casi[] = {
        {"fills: hand-typed city stays, empty carrier taken", false, "1100", "", "", "Magazzino Nord", "Roma", "VT1",
         "VETTORE", "2", "Banca Uno"},
        {"fills: a set carrier stays", false, "1100", "ALTRO", "MITTENTE", "Magazzino Nord", "Roma", "ALTRO", "MITTENTE",
         "2", "Banca Uno"},
        {"overwrites: the first destination replaces", true, "1100", "ALTRO", "MITTENTE", "Magazzino Nord", "Milano",
         "VT1", "VETTORE", "2", "Banca Uno"},
        {"overwrites: no habitual carrier empties it", true, "1101", "ALTRO", "MITTENTE", "", "", "", "MITTENTE", "", ""},
        {"fills: empty payment and bank taken too", false, "1101", "ALTRO", "MITTENTE", "", "Roma", "ALTRO", "MITTENTE",
         "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The setting of an earlier case would otherwise still apply, so it is deleted and written
        // again only for the overwriting cases.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'TipoAssCliForDoc'"));
        if (c.sovrastante) impostazione(QStringLiteral("TipoAssCliForDoc"), QStringLiteral("SOVRASTANTE"));
        ScriptedMessages m;
        apri(false);
        modifica(false);
        frame->EditCittaDest->setText(QStringLiteral("Roma"));
        frame->Vettore = QString::fromLatin1(c.vettorePrima);
        frame->TrasportoACura = QString::fromLatin1(c.curaPrima);
        // These three start with values that neither customer has, so a value left over from
        // before the link would show up in the checks.
        frame->CodicePagamento = QStringLiteral("CONTANTI");
        frame->Agente = QStringLiteral("AG1");
        frame->Banca = QStringLiteral("Banca Vecchia");
        aggancia(QString::fromLatin1(c.cliente));
        EXPECT_EQ(frame->Banca, QString::fromLatin1(c.banca));
        EXPECT_EQ(frame->MemoRagSocDest->toPlainText(), QString::fromLatin1(c.ragSoc));
        EXPECT_EQ(frame->EditCittaDest->text(), QString::fromLatin1(c.citta));
        EXPECT_EQ(frame->Vettore, QString::fromLatin1(c.vettore));
        EXPECT_EQ(frame->TrasportoACura, QString::fromLatin1(c.cura));
        EXPECT_EQ(frame->CodicePagamento, QString::fromLatin1(c.pagamento));
        EXPECT_EQ(frame->Agente, QString()) << "the customer has no agent";
        EXPECT_EQ(frame->StatoContoTerzi, QStringLiteral("0"));
        EXPECT_EQ(frame->CodiceClienteAgganciato, QString::fromLatin1(c.cliente));
        EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    }
}

// Links the same note twice, with the switch off and then on. The customer also has an address for
// orders, so the check shows that the invoicing one is preferred to it.
TEST_F(PartnerNote, TransportMailFallsBackToTheInvoicingMail)
{
    sql(QStringLiteral("UPDATE CLIENTI SET MAILFATTURAZIONE = 'fatture@verdi.it', MAILORDINI = 'ordini@verdi.it' "
                       "WHERE CODICE = '1100'"));
    ScriptedMessages m;
    apri(false);
    const qint64 id = modifica(false);
    aggancia(QStringLiteral("1100"));
    EXPECT_TRUE(frame->TrasportoMail.isEmpty()) << "the switch is off";

    impostazione(QStringLiteral("ValorizzaTraspMail"), QStringLiteral("1"));
    apri(false);
    // Passing the id reopens the note of the first part instead of creating a second one.
    modifica(false, id);
    aggancia(QStringLiteral("1100"));
    EXPECT_EQ(frame->TrasportoMail, QStringLiteral("fatture@verdi.it"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(colonna(QStringLiteral("TRASPORTO_MAIL"), id), QStringLiteral("fatture@verdi.it"));
}

// The tag is read from the technical notes of the customer at the link. Its value is put in upper
// case, so mittente becomes MITTENTE, and a departure code is turned into its description, so P2
// selects Deposito while the unknown ZZ leaves the box empty.
TEST_F(PartnerNote, TechnicalNoteTagsReachTheHeader)
{
    sql(QStringLiteral("INSERT INTO PARTENZ (CODICE, DESCRIZIONE) VALUES ('P2', 'Deposito')"));
    const struct {
        const char* tag;
        const char *cura, *partenza;
    } casi[] = {
        {"<TRASPORTO A CURA DEL=mittente>", "MITTENTE", ""},
        {"x <TRASPORTO A CURA DEL=mittente", "DESTINATARIO", ""},   // no closing bracket: nothing
        {"<trasporto a cura del=mittente>", "DESTINATARIO", ""},    // only the upper-case opening counts
        {"<PARTENZA=P2>", "DESTINATARIO", "Deposito"},
        {"<PARTENZA=ZZ>", "DESTINATARIO", ""},
    };
    for (const auto& c : casi) {
        sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '%1' WHERE CODICE = '1101'").arg(QString::fromLatin1(c.tag)));
        ScriptedMessages m;
        apri(false);
        modifica(false);
        // 1101 has no habitual carrier that could change this value, so DESTINATARIO still
        // standing after the link means that no transport tag was accepted.
        frame->TrasportoACura = QStringLiteral("DESTINATARIO");
        aggancia(QStringLiteral("1101"));
        EXPECT_EQ(frame->TrasportoACura, QString::fromLatin1(c.cura)) << c.tag;
        EXPECT_EQ(frame->ComboLuogoDiPartenza->currentText(), QString::fromLatin1(c.partenza)) << c.tag;
    }
}

// The tag stands between other words, and only RESO may reach the column. The value is checked in
// the stored row, after a link and a save on the same frame.
TEST_F(PartnerNote, TransportCausalTagIsWrittenByTheSave)
{
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = 'a <CAUSALETRASPORTO=RESO> b' WHERE CODICE = '1101'"));
    ScriptedMessages m;
    apri(false);
    const qint64 id = modifica(false);
    aggancia(QStringLiteral("1101"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    EXPECT_EQ(colonna(QStringLiteral("CAUSALETRASPORTO"), id), QStringLiteral("RESO"));
    EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE"), id), QStringLiteral("1101"));
}

// The text is put in upper case and appended on a new line without looking for an equal one, so
// linking the same customer twice gives RETRO twice.
TEST_F(PartnerNote, DeliveryNotesTagIsAddedAtEachLink)
{
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '<NOTECONSEGNA=retro>' WHERE CODICE = '1101'"));
    ScriptedMessages m;
    apri(false);
    modifica(false);
    aggancia(QStringLiteral("1101"));
    EXPECT_EQ(frame->MemoNote->toPlainText(), QStringLiteral("RETRO"));
    aggancia(QStringLiteral("1101"));
    EXPECT_EQ(frame->MemoNote->toPlainText(), QStringLiteral("RETRO\nRETRO"));
}

// 1101 has neither defaults nor tags of its own, so carrier, payment, agent and goods appearance
// must all come from its invoice holder 1100. The code SC in the holder's tag is shown by its
// description, Scatole.
TEST_F(PartnerNote, HolderTagsAndDefaultsFillWhatTheCustomerLacks)
{
    sql(QStringLiteral("INSERT INTO ASPETTO (CODICE, DESCRIZIONE) VALUES ('SC', 'Scatole')"));
    sql(QStringLiteral("UPDATE CLIENTI SET INTESTATARIOFATTURA = '1100' WHERE CODICE = '1101'"));
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '<ASPETTOBENI=SC>', AGENTE = 'AG9' WHERE CODICE = '1100'"));
    ScriptedMessages m;
    apri(false);
    modifica(false);
    aggancia(QStringLiteral("1101"));
    EXPECT_EQ(frame->EditCodiceIntestatarioFattura->text(), QStringLiteral("1100"));
    EXPECT_EQ(frame->Vettore, QStringLiteral("VT1"));
    EXPECT_EQ(frame->TrasportoACura, QStringLiteral("VETTORE"));
    EXPECT_EQ(frame->CodicePagamento, QStringLiteral("2"));
    EXPECT_EQ(frame->Agente, QStringLiteral("AG9"));
    EXPECT_EQ(frame->AspettoBeni, QStringLiteral("Scatole"));

    // Another holder already on the note is replaced only when the user agrees.
    for (const int risposta : {int(plat::mrNo), int(plat::mrYes)}) {
        ScriptedMessages q;
        q.answer(risposta);
        // Set again in each pass, since a Yes leaves 1100 in the field. The customer's holder is
        // 1100, so 1000 is a different one and brings up the question.
        frame->EditCodiceIntestatarioFattura->setText(QStringLiteral("1000"));
        aggancia(QStringLiteral("1101"));
        EXPECT_EQ(q.texts(), QStringList({QStringLiteral("Confermare sostituzione intestatario fattura?")}));
        EXPECT_EQ(frame->EditCodiceIntestatarioFattura->text(),
                  risposta == plat::mrYes ? QStringLiteral("1100") : QStringLiteral("1000"));
    }
}

// The link stops after the message, leaving the carrier alone, yet the code still counts as the
// last one linked. The look-up button has a different wording for the same condition.
TEST_F(PartnerNote, UnknownCustomerIsReportedAndChangesNothingElse)
{
    ScriptedMessages m;
    apri(false);
    modifica(false);
    frame->Vettore = QStringLiteral("ALTRO");
    aggancia(QStringLiteral("9999"));
    EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Attenzione: impostato codice cliente inesistente")}));
    EXPECT_EQ(frame->Vettore, QStringLiteral("ALTRO"));
    EXPECT_EQ(frame->CodiceClienteAgganciato, QStringLiteral("9999"));
}

// A customer with a letter brings a question whose answer sets the tick; one without a letter on a
// ticked note brings a plain warning, and the tick, protocol and date are cleared.
TEST_F(PartnerNote, LetterOfIntentAsksOrWarns)
{
    // The letter ended before the note's date, but the revenue office's protocol counts.
    sql(QStringLiteral("UPDATE CLIENTI SET NUMPROTLETTESIVA = '12', DATAFINEESENZIONE = '01/31/2024', "
                       "PROTOCOLLOESAGENZIAENTRATE = 'PROT1', DATAPROTESAGENZIAENTRATE = '01/10/2024' "
                       "WHERE CODICE = '1100'"));
    apri(false);
    modifica(false);
    QString riepilogo;
    // The summary comes from the same data module that the frame uses, so this test fixes the text
    // around it and when it appears, not its content. The date passed is the one of the note.
    dm->ComponiRiepilogoDatiEs(QStringLiteral("1100"), QDate(2024, 7, 1), riepilogo);
    const QString domanda = QStringLiteral("Attenzione: cliente con lettera di esenzione.\r\r") + riepilogo +
                            QStringLiteral("\rGenerare le note di esenzione in fattura?");
    for (const int risposta : {int(plat::mrNo), int(plat::mrYes)}) {
        ScriptedMessages m;
        m.answer(risposta);
        // Cleared in each pass so that the tick found afterwards comes from the answer. The Yes
        // pass comes last and leaves the note ticked, which the customer without a letter needs
        // below.
        frame->CheckGenerareNoteEsenzione->setChecked(false);
        aggancia(QStringLiteral("1100"));
        EXPECT_EQ(m.texts(), QStringList({domanda}));
        EXPECT_EQ(frame->CheckGenerareNoteEsenzione->isChecked(), risposta == plat::mrYes);
    }
    EXPECT_EQ(frame->ProtocolloEsAgenziaEntrate, QStringLiteral("PROT1"));
    EXPECT_EQ(frame->DataProtEsAgenziaEntrate, QDate(2024, 1, 10));

    // A customer without a letter on a ticked note.
    ScriptedMessages m;
    dm->ComponiRiepilogoDatiEs(QStringLiteral("1101"), QDate(2024, 7, 1), riepilogo);
    aggancia(QStringLiteral("1101"));
    EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Attenzione: cliente senza lettera di esenzione.\r\r") + riepilogo +
                                      QStringLiteral("\rNon verranno generate le note di esenzione in fattura")}));
    EXPECT_FALSE(frame->CheckGenerareNoteEsenzione->isChecked());
    EXPECT_TRUE(frame->ProtocolloEsAgenziaEntrate.isEmpty());
    EXPECT_FALSE(frame->DataProtEsAgenziaEntrate.isValid());
}

// Runs on a load note with supplier 2000, whose currency is 2. A note already shown in currency 3
// is left alone when filling, while overwriting asks there too; a Yes moves the note to currency
// 2.
TEST_F(PartnerNote, SupplierCurrencyIsAskedOnlyForANoteNotInCurrency)
{
    sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (2, 'Dollaro', 1.25)"));
    sql(QStringLiteral("UPDATE FORNITO SET INFO7 = '2' WHERE CODICE = '2000'"));
    const QString domanda = QStringLiteral("Converto il documento nella valuta Dollaro (al momento del memorizza)?\r"
                                           "- Vedi anche DISABILITA ASS VALUTA NEI DOC nelle inizializzazioni clienti "
                                           "fornitori.");
    const struct {
        const char* nome;
        bool sovrastante;
        const char* inValuta;
        bool chiesto;
        const char* divisa;
    } casi[] = {
        {"already in another currency", false, "1", false, "3"},
        {"not in currency", false, "0", true, "2"},
        {"overwrite asks again", true, "1", true, "2"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'TipoAssCliForDoc'"));
        if (c.sovrastante) impostazione(QStringLiteral("TipoAssCliForDoc"), QStringLiteral("SOVRASTANTE"));
        apri(true);
        modifica(true);
        frame->MostraInValuta = QString::fromLatin1(c.inValuta);
        frame->Divisa = QStringLiteral("3");
        // The Yes is prepared for the first case too, where no question may appear; the empty list
        // of texts proves that it wasn't asked.
        ScriptedMessages m;
        m.answer(plat::mrYes);
        // The supplier's code goes in the same field as the customer's; the call on the next line
        // decides which register it is looked up in.
        frame->EditCodiceCliente->setText(QStringLiteral("2000"));
        frame->AgganciaFornitore();
        EXPECT_EQ(m.texts(), c.chiesto ? QStringList({domanda}) : QStringList());
        EXPECT_EQ(frame->Divisa, QString::fromLatin1(c.divisa));
        if (c.chiesto) {
            EXPECT_EQ(frame->MostraInValuta, QStringLiteral("1"));
            // The rate is held as text with a decimal comma, so 1.25 begins with "1,25"; further
            // decimals are accepted.
            EXPECT_TRUE(frame->Cambio.startsWith(QStringLiteral("1,25"))) << frame->Cambio.toStdString();
        }
        EXPECT_TRUE(frame->CodiceClienteAgganciato.isEmpty()) << "a supplier link keeps the last customer";
    }
}

// The warning needs both settings, the switch and the line it applies to. Linking 1000 finds the
// very note being edited and names it; linking 1100 finds none on the line.
TEST_F(PartnerNote, PreBillWarningNamesTheCustomersNoteOnTheLine)
{
    impostazione(QStringLiteral("AbilitaStessoCliPrebol"), QStringLiteral("1"));
    impostazione(QStringLiteral("LineaSegnalazPrebol"), QStringLiteral("DDT1"));
    ScriptedMessages m;
    apri(false);
    const qint64 id = modifica(false);   // number 1 of 01/07/2024 for 1000, the only one
    QStringList visti;
    // The driver answers each modal form opened while it exists. The reference cast throws if
    // another kind of form appears, so an unexpected dialog isn't taken for the warning.
    plat::ModalDriver driver([&](plat::Form& f) {
        auto& s = dynamic_cast<TSegnalazSvegliaForm&>(f);
        visti << s.LabelAvviso->text();
        // Without a click the modal form would stay open and the link would not return.
        s.ButtonOk->click();
    });
    aggancia(QStringLiteral("1000"));
    EXPECT_EQ(visti, QStringList({QStringLiteral("Attenzione: È già presente una pre-bolla per questo cliente "
                                                 "(n° 1 del 01/07/2024)")}));
    aggancia(QStringLiteral("1100"));
    // The count is still the one from the first link, so no second form was opened.
    EXPECT_EQ(visti.size(), 1) << "no note of 1100";
    (void)id;
}

// Takes the second destination through the dialog and then none at all. The customer is only
// typed, not linked, so the address on the note can come only from the choice made in the dialog.
TEST_F(PartnerNote, AlternativeDestinationsAndNoneStoredAsNull)
{
    sql(QStringLiteral("UPDATE CLIENTI SET DRAGSOC2 = 'Cantiere', DINDIRIZZO2 = 'Via Mare 2', DCAP2 = '16100', "
                       "DCITTA2 = 'Genova', DPROVINCIA2 = 'GE', DNAZIONE2 = 'Italia' WHERE CODICE = '1100'"));
    ScriptedMessages m;
    apri(false);
    const qint64 id = modifica(false);
    frame->EditCodiceCliente->setText(QStringLiteral("1100"));
    // The driver reads this member pointer by reference at each opening, so assigning another
    // radio button later changes the choice without a new driver.
    QRadioButton* TDestAltForm::*scelta = &TDestAltForm::RadioDest2;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto& d = dynamic_cast<TDestAltForm&>(f);
        (d.*scelta)->setChecked(true);
        d.ButtonOk->click();
    });
    frame->ButtonDestinazioneClick();
    EXPECT_EQ(frame->MemoRagSocDest->toPlainText(), QStringLiteral("Cantiere"));
    EXPECT_EQ(frame->EditIndirizzoDest->text(), QStringLiteral("Via Mare 2"));
    EXPECT_EQ(frame->EditCapDest->text(), QStringLiteral("16100"));
    EXPECT_EQ(frame->EditCittaDest->text(), QStringLiteral("Genova"));
    EXPECT_EQ(frame->EditProvinciaDest->text(), QStringLiteral("GE"));
    EXPECT_EQ(frame->EditNazioneDest->text(), QStringLiteral("Italia"));

    scelta = &TDestAltForm::RadioNessuna;
    frame->ButtonDestinazioneClick();
    EXPECT_TRUE(frame->EditCittaDest->text().isEmpty());
    EXPECT_TRUE(frame->MemoRagSocDest->toPlainText().isEmpty());
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Modifica));
    // The count is 1 only if all six columns are NULL; a single empty string stored instead would
    // make it 0.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE ID = %1 AND RAGSOCDEST IS NULL AND INDIRIZZODEST IS NULL "
                                 "AND CAPDEST IS NULL AND CITTADEST IS NULL AND PROVINCIADEST IS NULL "
                                 "AND NAZIONEDEST IS NULL")
                      .arg(id)),
              QStringLiteral("1"));
}

// First a vehicle without a customer, then one that belongs to 1100. The second is entered with
// the Enter key, so the key handling of the field is covered as well as the link.
TEST_F(PartnerNote, VehicleLinksItsCustomer)
{
    sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, MARCA) VALUES ('V2', 'Fiat')"));
    sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA) VALUES ('V3', '1100', 'Iveco')"));
    ScriptedMessages m;
    // The second argument turns on the vehicle handling of the frame.
    apri(false, true);
    modifica(false);
    frame->Vettore = QStringLiteral("ALTRO");
    frame->EditCodiceVeicolo->setText(QStringLiteral("V2"));
    frame->AgganciaVeicolo();
    EXPECT_TRUE(frame->EditCodiceCliente->text().isEmpty()) << "a vehicle without customer empties the field";
    EXPECT_EQ(frame->Vettore, QStringLiteral("ALTRO")) << "and links nobody";

    // A vehicle of another customer brings that customer and its defaults;
    // Enter links it and leaves the focus in the field.
    frame->EditCodiceCliente->setText(QStringLiteral("1000"));
    // Focus and key handling need a shown and active window, so the frame is shown only in tests
    // that depend on them.
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(attivo());
    frame->EditCodiceVeicolo->setFocus();
    ASSERT_TRUE(frame->EditCodiceVeicolo->hasFocus());
    frame->EditCodiceVeicolo->setText(QStringLiteral("V3"));
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event is delivered before the call returns, so the linked codes can be read at once.
    // Only the make waits for a timer, hence the wait further down.
    QApplication::sendEvent(frame->EditCodiceVeicolo, &invio);
    EXPECT_EQ(frame->EditCodiceCliente->text(), QStringLiteral("1100"));
    EXPECT_EQ(frame->CodiceClienteAgganciato, QStringLiteral("1100"));
    EXPECT_EQ(frame->CodiceVeicoloAgganciato, QStringLiteral("V3"));
    EXPECT_EQ(frame->CodicePagamento, QStringLiteral("2"));
    EXPECT_EQ(frame->focusWidget(), frame->EditCodiceVeicolo);
    ASSERT_TRUE(decodificato());
    EXPECT_EQ(frame->StaticMarca->text(), QStringLiteral("Iveco"));
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

// The default sender of the line reaches the edit even though the field is hidden, so the save
// must go by the visibility and not by the text, and store NULL instead of 1000.
TEST_F(PartnerNote, SenderHiddenOnItsLineIsSavedNull)
{
    sql(QStringLiteral("UPDATE LINEE SET EMITTENTEDEFAULT = '1000' WHERE NOME = 'DDT1'"));
    const qint64 id = nota(false);
    ScriptedMessages m;
    apri(false);
    // Insertion works on a row that already exists, made by nota() before the list was opened; its
    // id is passed as text, and the save below uses the insertion mode to match.
    frame->SettaPerInserimento(QString::number(id));
    EXPECT_EQ(frame->EditEmittDest->text(), QStringLiteral("1000")) << "the line's default sender is loaded";
    EXPECT_TRUE(frame->EditEmittDest->isHidden());
    EXPECT_TRUE(frame->ButtonEmittDest->isHidden());
    frame->EditCodiceCliente->setText(QStringLiteral("1000"));
    EXPECT_TRUE(frame->Memorizza(QString::number(id), TFrameDDTEdit2::Inserimento));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE ID = %1 AND CODICEEMITTENTE IS NULL").arg(id)),
              QStringLiteral("1"));
}

// The button opens the supplier register, but the name beside the code is read from the customers:
// 1100 is shown as Verdi Srl.
TEST_F(PartnerNote, SenderOfALineWithoutKindIsLookedUpAmongSuppliersAndNamedFromCustomers)
{
    sql(QStringLiteral("UPDATE LINEE SET ESPONIEMITTENTE = 1 WHERE NOME = 'DDT1'"));
    ScriptedMessages m;
    apri(false);
    modifica(false);
    EXPECT_FALSE(frame->EditEmittDest->isHidden());
    EXPECT_EQ(frame->ButtonEmittDest->text(), QStringLiteral("Emittente"));
    FinestraFinta fornitori(Finestre::RicercaFornitore, QStringLiteral("CODICE"), QStringLiteral("1100"));
    FinestraFinta clienti(Finestre::RicercaCliente, QStringLiteral("CODICE"), QStringLiteral("1000"));
    frame->ButtonEmittDestClick();
    EXPECT_EQ(fornitori.modi, QStringList({QStringLiteral("SettaPerRicerca")}));
    EXPECT_TRUE(clienti.modi.isEmpty());
    EXPECT_EQ(frame->EditEmittDest->text(), QStringLiteral("1100"));
    ASSERT_TRUE(decodificato());
    EXPECT_EQ(frame->MemoEmittDest->toPlainText(), QStringLiteral("Verdi Srl"));
}

// The frame is opened again for each value of the setting. Without the permission even the
// existing operator 5 gets no description; with it Anna appears, and the text x, which is no
// operator, clears it without a message.
TEST_F(PartnerNote, OperatorDescriptionOnlyWhenTheOperatorMayChange)
{
    for (const bool consenti : {false, true}) {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ConsentiCambioOp'"));
        if (consenti) impostazione(QStringLiteral("ConsentiCambioOp"), QStringLiteral("1"));
        ScriptedMessages m;
        apri(false);
        modifica(false);
        frame->EditOperatore->setText(QStringLiteral("5"));
        ASSERT_TRUE(decodificato());
        EXPECT_EQ(frame->StaticOperatore->text(), consenti ? QStringLiteral("Anna") : QString()) << consenti;
        frame->EditOperatore->setText(QStringLiteral("x"));
        ASSERT_TRUE(decodificato());
        EXPECT_TRUE(frame->StaticOperatore->text().isEmpty());
        EXPECT_TRUE(m.texts().isEmpty());
    }
}

// Replaces the search function by one that keeps the request and acts out three outcomes. A choice
// fills the field; a missing library leaves the typed text without a message; a failure leaves it
// too, but is reported.
TEST_F(PartnerNote, OperatorSearchSendsTheTypedCodeEscaped)
{
    // The accessor gives a reference to the function in use, so the old one is copied here to be
    // put back at the end.
    FunzioneRicercaAzinel prima = RicercaAzinelSostituibile();
    QString richiesta;
    int esito = 0;   // 0 chosen "5", 1 missing library, 2 failure
    // The replacement works on local variables by reference, which lets each case change esito
    // without installing it again. A false return stands for the missing library, and an exception
    // for the failure.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        if (esito == 2) throw std::runtime_error("rotto");
        if (esito == 1) return false;
        risposta = QStringLiteral("5");
        return true;
    };
    apri(false);
    modifica(false);
    const struct {
        int esito;
        const char* operatore;
        QStringList messaggi;
    } casi[] = {
        {0, "5", {}},
        {1, "A<b", {}},
        {2, "A<b", {QStringLiteral("Errore nell'accesso alla DLL Azinel")}},
    };
    for (const auto& c : casi) {
        ScriptedMessages m;
        esito = c.esito;
        frame->EditOperatore->setText(QStringLiteral("A<b"));
        frame->ButtonOperatoreClick();
        EXPECT_EQ(frame->EditOperatore->text(), QString::fromLatin1(c.operatore)) << c.esito;
        EXPECT_EQ(m.texts(), c.messaggi) << c.esito;
        // The typed code travels inside markup, so its < must arrive as an entity; left raw, it
        // would open a new element in the request. The next check makes sure that the raw form
        // appears nowhere else.
        EXPECT_TRUE(richiesta.contains(QStringLiteral("<ValoreCampo>A&lt;b</ValoreCampo>"))) << richiesta.toStdString();
        EXPECT_FALSE(richiesta.contains(QStringLiteral("A<b")));
    }
    // These parts don't depend on the typed code, so checking the request of the last case is
    // enough.
    for (const char* parte : {"<NomeTabella>OPERATOR</NomeTabella>", "<IBDatabase>1</IBDatabase>",
                              "<CodiceProgettoForm>202</CodiceProgettoForm>", "<SituazioneForm>99</SituazioneForm>",
                              "<SituazioneZynGrid>100</SituazioneZynGrid>", "<CampoRitorno>CODICE</CampoRitorno>",
                              "<NomeCampo>CODICE</NomeCampo>"})
        EXPECT_TRUE(richiesta.contains(QString::fromLatin1(parte))) << parte;
    // Must run before the test returns: the replacement refers to local variables that end with
    // it, and later searches would call it.
    RicercaAzinelSostituibile() = prima;
}

TEST_F(PartnerNote, LookUpAndEditButtonsLinkTheChosenPartner)
{
    ScriptedMessages m;
    apri(false);
    modifica(false);
    {
        FinestraFinta clienti(Finestre::RicercaCliente, QStringLiteral("CODICE"), QStringLiteral("1100"));
        frame->ButtonCodiceClienteClick();
        EXPECT_EQ(clienti.modi, QStringList({QStringLiteral("SettaPerRicerca")}));
        EXPECT_EQ(frame->CodiceClienteAgganciato, QStringLiteral("1100"));
        EXPECT_EQ(frame->Vettore, QStringLiteral("VT1"));
    }
    {
        // An unknown code is told, and the register opens all the same.
        FinestraFinta clienti(Finestre::RicercaCliente, QStringLiteral("CODICE"), QStringLiteral("1101"));
        frame->EditCodiceCliente->setText(QStringLiteral("9999"));
        frame->ButtonEditaClienteClick();
        // The message list is shared by both blocks, so this single entry also proves that the
        // search in the first block was silent.
        EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Attenzione: codice cliente inesistente")}));
        EXPECT_EQ(clienti.modi, QStringList({QStringLiteral("SettaPerEditazione")}));
        // The register receives the code as typed, even though it is unknown, while the link
        // afterwards takes the one chosen there.
        EXPECT_EQ(clienti.codici, QStringList({QStringLiteral("9999")}));
        EXPECT_EQ(frame->CodiceClienteAgganciato, QStringLiteral("1101"));
    }
}

// Uses real focus changes, because leaving the field is what starts the work here. A text with
// braces is treated as a QR text, reported as invalid and emptied; a plain code is linked.
TEST_F(PartnerNote, LeavingTheFieldResolvesAQrTextAndLinksACode)
{
    apri(false);
    modifica(false);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(attivo());
    frame->EditCodiceCliente->setFocus();
    ASSERT_TRUE(frame->EditCodiceCliente->hasFocus());
    {
        ScriptedMessages m;
        frame->EditCodiceCliente->setText(QStringLiteral("x{y}1234567"));
        frame->ButtonDestinazione->setFocus();   // leaves the field
        EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Formato QR Code non valido")}));
        EXPECT_TRUE(frame->EditCodiceCliente->text().isEmpty());
    }
    // Starts a new record of messages, so the QR message above doesn't count in the final check.
    ScriptedMessages m;
    frame->EditCodiceCliente->setFocus();
    frame->EditCodiceCliente->setText(QStringLiteral("1100"));
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(frame->EditCodiceCliente, &invio);
    EXPECT_EQ(frame->CodiceClienteAgganciato, QStringLiteral("1100"));
    // Unlike the vehicle field, which keeps the focus on Enter, this one passes it on after
    // linking.
    EXPECT_NE(frame->focusWidget(), frame->EditCodiceCliente) << "Enter moves on";
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
}

// Cancel is tried first, while the memo still holds the old text. The dialog is given the new text
// in both passes, so the difference comes from its result alone.
TEST_F(PartnerNote, NotesButtonReplacesTheNotesOnlyOnOk)
{
    ScriptedMessages m;
    apri(false);
    modifica(false);
    frame->MemoNote->setPlainText(QStringLiteral("prima"));
    for (const int esito : {int(plat::mrCancel), int(plat::mrOk)}) {
        plat::ModalDriver driver([&](plat::Form& f) {
            auto& d = dynamic_cast<TNoteForm&>(f);
            d.MemoNote->setPlainText(QStringLiteral("dopo"));
            // Sets the result directly, which closes the dialog without going through its buttons.
            f.setModalResult(esito);
        });
        frame->ButtonNote->click();
        EXPECT_EQ(frame->MemoNote->toPlainText(), esito == plat::mrOk ? QStringLiteral("dopo") : QStringLiteral("prima"));
    }
}

// Choosing a vehicle also links its customer, so V3 brings 1100 without any customer code being
// typed.
TEST_F(PartnerNote, VehicleButtonsLinkTheChosenVehicle)
{
    sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE) VALUES ('V3', '1100')"));
    ScriptedMessages m;
    apri(false, true);
    modifica(false);
    {
        FinestraFinta veicoli(Finestre::RicercaVeicolo, QStringLiteral("CODICEVEICOLO"), QStringLiteral("V3"));
        frame->ButtonCodiceVeicoloClick();
        EXPECT_EQ(veicoli.modi, QStringList({QStringLiteral("SettaPerRicerca")}));
        EXPECT_EQ(frame->EditCodiceVeicolo->text(), QStringLiteral("V3"));
        EXPECT_EQ(frame->CodiceClienteAgganciato, QStringLiteral("1100"));
    }
    {
        // An unknown vehicle is told and the register opens all the same.
        FinestraFinta veicoli(Finestre::RicercaVeicolo, QStringLiteral("CODICEVEICOLO"), QString());
        frame->EditCodiceVeicolo->setText(QStringLiteral("ZZ"));
        frame->ButtonEditaVeicoloClick();
        EXPECT_EQ(m.texts(), QStringList({QStringLiteral("Attenzione: codice veicolo inesistente")}));
        EXPECT_EQ(veicoli.modi, QStringList({QStringLiteral("SettaPerEditazione")}));
        EXPECT_EQ(frame->EditCodiceVeicolo->text(), QStringLiteral("ZZ")) << "nothing chosen";
    }
}
