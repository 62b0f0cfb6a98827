// A new sales invoice on a line of many invoices: "Nuovo" from the click to
// the header page with the focus on its customer field (the header
// inserted and numbered, the list reopened on it), then "&Memorizza" of
// that header with a customer typed (the checks, one UPDATE, the totals,
// the list reopened), beside the floor of one bound INSERT and one bound
// UPDATE of a header in one transaction, in the same run.
//
// The floor: the line's newest date and highest number of that year read
// by their indexes, the header inserted with the next number and updated,
// the log row of the line's hold written and stamped, by bound statements
// in one transaction, then the first page of the list that shows it.
//
// Usage: bench_nuova_fattura [invoices] [runs] (default 20000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/data/SchemaDocumenti.h"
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
    banco::Banco b("bench_nuova_fattura");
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

    warf::TFattureForm f(nullptr, slot, false);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    warf::TFrameFattureEdit2& t = *f.FrameFattureEdit2_1;
    const QString sqlLista = f.QueryLista.sql();
    std::vector<std::pair<QString, QVariant>> parametriLista;
    for (const QString& p : f.QueryLista.paramNames()) parametriLista.emplace_back(p, f.QueryLista.param(p));
    const int pagina = std::max(1, f.QueryLista.recordCount());

    // The floor: the newest date and the highest number of its year read
    // by their indexes, one header inserted with the next number and
    // updated, bound, one commit, and the first page of the list that
    // shows it.
    const QString numeroAnno = warf::EspressioneNumeroAnno();
    auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer c;
        c.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT MAX(DATADOCUMENTO) FROM FATTURE WHERE LINEA = 'FT1'"));
        st.execQuery();
        const QDate data = st.field(0).asDate();
        st.close();
        st.setSql(QStringLiteral("SELECT FIRST 1 NDOCUMENTO FROM FATTURE WHERE ") + numeroAnno +
                  QStringLiteral(" STARTING WITH :PREFISSO ORDER BY ") + numeroAnno + QStringLiteral(" DESC"));
        st.setParam(QStringLiteral("PREFISSO"), warf::PrefissoNumeroAnno(QStringLiteral("FT1"), data.year()));
        st.execQuery();
        const QString numero = QStringLiteral("%1").arg(st.field(0).asString().toLongLong() + 1, 5, 10, QLatin1Char('0'));
        st.close();
        st.setSql(QStringLiteral("SELECT GEN_ID(IDFATTURECOUNTER, 1) FROM RDB$DATABASE"));
        st.execQuery();
        const qint64 id = st.field(0).asInt64();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, SCARICATO) "
                                 "VALUES (:ID, 'FT1', :DATA, :NUMERO, 'FTV', 0)"));
        st.setParam(QStringLiteral("ID"), id);
        st.setParam(QStringLiteral("DATA"), data);
        st.setParam(QStringLiteral("NUMERO"), numero);
        st.execute();
        // The line's hold leaves its log row, stamped at its release.
        st.setSql(QStringLiteral("INSERT INTO SEMAFORI_LOG (ID, DATAORA, OPERATORE, SITUAZIONE, DETTAGLIOSITUAZIONE, "
                                 "SITUAZIONEOCCUPATA) VALUES (GEN_ID(ID_SEMAFORI_LOG_COUNTER, 1), CURRENT_TIMESTAMP, :OPERATORE, "
                                 "'NUMDOC_FATTURE_FT1', 'FT1', 0) RETURNING ID"));
        st.setParam(QStringLiteral("OPERATORE"), a.utente);
        st.execQuery();
        const qint64 log = st.field(0).asInt64();
        st.close();
        st.setSql(QStringLiteral("UPDATE SEMAFORI_LOG SET DATAORALIBERAZIONE = CURRENT_TIMESTAMP WHERE ID = :ID"));
        st.setParam(QStringLiteral("ID"), log);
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
        plat::Transaction lettura(&db);
        lettura.start();
        plat::Query q(&db, &lettura);
        q.setSql(sqlLista);
        for (const auto& [nome, valore] : parametriLista) q.setParam(nome, valore);
        q.openFetch = pagina;
        q.open();
        for (int i = 1; i < pagina && !q.eof(); ++i) q.next();
        const double ms = millisecondi(c);
        q.close();
        lettura.commit();
        a.sql(QStringLiteral("DELETE FROM FATTURE WHERE ID = %1").arg(id));
        return ms;
    };
    // The work: "Nuovo" to the header page with the focus on the customer,
    // the customer typed outside the time, "&Memorizza" to the list.
    QString motivo;
    std::vector<double> clicNuovo, clicMemorizza;
    auto lavoro = [&] {
        motivo.clear();
        QElapsedTimer c;
        c.start();
        f.FrameFattureEdit1_1->ButtonNuovo->click();
        double ms = millisecondi(c);
        clicNuovo.push_back(ms);
        if (f.Stato.ModoTestata != warf::TModoTestata::Nuovo || QApplication::focusWidget() != t.EditCodiceCliente) {
            motivo = QStringLiteral("the new header is not ready for its customer");
            return ms;
        }
        t.EditCodiceCliente->setText(QStringLiteral("1000"));
        t.AgganciaCliente();
        c.restart();
        t.ButtonMemorizza->click();
        clicMemorizza.push_back(millisecondi(c));
        ms += clicMemorizza.back();
        app.processEvents();
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!motivo.isEmpty()) return motivo;
        if (f.Stato.ModoTestata != warf::TModoTestata::Consultazione) {
            f.FrameFattureEdit2_1->ButtonAnnulla->click();
            return QStringLiteral("the header was not stored");
        }
        if (a.val(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE ID = %1 AND CODICECLIENTE = '1000'")
                      .arg(f.Stato.IdCorrente.toLongLong()))
                .toInt() != 1)
            return QStringLiteral("the stored header is not in the archive");
        return QString();
    };
    b.Figura("bench_nuova_fattura", 3,
             "the newest date and highest number read by their indexes, a header inserted with the next number and "
             "updated and the hold's log row written and stamped, by bound statements in one transaction, then the "
             "list's first page",
             volte, pavimento, lavoro, verifica);

    // Where the time goes: the header inserted and numbered, the list
    // reopened on it, the header page set up; the header's store alone.
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    auto tempo = [&](const std::function<void()>& g) { return mediana(volte, [&] { return banco::Cronometra(g); }); };
    const double annullaRicerca = tempo([&] { f.GridLista->AnnullaRicerca(); });
    QString id;
    // On the line's newest date, as "Nuovo" numbers it.
    const QDate ultima = QDate::fromString(
        a.val(QStringLiteral("SELECT CAST(MAX(DATADOCUMENTO) AS VARCHAR(10)) FROM FATTURE WHERE LINEA = 'FT1'")), Qt::ISODate);
    if (!ultima.isValid()) b.Fallito(QStringLiteral("the line has no dated invoice"));
    const double inserimento = tempo([&] { dm->InserisciFattura(id, QStringLiteral("FT1"), ultima, QStringLiteral("FTV")); });
    const double lista = tempo([&] { f.AggiornaLista(id); });
    f.Stato.IdCorrente = id;
    const double paginaTestata = mediana(volte, [&] {
        const double ms = banco::Cronometra([&] { f.SettaggioInterfaccia(warf::TModoTestata::Nuovo); });
        f.SettaggioInterfaccia(warf::TModoTestata::Consultazione);
        return ms;
    });
    f.SettaggioInterfaccia(warf::TModoTestata::Nuovo);
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    t.AgganciaCliente();
    const double scrittura = tempo([&] { t.Memorizza(id, warf::TModoTestata::Modifica); });
    f.SettaggioInterfaccia(warf::TModoTestata::Consultazione);
    auto medianaDi = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    banco::Banco::Dettaglio("phases: \"Nuovo\" %.2f ms, \"&Memorizza\" %.2f ms; grid search reset %.2f ms, header inserted and "
                            "numbered %.2f ms, list reopened %.2f ms, header page %.2f ms, header stored %.2f ms",
                            medianaDi(clicNuovo), medianaDi(clicMemorizza), annullaRicerca, inserimento, lista, paginaTestata,
                            scrittura);
    f.close();
    a.TearDown();
    return 0;
}
