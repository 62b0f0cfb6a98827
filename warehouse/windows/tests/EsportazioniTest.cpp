// The exports of the warehouse registers called as the host calls them (the
// library shows the host only these functions: see the demo's export test).
#include <gtest/gtest.h>

#include <map>

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "testing/core/CartellaProgrammi.h"
#include "warehouse/windows/tests/Supporto.h"

// The number is pasted into the function name: DICHIARA_CLASSLIST(3) declares ShowClassList3FormX.
#define DICHIARA_CLASSLIST(n) int32_t ShowClassList##n##FormX(int32_t, int32_t);
extern "C" {
// C linkage keeps parameter types out of the symbol name, so a declaration here that differs from
// the library's definition would still link. The signatures have to be kept equal by hand.
int32_t ShowMagazziniFormX(int32_t, int32_t);
int32_t ShowSelMagFormD(int32_t, const char*);
int32_t ShowCauMag1FormX(int32_t, int32_t);
int32_t ShowCauOrdFormX(int32_t, int32_t);
int32_t ShowUbicazioniGiacenzeFormX(int32_t, int32_t);
int32_t ShowMovMagFormX(int32_t, int32_t);
int32_t ShowStEtAnamFormX(int32_t, int32_t);
int32_t ShowMovOrdFormX(int32_t, int32_t);
DICHIARA_CLASSLIST(1) DICHIARA_CLASSLIST(2) DICHIARA_CLASSLIST(3) DICHIARA_CLASSLIST(4)
DICHIARA_CLASSLIST(5) DICHIARA_CLASSLIST(6) DICHIARA_CLASSLIST(7) DICHIARA_CLASSLIST(8)
DICHIARA_CLASSLIST(9) DICHIARA_CLASSLIST(10) DICHIARA_CLASSLIST(11) DICHIARA_CLASSLIST(12)
DICHIARA_CLASSLIST(13) DICHIARA_CLASSLIST(14) DICHIARA_CLASSLIST(15) DICHIARA_CLASSLIST(16)
}

namespace {

using Apri = int32_t (*)(int32_t, int32_t);
using ApriD = int32_t (*)(int32_t, const char*);

// Searches by object name among visible top-level windows only. Null therefore means that no such
// window is on screen, and a hidden one still in memory is not found.
QWidget* finestraAperta(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) return w;
    return nullptr;
}

