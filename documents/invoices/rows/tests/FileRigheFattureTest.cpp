// The invoice rows in and out of files, on a real archive with the rows
// editor shown: the ";" file written and read back through the hook-up,
// the workbooks saved under their own extension, the empty table and the
// layout help.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/TestoDocumento.h"
#include "documents/invoices/rows/tests/RigheFattureProva.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "framework/ui/register/Registro.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

class FileRigheFatture : public testing_support::RigheFattureProva {
protected:
    void esporta(int tipo, const QString& scelto, int codice = 0)
    {
        frame->ScegliFileExportRighe = [scelto](const QString&, const QString&) { return scelto; };
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* e = dynamic_cast<TTipoExportDocForm*>(&w)) {
                e->RadioTipoExport->SetItemIndex(tipo);
                e->RadioCodiceEsportazione->SetItemIndex(codice);
                e->ButtonOk->click();
            }
        });
        frame->ButtonExportFile->click();
    }
    QByteArray leggi(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
    }
    QStringList elenco()
    {
        QStringList r;
        for (int i = 0; i < t().recordCount(); ++i)
            r << campo(i, "CODICEARTICOLO") + QLatin1Char('/') + campo(i, "ESTENSIONECODICE") + QLatin1Char(' ') +
                     campo(i, "QUANTITA");
        return r;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileRigheFatture, CsvExportOfArticleRowsReadsBackThroughTheHook)
{
    articolo(QStringLiteral("B3"), QStringLiteral("L"));
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("B3"), QStringLiteral("Bi tre"), 1.5, 10);
    sql(QStringLiteral("UPDATE RIGHE SET ESTENSIONECODICE = 'L' WHERE CODICEFATTURA = %1").arg(id));
    rigaFattura(false, id, 2, QString(), QStringLiteral("Solo testo"), 0, 0);
    apri(id);
    messaggi.clear();
    esporta(0, dir.filePath(QStringLiteral("righe.txt")));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Export su file effettuato")});
    EXPECT_EQ(leggi(dir.filePath(QStringLiteral("righe.csv"))), QByteArray("B3;L;1,5;\r\n"));

    apri(testataFattura(false, QStringLiteral("0002")));
    messaggi.clear();
    const QString p = dir.filePath(QStringLiteral("righe.csv"));
    frame->ScegliFileImportRighe = [p](const QString&, const QString&) { return p; };
    frame->ButtonImportDaFile->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    QStringList righe = elenco();
    righe.removeAll(QStringLiteral("/ "));
    EXPECT_EQ(righe, QStringList{q("B3/L 1,5")});
    EXPECT_EQ(campo(t().recordCount() - 1, "DESCRIZIONE"), q("Descr B3")) << "hooked";
}

TEST_F(FileRigheFatture, WorkbooksTakeTheirOwnExtensionAndTheEmptyTableExportsNothing)
{
    const qint64 vuota = testataFattura(false);
    apri(vuota);
    if (t().state() == plat::Dataset::Insert) t().cancel();
    messaggi.clear();
    esporta(0, dir.filePath(QStringLiteral("vuota.csv")));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Nessuna riga da esportare")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vuota.csv"))));

    const qint64 id = testataFattura(false, QStringLiteral("0003"));
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 2345.6);
    apri(id);
    for (int tipo : {1, 2}) {
        SCOPED_TRACE(tipo);
        messaggi.clear();
        const QString nome = QStringLiteral("foglio%1").arg(tipo);
        esporta(tipo, dir.filePath(nome + QStringLiteral(".csv")), 1);
        EXPECT_EQ(messaggi.texts(), QStringList{q("Export su file effettuato")});
        EXPECT_TRUE(QFile::exists(dir.filePath(nome + QStringLiteral(".xls"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(nome + QStringLiteral(".csv"))));
    }
    // The extended sheet of these rows: two decimals, and with "Codice" the
    // article code as the partner's.
    TNotaFoglioEsteso nota;
    nota.ColonnaQuantita = QStringLiteral("QUANTITA");
    const TFoglioRighe f = FoglioEstesoNotaRighe(t(), nota, 1, [](int) { return q("NON USATO"); });
    ASSERT_EQ(f.Record.size(), 1u);
    EXPECT_EQ(f.Record[0][1].toString(), q("ART1"));
    EXPECT_EQ(f.Record[0][3].toLongLong(), 2);
    EXPECT_EQ(f.Record[0][4].toString(), q("2345,60"));
}

TEST_F(FileRigheFatture, HelpShowsTheLayout)
{
    apri(testataFattura(false));
    messaggi.clear();
    frame->ButtonImportDaFileHelp->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{q("Il file da importare deve essere un csv con il seguente tracciato (senza riga di "
                            "intestazione):\r\r1. Codice Articolo;\r2. Estensione Codice Articolo;\r3. Quantità;\r\r"
                            "Il file prodotto dall'export ha lo stesso tracciato.\rL'esportazione può produrre sia un "
                            "file Excel che csv mentre l'import riconosce solo file csv.")});
    // The short layout of the row files, without the price columns.
    EXPECT_EQ(messaggi.texts(), QStringList{TestoAiutoFileRighe(false)});
}

