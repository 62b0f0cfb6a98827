// The demo's partner orders as its users reach them: the partner's local
// services over the installation's partner folder, the portal window's
// "Ordini FTP" (admin) and "Ordini ZQF" (magazzino) and their "Scarica
// ordini"; lettore lists the partner's order and receives nothing.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "channels/portal/OrdiniPortale.h"
#include "channels/web/RicezioneOrdini.h"
#include "demo/tests/ContestoDemo.h"
#include "demo/tests/InstallazioneProva.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "testing/partnerprova/ServizioPartnerProva.h"

namespace {

// What one user's visit to the window showed, copied out because the window is gone when the
// checks run. If the window never opens, abilitata stays false just as for a user without the
// right, so the log has to be checked as well.
struct Ricezione {
    bool abilitata = false;
    QString log;
    QStringList messaggi;
};

} // namespace

TEST(DemoPartner, ThePartnersOrdersComeThroughThePortalButtonsOfAdminAndMagazzinoNotOfLettore)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const prova_demo::Esito e = prova_demo::costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QString partner = inst + QStringLiteral("/partner");
    // Free ports: the demo's own may be taken on a machine running tests.
    partner_prova::ServizioPartnerProva servizio(partner, 0, 0);
    ASSERT_TRUE(servizio.Errori().isEmpty()) << servizio.Errori().toStdString();
    plat::Database db;
    prova_demo::ConnettiDitta(db, inst);
    // Runs one statement in its own committed transaction, so the contexts opened later see the
    // updates and each query sees what they committed. Only text starting with uppercase SELECT is
    // read as a query: it gives the first column of the first row, trimmed, or an empty string
    // without rows. :V is bound only when a value is passed.
    auto esegui = [&](const QString& sql, const QVariant& v = QVariant()) {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        if (v.isValid()) st.setParam(QStringLiteral("V"), v);
        QString r;
        if (sql.startsWith(QLatin1String("SELECT"))) {
            st.execQuery();
            r = st.eof() ? QString() : st.field(0).asString().trimmed();
            st.close();
        } else {
            st.execute();
        }
        tr.commit();
        return r;
    };
    // The ports are known only once the services run, so the stored addresses are replaced here,
    // before ricevi opens a context.
    esegui(QStringLiteral("UPDATE TABX SET TESTO = :V WHERE NOME = 'HOSTFTP'"), servizio.HostFtp());
    esegui(QStringLiteral("UPDATE TABX SET TESTO = :V WHERE NOME = 'ZQFWEBSERVICEURL'"), servizio.IndirizzoOrdini());

    warf::RegistraRicezioniPortale();
    auto ricevi = [&](int utente) {
        Ricezione r;
        warf::TTabXForm** slot = prova_demo::ApriContestoDemo(inst, utente);
        if (!slot) {
            ADD_FAILURE() << "contesto dell'utente " << utente;
            return r;
        }
        {
            plat::ScriptedMessages messaggi;
            warf::TOrdiniPortaleForm portale(nullptr, slot);
            // Must be in place before the click on ButtonOrdiniZQF, which returns only after the
            // modal window has closed. The cast to a reference throws if another form opens.
            plat::ModalDriver finestra([&](plat::Form& f) {
                auto& ricezione = dynamic_cast<warf::TRicezioneOrdiniForm&>(f);
                r.abilitata = ricezione.ButtonRicevi->isEnabled();
                // Qt ignores click() on a disabled button, so the same steps serve a user who may
                // not receive; the log then holds just what opening the window wrote.
                ricezione.ButtonRicevi->click();
                r.log = ricezione.MemoLog->toPlainText();
                ricezione.ButtonChiudi->click();
            });
            portale.ButtonOrdiniZQF->click();
            r.messaggi = messaggi.texts();
        }
        // The block above has ended, so the portal form is destroyed before the context it was
        // given. The context goes first, then the pointer that holds it.
        delete *slot;
        delete slot;
        return r;
    };
    const QString file = QStringLiteral("/ftp/ordini/ordine-P-501.csv");

    // This user goes first: admin's run moves the order file to elaborati, and after it there
    // would be no order left to list.
    const Ricezione lettore = ricevi(2);
    EXPECT_FALSE(lettore.abilitata);
    EXPECT_TRUE(lettore.log.contains(QStringLiteral("Trovati 1 ordini da scaricare"))) << lettore.log.toStdString();
    EXPECT_TRUE(lettore.messaggi.isEmpty()) << lettore.messaggi.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(partner + file));

    const Ricezione admin = ricevi(1);
    EXPECT_TRUE(admin.abilitata);
    EXPECT_TRUE(admin.log.endsWith(QStringLiteral("Ordini scaricati"))) << admin.log.toStdString();
    EXPECT_TRUE(admin.messaggi.isEmpty()) << admin.messaggi.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(partner + file));
    EXPECT_TRUE(QFile::exists(partner + QStringLiteral("/ftp/elaborati/ordine-P-501.csv")));
    // Customer name, order line and number of rows in one value, so one comparison covers all
    // three; an order that was not stored gives an empty string.
    EXPECT_EQ(esegui(QStringLiteral("SELECT C.RAGSOC || '|' || O.LINEA || '|' || (SELECT COUNT(*) FROM RIGHEORDC R WHERE "
                                    "R.CODICEDOCUMENTO = O.ID) FROM ORDC O JOIN CLIENTI C ON C.CODICE = O.CODICECLIENTE "
                                    "WHERE O.INFO1 = 'P-501'")),
              QStringLiteral("Giulia Bianchi|ORDC1|2"));

    const Ricezione magazzino = ricevi(3);
    EXPECT_TRUE(magazzino.abilitata);
    EXPECT_TRUE(magazzino.log.endsWith(QStringLiteral("Ordini scaricati"))) << magazzino.log.toStdString();
    EXPECT_TRUE(magazzino.messaggi.isEmpty()) << magazzino.messaggi.join(QLatin1Char('|')).toStdString();
    // The inner ORDER BY fixes the order of the joined text. A missing order shortens it and a
    // duplicate shows up, as in "9001 9001 9002".
    EXPECT_EQ(esegui(QStringLiteral("SELECT LIST(INFO1, ' ') FROM (SELECT INFO1 FROM ORDC WHERE CODICECLIENTE = 'C0001' AND "
                                    "INFO1 IN ('9001', '9002') ORDER BY INFO1)")),
              QStringLiteral("9001 9002"));
    // The partner's services took the demo's password, kept only as a digest.
    const QList<testing_support::RichiestaHttp> richieste = servizio.Richieste();
    ASSERT_FALSE(richieste.isEmpty());
    EXPECT_TRUE(richieste.last().intestazioni.value("authorization").startsWith("Basic "));
    QFile accesso(partner + QStringLiteral("/accesso"));
    ASSERT_TRUE(accesso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(accesso.readAll().contains("sha256:"));
    db.disconnect();
}
