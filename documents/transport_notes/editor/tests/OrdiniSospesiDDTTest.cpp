// A new note from the pending orders of a customer or supplier: the
// refusals before any note, the processing library's preview of the parties
// with pending orders (the library itself, driven in-process, and the
// recording stand-in), the note given up when no party comes back, the
// header page's preview; the list page's configured external call and
// refresh.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

const QString kElimina = QStringLiteral("Eliminare il record selezionato?");

class OrdiniSospesiDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        sql("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE, INDIRIZZO, CITTA) "
            "VALUES ('1700', 'Neri Srl', '22', 'Via Roma 1', 'Torino')");
    }
    // The processing library itself as the program folder's library.
    void vera()
    {
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), inst.programFolder() + QStringLiteral("VelmoElab.so")));
    }
    // A stand-in of the test hooks as the program folder's library.
    void variante(const char* nome)
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/") + nome, dest));
    }
    // An order movement of a customer (or a supplier) with its quantities.
    void movimento(const char* colonna, const char* parte, double ordinata, double evasa, double annullata,
                   double backord = 0)
    {
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, %1, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, "
                           "QUANTITAANNULLATA, BACKORD) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, '%2', 'ART1', %3, %4, %5, %6)")
                .arg(QString::fromLatin1(colonna), QString::fromLatin1(parte))
                .arg(ordinata)
                .arg(evasa)
                .arg(annullata)
                .arg(backord));
    }
    int note(bool carico = false) { return val(carico ? "SELECT COUNT(*) FROM DDTCAR" : "SELECT COUNT(*) FROM DDT").toInt(); }
    QString ultimaNota(bool carico = false)
    {
        return val(carico ? "SELECT MAX(ID) FROM DDTCAR" : "SELECT MAX(ID) FROM DDT");
    }
    static bool testataChiusa(TDDTForm& f)
    {
        return f.Stato.ModoTestata == TModoTestata::Consultazione && f.NoteBookEdit->currentIndex() == 0;
    }
    void numDoc() { impostazione("NumDocDDT", "1", utente); }
};

// What the library's windows showed: the parties of the preview (codes
// joined by "|"), the choice made there (a row, -1 cancels), and the
// calls the other windows named.
struct Finestre {
    int scelta = -1;
    QStringList parti, chiamate;
    void operator()(plat::Form& w)
    {
        if (w.objectName() == QLatin1String("AnteprimaCliForForm")) {
            auto* g = w.findChild<QTableWidget*>(QStringLiteral("GridCliFor"));
            QStringList codici;
            for (int r = 0; g && r < g->rowCount(); ++r) codici << g->item(r, 0)->text();
            parti << codici.join(QLatin1Char('|'));
            if (scelta < 0 || !g) {
                w.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
                return;
            }
            g->selectRow(scelta);
            w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
            return;
        }
        if (auto* l = w.findChild<QLabel*>(QStringLiteral("LabelChiamata"))) chiamate << l->text();
        w.setModalResult(plat::mrOk);
    }
};

TEST_F(OrdiniSospesiDDTTest, RefusedBeforeAnyNoteWithoutALineOrWithoutTheLinesDefaultType)
{
    variante("VelmoElabProva.so");
    struct Caso {
        bool carico;
        const char* linea;
        bool senzaLinea;
        QString atteso;
    };
    const QString tipo = QStringLiteral(
        "Attenzione: è necessario specificare un tipo documento oppure settarne uno di default per la linea ");
    for (const Caso& c : {Caso{false, "DDT1", true, QStringLiteral("Selezionare una linea")},
                          Caso{true, "DCAR1", true, QStringLiteral("Selezionare una linea")},
                          Caso{false, "DDT1", false, tipo + QStringLiteral("DDT1")},
                          Caso{true, "DCAR1", false, tipo + QStringLiteral("DCAR1")}}) {
        SCOPED_TRACE(c.atteso.toStdString() + (c.carico ? " incoming" : " outgoing"));
        if (!c.senzaLinea)
            sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEF = NULL WHERE NOME = '%1'").arg(QString::fromLatin1(c.linea)));
        const int prima = note(c.carico);
        const qint64 massimo = ultimaNota(c.carico).toLongLong();
        TDDTForm& f = finestra(c.carico);
        if (c.senzaLinea) (c.carico ? f.ModuloDocumenti()->UltimaLineaDDTCar : f.ModuloDocumenti()->UltimaLineaDDT).clear();
        messaggi.clear();
        for (QPushButton* b : {f.FrameDDTEdit1_1->ButtonClientiConOrdini, f.FrameDDTEdit1_1->ButtonCliConBackOrd}) {
            b->click();
            EXPECT_EQ(messaggi.texts(), QStringList{c.atteso});
            messaggi.clear();
        }
        EXPECT_EQ(note(c.carico), prima);
        EXPECT_TRUE(testataChiusa(f));
    }
}

