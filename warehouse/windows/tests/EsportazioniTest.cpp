// The exports of the warehouse registers called through libWarf.so, as the
// host calls them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "warehouse/windows/tests/Supporto.h"

namespace {

using Apri = int32_t (*)(int32_t, int32_t);
using ApriD = int32_t (*)(int32_t, const char*);
using ImpostaCartella = void (*)(const QString&);

QWidget* finestraAperta(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) return w;
    return nullptr;
}

TEST(Esportazioni, EachExportOpensItsWindowThroughTheLibrary)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    if (bin.isEmpty() || !QFileInfo::exists(file)) GTEST_SKIP() << "libWarf.so not built";
    prova::Installazione i;
    i.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Centrale')"));
    void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // The library keeps its own program folder: the installation's.
    auto imposta = reinterpret_cast<ImpostaCartella>(dlsym(lib, "_ZN4plat16setProgramFolderERK7QString"));
    ASSERT_NE(imposta, nullptr);
    imposta(i.inst.programFolder());

    // A message box of the library would wait for a user: close it and fail.
    QStringList messaggi;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                messaggi << m->text();
                m->close();
            }
    });
    guardia.start(50);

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
    const size_t propri = casi.size();
    for (int n = 1; n <= 16; ++n)
        casi.push_back({nullptr, QStringLiteral("TClassListForm"),
                        QStringLiteral("Impostazione CLASSIFICAZIONE%1 - Utente: mario - Ditta: DITTA").arg(n)});
    std::vector<QByteArray> nomi;
    for (int n = 1; n <= 16; ++n) nomi.push_back(QStringLiteral("ShowClassList%1FormX").arg(n).toLatin1());
    for (size_t k = 0; k < casi.size(); ++k) {
        const char* funzione = casi[k].funzione ? casi[k].funzione : nomi[k - propri].constData();
        auto apri = reinterpret_cast<Apri>(dlsym(lib, funzione));
        ASSERT_NE(apri, nullptr) << funzione;
        const int id = i.inst.addWindowLog(i.utente, QString::fromLatin1(funzione));
        // The movements are those of the user's current warehouse.
        // The movements window also connects the price-list archive.
        if (QByteArray(funzione) == "ShowMovMagFormX") {
            i.inst.setUserParameter(i.utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
            i.inst.setUserParameter(i.utente, QStringLiteral("DITTA"), QStringLiteral("Directory listino"),
                                    i.inst.companyFolder());
        }
        EXPECT_EQ(apri(i.utente, id), 0);
        QWidget* w = finestraAperta(casi[k].finestra);
        ASSERT_NE(w, nullptr) << funzione;
        EXPECT_EQ(w->windowTitle(), casi[k].titolo);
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
    auto apriD = reinterpret_cast<ApriD>(dlsym(lib, "ShowSelMagFormD"));
    ASSERT_NE(apriD, nullptr);
    QString titolo;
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
    // The library stays loaded: Qt keeps references to its meta objects.
}

} // namespace
