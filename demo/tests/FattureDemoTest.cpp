// An invoice of the demo installation as admin prints it: its preview and
// PDF hold the stored invoice, and its electronic invoice is generated,
// valid, sent to the local exchange service and shown by it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "demo/tests/ContestoDemo.h"
#include "demo/tests/InstallazioneProva.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/tests/ConformitaFTE.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestoPdf.h"
#include "testing/fteprova/ServizioFTEProva.h"
#include "warehouse/data/DMWarf.h"

namespace {

// "1234,50": a stored amount as the layout prints it.
QString importo(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

struct Demo {
    testing_support::TempFolder t;
    QString inst = t.file(QStringLiteral("installazione"));
    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleLert> dm;

    // The installation built, with the company settings given, and admin's
    // context on it.
    bool apri(const QList<QPair<QString, QString>>& impostazioni)
    {
        const prova_demo::Esito e = prova_demo::costruisci(inst);
        if (e.codice != 0) {
            ADD_FAILURE() << e.errori.toStdString();
            return false;
        }
        {
            plat::Database db;
            prova_demo::ConnettiDitta(db, inst);
            plat::Transaction tr(&db);
            tr.start();
            for (const auto& [nome, testo] : impostazioni) {
                plat::Statement st(&db, &tr);
                st.setSql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :T)"));
                st.setParam(QStringLiteral("N"), nome);
                st.setParam(QStringLiteral("T"), testo);
                st.execute();
            }
            tr.commit();
        }
        slot = prova_demo::ApriContestoDemo(inst, 1);
        if (!slot) return false;
        dm = std::make_unique<warf::TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        return true;
    }
    ~Demo()
    {
        dm.reset();
        if (slot) delete *slot;
        delete slot;
    }
    // The first column of every row, as text.
    QStringList colonna(const QString& sql)
    {
        plat::Database& db = (*slot)->IBDatabase1;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        QStringList r;
        for (st.execQuery(); !st.eof(); st.next()) r << st.field(0).asString().trimmed();
        st.close();
        tr.commit();
        return r;
    }
    QString valore(const QString& sql) { return colonna(sql).value(0); }
};

// Presses the button of the preview once it is on screen and keeps its
// caption; the preview is the report library's own window.
QString chiudiAnteprima(QAbstractButton* pulsante)
{
    QString titolo;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qstrcmp(w->metaObject()->className(), "plat::report::ReportPreviewForm") != 0) continue;
            titolo = w->windowTitle();
            w->close();
        }
    });
    timer.start();
    pulsante->click();
    return titolo;
}

} // namespace