TEST_F(OrdiniSospesiDDTTest, TheChosenCustomerLandsInTheHeaderAndThePendingOrdersPreviewRuns)
{
    vera();
    movimento("CODICECLIENTE", "1700", 5, 2, 0);
    movimento("CODICECLIENTE", "1000", 4, 3, 1);   // nothing left to deliver
    movimento("CODICECLIENTE", "1500", 2, 0, 0, 2); // a back order
    TDDTForm& f = finestra();
    Finestre finestre;
    finestre.scelta = 1;
    {
        plat::ModalDriver driver(std::ref(finestre));
        f.FrameDDTEdit1_1->ButtonClientiConOrdini->click();
    }
    // The parties by name, the one without a quantity to deliver left out.
    EXPECT_EQ(finestre.parti, QStringList{QStringLiteral("1500|1700")});
    const QString id = ultimaNota();
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("1700"));
    EXPECT_EQ(f.FrameDDTEdit2_1->EditCodiceCliente->text(), QStringLiteral("1700"));
    EXPECT_EQ(finestre.chiamate, QStringList{QStringLiteral("AnteOrdiniSospesoDDTC(%1, %2)").arg(u(), id)});
    // The library's pending-orders preview brings no rows: the note stays
    // stored, on the list page, the list on it.
    EXPECT_TRUE(testataChiusa(f));
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_EQ(f.IdListaCorrente(), id);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // Back orders list the parties with a back-order quantity only.
    Finestre back;
    back.scelta = 0;
    {
        plat::ModalDriver driver(std::ref(back));
        f.FrameDDTEdit1_1->ButtonCliConBackOrd->click();
    }
    EXPECT_EQ(back.parti, QStringList{QStringLiteral("1500")});
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE FROM DDT WHERE ID = %1").arg(ultimaNota())), QStringLiteral("1500"));

    // For a "NumDocDDT" user the stored note that the pending-orders
    // preview brought nothing to goes, after the question.
    numDoc();
    TDDTForm& g = finestra();
    const int prima = note();
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    Finestre terza;
    terza.scelta = 0;
    {
        plat::ModalDriver driver(std::ref(terza));
        g.FrameDDTEdit1_1->ButtonClientiConOrdini->click();
    }
    EXPECT_EQ(terza.chiamate.size(), 1);
    EXPECT_EQ(messaggi.texts(), QStringList{kElimina});
    EXPECT_EQ(note(), prima);
    EXPECT_TRUE(testataChiusa(g));
}

TEST_F(OrdiniSospesiDDTTest, TheSupplierOfAnIncomingNoteComesFromTheSupplierOrders)
{
    vera();
    movimento("CODICEFORNITORE", "2000", 3, 0, 0);
    movimento("CODICECLIENTE", "1700", 5, 0, 0);
    TDDTForm& f = finestra(true);
    Finestre finestre;
    finestre.scelta = 0;
    {
        plat::ModalDriver driver(std::ref(finestre));
        f.FrameDDTEdit1_1->ButtonClientiConOrdini->click();
    }
    EXPECT_EQ(finestre.parti, QStringList{QStringLiteral("2000")});
    const QString id = ultimaNota(true);
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEFORNITORE FROM DDTCAR WHERE ID = %1").arg(id)), QStringLiteral("2000"));
    EXPECT_EQ(finestre.chiamate, QStringList{QStringLiteral("AnteOrdiniSospesoDDTF(%1, %2)").arg(u(), id)});
    EXPECT_TRUE(testataChiusa(f));
}

