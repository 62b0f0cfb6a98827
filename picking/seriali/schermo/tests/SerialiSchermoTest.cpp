// The serial dialogs of the document editors as a user meets them, on a
// real X display with a window manager: an incoming note with serial rows
// and a transport note of the same article. A script of real keyboard and
// mouse input (the XTest extension) runs beside the event loop, through the
// message boxes too, and takes pictures of the whole screen into the build
// folder (screenshots/ser); the test then reads what the input left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ZynGrid.h"
#include "picking/seriali/CheckSerialiForm.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "picking/seriali/ProponiSerialeForm.h"
#include "platform/ui/WindowFrame.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
#include "testing/documents/ArchivioSerialiRighe.h"

namespace {

testing_support::DisplayX11* g_display = nullptr;

// Real keyboard and mouse input and pictures of the whole screen, from a
// thread of their own, so that modal boxes of the window do not stop the
// script. Every step waits until the application has taken it in and come
// to rest (a box shown and focused, a repaint done) before the next.
class Copione {
public:
    explicit Copione(QString cartella) : cartella_(std::move(cartella)), x_(g_display->display())
    {
        if (!x_.ok()) errori_ << x_.error();
    }

    void tasto(const char* t) { esito(x_.tasto(QLatin1String(t)), QStringLiteral("key %1").arg(QLatin1String(t))); }
    void clic(QPoint p) { esito(x_.clic(p), QStringLiteral("click at %1,%2").arg(p.x()).arg(p.y())); }
    void doppioClic(QPoint p) { esito(x_.clic(p, 2), QStringLiteral("double click at %1,%2").arg(p.x()).arg(p.y())); }
    // Clicks a field, empties it with the keys a user would press and
    // types the text (the keys all go to the field clicked: one wait).
    void campo(QPoint p, const QString& t)
    {
        clic(p);
        esito(x_.tasto(QStringLiteral("End"), 1, false) && x_.tasto(QStringLiteral("BackSpace"), 24, false) &&
                  x_.scrivi(t),
              QStringLiteral("typing '%1' into the field").arg(t));
    }
    void foto(const QString& nome)
    {
        const QString file = QDir(cartella_).absoluteFilePath(nome + QStringLiteral(".png"));
        const QImage schermo = x_.quiete() ? x_.schermo() : QImage();
        if (schermo.isNull() || !schermo.save(file)) errori_ << QStringLiteral("picture %1: %2").arg(nome, x_.error());
        foto_ << nome;
    }
    // Waits until `condizione`, read on the GUI thread, holds (a timer of
    // the window has fired, say).
    void attendiChe(const std::function<bool()>& condizione, const QString& cosa)
    {
        esito(x_.attendiChe(condizione), cosa);
    }

