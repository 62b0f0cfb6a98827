// The field choice and the lock of the query window, driven offscreen
// through the advanced menu as a user would; screenshots to the build folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/Messages.h"
#include "query/comandi/ComandiQuery.h"
#include "query/dialoghi/CampiVisibili.h"
#include "query/dialoghi/DialoghiDefinizione.h"
#include "query/tests/Finestra.h"

using namespace warf;
using prova_query::Finestra;
using prova_query::schermata;

namespace {

const QString kBloccata = QStringLiteral("Attenzione: operazione non possibile, la Query è bloccata!");

// Opens the advanced menu, presses `bottone` and hands the dialog the
// command opens to `azione`.
void comandoAvanzato(Finestra& w, QPushButton* TElabAvanForm::*bottone, const std::function<void(plat::Form&)>& azione)
{
    plat::ModalDriver d([&](plat::Form& f) {
        if (auto* e = dynamic_cast<TElabAvanForm*>(&f)) (e->*bottone)->click();
        else azione(f);
    });
    w.f->ButtonElabAvanzate->click();
}

int riga(plat::MemTable& t, const QString& nome)
{
    for (int r = 0; r < t.recordCount(); ++r)
        if (t.rowValue(r, 0).toString() == nome) return r;
    return -1;
}

void commuta(TIBCamVisForm& c, plat::MemTable& t, const QString& nome, bool campo)
{
    const int r = riga(t, nome);
    ASSERT_GE(r, 0) << nome.toStdString();
    t.moveTo(r);
    if (campo) c.CommutaCampo();
    else c.CommutaTabella();
}

} // namespace

TEST(CampiVisibili, KeepsHiddenFieldsWithConditionsWholeAndLeavesRightJoinsOut)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    const QString lunga = QStringLiteral("(DESCR<>'") + QString(300, 'x') + QStringLiteral("')");
    // ORDINI without QTA; PREZZO hidden with a condition; a LEFT JOIN of
    // CLIENTI and a RIGHT JOIN of ZONE.
    std::vector<TRigaQuery> righe{
        {1, "CODICE", 1, ""}, {2, "DESCR", 1, lunga}, {3, "PREZZO", 0, "(PREZZO>10)"}, {4, "CODICECLIENTE", 0, ""},
        {5, "CLIENTI = A", mqLeftJoin, ""}, {6, "A.CODICE", mqLink, "CODICECLIENTE"}, {7, "A.RAGSOC", 1, ""},
        {8, "ZONE = B", mqRightJoin, ""}, {9, "B.CODICE", mqLink, "A.ZONA"}, {10, "B.DESCR", 1, ""},
    };
    w.imposta(righe);

    comandoAvanzato(w, &TElabAvanForm::ButtonCampiVisibili, [&](plat::Form& f) {
        auto* c = dynamic_cast<TIBCamVisForm*>(&f);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->caption(), QStringLiteral("Elaborazione Campi Visibili - Ditta: DITTA"));
        ASSERT_EQ(c->TabCVTmp1.recordCount(), 2) << "the right join is not offered";
        EXPECT_EQ(riga(c->TabCVTmp1, "ZONE"), -1);
        c->ButtonMostraCampi->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Selezionare almeno una tabella per proseguire")));
        EXPECT_FALSE(c->GridCampi->isVisibleTo(c));
        commuta(*c, c->TabCVTmp1, "ORDINI", false);
        c->ButtonMostraCampi->click();
        ASSERT_TRUE(c->GridCampi->isVisibleTo(c));
        auto stato = [&](const char* n) { return c->TabCVTmp2.rowValue(riga(c->TabCVTmp2, n), 1).toInt(); };
        EXPECT_EQ(stato("ORDINI"), scIntestazione);
        EXPECT_EQ(stato("PREZZO"), scNellaQuery);
        EXPECT_EQ(stato("CODICECLIENTE"), scScelto);
        EXPECT_EQ(stato("QTA"), scNonPresente);
        // A field in the query cannot be switched off; QTA is chosen,
        // CODICECLIENTE left out.
        commuta(*c, c->TabCVTmp2, "PREZZO", true);
        commuta(*c, c->TabCVTmp2, "QTA", true);
        commuta(*c, c->TabCVTmp2, "CODICECLIENTE", true);
        EXPECT_EQ(stato("PREZZO"), scNellaQuery);
        EXPECT_EQ(stato("QTA"), scScelto);
        schermata(c, QStringLiteral("query_campi_visibili"));
        c->ButtonAggiorna->click();
    });
    const std::vector<TRigaQuery> dopo = w.righe();
    std::vector<TRigaQuery> attese{
        {1, "CODICE", 1, ""}, {2, "DESCR", 1, lunga}, {3, "PREZZO", 0, "(PREZZO>10)"}, {4, "QTA", 0, ""},
        {5, "CLIENTI = A", mqLeftJoin, ""}, {6, "A.CODICE", mqLink, "CODICECLIENTE"}, {7, "A.RAGSOC", 1, ""},
        {8, "ZONE = B", mqRightJoin, ""}, {9, "B.CODICE", mqLink, "A.ZONA"}, {10, "B.DESCR", 1, ""},
    };
    ASSERT_EQ(dopo.size(), attese.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dopo[i].Numero, attese[i].Numero);
        EXPECT_EQ(dopo[i].Nome, attese[i].Nome);
        EXPECT_EQ(dopo[i].Mostra, attese[i].Mostra);
        EXPECT_EQ(dopo[i].Condizione, attese[i].Condizione);
    }
    EXPECT_EQ(dopo[1].Condizione.size(), lunga.size()) << "the condition is kept whole";

    // The joined table only: the main rows stay, its fields are rebuilt.
    comandoAvanzato(w, &TElabAvanForm::ButtonCampiVisibili, [&](plat::Form& f) {
        auto* c = dynamic_cast<TIBCamVisForm*>(&f);
        ASSERT_TRUE(c);
        commuta(*c, c->TabCVTmp1, "CLIENTI", false);
        c->ButtonMostraCampi->click();
        c->ButtonTuttoVisibile->click();
        c->ButtonAggiorna->click();
    });
    QStringList nomi;
    for (const TRigaQuery& r : w.righe()) nomi << r.Nome + QLatin1Char('/') + QString::number(r.Mostra);
    EXPECT_EQ(nomi, (QStringList{"CODICE/1", "DESCR/1", "PREZZO/0", "QTA/0", "CLIENTI = A/9", "A.CODICE/8", "A.CODICE/0",
                                 "A.RAGSOC/1", "A.CITTA/0", "A.ZONA/0", "ZONE = B/3", "B.CODICE/8", "B.DESCR/1"}));

    // "Annulla e chiudi" changes nothing.
    const size_t n = w.righe().size();
    comandoAvanzato(w, &TElabAvanForm::ButtonCampiVisibili, [&](plat::Form& f) {
        auto* c = dynamic_cast<TIBCamVisForm*>(&f);
        ASSERT_TRUE(c);
        commuta(*c, c->TabCVTmp1, "ORDINI", false);
        c->ButtonMostraCampi->click();
        c->ButtonTuttoInvisibile->click();
        c->ButtonAnnulla->click();
    });
    EXPECT_EQ(w.righe().size(), n);
}
