#pragma once
// The fixture of the movement windows' tests: an installation with
// warehouse 1, the window opened offscreen on a data module whose current
// warehouse is 1 (no opening), the progressive figures of an article, and
// every window left browsing before it is freed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/format/Format.h"
#include "warehouse/windows/movimenti/InsMovForm.h"
#include "warehouse/windows/tests/Supporto.h"

namespace prova {

template <class Finestra>
class ProvaMovimenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        in.exec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    }

    Finestra* apri(warf::TDataModuleBase** slot = nullptr)
    {
        if (!slot) slot = in.modulo();
        in.dm(slot)->MagazzinoCorrente = QStringLiteral("1");
        in.dm(slot)->IDAperturaCorrente = QStringLiteral("0");
        auto* f = new Finestra(slot);
        finestre.emplace_back(f);
        f->show();
        processaEventi();
        return f;
    }

    // A progressive column of the article in warehouse 1, as an integer.
    QString progressivo(const QString& articolo, const QString& colonna)
    {
        return in.sql(QStringLiteral("SELECT CAST(%1 AS INTEGER) FROM PROGMAG WHERE CODICE = '%2' AND MAGAZZINO = 1")
                          .arg(colonna, articolo));
    }

    // The header dialog's answer: causal, date, operation, person, then OK
    // through the dialog's own checks.
    static Risposte::Risposta intestazione(const QString& causale, const QString& persona,
                                           const QString& operazione = QStringLiteral("OP1"))
    {
        return [=](plat::Form& f) {
            auto& d = dynamic_cast<warf::TInsMovimentoForm&>(f);
            d.SelezionaCausale(causale);
            d.EditData->setText(QStringLiteral("10/03/2026"));
            d.EditNomeOperazione->setText(operazione);
            d.EditCodicePersona->setText(persona);
            d.ButtonOkClick();
        };
    }

    // The header the dialog proposes for "Nuova &Operaz." and then for
    // "Nuovo &Movim.", each dialog cancelled: causal|person label|date|
    // operation|person|document line|document date|document number.
    QStringList IntestazioniProposte(Finestra* f)
    {
        QStringList visti;
        auto leggi = [&](plat::Form& form) {
            auto& d = dynamic_cast<warf::TInsMovimentoForm&>(form);
            visti << QStringList{d.CodiceCausale(), d.ButtonPersona->text(), d.EditData->text(), d.EditNomeOperazione->text(),
                                 d.EditCodicePersona->text(), d.EditRifLineaDoc->text(), d.EditRifDataDoc->text(),
                                 d.EditRifNumDoc->text()}
                         .join(QLatin1Char('|'));
            form.setModalResult(plat::mrCancel);
        };
        Risposte r;
        r.con(leggi).con(leggi);
        f->NuovaOperazioneClick();
        f->NuovoMovimentoClick();
        EXPECT_EQ(f->Modo, 0);
        return visti;
    }

    // A causal without person kind still wants a person code on store and
    // stores it nowhere; a quantity that is not a number is named; an empty
    // quantity is stored as NULL.
    void CausaleSenzaTipo(Finestra* f, const QString& causale)
    {
        const warf::TCampoMovimento& quantita = f->Schema.Campi.front();
        {
            Risposte r;
            r.con(intestazione(causale, QStringLiteral("X9")));
            f->NuovaOperazioneClick();
        }
        ASSERT_EQ(f->Modo, 1);
        warf::TFrameMovimentiEdit2* e = f->FrameEdit2;
        e->EditCodicePersona->clear();
        f->MemorizzaClick();
        EXPECT_TRUE(msgs.contains(QStringLiteral("Specificare un valore per \"Codice Persona\"")));
        EXPECT_EQ(f->Modo, 1);
        e->EditCodicePersona->setText(QStringLiteral("X9"));
        e->EditQuantita->setText(QStringLiteral("abc"));
        f->MemorizzaClick();
        EXPECT_TRUE(msgs.contains(QStringLiteral("Specificare un valore numerico valido per \"%1\"").arg(quantita.Etichetta)));
        e->EditQuantita->clear();
        f->MemorizzaClick();
        EXPECT_EQ(f->Modo, 0);
        EXPECT_EQ(in.sql(QStringLiteral("SELECT COALESCE(CODICECLIENTE, 'null') || COALESCE(CODICEFORNITORE, 'null') || "
                                        "COALESCE(CAST(%1 AS VARCHAR(20)), 'null') FROM %2")
                             .arg(quantita.Colonna, f->Schema.Tabella)),
                  QStringLiteral("nullnullnull"));
        in.exec(QStringLiteral("DELETE FROM ") + f->Schema.Tabella);
        f->AggiornaClick();
    }

    // Closing while inserting is refused; cancelling the insertion, and a
    // first store whose row another user deleted (the update stores nothing,
    // which is a failure), leave no row and the window browsing, nothing
    // shown as stored.
    void InserimentoAnnullatoOFallito(Finestra* f, const QString& causale)
    {
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM ") + f->Schema.Tabella;
        {
            Risposte r;
            r.con(intestazione(causale, QStringLiteral("C1")));
            f->NuovaOperazioneClick();
        }
        ASSERT_EQ(f->Modo, 1);
        EXPECT_EQ(in.sql(conta), QStringLiteral("1"));
        EXPECT_FALSE(f->close());
        EXPECT_TRUE(msgs.contains(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
        f->AnnullaClick();
        EXPECT_EQ(f->Modo, 0);
        EXPECT_EQ(in.sql(conta), QStringLiteral("0"));
        {
            Risposte r;
            r.con(intestazione(causale, QStringLiteral("C1")));
            f->NuovaOperazioneClick();
        }
        ASSERT_EQ(f->Modo, 1);
        in.exec(QStringLiteral("DELETE FROM ") + f->Schema.Tabella);
        f->FrameEdit2->EditCodiceArticolo->setText(QStringLiteral("ART"));
        msgs.clear();
        f->MemorizzaClick();
        EXPECT_GE(msgs.find(QStringLiteral("Errore interno: impossibile memorizzare le modifiche")), 0);
        EXPECT_EQ(f->Modo, 0);
        EXPECT_TRUE(f->ListaVuota());
        EXPECT_EQ(in.sql(conta), QStringLiteral("0"));
        EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG")), QStringLiteral("0"));
    }

    void TearDown() override
    {
        for (auto& f : finestre)
            if (f->Modo != 0) f->AnnullaClick();
        finestre.clear();
    }

    Installazione in;
    plat::ScriptedMessages msgs;
    std::vector<std::unique_ptr<Finestra>> finestre;
};

} // namespace prova
