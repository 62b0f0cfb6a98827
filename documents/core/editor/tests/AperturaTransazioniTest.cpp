// Every document editor on the skeleton (transport notes, invoices, customer
// orders, supplier orders, receipts) opened on a temporary archive: the
// reads of its opening (the module's settings, the warehouse's newest
// opening, the lines' default types) see what another user committed after
// the previous opening, and once the opening is over no snapshot is left
// active on the attachment, and nothing but the list's own read-committed
// transaction beside what was active before; a store of the rows and a
// refresh of the list leave nothing but read-only read-committed
// transactions either, once the window waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "testing/core/TransazioniAttive.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Genere {
    const char* Nome;
    QString Parametro, Linea;
    QString TDataModuleLert::*Tipo;   // the user's line's default type, read at the opening
    std::function<TEditorDocumento*(TTabXForm**)> Crea;
};

std::vector<Genere> generi()
{
    return {
        {"transport notes", QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"), &TDataModuleLert::TipoDocDefaultDDT,
         [](TTabXForm** c) -> TEditorDocumento* { return new TDDTForm(nullptr, false, c); }},
        {"invoices", QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"), &TDataModuleLert::TipoDocDefaultFT,
         [](TTabXForm** c) -> TEditorDocumento* { return new TFattureForm(nullptr, c, false); }},
        {"customer orders", QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"), &TDataModuleLert::TipoDocDefaultORDC,
         [](TTabXForm** c) -> TEditorDocumento* { return new TOrdCForm(nullptr, c); }},
        {"supplier orders", QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"), &TDataModuleLert::TipoDocDefaultORDF,
         [](TTabXForm** c) -> TEditorDocumento* { return new TOrdFForm(nullptr, c); }},
        {"receipts", QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO1"), &TDataModuleLert::TipoDocDefaultCorrisp,
         [](TTabXForm** c) -> TEditorDocumento* { return new TCorrispForm(nullptr, c); }},
    };
}

class AperturaTransazioniTest : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        lineeFatture();
        ordiniFornitori();
        for (const Genere& g : generi()) inst.setUserParameter(utente, QStringLiteral("DITTA"), g.Parametro, g.Linea);
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    }
    // The window opened and shown, the event loop run until the work of
    // its opening is over (a transaction that ends when idle has ended).
    std::unique_ptr<TEditorDocumento> apri(const Genere& g, TTabXForm** c)
    {
        std::unique_ptr<TEditorDocumento> f(g.Crea(c));
        f->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return f;
    }
    // Kind by kind, in generi()'s order: a document with one row, its rows
    // table and the rows' link column.
    struct Documento {
        const char* TabellaRighe;
        const char* Legame;
        std::function<qint64()> Crea;
    };
    std::vector<Documento> documentiConUnaRiga()
    {
        return {
            {"RIGHEDDT", "CODICEDOCUMENTO",
             [this] {
                 const qint64 id = nota(false, QStringLiteral("71"));
                 riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 5);
                 return id;
             }},
            {"RIGHE", "CODICEFATTURA",
             [this] {
                 const qint64 id = testataFattura(false, QStringLiteral("0071"));
                 rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 5);
                 return id;
             }},
            {"RIGHEORDC", "CODICEDOCUMENTO",
             [this] {
                 const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0071"));
                 rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 5);
                 return id;
             }},
            {"RIGHEORDF", "CODICEDOCUMENTO",
             [this] {
                 const qint64 id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0071"), QDate(2024, 7, 1));
                 rigaOrdineFornitore(id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 5);
                 return id;
             }},
            {"RCORRISP", "CODICEDOCUMENTO",
             [this] {
                 const qint64 id = corrisp(QStringLiteral("CO1"), QStringLiteral("0071"), QDate(2024, 7, 1), QStringLiteral("1000"));
                 sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                                    "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, 1, 'ART1', 'Uno', 1, 5, 5, 22)")
                         .arg(id));
                 return id;
             }},
        };
    }
    // The active transactions of the windows' attachment (their call
    // context's).
    int attive(TTabXForm** c, bool istantanee = false)
    {
        return testing_support::TransazioniAttive((*c)->IBDatabase1, istantanee);
    }
    int attive(TTabXForm** c, testing_support::TransazioniContate quali)
    {
        return testing_support::TransazioniAttive((*c)->IBDatabase1, quali);
    }
};

