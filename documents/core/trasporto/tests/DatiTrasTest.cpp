// The transport data of a document: defaults, weight and parcels from the
// rows, the checks of the save, and the courier shipment record it makes.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "documents/core/colli/tests/ArchivioColli.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/trasporto/DatiTras.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Adds the code lists, lines and customer that the transport dialog needs to the base archive,
// with helpers that insert document rows and open the dialog on a stored document.
class DatiTras : public ArchivioColli {
protected:
    void SetUp() override
    {
        ArchivioColli::SetUp();
        for (const char* s : {
                 "INSERT INTO CAUTRAS (CODICE, DESCRIZIONE) VALUES ('V', 'Vendita')",
                 "INSERT INTO CAUTRAS (CODICE, DESCRIZIONE) VALUES ('R', 'Reso')",
                 "INSERT INTO PORTO (CODICE, DESCRIZIONE) VALUES ('F', 'Franco')",
                 "INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('BRT', 'Corriere Uno')",
                 "INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('DHL', 'Corriere Due')",
                 "INSERT INTO ASPETTO (DESCRIZIONE) VALUES ('Scatole')",
                 "INSERT INTO LINEE (NOME, TIPO) VALUES ('DDT1', 'DDT')",
                 "INSERT INTO LINEE (NOME, TIPO) VALUES ('DC1', 'DCAR')",
                 "INSERT INTO TIPIDOC (TIPODOCUMENTO, CAUTRASDEF) VALUES ('TV', 'V')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, CODICEPAESE) VALUES ('C1', 'Cliente', 'CH')",
             })
            sql(QString::fromUtf8(s));
        // The company default "R" differs on purpose from "V", the causal of document type "TV",
        // so a test can tell which of the two was used.
        impostazione(QStringLiteral("CausaleTrasportoDefault"), QStringLiteral("R"));
        modulo_ = &modulo();
    }

    // Call it after the test has written its rows and settings, because the module is taken anew
    // here. The dialog receives the address of the fixture's `modulo_`, which outlives the dialogs
    // local to a test.
    std::unique_ptr<TDatiTrasForm> dialogo(int id, const char* testata = "DDT", const char* righe = "RIGHEDDT")
    {
        modulo_ = &modulo();  // a module of its own sees what the test wrote
        return std::make_unique<TDatiTrasForm>(nullptr, &modulo_, QString::number(id), QString::fromLatin1(testata),
                                               QString::fromLatin1(righe));
    }
    // A null pointer, or a null `descrizione`, is stored as NULL, while the quantity goes into the
    // statement unquoted as a number. The values follow the order of the columns, not that of the
    // parameters: the extension comes before the quantity and the carton serial after it.
    void riga(int doc, int n, const char* articolo, const char* quantita, const char* cartone = nullptr,
              const char* estensione = nullptr, const QString& descrizione = QString())
    {
        sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE, "
                           "SERIALECARTONE, DESCRIZIONE) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                .arg(doc)
                .arg(n)
                .arg(articolo ? QStringLiteral("'%1'").arg(QString::fromLatin1(articolo)) : QStringLiteral("NULL"),
                     estensione ? QStringLiteral("'%1'").arg(QString::fromLatin1(estensione)) : QStringLiteral("NULL"),
                     QString::fromLatin1(quantita),
                     cartone ? QStringLiteral("'%1'").arg(QString::fromLatin1(cartone)) : QStringLiteral("NULL"),
                     descrizione.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(descrizione)));
    }

    TDataModuleLert* modulo_ = nullptr;
};

} // namespace

