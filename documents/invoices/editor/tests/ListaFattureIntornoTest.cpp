// The invoice list reopened at an invoice among many: a new invoice stored
// shows among the last ones without the list reading every invoice before
// it; scrolling back gives each invoice once in order; a type or a sort
// on a column chosen afterwards reads the list afresh, and a deleted
// invoice leaves the list on its neighbour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

namespace {

class ListaFattureIntorno : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        FinestraFattureProva::SetUp();
        // 400 invoices of line FT1, numbered backwards from their IDs.
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 400) DO BEGIN "
                           "INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                           "SCARICATO, PAGATO, STAMPATO, REGISTRATO) VALUES (GEN_ID(IDFATTURECOUNTER, 1), 'FT1', "
                           "DATE '2024-01-01', LPAD(1000 - :I, 4, '0'), 'FTV', '1000', 0, '0', '0', '0'); "
                           "I = I + 1; END END"));
    }
    std::vector<qint64> attese(const QString& ordine = QStringLiteral("ID"))
    {
        std::vector<qint64> v;
        const QStringList righe = val(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM FATTURE WHERE LINEA = "
                                                     "'FT1' ORDER BY %1)")
                                          .arg(ordine))
                                      .split(QLatin1Char(','));
        for (const QString& r : righe) v.push_back(r.toLongLong());
        return v;
    }
    static std::vector<qint64> ids(plat::Query& q)
    {
        std::vector<qint64> v;
        const int c = q.fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < q.recordCount(); ++r) v.push_back(q.rowValue(r, c).toLongLong());
        return v;
    }
    static qint64 corrente(TFattureForm& f) { return f.QueryLista.fieldByName(QStringLiteral("ID")).asInt64(); }
    // The number the list's frame shows.
    static QString numeroMostrato(TFattureForm& f)
    {
        for (plat::DBEdit* e : f.FrameFattureEdit1_1->findChildren<plat::DBEdit*>())
            if (e->dataField() == QLatin1String("NDOCUMENTO")) return e->text();
        return QStringLiteral("(none)");
    }
};

TEST_F(ListaFattureIntorno, ANewInvoiceStoredShowsAmongTheLastOnesAndScrollingBackGivesEachOnceInOrder)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    f.FrameFattureEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
    TFrameFattureEdit2& t = testata(f);
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    t.AgganciaCliente();
    t.ButtonMemorizza->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << messaggi.texts().join(" | ").toStdString();
    const qint64 nuova = f.Stato.IdCorrente.toLongLong();
    EXPECT_EQ(corrente(f), nuova);
    EXPECT_TRUE(f.QueryLista.rowsBefore());
    EXPECT_LT(f.QueryLista.recordCount(), 200);
    EXPECT_EQ(f.GridLista->currentIndex().row(), f.QueryLista.recNo());
    // The grid scrolled to its start reads the rest, each invoice once.
    f.QueryLista.first();
    f.QueryLista.fetchAll();
    EXPECT_EQ(ids(f.QueryLista), attese());
}

// A search that narrows the list goes with "Nuovo": the invoice stored is
// among the list's rows again.
TEST_F(ListaFattureIntorno, ANewInvoiceFromAListNarrowedByASearchDropsTheSearch)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    f.GridLista->SelezionaColonna(f.GridLista->ColonnaDiCampo(QStringLiteral("NDOCUMENTO")));
    plat::ModalDriver cerca([](plat::Form& w) {
        auto& d = dynamic_cast<TRZynGridForm&>(w);
        d.EditTipoRicerca->setItemIndex(2);  // starting with
        d.EditStringa->setText(QStringLiteral("0999"));
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(d.EditStringa, &invio);
    });
    f.GridLista->RicercaSuCampoCorrente();
    ASSERT_TRUE(f.GridLista->RicercaApplicata());
    f.QueryLista.fetchAll();
    EXPECT_EQ(f.QueryLista.recordCount(), 1);

    f.FrameFattureEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.GridLista->RicercaApplicata());
    TFrameFattureEdit2& t = testata(f);
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    t.AgganciaCliente();
    t.ButtonMemorizza->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(corrente(f), f.Stato.IdCorrente.toLongLong());
    f.QueryLista.first();
    f.QueryLista.fetchAll();
    EXPECT_EQ(ids(f.QueryLista), attese());
}

