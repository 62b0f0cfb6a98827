// A new sales invoice on a line of many invoices: "Nuovo" from the click to
// the header page with the focus on its customer field (the header
// inserted and numbered, the list reopened on it), then "&Memorizza" of
// that header with a customer typed (the checks, one UPDATE, the totals,
// the list reopened), beside the floor of one bound INSERT and one bound
// UPDATE of a header in one transaction, in the same run.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_nuova_fattura [invoices] [runs] (default 20000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace {

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    // No dialog waits for an answer; what was shown is printed at the end.
    plat::ScriptedMessages messaggi;
    const auto [fatture, volte] = misure_documenti::RigheEVolte(argc, argv, 20000, 7);
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    // Numbers of five digits, as the line's invoices have.
    a.sql(QStringLiteral("UPDATE LINEE SET NCIFRENUMDOC = 5 WHERE NOME = 'FT1'"));
    // The new header takes the newest date of the line.
    a.impostazione(QStringLiteral("DataFattura"), QStringLiteral("1"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                         "SCARICATO, PAGATO, STAMPATO, REGISTRATO) VALUES (GEN_ID(IDFATTURECOUNTER, 1), 'FT1', "
                         "DATEADD(DAY, :I / 100, DATE '2023-01-01'), LPAD(:I, 5, '0'), 'FTV', '1000', 0, '0', '0', '0'); "
                         "I = I + 1; END END")
              .arg(fatture));

    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    plat::Database& db = (*slot)->IBDatabase1;

    // The floor: one header inserted and updated, bound, one commit.
    const double pavimento = mediana(volte, [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT GEN_ID(IDFATTURECOUNTER, 1) FROM RDB$DATABASE"));
        st.execQuery();
        const qint64 id = st.field(0).asInt64();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, SCARICATO) "
                                 "VALUES (:ID, 'FT1', :DATA, :NUMERO, 'FTV', 0)"));
        st.setParam(QStringLiteral("ID"), id);
        st.setParam(QStringLiteral("DATA"), QDate::currentDate());
        st.setParam(QStringLiteral("NUMERO"), QStringLiteral("P%1").arg(id));
        st.execute();
        st.setSql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = :CLIENTE, PAGAMENTO = :PAGAMENTO, NOTE = :NOTE, "
                                 "TOTALEDOCUMENTO = :TOTALE WHERE ID = :ID"));
        st.setParam(QStringLiteral("CLIENTE"), QStringLiteral("1000"));
        st.setParam(QStringLiteral("PAGAMENTO"), QVariant());
        st.setParam(QStringLiteral("NOTE"), QStringLiteral("Nota"));
        st.setParam(QStringLiteral("TOTALE"), 0.0);
        st.setParam(QStringLiteral("ID"), id);
        st.execute();
        tr.commit();
        const double ms = millisecondi(t);
        a.sql(QStringLiteral("DELETE FROM FATTURE WHERE ID = %1").arg(id));
        return ms;
    });

    warf::TFattureForm f(nullptr, slot, false);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    warf::TFrameFattureEdit2& t = *f.FrameFattureEdit2_1;
    int riuscite = 0;
    double nuovo = 0, memorizza = 0;
    std::vector<double> nuovi, memorizzati;
    for (int i = 0; i < volte; ++i) {
        QElapsedTimer c;
        c.start();
        f.FrameFattureEdit1_1->ButtonNuovo->click();
        const double msNuovo = millisecondi(c);
        if (f.Stato.ModoTestata != warf::TModoTestata::Nuovo || QApplication::focusWidget() != t.EditCodiceCliente) {
            std::fprintf(stderr, "intestazione nuova non pronta\n");
            break;
        }
        t.EditCodiceCliente->setText(QStringLiteral("1000"));
        t.AgganciaCliente();
        c.restart();
        t.ButtonMemorizza->click();
        const double msMemorizza = millisecondi(c);
        if (f.Stato.ModoTestata != warf::TModoTestata::Consultazione) {
            std::fprintf(stderr, "memorizzazione non riuscita\n");
            f.FrameFattureEdit2_1->ButtonAnnulla->click();
            break;
        }
        ++riuscite;
        nuovi.push_back(msNuovo);
        memorizzati.push_back(msMemorizza);
        app.processEvents();
    }
    auto medianaDi = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    nuovo = medianaDi(nuovi);
    memorizza = medianaDi(memorizzati);
    const double totale = nuovo + memorizza;
    std::printf("Nuova fattura su una linea di %d fatture, mediana di %d prove (%d riuscite):\n", fatture, volte, riuscite);
    std::printf("  \"Nuovo\" fino all'intestazione col fuoco:   %8.2f ms\n", nuovo);
    std::printf("  \"&Memorizza\" dell'intestazione:            %8.2f ms\n", memorizza);
    std::printf("  insieme:                                   %8.2f ms\n", totale);
    std::printf("  pavimento (un INSERT e un UPDATE legati):  %8.2f ms\n", pavimento);
    std::printf("  rapporto: %.1f volte il pavimento (obiettivo: entro 3)\n", pavimento > 0 ? totale / pavimento : 0.0);
    // Where the time goes: the header inserted and numbered, the list
    // reopened on it, the header page set up; the header's store alone, the
    // list reopened after it.
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    const double annullaRicerca = mediana(volte, [&] {
        QElapsedTimer c;
        c.start();
        f.GridLista->AnnullaRicerca();
        return millisecondi(c);
    });
    const double dataRecente = mediana(volte, [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer c;
        c.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT MAX(DATADOCUMENTO) FROM FATTURE WHERE LINEA = :LINEA"));
        st.setParam(QStringLiteral("LINEA"), QStringLiteral("FT1"));
        st.execQuery();
        const double ms = millisecondi(c);
        st.close();
        tr.commit();
        return ms;
    });
    QString id;
    const double inserimento = mediana(volte, [&] {
        QElapsedTimer c;
        c.start();
        dm->InserisciFattura(id, QStringLiteral("FT1"), QDate::currentDate(), QStringLiteral("FTV"));
        return millisecondi(c);
    });
    const double lista = mediana(volte, [&] {
        QElapsedTimer c;
        c.start();
        f.AggiornaLista(id);
        return millisecondi(c);
    });
    f.Stato.IdCorrente = id;
    const double pagina = mediana(volte, [&] {
        QElapsedTimer c;
        c.start();
        f.SettaggioInterfaccia(warf::TModoTestata::Nuovo);
        const double ms = millisecondi(c);
        f.SettaggioInterfaccia(warf::TModoTestata::Consultazione);
        return ms;
    });
    f.SettaggioInterfaccia(warf::TModoTestata::Nuovo);
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    t.AgganciaCliente();
    const double scrittura = mediana(volte, [&] {
        QElapsedTimer c;
        c.start();
        if (!t.Memorizza(id, warf::TModoTestata::Modifica)) std::fprintf(stderr, "memorizzazione non riuscita\n");
        return millisecondi(c);
    });
    f.SettaggioInterfaccia(warf::TModoTestata::Consultazione);
    // The list's own statement fetched to its end, plainly.
    const QString sqlLista = f.QueryLista.sql();
    const double letturaLista = mediana(volte, [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer c;
        c.start();
        plat::Query q(&db, &tr);
        q.setSql(sqlLista);
        for (const QString& p : f.QueryLista.paramNames()) q.setParam(p, f.QueryLista.param(p));
        q.open();
        q.fetchAll();
        const double ms = millisecondi(c);
        q.close();
        tr.commit();
        return ms;
    });
    std::printf("  la lista letta per intero, semplicemente: %.2f ms\n", letturaLista);
    std::printf("  di cui: data più recente della linea %.2f ms, \"Annulla ricerca\" della griglia %.2f ms, inserimento e numero %.2f ms, lista riaperta "
                "%.2f ms, pagina d'intestazione %.2f ms, memorizzazione dell'intestazione %.2f ms\n",
                dataRecente, annullaRicerca, inserimento, lista, pagina, scrittura);
    if (!messaggi.texts().isEmpty()) std::printf("Messaggi: %s\n", qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
    f.close();
    a.TearDown();
    return 0;
}