TEST(DemoFatture, AnInvoicePrintsWhatIsStoredAndReachesTheElectronicInvoice)
{
    Demo demo;
    // "Salva PDF" writes its file there, without asking.
    ASSERT_TRUE(demo.apri({{QStringLiteral("ExportPDFPercorsoPDF"), demo.t.path()},
                           {QStringLiteral("ExportPDFNomePDF"), QStringLiteral("fattura.pdf")}}));
    fte_prova::ServizioFTEProva servizio;
    QString errore;
    ASSERT_TRUE(servizio.ScriviImpostazioni(demo.inst, &errore)) << errore.toStdString();
    const QString id = demo.valore(QStringLiteral("SELECT ID FROM FATTURE WHERE LINEA = 'FT1' AND NDOCUMENTO = '0002' "
                                                  "AND CODICECLIENTE = '1000'"));
    ASSERT_FALSE(id.isEmpty());
    plat::ScriptedMessages messaggi;
    warf::TStFattureForm d(nullptr, false, id, demo.dm.get());
    d.show();
    // No printer is needed to open the window, nor for what follows.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica da generare"));
    ASSERT_TRUE(d.CheckGeneraFTElettronica->isVisible());
    EXPECT_TRUE(d.CheckGeneraFTElettronica->isChecked());

    // The preview, then the PDF: the electronic invoice is generated and
    // sent after the first of them, once the user said Yes.
    messaggi.answer(plat::mrYes);
    EXPECT_FALSE(chiudiAnteprima(d.ButtonAnteprima).isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: con \"Genera ft. elett.\" l'anteprima genera la fattura "
                                                           "elettronica e la invia.\rGenerare e inviare ora la fattura elettronica?")});
    messaggi.clear();
    d.ButtonExportPDF->click();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Export file completato")});

    // The PDF holds the stored invoice: customer, rows, VAT slot, totals,
    // instalment.
    const QString testo = testing_support::TestoPdf(demo.t.file(QStringLiteral("fattura.pdf"))).simplified();
    QStringList attesi{demo.valore(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '1000'")),
                       QStringLiteral("Fattura n. 0002")};
    attesi << demo.colonna(QStringLiteral("SELECT DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = %1 ORDER BY NRIGA").arg(id));
    for (const QString& r :
         demo.colonna(QStringLiteral("SELECT PERCIVA1 || '|' || IMPONIBILE1 || '|' || IMPOSTA1 || '|' || TOTALEIMPONIBILE || '|' || "
                                     "TOTALEIVA || '|' || TOTALEDOCUMENTO FROM FATTURE WHERE ID = %1")
                          .arg(id))) {
        const QStringList v = r.split(QLatin1Char('|'));
        attesi << QStringLiteral("Aliquota %1%").arg(importo(v[0].toDouble()))
               << QStringLiteral("Imponibile %1 Imposta %2").arg(importo(v[1].toDouble()), importo(v[2].toDouble()))
               << QStringLiteral("Totale imponibile %1 Totale IVA %2").arg(importo(v[3].toDouble()), importo(v[4].toDouble()))
               << QStringLiteral("Totale documento %1").arg(importo(v[5].toDouble()));
    }
    const QStringList rate = demo.colonna(
        QStringLiteral("SELECT LPAD(EXTRACT(DAY FROM DATASCADENZA), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM DATASCADENZA), 2, '0') "
                       "|| '/' || EXTRACT(YEAR FROM DATASCADENZA) || '|' || IMPORTORATA FROM SCADCLI WHERE IDDOCUMENTO = %1 "
                       "ORDER BY NUMERORATA")
            .arg(id));
    ASSERT_FALSE(rate.isEmpty());
    for (const QString& r : rate)
        attesi << QStringLiteral("Scadenza %1 Importo %2").arg(r.section(QLatin1Char('|'), 0, 0),
                                                              importo(r.section(QLatin1Char('|'), 1).toDouble()));
    for (const QString& a : attesi) EXPECT_TRUE(testo.contains(a)) << a.toStdString() << "\n" << testo.toStdString();
    // A VAT slot the invoice does not use prints nothing.
    EXPECT_EQ(testo.count(QStringLiteral("Aliquota")), 1);

    // The electronic invoice: one file, valid, recorded as sent, taken by the
    // service as it was written.
    QStringList file;
    for (QDirIterator it(demo.inst + QStringLiteral("/fte/emesse"), {QStringLiteral("*.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        file << it.next();
    ASSERT_EQ(file.size(), 1);
    conformita_fte::VerificaSchemiUfficiali(file.first(), false);
    EXPECT_EQ(demo.valore(QStringLiteral("SELECT STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = %1").arg(id)),
              QStringLiteral("FT_INVIATA"));
    const auto richieste = servizio.Richieste();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].percorso.startsWith("/invio?")) << richieste[0].percorso.toStdString();
    EXPECT_EQ(richieste[0].corpo, prova_demo::contenuto(file.first()));
    EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica inviata"));

    // Shown by the service.
    messaggi.clear();
    d.ButtonAnteprimaFE->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Il documento elettronico \"") + file.first()))
        << messaggi.texts()[0].toStdString();
    ASSERT_EQ(servizio.Richieste().size(), 2);
    EXPECT_EQ(servizio.Richieste()[1].percorso, QByteArray("/ViewFile"));
    ASSERT_EQ(servizio.Racconto().size(), 2);
    EXPECT_TRUE(servizio.Racconto()[1].startsWith(QStringLiteral("Visualizzata fattura 0002 del "))) << servizio.Racconto()[1].toStdString();

    // Without its layout the print says which file is missing, and writes
    // nothing in its place.
    const QString layout = demo.inst + QStringLiteral("/bin/Report/DOC.LST");
    ASSERT_TRUE(QFile::rename(layout, layout + QStringLiteral(".via")));
    QFile::remove(demo.t.file(QStringLiteral("fattura.pdf")));
    messaggi.clear();
    d.ButtonExportPDF->click();
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Modello di stampa \"%1\" non trovato").arg(layout)))
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(demo.t.file(QStringLiteral("fattura.pdf"))));
}