TEST_F(DatiTras, DefaultsFillOnlyEmptyFieldsAndTheTypesCausalWins)
{
    // Note 1 has a stored weight and a type with its own causal. Note 2 has neither, as its type
    // "NESSUNO" is not in TIPIDOC.
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, TIPODOCUMENTO, PESO) VALUES (1, 'DDT1', 'TV', 5)"));
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, TIPODOCUMENTO) VALUES (2, 'DDT1', 'NESSUNO')"));
    impostazione(QStringLiteral("PortoDefault"), QStringLiteral("F"));
    impostazione(QStringLiteral("TrasportoACuraDefault"), QStringLiteral("VETTORE"));
    impostazione(QStringLiteral("VettoreDefault"), QStringLiteral("DHL"));
    impostazione(QStringLiteral("PesoDefault"), QStringLiteral("9"));
    impostazione(QStringLiteral("ColliDefault"), QStringLiteral("3"));
    impostazione(QStringLiteral("AspettoBeniDefault"), QStringLiteral("Sfuso"));
    plat::ScriptedMessages msgs;
    auto f = dialogo(1);
    // Nobody is chosen under "A cura" yet, so the carrier starts disabled. That "DHL" is set
    // further down shows that the default for "A cura" is applied first and enables the box.
    EXPECT_FALSE(f->ComboVettore->isEnabled());
    f->EditTracking->setText(QStringLiteral("T1"));
    // The button asks for confirmation, so the answer has to be queued before the click.
    msgs.answer(plat::mrYes);
    f->ButtonDefaultClick();
    EXPECT_EQ(f->Causale->Valore(), QStringLiteral("V"));
    EXPECT_EQ(f->Porto->Valore(), QStringLiteral("F"));
    EXPECT_EQ(f->ComboACura->currentText(), QStringLiteral("VETTORE"));
    EXPECT_EQ(f->Vettore->Valore(), QStringLiteral("DHL"));
    // The stored 5 stays although PesoDefault is 9, while the empty package count takes its
    // default of 3.
    EXPECT_EQ(f->EditPeso->text(), QStringLiteral("5"));
    EXPECT_EQ(f->EditColli->text(), QStringLiteral("3"));
    // "Sfuso" is not among the ASPETTO descriptions, where only "Scatole" was inserted, and is
    // accepted all the same.
    EXPECT_EQ(f->ComboAspetto->currentText(), QStringLiteral("Sfuso"));
    EXPECT_EQ(f->EditTracking->text(), QStringLiteral("T1"));
    EXPECT_TRUE(f->CheckContrassegno->isVisibleTo(f.get()));
    // The note has no payment term, so the collection mode falls back to its fixed text.
    EXPECT_EQ(f->LabelModalitaIncasso->text(), QStringLiteral("CONT - Contante"));
    testing_support::saveScreenshot(f.get(), QStringLiteral("DatiTrasForm"));

    // Without a causal of its type the company's default is proposed;
    // "DESTINATARIO" clears and disables the carrier.
    auto g = dialogo(2);
    msgs.answer(plat::mrYes);
    g->ButtonDefaultClick();
    EXPECT_EQ(g->Causale->Valore(), QStringLiteral("R"));
    g->ComboACura->setCurrentText(QStringLiteral("DESTINATARIO"));
    EXPECT_FALSE(g->ComboVettore->isEnabled());
    EXPECT_EQ(g->Vettore->Valore(), QString());
    // Another header has no cash on delivery and its own goods date.
    sql(QStringLiteral("INSERT INTO DDTCAR (ID, LINEA) VALUES (1, 'DC1')"));
    auto h = dialogo(1, "DDTCAR", "RIGHEDDTCAR");
    EXPECT_FALSE(h->CheckContrassegno->isVisibleTo(h.get()));
    EXPECT_EQ(h->ButtonDataMerce->text(), QStringLiteral("Data arr. merce"));
    // ANAMAG is not a document header, and the constructor refuses it with an exception instead of
    // opening an empty dialog.
    EXPECT_THROW(TDatiTrasForm(nullptr, &modulo_, QStringLiteral("1"), QStringLiteral("ANAMAG"), QStringLiteral("RIGHE")),
                 std::invalid_argument);
}

