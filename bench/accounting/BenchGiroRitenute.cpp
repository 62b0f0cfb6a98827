// The massive withholding giro: 1,000 register rows of one due date, checked
// and posted through the register's command (one giro registration with two
// movements and the row's link per row), beside, in the same run, the floor:
// a plain prepared INSERT of as many registrations with their two movements
// each, in one transaction. Each figure is the median of three rounds.
//
// Usage: bench_giro_ritenute [rows] (default 1000).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/ritenute/FattRaForm.h"
#include "accounting/ritenute/GiroRitenuta.h"
#include "bench/accounting/MisureContabilita.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    testing_support::ArchivioContabilita a;
    a.sql(QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO) VALUES ('02003000001', 'Erario c/ritenute', 3)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, DACLIFOR, CONTO1, DA1, "
                         "TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (6, 'Giro ritenute', 0, 1, 'D', '02003000001', 'A', 6, 0)"));
    a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, CAUSALEGIRORITENUTA) VALUES (90, 'Professionisti', 6)"));
    a.sql(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('2000', 90)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, RATA, FORNITORE, IMPORTORITENUTA, "
                         "DATASCADENZAVERS) VALUES (:I, '2025-02-10', 'R' || :I, 1, '2000', 120.50, '2025-03-16'); "
                         "I = I + 1; END END")
              .arg(righe));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;

    // Each measure is the median of three rounds on the same rows.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The floor: the registrations and their movements, one commit.
    std::vector<double> pavimenti;
    for (int giro = 0; giro < 3; ++giro)
        pavimenti.push_back(misure_contabilita::PavimentoRegistrazioni(
            a, db, righe,
            QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, CAUSALE, NDOCUMENTO, "
                           "DATADOCUMENTO, CODICEFORNITORE, IMPORTO) VALUES (:C, '2025-03-15', :C, '6', :N, '2025-02-10', "
                           "'2000', 120.50)"),
            [](plat::Statement& st, int i) { st.setParam(QStringLiteral("N"), QStringLiteral("R%1").arg(i)); },
            QStringLiteral("02001000001"), QStringLiteral("02003000001")));
    const double pavimento = mediana(pavimenti);

    // The massive giro through the register's command.
    warf::TDataModuleContabF modulo(slot);
    warf::TDataModuleContabF* cella = &modulo;
    // The checks alone, as the verification runs them.
    double verifica = 0;
    {
        warf::TGiroRitenutaComponent g(&cella);
        g.ImpostaDataVersamento(QDate(2025, 3, 16));
        QElapsedTimer tv;
        tv.start();
        for (int i = 1; i <= righe; ++i) {
            g.IdFattRa = i;
            g.PreparaGiro();
        }
        verifica = double(tv.nsecsElapsed()) / 1e9;
    }
    std::vector<double> giri;
    bool ok = true;
    QStringList testi;
    for (int volta = 0; volta < 3 && ok; ++volta) {
        if (volta > 0) {
            a.sql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = NULL"));
            a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
            a.sql(QStringLiteral("DELETE FROM PNOTA"));
        }
        plat::ScriptedMessages messaggi;
        messaggi.answer(plat::mrYes);
        warf::TFattRaForm f(nullptr, &cella);
        f.FrameFattRaEdit1->EditFiltroDataScadVers->setText(QStringLiteral("16/03/2025"));
        QElapsedTimer t;
        t.start();
        f.FrameFattRaEdit1->ButtonGiroRitenutaMassivo->click();
        giri.push_back(double(t.nsecsElapsed()) / 1e9);
        const int postate = a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA WHERE GIRORITENUTA IS NOT NULL")).toInt();
        ok = messaggi.contains(QStringLiteral("Elaborazione completata")) && postate == righe;
        testi = messaggi.texts();
    }
    const double giro = mediana(giri);
    std::printf("floor, %d registrations with 2 movements inserted, one commit: %.3f s\n", righe, pavimento);
    std::printf("massive giro of %d rows: %.3f s (%.2f times the floor)%s\n", righe, giro, giro / pavimento,
                ok ? "" : "  NOT COMPLETED");
    std::printf("of which the checks of one pass: %.3f s\n", verifica);
    if (!ok) std::printf("%s\n", qPrintable(testi.join(QStringLiteral(" | "))));
    std::printf("RATIO giro_ritenute %.2f goal 3\n", giro / pavimento);
    return ok ? 0 : 1;
}