// "Annulla" of a new invoice goes back to the invoice the user stood on,
// not to where a search the user ran earlier began.
TEST_F(ListaFattureIntorno, CancellingANewInvoiceLeavesTheListOnTheInvoiceStoodOnBeforeNuovo)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    const std::vector<qint64> v = attese();
    ASSERT_TRUE(f.Posiziona(v[10]));
    f.GridLista->AnnullaRicerca();
    ASSERT_TRUE(f.Posiziona(v[20]));
    ASSERT_FALSE(f.GridLista->RicercaApplicata());
    f.FrameFattureEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Nuovo) << messaggi.texts().join(" | ").toStdString();
    testata(f).ButtonAnnulla->click();
    ASSERT_EQ(f.Stato.ModoTestata, TModoTestata::Consultazione) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(corrente(f), v[20]);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(), 400);
}

TEST_F(ListaFattureIntorno, ATypeOrASortChosenAfterARelocationReadsTheListAfresh)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    const std::vector<qint64> tutte = attese();
    const qint64 mezzo = tutte[200];
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    EXPECT_TRUE(f.QueryLista.rowsBefore());
    EXPECT_EQ(corrente(f), mezzo);

    // The invoices' type chosen: the list of that type from its start.
    QComboBox* tipo = f.FrameFattureEdit1_1->ComboTipoDoc;
    const int ftv = tipo->findText(QStringLiteral("FTV"));
    ASSERT_GT(ftv, 0);
    tipo->setCurrentIndex(ftv);
    emit tipo->activated(ftv);
    EXPECT_NE(f.QueryLista.sql().indexOf(QStringLiteral("TIPODOCUMENTO = :TIPODOCUMENTO")), -1);
    EXPECT_FALSE(f.QueryLista.rowsBefore());
    EXPECT_EQ(corrente(f), tutte.front());
    f.QueryLista.fetchAll();
    EXPECT_EQ(ids(f.QueryLista), tutte);
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    EXPECT_TRUE(f.QueryLista.rowsBefore());

    // Sorted on the number: from the start, the invoice found again.
    const int numero = f.GridLista->ColonnaDiCampo(QStringLiteral("NDOCUMENTO"));
    ASSERT_GE(numero, 0);
    f.GridLista->OrdinaSuTitolo(numero, false);
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    EXPECT_FALSE(f.QueryLista.rowsBefore());
    EXPECT_EQ(corrente(f), mezzo);
    f.QueryLista.fetchAll();
    EXPECT_EQ(ids(f.QueryLista), attese(QStringLiteral("NDOCUMENTO")));
}

// F12 reopens the list for the invoice's row alone (the rows page hides
// it); the list shown again after the closing, whether or not the closing
// kept the lock, holds the invoice among the rows before it, as any
// opening at it does.
TEST_F(ListaFattureIntorno, TheListReopenedForTheRowsShowsTheInvoiceAmongItsNeighboursAgain)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    const std::vector<qint64> tutte = attese();
    const qint64 mezzo = tutte[200];
    for (const bool tieniBlocco : {false, true}) {
        SCOPED_TRACE(tieniBlocco);
        ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
        ASSERT_GT(f.QueryLista.recNo(), 0);
        QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QApplication::sendEvent(f.GridLista, &f12);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(corrente(f), mezzo);
        EXPECT_EQ(f.QueryLista.recNo(), 0);
        EXPECT_TRUE(f.QueryLista.rowsBefore());

        ASSERT_TRUE(f.ChiudiRighe(tieniBlocco));
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        EXPECT_EQ(corrente(f), mezzo);
        const int riga = f.QueryLista.recNo();
        ASSERT_GT(riga, 0);
        EXPECT_EQ(f.GridLista->currentIndex().row(), riga);
        const std::vector<qint64> tenute = ids(f.QueryLista);
        const std::vector<qint64> intorno(tutte.begin() + 200 - riga, tutte.begin() + 200 - riga + long(tenute.size()));
        EXPECT_EQ(tenute, intorno);
    }
}