    // Runs the steps beside the event loop of this thread, after a click on
    // the title bar of the window (the window manager gives it the focus);
    // returns when they are done (or after two minutes).
    void recita(QWidget* finestra, const std::function<void(Copione&)>& passi)
    {
        if (!testing_support::AttendiFinestra(finestra)) errori_ << QStringLiteral("the window did not come on screen");
        const QRect r = plat::windowFrame(finestra);
        const QPoint titolo(r.center().x(), r.top() + 8);
        std::atomic<bool> fatto{false};
        std::thread t([&] {
            clic(titolo);
            passi(*this);
            fatto = true;
        });
        QEventLoop giro;
        QTimer controllo;
        QObject::connect(&controllo, &QTimer::timeout, &giro, [&] {
            if (fatto) giro.quit();
        });
        controllo.start(10);
        QTimer::singleShot(120000, &giro, &QEventLoop::quit);
        giro.exec();
        t.join();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    }
    const QStringList& foto() const { return foto_; }

private:
    void esito(bool riuscito, const QString& passo)
    {
        if (!riuscito) errori_ << passo + QStringLiteral(": ") + x_.error();
    }
    QString cartella_;
    testing_support::InputX11 x_;
    QStringList foto_, errori_;

public:
    const QStringList& errori() const { return errori_; }
};

QPoint centro(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Shows the window and lets the window manager place it (a centred window
// moves after it is mapped), so that the positions read next hold.
void mostra(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    EXPECT_TRUE(testing_support::AttendiFinestra(w)) << "the window did not come on screen";
}

class SerialiSchermo : public testing_support::ArchivioSerialiRighe {
protected:
    void SetUp() override
    {
        ArchivioSerialiRighe::SetUp();
        // The steps type and take pictures through the X library's XTest
        // extension: a machine without it fails here, naming what to install.
        ASSERT_TRUE(g_display && g_display->ok()) << (g_display ? g_display->error().toStdString() : "no display");
        {
            testing_support::InputX11 x(g_display->display());
            ASSERT_TRUE(x.ok()) << x.error().toStdString();
        }
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        cartella_ = bin.isEmpty() ? QDir::tempPath() + QStringLiteral("/screenshots-ser")
                                  : QDir(bin).absoluteFilePath(QStringLiteral("../screenshots/ser"));
        QDir().mkpath(cartella_);
        // The documents of the demo: an incoming note of three rows with
        // their serials (the first with four decimals of value), loaded ten
        // days before the transport note that ships the same article.
        carico_ = nota(true, QStringLiteral("SER1"), QDate(2024, 6, 21));
        const struct {
            const char* seriale;
            double quantita, importo, valore;
        } righe[] = {{"SC000001", 3, 20, 6.6667}, {"SC000002", 1, 10, 10}, {"SC000003", 2, 8, 4}};
        int n = 0;
        for (const auto& r : righe) {
            ++n;
            sql(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                               "QUANTITAINCIFRE, IMPORTO, SERIALE) VALUES (%1, %2, 'ART1', 'Telaio', %3, %4, '%5')")
                    .arg(QString::number(carico_), QString::number(n), QString::number(r.quantita, 'f', 3),
                         QString::number(r.importo, 'f', 2), QLatin1String(r.seriale)));
            sql(QStringLiteral("INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO, LINEACREAZIONE, IDDOCCREAZIONE, "
                               "NRIGACREAZIONE, QUANTITA, VALORE_INIZIALE, VALORE_TMP, V_CHIUSO) VALUES "
                               "(GEN_ID(IDSERIALICOUNTER, 1), '%1', 'ART1', 'DCAR1', %2, %3, %4, %5, %5, 0)")
                    .arg(QLatin1String(r.seriale), QString::number(carico_), QString::number(n),
                         QString::number(r.quantita, 'f', 3), QString::number(r.valore, 'f', 4)));
            movimento(QLatin1String(r.seriale), 1, QStringLiteral("CAR"), r.quantita, QDate(2024, 6, 21));
        }
        const qint64 prima = nota(false, QStringLiteral("SER0"), QDate(2024, 3, 1));
        riga(false, prima, 1, QStringLiteral("ART1"), QStringLiteral("Telaio senza seriale"), 2, 12);
        uscita_ = nota(false, QStringLiteral("SER2"), QDate(2024, 7, 1));
        riga(false, uscita_, 1, QStringLiteral("ART1"), QStringLiteral("Telaio"), 4, 12);
    }
    QString cartella_;
    qint64 carico_ = 0, uscita_ = 0;
};

} // namespace

TEST_F(SerialiSchermo, GenerationDialogRefusesWrongInputAndOpensTheCheck)
{
    warf::TCreaSerialiForm f(nullptr, modulo(), 3, 0, false);
    f.RigaCorrenteConArticolo = true;
    f.CodiceArticolo = QStringLiteral("ART1");
    f.IDDocumento = QString::number(carico_);
    f.TipoDocumento = QStringLiteral("DCAR");
    f.EditFornitore->setText(QStringLiteral("2000"));
    f.EditAnnoCreazione->setText(QStringLiteral("2024"));
    sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICELOTTO, CODICEARTICOLO, CODICEFORNITORE, ANNOCREAZIONE) "
                       "VALUES (GEN_ID(IDLOTTICOUNTER, 1), 'LX', 'ART9', '2000', 2024)"));
    mostra(&f);
    const QPoint modo1 = centro(f.RadioTipoGenerazione->button(1)),
                 modo2 = centro(f.RadioTipoGenerazione->button(2)), colli = centro(f.EditNColli),
                 qta = centro(f.EditQtaPerCollo), data = centro(f.EditDataCreazione), anno = centro(f.EditAnnoCreazione),
                 scadenza = centro(f.EditDataScadenza), lotto = centro(f.EditCodiceLotto),
                 fornitore = centro(f.EditFornitore), genera = centro(f.ButtonGenera), stampa = centro(f.ButtonStampa),
                 aiuto = centro(f.ButtonHelp), check = centro(f.ButtonCheck), genStampa = centro(f.ButtonGeneraStampa),
                 neutro = centro(f.MemoRagSoc);
    Copione c(cartella_);
    c.recita(&f, [&](Copione& c) {
        c.foto(QStringLiteral("crea_aperta"));
        // Splitting into 2,5 parcels, then printing in that mode.
        c.clic(modo1);
        c.campo(colli, QStringLiteral("2,5"));
        c.clic(genera);
        c.foto(QStringLiteral("crea_ncolli_non_valido"));
        c.tasto("Return");
        c.clic(stampa);
        c.foto(QStringLiteral("crea_stampa_modo1"));
        c.tasto("Escape");
        // Duplicate and scale without, then with a wrong quantity per parcel.
        c.clic(modo2);
        c.campo(colli, QStringLiteral("2"));
        c.clic(genera);
        c.foto(QStringLiteral("crea_qta_collo_mancante"));
        c.tasto("Return");
        c.campo(qta, QStringLiteral("tre"));
        c.tasto("Return");
        c.foto(QStringLiteral("crea_qta_collo_non_valida"));
        c.tasto("Return");
        c.campo(qta, QStringLiteral("1.5"));
        // The dates and the year, checked in every mode.
        c.campo(data, QStringLiteral("30022024"));
        c.clic(genera);
        c.foto(QStringLiteral("crea_data_non_valida"));
        c.tasto("Return");
        c.campo(data, QStringLiteral("01012024"));
        c.campo(anno, QStringLiteral("20x4"));
        c.clic(genera);
        c.foto(QStringLiteral("crea_anno_non_valido"));
        c.tasto("Return");
        c.campo(anno, QStringLiteral("2024"));
        c.campo(scadenza, QStringLiteral("31022024"));
        c.clic(genera);
        c.foto(QStringLiteral("crea_scadenza_non_valida"));
        c.tasto("Return");
        c.campo(scadenza, QString());
        // No printer, then a lot of another article.
        c.clic(genStampa);
        c.foto(QStringLiteral("crea_senza_stampante"));
        c.tasto("Return");
        // The supplier's name is looked up a moment after the typing stops.
        auto cercato = [&f] { return !f.TimerFornitore.isActive(); };
        c.campo(fornitore, QStringLiteral("ZZZ"));
        c.attendiChe(cercato, QStringLiteral("the supplier looked up"));
        c.foto(QStringLiteral("crea_fornitore_sconosciuto"));
        c.campo(fornitore, QStringLiteral("2000"));
        c.attendiChe(cercato, QStringLiteral("the supplier looked up"));
        c.campo(lotto, QStringLiteral("LX"));
        c.clic(genera);
        c.foto(QStringLiteral("crea_lotto_altro_articolo"));
        c.tasto("Return");
        c.clic(aiuto);
        c.foto(QStringLiteral("crea_aiuto"));
        c.tasto("Return");
        // The check of the note, from its button; Enter runs it.
        c.clic(check);
        c.foto(QStringLiteral("check_aperta"));
        c.tasto("Return");
        c.foto(QStringLiteral("check_anomalie"));
        c.tasto("Return");
        c.foto(QStringLiteral("check_riepilogo"));
        c.tasto("Escape");
        c.foto(QStringLiteral("crea_dopo_check"));
        c.clic(neutro);
        c.tasto("Escape");
    });
    EXPECT_TRUE(c.errori().isEmpty()) << c.errori().join(QLatin1Char('\n')).toStdString();
    // Escape pressed "Chiudi".
    EXPECT_EQ(f.modalResult(), plat::mrCancel);
    EXPECT_EQ(f.EditQtaPerCollo->text(), QStringLiteral("1,5"));
    EXPECT_EQ(f.MemoRagSoc->toPlainText(), QStringLiteral("Fornitori Srl"));
    // Nothing written by the dialog.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOTTI")), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VALORE_INIZIALE FROM SERIALI WHERE SERIALE = 'SC000001'")), 6.6667);
}

