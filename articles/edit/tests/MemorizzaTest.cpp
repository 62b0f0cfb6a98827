// The article edit page on the register, driven offscreen: loading, the
// checks and the writes of the save, the lock of "Edit &X", "Annulla", the
// price histories, the type, the VAT-inclusive price and the information.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "articles/codes/CatenaClassificazioni.h"
#include "articles/edit/ModTipoArtForm.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "articles/tools/RiepQMagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/articles/ClassificazioniProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

struct Registro {
    Registro()
    {
        plat::setLibraryFormats();
        a.dichiaraTabelleVicine();
        a.exec("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22%')");
    }
    void tabx(const QString& nome, const QString& valore)
    {
        a.exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER,1), '%1', '%2', NULL)")
                   .arg(nome, valore));
    }
    TMagForm& apri()
    {
        slot = a.modulo();
        f.reset(TMagForm::CreateConModulo(slot));
        return *f;
    }
    TFrameMagEdit2& e() { return *f->FrameMagEdit2_1; }
    void vai(const QString& codice)
    {
        ASSERT_TRUE(f->QueryMag.locate("CODICE", codice)) << codice.toStdString();
    }
    // "Edit &X" on the article.
    void modifica(const QString& codice)
    {
        vai(codice);
        f->FrameMagEdit1_1->ButtonEdit->click();
        ASSERT_EQ(f->StatoEditazione(), 2);
    }
    void memorizza() { e().ButtonMemorizza->click(); }
    QString q(const QString& s) { return a.sql(s); }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
    std::unique_ptr<TMagForm> f;
};

QString kOggi() { return plat::dateToStr(QDate::currentDate()); }

} // namespace

