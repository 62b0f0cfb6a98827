// The repositioning windows by security profile: a read-only user steps
// through a move up to its destination and reads the settings, but the
// move, the settings and every scan of the scanner inventory are refused
// (a button or Enter alike) with the log, the movements, the location stock,
// the serials and the settings as they were.
#include <gtest/gtest.h>

#include "framework/context/DirittiUtente.h"
#include "inventory/repositioning/ImpoInventarioRiposizForm.h"
#include "inventory/repositioning/InventarioFashionForm.h"
#include "inventory/repositioning/InventarioRiposizForm.h"
#include "inventory/repositioning/tests/ArchivioRiposizionamento.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/fw/ProfiliProva.h"

using testing_support::ArchivioRiposizionamento;
using testing_support::FinestraProfili;
using warf::TInventarioRiposizForm;

// Declared by hand with C linkage, where the linker matches on the name alone: parameters and
// return type must be kept equal to the definitions, since a difference would still link.
extern "C" int32_t ShowInventarioRiposizFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowImpoInventarioRiposizFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowInventarioFashionFormX(int32_t utente, int32_t idFinestra);

namespace {

// Shared by SetUp and the scan, blanks included, so the code scanned is the very one registered.
const QString kSeriale = QStringLiteral("MOD1VAR1ART1-M  0000001");

// Google Test builds a new fixture for each TEST_F, so archive, users and stock start afresh.
class ProfiliRiposizionamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.Impostazioni();
        a.ImpostazioniRiposiz();
        a.Articolo(QStringLiteral("ART1"));
        a.CaricoInUbicazione(QStringLiteral("ART1"), 5, QStringLiteral("L1"));
        a.Ricalcola();
        a.Seriale(kSeriale);
    }
    // Flattens the watched tables into one string of "column=value;" pairs with a line break after
    // each row, so two states compare by plain string equality. The ORDER BY clauses keep a
    // different row order from passing for a change.
    std::string istantanea()
    {
        std::string s;
        // TABX gives NOME and TESTO alone: CODICE sorts its rows but is not in the text compared.
        for (const char* sql : {"SELECT NOME, TESTO FROM TABX ORDER BY NOME, CODICE", "SELECT * FROM LOGRIPOSUBIC ORDER BY ID",
                                "SELECT * FROM LOGINVENTARIO ORDER BY ID", "SELECT * FROM UBICAZIONI ORDER BY MAGAZZINO, "
                                "CODICEUBICAZIONE", "SELECT * FROM UBICAZIONIGIACENZE ORDER BY CODICEUBICAZIONE",
                                "SELECT * FROM ANASERMAG ORDER BY CODICEBARCODE"})
            for (const auto& r : a.Leggi(QString::fromLatin1(sql))) {
                for (const auto& [k, v] : r) s += k.toStdString() + '=' + v.toStdString() + ';';
                s += '\n';
            }
        for (const auto& r : a.Istantanea()) {
            for (const auto& [k, v] : r) s += k.toStdString() + '=' + v.toStdString() + ';';
            s += '\n';
        }
        return s;
    }

    // Must stay above utenti, whose initialiser takes a.inst: members are built in declaration
    // order and destroyed in reverse, so the archive is there first and goes last.
    ArchivioRiposizionamento a;
    // Both repositioning windows connect the price-list archive as well.
    testing_support::UtentiProfili utenti{a.inst, [](testing_support::TestInstallation& inst, const QString& nome, int p) {
                                              const int u = inst.addUser(nome, QString(), p);
                                              inst.setUserParameter(u, QStringLiteral("DITTA"),
                                                                    QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
                                              inst.setUserParameter(u, QStringLiteral("DITTA"),
                                                                    QStringLiteral("Directory listino"), inst.companyFolder());
                                              return u;
                                          }};
};

// The move typed up to its destination, which Enter and then a direct call
// try to store.
void Sposta(QWidget* w)
{
    auto* f = static_cast<TInventarioRiposizForm*>(w);
    plat::ScriptedMessages* m = plat::ScriptedMessages::current();
    // Each value goes into the field of the step reached so far, looked up again on every turn
    // because Enter moves the window on. The 2 stays within the 5 pieces SetUp loads in L1, so
    // stock is no reason to stop before the destination.
    for (const char* testo : {"ART1", "2", "L1"}) {
        QLineEdit* e = f->EditPasso(f->Passo());
        e->setText(QString::fromLatin1(testo));
        emit e->returnPressed();
    }
    // A fatal assertion returns from Sposta at once, so the refusals below are not tried from a
    // wrong step; the messages collected so far are printed to tell why.
    ASSERT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione) << m->texts().join('|').toStdString();
    // Turn 0 emits Enter, turn 1 calls the handler directly. Messages are cleared and the
    // destination is typed again each time, so the second result owes nothing to the first.
    for (int volta = 0; volta < 2; ++volta) {
        m->clear();
        f->PosizioneDestinazione_Edit->setText(QStringLiteral("L2"));
        if (volta == 0) emit f->PosizioneDestinazione_Edit->returnPressed();
        else f->ConfermaDestinazione();
        // The whole list is compared: a second message beside the refusal would fail too.
        EXPECT_EQ(m->texts(), QStringList(warf::kUtenteNonAbilitato)) << volta;
        EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione);
    }
}

TEST_F(ProfiliRiposizionamento, ReadOnlyProfilesMoveNothingStoreNoSettingsAndScanNothing)
{
    // std::ref hands over the fixture's own utenti instead of a copy.
    testing_support::VerificaProfili(
        a.inst, std::ref(utenti), [this] { return istantanea(); },
        {FinestraProfili{"ShowInventarioRiposizFormX", ShowInventarioRiposizFormX, "TInventarioRiposizForm",
                         {"PosizioneDestinazione_ButtonConferma"}, std::nullopt, Sposta},
         FinestraProfili{"ShowImpoInventarioRiposizFormX", ShowImpoInventarioRiposizFormX, "TImpoInventarioRiposizForm",
                         {"ButtonOk"}, std::nullopt,
                         [](QWidget* w) {
                             auto* f = static_cast<warf::TImpoInventarioRiposizForm*>(w);
                             EXPECT_TRUE(f->Edit[0]->isReadOnly());
                             EXPECT_EQ(f->Edit[0]->text(), QStringLiteral("RIPOS 2025"));
                             EXPECT_TRUE(f->ButtonCancel->isEnabled());
                             // setText changes even a read-only QLineEdit, so a new value is
                             // really waiting when ButtonOkClick is called without going through
                             // the button.
                             f->Edit[0]->setText(QStringLiteral("ALTRO"));
                             f->ButtonOkClick();
                         }},
         // The scan field stays: Enter in it is the command, refused.
         FinestraProfili{"ShowInventarioFashionFormX", ShowInventarioFashionFormX, "TInventarioFashionForm", {},
                         std::nullopt, [](QWidget* w) {
                             auto* f = static_cast<warf::TInventarioFashionForm*>(w);
                             EXPECT_TRUE(f->EditBarcode->isEnabled());
                             f->EditBarcode->setText(kSeriale);
                             emit f->EditBarcode->returnPressed();
                         }}});
}

} // namespace
