// The article's locations ("Lista ubicazioni") and the check of a typed
// location, on a real archive.
#include <gtest/gtest.h>

#include "articles/commands/ComandiArticolo.h"
#include "articles/commands/UbicazioniArticolo.h"
#include "articles/register/MagForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

struct Archivio {
    Archivio() : a(true)
    {
        plat::setLibraryFormats();
        a.exec("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C1', 'RIASS', 5)");
        a.exec("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C2', 'STK_PES', 9)");
        a.exec("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('NU', 'Non ubicato', 1)");
        a.exec("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'A1', 'C1')");
        a.exec("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'B2', 'C2')");
        a.exec("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'Z9', 'C2')");
        for (const auto& [ubic, qta] : {std::pair{"A1", 4}, std::pair{"B2", 3}, std::pair{"Z9", 0}, std::pair{"X7", 6}})
            a.exec(QStringLiteral("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                                  "QUANTITAPRESENTE) VALUES (1, '%1', 'VITE M6', '', %2)")
                       .arg(QString::fromLatin1(ubic))
                       .arg(qta));
        a.exec("UPDATE PROGMAG SET UBICAZIONE = 'S1' WHERE CODICE = 'VITE M6' AND MAGAZZINO = 1");
    }
    // The data module, opened after the settings so that it reads them.
    TDataModuleWarf* dm()
    {
        if (!slot) slot = a.modulo();
        return a.dm(slot);
    }
    QStringList righe(TListaUbicazioniForm& w)
    {
        QStringList r;
        for (w.QueryUbicazioni.first(); !w.QueryUbicazioni.eof(); w.QueryUbicazioni.next())
            r << w.QueryUbicazioni.fieldByName("CODICEUBICAZIONE").asString().trimmed() + "="
                     + w.QueryUbicazioni.fieldByName("QUANTITAPRESENTE").asString();
        return r;
    }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

} // namespace

TEST(ListaUbicazioni, PlainListOrManagedByWeightWithTheVirtualRow)
{
    struct Caso {
        const char* gestione;
        bool virtuale;
        QStringList atteso;
    };
    // X7 is not a location of UBICAZIONI: only the plain list shows it.
    const std::vector<Caso> casi = {
        {"0", false, {"A1=4", "B2=3", "X7=6"}},
        {"", false, {"A1=4", "B2=3", "X7=6"}},
        {"1", false, {"B2=3", "A1=4"}},
        {"1", true, {"B2=3", "A1=4", "NU-S1=87"}},
    };
    for (const Caso& c : casi) {
        Archivio p;
        if (*c.gestione) p.a.tabx("GestioneUbicazioni", c.gestione);
        if (c.virtuale) {
            p.a.tabx("AbilitaNonUbicatoVirtuale", "1");
            p.a.tabx("ClassNonUbicato", "NU");
            p.a.tabx("TagNonUbicato", "NU-");
        }
        TListaUbicazioniForm w(nullptr, p.dm(), "VITE M6", "");
        EXPECT_EQ(w.caption(), "Lista ubicazioni");
        EXPECT_EQ(p.righe(w), c.atteso) << c.gestione << c.virtuale << p.righe(w).join(",").toStdString();
        if (c.virtuale) testing_support::saveScreenshot(&w, "ListaUbicazioniForm");
        w.ButtonRitornaClick();
        EXPECT_EQ(w.modalResult(), plat::mrOk);
    }
    Archivio p;
    TListaUbicazioniForm w(nullptr, p.dm(), "SEDIA", "");
    w.ButtonRitornaClick();
    EXPECT_TRUE(p.msg.contains("Selezionare un'ubicazione"));
}

TEST(UbicazioneMag, ATypedLocationMustExistWithLocationManagement)
{
    Archivio p;
    p.a.tabx("GestioneUbicazioni", "1");
    TUbicazioneMagForm d(nullptr, p.dm());
    d.EditUbicazione->setText("Q5");
    d.ButtonOkClick();
    EXPECT_TRUE(p.msg.contains("Attenzione: hai inserito un ubicazione non esistente!"));
    EXPECT_EQ(d.modalResult(), plat::mrNone);
    d.EditUbicazione->setText("B2");
    d.ButtonOkClick();
    EXPECT_EQ(d.modalResult(), plat::mrOk);
}
