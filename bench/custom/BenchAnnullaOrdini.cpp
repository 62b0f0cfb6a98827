// The cancellation list of season orders on a generated archive: by default
// 200,000 orders of 2,000 customers, 20 of them named "Rossi ...", the list
// filtered by the customer text "rossi" and every row fetched, alternated
// with the floor (the customers whose name holds the text read by one
// statement, then the orders of those codes with the list's other
// conditions, fetched to the end). Expected within 3 times the floor.
//
// Usage: bench_annulla_ordini [orders] (default 200000).
#include <QApplication>
#include <memory>

#include "bench/Banco.h"
#include "custom/data/SchemaStrumenti.h"
#include "custom/seasons/AnnullaOrdineForm.h"
#include "framework/ui/register/Registro.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "channels/data/SchemaPortale.h"

// Fills a test archive with customers and orders, opens the cancellation window on it and times
// its list against a cheaper reading of the same rows. The floor's SQL is cut out of the list's
// own text, so both sides keep the same remaining conditions. The timed lambdas share the window,
// the second connection and the row counter by reference, so these must outlive the measurement.
// Both sides' row counts are compared with the generated data, so that a quick but incomplete read
// does not pass for a good time.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first; a
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_annulla_ordini");
    plat::setLibraryFormats();
    const int ordini = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 200000;

    testing_support::TestInstallation inst;
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaPortale(s);
        warf::DichiaraSchemaStrumenti(s);
        inst.applyCompanySchema(s);
    }
    // Codes run from C00000 to C01999. Numbers 7, 107, up to 1907 get the name "Rossi", which
    // makes the 20 matching customers.
    inst.companyExec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2000) DO BEGIN "
        "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C' || LPAD(:I, 5, '0'), IIF(MOD(:I, 100) = 7, 'Rossi ', 'Bianchi ') || :I); "
        "I = I + 1; END END"));
    inst.companyExec(QStringLiteral(
                         "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO PS_ORDINI (IDSESSIONE, IDUTENTE, CODCLI, CODDEST, DATAORAORDINE, EMAILUTENTE, NUMEROORDINE, "
                         "STATUS, MARCHIO, STAGIONE, NRSCAGLIONE, NRFINESTRA, LUOGOCONTRATTO) VALUES (:I, 1, 'C' || LPAD(MOD(:I, "
                         "2000), 5, '0'), 'D1', DATEADD(MOD(:I, 300) DAY TO TIMESTAMP '2026-01-01 10:00'), 'a@b.it', :I, "
                         "IIF(MOD(:I, 3) = 0, 'INVIATO', 'PARCHEGGIATO'), 'BX', 7, 1, 1, 'Milano'); I = I + 1; END END")
                         .arg(ordini));
    const int utente = inst.addUser(QStringLiteral("mario"));
    warf::TTabXForm** ctx = inst.openContext(utente);
    auto dm = std::make_unique<warf::TDataModuleWarf>(ctx);
    auto* slot = new warf::TDataModuleBase*(dm.get());
    const warf::TStrumentoCliente& s = warf::StrumentoCliente(QStringLiteral("TAnnullaOdineBexoniForm"));
    std::unique_ptr<warf::TAnnullaOdineBexoniForm> w(static_cast<warf::TAnnullaOdineBexoniForm*>(s.crea(slot, s)));
    // The expected count includes orders of both STATUS values, so the choice made here must not
    // narrow the list by status.
    w->RadioGroupStatus->SetItemIndex(1);
    w->EditCliente->setText(QStringLiteral("rossi"));
    w->Timer1.stop();

    plat::Database db;
    db.databaseName = inst.companyArchive();
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
    // These values have to match what was set on the window, or the two sides would read different
    // rows.
    warf::TFiltriAnnullamento filtri{QString(), QString(), QStringLiteral("rossi"), false};
    warf::ParametriSql parametri;
    const QString lista = warf::TestoListaAnnullamento(warf::AnnullamentoStagione(), filtri, parametri);
    // The same rows by the least work: the customers whose name holds the text
    // read once, then the orders of those customers by a list of their codes
    // (no lookup of the customer per order), the name not fetched beside them.
    const QString condizione =
        QString::fromLatin1(warf::AnnullamentoStagione().filtroCliente).arg(QString::fromLatin1(warf::kClientiPerNome));
    QString piano = lista;
    piano.replace(QStringLiteral(", R.RAGSOC FROM PS_ORDINI O LEFT JOIN CLIENTI R ON R.CODICE = O.CODCLI"),
                  QStringLiteral(" FROM PS_ORDINI O"));
    // QString::replace leaves the text as it is when nothing matches, so without this check the
    // floor could silently keep the customer subquery.
    b.Richiedi("bench_annulla_ordini", piano.contains(condizione), QStringLiteral("the list's customer condition changed"));
    int righePiano = 0;
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement clienti(&db, &tr);
        plat::Statement st(&db, &tr);
        return banco::Cronometra([&] {
            warf::ImpostaIstruzione(clienti, QString::fromLatin1(warf::kClientiPerNome), parametri);
            clienti.execQuery();
            QStringList segnaposti;
            warf::ParametriSql codici;
            while (!clienti.eof()) {
                // The placeholders are numbered from zero, :K0 to :K19 for the 20 customers; the
                // parameter name is stored without the colon.
                const QString nome = QStringLiteral("K%1").arg(codici.size());
                segnaposti << QLatin1Char(':') + nome;
                codici.emplace_back(nome, clienti.field(0).asString());
                clienti.next();
            }
            clienti.close();
            QString perCodici = piano;
            perCodici.replace(condizione, QString::fromLatin1(warf::AnnullamentoStagione().filtroCliente)
                                              .arg(segnaposti.join(QStringLiteral(", "))));
            // Only the customer codes are bound here, so the other conditions kept in piano must
            // need no parameters. A filter that adds one must also add its value to codici.
            warf::ImpostaIstruzione(st, perCodici, codici);
            st.execQuery();
            // Reset on each run, otherwise the count would add up over the repetitions.
            righePiano = 0;
            while (!st.eof()) {
                ++righePiano;
                st.next();
            }
            st.close();
        });
    };
    const auto lavoro = [&] {
        plat::ScriptedMessages msg;
        return banco::Cronometra([&] {
            w->Riapri();
            w->QueryOrdini.fetchAll();
        });
    };
    const auto verifica = [&]() -> QString {
        const int n = w->QueryOrdini.recordCount();
        // One order in 100 is a Rossi order: 200,000 orders give 20 customers with 100 each, 2,000
        // rows. The division is exact for order counts that are multiples of 100.
        if (n != ordini / 100) return QStringLiteral("%1 orders listed, of %2").arg(n).arg(ordini / 100);
        return {};
    };
    b.Figura("bench_annulla_ordini", 3, "the customers whose name holds the text read once, then their orders by their codes, fetched to the end", 5, pavimento,
             lavoro, verifica);
    // Checked after the figure because righePiano is filled by the floor's runs.
    b.Richiedi("bench_annulla_ordini", righePiano == ordini / 100, QStringLiteral("the floor read %1 orders").arg(righePiano));
    banco::Banco::Dettaglio("orders: %d", ordini);
    // The window was created on slot, which points to the data module, so it is destroyed before
    // either of them.
    w.reset();
    dm.reset();
    delete slot;
    db.disconnect();
    return 0;
}
