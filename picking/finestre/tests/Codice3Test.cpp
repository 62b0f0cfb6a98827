// The third codes of a note's articles on the archive of the note tests:
// a scanned EAN code given to one article (every size), and the
// regularisation of an incoming note's sizes, all or nothing, from the note
// editor too.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/LottiDDT.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/finestre/Codice3Form.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

namespace {

class Codice3 : public testing_support::FinestraNoteProva {
protected:
    void TearDown() override
    {
        RegistraApertura(Finestre::RegoCod3ZUR, {});
        moduli_.clear();
        FinestraNoteProva::TearDown();
    }
    TDataModuleLert& modulo()
    {
        moduli_.push_back(std::make_unique<TDataModuleLert>(contesto(utente)));
        return *moduli_.back();
    }
    void righe(bool carico, qint64 id, std::initializer_list<std::pair<const char*, const char*>> articoli)
    {
        int n = 0;
        for (const auto& [codice, estensione] : articoli) {
            riga(carico, id, ++n, QString::fromLatin1(codice), QStringLiteral("Riga"), 1, 10);
            if (*estensione)
                sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = '%2' WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                        .arg(carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"), QLatin1String(estensione))
                        .arg(id)
                        .arg(n));
        }
    }
    QString codici3(const char* codice)
    {
        return val(QStringLiteral("SELECT LIST(COALESCE(ESTENSIONE, '-') || '=' || COALESCE(CODICE3, 'null'), ' ') FROM "
                                  "(SELECT * FROM ANAMAG WHERE CODICE = '%1' ORDER BY ESTENSIONE)")
                       .arg(QLatin1String(codice)));
    }
    static QStringList voci(QComboBox* c)
    {
        QStringList v;
        for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
        return v;
    }

private:
    std::vector<std::unique_ptr<TDataModuleLert>> moduli_;
};

// The list offers the note's articles without third code, once per row and
// register match (an unknown code too); an empty choice is refused; the
// code goes to every size of the chosen article; a note whose articles all
// have one offers only the empty entry.
TEST_F(Codice3, AnEANCodeGoesToEverySizeOfTheChosenArticle)
{
    for (const char* t : {"S", "M", "L"}) articolo(QStringLiteral("GIACCA"), QLatin1String(t));
    articolo(QStringLiteral("CODIFICATO"), QString(), QStringLiteral("CODICE3"), QStringLiteral("'8000000000017'"));
    const qint64 id = nota(false);
    righe(false, id, {{"GIACCA", "M"}, {"CODIFICATO", ""}, {"SCONOSCIUTO", ""}});
    TDataModuleLert& m = modulo();
    TAggEANForm f(nullptr, m, QString::number(id), QStringLiteral("8001234567895"), QStringLiteral("RIGHEDDT"));
    EXPECT_EQ(voci(f.ComboCodiceDaAbbinare),
              (QStringList{QString(), QStringLiteral("GIACCA"), QStringLiteral("GIACCA"), QStringLiteral("GIACCA"),
                           QStringLiteral("SCONOSCIUTO")}));
    EXPECT_EQ(f.EditCodiceEAN->text(), QStringLiteral("8001234567895"));
    f.ButtonOkClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un codice")});
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    f.ComboCodiceDaAbbinare->setCurrentIndex(1);
    f.ButtonOkClick();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_EQ(f.CodiceScelto(), QStringLiteral("GIACCA"));
    EXPECT_EQ(codici3("GIACCA"), QStringLiteral("L=8001234567895 M=8001234567895 S=8001234567895"));

    const qint64 tutti = nota(false, QStringLiteral("2"));
    righe(false, tutti, {{"GIACCA", "S"}, {"CODIFICATO", ""}});
    TAggEANForm g(nullptr, m, QString::number(tutti), QStringLiteral("8001234567888"), QStringLiteral("RIGHEDDT"));
    EXPECT_EQ(voci(g.ComboCodiceDaAbbinare), QStringList{QString()});
    EXPECT_THROW(TestoArticoliSenzaCodice3(QStringLiteral("RIGHEDDT R; DELETE FROM ANAMAG")), plat::DbError);
}

// A store that fails is told and closes with Cancel, so that the packing
// check does not take as stored a code that is not.
TEST_F(Codice3, AFailedStoreClosesWithCancel)
{
    articolo(QStringLiteral("GIACCA"), QStringLiteral("S"));
    const qint64 id = nota(false);
    righe(false, id, {{"GIACCA", "S"}});
    TAggEANForm f(nullptr, modulo(), QString::number(id), QString(40, QLatin1Char('8')), QStringLiteral("RIGHEDDT"));
    f.ComboCodiceDaAbbinare->setCurrentIndex(1);
    f.ButtonOkClick();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante l'aggiornamento:\r")))
        << messaggi.texts()[0].toStdString();
    EXPECT_EQ(f.modalResult(), plat::mrCancel);
    EXPECT_EQ(codici3("GIACCA"), QStringLiteral("S=null"));
}

// The lines are the sizes of the note's rows without third code (a row
// without size is ignored, an unknown article gives one empty line); OK
// gives each the code derived for it; a failure undoes the run and keeps
// the window open; the note editor tells the user once the codes are
// written.
TEST_F(Codice3, TheRegularisationCodesTheNotesSizesAllOrNothing)
{
    impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    articolo(QStringLiteral("GIACCA"), QStringLiteral("S"));
    articolo(QStringLiteral("GIACCA"), QStringLiteral("M"), QStringLiteral("CODICE3"), QStringLiteral("'G1234'"));
    articolo(QStringLiteral("GIACCA"), QStringLiteral("L"));
    articolo(QStringLiteral("SENZATAGLIA"), QString());
    const qint64 id = nota(true);
    righe(true, id, {{"GIACCA", "S"}, {"GIACCA", "M"}, {"GIACCA", "L"}, {"SENZATAGLIA", ""}, {"IGNOTO", "XL"}});
    {
        // A failing store leaves every size as it was.
        sql(QStringLiteral("CREATE EXCEPTION NO_CODICE3 'codice3 rifiutato'"));
        sql(QStringLiteral("CREATE TRIGGER ANAMAG_NO_L FOR ANAMAG BEFORE UPDATE AS BEGIN IF (NEW.ESTENSIONE = 'L') THEN "
                           "EXCEPTION NO_CODICE3; END"));
        TRegoCod3ZURForm f(nullptr, modulo(), 3, QString::number(id));
        EXPECT_EQ(f.LabelTotArticoli->text(), QStringLiteral("3 Articoli"));
        EXPECT_TRUE(f.ButtonOk->isEnabled());
        f.ButtonOkClick();
        ASSERT_EQ(messaggi.texts().size(), 1);
        EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante l'assegnazione del Codice3\r")));
        EXPECT_NE(f.modalResult(), plat::mrOk);
        EXPECT_EQ(codici3("GIACCA"), QStringLiteral("L=null M=G1234 S=null"));
        sql(QStringLiteral("DROP TRIGGER ANAMAG_NO_L"));
    }
    messaggi.clear();
    RegistraRegoCod3ZUR();
    TDDTForm& e = apri(id, true);
    plat::ModalDriver d([&](plat::Form& form) {
        auto* r = dynamic_cast<TRegoCod3ZURForm*>(&form);
        ASSERT_NE(r, nullptr);
        r->ButtonOk->click();
    });
    e.RegolarizzaCodice3standardZUR1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Regolarizzazione effettuata")});
    // The sizes take the code the article's other size has.
    EXPECT_EQ(codici3("GIACCA"), QStringLiteral("L=G1234 M=G1234 S=G1234"));
    EXPECT_EQ(codici3("SENZATAGLIA"), QStringLiteral("-=null"));

    TRegoCod3ZURForm dopo(nullptr, modulo(), 3, QString::number(id));
    EXPECT_EQ(dopo.LabelTotArticoli->text(), QStringLiteral("1 Articoli"));   // the unknown article's empty line
    const qint64 codificata = nota(true, QStringLiteral("2"));
    righe(true, codificata, {{"GIACCA", "S"}});
    TRegoCod3ZURForm nessuno(nullptr, modulo(), 3, QString::number(codificata));
    EXPECT_EQ(nessuno.LabelTotArticoli->text(), QStringLiteral("0 Articoli"));
    EXPECT_FALSE(nessuno.ButtonOk->isEnabled());
}

} // namespace
