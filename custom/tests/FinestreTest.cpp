// The twelve tools opened through their exports, as the host opens them:
// title, icon, the stored position by situation, and everything freed
// when the window closes.
#include "Strumenti.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <cstdint>

#include "custom/import/ImpCliZurForm.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/fw/ProfiliProva.h"

extern "C" {
// Declared by hand with C linkage, so each name and signature must match the export as it is
// built: a misspelled name shows up only at link time.
int32_t ShowImpCliZurFormX(int32_t, int32_t);
int32_t ShowImpClassZonaAgeFormX(int32_t, int32_t);
int32_t ShowImpZoneFormX(int32_t, int32_t);
int32_t ShowImpAgentiFormX(int32_t, int32_t);
int32_t ShowGestioneFinestreZurFormX(int32_t, int32_t);
int32_t ShowAnnullaOrdineBexoniFormX(int32_t, int32_t);
int32_t ShowAnnullaOrdineZurStoreFormX(int32_t, int32_t);
int32_t ShowCambioFinestraZurFormX(int32_t, int32_t);
int32_t ShowImportAnamagZurFormX(int32_t, int32_t);
int32_t ShowImportaClassKELVX(int32_t, int32_t);
int32_t ShowInventarioKELVFormX(int32_t, int32_t);
int32_t ShowSistBarCodeKELVFormX(int32_t, int32_t);
}

namespace {

using prova::Strumenti;

// One export with its name as text. The text is compared with the name in the tool's own record
// and also labels the window log opened for the call.
struct Esportazione {
    const char* nome;
    int32_t (*esporta)(int32_t, int32_t);
};
// The order must be that of warf::StrumentiCliente(), because an entry's offset here is used as
// the index there: entry 2, ShowImpZoneFormX, is looked up as StrumentiCliente()[2]. A new tool
// goes in the same place in both.
const Esportazione kEsportazioni[] = {
    {"ShowImpCliZurFormX", ShowImpCliZurFormX},
    {"ShowImpClassZonaAgeFormX", ShowImpClassZonaAgeFormX},
    {"ShowImpZoneFormX", ShowImpZoneFormX},
    {"ShowImpAgentiFormX", ShowImpAgentiFormX},
    {"ShowGestioneFinestreZurFormX", ShowGestioneFinestreZurFormX},
    {"ShowAnnullaOrdineBexoniFormX", ShowAnnullaOrdineBexoniFormX},
    {"ShowAnnullaOrdineZurStoreFormX", ShowAnnullaOrdineZurStoreFormX},
    {"ShowCambioFinestraZurFormX", ShowCambioFinestraZurFormX},
    {"ShowImportAnamagZurFormX", ShowImportAnamagZurFormX},
    {"ShowImportaClassKELVX", ShowImportaClassKELVX},
    {"ShowInventarioKELVFormX", ShowInventarioKELVFormX},
    {"ShowSistBarCodeKELVFormX", ShowSistBarCodeKELVFormX},
};

// Looks for the window by object name, which has to equal the class name in the tool's record.
// Hidden windows are passed over, so one closed but not yet destroyed is not taken for an open
// one. Returns null when none matches; the cast is unchecked and relies on the name.
warf::TFinestraModulo* aperta(const char* classe)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String(classe) && t->isVisible()) return static_cast<warf::TFinestraModulo*>(t);
    return nullptr;
}