TEST(Esportazioni, EachExportOpensItsWindowAsTheHostCallsIt)
{
    prova::Installazione i;
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Centrale')"));
    // The program folder is the installation's, as for the host beside it.
    testing_support::CartellaProgrammi cartella(i.inst.programFolder());
    // Keys are QByteArray, which compares contents, so a name assembled at run time finds its
    // entry as well as a literal does. A new export needs an entry here besides its row in the
    // case table, or the lookup assertion stops the test.
    const std::map<QByteArray, Apri> esportate{
        {"ShowMagazziniFormX", ShowMagazziniFormX}, {"ShowCauMag1FormX", ShowCauMag1FormX},
        {"ShowCauOrdFormX", ShowCauOrdFormX}, {"ShowUbicazioniGiacenzeFormX", ShowUbicazioniGiacenzeFormX},
        {"ShowMovMagFormX", ShowMovMagFormX}, {"ShowStEtAnamFormX", ShowStEtAnamFormX},
        {"ShowMovOrdFormX", ShowMovOrdFormX}, {"ShowClassList1FormX", ShowClassList1FormX},
        {"ShowClassList2FormX", ShowClassList2FormX}, {"ShowClassList3FormX", ShowClassList3FormX},
        {"ShowClassList4FormX", ShowClassList4FormX}, {"ShowClassList5FormX", ShowClassList5FormX},
        {"ShowClassList6FormX", ShowClassList6FormX}, {"ShowClassList7FormX", ShowClassList7FormX},
        {"ShowClassList8FormX", ShowClassList8FormX}, {"ShowClassList9FormX", ShowClassList9FormX},
        {"ShowClassList10FormX", ShowClassList10FormX}, {"ShowClassList11FormX", ShowClassList11FormX},
        {"ShowClassList12FormX", ShowClassList12FormX}, {"ShowClassList13FormX", ShowClassList13FormX},
        {"ShowClassList14FormX", ShowClassList14FormX}, {"ShowClassList15FormX", ShowClassList15FormX},
        {"ShowClassList16FormX", ShowClassList16FormX},
    };

    // A message box of the library would wait for a user: close it and fail.
    QStringList messaggi;
    // The timer also fires inside the nested event loop of a modal box, so it can dismiss a box
    // while the export that raised it is still blocked. The texts it gathers are compared with an
    // empty list at the end of the test.
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                messaggi << m->text();
                m->close();
            }
    });
    guardia.start(50);

    // A null funzione marks a classification list, whose name is taken from nomi instead of a
    // literal.
    struct Caso {
        const char* funzione;
        QString finestra;
        QString titolo;
    };
    std::vector<Caso> casi{
        {"ShowMagazziniFormX", QStringLiteral("TMagazziniForm"), QStringLiteral("Gestione magazzini - Ditta: DITTA")},
        {"ShowCauMag1FormX", QStringLiteral("TCauMag1Form"),
         QStringLiteral("Causali di movimentazione magazzino 1 - Utente: mario - Ditta: DITTA")},
        {"ShowCauOrdFormX", QStringLiteral("TCauOrdForm"),
         QStringLiteral("Causali di movimentazione ordini - Utente: mario - Ditta: DITTA")},
        {"ShowUbicazioniGiacenzeFormX", QStringLiteral("TUbicazioniGiacenzeForm"),
         QStringLiteral("Ubicazioni Giacenze di Magazzino - Utente: mario - Ditta: DITTA")},
        {"ShowMovMagFormX", QStringLiteral("TMovMagForm"),
         QStringLiteral("Movimenti di magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Centrale)")},
        {"ShowStEtAnamFormX", QStringLiteral("TStEtAnamForm"), QStringLiteral("Stampa etic. mag. - Utente: mario - Ditta: DITTA")},
        {"ShowMovOrdFormX", QStringLiteral("TMovOrdForm"),
         QStringLiteral("Movimenti ordini - Utente: mario - Ditta: DITTA - Magazzino: 1 (Centrale)")},
    };
    // Marks where the classification lists begin. With seven windows in the table above, case 7
    // takes nomi[0], which is ShowClassList1FormX, and case 22 takes nomi[15]. The same limit
    // restricts the screenshots to the first seven windows.
    const size_t propri = casi.size();
    for (int n = 1; n <= 16; ++n)
        casi.push_back({nullptr, QStringLiteral("TClassListForm"),
                        QStringLiteral("Impostazione CLASSIFICAZIONE%1 - Utente: mario - Ditta: DITTA").arg(n)});
    // Owns the bytes of the generated names. The loop keeps plain pointers into them, so the
    // vector must be filled completely before the loop and not changed during it.
    std::vector<QByteArray> nomi;
    for (int n = 1; n <= 16; ++n) nomi.push_back(QStringLiteral("ShowClassList%1FormX").arg(n).toLatin1());
    for (size_t k = 0; k < casi.size(); ++k) {
        const char* funzione = casi[k].funzione ? casi[k].funzione : nomi[k - propri].constData();
        const auto trovata = esportate.find(QByteArray(funzione));
        ASSERT_NE(trovata, esportate.end()) << funzione;
        const Apri apri = trovata->second;
        // The id of this log row goes to the export, and the handle is later read back from the
        // row with the same id.
        const int id = i.inst.addWindowLog(i.utente, QString::fromLatin1(funzione));
        // The movements are those of the user's current warehouse.
        // The movements window also connects the price-list archive.
        if (QByteArray(funzione) == "ShowMovMagFormX") {
            // The order movements case comes later in the table and expects the same warehouse in
            // its title, so it relies on this setting; moving it ahead of the stock movements
            // would leave it without one.
            i.inst.setUserParameter(i.utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
            i.inst.setUserParameter(i.utente, QStringLiteral("DITTA"), QStringLiteral("Directory listino"),
                                    i.inst.companyFolder());
        }
        EXPECT_EQ(apri(i.utente, id), 0);
        QWidget* w = finestraAperta(casi[k].finestra);
        ASSERT_NE(w, nullptr) << funzione;
        EXPECT_EQ(w->windowTitle(), casi[k].titolo);
        // COALESCE turns a missing handle into 0, and an empty answer is refused separately, so
        // both checks are needed to prove that a handle was written for this window.
        const QString handle =
            i.inst.userScalar(QStringLiteral("SELECT COALESCE(HANDLEFINESTRA, 0) FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id));
        EXPECT_NE(handle, QStringLiteral("0")) << funzione;
        EXPECT_FALSE(handle.isEmpty()) << funzione;
        if (k < propri) prova::SalvaSchermata(w, QStringLiteral("libWarf_") + casi[k].finestra);
        w->close();
        prova::processaEventi();
        EXPECT_EQ(finestraAperta(casi[k].finestra), nullptr) << "a host-opened window frees itself";
    }

    // The modal choice of the current warehouse: returns once it closes.
    const ApriD apriD = ShowSelMagFormD;
    QString titolo;
    // Scheduled before the call because the export blocks until its window closes; the shot runs
    // in the event loop of that modal window. The title is copied before the close, and if no
    // window is found titolo stays empty and the comparison below fails.
    QTimer::singleShot(200, [&] {
        if (QWidget* w = finestraAperta(QStringLiteral("TSelMagForm"))) {
            titolo = w->windowTitle();
            w->close();
        }
    });
    EXPECT_EQ(apriD(i.utente, "non letto"), 0);
    EXPECT_EQ(titolo, QStringLiteral("Selezione magazzino - Ditta: DITTA"));
    prova::processaEventi();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

} // namespace
