// The terminal windows by security profile: the export files' settings are
// stored by a full user only; the counting terminal, opened modally as the
// host opens it, lets a read-only user find articles and read their stock
// but refuses the count, whether its button or Enter in the quantity
// reaches it, with the log, the movements and the progressives unchanged.
#include <gtest/gtest.h>

#include "framework/context/DirittiUtente.h"
#include "inventory/terminal/ExpInvSiglaForm.h"
#include "inventory/terminal/TermInventarioForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/fw/ProfiliProva.h"
#include "testing/magazzino/ArchivioConteggi.h"

using testing_support::ArchivioConteggi;
using testing_support::ArchivioStoricoMagazzino;
using testing_support::FinestraProfili;
using warf::TTermInventarioForm;

// Opens the windows as users of each security profile and compares the archive before and after
// what they try. The settings window is handed to a shared helper with the button to watch and an
// action that tries to store. The terminal is modal, so its checks run in a ModalDriver callback
// while the exported function is waiting, and the callback must close it. One text snapshot of
// settings, log and stock serves both parts as proof that nothing was written.
extern "C" int32_t ShowTermInventarioFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowExpInvSiglaFormX(int32_t utente, int32_t idFinestra);

namespace {


class ProfiliTerminale : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.Impostazioni();
        // The terminal's warehouse has to agree with the user's current one, otherwise it opens on
        // its error page.
        a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("1"));
        a.Articolo(QStringLiteral("C5"));
        a.Giacenza(QStringLiteral("C5"), 5);
        // Recalculated after the stock is loaded, so that the terminal finds the 5 pieces it is
        // expected to show.
        a.Ricalcola();
    }
    // Joins settings, count log and the archive's own snapshot in one text, so a single comparison
    // covers them all. The sort orders keep two readings of unchanged data equal.
    std::string istantanea()
    {
        return ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral("SELECT NOME, TESTO FROM TABX ORDER BY NOME, CODICE"))) +
               ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral("SELECT * FROM LOGINVENTARIO ORDER BY ID"))) + ArchivioStoricoMagazzino::Testo(a.Istantanea());
    }

    ArchivioConteggi a;
    // Creates the user of a profile with warehouse 1 as current, which the terminal requires. It
    // uses the installation inside the archive, so it must stay declared after it.
    testing_support::UtentiProfili utenti{a.inst, [](testing_support::TestInstallation& inst, const QString& nome, int p) {
                                              const int u = inst.addUser(nome, QString(), p);
                                              inst.setUserParameter(u, QStringLiteral("DITTA"),
                                                                    QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
                                              return u;
                                          }};
};

TEST_F(ProfiliTerminale, ReadOnlyProfilesStoreNoSettingsAndNoCount)
{
    testing_support::VerificaProfili(
        a.inst, std::ref(utenti), [this] { return istantanea(); },
        {FinestraProfili{"ShowExpInvSiglaFormX", ShowExpInvSiglaFormX, "TExpInvSiglaForm", {"ButtonOk"}, std::nullopt,
                         [](QWidget* w) {
                             auto* f = static_cast<warf::TExpInvSiglaForm*>(w);
                             f->EditCauInvDec->setText(QStringLiteral("ZZ"));
                             // Calls the handler itself, because a disabled button ignores clicks:
                             // the refusal has to hold in the code behind the button as well.
                             f->ButtonOkClick();
                         }}});

    // The terminal is modal: it is looked at while the export shows it.
    testing_support::CartellaProgrammi cartella(a.inst.programFolder());
    for (int profilo : testing_support::ProfiliTabella()) {
        SCOPED_TRACE(profilo);
        // Profiles up to 100 may write and higher numbers only read.
        const bool modifica = profilo <= 100;
        const int u = utenti(profilo);
        plat::ScriptedMessages messaggi;
        // The checks below sit in a callback, and would be skipped unnoticed if the terminal never
        // appeared. The counter is compared with 1 at the end.
        int mostrate = 0;
        plat::ModalDriver d([&](plat::Form& form) {
            auto* t = dynamic_cast<TTermInventarioForm*>(&form);
            if (!t) return;
            ++mostrate;
            EXPECT_EQ(t->Stato(), TTermInventarioForm::Articolo) << t->MessaggioErrore().toStdString();
            // Reading is open to every profile: the scan must reach the quantity page and show the
            // stock of 5.
            t->Articolo_EditBarcode->setText(QStringLiteral("C5"));
            emit t->Articolo_EditBarcode->returnPressed();
            EXPECT_EQ(t->Stato(), TTermInventarioForm::Quantita);
            EXPECT_EQ(t->Quantita_LabelQtaPres->text(), QStringLiteral("5"));
            EXPECT_EQ(t->Quantita_ButtonConferma->isEnabled(), modifica);
            for (QPushButton* b : {t->Quantita_ButtonAnnulla, t->Quantita_ButtonDettagli, t->Quantita_ButtonChiudi})
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            if (!modifica) {
                const std::string prima = istantanea();
                // First pass Enter in the field, second pass the confirm handler called directly.
                // The typed 2 differs from the stock of 5, so an accepted count would show in the
                // snapshot.
                for (int volta = 0; volta < 2; ++volta) {
                    messaggi.clear();
                    t->Quantita_EditQta->setText(QStringLiteral("2"));
                    if (volta == 0) emit t->Quantita_EditQta->returnPressed();
                    else t->Quantita_ButtonConfermaClick();
                    EXPECT_EQ(messaggi.texts(), QStringList(warf::kUtenteNonAbilitato)) << volta;
                }
                EXPECT_EQ(istantanea(), prima);
            }
            // Closing here ends the modal wait and lets the export return.
            t->close();
        });
        EXPECT_EQ(ShowTermInventarioFormX(u, a.inst.addWindowLog(u, QStringLiteral("ShowTermInventarioFormX"))), 0);
        EXPECT_EQ(mostrate, 1);
    }
}

} // namespace