// Closes the window and lets its deferred deletion happen here. processEvents alone does not
// deliver DeferredDelete events posted at this level, hence the explicit sendPostedEvents; the
// rounds repeat for deletions that post others. The pointer must not be used after the call.
void chiudi(QWidget* w)
{
    w->close();
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

TEST_F(Strumenti, EachExportOpensItsToolWhereTheLastOfItsSituationWasClosed)
{
    testing_support::CartellaProgrammi cartella(inst.programFolder());
    // QImage::save does not create folders, so this one must exist before the icon is written.
    QDir().mkpath(inst.programFolder() + QStringLiteral("Grafica"));
    QImage icona(16, 16, QImage::Format_ARGB32);
    icona.fill(Qt::darkBlue);
    ASSERT_TRUE(icona.save(inst.programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO"), "ICO"));

    // Stops the test here on different lengths, before an offset in one list is used as an index
    // in the other.
    ASSERT_EQ(std::size(kEsportazioni), warf::StrumentiCliente().size());
    // The entry must be passed by reference from kEsportazioni itself: the index comes from its
    // address, and a copy would give a meaningless one.
    auto apri = [&](const Esportazione& e) -> warf::TFinestraModulo* {
        EXPECT_EQ(e.esporta(utente, inst.addWindowLog(utente, QString::fromLatin1(e.nome))), 0);
        return aperta(warf::StrumentiCliente()[&e - kEsportazioni].classe);
    };
    for (size_t i = 0; i < std::size(kEsportazioni); ++i) {
        const warf::TStrumentoCliente& s = warf::StrumentiCliente()[i];
        SCOPED_TRACE(s.classe);
        EXPECT_STREQ(s.esportazione, kEsportazioni[i].nome);
        warf::TFinestraModulo* w = apri(kEsportazioni[i]);
        ASSERT_NE(w, nullptr) << msg.texts().join(" | ").toStdString();
        EXPECT_EQ(w->caption(), QString::fromUtf8(s.titolo) +
                                    (s.soloDitta ? QStringLiteral("DITTA") : QStringLiteral(" - Utente: mario - Ditta: DITTA")));
        EXPECT_EQ(!w->windowIcon().isNull(), s.icona != warf::IconaStrumento::Nessuna);
        EXPECT_EQ(w->CodiceSituazione, s.situazione);
        // Guarded pointers taken while the window is open: they turn null only when the objects
        // are destroyed, which is how the test sees that closing frees both the data module and
        // the context.
        QPointer<warf::TDataModuleBase> dm = w->DataModule();
        QPointer<warf::TTabXForm> ctx = w->Contesto();
        ASSERT_FALSE(dm.isNull());
        // A different place for each tool, so the stored position tells which window wrote it: the
        // tool at index 3 is closed at 53,43.
        w->setBounds(50 + int(i), 40 + int(i), 700, 460);
        chiudi(w);
        EXPECT_TRUE(dm.isNull());
        EXPECT_TRUE(ctx.isNull());
        // LIST joins all the rows found, so a second row for the same user and situation would
        // read "x,y;x,y" and fail the comparison. Tools sharing a situation must therefore
        // overwrite one row.
        const QString dove = sql(QStringLiteral("SELECT LIST(POSX || ',' || POSY, ';') FROM STOPOS1 WHERE CODICEPROGETTO = 200 "
                                                "AND CODICESITUAZIONE = %1 AND CODICEUTENTE = %2")
                                     .arg(s.situazione)
                                     .arg(utente));
        if (s.situazione > 0) EXPECT_EQ(dove, QStringLiteral("%1,%2").arg(50 + i).arg(40 + i));
    }
    // Tools with situation 0 have no stored place, and closing them must not leave a row behind.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM STOPOS1 WHERE CODICESITUAZIONE = 0"), "0");
    // The four imports share one place: the agents' window was the last closed.
    warf::TFinestraModulo* zone = apri(kEsportazioni[2]);
    ASSERT_NE(zone, nullptr);
    // The zones' window, index 2, was itself closed at 52,42; 53,43 comes from the agents' window
    // at index 3.
    EXPECT_EQ(QStringLiteral("%1,%2").arg(zone->left()).arg(zone->top()), "53,43");
    chiudi(zone);
}

} // namespace

namespace {

// A read-only profile imports, clears and synchronises nothing.
TEST_F(Strumenti, AReadOnlyProfileImportsAndClearsNothing)
{
    // The row a clearing would remove; the file below holds the N9 an import would add. Either one
    // changes the list of codes.
    exec("INSERT INTO ZONE (CODICE, DESCRIZIONE) VALUES ('Z', 'Z')");
    {
        QFile f(fileImport);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("N9;Nove;;\r\n");
    }
    const QString file = fileImport;
    // Replaces the file picker, so the import gets its path without a dialog. The path is captured
    // by value and does not depend on the fixture.
    auto conFile = [file](QWidget* w) {
        auto* f = static_cast<warf::TFinestraImport*>(w);
        f->ScegliFileImport = [file] { return file; };
        return f;
    };
    testing_support::UtentiProfili utenti(inst);
    const QStringList comandi{QStringLiteral("ButtonImport"), QStringLiteral("SpeedButtonAzzera")};
    auto istantanea = [this] { return sql("SELECT LIST(CODICE) FROM ZONE").toStdString(); };
    testing_support::VerificaProfili(
        inst, std::ref(utenti), istantanea,
        {{"ShowImpZoneFormX", ShowImpZoneFormX, "TImpZoneForm", comandi, {},
          [conFile](QWidget* w) {
              // The yes is ready before the clicks, so a clearing that got as far as its question
              // would be confirmed and show in the snapshot.
              plat::ScriptedMessages::current()->answer(plat::mrYes);
              // The handlers are called directly, not through the buttons: a click on a disabled
              // button would do nothing and prove nothing about the handler.
              conFile(w)->ButtonImportClick();
              static_cast<warf::TFinestraImport*>(w)->SpeedButtonAzzeraClick();
          }},
         {"ShowImpCliZurFormX", ShowImpCliZurFormX, "TImpCliZurForm",
          {QStringLiteral("ButtonImport"), QStringLiteral("ButtonSincronizzaUtentiStore")}, {},
          [conFile](QWidget* w) {
              conFile(w)->ButtonImportClick();
              static_cast<warf::TImpCliZurForm*>(w)->ButtonSincronizzaUtentiStoreClick();
          }}});
}

} // namespace
