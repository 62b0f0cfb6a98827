// The web-service orders still to receive, fetched from the local HTTP
// service (answers built by hand) onto a temporary archive.
#include "channels/web/AnteprimaServizioWeb.h"

#include <gtest/gtest.h>

#include <QFile>

#include "channels/data/SchemaPortale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "testing/core/DatiProva.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/servers/ServerHttp.h"

namespace {

using namespace warf;
using testing_support::ServerHttp;

// Fixture that plays the whole exchange: richiesta() builds the request from settings pointing at
// the local service, anteprima() runs it against the archive of the test, and risposta() supplies
// the XML body the service gives back.
class AnteprimaServizioWebTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the step below already works on the inherited inst.
        ArchivioNote::SetUp();
        // The portal's sessions: an order confirmed from one is received already.
        inst.companyStep(QStringLiteral("SchemaPortale"), [&] {
            Schema s;
            DichiaraSchemaPortale(s);
            inst.applyCompanySchema(s);
        });
    }
    QByteArray risposta()
    {
        // A failed open is only recorded, since a function returning a value cannot use ASSERT;
        // the test then goes on with an empty body.
        QFile f(testing_support::CartellaTest() + QStringLiteral("ordini-zqf.xml"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    AnteprimaOrdiniWeb anteprima(const RichiestaGet& r, QStringList* log = nullptr)
    {
        // The transaction is restarted at each call, before the preview reads the archive through
        // it.
        TTabXForm** ctx = contesto(utente);
        (*ctx)->IBTransaction1.restart();
        // Customer 1000 and the two series ORD and ORD2 are fixed here, so rows inserted by a test
        // count as received only if they match them. With a null log the messages are dropped.
        return AnteprimaOrdiniServizioWeb((*ctx)->IBDatabase1, (*ctx)->IBTransaction1, r, QStringLiteral("1000"),
                                          QStringLiteral("ORD"), QStringLiteral("ORD2"),
                                          [log](const QString& t) { if (log) *log << t; });
    }
    RichiestaGet richiesta(const ServerHttp& s)
    {
        ImpostazioniServizioWeb imp;
        imp.indirizzo = s.Indirizzo(QStringLiteral("/api/ordini"));
        imp.utente = QStringLiteral("zqf");
        imp.password = QStringLiteral("S3greta");
        imp.recuperaOrdini = true;
        imp.inChiaroConsentito = true;   // the local service has no TLS
        // The first date is the one that shows up in the expected query, as
        // last_upd=20261228000001; the second does not appear there.
        return RichiestaOrdiniServizioWeb(imp, QDate(2026, 12, 28), QDate(2027, 1, 1));
    }
};

TEST_F(AnteprimaServizioWebTest, RichiestaComeIlServizioLaVuoleEOrdiniGiaRicevutiEsclusi)
{
    // 5102 is an order of the B series for the partner's customer already;
    // 5103 one of another customer, so still to receive.
    sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, INFO1) VALUES (70, 'ORD2', '2026-12-30', '0070', '1000', '5102')");
    sql("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1001', 'Altro')");
    sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, INFO1) VALUES (71, 'ORD', '2026-12-30', '0071', '1001', '5103')");
    ServerHttp s;
    s.Rispondi(200, risposta(), "text/xml");
    QStringList log;

    const AnteprimaOrdiniWeb a = anteprima(richiesta(s), &log);

    EXPECT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    // All the orders of the answer are listed, 5102 included; only daRicevere leaves out what the
    // archive already holds.
    EXPECT_EQ(a.ordini.size(), 3);
    // The comparison depends on the order too: 5103 must come before 5101.
    EXPECT_EQ(a.daRicevere, QStringList({QStringLiteral("5103"), QStringLiteral("5101")}));
    // Fatal on purpose: first() below needs a non-empty list.
    ASSERT_EQ(s.Richieste().size(), 1);
    const testing_support::RichiestaHttp r = s.Richieste().first();
    EXPECT_EQ(r.percorso, QByteArray("/api/ordini?details=medium&documenti_tipo_ID=13&documenti_stati_ID=17"
                                     "&last_upd=20261228000001"));
    EXPECT_EQ(r.intestazioni.value("authorization"), "Basic " + QByteArray("zqf:S3greta").toBase64());
    EXPECT_EQ(r.intestazioni.value("accept"), QByteArray("text/html, */*"));
    EXPECT_TRUE(r.intestazioni.value("user-agent").startsWith("Mozilla/5.0 (Windows NT 10.0; WOW64)"));
    EXPECT_TRUE(log.contains(QStringLiteral("Trovato 5101 ordine da scaricare")));
    // Joined into one text so that a partial match in any line is found; contains() on the list,
    // as above, matches whole entries only.
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("Trovato 5102")));
}

TEST_F(AnteprimaServizioWebTest, RispostaRifiutataONonXmlNonDaOrdini)
{
    // Each case pairs an answer with the reason expected after the address: a refused status, then
    // a 200 whose XML leaves its elements open.
    struct Caso {
        int stato;
        QByteArray corpo;
        QString testo;
    } casi[] = {
        {401, "Unauthorized", QStringLiteral("HTTP 401")},
        {200, "<documenti><documento>", QStringLiteral("XML non valido")},
    };
    for (const Caso& c : casi) {
        ServerHttp s;
        s.Rispondi(c.stato, c.corpo);
        // Kept in a variable because the address, with this server's port, is part of the expected
        // message.
        const RichiestaGet r = richiesta(s);
        const AnteprimaOrdiniWeb a = anteprima(r);
        EXPECT_TRUE(a.errore.startsWith(QStringLiteral("Impossibile recuperare elenco ordini \n") + r.indirizzo +
                                        QLatin1Char('\n') + c.testo))
            << a.errore.toStdString();
        EXPECT_FALSE(a.errore.contains(QStringLiteral("S3greta")));
        EXPECT_TRUE(a.ordini.isEmpty());
        EXPECT_TRUE(a.daRicevere.isEmpty());
    }
    // No service at all.
    RichiestaGet r;
    // Nothing is expected to listen on port 1, so the connection itself fails; the reason after
    // the last newline is left unchecked.
    r.indirizzo = QStringLiteral("http://127.0.0.1:1/api");
    EXPECT_TRUE(anteprima(r).errore.startsWith(QStringLiteral("Impossibile recuperare elenco ordini \nhttp://127.0.0.1:1/api\n")));
}

} // namespace