// Behind the rows page the list's grid follows the invoice's row alone and
// lays its columns out when the list shows again: back from the rows (by a
// closing that reads the list again or one that keeps the lock; a
// read-only user's), the list stands on the invoice, in view, under the
// columns as the user left them, and shows the invoice another user stored
// meanwhile once it is read again.
TEST_F(ListaFattureIntorno, BackFromTheRowsTheListShowsItsColumnsAsLeftAndWhatOthersStored)
{
    const std::vector<qint64> tutte = attese();
    const qint64 mezzo = tutte[200];
    for (const int chi : {utente, utenteRistretto}) {
        SCOPED_TRACE(chi);
        TFattureForm& f = finestra(false, chi);
        f.resize(1000, 700);
        f.show();
        TZynGrid& g = *f.GridLista;
        const int numero = g.ColonnaDiCampo(QStringLiteral("NDOCUMENTO"));
        g.ImpostaLarghezzaColonna(numero, 177);
        g.horizontalHeader()->moveSection(g.PosizioneColonna(numero), 0);
        g.ImpostaColonnaVisibile(g.ColonnaDiCampo(QStringLiteral("TIPODOCUMENTO")), false);
        auto colonne = [&g] {
            QStringList c;
            for (int i = 0; i < g.NumeroColonne(); ++i)
                c << QStringLiteral("%1 %2 %3 %4")
                         .arg(g.CampoColonna(i)->fieldName())
                         .arg(g.LarghezzaColonna(i))
                         .arg(g.PosizioneColonna(i))
                         .arg(g.ColonnaVisibile(i));
            return c.join(QLatin1Char('|'));
        };
        const QString lasciate = colonne();
        for (const bool tieniBlocco : {false, true}) {
            SCOPED_TRACE(tieniBlocco);
            ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
            QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
            QApplication::sendEvent(f.GridLista, &f12);
            ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
            EXPECT_TRUE(g.VistaInAttesa());
            EXPECT_EQ(g.model()->rowCount(), f.QueryLista.recordCount());
            sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                               "SCARICATO, PAGATO, STAMPATO, REGISTRATO) VALUES (GEN_ID(IDFATTURECOUNTER, 1), 'FT1', "
                               "DATE '2024-01-02', '0001', 'FTV', '1000', 0, '0', '0', '0')"));
            const qint64 altrui = val(QStringLiteral("SELECT MAX(ID) FROM FATTURE")).toLongLong();

            ASSERT_TRUE(f.ChiudiRighe(tieniBlocco));
            ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
            EXPECT_FALSE(g.VistaInAttesa());
            EXPECT_EQ(colonne(), lasciate);
            EXPECT_EQ(corrente(f), mezzo);
            EXPECT_EQ(g.currentIndex().row(), f.QueryLista.recNo());
            QCoreApplication::processEvents();
            EXPECT_TRUE(g.viewport()->rect().intersects(g.visualRect(g.currentIndex())));
            // The list's controls follow the list again.
            ASSERT_TRUE(f.Posiziona(tutte[201]));
            EXPECT_EQ(numeroMostrato(f), f.QueryLista.fieldByName(QStringLiteral("NDOCUMENTO")).asString());
            EXPECT_EQ(numeroMostrato(f), val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(tutte[201])));
            // Read again by the closing (a read-only user's always is):
            // the other user's invoice is in the list.
            if (!tieniBlocco || chi == utenteRistretto) {
                f.QueryLista.first();
                f.QueryLista.fetchAll();
                const std::vector<qint64> lette = ids(f.QueryLista);
                EXPECT_NE(std::find(lette.begin(), lette.end(), altrui), lette.end());
            }
        }
    }
}