TEST(ArticoloModifica, ChecksStopTheSaveAndWriteNothing)
{
    Registro r;
    r.apri();
    r.modifica("VITE M6");
    TFrameMagEdit2& e = r.e();
    EXPECT_EQ(e.EditCodice1->text(), "VITE M6");
    EXPECT_EQ(e.StaticTipoArticolo->text(), "Componente");
    // The type change is refused without the switch.
    e.ButtonTipoArticoloClick();
    EXPECT_EQ(r.msg.texts(), QStringList{"Modifica tipo articolo non abilitata. Controllare le impostazioni"});
    e.EditDescrizione1->setText("Cambiata");
    struct Caso {
        QLineEdit* campo;
        const char* valore;
        const char* messaggio;
    };
    const Caso casi[] = {
        {e.EditPeso, "abc", "Specificare un valore numerico valido per \"Peso\""},
        {e.EditScortaMinima, "x", "Specificare un valore numerico valido per \"Scota Min.\""},
        {e.EditPrezzoVendita, "1.234,5", "Specificare un valore numerico valido per \"Prezzo Ven.\""},
        {e.EditCodicePrecedente, "NOPE", "Attenzione: l'articolo precedente impostato non è codificato"},
        // A VAT code the register lacks, typed or not a number at all.
        {e.EditCodIva, "99", "Impostato per Codice IVA un valore inesistente: sceglierlo con il pulsante Iva"},
        {e.EditCodIva, "2A", "Impostato per Codice IVA un valore inesistente: sceglierlo con il pulsante Iva"},
    };
    for (const Caso& c : casi) {
        r.msg.clear();
        c.campo->setText(c.valore);
        r.memorizza();
        EXPECT_EQ(r.msg.texts(), QStringList{c.messaggio});
        EXPECT_EQ(r.f->StatoEditazione(), 2);
        EXPECT_EQ(c.campo->text(), c.valore);
        c.campo->clear();
    }
    EXPECT_EQ(r.q("SELECT DESCRIZIONE1 FROM ANAMAG WHERE ID = 1"), "VITE M6");
    // A code of the register is stored.
    r.msg.clear();
    e.EditCodIva->setText("22");
    r.memorizza();
    EXPECT_FALSE(r.msg.texts().join('|').contains("Codice IVA")) << r.msg.texts().join('|').toStdString();
    EXPECT_EQ(r.q("SELECT CODIVA FROM ANAMAG WHERE ID = 1"), "22");
    r.modifica("VITE M6");
    // An insertion keeps its pre-inserted row when a check fails.
    r.e().ButtonAnnulla->click();
    const int id = r.a.aggiungiArticolo("NUOVO", "", "C", "Nuovo");
    r.f->RiapriLista(QVariant(qint64(id)));
    r.f->IDCorrente = QString::number(id);
    r.f->SettaggioInterfaccia(1);
    r.e().EditPeso->setText("abc");
    r.memorizza();
    EXPECT_EQ(r.q(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE ID = %1").arg(id)), "1");
    EXPECT_EQ(r.f->StatoEditazione(), 1);
}

TEST(ArticoloModifica, EmptyFieldsQuotesLocationStockRowSecondRecordAndBills)
{
    Registro r;
    r.tabx("GestioneUbicazioni", "1");
    r.tabx("AbilitaPag2AnaMag", "1");
    r.a.exec("UPDATE ANAMAG SET CODICE2 = 'C2', PESO = 3, NOTE = 'note', INFO4 = 2, PREZZOVENDITA = 5, "
             "DATAULTIMAMODIFICA = '2020-01-01' WHERE ID = 1");
    r.a.exec("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) "
             "VALUES (GEN_ID(IDPROGMAGCOUNTER, 50), 1, 1, 'SEDIA', 4)");
    const QString idProgMag = r.q("SELECT ID FROM PROGMAG WHERE CODICE = 'SEDIA'");
    for (int n = 1; n <= 3; ++n)
        r.a.exec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                                "DESCRIZIONECOMPONENTE) VALUES ('PADRE%1', '0', 1, 'SEDIA', 'vecchia')")
                     .arg(n));
    r.apri();
    // Every field emptied.
    r.modifica("VITE M6");
    for (QLineEdit* l : r.e().AreaCampi->findChildren<QLineEdit*>())
        if (!l->isReadOnly() && l != r.e().EditTipoArticolo) l->clear();
    r.e().MemoNote->clear();
    r.e().RadioStatus->SetItemIndex(2);
    r.memorizza();
    EXPECT_EQ(r.f->StatoEditazione(), 0);
    EXPECT_EQ(r.q("SELECT COALESCE(CODICE2, 'N') || COALESCE(PESO, 'N') || COALESCE(PREZZOVENDITA, 'N') || "
                  "COALESCE(INFO4, 'N') || COALESCE(DESCRIZIONE1, 'N') || CODICE || COALESCE(ESTENSIONE, 'N') "
                  "|| STATUS || (CASE WHEN NOTE IS NULL THEN 'N' ELSE 'X' END) FROM ANAMAG WHERE ID = 1"),
              "NNNNNVITE M6N2N");
    EXPECT_EQ(r.q("SELECT DATAULTIMAMODIFICA FROM ANAMAG WHERE ID = 1"), kOggi());
    // A quote, a location that does not exist, twice; the bills.
    for (int volta = 0; volta < 2; ++volta) {
        r.msg.clear();
        r.modifica("SEDIA");
        r.e().EditDescrizione1->setText("Sedia dell'ufficio");
        r.e().EditUbicazione->setText("X99");
        r.e().EditScortaMinima->setText(volta ? "7" : "3,5");
        r.memorizza();
        EXPECT_EQ(r.f->StatoEditazione(), 0);
        EXPECT_TRUE(r.msg.contains("Attenzione: hai inserito un ubicazione non esistente!"));
        EXPECT_EQ(r.msg.contains("Sono state aggiornate 3 distinte in cui l'articolo compare"), volta == 0);
    }
    EXPECT_EQ(r.q("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = 'SEDIA'"), "Sedia dell\u00B4ufficio");
    EXPECT_EQ(r.q("SELECT COUNT(*) || '/' || MIN(ID) || '/' || MIN(UBICAZIONE) || '/' || MIN(SCORTAMINIMA) || '/' || "
                  "MIN(QUANTITAPRESENTE) FROM PROGMAG WHERE CODICE = 'SEDIA'"),
              "1/" + idProgMag + "/X99/7.00/4.00");
    EXPECT_EQ(r.q("SELECT COUNT(*) FROM DISTINT WHERE DESCRIZIONECOMPONENTE = 'Sedia dell\u00B4ufficio'"), "3");
    EXPECT_EQ(r.q("SELECT CODICE FROM ANAMAG2 WHERE ID = 10"), "SEDIA");
    // A new stock row takes its ID from the generator.
    const QString prossimo = r.q("SELECT GEN_ID(IDPROGMAGCOUNTER, 0) + 1 FROM RDB$DATABASE");
    r.modifica("KIT1");
    r.e().EditUbicazione->setText("A1");
    r.memorizza();
    EXPECT_EQ(r.q("SELECT ID FROM PROGMAG WHERE CODICE = 'KIT1'"), prossimo);
}

