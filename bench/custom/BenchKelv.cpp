// The KELV article creations on generated files, each alternated with its
// floor, a plain prepared INSERT of the same ANAMAG rows (bound values, in
// one transaction, committed); the registry is emptied after each side.
// - models: a models file of 500 lines, each a model of 10 variants with a
//   set of 4 sizes: 20,000 articles;
// - master file: 20,000 lines in the Kelv mode, each the serial of another
//   model and variant, with a set of one size: 20,000 articles, each with
//   its third code drawn; a second figure has the floor issue the same
//   codes too (RANDOMCODE rows), which the first floor leaves out.
// Each is expected within 3 times its floor.
//
// Usage: bench_kelv [articles] (default 20000).
#include <QApplication>
#include <QDate>
#include <QFile>
#include <memory>

#include "articles/data/SchemaArticoli.h"
#include "bench/Banco.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "custom/kelv/FormImportaClassKELV.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/ErroreSql.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace {

QString quattro(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_kelv");
    plat::setLibraryFormats();
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20000;
    const int modelli = std::max(1, articoli / 40);      // models file: 10 variants x 4 sizes each
    const int righeMaster = articoli;                     // master file: one article a line
    const int modelliMaster = std::max(1, (righeMaster + 9) / 10);

    testing_support::TestInstallation inst;
    testing_support::TempStateHome stato;
    plat::Database db;
    archivio_magazzino::apri(db, inst, [](warf::Schema& s) {
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaDocumenti(s);
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaCodiciRandom(s);
    });
    for (const char* nome : {"CollegaClass1", "CollegaClass2", "CollegaClass3"})
        archivio_magazzino::impostazione(db, QLatin1String(nome), QStringLiteral("1"));
    archivio_magazzino::impostazione(db, QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    const int utente = inst.addUser(QStringLiteral("mario"));
    const auto esegui = [&](const QString& sql) { return archivio_magazzino::valore(db, sql); };
    // The lists: one group and season; the models of both files under it,
    // ten variants each; the size sets.
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        const auto riga = [&](int lista, int codice, const QString& d, const QString& d1, const QVariant& coll) {
            warf::ImpostaIstruzione(st,
                                    QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) "
                                                   "VALUES (:C, :D, :D1, :L)")
                                        .arg(lista),
                                    {{"C", codice}, {"D", d}, {"D1", d1}, {"L", coll}});
            st.execute();
        };
        riga(1, 1, "KE", "Kelv", {});
        riga(2, 1, "1E", "2024", "1");
        riga(5, 1, "T4", {}, {});
        riga(5, 2, "T1", {}, {});
        const int tutti = std::max(modelli, modelliMaster);
        int variante = 0;
        for (int m = 1; m <= tutti; ++m) {
            riga(3, m, quattro(m), QStringLiteral("Modello %1").arg(m), "1");
            for (int v = 1; v <= 10; ++v) riga(4, ++variante, quattro(v), QStringLiteral("Variante %1").arg(v), QString::number(m));
        }
        const QStringList taglie{"S", "M", "L", "XL"};
        for (int i = 0; i < 4; ++i) {
            warf::ImpostaIstruzione(st, "INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE2) VALUES (GEN_ID(IDTAGLIEOPERATIVECOUNTER, 1), 'T4', :N, :T)",
                                    {{"N", i + 1}, {"T", taglie[i]}});
            st.execute();
        }
        st.setSql("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE2) VALUES (GEN_ID(IDTAGLIEOPERATIVECOUNTER, 1), 'T1', 1, 'U')");
        st.execute();
        st.close();
        tr.commit();
    }
    testing_support::TempFolder cartella;
    const QString fileModelli = cartella.file("modelli.txt");
    const QString fileMaster = cartella.file("master.csv");
    {
        QFile f(fileModelli);
        f.open(QIODevice::WriteOnly);
        for (int m = 1; m <= modelli; ++m) f.write(QStringLiteral("KE;1E;%1;T4\r\n").arg(quattro(m)).toLatin1());
    }
    {
        QFile f(fileMaster);
        f.open(QIODevice::WriteOnly);
        f.write("intestazione\r\n");
        for (int i = 0; i < righeMaster; ++i) {
            QStringList c(32);
            c[21] = QStringLiteral("T1");
            c[23] = QStringLiteral("KE1E") + quattro(i / 10 + 1) + quattro(i % 10 + 1) + QStringLiteral("A042%1").arg(i, 7, 10, QLatin1Char('0'));
            f.write(c.join(';').toLatin1() + "\r\n");
        }
    }

    warf::TTabXForm** ctx = inst.openContext(utente);
    auto dm = std::make_unique<warf::TDataModuleLert>(ctx);
    auto* slot = new warf::TDataModuleBase*(dm.get());
    const warf::TStrumentoCliente& s = warf::StrumentoCliente(QStringLiteral("TFormImportaClassKELV"));
    std::unique_ptr<warf::TFormImportaClassKELV> w(static_cast<warf::TFormImportaClassKELV*>(s.crea(slot, s)));

    const auto pulisci = [&] {
        // The window's and the data modules' transactions, still open after
        // a run, would keep the rows deleted here from being collected, and
        // every later run would walk them in its look-ups of the same codes.
        for (plat::Transaction* t : {&(*ctx)->IBTransaction1, &dm->Transazione2, &dm->ModuloMagazzino->Transazione2})
            if (t->inTransaction()) t->commit();
        esegui("DELETE FROM ANAMAG");
        esegui("DELETE FROM RANDOMCODE");
        esegui("SELECT COUNT(*) FROM ANAMAG");
        esegui("SELECT COUNT(*) FROM RANDOMCODE");
    };
    struct Riga {
        QString codice, estensione, codice3, descrizione, c4, c5;
    };
    // The floor: the same rows by one prepared INSERT, in one transaction;
    // with `codici`, each row's third code issued too (RANDOMCODE).
    const auto pavimento = [&](const std::vector<Riga>& righe, bool codici) {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        plat::Statement codice(&db, &tr);
        codice.setSql("INSERT INTO RANDOMCODE (ID, CODICE) VALUES (GEN_ID(IDRANDOMCODE, 1), :CODICE)");
        const QString sql = QStringLiteral(
            "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE3, TIPOARTICOLO, DESCRIZIONE1, CLASSIFICAZIONE1, CLASSIFICAZIONE2, "
            "CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, DATACREAZIONE, DATAULTIMAMODIFICA, STATUS) VALUES "
            "(GEN_ID(IDANAMAGCOUNTER, 1), :CODICE, :ESTENSIONE, :CODICE3, 'F', :D, 'KE', '1E', :C3, :C4, :C5, :OGGI, :OGGI, 0)");
        QElapsedTimer t;
        t.start();
        for (const Riga& r : righe) {
            warf::ImpostaIstruzione(st, sql,
                                    {{"CODICE", r.codice}, {"ESTENSIONE", r.estensione}, {"CODICE3", r.codice3.isEmpty() ? QVariant() : QVariant(r.codice3)},
                                     {"D", r.descrizione}, {"C3", r.codice.mid(7, 4)}, {"C4", r.c4}, {"C5", r.c5}, {"OGGI", QDate::currentDate()}});
            st.execute();
            if (!codici) continue;
            codice.setParam("CODICE", r.codice3);
            codice.execute();
        }
        st.close();
        codice.close();
        tr.commit();
        const double ms = banco::Millisecondi(t);
        pulisci();
        return ms;
    };
    // The articles written and committed, and with `codici` each with a
    // third code of its own, issued.
    const auto verifica = [&](int attesi, bool codici) {
        return [&, attesi, codici]() -> QString {
            const int n = esegui("SELECT COUNT(*) FROM ANAMAG").toInt();
            const int c3 = esegui("SELECT COUNT(DISTINCT A.CODICE3) FROM ANAMAG A JOIN RANDOMCODE R ON R.CODICE = A.CODICE3").toInt();
            pulisci();
            if (n != attesi) return QStringLiteral("%1 articles in the registry, of %2").arg(n).arg(attesi);
            if (c3 != (codici ? attesi : 0)) return QStringLiteral("%1 third codes issued for %2 articles").arg(c3).arg(n);
            return {};
        };
    };

    std::vector<Riga> righeModelli;
    for (int m = 1; m <= modelli; ++m)
        for (int v = 1; v <= 10; ++v)
            for (const char* t : {"S", "M", "L", "XL"})
                righeModelli.push_back({QStringLiteral("Kel2024") + quattro(m) + quattro(v), QLatin1String(t), QString(),
                                        QStringLiteral("Modello %1 - Variante %2").arg(m).arg(v), quattro(v), "T4"});
    b.Atteso("Elaborazione completata");
    b.Figura("bench_kelv_modelli", 3, "the same ANAMAG rows by a prepared INSERT in one transaction", 5,
             [&] { return pavimento(righeModelli, false); },
             [&] {
                 w->ScegliFile = [&] { return fileModelli; };
                 return banco::Cronometra([&] { w->ButtonCreaArtDaModelliClick(); });
             },
             verifica(int(righeModelli.size()), false));

    std::vector<Riga> righeMaster_;
    for (int i = 0; i < righeMaster; ++i)
        righeMaster_.push_back({QStringLiteral("Kel2024") + quattro(i / 10 + 1) + quattro(i % 10 + 1), "U",
                                QStringLiteral("R%1").arg(i, 4, 36, QLatin1Char('0')),
                                QStringLiteral("Modello %1 Variante %2").arg(i / 10 + 1).arg(i % 10 + 1), quattro(i % 10 + 1), "T1"});
    b.Atteso("Importazione completata");
    w->ImpostaModo(warf::ModoMasterfile::KelvGroup);
    const auto masterfile = [&] {
        w->ScegliFile = [&] { return fileMaster; };
        return banco::Cronometra([&] { w->ButtonCreaArticoliMasterfileClick(); });
    };
    b.Figura("bench_kelv_masterfile", 3, "the same ANAMAG rows by a prepared INSERT in one transaction", 5,
             [&] { return pavimento(righeMaster_, false); }, masterfile, verifica(righeMaster, true));
    // The run also issues a third code for each article: the same result
    // written by plain INSERTs is both tables' rows.
    b.Figura("bench_kelv_masterfile_codici", 3,
             "the same ANAMAG rows and their RANDOMCODE rows by prepared INSERTs in one transaction", 5,
             [&] { return pavimento(righeMaster_, true); }, masterfile, verifica(righeMaster, true));
    banco::Banco::Dettaglio("articles: %d", articoli);
    w.reset();
    dm.reset();
    delete slot;
    db.disconnect();
    return 0;
}
