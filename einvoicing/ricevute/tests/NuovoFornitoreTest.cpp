// The new supplier from a received invoice: its dialog (code, sub-account,
// refusals) and the supplier and account written.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/NuovoFornitoreFE.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ricevute_prova::ArchivioRicevute;
using warf::TImportFtXMLInsForForm;

// Adds two supplier account prefixes to the archive fixture, plus a runner for the dialog. Tests
// choose the prefix by combo index: 0 is the blank entry, 1 is 04010, 2 is 04020. Changing the
// settings below shifts the indexes they rely on.
class NuovoFornitore : public ArchivioRicevute {
protected:
    void SetUp() override
    {
        ArchivioRicevute::SetUp();
        impostazione(QStringLiteral("Mastro1For"), QStringLiteral("04010"));
        impostazione(QStringLiteral("Mastro2For"), QStringLiteral("04020"));
        // 04010 gets a description to show, while 04020 has no row and appears as the bare code.
        // TIPO is 2 at this level; the full accounts inserted further down have 3.
        sql(QStringLiteral("INSERT INTO PCONTI (CODICE, MASTRO, CONTO, DESCRIZIONE, TIPO) "
                           "VALUES ('04010', '04', '010', 'Fornitori Italia', 2)"));
    }
    // The dialog on the name, driven by `passo`; the supplier register's
    // new-code dialog is cancelled (no code proposed).
    void dialogo(const QString& nome, const std::function<void(TImportFtXMLInsForForm&)>& passo)
    {
        // Declared before the form so that it is already answering when a modal opens, and
        // destroyed after it. The casts tell the two dialogs apart by type.
        plat::ModalDriver drv([&](plat::Form& f) {
            if (auto* c = dynamic_cast<warf::TNuovoCliForForm*>(&f)) c->ButtonCancel->click();
            else if (auto* d = dynamic_cast<TImportFtXMLInsForForm*>(&f)) passo(*d);
        });
        // The form is built but not run modally: `passo` works on its widgets directly, and the
        // outcome is read from modalResult.
        TImportFtXMLInsForForm f(nullptr, &dm(), nome);
        passo(f);
    }
};

TEST_F(NuovoFornitore, SottocontoDalCodiceEContoComposto)
{
    dialogo(QStringLiteral("Rossi"), [](TImportFtXMLInsForForm& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Nuovo fornitore"));
        EXPECT_EQ(d.EditNatura->text(), QStringLiteral("PP"));
        // The sub-account is the last six characters of the code, zero-padded on the left:
        // F0012345 gives 012345, 87 gives 000087, 1234567 loses its leading 1, and an empty code
        // still gives 000000.
        const struct { const char* codice; const char* sotto; } casi[] = {
            {"F0012345", "012345"}, {"87", "000087"}, {"1234567", "234567"}, {"", "000000"}};
        for (const auto& c : casi) {
            d.EditCodice->setText(QLatin1String(c.codice));
            EXPECT_EQ(d.EditSottoConto->text(), QLatin1String(c.sotto)) << c.codice;
        }
        ASSERT_EQ(d.ComboMastroConto->count(), 3);
        EXPECT_EQ(d.ComboMastroConto->itemText(0), QString());
        EXPECT_EQ(d.ComboMastroConto->itemText(1), QStringLiteral("04010 - Fornitori Italia"));
        EXPECT_EQ(d.ComboMastroConto->itemText(2), QStringLiteral("04020"));
        EXPECT_EQ(d.ContoComposto(), QString());
        d.ComboMastroConto->setCurrentIndex(2);
        // A typed sub-account is padded when composed: 04020 plus 7 becomes 04020000007. Once
        // cleared it yields no account at all, not one ending in six zeros.
        d.EditSottoConto->setText(QStringLiteral("7"));
        EXPECT_EQ(d.ContoComposto(), QStringLiteral("04020000007"));
        d.EditSottoConto->clear();
        EXPECT_EQ(d.ContoComposto(), QString());
    });
    // LPad pads but doesn't cut: 1234567 at width 6 comes back whole. The cut to six characters
    // seen above therefore belongs to the step from code to sub-account.
    EXPECT_EQ(TImportFtXMLInsForForm::LPad(QStringLiteral("4020"), 5, QLatin1Char('0')), QStringLiteral("04020"));
    EXPECT_EQ(TImportFtXMLInsForForm::LPad(QStringLiteral("1234567"), 6, QLatin1Char('0')), QStringLiteral("1234567"));
}