TEST(ArticoloModifica, FailedInsertionLeavesNoRowAndCancelEndsIt)
{
    Registro r;
    r.tabx("AbilitaPag2AnaMag", "1");
    r.apri();
    const int id = r.a.aggiungiArticolo("NUOVO", "", "C", "Nuovo");
    r.a.exec(QStringLiteral("INSERT INTO ANAMAG2 (ID, CODICE) VALUES (%1, 'NUOVO')").arg(id));
    r.a.exec("CREATE EXCEPTION E_PROVA 'forzato'");
    r.a.exec("CREATE TRIGGER T_PROVA FOR ANAMAG BEFORE UPDATE AS BEGIN IF (NEW.DESCRIZIONE1 = 'ROMPI') THEN "
             "EXCEPTION E_PROVA; END");
    r.f->RiapriLista(QVariant(qint64(id)));
    r.f->IDCorrente = QString::number(id);
    r.f->SettaggioInterfaccia(1);
    EXPECT_EQ(r.e().EditCodice1->text(), "NUOVO");
    r.e().EditDescrizione1->setText("ROMPI");
    r.e().EditScortaMinima->setText("3");
    r.memorizza();
    EXPECT_TRUE(r.msg.texts().value(0).startsWith("Errore interno: impossibile memorizzare le modifiche"));
    const QString n = QStringLiteral("SELECT (SELECT COUNT(*) FROM ANAMAG WHERE ID = %1) || (SELECT COUNT(*) FROM ANAMAG2 "
                                     "WHERE ID = %1) || (SELECT COUNT(*) FROM PROGMAG WHERE CODICE = 'NUOVO') FROM RDB$DATABASE")
                          .arg(id);
    EXPECT_EQ(r.q(n), "000");
    EXPECT_EQ(r.f->StatoEditazione(), 1);
    // Again, with a good description: the row is gone, a failure again.
    r.msg.clear();
    r.e().EditDescrizione1->setText("Buona");
    r.memorizza();
    EXPECT_EQ(r.msg.texts().value(0), "Errore interno: impossibile memorizzare le modifiche");
    EXPECT_EQ(r.q(n), "000");
    EXPECT_EQ(r.f->StatoEditazione(), 1);
    r.e().ButtonAnnulla->click();
    EXPECT_EQ(r.f->StatoEditazione(), 0);
    // "Annulla" of an insertion removes the pre-inserted rows.
    const int id2 = r.a.aggiungiArticolo("ALTRO", "", "C", "Altro");
    r.a.exec(QStringLiteral("INSERT INTO ANAMAG2 (ID, CODICE) VALUES (%1, 'ALTRO')").arg(id2));
    r.f->RiapriLista(QVariant(qint64(id2)));
    r.f->IDCorrente = QString::number(id2);
    r.f->SettaggioInterfaccia(1);
    r.e().ButtonAnnulla->click();
    EXPECT_EQ(r.q(QStringLiteral("SELECT (SELECT COUNT(*) FROM ANAMAG WHERE ID = %1) || (SELECT COUNT(*) FROM ANAMAG2 "
                                 "WHERE ID = %1) FROM RDB$DATABASE").arg(id2)),
              "00");
}