TEST_F(DatiTras, WeightCountsKitComponentsByTheirDescription)
{
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA) VALUES (3, 'DDT1')"));
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, PESO) VALUES (1, 'VITE', 2.5)"));
    // This weight belongs to the article with extension "S", so row 3 must match on code and
    // extension together to count.
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, PESO) VALUES (2, 'MAGLIA', 'S', 0.3)"));
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, PESO) VALUES (3, 'CARTA', 0)"));
    riga(3, 1, "VITE", "2");
    // A kit component has quantity 0 and carries its real quantity in the description: "<**" is
    // padded to 25 characters and the "4" follows from the 26th. The row therefore weighs 4 * 2.5
    // = 10.
    riga(3, 2, "VITE", "0", nullptr, nullptr, QStringLiteral("<**").leftJustified(25, QLatin1Char('x')) + QStringLiteral("4"));
    riga(3, 3, "MAGLIA", "10", nullptr, "S");
    // Rows 4 and 5 must add nothing: the article of one weighs 0, and the other has no article at
    // all.
    riga(3, 4, "CARTA", "100");
    riga(3, 5, nullptr, "7");
    auto f = dialogo(3);
    // The sum is 5 + 10 + 3 = 18, and the button writes the same total into the field as plain
    // text.
    EXPECT_DOUBLE_EQ(f->CalcolaPeso(), 2 * 2.5 + 4 * 2.5 + 10 * 0.3);
    f->ButtonPesoClick();
    EXPECT_EQ(f->EditPeso->text(), QStringLiteral("18"));
}

TEST_F(DatiTras, ParcelsByCartonsAndLooseRowsAndABrokenCartonIsListed)
{
    impostazione(QStringLiteral("CriterioColliTrasp"), QStringLiteral("2"));
    // The length of the article code decides where a serial is split. "ART000001BX10000002" is the
    // article "ART000001", the carton barcode "BX1" and the seven-digit number "0000002".
    impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard2"));  // article: 9 characters
    sql(QStringLiteral("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (1, 'BX1')"));
    // A carton of this type is complete with two pieces of size "S". The rows below rely on it:
    // quantity 2 is a good carton, quantity 1 a broken one.
    sql(QStringLiteral("INSERT INTO TIPICARTONEDIST (CODICETIPOCARTONE, DESCRIZIONETAGLIAOPERATIVA, QUANTITA) VALUES (1, 'S', 2)"));
    struct Caso {
        int cartoni;
        int sciolte;
        const char* colli;
    };
    int doc = 10;
    // Each carton is one parcel, and loose rows are grouped by 20, rounded up. 20 rows give 1 and
    // 21 give 2; 3 cartons with 41 loose rows give 3 + 3 = 6. A document without rows gives "0",
    // not an empty text.
    for (const Caso& c : {Caso{0, 20, "1"}, Caso{0, 21, "2"}, Caso{3, 41, "6"}, Caso{0, 0, "0"}}) {
        ++doc;
        sql(QStringLiteral("INSERT INTO DDT (ID, LINEA) VALUES (%1, 'DDT1')").arg(doc));
        int n = 0;
        for (int k = 0; k < c.cartoni; ++k) {
            // The byte array is a named variable because riga takes a plain pointer, which must
            // stay valid during the call.
            const QByteArray s = QStringLiteral("ART000001BX1%1").arg(k, 7, 10, QLatin1Char('0')).toLatin1();
            riga(doc, ++n, "ART000001", "2", s.constData(), "S");
        }
        for (int k = 0; k < c.sciolte; ++k) riga(doc, ++n, "ART000002", "1");
        auto f = dialogo(doc);
        EXPECT_EQ(f->CalcolaColli(), QString::fromLatin1(c.colli)) << doc;
    }
    // A carton holding one item too few: listed, parcels left empty.
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA) VALUES (20, 'DDT1')"));
    riga(20, 1, "ART000002", "1");
    // The row number is 4 although this is the second row, so the message must show the stored
    // NRIGA and not a position.
    riga(20, 4, "ART000001", "1", "ART000001BX10000009", "S");
    QString elenco;
    // The driver has to exist before CalcolaColli is called, since the list opens as a modal
    // dialog inside that call and the test would otherwise wait on it.
    plat::ModalDriver driver([&](plat::Form& n) {
        auto* nota = qobject_cast<TNoteForm*>(&n);
        ASSERT_TRUE(nota);
        EXPECT_EQ(nota->caption(), QStringLiteral("Segnalazione"));
        elenco = nota->MemoNote->toPlainText();
        n.setModalResult(plat::mrOk);
    });
    auto f = dialogo(20);
    // An empty text means that the parcels could not be counted, unlike the "0" of a document
    // without rows.
    EXPECT_EQ(f->CalcolaColli(), QString());
    EXPECT_EQ(elenco, QStringLiteral("Mancanza congruità seriali cartoni n° riga 4 seriale cartone: \"ART000001BX10000009\""));
}

