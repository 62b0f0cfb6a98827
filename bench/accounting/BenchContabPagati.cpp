// The posting of 1,000 paid instalments of an editing session, one
// registration each (the posting window: preview, composition, writer,
// the session row's mark in each registration's commit), alternated with
// the floor: a plain prepared INSERT of as many registrations with their two
// movements each, in one transaction. The posting is undone between runs.
//
// Usage: bench_contab_pagati [rows] (default 1000).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "accounting/instalments/ContPagForm.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/payments/CausalePagamento.h"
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
    banco::Banco b("bench_contab_pagati");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    testing_support::ArchivioContabilita a;
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, CONTO1, DA1) VALUES (20, "
                         "'Incasso', 0, 0, '01002000002', 'D')"));
    a.sql(QStringLiteral("INSERT INTO CAUPAGC (ID, TITOLO, DESCRIZIONE, CAUSALECONTABILE) VALUES (1, 'Incasso', "
                         "'Incasso', 20)"));
    const int sessione = 7;
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO EDITASCA (CODICESESSIONE, CODICEINTERNO, NRIGA, DATADOCUMENTO, NUMERODOCUMENTO, "
                         "LINEADOCUMENTO, NUMERORATA, CODICEPERSONA, DATASCADENZA, IMPORTORATA, CODICEPAGAMENTO, "
                         "TIPOPAGAMENTO, PAGATO, CONTABILIZZATO, TIPODOC, RAGGRUPPATO) VALUES (%2, :I, :I, '2025-01-10', "
                         "'N' || :I, 'FT1', 1, '1000', DATEADD(MOD(:I, 60) DAY TO DATE '2025-02-01'), 100 + MOD(:I, 50), "
                         "1, 1, 1, 0, 0, 0); I = I + 1; END END")
              .arg(righe)
              .arg(sessione));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;

    // The floor: the registrations and their movements, one commit.
    const auto pavimento = [&] {
        return 1000 * misure_contabilita::PavimentoRegistrazioni(
                          a, db, righe,
                          QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, "
                                         "CAUSALE, DESCRIZIONESUPPLEMENTARE, IMPORTO) VALUES (:C, '2025-03-15', :C, 'C', "
                                         "'20', :D, 120.50)"),
                          [](plat::Statement& st, int i) {
                              st.setParam(QStringLiteral("D"), QStringLiteral("FT N° N%1 del 10/01/2025").arg(i));
                          },
                          QStringLiteral("01002000002"), QStringLiteral("01001000001"));
    };

    // The posting window on the session, one registration per instalment;
    // the preview is built outside the measure, and the posting undone
    // after the check.
    warf::TDataModuleScadPagF modulo(slot);
    std::vector<double> anteprime;
    const auto contabilizza = [&] {
        // The context's transaction would keep the snapshot of the run before.
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();
        warf::TContPagForm w(nullptr, &modulo, QString::number(sessione), 0);
        anteprime.push_back(banco::Cronometra([&] { w.CaricaAnteprima(); }));
        w.CheckUnicaRegistrazione->setChecked(false);
        w.CampoCausale->EditCausalePag->setText(QStringLiteral("1"));
        return banco::Cronometra([&] { w.ButtonContabilizzaClick(); });
    };
    const auto verifica = [&]() -> QString {
        const int registrazioni = a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")).toInt();
        const int marcate = a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA E JOIN PNOTA P ON P.CODICEINTERNO = "
                                                 "E.ID_CONTABILIZZATO WHERE E.CONTABILIZZATO = 1"))
                                .toInt();
        a.sql(QStringLiteral("UPDATE EDITASCA SET CONTABILIZZATO = 0, ID_CONTABILIZZATO = NULL"));
        a.sql(QStringLiteral("DELETE FROM PNOTAMOV"));
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        if (registrazioni == righe && marcate == righe) return {};
        return QStringLiteral("%1 registrations and %2 marks of %3 instalments").arg(registrazioni).arg(marcate).arg(righe);
    };
    b.Atteso(QStringLiteral("Contabilizzazione effettuata"));
    b.Figura("bench_contab_pagati", 3, "as many registrations with two movements each by prepared INSERTs, one transaction",
             5, pavimento, contabilizza, verifica);
    banco::Banco::Dettaglio("preview of %d paid instalments: %.1f ms", righe, banco::Mediana(anteprime));
    return 0;
}