// The two price histories: a new price closes the old one yesterday and
// starts today, an unchanged save adds nothing; a second price the same day
// asks for the sale price (No writes the history's 120 back) and replaces
// today's public price (base sale discounts on) without a question.
TEST(ArticoloModifica, PriceHistories)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> impostazioni;
        const char* colonna;
        const char* lista;
        TCatenaPrezzi::Campo campo;
        bool chiede;
    };
    const Caso casi[] = {
        {"sale", {{"IDListStoPrVen", "30"}}, "PREZZOVENDITA", "30", TCatenaPrezzi::Vendita, true},
        {"public", {{"IDListStoPrPubl", "31"}, {"AbilitaScoBasePrVendita", "1"}}, "PREZZOLISTINOFORNITORE", "31",
         TCatenaPrezzi::Listino, false},
    };
    const QString ieri = plat::dateToStr(QDate::currentDate().addDays(-1));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Registro r;
        for (const auto& [nome, valore] : c.impostazioni) r.tabx(nome, valore);
        const QString colonna = QString::fromLatin1(c.colonna), lista = QString::fromLatin1(c.lista);
        r.a.exec(QStringLiteral("UPDATE ANAMAG SET %1 = 100 WHERE ID = 1").arg(colonna));
        r.a.exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
                                "VALUES (%1, 'VITE M6', '0', 100, '2025-01-01')").arg(lista));
        r.apri();
        const QString righe = QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET WHERE IDLISTSC = %1").arg(lista);
        r.modifica("VITE M6");
        r.e().EditPrezzo[c.campo]->setText("120");
        r.memorizza();
        EXPECT_EQ(r.f->StatoEditazione(), 0) << r.msg.texts().join("|").toStdString();
        EXPECT_EQ(r.q(QStringLiteral("SELECT DATAFINEVALIDITA FROM LISTSCDTNET WHERE IDLISTSC = %1 AND PREZZO = 100").arg(lista)), ieri);
        EXPECT_EQ(r.q(QStringLiteral("SELECT DATAINIZIOVALIDITA FROM LISTSCDTNET WHERE IDLISTSC = %1 AND PREZZO = 120").arg(lista)),
                  kOggi());
        EXPECT_EQ(r.q(righe), "2");
        r.modifica("VITE M6");
        r.memorizza();
        EXPECT_EQ(r.q(righe), "2");
        r.msg.clear();
        r.modifica("VITE M6");
        r.e().EditPrezzo[c.campo]->setText("125");
        r.msg.answer(plat::mrNo);
        r.memorizza();
        EXPECT_EQ(r.msg.find("Nel listino è già presente il prezzo vendita ") != -1, c.chiede)
            << r.msg.texts().join("|").toStdString();
        EXPECT_EQ(r.q(righe), "2");
        EXPECT_EQ(r.q(QStringLiteral("SELECT %1 FROM ANAMAG WHERE ID = 1").arg(colonna)), c.chiede ? "120" : "125");
        EXPECT_EQ(r.q(QStringLiteral("SELECT PREZZO FROM LISTSCDTNET WHERE IDLISTSC = %1 AND DATAINIZIOVALIDITA = CURRENT_DATE")
                          .arg(lista)),
                  c.chiede ? "120" : "125");
    }
}

// The edit page's stock over every warehouse (a warehouse without openings
// counts too), refreshed after its delay on a change of article, and the
// "Presente" summary; the captions of classifications 7 to 12 from the
// settings, the default where a setting is empty.
// Stored classifications the lists lack (a value typed by an import, a row
// deleted since) are shown as entries of their own and stored again by a save
// that did not touch them; a child of such a value lists nothing of its
// parent's table, and a value the user clears is cleared.
TEST(ArticoloModifica, ClassificationsOutsideTheListsAreKeptBySavingUntouched)
{
    Registro r;
    r.tabx("CollegaClass1", "1");
    r.a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES ('1', 'UOMO', 'Uomo')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES ('5', 'CAMICIA', "
             "'Camicia', '1')");
    r.a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES ('7', 'ROSSO', 'Rosso')");
    r.a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'UO', CLASSIFICAZIONE2 = 'R1', CLASSIFICAZIONE3 = 'GIAC', "
             "CLASSIFICAZIONE4 = 'ROBO', CLASSIFICAZIONE5 = 'ROSSO' WHERE ID = 1");
    const QString tutte = "SELECT COALESCE(CLASSIFICAZIONE1, '-') || '|' || COALESCE(CLASSIFICAZIONE2, '-') || '|' || "
                          "COALESCE(CLASSIFICAZIONE3, '-') || '|' || COALESCE(CLASSIFICAZIONE4, '-') || '|' || "
                          "COALESCE(CLASSIFICAZIONE5, '-') || '|' || COALESCE(CLASSIFICAZIONE6, '-') FROM ANAMAG WHERE ID = 1";
    r.apri();
    r.modifica("VITE M6");
    auto& c = *r.e().Classificazioni;
    for (int n : {1, 2, 3, 4}) EXPECT_TRUE(c.lista(n).Combo->currentText().contains(TestoValoreFuoriLista())) << n;
    EXPECT_TRUE(c.lista(1).Combo->currentText().startsWith("UO ")) << c.lista(1).Combo->currentText().toStdString();
    // The linked list holds the empty entry and the kept value, nothing of UOMO's.
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2), QStringList{"R1"});
    EXPECT_EQ(c.lista(5).Combo->currentIndex(), 1);
    r.memorizza();
    EXPECT_EQ(r.f->StatoEditazione(), 0);
    EXPECT_EQ(r.q(tutte), "UO|R1|GIAC|ROBO|ROSSO|-");

    // Chosen again from the register: the same entries, one each.
    r.modifica("VITE M6");
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 1), (QStringList{"UOMO", "UO"}));
    // The user clears one and picks a listed parent: the child follows it.
    c.lista(4).Combo->setCurrentIndex(0);
    c.lista(1).Combo->setCurrentIndex(1);
    emit c.lista(1).Combo->activated(1);
    EXPECT_EQ(testing_support::DescrizioniOfferte(c, 2), QStringList{"CAMICIA"});
    r.memorizza();
    EXPECT_EQ(r.q(tutte), "UOMO|-|GIAC|-|ROSSO|-");
}