TEST_F(SerialiSchermo, CheckFindsTheValueAndRegularisesItByKeyboard)
{
    warf::TCheckSerialiForm f(nullptr, modulo(), QString::number(carico_), QStringLiteral("DCAR"));
    mostra(&f);
    const QPoint regolarizza = centro(f.ButtonRegolarizza), check = centro(f.ButtonCheck);
    Copione c(cartella_);
    c.recita(&f, [&](Copione& c) {
        c.clic(regolarizza);
        c.foto(QStringLiteral("check_nulla_da_regolarizzare"));
        c.tasto("Return");
        c.clic(check);
        c.foto(QStringLiteral("check_anomalia_valore"));
        c.tasto("Return");
        c.clic(regolarizza);
        c.foto(QStringLiteral("check_conferma_regolarizzazione"));
        // The question defaults to No: Yes by its mnemonic.
        c.tasto("alt+s");
        c.foto(QStringLiteral("check_regolarizzato"));
        c.tasto("Return");
        c.foto(QStringLiteral("check_memo_regolarizzato"));
        c.tasto("Escape");
    });
    EXPECT_TRUE(c.errori().isEmpty()) << c.errori().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.modalResult(), plat::mrCancel);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VALORE_INIZIALE FROM SERIALI WHERE SERIALE = 'SC000001'")), 6.667);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT VALORE_TMP FROM SERIALI WHERE SERIALE = 'SC000001'")), 6.6667);
}