// The closing reads the list again while the rows page hides it, its grid
// laying the columns out when the list shows: a closing stopped by a check
// leaves them waiting, and the list reached then by the tab, or by F11 after
// another F12, shows as the user left it, painted the same.
TEST_F(ListaFattureIntorno, AClosingStoppedByACheckLaysTheListOutWhenTheTabOrF11ShowsIt)
{
    const std::vector<qint64> tutte = attese();
    const qint64 mezzo = tutte[200];
    // A row without quantity: the closing asks whether to go on.
    impostazione(QStringLiteral("ControlloTestoDoc2"), QStringLiteral("1"));
    rigaFattura(false, mezzo, 1, QStringLiteral("ART1"), QStringLiteral("Senza quantità"), 0, 5);
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    TZynGrid& g = *f.GridLista;
    g.ImpostaLarghezzaColonna(g.ColonnaDiCampo(QStringLiteral("NDOCUMENTO")), 143);
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    auto colonne = [&g] {
        QStringList c;
        for (int i = 0; i < g.NumeroColonne(); ++i)
            c << QStringLiteral("%1 %2 %3").arg(g.CampoColonna(i)->fieldName()).arg(g.LarghezzaColonna(i)).arg(g.PosizioneColonna(i));
        return c.join(QLatin1Char('|'));
    };
    auto alleRighe = [&] {
        QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QApplication::sendEvent(f.GridLista, &f12);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
    };
    // The window grows for its rows page once: the list to compare with is
    // the one a closing that went through shows, at that size.
    const QString lasciate = colonne();
    alleRighe();
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(f.ChiudiRighe());
    QCoreApplication::processEvents();
    EXPECT_EQ(colonne(), lasciate);
    const QImage prima = g.grab().toImage();
    auto comeLasciata = [&] {
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        EXPECT_FALSE(g.VistaInAttesa());
        EXPECT_EQ(colonne(), lasciate);
        EXPECT_EQ(corrente(f), mezzo);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.grab().toImage(), prima);
    };
    alleRighe();
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(f.ChiudiRighe());
    ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_TRUE(g.VistaInAttesa()) << "read again behind the rows page";
    messaggi.answer(plat::mrYes);
    f.TabSet->setCurrentIndex(0);
    comeLasciata();

    alleRighe();
    messaggi.answer(plat::mrYes);
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(f.GridTesto, &f11);
    comeLasciata();
}

// Between an F12 and the return to the list another program turns the
// list's stored sort round: back from the rows, by a closing that reads the
// list again or by one that keeps the lock, the list is in the order stored
// now, on the invoice; so is it when the invoice was deleted meanwhile and
// the list shows again at once.
TEST_F(ListaFattureIntorno, BackFromTheRowsTheListIsInTheSortAnotherProgramStoredMeanwhile)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    const std::vector<qint64> tutte = attese();
    TZynGrid& g = *f.GridLista;
    g.OrdinaSuTitolo(g.ColonnaDiCampo(QStringLiteral("NDOCUMENTO")), false);   // stored: by the number
    auto altroProgramma = [&](int codice) {
        sql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = %1 WHERE CODICESITUAZIONE = %2 AND CODICEUTENTE = %3 AND "
                           "NOMECAMPO = 'NDOCUMENTO'")
                .arg(codice)
                .arg(f.Descrittore.SituazioneLista)
                .arg(utente));
    };
    auto inOrdine = [&](const char* ordine) {
        f.QueryLista.first();
        f.QueryLista.fetchAll();
        EXPECT_EQ(ids(f.QueryLista), attese(QLatin1String(ordine))) << f.QueryLista.sql().toStdString();
    };
    auto f12 = [&](qint64 id) {
        EXPECT_TRUE(f.AggiornaLista(QString::number(id)));
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QApplication::sendEvent(f.GridLista, &tasto);
    };
    int codice = 1;
    for (const bool tieniBlocco : {false, true}) {
        SCOPED_TRACE(tieniBlocco);
        f12(tutte[200]);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
        codice = 3 - codice;
        altroProgramma(codice);
        ASSERT_TRUE(f.ChiudiRighe(tieniBlocco));
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
        EXPECT_EQ(corrente(f), tutte[200]);
        inOrdine(codice == 2 ? "NDOCUMENTO DESC" : "NDOCUMENTO");
    }

    // The invoice deleted by another user before the F12 reads it: the list
    // shows again at once.
    ASSERT_TRUE(f.AggiornaLista(QString::number(tutte[100])));
    codice = 3 - codice;
    altroProgramma(codice);
    sql(QStringLiteral("DELETE FROM FATTURE WHERE ID = %1").arg(tutte[100]));
    messaggi.clear();
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(f.GridLista, &tasto);
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
    EXPECT_TRUE(messaggi.texts().join(QLatin1Char('|')).contains(QStringLiteral("cancellato"))) << messaggi.texts().join(" | ").toStdString();
    std::vector<qint64> restanti = attese(codice == 2 ? QStringLiteral("NDOCUMENTO DESC") : QStringLiteral("NDOCUMENTO"));
    f.QueryLista.first();
    f.QueryLista.fetchAll();
    EXPECT_EQ(ids(f.QueryLista), restanti) << f.QueryLista.sql().toStdString();
}