TEST(ArticoloModifica, AllWarehouseTotalsAndSecondPageCaptions)
{
    Registro r;
    r.tabx("QPresenteTuttiMag", "1");
    r.tabx("AbilitaPag2AnaMag", "1");
    r.tabx("Classificazione7", "Stagione");
    r.tabx("Classificazione12", "Linea");
    r.a.caricoInDueMagazzini("VITE M6", 100, 33);
    r.apri();
    TFrameMagEdit2& e = r.e();
    EXPECT_EQ(e.Classificazioni->lista(7).Bottone->text(), "Stagione");
    EXPECT_EQ(e.Classificazioni->lista(8).Bottone->text(), "Classificaz. 8");
    EXPECT_EQ(e.Classificazioni->lista(12).Bottone->text(), "Linea");
    EXPECT_EQ(e.Classificazioni->lista(1).Bottone->text(), "Classificazione 1");
    r.modifica("VITE M6");
    EXPECT_FALSE(e.EditQtaPresenteTuttiMag->isHidden());
    EXPECT_FALSE(e.EditQtaUtileTuttiMag->isHidden());
    EXPECT_TRUE(e.TimerQtaTuttiMag.isActive());
    EXPECT_EQ(e.TimerQtaTuttiMag.interval(), 1000);
    e.TimerQtaTuttiMagTimer();
    EXPECT_EQ(e.EditQtaPresenteTuttiMag->text(), "133");
    EXPECT_EQ(e.EditQtaUtileTuttiMag->text(), "100");
    int riepiloghi = 0;
    {
        plat::ModalDriver d([&](plat::Form& w) {
            if (dynamic_cast<TRiepQMagForm*>(&w)) ++riepiloghi;
            w.close();
        });
        e.ButtonQuantitaPresente->click();
    }
    EXPECT_EQ(riepiloghi, 1);
    // Another article empties the totals until the timer fires again.
    e.ButtonAnnulla->click();
    r.modifica("SEDIA");
    EXPECT_EQ(e.EditQtaPresenteTuttiMag->text(), "");
    EXPECT_TRUE(e.TimerQtaTuttiMag.isActive());
    e.TimerQtaTuttiMagTimer();
    EXPECT_EQ(e.EditQtaPresenteTuttiMag->text(), "0");
    EXPECT_TRUE(r.msg.texts().isEmpty()) << r.msg.texts().join("|").toStdString();
}

