#pragma once
// The article register on the sample archive, for the tests of its new
// articles, deletion and note tags.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "articles/insert/DialoghiInserimento.h"
#include "articles/register/MagForm.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"

namespace warf {

struct Registro {
    explicit Registro(int profilo = 0) : a(true, profilo) { plat::setLibraryFormats(); }
    TMagForm& apri()
    {
        slot = a.modulo();
        f.reset(TMagForm::CreateConModulo(slot));
        return *f;
    }
    void vai(const QString& codice, const QString& estensione = QString())
    {
        ASSERT_TRUE(f->QueryMag.locate(QStringList{"CODICE", "ESTENSIONE"},
                                       QVariantList{codice, estensione.isEmpty() ? QVariant() : QVariant(estensione)}))
            << codice.toStdString();
    }
    // "&Nuovo" with the code dialog filled by `compila`, which also closes it.
    void nuovo(const std::function<void(TInsCodForm&)>& compila)
    {
        plat::ModalDriver d([&](plat::Form& w) {
            if (auto* s = dynamic_cast<TSceltaInsCodForm*>(&w)) s->ButtonOk->click();
            else if (auto* c = dynamic_cast<TInsCodForm*>(&w)) compila(*c);
            else w.close();
        });
        f->FrameMagEdit1_1->ButtonNuovo->click();
    }
    // Classification 2 linked to 1 (CollegaClass1): UOMO with SCARPA, DONNA
    // with BORSA and CINTURA; classification 3 PELLE.
    void classificazioniCollegate()
    {
        a.tabx("CollegaClass1", "1");
        a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'UOMO', 'Uomo')");
        a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'DONNA', 'Donna')");
        a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, CODICECOLLEGAMENTO) VALUES (1, 'SCARPA', '1')");
        a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, CODICECOLLEGAMENTO) VALUES (2, 'BORSA', '2')");
        a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, CODICECOLLEGAMENTO) VALUES (3, 'CINTURA', '2')");
        a.exec("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE) VALUES (1, 'PELLE')");
    }
    QString q(const QString& s) { return a.sql(s); }
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
    std::unique_ptr<TMagForm> f;
};

// Answers of the universal search, in order; the requests are kept.
struct RisposteRicerca {
    explicit RisposteRicerca(QStringList r) : risposte(std::move(r)), prima(RicercaAzinelSostituibile())
    {
        RicercaAzinelSostituibile() = [this](const QString& req, int, QString& risposta) {
            richieste << req;
            risposta = risposte.isEmpty() ? QString() : risposte.takeFirst();
            return true;
        };
    }
    ~RisposteRicerca() { RicercaAzinelSostituibile() = prima; }
    QStringList risposte, richieste;
    FunzioneRicercaAzinel prima;
};

} // namespace warf