// Every way the list is read again while the user stands on an invoice (by
// code, the refresh button, F12 to the rows and back by the closing, by
// F11 or by the tab): its grid's model is reset once for each reading, and
// the list stands on the invoice among the same rows, the grid on its row,
// showing the invoice another user committed just before. The statement
// read is the one the filters compose: kept while they stay, another once
// the line or the type changes.
TEST_F(ListaFattureIntorno, EveryReadingOfTheListResetsItsGridOnceAndShowsWhatOthersCommitted)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    QCoreApplication::processEvents();
    const std::vector<qint64> tutte = attese();
    const qint64 mezzo = tutte[200];
    TZynGrid& g = *f.GridLista;
    // The grid's resets and the list's readings (each opening).
    int azzeramenti = 0, letture = 0;
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, &g, [&azzeramenti] { ++azzeramenti; });
    QObject::connect(&f.QueryLista, &plat::Dataset::dataReset, &g, [&] {
        if (f.QueryLista.active()) ++letture;
    });
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    const QString istruzione = f.QueryLista.sql();
    QImage aspetto = g.grab().toImage();
    int numero = 2;
    auto altrui = [&] {
        sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                           "SCARICATO, PAGATO, STAMPATO, REGISTRATO) VALUES (GEN_ID(IDFATTURECOUNTER, 1), 'FT1', "
                           "DATE '2024-01-02', '%1', 'FTV', '1000', 0, '0', '0', '0')")
                .arg(numero++, 4, 10, QLatin1Char('0')));
        return val(QStringLiteral("SELECT MAX(ID) FROM FATTURE")).toLongLong();
    };
    auto f12 = [&] {
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QApplication::sendEvent(f.GridLista, &tasto);
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto) << messaggi.texts().join(" | ").toStdString();
    };
    struct Via {
        const char* nome;
        std::function<void()> esegui;
    };
    const std::vector<Via> vie{
        {"code", [&] { ASSERT_TRUE(f.AggiornaLista()); }},
        {"refresh button", [&] { f.FrameFattureEdit1_1->ButtonAggiorna->click(); }},
        // F12 reads the list for the invoice's row, the closing around it.
        {"closing", [&] {
             f12();
             ASSERT_TRUE(f.ChiudiRighe());
         }},
        {"F11", [&] {
             f12();
             QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
             QApplication::sendEvent(f.GridTesto, &f11);
         }},
        {"tab", [&] {
             f12();
             f.TabSet->setCurrentIndex(0);
         }},
    };
    for (const Via& via : vie) {
        SCOPED_TRACE(via.nome);
        const qint64 nuova = altrui();
        azzeramenti = letture = 0;
        via.esegui();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista) << messaggi.texts().join(" | ").toStdString();
        EXPECT_GE(letture, 1);
        EXPECT_EQ(azzeramenti, letture);
        EXPECT_EQ(f.QueryLista.sql(), istruzione);
        EXPECT_EQ(corrente(f), mezzo);
        EXPECT_EQ(g.model()->rowCount(), f.QueryLista.recordCount());
        EXPECT_EQ(g.verticalHeader()->count(), f.QueryLista.recordCount());
        EXPECT_EQ(g.currentIndex().row(), f.QueryLista.recNo());
        EXPECT_EQ(numeroMostrato(f), val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(mezzo)));
        EXPECT_TRUE(g.updatesEnabled());
        // The rows held are the list's own around the invoice, in order.
        const std::vector<qint64> tenute = ids(f.QueryLista);
        const long riga = f.QueryLista.recNo();
        f.QueryLista.first();
        f.QueryLista.fetchAll();
        const std::vector<qint64> lette = ids(f.QueryLista);
        EXPECT_NE(std::find(lette.begin(), lette.end(), nuova), lette.end());
        const long dove = long(std::find(lette.begin(), lette.end(), mezzo) - lette.begin());
        ASSERT_GE(dove - riga, 0);
        ASSERT_LE(dove - riga + long(tenute.size()), long(lette.size()));
        EXPECT_EQ(tenute, std::vector<qint64>(lette.begin() + (dove - riga), lette.begin() + (dove - riga) + long(tenute.size())));
        ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    }
    // A reading by code alone resets the model once.
    azzeramenti = 0;
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    EXPECT_EQ(azzeramenti, 1);
    QCoreApplication::processEvents();
    aspetto = g.grab().toImage();
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.grab().toImage(), aspetto);

    // All lines, then the line again, then a type: each its own statement.
    QComboBox* linea = f.FrameFattureEdit1_1->ComboLinea;
    const int tutteLeLinee = linea->findText(QString());
    ASSERT_GE(tutteLeLinee, 0);
    linea->setCurrentIndex(tutteLeLinee);
    emit linea->activated(tutteLeLinee);
    EXPECT_EQ(f.QueryLista.sql().indexOf(QStringLiteral(".LINEA = :LINEA")), -1) << f.QueryLista.sql().toStdString();
    const int ft1 = linea->findText(QStringLiteral("FT1"));
    linea->setCurrentIndex(ft1);
    emit linea->activated(ft1);
    EXPECT_EQ(f.QueryLista.sql(), istruzione);
    EXPECT_EQ(f.QueryLista.param(QStringLiteral("LINEA")).toString(), QStringLiteral("FT1"));
    QComboBox* tipo = f.FrameFattureEdit1_1->ComboTipoDoc;
    const int ftv = tipo->findText(QStringLiteral("FTV"));
    tipo->setCurrentIndex(ftv);
    emit tipo->activated(ftv);
    EXPECT_NE(f.QueryLista.sql().indexOf(QStringLiteral("TIPODOCUMENTO = :TIPODOCUMENTO")), -1);
    ASSERT_TRUE(f.AggiornaLista(QString::number(mezzo)));
    EXPECT_NE(f.QueryLista.sql().indexOf(QStringLiteral("TIPODOCUMENTO = :TIPODOCUMENTO")), -1);
    EXPECT_EQ(f.QueryLista.param(QStringLiteral("TIPODOCUMENTO")).toString(), QStringLiteral("FTV"));
    EXPECT_EQ(corrente(f), mezzo);
}