TEST(ArticoloModifica, LockCloseSelectionConcatenationAndRecentList)
{
    Registro r;
    r.a.aggiungiArticolo("AB", "C", "C", "Ab C");
    r.apri();
    // Another user's window on its own attachment.
    TDataModuleBase** altro = r.a.modulo();
    std::unique_ptr<TMagForm> g(TMagForm::CreateConModulo(altro));
    r.modifica("VITE M6");
    ASSERT_TRUE(g->QueryMag.locate("CODICE", "VITE M6"));
    g->FrameMagEdit1_1->ButtonEdit->click();
    EXPECT_EQ(g->StatoEditazione(), 0);
    EXPECT_EQ(r.msg.texts().value(0), "Attenzione: l'articolo corrente è in uso da un'altro utente");
    r.msg.clear();
    EXPECT_FALSE(r.f->close());
    EXPECT_EQ(r.msg.texts(), QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    r.memorizza();
    // Released after the save: the other user edits.
    g->FrameMagEdit1_1->ButtonEdit->click();
    EXPECT_EQ(g->StatoEditazione(), 2);
    g->FrameMagEdit2_1->ButtonAnnulla->click();

    // A selection that leaves the saved article out is emptied.
    r.f->FrameMagRicerche1->EditID->setText("2");
    r.f->AttivaSelezioneClick();
    r.modifica("DADO M6");
    r.f->FrameMagRicerche1->EditID->setText("3");   // the criterion moved away meanwhile
    r.msg.clear();
    r.memorizza();
    EXPECT_TRUE(r.msg.contains("ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 ARTICOLO CORRENTE"))
        << r.msg.texts().join("|").toStdString();
    EXPECT_FALSE(r.f->SelezioneAttiva());

    // ABC beside AB/C: the notice once.
    const int abc = r.a.aggiungiArticolo("ABC", "", "C", "Abc");
    r.f->RiapriLista(QVariant(qint64(abc)));
    int avvisi = 0;
    QString testo;
    {
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* s = dynamic_cast<TErroreSireloForm*>(&w)) {
                ++avvisi;
                testo = s->LabelAvviso->text();
            }
            w.close();
        });
        r.modifica("ABC");
        r.memorizza();
    }
    EXPECT_EQ(avvisi, 1);
    EXPECT_EQ(testo, "Attenzione: la concatenazione di CODICE + ESTENSIONE produce l'identificatore \"ABC\" che coincide "
                     "con 1 o più articoli già presenti in anagrafica");

    // The recent list: one entry for a twice-saved article, ten after eleven.
    r.f->ArticoliRecenti.clear();
    r.modifica("SEDIA");
    r.memorizza();
    r.modifica("SEDIA");
    r.memorizza();
    EXPECT_EQ(r.f->ArticoliRecenti.size(), 1u);
    for (int i = 0; i < 10; ++i) r.f->PushArticoloRecente(QStringLiteral("A%1").arg(i), QString(), 100 + i);
    EXPECT_EQ(r.f->ArticoliRecenti.size(), 10u);
    EXPECT_EQ(r.f->ArticoliRecenti.front().ID, 109);
    EXPECT_EQ(r.f->ArticoliRecenti.back().Codice, "A0");
}

