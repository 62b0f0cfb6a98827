// The store network's import on a generated file: by default 20,000 stores
// of 2,000 billing customers (ten stores each), every field filled, into an
// empty customer register, alternated with the floor (a plain prepared
// INSERT of the same 22,000 customer rows, bound values, in one
// transaction, committed); the register is emptied after each side, its
// versions collected and their pages written before the next.
// The import is expected within 3 times the floor.
//
// Usage: bench_imp_clienti [stores] (default 20000).
#include <QApplication>
#include <QFile>
#include <memory>

#include "bench/Banco.h"
#include "channels/data/SchemaPortale.h"
#include "custom/data/SchemaStrumenti.h"
#include "custom/import/ImpCliZurForm.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/AmbitoScrittura.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace {

QStringList campi(int i)
{
    QStringList c;
    for (int k = 0; k < 33; ++k) c << QStringLiteral("(vuoto)");
    const QString f = QStringLiteral("F%1").arg(i / 10, 4, 10, QLatin1Char('0'));
    c[0] = QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
    c[1] = QStringLiteral("Negozio numero %1").arg(i);
    c[2] = QStringLiteral("Via del Corso %1").arg(i % 300);
    c[3] = QStringLiteral("00100");
    c[4] = QStringLiteral("Roma");
    c[5] = QStringLiteral("RM");
    c[6] = QStringLiteral("ITALIA");
    c[7] = f;
    c[8] = QStringLiteral("Ditta %1").arg(f);
    c[9] = QStringLiteral("Piazza Grande %1").arg(i % 50);
    c[10] = QStringLiteral("20100");
    c[11] = QStringLiteral("Milano");
    c[12] = QStringLiteral("MI");
    c[13] = QStringLiteral("IT");
    c[14] = QStringLiteral("ITALIA");
    c[15] = QStringLiteral("IT%1").arg(i / 10, 11, 10, QLatin1Char('0'));
    c[16] = QStringLiteral("1.250,50");
    c[17] = QStringLiteral("31/12/2027");
    c[18] = QStringLiteral("RIBA 60");
    c[19] = QStringLiteral("N");
    c[21] = QStringLiteral("ITALIA");
    c[22] = QStringLiteral("N1");
    c[23] = QStringLiteral("0");
    c[29] = QStringLiteral("06 1234567");
    c[31] = QStringLiteral("negozio%1@esempio.it").arg(i);
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_imp_clienti");
    plat::setLibraryFormats();
    const int negozi = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20000;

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
    const int utente = inst.addUser(QStringLiteral("mario"));
    testing_support::TempFolder cartella;
    const QString file = cartella.file("clienti.csv");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(warf::IntestazioneClienti().toLatin1() + "\r\n");
        for (int i = 0; i < negozi; ++i) f.write(campi(i).join(';').toLatin1() + "\r\n");
    }
    warf::TTabXForm** ctx = inst.openContext(utente);
    auto dm = std::make_unique<warf::TDataModuleWarf>(ctx);
    auto* slot = new warf::TDataModuleBase*(dm.get());
    const warf::TStrumentoCliente& s = warf::StrumentoCliente(QStringLiteral("TImpCliZurForm"));
    std::unique_ptr<warf::TImpCliZurForm> w(static_cast<warf::TImpCliZurForm*>(s.crea(slot, s)));
    w->ScegliFileImport = [&] { return file; };

    plat::Database db;
    db.databaseName = inst.companyArchive();
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();

    const auto esegui = [&](const char* sql) {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QLatin1String(sql));
        st.execQuery();
        const QString v = st.eof() ? QString() : st.field(0).asString();
        st.close();
        tr.commit();
        return v;
    };
    // The register emptied and its garbage collected.
    const auto pulisci = [&] {
        esegui("DELETE FROM CLIENTI");
        esegui("SELECT COUNT(*) FROM CLIENTI");
    };
    // The floor: the billing customers and the stores, each row once, by
    // two prepared inserts of their columns, committed.
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement cliente(&db, &tr), negozio(&db, &tr);
        const QString sqlCliente = warf::TestoInserimento("CLIENTI", warf::NomiColonne(warf::ColonneFatturazione()));
        const QString sqlNegozio = warf::TestoInserimento("CLIENTI", warf::NomiColonne(warf::ColonneNegozio()));
        std::vector<QStringList> righe;
        for (int i = 0; i < negozi; ++i) righe.push_back(campi(i));
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < negozi; ++i) {
            if (i % 10 == 0) {
                warf::ImpostaIstruzione(cliente, sqlCliente, warf::ValoriColonne(warf::ColonneFatturazione(), righe[i]));
                cliente.execute();
            }
            warf::ImpostaIstruzione(negozio, sqlNegozio, warf::ValoriColonne(warf::ColonneNegozio(), righe[i]));
            negozio.execute();
        }
        cliente.close();
        negozio.close();
        tr.commit();
        const double ms = banco::Millisecondi(t);
        pulisci();
        return ms;
    };
    const auto importa = [&] {
        plat::ScriptedMessages msg;
        return banco::Cronometra([&] { w->ButtonImportClick(); });
    };
    const auto verifica = [&]() -> QString {
        const int clienti = esegui("SELECT COUNT(*) FROM CLIENTI").toInt();
        const int attesi = negozi + (negozi + 9) / 10;
        pulisci();
        if (clienti != attesi) return QStringLiteral("%1 customers in the register, of %2").arg(clienti).arg(attesi);
        return {};
    };
    // Before every run of either side the emptied register's versions are
    // collected once no older transaction holds them and the engine's
    // writes of the pages collected are done: else the next side's
    // INSERTs wait for them, on a busy disk by more than their own time.
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&](const QString& sql) { return esegui(sql.toLatin1().constData()); }, {"CLIENTI"});
        banco::Banco::AttendiScritture();
    });
    b.Figura("bench_imp_clienti", 3, "the same customer rows by prepared INSERTs in one transaction", 5, pavimento, importa,
             verifica);
    banco::Banco::Dettaglio("stores: %d", negozi);
    w.reset();
    dm.reset();
    delete slot;
    db.disconnect();
    return 0;
}