TEST_F(DatiTras, SaveChecksTheFieldsAndStoresTheTransportData)
{
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, CONTRASSEGNO, IMPORTOCONTRASSEGNO) VALUES (1234, 'DDT1', 1, 50)"));
    plat::ScriptedMessages msgs;
    auto f = dialogo(1234);
    // The stored CONTRASSEGNO of 1 checks the box on loading, and that opens the panel without a
    // click.
    EXPECT_TRUE(f->PanelContrassegno->isVisibleTo(f.get()));
    struct Caso {
        QLineEdit* campo;
        const char* testo;
        const char* messaggio;
    };
    // The amount comes last because it needs the box checked and the field empty. Until then the
    // stored 50 satisfies that check, so the earlier cases show only their own message. "2,5" is
    // refused for the packages, although a weight may have decimals.
    const Caso casi[] = {
        {f->EditDataInizio, "31/02/2026", "Specificare una data valida per \"Data inizio trasp.\""},
        {f->EditOra, "25.10", "Specificare un'orario valido per \"Ora\""},
        {f->EditPeso, "1,2,3", "Specificare un valore numerico valido per \"Peso\""},
        {f->EditColli, "2,5", "Specificare un valore numerico valido per \"Colli\""},
        {f->EditSpeseTrasporto, "x", "Specificare un valore numerico valido per \"Spese trasp.\""},
        {f->EditSpeseImballo, "y", "Specificare un valore numerico valido per \"Spese imballo\""},
        {f->EditImportoContrassegno, "", "Per richiedere il contrassegno è necessario indicare l'importo"},
    };
    for (const Caso& c : casi) {
        msgs.clear();
        c.campo->setText(QString::fromUtf8(c.testo));
        EXPECT_FALSE(f->ChiusuraFinestra());
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        // The field is emptied again so that the next case fails for its own reason only.
        c.campo->clear();
    }
    // The loop has left the amount empty. It is filled again so that the save below has an amount
    // to discard when the box is unchecked.
    f->EditImportoContrassegno->setText(QStringLiteral("50"));
    f->EditOra->setText(QStringLiteral("9.30"));
    f->EditPeso->setText(QStringLiteral("12,5"));
    f->EditColli->setText(QStringLiteral("2"));
    f->ComboAspetto->setCurrentText(QStringLiteral("Cartoni dell'ufficio"));
    f->CheckContrassegno->setChecked(false);
    msgs.clear();
    ASSERT_TRUE(f->ChiusuraFinestra()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // Only the first five characters are compared, which leaves out the seconds of the stored
    // time. The typed "9.30" must come back as "09:30".
    EXPECT_EQ(val(QStringLiteral("SELECT ORAINIZIOTRASP FROM DDT WHERE ID = 1234")).left(5), QStringLiteral("09:30"));
    EXPECT_EQ(numero(QStringLiteral("SELECT PESO FROM DDT WHERE ID = 1234")), 12.5);
    // With the box unchecked the amount is stored as zero, even though the field still shows 50.
    EXPECT_EQ(val(QStringLiteral("SELECT CONTRASSEGNO || '|' || IMPORTOCONTRASSEGNO FROM DDT WHERE ID = 1234")),
              QStringLiteral("0|0.00"));
    // The straight apostrophe is stored as an acute accent, so the text read back differs from the
    // one typed.
    EXPECT_EQ(val(QStringLiteral("SELECT ASPETTOBENI FROM DDT WHERE ID = 1234")), QString::fromUtf8("Cartoni dell´ufficio"));
    // No carrier: no shipment record.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DATI_SPEDIZ")), QStringLiteral("0"));
}