TEST_F(SerialiSchermo, ProposalTogglesByF3AndDoubleClickAndRefusesAShortSelection)
{
    warf::TProponiSerialeForm f(nullptr, modulo(), QStringLiteral("ART1"), uscita_, 4);
    mostra(&f);
    ASSERT_EQ(f.TabStorico1.recordCount(), 3);
    auto rigaGriglia = [&](int r) {
        const QRect q = f.GridStorico1->visualRect(f.GridStorico1->model()->index(r, 2));
        return f.GridStorico1->viewport()->mapToGlobal(q.center());
    };
    const QPoint prima = rigaGriglia(0), terza = rigaGriglia(2);
    Copione c(cartella_);
    c.recita(&f, [&](Copione& c) {
        c.foto(QStringLiteral("proponi_aperta"));
        // The first load is preselected with 3 and the second with 1: the
        // first unchosen by a double click, Enter then refuses.
        c.doppioClic(prima);
        c.foto(QStringLiteral("proponi_doppio_clic"));
        c.tasto("Return");
        c.foto(QStringLiteral("proponi_selezione_insufficiente"));
        c.tasto("Return");
        // F3 on the third and the first: 2 + 1 + 3 covers 4.
        c.clic(terza);
        c.tasto("F3");
        c.clic(prima);
        c.tasto("F3");
        c.foto(QStringLiteral("proponi_f3"));
        c.tasto("Return");
    });
    EXPECT_TRUE(c.errori().isEmpty()) << c.errori().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    warf::TPropSerSerialiSel scelti;
    f.Selezione->SerialiSelezionati(scelti);
    EXPECT_EQ(scelti, (warf::TPropSerSerialiSel{{QStringLiteral("SC000002"), 1},
                                                {QStringLiteral("SC000003"), 2},
                                                {QStringLiteral("SC000001"), 3}}));

    // Reopened and left with Escape: nothing chosen comes back.
    warf::TProponiSerialeForm g(nullptr, modulo(), QStringLiteral("ART1"), uscita_, 4);
    mostra(&g);
    c.recita(&g, [&](Copione& c) {
        c.foto(QStringLiteral("proponi_riaperta"));
        c.tasto("Escape");
    });
    EXPECT_EQ(g.modalResult(), plat::mrCancel);
}

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
