// The notes dialog of the header with its print tags, and the charges
// percentage of an incoming note kept in its notes.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/transport_notes/header/NoteDDTForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

// Drives the notes dialog: picks the print tags in order (0 or 1; -1
// cancels the tag choice) and confirms or cancels the dialog.
struct Guida {
    std::vector<int> scelte;
    bool conferma = true;
    QString memoAllaChiusura;
    void operator()(plat::Form& m)
    {
        if (auto* t = dynamic_cast<TNoteTagUdmForm*>(&m)) {
            EXPECT_EQ(t->caption(), QStringLiteral("Opzioni Tag UDM"));
            EXPECT_TRUE(t->RadioUdm2->isChecked());
            const int s = scelte.front();
            scelte.erase(scelte.begin());
            if (s < 0) return t->ButtonCancel->click();
            t->RadioOpzioni->button(s)->setChecked(true);
            return t->ButtonOk->click();
        }
        auto* n = dynamic_cast<TNoteDDTForm*>(&m);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->caption(), QStringLiteral("Note"));
        EXPECT_EQ(n->LabelDescrizione->text(), QStringLiteral("Note:"));
        while (!scelte.empty()) n->ButtonTagUDM->click();
        memoAllaChiusura = n->MemoNote->toPlainText();
        (conferma ? n->ButtonOk1 : n->ButtonCancel)->click();
    }
};

TEST(HeaderNotes, TagsAreAppendedAndKeptOnlyOnOk)
{
    struct Caso {
        std::vector<int> scelte;
        bool conferma;
        const char* memo;  // the dialog's text when it closes
    };
    const Caso casi[] = {
        {{0, 0}, true, "riga<UDM_STAMPA:UDM2><UDM_STAMPA:UDM2>"},
        {{1, -1}, true, "riga<UDM_STAMPA:UDM2_NdaQStd>"},
        {{0}, false, "riga<UDM_STAMPA:UDM2>"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.memo);
        Guida g{c.scelte, c.conferma};
        plat::ModalDriver drv(std::ref(g));
        QString note = QStringLiteral("riga");
        EXPECT_EQ(ModificaNoteTestataDDT(nullptr, note), c.conferma);
        EXPECT_EQ(g.memoAllaChiusura, QString::fromUtf8(c.memo));
        EXPECT_EQ(note, c.conferma ? QString::fromUtf8(c.memo) : QStringLiteral("riga"));
    }
}

TEST(HeaderNotes, ReadOnlyDialogShowsOnlyTheCentredOk)
{
    TNoteDDTForm f(nullptr, QStringLiteral("testo"), QStringLiteral("Note"), QStringLiteral("Note:"), true);
    f.show();
    EXPECT_TRUE(f.ButtonOk2->isVisible());
    EXPECT_FALSE(f.ButtonOk1->isVisible());
    EXPECT_FALSE(f.ButtonCancel->isVisible());
    EXPECT_TRUE(f.MemoNote->isReadOnly());
    EXPECT_EQ(f.MemoNote->focusPolicy(), Qt::NoFocus);
}

class PercOneri : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        dm.reset();
        ArchivioNote::TearDown();
    }
    // Opened once the archive holds the note (its transaction sees the
    // archive as it was when it began).
    TDataModuleLert& modulo()
    {
        if (!dm) dm = std::make_unique<TDataModuleLert>(contesto(utente));
        return *dm;
    }
    std::unique_ptr<TDataModuleLert> dm;
};

TEST_F(PercOneri, DialogStartsFromTheNotesAndTheStoredCostsAndWritesTheTagAtTheEnd)
{
    const qint64 id = nota(true);
    sql(QStringLiteral("UPDATE DDTCAR SET SPESETRASPORTO = 10, SPESEIMBALLO = 5 WHERE ID = %1").arg(id));
    const QString salvata = QString::number(id);
    struct Caso {
        QString note;
        QString totale;
        QString idNota;
        QString digitato;  // empty: the dialog's text is confirmed as shown
        QString merce, oneri, percentuale;  // as the dialog shows them
        QString dopo;
    };
    const Caso casi[] = {
        {QStringLiteral("a <perconeri=4.5> b"), QStringLiteral("200"), salvata, QStringLiteral("7,25"),
         QStringLiteral("200,00"), QStringLiteral("15,00"), QStringLiteral("4,50"), QStringLiteral("a  b<PERCONERI=7,25>")},
        // No tag: the percentage is computed from the two values.
        {QStringLiteral("nota"), QStringLiteral("200"), salvata, QString(), QStringLiteral("200,00"),
         QStringLiteral("15,00"), QStringLiteral("7,50"), QStringLiteral("nota<PERCONERI=7,50>")},
        // A tag without ">" at the end loses its last character when read
        // and is removed to the end of the text.
        {QStringLiteral("x <PERCONERI=12,55"), QStringLiteral("illeggibile"), salvata, QString(),
         QStringLiteral("0,00"), QStringLiteral("15,00"), QStringLiteral("12,50"), QStringLiteral("x <PERCONERI=12,50>")},
        // A note not saved yet has no costs.
        {QString(), QStringLiteral("100"), QString(), QStringLiteral("3"), QStringLiteral("100,00"),
         QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("<PERCONERI=3>")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.note.toStdString());
        QString merce, oneri, percentuale;
        plat::ModalDriver drv([&](plat::Form& m) {
            auto* f = dynamic_cast<TPercOneriForm*>(&m);
            ASSERT_NE(f, nullptr);
            merce = f->EditValoreMerce->text();
            oneri = f->EditValoreOneri->text();
            percentuale = f->EditPercOneri->text();
            if (!c.digitato.isEmpty()) f->EditPercOneri->setText(c.digitato);
            f->ButtonOk->click();
        });
        QString note = c.note;
        EXPECT_TRUE(InserisciPercOneri(nullptr, note, c.totale, modulo(), c.idNota));
        EXPECT_EQ(merce, c.merce);
        EXPECT_EQ(oneri, c.oneri);
        EXPECT_EQ(percentuale, c.percentuale);
        EXPECT_EQ(note, c.dopo);
    }
}

TEST_F(PercOneri, CancelLeavesTheNotesAlone)
{
    plat::ModalDriver drv([](plat::Form& m) { m.setModalResult(plat::mrCancel); });
    QString note = QStringLiteral("<perconeri=4,5>");
    EXPECT_FALSE(InserisciPercOneri(nullptr, note, QStringLiteral("10"), modulo(), QString()));
    EXPECT_EQ(note, QStringLiteral("<perconeri=4,5>"));
}

} // namespace