TEST_F(DatiTras, ACarrierMakesOneShipmentRecordFromTheDocumentsOwnHeader)
{
    // The customer is Swiss; the destination of note 1234 is French.
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, CODICECLIENTE, RAGSOCDEST, NAZIONEDEST, ASPETTOBENI, TRASPORTOACURA, VETTORE) "
                       "VALUES (1234, 'DDT1', 'C1', 'Filiale', 'FR', 'Scatole', 'VETTORE', 'DHL')"));
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, CODICECLIENTE, NAZIONEDEST, TRASPORTOACURA, VETTORE) "
                       "VALUES (77, 'DDT1', 'C1', 'IT', 'VETTORE', 'BRT')"));
    // An incoming note sharing the ID of note 1234.
    sql(QStringLiteral("INSERT INTO DDTCAR (ID, LINEA, ASPETTOBENI, TRASPORTOACURA, VETTORE) "
                       "VALUES (1234, 'DC1', 'Pallet', 'VETTORE', 'BRT')"));
    plat::ScriptedMessages msgs;
    // Saving twice through two separate dialogs shows that the second save finds the existing
    // shipment record and does not add another.
    for (int volta = 0; volta < 2; ++volta) {
        auto f = dialogo(1234);
        ASSERT_TRUE(f->ChiusuraFinestra()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DATI_SPEDIZ")), QStringLiteral("1"));
    // The reference is the document kind followed by the ID, filled with zeros to 12 characters:
    // "DDT" takes nine digits and "DCAR" eight. The description comes from the goods' aspect of
    // the note.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || ID_DOC || '|' || SHIPMENTREFERENCE || '|' || CODICEPRODOTTODHL || '|' || "
                                 "DESCRIZIONE FROM DATI_SPEDIZ")),
              QStringLiteral("DDT1|1234|DDT000001234|ECX|Scatole"));
    // Without a destination the customer's country decides.
    auto g = dialogo(77);
    ASSERT_TRUE(g->ChiusuraFinestra());
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(CODICEPRODOTTODHL, 'NULL') FROM DATI_SPEDIZ WHERE ID_DOC = 77")), QStringLiteral("NULL"));
    // The incoming note's record takes its own line and aspect.
    auto h = dialogo(1234, "DDTCAR", "RIGHEDDTCAR");
    ASSERT_TRUE(h->ChiusuraFinestra());
    // Both notes have ID 1234, so the record is looked up by its line. A mix-up of the two headers
    // would show as "Scatole" or as the other prefix.
    EXPECT_EQ(val(QStringLiteral("SELECT SHIPMENTREFERENCE || '|' || DESCRIZIONE FROM DATI_SPEDIZ WHERE LINEA = 'DC1'")),
              QStringLiteral("DCAR00001234|Pallet"));
    // The message list was never cleared, so this covers the four saves of the test.
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DatiTras, OpeningKeepsAStoredCarrierOnlyTheUsersChoiceClearsIt)
{
    // A carrier stored without "A cura del" (written by an older program or
    // by hand): opening and confirming the dialog must not lose it.
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, VETTORE) VALUES (1234, 'DDT1', 'DHL')"));
    plat::ScriptedMessages msgs;
    {
        auto f = dialogo(1234);
        // The disabled box still holds the stored code. Being disabled is therefore no reason to
        // write NULL on saving.
        EXPECT_FALSE(f->ComboVettore->isEnabled());
        ASSERT_TRUE(f->ChiusuraFinestra()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(val(QStringLiteral("SELECT VETTORE FROM DDT WHERE ID = 1234")), QStringLiteral("DHL"));
    // Choosing who carries other than the carrier clears it.
    auto f = dialogo(1234);
    // Passing through "VETTORE" first enables the box, so the next line is a real change from a
    // choosable carrier to one that must be cleared.
    f->ComboACura->setCurrentText(QStringLiteral("VETTORE"));
    EXPECT_TRUE(f->ComboVettore->isEnabled());
    f->ComboACura->setCurrentText(QStringLiteral("DESTINATARIO"));
    ASSERT_TRUE(f->ChiusuraFinestra()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // COALESCE turns a NULL column into the text 'NULL', which keeps it distinct from a carrier
    // stored as an empty string.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(VETTORE, 'NULL') FROM DDT WHERE ID = 1234")), QStringLiteral("NULL"));
}