// An export only reads the rows: the dialogs it opens take the focus from
// the field being edited, and that is no exit from the field. A row with an
// amount and no price, once edited, keeps its amount and the rows stay as
// they were, whichever of the amount fields held the focus.
// Off until the row fields tell a dialog taking the focus from leaving the
// field: today any dialog opened from a quantity, price or amount field
// recomputes the row's amount (the kit dialog needs the code field's exit).
TEST_F(FileRigheFatture, ExportLeavesAnEditedRowWithoutPriceAsItWas)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 0);
    sql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = NULL, IMPORTO = 39.9 WHERE CODICEFATTURA = %1").arg(id));
    const struct {
        const char* nome;
        plat::DBEdit* TFrameFattureTestoEdit::*campo;
    } casi[] = {{"importo", &TFrameFattureTestoEdit::EditImporto},
                {"quantita", &TFrameFattureTestoEdit::EditQuantita},
                {"prezzo", &TFrameFattureTestoEdit::EditPrezzo}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        apri(id);
        frame->activateWindow();
        t().first();
        t().edit();
        t().fieldByName(QStringLiteral("NOTE")).setValue(QStringLiteral("Fragile"));
        t().post();
        stato.RigheModificate = false;
        (frame.get()->*c.campo)->setFocus();
        QApplication::processEvents();
        const QString totale = frame->LabelTotImp->text();
        messaggi.clear();
        esporta(0, dir.filePath(QStringLiteral("righe.csv")));
        QApplication::processEvents();
        EXPECT_EQ(messaggi.texts(), QStringList{q("Export su file effettuato")});
        EXPECT_EQ(leggi(dir.filePath(QStringLiteral("righe.csv"))), QByteArray("ART1;;1;\r\n"));
        EXPECT_EQ(campo(0, "IMPORTO"), q("39,9"));
        EXPECT_EQ(campo(0, "PREZZOUNITARIO"), QString());
        EXPECT_EQ(t().state(), plat::Dataset::Browse);
        EXPECT_FALSE(stato.RigheModificate);
        EXPECT_EQ(frame->LabelTotImp->text(), totale);
    }
}

// Every line of the file becomes a hooked row and the last one is posted
// too; a quantity that is no number stops the import there, with the rows
// before it posted and the message telling the line.
TEST_F(FileRigheFatture, ImportPostsEveryRowAndStopsAtAQuantityThatIsNoNumber)
{
    articolo(QStringLiteral("B3"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("4"));
    articolo(QStringLiteral("B4"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("2,5").replace(',', '.'));
    const struct {
        const char* caso;
        QByteArray file;
        QStringList righe;
        bool fermata;
    } casi[] = {
        {"whole", "B3;;2;\r\nB4;;1,5;\r\n", {q("B3/ 2"), q("B4/ 1,5")}, false},
        {"stopped", "B3;;2;\r\nB4;;1,5;\r\nB3;;abc;\r\nB4;;4;\r\n", {q("B3/ 2"), q("B4/ 1,5")}, true},
    };
    QString numero = QStringLiteral("0010");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        apri(testataFattura(false, numero));
        numero = QStringLiteral("0011");
        const QString p = dir.filePath(QStringLiteral("righe.csv"));
        {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        frame->ScegliFileImportRighe = [p](const QString&, const QString&) { return p; };
        messaggi.clear();
        frame->ButtonImportDaFile->click();
        EXPECT_EQ(t().state(), plat::Dataset::Browse) << "the last row posted";
        EXPECT_EQ(elenco(), c.righe);
        EXPECT_EQ(campo(1, "DESCRIZIONE"), q("Descr B4")) << "hooked";
        EXPECT_EQ(frame->EditCodiceArticolo->text(), q("B4")) << "the fields on the last row";
        ASSERT_EQ(messaggi.texts().size(), c.fermata ? 1 : 0) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        if (c.fermata) {
            EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Riga 3: "))) << messaggi.texts()[0].toStdString();
            EXPECT_TRUE(messaggi.texts()[0].contains(q("L'importazione si è fermata a questa riga")));
        }
    }
}