TEST_F(AperturaTransazioniTest, TheNextOpeningSeesWhatAnotherUserCommittedAndNoneLeavesATransactionOpen)
{
    for (const Genere& g : generi()) {
        SCOPED_TRACE(g.Nome);
        // One call context, as the windows of one call share it: the same
        // attachment and its kept statements at both openings.
        TTabXForm** c = contesto(utente);
        sql(QStringLiteral("DELETE FROM APERTUREMAG"));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME IN ('AbilitaSegnEcc', 'SommaOrdF')"));
        sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEF = NULL"));
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 3, '2024-01-01')"));
        {
            auto f = apri(g, c);
            TDataModuleLert* dm = f->ModuloDocumenti();
            ASSERT_TRUE(dm);
            EXPECT_EQ(dm->ModuloMagazzino->IDAperturaCorrente, QStringLiteral("3"));
            EXPECT_FALSE(dm->AbilitaSegnEcc);
            EXPECT_FALSE(dm->ModuloMagazzino->SommaOrdF);
            EXPECT_EQ(dm->*g.Tipo, QString());
            EXPECT_EQ(attive(c, true), 0) << "the opening left a snapshot active";
            f->close();
        }
        // Another user commits a newer opening of the warehouse, two
        // settings and the line's default type between the two openings.
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 7, '2024-06-01')"));
        impostazione(QStringLiteral("AbilitaSegnEcc"), QStringLiteral("1"));
        impostazione(QStringLiteral("SommaOrdF"), QStringLiteral("True"));
        sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEF = 'TDX' WHERE NOME = '%1'").arg(g.Linea));
        // Before: what the first window left once closed (the attachment's
        // read transaction, kept for its life, among them).
        const int prima = attive(c);
        auto f = apri(g, c);
        TDataModuleLert* dm = f->ModuloDocumenti();
        ASSERT_TRUE(dm);
        EXPECT_EQ(dm->ModuloMagazzino->IDAperturaCorrente, QStringLiteral("7"));
        EXPECT_TRUE(dm->AbilitaSegnEcc);
        EXPECT_TRUE(dm->ModuloMagazzino->SommaOrdF);
        EXPECT_EQ(dm->*g.Tipo, QStringLiteral("TDX"));
        // After: the list's own read-committed transaction, kept for the
        // list's life, at most; no snapshot.
        EXPECT_LE(attive(c), prima + 1) << "the opening left transactions active";
        EXPECT_EQ(attive(c, true), 0) << "the opening left a snapshot active";
        f->close();
    }
}

TEST_F(AperturaTransazioniTest, AStoreOfTheRowsAndARefreshLeaveOnlyReadOnlyReadCommittedTransactions)
{
    const std::vector<Documento> documenti = documentiConUnaRiga();
    const std::vector<Genere> g = generi();
    ASSERT_EQ(g.size(), documenti.size());
    for (size_t k = 0; k < g.size(); ++k) {
        SCOPED_TRACE(g[k].Nome);
        const Documento& d = documenti[k];
        const qint64 id = d.Crea();
        TTabXForm** c = contesto(utente);
        plat::ScriptedMessages messaggi;
        auto f = apri(g[k], c);
        ASSERT_TRUE(f->Posiziona(id));
        f->VaiAlTesto();
        // The row's description typed in the rows grid.
        auto* m = qobject_cast<plat::DatasetModel*>(f->GridTesto->model());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->rowCount(), 1);
        ASSERT_TRUE(m->setData(m->index(0, m->columnOfField(QStringLiteral("DESCRIZIONE"))), QStringLiteral("Cambiata"),
                               Qt::EditRole));
        f->Stato.RigheModificate = true;
        f->MemorizzaRigheClick();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE %2 = %3 AND NRIGA = 1")
                          .arg(QLatin1String(d.TabellaRighe), QLatin1String(d.Legame))
                          .arg(id)),
                  QStringLiteral("Cambiata"));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(attive(c, testing_support::TransazioniContate::NonSoloLettura), 0) << "after the store";
        EXPECT_TRUE(f->AggiornaLista());
        EXPECT_EQ(f->IdListaCorrente(), QString::number(id));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(attive(c, testing_support::TransazioniContate::NonSoloLettura), 0) << "after the refresh";
        f->ChiudiRighe();
        f->close();
    }
}