TEST(ArticoloModifica, TypeVatInclusivePriceInformationAndScreenshots)
{
    Registro r;
    r.tabx("AbilitaPag2AnaMag", "1");
    r.tabx("AbilitaInfoAggAnaMag", "2");
    r.tabx("AbilitaModTipoArt", "1");
    r.a.exec("UPDATE ANAMAG SET CODIVA = 22, PREZZOVENDITA = 100, PREZZOLISTINOFORNITORE = 200, NETTOPIUONERI = 12.5 "
             "WHERE CODICE = 'MONTAGGIO'");
    r.apri();
    r.f->show();
    r.modifica("MONTAGGIO");
    TFrameMagEdit2& e = r.e();
    EXPECT_EQ(e.StaticTipoArticolo->text(), "Servizio");
    EXPECT_FALSE(e.PanelSetClass2->isHidden());
    EXPECT_EQ(e.EditPrVendIvato->text(), "122,00");
    EXPECT_EQ(e.EditScontoVendita->text(), "50,00");
    {
        plat::ModalDriver d([](plat::Form& w) {
            auto& m = static_cast<TModTipoArtForm&>(w);
            EXPECT_EQ(m.RadioTipoArticolo->ItemIndex(), 6);
            m.RadioTipoArticolo->SetItemIndex(0);
            m.ButtonOk->click();
        });
        e.ButtonTipoArticoloClick();
    }
    EXPECT_EQ(e.EditTipoArticolo->text(), "C");
    EXPECT_TRUE(e.PanelSetClass2->isHidden());
    // "Ins.Pr.Ivato": 122 proposed, 244 gives 200 and empties the markup;
    // "12.5" reads as 12,5.
    e.EditPercRicaricoVendita->setText("10");
    e.EditPrezzo[TCatenaPrezzi::NettoPiuOneri]->clear();
    QStringList proposte;
    auto rispondi = [&](QStringList risposte) {
        return [&proposte, risposte, n = 0](plat::Form& w) mutable {
            auto& q = static_cast<TInputQueryForm&>(w);
            proposte << q.EditValore->text();
            q.EditValore->setText(risposte.value(n++));
            q.setModalResult(plat::mrOk);
        };
    };
    {
        plat::ModalDriver d(rispondi({"244"}));
        e.ButtonInsPrIvatoClick();
    }
    EXPECT_EQ(proposte.value(0), "122");
    EXPECT_EQ(e.EditPrezzoVendita->text(), "200");
    EXPECT_EQ(e.EditPercRicaricoVendita->text(), "");
    e.EditPrezzoVendita->clear();
    e.EditPrezzoListinoFornitore->setText("50");
    {
        plat::ModalDriver d(rispondi({"61"}));
        e.ButtonInsPrIvatoClick();
    }
    EXPECT_EQ(proposte.value(1), "61");
    e.EditPrezzoListinoFornitore->setText("80");
    {
        plat::ModalDriver d(rispondi({"12.5"}));
        e.ButtonInsScVenditaClick();
    }
    EXPECT_EQ(e.EditPrezzoVendita->text(), "70");
    {
        plat::ModalDriver d(rispondi({"25"}));
        e.ButtonInsScVenditaClick();
    }
    EXPECT_EQ(e.EditPrezzoVendita->text(), "60");
    // Last purchase 0: the stored net plus charges and "Ult. Perc." 20.
    e.EditUltimaPerc->setText("20");
    e.TimerIDTimer();
    EXPECT_EQ(e.LabelUltimoPrAcqPiuOneri->text(), "12,50");
    EXPECT_EQ(e.LabelPrezzoCalcolato->text(), "15,00");
    testing_support::saveScreenshot(r.f.get(), "MagFormModifica");
    e.ButtonAnnulla->click();
    const int id = r.a.aggiungiArticolo("NUOVO", "", "C", "Nuovo");
    r.f->RiapriLista(QVariant(qint64(id)));
    r.f->IDCorrente = QString::number(id);
    r.f->SettaggioInterfaccia(1);
    testing_support::saveScreenshot(r.f.get(), "MagFormInserimento");
    e.ButtonAnnulla->click();
}

// The status shows the same four items on the detail page and on the edit
// page, and each item stores its own value ("Non attivo" is 1).
TEST(Memorizza, TheStatusItemsAreTheSameOnBothPagesAndStoreTheirValue)
{
    Registro r;
    r.apri();
    QStringList dettaglio, modifica;
    for (int i = 0; i < r.f->FrameMagEdit1_1->RadioStatus->Count(); ++i)
        dettaglio << r.f->FrameMagEdit1_1->RadioStatus->Voce(i)->text().remove(QLatin1Char('&'));
    for (int i = 0; i < r.e().RadioStatus->Count(); ++i) modifica << r.e().RadioStatus->Voce(i)->text().remove(QLatin1Char('&'));
    const QStringList attese{QStringLiteral("Attivo"), QStringLiteral("Non attivo"), QStringLiteral("Attivo non movimentabile"),
                             QStringLiteral("Attivo non riordinabile")};
    EXPECT_EQ(dettaglio, attese);
    EXPECT_EQ(modifica, attese);
    for (int voce = 0; voce < 4; ++voce) {
        r.modifica("VITE M6");
        r.e().RadioStatus->Voce(voce)->click();
        r.memorizza();
        EXPECT_EQ(r.q("SELECT STATUS FROM ANAMAG WHERE ID = 1"), QString::number(voce)) << attese[voce].toStdString();
    }
}