TEST_F(NuovoFornitore, QuattroRifiutiEPoiOk)
{
    sql(QStringLiteral("INSERT INTO PCONTI (CODICE, MASTRO, CONTO, SOTTOCONTO, DESCRIZIONE, TIPO) "
                       "VALUES ('04010000099', '04', '010', '000099', 'Gia usato', 3)"));
    // `mastro` is a combo index and a null `avviso` means the dialog accepts. An account is
    // optional, but its two halves go together: both blank passes, one alone is refused.
    const struct {
        const char* caso;
        const char* codice;
        int mastro;
        const char* sotto;
        const char* avviso;
    } casi[] = {
        {"senza codice", "", 1, "000001", "Specificare un codice"},
        {"sottoconto senza mastro", "F1", 0, "000001", "Per la creazione del conto, è necessario indicare Masto e Conto"},
        {"mastro senza sottoconto", "F1", 1, "", "Per la creazione del conto, è necessario indicare il Sottoconto"},
        {"codice in uso", "2000", 1, "000001", "Attenzione: il codice inserito è già in uso"},
        {"conto in uso", "F1", 1, "000099", "Attenzione: il conto impostato è già in uso"},
        {"accettato", "F1", 1, "000001", nullptr},
        {"accettato senza conto", "F1", 0, "", nullptr},
    };
    dialogo(QStringLiteral("Rossi"), [&](TImportFtXMLInsForForm& d) {
        for (const auto& c : casi) {
            SCOPED_TRACE(c.caso);
            plat::ScriptedMessages msg;
            // One dialog serves the whole table, so the result is reset here; otherwise an mrOk
            // from an accepted case would carry over to the next.
            d.setModalResult(plat::mrNone);
            // The code goes in first because setting it rewrites the sub-account: F1 would leave
            // 0000F1, which the explicit value below then replaces.
            d.EditCodice->setText(QString::fromUtf8(c.codice));
            d.ComboMastroConto->setCurrentIndex(c.mastro);
            d.EditSottoConto->setText(QLatin1String(c.sotto));
            d.ButtonOkClick();
            if (c.avviso) {
                EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.avviso)});
                EXPECT_NE(d.modalResult(), plat::mrOk);
            } else {
                EXPECT_TRUE(msg.texts().isEmpty());
                EXPECT_EQ(d.modalResult(), plat::mrOk);
            }
        }
    });
}

TEST_F(NuovoFornitore, FornitoreEContoScritti)
{
    warf::TDatiNuovoFornitore dati;
    dati.RagioneSociale = QStringLiteral("Studio Tecnico Associato Bianchi Verdi e Neri di Lombardia e Piemonte Srl 123456");
    // The name must stay longer than the 64 characters FORNITO keeps, or the cut checked below
    // would go untested.
    ASSERT_EQ(dati.RagioneSociale.size(), 80);
    dati.PartitaIVA = QStringLiteral("01234567890");
    dati.CodiceFiscale = QStringLiteral("01234567890");
    dati.Indirizzo = QStringLiteral("Via dell'Orto 1");
    dati.CAP = QStringLiteral("20100");
    dati.Citta = QStringLiteral("Milano");
    dati.Provincia = QStringLiteral("MI");
    dati.CodicePaese = QStringLiteral("IT");
    dati.PagamentoAbituale = QStringLiteral("3");

    plat::ScriptedMessages msg;
    QString codice;
    // The two fields the wizard asks first.
    EXPECT_FALSE(warf::CreaFornitoreDaFattura(dm(), dati, nullptr, codice));
    // With the contra account filled in, the second call gets as far as the VAT code. No
    // ModalDriver is active yet, so both refusals have to come before a dialog opens.
    dati.ContropartitaAbituale = QStringLiteral("07010000001");
    EXPECT_FALSE(warf::CreaFornitoreDaFattura(dm(), dati, nullptr, codice));
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Impostare contro partita abituale"),
                                        QStringLiteral("Impostare codice iva abituale")}));
    msg.clear();
    dati.CodIvaAbituale = QStringLiteral("22");

    QString descrizione;
    {
        plat::ModalDriver drv([&](plat::Form& f) {
            if (auto* c = dynamic_cast<warf::TNuovoCliForForm*>(&f)) return c->ButtonCancel->click();
            auto& d = dynamic_cast<TImportFtXMLInsForForm&>(f);
            descrizione = d.EditDescrizione->text();
            // Code F0012345 fills the sub-account with 012345, and index 2 puts 04020 in front:
            // account 04020012345.
            d.EditCodice->setText(QStringLiteral("F0012345"));
            d.ComboMastroConto->setCurrentIndex(2);
            d.ButtonOk->click();
        });
        ASSERT_TRUE(warf::CreaFornitoreDaFattura(dm(), dati, nullptr, codice));
    }
    // The dialog proposes a shortened name: the first 24 of the 80 characters, with no trailing
    // space.
    EXPECT_EQ(descrizione, QStringLiteral("Studio Tecnico Associato"));
    EXPECT_EQ(codice, QStringLiteral("F0012345"));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Fornitore inserito")});
    // RAGSOC keeps 64 characters, and the apostrophe in the address is stored as ´. The creation
    // date is compared inside the query, so the expected row has no date in it.
    EXPECT_EQ(tabella(QStringLiteral("SELECT CONTO, CF, PI, RAGSOC, PROVINCIA, CAP, CITTA, INDIRIZZO, CODICEPAESE, "
                                     "CONTROPARTITAABITUALE, CODIVAABITUALE, CODICEPAGAMENTO, OP1, "
                                     "IIF(DATACREAZIONE = CURRENT_DATE, 'oggi', 'no') FROM FORNITO WHERE CODICE = 'F0012345'")),
              QStringList{QString::fromUtf8("04020012345|01234567890|01234567890|") + dati.RagioneSociale.left(64) +
                          QString::fromUtf8("|MI|20100|Milano|Via dell´Orto 1|IT|07010000001|22|3|%1|oggi").arg(utente)});
    // The account code is split into 2, 3 and 6 characters for MASTRO, CONTO and SOTTOCONTO, and
    // the totals start at zero.
    EXPECT_EQ(tabella(QStringLiteral("SELECT MASTRO, CONTO, SOTTOCONTO, DESCRIZIONE, NATURA, TIPO, PROGRDARE, PROGRAVERE, "
                                     "TOTALEAPDARE, TOTALEAPAVERE, SALDOAPERTURADARE, SALDOAPERTURAAVERE FROM PCONTI "
                                     "WHERE CODICE = '04020012345'")),
              QStringList{QStringLiteral("04|020|012345|Studio Tecnico Associato|PP|3|0|0|0|0|0|0")});
}