// The preview closed without a choice: the header entry cancelled, which
// removes the new note; a "NumDocDDT" user is asked instead, once, and
// the note goes on Yes, stays on No.
TEST_F(OrdiniSospesiDDTTest, APreviewClosedWithoutAChoiceCancelsTheHeaderAndDeletesTheNoteOnlyOnceWhenAsked)
{
    vera();
    movimento("CODICECLIENTE", "1700", 5, 0, 0);
    struct Caso {
        bool numDoc;
        int risposta;
        bool resta;
    };
    for (const Caso& c : {Caso{false, plat::mrYes, false}, Caso{true, plat::mrYes, false}, Caso{true, plat::mrNo, true}}) {
        SCOPED_TRACE(testing::Message() << "NumDocDDT " << c.numDoc << " answer " << c.risposta);
        sql("DELETE FROM TABX WHERE NOME = 'NumDocDDT'");
        if (c.numDoc) numDoc();
        const qint64 altra = nota(false, QStringLiteral("0050"));
        const int prima = note();
        TDDTForm& f = finestra();
        ASSERT_TRUE(f.Posiziona(altra));
        messaggi.clear();
        if (c.numDoc) messaggi.answer(c.risposta);
        Finestre finestre;
        {
            plat::ModalDriver driver(std::ref(finestre));
            f.FrameDDTEdit1_1->ButtonClientiConOrdini->click();
        }
        EXPECT_EQ(finestre.parti.size(), 1);
        EXPECT_TRUE(finestre.chiamate.isEmpty());
        EXPECT_EQ(messaggi.texts(), c.numDoc ? QStringList{kElimina} : QStringList{});
        EXPECT_EQ(note(), prima + (c.resta ? 1 : 0));
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE ID = %1").arg(altra)), QStringLiteral("1"));
        EXPECT_TRUE(testataChiusa(f));
        // The list on the note kept, or back on the one the user stood on.
        EXPECT_EQ(f.IdListaCorrente(), c.resta ? ultimaNota() : QString::number(altra));
        sql(QStringLiteral("DELETE FROM DDT WHERE ID <> %1").arg(altra));
    }
}

// The recording stand-in answers True and writes no customer; it also
// fails on asking, and its smaller build lacks the previews.
TEST_F(OrdiniSospesiDDTTest, NoPartyBackCancelsTheHeaderAndOnlyAFailureDeletesForANumDocUser)
{
    numDoc();
    const QString errore = QStringLiteral("Errore nell'accesso alla DLL esterna per l'anteprima dei clienti con ordini in sospeso");
    struct Caso {
        const char* libreria;
        bool carico, back;
        const char* funzione;   // the one recorded; empty: none
        const char* rotta;      // the function that raises
        QStringList attesi;
    };
    const std::vector<Caso> casi{
        {"VelmoElabProva.so", false, false, "AnteCliConDDTC", nullptr, {}},
        {"VelmoElabProva.so", false, true, "AnteCliConDDTCBack", nullptr, {}},
        {"VelmoElabProva.so", true, false, "AnteFornConDDTF", nullptr, {}},
        {"VelmoElabProva.so", true, true, "AnteFornConDDTFBack", nullptr, {}},
        {"VelmoElabProva.so", false, false, "AnteCliConDDTC", "AnteCliConDDTC", {errore + "\r\rrotta", kElimina}},
        {"VelmoElabProva.so", true, false, "AnteFornConDDTF", "AnteFornConDDTF",
         {QStringLiteral("Errore nell'accesso alla DLL esterna per l'anteprima dei fornitori con ordini in sospeso\r\rrotta"),
          kElimina}},
        {"VelmoElabRidotta.so", false, true, "", nullptr,
         {QStringLiteral("Non trovata funzione AnteCliConDDTC nel file VelmoElab.dll"), kElimina}},
        {"VelmoElabRidotta.so", true, true, "", nullptr,
         {QStringLiteral("Non trovata funzione AnteFornConDDTF nel file VelmoElab.dll"), kElimina}},
        {"", false, false, "", nullptr, {QStringLiteral("Non trovato il file VelmoElab.dll"), kElimina}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.libreria << " " << c.funzione << " incoming " << c.carico << " back " << c.back);
        QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so"));
        if (libreria.isLoaded()) libreria.unload();
        if (*c.libreria) {
            variante(c.libreria);
            ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll")));
            libreria.function<void (*)()>("VelmoElabProvaAzzera")();
            if (c.rotta) guasto(c.rotta, "rotta");
        }
        const int prima = note(c.carico);
        const qint64 massimo = ultimaNota(c.carico).toLongLong();
        TDDTForm& f = finestra(c.carico);
        messaggi.clear();
        for (const QString& t : c.attesi) messaggi.answer(t == kElimina ? plat::mrYes : plat::mrOk);
        (c.back ? f.FrameDDTEdit1_1->ButtonCliConBackOrd : f.FrameDDTEdit1_1->ButtonClientiConOrdini)->click();
        EXPECT_EQ(messaggi.texts(), c.attesi);
        if (*c.funzione) {
            // The call names the new note.
            const QStringList fatte = chiamate();
            ASSERT_EQ(fatte.size(), 1);
            const QStringList parti = fatte[0].split(QLatin1Char('|'));
            EXPECT_EQ(parti.mid(0, 2), (QStringList{QString::fromLatin1(c.funzione), u()}));
            EXPECT_GT(parti.value(2).toLongLong(), massimo);
        }
        // Deleted (after Yes) exactly when the call failed; kept otherwise.
        EXPECT_EQ(note(c.carico), prima + (c.attesi.contains(kElimina) ? 0 : 1));
        EXPECT_TRUE(testataChiusa(f));
        sql(c.carico ? "DELETE FROM DDTCAR" : "DELETE FROM DDT");
    }
}