// A sale price typed over a mark-up, then Tab or the store: the chain runs
// on leaving the field, as it does for every price of the chain, and the
// price stored is the one the chain shows beside its mark-up.
TEST(Memorizza, ASalePriceTypedOverAMarkUpRunsTheChainOnLeavingIt)
{
    Registro r;
    r.a.exec("UPDATE ANAMAG SET PREZZOACQUISTONETTO = 30, NETTOPIUONERI = 30, PERCRICARICOVENDITA = 33, "
             "PREZZOVENDITA = 39.9 WHERE ID = 1");
    r.apri();
    r.f->show();
    r.f->activateWindow();
    for (const bool conTab : {true, false}) {
        SCOPED_TRACE(conTab ? "Tab" : "store with the focus in the field");
        r.modifica("VITE M6");
        QLineEdit* p = r.e().EditPrezzoVendita;
        ASSERT_EQ(p->text(), QStringLiteral("39,9"));
        p->setFocus();
        QCoreApplication::processEvents();
        p->selectAll();
        for (const QChar c : QStringLiteral("42,50")) {
            QKeyEvent giu(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(p, &giu);
        }
        ASSERT_EQ(p->text(), QStringLiteral("42,50"));
        if (conTab) {
            r.e().EditPercRicaricoVendita->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(p->text(), QStringLiteral("39,9"));
        }
        r.memorizza();
        EXPECT_EQ(r.f->StatoEditazione(), 0);
        EXPECT_EQ(r.q("SELECT PREZZOVENDITA FROM ANAMAG WHERE ID = 1"), QStringLiteral("39,9"));
    }

    // A price that is no number leaves the chain as it was, and the store
    // names the field; the price typed right after is taken as typed.
    r.modifica("VITE M6");
    r.e().EditPercRicaricoVendita->clear();
    r.e().EditPrezzoVendita->setText(QStringLiteral("12x,5"));
    r.e().EditPrezzoVenditaExit();
    EXPECT_EQ(r.e().EditPercRicaricoVendita->text(), QString());
    r.msg.clear();
    r.memorizza();
    EXPECT_TRUE(r.msg.contains(QStringLiteral("Specificare un valore numerico valido per \"Prezzo Ven.\"")))
        << r.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.f->StatoEditazione(), 2);
    r.e().EditPrezzoVendita->setText(QStringLiteral("35,5"));
    r.e().EditPrezzoVenditaExit();
    EXPECT_EQ(r.e().EditPrezzoVendita->text(), QStringLiteral("35,5"));
    r.memorizza();
    EXPECT_EQ(r.q("SELECT PREZZOVENDITA FROM ANAMAG WHERE ID = 1"), QStringLiteral("35,5"));
}

namespace {

// Whether the edit shows its whole text in the width it has.
bool mostraIntero(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    return e->fontMetrics().horizontalAdvance(e->text()) <= r.width() - 4;
}

} // namespace

TEST(ArticoloModifica, CodesShowWholeAndADecodeNeverMovesThePage)
{
    Registro r;
    TMagForm& f = r.apri();
    r.modifica("VITE M6");
    TFrameMagEdit2& e = r.e();
    f.resize(f.minimumSizeHint());
    f.show();
    QCoreApplication::processEvents();
    // Codes as long as a clerk gives them (the column holds 30).
    for (QLineEdit* c : {e.EditCodice1, e.EditCodice2, e.EditCodice3}) {
        c->setText(QStringLiteral("MAGL001-BLU-XL-2026"));
        EXPECT_TRUE(mostraIntero(c)) << c->objectName().toStdString() << " " << c->width();
    }
    e.EditEstensione1->setText(QStringLiteral("WWW"));
    EXPECT_TRUE(mostraIntero(e.EditEstensione1)) << e.EditEstensione1->width();

    // Long decoded texts arrive: no field moves or changes its size.
    std::vector<std::pair<QWidget*, QRect>> prima;
    for (QWidget* w : e.AreaCampi->findChildren<QWidget*>())
        if (w->isVisible() && !qobject_cast<QLabel*>(w)) prima.emplace_back(w, w->geometry());
    const QString lungo = QStringLiteral("Descrizione decodificata molto lunga che non sta nello spazio del campo");
    for (QLabel* l : {e.StaticDescrizioneIva, e.StaticRagSoc, e.StaticTipoArticolo, e.StaticAliquota}) l->setText(lungo);
    QCoreApplication::processEvents();
    for (const auto& [w, g] : prima) EXPECT_EQ(w->geometry(), g) << w->objectName().toStdString();
    f.FrameMagEdit2_1->ButtonAnnulla->click();
}