// A reading of the list that fails is told, and leaves the grid empty and
// painting, its model told of the closed list.
TEST_F(ListaFattureIntorno, AFailedReadingOfTheListLeavesItsGridEmptyAndPainting)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    QCoreApplication::processEvents();
    TZynGrid& g = *f.GridLista;
    ASSERT_GT(g.model()->rowCount(), 0);
    const auto prima = f.QueryLista.beforeOpen;
    f.QueryLista.beforeOpen = [prima](plat::Dataset& d) {
        if (prima) prima(d);
        throw std::runtime_error("lettura rifiutata");
    };
    messaggi.clear();
    EXPECT_FALSE(f.AggiornaLista());
    EXPECT_TRUE(messaggi.texts().join(QLatin1Char('|')).contains(QStringLiteral("Errore interno durante l'apertura della tabella")))
        << messaggi.texts().join(" | ").toStdString();
    EXPECT_FALSE(f.QueryLista.active());
    // The view was told: it holds no row of the closed list.
    EXPECT_EQ(g.model()->rowCount(), 0);
    EXPECT_EQ(g.verticalHeader()->count(), 0);
    EXPECT_TRUE(g.updatesEnabled());
    f.QueryLista.beforeOpen = prima;
    ASSERT_TRUE(f.AggiornaLista());
    EXPECT_EQ(g.model()->rowCount(), f.QueryLista.recordCount());
}

TEST_F(ListaFattureIntorno, AnInvoiceDeletedFromTheListHeldAroundItLeavesTheListOnTheNextOne)
{
    TFattureForm& f = finestra();
    f.resize(1000, 700);
    f.show();
    const std::vector<qint64> tutte = attese();
    for (const size_t i : {size_t(300), tutte.size() - 1}) {
        SCOPED_TRACE(i);
        const qint64 id = tutte[i];
        ASSERT_TRUE(f.AggiornaLista(QString::number(id)));
        ASSERT_TRUE(f.QueryLista.rowsBefore());
        messaggi.clear();
        messaggi.answerWhen(QString(), plat::mrYes);
        f.FrameFattureEdit1_1->ButtonElimina->click();
        ASSERT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE ID = %1").arg(id)), "0")
            << messaggi.texts().join(" | ").toStdString();
        // The next invoice; after the last one, the one before it.
        EXPECT_EQ(corrente(f), i + 1 < tutte.size() ? tutte[i + 1] : tutte[i - 1]);
        EXPECT_TRUE(f.QueryLista.rowsBefore());
    }
}

} // namespace