TEST_F(AperturaTransazioniTest, TheKeyToADocumentShowsWhatAnotherUserCommittedUnderTheLockAndStartsNoSnapshot)
{
    // The second user's attachment, which writes the document's row.
    plat::Database& altroDb = (*contesto(secondoUtente))->IBDatabase1;
    auto scrive = [&altroDb](const QString& testo) {
        plat::Transaction t(&altroDb);
        t.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                               QStringLiteral("isc_tpb_nowait")};
        try {
            t.start();
            plat::Statement st(&altroDb, &t);
            st.setSql(testo);
            st.execQuery();
            st.close();
            t.rollback();
            return true;
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.text().toStdString();
            t.forceEnd();
            return false;
        }
    };
    const std::vector<Documento> documenti = documentiConUnaRiga();
    const std::vector<Genere> g = generi();
    ASSERT_EQ(g.size(), documenti.size());
    for (size_t k = 0; k < g.size(); ++k) {
        SCOPED_TRACE(g[k].Nome);
        const Documento& d = documenti[k];
        const qint64 id = d.Crea();
        // The row's description set to `testo`.
        auto riga = [&d, id](const char* testo) {
            return QStringLiteral("UPDATE %1 SET DESCRIZIONE = '%2' WHERE %3 = %4 AND NRIGA = 1")
                .arg(QLatin1String(d.TabellaRighe), QLatin1String(testo), QLatin1String(d.Legame))
                .arg(id);
        };
        TTabXForm** c = contesto(utente);
        plat::ScriptedMessages messaggi;
        auto f = apri(g[k], c);
        ASSERT_TRUE(f->Posiziona(id));
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        // The rows page made and shown once, as a window in use has it.
        QCoreApplication::sendEvent(f->GridLista, &tasto);
        ASSERT_EQ(f->NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
        f->ChiudiRighe();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        ASSERT_FALSE(f->Contesto()->IBTransaction1.inTransaction());
        // The list's read-only read-committed transaction, by its number:
        // it reads what others commit as it stands, and a key to a document
        // starts no other.
        auto transazioneLista = [&f] {
            EXPECT_TRUE(f->TransazioneLista.inTransaction());
            plat::Statement st(f->TransazioneLista.database(), &f->TransazioneLista);
            st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
            st.execQuery();
            const qint64 n = st.field(0).asInt64();
            st.close();
            return n;
        };
        const qint64 lista = transazioneLista();
        // Another user changes the row while the list waits, and commits.
        sql(riga("Altrove"));
        QCoreApplication::sendEvent(f->GridLista, &tasto);
        ASSERT_EQ(f->NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(transazioneLista(), lista);
        // Before the event loop ends anything: the lock and the rows' read
        // left no snapshot and no read-write transaction behind.
        EXPECT_EQ(attive(c, testing_support::TransazioniContate::NonSoloLettura), 0);
        // The checks' reads on the window's own query leave it on its own
        // transaction.
        EXPECT_EQ(f->QueryAux1.transaction(), &f->Contesto()->IBTransaction1);
        auto* m = qobject_cast<plat::DatasetModel*>(f->GridTesto->model());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, m->columnOfField(QStringLiteral("DESCRIZIONE"))).data().toString(), QStringLiteral("Altrove"));
        EXPECT_TRUE(f->BloccoTenuto());
        // The document is held: the other user's write is refused, across
        // the event loop, until the rows close.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_FALSE(scrive(riga("Rifiutata")));
        // The rows read without a transaction of the window's own are stored
        // as ever, over what the other user committed.
        ASSERT_TRUE(m->setData(m->index(0, m->columnOfField(QStringLiteral("DESCRIZIONE"))), QStringLiteral("Scritta"),
                               Qt::EditRole));
        f->Stato.RigheModificate = true;
        f->MemorizzaRigheClick();
        EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE %2 = %3 AND NRIGA = 1")
                          .arg(QLatin1String(d.TabellaRighe), QLatin1String(d.Legame))
                          .arg(id)),
                  QStringLiteral("Scritta"));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        EXPECT_TRUE(f->BloccoTenuto());
        f->ChiudiRighe();
        EXPECT_TRUE(scrive(riga("Libera")));
        // Stock moved by another user meanwhile: the next opening's checks
        // read it and open the rows read-only, saying why.
        sql(QStringLiteral("UPDATE %1 SET SCARICATO = 1 WHERE ID = %2").arg(f->Descrittore.TabellaTestata).arg(id));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QCoreApplication::sendEvent(f->GridLista, &tasto);
        ASSERT_EQ(f->NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(attive(c, testing_support::TransazioniContate::NonSoloLettura), 0);
        // The list read on the same transaction shows the stock moved.
        EXPECT_EQ(transazioneLista(), lista);
        EXPECT_EQ(f->QueryLista.fieldByName(QStringLiteral("SCARICATO")).asInt64(), 1);
        EXPECT_TRUE(f->TestoSolaLettura());
        EXPECT_FALSE(f->MotivoSolaLettura().isEmpty());
        if (!f->Descrittore.MotivoMovimentato.isEmpty())
            EXPECT_EQ(f->MotivoSolaLettura(), f->Descrittore.MotivoMovimentato);
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        f->ChiudiRighe();
        f->close();
    }
}

} // namespace
