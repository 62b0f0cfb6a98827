// The massive withholding giro: 1,000 register rows of one due date, checked
// and posted through the register's command (one giro registration with two
// movements and the row's link per row), beside, in the same run, the floor:
// a plain prepared INSERT of as many registrations with their two movements
// each, in one transaction.
//
// Usage: bench_giro_ritenute [rows] [runs] (default 1000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/ritenute/FattRaForm.h"
#include "accounting/ritenute/GiroRitenuta.h"
#include "bench/Banco.h"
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
    banco::Banco b("bench_giro_ritenute");
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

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

    // The floor: the registrations and their movements, one commit.
    auto pavimento = [&] {
        return 1000 * misure_contabilita::PavimentoRegistrazioni(
                          a, db, righe,
                          QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, CAUSALE, "
                                         "NDOCUMENTO, DATADOCUMENTO, CODICEFORNITORE, IMPORTO) VALUES (:C, '2025-03-15', :C, "
                                         "'6', :N, '2025-02-10', '2000', 120.50)"),
                          [](plat::Statement& st, int i) { st.setParam(QStringLiteral("N"), QStringLiteral("R%1").arg(i)); },
                          QStringLiteral("02001000001"), QStringLiteral("02003000001"));
    };

    // The massive giro through the register's command, its question
    // answered; the giros of the previous run taken away outside the time,
    // the user's transaction started again so that it sees them gone.
    warf::TDataModuleContabF modulo(slot);
    warf::TDataModuleContabF* cella = &modulo;
    b.Risposta(QStringLiteral("Effettuare il giro per le"), plat::mrYes);
    b.Atteso(QStringLiteral("Elaborazione completata"));
    size_t primo = 0;
    auto giro = [&] {
        a.sql(QStringLiteral("UPDATE FATTRA SET GIRORITENUTA = NULL"));
        a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        (*slot)->IBTransaction1.restart();
        warf::TFattRaForm f(nullptr, &cella);
        f.FrameFattRaEdit1->EditFiltroDataScadVers->setText(QStringLiteral("16/03/2025"));
        primo = b.Messaggi().shown().size();
        return banco::Cronometra([&] { f.FrameFattRaEdit1->ButtonGiroRitenutaMassivo->click(); });
    };
    auto completato = [&]() -> QString {
        bool fine = false;
        for (size_t i = primo; i < b.Messaggi().shown().size(); ++i)
            fine = fine || b.Messaggi().shown()[i].text.contains(QLatin1String("Elaborazione completata"));
        const int postate = a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA WHERE GIRORITENUTA IS NOT NULL")).toInt();
        if (!fine || postate != righe) return QStringLiteral("NOT COMPLETED: %1 rows posted of %2").arg(postate).arg(righe);
        return QString();
    };
    b.Figura("bench_giro_ritenute", 3, "as many registrations with their two movements by prepared INSERTs, one transaction",
             volte, pavimento, giro, completato);
    // The checks alone, as the verification runs them.
    warf::TGiroRitenutaComponent g(&cella);
    g.ImpostaDataVersamento(QDate(2025, 3, 16));
    const double verifica = banco::Cronometra([&] {
        for (int i = 1; i <= righe; ++i) {
            g.IdFattRa = i;
            g.PreparaGiro();
        }
    });
    banco::Banco::Dettaglio("the checks of one pass: %.1f ms", verifica);
    return 0;
}