TEST_F(NuovoFornitore, ContoRifiutatoTieneIlFornitore)
{
    warf::TDatiNuovoFornitore dati;
    dati.RagioneSociale = QStringLiteral("Verdi Snc");
    dati.ContropartitaAbituale = QStringLiteral("07010000001");
    dati.CodIvaAbituale = QStringLiteral("22");
    plat::ScriptedMessages msg;
    QString codice;
    plat::ModalDriver drv([&](plat::Form& f) {
        if (auto* c = dynamic_cast<warf::TNuovoCliForForm*>(&f)) return c->ButtonCancel->click();
        auto& d = dynamic_cast<TImportFtXMLInsForForm&>(f);
        d.EditCodice->setText(QStringLiteral("F77"));
        d.ComboMastroConto->setCurrentIndex(1);
        // The click checks the account and closes the dialog; the account is written after that.
        // An insert made in this callback therefore lands between check and write, with the same
        // key: 04010 + 000F77.
        d.ButtonOk->click();
        // Another user takes the account once the dialog has checked it.
        sql(QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO) VALUES ('04010000F77', 'Altro', 3)"));
    });
    ASSERT_TRUE(warf::CreaFornitoreDaFattura(dm(), dati, nullptr, codice));
    // The account error comes first and doesn't stop the supplier, whose confirmation follows.
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno durante la creazione del conto:\r")));
    EXPECT_EQ(msg.texts()[1], QStringLiteral("Fornitore inserito"));
    // The supplier keeps the account code although the row behind it is the other user's, whose
    // description must remain as inserted.
    EXPECT_EQ(val(QStringLiteral("SELECT CONTO FROM FORNITO WHERE CODICE = 'F77'")), QStringLiteral("04010000F77"));
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = '04010000F77'")), QStringLiteral("Altro"));
}

} // namespace

// ---------------------------------------------------------------- VAT-code proposal

#include "einvoicing/ricevute/PropostaCodiciIVAFE.h"

namespace {

TEST_F(NuovoFornitore, PropostaCodiciPerAliquotaEEsenzione)
{
    // Code 23 has rate 0 but class 22: it has to be offered beside code 22 for the 22% summary,
    // which a match on the rate alone would miss.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) VALUES (23, 0, 'Come 22', '22')"));
    TFTE_Documento d;
    TFTE_RiepilogoIVA r;
    r.AliquotaIVA = 22;
    d.AggiungiRiepilogoIVA(r);
    r.AliquotaIVA = 0;
    r.Natura = TFTE_Natura::N2_2;
    d.AggiungiRiepilogoIVA(r);
    warf::TPropostaCodiciIVAFEForm f(nullptr, &dm(), d);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), QStringLiteral("22"));
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), QStringLiteral("N2.2"));
    auto codici = [&] {
        QStringList c;
        for (int i = 0; i < f.DBGrid2->rowCount(); ++i) c << f.DBGrid2->item(i, 0)->text();
        return c;
    };
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("22"), QStringLiteral("23")}));
    // Moving to the exempt row replaces the proposals at once: 22 and 23 give way to 16, which is
    // then the code handed back.
    f.DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(codici(), QStringList{QStringLiteral("16")});
    f.ButtonRitornaClick();
    EXPECT_EQ(f.CodiceIVAScelto, QStringLiteral("16"));
    EXPECT_EQ(f.modalResult(), plat::mrOk);
}

} // namespace