TEST_F(OrdiniSospesiDDTTest, TheHeaderPagePreviewStoresTheHeaderCallsTheLibraryAndEditsAgain)
{
    variante("VelmoElabProva.so");
    ASSERT_TRUE(libreria.load(QStringLiteral("VelmoElab.dll")));
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    const qint64 id = nota(true);
    TDDTForm& f = su(id, true);
    EXPECT_EQ(f.FrameDDTEdit2_1->ButtonClientiConOrdini->text(), QStringLiteral("For. con &Ord."));
    f.FrameDDTEdit1_1->ButtonEdit->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    f.FrameDDTEdit2_1->EditNDocumento->setText(QStringLiteral("0077"));
    f.FrameDDTEdit2_1->ButtonClientiConOrdini->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM DDTCAR WHERE ID = %1").arg(id)), QStringLiteral("0077"));
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteFornConDDTF|%1|%2").arg(u()).arg(id)});
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id));

    // Without the function: named, and the header is edited again.
    f.FrameDDTEdit2_1->ButtonAnnulla->click();
    libreria.unload();
    variante("VelmoElabRidotta.so");
    f.FrameDDTEdit1_1->ButtonEdit->click();
    f.FrameDDTEdit2_1->ButtonClientiConOrdini->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non trovata funzione AnteFornConDDTF nel file VelmoElab.dll")});
    EXPECT_EQ(f.Stato.ModoTestata, TModoTestata::Modifica);
}

TEST_F(OrdiniSospesiDDTTest, TheExternalCallThatFailsLeavesTheListAndTheRefreshKeepsThePosition)
{
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    plat::setProgramFolder(inst.programFolder());
    impostazione("ChiamateEsterneAbilitaDDT1", "1");
    impostazione("ChiamateEsterneDLLDDT1", "HookProva.dll");
    impostazione("ChiamateEsterneFunzioneDDT1", "RispostaGuasto");
    const qint64 primo = nota(false, QStringLiteral("1"));
    const qint64 secondo = nota(false, QStringLiteral("2"));
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(secondo));
    f.IdDDTCorrente = QString::number(secondo);
    f.QueryLista.fetchAll();
    const int prima = f.QueryLista.recordCount();
    nota(false, QStringLiteral("3"));
    f.FrameDDTEdit1_1->ButtonChiamateEsterneDDT1->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno nella DLL esterna 1\r\n\r\nguasto nella libreria")});
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), prima);

    // The refresh shows the note added meanwhile and stays on the note.
    messaggi.clear();
    ASSERT_TRUE(f.Posiziona(primo));
    f.FrameDDTEdit1_1->ButtonAggiorna->click();
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), prima + 1);
    EXPECT_EQ(f.IdListaCorrente(), QString::number(primo));
    // An empty list is reopened, on nothing.
    sql("DELETE FROM DDT");
    f.FrameDDTEdit1_1->ButtonAggiorna->click();
    EXPECT_TRUE(f.QueryLista.active());
    EXPECT_TRUE(f.ListaVuota());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

} // namespace
